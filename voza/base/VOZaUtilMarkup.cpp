#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaCompress.h"

#include <QtCore/QStringDecoder>

#include <utility>

namespace {

// Upper case character by character, so that positions in the copy are those
// of the given text.
QString MaiusculasPosicionais(const QString& s) {
  QString r = s;
  for (QChar& c : r) c = c.toUpper();
  return r;
}

// Text to bytes where each character below 256 is carried as the byte of its
// code and any other as its system-code-page byte.
QByteArray CaracteresParaBytes(const QString& s) {
  QByteArray r;
  r.reserve(s.size());
  for (QChar c : s) {
    if (c.unicode() < 256)
      r += char(c.unicode());
    else
      r += TextoParaAnsi(QString(c));
  }
  return r;
}

const QLatin1String kDeclaracaoUTF8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

}  // namespace

// --- tags and elements ----------------------------------------------------------

void ProximaTag(const QString& Texto, int Inicio, QString& Tag, int& Posicao) {
  Tag.clear();
  Posicao = 0;
  const int abre = int(Texto.indexOf(QLatin1Char('<'), std::max(Inicio - 1, 0)));
  if (abre < 0) return;
  const int fecha = int(Texto.indexOf(QLatin1Char('>'), abre + 1));
  if (fecha < 0) return;
  const int inicio = int(Texto.lastIndexOf(QLatin1Char('<'), fecha));
  Tag = Texto.mid(inicio, fecha - inicio + 1).toLower();
  Posicao = inicio + 1;
}

QString RemoverTags(const QString& Texto) {
  QString r = Texto;
  QString tag;
  int posicao = 1;
  for (;;) {
    ProximaTag(r, posicao, tag, posicao);
    if (tag.isEmpty()) break;
    r.remove(posicao - 1, tag.size());
  }
  return r;
}

QString LerTagXML(const QString& XML, const QString& NomeTag, bool ComTags, bool PesquisarPrefixo) {
  if (NomeTag.isEmpty()) return QString();
  const QString xml = MaiusculasPosicionais(XML);
  const QString nome = MaiusculasPosicionais(NomeTag);
  const int inicio = int(xml.indexOf(QLatin1Char('<') + nome));
  if (inicio >= 0) {
    if (ComTags) {
      const int fecha = int(xml.indexOf(QLatin1Char('/') + nome));
      if (fecha < 0) return QString();  // opening tag without a closing one: no prefix search
      const int ultimo = fecha + int(nome.size()) + 1;  // the ">" of the closing tag
      return ultimo >= inicio ? XML.mid(inicio, ultimo - inicio + 1) : QString();
    }
    const int maior = int(xml.indexOf(QLatin1Char('>'), inicio));
    const int fecha = int(xml.indexOf(QLatin1Char('/') + nome + QLatin1Char('>')));
    if (maior >= 0 && fecha >= 0) {
      const int conteudo = maior + 1;
      const int fim = fecha - 1;  // the "<" of the closing tag
      return fim > conteudo ? XML.mid(conteudo, fim - conteudo) : QString();
    }
  }
  if (!PesquisarPrefixo) return QString();
  // Under a namespace prefix: "<ns2:cep>".
  const int doisPontos = int(XML.indexOf(QLatin1Char(':') + NomeTag));
  if (doisPontos <= 0) return QString();
  int i = doisPontos - 1;
  while (i >= 0 && XML[i] != QLatin1Char('<')) --i;
  const QString prefixo = XML.mid(i + 1, doisPontos - i - 1);
  return LerTagXML(XML, prefixo + QLatin1Char(':') + NomeTag, ComTags, false);
}

QString LerTagXMLLista(const QStringList& NomesTags, const QString& XML, bool ComTags, bool PesquisarPrefixo) {
  for (const QString& nome : NomesTags) {
    const QString r = LerTagXML(XML, nome, ComTags, PesquisarPrefixo).trimmed();
    if (!r.isEmpty()) return r;
  }
  return QString();
}

