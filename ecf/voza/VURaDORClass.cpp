/*
 * Carries the behaviour shared by the printer drivers: the path of a command, the wait for its
 * answer, the tables, and operations that refuse until a driver supplies them. EnviaComando checks
 * port, state and readiness, then calls the driver's EnviaComando_ECF; TransmitirComando sends
 * bytes, and AguardaResposta collects the answer in RespostaComando until VerificaFimLeitura
 * accepts it. Composite operations mostly call through fpOwner when there is one, so that the
 * component's own steps run as well. Flags changed for a single command or report are put back by
 * small local guards, also when an exception leaves the method.
 */
#include "ecf/voza/VURaDORClass.h"

#include "core/Dialogos.h"
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QThread>

#include <cmath>

namespace {

// LerResposta puts this in front of an answer that timed out and AguardaResposta turns it into
// EVURaDORTimeOut. An exception thrown inside the wait would lose its type in FormMsgDoProcedure,
// which rethrows everything it caught as EVURaDORErro.
constexpr char kMarcaErro[] = "VOZaErro: ";
// The forum address ends the not-implemented text; it comes from the station settings ([VURaDOR] Forum).
const QString kForumPadrao;

void Pausa(int ms) { QThread::msleep(ulong(ms)); }

// "%d" and "%s" of the texts the user may change, filled in order; null
// when the text asks for other arguments than those given.
std::optional<QString> FormatarMensagem(const QString& Mascara, const QStringList& Argumentos) {
  // "aguarde %d seg" with "5" gives "aguarde 5 seg", and "%%" gives one "%". Spare arguments are
  // ignored; a lone "%" at the end or an unknown letter gives null, and the callers then show the
  // raw text through value_or.
  QString r;
  int a = 0;
  for (int i = 0; i < Mascara.size(); ++i) {
    if (Mascara[i] != QLatin1Char('%')) {
      r += Mascara[i];
      continue;
    }
    if (i + 1 >= Mascara.size()) return std::nullopt;
    const QChar c = Mascara[++i];
    if (c == QLatin1Char('%')) {
      r += c;
    } else if ((c == QLatin1Char('d') || c == QLatin1Char('s')) && a < Argumentos.size()) {
      r += Argumentos[a++];
    } else {
      return std::nullopt;
    }
  }
  return r;
}

// The text compared by the description finders.
QString Normalizada(QString Texto, bool IgnorarCase, bool IgnorarAcentos) {
  while (!Texto.isEmpty() && Texto.back().isSpace()) Texto.chop(1);
  // Only trailing blanks were cut above, so a leading blank still counts in the comparison.
  if (IgnorarAcentos) Texto = RemoverAcentos(Texto);
  if (IgnorarCase) Texto = Texto.toUpper();
  return Texto;
}

// Without BuscaExata each description is first cut to the length of the searched one, so "Din"
// finds "Dinheiro" and an empty search finds the first entry. The first match wins. The result
// points into the list and dies when that list is reloaded or grows.
template <typename T>
const T* AchaDescricao(const QList<T>& Lista, const QString& Descricao, bool BuscaExata, bool IgnorarCase,
                       bool IgnorarAcentos) {
  const QString procurada = Normalizada(Descricao, IgnorarCase, IgnorarAcentos);
  for (const T& e : Lista) {
    QString d = e.Descricao;
    if (!BuscaExata) d = d.left(procurada.size());
    if (Normalizada(d, IgnorarCase, IgnorarAcentos) == procurada) return &e;
  }
  return nullptr;
}

// The first entry with this index, or null. Maiusculas makes the case irrelevant on both sides;
// the pointer lives only as long as the list's present contents.
template <typename T>
const T* AchaIndice(const QList<T>& Lista, const QString& Indice, bool Maiusculas) {
  for (const T& e : Lista)
    if (Maiusculas ? e.Indice.toUpper() == Indice.toUpper() : e.Indice == Indice) return &e;
  return nullptr;
}

// The digit of a non-taxed totaliser code, 1 when absent, kept in 1..3.
int NumeroTotalizador(const QString& Codigo, int Posicao) {
  // For Posicao 1, "F2" gives 2, "F" and "FX" give 1, and "F9" is held down to 3.
  const int n = Codigo.size() > Posicao ? TextoParaInteiroDef(Codigo.mid(Posicao, 1), 1) : 1;
  return qBound(1, n, 3);
}

// A static inside a function is built on the first call, so the factory can be set from another
// unit's start-up code whatever the order of initialisation. Until then it is empty and
// FormMsgVURaDORDisponivel answers false.
TFabricaFormMsgVURaDOR& FabricaFormMsg() {
  static TFabricaFormMsgVURaDOR f;
  return f;
}

}  // namespace

void DefinirFabricaFormMsgVURaDOR(TFabricaFormMsgVURaDOR AFabrica) { FabricaFormMsg() = std::move(AFabrica); }
bool FormMsgVURaDORDisponivel() { return bool(FabricaFormMsg()); }

// ---- Consumer ----

void TVURaDORConsumidor::AtribuiConsumidor(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  // Both checks come before the first assignment, so refused data leaves the previous consumer as
  // it was. Blanks around the values don't count: a document made only of blanks is refused.
  const QString doc = CPF_CNPJ.trimmed(), nome = Nome.trimmed(), end = Endereco.trimmed();
  if (doc.isEmpty()) throw EVURaDORErro(TextoNativo(QStringLiteral("CPF/CNPJ Não informado")));
  if (!end.isEmpty() && nome.isEmpty())
    throw EVURaDORErro(TextoNativo(QStringLiteral("Para informar o Endereço é necessário informar o Nome")));
  fDocumento = doc;
  fNome = nome;
  fEndereco = end;
  // New data counts as not yet sent, even when it equals the old.
  fEnviado = false;
}

void TVURaDORConsumidor::Zera() {
  fNome.clear();
  fEndereco.clear();
  fDocumento.clear();
  fEnviado = false;
}

// ---- Life ----

TVURaDORClass::TVURaDORClass(TVURaDORComponente* AOwner)
    : fpOwner(AOwner), fpDevice(AOwner ? &AOwner->Device() : nullptr) {
  // Without an owner there is no device; the methods below then take the printer as in line, a
  // transmission as done and a read as finished at once.
  if (fpDevice) fpDevice->SetDefaultValues();
}

TVURaDORClass::~TVURaDORClass() {
  // An exception leaving a destructor would end the program, so a failure while closing the port
  // stops here.
  try {
    Desativar();
  } catch (...) {
  }
}

int TVURaDORClass::TimeOut() const { return fpDevice ? fpDevice->TimeOut() : 0; }
void TVURaDORClass::SetTimeOut(int AValue) {
  if (fpDevice) fpDevice->SetTimeOut(AValue);
}

// An empty folder stays empty; adding the separator to it would turn it into the root.
QString TVURaDORClass::PathDLL() const { return fsPathDLL.isEmpty() ? QString() : PastaComBarra(fsPathDLL); }
void TVURaDORClass::SetPathDLL(const QString& AValue) {
  // The drivers load vendor libraries from here: only an absolute folder is kept.
  if (!AValue.trimmed().isEmpty() && !QDir::isAbsolutePath(AValue.trimmed()))
    throw EVURaDORErro(QStringLiteral("PathDLL deve ser uma pasta absoluta: \"%1\"").arg(AValue));
  // Blank text passes the check and clears the folder, while a refused path leaves the previous
  // one in place.
  fsPathDLL = AValue.trimmed();
}

// Does nothing when already active. If opening the device throws, the flags below are not reached
// and the object stays inactive, so the call can be repeated. The state starts as unknown, not
// free.
void TVURaDORClass::Ativar() {
  if (fpAtivo) return;
  if (fpDevice) {
    const QString traco(80, QLatin1Char('-'));
    GravaLog(QStringLiteral("\r\n") + traco + QStringLiteral("\r\nATIVAR - ") +
             QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
             QStringLiteral(" - Modelo: ") + ModeloStr() + QStringLiteral(" - Porta: ") + fpDevice->Porta() +
             QStringLiteral(" - TimeOut: ") + QString::number(TimeOut()) + QStringLiteral("\r\n         Device: ") +
             fpDevice->DeviceToString(false) + QStringLiteral("\r\n") + traco + QStringLiteral("\r\n"));
    fpDevice->Ativar();
  }
  fpEstado = estDesconhecido;
  fpAtivo = true;
}

// The waiting flags and the state are reset even when the object is not active, so a wait that
// broke off leaves nothing behind. The device is closed only if Ativar had succeeded.
void TVURaDORClass::Desativar() {
  SetAguardandoResposta(false);
  AguardaImpressao = false;
  fpEstado = estNaoInicializada;
  if (fpAtivo) {
    if (fpDevice) fpDevice->Desativar();
    fpAtivo = false;
  }
}

// ---- Log ----

void TVURaDORClass::GravaLog(const QString& AString, bool Traduz) {
  // Traduz is for texts that carry raw command bytes: control characters become readable before
  // logging. The event sees the text first and can set tratado to keep it out of the file; without
  // ArqLOG only the event gets it.
  if (!Registrando()) return;
  const QString texto = Traduz ? TraduzirNaoImprimiveis(TextoParaAnsi(AString)) : AString;
  bool tratado = false;
  if (OnGravarLog) OnGravarLog(texto, tratado);
  if (tratado || ArqLOG.isEmpty()) return;
  GravarLog(ArqLOG, TextoParaAnsi(QStringLiteral("-- ") +
                                  QDateTime::currentDateTime().toString(QStringLiteral("dd/MM hh:mm:ss:zzz")) +
                                  QLatin1Char(' ') + texto));
}

