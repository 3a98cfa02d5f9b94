#include "dfe/pcnGerador.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

const QString kNenhumValor = QStringLiteral("Nenhum valor informado");
const QString kTamanhoMenor = QStringLiteral("Tamanho menor que o mínimo permitido");
const QString kTamanhoMaior = QStringLiteral("Tamanho maior que o máximo permitido");
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");
const QDate kDataZero(1899, 12, 30);
const QChar kFimCampoTXT(0x00A8);  // "¨" closes a field name of a TXT layout row

int Decimais(TpcnTipoCampo Tipo) {
  switch (Tipo) {
    case tcDe2: return 2;
    case tcDe3: return 3;
    case tcDe4: return 4;
    case tcDe6: return 6;
    case tcDe10: return 10;
    default: return -1;
  }
}

// Zeros on the left up to the width; a sign stays in front of them.
QString PreencherZerosEsquerda(const QString& s, int tamanho) {
  if (s.size() >= tamanho) return s;
  const QString zeros(tamanho - s.size(), QLatin1Char('0'));
  return s.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + zeros + s.mid(1) : zeros + s;
}

// A floating-point value with exactly `decimais` decimals, rounded half away
// from zero on its decimal value (the shortest text that reads back as the
// same double), as a Currency value would be: 2.675 gives 2.68.
QString FormatarDecimal(double v, int decimais, QChar separador) {
  // Zero (the value of most optional fields) needs no rounding.
  if (v == 0) {
    const auto zeroCom = [](int d, QChar sep) {
      QString zero(d > 0 ? d + 2 : 1, QLatin1Char('0'));
      if (d > 0) zero[1] = sep;
      return zero;
    };
    // With the usual separator, one text for each count of decimals.
    static const std::array<QString, 11> zerosComPonto = [&zeroCom] {
      std::array<QString, 11> z;
      for (int d = 0; d < 11; ++d) z[size_t(d)] = zeroCom(d, QLatin1Char('.'));
      return z;
    }();
    if (separador == QLatin1Char('.') && decimais >= 0 && decimais < 11) return zerosComPonto[size_t(decimais)];
    return zeroCom(decimais, separador);
  }
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
  const std::string texto(buf, r.ptr);
  const size_t ponto = texto.find('.');
  std::string inteiro = ponto == std::string::npos ? texto : texto.substr(0, ponto);
  std::string fracao = ponto == std::string::npos ? std::string() : texto.substr(ponto + 1);
  const bool sobe = fracao.size() > size_t(decimais) && fracao[size_t(decimais)] >= '5';
  fracao.resize(size_t(decimais), '0');
  if (sobe) {
    std::string digitos = inteiro + fracao;
    int i = int(digitos.size()) - 1;
    for (; i >= 0 && digitos[size_t(i)] == '9'; --i) digitos[size_t(i)] = '0';
    if (i < 0)
      digitos.insert(digitos.begin(), '1');
    else
      ++digitos[size_t(i)];
    inteiro = digitos.substr(0, digitos.size() - size_t(decimais));
    fracao = digitos.substr(digitos.size() - size_t(decimais));
  }
  QString s = QString::fromStdString(inteiro);
  if (decimais > 0) s += separador + QString::fromStdString(fracao);
  const bool zero = (inteiro + fracao).find_first_not_of('0') == std::string::npos;
  return v < 0 && !zero ? QLatin1Char('-') + s : s;
}

