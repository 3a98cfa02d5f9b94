/*
 * Lets the cashier split a sale's total over up to ten payment types, the customer's store credit
 * and three deferred rows, then charges the card lines and hands the result to the sale. SetVenda
 * has to come first: it loads the payment types and fills the boxes. The boxes hold the working
 * amounts, and each edit runs a recalculation that derives total, change and deferred sum from
 * their text. Pagar turns the boxes into lines of the payment list, checks them, charges the cards
 * one by one and accepts the dialog only when each card line went through. Lines already paid stay
 * marked, so a new attempt resumes where the last one stopped.
 */
#include "sale/screen/UfrmFinalizaVendaBalcao.h"

#include "shell/forms/DataDigitada.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uClassErrors.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidacao.h"
#include "core/uHelpers.h"
#include "finance/Blo/Diferenca.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/records/uBloFormaPgto.h"
#include "sale/records/uCalculo.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/screen/UCartaoComum.h"
#include "sale/screen/UfrmPGPos.h"
#include "sale/screen/UfrmPGTef.h"
#include "shell/UConfig.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"
#include "tef/uTEF.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QShowEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// Marks a box that is not in use. EmUso tests for it and ValorDe counts such a box as zero, so
// sums can run over all boxes without asking which ones are open.
const QString kNaoUsado = QStringLiteral("*");
const QString kSemForma = QStringLiteral("-----------------------------------------");

bool EmUso(const QLineEdit* e) { return e->text() != kNaoUsado; }
// An unused box gives zero, the same as a box holding "0,00"; code that must tell the two apart
// has to call EmUso as well.
Currency ValorDe(const QLineEdit* e) { return EmUso(e) ? TStrHelper::ToCurrencyDef(e->text().trimmed()) : Currency(); }
// "12,50": two decimals, no thousands separator.
QString DuasCasas(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffFixed, 2); }
QString Moeda(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2); }
Currency Arredondar2(Currency v) { return Currency::FromDoubleHalfEven(TCalculo::Arredondamento(v.ToDouble(), -2)); }

// Selects the whole text on a click.
class TSelecionarAoClicar : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // It acts on the release because the press places the cursor and would undo an earlier
    // selection.
    if (e->type() == QEvent::MouseButtonRelease)
      if (auto* l = qobject_cast<QLineEdit*>(o)) l->selectAll();
    // The event goes on to the line edit, which still has to finish its own mouse handling.
    return false;
  }
};

// Builds every amount box of the form, so validation, limits and select-on-click are the same in
// all of them. The box belongs to its parent widget and the validator to the box. The filter is
// shared, and must live as long as the boxes do.
QLineEdit* CampoValor(QWidget* pai, const QString& nome, QObject* filtro) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Digits, the comma and the points of a typed amount (backspace edits as
  // usual); "*" is set by the form itself.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*|\\*")), e));
  e->installEventFilter(filtro);
  // Amounts: two places, never negative; the keypad's decimal key types the comma.
  EditEx::TornarNumerica(e, 2, 0, 999999999);
  // A code read into an amount is no amount: refused, and its Enter pays nothing.
  TCaixaQuantidade::Vigiar(e, Currency(999999999), {}, true);
  return e;
}

QLabel* Rotulo(QWidget* pai, const QString& texto, const QString& nome = QString()) {
  auto* l = new QLabel(texto, pai);
  if (!nome.isEmpty()) l->setObjectName(nome);
  return l;
}

}  // namespace

QColor TfrmFinalizaVendaBalcao::CorLinhaPaga() { return QColor(0xD7, 0xE4, 0xF2); }

TfrmFinalizaVendaBalcao::TfrmFinalizaVendaBalcao(QSqlDatabase conexao, QWidget* parent)
    : QDialog(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmFinalizaVendaBalcao"));
  setWindowTitle(QStringLiteral("Fechar Venda"));
  setProperty("GrupoAcesso", QStringLiteral("Finalizar Venda Balção"));
  QFont f(QStringLiteral("Serif"));
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(16);
  f.setBold(true);
  setFont(f);
  MontarTela();
  bValRec1Informado = false;
  // Keys pressed in the form go to TeclaForm; keyPressEvent below keeps QDialog's own handling of
  // Enter and Escape out of the way.
  new FormBase::TTeclasForm(this, [this](QKeyEvent* k) { return TeclaForm(k); });
}

TfrmFinalizaVendaBalcao::~TfrmFinalizaVendaBalcao() = default;

