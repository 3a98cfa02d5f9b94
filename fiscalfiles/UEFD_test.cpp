/*
 * Checks the block writers one by one and then TEFD.Salvar on a whole month, all against a test
 * database. The fixtures of blocks 0, E, H and K each hold one writer; a test inserts its rows,
 * generates the lines and compares them as text with the expected records. Writers are used again
 * within a test after the data changes, so lines and errors must belong to the last generation
 * alone. Empresa is shared state that tests set before generating. The whole-file tests compare
 * bytes with reference files, run the verifier and look at which files are left on disk.
 */
#include "fiscalfiles/UEFD.h"

#include "fiscalfiles/EFDTeste.h"
#include "testsupport/DiscoCheio.h"
#include "testsupport/Golden.h"
#include "testsupport/MaquinaDaLoja.h"
#include "testsupport/VerificadorEFD.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace {

const QDate kJan1(2019, 1, 1), kJan31(2019, 1, 31);

using efdteste::ComPrefixo;
using efdteste::TextoEFD;

class Bloco0EFD : public efdteste::BancoEFD {
 protected:
  // Built together with the fixture, before SetUp runs, so connection() must already answer at
  // that point.
  TBloco0 b{connection()};
  // Generates from scratch on every call; IDs() and GetErros() are read after it and tell of that
  // last call.
  QStringList Gerar() {
    b.DataInicio = kJan1;
    b.DataFim = kJan31;
    return b.GetStrings().Linhas();
  }
};

// Without movement only the company, its address and its accountant are written. The closing count
// of 5 includes the 0990 line itself, and no product id is collected.
TEST_F(Bloco0EFD, MesVazioTemApenasOsRegistrosDaEmpresa) {
  EXPECT_EQ(TextoEFD(Gerar()),
            "|0000|013|0|01012019|31012019|Conveniência São João Ltda|12345678000190||SP|110042490114|3550308||"
            "|A|1|\n"
            "|0001|0|\n"
            "|0005|Posto São João|01001000|Av Paulista 1000|1000||Bela Vista|11 33334444||posto@exemplo.com.br|\n"
            "|0100|Maria Contábil|52998224725|SP123456O||01310100|Rua Augusta|50||Consolação|032221111||"
            "maria@contabil.com.br|3550308|\n"
            "|0990|5|");
  EXPECT_EQ(b.IDs(), QString());
}

TEST_F(Bloco0EFD, DocumentosDaEmpresaNoRegistro0000) {
  struct Caso {
    const char* cnpj;
    const char* suframa;
    const char* campos;  // CNPJ|CPF| ... SUFRAMA|
  };
  // A CNPJ counts only with 14 digits once the punctuation is out, and SUFRAMA only with 9. With
  // 13 digits the CNPJ field stays empty and the CPF is written; with a good CNPJ the CPF field is
  // the empty one.
  const Caso casos[] = {
      {"12.345.678/0001-90", "123456789", "12345678000190||123456789|"},
      {"", "12345678", "|11144477735||"},
      {"1234567890123", "1234567890", "|11144477735||"},
  };
  for (const Caso& c : casos) {
    Empresa.CNPJ = QString::fromUtf8(c.cnpj);
    Empresa.Suframa = QString::fromUtf8(c.suframa);
    // The line starts with "|", so the split has an empty piece at 0 and the record's name at 1;
    // CNPJ, CPF and SUFRAMA are then 7, 8 and 13.
    const QStringList f = Gerar().first().split('|');
    EXPECT_EQ((QStringList{f[7], f[8], f[13]}.join('|') + '|').toStdString(), c.campos) << c.cnpj;
  }
  // An e-mail goes as stored, but a "|" in it cannot split the record.
  Empresa.Email = QStringLiteral("Vendas|Posto@Exemplo.com");
  EXPECT_TRUE(Gerar()[2].endsWith(QStringLiteral("||Vendas Posto@Exemplo.com|")));
}

