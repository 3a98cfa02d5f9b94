#pragma once
// UrptComprovanteEntregaParcial: TrptComprovanteEntregaParcial,
// "Comprovante de entrega parcial": what the driver takes out for one
// route - a barcoded receipt per pending delivery of the route's customers,
// in their delivery order, then, on a new page, the loading summary per
// customer or per product and the money to collect per payment type.  The
// three choices are the station's, stored at each print; both summaries at
// once are refused.  The idRota property preselects the route (the
// deliveries list sets it).

#include "reports/URelatoriosVendas.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class TVOZaBarCode;

class TrptComprovanteEntregaParcial : public TrptFiltrado {
  Q_OBJECT
  Q_PROPERTY(QString idRota READ IdRota WRITE SetIdRota)
 public:
  explicit TrptComprovanteEntregaParcial(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TrptComprovanteEntregaParcial() override;

  QComboBox* cbRota = nullptr;
  QCheckBox* cbComprovante = nullptr;
  QCheckBox* cbResumoCliente = nullptr;
  QCheckBox* cbResumoProduto = nullptr;
  std::unique_ptr<TVOZaBarCode> VOZaBarCode1;
  // The amount per payment type of the deliveries of the run.
  std::vector<RelatoriosVendas::TFormaPagamentoRota> cdsResumoFormaPtgo;

  QString IdRota() const;
  void SetIdRota(const QString& id);
  void BtnPrintClick() override;
  // The barcode picture of a delivery number (7 digits).
  QImage ImagemBarras(const QString& texto);

 private:
  void MontarRelatorio();
  QSqlDatabase fConexao;
  TDadosRelatorio fItens;
};
