#pragma once
// TFormulariosCaixa: the till forms the till control and the sale screen's
// administrative menu show - the cash count and the whole-balance
// withdrawal of the closing, and the supply, withdrawal, expense and
// reprint dialogs - each modal over the active window, on the process's
// till control (ControleCaixaTill).  InstalarFormulariosCaixa installs it
// at start-up.
//
// The read-only view of a shift's report (TfrmVisualizarCaixa) is reached
// through DefinirVisualizarCaixa, set with the rest at start-up; while none
// is set it says it is not available.

#include "sale/till/UControleCaixa.h"

#include <functional>

class QWidget;

// The process's till control: the one the data module created, else the
// instance (raising while there is none).
TControleCaixa& ControleCaixaTill();

using TVisualizarCaixa = std::function<void(const QStringList& linhas)>;
// Installs the view of a shift's report and returns the one replaced.
TVisualizarCaixa DefinirVisualizarCaixa(TVisualizarCaixa visualizar);

class TFormulariosCaixa : public IFormulariosCaixa {
 public:
  bool BatimentoCaixa(int Caixa, std::vector<TLinhaBatimento>& linhas) override;
  int SangriaFechamento(int Caixa, Currency ValorTotal) override;
  void VisualizarCaixa(const QStringList& linhas) override;
  bool Suprimento() override;
  bool Sangria() override;
  bool LancaDespesa() override;
  bool ReimprimirSuprimentoSangria() override;
  void RelatorioFechamento(int Turno) override;
};

// Installs TFormulariosCaixa as the process's till forms.
void InstalarFormulariosCaixa();
