// The counter-sale screen's item entry: the code-box syntax, the waiting
// product and its quantity box, the scale, the stock check, kits, the line
// list and its totals, cancelling a line, the product picker and the price
// tables.
#include "sale/screen/UfrmVendaBalcao.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/UValidacao.h"
#include "core/UValidadores.h"
#include "core/uClassErrors.h"
#include "core/uHelpers.h"
#include "core/uSysErrors.h"
#include "devices/UBalancaVOZa.h"
#include "registers/uDtoProduto.h"
#include "sale/records/uCalculo.h"
#include "sale/records/uConsultasVendaBalcao.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/screen/UVendaBalcaoComandos.h"
#include "sale/till/UControleCaixa.h"
#include "shell/UConfig.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/UFormBase.h"
#include "stock/uEstoque.h"

#include <QtGui/QAction>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QRegularExpression>
#include <QtCore/QSignalBlocker>
#include <QtGui/QBrush>
#include <QtGui/QFont>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

QString Dinheiro(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); }

// Gives the unit price of the tier that fits the quantity, or zero when the product has no price
// for it. Callers rely on that zero: they refuse the entry or avoid dividing by it.
Currency Preco(const TProdutoDto& p, Currency qtde) {
  const TPrecoDto* t = p.GetValorVenda(qtde);
  return t ? t->Valor() : Currency();
}

// How the code box's text asks for the product.
enum class TForma { Etiqueta, QuantidadeValor, Codigo, Quantidade, Valor };

// The parts of the box's text, still unconverted. Q is the typed quantity; V is the typed money
// value or, for a scale label, the number printed in it. LancarProduto turns them into numbers
// once it has found the product, since a label's number means different things for different
// products.
struct TEntradaCodigo {
  TForma Forma = TForma::Codigo;
  QString Codigo, Q, V;
};

// Splits the text by shape alone and looks nothing up. "2*789" gives quantity 2 of code 789,
// "10/789" gives 10 of money of code 789, "2*789/10" gives quantity 2 of code 789 for 10 in total,
// and a text with neither sign is a plain code.
TEntradaCodigo Analisar(const QString& t, int tipoBalanca) {
  TEntradaCodigo l;
  const int asterisco = t.indexOf(QLatin1Char('*')), barra = t.indexOf(QLatin1Char('/'));
  if (t.size() == 13 && t.startsWith(QLatin1Char('2'))) {
    l.Forma = TForma::Etiqueta;
    // The scale type decides where the code ends. With type 0, "2012340015001" splits into code
    // "01234" and number "001500"; with another type the code has four digits and the number
    // seven. In both layouts the thirteenth character is left out.
    l.Codigo = tipoBalanca == 0 ? t.mid(1, 5) : t.mid(1, 4);
    l.V = tipoBalanca == 0 ? t.mid(6, 6) : t.mid(5, 7);
  } else if (asterisco >= 0 && barra >= 0) {
    l.Forma = TForma::QuantidadeValor;
    l.Q = t.left(asterisco);
    l.Codigo = t.mid(asterisco + 1, barra - asterisco - 1);
    l.V = t.mid(barra + 1);
  } else if (asterisco < 0 && barra < 0) {
    l.Forma = TForma::Codigo;
    l.Codigo = t;
  } else if (asterisco >= 0) {
    l.Forma = TForma::Quantidade;
    l.Q = t.left(asterisco);
    l.Codigo = t.mid(asterisco + 1);
  } else {
    l.Forma = TForma::Valor;
    l.V = t.left(barra);
    l.Codigo = t.mid(barra + 1);
  }
  return l;
}

// A cell of the line list.  Its text, alignment and look come from the line
// it shows instead of being stored role by role, so a new row costs a few
// allocations rather than a stored value for every role of every cell.
class TCelulaLinhaVenda final : public QTableWidgetItem {
 public:
  TCelulaLinhaVenda(QString texto, bool direita, bool cancelada)
      : QTableWidgetItem(QTableWidgetItem::UserType), fTexto(std::move(texto)), fDireita(direita),
        fCancelada(cancelada) {}
  // Roles not answered here fall through to the base class, which keeps the ordinary stored
  // values. The base is also asked when a line is not cancelled or a column is not right-aligned,
  // so such cells look like the rest of the list.
  QVariant data(int role) const override {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole: return fTexto;
      case Qt::TextAlignmentRole:
        if (fDireita) return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
      case Qt::FontRole:
        if (fCancelada) {
          // A cancelled line is struck out, in the list's own font.
          QFont f = tableWidget() ? tableWidget()->font() : QFont();
          f.setStrikeOut(true);
          return f;
        }
        break;
      case Qt::ForegroundRole:
        if (fCancelada) return QBrush(Qt::gray);
        break;
      default: break;
    }
    return QTableWidgetItem::data(role);
  }
  // The text is kept in fTexto as well, because data() reads it from there: a value handed to the
  // base alone would not show.
  void setData(int role, const QVariant& valor) override {
    if (role == Qt::DisplayRole || role == Qt::EditRole) fTexto = valor.toString();
    QTableWidgetItem::setData(role, valor);
  }
  QTableWidgetItem* clone() const override { return new TCelulaLinhaVenda(*this); }

 private:
  TCelulaLinhaVenda(const TCelulaLinhaVenda&) = default;
  QString fTexto;
  bool fDireita, fCancelada;
};

}  // namespace

// ---------------------------------------------------------------------------
// The resolver

