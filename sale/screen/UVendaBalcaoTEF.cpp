// The card client's part of the counter-sale screen.
//
// A card is charged exactly when its sale is stored: the cards approved for
// a sale the server refused are undone at once; once the sale is stored
// only the cards its payment recorded are confirmed, and a confirmation that
// keeps failing is left for the next start, which asks the database whether
// the card's sale is stored (confirm) or not (undo).
#include "sale/screen/UVendaBalcaoTEF.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "sale/controller/uVenda.h"
#include "sale/records/uDtoFormaPgto.h"
#include "shell/UConfig.h"
#include "tef/uTEF.h"

#include "voza/base/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

namespace {

constexpr int kTentativasConfirmacao = 3;

bool Pendente(const TTransacaoEfetuada& t) { return !t.ImpressoCCD; }

bool TemPendentes(const TListaTransacoesEfetuadas& lista) { return !lista.Pendentes().empty(); }

// Undoes every unconfirmed card of the client; false (logged) when the
// client refused or failed.
bool Desfazer() {
  try {
    if (TEFGlobal->FinalizaTransacao()) return true;
    GravarLogErro(QStringLiteral("TEF: FinalizaTransacao recusado."));
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TEF: FinalizaTransacao: ") + MensagemDe(e));
  }
  return false;
}

void EsvaziarDiario() {
  TListaTransacoesEfetuadas& lista = TEFGlobal->GetTransacoesEfetuadas();
  lista.ApagaArquivo();
  lista.Clear();
}

// The control numbers of the card lines the sale stored.
QSet<QString> ControlesDaVenda(const TVenda& venda) {
  QSet<QString> r;
  if (const TListaFormaPgto* l = venda.GetListaFormaPgto())
    for (const auto& p : *l)
      if (p->TEF && p->TrasacaoEfetuada && p->TipoIntegracao == 1 && !p->NumeroControle.trimmed().isEmpty())
        r.insert(p->NumeroControle.trimmed());
  return r;
}

bool Confirmar(const TTransacaoEfetuada& t) {
  for (int tentativa = 1; tentativa <= kTentativasConfirmacao; ++tentativa) {
    try {
      if (TEFGlobal->Confirmacao(t.Tipo, t.NumeroControle)) return true;
      GravarLogErro(QStringLiteral("TEF: confirmação do cartão %1 recusada (tentativa %2).")
                        .arg(t.NumeroControle)
                        .arg(tentativa));
    } catch (const std::exception& e) {
      GravarLogErro(QStringLiteral("TEF: confirmação do cartão %1 (tentativa %2): ")
                        .arg(t.NumeroControle)
                        .arg(tentativa) +
                    MensagemDe(e));
    }
  }
  return false;
}

}  // namespace

bool TEFAtivoVendaBalcao() { return TConfigIni::GetInstance()->TEF().AtivarTEF() && TEFGlobal; }

bool ConfirmacaoTEFPendente() { return HaCartoesPendentesTEF(); }

void LimparTransacoesTEFVendaBalcao(bool finalizarPendentes) {
  if (!TEFAtivoVendaBalcao()) return;
  TListaTransacoesEfetuadas& lista = TEFGlobal->GetTransacoesEfetuadas();
  if (TemPendentes(lista)) {
    // A card is never dropped unsettled: what cannot be undone now (the
    // client failed, or a stored sale's card awaits its confirmation, which
    // an undo would take with it) is settled by the next start.
    const bool desfeito = finalizarPendentes && !ConfirmacaoTEFPendente() && Desfazer();
    if (!desfeito) TEFGlobal->GuardarPendentesParaInicio();
  } else if (finalizarPendentes && lista.Count() > 0 && !ConfirmacaoTEFPendente()) {
    Desfazer();
  }
  EsvaziarDiario();
}

TDestinoCartoes DesfazerCartoesVendaBalcao() {
  if (!TEFAtivoVendaBalcao()) return TDestinoCartoes::Nenhum;
  TListaTransacoesEfetuadas& lista = TEFGlobal->GetTransacoesEfetuadas();
  if (!TemPendentes(lista)) return TDestinoCartoes::Nenhum;
  if (!ConfirmacaoTEFPendente() && Desfazer()) {
    EsvaziarDiario();
    return TDestinoCartoes::Desfeitos;
  }
  TEFGlobal->GuardarPendentesParaInicio();
  EsvaziarDiario();
  return TDestinoCartoes::Guardados;
}

