#pragma once
// TfmdServicos: "Ficha de Serviços", a service with its items.  The taker
// (or, for input services, the supplier) and the city come from lookup
// lists; the species offered depend on the city.  An item with an RPS
// number is never deleted, only cancelled with a reason.  Saving hands free
// RPS numbers to the service's items when the current item has none (after
// the service and its items are committed, so that a failed assignment never
// takes the service with it); "Imprimir" prints the RPS of the current item.

#include "shell/forms/UfmdMestreDetalhe.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QPlainTextEdit;
class TConsultasDM1;

class TfmdServicos : public TfmdMestreDetalhe {
  Q_OBJECT
 public:
  TfmdServicos(TConsultasDM1* consultas, QSqlDatabase conexao);

  QPushButton* btnCliente = nullptr;
  QPushButton* btnCidade = nullptr;
  QComboBox* cbEspecie = nullptr;
  QComboBox* cbFContinuo = nullptr;
  QComboBox* cbIssRetido = nullptr;
  QComboBox* cbCancelado = nullptr;
  QPlainTextEdit* mmObs = nullptr;
  TDBEditEx* Editor(const QString& campo) const;

  void FormCreate() override;
  void BtnAddClick(QObject* Sender) override;
  void BtnDeleteClick(QObject* Sender) override;
  void BtnOkClick(QObject* Sender) override;
  void btnClienteClick();
  void btnCidadeClick();
  void CarregarEspecies();
  bool ValidarServico();
  void ImprimirItem();
  // The number of the next new item: 1, or the last item's number + 1.
  int ProximoItem() const;

 private:
  QString Campo(const char* nome) const;
  // What to tell once the service is saved cancelled when its RPS had
  // already gone to the municipality (empty: nothing).
  QString AvisoServicoEnviadoCancelado() const;
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
};
