// VOZaNFeRecepcao: the batch authorisation send.
#include "dfe/nfe/VOZaNFeRecepcao.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "voza/base/VOZaCompress.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

// The largest message an authorisation service takes.
constexpr qsizetype kTamanhoMaximoDados = 512000;

}  // namespace

// Only a reference to the collection is stored, so it must outlive this service. Clear is
// qualified because virtual dispatch inside a constructor does not reach a derived class anyway.
TNFeRecepcao::TNFeRecepcao(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), fNotasFiscais(ANotasFiscais) {
  TNFeRecepcao::Clear();
}

void TNFeRecepcao::Clear() {
  // The base reset runs first so that the status, layout and file names assigned below are the
  // values that remain. Lote, Sincrono and Zipado are the caller's input and are not touched here.
  TNFeWebService::Clear();
  FPStatus = stNFeRecepcao;
  FPLayout = LayNfeRecepcao;
  ArqEnv = QStringLiteral("env-lot");
  ArqResp = QStringLiteral("rec");
  versao.clear();
  TMed = 0;
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  fRecibo.clear();
  dhRecbto = QDateTime();
  TpAmb = ConfiguracoesNFe().WebServices().Ambiente;
  cUF = ConfiguracoesNFe().WebServices().UFCodigo();
  // Both readers are replaced, not emptied, so a reference obtained earlier through
  // NFeRetornoSincrono() or NFeRetorno() dangles after Clear.
  fNFeRetornoSincrono = std::make_unique<TRetConsSitNFe>();
  fNFeRetorno = std::make_unique<TretEnvNFe>();
}

// The first document stands for the whole batch when version, model and UF are chosen. Null means
// an empty batch, and callers then fall back to the configuration.
NotaFiscal* TNFeRecepcao::PrimeiraNota() const {
  return fNotasFiscais.Count() > 0 ? &fNotasFiscais[0] : nullptr;
}

void TNFeRecepcao::InicializarServico() {
  bool ok = false;
  if (NotaFiscal* n = PrimeiraNota())
    FVersaoDF = DblToVersaoDF(ok, n->NFe().infNFe.Versao());
  else
    FVersaoDF = ConfiguracoesNFe().Geral().VersaoDF;
  TNFeWebService::InicializarServico();
  // Relies on the FVersaoDF chosen above: layouts below 4.00 keep the old header element, while
  // from 4.00 on the name is empty.
  HeaderElement = FVersaoDF < ve400 ? FOldHeaderElement : QString();
}

void TNFeRecepcao::DefinirURL() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  TpcnModeloDF modelo = c.Geral().ModeloDF;
  int uf = c.WebServices().UFCodigo();
  // The document's own model and UF take precedence over the configured ones. An environment
  // mismatch stops the send here, before any address is looked up, so a test document cannot go to
  // production or the reverse.
  if (NotaFiscal* n = PrimeiraNota()) {
    bool ok = false;
    modelo = StrToModeloDF(ok, QString::number(n->NFe().Ide.modelo));
    uf = n->NFe().Ide.cUF;
    if (n->NFe().Ide.tpAmb != c.WebServices().Ambiente)
      throw EVOZaNFeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                             "(Configuracoes.WebServices.Ambiente)"));
  }
  TpAmb = c.WebServices().Ambiente;
  // DefinirServicoEAction and DefinirDadosMsg both branch on this layout, so it has to be settled
  // before they run.
  FPLayout = TVOZaNFe::EhAutorizacao(FVersaoDF, modelo, uf) ? LayNfeAutorizacao : LayNfeRecepcao;
  LerServico(ModeloDFToPrefixo(modelo), ParteUF(CodigoUFToSigla(uf)), TpAmb, VersaoDFToDbl(FVersaoDF));
}

