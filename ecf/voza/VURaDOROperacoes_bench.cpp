// A 200-item coupon through the fiscal printer component on the in-memory
// printer, beside the least work that does the same job in one direct pass:
//  - the in-memory printer alone: the same printer calls with the texts
//    built once;
//  - with the paper-roll image on: those calls plus the same image text
//    (HTML, 48 columns) formatted straight from the item's values;
//  - with the RFD writer on as well: plus the same pending-coupon bytes
//    written whole (temporary file, sync, rename) at each step, and the
//    same record lines with their checksums appended when the next coupon
//    opens.
// Before any timing, each floor's printer calls, image text and files are
// checked equal to the component's.  The synced writes' time follows the
// disk's load of the moment: on a shared machine run with
// --benchmark_enable_random_interleaving=true, and read the CPU ratio too.
#include "ecf/voza/VOZaRFD.h"
#include "ecf/voza/VURaDORFalso.h"
#include "testsupport/BenchMain.h"
#include "voza/base/VOZaUtilBytes.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Three digits are enough for this count, both in the image, where ItemPiso cuts the number to
// three columns, and in the section names that ItemIniPiso writes.
constexpr int kItens = 200;
// Must stay equal to the 2.29 passed to VendeItem in both coupon functions: the floors add in
// whole cents (200 * 229 = 45800, or 458,00) while the printer calls carry doubles.
constexpr qint64 kCentavosItem = 229;  // 2,29

// ---- Direct formatting for the floors ----

// Cents as "1.234,56".
QString ValorBRPiso(qint64 centavos) {
  // Works on non-negative cents. 123456 gives "1234", then a dot at position 1 gives "1.234", and
  // the remainder adds ",56". Under 1000,00 the loop never runs, because size - 3 is not above
  // zero.
  QString inteiro = QString::number(centavos / 100);
  for (qsizetype p = inteiro.size() - 3; p > 0; p -= 3) inteiro.insert(p, QLatin1Char('.'));
  return inteiro + QLatin1Char(',') + QString::number(centavos % 100).rightJustified(2, QLatin1Char('0'));
}

// One 48-column line of the image in HTML: blank pairs and a leading blank as &nbsp;.
void LinhaHTMLPiso(QString& saida, QStringView linha) {
  // A lone leading blank is handled before the loop, which only converts pairs. So " 3" gives
  // "&nbsp;3", while three blanks between words give one converted pair followed by a plain blank.
  qsizetype i = 0;
  if (!linha.isEmpty() && linha.at(0) == QLatin1Char(' ') && !(linha.size() > 1 && linha.at(1) == QLatin1Char(' '))) {
    saida += QLatin1String("&nbsp;");
    i = 1;
  }
  for (; i < linha.size(); ++i) {
    if (linha.at(i) == QLatin1Char(' ') && i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char(' ')) {
      saida += QLatin1String("&nbsp;&nbsp;");
      // Steps over the second blank of the pair, so the loop's own increment lands on the
      // character after it.
      ++i;
    } else {
      saida += linha.at(i);
    }
  }
  saida += QLatin1String("<br>");
}

// Each piece of the image opens and closes its own font tag, as the component's pieces do; one tag
// around the whole coupon would not match its text.
const QString kFontePiso = QStringLiteral("<font size=\"2\" face=\"Lucida Console\">");
const QString kFimFontePiso = QStringLiteral("</font>");

