/*
 * Runs card operations by exchanging files with an outside client program. Each operation calls
 * IniciarRequisicao, which clears and numbers the shared request, fills in its own fields, and
 * then calls FinalizarRequisicao, which publishes the file and waits for the status. Payments, ADM
 * and CNC go on to LerRespostaRequisicao, which polls for the response and loads it into Resp().
 * An answer given up on is remembered in fDesistida, and a file found in ArqResp when the next
 * request starts is dealt with before that request is built. ArqResp must therefore be gone once
 * its answer has been handled.
 */
#include "tef/VOZaTEFDTXT.h"

#include "core/UEsperaJanela.h"
#include "tef/VOZaTEFD.h"
#include "tef/uTEF.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Whether every line is one of a TEF file ("000-000 = CRT").
bool LinhasDeTEF(const TVOZaTEFDArquivo& a) {
  // Static, so the pattern is built once and not on each poll. A line such as "029-001 = VIA"
  // passes; one stray line rejects the whole file.
  static const QRegularExpression linha(QStringLiteral("^\\d{3,4}-\\d{3} = "));
  for (const QString& l : a.Conteudo())
    if (!linha.match(l).hasMatch()) return false;
  // With no lines the loop has nothing to reject, so an empty file needs this test to be refused.
  return a.Count() > 0;
}
}  // namespace

// ---------------------------------------------------------------- response

bool TVOZaTEFDRespTXT::TransacaoAprovada() const { return StatusTransacao.trimmed() == QLatin1String("0"); }

// Maps the numbered lines onto the properties in a single pass. The two receipt copies are built
// by appending, so without clearing them first a second call on the same object would double their
// lines.
void TVOZaTEFDRespTXT::ConteudoToProperty() {
  ImagemComprovante1aVia.clear();
  ImagemComprovante2aVia.clear();
  QDate data;
  QTime hora;
  QString indice;
  // The 899 parts and the date and time arrive on separate lines, so they are gathered in locals
  // and combined after the loop; their order in the file does not matter.
  bool cnf = false;
  int ordem = 0;
  for (int i = 0; i < Conteudo().Count(); ++i) {
    TVOZaTEFDLinha& linha = Conteudo().GetLinha(i);
    const DIVOvUroravurur& info = linha.Informacao();
    const QString v = info.AsString();
    switch (linha.Identificacao()) {
      case 0: Header = v; break;
      case 1: ID = info.AsInteger(); break;
      case 2: DocumentoVinculado = v; break;
      case 3: ValorTotal = Currency::FromDoubleHalfEven(info.AsFloat()); break;
      case 9: StatusTransacao = v; break;
      case 10: Rede = v; break;
      case 12: NSU = v; break;
      case 13: CodigoAutorizacaoTransacao = v; break;
      case 22: data = info.AsDate().date(); break;
      case 23: hora = info.AsTime().time(); break;
      case 27: Finalizacao = v; break;
      case 28: QtdLinhasComprovante = info.AsInteger(); break;
      case 29: ImagemComprovante1aVia << v; break;
      case 30: TextoEspecialOperador = v; break;
      case 31: TextoEspecialCliente = v; break;
      case 713: ImagemComprovante2aVia << v; break;
      case 899:
        if (linha.Sequencia() == 1) cnf = v.toUpper() == QLatin1String("S");
        if (linha.Sequencia() == 2) indice = v;
        if (linha.Sequencia() == 3) ordem = info.AsInteger();
        break;
      default: break;
    }
  }
  // A time without a valid date is dropped, and a date without a valid time counts as midnight.
  // With neither, the two properties keep their earlier values.
  if (data.isValid()) DataHoraTransacaoHost = DataHoraTransacaoComprovante = QDateTime(data, hora.isValid() ? hora : QTime(0, 0));
  DefinirCampos899(indice, cnf, ordem);
}

// ---------------------------------------------------------------- back end

