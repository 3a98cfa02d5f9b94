#include "dfe/pcnLeitor.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

constexpr int kNiveis = 11;

int ParteData(const QString& raw, int inicio, int tamanho, const QString& tag) {
  bool ok = false;
  const int v = raw.mid(inicio - 1, tamanho).toInt(&ok, 10);
  if (!ok || raw.size() < inicio - 1 + tamanho)
    throw EVOZaConversaoException(QStringLiteral("Tag <%1> com data ou hora inválida: %2").arg(tag, raw));
  return v;
}

QDate Data(int a, int m, int d, const QString& raw, const QString& tag) {
  const QDate r(a, m, d);
  if (!r.isValid())
    throw EVOZaConversaoException(QStringLiteral("Tag <%1> com data ou hora inválida: %2").arg(tag, raw));
  return r;
}

QTime Hora(int h, int n, int s, const QString& raw, const QString& tag) {
  const QTime r(h, n, s);
  if (!r.isValid())
    throw EVOZaConversaoException(QStringLiteral("Tag <%1> com data ou hora inválida: %2").arg(tag, raw));
  return r;
}

}  // namespace

TLeitor::TLeitor() {
  for (int i = 0; i < kNiveis; ++i) Nivel.append(QString());
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo) {
  QByteArray bytes;
  try {
    bytes = LerArquivoExterno(CaminhoArquivo);
  } catch (const EVOZaArquivoException& e) {
    throw EVOZaDFeException(e.Message());
  }
  QString texto;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    texto = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    auto dec = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    texto = dec.decode(bytes.mid(2));
  } else {
    texto = AnsiParaTexto(bytes);
  }
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  Arquivo = bytes.isEmpty() ? QString() : texto.replace(QLatin1Char('\n'), QLatin1String("\r\n")) + QLatin1String("\r\n");
  return true;
}

bool TLeitor::CarregarArquivo(QIODevice& Stream) {
  try {
    Arquivo = DecodificarArquivoXML(LerStreamExterno(Stream));
  } catch (const EVOZaArquivoException& e) {
    throw EVOZaDFeException(e.Message());
  }
  return true;
}