QString DataHoraPiso() { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

// Three pieces: company data, title and column heads. Only the time and the COO vary. The fixed
// texts already hold their blanks in the form LinhaHTMLPiso would give, so three blanks read as
// one pair and a plain blank.
void CabecalhoPiso(QString& b, const QString& dataHora, const QString& coo) {
  b += kFontePiso +
       QLatin1String("<center><b>Nome da Empresa</b></center><center>Nome da Rua , 1234&nbsp;&nbsp;-&nbsp;&nbsp;"
                     "Bairro</center><center>Cidade&nbsp;&nbsp;-&nbsp;&nbsp;UF&nbsp;&nbsp;-&nbsp;&nbsp;99999-999"
                     "</center><center>CNPJ: 01.234.567/0001-22&nbsp;&nbsp;&nbsp;&nbsp;IE: 012.345.678.90</center>"
                     "<table width=100%><tr><td align=left>") +
       dataHora + QLatin1String("</td><td align=right>COO: <b>") + coo +
       QLatin1String("</b></td></tr></table><hr>") + kFimFontePiso;
  b += kFontePiso + QLatin1String("<h2><center>CUPOM FISCAL</center></h2><br>") + kFimFontePiso;
  b += kFontePiso +
       QLatin1String("ITEM&nbsp;&nbsp; CODIGO&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;DESCRICAO<br>QTD&nbsp;&nbsp;&nbsp;&nbsp;"
                     "&nbsp;&nbsp;&nbsp;&nbsp; x UNITARIO&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; Aliq&nbsp;&nbsp;&nbsp;&nbsp; "
                     "VALOR (R$)<br><hr>") +
       kFimFontePiso;
}

// Builds 96 columns and prints them as two lines of 48. The first is 3+1+14+1+29; the second is
// 8+1+2+3+13+1+6+1+13. The true passed to each justify call cuts long values, so one long
// description cannot shift the columns after it.
void ItemPiso(QString& b, int n, const QString& codigo, const QString& descricao, int qtd, qint64 centavos,
              const QString& unidade, const QString& aliquota) {
  // "III CCCCCCCCCCCCCC DDDDDDDDDDDDDDDDDDDDDDDDDDDDDQQQQQQQQ UU x VVVVVVVVVVVVV AAAAAA TTTTTTTTTTTTT"
  const QString linha = QString::number(n).rightJustified(3, QLatin1Char('0'), true) + QLatin1Char(' ') +
                        codigo.leftJustified(14, QLatin1Char(' '), true) + QLatin1Char(' ') +
                        descricao.leftJustified(29, QLatin1Char(' '), true) +
                        QString::number(qtd).rightJustified(8, QLatin1Char(' '), true) + QLatin1Char(' ') +
                        unidade.leftJustified(2, QLatin1Char(' '), true) + QLatin1String(" x ") +
                        ValorBRPiso(centavos).leftJustified(13, QLatin1Char(' '), true) + QLatin1Char(' ') +
                        aliquota.leftJustified(6, QLatin1Char(' '), true) + QLatin1Char(' ') +
                        ValorBRPiso(centavos * qtd).rightJustified(13, QLatin1Char(' '), true);
  b += kFontePiso;
  // first(48) and sliced(48) require at least 48 characters in the line, which the fixed widths
  // above guarantee.
  LinhaHTMLPiso(b, QStringView(linha).first(48));
  LinhaHTMLPiso(b, QStringView(linha).sliced(48));
  b += kFimFontePiso;
}

// The payment line repeats the total because the coupon is paid with the exact amount, so no
// change line is formatted. 45800 prints as "458,00" in both places.
void FimPiso(QString& b, qint64 total, const QString& dataHora) {
  b += kFontePiso + QLatin1String("<h2><center><table width=100%><tr><td align=left>TOTAL&nbsp;&nbsp;R$</td>"
                                  "<td align=right>") +
       ValorBRPiso(total) + QLatin1String("</td></tr></table></center></h2><br>") + kFimFontePiso;
  b += kFontePiso + QLatin1String("<table width=100%><tr><td align=left><b>DINHEIRO</b></td><td align=right>") +
       ValorBRPiso(total) + QLatin1String("</td></tr></table>") + kFimFontePiso;
  b += kFontePiso + QLatin1String("<hr><table width=100%><tr><td align=left>") + dataHora +
       QLatin1String("</td><td align=right>Projeto VOZa: <b>0.9.0a</b></td></tr></table><center>Obrigado Volte "
                     "Sempre</center><hr>") +
       kFimFontePiso;
}

// ---- The pending coupon and its record lines, written directly ----

QByteArray ValorIniPiso(qint64 centavos) {
  // Drops trailing zeros: 229 gives "2,29", 230 gives "2,3" and 45800 gives "458" with no comma.
  // Cents are padded first, so 205 gives "2,05". As the branch needs non-zero cents, at most one
  // zero is cut and the comma never ends the text.
  QByteArray t = QByteArray::number(centavos / 100);
  if (const qint64 c = centavos % 100) {
    t += ',' + QByteArray::number(c).rightJustified(2, '0');
    if (t.endsWith('0')) t.chop(1);
  }
  return t;
}

// The subtotal appears twice, so the header's length depends on it: "0" becomes "458" in two
// places, four bytes more. CupomPiso relies on this function to measure the header it replaces.
QByteArray CabecalhoIniPiso(const QByteArray& data, qint64 subtotal) {
  const QByteArray s = ValorIniPiso(subtotal);
  return "[Cupom]\r\nCOO=123\r\nCCF=45\r\nDataEmissao=" + data + "\r\nDesconto=0\r\nAcrescimo=0\r\nSubTotal=" + s +
         "\r\nTotalLiquido=" + s +
         "\r\nTipoDesconto=V\r\nTipoAcrescimo=V\r\nOdemDA=D\r\nCancelado=N\r\nNomeConsumidor=\r\nDoctoConsumidor=\r\n";
}

// The index counts from zero, so the first item goes under Item_Cupom000 although the image
// numbers it 001. The text opens with a line break, which leaves a blank line between sections.
QByteArray ItemIniPiso(int i, const QString& codigo, const QString& descricao) {
  return "\r\n[Item_Cupom" + QByteArray::number(i).rightJustified(3, '0') + "]\r\nCodigo=" + codigo.toLatin1() +
         "\r\nDescricao=" + descricao.toLatin1() + "\r\nQtd=1\r\nValorUnit=" + ValorIniPiso(kCentavosItem) +
         "\r\nAliquota=F1\r\nUnidade=UN\r\nDesconto=0\r\nAcrescimo=0\r\nCancelado=N\r\n";
}

// The key enters the checksum but is not written: the line, the "|$|" mark and the checksum in
// eight zero-padded digits are the whole output. The caller adds the line end.
QByteArray ComHashPiso(const QByteArray& linha, const QByteArray& chave) {
  return linha + "|$|" + QByteArray::number(CalcularCRC16(linha + chave)).rightJustified(8, '0');
}

// Pads but does not cut: a value with more than w digits widens the record and shifts the fields
// after it.
QByteArray NumPiso(qint64 v, int w) { return QByteArray::number(v).rightJustified(w, '0'); }

// Bytes ready to append to the file of the same name, line ends included: one line for the coupon,
// one for each item and one for the payment.
struct TRegistrosPiso {
  QByteArray e14, e15, e21;
};

// Builds the records from the values held in memory instead of parsing the pending file. The two
// lists must have the same length, since descricoes is indexed by the positions of codigos.
TRegistrosPiso RegistrosPiso(const QByteArray& data, const QStringList& codigos, const QStringList& descricoes,
                             qint64 total, const QByteArray& chave) {
  TRegistrosPiso r;
  // CCF 45 comes before COO 123 here, while the item and payment lines put the COO first. A total
  // of 45800 fills its 14 digits as 00000000045800.
  r.e14 = ComHashPiso("000045000123" + data + NumPiso(total, 14) + "0000000000000V0000000000000V" +
                          NumPiso(total, 14) + "N0000000000000D" + QByteArray(40, ' ') + QByteArray(14, '0'),
                      chave) +
          "\r\n";
  for (int i = 0; i < codigos.size(); ++i) {
    // The break goes between lines and one more closes the block after the loop, so the next
    // append starts on a new line.
    if (i > 0) r.e15 += "\r\n";
    // Padding happens before the checksum is taken, so a change in any field width changes the
    // checksum of the line too.
    r.e15 += ComHashPiso("000123000045" + NumPiso(i + 1, 3) + codigos[i].toLatin1().leftJustified(14, ' ', true) +
                             descricoes[i].toLatin1().leftJustified(100, ' ', true) + "0000100UN " +
                             NumPiso(kCentavosItem, 8) + "0000000000000000" + NumPiso(kCentavosItem, 14) + "F1     N" +
                             QByteArray(33, '0') + "T22",
                         chave);
  }
  r.e15 += "\r\n";
  r.e21 = ComHashPiso("000123000045000010DINHEIRO       " + NumPiso(total, 13) + "N0000000000000", chave) + "\r\n";
  return r;
}

// Stops the program if the file does not open or takes fewer bytes than asked, since a floor that
// skipped part of its output would be timed for less work.
void AcrescentarPiso(const QString& arquivo, const QByteArray& bytes) {
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bytes) != bytes.size()) std::abort();
}

