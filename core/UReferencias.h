#pragma once
// What points at a row: the rows of other tables that name a row of a main
// table (accounts and sales at a person, cash-book lines at a till or an
// account, items at a stock place, customers at a price table...), whether
// or not a foreign key of the server guards them.  A row that other rows
// point at is not deleted, by any list or object: the refusal says in
// Portuguese what points at it.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <vector>

// One kind of row that points at a row of another table.
struct TReferencia {
  const char* Tabela;      // the table pointed at
  const char* Coluna;      // its column that is named
  const char* Filha;       // the table that points
  const char* ColunaFilha; // the column of Filha that holds the value
  const char* Singular;    // "conta"
  const char* Plural;      // "contas"
  // A further condition on Filha (the program's own text), or nullptr.
  const char* Condicao = nullptr;
};

// The kinds of rows that point at a row of tabela, in the order the refusal
// names them (empty for a table nothing points at).
std::vector<TReferencia> ReferenciasDe(const QString& tabela);

// A foreign key of the program's model: Filha.ColunaFilha holds the value
// of Tabela.Coluna.
struct TChaveDoModelo {
  QString Tabela, Coluna, Filha, ColunaFilha;
};
using TChavesDoModelo = std::function<std::vector<TChaveDoModelo>()>;
// Installs where the model's foreign keys come from (app's wiring: the
// schema's table definitions), read once; gives back the one it replaces.
// Every key the model has is counted by MotivoParaNaoApagar besides the
// list above, so that a new key is never missed.
TChavesDoModelo DefinirChavesDoModelo(TChavesDoModelo chaves);
// The model's keys that point at tabela (none while nothing is installed).
std::vector<TChaveDoModelo> ChavesDoModeloPara(const QString& tabela);

// Why a row of tabela may not be deleted: "A pessoa tem 2 contas e 1 venda
// e não pode ser apagada.", a fiscal document the authority has (it is
// cancelled instead), or empty when the row may go.  valorDe
// gives the row's value of a column of its own (as it was read).  Raises the
// server's error of a count.
QString MotivoParaNaoApagar(QSqlDatabase conexao, const QString& tabela,
                            const std::function<QVariant(const QString& coluna)>& valorDe);
