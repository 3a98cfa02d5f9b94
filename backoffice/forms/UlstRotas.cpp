/*
 * Connects the route list to its report, its delete check and the screen that assembles a route's
 * customers. Both screens are opened by name through MDIGlobal, looked up again and then given the
 * current row's idRota; on an empty or closed list they open without a route.
 */
#include "backoffice/forms/UlstRotas.h"

#include "backoffice/URotaClientes.h"
#include "backoffice/forms/UfrmClienteRota.h"
#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "shell/forms/UMDI.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace {
const char* const kRelatorioClientesRota = "TrptClienteRota";
}

TlstRotas::TlstRotas(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de rotas"));
  setProperty("GrupoAcesso", QStringLiteral("Rotas"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchRotas");
  Relatorio = QString::fromLatin1(kRelatorioClientesRota);
  // Checked once, at construction: a report registered later does not get this print handler.
  if (MDIGlobal && MDIGlobal->Registrado(Relatorio))
    OnPrintClick = [this] {
      MDIGlobal->CriaForm(QString::fromLatin1(kRelatorioClientesRota));
      // The report starts on the route the list is on.
      QWidget* r = MDIGlobal->FindForm(QString::fromLatin1(kRelatorioClientesRota));
      if (r && ZQMestre && ZQMestre->Active() && ZQMestre->RecordCount() > 0)
        r->setProperty("idRota", ZQMestre->FieldByName(QStringLiteral("idRota")).AsInteger());
    };
  btnMontarRota = FormBase::NovoBotao(lcBotoes, QStringLiteral("BitBtn1"), QStringLiteral("Montar rota"),
                                      QStringLiteral("Monta a rota selecionando e ordenando os clientes"));
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(1, btnMontarRota);
  connect(btnMontarRota, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnMontarRotaClick(); }); });
}

// The query is opened before the base runs, and one that is already open is left as it is.
void TlstRotas::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

// PodeExcluir is asked before the base deletes; on an error its text is shown and the base is
// never reached. Without a current row the check is skipped and the base handles the click.
void TlstRotas::BtnDeleteClick(QObject* Sender) {
  if (ZQMestre && ZQMestre->Active() && ZQMestre->RecordCount() > 0) {
    const TReturnBoolean r =
        TClientesRota(fConexao).PodeExcluir(ZQMestre->FieldByName(QStringLiteral("idRota")).AsInteger());
    if (r.HasError) {
      Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  TlstBase::BtnDeleteClick(Sender);
}

void TlstRotas::btnMontarRotaClick() {
  if (!MDIGlobal) return;
  MDIGlobal->CriaForm(QStringLiteral("TfrmClienteRota"));
  // The cast gives null when the form was not found or has another type, and then no route is
  // chosen.
  auto* f = dynamic_cast<TfrmClienteRota*>(MDIGlobal->FindForm(QStringLiteral("TfrmClienteRota")));
  if (f && ZQMestre && ZQMestre->Active() && ZQMestre->RecordCount() > 0)
    f->EscolherRota(ZQMestre->FieldByName(QStringLiteral("idRota")).AsInteger());
}
