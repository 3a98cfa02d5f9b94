#pragma once
// Deliveries of sales (tables entrega and entrega_itens): the generator
// TEntrega that turns what a sale has not delivered yet into a new delivery,
// and the sales the generation dialog offers.
//
// A sale line's delivered quantity is the sum of qtde - qtdeDevolvida of its
// item over every delivery of the sale; what remains is the sold quantity
// less that.  Lines cancelled on the sale ("S") are never offered nor sent.
//
// A delivery takes what remains of each line under a lock on the sale's row,
// held until the transaction ends: two desks delivering one sale at once
// deliver it once, the second seeing what the first wrote.  A line asked
// for more than remains gets what remains and is reported in NaoEntregues;
// a cancelled sale is not delivered.
//
// Transactions: the generator writes on the connection's open transaction
// and commits only when asked (the order closing commits its own; the
// dialog commits once after its last sale).  Raises Exception
// "TEntrega.GerarParaEntrega" + CR + the cause on any failure, leaving what
// was written to the caller's rollback.  Every value is a bound parameter.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <vector>

// One line of a delivery to write: the sale line and the quantity sent.
struct TLinhaEntrega {
  std::int32_t IdItem = 0;
  std::int64_t IdProduto = 0;
  QString Nome;
  QString Un;
  Currency Qtde;
};

// One open sale line of a reserved or finished sale, with its sale.
struct TLinhaVendaAberta {
  std::int64_t IdVenda = 0;
  QString Cidade;
  QString Cliente;  // code " - " name
  QString RazaoSocial;
  QDate Data;
  Currency Valor;
  std::int32_t IdItem = 0;
  std::int64_t IdProduto = 0;
  QString Nome;
  QString Un;
  Currency QtdeDisponivel;
};

// A line of a delivery asked for that could not leave whole: what was
// asked and what went (0 when nothing remained, or the sale is cancelled).
struct TLinhaNaoEntregue {
  std::int64_t IdVenda = 0;
  std::int32_t IdItem = 0;
  QString Nome;
  Currency Pedida;
  Currency Entregue;
};

class TEntrega {
 public:
  explicit TEntrega(QSqlDatabase conexao) : fConexao(conexao) {}

  QString IdVenda;      // the sale, as decimal text
  QString IdEntrega;    // the delivery written by the last call
  QString RazaoSocial;  // shown with the new delivery
  QString Cidade;
  int Gerados = 0;      // deliveries written by the last call (0 or 1)
  bool VendaCancelada = false;  // the last call found the sale cancelled
  // Lines of the calls so far asked for more than remained (ClearNaoEntregues empties it).
  std::vector<TLinhaNaoEntregue> NaoEntregues;
  void ClearNaoEntregues() { NaoEntregues.clear(); }

  // One delivery with every remaining quantity of the sale; nothing when
  // everything is delivered.
  void GerarParaEntrega(bool Commit);
  // One delivery with the lines whose quantity is above zero; nothing when
  // no line has one.
  void GerarParaEntrega(const std::vector<TLinhaEntrega>& Dados, bool Commit);

  // The open lines of the sales "R" and "F" dated from inicio to fim (of
  // that customer when idCliente > 0), by sale and item.
  static std::vector<TLinhaVendaAberta> VendasParaEntrega(QSqlDatabase conexao, const QDate& inicio, const QDate& fim,
                                                          std::int32_t idCliente);

 private:
  // Writes the delivery of the sale: every remaining quantity (todas), or
  // the lines asked for, each cut to what remains.
  void Gravar(const std::vector<TLinhaEntrega>& pedidas, bool todas, bool Commit);

  QSqlDatabase fConexao;
};