// Characters that XML 1.0 does not allow (controls other than tab, line
// feed and carriage return, U+FFFE and U+FFFF) are left out.
bool CaractereProibidoXML(QChar c) {
  const char16_t u = c.unicode();
  return (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF;
}

QString SemCaracteresProibidos(const QString& s) {
  if (std::none_of(s.begin(), s.end(), CaractereProibidoXML)) return s;
  QString r;
  r.reserve(s.size());
  for (QChar c : s)
    if (!CaractereProibidoXML(c)) r += c;
  return r;
}

// A money value with exactly `decimais` decimals, rounded half away from zero.
QString FormatarMoeda(Currency v, int decimais, QChar separador) {
  std::int64_t raw = v.Raw();
  const bool negativo = raw < 0;
  std::uint64_t abs = negativo ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
  QString inteiro, fracao;
  if (decimais >= 4) {
    inteiro = QString::number(abs / 10000);
    fracao = QString::number(abs % 10000).rightJustified(4, QLatin1Char('0')) + QString(decimais - 4, QLatin1Char('0'));
  } else {
    std::uint64_t escala = 1;
    for (int i = decimais; i < 4; ++i) escala *= 10;
    const std::uint64_t arred = (abs + escala / 2) / escala;  // in units of 10^-decimais
    std::uint64_t potencia = 1;
    for (int i = 0; i < decimais; ++i) potencia *= 10;
    inteiro = QString::number(arred / potencia);
    if (decimais > 0) fracao = QString::number(arred % potencia).rightJustified(decimais, QLatin1Char('0'));
    abs = arred;
  }
  QString s = inteiro;
  if (!fracao.isEmpty()) s += separador + fracao;
  return (negativo && abs != 0 ? QStringLiteral("-") : QString()) + s;
}

QDateTime ParaDataHora(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate().startOfDay();
    case QMetaType::QTime: return QDateTime(kDataZero, v.toTime());
    default: break;
  }
  if (!v.isValid() || v.isNull()) return QDateTime();
  const QString s = v.toString().trimmed();
  if (s.isEmpty()) return QDateTime();
  QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
  if (!dt.isValid()) {
    const QDate d = QDate::fromString(s, Qt::ISODate);
    if (d.isValid()) dt = d.startOfDay();
  }
  if (!dt.isValid()) {
    const QTime t = QTime::fromString(s, Qt::ISODate);
    if (t.isValid()) dt = QDateTime(kDataZero, t);
  }
  if (!dt.isValid()) throw EVOZaConversaoException(QStringLiteral("\"%1\" não é uma data válida").arg(s));
  return dt;
}

bool DataZero(const QDateTime& dt) { return !dt.isValid() || dt.date() == kDataZero; }

// The text of a value: the text the value holds, in place, or any other
// value converted into Conversao.
const QString& TextoDoValor(const QVariant& v, QString& Conversao) {
  if (v.metaType() == QMetaType::fromType<QString>()) return *static_cast<const QString*>(v.constData());
  Conversao = v.toString();
  return Conversao;
}

// Texto pointed at the text without the blanks around it: the same text
// when it has none, else a copy made in Copia.
void AparadoGerador(const QString*& Texto, QString& Copia) {
  const QStringView t = QStringView(*Texto).trimmed();
  if (t.size() == Texto->size()) return;
  Copia = t.toString();
  Texto = &Copia;
}

// Appends the parts to Texto with one growth of its room (none of them may
// be a view of Texto).
void AcrescentarPartes(QString& Texto, std::initializer_list<QStringView> Partes) {
  qsizetype n = 0;
  for (const QStringView p : Partes) n += p.size();
  const qsizetype antes = Texto.size();
  Texto.resize(antes + n);
  char16_t* d = reinterpret_cast<char16_t*>(Texto.data()) + antes;
  // The parts are short: copied four characters a time in place rather
  // than by a call each.
  for (const QStringView p : Partes) {
    const char16_t* o = p.utf16();
    qsizetype k = p.size();
    for (; k >= 4; k -= 4, o += 4, d += 4) std::memcpy(d, o, 4 * sizeof(char16_t));
    for (; k > 0; --k) *d++ = *o++;
  }
}

