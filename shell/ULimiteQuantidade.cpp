/*
 * Works out, from the DECIMAL definitions of the tables, the largest quantity, line total and
 * document total that can be stored, and words the refusal when a figure goes past one. Venda,
 * Movimento and Compra take the tightest column of each group, build their bounds on first use and
 * hand out the same object afterwards. The Motivo functions test figures against those bounds and
 * return an empty string when they fit. The counter's limit is separate: it comes from a setting,
 * is capped by the sale's bound and leads to a question, not a refusal.
 */
#include "shell/ULimiteQuantidade.h"

#include "schema/UDefContasCaixa.h"
#include "schema/UDefMovimentacaoFiscal.h"
#include "schema/UDefVendasCompras.h"
#include "schema/UTabela.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace LimiteQuantidade {

const char* const kGrupoBalcao = "InfoGeral";
const char* const kChaveBalcao = "QuantidadeMaximaBalcao";

Currency MaiorValorDaColuna(const TTabela& tabela, const QString& coluna) {
  for (const auto& c : tabela.Campos) {
    if (c->Nome.compare(coluna, Qt::CaseInsensitive) != 0) continue;
    // The first column of that name decides. Zero here means "no bound known", which callers must
    // skip and not take as a limit.
    if (c->Tipo != tpDecimal || c->Tamanho <= 0 || c->Decimais < 0 || c->Decimais > c->Tamanho) return Currency();
    // (10^p - 1) / 10^s, kept within the four decimals of Currency.
    const int inteiros = c->Tamanho - c->Decimais, casas = std::min<int>(c->Decimais, 4);
    // Fifteen integer digits plus the four decimals of Currency make 10^19, past the 64-bit range;
    // fourteen make 10^18, which fits.
    if (inteiros > 14) return Currency::FromRaw(INT64_MAX);
    std::int64_t bruto = 1;
    for (int i = 0; i < inteiros + casas; ++i) bruto *= 10;
    bruto -= 1;
    // Pads to Currency's four decimals: DECIMAL(9,3) gives 999999999, then 9999999990, which is
    // 999999.9990.
    for (int i = casas; i < 4; ++i) bruto *= 10;
    return Currency::FromRaw(bruto);
  }
  return Currency();
}

namespace {

using TColuna = std::pair<const TTabela*, const char*>;

// The smallest bound of the columns named.
Currency Menor(std::initializer_list<TColuna> colunas) {
  Currency r = Currency::FromRaw(INT64_MAX);
  for (const auto& [tabela, nome] : colunas) {
    const Currency v = MaiorValorDaColuna(*tabela, QString::fromLatin1(nome));
    // A column without a bound yields zero, which would win every minimum and refuse any quantity.
    // If no column has a bound, the result stays at the largest Currency.
    if (v > Currency()) r = std::min(r, v);
  }
  return r;
}

QString Qtde(Currency v) { return v.ToString(3, QLatin1Char('.')); }
QString Dinheiro(Currency v) { return v.ToString(2, QLatin1Char('.')); }
// A money bound shown as the cents it holds (999.999,999 holds 999.999,99).
Currency Centavos(Currency v) { return Currency::FromRaw(v.Raw() - v.Raw() % 100); }
// A total too large for Currency is shown as the largest one.
Currency Total(double v) {
  // Currency ends near 9.22e14, so the cut at 9.0e14 keeps the conversion in range.
  return v >= 9.0e14 ? Currency::FromRaw(INT64_MAX - INT64_MAX % 100) : Currency::FromDoubleHalfEven(v).RoundHalfAway(2);
}

}  // namespace

const TLimites& Venda() {
  static const TLimites l = [] {
    const auto itens = TabelaItensVendas(), vendas = TabelaVendas(), movimento = TabelaItens(false),
               nota = TabelaMovimentacao(false), contas = TabelaContas();
    TLimites r;
    r.Qtde = Menor({{itens.get(), "qtde"}, {movimento.get(), "qtde"}});
    r.Linha = Menor({{itens.get(), "vSubTotal"}, {itens.get(), "vTotal"}, {movimento.get(), "subTotal"}});
    r.Documento = Menor({{vendas.get(), "subtotal"}, {vendas.get(), "vTotal"}, {nota.get(), "totalBruto"},
                         {nota.get(), "totalLiquido"}, {contas.get(), "valor"}});
    // Goes into the middle of a sentence in MotivoTotal, hence the article and the lower case.
    r.Nome = QStringLiteral("a venda");
    return r;
  }();
  return l;
}

const TLimites& Movimento() {
  static const TLimites l = [] {
    const auto itens = TabelaItens(false), nota = TabelaMovimentacao(false);
    TLimites r;
    r.Qtde = Menor({{itens.get(), "qtde"}});
    r.Linha = Menor({{itens.get(), "subTotal"}});
    r.Documento = Menor({{nota.get(), "totalBruto"}, {nota.get(), "totalLiquido"}});
    r.Nome = QStringLiteral("a nota");
    return r;
  }();
  return l;
}

const TLimites& Compra() {
  static const TLimites l = [] {
    const auto itens = TabelaItensCompras(), compras = TabelaCompras();
    TLimites r;
    r.Qtde = Menor({{itens.get(), "qtde"}});
    r.Linha = Menor({{itens.get(), "subTotal"}});
    r.Documento = Menor({{compras.get(), "vTotal"}});
    r.Nome = QStringLiteral("o pedido");
    return r;
  }();
  return l;
}

