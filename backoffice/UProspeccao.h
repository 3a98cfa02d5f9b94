#pragma once
// The sellers' visits (table prospeccao) as the back office counts them:
// the list's filter and its count, the seller linked to an operator, the
// map lines, the indicator's counts against the weekly goal and the sales
// map's figures of a day; the contract values that follow the minimum wage;
// and the mailing and contract texts with their placeholders.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>

namespace Prospeccao {

// The list's filter: a box index of 0 is "Todos".
struct TFiltro {
  QDate inicio, fim;
  std::int32_t vendedor = 0;  // 0: every seller
  int orcamento = 0;          // 1 "Sim", 2 "Não"
  int situacao = 0;           // 1 to 4: "A", "N", "C", "F"
  int reacao = 0;             // 1 to 4: reaction 0 to 3
};

// The conditions joined by " AND ", on the table's alias; dates as quoted
// literals and codes as numbers, never typed text.
QString Condicoes(const TFiltro& filtro, const QString& alias);
// How many prospections the filter lists.
int Contar(QSqlDatabase conexao, const TFiltro& filtro);

// The seller linked to the operator (through the sectors of the operator); false when none.
bool VendedorDoOperador(QSqlDatabase conexao, std::int64_t idOperador, std::int32_t& id, QString& nome);
// The "Lista Auxiliar de Vendedores" query.
QStringList SQLVendedores();

// One marker line of the map page: position, "|", the prospect's name, the
// two characters "\n", the seller and the moment of the visit.
QString LinhaMapa(const QString& coordenadas, const QString& nome, const QString& vendedor, const QDate& dia,
                  const QTime& hora);

// The indicator of a period and seller (0: every seller).
struct TIndicador {
  int naoSolicitou = 0, solicitou = 0, naoAprovou = 0, aprovou = 0;
  int Total() const { return naoSolicitou + solicitou; }
};
TIndicador Indicador(QSqlDatabase conexao, const QDate& inicio, const QDate& fim, std::int32_t vendedor);
// The weekly goal of visits (group "vendas", key "metavisita", 20 by default).
int MetaVisitas(QSqlDatabase conexao);

// One day of the sales map.
struct TDiaMapa {
  QDate dia;
  Currency totalVendas;
  int atendimentos = 0;
  int vendas = 0;
  Currency itens;
  Currency TicketMedio() const;
  Currency ItensPorVenda() const;
  double TaxaConversao() const;
  Currency PrecoMedio() const;
};
TDiaMapa DiaMapa(QSqlDatabase conexao, const QDate& dia, std::int32_t vendedor);
// The days the map walks: the whole days between the two moments (sign
// ignored, fraction dropped) plus one.
int DiasMapa(const QDateTime& inicio, const QDateTime& fim);

// Every customer linked to a price range pays its percentage of the minimum
// wage.  A wage of zero or less raises "O Salário Mínimo não pode ser igual
// ou menor a Zero!"; a failure of the statement or the commit raises
// "RecalcularContratos.\r" + the cause.
void RecalcularContratos(QSqlDatabase conexao, Currency salarioMinimo);

// The field queries of the two kinds of text, and their fields' names.
QString SQLCamposMalaDireta();
QString SQLCamposContrato();
QStringList Campos(QSqlDatabase conexao, const QString& sql);
// The line with "<<" + campo + ">>" after its first `coluna` characters.
QString InserirMarcador(const QString& linha, int coluna, const QString& campo);

}  // namespace Prospeccao
