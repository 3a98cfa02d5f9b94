#pragma once
// The MySQL schema adapter: the only code that sends data-definition
// statements to the server when the database is created or upgraded.  It
// reads what the company database already holds from information_schema and
// adds what the model describes and the database lacks; it never changes or
// removes an existing column, index or foreign key.  With replication on,
// each statement it runs is also recorded in sql_sync for the other stores.

#include "schema/UTabela.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"  // LiteralSQL

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSet>

#include <vector>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// A statement the server refused; Codigo is the server's error number (0 when
// the error came from the client side).
class ESQLErro : public Exception {
 public:
  ESQLErro(const QString& mensagem, int codigo) : Exception(mensagem), Codigo(codigo) {}
  int Codigo;
};

// Raised by the test hook TMysql::PararAposComando.
class EConstrucaoInterrompida : public Exception {
 public:
  using Exception::Exception;
};

// The catalogue of a database as the adapter uses it, read by its caller
// (under the build's lock, just before the build): the columns with the
// attributes of AtributosColuna() in order, every foreign key, index and
// trigger, each as (table, name).
struct TCatalogoSchema {
  struct Coluna {
    QString Tabela, Nome;
    // ExpressaoAtributosColuna() as read; empty when the caller left this
    // column's attributes out (the server then answers questions about them).
    QString Atributos;
  };
  QList<Coluna> Colunas;
  QList<QPair<QString, QString>> ChavesEstrangeiras, Indices, Gatilhos;
  // Whether Gatilhos was read: when not, the server answers every question
  // about a trigger.
  bool GatilhosLidos = true;
  // The rows of the MYSQL group of configuracoes whose key starts with
  // VERSAO, (key, value), when they came with the same read.
  std::optional<QList<QPair<QString, QString>>> Versoes;
};

// The attributes of a column that the scripts' conditions ask about, in the
// order a catalogue read takes them.
const QStringList& AtributosColuna();
// The attributes of a column in one text of a catalogue read (each NULL as
// "N", each value as its length in characters, ":" and the value), and the
// i-th attribute taken back from such a text (null for a NULL).
QString ExpressaoAtributosColuna();
QVariant AtributoColuna(const QString& atributos, int i);

// The operations the schema builder (UDB) calls, in the builder's order.
class ISGDB {
 public:
  virtual ~ISGDB() = default;
  virtual void CriarDB(const QString& Nome) = 0;
  virtual void CriarTabela(const TTabela& Tabela) = 0;
  virtual void CriarChaveEstrangeira(const TChaveEstrangeira& ChaveEstrangeira) = 0;
  // The table's foreign keys the database lacks, all of them in one statement.
  virtual void CriarChavesEstrangeiras(const TTabela& Tabela) {
    for (const auto& fk : Tabela.ChavesEstrangeiras) CriarChaveEstrangeira(*fk);
  }
  virtual void ExecutaExtras(const TExtras& Extra) = 0;
  virtual void CriarIndice(const TIndice& Indice) = 0;
  virtual void CriaBackup() = 0;
  virtual void Commit() = 0;
  virtual void Finish() = 0;
  virtual void RefreshTabelasCampos() = 0;
  virtual void RefreshFK() = 0;
  virtual void RefreshIndices() = 0;
  virtual void SetVersaoBD(int valor) = 0;
  virtual void SetSincronizar(bool valor) = 0;
  // Every script of the build, in the order ExecutaExtras will get them: the
  // adapter may read their conditions ahead, several in one statement, as
  // long as each condition gives what it would give when its script comes.
  virtual void AnteciparCondicoes(const std::vector<const TExtras*>& Extras) { (void)Extras; }
  // Whether the database CriarDB gets exists, known by the caller: the
  // adapter may take it instead of reading it.
  virtual void SetBancoExistente(bool valor) { (void)valor; }
  // The catalogue of the database CriarDB gets, read by the caller: the
  // adapter may take it instead of reading it, until it changes the catalogue.
  virtual void SetCatalogo(const TCatalogoSchema& catalogo) { (void)catalogo; }
  // Values of scripts' conditions read by the caller on the database CriarDB
  // gets (under the build's lock, before the build), by script, as the
  // adapter would read them ahead (ColunasCondicoes): taken after
  // AnteciparCondicoes, until a statement that may change data runs.
  virtual void SetCondicoesLidas(const QHash<const TExtras*, QVariant>& valores) { (void)valores; }
};

