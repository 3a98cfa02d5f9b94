/*
 * Runs the EscECF driver against a simulated printer and checks both sides of the exchange.
 * Registrador scripts the answer to a register, Armar makes commands fail, and sim.Com changes the
 * simulator's state; D() then gives the driver whose values are compared. Comandos hands over the
 * frames sent since its last call, so a bare call to it drops what earlier steps sent, and the
 * lists expected from Comandos(true) hold no 26 register reads. What the driver learns on
 * activation, such as brand and columns, has to be scripted before Ativar.
 */
#include "ecf/voza/drivers/escecf/EscECFTeste.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QFile>

using testsupport::FalhaSimulada;
using testsupport::MensagemErro;

namespace {

// Adds nothing to the shared fixture: it gives this suite its name, while ecf, sim, proto, D() and
// the helpers come from the base.
class DriverEscECF : public escecfteste::ImpressoraEscECF {};

// The brand is matched whatever its case: ePSON already gives page 850 and 57 columns. Price
// decimals of 4 come out as 3, and unreadable ones fall back to 2 for the price and 3 for the
// quantity. The footer grows from 8 to 20 lines for Bematech between versions 01.00.01 and
// 01.00.02.
TEST_F(DriverEscECF, FabricanteDecimaisEVersao) {
  struct Caso {
    const char* Marca;
    const char* Decimais;  // price, quantity
    int Pagina, Colunas, Preco, Qtd, Rodape;
    const char* Versao;
  };
  const Caso casos[] = {
      {"ePSON", "4|2", 850, 57, 3, 2, 8, "01.00.00"},
      {"", "x|y", 1252, 48, 2, 3, 8, "01.00.00"},
      {"BEMATECH", "2|3", 1252, 48, 2, 3, 8, "01.00.01"},
      {"Bematech", "2|3", 1252, 48, 2, 3, 20, "01.00.02"},
  };
  for (const Caso& c : casos) {
    const QByteArray d(c.Decimais);
    // Decimais carries its own separator, so it fills two fields of the register, the price's and
    // the quantity's.
    Registrador("15|0", QByteArray(c.Marca) + "|M|||002|||||||" + d + "|" + c.Versao + "|||||01.00|");
    ecf.Ativar();
    EXPECT_EQ(c.Pagina, D().PaginaDeCodigo) << c.Marca;
    EXPECT_EQ(c.Colunas, D().Colunas()) << c.Marca;
    EXPECT_EQ(c.Preco, D().DecimaisPreco()) << c.Marca;
    EXPECT_EQ(c.Qtd, D().DecimaisQtd()) << c.Marca;
    EXPECT_EQ(c.Rodape, D().NumMaxLinhasRodape()) << c.Marca;
    EXPECT_EQ(QString::fromLatin1(c.Marca).isEmpty() ? QStringLiteral("EscECF") : QString::fromLatin1(c.Marca),
              D().ModeloStr());
    EXPECT_EQ(QStringLiteral("002"), D().NumECF());
    ecf.Desativar();
    // The page outlives Desativar, so the 850 left by the first row would otherwise reach the rows
    // that expect 1252.
    D().PaginaDeCodigo = 1252;
  }
}

TEST_F(DriverEscECF, EstadoPeloRegistrador165) {
  Ativar();
  struct Caso {
    const char* Valor;
    TVURaDOREstado Estado;
  };
  // 33 is a number without a state of its own and x is no number; both end as estDesconhecido
  // instead of raising.
  const Caso casos[] = {{"0", estLivre},      {"10", estVenda},    {"21", estPagamento}, {"20", estNaoFiscal},
                        {"31", estRelatorio}, {"33", estDesconhecido}, {"x", estDesconhecido}};
  for (const Caso& c : casos) {
    Registrador("16|5", QByteArray(c.Valor) + "|");
    EXPECT_EQ(c.Estado, D().Estado()) << c.Valor;
  }
  // A free printer with its day to be closed; blocked by register 16|4.
  Registrador("16|5", "0|");
  // With 16|5 at 0 the second field of register 8 decides: 2 asks for the reduction. The value 3
  // in 16|4 does not block by itself, since with 1 in that field the printer is still free; with 5
  // it is blocked.
  Registrador("8", "02032026|2|1|0|");
  EXPECT_EQ(estRequerZ, D().Estado());
  Registrador("8", "02032026|1|1|0|");
  Registrador("16|4", "3|");
  EXPECT_EQ(estLivre, D().Estado());
  Registrador("8", "02032026|5|1|0|");
  EXPECT_EQ(estBloqueada, D().Estado());
}

// The sale is 2 x 2.50 = 5.00, kept in the file as 500 cents, and only 2.00 of it is paid, so
// subtotal and amount paid can't be mistaken for each other after the restart.
TEST_F(DriverEscECF, ArquivoDeMemoriaSobreviveAoReinicio) {
  Ativar();
  D().AbreCupom();
  D().VendeItem(QStringLiteral("1"), QStringLiteral("AGUA"), QStringLiteral("T01"), 2, 2.5, 0, QStringLiteral("UN"),
                QStringLiteral("%"), QStringLiteral("D"), -1);
  D().SubtotalizaCupom(0, QByteArray());
  D().EfetuaPagamento(QStringLiteral("1"), 2, QByteArray(), false, 1);
  EXPECT_DOUBLE_EQ(5, D().Subtotal());
  EXPECT_DOUBLE_EQ(2, D().TotalPago());
  // Written whole every time: the file holds the last values.
  const QByteArray arquivo = [this] {
    QFile f(D().ArqMemoria());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  EXPECT_TRUE(arquivo.contains("SubTotal=500\r\n")) << arquivo.toStdString();
  EXPECT_TRUE(arquivo.contains("VendaBruta=500\r\n")) << arquivo.toStdString();
  ecf.Desativar();
  // The same day's file: the coupon's totals come back.
  ecf.Ativar();
  EXPECT_DOUBLE_EQ(5, D().Subtotal());
  EXPECT_DOUBLE_EQ(2, D().TotalPago());
  ecf.Desativar();
  // Another gross sale: the file belongs to another day, it is emptied.
  sim.Com([this](auto&) { proto->VendaBruta = 99; });
  // The gross sale is compared on activation, which is why the simulator's value changes while the
  // component is inactive. 99 does not match the 500 in the file, so both totals return to zero.
  ecf.Ativar();
  EXPECT_DOUBLE_EQ(0, D().Subtotal());
  EXPECT_DOUBLE_EQ(0, D().TotalPago());
}

TEST_F(DriverEscECF, LeitoresDosRegistradores) {
  Ativar();
  // Day, month, year and time run together without separators; the V after them is what turns
  // HorarioVerao true.
  Registrador("9", "02032026102030V|");
  EXPECT_EQ(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)), D().DataHora());
  EXPECT_TRUE(D().HorarioVerao());
  EXPECT_EQ(QStringLiteral("000041"), D().NumCupom());
  Registrador("4|1", "1|123456|");
  EXPECT_DOUBLE_EQ(1234.56, D().GrandeTotal());
  Registrador("8", "01032026|0|000030|0|");
  EXPECT_EQ(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), D().DataMovimento());
  EXPECT_EQ(QStringLiteral("000030"), D().NumCOOInicial());
  // Names and amounts in cents alternate: F1 with 1000 gives 10.00 of ICMS and FS1 with 250 gives
  // 2.50 of ISSQN.
  Registrador("6|0", "F1|1000|FS1|250|N1|0|");
  EXPECT_DOUBLE_EQ(10, D().TotalSubstituicaoTributaria());
  EXPECT_DOUBLE_EQ(2.5, D().TotalSubstituicaoTributariaISSQN());
  // The register is asked as "9|0" on the wire.
  Comandos();
  // The same reader already ran above, yet one read is expected again: the clock is asked of the
  // printer on each call, not kept.
  D().DataHora();
  EXPECT_EQ((QStringList{"26|9|0|"}), Comandos());
}

