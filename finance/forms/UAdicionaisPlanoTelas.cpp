/*
 * Builds two list windows with their entry forms on queries handed in by the caller, and keeps
 * derived values in step with what the user types. On the add-on form, quantity and unit value
 * give the total, and a counter held by the form numbers new lines. On the sale plan form, the
 * interval text and the instalment spin box feed each other, and the minimum entry opens or locks
 * the "Baixar Entrada?" choice. Campos->Gravar carries the boxes to the record and Campos->Mostrar
 * the reverse, so typed values must pass through Gravar before a field is read. Each OK handler
 * moves the focus, checks, fills the remaining fields and then lets TfchBase save.
 */
#include "finance/forms/UAdicionaisPlanoTelas.h"
#include "shell/forms/EditEx.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "finance/accounts/UConsultasFinanceiro.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/forms/UFinanceiroForms.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UFormBase.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

using FinanceiroForms::CodigoDoCombo;
using FinanceiroForms::Preencher;
using FinanceiroForms::Rotulo;


// ---------------------------------------------------------------------------
// Add-ons

TlstDescriminacao::TlstDescriminacao(TQuery* adicionais, TQuery* contas) : fContas(contas) {
  setWindowTitle(QStringLiteral("Lista de Adicionais"));
  setProperty("GrupoAcesso", QStringLiteral("Adicionais"));
  ZQMestre = adicionais;
  Ficha = QStringLiteral("TfchDescriminacao");
}

void TlstDescriminacao::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstDescriminacao::BtnAddClick(QObject* Sender) {
  TlstBase::BtnAddClick(Sender);
  // Tested after the base call, since there is a record to fill only once the query is in insert
  // state. Without an open accounts query idConta is left as it is.
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsInsert && fContas && fContas->Active())
    ZQMestre->FieldByName(QStringLiteral("idConta")).SetValue(fContas->FieldByName(QStringLiteral("idConta")).Value());
}

TfchDescriminacao::TfchDescriminacao(TDataSource* fonte, TQuery* contas, QSqlDatabase conexao)
    : fContas(contas), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de Adicionais"));
  setProperty("GrupoAcesso", QStringLiteral("Adicionais"));
  SetDataSource(fonte, QStringLiteral("idItem"));
  ColunasGeral = 4;
  dbeNome = AddCampo(QStringLiteral("nome"), QStringLiteral("Descrição"), 40);
  dbeQtde = AddCampo(QStringLiteral("qtde"), QStringLiteral("Qtde"), 10);
  dbeValUn = AddCampo(QStringLiteral("valUn"), QStringLiteral("Val. Un"), 12);
  dbeTotal = AddCampo(QStringLiteral("vTotal"), QStringLiteral("Total"), 12);
  // The total is worked out from the other two boxes, so it can be neither typed nor reached with
  // Tab.
  dbeTotal->SetReadOnlyEx(true);
  dbeTotal->setFocusPolicy(Qt::NoFocus);
  // Number fields: the box's own rule of typed numbers.
  for (TDBEditEx* e : {dbeQtde, dbeValUn}) {
    // editingFinished comes on Enter and when the box loses the focus, but not when code sets the
    // text.
    connect(e, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { CalcularTotalAdicional(); }); });
  }
}

// Gives the record being inserted its account and item number. An existing line is skipped, so
// editing keeps its number. It may run twice for one record, because it writes ContadorItem
// without advancing it.
void TfchDescriminacao::Numerar() {
  TQuery& q = *ZQMestre;
  if (q.State() != TDataSetState::dsInsert) return;
  if (fContas && fContas->Active())
    q.FieldByName(QStringLiteral("idConta")).SetValue(fContas->FieldByName(QStringLiteral("idConta")).Value());
  q.FieldByName(QStringLiteral("idItem")).SetAsInteger(ContadorItem);
  Campos->Mostrar();
}

void TfchDescriminacao::FormCreate() {
  TfchBase::FormCreate();
  const std::int64_t conta = fContas && fContas->Active() ? fContas->FieldByName(QStringLiteral("idConta")).AsLargeInt() : 0;
  // Asked for once, when the form opens; further lines added in the same form count on from it in
  // memory.
  ContadorItem = ConsultasFinanceiro::ProximoItemAdicional(conta, fConexao);
  Numerar();
}

