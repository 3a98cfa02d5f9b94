// TVenda: the sale's commission and its spread over the payment lines, the
// receivable accounts of the payment lines, the referral-commission and
// beneficiary payables, the commission records of the service-fee kinds and
// the re-pointing of advance payments to the movement or service.

#include "sale/controller/uVenda.h"
#include "sale/controller/uVendaResultado.h"

#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/records/uBloComissao.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "shell/UConfig.h"

#include <QtSql/QSqlQuery>

#include <map>

namespace {

// Shared by LancarContas and LancarAPagar, which both refuse with this text when IdCaixaAtual is
// 0, before they launch any account.
const QString kSemCaixa = QStringLiteral("Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão.");

// The value is trimmed, so a setting holding only spaces counts as unset in the isEmpty checks of
// the callers.
QString Config(QSqlDatabase c, const char* chave) {
  return GetConfig(QStringLiteral("InfoGeral"), QLatin1String(chave), QString(), c).toString().trimmed();
}

// Gives 0 when nobody is logged in or the id is not a number, because toInt falls back to 0.
int OperadorLogado() { return IdOperadorLogado.trimmed().toInt(); }

// Takes the base first and does not round to cents here; the result keeps the precision of
// Currency, so CalcularComissao adds up unrounded parts.
Currency Porcentagem(Currency base, Currency percentual) {
  return Currency::FromDoubleHalfEven(base.ToDouble() * percentual.ToDouble() / 100.0);
}

// The arguments are in the opposite order to Porcentagem, and since both are Currency the compiler
// does not notice a swap. This one rounds to cents: 10 percent of 33.33 is 3.333 and gives 3.33.
Currency Porcentagem2(Currency percentual, Currency base) {
  return Currency::FromDoubleABNT(percentual.ToDouble() / 100.0 * base.ToDouble(), 2);
}

// A commission in n shares of whole cents, each rounded once (half away
// from zero), the last taking the rest: the shares add up to it.
std::vector<Currency> PartesIguais(Currency total, int n) {
  // A count below one gives no shares, which also keeps the division below away from zero.
  if (n < 1) return {};
  return PartesComResto(total, (total / double(n)).RoundHalfAway(2), n);
}

// The instalments of one payment line: due dates stepped as the accounts
// engine steps them (each interval, 0 counting as 30, in whole months and
// then days), numbered from primeira on.  The amounts are the total's parts
// in cents, the last one taking the rest, so that they add up to it exactly
// (the count was held to what the total bears before the sale was stored).
// The commission of the line, ValorComissao on entry, goes whole on the
// first instalment (comissaoSoNaPrimeira) or shared as the amounts are.
std::int64_t LancarParcelasDaLinha(TLancamento& lanc, const QDate& base, const std::vector<int>& intervalos,
                                   bool incrementarPrimeiro, Currency total, bool comissaoSoNaPrimeira,
                                   int primeira = 1) {
  // A negative count becomes 0: the loop does not run, 0 is returned, and the callers then keep
  // the account id they already had.
  const int qtde = std::max(lanc.QtdeParcelas, 0);
  // The shares are worked out before the loop because the loop overwrites lanc.ValorComissao. The
  // list stays empty when the commission goes whole on the first instalment, which leaves the
  // value received on entry in place for it.
  const std::vector<Currency> comissoes = comissaoSoNaPrimeira ? std::vector<Currency>()
                                                               : PartesIguais(lanc.ValorComissao, qtde);
  const std::vector<Currency> valores =
      qtde > 0 ? PartesComResto(total, (total / double(qtde)).RoundABNT(2), qtde) : std::vector<Currency>();
  QDate d = base;
  std::int64_t ultima = 0;
  for (int i = 1; i <= qtde; ++i) {
    // When there are more instalments than intervals the last interval repeats: with {30, 60} the
    // third instalment also steps 60. An empty list means 30 for each step.
    const int iv = intervalos.empty() ? 30 : intervalos[std::size_t(std::min<int>(i - 1, int(intervalos.size()) - 1))];
    const int intervalo = iv == 0 ? 30 : iv;
    // Each date steps from the previous due date, not from the base. An interval of 45 is one
    // month and 15 days, so 10 January leads to 25 February. A month end that was shortened stays
    // short: 31 January, 28 February, 28 March in a common year.
    if (i > 1 || incrementarPrimeiro) d = d.addMonths(intervalo / 30).addDays(intervalo % 30);
    lanc.DtVencimento = d;
    lanc.Parcela = primeira + i - 1;
    lanc.Valor = valores[std::size_t(i - 1)];
    if (!comissoes.empty()) lanc.ValorComissao = comissoes[std::size_t(i - 1)];
    if (lanc.Lancar(TStatusConta::scAberto, false)) ultima = lanc.IdConta;
    // Cleared only after the first launch, so that the later instalments do not carry the same
    // commission again.
    if (comissaoSoNaPrimeira) lanc.ValorComissao = Currency();
  }
  return ultima;
}

}  // namespace