namespace {

constexpr QChar kMascarado(0x0001);
constexpr size_t kMascarasGuardadas = 4;

bool MesmoTexto(const QString& a, const QString& b) { return a.constData() == b.constData() && a.size() == b.size(); }

// The end of a document type declaration that starts at p: its internal
// subset in brackets may hold quoted texts and comments with ">".
qsizetype FimDoctype(const QString& s, qsizetype p) {
  QChar aspa;
  bool subconjunto = false;
  for (qsizetype i = p + 2; i < s.size(); ++i) {
    const QChar c = s[i];
    if (!aspa.isNull()) {
      if (c == aspa) aspa = QChar();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      aspa = c;
    } else if (subconjunto && QStringView(s).mid(i).startsWith(QLatin1String("<!--"))) {
      const qsizetype f = s.indexOf(QLatin1String("-->"), i + 4);
      if (f < 0) return s.size();
      i = f + 2;
    } else if (c == QLatin1Char('[')) {
      subconjunto = true;
    } else if (c == QLatin1Char(']')) {
      subconjunto = false;
    } else if (c == QLatin1Char('>') && !subconjunto) {
      return i + 1;
    }
  }
  return s.size();
}

// Letters compared without regard to case are ASCII letters: tags are ASCII.
char16_t MinusculaAscii(char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; }

// The characters a tag name the readers ask for is made of.
inline bool CaractereDeNomeTag(char16_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ':';
}

constexpr quint32 kHashTagInicial = 2166136261u;
quint32 MisturarHashTag(quint32 h, char16_t c) { return (h ^ MinusculaAscii(c)) * 16777619u; }

bool IguaisSemCaixaAscii(const QChar* a, const QChar* b, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (MinusculaAscii(a[i].unicode()) != MinusculaAscii(b[i].unicode())) return false;
  return true;
}

// Texts this long are searched with skips (Horspool): a document read
// group by group is searched many times from its start.
constexpr qsizetype kTextoLongo = 4096;

// The first position from `de` of `agulha` in `texto`, letters compared
// without regard to case (ASCII) when SemCaixa; as QStringView::indexOf
// gives it otherwise.  The skips go by the low byte of a character: the
// smallest skip of the needle's characters sharing it.
qsizetype Horspool(QStringView texto, QStringView agulha, qsizetype de, bool SemCaixa) {
  const qsizetype m = agulha.size();
  const qsizetype n = texto.size();
  if (m == 0) return de <= n ? de : -1;
  if (de < 0 || n - de < m) return -1;
  qsizetype salto[256];
  std::fill(std::begin(salto), std::end(salto), m);
  for (qsizetype i = 0; i < m - 1; ++i) {
    const char16_t c = agulha[i].unicode();
    salto[c & 0xFF] = m - 1 - i;
    const char16_t minuscula = MinusculaAscii(c);
    if (SemCaixa && minuscula >= 'a' && minuscula <= 'z') {
      salto[minuscula] = m - 1 - i;
      salto[minuscula - 32] = m - 1 - i;
    }
  }
  const QChar* t = texto.data();
  const QChar* a = agulha.data();
  const char16_t ultimo = SemCaixa ? MinusculaAscii(a[m - 1].unicode()) : a[m - 1].unicode();
  for (qsizetype i = de; i <= n - m;) {
    const char16_t c = t[i + m - 1].unicode();
    if ((SemCaixa ? MinusculaAscii(c) : c) == ultimo &&
        (SemCaixa ? IguaisSemCaixaAscii(t + i, a, m - 1)
                  : std::memcmp(t + i, a, size_t(m - 1) * sizeof(QChar)) == 0))
      return i;
    i += salto[c & 0xFF];
  }
  return -1;
}

// The first position of `agulha` in `texto`, as QStringView::indexOf gives it.
qsizetype BuscarMarca(QStringView texto, QStringView agulha, qsizetype de = 0) {
  if (texto.size() - de < kTextoLongo) return texto.indexOf(agulha, de);
  return Horspool(texto, agulha, de, false);
}

// The first position from `de` of `marca`, a closing tag's text ("</" and
// more), as QStringView::indexOf gives it: the candidates are the slashes,
// found by the library's byte search.
qsizetype BuscarFecho(QStringView texto, QStringView marca, qsizetype de) {
  if (texto.size() - de >= kTextoLongo) return Horspool(texto, marca, de, false);
  const qsizetype n = marca.size();
  const char* bytes = reinterpret_cast<const char*>(texto.data());
  const size_t total = size_t(texto.size()) * 2;
  for (qsizetype i = de + 1; i - 1 + n <= texto.size();) {
    const void* achado = std::memchr(bytes + 2 * i, '/', total - size_t(2 * i));
    if (achado == nullptr) return -1;
    const qsizetype byte = static_cast<const char*>(achado) - bytes;
    if (byte & 1) {  // the high half of a character that is not a slash
      i = byte / 2 + 1;
      continue;
    }
    i = byte / 2;
    if (texto[i] == QLatin1Char('/') && texto[i - 1] == QLatin1Char('<') && i - 1 + n <= texto.size() &&
        std::memcmp(texto.data() + i + 1, marca.data() + 2, size_t(n - 2) * sizeof(QChar)) == 0)
      return i - 1;
    ++i;
  }
  return -1;
}

// A piece of markup put together without a heap allocation: a prefix, a
// name and one closing character ("<" name ">", "</" name ":" ...).
class TMarcaXml {
 public:
  TMarcaXml(QLatin1StringView antes, QStringView nome, QChar depois) {
    b_.reserve(antes.size() + nome.size() + 1);
    for (char c : antes) b_.append(QLatin1Char(c));
    b_.append(nome.data(), nome.size());
    b_.append(depois);
  }
  QStringView Vista() const { return QStringView(b_.constData(), b_.size()); }
  qsizetype size() const { return b_.size(); }

 private:
  QVarLengthArray<QChar, 64> b_;
};

// The first position from `de` of the tag text `alvo` (markup: it starts
// with "<"), letters compared without regard to case, one character of the
// text for one of the tag (so positions are those of the text).  Tags are
// ASCII; a tag with other letters is compared by Unicode case folding.
qsizetype IndiceTag(QStringView texto, QStringView alvo, qsizetype de = 0) {
  if (alvo.isEmpty()) return -1;
  for (QChar c : alvo)
    if (c.unicode() > 0x7F) return texto.indexOf(alvo, de, Qt::CaseInsensitive);
  if (texto.size() - de >= kTextoLongo) return Horspool(texto, alvo, de, true);
  const char16_t primeiro = MinusculaAscii(alvo[0].unicode());
  const qsizetype n = alvo.size();
  const QChar* t = texto.data();
  const QChar* a = alvo.data();
  for (qsizetype p = texto.indexOf(alvo[0], de); p >= 0 && p + n <= texto.size(); p = texto.indexOf(alvo[0], p + 1)) {
    if (MinusculaAscii(t[p].unicode()) != primeiro) continue;
    if (IguaisSemCaixaAscii(t + p + 1, a + 1, n - 1)) return p;
  }
  return -1;
}

}  // namespace

QString TLeitor::Mascarar(const QString& Texto) { return Mascarar(Texto, nullptr); }

namespace {

// The two bits of a closing tag's name.
void BitsDeFecho(quint32 h, int& a, int& b) {
  a = int(h & 2047);
  b = int((h >> 16) & 2047);
}

}  // namespace

bool TLeitor::TFechos::Contem(QStringView Nome) const {
  quint32 h = kHashTagInicial;
  for (QChar c : Nome) h = MisturarHashTag(h, c.unicode());
  int a = 0, b = 0;
  BitsDeFecho(h, a, b);
  return (Bits[a >> 6] >> (a & 63) & 1) && (Bits[b >> 6] >> (b & 63) & 1);
}

