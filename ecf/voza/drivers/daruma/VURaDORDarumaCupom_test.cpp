/*
 * Drives the Daruma driver against a simulated printer and checks both directions: the exact bytes
 * sent and the values the driver keeps from the answers. Each test first connects a printer family
 * with Ligar, optionally filling the simulator's tables, then calls driver operations and compares
 * the recorded commands. Two tests compare whole frames, terminator or checksum included, while
 * the others look at command bodies through Comandos(), which also empties the record. The order
 * of calls within a test therefore matters, since a leftover command or a changed simulator table
 * would alter the next expectation. The last tests cover the tables of rates, payment forms,
 * receipts and reports.
 */
#include "ecf/voza/drivers/daruma/DarumaTeste.h"

namespace {

using darumateste::Familia;
using darumateste::ImpressoraDaruma;
using testsupport::EstadoImpressora;
using testsupport::FalhaSimulada;
using testsupport::ProtocoloDaruma;

QByteArray HexCup(const char* h) { return QByteArray::fromHex(h); }
const QByteArray kFFCup(1, char(0xFF));

// Fields are compared as text, so leading zeros, field width and sign are part of what is tested:
// "00000000449" and "449" are different results.
QString CampoCup(TVURaDORDaruma& d, const char* Nome) {
  return d.RespostasComando().FieldByName(QLatin1String(Nome)).AsString();
}


// The entries at position 1 are what the sales and payments below refer to as "01". The FS345
// tests use letter codes such as "TA" and "A" instead.
void PreparaMFDCup(EstadoImpressora& e) {
  e.Aliquotas = {{1, 18, true, 0}};
  e.MeiosPagamento = {{1, QStringLiteral("DINHEIRO"), false, 0, 0}};
}

TEST_F(ImpressoraDaruma, CupomDeUmaMFDQuadroAQuadro) {
  Ligar(Familia::MFD, PreparaMFDCup);
  D().AbreCupom();
  EXPECT_EQ(CampoCup(D(), "COO"), QStringLiteral("000001"));
  EXPECT_EQ(CampoCup(D(), "CCF"), QStringLiteral("000001"));
  D().VendeItem(QStringLiteral("7891"), QStringLiteral("AGUA"), QStringLiteral("01"), 1.5, 2.99, 0, QStringLiteral("UN"),
                QStringLiteral("%"), QStringLiteral("D"), 0);
  EXPECT_EQ(CampoCup(D(), "NumeroItem"), QStringLiteral("001"));
  // 1.5 x 2.99 = 4.485, which is expected as 4.49, so this also pins the rounding of the half
  // cent.
  EXPECT_EQ(CampoCup(D(), "ValorLiquido"), QStringLiteral("00000000449"));
  EXPECT_EQ(D().NumUltItem(), 1);
  // A negative amount is a discount: -1 goes out as 000000000100 in cents and brings 4.49 down to
  // 3.49.
  D().SubtotalizaCupom(-1, QByteArray());
  EXPECT_EQ(CampoCup(D(), "SubTotal"), QStringLiteral("000000000349"));
  EXPECT_EQ(D().Subtotal(), 3.49);
  D().EfetuaPagamento(QStringLiteral("01"), 10, QByteArray(), false, 0);
  // Paying 10 against 3.49 leaves 3.49 - 10 = -6.51, so an overpayment shows as a negative balance
  // in cents.
  EXPECT_EQ(CampoCup(D(), "Saldo"), QStringLiteral("-651"));
  D().FechaCupom("A\nB", 2);
  EXPECT_EQ(CampoCup(D(), "TotalLiquido"), QStringLiteral("000000000349"));
  QList<QByteArray> quadros;
  // This frame is filtered out so that the expected list holds just the coupon's own commands,
  // however often it was sent between them.
  for (const QByteArray& q : sim->Quadros())
    if (q != HexCup("1d061b")) quadros << q;
  // The last byte of each frame is the XOR of the bytes before it: 1c ^ 46 ^ c8 ^ ff ^ ff ^ ff =
  // 6d. Changing a field in one of these strings means recomputing that byte. In the item frame,
  // quantity 1.5 travels as 0001500 (three decimals) and price 2.99 as 00000299 (two decimals).
  const QList<QByteArray> esperados = {
      HexCup("1c46c8ffffff6d"),
      HexCup("1c46cf303130303031353030303030303032393930303030303030303030303031383738393120202020202020202020554e2054"
             "41475541ff2e"),
      HexCup("1c46ce31303030303030303030313030a4"),
      HexCup("1c46d13031303030303030303031303030ff74"),
      HexCup("1c46d2301b4232410d0a42ff28"),
  };
  EXPECT_EQ(quadros, esperados);
  // After closing, no document may stay open, and the accumulated 3.49 is the item's 4.49 less the
  // 1.00 discount.
  const EstadoImpressora e = sim->Estado();
  EXPECT_EQ(e.Aberto, testsupport::DocumentoSimulado::Nenhum);
  EXPECT_DOUBLE_EQ(e.GT, 3.49);
}

// The FS345 frames end in 0d and carry no XOR byte, unlike those of the MFD.
TEST_F(ImpressoraDaruma, CupomDeUmaFS345QuadroAQuadro) {
  Ligar(Familia::FS345);
  D().AbreCupom();
  D().VendeItem(QStringLiteral("7891"), QStringLiteral("AGUA"), QStringLiteral("TA"), 1.5, 2.99, 0, QStringLiteral("UN"),
                QStringLiteral("%"), QStringLiteral("D"), 0);
  D().SubtotalizaCupom(0, QByteArray());
  D().EfetuaPagamento(QStringLiteral("A"), 5, QByteArray(), false, 0);
  EXPECT_DOUBLE_EQ(D().TotalPago(), 5);
  D().FechaCupom("OBRIGADO", 0);
  const QList<QByteArray> q = sim->Quadros();
  QList<QByteArray> semStatus;
  for (const QByteArray& x : q)
    if (x != HexCup("1dff0d")) semStatus << x;
  const QList<QByteArray> esperados = {
      HexCup("1bc80d"),
      "\x1B\xE1" "TA" "7891         000" "00000" "000002990" "0001,5" "UN" "AGUA\xFF\r",
      "\x1B\xF1" "1000000000000\r",
      HexCup("1bef0d"),  // the subtotal read after the subtotal
      "\x1B\xF2" "A000000000500\xFF\r",
      HexCup("1bef0d"),  // the paid total: the subtotal less what is left to pay
      "\x1B\xF3" "OBRIGADO\xFF\r",
  };
  EXPECT_EQ(semStatus, esperados);
}

TEST_F(ImpressoraDaruma, ItensDescontosEFalhasNaFS345) {
  Ligar(Familia::FS345);
  D().AbreCupom();
  // Drops the opening command, so the record starts with the first item.
  sim->LimparRegistro();
  // Returns the last command of one sale and empties the record. When VendeItem throws, Comandos()
  // is not reached, so anything sent before the refusal would still be there for the emptiness
  // check below.
  auto item = [&](double Qtd, double VU, double VDA, const char* Tipo, const char* DA) {
    D().VendeItem(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("TA"), Qtd, VU, VDA, QStringLiteral("UN"),
                  QLatin1String(Tipo), QLatin1String(DA), 0);
    const QList<QByteArray> c = Comandos();
    return c.isEmpty() ? QByteArray() : c.last();
  };
  const QByteArray cod = "1            000";
  // The adjustment field is one digit for the direction and four for a percentage in hundredths. A
  // discount of 0.50 on an item worth 10 is 5%, hence 0 and 0500; a 10% surcharge is 1 and 1000.
  EXPECT_EQ(item(1, 10, 0.5, "$", "D"), "\x1B\xE1" "TA" + cod + "00500" "000010000" "000001" "UN" "ITEM\xFF");
  EXPECT_EQ(item(1, 10, 10, "%", "A"), "\x1B\xE1" "TA" + cod + "11000" "000010000" "000001" "UN" "ITEM\xFF");
  // A quantity of 1.2346 goes by another command, DF, with eight digits and three decimals:
  // 00001235. The 12345.5 below stays with E1 and is rounded to the whole number 012346.
  EXPECT_EQ(item(1.2346, 2.99, 0, "%", "D"),
            "\x1B\xDF" "TA" "1            " "00000" "0000002990" "00001235" "UN" "ITEM\xFF");
  EXPECT_EQ(item(12345.5, 1, 0, "%", "D"), "\x1B\xE1" "TA" + cod + "00000" "000001000" "012346" "UN" "ITEM\xFF");
  // A value off an item worth nothing has no percentage: refused, nothing sent.
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORCMDInvalido>([&] { item(1, 0, 0.5, "$", "D"); }),
            QStringLiteral("Desconto ou acréscimo em valor não pode ser aplicado a um item de total zero."));
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORCMDInvalido>([&] { item(100000, 1, 0, "%", "D"); }),
            QStringLiteral("Quantidade deve ser inferior a 99999."));
  EXPECT_TRUE(Comandos().isEmpty());

  D().CancelaItemVendido(3);
  EXPECT_EQ(Comandos(), QList<QByteArray>{"\x1B\xCD" "003"});
  // The operations of MFD printers send nothing here.
  D().CancelaItemVendidoParcial(1, 1);
  D().CancelaDescontoAcrescimoItem(1, QLatin1Char('D'));
  D().EstornaPagamento(QStringLiteral("A"), QStringLiteral("B"), 1, QByteArray());
  D().LegendaInmetroProximoItem();
  D().DescontoAcrescimoItemAnterior(1, QStringLiteral("D"), QStringLiteral("%"), 1);
  D().CancelaDescontoAcrescimoSubTotal(QLatin1Char('D'));
  EXPECT_TRUE(Comandos().isEmpty());

  // The consumer goes before the footer; a refusal of it does not stop the closing.
  D().SubtotalizaCupom(0, QByteArray());
  D().EfetuaPagamento(QStringLiteral("A"), 100, QByteArray(), false, 0);
  D().Consumidor().AtribuiConsumidor(QStringLiteral("12345678909"), QStringLiteral("JOSE"), QStringLiteral("RUA A"));
  // The simulated error 25 is tied to the consumer command 1B C9, which lets the closing command
  // after it go through.
  Falha(FalhaSimulada::Erro, 25, {}, "\x1B\xC9");
  sim->LimparRegistro();
  D().FechaCupom("FIM", 0);
  const QList<QByteArray> c = Comandos();
  // Exactly two commands: the refused consumer command is not repeated. Its fields are reordered
  // from the call, with name, address and then document, each padded to 84 characters.
  ASSERT_EQ(c.size(), 2);
  EXPECT_EQ(c[0], "\x1B\xC9" + QByteArray("JOSE").leftJustified(84, ' ') + QByteArray("RUA A").leftJustified(84, ' ') +
                      QByteArray("12345678909").leftJustified(84, ' '));
  EXPECT_EQ(c[1], "\x1B\xF3" "FIM\xFF");

  D().CancelaCupom();
  // The cancellation is followed by a read of the subtotal, and both are part of the expected
  // sequence.
  EXPECT_EQ(Comandos(), (QList<QByteArray>{"\x1B\xCE", "\x1B\xEF"}));
}

