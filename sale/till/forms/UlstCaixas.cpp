/*
 * Lists the tills and leads from the selected one to its operators, and registers the till windows
 * with the main window. The list works on a query handed in from outside, ZQMestre, whose current
 * record is the shared state: the search moves it, and the access dialog reads the till's id and
 * description from it. RegistrarTelasCadastroCaixa supplies the factories through which these
 * windows are created.
 */
#include "sale/till/forms/UlstCaixas.h"

#include "core/Dialogos.h"
#include "sale/till/forms/UfchCaixas.h"
#include "sale/till/forms/UfrmControleCaixa.h"
#include "sale/till/forms/UfrmOperadorCaixa.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

// The query is borrowed from the caller and may be null; the methods below test it before use.
TlstCaixas::TlstCaixas(TQuery* caixas, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("lstCaixas"));
  setWindowTitle(QStringLiteral("Lista de Caixas"));
  setProperty("GrupoAcesso", QStringLiteral("Caixas"));
  ZQMestre = caixas;
  Ficha = QStringLiteral("TfchCaixas");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };

  // One action serves both the grid's context menu and the button in the bar, so its text, tooltip
  // and handler are set once. Its object name is also the name of the right that
  // Acessoaocaixa1Click asks for, so renaming it changes the right being checked.
  Acessoaocaixa1 = new QAction(QStringLiteral("Acesso ao caixa"), this);
  Acessoaocaixa1->setObjectName(QStringLiteral("Acessoaocaixa1"));
  Acessoaocaixa1->setToolTip(QStringLiteral("Usuários que podem operar o caixa selecionado"));
  connect(Acessoaocaixa1, &QAction::triggered, this, [this] { FormBase::Protegido([this] { Acessoaocaixa1Click(); }); });
  cxGrid1DBTableView1->setContextMenuPolicy(Qt::ActionsContextMenu);
  cxGrid1DBTableView1->addAction(Acessoaocaixa1);
  btnAcessoCaixa = new QToolButton(lcBotoes);
  btnAcessoCaixa->setObjectName(QStringLiteral("btnAcessoCaixa"));
  btnAcessoCaixa->setDefaultAction(Acessoaocaixa1);
  btnAcessoCaixa->setToolButtonStyle(Qt::ToolButtonTextOnly);
  btnAcessoCaixa->setMinimumSize(110, 29);
  // At the left end of the bar, before the stretch.
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(0, btnAcessoCaixa);
}

void TlstCaixas::FormShow() {
  // A query that is already open is left as it is, which keeps its current record.
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

// Runs a separate search window over the tills and, when a row is accepted, moves the main list to
// the same till. The main list is not filtered; only its current record changes.
void TlstCaixas::BtnLocalizarClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Busca"));
  // idCaixa has to stay the first column, because the result is read back as Fields(0). The other
  // columns can be reordered freely.
  lst.zrqAuxiliar->SetSQL({QStringLiteral("SELECT"),
                           QStringLiteral("  idCaixa AS \"ID\","),
                           QStringLiteral("  tipo AS \"Tipo\","),
                           QStringLiteral("  descricao AS \"Descrição\","),
                           QStringLiteral("  agencia AS \"Agência\","),
                           QStringLiteral("  conta AS \"Conta\","),
                           QStringLiteral("  codigoCedente AS \"Cedente\","),
                           QStringLiteral("  convenio AS \"Convênio\","),
                           QStringLiteral("  carteira AS \"Carteira\","),
                           QStringLiteral("  aceite AS \"Aceite\","),
                           QStringLiteral("  vCusto AS \"Custo\","),
                           QStringLiteral("  obsDoBoleto AS \"OBS\""),
                           QStringLiteral("FROM caixas"),
                           QStringLiteral("WHERE"),
                           QStringLiteral("  idCaixa LIKE \"%%\""),
                           QStringLiteral("  OR tipo LIKE \"%%\""),
                           QStringLiteral("  OR descricao LIKE \"%%\""),
                           QStringLiteral("  OR agencia LIKE \"%%\""),
                           QStringLiteral("  OR conta LIKE \"%%\""),
                           QStringLiteral("  OR codigoCedente LIKE \"%%\""),
                           QStringLiteral("  OR convenio LIKE \"%%\""),
                           QStringLiteral("  OR carteira LIKE \"%%\""),
                           QStringLiteral("  OR aceite LIKE \"%%\""),
                           QStringLiteral("  OR vCusto LIKE \"%%\""),
                           QStringLiteral("  OR obsDoBoleto LIKE \"%%\""),
                           QStringLiteral("ORDER BY"),
                           QStringLiteral("  idCaixa")});
  lst.Open();
  // An accepted search with no rows has no id to read, so the list keeps its place.
  if (lst.exec() == QDialog::Accepted && ZQMestre && !lst.zrqAuxiliar->IsEmpty()) {
    ZQMestre->Locate(QStringLiteral("idCaixa"), lst.zrqAuxiliar->Fields(0).Value(),
                     TLocateOptions(TLocateOption::loCaseInsensitive));
    cxGrid1DBTableView1->setFocus();
  }
}

void TlstCaixas::Acessoaocaixa1Click() {
  // The right is checked before anything else, so a user without it does not reach the message
  // about an empty list either.
  if (!FormBase::ExigirDireito(this, Acessoaocaixa1->objectName())) return;
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) {
    Mensagem(QStringLiteral("Não existe registro para exibir."), windowTitle(), MB::OK | MB::ICONINFORMATION, true);
    return;
  }
  // The id and description are taken from the current record when the dialog is built; it is modal
  // and lives until exec() returns.
  TfrmOperadorCaixa f(fConexao, ZQMestre->FieldByName(QStringLiteral("idCaixa")).AsInteger(),
                      ZQMestre->FieldByName(QStringLiteral("descricao")).AsString(), this);
  f.exec();
}

// Each factory creates a new window when it is called, not at registration. The connection is
// captured by value, and copies of a QSqlDatabase refer to the same connection.
void RegistrarTelasCadastroCaixa(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao) {
  mdi.Registrar(QStringLiteral("TfrmControleCaixa"), [conexao] { return new TfrmControleCaixa(conexao); });
  // Without the shared queries only the till control can be registered: the other two factories
  // reach into consultas.
  if (!consultas) return;
  // The factory keeps the bare pointer, so consultas must live as long as the window can still be
  // opened.
  mdi.Registrar(QStringLiteral("TlstCaixas"),
                [consultas, conexao] { return new TlstCaixas(consultas->zqCaixas, conexao); });
  mdi.Registrar(QStringLiteral("TfchCaixas"),
                [consultas, conexao] { return new TfchCaixas(consultas->dsCaixas, conexao); });
}
