/*
 * Builds, checks and formats the numbers and XML texts that fiscal documents share. The functions
 * keep no state of their own. GerarChaveAcesso draws a code through GerarCodigoNumerico when it is
 * given none, and the check-digit validators rest on one modulo 11 helper. Bad input makes a
 * validator answer false, while ExtrairURI raises on a missing quote. The municipality lookups
 * read their file again on each call and give an empty name or 0 when nothing matches.
 */
#include "dfe/VOZaDFeUtil.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>

namespace {

int AnoAtual2() { return QDate::currentDate().year() % 100; }

// inicio counts from 1. In 2025 a margem of 1 accepts the digits 24, 25 and 26 and refuses 23.
bool AnoNaFaixa(const QString& digitos, int inicio, int margem) {
  const int ano = digitos.mid(inicio - 1, 2).toInt();
  const int yy = AnoAtual2();
  return ano >= yy - margem && ano <= yy + margem;
}

int DigitoMod11(const QString& digitos, int pesoInicial, int pesoFinal) {
  return CalcularDigitoModulo11(digitos, pesoInicial, pesoFinal).toInt();
}

// posicao counts from 1 and is not tested here, so callers check the length and the digits first.
int Digito(const QString& s, int posicao) { return s[posicao - 1].unicode() - '0'; }

QString ArquivoMunicipios(const QString& UF, const QString& Pasta) {
  const QString pasta = EstaVazio(Pasta) ? QDir(PastaAplicacao()).filePath(QStringLiteral("MunIBGE")) : Pasta.trimmed();
  return QDir(pasta).filePath(QStringLiteral("MunIBGE-UF%1.txt").arg(UFToCodigo(UF)));
}

// A file that is missing or cannot be opened gives no lines, which the lookups treat as not found.
QStringList LinhasArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return {};
  QString texto = AnsiParaTexto(f.readAll());
  // CR LF pairs go first; replacing the lone CR before them would turn each pair into two line
  // breaks.
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return texto.split(QLatin1Char('\n'));
}

QString Reduzir(const QString& s) { return RemoverAcentos(s).toUpper(); }

}  // namespace

QString GerarChaveAcesso(int cUF, const QDateTime& DataEmissao, const QString& CNPJCPF, int Serie, int Numero,
                         int TipoEmissao, int CodigoNumerico, int Modelo) {
  // The order of these tests matters. Both -1 and 0 ask for a random code, while -2 or less ends
  // as eight literal zeros, which the draw must not replace.
  if (CodigoNumerico == -1) CodigoNumerico = 0;
  if (CodigoNumerico == 0) CodigoNumerico = GerarCodigoNumerico(Numero);
  if (CodigoNumerico <= -2) CodigoNumerico = 0;
  // The fixed widths add up to 2+4+14+2+3+9+1+8 = 43 digits, and the check digit makes 44. An
  // 11-digit CPF gets three zeros in front to fill the 14 places of a CNPJ.
  const QString chave = NumeroComZeros(cUF, 2) + DataEmissao.date().toString(QStringLiteral("yyMM")) +
                        CompletarEsquerda(SomenteNumeros(CNPJCPF), 14, QLatin1Char('0')) +
                        NumeroComZeros(Modelo, 2) + NumeroComZeros(Serie, 3) + NumeroComZeros(Numero, 9) +
                        NumeroComZeros(TipoEmissao, 1) + NumeroComZeros(CodigoNumerico, 8);
  return chave + CalcularDigitoModulo11(chave, 2, 9);
}

// Draws again until CodigoNumericoValido accepts the code for this document number. The upper
// bound keeps it within the eight digits the key reserves.
int GerarCodigoNumerico(int NumeroDocumento) {
  int codigo;
  do {
    codigo = int(QRandomGenerator::global()->bounded(99999999));  // 0 .. 99999998
  } while (!CodigoNumericoValido(codigo, NumeroDocumento));
  return codigo;
}

QString FormatarChaveAcesso(const QString& Chave) {
  // The key's digits in groups of four, written in one pass (a manifest
  // lists hundreds of keys).
  QString r(Chave.size() + Chave.size() / 4, Qt::Uninitialized);
  // The buffer is uninitialized and sized for the worst case, so the final truncate is required. A
  // key of 44 digits reserves 55 characters and uses 54, because no space follows the last group.
  QChar* saida = r.data();
  qsizetype digitos = 0;
  for (const QChar c : Chave) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
    if (digitos > 0 && digitos % 4 == 0) *saida++ = QLatin1Char(' ');
    *saida++ = c;
    ++digitos;
  }
  r.truncate(saida - r.constData());
  return r;
}

