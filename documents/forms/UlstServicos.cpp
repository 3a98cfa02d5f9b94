/*
 * Builds the filter bar of the service list and turns its period and situation into a bound
 * condition on the shared service query. Filtrar takes the text and the values from Condicao and
 * applies them together; it runs on the first FormShow and again when a date or the situation
 * changes. Deletion first looks in the database for numbered items, and printing lets the
 * controller assign RPS numbers before TrptNfse reads them. The registration function at the end
 * hands the MDI area the factories of the service screens.
 */
#include "documents/forms/UlstServicos.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "documents/forms/UCps.h"
#include "documents/forms/UServicosComum.h"
#include "documents/forms/UfchServicos.h"
#include "documents/forms/UfmdServicos.h"
#include "documents/forms/UrptNfse.h"
#include "documents/forms/UrptServicosEmitidosNoDia.h"
#include "documents/nfse/UControleNfse.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "stock/forms/UTelasComum.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

TlstServicos::TlstServicos(TConsultasDM1* consultas, QSqlDatabase conexao) : fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("lstServicos"));
  setProperty("GrupoAcesso", QString::fromUtf8("Serviços"));
  // The direction is fixed here: Condicao reads it back from this property, so a later change of
  // ServicoSaida does not alter a list already open.
  setProperty("ModoServ", ServicoSaida ? QStringLiteral("S") : QStringLiteral("E"));
  setWindowTitle(ServicoSaida ? QString::fromUtf8("Lista de SAIDA de serviços")
                              : QString::fromUtf8("Lista de ENTRADA de serviços"));
  ZQMestre = consultas->zqServicos;
  Ficha = QStringLiteral("TfmdServicos");
  OnPrintClick = [this] { BtnPrintRpsClick(); };
  // The previous model is given up only after LigarGrade has attached the grid to the new one, and
  // deleteLater leaves its destruction to the event loop.
  auto* anterior = Modelo;
  Modelo = new TelasServicos::TModeloServicos(nullptr, this);
  FormBase::LigarGrade(cxGrid1DBTableView1, Modelo);
  anterior->deleteLater();

  auto* filtros = new QWidget(this);
  filtros->setObjectName(QStringLiteral("pnlFiltros"));
  auto* f = new QHBoxLayout(filtros);
  f->setContentsMargins(6, 4, 6, 4);
  // The current week, Monday to Sunday.
  const QDate hoje = TelasServicos::Hoje();
  // dayOfWeek runs from 1 (Monday) to 7 (Sunday): a Wednesday goes back 2 days and a Sunday 6, so
  // Sunday closes the week instead of opening the next.
  const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
  dtpInicio = new QDateEdit(segunda, filtros);
  dtpFim = new QDateEdit(segunda.addDays(6), filtros);
  dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
  dtpFim->setObjectName(QStringLiteral("dtpFim"));
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  cbSituacao = new QComboBox(filtros);
  cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
  // Condicao decides by index, so the order of these entries is part of the filter. Entries 1 to 3
  // also carry their status code in brackets.
  cbSituacao->addItems({QStringLiteral("Todos"), QStringLiteral("[A] Aguardando"), QStringLiteral("[E] Enviado"),
                        QStringLiteral("[R] Recebido"), QStringLiteral("Cancelado"),
                        QLatin1String(kSituacaoNfseACancelar)});
  cbSituacao->setCurrentIndex(0);
  f->addWidget(new QLabel(QString::fromUtf8("Período de:"), filtros));
  f->addWidget(dtpInicio);
  f->addWidget(new QLabel(QStringLiteral(" a "), filtros));
  f->addWidget(dtpFim);
  f->addWidget(new QLabel(QString::fromUtf8("Situação"), filtros));
  f->addWidget(cbSituacao);
  f->addStretch(1);
  if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) raiz->insertWidget(0, filtros);
  // Connected only after the dates and the index have their initial values, so building the bar
  // does not run the filter.
  for (QDateEdit* d : {dtpInicio, dtpFim})
    connect(d, &QDateEdit::dateChanged, this, [this] { FormBase::Protegido([this] { Filtrar(); }); });
  connect(cbSituacao, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { Filtrar(); }); });
}

void TlstServicos::FormShow() {
  // Once: the list is shown again whenever the MDI area brings it back, and
  // its query is then the row the service record is editing.
  if (!fFiltrada) Filtrar();
  // Set after Filtrar returns: if it throws, the next show filters again.
  fFiltrada = true;
  TlstBase::FormShow();
}

