// The fiscal documents of the import files over the database: a month of
// goods notes, consumer notes and freight documents written for a normal
// (presumed and real profit) and a Simples company against the files worked
// out by hand; where the items' codes come from; the tax groupings; the
// code tables; and what a failing statement costs.

#include "core/UConstantes.h"
#include "export/FortesTeste.h"
#include "export/UDocumentosFortes.h"
#include "export/URegCTC.h"
#include "export/URegNFM.h"
#include "export/URegNVC.h"
#include "testsupport/BarrasFortes.h"
#include "testsupport/Golden.h"
#include "voza/base/Exception.h"


namespace {

using fortesteste::Campo;

// The period is inclusive in the data built below: a note moved on 2019-12-02 belongs to it
// although it was issued on 2019-11-29, and one moved on 2020-01-02 does not.
const QDate kInicioDocs(2019, 12, 1), kFimDocs(2019, 12, 31);

// Valid access keys (SP, December 2019, CNPJ 11.222.333/0001-81).
const char* const kChave1 = "35191211222333000181550010000001011000001017";
// In an NF-e key, digits 23 to 25 are the series and 26 to 34 the number. They agree with the note
// that carries the key: 002 and 000005001 here, for the note of series 2, number 5001. Change both
// together.
const char* const kChave2 = "35191211222333000181550020000050011000050011";
const char* const kChave3 = "35191211222333000181550010000001021000001022";
const char* const kChave4 = "35191211222333000181550030000070011000070018";
// Digits 21 and 22 are the document model: 65 here, a consumer note, where the keys above have 55.
const char* const kChave6 = "35191211222333000181650010000000551000000558";

// One company setup to run the month under. The name ends up in the golden files' names, so
// renaming a regime means renaming its files.
struct TRegime {
  const char* nome;
  int crt;
  const char* lucro;
};

// The fixture fills the tables by plain SQL and leaves the reading to the writers under test. Two
// things outlive a test unless undone: the session variables of the connection and the global
// Empresa. SetUp puts both in a known state and TearDown restores them.
class DocumentosFortes : public fortesteste::BancoFortes {
 protected:
  void SetUp() override {
    BancoFortes::SetUp();
    // A fatal failure in the base only leaves the base's SetUp, not this one. Without the check
    // the statements below would run against a database that was not prepared.
    if (HasFatalFailure()) return;
    Exec("SET @exec_trigger = 1");
    // Lets MySQL truncate tables that others reference, and lets the tests insert notes and items
    // without first creating every row they point to. It holds for the session, so TearDown has to
    // switch it back on.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"contas", "aidfs", "cfops"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("DELETE FROM configuracoes WHERE grupo = 'FORTES'");
    Empresa = TEmpresa();
    Empresa.UF = QStringLiteral("SP");
    // The default for tests that never call Regime, such as the one on tax groupings, which needs
    // the normal regime.
    Regime(3, "R");
  }
  void TearDown() override {
    // The session is restored before the base's TearDown, while the connection is still at hand.
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET @exec_trigger = NULL");
    Empresa = TEmpresa();
    BancoFortes::TearDown();
  }
  // Changes the global Empresa, so it has to be called before the writer runs.
  static void Regime(int crt, const char* lucro) {
    Empresa.CRT = crt;
    Empresa.Lucro = QString::fromLatin1(lucro);
  }