// Replaces v.Comissao with a fresh total instead of adding to it, so Gravar and PreFinalizar can
// both call it for one sale. Normal and ParcelaUnica sum the product group and price table
// commissions of the lines, Item and Compartilhada the seller's commission of each line, and Mesa
// takes nothing from the lines.
void TVenda::CalcularComissao() {
  TVendaDto& v = Venda();
  Currency c;
  const bool normal = fTipoComissao == TTipoComissao::Normal || fTipoComissao == TTipoComissao::ParcelaUnica;
  const bool porVendedorDaLinha = fTipoComissao == TTipoComissao::Item || fTipoComissao == TTipoComissao::Compartilhada;
  for (const auto& l : v.Itens) {
    if (!l->Ativo()) continue;
    if (normal) c += l->GetVComissaoGrupoProdutos() + l->GetVComissaoTabelaPreco();
    if (porVendedorDaLinha) c += l->GetVComissaoVendedor();
  }
  // The plan's percentage and the seller's below are both taken on the same total and add up: on
  // 200.00, a plan at 1 percent and a seller at 5 percent give 2.00 and 10.00.
  if (normal && v.PlanoVenda) c += Porcentagem(v.GetTotal(false, false, false), v.PlanoVenda->Comissao);
  if ((normal || fTipoComissao == TTipoComissao::Mesa) && v.Vendedor && v.Vendedor->Idpessoa() > 0)
    c += Porcentagem(v.GetTotal(false, false, false), v.Vendedor->Comissaovenda());
  v.Comissao = c;
}

// Spreads v.Comissao over the payment lines marked RatearComissao, in proportion to their values.
// It must run after CalcularComissao and before LancarContas, which copies each line's Comissao
// into its account. With no commission to share, the lines are left untouched.
void TVenda::RatearComissaoPgto() {
  TVendaDto& v = Venda();
  if (v.Comissao <= Currency()) return;
  std::vector<TFormaPgtoDto*> marcadas;
  if (fLstFormaPgto)
    for (const auto& l : *fLstFormaPgto)
      if (l->RatearComissao) marcadas.push_back(l.get());
  // The whole commission goes on the first marked line with a positive value. If there is none,
  // control falls through to the proportional spread and its checks.
  if (fTipoComissao == TTipoComissao::ParcelaUnica) {
    for (TFormaPgtoDto* l : marcadas) {
      if (l->Valor > Currency()) {
        l->Comissao = v.Comissao;
        return;
      }
    }
  }
  Currency base;
  for (TFormaPgtoDto* l : marcadas) base += l->Valor;
  // Guards the division below. PreFinalizar catches this error, sets the sale back to open and
  // shows the message.
  if (marcadas.empty() || base == Currency())
    throw EPropertyError(QStringLiteral("Nenhuma forma de pagamento recebe a comissão da venda: não há como ratear a comissão."));
  const Currency fator = Currency::FromDoubleHalfEven(v.Comissao / base);
  Currency soma;
  TFormaPgtoDto* maior = nullptr;
  for (TFormaPgtoDto* l : marcadas) {
    const Currency share = ValoresVenda::ProdutoABNT(fator, l->Valor, 2);
    // Shares rounded up can pass the commission before the last line. The spread then stops, and
    // the correction after the loop takes the excess back from the largest line.
    if (soma > v.Comissao) break;
    l->Comissao = share;
    soma += share;
    if (!maior || l->Valor > maior->Valor) maior = l;
  }
  // Rounding leaves a difference that the largest line absorbs, the first one among equals. A
  // commission of 10.00 over three lines of 30.00 gives 3.33 each, 9.99 in all, so the first line
  // ends with 3.34.
  if (maior && soma != v.Comissao) maior->Comissao += v.Comissao - soma;
}