void TfchDescriminacao::CalcularTotalAdicional() {
  TQuery& q = *ZQMestre;
  if (q.State() != TDataSetState::dsInsert && q.State() != TDataSetState::dsEdit) return;
  // Must come before the product, which would otherwise use the values from before the last
  // typing.
  Campos->Gravar();
  const Currency total = q.FieldByName(QStringLiteral("valUn")).AsCurrency() * q.FieldByName(QStringLiteral("qtde")).AsCurrency();
  // Three decimal places, with halves going away from zero: 2.5 times 10 is stored as 25.000.
  q.FieldByName(QStringLiteral("vTotal")).SetAsCurrency(total.RoundHalfAway(3));
  Campos->Mostrar();
}

void TfchDescriminacao::BtnOkClick(QObject* Sender) {
  BtnOk->setFocus();
  CalcularTotalAdicional();
  TQuery& q = *ZQMestre;
  if (q.FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Digite a Descrição do Adicional!"), dbeNome, MB::ICONERROR));
  // A zero quantity or a zero unit value ends here, since the product is zero: 0 times 10 is
  // refused.
  if (q.FieldByName(QStringLiteral("vTotal")).AsCurrency() == Currency())
    return void(FinanceiroForms::Recusar(this, QStringLiteral("Digite o Valor do Adicional!"), dbeQtde, MB::ICONERROR));
  // Read before the base call, because saving changes the state and a new line could no longer be
  // told from an edited one.
  const bool novo = q.State() == TDataSetState::dsInsert;
  if (novo) Numerar();
  TfchBase::BtnOkClick(Sender);
  if (novo && q.State() == TDataSetState::dsBrowse) ++ContadorItem;
  if (novo && q.State() == TDataSetState::dsInsert) {
    // Another line in the same form: the following number.
    ++ContadorItem;
    // If the line just handled was item 1, the counter is now 2 and the fresh record takes account
    // and number 2.
    Numerar();
  }
}

// ---------------------------------------------------------------------------
// Sale plans

TlstPlanoVendas::TlstPlanoVendas(TQuery* planos, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de plano de vendas"));
  setProperty("GrupoAcesso", QStringLiteral("Plano de Vendas"));
  ZQMestre = planos;
  Ficha = QStringLiteral("TfchPlanoVendas");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstPlanoVendas::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstPlanoVendas::BtnLocalizarClick() {
  FinanceiroForms::Buscar(*this, fConexao, ConsultasFinanceiro::SQLBuscaPlanoVendas(), {}, QStringLiteral("idPlanoVenda"));
}

TfchPlanoVendas::TfchPlanoVendas(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de plano de vendas"));
  setProperty("GrupoAcesso", QStringLiteral("Plano de Vendas"));
  SetDataSource(fonte, QStringLiteral("idPlanoVenda"));
  ColunasGeral = 4;
  dbeNome = AddCampo(QStringLiteral("nome"), QStringLiteral("Nome"), 40);
  dbeEntradaMin = AddCampo(QStringLiteral("entradaMin"), QStringLiteral("Entr. Min. %"), 8);
  TDBEditEx* desconto = AddCampo(QStringLiteral("descontoMax"), QStringLiteral("Desc. Max. %"), 8);
  TDBEditEx* acrescimo = AddCampo(QStringLiteral("acrescimoMax"), QStringLiteral("Acres. Max. %"), 8);
  TDBEditEx* juros = AddCampo(QStringLiteral("juros"), QStringLiteral("Juros %"), 8);
  TDBEditEx* comissao = AddCampo(QStringLiteral("comissao"), QStringLiteral("Comissão %"), 8);
  for (TDBEditEx* e : {dbeEntradaMin, desconto, acrescimo, juros, comissao}) e->SetMaxValue(999.99);
  dbeIntervalo = AddCampo(QStringLiteral("intervalo"), QStringLiteral("Intervalo das parcelas"), 30);
  dbeIntervalo->installEventFilter(this);
  QGridLayout* g = FinanceiroForms::PainelFicha(*this);
  cbAtivo = new QComboBox;
  cbAtivo->setObjectName(QStringLiteral("cbAtivo"));
  Rotulo(g, 0, 0, QStringLiteral("Ativo"), cbAtivo);
  seQtdeParcelas = new QSpinBox;
  EditEx::TornarInteira(seQtdeParcelas);
  seQtdeParcelas->setObjectName(QStringLiteral("seQtdeParcelas"));
  // setValue clamps to this range, so a longer interval list shows 48 here while the list itself
  // stays whole.
  seQtdeParcelas->setRange(0, 48);
  Rotulo(g, 0, 1, QStringLiteral("Qtde. Parcelas"), seQtdeParcelas);
  cbTipoPgEnt = new QComboBox;
  cbTipoPgEnt->setObjectName(QStringLiteral("cbTipoPgEnt"));
  Rotulo(g, 0, 2, QStringLiteral("Tipo Pgto. da entrada"), cbTipoPgEnt);
  cbTipoPgPar = new QComboBox;
  cbTipoPgPar->setObjectName(QStringLiteral("cbTipoPgPar"));
  Rotulo(g, 0, 3, QStringLiteral("Tipo Pgto. da parcela"), cbTipoPgPar);
  rgBaixarEntrada = new QGroupBox(QStringLiteral("Baixar Entrada?"));
  rgBaixarEntrada->setObjectName(QStringLiteral("rgBaixarEntrada"));
  auto* h = new QHBoxLayout(rgBaixarEntrada);
  rbBaixarSim = new QRadioButton(QStringLiteral("Sim"), rgBaixarEntrada);
  rbBaixarNao = new QRadioButton(QStringLiteral("Não"), rgBaixarEntrada);
  h->addWidget(rbBaixarSim);
  h->addWidget(rbBaixarNao);
  g->addWidget(rgBaixarEntrada, 1, 0, 1, 2);
  connect(dbeIntervalo, &QLineEdit::editingFinished, this,
          [this] { FormBase::Protegido([this] { seQtdeParcelas->setValue(ContarParcelas()); }); });
  connect(dbeEntradaMin, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { DBEditEx6Exit(); }); });
  connect(seQtdeParcelas, &QSpinBox::valueChanged, this, [this] { FormBase::Protegido([this] { seQtdeParcelasChange(); }); });
}