  // A note: the columns given and their values, as SQL.
  void Nota(const QString& colunas, const QString& valores) {
    // Both texts are pasted in unescaped: the caller quotes its strings, writes NULL itself and
    // keeps the values in the order of the columns. A key must already be in place, since a %1
    // left in the values is not filled here.
    Exec(QStringLiteral("INSERT INTO movimentacao (%1) VALUES (%2)").arg(colunas, valores));
  }
  // An item of a note (item number, product, CFOP, quantity, subtotal,
  // ICMS code, COFINS and PIS codes) and further columns.
  void ItemNota(int mov, int item, int produto, const char* cfop, const char* qtde, const char* subTotal,
                const char* cstICMS, const char* cstCOFINS, const char* cstPIS, const char* colunas = "",
                const char* valores = "") {
    // The markers are filled in ascending order: the first four arg calls take %1 to %4, and the
    // last one takes %5 to %11 together. COFINS therefore stands before PIS, as in the column
    // list. The further columns and their values are two separate texts that must have the same
    // count; quantity and subtotal go in unquoted, as numbers.
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, codCfop, qtde, subTotal, "
                        "cstICMS, cstCOFINS, cstPIS%1) VALUES (%2, %3, 1, %4, '%5', %6, %7, '%8', '%9', '%10'%11)")
             .arg(*colunas ? QStringLiteral(", ") + QString::fromUtf8(colunas) : QString())
             .arg(mov)
             .arg(item)
             .arg(produto)
             .arg(QString::fromUtf8(cfop), QString::fromUtf8(qtde), QString::fromUtf8(subTotal),
                  QString::fromUtf8(cstICMS), QString::fromUtf8(cstCOFINS), QString::fromUtf8(cstPIS),
                  *valores ? QStringLiteral(", ") + QString::fromUtf8(valores) : QString()));
  }
  // Gives a note a payment row, tied to it by 'MOV' and the note's id. Only notes 1 and 31 get
  // one, so the month holds notes with and without payment.
  void Conta(int idOrigem) {
    Exec(QStringLiteral("INSERT INTO contas (tpOrigem, idOrigem, idCaixa, codTipoPg, tipo, valor) "
                        "VALUES ('MOV', %1, 1, '01', 'C', 10)")
             .arg(idOrigem));
  }

  // The month: the register rows and the notes every file test reads.
  void Mes() {
    Exec("INSERT INTO cfops (codCfop, descricao) VALUES ('1102', 'Compra para comercialização'), "
         "('1202', 'Devolução de venda de mercadoria'), ('1653', 'Compra de combustível'), "
         "('5102', 'Venda de mercadoria'), ('5405', 'Venda de mercadoria com ST')");
    Exec("INSERT INTO aidfs (idAidf, especie, serie, aidf) VALUES (1, 'NF1', '1', 'AIDF-123'), "
         "(2, 'NFVC', '1', 'AIDF-NVC')");
    Produto(10, QStringLiteral("ARROZ"), QStringLiteral("UN"), 0);
    Produto(11, QStringLiteral("GASOLINA"), QStringLiteral("L"), 0);
    Produto(20, QStringLiteral("PAO"), QStringLiteral("UN"), 0);
    Produto(21, QStringLiteral("LEITE"), QStringLiteral("L"), 0);
    Produto(40, QStringLiteral("DEVOLVIDO"), QStringLiteral("CX"), 0);
    // COFINS and PIS get different values here and in the next statement, so that exchanging the
    // two would show in the files.
    Exec("UPDATE produtos SET idNatReceitaCOFINS = 201, idNatReceitaPIS = 202 WHERE idProduto = 10");
    Exec("UPDATE produtos SET natComtribuicaoEstCOFINS = '01', natComtribuicaoEstPIS = '02', "
         "natCreditoEstCOFINS = '101', natCreditoEstPIS = '102' WHERE idProduto = 40");
    // The notes of the month are judged by the codes on their items. The register's codes have a
    // test of their own further down.
    Config(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QStringLiteral("1"));

    // Goods notes, exits.
    const QString colunas = QStringLiteral(
        "idMovimentacao, stMov, tpNota, modoMov, docProprio, especie, serie, numNF, dtEmissao, dtMovimentacao, "
        "hrMovimentacao, idPessoa, totalBruto, valDesconto, valFrete, valOutrasDespesas, totalLiquido, bcICMSST, "
        "modFrete, chaveNFe, idNatOp, infAdFisco, infCpl, uf, idAidf, motivoCancelamento");
    // The sums are consistent: items of 200 and 100 make 300, less 10 discount plus 5 freight
    // gives 295. The doubled backslashes reach MySQL as \r\n, so the stored text holds a real line
    // break, which the writer has to bring into a file made of lines.
    Nota(colunas, QStringLiteral("1, 'E', 'NFe', 'S', 'S', 'NFe', '1', 101, '2019-12-05', '2019-12-05', '10:30:00', 1, "
                                 "300, 10, 5, 0, 295, 0, 0, '%1', 1, 'Fisco: ok.', 'Linha 1\\r\\nLinha 2', 'RJ', NULL, NULL")
                      .arg(QLatin1String(kChave1)));
    // The base is this item's value with its own discount and freight: 200 - 10 + 5 = 195, and 18%
    // of it is 35.10.
    ItemNota(1, 1, 10, "5102", "2", "200", "000", "04", "06", "valDesconto, valFrete, bcICMS, pICMS, vICMS",
             "10, 5, 195, 18, 35.10");
    ItemNota(1, 2, 11, "5405", "10", "100", "060", "01", "01", "bcCOFINS, bcPIS", "100, 100");
    Conta(1);
    Nota(colunas, QStringLiteral("3, 'C', 'NFe', 'E', 'S', 'NFe', '1', 102, '2019-12-06', '2019-12-06', '11:00:00', 2, "
                                 "50, 0, 0, 0, 50, 0, 0, '%1', 2, '', '', 'SP', NULL, 'Erro de digitação'")
                      .arg(QLatin1String(kChave3)));
    ItemNota(3, 1, 10, "1102", "1", "50", "000", "50", "50");
    // The person is 0 and the key is the short '123', yet the exits' expected errors name neither:
    // kind NF is not held to the 44 digits, and 0 is not taken for the missing person that NULL is
    // in note 1234.
    Nota(colunas, "7, 'E', 'NF1', 'S', 'S', 'NF', '1', 900, '2019-12-10', '2019-12-10', NULL, 0, 50, 0, 0, 0, 50, 0, "
                  "1, '123', 1, NULL, NULL, 'SP', 1, NULL");
    ItemNota(7, 1, 20, "5102", "5", "50", "101", "49", "49");
    // Two defects in one note: no person, and a key cut to 43 digits. Each yields its own message,
    // and the note has no items that could add more.
    Nota(colunas, QStringLiteral("1234, 'E', 'NFe', 'S', 'S', 'NFe', '1', 103, '2019-12-20', '2019-12-20', '16:45:10', "
                                 "NULL, 0, 0, 0, 0, 0, 12, 0, '%1', 1, '', '', 'SP', NULL, NULL")
                      .arg(QLatin1String(kChave1).left(43)));
    // Never goods notes: one being made, an NFC-e (a consumer note), one of another month.
    Nota(colunas, "5, 'M', 'NFe', 'S', 'S', 'NFe', '1', 104, '2019-12-21', '2019-12-21', NULL, 1, 0, 0, 0, 0, 0, 0, 0, "
                  "'', 1, '', '', 'SP', NULL, NULL");
    // tpNota is 'NFe' as in the goods notes, so the kind has to tell this one apart; it is stored
    // in lower case on purpose of the comparison. The key and the item are complete, so nothing
    // else would keep it out.
    Nota(colunas, QStringLiteral("6, 'E', 'NFe', 'S', 'S', 'nfce', '1', 55, '2019-12-13', '2019-12-13', '12:00:00', 1, "
                                 "8, 0, 0, 0, 8, 0, 0, '%1', 1, '', '', 'SP', NULL, NULL")
                      .arg(QLatin1String(kChave6)));
    ItemNota(6, 1, 21, "5102", "2", "8", "000", "07", "08", "bcICMS, pICMS, vICMS", "8, 18, 1.44");
    Nota(colunas, "13, 'E', 'NFe', 'S', 'S', 'NFe', '1', 105, '2020-01-02', '2020-01-02', NULL, 1, 0, 0, 0, 0, 0, 0, 0, "
                  "'', 1, '', '', 'SP', NULL, NULL");

    // Goods notes, entries.
    Nota(colunas, QStringLiteral("2, 'E', 'NFe', 'E', 'N', 'NFe', '2', 5001, '2019-11-29', '2019-12-02', '08:00:00', 2, "
                                 "1100, 0, 0, 0, 1110, 0, 1, '%1', 2, '', '', 'SP', NULL, NULL")
                      .arg(QLatin1String(kChave2)));
    ItemNota(2, 1, 10, "1102", "10", "1000", "000", "50", "50", "bcICMS, pICMS, vICMS, vIPI, bcCOFINS, bcPIS",
             "1000, 12, 120, 10, 1000, 1000");
    ItemNota(2, 2, 11, "1653", "20", "100", "060", "04", "06");
    Nota(colunas, QStringLiteral("4, 'C', 'NFe', 'E', 'N', 'NFe', '3', 7001, '2019-12-08', '2019-12-08', NULL, 2, 70, 0, "
                                 "0, 0, 70, 0, 0, '%1', 2, '', '', 'SP', NULL, 'Cancelada pelo emitente'")
                      .arg(QLatin1String(kChave4)));
    // An NF-e of the company's own without a key: the empty text gives both the message of the
    // missing key and that of the wrong length.
    Nota(colunas, "12, 'E', 'NFe', 'E', 'S', 'NFe', '1', 104, '2019-12-15', '2019-12-15', '09:15:00', 1, 40, 0, 0, 0, "
                  "40, 0, 0, '', 3, '', '', 'SP', NULL, NULL");
    // The only item has number 3, so the message about its empty PIS code shows whether the item's
    // number or its position is named.
    ItemNota(12, 3, 40, "1202", "1", "40", "000", "98", "", "bcICMS, pICMS, vICMS", "40, 18, 7.20");

    // Consumer notes.
    const QString colunasNVC = QStringLiteral(
        "idMovimentacao, stMov, tpNota, modoMov, especie, serie, numNF, dtEmissao, dtMovimentacao, totalBruto, "
        "valDesconto, valOutrasDespesas, totalLiquido, infCpl, uf, idAidf");
    Nota(colunasNVC, "30, 'E', 'NVC', 'E', 'NFVC', '1', 300, '2019-12-11', '2019-12-11', 30, 0, 0, 30, NULL, NULL, 2");
    ItemNota(30, 1, 20, "1202", "3", "30", "102", "49", "49");
    // The items' 15 and 10 make 25, less the discount of 1 gives 24. The series '1 A' has a blank
    // and a letter, unlike the plain '1' of the other notes.
    Nota(colunasNVC, "31, 'E', 'NVC', 'S', 'NFVC', '1 A', 301, '2019-12-12', '2019-12-12', 25, 1, 0, 24, 'Obs: venda.', "
                     "'SP', 2");
    ItemNota(31, 1, 10, "5102", "1", "15", "060", "04", "04", "valDesconto", "1");
    ItemNota(31, 2, 11, "5102", "1", "10", "102", "01", "01", "bcICMS, pICMS, vICMS", "10, 18, 1.80");
    Conta(31);
    // Cancelled, and with other expenses: 9 + 2.50 = 11.50.
    Nota(colunasNVC, "32, 'C', 'NVC', 'S', 'NFVC', '1', 302, '2019-12-14', '2019-12-14', 9, 0, 2.50, 11.50, NULL, 'SP', 2");
    ItemNota(32, 1, 20, "5102", "1", "9", "000", "01", "01");
    // The empty series is the one error expected from the consumer exits.
    Nota(colunasNVC, "33, 'E', 'NVC', 'S', 'NFVC', '', 303, '2019-12-16', '2019-12-16', 5, 0, 0, 5, NULL, 'SP', 2");
    // Item 2 is inserted before item 1, so insertion order and item order differ. Item 1 is worth
    // zero.
    ItemNota(33, 2, 21, "5102", "1", "5", "000", "01", "01", "bcICMS, pICMS, vICMS", "5, 18, 0.90");
    ItemNota(33, 1, 20, "5102", "1", "0", "000", "01", "01");
  }

  // The freight documents: one entered this month but issued the last, one
  // whose total is not its parts, one entered the next month.
  void Fretes() {
    // The cities are not cleared by SetUp, so the row may exist already; the insert must then not
    // fail.
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO') "
         "ON DUPLICATE KEY UPDATE uf = VALUES(uf)");
    const QString colunas = QStringLiteral(
        "INSERT INTO conhecimento_transporte (idConhecimentoTransporte, especie, serie, subserie, numero, dtEmissao, "
        "dtEntrada, frete, remetente, cfop, valorTotal, cstICMS, bCalcICMS, pAliquICMS, vICMS, vIsentas, vOutras, "
        "ufColeta, codCidadeColeta, difAliquotas, bCalcDifAliq, aliqOrigem, aliqInterna, obs, fatura, chaveAcesso, "
        "codInfComplementar, bCalcCOFINSPISNCum, cstPIS, idNatReceitaPIS, cstCOFINS, idNatReceitaCOFINS, "
        "cstCredCOFINSPIS, natFrete, natCredito, codIndContPrev) VALUES ");
    // The parts are base, exempt and other: 70 + 20 + 10 = 100 in the first document, 70 + 20 +
    // 9.99 = 99.99 against 100 in the second, which gets the message. The first and third show
    // that the entry date counts, not the date of issue: 2019-11-28 entered on 2019-12-02 is in,
    // 2019-12-30 entered on 2020-01-03 is out.
    Exec(colunas + QStringLiteral(
                       "(1, 'CTe', '1', '', 123, '2019-11-28', '2019-12-02', 'C', 6, '1353', 100, '090', 70, 12, 8.40, "
                       "20, 10, 'SP', '3550308', 'N', 0, 0, 0, NULL, 'P', '%1', 'A1', 100, '50', 301, '50', 302, "
                       "'50', '0', '03', 'C001'), "
                       "(2, 'CTe', '2', '1', 456, '2019-12-09', '2019-12-10', 'F', 6, '2353', 100, '000', 70, 12, "
                       "8.40, 20, 9.99, 'SP', '3550308', 'S', 70, 7, 18, 'Entrega (parcial)', 'V', '', '', 0, '70', "
                       "NULL, '70', NULL, '', '', '', ''), "
                       "(3, 'CTe', '1', '', 789, '2019-12-30', '2020-01-03', 'C', 6, '1353', 50, '000', 50, 12, 6, 0, "
                       "0, 'SP', '3550308', 'N', 0, 0, 0, NULL, 'N', '', '', 0, '50', NULL, '50', NULL, '', '', '', '')")
                       .arg(QLatin1String(kChave1)));
  }

  // A template because it sets members by name on both TNFM and TNVC. TCTC calls its end date
  // DataFim, so the freight tests set the period by hand.
  template <class W>
  void Periodo(W& w, const QString& modo) {
    w.ModoMovimentacao = modo;
    w.DtInicio = kInicioDocs;
    w.DtFim = kFimDocs;
    w.Estabelecimento = QStringLiteral("1");
  }

  // The goods and consumer notes of one direction as a file: their lines and
  // the closing TRA, saved as the export saves its files.
  QByteArray ArquivoNotas(const QString& modo, QStringList& erros) {
    TNFM nfm(connection());
    Periodo(nfm, modo);
    // The clock is fixed so that the file does not depend on the day the test runs.
    nfm.Relogio = [] { return QDate(2020, 1, 2); };
    nfm.Gerar();
    TNVC nvc(connection());
    Periodo(nvc, modo);
    nvc.Gerar();
    // Replaces whatever the list held, goods notes' messages first. The callers compare the whole
    // list, so this order is part of what they expect.
    erros = nfm.GetStrErros() + nvc.GetStrErros();
    return Salvo(nfm.Linhas() + nvc.Linhas());
  }
};

