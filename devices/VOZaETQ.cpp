/*
 * Queues the commands of a label job and sends them as one block, while printer-specific text
 * comes from a replaceable language object. Element calls only append to the queue. Two flags, for
 * a label started and a label finished, decide where the start block goes and what Imprimir still
 * has to add. Imprimir completes an open label, passes the joined text through the language
 * object, sends it, and then empties the queue and resets both flags. Image uploads skip the queue
 * and go to the device directly. The base language supplies ordering, unit conversion and checks,
 * and refuses to build elements.
 */
#include "devices/VOZaETQ.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaETQEpl2.h"
#include "devices/VOZaETQPpla.h"
#include "devices/VOZaETQZplII.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>

using VOZaDeviceUtil::AnexarLog;
using VOZaDeviceUtil::DataHoraLog;
using VOZaDeviceUtil::DeAnsi;
using VOZaDeviceUtil::HoraLog;
using VOZaDeviceUtil::Legivel;
using VOZaDeviceUtil::ParaAnsi;

namespace {

QString SimNao(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The array size is deduced, so the bounds test follows the table by itself. Each table must list
// its names in enum order, because the enum value is the index. A value outside the table comes
// back as its number, so 7 in a table of five gives "7".
template <std::size_t N>
QString Nome(const char* const (&nomes)[N], int valor) {
  return valor >= 0 && static_cast<std::size_t>(valor) < N ? QString::fromLatin1(nomes[valor]) : QString::number(valor);
}

// Half to the even neighbour.
int ArredondarPar(double x) {
  const double piso = std::floor(x);
  const double resto = x - piso;
  double r = piso;
  // An exact half moves up only from an odd floor: 2.5 gives 2 and 3.5 gives 4. Negative values
  // follow the same rule, since -2.5 has floor -3 (odd) and becomes -2.
  if (resto > 0.5 || (resto == 0.5 && std::fmod(piso, 2.0) != 0.0)) r = piso + 1.0;
  return static_cast<int>(r);
}

}  // namespace

QString NomeModeloETQ(TVOZaETQModelo AValor) {
  static const char* const nomes[] = {"etqNenhum", "etqPpla", "etqPplb", "etqZPLII", "etqEpl2"};
  return Nome(nomes, AValor);
}
QString NomeOrientacao(TVOZaETQOrientacao AValor) {
  static const char* const nomes[] = {"orNormal", "or270", "or180", "or90"};
  return Nome(nomes, AValor);
}
QString NomeExibeCodigo(TVOZaETQBarraExibeCodigo AValor) {
  static const char* const nomes[] = {"becPadrao", "becSIM", "becNAO"};
  return Nome(nomes, AValor);
}
QString NomeTipoCodBarra(TVOZaTipoCodBarra AValor) {
  static const char* const nomes[] = {"barEAN13", "barEAN8",  "barSTANDARD", "barINTERLEAVED",
                                      "barCODE128", "barCODE39", "barCODE93", "barUPCA",
                                      "barCODABAR", "barMSI",   "barCODE11"};
  return Nome(nomes, AValor);
}

// ---------------------------------------------------------------- language base

TVOZaETQClass::TVOZaETQClass(TVOZaETQ& AOwner) : fpOwner(AOwner) {}
TVOZaETQClass::~TVOZaETQClass() = default;

int TVOZaETQClass::ConverterUnidade(TVOZaETQUnidade UnidadeSaida, int AValor) const {
  // This early return also shapes the switch below: once the same unit and tenths of a millimetre
  // are out of the way, each case has two or three targets left, and its last branch can assume
  // the remaining one.
  if (UnidadeSaida == fUnidade || UnidadeSaida == etqDecimoDeMilimetros) return AValor;
  const double D = fDPI == dpi600 ? 600.0 : (fDPI == dpi300 ? 300.0 : 203.0);
  // Dots per millimetre: at 203 dpi, 203 / 2.54 / 10 is about 7.992. A value of 100 tenths of a
  // millimetre is 10 mm, 79.92 dots, and is rounded to 80.
  const double P = D / 2.54 / 10.0;
  const double v = AValor;
  double r = v;
  switch (fUnidade) {
    case etqMilimetros: r = UnidadeSaida == etqPolegadas ? v / 10.0 / 2.54 : v * P; break;
    case etqPolegadas: r = UnidadeSaida == etqMilimetros ? v * 10.0 * 2.54 : v * D; break;
    case etqDots: r = UnidadeSaida == etqMilimetros ? v / P : v / D; break;
    case etqDecimoDeMilimetros:
      r = UnidadeSaida == etqMilimetros ? v / 10.0 : (UnidadeSaida == etqPolegadas ? v / 100.0 / 2.54 : (v / 10.0) * P);
      break;
  }
  return ArredondarPar(r);
}

QByteArray TVOZaETQClass::ComandoAbertura() { return {}; }
QByteArray TVOZaETQClass::ComandoBackFeed() { return {}; }
QByteArray TVOZaETQClass::ComandoUnidade() { return {}; }
QByteArray TVOZaETQClass::ComandoTemperatura() { return {}; }
QByteArray TVOZaETQClass::ComandoTamanhoPixel() { return {}; }
QByteArray TVOZaETQClass::ComandoOrigemCoordenadas() { return {}; }
QByteArray TVOZaETQClass::ComandoVelocidade() { return {}; }
// Runs once over the joined job, so the CR LF pairs put between commands while building are only
// provisional. A language that needs another line ending overrides this instead of changing each
// command.
QByteArray TVOZaETQClass::TratarComandoAntesDeEnviar(const QByteArray& aCmd) {
  return TrocarQuebras(aCmd, QStringLiteral("\n"));
}
QByteArray TVOZaETQClass::ComandoLimparMemoria() { return {}; }

// The base only validates and returns an empty command, so nothing is queued for the count. The
// limit is a protected field, which lets a derived language set its own maximum, and the message
// follows it.
QByteArray TVOZaETQClass::ComandoCopias(int NumCopias) {
  if (NumCopias < 1 || NumCopias > fpLimiteCopias)
    throw Exception(QStringLiteral("NumCopias deve ser de 1 a ") + QString::number(fpLimiteCopias));
  return {};
}

QByteArray TVOZaETQClass::ComandoImprimir() { return {}; }
QByteArray TVOZaETQClass::ComandoAvancarEtiqueta(int) { return {}; }

void TVOZaETQClass::AdicionarComando(QByteArray& ABloco, const QByteArray& ACmd) {
  if (ACmd.isEmpty()) return;
  if (!ABloco.isEmpty()) ABloco += "\r\n";
  ABloco += ACmd;
}

// Fixes the order of the setup commands for a label. Languages normally fill in the single steps
// and leave the rest empty; empty steps add neither text nor a line break. In the base each step
// is empty, so the whole block is empty and the queue will not store it.
QByteArray TVOZaETQClass::ComandosIniciarEtiqueta() {
  QByteArray r;
  AdicionarComando(r, ComandoBackFeed());
  AdicionarComando(r, ComandoAbertura());
  AdicionarComando(r, ComandoUnidade());
  // With LimparMemoria on, the clearing command is part of each label's start block, ahead of the
  // remaining settings. Imprimir adds it once more at the end of the job.
  if (fpLimparMemoria) AdicionarComando(r, ComandoLimparMemoria());
  AdicionarComando(r, ComandoTemperatura());
  AdicionarComando(r, ComandoTamanhoPixel());
  AdicionarComando(r, ComandoOrigemCoordenadas());
  AdicionarComando(r, ComandoVelocidade());
  return r;
}

QByteArray TVOZaETQClass::ComandosFinalizarEtiqueta(int NumCopias, int aAvancoEtq) {
  // Zero or a negative advance means "use the configured Avanco", so a caller cannot ask for no
  // advance here when Avanco is set.
  if (aAvancoEtq <= 0) aAvancoEtq = fAvanco;
  QByteArray r;
  // Zero or negative copies become 1 before the range check, so on this path only a count above
  // the limit is refused: 0 prints one copy, while 1000 against the default limit of 999 throws.
  AdicionarComando(r, ComandoCopias(NumCopias <= 0 ? 1 : NumCopias));
  AdicionarComando(r, ComandoImprimir());
  AdicionarComando(r, ComandoAvancarEtiqueta(aAvancoEtq));
  return r;
}

// Declared noreturn, which is why the element methods below can call it as their whole body
// without returning a value. The exception leaves the element call before anything is queued.
void TVOZaETQClass::ErroNaoImplementado(const char* AMetodo) const {
  throw Exception(QStringLiteral("Metodo: ") + QString::fromLatin1(AMetodo) + QStringLiteral(" não implementada em: ") +
                  fpModeloStr);
}

QByteArray TVOZaETQClass::ComandoImprimirTexto(TVOZaETQOrientacao, const QString&, int, int, int, int,
                                               const QString&, int, bool) {
  ErroNaoImplementado("ComandoImprimirTexto");
}

// The base answers the enum's ordinal, for example "4" for barCODE128. That text is never empty,
// so the base passes the symbology check in ImprimirBarras and is refused later, in
// ComandoImprimirBarras.
QString TVOZaETQClass::ConverterTipoBarras(TVOZaTipoCodBarra TipoBarras) {
  return QString::number(static_cast<int>(TipoBarras));
}

QByteArray TVOZaETQClass::ComandoImprimirBarras(TVOZaETQOrientacao, const QString&, int, int, int, int,
                                                const QString&, int, TVOZaETQBarraExibeCodigo) {
  ErroNaoImplementado("ComandoImprimirBarras");
}
QByteArray TVOZaETQClass::ComandoImprimirLinha(int, int, int, int) { ErroNaoImplementado("ComandoImprimirLinha"); }
QByteArray TVOZaETQClass::ComandoImprimirCaixa(int, int, int, int, int, int) {
  ErroNaoImplementado("ComandoImprimirCaixa");
}
QByteArray TVOZaETQClass::ComandoImprimirImagem(int, int, int, const QString&) {
  ErroNaoImplementado("ComandoImprimirImagem");
}
QByteArray TVOZaETQClass::ComandoCarregarImagem(QIODevice&, const QString&, bool, const QString&) {
  ErroNaoImplementado("ComandoCarregarImagem");
}

QByteArray TVOZaETQClass::TrocarQuebras(const QByteArray& ACmd, const QString& ANova) {
  // Latin-1 keeps every byte as one character, so the bytes come back as they were.
  return TrocarQuebrasLinha(QString::fromLatin1(ACmd), ANova).toLatin1();
}

// Taking the last three characters drops the dot that the file overload of CarregarImagem puts in
// front: ".bmp" becomes "BMP".
QString TVOZaETQClass::TipoImagem(const QString& aTipo, const QString& APadrao) {
  return aTipo.isEmpty() ? APadrao : aTipo.right(3).toUpper();
}

// The text is converted to single bytes first and the breaks are replaced afterwards, one byte for
// one byte, so the length stays the same: a CR LF pair becomes two blanks.
QByteArray TVOZaETQClass::DadosSemQuebras(const QString& aTexto) {
  QByteArray r = ParaAnsi(aTexto);
  r.replace('\r', ' ');
  r.replace('\n', ' ');
  return r;
}

// Filtering comes before cutting, so punctuation does not use up the length: "logo-01.bmp" with a
// maximum of 8 gives "LOGO01BM". Names that differ only in punctuation, in case or beyond the cut
// end up with the same code.
QString TVOZaETQClass::CodigoNomeImagem(const QString& aNomeImagem, int AMaximo) {
  return SomenteAlfanumericos(aNomeImagem).left(AMaximo).toUpper();
}

QByteArray TVOZaETQClass::LerStream(QIODevice& aStream) {
  aStream.seek(0);
  return aStream.readAll();
}

// ---------------------------------------------------------------- command list

int TVOZaETQCmdList::Add(const QByteArray& ACmd) {
  if (ACmd.isEmpty()) return -1;
  fItens.append(ACmd);
  return Count() - 1;
}

void TVOZaETQCmdList::Insert(int AIndex, const QByteArray& ACmd) {
  if (ACmd.isEmpty()) return;
  // The index is clamped to the list, so a negative one inserts at the front and one past the end
  // appends.
  fItens.insert(qBound(0, AIndex, Count()), ACmd);
}

QByteArray TVOZaETQCmdList::Text() const {
  QByteArray r;
  for (const QByteArray& c : fItens) r += c + "\r\n";
  return r;
}

// ---------------------------------------------------------------- component

TVOZaETQ::TVOZaETQ(QObject* AOwner) : TVOZaComponent(AOwner) {
  fsDevice = std::make_unique<RERUzAvavod>();
  fsDevice->setObjectName(QStringLiteral("VOZaDevice"));
  fsDevice->SubComponente = true;
  fsDevice->SetPorta(QStringLiteral("LPT1"));
  fsDevice->Serial().DeadlockTimeout = 1000;
  // A language object exists from construction on, because the component's getters and setters
  // forward to fsETQ without a null check. The base class matches the initial model, etqNenhum.
  fsETQ = std::make_unique<TVOZaETQClass>(*this);
}

TVOZaETQ::~TVOZaETQ() {
  // Desativar logs and closes the port, and either may throw. Destructors are noexcept by default,
  // so an exception escaping here would end the program.
  try {
    Desativar();
  } catch (...) {
    // Closing a port that already failed leaves nothing to report at this point.
  }
}

void TVOZaETQ::SetModelo(TVOZaETQModelo AValue) {
  GravarLog(QStringLiteral("- SetModelo. ") + NomeModeloETQ(AValue));
  // Tested before the active check, so setting the current model again is harmless even while the
  // component is active.
  if (AValue == fsModelo) return;
  if (fsAtivo) throw Exception(QStringLiteral("Não é possível mudar o Modelo com VOZaETQ Ativo"));
  // The settings live in the language object, so they are copied to locals before it is destroyed.
  // BackFeed and Origem are not carried over: they take the new object's initial values and have
  // to be set after the model.
  const int temperatura = fsETQ->Temperatura();
  const bool limpar = fsETQ->LimparMemoria();
  const int avanco = fsETQ->Avanco();
  const TVOZaETQUnidade unidade = fsETQ->Unidade();
  const TVOZaETQDPI dpi = fsETQ->DPI();
  const int velocidade = fsETQ->Velocidade();
  fsETQ.reset();
  switch (AValue) {
    case etqPpla: fsETQ = std::make_unique<TVOZaETQPpla>(*this); break;
    // Both models share one language class, but fsModelo still records which was chosen, so
    // switching between them builds a new object.
    case etqPplb:
    case etqEpl2: fsETQ = std::make_unique<TVOZaETQEpl2>(*this); break;
    case etqZPLII: fsETQ = std::make_unique<TVOZaETQZplII>(*this); break;
    default: fsETQ = std::make_unique<TVOZaETQClass>(*this); break;
  }
  fsETQ->SetTemperatura(temperatura);
  fsETQ->SetLimparMemoria(limpar);
  fsETQ->SetAvanco(avanco);
  fsETQ->SetUnidade(unidade);
  fsETQ->SetDPI(dpi);
  fsETQ->SetVelocidade(velocidade);
  fsModelo = AValue;
}

void TVOZaETQ::SetAtivo(bool AValue) {
  if (AValue)
    Ativar();
  else
    Desativar();
}

// Does nothing when already active, so the label methods can call it on demand. With an empty port
// no device is opened, yet the component still counts as active.
void TVOZaETQ::Ativar() {
  if (fsAtivo) return;
  const QString traco(80, QLatin1Char('-'));
  GravarLog(QStringLiteral("\r\n") + traco + QStringLiteral("\r\nATIVAR - ") + DataHoraLog() +
                QStringLiteral(" - Modelo: ") + ModeloStr() + QStringLiteral(" - Porta: ") + Porta() +
                QStringLiteral(" - Device: ") + fsDevice->DeviceToString(false) + QStringLiteral("\r\n") + traco +
                QStringLiteral("\r\n"),
            false);
  if (!Porta().isEmpty()) fsDevice->Ativar();
  // Set only after the device has opened, so an exception from it leaves the component inactive.
  // The label flags restart here, but the queue is kept: elements added before activation still
  // belong to the next label.
  fsAtivo = true;
  fsEtqInicializada = false;
  fsEtqFinalizada = false;
}

void TVOZaETQ::Desativar() {
  if (!fsAtivo) return;
  GravarLog(QStringLiteral("DESATIVAR"));
  if (!Porta().isEmpty()) fsDevice->Desativar();
  fsAtivo = false;
}

// Activation must come before the flags are read, because Ativar resets them.
void TVOZaETQ::IniciarEtiqueta() {
  GravarLog(QStringLiteral("- IniciarEtiqueta"));
  if (!fsAtivo) Ativar();
  const QByteArray cmd = fsETQ->ComandosIniciarEtiqueta();
  // Elements may be queued before any start call. With both flags false the start block therefore
  // goes to the front: a queued text becomes start, text. Once a label has been started or
  // finished, the block is appended, so in a job of several labels this must be called before
  // adding the next label's elements.
  if (fsEtqInicializada || fsEtqFinalizada)
    fsListaCmd.Add(cmd);
  else
    fsListaCmd.Insert(0, cmd);
  fsEtqInicializada = true;
  fsEtqFinalizada = false;
}

void TVOZaETQ::FinalizarEtiqueta(int Copias, int AvancoEtq) {
  GravarLog(QStringLiteral("- FinalizarEtiqueta: Copias:%1, AvancoEtq:%2").arg(Copias).arg(AvancoEtq));
  if (!fsAtivo) Ativar();
  // The flags change only after the closing block is built, so a refused copy count leaves the
  // label open.
  fsListaCmd.Add(fsETQ->ComandosFinalizarEtiqueta(Copias, AvancoEtq));
  fsEtqInicializada = false;
  fsEtqFinalizada = true;
}

void TVOZaETQ::ImprimirTexto(TVOZaETQOrientacao Orientacao, const QString& Fonte, int MultiplicadorH,
                             int MultiplicadorV, int Vertical, int Horizontal, const QString& Texto, int SubFonte,
                             bool ImprimirReverso) {
  // Each arg() chain applies to its own literal and the caller's strings are joined outside it, so
  // a "%1" inside Texto or Fonte is logged as it stands and not substituted.
  GravarLog(QStringLiteral("- ImprimirTexto:  Orientacao:") + NomeOrientacao(Orientacao) + QStringLiteral(", Fonte:") +
            Fonte + QStringLiteral(", MultiplicadorH:%1, MultiplicadorV:%2, Vertical:%3, Horizontal:%4, Texto:")
                        .arg(MultiplicadorH)
                        .arg(MultiplicadorV)
                        .arg(Vertical)
                        .arg(Horizontal) +
            Texto + QStringLiteral(", SubFonte:%1, ImprimirReverso:").arg(SubFonte) + SimNao(ImprimirReverso));
  // The left margin is added here, in the same unit as Horizontal, so language objects receive
  // final positions: Horizontal 50 with a margin of 20 is built at 70, while the log shows 50. The
  // other element methods do the same.
  fsListaCmd.Add(fsETQ->ComandoImprimirTexto(Orientacao, Fonte, MultiplicadorH, MultiplicadorV, Vertical,
                                             Horizontal + fsMargemEsquerda, Texto, SubFonte, ImprimirReverso));
}

void TVOZaETQ::ImprimirTexto(TVOZaETQOrientacao Orientacao, int Fonte, int MultiplicadorH, int MultiplicadorV,
                             int Vertical, int Horizontal, const QString& Texto, int SubFonte, bool ImprimirReverso) {
  // Adding 55 maps 10 to code 65, "A", and 35 to "Z".
  const QString fonte = Fonte < 10 ? QString::number(Fonte) : QString(QChar(Fonte + 55));
  ImprimirTexto(Orientacao, fonte, MultiplicadorH, MultiplicadorV, Vertical, Horizontal, Texto, SubFonte,
                ImprimirReverso);
}

void TVOZaETQ::ImprimirBarras(TVOZaETQOrientacao Orientacao, TVOZaTipoCodBarra TipoBarras, int LarguraBarraLarga,
                              int LarguraBarraFina, int Vertical, int Horizontal, const QString& Texto,
                              int AlturaCodBarras, TVOZaETQBarraExibeCodigo ExibeCodigo) {
  const QString tipo = fsETQ->ConverterTipoBarras(TipoBarras);
  // An empty type text means the language cannot print this symbology. Throwing here keeps the
  // element out of both the log and the queue.
  if (tipo.isEmpty())
    throw Exception(QStringLiteral("Código ") + NomeTipoCodBarra(TipoBarras) + QStringLiteral(" não suportado por: ") +
                    ModeloStr());
  ImprimirBarras(Orientacao, tipo, LarguraBarraLarga, LarguraBarraFina, Vertical, Horizontal, Texto, AlturaCodBarras,
                 ExibeCodigo);
}

void TVOZaETQ::ImprimirBarras(TVOZaETQOrientacao Orientacao, const QString& TipoBarras, int LarguraBarraLarga,
                              int LarguraBarraFina, int Vertical, int Horizontal, const QString& Texto,
                              int AlturaCodBarras, TVOZaETQBarraExibeCodigo ExibeCodigo) {
  GravarLog(QStringLiteral("- ImprimirBarras:  Orientacao:") + NomeOrientacao(Orientacao) +
            QStringLiteral(", TipoBarras:") + TipoBarras +
            QStringLiteral(", LarguraBarraLarga:%1, LarguraBarraFina:%2, Vertical:%3, Horizontal:%4, Texto:")
                .arg(LarguraBarraLarga)
                .arg(LarguraBarraFina)
                .arg(Vertical)
                .arg(Horizontal) +
            Texto + QStringLiteral(", AlturaCodBarras:%1, ExibeCodigo:").arg(AlturaCodBarras) +
            NomeExibeCodigo(ExibeCodigo));
  fsListaCmd.Add(fsETQ->ComandoImprimirBarras(Orientacao, TipoBarras, LarguraBarraLarga, LarguraBarraFina, Vertical,
                                              Horizontal + fsMargemEsquerda, Texto, AlturaCodBarras, ExibeCodigo));
}

// The reverse of the font mapping in ImprimirTexto: "7" gives 7, and "b" is upper-cased to code 66
// and gives 11.
int TVOZaETQ::LarguraDeTexto(const QString& ALargura) {
  if (SoNumeros(ALargura)) return ALargura.toInt();
  const QChar c = ALargura.isEmpty() ? QLatin1Char('A') : ALargura.at(0).toUpper();
  return c.unicode() - 55;
}

void TVOZaETQ::ImprimirBarras(TVOZaETQOrientacao Orientacao, const QString& TipoBarras,
                              const QString& LarguraBarraLarga, const QString& LarguraBarraFina, int Vertical,
                              int Horizontal, const QString& Texto, int AlturaCodBarras,
                              TVOZaETQBarraExibeCodigo ExibeCodigo) {
  ImprimirBarras(Orientacao, TipoBarras, LarguraDeTexto(LarguraBarraLarga), LarguraDeTexto(LarguraBarraFina),
                 Vertical, Horizontal, Texto, AlturaCodBarras, ExibeCodigo);
}

void TVOZaETQ::ImprimirLinha(int Vertical, int Horizontal, int Largura, int Altura) {
  GravarLog(QStringLiteral("- ImprimirLinha:  Vertical:%1, Horizontal:%2, Largura:%3, Altura:%4")
                .arg(Vertical)
                .arg(Horizontal)
                .arg(Largura)
                .arg(Altura));
  fsListaCmd.Add(fsETQ->ComandoImprimirLinha(Vertical, Horizontal + fsMargemEsquerda, Largura, Altura));
}

void TVOZaETQ::ImprimirCaixa(int Vertical, int Horizontal, int Largura, int Altura, int EspessuraVertical,
                             int EspessuraHorizontal) {
  GravarLog(QStringLiteral("- ImprimirCaixa:  Vertical:%1, Horizontal:%2, Largura:%3, Altura:%4, "
                           "EspessuraVertical:%5, EspessuraHorizontal:%6")
                .arg(Vertical)
                .arg(Horizontal)
                .arg(Largura)
                .arg(Altura)
                .arg(EspessuraVertical)
                .arg(EspessuraHorizontal));
  // The margin shifts only the position; width, height and both thicknesses pass through
  // unchanged.
  fsListaCmd.Add(fsETQ->ComandoImprimirCaixa(Vertical, Horizontal + fsMargemEsquerda, Largura, Altura,
                                             EspessuraVertical, EspessuraHorizontal));
}

void TVOZaETQ::ImprimirImagem(int MultiplicadorImagem, int Vertical, int Horizontal, const QString& NomeImagem) {
  GravarLog(QStringLiteral("- ImprimirImagem:  MultiplicadorImagem:%1, Vertical:%2, Horizontal:%3, NomeImagem:")
                .arg(MultiplicadorImagem)
                .arg(Vertical)
                .arg(Horizontal) +
            NomeImagem);
  fsListaCmd.Add(fsETQ->ComandoImprimirImagem(MultiplicadorImagem, Vertical, Horizontal + fsMargemEsquerda, NomeImagem));
}

void TVOZaETQ::CarregarImagem(QIODevice& AStream, const QString& NomeImagem, bool Flipped, const QString& Tipo) {
  GravarLog(QStringLiteral("- CarregarImagem:  AStream.Size: %1, NomeImagem: ").arg(AStream.size()) + NomeImagem +
            QStringLiteral(", Flipped: ") + SimNao(Flipped) + QStringLiteral(", Tipo: ") + Tipo);
  if (!fsAtivo) Ativar();
  // The command is built completely before anything is sent, so a language that refuses images
  // throws with nothing written to the port. The bytes also bypass TratarComandoAntesDeEnviar,
  // whose line-break replacement could alter binary image data.
  const QByteArray cmd = fsETQ->ComandoCarregarImagem(AStream, NomeImagem, Flipped, Tipo);
  GravarLog(cmd, true);
  fsDevice->EnviaString(cmd);
}

void TVOZaETQ::CarregarImagem(const QString& ArquivoImagem, const QString& NomeImagem, bool Flipped) {
  const QFileInfo info(ArquivoImagem);
  QFile arquivo(ArquivoImagem);
  if (!info.isFile() || !arquivo.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Arquivo ") + ArquivoImagem + QStringLiteral(" não encontrado"));
  QByteArray dados = arquivo.readAll();
  // The buffer reads from dados without owning it, so dados has to outlive the call below.
  QBuffer stream(&dados);
  stream.open(QIODevice::ReadOnly);
  // Without an extension the type stays empty, which TipoImagem turns into the default its caller
  // supplies.
  const QString extensao = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
  CarregarImagem(stream, NomeImagem, Flipped, extensao);
}

void TVOZaETQ::Imprimir(int Copias, int AvancoEtq) {
  GravarLog(QStringLiteral("- Imprimir. Copias:%1, AvancoEtq:%2").arg(Copias).arg(AvancoEtq));
  // Outside the try block on purpose of state: if the port cannot be opened, the queued elements
  // survive and Imprimir can be called again.
  if (!fsAtivo) Ativar();
  auto limpar = [this] {
    fsListaCmd.Clear();
    fsEtqInicializada = false;
    fsEtqFinalizada = false;
  };
  try {
    // Completes whatever the caller left out. With only a text queued, the list becomes start,
    // text, end. After an explicit FinalizarEtiqueta both steps are skipped, and Copias and
    // AvancoEtq of this call have no effect.
    if (!fsEtqInicializada && !fsEtqFinalizada) IniciarEtiqueta();
    if (!fsEtqFinalizada) FinalizarEtiqueta(Copias, AvancoEtq);
    if (fsETQ->LimparMemoria()) fsListaCmd.Add(fsETQ->ComandoLimparMemoria());
    const QByteArray cmd = fsETQ->TratarComandoAntesDeEnviar(fsListaCmd.Text());
    GravarLog(cmd, true);
    fsDevice->EnviaString(cmd);
  } catch (...) {
    // A failed job is dropped as well, so its commands cannot end up in front of the next one. The
    // exception still reaches the caller.
    limpar();
    throw;
  }
  limpar();
}

void TVOZaETQ::GravarLog(const QByteArray& aString, bool Traduz) {
  if (!OnGravarLog && fsArqLOG.isEmpty()) return;
  // The text is already readable at this point, so it is passed on with Traduz false; true would
  // translate it a second time.
  GravarLog(Traduz ? Legivel(aString) : DeAnsi(aString), false);
}

void TVOZaETQ::GravarLog(const QString& aString, bool Traduz) {
  // Leaves before any conversion when there is neither a handler nor a log file, which spares
  // large jobs the cost of translation.
  if (!OnGravarLog && fsArqLOG.isEmpty()) return;
  const QString texto = Traduz ? Legivel(ParaAnsi(aString)) : aString;
  if (OnGravarLog) {
    bool tratado = false;
    OnGravarLog(texto, tratado);
    // A handler that sets tratado has taken over the entry, and it is then not appended to the log
    // file.
    if (tratado) return;
  }
  AnexarLog(fsArqLOG, QStringLiteral("-- ") + HoraLog() + QLatin1Char(' ') + texto);
}
