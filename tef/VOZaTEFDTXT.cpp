#include "tef/VOZaTEFDTXT.h"

#include "tef/VOZaTEFD.h"
#include "tef/uTEF.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>

namespace {
// A status or response file larger than this is not one of the client's.
constexpr qint64 kMaiorArquivoTEFTXT = 1024 * 1024;
}  // namespace

// ---------------------------------------------------------------- response

bool TVOZaTEFDRespTXT::TransacaoAprovada() const { return StatusTransacao.trimmed() == QLatin1String("0"); }

void TVOZaTEFDRespTXT::ConteudoToProperty() {
  ImagemComprovante1aVia.clear();
  ImagemComprovante2aVia.clear();
  QDate data;
  QTime hora;
  QString indice;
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
  if (data.isValid()) DataHoraTransacaoHost = DataHoraTransacaoComprovante = QDateTime(data, hora.isValid() ? hora : QTime(0, 0));
  DefinirCampos899(indice, cnf, ordem);
}

// ---------------------------------------------------------------- back end

TVOZaTEFDTXT::TVOZaTEFDTXT(TVOZaTEFD* AOwner) : TVOZaTEFDClass(AOwner) {
  SetNome(QStringLiteral("TefDial"));
  SetTipo(gpTefDial);
  TrocarResposta(std::make_unique<TVOZaTEFDRespTXT>());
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
  for (const QString& a : {ArqReq, ArqResp})
    if (a.isEmpty() || !QFileInfo(a).absoluteDir().exists())
      throw EVOZaTEFDErro(QStringLiteral("Pasta de troca de arquivos do Gerenciador Padrão %1 não existe: %2")
                              .arg(Name(), QFileInfo(a).absolutePath()));
  GravaLog(Name() + QStringLiteral(" Inicializando"));
  // A request left by a run that stopped is taken back before anything else.
  QFile::remove(ArqTemp);
  QFile::remove(ArqReq);
  VerificarTransacoesPendentesClass(true);
  fInicializado = true;
  GravaLog(Name() + QStringLiteral(" Inicializado"));
}

void TVOZaTEFDTXT::DesInicializar() { TVOZaTEFDClass::DesInicializar(); }

void TVOZaTEFDTXT::AtivarGP() {
  if (GPExeName.trimmed().isEmpty() || !QFileInfo(GPExeName.trimmed()).isExecutable())
    throw EVOZaTEFDErro(QStringLiteral("Programa do Gerenciador Padrão %1 não encontrado: %2").arg(Name(), GPExeName));
  QProcess::startDetached(GPExeName.trimmed(), {});
}

void TVOZaTEFDTXT::VerificaAtivo() { ATV(); }

void TVOZaTEFDTXT::Pausa() {
  if (Owner().Esperar) {
    Owner().Esperar(Owner().EsperaSleep());
  } else {
    QThread::msleep(static_cast<unsigned long>(Owner().EsperaSleep()));
    ProcessarMensagensTEF();
  }
}

bool TVOZaTEFDTXT::ArquivoConfere(const QString& AArquivo) {
  const QFileInfo info(AArquivo);
  if (!info.isFile() || info.size() > kMaiorArquivoTEFTXT) return false;
  TVOZaTEFDArquivo a;
  try {
    a.LeArquivo(AArquivo);
  } catch (const EVOZaTEFDArquivo&) {
    return false;
  }
  // Only a complete file of this request: its ID and the closing field.
  return a.LeInformacao(1, 0).AsInteger() == Req().ID() && a.LeInformacao(999, 999).AsString() == QLatin1String("0");
}

