#include "dfe/pcnLeitor.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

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
    Arquivo = QString::fromUtf8(LerStreamExterno(Stream));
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

// The first position from `de` of the tag text `alvo` (markup: it starts
// with "<"), letters compared without regard to case, one character of the
// text for one of the tag (so positions are those of the text).  Tags are
// ASCII; a tag with other letters is compared by Unicode case folding.
qsizetype IndiceTag(const QString& texto, const QString& alvo, qsizetype de = 0) {
  if (alvo.isEmpty()) return -1;
  for (QChar c : alvo)
    if (c.unicode() > 0x7F) return texto.indexOf(alvo, de, Qt::CaseInsensitive);
  auto minuscula = [](char16_t c) -> char16_t { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; };
  const char16_t primeiro = minuscula(alvo[0].unicode());
  const qsizetype n = alvo.size();
  const QChar* t = texto.constData();
  const QChar* a = alvo.constData();
  for (qsizetype p = texto.indexOf(alvo[0], de); p >= 0 && p + n <= texto.size(); p = texto.indexOf(alvo[0], p + 1)) {
    if (minuscula(t[p].unicode()) != primeiro) continue;
    qsizetype i = 1;
    while (i < n && minuscula(t[p + i].unicode()) == minuscula(a[i].unicode())) ++i;
    if (i == n) return p;
  }
  return -1;
}

}  // namespace

