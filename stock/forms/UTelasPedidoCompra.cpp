/*
 * Puts three screens over the purchase-order tables: a list, an order form and an item form. The
 * list filters the orders and opens the order form on a dataset it was handed and does not own. In
 * the order form and the item form, typed text is first written to the current record, derived
 * values are computed there, and the editors are refreshed from it. The order total comes from the
 * stored lines, so the order form sums again when activated or when a line is deleted. Marking an
 * order as finished runs as one database unit, and a finished order then opens for viewing only.
 */
#include "stock/forms/UTelasPedidoCompra.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UQueryModel.h"
#include "core/UString.h"
#include "finance/accounts/UFinanceiro.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtCore/QTimer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>

#include <optional>

using TelasMovimento::AbrirFichaCompartilhada;
using TelasMovimento::AplicarFiltro;
using TelasMovimento::BarraPeriodo;
using TelasMovimento::Botao;
using TelasMovimento::BotaoAoLado;
using TelasMovimento::Buscar;
using TelasMovimento::ChaveAtual;
using TelasMovimento::Editando;
using TelasMovimento::Erro;
using TelasMovimento::Informacao;
using TelasMovimento::IrPara;
using TelasMovimento::MoedaDoCampo;
using TelasMovimento::Pergunta;
using TelasMovimento::PreencherCombo;
using TelasMovimento::RelatorioRegistrado;
using TelasMovimento::Rotulado;
using TelasMovimento::TEstiloLinha;
using TelasMovimento::TFiltroPeriodo;
using TelasMovimento::TModeloEstilo;
using TelasMovimento::TravarEditor;
using Compras::ApagarPedidoCompra;
using Compras::FiltroCompras;
using Compras::FiltroPedido;
using Compras::FinalizarNaTransacao;
using Compras::IntervaloPadrao;
using Compras::LerFornecedor;
using Compras::LimparIntervalo;
using Compras::ParcelasDoIntervalo;
using Compras::SQLBuscaCompras;
using Compras::SQLFornecedores;
using Compras::SQLListaCompras;
using Compras::SQLProdutosCompra;
using Compras::TFinalizacao;
using Compras::TFornecedor;
using Compras::TLinhaCompra;
using Compras::TotalDoPedido;
using Compras::TPedidoCompra;
using Compras::TRecusa;
using Compras::ValorParcela;
using Compras::ValorUnitarioComFrete;
using Compras::VerificarCabecalho;
using Compras::VerificarLinhaCompra;

namespace {

// One name serves both the test that the report is registered and the creation of its window, so
// the two cannot drift apart.
const QString kRelatorioCompra = QStringLiteral("TrptPedidoCompra");

// The number is read out of the item's visible text, so a combo used here must show its code
// there. With nothing selected the text is empty.
int CodigoCombo(const QComboBox* c) { return MovimentoEstoque::CodigoDoItem(c->currentText()); }

}  // namespace

// ---------------------------------------------------------------- line form

TfchCompras::TfchCompras(TDataSource* itens, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("fchCompras"));
  setWindowTitle(QStringLiteral("Ficha do Item"));
  setProperty("GrupoAcesso", QStringLiteral("Compras"));
  SetDataSource(itens, QStringLiteral("idItem"));
  ColunasGeral = 4;
  dbeProduto = AddCampo(QStringLiteral("nome"), QStringLiteral("Produto"), 40);
  // The name is locked because the lookup sets idProduto and nome together; free typing would let
  // them disagree.
  TravarEditor(dbeProduto);
  btnProduto = BotaoAoLado(dbeProduto, "btnProduto", QStringLiteral("Lista auxiliar de Produtos"));
  dbeQtde = AddCampo(QStringLiteral("qtde"), QStringLiteral("Quantidade"), 12);
  dbeQtde->setProperty("NomeCampo", QStringLiteral("Quantidade"));
  TCaixaQuantidade::Vigiar(dbeQtde, LimiteQuantidade::Compra().Qtde);
  dbeValUn = AddCampo(QStringLiteral("valUn"), QStringLiteral("Valor Un"), 12);
  cbInfoValorUn = new QCheckBox(QStringLiteral("Info. Valor UN"), this);
  cbInfoValorUn->setObjectName(QStringLiteral("cbInfoValorUn"));
  // This box is bound to no field, so it is placed in the grid by hand. If the panel has another
  // kind of layout, it stays a child of the form with no place in a layout.
  if (auto* g = qobject_cast<QGridLayout*>(lgGeral->layout())) g->addWidget(cbInfoValorUn, 1, 3, Qt::AlignLeft | Qt::AlignBottom);
  dbeSubTotal = AddCampo(QStringLiteral("subTotal"), QStringLiteral("Sub Total"), 12);
  dbeFrete = AddCampo(QStringLiteral("valFrete"), QStringLiteral("Frete"), 12);
  dbeTotalParcial = AddCampo(QStringLiteral("totalParcial"), QStringLiteral("Total Parcial"), 12);
  // Nothing in this form computes the partial total; the editor only shows what the field holds.
  TravarEditor(dbeTotalParcial);

  // Kept in a member so that the chooser can be replaced; btnProdutoClick() also accepts an empty
  // one and then does nothing. On false the three outputs are left untouched.
  EscolherProduto = [this](std::int64_t& id, QString& nome, Currency& preco) {
    TlstAuxiliar lst(this, fConexao, true);
    lst.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
    lst.zrqAuxiliar->SetSQL(SQLProdutosCompra());
    lst.Open();
    // Accepting an empty list counts as no choice, because there would be no row to read the
    // product from.
    if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return false;
    TQuery& q = *lst.zrqAuxiliar;
    id = q.FieldByName(QStringLiteral("Id. Produto")).AsLargeInt();
    nome = q.FieldByName(QStringLiteral("Nome")).AsString();
    // A product without a price starts at zero, and the clerk can type one.
    preco = q.FieldByName(QStringLiteral("Preço")).IsNull() ? Currency() : q.FieldByName(QStringLiteral("Preço")).AsCurrency();
    return true;
  };
  // clicked is sent for the user's own clicks and not for setChecked(), so FormCreate() has to
  // call AplicarInfoValorUn() itself after restoring the box.
  connect(cbInfoValorUn, &QCheckBox::clicked, this, [this] { AplicarInfoValorUn(); });
  // editingFinished comes on Enter or when focus leaves, so half-typed numbers are not multiplied
  // or divided.
  for (TDBEditEx* e : {dbeQtde, dbeValUn, dbeSubTotal, dbeFrete})
    connect(e, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { Recalcular(); }); });
  connect(btnProduto, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutoClick(); }); });
}

