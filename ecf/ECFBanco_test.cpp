// What the fiscal printers write to the database: the printer's row in
// table ecf, the rate table and the payment-type table filled from the
// printer.  Against the test server.
#include "core/UQuery.h"
#include "ecf/ECFTeste.h"
#include "ecf/UECFComponente.h"
#include "ecf/UInfoECF.h"
#include "ecf/VURaDORTeste.h"
#include "testsupport/MensagemErro.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace {

using ecftest::TVURaDORTeste;
using testsupport::MensagemErro;

// Runs the printer class TUrano and TInfoECF against a fake component and real tables, then checks
// what reached the database. The tables are created once for the suite and emptied before each
// test, while the environment and the fake component are built anew with each fixture object. A
// test may change the component through `componente.Atual` before the next call reads it. Results
// are read back with a separate query in Linhas, not from the object or dataset that wrote them.
class ECFBanco : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase c = connection();
    // numFabricacao has no unique key, so the table itself would accept a second row for the same
    // printer; the row count in the reconnection test guards against that. Its 20 characters just
    // hold the test serial, 8 blanks and 12 characters.
    testsupport::Exec(c, "CREATE TABLE IF NOT EXISTS ecf (idEcf BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                         "numFabricacao VARCHAR(20) NOT NULL, numECF INT NOT NULL, IdentNacional VARCHAR(6), "
                         "letraMFAdicional VARCHAR(1), tipo VARCHAR(7), marca VARCHAR(20), modelo VARCHAR(20), "
                         "versaoSB VARCHAR(10), dtInstalacaoSB DATE, hrInstalacaoSB TIME)");
    testsupport::Exec(c, "CREATE TABLE IF NOT EXISTS aliquotas (codAliquota VARCHAR(5) NOT NULL PRIMARY KEY, "
                         "descricao VARCHAR(45), ordem VARCHAR(2), codCfop VARCHAR(4))");
    // tPag needs its default because the tests' INSERT statements name just the code and the
    // description.
    testsupport::Exec(c, "CREATE TABLE IF NOT EXISTS tipo_pg (idTipoPg INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                         "codTipoPg VARCHAR(2) NOT NULL UNIQUE, descricao VARCHAR(20) NOT NULL, "
                         "tPag INT NOT NULL DEFAULT 1)");
    testsupport::Exec(c, "COMMIT");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    QSqlDatabase c = connection();
    // DELETE does not restart AUTO_INCREMENT, so ids differ from run to run and a test can compare
    // them with each other but not with a fixed number.
    for (const char* t : {"ecf", "aliquotas", "tipo_pg"}) testsupport::Exec(c, QStringLiteral("DELETE FROM %1").arg(t));
    testsupport::Exec(c, "COMMIT");
  }
  QStringList Linhas(const QString& sql) {
    QStringList r;
    QSqlQuery q(connection());
    // A failed query is reported here without stopping the test; the loop then finds no row and
    // the result is an empty list.
    EXPECT_TRUE(q.exec(sql));
    while (q.next()) {
      QStringList campos;
      // NULL is spelled out so that an expected row tells it from an empty string.
      for (int i = 0; i < q.record().count(); ++i) campos << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
      r << campos.join(QLatin1Char('|'));
    }
    return r;
  }
  // The table as the screens open it, able to take new rows.
  std::unique_ptr<TQuery> Tabela(const QString& select, const QString& insert) {
    auto q = std::make_unique<TQuery>();
    q->SetConnection(connection());
    q->SetSQL(select);
    auto* u = new TUpdateSQL(q.get());
    u->InsertSQL = QStringList{insert};
    q->SetUpdateObject(u);
    q->Open();
    return q;
  }

  // Declared before the component so that the folder, settings and environment variable exist when
  // it is installed and outlast it.
  ecftest::TAmbienteECF ambiente;
  ecftest::TVURaDORInstalado componente{[](TVURaDORTeste& v) {
    v.FAliquotas = {{QStringLiteral("1"), 18, QLatin1Char('T')},
                    {QStringLiteral("2"), 7, QLatin1Char('T')},
                    {QStringLiteral("3"), 5, QLatin1Char('S')}};
    v.FFormas = {{QStringLiteral("01"), QStringLiteral("Dinheiro")},
                 {QStringLiteral("02"), QStringLiteral("Cheque")},
                 {QStringLiteral("03"), QStringLiteral("Cartao")}};
  }};
};