// The freight test picks its regimes by index, 0 for normal and 2 for Simples, so the order
// matters.
const TRegime kRegimes[] = {{"normal_R", 3, "R"}, {"normal_P", 3, "P"}, {"simples", 1, ""}};

TEST_F(DocumentosFortes, EntriesAndExitsOfTheMonthMatchTheFilesWorkedOutByHand) {
  Mes();
  // The first two come from note 12's empty key, the third from its item 3. The missing blank in
  // "NFME12A" is part of the text written, and the comparison is exact.
  const QStringList errosEntradas{
      "NFM E12 Falta a Chave da NFe",
      "NFME12A chave de acesso deve conter 44 caracteres.",
      "PNM E Id. Mov 12 Item 3 Produto 40 CST do PIS em branco",
  };
  const QStringList errosSaidas{
      "NFM S1234 Sem Emitente\\Destinatario",
      "NFMS1234A chave de acesso deve conter 44 caracteres.",
      "NVC S33 Campo serie em branco",
  };
  // The data stay the same and only the regime changes, so the messages have to be equal in all
  // three rounds.
  for (const TRegime& r : kRegimes) {
    SCOPED_TRACE(r.nome);
    Regime(r.crt, r.lucro);
    const bool normal = r.crt == 3;
    QStringList erros;
    const QByteArray entradas = ArquivoNotas(QStringLiteral("E"), erros);
    // Entries have one golden file for each regime, so real and presumed profit may differ here.
    EXPECT_GOLDEN(QStringLiteral("notas_entradas_%1.fs").arg(QLatin1String(r.nome)), entradas);
    EXPECT_ARQUIVO_FORTES(entradas);
    EXPECT_EQ(erros, errosEntradas);
    const QByteArray saidas = ArquivoNotas(QStringLiteral("S"), erros);
    // Exits share one file between real and presumed profit: both rounds compare with "normal", so
    // the two must write the same bytes.
    EXPECT_GOLDEN(QStringLiteral("notas_saidas_%1.fs").arg(normal ? u"normal" : u"simples"), saidas);
    EXPECT_ARQUIVO_FORTES(saidas);
    EXPECT_EQ(erros, errosSaidas);
  }
}