TEST_F(ImpressoraDaruma, DescontosPagamentosFechamentoECancelamentoNaMFD) {
  Ligar(Familia::MFD, PreparaMFDCup);
  D().AbreCupom();
  D().VendeItem(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("01"), 2, 5, 1.25, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("A"), 0);
  QList<QByteArray> c = Comandos();
  // Opening, item and surcharge: on this family the adjustment travels as its own command after
  // the sale, naming the item it applies to.
  ASSERT_EQ(c.size(), 3);
  // The digit after the item number selects kind and direction: 3 here is a surcharge in value, 0
  // below is a percentage discount. Eleven digits follow in both cases: 1.25 is 00000000125, while
  // 3% is 0300 padded on the right with seven zeros.
  EXPECT_EQ(c[2], "\x1C\x46\xCA" "001" "3" "00000000125");
  D().DescontoAcrescimoItemAnterior(3, QStringLiteral("D"), QStringLiteral("%"), 2);
  EXPECT_EQ(Comandos(), QList<QByteArray>{"\x1C\x46\xCA" "002" "0" "0300" "0000000"});
  D().SubtotalizaCupom(0, QByteArray());
  EXPECT_EQ(Comandos(), QList<QByteArray>{"\x1C\x46\xCE" "1" "000000000000"});

  // Raw answers replace the simulator's own, to pin how the signed balance is read. A plus sign is
  // dropped and the zeros stay, while a minus sign gives a trimmed negative: -000000000500 becomes
  // -500.
  Falha(FalhaSimulada::Bruta, 0, ProtocoloDaruma::RespostaFS(0, 0, 0, "+000000000500"));
  D().EfetuaPagamento(QStringLiteral("01"), 6.25, QByteArray("OBS"), false, 0);
  EXPECT_EQ(CampoCup(D(), "Saldo"), QStringLiteral("000000000500"));
  EXPECT_EQ(Comandos(), QList<QByteArray>{"\x1C\x46\xD1" "01" "000000000625" "OBS\xFF"});
  Falha(FalhaSimulada::Bruta, 0, ProtocoloDaruma::RespostaFS(0, 0, 0, "-000000000500"));
  D().EfetuaPagamento(QStringLiteral("01"), 1, QByteArray(), false, 0);
  EXPECT_EQ(CampoCup(D(), "Saldo"), QStringLiteral("-500"));
  // A short answer: short fields.
  Falha(FalhaSimulada::Bruta, 0, ":00000000+00\r");
  D().EfetuaPagamento(QStringLiteral("01"), 1, QByteArray(), false, 0);
  EXPECT_EQ(CampoCup(D(), "Saldo"), QStringLiteral("00"));
  // Empties the record, so that the check after the refused closing sees just what that call sent.
  Comandos();

  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().FechaCupom("A", 6); }),
            QStringLiteral("Indice do bitmap deve ser um valor entre 1 e 5, ou 0 para nenhum."));
  EXPECT_TRUE(Comandos().isEmpty());

  // Nothing to cancel: only the register is read.
  Registrador("046", "0");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORCMDInvalido>([&] { D().CancelaCupom(); }),
            QStringLiteral("Não existe documento para cancelar."));
  EXPECT_EQ(Comandos(), QList<QByteArray>{"\x1C\x52\xC8" "046"});
  Registrador("046", "1");
  D().CancelaCupom();
  c = Comandos();
  // Only a minimum is asserted because further reads may come in between. What is fixed is the
  // start (registers 046 and 050), the presence of the cancellation 1C 46 D3, and register 056 at
  // the end.
  ASSERT_GE(c.size(), 4);
  EXPECT_EQ(c[0], "\x1C\x52\xC8" "046");
  EXPECT_EQ(c[1], "\x1C\x52\xC8" "050");
  EXPECT_TRUE(c.contains("\x1C\x46\xD3"));
  EXPECT_EQ(c.last(), "\x1C\x52\xC8" "056");
  EXPECT_EQ(CampoCup(D(), "COO"), QStringLiteral("000001"));

  D().CancelaItemVendidoParcial(2, 1.5);
  D().CancelaItemVendido(2);
  D().CancelaDescontoAcrescimoItem(2, QLatin1Char('D'));
  D().CancelaDescontoAcrescimoSubTotal(QLatin1Char('A'));
  D().LegendaInmetroProximoItem();
  // The literals are split because a hex escape takes as many hex digits as follow: "\xCC002" in
  // one piece would not be the byte CC followed by 002. The quantity 1.5 is again 0001500, and the
  // 'D' passed for item 2 does not appear in its command.
  EXPECT_EQ(Comandos(), (QList<QByteArray>{"\x1C\x46\xCC" "002" "0001500", "\x1C\x46\xCB" "002",
                                           "\x1C\x46\xCD" "002", "\x1C\x46\xD0" "1", "\x1C\x43\xD7\x31"}));
}

