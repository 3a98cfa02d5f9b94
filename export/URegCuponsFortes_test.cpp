// The consumer coupons of the import files over the database: a month of
// CF-e and a month of fiscal-printer days written for a normal and a
// Simples company against the files worked out by hand; where the items'
// codes come from; the empty period; the corrections of a day that cannot
// be spread; the rounding of the coupon values; and what a failure costs.

#include "core/UConstantes.h"
#include "export/FortesTeste.h"
#include "export/URegCFC.h"
#include "export/uRegCPE.h"
#include "testsupport/BarrasFortes.h"
#include "testsupport/Golden.h"


namespace {

using fortesteste::Campo;

const QDate kInicioCupons(2019, 12, 1), kFimCupons(2019, 12, 31);

class CuponsFortes : public fortesteste::BancoFortes {
 protected:
  void SetUp() override {
    BancoFortes::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET @exec_trigger = 1");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"contas", "tipo_pg", "totalizadores", "reducoes", "ecf", "aliquotas"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("DELETE FROM configuracoes WHERE grupo = 'FORTES'");
    Empresa = TEmpresa();
    Empresa.UF = QStringLiteral("SP");
    Empresa.CRT = 3;
  }
  void TearDown() override {
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET @exec_trigger = NULL");
    Empresa = TEmpresa();
    BancoFortes::TearDown();
  }

