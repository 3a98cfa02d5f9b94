#pragma once
// TlstEntrega: the list "Lista de entregas" over the data module's shared
// delivery query.  Filters by period (of generation, departure or arrival,
// or "Todos"), customer, route of the sale's customer and state; the grid's
// menu moves the current delivery to a state (only situacao changes, the
// screen commits nothing); "Gerar Entregas" opens the generation dialog and
// "Rota" the partial-delivery receipt when the program has it.  New
// deliveries only come from the generator: the add button is disabled.

#include "shell/forms/UlstBase.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

class TlstEntrega : public TlstBase {
  Q_OBJECT
 public:
  TlstEntrega(TQuery* consulta, QSqlDatabase conexao);

  // Today for the opening week (the machine's date unless a test sets it).
  static std::function<QDate()>& Hoje();

  QRadioButton* rbTodos = nullptr;
  QRadioButton* rbGeracao = nullptr;
  QRadioButton* rbSaida = nullptr;
  QRadioButton* rbEntrega = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtCodigo = nullptr;
  QLineEdit* edtNome = nullptr;
  QPushButton* btnCliente = nullptr;
  QComboBox* cbRota = nullptr;
  QComboBox* cbSituacao = nullptr;
  QPushButton* btnGerarEntregas = nullptr;
  QPushButton* btnRota = nullptr;
  QMenu* pmSituacao = nullptr;

  void FormShow() override;
  // Rebuilds the filter and reopens the list.
  void Filtrar();
  // The current delivery to that state letter ("A", "S", "E", "R").
  void MudarSituacao(const QString& letra);
  void SetCliente(std::int32_t id, const QString& nome);
  void btnGerarEntregasClick();
  void btnRotaClick();
  void BtnLocalizarClick();
  // The filter the list query carries now.
  QString Filtro() const;

 private:
  QSqlDatabase fConexao;
  std::int32_t fCliente = 0;
  bool fMontando = true;
};
