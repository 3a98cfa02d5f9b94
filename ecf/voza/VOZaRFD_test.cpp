// The daily RFD file of a printer without tape memory, written from the
// component's documents on the in-memory printer: the record lines and their
// checksums, the day's file, its signature and the default names table.
#include "ecf/ECFTeste.h"
#include "ecf/voza/VOZaRFD.h"
#include "ecf/voza/VURaDORFalso.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using vuradorfalso::TComponenteFalso;

namespace {

// Appended to the text of a record line before its checksum is taken, and expected again in the
// E02 record of the day's file.
const char kCNPJ[] = "01234567000122";

// CRC-16/ARC: reflected polynomial 0xA001, initial value 0.
quint16 Crc16Arc(const QByteArray& dados) {
  // Bits are shifted out on the right, so the polynomial is in its reflected form. The standard
  // check text "123456789" gives 0xBB3D.
  quint16 crc = 0;
  for (const char c : dados) {
    crc ^= quint8(c);
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
  }
  return crc;
}

QStringList Linhas(const QString& arquivo) {
  // Latin-1 maps each byte to one character, so the column numbers used in the tests are also byte
  // offsets.
  QString t = QString::fromLatin1(ecftest::LerArquivo(arquivo));
  // The signature line is the last 259 characters (its hexadecimal may hold "EAD").
  if (t.size() >= 259 && t.mid(t.size() - 259, 3) == QLatin1String("EAD")) t.chop(259);
  // A text ending in CR LF splits into one empty last element, which is dropped. An empty text
  // gives an empty list, and the tests catch that with their emptiness and size checks.
  QStringList l = t.split(QStringLiteral("\r\n"));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

QStringList ComTipo(const QStringList& linhas, const QString& tipo) {
  QStringList r;
  // File order is kept, so an index into the result is the position among the records of that
  // type.
  for (const QString& l : linhas)
    if (l.startsWith(tipo)) r << l;
  return r;
}

// The RFD writer linked to the component on the in-memory printer, with its
// identification complete, in a folder of its own.
struct Ambiente {
  // Members are destroyed in reverse order: the writer goes first, then the component, and the
  // folder last, once nothing can write into it. ComponenteLiberadoAntes covers the opposite order
  // of writer and component.
  QTemporaryDir pasta;
  TComponenteFalso ecf;
  TVOZaRFD rfd;

  Ambiente() {
    rfd.SetDirRFD(QDir(pasta.path()).filePath(QStringLiteral("RFD")));
    vuradorfalso::SoftwareHouseRFD(rfd);
    // The callback fills the key when the writer asks for it; the day's file cannot be signed
    // without one.
    rfd.OnGetKeyRSA() = [](QByteArray& k) { k = ecftest::LerArquivo(ecftest::Testdata(QStringLiteral("chave_teste.pem"))); };
    rfd.SetECF(&ecf);
    ecf.Ativar();
    vuradorfalso::CompletarIdentificacaoRFD(rfd);
  }
  QString Log(const char* nome) const { return QDir(rfd.DirECFLog()).filePath(QLatin1String(nome)); }

  void Cupom() {
    ecf.AbreCupom(QString(), QString(), QString(), false);
    // This item names its unit and the next one leaves it empty, so the records must show "KG "
    // for the first and the default "UN " for the second.
    ecf.VendeItem(QStringLiteral("7891"), QStringLiteral("ARROZ"), QStringLiteral("FF"), 1.5, 2.999, 0,
                  QStringLiteral("KG"), QString(), QString(), 0);
    ecf.VendeItem(QStringLiteral("12"), QStringLiteral("BALA"), QStringLiteral("FF"), 3, 0.335, 0, QString(), QString(),
                  QString(), 0);
    // The subtotal of the in-memory printer is set by hand; the two payments, 3 and 2.5, add up to
    // it.
    ecf.D().ValorSubtotal = 5.50;
    ecf.SubtotalizaCupom(0, "");
    ecf.EfetuaPagamento(QStringLiteral("01"), 3, "", false, 0);
    ecf.EfetuaPagamento(QStringLiteral("02"), 2.5, "", false, 0);
    ecf.FechaCupom("", 0);
  }

  QByteArray DadosZ() const {
    // The counters are those before the reduction: CRZ 12 and COO 345 must come out as 000013 and
    // 000346 in the E12 record, while CRO 1 stays as it is.
    return "[ECF]\r\nNumCRZ=12\r\nNumCOO=345\r\nNumCRO=1\r\nDataMovimento=14/03/26\r\n"
           "[Totalizadores]\r\nVendaBruta=5,50\r\nGrandeTotal=1000,00\r\nTotalDescontos=0,10\r\n"
           "TotalAcrescimos=0,20\r\nTotalCancelamentos=0,30\r\nTotalNaoFiscal=0,40\r\n"
           "[OutrasICMS]\r\nTotalSubstituicaoTributaria=5,50\r\nTotalIsencao=0,60\r\nTotalNaoTributado=0,70\r\n"
           "[Aliquotas]\r\n01T1700=1,00\r\n02S0500=2,00\r\n";
  }
};

TEST(VOZaRFD, DiaSemDocumentoNaoGeraArquivo) {
  Ambiente a;
  // The movement date moves on from the 14th with no record written. Opening the coupon makes the
  // writer notice it: DiaMov advances, but the 14th gets no file.
  a.ecf.D().Movimento = QDateTime(QDate(2026, 3, 15), QTime());
  a.ecf.AbreCupom(QString(), QString(), QString(), false);
  EXPECT_FALSE(QFileInfo::exists(a.rfd.NomeArqRFD(QDateTime(QDate(2026, 3, 14), QTime()))));
  EXPECT_EQ(QDate(2026, 3, 15), a.rfd.DiaMov().date());
}

TEST(VOZaRFD, PastaDoECFSoComLetrasEDigitos) {
  QTemporaryDir pasta;
  TComponenteFalso ecf;
  TVOZaRFD rfd;
  rfd.SetDirRFD(pasta.path());
  rfd.SetECF(&ecf);
  ecf.Ativar();
  ecf.Desativar();
  // The folder name is worked out on activation, so the serial number changes while the component
  // is inactive. Dots, slashes, colon and asterisk are dropped, leaving EP0512 as a single folder
  // directly below DirRFD.
  ecf.D().Valores[QStringLiteral("NumSerie")] = QStringLiteral("../E:P\\05*12");
  ecf.Ativar();
  EXPECT_EQ(QDir(pasta.path()).filePath(QStringLiteral("EP0512")), rfd.DirECF());
  EXPECT_TRUE(QFileInfo(rfd.DirECFLog()).isDir());
}

TEST(VOZaRFD, LinhasDoDiaComSomaDeVerificacao) {
  Ambiente a;
  a.Cupom();
  // The coupon stays pending until the next document.
  EXPECT_TRUE(QFileInfo::exists(a.Log("cupom.ini")));
  EXPECT_FALSE(QFileInfo::exists(a.Log("e14.txt")));
  // The X report is the next document: it moves the pending coupon into the record files and then
  // adds its own line to e16.txt.
  a.ecf.LeituraX();
  EXPECT_FALSE(QFileInfo::exists(a.Log("cupom.ini")));
  for (const char* arq : {"e14.txt", "e15.txt", "e16.txt", "e21.txt"}) {
    const QStringList linhas = Linhas(a.Log(arq));
    ASSERT_FALSE(linhas.isEmpty()) << arq;
    for (const QString& l : linhas) {
      const qsizetype h = l.indexOf(QStringLiteral("|$|"));
      ASSERT_GT(h, 0) << l.toStdString();
      // The checksum covers the text before "|$|" followed by the CNPJ, without the separator. It
      // is written in decimal, at most 65535, so the eight digits start with at least three zeros.
      const QString soma = QString::number(Crc16Arc(l.left(h).toLatin1() + kCNPJ)).rightJustified(8, QLatin1Char('0'));
      EXPECT_EQ(soma, l.mid(h + 3)) << arq;
    }
  }
  const QStringList e15 = Linhas(a.Log("e15.txt"));
  ASSERT_EQ(2, e15.size());
  // 1.5 x 2.999: quantity with 2 decimals, price with 3.
  EXPECT_EQ(QStringLiteral("0000150"), e15[0].mid(129, 7));
  EXPECT_EQ(QStringLiteral("KG "), e15[0].mid(136, 3));
  EXPECT_EQ(QStringLiteral("00002999"), e15[0].mid(139, 8));
  // T for truncation, then the decimals of the quantity (2) and of the unit price (3).
  EXPECT_EQ(QStringLiteral("T23"), e15[0].mid(218, 3));
  // 3 x 0.335 on a truncating printer: 1.005 gives 1.00.
  EXPECT_EQ(QStringLiteral("0000300"), e15[1].mid(129, 7));
  EXPECT_EQ(QStringLiteral("UN "), e15[1].mid(136, 3));
  EXPECT_EQ(QStringLiteral("00000335"), e15[1].mid(139, 8));
  EXPECT_EQ(QStringLiteral("00000000000100"), e15[1].mid(163, 14));
  EXPECT_EQ(QStringLiteral("T23"), e15[1].mid(218, 3));
  EXPECT_EQ(2, Linhas(a.Log("e21.txt")).size());
  // Log lines carry neither the record type nor the printer's identification; those 46 characters
  // are put in front when the day's file is built.
  EXPECT_EQ(QStringLiteral("0001230000100000000000000000LX"), Linhas(a.Log("e16.txt")).at(0).left(30));
}

TEST(VOZaRFD, ArquivoDoDiaNaReducaoZ) {
  Ambiente a;
  a.Cupom();
  a.ecf.LeituraX();
  // A line edited by hand keeps its old checksum.
  QStringList e15 = Linhas(a.Log("e15.txt"));
  // The replacement has the same length, so all columns stay in place and only the checksum stops
  // matching.
  e15[0].replace(QStringLiteral("ARROZ"), QStringLiteral("ARROX"));
  {
    // The block closes the file, so its content is on disk before ReducaoZ reads it.
    QFile f(a.Log("e15.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((e15.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  }
  a.rfd.ReducaoZ(a.DadosZ());
  const QString arq = a.rfd.NomeArqRFD(QDateTime(QDate(2026, 3, 14), QTime()));
  ASSERT_TRUE(QFileInfo::exists(arq));
  QString detalhe;
  EXPECT_TRUE(ecftest::EADConfere(arq, &detalhe)) << detalhe.toStdString();
  const QByteArray bruto = ecftest::LerArquivo(arq);
  // The signature must end the file: Linhas looks for it exactly 259 characters before the end.
  EXPECT_FALSE(bruto.endsWith("\n"));

  const QStringList r = Linhas(arq);
  const QString serie = QStringLiteral("EP0512345678        ");
  const QString modelo = QStringLiteral("TM-T88 FBII         ");
  const QString prefixo = serie + QLatin1Char(' ') + modelo + QStringLiteral("01");
  ASSERT_GE(r.size(), 3);
  EXPECT_EQ(QStringLiteral("E00") + serie + QStringLiteral(" 01ECF-IF EPSON               ") + modelo, r[0].left(73));
  EXPECT_TRUE(r[1].startsWith(QStringLiteral("E01")));
  EXPECT_TRUE(r[2].startsWith(QStringLiteral("E02") + serie + QLatin1Char(' ') + modelo + kCNPJ));

  const QStringList e12 = ComTipo(r, QStringLiteral("E12"));
  ASSERT_EQ(1, e12.size());
  EXPECT_EQ(QStringLiteral("E12") + prefixo + QStringLiteral("000013000346000001") + QStringLiteral("20260314"),
            e12[0].left(46 + 26));

  QStringList codigos;
  for (const QString& l : ComTipo(r, QStringLiteral("E13"))) {
    EXPECT_EQ(QStringLiteral("E13") + prefixo + QStringLiteral("000013"), l.left(52));
    codigos << l.mid(52, 7).trimmed();
  }
  // The codes come in ascending order, although the rates stand last in the Z data.
  EXPECT_EQ((QStringList{"01T1700", "02S0500", "AT", "Can-T", "DT", "F1", "I1", "N1", "OPNF"}), codigos);
  // Index 5 is F1, the tax substitution total: 5,50 becomes 550 cents in 13 digits.
  EXPECT_EQ(QStringLiteral("0000000000550"), ComTipo(r, QStringLiteral("E13")).at(5).mid(59));

  const QStringList e14 = ComTipo(r, QStringLiteral("E14"));
  ASSERT_EQ(1, e14.size());
  // E14 has the CCF (45) before the COO (123); the item records below have them the other way
  // round.
  EXPECT_EQ(QStringLiteral("E14") + prefixo + QStringLiteral("000045000123"), e14[0].left(58));

  const QStringList i15 = ComTipo(r, QStringLiteral("E15"));
  ASSERT_EQ(2, i15.size());
  // The edited line is still included, but the spaces of its model field become question marks,
  // which reveals the mismatch. The untouched second item keeps the normal prefix.
  EXPECT_EQ(QStringLiteral("E15") + serie + QStringLiteral(" TM-T88?FBII?????????01000123000045001"),
            i15[0].left(61));
  EXPECT_EQ(QStringLiteral("E15") + prefixo + QStringLiteral("000123000045002"), i15[1].left(61));
  EXPECT_FALSE(i15[0].contains(QStringLiteral("|$|")));

  EXPECT_EQ(2, ComTipo(r, QStringLiteral("E16")).size());  // LX and RZ
  EXPECT_EQ(2, ComTipo(r, QStringLiteral("E21")).size());
  // The day's records went into the file.
  EXPECT_FALSE(QFileInfo::exists(a.Log("e14.txt")));
  EXPECT_FALSE(QFileInfo::exists(a.Log("e15.txt")));
}

TEST(VOZaRFD, CancelamentoMarcaALinhaDoCOO) {
  Ambiente a;
  a.Cupom();
  // A new COO tells the two coupons apart, as the cancellation finds its line by that number.
  a.ecf.D().Valores[QStringLiteral("NumCupom")] = QStringLiteral("000124");
  a.Cupom();
  a.ecf.LeituraX();
  const QStringList antes = Linhas(a.Log("e14.txt"));
  ASSERT_EQ(2, antes.size());
  a.rfd.CancelaCupom(123);
  const QStringList depois = Linhas(a.Log("e14.txt"));
  ASSERT_EQ(2, depois.size());
  // Column 76 of the log line holds the cancellation flag. The checksum must be renewed with it,
  // or the line would count as edited by hand.
  EXPECT_EQ(QLatin1Char('S'), depois[0].at(76));
  EXPECT_EQ(antes[0].left(76), depois[0].left(76));
  const qsizetype h = depois[0].indexOf(QStringLiteral("|$|"));
  EXPECT_EQ(QString::number(Crc16Arc(depois[0].left(h).toLatin1() + kCNPJ)).rightJustified(8, QLatin1Char('0')),
            depois[0].mid(h + 3));
  EXPECT_EQ(antes[1], depois[1]);

  // Taken before the failing call, to prove that an unknown COO leaves the file unchanged byte for
  // byte.
  const QByteArray bytes = ecftest::LerArquivo(a.Log("e14.txt"));
  EXPECT_EQ(QStringLiteral("Cupom de COO 000999 não encontrado nos registros do dia; nada foi alterado."),
            testsupport::MensagemErro([&] { a.rfd.CancelaCupom(999); }));
  EXPECT_EQ(bytes, ecftest::LerArquivo(a.Log("e14.txt")));
}

TEST(VOZaRFD, CancelamentoDoCupomPendente) {
  Ambiente a;
  a.Cupom();
  // No further document is needed here: cancelling the pending coupon writes its record at once,
  // already marked S, and removes cupom.ini.
  a.rfd.CancelaCupom(123);
  EXPECT_FALSE(QFileInfo::exists(a.Log("cupom.ini")));
  const QStringList e14 = Linhas(a.Log("e14.txt"));
  ASSERT_EQ(1, e14.size());
  EXPECT_EQ(QLatin1Char('S'), e14[0].at(76));
}

TEST(VOZaRFD, TabelaPadraoDeMarcasEModelos) {
  Ambiente a;
  const QByteArray esperado = ecftest::LerArquivo(ecftest::Testdata(QStringLiteral("rfdid_padrao.ini")));
  ASSERT_FALSE(esperado.isEmpty());
  EXPECT_EQ(esperado, ecftest::LerArquivo(a.rfd.ArqRFDID()));
  // The full identifier gives maker and model, the two-letter one only the maker. The next test
  // relies on this to get an identification without a model.
  EXPECT_EQ(QStringLiteral("EPSON | TM-T88 FBII"), a.rfd.AchaRFDID(QStringLiteral("EP5")));
  EXPECT_EQ(QStringLiteral("EPSON"), a.rfd.AchaRFDID(QStringLiteral("EP")));
}

TEST(VOZaRFD, IdentificacaoIncompletaRecusaDocumentos) {
  Ambiente a;
  a.rfd.ECF_RFDID = QStringLiteral("EP");
  // An invalid date counts as not filled in. Both faults must appear in the same message, so the
  // check does not stop at the first.
  a.rfd.CONT_DataHoraCadastro = QDateTime();
  const QString m = testsupport::MensagemErro([&] { a.rfd.VerificaParametros(); });
  EXPECT_TRUE(m.contains(QStringLiteral("RFDID (EP) não especifica o modelo."))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("Data/Hora do Cadastro, "))) << m.toStdString();
  EXPECT_TRUE(m.startsWith(QStringLiteral("Arquivo \"VOZaRFD.ini\" não configurado corretamente"))) << m.toStdString();
}

TEST(VOZaRFD, ComponenteLiberadoAntes) {
  QTemporaryDir pasta;
  auto rfd = std::make_unique<TVOZaRFD>();
  {
    // The component dies at the end of this block while still linked. Its notice must clear the
    // writer's pointer, which would otherwise dangle when the writer is destroyed.
    TComponenteFalso ecf;
    rfd->SetDirRFD(pasta.path());
    rfd->SetECF(&ecf);
    ecf.Ativar();
  }
  EXPECT_EQ(nullptr, rfd->ECF());
  rfd.reset();
}

}  // namespace
