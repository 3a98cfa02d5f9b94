/*
 * Runs each step of the exchange as one unit of work on the connection in fConector. Three of the
 * steps hand that connection, the label and the bar to a job object, let it read and write, and
 * commit once it has returned. AtribuirRPS works on the tables itself: it pairs free numbers with
 * waiting items, then claims each pair with updates that check nothing has changed. Failures leave
 * as exceptions carrying a message for the user.
 */
#include "documents/nfse/UControleNfse.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "documents/nfse/UEnvioNFSe.h"
#include "documents/nfse/URetornoNFSe.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <vector>

// The job only borrows the label and the bar, and either may be null. Call this before the job
// starts, or its progress is not shown.
void TControleNfse::Preparar(AArquivosNFSe& job) const {
  job.SetDisplayLabel(fDisplayLabel);
  job.SetProgressBar(fProgressBar);
}

int TControleNfse::ObterRPS(const QString& arquivo) {
  TAutorizacao a;
  a.SetConector(fConector);
  Preparar(a);
  a.SetArquivo(arquivo);
  a.LerArquivo();
  // Storing follows a complete read, so a file that is refused while being read never reaches this
  // call.
  a.GravarNoBD();
  if (!fConector.commit()) throw Exception(TextoDoErro(fConector.lastError()));
  return a.Registros().Count();
}

int TControleNfse::EnviarLoteRPS(const QString& pasta) {
  TEnvio e;
  e.SetConector(fConector);
  e.SetPrestador(fPrestador);
  Preparar(e);
  // Declared outside the try block because the choice between commit and rollback is made after
  // it.
  bool gravado = false;
  try {
    e.LerNoBD();
    gravado = e.GravarArquivo(pasta);
  } catch (...) {
    fConector.rollback();
    // The bare rethrow keeps the type and message of the original exception.
    throw;
  }
  // A run that wrote no file leaves every service as it was, at once.
  if (!gravado) {
    fConector.rollback();
  } else if (!fConector.commit()) {
    // The error text is taken before the rollback, which may replace the connection's last error.
    const QString erro = TextoDoErro(fConector.lastError());
    fConector.rollback();
    throw Exception(erro);
  }
  return gravado ? e.ListaRPS().Count() : 0;
}

int TControleNfse::ConciliarNFSe(const QString& arquivo) {
  // Cleared first, so a run that fails does not leave the warnings of the previous file on show.
  fCanceladas.clear();
  TRecebimento r;
  r.SetConector(fConector);
  Preparar(r);
  r.SetArquivo(arquivo);
  r.LerArquivo();
  r.GravarNoBD();
  if (!fConector.commit()) throw Exception(TextoDoErro(fConector.lastError()));
  // Taken over only after the commit, so the warning speaks of results that are really stored.
  fCanceladas = r.Avisos();
  return r.ListaNFSe().Count();
}

QString TControleNfse::AvisoConciliacao() const {
  if (fCanceladas.isEmpty()) return QString();
  // The arg call binds to the last literal alone, so a "%1" inside a listed entry is left as it
  // is.
  return QStringLiteral("A prefeitura emitiu NFS-e para serviços cancelados aqui:\r") + fCanceladas.join(QLatin1Char('\r')) +
         QStringLiteral("\rEssas NFS-e continuam válidas na prefeitura e devem ser canceladas lá; os serviços "
                        "continuam cancelados e aparecem na lista de serviços em \"%1\".")
             .arg(QLatin1String(kSituacaoNfseACancelar));
}

namespace {

struct TRpsLivre {
  int numero = 0;
  QString codVer;
};
struct TItemSemRps {
  qint64 idServico = 0;
  qint64 idItem = 0;
};

// An UPDATE that matches no row still succeeds here; callers that need a row must check
// numRowsAffected themselves.
void ControleExecutar(QSqlQuery& q) {
  if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
}

}  // namespace

