/*
 * Routes each TEF operation to the selected back end and carries approved payments through to the
 * end of the sale. A payment goes into a pending list; PagamentoAprovado may register it on the
 * fiscal printer, FinalizarCupom closes the coupon, and ImprimirTransacoesPendentes prints the
 * receipts and then confirms or cancels what is pending. Printer and operator are reached through
 * the events, whose integer results decide between success, retry and giving up. Inicializar
 * checks the required events and prepares the backup folder before a back end starts. The selected
 * back end, the pending list and the keyboard lock flag are shared by nearly all the steps, so a
 * call that changes the selection affects the calls after it.
 */
#include "tef/VOZaTEFD.h"

#include "core/UEsperaJanela.h"
#include "core/uCustomField.h"
#include "tef/VOZaTEFDCliSiTef.h"
#include "tef/VOZaTEFDTXT.h"
#include "tef/uTEF.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>

#include <algorithm>

namespace {
// A function-local static exists from the first call on, so the hook can be installed even while
// other statics are being built. One hook serves every component in the process.
std::function<void(bool)>& Bloqueio() {
  static std::function<void(bool)> f;
  return f;
}
std::function<void()>& RestaurarFoco() {
  static std::function<void()> f;
  return f;
}
}  // namespace

void DefinirBloqueioEntradaTEF(std::function<void(bool Bloqueia)> bloqueio) { Bloqueio() = std::move(bloqueio); }
void DefinirRestaurarFocoTEF(std::function<void()> restaurar) { RestaurarFoco() = std::move(restaurar); }

// Each back end gets this component as its constructor argument, and the unique_ptr members own
// them both.
TVOZaTEFD::TVOZaTEFD(QObject* AOwner) : TVOZaComponent(AOwner) {
  fTEFDial = std::make_unique<TVOZaTEFDTXT>(this);
  fTEFCliSiTef = std::make_unique<TVOZaTEFDCliSiTef>(this);
}

// The pointers are borrowed from the unique_ptr members. This order is the one in which the loops
// start, stop and cancel the back ends: TEF Dial first, then CliSiTef.
std::vector<TVOZaTEFDClass*> TVOZaTEFD::BackEnds() const { return {fTEFDial.get(), fTEFCliSiTef.get()}; }

// Defined here because the header only forward-declares the back-end classes, and unique_ptr needs
// the complete type to delete them.
TVOZaTEFD::~TVOZaTEFD() = default;

// Guards the settings that decide how pending responses are paid and closed. The setters return
// before this check when the value does not change, so assigning the same value is accepted even
// with responses pending.
void TVOZaTEFD::VerificarSemPendentes(const QString& propriedade) const {
  if (fRespostasPendentes.Count() > 0)
    throw EVOZaTEFDErro(QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"") + propriedade +
                        QLatin1Char('"'));
}

void TVOZaTEFD::SetMultiplosCartoes(bool v) {
  if (v == fMultiplosCartoes) return;
  VerificarSemPendentes(QStringLiteral("MultiplosCartoes"));
  fMultiplosCartoes = v;
}

void TVOZaTEFD::SetAutoEfetuarPagamento(bool v) {
  if (v == fAutoEfetuarPagamento) return;
  VerificarSemPendentes(QStringLiteral("AutoEfetuarPagamento"));
  fAutoEfetuarPagamento = v;
}

void TVOZaTEFD::SetAutoFinalizarCupom(bool v) {
  if (v == fAutoFinalizarCupom) return;
  VerificarSemPendentes(QStringLiteral("AutoFinalizarCupom"));
  fAutoFinalizarCupom = v;
}

// Both limits are accepted: 10 and 500 pass, 9 and 501 throw and leave the old value in place.
void TVOZaTEFD::SetEsperaSleep(int v) {
  if (v < 10) throw EVOZaTEFDErro(QStringLiteral("Valor mínimo de EsperaSleep deve ser: 10"));
  if (v > 500) throw EVOZaTEFDErro(QStringLiteral("Valor máximo de EsperaSleep deve ser: 500"));
  fEsperaSleep = v;
}

void TVOZaTEFD::SetArqLOG(const QString& v) {
  // A back end whose path still equals the component's old one follows the change; one given its
  // own path keeps it. The comparison needs the old value, so fArqLOG is assigned only after the
  // loop.
  for (TVOZaTEFDClass* b : BackEnds())
    if (b->ArqLOG == fArqLOG) b->ArqLOG = v;
  fArqLOG = v;
}

QString TVOZaTEFD::PathBackup() const {
  if (fPathBackup.isEmpty()) return QDir(PastaDadosTEF()).filePath(QStringLiteral("TEF"));
  return fPathBackup;
}

// The folder is fixed while the selected back end is initialised. Setting an empty path brings
// back the default under the data folder.
void TVOZaTEFD::SetPathBackup(const QString& v) {
  if (TEF().Inicializado())
    throw EVOZaTEFDErro(QStringLiteral("PathBackup não pode ser modificado com o VOZaTEFD Inicializado"));
  fPathBackup = PastaSemBarra(v);
}