// ---- Command path ----

void TVURaDORClass::SetAguardandoResposta(bool AValue) {
  // Setting the same value again returns early, so the event fires only on a real change.
  if (AValue == fsAguardandoResposta) return;
  fsAguardandoResposta = AValue;
  if (OnAguardandoRespostaChange) OnAguardandoRespostaChange();
}

void TVURaDORClass::AtivarPorta() {
  // The port opens on demand, because EnviaComando closes it after a command when ControlePorta is
  // on.
  if (fpDevice && !fpDevice->Ativo()) {
    GravaLog(QStringLiteral("   Ativando a porta: ") + fpDevice->Porta());
    fpDevice->Ativar();
  }
}

void TVURaDORClass::DesativarPorta() {
  if (fpDevice) {
    GravaLog(QStringLiteral("   Desativando a porta: ") + fpDevice->Porta());
    fpDevice->Desativar();
  }
}

// Runs one command: port open, printer in line, driver's exchange, then the tidying in depois. The
// result is whatever EnviaComando_ECF returns. Errors derived from std::exception are logged here
// and thrown on with their type unchanged.
QByteArray TVURaDORClass::EnviaComando(const QByteArray& cmd) {
  // ComandoLOG describes a single command, so it is cleared on each way out, refusals included;
  // otherwise the next command would be logged under the old text.
  struct Limpa {
    TVURaDORClass* d;
    ~Limpa() { d->ComandoLOG.clear(); }
  } limpa{this};
  try {
    AtivarPorta();
    if (Registrando()) GravaLog(AnsiParaTexto(ComandoLOG), true);
    if (fpDevice && !fpDevice->Ativo())
      throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Componente VURaDOR não está Ativo")));
    // LerResposta lets events run while it waits, so a click can start a second command inside the
    // first. It is refused here, before depois exists, which leaves the first command's waiting
    // flag untouched.
    if (fsAguardandoResposta)
      throw EVURaDOROcupado(
          TextoNativo(QStringLiteral("Componente VURaDOR ocupado\r\nAguardando resposta do comando anterior")));
    // Throws when the printer is not ready. It stands before the waiting flag is set, otherwise
    // that flag would stay on and block every later command.
    VerEmLinha(3);
    fsBytesRec = 0;
    SetAguardandoResposta(true);
    // Runs after success and after failure alike. IgnorarErroSemPapel therefore holds for one
    // exchange only, and with ControlePorta the port is given back each time.
    auto depois = [this] {
      SetAguardandoResposta(false);
      IgnorarErroSemPapel = false;
      if (Registrando()) GravaLog(QStringLiteral("    RX <- ") + AnsiParaTexto(RespostaComando), true);
      if (ControlePorta) DesativarPorta();
    };
    QByteArray r;
    try {
      r = EnviaComando_ECF(cmd);
    } catch (...) {
      depois();
      throw;
    }
    depois();
    return r;
  } catch (const std::exception& e) {
    GravaLog(QStringLiteral("\r\n----------------- ERRO -----------------\r\n") +
             LimitarAoAnsi(QString::fromUtf8(e.what())) + QStringLiteral("\r\n") + QString(40, QLatin1Char('-')) +
             QStringLiteral("\r\n"));
    throw;
  }
}

// Only ever lengthens the wait, and only for this command: with a timeout of 3, asking for 6 waits
// 6 and then returns to 3, while asking for 2 keeps 3. The guard puts the old value back on an
// exception too.
QByteArray TVURaDORClass::EnviaComando(const QByteArray& cmd, int lTimeOut) {
  const int antes = TimeOut();
  if (lTimeOut > antes) SetTimeOut(lTimeOut);
  struct Restaura {
    TVURaDORClass* d;
    int t;
    ~Restaura() { d->SetTimeOut(t); }
  } restaura{this, antes};
  return EnviaComando(cmd);
}

// Works like the overload above for the delay before the wait message: a larger value is used for
// this one command and then put back.
QByteArray TVURaDORClass::EnviaComando(const QByteArray& cmd, int lTimeOut, int lTempoInicioMsg) {
  const int antes = TempoInicioMsg;
  if (lTempoInicioMsg > antes) TempoInicioMsg = lTempoInicioMsg;
  struct Restaura {
    TVURaDORClass* d;
    int t;
    ~Restaura() { d->TempoInicioMsg = t; }
  } restaura{this, antes};
  return EnviaComando(cmd, lTimeOut);
}

QByteArray TVURaDORClass::EnviaComando_ECF(const QByteArray&) { ErroNaoImplementado(QStringLiteral("EnviaComando_ECF")); }

// True means the bytes were handed over. False means the user wants another try, and the caller
// must send the same command again. A refusal to retry throws.
bool TVURaDORClass::TransmitirComando(const QByteArray& cmd) {
  if (!fpDevice) return true;
  try {
    AtivarPorta();
    if (Registrando()) GravaLog(QStringLiteral("                TX -> ") + AnsiParaTexto(cmd), true);
    fpDevice->EnviaString(cmd);
    return true;
  } catch (const std::exception&) {
    if (PerguntaRetentar(QStringLiteral("Comandos não estão sendo enviados para Impressora %1 ").arg(ModeloStr()),
                         QStringLiteral("TransmitirComando")))
      return false;
    throw EVURaDORSemResposta(
        TextoNativo(QStringLiteral("Erro ao enviar comandos para a Impressora %1 ").arg(ModeloStr())));
  }
}

// Reads the answer inside the message window when UsaFormMsg allows it, otherwise directly. Both
// ways leave the bytes in RespostaComando, where the timeout mark is looked for afterwards.
void TVURaDORClass::AguardaResposta() {
  // Blocking the input without a window needs a system function Linux does not have.
  if (UsaFormMsg())
    FormMsgDoProcedure([this] { LerResposta(); });
  else
    LerResposta();
  if (RespostaComando.startsWith(kMarcaErro)) {
    // The 10 is the length of kMarcaErro and must change with it. What remains are the bytes that
    // did arrive; they are logged and stay in RespostaComando for whoever catches the timeout.
    RespostaComando.remove(0, 10);
    GravaLog(QStringLiteral("RespostaComando: ") + AnsiParaTexto(RespostaComando), true);
    throw EVURaDORTimeOut(TextoNativo(QStringLiteral("Impressora %1 não está respondendo").arg(ModeloStr())));
  }
}

// Loops through two phases: collecting bytes until VerificaFimLeitura accepts them and then, only
// if AguardaImpressao is on, waiting for VerificaFimImpressao. Fim switches AguardaImpressao off
// and clears the message on leaving, so the print wait has to be asked for again before each
// command that needs it.
void TVURaDORClass::LerResposta() {
  if (!fpDevice) return;
  struct Fim {
    TVURaDORClass* d;
    ~Fim() {
      d->AguardaImpressao = false;
      if (d->OnMsgAguarde) d->OnMsgAguarde(QString());
    }
  } fim{this};
  RespostaComando.clear();
  // While a report prints, FormMsgControla is off, so the countdown of each command does not paint
  // over the report's own message.
  const bool mostraMsg = fsFormMsg && FormMsgControla;
  auto agora = [this] { return AgoraDaEspera(); };
  // The limit is renewed whenever new bytes come, so TimeOut bounds the silence and not the whole
  // read: with 5 seconds, an answer arriving in pieces 3 seconds apart is read to its end.
  QDateTime limite = agora().addSecs(TimeOut());
  const QDateTime inicioMsg = agora().addSecs(TempoInicioMsg);
  bool completa = false;
  bool acabou = false;
  do {
    if (mostraMsg && agora() >= inicioMsg) {
      const int restam = int(agora().secsTo(limite));
      // Up to one second after the limit was renewed the printer counts as working. With a timeout
      // of 10, 10 or 9 seconds left show MsgTrabalhando and 8 left shows the countdown.
      FormMsgPinta(TimeOut() - restam <= 1
                       ? MsgTrabalhando
                       : FormatarMensagem(MsgAguarde, {QString::number(restam)}).value_or(MsgAguarde));
    }
    if (agora() > limite) {
      if (Retentar && mostraMsg) fsFormMsg->Ocultar();
      if (Retentar && PerguntaRetentar(QStringLiteral("A impressora %1 não está repondendo.").arg(ModeloStr()),
                                       QStringLiteral("LerResposta")))
        limite = agora().addSecs(TimeOut());
      // Tested again because a retry has just renewed the limit. If it is still past, the mark
      // goes in front of the partial answer and the loop ends without an exception.
      if (agora() > limite) {
        RespostaComando.prepend(kMarcaErro);
        break;
      }
    }
    // Stays true only when the answer is complete and no print wait was asked for; the branches
    // below set it back. The pass that completes the answer therefore still goes round once more.
    acabou = true;
    if (!completa) {
      acabou = false;
      try {
        RespostaComando += fpDevice->LeString(100, 0, QByteArray());
        // A changed size means the printer is alive, so the time starts anew.
        if (RespostaComando.size() != fsBytesRec) {
          limite = agora().addSecs(TimeOut());
          fsBytesRec = int(RespostaComando.size());
        }
      } catch (const std::exception&) {
        // A read that throws counts as nothing received; the time limit decides when to give up,
        // and the short pause keeps the loop from running at full speed.
        Pausa(10);
      }
      // Both arguments go by reference, so a driver can alter the answer or move the limit while
      // judging whether the answer is complete.
      completa = VerificaFimLeitura(RespostaComando, limite);
    } else if (AguardaImpressao) {
      acabou = VerificaFimImpressao(limite);
      if (!acabou) Pausa(200);
    }
    if (fpDevice->ProcessMessages) QCoreApplication::processEvents();
  } while (!acabou);
}

