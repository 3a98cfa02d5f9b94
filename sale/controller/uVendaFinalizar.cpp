// TVenda: storing, pre-finalising, finalising and cancelling a sale, its
// notes block and the cancellation of a card transaction.

#include "sale/controller/uVenda.h"
#include "sale/controller/uBloVendas.h"
#include "sale/controller/uVendaResultado.h"

#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/records/Blo/Pontuacao.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uReservaEstoque.h"
#include "tef/uTEF.h"

#include <QtSql/QSqlQuery>

#include <vector>

namespace {

// The sale's own figures past what its row keeps, named; empty when they fit.
QString FiguraAlemDoGuardado(const TVendaDto& v) {
  for (const Currency valor : {v.GetSubTotal(true), v.GetVDescontoTotal(), v.GetVAcrescimoTotal(), v.Frete, v.VEntrada,
                               v.VJuros, v.VParcela})
    if (const QString m = ValorAlemDoGuardado(valor.RoundABNT(2)); !m.isEmpty()) return m;
  return QString();
}

using VendaResultado::Falha;
using VendaResultado::Sucesso;

TTipoNota TipoNotaDe(TTipoEmissaoDocumento t) {
  switch (t) {
    case TTipoEmissaoDocumento::dNaoFiscal: return TTipoNota::tnVB;
    case TTipoEmissaoDocumento::NFe: return TTipoNota::tnNFe;
    case TTipoEmissaoDocumento::NFCe: return TTipoNota::tnNFCe;
    case TTipoEmissaoDocumento::CFe: return TTipoNota::tnCFe;
    case TTipoEmissaoDocumento::CF: return TTipoNota::tnCF;
  }
  return TTipoNota::tnVB;
}

}  // namespace

bool TVenda::CriarMovimentacao() const {
  for (const auto& l : GetDados()->Itens)
    if (l->Ativo() && l->Tipo != QLatin1String("S")) return true;
  return false;
}

bool TVenda::CriarServico() const {
  for (const auto& l : GetDados()->Itens)
    if (l->Ativo() && l->Tipo == QLatin1String("S")) return true;
  return false;
}

// With the negative-stock block on, an order reserved holds its goods: they
// must be there, less what the other reserved orders hold, under the lock on
// their stock rows that stays until the save is committed.
QString TVenda::EstoqueDoPedido() {
  try {
    // The order's own row first, as its closing takes it: a reservation and
    // a closing of one order never wait for each other crosswise.
    if (const std::int64_t id = Venda().IdVenda; id > 0) {
      QSqlQuery q(fConector);
      ExecutarSQLPreparado(q, QStringLiteral("SELECT idVenda FROM vendas WHERE idVenda = ? FOR UPDATE"),
                           {QVariant::fromValue<qlonglong>(id)});
    }
    return ReservaEstoque::FaltaParaPedido(fConector, Venda());
  } catch (const std::exception& e) {
    return MensagemDe(e);
  }
}

TReturnBoolean TVenda::Gravar() {
  if (fTipoVenda == TModoVenda::Pedidos && Venda().Status == TStatusVenda::svReservado)
    if (const QString falta = EstoqueDoPedido(); !falta.isEmpty()) return Falha(falta);
  if (const QString m = FiguraAlemDoGuardado(Venda()); !m.isEmpty()) return Falha(m);
  CalcularComissao();
  TReturnBoolean r;
  fVendaBlo->Gravar(r);
  if (r.HasError) return r;
  fVendaBlo->SetNewVenda(false);
  fRegistroAlterado = false;
  return Sucesso();
}

