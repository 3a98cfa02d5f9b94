#include "sat/VOZaSAT.h"

#include "dfe/VOZaDFeSSL.h"
#include "dfe/VOZaIntegrador.h"
#include "dfe/VOZaMail.h"
#include "sat/VOZaSATExtratoClass.h"
#include "sat/VOZaSATMFe_integrador.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace {

// An XML that does not declare UTF-8 gets the declaration and UTF-8 bytes.
QByteArray XmlEmUtf8(const QByteArray& Xml) {
  if (XMLEmUTF8(QString::fromLatin1(Xml.left(50)))) return Xml;
  return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + AnsiParaTexto(Xml).toUtf8();
}

// The values of the secret elements of a network document left out.
QString OcultarSegredosRede(const QString& Dados) {
  static const QRegularExpression re(QStringLiteral("<(codigo|senha|proxy_senha)>(.*?)</\\1>"),
                                     QRegularExpression::DotMatchesEverythingOption);
  QString r = Dados;
  r.replace(re, QStringLiteral("<\\1></\\1>"));
  return r;
}

// A 44-digit access key taken from an answer's ID (a leading "CFe" dropped);
// empty when the ID is anything else, so a file name never takes it.
QString ChaveSegura(const QString& ID) {
  QString c = ID.trimmed();
  if (c.startsWith(QLatin1String("CFe"))) c = c.mid(3);
  return c.size() == 44 && SoNumeros(c) ? c : QString();
}

}  // namespace

TVOZaSAT::TVOZaSAT(QObject* AOwner)
    : TVOZaComponent(AOwner),
      fsSSL(std::make_unique<TDFeSSL>()),
      fsConfig(std::make_unique<TVOZaSATConfig>(*this)),
      fsConfigArquivos(std::make_unique<TVOZaSATConfigArquivos>(*this)),
      fsCFe(std::make_unique<TCFe>()),
      fsCFeCanc(std::make_unique<TCFeCanc>()),
      fsSATClass(std::make_unique<TVOZaSATClass>(*this)),
      fsAleatorio(std::random_device{}()) {}

TVOZaSAT::~TVOZaSAT() {
  if (auto* e = Extrato()) {
    fsExtrato.clear();
    e->SetVOZaSAT(nullptr);
  }
  try {
    if (fsInicializado) fsSATClass->DesInicializar();
  } catch (...) {
  }
  fsSATClass.reset();
}

TVOZaSATExtratoClass* TVOZaSAT::Extrato() const { return static_cast<TVOZaSATExtratoClass*>(fsExtrato.data()); }
TVOZaMail* TVOZaSAT::MAIL() const { return static_cast<TVOZaMail*>(fsMAIL.data()); }
TVOZaIntegrador* TVOZaSAT::Integrador() const { return static_cast<TVOZaIntegrador*>(fsIntegrador.data()); }

void TVOZaSAT::SetExtrato(TVOZaSATExtratoClass* AValue) {
  TVOZaSATExtratoClass* antigo = Extrato();
  if (antigo == AValue) return;
  fsExtrato = AValue;
  if (antigo && antigo->VOZaSAT() == this) antigo->SetVOZaSAT(nullptr);
  if (AValue && AValue->VOZaSAT() != this) AValue->SetVOZaSAT(this);
}

void TVOZaSAT::SetMAIL(TVOZaMail* AValue) { fsMAIL = AValue; }
void TVOZaSAT::SetIntegrador(TVOZaIntegrador* AValue) { fsIntegrador = AValue; }