TEST_F(ImpressoraDaruma, ItemDaFS2000ComSeuCampoDeDesconto) {
  Ligar(Familia::FS2000);
  D().AbreCupom();
  sim->LimparRegistro();
  D().VendeItem(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("TA"), 2, 1.5, 5, QStringLiteral("UN"),
                QStringLiteral("%"), QStringLiteral("D"), 0);
  D().VendeItem(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("TA"), 2, 1.5, 1.25, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("A"), 0);
  const QByteArray codigo = QByteArray("1").leftJustified(18, ' ');
  // The adjustment is inside the item command here: one digit for the kind, as in the MFD, then
  // nine digits. 5% is 0 and 000000500, and a surcharge of 1.25 is 3 and 000000125. Price and
  // quantity both have three decimals.
  EXPECT_EQ(Comandos(), (QList<QByteArray>{"\x1B\xCA" "TA" + codigo + "0000000500" "0000001500" "00002000" "UN" "ITEM\xFF",
                                           "\x1B\xCA" "TA" + codigo + "3000000125" "0000001500" "00002000" "UN" "ITEM\xFF"}));
}

// ---- Tables ----

void EsperaAliquotaDar(const TVURaDORAliquota& a, const char* Indice, double Valor, char Tipo) {
  EXPECT_EQ(a.Indice, QLatin1String(Indice));
  EXPECT_EQ(a.Aliquota, Valor);
  EXPECT_EQ(a.Tipo, QLatin1Char(Tipo));
}

