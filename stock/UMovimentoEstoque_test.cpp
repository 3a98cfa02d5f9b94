// Transfers between locations, adjustments and losses against the real
// item triggers: what each writes, what the stock becomes, and that a
// failure leaves nothing.

#include "devices/EstacaoTeste.h"
#include "devices/VOZaDeviceUtil.h"
#include "stock/ImpressoraGravadoraTeste.h"
#include "stock/MovimentosTeste.h"
#include "stock/UTransferenciaEstoque.h"
#include "testsupport/Golden.h"
#include "testsupport/PtyPair.h"

namespace {

using movimentosteste::BancoMovimentos;

// Refuses new movements of one kind and direction.
struct FalhaMovimento : movimentosteste::FalhaInsercao {
  // The condition looks at the row being inserted, so the first movement of an operation can pass
  // and the second fail. That is how the tests below reach a half-written state.
  FalhaMovimento(QSqlDatabase c, const QString& tpNota, const QString& modoMov)
      : FalhaInsercao(c, QStringLiteral("movimentacao"),
                      "NEW.tpNota = '" + tpNota + "' AND NEW.modoMov = '" + modoMov + "'") {}
};

class Transferencia : public BancoMovimentos {
 protected:
  // A transfer that is complete except for its lines: from location 2 to 3, with nature 10 for the
  // exit and 20 for the entry. Tests change single fields of it to get a refusal.
  TTransferenciaEstoque Nova() {
    TTransferenciaEstoque t(connection());
    t.EstoqueOrigem = QStringLiteral("[2]  LOJA");
    t.EstoqueDestino = QStringLiteral("[3]  DEPOSITO");
    t.NaturezaOrigem = QStringLiteral("[10]  SAIDA TRANSF");
    t.NaturezaDestino = QStringLiteral("[20]  ENTRADA TRANSF");
    return t;
  }
  // Amounts come as text with a decimal comma, so no binary fraction enters the expected values.
  // The last argument is the stock at the origin that VerificarLinha compares with; it is not read
  // from the database.
  static TLinhaTransferencia Linha(int id, const QString& nome, const char* qtde, const char* estoque) {
    TLinhaTransferencia l;
    l.IdProduto = id;
    l.Nome = nome;
    l.Un = QStringLiteral("UN");
    l.ValCompra = Currency::FromString(QStringLiteral("1234,5"));
    l.ValVenda = Currency::FromString(QStringLiteral("2000"));
    l.Quantidade = Currency::FromString(QString::fromLatin1(qtde));
    l.EstoqueOrigem = Currency::FromString(QString::fromLatin1(estoque));
    return l;
  }
};

// Of the 10 put into location 2, 4 + 1 leave for location 3, so each place ends with 5 and the
// product's total stays at 10.
TEST_F(Transferencia, DoisMovimentosComUmUuidMovemAQuantidade) {
  Produto(1, QStringLiteral("SABAO"));
  Entrada(1, 2, "10");
  Pronto();
  TTransferenciaEstoque t = Nova();
  t.Linhas = {Linha(1, QStringLiteral("SABAO"), "4", "10"), Linha(1, QStringLiteral("SABAO"), "1", "10")};
  ASSERT_NO_THROW(t.Gravar());
  // The exit comes before the entry, each with its own nature. Both totals are 0.00 although the
  // items carry a unit value, because a transfer records no totals.
  EXPECT_EQ(QStringList({"S|10|5-MARIA|5|0.00|0.00", "E|20|5-MARIA|5|0.00|0.00"}),
            Linhas("SELECT CONCAT_WS('|', modoMov, idNatOp, infCpl, idOperador, totalBruto, totalLiquido) FROM "
                   "movimentacao WHERE tpNota = 'TRA' AND stMov = 'E' AND docProprio = 'S' ORDER BY idMovimentacao"));
  // DISTINCT folds the two movements into one row, so this holds only if both carry the uuId that
  // the object reports.
  EXPECT_EQ(QStringList{t.Uuid()}, Linhas("SELECT DISTINCT uuId FROM movimentacao WHERE tpNota = 'TRA'"));
  EXPECT_FALSE(t.Uuid().isEmpty());
  // Two lines of the same product are two items of each movement.
  EXPECT_EQ(QStringList({"S|1|2|4.000|1234.5000", "S|2|2|1.000|1234.5000", "E|1|3|4.000|1234.5000",
                         "E|2|3|1.000|1234.5000"}),
            Linhas("SELECT CONCAT_WS('|', m.modoMov, i.idItem, i.idEstoque, i.qtde, i.valUn) FROM itens AS i JOIN "
                   "movimentacao AS m USING (idMovimentacao) WHERE m.tpNota = 'TRA' ORDER BY i.idMovimentacaoItem"));
  EXPECT_EQ(QStringLiteral("5.000"), EstoqueLocal(1, 2));
  EXPECT_EQ(QStringLiteral("5.000"), EstoqueLocal(1, 3));
  EXPECT_EQ(QStringLiteral("10.000"), Estoque(1));
}

// A made product moved between two places moves itself only: its raw
// materials stay as they were, with the production setting on or off, and
// cancelling both halves puts everything back.
TEST_F(Transferencia, ProdutoFabricadoNaoGastaMateriaPrima) {
  Produto(1, QStringLiteral("BOLO"));
  Produto(2, QStringLiteral("ARROZ"));
  Produto(3, QStringLiteral("FEIJAO"));
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto = 1");
  // One BOLO takes 0.5 of ARROZ and 0.25 of FEIJAO. If moving 4 of them counted as production, 2
  // and 1 would be used up and the stocks would fall to 98 and 49.
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (1, 2, 0.5), (1, 3, 0.25)");
  Entrada(1, 2, "10");
  Entrada(2, 2, "100");
  Entrada(3, 2, "50");
  Pronto();
  for (const char* calcular : {"S", "N"}) {
    SCOPED_TRACE(calcular);
    Config(QStringLiteral("ESTOQUE"), QStringLiteral("CALCULAR_PRODUCAO_PROPRIA"), QString::fromLatin1(calcular));
    // Totals over all locations, which a transfer must not change; the place-by-place figures are
    // checked separately.
    const QString antes = Estoque(1) + QLatin1Char('|') + Estoque(2) + QLatin1Char('|') + Estoque(3);
    TTransferenciaEstoque t = Nova();
    t.Linhas = {Linha(1, QStringLiteral("BOLO"), "4", "10")};
    ASSERT_NO_THROW(t.Gravar());
    EXPECT_EQ(antes, Estoque(1) + QLatin1Char('|') + Estoque(2) + QLatin1Char('|') + Estoque(3));
    EXPECT_EQ(QStringLiteral("6.000|4.000|100.000|50.000"),
              EstoqueLocal(1, 2) + QLatin1Char('|') + EstoqueLocal(1, 3) + QLatin1Char('|') + EstoqueLocal(2, 2) +
                  QLatin1Char('|') + EstoqueLocal(3, 2));
    EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM itens_composicao"));
    // One statement cancels the exit and the entry together, so the 4 return to location 2 and
    // leave location 3.
    Exec("UPDATE movimentacao SET stMov = 'C' WHERE tpNota = 'TRA'");
    Pronto();
    EXPECT_EQ(QStringLiteral("10.000|0.000"), EstoqueLocal(1, 2) + QLatin1Char('|') + EstoqueLocal(1, 3));
    EXPECT_EQ(antes, Estoque(1) + QLatin1Char('|') + Estoque(2) + QLatin1Char('|') + Estoque(3));
    // Removes this turn's movements, so that the next turn's UPDATE and counts see only its own.
    Exec("DELETE FROM movimentacao WHERE tpNota = 'TRA'");
    Pronto();
  }
  // The session keeps no mark after the move: a sale still consumes them.
  EXPECT_EQ(QStringLiteral("NULL"), Valor("SELECT @entre_locais"));
}

TEST_F(Transferencia, RecusadaAntesDeGravarSemDestinoOuNatureza) {
  Produto(1, QStringLiteral("SABAO"));
  // No stock is entered in this test, so the count at the end can expect the whole movimentacao
  // table to be empty.
  Pronto();
  // Each case breaks one condition and leaves the others valid, so the message can come from that
  // condition alone. The first one uses location 2, which is the origin set by Nova.
  struct {
    const char* destino;
    const char* natOrigem;
    const char* natDestino;
    const char* mensagem;
  } casos[] = {
      {"[2]  LOJA", "[10]  X", "[20]  Y", "O Estoque de Destino não pode ser igual ao de Origem!"},
      {"", "[10]  X", "[20]  Y", "Selecione o Estoque de Destino"},
      {"[3]  DEPOSITO", "", "[20]  Y", "Selecione uma Natureza de Operação"},
      {"[3]  DEPOSITO", "[10]  X", "", "Selecione uma Natureza de Operação"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    TTransferenciaEstoque t = Nova();
    t.EstoqueDestino = QString::fromUtf8(c.destino);
    t.NaturezaOrigem = QString::fromUtf8(c.natOrigem);
    t.NaturezaDestino = QString::fromUtf8(c.natDestino);
    t.Linhas = {Linha(1, QStringLiteral("SABAO"), "1", "5")};
    // Validar gives the message and Gravar raises the very same text: the comparison is exact, so
    // no operation prefix may precede a refusal made before writing.
    EXPECT_EQ(QString::fromUtf8(c.mensagem), t.Validar());
    try {
      t.Gravar();
      // ADD_FAILURE neither throws nor returns, so the remaining cases still run.
      ADD_FAILURE() << "gravou";
    } catch (const Exception& e) {
      EXPECT_EQ(QString::fromUtf8(c.mensagem), e.Message());
    }
  }
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao"));
}

TEST_F(Transferencia, LinhaContaAsOutrasLinhasDoMesmoProduto) {
  TTransferenciaEstoque t = Nova();
  // The 9 of product 2 must not count against product 1: with it, even the first check below would
  // exceed the stock of 5.
  t.Linhas = {Linha(1, QStringLiteral("A"), "3", "5"), Linha(2, QStringLiteral("B"), "9", "9")};
  using V = TTransferenciaEstoque::TVerificacao;
  // The index -1 stands for a line not yet in the list; an index from 0 names the line being
  // edited.
  EXPECT_EQ(V::Ok, t.VerificarLinha(Linha(1, QStringLiteral("A"), "2", "5"), -1));  // 3 + 2 = the stock
  // 3 in the list + 3 new = 6, above the 5 in stock.
  EXPECT_EQ(V::ExcedeOrigem, t.VerificarLinha(Linha(1, QStringLiteral("A"), "3", "5"), -1));
  EXPECT_EQ(V::Ok, t.VerificarLinha(Linha(1, QStringLiteral("A"), "5", "5"), 0));  // editing line 0 replaces it
  // A single thousandth above the stock of 1 is already too much.
  EXPECT_EQ(V::ExcedeOrigem, t.VerificarLinha(Linha(3, QStringLiteral("C"), "1,001", "1"), -1));
  EXPECT_EQ(V::QuantidadeZero, t.VerificarLinha(Linha(3, QStringLiteral("C"), "0", "1"), -1));
}

// The exit is inserted first and accepted, then the entry is refused. The rollback must take the
// exit back too, so location 2 has its 10 again.
TEST_F(Transferencia, FalhaNaEntradaNaoDeixaASaida) {
  Produto(1, QStringLiteral("SABAO"));
  Entrada(1, 2, "10");
  Pronto();
  FalhaMovimento falha(connection(), QStringLiteral("TRA"), QStringLiteral("E"));
  TTransferenciaEstoque t = Nova();
  t.Linhas = {Linha(1, QStringLiteral("SABAO"), "4", "10")};
  try {
    t.Gravar();
    ADD_FAILURE() << "gravou";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("frmTransferência.GerarEntrada"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("falha de teste")));
  }
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'TRA'"));
  EXPECT_EQ(QStringLiteral("10.000"), EstoqueLocal(1, 2));
  // The failed transfer keeps no uuId, so the object does not point to movements that were rolled
  // back.
  EXPECT_TRUE(t.Uuid().isEmpty());
}

// The receipt line by line with its fonts; a 50-character name prints
// without its first 7 characters.
TEST_F(Transferencia, ComprovanteIgualAoEsperado) {
  TTransferenciaEstoque t = Nova();
  t.Linhas = {Linha(1, QStringLiteral("1234567DETERGENTE NEUTRO CONCENTRADO 500ML LIMAO V"), "3", "10"),
              Linha(2, QStringLiteral("ESPONJA"), "1234,5", "9999")};
  t.Linhas[1].Un = QStringLiteral("PC");
  t.Linhas[1].ValCompra = Currency::FromString(QStringLiteral("0,5"));
  t.Linhas[1].ValVenda = Currency::FromString(QStringLiteral("1"));
  // Guards the setup: with any other length the receipt would not show the cut that leaves 43 of
  // the 50 characters.
  ASSERT_EQ(50, t.Linhas[0].Nome.size());
  movimentosteste::GravadorComprovantes g;
  // A fixed date keeps the receipt equal to the golden file on any day.
  ComprovanteEstoque::ImprimirComprovante(t.Comprovante(QDate(2026, 3, 5)));
  EXPECT_EQ(1, g.impressoes);
  EXPECT_GOLDEN(QStringLiteral("comprovante_transferencia.txt"), g.Texto());
  // section drops what stands before the first space of a recorded line, so the limit of 48
  // characters applies to the rest.
  for (const QString& l : g.linhas) EXPECT_LE(l.section(QLatin1Char(' '), 1).size(), 48) << l.toStdString();
}

// The same receipt reaches an ESC/POS printer on a serial port.
TEST_F(Transferencia, ComprovanteChegaAImpressoraEscPos) {
  testsupport::PtyPair pty;
  // A ready printer, and no pauses between the pieces.
  pty.Answer(QByteArray("\x10\x04\x01"), QByteArray("\x12"));
  pty.Answer(QByteArray("\x10\x04\x02"), QByteArray("\x12"));
  pty.Answer(QByteArray("\x10\x04\x04"), QByteArray("\x12"));
  const auto relogio = VOZaDeviceUtil::DefinirRelogio({[](int) {}, {}});
  // The station's printer port is the slave end of the pty, so what the printer code sends can be
  // read back from the other end.
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=4\nporta=" + pty.SlaveName().toUtf8() + "\n");
  ASSERT_TRUE(ComprovanteEstoque::TemMiniImpressora());
  TTransferenciaEstoque t = Nova();
  t.Linhas = {Linha(1, QStringLiteral("SABAO EM PO"), "3", "10")};
  ASSERT_NO_THROW(ComprovanteEstoque::ImprimirComprovante(t.Comprovante(QDate(2026, 3, 5))));
  const QByteArray recebido = pty.ReceivedWhenQuiet();
  // The product key 1 is printed padded to four digits.
  EXPECT_TRUE(recebido.contains("0001 SABAO EM PO")) << testsupport::Escaped(recebido);
  EXPECT_TRUE(recebido.contains("ESTOQUE DESTINO: [3]  DEPOSITO")) << testsupport::Escaped(recebido);
  // In the printer's code page (PC850: "Ç" 0x80, "Ê" 0xD2).
  EXPECT_TRUE(recebido.contains("05 DE MAR\x80O DE 2026 ____")) << testsupport::Escaped(recebido);
  // A hex escape in C++ goes on for as long as hex digits follow. The N here and the O in the line
  // before are none, so each escape ends after its two digits.
  EXPECT_TRUE(recebido.contains("TRANSFER\xD2NCIA DE ESTOQUE")) << testsupport::Escaped(recebido);
  // Hands back the clock got from the first call, so later tests do not run with the one that
  // never waits.
  VOZaDeviceUtil::DefinirRelogio(relogio);
}

// This station has the printer section, but with another fabricante and no porta, and must count
// as having no receipt printer.
TEST_F(Transferencia, SemMiniImpressoraNaoHaComprovante) {
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=3\n");
  EXPECT_FALSE(ComprovanteEstoque::TemMiniImpressora());
}

// ---------------------------------------------------------------- adjustment

class Ajuste : public BancoMovimentos {};

TEST_F(Ajuste, QuantidadeDigitadaComTresDecimais) {
  struct {
    const char* texto;
    // In ten-thousandths, 20006 rounds up to 20010 and 20004 down to 20000. The last case lies 2
    // below the limit of 922337203685477,5802 and is already a whole thousandth, so it comes
    // through unchanged.
    const char* valor;
  } casos[] = {{"2,0006", "2,0010"}, {"2,0004", "2,0000"}, {"abc", "0,0000"}, {"", "0,0000"}, {"7", "7,0000"},
               // At the largest amount the rounding would wrap round to a negative quantity.
               {"922337203685477,5807", "0,0000"}, {"-922337203685477,5807", "0,0000"},
               {"922337203685477,5800", "922337203685477,5800"}};
  for (const auto& c : casos)
    EXPECT_EQ(QString::fromLatin1(c.valor), QuantidadeDigitada(QString::fromLatin1(c.texto)).ToString(4)) << c.texto;
  // Only amounts below zero are refused; a count of 0 is valid and empties the location.
  EXPECT_FALSE(VerificarQuantidadeAjuste(Currency::FromString(QStringLiteral("-1"))).isEmpty());
  EXPECT_TRUE(VerificarQuantidadeAjuste(Currency()).isEmpty());
}

// The differences are 8 - 5 = 3, 1 - 4 = -3, 0 - 6 = -6 and 2 - 2 = 0. The first makes the entry,
// the next two share the exit, and the last is left out.
TEST_F(Ajuste, DiferencasViramUmaEntradaEUmaSaida) {
  Produto(1, QStringLiteral("A"));
  Produto(2, QStringLiteral("B"));
  Produto(3, QStringLiteral("C"));
  Produto(4, QStringLiteral("D"));
  Entrada(1, 1, "5");
  Entrada(2, 1, "4");
  Entrada(3, 2, "6");
  Entrada(4, 1, "2");
  Pronto();
  const Currency dez = Currency::FromString(QStringLiteral("10"));
  auto c = [](const char* s) { return Currency::FromString(QString::fromLatin1(s)); };
  TAjusteEstoque a(connection());
  a.Linhas = {LinhaAjuste(1, QStringLiteral("A"), 1, QuantidadeDigitada(QStringLiteral("8")), c("5"), dez),
              LinhaAjuste(2, QStringLiteral("B"), 1, c("1"), c("4"), c("2,5")),
              LinhaAjuste(3, QStringLiteral("C"), 2, c("0"), c("6"), dez),       // 0: the whole stock leaves
              LinhaAjuste(4, QStringLiteral("D"), 1, c("2"), c("2"), dez)};      // equal: written nowhere
  const auto gravados = a.Gravar();
  ASSERT_EQ(2u, gravados.size());
  // Entry: 3 × 10 = 30. Exit: 3 × 2,5 + 6 × 10 = 67,50.
  EXPECT_EQ(QStringList({"E|Operador [5] MARIA|30.00|30.00", "S|Operador [5] MARIA|67.50|67.50"}),
            Linhas("SELECT CONCAT_WS('|', modoMov, infAdFisco, totalBruto, totalLiquido) FROM movimentacao WHERE "
                   "tpNota = 'AJU' AND stMov = 'E' AND uuId IS NOT NULL ORDER BY idMovimentacao"));
  // Item numbers start again at 1 in each movement, and the quantities of the exit are positive.
  // The uuId filter keeps rows without one out of the result.
  EXPECT_EQ(QStringList({"E|1|1|1|3.000|10.0000|30.00", "S|1|2|1|3.000|2.5000|7.50", "S|2|3|2|6.000|10.0000|60.00"}),
            Linhas("SELECT CONCAT_WS('|', m.modoMov, i.idItem, i.idProduto, i.idEstoque, i.qtde, i.valUn, i.subTotal) "
                   "FROM itens AS i JOIN movimentacao AS m USING (idMovimentacao) WHERE m.uuId IS NOT NULL "
                   "ORDER BY i.idMovimentacaoItem"));
  EXPECT_EQ((QStringList{"8.000", "1.000", "0.000", "2.000"}),
            (QStringList{Estoque(1), Estoque(2), Estoque(3), Estoque(4)}));
}

// The product has no stock entered, yet the line says 4 held and 4 counted: Gravar goes by the
// difference stored in the line and does not look the stock up again.
TEST_F(Ajuste, ContagemIgualAoEstoqueNaoGravaNada) {
  Produto(1, QStringLiteral("A"));
  Pronto();
  TAjusteEstoque a(connection());
  a.Linhas = {LinhaAjuste(1, QStringLiteral("A"), 1, Currency::FromString(QStringLiteral("4")),
                          Currency::FromString(QStringLiteral("4")), Currency())};
  EXPECT_TRUE(a.Gravar().empty());
  // An empty list takes the same early return as a list whose differences are all 0.
  a.Linhas.clear();
  EXPECT_TRUE(a.Gravar().empty());
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao"));
}

TEST_F(Ajuste, FalhaNaSaidaNaoDeixaAEntrada) {
  Produto(1, QStringLiteral("A"));
  Produto(2, QStringLiteral("B"));
  Entrada(2, 1, "4");
  Pronto();
  FalhaMovimento falha(connection(), QStringLiteral("AJU"), QStringLiteral("S"));
  TAjusteEstoque a(connection());
  // The first line gives +3 and the second 0 - 4 = -4, so both passes have work. The entry is
  // written before the exit is refused, and its 3 must be gone afterwards.
  a.Linhas = {LinhaAjuste(1, QStringLiteral("A"), 1, Currency::FromString(QStringLiteral("3")), Currency(), Currency()),
              LinhaAjuste(2, QStringLiteral("B"), 1, Currency(), Currency::FromString(QStringLiteral("4")), Currency())};
  try {
    a.Gravar();
    ADD_FAILURE() << "gravou";
  } catch (const Exception& e) {
    // The prefix names the exit, which shows that the entry pass had gone through.
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TfrmAjuste.GerarSaida:\r\n"))) << e.Message().toStdString();
  }
  // Counts rows with a uuId, which GravarMovimento gives to each movement it writes.
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao WHERE uuId IS NOT NULL"));
  EXPECT_EQ(QStringLiteral("0.000"), Estoque(1));
  EXPECT_EQ(QStringLiteral("4.000"), Estoque(2));
}

// ---------------------------------------------------------------- losses

class Avaria : public BancoMovimentos {};

// 2 × 3,5 = 7 and 1,5 × 3,5 = 5,25 add up to 12,25, and 10 - 3,5 leaves 6,5 in location 2. Lines
// of the same product stay separate items, each with its own reason.
TEST_F(Avaria, UmaSaidaComOMotivoDeCadaLinha) {
  Produto(1, QStringLiteral("A"));
  Entrada(1, 2, "10");
  Pronto();
  TAvaria av(connection());
  auto linha = [](const char* q, const char* v, const char* motivo) {
    TLinhaAvaria l;
    l.Id = 1;
    l.Produto = QStringLiteral("A");
    l.Quantidade = Currency::FromString(QString::fromLatin1(q));
    l.ValUn = Currency::FromString(QString::fromLatin1(v));
    l.Motivo = QString::fromUtf8(motivo);
    l.IdEstoque = 2;
    return l;
  };
  av.Linhas = {linha("2", "3,5", "Quebrou na prateleira"), linha("1,5", "3,5", "Vencido")};
  const MovimentoEstoque::TGravado g = av.Gravar();
  // A key above 0 tells a written movement from the empty result given for no lines.
  EXPECT_GT(g.IdMovimentacao, 0);
  EXPECT_EQ(QStringList({"S|Operador [5] MARIA|12.25|12.25"}),
            Linhas("SELECT CONCAT_WS('|', modoMov, infAdFisco, totalBruto, totalLiquido) FROM movimentacao "
                   "WHERE tpNota = 'AVA' AND stMov = 'E'"));
  EXPECT_EQ(QStringList({"1|2|2.000|7.00|Quebrou na prateleira", "2|2|1.500|5.25|Vencido"}),
            Linhas("SELECT CONCAT_WS('|', i.idItem, i.idEstoque, i.qtde, i.subTotal, i.infAdicionais) FROM itens AS i "
                   "JOIN movimentacao AS m USING (idMovimentacao) WHERE m.tpNota = 'AVA' ORDER BY i.idItem"));
  EXPECT_EQ(QStringLiteral("6.500"), EstoqueLocal(1, 2));
}

TEST_F(Avaria, LinhaSemQuantidadeOuMotivoERecusadaESemLinhasNadaEGravado) {
  EXPECT_EQ(QStringLiteral("A quantidade atual deve ser maior a ZERO."), VerificarLinhaAvaria(Currency(), QStringLiteral("x")));
  // Two blanks are trimmed away and count as no reason.
  EXPECT_EQ(QStringLiteral("Digite o Motivo da Perda ou Dano."),
            VerificarLinhaAvaria(Currency::FromString(QStringLiteral("1")), QStringLiteral("  ")));
  EXPECT_TRUE(VerificarLinhaAvaria(Currency::FromString(QStringLiteral("1")), QStringLiteral("x")).isEmpty());
  // The acquisition value wins even when it is the lower one, 2 against 3; the purchase value is
  // used only when the acquisition value is not above 0.
  EXPECT_EQ(Currency::FromString(QStringLiteral("2")), ValorUnitarioAvaria(Currency::FromString(QStringLiteral("2")),
                                                                           Currency::FromString(QStringLiteral("3"))));
  EXPECT_EQ(Currency::FromString(QStringLiteral("3")), ValorUnitarioAvaria(Currency(), Currency::FromString(QStringLiteral("3"))));
  TAvaria av(connection());
  // Without lines the default TGravado comes back, with key 0, and no exception is raised.
  EXPECT_EQ(0, av.Gravar().IdMovimentacao);
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao"));
}

}  // namespace