TEST_F(DocumentosFortes, FreightDocumentsOfTheMonthMatchTheFilesWorkedOutByHand) {
  Fretes();
  // Two regimes are enough, as the golden files are only told apart by normal and Simples.
  for (const TRegime& r : {kRegimes[0], kRegimes[2]}) {
    SCOPED_TRACE(r.nome);
    Regime(r.crt, r.lucro);
    TCTC ctc(connection());
    ctc.DtInicio = kInicioDocs;
    ctc.DataFim = kFimDocs;
    ctc.Estabelecimento = QStringLiteral("1");
    ctc.Gerar();
    const QByteArray arquivo = Salvo(ctc.Linhas());
    EXPECT_GOLDEN(QStringLiteral("fretes_%1.fs").arg(r.crt == 3 ? u"normal" : u"simples"), arquivo);
    EXPECT_ARQUIVO_FORTES(arquivo);
    EXPECT_EQ(ctc.GetStrErros(), QStringList{"CTC 456 Valor Total difere da Base de Cálculo, Isentas e Outras."});
  }
  // A month without documents must give no line at all and must not count as an error. The rows
  // inserted above are still there, so it is the period that excludes them.
  TCTC vazio(connection());
  vazio.DtInicio = QDate(2019, 10, 1);
  vazio.DataFim = QDate(2019, 10, 31);
  vazio.Gerar();
  EXPECT_TRUE(vazio.Linhas().isEmpty());
  EXPECT_TRUE(vazio.GetStrErros().isEmpty());
}