QString TLeitor::Mascarar(const QString& Texto, TFechos* Fechos) {
  QString m = Texto;
  qsizetype p = 0;
  const qsizetype n = m.size();
  // The next "<" by a plain walk (over m as it is now: a write below may
  // have copied it).
  const auto proximo = [&m, n](qsizetype de) -> qsizetype {
    const QChar* c = m.constData();
    while (de < n && c[de] != QLatin1Char('<')) ++de;
    return de < n ? de : -1;
  };
  while ((p = proximo(p)) >= 0) {
    const QStringView resto = QStringView(m).mid(p);
    qsizetype fim = -1;
    const QChar segundo = resto.size() > 1 ? resto[1] : QChar();
    if (segundo != QLatin1Char('!') && segundo != QLatin1Char('?')) {
      // plain markup: below
    } else if (resto.startsWith(QLatin1String("<!--"))) {
      fim = m.indexOf(QLatin1String("-->"), p + 4);
      fim = fim < 0 ? m.size() : fim + 3;
    } else if (resto.startsWith(QLatin1String("<![CDATA["))) {
      fim = m.indexOf(QLatin1String("]]>"), p + 9);
      fim = fim < 0 ? m.size() : fim + 3;
    } else if (resto.startsWith(QLatin1String("<?"))) {
      fim = m.indexOf(QLatin1String("?>"), p + 2);
      fim = fim < 0 ? m.size() : fim + 2;
    } else if (resto.startsWith(QLatin1String("<!DOCTYPE"))) {
      fim = FimDoctype(m, p);
    }
    if (fim < 0) {
      // Markup: a closing tag's name (name characters up to ">" or ":")
      // goes into the names of the text.
      if (Fechos != nullptr && resto.size() > 2 && resto[1] == QLatin1Char('/')) {
        qsizetype i = 2;
        quint32 h = kHashTagInicial;
        while (i < resto.size() && CaractereDeNomeTag(resto[i].unicode()) && resto[i] != QLatin1Char(':'))
          h = MisturarHashTag(h, resto[i++].unicode());
        if (i > 2 && i < resto.size() && (resto[i] == QLatin1Char('>') || resto[i] == QLatin1Char(':'))) {
          int a = 0, b = 0;
          BitsDeFecho(h, a, b);
          Fechos->Bits[a >> 6] |= quint64(1) << (a & 63);
          Fechos->Bits[b >> 6] |= quint64(1) << (b & 63);
        }
      }
      // A tab or line break between an opening tag's name and its
      // attributes is a blank in the mask, so that "<name " finds it (the
      // views of m are not used after this: the write may copy m).
      if (CaractereDeNomeTag(segundo.unicode())) {
        qsizetype i = p + 1;
        while (i < m.size() && CaractereDeNomeTag(m.at(i).unicode())) ++i;
        if (i < m.size() && (m.at(i) == QLatin1Char('\t') || m.at(i) == QLatin1Char('\n') || m.at(i) == QLatin1Char('\r')))
          m[i] = QLatin1Char(' ');
      }
      ++p;
      continue;
    }
    // The declaration of the document stays: readers look for it by text.
    if (!resto.startsWith(QLatin1String("<?xml ")))
      for (qsizetype i = p; i < fim; ++i) m[i] = kMascarado;
    p = fim;
  }
  return m;
}

namespace {

// A text of more tag names than this (no fiscal document has a tenth of
// them) is searched as it is: the index would grow with every new name.
constexpr size_t kMaximoNomesIndice = 4096;

// The kinds of markup in the index of a long mask.
enum TTipoMarca { kFechoMaior, kFechoDoisPontos, kAberturaMaior, kAberturaEspaco, kAberturaDoisPontos };

// The length of the markup of a kind around a name of n characters.
qsizetype TamanhoMarca(int Tipo, qsizetype n) { return n + (Tipo <= kFechoDoisPontos ? 3 : 2); }

// A name the index answers for: plain name characters, no prefix colon.
bool NomeDoIndice(QStringView Nome) {
  if (Nome.isEmpty()) return false;
  for (QChar c : Nome)
    if (!CaractereDeNomeTag(c.unicode()) || c == QLatin1Char(':')) return false;
  return true;
}

quint32 HashNome(QStringView Nome) {
  quint32 h = kHashTagInicial;
  for (QChar c : Nome) h = MisturarHashTag(h, c.unicode());
  return h;
}

}  // namespace