// Launches one or more credit accounts per payment line and returns the id of the last one
// launched, or 0 when there was none. Finalizar passes that id on to the commission records. The
// early returns fill only the message; success is set explicitly at the end.
TReturnInt64 TVenda::LancarContas(TTipoOrigem origem, std::int64_t idOrigem) {
  TReturnInt64 r;
  TVendaDto& v = Venda();
  const QString contaVenda = Config(fConector, "codContasCaixaVenda");
  if (contaVenda.isEmpty()) {
    r.Mensage = QStringLiteral(
        "Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> Conta Caixa padrão.");
    return r;
  }
  if (IdCaixaAtual == 0) {
    r.Mensage = kSemCaixa;
    return r;
  }
  const QString id = QString::number(v.IdVenda);
  const QString historico = fPagamentoParcial && GetValorPago() < v.GetTotal(true, true, true)
                                ? QStringLiteral("Pgto Parcial Venda ") + id
                                : QStringLiteral("Venda ") + id;
  const bool pedidos = fTipoVenda == TModoVenda::Pedidos;
  // For an order the plan decides whether the money counts as received at once, and an order
  // without a plan leaves it open. Other sales follow the station's own setting.
  const bool baixar = pedidos ? (v.PlanoVenda && v.PlanoVenda->BaixarEntrada == QLatin1String("S"))
                              : TConfigIni::GetInstance()->BaixaAutomatica();

  // One record is reused for every line, so whatever a line changes must be set again for the
  // next; dadosDaLinha and the assignments after it do that.
  TLancamento lanc(fConector);
  lanc.IdOperador = OperadorLogado();
  lanc.IdVendedor = v.Vendedor ? v.Vendedor->Idpessoa() : 0;
  lanc.IdCaixa = IdCaixaAtual;
  lanc.CodContasCaixa = contaVenda;
  lanc.CodContasCaixaTaxa = Config(fConector, "codContasCaixaTaxaCartao");
  lanc.Origem = origem;
  lanc.IdOrigem = idOrigem;
  lanc.Tipo = TTipoConta::tcCredito;
  lanc.IdPessoa = v.Cliente ? v.Cliente->Idpessoa() : 0;
  lanc.Historico = historico;
  lanc.DtLancamento = QDateTime::currentDateTime();
  lanc.ValDesconto = lanc.ValMulta = lanc.ValJuros = Currency();
  const int diaCliente = v.Cliente ? v.Cliente->Diavencimento() : 0;
  const QDate hoje = QDate::currentDate();
  std::int64_t ultima = 0;

  auto dadosDaLinha = [&](const TFormaPgtoDto& l) {
    lanc.ValTaxa = Currency();
    lanc.CodTipoPg = l.CodTipoPg;
    // Restored for each line, because the card branches below set it to 0.
    lanc.DiaVencimento = diaCliente;
    lanc.TipoIntegracao = l.TipoIntegracao;
    lanc.NumeroControle = l.NumeroControle;
    lanc.CNPJRedeAdquirente = l.CNPJRedeAdquirente;
    lanc.CodigoBandeira = l.CodigoBandeira;
    lanc.NumeroAutorizacaoRede = l.NumeroAutorizacaoRede;
    lanc.IdFila = l.IdPagamento;
    lanc.BinCartao = l.BinCartao;
    lanc.DonoCartao = l.DonoCartao;
    lanc.DataExpiracao = l.DataExpiracao;
    lanc.InstituicaoFinanceira = l.InstituicaoFinanceira;
    lanc.UltimosQuatroDigitos = l.UltimosQuatroDigitos;
    lanc.ChaveTEF = l.TipoIntegracao == 1 ? l.ChaveTEF : QString();
  };
  auto lancar = [&](TStatusConta status, bool credito) {
    // Set on each call because LancarParcelasDaLinha leaves its own number behind; 0 marks an
    // account that is not an instalment.
    lanc.Parcela = 0;
    if (lanc.Lancar(status, credito)) ultima = lanc.IdConta;
  };

  if (fLstFormaPgto) {
    // Lines paid now (or due as one account).
    for (const auto& lp : *fLstFormaPgto) {
      const TFormaPgtoDto& l = *lp;
      // Instalment lines wait for the second loop. Since that loop runs last, the id returned
      // belongs to an instalment whenever one was launched.
      if (l.Valor == Currency() || l.Tipo == TTipoFormaPgto::tfpParcela) continue;
      dadosDaLinha(l);
      lanc.Valor = l.Valor;
      lanc.ValorComissao = l.Comissao;
      lanc.DtVencimento = hoje;
      lanc.QtdeParcelas = 0;
      if (l.Tipo == TTipoFormaPgto::tfpCredito) {  // store credit is always taken from the balance
        lancar(TStatusConta::scPago, true);
        continue;
      }
      switch (l.fTipoNFCe) {
        case 1:
        case 99:
          // Only a down payment can stay open here, and only when automatic settlement is off;
          // other lines with these codes are launched as paid.
          if (!baixar && l.Tipo == TTipoFormaPgto::tfpEntrada)
            lancar(TStatusConta::scAberto, false);
          else
            lancar(TStatusConta::scPago, false);
          break;
        case 2:
          lancar(TStatusConta::scAberto, false);
          break;
        case 3:
          lanc.DiaVencimento = 0;
          lanc.QtdeParcelas = 1;
          // An order whose plan settles the down payment posts the line as paid. Otherwise a
          // single open account falls due one month from today: a sale on 10 March is due on 10
          // April.
          if (pedidos && baixar) {
            lancar(TStatusConta::scPago, false);
          } else {
            // Paid now by card: numbered 0 as every line paid now, so that
            // it is never read as the first instalment of the sale.
            const std::int64_t u = LancarParcelasDaLinha(lanc, hoje, {30}, true, l.Valor, false, 0);
            if (u) ultima = u;
          }
          break;
        case 4:
        case 5:
        case 10:
        case 11:
        case 12:
        case 13:
          lanc.DiaVencimento = 0;
          lanc.QtdeParcelas = 1;
          // Paid only for an order whose plan settles the down payment; a counter sale stays open
          // here even with automatic settlement on.
          lancar(pedidos && baixar ? TStatusConta::scPago : TStatusConta::scAberto, false);
          break;
        // No account is launched for other codes. PreFinalizar relies on FormaSemLancamento to
        // refuse such lines before this point.
        default:
          break;
      }
    }
    // Instalment lines.
    for (const auto& lp : *fLstFormaPgto) {
      const TFormaPgtoDto& l = *lp;
      if (l.Valor == Currency() || l.Tipo != TTipoFormaPgto::tfpParcela) continue;
      const int tPag = l.fTipoNFCe;
      if (!TPagLancavel(tPag)) continue;  // refused before the sale was stored
      dadosDaLinha(l);
      lanc.QtdeParcelas = l.QtdeParcelas;
      const int qtde = std::max(l.QtdeParcelas, 1);
      const bool unica = fTipoComissao == TTipoComissao::ParcelaUnica;
      lanc.ValorComissao = l.Comissao;  // shared over the instalments as they are launched
      std::int64_t u = 0;
      if (pedidos) {
        // An order's line holds one instalment kept to four decimals (the
        // financed total divided by the count): the plan's accounts share
        // that total to the cent.
        const Currency financiado = (l.Valor * std::int64_t(qtde)).RoundABNT(2);
        const std::vector<int> intervalos = v.PlanoVenda ? v.PlanoVenda->GetIntervalo() : std::vector<int>{30};
        // Three instalments held as 33.3333 make 99.9999, rounded to 100.00, and are launched as
        // 33.33, 33.33 and 33.34.
        u = LancarParcelasDaLinha(lanc, hoje, intervalos, true, financiado, unica);
      } else if (tPag == 3) {
        u = LancarParcelasDaLinha(lanc, hoje, {30}, true, l.Valor, unica);
      } else {
        // The line's own due date is the first instalment's, so the first step is not added: from
        // 5 May, three instalments fall on 5 May, 5 June and 5 July.
        u = LancarParcelasDaLinha(lanc, l.Vencimento(), {30}, false, l.Valor, unica);
      }
      if (u) ultima = u;
    }
  }
  r.Value = ultima;
  r.HasError = false;
  return r;
}