// Creates all widgets and wires them, once, from the constructor. The last call clears the screen
// and touches nearly every widget, so new ones have to be created before it.
void TfrmFinalizaVendaBalcao::MontarTela() {
  auto* filtro = new TSelecionarAoClicar(this);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  raiz->setSpacing(4);

  // Surcharge, discount, seller and the sale total.
  PanelValor = new QGroupBox(this);
  PanelValor->setObjectName(QStringLiteral("PanelValor"));
  auto* gv = new QGridLayout(PanelValor);
  edtpAcrescimo = CampoValor(PanelValor, QStringLiteral("edtpAcrescimo"), filtro);
  edtvAcrescimo = CampoValor(PanelValor, QStringLiteral("edtvAcrescimo"), filtro);
  edtpDesconto = CampoValor(PanelValor, QStringLiteral("edtpDesconto"), filtro);
  edtvDesconto = CampoValor(PanelValor, QStringLiteral("edtvDesconto"), filtro);
  gv->addWidget(Rotulo(PanelValor, QStringLiteral("Percentual (%)")), 0, 1);
  gv->addWidget(Rotulo(PanelValor, QStringLiteral("Valor($)")), 0, 2);
  gv->addWidget(Rotulo(PanelValor, QStringLiteral("Acréscimo:")), 1, 0);
  gv->addWidget(edtpAcrescimo, 1, 1);
  gv->addWidget(edtvAcrescimo, 1, 2);
  gv->addWidget(Rotulo(PanelValor, QStringLiteral("Desconto:")), 2, 0);
  gv->addWidget(edtpDesconto, 2, 1);
  gv->addWidget(edtvDesconto, 2, 2);
  gv->addWidget(Rotulo(PanelValor, QStringLiteral("Vendedor:")), 3, 0);
  edtVendedor = new QLineEdit(PanelValor);
  edtVendedor->setObjectName(QStringLiteral("edtVendedor"));
  edtVendedor->setReadOnly(true);
  edtVendedor->setFocusPolicy(Qt::NoFocus);
  btnVendedor = new QPushButton(QStringLiteral("..."), PanelValor);
  btnVendedor->setObjectName(QStringLiteral("btnVendedor"));
  // Auto-default buttons of a QDialog are clicked by Enter. With this off, Enter is left to
  // TeclaForm, which decides between paying and moving on.
  btnVendedor->setAutoDefault(false);
  btnVendedor->setFixedWidth(36);
  auto* hv = new QHBoxLayout;
  hv->addWidget(edtVendedor, 1);
  hv->addWidget(btnVendedor);
  gv->addLayout(hv, 3, 1, 1, 2);
  LabelValor = Rotulo(PanelValor, QStringLiteral("0,00"), QStringLiteral("LabelValor"));
  LabelValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  {
    QFont fv = LabelValor->font();
    fv.setPixelSize(36);
    LabelValor->setFont(fv);
    QPalette p = LabelValor->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    LabelValor->setPalette(p);
  }
  gv->addWidget(LabelValor, 0, 3, 4, 1);
  gv->setColumnStretch(3, 1);
  raiz->addWidget(PanelValor);

  // The cash side: ten payment types and the store credit.
  PanelAVista = new QGroupBox(this);
  PanelAVista->setObjectName(QStringLiteral("PanelAVista"));
  auto* ga = new QGridLayout(PanelAVista);
  ga->setVerticalSpacing(2);
  ga->addWidget(Rotulo(PanelAVista, QStringLiteral("A VISTA:")), 0, 0);
  labelAVista = Rotulo(PanelAVista, QStringLiteral("0,00"), QStringLiteral("labelAVista"));
  ga->addWidget(labelAVista, 0, 1, 1, 3);
  for (int i = 0; i < 10; ++i) {
    lFormaPag[i] = Rotulo(PanelAVista, kSemForma, QStringLiteral("lFormaPag%1").arg(i + 1));
    edtValRec[i] = CampoValor(PanelAVista, QStringLiteral("edtValRec%1").arg(i + 1), filtro);
    edtValRec[i]->setFixedWidth(110);
    // Two columns of five: index 7 gives row 3, with its label in grid column 2 and its box in
    // column 3. Row 0 holds the heading.
    const int linha = 1 + i % 5, coluna = i < 5 ? 0 : 2;
    ga->addWidget(lFormaPag[i], linha, coluna);
    ga->addWidget(edtValRec[i], linha, coluna + 1);
    QLineEdit* e = edtValRec[i];
    // textEdited fires for typing only, not for setText. The recalculation can therefore rewrite
    // boxes without setting off another one.
    connect(e, &QLineEdit::textEdited, this, [this, e] { edtValRecChange(e); });
  }
  ga->setColumnStretch(0, 1);
  ga->setColumnStretch(2, 1);
  lblMsgCredito = Rotulo(PanelAVista, QStringLiteral("Crédito disponível R$ 0,00"), QStringLiteral("lblMsgCredito"));
  edtValCredito = CampoValor(PanelAVista, QStringLiteral("edtValCredito"), filtro);
  edtValCredito->setFixedWidth(110);
  edtValCredito->setText(QStringLiteral("0,00"));
  ga->addWidget(lblMsgCredito, 6, 0, 1, 3, Qt::AlignRight);
  ga->addWidget(edtValCredito, 6, 3);
  connect(edtValCredito, &QLineEdit::textEdited, this, [this] {
    // Without an identified customer the credit box is hidden and left out of the totals.
    if (fClienteIdentificado) edtValRecChange(edtValCredito);
  });
  raiz->addWidget(PanelAVista);

  // The deferred rows.
  PanelPrazo = new QGroupBox(this);
  PanelPrazo->setObjectName(QStringLiteral("PanelPrazo"));
  auto* gp = new QGridLayout(PanelPrazo);
  gp->setVerticalSpacing(2);
  gp->addWidget(Rotulo(PanelPrazo, QStringLiteral("A PRAZO:")), 0, 0);
  LabelAprazo = Rotulo(PanelPrazo, QStringLiteral("0,00"), QStringLiteral("LabelAprazo"));
  gp->addWidget(LabelAprazo, 0, 1, 1, 3);
  for (int n = 0; n < 3; ++n) {
    TLinhaPrazo& p = Prazo[n];
    const QString s = QString::number(n + 1);
    p.lTipoPagamento = Rotulo(PanelPrazo, QStringLiteral("Tipo Pagamento"), QStringLiteral("lTipoPagamento") + s);
    p.cbTipoPG = new QComboBox(PanelPrazo);
    p.cbTipoPG->setObjectName(QStringLiteral("cbTipoPG") + s);
    p.cbTipoPG->setMinimumWidth(220);
    p.lQtdeParc = Rotulo(PanelPrazo, QStringLiteral("Qtde. Parc."), QStringLiteral("lQtdeParc") + s);
    p.seQtde = new QSpinBox(PanelPrazo);
    EditEx::TornarInteira(p.seQtde);
    p.seQtde->setObjectName(QStringLiteral("seQtde") + s);
    p.seQtde->setRange(1, 99);
    p.lValor = Rotulo(PanelPrazo, QStringLiteral("Valor"), QStringLiteral("lValor") + s);
    p.edtValPrazo = CampoValor(PanelPrazo, QStringLiteral("edtValPrazo") + s, filtro);
    p.lData = Rotulo(PanelPrazo, QStringLiteral("Data Pagamento"), QStringLiteral("lData") + s);
    p.dtpVencimento = new QDateEdit(PanelPrazo);
    p.dtpVencimento->setObjectName(QStringLiteral("dtpVencimento") + s);
    p.dtpVencimento->setCalendarPopup(true);
    p.dtpVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The box holds the instalment's due date, whatever its label reads.
    p.dtpVencimento->setProperty("NomeCampo", QStringLiteral("Vencimento da Parcela"));
    const int linha = 1 + 2 * n;
    gp->addWidget(p.lTipoPagamento, linha, 0);
    gp->addWidget(p.lQtdeParc, linha, 1);
    gp->addWidget(p.lValor, linha, 2);
    gp->addWidget(p.lData, linha, 3);
    gp->addWidget(p.cbTipoPG, linha + 1, 0);
    gp->addWidget(p.seQtde, linha + 1, 1);
    gp->addWidget(p.edtValPrazo, linha + 1, 2);
    gp->addWidget(p.dtpVencimento, linha + 1, 3);
    QLineEdit* e = p.edtValPrazo;
    connect(e, &QLineEdit::textEdited, this, [this, e] { edtValRecChange(e); });
  }
  gp->setColumnStretch(0, 1);
  cbImprimirPromissoria = new QCheckBox(QStringLiteral("Imprimir promissória"), PanelPrazo);
  cbImprimirPromissoria->setObjectName(QStringLiteral("cbImprimirPromissoria"));
  gp->addWidget(cbImprimirPromissoria, 7, 0, 1, 4);
  raiz->addWidget(PanelPrazo);

  // Footer.
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(Rotulo(this, QStringLiteral("TOTAL:")));
  edtTotal = new QLineEdit(this);
  edtTotal->setObjectName(QStringLiteral("edtTotal"));
  rodape->addWidget(edtTotal);
  rodape->addWidget(Rotulo(this, QStringLiteral("TROCO:")));
  edtTroco = new QLineEdit(this);
  edtTroco->setObjectName(QStringLiteral("edtTroco"));
  rodape->addWidget(edtTroco);
  for (QLineEdit* e : {edtTotal, edtTroco}) {
    e->setReadOnly(true);
    // Tab and Enter pass over the two results, so focus moves only between things the cashier can
    // change.
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(130);
  }
  rodape->addStretch();
  BtnPagar = new QPushButton(QStringLiteral("F12 PAGAR"), this);
  BtnPagar->setObjectName(QStringLiteral("BtnPagar"));
  BtnPagar->setToolTip(QStringLiteral("Finaliza Cupom"));
  BtnCancel = new QPushButton(QStringLiteral("CANCELAR"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  BtnCancel->setToolTip(QStringLiteral("Cancela cupom"));
  for (QPushButton* b : {BtnPagar, BtnCancel}) {
    // Neither button may react to Enter by itself, or the cover test in TeclaForm would be
    // bypassed.
    b->setAutoDefault(false);
    b->setMinimumSize(130, 40);
    rodape->addWidget(b);
  }
  raiz->addLayout(rodape);

  // Leaving a field (its OnExit) is seen by eventFilter.
  for (QLineEdit* e : {edtpAcrescimo, edtvAcrescimo, edtpDesconto, edtvDesconto, edtValCredito}) e->installEventFilter(this);
  for (QLineEdit* e : edtValRec) e->installEventFilter(this);
  for (TLinhaPrazo& p : Prazo) p.edtValPrazo->installEventFilter(this);
  connect(btnVendedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendedorClick(); }); });
  connect(BtnPagar, &QPushButton::clicked, this, [this] { BtnPagarClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  setMinimumWidth(705);
  LimparTelaPagamento();
}

// ---- Opening ----

void TfrmFinalizaVendaBalcao::LimparTelaPagamento() {
  // Puts the form in its state without a sale: each payment box disabled and marked unused.
  // SetVenda calls this before opening the boxes it needs, so nothing of an earlier sale remains
  // in them.
  for (int i = 0; i < 10; ++i) {
    lFormaPag[i]->setText(kSemForma);
    edtValRec[i]->setEnabled(false);
    edtValRec[i]->setText(kNaoUsado);
  }
  for (TLinhaPrazo& p : Prazo) {
    for (QWidget* w : std::initializer_list<QWidget*>{p.lTipoPagamento, p.cbTipoPG, p.lQtdeParc, p.seQtde, p.lValor,
                                                      p.edtValPrazo, p.lData, p.dtpVencimento})
      w->setEnabled(false);
    // With no entry selected currentData() is invalid, which Pagar and PrazoDoCliente read as a
    // row without a payment type.
    p.cbTipoPG->setCurrentIndex(-1);
    p.seQtde->setValue(1);
    p.edtValPrazo->setText(kNaoUsado);
    p.dtpVencimento->setDate(QDate::currentDate());
  }
  // Percentages start at "0"; amounts of money show their two places.
  for (QLineEdit* e : {edtpAcrescimo, edtpDesconto}) e->setText(QStringLiteral("0"));
  for (QLineEdit* e : {edtvAcrescimo, edtvDesconto}) e->setText(QStringLiteral("0,00"));
  edtVendedor->clear();
  for (QLabel* l : {LabelValor, labelAVista}) l->setText(QStringLiteral("0,00"));
  edtTotal->setText(QStringLiteral("0,00"));
  edtTroco->setText(QStringLiteral("0,00"));
}

// Amount of the sale before the surcharge and discount typed in this form, which the callers add
// and subtract themselves. Zero while no sale is set.
Currency TfrmFinalizaVendaBalcao::TotalVenda() const {
  return fVenda ? fVenda->GetDados()->GetTotal(true, true, true) : Currency();
}

// Number of types that have a box. With twelve types loaded it returns 10, and the last two appear
// neither in a box nor in the deferred lists, as SetVenda fills both in the same loop.
int TfrmFinalizaVendaBalcao::NumeroCamposAVista() const { return std::min(fQtdeTipos, 10); }

// Binds the form to a sale and prepares a first proposal: the whole amount in the first box, or
// split with the store credit. It throws on a null sale. The order counts: a default customer is
// set before the credit is loaded, and the boxes are filled before the final recalculation reads
// them.
void TfrmFinalizaVendaBalcao::SetVenda(TVenda* venda) {
  fVenda = venda;
  if (!fVenda) throw EParamError(QStringLiteral("Informe a venda"));
  LimparTelaPagamento();
  TVendaDto& v = *fVenda->GetDados();
  // A sale that already has a seller keeps it, so the button is switched off.
  if (v.Vendedor && v.Vendedor->Idpessoa() > 0) {
    btnVendedor->setEnabled(false);
    edtVendedor->setText(QStringLiteral("[%1] %2").arg(v.Vendedor->Idpessoa()).arg(v.Vendedor->Razaosocial()));
  }
  cbImprimirPromissoria->setEnabled(v.Cliente && v.Cliente->Idpessoa() > 0);
  if (v.Cliente && v.Cliente->Razaosocial().isEmpty()) {
    const QString padrao =
        GetConfig(QStringLiteral("vendas"), QStringLiteral("clienteVendaBalcaoPadrao"), QString(), fConexao).toString();
    // The setting holds the customer's code in brackets; a result of zero or less leaves the
    // sale's customer as it is.
    const int id = TStrHelper::ToIntegerDef(CodigoEntreColchetes(padrao));
    if (id > 0) v.Cliente->SetIdpessoa(id);
  }

  fLstFormaPgto = TFormaPgtoBlo(fConexao).GetListaFormaPgto();
  // Taken before Pagar appends its own lines. From then on, list positions below fQtdeTipos are
  // the loaded payment types and positions from there on are copies for deferred rows or store
  // credit.
  fQtdeTipos = fLstFormaPgto->Count();
  // These pointers lead into the list that was just replaced. Kept, they would make Pagar write
  // into lines that are no longer part of the payment.
  fLinhaPrazo = {};
  fLinhaCredito = nullptr;
  fControlesNoDiario.clear();
  for (TLinhaPrazo& p : Prazo) p.cbTipoPG->clear();
  for (int i = 0; i < NumeroCamposAVista(); ++i) {
    TFormaPgtoDto* l = fLstFormaPgto->GetObject(i);
    lFormaPag[i]->setText(PreencherDireita(QStringLiteral("F%1: ").arg(i + 1), QStringLiteral(" "), 5) + l->Descricao);
    edtValRec[i]->setEnabled(true);
    edtValRec[i]->setText(QStringLiteral("0,00"));
    if (l->fTipoNFCe >= 10 && l->fTipoNFCe <= 13) continue;  // vouchers are never deferred
    // The entry carries the type's list index, since its position in the combo can differ: if type
    // 2 is skipped as a voucher, the entry at position 2 stands for type 3. Read the choice
    // through currentData(), not currentIndex().
    for (TLinhaPrazo& p : Prazo)
      p.cbTipoPG->addItem(QStringLiteral("[%1] %2").arg(l->CodTipoPg, l->Descricao), QVariant::fromValue(i));
  }
  // Adding the first item to an empty combo selects it, so the selection is taken back here; row 0
  // gets one further down.
  for (TLinhaPrazo& p : Prazo) p.cbTipoPG->setCurrentIndex(-1);

  CarregarCreditoCliente();

  const Currency total = TotalVenda();
  const Currency t = total + ValorTaxa;
  if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("PriorizarCredito"), false, fConexao).toBool()) {
    // Credit pays as much as it can and the first type takes the rest. With 100,00 due, a credit
    // of 30,00 gives 30,00 and 70,00, while a credit of 150,00 gives 100,00 and 0,00.
    const Currency credito = vCreditoDisp > t ? t : vCreditoDisp;
    edtValCredito->setText(DuasCasas(credito));
    edtValRec[0]->setText(DuasCasas(t - credito));
  } else {
    edtValRec[0]->setText(DuasCasas(t));
  }
  edtpAcrescimo->setText(TCurrencyHelper::ToStr(PercentTaxa));
  edtvAcrescimo->setText(DuasCasas(ValorTaxa));
  LabelValor->setText(DuasCasas(total));

  // The first box now holds a deliberate amount, so PreencherValRec1 leaves it alone until the
  // cashier empties it; eventFilter updates the flag on each key release there.
  bValRec1Informado = true;
  // Only the first deferred row is open at the start. SairPrazo opens the next one once a row has
  // an amount.
  HabilitarLinhaPrazo(0);
  Prazo[0].edtValPrazo->setText(QStringLiteral("0,00"));
  if (Prazo[0].cbTipoPG->count() > 0) Prazo[0].cbTipoPG->setCurrentIndex(0);
  labelAVista->setText(DuasCasas(total));
  LabelAprazo->setText(QStringLiteral("0,00"));
  for (TLinhaPrazo& p : Prazo) p.dtpVencimento->setDate(QDate::currentDate());
  // Comes last, because it derives totals and change from the boxes filled above.
  CalcularTotaisPagamento(nullptr);
}