// Every change of back end passes through here, so fGPAtual only ever holds gpCliSiTef or
// gpTefDial. TEF() relies on that when it treats whatever is not gpTefDial as CliSiTef.
void TVOZaTEFD::Selecionar(TVOZaTEFDTipo GP) {
  if (GP != gpCliSiTef && GP != gpTefDial)
    throw EVOZaTEFDErro(QStringLiteral("Gerenciador Padrão ") + NomeTipoGP(GP) + QStringLiteral(" não disponível"));
  fGPAtual = GP;
}

void TVOZaTEFD::SetGPAtual(TVOZaTEFDTipo gp) {
  if (gp == fGPAtual) return;
  Selecionar(gp);
}

TVOZaTEFDClass& TVOZaTEFD::TEF() const {
  if (fGPAtual == gpTefDial) return *fTEFDial;
  return *fTEFCliSiTef;
}

bool TVOZaTEFD::AguardandoResposta() const { return TEF().AguardandoResposta; }

// The new state is stored before the event fires, so a handler that reads EstadoReq sees it.
// Setting the current state again fires nothing.
void TVOZaTEFD::SetEstadoReq(TVOZaTEFDReqEstado e) {
  if (e == fEstadoReq) return;
  fEstadoReq = e;
  if (OnMudaEstadoReq) OnMudaEstadoReq(e);
}

void TVOZaTEFD::SetEstadoResp(TVOZaTEFDRespEstado e) {
  if (e == fEstadoResp) return;
  fEstadoResp = e;
  if (OnMudaEstadoResp) OnMudaEstadoResp(e);
}

// With a specific GP, selects and starts that back end, and a failure is rethrown. With gpNenhum,
// tries each enabled back end and reports the failures together at the end. Events are checked
// before anything is created or started, so a missing handler leaves no folder or half-started
// back end behind.
void TVOZaTEFD::Inicializar(TVOZaTEFDTipo GP) {
  auto naoProgramado = [](const char* evento) {
    return EVOZaTEFDErro(QStringLiteral("Evento \"") + QString::fromLatin1(evento) + QStringLiteral("\" não programado"));
  };
  if (!OnExibeMsg) throw naoProgramado("OnExibeMsg");
  if (!OnComandaECF) throw naoProgramado("OnComandaECF");
  // Demanded only when CliSiTef is asked for by name; the gpNenhum form does not check it.
  if (GP == gpCliSiTef && !OnAguardaResp) throw naoProgramado("OnAguardaResp");
  if (!OnComandaECFAbreVinculado) throw naoProgramado("OnComandaECFAbreVinculado");
  if (!OnComandaECFImprimeVia) throw naoProgramado("OnComandaECFImprimeVia");
  if (!OnInfoECF) throw naoProgramado("OnInfoECF");
  const QString pasta = PathBackup();
  if (!QDir(pasta).exists()) {
    QDir().mkpath(pasta);
    // A folder created here is open to its owner only; the permissions of one that already existed
    // are left alone.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // The result of mkpath is not read, so this second look is what detects a folder that could not
  // be created.
  if (!QDir(pasta).exists()) throw EVOZaTEFDErro(QStringLiteral("Diretório de Backup não existente:\r\n") + pasta);
  if (GP != gpNenhum) {
    Selecionar(GP);
    try {
      TEF().SetInicializado(true);
      // Enabled only after a successful start, so that the gpNenhum forms of DesInicializar and
      // AtivarGP include this back end from now on.
      TEF().Habilitado = true;
    } catch (...) {
      if (TEF().Inicializado()) TEF().SetInicializado(false);
      throw;
    }
    return;
  }
  QString erros;
  // One failure does not stop the others: if TEF Dial throws, CliSiTef is still tried and stays
  // initialised if it succeeds, although the call ends by throwing. Selecionar runs for each, so
  // the last one tried remains the selected back end.
  for (TVOZaTEFDClass* b : BackEnds()) {
    if (!b->Habilitado) continue;
    try {
      Selecionar(b->Tipo());
      b->SetInicializado(true);
    } catch (const std::exception& e) {
      if (b->Inicializado()) b->SetInicializado(false);
      erros += QString::fromUtf8(e.what()) + QStringLiteral("\r\n");
    }
  }
  if (!erros.isEmpty()) throw EVOZaTEFDErro(erros);
}

void TVOZaTEFD::DesInicializar(TVOZaTEFDTipo GP) {
  if (GP != gpNenhum) {
    Selecionar(GP);
    TEF().SetInicializado(false);
    return;
  }
  for (TVOZaTEFDClass* b : BackEnds())
    if (b->Habilitado) b->SetInicializado(false);
}

// Asking about a specific GP also selects it, and later operations go to that back end.
bool TVOZaTEFD::Inicializado(TVOZaTEFDTipo GP) {
  if (GP != gpNenhum) Selecionar(GP);
  return TEF().Inicializado();
}

// With gpNenhum this reaches every enabled back end, unlike ATV and ADM, which then use the
// selected one alone.
void TVOZaTEFD::AtivarGP(TVOZaTEFDTipo GP) {
  if (GP != gpNenhum) {
    Selecionar(GP);
    TEF().AtivarGP();
    return;
  }
  for (TVOZaTEFDClass* b : BackEnds())
    if (b->Habilitado) b->AtivarGP();
}

void TVOZaTEFD::ATV(TVOZaTEFDTipo GP) {
  if (GP != gpNenhum) Selecionar(GP);
  TEF().ATV();
}

bool TVOZaTEFD::ADM(TVOZaTEFDTipo GP) {
  if (GP != gpNenhum) Selecionar(GP);
  return TEF().ADM();
}

bool TVOZaTEFD::CRT(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, int Moeda) {
  return TEF().CRT(Valor, IndiceFPG_ECF, DocumentoVinculado, Moeda);
}

// Goes to CliSiTef whatever GPAtual is, and does not change the selection. PRE does the same.
bool TVOZaTEFD::CHQ(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado,
                    const QString& CMC7, QChar TipoPessoa, const QString& DocumentoPessoa, const QDateTime& DataCheque,
                    const QString& Banco, const QString& Agencia, const QString& AgenciaDC, const QString& Conta,
                    const QString& ContaDC, const QString& Cheque, const QString& ChequeDC,
                    const QString& Compensacao) {
  return fTEFCliSiTef->CHQ(Valor, IndiceFPG_ECF, DocumentoVinculado, CMC7, TipoPessoa, DocumentoPessoa, DataCheque,
                           Banco, Agencia, AgenciaDC, Conta, ContaDC, Cheque, ChequeDC, Compensacao);
}

bool TVOZaTEFD::PRE(Currency Valor, const QString& DocumentoVinculado, int Moeda) {
  return fTEFCliSiTef->PRE(Valor, DocumentoVinculado, Moeda);
}

bool TVOZaTEFD::CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor) {
  return TEF().CNC(Rede, NSU, DataHoraTransacao, Valor);
}