// The MySQL words of a column type (with the size part where the type has one).
QString TipoMySQL(const TCampo& campo);
// The clause word of a referential action; SetDefault is written as Restrict.
QString AcaoMySQL(TOption opcao);
// The text in lower case, as QString::toLower() gives it, quicker for the
// plain ASCII names of a catalogue (a name already in lower case is shared,
// not copied).
QString MinusculoDeCatalogo(const QString& texto);
// Replaces every ":schema" (in any letter case) by the database name:
// back-quoted where it stands alone, as it is inside back-quotes or quotes.
QString TrocarSchema(const QString& sql, const QString& schema);
// Whether a maintenance statement's error lets the step go on: a duplicate
// column (1060) or index name (1061) left by a build stopped after that
// statement, a missing column or key (1091), or a missing foreign key
// dropped on an older server (1025 with "errno: 152" in the message).
bool ErroToleradoExtras(int codigo, const QString& mensagem);
// Test hook: when set, called with the database and the text of each
// statement the schema build's adapter, or the comparison with the model,
// has just run on the server, as the next statement would find it.
inline std::function<void(const QString& banco, const QString& sql)> ObservarComandoEstrutura;
// Takes the compression out of a connection's options (before it opens): the
// schema's own sessions read the catalogue and load tables on the server
// the station already reaches, where compressing costs more than it saves.
void SemCompressao(QSqlDatabase& db);
// Whether the text is a database name the adapter accepts: letters, digits,
// "_" and "$" only, at most 64 characters.
bool NomeSchemaValido(const QString& nome);

class TMysql : public ISGDB {
 public:
  // Opens the adapter's own connection on information_schema.
  TMysql(const QString& hostName, const QString& user, const QString& password, int port);
  ~TMysql() override;
  TMysql(const TMysql&) = delete;
  TMysql& operator=(const TMysql&) = delete;

  void CriarDB(const QString& Nome) override;
  void CriarTabela(const TTabela& Tabela) override;
  void CriarChaveEstrangeira(const TChaveEstrangeira& ChaveEstrangeira) override;
  void CriarChavesEstrangeiras(const TTabela& Tabela) override;
  void ExecutaExtras(const TExtras& Extra) override;
  void CriarIndice(const TIndice& Indice) override;
  void CriaBackup() override;
  void Commit() override;
  void Finish() override;
  void RefreshTabelasCampos() override;
  void RefreshFK() override;
  void RefreshIndices() override;
  void SetVersaoBD(int valor) override { fVersaoBD = valor; }
  void SetSincronizar(bool valor) override { fSincronizar = valor; }
  void AnteciparCondicoes(const std::vector<const TExtras*>& Extras) override;
  void SetBancoExistente(bool valor) override { fBancoExistente = valor; }
  void SetCatalogo(const TCatalogoSchema& catalogo) override;
  void SetCondicoesLidas(const QHash<const TExtras*, QVariant>& valores) override;
  // The select list that reads the conditions of the scripts ahead, one
  // column for each in order (the value of its column in its first row;
  // NULL when it has none or the value is NULL), comma-separated.
  static QString ColunasCondicoes(const std::vector<const TExtras*>& extras, const QString& schema);

  // The statement texts, ":schema" still in them.
  QString GetSqlCampo(const TCampo& campo) const;
  QStringList GetSqlCampos(const TTabela& tabela) const;
  QString GetSqlChavePrimaria(const TTabela& tabela) const;

  const QString& Schema() const { return FSchema; }

  // Test hook: when above 0, every adapter stops its build right after its
  // N-th statement has run on the server (the build raises
  // EConstrucaoInterrompida), leaving the database as a kill at that moment
  // would.  0: off.
  static inline std::atomic<int> PararAposComando{0};

 private:
  void Executar(const QString& sql);
  void GravarSqlSync(const QString& schema, const QString& sql);
  void Status(const QString& texto) const;
  // The pairs (table, name) of a read; colunaTabela says which column holds the table.
  QSet<QString> Ler(const QString& sql, int colunaTabela) const;
  // The value of the script's condition read ahead, when there is one that
  // still holds (no statement that may change data ran since it was read).
  bool CondicaoAntecipada(const TExtras& Extra, QString& valor);
  // Keeps a condition's value as read ahead; a NULL is read on its own in its turn.
  void GuardarCondicaoLida(const TExtras* extra, const QVariant& valor);
  // Reads the conditions of the scripts from position inicio on (at most
  // quantos) in one statement; false when that statement failed.
  bool LerCondicoes(size_t inicio, size_t quantos);
  // Tables and columns (with the attributes the scripts ask about), foreign
  // keys, indexes and triggers in one statement, into fCatalogo; false when
  // it failed (each set is then read on its own).
  bool LerCatalogoDeUmaVez();
  // The value of a condition the adapter answers from its own reads: a
  // version test of a table or of the database (from the MYSQL rows of
  // configuracoes) or a question about one column or trigger of the database
  // (from the catalogue), each read again only after a statement that may
  // have changed what it holds.  False when it cannot tell: the server decides.
  bool CondicaoLocal(const TExtras& Extra, QString& valor);
  bool LerVersoes();
  // Keeps one version row as read; false for a key the collation may take
  // for another (the server then decides).
  bool GuardarVersao(QString chave, const QString& valor);

