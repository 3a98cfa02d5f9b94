/*
 * Edits a component row or an extra barcode row of the current product in zqProdutos. In the
 * composition form the two number edits are not bound to fields: Mostrar splits the record's qtde
 * into net quantity and loss, and a change in either edit adds them up again into the record. The
 * picker fills the row through AplicarComponente. On OK both forms check their input, copy the
 * product's key into the row and then let the base class finish. Both switch AutoCommit off
 * because the rows are committed with the product.
 */
#include "registers/forms/UfchDetalhesProduto.h"

#include "core/Dialogos.h"
#include "core/uHelpers.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// A quantity as the edits show it ("2,500").
QString Quantidade(double v) { return Currency::FromDoubleHalfEven(v).ToString(3); }
// Read as typed: "1.000" is a thousand, "2,5" two and a half.
double Numero(const QLineEdit* e) { return TStrHelper::ToCurrencyDef(e->text()).ToDouble(); }

}  // namespace

TfchComposicao::TfchComposicao(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("fchComposicao"));
  setWindowTitle(QStringLiteral("Ficha de Composição"));
  SetDataSource(consultas->dsComposicao, QStringLiteral("idComponente"));
  auto* painel = new QWidget(lgGeral);
  auto* g = new QGridLayout(painel);
  g->addWidget(new QLabel(QStringLiteral("Produto"), painel), 0, 0);
  edtProduto = new QLineEdit(painel);
  edtProduto->setObjectName(QStringLiteral("edtProduto"));
  edtProduto->setReadOnly(true);
  edtProduto->setMinimumWidth(320);
  g->addWidget(edtProduto, 0, 1);
  btnProduto = ProdutosComum::BotaoPesquisa(painel, QStringLiteral("btnProduto"));
  g->addWidget(btnProduto, 0, 2);
  // Both amounts share these limits: three decimals, as Quantidade shows them, and at most
  // 999999.999.
  auto numero = [painel](const char* nome) {
    auto* e = new TEditEx(painel);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetNumerico(true);
    e->SetDecimais(3);
    e->SetMaxValue(999999.999);
    return e;
  };
  edtQuantidade = numero("edtQuantidade");
  edtPerda = numero("edtPerda");
  g->addWidget(new QLabel(QStringLiteral("Quantidade"), painel), 1, 0);
  g->addWidget(edtQuantidade, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Perda"), painel), 2, 0);
  g->addWidget(edtPerda, 2, 1);
  lgGeral->layout()->addWidget(painel);
  connect(btnProduto, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutoClick(); }); });
  // Either edit triggers the same recalculation, since qtde is the sum of both.
  for (TEditEx* e : {edtQuantidade, edtPerda})
    connect(e, &QLineEdit::textChanged, this, [this] { FormBase::Protegido([this] { edtQuantidadePropertiesChange(); }); });
}

void TfchComposicao::Mostrar() {
  if (!ZQMestre || !ZQMestre->Active()) return;
  edtProduto->setText(ZQMestre->FieldByName(QStringLiteral("nome")).AsString());
  // setText emits textChanged, so bCalc is lowered while loading. Otherwise filling edtPerda would
  // write a sum made with the old text of edtQuantidade. A row with qtde 2.5 and perda 0.5 shows
  // 2,000 and 0,500.
  bCalc = false;
  const double perda = ZQMestre->FieldByName(QStringLiteral("perda")).AsFloat();
  const double qtde = ZQMestre->FieldByName(QStringLiteral("qtde")).AsFloat();
  edtPerda->setText(Quantidade(perda));
  edtQuantidade->setText(Quantidade(qtde - perda));
  bCalc = true;
}

void TfchComposicao::FormCreate() {
  TfchBase::FormCreate();
  AutoCommit = false;
  Mostrar();
}

void TfchComposicao::FormShow() {
  // Runs once per form object; a later show would otherwise reload the edits and, on a new row,
  // open the picker again.
  if (fMostrada) return;
  fMostrada = true;
  TfchBase::FormShow();
  Mostrar();
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsInsert) btnProdutoClick();
}

void TfchComposicao::edtQuantidadePropertiesChange() {
  // Nothing is written while Mostrar is loading, nor when the record is in neither edit nor insert
  // state.
  if (!bCalc || !ZQMestre) return;
  if (ZQMestre->State() != TDataSetState::dsEdit && ZQMestre->State() != TDataSetState::dsInsert) return;
  // Each amount is rounded to three decimals before the addition, so the stored qtde minus perda
  // gives back the quantity shown: 2,5 and 0,5 are stored as 3 and 0.5.
  const Currency qtde = Currency::FromDoubleHalfEven(Numero(edtQuantidade)).RoundHalfAway(3);
  const Currency perda = Currency::FromDoubleHalfEven(Numero(edtPerda)).RoundHalfAway(3);
  ZQMestre->FieldByName(QStringLiteral("qtde")).SetAsString(TCurrencyHelper::ToSQL(qtde + perda));
  ZQMestre->FieldByName(QStringLiteral("perda")).SetAsString(TCurrencyHelper::ToSQL(perda));
}