void TVOZaSAT::SetModelo(TVOZaSATModelo AValue) {
  if (AValue == fsModelo) return;
  if (fsInicializado) throw EVOZaSATErro(TextoNativo(QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado")));
  if (AValue == mfe_Integrador_XML && !Integrador())
    throw EVOZaSATErro(TextoNativo(QStringLiteral("Componente VOZaIntegrador não atribuido a VOZaSAT")));
  fsSATClass.reset();
  switch (AValue) {
    case satDinamico_cdecl: fsSATClass = std::make_unique<TVOZaSATDinamico_cdecl>(*this); break;
    case satDinamico_stdcall: fsSATClass = std::make_unique<TVOZaSATDinamico_stdcall>(*this); break;
    case mfe_Integrador_XML: fsSATClass = std::make_unique<TVOZaSATMFe_integrador_XML>(*this); break;
    default: fsSATClass = std::make_unique<TVOZaSATClass>(*this); break;
  }
  fsModelo = AValue;
}

void TVOZaSAT::SetNomeDLL(const QString& AValue) {
  if (AValue == fsNomeDLL) return;
  fsNomeDLL = AValue.trimmed();
  if (fsNomeDLL.isEmpty() || fsNomeDLL.endsWith(QLatin1Char('/')) || fsNomeDLL.endsWith(QLatin1Char('\\')))
    fsNomeDLL = PastaComBarra(fsNomeDLL) + QStringLiteral("SAT.DLL");
}

QByteArray TVOZaSAT::codigoDeAtivacao() const {
  QByteArray c;
  if (OnGetcodigoDeAtivacao) OnGetcodigoDeAtivacao(c);
  return c;
}

QByteArray TVOZaSAT::signAC() const {
  QByteArray c;
  if (OnGetsignAC) OnGetsignAC(c);
  return c;
}

void TVOZaSAT::DoLog(const QString& AString) { GravarLinhaLog(OnGravarLog, ArqLOG, AString); }

void TVOZaSAT::Inicializar() {
  if (fsInicializado) return;
  if (fsModelo == satNenhum) throw EVOZaSATErro(TextoNativo(QStringLiteral("Modelo de SAT não definido")));
  fsSATClass->Inicializar();
  fsAleatorio.seed(std::random_device{}());
  DoLog(QStringLiteral("VOZaSAT.Inicializado"));
  fsInicializado = true;
  fsAguardandoResposta = false;
  fsPrefixoCFe = QStringLiteral("CFe");
  if (fsConfig->infCFe_versaoDadosEnt <= 0) fsConfig->infCFe_versaoDadosEnt = VerificarVersaoSAT(0);
}

void TVOZaSAT::DesInicializar() {
  if (!fsInicializado) return;
  fsSATClass->DesInicializar();
  DoLog(QStringLiteral("VOZaSAT.DesInicializado"));
  fsInicializado = false;
  fsStatus.Clear();
  fsResposta.Clear();
  fsRede.Clear();
}

void TVOZaSAT::GerarnumeroSessao() {
  std::uniform_int_distribution<int> d(0, 999998);
  fsnumeroSessao = d(fsAleatorio);
  if (OnGetNumeroSessao) OnGetNumeroSessao(fsnumeroSessao);
}

void TVOZaSAT::SetAguardandoResposta(bool AValue) {
  if (AValue == fsAguardandoResposta) return;
  fsAguardandoResposta = AValue;
  if (OnAguardandoRespostaChange) OnAguardandoRespostaChange();
}

void TVOZaSAT::IniciaComando() {
  if (!fsInicializado) throw EVOZaSATErro(TextoNativo(QStringLiteral("VOZaSAT não foi inicializado corretamente")));
  if (fsAguardandoResposta)
    throw EVOZaSATErro(TextoNativo(QStringLiteral("SAT ocupado!") + QLatin1Char('\n') +
                                   QStringLiteral("Aguardando resposta da sessão %1").arg(fsnumeroSessao)));
  fsSessaoAVerificar = 0;
  GerarnumeroSessao();
  fsRespostaComando.clear();
  QString linha = QStringLiteral("NumeroSessao: ") + QString::number(fsnumeroSessao);
  if (!fsComandoLog.isEmpty()) linha += QStringLiteral(" - Comando: ") + fsComandoLog;
  DoLog(linha);
  SetAguardandoResposta(true);
}

QString TVOZaSAT::FinalizaComando(const QString& AResult) {
  QByteArray ansi = TextoParaAnsi(AResult);
  if (fsConfig->PaginaDeCodigo != 0) ansi = ConverterCodePage(ansi, 0, fsConfig->PaginaDeCodigo);
  fsRespostaComando = AnsiParaTexto(ansi);
  const QString resultado = fsRespostaComando;
  SetAguardandoResposta(false);
  fsComandoLog.clear();
  QString linha = QStringLiteral("NumeroSessao: ") + QString::number(fsnumeroSessao);
  if (!fsRespostaComando.isEmpty()) linha += QStringLiteral(" - Resposta:") + fsRespostaComando;
  DoLog(linha);
  fsResposta.SetRetornoStr(fsRespostaComando);

  const int sessao = fsResposta.numeroSessao();
  if (sessao != fsnumeroSessao && sessao != fsSessaoAVerificar) {
    const int consultar = fsSessaoAVerificar != 0 ? fsSessaoAVerificar : fsnumeroSessao;
    const QString erro =
        QStringLiteral("ERRO: Sessao retornada pelo SAT [%1], diferente da enviada [%2].").arg(sessao).arg(fsnumeroSessao);
    DoLog(QStringLiteral("   ") + erro);
    if (ValidarNumeroSessaoResposta) {
      ++fsErrosSessaoCount;
      if (fsErrosSessaoCount > NumeroTentativasValidarSessao) throw EVOZaSATErro(TextoNativo(erro));
      DoLog(QStringLiteral("   Consultando Sessao [%1], tentativa: %2").arg(consultar).arg(fsErrosSessaoCount));
      ConsultarNumeroSessao(consultar);
      return resultado;
    }
  } else if (sessao != fsnumeroSessao && fsSessaoAVerificar > 0) {
    DoLog(QStringLiteral("   Sessao [%1] recuperada com sucesso").arg(fsSessaoAVerificar));
  } else if (fsResposta.codigoDeRetorno() == 11003 && fsSessaoAVerificar > 0 && fsErrosSessaoCount > 0) {
    throw EVOZaSATErro(TextoNativo(QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(fsSessaoAVerificar)));
  }
  fsErrosSessaoCount = 0;
  if (OnMensagemSEFAZ && (fsResposta.codigoSEFAZ() > 0 || !fsResposta.mensagemSEFAZ().isEmpty()))
    OnMensagemSEFAZ(fsResposta.codigoSEFAZ(), fsResposta.mensagemSEFAZ());
  return resultado;
}

QString TVOZaSAT::Executar(const std::function<QString()>& Chamada) {
  IniciaComando();
  QString resposta;
  try {
    resposta = Chamada();
  } catch (...) {
    FinalizaComando(QString());
    throw;
  }
  return FinalizaComando(resposta);
}

QByteArray TVOZaSAT::CampoBase64(int Campo) const {
  const QStringList& campos = fsResposta.RetornoLst();
  if (Campo < campos.size()) {
    const QByteArray texto = campos.at(Campo).trimmed().toLatin1();
    const auto r = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    if (r && !r.decoded.isEmpty()) return r.decoded;
  }
  throw EVOZaSATErro(TextoNativo(QStringLiteral("Resposta %1 do SAT sem o documento em Base64 no campo %2.")
                                     .arg(fsResposta.codigoDeRetorno())
                                     .arg(Campo)));
}

void TVOZaSAT::GravarEnvio(const QString& Linha, const QString& Arquivo, const QByteArray& Dados) {
  DoLog(Linha + Arquivo);
  GravarArquivoInteiro(Arquivo, Dados);
}

QString TVOZaSAT::MotivoRespostaIncompleta(const QStringList& Campos) {
  if (Campos.size() <= 6) return QStringLiteral("sem o CF-e");
  const QByteArray texto = Campos.at(6).trimmed().toLatin1();
  if (texto.isEmpty() || texto.size() % 4 != 0) return QStringLiteral("Base64 cortado");
  const auto b = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
  if (!b || b.decoded.isEmpty()) return QStringLiteral("Base64 inválido");
  QString erro;
  if (!XMLBemFormado(b.decoded, erro)) return QStringLiteral("XML cortado");
  static const QRegularExpression kIdCFe(QStringLiteral("<infCFe\\b[^>]*\\bId\\s*=\\s*[\"']CFe\\d{44}[\"']"));
  if (!kIdCFe.match(QString::fromUtf8(b.decoded)).hasMatch()) return QStringLiteral("CF-e sem a chave");
  return QString();
}

void TVOZaSAT::DecodificaRetorno6000() {
  if (fsResposta.codigoDeRetorno() != 6000) return;
  // An issued sale comes back whole: its Base64 in whole groups of four, a
  // well-formed CF-e and its access key.  Anything less is a cut answer:
  // the coupon may stand on the SAT, and the sale is not finished on it.
  const auto incompleta = [this](const QString& motivo) {
    return EVOZaSATErro(TextoNativo(
        QStringLiteral("A resposta do SAT está incompleta (%1): o CF-e da sessão %2 não pôde ser lido por inteiro. "
                       "Consulte a sessão no SAT antes de emitir a venda de novo.")
            .arg(motivo)
            .arg(fsResposta.numeroSessao())));
  };
  const QString motivo = MotivoRespostaIncompleta(fsResposta.RetornoLst());
  if (!motivo.isEmpty()) throw incompleta(motivo);
  QByteArray xml = CampoBase64(6);
  if (ObterDeclaracaoXML(QString::fromLatin1(xml)).isEmpty())
    xml = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml;
  fsCFe->SetXMLString(xml);
  static const QRegularExpression kChave(QStringLiteral("^\\d{44}$"));
  if (!kChave.match(fsCFe->infCFe.ID).hasMatch()) throw incompleta(QStringLiteral("CF-e sem a chave"));
  if (fsConfigArquivos->SalvarCFe) {
    const QString arq = CalcCFeNomeArq(fsConfigArquivos->PastaCFeVenda(), QString());
    DoLog(QStringLiteral("  Gravando XML Venda recebido: ") + arq);
    fsCFe->SaveToFile(arq);
  }
}

void TVOZaSAT::DecodificaRetorno7000() {
  if (fsResposta.codigoDeRetorno() != 7000) return;
  fsCFeCanc->SetXMLString(CampoBase64(6));
  if (fsConfigArquivos->SalvarCFeCanc) {
    const QString arq = CalcCFeCancNomeArq(fsConfigArquivos->PastaCFeCancelamento(), QString());
    DoLog(QStringLiteral("  Gravando XML Cancelamento recebido: ") + arq);
    fsCFeCanc->SaveToFile(arq);
  }
}

void TVOZaSAT::DecodificaRetorno9000() {
  if (fsResposta.codigoDeRetorno() != 9000) return;
  fsCFe->SetXMLString(CampoBase64(5));
  if (fsConfigArquivos->SalvarCFe) {
    const QString arq = CalcCFeNomeArq(fsConfigArquivos->PastaCFeVenda(), QString(), QStringLiteral("-teste"));
    DoLog(QStringLiteral("  Gravando XML TesteFimAFim recebido: ") + arq);
    fsCFe->SaveToFile(arq);
  }
}

void TVOZaSAT::DecodificaRetorno10000() {
  if (fsResposta.codigoDeRetorno() != 10000) return;
  fsStatus.Clear();
  const QStringList& c = fsResposta.RetornoLst();
  const auto f = [&](int i) { return i < c.size() ? c.at(i) : QString(); };
  const auto data = [&](int i) { return TextoCompactoParaDataHora(f(i)); };
  bool ok = false;
  fsStatus.NSERIE = f(5);
  fsRede.tipoLan = pcnRede::StrToTipoLan(ok, f(6));
  fsRede.lanIP = f(7);
  fsStatus.LAN_MAC = f(8);
  fsRede.lanMask = f(9);
  fsRede.lanGW = f(10);
  fsRede.lanDNS1 = f(11);
  fsRede.lanDNS2 = f(12);
  fsStatus.STATUS_LAN = StrToStatusLan(f(13));
  fsStatus.NIVEL_BATERIA = StrToNivelBateria(ok, f(14));
  fsStatus.MT_TOTAL = f(15);
  fsStatus.MT_USADA = f(16);
  fsStatus.DH_ATUAL = data(17);
  fsStatus.VER_SB = f(18);
  fsStatus.VER_LAYOUT = f(19);
  fsStatus.ULTIMO_CFe = f(20);
  fsStatus.LISTA_INICIAL = f(21);
  int i = 22;
  if (c.size() >= 28) fsStatus.LISTA_FINAL = f(i++);
  fsStatus.DH_CFe = data(i++);
  fsStatus.DH_ULTIMA = data(i++);
  fsStatus.CERT_EMISSAO = data(i++);
  fsStatus.CERT_VENCIMENTO = data(i++);
  const QString estado = f(i).trimmed();
  if (SoNumeros(estado)) {
    const int v = estado.toInt();
    fsStatus.ESTADO_OPERACAO = v >= opDESBLOQUEADO && v <= opBLOQUEIO_DESATIVACAO ? TVOZaSATEstadoOperacao(v)
                                                                                   : opDESBLOQUEADO;
  } else {
    fsStatus.ESTADO_OPERACAO = StrToEstadoOperacao(ok, estado);
  }
}

QByteArray TVOZaSAT::DecodificaRetorno15000() {
  if (fsResposta.codigoDeRetorno() != 15000 || fsResposta.RetornoLst().size() <= 5) return QByteArray();
  return QByteArray::fromBase64(fsResposta.RetornoLst().at(5).trimmed().toLatin1());
}

// ---- Commands ----

QString TVOZaSAT::AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) {
  fsComandoLog = QStringLiteral("AssociarAssinatura( ") + AnsiParaTexto(CNPJvalue) + QStringLiteral(", ") +
                 AnsiParaTexto(assinaturaCNPJs) + QStringLiteral(" )");
  const QByteArray cnpj = SomenteNumeros(AnsiParaTexto(CNPJvalue)).toLatin1();
  return Executar([&] { return fsSATClass->AssociarAssinatura(cnpj, assinaturaCNPJs); });
}

QString TVOZaSAT::AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) {
  fsComandoLog = QStringLiteral("AtivarSAT( %1, %2, %3 )").arg(subComando).arg(AnsiParaTexto(CNPJ)).arg(cUF);
  const QByteArray cnpj = SomenteNumeros(AnsiParaTexto(CNPJ)).toLatin1();
  return Executar([&] { return fsSATClass->AtivarSAT(subComando, cnpj, cUF); });
}