TReturnBoolean TVenda::PreFinalizar(TTipoEmissaoDocumento TipoEmissao) {
  TVendaDto& v = Venda();
  fLimiteUltrapassado = false;
  // An order is closed only while it is stored open (being built, open or
  // reserved), checked under a lock on its row: one closed, cancelled or
  // turned into a note is never billed again.
  if (fTipoVenda == TModoVenda::Pedidos && v.IdVenda > 0) {
    QSqlQuery q(fConector);
    try {
      ExecutarSQLPreparado(q, QStringLiteral("SELECT status FROM vendas WHERE idVenda = ? FOR UPDATE"),
                           {QVariant::fromValue<qlonglong>(v.IdVenda)});
    } catch (const std::exception& e) {
      return Falha(MensagemDe(e));
    }
    if (q.next()) {
      const QString status = q.value(0).toString();
      if (!status.isEmpty() && status != Codigo(TStatusVenda::svAberta) && status != Codigo(TStatusVenda::svReservado) &&
          status != Codigo(TStatusVenda::svMontando))
        return Falha(QStringLiteral("Este pedido não está aberto e não pode ser fechado."));
    }
  }
  // The closing takes the goods: they must be there, less what the other
  // reserved orders hold.
  if (fTipoVenda == TModoVenda::Pedidos)
    if (const QString falta = EstoqueDoPedido(); !falta.isEmpty()) return Falha(falta);
  if (fTipoVenda == TModoVenda::VendaBalcao) {
    Currency entrada, parcela;
    if (fLstFormaPgto) {
      for (const auto& l : *fLstFormaPgto) {
        if (l->Tipo == TTipoFormaPgto::tfpEntrada || l->Tipo == TTipoFormaPgto::tfpCredito) entrada += l->Valor;
        if (l->Tipo == TTipoFormaPgto::tfpParcela) parcela += l->Valor;
      }
    }
    v.VEntrada = entrada;
    v.VParcela = parcela;
    if (fPagamentoParcial) fPagamentoParcial = GetValorPago() < v.GetTotal(true, true, true);
  } else {
    GerarLstFormaPgto();
    RatearJurosItens(v.VJuros);
  }

  // Before anything is stored: every payment line can be posted, and the
  // till's shift is still open.
  if (const QString m = FormaSemLancamento(); !m.isEmpty()) return Falha(m);
  if (const QString m = ValoresQueNaoSeGuardam(); !m.isEmpty()) return Falha(m);
  if (const QString m = TurnoDoCaixaFechado(); !m.isEmpty()) return Falha(m);
  // Another station may have sold on the customer's account since the
  // screen checked his limit: read again under his lock, a sale past it
  // goes back for the release.
  if (fCreditoCliente > Currency() && !fCreditoLiberado && v.Cliente) {
    const Currency excesso = LimiteUltrapassadoSobTrava(fConector, v.Cliente->Idpessoa(), fCreditoCliente);
    if (excesso > Currency()) {
      fLimiteUltrapassado = true;
      return Falha(QStringLiteral("O limite do cliente foi ultrapassado em %1: outra estação lançou contas para ele "
                                  "enquanto esta venda era gravada. A venda precisa ser liberada com a senha do cliente.")
                       .arg(TCurrencyHelper::ToStrF(excesso, TFloatFormat::ffCurrency, 2)));
    }
  }

  if (fPagamentoParcial) {
    const TReturnInt64 contas = LancarContas(TTipoOrigem::toVenda, v.IdVenda);
    if (contas.HasError) return Falha(contas.Mensage);
    return Sucesso();
  }

  v.Status = TipoEmissao == TTipoEmissaoDocumento::CFe ? TStatusVenda::svAberta : TStatusVenda::svFinalizada;
  v.DtVenda = QDate::currentDate();
  v.HrVenda = QTime::currentTime();
  if (!bTaxaServico) CalcularComissao();
  if (fTipoComissao == TTipoComissao::Normal || fTipoComissao == TTipoComissao::ParcelaUnica) {
    try {
      RatearComissaoPgto();
    } catch (const EPropertyError& e) {
      v.Status = TStatusVenda::svAberta;
      return Falha(MensagemDe(e));
    }
  }
  TReturnBoolean r;
  fVendaBlo->Gravar(r);
  if (r.HasError) {
    v.Status = TStatusVenda::svAberta;
    return r;
  }
  if (TipoEmissao == TTipoEmissaoDocumento::CFe) {
    fSatDto->Clear();
    try {
      PreencherCFe(fConector, *fSatDto, &v, fLstFormaPgto, fVTroco);
    } catch (const EParamError& e) {
      fConector.rollback();
      v.Status = TStatusVenda::svAberta;
      return Falha(MensagemDe(e));
    }
  } else {
    r = Finalizar(TipoEmissao);
    if (r.HasError) {
      v.Status = TStatusVenda::svAberta;
      return r;
    }
    fVendaBlo->SetNewVenda(false);
  }
  return Sucesso();
}