TVOZaTEFDTXT::TVOZaTEFDTXT(TVOZaTEFD* AOwner) : TVOZaTEFDClass(AOwner) {
  SetNome(QStringLiteral("TefDial"));
  SetTipo(gpTefDial);
  // The response object has to be of this type for the field mapping and the "0" approval test
  // above to apply to Resp().
  TrocarResposta(std::make_unique<TVOZaTEFDRespTXT>());
  // The folder is read once, here. If the data folder changes later these paths do not follow, so
  // the four fields must be set again before Inicializar.
  const QDir pasta(QDir(PastaDadosTEF()).filePath(QStringLiteral("TEF_DIAL")));
  ArqTemp = pasta.filePath(QStringLiteral("REQ/INTPOS.tmp"));
  ArqReq = pasta.filePath(QStringLiteral("REQ/INTPOS.001"));
  ArqSTS = pasta.filePath(QStringLiteral("RESP/INTPOS.STS"));
  ArqResp = pasta.filePath(QStringLiteral("RESP/INTPOS.001"));
}

void TVOZaTEFDTXT::Inicializar() {
  ArqTemp = ArqTemp.trimmed();
  ArqReq = ArqReq.trimmed();
  ArqSTS = ArqSTS.trimmed();
  ArqResp = ArqResp.trimmed();
  // Checked before anything is deleted or sent, so a wrong path stops the start with the folder's
  // name in the message.
  for (const QString& a : {ArqReq, ArqResp})
    if (a.isEmpty() || !QFileInfo(a).absoluteDir().exists())
      throw EVOZaTEFDErro(QStringLiteral("Pasta de troca de arquivos do Gerenciador Padrão %1 não existe: %2")
                              .arg(Name(), QFileInfo(a).absolutePath()));
  GravaLog(Name() + QStringLiteral(" Inicializando"));
  // A request left by a run that stopped is taken back before anything else.
  QFile::remove(ArqTemp);
  QFile::remove(ArqReq);
  // Runs before the back end is marked ready: an exception here leaves fInicializado as it was.
  VerificarTransacoesPendentesClass(true);
  fInicializado = true;
  GravaLog(Name() + QStringLiteral(" Inicializado"));
}

void TVOZaTEFDTXT::DesInicializar() { TVOZaTEFDClass::DesInicializar(); }

// The whole trimmed GPExeName is taken as the program's path, so it cannot carry arguments. The
// program is started detached and nobody waits for it to be ready.
void TVOZaTEFDTXT::AtivarGP() {
  if (GPExeName.trimmed().isEmpty() || !QFileInfo(GPExeName.trimmed()).isExecutable())
    throw EVOZaTEFDErro(QStringLiteral("Programa do Gerenciador Padrão %1 não encontrado: %2").arg(Name(), GPExeName));
  QProcess::startDetached(GPExeName.trimmed(), {});
}

// Returning normally means the client answered; a silent client shows up as the
// EVOZaTEFDGPNaoResponde thrown by FinalizarRequisicao.
void TVOZaTEFDTXT::VerificaAtivo() { ATV(); }

void TVOZaTEFDTXT::Pausa() {
  if (Owner().Esperar) {
    Owner().Esperar(Owner().EsperaSleep());
  } else {
    EsperarSemEntrada(Owner().EsperaSleep());
  }
}