QString TVOZaSAT::AtualizarSoftwareSAT() {
  fsComandoLog = QStringLiteral("AtualizarSoftwareSAT");
  return Executar([&] { return fsSATClass->AtualizarSoftwareSAT(); });
}

QString TVOZaSAT::BloquearSAT() {
  fsComandoLog = QStringLiteral("BloquearSAT");
  return Executar([&] { return fsSATClass->BloquearSAT(); });
}

QString TVOZaSAT::DesbloquearSAT() {
  fsComandoLog = QStringLiteral("DesbloquearSAT");
  return Executar([&] { return fsSATClass->DesbloquearSAT(); });
}

QString TVOZaSAT::CancelarUltimaVenda() {
  CFe2CFeCanc();
  const QByteArray dados = fsCFeCanc->GerarXML(true);
  return CancelarUltimaVenda(fsCFeCanc->infCFe.chCanc.toLatin1(), dados);
}

QString TVOZaSAT::CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) {
  const QByteArray c = chave.trimmed();
  QByteArray dados = dadosCancelamento.trimmed();
  if (c.isEmpty()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Parâmetro: \"chave\" não informado")));
  if (dados.isEmpty()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado")));
  dados = XmlEmUtf8(dados);
  fsComandoLog = QStringLiteral("CancelarUltimaVenda( ") + AnsiParaTexto(c) + QStringLiteral(", ") +
                 AnsiParaTexto(dados) + QStringLiteral(" )");
  if (fsConfigArquivos->SalvarEnvio)
    GravarEnvio(QStringLiteral("  Gravando XML Cancelamento enviado: "),
                CalcCFeCancNomeArq(fsConfigArquivos->PastaEnvio(), QString(), QStringLiteral("-env")), dados);
  const QString r = Executar([&] {
    QString resp;
    if (OnCancelarUltimaVenda) OnCancelarUltimaVenda(AnsiParaTexto(dados), resp);
    if (resp.isEmpty()) resp = fsSATClass->CancelarUltimaVenda(c, dados);
    return resp;
  });
  DecodificaRetorno7000();
  return r;
}