void TLeitor::TMarcasLongas::Construir(QStringView Mascara) {
  const QChar* s = Mascara.data();
  const qsizetype n = Mascara.size();
  Nomes.clear();
  Tabela.assign(256, -1);
  auto nome = [&](quint32 h, qsizetype ini, qsizetype tamanho) -> TNome* {
    size_t mascara = Tabela.size() - 1;
    size_t i = h & mascara;
    for (; Tabela[i] >= 0; i = (i + 1) & mascara) {
      TNome& e = Nomes[size_t(Tabela[i])];
      if (e.Hash == h && e.Tamanho == tamanho && IguaisSemCaixaAscii(s + e.Posicao, s + ini, tamanho)) return &e;
    }
    if (Nomes.size() >= kMaximoNomesIndice) return nullptr;
    if ((Nomes.size() + 1) * 2 > Tabela.size()) {
      Tabela.assign(Tabela.size() * 2, -1);
      mascara = Tabela.size() - 1;
      for (size_t k = 0; k < Nomes.size(); ++k) {
        size_t j = Nomes[k].Hash & mascara;
        while (Tabela[j] >= 0) j = (j + 1) & mascara;
        Tabela[j] = qint32(k);
      }
      i = h & mascara;
      while (Tabela[i] >= 0) i = (i + 1) & mascara;
    }
    Tabela[i] = qint32(Nomes.size());
    TNome& novo = Nomes.emplace_back();
    novo.Hash = h;
    novo.Posicao = qint32(ini);
    novo.Tamanho = qint32(tamanho);
    return &novo;
  };
  // The last name seen, looked up again only when another comes.
  TNome* ultimo = nullptr;
  // The next "<" by a plain walk: the tags are a few characters apart.
  const auto proximo = [s, n](qsizetype de) {
    while (de < n && s[de] != QLatin1Char('<')) ++de;
    return de;
  };
  for (qsizetype p = proximo(0); p < n; p = proximo(p + 1)) {
    const bool fecho = p + 1 < n && s[p + 1] == QLatin1Char('/');
    const qsizetype ini = p + (fecho ? 2 : 1);
    qsizetype i = ini;
    quint32 h = kHashTagInicial;
    while (i < n && CaractereDeNomeTag(s[i].unicode()) && s[i] != QLatin1Char(':'))
      h = MisturarHashTag(h, s[i++].unicode());
    p = i - 1;
    if (i == ini || i >= n) continue;
    const QChar t = s[i];
    int tipo;
    if (t == QLatin1Char('>')) tipo = fecho ? kFechoMaior : kAberturaMaior;
    else if (t == QLatin1Char(':')) tipo = fecho ? kFechoDoisPontos : kAberturaDoisPontos;
    else if (t == QLatin1Char(' ') && !fecho) tipo = kAberturaEspaco;
    else continue;
    const qsizetype tamanho = i - ini;
    if (ultimo == nullptr || ultimo->Hash != h || ultimo->Tamanho != tamanho ||
        !IguaisSemCaixaAscii(s + ultimo->Posicao, s + ini, tamanho)) {
      ultimo = nome(h, ini, tamanho);
      if (ultimo == nullptr) {
        Nomes = {};
        Tabela = {};
        Desistiu = true;
        return;
      }
    }
    ultimo->Listas[tipo].push_back(qint32(ini - (fecho ? 2 : 1)));
  }
  Pronto = true;
}

const std::vector<qint32>* TLeitor::TMarcasLongas::Lista(QStringView Mascara, QStringView Nome, int Tipo) const {
  const quint32 h = HashNome(Nome);
  const size_t mascara = Tabela.size() - 1;
  for (size_t i = h & mascara; Tabela[i] >= 0; i = (i + 1) & mascara) {
    const TNome& e = Nomes[size_t(Tabela[i])];
    if (e.Hash == h && e.Tamanho == Nome.size() && IguaisSemCaixaAscii(Mascara.data() + e.Posicao, Nome.data(), e.Tamanho))
      return &e.Listas[Tipo];
  }
  return nullptr;
}

std::shared_ptr<TLeitor::TMarcasLongas> TLeitor::IndiceLongoPara(const QString& Texto) {
  if (Texto.size() < kTextoLongo || Texto.size() >= (qsizetype(1) << 30)) return nullptr;
  return std::make_shared<TMarcasLongas>();
}

const TLeitor::TMarcasLongas* TLeitor::MarcasPara(const TMascara& Entrada, QStringView Nome) {
  TMarcasLongas* x = Entrada.Marcas.get();
  if (x == nullptr || x->Desistiu || !NomeDoIndice(Nome)) return nullptr;
  if (!x->Pronto) {
    // One search goes over the text; the index pays from the second.
    if (++x->Consultas < 2) return nullptr;
    x->Construir(Entrada.Mascara);
    if (x->Desistiu) return nullptr;
  }
  return x;
}

namespace {

// The first markup of a kind for Nome at or after `de` that ends within
// `limite`, from the index of the mask: the same position a search of the
// mask from `de` finds.  Exato compares the name's letters as they are,
// otherwise without regard to case.
qsizetype PrimeiraMarca(const std::vector<qint32>* Lista, QStringView Mascara, QStringView Nome, int Tipo,
                        qsizetype de, qsizetype limite, bool Exato) {
  if (Lista == nullptr) return -1;
  const qsizetype tamanho = TamanhoMarca(Tipo, Nome.size());
  const qsizetype salto = Tipo <= kFechoDoisPontos ? 2 : 1;
  for (auto it = std::lower_bound(Lista->begin(), Lista->end(), de); it != Lista->end(); ++it) {
    const qsizetype p = *it;
    if (p + tamanho > limite) return -1;
    if (!Exato || std::memcmp(Mascara.data() + p + salto, Nome.data(), size_t(Nome.size()) * sizeof(QChar)) == 0)
      return p;
  }
  return -1;
}

}  // namespace