// Content written without preparation (base64, prepared text, a CDATA
// section) still cannot open an element: a whole CDATA section and the
// entity references already in the text are kept, any other markup
// character is escaped.
QString ConteudoSemPreparo(const QString& s) {
  if (s.startsWith(QLatin1String("<![CDATA[")) && s.endsWith(QLatin1String("]]>")) &&
      s.indexOf(QLatin1String("]]>")) == s.size() - 3)
    return s;
  static const QRegularExpression entidade(QStringLiteral("^&(#[0-9]+|#x[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
  QString r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == QLatin1Char('<')) r += QLatin1String("&lt;");
    else if (c == QLatin1Char('>')) r += QLatin1String("&gt;");
    else if (c == QLatin1Char('&') && !entidade.match(QStringView(s).mid(i)).hasMatch()) r += QLatin1String("&amp;");
    else r += c;
  }
  return r;
}

}  // namespace

QString TGerador::Identacao() const {
  return QString(std::max(0, Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao), QLatin1Char(' '));
}

void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta) {
  if (Alerta.trimmed().isEmpty()) return;
  QString s = Opcoes.FormatoAlerta;
  s.replace(QLatin1String("%TAGNIVEL%"), TagNivel);
  s.replace(QLatin1String("%TAG%"), TAG);
  s.replace(QLatin1String("%ID%"), ID);
  s.replace(QLatin1String("%MSG%"), Alerta);
  s.replace(QLatin1String("%DESCRICAO%"), Descricao.trimmed());
  ListaDeAlertas.append(s);
}

void TGerador::wTexto(const QString& Texto) { ArquivoFormatoXML += Texto; }

void TGerador::wGrupo(const QString& TAGInformada, const QString& ID, bool Identar) {
  // One look at the tag: a character XML forbids (the tag is then taken
  // without it), a quote (an attribute for the TXT companion).
  bool proibido = false;
  bool aspas = false;
  for (const QChar c : TAGInformada) {
    if (CaractereProibidoXML(c)) proibido = true;
    else if (c == QLatin1Char('"')) aspas = true;
  }
  QString semProibidos;
  if (proibido) semProibidos = SemCaracteresProibidos(TAGInformada);
  const QString& TAG = proibido ? semProibidos : TAGInformada;
  const QStringView tag(TAG);
  const bool fechando = !tag.isEmpty() && tag.front() == QLatin1Char('/');
  if (LayoutArquivoTXT.isEmpty())
    gtNivel(ID);
  else if (fechando)
    gtFecharNivel();
  else
    gtAbrirNivel(ID);
  // The first attribute of the group reaches the TXT companion.
  if (aspas && (TAG.contains(QLatin1String("=\"")) || TAG.contains(QLatin1String("= \"")))) {
    const qsizetype q1 = TAG.indexOf(QLatin1Char('"'));
    const qsizetype q2 = TAG.indexOf(QLatin1Char('"'), q1 + 1);
    const QString valor = q2 > q1 ? TAG.mid(q1 + 1, q2 - q1 - 1) : QString();
    const qsizetype b = TAG.indexOf(QLatin1Char(' '));
    const qsizetype e = b >= 0 ? TAG.indexOf(QLatin1Char('='), b) : -1;
    if (b >= 0 && e > b) gtCampo(TAG.mid(b + 1, e - b - 1), valor, ID);
  }
  if (!TagIgnoradaEm(TAG, IgnorarTagNivel, fNivelIgnorado)) {
    if (!fechando) AcrescentarPartes(TagNivel, {u"<", tag, u">"});
    if (fechando && tag.size() >= 4 && tag[1] == QLatin1Char('d') && tag[2] == QLatin1Char('e') &&
        tag[3] == QLatin1Char('t')) {
      const qsizetype p = TagNivel.indexOf(QLatin1String("<det"));
      if (p >= 0) TagNivel.truncate(p);
    } else {
      // The first "<" + TAG without its first character + ">" leaves the level.
      const QStringView nome = tag.isEmpty() ? QStringView() : tag.mid(1);
      const qsizetype p = PosicaoDoNivel(nome);
      if (p >= 0) TagNivel.remove(p, nome.size() + 2);
    }
  }
  if (Identar && fechando) --Opcoes.NivelIdentacao;
  if (!IgnorarTagIdentacao.isEmpty() && TagIgnoradaEm(TAG, IgnorarTagIdentacao, fIdentacaoIgnorada))
    --Opcoes.NivelIdentacao;
  if (Opcoes.IdentarXML)
    AcrescentarPartes(ArquivoFormatoXML, {Identacao(), u"<", tag, u">\r\n"});
  else
    AcrescentarPartes(ArquivoFormatoXML, {u"<", tag, u">"});
  if (Identar && !fechando) ++Opcoes.NivelIdentacao;
}

