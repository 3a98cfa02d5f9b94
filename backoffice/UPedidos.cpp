/*
 * Reads sales for the order list and changes their situation. Reads go through one query helper,
 * and the condition builders write the WHERE text, on the alias v, that the totals are summed
 * over. A change of situation is one transaction: it checks for refusals, cancels the sale's
 * movements and services with their accounts, updates the sale only if its status is still the one
 * read, then commits or rolls back. The cancelling routines do not commit, so whoever calls them
 * alone has to. The proposal e-mail and the installed documents object stand apart from this path.
 */
#include "backoffice/UPedidos.h"

#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/controller/uBloVendas.h"
#include "sale/controller/uCancelamentoVenda.h"
#include "sale/records/Blo/Pontuacao.h"
#include "shell/UEmail.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <utility>

namespace Pedidos {

namespace {

// High precision makes the driver hand numbers over as text, so money does not pass through a
// double; it has to be set before the statement runs.
QSqlQuery ConsultaPedido(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(conexao);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q, sql, valores);
  return q;
}

// Holds the one installed object, created empty on first use. It is returned by reference so that
// the setter can swap what it owns.
std::unique_ptr<IDocumentosPedido>& DocumentosInstalados() {
  static std::unique_ptr<IDocumentosPedido> d;
  return d;
}

// Joins ids for an IN list: 7 and 9 give "7, 9". An empty list would give "IN ()", which MySQL
// rejects, so the callers return before building the statement.
QString ListaIds(const QList<std::int64_t>& ids) {
  QStringList t;
  for (std::int64_t id : ids) t << QString::number(id);
  return t.join(QStringLiteral(", "));
}

// An empty setting counts as not set and yields the default.
QString TextoConfig(QSqlDatabase conexao, const char* chave, const QString& padrao) {
  const QString v = GetConfig(QStringLiteral("Email"), QString::fromLatin1(chave), QString(), conexao).toString();
  return v.isEmpty() ? padrao : v;
}

}  // namespace

QString Letra(TStatusVenda s) { return Codigo(s); }
QString Texto(TStatusVenda s) { return DescricaoStatusVenda(s); }

QString MensagemAlterada() {
  return QStringLiteral("Esta venda foi alterada em outro computador, portanto, operação será cancelada.");
}

// Gives nothing for an unsaved sale (id 0 or less, without asking the database) and for an id with
// no row; a NULL status comes back as an empty text, which StatusConfere tells apart from "no
// row".
std::optional<QString> StatusGravado(QSqlDatabase conexao, std::int64_t idVenda) {
  if (idVenda <= 0) return std::nullopt;
  QSqlQuery q = ConsultaPedido(conexao, QStringLiteral("SELECT `status` FROM vendas WHERE idVenda = ?"), {qlonglong(idVenda)});
  if (!q.next()) return std::nullopt;
  return q.value(0).toString().trimmed().toUpper();
}

// Tells whether the stored status is still the one last seen. A sale with no row or with a blank
// status passes. An empty ultimoStatus is first filled from the status in memory and stays filled
// for the caller; otherwise it is left alone. With "A" last seen and "F" stored the answer is
// false.
bool StatusConfere(QSqlDatabase conexao, std::int64_t idVenda, QString& ultimoStatus, TStatusVenda emMemoria) {
  const std::optional<QString> gravado = StatusGravado(conexao, idVenda);
  if (!gravado) return true;
  if (ultimoStatus.isEmpty()) ultimoStatus = Letra(emMemoria);
  return gravado->isEmpty() || *gravado == ultimoStatus.toUpper();
}

// Credit limit and open accounts of a customer. Overdue is a part of open, and an account due
// today is not overdue yet: 100 due yesterday and 50 due today give 150 open, 100 overdue. A
// person without a row keeps the default limit.
TCredito Credito(QSqlDatabase conexao, std::int32_t idCliente, const QDate& hoje) {
  TCredito c;
  {
    QSqlQuery q = ConsultaPedido(conexao, QStringLiteral("SELECT limiteCredito FROM pessoas WHERE idPessoa = ?"), {idCliente});
    if (q.next()) c.Limite = MoedaDoBanco(q.value(0));
  }
  QSqlQuery q = ConsultaPedido(conexao,
                               QStringLiteral("SELECT COALESCE(SUM(valor), 0), COALESCE(SUM(CASE WHEN dtVencimento < ? "
                                              "THEN valor END), 0) FROM contas WHERE idPessoa = ? AND `status` = 'A'"),
                               {hoje, idCliente});
  if (q.next()) {
    c.EmAberto = MoedaDoBanco(q.value(0));
    c.EmAtraso = MoedaDoBanco(q.value(1));
  }
  return c;
}