const TLeitor::TMascara& TLeitor::EntradaDe(const QString& Texto) const {
  for (const TMascara& e : niveis_)
    if (MesmoTexto(e.Texto, Texto)) return e;
  for (const TMascara& e : outras_)
    if (MesmoTexto(e.Texto, Texto)) return e;
  TMascara nova;
  nova.Texto = Texto;
  nova.Mascara = Mascarar(Texto, &nova.Fechos);
  nova.Marcas = IndiceLongoPara(Texto);
  // The mask of the shortest text goes first: a long one is the dearest
  // to make again (a document read group by group between its items).
  if (outras_.size() >= kMascarasGuardadas)
    outras_.erase(std::min_element(outras_.begin(), outras_.end(), [](const TMascara& a, const TMascara& b) {
      return a.Texto.size() < b.Texto.size();
    }));
  outras_.push_back(std::move(nova));
  return outras_.back();
}

QString TLeitor::MascaraDe(const QString& Texto) const { return EntradaDe(Texto).Mascara; }

QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item) {
  if (nivel < 1 || nivel >= kNiveis)
    throw EVOZaDFeException(QStringLiteral("TLeitor.rExtrai: nível %1 fora da faixa de 1 a 10").arg(nivel));
  const QStringView inicio = QStringView(TagInicio).trimmed();
  QStringView fim = QStringView(TagFim).trimmed();
  if (fim.isEmpty()) fim = inicio;
  if (!MesmoTexto(Nivel.at(0), Arquivo)) Nivel[0] = Arquivo;
  // Held by reference: below, only the entry of this level changes, after
  // the last use of the text and of its mask.
  const QString& texto = Nivel.at(nivel - 1);
  const TMascara& entrada = EntradaDe(texto);
  const QString& m = entrada.Mascara;
  if (nivel == 1) niveis_[0] = entrada;
  Grupo.clear();
  // A group whose closing tag the text does not hold is absent.
  bool nomeSimples = !fim.isEmpty();
  for (QChar c : fim) nomeSimples = nomeSimples && CaractereDeNomeTag(c.unicode()) && c != QLatin1Char(':');
  if (nomeSimples && !entrada.Fechos.Contem(fim)) return QString();

  const TMarcaXml fecha(QLatin1StringView("</"), fim, QLatin1Char('>'));
  const TMarcaXml fechaPrefixo(QLatin1StringView("</"), fim, QLatin1Char(':'));

  // The occurrences before the wanted one are skipped, going on from the
  // previous call when it read the occurrence before this one.
  qsizetype base = 0;
  int k = 1;
  TCursor& cursor = cursores_[nivel];
  const bool mesmaBusca = MesmoTexto(cursor.Fonte, texto) && cursor.Fecha.size() == fecha.size() &&
                          std::memcmp(cursor.Fecha.constData(), fecha.Vista().data(),
                                      size_t(fecha.size()) * sizeof(QChar)) == 0;
  if (item > 1 && cursor.Item > 1 && cursor.Item <= item && mesmaBusca) {
    base = cursor.Posicao;
    k = cursor.Item;
  }
  const QStringView mv(m);
  // A long text answers from its index when both names are plain.
  const TMarcasLongas* marcas = nomeSimples && NomeDoIndice(inicio) ? MarcasPara(entrada, fim) : nullptr;
  const std::vector<qint32>* fechos[2] = {};
  if (marcas != nullptr) {
    fechos[0] = marcas->Lista(mv, fim, kFechoMaior);
    fechos[1] = marcas->Lista(mv, fim, kFechoDoisPontos);
  }
  for (; k < item; ++k) {
    const qsizetype p = marcas != nullptr ? PrimeiraMarca(fechos[0], mv, fim, kFechoMaior, base, m.size(), true)
                                          : BuscarFecho(mv, fecha.Vista(), base);
    if (p < 0) return QString();
    base = p + fecha.size();
  }
  if (!mesmaBusca) {
    cursor.Fonte = texto;
    cursor.Fecha = fecha.Vista().toString();
  }
  cursor.Item = item;
  cursor.Posicao = base;

  // The end of the wanted group, by either form of the closing tag, within
  // [de, limite).  Every search below stays inside the wanted group, so
  // reading the occurrences one after the other is linear.
  // One search for "</" + name finds both: the first ">" form, else the
  // first ":" form.
  const QStringView raiz = fecha.Vista().chopped(1);
  auto acharFim = [&](qsizetype de, qsizetype limite, qsizetype& tamanho) -> qsizetype {
    if (marcas != nullptr) {
      tamanho = fecha.size();
      const qsizetype p = PrimeiraMarca(fechos[0], mv, fim, kFechoMaior, de, limite, true);
      if (p >= 0) return p;
      tamanho = fechaPrefixo.size();
      return PrimeiraMarca(fechos[1], mv, fim, kFechoDoisPontos, de, limite, true);
    }
    const QStringView janela = mv.mid(de, limite - de);
    qsizetype prefixo = -1;
    for (qsizetype p = BuscarFecho(janela, raiz, 0); p >= 0 && p + raiz.size() < janela.size();
         p = BuscarFecho(janela, raiz, p + 1)) {
      const QChar depois = janela[p + raiz.size()];
      if (depois == QLatin1Char('>')) {
        tamanho = fecha.size();
        return de + p;
      }
      if (depois == QLatin1Char(':') && prefixo < 0) prefixo = p;
    }
    tamanho = fechaPrefixo.size();
    return prefixo < 0 ? -1 : de + prefixo;
  };
  qsizetype tam = 0;
  qsizetype pFim = acharFim(base, m.size(), tam);
  if (pFim < 0) return QString();
  const qsizetype limite = pFim + tam;

  qsizetype pIni = -1;
  if (marcas != nullptr) {
    for (const int tipo : {kAberturaMaior, kAberturaEspaco, kAberturaDoisPontos}) {
      pIni = PrimeiraMarca(marcas->Lista(mv, inicio, tipo), mv, inicio, tipo, base, limite, true);
      if (pIni >= 0) break;
    }
  } else {
    const QStringView janela = mv.mid(base, limite - base);
    for (const QChar depois : {QLatin1Char('>'), QLatin1Char(' '), QLatin1Char(':')}) {
      const qsizetype p = BuscarMarca(janela, TMarcaXml(QLatin1StringView("<"), inicio, depois).Vista());
      if (p >= 0) {
        pIni = base + p;
        break;
      }
    }
  }
  if (pIni < 0) return QString();

  // From a start before it, the first closing tag is the one found above.
  if (pIni >= pFim) pFim = acharFim(pIni, limite, tam);
  if (pFim < 0) return QString();
  qsizetype tamanho = pFim + tam - pIni;
  while (tamanho > 0 && texto[pIni + tamanho - 1].isSpace()) --tamanho;
  const QString grupo = texto.mid(pIni, tamanho);
  // The names of the text serve the group: a name it lacks, the group lacks.
  niveis_[nivel] = TMascara{grupo, m.mid(pIni, tamanho), entrada.Fechos, IndiceLongoPara(grupo)};
  Nivel[nivel] = grupo;
  Grupo = grupo;
  return grupo;
}

