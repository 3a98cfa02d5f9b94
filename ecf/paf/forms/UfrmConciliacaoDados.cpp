#include "ecf/paf/forms/UfrmConciliacaoDados.h"

#include "core/Dialogos.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UPAF.h"
#include "voza/base/Exception.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QShowEvent>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
QDateEdit* DataConciliacao(QWidget* pai, const char* nome) {
  auto* d = new QDateEdit(QDate::currentDate(), pai);
  d->setObjectName(QLatin1String(nome));
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return d;
}
}  // namespace

TfrmConciliacaoDados::TfrmConciliacaoDados(QWidget* pai) : QDialog(pai) {
  setWindowTitle(QStringLiteral("Conciliação de Dados"));
  auto* v = new QVBoxLayout(this);
  auto* grupo = new QGroupBox(QStringLiteral("Período"), this);
  auto* h = new QHBoxLayout(grupo);
  dtpInicio = DataConciliacao(grupo, "dtpInicio");
  dtpFim = DataConciliacao(grupo, "dtpFim");
  h->addWidget(new QLabel(QStringLiteral("de :"), grupo));
  h->addWidget(dtpInicio);
  h->addWidget(new QLabel(QStringLiteral(" a "), grupo));
  h->addWidget(dtpFim);
  v->addWidget(grupo);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnSalvar = new QPushButton(QStringLiteral("Conciliar"), this);
  btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
  BtnCancel = new QPushButton(QStringLiteral("Sair"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  botoes->addWidget(btnSalvar);
  botoes->addWidget(BtnCancel);
  v->addLayout(botoes);
  connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmConciliacaoDados::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TfrmConciliacaoDados::FormShow() {
  if (!ECFAtual) return;
  try {
    const QDate z = ECFAtual->GetUltimaRZData();
    if (!z.isValid()) return;
    const QDate inicio = QDate(z.year(), z.month(), 1).addMonths(-1);
    dtpInicio->setDate(inicio);
    dtpFim->setDate(inicio.addDays(inicio.daysInMonth() - 1));
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

void TfrmConciliacaoDados::btnSalvarClick() {
  try {
    if (!ECFAtual) throw Exception(QStringLiteral("ECF não configurada no sistema."));
    if (ECFAtual->GetUltimaRZData() < dtpFim->date()) {
      Mensagem(QStringLiteral("Data final maior que a data da última RZ."), windowTitle(), MB::OK | MB::ICONERROR);
    } else {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      bool feito = false;
      try {
        feito = TPAF::ConciliarECF(dtpInicio->date(), dtpFim->date());
      } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
      }
      QGuiApplication::restoreOverrideCursor();
      if (feito)
        Mensagem(QStringLiteral("Conciliação de Dados com a ECF, concluída com sucesso."), windowTitle(),
                 MB::OK | MB::ICONINFORMATION);
    }
  } catch (const std::exception& e) {
    Mensagem(Exception::Rethrown(QStringLiteral("TfrmConciliacaoDados.btnSalvarClick"), e), windowTitle(),
             MB::OK | MB::ICONERROR);
  }
  accept();
}