// Called on each poll, so false means "not yet" as much as "refused". Only a refusal writes
// fRecusa, and even then polling goes on, so a good file that replaces a bad one in time is still
// accepted.
bool TVOZaTEFDTXT::ArquivoConfere(const QString& AArquivo, bool AResposta) {
  const QFileInfo info(AArquivo);
  // exists() follows links and is false for a dangling one; the second test lets such a link go on
  // to the read instead of passing for no file.
  if (!info.exists() && !info.isSymLink()) return false;
  TVOZaTEFDArquivo a;
  try {
    a.LeArquivo(AArquivo);
  } catch (const EVOZaTEFDArquivo& e) {
    fRecusa = e.Message();
    return false;
  }
  if (!LinhasDeTEF(a)) {
    fRecusa = QStringLiteral("o arquivo \"%1\" não é um arquivo do TEF").arg(AArquivo);
    return false;
  }
  // Still being written, or the answer of an earlier request.
  if (a.LeInformacao(999, 999).AsString() != QLatin1String("0") || a.LeInformacao(1, 0).AsInteger() != Req().ID())
    return false;
  // Compared after the ID, so an old answer is skipped silently, while one with the right ID and
  // another header, such as CNC for a CRT, is recorded as refused.
  const QString header = a.LeInformacao(0, 0).AsString().trimmed();
  if (header != Req().Header()) {
    fRecusa = QStringLiteral("a resposta é de outra operação (%1, não %2)").arg(header, Req().Header());
    return false;
  }
  // A request with a zero amount accepts whatever amount comes back. A request for 50,00 answered
  // with another amount is refused.
  if (AResposta && Req().ValorTotal() != Currency()) {
    const Currency valor = Currency::FromDoubleHalfEven(a.LeInformacao(3, 0).AsFloat());
    if (valor != Req().ValorTotal()) {
      fRecusa = QStringLiteral("o valor da resposta (%1) não é o da requisição (%2)")
                    .arg(valor.ToString(2), Req().ValorTotal().ToString(2));
      return false;
    }
  }
  return true;
}

// Looks at the file before the clock, so even a wait of zero seconds checks once. Whole seconds
// are counted: with ASegundos 5, after 4.9 seconds the callback is told 1 is left, and at 5 the
// wait ends. False covers both a timeout and an interruption by the callback.
bool TVOZaTEFDTXT::AguardarArquivo(const QString& AArquivo, int ASegundos, bool AAvisar) {
  const QDateTime inicio = AgoraTEF();
  fRecusa.clear();
  // The amount is compared for the response file alone; the status is matched by header and ID.
  const bool resposta = AArquivo == ArqResp;
  for (;;) {
    if (ArquivoConfere(AArquivo, resposta)) return true;
    const qint64 decorrido = inicio.secsTo(AgoraTEF());
    if (decorrido >= ASegundos) return false;
    if (AAvisar && Owner().OnAguardaResp) {
      bool interromper = false;
      Owner().OnAguardaResp(AArquivo, int(ASegundos - decorrido), interromper);
      if (interromper) return false;
    }
    Pausa();
  }
}

// Must come before any field is set, because it clears the request. The late answer is handled
// first for the same reason: its NCN goes through this method and uses the same Req(). fDesfazendo
// stops that inner call from finding the file still in ArqResp and recursing without end.
void TVOZaTEFDTXT::IniciarRequisicao(const QString& AHeader) {
  VerificaInicializado();
  // An answer that came after its request was given up is undone first.
  if (!fDesfazendo && QFile::exists(ArqResp)) DesfazerRespostaAtrasada();
  QFile::remove(ArqSTS);
  Req().Clear();
  Req().SetHeader(AHeader);
  // The new number is what ArquivoConfere matches, so answers to earlier requests are ignored.
  Req().SetID(ProximaSequencia());
  Owner().SetEstadoReq(reqIniciando);
  GravaLog(Name() + QStringLiteral(" IniciarRequisicao: ") + AHeader);
}

// Returns only when the client has taken the request; otherwise it throws, so callers need no
// check before going on to the response.
void TVOZaTEFDTXT::FinalizarRequisicao() {
  const auto& id = Owner().Identificacao();
  Req().GravaInformacao(701, 0, id.NomeAplicacao());
  Req().GravaInformacao(702, 0, id.VersaoAplicacao());
  Req().GravaInformacao(703, 0, id.RegistroCertificacao());
  Req().GravaInformacao(716, 0, id.RazaoSocial());
  // The same end mark that ArquivoConfere demands of an answer before it treats the file as
  // complete.
  Req().GravaInformacao(999, 999, QStringLiteral("0"));
  Owner().SetEstadoReq(reqCriandoArquivo);
  GravarRequisicao();
  Owner().SetEstadoReq(reqAguardandoResposta);
  if (!AguardarArquivo(ArqSTS, EsperaSTS, false)) {
    // Nobody took the request: it is taken back, nothing was done.
    QFile::remove(ArqReq);
    Owner().SetEstadoReq(reqFinalizada);
    throw EVOZaTEFDGPNaoResponde(QStringLiteral("Gerenciador Padrão %1 não está ativo.").arg(Name()));
  }
  QFile::remove(ArqSTS);
  Owner().SetEstadoReq(reqFinalizada);
}