// Where the items' codes come from: the register's entry columns on the
// goods entries and its sale columns on the exits; the consumer notes take
// the sale columns either way; the setting 1 takes the items'.
TEST_F(DocumentosFortes, CodesFromTheRegisterOrFromTheItems) {
  Produto(10, QStringLiteral("ARROZ"), QStringLiteral("UN"), 0);
  Exec("UPDATE produtos SET cstICMSEnt = '040', cstCOFINSEnt = '50', cstPISEnt = '51', cstICMS = '060', "
       "cstCOFINS = '04', cstPIS = '06' WHERE idProduto = 10");
  const QString colunas = QStringLiteral(
      "idMovimentacao, stMov, tpNota, modoMov, especie, serie, numNF, dtEmissao, dtMovimentacao, idPessoa, uf");
  Nota(colunas, "1, 'E', 'NFe', 'E', 'NF', '1', 1, '2019-12-02', '2019-12-02', 1, 'SP'");
  Nota(colunas, "2, 'E', 'NFe', 'S', 'NF', '1', 2, '2019-12-02', '2019-12-02', 1, 'SP'");
  Nota(colunas, "3, 'E', 'NVC', 'E', 'NFVC', '1', 3, '2019-12-02', '2019-12-02', 1, 'SP'");
  // All three notes carry the same item codes, 000, 01 and 01. None of these is in the register's
  // columns, so the source of a code can be read from the result.
  for (int mov : {1, 2, 3}) ItemNota(mov, 1, 10, "5102", "1", "10", "000", "01", "01");
  // Runs the writer for one direction and returns its first line of the given type, or an empty
  // text if there is none. One line is enough, since each direction has a single note of one item.
  auto linha = [&](auto& w, const QString& modo, const QString& tipo) {
    Periodo(w, modo);
    w.Gerar();
    for (const QString& l : w.Linhas())
      if (l.startsWith(tipo)) return l;
    return QString();
  };
  struct Caso {
    const char* origem;
    const char* modo;
    QStringList pnm;  // PNM fields 5, 10, 36, 37; or PNC fields 3, 4, 13, 14
  };
  for (const Caso& c : {
           // The entry columns 040, 50, 51 come out as 40, class 2, 50 and 51; the sale columns
           // 060, 04, 06 as 60, class 3, 04 and 06. The last case reads the same note as the first
           // and changes only the setting, which turns the result into the item's 000, 01, 01.
           Caso{"0", "E", {"40", "2", "50", "51"}},
           Caso{"0", "S", {"60", "3", "04", "06"}},
           Caso{"1", "E", {"00", "1", "01", "01"}},
       }) {
    Config(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QString::fromLatin1(c.origem));
    TNFM nfm(connection());
    const QString l = linha(nfm, QString::fromLatin1(c.modo), QStringLiteral("PNM|"));
    EXPECT_EQ(QStringList({Campo(l, 5), Campo(l, 10), Campo(l, 36), Campo(l, 37)}), c.pnm) << c.origem << c.modo;
  }
  Config(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QStringLiteral("0"));
  TNVC nvc(connection());
  const QString l = linha(nvc, QStringLiteral("E"), QStringLiteral("PNC|"));
  // The sale code 060 is split over two fields, 0 and 60. Had the entry columns been used on this
  // entry, the rest would read 40, 50 and 51.
  EXPECT_EQ(QStringList({Campo(l, 3), Campo(l, 4), Campo(l, 13), Campo(l, 14)}), (QStringList{"0", "60", "04", "06"}));
}

