/*
 * Launches, edits, settles and reverses accounts payable and receivable. The type "C" or "D"
 * decides the captions, the people offered and the cash accounts listed. Launching, settling and
 * reversing follow one pattern: check the boxes, make sure the connection is free, open a unit of
 * work, fill an operation object, run it, then confirm or undo. The record form instead writes its
 * fields into the row and lets its base save it. Amounts pass between boxes and operations as
 * Currency, and the lists carry their codes in brackets at the start of each item.
 */
#include "finance/forms/UContasTelas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "finance/forms/UFinanceiroForms.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DataDigitada.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

using FinanceiroForms::CodigoDoCombo;
using FinanceiroForms::Preencher;
using FinanceiroForms::Rotulo;
using FinanceiroForms::SoLeitura;

namespace {

// The largest amount a box of money takes.
constexpr double kMaiorValor = 999999999.99;

QLineEdit* Editavel(QWidget* pai, const char* nome, const QString& texto = QString()) {
  auto* e = new QLineEdit(texto, pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

// Text typed in capitals.
void Maiusculas(QLineEdit* e) {
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    // Replacing the text moves the cursor to the end, so its position is kept and restored;
    // otherwise a letter typed in the middle of a word would throw the user to its end. textEdited
    // is fired only by user edits, so this setText does not call the handler again.
    const int p = e->cursorPosition();
    e->setText(t.toUpper());
    e->setCursorPosition(p);
  });
}

QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, pai);
  // The object name is more than a label: TfrmBaixa passes its OK button's name to the rights
  // check, so renaming a widget can change which right applies to it.
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// The OK / Cancel row of a dialog.
QHBoxLayout* Botoes(QDialog* d, QPushButton*& ok, QPushButton*& cancelar, const QString& textoOk = QStringLiteral("Ok"),
                    const QString& textoCancelar = QStringLiteral("Cancelar")) {
  // Gives back both buttons through the reference arguments. Cancel is wired here to reject(), but
  // OK is not wired to accept(): each dialog connects its own handler, which closes the dialog
  // only after its checks and its posting. OK is the default button, so Enter triggers it.
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  ok = Botao(d, "BtnOk", textoOk);
  cancelar = Botao(d, "BtnCancel", textoCancelar);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  cancelar->setAutoDefault(false);
  h->addWidget(ok);
  h->addWidget(cancelar);
  QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
  return h;
}

// Asks the shared till control whether the current operator may use this till. The callers stop
// without a message of their own when the answer is false, and they ask before any row or
// transaction is touched.
bool CaixaLiberado(int caixa) {
  TControleCaixa* cc = TControleCaixa::GetInstance();
  return cc->VerificarCaixa(caixa, FinanceiroForms::IdOperador(), true);
}

// Only "C" is a receivable; any other value, including an empty one, is captioned as payable.
QString TipoDoRotulo(const QString& tipo) {
  return tipo == QLatin1String("C") ? QStringLiteral("RECEBER") : QStringLiteral("PAGAR");
}

}  // namespace

// ---------------------------------------------------------------------------
// TfrmLancaContas

TfrmLancaContas::TfrmLancaContas(QSqlDatabase conexao, QWidget* parent) : QDialog(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmLancaContas"));
  FormBase::AplicarFonte(this);
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  dtpBase = new QDateEdit(QDate::currentDate(), this);
  dtpBase->setObjectName(QStringLiteral("dtpBase"));
  dtpBase->setCalendarPopup(true);
  dtpBase->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  auto* caixaData = Rotulo(g, 0, 0, QStringLiteral("Data Base"), dtpBase);
  // Rotulo returns the container that holds the caption and the box. The caption is fetched from
  // it because edtEntradaChange rewrites it later.
  LDtBase = caixaData->findChild<QLabel*>();
  LDtBase->setObjectName(QStringLiteral("LDtBase"));
  edtHistorico = Editavel(this, "edtHistorico");
  Maiusculas(edtHistorico);
  Rotulo(g, 0, 1, QStringLiteral("Histórico"), edtHistorico, 3);
  edtCodPessoa = SoLeitura(this, "edtCodPessoa");
  edtNomePessoa = SoLeitura(this, "edtNomePessoa");
  btnPessoa = Botao(this, "btnPessoa", QStringLiteral("Pessoa"));
  Rotulo(g, 1, 0, QStringLiteral("Código"), edtCodPessoa);
  Rotulo(g, 1, 1, QStringLiteral("Nome"), edtNomePessoa, 2);
  g->addWidget(btnPessoa, 1, 3, Qt::AlignBottom);
  edtEntrada = Editavel(this, "edtEntrada", QStringLiteral("0"));
  Rotulo(g, 2, 0, QStringLiteral("Entrada"), edtEntrada);
  edtValorPar = Editavel(this, "edtValorPar", QStringLiteral("0"));
  Rotulo(g, 2, 1, QStringLiteral("Valor da Parcela"), edtValorPar);
  // Amounts of money, never negative: the rule of the number boxes.
  for (QLineEdit* valor : {edtEntrada, edtValorPar}) EditEx::TornarNumerica(valor, 2, 0, kMaiorValor);
  seQtdeParcelas = new QSpinBox(this);
  EditEx::TornarInteira(seQtdeParcelas);
  seQtdeParcelas->setObjectName(QStringLiteral("seQtdeParcelas"));
  // The range admits negative numbers, but the handler connected below turns them into 0 at once:
  // stepping down from 0 gives -1 and then 0 again.
  seQtdeParcelas->setRange(-999, 999);
  Rotulo(g, 2, 2, QStringLiteral("Qtde. Par."), seQtdeParcelas);
  seIntervalo = new QSpinBox(this);
  EditEx::TornarInteira(seIntervalo);
  seIntervalo->setObjectName(QStringLiteral("seIntervalo"));
  seIntervalo->setRange(0, 9999);
  seIntervalo->setValue(30);
  Rotulo(g, 2, 3, QStringLiteral("Int. (Dias)"), seIntervalo);
  cbTipoPg = new QComboBox(this);
  cbTipoPg->setObjectName(QStringLiteral("cbTipoPg"));
  Rotulo(g, 3, 0, QStringLiteral("Tipo Pagamento"), cbTipoPg, 2);
  cbContaCaixa = new QComboBox(this);
  cbContaCaixa->setObjectName(QStringLiteral("cbContaCaixa"));
  Rotulo(g, 3, 2, QStringLiteral("Conta Caixa"), cbContaCaixa, 2);
  edtCentroCusto = SoLeitura(this, "edtCentroCusto");
  edtCentroCusto->setText(QStringLiteral("[0] Nenhum"));
  btnCentroCusto = Botao(this, "btnCentroCusto", QStringLiteral("Centro de Custo"));
  Rotulo(g, 4, 0, QStringLiteral("Centro de Custo"), edtCentroCusto, 3);
  g->addWidget(btnCentroCusto, 4, 3, Qt::AlignBottom);
  v->addLayout(Botoes(this, BtnOk, BtnCancel));

  // The signals are connected only after the boxes have their first values. So the dialog opens
  // with the caption "Data Base" and a quantity of 0, and edtEntradaChange has its first say when
  // the down payment changes.
  Contas = std::make_unique<TLancamento>(fConexao);
  Carregar();
  connect(edtEntrada, &QLineEdit::textChanged, this, [this] { edtEntradaChange(); });
  connect(seQtdeParcelas, &QSpinBox::valueChanged, this, [this](int n) {
    if (n < 0) seQtdeParcelas->setValue(0);
  });
  connect(btnPessoa, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnPessoaClick(); }); });
  connect(btnCentroCusto, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnCentroCustoClick(); }); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
}