// The movements sit around the limits of the period: 1 and 2 are inside, the latter on its last
// day, 3 is one day after, 5 is in the month before, and 4 is a production. Person 9 appears only
// in movement 3 and so gets no 0150.
TEST_F(Bloco0EFD, ParticipantesUnidadesItensEComposicao) {
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, suframa) VALUES (7, 'DISTRIBUIDORA', NULL, "
       "'123456789'), (8, 'JOSE', '1234567890', NULL)");
  Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (3, 'COMPRA P/ REVENDA', 'E'), (4, 'VENDA', 'S')");
  Produto(10, "GASOLINA COMUM", "L");
  Produto(11, "BOLO", "UN", "0", "P");
  Produto(12, "FARINHA", "kg");
  Produto(13, "PARAFUSO", "XYZ");
  Produto(14, "SEM MOVIMENTO", "UN");
  // The 0210 percentage is the loss over what remains of the quantity: 0.1 / (0.5 - 0.1) gives 25,
  // and a loss of 0 gives 0. Components are listed under their product even when they have no 0200
  // of their own.
  Exec("INSERT INTO composicao (idComposto, idComponente, qtde, perda) VALUES (11, 12, 0.5, 0.1), (11, 13, 2, 0)");
  Movimento(1, "E", "NFe", "E", "2019-01-03", "N", ", 7, '11.222.333/0001-81'");
  // Registered with the city lookup, before it set the country: a Brazilian city is in Brazil.
  Exec("REPLACE INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'São Paulo')");
  // Name and state registration are changed on the note, and these are what the 0150 shows,
  // without parentheses and full stop. The country is left null to see it filled with 1058 from
  // the city.
  Exec("UPDATE movimentacao SET idNatOp = 3, nomePessoa = 'Distribuidora (Matriz)', rgIe = '123.456', "
       "codCidade = '3550308', codPais = NULL WHERE idMovimentacao = 1");
  // The CPF is stored with 10 digits and comes out as 01234567890, with its leading zero back.
  Movimento(2, "E", "NFe", "S", "2019-01-31", "S", ", 8, '1234567890'");
  Exec("UPDATE movimentacao SET idNatOp = 4, nomePessoa = 'José', codPais = '1058' WHERE idMovimentacao = 2");
  Movimento(3, "E", "NFe", "E", "2019-02-01", "N", ", 9, '11.222.333/0001-81'");
  Movimento(4, "E", "PRO", "E", "2019-01-20");
  Movimento(5, "E", "NFe", "E", "2018-12-10", "N");
  Item(1, 1, 10, "100", "1102");
  Item(2, 2, 12, "1", "5102");
  Item(3, 3, 14, "1", "1102");
  Item(4, 4, 11, "2", "");
  Item(5, 5, 13, "5", "1102");
  // A cancelled item. With it and the February one, product 14 has two rows and still must not
  // reach the 0200.
  Item(1, 6, 14, "1", "1102", "0", "0", "S");
  const QStringList l = Gerar();
  EXPECT_EQ(TextoEFD(ComPrefixo(l, "0150")),
            "|0150|7|Distribuidora Matriz|1058|11222333000181||123456|3550308|123456789|||||\n"
            "|0150|8|José|1058||01234567890||||||||");
  // Without inventory FARINHA (own NF-e) and PARAFUSO (December) are out.
  EXPECT_EQ(TextoEFD(ComPrefixo(l, "0190")), "|0190|L|LITRO|\n|0190|UN|UNIDADE|");
  EXPECT_EQ(TextoEFD(ComPrefixo(l, "02")),
            "|0200|10|GASOLINA COMUM|||L|00|27101259||27||18,00|0600100|\n"
            "|0200|11|BOLO|||UN|00|27101259||27||18,00|0600100|\n"
            "|0210|12|0,5000|25,0000|\n"
            "|0210|13|2,0000|0,0000|");
  EXPECT_EQ(b.IDs(), QStringLiteral("10, 11"));
  // Only the nature of the third party's note is listed, the company's own sale with nature 4 is
  // not. The slash of the description becomes a space.
  EXPECT_EQ(TextoEFD(ComPrefixo(l, "0400")), "|0400|3|COMPRA P REVENDA|");
  EXPECT_EQ(l[1], QStringLiteral("|0001|0|"));
  EXPECT_EQ(l.last(), QStringLiteral("|0990|%1|").arg(l.size()));

  // An inventory date brings in what is in stock then, moved or not.
  b.DataInventario = QDate(2018, 12, 31);
  const QStringList i = Gerar();
  // PARAFUSO comes in through the 5 units bought in December. Its unit has no known description,
  // so the field is empty and no error is raised.
  EXPECT_EQ(TextoEFD(ComPrefixo(i, "0190")), "|0190|L|LITRO|\n|0190|UN|UNIDADE|\n|0190|XYZ||");
  EXPECT_EQ(b.IDs(), QStringLiteral("10, 11, 13"));
  EXPECT_TRUE(b.GetErros().isEmpty());

  // A loss equal to the quantity cannot become a percentage.
  Exec("UPDATE composicao SET perda = 2 WHERE idComponente = 13");
  // Here the divisor is 2 - 2, so the field stays empty. The record is still written, and the
  // error is what stops the file.
  EXPECT_EQ(TextoEFD(ComPrefixo(Gerar(), "0210|13")), "|0210|13|2,0000||");
  // An error line is the record, a colon, a key aligned to the right in 13 places, " - " and the
  // message. For "13" that makes eleven spaces before it.
  EXPECT_EQ(b.GetErros(), QStringList{QStringLiteral("0210:           13 - A perda do componente 13 do produto 11 é "
                                                     "igual à quantidade; corrija a composição.")});
}

// ------------------------------------------------------------------ block E

