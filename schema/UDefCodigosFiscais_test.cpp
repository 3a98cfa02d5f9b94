#include "schema/UDefCodigosFiscais.h"

#include "schema/TabelasTeste.h"

#include <gtest/gtest.h>

using schemateste::Coluna;
using tabelasteste::TabelaEsperada;
using tabelasteste::Texto;

namespace {

// The columns of every table, as the catalogue must report them after a build.
const std::vector<TabelaEsperada> kTabelasCodigosFiscais = {
    {"cfops",
     {
         {"codCfop", "varchar(4)", "NO", "", "PRI"},
         {"idNatOp", "int(10) unsigned", "YES", "", "MUL"},  // created with default 0, which a step then drops
         {"descricao", "varchar(255)", "YES", "", ""},
         {"estoque", "int(11)", "YES", "0", ""},
     }},
    {"nat_op",
     {
         {"idNatOp", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"descricao", "varchar(60)", "NO", "", ""},
         {"tipo", "varchar(1)", "NO", "", "", "E-Entrada; S-Saida"},
         {"obs", "text", "YES", "", "", "Observação que será incluida na nota"},
         {"alteraProduto", "varchar(1)", "NO", "'S'", ""},
         {"transferencia", "varchar(1)", "NO", "'N'", "", "S: sim; N: não"},
     }},
    {"aliquotas",
     {
         {"codAliquota", "varchar(5)", "NO", "", "PRI"},
         {"descricao", "varchar(45)", "YES", "", ""},
         {"ordem", "varchar(2)", "YES", "", "", "Armazena a ordem das aliquotas na impressora"},
         {"codCfop", "varchar(4)", "YES", "", ""},
     }},
    {"impostos",
     {
         {"idImposto", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"codCfop", "varchar(4)", "YES", "", ""},
         {"codNcm", "varchar(8)", "YES", "", ""},
         {"operacao", "varchar(1)", "YES", "", "", "E Entrada, S Saida"},
         {"cstICMS", "varchar(3)", "YES", "", "", "CST ou CSOSN"},
         {"pRedICMS", "decimal(5,2) unsigned", "YES", "0.00", "", "percentual de reduçao da base de calculo do ICMS"},
         {"pICMS", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do ICMS"},
         {"pAgrICMSST", "decimal(5,2) unsigned", "YES", "0.00", "",
          "percentual de adiçao da base de calculo do ICMS ST"},
         {"pRedICMSST", "decimal(5,2) unsigned", "YES", "0.00", "",
          "percentual de reduçao da base de calculo do ICMS ST"},
         {"pICMSST", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do ICMS ST"},
         {"cstPIS", "varchar(2)", "YES", "", ""},
         {"pPIS", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do PIS"},
         {"idNatReceitaPIS", "int(10) unsigned", "YES", "", ""},
         {"natReceitaPIS", "varchar(6)", "YES", "", "",
          "Natureza da Receita do PIS conforme \"Tabela Auxiliar Natureza da Receita\""},
         {"natComtribuicaoEstPIS", "varchar(2)", "YES", "", "",
          "Natureza da Contribuição do Estorno PIS. conforme tabela 4.3.5 do SPED"},
         {"natCreditoEstPIS", "varchar(3)", "YES", "", "",
          "Natureza do Crédito do Estorno PIS. conforme tabela 4.3.6 do SPED"},
         {"cstCOFINS", "varchar(2)", "YES", "", ""},
         {"pCOFINS", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do COFINS"},
         {"idNatReceitaCOFINS", "int(10) unsigned", "YES", "", ""},
         {"natReceitaCOFINS", "varchar(6)", "YES", "", "",
          "Natureza da Receita do COFINS conforme \"Tabela Auxiliar Natureza da Receita\""},
         {"natComtribuicaoEstCOFINS", "varchar(2)", "YES", "", "",
          "Natureza da Contribuição do Estorno COFINS. conforme tabela 4.3.5 do SPED"},
         {"natCreditoEstCOFINS", "varchar(3)", "YES", "", "",
          "Natureza do Crédito do Estorno COFINS. conforme tabela 4.3.6 do SPED"},
         {"cstIPI", "varchar(2)", "YES", "", ""},
         {"pIPI", "decimal(5,2) unsigned", "YES", "0.00", "", "Aliquota do IPI"},
     }},
    {"csts",
     {
         {"codCst", "varchar(3)", "NO", "", "PRI"},
         {"icms", "varchar(1)", "YES", "'N'", "", "S: Sim; N: Não"},
         {"csosn", "varchar(1)", "YES", "'N'", "", "S: Sim; N: Não"},
         {"pis", "varchar(1)", "YES", "'N'", "", "S: Sim; N: Não"},
         {"cofins", "varchar(1)", "YES", "'N'", "", "S: Sim; N: Não"},
         {"entrada", "varchar(1)", "YES", "'N'", "", "S: Sim; N: Não"},
         {"saida", "varchar(1)", "YES", "'N'", "", "S: Sim; N: Não"},
         {"tributavel", "varchar(1)", "YES", "'N'", "", "S: Sim; N: Não; O: Outros"},
         {"descricao", "varchar(150)", "YES", "", ""},
     }},
    {"ncm",
     {
         {"codNcm", "varchar(8)", "NO", "", "PRI"},
         {"descricao", "varchar(100)", "YES", "", ""},
         {"pInternacional", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"pNacional", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"pEstadual", "decimal(5,2) unsigned", "YES", "0.00", ""},
         {"pMunicipal", "decimal(5,2) unsigned", "YES", "0.00", ""},
     }},
    {"cest",
     {
         {"codNcm", "varchar(8)", "NO", "", "PRI"},
         {"codCest", "varchar(7)", "NO", "", "PRI"},
         {"descricao", "varchar(600)", "YES", "", ""},
     }},
    {"nat_receita",
     {
         {"idNatReceita", "int(10) unsigned", "NO", "", "PRI"},
         {"cst", "varchar(2)", "YES", "", ""},
         {"natReceita", "varchar(6)", "YES", "", "",
          "Natureza  da  Receita  do  PIS/COFINS  conforme  \"Tabela  Auxiliar Natureza da Receita\""},
         {"descricao", "varchar(300)", "YES", "", ""},
     }},
    {"simp",
     {
         {"comb_cProdANP", "varchar(9)", "NO", "", "PRI"},
         {"produto", "varchar(95)", "YES", "", ""},
     }},
};

tabelasteste::Registro TabelasCodigosFiscais() {
  tabelasteste::Registro r;
  r.emplace_back(TabelaAliquotas(), 1);
  r.emplace_back(TabelaCest(), 1);
  r.emplace_back(TabelaCfops(), 2);
  r.emplace_back(TabelaCsts(), 1);
  r.emplace_back(TabelaImpostos(), 3);
  r.emplace_back(TabelaNatOp(), 1);
  r.emplace_back(TabelaNatReceita(), 1);
  r.emplace_back(TabelaNcm(), 1);
  r.emplace_back(TabelaSimp(), 1);
  return r;
}

// The tables on an empty server, with replication off and on; a second build
// with the same definitions leaves the database as it was.
class CodigosFiscais : public tabelasteste::GrupoTest {};

TEST_P(CodigosFiscais, CriaAsTabelasComoDescritasESegundaConstrucaoNaoMudaNada) {
  ASSERT_NO_FATAL_FAILURE(ConstruirEConferir(TabelasCodigosFiscais, kTabelasCodigosFiscais,
                                             {"cfops.FK_cfops_NatOp (idNatOp) -> nat_op (idNatOp) CASCADE/NO ACTION"}));
  EXPECT_EQ(Texto(Coluna(app_, "SELECT CONCAT_WS('|', idNatOp, descricao, tipo, alteraProduto, transferencia) FROM `" +
                                   schema_ + "`.nat_op ORDER BY idNatOp")),
            Texto(QStringList{"1|COMPRA|E|S|N", "2|VENDA|S|S|N"}));

  SegundaConstrucaoNaoMudaNada(TabelasCodigosFiscais);
}

INSTANTIATE_TEST_SUITE_P(Replicacao, CodigosFiscais, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ligada" : "Desligada"); });

// A nature-of-operation table that already holds rows keeps them and gets no
// default natures.
class NatOpComLinhas : public testsupport::DatabaseTest {};

TEST_F(NatOpComLinhas, NaoRecebeAsNaturezasPadrao) {
  QSqlDatabase app = connection();
  const QString s = db().name() + "_natop";
  testsupport::Exec(app, "CREATE DATABASE `" + s + "`");
  testsupport::Exec(app, "CREATE TABLE `" + s +
                             "`.nat_op (idNatOp INT UNSIGNED NOT NULL AUTO_INCREMENT, "
                             "descricao VARCHAR(60) NOT NULL, tipo VARCHAR(1) NOT NULL, PRIMARY KEY (idNatOp)) "
                             "ENGINE=InnoDB DEFAULT CHARSET=utf8");
  testsupport::Exec(app, "INSERT INTO `" + s + "`.nat_op VALUES (1, 'DEVOLUCAO', 'E')");
  tabelasteste::Registro r;
  r.emplace_back(TabelaNatOp(), 1);
  r.emplace_back(TabelaCfops(), 2);
  ASSERT_NO_THROW(tabelasteste::Construir(s, false, std::move(r), app));
  EXPECT_EQ(Texto(Coluna(app, "SELECT CONCAT_WS('|', idNatOp, descricao, tipo) FROM `" + s + "`.nat_op")),
            Texto(QStringList{"1|DEVOLUCAO|E"}));
  testsupport::Exec(app, "DROP DATABASE `" + s + "`");
}

}  // namespace