// A driver that reads through AguardaResposta has to replace this, since only its protocol knows
// where an answer ends.
bool TVURaDORClass::VerificaFimLeitura(QByteArray&, QDateTime&) {
  throw EVURaDORErro(
      TextoNativo(QStringLiteral("Erro Function VerificaFimLeitura não implementada em %1 ").arg(ModeloStr())));
}

// By default the printing counts as finished once the printer reports itself in line.
bool TVURaDORClass::VerificaFimImpressao(QDateTime&) { return EmLinha(1); }

bool TVURaDORClass::EmLinha(int lTimeOut) { return fpDevice ? fpDevice->EmLinha(lTimeOut) : true; }

// Returns only when the printer is in line. With Retentar off it tries once; with it on, it asks
// after every failure until the user declines, and then throws.
void TVURaDORClass::VerEmLinha(int lTimeOut) {
  for (;;) {
    if (EmLinha(lTimeOut)) return;
    if (!Retentar ||
        !PerguntaRetentar(QStringLiteral("A impressora %1 não está pronta.").arg(ModeloStr()), QStringLiteral("VerEmLinha")))
      break;
  }
  throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Impressora %1 não está em linha").arg(ModeloStr())));
}

// ---- Wait-message window ----

bool TVURaDORClass::UsaFormMsg() {
  // The window is worth opening only if at least 2 seconds remain after the message delay, or a
  // print wait is due. With a timeout of 10 and a delay of 5 there are 5 left and it opens; with 3
  // and 5 it does not.
  return (ExibeMensagem || BloqueiaMouseTeclado) && (AguardaImpressao || TimeOut() - TempoInicioMsg >= 2) &&
         FormMsgControla && FormMsgVURaDORDisponivel();
}

// Runs AProcedure inside the message window, or plainly when the factory is empty or gives none. A
// std::exception from it is kept as text until the window has closed and is then thrown as
// EVURaDORErro, so callers cannot tell the original type.
bool TVURaDORClass::FormMsgDoProcedure(const std::function<void()>& AProcedure, QChar TeclaParaFechar) {
  // One window and one state serve the whole object, so a nested call would overwrite those of the
  // outer one.
  if (fsEmFormMsg) throw EVURaDORErro(QStringLiteral("Erro. Chamada recurssiva de FormMsgDoProcedure"));
  fsEmFormMsg = true;
  struct Libera {
    TVURaDORClass* d;
    ~Libera() {
      d->fsFormMsg.reset();
      d->fsEmFormMsg = false;
    }
  } libera{this};
  fsFormMsg = FabricaFormMsg() ? FabricaFormMsg()() : nullptr;
  fsFormMsgTeclaParaFechar = TeclaParaFechar;
  fsFormMsgEstado = fmsProcessando;
  QString erro;
  auto executa = [&] {
    try {
      AProcedure();
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
      if (erro.isEmpty()) erro = QStringLiteral("Erro");
    }
    if (OnMsgAguarde) OnMsgAguarde(QString());
    // An abort by key has already changed the state and is kept as such. The state must leave
    // fmsProcessando before Fechar, because PodeFechar refuses to close until then.
    fsFormMsgEstado = fsFormMsgEstado == fmsProcessando ? fmsConcluido : fmsAbortado;
    if (fsFormMsg) fsFormMsg->Fechar();
  };
  if (fsFormMsg) {
    fsFormMsg->OnTecla = [this](QChar t) { return FormMsgKeyPress(t); };
    fsFormMsg->PodeFechar = [this] { return fsFormMsgEstado != fmsProcessando; };
    fsFormMsg->Exibir(BloqueiaMouseTeclado, executa);
  } else {
    executa();
  }
  if (!erro.isEmpty()) throw EVURaDORErro(erro);
  return true;
}

bool TVURaDORClass::FormMsgKeyPress(QChar Tecla) {
  // With no closing key set, key presses have no effect. Letters are compared in upper case below,
  // so a key set as "C" also answers to "c"; one set in lower case would never match.
  if (fsFormMsgTeclaParaFechar.isNull()) return false;
  const QChar t = Tecla >= QLatin1Char('a') && Tecla <= QLatin1Char('z') ? Tecla.toUpper() : Tecla;
  if (t == fsFormMsgTeclaParaFechar && fsFormMsgEstado != fmsAbortado) {
    fsFormMsgEstado = fmsAbortado;
    return true;
  }
  return false;
}

// The event gets the text as it is, also when no window is open; the window gets it on one line.
// Events are then let through, so the window can repaint during a blocking wait.
void TVURaDORClass::FormMsgPinta(const QString& Texto) {
  if (OnMsgAguarde) OnMsgAguarde(Texto);
  if (fsFormMsg && fsFormMsg->Visivel() && ExibeMensagem) {
    fsFormMsg->Pintar(QString(Texto).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (!fpDevice || fpDevice->ProcessMessages) QCoreApplication::processEvents();
  }
}

// ---- State ----

bool TVURaDORClass::TestaPodeAbrirCupom() {
  // Returns true only for a free printer and otherwise throws with a message for the state; it
  // never returns false. The state is read once, so the test and the message speak of the same
  // one.
  const TVURaDOREstado e = Estado();
  QString m;
  switch (e) {
    case estLivre:
      return true;
    case estNaoInicializada:
      m = QStringLiteral("Impressora nao foi Inicializada (Ativo = false)");
      break;
    case estVenda:
      m = QStringLiteral("Cupom Fiscal aberto");
      break;
    case estBloqueada:
      m = QStringLiteral("Reduçao Z de hoje já emitida, ECF bloqueado até as 00:00");
      break;
    case estRequerZ:
      m = QStringLiteral("Redução Z de dia anterior não emitida.\n Imprima uma Redução Z para poder vender");
      break;
    case estRequerX:
      m = QStringLiteral("A impressora %1 requer Leitura X todo inicio de dia.\n Imprima uma Leitura X para poder vender")
              .arg(ModeloStr());
      break;
    default:
      m = QStringLiteral("Estado da impressora %1  é \r\n %2 (não é Livre) ").arg(ModeloStr(), NomeEstadoVURaDOR(e));
  }
  throw EVURaDORCMDInvalido(TextoNativo(m));
}

// Tries to bring the printer back to the free state: first the step that fits the present state,
// then up to three general attempts. Errors of the first step mostly reach the caller, those of
// the attempts do not, and no result is given. A caller that needs a free printer must read
// Estado() afterwards.
void TVURaDORClass::CorrigeEstadoErro(bool Reducao) {
  TVURaDORComponente* c = fpOwner;
  auto cancela = [&] { c ? c->CancelaCupom(0) : CancelaCupom(0); };
  auto reducao = [&] { c ? c->ReducaoZ(QDateTime::currentDateTime()) : ReducaoZ(QDateTime::currentDateTime()); };
  switch (Estado()) {
    case estVenda:
    case estPagamento:
      cancela();
      break;
    case estRelatorio:
      c ? c->FechaRelatorio() : FechaRelatorio();
      break;
    case estBloqueada:
      // Nothing sent to the printer can lift this state before midnight, so no attempt is made.
      throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Reduçao Z de hoje já emitida, ECF bloqueado até as 00:00")));
    case estRequerZ:
      // The reduction closes the fiscal day, so it is issued only when the caller asked for it. If
      // it fails, the coupon is cancelled and the reduction tried once more; a second failure is
      // passed over and the attempts below still run.
      if (Reducao) {
        try {
          reducao();
        } catch (const std::exception&) {
          try {
            cancela();
            reducao();
          } catch (const std::exception&) {
          }
        }
      }
      break;
    case estRequerX:
      c ? c->LeituraX() : LeituraX();
      break;
    case estNaoFiscal:
      c ? c->CancelaNaoFiscal() : CancelaNaoFiscal();
      break;
    default:
      break;
  }
  const std::function<void()> tentativas[] = {
      [&] { c ? c->FechaNaoFiscal(QByteArray(), 0) : FechaNaoFiscal(QByteArray(), 0); },
      [&] { c ? c->CancelaNaoFiscal() : CancelaNaoFiscal(); },
      [&] { c ? c->FechaRelatorio() : FechaRelatorio(); }};
  // The state is read again before each attempt, so the first one that works ends the loop.
  for (const auto& t : tentativas) {
    if (Estado() == estLivre) break;
    try {
      t();
    } catch (const std::exception&) {
    }
  }
}

// ---- Services for drivers ----

void TVURaDORClass::AvisaPoucoPapel(const QString& Mensagem) {
  // MsgPoucoPapel is the number of seconds between two warnings, and a negative value turns them
  // off. With 30, a warning at 10:00:00 keeps 10:00:30 silent and 10:00:31 warns again. The time
  // is taken before the message shows, so the interval runs from then and not from when the user
  // closes it.
  if (MsgPoucoPapel < 0) return;
  const QDateTime agora = QDateTime::currentDateTime();
  if (fpUltimaMsgPoucoPapel.isValid() && fpUltimaMsgPoucoPapel.secsTo(agora) <= MsgPoucoPapel) return;
  if (OnMsgPoucoPapel)
    OnMsgPoucoPapel();
  else
    ::Mensagem(Mensagem.isEmpty() ? QStringLiteral("Detectado pouco papel") : Mensagem, QStringLiteral("Atenção"),
               MB::OK | MB::ICONERROR);
  fpUltimaMsgPoucoPapel = agora;
}

// A set IgnorarErroSemPapel wins over everything else. With an event handler the method returns
// normally, so the driver goes on unless the handler itself throws.
void TVURaDORClass::TrataFimDePapel() {
  if (IgnorarErroSemPapel) return;
  if (OnErrorSemPapel) {
    OnErrorSemPapel();
    return;
  }
  throw EVURaDORSemPapel(QStringLiteral("FIM DE PAPEL"));
}

// A handler replaces the dialog and decides alone, even with Retentar off; leaving r untouched
// means no. Without a handler, Retentar off answers no without asking.
bool TVURaDORClass::PerguntaRetentar(const QString& Mensagem, const QString& Situacao) {
  bool r = false;
  if (OnMsgRetentar)
    OnMsgRetentar(Mensagem, Situacao, r);
  else if (Retentar)
    r = ::Mensagem(Mensagem + QStringLiteral("\r\n\r\nDeseja tentar novamente ?"), QStringLiteral("Impressora fiscal"),
                   MB::YESNO | MB::ICONQUESTION) == IDYES;
  return r;
}

// Never returns: operations with a result, such as EstornaCCD or RetornaInfoECF, rely on the throw
// and have no return of their own.
void TVURaDORClass::ErroNaoImplementado(const QString& NomeOperacao) {
  QString forum = kForumPadrao;
  try {
    forum = TConfigIni::GetInstance()->LerValor(QStringLiteral("VURaDOR"), QStringLiteral("Forum"), kForumPadrao).toString();
  } catch (const std::exception&) {
    // Without the settings the message goes without the address.
  }
  throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Procedure: %1 \r\n não implementada para a Impressora: %2")
                                            .arg(NomeOperacao, ModeloStr()) +
                                        QStringLiteral("\r\n\r\nAjude no desenvolvimento do VURaDOR. \r\nAcesse nosso Forum em: ") +
                                        forum));
}