TfrmLancaContas::~TfrmLancaContas() = default;

// Fills what depends on the account type. The constructor runs it once and SetConfig again after
// changing TipoContaAtual; without the second run the cash accounts and the title would be those
// of the former type. The payment type falls back to the first item.
void TfrmLancaContas::Carregar() {
  Preencher(cbTipoPg, ListaTiposPagamento(fConexao), QString(), 0);
  Preencher(cbContaCaixa, ListaContasCaixa(TipoContaAtual, 2, fConexao));
  setWindowTitle(QStringLiteral("Lançamento de contas a ") + TipoDoRotulo(TipoContaAtual));
}

// Any change of the down payment resets the quantity, so a number of instalments typed earlier is
// lost. With 100,00 the date is captioned as that of the down payment and the quantity becomes 0;
// with 0 it is captioned as that of the first instalment and the quantity becomes 1.
void TfrmLancaContas::edtEntradaChange() {
  if (TStrHelper::ToCurrencyDef(edtEntrada->text()) > Currency()) {
    LDtBase->setText(QStringLiteral("Venci. da Entrada"));
    seQtdeParcelas->setValue(0);
  } else {
    LDtBase->setText(QStringLiteral("Venci. 1ª Parcela"));
    seQtdeParcelas->setValue(1);
  }
}

// Offers suppliers for type "D" and customers otherwise. Nothing changes when the list is
// cancelled or has no rows. The person's due day is read only for a receivable, and BtnOkClick
// likewise passes it on only for that type.
void TfrmLancaContas::btnPessoaClick() {
  TlstAuxiliar lst(this, fConexao, false);
  const bool pagar = TipoContaAtual == QLatin1String("D");
  lst.setWindowTitle(pagar ? QStringLiteral("Lista auxiliar de Fornecedores") : QStringLiteral("Lista auxiliar de Clientes"));
  lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaClientesLancamento(TipoContaAtual));
  lst.Open();
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
    edtCodPessoa->setText(lst.zrqAuxiliar->Fields(0).AsString());
    edtNomePessoa->setText(lst.zrqAuxiliar->FieldByName(QStringLiteral("Nome")).AsString());
    if (!pagar) diaVencimento = lst.zrqAuxiliar->FieldByName(QStringLiteral("Dia Vencimento")).AsInteger();
  }
  edtEntrada->setFocus();
}

// The chosen centre is kept only as text, in the form "[3] LOJA". BtnOkClick reads the number
// between the brackets back, so this format must stay; the initial "[0] Nenhum" gives 0.
void TfrmLancaContas::btnCentroCustoClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Centro de Custo"));
  lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaCentroCusto(true));
  lst.Open();
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty())
    edtCentroCusto->setText(QLatin1Char('[') + lst.zrqAuxiliar->Fields(0).AsString() + QStringLiteral("] ") +
                            lst.zrqAuxiliar->Fields(1).AsString());
}

void TfrmLancaContas::SetConfig(int IdPessoa, const QString& Nome, const QString& historico, Currency Valor,
                                TTipoConta Tipo, bool ValorFixo, bool PermitirParcelas) {
  // The type has to be set before Carregar, which picks the cash accounts and the title by it.
  TipoContaAtual = Tipo == TTipoConta::tcCredito ? QStringLiteral("C") : QStringLiteral("D");
  Carregar();
  edtCodPessoa->setText(QString::number(IdPessoa));
  edtNomePessoa->setText(Nome);
  btnPessoa->setEnabled(false);
  edtEntrada->setText(Valor.ToString(2));
  edtEntrada->setReadOnly(ValorFixo);
  edtEntrada->setFocusPolicy(ValorFixo ? Qt::StrongFocus : Qt::NoFocus);
  dtpBase->setEnabled(ValorFixo);
  dtpBase->setFocusPolicy(ValorFixo ? Qt::StrongFocus : Qt::NoFocus);
  // Must come after the down payment is set. That setText fires edtEntradaChange, which for a
  // Valor of 0 puts the quantity at 1; here it goes back to 0.
  seQtdeParcelas->setValue(0);
  seIntervalo->setValue(0);
  edtValorPar->setText(QStringLiteral("0,00"));
  for (QWidget* w : {static_cast<QWidget*>(seQtdeParcelas), static_cast<QWidget*>(seIntervalo),
                     static_cast<QWidget*>(edtValorPar)}) {
    // Without permission for instalments these boxes keep the zeros just set, so BtnOkClick finds
    // no instalment value and posts only the down payment.
    w->setEnabled(PermitirParcelas);
    w->setFocusPolicy(PermitirParcelas ? Qt::StrongFocus : Qt::NoFocus);
  }
  edtHistorico->setText(historico);
}

