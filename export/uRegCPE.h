#pragma once
// CPE, the CF-e of the period (SAT and MF-e coupons, in force, cancelled
// "C" or voided "R"), by day and number: one CPE line each and, for one in
// force, its items (PCE), its totals per CFOP (CFI, for a Simples company
// per CFOP, ICMS rate and PIS and COFINS single-phase flags) and its
// payments (FPC), the change given carried by the first payment larger
// than it and the payments brought to the coupon's net total.  A CF-e
// without device serial number goes to Erros and is still written; an item
// without one of its codes ends the reading of that CF-e's items
// ("PCE: Informe o CST ... do CF-e 123(ID 4567) item 8"), the items read
// before it are written.

#include "export/UBaseFortes.h"
#include "export/UDocumentosFortes.h"
#include "export/uDtoCPE.h"

#include <memory>
#include <vector>

class TCPE : public UBaseFortes::TRegistroFortes {
 public:
  // The regime and state start as the global company record's.
  explicit TCPE(QSqlDatabase conexao);
  bool EhSimples = false;
  QString UfEmpresa;
  QDate DtInicio;
  QDate DtFim;
  QString Estabelecimento;

  // The CF-e of the last run, in file order.
  const std::vector<std::unique_ptr<TCpeDto>>& LstCpe() const { return fLstCpe; }

  // The statements of a run: the CF-e (period start and end), a CF-e's
  // items and its receivable accounts (the movement's id).
  static QString SQLCfes();
  static QString SQLItens(const UDocumentosFortes::TColunasCST& cst);
  static QString SQLPagamentos();

 protected:
  void GerarLinhas() override;

 private:
  void GerarPCE(TCpeDto& cfe);
  void GerarCFI(TCpeDto& cfe);
  void GerarFPC(TCpeDto& cfe);

  UBaseFortes::TConsultaFortes fCfes, fItens, fPagamentos;
  std::vector<std::unique_ptr<TCpeDto>> fLstCpe;
};
