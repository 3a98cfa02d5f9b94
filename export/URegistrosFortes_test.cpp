// The register records over the database: who is a participant of the
// period, the group kinds, every unit of the register, the products of the
// period or of an inventory list, and what a failing writer reports.

#include "export/FortesTeste.h"
#include "export/URegCAB.h"
#include "export/URegGRP.h"
#include "export/URegNOP.h"
#include "export/URegPAR.h"
#include "export/URegPRO.h"
#include "export/URegUND.h"
#include "voza/base/Exception.h"

#include <functional>

namespace {

using fortesteste::Campo;

// The fixture puts notes on both of these days and one on 2020-01-01, so the tests show that the
// bounds belong to the period.
const QDate kDezembroInicio(2019, 12, 1), kDezembroFim(2019, 12, 31);

// The ids (field 1) of the lines of one kind.
QStringList Ids(const QStringList& linhas, const QString& tipo = QString()) {
  // Without a kind, every line counts. The separator is part of the prefix, so a kind must match
  // in full.
  QStringList r;
  for (const QString& l : linhas)
    if (tipo.isEmpty() || l.startsWith(tipo + QLatin1Char('|'))) r << Campo(l, 1);
  return r;
}

// Returns the first match, or an empty string. Callers end the prefix with "|", so that "PAR|1|"
// cannot match the line of person 10.
QString LinhaDe(const QStringList& linhas, const QString& inicio) {
  for (const QString& l : linhas)
    if (l.startsWith(inicio)) return l;
  return {};
}

// Loads one small register for the tests below, in which each person and product stands for one
// way of entering or missing the export. Changing a row here can change the expected lists of
// several tests.
class RegistrosFortes : public fortesteste::BancoFortes {
 protected:
  void SetUp() override {
    BancoFortes::SetUp();
    // Tolerates cities that are already in the table.
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO'), ('3304557', 'RJ', 'RIO') "
         "ON DUPLICATE KEY UPDATE uf = VALUES(uf)");
    // Person 1 has punctuation, a number that is not numeric and a long complement; 2 is a legal
    // person; 3 has no document; 5, 6 and 7 are there for the coupon, the freight note and the
    // note outside the period.
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tipo, cpfCnpj, rgIe, im, logradouro, numero, complemento, bairro, "
         "cep, codCidade, tel, email, suframa) VALUES "
         "(1, 'JOSE DA SILVA', 'F', '123.456.789-09', '12.345', '', 'Rua A, 10', 'S/N', 'APARTAMENTO 1010 BLOCO BB', "
         "'CENTRO', '01001-000', '3550308', '1133334444', 'jose@x.com', ''), "
         "(2, 'MERCADO BOM', 'J', '12.345.678/0001-90', '110.042.490.114', '55', 'Av B', '12', '', 'SUL', '20000-000', "
         "'3304557', '11933334444', '', ''), "
         "(3, 'ANA', 'F', '', '', '', '', '', '', '', '', '3550308', '12345', '', ''), "
         "(5, 'CUPOM', 'F', '', '', '', '', '', '', '', '', '3550308', '', '', ''), "
         "(6, 'TRANSPORTADORA', 'J', '', '', '', '', '', '', '', '', '3550308', '', '', ''), "
         "(7, 'FORA', 'F', '', '', '', '', '', '', '', '', '3550308', '', '', '')");
    // Nine groups for nine item types, the last one blank; the index is g - 1 because the ids
    // start at 1.
    for (int g = 1; g <= 9; ++g) {
      static const char* subTipos[] = {"00", "01", "02", "03", "04", "06", "11", "99", ""};
      Grupo(g, QStringLiteral("G%1").arg(g), QString::fromLatin1(subTipos[g - 1]));
    }
    // Inserted with id 2 first, so that the expected order can only come from the query.
    Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (2, 'COMPRA', 'E'), (1, 'VENDA', 'S')");
    Produto(10, QStringLiteral("ARROZ 5KG"), QStringLiteral("kg"), 1);
    Exec("UPDATE produtos SET ncm = '10063021', codBarras = '7891234567895', pRedICMS = 33.33, cstCOFINSEnt = '50', "
         "cstPISEnt = '50', cstCOFINS = '04', cstPIS = '04', cest = '1700100', status = 'A' WHERE idProduto = 10");
    // The unit "XYZ" is in no unit table, and the status "I" marks a product that is not active.
    Produto(11, QStringLiteral("PARAFUSO"), QStringLiteral("XYZ"), 1);
    Exec("UPDATE produtos SET status = 'I', cstCOFINS = '05', cstPIS = '01' WHERE idProduto = 11");
    // Group 0 is the case of the product without a group, the only one expected to be reported.
    Produto(12, QStringLiteral("SEM GRUPO"), QStringLiteral("UN"), 0);
    // Product 13 never moves, 14 appears only in a "VB" note and 15 only in a service document.
    Produto(13, QStringLiteral("PARADO"), QStringLiteral("CX"), 1);
    Produto(14, QStringLiteral("SO VB"), QStringLiteral("UN"), 1);
    Produto(15, QStringLiteral("INSTALACAO"), QStringLiteral("UN"), 1);
    Movimento(1, QStringLiteral("NFe"), QStringLiteral("2019-12-01"), 1, {10, 11, 12});
    Movimento(2, QStringLiteral("NFe"), QStringLiteral("2019-12-31"), 2);
    Movimento(3, QStringLiteral("NFe"), QStringLiteral("2019-12-10"), 4);  // 4 is not in pessoas
    Movimento(4, QStringLiteral("CF"), QStringLiteral("2019-12-10"), 5);
    Movimento(5, QStringLiteral("NFe"), QStringLiteral("2020-01-01"), 7);
    Movimento(6, QStringLiteral("VB"), QStringLiteral("2019-12-06"), 1, {14});
    Servico(1, QStringLiteral("2019-12-01"), 1, {15});
    Servico(2, QStringLiteral("2019-12-20"), 3);
    Servico(3, QStringLiteral("2019-11-10"), 3);
    // Issue and entry dates differ because TPAR selects freight notes by dtEntrada.
    Exec("INSERT INTO conhecimento_transporte (idConhecimentoTransporte, dtEmissao, dtEntrada, remetente) VALUES "
         "(1, '2019-12-14', '2019-12-15', 6)");
  }

  QStringList Participantes(QDate inicio, QDate fim, bool snfe, bool zodo) {
    TPAR par(connection());
    par.DtInicio = inicio;
    par.DtFim = fim;
    par.SNFE = snfe;
    par.ZODO = zodo;
    par.Gerar();
    // Checked here so that each caller also proves a run without errors, even for person 3, who
    // has no document but is on no NF-e.
    EXPECT_TRUE(par.GetStrErros().isEmpty()) << par.GetStrErros().join(" ").toStdString();
    return par.Linhas();
  }
};