// ---- The run's printers and folders ----

struct TAmbiente {
  // Declared first so that it is destroyed last: the writer and both components are gone before
  // the folder is removed.
  QTemporaryDir pasta;
  // ecf has the writer attached and semRFD does not. Both are declared before rfd, so the writer,
  // which was given a pointer to ecf, is destroyed before it.
  vuradorfalso::TComponenteFalso ecf, semRFD;
  TVOZaRFD rfd;
  // Both components append to this one text, so it must be emptied between runs that are compared
  // or timed separately.
  QString bobina;
  QStringList codigos, descricoes;
  QString logPiso;              // the floor's own copy of the writer's log folder
  bool pisoPendente = false;    // a pending coupon of the floor to record at the next opening
  QByteArray pisoData;          // its date
  qint64 pisoTotal = 0;

  TAmbiente() {
    testsupport::Aplicacao<QCoreApplication>();
    rfd.SetDirRFD(QDir(pasta.path()).filePath(QStringLiteral("RFD")));
    vuradorfalso::SoftwareHouseRFD(rfd);
    rfd.SetECF(&ecf);
    // The handler keeps the address of this object, which therefore must not be copied or moved;
    // Ambiente builds it once on the heap.
    ecf.OnBobinaAdicionaLinhas = [this](const QString& l, const QString&) { bobina += l; };
    ecf.Ativar();
    semRFD.OnBobinaAdicionaLinhas = ecf.OnBobinaAdicionaLinhas;
    semRFD.Ativar();
    vuradorfalso::CompletarIdentificacaoRFD(rfd);
    logPiso = QDir(pasta.path()).filePath(QStringLiteral("piso"));
    QDir().mkpath(logPiso);
    // Item 1 gets code 78900001 and description PRODUTO 1. Both fit their image columns, so
    // nothing is cut in the comparison.
    for (int i = 1; i <= kItens; ++i) {
      codigos << QStringLiteral("789%1").arg(i, 5, 10, QLatin1Char('0'));
      descricoes << QStringLiteral("PRODUTO %1").arg(i);
    }
  }
};