QString FormatarNumeroDocumento(const QString& Numero) {
  const QString n = CompletarZeros(Numero.trimmed(), 9);
  return n.mid(0, 3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

bool NumeroDIValido(const QString& DI) {
  return DI.size() == 12 && SoNumeros(DI) && AnoNaFaixa(DI, 1, 1);
}

// Punctuation is ignored. The year sits in the second and third digits, after a leading 2 or 4,
// and the last digit checks all those before it.
bool NumeroDIComDigitoValido(const QString& DI) {
  const QString d = SomenteNumeros(DI);
  if (d.size() != 11 && d.size() != 12) return false;
  if (d[0] != QLatin1Char('2') && d[0] != QLatin1Char('4')) return false;
  if (!AnoNaFaixa(d, 2, 1)) return false;
  return Digito(d, int(d.size())) == DigitoMod11(d.left(d.size() - 1), 2, 9);
}

bool NumeroREValido(const QString& RE) {
  if (RE.size() != 12 || !SoNumeros(RE) || !AnoNaFaixa(RE, 1, 1)) return false;
  // The last three digits are a sequence number, and 000 is refused.
  const int seq = RE.mid(9, 3).toInt();
  return seq >= 1 && seq <= 999;
}

bool NumeroDrawbackValido(const QString& Drawback) {
  QString d = SomenteNumeros(Drawback);
  // The 11-digit form carries two extra digits in front; without them both forms have the year
  // first and the check digit ninth.
  if (d.size() == 11) d = d.mid(2, 9);
  if (d.size() != 9 || !AnoNaFaixa(d, 1, 2)) return false;
  return Digito(d, 9) == DigitoMod11(d.left(8), 2, 9);
}

bool NumeroRECOPIValido(const QString& RECOPI) {
  const QString d = SomenteNumeros(RECOPI);
  if (d.size() != 20) return false;
  // Two chained check digits: the 19th covers the first 18, and the 20th covers those plus the
  // 19th.
  return Digito(d, 19) == DigitoMod11(d.left(18), 1, 18) && Digito(d, 20) == DigitoMod11(d.left(19), 1, 18);
}

bool NVEValido(const QString& NVE) {
  return NVE.size() == 6 && EhLetra(NVE[0]) && EhLetra(NVE[1]) && EhDigito(NVE[2]) && EhDigito(NVE[3]) &&
         EhDigito(NVE[4]) && EhDigito(NVE[5]);
}

bool XmlEstaAssinado(const QString& XML) {
  // "<signature" in any case: only the places of "<" followed by an S (or a
  // letter beyond ASCII) are compared.
  const QLatin1String marca("<signature");
  const QStringView xml(XML);
  if (xml.size() < marca.size()) return false;
  // The search stops where the marker no longer fits, which keeps p + 1 and the compared slice
  // inside the text. A prefixed tag such as "<ds:Signature" does not count.
  return PrimeiroCaractereAceito(xml.first(xml.size() - marca.size() + 1), u'<', [&](qsizetype p) {
           const char16_t s = xml[p + 1].unicode();
           if (s < 0x80 && s != u's' && s != u'S') return false;  // another ASCII letter: no match
           return xml.mid(p, marca.size()).compare(marca, Qt::CaseInsensitive) == 0;
         }) >= 0;
}

QString ComDeclaracaoUTF8(const QString& Texto) {
  if (Texto.isEmpty() || XMLEmUTF8(Texto)) return Texto;
  QString t = Texto;
  if (t.trimmed().startsWith(QLatin1String("<?xml"))) t = RemoverDeclaracaoXML(t);
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + t;
}

QStringList SepararDocumentosXML(const QString& Texto, const QString& InicioDocumento, const QString& FimDocumento,
                                 const QStringList& FimProcessado) {
  QStringList pecas;
  QString resto = Texto.trimmed().startsWith(QLatin1String("<?xml")) ? RemoverDeclaracaoXML(Texto) : Texto;
  while (resto.contains(FimDocumento)) {
    const qsizetype fimDoc = resto.indexOf(FimDocumento) + FimDocumento.size();
    // Without a wrapper end tag of its own, the piece ends at FimDocumento.
    qsizetype fim = fimDoc;
    const qsizetype proximo = resto.indexOf(InicioDocumento, fimDoc);
    for (const QString& m : FimProcessado) {
      const qsizetype p = resto.indexOf(m, fimDoc);
      // For the last document proximo is negative, so a wrapper end tag anywhere after it is
      // accepted.
      if (p >= 0 && (proximo < 0 || p < proximo)) {
        fim = p + m.size();
        break;
      }
    }
    pecas << resto.left(fim);
    resto = resto.mid(fim).trimmed();
  }
  return pecas;
}

QString GerarTemplateAssinatura(const QString& URI, bool ComX509Data, const QString& Atributos, TSSLDgst Digest) {
  const QString dsig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
  const QString c14n = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  QString metodoAssinatura, metodoDigest;
  switch (Digest) {
    case dgstSHA256:
      metodoAssinatura = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
      metodoDigest = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
      break;
    case dgstSHA512:
      metodoAssinatura = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
      metodoDigest = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");
      break;
    // Any other digest falls back to SHA-1.
    default:
      metodoAssinatura = dsig + QStringLiteral("rsa-sha1");
      metodoDigest = dsig + QStringLiteral("sha1");
      break;
  }
  // Atributos follows the closing quote directly, so a value that is not empty has to begin with a
  // space.
  QString t = QStringLiteral("<Signature xmlns=\"") + dsig + QLatin1Char('"') + Atributos + QLatin1Char('>');
  t += QStringLiteral("<SignedInfo>");
  t += QStringLiteral("<CanonicalizationMethod Algorithm=\"") + c14n + QStringLiteral("\" />");
  t += QStringLiteral("<SignatureMethod Algorithm=\"") + metodoAssinatura + QStringLiteral("\" />");
  // An empty URI gives URI="", which in XML signatures means the whole containing document;
  // otherwise "#" points to the element with that Id.
  t += QStringLiteral("<Reference URI=\"") + (URI.isEmpty() ? QString() : QLatin1Char('#') + URI) +
       QStringLiteral("\">");
  t += QStringLiteral("<Transforms><Transform Algorithm=\"") + dsig + QStringLiteral("enveloped-signature\" />");
  t += QStringLiteral("<Transform Algorithm=\"") + c14n + QStringLiteral("\" /></Transforms>");
  t += QStringLiteral("<DigestMethod Algorithm=\"") + metodoDigest + QStringLiteral("\" />");
  t += QStringLiteral("<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>");
  t += QStringLiteral("<KeyInfo>");
  if (ComX509Data) t += QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>");
  t += QStringLiteral("</KeyInfo></Signature>");
  return t;
}

// A missing element or attribute gives an empty result. The search runs on past the docElement
// tag, so for "<NFe><infNFe Id="X1">" and docElement NFe it returns X1 from the inner element.
QString ExtrairURI(const QString& XML, const QString& docElement, const QString& IdAttr) {
  const QString atributo = IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr;
  if (docElement.isEmpty()) return QString();
  const qsizetype inicio = XML.indexOf(QLatin1Char('<') + docElement);
  if (inicio < 0) return QString();
  const qsizetype p = XML.indexOf(atributo + QLatin1Char('='), inicio);
  if (p < 0) return QString();
  const qsizetype q1 = XML.indexOf(QLatin1Char('"'), p + 2);
  if (q1 < 0) throw EVOZaDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
  const qsizetype q2 = XML.indexOf(QLatin1Char('"'), q1 + 1);
  if (q2 < 0) throw EVOZaDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
  return XML.mid(q1 + 1, q2 - q1 - 1);
}

QString ObterNomeMunicipio(const QString& UF, int CodigoIBGE, const QString& Pasta) {
  const QString codigo = QString::number(CodigoIBGE);
  for (const QString& linha : LinhasArquivo(ArquivoMunicipios(UF, Pasta))) {
    const qsizetype p = linha.indexOf(codigo);
    // The name is what remains of the line without the code: "3550308 São Paulo" gives "São
    // Paulo".
    if (p >= 0) return QString(linha).remove(p, codigo.size()).trimmed();
  }
  return QString();
}

int ObterCodigoMunicipio(const QString& Nome, const QString& UF, const QString& Pasta) {
  const QString nome = Reduzir(Nome);
  if (nome.isEmpty()) return 0;
  for (const QString& linha : LinhasArquivo(ArquivoMunicipios(UF, Pasta))) {
    // A line holds the code in columns 0 to 6, a separator in column 7 and the name from column 8.
    // Both sides are compared without accents and in upper case, so "sao paulo" finds "São Paulo".
    if (Reduzir(linha).indexOf(nome) == 8) return linha.left(7).trimmed().toInt();
  }
  return 0;
}

QString CalcularHashCSRT(const QString& CSRT, const QString& ChaveAcesso) {
  // The raw 20 digest bytes are encoded, not their hexadecimal text, which would give 56
  // characters.
  return QString::fromLatin1(
      QCryptographicHash::hash(TextoParaAnsi(CSRT + ChaveAcesso), QCryptographicHash::Sha1).toBase64());
}