// Restores the clerk's last way of typing prices. The setting is a convenience: if it can't be
// read, the error is logged and the box stays checked.
void TfchCompras::FormCreate() {
  TfchBase::FormCreate();
  bool marcado = true;
  try {
    marcado = GetConfig(QStringLiteral("TfchCompras"), QStringLiteral("cbInfoValorUn"), true, fConexao).toBool();
  } catch (const std::exception& e) {
    GravarLogErro(MensagemDe(e));
  }
  cbInfoValorUn->setChecked(marcado);
  AplicarInfoValorUn();
}

// Exactly one of the two editors is open at a time, and the locked one is what Recalcular()
// derives. Both lines must stay opposite, or a typed value would be overwritten by the computed
// one.
void TfchCompras::AplicarInfoValorUn() {
  TravarEditor(dbeValUn, !cbInfoValorUn->isChecked());
  TravarEditor(dbeSubTotal, cbInfoValorUn->isChecked());
}

void TfchCompras::FormShow() {
  TfchBase::FormShow();
  // A new line opens the lookup at once (once, however often the window is shown).
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsInsert) {
    // A second show before the timer has fired must not queue a second lookup.
    if (fEscolhaPendente) return;
    fEscolhaPendente = true;
    // The zero delay lets the show event finish first; the lookup is modal and would otherwise run
    // inside it.
    QTimer::singleShot(0, this, [this] {
      // Cleared before the lookup opens, so a later show on another new line can ask again.
      fEscolhaPendente = false;
      FormBase::Protegido([this] { btnProdutoClick(); });
    });
  } else {
    Recalcular();
  }
}

// Derives either the subtotal or the unit price, depending on the check box. It is called after
// each finished entry, after the lookup and again before saving.
void TfchCompras::Recalcular() {
  if (!Editando(ZQMestre)) return;
  // The typed text must reach the record first, since the sums below read the fields and not the
  // editors.
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  const Currency qtde = MoedaDoCampo(q, "qtde");
  // When checked, the unit price is the input: quantity 3 at 2.50 gives a subtotal of 7.50, and
  // freight plays no part. When unchecked, the unit price comes from subtotal, freight and
  // quantity, but only for a quantity above zero; otherwise it keeps its previous value.
  if (cbInfoValorUn->isChecked()) {
    q.FieldByName(QStringLiteral("subTotal")).SetAsCurrency((qtde * MoedaDoCampo(q, "valUn")).RoundHalfAway(4));
  } else if (qtde > Currency()) {
    q.FieldByName(QStringLiteral("valUn"))
        .SetAsCurrency(ValorUnitarioComFrete(MoedaDoCampo(q, "subTotal"), MoedaDoCampo(q, "valFrete"), qtde));
  }
  Campos->Mostrar();
}

// Fills the line from the chosen product. It replaces price and quantity even on a line that
// already had them, and a cancelled lookup changes nothing.
void TfchCompras::btnProdutoClick() {
  if (!Editando(ZQMestre) || !EscolherProduto) return;
  std::int64_t id = 0;
  QString nome;
  Currency preco;
  if (!EscolherProduto(id, nome, preco) || id <= 0) return;
  TQuery& q = *ZQMestre;
  q.FieldByName(QStringLiteral("idProduto")).SetAsLargeInt(id);
  q.FieldByName(QStringLiteral("nome")).SetAsString(nome);
  q.FieldByName(QStringLiteral("valUn")).SetAsCurrency(preco);
  q.FieldByName(QStringLiteral("qtde")).SetAsCurrency(Currency(1));
  // In this mode the unit price is computed from the subtotal, so the price has to go there too.
  // With a price of 12.50 and the quantity of 1 set above, the subtotal starts at 12.50.
  if (!cbInfoValorUn->isChecked()) q.FieldByName(QStringLiteral("subTotal")).SetAsCurrency(preco);
  // Shown before Recalcular(), which begins by writing the editors back to the record; they must
  // already hold the chosen values by then.
  Campos->Mostrar();
  Recalcular();
  dbeQtde->setFocus();
  dbeQtde->selectAll();
}

// Checks and completes the line, then leaves the storing to the base class. If the base goes on to
// a further blank line, the lookup opens for it at once.
void TfchCompras::BtnOkClick(QObject* Sender) {
  if (!Editando(ZQMestre)) return;
  auto* b = qobject_cast<QPushButton*>(Sender);
  if (b && !FormBase::Utilizavel(b)) return;
  // Brings in the last typed value, so that the check below sees the same numbers that will be
  // stored.
  Recalcular();
  TQuery& q = *ZQMestre;
  TLinhaCompra l;
  // A null product is passed as 0, which the branch below treats as no product chosen.
  l.IdProduto = q.FieldByName(QStringLiteral("idProduto")).IsNull() ? 0 : q.FieldByName(QStringLiteral("idProduto")).AsLargeInt();
  l.Qtde = MoedaDoCampo(q, "qtde");
  l.ValUn = MoedaDoCampo(q, "valUn");
  l.SubTotal = MoedaDoCampo(q, "subTotal");
  const QString r = VerificarLinhaCompra(l);
  if (!r.isEmpty()) {
    // A missing product is shown as an error and focus goes to the lookup button. The other
    // refusals are shown as information and focus goes to the quantity.
    if (l.IdProduto <= 0) {
      Erro(this, r);
      btnProduto->setFocus();
    } else {
      Informacao(this, r);
      dbeQtde->setFocus();
    }
    return;
  }
  // Failing to remember the check box is only logged; it must not stop the line from being saved.
  try {
    SetConfig(QStringLiteral("TfchCompras"), QStringLiteral("cbInfoValorUn"), cbInfoValorUn->isChecked(), false, fConexao);
  } catch (const std::exception& e) {
    GravarLogErro(MensagemDe(e));
  }
  TQuery* pedido = q.MasterSource() ? q.MasterSource()->DataSet() : nullptr;
  // Ties the line to its order when the key has not been filled in yet. The order is reached
  // through the detail's master source, which may be absent.
  if (q.FieldByName(QStringLiteral("idCompra")).IsNull() && pedido)
    q.FieldByName(QStringLiteral("idCompra")).SetValue(pedido->FieldByName(QStringLiteral("idCompra")).Value());
  // Only a line without a number takes the counter's value, so an edited line keeps the number it
  // has.
  if (q.FieldByName(QStringLiteral("idItem")).IsNull()) q.FieldByName(QStringLiteral("idItem")).SetAsInteger(TfmdCompras::ProximoItem());
  // Read before the base call, because saving changes the dataset's state.
  const bool nova = q.State() == TDataSetState::dsInsert;
  TfchBase::BtnOkClick(Sender);
  // The user went on to another new line: the next number, and the lookup again.
  if (nova && isVisible() && q.State() == TDataSetState::dsInsert && q.FieldByName(QStringLiteral("idProduto")).IsNull()) {
    ++TfmdCompras::ProximoItem();
    btnProdutoClick();
  }
}

