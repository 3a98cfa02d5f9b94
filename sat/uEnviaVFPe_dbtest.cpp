// What the VFP-e windows read and write: the pending documents of a period
// and the storing of the validator's queue id into `contas`.
#include "sat/uEnviaVFPe.h"

#include "finance/accounts/FinanceiroTeste.h"

namespace {

using uEnviaVFPe::DocumentosPendentes;
using uEnviaVFPe::GravarEnvio;

// Gives both tests two issued documents with one open card receivable each, none with a queue id
// yet; ids[0] belongs to document 1 and ids[1] to document 2.
class EnviaVFPeBanco : public financeiroteste::LancamentoBanco {
 protected:
  void SetUp() override {
    LancamentoBanco::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so this check keeps the
    // inserts from running on a half-prepared database.
    if (HasFatalFailure()) return;
    // Document 1 at 2024-05-10 08:00:00, 2 at 2024-05-10 18:30:00, both with a card receivable.
    Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, dtMovimentacao, dtEmissao, hrEmissao, numNF, "
         "idPessoa, totalLiquido, chaveNFe) VALUES "
         "(1, 'E', 'CFe', '2024-05-10', '2024-05-10', '08:00:00', 11, 5, 12.34, 'K1'), "
         "(2, 'E', 'NFCe', '2024-05-10', '2024-05-10', '18:30:00', 12, 5, 5, 'K2')");
    for (int doc : {1, 2}) {
      TLancamento l = Novo("CC");
      l.Origem = TTipoOrigem::toMovimentacao;
      l.IdOrigem = doc;
      ASSERT_TRUE(l.Lancar(TStatusConta::scAberto, false));
      ids << l.IdConta;
    }
    // Commits the rows so that the rollback GravarEnvio makes on a conflict cannot take them away
    // as well.
    Exec("COMMIT");
  }
  static QDateTime M(const char* t) { return QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate); }
  QList<std::int64_t> ids;
};

TEST_F(EnviaVFPeBanco, PeriodoComAsDuasPontasIncluidas) {
  // Starting one second after 08:00:00 drops number 11, and ending one second before 18:30:00
  // drops number 12; the first case, with both exact times, keeps both.
  for (const auto& [de, ate, numeros] :
       {std::tuple{"2024-05-10T08:00:00", "2024-05-10T18:30:00", QStringList{"11", "12"}},
        std::tuple{"2024-05-10T08:00:01", "2024-05-10T23:59:59", QStringList{"12"}},
        std::tuple{"2024-05-01T00:00:00", "2024-05-10T18:29:59", QStringList{"11"}}}) {
    SCOPED_TRACE(de);
    QStringList r;
    for (const auto& d : DocumentosPendentes(connection(), M(de), M(ate))) r << d.Numero;
    EXPECT_EQ(numeros, r);
  }
  const auto docs = DocumentosPendentes(connection(), M("2024-05-10T00:00:00"), M("2024-05-10T23:59:59"));
  ASSERT_EQ(2, docs.size());
  EXPECT_EQ(QStringLiteral("5 - COM LIMITE"), docs[0].Cliente);
  // The raw value counts ten-thousandths: 12.34 is 123400.
  EXPECT_EQ(Currency::FromRaw(123400), docs[0].Valor);
  EXPECT_EQ(QStringLiteral("K1"), docs[0].Chave);
}

TEST_F(EnviaVFPeBanco, GravaComParametrosEAContaJaEnviadaEhConflito) {
  uEnviaVFPe::TFormaPgtoDto vazia;
  EXPECT_EQ(QStringLiteral("-1"), vazia.GetIdContas());

  uEnviaVFPe::TFormaPgtoDto l;
  l.Contas << ids[0];
  l.IdPagamento = QStringLiteral("555");
  l.NumeroControle = QStringLiteral("001234");
  l.CodigoBandeira = 6;
  // The quote and the backslash would alter SQL built by joining text; as a bound value they come
  // back unchanged.
  l.DonoCartao = QStringLiteral("O'BRIEN\\");
  GravarEnvio(connection(), {&l});
  EXPECT_EQ((QStringList{QStringLiteral("555|001234|6|O'BRIEN\\")}),
            Linhas(QStringLiteral("SELECT CONCAT_WS('|', IdFila, NumeroControle, CodigoBandeira, DonoCartao) "
                                  "FROM contas WHERE idConta = %1").arg(ids[0])));

  // Another station sent the first one meanwhile: nothing of this send stays
  // (the program's connection runs without autocommit).
  Exec("SET autocommit = 0");
  uEnviaVFPe::TFormaPgtoDto outra;
  outra.Contas << ids[1];
  outra.IdPagamento = QStringLiteral("600");
  l.IdPagamento = QStringLiteral("601");
  try {
    // The order matters: the row of outra is updated first, then l finds its row already holding
    // 555, changes nothing and raises. The rollback must also undo the 600, so ids[1] reads NULL
    // again.
    GravarEnvio(connection(), {&outra, &l});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("alterada por outra estação")));
  }
  EXPECT_EQ((QStringList{QStringLiteral("555"), QStringLiteral("NULL")}),
            Linhas(QStringLiteral("SELECT IdFila FROM contas WHERE idConta IN (%1, %2) ORDER BY idConta")
                       .arg(ids[0])
                       .arg(ids[1])));
  Exec("SET autocommit = 1");
}

}  // namespace
