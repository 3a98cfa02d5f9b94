#include "registers/forms/URegistroProdutos.h"

#include "registers/forms/UGrupoProdutos.h"
#include "registers/forms/UNcm.h"
#include "registers/forms/UfchDetalhesProduto.h"
#include "registers/forms/UfchFornecedorProduto.h"
#include "registers/forms/UfchProdutos.h"
#include "registers/forms/UfrmGerencialProdutos.h"
#include "registers/forms/UfrmPesquisaProduto.h"
#include "registers/forms/UlstFornecedorProduto.h"
#include "registers/forms/UlstPessoas.h"
#include "registers/forms/UlstProtudos.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"

void RegistrarTelasProdutos(TMDI& mdi, TConsultasDM1* c, QSqlDatabase con) {
  if (!c) return;
  auto reg = [&mdi](const char* classe, TMDI::TFabrica f) { mdi.Registrar(QString::fromLatin1(classe), std::move(f)); };
  reg("TlstProtudos", [c, con] { return new TlstProtudos(c, con); });
  reg("TfchProdutos", [c, con] { return new TfchProdutos(c, con); });
  reg("TfchComposicao", [c, con] { return new TfchComposicao(c, con); });
  reg("TfchCodigoBarras", [c] { return new TfchCodigoBarras(c); });
  reg("TlstFornecedorProduto", [c, con] { return new TlstFornecedorProduto(c, con); });
  reg("TfchFornecedorProduto", [c, con] { return new TfchFornecedorProduto(c, con); });
  reg("TfrmPesquisaProduto", [con] { return new TfrmPesquisaProduto(con); });
  reg("TlstGrupoProdutos", [c, con] { return new TlstGrupoProdutos(c->zqGrupoProdutos, con); });
  reg("TfchGrupoProdutos", [c, con] { return new TfchGrupoProdutos(c->dsGrupoProdutos, con); });
  reg("TfrmGrupoProdutos", [c, con] { return new TfrmGrupoProdutos(c, con); });
  reg("TlstNCM", [c, con] { return new TlstNCM(c->zqNcm, con); });
  reg("TfchNCM", [c, con] { return new TfchNCM(c->dsNcm, con); });
  // The supplier codes of the current product (product list) or supplier
  // (people list).
  auto codigos = [](TTipoFiltro filtro) {
    return [filtro](QWidget* tela) {
      if (auto* l = qobject_cast<TlstFornecedorProduto*>(tela)) {
        l->Filtro = filtro;
        l->Execute();
      }
    };
  };
  TlstProtudos::ExecutarFornecedoresProduto() = codigos(TTipoFiltro::tfProduto);
  TlstPessoas::ExecutarProdutosFornecedor() = codigos(TTipoFiltro::tfFornecedor);
  TlstProtudos::AbrirAjustePorGrupo() = [c, con](QWidget* pai, const QString& grupo) {
    TfrmGerencialProdutos f(c->zqProdutos, con, pai);
    f.FID = grupo;
    f.exec();
  };
}