// Sends each wrapped line as its own command, padded or cut to exactly fpColunas: with 48 columns
// "ABC" goes out with 45 blanks after it. An empty text becomes one blank line instead of nothing.
void TVURaDORClass::EnviaTextoEmLinhas(const QByteArray& Texto, const QByteArray& Prefixo) {
  const QByteArray texto = Texto.isEmpty() ? QByteArray(fpColunas, ' ') : Texto;
  QList<QByteArray> linhas = FormatarLinhas(texto, fpColunas).split('\n');
  // A text ending in a line break leaves an empty piece after the split, which would print as an
  // extra blank line.
  if (linhas.size() > 1 && linhas.last().isEmpty()) linhas.removeLast();
  for (QByteArray l : linhas) {
    if (l.endsWith('\r')) l.chop(1);
    EnviaComando(Prefixo + l.leftJustified(fpColunas, ' ', true), 6);
    // Printers without fpTermica get a short rest after each line. A failure of the check that
    // follows is ignored, because the next EnviaComando makes its own.
    if (!fpTermica) Pausa(100);
    try {
      EmLinha(1);
    } catch (const std::exception&) {
    }
  }
}

// ---- Tables ----
// The lists load on first use through the component, so that its own steps
// around loading run too.

QList<TVURaDORAliquota>& TVURaDORClass::Aliquotas() {
  if (!fpAliquotas) fpOwner ? fpOwner->CarregaAliquotas() : CarregaAliquotas();
  // A loader may return without setting the list. An empty one is then put in place, so the
  // dereference holds and loading is not tried on every call. If the loader throws, the list stays
  // unset and the next call tries again. The other five accessors work the same way.
  if (!fpAliquotas) fpAliquotas.emplace();
  return *fpAliquotas;
}
QList<TVURaDORTotalizadorNaoTributado>& TVURaDORClass::TotalizadoresNaoTributados() {
  if (!fpTotalizadoresNaoTributados)
    fpOwner ? fpOwner->CarregaTotalizadoresNaoTributados() : CarregaTotalizadoresNaoTributados();
  if (!fpTotalizadoresNaoTributados) fpTotalizadoresNaoTributados.emplace();
  return *fpTotalizadoresNaoTributados;
}
QList<TVURaDORFormaPagamento>& TVURaDORClass::FormasPagamento() {
  if (!fpFormasPagamento) fpOwner ? fpOwner->CarregaFormasPagamento() : CarregaFormasPagamento();
  if (!fpFormasPagamento) fpFormasPagamento.emplace();
  return *fpFormasPagamento;
}
QList<TVURaDORRelatorioGerencial>& TVURaDORClass::RelatoriosGerenciais() {
  if (!fpRelatoriosGerenciais) fpOwner ? fpOwner->CarregaRelatoriosGerenciais() : CarregaRelatoriosGerenciais();
  if (!fpRelatoriosGerenciais) fpRelatoriosGerenciais.emplace();
  return *fpRelatoriosGerenciais;
}
QList<TVURaDORUnidadeMedida>& TVURaDORClass::UnidadesMedida() {
  if (!fpUnidadesMedida) fpOwner ? fpOwner->CarregaUnidadesMedida() : CarregaUnidadesMedida();
  if (!fpUnidadesMedida) fpUnidadesMedida.emplace();
  return *fpUnidadesMedida;
}
QList<TVURaDORComprovanteNaoFiscal>& TVURaDORClass::ComprovantesNaoFiscais() {
  if (!fpComprovantesNaoFiscais)
    fpOwner ? fpOwner->CarregaComprovantesNaoFiscais() : CarregaComprovantesNaoFiscais();
  if (!fpComprovantesNaoFiscais) fpComprovantesNaoFiscais.emplace();
  return *fpComprovantesNaoFiscais;
}

TVURaDORAliquota& TVURaDORClass::AdicionaAliquota(const TVURaDORAliquota& AAliquota) {
  // A missing list is started empty here instead of through Aliquotas(), which would call the
  // loader that may be the one adding. Sequencia becomes the place in the list, counted from 1.
  // The returned reference is good only until the next entry is added.
  if (!fpAliquotas) fpAliquotas.emplace();
  fpAliquotas->append(AAliquota);
  fpAliquotas->last().Sequencia = quint8(fpAliquotas->size());
  return fpAliquotas->last();
}

// The default loaders leave an empty list in place of an error, dropping what was loaded before,
// so lookups simply find nothing. Reading totals and programming entries throw instead.
void TVURaDORClass::CarregaAliquotas() { fpAliquotas.emplace(); }
void TVURaDORClass::LerTotaisAliquota() { ErroNaoImplementado(QStringLiteral("LerTotaisAliquota")); }
void TVURaDORClass::CarregaFormasPagamento() { fpFormasPagamento.emplace(); }
void TVURaDORClass::LerTotaisFormaPagamento() { ErroNaoImplementado(QStringLiteral("LerTotaisFormaPagamento")); }
void TVURaDORClass::CarregaRelatoriosGerenciais() { fpRelatoriosGerenciais.emplace(); }
void TVURaDORClass::CarregaComprovantesNaoFiscais() { fpComprovantesNaoFiscais.emplace(); }
void TVURaDORClass::LerTotaisComprovanteNaoFiscal() {
  ErroNaoImplementado(QStringLiteral("LerTotaisComprovanteNaoFiscal"));
}
void TVURaDORClass::ProgramaAliquota(double, QChar, const QString&) {
  ErroNaoImplementado(QStringLiteral("ProgramaAliquota"));
}
void TVURaDORClass::ProgramaRelatorioGerencial(QString&, const QString&) {
  ErroNaoImplementado(QStringLiteral("ProgramaRelatóriosGerenciais"));
}
void TVURaDORClass::ProgramaComprovanteNaoFiscal(QString&, const QString&, const QString&) {
  ErroNaoImplementado(QStringLiteral("ProgramaComprovanteNaoFiscal"));
}
void TVURaDORClass::ProgramaFormaPagamento(QString&, bool, const QString&) {
  ErroNaoImplementado(QStringLiteral("ProgramaFormaPagamento"));
}
void TVURaDORClass::LerTotaisRelatoriosGerenciais() {
  ErroNaoImplementado(QStringLiteral("LerTotaisRelatoriosGerenciais"));
}
void TVURaDORClass::CarregaUnidadesMedida() { fpUnidadesMedida.emplace(); }
void TVURaDORClass::ProgramaUnidadeMedida(QString&) { ErroNaoImplementado(QStringLiteral("ProgramaUnidadeMedida")); }

// Each code is its letters plus a number; type T marks the first three and type S those with an S
// in the code, which are present only with fpMFD. LerTotaisTotalizadoresNaoTributados fills
// exactly these six codes.
void TVURaDORClass::CarregaTotalizadoresNaoTributados() {
  fpTotalizadoresNaoTributados.emplace();
  for (const char* i : {"F1", "I1", "N1"}) fpTotalizadoresNaoTributados->append({QLatin1String(i), QLatin1Char('T'), 0});
  if (fpMFD)
    for (const char* i : {"FS1", "IS1", "NS1"})
      fpTotalizadoresNaoTributados->append({QLatin1String(i), QLatin1Char('S'), 0});
}

const TVURaDORTotalizadorNaoTributado* TVURaDORClass::AchaTotalizadorNaoTributadoIndice(const QString& Indice) {
  return AchaIndice(TotalizadoresNaoTributados(), Indice, true);
}