void TVOZaTEFD::CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
                    const QString& DocumentoVinculado) {
  TEF().CNF(Rede, NSU, Finalizacao, DocumentoVinculado);
}

void TVOZaTEFD::NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor,
                    const QString& DocumentoVinculado) {
  TEF().NCN(Rede, NSU, Finalizacao, Valor, DocumentoVinculado);
}

// Sends the confirmation of each response through the back end that produced it, which leaves that
// back end selected afterwards. A response already marked as confirmed is not sent again, so a
// call with false can be followed by one with true that only removes the files and the list
// entries.
bool TVOZaTEFD::ConfirmarTransacoesPendentes(bool ApagarRespostasPendentes) {
  GravaLog(QStringLiteral("ConfirmarTransacoesPendentes"));
  bool confirmou = false;
  bool falhou = false;
  for (int i = 0; i < fRespostasPendentes.Count(); ++i) {
    TVOZaTEFDResp* r = fRespostasPendentes.Objects(i);
    try {
      SetGPAtual(r->TipoGP);
      if (!r->CNFEnviado()) {
        CNF(r->Rede, r->NSU, r->Finalizacao, r->DocumentoVinculado);
        // Marked only after CNF returns: if it throws, the response stays unmarked, keeps its
        // files and is tried again by the next call.
        r->SetCNFEnviado(true);
        confirmou = true;
      }
      if (ApagarRespostasPendentes) {
        TVOZaTEFDClass::ApagarArquivo(r->ArqRespPendente);
        TVOZaTEFDClass::ApagarArquivo(r->ArqBackup());
      }
    } catch (const std::exception& e) {
      // The next response is still handled; this one stays pending.
      GravaLog(QStringLiteral("ConfirmarTransacoesPendentes: NSU ") + r->NSU + QStringLiteral(" - ") +
               QString::fromUtf8(e.what()));
      falhou = true;
    }
  }
  // Runs after the event, so the handler still sees the responses just confirmed, and also when
  // the handler throws. Responses without a sent confirmation stay in the list.
  auto limpar = [&] {
    if (ApagarRespostasPendentes) fRespostasPendentes.Manter([](const TVOZaTEFDResp& r) { return !r.CNFEnviado(); });
  };
  try {
    // Fires only when this call sent at least one confirmation; a second pass that merely removes
    // files does not repeat it.
    if (confirmou && OnDepoisConfirmarTransacoes) OnDepoisConfirmarTransacoes(fRespostasPendentes);
  } catch (...) {
    limpar();
    throw;
  }
  limpar();
  return !falhou;
}

