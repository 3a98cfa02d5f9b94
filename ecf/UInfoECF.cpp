/*
 * Moves one printer's identification between the driver, a set of plain fields and the printer's
 * row in the database. Reading the printer fills the fields, and saving then looks the row up by
 * manufacture number to choose between update and insert. Loading goes the other way and is where
 * the row's id enters the object. Both database paths share one SELECT, and its column order is
 * relied on by position.
 */
#include "ecf/UInfoECF.h"

#include "core/UFuncoesBanco.h"
#include "ecf/UInterfaceECF.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

std::unique_ptr<TInfoECF> InfoECFAtual;

namespace {

// The row of the manufacture number, compared byte for byte (a collation
// that pads or folds case would find a neighbour's row).
const QString kSelecao = QStringLiteral(
    "SELECT idEcf, numFabricacao, numECF, IdentNacional, letraMFAdicional, tipo, marca, modelo, versaoSB, "
    "dtInstalacaoSB, hrInstalacaoSB FROM ecf WHERE BINARY numFabricacao = BINARY ? ORDER BY idEcf");

// An invalid date becomes a null that still carries the date type, so the column receives NULL and
// no made-up date.
QVariant DataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
QVariant HoraOuNulo(const QTime& t) { return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QTime)); }

}  // namespace

TInfoECF::TInfoECF(QSqlDatabase conexao) : fConexao(std::move(conexao)) { Clear(); }

void TInfoECF::Clear() {
  NumFabricacao.clear();
  VersaoSB.clear();
  DataInstalacaoSB = QDate();
  NumECF = 0;
  HoraInstalacaoSB = QTime();
  Modelo.clear();
  Marca.clear();
  LetraMFAdicional.clear();
  Tipo.clear();
  IdentNacional.clear();
  ID = 0;
}

void TInfoECF::BuscarValoresECF(TAbstractECF* ecf) {
  TAbstractECF* e = ecf ? ecf : ECFAtual.get();
  if (!e) throw Exception(QStringLiteral("A estação não tem impressora fiscal."));
  // The printer knows nothing of idEcf, so an id from an earlier load is dropped. Gravar does not
  // set it either: it stays 0 until BuscarValoresBD.
  ID = 0;
  NumFabricacao = e->GetNumFabricacao();
  IdentNacional = e->GetIdentificacao().trimmed();
  NumECF = e->GetNumECF();
  Tipo = e->GetTipoECF();
  Marca = e->GetMarcaECF();
  Modelo = e->GetModeloECF();
  VersaoSB = e->GetVersaoSB();
  // The three reads share one try, so a raise by the first skips the other two. After Clear the
  // skipped date and time are invalid, and Gravar stores them as NULL.
  try {
    DataInstalacaoSB = e->GetDataAtualizacaoSB();
    HoraInstalacaoSB = e->GetHoraAtualizacaoSB();
    LetraMFAdicional = e->GetLetraMFAuxiliar();
  } catch (const std::exception&) {
    // Printers that cannot tell still get their row.
  }
}

void TInfoECF::Gravar() {
  try {
    QSqlQuery q(fConexao);
    // FOR UPDATE locks the row found for the rest of the transaction, so another station cannot
    // change it between this lookup and the UPDATE.
    ExecutarSQLPreparado(q, kSelecao + QStringLiteral(" FOR UPDATE"), {NumFabricacao});
    // The column keeps the model's first 20 characters; some drivers name the
    // model with their brand in front and go beyond that.
    const QVariantList valores{NumECF,    IdentNacional, LetraMFAdicional, Tipo, Marca, Modelo.left(20), VersaoSB,
                               DataOuNulo(DataInstalacaoSB), HoraOuNulo(HoraInstalacaoSB)};
    // With several rows of the same number, ORDER BY idEcf makes the lowest id the one updated.
    if (q.next()) {
      const qlonglong id = q.value(0).toLongLong();
      QSqlQuery u(fConexao);
      ExecutarSQLPreparado(u,
                           QStringLiteral("UPDATE ecf SET numECF = ?, IdentNacional = ?, letraMFAdicional = ?, tipo = ?, "
                                          "marca = ?, modelo = ?, versaoSB = ?, dtInstalacaoSB = ?, hrInstalacaoSB = ? "
                                          "WHERE idEcf = ?"),
                           valores + QVariantList{id});
      if (u.numRowsAffected() < 1)
        throw Exception(QStringLiteral("O registro da impressora fiscal foi alterado por outra estação."));
    } else {
      QSqlQuery i(fConexao);
      ExecutarSQLPreparado(i,
                           QStringLiteral("INSERT INTO ecf (numFabricacao, numECF, IdentNacional, letraMFAdicional, "
                                          "tipo, marca, modelo, versaoSB, dtInstalacaoSB, hrInstalacaoSB) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           QVariantList{NumFabricacao} + valores);
    }
    if (!fConexao.commit()) throw Exception(TextoDoErro(fConexao.lastError()));
  } catch (const std::exception& e) {
    // A failed commit lands here too. The rollback covers the whole open transaction of fConexao,
    // including work a caller did on it before Gravar.
    fConexao.rollback();
    throw Exception(Exception::Rethrown(QStringLiteral("TInfoECF.Gravar"), e));
  }
}

void TInfoECF::BuscarValoresBD(const QString& ANumFabricacao) {
  try {
    QSqlQuery q(fConexao);
    ExecutarSQLPreparado(q, kSelecao, {ANumFabricacao});
    if (!q.next()) throw Exception(QStringLiteral("Número de fabricação não encontrado."));
    // The indexes follow the column list of kSelecao, so a column added there in the middle shifts
    // them. The "not found" raise comes before the first assignment and leaves the fields as they
    // were.
    ID = q.value(0).toLongLong();
    NumFabricacao = q.value(1).toString();
    NumECF = q.value(2).toInt();
    IdentNacional = q.value(3).toString();
    LetraMFAdicional = q.value(4).toString();
    Tipo = q.value(5).toString();
    Marca = q.value(6).toString();
    Modelo = q.value(7).toString();
    VersaoSB = q.value(8).toString();
    DataInstalacaoSB = q.value(9).toDate();
    HoraInstalacaoSB = q.value(10).toTime();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TInfoECF.BuscarValoresBD"), e));
  }
}