// The seller linked to an operator through the sectors. An operator id that is not a number gives
// an empty seller without a query; with several matches the lowest sector wins, then the lowest
// person id, so the choice is stable.
TVendedor VendedorDoOperador(QSqlDatabase conexao, const QString& idOperador) {
  TVendedor v;
  bool ok = false;
  const int op = idOperador.toInt(&ok);
  if (!ok) return v;
  QSqlQuery q = ConsultaPedido(conexao,
                               QStringLiteral("SELECT p.idPessoa, p.razaoSocial FROM setores_por_operador AS s INNER JOIN "
                                              "pessoas AS p ON (p.idPessoa = s.idPessoa) WHERE p.tpVendedor = 'S' AND "
                                              "s.idOperador = ? ORDER BY s.idSetor, p.idPessoa"),
                               {op});
  if (q.next()) {
    v.Id = q.value(0).toInt();
    v.Nome = q.value(1).toString();
  }
  return v;
}

namespace {

// Each piece begins with " AND", so the result can only follow another condition. A situation of 1
// to 4 picks A, R, F or C; other values, 0 among them, filter nothing, and the range test also
// guards the array index.
QString CondicaoVendedorSituacao(const TFiltroLista& f) {
  QString c;
  if (f.IdVendedor > 0) c += QStringLiteral(" AND v.idVendedor= ") + QString::number(f.IdVendedor);
  static const char* const letras[] = {"", "A", "R", "F", "C"};
  if (f.Situacao >= 1 && f.Situacao <= 4)
    c += QStringLiteral(" AND v.`status` = \"") + QLatin1String(letras[f.Situacao]) + QLatin1Char('"');
  return c;
}

// A quoted SQL moment; "hh" without an AM/PM mark gives the 24-hour clock.
QString Momento(const QDateTime& m) { return QLatin1Char('\'') + m.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\''); }

}  // namespace

// The list's condition. With a customer chosen the period is ignored; otherwise date and time are
// joined, so the limits work to the second across days instead of cutting each day's hours.
QString CondicaoLista(const TFiltroLista& f) {
  QString c = f.PorCliente ? QStringLiteral("  v.idCliente = ") + QString::number(f.IdCliente)
                           : QStringLiteral("  ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ") + Momento(f.Inicio) +
                                 QStringLiteral(" AND ") + Momento(f.Fim);
  return c + CondicaoVendedorSituacao(f);
}

// Unlike CondicaoLista this compares whole days: the time parts of the limits are dropped and the
// customer is not looked at.
QString CondicaoBusca(const TFiltroLista& f) {
  return QStringLiteral("v.dtVenda BETWEEN ") + DataHoraParaSQL(f.Inicio.date()) + QStringLiteral(" AND ") +
         DataHoraParaSQL(f.Fim.date()) + CondicaoVendedorSituacao(f);
}

// Sums the sales by status in one pass. The condition is pasted in as SQL and has to use the alias
// v. Total leaves cancelled sales out: A 100, R 50, F 200 and C 30 give 150 open, 200 concluded,
// 350 in total and 30 cancelled. No matching sale gives zeros.
TTotaisLista Totais(QSqlDatabase conexao, const QString& condicao) {
  TTotaisLista t;
  QSqlQuery q = ConsultaPedido(
      conexao,
      QStringLiteral("SELECT COALESCE(SUM(CASE WHEN v.`status` IN ('A', 'R') THEN v.vTotal END), 0), "
                     "COALESCE(SUM(CASE WHEN v.`status` = 'F' THEN v.vTotal END), 0), "
                     "COALESCE(SUM(CASE WHEN v.`status` IN ('A', 'R', 'F') THEN v.vTotal END), 0), "
                     "COALESCE(SUM(CASE WHEN v.`status` = 'C' THEN v.vTotal END), 0) FROM vendas AS v WHERE ") +
          condicao,
      {});
  if (q.next()) {
    t.Aberto = MoedaDoBanco(q.value(0));
    t.Concluidas = MoedaDoBanco(q.value(1));
    t.Total = MoedaDoBanco(q.value(2));
    t.Canceladas = MoedaDoBanco(q.value(3));
  }
  return t;
}

QString MensagemContaNaoEstornada() {
  return QStringLiteral("A venda não foi cancelada: uma conta baixada dela não pôde ser estornada.");
}