class BlocoEEFD : public efdteste::BancoEFD {
 protected:
  TBlocoE b{connection()};
  // The list of C190 is handed over as a plain pointer, so it has to live until GetStrings
  // returns. It is set on every call, null included, so that no earlier list stays in use.
  QStringList Gerar(const TLstC190* c190 = nullptr) {
    b.DataInicio = kJan1;
    b.DataFim = kJan31;
    b.SetLstC190(c190);
    return b.GetStrings().Linhas();
  }
  // Credit of 180 from the purchase against a debit of 90 from one sale. The other two sale items
  // must not count: one is cancelled itself and the other, with its 999, belongs to a cancelled
  // note.
  void Vendas() {
    Produto(10, "GASOLINA", "L");
    Movimento(1, "E", "NFe", "E", "2019-01-02", "N");
    Item(1, 1, 10, "10", "1102", "1000", "180");
    Movimento(2, "E", "NFe", "S", "2019-01-03");
    Item(2, 2, 10, "1", "5102", "500", "90");
    Item(2, 3, 10, "1", "5102", "500", "90", "S");
    Movimento(3, "C", "NFe", "S", "2019-01-02");
    Item(3, 4, 10, "1", "5102", "500", "999");
  }
};

TEST_F(BlocoEEFD, CreditoMaiorQueDebitoEPrazoDoImposto) {
  Vendas();
  const QStringList l = Gerar();
  // 180 of credit less 90 of debit leaves 90 to carry over, and the E116 is still written, with
  // value 0,00, because there was a taxed sale.
  EXPECT_EQ(TextoEFD(l),
            "|E001|0|\n|E100|01012019|31012019|\n"
            "|E110|90,00|0,00|0,00|0,00|180,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|90,00|0,00|\n"
            "|E116|000|0,00|10012019|1210|||||012019|\n"
            "|E200|SP|01012019|31012019|\n"
            "|E210|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|\n"
            "|E990|7|");
  struct Caso {
    const char* venda;
    int dia;
    const char* vencimento;
  };
  // The tax falls due on the payment day of the sale's month if the sale came before that day,
  // otherwise in the next month: a sale on the 10th with day 10 goes to 10 February. A day the
  // month lacks becomes its last one, so 31 gives 28 February.
  const Caso casos[] = {{"2019-01-10", 10, "10022019"}, {"2019-01-03", 31, "31012019"},
                        {"2019-01-31", 31, "28022019"}, {"2019-01-03", 9, "09012019"}};
  for (const Caso& c : casos) {
    Exec(QStringLiteral("UPDATE movimentacao SET dtMovimentacao = '%1' WHERE idMovimentacao = 2").arg(c.venda));
    Empresa.DiaPagamentoICMS = c.dia;
    EXPECT_EQ(Gerar()[3].split('|')[4].toStdString(), c.vencimento) << c.venda << " " << c.dia;
  }
  // Debits above credits: the balance is due.
  Exec("UPDATE itens SET vICMS = 250 WHERE idMovimentacaoItem = 2");
  Empresa.CodigoReceita = QStringLiteral("0462");
  EXPECT_EQ(Gerar()[2].split('|').mid(11, 4).join('|').toStdString(), "70,00|0,00|70,00|0,00");
  EXPECT_TRUE(Gerar()[3].startsWith("|E116|000|70,00|"));
  EXPECT_EQ(Gerar()[3].split('|')[5].toStdString(), "0462");
}

TEST_F(BlocoEEFD, DiaDePagamentoInvalidoESemVendaTributada) {
  Vendas();
  // The first values outside the range on each side. The exact comparison of the list also shows
  // that the error of day 0 is gone when day 32 is tried.
  for (int dia : {0, 32}) {
    Empresa.DiaPagamentoICMS = dia;
    Gerar();
    EXPECT_EQ(b.GetErros(), QStringList{QStringLiteral("E116:      DT_VCTO - O dia de pagamento do ICMS (%1) deve "
                                                       "estar entre 1 e 31; corrija o cadastro da empresa.")
                                            .arg(dia)});
  }
  // The payment day is still 32 here. Without a taxed sale there is no E116, so the day is not
  // looked at and no error appears.
  Exec("UPDATE itens SET bcICMS = 0 WHERE idMovimentacaoItem = 2");
  EXPECT_TRUE(ComPrefixo(Gerar(), "E116").isEmpty());
  EXPECT_TRUE(b.GetErros().isEmpty());
}