void TLeitor::Indexar() {
  TIndiceTags& x = indice_;
  const QChar* s = x.Mascara.constData();
  const qsizetype n = x.Mascara.size();
  x.Tabela.assign(64, TEntradaTag{});
  x.Usadas = 0;
  auto inserir = [&](quint32 h, qsizetype pos, qsizetype tamanho) {
    if ((x.Usadas + 1) * 2 > qsizetype(x.Tabela.size())) {
      std::vector<TEntradaTag> velha(x.Tabela.size() * 2);
      velha.swap(x.Tabela);
      const size_t mascara = x.Tabela.size() - 1;
      for (const TEntradaTag& e : velha) {
        if (e.Posicao < 0) continue;
        size_t i = e.Hash & mascara;
        while (x.Tabela[i].Posicao >= 0) i = (i + 1) & mascara;
        x.Tabela[i] = e;
      }
    }
    const size_t mascara = x.Tabela.size() - 1;
    size_t i = h & mascara;
    for (; x.Tabela[i].Posicao >= 0; i = (i + 1) & mascara) {
      const TEntradaTag& e = x.Tabela[i];
      // The first tag of a name stays.
      if (e.Hash == h && e.Tamanho == tamanho && IguaisSemCaixaAscii(s + e.Posicao + 1, s + pos + 1, tamanho)) return;
    }
    x.Tabela[i] = TEntradaTag{h, qint32(pos), qint32(tamanho)};
    ++x.Usadas;
  };
  for (qsizetype p = 0; p < n; ++p) {
    if (s[p] != QLatin1Char('<')) continue;
    qsizetype i = p + 1;
    quint32 h = kHashTagInicial;
    while (i < n && CaractereDeNomeTag(s[i].unicode())) h = MisturarHashTag(h, s[i++].unicode());
    if (i > p + 1 && i < n && s[i] == QLatin1Char('>')) inserir(h, p, i - p - 1);
    p = i - 1;
  }
  x.Pronto = true;
}