// Looks up the customer's balance and decides whether store credit takes part at all.
// fClienteIdentificado is what the recalculation goes by; visibility only follows it.
void TfrmFinalizaVendaBalcao::CarregarCreditoCliente() {
  vCreditoDisp = Currency();
  const TVendaDto& v = *fVenda->GetDados();
  const bool identificado = v.Cliente && v.Cliente->Idpessoa() > 0;
  fClienteIdentificado = identificado;
  if (identificado) {
    Blo::Diferenca::TDiferencaBlo d(fConexao);
    vCreditoDisp = d.GetSaldo(v.Cliente->Idpessoa());
    lblMsgCredito->setText(QStringLiteral("Crédito disponível ") + Moeda(vCreditoDisp));
  }
  lblMsgCredito->setVisible(identificado);
  edtValCredito->setVisible(identificado);
  // Panel and window both grow by the same 38 pixels for the credit line: 172 to 210 and 550 to
  // 588.
  PanelAVista->setFixedHeight(identificado ? 210 : 172);
  resize(705, identificado ? 588 : 550);
}

void TfrmFinalizaVendaBalcao::HabilitarLinhaPrazo(int n) {
  TLinhaPrazo& p = Prazo[n];
  for (QWidget* w : std::initializer_list<QWidget*>{p.lTipoPagamento, p.cbTipoPG, p.lQtdeParc, p.seQtde, p.lValor,
                                                    p.edtValPrazo, p.lData, p.dtpVencimento})
    w->setEnabled(true);
}

