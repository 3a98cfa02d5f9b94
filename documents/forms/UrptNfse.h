#pragma once
// TrptNfse: the printed provisional service receipt (RPS) the provider
// hands to the taker until the municipality issues the NFS-e: one Letter
// page per active item of an active service, with the provider (the
// company), the taker (with the taker's own city), the service, where it
// was provided, the ISS calculation, the federal taxes and the fixed notice.
//
// The caller creates it, sets fID (and fills fItens to print only those
// items), calls Execute and frees it.  The service id and the item ids reach
// the server as bound integers.  Without rows: "Não existe dados para
// exibir." (title "Aviso").  Database errors pass to the caller.

#include "reports/URelatorio.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

class TrptNfse : public QWidget {
  Q_OBJECT
 public:
  explicit TrptNfse(QSqlDatabase conexao, QWidget* owner = nullptr);

  QStringList sSQL;   // the statement as designed
  QString fID;        // the service
  QStringList fItens; // the items to print (all when empty)
  TRelatorio QuickRep;

  void Execute();
  // The two paragraphs of "AVISOS".
  static QStringList Avisos();

 private:
  void DetalheAntesDeImprimir();
  QSqlDatabase fConexao;
};