// Three states, each with its own E200 and E210. SP, the company's state, comes first although MG
// and RJ precede it in the alphabet.
TEST_F(BlocoEEFD, SubstituicaoPorEstado) {
  Produto(10, "GASOLINA", "L");
  // Retention in SP; an unfinished retention in RJ; an ST credit in MG.
  Movimento(1, "E", "NFe", "S", "2019-01-05");
  Exec("UPDATE movimentacao SET valICMSST = 30 WHERE idMovimentacao = 1");
  Exec("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idProduto, qtde, codCfop, vICMSST, bcICMSST, "
       "cancelado) VALUES (1, 1, 1, 10, 1, '5102', 30, 100, 'N')");
  Movimento(2, "R", "NFe", "S", "2019-01-05");
  Exec("UPDATE movimentacao SET uf = 'RJ', valICMSST = 12 WHERE idMovimentacao = 2");
  Exec("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idProduto, qtde, codCfop, vICMSST, bcICMSST, "
       "cancelado) VALUES (2, 2, 1, 10, 1, '5102', 12, 100, 'N')");
  Movimento(3, "E", "NFe", "E", "2019-01-06", "N");
  Exec("UPDATE movimentacao SET uf = 'MG', valICMSST = 8 WHERE idMovimentacao = 3");
  Exec("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idProduto, qtde, codCfop, vICMSST, bcICMSST, "
       "cancelado) VALUES (3, 3, 1, 10, 1, '1603', 8, 50, 'N')");
  // The list owns its entries and stands for what block C would have gathered: ST credits of 5 for
  // MG and 40 for SP.
  TLstC190 c190;
  c190.push_back(std::make_unique<TC190>());
  c190.back()->Uf = QStringLiteral("MG");
  c190.back()->ValIcmsSt = Currency(5);
  c190.push_back(std::make_unique<TC190>());
  c190.back()->Uf = QStringLiteral("SP");
  c190.back()->ValIcmsSt = Currency(40);
  // SP has 40 of credit against 30 retained, so 10 is carried over. MG adds the 8 of its note to
  // the 5 of the list, 13 in all. The unfinished note gives RJ its records, but with zeros.
  EXPECT_EQ(TextoEFD(ComPrefixo(Gerar(&c190), "E2")),
            "|E200|SP|01012019|31012019|\n"
            "|E210|1|0,00|0,00|0,00|40,00|0,00|30,00|0,00|0,00|0,00|0,00|0,00|10,00|0,00|\n"
            "|E200|MG|01012019|31012019|\n"
            "|E210|0|0,00|0,00|0,00|13,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|13,00|0,00|\n"
            "|E200|RJ|01012019|31012019|\n"
            "|E210|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|");
}

// ------------------------------------------------------------------ block H

class BlocoHEFD : public efdteste::BancoEFD {
 protected:
  TBlocoH b{connection()};
};

// Without a date the block is only opened and closed as empty. With a date it has an H005 even
// when nothing is in stock, with total 0,00.
TEST_F(BlocoHEFD, InventarioNaData) {
  EXPECT_EQ(TextoEFD(b.GetStrings().Linhas()), "|H001|1|\n|H990|2|");
  b.DataFim = QDate(2018, 12, 31);
  // No finished movement before the date: the inventory's own date.
  EXPECT_EQ(TextoEFD(b.GetStrings().Linhas()), "|H001|0|\n|H005|31122018|0,00|01|\n|H990|3|");

  Produto(10, "GASOLINA", "L", "1.5");
  Produto(11, "OLEO", "UN", "2");
  Produto(12, "FILTRO", "UN", "3");
  Produto(13, "PNEU", "UN", "4");
  Movimento(1, "E", "NFe", "E", "2018-12-01", "N");
  Item(1, 1, 10, "10", "1102");
  Item(1, 2, 11, "5", "1102");
  // FILTRO must end at zero in three ways: this CFOP moves no stock, movement 3 is unfinished and
  // movement 4 is after the date.
  Item(1, 3, 12, "5", "5949");  // a CFOP that does not move the stock
  Item(1, 4, 13, "2", "");
  Movimento(2, "E", "CF", "S", "2018-12-20");
  Item(2, 5, 11, "5", "5102");
  // Sells 3 of the 2 PNEU bought. The balance of -1 is left out of the inventory, as is the zero
  // of OLEO.
  Item(2, 6, 13, "3", "5102");
  Movimento(3, "A", "NFe", "E", "2018-12-30", "N");  // not finished
  Item(3, 7, 12, "9", "1102");
  Movimento(4, "E", "NFe", "E", "2019-01-02", "N");
  Item(4, 8, 12, "9", "1102");
  // Only GASOLINA is left: 10 at 1.5 make 15,00. The H005 bears 20/12/2018, the last finished
  // movement up to the date, and not the 30th, whose movement is unfinished.
  EXPECT_EQ(TextoEFD(b.GetStrings().Linhas()),
            "|H001|0|\n|H005|20122018|15,00|01|\n"
            "|H010|10|L|10,000|1,500000|15,00|0|||0|15,00|\n"
            "|H990|4|");
}

// ------------------------------------------------------------------ block K

class BlocoKEFD : public efdteste::BancoEFD {
 protected:
  TBlocoK b{connection()};
  // The ids come as a text separated by commas, the form that TBloco0::IDs() answers.
  QStringList Gerar(const char* ids = "10, 11, 12") {
    b.DataInicio = kJan1;
    b.DataFim = kJan31;
    b.IDs = QString::fromUtf8(ids);
    return b.GetStrings().Linhas();
  }
};