  static QString Chave(int numero) {
    return QStringLiteral("351912112223330001815900090000") + QStringLiteral("%1").arg(numero, 14, 10, QLatin1Char('0'));
  }
  // A coupon movement: id, status, kind, day, number, device serial, person (0 for none), change.
  void Cupom(int id, const char* stMov, const char* tpNota, const char* dia, int numero, const char* serie, int pessoa,
             const char* troco, const char* infCpl = "NULL", const char* infAdFisco = "NULL") {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                        "numNF, numFabricacao, chaveNFe, idPessoa, troco, infCpl, infAdFisco) "
                        "VALUES (%1, '%2', '%3', 'S', '%4', '%4', %5, '%6', '%7', %8, %9, %10, %11)")
             .arg(id)
             .arg(QLatin1String(stMov), QLatin1String(tpNota), QLatin1String(dia))
             .arg(numero)
             .arg(QLatin1String(serie), Chave(numero), pessoa ? QString::number(pessoa) : QStringLiteral("NULL"),
                  QLatin1String(troco), QString::fromUtf8(infCpl), QString::fromUtf8(infAdFisco)));
  }
  // A CF-e item: number, product, quantity, subtotal, CFOP, ICMS, COFINS and PIS codes, and further columns.
  void ItemCfe(int mov, int item, int produto, const char* qtde, const char* subTotal, const char* cfop,
               const char* cstICMS, const char* cstCOFINS, const char* cstPIS, const char* colunas = "",
               const char* valores = "") {
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, subTotal, codCfop, "
                        "cstICMS, cstCOFINS, cstPIS%1) VALUES (%2, %3, 1, %4, %5, %6, '%7', '%8', '%9', '%10'%11)")
             .arg(*colunas ? QStringLiteral(", ") + QLatin1String(colunas) : QString())
             .arg(mov)
             .arg(item)
             .arg(produto)
             .arg(QLatin1String(qtde), QLatin1String(subTotal), QLatin1String(cfop), QLatin1String(cstICMS),
                  QLatin1String(cstCOFINS), QLatin1String(cstPIS),
                  *valores ? QStringLiteral(", ") + QLatin1String(valores) : QString()));
  }
  // A fiscal-printer coupon item: quantity and unit price, ICMS rate and codes, cancelled flag.
  void ItemCupom(int mov, int item, int produto, const char* qtde, const char* valUn, const char* pICMS,
                 const char* cstICMS, const char* cstCOFINS, const char* cstPIS, const char* cancelado = "N",
                 const char* valAcrecimo = "0", const char* valDesconto = "0") {
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, valUn, pICMS, cstICMS, "
                        "cstCOFINS, cstPIS, cancelado, valAcrecimo, valDesconto) "
                        "VALUES (%1, %2, 1, %3, %4, %5, %6, '%7', '%8', '%9', '%10', %11, %12)")
             .arg(mov)
             .arg(item)
             .arg(produto)
             .arg(QLatin1String(qtde), QLatin1String(valUn), QLatin1String(pICMS), QLatin1String(cstICMS),
                  QLatin1String(cstCOFINS), QLatin1String(cstPIS), QLatin1String(cancelado),
                  QLatin1String(valAcrecimo), QLatin1String(valDesconto)));
  }
  // A receivable account of a movement: payment type, value, card brand (NULL for none).
  void Conta(int mov, const char* tipoPg, const char* valor, const char* bandeira = "NULL") {
    Exec(QStringLiteral("INSERT INTO contas (tpOrigem, idOrigem, idCaixa, codTipoPg, tipo, valor, codigoBandeira) "
                        "VALUES ('MOV', %1, 1, '%2', 'C', %3, %4)")
             .arg(mov)
             .arg(QLatin1String(tipoPg), QLatin1String(valor), QLatin1String(bandeira)));
  }

  // The CF-e of the month.
  void MesCfe() {
    Config(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QStringLiteral("1"));
    Produto(10, QStringLiteral("ARROZ"), QStringLiteral("UN"), 0);
    Produto(11, QStringLiteral("REFRIGERANTE"), QStringLiteral("UN"), 0);
    Produto(12, QStringLiteral("PAO"), QStringLiteral("KG"), 0);
    Exec("UPDATE produtos SET idNatReceitaCOFINS = 201, idNatReceitaPIS = 202 WHERE idProduto = 10");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('01', 'DINHEIRO', 1), ('03', 'CREDITO', 3), "
         "('04', 'DEBITO', 4)");
    // 90.00 paid with 100.00 in cash, 10.00 change, the account of 90.00.
    Cupom(101, "E", "CFe", "2019-12-03", 11, "900001", 5, "10", "'Troco\\r\\nem dinheiro'", "'Lei 12.741'");
    const char* icms = "bcICMS, pICMS, bcCOFINS, pCOFINS, bcPIS, pPIS";
    ItemCfe(101, 1, 10, "2", "50", "5102", "000", "01", "01", icms, "50, 18, 50, 3, 50, 0.65");
    ItemCfe(101, 2, 10, "1", "30", "5102", "000", "06", "06", "bcICMS, pICMS", "30, 18");
    ItemCfe(101, 3, 11, "1", "11", "5405", "060", "04", "04", "valDesconto", "1");
    Conta(101, "01", "90");
    // Cancelled and voided: their items and change are not read.
    Cupom(102, "C", "CFe", "2019-12-03", 12, "900001", 5, "5");
    ItemCfe(102, 1, 10, "1", "10", "5102", "000", "01", "01");
    Cupom(103, "R", "CFe", "2019-12-04", 13, "900001", 0, "0");
    // No account: one cash payment of the net total, change 0.
    Cupom(104, "E", "CFe", "2019-12-05", 14, "900001", 0, "2");
    ItemCfe(104, 1, 12, "1.5", "15", "5102", "020", "49", "49", "valAcrecimo, valOutrasDespesas, bcICMS, pICMS",
            "0.50, 0.25, 10, 12");
    // Cards of brands 2 and 7, short of the total: the last one takes the difference.
    Cupom(105, "E", "CFe", "2019-12-06", 15, "900001", 6, "0");
    ItemCfe(105, 1, 10, "4", "100", "5102", "000", "01", "01", icms, "100, 18, 100, 3, 100, 0.65");
    Conta(105, "03", "40", "2");
    Conta(105, "04", "50", "7");
    // Accounts beyond the amount due; a card without brand.
    Cupom(106, "E", "CFe", "2019-12-06", 16, "900001", 6, "0");
    ItemCfe(106, 1, 12, "2", "50", "5102", "000", "01", "01", icms, "50, 7, 50, 3, 50, 0.65");
    Conta(106, "03", "30");
    Conta(106, "01", "30");
    Conta(106, "01", "30");
    // No device serial; item 8 without PIS code ends the items.
    Cupom(4567, "E", "CFe", "2019-12-07", 123, "", 6, "0");
    ItemCfe(4567, 7, 10, "1", "20", "5102", "000", "01", "01", icms, "20, 18, 20, 3, 20, 0.65");
    ItemCfe(4567, 8, 12, "1", "5", "5102", "000", "01", "");
    ItemCfe(4567, 9, 12, "1", "6", "5102", "000", "01", "01");
    // Never exported: another month, one being made, an NFC-e.
    Cupom(107, "E", "CFe", "2019-11-30", 10, "900001", 5, "0");
    Cupom(108, "M", "CFe", "2019-12-08", 17, "900001", 5, "0");
    Cupom(109, "E", "NFCe", "2019-12-08", 18, "900001", 5, "0");
  }

  // Two printers' reductions, coupons and items of the month.
  void MesEcf() {
    Config(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QStringLiteral("1"));
    Exec("INSERT INTO aliquotas (codAliquota, descricao, codCfop) VALUES ('F1', 'SUBSTITUICAO', NULL), "
         "('T18', 'ICMS 18', '5102'), ('T07', 'ICMS 7', '')");
    Produto(20, QStringLiteral("CAFE"), QStringLiteral("UN"), 0);
    Produto(21, QStringLiteral("AGUA"), QStringLiteral("UN"), 0);
    Produto(22, QStringLiteral("BALA"), QStringLiteral("UN"), 0);
    Produto(23, QStringLiteral("QUEIJO"), QStringLiteral("KG"), 0);
    Exec("UPDATE produtos SET codAliquota = 'T18', idNatReceitaCOFINS = 301, idNatReceitaPIS = 302 WHERE idProduto = 20");
    Exec("UPDATE produtos SET codAliquota = 'F1', idNatReceitaCOFINS = 401, idNatReceitaPIS = 402 WHERE idProduto = 21");
    Exec("UPDATE produtos SET codAliquota = 'T07' WHERE idProduto = 23");
    Exec("INSERT INTO ecf (idEcf, numFabricacao, numECF, marca) VALUES (2, 'EP0002', 2, 'EPSON'), "
         "(1, 'BE0001', 1, 'BEMATECH')");
    Exec("INSERT INTO reducoes (idReducao, idEcf, numFabricacao, dtMovimento, CRO, CRZ, COO, GT, GTInicial) VALUES "
         "(5, 2, 'EP0002', '2019-12-02', 2, 5, 60, 635, 600), (4, 2, 'EP0002', '2019-11-30', 2, 4, 40, 500, 400), "
         "(1, 1, 'BE0001', '2019-12-02', 1, 10, 100, 1000, 900), (2, 1, 'BE0001', '2019-12-03', 1, 11, 110, 1000, 1000), "
         "(3, 1, 'BE0001', '2019-12-04', 1, 12, 120, 1125, 1000)");
    Exec("INSERT INTO totalizadores (idReducao, codTotalizador, valor) VALUES (1, '01T1800', 60.03), "
         "(3, 'Can-T', 5), (3, 'AT', 110), (3, 'DT', 3), "
         "(5, 'Can-T', 21), (5, 'F1', 10), (5, 'I1', 2), (5, 'N1', 3)");
    // Printer 1, first day: gross sales 100.00 against 60.00 and 39.97.
    Cupom(200, "M", "CF", "2019-12-02", 97, "BE0001", 0, "0");
    Cupom(201, "E", "CF", "2019-12-02", 98, "BE0001", 0, "0");
    ItemCupom(201, 1, 20, "1", "60", "18", "000", "01", "01");
    Cupom(202, "E", "CF", "2019-12-02", 99, "BE0001", 0, "0");
    ItemCupom(202, 1, 22, "1", "39.97", "0", "060", "04", "04");
    // Printer 1, third day: surcharges 100.00 against 110.00, a discount with no discounted item, a cancelled coupon.
    Cupom(211, "E", "CF", "2019-12-04", 112, "BE0001", 0, "0");
    Exec("UPDATE movimentacao SET valAcrecimo = 100 WHERE idMovimentacao = 211");
    ItemCupom(211, 2, 23, "1", "10", "0", "040", "49", "49", "N", "50");
    ItemCupom(211, 1, 20, "1", "10", "18", "020", "06", "06", "N", "50");
    Cupom(212, "C", "CF", "2019-12-04", 113, "BE0001", 0, "0");
    ItemCupom(212, 1, 20, "1", "5", "18", "000", "01", "01", "N", "0", "1");
    // Printer 2: 3 x 1.333, a cancelled item 1.00 short of the cancellations.
    Cupom(220, "E", "CF", "2019-11-30", 40, "EP0002", 0, "0");
    ItemCupom(220, 1, 20, "1", "7", "18", "000", "01", "01");
    Cupom(221, "E", "CF", "2019-12-02", 45, "EP0002", 0, "0");
    ItemCupom(221, 1, 20, "3", "1.333", "18", "000", "01", "01");
    ItemCupom(221, 2, 21, "1", "10", "0", "060", "04", "04");
    Cupom(222, "E", "CF", "2019-12-02", 46, "EP0002", 0, "0");
    ItemCupom(222, 1, 20, "1", "20", "18", "000", "01", "01", "S");
    Cupom(223, "M", "CF", "2019-12-02", 47, "EP0002", 0, "0");
  }
  // The codes a Simples company's items carry.
  void CodigosSimples() {
    Exec("UPDATE itens SET cstICMS = CASE cstICMS WHEN '000' THEN '102' WHEN '060' THEN '500' WHEN '020' THEN '101' "
         "ELSE cstICMS END");
  }

  void Periodo(TCPE& w) {
    w.DtInicio = kInicioCupons;
    w.DtFim = kFimCupons;
    w.Estabelecimento = QStringLiteral("1");
  }
  void Periodo(TCFC& w) {
    w.DtInicio = kInicioCupons;
    w.DtFim = kFimCupons;
    w.Estabelecimento = QStringLiteral("1");
  }
};