// ---- Coupon ----

TEST_F(DriverEscECF, CupomQuadroAQuadro) {
  Ativar();
  D().AbreCupom();
  D().VendeItem(QStringLiteral("7"), QStringLiteral("AGUA MINERAL"), QStringLiteral("T01"), 2, 2.5, 0,
                QStringLiteral("m²."), QStringLiteral("%"), QStringLiteral("D"), -1);
  D().VendeItem(QStringLiteral("78912345678901234567"), QStringLiteral("PAO"), QStringLiteral("T02"), 1, 1.25, 0.1,
                QStringLiteral("UN"), QStringLiteral("$"), QStringLiteral("D"), -1);
  D().SubtotalizaCupom(0, QByteArray());
  EXPECT_EQ(estPagamento, D().Estado());
  D().EfetuaPagamento(QStringLiteral("1"), 10, QByteArray(), false, 0);
  D().EfetuaPagamento(QStringLiteral("2"), 5.5, QByteArray("obs"), false, 3);
  D().FechaCupom("VOLTE\nSEMPRE", 0);
  // What the driver changes on the way to the wire: code 7 is padded to 007, the 20-digit code is
  // cut to 14, and the unit m². is reduced to m. Quantities go with three decimals and prices with
  // two, so 2 becomes 2000 and 2.5 becomes 250. The second item's discount of 0.1 is not in its
  // own frame; it travels as the 10 cents of the 27 command. A last payment argument of 0 is sent
  // as 7, while 3 goes as it is.
  EXPECT_EQ((QStringList{"1||||", "2|007|AGUA MINERAL|T01|m|2000|3|250|2|T|",
                         "2|78912345678901|PAO|T02|UN|1000|3|125|2|T|", "27|0|1|10|0|", "4|1|1000|1||7|",
                         "4|2|550|1|obs|3|", "5|0|1|VOLTE\r\nSEMPRE|"}),
            Comandos(true));
  EXPECT_EQ(QStringLiteral("2"), D().RespostasComando().FieldByName(QStringLiteral("NumPagtos")).AsString());
  EXPECT_EQ(QStringLiteral("1550"), D().RespostasComando().FieldByName(QStringLiteral("TotalPago")).AsString());
  // The stored payment keeps code, value and the last argument, with a decimal comma, whereas
  // TotalPago is in cents: 10 + 5.5 gives 1550.
  EXPECT_EQ(QStringLiteral("2|5,5|3"), D().RespostasComando().FieldByName(QStringLiteral("Pagto2")).AsString());
  EXPECT_EQ(QStringLiteral("000042"), D().RespostasComando().FieldByName(QStringLiteral("COO")).AsString());
}

