#pragma once
// TlstServicos: the services of one direction ("Lista de SAIDA de serviços"
// or "Lista de ENTRADA de serviços", as ServicoSaida says when the menu opens
// it) over the data module's shared service query, narrowed to a period
// (the current week when opened) and a situation.  Services sent in a batch
// are drawn blue, received ones green, cancelled ones struck out.
// "Imprimir" hands free RPS numbers to the items of a waiting service (the
// controller asks first) and prints the RPS of all its items.
//
// Every value of the filter reaches the server bound.

#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QDateEdit;
class TConsultasDM1;
class TMDI;

class TlstServicos : public TlstBase {
  Q_OBJECT
 public:
  TlstServicos(TConsultasDM1* consultas, QSqlDatabase conexao);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbSituacao = nullptr;

  void FormShow() override;
  // A service with numbered items is never deleted (its items would go
  // with it): it is cancelled on its record instead.
  void BtnDeleteClick(QObject* Sender) override;
  void Filtrar();
  void BtnPrintRpsClick();
  // The condition of the direction, period and situation, with its bound
  // values (names beginning with "ls").
  QString Condicao(QVariantMap& valores) const;

 private:
  QSqlDatabase fConexao;
  bool fFiltrada = false;
};

// Registers the service screens (list, service record, item record, the
// code list and record, the services-per-day report) on the data module's
// shared queries.
void RegistrarTelasServicos(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