TEST_F(ECFBanco, UmaLinhaPorImpressoraAtualizadaAoReconectar) {
  auto e = std::make_unique<TUrano>();
  TInfoECF info(connection());
  // The order matters: the values come from the printer, Gravar stores them, and the search by
  // serial then supplies the ID of the stored row.
  info.BuscarValoresECF(e.get());
  info.Gravar();
  info.BuscarValoresBD(info.NumFabricacao);
  const auto id = info.ID;
  EXPECT_GT(id, 0);
  EXPECT_EQ(QStringList{"        UR0123456789|1|462302|NULL|ECF-IF|URANO|URANO - URANO/1EFC|4.00|2023-05-02|08:09:10"},
            Linhas("SELECT numFabricacao, numECF, IdentNacional, letraMFAdicional, tipo, marca, modelo, versaoSB, "
                   "dtInstalacaoSB, hrInstalacaoSB FROM ecf"));
  // Connected again with another SB version: the same row, updated.
  componente.Atual->FVersao = QStringLiteral("7.00");
  TInfoECF outra(connection());
  // IdentNacional goes from 462302 to 462303 with the SB version, which shows that the second
  // reading took fresh values while the ID stayed the same.
  outra.BuscarValoresECF(e.get());
  outra.Gravar();
  outra.BuscarValoresBD(outra.NumFabricacao);
  EXPECT_EQ(id, outra.ID);
  EXPECT_EQ(QStringLiteral("462303"), outra.IdentNacional);
  EXPECT_EQ(QStringList{"1"}, Linhas("SELECT COUNT(*) FROM ecf"));
  // A serial that differs by blanks is another printer.
  EXPECT_EQ(QStringLiteral("TInfoECF.BuscarValoresBD\rNúmero de fabricação não encontrado."),
            MensagemErro([&] { outra.BuscarValoresBD(QStringLiteral("UR0123456789")); }));
  // MySQL's padding collations ignore trailing blanks in an = comparison, so this case needs a
  // stricter match than that.
  EXPECT_EQ(QStringLiteral("TInfoECF.BuscarValoresBD\rNúmero de fabricação não encontrado."),
            MensagemErro([&] { outra.BuscarValoresBD(QStringLiteral("        UR0123456789 ")); }));
}

TEST_F(ECFBanco, ImpressoraSemDataDoSBGanhaSuaLinha) {
  auto e = std::make_unique<TUrano>();
  // With this call failing, the row must still be written, with NULL for both the date and the
  // time.
  componente.Atual->Falhar = QStringLiteral("DataHoraSB");
  TInfoECF info(connection());
  info.BuscarValoresECF(e.get());
  info.Gravar();
  EXPECT_EQ(QStringList{"NULL|NULL|NULL"}, Linhas("SELECT dtInstalacaoSB, hrInstalacaoSB, letraMFAdicional FROM ecf"));
}

TEST_F(ECFBanco, PreencheAliquotasDoComponente) {
  auto e = std::make_unique<TUrano>();
  auto t = Tabela("SELECT codAliquota, descricao, ordem FROM aliquotas",
                  "INSERT INTO aliquotas (codAliquota, descricao, ordem) VALUES (:codAliquota, :descricao, :ordem)");
  e->PreencheAliquotas(*t, "codAliquota", "descricao", "ordem");
  // The code is the type letter and the rate in hundredths on four digits: T with 18 gives T1800,
  // S with 5 gives S0500. Rates from the printer are numbered from 00 in the component's order;
  // the three fixed rows have no ordem.
  const QStringList esperadas{"F1|Substituição tributária|NULL", "I1|Isenção|NULL", "N1|Não Tributado|NULL",
                              "T1800|T18,00%|00", "T0700|T07,00%|01", "S0500|S05,00%|02"};
  // The first sort key is 0 for a NULL ordem and 1 otherwise, which puts the fixed rows first.
  const QString sql = "SELECT codAliquota, descricao, ordem FROM aliquotas ORDER BY ordem IS NOT NULL, ordem, codAliquota";
  EXPECT_EQ(esperadas, Linhas(sql));
  // A table with rows is left as it is.
  componente.Atual->FAliquotas.append({QStringLiteral("4"), 12, QLatin1Char('T')});
  // Reopening loads the stored rows into the dataset, so the second call starts from a filled
  // table; the added 12% rate must not appear.
  t->Close();
  t->Open();
  e->PreencheAliquotas(*t, "codAliquota", "descricao", "ordem");
  EXPECT_EQ(esperadas, Linhas(sql));
}

TEST_F(ECFBanco, PreencheTipoPgMantemOQueExiste) {
  QSqlDatabase c = connection();
  testsupport::Exec(c, "INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('00', 'A VISTA')");
  auto e = std::make_unique<TUrano>();
  auto t = Tabela("SELECT codTipoPg, descricao FROM tipo_pg",
                  "INSERT INTO tipo_pg (codTipoPg, descricao) VALUES (:codTipoPg, :descricao)");
  e->PreencheTipoPg(*t, "codTipoPg", "descricao");
  // The codes run one below the component's: Cheque, 02 there, is stored as 01. Dinheiro would
  // fall on 00, which is taken, so A VISTA stays. The extra parentheses keep the commas in the
  // braces from splitting the macro's arguments.
  EXPECT_EQ((QStringList{"00|A VISTA", "01|Cheque", "02|Cartao"}),
            Linhas("SELECT codTipoPg, descricao FROM tipo_pg ORDER BY codTipoPg"));
  // A printer with no payment method appends nothing.
  componente.Atual->FFormas.clear();
  e->PreencheTipoPg(*t, "codTipoPg", "descricao");
  EXPECT_EQ(QStringList{"3"}, Linhas("SELECT COUNT(*) FROM tipo_pg"));
}

}  // namespace