// Cancels the sale's movements and their accounts. True also when there was nothing left to
// cancel; false only when each remaining movement is an NFe, each of which leaves a warning. The
// work is not committed here, so an exception halfway needs the caller's rollback.
bool CancelaMovimentacao(QSqlDatabase conexao, std::int64_t idVenda, QStringList& avisos) {
  try {
    QList<std::int64_t> todos, ids;
    QStringList tipos;
    {
      // The rows are read into lists and the query is closed before any account is touched.
      // COALESCE keeps movements with a NULL stMov, which a plain <> 'C' would drop.
      QSqlQuery q = ConsultaPedido(conexao,
                                   QStringLiteral("SELECT idMovimentacao, uuid, tpNota FROM movimentacao WHERE idVenda = ? "
                                                  "AND COALESCE(stMov, '') <> 'C' ORDER BY idMovimentacao"),
                                   {qlonglong(idVenda)});
      while (q.next()) {
        todos << q.value(0).toLongLong();
        tipos << q.value(2).toString();
      }
    }
    if (todos.isEmpty()) return true;
    for (int i = 0; i < todos.size(); ++i) {
      if (tipos[i].toUpper() == QLatin1String("NFE")) {
        avisos << QStringLiteral("A movimentação ") + QString::number(todos[i]) +
                      QStringLiteral(" não foi cancelada pois já foi convertida em NFe");
        continue;
      }
      // A settled account is reversed before it is cancelled: the money of a
      // cancelled sale leaves the till it came into.
      if (!CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, todos[i], conexao))
        throw Exception(MensagemContaNaoEstornada());
      // Only movements whose accounts were cancelled enter the list, so the UPDATE below never
      // marks a skipped NFe.
      ids << todos[i];
    }
    if (ids.isEmpty()) return false;
    QSqlQuery u(conexao);
    ExecutarSQLPreparado(u, QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao IN (") + ListaIds(ids) +
                                QLatin1Char(')'));
    return true;
  } catch (const std::exception& e) {
    // The clerk reads the reason alone; the routine is named in the error log.
    GravarLogErro(QStringLiteral("UlstVendas.CancelaMovimentacao: ") + MensagemDe(e));
    // A bare throw passes on the same exception with its type, so the caller sees the original
    // reason.
    throw;
  }
}

// The same steps for services, but with no service left to cancel this answers false, where
// CancelaMovimentacao answers true. MudarSituacao relies on the difference: a sale with neither
// movements nor services can still change.
bool CancelaServico(QSqlDatabase conexao, std::int64_t idVenda, QStringList& avisos) {
  try {
    QList<std::int64_t> ids;
    QSqlQuery q = ConsultaPedido(conexao,
                                 QStringLiteral("SELECT idServico, statusRps FROM servicos WHERE idVenda = ? AND "
                                                "COALESCE(statusRps, '') <> 'C' ORDER BY idServico"),
                                 {qlonglong(idVenda)});
    QList<std::pair<std::int64_t, QString>> linhas;
    while (q.next()) linhas.append({q.value(0).toLongLong(), q.value(1).toString()});
    if (linhas.isEmpty()) return false;
    for (const auto& [id, rps] : linhas) {
      // Only status A may be cancelled. A NULL statusRps passes the query's COALESCE but not this
      // test, so it ends in a warning.
      if (rps != QLatin1String("A")) {
        avisos << QStringLiteral("O Serviço ") + QString::number(id) + QStringLiteral(" não foi cancelada pois já foi Emitido.");
        continue;
      }
      if (!CancelarContasPorOrigem(TTipoOrigem::toServico, false, id, conexao))
        throw Exception(MensagemContaNaoEstornada());
      ids << id;
    }
    if (ids.isEmpty()) return false;
    QSqlQuery u(conexao);
    ExecutarSQLPreparado(u, QStringLiteral("UPDATE servicos SET statusRps = 'C' WHERE idServico IN (") + ListaIds(ids) +
                                QLatin1Char(')'));
    return true;
  } catch (const std::exception& e) {
    // The clerk reads the reason alone; the routine is named in the error log.
    GravarLogErro(QStringLiteral("UlstVendas.CancelaServico: ") + MensagemDe(e));
    throw;
  }
}