void TNFeRecepcao::DefinirServicoEAction() {
  const QString prefixo = GerarPrefixoServico();
  if (FPLayout == LayNfeRecepcao) {
    Servico = prefixo + QStringLiteral("NfeRecepcao2");
    SoapAction = Servico;
  } else if (FVersaoDF < ve400) {
    Servico = prefixo + QStringLiteral("NfeAutorizacao");
    SoapAction = Servico;
  } else {
    // From 4.00 on, names already present are kept and the defaults only fill gaps. An empty
    // Servico and SoapAction end as prefix + "NFeAutorizacao4" and that name followed by
    // "/nfeAutorizacaoLote".
    if (Servico.isEmpty()) Servico = prefixo + QStringLiteral("NFeAutorizacao4");
    if (SoapAction.isEmpty()) SoapAction = Servico + QStringLiteral("/nfeAutorizacaoLote");
  }
  // The compressed variant is a different operation with its own body element. The suffix is
  // appended to the action built above, so "/nfeAutorizacaoLote" becomes "/nfeAutorizacaoLoteZIP"
  // in 4.00, and "NfeAutorizacao" becomes "NfeAutorizacaoLoteZip" before it.
  if (Zipado) {
    SoapAction += FVersaoDF < ve400 ? QStringLiteral("LoteZip") : QStringLiteral("ZIP");
    BodyElement = QStringLiteral("nfeDadosMsgZip");
  } else {
    BodyElement = QStringLiteral("nfeDadosMsg");
  }
}

void TNFeRecepcao::DefinirDadosMsg() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  QString indSinc;
  if (FPLayout == LayNfeAutorizacao || c.Geral().ModeloDF == moNFCe || FVersaoDF >= ve310)
    indSinc = QStringLiteral("<indSinc>") + (Sincrono ? QLatin1Char('1') : QLatin1Char('0')) +
              QStringLiteral("</indSinc>");
  QString notas;
  for (int i = 0; i < fNotasFiscais.Count(); ++i) {
    NotaFiscal& n = fNotasFiscais[i];
    // A document the authority has already authorised is never sent again.
    if (n.Processada()) continue;
    const QString assinado = n.XMLAssinado();
    // Only the span from "<NFe" through "</NFe>" is taken, because an XML declaration or an outer
    // wrapper may not be repeated inside enviNFe. The 6 is the length of the closing tag: ini 38
    // and fim 5000 copy 4968 characters.
    const qsizetype ini = assinado.indexOf(QLatin1String("<NFe"));
    const qsizetype fim = ini < 0 ? -1 : assinado.indexOf(QLatin1String("</NFe>"), ini);
    if (ini < 0 || fim < 0) continue;
    notas += assinado.mid(ini, fim + 6 - ini);
  }
  DadosMsg = QStringLiteral("<enviNFe xmlns=\"") + VOZaNFe().GetNameSpaceURI() + QStringLiteral("\" versao=\"") +
             VersaoServico + QStringLiteral("\"><idLote>") + Lote + QStringLiteral("</idLote>") + indSinc + notas +
             QStringLiteral("</enviNFe>");
  // Compression comes before the size check, so the limit applies to the text that is really sent.
  // 512000 divided by 1024 is the 500 quoted in the error.
  if (Zipado) DadosMsg = QString::fromLatin1(ComprimirTexto(DadosMsg.toUtf8()).toBase64());
  if (DadosMsg.size() > kTamanhoMaximoDados)
    throw EVOZaNFeException(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                            QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
  // A receipt left from an earlier send would otherwise be picked up by GerarPrefixoArquivo as the
  // file name of this one.
  fRecibo.clear();
}

void TNFeRecepcao::DefinirParamsIntegrador() {
  TNFeWebService::DefinirParamsIntegrador();
  TVOZaIntegrador* integ = VOZaNFe().Integrador();
  NotaFiscal* n = PrimeiraNota();
  // Without an integrator or without a document there is nothing to describe, and the parameters
  // set by the base class stand alone.
  if (!integ || !n) return;
  const TNFe& d = n->NFe();
  DefinirParametroIntegrador(QStringLiteral("versaoDados"), QString::number(d.infNFe.Versao(), 'f', 2));
  DefinirParametroIntegrador(QStringLiteral("NumeroNFCe"), SomenteNumeros(d.infNFe.ID));
  DefinirParametroIntegrador(QStringLiteral("DataHoraNFCeGerado"),
                             d.Ide.dEmi.toString(QStringLiteral("yyyyMMddHHmmss")));
  DefinirParametroIntegrador(QStringLiteral("ValorNFCe"), QString::number(d.Total.ICMSTot.vNF.ToDouble(), 'f', 2));
  integ->SetNomeMetodo(QStringLiteral("NfeAutorizacaoLote12"),
                       ConfiguracoesNFe().WebServices().Ambiente == taHomologacao);
}