// ---------------------------------------------------------------- order form

int& TfmdCompras::ProximoItem() {
  // A single counter for the whole process, handed out by reference. BtnAddClick() of the order
  // form sets it before a new line, and the item form reads it and moves it on.
  static int n = 1;
  return n;
}

TfmdCompras::TfmdCompras(TDataSource* pedido, TDataSource* itens, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("fmdCompras"));
  setWindowTitle(QStringLiteral("Pedido de Compras"));
  setProperty("GrupoAcesso", QStringLiteral("Compras"));
  SetMestre(pedido, QStringLiteral("idCompra"));
  SetDetalhe(itens);
  Ficha = QStringLiteral("TfchCompras");
  ColunasMestre = 6;
  if (TQuery* q = itens ? itens->DataSet() : nullptr)
    if (TField* f = q->FindField(QStringLiteral("valFrete")); f && f->DisplayLabel.isEmpty()) f->DisplayLabel = QStringLiteral("Frete");

  // The supplier block, filled by the lookup.
  TDBEditEx* nome = AddCampo(QStringLiteral("razaoSocial"), QStringLiteral("Nome"), 28);
  btnFornecedor = BotaoAoLado(nome, "btnFornecedor", QStringLiteral("Lista auxiliar de Fornecedores"));
  for (TDBEditEx* e : {nome, AddCampo(QStringLiteral("cpfCnpj"), QStringLiteral("CPF / CNPJ"), 16),
                       AddCampo(QStringLiteral("rgIe"), QStringLiteral("RG / IE"), 14),
                       AddCampo(QStringLiteral("logradouro"), QStringLiteral("Endereço"), 22),
                       AddCampo(QStringLiteral("numero"), QStringLiteral("Núm"), 6),
                       AddCampo(QStringLiteral("complemento"), QStringLiteral("Complemento"), 14),
                       AddCampo(QStringLiteral("bairro"), QStringLiteral("Bairro"), 20),
                       AddCampo(QStringLiteral("cidade"), QStringLiteral("Cidade"), 18),
                       AddCampo(QStringLiteral("uf"), QStringLiteral("UF"), 4),
                       AddCampo(QStringLiteral("cep"), QStringLiteral("CEP"), 10),
                       AddCampo(QStringLiteral("email"), QStringLiteral("E-mail"), 22),
                       AddCampo(QStringLiteral("tel"), QStringLiteral("Telefone"), 14),
                       AddCampo(QStringLiteral("cel"), QStringLiteral("Celular"), 14)})
    TravarEditor(e);
  dbeDtEmissao = AddCampo(QStringLiteral("dtEmissao"), QStringLiteral("Dt. Emissão"), 12);
  dbeHrEmissao = AddCampo(QStringLiteral("hrEmissao"), QStringLiteral("Hr. Emiss."), 10);
  // A whole number of days: the box's own rule of typed numbers.
  AddCampo(QStringLiteral("praso"), QStringLiteral("Prazo"), 6);
  // The totals are shown in money; the form computes them (unbound).
  dbeTotal = new TDBEditEx(Panel2);
  dbeTotal->setObjectName(QStringLiteral("dbeTotal"));
  dbeTotal->setAlignment(Qt::AlignRight);
  dbeTotal->setMaximumWidth(120);
  TravarEditor(dbeTotal);
  // With six master columns numbered 0 to 5, column 5 puts the total in the last one.
  if (auto* g = qobject_cast<QGridLayout*>(Panel2->layout()))
    g->addWidget(Rotulado(Panel2, QStringLiteral("Total"), dbeTotal), 2, 5, Qt::AlignLeft | Qt::AlignTop);

  // Situation, location and nature.
  auto* linha = new QWidget(this);
  linha->setObjectName(QStringLiteral("pnlSituacao"));
  auto* h = new QHBoxLayout(linha);
  h->setContentsMargins(10, 0, 10, 8);
  h->setSpacing(12);
  auto* grupo = new QGroupBox(QStringLiteral("Situação"), linha);
  auto* gh = new QHBoxLayout(grupo);
  rbAberto = new QRadioButton(QStringLiteral("Aberto"), grupo);
  rbFinalizado = new QRadioButton(QStringLiteral("Finalizado"), grupo);
  gh->addWidget(rbAberto);
  gh->addWidget(rbFinalizado);
  cbEstoque = new QComboBox;
  cbEstoque->setObjectName(QStringLiteral("cbEstoque"));
  cbEstoque->setMinimumWidth(200);
  cbNatOp = new QComboBox;
  cbNatOp->setObjectName(QStringLiteral("cbNatOp"));
  cbNatOp->setMinimumWidth(240);
  h->addWidget(grupo);
  h->addWidget(Rotulado(linha, QStringLiteral("Estoque"), cbEstoque));
  h->addWidget(Rotulado(linha, QStringLiteral("Nat. Operação"), cbNatOp));
  h->addStretch(1);
  // The form's own layout must be a box layout, since both extra panels are inserted in it by
  // position: this one after the first item, the tabs just before the buttons.
  auto* raiz = qobject_cast<QBoxLayout*>(layout());
  raiz->insertWidget(1, linha);

  // Notes and the plan of payment, under the lines.
  auto* abas = new QTabWidget(this);
  abas->setObjectName(QStringLiteral("pcAbas"));
  mmoObs = new QPlainTextEdit(abas);
  mmoObs->setObjectName(QStringLiteral("mmoObs"));
  mmoObs->setTabChangesFocus(true);
  abas->addTab(mmoObs, QStringLiteral("Observações"));
  auto* parc = new QWidget(abas);
  auto* pg = new QGridLayout(parc);
  pg->setHorizontalSpacing(12);
  cbEntrada = new QComboBox;
  cbEntrada->setObjectName(QStringLiteral("cbEntrada"));
  // The order matters: index 0 is read as yes throughout this form.
  cbEntrada->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
  edtVEntrada = new TDBEditEx;
  edtVEntrada->setObjectName(QStringLiteral("edtVEntrada"));
  cbTipoPgEnt = new TComboBoxEx2;
  cbTipoPgEnt->setObjectName(QStringLiteral("cbTipoPgEnt"));
  cbContaCaixa = new QComboBox;
  cbContaCaixa->setObjectName(QStringLiteral("cbContaCaixa"));
  spParcelas = new QSpinBox;
  EditEx::TornarInteira(spParcelas);
  spParcelas->setObjectName(QStringLiteral("spParcelas"));
  // QSpinBox clamps values set from code to this range as well, not just typed ones.
  spParcelas->setRange(0, 48);
  spParcelas->setSuffix(QStringLiteral(" X "));
  edtIntervalo = new TDBEditEx;
  edtIntervalo->setObjectName(QStringLiteral("edtIntervalo"));
  edtIntervalo->setMaxLength(100);
  // Digits, "." and "\" (never two in a row, nor first).
  edtIntervalo->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\\\?([0-9.]+\\\\)*[0-9.]*")), edtIntervalo));
  cbTipoPgPar = new TComboBoxEx2;
  cbTipoPgPar->setObjectName(QStringLiteral("cbTipoPgPar"));
  edtVParcela = new TDBEditEx;
  edtVParcela->setObjectName(QStringLiteral("edtVParcela"));
  TravarEditor(edtVParcela);
  auto* total = new TDBEditEx;
  total->setObjectName(QStringLiteral("dbeTotalParcelamento"));
  TravarEditor(total);
  dbeTotalParcelamento = total;
  edtVParcela->setAlignment(Qt::AlignRight);
  total->setAlignment(Qt::AlignRight);
  cbCaixa = new QComboBox;
  cbCaixa->setObjectName(QStringLiteral("cbCaixa"));
  for (QComboBox* c : {static_cast<QComboBox*>(cbTipoPgEnt), cbContaCaixa, static_cast<QComboBox*>(cbTipoPgPar), cbCaixa})
    c->setMinimumWidth(200);
  const std::pair<const char*, QWidget*> campos[] = {
      {"Entrada", cbEntrada},          {"Valor da entrada", edtVEntrada},     {"Tipo Pgto. da entrada", cbTipoPgEnt},
      {"Conta Caixa", cbContaCaixa},   {"Parcelas", spParcelas},              {"Intervalo parcelas", edtIntervalo},
      {"Tipo Pgto. da parcela", cbTipoPgPar}, {"Valor da parcela", edtVParcela}, {"Total", total},
      {"Caixa", cbCaixa}};
  int n = 0;
  for (const auto& [rotulo, w] : campos) {
    // Four fields to a row: "Intervalo parcelas" is entry 5 counted from 0, so it lands in row 1,
    // column 1. The ten entries take three rows.
    pg->addWidget(Rotulado(parc, QString::fromUtf8(rotulo), w), n / 4, n % 4, Qt::AlignLeft | Qt::AlignTop);
    ++n;
  }
  // The unused fifth column takes the spare width, which keeps the four real ones together on the
  // left.
  pg->setColumnStretch(4, 1);
  abas->addTab(parc, QStringLiteral("Parcelamento"));
  abas->setMaximumHeight(190);
  raiz->insertWidget(raiz->indexOf(lcBotoes), abas);
  // Only these five follow their fields by themselves. The down payment choice and the number of
  // instalments are copied by hand in ChecarCabecalho(), while stock, nature and the two cash
  // combos are read only when the order is finished.
  Campos->Ligar(mmoObs, QStringLiteral("obs"));
  Campos->Ligar(edtVEntrada, QStringLiteral("vEntrada"));
  Campos->Ligar(cbTipoPgEnt, QStringLiteral("codTipoPgEnt"));
  Campos->Ligar(edtIntervalo, QStringLiteral("intervalo"));
  Campos->Ligar(cbTipoPgPar, QStringLiteral("codTipoPgPar"));

  // Returns 0 when the search is left without a choice, and the button's slot ignores that. As a
  // member it can be replaced by another chooser.
  EscolherFornecedor = [this] {
    const QVariant v = Buscar(this, fConexao, SQLFornecedores());
    return v.isValid() ? v.toInt() : 0;
  };
  connect(btnFornecedor, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      if (const int id = EscolherFornecedor ? EscolherFornecedor() : 0; id > 0) SetFornecedor(id);
    });
  });
  connect(cbEntrada, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { AplicarEntrada(); }); });
  connect(edtVEntrada, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { Recalcular(); }); });
  // valueChanged is also sent for setValue(). The flag marks changes made by FormCreate() and
  // IntervaloSaida(), which already know the interval and must not have it replaced by the default
  // one.
  connect(spParcelas, &QSpinBox::valueChanged, this, [this](int parcelas) {
    if (fMudandoParcelas || !Editando(ZQMestre)) return;
    FormBase::Protegido([this, parcelas] {
      ZQMestre->FieldByName(QStringLiteral("intervalo")).SetAsString(IntervaloPadrao(parcelas));
      ZQMestre->FieldByName(QStringLiteral("qtdeParcelas")).SetAsInteger(parcelas);
      Recalcular();
    });
  });
  connect(edtIntervalo, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { IntervaloSaida(); }); });
}

