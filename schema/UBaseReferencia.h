#pragma once
// The reference database that the first run copies from (banks, CFOPs,
// cities, CNAEs, NCMs, countries; TDefTarvECF::InserirRegistros), built on the
// server from the public tables the program carries (UTF-8 CSV files, ";"
// separated, one header row, a field quoted only when it holds ";" or "\"").
//
// The database holds the eleven tables InserirRegistros reads, with the
// columns and sizes of the program's own tables, and a table
// "carga_referencia" that records the load: a database without that table
// belongs to the installation and is never touched; one whose load did not
// end (or was made from older files) is loaded again from the start.  Loads
// of several stations are serialised by a named server lock.
//
// What the files give:
//   bancos       municipal COMPE code, name (the short name when the name is
//                longer than the column)
//   cfops        the document codes (group headings left out), no nature of
//                operation, stock flag 0
//   cidades      IBGE code, UF, official name
//   cnaes        subclass code, description
//   ncm          code, official text, tax percentages 0
//   paises       BACEN code, name
//   csts         the ICMS CSTs ("0" and the code: "000", "060"), the CSOSNs
//                and the PIS/COFINS CSTs the NF-e schema admits, with the
//                schema's own description of each, the taxes and directions
//                it applies to; whether it is taxed (tributavel) left NULL
// cest, contas_caixa, cps and nat_receita are created empty.  A text longer
// than its column is cut to the column's size.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <thread>

class TBaseReferencia {
 public:
  // The folder of the program's own copy of the files (a resource folder).
  static inline const QString kPastaPadrao = QStringLiteral(":/referencia");
  // Raised with the version when the files change, so that a database loaded
  // from older files is loaded again.
  static constexpr int kVersaoDados = 2;

  // The name of the reference database: the installation setting
  // TARV_BASE_REFERENCIA of the environment, "base_sistema" by default.
  static QString Nome();

  // Builds or completes the reference database baseReferencia on the server
  // of conexao (through a session of its own; conexao's transaction is not
  // touched), from the files of pasta.  True when it loaded, false when it
  // was complete already or belongs to the installation.  Errors raise with
  // a Portuguese message (the server's text after a line break).
  // chavesDistintas, when given, receives the tables this load filled whose
  // keys are all distinct codes of digits (no two of them the same key in
  // any column that holds them whole).
  static bool Carregar(const QSqlDatabase& conexao, const QString& baseReferencia, const QString& pasta = kPastaPadrao,
                       QStringList* chavesDistintas = nullptr);

  // The records of a CSV text as described above (header row included), each
  // field decoded (the load itself decodes only the fields it asks for).
  static QList<QStringList> LerCSV(const QByteArray& dados);
};

// A Carregar run on a thread of its own, while the caller goes on with other
// work (the company's schema build): the thread makes its own connection,
// with the server and login of conexao, and closes and removes it before it
// ends.  Esperar gives what Carregar gave, or raises what it raised; the
// destructor waits for the thread when Esperar was not called.
class TCargaReferenciaParalela {
 public:
  TCargaReferenciaParalela(const QSqlDatabase& conexao, const QString& baseReferencia,
                           const QString& pasta = TBaseReferencia::kPastaPadrao);
  ~TCargaReferenciaParalela();
  TCargaReferenciaParalela(const TCargaReferenciaParalela&) = delete;
  TCargaReferenciaParalela& operator=(const TCargaReferenciaParalela&) = delete;

  bool Esperar();
  // After Esperar: the tables the load filled with distinct keys (Carregar's chavesDistintas).
  const QStringList& TabelasDeChavesDistintas() const { return fChavesDistintas; }

 private:
  std::thread fLinha;
  QStringList fChavesDistintas;
  bool fCarregou = false;
  bool fFalhou = false;
  QString fErro;
};