TEST_F(DriverEscECF, CancelamentoDepoisDeDoisCCDs) {
  Ativar();
  D().SetMarcaECF(QStringLiteral("EPSON"));
  Registrador("1|1", "1|000050|");
  Registrador("99|09", "27|");
  // Two vouchers reversed (49, 48), the third asked for is refused; then the coupon 47 is cancelled.
  Armar(FalhaSimulada::Erro, 7006, 1, "47||||");
  D().CancelaCupom(0);
  const QStringList c = Comandos(true);
  // The walk starts at the 000050 of register 1|1 and goes down by one. Each 13 accepted is
  // followed by 10|1|, and the number at which 13 is refused, 47, is the one sent with 7.
  EXPECT_EQ((QStringList{"13|50||||", "10|1|", "13|49||||", "10|1|", "13|48||||", "10|1|", "13|47||||", "7|47|"}), c)
      << c.join(QLatin1Char(' ')).toStdString();
}

TEST_F(DriverEscECF, ObservacaoEmLinhasDeColunas) {
  Ativar();
  D().AbreNaoFiscal(QString(), QString(), QString());
  D().RegistraItemNaoFiscal(QStringLiteral("2"), 10, QByteArray());
  D().FechaNaoFiscal(QByteArray(50, 'a') + "\nfim", 0);
  D().Sangria(5, "RETIRADA", QString(), QString(), 0);
  const QStringList c = Comandos(true);
  ASSERT_EQ(4, c.size());
  EXPECT_EQ(QStringLiteral("17|2|1000|"), c.at(1));
  // 50 letters in 48 columns break into 48 and 2, the caller's own line break is kept, and a zero
  // character closes the text. Sangria's text below ends the same way.
  EXPECT_EQ(QStringLiteral("18|1|") + QString(48, QLatin1Char('a')) + QStringLiteral("\naa\nfim") + QChar(0) +
                QStringLiteral("|"),
            c.at(2));
  EXPECT_EQ(QStringLiteral("23|2|500|RETIRADA") + QChar(0) + QStringLiteral("|"), c.at(3));
}

// ---- Tables ----