// Fills the combos, sets defaults on a new order and decides whether the form is for viewing only.
// The lists must be loaded before Campos->Mostrar(), or the bound payment types would have no
// items to select.
void TfmdCompras::FormCreate() {
  TfmdMestreDetalhe::FormCreate();
  try {
    PreencherCombo(cbEstoque, MovimentoEstoque::ListaEstoquesAtivos(fConexao), 0);
    // Left without a selection so that the clerk has to choose; BtnOkClick() refuses to finish an
    // order with no stock location.
    cbEstoque->setCurrentIndex(-1);
    PreencherCombo(cbNatOp, MovimentoEstoque::ListaNaturezas(fConexao, QStringLiteral("E")), 0);
    QStringList caixas = ListaCaixas(IdOperadorLogado, 0, fConexao);
    // The first entry is dropped only when others follow it, so a list of one keeps its single
    // item.
    if (caixas.size() > 1) caixas.removeFirst();
    PreencherCombo(cbCaixa, caixas, 0);
    cbCaixa->setCurrentIndex(-1);
    PreencherCombo(cbContaCaixa, ListaContasCaixa(QStringLiteral("D"), 2, fConexao), 0);
    const QStringList tipos = ListaTiposPagamento(fConexao);
    cbTipoPgEnt->clear();
    cbTipoPgEnt->addItems(tipos);
    cbTipoPgPar->clear();
    cbTipoPgPar->addItems(tipos);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  if (!ZQMestre || !ZQMestre->Active()) return;
  TQuery& q = *ZQMestre;
  // Status "F" is what makes the form read-only; most of the methods below test this flag before
  // changing anything.
  fLeitura = q.FieldByName(QStringLiteral("status")).AsString() == QLatin1String("F");
  if (Editando(ZQMestre) && !fLeitura) {
    if (q.State() == TDataSetState::dsInsert) q.FieldByName(QStringLiteral("status")).SetAsString(QStringLiteral("A"));
    // Date and time are filled in only where empty, so reopening an order does not move its issue
    // moment.
    if (q.FieldByName(QStringLiteral("dtEmissao")).IsNull()) q.FieldByName(QStringLiteral("dtEmissao")).SetAsDate(QDate::currentDate());
    if (q.FieldByName(QStringLiteral("hrEmissao")).IsNull()) {
      const QTime agora = QTime::currentTime();
      // Built again from hour, minute and second to drop the milliseconds.
      q.FieldByName(QStringLiteral("hrEmissao")).SetValue(QTime(agora.hour(), agora.minute(), agora.second()));
    }
  }
  Campos->Mostrar();
  // The payment types start on the stored ones, else on the first.
  for (TComboBoxEx2* c : {cbTipoPgEnt, cbTipoPgPar})
    if (c->currentIndex() < 0 && c->count() > 0 && !fLeitura) c->setCurrentIndex(0);
  // Without the flag, showing the stored count would count as a change by the clerk and put the
  // default interval in the record.
  fMudandoParcelas = true;
  spParcelas->setValue(q.FieldByName(QStringLiteral("qtdeParcelas")).AsInteger());
  fMudandoParcelas = false;
  (fLeitura ? rbFinalizado : rbAberto)->setChecked(true);
  {
    // Signals are blocked so that AplicarEntrada() does not run while loading; it could zero the
    // down payment and recalculate. The two enabled states it would have set are therefore set by
    // hand below.
    const QSignalBlocker b(cbEntrada);
    // Only a stored "S" selects "SIM"; a new order, whose field is still empty, starts on "NÃO".
    cbEntrada->setCurrentIndex(q.FieldByName(QStringLiteral("entrada")).AsString() == QLatin1String("S") ? 0 : 1);
  }
  cbTipoPgEnt->setEnabled(cbEntrada->currentIndex() == 0);
  edtVEntrada->setEnabled(cbEntrada->currentIndex() == 0);
  MostrarTotais();
  if (fLeitura) {
    // A finished order is only looked at.
    if (Editando(ZQMestre)) q.Cancel();
    // BtnAddClick(), BtnOkClick() and SetFornecedor() also test fLeitura, so the rule does not
    // rest on these buttons alone.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnAdd, BtnDelete, BtnEdit, BtnOk, btnFornecedor, rbAberto, rbFinalizado})
      w->setEnabled(false);
    TravarEditor(dbeDtEmissao);
    TravarEditor(dbeHrEmissao);
  }
}

// Puts an open order back in edit state whenever the window becomes active and sums it again, so
// lines stored meanwhile in the item form show up in the total.
void TfmdCompras::FormActivate() {
  TfmdMestreDetalhe::FormActivate();
  if (fLeitura || !ZQMestre || !ZQMestre->Active()) return;
  // An empty dataset has no record to edit, so it is left as it is.
  if (!Editando(ZQMestre) && !ZQMestre->IsEmpty()) ZQMestre->Edit();
  Recalcular();
}

void TfmdCompras::AplicarEntrada() {
  const bool sim = cbEntrada->currentIndex() == 0;
  cbTipoPgEnt->setEnabled(sim);
  edtVEntrada->setEnabled(sim);
  if (!Editando(ZQMestre)) return;
  // Without a down payment the stored amount must be zero, not whatever was typed before the
  // choice changed.
  if (!sim) ZQMestre->FieldByName(QStringLiteral("vEntrada")).SetAsCurrency(Currency());
  Recalcular();
}

// Refreshes total and instalment value in the record, then on screen. Outside edit or insert state
// it does nothing, so callers need not check first.
void TfmdCompras::Recalcular() {
  if (!Editando(ZQMestre)) return;
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  const TField& id = q.FieldByName(QStringLiteral("idCompra"));
  // The total is asked of the database and not added up from the grid, so a line counts once it is
  // stored. An order with no key yet has no stored lines to sum, and its total is zero.
  const Currency total = id.IsNull() ? Currency() : TotalDoPedido(fConexao, id.AsLargeInt());
  q.FieldByName(QStringLiteral("vTotal")).SetAsCurrency(total);
  const int parcelas = q.FieldByName(QStringLiteral("qtdeParcelas")).AsInteger();
  // The combo decides, not the field: an amount left in vEntrada is ignored while "NÃO" is
  // selected.
  const Currency entrada = cbEntrada->currentIndex() == 0 ? MoedaDoCampo(q, "vEntrada") : Currency();
  const Currency parcela = ValorParcela(total, entrada, parcelas);
  q.FieldByName(QStringLiteral("vParcela")).SetAsCurrency(parcela);
  Campos->Mostrar();
  MostrarTotais();
}

// Fills the unbound total editors from the fields. Two decimals are used for display only; the
// fields keep their own precision. It also works outside edit state, which a finished order needs.
void TfmdCompras::MostrarTotais() {
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->State() == TDataSetState::dsInactive) return;
  const Currency total = MoedaDoCampo(*ZQMestre, "vTotal");
  dbeTotal->setText(total.ToString(2));
  dbeTotalParcelamento->setText(total.ToString(2));
  edtVParcela->setText(MoedaDoCampo(*ZQMestre, "vParcela").ToString(2));
}

