// The bank-slip issues: the slips handed to the slip printer (a recording
// stand-in of the installed printer), the Bradesco remittance written into
// Remessa/237 with its number raised, the accounts marked with the issuing
// bank, and the refusals that leave everything as it was.

#include "backoffice/impressos/UrptBoletos.h"
#include "boleto/VOZaBoleto.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

// What the printer saw when asked to print.
struct TImpressao {
  int Layout = -1;
  QString CodigoCedente, Agencia, AgenciaDigito;
  QStringList Titulos;  // nosso número | competência | messages | detail
};

// Nothing reaches a real printer: Imprimir is overridden to copy the loaded slips into a vector.
// The fixture owns that vector, which must outlive each recorder that points to it.
class TImpressoraGravada : public TVOZaBoletoFCClass {
 public:
  TImpressoraGravada(QObject* dono, std::vector<TImpressao>* saida) : TVOZaBoletoFCClass(dono), fSaida(saida) {}
  void Imprimir() override {
    // The copy is taken at the moment of printing, as plain strings, so a test can still read it
    // after the form and its slips are gone.
    TImpressao i;
    i.Layout = LayOut;
    TVOZaBoleto& b = *VOZaBoleto();
    i.CodigoCedente = b.Cedente().CodigoCedente;
    i.Agencia = b.Cedente().Agencia();
    i.AgenciaDigito = b.Cedente().AgenciaDigito;
    for (int k = 0; k < b.ListadeBoletos().Count(); ++k) {
      const TVOZaTitulo& t = *b.ListadeBoletos()[k];
      // value(2) gives an empty string when the slip has fewer than three detail entries, so a
      // slip without items simply ends in " | ", as account 12's does.
      i.Titulos << QStringList{t.NossoNumero(), t.Competencia, t.Mensagem.join(QLatin1Char('/')), t.Detalhamento.value(2)}
                       .join(QStringLiteral(" | "));
    }
    fSaida->push_back(i);
  }

 private:
  std::vector<TImpressao>* fSaida;
};

