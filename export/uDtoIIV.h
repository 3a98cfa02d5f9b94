#pragma once
// One item of the stock inventory file: the IIV record.

#include "export/UBaseFortes.h"

#include <memory>
#include <vector>

class TIivDto : public UBaseFortes::TBaseFortesDto {
 public:
  // EmpresaEhSimples: the company is not under the normal regime (CRT other than 3).
  explicit TIivDto(bool EmpresaEhSimples);

  QStringList GetRegistros() const override;
  void Clear() override;

  bool EmpresaEhSimples = false;
  QString Estabelecimento;
  QDate Data;
  std::int64_t Produto = 0;
  Currency Quantidade;
  QString Unidade;
  Currency ValorUnitario;
  QString Motivo;  // "01" to "05"; empty leaves the reason and the ICMS code out
  QString Csta;    // origin digit of the ICMS code
  QString Cstb;    // the code's last two digits
  Currency BaseCalculoIcms;
  Currency AliquotaIcms;  // percent
  Currency ValorIcms;
  Currency ValorImpostoRenda;
  int CodSitTribCSOSN = -1;
  int CSOSN = -1;
};

// The inventory list: the items in file order, owned by the one who built it.
using TListaIIV = std::vector<std::unique_ptr<TIivDto>>;