TEST_F(ImpressoraDaruma, AliquotasDaMFDEDaFS345) {
  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    // Register 125 is 16 slots of five characters. The first digit gives the type (0 is T, 1 is S)
    // and the other four the rate in hundredths, so 10500 is S at 5%. The padding must keep the
    // total at 80 characters.
    e.Registradores[QStringLiteral("125")] = "01800" "01200" "10500" + QByteArray(13 * 5, ' ');
  });
  QList<TVURaDORAliquota>& a = D().Aliquotas();
  ASSERT_EQ(a.size(), 3);
  EsperaAliquotaDar(a[0], "01", 18, 'T');
  EsperaAliquotaDar(a[1], "02", 12, 'T');
  EsperaAliquotaDar(a[2], "03", 5, 'S');
  // A zero rate after the last one is left out, one before it stays.
  Registrador("125", "01800" "00000" + QByteArray(14 * 5, ' '));
  D().CarregaAliquotas();
  EXPECT_EQ(D().Aliquotas().size(), 1);
  Registrador("125", "00000" "01800" + QByteArray(14 * 5, ' '));
  D().CarregaAliquotas();
  ASSERT_EQ(D().Aliquotas().size(), 2);
  EXPECT_EQ(D().Aliquotas()[1].Indice, QStringLiteral("02"));

  Registrador("125", "01800" "01200" + QByteArray(14 * 5, ' '));
  D().CarregaAliquotas();
  // The code is passed in and rewritten: T1 becomes the table index 01. The codes in the loop
  // below have no table entry, so the result is null, yet the code is still translated and usable
  // by the caller.
  QString codigo = QStringLiteral("T1");
  ASSERT_NE(D().AchaICMSAliquota(codigo), nullptr);
  EXPECT_EQ(codigo, QStringLiteral("01"));
  for (const auto& [de, para] : {std::pair{"FS1", "23"}, std::pair{"I1", "19"}, std::pair{"N2", "22"}}) {
    codigo = QLatin1String(de);
    EXPECT_EQ(D().AchaICMSAliquota(codigo), nullptr);
    EXPECT_EQ(codigo, QLatin1String(para));
  }
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().ProgramaAliquota(18, QLatin1Char('T'), QString()); }),
            QStringLiteral("Aliquota (18,00) já existe."));
  sim->LimparRegistro();
  D().ProgramaAliquota(7, QLatin1Char('s'), QString());
  // The lower-case type is sent in upper case, and 7% becomes 0700.
  EXPECT_TRUE(Comandos().contains("\x1B\xDC" "S0700"));

  // Reconnects as another family within the same test. The list taken from the MFD is not read
  // after this point.
  Ligar(Familia::FS345);
  // Slots are a letter and four digits. Lower case marks type S, so a0500 is TA at 5%, and the
  // non-numeric slot is skipped. The literal must stay split, since "\xE7a0500" would be read as
  // one long hex escape.
  Registrador("esc:e7", ":\xE7" "a0500" "B1700" "Zxxxx");
  QList<TVURaDORAliquota>& b = D().Aliquotas();
  ASSERT_EQ(b.size(), 2);
  EsperaAliquotaDar(b[0], "TA", 5, 'S');
  EsperaAliquotaDar(b[1], "TB", 17, 'T');
  codigo = QStringLiteral("TA");
  EXPECT_NE(D().AchaICMSAliquota(codigo), nullptr);
  EXPECT_EQ(codigo, QStringLiteral("TA"));
  codigo = QStringLiteral("N1");
  EXPECT_EQ(D().AchaICMSAliquota(codigo), nullptr);
  // An untabled code is still made two characters wide, with a space in place of the digit.
  EXPECT_EQ(codigo, QStringLiteral("N "));
}

