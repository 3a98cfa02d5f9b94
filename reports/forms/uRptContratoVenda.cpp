/*
 * Lets the user choose a print type, copy count and port, then prints one sale's contract on a
 * dot-matrix printer. Showing the dialog fills the panel and PortasContrato, whose positions match
 * the port combo box. The print button checks the type and the port before ImprimirContrato
 * gathers the sale's data and writes it out.
 */
#include "reports/forms/uRptContratoVenda.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "devices/UImpressoraTexto.h"
#include "reports/URelatoriosVendas.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "shell/UConfig.h"
#include "shell/forms/UFormBase.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

TrptContatoVendas::TrptContatoVendas(QSqlDatabase conexao, qint64 idVenda, QWidget* parent)
    : QDialog(parent), fConexao(conexao), fIdVenda(idVenda) {
  setObjectName(QStringLiteral("rptContatoVendas"));
  setWindowTitle(QStringLiteral("Contato de Venda"));
  // The order matters: BtnPrintClick tests these positions by number, and only index 2, the
  // continuous-form entry, goes on to print.
  fPainel = MontarPainelImpressao(
      this, {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Matricial (Contínuo)")}, 1);
  cbTipoImpressora = fPainel.cbTipoImpressora;
  SpinEdit1 = fPainel.SpinEdit1;
  lPorta = fPainel.lPorta;
  cbImpressoraMatricial = fPainel.cbImpressoraMatricial;
  BtnPrint = fPainel.BtnPrint;
  BtnCancel = fPainel.BtnCancel;
  connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(cbTipoImpressora, &QComboBox::currentIndexChanged, this, [this] { cbTipoImpressoraChange(); });
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      BtnPrint->click();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      BtnCancel->click();
      return true;
    }
    return false;
  });
  // Sets the port controls for the initial type, without waiting for the user to change it.
  cbTipoImpressoraChange();
}

// Defined here because the header only forward-declares TTeclasForm, and the unique_ptr needs the
// complete type to delete it.
TrptContatoVendas::~TrptContatoVendas() = default;

void TrptContatoVendas::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TrptContatoVendas::FormShow() { CarregarPainelImpressao(fPainel, fConexao, PortasContrato); }

void TrptContatoVendas::cbTipoImpressoraChange() { MostrarPortaMatricial(fPainel); }

void TrptContatoVendas::BtnPrintClick() {
  TAmpulhetaRelatorio cursor;
  const int tipo = cbTipoImpressora->currentIndex();
  // Stored before the checks below, so choosing A4 is remembered although it prints nothing.
  TConfigIni::GetInstance()->ImpressoraMatricial().SetTipo(tipo);
  if (tipo == 0 || tipo == 1) {
    cursor.Restaurar();
    Mensagem(QStringLiteral("Não implementado"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (tipo != 2) return;
  const int i = cbImpressoraMatricial->currentIndex();
  // With two ports, indexes 0 and 1 pass, while -1 (nothing selected) and 2 stop here;
  // ImprimirContrato indexes the vector unchecked and relies on this.
  if (i < 0 || size_t(i) >= PortasContrato.size()) {
    cursor.Restaurar();
    Mensagem(QStringLiteral("Informa a porta da impressora."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    cbImpressoraMatricial->setFocus();
    return;
  }
  const bool impresso = ImprimirContrato();
  cursor.Restaurar();
  if (impresso) Mensagem(QStringLiteral("Impressão concluida"), windowTitle(), MB::OK | MB::ICONINFORMATION);
}

bool TrptContatoVendas::ImprimirContrato() {
  try {
    RelatoriosVendas::TContrato c;
    QVariantMap valores;
    c.IdVenda = fIdVenda;
    // Must run before the customer's name is read below, since it also fills valores.
    c.Texto = RelatoriosVendas::TextoContrato(fConexao, fIdVenda, &valores);
    c.Parcelas = RelatoriosVendas::TabelaParcelasContrato(fConexao, fIdVenda);
    c.Cliente = valores.value(QStringLiteral("Razao_Social")).toString();
    c.Cidade = Empresa.Cidade;
    c.UF = Empresa.UF;
    c.Hoje = QDate::currentDate();
    // Created after the data is gathered, so a failure in the template or the sale comes before
    // the printer is involved. Leaving the try block destroys it before the error message appears.
    TImpressoraTexto saida(PortasContrato[size_t(cbImpressoraMatricial->currentIndex())].trimmed());
    RelatoriosVendas::EscreverContrato(saida, c, SpinEdit1->value());
    return true;
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return false;
  }
}