// The payment types whose tPag code the accounts know how to post (store
// credit is posted whatever its code).
bool TVenda::TPagLancavel(int tPag) {
  return tPag == 1 || tPag == 2 || tPag == 3 || tPag == 4 || tPag == 5 || (tPag >= 10 && tPag <= 13) || tPag == 99;
}

QString TVenda::FormaSemLancamento() const {
  if (!fLstFormaPgto) return QString();
  for (const auto& l : *fLstFormaPgto) {
    if (l->Valor == Currency() || l->Tipo == TTipoFormaPgto::tfpCredito || TPagLancavel(l->fTipoNFCe)) continue;
    return QStringLiteral("A forma de pagamento \"%1 - %2\" não pode ser lançada: o tipo de pagamento fiscal (tPag %3) "
                          "do seu cadastro não é conhecido pelo programa. Nada foi gravado: corrija o cadastro da "
                          "forma de pagamento ou escolha outra.")
        .arg(l->CodTipoPg, l->Descricao)
        .arg(int(l->fTipoNFCe));
  }
  return QString();
}

// Checked before anything is stored, so the server never refuses a figure
// halfway through: the sale's own figures and every account it will launch
// fit what the program keeps, and every instalment is at least a cent (the
// amount an instalment line finances bears its count; an order's line
// holds one instalment).
QString TVenda::ValoresQueNaoSeGuardam() const {
  if (const QString m = FiguraAlemDoGuardado(*GetDados()); !m.isEmpty()) return m;
  if (!fLstFormaPgto) return QString();
  for (const auto& l : *fLstFormaPgto) {
    if (l->Valor <= Currency()) continue;
    if (l->Tipo != TTipoFormaPgto::tfpParcela) {
      if (const QString m = ValorAlemDoGuardado(l->Valor); !m.isEmpty()) return m;
      continue;
    }
    if (!TPagLancavel(l->fTipoNFCe)) continue;
    const int qtde = std::max(l->QtdeParcelas, 1);
    const Currency total = fTipoVenda == TModoVenda::Pedidos ? (l->Valor * std::int64_t(qtde)).RoundABNT(2) : l->Valor;
    if (const QString m = ParcelasAlemDoValor(total, qtde); !m.isEmpty()) return m;
    for (const Currency parte : PartesComResto(total, (total / double(qtde)).RoundABNT(2), qtde))
      if (const QString m = ValorAlemDoGuardado(parte); !m.isEmpty()) return m;
  }
  return QString();
}

bool TVenda::LiberarLimite(const QString& titulo) {
  const TVendaDto& v = *GetDados();
  bool liberada = false;
  if (!LiberarVendaACredito(fConector, v.Cliente ? v.Cliente->Idpessoa() : 0, fCreditoCliente, titulo, &liberada))
    return false;
  fCreditoLiberado = liberada;  // not asked: the limit covers it again, and is checked again
  return true;
}