// The order is write, sync, close, rename, so the client's name ArqReq only ever receives a
// finished file. Both names must be on the same file system, or the rename fails.
void TVOZaTEFDTXT::GravarRequisicao() {
  QByteArray dados;
  for (const QString& l : Req().Conteudo().Conteudo()) dados += TextoParaAnsi(l) + "\r\n";
  const QByteArray temp = QFile::encodeName(ArqTemp);
  // Always throws, so the code after each call relies on not being reached. The error number is
  // passed in because unlink and close may change errno.
  const auto falhar = [&](int erro) {
    ::unlink(temp.constData());
    throw EVOZaTEFDArquivo(QStringLiteral("Erro ao gravar o arquivo: %1 (%2)")
                               .arg(ArqReq, QString::fromLocal8Bit(std::strerror(erro))));
  };
  // Whatever is at that name (a left request, a link) goes, not what it leads to.
  ::unlink(temp.constData());
  // O_EXCL makes the open fail if something reappears at the name after the unlink.
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) falhar(errno);
  const char* p = dados.constData();
  qint64 falta = dados.size();
  // write may take only part of the data, so the pointer and the remainder advance by what was
  // taken. An interrupted call is repeated, and a result of zero is reported as a full disk
  // instead of looping forever.
  while (falta > 0) {
    const ssize_t n = ::write(fd, p, size_t(falta));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int erro = n < 0 ? errno : ENOSPC;
      ::close(fd);
      falhar(erro);
    }
    p += n;
    falta -= n;
  }
  // EINVAL means the descriptor does not support syncing, which is no reason to drop the request.
  if (::fsync(fd) != 0 && errno != EINVAL) {
    const int erro = errno;
    ::close(fd);
    falhar(erro);
  }
  ::close(fd);
  if (::rename(temp.constData(), QFile::encodeName(ArqReq).constData()) != 0) falhar(errno);
}

// On true the answer is in Resp() and its file is still in ArqResp; the caller has to see to its
// removal.
bool TVOZaTEFDTXT::LerRespostaRequisicao() {
  AguardandoResposta = true;
  Owner().SetEstadoResp(respAguardandoResposta);
  const bool chegou = AguardarArquivo(ArqResp, EsperaResposta, true);
  AguardandoResposta = false;
  if (!chegou) {
    // Does nothing if the client has already taken the request.
    QFile::remove(ArqReq);
    Owner().SetEstadoResp(respConcluida);
    // Its answer may still come: only that one is undone then.
    fDesistida = TDesistida{Req().Header(), Req().ID(), Req().ValorTotal()};
    GravaLog(Name() + QStringLiteral(" sem resposta da requisição ") + QString::number(Req().ID()) +
             (fRecusa.isEmpty() ? QString() : QStringLiteral(": ") + fRecusa));
    Owner().DoExibeMsg(opmOK, fRecusa.isEmpty()
                                  ? QStringLiteral("O Gerenciador Padrão %1 não respondeu em %2 segundos.\r\n"
                                                   "A transação não foi efetuada.")
                                        .arg(Name())
                                        .arg(EsperaResposta)
                                  : QStringLiteral("A resposta do Gerenciador Padrão %1 foi recusada: %2.\r\n"
                                                   "A transação não foi efetuada.")
                                        .arg(Name(), fRecusa));
    return false;
  }
  Owner().SetEstadoResp(respProcessando);
  Resp().LeArquivo(ArqResp);
  return true;
}