// Built on the first call and shared by every benchmark, so state such as the pending coupon
// carries over from one to the next. The function given to AoTerminar deletes it.
TAmbiente& Ambiente() {
  static TAmbiente* a = [] {
    auto* p = new TAmbiente;
    testsupport::AoTerminar([p] { delete p; });
    return p;
  }();
  return *a;
}

// Leaves its calls in the printer and its text in the shared image; the caller clears both.
void CupomComponente(TAmbiente& a, vuradorfalso::TComponenteFalso& ecf) {
  vuradorfalso::TDriverFalso& d = ecf.D();
  const QString fa = QStringLiteral("FF"), un = QStringLiteral("UN"), vazio;
  ecf.AbreCupom(vazio, vazio, vazio, false);
  for (int i = 0; i < kItens; ++i) {
    ecf.VendeItem(a.codigos[i], a.descricoes[i], fa, 1, 2.29, 0, un, vazio, vazio, 0);
    // The running total is set by hand on the in-memory printer, after each sale and before the
    // subtotal step: after three items it is 6.87.
    d.ValorSubtotal = (i + 1) * 2.29;
  }
  ecf.SubtotalizaCupom(0, "");
  ecf.EfetuaPagamento(QStringLiteral("01"), kItens * 2.29, "", false, 0);
  ecf.FechaCupom("", 0);
}

