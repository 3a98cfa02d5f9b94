#pragma once
// The program's whole database schema in one object.  The constructor
// registers the 100 table definitions with the schema builder (TDB) in a fixed
// order, each with its replication priority, and publishes the database
// version in VersaoBDGlobal.  CriarBD upgrades the database: it reads what the
// live database holds, prepares the clean-up scripts that remove what the
// descriptions no longer hold and the scripts that record the versions once
// the build is done, and runs the build.  ConfigInicial writes the first-run
// settings and InserirRegistros copies the reference rows (banks, fiscal
// codes, cities, countries) from a reference database on the same server.
//
// Upgrades are serialised between stations and processes by a named server
// lock (GET_LOCK) held for the whole build, so a build killed halfway frees
// it with its session and the next build completes the work.  A database
// that holds tables but none of the program's version rows is upgraded only
// when the clean-up would remove nothing the descriptions do not create
// again; otherwise the build stops before changing anything.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <memory>
#include <optional>
#include <vector>

#include "core/UConstantes.h"
#include "schema/UDB.h"

// VersaoBDGlobal (core/UConstantes.h), the program-wide database version of
// the descriptions (the builder's VersaoBD), is set by the constructor of
// TDefTarvECF.

// The live schema as read before a build starts; every clean-up script is
// made from it.  Names keep the letter case the server reports.
struct TEstadoBanco {
  struct Par {
    QString Tabela;
    QString Nome;
  };
  // A foreign key and the columns of the table it references.
  struct Referencia {
    QString Tabela;
    QString Nome;
    QString TabelaMestre;
    QStringList CamposMestre;
  };

  bool BancoExiste = false;
  // Whether the triggers were read (Triggers, TriggersForaDoModelo and the
  // catalogue's); a build reads them only when something may need them.
  bool GatilhosLidos = true;
  // A read of the clean-up failed: its part is empty and the scripts drop less.
  bool LeituraIncompleta = false;
  QList<Par> Triggers;            // (table, trigger)
  QList<Par> ChavesEstrangeiras;  // (table, constraint)
  QList<Par> Indices;             // unique indexes other than the primary key: (table, index)
  QList<Par> Campos;              // (table, column), view_produtos excluded
  QList<Referencia> Referencias;
  // Columns of the unique indexes ("table\nindex" in lower case) and of the
  // primary keys (table in lower case), lower case, in key order.
  QHash<QString, QStringList> CamposIndices;
  QHash<QString, QStringList> CamposChavePrimaria;
  // Every table and view of the database.
  QStringList Tabelas;
  // What the database clean-up reads: triggers, foreign keys and tables that
  // belong to no registered table.
  QList<Par> TriggersForaDoModelo;
  QList<Par> ChavesForaDoModelo;
  QStringList TabelasForaDoModelo;
  // MYSQL/VERSAO_BD* rows of configuracoes: key in upper case -> value.
  QHash<QString, QString> Versoes;
  // The catalogue as the schema adapter uses it, when it came with the same read.
  std::optional<TCatalogoSchema> Catalogo;
};

class TDefTarvECF {
 public:
  // The builder takes host, user, password, port and database name from the
  // connection, which is not owned and may be closed (the database need not
  // exist yet).
  TDefTarvECF(QSqlDatabase Conexao, bool Sincronizar);
  ~TDefTarvECF();
  TDefTarvECF(const TDefTarvECF&) = delete;
  TDefTarvECF& operator=(const TDefTarvECF&) = delete;

  // The schema builder; null once CriarBD has run.
  TDB* DadosTabela() const { return FDadosTabela.get(); }
  bool Sincronizar() const { return FSincronizar; }

  // Seconds a build waits for another station's build to end before it gives
  // up with "O banco de dados está sendo atualizado por outra estação...".
  int TempoEsperaBloqueio = 600;

