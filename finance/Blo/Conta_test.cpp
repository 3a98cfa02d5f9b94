#include "finance/Blo/Conta.h"

#include "finance/Blo/Diferenca.h"
#include "finance/Blo/LivroCaixa.h"
#include "sale/TextosTeste.h"
#include "testsupport/ProdutosTeste.h"

#include <gtest/gtest.h>

namespace {

using Blo::Conta::TContaBlo;
using Dto::Conta::TContaDto;

class ContasBanco : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"livro_caixa", "contas", "diferenca", "tipo_pg"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1)");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (5, 'CLIENTE A'), (6, 'CLIENTE B')");
    Exec("DELETE FROM caixas");
    Exec("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'CAIXA 1')");
  }
  void Conta(std::int64_t id, const char* status, const char* historico, const char* tipo = "C", int pessoa = 5,
             const char* vencimento = "2026-03-10", const char* origem = "VEN", std::int64_t idOrigem = 0) {
    Exec(QStringLiteral("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, "
                        "qtdeParcelas, historico, codTipoPg, valor, dtVencimento, idCaixa, codContasCaixa) "
                        "VALUES (%1, '%2', %3, '%4', '%5', %6, 1, 1, '%7', 'DN', 100, '%8', 1, NULL)")
             .arg(id)
             .arg(QString::fromLatin1(origem).replace("'", "''"))
             .arg(idOrigem)
             .arg(QLatin1String(tipo), QLatin1String(status), QString::number(pessoa), QLatin1String(historico),
                  QLatin1String(vencimento)));
  }
  static QStringList Ids(const TReturnObjLst<TContaDto>& r) {
    std::unique_ptr<TObjLst<TContaDto>> dono(r.Value);
    QStringList ids;
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    if (dono)
      for (int i = 0; i < dono->Count(); ++i) ids << QString::number(dono->Items(i)->IdConta.Value());
    return ids;
  }
};

TEST_F(ContasBanco, LinkedRemaindersOpenDebtsAndLookups) {
  Conta(12, "P", "VENDA 9");
  Conta(57, "P", "RST:12 VENDA 9");
  Conta(70, "A", "RST:57 RST:12 VENDA 9");
  Conta(1250, "A", "RST:1250 OUTRA");  // no remainder of 125
  Conta(125, "A", "OUTRA", "C", 5, "2026-03-01");
  Conta(1, "A", "PRIMEIRA", "D", 5, "2026-02-01");
  Conta(80, "A", "DE OUTRO", "C", 6, "2026-01-01");
  Conta(90, "A", "MOVIMENTO", "C", 6, "2026-01-02", "O'K", 33);

  TContaBlo b(connection());
  TContaDto registro;
  b.SetDto(&registro);
  const std::pair<std::int64_t, QStringList> casos[][2] = {
      {{12, {"57"}}, {12, {"70"}}}, {{57, {}}, {57, {"70"}}}, {{125, {}}, {125, {}}}, {{1, {}}, {1, {}}}};
  for (const auto& c : casos) {
    registro.IdConta.SetValue(c[0].first);
    EXPECT_EQ(Ids(b.GetContasVinculasBaixadas()), c[0].second) << c[0].first;
    EXPECT_EQ(Ids(b.GetContasVinculasEmAberto()), c[1].second) << c[1].first;
  }

  // Open receivables of person 5 by due date (the payable 1 and the paid ones are not).
  EXPECT_EQ(Ids(b.GetDebitosEmAberto(5)), (QStringList{"125", "70", "1250"}));

  TReturnCustom<TContaDto> um = b.SelectById(57);
  ASSERT_FALSE(um.HasError) << um.Mensage.toStdString();
  std::unique_ptr<TContaDto> conta(um.Value);
  EXPECT_EQ(conta->RazaoSocial.Value(), "CLIENTE A");
  EXPECT_EQ(conta->Historico.Value(), "RST:12 VENDA 9");
  EXPECT_EQ(conta->Valor.Value(), Currency(100));
  TReturnCustom<TContaDto> nenhum = b.SelectById(999);
  EXPECT_TRUE(nenhum.HasError);
  EXPECT_EQ(nenhum.Value, nullptr);
  EXPECT_EQ(nenhum.Mensage, "A quantidade de registros de contas encontrada diverge de um.");

  // The origin text is a bound value: an apostrophe is data.
  EXPECT_EQ(Ids(b.SelectByOrigem("O'K", 33)), QStringList{"90"});
  EXPECT_EQ(Ids(b.SelectByOrigem("O'K' OR '1'='1", 33)), QStringList{});

  TContaDto longa;
  longa.Historico.SetValue(QString(60, QLatin1Char('H')));
  EXPECT_EQ(longa.Historico.Value().size(), 50);
}

TEST_F(ContasBanco, CashBookByGeneratorAndCreditBalance) {
  Exec("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, tipo, valor, historico, idCaixa, docGerador, codTipoPg) "
       "VALUES (1, '2026-03-02 10:00:00', 'C', 100, 'BAIXA', 1, '12', 'DN'), "
       "(2, '2026-03-02 11:00:00', 'D', 20, 'ESTORNO', 1, '12', 'DN'), "
       "(3, '2026-03-02 12:00:00', 'C', 5, 'OUTRA', 1, '125', 'DN')");
  Blo::LivroCaixa::TLivroCaixaBlo livro(connection());
  ASSERT_NE(livro.Registro(), nullptr);
  TReturnObjLst<Dto::LivroCaixa::TLivroCaixaDto> r = livro.SelectByCodGerador("12");
  std::unique_ptr<TObjLst<Dto::LivroCaixa::TLivroCaixaDto>> linhas(r.Value);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  ASSERT_EQ(linhas->Count(), 2);
  EXPECT_EQ(linhas->Items(0)->DtLancamento.Value(), QDateTime(QDate(2026, 3, 2), QTime(10, 0)));

  Blo::Diferenca::TDiferencaBlo saldo(connection());
  EXPECT_EQ(saldo.GetSaldo(5), Currency());
  auto lancar = [&](const char* tipo, int valor) {
    saldo.Registro()->Clear();
    saldo.Registro()->IdPessoa.SetValue(5);
    saldo.Registro()->DtBase.SetValue(QDate(2026, 3, 2));
    saldo.Registro()->Tipo.SetValue(QString::fromLatin1(tipo));
    saldo.Registro()->VValor.SetValue(Currency(valor));
    TReturnBoolean ok = saldo.Insert();
    ASSERT_FALSE(ok.HasError) << ok.Mensage.toStdString();
  };
  lancar("C", 100);
  lancar("C", 30);
  lancar("D", 50);
  EXPECT_EQ(saldo.GetSaldo(5), Currency(80));
  lancar("D", 100);
  EXPECT_EQ(saldo.GetSaldo(5), Currency(-20));  // nothing stops a negative balance
  Exec("INSERT INTO diferenca (idPessoa, tipo, vValor) VALUES (5, 'X', 1)");  // neither letter: a debit
  EXPECT_EQ(saldo.GetSaldo(5), Currency(-21));
  EXPECT_EQ(saldo.GetSaldo(6), Currency());
  Exec("DELETE FROM pessoas WHERE idPessoa = 5");  // the entries go with the person
  EXPECT_EQ(saldo.GetSaldo(5), Currency());
}

}  // namespace