// Fills the combos and radio buttons, which AddCampo does not bind to fields; BtnOkClick carries
// their values back to the record.
void TfchPlanoVendas::FormCreate() {
  TfchBase::FormCreate();
  TQuery& q = *ZQMestre;
  Preencher(cbAtivo, {QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")}, q.FieldByName(QStringLiteral("ativo")).AsString(), 0);
  const QStringList tipos = ListaTiposPagamento(fConexao);
  Preencher(cbTipoPgEnt, tipos, q.FieldByName(QStringLiteral("codTipoPgEnt")).AsString(), 0);
  Preencher(cbTipoPgPar, tipos, q.FieldByName(QStringLiteral("codTipoPgPar")).AsString(), 0);
  const QString baixar = q.FieldByName(QStringLiteral("baixarEntrada")).AsString();
  rbBaixarSim->setChecked(baixar == QLatin1String("S"));
  rbBaixarNao->setChecked(baixar != QLatin1String("S"));
  {
    // With signals blocked, setting the count while the form opens does not reach
    // seQtdeParcelasChange, whose job is to write a new list.
    const QSignalBlocker b(seQtdeParcelas);
    seQtdeParcelas->setValue(ContarParcelas());
  }
  // Comes after the radio buttons are set, because it overrides them with Não.
  if (q.FieldByName(QStringLiteral("entradaMin")).AsCurrency() <= Currency()) DesabilitarBaixaEntrada();
}

void TfchPlanoVendas::DesabilitarBaixaEntrada() {
  TQuery& q = *ZQMestre;
  if (q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit)
    q.FieldByName(QStringLiteral("baixarEntrada")).SetAsString(QStringLiteral("N"));
  rbBaixarNao->setChecked(true);
  rgBaixarEntrada->setEnabled(false);
}

// Gravar runs first, so the comparison sees the entry just typed. Going from 0 to 50 opens the
// choice but leaves it on Não; going back to 0 forces Não and locks it.
void TfchPlanoVendas::DBEditEx6Exit() {
  Campos->Gravar();
  if (ZQMestre->FieldByName(QStringLiteral("entradaMin")).AsCurrency() <= Currency())
    DesabilitarBaixaEntrada();
  else
    rgBaixarEntrada->setEnabled(true);
}

// Counts separators instead of reading each number: "30\60\90" has two and gives 3. Text without a
// separator gives 1 if it is a whole number above zero, so "45" gives 1 while "0" and empty text
// give 0. It also changes the box: one separator is first cut from each end, so "\30\60\" becomes
// "30\60" and gives 2.
int TfchPlanoVendas::ContarParcelas() {
  QString t = dbeIntervalo->text();
  const QString antes = t;
  if (t.endsWith(QLatin1Char('\\'))) t.chop(1);
  if (t.startsWith(QLatin1Char('\\'))) t.remove(0, 1);
  if (t != antes) {
    // setText does not raise editingFinished, so this does not start another count; the field is
    // written by hand to match the box.
    dbeIntervalo->setText(t);
    TQuery& q = *ZQMestre;
    if (q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit)
      q.FieldByName(QStringLiteral("intervalo")).SetAsString(t);
  }
  const int separadores = int(t.count(QLatin1Char('\\')));
  if (separadores > 0) return separadores + 1;
  bool ok = false;
  const int n = t.trimmed().toInt(&ok);
  return ok && n > 0 ? 1 : 0;
}

void TfchPlanoVendas::seQtdeParcelasChange() {
  // Without this test, a count set by code while the focus is elsewhere would overwrite the user's
  // intervals: "30\60\90" counts 3 and would turn into "30\30\30".
  if (!seQtdeParcelas->hasFocus()) return;
  QStringList trintas;
  for (int i = 0; i < seQtdeParcelas->value(); ++i) trintas << QStringLiteral("30");
  const QString texto = trintas.join(QLatin1Char('\\'));
  dbeIntervalo->setText(texto);
  TQuery& q = *ZQMestre;
  if (q.State() == TDataSetState::dsInsert || q.State() == TDataSetState::dsEdit)
    q.FieldByName(QStringLiteral("intervalo")).SetAsString(texto);
}

bool TfchPlanoVendas::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == dbeIntervalo && ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    // These keys carry a control character or no text and would fail the digit test, so they go
    // straight to the base. The empty test also guards at(0) below.
    if (k->key() == Qt::Key_Backspace || k->text().isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
        k->key() == Qt::Key_Tab)
      return TfchBase::eventFilter(obj, ev);
    const QChar c = k->text().at(0);
    // Only the text left of the cursor counts, so the separator rule applies at the place of
    // insertion.
    const QString t = dbeIntervalo->text().left(dbeIntervalo->cursorPosition());
    const bool digitoOuPonto = c.isDigit() || c == QLatin1Char('.');
    bool aceita = digitoOuPonto;
    // A separator only after something that is not a separator.
    if (c == QLatin1Char('\\')) aceita = !t.isEmpty() && !t.endsWith(QLatin1Char('\\'));
    if (!aceita) return true;
  }
  return TfchBase::eventFilter(obj, ev);
}