TEST_F(CuponsFortes, CfeOfTheMonthMatchTheFilesWorkedOutByHand) {
  MesCfe();
  for (const int crt : {3, 1}) {
    SCOPED_TRACE(crt);
    Empresa.CRT = crt;
    if (crt == 1) CodigosSimples();
    TCPE cpe(connection());
    EXPECT_EQ(cpe.EhSimples, crt != 3);
    Periodo(cpe);
    cpe.Gerar();
    const QByteArray arquivo = Salvo(cpe.Linhas());
    EXPECT_GOLDEN(QStringLiteral("cfe_%1.fs").arg(crt == 3 ? u"normal" : u"simples"), arquivo);
    EXPECT_ARQUIVO_FORTES(arquivo);
    EXPECT_EQ(cpe.GetStrErros(), (QStringList{"CPE 4567 Número de série do MFe em branco",
                                              "PCE: Informe o CST PIS do CF-e 123(ID 4567) item 8"}));
  }
  TCPE vazio(connection());
  vazio.DtInicio = QDate(2019, 10, 1);
  vazio.DtFim = QDate(2019, 10, 31);
  vazio.Gerar();
  EXPECT_TRUE(vazio.Linhas().isEmpty());
  EXPECT_TRUE(vazio.GetStrErros().isEmpty());
}

