/*
 * Lists, finds and saves the rows of table aidfs and hands out the next number of a series. The
 * reading methods build new records through one shared column list, while Gravar works on the
 * single record held in fRegistro. Committing is left to the caller, who must also keep a
 * transaction open around TomarProximoNumero for its row lock to last.
 */
#include "documents/uBloAidfs.h"

#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"

#include <QtSql/QSqlQuery>

namespace {

// LerAidf reads these columns by position, so a column added or moved here must be changed there
// too.
const QString kColunasAidf =
    QStringLiteral("idAidf, especie, serie, aidf, numInicial, numFinal, COALESCE(ultimoNumero, 0), dtInicio, dtFim");

// A row read with kColunasAidf, in that order.
void LerAidf(const QSqlQuery& q, TAidfDto& a) {
  a.IdAidf = q.value(0).toInt();
  a.Especie = q.value(1).toString();
  a.Serie = q.value(2).toString();
  a.Aidf = q.value(3).toString();
  a.NumInicial = q.value(4).toInt();
  a.NumFinal = q.value(5).toInt();
  a.UltimoNumero = q.value(6).toInt();
  // A NULL date arrives as an invalid QDate, which DataOuNula turns back into NULL on saving.
  a.DtInicio = q.value(7).toDate();
  a.DtFim = q.value(8).toDate();
}

// The null still carries the QDate type, so an unset date is bound as a NULL date.
QVariant DataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

}  // namespace

TAidfsBlo::TAidfsBlo(QSqlDatabase conector) : fConector(std::move(conector)), fRegistro(std::make_shared<TAidfDto>()) {}

std::unique_ptr<TListaAidfs> TAidfsBlo::GetAidfsNfvc() {
  auto lista = std::make_unique<TListaAidfs>();
  QSqlQuery q(fConector);
  // Both ends count as valid. A row with a NULL date fails the comparison and is not listed.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT ") + kColunasAidf +
                              QStringLiteral(" FROM aidfs WHERE especie = 'NFVC' AND dtInicio <= CURDATE() "
                                             "AND dtFim >= CURDATE() ORDER BY aidf"));
  while (q.next()) {
    auto a = std::make_unique<TAidfDto>();
    LerAidf(q, *a);
    lista->Add(std::move(a));
  }
  return lista;
}

TAidfsBlo::TAidfsTexto TAidfsBlo::GetAidfsNfvcToStrings() {
  TAidfsTexto r;
  const std::unique_ptr<TListaAidfs> lista = GetAidfsNfvc();
  for (const auto& a : *lista) {
    r.Linhas << QStringLiteral("[%1] %2").arg(a->IdAidf).arg(a->Aidf);
    // The record is copied because lista and its records are destroyed on return.
    r.Aidfs.push_back(std::make_shared<TAidfDto>(*a));
  }
  return r;
}

std::unique_ptr<TAidfDto> TAidfsBlo::SelectByAidf(const QString& aidf) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT ") + kColunasAidf + QStringLiteral(" FROM aidfs WHERE aidf = ? LIMIT 1"),
                       {aidf});
  if (!q.next()) return nullptr;
  auto a = std::make_unique<TAidfDto>();
  LerAidf(q, *a);
  return a;
}

void TAidfsBlo::Gravar() {
  TAidfDto& a = *fRegistro;
  try {
    // Decided before the new key is written into IdAidf, which would make the record look like a
    // stored one.
    const bool novo = a.IdAidf <= 0;
    if (novo) a.IdAidf = std::int32_t(SQLGetNextId(fConector, {QStringLiteral("FROM aidfs")}));
    // Both statements share this order; idAidf comes last because it ends the INSERT list and is
    // the WHERE value of the UPDATE.
    const QVariantList valores = {a.Aidf,     DataOuNula(a.DtFim), DataOuNula(a.DtInicio), a.Especie,      a.NumFinal,
                                  a.NumInicial, a.Serie,             a.UltimoNumero,         a.IdAidf};
    QSqlQuery q(fConector);
    if (novo) {
      ExecutarSQLPreparado(q,
                           QStringLiteral("INSERT INTO aidfs (aidf, dtFim, dtInicio, especie, numFinal, numInicial, serie, "
                                          "ultimoNumero, idAidf) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           valores);
    } else {
      ExecutarSQLPreparado(q,
                           QStringLiteral("UPDATE aidfs SET aidf = ?, dtFim = ?, dtInicio = ?, especie = ?, numFinal = ?, "
                                          "numInicial = ?, serie = ?, ultimoNumero = ? WHERE idAidf = ?"),
                           valores);
      // A row another station removed meanwhile is not saved silently.
      if (q.numRowsAffected() == 0) {
        // MySQL may report 0 affected rows when the new values equal the stored ones, so only a
        // missing row counts as removed.
        QSqlQuery existe(fConector);
        ExecutarSQLPreparado(existe, QStringLiteral("SELECT 1 FROM aidfs WHERE idAidf = ?"), {a.IdAidf});
        if (!existe.next()) throw Exception(QStringLiteral("A AIDF foi apagada por outra estação."));
      }
    }
  } catch (const std::exception& e) {
    // With the key at 0, another Gravar of this record takes the insert path.
    a.IdAidf = 0;
    throw Exception(QStringLiteral("TAidfsBlo.Gravar: Erro ao Gravar AIDF.\r") + MensagemDe(e));
  }
}

int TAidfsBlo::TomarProximoNumero(int idAidf) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COALESCE(ultimoNumero, 0) FROM aidfs WHERE idAidf = ? FOR UPDATE"),
                       {idAidf});
  if (!q.next()) throw Exception(QStringLiteral("Cadastre a AIDF ") + QString::number(idAidf));
  // A NULL ultimoNumero reads as 0 and gives 1; a stored 7 gives 8. The result is not compared
  // with numFinal here.
  const int numero = q.value(0).toInt() + 1;
  QSqlQuery u(fConector);
  ExecutarSQLPreparado(u, QStringLiteral("UPDATE aidfs SET ultimoNumero = ? WHERE idAidf = ?"), {numero, idAidf});
  return numero;
}