// Checks every box before touching the database, then posts the down payment and the instalments
// as one unit of work. Each refusal names the field and leaves the dialog open with what was
// typed.
void TfrmLancaContas::BtnOkClick() {
  // A date that does not exist and an amount that is not one are refused by their field's name.
  if (!DataDigitada::Valida(dtpBase)) {
    FinanceiroForms::Recusar(this, DataDigitada::Mensagem(dtpBase), dtpBase, MB::ICONWARNING);
    return;
  }
  for (QLineEdit* valor : {edtEntrada, edtValorPar}) {
    // The text is normalised before it is judged, so the message quotes what the box now shows. An
    // empty box passes here and is dealt with by the later check for nothing to launch; "1.234,56"
    // passes, while "-5,00" is refused for its sign.
    EditEx::NormalizarTexto(valor);
    const QString texto = valor->text().trimmed();
    QString normal;
    if (texto.isEmpty() || (TStrHelper::NumeroDigitado(texto, normal) && !normal.startsWith(QLatin1Char('-')))) continue;
    FinanceiroForms::Recusar(this,
                             QStringLiteral("O campo %1: \"%2\" não é um valor válido; digite um valor positivo, como 1.234,56.")
                                 .arg(EditEx::NomeDoCampo(valor), texto),
                             valor, MB::ICONWARNING);
    return;
  }
  if (edtCodPessoa->text().trimmed().isEmpty()) {
    FinanceiroForms::Recusar(this, QStringLiteral("Escolha um cliente."), btnPessoa, MB::ICONERROR);
    return;
  }
  if (cbContaCaixa->currentIndex() < 0) {
    FinanceiroForms::Recusar(this, QStringLiteral("Selecione o Cod. de Conta do Caixa!"), cbContaCaixa, MB::ICONERROR);
    return;
  }
  // Nothing to launch: neither a down payment nor instalments of a value.
  if (TStrHelper::ToCurrencyDef(edtEntrada->text()) <= Currency() &&
      (TStrHelper::ToCurrencyDef(edtValorPar->text()) <= Currency() || seQtdeParcelas->value() <= 0)) {
    FinanceiroForms::Recusar(this,
                             QStringLiteral("Informe o valor da entrada, ou o valor e a quantidade das parcelas."),
                             edtEntrada, MB::ICONINFORMATION);
    return;
  }
  // Asked before the unit is opened. When the connection is not free, nothing has been written and
  // the dialog stays as it is.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
  bool lancou = false;
  try {
    TLancamento& c = *Contas;
    // The same TLancamento serves every click on OK while the dialog lives, so its counter is
    // cleared before each attempt. Otherwise a retry would start from what the failed one left.
    c.LimparContador();
    c.Tipo = TipoContaAtual == QLatin1String("C") ? TTipoConta::tcCredito : TTipoConta::tcDebito;
    if (c.Tipo == TTipoConta::tcCredito) c.DiaVencimento = diaVencimento;
    c.Origem = TTipoOrigem::toSem;
    c.IdOperador = FinanceiroForms::IdOperador();
    c.IdPessoa = edtCodPessoa->text().trimmed().toInt();
    c.QtdeParcelas = seQtdeParcelas->value();
    c.Historico = edtHistorico->text();
    c.DtLancamento = QDateTime::currentDateTime();
    c.CodContasCaixa = CodigoDoCombo(cbContaCaixa);
    c.CodTipoPg = CodigoDoCombo(cbTipoPg);
    c.IdCentroCusto = CodigoEntreColchetes(edtCentroCusto->text()).toInt();
    const Currency entrada = TStrHelper::ToCurrencyDef(edtEntrada->text());
    // Both parts share one object, and Valor is overwritten between them. With 100,00 down and 3
    // instalments of 50,00, Lancar runs with 100,00 and LancarParcelas then runs with 50,00 and a
    // quantity of 3. If the second throws, the first is undone too.
    if (entrada > Currency()) {
      c.Valor = entrada;
      c.DtVencimento = QDate::currentDate();
      lancou = c.Lancar(TStatusConta::scAberto, false);
    }
    const Currency parcela = TStrHelper::ToCurrencyDef(edtValorPar->text());
    if (parcela > Currency() && seQtdeParcelas->value() > 0) {
      c.Valor = parcela;
      // Empties the date that the down payment may have left in the shared object. The instalments
      // get the base date and the interval in days as arguments.
      c.DtVencimento = QDate();
      lancou = c.LancarParcelas(dtpBase->date().startOfDay(), seIntervalo->value(), true);
    }
    unidade.Confirmar();
  } catch (const std::exception& e) {
    // Undone before the message appears, so no transaction stays open while the box waits for the
    // user. The dialog remains open for another try.
    unidade.Desfazer();
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  if (lancou) accept();
}

// ---------------------------------------------------------------------------
// TfchContas

TfchContas::TfchContas(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setProperty("GrupoAcesso", QStringLiteral("Contas"));
  SetDataSource(fonte, QStringLiteral("idConta"));
  ColunasGeral = 4;
  // The boxes that are rights of their own carry the names the shop's rights use.
  const auto direito = [](TDBEditEx* e, const char* nome) {
    // Replaces the name given by AddCampo, since the rights are looked up by object name.
    e->setObjectName(QString::fromLatin1(nome));
    return e;
  };
  dbeDtVencimento = direito(AddCampo(QStringLiteral("dtVencimento"), QStringLiteral("Dt. Vencimento"), 12), "dbeDtVencimento");
  AddCampo(QStringLiteral("Nome"), QStringLiteral("Nome"), 40)->SetReadOnlyEx(true);
  dbeValor = direito(AddCampo(QStringLiteral("valor"), QStringLiteral("Valor"), 12), "dbeValor");
  direito(AddCampo(QStringLiteral("valMulta"), QStringLiteral("Multa"), 10), "dbeMulta");
  direito(AddCampo(QStringLiteral("valJuros"), QStringLiteral("Juros"), 10), "dbeJuros");
  direito(AddCampo(QStringLiteral("valDesconto"), QStringLiteral("Desconto"), 10), "dbeDesconto");
  direito(AddCampo(QStringLiteral("historico"), QStringLiteral("Histórico"), 40), "dbeHistorico");
  direito(AddCampo(QStringLiteral("parcela"), QStringLiteral("Parcela"), 5), "dbeParcela");
  direito(AddCampo(QStringLiteral("qtdeParcelas"), QStringLiteral("Qtde. Parcelas"), 5), "dbeQtdeParcelas");
  dbeDtLancamento = direito(AddCampo(QStringLiteral("dtLancamento"), QStringLiteral("Dt. Lançamen."), 18), "dbeDtLancamento");
  AddCampo(QStringLiteral("dtPrevisao"), QStringLiteral("Dt. Previsão"), 12);
  for (const auto& [campo, rotulo] :
       std::initializer_list<std::pair<const char*, const char*>>{{"dtBaixa", "Dt. Pago"},
                                                                  {"valBaixa", "Valor Pago"},
                                                                  {"idOrigem", "Id. Origem"},
                                                                  {"tpOrigem", "Tp. Origem"},
                                                                  {"valTaxa", "Taxa Cartão"},
                                                                  {"CentroCusto", "Centro de Custo"},
                                                                  {"motivoExtorno", "Motivo Estorno"},
                                                                  {"dtExtorno", "Dt. Estorno"},
                                                                  {"motivoCancelamento", "Motivo Cancelamento"},
                                                                  {"dtCancelamento", "Dt. Cancelamento"},
                                                                  {"BancoBoleto", "Banco do Boleto"},
                                                                  {"dtUltimaAlteracao", "Dt Alteração."}}) {
    TDBEditEx* e = AddCampo(QString::fromLatin1(campo), QString::fromUtf8(rotulo), 14);
    // Shown for information: these boxes cannot be edited and are skipped by the Tab key. Their
    // values come from settlement, reversal, cancellation and other operations, or from the centre
    // picker.
    e->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  AddMemo(QStringLiteral("obs"), QStringLiteral("Obs"));
  QGridLayout* g = FinanceiroForms::PainelFicha(*this);
  cbContaCaixa = new QComboBox;
  cbContaCaixa->setObjectName(QStringLiteral("cbContaCaixa"));
  Rotulo(g, 0, 0, QStringLiteral("Conta Caixa"), cbContaCaixa);
  cbTipoPg = new QComboBox;
  cbTipoPg->setObjectName(QStringLiteral("cbTipoPg"));
  Rotulo(g, 0, 1, QStringLiteral("Forma de Pagamento"), cbTipoPg);
  cbCaixa = new QComboBox;
  cbCaixa->setObjectName(QStringLiteral("cbCaixa"));
  Rotulo(g, 0, 2, QStringLiteral("Caixa"), cbCaixa);
  btnCliente = Botao(this, "btnCliente", QStringLiteral("Pessoa..."));
  btnCentroCusto = Botao(this, "btnCentroCusto", QStringLiteral("Centro de Custo..."));
  btnRecalcularValor = Botao(this, "btnRecalcularValor", QStringLiteral("Recalcular Valor"));
  g->addWidget(btnCliente, 1, 0);
  g->addWidget(btnCentroCusto, 1, 1);
  g->addWidget(btnRecalcularValor, 1, 2);
  connect(btnCliente, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClienteClick(); }); });
  connect(btnCentroCusto, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnCentroCustoClick(); }); });
  connect(btnRecalcularValor, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnRecalcularValorClick(); }); });
}