QString TextoDestinoCartoes(TDestinoCartoes destino) {
  switch (destino) {
    case TDestinoCartoes::Nenhum: break;
    case TDestinoCartoes::Desfeitos:
      return QStringLiteral("O pagamento com cartão foi desfeito: nada foi cobrado no cartão. Ao finalizar de novo, "
                            "passe o cartão outra vez.");
    case TDestinoCartoes::Guardados:
      return QStringLiteral("O pagamento com cartão não pôde ser desfeito agora: ele não vale para esta venda e é "
                            "desfeito ao iniciar o sistema. Ao finalizar de novo, receba o pagamento outra vez.");
  }
  return QString();
}

bool TEFUsadoVendaBalcao() { return TEFAtivoVendaBalcao() && TEFGlobal->GetTransacoesEfetuadas().Count() > 0; }

void ImprimirComprovantesTEFVendaBalcao(TVenda& venda, bool tefUsado) {
  if (!tefUsado || !TEFGlobal) return;
  TListaTransacoesEfetuadas& lista = TEFGlobal->GetTransacoesEfetuadas();
  if (lista.Count() == 0) return;
  const QSet<QString> daVenda = ControlesDaVenda(venda);
  bool concluido = false;
  while (!concluido) {
    TReturnBoolean r;
    bool algum = false;
    for (int i = 0; i < lista.Count(); ++i) {
      if (lista[i]->Abandonado || !daVenda.contains(lista[i]->NumeroControle.trimmed())) continue;
      algum = true;
      MostrarStatus(QStringLiteral("Status do componente Impressora"), QStringLiteral("Imprimindo TEF..."));
      r = venda.ImprimirTEF(lista[i]->NumeroControle);
      if (r.HasError) {
        FecharStatus();
        break;
      }
    }
    concluido = r.Value || !algum;
  }
  // Printed: a start after a kill from here on does not ask for a reprint.
  for (int i = 0; i < lista.Count(); ++i)
    if (!lista[i]->Abandonado && daVenda.contains(lista[i]->NumeroControle.trimmed())) lista[i]->Impresso = true;
  lista.GravarArquivo();
  // Only the cards the stored sale recorded are confirmed; any other is
  // undone below with the rest.
  QList<const TTransacaoEfetuada*> semConfirmacao;
  for (int i = 0; i < lista.Count(); ++i) {
    TTransacaoEfetuada& t = *lista[i];
    // A request given up pays no sale, whatever number it came back with.
    if (!Pendente(t) || t.Abandonado || !daVenda.contains(t.NumeroControle.trimmed())) continue;
    // Noted before it goes: a station killed once the client confirmed
    // never sends it again at its next start.
    t.ConfirmacaoEnviada = true;
    lista.GravarArquivo();
    if (Confirmar(t)) {
      t.ImpressoCCD = true;
    } else {
      t.ConfirmacaoEnviada = false;  // answered: refused
      semConfirmacao << &t;
    }
    lista.GravarArquivo();
  }
  if (semConfirmacao.isEmpty()) {
    // The sale is stored whatever the client answers here: a failed undo of
    // the other cards leaves them for the next start, never the sale open.
    if (TemPendentes(lista) && (ConfirmacaoTEFPendente() || !Desfazer())) {
      TEFGlobal->GuardarPendentesParaInicio();
      EsvaziarDiario();
    } else if (!TemPendentes(lista) && !ConfirmacaoTEFPendente()) {
      Desfazer();
    }
    return;
  }
  // The numbers are read before the journal is emptied, which frees its cards.
  QStringList controles;
  for (const TTransacaoEfetuada* t : semConfirmacao) controles << t->NumeroControle;
  semConfirmacao.clear();
  // The sale is stored: its card is never undone here (the undo would take
  // it), and the next start confirms it once it finds the sale.
  GuardarCartoesPendentesTEF(lista.Pendentes());
  EsvaziarDiario();
  Mensagem(QStringLiteral("A venda foi gravada, mas a confirmação do pagamento com cartão (controle %1) não foi "
                          "aceita pela operadora e ficou pendente.\rNão receba esta venda de novo: a confirmação é "
                          "refeita ao iniciar o sistema, que confere a venda gravada.")
               .arg(controles.join(QStringLiteral(", "))),
           QStringLiteral("TEF"), MB::OK | MB::ICONWARNING);
}