QString TVOZaSAT::ComunicarCertificadoICPBRASIL(const QByteArray& certificado) {
  fsComandoLog = QStringLiteral("ComunicarCertificadoICPBRASIL( ") + AnsiParaTexto(certificado) + QStringLiteral(" )");
  return Executar([&] { return fsSATClass->ComunicarCertificadoICPBRASIL(certificado); });
}

QString TVOZaSAT::ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) {
  QByteArray dados = dadosConfiguracao;
  if (dados.trimmed().isEmpty())
    dados = fsRede.AsXMLString();
  else
    fsRede.SetXMLString(dados);
  fsComandoLog = QStringLiteral("ConfigurarInterfaceDeRede( ") + OcultarSegredosRede(AnsiParaTexto(dados)) +
                 QStringLiteral(" )");
  return Executar([&] { return fsSATClass->ConfigurarInterfaceDeRede(dados); });
}

QString TVOZaSAT::ConsultarNumeroSessao(int cNumeroDeSessao) {
  fsComandoLog = QStringLiteral("ConsultarNumeroSessao( %1 )").arg(cNumeroDeSessao);
  IniciaComando();
  fsSessaoAVerificar = cNumeroDeSessao;
  QString resp;
  try {
    if (OnConsultarNumeroSessao) OnConsultarNumeroSessao(QString::number(cNumeroDeSessao), resp);
    if (resp.isEmpty()) resp = fsSATClass->ConsultarNumeroSessao(cNumeroDeSessao);
  } catch (...) {
    FinalizaComando(QString());
    throw;
  }
  const QString r = FinalizaComando(resp);
  DecodificaRetorno6000();
  DecodificaRetorno7000();
  return r;
}