const TConfigLidas& TfrmVendaBalcao::ConfigDaVenda() {
  // The settings are read again on every call while the sale has no lines, and are then held from
  // the first line on, so a setting changed during a sale does not split it between two rules. The
  // other fields filled here share that lifetime and are valid only after this method has run.
  if (!fConfigVenda || !fVenda || fVenda->GetDados()->Itens.Count() == 0) {
    QList<std::pair<QString, QString>> chaves = TEstoque::ChavesConfig();
    chaves << std::pair{QStringLiteral("InfoGeral"), QStringLiteral("ControleDoCaixa")}
           << std::pair{QString::fromLatin1(LimiteQuantidade::kGrupoBalcao),
                        QString::fromLatin1(LimiteQuantidade::kChaveBalcao)};
    fConfigVenda = std::make_unique<TConfigLidas>(TConfigLidas::Ler(fConector, chaves));
    TConfigIni* ini = TConfigIni::GetInstance();
    fIdCaixaVenda = ini->IdCaixa();
    fTipoBalancaVenda = ini->TipoBalanca();
    // -1 means that no stock location is settled yet; ObterEstoque passes the field on only from 0
    // up.
    fEstoqueVenda = -1;
    const QString geral = QStringLiteral("InfoGeral");
    fControleCaixaVenda = fConfigVenda->Valor(geral, QStringLiteral("ControleDoCaixa"), false).toBool();
    fBloquearNegativoVenda =
        ConsultasVendaBalcao::ConfigLogica(*fConfigVenda, geral, QStringLiteral("BloquearEstoqueNegativo"), true);
    fQuantidadeBalcao = LimiteQuantidade::QuantidadeBalcao(fConfigVenda->Valor(
        QString::fromLatin1(LimiteQuantidade::kGrupoBalcao), QString::fromLatin1(LimiteQuantidade::kChaveBalcao), QVariant()));
    // The raw materials per unit belong to one sale as well: dropping them here makes a
    // composition changed between sales be read anew.
    fComposicoes.clear();
    if (!fPorCodigo) {
      fPorCodigo = std::make_unique<TConsultaPorCodigo>();
      fPorCodigo->SoLinhaDeVenda = true;
    }
  }
  return *fConfigVenda;
}

// Sets the resolver up from the sale's present state on each call, so a change of customer, price
// table or document type counts from the next lookup. Callers should come through here before
// looking a product up.
TEstoque* TfrmVendaBalcao::ObterEstoque() {
  // ConfigDaVenda runs while this argument is worked out, and must do so before the lines below:
  // it creates fPorCodigo and may reset fEstoqueVenda, and both are used next.
  TEstoque* e = TEstoque::GetInstance(this, fConector, &ConfigDaVenda());
  // The resolver gets a bare pointer; the form keeps ownership.
  e->PorCodigo = fPorCodigo.get();
  if (fEstoqueVenda >= 0) e->IdTabelaEstoque = fEstoqueVenda;
  switch (fTipoEmissao) {
    case TTipoEmissaoDocumento::dNaoFiscal:
    case TTipoEmissaoDocumento::NFe:
    case TTipoEmissaoDocumento::NFCe: e->TipoVenda = TTipoVenda::tvNFe; break;
    case TTipoEmissaoDocumento::CFe:
    case TTipoEmissaoDocumento::CF: e->TipoVenda = TTipoVenda::tvSimples; break;
  }
  if (fVenda && fVenda->GetDados()->IdVenda > 0) e->IdOperacao = fVenda->GetDados()->IdVenda;
  e->IdTabelaPreco = IdTabelaCliente() > 0 ? IdTabelaCliente() : TabelaPrecoPadrao(-2);
  e->ExibirFracionados = true;
  e->ExibirRestaurante = true;
  e->Arredondar = fTipoEmissao == TTipoEmissaoDocumento::CFe;
  return e;
}

// ---------------------------------------------------------------------------
// Item entry

