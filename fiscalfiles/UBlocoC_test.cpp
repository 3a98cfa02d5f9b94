/*
 * Runs the whole of block C against a test database and compares the text lines it returns. The
 * fixtures insert documents, items and printer data for January 2019, Gerar sets period and
 * profile and builds the block, and the tests pick records by prefix and check them together with
 * the error messages. Database rows, the block object and the settings in Empresa carry over
 * between the runs inside one test, so later steps build on what earlier ones left behind.
 * Expected amounts follow from the inserted rows, so a changed insert usually means changed lines
 * further down.
 */
#include "fiscalfiles/UBlocoC.h"

#include "fiscalfiles/EFDTeste.h"

namespace {

// Both ends of the period belong to it. The tests put their data in January, apart from a few rows
// placed outside on purpose.
const QDate kIniC(2019, 1, 1), kFimC(2019, 1, 31);
// Full 44-character keys that pass the block's key check. Changing a single digit can make a key
// invalid and bring extra messages into GetErros.
const char* const kChave101 = "35190111222333000181550010000001011100000016";
const char* const kChave102 = "35190111222333000181550010000001021100000064";
const char* const kChave5001 = "35190111222333000181550010000050011100000021";
const char* const kChave5002 = "35190111222333000181550010000050021100000037";
const char* const kChave77 = "35190111222333000181650020000000771100000042";

std::string Juntar(const QStringList& l) { return efdteste::TextoEFD(l); }
// The prefix is given without the leading bar, and a partial one selects a family: "C4" takes C400
// to C490, "C190|060|5102" a single kind of line.
QStringList Registros(const QStringList& l, const char* prefixo) { return efdteste::ComPrefixo(l, prefixo); }

class BlocoCEFD : public efdteste::BancoEFD {
 protected:
  // The checks can only be switched off once the base class has connected, and not at all if its
  // set-up failed.
  void SetUp() override {
    BancoEFD::SetUp();
    // Rows that point at registers the tests leave empty (payment kinds, products).
    if (!HasFatalFailure()) Exec("SET FOREIGN_KEY_CHECKS = 0");
  }
  // Switched back on before the base class tears down, while the connection can still be used.
  void TearDown() override {
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    BancoEFD::TearDown();
  }
  // The test framework makes a new fixture object for each test, so this block starts with empty
  // lists and default switches. Within a test it is reused, and switches such as GravarDadosLMC
  // stay as they were last set.
  TBlocoC b{connection()};
  // Sets period and profile again on each call, but leaves the other switches and the accumulated
  // totals alone.
  QStringList Gerar(const char* perfil = "A") {
    b.DataInicio = kIniC;
    b.DataFim = kFimC;
    b.Perffil = QString::fromUtf8(perfil);
    return b.GetStrings().Linhas();
  }
  // The first UPDATE gives all three products code 000 and the second moves product 10 to 060, so
  // the order of the two matters. Tests that need other codes change them afterwards.
  void Produtos() {
    Produto(10, "GASOLINA", "L");
    Produto(12, "FARINHA", "KG");
    Produto(13, "PARAFUSO", "XYZ");
    Exec("UPDATE produtos SET cstICMS = '000', cstPIS = '01', cstCOFINS = '01'");
    Exec("UPDATE produtos SET cstICMS = '060' WHERE idProduto = 10");
  }
};

// ------------------------------------------------------------------ NF-e and NFC-e

TEST_F(BlocoCEFD, NotasFiscaisDoMes) {
  // An empty month still opens and closes the block: C001 carries 1 for "no data" and C990 counts
  // the two lines.
  EXPECT_EQ(Gerar(), QStringList({"|C001|1|", "|C990|2|"}));
  Produtos();
  Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (3, 'COMPRA', 'E')");
  // An NF-e bought in: fuel in two tanks, flour, and an item of an unknown CFOP.
  Movimento(1, "E", "NFe", "E", "2019-01-05", "N", ", 7, '11222333000181'");
  // Without a number, series and key the block would report the document, as the next test shows.
  Numerar(1, "1", 101, kChave101);
  Exec("UPDATE movimentacao SET idNatOp = 3, totalBruto = 110, totalLiquido = 110, valFrete = 5, modFrete = 1 "
       "WHERE idMovimentacao = 1");
  // Items 1 and 2 are the same fuel from tanks 1 and 2, so they share one C190 (50 + 20 = 70) but
  // keep a C170 each. Only this item has an IPI code, which shows as 49 in its C170 and is blank
  // in the others.
  ItemCom(1, 1, 10, "qtde = 10, valUn = 5, subTotal = 50, codCfop = '1102', idTanque = 1, cstIPI = '49'");
  ItemCom(1, 2, 10, "qtde = 4, valUn = 5, subTotal = 20, codCfop = '1102', idTanque = 2");
  ItemCom(1, 3, 12, "qtde = 2, valUn = 20, subTotal = 40, codCfop = '1102', bcICMS = 40, pICMS = 18, vICMS = 7.2, "
                    "bcPIS = 40, pPIS = 1.65, vPIS = 0.66");
  // CFOP 9999 is not registered: the item gets no C170 and an error is reported, yet it still has
  // its own C190 of 1,00.
  ItemCom(1, 4, 12, "qtde = 1, valUn = 1, subTotal = 1, codCfop = '9999'");
  // An own exit with ST but without ICMS base, paid.
  Movimento(2, "E", "NFe", "S", "2019-01-06", "S", ", 8, '1234567890'");
  Numerar(2, "1", 5001, kChave5001);
  Exec("UPDATE movimentacao SET totalBruto = 100, totalLiquido = 100 WHERE idMovimentacao = 2");
  // The substituted tax is added to the operation value: 100 + 6 gives the 106,00 expected on the
  // C190 of 060 and 5102.
  ItemCom(2, 5, 10, "qtde = 20, valUn = 5, subTotal = 100, codCfop = '5102', bcICMSST = 120, vICMSST = 6");
  // This is the document whose C100 shows 1 after the total; the other issued ones have no row in
  // contas and show 0.
  Exec("INSERT INTO contas (tpOrigem, idOrigem, idCaixa, codTipoPg) VALUES ('MOV', 2, 1, '01')");
  // An entry without ICMS, a cancelled exit and an NFC-e with the poverty fund.
  Movimento(3, "E", "NFe", "E", "2019-01-07", "N", ", 7, '11222333000181'");
  Numerar(3, "1", 102, kChave102);
  Exec("UPDATE movimentacao SET totalBruto = 30, totalLiquido = 30 WHERE idMovimentacao = 3");
  ItemCom(3, 6, 12, "qtde = 3, valUn = 10, subTotal = 30, codCfop = '1102'");
  Movimento(4, "C", "NFe", "S", "2019-01-08", "S", ", 8, '1234567890'");
  Numerar(4, "1", 5002, kChave5002);
  ItemCom(4, 7, 12, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', bcICMS = 10, pICMS = 18, vICMS = 1.8");
  Movimento(5, "E", "NFCe", "S", "2019-01-09");
  Numerar(5, "2", 77, kChave77);
  Exec("UPDATE movimentacao SET totalBruto = 10, totalLiquido = 10 WHERE idMovimentacao = 5");
  // The fund is 2% of the base of 10, that is 0.20. It raises the ICMS from 1.80 to 2.00, and the
  // C190 value is 10 + 0.50 + 0.20 = 10.70.
  ItemCom(5, 8, 12, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', bcICMS = 10, pICMS = 18, vICMS = 1.8, "
                    "bcICMSST = 12, vICMSST = 0.5, pFCPUFDest = 2");
  // A document of February stays out.
  Movimento(6, "E", "NFe", "S", "2019-02-01", "S", ", 8, '1234567890'");

  const QStringList l = Gerar();
  // Entries come before exits whatever the date: 102 of the 7th stands ahead of 5001 of the 6th.
  // The cancelled 5002 keeps only its identification, with the remaining fields blank. A freight
  // mode that was never set goes out as 9.
  EXPECT_EQ(Juntar(Registros(l, "C100")),
            "|C100|0|1|7|55|00|1|101|35190111222333000181550010000001011100000016|05012019|05012019|110,00|0|0,00|"
            "0,00|110,00|1|5,00|0,00|0,00|40,00|7,20|0,00|0,00|0,00|0,00|0,00|0,00|0,00|\n"
            "|C100|0|1|7|55|00|1|102|35190111222333000181550010000001021100000064|07012019|07012019|30,00|0|0,00|"
            "0,00|30,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|\n"
            "|C100|1|0|8|55|00|1|5001|35190111222333000181550010000050011100000021|06012019|06012019|100,00|1|0,00|"
            "0,00|100,00|9|0,00|0,00|0,00|||||0,00|0,00|0,00|0,00|0,00|\n"
            "|C100|1|0||55|02|1|5002|35190111222333000181550010000050021100000037|" +
                std::string(20, '|') +
                "\n"
            "|C100|1|0||65|00|2|77|35190111222333000181650020000000771100000042|09012019|09012019|10,00|0|0,00|"
            "0,00|10,00|9|0,00|0,00|0,00|10,00|2,00||||||||");
  // The items of the bought-in NF-e, each fuel line with the document's tanks of its product.
  const int inicio = int(l.indexOf(Registros(l, "C100").first()));
  // Fifteen lines reach from the first C100 to the next one: three C170, four C171 and three pairs
  // of C190 and C191. The last line is the following document, which proves that nothing else was
  // written in between.
  EXPECT_EQ(Juntar(l.mid(inicio, 15)),
            "|C100|0|1|7|55|00|1|101|35190111222333000181550010000001011100000016|05012019|05012019|110,00|0|0,00|"
            "0,00|110,00|1|5,00|0,00|0,00|40,00|7,20|0,00|0,00|0,00|0,00|0,00|0,00|0,00|\n"
            "|C170|1|10|GASOLINA|10,00|L|50,00|0,00|0|060|1102|3|0,00|0,00|0,00|0,00|0,00|0,00|0|49||0,00|0,00|0,00|"
            "01|0,00|0,00|||0,00|01|0,00|0,00|||0,00|0|0|\n"
            "|C171|1|10|\n|C171|2|4|\n"
            "|C170|2|10|GASOLINA|4,00|L|20,00|0,00|0|060|1102|3|0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|"
            "01|0,00|0,00|||0,00|01|0,00|0,00|||0,00|0|0|\n"
            "|C171|1|10|\n|C171|2|4|\n"
            "|C170|3|12|FARINHA|2,00|KG|40,00|0,00|0|000|1102|3|40,00|18,00|7,20|0,00|0,00|0,00|0|||0,00|0,00|0,00|"
            "01|40,00|1,65|||0,66|01|0,00|0,00|||0,00|0|0|\n"
            "|C190|000|1102|18,00|40,00|40,00|7,20|0,00|0,00|0,00|0,00||\n|C191|0,00|0,00|0,00|\n"
            "|C190|000|9999|0,00|1,00|0,00|0,00|0,00|0,00|0,00|0,00||\n|C191|0,00|0,00|0,00|\n"
            "|C190|060|1102|0,00|70,00|0,00|0,00|0,00|0,00|0,00|0,00||\n|C191|0,00|0,00|0,00|\n"
            "|C100|0|1|7|55|00|1|102|35190111222333000181550010000001021100000064|07012019|07012019|30,00|0|0,00|"
            "0,00|30,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|");
  // The exit's ST is shown on its analytic line; the NFC-e's ICMS carries the fund.
  EXPECT_EQ(Juntar(Registros(l, "C190|060|5102")), "|C190|060|5102|0,00|106,00|0,00|0,00|120,00|6,00|0,00|0,00||");
  // Starts at the NFC-e's C190 to check that its C191 with the fund of 0,20 follows directly. With
  // value(0) a missing line gives an empty string and a failed comparison instead of a crash.
  EXPECT_EQ(Juntar(l.mid(int(l.indexOf(Registros(l, "C190|000|5102").value(0))), 2)),
            "|C190|000|5102|18,00|10,70|10,00|2,00|12,00|0,50|0,00|0,00||\n|C191|0,20|0,00|0,00|");
  EXPECT_EQ(b.GetErros(), QStringList{QStringLiteral("C170:            1 - CFOP 9999 não cadastrado")});
  // Three lines come from document 101 and one each from 102, 5001 and 77; the cancelled 5002 adds
  // none. They stand in the order of the C100 lines, so index 4 is the exit with ST. The size is
  // asserted first because a shorter list would make the index invalid.
  ASSERT_EQ(b.LstC190().size(), 6U);
  const TC190& st = *b.LstC190()[4];
  EXPECT_EQ(st.Uf, QStringLiteral("SP"));
  EXPECT_EQ(st.BcIcmsSt, Currency(120));
  EXPECT_EQ(st.ValIcmsSt, Currency(6));
  // FromRaw counts in ten-thousandths, so 72000 is 7.20.
  EXPECT_EQ(b.LstC190()[0]->ValIcms, Currency::FromRaw(72000));
  EXPECT_EQ(l.first(), QStringLiteral("|C001|0|"));
  // C990 counts all lines of the block, C001 and itself included.
  EXPECT_EQ(l.last(), QStringLiteral("|C990|%1|").arg(l.size()));

  // Without fuel data no tank lines; a company of Piauí or Rio Grande do
  // Norte writes no fund lines.  The list of totals only grows.
  b.GravarDadosLMC = false;
  // Empresa is global, so the state reaches the block without being passed.
  Empresa.UF = QStringLiteral("PI");
  const QStringList semTanques = Gerar();
  EXPECT_TRUE(Registros(semTanques, "C171").isEmpty());
  EXPECT_TRUE(Registros(semTanques, "C191").isEmpty());
  // Three items of document 101 and the one of 102. The exits write no C170 here.
  EXPECT_EQ(Registros(semTanques, "C170").size(), 4);
  // The block does not clear this list between runs: 6 lines from the run before and 6 from this
  // one. The first run, on an empty database, added none.
  EXPECT_EQ(b.LstC190().size(), 12U);
  Empresa.UF = QStringLiteral("RN");
  EXPECT_TRUE(Registros(Gerar(), "C191").isEmpty());

  // The situation codes of the document's items instead of the register's.
  Exec("UPDATE itens SET cstICMS = '020', cstPIS = '50', cstCOFINS = '51' WHERE idMovimentacaoItem = 3");
  // Item 3 now has codes that differ from those of its product (000, 01, 01), so the result shows
  // which source was read.
  b.OrigemCSTs = TOrigemCSTs::cstMovimentacao;
  const QStringList itens = Registros(Gerar(), "C170|3|12");
  ASSERT_EQ(itens.size(), 1);
  // The line starts with a bar, so element 0 is empty and the index equals the field number: 10 is
  // the ICMS code, 25 the PIS code and 31 the COFINS code.
  const QStringList campos = itens.first().split('|');
  EXPECT_EQ((QStringList{campos[10], campos[25], campos[31]}.join('|')).toStdString(), "020|50|51");
  // The analytic lines group by the same source, so flour moves from 000 to 020 with its amounts
  // unchanged.
  EXPECT_EQ(Juntar(Registros(Gerar(), "C190|020")), "|C190|020|1102|18,00|40,00|40,00|7,20|0,00|0,00|0,00|0,00||");
}

TEST_F(BlocoCEFD, DadosQueFaltamNaNotaEPerfilDesconhecido) {
  Produtos();
  // Numerar is left out on purpose, so series, number and key are missing.
  Movimento(1, "E", "NFe", "S", "2019-01-05");
  ItemCom(1, 1, 12, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102'");
  // Documents of the other groups, which a profile other than A and B leaves out.
  Movimento(2, "E", "NVC", "S", "2019-01-05");
  Numerar(2, "1", 1, "");
  ItemCom(2, 2, 12, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102'");
  Movimento(3, "E", "CFe", "S", "2019-01-05");
  Exec("UPDATE movimentacao SET numFabricacao = '1234', numNF = 1 WHERE idMovimentacao = 3");
  const QStringList l = Gerar("X");
  // The document is written in spite of its errors. C100 takes the total from the document, which
  // has none, while C190 takes 10,00 from the item.
  EXPECT_EQ(Juntar(l),
            "|C001|0|\n|C100|1|0|||00||||05012019|05012019|0,00|0|0,00|0,00|0,00|9|0,00|0,00|0,00|" +
                std::string(9, '|') +
                "\n"
            "|C190|000|5102|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00||\n|C191|0,00|0,00|0,00|\n|C990|5|");
  // A blank key gives two messages, one for being missing and one for its length.
  EXPECT_EQ(b.GetErros(), QStringList({"C100:            1 - Campo serie em branco",
                                       "C100:            1 - Campo número em branco",
                                       "C100:            1 - Falta a Chave da NFe",
                                       "C100:            1 - A chave de acesso deve conter 44 caracteres."}));
  // With a key of an NF-e, the participant is asked for too.
  Numerar(1, "1", 5001, "35190111222333000181550010000050011100000020");
  Gerar("X");
  // Only messages of the latest run are here; the four from before are gone, so GetErros needs no
  // reset between runs.
  EXPECT_EQ(b.GetErros(), QStringList({"C100:            1 - Sem Emitente\\Destinatario",
                                       "C100:            1 - A chave informada é inválida."}));
}

// ------------------------------------------------------------------ consumer notes

TEST_F(BlocoCEFD, NotasDeConsumidor) {
  Produtos();
  // Series 1: notes 1 and 2 on the 5th (a code stored as "60", a product
  // not registered), note 3 cancelled on the 5th; series 2: note 5 on the
  // 5th; series 3: only a cancelled note 4 on the 6th.
  Movimento(1, "E", "NVC", "S", "2019-01-05");
  Numerar(1, "1", 1, "");
  Exec("UPDATE movimentacao SET cpfCnpj = '123.456.789-09', valPIS = 0.1 WHERE idMovimentacao = 1");
  // Quantity times price is 15 and the discount brings the item to 14. The code "60" is padded to
  // "060" in C320 but kept as stored in C390.
  ItemCom(1, 1, 12, "qtde = 1.5, valUn = 10, subTotal = 15, valDesconto = 1, codCfop = '5102', cstICMS = '60'");
  // Cancelled, so profile B ignores it and profile A lists it with its 20.
  ItemCom(1, 2, 12, "idItem = 2, qtde = 2, valUn = 10, subTotal = 20, codCfop = '5102', cstICMS = '060', "
                    "cancelado = 'S'");
  Movimento(2, "E", "NVC", "S", "2019-01-05");
  Numerar(2, "1", 2, "");
  // Product 99 is not registered, so its C320 has the value 10,00 but no C321. Base, ICMS and the
  // C300 total are summed from the C321 items, hence the zeros and a total of 14,00 instead of
  // 24,00.
  ItemCom(2, 3, 99, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', cstICMS = '000', bcICMS = 10, "
                    "pICMS = 18, vICMS = 1.8");
  Movimento(3, "C", "NVC", "S", "2019-01-05");
  Numerar(3, "1", 3, "");
  Movimento(4, "E", "NVC", "S", "2019-01-05");
  Numerar(4, "2", 5, "");
  // The reduction is 10% of 12.50, which gives the 1,25 at the end of C320 and C390.
  ItemCom(4, 4, 13, "qtde = 1, valUn = 12.5, subTotal = 12.5, codCfop = '5102', cstICMS = '000', bcICMS = 12.5, "
                    "pICMS = 18, vICMS = 2.25, pRedICMS = 10");
  Movimento(5, "C", "NVC", "S", "2019-01-06");
  Numerar(5, "3", 4, "");

  // The range of series 1 ends at 2, as the cancelled note 3 appears only as C310. Series 3 has
  // nothing but a cancelled note, so its number makes up the range and the total is zero.
  EXPECT_EQ(Juntar(Gerar("B")),
            "|C001|0|\n"
            "|C300|02|1||1|2|05012019|14,00|0,10|0,00||\n"
            "|C310|3|\n"
            "|C320|000|5102|18,00|10,00|0|0,00|0,00||\n"
            "|C320|060|5102|0,00|15,00|0|0,00|0,00||\n"
            "|C321|12|1,500|KG|14,00|1,00|0,00|0,00|0,00|0,00|\n"
            "|C300|02|2||5|5|05012019|12,50|0,00|0,00||\n"
            "|C320|000|5102|18,00|12,50|12,5|2,25|1,25||\n"
            "|C321|13|1,000|XYZ|12,50|0,00|12,50|2,25|0,00|0,00|\n"
            "|C300|02|3||4|4|06012019|0,00|0,00|0,00||\n"
            "|C310|4|\n"
            "|C990|12|");
  EXPECT_TRUE(b.GetErros().isEmpty());
  // Profile A: one record a note; its cancelled items only in C370 and C390.
  const QStringList a = Gerar("A");
  // Cancelled notes have no C350. In note 1 the codes "060" and "60" stay apart as two C390 lines,
  // one for the cancelled item and one for the valid one.
  EXPECT_EQ(Juntar(Registros(a, "C3")),
            "|C350|1||1|05012019|12345678909|15,00|14,00|1,00|0,00|0,00||\n"
            "|C370|1|12|1,5|KG|14|1|\n"
            "|C370|2|12|2|KG|20|0|\n"
            "|C390|060|5102|0,00|20,00|0,00|0,00|0,00||\n"
            "|C390|60|5102|0,00|15,00|0,00|0,00|0,00||\n"
            "|C350|1||2|05012019||10,00|10,00|0,00|0,00|0,00||\n"
            "|C390|000|5102|18,00|10,00|10,00|1,80|0,00||\n"
            "|C350|2||5|05012019||12,50|12,50|0,00|0,00|0,00||\n"
            "|C370|1|13|1|XYZ|12,5|0|\n"
            "|C390|000|5102|18,00|12,50|12,50|2,25|1,25||");
}

// ------------------------------------------------------------------ fiscal printers

class ImpressorasBlocoCEFD : public BlocoCEFD {
 protected:
  // Two printers with reductions in the period and one without, to show what a reduction leads to.
  // Tests of this fixture start with the products already registered.
  void SetUp() override {
    BlocoCEFD::SetUp();
    if (HasFatalFailure()) return;
    Produtos();
    // Origin 1 with CST 10: the middle digit decides that rate, base and ICMS are shown on the
    // C490.
    Exec("UPDATE produtos SET cstICMS = '110' WHERE idProduto = 13");
    Produto(14, "AVULSO", "UN");  // no situation code
    Exec("INSERT INTO aliquotas (codAliquota, descricao) VALUES ('18.00', 'ICMS 18'), ('F1', 'ST'), ('N1', 'NT')");
    Exec("INSERT INTO ecf (idEcf, numFabricacao, numECF, modelo) VALUES (1, 'BE0001', 1, 'MP4000'), "
         "(2, 'EP0002', 2, 'TMT81'), (3, 'SR0003', 3, 'SEM Z')");
    // Day sales are GT minus GTInicial. Printer 1 has 1100.50 - 1000 = 100.50. Printer 2 starts
    // from 0, which counts as no sales, so its C405 shows 0,00 and no lines follow. Printer 3 has
    // only a reduction of December and gets no C400.
    Exec("INSERT INTO reducoes (idReducao, idEcf, numFabricacao, dtMovimento, CRO, CRZ, COO, GT, GTInicial) VALUES "
         "(1, 1, 'BE0001', '2019-01-05', 1, 10, 120, 1100.5, 1000), (2, 2, 'EP0002', '2019-01-05', 2, 5, 40, 300, 0), "
         "(3, 3, 'SR0003', '2018-12-31', 1, 1, 1, 10, 5)");
    // I1 has value 0 and is skipped. 01S0500 is a services totaliser and gets a C420 but no items.
    Exec("INSERT INTO totalizadores (idReducao, codTotalizador, valor) VALUES (1, '01T1800', 30), (1, 'F1', 10), "
         "(1, 'I1', 0), (1, 'N1', 2), (1, '01S0500', 7)");
    // Coupons of printer 1: one to a CPF, one cancelled; printer 2 sold at 18% too.
    Movimento(1, "E", "CF", "S", "2019-01-05");
    Exec("UPDATE movimentacao SET numFabricacao = 'BE0001', numNF = 118, cpfCnpj = '529.982.247-25', "
         "nomePessoa = 'Ana' WHERE idMovimentacao = 1");
    // The rate must be stored as "18.00", the form that totaliser 01T1800 is turned into when its
    // items are looked up.
    ItemCom(1, 1, 13, "qtde = 2, valUn = 10, subTotal = 20, codAliquota = '18.00', codCfop = '5102', pICMS = 18, "
                      "bcICMS = 20, vICMS = 3.6");
    ItemCom(1, 2, 12, "qtde = 1, valUn = 10, subTotal = 10, codAliquota = 'F1', codCfop = '5102'");
    // Would raise the items at 18% if cancelled items were counted; neither profile shows it.
    ItemCom(1, 3, 12, "qtde = 1, valUn = 10, subTotal = 10, codAliquota = '18.00', codCfop = '5102', "
                      "cancelado = 'S'");
    // Product 14 has no code, so its C490 shows zero for rate, base and ICMS although the item has
    // all three. The C470 still shows the rate of 18,00.
    ItemCom(1, 6, 14, "qtde = 1, valUn = 4, subTotal = 4, codAliquota = 'I1', codCfop = '5102', pICMS = 18, "
                      "bcICMS = 4, vICMS = 0.72");
    Movimento(2, "C", "CF", "S", "2019-01-05");
    Exec("UPDATE movimentacao SET numFabricacao = 'BE0001', numNF = 119 WHERE idMovimentacao = 2");
    ItemCom(2, 4, 13, "qtde = 1, valUn = 10, subTotal = 10, codAliquota = '18.00', codCfop = '5102'");
    Movimento(3, "E", "CF", "S", "2019-01-05");
    Exec("UPDATE movimentacao SET numFabricacao = 'EP0002', numNF = 40 WHERE idMovimentacao = 3");
    // Same product, day and rate on the other printer: the C425 of BE0001 must stay at 2 units and
    // 20,00.
    ItemCom(3, 5, 13, "qtde = 5, valUn = 10, subTotal = 50, codAliquota = '18.00', codCfop = '5102'");
    Movimento(4, "E", "CF", "S", "2019-01-05");
    // A coupon without items: profile A writes its C460 with 0,00 and one blank C470. It was
    // inserted last but is listed first, as coupons go by number.
    Exec("UPDATE movimentacao SET numFabricacao = 'BE0001', numNF = 117 WHERE idMovimentacao = 4");
  }
};

TEST_F(ImpressorasBlocoCEFD, ReducoesTotalizadoresECupons) {
  // Totalisers come sorted by code, which puts 01S0500 before 01T1800. Both start with "01" and
  // give number 1; F1 and N1 do not start with two digits, so their number stays blank.
  const char* comum =
      "|C400|2D|MP4000|BE0001|1|\n"
      "|C405|05012019|1|10|120|1100,50|100,50|\n"
      "|C410|0,00|0,00|\n"
      "|C420|01S0500|7,00|1||\n"
      "|C420|01T1800|30,00|1||\n";
  // Both profiles write these lines. They sum the valid items of issued coupons, so cancelled
  // coupon 119 adds nothing. The item without a code comes first because an empty code sorts ahead
  // of the others.
  const char* analiticas =
      "|C490||5102|0,00|4,00|0,00|0,00||\n"
      "|C490|000|5102|0,00|10,00|0,00|0,00||\n"
      "|C490|110|5102|18,00|20,00|20,00|3,60||\n"
      "|C400|2D|TMT81|EP0002|2|\n"
      "|C405|05012019|2|5|40|300,00|0,00|";
  // Coupon 118 totals 20 + 10 + 4 = 34,00, without its cancelled item. Cancelled coupon 119 is
  // written with its number only and no C470. The CPF loses its punctuation.
  EXPECT_EQ(Juntar(Registros(Gerar("A"), "C4")),
            std::string(comum) +
                "|C420|F1|10,00|||\n"
                "|C420|N1|2,00|||\n"
                "|C460|2D|00|117|05012019|0,00|0,00|0,00|||\n"
                "|C470|||||||||||\n"
                "|C460|2D|00|118|05012019|34,00|0,00|0,00|52998224725|Ana|\n"
                "|C470|12|1,000|0,000|KG|10,00|000|5102|0,00|0,00|0,00|\n"
                "|C470|13|2,000|0,000|XYZ|20,00|110|5102|18,00|0,00|0,00|\n"
                "|C470|14|1,000|0,000|UN|4,00||5102|18,00|0,00|0,00|\n"
                "|C460|2D|02|119|||||||\n" +
                analiticas);
  // Profile B: the items of a totaliser, of this printer's coupons only; none for services.
  EXPECT_EQ(Juntar(Registros(Gerar("B"), "C4")),
            std::string(comum) +
                "|C425|13|2,000|XYZ|20,00|0,00|0,00|\n"
                "|C420|F1|10,00|||\n"
                "|C425|12|1,000|KG|10,00|0,00|0,00|\n"
                "|C420|N1|2,00|||\n" +
                analiticas);
  // Without fiscal-printer data, or without a coupon in the month, nothing.
  b.GravarDadosECF = false;
  // The switch is checked before anything is read, so printers and reductions in the database make
  // no difference.
  EXPECT_TRUE(Registros(Gerar("A"), "C4").isEmpty());
  b.GravarDadosECF = true;
  // The reductions are still there, but without a CF document in the period the block stops before
  // it looks at the printers.
  Exec("UPDATE movimentacao SET tpNota = 'NFe' WHERE tpNota = 'CF'");
  EXPECT_TRUE(Registros(Gerar("A"), "C4").isEmpty());
}

// ------------------------------------------------------------------ CF-e

class CFeBlocoCEFD : public BlocoCEFD {
 protected:
  // Passing nullptr as sat stores NULL for the device number, which the last test needs. The key
  // is stored with a text prefix and spaces on purpose, since the lines must show its digits only.
  // totalBruto is always 10, whatever the items add up to.
  void CFe(int id, const char* st, const char* dia, const char* sat, int numero) {
    Movimento(id, st, "CFe", "S", dia);
    Exec(QStringLiteral("UPDATE movimentacao SET numFabricacao = %1, numNF = %2, totalBruto = 10, "
                        "chaveNFe = 'CFe 3519 0111 2223 3300 0181 59' WHERE idMovimentacao = %3")
             .arg(sat ? QStringLiteral("'") + QString::fromUtf8(sat) + QStringLiteral("'") : QStringLiteral("NULL"))
             .arg(numero)
             .arg(id));
  }
};

TEST_F(CFeBlocoCEFD, ConferenciaDoRegimeNormal) {
  Produtos();
  CFe(1, "E", "2019-01-05", "1234", 10);
  // Code 040 has no ICMS under CRT 3, so the 18%, 10 and 1.80 given here go out as zeros.
  ItemCom(1, 1, 13, "qtde = 1, valUn = 10, subTotal = 10, codCfop = '5102', cstICMS = '040', pICMS = 18, "
                    "bcICMS = 10, vICMS = 1.8");
  // Without a subTotal the value comes from quantity times price, 2 x 5 = 10. Rate and ICMS are
  // zero under a taxed code and are reported one by one; the base of 10 raises no message.
  ItemCom(1, 2, 13, "qtde = 2, valUn = 5, codCfop = '5102', cstICMS = '000', pICMS = 0, bcICMS = 10, vICMS = 0");
  // "41" is padded to "041" before it is judged. The three-character CFOP is reported and still
  // appears on the line.
  ItemCom(1, 3, 13, "qtde = 1, valUn = 3, codCfop = '510', cstICMS = '41'");
  ItemCom(1, 4, 13, "qtde = 1, valUn = 7, codCfop = '5102', cstICMS = '041', cancelado = 'S'");
  // Must be set before Gerar, since the regime is read while the amounts are being stored.
  Empresa.CRT = 3;
  // The total of 23,00 is the sum of the analytic lines, 10 + 10 + 3, without the cancelled item
  // of 7. The 10,00 further on comes from the document's totalBruto.
  EXPECT_EQ(Juntar(Registros(Gerar("A"), "C8")),
            "|C800|59|00|10|05012019|23,00|0,00|0,00||000001234|3519011122233300018159|0,00|10,00|0,00|0,00|"
            "0,00|0,00|\n"
            "|C850|000|5102|0,00|10,00|10,00|0,00||\n"
            "|C850|040|5102|0,00|10,00|0,00|0,00||\n"
            "|C850|041|510|0,00|3,00|0,00|0,00||");
  const QString inicio = QStringLiteral("C850:            1 - Na movimentação exite um item com CST ICMS 000");
  EXPECT_EQ(b.GetErros(), QStringList({inicio + " que está com percentual do ICMS ZERADO.",
                                       inicio + " está com valor do ICMS ZERADO.",
                                       "C850:            1 - Inform os CFOPs."}));
  // Under the Simples Nacional nothing is changed nor reported but the CFOP.
  Empresa.CRT = 1;
  // Same rows as before: the 040 line now keeps its rate, base and ICMS because the check returns
  // early outside CRT 3.
  EXPECT_EQ(Juntar(Registros(Gerar("A"), "C850|040")), "|C850|040|5102|18,00|10,00|10,00|1,80||");
  EXPECT_EQ(b.GetErros(), QStringList{"C850:            1 - Inform os CFOPs."});
}

TEST_F(CFeBlocoCEFD, EquipamentosEDias) {
  Produtos();
  CFe(1, "E", "2019-01-05", "1234", 10);
  ItemCom(1, 1, 13, "qtde = 1, valUn = 10, codCfop = '5102', cstICMS = '0', pICMS = 18, bcICMS = 10, vICMS = 1.8");
  // The cancelled CF-e 11 extends the C860 range to 10-11 but adds nothing to the C890, which
  // stays at 10,00.
  CFe(2, "C", "2019-01-05", "1234", 11);
  ItemCom(2, 2, 13, "qtde = 1, valUn = 10, codCfop = '5102', cstICMS = '000', pICMS = 18, bcICMS = 10, vICMS = 1.8");
  // Same device on the next day, so a second C860 is opened with its own range.
  CFe(3, "E", "2019-01-06", "1234", 12);
  ItemCom(3, 3, 13, "qtde = 1, valUn = 4, codCfop = '5102', cstICMS = '060'");
  CFe(4, "E", "2019-01-05", "987", 500);
  // The type spelled "CFE" has to be picked up as well.
  Exec("UPDATE movimentacao SET tpNota = 'CFE' WHERE idMovimentacao = 4");
  ItemCom(4, 4, 13, "qtde = 1, valUn = 6, codCfop = '5102', cstICMS = '060'");
  // One C860 per device and day. Device 1234 stands before 987, which is the order of the numbers
  // as text. The stored code "0" appears as "000".
  EXPECT_EQ(Juntar(Registros(Gerar("B"), "C8")),
            "|C860|59|1234|05012019|10|11|\n"
            "|C890|000|5102|18,00|10,00|10,00|1,80||\n"
            "|C860|59|1234|06012019|12|12|\n"
            "|C890|060|5102|0,00|4,00|0,00|0,00||\n"
            "|C860|59|987|05012019|500|500|\n"
            "|C890|060|5102|0,00|6,00|0,00|0,00||");
  EXPECT_TRUE(b.GetErros().isEmpty());
  // A cancelled CF-e keeps number, device and key. The five bars stand for date, total, PIS,
  // COFINS and buyer, the last six for the amounts after the key.
  EXPECT_EQ(Juntar(Registros(Gerar("A"), "C800|59|02")),
            "|C800|59|02|11|" + std::string(5, '|') + "000001234|3519011122233300018159|" + std::string(6, '|'));

  // A CF-e without the device's serial number is left out and reported.
  CFe(5, "E", "2019-01-07", nullptr, 13);
  Gerar("A");
  // Profile A names the document in the message, profile B below names the day, because its record
  // covers a day and not a single CF-e.
  EXPECT_EQ(b.GetErros(), QStringList{"C800:            5 - O númeo de fabricação do MFE está em branco"});
  Gerar("B");
  EXPECT_EQ(b.GetErros(), QStringList{"C860:   07/01/2019 - O númeo de fabricação do MFE está em branco"});
}

}  // namespace