QString ExtrairTagSimples(const QString& XML, const QString& NomeTag, bool IgnorarCaixa) {
  const QString xml = IgnorarCaixa ? MaiusculasPosicionais(XML) : XML;
  const QString nome = IgnorarCaixa ? MaiusculasPosicionais(NomeTag) : NomeTag;
  const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
  const int p = int(xml.indexOf(abre));
  if (p < 0) return QString();
  const int inicio = p + int(abre.size());
  const int fecha = int(xml.indexOf(QLatin1String("</") + nome + QLatin1Char('>'), inicio));
  const int fim = fecha >= 0 ? fecha : int(XML.size()) - 1;
  return fim > inicio ? XML.mid(inicio, fim - inicio) : QString();
}

QString EscaparXML(const QString& Texto) {
  QString r;
  r.reserve(Texto.size());
  for (QChar c : Texto) {
    switch (c.unicode()) {
      case '&': r += QLatin1String("&amp;"); break;
      case '<': r += QLatin1String("&lt;"); break;
      case '>': r += QLatin1String("&gt;"); break;
      case '"': r += QLatin1String("&quot;"); break;
      case '\'': r += QLatin1String("&#39;"); break;
      default: r += c;
    }
  }
  return r;
}

QString ConverterEntidadesHTML(const QByteArray& Texto, bool Decodificar, bool EhUTF8) {
  if (!Decodificar) return EscaparXML(AnsiParaTexto(Texto));

  static const std::pair<const char*, const char*> entidades[] = {
      {"&amp;", "&"},       {"&lt;", "<"},        {"&gt;", ">"},        {"&quot;", "\""},    {"&#39;", "'"},
      {"&aacute;", "á"},    {"&Aacute;", "Á"},    {"&acirc;", "â"},     {"&Acirc;", "Â"},    {"&atilde;", "ã"},
      {"&Atilde;", "Ã"},    {"&agrave;", "à"},    {"&Agrave;", "À"},    {"&eacute;", "é"},   {"&Eacute;", "É"},
      {"&ecirc;", "ê"},     {"&Ecirc;", "Ê"},     {"&iacute;", "í"},    {"&Iacute;", "Í"},   {"&oacute;", "ó"},
      {"&Oacute;", "Ó"},    {"&otilde;", "õ"},    {"&Otilde;", "Õ"},    {"&ocirc;", "ô"},    {"&Ocirc;", "Ô"},
      {"&uacute;", "ú"},    {"&Uacute;", "Ú"},    {"&uuml;", "ü"},      {"&Uuml;", "Ü"},     {"&ccedil;", "ç"},
      {"&Ccedil;", "Ç"},    {"&apos;", "'"}};
  const QString t = DecodificarTexto(Texto, EhUTF8);
  // One pass: each entity is decoded once, so "&amp;lt;" gives "&lt;".
  QString r;
  r.reserve(t.size());
  bool substituiu = false;
  for (int i = 0; i < t.size();) {
    bool achou = false;
    if (t[i] == QLatin1Char('&')) {
      for (const auto& [entidade, letra] : entidades) {
        const QLatin1String e(entidade);
        if (QStringView(t).mid(i).startsWith(e)) {
          r += QString::fromUtf8(letra);
          i += int(e.size());
          achou = substituiu = true;
          break;
        }
      }
    }
    if (!achou) r += t[i++];
  }
  // A text in which something was replaced is limited to the system code page.
  return substituiu ? LimitarAoAnsi(r) : r;
}

// --- XML declaration and encoding -----------------------------------------------

bool XMLEmUTF8(const QString& XML) {
  const QString inicio = XML.left(50).toLower();
  const int p = int(inicio.indexOf(QLatin1String("encoding")));
  return p >= 0 && inicio.indexOf(QLatin1String("utf-8"), p + 8) >= 0;
}