bool TGerador::TagIgnoradaEm(const QString& Tag, const QString& Lista, TTagsIgnoradas& Tags) {
  // The entries are taken apart again only when the list is another text:
  // the copy kept with them holds the text it was, so a changed list never
  // has the same characters at the same place.
  if (Lista.constData() != Tags.Lista.constData() || Lista.size() != Tags.Lista.size()) {
    Tags.Lista = Lista;
    Tags.Entradas.clear();
    // The text before the list's first "|" is no entry.
    const QStringView lista(Lista);
    qsizetype inicio = lista.indexOf(QLatin1Char('|'));
    while (inicio >= 0 && ++inicio < lista.size()) {
      qsizetype fim = lista.indexOf(QLatin1Char('|'), inicio);
      if (fim < 0) fim = lista.size();
      if (fim > inicio) Tags.Entradas.push_back(lista.mid(inicio, fim - inicio));
      inicio = fim;
    }
  }
  // An entry that begins the tag (the first characters told apart first).
  if (Tag.isEmpty()) return false;
  const QChar primeiro = Tag.front();
  for (const QStringView e : Tags.Entradas)
    if (e.front() == primeiro && e.size() <= Tag.size() && std::equal(e.begin(), e.end(), Tag.cbegin())) return true;
  return false;
}

qsizetype TGerador::PosicaoDoNivel(QStringView Nome) const {
  // Few groups are open: only the places of "<" followed by the name's
  // first character are tried.
  const QStringView nivel(TagNivel);
  const qsizetype fim = Nome.size() + 1;  // where ">" must be, from the "<"
  if (fim >= nivel.size()) return -1;
  const char16_t segundo = Nome.isEmpty() ? u'>' : Nome.front().unicode();
  return PrimeiroParAceito(nivel.first(nivel.size() - fim + 1), u'<', segundo, [&](qsizetype p) {
    return nivel[p + fim] == QLatin1Char('>') && nivel.mid(p + 1, Nome.size()) == Nome;
  });
}

void TGerador::wCampo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                      const QVariant& valor, const QString& Descricao, bool ParseTextoXML, const QString& Atributo) {
  Campo(Tipo, ID, TAG, min, max, ocorrencias, valor, std::nullopt, Descricao, ParseTextoXML, Atributo);
}