void TfrmVendaBalcao::LancarProduto(const QString& texto) {
  // A new entry drops the product still waiting for its quantity, even when the entry itself then
  // fails. Otherwise a later key in the quantity box could sell the earlier product.
  fProduto.reset();
  // Besides checking the till, this call brings the sale's settings up to date, so it has to
  // precede Analisar, which needs fTipoBalancaVenda.
  if (!CaixaDaVendaAberto()) return;
  const TEntradaCodigo l = Analisar(texto, fTipoBalancaVenda);

  TEstoque* estoque = ObterEstoque();
  const bool localDaVenda = estoque->IdTabelaEstoque != -1;
  std::unique_ptr<TProdutoDto> produto = estoque->GetSaida(l.Codigo);
  // No product, or one with ID 0, ends the entry without a message from here.
  if (!produto || produto->ID == 0) return;
  // A location from the settings or the only active one serves the whole
  // sale; one chosen in the picker is asked for again, as before.
  if (!localDaVenda && estoque->IdTabelaEstoque == -1) fEstoqueVenda = int(produto->IdEstoque);

  std::optional<Currency> valorTotal;
  switch (l.Forma) {
    case TForma::Codigo: {
      bool lido = false;
      // The scale is asked only for a product sold by weight and only when one is configured. A
      // good reading becomes the quantity, a scale found not configured after the reading keeps
      // the quantity the product came with, and any other state shows the scale's message and ends
      // the entry.
      if (UnidadeDePeso(produto->un) && BalancaVOZa &&
          BalancaVOZa->GetSituacao() != tsNaoConfigurado) {
        BalancaVOZa->LerPeso();
        switch (BalancaVOZa->GetSituacao()) {
          case tsOk:
            produto->Quantidade = BalancaVOZa->GetPeso();
            lido = true;
            break;
          case tsNaoConfigurado: lido = true; break;  // keeps the resolver's quantity
          default: Erro(BalancaVOZa->GetMensagem()); return;
        }
      }
      // Without a reading, the quantity box decides. Zero or less counts as 1, so a bar code can
      // be passed without typing a quantity first.
      if (!lido) {
        const Currency q = TStrHelper::ToCurrencyDef(edtQtde->text());
        produto->Quantidade = q > Currency() ? q : Currency(1);
      }
      // A valid bar code goes on and is sold at once. Any other code stops here, before the limit
      // and stock checks; edtQtdeKeyDown makes those when the quantity is confirmed.
      if (!UValidadores::ValidarGTIN(l.Codigo, false)) {
        // Not a bar code: the product waits for its quantity.
        fProduto = std::move(produto);
        MostrarProduto(*fProduto);
        edtLancamento->setText(l.Codigo);
        // Signals are held so that filling the box is not taken for typing, which would work the
        // quantity out again from the box's text.
        edtQtde->blockSignals(true);
        edtQtde->setText(TCurrencyHelper::ToStr(fProduto->Quantidade));
        edtQtde->blockSignals(false);
        edtQtde->setFocus();
        edtQtde->selectAll();
        return;
      }
      break;
    }
    case TForma::Quantidade: {
      const Currency q = TStrHelper::ToCurrency(l.Q);
      if (q <= Currency()) throw EConvertError(QStringLiteral("Quantidade inválida."));
      produto->Quantidade = q;
      break;
    }
    // Money typed before the code is turned into a quantity. With a price of 4.00, "10/789" gives
    // 2.5. The price is the tier for quantity zero, because the quantity is what is being worked
    // out; NovoItem later prices the line by the tier of the result.
    case TForma::Valor: {
      const Currency preco = Preco(*produto, Currency());
      const Currency v = TStrHelper::ToCurrency(l.V);
      if (preco <= Currency()) {
        // The ratio would divide by zero.
        Erro(QStringLiteral("O valor unitário deve maior que zero."), QStringLiteral("Lança Produto."));
        return;
      }
      const double razao = v / preco;
      // Type "C" is cut to thousandths and raised by 0.001, other types are rounded. For 10 of
      // money at a price of 3.00 the ratio is 3.3333..., giving 3.334 for type "C" and 3.333 for
      // the others.
      const double q = produto->Tipo.toUpper() == QLatin1String("C") ? TCalculo::Truncamento(razao, -3) + 0.001
                                                                       : TCalculo::Arredondamento(razao, -3);
      produto->Quantidade = Currency::FromDoubleHalfEven(q);
      // A value too small for its price ends up here: 0.01 at a price of 100.00 is 0.0001, which
      // rounds to zero.
      if (produto->Quantidade <= Currency()) throw EConvertError(QStringLiteral("Valor inválido."));
      break;
    }
    case TForma::QuantidadeValor: {
      const Currency q = TStrHelper::ToCurrency(l.Q);
      const Currency v = TStrHelper::ToCurrency(l.V);
      if (q <= Currency() || v <= Currency()) throw EConvertError(QStringLiteral("Valor inválido."));
      produto->Quantidade = q;
      // The typed total is kept aside because it replaces the price table: NovoItem divides it by
      // the quantity, so "2*789/10" is sold at 5.00 each.
      valorTotal = v;
      break;
    }
    case TForma::Etiqueta: {
      const Currency n = TStrHelper::ToCurrency(l.V);
      // For a product not sold in fractions the label's number is a count of pieces: "000003"
      // sells 3.
      if (produto->Fracionado != QLatin1String("S")) {
        produto->Quantidade = n;
      } else if (fTipoBalancaVenda == 1) {
        const Currency preco = Preco(*produto, Currency());
        if (preco <= Currency()) {
          Erro(QStringLiteral("O valor unitário deve maior que zero."), QStringLiteral("Lança Produto."));
          return;
        }
        // This label carries the price to pay in cents. The number 0001500 is 15.00, which at
        // 10.00 per unit gives a quantity of 1.5.
        produto->Quantidade = Currency::FromDoubleHalfEven((n.ToDouble() / 100.0) / preco.ToDouble());
      } else {
        // Here the label carries thousandths of the unit: 001500 is 1.5.
        produto->Quantidade = n / 1000.0;
      }
      break;
    }
  }

  // A null pointer tells the methods below that no total was typed and the price tiers apply.
  const Currency* total = valorTotal ? &*valorTotal : nullptr;
  if (!QuantidadeLiberada(*produto, total)) return;
  if (!EstoqueLiberado(*produto)) return;
  // A kit posts its components; any other product is its own line (no copy).
  std::unique_ptr<TListaProdutosDto> kit;
  // EstoqueLiberado lets a kit itself pass; its components are checked while the kit is opened. An
  // empty list means that nothing may be posted, either because the kit has no components or
  // because one was refused, and the refusal has then already been shown.
  if (produto->Manufatura == QLatin1String("K")) {
    kit = ProdutosDoLancamento(*produto);
    if (!kit || kit->Empty()) return;
  }
  std::vector<std::unique_ptr<TItemVendaDto>> itens;
  if (kit) {
    for (const auto& p : *kit) itens.push_back(NovoItem(*p, total));
  } else {
    itens.push_back(NovoItem(*produto, total));
  }
  MostrarProduto(*produto);
  if (!AdicionarLinhas(std::move(itens))) return;
  MostrarTotais();
}

bool TfrmVendaBalcao::CaixaDaVendaAberto() {
  // Must come first: it fills fIdCaixaVenda and fControleCaixaVenda, which the till check takes as
  // arguments.
  ConfigDaVenda();
  return TControleCaixa::GetInstance(fConector)->VerificarCaixa(fIdCaixaVenda, Operador(), true, fControleCaixaVenda);
}

