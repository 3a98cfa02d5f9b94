/*
 * Checks the table model without a database: the revision that adds up, the pointers to the item
 * added last, the short forms of a table definition, deferred statements and the splitting of SQL
 * text. The deferral test depends on the order of its calls, since touching the list, even by
 * adding to it or asking its size, makes the pending statements.
 */
#include "schema/UTabela.h"

#include <gtest/gtest.h>

TEST(UTabela, EscreverVersaoSomaAoValorAtual) {
  TTabela t(14);
  t.SetVersao(1);
  EXPECT_EQ(t.Versao(), 15);
  // Adding 0 must leave 15; a setter that replaced the value would give 0 here.
  t.SetVersao(0);
  EXPECT_EQ(t.Versao(), 15);
}

TEST(UTabela, ParEComandoAtuaisSaoOsUltimosAcrescentados) {
  TChaveEstrangeira fk;
  fk.AddPar();
  fk.AddPar();
  // Written through Par, so it must land in the second pair and leave the first one empty.
  fk.Par->CampoDetalhe = QStringLiteral("idCaixa");
  ASSERT_EQ(fk.Pares.size(), 2u);
  EXPECT_EQ(fk.Par, fk.Pares[1].get());
  EXPECT_TRUE(fk.Pares[0]->CampoDetalhe.isEmpty());
  EXPECT_EQ(fk.OnDelete, TOption::NoAction);
  EXPECT_EQ(fk.OnUpdate, TOption::NoAction);

  TExtras e(true);
  e.AddSQLExecucao();
  *e.SQLExecucao << "a" << "b" << "c";
  e.AddSQLExecucao();
  *e.SQLExecucao << "d";
  ASSERT_EQ(e.SQLsExecucao.size(), 2u);
  EXPECT_EQ(*e.SQLsExecucao[0], (QStringList{"a", "b", "c"}));
  EXPECT_EQ(*e.SQLsExecucao[1], (QStringList{"d"}));
  EXPECT_EQ(e.OrdemExecucao, oeAntesDasTabelas);
}

TEST(UTabela, FormasCurtasPreenchemDonoEPares) {
  TTabela t(1);
  t.Nome = QStringLiteral("itens");
  t.AddCampo("a", tpString, 10, 2, "", false, TObrigatoriedade::Nulo, false);
  t.AddCampo("a", tpString, 10, 0, "", false, TObrigatoriedade::Nulo, false);  // no check: appended again
  const TIndice& i = t.AddIndice("IDX_1", ikUnique, {"a", "b"});
  const TChaveEstrangeira& fk =
      t.AddChaveEstrangeira("FK_1", "mov", {{"idMov", "id"}, {"idEmp", "emp"}}, TOption::Cascade, TOption::NoAction);
  // The query mixes both kinds of break: CR LF counts once, and the final LF leaves an empty third
  // line.
  const TExtras& e = t.AddExtras(oePorUltimo, "SELECT\r\n  1 AS x\n", "x", "1", {"UPDATE a\nSET b = 1", "DELETE"});
  EXPECT_EQ(t.Campos.size(), 2u);
  EXPECT_EQ(i.Tabela, "itens");
  EXPECT_EQ(i.Campo, "b");
  EXPECT_EQ(fk.TabelaDetalhe, "itens");
  EXPECT_EQ(fk.Par->CampoDetalhe, "idEmp");
  EXPECT_EQ(fk.Par->CampoMestre, "emp");
  EXPECT_EQ(e.SQLConsulta, (QStringList{"SELECT", "  1 AS x", ""}));
  EXPECT_EQ(*e.SQLsExecucao[0], (QStringList{"UPDATE a", "SET b = 1"}));
  EXPECT_TRUE(e.Sincronizar);
  EXPECT_TRUE(e.Nome.isEmpty());
}

// A step's statements may be made only when first asked for: the ones added
// afterwards still come after them, and the step's current statement is the
// last one of all.
TEST(UTabela, ComandosAdiadosFeitosNaPrimeiraLeituraNaOrdem) {
  TTabela t(1);
  TExtras& e = t.AddExtras(oePorUltimo, "SELECT 1 AS x", "x", "1", {"UPDATE a\nSET b = 1", "DELETE"});
  // Reads the pointer directly, without touching the list, so the generator has not run.
  EXPECT_EQ(e.SQLExecucao, nullptr);  // not made yet
  // Adding makes the two pending statements first, which puts INSERT at index 2.
  e.AddSQLExecucao() << "INSERT";
  ASSERT_EQ(e.SQLsExecucao.size(), 3u);
  EXPECT_EQ(*e.SQLsExecucao[0], (QStringList{"UPDATE a", "SET b = 1"}));
  EXPECT_EQ(*e.SQLsExecucao[1], (QStringList{"DELETE"}));
  EXPECT_EQ(e.SQLExecucao, e.SQLsExecucao[2].get());

  int feitos = 0;
  TExtras g(true);
  g.SQLsExecucao.Adiar([&](TComandosExtras::Lista& l) {
    ++feitos;
    l.push_back(std::make_unique<QStringList>(QStringList{"um"}));
  });
  // Adiar touches the list before storing the new generator, so the first generator runs here and
  // "um" comes before "dois".
  g.SQLsExecucao.Adiar([&](TComandosExtras::Lista& l) { l.push_back(std::make_unique<QStringList>(QStringList{"dois"})); });
  EXPECT_EQ(feitos, 1);  // a second deferral makes the first one's statements first
  ASSERT_EQ(g.SQLsExecucao.size(), 2u);
  EXPECT_EQ(*g.SQLsExecucao.back(), QStringList{"dois"});
  // A generator is cleared before it runs, so later reads do not count again.
  EXPECT_EQ(feitos, 1);
}

TEST(UTabela, LinhasSQLQuebraEmQualquerFimDeLinhaEGuardaAsVazias) {
  const struct {
    QString texto;
    QStringList linhas;
  } casos[] = {
      {QString(), {QString()}},
      {QStringLiteral("SELECT 1"), {QStringLiteral("SELECT 1")}},
      {QStringLiteral("a\r\nb\nc\rd"), {"a", "b", "c", "d"}},
      {QStringLiteral("a\r\n\r\nb"), {"a", "", "b"}},
      {QStringLiteral("a\n\rb"), {"a", "", "b"}},
      {QStringLiteral("\r\na\r"), {"", "a", ""}},
      {QStringLiteral("a\r\r\nb"), {"a", "", "b"}},
  };
  // In "a\r\r\nb" the CR at 1 ends "a", the pair at 2 and 3 ends an empty line, and "b" starts at
  // 4.
  for (const auto& c : casos) EXPECT_EQ(LinhasSQL(c.texto), c.linhas) << c.texto.toStdString();
}