void TfrmFinalizaVendaBalcao::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, as when a minimised window is restored.
  // Skipping them keeps the checkbox and the focus as the cashier left them.
  if (!e->spontaneous()) FormBase::Protegido([this] { FormShow(); });
}

void TfrmFinalizaVendaBalcao::FormShow() {
  FormBase::AplicarDireitos(this);
  // Used by PagaComPOS to decide whether card data may be entered later.
  bDeliveryVFPe = GetConfig(QStringLiteral("SAT"), QStringLiteral("DeliveryVFPe"), false, fConexao).toBool();
  cbImprimirPromissoria->setChecked(
      GetConfig(QStringLiteral("vendas"), QStringLiteral("habilitarPromissoria"), false, fConexao).toBool());
  // A disabled box takes no focus, so this works only if SetVenda has opened the box before the
  // dialog is shown.
  edtValRec[0]->setFocus();
  edtValRec[0]->selectAll();
}

// ---- Recalculation ----

void TfrmFinalizaVendaBalcao::CalcularTotaisPagamento(QObject* Sender) {
  // Reads all boxes, settles the difference between deferred sum and change, and writes the
  // results back. Sender is the box being typed in, or nullptr when each box may be rewritten. The
  // flag stops a nested call from working with half-updated sums.
  if (!fVenda || fRecalculando) return;
  fRecalculando = true;
  Acrecimo = ValorDe(edtvAcrescimo);
  // ValorTaxa goes to the sale as its own figure in Pagar, so it has to follow a surcharge box the
  // cashier has changed.
  if (TaxaServico && ValorTaxa > Currency()) ValorTaxa = Acrecimo;
  Desconto = ValorDe(edtvDesconto);
  avista = Currency();
  for (QLineEdit* e : edtValRec) avista += ValorDe(e);
  vCredito = fClienteIdentificado ? ValorDe(edtValCredito) : Currency();
  aPrazo = Currency();
  for (const TLinhaPrazo& p : Prazo) aPrazo += ValorDe(p.edtValPrazo);
  Total = TotalVenda() + Acrecimo - Desconto;
  Troco = Arredondar2(avista + vCredito + aPrazo - Total);
  // An excess is first taken off the deferred part, as change is not given on money still owed.
  // Total 100,00 with 60,00 at sight and 50,00 deferred: the excess of 10,00 lowers the deferred
  // sum to 40,00 and change to zero.
  if (Troco > Currency() && aPrazo > Currency()) {
    aPrazo -= Troco;
    Troco = Currency();
  }
  // The excess was larger than the deferred sum, so the remainder is real change. Total 100,00
  // with 120,00 at sight and 10,00 deferred: the excess of 30,00 makes the deferred sum -20,00,
  // which becomes 20,00 change and nothing deferred.
  if (aPrazo < Currency()) {
    Troco = -aPrazo;
    aPrazo = Currency();
  }
  // Spreads the corrected deferred sum over the rows from the top. With 40,00 to spread and rows
  // of 30,00 and 20,00, the first keeps 30,00 and the second is cut to 10,00.
  Currency resto = aPrazo;
  for (const TLinhaPrazo& p : Prazo) {
    QLineEdit* e = p.edtValPrazo;
    if (!EmUso(e)) continue;
    if (aPrazo == Currency()) {
      if (e != Sender) e->setText(QStringLiteral("0,00"));
    } else if (resto == Currency()) {
      e->setText(QStringLiteral("0,00"));
    } else {
      Currency v = ValorDe(e);
      if (v <= resto) {
        resto -= v;
      } else {
        v = resto;
        resto = Currency();
      }
      // The box being typed in is not rewritten, as that would move the cursor and reformat a
      // half-typed number. It may show more than was counted until a call with nullptr trims it.
      if (e != Sender) e->setText(DuasCasas(v));
    }
  }
  labelAVista->setText(Moeda(avista + vCredito));
  LabelAprazo->setText(Moeda(aPrazo));
  edtTotal->setText(Moeda(Total));
  edtTroco->setText(Moeda(Troco));
  QPalette pal = edtTroco->palette();
  // Red means money is still missing, blue that change is due, black that the payment matches.
  pal.setColor(QPalette::Text, Troco < Currency() ? QColor(Qt::red) : Troco > Currency() ? QColor(Qt::blue) : QColor(Qt::black));
  edtTroco->setPalette(pal);
  fRecalculando = false;
}

// Puts what the other boxes leave uncovered into the first one, as long as the cashier has not set
// an amount there. With 100,00 due and 30,00 typed in the second box, the first becomes 70,00. If
// the others already cover everything, it becomes 0,00 and not negative.
void TfrmFinalizaVendaBalcao::PreencherValRec1() {
  if (bValRec1Informado || !EmUso(edtValRec[0])) return;
  Currency outros;
  for (int i = 1; i < 10; ++i) outros += ValorDe(edtValRec[i]);
  outros += ValorDe(edtValCredito);
  for (const TLinhaPrazo& p : Prazo) outros += ValorDe(p.edtValPrazo);
  Currency resto = TotalVenda() + ValorDe(edtvAcrescimo) - ValorDe(edtvDesconto) - outros;
  if (resto < Currency()) resto = Currency();
  edtValRec[0]->setText(DuasCasas(resto));
}

void TfrmFinalizaVendaBalcao::edtValRecChange(QObject* Sender) {
  FormBase::Protegido([this, Sender] {
    // The first box is adjusted before the totals, which read it. When it is itself the box being
    // edited, it must not be overwritten.
    if (Sender != edtValRec[0]) PreencherValRec1();
    CalcularTotaisPagamento(Sender);
  });
}

// Brings a typed amount to two decimals when the field is left, so "12" becomes "12,00". Unused
// boxes keep their mark, and disabled ones are not touched.
void TfrmFinalizaVendaBalcao::SairValor(QLineEdit* campo) {
  if (EmUso(campo) && campo->isEnabled()) campo->setText(DuasCasas(ValorDe(campo)));
}

void TfrmFinalizaVendaBalcao::SairPrazo(int n) {
  QLineEdit* e = Prazo[n].edtValPrazo;
  SairValor(e);
  // An empty row opens no further one, and the last row has no successor; this test also keeps n +
  // 1 inside the array of three.
  if (n >= 2 || !EmUso(e) || ValorDe(e) <= Currency()) return;
  TLinhaPrazo& prox = Prazo[n + 1];
  HabilitarLinhaPrazo(n + 1);
  if (!EmUso(prox.edtValPrazo)) prox.edtValPrazo->setText(QStringLiteral("0,00"));
  // The newly opened row starts with the first type, but a choice made earlier is kept.
  if (prox.cbTipoPG->currentIndex() < 0 && prox.cbTipoPG->count() > 0) prox.cbTipoPG->setCurrentIndex(0);
}

// ---- Surcharge and discount ----

bool TfrmFinalizaVendaBalcao::LiberarDescontoPagamento() {
  // Asks for the release password. Despite the name it covers surcharges as well, since
  // SairAcrescimoDesconto calls it for both. A refusal is shown here, so the caller has only to
  // undo the entry.
  TSenha senha(fConexao);
  senha.SetTitulo(windowTitle());
  senha.SetTexto(QStringLiteral("Digite a senha para liberar a operação."));
  const TReturnBoolean r = senha.ParaDesconto(true);
  if (r.Value) return true;
  Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
  return false;
}

