// VOZaNFeInutilizacao: the number-voiding request.
#include "dfe/nfe/VOZaNFeInutilizacao.h"

#include "dfe/nfe/pcnInutNFe.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

// Builds, signs and sends the request that voids a range of invoice numbers, then reads the answer
// and joins both into one document. The caller's request fields survive Clear, which resets the
// answer. DefinirURL picks the address and service version, DefinirDadosMsg builds the message
// with that version and stores the ID, and the save steps name their files after the digits of
// that ID. TratarResposta copies the answer's fields and decides whether the joined document is
// kept.
TNFeInutilizacao::TNFeInutilizacao(TVOZaNFe& AOwner) : TNFeWebService(AOwner) { TNFeInutilizacao::Clear(); }

void TNFeInutilizacao::Clear() {
  TNFeWebService::Clear();
  FPStatus = stNFeInutilizacao;
  FPLayout = LayNfeInutilizacao;
  ArqEnv = QStringLiteral("ped-inu");
  ArqResp = QStringLiteral("inu");
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  dhRecbto = QDateTime();
  XML_ProcInutNFe.clear();
  // Until an answer is read, environment and state come from the configuration; TratarResposta
  // then replaces them with the authority's values.
  TpAmb = ConfiguracoesNFe().WebServices().Ambiente;
  cUF = ConfiguracoesNFe().WebServices().UFCodigo();
}

// The field changes only after both checks pass, so a refused text leaves the previous
// justification in place. Length is counted after trimming: "  curta demais  " counts 12 and is
// refused.
void TNFeInutilizacao::SetJustificativa(const QString& AValue) {
  const QString texto = AValue.trimmed();
  if (texto.isEmpty()) {
    VOZaNFe().GerarException(
        QStringLiteral("Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"));
    return;
  }
  if (texto.size() < 15) {
    VOZaNFe().GerarException(QStringLiteral("A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica "
                                            "deve ter no minimo 15 caracteres"));
    return;
  }
  fJustificativa = texto;
}

void TNFeInutilizacao::DefinirURL() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  // Emptied first, so that a model refused below leaves no address or version from an earlier
  // request.
  VersaoServico.clear();
  URL.clear();
  bool ok = false;
  const TpcnModeloDF modelo = StrToModeloDF(ok, QString::number(Modelo));
  if (!ok) throw EVOZaNFeException(QStringLiteral("Modelo Inválido: ") + QString::number(Modelo));
  // Voiding goes to the company's own state whatever the emission form.
  LerServico(ModeloDFToPrefixo(modelo), c.WebServices().UF(), c.WebServices().Ambiente,
             VersaoDFToDbl(c.Geral().VersaoDF));
}

// Servico is settled before SoapAction because the action is built from it. Under 4.00 values
// already present are kept and the defaults only fill gaps.
void TNFeInutilizacao::DefinirServicoEAction() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  const QString prefixo = GerarPrefixoServico();
  if (c.Geral().VersaoDF == ve400) {
    if (Servico.isEmpty()) Servico = prefixo + QStringLiteral("NFeInutilizacao4");
    if (SoapAction.isEmpty()) SoapAction = Servico + QStringLiteral("/nfeInutilizacaoNF");
    return;
  }
  // This one combination uses a service name without the final 2 and an action that adds the
  // operation. In the other cases the action equals the service, and any earlier Servico is
  // replaced.
  if (c.WebServices().UFCodigo() == 29 && Modelo == 55 && c.Geral().VersaoDF == ve310 &&
      c.Geral().FormaEmissao == teNormal) {
    if (Servico.isEmpty()) Servico = prefixo + QStringLiteral("NfeInutilizacao");
    SoapAction = Servico + QStringLiteral("/NfeInutilizacao");
  } else {
    Servico = prefixo + QStringLiteral("NfeInutilizacao2");
    SoapAction = Servico;
  }
}

void TNFeInutilizacao::DefinirDadosMsg() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  TinutNFe inut;
  AjustarOpcoes(inut.Gerador.Opcoes);
  inut.tpAmb = c.WebServices().Ambiente;
  inut.cUF = c.WebServices().UFCodigo();
  inut.ano = Ano;
  inut.CNPJ = CNPJ;
  inut.modelo = Modelo;
  inut.serie = Serie;
  inut.nNFIni = NumeroInicial;
  inut.nNFFin = NumeroFinal;
  inut.xJust = fJustificativa;
  // The version comes from DefinirURL, so the address must be resolved before the message is
  // built.
  inut.Versao = VersaoServico;
  inut.GerarXML();  // sent whatever its alerts: the authority answers the rejection
  AssinarMensagem(inut.Gerador.ArquivoFormatoXML, QStringLiteral("inutNFe"), QStringLiteral("infInut"),
                  QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica "));
  // Kept for the file names: GerarPrefixoArquivo takes its digits from here, so nothing can be
  // saved under the right name before this step.
  ID = inut.ID;
}

