/*
 * Edits the operator links of one till as a check list. The first show runs FormShow, which lists
 * the operators and ticks those with a row in operador_caixa; btnSalvarClick later walks the same
 * items and turns each tick into an INSERT or a DELETE. The item text is the only carrier of the
 * operator's code between the two, so both read it back with CodigoDoItem. Each item ends saved,
 * skipped or in the list of failures, and that list decides whether the dialog closes.
 */
#include "sale/till/forms/UfrmOperadorCaixa.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The server's code of a key that already exists.
constexpr int kChaveDuplicada = 1062;
}  // namespace

TfrmOperadorCaixa::TfrmOperadorCaixa(QSqlDatabase conexao, int idCaixa, const QString& descricao, QWidget* parent)
    : QDialog(parent), fConexao(conexao), fIdCaixa(idCaixa) {
  setObjectName(QStringLiteral("frmOperadorCaixa"));
  setWindowTitle(QStringLiteral("Acesso ao caixa ") + descricao);
  FormBase::AplicarFonte(this);
  resize(360, 420);
  auto* raiz = new QVBoxLayout(this);
  clbOperadores = new QListWidget(this);
  clbOperadores->setObjectName(QStringLiteral("clbOperadores"));
  raiz->addWidget(clbOperadores, 1);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  btnSalvar = FormBase::NovoBotao(this, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"), QStringLiteral("Salvar e Sair"));
  btnSair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("Sair sem salvar"));
  h->addWidget(btnSalvar);
  h->addWidget(btnSair);
  raiz->addLayout(h);
  btnSalvar->setDefault(true);
  connect(btnSalvar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnSalvarClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOperadorCaixa::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only the first show loads the list; showing the dialog again keeps the ticks as the user left
  // them.
  if (fMostrado) return;
  fMostrado = true;
  FormBase::Protegido([this] { FormShow(); });
}

void TfrmOperadorCaixa::FormShow() {
  clbOperadores->clear();
  const QStringList usuarios = ListaCodigoDescricao(
      fConexao,
      QStringLiteral("SELECT idOperador, login FROM acesso_operadores WHERE tipo = 'U' AND status = 0 ORDER BY idOperador"),
      QStringLiteral("idOperador"), QStringLiteral("login"), QString(), false);
  // Codes are compared as text: the id from the query and the one cut from the item must be
  // written alike, such as "7" and "7".
  QSet<QString> ligados;
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idOperador FROM operador_caixa WHERE idCaixa = ?"), {fIdCaixa});
  while (q.next()) ligados.insert(q.value(0).toString());
  for (const QString& u : usuarios) {
    auto* item = new QListWidgetItem(u, clbOperadores);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ligados.contains(TComboBoxEx2::CodigoDoItem(u)) ? Qt::Checked : Qt::Unchecked);
  }
}

void TfrmOperadorCaixa::btnSalvarClick() {
  // Each change commits the shared connection: never while another screen
  // holds work of its own on it.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  QStringList falhas;
  for (int i = 0; i < clbOperadores->count(); ++i) {
    const QListWidgetItem* item = clbOperadores->item(i);
    bool ok = false;
    const int operador = TComboBoxEx2::CodigoDoItem(item->text()).toInt(&ok);
    // An item without a numeric code is passed over and does not count as a failure.
    if (!ok) continue;
    const bool marcado = item->checkState() == Qt::Checked;
    QSqlQuery q(fConexao);
    // The statement follows the tick alone, not what was loaded. Unticking a user who had no link
    // runs a DELETE that removes no row and still counts as saved.
    q.prepare(marcado ? QStringLiteral("INSERT INTO operador_caixa (idOperador, idCaixa) VALUES (?, ?)")
                      : QStringLiteral("DELETE FROM operador_caixa WHERE idOperador = ? AND idCaixa = ?"));
    q.addBindValue(operador);
    q.addBindValue(fIdCaixa);
    if (q.exec()) {
      // Committing inside the loop confines the rollback below to this user's change; the users
      // before him are already stored.
      if (fConexao.commit()) continue;
      GravarLogErro(QStringLiteral("TfrmOperadorCaixa.btnSalvarClick\r") + TextoDoErro(fConexao.lastError()));
      fConexao.rollback();
      falhas << item->text();
      continue;
    }
    // The link exists already: the user keeps it.
    if (marcado && q.lastError().nativeErrorCode().toInt() == kChaveDuplicada) continue;
    GravarLogErro(QStringLiteral("TfrmOperadorCaixa.btnSalvarClick\r") + TextoDoErro(q.lastError()));
    falhas << item->text();
  }
  if (!falhas.isEmpty()) {
    Mensagem(QStringLiteral("Não foi possível gravar o acesso ao caixa de:\r") + falhas.join(QLatin1Char('\r')) +
                 QStringLiteral("\rVerifique a conexão com o banco de dados e tente salvar novamente."),
             windowTitle(), MB::OK | MB::ICONERROR, true);
    // The ticks stay as they are, so another try sends every item again. Those already saved do no
    // harm: the INSERT meets the existing link and the DELETE finds no row.
    return;
  }
  accept();
}
