#pragma once
// TfrmControleCaixa ("Controle do Caixa"): the tills the logged-in user may
// work on (operador_caixa), each with its last shift - when and by whom it
// was opened and closed - and the commands that open or close the selected
// till through the till control, without printing and without the cash
// count (the sale screen's closing does those for the station's own till).
//
// A till's state is read from its row: never opened without a shift,
// open while its last shift has no closing moment, closed otherwise.  The
// list is read again after every opening or closing.

#include "core/UQuery.h"
#include "core/UQueryModel.h"
#include "shell/forms/UFormBase.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QAction;
class QKeyEvent;
class QPushButton;
class QTableView;

class TfrmControleCaixa : public TFormBase {
  Q_OBJECT
 public:
  explicit TfrmControleCaixa(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmControleCaixa() override;

  // The state of the selected till, from its row.
  enum class TEstadoCaixa { ecNenhum, ecNuncaAberto, ecAberto, ecFechado };
  TEstadoCaixa EstadoSelecionado() const;

  // The list of the logged-in user's tills (read-only), parameter idOperador.
  TQuery* zrqControleCaixa = nullptr;
  QTableView* cxGrid1DBTableView1 = nullptr;
  QPushButton* btnAbrirCaixa = nullptr;
  QPushButton* btnFecharCaixa = nullptr;
  QPushButton* BtnOk = nullptr;
  // The grid's pop-up menu.
  QAction* Abrircaixa1 = nullptr;
  QAction* Fecharcaixa1 = nullptr;

  void FormCreate() override;
  void FormActivate() override;
  void FormClose() override;
  void btnAbrirCaixaClick();
  void btnFecharCaixaClick();
  void BtnOkClick();
  // Reads the list again, keeping the selected till when it is still there.
  void Atualizar();

 private:
  bool FormKeyDown(QKeyEvent* k);
  QString Descricao() const;
  int Caixa() const;

  QSqlDatabase fConexao;
  std::unique_ptr<TQueryModel> fModelo;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
