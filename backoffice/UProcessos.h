#pragma once
// Internal processes: tasks one operator opens for another, made of numbered
// items with deadlines, with a history of every step (tables processos,
// processos_itens, processos_historico, arquivos).  Nothing of a process's
// state is stored: it follows from the history codes and the items'
// conclusion dates.
//
// History codes: 1 "Criação", 2 "Visualização", 3 "Encerramento",
// 4 "Atualização".  Codes 1, 2 and 3 appear at most once per process.
//
// The rules below write on the given connection (the shared one, which does
// not commit by itself) and commit when they change something; codes and
// dates reach the statements as bound values or literals built from dates,
// never typed text.

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>

namespace Processos {

enum THistorico { hCriacao = 1, hVisualizacao = 2, hEncerramento = 3, hAtualizacao = 4 };

// The entries of the maintenance screen's state box, in this order.
enum class TEstado { Todos, Pendentes, EmAberto, Conferido, Encerrado };
const QStringList& ItensEstado();

// The process list in lines: "SELECT pr.*," ... "WHERE (1=1)", the filter
// line (index LinhaFiltro, "AND " + condicao when given), " ORDER BY
// pr.idProcesso" and an empty line.  Creator and owner are inner joins (a
// process without owner is in no list); the owner's sectors are a left join
// (one row per sector).
QStringList SQLProcessos(const QString& condicao = QString());
constexpr int LinhaFiltro = 12;
// The derived values as SQL expressions on the process alias pr.
QString SQLAbertura();
QString SQLEncerramento();
QString SQLFimDoPrazo();

// The condition of a state entry (empty for "Todos"); the period applies to
// the opening date of "Em aberto", "Conferido" and "Encerrado".
QString CondicaoEstado(TEstado estado, const QDate& inicio, const QDate& fim);
// Whether the period pickers apply to the state.
bool EstadoComPeriodo(TEstado estado);
// The maintenance filter: state condition and, for idProprietario > 0, the owner.
QString FiltroManutencao(TEstado estado, const QDate& inicio, const QDate& fim, std::int64_t idProprietario);
// The creation list's filter: the creator, a history entry dated in the
// period and, for idProprietario > 0, the owner.
QString FiltroCriacao(std::int64_t idCriador, const QDate& inicio, const QDate& fim, std::int64_t idProprietario);

// How a process row is drawn.
enum class TCor { Normal, Encerrado, Atrasado };
TCor CorProcesso(bool encerrado, const QVariant& fimDoPrazo, const QDate& hoje);

// The operator who receives a new process: the active operator taking part
// in the distribution (in that sector when idSetor > 0) with the fewest
// processes (closed ones included).  Id 0 and an empty login when none does.
struct TOperador {
  std::int64_t id = 0;
  QString login;
};
TOperador Distribuir(QSqlDatabase conexao, std::int64_t idSetor);

// Whether the process has a history entry of that code.
bool TemHistorico(QSqlDatabase conexao, std::int64_t idProcesso, int status);
// Appends a history entry (no commit); returns its key.
std::int64_t AnotarHistorico(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador, int status,
                             const QString& descricao);
// The creation entry when the process has none (no commit).
void HistoricoCriacao(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador);

// The next item number: the highest of the process plus one.
int ProximoItem(QSqlDatabase conexao, std::int64_t idProcesso);

// "Marcar como lido": a code-2 entry "Leitura do processo" unless there is
// one; commits.  False when the process was read already.
bool MarcarComoLido(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador);
// Concludes an open item and notes "Concluído item N"; commits.  False when
// it was concluded already (its date stays).
bool ConcluirItem(QSqlDatabase conexao, std::int64_t idProcessoItem, std::int64_t idOperador);
// Reopens the item (also when it was open), notes "Reaberto item N" and
// removes the closing entry; commits.  True when a closing entry went.
bool ReabrirItem(QSqlDatabase conexao, std::int64_t idProcessoItem, std::int64_t idOperador);
// Whether every item of the process is concluded (true without items).
bool ItensConcluidos(QSqlDatabase conexao, std::int64_t idProcesso);
// The closing entry unless there is one; commits.  Raises "Um ou mais itens
// não foram concluídos" (nothing written) while an item is open.
void Encerrar(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador);
extern const char* const kItensAbertos;

// The largest attached file the server takes in one statement: its
// max_allowed_packet (read on the connection) less kFolgaDoComando for the
// rest of the statement.
constexpr qint64 kFolgaDoComando = 64 * 1024;
qint64 MaiorArquivo(QSqlDatabase conexao);
// Why a file of that size cannot be stored (empty when it can), naming both sizes.
QString MotivoArquivoGrande(qint64 tamanho, qint64 maior);
// The name as arquivos can store it: characters outside the column's
// character set (emoji and other characters beyond three bytes) become "_";
// trocado tells whether any did.
QString NomeArmazenavel(const QString& nome, bool* trocado = nullptr);
// A code-4 entry with the text and, when nomeArquivo is not empty, one
// attached file (its name without folder, made storable and cut to 50
// characters): both or neither (a file past MaiorArquivo is refused before
// anything is sent, naming the sizes); no commit.
std::int64_t InserirHistorico(QSqlDatabase conexao, std::int64_t idProcesso, std::int64_t idOperador,
                              const QString& descricao, const QString& nomeArquivo, const QByteArray& conteudo);
// The file of a history entry; false when it has none or its name is empty.
bool ArquivoDoHistorico(QSqlDatabase conexao, std::int64_t idProcessoHistorico, QString& nome, QByteArray& conteudo);
// The name a stored file is proposed under: no folder part, no "..".
QString NomeProposto(const QString& nomeGuardado);

// Deletes the processes closed before one year back (by the date of the
// closing entry), with their items, history and files; commits.  Returns
// how many went.
int ApagarProcessos(QSqlDatabase conexao);

// The lookups: base processes ("Busca" of the base list, "Lista auxiliar de
// Descrições"), items of a process, owners and customers.
QStringList SQLBuscaProcessosBase();
QStringList SQLDescricoesBase();
QStringList SQLBuscaItens(std::int64_t idProcesso);
QStringList SQLResponsaveis(std::int64_t idSetor);
QStringList SQLClientesProcesso();
// The maintenance search with the filter's conditions.
QStringList SQLBuscaProcessos(const QString& condicao);
// Active users (tipo "U", status 0) of a sector (every sector when 0), by display name.
QString SQLOperadoresDoSetor(std::int64_t idSetor);

}  // namespace Processos