TEST_F(RegistrosFortes, ParticipantsOfThePeriod) {
  struct Caso {
    const char* nome;
    QDate inicio, fim;
    bool snfe, zodo;
    QStringList ids;
  };
  // The only November document is a service for person 3, which separates the service source from
  // the notes.
  const QDate novInicio(2019, 11, 1), novFim(2019, 11, 30);
  // In December notes bring 1 and 2, the service of the 20th brings 3 and the freight note brings
  // 6. Person 5 has only a coupon, 7 only a January note, and 4 is on a note but has no register
  // row, so none of them appears.
  for (const Caso& c : {
           Caso{"notas, fretes e serviços", kDezembroInicio, kDezembroFim, false, false, {"1", "2", "3", "6"}},
           Caso{"sem fretes", kDezembroInicio, kDezembroFim, false, true, {"1", "2", "3"}},
           Caso{"só NF-e", kDezembroInicio, kDezembroFim, true, false, {"1", "2"}},
           Caso{"mês só de serviços", novInicio, novFim, false, false, {"3"}},
           Caso{"mês só de serviços, só NF-e", novInicio, novFim, true, false, {}},
       })
    EXPECT_EQ(Ids(Participantes(c.inicio, c.fim, c.snfe, c.zodo)), c.ids) << c.nome;
}