// Adds the codes made of the prefix and a digit from 1 to 9: "F" takes F1 and F2 but not FS1,
// whose next character is a letter. An empty prefix matches none of the default codes and gives 0.
double TVURaDORClass::SomaTotalizadorNaoTributadoIndice(const QString& Indice) {
  const QString prefixo = Indice.toUpper();
  double soma = 0;
  for (const auto& t : TotalizadoresNaoTributados()) {
    const QString i = t.Indice.toUpper();
    if (i.startsWith(prefixo) && i.size() > prefixo.size() && i[prefixo.size()] >= QLatin1Char('1') &&
        i[prefixo.size()] <= QLatin1Char('9'))
      soma += t.Total;
  }
  return ArredondarDigito(soma, -2);
}

// A type other than S or T accepts either. Both rates are rounded to two decimals and compared
// within a small margin, since equal rates may differ in the last bits of a double. The first
// match wins.
const TVURaDORAliquota* TVURaDORClass::AchaICMSAliquota(double Aliquota, QChar Tipo) {
  const QChar tipo = Tipo == QLatin1Char('S') || Tipo == QLatin1Char('T') ? Tipo : QLatin1Char(' ');
  const double valor = ArredondarDigito(Aliquota, -2);
  for (const auto& a : Aliquotas())
    if (std::abs(ArredondarDigito(a.Aliquota, -2) - valor) < 0.0001 && (tipo == QLatin1Char(' ') || a.Tipo == tipo))
      return &a;
  return nullptr;
}

const TVURaDORAliquota* TVURaDORClass::AchaICMSIndice(const QString& Indice) {
  return AchaIndice(Aliquotas(), Indice, true);
}

// Resolves what the user typed and writes the printer's index back into AliquotaICMS. "18,00T" is
// looked up by rate and type, "T01" by the index "01", and "FF" becomes "F1". Non-taxed codes
// return null although they succeeded, so null alone is not a failure. An unknown rate throws, but
// an unknown index after S or T returns null and leaves the text as it was.
const TVURaDORAliquota* TVURaDORClass::AchaICMSAliquota(QString& AliquotaICMS) {
  const QString original = AliquotaICMS;
  const QString codigo = AliquotaICMS.trimmed().toUpper();
  Aliquotas();
  // The rewritten code must exist in the printer's list; only then is it handed back.
  auto naoTributado = [&](const QString& c) -> const TVURaDORAliquota* {
    if (!AchaTotalizadorNaoTributadoIndice(c))
      throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Aliquota inválida: ") + c));
    AliquotaICMS = c;
    return nullptr;
  };
  const QChar p = codigo.isEmpty() ? QChar() : codigo[0];
  const TVURaDORAliquota* r = nullptr;
  if (p == QLatin1Char('F') || p == QLatin1Char('I') || p == QLatin1Char('N')) {
    if (codigo.size() > 1 && codigo[1] == QLatin1Char('S'))
      return naoTributado(codigo.left(2) + QString::number(NumeroTotalizador(codigo, 2)));
    return naoTributado(QString(p) + QString::number(NumeroTotalizador(codigo, 1)));
  } else if (p == QLatin1Char('S') && codigo.size() > 1 &&
             (codigo[1] == QLatin1Char('I') || codigo[1] == QLatin1Char('N') || codigo[1] == QLatin1Char('F'))) {
    // Letters given in the other order are swapped: "SI1" becomes "IS1". This has to be tested
    // before the plain S below, which would search the rates for the index "I1".
    return naoTributado(QString(codigo[1]) + QLatin1Char('S') + QString::number(NumeroTotalizador(codigo, 2)));
  } else if (p == QLatin1Char('S') || p == QLatin1Char('T')) {
    r = AchaICMSIndice(codigo.mid(1));
  } else {
    QString numero = codigo;
    QChar tipo = QLatin1Char(' ');
    // A trailing letter restricts the search to its type and must go before the number is read;
    // without one, both types are accepted.
    if (numero.endsWith(QLatin1Char('S')) || numero.endsWith(QLatin1Char('T'))) {
      tipo = numero.back();
      numero.chop(1);
    }
    double valor = 0;
    try {
      valor = TextoParaFloat(numero);
    } catch (const std::exception&) {
      throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Aliquota inválida: ") + original));
    }
    r = AchaICMSAliquota(valor, tipo);
    if (!r) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Aliquota não encontrada: ") + original));
  }
  if (r) AliquotaICMS = r->Indice;
  return r;
}

const TVURaDORFormaPagamento* TVURaDORClass::AchaFPGDescricao(const QString& Descricao, bool BuscaExata,
                                                               bool IgnorarCase, bool IgnorarAcentos) {
  return AchaDescricao(FormasPagamento(), Descricao, BuscaExata, IgnorarCase, IgnorarAcentos);
}
// Here upper and lower case differ, unlike in the rate and totaliser lookups: "a" and "A" are two
// indexes.
const TVURaDORFormaPagamento* TVURaDORClass::AchaFPGIndice(const QString& Indice) {
  return AchaIndice(FormasPagamento(), Indice, false);
}
const TVURaDORRelatorioGerencial* TVURaDORClass::AchaRGDescricao(const QString& Descricao, bool BuscaExata,
                                                                  bool IgnorarCase) {
  return AchaDescricao(RelatoriosGerenciais(), Descricao, BuscaExata, IgnorarCase, false);
}
const TVURaDORComprovanteNaoFiscal* TVURaDORClass::AchaCNFDescricao(const QString& Descricao, bool BuscaExata,
                                                                     bool IgnorarCase) {
  return AchaDescricao(ComprovantesNaoFiscais(), Descricao, BuscaExata, IgnorarCase, false);
}
const TVURaDORComprovanteNaoFiscal* TVURaDORClass::AchaCNFIndice(const QString& Indice) {
  return AchaIndice(ComprovantesNaoFiscais(), Indice, false);
}
const TVURaDORComprovanteNaoFiscal* TVURaDORClass::AchaCNFFormaPagamento(const QString& CodFPG) {
  for (const auto& c : ComprovantesNaoFiscais())
    if (c.FormaPagamento == CodFPG) return &c;
  return nullptr;
}
const TVURaDORRelatorioGerencial* TVURaDORClass::AchaRGIndice(const QString& Indice) {
  return AchaIndice(RelatoriosGerenciais(), Indice, false);
}
const TVURaDORUnidadeMedida* TVURaDORClass::AchaUMDDescricao(const QString& Descricao) {
  // Blanks at both ends and case are ignored, while accents count.
  const QString procurada = Descricao.trimmed().toUpper();
  for (const auto& u : UnidadesMedida())
    if (u.Descricao.trimmed().toUpper() == procurada) return &u;
  return nullptr;
}
const TVURaDORUnidadeMedida* TVURaDORClass::AchaUMDIndice(const QString& Indice) {
  return AchaIndice(UnidadesMedida(), Indice, false);
}

// Only these six codes have a reader; other entries, such as an F2 loaded by a driver, keep the
// total they had. A reader that throws stops the loop with the later totals not refreshed.
void TVURaDORClass::LerTotaisTotalizadoresNaoTributados() {
  for (auto& t : TotalizadoresNaoTributados()) {
    const QString i = t.Indice.toUpper();
    if (i == u"F1") t.Total = TotalSubstituicaoTributaria();
    else if (i == u"I1") t.Total = TotalIsencao();
    else if (i == u"N1") t.Total = TotalNaoTributado();
    else if (i == u"FS1") t.Total = TotalSubstituicaoTributariaISSQN();
    else if (i == u"IS1") t.Total = TotalIsencaoISSQN();
    else if (i == u"NS1") t.Total = TotalNaoTributadoISSQN();
  }
}

// ---- Readers with computed values ----

QString TVURaDORClass::NumReducoesZRestantes() {
  // Searches the X reading from its end, so the last matching line counts. The digits are taken
  // from position 29 on, which ties the result to the fixed layout of that report; without such a
  // line the result is empty.
  QStringList linhas;
  LeituraXSerial(linhas);
  for (auto it = linhas.crbegin(); it != linhas.crend(); ++it) {
    const QString l = it->toUpper();
    if (l.contains(QStringLiteral("REDUÇÕES RESTANTES:")))
      return SomenteNumeros(l.mid(29, 40).trimmed()).trimmed();
  }
  return {};
}

// A failure while reading gives 0, so 0 does not prove that nothing was registered.
double TVURaDORClass::TotalNaoFiscal() {
  double r = 0;
  try {
    LerTotaisComprovanteNaoFiscal();
    for (const auto& c : ComprovantesNaoFiscais()) r += c.Total;
  } catch (const std::exception&) {
    r = 0;
  }
  return r;
}

QString TVURaDORClass::DadosUltimaReducaoZ() { ErroNaoImplementado(QStringLiteral("DadosUltimaReducaoZ")); }

