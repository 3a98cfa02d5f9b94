/*
 * Reads an NF-e in its pipe-separated TXT form into a TNFe. CarregarArquivo decodes a file into
 * ConteudoArquivo; LerTxt then checks the header and version, marks the lines in place, indexes
 * the layout rows of that version and passes the lines one by one to LerRegistro. LerRegistro sets
 * the state that the field readers share (Registro, ID, fSeparadores, fLinhaAtual) and calls the
 * handler of the record id, which asks for fields by name. Handlers depend on line order, because
 * a detail record is attached to the last item, volume or declaration created before it.
 * ConferirEstrutura reports afterwards what LerTxt only noted, so it belongs after a LerTxt that
 * returned true.
 */
#include "dfe/nfe/pcnNFeRTXT.h"

#include "dfe/nfe/pcnLayoutTXT.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

const QChar kMarcaTXT(0x00A7);      // "§": start of a marked line or row
const QChar kFimNomeTXT(0x00A8);    // "¨": end of a field name in a row
// The day given to a time that was read alone. All such values carry this same date, so two of
// them compare by their time only.
const QDate kDiaZeroTXT(1899, 12, 30);

template <class F>
auto CodigoTXT(F f, const QString& s) {
  // The converter's success flag is dropped on purpose of the call: an empty or unknown code
  // raises nothing here, and whatever the converter returns for it is stored.
  bool ok = false;
  return f(ok, s);
}