// The handler receives the list before it is emptied. The list is emptied on failure too, before
// the exception goes on to the caller.
void TVOZaTEFD::CancelarTransacoesPendentes() {
  try {
    for (TVOZaTEFDClass* b : BackEnds())
      if (b->Habilitado) b->CancelarTransacoesPendentesClass();
    if (OnDepoisCancelarTransacoes) OnDepoisCancelarTransacoes(fRespostasPendentes);
  } catch (...) {
    fRespostasPendentes.Clear();
    throw;
  }
  fRespostasPendentes.Clear();
}

// Shows a message, first waiting until the previous one of the same audience has had its minimum
// time. Only opmExibirMsgCliente uses the customer clock; all other operations use the operator
// clock. Returns what the OnExibeMsg handler set, or 0 if it set nothing.
int TVOZaTEFD::DoExibeMsg(TVOZaTEFDOperacaoMensagem Operacao, const QString& Mensagem, bool ManterTempoMinimo) {
  GravaLog(TEF().Name() + QStringLiteral(" DoExibeMsg: Oper: ") + NomeOperacaoMensagem(Operacao) +
           QStringLiteral(" Mensagem: ") + Mensagem);
  QDateTime& inicio = Operacao == opmExibirMsgCliente ? fTempoMsgCliente : fTempoMsgOperador;
  // The clock is valid only if the last message asked for ManterTempoMinimo. With the default of
  // 5, a message shown at 10:30:00 holds back one that comes at 10:30:02 until 10:30:05.
  if (inicio.isValid()) {
    qint64 decorrido = inicio.secsTo(AgoraTEF());
    while (decorrido < EsperaMinimaMensagemFinal) {
      GravaLog(TEF().Name() + QStringLiteral(" AguardarTempoMinimoDeExibicao: ") + QString::number(decorrido) +
               QStringLiteral(" segundos"));
      bool interromper = false;
      if (OnAguardaResp) OnAguardaResp(QStringLiteral("TempoMinimoMensagemFinal"), static_cast<int>(decorrido), interromper);
      if (Esperar) {
        Esperar(fEsperaSleep);
      } else {
        EsperarSemEntrada(fEsperaSleep);
      }
      decorrido = inicio.secsTo(AgoraTEF());
    }
  }
  if (Operacao == opmOK || Operacao == opmYesNo || Operacao == opmDestaqueVia) RestaurarFocoAplicacao();
  // A question needs the keyboard, so a locked one is released for the dialog and locked again
  // afterwards, even when the handler throws. If it was not locked, nothing changes.
  const bool desbloquear = (Operacao == opmOK || Operacao == opmYesNo) && fTecladoBloqueado;
  if (desbloquear) BloquearMouseTeclado(false);
  int resultado = 0;
  try {
    if (OnExibeMsg) OnExibeMsg(Operacao, Mensagem, resultado);
  } catch (...) {
    if (desbloquear) BloquearMouseTeclado(true);
    throw;
  }
  if (desbloquear) BloquearMouseTeclado(true);
  inicio = ManterTempoMinimo ? AgoraTEF() : QDateTime();
  return resultado;
}

namespace {
// Turns a handler result that is not positive into an exception: below zero means that nobody
// handled the event, zero that the handler failed. The flag only chooses the gender of the
// Portuguese ending.
[[noreturn]] void ErroECF(const QString& evento, int resultado, bool feminino) {
  if (resultado < 0)
    throw EVOZaTEFDECF(QLatin1Char('"') + evento +
                       (feminino ? QStringLiteral("\" não tratada") : QStringLiteral("\" não tratado")));
  throw EVOZaTEFDECF(QStringLiteral("Erro ao executar \"") + evento + QLatin1Char('"'));
}
}  // namespace

// The result starts at -1, so a missing handler, or one that ignores the operation, counts as not
// handled; 0 is a printer error and only a positive value returns. The retry loops depend on both
// failures arriving as EVOZaTEFDECF.
int TVOZaTEFD::ComandarECF(TVOZaTEFDOperacaoECF Operacao) {
  const QString nome = NomeOperacaoECF(Operacao);
  GravaLog(TEF().Name() + QStringLiteral(" ComandarECF: Oper: ") + nome);
  int resultado = -1;
  if (OnComandaECF) OnComandaECF(Operacao, Resp(), resultado);
  if (resultado <= 0) {
    const QString erro = resultado < 0
                             ? QStringLiteral("Operação [") + nome + QStringLiteral("] não tratada em \"OnComandaECF\"")
                             : QStringLiteral("Erro ao executar Operação: [") + nome + QLatin1Char(']');
    GravaLog(erro);
    throw EVOZaTEFDECF(erro);
  }
  return resultado;
}

