// The link window: its rows, the edit rules, the factor check, "Atribuir"
// through the lookup list, and "Gravar" (validation with the form open,
// registration of a marked line, one link per row, OK at the end).
#include "testsupport/ProdutosTeste.h"
#include "registers/forms/UfrmFornecedorProduto.h"

#include "shell/forms/UlstAuxiliar.h"
#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

namespace {

using formsteste::QuandoModal;

// Four supplier lines give three rows, because the two neighbouring "A1" lines share one. "C'3"
// carries an apostrophe through the SQL that writes the codes.
class FrmFornecedorProduto : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here as well.
    if (HasFatalFailure()) return;
    Fornecedor();
    for (const char* c : {"A1", "A1", "B2", "C'3"}) {
      auto l = std::make_unique<TFornecedorProduto>();
      l->idFornecedor = 7;
      l->NomeFornecedor = QStringLiteral("DISTRIBUIDORA");
      l->Codigo = QString::fromUtf8(c);
      l->Descricao = QStringLiteral("ITEM ") + l->Codigo;
      l->ValCompra = Currency(120);
      l->Ncm = QStringLiteral("10063021");
      lista.push_back(std::move(l));
    }
  }
  // Writes as a cell editor would, with EditRole, so the edit rules and the factor check apply;
  // the result tells whether the value was taken.
  bool Define(TfrmFornecedorProduto& f, int row, int col, const QVariant& v) {
    return f.Modelo->setData(f.Modelo->index(row, col), v, Qt::EditRole);
  }
  TListaFornecedorProduto lista;
  testsupport::DialogHook hook;
};

TEST_F(FrmFornecedorProduto, RegrasDeEdicaoEFator) {
  TfrmFornecedorProduto f(nullptr, connection());
  f.Execute(&lista);
  ASSERT_EQ(f.Modelo->rowCount(), 3);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Fornecedor por Produto"));
  using M = TModeloVinculo;
  // No product, not marked: only the mark.
  EXPECT_FALSE(f.Modelo->Editavel(0, M::cFator));
  EXPECT_FALSE(f.Modelo->Editavel(0, M::cDescricao));
  EXPECT_TRUE(f.Modelo->Editavel(0, M::cCadastrar));
  f.Modelo->AlternarCadastrar(0);
  for (int c : {M::cDescricao, M::cFator, M::cGrupo, M::cUn, M::cValVenda}) EXPECT_TRUE(f.Modelo->Editavel(0, c));
  EXPECT_FALSE(f.Modelo->Editavel(0, M::cCodigo));
  // Written straight into the row, without a signal; that is enough here because Editavel reads
  // the row at the time of the call.
  f.Modelo->Linhas()[1].idProduto = 9;
  EXPECT_TRUE(f.Modelo->Editavel(1, M::cFator));
  EXPECT_FALSE(f.Modelo->Editavel(1, M::cGrupo));
  // Only a number in the shop's form, above zero, is taken; a refused text
  // is named and stays in the cell for correcting, and "Gravar" refuses it.
  struct Caso {
    const char* digitado;
    double fator;        // taken; 0: refused
    const char* motivo;  // the refusal
  } casos[] = {
      {"12", 12, nullptr},
      {"0", 0, "O fator de conversão deve ser maior que zero (foi digitado \"0\")."},
      {"abc", 0,
       "\"abc\" não é um fator de conversão válido: informe um número com vírgula nas casas decimais (por exemplo 12 "
       "ou 0,5)."},
      {"1.234,5", 1234.5, nullptr},
      {"-2", 0, "O fator de conversão deve ser maior que zero (foi digitado \"-2\")."},
      {"1e3", 0,
       "\"1e3\" não é um fator de conversão válido: informe um número com vírgula nas casas decimais (por exemplo 12 "
       "ou 0,5)."},
      {"0,0005", 0, "O fator de conversão aceita até 3 casas decimais (foi digitado \"0,0005\")."},
      {"0,5", 0.5, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    hook.clear();
    // Starts each case from an accepted factor, which also clears the text refused in the case
    // before.
    Define(f, 0, M::cFator, QStringLiteral("12"));
    EXPECT_EQ(Define(f, 0, M::cFator, QString::fromUtf8(c.digitado)), c.fator != 0);
    if (c.fator != 0) {
      // Exact comparison works because 12, 1234.5 and 0.5 have exact binary forms.
      EXPECT_EQ(f.Modelo->Linhas()[0].fatorConversao, c.fator);
      EXPECT_TRUE(hook.texts().isEmpty());
      continue;
    }
    // Comparing the whole list also proves that the refusal was reported once and the opening "12"
    // raised no message.
    EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8(c.motivo)});
    EXPECT_EQ(f.Modelo->index(0, M::cFator).data(Qt::DisplayRole).toString(), QString::fromUtf8(c.digitado));
    QString mensagem;
    // 0 is the row's index, not a success: row 0 is reported for the refused text it still holds.
    EXPECT_EQ(FornecedorProduto::Validar(f.Modelo->Linhas(), mensagem), 0);
    EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.digitado))) << mensagem.toStdString();
  }
  // The last case was accepted, so this text is formatted from the stored 0.5 and is not what was
  // typed.
  EXPECT_EQ(f.Modelo->index(0, M::cFator).data(Qt::DisplayRole).toString(), "0,5");
}