std::int64_t VendaDoCartao(QSqlDatabase conexao, const QString& numeroControle) {
  // A live card account that recorded the number (read through its index),
  // of a sale of the last days that is not cancelled: the accounts hang on
  // the sale, or on its movement when it has one.  The client's numbers come
  // round again: older sales do not count.
  const QString condicao = QStringLiteral(
      " WHERE c.numeroControle = ? AND c.TipoIntegracao = 1 AND c.status <> 'C' AND v.status <> 'C' AND "
      "v.dtVenda >= CURDATE() - INTERVAL 7 DAY");
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT v.idVenda FROM contas c JOIN vendas v ON v.idVenda = c.idOrigem AND c.tpOrigem = ?") +
          condicao +
          QStringLiteral(" UNION ALL SELECT v.idVenda FROM contas c JOIN movimentacao m ON m.idMovimentacao = "
                         "c.idOrigem AND c.tpOrigem = ? JOIN vendas v ON v.idVenda = m.idVenda") +
          condicao + QStringLiteral(" LIMIT 1"),
      {Codigo(TTipoOrigem::toVenda), numeroControle, Codigo(TTipoOrigem::toMovimentacao), numeroControle});
  return q.next() ? q.value(0).toLongLong() : 0;
}

namespace {

// The card lines that recorded the request's key and number (read through
// the key's index), with their sale's state: the sale of that transaction
// and no other, whatever sales the number paid before.
struct TLinhasDoCartao {
  std::int64_t IdVenda = 0;
  bool VendaCancelada = false;
  Currency Valor;
  bool Alguma = false;
};

TLinhasDoCartao LinhasDoCartao(QSqlDatabase conexao, const TIdentidadeCartao& cartao) {
  const QString condicao = QStringLiteral(" WHERE c.chaveTEF = ? AND c.numeroControle = ? AND c.TipoIntegracao = 1 "
                                          "AND c.status <> 'C'");
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT v.idVenda, v.status, c.valor FROM contas c JOIN vendas v ON v.idVenda = c.idOrigem AND "
                     "c.tpOrigem = ?") +
          condicao +
          QStringLiteral(" UNION ALL SELECT v.idVenda, v.status, c.valor FROM contas c JOIN movimentacao m ON "
                         "m.idMovimentacao = c.idOrigem AND c.tpOrigem = ? JOIN vendas v ON v.idVenda = m.idVenda") +
          condicao,
      {Codigo(TTipoOrigem::toVenda), cartao.Chave, cartao.NumeroControle, Codigo(TTipoOrigem::toMovimentacao),
       cartao.Chave, cartao.NumeroControle});
  TLinhasDoCartao r;
  while (q.next()) {
    r.Alguma = true;
    r.IdVenda = q.value(0).toLongLong();
    r.VendaCancelada = r.VendaCancelada || q.value(1).toString() == QLatin1String("C");
    r.Valor += MoedaDoBanco(q.value(2));
  }
  return r;
}

}  // namespace

TSituacaoVendaCartao SituacaoVendaDoCartao(QSqlDatabase conexao, const TIdentidadeCartao& cartao) {
  try {
    if (cartao.Chave.isEmpty())
      return VendaDoCartao(conexao, cartao.NumeroControle) > 0 ? TSituacaoVendaCartao::Gravada
                                                               : TSituacaoVendaCartao::NaoGravada;
    const TLinhasDoCartao l = LinhasDoCartao(conexao, cartao);
    if (!l.Alguma || l.VendaCancelada) return TSituacaoVendaCartao::NaoGravada;
    if (cartao.Valor > Currency() && l.Valor != cartao.Valor) {
      // Its own sale, with another amount: neither confirmed nor undone
      // until someone looks.
      GravarLogErro(QStringLiteral("TEF: o cartão %1 (R$ %2) está na venda %3 com R$ %4: fica pendente.")
                        .arg(cartao.NumeroControle, cartao.Valor.ToString(2))
                        .arg(l.IdVenda)
                        .arg(l.Valor.ToString(2)));
      return TSituacaoVendaCartao::Desconhecida;
    }
    return TSituacaoVendaCartao::Gravada;
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TEF: consulta da venda do cartão %1: ").arg(cartao.NumeroControle) + MensagemDe(e));
    return TSituacaoVendaCartao::Desconhecida;
  }
}

void ResgatePremioTEFVendaBalcao() {
  if (TEFGlobal) TEFGlobal->TransacaoResgatePremio(0, QString());
}

void FinalizaDiaTEFVendaBalcao() {
  if (TEFAtivoVendaBalcao()) TEFGlobal->FinalizaDia();
}