// Without its own event, the subtotal is an ordinary printer command. With it, the handler does
// the subtotal and opeImprimePagamentos is commanded next, so that command must be handled too.
int TVOZaTEFD::ECFSubtotaliza(Currency DescAcres) {
  GravaLog(TEF().Name() + QStringLiteral(" ECFSubtotaliza: DescAcres: ") + DescAcres.ToString(2));
  if (!OnComandaECFSubtotaliza) return ComandarECF(opeSubTotalizaCupom);
  int resultado = -1;
  OnComandaECFSubtotaliza(DescAcres, resultado);
  if (resultado <= 0) ErroECF(QStringLiteral("OnComandaECFSubtotaliza"), resultado, true);
  return ComandarECF(opeImprimePagamentos);
}

// Inicializar does not require this event. Without a handler the result stays -1 and the call
// throws.
int TVOZaTEFD::ECFPagamento(const QString& Indice, Currency Valor) {
  GravaLog(TEF().Name() + QStringLiteral(" ECFPagamento: Indice: ") + Indice + QStringLiteral(" Valor: ") +
           Valor.ToString(2));
  int resultado = -1;
  if (OnComandaECFPagamento) OnComandaECFPagamento(Indice, Valor, resultado);
  if (resultado <= 0) ErroECF(QStringLiteral("OnComandaECFPagamento"), resultado, true);
  return resultado;
}

