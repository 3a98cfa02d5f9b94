#pragma once
// URelatoriosCadastro: TRelatoriosCadastro, the queries of the customer,
// purchase order and consumption request reports; the customer card's
// fixed-width listings and the request's receipt lines.
//
// Every value chosen on a screen (customer, classification, accountant,
// city, month, route, order, request, supplier, sector, status, dates, the
// mailing's ids) reaches the server as a bound parameter.  Reads only.  Database
// errors raise Exception with the server's text.

#include "devices/UImpressaoMini.h"
#include "reports/URelatorio.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

struct TEmpresa;

class TRelatoriosCadastro {
 public:
  explicit TRelatoriosCadastro(QSqlDatabase conexao) : fConexao(std::move(conexao)) {}

  // The items of one purchase order with the order's and the supplier's
  // columns on each row (idCompra, Compra, razaoSocial, idItem, Produto,
  // qtde, valUn, subTotal, obs, vEntrada, praso, qtdeParcelas, vParcela,
  // intervalo); none for an order without items.
  TDadosRelatorio PedidoCompra(qint64 idCompra) const;
  // The orders issued between the two days (both included), of one status
  // ("A", "F"; empty: any) and one supplier (0: any); suppliers without a
  // registered city are left out.
  TDadosRelatorio ListaCompras(const QDate& inicio, const QDate& fim, const QString& status, qint64 fornecedor) const;

  // One request with its status text, requester and sector texts and the
  // counts QtdeItens, QtdeItensAuto, QtdeItensCanc.
  TDadosRelatorio Solicitacao(qint64 idSolicitacao) const;
  // Its items by product, with Produto ("00000010 - NAME"), nome and un.
  TDadosRelatorio ItensSolicitacao(qint64 idSolicitacao) const;
  // The issued items of authorised requests answered between the two days,
  // summed per sector and product (setor 0: every sector); requesters
  // without a sector are left out.
  TDadosRelatorio SaidaPorSetor(const QDate& inicio, const QDate& fim, qint64 setor) const;

  // Customers (tpCliente "S") with their classification, accountant, city
  // and address; every filter optional (empty / 0 / false: none).  Ordered
  // by day of birth with a birthday month, else the highest classification
  // first, the unclassified last, each by name.
  struct TFiltroClientes {
    QString Classificacao;
    QString Contador;
    QString Cidade;
    int MesAniversario = 0;
    bool ApenasClassificados = false;
    bool Mensalistas = false;
  };
  TDadosRelatorio ClientesClassificacao(const TFiltroClientes& filtro) const;
  // The customers of a route in their order on it.
  TDadosRelatorio ClientesRota(const QString& idRota) const;

  // The mailing's customers (tpCliente "S"): one person (Pessoa not empty;
  // the other filters are then left out), else by city, status ("A", "I",
  // "B", "D") and kind ("J", "F", "C"); by name.  The columns are the
  // letter's placeholders (Razao_Social, Logradouro, "Número", Data, Hora …),
  // Data and Hora the server's date and time.
  struct TFiltroMala {
    QString Pessoa, Cidade, Status, Tipo;
  };
  TDadosRelatorio ClientesMalaDireta(const TFiltroMala& filtro) const;
  // The same columns for the listed customers (one bound value per id).
  TDadosRelatorio MalaDireta(const QStringList& ids) const;

  // The customer card: the customer with its city and last purchase
  // (dtUltima); none for a customer without a city.
  TDadosRelatorio FichaCliente(qint64 idPessoa) const;
  // The items bought in the period: issued outgoing movements, lines not
  // cancelled whose CFOP does not move stock (or that carry none), leaving
  // out adjustments, damages and transfers.
  TDadosRelatorio ComprasCliente(qint64 idPessoa, const QDate& inicio, const QDate& fim) const;
  // The customer's receivable accounts due in the period, not cancelled.
  TDadosRelatorio ContasCliente(qint64 idPessoa, const QDate& inicio, const QDate& fim) const;

 private:
  QSqlDatabase fConexao;
};

// The customer card's three listings as column-exact lines (Courier):
// purchases with their totals, open accounts and settled ones, each ending
// with its rule and total lines.
struct TListagensFicha {
  QStringList Compras, Receber, Recebidas;
  Currency Saida, Desconto, Valor, Pago;
};
TListagensFicha ListagensFicha(const TDadosRelatorio& compras, const TDadosRelatorio& contas);

// The receipt of a request for the receipt printer, without the logo: the
// company lines, the title, the request, its items and the closing lines.
ImpressaoMini::TImpressao LinhasSolicitacaoMini(const TEmpresa& empresa, const TDadosRelatorio& solicitacao,
                                                const TDadosRelatorio& itens, const QDateTime& agora,
                                                const QString& tituloAplicacao);
// A letter for the row: every "<<" + column name + ">>" of the text, in any
// letter case, replaced by the row's value as shown (dates dd/MM/yyyy,
// times hh:mm:ss, an empty field by nothing); unknown placeholders stay.
QString MesclarCarta(const QString& texto, const TDadosRelatorio& dados, int linha);

// "(" + characters 1-2 + ")" + 3-6 + "-" + 7-10 of the telephone; the parts a
// short number lacks come out empty.
QString TelefoneRecibo(const QString& tel);