void TGerador::Campo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                     const QVariant& valor, std::optional<Currency> moeda, const QString& Descricao,
                     bool ParseTextoXML, const QString& Atributo) {
  // The names without the blanks around them; texts of their own only for
  // an alert or the TXT companion.
  const QStringView tag = QStringView(TAG).trimmed();
  const auto alertar = [&](const QString& Alerta) { wAlerta(ID.trimmed(), TAG.trimmed(), Descricao, Alerta); };
  int wmin = min;
  int wmax = max;
  // The text to write: a text made here, or the value's own text in place.
  QString proprio;
  const QString* fonte = &proprio;
  bool ausente = false;

  switch (Tipo) {
    case tcStr:
      fonte = &TextoDoValor(valor, proprio);
      AparadoGerador(fonte, proprio);
      ausente = fonte->isEmpty();
      break;
    case tcStrOrig:
      fonte = &TextoDoValor(valor, proprio);
      ausente = fonte->isEmpty();
      break;
    case tcNumStr:
      fonte = &TextoDoValor(valor, proprio);
      AparadoGerador(fonte, proprio);
      ausente = fonte->isEmpty();
      proprio = PreencherZerosEsquerda(*fonte, wmin);
      fonte = &proprio;
      break;
    case tcInt: {
      bool ok = false;
      qlonglong n = 0;
      if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
        const double d = valor.toDouble(&ok);
        n = ok && std::isfinite(d) ? qRound64(d) : 0;
      } else {
        n = valor.toLongLong(&ok);
        if (!ok) n = 0;
      }
      proprio = PreencherZerosEsquerda(QString::number(n), wmin);
      ausente = n == 0 && ocorrencias == 0;
      break;
    }
    case tcDe2: case tcDe3: case tcDe4: case tcDe6: case tcDe10: {
      const int dec = Decimais(Tipo);
      if (!Opcoes.SuprimirDecimais) {
        ++wmin;
        ++wmax;
      }
      bool ok = true;
      double numero = 0;
      if (moeda) {
        numero = moeda->ToDouble();
      } else if (valor.typeId() == QMetaType::QString) {
        const QString t = valor.toString().trimmed();
        numero = t.toDouble(&ok);
        if (t.isEmpty()) ok = true;  // no value: zero, without alert
      } else {
        numero = valor.toDouble(&ok);
        if (!valor.isValid() || valor.isNull()) ok = true;
      }
      if (!ok || !std::isfinite(numero)) {
        // A text such as "1.234,50" is not a number of the XML: written as
        // zero, and the writer says so.
        alertar(kConteudoInvalido + QStringLiteral(" [") + valor.toString() + QLatin1Char(']'));
        numero = 0;
        proprio = QStringLiteral("0.00");
      } else {
        const bool inteiro = moeda ? moeda->Raw() % 10000 == 0 : std::floor(numero) == numero;
        if (Opcoes.SuprimirDecimais && inteiro)
          proprio = moeda ? QString::number(moeda->Raw() / 10000) : QString::number(qlonglong(numero));
        else if (moeda)
          proprio = FormatarMoeda(*moeda, dec, Opcoes.DecimalChar);
        else
          proprio = FormatarDecimal(numero, dec, Opcoes.DecimalChar);
      }
      proprio = PreencherZerosEsquerda(proprio, wmin);
      ausente = numero == 0 && ocorrencias == 0;
      break;
    }
    case tcDat: case tcDatCFe: case tcDatHor: case tcDatVcto: case tcDatHorCFe: {
      const QDateTime dt = ParaDataHora(valor);
      ausente = DataZero(dt);
      if (!ausente) {
        switch (Tipo) {
          case tcDat: proprio = dt.date().toString(QStringLiteral("yyyy-MM-dd")); break;
          case tcDatCFe: proprio = dt.date().toString(QStringLiteral("yyyyMMdd")); break;
          case tcDatHor: proprio = FormatarDataHoraXML(dt); break;
          case tcDatVcto: proprio = dt.date().toString(QStringLiteral("dd/MM/yyyy")); break;
          default: proprio = dt.toString(QStringLiteral("yyyyMMddHHmmss")); break;
        }
      }
      break;
    }
    case tcHor: case tcHorCFe: {
      const QDateTime dt = ParaDataHora(valor);
      const QTime t = dt.isValid() ? dt.time() : QTime(0, 0);
      ausente = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
      if (!ausente) proprio = t.toString(Tipo == tcHor ? QStringLiteral("HH:mm:ss") : QStringLiteral("HHmmss"));
      break;
    }
    case tcEsp:
      fonte = &TextoDoValor(valor, proprio);
      AparadoGerador(fonte, proprio);
      if (!TextoEhNumerico(*fonte)) alertar(kConteudoInvalido);
      ausente = fonte->isEmpty();
      break;
    case tcBoolStr:
      proprio = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
      break;
  }

  const QString& texto = *fonte;
  QString msg;
  if (ocorrencias == 1 && ausente && wmin > 0)
    msg = kNenhumValor;
  else if (!texto.isEmpty() && texto.size() < wmin)
    msg = kTamanhoMenor;
  if (texto.size() > wmax) msg = kTamanhoMaior;
  if (!msg.isEmpty() && msg != kNenhumValor && !ausente)
    msg += QStringLiteral(" [") + (moeda ? FormatarMoeda(*moeda, 4, QLatin1Char('.')) : valor.toString()) +
           QLatin1Char(']');
  if (!msg.isEmpty()) alertar(msg);

  if (Opcoes.SomenteValidar) return;
  if (!LayoutArquivoTXT.isEmpty()) gtCampo(TAG.trimmed(), ausente ? QString() : texto, ID.trimmed(), Descricao);
  QStringView atributo = QStringView(Atributo).trimmed();
  QString atributoPermitido;
  if (std::any_of(atributo.begin(), atributo.end(), CaractereProibidoXML)) {
    atributoPermitido = SemCaracteresProibidos(atributo.toString());
    atributo = atributoPermitido;
  }
  if (ausente && ocorrencias != 1) return;
  // The element goes straight onto the text, in one piece.
  const QString identacao = Opcoes.IdentarXML ? Identacao() : QString();
  const QStringView fimLinha = Opcoes.IdentarXML ? QStringView(u"\r\n") : QStringView();
  const QStringView espaco = atributo.isEmpty() ? QStringView() : QStringView(u" ");
  QString& xml = ArquivoFormatoXML;
  if (ausente) {
    if (Opcoes.TagVaziaNoFormatoResumido)
      AcrescentarPartes(xml, {identacao, u"<", tag, espaco, atributo, u"/>", fimLinha});
    else
      AcrescentarPartes(xml, {identacao, u"<", tag, espaco, atributo, u"></", tag, u">", fimLinha});
    return;
  }
  QString preparado;
  QStringView conteudo;
  if (ParseTextoXML && TextoXMLSimples(texto, Opcoes.RetirarEspacos)) {
    conteudo = QStringView(texto).trimmed();  // what the preparation would give
  } else {
    preparado = SemCaracteresProibidos(ParseTextoXML ? PrepararTextoXML(Opcoes.RetirarEspacos, texto,
                                                                        Opcoes.RetirarAcentos, true, QStringLiteral(";"))
                                                     : ConteudoSemPreparo(texto));
    conteudo = preparado;
  }
  AcrescentarPartes(xml, {identacao, u"<", tag, espaco, atributo, u">", conteudo, u"</", tag, u">", fimLinha});
}

