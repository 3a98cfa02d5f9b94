#pragma once
// What the two NF-e emitters over an outside program's folders share: the
// pause between two looks at the answer folder and the clock of the file
// names (both replaceable, so that a test runs a 150-second wait in
// milliseconds), the polling loop, the status window held for the span of
// an operation, the voiding request's checks and identifier, and the
// reading of the outside program's text answers.

#include "core/uReturnCustom.h"
#include "dfe/nfe/pcnConversaoNFe.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class TVOZaNFe;

namespace EmissorArquivo {

// The pause between two looks (default: the thread sleeps) and the clock
// (default: the machine's local time).  Each Trocar… returns the one it
// replaces; an empty function restores the default.
using TEspera = std::function<void(int ms)>;
using TRelogio = std::function<QDateTime()>;
TEspera TrocarEspera(TEspera espera);
TRelogio TrocarRelogio(TRelogio relogio);
QDateTime Agora();

// Looks up to vezes times, pausing intervaloMs between two looks; true as
// soon as olhar says it found what it waited for, false when the looks
// ran out.
bool Sondar(int vezes, int intervaloMs, const std::function<bool()>& olhar);

// A folder of the company record joined with a name (a separator added
// when the folder has none) and whether the folder exists.
QString Caminho(const QString& pasta, const QString& nome);
bool PastaExiste(const QString& pasta);
// Removes a file an earlier attempt may have left (nothing when absent).
void Apagar(const QString& arquivo);

// "yyyymmdd" + "T" + "hhnnss" of the clock.
QString Carimbo(const QDateTime& momento);
// "yyyy-mm-ddThh:mm:ss" with the time zone's offset ("-03:00").
QString DataHoraEvento(const QDateTime& momento);

// A key that can name the exchange files: exactly 44 digits.
bool ChaveValida(const QString& chave);

// The CNPJ trimmed and without punctuation.
QString CnpjLimpo(const QString& cnpj);
// The first failing check of a voiding request, empty when all pass.
QString ChecarInutilizacao(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                           int ANumeroInicial, int ANumeroFinal);
// "ID" + state code of the company's city + two-digit year + clean CNPJ +
// model + series in 3 digits + first and last number in 9 digits each.
QString IdInutilizacao(const QString& cnpjLimpo, const QDateTime& momento, int AModelo, int ASerie,
                       int ANumeroInicial, int ANumeroFinal);
// The first failing check of a cancel or a correction letter of the loaded
// notes, empty when all pass.
QString ChecarCancelamento(int notas, const QString& motivo);
QString ChecarCartaCorrecao(int notas, int nSeqEvento, const QString& texto);

// The whole text of an answer of the outside program (a regular file under
// the cap of outside files), read as UTF-8 with its HTML entities decoded.
QString LerTextoResposta(const QString& arquivo);
// A value of an answer with its HTML entities decoded.
QString DecodificarEntidades(const QString& texto);

// The component's status for the span of an operation: shown when made,
// hidden (idle) when the operation ends, however it ends.
class TStatusOperacao {
 public:
  explicit TStatusOperacao(TVOZaNFe& nfe) : fNFe(nfe) {}
  ~TStatusOperacao();
  TStatusOperacao(const TStatusOperacao&) = delete;
  TStatusOperacao& operator=(const TStatusOperacao&) = delete;
  void Mostrar(TStatusVOZaNFe status);

 private:
  TVOZaNFe& fNFe;
};

}  // namespace EmissorArquivo
