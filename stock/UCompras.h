#pragma once
// UCompras: purchase orders (compras / itens_compras) and the orders
// generated from the products under their minimum stock.
//
// An order is open ("A") while it is edited.  Finishing it (Finalizar)
// is one unit of work: the order row is locked, an order already finished
// is refused, the goods come in as one issued "NFe" entry movement of the
// order's lines into the chosen location (the item triggers move the
// stock), the payables are created when asked (down payment due today,
// then one account per instalment, the gaps read from `intervalo`, the last
// instalment taking the cents the division leaves), the order becomes "F"
// keeping its entry movement (`idMovimentacao`) and everything commits
// together; any failure rolls all of it back, so a retried save never
// finishes twice.  When that entry is later cancelled or deleted, the
// movement's triggers open the order again ("A", no movement) and cancel the
// open payables that finishing launched; while one of them is paid the entry
// is not cancelled (its payment is reversed first), so finishing the order
// again enters and charges it once.
//
// The generation from minimum stock lists one row per product and linked
// supplier and writes one open order per run of rows of a supplier with
// the rows that have a quantity, valued at the purchase price; it commits.
//
// Every value reaches the server as a bound parameter.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <vector>

namespace Compras {

// ---- The plan of payment ----
// "30" once per instalment, separated by "\" (empty for 0).
QString IntervaloPadrao(int parcelas);
// One "\" at the end and one at the start removed.
QString LimparIntervalo(const QString& intervalo);
// The instalments a gaps text stands for: the number of "\" plus one when
// it has one, else 1 for a number above 0 and 0 otherwise.
int ParcelasDoIntervalo(const QString& intervalo);
// The gap of each of n instalments: the pieces of the text in order, a
// piece that is missing, not a number or 0 counting 30.
std::vector<int> Intervalos(const QString& intervalo, int parcelas);
// Each due date advances the previous one (the first: `inicio`) by
// (gap div 30) months and then (gap mod 30) days.
std::vector<QDate> Vencimentos(const QDate& inicio, const std::vector<int>& intervalos);
// The instalment value shown: (total - down payment) / n rounded to cents
// (banker's rounding); 0 without instalments.
Currency ValorParcela(Currency total, Currency entrada, int parcelas);
// The values of the n instalments: each the rounded division, the last
// taking what is left (100.00 in 3: 33.33, 33.33, 33.34).
std::vector<Currency> ValoresParcelas(Currency total, Currency entrada, int parcelas);
// The unit value of a line typed by its subtotal: (subtotal + freight) /
// quantity (with "Info. Valor UN" off).
Currency ValorUnitarioComFrete(Currency subTotal, Currency frete, Currency qtde);
// The order's total: the lines' subtotal + freight.
Currency TotalDoPedido(QSqlDatabase conexao, std::int64_t idCompra);

struct TFinalizacao;

// ---- The order as its screens edit it ----
struct TLinhaCompra {
  int IdItem = 0;  // 0: numbered after the others
  std::int64_t IdProduto = 0;
  QString Nome;
  Currency Qtde, ValUn, SubTotal, ValFrete;
};
struct TPedidoCompra {
  std::int64_t Id = 0;  // 0: not stored yet
  QString Status = QStringLiteral("A");
  int IdPessoa = 0;
  QString Fornecedor;
  QDate DtEmissao;  // a new order: today
  QTime HrEmissao;  // a new order: now
  int Praso = 0;
  QString Obs;
  bool Entrada = false;
  Currency VEntrada;
  int QtdeParcelas = 0;
  QString Intervalo;
  std::vector<TLinhaCompra> Linhas;
  // The order and its lines as they were read or last saved: a save finds
  // them so or is refused (another station saved the order since).
  QByteArray Retrato;
  Currency Total() const;  // the lines' subtotal + freight
};
TPedidoCompra LerPedidoCompra(QSqlDatabase conexao, std::int64_t id);
// The header's checks: "Digite a Data de Emissão.", "Digite a Hora de
// Emissão.", "Selecione o Fornecedor."; empty when complete.
QString VerificarCabecalho(const TPedidoCompra& p);
// The line's checks: "Selecione um Produto.", "A quantidade deve ser maior
// que zero.".
QString VerificarLinhaCompra(const TLinhaCompra& l);
// Stores the order with its lines (a finished one is refused: "Este pedido
// de compra já está finalizado."; one another station saved since it was
// read, with its lines, is refused with MensagemRegistroAlterado and nothing
// is written) and, with `finalizar`, finishes it in the
// same unit of work; committed together; gives the key.
std::int64_t GravarPedidoCompra(QSqlDatabase conexao, TPedidoCompra& p, const TFinalizacao* finalizar);
// Deletes an open order with its lines; committed.
void ApagarPedidoCompra(QSqlDatabase conexao, std::int64_t id);
// The list's statement (eight lines, filter line 5), its filter (period and
// "A", "F" or empty) and the "Busca" lookup (markers "%%").
QStringList SQLListaCompras();
QString FiltroCompras(const QDate& inicio, const QDate& fim, const QString& status);
QStringList SQLBuscaCompras();
// "Lista auxiliar de Produtos" of a line: active bought products at their
// purchase price.
QStringList SQLProdutosCompra();

// ---- Goods the supplier's notes already brought ----
// A product of an order that an imported note of the order's supplier
// (an entry of another's issue with its key, not cancelled, issued on or
// after the order's date, or in the 30 days before it when no other order
// of the supplier was typed in the 30 days before the note) brought in, in
// the company's units, less what other orders took of that note: a note's
// quantities serve one order once.  Finishing an order with the notes'
// goods (closed, or only the rest entered) keeps what it took of each note
// (compras_notas); the order opens again when such a note is cancelled or
// deleted.
struct TRecebidoPorNota {
  std::int64_t IdMovimentacao = 0;
  QString NumNF;
  QDate DtEmissao;
  std::int64_t IdProduto = 0;
  QString Nome;
  Currency Qtde;
};
std::vector<TRecebidoPorNota> RecebidoPorNotas(QSqlDatabase conexao, std::int64_t idCompra, int idPessoa,
                                               const QDate& desde, const std::vector<std::int64_t>& produtos);
// What finishing does with goods the notes brought.
enum class TEntradaRecebida {
  Recusar,   // nothing chosen: finishing is refused, naming the notes
  Fechar,    // the order is closed, nothing entered (the notes entered it)
  Restante,  // only what no note brought is entered (and paid)
  Tudo,      // everything ordered is entered again, as the clerk chose
};
// The notes and their quantities, for the question of the screen.
QString MensagemRecebidoPorNotas(const std::vector<TRecebidoPorNota>& recebidos);

// ---- Finishing ----
struct TFinalizacao {
  std::int64_t IdCompra = 0;
  TEntradaRecebida Recebidas = TEntradaRecebida::Recusar;
  int IdEstoque = 0;
  int IdNatOp = 0;
  bool GerarContas = false;
  int IdCaixa = 0;
  QString CodContaCaixa;
  QString CodTipoPgEntrada, CodTipoPgParcela;
};

struct TRecusa {
  QString Mensagem;        // to show; empty when the check showed its own
  bool Erro = true;        // error box; false: information box
  bool Recusada = false;
  explicit operator bool() const { return Recusada; }
};

// The checks before finishing, in order: a stock location; with the
// payables, a till ("Selecione um caixa."), a cash-book account, a down
// payment or instalments, and the till open (VerificarCaixa for any
// operator, which shows its own message).
// The plan (down payment, instalments) is the one typed on the screen.
TRecusa VerificarFinalizacao(QSqlDatabase conexao, const TFinalizacao& f, Currency vEntrada, int qtdeParcelas);

// Finishes the stored order (see above); gives the entry movement's key
// (0 when nothing was left to enter).  When the supplier's notes brought
// products of the order since its date, f.Recebidas says what to do; left
// at Recusar it refuses with MensagemRecebidoPorNotas.
// Raises "fmdCompras.GerarEntrada" + the cause (inside the accounts "Erro
// ao Gerar Contas." + CR + the cause) after rolling back.
std::int64_t Finalizar(QSqlDatabase conexao, const TFinalizacao& f);

// Finishes the order inside the caller's open work (a screen's unit): under
// a savepoint, `gravar` stores the header first and gives the order's key
// (0: it refused, and nothing is finished), then the order is finished as
// above.  Any failure rolls back to the savepoint, the header's store
// included, and raises "fmdCompras.GerarEntrada" + the cause.  Commits
// nothing: the caller's commit makes the store and the finishing durable
// together.  Gives the entry movement's key (0 when `gravar` refused).
std::int64_t FinalizarNaTransacao(QSqlDatabase conexao, TFinalizacao f, const std::function<std::int64_t()>& gravar);

// The supplier block of the order form.
struct TFornecedor {
  int IdPessoa = 0;
  QString RazaoSocial, CpfCnpj, RgIe, UF, Cidade, Bairro, Logradouro, Numero, Complemento, Cep, Tel, Cel, Email;
};
// Raises "Fornecedor não encontrado." for an unknown key.
TFornecedor LerFornecedor(QSqlDatabase conexao, int idPessoa);
// The order list's filter that leaves one order in the shared dataset (0: none, "(1=2)").
QString FiltroPedido(std::int64_t idCompra);

// ---- Generation from minimum stock ----
struct TLinhaGeracao {
  std::int64_t IdProduto = 0;
  int IdFornecedor = 0;
  QString Nome, RazaoSocial;
  Currency Estoque, EstoqueMin, ValUn, QtdeCompra;
};
// The products at or under their minimum (with `margem`, a pt-BR number,
// at or under minimum + margin), of one supplier or all (0), ordered by
// supplier and name.
std::vector<TLinhaGeracao> ProdutosAbaixoDoMinimo(QSqlDatabase conexao, bool somenteMinimo, const QString& margem,
                                                  int idFornecedor);
// "Lista auxiliar de Fornecedores": the suppliers (markers "%%"), first
// column the key, third the company name.
QStringList SQLFornecedores();
// Writes the orders of the rows with a quantity and commits; gives the
// number of lines written (0: nothing written).
int GerarPedidos(QSqlDatabase conexao, const std::vector<TLinhaGeracao>& linhas);

}  // namespace Compras