// The register's sale codes unless the setting is 1, then the items'; the
// check names the first code missing.
TEST_F(CuponsFortes, CfeCodesFromTheRegisterOrFromTheItems) {
  Produto(10, QStringLiteral("ARROZ"), QStringLiteral("UN"), 0);
  Exec("UPDATE produtos SET cstICMS = '060', cstCOFINS = '04', cstPIS = '06' WHERE idProduto = 10");
  Cupom(1, "E", "CFe", "2019-12-02", 1, "900001", 0, "0");
  ItemCfe(1, 1, 10, "1", "10", "5102", "000", "01", "02");
  struct Caso {
    const char* origem;  // nullptr: no setting
    QStringList campos;  // PCE fields 12, 15, 22
  };
  for (const Caso& c : {Caso{nullptr, {"60", "04", "06"}}, Caso{"0", {"60", "04", "06"}}, Caso{"1", {"00", "01", "02"}}}) {
    if (c.origem) Config(QStringLiteral("fortes"), QStringLiteral("OrigemCSTs"), QString::fromLatin1(c.origem));
    TCPE cpe(connection());
    Periodo(cpe);
    cpe.Gerar();
    ASSERT_GE(cpe.Linhas().size(), 2);
    const QString& l = cpe.Linhas()[1];
    EXPECT_EQ(QStringList({Campo(l, 12), Campo(l, 15), Campo(l, 22)}), c.campos) << (c.origem ? c.origem : "-");
  }
  Exec("UPDATE itens SET cstICMS = ''");
  TCPE cpe(connection());
  Periodo(cpe);
  cpe.Gerar();
  EXPECT_EQ(cpe.GetStrErros(), QStringList{"PCE: Informe o CST ICMS do CF-e 1(ID 1) item 1"});
}