// Completes the loaded row for display. The base has to run first; then the lists take the row's
// codes, and Mostrar at the end brings the values set here into the boxes.
void TfchContas::FormCreate() {
  TfchBase::FormCreate();
  TQuery& q = *ZQMestre;
  const bool novo = q.State() == TDataSetState::dsInsert;
  Preencher(cbContaCaixa, ListaContasCaixa(TipoContaAtual, 2, fConexao),
            q.FieldByName(QStringLiteral("codContasCaixa")).AsString());
  // A new account starts with the first payment type. A stored one whose code is not in the list
  // shows no choice, so that BtnOkClick asks for one instead of quietly replacing the code.
  Preencher(cbTipoPg, ListaTiposPagamento(fConexao), q.FieldByName(QStringLiteral("codTipoPg")).AsString(),
            novo ? 0 : -1);
  Preencher(cbCaixa, FinanceiroForms::SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao)),
            q.FieldByName(QStringLiteral("idCaixa")).AsString(), 0);
  const QString status = q.FieldByName(QStringLiteral("status")).AsString();
  // Accounts with status P or C can be looked at but not saved or recalculated. This matters
  // because BtnOkClick writes status "A", so saving one of them would turn it back into an open
  // account.
  if (status == QLatin1String("P") || status == QLatin1String("C")) {
    BtnOk->setEnabled(false);
    btnRecalcularValor->setEnabled(false);
  }
  if (novo) q.FieldByName(QStringLiteral("dtLancamento")).SetAsDateTime(QDateTime::currentDateTime());
  // Keeps the row's change stamp as text. VerificarAlteracao compares it with the stored one when
  // the user saves.
  fAlteracaoCarregada = q.FieldByName(QStringLiteral("dtUltimaAlteracao")).AsDateTime().toString(Qt::ISODate);
  Campos->Mostrar();
}

void TfchContas::FormShow() {
  setWindowTitle(QStringLiteral("Ficha de contas a ") + TipoDoRotulo(TipoContaAtual));
  TfchBase::FormShow();
}

void TfchContas::btnClienteClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Clientes"));
  lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaPessoasFicha(TipoContaAtual));
  lst.Open();
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
    // The person's id and name are written together, taken from the first two columns of the
    // search. The name box is read-only, so this is the way to change the person; Mostrar then
    // refreshes the boxes from the row.
    ZQMestre->FieldByName(QStringLiteral("idPessoa")).SetValue(lst.zrqAuxiliar->Fields(0).Value());
    ZQMestre->FieldByName(QStringLiteral("Nome")).SetValue(lst.zrqAuxiliar->Fields(1).Value());
    Campos->Mostrar();
  }
}

void TfchContas::btnCentroCustoClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Centro de Custo"));
  lst.zrqAuxiliar->SetSQL(ConsultasFinanceiro::SQLBuscaCentroCusto(false));
  lst.Open();
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
    // The id is what links the account to the centre, while CentroCusto holds the name shown.
    // Setting only one would make the form show a centre other than the one referred to.
    ZQMestre->FieldByName(QStringLiteral("idCentroCusto")).SetValue(lst.zrqAuxiliar->Fields(0).Value());
    ZQMestre->FieldByName(QStringLiteral("CentroCusto")).SetValue(lst.zrqAuxiliar->Fields(1).Value());
    Campos->Mostrar();
  }
}

// Moves the due date and puts the charges up to the new date into the account's value. It changes
// only the row and the boxes; nothing is stored until OK. A record still being inserted is left
// alone.
void TfchContas::btnRecalcularValorClick() {
  TQuery& q = *ZQMestre;
  if (q.State() == TDataSetState::dsInsert) return;
  // Brings typed but unwritten changes into the row first, because the calculation below takes the
  // value and the due date from there.
  Campos->Gravar();
  QDate nova;
  QString texto = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
  // Asks until the text is a real date or the user cancels. 31/02 does not parse, so the question
  // comes back with the text as it was typed, since texto lives outside the loop.
  for (;;) {
    if (!FinanceiroForms::PedirTexto()(this, QStringLiteral("Data de vencimento"),
                                       QStringLiteral("Informe a nova data de vencimento"), texto))
      return;
    nova = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (nova.isValid()) break;
  }
  const QDate atual = q.FieldByName(QStringLiteral("dtVencimento")).AsDate();
  if (nova == atual) {
    Mensagem(QStringLiteral("A nova data de vencimento é igual a data de vencimento atual."), windowTitle(),
             MB::OK | MB::ICONERROR);
    return;
  }
  // Settled by the settlement's own rule: the rest of a partial settlement
  // is charged no second fine, nor interest for days already charged.
  TBaixa b = ConsultasFinanceiro::BaixaComRegras(
      fConexao, FinanceiroForms::IdOperador(), q.FieldByName(QStringLiteral("idConta")).AsLargeInt(),
      ConsultasFinanceiro::RegrasBaixa(fConexao), atual, q.FieldByName(QStringLiteral("valor")).AsCurrency());
  // The fine, interest and discount are worked out for this date, so it must be set before the
  // getters below are called.
  b.DtBaixa = nova.startOfDay();
  // Gravar may already have put the row in edit state; Edit is called only from browse.
  if (q.State() == TDataSetState::dsBrowse) q.Edit();
  q.FieldByName(QStringLiteral("dtVencimento")).SetAsDate(nova);
  // With a value of 100,00, no discount, a fine of 2,00 and interest of 1,00, the new value is
  // 103,00. The charges become part of the value and are not written to their own fields.
  q.FieldByName(QStringLiteral("valor")).SetAsCurrency(b.Valor - b.GetDesconto() + b.GetMulta() + b.GetJuros());
  Campos->Mostrar();
}

