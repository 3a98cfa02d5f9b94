/*
 * Passes typed reads and writes by name to one IConfigSAT storage, owned by TSatConfig and shared
 * by its parts, and keeps the single TConfigSATBlo through which callers reach them.
 */
#include "sat/uConfigSAT.h"

#include "core/UFuncoesBanco.h"

namespace uConfigSAT {

int TParteConfig::Inteiro(const char* Nome) const { return fArmazem.Ler(QLatin1String(Nome)).toInt(); }
QString TParteConfig::Texto(const char* Nome) const { return fArmazem.Ler(QLatin1String(Nome)).toString(); }
bool TParteConfig::Logico(const char* Nome) const { return fArmazem.Ler(QLatin1String(Nome)).toBool(); }
void TParteConfig::Gravar(const char* Nome, const QVariant& Valor) { fArmazem.Gravar(QLatin1String(Nome), Valor); }

// The order matters: the base binds to the storage while Armazem still owns it, then ownership
// moves, then the parts bind through fArmazemProprio, which must therefore stay declared before
// them.
TSatConfig::TSatConfig(std::unique_ptr<IConfigSAT> Armazem)
    : TParteConfig(*Armazem), fArmazemProprio(std::move(Armazem)), fRede(*fArmazemProprio), fImpressao(*fArmazemProprio) {}

}  // namespace uConfigSAT

namespace {
std::unique_ptr<TConfigSATBlo>& Slot() {
  static std::unique_ptr<TConfigSATBlo> instancia;
  return instancia;
}
}  // namespace

TConfigSATBlo::TConfigSATBlo(QSqlDatabase Conexao)
    : fSat(std::make_unique<uConfigSAT::TSatConfig>(std::make_unique<TConfigSATArmazenado>(Conexao))) {}

TConfigSATBlo& TConfigSATBlo::GetInstance(QSqlDatabase Conexao) {
  if (!Slot()) Slot().reset(new TConfigSATBlo(Conexao));
  return *Slot();
}

// References taken from GetInstance or Sat() dangle after this; the next GetInstance builds a new
// instance on its own connection.
void TConfigSATBlo::DeleteInstance() { Slot().reset(); }

QString CnpjSoftwareHouse(const QString& CNPJEmitente, QSqlDatabase Conexao) {
  // The test software house of the tax authority's homologation.
  const QString padrao =
      GetConfig(QStringLiteral("SoftwareHouse"), QStringLiteral("CNPJ"), QStringLiteral("16716114000172"), Conexao)
          .toString();
  const QString pares =
      GetConfig(QStringLiteral("SoftwareHouse"), QStringLiteral("CNPJEmitentes"), QString(), Conexao).toString();
  for (const QString& par : pares.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype igual = par.indexOf(QLatin1Char('='));
    // Pairs without "=" or without an emitter are skipped, and the first match wins: "A=1; B = 2"
    // gives "2" for "B".
    if (igual > 0 && par.left(igual).trimmed() == CNPJEmitente) return par.mid(igual + 1).trimmed();
  }
  return padrao;
}
