/*
 * Links one product with one supplier and holds the supplier's code for it. Filtro says which side
 * is fixed: ConfigFicha copies that side from the current row of zqProdutos or zqPessoas and, when
 * the other side is empty, opens its picker, whose chosen row comes back through AplicarProduto or
 * AplicarFornecedor. BtnOkClick fills a missing key from the open queries where it can, refuses a
 * row that fails its checks and otherwise hands over to the base class. Filtro must therefore be
 * set before ConfigFicha runs.
 */
#include "registers/forms/UfchFornecedorProduto.h"

#include "core/Dialogos.h"
#include "core/uHelpers.h"
#include "registers/forms/UProdutosComum.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace {

// Null, empty and blanks-only all count as missing, so a supplier code of spaces is refused like
// no code at all.
bool Vazio(TQuery* q, const char* campo) {
  const TField& f = q->FieldByName(QString::fromLatin1(campo));
  return f.IsNull() || f.AsString().trimmed().isEmpty();
}

bool Aberta(const TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

}  // namespace

TfchFornecedorProduto::TfchFornecedorProduto(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("fchFornecedorProduto"));
  setWindowTitle(QStringLiteral("Ficha fornecedor por produto"));
  SetDataSource(consultas->dsFornecedorProdutos, QStringLiteral("idFornecedorProduto"));
  DBENumReg->setVisible(false);
  ColunasGeral = 2;
  dbeIdProduto = AddCampo(QStringLiteral("idProduto"), QStringLiteral("ID Produto"), 12);
  dbeNome = AddCampo(QStringLiteral("nome"), QStringLiteral("Produto"), 50);
  dbeNome->SetReadOnlyEx(true);
  btnProduto = BotaoAoLado(dbeNome, QStringLiteral("btnProduto"));
  dbeIdPessoa = AddCampo(QStringLiteral("idPessoa"), QStringLiteral("ID Fornecedor"), 12);
  dbeIdPessoa->SetReadOnlyEx(true);
  dbeRazaoSocial = AddCampo(QStringLiteral("razaoSocial"), QStringLiteral("Fornecedor"), 45);
  dbeRazaoSocial->SetReadOnlyEx(true);
  btnFornecedor = BotaoAoLado(dbeRazaoSocial, QStringLiteral("btnFornecedor"));
  dbeCodFornecedor = AddCampo(QStringLiteral("codFornecedor"), QStringLiteral("Código do Fornecedor"), 30);
  dbeFatorConversao = AddCampo(QStringLiteral("fatorConversao"), QStringLiteral("Fator conversão"), 12);
  connect(btnProduto, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutoClick(); }); });
  connect(btnFornecedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnFornecedorClick(); }); });
}

// Moves an already placed editor into a new row widget with a search button to its right; in a box
// layout that row takes over the editor's old position.
QPushButton* TfchFornecedorProduto::BotaoAoLado(TDBEditEx* editor, const QString& nome) {
  QWidget* item = editor->parentWidget();
  auto* linha = new QWidget(item);
  auto* h = new QHBoxLayout(linha);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(2);
  auto* b = ProdutosComum::BotaoPesquisa(linha, nome);
  if (auto* v = qobject_cast<QBoxLayout*>(item->layout())) {
    // replaceWidget must find the editor still in the layout, so it comes before setParent. It
    // returns the old layout item, which the caller owns and must delete; the editor widget itself
    // survives.
    delete v->replaceWidget(editor, linha);
  }
  editor->setParent(linha);
  h->addWidget(editor, 1);
  h->addWidget(b);
  // Qt hides a widget when its parent changes, so it must be shown again.
  editor->show();
  return b;
}