TEST_F(RegistrosFortes, ParticipantFields) {
  const QStringList l = Participantes(kDezembroInicio, kDezembroFim, false, false);
  // Person 1 shows the conversions together: the registration is left out for a natural person,
  // "S/N" becomes 0, the complement stops at 20 characters, the city keeps five digits and the
  // phone splits into "011" and "33334444".
  EXPECT_EQ(LinhaDe(l, "PAR|1|"),
            "PAR|1|JOSE DA SILVA|SP|12345678909|||N|N|N|N|N|N|N|N|35|Rua A 10|0|APARTAMENTO 1010 BLO|1|CENTRO|01001000|"
            "50308|011|33334444||N|||1058|N|1|jose@x.com|N|N|");
  struct Caso {
    const char* pessoa;
    int campo;
    const char* valor;
  };
  // The phone fields follow separate rules: eleven characters give no area code, yet the last
  // eight digits are still written.
  for (const Caso& c : {
           Caso{"PAR|2|", 5, "110042490114"},  // a legal person keeps the registration
           Caso{"PAR|2|", 17, "12"},
           Caso{"PAR|2|", 23, "000"},          // 11 characters: no area code
           Caso{"PAR|2|", 24, "33334444"},
           Caso{"PAR|2|", 3, "RJ"},
           Caso{"PAR|3|", 23, "000"},
           Caso{"PAR|3|", 24, "00012345"},
       })
    EXPECT_EQ(Campo(LinhaDe(l, QString::fromLatin1(c.pessoa)), c.campo), c.valor) << c.pessoa << c.campo;
}

TEST_F(RegistrosFortes, GroupKindFromItemType) {
  TGRP grp(connection());
  grp.Gerar();
  ASSERT_TRUE(grp.GetStrErros().isEmpty());
  const QStringList l = grp.Linhas();
  // Stops the test on a wrong count, since the next line indexes the list.
  ASSERT_EQ(l.size(), 9);
  EXPECT_EQ(l[0], "GRP|1|G1|1|00|");
  QStringList tipos;
  // Pairs the item type (field 4) with the resulting kind (field 3). Type "11" gives an empty
  // kind, while a blank type gives 1.
  for (const QString& g : l) tipos << Campo(g, 4) + QStringLiteral("→") + Campo(g, 3);
  EXPECT_EQ(tipos.join(QLatin1Char(' ')), QStringLiteral("00→1 01→2 02→5 03→3 04→4 06→7 11→ 99→7 →1"));
}

TEST_F(RegistrosFortes, EveryUnitOfTheRegisterAndNatures) {
  TUND und(connection());
  und.Gerar();
  // "CX" is here although its only product never moved, and "UN" appears once for several
  // products. "kg" keeps its stored letters and still finds its name.
  EXPECT_EQ(und.Linhas(), (QStringList{"UND|CX|CAIXA", "UND|kg|QUILOGRAMA", "UND|UN|UNIDADE", "UND|XYZ|"}));
  TNOP nop(connection());
  nop.Gerar();
  EXPECT_EQ(nop.Linhas(), (QStringList{"NOP|1|VENDA|N", "NOP|2|COMPRA|N"}));
}

TEST_F(RegistrosFortes, ProductsOfThePeriod) {
  TPRO pro(connection());
  pro.DtInicio = kDezembroInicio;
  pro.DtFim = kDezembroFim;
  pro.Gerar();
  const QStringList l = pro.Linhas();
  // Note 1 brings 10, 11 and 12, and the service brings 15.
  EXPECT_EQ(Ids(l, "PRO"), (QStringList{"10", "11", "12", "15"}));
  // Every product has its OUM line, in the same order.
  EXPECT_EQ(Ids(l, "OUM"), Ids(l, "PRO"));
  // The stored "kg" appears as "KG" in field 5, taken from the unit table. The last four flags
  // test codes 05 and 04 for COFINS and PIS, so a product with 04 in both ends in N, N, S, S.
  EXPECT_EQ(l.value(0),
            "PRO|10|ARROZ 5KG|10|10063021|KG|6|14||1||7891234567895|33.33||||50|50||||||N||||||||||||||N|||1700100||||N|N|"
            "S|S");
  EXPECT_EQ(l.value(1), "OUM|10|kg|1|");
  const QString parafuso = LinhaDe(l, "PRO|11|");
  // The unknown unit takes the three values of "UN", and the inactive status gives "S" in field
  // 23.
  EXPECT_EQ(QStringList({Campo(parafuso, 5), Campo(parafuso, 6), Campo(parafuso, 7), Campo(parafuso, 23)}),
            (QStringList{"UN", "8", "29", "S"}));
  // COFINS 05 sets the first of the four flags; PIS 01 sets none.
  EXPECT_EQ(parafuso.section(QLatin1Char('|'), 44), "S|N|N|N");
  EXPECT_EQ(LinhaDe(l, "OUM|11|"), "OUM|11|XYZ|1|");
  EXPECT_EQ(pro.GetStrErros(), QStringList{"PRO 12 Campo Grupo do produto em branco."});

  // The same writer runs again: its lines are replaced, not added to, and product 15 goes because
  // only a service named it.
  pro.SNFE = true;
  pro.Gerar();
  EXPECT_EQ(Ids(pro.Linhas(), "PRO"), (QStringList{"10", "11", "12"}));
}