// The tax groupings of a normal-regime note: in CFOP order, rate and codes
// of the group's lowest item number, the ICMS base kept when the group has
// ICMS at all, and the value outside the base.
TEST_F(DocumentosFortes, TaxGroupingsOfANormalRegimeNote) {
  // Taken from the items, since the items of one product carry different codes here.
  Config(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QStringLiteral("1"));
  for (int p : {10, 11, 12}) Produto(p, QStringLiteral("P%1").arg(p), QStringLiteral("UN"), 0);
  Nota(QStringLiteral("idMovimentacao, stMov, tpNota, modoMov, especie, serie, numNF, dtEmissao, dtMovimentacao, "
                      "idPessoa, uf, chaveNFe"),
       QStringLiteral("1, 'E', 'NFe', 'S', 'NFe', '1', 1, '2019-12-02', '2019-12-02', 1, 'SP', '%1'")
           .arg(QLatin1String(kChave1)));
  // 6102: base 120 above the value; 5405: no ICMS at all; 5102: base 80, one item without ICMS first in the list.
  ItemNota(1, 4, 10, "6102", "1", "100", "000", "01", "01", "bcICMS, pICMS, vICMS", "120, 12, 14.40");
  ItemNota(1, 1, 12, "5405", "1", "100", "060", "01", "01");
  ItemNota(1, 3, 10, "5102", "1", "60", "000", "01", "01", "bcICMS, pICMS, vICMS", "80, 18, 14.40");
  ItemNota(1, 2, 11, "5102", "1", "40", "040", "06", "06");
  TNFM nfm(connection());
  Periodo(nfm, QStringLiteral("S"));
  nfm.Gerar();
  // Each group is put together as CFOP, value, base, rate, ICMS, value outside the base and code,
  // which is not the order of the fields in the line.
  QStringList grupos;
  for (const QString& l : nfm.Linhas())
    if (l.startsWith(u"INM|"))
      grupos << QStringList{Campo(l, 3), Campo(l, 1), Campo(l, 5), Campo(l, 6), Campo(l, 7), Campo(l, 9), Campo(l, 19)}.join(
                    QLatin1Char(' '));
  // For 5102 the value is 60 + 40 = 100 and the base 80, which leaves 20 outside. Its ICMS of
  // 14.40 comes from item 3 while the rate of 0.00 comes from item 2. For 6102 the base of 120
  // exceeds the value of 100, and the difference stops at 0.00 instead of becoming -20.
  EXPECT_EQ(grupos, (QStringList{
                        "5102 100.00 80.00 0.00 14.40 20.00 40",  // item 2 (no ICMS, code 040) stands for the group
                        "5405 100.00 0.00 0.00 0.00 100.00 60",
                        "6102 100.00 120.00 12.00 14.40 0.00 00",
                    }));
  EXPECT_TRUE(nfm.GetStrErros().isEmpty()) << nfm.GetStrErros().join(QLatin1Char('\n')).toStdString();
}

// A past month's keys are judged by that month, whatever day the file is
// made: a key of fifteen years before the period passes, one of sixteen not.
TEST_F(DocumentosFortes, AKeysYearIsJudgedAgainstThePeriod) {
  const QString colunas = QStringLiteral(
      "idMovimentacao, stMov, tpNota, modoMov, especie, serie, numNF, dtEmissao, dtMovimentacao, idPessoa, uf, chaveNFe");
  // Digits 3 to 6 of a key are its year and month: 0412 here and 0312 in the next note, against a
  // period in 2019. The notes themselves are dated 2019, which raises no message.
  Nota(colunas, QStringLiteral("1, 'E', 'NFe', 'S', 'NFe', '1', 1, '2019-12-02', '2019-12-02', 1, 'SP', "
                               "'35041211222333000181550010000001011000001010'"));
  Nota(colunas, QStringLiteral("2, 'E', 'NFe', 'S', 'NFe', '1', 2, '2019-12-02', '2019-12-02', 1, 'SP', "
                               "'35031211222333000181550010000001011000001018'"));
  // The clock is left alone on purpose of the rule tested: the outcome has to be the same on any
  // day.
  TNFM nfm(connection());
  Periodo(nfm, QStringLiteral("S"));
  nfm.Gerar();
  EXPECT_EQ(nfm.GetStrErros(), QStringList{QStringLiteral("NFMS2Ano inválido.")});
}