QString TVenda::TurnoDoCaixaFechado(bool Travar) {
  if (IdCaixaAtual == 0 ||
      !GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ControleDoCaixa"), false, fConector).toBool())
    return QString();
  // The shift's row is held as the closing holds it when it is stored: a
  // closing at another station waits for this sale and counts it; a shift
  // closed before is seen here.
  TEstadoTurno estado = TEstadoTurno::SemTurno;
  try {
    estado = EstadoTurnoCaixa(fConector, IdCaixaAtual, Travar);
  } catch (const std::exception& e) {
    const QString recusa = MensagemRecusaDoServidor(
        MensagemDe(e), QStringLiteral("A venda não foi gravada: o caixa %1 estava sendo fechado ou movimentado em outra "
                                      "estação, e a venda continua na tela.")
                           .arg(IdCaixaAtual));
    if (recusa.isEmpty()) throw;
    return recusa;
  }
  if (estado == TEstadoTurno::SemTurno)
    return QStringLiteral("O caixa %1 não está aberto. Nada foi gravado: abra o caixa e finalize a venda, que continua "
                          "na tela.")
        .arg(IdCaixaAtual);
  if (estado == TEstadoTurno::Aberto) return QString();
  return QStringLiteral("O caixa %1 foi fechado em outra estação. Nada foi gravado: abra o caixa de novo e finalize a "
                        "venda, que continua na tela.")
      .arg(IdCaixaAtual);
}

TReturnBoolean TVenda::Finalizar(TTipoEmissaoDocumento TipoEmissao) {
  TVendaDto& v = Venda();
  const bool cfe = TipoEmissao == TTipoEmissaoDocumento::CFe;
  // A CF-e is what the SAT issued, at the moment it gives (also when the sale
  // is stored again after midnight with a coupon issued before it).
  const bool momentoDoSAT = cfe && fSatDto->Data.isValid() && fSatDto->Hora.isValid();
  if (cfe) {
    fVendaBlo->SetNewVenda(false);
    v.Status = TStatusVenda::svFinalizada;
    v.DtVenda = momentoDoSAT ? fSatDto->Data : QDate::currentDate();
    v.HrVenda = momentoDoSAT ? fSatDto->Hora : QTime::currentTime();
    TReturnBoolean r;
    fVendaBlo->Gravar(r);
    if (r.HasError) return r;
  }

  // A builder that refuses the sale rolls the open transaction back.
  auto Montar = [this](const std::function<TReturnBoolean()>& setVenda) {
    try {
      const TReturnBoolean r = setVenda();
      if (!r.HasError) return r;
      fConector.rollback();
      return r;
    } catch (const EParamError& e) {
      fConector.rollback();
      return Falha(MensagemDe(e));
    }
  };
  TTipoOrigem origem = TTipoOrigem::toSem;
  std::int64_t idOrigem = 0;
  if (CriarMovimentacao()) {
    TReturnBoolean r = Montar([&] { return fMovimentacaoBlo->SetVenda(&v, TipoNotaDe(TipoEmissao)); });
    if (r.HasError) return r;
    fMovimentacaoBlo->SetModo(TModoMov::mmSaida);
    fMovimentacaoBlo->SetFinNFe(1);
    TMovimentacao& m = fMovimentacaoBlo->Registro();
    m.StMov = TipoEmissao == TTipoEmissaoDocumento::dNaoFiscal || cfe ? QStringLiteral("E") : QStringLiteral("M");
    if (cfe) {
      m.NumFabricacao = QString::number(fSatDto->NumSerie);
      m.NumNf = fSatDto->NumCFe;
      m.ChaveNfe = fSatDto->Chave;
      if (momentoDoSAT) {
        m.DtEmissao = fSatDto->Data;
        m.HrEmissao = fSatDto->Hora;
      }
    }
    m.Troco = fVTroco;
    if (!cfe && m.IdMovimentacao > 0)
      CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, m.IdMovimentacao, fConector);
    const TReturnBoolean g = fMovimentacaoBlo->Gravar();
    if (g.HasError) return g;
    fIdMov = m.IdMovimentacao;
    origem = TTipoOrigem::toMovimentacao;
    idOrigem = fIdMov;
  }
  if (CriarServico()) {
    TReturnBoolean r = Montar([&] { return fServicoBlo->SetVenda(&v); });
    if (r.HasError) return r;
    if (!cfe && fServicoBlo->IdServico() > 0)
      CancelarContasPorOrigem(TTipoOrigem::toServico, false, fServicoBlo->IdServico(), fConector);
    const TReturnBoolean g = fServicoBlo->Gravar();
    if (g.HasError) return g;
    fIdServ = fServicoBlo->IdServico();
    if (origem == TTipoOrigem::toSem) {
      origem = TTipoOrigem::toServico;
      idOrigem = fIdServ;
    }
  }
  if (origem == TTipoOrigem::toSem) return Falha(QStringLiteral("Nenhuma movimentação ou serviço criado."));

  TReturnBoolean r = VincularPgtoAntecipado(origem, idOrigem);
  if (r.HasError) return r;
  const TReturnInt64 contas = LancarContas(origem, idOrigem);
  if (contas.HasError) return Falha(contas.Mensage);
  if (v.GetComissao3() > Currency()) {
    r = LancarComissaoTerceiros(origem, idOrigem);
    if (r.HasError) return r;
  }
  if (v.VRT > Currency()) {
    r = LancarRT(origem, idOrigem);
    if (r.HasError) return r;
  }
  switch (fTipoComissao) {
    case TTipoComissao::Mesa: r = GerarComissaoMesa(contas.Value); break;
    case TTipoComissao::Item: r = GerarComissaoItem(contas.Value); break;
    case TTipoComissao::Compartilhada: r = GerarComissaoCompartilhada(contas.Value); break;
    default: r = Sucesso(); break;
  }
  if (r.HasError) return r;

  if (GetConfig(QStringLiteral("CartaoFidelidade"), QStringLiteral("Ativado"), false, fConector).toBool() && v.Cliente &&
      v.Cliente->Idpessoa() > 0) {
    Blo::Pontuacao::TPontuacaoBlo pontos(fConector);
    pontos.AddCredito(v.IdVenda, v.Cliente->Idpessoa(), v.GetTotal(true, true, true), r);
    if (r.HasError) return r;
  }
  fRegistroAlterado = false;
  return Sucesso();
}

