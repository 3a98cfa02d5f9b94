#pragma once
// The schema builder: holds the descriptions of all tables and the
// schema-wide maintenance steps, sums the database version from the table
// versions, generates the replication triggers that log every change of a
// replicated table into sql_sync, and runs the build through the MySQL
// adapter in a fixed order: database, tables, unique indexes, foreign keys,
// other indexes, with the steps slotted in by their phase.

#include "schema/USGDB.h"
#include "schema/UTabela.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

enum TTipoBD { bdMySQL };

enum TSincronizar { tsInsert, tsUpdate, tsDelete };

// Which triggers write to sql_sync (bit 0 insert, bit 1 update, bit 2 delete).
class TSincronizacao {
 public:
  TSincronizacao() = default;
  TSincronizacao(std::initializer_list<TSincronizar> valores) {
    for (TSincronizar v : valores) FBits |= 1u << unsigned(v);
  }
  bool Contem(TSincronizar v) const { return FBits & (1u << unsigned(v)); }
  unsigned Bits() const { return FBits; }

 private:
  unsigned FBits = 0;
};

// Extra statements a table definition wants inside its after-insert,
// after-update and before-delete triggers.
class TSQL {
 public:
  QStringList Insert;
  QStringList Update;
  QStringList Delete;
};

// The columns written as numbers (without quotes) in the row text.
bool TipoNumericoSync(TTipo tipo);
// The key columns of the row text: the first column, whether flagged or not,
// then every later column flagged ChavePrimaria.
std::vector<const TCampo*> CamposChaveSync(const TTabela& tabela);
// The SQL expression that turns the NEW or OLD row into the sql_sync text.
QString ExpressaoLinhaSync(const TTabela& tabela, TSincronizar tipo);
// The settings key (group "MYSQL") of a table's version: "VERSAO_BD_" and
// the table's name in upper case.
QString ChaveVersaoTabela(const QString& tabela);
// The trigger script of a replicated table.  Raises EArgumentOutOfRangeException
// for a table without columns.
std::unique_ptr<TExtras> GerarTriggers(const TTabela& tabela, int OrdemPrioridade, const TSQL* SQLAdicional,
                                       TSincronizacao Sincronizar);

class TDB {
 public:
  TDB() = default;
  ~TDB();
  TDB(const TDB&) = delete;
  TDB& operator=(const TDB&) = delete;

  QString Nome;
  TTipoBD TipoBD = bdMySQL;
  QString Senha;
  QString Host;
  QString Usuario;
  int Porta = 0;
  bool Sincronizar = false;
  // Whether the database exists, when the caller has just read it (under
  // the build's lock): the adapter then does not ask again.
  std::optional<bool> BancoExiste;
  // The database's catalogue, when the caller has just read it (under the
  // build's lock): the adapter starts from it instead of reading it.
  std::optional<TCatalogoSchema> Catalogo;
  // Values of the scripts' conditions the caller has just read (under the
  // build's lock): the adapter takes them as its own reads ahead.
  QHash<const TExtras*, QVariant> CondicoesLidas;
  // Tables (names in lower case) whose foreign keys the build does not add:
  // the comparison with the model that follows adds them, one statement
  // for each table (TDefTarvECF::ConciliarComModelo).
  QSet<QString> ChavesNaConciliacao;

  int VersaoBD() const { return fVersaoBD; }
  const std::vector<std::unique_ptr<TTabela>>& Tabelas() const { return FLstTabelas; }
  // Schema-wide steps, not tied to a table.
  std::vector<std::unique_ptr<TExtras>>& Extras() { return FLstExtras; }
  int CountTabela() const { return int(FLstTabelas.size()); }

  // Takes the table over, adds its revision to VersaoBD and, with replication
  // on and a priority above 0, appends its trigger script to its steps.
  TTabela& AddTabela(std::unique_ptr<TTabela> Tabela, int OrdemPrioridade, const TSQL* SQLAdicional,
                     TSincronizacao Sincronizar);
  // Runs the build; an error is raised again as "TDB.CriarDB:" + CR + message.
  void CriarDB();

 private:
  void ExtrasGerais(TOrdemExecucao ordem);
  void ExtrasDasTabelas(TOrdemExecucao ordem);

  std::unique_ptr<ISGDB> FSGDB;
  int fVersaoBD = 0;
  std::vector<std::unique_ptr<TTabela>> FLstTabelas;
  std::vector<std::unique_ptr<TExtras>> FLstExtras;
};