QString TVOZaSAT::ConsultarSAT() {
  fsComandoLog = QStringLiteral("ConsultarSAT");
  return Executar([&] {
    QString resp;
    if (OnConsultarSAT) OnConsultarSAT(resp);
    if (resp.isEmpty()) resp = fsSATClass->ConsultarSAT();
    return resp;
  });
}

QString TVOZaSAT::ConsultarStatusOperacional() {
  fsComandoLog = QStringLiteral("ConsultarStatusOperacional");
  const QString r = Executar([&] {
    QString resp;
    if (OnConsultaStatusOperacional) OnConsultaStatusOperacional(resp);
    if (resp.isEmpty()) resp = fsSATClass->ConsultarStatusOperacional();
    return resp;
  });
  DecodificaRetorno10000();
  return r;
}

QString TVOZaSAT::EnviarDadosVenda() { return EnviarDadosVenda(fsCFe->GerarXML(true)); }

QString TVOZaSAT::EnviarDadosVenda(const QByteArray& dadosVenda) {
  QByteArray dados = dadosVenda.trimmed();
  if (dados.isEmpty()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Parâmetro: \"dadosVenda\" não informado")));
  dados = XmlEmUtf8(dados);
  fsComandoLog = QStringLiteral("EnviarDadosVenda( ") + AnsiParaTexto(dados) + QStringLiteral(" )");
  const QString r = Executar([&] {
    if (fsConfigArquivos->SalvarEnvio) {
      const QString nome = fsConfigArquivos->PrefixoArqCFe +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                           QLatin1Char('-') + NumeroComZeros(fsnumeroSessao, 6);
      GravarEnvio(QStringLiteral("  Gravando XML Venda enviado: "),
                  CalcCFeNomeArq(fsConfigArquivos->PastaEnvio(), nome, QStringLiteral("-env")), dados);
    }
    QString resp;
    if (OnEnviarDadosVenda) OnEnviarDadosVenda(AnsiParaTexto(dados), resp);
    if (resp.isEmpty()) resp = fsSATClass->EnviarDadosVenda(dados);
    return resp;
  });
  DecodificaRetorno6000();
  return r;
}

