#pragma once
// TrptRomaneio: the packing list ("Romaneio") of one fiscal movement: its
// header data and one line per item, titled by the direction and the kind.
// Opened from the menu, the operator chooses the movement with "..." and
// prints; the movement list, the stock adjustment and damage screens and the
// store transfers set sID and Modo and call BtnPrintClick at once.
//
// Adjustments, damages and transfers print a simple list in portrait
// without the fiscal boxes; damages add each line's reason.  Every other
// kind prints in landscape with the access key, number, ICMS base, species,
// freight, item ICMS, discount, profit and current price.

#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QLineEdit;
class QPushButton;

class TrptRomaneio : public TrptFiltrado {
  Q_OBJECT
  Q_PROPERTY(QString sID READ IdNota WRITE SetIdNota)
  Q_PROPERTY(QString Modo READ Modo WRITE SetModo)
  Q_PROPERTY(QString Status READ Status WRITE SetStatus)
 public:
  explicit TrptRomaneio(QSqlDatabase conexao, QWidget* parent = nullptr);

  QString IdNota() const { return sID; }
  void SetIdNota(const QString& id) { sID = id; }
  QString Modo() const { return sModo; }
  // "E" gives "ENTRADA"; anything else "SAÍDA".
  void SetModo(const QString& modo);
  QString Status() const { return sStatus; }
  void SetStatus(const QString& status) { sStatus = status; }

  QLineEdit* edtNota = nullptr;
  QPushButton* Button1 = nullptr;
  // Shows the lookup of Button1 and answers whether a row was chosen; tests replace it.
  std::function<bool(QVariantMap& linha)> EscolherMovimentacao;

  Q_INVOKABLE void BtnPrintClick() override;
  void Button1Click();

 private:
  QSqlDatabase fConexao;
  QString sID, sModo, sStatus;
  bool gZebrado = false;
};