namespace {

// The payables of the sale (open, kind debit).
TReturnBoolean LancarAPagar(QSqlDatabase conector, const QString& conta, const QString& semConta, TTipoOrigem origem,
                            std::int64_t idOrigem, const TListaFormaPgto* pagamentos,
                            const std::function<void(TLancamento&)>& preencher) {
  TReturnBoolean r;
  if (conta.isEmpty()) {
    r.Mensage = semConta;
    return r;
  }
  if (IdCaixaAtual == 0) {
    r.Mensage = kSemCaixa;
    return r;
  }
  TLancamento lanc(conector);
  lanc.IdOperador = OperadorLogado();
  lanc.IdCaixa = IdCaixaAtual;
  lanc.CodContasCaixa = conta;
  lanc.Origem = origem;
  lanc.IdOrigem = idOrigem;
  lanc.DtLancamento = QDateTime::currentDateTime();
  lanc.Tipo = TTipoConta::tcDebito;
  // The payable takes the payment type of the sale's first payment line, whatever the other lines
  // are.
  if (pagamentos && !pagamentos->Empty()) lanc.CodTipoPg = pagamentos->First()->CodTipoPg;
  // Runs after the common fields are set and just before the launch, so the caller supplies the
  // value, due date and text and can override anything above.
  preencher(lanc);
  if (!lanc.Lancar(TStatusConta::scAberto, false)) {
    r.Mensage = QStringLiteral("Erro ao lançar comissão terceiros.");
    return r;
  }
  r.HasError = false;
  r.Value = true;
  return r;
}

}  // namespace