// Here the typed interval sets the number of instalments, the reverse of the spin box, where the
// number sets the interval.
void TfmdCompras::IntervaloSaida() {
  if (!Editando(ZQMestre)) return;
  // The count is taken from the cleaned text, and the same text goes to the field and the editor,
  // so all three agree.
  const QString limpo = LimparIntervalo(edtIntervalo->text());
  const int parcelas = ParcelasDoIntervalo(limpo);
  ZQMestre->FieldByName(QStringLiteral("intervalo")).SetAsString(limpo);
  ZQMestre->FieldByName(QStringLiteral("qtdeParcelas")).SetAsInteger(parcelas);
  edtIntervalo->setText(limpo);
  // Keeps the spin box's slot from answering with the default interval, which would wipe out what
  // was just typed.
  fMudandoParcelas = true;
  spParcelas->setValue(parcelas);
  fMudandoParcelas = false;
  Recalcular();
}

void TfmdCompras::SetFornecedor(int id) {
  if (fLeitura || !ZQMestre || !ZQMestre->Active()) return;
  // Read before the record is put in edit state, so a failed read leaves the order as it was.
  const TFornecedor f = LerFornecedor(fConexao, id);
  if (!Editando(ZQMestre)) ZQMestre->Edit();
  TQuery& q = *ZQMestre;
  q.FieldByName(QStringLiteral("idPessoa")).SetAsInteger(f.IdPessoa);
  // The table holds pointers into f, so it must not outlive it.
  const std::pair<const char*, const QString*> campos[] = {
      {"razaoSocial", &f.RazaoSocial}, {"cpfCnpj", &f.CpfCnpj},   {"rgIe", &f.RgIe},      {"uf", &f.UF},
      {"cidade", &f.Cidade},           {"bairro", &f.Bairro},     {"logradouro", &f.Logradouro},
      {"numero", &f.Numero},           {"complemento", &f.Complemento}, {"cep", &f.Cep}, {"tel", &f.Tel},
      {"cel", &f.Cel},                 {"email", &f.Email}};
  // The supplier's data is copied into the order's own fields; a dataset that lacks one of them
  // simply skips it.
  for (const auto& [campo, valor] : campos)
    if (TField* c = q.FindField(QString::fromLatin1(campo))) c->SetAsString(*valor);
  Campos->Mostrar();
}