  // The build of an existing database is followed by its comparison with
  // the model built from nothing (ConciliarEstrutura), which changes each
  // table's keys, indexes and columns in one statement and makes again only
  // the triggers whose body differs.  The clean-up of a table whose version
  // moved then takes off, in one statement, only the keys, unique indexes
  // and columns its description no longer names (and the triggers no step
  // makes), leaving its triggers and its other keys in place; the foreign
  // keys the tables that were there lack are left to the comparison.
  bool ConciliarComModelo = false;

  // Upgrades the database once; the builder is released at the end.  Errors
  // of the build itself propagate unchanged ("TDB.CriarDB:" ...).
  void CriarBD();

  // The steps of CriarBD, public for the tests: the live state, the guard
  // against databases the program did not create, and the preparation of the
  // maintenance scripts from a state.
  TEstadoBanco LerEstadoBanco() const;
  void VerificarBancoDoSistema(const TEstadoBanco& estado) const;
  void PrepararManutencao(const TEstadoBanco& estado);

  // The scripts (texts with ":schema" still in them).
  static std::unique_ptr<TExtras> ExtraVerificarVersao();
  std::unique_ptr<TExtras> ExtraLimpezaBanco(const TEstadoBanco& estado) const;
  // The table's script (tabela given) or the database's (doBanco).
  static std::unique_ptr<TExtras> ExtraSalvarVersao(const QString& tabela, int versao, bool doBanco);

  // The reads of the database clean-up, closed by the registered table names.
  QStringList SQLsLimpezaBanco() const;

  // The names of the two server locks of a database's build.
  static QString NomeBloqueio(const QString& banco);
  static QString NomeBloqueioDDL(const QString& banco);

  // The installation's default outgoing mailbox, written by ConfigInicial
  // (set by the installation before the first run; the password is kept as
  // the mail settings hold it, as typed).
  struct TCaixaPostalPadrao {
    QString Endereco = QStringLiteral("remetente@exemplo.com.br");
    QString Senha = QStringLiteral("mavorquide641");
    QString ServidorSMTP = QStringLiteral("smtp.exemplo.com.br");
  };
  static TCaixaPostalPadrao& CaixaPostalPadrao();
  // The reference database on the same server (a setting, so that tests and
  // installations may name another).
  static inline const QString kBaseReferenciaPadrao = QStringLiteral("base_sistema");

  // First run on the given connection (the data module's): when
  // InfoGeral/tpEmissao is not set, writes the first-run settings and copies
  // the reference rows in one transaction; an error rolls back what it wrote
  // and propagates.  The key of the shop's first till when the first run
  // ran (the station that ran it takes that till), 0 otherwise.
  static int ConfigInicial(QSqlDatabase conexao, const QString& baseReferencia = kBaseReferenciaPadrao);
  // The same first run begun now, on a session and a thread of its own, for
  // the database of conexao (just built: its rows are written while the rest
  // of the start goes on).  ConfigInicial on that database waits for it and
  // gives its result or raises its error; when that session could not be
  // opened, ConfigInicial runs the first run itself.
  // copiaEmCarga: as InserirRegistros's.
  static void AdiantarConfigInicial(const QSqlDatabase& conexao, const QString& baseReferencia,
                                    const QStringList& copiaEmCarga = {});
  // Waits for a first run begun ahead that no ConfigInicial took (the start
  // ended before its main window) and discards its result.
  static void EsperarConfigInicialAdiantada();
  // Copies the reference rows from baseReferencia when that database exists;
  // rows whose key already exists are skipped.  Errors propagate.
  // The tables of copiaEmCarga that TabelasDeCopiaEmCarga names are copied
  // with the session's unique and foreign-key checks off, so that an empty
  // table takes its rows through the server's bulk load.  Only for a
  // database without replication (its triggers would write with the checks
  // off) and for tables whose rows in baseReferencia have keys no two of
  // which are the same in this database (TBaseReferencia::Carregar's
  // chavesDistintas): on a repeated key that load drops every row of the
  // table instead of skipping the one.  The checks are on again afterwards.
  static void InserirRegistros(QSqlDatabase conexao, const QString& baseReferencia = kBaseReferenciaPadrao,
                               const QStringList& copiaEmCarga = {});
  // The tables whose copy may go through the bulk load at all: each one's
  // code is its only unique key, and it refers to no other table.
  static QStringList TabelasDeCopiaEmCarga();
  // The statements InserirRegistros runs, in order.
  static QStringList SQLsInserirRegistros(const QString& banco, const QString& baseReferencia);
  // What a new shop needs before its first sale, part of the first run:
  // when the chart of cash accounts is empty, a small chart (sales, till
  // supply and withdrawal, cash-count surplus and shortfall, till
  // expenses) with the settings that name its accounts; and a till ("CAIXA
  // 01") with the till control on when there is none.  The key of the shop's first till (0 when the
  // table has none).  Errors propagate.
  static int CaixaInicial(QSqlDatabase conexao);