// The lists are paired by position: with 101, 102 and 105 free and items 1 and 2 of service 7 and
// item 1 of service 9 waiting, service 9 gets 105. False means nothing was changed: no item waits,
// the numbers do not suffice, or the user declined.
bool TControleNfse::AtribuirRPS(const QString& idServico) {
  Informar(QStringLiteral("Iniciando processo de atribuição de RPS..."));
  std::vector<TRpsLivre> livres;
  std::vector<TItemSemRps> itens;
  {
    QSqlQuery q(fConector);
    if (!q.exec(QStringLiteral("SELECT numero, codVer FROM rps WHERE disponivel = 'S' ORDER BY numero")))
      throw Exception(TextoDoErro(q.lastError()));
    while (q.next()) livres.push_back({q.value(0).toInt(), q.value(1).toString()});
    // An id of blanks alone counts as empty and so selects all waiting services.
    const bool umServico = !idServico.trimmed().isEmpty();
    // Only lines that will be reported: a cancelled line, or a line of a
    // service cancelled or already sent, takes no number.
    if (!q.prepare(QStringLiteral("SELECT i.idServico, i.idItem FROM servicos_itens AS i "
                                  "JOIN servicos AS s ON s.idServico = i.idServico "
                                  "WHERE i.numRps IS NULL AND IFNULL(i.cancelado, 'N') <> 'S' "
                                  "AND IFNULL(s.statusRps, 'A') = 'A' AND IFNULL(s.cancelado, 'N') <> 'S'") +
                   (umServico ? QStringLiteral(" AND i.idServico = ?") : QString()) +
                   QStringLiteral(" ORDER BY i.idServico, i.idItem")))
      throw Exception(TextoDoErro(q.lastError()));
    // The placeholder is in the statement only when one service is asked for.
    if (umServico) q.bindValue(0, idServico.trimmed());
    ControleExecutar(q);
    while (q.next()) itens.push_back({q.value(0).toLongLong(), q.value(1).toLongLong()});
    if (itens.empty()) return false;
    if (livres.size() < itens.size()) {
      Informar(QStringLiteral("Quantidade insuficiente de RPS"));
      return false;
    }
    if (umServico && Mensagem(QStringLiteral("Deseja atribuir RPSs aos serviços selecionados?"), QStringLiteral("NFSe"),
                              MB::YESNO | MB::ICONQUESTION) != IDYES)
      return false;
  }
  Informar(QStringLiteral("Atribuindo RPS"));
  IniciarProgresso(0, int(itens.size()), 0);
  try {
    // Each number is taken only while it is still free and each item only
    // while it still has none: a number handed meanwhile by another station
    // undoes the whole assignment.
    QSqlQuery item(fConector), numero(fConector), servico(fConector);
    if (!item.prepare(QStringLiteral("UPDATE servicos_itens SET numRps = ?, codVerRps = ? "
                                     "WHERE idServico = ? AND idItem = ? AND numRps IS NULL")) ||
        !numero.prepare(QStringLiteral("UPDATE rps SET disponivel = 'N' WHERE numero = ? AND disponivel = 'S'")) ||
        !servico.prepare(QStringLiteral("SELECT idServico FROM servicos WHERE idServico = ? AND IFNULL(statusRps, 'A') = 'A' "
                                        "AND IFNULL(cancelado, 'N') <> 'S' FOR UPDATE")))
      throw Exception(TextoDoErro(item.lastError().isValid()     ? item.lastError()
                                  : numero.lastError().isValid() ? numero.lastError()
                                                                 : servico.lastError()));
    // The items come ordered by service, so comparing with the previous one is enough to lock each
    // service once. The test for k == 0 must come first, as it guards the index k - 1.
    for (std::size_t k = 0; k < itens.size(); ++k) {
      // The service held still waiting until the commit: a cancel meanwhile
      // waits, and then sees the numbers it has to report.
      if (k == 0 || itens[k].idServico != itens[k - 1].idServico) {
        servico.bindValue(0, itens[k].idServico);
        ControleExecutar(servico);
        // No row means the service was sent, cancelled or removed after the items were listed.
        if (!servico.next())
          throw Exception(QStringLiteral("O serviço de ID %1 foi alterado por outra estação.").arg(itens[k].idServico));
      }
      numero.bindValue(0, livres[k].numero);
      ControleExecutar(numero);
      if (numero.numRowsAffected() != 1)
        throw Exception(QStringLiteral("O RPS %1 foi alterado por outra estação.").arg(livres[k].numero));
      item.bindValue(0, livres[k].numero);
      item.bindValue(1, livres[k].codVer);
      item.bindValue(2, itens[k].idServico);
      item.bindValue(3, itens[k].idItem);
      ControleExecutar(item);
      if (item.numRowsAffected() != 1)
        throw Exception(QStringLiteral("O item %1 do serviço de ID %2 foi alterado por outra estação.")
                            .arg(itens[k].idItem)
                            .arg(itens[k].idServico));
      PassoProgresso();
    }
    // Inside the try block, so a failed commit is also rolled back and reported.
    if (!fConector.commit()) throw Exception(TextoDoErro(fConector.lastError()));
  } catch (const std::exception& e) {
    // Returns the numbers claimed in earlier rounds of the loop; the message below, that none was
    // assigned, holds only after this.
    fConector.rollback();
    RelancarComLog(QStringLiteral("TControleNfse.AtribuirRPS"),
                   Exception(MensagemDe(e) + QStringLiteral("\rNenhum RPS foi atribuído; tente novamente.")));
  }
  Informar(QStringLiteral("Atribuição concluída"));
  return true;
}