void TfchFornecedorProduto::ConfigFicha() {
  if (!ZQMestre || !ZQMestre->Active()) return;
  // The fills below write fields, so a row that is only being browsed is put into edit state
  // first.
  if (ZQMestre->State() != TDataSetState::dsEdit && ZQMestre->State() != TDataSetState::dsInsert) ZQMestre->Edit();
  if (Filtro == TTipoFiltro::tfProduto) {
    TQuery* p = fConsultas->zqProdutos;
    if (Aberta(p)) {
      ZQMestre->FieldByName(QStringLiteral("idProduto")).SetValue(p->FieldByName(QStringLiteral("idProduto")).Value());
      ZQMestre->FieldByName(QStringLiteral("nome")).SetValue(p->FieldByName(QStringLiteral("nome")).Value());
    }
    btnProduto->setVisible(false);
    Campos->Mostrar();
    // A row that already has a supplier, such as an existing link being edited, opens without the
    // picker.
    if (Vazio(ZQMestre, "idPessoa")) btnFornecedorClick();
  } else {
    TQuery* p = fConsultas->zqPessoas;
    if (Aberta(p)) {
      ZQMestre->FieldByName(QStringLiteral("idPessoa")).SetValue(p->FieldByName(QStringLiteral("idPessoa")).Value());
      ZQMestre->FieldByName(QStringLiteral("razaoSocial")).SetValue(p->FieldByName(QStringLiteral("razaoSocial")).Value());
    }
    btnFornecedor->setVisible(false);
    Campos->Mostrar();
    if (Vazio(ZQMestre, "idProduto")) btnProdutoClick();
  }
}

void TfchFornecedorProduto::AplicarProduto(const QVariantMap& l) {
  if (!ZQMestre) return;
  // Writes what was typed so far into the record first; Campos->Mostrar() below reloads the
  // editors from the record and would otherwise discard, say, a supplier code just typed.
  Campos->Gravar();
  ZQMestre->FieldByName(QStringLiteral("idProduto")).SetValue(l.value(QStringLiteral("Id. Produto")));
  ZQMestre->FieldByName(QStringLiteral("nome")).SetValue(l.value(QStringLiteral("Nome")));
  Campos->Mostrar();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbeCodFornecedor));
}

void TfchFornecedorProduto::AplicarFornecedor(const QVariantMap& l) {
  if (!ZQMestre) return;
  Campos->Gravar();
  ZQMestre->FieldByName(QStringLiteral("idPessoa")).SetValue(l.value(QStringLiteral("Id. Fornecedor")));
  ZQMestre->FieldByName(QStringLiteral("razaoSocial")).SetValue(l.value(QStringLiteral("Razão Social")));
  Campos->Mostrar();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbeCodFornecedor));
}

void TfchFornecedorProduto::btnFornecedorClick() {
  // One LIKE test per searched column, joined with OR. The parentheses put around them below keep
  // the tpFornecedor condition in force for all of them, since AND binds tighter than OR.
  QStringList busca;
  for (const char* col : {"c.idPessoa", "c.Tipo", "c.razaoSocial", "c.nomeFantasia", "c.cpfCnpj", "c.rgIe", "i.UF",
                          "i.Cidade", "i.codCidade", "c.Bairro", "c.Logradouro", "c.Numero", "c.Complemento", "c.cep",
                          "c.tel", "c.email"})
    busca << QString::fromLatin1(col) + QStringLiteral(" LIKE \"%%\"");
  ProdutosComum::TConsultaAuxiliar c;
  c.Caption = QStringLiteral("Lista auxiliar de Fornecedores");
  // The titles "Id. Fornecedor" and "Razão Social" are the keys AplicarFornecedor reads, so both
  // places must change together.
  c.SQL = QStringList{QStringLiteral("SELECT"),
       QStringLiteral("  c.idPessoa AS \"Id. Fornecedor\", c.Tipo, c.razaoSocial AS \"Razão Social\","),
       QStringLiteral("  c.nomeFantasia AS \"Nome Fantasia\", c.cpfCnpj AS \"CPF / CNPJ\", c.rgIe AS \"RG / IE\","),
       QStringLiteral("  i.UF, i.Cidade, i.codCidade AS \"Cod. Cidade\", c.Bairro, c.Logradouro, c.Numero AS \"Número\","),
       QStringLiteral("  c.Complemento, c.cep, c.tel AS \"Telefone\", c.email AS \"e-mail\""),
       QStringLiteral("FROM pessoas AS c"), QStringLiteral("  LEFT JOIN cidades AS i ON (i.codCidade = c.codCidade)"),
       QStringLiteral("WHERE c.tpFornecedor = \"S\""),
       QStringLiteral("  AND (") + busca.join(QStringLiteral(" OR ")) + QStringLiteral(")"),
       QStringLiteral("ORDER BY c.razaoSocial")};
  QVariantMap l;
  if (ProdutosComum::Escolher(this, fConexao, c, l)) AplicarFornecedor(l);
}

