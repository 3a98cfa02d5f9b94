#pragma once
// URelatoriosVendas: the rows and the arithmetic of the sale documents
// printed for a sale or a period: the profit of each sale item and the
// credit contract of a sale.  Every value that comes from a screen is bound.
//
// Profit per sale: one row per item not cancelled, of one sale (whatever its
// total) or of the sales of a period with a positive total, optionally of
// one seller and one status.  The commission-3 share paid to others is taken
// off the item's and the sale's totals.  The amounts follow R4: Currency
// (four decimals) rounded half to even, products and quotients worked out
// exactly on the four-decimal counts.  A gross value of 0 gives surcharge
// and discount shares of 0.
//
// Credit contract: the template (the first mala_direta row of tipo 1) with
// its "<<Name>>" placeholders (case-sensitive) filled from the sale, its
// customer and the company, the sale's instalment table, and the 80-column
// continuous-form text, two contracts to a sheet.

#include "reports/URelatorio.h"
#include "reports/URelatoriosEstoque.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <utility>
#include <vector>

class TImpressoraTexto;

namespace RelatoriosVendas {

// A memo's lines given piece by piece in their columns (TElemento::DefinirLinhasEmColunas).
using TLinhasEmColunas = TElemento::TLinhasEmColunas;

// R4: the quotient of two four-decimal counts to four decimals, ties to even.
Currency R4(__int128 numerador, __int128 denominador);
// R4(a x b) and R4(a / b) (b zero: 0).
Currency R4Vezes(Currency a, Currency b);
Currency R4Dividido(Currency a, Currency b);

struct TFiltroGanhoPorVenda {
  QVariant IdVenda;  // set: that sale alone, whatever the filters
  QDateTime Inicio, Fim;
  QVariant IdVendedor;  // null: every seller
  QString Status;       // "A", "F"; empty: any
};
// Columns: dtVenda, idVenda, vendedor, idProduto, nome, qtde, valUn,
// vAcrescimo, vDesconto, vAquisicao, comissao, vtotal, totalVenda, pImpVenda;
// a sale by its items, a period by date, sale and item.
TDadosRelatorio GanhoPorVenda(QSqlDatabase conexao, const TFiltroGanhoPorVenda& f);

struct TItemGanho {
  Currency Q, VU, VA, VDE, CA, VR, TV, COM, PI;
};
struct TGanhoItem {
  Currency Bruto;                  // G
  Currency pAcrescimo, pDesconto;  // shares of G (0,05 is 5 %)
  Currency CMV, pCMV;
  Currency Impostos;
  Currency pComissao, Comissao;
  Currency MC, pMC;
};
TGanhoItem CalcularGanho(const TItemGanho& i);
// A share as shown: x 100, two decimals, "%" ("5,00%").
QString TextoPercentual(Currency parte);
// An amount as shown: fixed decimals and "$" ("30,000$").
QString TextoValor(Currency v, int decimais = 2);

// ---- The credit contract ----
// The placeholders' statement (columns named as the placeholders) over the
// sales; the contract adds its own WHERE.
QString SQLCamposContrato();
// The template's placeholders replaced by the values (by name).
QString MesclarContrato(QString modelo, const QVariantMap& valores);
// The sale's merged template as lines; Exception when the template or the
// sale is missing.
QStringList TextoContrato(QSqlDatabase conexao, qint64 idVenda, QVariantMap* valores = nullptr);
// The instalment table: heads, 80 "=", one line per account of the sale.
QStringList TabelaParcelasContrato(QSqlDatabase conexao, qint64 idVenda);

struct TContrato {
  qint64 IdVenda = 0;
  QString Cliente;      // the customer's razaoSocial
  QStringList Texto;    // the merged template's lines
  QStringList Parcelas; // TabelaParcelasContrato
  QString Cidade, UF;   // the company's
  QDate Hoje;
};
// Writes copias contracts: after an odd one a cut line, after an even one
// FF; the last one is followed by FF when it left its sheet half used.
void EscreverContrato(TImpressoraTexto& saida, const TContrato& c, int copias);

// ---- Bonuses by beneficiary ----
// The finished sales of the period with a beneficiary (idPessoaRT > 0),
// optionally of one, by beneficiary and sale.  Columns: idPessoaRT,
// idVenda, nomeRT, razaoSocial (the seller), vTotal, planoVenda, status
// ("FINALIZADO"), cliente, comissao (vRT with three decimals and "$"),
// dtVenda.
struct TFiltroBonificacao {
  QDateTime Inicio, Fim;
  QVariant IdBeneficiario;  // null: every beneficiary
};
TDadosRelatorio Bonificacao(QSqlDatabase conexao, const TFiltroBonificacao& f);
// Per beneficiary of the same sales: idPessoaRT, nomeRT, vendas,
// percentualMedio, totalComissao.
TDadosRelatorio ResumoBonificacao(QSqlDatabase conexao, const TFiltroBonificacao& f);
// The summary memo in columns: heads, 81 "=", one line per beneficiary
// (its code and name, its sales and bonus as figures), 81 "=", the totals
// of the lines.
TLinhasEmColunas LinhasResumoBonificacao(const TDadosRelatorio& resumo);

// ---- Sale details ----
// The closed outgoing movement (modoMov "S", stMov "E"): idMovimentacao,
// dtMovimentacao, Cliente, Cidade, bairro, Endereco, telefone, cpfCnpj,
// login.  Its items (idMovimentacao, Produto, qtde, valUn, subTotal,
// cancelado) by item, and its accounts (idMovimentacao, idConta, parcela,
// qtdeParcelas, valor, dtVencimento, dtBaixa, descricao) by instalment.
TDadosRelatorio DetalhesDaVenda(QSqlDatabase conexao, const QString& idMovimentacao);
TDadosRelatorio ItensDetalhesDaVenda(QSqlDatabase conexao, const QString& idMovimentacao);
TDadosRelatorio ParcelasDetalhesDaVenda(QSqlDatabase conexao, const QString& idMovimentacao);
// The instalments memo in columns, one line per account row: the account
// and instalment, the amount (a figure), the due and paid dates, the type.
TLinhasEmColunas LinhasParcelasDetalhes(const TDadosRelatorio& parcelas);

// ---- Route delivery receipts and summaries ----
// The pending deliveries (situacao "A") of the route's customers in their
// delivery order: idEntrega, qtdeVolumes, vTotal, idVenda, cliente
// ("id-name"), nomeFantasia, cpfCnpj, rgIe, cidade ("city, state"), bairro,
// endereco ("street, number"), complemento, tel, cel, codTipoPgEnt,
// descEntrada, entrada, vEntrada, descParcela, codTipoPgPar, qtdeParcelas,
// vParcela.
TDadosRelatorio EntregasDaRota(QSqlDatabase conexao, const QString& idRota);
// Their items (idEntrega, idItem, idProduto, nome, un, qtde, qtdeDevolvida,
// valUn of the sale's item), by delivery and item.
TDadosRelatorio ItensEntregasDaRota(QSqlDatabase conexao, const QString& idRota);
// Per product and unit of those items: idProduto, nome, un, qtde (less what
// was returned), by name.
TDadosRelatorio ResumoProdutosRota(QSqlDatabase conexao, const QString& idRota);
// A receipt's item lines, each in the columns of the captions ITEM,
// PRODUTO, UN, QTDE, VAL. UN and RECUSADO: the item, the product's code and
// name, its unit, quantity and price (figures) and the refused blank.
TLinhasEmColunas ItensComprovante(const std::vector<std::function<QVariant(const char*)>>& itens);
// The per-customer summary: each delivery's cliente, 88 "-", its items (the
// product's code and name, unit, quantity as a figure), an empty line.
TLinhasEmColunas ResumoPorCliente(const TDadosRelatorio& entregas, const TDadosRelatorio& itens);
TLinhasEmColunas ResumoPorProduto(const TDadosRelatorio& resumo);
// The money to collect per payment type (code, description, amount).
struct TFormaPagamentoRota {
  QString Codigo, Descricao;
  Currency Valor;
};
// Adds a delivery's down payment and instalments to their types; answers
// the texts "Entrada:" and "Parcelas:" show.
std::pair<QString, QString> SomarPagamentoEntrega(std::vector<TFormaPagamentoRota>& formas,
                                                  const std::function<QVariant(const char*)>& entrega);
// The payment summary lines (types of zero left out: the code and
// description, the amount as a figure) and their total.
TLinhasEmColunas LinhasFormasPagamento(const std::vector<TFormaPagamentoRota>& formas, Currency& total);

}  // namespace RelatoriosVendas
