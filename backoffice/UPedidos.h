#pragma once
// The orders (pedidos) of the back office outside their screens: the stored
// status check that guards every change against another station, the
// customer's credit panel, the seller of the logged operator, the orders
// list's filter and totals, cancelling and reopening an order (its fiscal
// movement, its service orders and the accounts made from them), the due
// date of the promissory note and the proposal e-mail.
//
// Typed texts never become part of a statement: codes reach it as integers
// and dates as SQL date literals; every other value is a bound parameter.
// The documents of a sale (proposal shown or saved as PDF, delivery
// receipt, profit per sale, contract) are drawn by the reports subsystem
// behind IDocumentosPedido; while none is installed their buttons stay
// hidden.

#include "core/UConstantes.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;
class TEmail;

namespace Pedidos {

// The letter stored in vendas.status and the text shown for it.
QString Letra(TStatusVenda s);
QString Texto(TStatusVenda s);

// The status letter stored for the order; none when the order is not stored.
std::optional<QString> StatusGravado(QSqlDatabase conexao, std::int64_t idVenda);

// The order is still as this station saw it: not stored, stored without a
// status, or stored with ultimoStatus (which takes the letter of `emMemoria`
// when it is empty).
bool StatusConfere(QSqlDatabase conexao, std::int64_t idVenda, QString& ultimoStatus, TStatusVenda emMemoria);

// "Esta venda foi alterada em outro computador, portanto, operação será cancelada."
QString MensagemAlterada();

// "A venda não foi cancelada: uma conta baixada dela não pôde ser estornada."
QString MensagemContaNaoEstornada();

// The customer's credit position: the limit, the open accounts and the
// open accounts due before `hoje`.
struct TCredito {
  Currency Limite, EmAberto, EmAtraso;
  Currency Disponivel() const { return Limite - EmAberto; }
};
TCredito Credito(QSqlDatabase conexao, std::int32_t idCliente, const QDate& hoje);

// The first seller linked to the operator's sectors (id 0 when none).
struct TVendedor {
  std::int32_t Id = 0;
  QString Nome;
};
TVendedor VendedorDoOperador(QSqlDatabase conexao, const QString& idOperador);

// The orders list's filter: the customer's orders (porCliente) or the
// period; the seller (0: every one) and the situation (0 all, 1 "A",
// 2 "R", 3 "F", 4 "C").
struct TFiltroLista {
  bool PorCliente = false;
  std::int32_t IdCliente = 0;
  QDateTime Inicio, Fim;
  std::int32_t IdVendedor = 0;
  int Situacao = 0;
};
QString CondicaoLista(const TFiltroLista& f);
// The search dialog's restriction: the period's dates alone, seller and situation.
QString CondicaoBusca(const TFiltroLista& f);

struct TTotaisLista {
  Currency Aberto, Concluidas, Total, Canceladas;
};
// The totals per situation over the orders of the condition (a CondicaoLista).
TTotaisLista Totais(QSqlDatabase conexao, const QString& condicao);

// Undoes the order's movements that are not NF-e (their accounts and the
// movement itself) and its service orders not issued yet.  The warnings of
// what was left go to `avisos`.  A settled account is reversed into the
// till its money came into before it is cancelled; one whose reversal is
// refused stops the whole undoing (MensagemContaNaoEstornada).
// CancelaMovimentacao is true when nothing was to undo or something was
// undone; CancelaServico only when something was undone.  Errors raise
// with the routine's name in front.
bool CancelaMovimentacao(QSqlDatabase conexao, std::int64_t idVenda, QStringList& avisos);
bool CancelaServico(QSqlDatabase conexao, std::int64_t idVenda, QStringList& avisos);

// Cancels ("C") or reopens ("A") the order as one unit of work: the
// movements and services undone, then the status written only where it is
// still `lido`; committed, or rolled back on any error (also when another
// station changed the status: MensagemAlterada).  Reopening an order with
// a settled account is refused before anything is written: closing it again
// would bill the customer twice.  A cancel needs an open shift of every till
// its refunds go back to, and takes the sale's loyalty points back under the
// customer's lock: refused when that leaves the balance below zero, or below
// PisoPontos (the lowest the user accepted when asked).  True when the
// status changed.
bool MudarSituacao(QSqlDatabase conexao, std::int64_t idVenda, const QString& lido, const QString& nova,
                   QStringList& avisos,
                   qlonglong PisoPontos = 0);

// The latest due date of the accounts of the order's movements; none when
// the order left no account.
std::optional<QDate> VencimentoPromissoria(QSqlDatabase conexao, std::int64_t idVenda);

// The proposal e-mail of an order (without the attachment): sender from the
// "Email" settings, title "Referente a Proposta: <id>" and the message.
struct TDadosEmailProposta {
  std::int64_t IdVenda = 0;
  QString EmailCliente;
  QString NomeVendedor, CelularVendedor;  // empty without a seller
};
void MontarEmailProposta(QSqlDatabase conexao, const TDadosEmailProposta& dados, TEmail& email);

// ---- The sale documents ----
class IDocumentosPedido {
 public:
  virtual ~IDocumentosPedido() = default;
  // The proposal "Proposta de venda" shown modally.
  virtual void Proposta(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) = 0;
  // The proposal saved as a PDF: its path, empty when it could not be made.
  virtual QString PropostaPDF(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) = 0;
  virtual void ComprovanteEntrega(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) = 0;
  virtual void GanhoPorVenda(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) = 0;
  virtual void Contrato(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) = 0;
};
// Installs the documents (null: none) and gives back the ones replaced.
std::unique_ptr<IDocumentosPedido> SetDocumentosPedido(std::unique_ptr<IDocumentosPedido> d);
// The installed documents; null while none is.
IDocumentosPedido* DocumentosPedido();

}  // namespace Pedidos
