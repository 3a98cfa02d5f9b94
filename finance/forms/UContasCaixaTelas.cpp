/*
 * Builds the list and record forms for cash accounts and cost centres. Each list opens the query
 * it was given, colours or searches it, and names the record form to be opened on the current row.
 * The record form loads the row into its boxes and lists, and on OK writes them back, checks the
 * required texts and hands over to the base form for the saving. The account form's lists are not
 * bound to the row: FormCreate and BtnOkClick carry their codes in and out.
 */
#include "finance/forms/UContasCaixaTelas.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "finance/accounts/UConsultasFinanceiro.h"
#include "finance/forms/UFinanceiroForms.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

TlstContasCaixa::TlstContasCaixa(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Plano de Contas do Caixa"));
  setProperty("GrupoAcesso", QStringLiteral("Contas do Caixa"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchContasCaixa");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  // Totalling accounts in bold.
  FinanceiroForms::ColorirLinhas(cxGrid1DBTableView1, consulta, [](TQuery& q, int linha) {
    FinanceiroForms::TEstiloLinha e;
    // An account whose tipo is S, the code of the "[S] Soma" item, gets bold text; one with L, or
    // with an empty tipo, keeps the normal style.
    e.Negrito = FinanceiroForms::Valor(q, linha, QStringLiteral("tipo")).toString() == QLatin1String("S");
    return e;
  });
}

void TlstContasCaixa::FormShow() {
  // The query comes from outside and may already be open, so it is opened only when inactive. This
  // must come before the base FormShow, which then finds it open.
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstContasCaixa::BtnLocalizarClick() {
  FinanceiroForms::Buscar(*this, fConexao, ConsultasFinanceiro::SQLBuscaContasCaixa(), {}, QStringLiteral("codContasCaixa"));
}

TfchContasCaixa::TfchContasCaixa(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de Contas do Caixa"));
  setProperty("GrupoAcesso", QStringLiteral("Contas do Caixa"));
  SetDataSource(fonte, QStringLiteral("codContasCaixa"));
  Label1->setText(QStringLiteral("Código"));
  // The key box is made writable and reachable by keyboard because the user types this code. The
  // cost centre form below leaves its key box as the base sets it.
  DBENumReg->SetReadOnlyEx(false);
  DBENumReg->setFocusPolicy(Qt::StrongFocus);
  DBENumReg->setMaximumWidth(160);
  // Digits and "." only (a chart position such as 1.01.001).
  DBENumReg->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), DBENumReg));
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 45);
  QGridLayout* g = FinanceiroForms::PainelFicha(*this);
  auto combo = [&](const char* nome, const QString& rotulo, const QStringList& itens, int coluna) {
    auto* c = new TComboBoxEx2;
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    // Qt selects the first item when items go into an empty list. Going back to -1 keeps "nothing
    // chosen" distinct from the first choice, which saving relies on.
    c->setCurrentIndex(-1);
    FinanceiroForms::Rotulo(g, 0, coluna, rotulo, c);
    return c;
  };
  cbTipo = combo("cbTipo", QStringLiteral("Tipo"), {QStringLiteral("[S] Soma"), QStringLiteral("[L] Lançamento")}, 0);
  cbTipoLancamento = combo("cbTipoLancamento", QStringLiteral("Tipo Lançamento"),
                           {QStringLiteral("- Sem Lanç."), QStringLiteral("[C] Crédito"), QStringLiteral("[D] Débito")}, 1);
  cbDrg = combo("cbDrg", QStringLiteral("DRG"), {QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")}, 2);
  cbDrgBase = combo("cbDrgBase", QStringLiteral("DRG Base"),
                    {QStringLiteral("[0] Sem base"), QStringLiteral("[1] Contas"), QStringLiteral("[2] Livro caixa"),
                     QStringLiteral("[3] Vendas")},
                    3);
  cbTransferencia = combo("cbTransferencia", QStringLiteral("Transferencia"),
                          {QStringLiteral("[0] Não"), QStringLiteral("[1] Sim")}, 4);
  // Both lists run the DRG rule. On a stored account with DRG N and base 3, a change of the
  // transfer list alone therefore also sets the base to "[0] Sem base" and locks it.
  for (TComboBoxEx2* c : {cbDrg, cbTransferencia})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { cbDrgChange(); });
}

