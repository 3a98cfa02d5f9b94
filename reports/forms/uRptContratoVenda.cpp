#include "reports/forms/uRptContratoVenda.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "devices/UImpressoraTexto.h"
#include "reports/UDocumentoVenda.h"
#include "reports/URelatoriosVendas.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "shell/UConfig.h"
#include "shell/forms/UFormBase.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

TrptContatoVendas::TrptContatoVendas(QSqlDatabase conexao, qint64 idVenda, QWidget* parent)
    : QDialog(parent), fConexao(conexao), fIdVenda(idVenda) {
  setObjectName(QStringLiteral("rptContatoVendas"));
  setWindowTitle(QStringLiteral("Contato de Venda"));
  FormBase::AplicarFonte(this);
  auto* PanelForm = new QWidget(this);
  PanelForm->setObjectName(QStringLiteral("PanelForm"));
  auto* vl = new QVBoxLayout(PanelForm);
  auto* grade = new QGridLayout;
  grade->addWidget(new QLabel(QStringLiteral("Tipo de Impressão"), PanelForm), 0, 0);
  cbTipoImpressora = new QComboBox(PanelForm);
  cbTipoImpressora->setObjectName(QStringLiteral("cbTipoImpressora"));
  cbTipoImpressora->addItems({QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Matricial (Contínuo)")});
  grade->addWidget(cbTipoImpressora, 1, 0);
  grade->addWidget(new QLabel(QStringLiteral("Qtde."), PanelForm), 0, 1);
  SpinEdit1 = new QSpinBox(PanelForm);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(1, 999);
  SpinEdit1->setValue(1);
  grade->addWidget(SpinEdit1, 1, 1);
  lPorta = new QLabel(QStringLiteral("Informe a Impressora Matricial"), PanelForm);
  lPorta->setObjectName(QStringLiteral("lPorta"));
  grade->addWidget(lPorta, 2, 0, 1, 2);
  cbImpressoraMatricial = new QComboBox(PanelForm);
  cbImpressoraMatricial->setObjectName(QStringLiteral("cbImpressoraMatricial"));
  grade->addWidget(cbImpressoraMatricial, 3, 0, 1, 2);
  grade->setColumnMinimumWidth(0, 220);
  vl->addLayout(grade);
  vl->addStretch();
  auto* PanelBottom = new QWidget(PanelForm);
  PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
  PanelBottom->setFixedHeight(45);
  auto* hl = new QHBoxLayout(PanelBottom);
  hl->addStretch();
  BtnPrint = FormBase::NovoBotao(PanelBottom, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"),
                                 QStringLiteral("Imprimir"));
  BtnCancel = FormBase::NovoBotao(PanelBottom, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"),
                                  QStringLiteral("Cancelar e Sair"));
  BtnPrint->setAutoDefault(false);
  BtnCancel->setAutoDefault(false);
  hl->addWidget(BtnPrint);
  hl->addWidget(BtnCancel);
  vl->addWidget(PanelBottom);
  connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(cbTipoImpressora, &QComboBox::currentIndexChanged, this, [this] { cbTipoImpressoraChange(); });
  PanelForm->move(0, 0);
  PanelForm->adjustSize();
  const QSize s(PanelForm->width() + 15, PanelForm->height() + 40);
  setFixedSize(s);
  PanelForm->setGeometry(0, 0, s.width(), s.height());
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
  cbTipoImpressoraChange();
}

TrptContatoVendas::~TrptContatoVendas() = default;

void TrptContatoVendas::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TrptContatoVendas::FormShow() {
  cbTipoImpressora->setCurrentIndex(-1);
  const int tipo = TConfigIni::GetInstance()->ImpressoraMatricial().Tipo();
  if (tipo >= 0 && tipo < cbTipoImpressora->count()) cbTipoImpressora->setCurrentIndex(tipo);
  cbTipoImpressoraChange();
  try {
    cbImpressoraMatricial->clear();
    PortasContrato.clear();
    for (const auto& [nome, porta] : DocumentoVenda::ImpressorasMatriciais(fConexao)) {
      cbImpressoraMatricial->addItem(nome);
      PortasContrato.push_back(porta);
    }
    cbImpressoraMatricial->setCurrentIndex(-1);
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TrptContatoVendas::cbTipoImpressoraChange() {
  const int i = cbTipoImpressora->currentIndex();
  const bool matricial = i == 2 || i == 3;
  lPorta->setVisible(matricial);
  cbImpressoraMatricial->setVisible(matricial);
}

void TrptContatoVendas::BtnPrintClick() {
  TAmpulhetaRelatorio cursor;
  const int tipo = cbTipoImpressora->currentIndex();
  TConfigIni::GetInstance()->ImpressoraMatricial().SetTipo(tipo);
  if (tipo == 0 || tipo == 1) {
    cursor.Restaurar();
    Mensagem(QStringLiteral("Não implementado"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (tipo != 2) return;
  const int i = cbImpressoraMatricial->currentIndex();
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
    c.Texto = RelatoriosVendas::TextoContrato(fConexao, fIdVenda, &valores);
    c.Parcelas = RelatoriosVendas::TabelaParcelasContrato(fConexao, fIdVenda);
    c.Cliente = valores.value(QStringLiteral("Razao_Social")).toString();
    c.Cidade = Empresa.Cidade;
    c.UF = Empresa.UF;
    c.Hoje = QDate::currentDate();
    TImpressoraTexto saida(PortasContrato[size_t(cbImpressoraMatricial->currentIndex())].trimmed());
    RelatoriosVendas::EscreverContrato(saida, c, SpinEdit1->value());
    return true;
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return false;
  }
}