namespace {

// Settled accounts made from what a reopening would undo.
bool TemContaBaixada(QSqlDatabase conexao, std::int64_t idVenda) {
  // The filters repeat what the cancelling routines would take: movements neither cancelled nor
  // NFe, and services with status A. A settled account of an NFe movement therefore does not block
  // a reopening. The id is bound twice because the markers are positional.
  QSqlQuery q = ConsultaPedido(
      conexao,
      QStringLiteral("SELECT COUNT(*) FROM contas AS c WHERE c.`status` = 'P' AND ((c.tpOrigem = 'MOV' AND c.idOrigem IN "
                     "(SELECT m.idMovimentacao FROM movimentacao AS m WHERE m.idVenda = ? AND COALESCE(m.stMov, '') <> "
                     "'C' AND UPPER(COALESCE(m.tpNota, '')) <> 'NFE')) OR (c.tpOrigem = 'SER' AND c.idOrigem IN (SELECT "
                     "s.idServico FROM servicos AS s WHERE s.idVenda = ? AND s.statusRps = 'A')))"),
      {qlonglong(idVenda), qlonglong(idVenda)});
  return q.next() && q.value(0).toInt() > 0;
}

// The documents whose settled accounts a change of the order reverses (as
// CancelaMovimentacao and CancelaServico pick them).
std::vector<TOrigemConta> DocumentosEstornados(QSqlDatabase conexao, std::int64_t idVenda) {
  // The literals 'MOV' and 'SER' tell the two halves of the union apart when the rows are read.
  // These filters have to change together with those of the cancelling routines, or the shift
  // check would look at other documents than the ones reversed.
  std::vector<TOrigemConta> origens;
  QSqlQuery q = ConsultaPedido(
      conexao,
      QStringLiteral("SELECT 'MOV', m.idMovimentacao FROM movimentacao AS m WHERE m.idVenda = ? AND COALESCE(m.stMov, "
                     "'') <> 'C' AND UPPER(COALESCE(m.tpNota, '')) <> 'NFE' UNION ALL SELECT 'SER', s.idServico FROM "
                     "servicos AS s WHERE s.idVenda = ? AND s.statusRps = 'A'"),
      {qlonglong(idVenda), qlonglong(idVenda)});
  while (q.next())
    origens.push_back({q.value(0).toString() == QLatin1String("MOV") ? TTipoOrigem::toMovimentacao : TTipoOrigem::toServico,
                       q.value(1).toLongLong()});
  return origens;
}

}  // namespace

// Moves a sale from the status read by the caller to a new one. True means committed; false means
// rolled back because nothing could be cancelled, with the reasons in avisos; a refusal or an
// error is thrown after a rollback. Either end closes the connection's current transaction, so
// earlier uncommitted work of the caller is kept or lost with it.
bool MudarSituacao(QSqlDatabase conexao, std::int64_t idVenda, const QString& lido, const QString& nova,
                   QStringList& avisos, qlonglong PisoPontos) {
  try {
    // Has to come before the cancelling, which reverses settled accounts and would leave none for
    // this test to find.
    if (nova == QLatin1String("A") && TemContaBaixada(conexao, idVenda))
      throw Exception(QStringLiteral("A venda possui contas já baixadas e não pode ser reaberta: ao concluí-la de novo o "
                                     "cliente seria cobrado duas vezes."));
    // A refund needs an open shift of the till it goes back to.
    if (const QString recusa = RecusaEstornoSemTurno(conexao, DocumentosEstornados(conexao, idVenda), true);
        !recusa.isEmpty())
      throw Exception(recusa);
    // Both results are stored first, so the services are handled even when the movements already
    // answered true.
    const bool mov = CancelaMovimentacao(conexao, idVenda, avisos);
    const bool ser = CancelaServico(conexao, idVenda, avisos);
    // A sale whose only movement is an NFe and that has no service ends here. One without
    // movements goes on even if its services were all issued, because mov is then true.
    if (!mov && !ser) {
      conexao.rollback();
      return false;
    }
    QSqlQuery u(conexao);
    // The old status in the WHERE is the guard against another computer: if the sale went from A
    // to F meanwhile, no row matches, and the exception undoes the cancellations made above.
    ExecutarSQLPreparado(u, QStringLiteral("UPDATE vendas SET `status` = ? WHERE idVenda = ? AND `status` = ?"),
                         {nova, qlonglong(idVenda), lido});
    if (u.numRowsAffected() != 1) throw Exception(MensagemAlterada());
    // Cancelling also withdraws pending deliveries and checks the customer's points against
    // PisoPontos. A refusal at this late step still leaves the sale as it was, since nothing is
    // committed yet.
    if (nova == QLatin1String("C")) {
      CancelarEntregasPendentes(conexao, idVenda);
      const CancelamentoVenda::TPontosDaVenda pontos = CancelamentoVenda::PontosDaVenda(conexao, idVenda);
      const QString recusa = Blo::Pontuacao::RecusaSaldoDePontos(conexao, pontos.IdCliente, pontos.Pontos, PisoPontos);
      if (!recusa.isEmpty()) throw Exception(recusa);
    }
    // A sale that leaves the cancelled status gets back the deliveries its cancellation had
    // withdrawn.
    if (lido == QLatin1String("C") && nova != QLatin1String("C")) ReabrirEntregasCanceladas(conexao, idVenda);
    // A failed commit is thrown as well, so true is returned only once the change is stored.
    if (!conexao.commit()) throw Exception(TextoDoErro(conexao.lastError()));
    return true;
  } catch (...) {
    // Catches exceptions of every type, so no error leaves half of the cancellations pending on
    // the connection.
    conexao.rollback();
    throw;
  }
}