void TGerador::wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio,
                             bool PreencheZeros) {
  QString doc = SomenteNumeros(CNPJCPF.trimmed());
  const int ocorr = obrigatorio ? 1 : 0;
  if (doc.size() == 0 || doc.size() > 11) {
    if (PreencheZeros && doc.size() != 14 && (!doc.isEmpty() || obrigatorio))
      doc = CompletarEsquerda(doc, 14, QLatin1Char('0'));
    wCampo(tcStr, ID1, QStringLiteral("CNPJ"), 0, 14, ocorr, doc, QString());
    if (!doc.isEmpty() && !CNPJValido(doc))
      wAlerta(ID1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), kConteudoInvalido);
  } else {
    if (PreencheZeros && doc.size() != 11) doc = CompletarEsquerda(doc, 11, QLatin1Char('0'));
    wCampo(tcStr, ID2, QStringLiteral("CPF"), 0, 11, ocorr, doc, QString());
    if (!CPFValido(doc)) wAlerta(ID2, QStringLiteral("CPF"), QStringLiteral("CPF"), kConteudoInvalido);
  }
  if (doc.size() != 0 && doc.size() != 11 && doc.size() != 14)
    wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"), kConteudoInvalido);
}

void TGerador::wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio) {
  if (cPais == 1058) {
    const QString doc = SomenteNumeros(CNPJ.trimmed());
    wCampo(tcEsp, ID, QStringLiteral("CNPJ"), 14, 14, obrigatorio ? 1 : 0, doc, QStringLiteral("CNPJ(MF)"));
    if (!CNPJValido(doc)) wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), kConteudoInvalido);
  } else {
    wCampo(tcStr, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString(), QString());
  }
}

