/*
 * Shows each till dialog modally and turns its outcome into the answer the till control expects.
 * The dialogs live on the stack of the call that opens them, so whatever is needed from them is
 * read before that call returns. They all work on the control given by ControleCaixaTill. The
 * shift view is a callback held in a static, and the closing report goes through the main window,
 * with the base class as fallback.
 */
#include "sale/till/forms/UFormulariosCaixa.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "sale/till/forms/UfrmBatimentoCaixa.h"
#include "sale/till/forms/UfrmLancaDespesa.h"
#include "sale/till/forms/UfrmReimprimirSuprimentoSangria.h"
#include "sale/till/forms/UfrmSangria.h"
#include "sale/till/forms/UfrmSuprimento.h"
#include "sale/till/forms/UrptFechamentoCaixa.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UFormBase.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace {

// Built on first use and empty until DefinirVisualizarCaixa fills it, which is the state
// VisualizarCaixa tests for.
TVisualizarCaixa& Visualizar() {
  static TVisualizarCaixa v;
  return v;
}

QWidget* Pai() { return QApplication::activeWindow(); }

}  // namespace

TControleCaixa& ControleCaixaTill() {
  return ControleCaixaGlobal ? *ControleCaixaGlobal : *TControleCaixa::GetInstance();
}

// The swap leaves the former view in the by-value parameter, so a caller can keep it and install
// it again later.
TVisualizarCaixa DefinirVisualizarCaixa(TVisualizarCaixa visualizar) {
  std::swap(Visualizar(), visualizar);
  return visualizar;
}

bool TFormulariosCaixa::BatimentoCaixa(int /*Caixa*/, std::vector<TLinhaBatimento>& linhas) {
  TfrmBatimentoCaixa f(ControleCaixaTill(), linhas, Pai());
  if (f.exec() != QDialog::Accepted) return false;
  linhas = f.Linhas();
  return true;
}

int TFormulariosCaixa::SangriaFechamento(int /*Caixa*/, Currency ValorTotal) {
  TfrmSangria f(ControleCaixaTill(), Pai());
  // The closing mode and the total are set before exec, which shows the dialog and returns only
  // once it is closed.
  f.SetFechamentoCaixa(true);
  f.ValorTotal = ValorTotal;
  return f.exec();
}

void TFormulariosCaixa::VisualizarCaixa(const QStringList& linhas) {
  if (Visualizar()) {
    Visualizar()(linhas);
    return;
  }
  Mensagem(QStringLiteral("A tela de visualização do caixa não está disponível."), QStringLiteral("Aviso"),
           MB::OK | MB::ICONERROR);
}

bool TFormulariosCaixa::Suprimento() {
  TfrmSuprimento f(ControleCaixaTill(), Pai());
  f.exec();
  // The posting itself is the answer here, not the code the dialog closed with.
  return f.Lancado();
}

bool TFormulariosCaixa::Sangria() {
  TfrmSangria f(ControleCaixaTill(), Pai());
  // Both Accepted (1) and the whole-balance answer mrSangriaTotal (14) count as done; a rejected
  // dialog gives 0.
  return f.exec() != 0;
}

bool TFormulariosCaixa::LancaDespesa() {
  TfrmLancaDespesa f(ControleCaixaTill(), Pai());
  f.exec();
  return f.Lancado();
}

bool TFormulariosCaixa::ReimprimirSuprimentoSangria() {
  TControleCaixa& caixa = ControleCaixaTill();
  TfrmReimprimirSuprimentoSangria f(caixa, Pai());
  if (f.exec() != QDialog::Accepted) return false;
  caixa.ImprimirSuprimentoSangria(f.Tipo, f.Data, f.Valor, f.CaixaOrigem, f.CaixaDestino, f.Operador, f.Login,
                                  f.DescricaoPG);
  return true;
}

void TFormulariosCaixa::RelatorioFechamento(int Turno) {
  // The report screen of the main menu, opened on the shift and printed to its preview.
  TrptFechamentoCaixa* rpt = nullptr;
  if (MDIGlobal && MDIGlobal->Registrado(QStringLiteral("TrptFechamentoCaixa"))) {
    MDIGlobal->CriaForm(QStringLiteral("TrptFechamentoCaixa"));
    rpt = qobject_cast<TrptFechamentoCaixa*>(MDIGlobal->FindForm(QStringLiteral("TrptFechamentoCaixa")));
  }
  // Still null without a main window, without the registration, or when the form found is of
  // another class.
  if (!rpt) {
    IFormulariosCaixa::RelatorioFechamento(Turno);
    return;
  }
  QSqlQuery q(ControleCaixaTill().Conexao());
  q.prepare(QStringLiteral("SELECT c.descricao FROM entrada_operadores eo LEFT JOIN caixas c ON (c.idCaixa = eo.idCaixa) "
                           "WHERE eo.idEntradaOperador = ?"));
  q.addBindValue(Turno);
  // A failed query or an unknown shift leaves the name empty, so shift 12 would read "[12] " and
  // the report is still printed.
  const QString caixa = q.exec() && q.next() ? q.value(0).toString() : QString();
  rpt->edtCaixa->setText(QStringLiteral("[%1] %2").arg(Turno).arg(caixa));
  rpt->BtnPrintClick();
}

void InstalarFormulariosCaixa() { SetFormulariosCaixa(std::make_unique<TFormulariosCaixa>()); }