void TVOZaSAT::ExtrairLogs(QIODevice& AStream) {
  fsComandoLog = QStringLiteral("ExtrairLogs");
  Executar([&] {
    QString resp;
    if (OnExtrairLogs) OnExtrairLogs(resp);
    if (resp.isEmpty()) resp = fsSATClass->ExtrairLogs();
    return resp;
  });
  const QByteArray log = DecodificaRetorno15000();
  if (log.isEmpty()) return;
  if (auto* buffer = qobject_cast<QBuffer*>(&AStream)) {
    buffer->close();
    buffer->setData(QByteArray());
    buffer->open(QIODevice::ReadWrite);
  } else {
    AStream.seek(0);
  }
  AStream.write(log);
}

void TVOZaSAT::ExtrairLogs(QStringList& AStringList) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  ExtrairLogs(buffer);
  AStringList.clear();
  const QString texto = AnsiParaTexto(buffer.data());
  if (texto.isEmpty()) return;
  AStringList = TrocarQuebrasLinha(texto, QStringLiteral("\n")).split(QLatin1Char('\n'));
  if (!AStringList.isEmpty() && AStringList.last().isEmpty()) AStringList.removeLast();
}

void TVOZaSAT::ExtrairLogs(const QString& NomeArquivo) {
  if (NomeArquivo.trimmed().isEmpty())
    throw EVOZaSATErro(TextoNativo(QStringLiteral("Nome para Arquivo de Log não especificado")));
  QStringList linhas;
  ExtrairLogs(linhas);
  QByteArray texto;
  for (const QString& l : linhas) texto += TextoParaAnsi(l) + "\r\n";
  GravarArquivoInteiro(NomeArquivo, texto);
}

QString TVOZaSAT::TesteFimAFim(const QByteArray& dadosVenda) {
  fsComandoLog = QStringLiteral("TesteFimAFim(") + AnsiParaTexto(dadosVenda) + QStringLiteral(" )");
  const QString r = Executar([&] {
    if (fsConfigArquivos->SalvarEnvio) {
      const QString nome = fsConfigArquivos->PrefixoArqCFe +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                           QLatin1Char('-') + NumeroComZeros(fsnumeroSessao, 6);
      GravarEnvio(QStringLiteral("  Gravando XML TesteFimAFim enviado: "),
                  CalcCFeNomeArq(fsConfigArquivos->PastaEnvio(), nome, QStringLiteral("-teste-env")), dadosVenda);
    }
    return fsSATClass->TesteFimAFim(dadosVenda);
  });
  DecodificaRetorno9000();
  return r;
}