void TfchComposicao::AplicarComponente(const QVariantMap& l) {
  if (!ZQMestre) return;
  // The map keys are the column titles of the query in btnProdutoClick. QVariantMap::value gives
  // an invalid QVariant for a key it lacks, without an error, so titles and keys must change
  // together.
  ZQMestre->FieldByName(QStringLiteral("idComponente")).SetValue(l.value(QStringLiteral("ID")));
  ZQMestre->FieldByName(QStringLiteral("nome")).SetValue(l.value(QStringLiteral("Produto")));
  ZQMestre->FieldByName(QStringLiteral("un")).SetValue(l.value(QStringLiteral("Unid.")));
  ZQMestre->FieldByName(QStringLiteral("valCompra")).SetValue(l.value(QStringLiteral("Val. Comp.")));
  // A chosen component starts at a total of 1, loss included: with a perda of 0.25 already in the
  // row, Mostrar shows a quantity of 0,750.
  ZQMestre->FieldByName(QStringLiteral("qtde")).SetValue(1);
  if (ZQMestre->FieldByName(QStringLiteral("perda")).IsNull()) ZQMestre->FieldByName(QStringLiteral("perda")).SetValue(0);
  Mostrar();
  Campos->Mostrar();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(edtQuantidade));
}

void TfchComposicao::btnProdutoClick() {
  // Offers only products with tpManufatura "T" and status "A"; the left join keeps those without a
  // group.
  ProdutosComum::TConsultaAuxiliar c{
      QStringLiteral("Lista auxiliar de produtos"),
      {QStringLiteral("SELECT"),
       QStringLiteral("  p.idProduto AS \"ID\", p.nome AS \"Produto\", p.referencia AS \"Referência\", p.un AS \"Unid.\","),
       QStringLiteral("  p.valAquisicao AS \"Val. Comp.\", g.tipo AS \"Tipo\""), QStringLiteral("FROM produtos AS p"),
       QStringLiteral("  LEFT JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)"),
       QStringLiteral("WHERE p.tpManufatura = \"T\" AND p.status = \"A\""),
       QStringLiteral("  AND (p.idProduto LIKE \"%%\" OR p.nome LIKE \"%%\" OR p.un LIKE \"%%\" OR p.valAquisicao LIKE "
                      "\"%%\" OR p.referencia LIKE \"%%\")"),
       QStringLiteral("ORDER BY p.idProduto")}};
  QVariantMap l;
  if (ProdutosComum::Escolher(this, fConexao, c, l)) AplicarComponente(l);
}

void TfchComposicao::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  // Takes the focus away from the edit being typed in, then recalculates explicitly so that the
  // checks below see the current texts.
  BtnOk->setFocus();
  edtQuantidadePropertiesChange();
  if (ZQMestre->FieldByName(QStringLiteral("idComponente")).AsString().isEmpty()) {
    Mensagem(QStringLiteral("Adicione um Componente"), windowTitle(), MB::OK | MB::ICONERROR);
    TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(btnProduto));
    return;
  }
  if (ZQMestre->FieldByName(QStringLiteral("qtde")).AsCurrency() <= Currency()) {
    Mensagem(QStringLiteral("A quantidade deve ser mmaior que zero"), windowTitle(), MB::OK | MB::ICONERROR);
    TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(edtQuantidade));
    return;
  }
  ZQMestre->FieldByName(QStringLiteral("idComposto"))
      .SetValue(fConsultas->zqProdutos->FieldByName(QStringLiteral("idProduto")).Value());
  // Read before the base call, which may change the state. If the query is inserting again
  // afterwards, the form goes on with the next component and opens the picker.
  const bool novo = ZQMestre->State() == TDataSetState::dsInsert;
  TfchBase::BtnOkClick(Sender);
  if (novo && ZQMestre->State() == TDataSetState::dsInsert) {
    Mostrar();
    btnProdutoClick();
  }
}

TfchCodigoBarras::TfchCodigoBarras(TConsultasDM1* consultas) : fConsultas(consultas) {
  setObjectName(QStringLiteral("fchCodigoBarras"));
  setWindowTitle(QStringLiteral("Ficha de Código de Barras"));
  SetDataSource(consultas->dsProdutosBarras, QStringLiteral("idProdutoBarra"));
  DBENumReg->setVisible(false);
  dbeCodBarras = AddCampo(QStringLiteral("codBarras"), QStringLiteral("Codigo de Barras"), 20);
}

void TfchCodigoBarras::FormCreate() {
  TfchBase::FormCreate();
  AutoCommit = false;
}

void TfchCodigoBarras::BtnOkClick(QObject* Sender) {
  // A disabled OK button also blocks direct calls of this method.
  if (!ZQMestre || !BtnOk->isEnabled()) return;
  BtnOk->setFocus();
  Campos->Gravar();
  // The editor's text goes into the record first; a code of blanks alone counts as missing.
  if (ZQMestre->FieldByName(QStringLiteral("codBarras")).AsString().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe o código de barras"), windowTitle(), MB::OK | MB::ICONERROR);
    TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbeCodBarras));
    return;
  }
  ZQMestre->FieldByName(QStringLiteral("idProduto"))
      .SetValue(fConsultas->zqProdutos->FieldByName(QStringLiteral("idProduto")).Value());
  TfchBase::BtnOkClick(Sender);
}