TEST_F(DriverEscECF, TabelasDoRegistrador) {
  Ativar();
  // Nine fields: two rates; the rate's digits only.
  Registrador("5", "01|T|18,00%|1000|02|S|500|0|03|");
  D().CarregaAliquotas();
  ASSERT_EQ(2, D().Aliquotas().size());
  EXPECT_EQ(QStringLiteral("T01"), D().Aliquotas().at(0).Indice);
  EXPECT_DOUBLE_EQ(18, D().Aliquotas().at(0).Aliquota);
  EXPECT_DOUBLE_EQ(10, D().Aliquotas().at(0).Total);
  EXPECT_EQ(QLatin1Char('S'), D().Aliquotas().at(1).Tipo);
  // A variable, not a literal, because AchaICMSAliquota writes the full form T01 back into it.
  QString codigo = QStringLiteral("T1");
  ASSERT_NE(nullptr, D().AchaICMSAliquota(codigo));
  EXPECT_EQ(QStringLiteral("T01"), codigo);
  // The position of a new payment method.
  EXPECT_EQ(6, TVURaDOREscECF::PosicaoNova(QStringLiteral("05"), 5, QString()));
  // A requested position wins when it is a number; x counts as none asked for, giving the one
  // after the last, and an empty table starts at 1.
  EXPECT_EQ(10, TVURaDOREscECF::PosicaoNova(QStringLiteral("05"), 5, QStringLiteral("10")));
  EXPECT_EQ(6, TVURaDOREscECF::PosicaoNova(QStringLiteral("05"), 5, QStringLiteral("x")));
  EXPECT_EQ(1, TVURaDOREscECF::PosicaoNova(QString(), 0, QString()));
  Comandos();
  QString descricao = QStringLiteral("Cartão de Crédito Parcelado");
  D().ProgramaFormaPagamento(descricao, true, QString());
  // The caller's text is changed too: accents removed and cut to 15 characters, the same text that
  // goes on the wire.
  EXPECT_EQ(QStringLiteral("Cartao de Credi"), descricao);
  EXPECT_EQ(QStringLiteral("84|3|Cartao de Credi|1|"), Comandos(true).value(0));
  D().ProgramaAliquota(12.5, QLatin1Char('T'), QString());
  EXPECT_EQ(QStringLiteral("81|3|T|1250|"), Comandos(true).value(0));
  ASSERT_NE(nullptr, D().AchaFPGDescricao(QStringLiteral("cartão")));
}

// ---- Reports and readings ----

TEST_F(DriverEscECF, BlocosDoRelatorio) {
  Ativar();
  D().AbreRelatorioGerencial(0);
  EXPECT_EQ(QStringLiteral("12|1|"), Comandos(true).value(0));
  // Laid out in lines of 48 (CR before each LF): blocks of whole lines within 512 bytes.
  D().LinhaRelatorioGerencial(QByteArray(1000, 'x'), 0);
  QStringList c = Comandos(true);
  // 1000 characters make 21 lines of at most 48. A full line takes 50 bytes with CR and LF, so ten
  // fit (500) and an eleventh would reach 550: blocks of 10, 10 and 1 lines.
  ASSERT_EQ(3, c.size());
  EXPECT_EQ(QStringLiteral("9|") + (QString(48, QLatin1Char('x')) + QStringLiteral("\r\n")).repeated(10) + QStringLiteral("|"),
            c.at(0));
  // 512 bytes ending in LF lose the LF.
  QByteArray linhas;
  for (int i = 0; i < 16; ++i) linhas += QByteArray(30, 'y') + '\n';
  D().LinhaRelatorioGerencial(linhas + "z", 0);
  c = Comandos(true);
  ASSERT_EQ(2, c.size());
  // Each line is 30 letters plus CR and LF, 32 bytes, and 16 of them make exactly 512; 511 remain
  // without the last LF. The other 3 characters are the frame's 9| and closing bar.
  EXPECT_EQ(2 + 511 + 1, c.at(0).size());
  EXPECT_TRUE(c.at(0).endsWith(QStringLiteral("y\r|")));
  EXPECT_EQ(QStringLiteral("9|z") + QChar(0) + QStringLiteral("|"), c.at(1));
  D().FechaRelatorio();
  // An Epson printer on the serial port: 57 columns, no CR added.
  Registrador("15|0", "EPSON|TM|||001|||||||2|3|01.00.00|||||01.00|");
  ecf.Desativar();
  Ativar();
  D().AbreRelatorioGerencial(1);
  Comandos();
  D().LinhaRelatorioGerencial(QByteArray(1000, 'x'), 0);
  c = Comandos(true);
  ASSERT_GE(c.size(), 2);
  // A full line is 57 characters plus LF, 58 bytes: eight take 464, and a ninth would make 522,
  // over the 512.
  EXPECT_EQ(2 + 8 * 58 + 1, c.at(0).size());
}