QString TVOZaSAT::TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                         const QByteArray& novoCodigo) {
  fsComandoLog = QStringLiteral("TrocarCodigoDeAtivacao(%1 )").arg(opcao);
  return Executar([&] { return fsSATClass->TrocarCodigoDeAtivacao(codigoDeAtivacaoOuEmergencia, opcao, novoCodigo); });
}

// ---- Documents and files ----

void TVOZaSAT::InicializaCFe(TCFe* ACFe) {
  TCFe& cfe = ACFe ? *ACFe : *fsCFe;
  cfe.Clear();
  cfe.ide.CNPJ = fsConfig->ide_CNPJ;
  cfe.ide.tpAmb = fsConfig->ide_tpAmb;
  cfe.ide.numeroCaixa = fsConfig->ide_numeroCaixa;
  cfe.ide.signAC = AnsiParaTexto(signAC());
  cfe.ide.modelo = 59;
  cfe.Emit.CNPJ = fsConfig->emit_CNPJ;
  cfe.Emit.IE = fsConfig->emit_IE;
  cfe.Emit.IM = fsConfig->emit_IM;
  cfe.Emit.cRegTrib = fsConfig->emit_cRegTrib;
  cfe.Emit.cRegTribISSQN = fsConfig->emit_cRegTribISSQN;
  cfe.Emit.indRatISSQN = fsConfig->emit_indRatISSQN;
  cfe.infCFe.versaoDadosEnt = Currency::FromDoubleHalfEven(fsConfig->infCFe_versaoDadosEnt);
}

void TVOZaSAT::CFe2CFeCanc() {
  fsCFeCanc->Clear();
  fsCFeCanc->infCFe.versao = fsCFe->infCFe.versao.ToDouble();
  QString id = fsCFe->infCFe.ID.trimmed();
  if (id.startsWith(fsPrefixoCFe)) id = id.mid(fsPrefixoCFe.size());
  fsCFeCanc->infCFe.chCanc = fsPrefixoCFe + id;
  fsCFeCanc->infCFe.SetdEmi(fsCFe->ide.dEmi());
  fsCFeCanc->infCFe.SethEmi(fsCFe->ide.hEmi());
  fsCFeCanc->ide.CNPJ = fsCFe->ide.CNPJ;
  fsCFeCanc->ide.signAC = fsCFe->ide.signAC;
  fsCFeCanc->ide.numeroCaixa = fsCFe->ide.numeroCaixa;
  fsCFeCanc->Dest.CNPJCPF = fsCFe->Dest.CNPJCPF;
}