// Tells which reader holds the answer: true selects fNFeRetorno, false fNFeRetornoSincrono. A
// configured NF-e model below 3.10 is read as asynchronous even when Sincrono is set.
bool TNFeRecepcao::LeituraAssincrona() const {
  return !Sincrono || (ConfiguracoesNFe().Geral().ModeloDF == moNFe && FVersaoDF < ve310);
}

bool TNFeRecepcao::RespostaLegivel() const {
  if (LeituraAssincrona()) return fNFeRetorno && fNFeRetorno->cStat > 0;
  if (!fNFeRetornoSincrono || fNFeRetornoSincrono->cStat <= 0) return false;
  // Status 104 only says that the batch was processed; the document's fate is in the protocol, so
  // a 104 without a protocol status counts as unreadable. Other positive statuses are enough by
  // themselves.
  return fNFeRetornoSincrono->cStat != 104 || fNFeRetornoSincrono->protNFe.cStat > 0;
}

bool TNFeRecepcao::TratarResposta() {
  ExtrairRetorno({QStringLiteral("nfeAutorizacaoLoteResult"), QStringLiteral("nfeAutorizacaoResult"),
                  QStringLiteral("nfeAutorizacaoLoteZipResult"), QStringLiteral("nfeResultMsg"),
                  QStringLiteral("nfeResultMsgZip"), QStringLiteral("nfeRecepcaoLote2Result")});
  if (LeituraAssincrona()) {
    TretEnvNFe& r = *fNFeRetorno;
    r.Leitor.Arquivo = RetornoDecodificado();
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    dhRecbto = r.infRec.dhRecbto;
    TMed = r.infRec.tMed;
    cUF = r.cUF;
    Msg = xMotivo;
    fRecibo = r.infRec.nRec.trimmed();
    // Status 103 means the batch was received, not authorised: the result is the receipt, still to
    // be polled.
    return cStat == 103;
  }

  // The synchronous answer is read with the status query's parser, so its root element is renamed
  // to the one that parser expects. The search ignores case.
  QString texto = RetWS;
  if (texto.contains(QLatin1String("retEnviNFe"), Qt::CaseInsensitive))
    texto.replace(QStringLiteral("retEnviNFe"), QStringLiteral("retConsSitNFe"), Qt::CaseInsensitive);
  else
    texto.replace(QStringLiteral("retConsReciNFe"), QStringLiteral("retConsSitNFe"), Qt::CaseInsensitive);
  TRetConsSitNFe& r = *fNFeRetornoSincrono;
  r.Leitor.Arquivo = ConverterEntidadesHTML(texto.toUtf8(), true, true);
  r.LerXml();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  fRecibo = r.nRec.trimmed();
  cUF = r.cUF;
  // The protocol's status and reason win over those of the batch. With batch status 104 and
  // protocol status 100, cStat becomes 100; without a protocol it stays at the batch value.
  cStat = r.protNFe.cStat > 0 ? r.protNFe.cStat : r.cStat;
  xMotivo = r.protNFe.xMotivo.isEmpty() ? r.xMotivo : r.protNFe.xMotivo;
  Msg = xMotivo;
  dhRecbto = r.dhRecbto;

  // Received, protocol to come: polled by the receipt like an asynchronous batch.
  if (r.cStat == 103 && !fRecibo.isEmpty()) return true;
  // Here cStat may already hold the protocol's value, so the batch status is tested on the reader
  // itself.
  if (r.cStat != 104 || !TVOZaNFe::CstatProcessado(r.protNFe.cStat)) return false;

  const QString chave = SomenteNumeros(r.protNFe.chNFe);
  bool achou = false;
  for (int i = 0; i < fNotasFiscais.Count(); ++i) {
    NotaFiscal& n = fNotasFiscais[i];
    if (n.NumID() != chave) continue;
    achou = true;
    // The digest is compared before anything is written to the document, so the protocol is first
    // checked against the content it claims to cover.
    ConferirDigest(n, r.protNFe.digVal);
    TProcNFe& p = n.NFe().procNFe;
    p.cStat = r.protNFe.cStat;
    p.chNFe = r.protNFe.chNFe;
    p.dhRecbto = r.protNFe.dhRecbto;
    p.nProt = r.protNFe.nProt;
    p.digVal = r.protNFe.digVal;
    p.xMotivo = r.protNFe.xMotivo;
    p.tpAmb = r.tpAmb;
    p.verAplic = r.verAplic;
    // The protocol fields are filled first, then the XML is turned into the processed document,
    // and only then saved; saving earlier would store the document without its protocol.
    AplicarNFeProc(n, r.XMLprotNFe, VersaoServico);
    SalvarNFe(n);
    break;
  }
  // The public fields still show the protocol's status at this point, so the false result and the
  // replaced Msg are what tell the caller that no document here was authorised.
  if (!achou) {
    // No document of the batch took this protocol: nothing is authorised.
    fChavesForaDoLote << chave;
    Msg = QStringLiteral("Protocolo da chave %1, que não pertence a este lote.").arg(chave);
    return false;
  }
  return true;
}