// Gate before adding a line or saving: on true the dataset is in edit or insert state and holds
// the header as typed. On false a message may have been shown, and the caller must stop.
bool TfmdCompras::ChecarCabecalho() {
  if (!ZQMestre || !ZQMestre->Active()) return false;
  if (!Editando(ZQMestre)) ZQMestre->Edit();
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  TPedidoCompra p;
  p.DtEmissao = q.FieldByName(QStringLiteral("dtEmissao")).IsNull() ? QDate() : q.FieldByName(QStringLiteral("dtEmissao")).AsDate();
  p.HrEmissao = q.FieldByName(QStringLiteral("hrEmissao")).IsNull() ? QTime()
                                                                    : q.FieldByName(QStringLiteral("hrEmissao")).Value().toTime();
  // The time can also arrive as text that does not convert directly. The first eight characters
  // are enough: "14:05:09.000" is cut to "14:05:09" and then parsed.
  if (!p.HrEmissao.isValid() && !q.FieldByName(QStringLiteral("hrEmissao")).AsString().isEmpty())
    p.HrEmissao = QTime::fromString(q.FieldByName(QStringLiteral("hrEmissao")).AsString().left(8), QStringLiteral("HH:mm:ss"));
  p.IdPessoa = q.FieldByName(QStringLiteral("idPessoa")).AsInteger();
  const QString r = VerificarCabecalho(p);
  if (!r.isEmpty()) {
    // After the message, focus goes to the first gap in the order date, time, supplier.
    Erro(this, r);
    (!p.DtEmissao.isValid() ? static_cast<QWidget*>(dbeDtEmissao)
                            : !p.HrEmissao.isValid() ? static_cast<QWidget*>(dbeHrEmissao) : static_cast<QWidget*>(btnFornecedor))
        ->setFocus();
    return false;
  }
  // These two controls are not bound to fields, so without this copy the choice and the count on
  // screen could miss the record.
  q.FieldByName(QStringLiteral("entrada")).SetAsString(cbEntrada->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"));
  q.FieldByName(QStringLiteral("qtdeParcelas")).SetAsInteger(spParcelas->value());
  return true;
}

// Starts a new line, but only under a header that passes the check. The line number is prepared
// here because the item form has no view of the other lines.
void TfmdCompras::BtnAddClick(QObject* Sender) {
  auto* b = qobject_cast<QPushButton*>(Sender);
  if (fLeitura || (b && !FormBase::Utilizavel(b))) {
    TfmdMestreDetalhe::BtnAddClick(Sender);  // the base's refusal
    return;
  }
  if (!ChecarCabecalho()) return;
  int proximo = 1;
  if (ZQDetalhe && ZQDetalhe->Active() && !ZQDetalhe->IsEmpty()) {
    ZQDetalhe->Last();
    proximo = ZQDetalhe->FieldByName(QStringLiteral("idItem")).AsInteger() + 1;
  }
  // Must be set before the base call, which starts the new line that will take this number.
  ProximoItem() = proximo;
  TfmdMestreDetalhe::BtnAddClick(Sender);
}

void TfmdCompras::BtnDeleteClick(QObject* Sender) {
  TfmdMestreDetalhe::BtnDeleteClick(Sender);
  // Runs even if the deletion was declined; the sum then gives the same total again.
  Recalcular();
}

// Returns false when the clerk chooses not to finish now. On true, f carries the answer, or keeps
// its default when no imported note matches.
bool TfmdCompras::PerguntarRecebidas(TFinalizacao& f) {
  // Goods of this order the supplier's imported notes already brought in
  // are not entered a second time unless the clerk says so.
  std::vector<std::int64_t> produtos;
  // Collects the products by walking the detail dataset, which leaves its cursor at the end. Lines
  // without a product are skipped and repeated products are passed on as they are.
  if (ZQDetalhe && ZQDetalhe->Active())
    for (ZQDetalhe->First(); !ZQDetalhe->Eof(); ZQDetalhe->Next())
      if (!ZQDetalhe->FieldByName(QStringLiteral("idProduto")).IsNull())
        produtos.push_back(ZQDetalhe->FieldByName(QStringLiteral("idProduto")).AsLargeInt());
  TQuery& q = *ZQMestre;
  const QDate data = q.FieldByName(QStringLiteral("dtEmissao")).IsNull() ? QDate() : q.FieldByName(QStringLiteral("dtEmissao")).AsDate();
  const std::vector<Compras::TRecebidoPorNota> recebidos =
      Compras::RecebidoPorNotas(fConexao, q.FieldByName(QStringLiteral("idCompra")).AsLargeInt(),
                                q.FieldByName(QStringLiteral("idPessoa")).AsInteger(), data, produtos);
  if (recebidos.empty()) return true;
  const int r = Mensagem(Compras::MensagemRecebidoPorNotas(recebidos) +
                             QStringLiteral("\r\rSim: finalizar o pedido sem dar entrada de novo.\rNão: dar entrada só no "
                                            "que nenhuma nota trouxe.\rCancelar: não finalizar agora."),
                         windowTitle(), MB::YESNOCANCEL | MB::ICONQUESTION);
  // Yes closes the order without a new stock entry, No enters just what the notes did not bring.
  // Every other result, closing the box included, means do not finish.
  if (r == IDYES) f.Recebidas = Compras::TEntradaRecebida::Fechar;
  else if (r == IDNO) f.Recebidas = Compras::TEntradaRecebida::Restante;
  else return false;
  return true;
}

// Saves an open order through the base class, or finishes it when "Finalizado" is marked. All
// questions and checks come before the first write, so backing out of any of them leaves the order
// unfinished.
void TfmdCompras::BtnOkClick(QObject* Sender) {
  auto* b = qobject_cast<QPushButton*>(Sender);
  // In a finished order, or with an unusable button, OK just closes the window and writes nothing.
  if (fLeitura || (b && !FormBase::Utilizavel(b))) {
    close();
    return;
  }
  if (!ChecarCabecalho()) return;
  Recalcular();
  // An order that stays open needs neither stock location nor payment data, so the checks below
  // are skipped.
  if (!rbFinalizado->isChecked()) {
    TfmdMestreDetalhe::BtnOkClick(Sender);
    return;
  }
  TFinalizacao f;
  f.IdEstoque = CodigoCombo(cbEstoque);
  f.IdNatOp = CodigoCombo(cbNatOp);
  f.IdCaixa = CodigoCombo(cbCaixa);
  f.CodContaCaixa = CodigoEntreColchetes(cbContaCaixa->currentText());
  // The code is read only when an item is selected; otherwise an empty text goes to the check.
  f.CodTipoPgEntrada = cbTipoPgEnt->currentIndex() >= 0 ? cbTipoPgEnt->GetCode().toString() : QString();
  f.CodTipoPgParcela = cbTipoPgPar->currentIndex() >= 0 ? cbTipoPgPar->GetCode().toString() : QString();
  if (f.IdEstoque <= 0) {
    Erro(this, QStringLiteral("Selecione um Estoque"));
    cbEstoque->setFocus();
    return;
  }
  f.GerarContas = Mensagem(QStringLiteral("Deseja gerar o contas a pagar?"), windowTitle(), MB::YESNO | MB::ICONQUESTION,
                           true) == IDYES;
  TQuery& q = *ZQMestre;
  // The down payment counts as zero while "NÃO" is selected, the same rule as in Recalcular().
  const TRecusa rc =
      VerificarFinalizacao(fConexao, f, cbEntrada->currentIndex() == 0 ? MoedaDoCampo(q, "vEntrada") : Currency(), spParcelas->value());
  if (rc) {
    // A refusal may come without a message; finishing then stops without showing one here.
    if (!rc.Mensagem.isEmpty()) rc.Erro ? Erro(this, rc.Mensagem) : Informacao(this, rc.Mensagem);
    // The field to correct is recognised by the start of the message, so rewording that message
    // would lose the jump to the amount.
    if (rc.Mensagem.startsWith(QStringLiteral("A entrada"))) edtVEntrada->setFocus();
    return;
  }
  if (!PerguntarRecebidas(f)) return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // Remembered before the work starts: if a transaction was already open, its owner ends it, and
  // neither COMMIT nor ROLLBACK is sent from here.
  const bool unidade = TransacaoAberta();
  try {
    // Stored open, then finished, in one unit: a failure keeps neither.
    bool gravado = false;
    // The callback stores the order and hands its key to the finishing step, or 0 when the save
    // was refused. gravado carries that refusal out, since it comes without an exception.
    FinalizarNaTransacao(fConexao, f, [&q, &gravado]() -> std::int64_t {
      q.FieldByName(QStringLiteral("status")).SetAsString(QStringLiteral("A"));
      if (!sttSalvar(q)) return 0;
      gravado = true;
      return q.FieldByName(QStringLiteral("idCompra")).AsLargeInt();
    });
    if (!gravado) {
      // Back to edit state, so the clerk can correct the order and try again in the same window.
      if (!Editando(ZQMestre)) q.Edit();
      return;
    }
    if (!unidade) FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
  } catch (const std::exception& e) {
    if (!unidade) FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("ROLLBACK"));
    // The save may already have taken the record out of edit state before a later step failed, so
    // it is reopened for correction.
    if (!Editando(ZQMestre)) q.Edit();
    Erro(this, MensagemDe(e));
    return;
  }
  // Reached only when the order was stored and finished without an error; the base then does its
  // usual work for the button.
  TfmdMestreDetalhe::BtnOkClick(Sender);
}

