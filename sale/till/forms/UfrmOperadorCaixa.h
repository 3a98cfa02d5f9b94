#pragma once
// TfrmOperadorCaixa ("Acesso ao caixa <till>"): which users may work on one
// till.  The check list holds the active users ("[id]  login"), ticked when
// linked to the till in operador_caixa; "Salvar" links every ticked user and
// unlinks every other one, each change committed on its own, and "Sair"
// leaves without changes.
//
// A user already linked keeps his one link.  A change the server refuses
// does not stop the others; the dialog then names the users whose access was
// not saved and stays open, so that Salvar can be tried again.

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

class QListWidget;
class QPushButton;

class TfrmOperadorCaixa : public QDialog {
  Q_OBJECT
 public:
  TfrmOperadorCaixa(QSqlDatabase conexao, int idCaixa, const QString& descricao, QWidget* parent = nullptr);

  QListWidget* clbOperadores = nullptr;
  QPushButton* btnSalvar = nullptr;
  QPushButton* btnSair = nullptr;

  int IdCaixa() const { return fIdCaixa; }
  // Fills the list and ticks the linked users (the dialog does it when shown).
  void FormShow();
  void btnSalvarClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QSqlDatabase fConexao;
  int fIdCaixa;
  bool fMostrado = false;
};