// The text must end in one full stop: MotivoMaximo cuts the last character to append the figure
// given.
QString DicaMaximo(Currency maximo, const QString& campo) {
  return QStringLiteral("O campo %1 aceita no máximo %2.").arg(campo, Qtde(maximo));
}

QString MotivoMaximo(Currency maximo, Currency informado, const QString& campo) {
  return DicaMaximo(maximo, campo).chopped(1) + QStringLiteral(" (foi informado %1).").arg(Qtde(informado));
}

QString MotivoTotal(const TLimites& l, Currency qtde, double total, Currency documento, const QString& campo) {
  if (qtde > l.Qtde) return MotivoMaximo(l.Qtde, qtde, campo);
  // The totals are compared as doubles because a product may exceed Currency. The negated <= also
  // catches a NaN, which a plain > would let through. 999999 x 10.5 = 10499989.5 stops here when a
  // line holds 9999999.99.
  if (!(total <= l.Linha.ToDouble()))
    return QStringLiteral("O campo %1: %2 dá um item de %3, acima do maior total de um item que o sistema guarda (%4).")
        .arg(campo, Qtde(qtde), Dinheiro(Total(total)), Dinheiro(Centavos(l.Linha)));
  // A line that fits alone may still overfill the document: 30 on top of 999980 gives 1000010,
  // above 999999.99.
  if (!(total + documento.ToDouble() <= l.Documento.ToDouble()))
    return QStringLiteral("O campo %1: com este item de %2, %3 chegaria a %4, acima do maior total que o sistema guarda (%5).")
        .arg(campo, Dinheiro(Total(total)), l.Nome, Dinheiro(Total(total + documento.ToDouble())),
             Dinheiro(Centavos(l.Documento)));
  return {};
}

// With the default unit price of zero the line adds nothing, so only the quantity and the
// document's existing total are tested.
QString Motivo(const TLimites& l, Currency qtde, Currency valorUn, Currency documento, const QString& campo) {
  return MotivoTotal(l, qtde, qtde.ToDouble() * valorUn.ToDouble(), documento, campo);
}

QString MotivoVenda(const TFigurasVenda& f) {
  struct TFigura {
    Currency TFigurasVenda::*Valor;
    const char* Coluna;  // of vendas; null: the sale's total, whatever stores it
    const char* Campo;
    bool Percentual;
  };
  // The order matters, since only the first figure past its bound is reported: an oversized
  // surcharge or discount is named before the totals it affects.
  static const TFigura figuras[] = {
      {&TFigurasVenda::Acrescimo, "vAcrescimo", "Acréscimo", false},
      {&TFigurasVenda::PAcrescimo, "pAcrescimo", "Acréscimo (%)", true},
      {&TFigurasVenda::Desconto, "vDesconto", "Desconto", false},
      {&TFigurasVenda::PDesconto, "pDesconto", "Desconto (%)", true},
      {&TFigurasVenda::Total, nullptr, "Total da venda", false},
      {&TFigurasVenda::SubTotal, nullptr, "Subtotal da venda", false},
      {&TFigurasVenda::AVista, "vEntrada", "A VISTA", false},
      {&TFigurasVenda::APrazo, "vParcela", "A PRAZO", false},
  };
  static const auto vendas = TabelaVendas();
  for (const TFigura& c : figuras) {
    const Currency valor = f.*c.Valor;
    Currency maior = c.Coluna ? MaiorValorDaColuna(*vendas, QString::fromLatin1(c.Coluna)) : Venda().Documento;
    if (maior <= Currency() || valor <= maior) continue;
    // Trimmed only after the comparison, and only for money: percentages are shown with three
    // decimals, and cutting to cents would misstate their bound.
    if (!c.Percentual) maior = Centavos(maior);
    const QString campo = QString::fromUtf8(c.Campo);
    return QStringLiteral("%1: %2 passa do maior valor que o sistema guarda (%3). %4")
        .arg(campo, c.Percentual ? Qtde(valor) : Dinheiro(valor), c.Percentual ? Qtde(maior) : Dinheiro(maior),
             c.Coluna ? QStringLiteral("Informe um valor menor.")
                      : QStringLiteral("Informe um acréscimo menor ou divida os itens em mais de uma venda."));
  }
  return {};
}

Currency QuantidadeBalcao(const QVariant& configurado) {
  Currency v = Currency(kPadraoBalcao);
  const QString texto = configurado.toString().trimmed();
  if (!texto.isEmpty()) {
    bool ok = false;
    const Currency lido = Currency::FromString(texto, &ok);
    // Text that does not parse keeps the default, while a zero or negative number is accepted and
    // passes through the minimum below. A setting of 5000000 comes back as the sale line's own
    // bound.
    if (ok) v = lido;
  }
  return std::min(v, Venda().Qtde);
}

QString PerguntaBalcao(Currency qtde, Currency limite, const QString& produto) {
  // All the values go in through one arg call, so a product name that contains a percent sign and
  // a digit is not taken for a placeholder.
  return QStringLiteral("A Quantidade %1 de %2 passa de %3, a maior quantidade de um item no balcão.\r\n"
                        "Confirma a Quantidade %1?")
      .arg(Qtde(qtde), produto.trimmed(), Qtde(limite));
}

}  // namespace LimiteQuantidade