int TVOZaTEFD::ECFAbreVinculado(const QString& COO, const QString& Indice, Currency Valor) {
  GravaLog(TEF().Name() + QStringLiteral(" ECFAbreVinculado: COO: ") + COO + QStringLiteral(" Indice: ") + Indice +
           QStringLiteral(" Valor: ") + Valor.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')));
  int resultado = -1;
  if (OnComandaECFAbreVinculado) OnComandaECFAbreVinculado(COO, Indice, Valor, resultado);
  if (resultado <= 0) ErroECF(QStringLiteral("OnComandaECFAbreVinculado"), resultado, false);
  return resultado;
}

int TVOZaTEFD::ECFImprimeVia(TVOZaTEFDTipoRelatorio TipoRelatorio, int Via, const QStringList& ImagemComprovante) {
  GravaLog(TEF().Name() + QStringLiteral(" ECFImprimeVia: ") +
           (TipoRelatorio == trGerencial ? QStringLiteral("trGerencial") : QStringLiteral("trVinculado")) +
           QStringLiteral(" Via: ") + QString::number(Via));
  int resultado = -1;
  if (OnComandaECFImprimeVia) OnComandaECFImprimeVia(TipoRelatorio, Via, ImagemComprovante, resultado);
  if (resultado <= 0) ErroECF(QStringLiteral("OnComandaECFImprimeVia"), resultado, false);
  return resultado;
}

// Asks the printer until it gives a non-empty answer. An exception from the handler becomes a
// question to the operator: yes (6) asks the printer again, anything else ends with EVOZaTEFDECF
// carrying the handler's message. With no handler installed the result is empty.
QString TVOZaTEFD::InfoECFAsString(TVOZaTEFDInfoECF Operacao) {
  GravaLog(QStringLiteral("InfoECF: ") + NomeInfoECF(Operacao));
  QString retorno;
  while (retorno.isEmpty()) {
    try {
      if (OnInfoECF) OnInfoECF(Operacao, retorno);
      if (!OnInfoECF) break;
    } catch (const std::exception& e) {
      const QString msg = QString::fromUtf8(e.what());
      GravaLog(TEF().Name() + QStringLiteral("   Erro: ") + msg);
      if (DoExibeMsg(opmYesNo, QStringLiteral("Impressora não responde.\r\nDeseja continuar ?")) != 6)
        throw EVOZaTEFDECF(msg);
    }
  }
  GravaLog(QStringLiteral("    Ret: ") + retorno);
  return retorno;
}

double TVOZaTEFD::InfoECFAsDouble(TVOZaTEFDInfoECF Operacao, int DefaultValue) {
  const QString s = InfoECFAsString(Operacao);
  // Text that is not a number yields DefaultValue. A caller that passes -98787158 gets an
  // exception instead, so a bad answer cannot pass for an amount; with the default 0, the same
  // text reads as 0.00.
  const double v = ArredondarABNT(TextoParaFloatDef(s, DefaultValue), 2);
  if (DefaultValue == -98787158 && v == -98787158.0)
    throw EVOZaTEFDErro(QStringLiteral("Erro na conversão do Valor Retornado de: OnInfoECF( ") + NomeInfoECF(Operacao) +
                        QLatin1Char(')'));
  return v;
}

Currency TVOZaTEFD::InfoECFAsCurrency(TVOZaTEFDInfoECF Operacao, int DefaultValue) {
  return Currency::FromDoubleHalfEven(InfoECFAsDouble(Operacao, DefaultValue));
}

// Only the first character counts, in either case: "venda" reads as V. An empty answer becomes a
// space, which is not among the accepted letters and therefore throws.
QChar TVOZaTEFD::EstadoECF() {
  const QString r = InfoECFAsString(ineEstadoECF);
  const QChar c = r.isEmpty() ? QLatin1Char(' ') : r.at(0).toUpper();
  if (!QStringLiteral("LVPCRGNO").contains(c))
    throw EVOZaTEFDECF(QStringLiteral(
        "Retorno de \"OnInfoECF( ineEstadoECF, Retorno)\" deve ser:\r\n"
        "\"L\" = Livre\r\n"
        "\"V\" = Venda de Itens\r\n"
        "\"P\" = Pagamento (ou SubTotal efetuado)\r\n"
        "\"C\" ou \"R\" = CDC ou Cupom Vinculado\r\n"
        "\"G\" ou \"R\" = Relatório Gerencial\r\n"
        "\"N\" = Recebimento Não Fiscal\r\n"
        "\"O\" = Outro"));
  return c;
}

void TVOZaTEFD::BloquearMouseTeclado(bool Bloqueia) {
  fTecladoBloqueado = Bloqueia;
  GravaLog(Bloqueia ? QStringLiteral("BloquearMouseTeclado: SIM") : QStringLiteral("BloquearMouseTeclado: NAO"));
  bool tratado = false;
  if (OnBloqueiaMouseTeclado) OnBloqueiaMouseTeclado(Bloqueia, tratado);
  // Keys typed during the lock are dropped before the installed blocker releases the windows,
  // otherwise they would land in whatever has the focus next.
  if (!Bloqueia) LimparTeclado();
  if (!tratado && Bloqueio()) Bloqueio()(Bloqueia);
}

void TVOZaTEFD::LimparTeclado() {
  bool tratado = false;
  if (OnLimpaTeclado) OnLimpaTeclado(tratado);
  if (tratado) return;
  // A null receiver makes Qt remove the queued events of this type for all objects.
  QCoreApplication::removePostedEvents(nullptr, QEvent::KeyPress);
  QCoreApplication::removePostedEvents(nullptr, QEvent::KeyRelease);
}

void TVOZaTEFD::RestaurarFocoAplicacao() {
  bool tratado = false;
  if (OnRestauraFocoAplicacao) OnRestauraFocoAplicacao(tratado);
  if (!tratado && RestaurarFoco()) RestaurarFoco()();
}

// ---------------------------------------------------------------- automatic steps

bool TVOZaTEFD::TentarNovamente() {
  return DoExibeMsg(opmYesNo, QStringLiteral("Erro na impressão.\r\nDeseja tentar novamente ?")) == 6;
}

// Ends once more than the given number of whole seconds has passed: with 5, the loop stops when
// secsTo first gives 6.
void TVOZaTEFD::EsperarSegundos(const QDateTime& inicio, int segundos) {
  while (inicio.secsTo(AgoraTEF()) <= segundos) {
    if (Esperar) {
      Esperar(fEsperaSleep);
    } else {
      EsperarSemEntrada(fEsperaSleep);
    }
  }
}

// Only EVOZaTEFDECF leads to the retry question; other exceptions go to the caller. Giving up
// cancels every pending response, including the cards approved earlier for the same coupon.
void TVOZaTEFD::PagamentoAprovado(TVOZaTEFDResp& Resposta, const QString& IndiceFPG_ECF, Currency Valor) {
  if (Valor == Currency()) Valor = Resposta.ValorTotal;  // typed on the pinpad
  if (fAutoEfetuarPagamento) {
    for (;;) {
      try {
        ECFPagamento(IndiceFPG_ECF, Valor);
        fRespostasPendentes.SaldoAPagar =
            fRespostasPendentes.SaldoAPagar - CampoUtil::ArredondarCurrency(Valor, 2);
        // The order is the size of the list, which already holds this response: the second card
        // gets 2. A non-zero order also tells EfetuarPagamentos that the payment is registered.
        Resposta.SetOrdemPagamento(fRespostasPendentes.Count());
        break;
      } catch (const EVOZaTEFDECF&) {
        if (TentarNovamente()) continue;
        // The coupon and every card of it are given up: nothing was paid.
        try {
          ComandarECF(opeCancelaCupom);
        } catch (...) {
        }
        CancelarTransacoesPendentes();
        return;
      }
    }
  }
  if (fAutoFinalizarCupom && fRespostasPendentes.SaldoRestante() <= Currency()) {
    // If the operator gives up in here, the pending list comes back empty and the printing step
    // returns at once.
    FinalizarCupom();
    ImprimirTransacoesPendentes();
  }
}

// The groups hold pointers into the pending list, so they must not be used after it is cleared.
// Two responses with the same index and order 0, of 10.00 and 20.00, form one group of 30.00. The
// stable sort keeps groups of equal order in order of appearance.
std::vector<TVOZaTEFDRespostasPendentesGrupo> TVOZaTEFD::AgruparRespostasPendentes() {
  std::vector<TVOZaTEFDRespostasPendentesGrupo> grupos;
  for (int i = 0; i < fRespostasPendentes.Count(); ++i) {
    TVOZaTEFDResp* r = fRespostasPendentes.Objects(i);
    auto g = std::find_if(grupos.begin(), grupos.end(), [r](const TVOZaTEFDRespostasPendentesGrupo& x) {
      return x.IndiceFPG_ECF == r->IndiceFPG_ECF() && x.OrdemPagamento == r->OrdemPagamento();
    });
    if (g == grupos.end()) {
      grupos.push_back({r->IndiceFPG_ECF(), r->OrdemPagamento(), Currency(), {}});
      g = grupos.end() - 1;
    }
    g->Total += r->ValorTotal;
    g->Respostas.push_back(r);
  }
  std::stable_sort(grupos.begin(), grupos.end(),
                   [](const TVOZaTEFDRespostasPendentesGrupo& a, const TVOZaTEFDRespostasPendentesGrupo& b) {
                     return a.OrdemPagamento < b.OrdemPagamento;
                   });
  return grupos;
}

void TVOZaTEFD::EfetuarPagamentos() {
  int ordem = 0;
  for (int i = 0; i < fRespostasPendentes.Count(); ++i)
    ordem = std::max(ordem, fRespostasPendentes.Objects(i)->OrdemPagamento() % 999);
  for (auto& g : AgruparRespostasPendentes()) {
    if (g.OrdemPagamento != 0) continue;
    // The order is written before the payment is registered: a printer
    // that fails after registering it is not asked to take it again.
    const bool cheque = CHQEmGerencial && !g.Respostas.empty() && g.Respostas.front()->Header == QLatin1String("CHQ");
    const int nova = cheque ? 999 : ++ordem;
    ECFPagamento(g.IndiceFPG_ECF, g.Total);
    for (TVOZaTEFDResp* r : g.Respostas) r->SetOrdemPagamento(nova);
  }
}

void TVOZaTEFD::FecharCupomPago() {
  // ineTotalAPagar answers what the printer has taken so far.
  if (InfoECFAsDouble(ineSubTotal, -98787158) - InfoECFAsDouble(ineTotalAPagar, 0) <= 0.004) {
    ComandarECF(opeFechaCupom);
    return;
  }
  throw EVOZaTEFDECF(QStringLiteral("O ECF ainda tem saldo a pagar; o cupom não pode ser fechado."));
}

// Drives the coupon by reading the printer's state again on every pass: V is subtotalled, P or N
// is paid and closed, and L ends the loop. Starting from the real state lets a retry resume where
// the printer stopped. Refusing the retry cancels the coupon and then the pending transactions.
void TVOZaTEFD::FinalizarCupom(bool DesbloquearMouseTecladoNoTermino) {
  GravaLog(DesbloquearMouseTecladoNoTermino ? QStringLiteral("FinalizarCupom, DesbloquearMouseTecladoNoTermino")
                                            : QStringLiteral("FinalizarCupom"));
  BloquearMouseTeclado(true);
  bool finalizado = false, desistiu = false;
  while (!finalizado && !desistiu) {
    try {
      const QChar estado = EstadoECF();
      if (estado == u'L') {
        finalizado = true;
      } else if (estado == u'O') {
        throw EVOZaTEFDECF(QStringLiteral("Erro ao obter Estado do ECF"));
      } else if (estado == u'V') {
        ECFSubtotaliza(fRespostasPendentes.TotalDesconto());
      } else if (estado == u'P' || estado == u'N') {
        // With AutoEfetuarPagamento on, PagamentoAprovado has already registered each payment.
        if (!fAutoEfetuarPagamento) EfetuarPagamentos();
        FecharCupomPago();
      } else {
        throw EVOZaTEFDECF(QStringLiteral("ECF deve estar em Venda ou Pagamento"));
      }
    } catch (const EVOZaTEFDECF&) {
      if (!TentarNovamente()) {
        try {
          ComandarECF(opeCancelaCupom);
        } catch (...) {
        }
        desistiu = true;
      }
    }
  }
  if (!finalizado) CancelarTransacoesPendentes();
  if (DesbloquearMouseTecladoNoTermino) BloquearMouseTeclado(false);
}

// Needs a free printer, so it first closes an open report or finishes an open coupon. Each group
// is printed in its own document; after a failure, a retry puts everything into one management
// report. The outcome then decides between confirming and cancelling.
void TVOZaTEFD::ImprimirTransacoesPendentes() {
  if (fRespostasPendentes.Count() == 0) return;
  GravaLog(QStringLiteral("ImprimirTransacoesPendentes"));
  QChar estado = EstadoECF();
  if (estado == u'C' || estado == u'R') ComandarECF(opeFechaVinculado);
  else if (estado == u'G') ComandarECF(opeFechaGerencial);
  else if (estado == u'V' || estado == u'P' || estado == u'N') FinalizarCupom(false);
  if (fRespostasPendentes.Count() == 0) return;  // the coupon was given up and its cards undone
  if (EstadoECF() != u'L') throw EVOZaTEFDECF(QStringLiteral("ECF não está LIVRE"));
  // Passing false keeps the responses and their files, because the receipts still have to be
  // printed from them.
  if (ConfirmarAntesDosComprovantes) ConfirmarTransacoesPendentes(false);

  BloquearMouseTeclado(true);
  QString autenticacao;
  bool impresso = false, gerencialUnico = false;
  while (!impresso) {
    try {
      // A retry starts over, so text collected by the failed attempt is dropped.
      autenticacao.clear();
      bool aberto = false;
      TVOZaTEFDTipoRelatorio tipo = trVinculado;
      if (gerencialUnico) {
        ComandarECF(opeAbreGerencial);
        aberto = true;
        tipo = trGerencial;
      }
      for (const auto& g : AgruparRespostasPendentes()) {
        if (!gerencialUnico) {
          // Order 999, given by EfetuarPagamentos to cheques when CHQEmGerencial is on, selects
          // the management report; the others print as linked to their coupon.
          tipo = g.OrdemPagamento > 998 ? trGerencial : trVinculado;
          if (tipo == trGerencial)
            ComandarECF(opeAbreGerencial);
          else
            ECFAbreVinculado(g.Respostas.front()->DocumentoVinculado, g.IndiceFPG_ECF, g.Total);
          aberto = true;
        }
        for (TVOZaTEFDResp* r : g.Respostas) {
          // Taken before the messages appear, so the time spent printing counts towards their
          // minimum display time.
          const QDateTime inicio = AgoraTEF();
          const bool mensagens = !r->TextoEspecialOperador.isEmpty() || !r->TextoEspecialCliente.isEmpty();
          if (r->ImagemComprovante1aVia.isEmpty()) {
            if (mensagens)
              DoExibeMsg(opmOK, (r->TextoEspecialOperador + QStringLiteral("\r\n") + r->TextoEspecialCliente).trimmed());
          } else {
            if (!r->TextoEspecialOperador.isEmpty()) DoExibeMsg(opmExibirMsgOperador, r->TextoEspecialOperador);
            if (!r->TextoEspecialCliente.isEmpty()) DoExibeMsg(opmExibirMsgCliente, r->TextoEspecialCliente);
            // Without a second image only one copy is printed. Otherwise NumVias rules, with at
            // least one: 3 prints the first image once and the second twice.
            const int vias = r->ImagemComprovante2aVia.isEmpty() ? 1 : std::max(1, NumVias);
            for (int via = 1; via <= vias; ++via) {
              if (via > 1) {
                ComandarECF(opePulaLinhas);
                DoExibeMsg(opmDestaqueVia, QStringLiteral("Destaque a %1ª Via").arg(via));
              }
              ECFImprimeVia(tipo, via, via == 1 ? r->ImagemComprovante1aVia : r->ImagemComprovante2aVia);
            }
            if (mensagens) {
              EsperarSegundos(inicio, EsperaMinimaMensagemFinal);
              if (!r->TextoEspecialOperador.isEmpty()) DoExibeMsg(opmRemoverMsgOperador, QString());
              if (!r->TextoEspecialCliente.isEmpty()) DoExibeMsg(opmRemoverMsgCliente, QString());
            }
          }
          if (ExibirMsgAutenticacao && !r->Autenticacao.isEmpty()) {
            // Each authentication waits for the next one to replace it; the last is shown after
            // the keyboard has been unlocked.
            if (!autenticacao.isEmpty()) DoExibeMsg(opmOK, autenticacao);
            autenticacao = QStringLiteral("Favor anotar no verso do Cheque:\r\n") + r->Autenticacao;
          }
        }
        if (!gerencialUnico && aberto) {
          ComandarECF(tipo == trGerencial ? opeFechaGerencial : opeFechaVinculado);
          aberto = false;
        }
      }
      if (aberto) ComandarECF(opeFechaGerencial);
      impresso = true;
    } catch (const EVOZaTEFDECF&) {
      if (!TentarNovamente()) break;
      // Again, everything in one management report.
      try {
        const QChar e = EstadoECF();
        if (e == u'C' || e == u'R') ComandarECF(opeFechaVinculado);
        else if (e == u'G') ComandarECF(opeFechaGerencial);
      } catch (...) {
      }
      // The next pass goes through all the groups again, including those that were already
      // printed.
      gerencialUnico = true;
    }
  }
  // Once confirmed in advance, transactions are not cancelled for lack of paper receipts: this
  // call then removes their files without sending the confirmation twice. Otherwise a refused
  // retry cancels the coupon and undoes the payments.
  if (impresso || ConfirmarAntesDosComprovantes) {
    ConfirmarTransacoesPendentes(true);
  } else {
    try {
      ComandarECF(opeCancelaCupom);
    } catch (...) {
    }
    CancelarTransacoesPendentes();
  }
  BloquearMouseTeclado(false);
  if (!autenticacao.isEmpty()) DoExibeMsg(opmOK, autenticacao);
  fRespostasPendentes.Clear();
}