void TfchFornecedorProduto::btnProdutoClick() {
  QStringList busca;
  for (const char* col : {"p.idProduto", "g.Tipo", "p.codBarras", "p.Nome", "p.un", "p.referencia"})
    busca << QString::fromLatin1(col) + QStringLiteral(" LIKE \"%%\"");
  ProdutosComum::TConsultaAuxiliar c;
  c.Caption = QStringLiteral("Lista auxiliar de produtos");
  // AplicarProduto reads "Id. Produto" and "Nome" from the chosen row, so these titles must stay
  // as spelled. The left join keeps products without a group.
  c.SQL = QStringList{QStringLiteral("SELECT"),
       QStringLiteral("  p.idProduto AS \"Id. Produto\", g.Tipo, p.codBarras AS \"Cod. Barras\", p.Nome,"),
       QStringLiteral("  p.un AS \"Unid.\", p.referencia AS \"Referência\""), QStringLiteral("FROM produtos AS p"),
       QStringLiteral("  LEFT JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)"),
       QStringLiteral("WHERE (") + busca.join(QStringLiteral(" OR ")) + QStringLiteral(")"),
       QStringLiteral("ORDER BY p.idProduto")};
  QVariantMap l;
  if (ProdutosComum::Escolher(this, fConexao, c, l)) AplicarProduto(l);
}

void TfchFornecedorProduto::BtnOkClick(QObject* Sender) {
  if (!ZQMestre || !BtnOk->isEnabled()) return;
  BtnOk->setFocus();
  Campos->Gravar();
  TQuery* produtos = fConsultas->zqProdutos;
  TQuery* pessoas = fConsultas->zqPessoas;
  // With the product query open, a missing product is taken from its current row, but a missing
  // supplier is refused. If both keys are empty and the current product is 12, the row gets
  // product 12 and the message asks for the supplier.
  if (produtos && produtos->Active()) {
    if (Vazio(ZQMestre, "idProduto") && !produtos->IsEmpty()) {
      ZQMestre->FieldByName(QStringLiteral("idProduto")).SetValue(produtos->FieldByName(QStringLiteral("idProduto")).Value());
      ZQMestre->FieldByName(QStringLiteral("nome")).SetValue(produtos->FieldByName(QStringLiteral("nome")).Value());
    }
    if (Vazio(ZQMestre, "idPessoa")) {
      Campos->Mostrar();
      RegistrosBase::Recusar(this, QStringLiteral("Selecione o fornecedor"), btnFornecedor, MB::ICONINFORMATION);
      return;
    }
  }
  // The mirror case for suppliers. When the product query is open too, an empty supplier has
  // already been refused above, so this fill takes effect only when that query is not open.
  if (pessoas && pessoas->Active()) {
    if (Vazio(ZQMestre, "idPessoa") && !pessoas->IsEmpty()) {
      ZQMestre->FieldByName(QStringLiteral("idPessoa")).SetValue(pessoas->FieldByName(QStringLiteral("idPessoa")).Value());
      ZQMestre->FieldByName(QStringLiteral("razaoSocial"))
          .SetValue(pessoas->FieldByName(QStringLiteral("razaoSocial")).Value());
    }
    if (Vazio(ZQMestre, "idProduto")) {
      Campos->Mostrar();
      RegistrosBase::Recusar(this, QStringLiteral("Selecione o produto"), btnProduto, MB::ICONINFORMATION);
      return;
    }
  }
  Campos->Mostrar();
  if (Vazio(ZQMestre, "codFornecedor")) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe o código do fornecedor"), dbeCodFornecedor, MB::ICONINFORMATION);
    return;
  }
  // Taken before the base call, which may change the state. When the query is inserting again
  // afterwards, ConfigFicha prepares the next row: it fills the same side and asks for the other
  // if empty.
  const bool novo = ZQMestre->State() == TDataSetState::dsInsert;
  TfchBase::BtnOkClick(Sender);
  if (novo && ZQMestre->State() == TDataSetState::dsInsert) ConfigFicha();
}