qsizetype TLeitor::PosicaoAbertura(const TMascara& Entrada, QStringView Nome) {
  const QString& Mascara = Entrada.Mascara;
  if (const TMarcasLongas* marcas = MarcasPara(Entrada, Nome))
    return PrimeiraMarca(marcas->Lista(Mascara, Nome, kAberturaMaior), Mascara, Nome, kAberturaMaior, 0,
                         Mascara.size(), false);
  bool simples = !Nome.isEmpty() && Nome.size() < (1 << 20) && Mascara.size() < (qsizetype(1) << 30);
  for (qsizetype i = 0; simples && i < Nome.size(); ++i) simples = CaractereDeNomeTag(Nome[i].unicode());
  // A long text is searched with skips, field by field, without an index.
  if (!simples || Mascara.size() >= kTextoLongo)
    return IndiceTag(Mascara, TMarcaXml(QLatin1StringView("<"), Nome, QLatin1Char('>')).Vista());
  TIndiceTags& x = indice_;
  if (!MesmoTexto(x.Mascara, Mascara)) {
    x.Mascara = Mascara;
    x.Consultas = 0;
    x.Pronto = false;
  }
  // One field of a group is found by going over its tags; the index pays
  // from the second one.
  if (!x.Pronto && ++x.Consultas < 2)
    return IndiceTag(Mascara, TMarcaXml(QLatin1StringView("<"), Nome, QLatin1Char('>')).Vista());
  if (!x.Pronto) Indexar();
  quint32 h = kHashTagInicial;
  for (QChar c : Nome) h = MisturarHashTag(h, c.unicode());
  const QChar* s = x.Mascara.constData();
  const size_t mascara = x.Tabela.size() - 1;
  for (size_t i = h & mascara; x.Tabela[i].Posicao >= 0; i = (i + 1) & mascara) {
    const TEntradaTag& e = x.Tabela[i];
    if (e.Hash == h && e.Tamanho == Nome.size() && IguaisSemCaixaAscii(s + e.Posicao + 1, Nome.data(), e.Tamanho))
      return e.Posicao;
  }
  return -1;
}

// The text of element nome of Grupo (trimmed), not looked for beyond the
// tag parada when one is given; empty when absent.  Tags match whatever
// their case; the search runs on the group itself (no case-changed copy,
// whose positions may differ).
QStringView TLeitor::ValorDoCampo(QStringView nome, QStringView parada) {
  const TMascara& entrada = EntradaDe(Grupo);
  const QString& m = entrada.Mascara;
  QStringView raw;
  const qsizetype pIni = PosicaoAbertura(entrada, nome);
  bool ler = pIni >= 0;
  if (ler && !parada.isEmpty()) {
    const qsizetype pParada = PosicaoAbertura(entrada, parada);
    ler = pParada < 0 || pParada >= pIni;
  }
  if (ler) {
    const qsizetype de = pIni + nome.size() + 2;
    const TMarcasLongas* marcas = entrada.Marcas != nullptr && entrada.Marcas->Pronto && NomeDoIndice(nome)
                                      ? entrada.Marcas.get()
                                      : nullptr;
    const qsizetype pFim =
        marcas != nullptr
            ? PrimeiraMarca(marcas->Lista(m, nome, kFechoMaior), m, nome, kFechoMaior, de, m.size(), false)
            : IndiceTag(m, TMarcaXml(QLatin1StringView("</"), nome, QLatin1Char('>')).Vista(), de);
    if (pFim >= 0) raw = QStringView(Grupo).mid(de, pFim - de).trimmed();
  }
  return raw;
}

double TLeitor::rCampoDecimal(const QString& TAG) {
  const QStringView nome = QStringView(TAG).trimmed();
  return TextoParaFloatDef(ValorDoCampo(nome, QStringView()), 0);
}

QVariant TLeitor::rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada) {
  // A date or time that cannot be read names the tag as asked for; an
  // unsupported kind names it in upper case.
  const QStringView nome = QStringView(TAG).trimmed();
  const QStringView raw = ValorDoCampo(nome, QStringView(TAGparada).trimmed());
  if (Tipo == tcStr) return raw.contains(QLatin1Char('&')) ? DecodificarEntidadesXML(raw.toString()) : raw.toString();
  if (Tipo == tcEsp) return raw.toString();
  if (raw.isEmpty()) return QVariant(0);
  switch (Tipo) {
    case tcInt: {
      QVarLengthArray<QChar, 32> digitos;
      for (QChar c : raw)
        if (EhDigito(c)) digitos.append(c);
      bool ok = false;
      const qlonglong v = QStringView(digitos.constData(), digitos.size()).toLongLong(&ok);
      return ok ? QVariant(v) : QVariant(0);
    }
    case tcDe2: case tcDe3: case tcDe4: case tcDe6: case tcDe10:
      return TextoParaFloatDef(raw, 0);
    default:
      break;
  }
  const QString texto = raw.toString();
  const QString tag = nome.toString();
  switch (Tipo) {
    case tcDat:
      return Data(ParteData(texto, 1, 4, tag), ParteData(texto, 6, 2, tag), ParteData(texto, 9, 2, tag), texto, tag);
    case tcDatCFe:
      return Data(ParteData(texto, 1, 4, tag), ParteData(texto, 5, 2, tag), ParteData(texto, 7, 2, tag), texto, tag);
    case tcDatVcto:
      return Data(ParteData(texto, 7, 4, tag), ParteData(texto, 4, 2, tag), ParteData(texto, 1, 2, tag), texto, tag);
    case tcDatHor:
      if (texto.contains(QLatin1Char('/')))
        return QDateTime(
            Data(ParteData(texto, 7, 4, tag), ParteData(texto, 4, 2, tag), ParteData(texto, 1, 2, tag), texto, tag),
            Hora(ParteData(texto, 12, 2, tag), ParteData(texto, 15, 2, tag), ParteData(texto, 18, 2, tag), texto, tag));
      return QDateTime(
          Data(ParteData(texto, 1, 4, tag), ParteData(texto, 6, 2, tag), ParteData(texto, 9, 2, tag), texto, tag),
          Hora(ParteData(texto, 12, 2, tag), ParteData(texto, 15, 2, tag), ParteData(texto, 18, 2, tag), texto, tag));
    case tcHor:
      return Hora(ParteData(texto, 1, 2, tag), ParteData(texto, 4, 2, tag), ParteData(texto, 7, 2, tag), texto, tag);
    case tcHorCFe:
      return Hora(ParteData(texto, 1, 2, tag), ParteData(texto, 3, 2, tag), ParteData(texto, 5, 2, tag), texto, tag);
    case tcDatHorCFe:
      return QDateTime(
          Data(ParteData(texto, 1, 4, tag), ParteData(texto, 5, 2, tag), ParteData(texto, 7, 2, tag), texto, tag),
          Hora(ParteData(texto, 9, 2, tag), ParteData(texto, 11, 2, tag), ParteData(texto, 13, 2, tag), texto, tag));
    default:
      throw EVOZaDFeException(QStringLiteral("Tag <") + tag.toUpper() + QStringLiteral("> com conteúdo inválido. ") +
                              texto);
  }
}