// Runs when one of the four surcharge and discount boxes is left. The box just left is the source,
// and percentage and amount of both sides are rewritten from it, so the boxes agree with each
// other.
void TfrmFinalizaVendaBalcao::SairAcrescimoDesconto(QLineEdit* campo) {
  if (!fVenda || fPagando) return;
  FormBase::Protegido([this, campo] {
    const bool acrescimo = campo == edtpAcrescimo || campo == edtvAcrescimo;
    Currency x = ValorDe(campo);
    const Currency p = ValorDe(acrescimo ? edtpDesconto : edtpAcrescimo);
    // Passing through a zero box must not wipe out the other side. With a surcharge of 10% in
    // force, tabbing over the empty discount stops here; a discount above zero goes on and
    // replaces the surcharge.
    if (p > Currency() && x == Currency()) return;
    TCalcAcrescimoDesconto calc;
    // A percentage surcharge is worked out on the subtotal, while the other three entries use the
    // sale's total. The same percentage can therefore give different amounts on the two sides.
    calc.SetPrincipal(campo == edtpAcrescimo ? fVenda->GetDados()->GetSubTotal(true) : TotalVenda());
    if (campo == edtpAcrescimo) calc.SetPercentualAcrescimo(x);
    else if (campo == edtvAcrescimo) calc.SetValorAcrescimo(x);
    else if (campo == edtpDesconto) calc.SetPercentualDesconto(x);
    else calc.SetValorDesconto(x);
    // What the sale's columns cannot hold is refused before the password:
    // the boxes go back to the surcharge or discount they held.
    const QString motivo = LimiteQuantidade::MotivoVenda(
        {TotalVenda() + calc.ValorAcrescimo() - calc.ValorDesconto(), Currency(), calc.ValorAcrescimo(),
         calc.PercentualAcrescimo(), calc.ValorDesconto(), calc.PercentualDesconto(), Currency(), Currency()});
    if (!motivo.isEmpty()) Mensagem(motivo, windowTitle(), MB::OK | MB::ICONWARNING);
    // Two ways to refuse. An amount the sale cannot hold asks for no password and brings back the
    // previous value; a refused password clears the entry to zero. Setting a box to zero needs no
    // password.
    if (!motivo.isEmpty() || (x > Currency() && !LiberarDescontoPagamento())) {
      calc = TCalcAcrescimoDesconto();
      calc.SetPrincipal(TotalVenda());
      // Acrecimo and Desconto still hold the figures of the last recalculation, because typing in
      // these four boxes does not start one.
      if (acrescimo) calc.SetValorAcrescimo(motivo.isEmpty() ? Currency() : Acrecimo);
      else calc.SetValorDesconto(motivo.isEmpty() ? Currency() : Desconto);
    }
    auto texto = [](Currency v) { return TCurrencyHelper::ToStr(v.RoundABNT(2)); };
    edtpAcrescimo->setText(texto(calc.PercentualAcrescimo()));
    edtvAcrescimo->setText(DuasCasas(calc.ValorAcrescimo().RoundABNT(2)));
    edtpDesconto->setText(texto(calc.PercentualDesconto()));
    edtvDesconto->setText(DuasCasas(calc.ValorDesconto().RoundABNT(2)));
    // The four boxes were changed with setText, which triggers nothing, so totals and change are
    // brought up to date by hand.
    CalcularTotaisPagamento(nullptr);
  });
}

// ---- Seller ----

void TfrmFinalizaVendaBalcao::btnVendedorClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Vendedores"));
  lst.zrqAuxiliar->SetSQL({QStringLiteral("SELECT idPessoa AS \"ID\", razaoSocial AS \"Nome\", comissaoVenda AS \"Comissão\""),
                           QStringLiteral("FROM pessoas"),
                           QStringLiteral("WHERE tpVendedor = 'S'"),
                           QStringLiteral("  AND (idPessoa LIKE \"%%\" OR razaoSocial LIKE \"%%\")"),
                           QStringLiteral("ORDER BY razaoSocial")});
  lst.Open();
  // The result is read by column position, identifier first and name second, so the SELECT above
  // has to keep that order. Without an accepted row the seller stays as it was.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->FieldCount() < 2 || lst.zrqAuxiliar->IsEmpty()) return;
  const int id = lst.zrqAuxiliar->Fields(0).AsInteger();
  edtVendedor->setText(QStringLiteral("[%1] %2").arg(id).arg(lst.zrqAuxiliar->Fields(1).AsString()));
  // Only the identifier is passed to the sale here; the name goes to the display box.
  fVenda->GetDados()->Vendedor->SetIdpessoa(id);
}

// ---- Keys ----

bool TfrmFinalizaVendaBalcao::TeclaForm(QKeyEvent* k) {
  switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter pays once the amounts cover what is due, give or take a margin of 100 raw units.
      // Until then it works like Tab and moves to the next field. The figures are those of the
      // last recalculation.
      if (avista + vCredito + aPrazo >= TotalVenda() + Acrecimo - Desconto - Currency::FromRaw(100)) {
        BtnPagarClick();
      } else {
        focusNextChild();
      }
      return true;
    case Qt::Key_Escape:
      BtnCancelClick();
      return true;
    case Qt::Key_F12:
      BtnPagarClick();
      return true;
    default:
      break;
  }
  if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F10) {
    // Qt numbers the function keys consecutively, so F1 gives box 0 and F10 box 9, matching the
    // labels set in SetVenda.
    QLineEdit* e = edtValRec[k->key() - Qt::Key_F1];
    if (e->isEnabled() && EmUso(e)) TWinControlHelper::SafeSetFocus<QWidget>(e);
    // The key counts as handled even when its box is closed, so an F key without a payment type
    // does nothing else.
    return true;
  }
  return false;
}

bool TfrmFinalizaVendaBalcao::eventFilter(QObject* o, QEvent* e) {
  // On release the box already holds the new text. An amount above zero counts as the cashier's
  // own; emptying the box lets PreencherValRec1 fill it again.
  if (e->type() == QEvent::KeyRelease && o == edtValRec[0]) bValRec1Informado = ValorDe(edtValRec[0]) > Currency();
  if (e->type() != QEvent::FocusOut) return QDialog::eventFilter(o, e);
  const auto razao = static_cast<QFocusEvent*>(e)->reason();
  // Going to another window or opening a popup is not leaving the field. Without this test the
  // exit handling, with its password question, would run whenever another window came to the
  // front.
  if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return QDialog::eventFilter(o, e);
  // The cast relies on MontarTela installing this filter on line edits only. Watching another kind
  // of widget needs a check before this point.
  auto* campo = static_cast<QLineEdit*>(o);
  if (campo == edtpAcrescimo || campo == edtvAcrescimo || campo == edtpDesconto || campo == edtvDesconto) {
    SairAcrescimoDesconto(campo);
  } else {
    bool prazo = false;
    for (int n = 0; n < 3; ++n)
      if (campo == Prazo[n].edtValPrazo) {
        SairPrazo(n);
        prazo = true;
      }
    if (!prazo) SairValor(campo);
  }
  return QDialog::eventFilter(o, e);
}

// Stops QDialog from acting on Enter and Escape itself; TeclaForm has its own rules for both.
void TfrmFinalizaVendaBalcao::keyPressEvent(QKeyEvent* e) { e->accept(); }

// Closing the window ends in reject() too, so every way out asks about card transactions already
// made. BtnCancelClick closes through done(), which does not come back here. While a payment runs
// it returns at once and the dialog stays open.
void TfrmFinalizaVendaBalcao::reject() { BtnCancelClick(); }

// ---- Payment ----

bool TfrmFinalizaVendaBalcao::TEFAtivo() const {
  try {
    // A configuration that cannot be read counts as TEF switched off, and card lines then go
    // through PagaComPOS.
    return TEFGlobal && TConfigIni::GetInstance()->TEF().AtivarTEF();
  } catch (const std::exception&) {
    return false;
  }
}

// Covers the three input panels only. The footer stays usable, so paying and cancelling remain
// possible while the amounts are locked.
void TfrmFinalizaVendaBalcao::HabilitarPaineis(bool v) {
  for (QWidget* w : {PanelValor, PanelAVista, PanelPrazo}) w->setEnabled(v);
}