TEST_F(CuponsFortes, PrinterDaysOfTheMonthMatchTheFilesWorkedOutByHand) {
  MesEcf();
  const QStringList erros{
      "PCC S202 1 Informe a Natureza da Receita PIS no cadastro do produto 22 - BALA",
      "PCC S202 1 Informe a Natureza da Receita COFINS no cadastro do produto 22 - BALA",
      "CFC: Não foi possível ratear os descontos     no dia 04/12/2019 da ECF: BE0001. Por favor rode a conciliação.",
  };
  for (const int crt : {3, 1}) {
    SCOPED_TRACE(crt);
    Empresa.CRT = crt;
    if (crt == 1) CodigosSimples();
    TCFC cfc(connection());
    Periodo(cfc);
    cfc.Gerar();
    const QByteArray arquivo = Salvo(cfc.Linhas());
    EXPECT_GOLDEN(QStringLiteral("cupons_%1.fs").arg(crt == 3 ? u"normal" : u"simples"), arquivo);
    EXPECT_ARQUIVO_FORTES(arquivo);
    EXPECT_EQ(cfc.GetStrErros(), erros);
  }
}

// With truncation 3 x 1.333 is 3.99 (the day's gross correction then goes
// to the largest item, 10.00); rounding gives 4.00.
TEST_F(CuponsFortes, CouponValuesTruncatedOrRounded) {
  MesEcf();
  for (const TTipoIAT tipo : {TTipoIAT::tiTruncamento, TTipoIAT::tiArredondamento}) {
    TCFC cfc(connection());
    Periodo(cfc);
    cfc.TipoIAT = tipo;
    cfc.Gerar();
    QStringList brutos;
    for (const auto& dia : cfc.LstCFC())
      if (dia->GetNumFabricacao() == u"EP0002")
        for (const auto& p : dia->LstRegCCF.front()->LstRegPCC) brutos << p->ValorBruto.ToString(2);
    EXPECT_EQ(brutos, tipo == TTipoIAT::tiTruncamento ? QStringList({"3,99", "10,01"}) : QStringList({"4,00", "10,00"}));
  }
}

// Without any reduction in the period: one empty day and the tax-rate
// table's first CFOP; without the company's state the ICF says so.
TEST_F(CuponsFortes, PeriodWithoutReductions) {
  Exec("INSERT INTO aliquotas (codAliquota, descricao, codCfop) VALUES ('F1', 'SUBST', NULL), ('T07', 'ICMS', ''), "
       "('T18', 'ICMS', '6102')");
  TCFC cfc(connection());
  Periodo(cfc);
  cfc.Gerar();
  const QStringList esperado{
      "CFC|0000|18991230|000|0|0|0|0|0|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|N|0|||0|0|0.00|0.00|0.00|0.00|0.00|"
      "0.00|0.00|0.00|||0.00|0000|",
      "ICF|0.00|SP|5102|0.00|0.00|0.00|0.00|0.00|||||||||||",
  };
  EXPECT_EQ(cfc.Linhas(), esperado);
  EXPECT_TRUE(cfc.GetStrErros().isEmpty()) << cfc.GetStrErros().join('\n').toStdString();
  EXPECT_ARQUIVO_FORTES(Salvo(cfc.Linhas()));

  Empresa.UF.clear();
  Empresa.CRT = 1;
  TCFC semUf(connection());
  Periodo(semUf);
  semUf.Gerar();
  ASSERT_EQ(semUf.Linhas().size(), 2);
  EXPECT_EQ(semUf.Linhas()[1], "ICF|0.00||5102|0.00|0.00|0.00|0.00|0.00|N|N|N|||0||N|N||");
  EXPECT_EQ(semUf.GetStrErros(), QStringList{"ICF  A cidade do emitente não foi definida."});
}