void TVenda::ConferirCancelamentoDeContas(QSqlDatabase conexao) {
  // Without an operator CancelarConta would leave every account open.
  if (IdOperadorLogado.trimmed().isEmpty())
    throw Exception(QStringLiteral("Nenhum operador entrou no sistema nesta estação: entre com o seu usuário para "
                                   "cancelar a venda."));
  // Nor while the database is being restored or its structure changed: the
  // stock the cancel gives back would be lost, or moved without its trigger.
  if (const QString motivo = MotivoBancoSemVendas(conexao, true); !motivo.isEmpty()) throw Exception(motivo);
  ContaCaixaEstorno(conexao);
}

bool TVenda::CancelarVendaGravada(QSqlDatabase conexao, std::int64_t idVenda) {
  {
    QSqlQuery d(conexao);
    ExecutarSQLPreparado(d,
                         QStringLiteral("SELECT EXISTS(SELECT 1 FROM movimentacao WHERE idVenda = ? AND stMov <> 'C' AND "
                                        "(COALESCE(chaveNFe, '') <> '' OR (tpNota = 'CF' AND COALESCE(numNF, 0) > 0)))"),
                         {qlonglong(idVenda)});
    if (d.next() && d.value(0).toLongLong() > 0) return false;
  }
  ConferirCancelamentoDeContas(conexao);
  {
    // A refund needs an open shift: refused before anything is written.
    std::vector<TOrigemConta> origens{{TTipoOrigem::toVenda, idVenda}};
    QSqlQuery m(conexao);
    ExecutarSQLPreparado(m, QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE idVenda = ? AND stMov <> 'C'"),
                         {qlonglong(idVenda)});
    while (m.next()) origens.push_back({TTipoOrigem::toMovimentacao, m.value(0).toLongLong()});
    if (const QString recusa = RecusaEstornoSemTurno(conexao, origens, true); !recusa.isEmpty()) throw Exception(recusa);
  }
  auto cancelarContas = [&](TTipoOrigem origem, std::int64_t id) {
    if (!CancelarContasPorOrigem(origem, false, id, conexao))
      throw Exception(QStringLiteral("As contas da venda %1 não puderam ser estornadas.").arg(idVenda));
  };
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE idVenda = ? AND stMov <> 'C'"),
                       {qlonglong(idVenda)});
  std::vector<std::int64_t> movimentos;
  while (q.next()) movimentos.push_back(q.value(0).toLongLong());
  for (const std::int64_t id : movimentos) {
    QSqlQuery u(conexao);
    ExecutarSQLPreparado(u, QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = ?"),
                         {qlonglong(id)});
    cancelarContas(TTipoOrigem::toMovimentacao, id);
  }
  cancelarContas(TTipoOrigem::toVenda, idVenda);
  QSqlQuery v(conexao);
  ExecutarSQLPreparado(v, QStringLiteral("UPDATE vendas SET status = 'C' WHERE idVenda = ?"), {qlonglong(idVenda)});
  CancelarEntregasPendentes(conexao, idVenda);
  return true;
}