bool TVOZaTEFDTXT::AguardarArquivo(const QString& AArquivo, int ASegundos, bool AAvisar) {
  const QDateTime inicio = AgoraTEF();
  for (;;) {
    if (ArquivoConfere(AArquivo)) return true;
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

void TVOZaTEFDTXT::IniciarRequisicao(const QString& AHeader) {
  VerificaInicializado();
  // An answer that came after its request was given up is undone first.
  if (!fDesfazendo && QFile::exists(ArqResp)) DesfazerRespostaAtrasada();
  QFile::remove(ArqSTS);
  Req().Clear();
  Req().SetHeader(AHeader);
  Req().SetID(ProximaSequencia());
  Owner().SetEstadoReq(reqIniciando);
  GravaLog(Name() + QStringLiteral(" IniciarRequisicao: ") + AHeader);
}

void TVOZaTEFDTXT::FinalizarRequisicao() {
  const auto& id = Owner().Identificacao();
  Req().GravaInformacao(701, 0, id.NomeAplicacao());
  Req().GravaInformacao(702, 0, id.VersaoAplicacao());
  Req().GravaInformacao(703, 0, id.RegistroCertificacao());
  Req().GravaInformacao(716, 0, id.RazaoSocial());
  Req().GravaInformacao(999, 999, QStringLiteral("0"));
  Owner().SetEstadoReq(reqCriandoArquivo);
  Req().Conteudo().GravarArquivo(ArqTemp, true);
  QFile::remove(ArqReq);
  if (!QFile::rename(ArqTemp, ArqReq)) {
    QFile::remove(ArqTemp);
    throw EVOZaTEFDArquivo(QStringLiteral("Erro ao gravar o arquivo: ") + ArqReq);
  }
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

bool TVOZaTEFDTXT::LerRespostaRequisicao() {
  AguardandoResposta = true;
  Owner().SetEstadoResp(respAguardandoResposta);
  const bool chegou = AguardarArquivo(ArqResp, EsperaResposta, true);
  AguardandoResposta = false;
  if (!chegou) {
    QFile::remove(ArqReq);
    Owner().SetEstadoResp(respConcluida);
    GravaLog(Name() + QStringLiteral(" sem resposta da requisição ") + QString::number(Req().ID()));
    Owner().DoExibeMsg(opmOK, QStringLiteral("O Gerenciador Padrão %1 não respondeu em %2 segundos.\r\n"
                                             "A transação não foi efetuada.")
                                  .arg(Name())
                                  .arg(EsperaResposta));
    return false;
  }
  Owner().SetEstadoResp(respProcessando);
  Resp().LeArquivo(ArqResp);
  return true;
}

void TVOZaTEFDTXT::DesfazerRespostaAtrasada() {
  TVOZaTEFDRespTXT atrasada;
  const QFileInfo info(ArqResp);
  if (info.size() <= kMaiorArquivoTEFTXT) {
    try {
      atrasada.LeArquivo(ArqResp);
    } catch (const EVOZaTEFDArquivo&) {
    }
  }
  GravaLog(Name() + QStringLiteral(" DesfazerRespostaAtrasada: ") + atrasada.Header + QStringLiteral(" - ") +
           QString::number(atrasada.ID));
  if (atrasada.TransacaoAprovada() && !atrasada.NSU.isEmpty()) {
    fDesfazendo = true;
    try {
      NCN(atrasada.Rede, atrasada.NSU, atrasada.Finalizacao, atrasada.ValorTotal, atrasada.DocumentoVinculado);
    } catch (...) {
      fDesfazendo = false;
      throw;  // the file stays for the next attempt
    }
    fDesfazendo = false;
  }
  QFile::remove(ArqResp);
}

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
  QFile::remove(ArqResp);
  auto copia = CriarResposta(Tipo());
  copia->Assign(Resp());
  TVOZaTEFDResp& pendente = *copia;
  Owner().RespostasPendentes().Add(std::move(copia));
  Owner().SetEstadoResp(respConcluida);
  Owner().PagamentoAprovado(pendente, IndiceFPG_ECF, Valor);
  return true;
}

bool TVOZaTEFDTXT::CRT(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, int Moeda) {
  return Pagamento(QStringLiteral("CRT"), Valor, IndiceFPG_ECF, DocumentoVinculado, Moeda);
}

void TVOZaTEFDTXT::ATV() {
  IniciarRequisicao(QStringLiteral("ATV"));
  FinalizarRequisicao();
}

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

void TVOZaTEFDTXT::CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao, const QString& DocumentoVinculado) {
  IniciarRequisicao(QStringLiteral("CNF"));
  Req().SetDocumentoVinculado(DocumentoVinculado);
  Req().SetRede(Rede);
  Req().SetNSU(NSU);
  Req().SetFinalizacao(Finalizacao);
  FinalizarRequisicao();
}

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
