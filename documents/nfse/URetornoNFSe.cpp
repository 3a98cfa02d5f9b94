/*
 * Reads the two pipe-separated files returned by the municipality and stores their content in two
 * separate steps. SetArquivo loads the lines, LerArquivo turns them into records and keeps those
 * the database still needs, and GravarNoBD writes that list in one transaction on fConector. The
 * connection must be set before LerArquivo, which already queries it, and GravarNoBD has nothing
 * to write until LerArquivo has filled the list. Errors are logged under the routine's name and
 * reach the caller again.
 */
#include "documents/nfse/URetornoNFSe.h"

#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// Qt reports a failed prepare by its return value; throwing here is what takes the callers to
// their catch blocks and, when writing, to the rollback.
void RetornoPreparar(QSqlQuery& q, const char* sql) {
  if (!q.prepare(QString::fromLatin1(sql))) throw Exception(TextoDoErro(q.lastError()));
}
void RetornoExecutar(QSqlQuery& q) {
  if (!q.exec()) throw Exception(TextoDoErro(q.lastError()));
}
void RetornoCommit(QSqlDatabase& c) {
  if (!c.commit()) throw Exception(TextoDoErro(c.lastError()));
}

}  // namespace

// --- Both readers

void AArquivoRetornoNFSe::SetArquivo(const QString& arquivo) {
  fArquivo = arquivo;
  Informar(QStringLiteral("Lendo o arquivo..."));
  CarregarLinhas();
  // Separators plus one gives the fields: A|1.0.0|PROT0001|2019-03-01|301 has 4 bars, so 5 fields.
  // A different count only warns and the lines stay loaded, while an empty file throws from
  // PrimeiraLinha.
  if (ContarCaractere(PrimeiraLinha(), QLatin1Char('|')) + 1 != QtdeCamposCabecalho())
    Informar(QStringLiteral("Quantidade de campos do cabeçalho diverge do especificado"), true);
}

void AArquivoRetornoNFSe::CarregarLinhas() {
  slArquivo = LerLinhasArquivoNfse(fArquivo);
  Informar(QStringLiteral("Validando arquivo..."));
}

// The reference points into slArquivo, so it must not be kept across CarregarLinhas, which
// replaces the list.
const QString& AArquivoRetornoNFSe::PrimeiraLinha() const {
  if (slArquivo.isEmpty()) throw Exception(QStringLiteral("O arquivo \"%1\" está vazio.").arg(fArquivo));
  return slArquivo.first();
}

// --- TAutorizacao

TAutorizacao::TAutorizacao()
    : fCabecalho(std::make_unique<TAutorizacaoDTL>()), fRegistros(std::make_unique<TListaRegistro>()) {}

void TAutorizacao::LerArquivo() {
  try {
    Informar(QStringLiteral("Lendo o cabeçalho."));
    fCabecalho->LerLinha(PrimeiraLinha());
    Informar(QStringLiteral("Lendo os registros"));
    IniciarProgresso(0, int(slArquivo.size()) - 1, 0);
    QSqlQuery existe(fConector);
    RetornoPreparar(existe, "SELECT 1 FROM rps WHERE numero = ?");
    for (qsizetype i = 1; i < slArquivo.size(); ++i) {
      auto r = std::make_unique<TRegistroDTL>();
      r->LerLinha(slArquivo[i]);
      existe.bindValue(0, r->RpsNum());
      RetornoExecutar(existe);
      // A number already in rps is dropped, so a file stored before adds nothing. No insert
      // happens during the reading, so a number repeated inside the file passes this test each
      // time.
      if (!existe.next()) fRegistros->Add(std::move(r));
      PassoProgresso();
    }
    Informar(QStringLiteral("Leitura concluida"));
  } catch (const std::exception& e) {
    RelancarComLog(QStringLiteral("TAutorizacao.LerArquivo"), e);
  }
}

void TAutorizacao::GravarNoBD() {
  try {
    Informar(QStringLiteral("Gravando novos RPS"));
    IniciarProgresso(0, fRegistros->Count(), 0);
    QSqlQuery q(fConector);
    // IGNORE skips a row that hits a duplicate key instead of ending the batch. Columns not named
    // here, such as disponivel, take their table defaults.
    RetornoPreparar(q, "INSERT IGNORE INTO rps (numero, codVer) VALUES (?, ?)");
    for (int i = 0; i < fRegistros->Count(); ++i) {
      const TRegistroDTL* r = fRegistros->GetObject(i);
      q.bindValue(0, r->RpsNum());
      q.bindValue(1, r->RpsCodVer());
      RetornoExecutar(q);
      PassoProgresso();
    }
    RetornoCommit(fConector);
    Informar(QStringLiteral("Gravação concluída."));
  } catch (const std::exception& e) {
    fConector.rollback();
    RelancarComLog(QStringLiteral("TAutorizacao.GravarNoBD"), e);
  }
}

// --- TRecebimento

TRecebimento::TRecebimento()
    : fCabecalho(std::make_unique<TRecebimentoDTL>()), fListaNFSe(std::make_unique<TListaNFSe>()) {}