TEST_F(RegistrosFortes, ProductsOfAnInventoryList) {
  TListaIIV lista;
  // Listed in descending order to show that the output is sorted by id.
  for (int id : {13, 11}) {
    lista.push_back(std::make_unique<TIivDto>(false));
    lista.back()->Produto = id;
  }
  // The writer keeps only a pointer to the list, so the list must outlive the run. No dates are
  // set because this selection does not use them.
  TPRO pro(connection());
  pro.Tipo = TTipoPRO::tpInventario;
  pro.SetListaIIV(&lista);
  pro.Gerar();
  EXPECT_EQ(Ids(pro.Linhas(), "PRO"), (QStringList{"11", "13"}));
  EXPECT_TRUE(pro.GetStrErros().isEmpty());
}

// A writer whose run fails keeps no line of it and reports one line per run.
TEST(RegistrosFortesSemBanco, FailingWriterReportsOneLine) {
  struct Caso {
    const char* prefixo;
    std::function<std::unique_ptr<UBaseFortes::TRegistroFortes>()> criar;
  };
  // A default-constructed connection is invalid, so the database writers fail at their first
  // query.
  const QSqlDatabase semBanco;
  for (const Caso& c : std::initializer_list<Caso>{
           {"CAB: relógio parado",
            [] {
              auto cab = std::make_unique<TCAB>();
              // TCAB takes no connection, so its failure is provoked through the clock.
              cab->Relogio = []() -> QDate { throw Exception(QStringLiteral("relógio parado")); };
              return cab;
            }},
           {"PAR: ", [&] { return std::make_unique<TPAR>(semBanco); }},
           {"GRP: ", [&] { return std::make_unique<TGRP>(semBanco); }},
           {"UND: ", [&] { return std::make_unique<TUND>(semBanco); }},
           {"NOP: ", [&] { return std::make_unique<TNOP>(semBanco); }},
           {"PRO: ", [&] { return std::make_unique<TPRO>(semBanco); }},
       }) {
    auto w = c.criar();
    // Run twice on the same object: the errors add up to two while the lines stay empty.
    w->Gerar();
    w->Gerar();
    EXPECT_TRUE(w->Linhas().isEmpty()) << c.prefixo;
    // Stops here on a wrong count, because the checks below read the first error.
    ASSERT_EQ(w->GetStrErros().size(), 2) << c.prefixo;
    EXPECT_TRUE(w->GetStrErros()[0].startsWith(QString::fromUtf8(c.prefixo))) << w->GetStrErros()[0].toStdString();
    // A prefix such as "PAR: " has five characters, so a longer line proves that a message came
    // with it.
    EXPECT_GT(w->GetStrErros()[0].size(), 5) << "the message follows the identifier";
    // The failure comes before any row is read, so TPRO must not name a product.
    EXPECT_FALSE(w->GetStrErros()[0].startsWith(QStringLiteral("PRO: id-")));
  }
}

TEST(RegistrosFortesSemBanco, HeaderLine) {
  TCAB cab;
  cab.NomeSistemaOrigem = QStringLiteral("tarvpdv");
  cab.CodigoFortes = QStringLiteral("77");
  cab.DataInicio = QDate(2019, 12, 1);
  cab.DataFim = QDate(2019, 12, 31);
  cab.Comentario = QStringLiteral("Sem comentarios.");
  // A fixed clock makes the creation date in the line predictable.
  cab.Relogio = [] { return QDate(2020, 1, 2); };
  cab.Gerar();
  // The comment loses its final dot on the way into the line.
  EXPECT_EQ(cab.Linhas(), QStringList{"CAB|120|tarvpdv|20200102|77|20191201|20191231|Sem comentarios|N"});
}

}  // namespace