// The printer calls, the image text when Bobina, and the RFD files when Log names their folder.
void CupomPiso(TAmbiente& a, vuradorfalso::TDriverFalso& d, QString* bobina, const QString& log) {
  // The printer takes the index its table gives "FF"; the image shows the code as sold.
  const QString ff = QStringLiteral("FF"), f1 = QStringLiteral("F1"), un = QStringLiteral("UN"), pct = QStringLiteral("%"),
                desc = QStringLiteral("D"), fpg = QStringLiteral("01");
  // Same digits as the CNPJ in the header, without punctuation. It must match the key the writer
  // uses, or the record files differ in ConferirPisos.
  const QByteArray chave = QByteArrayLiteral("01234567000122");
  const QString arqCupom = log.isEmpty() ? QString() : log + QStringLiteral("/cupom.ini");
  QString dataHora;
  QByteArray ini, data;
  if (!log.isEmpty()) {
    // The previous coupon is recorded before the printer opens the new one. Its pending file is
    // removed only after the three appends, so it is still there if one of them stops the program.
    if (a.pisoPendente) {
      const TRegistrosPiso r = RegistrosPiso(a.pisoData, a.codigos, a.descricoes, a.pisoTotal, chave);
      AcrescentarPiso(log + QStringLiteral("/e14.txt"), r.e14);
      AcrescentarPiso(log + QStringLiteral("/e15.txt"), r.e15);
      AcrescentarPiso(log + QStringLiteral("/e21.txt"), r.e21);
      QFile::remove(arqCupom);
    }
    data = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
  }
  d.AbreCupom();
  if (bobina) {
    dataHora = DataHoraPiso();
    // The number is read after AbreCupom, so it belongs to the coupon just opened.
    CabecalhoPiso(*bobina, dataHora, d.NumCupom());
  }
  if (!log.isEmpty()) {
    // ini holds the whole pending coupon in memory and is written in full each time: 1 opening,
    // 200 items and 3 closing steps make 204 writes per coupon, the item writes growing with i.
    ini = CabecalhoIniPiso(data, 0);
    GravarArquivoInteiro(arqCupom, ini);
  }
  for (int i = 0; i < kItens; ++i) {
    d.VendeItem(a.codigos[i], a.descricoes[i], f1, 1, 2.29, 0, un, pct, desc, 0);
    if (bobina) ItemPiso(*bobina, i + 1, a.codigos[i], a.descricoes[i], 1, kCentavosItem, un, ff);
    if (!log.isEmpty()) {
      ini += ItemIniPiso(i, a.codigos[i], a.descricoes[i]);
      GravarArquivoInteiro(arqCupom, ini);
    }
  }
  // Cents serve the texts and files, while the printer gets kItens * 2.29, the same expression as
  // in CupomComponente, so the recorded calls match exactly.
  const qint64 total = kItens * kCentavosItem;
  d.SubtotalizaCupom(0, "");
  d.EfetuaPagamento(fpg, kItens * 2.29, "", false, 0);
  d.FechaCupom("\n", 0);  // the empty message as the component sends it: one line
  if (bobina) FimPiso(*bobina, total, dataHora);
  if (!log.isEmpty()) {
    const QByteArray cab = CabecalhoIniPiso(data, total);
    // The old header is measured by building it again with subtotal 0; the items after it keep
    // their bytes and only move.
    ini.replace(0, CabecalhoIniPiso(data, 0).size(), cab);
    GravarArquivoInteiro(arqCupom, ini);  // subtotal
    ini += "\r\n[Pagamento_Cupom00]\r\nDescricao=DINHEIRO\r\nValorPago=" + ValorIniPiso(total) + "\r\n";
    GravarArquivoInteiro(arqCupom, ini);  // payment
    // Same bytes as the write before, but still needed: without it the floor would do one synced
    // write less per coupon, and the comparison of file contents would not show it.
    GravarArquivoInteiro(arqCupom, ini);  // closing
    // Left for the next call that writes files, so outside the first coupon each timed one also
    // pays for the records of the coupon before it.
    a.pisoPendente = true;
    a.pisoData = data;
    a.pisoTotal = total;
  }
}