// A part of a date or time text: exactly its digits, -1 otherwise.
int ParteDataTXT(QStringView Texto, qsizetype Inicio, qsizetype Tamanho) {
  // The length test comes before any character is touched, so a short text is refused and not read
  // past its end. In "2024-03-15", start 5 and length 2 give 3; in "2024-03" the day (start 8)
  // gives -1.
  if (Inicio + Tamanho > Texto.size()) return -1;
  int v = 0;
  for (qsizetype i = Inicio; i < Inicio + Tamanho; ++i) {
    const char16_t c = Texto[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

// A decimal of digits with at most one "." or "," read without allocation;
// false for anything else (the caller then reads it the general way).
bool DecimalSimplesTXT(QStringView Texto, double& Valor) {
  char buf[64];
  // A text of 64 characters or more does not fit the buffer and goes to the general reader, as
  // does an empty one.
  if (Texto.isEmpty() || Texto.size() >= qsizetype(sizeof buf)) return false;
  bool separador = false;
  for (qsizetype i = 0; i < Texto.size(); ++i) {
    const char16_t c = Texto[i].unicode();
    if (c >= u'0' && c <= u'9') {
      buf[i] = char(c);
    } else if ((c == u'.' || c == u',') && !separador) {
      separador = true;
      // A comma is stored as a point because std::from_chars knows only the point, whatever the
      // locale: "12,5" becomes "12.5". A second separator, as in "1.234,56", makes the function
      // give up and leaves the text to the caller's general path.
      buf[i] = '.';
    } else {
      return false;
    }
  }
  const auto r = std::from_chars(buf, buf + Texto.size(), Valor);
  // The pointer test demands that the whole text was consumed. A lone "." passes the loop above
  // but fails here, since it has no digit.
  return r.ec == std::errc() && r.ptr == buf + Texto.size();
}

// An upper-case record id of up to four characters as one number; 0 for a
// longer one (no handler has such an id).
quint64 ChaveRegistroTXT(QStringView Id) {
  if (Id.size() > 4) return 0;
  quint64 k = 0;
  // Each character takes 16 bits, so four fill the 64 bits exactly and different ids give
  // different keys: "B" is 0x42 and "N10" is 0x004E00310030. Letter case counts, so the caller
  // must upper-case the id first. An id longer than four characters could not be added to the
  // handler table without changing this key.
  for (QChar c : Id) k = (k << 16) | c.unicode();
  return k;
}

}  // namespace

// ---- frame ----

namespace {
// The line (from 1) of a byte of the file.
qsizetype LinhaDoByteTXT(const QByteArray& bytes, qsizetype posicao) { return bytes.left(posicao).count('\n') + 1; }

[[noreturn]] void CodificacaoInvalidaTXT(const QByteArray& bytes, qsizetype posicao) {
  throw Exception(QStringLiteral("Linha %1 da NF-e em TXT: o arquivo não está em UTF-8 nem em Windows-1252 (byte "
                                 "0x%2); a nota não foi lida.")
                      .arg(LinhaDoByteTXT(bytes, posicao))
                      .arg(quint8(bytes[posicao]), 2, 16, QLatin1Char('0')));
}

// The first byte from which the bytes stop being UTF-8 (-1: they all are).
qsizetype ForaDeUtf8(const QByteArray& b, qsizetype inicio) {
  // Walks the bytes one character at a time and returns the index of the lead byte of the first
  // bad sequence. "São" in Windows-1252 is 53 E3 6F: E3 announces two continuation bytes, 6F is
  // not one, so the result is 1. In UTF-8 the same word is 53 C3 A3 6F and passes.
  for (qsizetype i = inicio; i < b.size();) {
    const quint8 c = quint8(b[i]);
    int seguem = 0;
    quint32 minimo = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      seguem = 1, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      seguem = 2, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      seguem = 3, minimo = 0x10000;
    } else {
      return i;
    }
    // Keeps the payload bits of the lead byte: five, four or three of them for one, two or three
    // following bytes. For C3 A3 this gives 3, and the loop then makes (3 << 6) | 0x23 = 0xE3, the
    // letter "ã".
    quint32 v = c & (0x3F >> seguem);
    for (int k = 1; k <= seguem; ++k) {
      if (i + k >= b.size() || (quint8(b[i + k]) & 0xC0) != 0x80) return i;
      v = (v << 6) | (quint8(b[i + k]) & 0x3F);
    }
    // The bit pattern alone is not enough. An overlong form such as C0 80 (value 0, below the
    // minimum 0x80), a surrogate half and a value past 0x10FFFF are not UTF-8 either, so they are
    // refused here.
    if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return i;
    i += seguem + 1;
  }
  return -1;
}
}  // namespace

// A file in UTF-8 (with or without its byte-order mark) is read as UTF-8 and
// any other as Windows-1252, the code page of the layout's other programs:
// a Windows-1252 text with accents is never valid UTF-8.  Bytes that are
// neither are refused, naming their line.
bool TNFeRTXT::CarregarArquivo(const QString& CaminhoArquivo) {
  // A missing path, or one that is not a regular file, gives false; bytes that cannot be decoded
  // raise an exception instead. In both cases ConteudoArquivo keeps what it had, because it is
  // assigned only at the end.
  if (!QFileInfo(CaminhoArquivo).isFile()) return false;
  const QByteArray bytes = LerArquivoExterno(CaminhoArquivo);
  QString texto;
  // The UTF-16 marks are looked for first, because such a file would fail the UTF-8 test and then
  // be taken as Windows-1252.
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    texto = TextoDeArquivoExterno(bytes);
  } else {
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    // With a byte-order mark the check starts after its three bytes. The mark also settles the
    // encoding: a bad byte later in such a file is an error and does not lead to the Windows-1252
    // reading.
    const qsizetype fora = ForaDeUtf8(bytes, bom ? 3 : 0);
    if (fora < 0) {
      texto = QString::fromUtf8(bytes.mid(bom ? 3 : 0));
    } else if (bom) {
      CodificacaoInvalidaTXT(bytes, fora);
    } else {
      // The five bytes Windows-1252 leaves undefined.
      for (qsizetype i = 0; i < bytes.size(); ++i)
        if (QByteArrayView("\x81\x8D\x8F\x90\x9D").contains(bytes[i])) CodificacaoInvalidaTXT(bytes, i);
      texto = AnsiParaTexto(bytes);
    }
  }
  // The pairs must go before the lone returns. In the other order each "\r\n" would become two
  // line breaks, adding an empty line after each real one and shifting the line numbers in the
  // error messages.
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList linhas = texto.split(QLatin1Char('\n'));
  // The line break that ends the file leaves one empty piece after the split, and only that one is
  // removed. An empty file gives an empty list here, which LerTxt answers with false.
  if (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();
  ConteudoArquivo = std::move(linhas);
  return true;
}

// Returns false, with nothing changed, when the text is not recognised as a TXT note of a known
// version. After that point errors are raised as exceptions, and the fields read before the error
// stay in NFe. The lines are rewritten in place, so ConteudoArquivo has to be loaded again before
// another call.
bool TNFeRTXT::LerTxt() {
  if (ConteudoArquivo.isEmpty()) return false;
  const QString& cabecalho = ConteudoArquivo.first();
  if (!cabecalho.startsWith(QLatin1String("NOTAFISCAL")) && !cabecalho.startsWith(QLatin1String("NOTA FISCAL")) &&
      !cabecalho.contains(QLatin1String("NOTAFISCAL|")))
    return false;
  // A header alone has no document.
  if (ConteudoArquivo.size() < 2) return false;
  // The second line has the form "A|4.00|id": the version is the four characters from position 2,
  // and the id starts at position 7. Both are taken here, before the marking below moves every
  // position by one.
  const QString versao = ConteudoArquivo[1].mid(2, 4);
  // The bars around the version make the match cover a whole entry of the list. Without them a
  // fragment such as "0|2." would be found inside "|1.10|2.00|".
  if (versao.size() != 4 || !QStringLiteral("|1.10|2.00|3.10|4.00|").contains(QLatin1Char('|') + versao + QLatin1Char('|')))
    return false;

  LayoutArquivoTXT = LinhasLayoutTXT(versao);
  NFe.infNFe.ID = ConteudoArquivo[1].mid(7);
  for (QString& linha : ConteudoArquivo) {
    QString marcada;
    marcada.reserve(linha.size() + 2);
    // The bar added at the end closes the last field, so a field is always the text between two
    // separators. "B|35|123" becomes "§B|35|123|"; a line that already ended in a bar just gains
    // one empty field.
    marcada.append(kMarcaTXT).append(linha).append(QLatin1Char('|'));
    linha = std::move(marcada);
  }
  // Keeps the part of a layout row after its first ">" and puts the same mark before it, so the id
  // starts at position 1 in rows and lines alike. A row without ">" is kept whole, since indexOf
  // gives -1 and the cut starts at 0.
  for (QString& linha : LayoutArquivoTXT) linha = kMarcaTXT + linha.mid(linha.indexOf(QLatin1Char('>')) + 1).trimmed();
  IndexarLayout();
  // The version must be in NFe before the first record is read, because the handlers ask it which
  // fields to read.
  NFe.infNFe.SetVersao(TextoParaFloat(versao));

  // What the layout asks of a document to import, noted as it is read (and
  // checked by ConferirEstrutura): its identification (B), each item (H)
  // with its product (I), no record the layouts do not have.
  fEstrutura = {};
  qsizetype itemSemProduto = -1;
  for (qsizetype i = 1; i < ConteudoArquivo.size(); ++i) {
    // Stays outside the try block because its message already names the line; inside, the line
    // would be named twice. It runs before LerRegistro so that a broken line stops the reading
    // before it can change NFe.
    RecusarRegistroDividido(i);
    try {
      LerRegistro(ConteudoArquivo[i]);
    } catch (const std::exception& e) {
      // ID already holds the record being read, since LerRegistro sets it before calling the
      // handler. The index counts from 0 with the header at 0, so one more gives the line number
      // as a text editor shows it.
      throw Exception(QStringLiteral("Linha %1 da NF-e em TXT, registro %2: %3")
                          .arg(i + 1)
                          .arg(ID, MensagemDe(e)));
    }
    if (ID == QLatin1String("B")) fEstrutura.temB = true;
    if (ID == QLatin1String("H")) {
      if (itemSemProduto >= 0 && fEstrutura.itemSemProduto == 0) fEstrutura.itemSemProduto = itemSemProduto + 1;
      itemSemProduto = i;
    } else if (ID == QLatin1String("I")) {
      itemSemProduto = -1;
    }
  }
  if (itemSemProduto >= 0 && fEstrutura.itemSemProduto == 0) fEstrutura.itemSemProduto = itemSemProduto + 1;
  return true;
}

// Raises the first problem found, in this order: an unknown record, no B record, an item without
// its product. It reads only the notes of the last LerTxt, so it has to be called after it. LerTxt
// itself returns true even when one of these holds.
void TNFeRTXT::ConferirEstrutura() const {
  if (fEstrutura.linhaDesconhecida > 0)
    throw Exception(QStringLiteral("Linha %1 da NF-e em TXT: o registro \"%2\" não existe no leiaute da nota; a nota "
                                   "não foi lida.")
                        .arg(fEstrutura.linhaDesconhecida)
                        .arg(fEstrutura.desconhecido));
  if (!fEstrutura.temB)
    throw Exception(QStringLiteral("A NF-e em TXT não tem o registro B da identificação da nota; a nota não foi lida."));
  if (fEstrutura.itemSemProduto > 0)
    throw Exception(QStringLiteral("Linha %1 da NF-e em TXT: o item (registro H) não tem o registro I do produto; a "
                                   "nota não foi lida.")
                        .arg(fEstrutura.itemSemProduto));
}

namespace {
// Whether the id names a record of any version's layout (or one the reader
// handles).
bool RegistroDeAlgumLeiaute(const QString& id) {
  // Built once, on the first call, from the rows of the four versions, and kept for the life of
  // the program. The id is cut from a row as LerTxt and IndexarLayout do it, and a row without
  // fields counts too.
  static const QSet<QString> ids = [] {
    QSet<QString> r;
    for (const char* v : {"1.10", "2.00", "3.10", "4.00"})
      for (const QString& linha : LinhasLayoutTXT(QString::fromLatin1(v))) {
        const QString sem = linha.mid(linha.indexOf(QLatin1Char('>')) + 1).trimmed();
        const qsizetype barra = sem.indexOf(QLatin1Char('|'));
        r.insert(sem.left(barra < 0 ? sem.size() : barra).trimmed().toUpper());
      }
    return r;
  }();
  return ids.contains(id.toUpper());
}
}  // namespace

// A line that starts with no record id is the rest of a record split by a
// line break inside a field: the document is refused with the line named,
// never read without it.
void TNFeRTXT::RecusarRegistroDividido(qsizetype Indice) const {
  const QString& linha = ConteudoArquivo[Indice];
  const qsizetype inicio = linha.startsWith(kMarcaTXT) ? 1 : 0;
  const qsizetype barra = linha.indexOf(QLatin1Char('|'), inicio);
  const QString id = linha.mid(inicio, (barra < 0 ? linha.size() : barra) - inicio).toUpper();
  // An empty id means a blank line or one that begins with a bar; it is let through and reads
  // nothing. A text longer than four characters has key 0, which is never in the set because
  // IndexarLayout leaves it out, so such a text goes on to the tests below.
  if (id.isEmpty() || fIdsLeiaute.contains(ChaveRegistroTXT(id))) return;
  // The header of a document that follows reads nothing either.
  if (id == QLatin1String("NOTAFISCAL") || id == QLatin1String("NOTA FISCAL")) return;
  // An id shaped as one (a letter and up to three letters or digits) is a
  // record of another layout; other text is a record split by a line break.
  const bool formaDeRegistro = id.size() <= 4 && id[0] >= u'A' && id[0] <= u'Z' &&
                               std::all_of(id.cbegin() + 1, id.cend(), [](QChar c) {
                                 return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
                               });
  if (formaDeRegistro) {
    // A record of another version's layout reads as nothing; one of no
    // layout at all is named by the check of a note to import.
    if (!RegistroDeAlgumLeiaute(id) && fEstrutura.linhaDesconhecida == 0) {
      fEstrutura.linhaDesconhecida = Indice + 1;
      fEstrutura.desconhecido = id;
    }
    return;
  }
  // Takes off the mark and the one bar that LerTxt added, so that the message quotes the line as
  // it stands in the file, cut to 40 characters.
  QString texto = linha.mid(inicio);
  if (texto.endsWith(QLatin1Char('|'))) texto.chop(1);
  if (texto.size() > 40) texto = texto.left(40) + QStringLiteral("...");
  throw Exception(QStringLiteral("Linha %1 da NF-e em TXT: \"%2\" não é um registro do leiaute. Um campo com quebra "
                                 "de linha pode ter dividido o registro da linha anterior; a nota não foi lida.")
                      .arg(Indice + 1)
                      .arg(texto));
}

// Gives the number of a field in a layout row, counted from 1, or 0 when the row does not name it.
// In "§B|cUF¨|cNF¨|" the name "cNF" is found at the second bar, and the two bars up to there give
// 2. The bar before and the "¨" after keep a name from matching part of a longer one. Unlike
// Posicao, it tells upper from lower case.
int TNFeRTXT::LocalizarPosicaoTAG(const QString& TAG, const QString& Conteudo) {
  const qsizetype p = Conteudo.indexOf(QLatin1Char('|') + TAG.trimmed() + kFimNomeTXT);
  if (p < 0) return 0;
  return int(QStringView(Conteudo).left(p + 1).count(QLatin1Char('|')));
}

// Returns the raw text of a field of the current record, leading blanks included, where Texto
// would drop them. A name the row does not have gives the start of the line up to its first bar,
// mark and id. A line with fewer fields than its layout gives an empty text.
QString TNFeRTXT::RetornarConteudoTag(const QString& TAG) {
  const QByteArray tag = TAG.toLatin1();
  const int n = Posicao(QLatin1StringView(tag));
  if (n == 0) return QStringView(Registro).left(Registro.indexOf(QLatin1Char('|'))).toString();
  if (qsizetype(n) >= qsizetype(fSeparadores.size())) return QString();
  const qsizetype a = fSeparadores[std::size_t(n - 1)] + 1;
  return Registro.mid(a, fSeparadores[std::size_t(n)] - a);
}

QVariant TNFeRTXT::LerCampo(TpcnTipoCampo Tipo, const QString& TAG) {
  // The Latin-1 bytes need a variable of their own, because the view passed on does not own them
  // and would dangle over a temporary.
  const QByteArray tag = TAG.toLatin1();
  return Converter(Tipo, QLatin1StringView(tag), Texto(Posicao(QLatin1StringView(tag))));
}

// Makes one line the current record: it sets ID, the positions of the bars and the layout row,
// then runs the handler. The field readers answer from this state, so their results hold only
// until the next call. A record in the layout without a handler changes nothing in NFe but can
// still be queried through LerCampo.
void TNFeRTXT::LerRegistro(const QString& ARegistro) {
  Registro = ARegistro;
  const qsizetype barra = Registro.indexOf(QLatin1Char('|'));
  const qsizetype inicio = Registro.startsWith(kMarcaTXT) ? 1 : 0;
  const QStringView id = QStringView(Registro).mid(inicio, (barra < 0 ? Registro.size() : barra) - inicio);
  // Upper case into the text ID already holds, without a new one per line.
  ID.resize(id.size());
  QChar* maiusculas = ID.data();
  for (qsizetype i = 0; i < id.size(); ++i) {
    const char16_t c = id[i].unicode();
    // ASCII is handled by arithmetic and only other characters go through toUpper. Upper case is
    // needed because the record keys are compared exactly.
    maiusculas[i] = c >= u'a' && c <= u'z' ? QChar(c - 32) : c < 0x80 ? QChar(c) : id[i].toUpper();
  }
  fSeparadores.clear();
  const QChar* texto = Registro.constData();
  // Notes every bar from the first one on, so field n lies between entries n-1 and n. In
  // "§B|35|123|" the bars are at 2, 5 and 9, and field 2 is "123". A line with no bar leaves the
  // list empty, and its fields then read as empty.
  for (qsizetype p = std::max<qsizetype>(barra, 0); barra >= 0 && p < Registro.size(); ++p)
    if (texto[p] == QLatin1Char('|')) fSeparadores.push_back(p);
  const auto it = ID.isEmpty() ? fRegistros.constEnd() : fRegistros.constFind(ChaveRegistroTXT(ID));
  // Null when the id is unknown or the layout of this version has no row with fields for it. Every
  // name then has position 0 and reads as empty, but a handler, if there is one, still runs.
  fLinhaAtual = it != fRegistros.constEnd() && it->Linha >= 0 ? &fLinhas[std::size_t(it->Linha)] : nullptr;
  // The search for field names starts again at the first one of the row. Without this a second
  // record of the same id would start from where the previous one stopped and lose the quick path.
  if (fLinhaAtual) fLinhaAtual->Proximo = 0;
  if (it != fRegistros.constEnd() && it->Handler) it->Handler(*this);
}

int TNFeRTXT::Posicao(QLatin1StringView Tag) const {
  if (!fLinhaAtual) return 0;
  const std::vector<QString>& campos = fLinhaAtual->Campos;
  // Case is ignored because the spelling of a name varies: LA07 asks for "qBCprod" and Q03 for
  // "qBCProd". The size test rejects most candidates cheaply before the comparison. The result
  // counts from 1, so 0 stays free to mean that the row has no such field.
  for (std::size_t i = 0; i < campos.size(); ++i)
    if (campos[i].size() == Tag.size() && Tag.compare(campos[i], Qt::CaseInsensitive) == 0) return int(i + 1);
  return 0;
}

// Posicao with a memory. Each layout row keeps the names already asked for with their positions,
// and Proximo points to the one expected next, so a repeated record finds each name at the first
// try. The memory belongs to the row because one handler may serve many rows, as ICMS does, with
// the same field at different positions.
int TNFeRTXT::PosicaoFixa(const char* Tag) const {
  if (!fLinhaAtual) return 0;
  auto& achados = fLinhaAtual->Achados;
  std::size_t& proximo = fLinhaAtual->Proximo;
  // The handlers ask for the fields of a record in the same order each time.
  if (proximo < achados.size() && achados[proximo].first == Tag) return achados[proximo++].second;
  // Reached when the order differs, for instance when C asks for CPF only because CNPJ came out
  // empty. Proximo is moved past the name found, so the following requests are in step again.
  for (std::size_t i = 0; i < achados.size(); ++i)
    if (achados[i].first == Tag) {
      proximo = i + 1;
      return achados[i].second;
    }
  const int n = Posicao(QLatin1StringView(Tag));
  // A 0 is stored as well, so a field this version does not have is searched for only once per
  // row.
  achados.emplace_back(Tag, n);
  proximo = achados.size();
  return n;
}

// Returns a view into Registro without copying, so it must not be kept past the next LerRegistro.
// Position 0 and a position past the end of the line both give an empty view, which is how a
// missing field gets its empty value in the converters. Leading blanks are dropped and trailing
// ones stay.
QStringView TNFeRTXT::Texto(int n) const {
  if (n == 0 || qsizetype(n) >= qsizetype(fSeparadores.size())) return {};
  const qsizetype a = fSeparadores[std::size_t(n - 1)] + 1;
  QStringView v = QStringView(Registro).mid(a, fSeparadores[std::size_t(n)] - a);
  while (!v.isEmpty() && v.front().isSpace()) v = v.mid(1);
  return v;
}

void TNFeRTXT::ConteudoInvalido(QLatin1StringView Tag, QStringView Valor) const {
  throw Exception(QStringLiteral("Erro ao ler o campo ") + Tag + QStringLiteral(". Conteúdo inválido = ") + Valor.toString());
}

QVariant TNFeRTXT::Converter(TpcnTipoCampo Tipo, QLatin1StringView Tag, QStringView V) const {
  switch (Tipo) {
    case tcStr: {
      if (!V.contains(QLatin1Char('&'))) return V.toString();
      // Entities decoded; the trailing blanks of the field stay.
      qsizetype fim = V.size();
      while (fim > 0 && V[fim - 1].isSpace()) --fim;
      return DecodificarEntidadesXML(V.left(fim).toString()) + V.mid(fim).toString();
    }
    case tcEsp: return V.toString();
    case tcInt: {
      qint64 n = 0;
      // Gathers the ASCII digits and passes over everything else, so a CEP written "01310-100"
      // gives 1310100 and an empty field gives 0.
      for (QChar c : V) {
        if (!c.isDigit() || c.unicode() > u'9') continue;
        n = n * 10 + (c.unicode() - u'0');
        if (n > std::numeric_limits<qint32>::max()) ConteudoInvalido(Tag, V);
      }
      return qlonglong(n);
    }
    case tcDe2: case tcDe3: case tcDe4: case tcDe10: {
      if (V.isEmpty()) return 0.0;
      double v = 0;
      if (DecimalSimplesTXT(V, v)) return v;
      try {
        // The slower road for what DecimalSimplesTXT refuses. Any exception of the parser is
        // turned into the error that names the field and its content, and an infinite or undefined
        // result gets the same treatment.
        v = TextoParaFloat(QLatin1Char('0') + V.toString());
      } catch (const std::exception&) {
        ConteudoInvalido(Tag, V);
      }
      if (!std::isfinite(v)) ConteudoInvalido(Tag, V);
      return v;
    }
    case tcDat: case tcDatHor: {
      if (V.isEmpty()) return QDateTime();
      // The parts are taken by position, year at 0, month at 5 and day at 8, and the characters
      // between them are not checked. A day that does not exist, such as 2024-02-30, makes the
      // date invalid and raises the error.
      const QDate d(ParteDataTXT(V, 0, 4), ParteDataTXT(V, 5, 2), ParteDataTXT(V, 8, 2));
      if (!d.isValid()) ConteudoInvalido(Tag, V);
      // startOfDay gives the first moment that exists on that day, which matters in time zones
      // where a clock change skips midnight.
      if (Tipo == tcDat) return d.startOfDay();
      // In "2024-03-15T10:20:30-03:00" the time is read from positions 11, 14 and 17, and the
      // offset after it is not read. A date without a time yields -1 for the parts, so the time is
      // invalid and the field is refused.
      const QTime t(ParteDataTXT(V, 11, 2), ParteDataTXT(V, 14, 2), ParteDataTXT(V, 17, 2));
      if (!t.isValid()) ConteudoInvalido(Tag, V);
      return QDateTime(d, t);
    }
    case tcHor: {
      if (V.isEmpty()) return QDateTime();
      const QTime t(ParteDataTXT(V, 0, 2), ParteDataTXT(V, 3, 2), ParteDataTXT(V, 6, 2));
      if (!t.isValid()) ConteudoInvalido(Tag, V);
      return QDateTime(kDiaZeroTXT, t);
    }
    default:
      ConteudoInvalido(Tag, V);
  }
}

// Text with entities decoded. E returns the same field undecoded and is used for codes and keys
// such as CFOP and refNFe. A field without "&" is copied straight from the line, which gives the
// same result as Converter without building a QVariant.
QString TNFeRTXT::S(const char* Tag) const {
  const QStringView v = Texto(PosicaoFixa(Tag));
  return v.contains(QLatin1Char('&')) ? Converter(tcStr, QLatin1StringView(Tag), v).toString() : v.toString();
}
QString TNFeRTXT::E(const char* Tag) const { return Texto(PosicaoFixa(Tag)).toString(); }
int TNFeRTXT::I(const char* Tag) const {
  return int(Converter(tcInt, QLatin1StringView(Tag), Texto(PosicaoFixa(Tag))).toLongLong());
}
// Repeats the empty case and the quick path of Converter to avoid a QVariant for each number; the
// two must keep giving the same value. C takes its amount from here and then rounds it to
// Currency, so a caller that needs the unrounded double uses R.
double TNFeRTXT::R(const char* Tag) const {
  const QStringView v = Texto(PosicaoFixa(Tag));
  double d = 0;
  if (v.isEmpty()) return 0;
  if (DecimalSimplesTXT(v, d)) return d;
  return Converter(tcDe4, QLatin1StringView(Tag), v).toDouble();
}
Currency TNFeRTXT::C(const char* Tag) const { return Currency::FromDoubleHalfEven(R(Tag)); }
QDateTime TNFeRTXT::D(const char* Tag) const {
  return Converter(tcDat, QLatin1StringView(Tag), Texto(PosicaoFixa(Tag))).toDateTime();
}
QDateTime TNFeRTXT::DH(const char* Tag) const {
  return Converter(tcDatHor, QLatin1StringView(Tag), Texto(PosicaoFixa(Tag))).toDateTime();
}
QDateTime TNFeRTXT::H(const char* Tag) const {
  return Converter(tcHor, QLatin1StringView(Tag), Texto(PosicaoFixa(Tag))).toDateTime();
}

// ---- the records ----

// One handler per record id; "r" is the reader on the current line.
struct TRegistrosNFeTXT {
  using TTabela = std::vector<std::pair<QString, TNFeRTXT::THandler>>;
  static const TTabela& Tabela();

  static double Versao(const TNFeRTXT& r) { return r.NFe.infNFe.Versao(); }
  [[noreturn]] static void Falta(const TNFeRTXT& r, const char* Registro, const char* Grupo) {
    throw Exception(QStringLiteral("Erro ao ler o registro %1: falta antes dele o registro %2 %3.")
                        .arg(r.ID, QLatin1String(Registro), QString::fromUtf8(Grupo)));
  }
  // The current item: the last one of the document.
  static pcnNFe::TDetCollectionItem& Item(const TNFeRTXT& r) {
    if (r.NFe.Det.Count() == 0) Falta(r, "H", "do item");
    return r.NFe.Det[r.NFe.Det.Count() - 1];
  }
  static pcnNFe::TProd& Prod(const TNFeRTXT& r) { return Item(r).Prod; }
  static pcnNFe::TImposto& Imposto(const TNFeRTXT& r) { return Item(r).Imposto; }

  // ---- identification and references ----
  static void B(TNFeRTXT& r) {
    pcnNFe::TIde& i = r.NFe.Ide;
    const double v = Versao(r);
    i.cUF = r.I("cUF");
    i.cNF = r.I("cNF");
    i.natOp = r.S("natOp");
    // Before 4.00 the payment indicator belongs to the identification; from 4.00 on, YA reads it
    // for each payment.
    if (v < 4.00) i.indPag = CodigoTXT(StrToIndicadorPagamento, r.S("indPag"));
    i.modelo = r.I("mod");
    i.serie = r.I("serie");
    i.nNF = r.I("nNF");
    // Up to 2.00 the dates have no time and the departure time is a field of its own. From 3.10
    // on, date and time come together in dhEmi and dhSaiEnt, and hSaiEnt is left untouched.
    if (v < 3.10) {
      i.dEmi = r.D("dEmi");
      i.dSaiEnt = r.D("dSaiEnt");
      i.hSaiEnt = r.H("hSaiEnt");
    } else {
      i.dEmi = r.DH("dhEmi");
      i.dSaiEnt = r.DH("dhSaiEnt");
    }
    i.tpNF = CodigoTXT(StrToTipoNFe, r.S("tpNF"));
    i.idDest = CodigoTXT(StrToDestinoOperacao, r.S("idDest"));
    i.cMunFG = r.I("cMunFG");
    i.tpImp = CodigoTXT(StrToTipoImpressao, r.S("tpImp"));
    i.tpEmis = CodigoTXT(StrToTipoEmissao, r.S("tpEmis"));
    i.cDV = r.I("cDV");
    i.tpAmb = CodigoTXT(StrToTipoAmbiente, r.S("tpAmb"));
    i.finNFe = CodigoTXT(StrToFinNFe, r.S("finNFe"));
    i.indFinal = CodigoTXT(StrToConsumidorFinal, r.S("indFinal"));
    i.indPres = CodigoTXT(StrToPresencaComprador, r.S("indPres"));
    i.procEmi = CodigoTXT(StrToProcessoEmissao, r.S("procEmi"));
    i.verProc = r.S("verProc");
    i.dhCont = r.DH("dhCont");
    i.xJust = r.S("xJust");
  }
  static void BA02(TNFeRTXT& r) { r.NFe.Ide.NFref.New().refNFe = r.E("refNFe"); }
  static void BA03(TNFeRTXT& r) {
    pcnNFe::TRefNF& n = r.NFe.Ide.NFref.New().RefNF;
    n.cUF = r.I("cUF");
    n.AAMM = r.E("AAMM");
    n.CNPJ = r.E("CNPJ");
    n.modelo = r.I("mod");
    n.serie = r.I("serie");
    n.nNF = r.I("nNF");
  }
  static void BA10(TNFeRTXT& r) {
    // Creates the producer reference without its CNPJ or CPF, which come in a later BA13 or BA14
    // line. Those fill the last reference of the list, whatever its kind, so they must follow this
    // record before another reference is added.
    pcnNFe::TNFrefCollectionItem& e = r.NFe.Ide.NFref.New();
    pcnNFe::TRefNFP& n = e.RefNFP;
    n.cUF = r.I("cUF");
    n.AAMM = r.E("AAMM");
    n.IE = r.S("IE");
    n.modelo = r.S("mod");
    n.serie = r.I("serie");
    n.nNF = r.I("nNF");
    if (Versao(r) >= 3.10) e.refCTe = r.E("refCTe");
  }
  // The producer note of the last reference; nothing without one.
  static void RefNFPDocumento(TNFeRTXT& r, const char* Tag) {
    pcnNFe::TNFrefCollection& l = r.NFe.Ide.NFref;
    if (l.Count() > 0) l[l.Count() - 1].RefNFP.CNPJCPF = r.E(Tag);
  }
  static void BA13(TNFeRTXT& r) { RefNFPDocumento(r, "CNPJ"); }
  static void BA14(TNFeRTXT& r) { RefNFPDocumento(r, "CPF"); }
  static void B20I(TNFeRTXT& r) { r.NFe.Ide.NFref.New().refCTe = r.E("refCTe"); }
  static void BA20(TNFeRTXT& r) {
    pcnNFe::TRefECF& n = r.NFe.Ide.NFref.New().RefECF;
    n.modelo = CodigoTXT(StrToECFModRef, r.S("mod"));
    n.nECF = r.S("nECF");
    n.nCOO = r.S("nCOO");
  }

  // ---- parties ----
  static void C(TNFeRTXT& r) {
    pcnNFe::TEmit& e = r.NFe.Emit;
    e.xNome = r.S("xNome");
    e.xFant = r.S("xFant");
    e.IE = r.S("IE");
    e.IEST = r.S("IEST");
    e.IM = r.S("IM");
    e.CNAE = r.S("CNAE");
    e.CRT = CodigoTXT(StrToCRT, r.S("CRT"));
    e.CNPJCPF = r.S("CNPJ");
    // The emitter's document may come inside C or in a C02 or C02A line. C assigns the member in
    // any case, so it must be read before those two, which fill it only while it is empty.
    if (e.CNPJCPF.isEmpty()) e.CNPJCPF = r.S("CPF");
  }
  static void C02(TNFeRTXT& r) {
    if (r.NFe.Emit.CNPJCPF.isEmpty()) r.NFe.Emit.CNPJCPF = r.S("CNPJ");
  }
  static void C02A(TNFeRTXT& r) {
    if (r.NFe.Emit.CNPJCPF.isEmpty()) r.NFe.Emit.CNPJCPF = r.S("CPF");
  }
  static void Endereco(TNFeRTXT& r, pcnNFe::TEnderecoNFe& e) {
    e.xLgr = r.S("xLgr");
    e.nro = r.S("nro");
    e.xCpl = r.S("xCpl");
    e.xBairro = r.S("xBairro");
    e.cMun = r.I("cMun");
    e.xMun = r.S("xMun");
    e.UF = r.S("UF");
    e.CEP = r.I("CEP");
    e.cPais = r.I("cPais");
    e.xPais = r.S("xPais");
    e.fone = r.S("fone");
    // An address without a country code is taken as Brazilian, and the name is replaced along with
    // the code so that the two agree. Local, used for pickup and delivery, has no such default and
    // leaves 0.
    if (e.cPais == 0) {
      e.cPais = 1058;
      e.xPais = QStringLiteral("BRASIL");
    }
  }
  static void C05(TNFeRTXT& r) { Endereco(r, r.NFe.Emit.EnderEmit); }
  static void D(TNFeRTXT& r) {
    pcnNFe::TAvulsa& a = r.NFe.Avulsa;
    a.CNPJ = r.S("CNPJ");
    a.xOrgao = r.S("xOrgao");
    a.matr = r.S("matr");
    a.xAgente = r.S("xAgente");
    a.fone = r.S("fone");
    a.UF = r.S("UF");
    a.nDAR = r.S("nDAR");
    a.dEmi = r.D("dEmi");
    a.vDAR = r.C("vDAR");
    a.repEmi = r.S("repEmi");
    a.dPag = r.D("dPag");
  }
  static void E(TNFeRTXT& r) {
    pcnNFe::TDest& d = r.NFe.Dest;
    d.xNome = r.S("xNome");
    d.indIEDest = CodigoTXT(StrToIndIEDest, r.S("indIEDest"));
    d.IE = r.S("IE");
    d.ISUF = r.S("ISUF");
    d.IM = r.S("IM");
    d.Email = r.S("email");
  }
  // E02 and E03 write the same member without looking at it, so the later line stands. The same
  // holds for the pairs F02 and F02A, G02 and G02A, and X04 and X05.
  static void E02(TNFeRTXT& r) { r.NFe.Dest.CNPJCPF = r.S("CNPJ"); }
  static void E03(TNFeRTXT& r) { r.NFe.Dest.CNPJCPF = r.S("CPF"); }
  static void E03A(TNFeRTXT& r) { r.NFe.Dest.idEstrangeiro = r.S("idEstrangeiro"); }
  static void E05(TNFeRTXT& r) { Endereco(r, r.NFe.Dest.EnderDest); }
  static void Local(TNFeRTXT& r, pcnNFe::TLocalNFe& e) {
    e.xLgr = r.S("xLgr");
    e.nro = r.S("nro");
    e.xCpl = r.S("xCpl");
    e.xBairro = r.S("xBairro");
    e.cMun = r.I("cMun");
    e.xMun = r.S("xMun");
    e.UF = r.S("UF");
    e.CEP = r.I("CEP");
    e.cPais = r.I("cPais");
    e.xPais = r.S("xPais");
    e.fone = r.S("fone");
    e.Email = r.S("email");
    e.IE = r.S("IE");
  }
  static void F(TNFeRTXT& r) { Local(r, r.NFe.Retirada); }
  static void F02(TNFeRTXT& r) { r.NFe.Retirada.CNPJCPF = r.S("CNPJ"); }
  static void F02A(TNFeRTXT& r) { r.NFe.Retirada.CNPJCPF = r.S("CPF"); }
  static void F02B(TNFeRTXT& r) { r.NFe.Retirada.xNome = r.S("xNome"); }
  static void G(TNFeRTXT& r) { Local(r, r.NFe.Entrega); }
  static void G02(TNFeRTXT& r) { r.NFe.Entrega.CNPJCPF = r.S("CNPJ"); }
  static void G02A(TNFeRTXT& r) { r.NFe.Entrega.CNPJCPF = r.S("CPF"); }
  static void G02B(TNFeRTXT& r) { r.NFe.Entrega.xNome = r.S("xNome"); }
  // GA02 and GA03 each add an entry of their own: three authorised parties take three lines, in
  // any mix of CNPJ and CPF.
  static void GA02(TNFeRTXT& r) { r.NFe.autXML.New().CNPJCPF = r.S("CNPJ"); }
  static void GA03(TNFeRTXT& r) { r.NFe.autXML.New().CNPJCPF = r.S("CPF"); }

  // ---- item and product ----
  static void H(TNFeRTXT& r) {
    pcnNFe::TDetCollectionItem& d = r.NFe.Det.New();
    // The number is the position in the list, taken after New has added the item, so the first is
    // 1. A number written in the H line itself is not read.
    d.Prod.nItem = r.NFe.Det.Count();
    d.infAdProd = r.S("infAdProd");
  }
  static void I(TNFeRTXT& r) {
    pcnNFe::TProd& p = Prod(r);
    p.cProd = r.S("cProd");
    p.cEAN = r.S("cEAN");
    p.xProd = r.S("xProd");
    p.NCM = r.S("NCM");
    if (Versao(r) >= 4.00) {
      p.CEST = r.S("CEST");
      p.indEscala = CodigoTXT(StrToIndEscala, r.S("indEscala"));
      p.CNPJFab = r.S("CNPJFab");
      p.cBenef = r.S("cBenef");
    }
    p.EXTIPI = r.S("EXTIPI");
    p.CFOP = r.E("CFOP");
    p.uCom = r.S("uCom");
    p.qCom = r.C("qCom");
    // The unit prices stay doubles as read, while quantities and totals pass through the rounding
    // of Currency.
    p.vUnCom = r.R("vUnCom");
    p.vProd = r.C("vProd");
    p.cEANTrib = r.S("cEANTrib");
    p.uTrib = r.S("uTrib");
    p.qTrib = r.C("qTrib");
    p.vUnTrib = r.R("vUnTrib");
    p.vFrete = r.C("vFrete");
    p.vSeg = r.C("vSeg");
    p.vDesc = r.C("vDesc");
    p.vOutro = r.C("vOutro");
    p.IndTot = CodigoTXT(StrToIndicadorTotal, r.S("indTot"));
    p.xPed = r.S("xPed");
    p.nItemPed = r.S("nItemPed");
    p.nFCI = r.S("nFCI");
  }
  static void I05A(TNFeRTXT& r) { Prod(r).NVE.New().NVE = r.S("NVE"); }
  static void I05C(TNFeRTXT& r) {
    pcnNFe::TProd& p = Prod(r);
    p.CEST = r.S("CEST");
    if (Versao(r) >= 4.00) {
      p.indEscala = CodigoTXT(StrToIndEscala, r.S("indEscala"));
      p.CNPJFab = r.S("CNPJFab");
    }
  }
  static void I18(TNFeRTXT& r) {
    pcnNFe::TDICollectionItem& d = Prod(r).DI.New();
    d.nDi = r.S("nDI");
    d.dDi = r.D("dDI");
    d.xLocDesemb = r.S("xLocDesemb");
    d.UFDesemb = r.S("UFDesemb");
    d.dDesemb = r.D("dDesemb");
    d.tpViaTransp = CodigoTXT(StrToTipoViaTransp, r.S("tpViaTransp"));
    if (Versao(r) >= 3.10) {
      d.vAFRMM = r.C("vAFRMM");
      d.tpIntermedio = CodigoTXT(StrToTipoIntermedio, r.S("tpIntermedio"));
      d.CNPJ = r.S("CNPJ");
      d.UFTerceiro = r.S("UFTerceiro");
    }
    d.cExportador = r.S("cExportador");
  }
  static void I25(TNFeRTXT& r) {
    pcnNFe::TDICollection& di = Prod(r).DI;
    if (di.Count() == 0) Falta(r, "I18", "da declaração de importação");
    // An addition goes to the newest declaration of the newest item, so the expected order is I18,
    // its I25 lines, then the next I18.
    pcnNFe::TAdiCollectionItem& a = di[di.Count() - 1].adi.New();
    a.nAdicao = r.I("nAdicao");
    a.nSeqAdi = r.I("nSeqAdic");
    a.cFabricante = r.S("cFabricante");
    a.vDescDI = r.C("vDescDI");
    a.nDraw = r.S("nDraw");
  }
  static void I50(TNFeRTXT& r) { Prod(r).detExport.New().nDraw = r.S("nDraw"); }
  static void I52(TNFeRTXT& r) {
    pcnNFe::TdetExportCollection& l = Prod(r).detExport;
    if (l.Count() == 0) Falta(r, "I50", "do detalhe de exportação");
    // Completes the entry that I50 created and adds none. Two I52 lines after one I50 therefore
    // write to the same entry, and the second stands.
    pcnNFe::TdetExportCollectionItem& e = l[l.Count() - 1];
    e.nRE = r.S("nRE");
    e.chNFe = r.S("chNFe");
    e.qExport = r.C("qExport");
  }
  static void I80(TNFeRTXT& r) {
    pcnNFe::TRastroCollectionItem& e = Prod(r).rastro.New();
    e.nLote = r.S("nLote");
    e.qLote = r.C("qLote");
    e.dFab = r.D("dFab");
    e.dVal = r.D("dVal");
    e.cAgreg = r.S("cAgreg");
  }
  static void JA(TNFeRTXT& r) {
    pcnNFe::TveicProd& v = Prod(r).veicProd;
    v.tpOP = CodigoTXT(StrTotpOP, r.S("tpOp"));
    v.chassi = r.S("chassi");
    v.cCor = r.S("cCor");
    v.xCor = r.S("xCor");
    v.pot = r.S("pot");
    v.Cilin = r.S("Cilin");
    v.pesoL = r.S("pesoL");
    v.pesoB = r.S("pesoB");
    v.nSerie = r.S("nSerie");
    v.tpComb = r.S("tpComb");
    v.nMotor = r.S("nMotor");
    v.CMT = r.S("CMT");
    v.dist = r.S("dist");
    v.anoMod = r.I("anoMod");
    v.anoFab = r.I("anoFab");
    v.tpPint = r.S("tpPint");
    v.tpVeic = r.I("tpVeic");
    v.espVeic = r.I("espVeic");
    v.VIN = r.S("VIN");
    v.condVeic = CodigoTXT(StrTocondVeic, r.S("condVeic"));
    v.cMod = r.S("cMod");
    v.cCorDENATRAN = r.S("cCorDenatran");
    v.lota = r.I("lota");
    v.tpRest = r.I("tpRest");
  }
  static void K(TNFeRTXT& r) {
    pcnNFe::TmedCollectionItem& m = Prod(r).med.New();
    // Before 4.00 the batch and its dates come with the medicine. From 4.00 on K reads the ANVISA
    // code instead, and batches are read only by I80, into rastro.
    if (Versao(r) < 4.00) {
      m.nLote = r.S("nLote");
      m.qLote = r.C("qLote");
      m.dFab = r.D("dFab");
      m.dVal = r.D("dVal");
    } else {
      m.cProdANVISA = r.S("cProdANVISA");
      m.xMotivoIsencao = r.S("xMotivoIsencao");
    }
    m.vPMC = r.C("vPMC");
  }
  // Serial and barrel numbers are texts, as the XML holds them.
  static void L(TNFeRTXT& r) {
    pcnNFe::TarmaCollectionItem& a = Prod(r).arma.New();
    a.tpArma = CodigoTXT(StrTotpArma, r.S("tpArma"));
    a.nSerie = r.S("nSerie");
    a.nCano = r.S("nCano");
    a.descr = r.S("descr");
  }
  static void LA(TNFeRTXT& r) {
    pcnNFe::TComb& c = Prod(r).comb;
    c.cProdANP = r.I("cProdANP");
    if (Versao(r) < 4.00) {
      c.pMixGN = r.C("pMixGN");
    } else {
      c.descANP = r.S("descANP");
      c.pGLP = r.C("pGLP");
      c.pGNn = r.C("pGNn");
      c.pGNi = r.C("pGNi");
      c.vPart = r.C("vPart");
    }
    c.CODIF = r.E("CODIF");
    c.qTemp = r.C("qTemp");
    c.UFcons = r.S("UFCons");
  }
  static void LA07(TNFeRTXT& r) {
    pcnNFe::TCIDE& c = Prod(r).comb.CIDE;
    c.qBCProd = r.C("qBCprod");
    c.vAliqProd = r.C("vAliqProd");
    c.vCIDE = r.C("vCIDE");
  }
  static void LA11(TNFeRTXT& r) {
    pcnNFe::Tencerrante& e = Prod(r).comb.encerrante;
    e.nBico = r.I("nBico");
    e.nBomba = r.I("nBomba");
    e.nTanque = r.I("nTanque");
    e.vEncIni = r.C("vEncIni");
    e.vEncFin = r.C("vEncFin");
  }
  static void LB(TNFeRTXT& r) { Prod(r).nRECOPI = r.S("nRECOPI"); }
  static void L109(TNFeRTXT& r) {
    pcnNFe::TICMSComb& c = Prod(r).comb.ICMS;
    c.vBCICMS = r.C("vBCICMS");
    c.vICMS = r.C("vICMS");
    c.vBCICMSST = r.C("vBCICMSST");
    c.vICMSST = r.C("vICMSST");
  }
  static void L114(TNFeRTXT& r) {
    pcnNFe::TICMSInter& c = Prod(r).comb.ICMSInter;
    c.vBCICMSSTDest = r.C("vBCICMSSTDest");
    c.vICMSSTDest = r.C("vICMSSTDest");
  }
  static void L117(TNFeRTXT& r) {
    pcnNFe::TICMSCons& c = Prod(r).comb.ICMSCons;
    c.vBCICMSSTCons = r.C("vBCICMSSTCons");
    c.vICMSSTCons = r.C("vICMSSTCons");
    c.UFcons = r.S("UFcons");
  }

  // ---- taxes ----
  static void M(TNFeRTXT& r) { Imposto(r).vTotTrib = r.C("vTotTrib"); }
  // Every ICMS record fills the item's one ICMS group with all its fields.
  static void ICMS(TNFeRTXT& r) {
    pcnNFe::TICMS& i = Imposto(r).ICMS;
    i.orig = CodigoTXT(StrToOrigemMercadoria, r.S("orig"));
    i.CST = CodigoTXT(StrToCSTIcms, r.S("CST"));
    // The same two digits mean different things depending on the record, so the id settles it.
    // "90" gives cstPart90 in N10A but stays cst90 in the other records; "60" gives cstRep60 only
    // in N10B. This has to come after CST is read, since it only corrects that value.
    if (r.ID == QLatin1String("N10A")) {
      if (i.CST == cst10) i.CST = cstPart10;
      else if (i.CST == cst90) i.CST = cstPart90;
    } else if (r.ID == QLatin1String("N10B")) {
      if (i.CST == cst41) i.CST = cstRep41;
      else if (i.CST == cst60) i.CST = cstRep60;
    }
    i.CSOSN = CodigoTXT(StrToCSOSNIcms, r.S("CSOSN"));
    i.modBC = CodigoTXT(StrToDeterminacaoBaseIcms, r.S("modBC"));
    i.pRedBC = r.C("pRedBC");
    i.vBC = r.C("vBC");
    i.pICMS = r.C("pICMS");
    i.vICMS = r.C("vICMS");
    i.modBCST = CodigoTXT(StrToDeterminacaoBaseIcmsST, r.S("modBCST"));
    i.pMVAST = r.C("pMVAST");
    i.pRedBCST = r.C("pRedBCST");
    i.vBCST = r.C("vBCST");
    i.pICMSST = r.C("pICMSST");
    i.vICMSST = r.C("vICMSST");
    i.UFST = r.S("UFST");
    i.pBCOp = r.C("pBCOp");
    i.vBCSTRet = r.C("vBCSTRet");
    i.vICMSSTRet = r.C("vICMSSTRet");
    i.motDesICMS = CodigoTXT(StrToMotivoDesoneracaoICMS, r.S("motDesICMS"));
    i.pCredSN = r.C("pCredSN");
    i.vCredICMSSN = r.C("vCredICMSSN");
    i.vBCSTDest = r.C("vBCSTDest");
    i.vICMSDeson = r.C("vICMSDeson");
    if (Versao(r) >= 4.00) {
      i.pFCP = r.C("pFCP");
      i.vFCP = r.C("vFCP");
      i.vBCFCP = r.C("vBCFCP");
      i.vBCFCPST = r.C("vBCFCPST");
      i.pFCPST = r.C("pFCPST");
      i.vFCPST = r.C("vFCPST");
      i.pST = r.C("pST");
      i.vICMSSubstituto = r.C("vICMSSubstituto");
      i.vBCFCPSTRet = r.C("vBCFCPSTRet");
      i.pFCPSTRet = r.C("pFCPSTRet");
      i.vFCPSTRet = r.C("vFCPSTRet");
      i.pRedBCEfet = r.C("pRedBCEfet");
      i.vBCEfet = r.C("vBCEfet");
      i.pICMSEfet = r.C("pICMSEfet");
      i.vICMSEfet = r.C("vICMSEfet");
    }
  }
  static void NA(TNFeRTXT& r) {
    pcnNFe::TICMSUFDest& u = Imposto(r).ICMSUFDest;
    u.vBCUFDest = r.C("vBCUFDest");
    if (Versao(r) >= 4.00) u.vBCFCPUFDest = r.C("vBCFCPUFDest");
    u.pFCPUFDest = r.C("pFCPUFDest");
    u.vFCPUFDest = r.C("vFCPUFDest");
    u.pICMSUFDest = r.C("pICMSUFDest");
    u.pICMSInter = r.C("pICMSInter");
    u.pICMSInterPart = r.C("pICMSInterPart");
    u.vICMSUFDest = r.C("vICMSUFDest");
    u.vICMSUFRemet = r.C("vICMSUFRemet");
  }
  static void O(TNFeRTXT& r) {
    pcnNFe::TIPI& p = Imposto(r).IPI;
    if (Versao(r) <= 3.10) p.clEnq = r.S("clEnq");
    p.CNPJProd = r.S("CNPJProd");
    p.cSelo = r.S("cSelo");
    p.qSelo = r.I("qSelo");
    p.cEnq = r.S("cEnq");
  }
  static void O07(TNFeRTXT& r) {
    pcnNFe::TIPI& p = Imposto(r).IPI;
    p.CST = CodigoTXT(StrToCstIpi, r.S("CST"));
    p.vIPI = r.C("vIPI");
  }
  static void O08(TNFeRTXT& r) { Imposto(r).IPI.CST = CodigoTXT(StrToCstIpi, r.S("CST")); }
  // The value of a line whose row has it (from 3.10) and that is not 0.
  static void ValorIPI(TNFeRTXT& r, pcnNFe::TIPI& p) {
    // O07 may already have given the tax, and O10 or O11 comes after it. If O07 read 12.50 and the
    // O10 row has no vIPI, the 0 read here must not erase the 12.50, so only a value other than 0
    // replaces it.
    const Currency v = r.C("vIPI");
    if (v.Raw() != 0) p.vIPI = v;
  }
  static void O10(TNFeRTXT& r) {
    pcnNFe::TIPI& p = Imposto(r).IPI;
    p.vBC = r.C("vBC");
    p.pIPI = r.C("pIPI");
    ValorIPI(r, p);
  }
  static void O11(TNFeRTXT& r) {
    pcnNFe::TIPI& p = Imposto(r).IPI;
    p.qUnid = r.C("qUnid");
    p.vUnid = r.C("vUnid");
    ValorIPI(r, p);
  }
  static void P(TNFeRTXT& r) {
    pcnNFe::TII& i = Imposto(r).II;
    i.vBc = r.C("vBC");
    i.vDespAdu = r.C("vDespAdu");
    i.vII = r.C("vII");
    i.vIOF = r.C("vIOF");
  }
  static void Q02(TNFeRTXT& r) {
    pcnNFe::TPIS& p = Imposto(r).PIS;
    p.CST = CodigoTXT(StrToCstPis, r.S("CST"));
    p.vBC = r.C("vBC");
    p.pPIS = r.C("pPIS");
    p.vPIS = r.C("vPIS");
  }
  static void Q03(TNFeRTXT& r) {
    pcnNFe::TPIS& p = Imposto(r).PIS;
    p.CST = CodigoTXT(StrToCstPis, r.S("CST"));
    p.qBCProd = r.C("qBCProd");
    p.vAliqProd = r.C("vAliqProd");
    p.vPIS = r.C("vPIS");
  }
  static void Q04(TNFeRTXT& r) { Imposto(r).PIS.CST = CodigoTXT(StrToCstPis, r.S("CST")); }
  static void Q05(TNFeRTXT& r) {
    pcnNFe::TPIS& p = Imposto(r).PIS;
    p.CST = CodigoTXT(StrToCstPis, r.S("CST"));
    p.vPIS = r.C("vPIS");
  }
  static void Q07(TNFeRTXT& r) {
    pcnNFe::TPIS& p = Imposto(r).PIS;
    // Q05 gives the CST and the amount; Q07 adds base and rate, or Q10 quantity and unit value.
    // The CST read before is kept, and from 3.10 on the amount of Q07 replaces that of Q05.
    p.vBC = r.C("vBC");
    p.pPIS = r.C("pPIS");
    if (Versao(r) >= 3.10) p.vPIS = r.C("vPIS");
  }
  static void Q10(TNFeRTXT& r) {
    pcnNFe::TPIS& p = Imposto(r).PIS;
    p.qBCProd = r.C("qBCProd");
    p.vAliqProd = r.C("vAliqProd");
  }
  static void R(TNFeRTXT& r) { Imposto(r).PISST.vPIS = r.C("vPIS"); }
  static void R02(TNFeRTXT& r) {
    pcnNFe::TPISST& p = Imposto(r).PISST;
    p.vBc = r.C("vBC");
    p.pPis = r.C("pPIS");
  }
  static void R04(TNFeRTXT& r) {
    pcnNFe::TPISST& p = Imposto(r).PISST;
    p.qBCProd = r.C("qBCProd");
    p.vAliqProd = r.C("vAliqProd");
  }
  static void S02(TNFeRTXT& r) {
    pcnNFe::TCOFINS& c = Imposto(r).COFINS;
    c.CST = CodigoTXT(StrToCstCofins, r.S("CST"));
    c.vBC = r.C("vBC");
    c.pCOFINS = r.C("pCOFINS");
    c.vCOFINS = r.C("vCOFINS");
  }
  static void S03(TNFeRTXT& r) {
    pcnNFe::TCOFINS& c = Imposto(r).COFINS;
    c.CST = CodigoTXT(StrToCstCofins, r.S("CST"));
    c.vBC = r.C("vBC");
    c.qBCProd = r.C("qBCProd");
    c.vAliqProd = r.C("vAliqProd");
    c.vCOFINS = r.C("vCOFINS");
  }
  static void S04(TNFeRTXT& r) { Imposto(r).COFINS.CST = CodigoTXT(StrToCstCofins, r.S("CST")); }
  static void S05(TNFeRTXT& r) {
    pcnNFe::TCOFINS& c = Imposto(r).COFINS;
    c.CST = CodigoTXT(StrToCstCofins, r.S("CST"));
    c.vCOFINS = r.C("vCOFINS");
  }
  static void S07(TNFeRTXT& r) {
    pcnNFe::TCOFINS& c = Imposto(r).COFINS;
    // Only base and rate are written, so the CST and amount that S05 read stay. S09 does the same
    // for quantity and unit value.
    c.vBC = r.C("vBC");
    c.pCOFINS = r.C("pCOFINS");
  }
  static void S09(TNFeRTXT& r) {
    pcnNFe::TCOFINS& c = Imposto(r).COFINS;
    c.qBCProd = r.C("qBCProd");
    c.vAliqProd = r.C("vAliqProd");
  }
  static void T(TNFeRTXT& r) { Imposto(r).COFINSST.vCOFINS = r.C("vCOFINS"); }
  static void T02(TNFeRTXT& r) {
    pcnNFe::TCOFINSST& c = Imposto(r).COFINSST;
    c.vBC = r.C("vBC");
    c.pCOFINS = r.C("pCOFINS");
  }
  static void T04(TNFeRTXT& r) {
    pcnNFe::TCOFINSST& c = Imposto(r).COFINSST;
    c.qBCProd = r.C("qBCProd");
    c.vAliqProd = r.C("vAliqProd");
  }
  static void U(TNFeRTXT& r) {
    pcnNFe::TISSQN& s = Imposto(r).ISSQN;
    s.vBC = r.C("vBC");
    s.vAliq = r.C("vAliq");
    s.vISSQN = r.C("vISSQN");
    s.cMunFG = r.I("cMunFG");
    s.cListServ = r.S("cListServ");
    s.vDeducao = r.C("vDeducao");
    s.vOutro = r.C("vOutro");
    s.vDescIncond = r.C("vDescIncond");
    s.vDescCond = r.C("vDescCond");
    s.vISSRet = r.C("vISSRet");
    s.indISS = CodigoTXT(StrToIndISS, r.S("indISS"));
    s.cServico = r.S("cServico");
    s.cMun = r.I("cMun");
    s.cPais = r.I("cPais");
    s.nProcesso = r.S("nProcesso");
    s.indIncentivo = CodigoTXT(StrToIndIncentivo, r.S("indIncentivo"));
    s.cSitTrib = CodigoTXT(StrToISSQNcSitTrib, r.S("cSitTrib"));
  }
  static void UA(TNFeRTXT& r) {
    // The returned-goods values belong to the item itself and not to its tax group, so this
    // handler goes to Item and not to Imposto.
    pcnNFe::TDetCollectionItem& d = Item(r);
    d.pDevol = r.C("pDevol");
    d.vIPIDevol = r.C("vIPIDevol");
  }

  // ---- totals, transport, billing and payment ----
  static void W02(TNFeRTXT& r) {
    // Assigns every total, with 0 for a column the layout lacks. W04C, W04E and W04G set three of
    // these members from lines of their own, so W02 must be read before them or it would overwrite
    // them.
    pcnNFe::TICMSTot& t = r.NFe.Total.ICMSTot;
    t.vBC = r.C("vBC");
    t.vICMS = r.C("vICMS");
    t.vICMSDeson = r.C("vICMSDeson");
    t.vFCP = r.C("vFCP");
    t.vFCPUFDest = r.C("vFCPUFDest");
    t.vICMSUFDest = r.C("vICMSUFDest");
    t.vICMSUFRemet = r.C("vICMSUFRemet");
    t.vBCST = r.C("vBCST");
    t.vST = r.C("vST");
    t.vFCPST = r.C("vFCPST");
    t.vFCPSTRet = r.C("vFCPSTRet");
    t.vProd = r.C("vProd");
    t.vFrete = r.C("vFrete");
    t.vSeg = r.C("vSeg");
    t.vDesc = r.C("vDesc");
    t.vII = r.C("vII");
    t.vIPI = r.C("vIPI");
    t.vIPIDevol = r.C("vIPIDevol");
    t.vPIS = r.C("vPIS");
    t.vCOFINS = r.C("vCOFINS");
    t.vOutro = r.C("vOutro");
    t.vNF = r.C("vNF");
    t.vTotTrib = r.C("vTotTrib");
  }
  static void W04C(TNFeRTXT& r) { r.NFe.Total.ICMSTot.vFCPUFDest = r.C("vFCPUFDest"); }
  static void W04E(TNFeRTXT& r) { r.NFe.Total.ICMSTot.vICMSUFDest = r.C("vICMSUFDest"); }
  static void W04G(TNFeRTXT& r) { r.NFe.Total.ICMSTot.vICMSUFRemet = r.C("vICMSUFRemet"); }
  static void W17(TNFeRTXT& r) {
    pcnNFe::TISSQNtot& t = r.NFe.Total.ISSQNtot;
    t.vServ = r.C("vServ");
    t.vBC = r.C("vBC");
    t.vISS = r.C("vISS");
    t.vPIS = r.C("vPIS");
    t.vCOFINS = r.C("vCOFINS");
    t.dCompet = r.D("dCompet");
    t.vDeducao = r.C("vDeducao");
    t.vOutro = r.C("vOutro");
    t.vDescIncond = r.C("vDescIncond");
    t.vDescCond = r.C("vDescCond");
    t.vISSRet = r.C("vISSRet");
    t.cRegTrib = CodigoTXT(StrToRegTribISSQN, r.S("cRegTrib"));
  }
  static void W23(TNFeRTXT& r) {
    pcnNFe::TretTrib& t = r.NFe.Total.retTrib;
    t.vRetPIS = r.C("vRetPIS");
    t.vRetCOFINS = r.C("vRetCOFINS");
    t.vRetCSLL = r.C("vRetCSLL");
    t.vBCIRRF = r.C("vBCIRRF");
    t.vIRRF = r.C("vIRRF");
    t.vBCRetPrev = r.C("vBCRetPrev");
    t.vRetPrev = r.C("vRetPrev");
  }
  static void X(TNFeRTXT& r) { r.NFe.Transp.modFrete = CodigoTXT(StrTomodFrete, r.S("modFrete")); }
  static void X03(TNFeRTXT& r) {
    pcnNFe::TTransporta& t = r.NFe.Transp.Transporta;
    t.xNome = r.S("xNome");
    t.IE = r.S("IE");
    t.xEnder = r.S("xEnder");
    t.xMun = r.S("xMun");
    t.UF = r.S("UF");
  }
  static void X04(TNFeRTXT& r) { r.NFe.Transp.Transporta.CNPJCPF = r.S("CNPJ"); }
  static void X05(TNFeRTXT& r) { r.NFe.Transp.Transporta.CNPJCPF = r.S("CPF"); }
  static void X11(TNFeRTXT& r) {
    pcnNFe::TretTransp& t = r.NFe.Transp.retTransp;
    t.vServ = r.C("vServ");
    t.vBCRet = r.C("vBCRet");
    t.pICMSRet = r.C("pICMSRet");
    t.vICMSRet = r.C("vICMSRet");
    t.CFOP = r.E("CFOP");
    t.cMunFG = r.I("cMunFG");
  }
  static void Veiculo(TNFeRTXT& r, pcnNFe::TVeiculoNFe& v) {
    v.placa = r.S("placa");
    v.UF = r.S("UF");
    v.RNTC = r.S("RNTC");
  }
  static void X18(TNFeRTXT& r) { Veiculo(r, r.NFe.Transp.veicTransp); }
  static void X22(TNFeRTXT& r) {
    Veiculo(r, r.NFe.Transp.Reboque.New());
    // Each X22 line adds a trailer, but wagon and barge are single members of the transport. They
    // are set again by every line and the last one stands.
    r.NFe.Transp.vagao = r.S("vagao");
    r.NFe.Transp.balsa = r.S("balsa");
  }
  static void X26(TNFeRTXT& r) {
    pcnNFe::TVolCollectionItem& v = r.NFe.Transp.Vol.New();
    v.qVol = r.I("qVol");
    v.esp = r.S("esp");
    v.marca = r.S("marca");
    v.nVol = r.S("nVol");
    v.pesoL = r.C("pesoL");
    v.pesoB = r.C("pesoB");
  }
  static void X33(TNFeRTXT& r) {
    pcnNFe::TVolCollection& l = r.NFe.Transp.Vol;
    if (l.Count() == 0) Falta(r, "X26", "do volume");
    // Seals go to the newest volume, so the X33 lines must follow the X26 they belong to.
    l[l.Count() - 1].Lacres.New().nLacre = r.S("nLacre");
  }
  static void Y02(TNFeRTXT& r) {
    pcnNFe::TFat& f = r.NFe.Cobr.Fat;
    f.nFat = r.S("nFat");
    f.vOrig = r.C("vOrig");
    f.vDesc = r.C("vDesc");
    f.vLiq = r.C("vLiq");
  }
  static void Y07(TNFeRTXT& r) {
    pcnNFe::TDupCollectionItem& d = r.NFe.Cobr.Dup.New();
    d.nDup = r.S("nDup");
    d.dVenc = r.D("dVenc");
    d.vDup = r.C("vDup");
  }
  static void YA(TNFeRTXT& r) {
    pcnNFe::TpagCollectionItem& p = r.NFe.pag.New();
    if (Versao(r) >= 4.00) p.indPag = CodigoTXT(StrToIndicadorPagamento, r.S("indPag"));
    p.tPag = CodigoTXT(StrToFormaPagamento, r.S("tPag"));
    p.vPag = r.C("vPag");
    // The integration type is taken from the column the layout calls "card", not from one with the
    // name of the member.
    p.tpIntegra = CodigoTXT(StrToTpIntegra, r.S("card"));
    p.CNPJ = r.S("CNPJ");
    p.tBand = CodigoTXT(StrToBandeiraCartao, r.S("tBand"));
    p.cAut = r.S("cAut");
  }
  // Change is one value for the whole payment list, so it is set on the collection and needs no YA
  // before it.
  static void YA09(TNFeRTXT& r) { r.NFe.pag.vTroco = r.C("vTroco"); }

  // ---- additional information, export, purchase, cane, technical contact ----
  static void Z(TNFeRTXT& r) {
    r.NFe.InfAdic.infAdFisco = r.S("infAdFisco");
    r.NFe.InfAdic.infCpl = r.S("infCpl");
  }
  static void Observacao(TNFeRTXT& r, pcnNFe::TObservacaoNFe& o) {
    o.xCampo = r.S("xCampo");
    o.xTexto = r.S("xTexto");
  }
  static void Z04(TNFeRTXT& r) { Observacao(r, r.NFe.InfAdic.obsCont.New()); }
  static void Z07(TNFeRTXT& r) { Observacao(r, r.NFe.InfAdic.obsFisco.New()); }
  static void Z10(TNFeRTXT& r) {
    pcnNFe::TprocRefCollectionItem& p = r.NFe.InfAdic.procRef.New();
    p.nProc = r.S("nProc");
    p.indProc = CodigoTXT(StrToIndicadorProcesso, r.S("indProc"));
  }
  static void ZA(TNFeRTXT& r) {
    pcnNFe::TExporta& e = r.NFe.exporta;
    e.UFembarq = r.S("UFembarq");
    e.xLocEmbarq = r.S("xLocEmbarq");
    e.UFSaidaPais = r.S("UFSaidaPais");
    e.xLocExporta = r.S("xLocExporta");
    e.xLocDespacho = r.S("xLocDespacho");
  }
  static void ZB(TNFeRTXT& r) {
    r.NFe.compra.xNEmp = r.S("xNEmp");
    r.NFe.compra.xPed = r.S("xPed");
    r.NFe.compra.xCont = r.S("xCont");
  }
  static void ZC(TNFeRTXT& r) {
    pcnNFe::TCana& c = r.NFe.cana;
    c.safra = r.S("safra");
    c.ref = r.S("ref");
    // The three quantities are kept as doubles, without the rounding to Currency that the amounts
    // below get.
    c.qTotMes = r.R("qTotMes");
    c.qTotAnt = r.R("qTotAnt");
    c.qTotGer = r.R("qTotGer");
    c.vFor = r.C("vFor");
    c.vTotDed = r.C("vTotDed");
    c.vLiqFor = r.C("vLiqFor");
  }
  static void ZC04(TNFeRTXT& r) {
    pcnNFe::TForDiaCollectionItem& f = r.NFe.cana.fordia.New();
    // Days and deductions are appended straight to the lists in cana, so their order relative to
    // ZC does not matter; ZC writes only the single members.
    f.dia = r.I("dia");
    f.qtde = r.C("qtde");
  }
  static void ZC10(TNFeRTXT& r) {
    pcnNFe::TDeducCollectionItem& d = r.NFe.cana.deduc.New();
    d.xDed = r.S("xDed");
    d.vDed = r.C("vDed");
  }
  static void ZD01(TNFeRTXT& r) {
    pcnNFe::TinfRespTec& t = r.NFe.infRespTec;
    t.CNPJ = r.S("CNPJ");
    t.xContato = r.S("xContato");
    t.email = r.S("email");
    t.fone = r.S("fone");
  }
  static void ZD07(TNFeRTXT& r) {
    r.NFe.infRespTec.idCSRT = r.I("idCSRT");
    r.NFe.infRespTec.hashCSRT = r.S("hashCSRT");
  }
};

const TRegistrosNFeTXT::TTabela& TRegistrosNFeTXT::Tabela() {
  using R = TRegistrosNFeTXT;
  // The table is built once, on first use. Several handlers stand under two ids because the
  // layouts name the same record differently, such as B13 and BA02. A new record needs an entry
  // here with an upper-case id of at most four characters, or its key would not match what
  // LerRegistro looks up.
  static const TTabela tabela = [] {
    const std::pair<const char*, TNFeRTXT::THandler> t[] = {
        {"B", R::B}, {"B13", R::BA02}, {"BA02", R::BA02}, {"B14", R::BA03}, {"BA03", R::BA03},
        {"B20A", R::BA10}, {"BA10", R::BA10}, {"B20D", R::BA13}, {"BA13", R::BA13}, {"B20E", R::BA14},
        {"BA14", R::BA14}, {"B20I", R::B20I}, {"B20J", R::BA20}, {"BA20", R::BA20},
        {"C", R::C}, {"C02", R::C02}, {"C02A", R::C02A}, {"C05", R::C05}, {"D", R::D},
        {"E", R::E}, {"E02", R::E02}, {"E03", R::E03}, {"E03A", R::E03A}, {"E05", R::E05},
        {"F", R::F}, {"F02", R::F02}, {"F02A", R::F02A}, {"F02B", R::F02B},
        {"G", R::G}, {"G02", R::G02}, {"G02A", R::G02A}, {"G02B", R::G02B}, {"GA02", R::GA02}, {"GA03", R::GA03},
        {"H", R::H}, {"I", R::I}, {"I05A", R::I05A}, {"I05C", R::I05C}, {"I18", R::I18}, {"I25", R::I25},
        {"I50", R::I50}, {"I52", R::I52}, {"I80", R::I80}, {"J", R::JA}, {"JA", R::JA}, {"K", R::K}, {"L", R::L},
        {"L01", R::LA}, {"LA", R::LA}, {"L105", R::LA07}, {"LA07", R::LA07}, {"LA11", R::LA11}, {"LB", R::LB},
        {"L109", R::L109}, {"L114", R::L114}, {"L117", R::L117},
        {"M", R::M}, {"N02", R::ICMS}, {"N03", R::ICMS}, {"N04", R::ICMS}, {"N05", R::ICMS}, {"N06", R::ICMS},
        {"N07", R::ICMS}, {"N08", R::ICMS}, {"N09", R::ICMS}, {"N10", R::ICMS}, {"N10A", R::ICMS},
        {"N10B", R::ICMS}, {"N10C", R::ICMS}, {"N10D", R::ICMS}, {"N10E", R::ICMS}, {"N10F", R::ICMS},
        {"N10G", R::ICMS}, {"N10H", R::ICMS}, {"NA", R::NA}, {"O", R::O}, {"O07", R::O07}, {"O08", R::O08},
        {"O10", R::O10}, {"O11", R::O11}, {"P", R::P}, {"Q02", R::Q02}, {"Q03", R::Q03}, {"Q04", R::Q04},
        {"Q05", R::Q05}, {"Q07", R::Q07}, {"Q10", R::Q10}, {"R", R::R}, {"R02", R::R02}, {"R04", R::R04},
        {"S02", R::S02}, {"S03", R::S03}, {"S04", R::S04}, {"S05", R::S05}, {"S07", R::S07}, {"S09", R::S09},
        {"T", R::T}, {"T02", R::T02}, {"T04", R::T04}, {"U", R::U}, {"UA", R::UA},
        {"W02", R::W02}, {"W04C", R::W04C}, {"W04E", R::W04E}, {"W04G", R::W04G}, {"W17", R::W17},
        {"W23", R::W23}, {"X", R::X}, {"X03", R::X03}, {"X04", R::X04}, {"X05", R::X05}, {"X11", R::X11},
        {"X18", R::X18}, {"X22", R::X22}, {"X26", R::X26}, {"X33", R::X33}, {"Y02", R::Y02}, {"Y07", R::Y07},
        {"YA", R::YA}, {"YA09", R::YA09}, {"Z", R::Z}, {"Z04", R::Z04}, {"Z07", R::Z07}, {"Z10", R::Z10},
        {"ZA", R::ZA}, {"ZB", R::ZB}, {"ZC", R::ZC}, {"ZC04", R::ZC04}, {"ZC10", R::ZC10},
        {"ZD01", R::ZD01}, {"ZD07", R::ZD07},
    };
    TTabela v;
    for (const auto& [id, h] : t) v.emplace_back(QString::fromLatin1(id), h);
    return v;
  }();
  return tabela;
}

void TNFeRTXT::IndexarLayout() {
  // This ends the life of the row that fLinhaAtual points to. The pointer is valid again only
  // after the next LerRegistro, which LerTxt calls right after indexing.
  fLinhas.clear();
  fLinhas.reserve(std::size_t(LayoutArquivoTXT.size()));
  QHash<QString, int> primeira;  // record id -> first row naming it with fields
  fIdsLeiaute.clear();
  for (const QString& linha : LayoutArquivoTXT) {
    const qsizetype barra = linha.indexOf(QLatin1Char('|'));
    // Position 0 is the mark, so the id starts at 1. Rows without fields are registered too, which
    // lets their lines pass RecusarRegistroDividido. Key 0 is left out, because it would make
    // every text longer than four characters look like a known record.
    if (const quint64 k =
            ChaveRegistroTXT(QStringView(linha).mid(1, (barra < 0 ? linha.size() : barra) - 1).trimmed().toString().toUpper()))
      fIdsLeiaute.insert(k);
    if (barra < 0) continue;  // a row without fields is never found by "§id|"
    const QString registro = linha.mid(1, barra - 1);
    TLinhaLayout l;
    // The index in Campos plus one is the field number, so a piece that does not end in "¨" is
    // kept as an empty name. Dropping it would shift the fields after it: "§B|cUF¨|cNF¨|" gives
    // "cUF", "cNF" and one empty entry.
    for (QStringView campo : QStringView(linha).mid(barra + 1).split(QLatin1Char('|')))
      l.Campos.push_back(campo.endsWith(kFimNomeTXT) ? campo.chopped(1).toString() : QString());
    // When an id has several rows with fields, the first one defines its positions; the others
    // stay in fLinhas but are not reached by id.
    if (!primeira.contains(registro)) primeira.insert(registro, int(fLinhas.size()));
    fLinhas.push_back(std::move(l));
  }
  // Every record id of the rows (those without a handler read nothing but
  // still answer LerCampo), then the handlers.
  fRegistros.clear();
  for (auto r = primeira.cbegin(); r != primeira.cend(); ++r)
    if (const quint64 k = ChaveRegistroTXT(r.key())) fRegistros.insert(k, TRegistroLido{nullptr, r.value()});
  for (const auto& [id, handler] : TRegistrosNFeTXT::Tabela()) {
    // Must run after the loop above, since insert replaces the entry without a handler that the
    // loop made. An id the current layout lacks gets row -1: its handler runs all the same and
    // reads every field as empty.
    fRegistros.insert(ChaveRegistroTXT(id), TRegistroLido{handler, primeira.value(id, -1)});
    // Ids with a handler count as known in every version, so an older or newer name for a record
    // is not refused as a broken line.
    fIdsLeiaute.insert(ChaveRegistroTXT(id));
  }
}