void TGerador::wCampoCPF(const QString& ID, const QString& CPF, int cPais, bool obrigatorio) {
  if (cPais == 1058) {
    const QString doc = SomenteNumeros(CPF.trimmed());
    wCampo(tcEsp, ID, QStringLiteral("CPF"), 11, 11, obrigatorio ? 1 : 0, doc, QStringLiteral("CPF"));
    if (!CPFValido(doc)) wAlerta(ID, QStringLiteral("CPF"), QStringLiteral("CPF"), kConteudoInvalido);
  } else {
    wCampo(tcStr, ID, QStringLiteral("CPF"), 0, 0, 1, QString(), QString());
  }
}

void TGerador::wGrupoNFSe(const QString& TAG, const QString& ID, bool Identar) {
  if (TAG.startsWith(QLatin1Char('/')))
    wGrupo(QLatin1Char('/') + Prefixo + TAG.mid(1), ID, Identar);
  else
    wGrupo(Prefixo + TAG, ID, Identar);
}

void TGerador::wCampoNFSe(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                          int ocorrencias, const QVariant& valor, const QString& Descricao, bool ParseTextoXML,
                          const QString& Atributo) {
  wCampo(Tipo, ID, Prefixo + TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML, Atributo);
}

void TGerador::gtNivel(const QString& ID) {
  // Most identifiers ("#051") have no letter to raise.
  const bool maiusculo = std::none_of(ID.begin(), ID.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || u > 127;
  });
  IDNivel = maiusculo ? ID : ID.toUpper();
  fInicioNivel = ArquivoFormatoTXT.size();
  if (LayoutArquivoTXT.isEmpty() || ID.isEmpty()) return;
  const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
  for (const QString& linha : LayoutArquivoTXT)
    if (linha.toUpper().contains(marca)) ArquivoFormatoTXT += linha + QLatin1Char('\r');
}

void TGerador::gtAbrirNivel(const QString& ID) {
  fNiveisTXT.push_back({IDNivel, fInicioNivel});
  // A group without an id of its own fills the record of the group around it.
  if (!ID.isEmpty()) gtNivel(ID);
}

void TGerador::gtFecharNivel() {
  if (fNiveisTXT.empty()) {
    IDNivel.clear();
    fInicioNivel = ArquivoFormatoTXT.size();
    return;
  }
  IDNivel = fNiveisTXT.back().ID;
  fInicioNivel = std::min(fNiveisTXT.back().Inicio, ArquivoFormatoTXT.size());
  fNiveisTXT.pop_back();
}