void TfrmFinalizaVendaBalcao::BtnPagarClick() {
  // The dialogs opened by Pagar process events, so F12 or a click could arrive a second time. The
  // flag keeps a second payment out, and BtnCancelClick and SairAcrescimoDesconto respect it as
  // well.
  if (fPagando || !fVenda || !fLstFormaPgto) return;
  fPagando = true;
  try {
    Pagar();
  } catch (const std::exception& e) {
    const QString texto = QStringLiteral("frmPagamento.\n") + MensagemDe(e);
    GravarLogErro(texto);
    // A refusal of the server reads in Portuguese (its text is in the log).
    const QString recusa =
        MensagemRecusaDoServidor(texto, QStringLiteral("A venda não foi gravada e continua na tela."));
    Mensagem(recusa.isEmpty() ? texto : recusa, windowTitle(), MB::OK | MB::ICONERROR);
    // An exception ends the dialog as rejected. This differs from a refused check inside Pagar,
    // which simply returns and leaves the form open for correction.
    fPagando = false;
    done(QDialog::Rejected);
    return;
  }
  fPagando = false;
}

// Works in a fixed order: check the input, ask for confirmation, build the payment lines, check
// their sums, charge the cards, fill the sale. All checks on the amounts stand before the card
// loop, so a refusal there leaves no card charged by this attempt. It can be called again after a
// failure and reuses the lines it built before.
void TfrmFinalizaVendaBalcao::Pagar() {
  const QString titulo = windowTitle();
  // With nullptr no box is spared, so the deferred boxes now show the trimmed amounts from which
  // the lines are built.
  CalcularTotaisPagamento(nullptr);
  // Nothing is charged or stored that the sale's columns cannot hold.
  if (const QString motivo = LimiteQuantidade::MotivoVenda({Total, fVenda->GetDados()->GetSubTotal(true), Acrecimo,
                                                            ValorDe(edtpAcrescimo), Desconto, ValorDe(edtpDesconto),
                                                            avista + vCredito, aPrazo});
      !motivo.isEmpty()) {
    Mensagem(motivo, titulo, MB::OK | MB::ICONWARNING);
    return;
  }
  // A due date typed that does not exist is never paid with another one.
  for (const TLinhaPrazo& p : Prazo) {
    if (!EmUso(p.edtValPrazo) || ValorDe(p.edtValPrazo) <= Currency() || DataDigitada::Valida(p.dtpVencimento)) continue;
    Mensagem(DataDigitada::Mensagem(p.dtpVencimento), titulo, MB::OK | MB::ICONWARNING);
    TWinControlHelper::SafeSetFocus<QWidget>(p.dtpVencimento);
    return;
  }
  // A receivable needs its debtor: what is left on the customer's own
  // account is refused until the sale has a customer.
  const int cliente = fVenda->GetDados()->Cliente ? fVenda->GetDados()->Cliente->Idpessoa() : 0;
  int linhaCliente = -1;
  // linhaCliente receives the first row that counts towards this sum. Whenever the sum is above
  // zero it is a valid index, which the focus calls below depend on.
  const Currency prazoCliente = PrazoDoCliente(&linhaCliente);
  if (prazoCliente > Currency() && cliente <= 0) {
    Mensagem(QStringLiteral("Venda a prazo sem cliente: a conta a receber precisa de um devedor.\rInforme o cliente "
                            "da venda (F5 na tela de venda) ou receba este valor à vista."),
             titulo, MB::OK | MB::ICONWARNING);
    TWinControlHelper::SafeSetFocus<QWidget>(Prazo[linhaCliente].edtValPrazo);
    return;
  }
  // Every instalment is at least a cent: a count the amount cannot bear is
  // refused here, naming the most it bears, before any card is charged.
  for (const TLinhaPrazo& p : Prazo) {
    if (!EmUso(p.edtValPrazo)) continue;
    if (const QString m = ParcelasAlemDoValor(ValorDe(p.edtValPrazo), std::max(p.seQtde->value(), 1)); !m.isEmpty()) {
      Mensagem(m, titulo, MB::OK | MB::ICONWARNING);
      TWinControlHelper::SafeSetFocus<QWidget>(p.seQtde);
      return;
    }
  }
  // What stores money is never answered by a stray Enter: No is the default.
  if (Mensagem(QStringLiteral("Deseja pagar?"), titulo, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) return;
  // Focus leaves the last edited box, and its exit handling runs before the boxes are read into
  // the lines.
  BtnPagar->setFocus();
  bool parcial = false;
  // Negative change is the amount still missing. Only a sale that allows partial payment may go on
  // with it, after a second question.
  if (Troco < Currency()) {
    const QString falta = Moeda(-Troco);
    if (fVenda->PagamentoParcial()) {
      if (Mensagem(QStringLiteral("Ainda falta ") + falta + QStringLiteral("\nDeseja realizar um pagamento parcial da conta?"),
                   titulo, MB::YESNO | MB::ICONQUESTION) != IDYES) {
        setResult(0);
        TWinControlHelper::SafeSetFocus<QWidget>(edtValRec[0]);
        return;
      }
      parcial = true;
    } else {
      Mensagem(QStringLiteral("Ainda falta ") + falta + QStringLiteral("."), titulo, MB::OK | MB::ICONERROR);
      TWinControlHelper::SafeSetFocus<QWidget>(edtValRec[0]);
      return;
    }
  }
  if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContasCaixaVenda"), QString(), fConexao)
          .toString()
          .isEmpty()) {
    Mensagem(QStringLiteral("Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> "
                            "Conta Caixa padrão."),
             titulo, MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (IdCaixaAtual == 0) {
    Mensagem(QStringLiteral("Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão."), titulo,
             MB::OK | MB::ICONINFORMATION);
    return;
  }

  // Cash side.
  Currency cartao;
  for (int i = 0; i < NumeroCamposAVista(); ++i) {
    if (!EmUso(edtValRec[i])) continue;
    TFormaPgtoDto& l = *fLstFormaPgto->GetObject(i);
    const Currency v = ValorDe(edtValRec[i]);
    if (v == Currency()) {
      // An earlier attempt may have left an amount in this line, so it is reset rather than
      // skipped.
      l.Valor = Currency();
      continue;
    }
    l.Tipo = TTipoFormaPgto::tfpEntrada;
    l.Valor = v;
    l.SetVencimento(QDate());
    // Cards charged in an earlier attempt are counted too, because the comparison with the sale's
    // total needs the full card amount.
    if (l.TEF) cartao += v;
  }
  // Deferred rows: each in use has its own line, a copy of its payment type's.
  for (int n = 0; n < 3; ++n) {
    const TLinhaPrazo& p = Prazo[n];
    if (!EmUso(p.edtValPrazo)) continue;
    const int tipo = p.cbTipoPG->currentData().isValid() ? p.cbTipoPG->currentData().toInt() : -1;
    if (tipo < 0 || tipo >= fQtdeTipos) continue;
    const TFormaPgtoDto& modelo = *fLstFormaPgto->GetObject(tipo);
    const Currency v = ValorDe(p.edtValPrazo);
    TFormaPgtoDto* linha = fLinhaPrazo[n];
    // A row gets its line on the first attempt and keeps it, so repeated attempts do not add it to
    // the list twice.
    if (!linha) {
      auto copia = modelo.Clone();
      // The clone takes over the state of the type's own line, which may have been paid at sight
      // in an earlier attempt. With the flag copied, the card loop would skip the deferred amount.
      copia->TrasacaoEfetuada = false;
      linha = copia.get();
      fLstFormaPgto->Add(std::move(copia));
      fLinhaPrazo[n] = linha;
      if (v > Currency() && modelo.TEF) cartao += v;
    } else {
      if (v > Currency() && linha->TEF) cartao += v;
      // The cashier may have picked another type since the last attempt, so an unpaid line is
      // renewed from the chosen one. A paid line keeps the data of its card transaction.
      if (!linha->TrasacaoEfetuada) {
        auto copia = modelo.Clone();
        copia->TrasacaoEfetuada = false;
        *linha = *copia;
      }
    }
    linha->Tipo = TTipoFormaPgto::tfpParcela;
    linha->QtdeParcelas = p.seQtde->value();
    linha->Valor = v;
    linha->SetVencimento(p.dtpVencimento->date());
  }
  // Store credit: its own line, never charged on a card.
  if (vCredito > Currency() && fLstFormaPgto->First()) {
    // The credit line starts as a copy of the first payment type, so the fields that would make it
    // chargeable are reset below each time.
    if (!fLinhaCredito) {
      auto copia = fLstFormaPgto->First()->Clone();
      fLinhaCredito = copia.get();
      fLstFormaPgto->Add(std::move(copia));
    }
    fLinhaCredito->Tipo = TTipoFormaPgto::tfpCredito;
    fLinhaCredito->Valor = vCredito;
    fLinhaCredito->SetVencimento(QDate());
    fLinhaCredito->TEF = false;
    fLinhaCredito->TrasacaoEfetuada = false;
  } else if (fLinhaCredito) {
    // Credit was used in an earlier attempt and has since been withdrawn. The line stays in the
    // list with zero.
    fLinhaCredito->Valor = Currency();
  }

  // The type of each line is known only after the lines are built, hence the check at this point.
  // Deferred lines with zero do not count.
  if (parcial) {
    for (int i = 0; i < fLstFormaPgto->Count(); ++i) {
      const TFormaPgtoDto& l = *fLstFormaPgto->GetObject(i);
      if (l.Tipo == TTipoFormaPgto::tfpParcela && l.Valor > Currency()) {
        Mensagem(QStringLiteral("Pagamento parcial só é permitido à vista."), titulo, MB::OK | MB::ICONINFORMATION);
        return;
      }
    }
  }
  // Change may come from other money but not from a card. With a total of 100,00, a card of 90,00
  // and 20,00 in cash pass with 10,00 change, while a card of 110,00 is refused.
  if (Total > Currency() && cartao > Total) {
    Mensagem(QStringLiteral("Pagamento no cartão não pode ultrapassar o valor total da venda."), titulo,
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  // Compared with the balance read when the sale was set, not with a fresh one.
  if (vCredito > Currency() && vCredito > vCreditoDisp) {
    Mensagem(QStringLiteral("Crédito informado não pode ultrapassar o crédito disponível."), titulo,
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  // Past the customer's limit, or with an overdue account, the sale on his
  // account needs the customer-credit release, as an order does.
  bool liberada = false;
  if (prazoCliente > Currency() && !LiberarVendaACredito(fConexao, cliente, prazoCliente, titulo, &liberada)) {
    TWinControlHelper::SafeSetFocus<QWidget>(Prazo[linhaCliente].edtValPrazo);
    return;
  }
  const bool tef = TEFAtivo();
  // Announces the sum of all card lines before the first of them is charged.
  if (tef) TEFGlobal->SetValor(cartao);

  // Card lines, in list order; a failure stops here.
  for (int i = 0; i < fLstFormaPgto->Count(); ++i) {
    TFormaPgtoDto& l = *fLstFormaPgto->GetObject(i);
    // Paid lines are passed over, so a second attempt goes on with the first card still open.
    if (!l.TEF || l.Valor <= Currency() || l.TrasacaoEfetuada) continue;
    const TResultadoPagamento r = tef ? PagaComTEF(l) : PagaComPOS(l);
    if (r.Efetuado) {
      // The line keeps the net amount: 100,00 with a discount of 5,00 is stored as 95,00.
      // PagaComTEF adds the same 5,00 to Desconto, which reaches the sale below.
      l.Valor = r.Valor - r.Desconto;
      l.TrasacaoEfetuada = true;
      continue;
    }
    // Has to run before BloquearLinhasPagas, or lines whose transaction was undone would be frozen
    // as paid.
    DesmarcarCartoesDesfeitos();
    if (Mensagem(QStringLiteral("Deseja tentar Novamente?"), titulo, MB::YESNO | MB::ICONQUESTION) == IDYES) {
      // Yes does not retry by itself. It locks the amounts and puts the focus on the pay button,
      // and the next press runs Pagar again from the start. No reopens the panels, with only the
      // paid lines frozen.
      HabilitarPaineis(false);
      BtnPagar->setFocus();
    } else {
      HabilitarPaineis(true);
      BloquearLinhasPagas();
    }
    return;
  }

  // The sale receives the net of surcharge and discount.
  Currency acrescimo = Acrecimo, desconto = Desconto;
  // At most one of the two stays above zero: 10,00 and 4,00 become a surcharge of 6,00, while 4,00
  // and 10,00 become a discount of 6,00. Equal amounts cancel out.
  if (acrescimo > Currency() && desconto > Currency()) {
    const Currency liquido = acrescimo - desconto;
    acrescimo = liquido > Currency() ? liquido : Currency();
    desconto = liquido < Currency() ? -liquido : Currency();
  }
  fVenda->SetValAcrescimo(acrescimo, false);
  fVenda->SetValDesconto(desconto, false);
  fVenda->SetTaxaServico(TaxaServico);
  fVenda->SetTipoComissao(TipoComissao);
  fVenda->SetComissaoTaxa(ValorTaxa);
  fVenda->SetEntregador(IdEntregador);
  fVenda->SetPagamento(fLstFormaPgto.get());
  fVenda->SetCreditoCliente(prazoCliente, liberada);  // checked again as the sale is stored
  SetConfig(QStringLiteral("vendas"), QStringLiteral("habilitarPromissoria"), cbImprimirPromissoria->isChecked(), false,
            fConexao);
  done(QDialog::Accepted);
}

// Sums the deferred rows that end up on the customer's account; Pagar uses the result to require a
// customer and a credit release. primeira may be null. Otherwise the caller sets it to a negative
// value first, since only then is the first matching row stored.
Currency TfrmFinalizaVendaBalcao::PrazoDoCliente(int* primeira) const {
  Currency soma;
  for (int n = 0; n < 3; ++n) {
    const TLinhaPrazo& p = Prazo[n];
    if (!EmUso(p.edtValPrazo) || ValorDe(p.edtValPrazo) <= Currency()) continue;
    const int tipo = p.cbTipoPG->currentData().isValid() ? p.cbTipoPG->currentData().toInt() : -1;
    if (tipo < 0 || tipo >= fQtdeTipos) continue;
    const int tPag = fLstFormaPgto->GetObject(tipo)->fTipoNFCe;
    // Rows with these two types are not counted, so they alone ask for neither a customer nor a
    // release.
    if (tPag == 3 || tPag == 4) continue;
    if (primeira && *primeira < 0) *primeira = n;
    soma += ValorDe(p.edtValPrazo);
  }
  return soma;
}

// Locks or reopens the inputs behind a list line. The first positions match the boxes at sight by
// index. Deferred lines are appended as their rows come into use, so their row is found by
// comparing pointers. A line with neither, such as store credit, changes nothing.
void TfrmFinalizaVendaBalcao::CongelarLinha(int i, const TFormaPgtoDto* l, bool paga) {
  auto campo = [paga](QLineEdit* e) {
    e->setReadOnly(paga);
    // A default palette gives the box back its inherited colours, so no old colour has to be
    // remembered.
    QPalette p;
    if (paga) {
      p = e->palette();
      p.setColor(QPalette::Base, CorLinhaPaga());
    }
    e->setPalette(p);
  };
  if (i < NumeroCamposAVista()) {
    campo(edtValRec[i]);
    return;
  }
  for (int n = 0; n < 3; ++n) {
    if (fLinhaPrazo[n] != l) continue;
    campo(Prazo[n].edtValPrazo);
    Prazo[n].cbTipoPG->setEnabled(!paga);
    Prazo[n].seQtde->setEnabled(!paga);
    Prazo[n].dtpVencimento->setEnabled(!paga);
  }
}

void TfrmFinalizaVendaBalcao::BloquearLinhasPagas() {
  for (int i = 0; i < fLstFormaPgto->Count(); ++i) {
    const TFormaPgtoDto* l = fLstFormaPgto->GetObject(i);
    if (l->TEF && l->Valor > Currency() && l->TrasacaoEfetuada) CongelarLinha(i, l, true);
  }
}

void TfrmFinalizaVendaBalcao::DesmarcarCartoesDesfeitos() {
  // A card line the client journalled is paid while its transaction is in
  // the journal: a client that had to undo earlier cards with a refused one
  // (it undoes the sale's pending answers together) took them out, and their
  // lines are asked for again.
  if (!TEFAtivo()) return;
  const TListaTransacoesEfetuadas& diario = TEFGlobal->GetTransacoesEfetuadas();
  for (int i = 0; i < fLstFormaPgto->Count(); ++i) {
    TFormaPgtoDto* l = fLstFormaPgto->GetObject(i);
    // A line is reopened only if PagaComTEF paid it and its control number was seen in the journal
    // at that time. For a number that was never there, its absence says nothing, and the line
    // stays paid.
    if (!l->TEF || !l->TrasacaoEfetuada || l->TipoIntegracao != 1 || !fControlesNoDiario.contains(l->NumeroControle) ||
        diario.TemControle(l->NumeroControle))
      continue;
    // Forgets the old number, so the line is judged by its next transaction only.
    fControlesNoDiario.remove(l->NumeroControle);
    l->TrasacaoEfetuada = false;
    l->NumeroControle.clear();
    CongelarLinha(i, l, false);
  }
}

// Charges one line through the TEF dialog. The line is filled only after the dialog was accepted;
// each earlier return gives an unpaid result, which sends Pagar to its retry question. That
// includes types for which no card transaction exists.
TfrmFinalizaVendaBalcao::TResultadoPagamento TfrmFinalizaVendaBalcao::PagaComTEF(TFormaPgtoDto& linha) {
  TResultadoPagamento r;
  const auto tipo = CartaoComum::TipoTransacaoDoTPag(linha.fTipoNFCe);
  if (!tipo) return r;
  try {
    TfrmPGTef f(this);
    f.TipoCD = *tipo;
    f.ValorOperacao = linha.Valor;
    f.Data = linha.Vencimento();
    f.NomeFormaPG = QStringLiteral("[%1] %2").arg(linha.CodTipoPg, linha.Descricao);
    // Deferred lines pass on their number of instalments, store credit counts as 0 and a payment
    // at sight as 1.
    f.QtdeParcelas = linha.Tipo == TTipoFormaPgto::tfpParcela ? linha.QtdeParcelas
                     : linha.Tipo == TTipoFormaPgto::tfpCredito ? 0
                                                                 : 1;
    if (f.exec() != QDialog::Accepted) return r;
    r.Valor = linha.Valor;
    r.Desconto = f.ValorDesconto;
    r.Efetuado = true;
    // Copied straight away, because TEFGlobal is shared and the next card line goes through the
    // same object.
    const TDadosNFCe dados = TEFGlobal->GetDadosNFCe();
    linha.TipoIntegracao = 1;
    linha.NumeroControle = TEFGlobal->GetNumControle();
    linha.ChaveTEF = f.Chave;
    // Remembers that the journal knew this number, which DesmarcarCartoesDesfeitos needs in order
    // to recognise an undone transaction later.
    if (TEFGlobal->GetTransacoesEfetuadas().TemControle(linha.NumeroControle))
      fControlesNoDiario.insert(linha.NumeroControle);
    linha.CNPJRedeAdquirente = dados.CNPJ;
    linha.CodigoBandeira = dados.Bandeira;
    linha.NumeroAutorizacaoRede = dados.NumeroAutorizacao;
    linha.BinCartao = dados.BinCartao;
    linha.InstituicaoFinanceira = dados.InstituicaoFinanceira;
    linha.DonoCartao = dados.DonoCartao;
    linha.DataExpiracao = dados.DataExpiracao;
    linha.UltimosQuatroDigitos = dados.UltimosQuatroDigitos;
    // Where the short brand list applies, codes above 4 are merged: 4 stays 4, and 5 becomes 99.
    if (linha.CodigoBandeira > 4 && CartaoComum::BandeirasListaCurta(fConexao)) linha.CodigoBandeira = 99;
    Desconto += f.ValorDesconto;
  } catch (const std::exception& e) {
    // The error is logged and turned into an unpaid result. Pagar then offers a retry, where a
    // passing exception would make BtnPagarClick close the dialog.
    GravarLogErro(QStringLiteral("TfrmFinalizaCupom.PagaComTEF: ") + MensagemDe(e), true);
    return TResultadoPagamento();
  }
  return r;
}

// Counterpart of PagaComTEF for when TEF is off: the transaction data comes from the TfrmPGPos
// dialog. It never sets a discount, so the line keeps its full amount.
TfrmFinalizaVendaBalcao::TResultadoPagamento TfrmFinalizaVendaBalcao::PagaComPOS(TFormaPgtoDto& linha) {
  TResultadoPagamento r;
  try {
    if (VFPe && bDeliveryVFPe &&
        Mensagem(QStringLiteral("Deseja informar os dados do pagamento posteriormente?"), windowTitle(),
                 MB::YESNO | MB::ICONQUESTION, false) == IDYES) {
      // Putting the data off still counts as paid, so the sale can be completed; only the amount
      // and the kind of integration are recorded.
      r.Valor = linha.Valor;
      r.Efetuado = true;
      linha.TipoIntegracao = 2;
      return r;
    }
    const auto tipo = CartaoComum::TipoTransacaoDoTPag(linha.fTipoNFCe);
    if (!tipo) return r;
    TfrmPGPos f(fConexao, this);
    f.ValorOperacao = linha.Valor;
    f.SetVFPe(VFPe);
    f.TipoCD = *tipo;
    if (f.exec() != QDialog::Accepted) return r;
    r.Valor = linha.Valor;
    r.Efetuado = true;
    // The value 2 also keeps the line out of DesmarcarCartoesDesfeitos, which handles lines marked
    // 1 only.
    linha.TipoIntegracao = 2;
    linha.NumeroControle = f.NSU;
    linha.CNPJRedeAdquirente.clear();
    linha.CodigoBandeira = f.Bandeira;
    linha.NumeroAutorizacaoRede = f.CodigoAutorizacao;
    linha.InstituicaoFinanceira = f.Adquirente;
    if (VFPe) {
      // These four fields receive fixed text, not data read from the card.
      linha.BinCartao = QStringLiteral("000000");
      linha.DonoCartao = QStringLiteral("Indefinida");
      linha.DataExpiracao = QStringLiteral("00/00");
      linha.UltimosQuatroDigitos = QStringLiteral("0000");
      linha.PosIntegrado = f.PosIntegrado;
    }
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TfrmFinalizaCupom.PagaComPOS: ") + MensagemDe(e), true);
    return TResultadoPagamento();
  }
  return r;
}

// ---- Cancel ----

void TfrmFinalizaVendaBalcao::BtnCancelClick() {
  // While Pagar is running, Escape, the button and closing the window have no effect, so the
  // dialog cannot vanish between two card charges.
  if (fPagando) return;
  try {
    // The question appears only when TEF is active and its list holds transactions; otherwise the
    // dialog closes without asking.
    if (TEFAtivo() && TEFGlobal->GetTransacoesEfetuadas().Count() > 0 &&
        Mensagem(QStringLiteral("Deseja cancelar a finalização?\nSe sim, o sistema irá cancelar qualquer operação TEF "
                                "já realizada."),
                 windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES)
      CancelaTef();
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  done(QDialog::Rejected);
}

// Ends the pending TEF work and empties the list, in memory and on disk. The reference leads to
// TEFGlobal's own list, so clearing it changes what all its users see.
void TfrmFinalizaVendaBalcao::CancelaTef() {
  try {
    TListaTransacoesEfetuadas& lista = TEFGlobal->GetTransacoesEfetuadas();
    // Runs while the list is still filled. If it throws, the lines below are skipped, and both
    // file and list keep their entries.
    if (lista.Count() > 0) TEFGlobal->FinalizaTransacao();
    lista.ApagaArquivo();
    lista.Clear();
    HabilitarPaineis(true);
  } catch (const std::exception& e) {
    // Adds the place of the failure to the text; BtnCancelClick catches the exception and shows
    // it.
    throw Exception(QStringLiteral("TfrmFinalizaVendaBalcao.CancelaTef: ") + MensagemDe(e));
  }
}