void TRecebimento::LerArquivo() {
  try {
    Informar(QStringLiteral("Lendo o arquivo..."));
    // The lines are loaded again, so the count below is checked against the file as it is now, not
    // as it was at SetArquivo.
    CarregarLinhas();
    Informar(QStringLiteral("Lendo o cabeçalho."));
    fCabecalho->LerLinha(PrimeiraLinha());
    // A file cut short (or run on) is not the municipality's return: none of it is taken.
    const qsizetype linhas = slArquivo.size() - 1;
    // The header line is left out of the count: three lines in all give linhas = 2, and a header
    // that says 3 refuses the file before any record is built.
    if (linhas != fCabecalho->Quantidade())
      throw Exception(QStringLiteral("O cabeçalho do arquivo de retorno informa %1 NFS-e, mas o arquivo traz %2 "
                                     "linha(s) de NFS-e. O arquivo foi recusado e nada foi gravado; obtenha o "
                                     "arquivo completo na prefeitura e concilie novamente.")
                          .arg(fCabecalho->Quantidade())
                          .arg(linhas));
    Informar(QStringLiteral("Lendo os registros"));
    IniciarProgresso(0, int(linhas), 0);
    QSqlQuery pendentes(fConector);
    RetornoPreparar(pendentes, "SELECT COUNT(*) FROM servicos_itens WHERE numRps = ? AND numNfse IS NULL");
    for (qsizetype i = 1; i < slArquivo.size(); ++i) {
      auto n = std::make_unique<TNfseDTL>();
      n->LerLinha(slArquivo[i]);
      pendentes.bindValue(0, n->RPSNumero());
      RetornoExecutar(pendentes);
      // Exactly one pending item must carry the RPS. A count of 0 means an unknown RPS or an item
      // that already has its NFS-e, and 2 or more gives no single item to choose; either way the
      // line is skipped without an error.
      if (pendentes.next() && pendentes.value(0).toInt() == 1) fListaNFSe->Add(std::move(n));
      PassoProgresso();
    }
  } catch (const std::exception& e) {
    RelancarComLog(QStringLiteral("TRecebimento.LerArquivo"), e);
  }
}

void TRecebimento::GravarNoBD() {
  try {
    Informar(QStringLiteral("Atualizando NFSe(s)"));
    IniciarProgresso(0, fListaNFSe->Count(), 0);
    QSqlQuery item(fConector);
    // numNfse IS NULL is tested again at writing, so an item numbered since LerArquivo keeps its
    // values.
    RetornoPreparar(item,
                    "UPDATE servicos_itens SET numNfse = ?, codVerNfse = ?, vTotal = ?, retencoesFederais = ?, "
                    "descCondicional = ?, descIncondicional = ?, outrasRetencoes = ?, deducoes = ?, bcISS = ?, "
                    "aliquotaISS = ?, vISS = ? WHERE numRps = ? AND numNfse IS NULL");
    // A service cancelled after its RPS went out is not authorised by its
    // NFS-e: the number is kept on its line, the service stays cancelled
    // and the clerk is told to cancel the NFS-e at the municipality.
    QSqlQuery servico(fConector);
    // With several items, the first one moves the service from 'E' to 'R' and the later ones match
    // no row. IFNULL is needed because NULL <> 'S' is not true in SQL, which would leave out
    // services whose flag is unset.
    RetornoPreparar(servico,
                    "UPDATE servicos SET statusRps = 'R' WHERE statusRps = 'E' AND IFNULL(cancelado, 'N') <> 'S' AND "
                    "idServico IN (SELECT idServico FROM servicos_itens WHERE numRps = ? AND IFNULL(cancelado, 'N') <> 'S')");
    QSqlQuery cancelado(fConector);
    RetornoPreparar(cancelado,
                    "SELECT s.idServico FROM servicos_itens AS i JOIN servicos AS s ON (s.idServico = i.idServico) "
                    "WHERE i.numRps = ? AND (IFNULL(s.cancelado, 'N') = 'S' OR IFNULL(i.cancelado, 'N') = 'S')");
    fAvisos.clear();
    // Amounts are bound as text with four decimals and a decimal point, whatever separator
    // ToString gives: 98,5000 becomes 98.5000.
    const auto moeda = [](Currency c) { return QVariant(c.ToString(4).replace(QLatin1Char(','), QLatin1Char('.'))); };
    for (int i = 0; i < fListaNFSe->Count(); ++i) {
      const TNfseDTL* n = fListaNFSe->GetObject(i);
      // The order is that of the placeholders in item: eleven SET values, then the RPS number for
      // the WHERE.
      const QVariantList valores{n->NFSeNumero(),
                                 n->NFSeCodVer(),
                                 moeda(n->ValorLiquido()),
                                 moeda(n->RetencoesFederais()),
                                 moeda(n->DescontoCondicional()),
                                 moeda(n->DescontoIncondicional()),
                                 moeda(n->OutrasRetencoes()),
                                 moeda(n->Deducoes()),
                                 moeda(n->BaseCalculo()),
                                 moeda(n->Aliquota()),
                                 moeda(n->ISS()),
                                 n->RPSNumero()};
      for (int v = 0; v < valores.size(); ++v) item.bindValue(v, valores[v]);
      RetornoExecutar(item);
      servico.bindValue(0, n->RPSNumero());
      RetornoExecutar(servico);
      cancelado.bindValue(0, n->RPSNumero());
      RetornoExecutar(cancelado);
      // A cancelled line is enough, even in a live service. Only the first row is read, so an
      // NFS-e gives at most one notice.
      if (cancelado.next())
        fAvisos << QStringLiteral("NFS-e %1 (RPS %2) do serviço %3, que foi cancelado")
                       .arg(n->NFSeNumero())
                       .arg(n->RPSNumero())
                       .arg(cancelado.value(0).toString());
      PassoProgresso();
    }
    RetornoCommit(fConector);
    Informar(QStringLiteral("Atualização de NFSe(s) concluída."));
  } catch (const std::exception& e) {
    // Nothing of a stopped reconciliation stays pending on the shared connection.
    fConector.rollback();
    RelancarComLog(QStringLiteral("TRecebimento.GravarNoBD"), e);
  }
}