bool TVOZaSAT::ValidarDadosVenda(const QByteArray& dadosVenda, QString& msgErro) {
  fsComandoLog = QStringLiteral("ValidarDadosVenda( ") + AnsiParaTexto(dadosVenda) + QStringLiteral(" )");
  if (fsConfig->ArqSchema.isEmpty()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Config.ArqSchema não informado")));
  if (dadosVenda.trimmed().isEmpty())
    throw EVOZaSATErro(TextoNativo(QStringLiteral("Parâmetro: \"dadosVenda\" não informado")));
  fsSSL->SetSSLXmlSignLib(fsConfig->XmlSignLib());
  const QString xml = XMLEmUTF8(QString::fromLatin1(dadosVenda.left(50))) ? QString::fromUtf8(dadosVenda)
                                                                           : AnsiParaTexto(dadosVenda);
  return fsSSL->Validar(xml, fsConfig->ArqSchema, msgErro);
}

double TVOZaSAT::VerificarVersaoSAT(double VersaoLayout) {
  ConsultarStatusOperacional();
  if (fsResposta.codigoDeRetorno() != 10000)
    throw EVOZaSATErro(TextoNativo(QStringLiteral("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional")));
  const double versao = TextoParaFloatDef(fsStatus.VER_LAYOUT, -1);
  if (versao <= 0) throw EVOZaSATErro(TextoNativo(QStringLiteral("VerificarVersaoSAT: Falha ao ler versão do SAT")));
  if (VersaoLayout > 0 && versao < VersaoLayout)
    throw EVOZaSATErro(TextoNativo(
        QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [%1]").arg(VersaoLayout, 0, 'f', 6)));
  return versao;
}

QString TVOZaSAT::CalcCFeNomeArq(const QString& Pasta, const QString& NomeArquivo, const QString& Sufixo,
                                 const QString& Extensao) {
  const QString dir = fsConfigArquivos->CalcPath(Pasta, fsCFe->Emit.CNPJ, fsCFe->ide.DataHora());
  QDir().mkpath(dir);
  QString nome = NomeArquivo;
  if (nome.isEmpty()) {
    const QString chave = ChaveSegura(fsCFe->infCFe.ID);
    nome = fsConfigArquivos->PrefixoArqCFe +
           (chave.isEmpty() ? QStringLiteral("SemChave-") +
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                                  QLatin1Char('-') + NumeroComZeros(fsnumeroSessao, 6)
                            : chave);
  }
  return dir + nome + Sufixo + Extensao;
}

QString TVOZaSAT::CalcCFeCancNomeArq(const QString& Pasta, const QString& NomeArquivo, const QString& Sufixo,
                                     const QString& Extensao) {
  const QString dir = fsConfigArquivos->CalcPath(Pasta, fsCFeCanc->Emit.CNPJ, fsCFeCanc->ide.DataHora());
  QDir().mkpath(dir);
  QString nome = NomeArquivo;
  if (nome.isEmpty()) {
    QString chave = ChaveSegura(fsCFeCanc->infCFe.ID);
    if (fsCFeCanc->infCFe.ID.trimmed().isEmpty()) chave = ChaveSegura(SomenteNumeros(fsCFeCanc->infCFe.chCanc));
    nome = fsConfigArquivos->PrefixoArqCFeCanc +
           (chave.isEmpty() ? QStringLiteral("SemChave-") +
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                                  QLatin1Char('-') + NumeroComZeros(fsnumeroSessao, 6)
                            : chave);
  }
  return dir + nome + Sufixo + Extensao;
}

// ---- Printing and e-mail ----

void TVOZaSAT::ImprimirExtrato() {
  if (!Extrato()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Nenhum componente \"VOZaSATExtrato\" associado")));
  if (fsCFe->infCFe.ID.isEmpty()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Nenhum CFe carregado na memória")));
  Extrato()->ImprimirExtrato(fsCFe.get());
}

void TVOZaSAT::ImprimirExtratoResumido() {
  if (!Extrato()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Nenhum componente \"VOZaSATExtrato\" associado")));
  if (fsCFe->infCFe.ID.isEmpty()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Nenhum CFe carregado na memória")));
  Extrato()->ImprimirExtratoResumido(fsCFe.get());
}

void TVOZaSAT::ImprimirExtratoCancelamento() {
  if (!Extrato()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Nenhum componente \"VOZaSATExtrato\" associado")));
  if (fsCFeCanc->infCFe.ID.isEmpty() && fsCFe->infCFe.ID.isEmpty())
    throw EVOZaSATErro(TextoNativo(QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória")));
  Extrato()->ImprimirExtratoCancelamento(fsCFe.get(), fsCFeCanc.get());
}

void TVOZaSAT::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos) {
  QByteArray xml = fsCFe->XMLOriginal();
  if (xml.isEmpty()) xml = fsCFe->GerarXML(false);
  EnviarEmail(sPara, sAssunto, QStringLiteral("AD") + fsCFe->infCFe.ID + QStringLiteral(".xml"), sMensagem, sCC,
              Anexos, xml);
}

void TVOZaSAT::EnviarEmail(const QString& sPara, const QString& sAssunto, const QString& NomeArq,
                           const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                           const QByteArray& StreamCFe) {
  TVOZaMail* mail = MAIL();
  if (!mail) throw EVOZaSATErro(TextoNativo(QStringLiteral("Componente VOZaMail não associado")));
  mail->Clear();
  mail->AddAddress(sPara);
  mail->Subject = sAssunto;
  mail->Body = sMensagem;
  mail->AltBody = QStringList{RemoverTags(sMensagem.join(QStringLiteral("\r\n")))};
  QBuffer stream;
  stream.setData(StreamCFe);
  stream.open(QIODevice::ReadOnly);
  mail->AddAttachment(&stream, NomeArq);
  for (const QString& anexo : Anexos) mail->AddAttachment(anexo);
  for (const QString& cc : sCC) mail->AddCC(cc);
  mail->Send();
}
