#pragma once
// PRO, the products, each followed by its OUM line (the unit as stored):
// the products moved in the period (notes other than "VB", and service
// documents unless SNFE), or the products of an inventory list.

#include "export/UBaseFortes.h"
#include "export/uDtoIIV.h"

enum class TTipoPRO { tpSped = 0, tpInventario = 1 };

class TPRO : public UBaseFortes::TRegistroFortes {
 public:
  explicit TPRO(QSqlDatabase conexao);
  QDate DtInicio;
  QDate DtFim;
  TTipoPRO Tipo = TTipoPRO::tpSped;
  bool SNFE = false;
  // The inventory list of tpInventario (the caller keeps it).
  void SetListaIIV(const TListaIIV* lista) { fListaIIV = lista; }

 protected:
  void GerarLinhas() override;
  QString LinhaDeErro(const QString& mensagem) const override;

 private:
  void Escrever(class QSqlQuery& q);
  const TListaIIV* fListaIIV = nullptr;
  QString fProdutoAtual;  // the id of the row being written; empty between rows
};