// Returns true when the plan may be saved. It reads the record and not the boxes, so the caller
// has to run Gravar first.
bool TfchPlanoVendas::ValidarPlano() {
  TQuery& q = *ZQMestre;
  if (q.FieldByName(QStringLiteral("nome")).AsString().trimmed().isEmpty())
    return FinanceiroForms::Recusar(this, QStringLiteral("Informe o nome do plano de vendas."), dbeNome, MB::ICONERROR);
  const Currency entrada = q.FieldByName(QStringLiteral("entradaMin")).AsCurrency();
  const bool semIntervalo = q.FieldByName(QStringLiteral("intervalo")).AsString().trimmed().isEmpty();
  const Currency cem = Currency::FromRaw(100 * Currency::Scale);
  // Below 100% a rest remains for instalments, so an interval is required; at exactly 100% it must
  // be empty. Both 50 without an interval and 100 with "30" are refused.
  if (entrada < cem && semIntervalo)
    return FinanceiroForms::Recusar(
        this, QStringLiteral("A quantidade de parcelas é obrigatória para planos com entrada INFERIOR a 100%"), dbeIntervalo,
        MB::ICONERROR);
  if (entrada == cem && !semIntervalo)
    return FinanceiroForms::Recusar(
        this, QStringLiteral("A quantidade de parcelas deve ser igual a ZERO se a entrada for IGUAL a 100%"), dbeIntervalo,
        MB::ICONERROR);
  return true;
}

void TfchPlanoVendas::BtnOkClick(QObject* Sender) {
  // Takes the focus off the box being edited, so its editingFinished handler runs before the
  // values are stored and checked.
  BtnOk->setFocus();
  Campos->Gravar();
  if (!ValidarPlano()) return;
  TQuery& q = *ZQMestre;
  q.FieldByName(QStringLiteral("ativo")).SetAsString(CodigoDoCombo(cbAtivo));
  q.FieldByName(QStringLiteral("codTipoPgEnt")).SetAsString(CodigoDoCombo(cbTipoPgEnt));
  q.FieldByName(QStringLiteral("codTipoPgPar")).SetAsString(CodigoDoCombo(cbTipoPgPar));
  q.FieldByName(QStringLiteral("baixarEntrada")).SetAsString(rbBaixarSim->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  TfchBase::BtnOkClick(Sender);
}