// Under Simples the items carry CSOSN codes, which are translated to a CST. Code 103 becomes 40;
// 104 has no counterpart, so it is named in a message and still written, as 90.
TEST_F(DocumentosFortes, ItemCodeWithoutCstIsNamed) {
  Regime(1, "");
  Config(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QStringLiteral("1"));
  Produto(10, QStringLiteral("P10"), QStringLiteral("UN"), 0);
  Nota(QStringLiteral("idMovimentacao, stMov, tpNota, modoMov, especie, serie, numNF, dtEmissao, dtMovimentacao, "
                      "idPessoa, chaveNFe"),
       QStringLiteral("7, 'E', 'NF1', 'E', 'NF', '1', 1, '2019-12-02', '2019-12-02', 1, ''"));
  // Inserted with item 2 first; the expected "40", "90" shows that the lines follow the item
  // number.
  ItemNota(7, 2, 10, "1102", "1", "10", "104", "01", "01");
  ItemNota(7, 1, 10, "1102", "1", "10", "103", "01", "01");
  TNFM nfm(connection());
  Periodo(nfm, QStringLiteral("E"));
  nfm.Gerar();
  EXPECT_EQ(nfm.GetStrErros(), QStringList{"PNM E Id. Mov 7 Item 2 Produto 10 CSOSN 104 sem CST correspondente"});
  QStringList cst;
  for (const QString& l : nfm.Linhas())
    if (l.startsWith(u"PNM|")) cst << Campo(l, 5);
  EXPECT_EQ(cst, (QStringList{"40", "90"}));
}

// A statement that fails costs its part of the run only: a note's item or
// grouping lines, or, for the notes' own statement, the run from there on.
TEST_F(DocumentosFortes, FailingStatementsCostTheirPartOnly) {
  Mes();
  // Takes away a table that the item and grouping statements need, while the notes themselves can
  // still be read. No ASSERT may stand before the table is renamed back: leaving the test there
  // would leave the database without produtos for the tests that follow.
  Exec("RENAME TABLE produtos TO produtos_fora");
  TNFM nfm(connection());
  Periodo(nfm, QStringLiteral("E"));
  nfm.Relogio = [] { return QDate(2020, 1, 2); };
  nfm.Gerar();
  TNVC nvc(connection());
  Periodo(nvc, QStringLiteral("E"));
  nvc.Gerar();
  Exec("RENAME TABLE produtos_fora TO produtos");
  QStringList tipos;
  for (const QString& l : nfm.Linhas() + nvc.Linhas()) tipos << l.left(3);
  // The header lines survive; no item or grouping line does.
  EXPECT_EQ(tipos, (QStringList{"NFM", "NFM", "NFM", "NVC"}));
  QStringList prefixos;
  for (const QString& e : nfm.GetStrErros() + nvc.GetStrErros()) prefixos << e.left(5);
  // PNM and INM fail once for each of the live notes 2 and 12, with note 12's two key messages in
  // between. This shows that the run goes on to the next note after a failure.
  EXPECT_EQ(prefixos, (QStringList{"PNM: ", "INM: ", "NFM E", "NFME1", "PNM: ", "INM: ", "PNC: ", "IVC: "}));

  // A default-constructed connection is invalid, so the first statement already fails. Each writer
  // must then end with no lines and a single message that starts with its identifier.
  const QSqlDatabase semBanco;
  TNFM nfmSem(semBanco);
  TNVC nvcSem(semBanco);
  TCTC ctcSem(semBanco);
  for (UBaseFortes::TRegistroFortes* w : std::initializer_list<UBaseFortes::TRegistroFortes*>{&nfmSem, &nvcSem, &ctcSem}) {
    w->Gerar();
    EXPECT_TRUE(w->Linhas().isEmpty());
    // ASSERT rather than EXPECT, because the next line reads element 0.
    ASSERT_EQ(w->GetStrErros().size(), 1);
    EXPECT_TRUE(w->GetStrErros()[0].startsWith(w->Identificador() + QStringLiteral(": ")))
        << w->GetStrErros()[0].toStdString();
  }
}

