#pragma once
// TFechamentoComissao: closes the commissions of one seller up to a closing
// date.  The grid and totals statements depend on the commission kind read
// at creation (("InfoGeral", "TipoComissao") 4: the whole commission of a
// sale on a single instalment, payable at once; otherwise a commission falls
// due when its account is paid).  Both take :dtHrFim (the closing day's last
// second) and :idVendedor.  Gerar marks the payable commissions "A" -> "G"
// with the closing date - only those it could still mark, so two stations
// never pay the same one - and launches one payable "Pagamento de comissão."
// of what it marked.  Everything joins the connection's open transaction;
// nothing is committed here; failures raise.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>

struct TTotaisComissao {
  Currency Aberto, Credito, Debito, Saldo, Gerado;
  Currency Total() const { return Gerado + Saldo; }
};

struct TGeracaoComissao {
  int IdVendedor = 0;
  QDate Fechamento;
  QDate Vencimento;
  QString CodContasCaixa, CodTipoPg;
  int IdCaixa = 0;
  int IdOperador = 0;
};

class TFechamentoComissao {
 public:
  explicit TFechamentoComissao(QSqlDatabase conexao);

  bool ParcelaUnica() const { return fParcelaUnica; }
  // The grid statement (columns: idVendedor, "ID Venda", "ID Conta",
  // idComissao, Parcelas, codStatusConta, Conta, codStatusComissao,
  // "Comissão", Tipo, "Dt. Base", Valor, "Histórico") and the totals one
  // (Aberto, PendenteCredido, PendenteDebito, Gerado).
  QStringList SQLComissoes() const;
  QStringList SQLTotais() const;
  // The values of :dtHrFim and :idVendedor.
  static QVariantMap Parametros(int idVendedor, const QDate& fechamento);

  TTotaisComissao Totais(int idVendedor, const QDate& fechamento);
  // Marks and launches; gives the new account's id.  Refuses (Exception,
  // nothing to keep) when no commission could be marked or what was marked
  // leaves no balance.  Stores the due date as ("Vendas",
  // "DataVencimentoComissao") without committing.
  std::int64_t Gerar(const TGeracaoComissao& g);

  // The due date proposed for the next closing: the current month on the
  // day of the stored date (default today), the month's last day when shorter.
  static QDate VencimentoPadrao(QSqlDatabase conexao, const QDate& hoje = QDate::currentDate());

 private:
  QSqlDatabase fConexao;
  bool fParcelaUnica = false;
};

// The sellers of the closing ("[id] razão social"): sellers, employees who
// are carriers, and people with a service commission.
QStringList ListaVendedoresComissao(QSqlDatabase conexao);
// The lookup "Lista Auxiliar de Fechamentos" of the earlier closings.
QStringList SQLBuscaFechamentos();