// Finds when the basic software was installed, from the fiscal memory report of the last Z
// reduction alone. After the "SOFTWARE B" heading it keeps the last line of the first run of lines
// starting with a version. A null date means that no such line was found.
QDateTime TVURaDORClass::DataHoraSB() {
  const int n = TextoParaInteiroDef(NumCRZ(), 1);
  QStringList linhas;
  LeituraMemoriaFiscalSerial(n, n, linhas, false);
  int i = 0;
  while (i < linhas.size() && !linhas[i].contains(QStringLiteral("SOFTWARE B"))) ++i;
  if (i >= linhas.size()) return {};
  static const QRegularExpression versao(QStringLiteral(R"(^\d\d\.\d\d\.\d\d)"));
  QString candidata;
  for (++i; i < linhas.size(); ++i) {
    const QString l = linhas[i].trimmed();
    if (versao.match(l).hasMatch())
      candidata = l;
    else if (!(l.isEmpty() && candidata.isEmpty()))
      break;
  }
  if (candidata.isEmpty()) return {};
  // The date starts two characters before the first "/" and the time two before the first ":". In
  // "01.00.01 05/03/2010 10:20:30" the slash is at 11 and the colon at 22, so the cuts start at 9
  // and 20.
  const QString data = candidata.mid(qMax(0, int(candidata.indexOf(QLatin1Char('/'))) - 2), 10);
  const QString hora = candidata.mid(qMax(0, int(candidata.indexOf(QLatin1Char(':'))) - 2), 8);
  return TextoParaDataHora(data + QLatin1Char(' ') + hora, QStringLiteral("dd/mm/yyyy"));
}

// ---- Z-reduction data ----
// Every value is read in its own step: a reader that fails leaves its field unknown.

namespace {
template <typename F>
void Protegido(F&& passo) {
  try {
    passo();
  } catch (const std::exception&) {
  }
}
// An empty or non-numeric counter gives 0 instead of an error.
int ContadorDe(const QString& Texto) { return TextoParaInteiroDef(Texto, 0); }
}  // namespace

// Cleared first, because the object lives on between calls and a reader that fails would otherwise
// leave the value of an earlier reduction in its field.
void TVURaDORClass::IniciaDadosReducaoZ() {
  TVURaDORDadosRZ& z = fpDadosReducaoZClass;
  TVURaDORComponente* c = fpOwner;
  z.Clear();
  Protegido([&] { z.DataDaImpressora = c ? c->DataHora() : DataHora(); });
  Protegido([&] { z.NumeroDeSerie = c ? c->NumSerie() : NumSerie(); });
  Protegido([&] { z.NumeroDoECF = c ? c->NumECF() : NumECF(); });
  Protegido([&] { z.NumeroDaLoja = NumLoja(); });
}

// Fills the shared record step by step and returns it as text; the record stays filled afterwards.
// Fields whose reader failed keep the value Clear gave them, so a driver lacking some readers
// still yields the rest.
QString TVURaDORClass::DadosReducaoZ() {
  IniciaDadosReducaoZ();
  TVURaDORDadosRZ& z = fpDadosReducaoZClass;
  TVURaDORComponente* c = fpOwner;
  Protegido([&] { z.SetDataDoMovimento(c ? c->DataMovimento() : DataMovimento()); });
  Protegido([&] { z.COO = ContadorDe(c ? c->NumCupom() : NumCupom()); });
  Protegido([&] { z.GNF = ContadorDe(c ? c->NumGNF() : NumGNF()); });
  Protegido([&] { z.CRO = ContadorDe(c ? c->NumCRO() : NumCRO()); });
  Protegido([&] { z.CRZ = ContadorDe(c ? c->NumCRZ() : NumCRZ()); });
  Protegido([&] { z.CCF = ContadorDe(c ? c->NumCCF() : NumCCF()); });
  Protegido([&] { z.CDC = ContadorDe(c ? c->NumCDC() : NumCDC()); });
  Protegido([&] { z.GRG = ContadorDe(c ? c->NumGRG() : NumGRG()); });
  Protegido([&] { z.ValorGrandeTotal = c ? c->GrandeTotal() : GrandeTotal(); });
  Protegido([&] {
    c ? c->CarregaAliquotas() : CarregaAliquotas();
    // Guarded on its own, so a printer that cannot read the totals still delivers its rates. The
    // lists are reloaded above rather than taken from the first load, which may be old.
    Protegido([&] { c ? c->LerTotaisAliquota() : LerTotaisAliquota(); });
    for (const auto& a : Aliquotas())
      if (a.Aliquota > 0 || SoNumeros(a.Indice)) z.AdicionaAliquota(a);
  });
  Protegido([&] {
    c ? c->CarregaComprovantesNaoFiscais() : CarregaComprovantesNaoFiscais();
    Protegido([&] { LerTotaisComprovanteNaoFiscal(); });
    z.TotalizadoresNaoFiscais = ComprovantesNaoFiscais();
  });
  Protegido([&] {
    const double t = TotalNaoFiscal();
    // Needs the list from the step before: without any receipt type the total stays unset.
    if (!z.TotalizadoresNaoFiscais.isEmpty()) z.TotalOperacaoNaoFiscal = t;
  });
  Protegido([&] {
    c ? c->CarregaRelatoriosGerenciais() : CarregaRelatoriosGerenciais();
    z.RelatorioGerencial = RelatoriosGerenciais();
  });
  Protegido([&] {
    c ? c->CarregaFormasPagamento() : CarregaFormasPagamento();
    Protegido([&] { c ? c->LerTotaisFormaPagamento() : LerTotaisFormaPagamento(); });
    z.MeiosDePagamento = FormasPagamento();
  });
  // Both work on the record as a whole, so they must come after every reading step.
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

// ---- Operations: defaults ----

void TVURaDORClass::AbreCupom() { ErroNaoImplementado(QStringLiteral("AbreCupom")); }
// This and the operations after it that only call ErroNaoImplementado refuse with their own name,
// until a driver supplies them.
void TVURaDORClass::VendeItem(const QString&, const QString&, const QString&, double, double, double, const QString&,
                              const QString&, const QString&, int) {
  ErroNaoImplementado(QStringLiteral("VendeItem"));
}
void TVURaDORClass::AbreBilhetePassagem(const QString&, const QString&, const QString&, const QString&,
                                        const QDateTime&, const QString&, const QString&, TVURaDORTipoBilhete,
                                        const QString&, const QString&, const QString&, const QString&) {
  ErroNaoImplementado(QStringLiteral("AbreBilhetePassagem"));
}
void TVURaDORClass::LegendaInmetroProximoItem() { ErroNaoImplementado(QStringLiteral("LegendaInmetroProximoItem")); }
void TVURaDORClass::VendeItemEx(const QString&, const QString&, const QString&, double, double, double, const QString&,
                                const QString&, const QString&, int, const TVURaDORDadosItemEx&) {
  ErroNaoImplementado(QStringLiteral("VendeItemEx"));
}
void TVURaDORClass::DescontoAcrescimoItemAnterior(double, const QString&, const QString&, int) {
  ErroNaoImplementado(QStringLiteral("DescontoAcrescimoItemAnterior"));
}
void TVURaDORClass::SubtotalizaCupom(double, const QByteArray&) { ErroNaoImplementado(QStringLiteral("SubtotalizaCupom")); }
void TVURaDORClass::CancelaDescontoAcrescimoSubTotal(QChar) {
  ErroNaoImplementado(QStringLiteral("CancelaDescontoAcrescimoSubTotal"));
}
void TVURaDORClass::EstornaPagamento(const QString&, const QString&, double, const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("EstornaPagamento"));
}
void TVURaDORClass::EfetuaPagamento(const QString&, double, const QByteArray&, bool, int) {
  ErroNaoImplementado(QStringLiteral("EfetuaPagamento"));
}
void TVURaDORClass::FechaCupom(const QByteArray&, int) { ErroNaoImplementado(QStringLiteral("FechaCupom")); }
void TVURaDORClass::CancelaCupom(int) { ErroNaoImplementado(QStringLiteral("CancelaCupom")); }
void TVURaDORClass::CancelaItemVendido(int) { ErroNaoImplementado(QStringLiteral("CancelaItemVendido")); }
void TVURaDORClass::CancelaItemVendidoParcial(int, double) {
  ErroNaoImplementado(QStringLiteral("CancelaItemVendidoParcial"));
}
void TVURaDORClass::CancelaDescontoAcrescimoItem(int, QChar) {
  ErroNaoImplementado(QStringLiteral("CancelaDescontoAcrescimoItem"));
}
void TVURaDORClass::CancelaItemNaoFiscal(int) { ErroNaoImplementado(QStringLiteral("CancelaItemNaoFiscal")); }
int TVURaDORClass::EstornaCCD(bool) { ErroNaoImplementado(QStringLiteral("EstornaCCD")); }
void TVURaDORClass::AbreNaoFiscal(const QString&, const QString&, const QString&) {
  ErroNaoImplementado(QStringLiteral("AbreNaoFiscal"));
}
void TVURaDORClass::RegistraItemNaoFiscal(const QString&, double, const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("RegistraItemNaoFiscal"));
}

// The non-fiscal receipt mapped onto the coupon operations.
void TVURaDORClass::SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape) {
  SubtotalizaCupom(DescontoAcrescimo, MensagemRodape);
}
void TVURaDORClass::EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                             bool ImprimeVinculado) {
  EfetuaPagamento(CodFormaPagto, Valor, Observacao, ImprimeVinculado, 0);
}
void TVURaDORClass::FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) { FechaCupom(Observacao, IndiceBMP); }
void TVURaDORClass::CancelaNaoFiscal() { CancelaCupom(0); }