void TGerador::gtCampo(const QString& Tag, const QString& ConteudoProcessado, const QString& ID,
                       const QString& Descricao) {
  if (LayoutArquivoTXT.isEmpty()) return;
  bool colocado = false;
  // Every line of the current record (the lines holding "<IDNivel>") gets the
  // value in place of its first placeholder of the tag.
  const QString marcaNivel = QLatin1Char('<') + IDNivel + QLatin1Char('>');
  const QString marca = QLatin1Char('|') + Tag.toUpper() + kFimCampoTXT;
  const QString valor = QLatin1Char('|') + ConteudoProcessado;
  QString& txt = ArquivoFormatoTXT;
  // Only the lines the current group added since it opened: an earlier
  // item's line whose place is still open is another item's.
  for (qsizetype p = txt.indexOf(marcaNivel, std::min(fInicioNivel, txt.size())); p >= 0;) {
    qsizetype inicio = p;
    while (inicio > 0 && txt[inicio - 1] != QLatin1Char('\r') && txt[inicio - 1] != QLatin1Char('\n')) --inicio;
    qsizetype fim = p;
    while (fim < txt.size() && txt[fim] != QLatin1Char('\r') && txt[fim] != QLatin1Char('\n')) ++fim;
    const qsizetype campo = QStringView(txt).mid(inicio, fim - inicio).indexOf(marca);
    if (campo >= 0) {
      txt.replace(inicio + campo, marca.size(), valor);
      fim += valor.size() - marca.size();
      colocado = true;
    }
    p = txt.indexOf(marcaNivel, fim);
  }
  if (colocado && (ConteudoProcessado.contains(QLatin1Char('|')) || ConteudoProcessado.contains(kFimCampoTXT))) {
    TXTComSeparador = true;
    wAlerta(ID.isEmpty() ? IDNivel : ID, Tag, Descricao.isEmpty() ? Tag : Descricao,
            QStringLiteral("Conteúdo com \"|\" ou \"¨\", que o arquivo TXT não admite: retire-os para gerar o TXT"));
  }
  // A line break would end the record inside the field, and the rest of
  // the record would be read as another one.
  if (colocado && (ConteudoProcessado.contains(QLatin1Char('\r')) || ConteudoProcessado.contains(QLatin1Char('\n')))) {
    TXTComSeparador = true;
    wAlerta(ID.isEmpty() ? IDNivel : ID, Tag, Descricao.isEmpty() ? Tag : Descricao,
            QStringLiteral("Conteúdo com quebra de linha, que o arquivo TXT não admite: retire-a para gerar o TXT"));
  }
}

void TGerador::gtAjustarRegistros(const QString& ID) {
  fNiveisTXT.clear();
  fInicioNivel = 0;
  if (LayoutArquivoTXT.isEmpty()) return;
  if (TXTComSeparador) {
    ArquivoFormatoTXT.clear();
    return;
  }
  // The text's lines, broken at CR LF, CR or LF.
  QString texto = ArquivoFormatoTXT;
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList linhas;
  for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    // A record none of whose fields was written is left out.
    if (!(linha.contains(kFimCampoTXT) && LayoutArquivoTXT.contains(linha))) linhas.append(linha);
  for (QString& linha : linhas) {
    const qsizetype p = linha.indexOf(QLatin1String("^ID^"));
    if (p > 0) linha.replace(p, 4, ID);
  }
  // Placeholders never written become empty fields.
  QStringList marcas;
  static const QRegularExpression reMarca(QStringLiteral("\\|[^|\\x{00A8}]*\\x{00A8}"));
  for (const QString& l : LayoutArquivoTXT) {
    auto it = reMarca.globalMatch(l);
    while (it.hasNext()) {
      const QString m = it.next().captured(0);
      if (!marcas.contains(m)) marcas.append(m);
    }
  }
  for (QString& linha : linhas) {
    if (linha.contains(kFimCampoTXT))
      for (const QString& m : marcas) linha.replace(m, QLatin1String("|"));
    const qsizetype g = linha.indexOf(QLatin1Char('>'));
    linha = linha.mid(g + 1).trimmed();
    // Record ids longer than two characters end in lower case unless they end in a digit.
    const qsizetype b = linha.indexOf(QLatin1Char('|'));
    const QString registro = b >= 0 ? linha.left(b) : linha;
    if (registro.size() > 2 && registro.compare(QLatin1String("NOTA FISCAL"), Qt::CaseInsensitive) != 0 &&
        !registro.back().isDigit()) {
      const QString novo = registro.left(registro.size() - 1) + registro.back().toLower();
      const qsizetype r = linha.indexOf(registro, 0, Qt::CaseInsensitive);
      if (r >= 0) linha.replace(r, registro.size(), novo);
    }
  }
  QString txt;
  for (const QString& linha : linhas) txt += linha + QLatin1String("\r\n");
  ArquivoFormatoTXT = txt;
}

bool TGerador::SalvarArquivo(const QString& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao) {
  const QString& texto = FormatoGravacao == fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT;
  GravarArquivoInteiro(CaminhoArquivo, TextoParaAnsi(texto + QLatin1String("\r\n")));
  return true;
}
