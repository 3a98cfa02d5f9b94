#include "schema/UDefECFNumeracao.h"

#include <gtest/gtest.h>

#include "schema/TabelasTeste.h"

using schemateste::Coluna;
using tabelasteste::TabelaEsperada;
using tabelasteste::Texto;

namespace {

// The columns of every table, as the catalogue must report them after a build.
const std::vector<TabelaEsperada> kTabelasECFNumeracao = {
    {"ecf",
     {
         {"idEcf", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"numFabricacao", "varchar(20)", "NO", "", "", "Número de fabricação da ECf"},
         {"numECF", "int(11)", "NO", "", ""},
         {"IdentNacional", "varchar(6)", "YES", "", ""},
         {"letraMFAdicional", "varchar(1)", "YES", "", ""},
         {"tipo", "varchar(7)", "YES", "", ""},
         {"marca", "varchar(20)", "YES", "", ""},
         {"modelo", "varchar(20)", "YES", "", ""},
         {"versaoSB", "varchar(10)", "YES", "", ""},
         {"dtInstalacaoSB", "date", "YES", "", ""},
         {"hrInstalacaoSB", "time", "YES", "", ""},
     }},
    {"reducoes",
     {
         {"idReducao", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idEcf", "bigint(20) unsigned", "NO", "", "MUL"},
         {"numFabricacao", "varchar(20)", "NO", "", ""},
         {"dtMovimento", "date", "NO", "", ""},
         {"dtEmissao", "date", "YES", "", ""},
         {"hrEmissao", "time", "YES", "", ""},
         {"numOrdUsu", "int(4)", "YES", "", ""},
         {"CRO", "int(4)", "YES", "", ""},
         {"CRZ", "int(4)", "YES", "", ""},
         {"COO", "int(4)", "YES", "", ""},
         {"ISSQN", "varchar(1)", "YES", "", ""},
         {"GT", "decimal(18,2) unsigned", "YES", "", ""},
         {"GTInicial", "decimal(18,2) unsigned", "YES", "", ""},
     }},
    {"totalizadores",
     {
         {"idReducao", "bigint(20) unsigned", "NO", "", "PRI"},
         {"codTotalizador", "varchar(7)", "NO", "", "PRI"},
         {"valor", "decimal(13,2) unsigned", "YES", "0.00", ""},
     }},
    {"docs_nao_fiscais",
     {
         {"idDocsNaoFiscais", "bigint(20) unsigned auto_increment", "NO", "", "PRI"},
         {"idEcf", "bigint(20) unsigned", "YES", "", ""},
         {"numFabricacao", "varchar(20)", "YES", "", ""},
         {"coo", "int(10) unsigned", "YES", "", ""},
         {"gnf", "int(10) unsigned", "YES", "", ""},
         {"grg", "int(10) unsigned", "YES", "", ""},
         {"cdc", "int(10) unsigned", "YES", "", ""},
         {"cer", "int(10) unsigned", "YES", "", ""},
         {"denominacao", "varchar(2)", "YES", "", "",
          "CM:Conferência de Mesa, RV: Registro de Venda, CC: Comprovante de Crédito ou Débito, CN: Comprovante "
          "Não-Fiscal, NC: Comprovante Não-Fiscal Cancelamento, RG: Relatório Gerencial"},
         {"dtEmissao", "date", "YES", "", ""},
         {"hrEmissao", "time", "YES", "", ""},
         {"idVenda", "bigint(20)", "YES", "", "", "Id da venda relacionada (caso exista)"},
     }},
    {"aidfs",
     {
         {"idAidf", "int(10) unsigned auto_increment", "NO", "", "PRI"},
         {"especie", "varchar(5)", "YES", "", "", "NFCV, NF1, NFE, CF, ect."},
         {"serie", "varchar(5)", "YES", "", ""},
         {"aidf", "varchar(25)", "YES", "", ""},
         {"numInicial", "int(10) unsigned", "NO", "1", ""},
         {"numFinal", "int(10) unsigned", "NO", "99999999", ""},
         {"ultimoNumero", "int(10) unsigned", "YES", "", ""},
         {"dtInicio", "date", "YES", "", "", "Inicio da Validade"},
         {"dtFim", "date", "YES", "", "", "Fim da validade"},
     }},
};

const QStringList kChavesECFNumeracao = {
    "reducoes.FK_reducoes_ecf (idEcf) -> ecf (idEcf) CASCADE/CASCADE",
    "totalizadores.FK_totalizadores_reducoes (idReducao) -> reducoes (idReducao) CASCADE/CASCADE",
};

// These tables with the priorities they are registered with.
tabelasteste::Registro TabelasECFNumeracao() {
  tabelasteste::Registro r;
  r.emplace_back(TabelaEcf(), 1);
  r.emplace_back(TabelaReducoes(), 2);
  r.emplace_back(TabelaTotalizadores(), 3);
  r.emplace_back(TabelaDocsNaoFiscais(), 2);
  r.emplace_back(TabelaAidfs(), 1);
  return r;
}

TEST(ECFNumeracaoDefinicao, NomesERevisoes) {
  QStringList revisoes;
  for (const auto& par : TabelasECFNumeracao())
    revisoes << par.first->Nome + " " + QString::number(par.first->Versao());
  EXPECT_EQ(Texto(revisoes),
            Texto(QStringList{"ecf 1", "reducoes 1", "totalizadores 1", "docs_nao_fiscais 1", "aidfs 1"}));
}

class ECFNumeracao : public tabelasteste::GrupoTest {};

// The tables on an empty server, with replication off and on: the numbering
// starts with the series of the NF-e and of the NFC-e, and a second build
// with the same definitions leaves the database (rows included) as it was.
TEST_P(ECFNumeracao, CriaAsTabelasComSeriesIniciaisESegundaConstrucaoNaoMudaNada) {
  ASSERT_NO_FATAL_FAILURE(ConstruirEConferir(TabelasECFNumeracao, kTabelasECFNumeracao, kChavesECFNumeracao));
  EXPECT_EQ(
      Texto(tabelasteste::Linhas(app_,
                                 "SELECT idAidf, especie, serie, aidf, numInicial, numFinal, ultimoNumero, "
                                 "dtInicio, dtFim FROM `" +
                                     schema_ + "`.aidfs ORDER BY idAidf",
                                 schema_)),
      Texto(QStringList{"1 | NFE | 1 | NFE | 1 | 99999999 |  |  | ", "2 | NFCE | 1 | NFCE | 1 | 99999999 |  |  | "}));

  SegundaConstrucaoNaoMudaNada(TabelasECFNumeracao);
}

INSTANTIATE_TEST_SUITE_P(Replicacao, ECFNumeracao, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Ligada" : "Desligada"); });

// An older database: fiscal printers and non-fiscal documents whose ids have
// no automatic numbering, Z reductions keyed by an INT, with or without
// totalizers (INT too, under their key), and a numbering table that already
// has its own series, with an authorisation of ten characters.
class ECFAntigo : public testsupport::DatabaseTest, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override { testsupport::Exec(app_, "DROP DATABASE IF EXISTS `" + s_ + "`"); }
  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  QSqlDatabase app_ = connection();
  const QString s_ = db().name() + (GetParam() ? "_tot" : "_old");
};

TEST_P(ECFAntigo, IdsViramBigIntAutomaticoEDadosFicam) {
  const bool comTotalizadores = GetParam();
  const QString fim = " ENGINE=InnoDB DEFAULT CHARSET=utf8";
  Exec("CREATE DATABASE `" + s_ + "`");
  Exec("USE `" + s_ + "`");
  Exec(
      "CREATE TABLE ecf (idEcf BIGINT UNSIGNED NOT NULL, numFabricacao VARCHAR(20) NOT NULL, numECF INT NOT NULL, "
      "PRIMARY KEY (idEcf))" +
      fim);
  Exec(
      "CREATE TABLE reducoes (idReducao INT UNSIGNED NOT NULL AUTO_INCREMENT, idEcf BIGINT UNSIGNED NOT NULL, "
      "numFabricacao VARCHAR(20) NOT NULL, dtMovimento DATE NOT NULL, PRIMARY KEY (idReducao), CONSTRAINT "
      "FK_reducoes_ecf FOREIGN KEY (idEcf) REFERENCES ecf (idEcf) ON DELETE CASCADE ON UPDATE CASCADE)" +
      fim);
  if (comTotalizadores) {
    Exec(
        "CREATE TABLE totalizadores (idReducao INT UNSIGNED NOT NULL, codTotalizador VARCHAR(7) NOT NULL, "
        "valor DECIMAL(13,2) UNSIGNED DEFAULT '0.00', PRIMARY KEY (idReducao, codTotalizador), CONSTRAINT "
        "FK_totalizadores_reducoes FOREIGN KEY (idReducao) REFERENCES reducoes (idReducao) ON DELETE CASCADE "
        "ON UPDATE CASCADE)" +
        fim);
  }
  Exec(
      "CREATE TABLE docs_nao_fiscais (idDocsNaoFiscais BIGINT UNSIGNED NOT NULL, coo INT UNSIGNED, "
      "PRIMARY KEY (idDocsNaoFiscais))" +
      fim);
  Exec(
      "CREATE TABLE aidfs (idAidf INT UNSIGNED NOT NULL AUTO_INCREMENT, especie VARCHAR(5), serie VARCHAR(5), "
      "aidf VARCHAR(10), PRIMARY KEY (idAidf))" +
      fim);
  Exec("INSERT INTO ecf VALUES (3, 'BE0001', 1)");
  Exec("INSERT INTO reducoes VALUES (7, 3, 'BE0001', '2015-01-02')");
  if (comTotalizadores) Exec("INSERT INTO totalizadores VALUES (7, 'T01', 10.50)");
  Exec("INSERT INTO docs_nao_fiscais VALUES (4, 123)");
  Exec("INSERT INTO aidfs VALUES (1, 'NF1', '1', '1234567890')");
  Exec("USE `" + db().name() + "`");

  ASSERT_NO_THROW(tabelasteste::Construir(s_, false, TabelasECFNumeracao(), app_));

  EXPECT_EQ(Texto(tabelasteste::Linhas(
                app_,
                "SELECT TABLE_NAME, COLUMN_NAME, CONCAT_WS(' ', COLUMN_TYPE, NULLIF(EXTRA, '')), IS_NULLABLE "
                "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND CONCAT(TABLE_NAME, '.', COLUMN_NAME) "
                "IN ('ecf.idEcf', 'reducoes.idReducao', 'totalizadores.idReducao', "
                "'docs_nao_fiscais.idDocsNaoFiscais', 'aidfs.aidf') ORDER BY 1, 2",
                s_)),
            Texto(QStringList{
                "aidfs | aidf | varchar(25) | YES",
                "docs_nao_fiscais | idDocsNaoFiscais | bigint(20) unsigned auto_increment | NO",
                "ecf | idEcf | bigint(20) unsigned auto_increment | NO",
                "reducoes | idReducao | bigint(20) unsigned auto_increment | NO",
                "totalizadores | idReducao | bigint(20) unsigned | NO",
            }));
  EXPECT_EQ(Texto(tabelasteste::ChavesNoBanco(app_, s_)), Texto(kChavesECFNumeracao));
  const QString em = " FROM `" + s_ + "`.";
  EXPECT_EQ(Texto(Coluna(app_, "SELECT CONCAT_WS('|', idEcf, numFabricacao)" + em + "ecf")),
            Texto(QStringList{"3|BE0001"}));
  EXPECT_EQ(Texto(Coluna(app_, "SELECT CONCAT_WS('|', idReducao, idEcf, dtMovimento)" + em + "reducoes")),
            Texto(QStringList{"7|3|2015-01-02"}));
  EXPECT_EQ(Texto(Coluna(app_, "SELECT CONCAT_WS('|', idReducao, codTotalizador, valor)" + em + "totalizadores")),
            Texto(comTotalizadores ? QStringList{"7|T01|10.50"} : QStringList{}));
  EXPECT_EQ(Texto(Coluna(app_, "SELECT CONCAT_WS('|', idDocsNaoFiscais, coo)" + em + "docs_nao_fiscais")),
            Texto(QStringList{"4|123"}));
  // A numbering table that has rows gets no series of its own.
  EXPECT_EQ(
      Texto(Coluna(app_, "SELECT CONCAT_WS('|', idAidf, especie, serie, aidf, numInicial, numFinal)" + em + "aidfs")),
      Texto(QStringList{"1|NF1|1|1234567890|1|99999999"}));
  // The ids now number themselves, from where the old rows stopped.
  testsupport::Exec(app_, "INSERT INTO `" + s_ + "`.ecf (numFabricacao, numECF) VALUES ('BE0002', 2)");
  testsupport::Exec(app_, "INSERT INTO `" + s_ + "`.docs_nao_fiscais (coo) VALUES (124)");
  EXPECT_EQ(Texto(Coluna(app_, "SELECT MAX(idEcf)" + em + "ecf")), Texto(QStringList{"4"}));
  EXPECT_EQ(Texto(Coluna(app_, "SELECT MAX(idDocsNaoFiscais)" + em + "docs_nao_fiscais")), Texto(QStringList{"5"}));

  // Every step now finds nothing to do.
  const QStringList antes = tabelasteste::Retrato(app_, s_);
  ASSERT_NO_THROW(tabelasteste::Construir(s_, false, TabelasECFNumeracao(), app_));
  EXPECT_EQ(Texto(tabelasteste::Retrato(app_, s_)), Texto(antes));
}

INSTANTIATE_TEST_SUITE_P(Totalizadores, ECFAntigo, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Existentes" : "Ausentes"); });

}  // namespace