// Runs a whole receipt with one item and one payment of the same value, so there is never change
// to give. Opening stands outside the try: if it fails, there is no receipt of ours to cancel.
void TVURaDORClass::NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto,
                                      const QByteArray& Obs, int IndiceBMP) {
  TVURaDORComponente* c = fpOwner;
  c ? c->AbreNaoFiscal(QString(), QString(), QString()) : AbreNaoFiscal(QString(), QString(), QString());
  try {
    if (c) {
      c->RegistraItemNaoFiscal(CodCNF, Valor, QByteArray());
      c->SubtotalizaNaoFiscal(0, QByteArray());
      c->EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false);
      c->FechaNaoFiscal(Obs, IndiceBMP);
    } else {
      RegistraItemNaoFiscal(CodCNF, Valor, QByteArray());
      SubtotalizaNaoFiscal(0, QByteArray());
      EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false);
      FechaNaoFiscal(Obs, IndiceBMP);
    }
  } catch (...) {
    // The half-made receipt is cancelled so the printer is not left inside it. An error of the
    // cancelling is dropped, because the caller needs the first one, thrown again below.
    try {
      c ? c->CancelaNaoFiscal() : CancelaNaoFiscal();
    } catch (const std::exception&) {
    }
    throw;
  }
}

void TVURaDORClass::Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                            const QString& DescricaoFPG, int IndiceBMP) {
  // Both names are resolved before anything is opened, so a wrong one throws without a receipt
  // being started. The match is on the full description, ignoring case but not accents.
  const TVURaDORComprovanteNaoFiscal* cnf = AchaCNFDescricao(DescricaoCNF, true, true);
  if (!cnf)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Não existe nenhum Comprovante Não Fiscal cadastrado como: \"%1\" ")
                                       .arg(DescricaoCNF)));
  const TVURaDORFormaPagamento* fpg = AchaFPGDescricao(DescricaoFPG, true, true, false);
  if (!fpg)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Não existe nenhuma Forma de Pagamento cadastrada como: \"%1\" ")
                                       .arg(DescricaoFPG)));
  NaoFiscalCompleto(cnf->Indice, Valor, fpg->Indice, Obs, IndiceBMP);
}

void TVURaDORClass::Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                               const QString& DescricaoFPG, int IndiceBMP) {
  // The same receipt as a Sangria; only the descriptions passed in tell the two apart.
  Sangria(Valor, Obs, DescricaoCNF, DescricaoFPG, IndiceBMP);
}

void TVURaDORClass::AbreGaveta() {
  throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("A Impressora %1 não manipula Gavetas").arg(ModeloStr())));
}
void TVURaDORClass::LeituraX() { ErroNaoImplementado(QStringLiteral("LeituraX")); }
void TVURaDORClass::LeituraXSerial(QStringList&) { ErroNaoImplementado(QStringLiteral("LeituraXSerial")); }
void TVURaDORClass::ReducaoZ(const QDateTime&) { ErroNaoImplementado(QStringLiteral("ReducaoZ")); }
void TVURaDORClass::AbreRelatorioGerencial(int) { ErroNaoImplementado(QStringLiteral("AbreRelatorioGerencial")); }
void TVURaDORClass::LinhaRelatorioGerencial(const QByteArray&, int) {
  ErroNaoImplementado(QStringLiteral("LinhaRelatorioGerencial"));
}
void TVURaDORClass::AbreCupomVinculado(const QString&, const QString&, const QString&, double) {
  ErroNaoImplementado(QStringLiteral("AbreCupomVinculado"));
}
void TVURaDORClass::LinhaCupomVinculado(const QByteArray&) { ErroNaoImplementado(QStringLiteral("LinhaCupomVinculado")); }
void TVURaDORClass::SegundaViaVinculado() { ErroNaoImplementado(QStringLiteral("SegundaViaVinculado")); }
void TVURaDORClass::ReimpressaoVinculado() { ErroNaoImplementado(QStringLiteral("ReimpressãoVinculado")); }
void TVURaDORClass::FechaRelatorio() { ErroNaoImplementado(QStringLiteral("FechaRelatorio")); }

// Feeds paper by writing empty lines as report text, so it works only where the printer accepts
// such lines. 0 stands for LinhasEntreCupons.
void TVURaDORClass::PulaLinhas(int NumLinhas) {
  LinhaRelatorioGerencial(QByteArray(NumLinhas == 0 ? LinhasEntreCupons : NumLinhas, '\n'), 0);
}
// Without a cutter command the default only feeds three lines.
void TVURaDORClass::CortaPapel(bool) { LinhaRelatorioGerencial(QByteArray(3, '\n'), 0); }

void TVURaDORClass::ImprimeCheque(const QString&, double, const QString&, const QString&, const QDateTime&,
                                  const QString&) {
  throw EVURaDORCMDInvalido(
      TextoNativo(QStringLiteral("Rotina de Impressão de Cheques não implementada para Impressora %1 ").arg(ModeloStr())));
}
void TVURaDORClass::CancelaImpressaoCheque() { ErroNaoImplementado(QStringLiteral("CancelaImpressaoCheque")); }
QString TVURaDORClass::LeituraCMC7() {
  throw EVURaDORCMDInvalido(TextoNativo(
      QStringLiteral("Rotina de Leitura de CMC7 de Cheques não implementada para Impressora %1 ").arg(ModeloStr())));
}
void TVURaDORClass::MudaHorarioVerao() { ErroNaoImplementado(QStringLiteral("MudaHorarioVerao")); }
void TVURaDORClass::MudaHorarioVerao(bool) {
  ErroNaoImplementado(QStringLiteral("MudaHorarioVerao(EHorarioVerao: Boolean)"));
}
void TVURaDORClass::MudaArredondamento(bool) { ErroNaoImplementado(QStringLiteral("MudaArredondamento")); }
void TVURaDORClass::ImpactoAgulhas(int) {
  throw EVURaDORCMDInvalido(
      TextoNativo(QStringLiteral("A Impressora %1 não permite ajustar o Impacto das Agulhas").arg(ModeloStr())));
}

void TVURaDORClass::LeituraMemoriaFiscal(const QDateTime&, const QDateTime&, bool) {
  ErroNaoImplementado(QStringLiteral("LeituraMemoriaFiscal"));
}
void TVURaDORClass::LeituraMemoriaFiscal(int, int, bool) { ErroNaoImplementado(QStringLiteral("LeituraMemoriaFiscal")); }
void TVURaDORClass::LeituraMemoriaFiscalSerial(const QDateTime&, const QDateTime&, QStringList&, bool) {
  ErroNaoImplementado(QStringLiteral("LeituraMemoriaFiscalSerial"));
}
void TVURaDORClass::LeituraMemoriaFiscalSerial(int, int, QStringList&, bool) {
  ErroNaoImplementado(QStringLiteral("LeituraMemoriaFiscalSerial"));
}
void TVURaDORClass::EspelhoMFD_DLL(const QDateTime&, const QDateTime&, const QByteArray&,
                                   const TVURaDORTiposDocumento&) {
  ErroNaoImplementado(QStringLiteral("EspelhoMFD_DLL"));
}
void TVURaDORClass::EspelhoMFD_DLL(int, int, const QByteArray&, const TVURaDORTiposDocumento&) {
  ErroNaoImplementado(QStringLiteral("EspelhoMFD_DLL"));
}
void TVURaDORClass::ArquivoMF_Binario_DLL(const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("ArquivoMF_Binario_DLL"));
}
void TVURaDORClass::ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD, const QByteArray&, const QByteArray&,
                                           const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("ArquivoMFD_Binario_DLL"));
}
void TVURaDORClass::IdentificaPAF(const QString&, const QString&) { ErroNaoImplementado(QStringLiteral("IdentificaPAF")); }
QByteArray TVURaDORClass::RetornaInfoECF(const QString&) { ErroNaoImplementado(QStringLiteral("RetornaInfoECF")); }
bool TVURaDORClass::DecodificaTexto(QChar, const QString&, QString&) {
  ErroNaoImplementado(QStringLiteral("DecodificaTexto"));
}
void TVURaDORClass::ProgramarBitmapPromocional(int, const QByteArray&, TVOZaAlinhamento) {
  ErroNaoImplementado(QStringLiteral("ProgramarBitmapPromocional"));
}
void TVURaDORClass::LeituraMFDSerial(int, int, QStringList&, const TVURaDORTiposDocumento&) {
  ErroNaoImplementado(QStringLiteral("LeituraMFDSerial"));
}
void TVURaDORClass::LeituraMFDSerial(const QDateTime&, const QDateTime&, QStringList&, const TVURaDORTiposDocumento&) {
  ErroNaoImplementado(QStringLiteral("LeituraMFDSerial"));
}
void TVURaDORClass::ArquivoMFD_DLL(const QDateTime&, const QDateTime&, const QByteArray&,
                                   const TVURaDORTiposDocumento&, TVURaDORFinalidadeMFD) {
  ErroNaoImplementado(QStringLiteral("ArquivoMFD_DLL"));
}
void TVURaDORClass::ArquivoMFD_DLL(int, int, const QByteArray&, const TVURaDORTiposDocumento&, TVURaDORFinalidadeMFD,
                                   TVURaDORTipoContador) {
  ErroNaoImplementado(QStringLiteral("ArquivoMFD_DLL"));
}

// Makes one file per day. The loop tests at its end, so the first day is done even if DataFinal is
// earlier. The time of day takes part in the comparison: from the 1st at 12:00 to the 3rd at 00:00
// only the 1st and 2nd are made.
void TVURaDORClass::PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                     const QString& DirArquivos, QString NumeroSerie) {
  if (NumeroSerie.isEmpty()) NumeroSerie = NumSerie();
  QDateTime dia = DataInicial;
  do {
    const QString nome = PastaComBarra(DirArquivos) + MontaNomeArqECF(fpRFDID, NumeroSerie, dia);
    ArquivoMFD_DLL(dia, dia, nome.toLocal8Bit(), {docTodos}, finNFPTDM);
    dia = dia.addDays(1);
  } while (dia <= DataFinal);
}

