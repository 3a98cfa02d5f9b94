#pragma once
// How much a quantity box may take: what the columns that store a line and
// its document hold (read from the program's own table definitions, so that
// a wider column widens the box), and the counter's own quantity above which
// a sale asks before it goes on.  The messages name the field, so that a
// refused figure says where it was typed.

#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class TTabela;

namespace LimiteQuantidade {

// The largest value a DECIMAL column of the table holds ((10^p - 1) / 10^s),
// to four decimals; 0 when the column is missing or is no DECIMAL.
Currency MaiorValorDaColuna(const TTabela& tabela, const QString& coluna);

// The bounds of one kind of document.
struct TLimites {
  Currency Qtde;       // a line's quantity
  Currency Linha;      // a line's total (quantity x unit price)
  Currency Documento;  // the document's total (every line)
  QString Nome;        // "a venda", "a nota", "o pedido": what the total belongs to
};

// A sale's line (itens_vendas) and the sale (vendas), with the movement and
// the account the sale becomes when finished.
const TLimites& Venda();
// A movement's line (itens) and the movement (movimentacao): NF-e lines,
// stock adjustments and losses.
const TLimites& Movimento();
// A purchase order's line (itens_compras) and the order (compras).
const TLimites& Compra();

// Why the quantity cannot be stored (empty when it can): the quantity
// itself, its line at the unit price, or the document's total with the
// line added (documento: what the document's other lines already add up to).
// The text names the field.
QString Motivo(const TLimites& limites, Currency qtde, Currency valorUn = Currency(), Currency documento = Currency(),
               const QString& campo = QStringLiteral("Quantidade"));
// The same for a line whose total is known (qtde x valorUn already worked out).
QString MotivoTotal(const TLimites& limites, Currency qtde, double total, Currency documento = Currency(),
                    const QString& campo = QStringLiteral("Quantidade"));

// The hint of a key or paste that would take the box past the largest quantity.
QString DicaMaximo(Currency maximo, const QString& campo);
// Why a quantity above its bound is refused, with the figure given
// ("O campo Qtde Devolvida aceita no máximo 6 (foi informado 8).").
QString MotivoMaximo(Currency maximo, Currency informado, const QString& campo);

// The figures of a sale that its row (and the account it becomes) stores,
// each against its column: the sale's total and subtotal, its surcharge and
// discount (value and percentage), and what is paid at sight and deferred.
struct TFigurasVenda {
  Currency Total, SubTotal, Acrescimo, PAcrescimo, Desconto, PDesconto, AVista, APrazo;
};
// Why the sale cannot be stored with them (empty when it can): the first
// figure past its column, named as the cashier sees it ("Total da venda",
// "Acréscimo", ...), with what to do.
QString MotivoVenda(const TFigurasVenda& figuras);

// The counter's quantity: above it a sale asks before it goes on.  Setting
// ("InfoGeral", "QuantidadeMaximaBalcao"), default 1000; never above what a
// sale's line holds; 0 or less asks nothing.
extern const char* const kGrupoBalcao;
extern const char* const kChaveBalcao;
constexpr int kPadraoBalcao = 1000;
Currency QuantidadeBalcao(const QVariant& configurado);
// The question asked above it.
QString PerguntaBalcao(Currency qtde, Currency limite, const QString& produto);

}  // namespace LimiteQuantidade
