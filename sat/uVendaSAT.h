#pragma once
// TVendaSAT: fills the CF-e data of a recorded sale - the buyer, one item a
// taken line (neither cancelled nor a service) with the product's fiscal
// data, the payments merged by payment code with the change carried, and the
// sale's note.  It holds only the connection; the TSATDto belongs to the
// caller.

#include "core/uDtoSAT.h"
#include "core/uReturnCustom.h"
#include "voza/base/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>

class QSqlQuery;
class TItemVendaDto;
class TListaFormaPgto;
class TVendaDto;

class TVendaSAT {
 public:
  // EParamError "Informe um conector" without a valid connection.
  explicit TVendaSAT(QSqlDatabase conector);
  // Fills dtoSAT from the sale.  EParamError "Informe a venda", EPropertyError
  // "Cadastre a AIDF CFe" without a CF-e authorisation with numbers left,
  // EParamError with the first item's refusal; ESat from the data setters.
  // The products' fiscal data are read in one query for the whole sale.
  TVendaSAT(QSqlDatabase conector, TSATDto& dtoSAT, TVendaDto* dtoVenda, TListaFormaPgto* ListaPagamento,
            Currency ValorTroco);

  // One sale line to the item numbered idItem, appended to dtoSAT.Itens;
  // Value the index.  A refusal (no CST or CFOP) comes back in the record.
  TReturnInteger AddItem(TSATDto& dtoSAT, const TItemVendaDto* item, std::int32_t idItem);

 private:
  struct TDadosFiscais {
    QVariant codCfop, cstCOFINS, cstICMS, cstPIS, pCOFINS, pICMS, pPIS, codBarras, ncm, pNacional, pEstadual,
        pMunicipal;
  };
  static TDadosFiscais DaLinha(const QSqlQuery& q);
  void VerificarAidf();
  void LerDadosFiscais(const QList<std::int64_t>& produtos);
  TDadosFiscais DadosFiscais(std::int64_t idProduto);

  QSqlDatabase fConector;
  // Rows read ahead for the whole sale (empty: a query a line).
  QHash<std::int64_t, TDadosFiscais> fDados;
  bool fDadosLidos = false;
};