QString TLeitor::rCampoCNPJCPF(const QString& TAGparada) {
  const QString cnpj = rCampo(tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
  if (!cnpj.trimmed().isEmpty()) return cnpj;
  return rCampo(tcStr, QStringLiteral("CPF"), TAGparada).toString();
}

QVariant TLeitor::rAtributo(const QString& Atributo, const QString& Tag) {
  const QString atributo = Atributo.trimmed();
  if (atributo.isEmpty()) return QString();
  const QString tag = Tag.trimmed();
  const QString& g = Grupo;
  const QString m = MascaraDe(g);
  auto achar = [&](qsizetype de, QString& chave) {
    if (atributo.endsWith(QLatin1Char('='))) {
      chave = atributo;
      return m.indexOf(chave, de);
    }
    chave = atributo + QLatin1Char('=');
    qsizetype p = m.indexOf(chave, de);
    if (p < 0) {
      chave = atributo + QLatin1Char(' ');
      p = m.indexOf(chave, de);
    }
    return p;
  };
  QString chave;
  qsizetype p = achar(0, chave);
  if (!tag.isEmpty()) {
    const qsizetype pTag = m.indexOf(tag);
    if (pTag >= 0 && p < pTag) p = achar(pTag, chave);
  }
  if (p < 0) return QString();
  qsizetype i = p + chave.size();
  while (i < g.size() && g[i].isSpace()) ++i;
  const qsizetype dupla = g.indexOf(QLatin1Char('"'), i);
  const qsizetype simples = g.indexOf(QLatin1Char('\''), i);
  qsizetype q;
  if (dupla < 0) q = simples;
  else if (simples < 0) q = dupla;
  else q = std::min(dupla, simples);
  if (q < 0) return QString();
  const QChar aspa = g[q];
  qsizetype ini = q + 1;
  while (ini < g.size() && g[ini] == QLatin1Char(' ')) ++ini;
  const qsizetype fim = g.indexOf(aspa, ini);
  if (fim < 0 || fim == ini) return QString();
  return DecodificarEntidadesXML(g.mid(ini, fim - ini));
}

int TLeitor::PosLast(const QString& SubStr, const QString& S) {
  int ultimo = 0;
  int p = PosAPartir(SubStr, S, 1);
  while (p > 0) {
    ultimo = p;
    p = PosAPartir(SubStr, S, p + 1);
  }
  return ultimo;
}

QString TBuscaMascarada::Entre(const QString& Inicio, const QString& Fim) const {
  const qsizetype p = Posicao(Inicio);
  if (p < 0) return QString();
  const qsizetype de = p + Inicio.size();
  const qsizetype f = Posicao(Fim, de);
  return f < 0 ? QString() : texto_.mid(de, f - de);
}

QString TBuscaMascarada::Conteudo(const QString& Tag) const {
  return Entre(QLatin1Char('<') + Tag + QLatin1Char('>'), QLatin1String("</") + Tag + QLatin1Char('>'));
}

QString TBuscaMascarada::Elemento(const QString& Tag) const {
  return QLatin1Char('<') + Tag + QLatin1Char('>') + Conteudo(Tag) + QLatin1String("</") + Tag + QLatin1Char('>');
}

QString LerArquivoXML(const QString& Caminho) {
  QByteArray bytes;
  try {
    bytes = LerArquivoExterno(Caminho);
  } catch (const EVOZaArquivoException& e) {
    throw EVOZaDFeException(e.Message());
  }
  return DecodificarArquivoXML(bytes);
}