// Reads into its own object, leaving Resp() alone. A refused file returns early with fDesistida
// kept, so the real late answer can still be recognised afterwards.
void TVOZaTEFDTXT::DesfazerRespostaAtrasada() {
  TVOZaTEFDRespTXT atrasada;
  bool cortado = false;
  try {
    // A long answer is still undone from what its first part holds.
    atrasada.LeArquivo(ArqResp, &cortado);
  } catch (const EVOZaTEFDArquivo& e) {
    // Not a file of the client (a link, a FIFO, a device): its name is freed, nothing it leads to is touched.
    GravaLog(Name() + QStringLiteral(" DesfazerRespostaAtrasada: recusada: ") + e.Message());
    QFile::remove(ArqResp);
    Owner().DoExibeMsg(opmOK, QStringLiteral("A resposta deixada pelo Gerenciador Padrão %1 foi recusada e removida: %2")
                                  .arg(Name(), e.Message()));
    return;
  }
  GravaLog(Name() + QStringLiteral(" DesfazerRespostaAtrasada: ") + atrasada.Header + QStringLiteral(" - ") +
           QString::number(atrasada.ID) + (cortado ? QStringLiteral(" (arquivo maior que 1 MiB)") : QString()));
  // The answer of the request given up, when this run gave one up.
  const bool daDesistida = !fDesistida || (atrasada.Header.trimmed() == fDesistida->Header &&
                                           atrasada.ID == fDesistida->ID &&
                                           (fDesistida->Valor == Currency() || atrasada.ValorTotal == fDesistida->Valor));
  if (!daDesistida)
    GravaLog(Name() + QStringLiteral(" DesfazerRespostaAtrasada: não é a resposta da requisição ") +
             QString::number(fDesistida->ID) + QStringLiteral(" (") + fDesistida->Header + QStringLiteral("); removida"));
  // A declined answer, or one without an NSU, has nothing to undo and is just removed. With no
  // fDesistida, as after a restart, any approved answer with an NSU is undone.
  if (daDesistida && atrasada.TransacaoAprovada() && !atrasada.NSU.isEmpty()) {
    fDesfazendo = true;
    try {
      NCN(atrasada.Rede, atrasada.NSU, atrasada.Finalizacao, atrasada.ValorTotal, atrasada.DocumentoVinculado);
    } catch (...) {
      // Reset on this path too, or later requests would skip the late-answer check. The rethrow
      // also keeps fDesistida and stops the new request from being sent.
      fDesfazendo = false;
      throw;  // the file stays for the next attempt
    }
    fDesfazendo = false;
  }
  fDesistida.reset();
  QFile::remove(ArqResp);
}

// True means the payment was approved and handed to the owner. A silent client raises an exception
// instead of giving false.
bool TVOZaTEFDTXT::Pagamento(const QString& AHeader, Currency Valor, const QString& IndiceFPG_ECF,
                             const QString& DocumentoVinculado, int Moeda) {
  if (Valor != Currency()) ConferirValorPagamento(Valor);
  IniciarRequisicao(AHeader);
  Req().SetDocumentoVinculado(DocumentoVinculado);
  Req().SetValorTotal(Valor);
  Req().SetMoeda(Moeda);
  FinalizarRequisicao();
  if (!LerRespostaRequisicao()) return false;
  if (!Resp().TransacaoAprovada()) {
    const QString texto = Resp().TextoEspecialOperador.isEmpty() ? QStringLiteral("Transação não autorizada.")
                                                                 : Resp().TextoEspecialOperador;
    QFile::remove(ArqResp);
    Owner().SetEstadoResp(respConcluida);
    Owner().DoExibeMsg(opmOK, texto);
    return false;
  }
  // The backup holds the approved answer before its file is given back.
  Resp().SetIndiceFPG_ECF(IndiceFPG_ECF);
  CopiarResposta();
  // Must precede PagamentoAprovado, which may send the CNF: that request would find the file, take
  // it for a late answer and undo the payment just approved.
  QFile::remove(ArqResp);
  // Resp() is overwritten by the next answer, so the pending list gets a copy of its own.
  auto copia = CriarResposta(Tipo());
  copia->Assign(Resp());
  // Taken before the move, after which copia is empty and the list owns the object.
  TVOZaTEFDResp& pendente = *copia;
  Owner().RespostasPendentes().Add(std::move(copia));
  Owner().SetEstadoResp(respConcluida);
  // Comes last because it may confirm the payment and empty the pending list, so pendente must not
  // be used after it.
  Owner().PagamentoAprovado(pendente, IndiceFPG_ECF, Valor);
  return true;
}