void TNFeInutilizacao::DefinirParamsIntegrador() {
  TNFeWebService::DefinirParamsIntegrador();
  TVOZaIntegrador* integ = VOZaNFe().Integrador();
  // Without an integrator only the inherited part applies.
  if (!integ) return;
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  DefinirParametroIntegrador(QStringLiteral("versaoDados"), VersaoDFToStr(c.Geral().VersaoDF));
  integ->SetNomeMetodo(QStringLiteral("NfeInutilizacao2Soap12"), c.WebServices().Ambiente == taHomologacao);
}

QString TNFeInutilizacao::GerarPrefixoArquivo() { return SomenteNumeros(ID).trimmed(); }

// The CNPJ is handed over only when files are separated by company; otherwise an empty text goes
// in its place.
QString TNFeInutilizacao::PastaInu() {
  TArquivosConfNFe& a = ConfiguracoesNFe().Arquivos();
  return a.GetPathInu(a.SepararPorCNPJ ? CNPJ : QString());
}

// Adds a copy in the voiding folder to whatever the inherited step saves.
void TNFeInutilizacao::SalvarEnvio() {
  TNFeWebService::SalvarEnvio();
  if (ConfiguracoesNFe().Geral().Salvar)
    VOZaNFe().Gravar(GerarPrefixoArquivo() + QLatin1Char('-') + ArqEnv + QStringLiteral(".xml"), DadosMsg,
                     PastaInu());
}

void TNFeInutilizacao::SalvarResposta() {
  TNFeWebService::SalvarResposta();
  if (ConfiguracoesNFe().Geral().Salvar && !RetWS.isEmpty())
    VOZaNFe().Gravar(GerarPrefixoArquivo() + QLatin1Char('-') + ArqResp + QStringLiteral(".xml"), RetWS, PastaInu());
}

// The three names are the result elements an answer may be wrapped in. Other statuses do not touch
// XML_ProcInutNFe here; emptying it is left to Clear.
bool TNFeInutilizacao::TratarResposta() {
  ExtrairRetorno({QStringLiteral("nfeInutilizacaoNF2Result"), QStringLiteral("nfeInutilizacaoNFResult"),
                  QStringLiteral("nfeResultMsg")});
  TRetInutNFe ret;
  ret.Leitor.Arquivo = RetornoDecodificado();
  ret.LerXml();
  versao = ret.versao;
  TpAmb = ret.tpAmb;
  verAplic = ret.verAplic;
  cStat = ret.cStat;
  xMotivo = ret.xMotivo;
  cUF = ret.cUF;
  dhRecbto = ret.dhRecbto;
  Protocolo = ret.nProt;
  Msg = xMotivo;

  // 102 voided; 563 (already voided) keeps the processed document as well.
  if (cStat == 102 || cStat == 563) {
    // Request and answer lose their own XML declarations because a document may have only one, at
    // its very start.
    XML_ProcInutNFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"") +
                      VersaoServico + QStringLiteral("\" xmlns=\"") + VOZaNFe().GetNameSpaceURI() +
                      QStringLiteral("\">") + RemoverDeclaracaoXML(DadosMsg) + RemoverDeclaracaoXML(RetWS) +
                      QStringLiteral("</ProcInutNFe>");
    const QString pasta = PastaInu();
    const QString nome = GerarPrefixoArquivo() + QStringLiteral("-procInutNFe.xml");
    // Set even when saving is off, so the name tells where the document would be.
    NomeArquivo = PastaComBarra(pasta) + nome;
    if (ConfiguracoesNFe().Arquivos().Salvar) VOZaNFe().Gravar(nome, XML_ProcInutNFe, pasta);
  }
  // 563 has kept its document above but still returns false, as this request voided nothing.
  return cStat == 102;
}

QString TNFeInutilizacao::GerarMsgLog() {
  QString t;
  t += QStringLiteral("Versão Layout: %1 ").arg(versao) + kCRLF;
  t += QStringLiteral("Ambiente: %1 ").arg(TipoAmbienteToStr(TpAmb)) + kCRLF;
  t += QStringLiteral("Versão Aplicativo: %1 ").arg(verAplic) + kCRLF;
  t += QStringLiteral("Status Código: %1 ").arg(cStat) + kCRLF;
  t += QStringLiteral("Status Descrição: %1 ").arg(xMotivo) + kCRLF;
  t += QStringLiteral("UF: %1 ").arg(CodigoToUF(cUF)) + kCRLF;
  t += QStringLiteral("Recebimento: %1 ").arg(DataHoraMensagem(dhRecbto)) + kCRLF;
  return t;
}