// What a document leaves empty is named, and the document and the ones
// after it are still written: a goods note without kind, a freight
// document without its other values.
TEST_F(DocumentosFortes, EmptyValuesAreNamedAndTheDocumentsWritten) {
  // Cancelled and without items, so the message about the empty kind is the only one that can be
  // expected.
  Nota(QStringLiteral("idMovimentacao, stMov, tpNota, modoMov, especie, serie, numNF, dtEmissao, dtMovimentacao, "
                      "idPessoa, chaveNFe"),
       QStringLiteral("8, 'C', 'NF1', 'S', NULL, '1', 8, '2019-12-02', '2019-12-02', 1, ''"));
  TNFM nfm(connection());
  Periodo(nfm, QStringLiteral("S"));
  nfm.Gerar();
  EXPECT_EQ(nfm.Linhas().size(), 1);
  EXPECT_EQ(nfm.GetStrErros(), QStringList{"NFM S8 Campo especie em branco"});

  Fretes();
  // The missing value counts as zero: 70 + 20 + 0 = 90 against a total of 100, so document 123 now
  // gets the message it did not get before, and field 21 reads 0.00.
  Exec("UPDATE conhecimento_transporte SET vOutras = NULL WHERE numero = 123");
  TCTC ctc(connection());
  ctc.DtInicio = kInicioDocs;
  ctc.DataFim = kFimDocs;
  ctc.Gerar();
  // The third document is entered in January and stays out. ASSERT protects the index below.
  ASSERT_EQ(ctc.Linhas().size(), 2);
  EXPECT_EQ(Campo(ctc.Linhas()[0], 21), "0.00");
  EXPECT_EQ(ctc.GetStrErros(), (QStringList{"CTC 123 Valor Total difere da Base de Cálculo, Isentas e Outras.",
                                            "CTC 456 Valor Total difere da Base de Cálculo, Isentas e Outras."}));
}

TEST(TabelasDocumentosFortes, CodeTables) {
  namespace doc = UDocumentosFortes;
  struct Caso {
    const char* codigo;
    const char* cst;
    const char* classe;
    bool conhecido;
  };
  // A three-digit code starting with 0 loses that digit, shorter ones stay as they are, and CSOSN
  // codes go through the table. The class is taken from the code as given, not from its CST: 000
  // has class 1, but 101, which also maps to 00, has class 3.
  for (const Caso& c : {
           Caso{"000", "00", "1", true},  Caso{"040", "40", "2", true},  Caso{"041", "41", "2", true},
           Caso{"060", "60", "3", true},  Caso{"20", "20", "3", true},   Caso{"0", "0", "1", true},
           Caso{"", "", "1", true},       Caso{"101", "00", "3", true},  Caso{"102", "00", "3", true},
           Caso{"103", "40", "3", true},  Caso{"201", "10", "3", true},  Caso{"202", "10", "3", true},
           Caso{"203", "30", "3", true},  Caso{"300", "41", "3", true},  Caso{"400", "40", "3", true},
           Caso{"500", "60", "3", true},  Caso{"900", "90", "3", true},  Caso{"104", "90", "3", false},
       }) {
    // Starts as the opposite of what is expected, so the check fails if the function leaves the
    // flag untouched.
    bool conhecido = !c.conhecido;
    EXPECT_EQ(doc::CsosnParaCst(QString::fromLatin1(c.codigo), &conhecido), QString::fromLatin1(c.cst)) << c.codigo;
    EXPECT_EQ(conhecido, c.conhecido) << c.codigo;
    EXPECT_EQ(doc::ClasseTributacaoIcms(doc::CodigoInteiro(QString::fromLatin1(c.codigo))), QString::fromLatin1(c.classe))
        << c.codigo;
  }
  QStringList substituicao, combustivel;
  // Runs through the whole range instead of the known codes only, so that a code wrongly added to
  // either list shows up as well.
  for (int cfop = 1000; cfop < 7000; ++cfop) {
    if (doc::CfopSubstituicao(QString::number(cfop))) substituicao << QString::number(cfop);
    if (doc::CfopCombustivel(QString::number(cfop))) combustivel << QString::number(cfop);
  }
  EXPECT_EQ(substituicao.join(' '), "5401 5403 5405 5652 5656 6401 6403 6405 6652 6656");
  EXPECT_EQ(combustivel.join(' '), "1651 1652 1653 1658 1659 1660 1661 1662 1663 1664 2651 2652 2653 2658 2659 2660 "
                                   "2661 2662 2663 2664 3651 3652 3653");
}

// A run that fails half-way keeps the lines it wrote before the failure.
TEST(DocumentosFortesSemBanco, RunFailingHalfWayKeepsItsLines) {
  // A writer that needs no database: it overrides the step that Gerar calls, adds a line and
  // throws. This isolates how the base class handles the exception.
  class TMeioCaminho : public UBaseFortes::TRegistroFortes {
   public:
    TMeioCaminho() : TRegistroFortes(QSqlDatabase(), QStringLiteral("NFM")) {}

   protected:
    void GerarLinhas() override {
      fLinhas << QStringLiteral("NFM|1");
      throw Exception(QStringLiteral("conexão perdida"));
    }
  } w;
  w.Gerar();
  EXPECT_EQ(w.Linhas(), QStringList{"NFM|1"});
  // The message gets the identifier given to the constructor as its prefix, and the exception does
  // not leave Gerar.
  EXPECT_EQ(w.GetStrErros(), QStringList{"NFM: conexão perdida"});
}

}  // namespace