// Besides giving the prefix, this sets ArqResp for synchronous sends. The receipt is emptied when
// the message is built and filled again from the answer, so the name can change between the two
// moments.
QString TNFeRecepcao::GerarPrefixoArquivo() {
  if (LeituraAssincrona()) return Lote.trimmed();
  if (!fRecibo.trimmed().isEmpty()) {
    ArqResp = QStringLiteral("pro-rec");
    return fRecibo.trimmed();
  }
  ArqResp = QStringLiteral("pro-lot");
  return Lote.trimmed();
}

QString TNFeRecepcao::GerarMsgLog() {
  QString t;
  auto linha = [&t](const QString& rotulo, const QString& valor) {
    t += rotulo + QStringLiteral(": ") + valor + QStringLiteral(" ") + kCRLF;
  };
  if (LeituraAssincrona()) {
    const TretEnvNFe& r = *fNFeRetorno;
    linha(QStringLiteral("Versão Layout"), r.versao);
    linha(QStringLiteral("Ambiente"), TipoAmbienteToStr(r.tpAmb));
    linha(QStringLiteral("Versão Aplicativo"), r.verAplic);
    linha(QStringLiteral("Status Código"), QString::number(r.cStat));
    linha(QStringLiteral("Status Descrição"), r.xMotivo);
    linha(QStringLiteral("UF"), CodigoUFToSigla(r.cUF));
    linha(QStringLiteral("Recibo"), r.infRec.nRec);
    linha(QStringLiteral("Recebimento"), DataHoraMensagem(r.infRec.dhRecbto));
    linha(QStringLiteral("Tempo Médio"), QString::number(r.infRec.tMed));
    return t;
  }
  const TRetConsSitNFe& r = *fNFeRetornoSincrono;
  linha(QStringLiteral("Versão Layout"), r.versao);
  linha(QStringLiteral("Ambiente"), TipoAmbienteToStr(r.tpAmb));
  linha(QStringLiteral("Versão Aplicativo"), r.verAplic);
  // Unlike the cStat field, the log prints the protocol's own status, so a synchronous answer
  // without a protocol is logged with the reader's protocol default.
  linha(QStringLiteral("Status Código"), QString::number(r.protNFe.cStat));
  linha(QStringLiteral("Status Descrição"), r.protNFe.xMotivo);
  linha(QStringLiteral("UF"), CodigoUFToSigla(r.cUF));
  linha(QStringLiteral("dhRecbto"), DataHoraMensagem(r.dhRecbto));
  linha(QStringLiteral("chNFe"), r.chNfe);
  return t;
}
