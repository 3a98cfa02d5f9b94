#pragma once
// UrptSolicitacaoUSOCONSUMO: TrptSolicitacaoUSOCONSUMO, the print of one
// consumption request, read by its id (sID, set by the request list): on A4
// ("Normal": the request, its items with their refused flag, and the counts)
// or as a receipt on the station's receipt printer ("Mini-Impressora";
// nothing at all when the station has none, "Mini-Impressora Não
// CONECTADA" when it fails).

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class TRadioGrupo;

class TrptSolicitacaoUSOCONSUMO : public TrptFiltrado {
  Q_OBJECT
  Q_PROPERTY(QString sID MEMBER sID)
 public:
  explicit TrptSolicitacaoUSOCONSUMO(QSqlDatabase conexao, QWidget* parent = nullptr);

  QString sID;
  TRadioGrupo* rgTipoImp = nullptr;
  bool gZebrado = false;

  Q_INVOKABLE void BtnPrintClick() override;

 private:
  void ImprimirMiniImpressora();
  TRelatoriosCadastro fRelatorios;
  TSubDetalhe* fItens = nullptr;
};