// A correction whose items sum to zero names the day and changes nothing;
// an item without ICMS code is named, then stops the file at its day; an
// establishment code that is not a number stops the run.
TEST_F(CuponsFortes, DaysThatCannotBeCorrectedOrWritten) {
  MesEcf();
  Exec("UPDATE itens SET valUn = 0 WHERE idMovimentacao = 222");
  TCFC cfc(connection());
  Periodo(cfc);
  cfc.Gerar();
  EXPECT_TRUE(cfc.GetStrErros().contains(
      "CFC: Não foi possível ratear os cancelamentos no dia 02/12/2019 da ECF: EP0002. Por favor rode a conciliação."))
      << cfc.GetStrErros().join('\n').toStdString();
  QStringList brutos;
  for (const auto& cupom : cfc.LstCFC().back()->LstRegCCF)
    for (const auto& p : cupom->LstRegPCC) brutos << p->ValorBruto.ToString(2);
  // The cancelled item stays at 0.00; the gross correction then spreads the
  // 21.00 over the items in force (factor 1.50).
  EXPECT_EQ(brutos, (QStringList{"10,00", "25,00", "0,00"}));

  Exec("UPDATE itens SET cstICMS = '' WHERE idMovimentacao = 211 AND idItem = 1");
  TCFC semCst(connection());
  Periodo(semCst);
  semCst.Gerar();
  const QStringList& e = semCst.GetStrErros();
  ASSERT_GE(e.size(), 2);
  EXPECT_TRUE(e.contains("PCC S211 1 CST do ICMS/CSOSN em branco")) << e.join('\n').toStdString();
  EXPECT_EQ(e.last(), "CFC: CST do ICMS do produto 20: \"\" não é um número inteiro.");
  QStringList tipos;
  for (const QString& l : semCst.Linhas()) tipos << l.left(3);
  EXPECT_EQ(tipos, (QStringList{"CFC", "CCF", "PCC", "CCF", "PCC", "ICF"}));  // the first day only

  TCFC semCodigo(connection());
  Periodo(semCodigo);
  semCodigo.Estabelecimento = QStringLiteral("A1");
  semCodigo.Gerar();
  EXPECT_TRUE(semCodigo.Linhas().isEmpty());
  ASSERT_EQ(semCodigo.GetStrErros().size(), 1);
  EXPECT_TRUE(semCodigo.GetStrErros()[0].startsWith(u"CFC: ")) << semCodigo.GetStrErros()[0].toStdString();
}

TEST_F(CuponsFortes, WritersWithoutDatabaseReportOneLine) {
  const QSqlDatabase semBanco;
  TCPE cpe(semBanco);
  TCFC cfc(semBanco);
  for (UBaseFortes::TRegistroFortes* w : std::initializer_list<UBaseFortes::TRegistroFortes*>{&cpe, &cfc}) {
    w->Gerar();
    EXPECT_TRUE(w->Linhas().isEmpty());
    ASSERT_EQ(w->GetStrErros().size(), 1);
    EXPECT_TRUE(w->GetStrErros()[0].startsWith(w->Identificador() + QStringLiteral(": ")))
        << w->GetStrErros()[0].toStdString();
  }
}

TEST(TabelasCuponsFortes, IcmsTaxationOfACouponItem) {
  struct Caso {
    const char* cst;
    int codigo;
  };
  for (const Caso& c : {Caso{"000", 0}, Caso{"020", 0}, Caso{"040", 2}, Caso{"041", 3}, Caso{"060", 1},
                        Caso{"090", 0}, Caso{"100", 0}, Caso{"101", 1}, Caso{"102", 1}, Caso{"500", 1},
                        Caso{"", 0}, Caso{"X", 0}})
    EXPECT_EQ(CodigoTributacaoIcms(QString::fromLatin1(c.cst)), c.codigo) << c.cst;
}

}  // namespace