TEST_F(BlocoKEFD, ProducaoDoPeriodoEEstoqueFinal) {
  EXPECT_EQ(TextoEFD(Gerar()), "|K001|1|\n|K990|2|");
  Produto(10, "BOLO", "UN", "0", "P");
  Produto(11, "FARINHA", "KG");
  Produto(12, "OVO", "UN");
  Movimento(1, "E", "PRO", "E", "2018-12-15");
  Item(1, 1, 10, "3", "");
  // Production in another month: K100, but no K230 for this one.
  EXPECT_EQ(TextoEFD(Gerar()), "|K001|0|\n|K100|01012019|31012019|\n|K990|3|");

  // The K200 stock lines depend on this setting; the generation above, without it, had none.
  Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('ESTOQUE', 'MODULO_PRODUCAO', 'S')");
  Movimento(2, "E", "NFe", "E", "2019-01-02", "N");
  Item(2, 2, 11, "10", "1102");
  Item(2, 3, 12, "12", "1102");
  Movimento(3, "E", "PRO", "E", "2019-01-20");
  Item(3, 4, 10, "4", "");
  Item(3, 5, 10, "1", "");
  // What production consumes is kept per produced item, and it lowers the stock of the components
  // just as a sale would.
  Exec("INSERT INTO itens_composicao (idMovimentacao, idMovimentacaoItem, idEstoque, idProduto, qtde) VALUES "
       "(3, 4, 1, 11, 2), (3, 4, 1, 12, 8), (3, 5, 1, 11, 0.5)");
  // BOLO has 3 + 4 + 1 = 8, FARINHA 10 - 2 - 0.5 = 7.5 and OVO 12 - 8 = 4. K230 joins the two
  // produced items into 5, and K235 joins their components, 2 + 0.5 = 2.5 for FARINHA.
  EXPECT_EQ(TextoEFD(Gerar()),
            "|K001|0|\n|K100|01012019|31012019|\n"
            "|K200|31012019|10|8,000|0||\n|K200|31012019|11|7,500|0||\n|K200|31012019|12|4,000|0||\n"
            "|K230||||10|5,0000|\n"
            "|K235|20012019|11|2,5000||\n|K235|20012019|12|8,0000||\n"
            "|K990|9|");
  // Only the items of records 0200; the setting off writes no K200.
  EXPECT_EQ(ComPrefixo(Gerar("11"), "K200").size(), 1);
  Exec("UPDATE configuracoes SET valor = 'N' WHERE grupo = 'ESTOQUE' AND chave = 'MODULO_PRODUCAO'");
  EXPECT_TRUE(ComPrefixo(Gerar(), "K200").isEmpty());
  EXPECT_TRUE(b.GetErros().isEmpty());
  Gerar("");
  // The missing ids are an error even with the setting off. The 14 spaces are the empty key of 13
  // places and the one before the dash.
  EXPECT_EQ(b.GetErros(), QStringList{QStringLiteral("K200:") + QString(14, ' ') +
                                      QStringLiteral("- Informe as IDs dos produtos no registro 0200")});
}

// ------------------------------------------------------------------ block 1 and the whole file

class MesEFD : public efdteste::MesJaneiro {};