// Guards against overwriting a change made by another station since the form was loaded. Only an
// edited row is compared; a new one has nothing stored. When no stored stamp is found, saving goes
// on. An account loaded without a stamp keeps an empty text, so any stamp stored since then counts
// as a change.
bool TfchContas::VerificarAlteracao() {
  TQuery& q = *ZQMestre;
  if (q.State() != TDataSetState::dsEdit) return true;
  const auto guardada = ConsultasFinanceiro::UltimaAlteracao(q.FieldByName(QStringLiteral("idConta")).AsLargeInt(), fConexao);
  // Both stamps are compared as ISO text, which stops at whole seconds, so a difference in
  // milliseconds does not count as a change.
  if (guardada && guardada->toString(Qt::ISODate) != fAlteracaoCarregada) {
    Mensagem(QStringLiteral("Esta conta foi alterada em outro computador, portanto, operação será cancelada."),
             windowTitle(), MB::OK | MB::ICONINFORMATION);
    // The edits are dropped and the form closes, so the user has to open the account again and see
    // its current values.
    q.Cancel();
    close();
    return false;
  }
  return true;
}

// Writes the boxes to the row, checks for a foreign change, validates, asks for the till and only
// then fills the remaining fields and lets the base save. The fields not shown in boxes are set
// last, so a refusal leaves them untouched.
void TfchContas::BtnOkClick(QObject* Sender) {
  // A call that does not come from a mouse click could otherwise get past a disabled button, and
  // FormCreate relies on that button being off for accounts with status P or C.
  if (!FormBase::Utilizavel(BtnOk)) return;
  BtnOk->setFocus();
  Campos->Gravar();
  if (!VerificarAlteracao()) return;
  TQuery& q = *ZQMestre;
  if (cbTipoPg->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um tipo de pagamento."), cbTipoPg, MB::ICONINFORMATION));
  if (cbContaCaixa->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione uma conta do caixa."), cbContaCaixa, MB::ICONINFORMATION));
  if (cbCaixa->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um caixa."), cbCaixa, MB::ICONINFORMATION));
  if (q.FieldByName(QStringLiteral("dtLancamento")).IsNull())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Informa da data e a hora do lançamento"), dbeDtLancamento, MB::ICONINFORMATION));
  if (q.FieldByName(QStringLiteral("dtVencimento")).IsNull())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Informa da data do vencimento"), dbeDtVencimento, MB::ICONINFORMATION));
  const int caixa = CodigoDoCombo(cbCaixa).toInt();
  if (!CaixaLiberado(caixa)) return;
  q.FieldByName(QStringLiteral("tipo")).SetAsString(TipoContaAtual);
  // Despite its name, caixaLancamento receives the operator's id; the chosen till goes into
  // idCaixa on the next line.
  q.FieldByName(QStringLiteral("caixaLancamento")).SetAsInteger(FinanceiroForms::IdOperador());
  q.FieldByName(QStringLiteral("idCaixa")).SetAsInteger(caixa);
  // Whatever is saved here is an open account, the only status TfrmBaixa accepts for settlement.
  q.FieldByName(QStringLiteral("status")).SetAsString(QStringLiteral("A"));
  q.FieldByName(QStringLiteral("codContasCaixa")).SetAsString(CodigoDoCombo(cbContaCaixa));
  q.FieldByName(QStringLiteral("codTipoPg")).SetAsString(CodigoDoCombo(cbTipoPg));
  q.FieldByName(QStringLiteral("dtUltimaAlteracao")).SetAsDateTime(QDateTime::currentDateTime());
  // An expected date left empty takes the due date, which was checked above and is not null here.
  // One that the user typed is kept.
  if (q.FieldByName(QStringLiteral("dtPrevisao")).IsNull())
    q.FieldByName(QStringLiteral("dtPrevisao")).SetValue(q.FieldByName(QStringLiteral("dtVencimento")).Value());
  // An account typed here comes from no document.
  if (q.FieldByName(QStringLiteral("tpOrigem")).IsNull())
    q.FieldByName(QStringLiteral("tpOrigem")).SetAsString(Codigo(TTipoOrigem::toSem));
  TfchBase::BtnOkClick(Sender);
  // After saving, the base may have started another new record. That row needs its own launch
  // time, as FormCreate gave the first one, or the check for an empty dtLancamento would refuse
  // it.
  if (q.State() == TDataSetState::dsInsert) {
    q.FieldByName(QStringLiteral("dtLancamento")).SetAsDateTime(QDateTime::currentDateTime());
    Campos->Mostrar();
  }
}

// ---------------------------------------------------------------------------
// TfrmBaixa

TfrmBaixa::TfrmBaixa(QSqlDatabase conexao, QWidget* parent) : QDialog(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmBaixa"));
  setWindowTitle(QStringLiteral("Baixa"));
  setProperty("GrupoAcesso", QStringLiteral("Baixa de Contas"));
  FormBase::AplicarFonte(this);
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  edtNome = SoLeitura(this, "edtNome");
  Rotulo(g, 0, 0, QStringLiteral("Nome"), edtNome, 3);
  edtParcela = SoLeitura(this, "edtParcela");
  Rotulo(g, 0, 3, QStringLiteral("Parcela"), edtParcela);
  edtQtdePar = SoLeitura(this, "edtQtdePar");
  Rotulo(g, 0, 4, QStringLiteral("Qtde. Par."), edtQtdePar);
  edtDtVencimento = SoLeitura(this, "edtDtVencimento");
  Rotulo(g, 1, 0, QStringLiteral("Dt. Vencimento"), edtDtVencimento);
  edtValor = SoLeitura(this, "edtValor");
  Rotulo(g, 1, 1, QStringLiteral("Valor"), edtValor);
  edtMulta = SoLeitura(this, "edtMulta");
  Rotulo(g, 1, 2, QStringLiteral("Multa (%)"), edtMulta);
  edtJuros = SoLeitura(this, "edtJuros");
  Rotulo(g, 1, 3, QStringLiteral("Juros Dia (%)"), edtJuros);
  edtDesconto = SoLeitura(this, "edtDesconto");
  Rotulo(g, 1, 4, QStringLiteral("Desc. Dia (%)"), edtDesconto);
  edtDiasAtraso = SoLeitura(this, "edtDiasAtraso");
  // The caption is kept at hand because MostrarDias switches it between days late and days early.
  LabelDiasParaOPgto = Rotulo(g, 2, 0, QStringLiteral("Atraso (Dias)"), edtDiasAtraso)->findChild<QLabel*>();
  LabelDiasParaOPgto->setObjectName(QStringLiteral("LabelDiasParaOPgto"));
  dtpPago = new QDateEdit(QDate::currentDate(), this);
  dtpPago->setObjectName(QStringLiteral("dtpPago"));
  dtpPago->setCalendarPopup(true);
  dtpPago->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  Rotulo(g, 2, 1, QStringLiteral("Data Pgto"), dtpPago);
  edtValMulta = Editavel(this, "edtValMulta");
  Rotulo(g, 2, 2, QStringLiteral("Multa"), edtValMulta);
  edtValJuros = Editavel(this, "edtValJuros");
  Rotulo(g, 2, 3, QStringLiteral("Juros"), edtValJuros);
  edtValDesconto = Editavel(this, "edtValDesconto");
  Rotulo(g, 2, 4, QStringLiteral("Desconto($)"), edtValDesconto);
  edtHistorico = Editavel(this, "edtHistorico");
  Maiusculas(edtHistorico);
  Rotulo(g, 3, 0, QStringLiteral("Histórico"), edtHistorico, 5);
  cbTipoPag = new QComboBox(this);
  cbTipoPag->setObjectName(QStringLiteral("cbTipoPag"));
  Rotulo(g, 4, 0, QStringLiteral("Tipo pag."), cbTipoPag, 2);
  cbContaCaixa = new QComboBox(this);
  cbContaCaixa->setObjectName(QStringLiteral("cbContaCaixa"));
  Rotulo(g, 4, 2, QStringLiteral("Conta Caixa"), cbContaCaixa, 2);
  cbCaixa = new QComboBox(this);
  cbCaixa->setObjectName(QStringLiteral("cbCaixa"));
  Rotulo(g, 4, 4, QStringLiteral("Caixa"), cbCaixa);
  edtValPagar = SoLeitura(this, "edtValPagar");
  Rotulo(g, 5, 2, QStringLiteral("Val. Pagar"), edtValPagar);
  edtValPago = Editavel(this, "edtValPago");
  Rotulo(g, 5, 3, QStringLiteral("Valor Pago"), edtValPago);
  edtTroco = SoLeitura(this, "edtTroco");
  QFont negrito = edtTroco->font();
  negrito.setBold(true);
  edtTroco->setFont(negrito);
  Rotulo(g, 5, 4, QStringLiteral("Troco"), edtTroco);
  for (QLineEdit* e : {edtValor, edtValPagar, edtTroco, edtValPago, edtValMulta, edtValJuros, edtValDesconto})
    e->setAlignment(Qt::AlignRight);
  v->addLayout(Botoes(this, BtnOk, BtnCancel));
  // Money typed, pasted or typed on the keypad, by the one rule of the number boxes.
  for (QLineEdit* e : {edtValMulta, edtValJuros, edtValDesconto, edtValPago}) {
    EditEx::TornarNumerica(e, 2, 0, kMaiorValor);
    // Leaving one of these boxes recalculates the totals, so a changed fine, interest or discount
    // shows in the amount to pay.
    connect(e, &QLineEdit::editingFinished, this, [this] { calcular(); });
  }
  // What is paid counts at once: the change follows it as it is typed or pasted.
  connect(edtValPago, &QLineEdit::textEdited, this, [this] { calcular(); });
  // A new payment date goes through dtpPagoChange, which works out the charges again and then the
  // totals.
  connect(dtpPago, &QDateEdit::dateChanged, this, [this] { FormBase::Protegido([this] { dtpPagoChange(); }); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  // The user's rights: a denied box or "Baixar" stays off whatever the account loaded turns on.
  FormBase::AplicarDireitos(this);
}

TfrmBaixa::~TfrmBaixa() = default;

// Loads an open account and computes its charges as of today. It returns false after a message
// when the id is blank, unknown or not a positive number, or when the account is not open; in
// these cases the boxes are left as they were.
bool TfrmBaixa::Carregar(const QString& idConta) {
  conta = idConta.trimmed();
  if (conta.isEmpty()) {
    Mensagem(QStringLiteral("Por favor informe o número da conta"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return false;
  }
  // The id is a number, bound; any other text finds no account.
  bool numero = false;
  const qlonglong id = conta.toLongLong(&numero);
  std::optional<ConsultasFinanceiro::TContaBaixa> c;
  if (numero && id > 0) c = ConsultasFinanceiro::LerContaBaixa(id, fConexao);
  if (!c) {
    Mensagem(QStringLiteral("O número informado não foi encontrado."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return false;
  }
  // Only status "A" can be settled. The account may still be settled elsewhere while this dialog
  // is open, which BtnOkClick handles through EContaJaBaixada.
  if (c->Status != QLatin1String("A")) {
    Mensagem(QStringLiteral("Esta conta não está em Aberto!"), windowTitle(), MB::OK | MB::ICONWARNING);
    return false;
  }
  fRecebimento = c->Tipo == QLatin1String("C");
  Preencher(cbContaCaixa, ListaContasCaixa(c->Tipo, 2, fConexao), c->CodContasCaixa);
  Preencher(cbTipoPag, ListaTiposPagamento(fConexao), c->CodTipoPg);
  // The station's till when it is among the operator's, else the first.
  Preencher(cbCaixa, FinanceiroForms::SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao)),
            IdCaixaAtual > 0 ? QString::number(IdCaixaAtual) : QString(), 0);
  // A payable gets no fine, interest or discount percentages.
  ConsultasFinanceiro::TRegrasBaixa r;
  if (fRecebimento) r = ConsultasFinanceiro::RegrasBaixa(fConexao);
  // The settlement object is kept in a member, since the date box and BtnOkClick go on using it.
  // For a payable, r still has its initial percentages.
  baixa = ConsultasFinanceiro::BaixaComRegras(fConexao, FinanceiroForms::IdOperador(), c->IdConta, r, c->DtVencimento, c->Valor);
  edtNome->setText(c->Nome);
  edtParcela->setText(QString::number(c->Parcela));
  edtQtdePar->setText(QString::number(c->QtdeParcelas));
  edtDtVencimento->setText(c->DtVencimento.toString(QStringLiteral("dd/MM/yyyy")));
  edtValor->setText(c->Valor.ToString(2));
  QString historico = c->Historico;
  // The marker is cut from the text shown. BtnOkClick sends this box as the settlement's history,
  // so the marker does not go along with it either.
  edtHistorico->setText(historico.remove(QStringLiteral("[PGCRED]")));
  {
    // Setting the date would otherwise run dtpPagoChange in the middle of the loading. The charges
    // are filled in from baixa just below.
    const QSignalBlocker b(dtpPago);
    dtpPago->setDate(QDate::currentDate());
  }
  // These three boxes show the percentages of the rule; the next three show the amounts computed
  // from them, which the user may change.
  edtMulta->setText(r.Multa.ToString(2));
  edtJuros->setText(r.Juros.ToString(2));
  edtDesconto->setText(r.Desconto.ToString(2));
  edtValDesconto->setText(baixa.GetDesconto().ToString(2));
  edtValMulta->setText(baixa.GetMulta().ToString(2));
  edtValJuros->setText(baixa.GetJuros().ToString(2));
  MostrarDias();
  // Has to come last: it reads the amounts from the boxes and not from baixa, so all of them must
  // be filled by now.
  calcular();
  return true;
}

// Returns 0 when the account could not be loaded, the same value as QDialog::Rejected, so a caller
// treats that case like a cancelled settlement.
int TfrmBaixa::ShowModal(const QString& idConta) {
  if (!Carregar(idConta)) return 0;
  return exec();
}

void TfrmBaixa::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Unless fPagoSaldo is set, the amount paid starts at zero, and since BtnOkClick refuses zero,
  // the operator has to type what was received. With fPagoSaldo set, the amount already in the box
  // is kept.
  if (!fPagoSaldo) edtValPago->setText(QStringLiteral("0,00"));
  calcular();
  edtValPago->setFocus();
  edtValPago->selectAll();
}

void TfrmBaixa::MostrarDias() {
  // A result of 3 shows "Antec. (Dias)" with 3. Anything below 1, which includes 0, shows the
  // "Atraso (Dias)" caption with the count asked for in the other direction.
  const int antecipado = baixa.GetDiasParaPgto(false);
  if (antecipado < 1) {
    LabelDiasParaOPgto->setText(QStringLiteral("Atraso (Dias)"));
    edtDiasAtraso->setText(QString::number(baixa.GetDiasParaPgto(true)));
  } else {
    LabelDiasParaOPgto->setText(QStringLiteral("Antec. (Dias)"));
    edtDiasAtraso->setText(QString::number(antecipado));
  }
}

void TfrmBaixa::dtpPagoChange() {
  // The date goes into baixa before anything else, because the days and all three charges are
  // derived from it. The charges then replace those in the boxes, including amounts the user had
  // typed, so the date should be chosen before they are adjusted by hand.
  baixa.DtBaixa = QDateTime(dtpPago->date(), QTime::currentTime());
  MostrarDias();
  edtValMulta->setText(baixa.GetMulta().ToString(2));
  edtValJuros->setText(baixa.GetJuros().ToString(2));
  edtValDesconto->setText(baixa.GetDesconto().ToString(2));
  calcular();
}

// Takes every amount from its box and leaves the results in the members that BtnOkClick posts.
// With a value of 100,00, discount 5,00, fine 2,00 and interest 1,00, the amount to pay is 98,00.
// Paying 100,00 gives 2,00 of change; paying 50,00 gives -48,00, the part still owed.
void TfrmBaixa::calcular() {
  valor = TStrHelper::ToCurrencyDef(edtValor->text());
  multa = TStrHelper::ToCurrencyDef(edtValMulta->text());
  juros = TStrHelper::ToCurrencyDef(edtValJuros->text());
  desconto = TStrHelper::ToCurrencyDef(edtValDesconto->text());
  valPago = TStrHelper::ToCurrencyDef(edtValPago->text());
  valPagar = valor - desconto + multa + juros;
  troco = valPago - valPagar;
  // The charges are written back with two decimals, but the amount paid is not: this method runs
  // at each key typed there, and rewriting that box would disturb the cursor.
  edtValDesconto->setText(desconto.ToString(2));
  edtValMulta->setText(multa.ToString(2));
  edtValJuros->setText(juros.ToString(2));
  edtValPagar->setText(valPagar.ToString(2));
  edtTroco->setText(troco.ToString(2));
  QPalette p = edtTroco->palette();
  // Green is change to hand back and red is money still missing. At exactly zero the dialog's own
  // text colour returns, which clears the colour of an earlier result.
  const QColor cor = troco > Currency() ? QColor(Qt::darkGreen)
                     : troco < Currency() ? QColor(Qt::red)
                                          : palette().color(QPalette::Text);
  p.setColor(QPalette::Text, cor);
  edtTroco->setPalette(p);
}

void TfrmBaixa::BtnOkClick() {
  // The right is checked again on the click, by the button's name, besides the disabling done in
  // the constructor.
  if (!FormBase::ExigirDireito(this, BtnOk->objectName())) return;
  if (cbTipoPag->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um tipo de pagamento."), cbTipoPag, MB::ICONINFORMATION));
  if (cbContaCaixa->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione uma conta do caixa."), cbContaCaixa, MB::ICONINFORMATION));
  // Zero is refused, but less than the amount due is accepted as a partial settlement.
  if (TStrHelper::ToCurrencyDef(edtValPago->text()) == Currency())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Conta não pode ser Baixa com valor Zero!"), edtValPago, MB::ICONERROR));
  if (cbCaixa->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um caixa."), cbCaixa, MB::ICONINFORMATION));
  const int caixa = CodigoDoCombo(cbCaixa).toInt();
  if (!CaixaLiberado(caixa)) return;
  if (Mensagem(QStringLiteral("Deseja dar BAIXA nessa conta?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // Brings the members used below in line with the boxes as they stand now, right before posting.
  calcular();
  FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
  try {
    baixa.CodContasCaixa = CodigoDoCombo(cbContaCaixa);
    baixa.CodTipoPg = CodigoDoCombo(cbTipoPag);
    baixa.IdCaixa = caixa;
    // Combines the chosen day with the current time of day, since the date box holds no time.
    baixa.DtBaixa = QDateTime(dtpPago->date(), QTime::currentTime());
    // The amounts in the boxes replace the computed ones, so what the operator saw and adjusted is
    // what gets posted.
    baixa.ValDesconto = desconto;
    baixa.ValJuros = juros;
    baixa.ValMulta = multa;
    // Change is handed back and is not part of the settlement. With 98,00 to pay, a payment of
    // 100,00 posts 98,00, while one of 50,00 posts 50,00.
    baixa.ValBaixa = troco > Currency() ? valPagar : valPago;
    baixa.Historico = edtHistorico->text();
    // A false result is turned into an exception so that it takes the same path as any other
    // failure and the unit is undone.
    if (!baixa.Baixar(fConexao, true, false, fPagoSaldo)) throw Exception(QStringLiteral("A conta não pode ser baixada"));
    unidade.Confirmar();
  } catch (const EContaJaBaixada& e) {
    // Another station took the money first: no receipt here.
    unidade.Desfazer();
    Mensagem(e.Message(), windowTitle(), MB::OK | MB::ICONWARNING);
    // The dialog closes, since the account it shows is no longer open and another try could not
    // succeed.
    reject();
    return;
  } catch (const std::exception& e) {
    unidade.Desfazer();
    // Passed on with this method's name added, to be handled by the Protegido call around the
    // click. Neither accept nor reject is reached, so the dialog stays open and the settlement can
    // be tried again.
    throw Exception(Exception::Rethrown(QStringLiteral("TfrmBaixa.BtnOkClick"), e));
  }
  // Comes after the confirmation, so a receipt is issued only for a settlement that was stored.
  // Without a document provider the step is skipped and the settlement stands.
  if (IDocumentosFinanceiros* d = DocumentosFinanceiros()) d->ReciboConta(this, conta, true);
  accept();
}

// ---------------------------------------------------------------------------
// TfrmEstorno

TfrmEstorno::TfrmEstorno(QSqlDatabase conexao, TQuery* contas, QWidget* parent)
    : QDialog(parent), fConexao(conexao), fContas(contas) {
  setObjectName(QStringLiteral("frmEstorno"));
  setWindowTitle(QStringLiteral("Estorno"));
  FormBase::AplicarFonte(this);
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  edtNome = SoLeitura(this, "edtNome");
  Rotulo(g, 0, 0, QStringLiteral("Nome"), edtNome, 3);
  edtParcela = SoLeitura(this, "edtParcela");
  Rotulo(g, 0, 3, QStringLiteral("Parcela"), edtParcela);
  edtQtdePar = SoLeitura(this, "edtQtdePar");
  Rotulo(g, 0, 4, QStringLiteral("Qtde. Par."), edtQtdePar);
  edtDtVencimento = SoLeitura(this, "edtDtVencimento");
  Rotulo(g, 1, 0, QStringLiteral("Dt. Vencimento"), edtDtVencimento);
  edtDtBaixa = SoLeitura(this, "edtDtBaixa");
  Rotulo(g, 1, 1, QStringLiteral("Dt. Baixa"), edtDtBaixa);
  edtValor = SoLeitura(this, "edtValor");
  Rotulo(g, 1, 2, QStringLiteral("Valor"), edtValor);
  edtHistorico = SoLeitura(this, "edtHistorico");
  Rotulo(g, 2, 0, QStringLiteral("Histórico"), edtHistorico, 5);
  edtMotivo = Editavel(this, "edtMotivo");
  Maiusculas(edtMotivo);
  Rotulo(g, 3, 0, QStringLiteral("Motivo do Estorno"), edtMotivo, 5);
  cbCaixa = new QComboBox(this);
  cbCaixa->setObjectName(QStringLiteral("cbCaixa"));
  Rotulo(g, 4, 0, QStringLiteral("Caixa"), cbCaixa, 2);
  cbContaCaixa = new QComboBox(this);
  cbContaCaixa->setObjectName(QStringLiteral("cbContaCaixa"));
  Rotulo(g, 4, 2, QStringLiteral("Conta Caixa"), cbContaCaixa, 3);
  v->addLayout(Botoes(this, BtnOk, BtnCancel));
  // The money goes the opposite way of the account.
  const bool receber = fContas && fContas->FieldByName(QStringLiteral("tipo")).AsString() == QLatin1String("C");
  // A received account is reversed through a "D" cash account and a paid one through a "C"
  // account. Neither list is given a code to select, and OK insists on a choice in both.
  Preencher(cbContaCaixa, ListaContasCaixa(receber ? QStringLiteral("D") : QStringLiteral("C"), 2, fConexao));
  Preencher(cbCaixa, FinanceiroForms::SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao)));
  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
}

// Reverses the account on the current row of the list's query. The boxes and the till are checked
// first, then the user confirms, and only then is the unit of work opened, so that no transaction
// waits on a question.
void TfrmEstorno::BtnOkClick() {
  if (cbContaCaixa->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um plano de contas do caixa."), cbContaCaixa, MB::ICONINFORMATION));
  if (cbCaixa->currentIndex() < 0)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Selecione um caixa."), cbCaixa, MB::ICONINFORMATION));
  const QString motivo = edtMotivo->text().trimmed();
  // The length is counted after trimming, so spaces at the ends do not help to reach 10: "ERRO"
  // followed by six spaces still counts as 4 and is refused.
  if (motivo.size() < 10)
    return void(FinanceiroForms::Recusar(this, QStringLiteral("O motivo do estorno deve conter no minimo 10 caracteres"), edtMotivo,
                       MB::ICONINFORMATION));
  const int caixa = CodigoDoCombo(cbCaixa).toInt();
  if (!CaixaLiberado(caixa)) return;
  if (Mensagem(QStringLiteral("Deseja dar ESTORNAR nessa conta?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
  TEstorno e;
  e.DtEstorno = QDateTime::currentDateTime();
  // The id is read from the list's query at the moment of the click, so that query must still
  // stand on the account the dialog was opened for.
  e.IdConta = fContas->FieldByName(QStringLiteral("idConta")).AsLargeInt();
  e.IdOperador = FinanceiroForms::IdOperador();
  e.IdCaixa = caixa;
  e.CodContasCaixa = CodigoDoCombo(cbContaCaixa);
  e.Motivo = motivo;
  if (e.Estornar(fConexao)) {
    unidade.Confirmar();
    // Read again after the confirmation, so the list shows the account as it now is in the
    // database.
    fContas->Refresh();
    accept();
  } else {
    // When Estornar reports failure, everything is undone and the dialog closes as rejected; the
    // list is not read again because nothing changed.
    unidade.Desfazer();
    reject();
  }
}