TEST_F(DriverEscECF, ReducaoZRecuperaUmaVezCada) {
  Ativar();
  D().ReducaoZ(QDateTime());
  EXPECT_EQ(QStringLiteral("21|||0|"), Comandos(true).value(0));
  // A coupon open: cancelled, then the reduction again.
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.Aberto = testsupport::DocumentoSimulado::Cupom;
    e.DiaFechado = false;
  });
  D().ReducaoZ(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)));
  // The reduction refused over the open coupon is repeated with the same date and time, after 31
  // has cancelled the coupon.
  EXPECT_EQ((QStringList{"21|02032026|102030|0|", "31|", "21|02032026|102030|0|"}), Comandos(true));
  // The clock refused twice: once again without date, then raised.
  Armar(FalhaSimulada::Erro, 13003, 1, {}, 2);
  EXPECT_TRUE(MensagemErro([&] { D().ReducaoZ(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30))); })
                  .contains(QStringLiteral("Categoria: 13-Relógio")));
  EXPECT_EQ((QStringList{"21|02032026|102030|0|", "21|||0|"}), Comandos(true));
}

TEST_F(DriverEscECF, VinculadoDoSegundoPagamentoDoMesmoCodigo) {
  Ativar();
  D().AbreCupom();
  D().VendeItem(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("T01"), 1, 20, 0, QStringLiteral("UN"),
                QStringLiteral("%"), QStringLiteral("D"), -1);
  D().SubtotalizaCupom(0, QByteArray());
  D().EfetuaPagamento(QStringLiteral("2"), 10, QByteArray(), false, 2);
  D().EfetuaPagamento(QStringLiteral("2"), 10.5, QByteArray(), false, 2);
  D().FechaCupom(QByteArray(), 0);
  // The payments are set by hand to two entries with the same code, so only the value 10.5 can
  // tell Pagto2 from Pagto1. The asterisk expected below marks the entry as used.
  D().RespostasComando().AddField(QStringLiteral("NumPagtos"), QStringLiteral("2"));
  D().RespostasComando().AddField(QStringLiteral("Pagto1"), QStringLiteral("2|10|2"));
  D().RespostasComando().AddField(QStringLiteral("Pagto2"), QStringLiteral("2|10,5|2"));
  Comandos();
  D().AbreCupomVinculado(QString(), QStringLiteral("2"), QString(), 10.5);
  EXPECT_EQ(QStringLiteral("8|2|2|1|1||||"), Comandos(true).value(0));
  EXPECT_EQ(QStringLiteral("*2|10,5|2"), D().RespostasComando().FieldByName(QStringLiteral("Pagto2")).AsString());
}

// ---- Last reduction ----

TEST_F(DriverEscECF, DadosDaUltimaReducao) {
  Ativar();
  sim.Com([](testsupport::EstadoImpressora& e) { e.CRZ = 12; });
  // The register is asked for with the CRZ set above, 12. Amounts are in cents: the 18% rate
  // totals 2000, or 20.00, and the ICMS substitution adds F1 and F3, 10.00 + 2.50 = 12.50.
  Registrador("17|12",
              "12|01032026|01032026235900|1|30|45||10000|100|0|0|0|0|0|T|1700|500|T|1800|2000|F1|0|1000|F3|0|250|");
  const QString ini = D().DadosUltimaReducaoZ();
  const TVURaDORDadosRZ& z = D().DadosReducaoZClass();
  EXPECT_EQ(12, z.CRZ);
  EXPECT_EQ(45, z.COO);
  EXPECT_DOUBLE_EQ(100, z.ValorVendaBruta);
  EXPECT_DOUBLE_EQ(12.5, z.SubstituicaoTributariaICMS);
  EXPECT_FALSE(ini.isEmpty());
  bool achou = false;
  for (const TVURaDORAliquota& a : z.TodasAliquotas())
    if (a.Aliquota == 18) {
      achou = true;
      EXPECT_DOUBLE_EQ(20, a.Total);
    }
  EXPECT_TRUE(achou);
  // "ERRO:" from the printer: raised at once.
  Comandos();
  Registrador("17|12", "ERRO: sem dados|");
  EXPECT_EQ(QStringLiteral("ERRO: sem dados"), MensagemErro([&] { D().DadosUltimaReducaoZ(); }));
  int leituras = 0;
  for (const QString& c : Comandos())
    if (c.startsWith(QLatin1String("26|17|"))) ++leituras;
  // One read only: an answer starting with ERRO: is not asked for again.
  EXPECT_EQ(1, leituras);
}