// ---------------------------------------------------------------- list

TlstCompras::TlstCompras(QSqlDatabase conexao, TQuery* pedidos) : fConexao(conexao), fPedidos(pedidos) {
  setWindowTitle(QStringLiteral("Lista de Pedidos de Compras"));
  setProperty("GrupoAcesso", QStringLiteral("Compras"));
  zqCompras = new TQuery(this);
  zqCompras->SetConnection(conexao);
  zqCompras->SetSQL(SQLListaCompras());
  auto* v = new QVBoxLayout(this);
  const TFiltroPeriodo filtro =
      BarraPeriodo(this, v, {QStringLiteral("Todos"), QStringLiteral("[A] Aberto"), QStringLiteral("[F] Finalizado")}, 1,
                   [this] { Filtrar(); });
  dtpInicio = filtro.Inicio;
  dtpFim = filtro.Fim;
  cbSituacao = filtro.Situacao;
  Grade = new QTableView(this);
  // The model passes each row's Status to this function: "F" rows turn dark green, the others keep
  // the default style.
  Grade->setModel(new TModeloEstilo(zqCompras, QStringLiteral("Status"),
                                    [](const QString& st) {
                                      TEstiloLinha e;
                                      if (st == QLatin1String("F")) e.Cor = QColor(Qt::darkGreen);
                                      return e;
                                    },
                                    Grade));
  Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(Grade, 1);
  auto* b = new QHBoxLayout;
  BtnPrint = Botao(this, b, "BtnPrint", "Imprimir");
  BtnLocalizar = Botao(this, b, "BtnLocalizar", "Buscar");
  b->addStretch();
  BtnAdd = Botao(this, b, "BtnAdd", "Adicionar");
  BtnEdit = Botao(this, b, "BtnEdit", "Editar");
  BtnDelete = Botao(this, b, "BtnDelete", "Apagar");
  QPushButton* sair = Botao(this, b, "BtnOk", "Sair");
  v->addLayout(b);
  // Without the shared order dataset there is nothing to open a form on, so the list can still
  // search, print and delete but not add or edit.
  BtnAdd->setEnabled(fPedidos != nullptr);
  BtnEdit->setEnabled(fPedidos != nullptr);
  connect(BtnAdd, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Abrir(true); }); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Abrir(false); }); });
  connect(Grade, &QTableView::doubleClicked, this, [this] {
    // A double click follows the Edit button, so whatever disables the button also blocks this way
    // in.
    if (BtnEdit->isEnabled()) FormBase::Protegido([this] { Abrir(false); });
  });
  connect(BtnDelete, &QPushButton::clicked, this, [this] { BtnDeleteClick(); });
  connect(BtnLocalizar, &QPushButton::clicked, this, [this] {
    IrPara(zqCompras, Grade, QStringLiteral("Código"), Buscar(this, fConexao, SQLBuscaCompras()));
  });
  connect(BtnPrint, &QPushButton::clicked, this, [this] {
    // Checked again on the click, because creating the window needs a current order as well as a
    // registered report.
    if (Atual() == 0 || !RelatorioRegistrado(kRelatorioCompra)) return;
    MDIGlobal->CriaForm(kRelatorioCompra);
    if (QWidget* r = MDIGlobal->FormCriado()) {
      // The order number has to be set before BtnPrintClick is invoked, as it is the only thing
      // that tells the report which order to print.
      r->setProperty("sID", QString::number(Atual()));
      QMetaObject::invokeMethod(r, "BtnPrintClick");
    }
  });
  connect(sair, &QPushButton::clicked, this, &QWidget::close);
  // The selection model exists only once setModel() has been called. A later setModel() would
  // create a new one and drop this link.
  connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    // Rows count from 0 and record numbers from 1, so grid row 0 is record 1. This keeps the
    // dataset on the highlighted row, which Atual() and the delete button rely on.
    if (i.isValid()) zqCompras->SetRecNo(i.row() + 1);
  });
}

