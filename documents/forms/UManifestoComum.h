#pragma once
// What the manifest screens share: the lists of states, body and wheelset
// kinds and owner kinds with the codes they store, the status texts, the
// lookup lists they show (through the service screens' replaceable hook),
// the clock of the emission and cancellation checks, the owner and previous
// vehicle picks of the traction vehicle and the trailers, and the taking of
// the next MDF-e number of an AIDF.

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>

class QComboBox;
class QWidget;
class TQuery;

enum class TTipoCidade { tcCarregamento, tcDescarregamento };
enum class TTipoLacre { tlExterno, tlInterno };

namespace TelasManifesto {

// The 27 state codes, AC .. TO, in the order of the lists.
const QStringList& Estados();
// The same states as "[SP] São Paulo".
const QStringList& EstadosComNome();
// "Não Aplicável" .. "Sider": tpCar = position as two digits.
const QStringList& Carrocerias();
// "Truck" .. "Outros": tpRod = position + 1 as two digits.
const QStringList& Rodados();
// "TAC Agregado", "TAC Independente", "Outros": tipoProp = position.
const QStringList& Proprietarios();
// "[M] Montando", "[A] Emitido", "[E] Encerrado", "[C] Cancelado".
const QStringList& Situacoes();
// The text of a status letter ("Montando"); empty for an unknown one.
QString TextoSituacao(const QString& letra);

// A position as the two digits stored ("00"); empty for none.
QString DoisDigitos(int posicao);
// The position of a stored two-digit code (or a number); -1 when none.
int PosicaoDoCodigo(const QString& codigo, int deslocamento);
// The combo's choice: the item for the position, none when out of range.
void Selecionar(QComboBox* combo, int posicao);
// A whole number typed into an editor; "-1" and anything else count as none.
bool Inteiro(const QString& texto, int* valor = nullptr);

// The clock of the list and its dialogs; the machine's when unset.
std::function<QDateTime()>& Relogio();
QDateTime Agora();

// A lookup list titled `titulo` over the statement (markers "%%", the
// parameters bound by name, the columns `ocultas` hidden): true with the
// chosen row's columns, by title, in `linha`.
bool Escolher(QWidget* pai, QSqlDatabase conexao, const QString& titulo, const QStringList& sql,
              const QVariantMap& parametros, QVariantMap& linha, const QStringList& ocultas = {});

// "Lista auxiliar de Pessoas": the carriers that may own a vehicle.
bool EscolherProprietario(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The owner chosen into the vehicle row (in edit): idPessoa, razaoSocial,
// cpfCnpj, rgIe (only for a 14-character document), ufPes from the column
// `colunaUF`, rntc.
void AplicarProprietario(TQuery& veiculo, const QVariantMap& linha, const QString& colunaUF);
// The previous vehicles of kind "T" ("Lista auxiliar de Veículos") or "R"
// ("Lista auxiliar de Reboques"), one per plate.
bool EscolherVeiculo(QWidget* pai, QSqlDatabase conexao, bool reboque, QVariantMap& linha);
// The chosen vehicle into the row (in edit): its own columns, and its owner
// with tipoProp when it has one (otherwise the row's owner stays).
void AplicarVeiculo(TQuery& veiculo, const QVariantMap& linha, bool reboque);
// The vehicle row has an owner (idPessoa not 0).
bool TemProprietario(const TQuery& veiculo);
// Clears the owner of the vehicle row (in edit).
void LimparProprietario(TQuery& veiculo);
// The owner check box's rule: ticked enables the owner button and the
// owner-kind list (filled when empty); unticked disables both, empties the
// list and clears the owner of the vehicle row (put in edit).
void RegraProprietario(bool ligado, QWidget* botao, QComboBox* tipos, TQuery* veiculo);

// The next number of the AIDF (its ultimoNumero + 1, a missing one counting
// as 0), written back at once without commit, only over the number read: a
// row another station changed in between is left alone and the taking
// raises "A AIDF foi alterada por outra estação. Tente novamente.".
int TomarNumeroMDF(QSqlDatabase conexao, std::int64_t idAidf);
// The same from the number already read (null: none yet).
int TomarNumeroMDF(QSqlDatabase conexao, std::int64_t idAidf, const QVariant& lido);

}  // namespace TelasManifesto