TEST_F(DriverEscECF, ReducaoDaEpsonEDaBematech) {
  sim.Com([](testsupport::EstadoImpressora& e) { e.CRZ = 12; });
  // Epson: the second register read walking its counts; a short answer reads 0 beyond its fields.
  Registrador("15|0", "EPSON|TM|||001|||||||2|3|01.00.00|||||01.00|");
  Ativar();
  Registrador("17|12", "12|01032026|01032026235900|1|30|45||10000|0|0|0|0|0|0|T|1800|2000|");
  Registrador("99|30&12", "1|2|");
  EXPECT_FALSE(D().DadosUltimaReducaoZ().isEmpty());
  EXPECT_EQ(0, D().DadosReducaoZClass().GNF);
  // A walk that lands on its fields: no rates, the counters in order.
  QByteArray f = "0|0|0|0|0|";  // F4 0: r = 5
  f += "0|0|0|0|0|0|";          // three zero counts: r = 7, 9, 11
  // Counting from 0, the walk stops at field 11, which is GNF (7). CCF is three fields on (8), CFC
  // eight on (12), and the grand total eleven on, 150000 cents. A count misread earlier would
  // shift them all.
  f += "7|0|0|8|9|10|11|0|12|0|0|150000|";
  Registrador("99|30&12", f);
  D().DadosUltimaReducaoZ();
  EXPECT_EQ(7, D().DadosReducaoZClass().GNF);
  EXPECT_EQ(8, D().DadosReducaoZClass().CCF);
  EXPECT_EQ(12, D().DadosReducaoZClass().CFC);
  EXPECT_DOUBLE_EQ(1500, D().DadosReducaoZClass().ValorGrandeTotal);
  ecf.Desativar();
  // Bematech whose register 17 speaks of another reduction: the fiscal-memory reading of that one.
  Registrador("15|0", "BEMATECH|MP-4200|||001|||||||2|3|01.00.02|||||01.00|");
  // The first field says 11 while the printer's CRZ is 12; this mismatch sends the driver to the
  // printed reading.
  Registrador("17|12", "11|01032026|01032026235900|1|30|45||10000|");
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.TextoLeitura = QByteArray("LEITURA DA MEMORIA FISCAL\n") + "CRZ   CRO  COO        DATA\n" +
                     "0012       001  000000045  01/03/2026\n" + "---\n" + "000003 100,00\n" +
                     QByteArray("DT=        1,00").leftJustified(24) + "T18,00%=  20,00\n" +
                     QByteArray("F1=       10,00").leftJustified(24) + "F3=        2,50\n" + QByteArray(40, '-') + "\n";
  });
  Ativar();
  D().DadosUltimaReducaoZ();
  const TVURaDORDadosRZ& z = D().DadosReducaoZClass();
  EXPECT_EQ(12, z.CRZ);
  EXPECT_EQ(1, z.CRO);
  EXPECT_EQ(45, z.COO);
  EXPECT_EQ(3, z.CFC);
  EXPECT_EQ(QDate(2026, 3, 1), z.DataDoMovimento().date());
  EXPECT_DOUBLE_EQ(100, z.ValorVendaBruta);
  EXPECT_DOUBLE_EQ(1, z.DescontoICMS);
  EXPECT_DOUBLE_EQ(12.5, z.SubstituicaoTributariaICMS);
  bool achou = false;
  for (const TVURaDORAliquota& a : z.TodasAliquotas())
    if (a.Aliquota == 18) {
      achou = true;
      EXPECT_DOUBLE_EQ(20, a.Total);
    }
  EXPECT_TRUE(achou);
}

TEST_F(DriverEscECF, ArquivosDaMemoriaDeOutroFabricante) {
  Ativar();
  // No brand with such a library was scripted, so the request is refused, and the refusal must
  // leave the component active.
  EXPECT_TRUE(MensagemErro([&] { D().ArquivoMF_Binario_DLL("/tmp/x.bin"); }).contains(QStringLiteral("não implementada")));
  EXPECT_TRUE(ecf.Ativo());
}

}  // namespace