// With the fuel book off, block 1 is just its 1010 between opening and closing. With it on,
// volumes follow one sum: opening plus entries, less sales, gives the book stock, and the
// difference to the closing stock is a loss or a gain.
TEST_F(MesEFD, Bloco1DoLivroDeCombustiveis) {
  TBloco1 b(connection());
  b.DataInicio = kJan1;
  b.DataFim = kJan31;
  b.GravarDadosLMC = false;
  EXPECT_EQ(TextoEFD(b.GetStrings().Linhas()), "|1001|0|\n|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|\n|1990|3|");
  b.GravarDadosLMC = true;
  // An interruption of nozzle 2's meter that day.
  Exec("INSERT INTO descontinuidade_encerrante (idBico, dtDescontinuidade, numero, motivo, nomeTecnico, "
       "CNPJEmpresa, CPFTecnico) VALUES (2, '2019-01-03 09:00:00', 1, 'Troca do encerrante', 'Ana', "
       "'11222333000181', '52998224725')");
  const QStringList l = b.GetStrings().Linhas();
  // The meter's closing less its opening is the nozzle's volume: 800 - 500 = 300. The interruption
  // fills the fields before them, which stay empty for nozzle 1.
  EXPECT_EQ(ComPrefixo(l, "1320|2").value(0),
            QStringLiteral("|1320|2|1|Troca do encerrante|Ana|11222333000181|52998224725|800,000|500,000|0,000|300,000|"));
  // The tanks' lines add up to their fuel's.
  EXPECT_EQ(ComPrefixo(l, "1300").value(0),
            QStringLiteral("|1300|10|03012019|3000,000|5000,000|8000,000|4500,000|3500,000|10,000|0,000|3490,000|"));
  EXPECT_TRUE(b.GetErros().isEmpty());

  // An entry without tank and a sale without nozzle still count for the fuel
  // (on its first tank): the tanks' volumes keep adding up to the fuel's.
  Movimento(5, "E", "NFe", "E", "2019-01-03", "N");
  Item(5, 6, 10, "100", "1102");
  Exec("INSERT INTO vendas (idVenda, status, dtVenda) VALUES (5, 'F', '2019-01-03')");
  Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, qtde, cancelado) VALUES (5, 1, 10, 50, 'N')");
  const QStringList m = b.GetStrings().Linhas();
  // The closing stock stays at 3490, so the loss grows from 10 to 60: 8100 - 4550 = 3550. Tank 1
  // takes the extra 100 and 50, and the tanks still give 1790 + 1700 = 3490. The sale without
  // nozzle shows in tank 1's 4250 but not in nozzle 1's 4200.
  EXPECT_EQ(TextoEFD(ComPrefixo(m, "13")),
            "|1300|10|03012019|3000,000|5100,000|8100,000|4550,000|3550,000|60,000|0,000|3490,000|\n"
            "|1310|1|1000,000|5100,000|6100,000|4250,000|1850,000|60,000|0,000|1790,000|\n"
            "|1320|1||||||5220,000|1000,000|20,000|4200,000|\n"
            "|1310|2|2000,000|0,000|2000,000|300,000|1700,000|0,000|0,000|1700,000|\n"
            "|1320|2|1|Troca do encerrante|Ana|11222333000181|52998224725|800,000|500,000|0,000|300,000|\n"
            "|1350|SN001|Wayne|W1|1|\n|1360|L100|01122018|\n|1370|1|10|1|\n|1370|2|10|2|");

  // A pump without a seal applied up to the period's end.
  Exec("UPDATE bombas_lacres SET dtAplicacao = '2019-02-01'");
  b.GetStrings();
  EXPECT_EQ(b.GetErros(), QStringList{QStringLiteral("1360:            1 - Adicione no minimo um lacre para a bomba 1 "
                                                     "com a data de aplicação igual ou inferior a 31/01/2019")});
}

TEST_F(MesEFD, ArquivoDoMesIgualAoModeloEAceitoPeloVerificador) {
  const QByteArray modelo = testsupport::ReadTestData(QStringLiteral("EFD_20190101_20190131.txt"));
  const QString arquivo = QDir(Pasta()).filePath(TEFD::NomeArquivo(kJan1, kJan31));
  EXPECT_TRUE(arquivo.endsWith(QStringLiteral("/EFD_20190101_20190131.txt")));
  {  // The errors of an earlier refused run of the month: gone with the good file.
    QFile velho(TEFD::NomeArquivoErros(arquivo));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("1360: um erro de antes\r\n");
  }
  TEFD efd(connection());
  efd.DataInicio = kJan1;
  efd.DataFim = kJan31;
  efd.GerarInventario = true;
  efd.DataInventario = QDate(2018, 12, 31);
  // On the machine's settings; the same bytes on a shop's and a plain one
  // (MaquinaDaLoja below).
  const QString r = efd.Salvar(arquivo);
  EXPECT_EQ(r, arquivo);
  EXPECT_TRUE(efd.GeradoSemErros());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Compared as bytes, which also covers the encoding and the line ends that a comparison of text
  // would hide.
  EXPECT_BYTES_EQ(modelo, bytes);
  EXPECT_EQ(TextoEFD(testsupport::VerificarArquivoEFD(bytes)), "");
  EXPECT_FALSE(QFile::exists(TEFD::NomeArquivoErros(arquivo)));
  EXPECT_EQ(progresso_.first(), QStringLiteral("Mostrar EFD - SPED|Iniciando Exportação|...|9"));
  // One message and one step forward for each of the ten blocks.
  EXPECT_EQ(progresso_.filter(QStringLiteral("Gerando Bloco")).size(), 10);
  EXPECT_EQ(progresso_.count(QStringLiteral("Avancar 600")), 10);
  EXPECT_EQ(progresso_.last(), QStringLiteral("Fechar"));
  EXPECT_TRUE(progresso_.contains(QStringLiteral("Mostrar |Exportação concluída com Sucesso!| |0")));

  // A seal removed: only the error file, nothing else written.
  progresso_.clear();
  Exec("DELETE FROM bombas_lacres");
  // Another folder, so that the good file of the first run cannot be taken for one written by this
  // call. The same object is used again, and its result must change to that of the refused run.
  const QString outro = QDir(Pasta()).filePath(QStringLiteral("outro/EFD_20190101_20190131.txt"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(outro).path()));
  EXPECT_EQ(efd.Salvar(outro), QString());
  EXPECT_FALSE(efd.GeradoSemErros());
  EXPECT_EQ(efd.ArquivoErros(), QFileInfo(outro).path() + QStringLiteral("/EFD_20190101_20190131_Erros.txt"));
  EXPECT_FALSE(QFile::exists(outro));
  QFile e(efd.ArquivoErros());
  ASSERT_TRUE(e.open(QIODevice::ReadOnly));
  // The file of errors is in Windows-1252 as well, with CR LF after its line; the two escapes are
  // the accented letters of "aplicação".
  EXPECT_BYTES_EQ(QByteArray("1360:            1 - Adicione no minimo um lacre para a bomba 1 com a data de "
                             "aplica\xe7\xe3o igual ou inferior a 31/01/2019\r\n"),
                  e.readAll());
  EXPECT_TRUE(progresso_.contains(QStringLiteral("Mostrar |Erro ao Exportar Aquivo SPED!| |0")));
  EXPECT_EQ(progresso_.last(), QStringLiteral("Fechar"));
}