void TfchContasCaixa::FormCreate() {
  TfchBase::FormCreate();
  // Finds the item whose bracketed code equals the stored value. For tipoLancamento, an empty
  // value or an unknown code such as X selects item 0, "- Sem Lanç."; in the other lists both
  // leave nothing selected.
  auto escolher = [this](TComboBoxEx2* c, const char* campo) {
    const QString v = ZQMestre->FieldByName(QString::fromLatin1(campo)).AsString();
    QStringList itens;
    for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
    // A list whose first item stands for none falls back to it.
    const int padrao = itens.value(0).startsWith(QLatin1String("- ")) ? 0 : -1;
    // Without the blocker, loading DRG N would fire cbDrgChange and replace a stored base. An
    // account saved with N and 3 must open showing "[3] Vendas".
    const QSignalBlocker b(c);
    c->setCurrentIndex(v.isEmpty() ? padrao : IndiceDoCodigo(itens, v, padrao, false));
  };
  escolher(cbTipo, "tipo");
  escolher(cbTipoLancamento, "tipoLancamento");
  escolher(cbDrg, "drg");
  escolher(cbDrgBase, "drgBase");
  escolher(cbTransferencia, "tpTransferencia");
}

// Only the code N locks the base. With S, or with nothing chosen, the base can be picked freely
// and keeps its current item.
void TfchContasCaixa::cbDrgChange() {
  if (FinanceiroForms::CodigoDoCombo(cbDrg) == QLatin1String("N")) {
    cbDrgBase->setCurrentIndex(0);
    cbDrgBase->setEnabled(false);
  } else {
    cbDrgBase->setEnabled(true);
  }
}

// The boxes are written to the row first, because both checks read the row and not the boxes. Text
// made only of spaces counts as missing. A refusal returns before the base saving, so the form
// stays open on the same record.
void TfchContasCaixa::BtnOkClick(QObject* Sender) {
  BtnOk->setFocus();
  Campos->Gravar();
  if (ZQMestre->FieldByName(QStringLiteral("codContasCaixa")).AsString().trimmed().isEmpty()) {
    FinanceiroForms::Recusar(this, QStringLiteral("Informe o código de contas do caixa."), DBENumReg, MB::ICONERROR);
    return;
  }
  if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().trimmed().isEmpty()) {
    FinanceiroForms::Recusar(this, QStringLiteral("Informe a descrição."), dbeDescricao, MB::ICONERROR);
    return;
  }
  // A list left without a choice stores the column's own default ("Não",
  // "Sem base"), so that the account is not lost to the pickers that filter on it.
  auto gravar = [this](const char* campo, TComboBoxEx2* c, const char* padrao = nullptr) {
    const QString codigo = FinanceiroForms::CodigoDoCombo(c);
    TField& f = ZQMestre->FieldByName(QString::fromLatin1(campo));
    if (!codigo.isEmpty())
      f.SetAsString(codigo);
    else if (padrao)
      f.SetAsString(QString::fromLatin1(padrao));
    else
      f.Clear();
  };
  // These two pass no default, so an unchosen list, or "- Sem Lanç.", which carries no code,
  // clears the field to null.
  gravar("tipo", cbTipo);
  gravar("tipoLancamento", cbTipoLancamento);
  gravar("drg", cbDrg, "N");
  gravar("drgBase", cbDrgBase, "0");
  gravar("tpTransferencia", cbTransferencia, "0");
  TfchBase::BtnOkClick(Sender);
}

TlstCentroCusto::TlstCentroCusto(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Centro de Custo"));
  setProperty("GrupoAcesso", QStringLiteral("Centro de Custo"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchCentroCusto");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstCentroCusto::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstCentroCusto::BtnLocalizarClick() {
  FinanceiroForms::Buscar(*this, fConexao, ConsultasFinanceiro::SQLBuscaCentroCusto(false), {},
                          QStringLiteral("idCentroCusto"));
}

TfchCentroCusto::TfchCentroCusto(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de Centro de Custo"));
  setProperty("GrupoAcesso", QStringLiteral("Centro de Custo"));
  SetDataSource(fonte, QStringLiteral("idCentroCusto"));
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 45);
}

// Same order as the account form: write the box to the row, check the row, then let the base save.
// A blank description leaves the form open with the focus sent to that box.
void TfchCentroCusto::BtnOkClick(QObject* Sender) {
  BtnOk->setFocus();
  Campos->Gravar();
  if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().trimmed().isEmpty()) {
    FinanceiroForms::Recusar(this, QStringLiteral("Digite a Descrição do Centro de Custo."), dbeDescricao, MB::ICONERROR);
    return;
  }
  TfchBase::BtnOkClick(Sender);
}