// Each test starts from tables that SetUp empties and fills again. impressos grows by one entry
// per print job until a test clears it, while arquivo holds just the file of the last Emitir.
class Boletos : public testsupport::TelasProgramaTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    // Ends a transaction the base setup may have left open, so the seeding below does not become
    // part of it.
    Sql("ROLLBACK");
    // InnoDB refuses to truncate a table that a foreign key references, so the checks are off
    // while the tables are emptied and filled. The setting belongs to the session and is turned on
    // again before the commit.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"contas", "pessoas", "cidades", "caixas", "descriminacao", "movimentacao"})
      Sql(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    // A remittance number left by an earlier test would carry on counting. The first file must
    // raise NUMEROREMESSA from nothing to 1, and a refusal must leave it missing.
    Sql("DELETE FROM configuracoes WHERE grupo IN ('INFOGERAL', 'CONTAS')");
    Sql("INSERT INTO cidades (codCidade, cidade, uf) VALUES ('4106902', 'CURITIBA', 'PR')");
    // The check digits of 123.456.789 work out to 09, so client 5 has a valid document and client
    // 6, ending in 00, an invalid one.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, codCidade, bairro, logradouro, numero, cep, tpCliente) "
        "VALUES (5, 'CLIENTE CINCO', '123.456.789-09', '4106902', 'CENTRO', 'RUA A', '10', '80000-000', 'S'), "
        "(6, 'CLIENTE SEIS', '123.456.789-00', '4106902', 'CENTRO', 'RUA B', '20', '80000-000', 'S')");
    // Bank accounts 7 and 8 differ in the agency: "01234-0" splits at the dash into number and
    // digit, "01234" cannot be split. Account 1 is of type C, not a bank, and is where the
    // instalments start out.
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, codigoCedente, carteira, aceite, "
        "obsDoBoleto, razaoSocial, cnpj, uf, cidade, bairro, logradouro, numero) VALUES "
        "(7, 'B', 'BRADESCO', '237', 0, '01234-0', '0012345-6', '4567890', '09', 'N', 'NAO RECEBER APOS 30 DIAS', "
        "'LOJA TARV LTDA', '11.222.333/0001-81', 'PR', 'CURITIBA', 'CENTRO', 'RUA C', '30'), "
        "(8, 'B', 'BRADESCO 2', '237', 0, '01234', '0012345-6', '4567890', '09', 'N', '', 'LOJA TARV LTDA', "
        "'11.222.333/0001-81', 'PR', 'CURITIBA', 'CENTRO', 'RUA C', '30'), (1, 'C', 'CAIXA', NULL, 0, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    // Account 11 carries a competência in its history, which the slip must show as a value of its
    // own. Account 14 is the one that belongs to client 6, so adding it to a batch spoils that
    // batch.
    Sql("INSERT INTO contas (idConta, tipo, status, idPessoa, historico, valor, dtVencimento, dtLancamento, tpOrigem, "
        "idCaixa, codTipoPg, parcela, qtdeParcelas) VALUES "
        "(11, 'C', 'A', 5, 'COMPETENCIA: 03/2019', 100, '2030-04-10', '2030-03-01', 'CTA', 1, 'DN', 1, 3), "
        "(12, 'C', 'A', 5, 'PARCELA 2', 100, '2030-05-10', '2030-03-01', 'CTA', 1, 'DN', 2, 3), "
        "(13, 'C', 'A', 5, 'PARCELA 3', 100, '2030-06-10', '2030-03-01', 'CTA', 1, 'DN', 3, 3), "
        "(14, 'C', 'A', 6, 'DOC RUIM', 100, '2030-06-10', '2030-03-01', 'CTA', 1, 'DN', 1, 1)");
    // The sale 500 (movement 78): two instalments and a cancelled one.
    Sql("INSERT INTO contas (idConta, tipo, status, idPessoa, historico, valor, dtVencimento, dtLancamento, tpOrigem, "
        "idOrigem, idCaixa, codTipoPg, parcela, qtdeParcelas) VALUES "
        "(21, 'C', 'A', 5, 'V1', 50, '2030-04-10', '2030-03-01', 'MOV', 78, 1, 'DN', 1, 2), "
        "(22, 'C', 'A', 5, 'V2', 50, '2030-05-10', '2030-03-01', 'MOV', 78, 1, 'DN', 2, 2), "
        "(23, 'C', 'C', 5, 'V3', 50, '2030-06-10', '2030-03-01', 'MOV', 78, 1, 'DN', 3, 3)");
    // The empty sql_mode holds for this one statement: without strict mode, columns that are not
    // listed and have no default take an implicit value instead of failing the insert.
    Sql("SET STATEMENT sql_mode = '' FOR INSERT INTO movimentacao (idMovimentacao, idVenda) VALUES (78, 500)");
    // Account 12 gets no item on purpose: it stands between 11 and 13, so detail lines carried
    // over from one slip to the next would show up on it.
    Sql("INSERT INTO descriminacao (idConta, idItem, nome, qtde, valUn, vTotal) VALUES (11, 1, 'MENSALIDADE', 3, 10, 30), "
        "(13, 1, 'TAXA', 1, 5, 5)");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    // Once committed, the rows survive a rollback made while a form is being tested, and the one
    // in TearDown. The next SetUp is what removes them.
    Sql("COMMIT");
    hook = std::make_unique<testsupport::DialogHook>();
    // The call returns the factory that was installed before, kept for TearDown. The new one
    // captures this fixture, so it must not stay installed after the test ends.
    anterior = DefinirImpressoraBoleto(
        [this](QObject* dono) -> std::unique_ptr<TVOZaBoletoFCClass> { return std::make_unique<TImpressoraGravada>(dono, &impressos); });
  }
  void TearDown() override {
    DefinirImpressoraBoleto(std::move(anterior));
    hook.reset();
    Sql("ROLLBACK");
  }
  // Issues the accounts on the bank account, with the folder (empty: none).
  void Emitir(const QString& ids, const QString& banco, bool remessa, const QString& pasta) {
    TrptUnicoBoleto f(nullptr, App());
    f.IDs = ids;
    // The form is never shown, so its show handler is called by hand, after the IDs are set and
    // before the test makes its own choices in the controls.
    f.FormShow();
    // Only the start of the entry is matched, such as "[7". A code that is not in the list makes
    // findText return -1, which leaves the combo with no bank selected.
    f.cbBanco->setCurrentIndex(f.cbBanco->findText(QLatin1Char('[') + banco, Qt::MatchStartsWith));
    f.cbGerarRemessa->setChecked(remessa);
    f.edtCaminhoBanco->setText(pasta);
    f.BtnPrintClick();
    // Copied out here because the form is destroyed when this method returns.
    arquivo = f.ArqRemessa;
  }
  QString Config(const char* chave) {
    // A missing key gives no row, and value(0) then returns an empty string, which the refusal
    // test relies on.
    const QStringList l = Linhas(QStringLiteral("SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = '%1'")
                                     .arg(QLatin1String(chave)));
    return l.value(0);
  }

  std::unique_ptr<testsupport::DialogHook> hook;
  TFabricaImpressoraBoleto anterior;
  std::vector<TImpressao> impressos;
  QString arquivo;
};