QString DecodificarArquivoXML(const QByteArray& Bytes) {
  if (Bytes.startsWith("\xEF\xBB\xBF")) return UTF8ParaTexto(Bytes.mid(3));
  if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
    QStringDecoder dec(Bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return dec.decode(Bytes.mid(2));
  }
  // The declaration, when the file begins with one: its encoding pseudo-attribute.
  QByteArray codificacao;
  const QByteArray inicio = Bytes.left(256);
  const qsizetype abre = inicio.indexOf("<?xml");
  const qsizetype fecha = abre >= 0 ? inicio.indexOf("?>", abre) : -1;
  if (abre >= 0 && fecha > abre && inicio.left(abre).trimmed().isEmpty()) {
    const QByteArray declaracao = inicio.mid(abre, fecha - abre);
    const qsizetype e = declaracao.indexOf("encoding");
    if (e >= 0) {
      qsizetype i = e + 8;
      while (i < declaracao.size() && (declaracao[i] == ' ' || declaracao[i] == '=' || declaracao[i] == '\t' ||
                                       declaracao[i] == '\r' || declaracao[i] == '\n'))
        ++i;
      if (i < declaracao.size() && (declaracao[i] == '"' || declaracao[i] == '\'')) {
        const qsizetype f = declaracao.indexOf(declaracao[i], i + 1);
        if (f > i) codificacao = declaracao.mid(i + 1, f - i - 1).trimmed().toLower();
      }
    }
  }
  if (codificacao.isEmpty() || codificacao == "utf-8" || codificacao == "utf8") return UTF8ParaTexto(Bytes);
  if (codificacao == "iso-8859-1" || codificacao == "latin1" || codificacao == "iso8859-1" ||
      codificacao == "windows-1252" || codificacao == "cp1252" || codificacao == "us-ascii")
    return AnsiParaTexto(Bytes);
  QStringDecoder outra(codificacao.constData());
  if (outra.isValid()) {
    QString texto = outra.decode(Bytes);
    if (!outra.hasError()) return texto;
  }
  return UTF8ParaTexto(Bytes);
}

QString ConverterXMLParaUTF8(const QString& XML) {
  if (XMLEmUTF8(XML)) return XML;
  return QString::fromLatin1(QByteArray(kDeclaracaoUTF8.data(), kDeclaracaoUTF8.size()) + TextoParaUTF8(XML));
}

QString DecodificarXMLUTF8(const QString& XML) {
  if (!XMLEmUTF8(XML)) return XML;
  return RemoverDeclaracaoXML(UTF8ParaTexto(CaracteresParaBytes(XML)));
}

namespace {

// Where the first "<?" of the text begins and where the first "?>" after it
// ends; false when there is none.  The text is searched for its rare
// character, "?", which a long document without a declaration holds a few
// times at most.
bool PosicaoDeclaracaoXML(const QString& Texto, qsizetype& inicio, qsizetype& fim) {
  qsizetype q = Texto.indexOf(QLatin1Char('?'), 1);
  while (q > 0 && Texto.at(q - 1) != QLatin1Char('<')) q = Texto.indexOf(QLatin1Char('?'), q + 1);
  if (q <= 0) return false;
  inicio = q - 1;
  const qsizetype f = Texto.indexOf(QLatin1String("?>"), inicio + 2);
  if (f < 0) return false;
  fim = f + 2;
  return true;
}

}  // namespace

QString ObterDeclaracaoXML(const QString& Texto) {
  qsizetype inicio = 0, fim = 0;
  if (!PosicaoDeclaracaoXML(Texto, inicio, fim)) return QString();
  return Texto.mid(inicio, fim - inicio);
}

QString RemoverDeclaracaoXML(const QString& Texto) {
  qsizetype inicio = 0, fim = 0;
  if (!PosicaoDeclaracaoXML(Texto, inicio, fim)) return Texto;
  QString r = Texto;
  return r.remove(inicio, fim - inicio);
}

QString InserirDeclaracaoXML(const QString& XML, const QString& Declaracao) {
  if (Declaracao.startsWith(QLatin1String("<?")) && Declaracao.endsWith(QLatin1String("?>")) &&
      ObterDeclaracaoXML(XML).isEmpty())
    return Declaracao + XML;
  return XML;
}

// --- compression under the VOZaUtil names ---------------------------------------

QByteArray DescompactarStream(QIODevice& Stream) { return DescomprimirStreamParaTexto(Stream); }

QByteArray DescompactarTexto(const QByteArray& Texto) { return DescomprimirTexto(Texto); }