// A file that cannot be opened reads as empty bytes.
QByteArray Conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

[[noreturn]] void Diferente(const char* o_que) {
  std::fprintf(stderr, "O piso difere do componente: %s\n", o_que);
  std::abort();
}

// One coupon each way on fresh state, compared. Run once, before the first timing.
void ConferirPisos() {
  // Each benchmark calls this before its loop; the flag makes the first call do the work and the
  // others return at once.
  static bool conferido = false;
  if (conferido) return;
  conferido = true;
  TAmbiente& a = Ambiente();
  const QString logRFD = QDir(a.rfd.DirRFD()).filePath(QStringLiteral("P0512345.678/log"));
  const QStringList arquivos{QStringLiteral("cupom.ini"), QStringLiteral("e14.txt"), QStringLiteral("e15.txt"),
                             QStringLiteral("e21.txt")};
  {
    // The record files are only ever appended to by the floor, so old lines are removed to leave
    // just those of the coupons below.
    for (const QString& f : arquivos) {
      QFile::remove(QDir(logRFD).filePath(f));
      QFile::remove(QDir(a.logPiso).filePath(f));
    }
    a.pisoPendente = false;
    vuradorfalso::TDriverFalso& d = a.ecf.D();
    d.Chamadas.clear();
    a.bobina.clear();
    // Two coupons are needed: records are written when the next coupon opens, so the second
    // opening records the first coupon and its own data stays in cupom.ini.
    CupomComponente(a, a.ecf);
    CupomComponente(a, a.ecf);
    const QStringList chamadasComponente = d.Chamadas;
    // The image holds the time of day, which the two runs read apart.
    static const QRegularExpression kHora(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    const QString bobinaComponente = QString(a.bobina).replace(kHora, QStringLiteral("<hora>"));
    d.Chamadas.clear();
    QString bobinaPiso;
    // Runs on the same printer object as the component, so the counters and texts read from it
    // come from one source.
    CupomPiso(a, d, &bobinaPiso, a.logPiso);
    CupomPiso(a, d, &bobinaPiso, a.logPiso);
    bobinaPiso.replace(kHora, QStringLiteral("<hora>"));
    const QStringList chamadasPiso = d.Chamadas;
    d.Chamadas.clear();
    a.bobina.clear();
    if (bobinaComponente != bobinaPiso) {
      qsizetype k = 0;
      while (k < bobinaComponente.size() && k < bobinaPiso.size() && bobinaComponente[k] == bobinaPiso[k]) ++k;
      // Shows up to 160 characters of each text, starting 60 before the first difference k.
      std::fprintf(stderr, "%lld: [%s] [%s]\n", static_cast<long long>(k), qPrintable(bobinaComponente.mid(k - 60, 160)),
                   qPrintable(bobinaPiso.mid(k - 60, 160)));
      Diferente("texto da bobina");
    }
    CupomComponente(a, a.semRFD);
    CupomComponente(a, a.semRFD);
    // Only the image of this component is compared; its calls are dropped so they do not pile up
    // before the timing.
    a.semRFD.D().Chamadas.clear();
    if (QString(a.bobina).replace(kHora, QStringLiteral("<hora>")) != bobinaPiso)
      Diferente("texto da bobina sem o RFD");
    a.bobina.clear();
    if (chamadasComponente != chamadasPiso) {
      // value(k) past the end gives an empty string, so a list that is merely longer is reported
      // at its first extra call.
      for (int k = 0; k < qMax(chamadasComponente.size(), chamadasPiso.size()); ++k)
        if (chamadasComponente.value(k) != chamadasPiso.value(k)) {
          // Percent encoding makes line breaks visible: "\n" prints as %0A.
          std::fprintf(stderr, "%d: [%s] [%s]\n", k,
                       chamadasComponente.value(k).toUtf8().toPercentEncoding().constData(),
                       chamadasPiso.value(k).toUtf8().toPercentEncoding().constData());
          break;
        }
      Diferente("chamadas à impressora");
    }
    for (const QString& f : arquivos)
      if (Conteudo(QDir(logRFD).filePath(f)) != Conteudo(QDir(a.logPiso).filePath(f)))
        Diferente(qPrintable(f));
    return;
  }
}

void Cupom(benchmark::State& state, vuradorfalso::TComponenteFalso& ecf) {
  ConferirPisos();
  TAmbiente& a = Ambiente();
  vuradorfalso::TDriverFalso& d = ecf.D();
  // The clearing is inside the timed loop here and in Piso alike, so both sides pay for it and
  // neither list grows with the number of iterations.
  for (auto _ : state) {
    CupomComponente(a, ecf);
    benchmark::DoNotOptimize(a.bobina.size());
    d.Chamadas.clear();
    a.bobina.clear();
  }
}

void Piso(benchmark::State& state, bool bobina, bool rfd) {
  ConferirPisos();
  TAmbiente& a = Ambiente();
  vuradorfalso::TDriverFalso& d = a.ecf.D();
  QString texto;
  for (auto _ : state) {
    // A null image pointer and an empty folder name switch off their parts of CupomPiso, so one
    // function serves the three floors. The calls go straight to the printer, without the
    // component.
    CupomPiso(a, d, bobina ? &texto : nullptr, rfd ? a.logPiso : QString());
    benchmark::DoNotOptimize(texto.size());
    benchmark::DoNotOptimize(d.Chamadas.size());
    d.Chamadas.clear();
    texto.clear();
  }
}

// Memo and RFD on: the pending coupon file is written whole (and synced) at each item.
void BM_CupomComponente(benchmark::State& state) { Cupom(state, Ambiente().ecf); }
BENCHMARK(BM_CupomComponente)->Unit(benchmark::kMillisecond);

void BM_PisoBobinaRFD(benchmark::State& state) { Piso(state, true, true); }
BENCHMARK(BM_PisoBobinaRFD)->Unit(benchmark::kMillisecond);

// Memo on, no RFD writer.
void BM_CupomComponenteSemRFD(benchmark::State& state) { Cupom(state, Ambiente().semRFD); }
BENCHMARK(BM_CupomComponenteSemRFD)->Unit(benchmark::kMillisecond);

void BM_PisoBobina(benchmark::State& state) { Piso(state, true, false); }
BENCHMARK(BM_PisoBobina)->Unit(benchmark::kMillisecond);

// The in-memory printer alone.
void BM_CupomDriverFalso(benchmark::State& state) { Piso(state, false, false); }
BENCHMARK(BM_CupomDriverFalso)->Unit(benchmark::kMillisecond);

}  // namespace

// Each component run is paired with the floor that produces the same output and given a limit. The
// last two pairs set them against the printer alone, with no limit text.
TARV_BENCH_RAZAO("BM_CupomComponente", "BM_PisoBobinaRFD", "<= 3x");
TARV_BENCH_RAZAO("BM_CupomComponenteSemRFD", "BM_PisoBobina", "<= 3x");
TARV_BENCH_RAZAO("BM_CupomComponente", "BM_CupomDriverFalso", "");
TARV_BENCH_RAZAO("BM_CupomComponenteSemRFD", "BM_CupomDriverFalso", "");