bool TVOZaTEFDTXT::CRT(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, int Moeda) {
  return Pagamento(QStringLiteral("CRT"), Valor, IndiceFPG_ECF, DocumentoVinculado, Moeda);
}

// Complete once the status arrives; no response file is awaited.
void TVOZaTEFDTXT::ATV() {
  IniciarRequisicao(QStringLiteral("ATV"));
  FinalizarRequisicao();
}

// Returns whether the client approved, not whether a receipt was printed. Without receipt lines
// the response file is removed here, so the next request does not take it for a late answer.
bool TVOZaTEFDTXT::ADM() {
  IniciarRequisicao(QStringLiteral("ADM"));
  FinalizarRequisicao();
  if (!LerRespostaRequisicao()) return false;
  const bool aprovada = Resp().TransacaoAprovada();
  if (aprovada && Resp().QtdLinhasComprovante > 0) {
    ImprimirRelatorio();
  } else if (QFile::exists(ArqResp)) {
    QFile::remove(ArqResp);
  }
  Owner().SetEstadoResp(respConcluida);
  return aprovada;
}

bool TVOZaTEFDTXT::CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor) {
  IniciarRequisicao(QStringLiteral("CNC"));
  Req().SetRede(Rede);
  Req().SetNSU(NSU);
  Req().SetValorTotal(Valor);
  // For 5 March 2024 at 14:07:09 these two fields hold "05032024" and "140709".
  Req().GravaInformacao(22, 0, DataHoraTransacao.toString(QStringLiteral("ddMMyyyy")));
  Req().GravaInformacao(23, 0, DataHoraTransacao.toString(QStringLiteral("hhmmss")));
  FinalizarRequisicao();
  if (!LerRespostaRequisicao()) return false;
  const bool aprovada = Resp().TransacaoAprovada();
  if (aprovada && Resp().QtdLinhasComprovante > 0) {
    ImprimirRelatorio();
  } else {
    QFile::remove(ArqResp);
  }
  Owner().SetEstadoResp(respConcluida);
  return aprovada;
}

// Confirms a payment, named by its network, NSU and finalisation. It ends with the status, so an
// exception means the client did not take the confirmation.
void TVOZaTEFDTXT::CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao, const QString& DocumentoVinculado) {
  IniciarRequisicao(QStringLiteral("CNF"));
  Req().SetDocumentoVinculado(DocumentoVinculado);
  Req().SetRede(Rede);
  Req().SetNSU(NSU);
  Req().SetFinalizacao(Finalizacao);
  FinalizarRequisicao();
}

// Undoes a transaction. DesfazerRespostaAtrasada calls it with fDesfazendo set; any other caller
// first has a waiting late answer dealt with.
void TVOZaTEFDTXT::NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor,
                       const QString& DocumentoVinculado) {
  IniciarRequisicao(QStringLiteral("NCN"));
  Req().SetDocumentoVinculado(DocumentoVinculado);
  Req().SetRede(Rede);
  Req().SetNSU(NSU);
  Req().SetFinalizacao(Finalizacao);
  Req().SetValorTotal(Valor);
  FinalizarRequisicao();
}