// Due today and with no person set. The amount is not checked here: Finalizar calls this only when
// GetComissao3 is above zero.
TReturnBoolean TVenda::LancarComissaoTerceiros(TTipoOrigem origem, std::int64_t idOrigem) {
  TVendaDto& v = Venda();
  return LancarAPagar(fConector, Config(fConector, "codContaCaixaComissaoTerceiros"),
                      QStringLiteral("Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> "
                                     "Vendas >> Conta Caixa Comissão Terceiros."),
                      origem, idOrigem, fLstFormaPgto, [&](TLancamento& l) {
                        l.Historico = QStringLiteral("Comissão Terceiros Venda ") + QString::number(v.IdVenda);
                        l.DtVencimento = QDate::currentDate();
                        l.Valor = v.GetComissao3();
                      });
}

// Posted to the person in IdPessoaRT and due one month from today. Finalizar calls it only when
// VRT is above zero.
TReturnBoolean TVenda::LancarRT(TTipoOrigem origem, std::int64_t idOrigem) {
  TVendaDto& v = Venda();
  return LancarAPagar(
      fConector, Config(fConector, "codContasCaixaRT"),
      QStringLiteral("Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> Conta Caixa RT."),
      origem, idOrigem, fLstFormaPgto, [&](TLancamento& l) {
        l.IdPessoa = v.IdPessoaRT;
        l.Historico = QStringLiteral("RT Venda ") + QString::number(v.IdVenda) + QStringLiteral(" Dt. Venda: ") +
                      (v.DtVenda.isValid() ? v.DtVenda.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                      QStringLiteral(" - Cód. Vendedor: ") + QString::number(v.Vendedor ? v.Vendedor->Idpessoa() : 0);
        l.DtVencimento = QDate::currentDate().addMonths(1);
        l.Valor = v.VRT;
      });
}

namespace {

// Stops at the first record that fails. Those before it are already written in the open
// transaction, so the caller must roll back. An empty list succeeds.
TReturnBoolean GravarComissoes(QSqlDatabase conector, std::vector<TComissaoDto>& registros) {
  TReturnBoolean r;
  TComissaoBlo blo(conector);
  for (TComissaoDto& c : registros) {
    blo.SetComissao(&c);
    blo.Gravar(r);
    if (r.HasError) return r;
  }
  r.HasError = false;
  r.Value = true;
  return r;
}

// idConta is the account returned by LancarContas, which ties the commission to the last account
// of the sale.
TComissaoDto NovaComissao(const TVendaDto& v, std::int64_t idConta, std::int32_t vendedor, Currency valor) {
  TComissaoDto c;
  c.DtBase = QDate::currentDate();
  c.Historico = QStringLiteral("Venda ") + QString::number(v.IdVenda);
  c.IdConta = idConta;
  c.IdVendedor = vendedor;
  c.Status = QStringLiteral("A");
  c.Tipo = QStringLiteral("C");
  c.Valor = valor;
  return c;
}

using VendaResultado::Sucesso;

}  // namespace

// A delivery person set on the sale receives the whole of v.Comissao. Otherwise the amount is
// worked out again from the lines that charge the service fee, at the rate of the sale's seller.
TReturnBoolean TVenda::GerarComissaoMesa(std::int64_t idConta) {
  TVendaDto& v = Venda();
  if (bTaxaServico && v.Comissao == Currency()) return Sucesso();
  std::vector<TComissaoDto> registros;
  if (fIdEntregador > 0) {
    registros.push_back(NovaComissao(v, idConta, fIdEntregador, v.Comissao));
  } else {
    Currency valor;
    const Currency taxa = v.Vendedor ? v.Vendedor->Comissaovenda() : Currency();
    // Each line is rounded to cents before it is added: at 10 percent, lines of 33.33 and 20.00
    // give 3.33 and 2.00, together 5.33.
    for (const auto& l : v.Itens)
      if (l->Ativo() && l->CobrarTaxaServico) valor += Porcentagem2(taxa, l->GetSubTotal(true));
    registros.push_back(NovaComissao(v, idConta, v.Vendedor ? v.Vendedor->Idpessoa() : 0, valor));
  }
  return GravarComissoes(fConector, registros);
}

namespace {
// Each line seller's commission, in the order of their first line.
std::vector<std::pair<std::int32_t, Currency>> ComissoesPorVendedor(const TVendaDto& v) {
  std::vector<std::pair<std::int32_t, Currency>> r;
  const Currency taxaVenda = v.Vendedor ? v.Vendedor->Comissaovenda() : Currency();
  for (const auto& l : v.Itens) {
    if (!l->Ativo() || !l->CobrarTaxaServico || l->IdVendedor <= 0) continue;
    // A positive percentage on the line wins; zero falls back to the rate of the sale's seller,
    // even though the line belongs to another seller.
    const Currency taxa = l->PComissaoVendedor > Currency() ? l->PComissaoVendedor : taxaVenda;
    const Currency valor = Porcentagem2(taxa, l->GetSubTotal(true));
    // A search in the list, not a sorted map, keeps the sellers in the order of their lines.
    // GerarComissaoCompartilhada depends on that order, since its last seller takes the rounding
    // rest.
    auto it = std::find_if(r.begin(), r.end(), [&](const auto& p) { return p.first == l->IdVendedor; });
    if (it == r.end())
      r.emplace_back(l->IdVendedor, valor);
    else
      it->second += valor;
  }
  return r;
}
}  // namespace

// Writes one record per line seller with the sum of that seller's own lines; nothing is pooled.
TReturnBoolean TVenda::GerarComissaoItem(std::int64_t idConta) {
  TVendaDto& v = Venda();
  if (bTaxaServico && v.Comissao == Currency()) return Sucesso();
  std::vector<TComissaoDto> registros;
  for (const auto& [vendedor, valor] : ComissoesPorVendedor(v)) registros.push_back(NovaComissao(v, idConta, vendedor, valor));
  return GravarComissoes(fConector, registros);
}

TReturnBoolean TVenda::GerarComissaoCompartilhada(std::int64_t idConta) {
  TVendaDto& v = Venda();
  if (bTaxaServico && v.Comissao == Currency()) return Sucesso();
  const auto porVendedor = ComissoesPorVendedor(v);
  if (porVendedor.empty()) return Sucesso();
  Currency total;
  for (const auto& p : porVendedor) total += p.second;
  const std::vector<Currency> partes = PartesIguais(total, int(porVendedor.size()));
  std::vector<TComissaoDto> registros;
  for (std::size_t i = 0; i < porVendedor.size(); ++i)
    registros.push_back(NovaComissao(v, idConta, porVendedor[i].first, partes[i]));
  return GravarComissoes(fConector, registros);
}

// Moves the accounts of the partial payments from the sale to the movement or service that bills
// it. Finalizar calls it before LancarContas and stops on failure.
TReturnBoolean TVenda::VincularPgtoAntecipado(TTipoOrigem origem, std::int64_t idOrigem) {
  TVendaDto& v = Venda();
  // Without this return the statement would end in an empty IN list, which is not valid SQL.
  if (v.LstPgtoParcial.Empty()) return Sucesso();
  QStringList marcas;
  // Both statements take their values by position: origin code, origin id, then the account ids.
  // Three payments give three marks in the list and five values, so the order must stay the same
  // in both.
  QVariantList valores{Codigo(origem), QVariant::fromValue<qlonglong>(idOrigem)};
  for (const auto& p : v.LstPgtoParcial) {
    marcas << QStringLiteral("?");
    valores << QVariant::fromValue<qlonglong>(p->IdConta);
  }
  const QString lista = marcas.join(QStringLiteral(", "));
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE contas SET tpOrigem = ?, idOrigem = ? WHERE idConta IN (") + lista +
                              QLatin1Char(')'),
                       valores);
  // Rows already pointing there (a finish tried again) count as done; a
  // missing account is a failure.
  QSqlQuery c(fConector);
  ExecutarSQLPreparado(c, QStringLiteral("SELECT COUNT(*) FROM contas WHERE tpOrigem = ? AND idOrigem = ? AND idConta IN (") +
                              lista + QLatin1Char(')'),
                       valores);
  if (!c.next() || c.value(0).toInt() < v.LstPgtoParcial.Count()) {
    TReturnBoolean r;
    r.Mensage = QStringLiteral("Os pagamentos antecipados da venda foram alterados por outra estação.");
    return r;
  }
  return Sucesso();
}