void TlstCompras::FormCreate() {
  BtnPrint->setEnabled(RelatorioRegistrado(kRelatorioCompra));
  Filtrar();
}

void TlstCompras::Filtrar() {
  AplicarFiltro(this, zqCompras,
                FiltroCompras(dtpInicio->date(), dtpFim->date(), CodigoEntreColchetes(cbSituacao->currentText())));
}

// Callers take 0 to mean that there is no current order.
std::int64_t TlstCompras::Atual() const { return ChaveAtual(zqCompras, QStringLiteral("Código")); }

// Opens the shared order form on one order or on a new one, and passes Filtrar() along as a
// callback so that the list can be refreshed.
void TlstCompras::Abrir(bool novo) {
  if (!fPedidos) return;
  // A new order uses 0 for the filter, which is why 0 counts as "no record" only when editing.
  const std::int64_t id = novo ? 0 : Atual();
  if (!novo && id == 0) return Informacao(this, QStringLiteral("Não existe registro para exibir."));
  AbrirFichaCompartilhada(this, fPedidos, FiltroPedido(id), novo, QStringLiteral("TfmdCompras"), [this] { Filtrar(); });
}

void TlstCompras::BtnDeleteClick() {
  const std::int64_t id = Atual();
  // Finished orders are passed over without a message; only an order in another state reaches the
  // question.
  if (id == 0 || zqCompras->FieldByName(QStringLiteral("Status")).AsString() == QLatin1String("F")) return;
  if (!Pergunta(this, QStringLiteral("Deseja apagar o registro atual?"))) return;
  // Checked after the question and before anything is deleted; on false the order stays.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  try {
    ApagarPedidoCompra(fConexao, id);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  // Refreshed after a failure too, so the grid shows what is really stored.
  Filtrar();
}

// Closes the list's own query only; the shared order dataset is left to its owner.
void TlstCompras::AoFechar() { zqCompras->Close(); }