// Line breaks and tabs stored in a product's and a participant's name: every
// record stays on one line, the counts of the file are right and the
// verifier takes it.
TEST_F(MesEFD, QuebraDeLinhaNosTextosNaoPartemORegistro) {
  Exec("UPDATE produtos SET nome = 'GASOLINA\r\nCOMUM\tADITIVADA' WHERE idProduto = 10");
  Exec("UPDATE movimentacao SET nomePessoa = 'Auto Posto\r\nDistribuidora\t(Matriz)\n' WHERE idPessoa = 7");
  const QString arquivo = QDir(Pasta()).filePath(TEFD::NomeArquivo(kJan1, kJan31));
  TEFD efd(connection());
  efd.DataInicio = kJan1;
  efd.DataFim = kJan31;
  ASSERT_EQ(efd.Salvar(arquivo), arquivo);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_FALSE(bytes.contains('\t'));
  // Splitting at LF leaves the CR at the end of each line, and an empty piece after the last one.
  // A break inside a record would leave a piece that does not start or end with "|".
  for (const QByteArray& linha : bytes.split('\n')) {
    if (linha.isEmpty()) continue;
    EXPECT_TRUE(linha.startsWith('|') && linha.endsWith("|\r")) << linha.toStdString();
  }
  // Each control character becomes one space, so CR LF leaves two and the tab one.
  EXPECT_TRUE(bytes.contains("|0200|10|GASOLINA  COMUM ADITIVADA|")) << bytes.toStdString();
  // Here the parentheses go as well, and the final LF leaves no space before the "|".
  EXPECT_TRUE(bytes.contains("|Auto Posto  Distribuidora Matriz|")) << bytes.mid(bytes.indexOf("|0150|"), 300).toStdString();
  EXPECT_EQ(TextoEFD(testsupport::VerificarArquivoEFD(bytes)), "");
}

// A participant of an NF-e without CNPJ or CPF stops the file with a line
// naming the note; one abroad has its 0150 without either.
TEST_F(MesEFD, ParticipanteSemCNPJNemCPF) {
  Exec("UPDATE movimentacao SET cpfCnpj = NULL WHERE idPessoa = 7");
  const QString arquivo = QDir(Pasta()).filePath(TEFD::NomeArquivo(kJan1, kJan31));
  TEFD efd(connection());
  efd.DataInicio = kJan1;
  efd.DataFim = kJan31;
  EXPECT_EQ(efd.Salvar(arquivo), QString());
  EXPECT_FALSE(QFile::exists(arquivo));
  QFile e(efd.ArquivoErros());
  ASSERT_TRUE(e.open(QIODevice::ReadOnly));
  const QString erros = AnsiParaTexto(e.readAll());
  // The message quotes the name as stored, with its parentheses, so that the note can be found;
  // the 0150 has the cleaned name.
  EXPECT_TRUE(erros.contains(QStringLiteral("O participante 7 (Auto Posto Distribuidora (Matriz)) da NF-e ")))
      << erros.toStdString();
  EXPECT_TRUE(erros.contains(QStringLiteral("não tem CNPJ nem CPF")));

  Exec("UPDATE movimentacao SET codPais = '2496' WHERE idPessoa = 7");
  TBloco0 b(connection());
  b.DataInicio = kJan1;
  b.DataFim = kJan31;
  const QStringList l = b.GetStrings().Linhas();
  EXPECT_TRUE(b.GetErros().isEmpty()) << b.GetErros().join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(ComPrefixo(l, "0150|7|").size(), 1);
  // With a country other than 1058, the fields of CNPJ and CPF stay empty and raise no error.
  EXPECT_TRUE(ComPrefixo(l, "0150|7|")[0].startsWith(QStringLiteral("|0150|7|Auto Posto Distribuidora Matriz|2496||||")))
      << ComPrefixo(l, "0150|7|")[0].toStdString();
}