// The latest due date among the accounts of the sale's movements; accounts of services are not
// looked at. MAX over no rows still answers one row holding NULL, hence the second test.
std::optional<QDate> VencimentoPromissoria(QSqlDatabase conexao, std::int64_t idVenda) {
  QSqlQuery q = ConsultaPedido(conexao,
                               QStringLiteral("SELECT MAX(c.dtVencimento) FROM contas AS c INNER JOIN movimentacao AS m ON "
                                              "(m.idMovimentacao = c.idOrigem) WHERE c.tpOrigem = 'MOV' AND m.idVenda = ?"),
                               {qlonglong(idVenda)});
  if (!q.next() || q.value(0).isNull()) return std::nullopt;
  return q.value(0).toDate();
}

// Fills the message from the settings, the proposal's data and the global Empresa; it does not
// send it. Fields not set here keep what the caller put in them.
void MontarEmailProposta(QSqlDatabase conexao, const TDadosEmailProposta& dados, TEmail& email) {
  email.NomeRemetente = QStringLiteral("Vendas");
  email.EmailRemetente = TextoConfig(conexao, "EmailRemetente", QStringLiteral("vendas@localhost"));
  email.Usuario = email.EmailRemetente;
  email.Senha = TextoConfig(conexao, "SenhaEmail", QString());
  email.HostName = TextoConfig(conexao, "ServidorSMTP", QString());
  // A port that is not a number becomes 0; the default applies only to an empty setting.
  email.Porta = TextoConfig(conexao, "PortaEmail", QStringLiteral("587")).toInt();
  email.SMTPSemTLS = TextoConfig(conexao, "SMTPSemTLS", QStringLiteral("N")).toUpper() == QLatin1String("S");
  email.EmailDestinataio = QStringList{dados.EmailCliente};
  email.Titulo = QStringLiteral("Referente a Proposta: ") + QString::number(dados.IdVenda);
  QStringList m{QStringLiteral("Obrigado por seu contato!"), QStringLiteral("Qualquer dúvida estamos a sua disposição.")};
  // Four lines holding one blank each separate the greeting from the signature; the seller's line
  // is left out when there is no name.
  for (int i = 0; i < 4; ++i) m << QStringLiteral(" ");
  if (!dados.NomeVendedor.isEmpty()) m << dados.NomeVendedor + QStringLiteral(" CEL: ") + dados.CelularVendedor;
  m << QStringLiteral(" ") << Empresa.RazaoSocial << QStringLiteral("TEL: ") + Empresa.Tel
    << Empresa.Logradouro + QStringLiteral(", ") + Empresa.Numero + QStringLiteral(" - ") + Empresa.Bairro +
           QLatin1Char(' ') + Empresa.Cidade + QLatin1Char('-') + Empresa.UF;
  email.Mensagem = m;
  email.Compactar = false;
}

// Installs a new object and returns the one before, whose ownership passes to the caller, so it
// can be put back later. Null uninstalls.
std::unique_ptr<IDocumentosPedido> SetDocumentosPedido(std::unique_ptr<IDocumentosPedido> d) {
  return std::exchange(DocumentosInstalados(), std::move(d));
}

// A borrowed pointer, null when nothing is installed. It must not be kept across
// SetDocumentosPedido, as the object may be destroyed once it is replaced.
IDocumentosPedido* DocumentosPedido() { return DocumentosInstalados().get(); }

}  // namespace Pedidos
