#pragma once
// The statements of the back-office screens: the delivery list's filter,
// the lookup lists (customers, cities, deliveries and their lines), the
// items of the route, operator and salesman boxes, and the customer panes
// of a route.  Dates reach the text as SQL date literals built from dates
// and codes as integers; a typed search text only ever fills the lookup
// list's bound "%%" markers.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>

namespace ConsultasBackoffice {

// Which date of a delivery the period filters.
enum class TDataEntrega { Todas, Geracao, Saida, Entrega };

// The delivery list's filter: "(1=1)" and the pieces of the period, the
// customer's sales (idCliente > 0), the route of the sale's customer
// (idRota > 0) and the state (a letter of "ASER"; empty: any).
QString FiltroEntregas(TDataEntrega data, const QDate& inicio, const QDate& fim, std::int32_t idCliente,
                       std::int32_t idRota, const QString& situacao);

// The delivery states: "[A] Aguardando", "[S] Saiu p/ entrega", "[E] Entregue", "[R] Recusa".
const QStringList& ItensSituacao();

// "- Todos" (when asked) and "[id] nome" per route, by id.
QStringList ItensRotas(QSqlDatabase conexao, bool todos);
// "[id] nomeExibicao" of the active users, by id.
QStringList ItensOperadores(QSqlDatabase conexao);
// "[id] razaoSocial" of the salesmen, by id.
QStringList ItensVendedores(QSqlDatabase conexao);

// "Lista auxiliar de Clientes" over the customers (c.tpCliente = "S"), with
// an extra condition of the program's own.
QStringList SQLClientes(const QString& condicao = QString());
// "Lista auxiliar de Cidades".
QStringList SQLCidades();
// The deliveries' search, restricted by the list's filter.
QStringList SQLBuscaEntregas(const QString& filtro);
// The lines of one delivery.
QStringList SQLBuscaItensEntrega(std::int32_t idEntrega);

// The customers without route (of that city when given) and those of a route.
QString SQLClientesSemRota(const QString& codCidade);
QString SQLClientesDaRota();

}  // namespace ConsultasBackoffice