// Where the system keeps no unnamed temporary file (a network share), a run
// killed while writing leaves its temporary file beside the target: the next
// run removes it, while the copies a user keeps beside the file, whatever
// their names, survive every run.
TEST_F(MesEFD, SoOTemporarioDeUmaGeracaoInterrompidaSai) {
  const QString arquivo = QDir(Pasta()).filePath(TEFD::NomeArquivo(kJan1, kJan31));
  QStringList copias;
  // Each suffix has six characters after the dot, as the random one of Qt's temporary files does.
  // Removing by the shape of the name would take these copies too.
  for (const char* s : {".BKP001", ".OK2026", ".v2Copy", ".aB3xZ9", ".backup", ".Antigo"})
    copias << arquivo + QLatin1String(s);
  copias << TEFD::NomeArquivoErros(arquivo) + QStringLiteral(".Qw12Er");
  for (const QString& s : copias) {
    QFile f(s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("|0000|copia");
  }
  const QStringList sobras = testsupport::GravacaoMorta(arquivo) + testsupport::GravacaoMorta(TEFD::NomeArquivoErros(arquivo));
  // Without the two leftovers, one for the file and one for its error file, the checks below would
  // pass with nothing to remove.
  ASSERT_EQ(sobras.size(), 2) << sobras.join(QLatin1Char(' ')).toStdString();
  // The first run already has to remove both leftovers, the one of the error file included
  // although no error is written. The other runs check that the copies last; the ASSERT stops at
  // the first run that loses one.
  for (int run = 0; run < 10; ++run) {
    TEFD efd(connection());
    efd.DataInicio = kJan1;
    efd.DataFim = kJan31;
    ASSERT_EQ(efd.Salvar(arquivo), arquivo);
    for (const QString& s : sobras) EXPECT_FALSE(QFile::exists(s)) << s.toStdString();
    for (const QString& s : copias) ASSERT_TRUE(QFile::exists(s)) << s.toStdString() << " run " << run;
  }
}

TEST_F(MesEFD, ArquivoDoPerfilBIgualAoModelo) {
  // The same month and inventory as the test of the other reference file, so the two references
  // differ by the profile alone.
  Empresa.Perfil = QStringLiteral("B");
  const QString arquivo = QDir(Pasta()).filePath(TEFD::NomeArquivo(kJan1, kJan31));
  TEFD efd(connection());
  efd.DataInicio = kJan1;
  efd.DataFim = kJan31;
  efd.GerarInventario = true;
  efd.DataInventario = QDate(2018, 12, 31);
  EXPECT_EQ(efd.Salvar(arquivo), arquivo);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_BYTES_EQ(testsupport::ReadTestData(QStringLiteral("EFD_20190101_20190131_B.txt")), bytes);
  EXPECT_EQ(TextoEFD(testsupport::VerificarArquivoEFD(bytes)), "");
}

TEST_F(MesEFD, ConsultaQueFalhaNaoGravaArquivo) {
  // A missing table makes a query of block 1 fail, which is a failure and not a data error: Salvar
  // raises instead of answering an empty text.
  Exec("RENAME TABLE bombas TO bombas_fora");
  TEFD efd(connection());
  efd.DataInicio = kJan1;
  efd.DataFim = kJan31;
  const QString arquivo = QDir(Pasta()).filePath(TEFD::NomeArquivo(kJan1, kJan31));
  QString mensagem;
  try {
    efd.Salvar(arquivo);
  } catch (const Exception& e) {
    mensagem = e.Message();
  }
  // Outside the try, so the table returns whether Salvar raised or not. If it did not raise, the
  // message is still empty and the next check fails.
  Exec("RENAME TABLE bombas_fora TO bombas");
  EXPECT_TRUE(mensagem.startsWith(QStringLiteral("TEFD.Salvar\r"))) << mensagem.toStdString();
  EXPECT_TRUE(mensagem.contains(QStringLiteral("bombas"))) << mensagem.toStdString();
  EXPECT_EQ(progresso_.last(), QStringLiteral("Fechar"));
  // Neither the file nor its error file may be left, and the progress window is closed on this way
  // out too.
  EXPECT_TRUE(QDir(Pasta()).entryList(QDir::Files).isEmpty());
}

TEST(EFDSemConector, Recusado) {
  try {
    // The braces matter: with parentheses this line would declare a function and build nothing.
    // The refusal comes from the constructor, before any property can be set.
    TEFD efd{QSqlDatabase()};
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Informe um conector.");
  }
}

// The month's EFD and SINTEGRA files, generated on a shop's machine
// (pt_BR.UTF-8, São Paulo) and on a plain one (C, UTC): both runs write the
// bytes of the reference files.
TEST(MaquinaDaLoja, EFDESintegraIguaisAosModelosNasDuasMaquinas) {
  // The tests are named as text, joined by ":" as in a gtest filter, so renaming either of them
  // has to be repeated here.
  TARV_EXPECT_PASSAM_NAS_DUAS_MAQUINAS(
      QStringLiteral("MesEFD.ArquivoDoMesIgualAoModeloEAceitoPeloVerificador:"
                     "MesSintegra.ArquivoDoMesIgualAoModeloEAceitoPeloVerificador"));
}

}  // namespace