QString TLeitor::Mascarar(const QString& Texto) {
  QString m = Texto;
  qsizetype p = 0;
  while ((p = m.indexOf(QLatin1Char('<'), p)) >= 0) {
    const QStringView resto = QStringView(m).mid(p);
    qsizetype fim = -1;
    if (resto.startsWith(QLatin1String("<!--"))) {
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

QString TLeitor::MascaraDe(const QString& Texto) const {
  for (const TMascara& e : niveis_)
    if (MesmoTexto(e.Texto, Texto)) return e.Mascara;
  for (const TMascara& e : outras_)
    if (MesmoTexto(e.Texto, Texto)) return e.Mascara;
  const QString m = Mascarar(Texto);
  if (outras_.size() >= kMascarasGuardadas) outras_.erase(outras_.begin());
  outras_.push_back({Texto, m});
  return m;
}

QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item) {
  if (nivel < 1 || nivel >= kNiveis)
    throw EVOZaDFeException(QStringLiteral("TLeitor.rExtrai: nível %1 fora da faixa de 1 a 10").arg(nivel));
  const QString inicio = TagInicio.trimmed();
  QString fim = TagFim.trimmed();
  if (fim.isEmpty()) fim = inicio;
  Nivel[0] = Arquivo;
  const QString texto = Nivel[nivel - 1];
  const QString m = MascaraDe(texto);
  if (nivel == 1) niveis_[0] = TMascara{texto, m};
  Grupo.clear();

  const QString fecha = QStringLiteral("</") + fim + QLatin1Char('>');
  const QString fechaPrefixo = QStringLiteral("</") + fim + QLatin1Char(':');

  // The occurrences before the wanted one are skipped, going on from the
  // previous call when it read the occurrence before this one.
  qsizetype base = 0;
  int k = 1;
  TCursor& cursor = cursores_[nivel];
  if (item > 1 && cursor.Item > 1 && cursor.Item <= item && cursor.Fecha == fecha && MesmoTexto(cursor.Fonte, texto)) {
    base = cursor.Posicao;
    k = cursor.Item;
  }
  for (; k < item; ++k) {
    const qsizetype p = m.indexOf(fecha, base);
    if (p < 0) return QString();
    base = p + fecha.size();
  }
  cursor = TCursor{texto, fecha, item, base};

  // The end of the wanted group, by either form of the closing tag, within
  // [de, limite).  Every search below stays inside the wanted group, so
  // reading the occurrences one after the other is linear.
  auto acharFim = [&](qsizetype de, qsizetype limite, qsizetype& tamanho) -> qsizetype {
    const QStringView janela = QStringView(m).mid(de, limite - de);
    qsizetype p = janela.indexOf(fecha);
    tamanho = fecha.size();
    if (p < 0) {
      p = janela.indexOf(fechaPrefixo);
      tamanho = fechaPrefixo.size();
    }
    return p < 0 ? -1 : de + p;
  };
  qsizetype tam = 0;
  qsizetype pFim = acharFim(base, m.size(), tam);
  if (pFim < 0) return QString();
  const qsizetype limite = pFim + tam;

  qsizetype pIni = -1;
  const QStringView janela = QStringView(m).mid(base, limite - base);
  for (const QChar depois : {QLatin1Char('>'), QLatin1Char(' '), QLatin1Char(':')}) {
    const qsizetype p = janela.indexOf(QString(QLatin1Char('<') + inicio + depois));
    if (p >= 0) {
      pIni = base + p;
      break;
    }
  }
  if (pIni < 0) return QString();

  pFim = acharFim(pIni, limite, tam);
  if (pFim < 0) return QString();
  qsizetype tamanho = pFim + tam - pIni;
  while (tamanho > 0 && texto[pIni + tamanho - 1].isSpace()) --tamanho;
  const QString grupo = texto.mid(pIni, tamanho);
  niveis_[nivel] = TMascara{grupo, m.mid(pIni, tamanho)};
  Nivel[nivel] = grupo;
  Grupo = grupo;
  return grupo;
}

QVariant TLeitor::rCampo(TpcnTipoCampo Tipo, const QString& TAG, const QString& TAGparada) {
  // Tags match whatever their case; the search runs on the group itself
  // (no case-changed copy, whose positions may differ).
  // A date or time that cannot be read names the tag as asked for; an
  // unsupported kind names it in upper case.
  const QString nome = TAG.trimmed();
  const QString m = MascaraDe(Grupo);
  const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
  const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
  QString raw;
  const qsizetype pIni = IndiceTag(m, abre);
  bool ler = pIni >= 0;
  if (ler && !TAGparada.trimmed().isEmpty()) {
    const qsizetype pParada = IndiceTag(m, QLatin1Char('<') + TAGparada.trimmed() + QLatin1Char('>'));
    ler = pParada < 0 || pParada >= pIni;
  }
  if (ler) {
    const qsizetype pFim = IndiceTag(m, fecha, pIni + abre.size());
    if (pFim >= 0) raw = Grupo.mid(pIni + abre.size(), pFim - pIni - abre.size()).trimmed();
  }

  if (Tipo == tcStr) return DecodificarEntidadesXML(raw);
  if (Tipo == tcEsp) return raw;
  if (raw.isEmpty()) return QVariant(0);
  switch (Tipo) {
    case tcInt: {
      bool ok = false;
      const qlonglong v = SomenteNumeros(raw).toLongLong(&ok);
      return ok ? QVariant(v) : QVariant(0);
    }
    case tcDe2: case tcDe3: case tcDe4: case tcDe6: case tcDe10:
      return TextoParaFloatDef(raw, 0);
    case tcDat:
      return Data(ParteData(raw, 1, 4, nome), ParteData(raw, 6, 2, nome), ParteData(raw, 9, 2, nome), raw, nome);
    case tcDatCFe:
      return Data(ParteData(raw, 1, 4, nome), ParteData(raw, 5, 2, nome), ParteData(raw, 7, 2, nome), raw, nome);
    case tcDatVcto:
      return Data(ParteData(raw, 7, 4, nome), ParteData(raw, 4, 2, nome), ParteData(raw, 1, 2, nome), raw, nome);
    case tcDatHor:
      if (raw.contains(QLatin1Char('/')))
        return QDateTime(
            Data(ParteData(raw, 7, 4, nome), ParteData(raw, 4, 2, nome), ParteData(raw, 1, 2, nome), raw, nome),
            Hora(ParteData(raw, 12, 2, nome), ParteData(raw, 15, 2, nome), ParteData(raw, 18, 2, nome), raw, nome));
      return QDateTime(
          Data(ParteData(raw, 1, 4, nome), ParteData(raw, 6, 2, nome), ParteData(raw, 9, 2, nome), raw, nome),
          Hora(ParteData(raw, 12, 2, nome), ParteData(raw, 15, 2, nome), ParteData(raw, 18, 2, nome), raw, nome));
    case tcHor:
      return Hora(ParteData(raw, 1, 2, nome), ParteData(raw, 4, 2, nome), ParteData(raw, 7, 2, nome), raw, nome);
    case tcHorCFe:
      return Hora(ParteData(raw, 1, 2, nome), ParteData(raw, 3, 2, nome), ParteData(raw, 5, 2, nome), raw, nome);
    case tcDatHorCFe:
      return QDateTime(
          Data(ParteData(raw, 1, 4, nome), ParteData(raw, 5, 2, nome), ParteData(raw, 7, 2, nome), raw, nome),
          Hora(ParteData(raw, 9, 2, nome), ParteData(raw, 11, 2, nome), ParteData(raw, 13, 2, nome), raw, nome));
    default:
      throw EVOZaDFeException(QStringLiteral("Tag <") + nome.toUpper() + QStringLiteral("> com conteúdo inválido. ") +
                              raw);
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
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  return UTF8ParaTexto(bytes);
}
