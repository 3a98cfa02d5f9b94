#pragma once
// CFC, the fiscal printers' days of the period, from their Z reductions
// (those whose grand total moved), by printer number and day: one CFC line
// each, then the day's coupons by COO (CCF, each followed by its items,
// PCC) and the day's totals per CFOP (ICF; for a Simples company per CFOP,
// ICMS rate and PIS and COFINS single-phase flags).  The item values of a
// day are corrected so that their sums meet the reduction's cancellations,
// gross sales, surcharges and discounts, each difference spread over the
// items that carry such a value (TRateamento); a difference with nothing to
// spread it over is named in Erros ("... Por favor rode a conciliação.")
// and the items stay as read.  A period without reductions gives one empty
// day and the first CFOP of the tax-rate table.  Nothing is written back to
// the database.

#include "export/UBaseFortes.h"
#include "export/UDocumentosFortes.h"
#include "export/uDtoCFC.h"

// How item and coupon values are brought to two decimals.
enum class TTipoIAT { tiArredondamento = 0, tiTruncamento = 1 };

class TCFC : public UBaseFortes::TRegistroFortes {
 public:
  explicit TCFC(QSqlDatabase conexao);
  QDate DtInicio;
  QDate DtFim;
  // The establishment's code in the accounting system, a number.
  QString Estabelecimento;
  TTipoIAT TipoIAT = TTipoIAT::tiArredondamento;

  // The days of the last run, in file order.
  const TLstCfcDto& LstCFC() const { return fLstCFC; }

  // The statements of a run: the reductions (period start and end), a
  // printer's coupons (serial number, first and last COO), a coupon's items
  // (the movement's id) and the tax-rate table's first CFOP.
  static QString SQLReducoes();
  static QString SQLCupons();
  static QString SQLItens(const UDocumentosFortes::TColunasCST& cst);
  static QString SQLCfopPadrao();

 protected:
  void GerarLinhas() override;

 private:
  void GerarCCF(TCfcDto& dia);
  void GerarPCC(TCcfDto& cupom);
  void Ratear(TCfcDto& dia, const UBaseFortes::TConsultaFortes& reducao);
  void GerarICF(TCfcDto& dia);
  void GerarICFPadrao(TCfcDto& dia);
  // The value to two decimals by TipoIAT.
  Currency DuasCasas(double valor) const;

  UBaseFortes::TConsultaFortes fReducoes, fCupons, fItens, fPadrao;
  TLstCfcDto fLstCFC;
  bool fSimples = false;
};