// The three accounts must go out as one print job with three slips, not as three jobs. The dialog
// texts are added to the failure output because a refusal would explain an empty list.
TEST_F(Boletos, TresContasBradescoComRemessa) {
  QTemporaryDir pasta;
  Emitir(QStringLiteral("11,12,13"), QStringLiteral("7"), true, pasta.path());
  ASSERT_EQ(impressos.size(), 1u) << hook->texts().join('|').toStdString();
  const TImpressao& i = impressos[0];
  EXPECT_EQ(i.Layout, int(lPadraoEntrega));
  // The slips carry the account as the issuer code; the remittance header the issuer code.
  EXPECT_EQ(i.CodigoCedente, QStringLiteral("0012345-6"));
  ASSERT_EQ(i.Titulos.size(), 3);
  // The account id is padded with zeros to 11 digits, and the account's history comes before the
  // bank account's own note.
  EXPECT_TRUE(i.Titulos[0].startsWith(QStringLiteral("00000000011 | 03/2019 | COMPETENCIA: 03/2019/NAO RECEBER APOS 30 DIAS | ")))
      << i.Titulos[0].toStdString();
  // The item line is the number, three spaces, the name padded to 52, then quantity, unit price
  // and total right-aligned in 11, 10 and 12 columns.
  EXPECT_TRUE(i.Titulos[0].endsWith(QStringLiteral("0001   ") + QStringLiteral("MENSALIDADE").leftJustified(52, ' ') +
                                    QStringLiteral("       3,00     10,00       30,00")))
      << i.Titulos[0].toStdString();
  // Each slip its own account's lines: none for 12, TAXA for 13.
  EXPECT_TRUE(i.Titulos[1].endsWith(QStringLiteral("PARCELA 2/NAO RECEBER APOS 30 DIAS | "))) << i.Titulos[1].toStdString();
  EXPECT_TRUE(i.Titulos[2].endsWith(QStringLiteral("0001   ") + QStringLiteral("TAXA").leftJustified(52, ' ') +
                                    QStringLiteral("       1,00      5,00        5,00")))
      << i.Titulos[2].toStdString();
  EXPECT_EQ(Linhas("SELECT GROUP_CONCAT(idBancoBoleto ORDER BY idConta) FROM contas WHERE idConta IN (11, 12, 13)"),
            QStringList{"7,7,7"});
  const QString esperado = QDir(pasta.path()).filePath(QStringLiteral("Remessa/237/"));
  EXPECT_TRUE(arquivo.startsWith(esperado)) << arquivo.toStdString();
  // The day's first file: "cb" + day and month + "01".
  EXPECT_EQ(QFileInfo(arquivo).fileName(),
            QStringLiteral("cb") + QDate::currentDate().toString(QStringLiteral("ddMM")) + QStringLiteral("01.rem"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
  const QList<QByteArray> linhas = f.readAll().split('\n');
  ASSERT_GE(linhas.size(), 5);
  // Counting from zero, bytes 26 to 45 of the header hold codigoCedente 4567890 filled with zeros
  // to 20 digits, unlike the slips, which carry the account number.
  EXPECT_EQ(linhas[0].mid(26, 20), QByteArray("00000000000004567890"));
  EXPECT_EQ(Config("NUMEROREMESSA"), QStringLiteral("1"));
  EXPECT_EQ(Config("GERARREMESSA"), QStringLiteral("true"));
}

// The order of the cases matters: impressos is never cleared here, so the single entry expected
// near the end is the job printed for account 12.
TEST_F(Boletos, RecusasNaoImprimemNemGravam) {
  QTemporaryDir pasta;
  // An invalid payer document: its message, nothing printed, updated or written.
  Emitir(QStringLiteral("11,14"), QStringLiteral("7"), true, pasta.path());
  // Account 11 is valid, yet the bad document of 14 stops the whole batch, with exactly one
  // message.
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O boleto não pode ser gerado pois CPF/CNPJ do Sacado é inválido.")});
  EXPECT_TRUE(impressos.empty());
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM contas WHERE idBancoBoleto IS NOT NULL"), QStringList{"0"});
  // The folder itself may have been created; what counts is that no file was left in it.
  EXPECT_FALSE(QDir(pasta.path()).exists(QStringLiteral("Remessa/237")) &&
               !QDir(pasta.filePath(QStringLiteral("Remessa/237"))).isEmpty());
  EXPECT_EQ(Config("NUMEROREMESSA"), QString());
  // No bank chosen.
  hook->clear();
  Emitir(QStringLiteral("11"), QStringLiteral("99"), true, pasta.path());
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O boleto não pode ser gerado pois nenhum banco foi informado.")});
  // Remittance asked without a folder: printed, no file, the choice stored as false.
  hook->clear();
  Emitir(QStringLiteral("12"), QStringLiteral("7"), true, QString());
  ASSERT_EQ(impressos.size(), 1u) << hook->texts().join('|').toStdString();
  EXPECT_TRUE(arquivo.isEmpty());
  // The box was ticked, but without a folder the stored choice is what was really done.
  EXPECT_EQ(Config("GERARREMESSA"), QStringLiteral("false"));
  EXPECT_EQ(impressos[0].Agencia, QStringLiteral("1234"));  // Bradesco keeps 4 digits
  EXPECT_EQ(impressos[0].AgenciaDigito, QStringLiteral("0"));
  // An agency without "-" is all digit and no number: the slip component refuses it.
  hook->clear();
  // Still one job in total afterwards, so this issue printed nothing. The remittance is off, which
  // shows that the refusal does not depend on it.
  Emitir(QStringLiteral("13"), QStringLiteral("8"), false, QString());
  EXPECT_EQ(impressos.size(), 1u);
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Agência não informada")});
}

TEST_F(Boletos, CarneDeBoletoDaVenda) {
  TrptCarneBoleto f(nullptr, App());
  f.TipoOrigem = QStringLiteral("MOV");
  // The form is given the sale, 500, while the accounts store the movement, 78, in idOrigem. The
  // slips are found only if the one is translated into the other.
  f.IdOrigem = QStringLiteral("500");
  f.FormShow();
  f.cbBanco->setCurrentIndex(f.cbBanco->findText(QStringLiteral("[7]"), Qt::MatchStartsWith));
  f.cbGerarRemessa->setChecked(false);
  f.BtnPrintClick();
  ASSERT_EQ(impressos.size(), 1u) << hook->texts().join('|').toStdString();
  EXPECT_EQ(impressos[0].Layout, int(lCarne));
  // The sale code is added as a last message with its leading space. The competência and the
  // detail stay empty, as these accounts have neither.
  EXPECT_EQ(impressos[0].Titulos,
            (QStringList{"00000000021 |  | V1/NAO RECEBER APOS 30 DIAS/ Venda: 500 | ",
                         "00000000022 |  | V2/NAO RECEBER APOS 30 DIAS/ Venda: 500 | "}));
  // Account 23 is cancelled and must stay unmarked. IFNULL is needed because CONCAT with a null
  // gives null, and GROUP_CONCAT would drop the account from the list.
  EXPECT_EQ(Linhas("SELECT GROUP_CONCAT(CONCAT(idConta, ':', IFNULL(idBancoBoleto, '-')) ORDER BY idConta) FROM contas "
                   "WHERE idConta IN (21, 22, 23)"),
            QStringList{"21:7,22:7,23:-"});
  // A sale code that is not a number prints nothing.
  impressos.clear();
  f.IdOrigem = QStringLiteral("500' OR '1'='1");
  f.BtnPrintClick();
  EXPECT_TRUE(impressos.empty());
  // The hook was not cleared after the first print, so this single text also proves that the valid
  // sale raised no message.
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Código de venda inválido: \"500' OR '1'='1\".")});
}

}  // namespace