 public:
  // What a condition asks, when it is one CondicaoLocal may answer.
  struct TFormaCondicao {
    enum TTipo { Nenhuma, Versao, Atributo, ContaColunas, ContaGatilhos, Constante } Tipo = Nenhuma;
    QString Chave, Numero;       // Versao: the key and the version (digits) it is compared with; Constante: the number
    bool NumeroComoTexto = false;  // Versao: compared as a quoted text
    QString Tabela, Nome;        // the table and the column, or the trigger
    int Campo = -1;              // Atributo: which of the attributes read
  };
  // Recognises the form of a condition (the text with ":schema" still in it).
  static TFormaCondicao FormaCondicao(const TExtras& Extra);

 private:
  static TFormaCondicao ReconhecerFormaCondicao(const QString& campoRet, const QString& sql);

 private:
  struct TCatalogo;
  static void AdicionarColuna(TCatalogo& c, const QString& tabela, const QString& nome, QString atributos);
  struct TCatalogo {
    int Geracao = -1;  // fMudancasCatalogo when read; -1: never
    QHash<QString, QSet<QString>> Campos;  // table -> its columns, lower case
    QSet<QString> FK, Indices;
    // table (exact name) -> column in lower case -> its attributes
    QHash<QString, QHash<QString, QString>> Colunas;
    QHash<QString, QStringList> NomesTabelas;  // lower case -> exact names
    QHash<QString, QStringList> Gatilhos;      // lower case -> exact names
    bool GatilhosConhecidos = true;            // false: Gatilhos was not read
    // The table of the last column added: its exact name, its key and its columns.
    QString UltimaTabela, UltimaChave;
    QHash<QString, QString>* UltimasColunas = nullptr;
    QSet<QString>* UltimosCampos = nullptr;
  };
  TCatalogo fCatalogo;
  QHash<const TExtras*, TFormaCondicao> fFormas;
  QHash<QString, QString> fVersoes;  // key (upper case) -> value
  int fVersoesGeracao = -1;          // fMudancasVersoes when read; -1: not read or unreadable
  int fMudancasVersoes = 0;          // statements run that may have changed the version rows
  bool fVersoesLegiveis = false;
  // The database was created by this build, and no trigger, routine, view or
  // key it made since may write the settings table: a statement that changes
  // rows of other tables leaves the version rows as they are.
  bool fBancoCriado = false;
  // The triggers of a database this build created, as its statements made
  // and dropped them (none when it was created); no value once a statement
  // ran that may have changed them otherwise: the server answers then.
  struct TGatilhoCriado {
    QString Nome, Tabela;  // exact names
  };
  std::optional<QList<TGatilhoCriado>> fGatilhosCriados;
  // Follows the triggers in fGatilhosCriados through a statement run (or
  // failed), told whether it only sets session values or only changes rows.
  void AcompanharGatilhos(const QString& sql, bool executado, bool soSessao, bool soDados);
  bool fCodigoGravaConfiguracoes = false;
  bool fVersoesSoVERSAO = false;     // fVersoes holds only the keys that start with VERSAO
  int fComandosDados = 0;     // statements run that may have changed data or the catalogue
  int fMudancasCatalogo = 0;  // statements run that may have changed the catalogue
  int fLeiturasLocais = 0;    // reads of the catalogue made for CondicaoLocal so far
  int fLeiturasVersoes = 0;   // reads of the version rows made for CondicaoLocal so far

  QString FSchema;
  QString FConnector;
  QString FHost, FUsuario, FSenha;
  int FPorta = 0;
  QHash<QString, QSet<QString>> FzqTabelasCampos;  // table -> its columns, lower case
  QSet<QString> FzqFK;             // "table\nconstraint", lower case
  QSet<QString> FzqIndices;        // "table\nindex", lower case
  int fVersaoBD = 0;
  bool fSincronizar = false;
  std::optional<bool> fBancoExistente;  // told by the caller; unknown: read
  bool fTabelaError = false;
  // FOREIGN_KEY_CHECKS is 0 in the adapter's session (new tables declared
  // with their foreign keys); set back to 1 before any other step.
  bool fChecagemChavesDesligada = false;
  void ReligarChecagemChaves();
  int fComandos = 0;  // statements run by this adapter
  // The conditions read ahead: the scripts in build order, the position of
  // each, and the values read since the last statement that may change data.
  std::vector<const TExtras*> fOrdemExtras;
  QHash<const TExtras*, size_t> fPosicaoExtra;
  QHash<const TExtras*, QString> fCondicoes;
  QSet<const TExtras*> fCondicoesSozinhas;  // read ahead as NULL: read again in their turn
  bool fAntecipar = false;      // off after a combined read failed
  bool fCopiaFeita = false;  // a copy of the database was made before the upgrade
  int fLeiturasCompletas = 0;  // combined reads so far that took every script left
  // fMudancasCatalogo at the last read of each catalogue set (-1: not read).
  int fComandosTabelasCampos = -1, fComandosFK = -1, fComandosIndices = -1;
};