 private:
  // ConfigInicial's work on conexao itself.
  static int ExecutarConfigInicial(QSqlDatabase conexao, const QString& baseReferencia,
                                   const QStringList& copiaEmCarga = {});
  void AdicionarTabelas();
  // What the live state holds of one table (its triggers, keys, unique
  // indexes, columns, and the keys of other tables that reference it).
  struct TEstadoDaTabela;
  std::unique_ptr<TExtras> ExtraLimpezaTabela(const TTabela& tabela, const TEstadoBanco& estado,
                                              const TEstadoDaTabela& daTabela, QSet<QString>& chavesRemovidas,
                                              std::unique_ptr<TExtras>& camposAdiados) const;
  // ExtraLimpezaTabela's statements when the comparison with the model follows (ConciliarComModelo).
  void LimpezaAntesDaConciliacao(TExtras& e, const TTabela& tabela, const TEstadoBanco& estado,
                                 const TEstadoDaTabela& daTabela, QSet<QString>& chavesRemovidas,
                                 std::unique_ptr<TExtras>& camposAdiados, bool roda) const;
  // The live columns of a table its description does not have, and those
  // of them a step of the definitions names (dropped at the end of the build).
  QList<const TEstadoBanco::Par*> ColunasForaDaDescricao(const TTabela& tabela, const TEstadoDaTabela& daTabela) const;
  QList<const TEstadoBanco::Par*> CamposAdiados(const TTabela& tabela, const TEstadoDaTabela& daTabela) const;
  bool TabelaSeraLimpa(const TTabela& tabela, const TEstadoBanco& estado) const;
  // Whether the build needs the live triggers: a clean-up may run (a
  // version differs or is missing) or a step's condition asks about a trigger.
  bool PrecisaDosGatilhos(const TEstadoBanco& estado) const;
  // What the steps' conditions ask of the catalogue: whether any asks
  // about a trigger, and the columns (table, column) whose attributes one asks about.
  void PerguntasDasCondicoes(bool& gatilhos, QList<QPair<QString, QString>>& colunasComAtributos) const;
  bool BancoSeraLimpo(const TEstadoBanco& estado) const;
  // The steps' conditions the schema adapter leaves to the server (none of
  // the forms it answers from its own reads).
  std::vector<const TExtras*> CondicoesDoServidor() const;
  const TTabela* TabelaRegistrada(const QString& nome) const;
  // The names of the registered tables, in lower case.
  QSet<QString> TabelasRegistradas() const;
  QString NomeBanco() const;

  bool FSincronizar;
  QSqlDatabase FConexao;
  std::unique_ptr<TDB> FDadosTabela;
  // Words of the table definitions' own steps (read when first needed): a
  // column they name is kept until the end of the build so that their data
  // moves can still read it.
  const QSet<QString>& PalavrasDosExtras() const;
  mutable QSet<QString> FPalavrasDosExtras;
  mutable bool FPalavrasLidas = false;
  // The triggers the steps of the definitions make (names in lower case).
  const QSet<QString>& GatilhosDosPassos() const;
  mutable QSet<QString> FGatilhosDosPassos;
  mutable bool FGatilhosLidos = false;
  // How many steps of each registered table (in order) are its definition's own.
  std::vector<size_t> FExtrasProprios;
};