void TlstServicos::BtnDeleteClick(QObject* Sender) {
  if (ZQMestre && ZQMestre->Active() && !ZQMestre->IsEmpty()) {
    QSqlQuery q(fConexao);
    // Counted in the table itself. A cancelled item that has a number also blocks the deletion,
    // because the query does not look at cancelado.
    ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE idServico = ? AND numRps IS NOT NULL"),
                         {qlonglong(ZQMestre->FieldByName(QStringLiteral("idServico")).AsLargeInt())});
    if (q.next() && q.value(0).toInt() > 0) {
      Mensagem(QString::fromUtf8("Serviços com itens com número de RPS não podem ser apagados apenas cancelados."),
               windowTitle(), MB::OK | MB::ICONINFORMATION);
      return;
    }
  }
  TlstBase::BtnDeleteClick(Sender);
}

QString TlstServicos::Condicao(QVariantMap& v) const {
  // BETWEEN includes both ends, and a start later than the end selects nothing. The text expects
  // the service table under the alias s.
  QString c = QStringLiteral("s.modoServ = :lsModo AND s.dtEmissao BETWEEN :lsInicio AND :lsFim");
  v.insert(QStringLiteral("lsModo"), property("ModoServ").toString());
  v.insert(QStringLiteral("lsInicio"), dtpInicio->date());
  v.insert(QStringLiteral("lsFim"), dtpFim->date());
  const int s = cbSituacao->currentIndex();
  // "[E] Enviado" binds E. Cancelled services are not left out here, so one with status E appears
  // under this entry as well as under 4 and 5. Index 0 adds no condition.
  if (s >= 1 && s <= 3) {
    c += QStringLiteral(" AND s.statusRps = :lsStatus");
    v.insert(QStringLiteral("lsStatus"), CodigoEntreColchetes(cbSituacao->currentText()));
  } else if (s == 4) {
    c += QStringLiteral(" AND s.cancelado = 'S'");
  } else if (s == 5) {
    // Cancelled here after the RPS went out: the NFS-e is still valid at the municipality.
    c += QStringLiteral(" AND s.cancelado = 'S' AND s.statusRps IN ('E', 'R')");
  }
  return c;
}

void TlstServicos::Filtrar() {
  if (!ZQMestre) return;
  QVariantMap valores;
  const QString c = Condicao(valores);
  TelasMovimento::AplicarFiltro(this, ZQMestre, c, valores);
}

void TlstServicos::BtnPrintRpsClick() {
  QString id;
  if (ZQMestre && ZQMestre->Active() && !ZQMestre->IsEmpty()) {
    // The key is copied out before the controller runs, so the report does not depend on where the
    // query stands afterwards.
    id = ZQMestre->FieldByName(QStringLiteral("idServico")).AsString();
    // Only a service with status A goes to the controller; the others are printed with the numbers
    // they already have.
    if (ZQMestre->FieldByName(QStringLiteral("statusRps")).AsString().trimmed().toUpper() == QLatin1String("A")) {
      // The assignment commits the connection: not over another screen's open work.
      if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
      TControleNfse controle(fConexao);
      controle.SetPrestador(Empresa);
      controle.AtribuirRPS(id);
    }
  }
  // The report opens even if the controller returns without numbering the items; an item with no
  // number prints an empty number box.
  TrptNfse rpt(fConexao, this);
  rpt.fID = id;
  rpt.Execute();
}

void RegistrarTelasServicos(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao) {
  // The factories read the queries from consultas when they run, not now, so the data module must
  // outlive these registrations. The copied QSqlDatabase is a handle to the same connection.
  mdi.Registrar(QStringLiteral("TlstServicos"), [consultas, conexao] { return new TlstServicos(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfmdServicos"), [consultas, conexao] { return new TfmdServicos(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchServicos"), [consultas, conexao] { return new TfchServicos(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TlstCps"), [consultas, conexao] { return new TlstCps(consultas->zqCps, conexao); });
  mdi.Registrar(QStringLiteral("TfchCps"), [consultas] { return new TfchCps(consultas->dsCps); });
  mdi.Registrar(QStringLiteral("TrptServicosEmitidosNoDia"),
                [conexao] { return static_cast<QWidget*>(new TrptServicosEmitidosNoDia(conexao)); });
}