// Closes a report that may be open, ignoring the error when it can't, and then reloads the tables
// even if already loaded, so that the lookups that follow work on current lists.
void TVURaDORClass::PreparaTEF() {
  TVURaDORComponente* c = fpOwner;
  try {
    c ? c->FechaRelatorio() : FechaRelatorio();
  } catch (const std::exception&) {
  }
  if (c) {
    c->CarregaAliquotas();
    c->CarregaFormasPagamento();
    c->CarregaComprovantesNaoFiscais();
  } else {
    CarregaAliquotas();
    CarregaFormasPagamento();
    CarregaComprovantesNaoFiscais();
  }
}

// ---- Lists printed as reports ----

void TVURaDORClass::RelatorioGerencial(const QStringList& Relatorio, int Vias, int Indice) {
  // An open report would make the new opening fail, so one is closed first; an error here usually
  // just means that none was open.
  TVURaDORComponente* c = fpOwner;
  try {
    c ? c->FechaRelatorio() : FechaRelatorio();
  } catch (const std::exception&) {
  }
  {
    const QString antes = MsgAguarde;
    // The opening gets its own wait text, whose %d LerResposta fills with the seconds left. The
    // block ends before the printing starts, so the usual text is back by then.
    MsgAguarde = QStringLiteral("Abrindo Relatório Gerencial, aguarde %d seg");
    struct Restaura {
      TVURaDORClass* d;
      QString m;
      ~Restaura() { d->MsgAguarde = m; }
    } restaura{this, antes};
    c ? c->AbreRelatorioGerencial(Indice) : AbreRelatorioGerencial(Indice);
  }
  ImprimeListaSemRetentar([&] { ImprimeListaRelatorioGerencial(Relatorio, Vias, Indice); });
}

void TVURaDORClass::CupomVinculado(const QString& COO, const QString& CodFormaPagto,
                                   const QString& CodComprovanteNaoFiscal, double Valor, const QStringList& Relatorio,
                                   int Vias) {
  if (fpOwner)
    fpOwner->AbreCupomVinculado(COO, CodFormaPagto, CodComprovanteNaoFiscal, Valor);
  else
    AbreCupomVinculado(COO, CodFormaPagto, CodComprovanteNaoFiscal, Valor);
  ImprimeListaSemRetentar([&] { ImprimeListaCupomVinculado(Relatorio, Vias); });
}

// With Retentar off a failing line throws instead of asking. FormMsgControla off keeps the
// commands inside from opening windows of their own, which FormMsgDoProcedure would refuse as
// nested. The guard turns FormMsgControla on again whatever it was before.
void TVURaDORClass::ImprimeListaSemRetentar(const std::function<void()>& Imprimir) {
  const bool retentar = Retentar;
  Retentar = false;
  struct Restaura {
    TVURaDORClass* d;
    bool r;
    ~Restaura() {
      d->FormMsgControla = true;
      d->Retentar = r;
    }
  } restaura{this, retentar};
  if (ExibeMensagem) {
    FormMsgControla = false;
    FormMsgDoProcedure(Imprimir);
  } else {
    Imprimir();
  }
}

// Sends the whole text once per copy and then closes the report. For two copies the order is text,
// feed, cut, pause, text, close; after the last copy there is no feed or pause. With Vias at 0
// nothing is printed, but the report is still closed.
void TVURaDORClass::ImprimeListaEmVias(const QStringList& Relatorio, int Vias, const QString& Documento,
                                       const std::function<void(const QByteArray&)>& Linha) {
  TVURaDORComponente* c = fpOwner;
  const QByteArray texto = TextoParaAnsi(Relatorio.join(QLatin1Char('\n')));
  for (int via = 1; via <= Vias; ++via) {
    FormMsgPinta(FormatarMensagem(MsgRelatorio, {Documento, QString::number(via)}).value_or(MsgRelatorio));
    Linha(texto);
    if (via < Vias) {
      PulaLinhas(0);
      CortaPapel(false);
      PausaEntreVias(via);
    }
  }
  FormMsgPinta(QStringLiteral("Fechando ") + Documento);
  c ? c->FechaRelatorio() : FechaRelatorio();
}

void TVURaDORClass::ImprimeListaRelatorioGerencial(const QStringList& Relatorio, int Vias, int) {
  TVURaDORComponente* c = fpOwner;
  ImprimeListaEmVias(Relatorio, Vias, QStringLiteral("Relatório Gerencial"), [this, c](const QByteArray& texto) {
    c ? c->LinhaRelatorioGerencial(texto, 0) : LinhaRelatorioGerencial(texto, 0);
  });
}

void TVURaDORClass::ImprimeListaCupomVinculado(const QStringList& Relatorio, int Vias) {
  TVURaDORComponente* c = fpOwner;
  ImprimeListaEmVias(Relatorio, Vias, QStringLiteral("Cupom Vinculado"), [this, c](const QByteArray& texto) {
    c ? c->LinhaCupomVinculado(texto) : LinhaCupomVinculado(texto);
  });
}

void TVURaDORClass::PausaEntreVias(int Via) {
  // Enter ends the pause early (the key sets fmsAbortado).
  const QDateTime fim = QDateTime::currentDateTime().addSecs(PausaRelatorio);
  fsFormMsgTeclaParaFechar = QChar(13);
  // From fmsNenhum the loop below would not run at all, so the state is moved on first.
  if (fsFormMsgEstado == fmsNenhum) fsFormMsgEstado = fmsProcessando;
  // No remaining time equals -1, so the first pass always paints; later ones paint only when the
  // second changes.
  int mostrado = -1;
  while (QDateTime::currentDateTime() < fim && fsFormMsgEstado == fmsProcessando) {
    // Rounds up, so the count starts at the full pause and never shows 0 while waiting: 4200 ms
    // left shows 5 and 4000 shows 4.
    const int restam = int((QDateTime::currentDateTime().msecsTo(fim) + 999) / 1000);
    if (restam != mostrado) {
      FormMsgPinta(FormatarMensagem(MsgPausaRelatorio, {QString::number(Via), QString::number(restam)})
                       .value_or(MsgPausaRelatorio));
      mostrado = restam;
    }
    if (!fpDevice || fpDevice->ProcessMessages) QCoreApplication::processEvents();
    Pausa(10);
  }
  // Enter must not abort the printing that follows. The state goes back as well, otherwise the
  // next pause would end at once and FormMsgDoProcedure would record an abort.
  fsFormMsgTeclaParaFechar = QChar();
  fsFormMsgEstado = fmsProcessando;
}

// ---- Texts ----

QByteArray TVURaDORClass::TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) {
  // The closing tag is built from the opening one: for "<b>", mid(1) is "b>" and gives "</b>".
  // ATag must therefore come with its brackets.
  const QString t = ATag.toLower();
  return TraduzirTag(t) + Conteudo + TraduzirTag(QStringLiteral("</") + t.mid(1));
}

// Looks for opening tags in lower case only, so "<EAN13>" is not found and the text has to be
// lowered beforehand if its case can vary.
bool TVURaDORClass::PossuiTagCodBarra(const QString& ATexto) {
  static const char* const tags[] = {"<ean8>",   "<ean13>", "<std>",      "<inter>",    "<code11>",  "<code39>",
                                     "<code93>", "<code128>", "<upca>",   "<upce>",     "<codabar>", "<msi>",
                                     "<code128a>", "<code128b>", "<code128c>", "<qrcode>"};
  for (const char* t : tags)
    if (ATexto.contains(QLatin1String(t))) return true;
  return false;
}

// With no code page set, accents are removed so that plain letters reach the printer. Otherwise
// the text is limited to what ANSI can hold and converted from 1252 to the printer's page.
QByteArray TVURaDORClass::CodificarPaginaDeCodigoECF(const QString& ATexto) {
  if (PaginaDeCodigo != 0) return ConverterCodePage(TextoParaAnsi(LimitarAoAnsi(ATexto)), PaginaDeCodigo, 1252);
  return TextoParaAnsi(RemoverAcentos(ATexto));
}

// Undoes the conversion, with the two pages in the opposite order. Without a code page the bytes
// are read as ANSI, and accents removed on the way out do not return.
QString TVURaDORClass::DecodificarPaginaDeCodigoECF(const QByteArray& ATexto) {
  if (PaginaDeCodigo != 0) return AnsiParaTexto(ConverterCodePage(ATexto, 1252, PaginaDeCodigo));
  return AnsiParaTexto(ATexto);
}

// ---- File names ----

QChar DigitoBase36(int n) {
  // 0 to 9 give digits and 10 to 34 give A to Y; 35 and above all give Z, and a negative number
  // gives 0. Day 31 becomes V and month 12 becomes C.
  if (n < 10) return QChar(u'0' + qMax(0, n));
  if (n <= 34) return QChar(u'A' + (n - 10));
  return QLatin1Char('Z');
}

// Builds names of fixed length, 8 plus 3: "ABC", a serial ending in 12345 and 31/12/2024 give
// "ABC12345.VCO". A short identification is filled with "1" on the right and a short serial with
// "0" on the left, so "AB" and "77" start the name as "AB100077".
QString MontaNomeArqECF(const QString& Identificacao, const QString& NumSerie, const QDateTime& Data) {
  const QDate d = Data.date();
  return Identificacao.left(3).leftJustified(3, QLatin1Char('1')) + NumSerie.right(5).rightJustified(5, QLatin1Char('0')) +
         QLatin1Char('.') + DigitoBase36(d.day()) + DigitoBase36(d.month()) + DigitoBase36(d.year() % 100);
}