void TVenda::ConferirCancelamento() const {
  if (fMovimentacaoBlo->Registro().IdMovimentacao > 0 || fServicoBlo->IdServico() > 0)
    ConferirCancelamentoDeContas(fConector);
}

void TVenda::CancelarVenda() {
  fAvisoCancelamento.clear();
  ConferirCancelamento();
  QString aviso;
  std::vector<TOrigemConta> origens;
  if (fMovimentacaoBlo->Registro().IdMovimentacao > 0)
    origens.push_back({TTipoOrigem::toMovimentacao, fMovimentacaoBlo->Registro().IdMovimentacao});
  if (fServicoBlo->IdServico() > 0) origens.push_back({TTipoOrigem::toServico, fServicoBlo->IdServico()});
  // A refund needs an open shift, as a sale does: refused before anything is
  // written, the shift held until the cancel is committed.
  if (const QString recusa = RecusaEstornoSemTurno(fConector, origens, true); !recusa.isEmpty()) {
    if (fConector.isOpen()) fConector.rollback();
    throw Exception(recusa);
  }
  try {
    TVendaDto* v = fVendaBlo->Registro();
    if (v && v->IdVenda > 0) fVendaBlo->Cancelar();
    const std::int64_t idMov = fMovimentacaoBlo->Registro().IdMovimentacao;
    if (idMov > 0) {
      fMovimentacaoBlo->Cancelar();
      CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, idMov, fConector);
    }
    const std::int32_t idServ = fServicoBlo->IdServico();
    if (idServ > 0) {
      fServicoBlo->Cancelar();
      aviso = fServicoBlo->AvisoCancelamento();
      CancelarContasPorOrigem(TTipoOrigem::toServico, false, idServ, fConector);
    }
  } catch (...) {
    // Half a cancel must never reach a later commit on this connection.
    if (fConector.isOpen()) fConector.rollback();
    throw;
  }
  Clear();
  fAvisoCancelamento = aviso;
}

TVenda::TPontoGravacao TVenda::PontoGravacao() const {
  TPontoGravacao p;
  if (const TVendaDto* v = fVendaBlo->Registro()) p.IdVenda = v->IdVenda;
  p.NovaVenda = fVendaBlo->NewVenda();
  p.Versao = fVendaBlo->VersaoGravada();
  p.IdMov = fIdMov;
  p.IdServ = fIdServ;
  return p;
}

void TVenda::VoltarAoPonto(const TPontoGravacao& ponto) {
  if (TVendaDto* v = fVendaBlo->Registro()) v->IdVenda = ponto.IdVenda;
  fVendaBlo->SetNewVenda(ponto.NovaVenda);
  fVendaBlo->SetVersaoGravada(ponto.Versao);
  fMovimentacaoBlo->Clear();
  fServicoBlo->Clear();
  fIdMov = ponto.IdMov;
  fIdServ = ponto.IdServ;
}

void TVenda::GerarOBS() {
  TVendaDto& v = Venda();
  QString obs = QStringLiteral("Caixa: ") + QString::number(IdCaixaAtual) + QLatin1Char('\r') +
                QStringLiteral("Operador: ") + IdOperadorLogado + QLatin1Char(' ') + NomeOperadorLogado;
  if (v.Vendedor && v.Vendedor->Idpessoa() > 0)
    obs += QLatin1Char('\r') + QStringLiteral("Vendedor: ") + QString::number(v.Vendedor->Idpessoa()) + QLatin1Char(' ') +
           v.Vendedor->Razaosocial();
  if (v.Cliente && v.Cliente->Idpessoa() == 0 && !v.Cliente->Razaosocial().trimmed().isEmpty())
    obs += QLatin1Char('\r') + QStringLiteral("Cliente: ") + v.Cliente->Razaosocial();
  v.Obs = obs;
}

bool TVenda::CancelarTEF() {
  if (!TEFGlobal) return false;
  // Only a number the client gives back with this cancel names its payment.
  TEFGlobal->SetNumControle(QString());
  if (!TEFGlobal->CancelamentoPagamento(QString())) return false;
  if (ImprimirCancelamentoTEF()) return true;
  while (PerguntarReimpressaoTEF()) {
    if (ImprimirCancelamentoTEF()) break;
  }
  TEFGlobal->FinalizaTransacao();
  return true;
}
