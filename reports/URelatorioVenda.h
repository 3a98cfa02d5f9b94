#pragma once
// URelatorioVenda: the page layout of the sale proposal and of the delivery
// receipt (A4 portrait or A5 landscape, margins 7 mm), over the report
// engine: the company header (name " - " CNPJ, street, district, city,
// telephone), the title band ("Nº: 000042", sale and print moments, the
// status caption), the customer band, the item columns, the items as a
// sub-detail that prints even when there is none, the totals with the
// observations memo, and the agreement (proposal) or the declaration of
// receipt (delivery receipt).
//
// Items: cancelled lines are left out, as the totals leave them out.  The
// pieces note gathers " " + name + " - " + sizes for every "M2" item with
// sizes, in print order; it is emptied when the column titles print.  The
// row shading flag lives in the caller's state and is never reset.

#include "reports/UDocumentoVenda.h"
#include "reports/URelatorio.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

class TVendaDto;
struct TEmpresa;

namespace RelatorioVenda {

struct TOpcoes {
  TTipoRelatorio Tipo = TTipoRelatorio::trVendas;
  bool A5 = false;            // A5 landscape; otherwise A4 portrait
  int Copias = 1;
  bool DadosVeiculo = false;  // setting vendas/HabilitarDadosVeiculo
  QVariant ObsAdicional;      // setting Vendas/ObsAdicional (null: none)
  QDateTime Impressao;        // the print moment
  QString PastaPrograma;      // where Imagens/logo.bmp is looked for
};

// What lives between runs of the same form.
struct TEstado {
  bool gZebrado = false;
  QString sPecas;
};

// Lays the report out for the sale (the report's bands are replaced).
void Montar(TRelatorio& r, const TVendaDto& venda, const TEmpresa& empresa, const TOpcoes& opcoes, TEstado& estado);
// The item rows: Item, Nome ("id - name"), Unid, Qtde, ValUn, vDesconto,
// vAcrescimo, vTotal, cancelado, M2, Medidas (true when the sizes are not all zero).
TDadosRelatorio TabelaItens(const TVendaDto& venda);

}  // namespace RelatorioVenda
