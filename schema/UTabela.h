#pragma once
// The model of the database: tables, columns, indexes, foreign keys and the
// guarded maintenance steps.  Nothing here talks to the server; the schema
// builder (UDB) walks these objects and the MySQL adapter (USGDB) turns them
// into statements.
//
// SQL text of the steps uses the placeholder ":schema" for the database name;
// it stays in the text until the adapter runs it.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Column types; the MySQL words are in USGDB.
enum TTipo {
  tpInteger,
  tpString,
  tpBigInt,
  tpFloat,
  tpDecimal,
  tpBool,
  tpDate,
  tpTime,
  tpText,
  tpMediumText,
  tpSmallInt,
  tpTinyInt,
  tpDateTime,
  tpTimeStampUp,
  tpLogBlob,
  tpLongText
};

// Null rule: Nulo (no clause), NaoNulo (NOT NULL), AutoInc (NOT NULL AUTO_INCREMENT).
enum class TObrigatoriedade { Nulo, NaoNulo, AutoInc };

enum TIndexKind { ikIndex, ikUnique };

// Referential action of a foreign key.
enum class TOption { NoAction, Cascade, SetNull, Restrict, SetDefault };

// Phase of the schema build in which a maintenance step runs.
enum TOrdemExecucao { oeAntesDasTabelas, oeDepoisDasTabelas, oeAntesDasFK, oeDepoisDasFK, oePorUltimo };

class TCampo {
 public:
  QString Nome;
  TTipo Tipo = tpInteger;
  int Tamanho = 0;       // length of a string, precision of a decimal
  qint8 Decimais = 0;    // scale of a decimal
  bool SemSinal = false;
  TObrigatoriedade Obrigatoriedade = TObrigatoriedade::Nulo;
  QString ValorPadrao;   // empty: no default
  QString Comentario;    // empty: none
  bool ChavePrimaria = false;
};

class TIndice {
 public:
  QString Nome;
  QString Tabela;
  TIndexKind IndexKind = ikIndex;
  QStringList Campos;
  QString Campo;  // the column added last

  void AddCampo(const QString& campo);
};

class TPar {
 public:
  QString CampoMestre;
  QString CampoDetalhe;
};

class TChaveEstrangeira {
 public:
  QString Nome;
  QString TabelaMestre;
  QString TabelaDetalhe;
  std::vector<std::unique_ptr<TPar>> Pares;
  TPar* Par = nullptr;  // the pair added last
  TOption OnDelete = TOption::NoAction;
  TOption OnUpdate = TOption::NoAction;

  // Appends the pair (a new empty one when none is given) and makes it Par.
  TPar& AddPar(std::unique_ptr<TPar> par = nullptr);
};

// The statements of a step, in order.  A generated step may leave them to
// be made the first time anything asks for them (its long texts are then
// made only by a build that runs or inspects the step).
class TComandosExtras {
 public:
  using Lista = std::vector<std::unique_ptr<QStringList>>;
  using Gerador = std::function<void(Lista&)>;

  size_t size() const { return Lista_().size(); }
  bool empty() const { return Lista_().empty(); }
  Lista::const_iterator begin() const { return Lista_().begin(); }
  Lista::const_iterator end() const { return Lista_().end(); }
  const std::unique_ptr<QStringList>& operator[](size_t i) const { return Lista_()[i]; }
  const std::unique_ptr<QStringList>& back() const { return Lista_().back(); }
  const std::unique_ptr<QStringList>& front() const { return Lista_().front(); }
  void push_back(std::unique_ptr<QStringList> comando) { Lista_().push_back(std::move(comando)); }
  // The statements are made by gerar when first asked for (after any already added).
  void Adiar(Gerador gerar) {
    Lista_();
    FGerar = std::move(gerar);
  }

 private:
  Lista& Lista_() const {
    if (FGerar) {
      const Gerador gerar = std::move(FGerar);
      FGerar = nullptr;
      gerar(FLista);
    }
    return FLista;
  }
  mutable Lista FLista;
  mutable Gerador FGerar;
};

class TExtras {
 public:
  explicit TExtras(bool aSincronizar);
  TExtras(const TExtras&) = delete;
  TExtras& operator=(const TExtras&) = delete;

  QString Nome;
  TOrdemExecucao OrdemExecucao = oeAntesDasTabelas;
  QStringList SQLConsulta;
  QString CampoRetConsulta;
  QString Igualdade;
  TComandosExtras SQLsExecucao;
  QStringList* SQLExecucao = nullptr;  // the statement started last (of those made so far)
  bool Sincronizar = false;

  // Starts a statement (a new empty one when none is given) and makes it SQLExecucao.
  QStringList& AddSQLExecucao(std::unique_ptr<QStringList> sqlExecucao = nullptr);
};

// Splits a block of SQL text at its line breaks (CR LF, LF or CR) into lines.
QStringList LinhasSQL(const QString& texto);

class TTabela {
 public:
  explicit TTabela(int pVersao);

  QString Nome;
  QString Comentario;
  std::vector<std::unique_ptr<TCampo>> Campos;
  std::vector<std::unique_ptr<TIndice>> Indices;
  std::vector<std::unique_ptr<TChaveEstrangeira>> ChavesEstrangeiras;
  std::vector<std::unique_ptr<TExtras>> Extras;

  int Versao() const { return FVersao; }
  // Writing the revision adds to it: a table of revision 14 given 1 becomes 15.
  void SetVersao(int valor) { FVersao += valor; }

  TCampo& AddCampo(const QString& Nome, TTipo Tipo, int Tamanho, qint8 Decimais, const QString& ValorPadrao,
                   bool SemSinal, TObrigatoriedade Obrigatoriedade, bool ChavePrimaria,
                   const QString& Comentario = {});

  // Short forms for the table definitions.
  TIndice& AddIndice(const QString& nome, TIndexKind tipo, std::initializer_list<QString> campos);
  // Pairs are (detail column, master column).
  TChaveEstrangeira& AddChaveEstrangeira(const QString& nome, const QString& tabelaMestre,
                                         std::initializer_list<std::pair<QString, QString>> pares,
                                         TOption onUpdate, TOption onDelete);
  // A step created with Sincronizar on and an empty Nome; each statement is a
  // block of text split at its line breaks.
  TExtras& AddExtras(TOrdemExecucao ordem, const QString& consulta, const QString& campoRetorno,
                     const QString& igualdade, std::initializer_list<QString> comandos);

 private:
  int FVersao = 0;
};

// A new table of the program's model with its revision and name: how every
// table definition starts.
inline std::unique_ptr<TTabela> NovaTabela(int versao, const QString& nome) {
  auto t = std::make_unique<TTabela>(versao);
  t->Nome = nome;
  return t;
}