TEST_F(ImpressoraDaruma, FormasComprovantesERelatoriosDaFS345) {
  Ligar(Familia::FS345, [](EstadoImpressora& e) {
    e.MeiosPagamento = {{1, QStringLiteral("DINHEIRO"), false, 0, 0}, {2, QStringLiteral("CARTAO"), true, 0, 0}};
    e.NaoFiscais = {{1, QStringLiteral("SANGRIA"), false, 0, 0}, {2, QStringLiteral("TEF"), true, 0, 0}};
  });
  const QList<TVURaDORFormaPagamento>& f = D().FormasPagamento();
  ASSERT_EQ(f.size(), 2);  // the unprogrammed "PAGAMENTO TIPO C".. slots are left out
  EXPECT_EQ(f[0].Indice, QStringLiteral("A"));
  EXPECT_FALSE(f[0].PermiteVinculado);
  EXPECT_EQ(f[1].Descricao, QStringLiteral("CARTAO"));
  EXPECT_TRUE(f[1].PermiteVinculado);
  // The linked receipt TEF is kept out of this list and is found through AchaCNFVincDescricao,
  // which ignores case.
  ASSERT_EQ(D().ComprovantesNaoFiscais().size(), 1);
  EXPECT_EQ(D().ComprovantesNaoFiscais()[0].Descricao, QStringLiteral("SANGRIA"));
  ASSERT_NE(D().AchaCNFVincDescricao(QStringLiteral("tef")), nullptr);
  EXPECT_EQ(D().AchaCNFVincDescricao(QStringLiteral("tef"))->Indice, QStringLiteral("B"));

  sim->LimparRegistro();
  QString d = QStringLiteral("VALE");
  D().ProgramaFormaPagamento(d, true, QString());
  QList<QByteArray> c = Comandos();
  // A and B are taken, so VALE gets C. The name goes out twice, padded to 17 and to 21 characters;
  // contains() leaves the order of the two commands open.
  EXPECT_TRUE(c.contains("\x1B\xDA" "PGVC" + QByteArray("VALE").leftJustified(17, ' ')));
  EXPECT_TRUE(c.contains("\x1B\xE2" "V" + QByteArray("VALE").leftJustified(21, ' ')));
  d = QStringLiteral("dinheiro");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().ProgramaFormaPagamento(d, false, QString()); }),
            QStringLiteral("Forma de Pagamento já cadastrada"));
  d = QStringLiteral("TROCO");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().ProgramaComprovanteNaoFiscal(d, QStringLiteral("x"), QString()); }),
            QStringLiteral("Os Tipos válidos para Daruma são:\r\nV  Comprovante Vinculado\r\n+  Entrada de Recursos\r\n"
                           "-  Saida de Recursos"));
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().CarregaRelatoriosGerenciais(); }),
            QStringLiteral("ECF FS345 não suporta RelatorioGerencial"));
  // The refused load must not mark the table as loaded.
  EXPECT_FALSE(D().RelatoriosGerenciaisCarregados());
}

