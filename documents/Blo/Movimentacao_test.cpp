// The generic objects over movements and lines: the emitted movement of a
// sale, the filter, the operator's name, one line by its number, and
// deleting a movement with its lines.

#include "documents/Blo/Item.h"
#include "documents/Blo/Movimentacao.h"
#include "documents/MovimentacaoTeste.h"

#include <memory>

namespace {

using Blo::Movimentacao::TFiltroMovimentacao;

// Adds to the base fixture an operator with a known name and a sale, number 5, with two lines of
// one product: quantity 2, then quantity 1.
class ObjetosMovimentacao : public movimentacaoteste::BancoMovimentacao {
 protected:
  void SetUp() override {
    BancoMovimentacao::SetUp();
    // A fatal failure in the base ends only the base's SetUp; without this test the statements
    // below would still run on an unprepared database.
    if (HasFatalFailure()) return;
    // Clears a row left behind by an interrupted run before inserting it again.
    Exec("DELETE FROM acesso_operadores WHERE idOperador = 41");
    Exec("INSERT INTO acesso_operadores (idOperador, nomeExibicao) VALUES (41, 'MARIA CAIXA')");
    IdOperadorLogado = QStringLiteral("41");
    Tributado(1, "ARROZ");
    Linha(1, "2", "10");
    Linha(1, "1", "10");
    venda.IdVenda = 5;
  }
  void TearDown() override {
    Exec("DELETE FROM acesso_operadores WHERE idOperador = 41");
    BancoMovimentacao::TearDown();
  }
};

TEST_F(ObjetosMovimentacao, MovimentacaoEmitidaDaVendaELinhas) {
  auto b = Blo();
  ASSERT_FALSE(GravarVenda(*b, TTipoNota::tnVB, "E").HasError);
  // Saving the same sale again must leave a single emitted movement, the second one; the
  // assertions below find the first as cancelled.
  ASSERT_FALSE(GravarVenda(*b, TTipoNota::tnVB, "E").HasError);
  const std::int64_t segunda = b->Registro().IdMovimentacao;

  Blo::Movimentacao::TMovimentacaoBlo movs(connection());
  TReturnCustom<Blo::Movimentacao::TMovimentacaoDto> r = movs.SelectByIdVenda(5);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  // The caller owns the record returned in Value, so it goes straight into a unique_ptr; the lists
  // below are handled likewise.
  std::unique_ptr<Blo::Movimentacao::TMovimentacaoDto> achada(r.Value);
  EXPECT_EQ(achada->IdMovimentacao.Value(), segunda);
  EXPECT_EQ(achada->NomeOperador.Value(), "MARIA CAIXA");

  TFiltroMovimentacao f;
  f.DtInicio = agora.date();
  // A period of one day works because BETWEEN includes both ends. Finalidade keeps its default,
  // Normal.
  f.DtFim = agora.date();
  f.Modo = Blo::Movimentacao::TModoMov::Saida;
  f.Situacao = Blo::Movimentacao::TSituacaoMov::Cancelada;
  f.Tipo = Blo::Movimentacao::TTipoNota::VB;
  TReturnObjLst<Blo::Movimentacao::TMovimentacaoDto> lista = movs.Select(f);
  std::unique_ptr<TObjLst<Blo::Movimentacao::TMovimentacaoDto>> dona(lista.Value);
  ASSERT_FALSE(lista.HasError) << lista.Mensage.toStdString();
  ASSERT_EQ(dona->Count(), 1);
  // The lower id shows that the cancelled movement is the first save.
  EXPECT_LT(dona->Items(0)->IdMovimentacao.Value(), segunda);
  // Only the direction changes, so the empty list proves that it takes part in the filter.
  f.Modo = Blo::Movimentacao::TModoMov::Entrada;
  TReturnObjLst<Blo::Movimentacao::TMovimentacaoDto> nenhuma = movs.Select(f);
  std::unique_ptr<TObjLst<Blo::Movimentacao::TMovimentacaoDto>> vazia(nenhuma.Value);
  EXPECT_EQ(vazia->Count(), 0);

  Blo::Item::TItensBlo itens(connection());
  TReturnCustom<Blo::Item::TItensDto> linha = itens.SelectByIdItem(segunda, 2);
  ASSERT_FALSE(linha.HasError) << linha.Mensage.toStdString();
  std::unique_ptr<Blo::Item::TItensDto> dono(linha.Value);
  EXPECT_EQ(dono->Nome.Value(), "ARROZ");
  EXPECT_EQ(dono->Qtde.Value(), Currency(1));
  // The sale has two lines, so number 3 finds none and gets the message for a count other than
  // one.
  TReturnCustom<Blo::Item::TItensDto> falta = itens.SelectByIdItem(segunda, 3);
  EXPECT_TRUE(falta.HasError);
  EXPECT_EQ(falta.Mensage, "A quantidade de registros de itens encontrada diverge de um.");
  TReturnObjLst<Blo::Item::TItensDto> todas = itens.SelectByMovimentacao(segunda);
  std::unique_ptr<TObjLst<Blo::Item::TItensDto>> donas(todas.Value);
  EXPECT_EQ(donas->Count(), 2);

  // Two emitted movements of one sale, then none.
  Exec("UPDATE movimentacao SET stMov = 'E'");
  // The update has no WHERE, so the cancelled movement counts as emitted too and the sale now has
  // two.
  TReturnCustom<Blo::Movimentacao::TMovimentacaoDto> duas = movs.SelectByIdVenda(5);
  EXPECT_TRUE(duas.HasError);
  EXPECT_EQ(duas.Mensage, "A quantidade de registros de movimentacao encontrada diverge de um.");
  EXPECT_FALSE(movs.DeleteByMovimentacao(segunda).HasError);
  // The deletion names only movimentacao, so the lines must be removed by the database itself.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens WHERE idMovimentacao = " + QString::number(segunda)), "0");
  // Repeating the deletion affects no row, which must be reported as an error.
  EXPECT_TRUE(movs.DeleteByMovimentacao(segunda).HasError);
}

}  // namespace