// Two checks in order: the fixed limits on quantity and totals, which refuse with a message, then
// the counter's own quantity, which only asks. The line's total is the typed one when given, else
// the quantity at its tier's price.
bool TfrmVendaBalcao::QuantidadeLiberada(const TProdutoDto& produto, const Currency* valorTotal) {
  // The sale's settings were read when its product was looked up.
  const double total = valorTotal ? valorTotal->ToDouble()
                                  : produto.Quantidade.ToDouble() * Preco(produto, produto.Quantidade).ToDouble();
  const QString motivo =
      LimiteQuantidade::MotivoTotal(LimiteQuantidade::Venda(), produto.Quantidade, total, SubTotalDaVenda());
  if (!motivo.isEmpty()) {
    Erro(motivo);
    return false;
  }
  // Zero in fQuantidadeBalcao turns the question off. With 100 set, a quantity of 100 passes
  // unasked and 101 asks. The preselected button is No, and any answer but Yes refuses, so a stray
  // Enter does not let a mistyped quantity through.
  if (fQuantidadeBalcao > Currency() && produto.Quantidade > fQuantidadeBalcao &&
      Mensagem(LimiteQuantidade::PerguntaBalcao(produto.Quantidade, fQuantidadeBalcao, produto.nome), windowTitle(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
    // The refused quantity is selected whole: the next key replaces it.
    if (edtQtde) edtQtde->selectAll();
    return false;
  }
  return true;
}

Currency TfrmVendaBalcao::SubTotalDaVenda() const {
  if (!fVenda) return Currency();
  const TVendaDto& v = *fVenda->GetDados();
  // The kept sum is used only when it covers as many lines as the sale has; otherwise the sum is
  // worked out from the sale. This method is const and leaves fSomas as it is; MostrarTotais
  // brings it up to date.
  return fSomas.Linhas == v.Itens.Count() ? fSomas.SubTotal : v.GetSubTotal(true);
}

bool TfrmVendaBalcao::AdicionarLinhas(std::vector<std::unique_ptr<TItemVendaDto>> itens) {
  // The entry's lines together, before any goes in: a kit's component may
  // pass a line's columns that its kit's quantity did not.  The sale counts
  // with its fee, and a line with its surcharge.
  double soma = 0;
  const Currency venda = SubTotalDaVenda() + (ValorTaxa > Currency() ? ValorTaxa : Currency());
  // Each line is checked on top of the ones before it. With 100 in the sale and new lines of 30
  // and 20, the first is judged against 100 and the second against 130. A refusal returns false
  // with nothing added.
  for (const auto& i : itens) {
    const double total = i->Qtde.ToDouble() * i->ValUn.ToDouble() +
                         (i->VAcrescimo > Currency() ? i->VAcrescimo.ToDouble() : 0.0);
    const QString motivo = LimiteQuantidade::MotivoTotal(LimiteQuantidade::Venda(), i->Qtde, total,
                                                         venda + Currency::FromDoubleHalfEven(soma));
    if (!motivo.isEmpty()) {
      Erro(motivo);
      return false;
    }
    soma += total;
  }
  // The sale is started only now, when its first lines have passed the limits, so a refused first
  // entry does not start one.
  if (fVenda->GetDados()->Itens.Count() == 0) IniciarVenda();
  for (auto& i : itens) AdicionarItem(std::move(i));
  return true;
}

// Tells how much of one product the sale and the entry in progress take, directly or as raw
// material of another product. The two amounts are kept apart because the refusal message words
// them differently. An idEstoque below zero counts every location.
TfrmVendaBalcao::TNaVenda TfrmVendaBalcao::QuantidadeNaVenda(std::int64_t idProduto, std::int32_t idEstoque,
                                                             const TLancamento* lancamento) {
  TNaVenda r;
  if (!fVenda) return r;
  // The sale's active lines, then the entry's parts already checked.
  TLancamento linhas;
  const auto& itens = fVenda->GetDados()->Itens;
  for (int i = 0; i < itens.Count(); ++i)
    if (const TItemVendaDto* l = itens.GetObject(i); l && l->Ativo())
      linhas.push_back({l->IdProduto, l->IdEstoque, l->Qtde});
  // Positions below this mark are the sale's lines, those from it on are the entry's parts; the
  // summing loop tells them apart by it.
  const std::size_t doLancamento = linhas.size();
  if (lancamento) linhas.insert(linhas.end(), lancamento->begin(), lancamento->end());
  // The raw materials of the lines' products are read once for the sale,
  // those of every line not known yet together.
  std::vector<std::int64_t> desconhecidos;
  for (const auto& l : linhas)
    if (l.IdProduto != idProduto && !fComposicoes.count(l.IdProduto) &&
        std::find(desconhecidos.begin(), desconhecidos.end(), l.IdProduto) == desconhecidos.end())
      desconhecidos.push_back(l.IdProduto);
  if (!desconhecidos.empty()) {
    auto lidas = ConsultasVendaBalcao::Composicoes(fConector, desconhecidos);
    // An entry is stored even for a product without raw materials, so that it is not asked for
    // again at the next check.
    for (const std::int64_t id : desconhecidos) fComposicoes[id] = std::move(lidas[id]);
  }
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const TParteDoLancamento& l = linhas[i];
    // Lines at another location draw on another stock and are left out when a location was given.
    if (idEstoque >= 0 && l.IdEstoque != idEstoque) continue;
    Currency& soma = i < doLancamento ? r.Linhas : r.Lancamento;
    if (l.IdProduto == idProduto) {
      soma += l.Qtde;
      continue;
    }
    const auto c = fComposicoes.find(l.IdProduto);
    if (c == fComposicoes.end()) continue;
    // A line of a composed product takes its materials in proportion: 2 units at 0.250 each add
    // 0.500. The rounding to three places is made line by line, the same way EstoqueLiberado
    // rounds the amount it asks for.
    for (const auto& [materia, porUnidade] : c->second)
      if (materia == idProduto) soma += (l.Qtde * porUnidade).RoundHalfAway(3);
  }
  return r;
}

namespace {

// What the sale takes of a stock, said after the refusal: with the entry's
// earlier parts, what the sale would take with this entry; else what its
// lines already take.
QString TomadoDoEstoque(Currency linhas, Currency lancamento, Currency pedido, Currency estoque) {
  // With a stock of 5, 3 in the lines, 2 in the entry's earlier parts and 1 asked for, the text
  // tells 6 of 5. With nothing from the entry it tells 3 of 5, and with nothing taken at all it is
  // empty.
  if (lancamento > Currency())
    return QStringLiteral(" Com este lançamento a venda leva ") + (linhas + lancamento + pedido).ToString(3) +
           QStringLiteral(" de ") + estoque.ToString(3) + QStringLiteral(" em estoque.");
  if (linhas > Currency())
    return QStringLiteral(" Esta venda já tem ") + linhas.ToString(3) + QStringLiteral(" de ") +
           estoque.ToString(3) + QStringLiteral(" em estoque.");
  return {};
}

// What is left for the message, held at zero when the sale already takes more than the stock.
Currency Livre(Currency estoque, Currency tomado) { return estoque > tomado ? estoque - tomado : Currency(); }

}  // namespace

// Answers whether the quantity asked for fits the stock, and shows the refusal itself. A null
// lancamento means a product entered on its own; a list, even an empty one, marks a kit's
// component and holds the parts already checked.
bool TfrmVendaBalcao::EstoqueLiberado(const TProdutoDto& produto, const TLancamento* lancamento) {
  if (produto.Manufatura == QLatin1String("K")) return true;
  ConfigDaVenda();
  if (!fBloquearNegativoVenda) return true;
  if (produto.Manufatura != QLatin1String("P")) {
    // The lines this sale already takes of the product, at its location,
    // come out of the same stock: the line that passes it is refused.
    const TNaVenda naVenda = QuantidadeNaVenda(produto.ID, std::int32_t(produto.IdEstoque), lancamento);
    // A stored sale still open: for a coupon (SAT, ECF) the stock read has
    // its stored lines off already; the NF-e's reading keeps them.
    Currency guardada;
    const bool descontadas = fTipoEmissao == TTipoEmissaoDocumento::CFe || fTipoEmissao == TTipoEmissaoDocumento::CF;
    // The query is made only when it can matter: a stored sale, a document type whose stock
    // reading has the lines off, and active lines of this product.
    if (descontadas && naVenda.Linhas > Currency() && fVenda && fVenda->GetDados()->IdVenda > 0)
      guardada = ConsultasVendaBalcao::QuantidadeGuardadaNaVenda(fConector, fVenda->GetDados()->IdVenda, produto.ID);
    // If the reading is 7 because 3 stored units are already off, the stock before this sale is
    // 10. Those 3 are counted again in naVenda, so without adding them back they would be taken
    // off twice.
    const Currency estoque = produto.Estoque() + guardada;  // before this sale
    // With a stock of 10 and 6 already in the lines, 4 more pass exactly; 5 more are refused and
    // the message offers 4.
    if (estoque >= naVenda.Total() + produto.Quantidade) return true;
    // A kit's component is named: the kit's code says nothing of it.
    Erro(QStringLiteral("Só existem ") + Livre(estoque, naVenda.Total()).ToString(3) + QStringLiteral(" unidades") +
         (lancamento ? QStringLiteral(" de ") + produto.nome.trimmed() : QString()) + QStringLiteral(" disponíveis.") +
         TomadoDoEstoque(naVenda.Linhas, naVenda.Lancamento, produto.Quantidade, estoque));
    return false;
  }
  // A product made in the shop: each raw material against its stock (which
  // no open sale has taken anything off: the stock is moved when a sale is
  // finished) less what the sale's lines and the entry's parts take of it.
  const std::vector<ConsultasVendaBalcao::TMateriaPrima> materias =
      ConsultasVendaBalcao::MateriasPrimas(fConector, produto.ID);
  // The materials just read replace the kept ones, so QuantidadeNaVenda counts earlier lines of
  // this same product with the amounts per unit used for the request below.
  auto& composicao = fComposicoes[produto.ID];
  composicao.clear();
  for (const auto& m : materias) composicao.emplace_back(m.Id, m.PorUnidade);
  for (const auto& m : materias) {
    const Currency pedido = (produto.Quantidade * m.PorUnidade).RoundHalfAway(3);
    // Raw material is counted over every location, hence the -1. With 1.000 in stock, 0.600 taken
    // by the lines and 2 units asking 0.250 each, the need is 1.100: refused, with 0.400 told as
    // free.
    const TNaVenda naVenda = QuantidadeNaVenda(m.Id, -1, lancamento);
    if (m.Estoque >= naVenda.Total() + pedido) continue;
    Erro(QStringLiteral("A quantidade de composto excede o estoque de materia prima. Só existem ") +
         Livre(m.Estoque, naVenda.Total()).ToString(3) + QLatin1Char(' ') +
         (m.Un.isEmpty() ? QString() : m.Un + QLatin1Char(' ')) + QStringLiteral("de ") + m.Nome +
         QStringLiteral(" disponíveis.") + TomadoDoEstoque(naVenda.Linhas, naVenda.Lancamento, pedido, m.Estoque));
    return false;
  }
  return true;
}

// Turns an entry into the products to post: a kit's components, or a copy of the product itself.
// Callers treat a null and an empty list alike, as nothing to post.
std::unique_ptr<TListaProdutosDto> TfrmVendaBalcao::ProdutosDoLancamento(const TProdutoDto& produto) {
  if (produto.Manufatura == QLatin1String("K")) {
    auto kit = TEstoque::GetInstance(this, fConector)->GetKit(produto, TModoMov::mmSaida);
    // Each component against its stock less what the sale's lines and the
    // kit's components before it already take: the kit goes in whole or not.
    if (kit) {
      TLancamento lancamento;
      for (const auto& c : *kit) {
        if (!EstoqueLiberado(*c, &lancamento)) return std::make_unique<TListaProdutosDto>();
        // A component joins the list only after passing, so the next one sees it as taken. If two
        // components are the same product, 3 of each with 5 in stock, the first passes and the
        // second is refused.
        lancamento.push_back({c->ID, std::int32_t(c->IdEstoque), c->Quantidade});
      }
    }
    return kit;
  }
  auto lista = std::make_unique<TListaProdutosDto>();
  // The list owns what it holds, so it gets a clone; the caller's product, which may be the one
  // waiting in fProduto, stays untouched.
  lista->Add(produto.Clone());
  return lista;
}

std::unique_ptr<TItemVendaDto> TfrmVendaBalcao::NovoItem(const TProdutoDto& p, const Currency* valorTotal) {
  auto i = std::make_unique<TItemVendaDto>();
  // A product not made in the shop takes no raw material.
  if (p.Manufatura != QLatin1String("P")) fComposicoes.try_emplace(p.ID);
  i->IdProduto = p.ID;  // DtInclusao: today, set by TVenda::AddItem
  i->Tipo = p.Tipo;
  i->Nome = p.nome;
  i->Un = p.un;
  i->PICMS = p.PercentICMS;
  i->CstICMS = p.cstICMS;
  i->Qtde = p.Quantidade;
  i->PComissaoGrupoProdutos = p.Comissao;
  i->CustoUn = p.ValorCusto;
  i->VAquisicao = p.valorAquisicao;
  i->IdEstoque = std::int32_t(p.IdEstoque);
  i->PesoBruto = p.pesoBruto;
  i->PesoLiquido = p.pesoLiquido;
  i->VAcrescimo = Currency();
  i->VDesconto = Currency();
  if (valorTotal) {
    // With a typed total the unit price comes from dividing, and no price table or table
    // commission is recorded. Without one, the tier for the quantity gives all three, and a
    // product with no price gets none here.
    i->ValUn = p.Quantidade > Currency() ? Currency::FromDoubleHalfEven(*valorTotal / p.Quantidade) : Currency();
  } else if (const TPrecoDto* t = p.GetValorVenda(p.Quantidade)) {
    i->ValUn = t->Valor();
    i->IdTabelaPreco = t->ID;
    i->PComissaoTabelaPreco = t->PComissao;
  }
  return i;
}

void TfrmVendaBalcao::MostrarProduto(const TProdutoDto& p) {
  const Currency preco = Preco(p, p.Quantidade);
  lblProduto->setText(p.nome);
  lblValorUn->setText(Dinheiro(preco));
  lblTotalItem->setText(Dinheiro(preco * p.Quantidade));
}

// The checks throw before the sale is touched, so a line without a price or quantity does not
// reach its list.
void TfrmVendaBalcao::AdicionarItem(std::unique_ptr<TItemVendaDto> item) {
  if (item->ValUn <= Currency())
    throw EParamError(QStringLiteral("O valor unitário do produto ") + QString::number(item->IdProduto) +
                      QStringLiteral(" - ") + item->Nome + QStringLiteral(" deve ser maior que zero."));
  if (item->Qtde <= Currency())
    throw EParamError(QStringLiteral("O quantidade do produto ") + QString::number(item->IdProduto) +
                      QStringLiteral(" - ") + item->Nome + QStringLiteral(" deve ser maior que zero."));
  // The item is only lent for the call. On an error this method still owns it and frees it on
  // return; on success it is released below, since freeing it here would leave the sale with a
  // dangling pointer.
  const TReturnInteger r = fVenda->AddItem(item.get());
  if (r.HasError) {
    Aviso(r.Mensage);
    return;
  }
  TItemVendaDto* linha = item.release();  // the sale's list owns it now
  AcrescentarLinha(*linha, r.Value);
  // Comes after AddItem because SomarLinha expects the sale's count to include the new line
  // already.
  SomarLinha(*linha, 1);
}

void TfrmVendaBalcao::AcrescentarLinha(const TItemVendaDto& linha, int Index) {
  TLinha l;
  // Item 7 becomes "007". BtnCacelaItemClick pads the typed number the same way and compares the
  // texts, so the two widths must stay equal.
  l.Item = QString::number(linha.IdItem).rightJustified(3, QLatin1Char('0'));
  l.Nome = QString::number(linha.IdProduto) + QStringLiteral(" - ") + linha.Nome;
  l.Qtde = linha.Qtde;
  l.ValorUn = linha.ValUn;
  l.VAcrescimo = linha.VAcrescimo;
  l.VDesconto = linha.VDesconto;
  l.Total = linha.GetTotal(true);
  // The line's place in the sale's own list, as AddItem returned it; cancelling uses it to get
  // from the row back to the item.
  l.Index = Index;
  l.Cancelado = false;
  cdsItens.push_back(l);
  // The table must have the row before MostrarLinha puts cells in it, as setItem does not add
  // rows.
  dbcgItens->setRowCount(int(cdsItens.size()));
  MostrarLinha(int(cdsItens.size()) - 1);
  RolarParaUltimaLinha();
}

void TfrmVendaBalcao::RolarParaUltimaLinha() {
  // A hidden list has nothing to show (showing it scrolls); a shown one
  // scrolls once the entry is done, one layout for all the lines of a kit.
  if (!dbcgItens->isVisible() || bRolagemPendente) return;
  bRolagemPendente = true;
  // Queued, the scroll runs after the current entry has returned to the event loop. The flag set
  // above makes several lines share one call, and clearing it inside lets the next entry ask
  // again.
  QMetaObject::invokeMethod(
      this,
      [this] {
        bRolagemPendente = false;
        dbcgItens->scrollToBottom();
      },
      Qt::QueuedConnection);
}

// Draws a row from cdsItens, both for a new line and again after a cancellation. The table owns
// the cells it is given and deletes those they replace. Columns from 2 on hold amounts and are
// right-aligned.
void TfrmVendaBalcao::MostrarLinha(int linha) {
  const TLinha& l = cdsItens[std::size_t(linha)];
  QString textos[] = {l.Item,
                            l.Nome,
                            TCurrencyHelper::ToStrF(l.Qtde, TFloatFormat::ffNumber, 3),
                            Dinheiro(l.ValorUn),
                            Dinheiro(l.VAcrescimo),
                            Dinheiro(l.VDesconto),
                            Dinheiro(l.Total)};
  // The row's cells go in quietly and the list hears of them once, as one
  // change of the whole row, instead of once a cell.
  QAbstractItemModel* modelo = dbcgItens->model();
  {
    // The inner braces matter: the blocker has to be gone before the emit below, or the model
    // would swallow that signal too and the row would not repaint.
    const QSignalBlocker quieto(modelo);
    for (int c = 0; c < 7; ++c) dbcgItens->setItem(linha, c, new TCelulaLinhaVenda(std::move(textos[c]), c >= 2, l.Cancelado));
  }
  emit modelo->dataChanged(modelo->index(linha, 0), modelo->index(linha, 6));
}

// Makes the kept sums again from the whole sale, then shows them. fSomas.Total leaves advance
// payments in; MostrarTotais takes them off at display time.
void TfrmVendaBalcao::AtualizarTotais() {
  const TVendaDto& v = *fVenda->GetDados();
  fSomas.SubTotal = v.GetSubTotal(true);
  // GetTotal less what it adds to the lines' sum.
  fSomas.Total = v.GetTotal(true, false, false) + v.GetTotalPagoAntecipado();
  fSomas.Linhas = v.Itens.Count();
  MostrarTotais();
}

void TfrmVendaBalcao::SomarLinha(const TItemVendaDto& linha, int sinal) {
  const TVendaDto& v = *fVenda->GetDados();
  // Sums that do not cover the lines before this one (a sale loaded or
  // cleared since) are made again from every line, and so are those of an
  // order, whose plan may reprice every line.
  if (fSomas.Linhas != v.Itens.Count() - (sinal > 0 ? 1 : 0) || fVenda->TipoVenda() == TModoVenda::Pedidos) {
    AtualizarTotais();
    return;
  }
  const Currency subTotal = linha.GetSubTotal(true), total = linha.GetTotal(true);
  fSomas.SubTotal += sinal > 0 ? subTotal : -subTotal;
  fSomas.Total += sinal > 0 ? total : -total;
  // Taking a line off leaves the count as it is, matching the test above.
  if (sinal > 0) ++fSomas.Linhas;
}

void TfrmVendaBalcao::MostrarTotais() {
  const TVendaDto& v = *fVenda->GetDados();
  // AtualizarTotais calls back here, but sets the count equal first, so the second pass goes on to
  // the labels and the two do not loop.
  if (fSomas.Linhas != v.Itens.Count()) {
    AtualizarTotais();
    return;
  }
  const Currency antecipado = v.GetTotalPagoAntecipado();
  lblSubTotal->setText(Dinheiro(fSomas.SubTotal));
  lblTaxas->setText(Dinheiro(ValorTaxa));
  lblPgtoAntecipado->setText(Dinheiro(antecipado));
  // With lines of 100, 30 paid in advance, no interest, 10 of freight and a fee of 5, the total
  // shown is 85.
  lblTotal->setText(Dinheiro(fSomas.Total - antecipado + v.VJuros + v.Frete + ValorTaxa));
}

// ---------------------------------------------------------------------------
// The quantity box

void TfrmVendaBalcao::edtQtdePropertiesChange() {
  // Without a waiting product, typing here changes nothing on the labels; the quantity just stays
  // in the box for a plain code entered next.
  if (!fProduto) return;
  fProduto->Quantidade = TStrHelper::ToCurrencyDef(edtQtde->text());
  // The unit shown is the one the total is worked from: the tier of the
  // quantity typed.
  try {
    // A failure while the price is looked up shows zeros instead of a message, since this runs
    // while the quantity is still being typed.
    const Currency preco = Preco(*fProduto, fProduto->Quantidade);
    lblValorUn->setText(Dinheiro(preco));
    lblTotalItem->setText(Dinheiro(preco * fProduto->Quantidade));
  } catch (const std::exception&) {
    lblValorUn->setText(QStringLiteral("0,00"));
    lblTotalItem->setText(QStringLiteral("0,00"));
  }
}

// Second half of an entry that LancarProduto left waiting. Each refusal returns with fProduto
// still in place, so the quantity can be corrected and confirmed again without entering the code
// anew.
void TfrmVendaBalcao::edtQtdeKeyDown() {
  if (!fProduto) {
    Erro(QStringLiteral("Produto não selecionado."));
    edtLancamento->setFocus();
    return;
  }
  // The box is read again here, so what is sold is the quantity it holds at this moment.
  fProduto->Quantidade = TStrHelper::ToCurrencyDef(edtQtde->text());
  if (fProduto->Quantidade <= Currency()) {
    Erro(QStringLiteral("Informe a quantidade a ser vendida."));
    return;
  }
  if (!QuantidadeLiberada(*fProduto, nullptr)) return;
  if (!EstoqueLiberado(*fProduto)) return;
  std::unique_ptr<TListaProdutosDto> lista = ProdutosDoLancamento(*fProduto);
  if (!lista || lista->Empty()) return;
  std::vector<std::unique_ptr<TItemVendaDto>> itens;
  for (const auto& p : *lista) itens.push_back(NovoItem(*p, nullptr));
  if (!AdicionarLinhas(std::move(itens))) return;
  // The waiting product is dropped only once its lines are in; the focus then goes back to the
  // code box for the next one.
  edtLancamento->clear();
  LimparProduto();
  edtLancamento->setFocus();
  MostrarTotais();
}

// ---------------------------------------------------------------------------
// Manual entry

void TfrmVendaBalcao::LancarManual() {
  const int tabela = IdTabelaCliente() > 0 ? IdTabelaCliente() : TabelaPrecoPadrao(-2);
  if (!CaixaDaVendaAberto()) return;
  IEntradaManual* dialogo = EntradaManual();
  if (!dialogo) {
    Aviso(QStringLiteral("Adição manual não disponível."));
    return;
  }
  IEntradaManual::TEntrada e;
  e.Conector = fConector;
  e.Venda = fVenda->GetVendaBlo();
  e.TabelaPreco = QString::number(tabela);
  e.TipoEmissao = fTipoEmissao;
  e.AlterarValor = true;
  IEntradaManual::TSaida s;
  // A dialog closed without confirming, or without a product, ends the entry quietly.
  if (!dialogo->Executar(this, e, s) || !s.Produto) return;
  TProdutoDto& p = *s.Produto;
  const bool kit = p.Manufatura == QLatin1String("K");
  if (!kit && p.Quantidade <= Currency()) {
    Erro(QStringLiteral("Quantidade inválida."));
    return;
  }
  // The dialog's price holds for a single product only. A kit's components each take the price of
  // their own tier through NovoItem.
  const bool precoDoDialogo = !kit && s.Preco;
  if ((precoDoDialogo ? s.Preco->Valor() : Preco(p, p.Quantidade)) <= Currency()) {
    Erro(QStringLiteral("Valor inválido."));
    return;
  }
  std::unique_ptr<TListaProdutosDto> lista = ProdutosDoLancamento(p);
  if (!lista || lista->Empty()) return;
  std::vector<std::unique_ptr<TItemVendaDto>> itens;
  for (const auto& c : *lista) {
    std::unique_ptr<TItemVendaDto> item = NovoItem(*c, nullptr);
    if (!kit) {
      item->VAcrescimo = s.ValorAcrecimo;
      item->VDesconto = s.ValorDesconto;
    }
    // Replaces what NovoItem filled from the product's tiers. Price, table and commission go
    // together, so that the commission matches the price charged.
    if (precoDoDialogo) {
      item->ValUn = s.Preco->Valor();
      item->IdTabelaPreco = s.Preco->ID;
      item->PComissaoTabelaPreco = s.Preco->PComissao;
    }
    itens.push_back(std::move(item));
  }
  if (!AdicionarLinhas(std::move(itens))) return;
  MostrarTotais();
}

// ---------------------------------------------------------------------------
// Cancelling a line

void TfrmVendaBalcao::BtnCacelaItemClick() {
  // The user's right comes first, then the check that there is something to cancel, and only then
  // the password, so nobody is asked for it in vain.
  if (!FormBase::ExigirDireito(this, BtnCacelaItem->objectName())) return;
  if (!fVenda || fVenda->GetDados()->Itens.Empty()) return;
  TSenha senha(fConector);
  senha.SetTitulo(windowTitle());
  senha.SetTexto(QStringLiteral("Digite a senha para cancelar o item"));
  const TReturnBoolean liberado = senha.ParaDesconto(false);
  if (!liberado.Value) {
    Erro(liberado.Mensage);
    return;
  }
  QString numero;
  // Asks again until it gets a whole number above zero. Cancelling the box or leaving it blank is
  // the way out, and cancels nothing.
  for (;;) {
    bool ok = false;
    const QString resposta =
        QInputDialog::getText(this, QStringLiteral("Cancelar Item"), QStringLiteral("Digite o numero do Item"),
                              QLineEdit::Normal, QString(), &ok);
    numero = ok ? resposta.trimmed() : QString();
    if (numero.isEmpty()) return;
    bool inteiro = false;
    const int n = numero.toInt(&inteiro);
    if (inteiro && n > 0) break;
  }
  const QString item = numero.rightJustified(3, QLatin1Char('0'));
  for (std::size_t i = 0; i < cdsItens.size(); ++i) {
    if (cdsItens[i].Item != item) continue;
    // The flag is set before the row is drawn again, since MostrarLinha takes the struck-out grey
    // look from it.
    cdsItens[i].Cancelado = true;
    fVenda->CancelItem(fVenda->GetDados()->Itens.GetObject(cdsItens[i].Index));
    MostrarLinha(int(i));
    // The sums are made again from the whole sale, because the check in MostrarTotais compares
    // only numbers of lines and would miss a line that changed without leaving the list.
    AtualizarTotais();
    return;
  }
  Erro(QStringLiteral("O item ") + item + QStringLiteral(" não foi encontrado"));
}

// ---------------------------------------------------------------------------
// The product picker

void TfrmVendaBalcao::btnLocalizarClick() {
  QString t = edtLancamento->text().trimmed();
  if (!t.contains(QLatin1Char('*')) && t.size() > 1) t += QLatin1Char('*');
  std::unique_ptr<TProdutoDto> p = ObterEstoque()->GetSaida(QString());
  if (p && p->ID != 0) {
    // A whole number already in the box is kept as the quantity: "12" or "12*" with product 457
    // picked becomes "12*457". Any other text is replaced by the product's number alone. The
    // result stays in the box to be entered.
    static const QRegularExpression quantidade(QStringLiteral("^(\\d+)\\*?$"));
    const QRegularExpressionMatch m = quantidade.match(t);
    edtLancamento->setText(m.hasMatch() ? m.captured(1) + QLatin1Char('*') + QString::number(p->ID)
                                        : QString::number(p->ID));
  }
  edtLancamento->setFocus();
}

// ---------------------------------------------------------------------------
// Price tables

void TfrmVendaBalcao::CarregarTabelasPreco() {
  pTabelaPreco->clear();
  bool ok = false;
  const int modo = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ModoVenda"), 0, fConector).toString().trimmed().toInt(&ok);
  // In this mode the button is hidden and the menu stays empty, so TabelaPrecoPadrao answers 0.
  if (ok && modo == 2) {
    btnTabelaPreco->hide();
    return;
  }
  btnTabelaPreco->show();
  auto novo = [this](const QString& texto) {
    QAction* a = pTabelaPreco->addAction(texto);
    a->setCheckable(true);
    return a;
  };
  // The default entry is checked before the tables are read, so one entry is chosen even when
  // there are no tables or the setting matches none of them.
  TabelaPrecoClick(novo(QStringLiteral("Padrão [0]")));
  const std::vector<ConsultasVendaBalcao::TTabelaPrecoMenu> tabelas = ConsultasVendaBalcao::TabelasPreco(fConector);
  if (!tabelas.empty()) {
    for (const auto& t : tabelas) novo(t.Nome + QStringLiteral(" [") + QString::number(t.Id) + QLatin1Char(']'));
    novo(QStringLiteral("Todos [T]"));
    const QString padrao =
        GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idPrecoPadraoVenda"), QString(), fConector).toString().trimmed();
    const QList<QAction*> itens = pTabelaPreco->actions();
    const int i = IndiceDoCodigoMenu(itens, padrao, -1, false);
    // Checking the configured entry also unchecks the default one set above.
    if (i >= 0) TabelaPrecoClick(itens[i]);
  }
}

void TfrmVendaBalcao::TabelaPrecoClick(QAction* item) {
  // The entries are in no exclusive group; this loop is what keeps one checked at a time, and
  // TabelaPrecoPadrao stops at the first one it finds.
  for (QAction* a : pTabelaPreco->actions()) a->setChecked(a == item);
  pTabelaPreco->setDefaultAction(item);
}

int TfrmVendaBalcao::TabelaPrecoPadrao(int fallback) const {
  for (QAction* a : pTabelaPreco->actions()) {
    if (!a->isChecked()) continue;
    bool ok = false;
    const int n = CodigoEntreColchetes(a->text()).toInt(&ok);
    return ok ? n : fallback;
  }
  return 0;
}

void TfrmVendaBalcao::btnTabelaPrecoClick() {
  // Opens the menu at the button's lower left corner, turned into screen coordinates as popup
  // expects.
  pTabelaPreco->popup(btnTabelaPreco->mapToGlobal(QPoint(0, btnTabelaPreco->height())));
}