TEST_F(FrmFornecedorProduto, GravarValidaCadastraEVincula) {
  Produto(1, QStringLiteral("FEIJAO"), "8");
  using M = TModeloVinculo;
  TfrmFornecedorProduto f(nullptr, connection());
  f.Execute(&lista);
  // Row 0 marked for registration at 12 own units per supplier unit.
  f.Modelo->AlternarCadastrar(0);
  Define(f, 0, M::cFator, 12);
  Define(f, 0, M::cGrupo, 1);
  Define(f, 0, M::cUn, QStringLiteral("UN"));
  // Row 1 linked through the lookup list.
  f.SetLinhaAtual(1);
  // Has to be set up before Atribuir, which blocks in the lookup's exec() until this callback
  // closes it.
  QuandoModal([](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr);
    EXPECT_EQ(lst->windowTitle(), QStringLiteral("Lista auxiliar de Produtos"));
    // Accepts without choosing, so the record the list opens on is taken; the checks below expect
    // it to be product 1.
    lst->done(QDialog::Accepted);
  });
  f.Atribuir();
  EXPECT_EQ(f.Modelo->Linhas()[1].idProduto, 1);
  EXPECT_EQ(f.Modelo->Linhas()[1].nome, QStringLiteral("FEIJAO"));
  // Row 2 is neither: the first failure is row 0's missing sale value.
  f.Gravar();
  EXPECT_EQ(hook.texts().last(),
            QStringLiteral("O produto ITEM A1 está marcado para cadastrar mas não tem um valor de venda."));
  EXPECT_EQ(f.LinhaAtual(), 0);
  // Rows 0 and 1 were complete enough to identify a product or a mark, yet no link exists:
  // validation comes before any write.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM fornecedor_produtos"), QStringList{"0"});
  Define(f, 0, M::cValVenda, QStringLiteral("15,9"));
  f.Gravar();
  EXPECT_EQ(hook.texts().last(),
            QStringLiteral("O produto ITEM C'3 não esta relacionado com nenhum produto cadastrado ou marcado para "
                           "cadastro."));
  EXPECT_EQ(f.LinhaAtual(), 2);
  // Rows 1 and 2 now share product 1, so one product ends up with two supplier codes.
  f.Modelo->Linhas()[2].idProduto = 1;
  f.Gravar();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  // The purchase value of 120 is for one supplier unit of 12, so the product costs 120 / 12 =
  // 10.000. The name comes from the line's description.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', nome, valCompra, valVenda) FROM produtos WHERE idProduto <> 1"),
            QStringList{"ITEM A1|10.000|15.900"});
  // Only row 0 was given a factor; the other two links are stored with 1.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', codFornecedor, p.nome, fatorConversao) FROM fornecedor_produtos f "
                   "JOIN produtos p ON (p.idProduto = f.idProduto) ORDER BY codFornecedor"),
            (QStringList{"A1|ITEM A1|12.000", "B2|FEIJAO|1.000", "C'3|FEIJAO|1.000"}));
}

}  // namespace
