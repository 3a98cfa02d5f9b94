/*
 * Shows supplier codes from a query shared through TConsultasDM1, narrowed to one product or one
 * person. The caller sets Filtro first and then calls Execute, which takes the key from the
 * current row of the products or people query. Adding and editing go through TlstBase, after which
 * the record form receives the same Filtro. The search window picks a product and supplier pair,
 * and Localizar moves the list to it.
 */
#include "registers/forms/UlstFornecedorProduto.h"

#include "core/UFuncoesBanco.h"
#include "registers/forms/UfchFornecedorProduto.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QTableView>

TlstFornecedorProduto::TlstFornecedorProduto(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("lstFornecedorProduto"));
  setWindowTitle(QStringLiteral("Lista fornecedor por produto"));
  ZQMestre = consultas->zqFornecedorProdutos;
  Ficha = QStringLiteral("TfchFornecedorProduto");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstFornecedorProduto::Execute() {
  if (!ZQMestre) return;
  const bool produto = Filtro == TTipoFiltro::tfProduto;
  TQuery* atual = produto ? fConsultas->zqProdutos : fConsultas->zqPessoas;
  const QString campo = produto ? QStringLiteral("idProduto") : QStringLiteral("idPessoa");
  // The key stays an invalid QVariant when the source query is missing, closed or empty; 0 is then
  // bound in its place.
  const QVariant id = atual && atual->Active() && !atual->IsEmpty() ? atual->FieldByName(campo).Value() : QVariant();
  // The shared query names fornecedor_produtos "f".
  SQLAddWhere(*ZQMestre, QStringLiteral("f.") + campo + QStringLiteral("= :filtroId"), false);
  // The parameter exists only after the condition has been added, and it must hold a value before
  // Open.
  ZQMestre->ParamByName(QStringLiteral("filtroId")).SetValue(id.isValid() ? id : QVariant(0));
  ZQMestre->Open();
}

void TlstFornecedorProduto::ConfigurarFicha(bool tinhaLinhas) {
  // The record form is configured only if the list had rows before the action began.
  if (!tinhaLinhas || !MDIGlobal) return;
  if (auto* f = qobject_cast<TfchFornecedorProduto*>(MDIGlobal->FormCriado())) {
    f->Filtro = Filtro;
    f->ConfigFicha();
  }
}

void TlstFornecedorProduto::BtnAddClick(QObject* Sender) {
  // Taken before the base call, because starting an insert can change what IsEmpty reports.
  const bool tinhaLinhas = ZQMestre && ZQMestre->Active() && !ZQMestre->IsEmpty();
  TlstBase::BtnAddClick(Sender);
  // If the base did not start an insert, the record form is left alone.
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsInsert) ConfigurarFicha(tinhaLinhas);
}

void TlstFornecedorProduto::BtnEditClick(QObject* Sender) {
  const bool tinhaLinhas = ZQMestre && ZQMestre->Active() && !ZQMestre->IsEmpty();
  TlstBase::BtnEditClick(Sender);
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsEdit) ConfigurarFicha(tinhaLinhas);
}

bool TlstFornecedorProduto::Localizar(const QVariant& idProduto, const QVariant& idPessoa) {
  if (!ZQMestre || !ZQMestre->Active()) return false;
  // Both fields are needed, as a product may have several suppliers and a supplier several
  // products.
  if (!ZQMestre->Locate(QStringLiteral("idProduto;idPessoa"), QVariantList{idProduto, idPessoa})) return false;
  cxGrid1DBTableView1->setFocus();
  return true;
}

void TlstFornecedorProduto::BtnLocalizarClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Busca"));
  // The aliases "ID Produto" and "ID Fornecedor" are read back by name below, so they must change
  // together.
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT"),
       QStringLiteral("  fp.idProduto AS \"ID Produto\", p.nome AS \"Produto\", fp.codFornecedor AS \"Código Fornecedor\","),
       QStringLiteral("  fp.idPessoa AS \"ID Fornecedor\", f.razaoSocial AS \"Fornecedor\""),
       QStringLiteral("FROM fornecedor_produtos AS fp"),
       QStringLiteral("  JOIN pessoas AS f ON (f.idPessoa = fp.idPessoa)"),
       QStringLiteral("  JOIN produtos AS p ON (p.idProduto = fp.idProduto)"),
       QStringLiteral("WHERE (fp.idPessoa LIKE \"%%\" OR fp.idProduto LIKE \"%%\" OR fp.codFornecedor LIKE \"%%\""),
       QStringLiteral("   OR f.razaoSocial LIKE \"%%\" OR p.nome LIKE \"%%\")"),
       QStringLiteral("ORDER BY fp.idPessoa, fp.idProduto")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return;
  Localizar(lst.zrqAuxiliar->FieldByName(QStringLiteral("ID Produto")).Value(),
            lst.zrqAuxiliar->FieldByName(QStringLiteral("ID Fornecedor")).Value());
}