TEST_F(ImpressoraDaruma, FormasComprovantesERelatoriosDaMFD) {
  Ligar(Familia::MFD, [](EstadoImpressora& e) {
    e.MeiosPagamento = {{1, QStringLiteral("DINHEIRO"), false, 12.5, 0}, {2, QStringLiteral("CARTAO"), true, 0, 0}};
    e.NaoFiscais = {{1, QStringLiteral("SANGRIA"), false, 3, 2}};
    e.Gerenciais = {{1, QStringLiteral("GERAL"), false, 0, 7}};
  });
  const QList<TVURaDORFormaPagamento>& f = D().FormasPagamento();
  ASSERT_EQ(f.size(), 2);
  EXPECT_FALSE(f[0].PermiteVinculado);
  EXPECT_TRUE(f[1].PermiteVinculado);
  D().LerTotaisFormaPagamento();
  EXPECT_EQ(D().FormasPagamento()[0].Total, 12.5);
  EXPECT_EQ(D().ComprovantesNaoFiscais()[0].Total, 3);
  EXPECT_EQ(D().ComprovantesNaoFiscais()[0].Contador, 2);
  EXPECT_EQ(D().TotalNaoFiscal(), 3);
  ASSERT_EQ(D().RelatoriosGerenciais().size(), 1);
  EXPECT_EQ(D().RelatoriosGerenciais()[0].Contador, 7);

  sim->LimparRegistro();
  QString d = QStringLiteral("CHEQUE");
  D().ProgramaFormaPagamento(d, false, QStringLiteral("1"));
  // Index 1 was asked for but belongs to DINHEIRO, so the command carries the next free position,
  // 03.
  EXPECT_TRUE(Comandos().contains("\x1C\x43\xCB" "03" + QByteArray("CHEQUE").leftJustified(15, ' ')));
  sim->Com([](EstadoImpressora& e) {
    // With CHEQUE in position 3, filling 4 to 20 completes the 20 positions, and the next form has
    // to be refused.
    for (int i = 4; i <= 20; ++i) e.MeiosPagamento.append({i, QStringLiteral("F%1").arg(i), true, 0, 0});
  });
  d = QStringLiteral("PIX");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().ProgramaFormaPagamento(d, false, QString()); }),
            QStringLiteral("Não há espaço para programar novas Formas de Pagamento"));
  d = QStringLiteral("SUPRIMENTO");
  sim->LimparRegistro();
  D().ProgramaComprovanteNaoFiscal(d, QString(), QString());
  EXPECT_TRUE(Comandos().contains("\x1C\x43\xCC" "03" + QByteArray("SUPRIMENTO").leftJustified(15, ' ')));
  d = QStringLiteral("geral");
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().ProgramaRelatorioGerencial(d, QString()); }),
            QStringLiteral("Relatório Gerencial (geral) já existe."));

  // A first slot left blank does not move the others.
  Registrador("126", QByteArray(15, ' ') + QByteArray("CARTAO").leftJustified(15, ' ') + QByteArray(18 * 15, ' '));
  D().CarregaFormasPagamento();
  ASSERT_EQ(D().FormasPagamento().size(), 1);
  EXPECT_EQ(D().FormasPagamento()[0].Indice, QStringLiteral("02"));
}

}  // namespace
