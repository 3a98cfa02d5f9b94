// VOZaMDFeDistribuicaoDFe: the MDF-e distribution request and the
// free-form send.
#include "dfe/mdfe/VOZaMDFeDistribuicaoDFe.h"

#include "dfe/pcnDistDFeInt.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

namespace VOZaMDFeWebServices {

// Implements two requests on the common web service base, which calls the overridden steps for the
// address, service, message and answer. The distribution request is built from the caller's public
// fields; its answer is parsed, and each document is then named, listed and, if saving is on,
// written. fNomeArq carries the current name from TratarResposta to GravarDocumento, so it must be
// set before that call. The free-form request passes the caller's XML through and keeps just its
// version for the SOAP header.
TDistribuicaoDFe::TDistribuicaoDFe(TVOZaMDFe& AOwner) : TMDFeWebService(AOwner) { TDistribuicaoDFe::Clear(); }

// Also run by the constructor, so fretDistDFeInt is never null when retDistDFeInt() dereferences
// it. It is replaced here, which ends any reference obtained earlier. The caller's CNPJCPF,
// ultNSU, NSU and chMDFe are kept.
void TDistribuicaoDFe::Clear() {
  TMDFeWebService::Clear();
  FPStatus = stMDFeDistDFeInt;
  FPLayout = LayMDFeDistDFeInt;
  ArqEnv = QStringLiteral("con-dist-dfe");
  ArqResp = QStringLiteral("dist-dfe");
  fNomeArq.clear();
  fListaArqs.clear();
  fretDistDFeInt = std::make_unique<TRetDistDFeInt>(QStringLiteral("MDFe"));
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  Servico = GerarPrefixoServico() + QStringLiteral("MDFeDistribuicaoDFe");
  SoapAction = Servico + QStringLiteral("/mdfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt dist(VersaoServico, QStringLiteral("xmlns=\"") + NamespaceMDFe() + QLatin1Char('"'), QString(),
                   QStringLiteral("consChMDFe"), QStringLiteral("chMDFe"), false);
  dist.tpAmb = ConfiguracoesMDFe().WebServices().Ambiente;
  dist.CNPJCPF = CNPJCPF;
  dist.ultNSU = ultNSU;
  dist.NSU = NSU;
  dist.Chave = chMDFe.trimmed();
  AjustarOpcoes(dist.Gerador.Opcoes);
  dist.GerarXML();  // sent whatever its alerts
  DadosMsg = dist.Gerador.ArquivoFormatoXML;
}

void TDistribuicaoDFe::Registrar(const QString& Texto) {
  bool tratado = false;
  VOZaMDFe().FazerLog(Texto, tratado);
}

// An empty result means that the document must not be written. Since the name becomes part of a
// path, nothing but digits is taken from the answer: an Id of "ID" and 52 digits gives those
// digits, while "ID../../x" gives nothing.
QString TDistribuicaoDFe::NomeDoDocumento(const TdocZipCollectionItem& Item) const {
  switch (Item.schema) {
    case schprocMDFe: {
      // The key names the file: 44 digits and nothing else.
      const QString chave = Item.resDFe.chDFe;
      return chave.size() == 44 && SoNumeros(chave) ? chave + QStringLiteral("-mdfe.xml") : QString();
    }
    case schprocEventoMDFe: {
      const QString id = Item.procEvento.Id;
      const QString digitos = id.mid(2);
      return id.startsWith(QLatin1String("ID")) && SoNumeros(digitos) ? digitos + QStringLiteral("-procEventoMDFe.xml")
                                                                      : QString();
    }
    default: return QString();
  }
}

void TDistribuicaoDFe::GravarDocumento(const TdocZipCollectionItem& Item) {
  TArquivosConfMDFe& a = ConfiguracoesMDFe().Arquivos();
  // The date picks the month folder. It is the current one unless EmissaoPathMDFe asks for the
  // document's own; an item without a valid emission date then uses the event's.
  QDateTime data = QDateTime::currentDateTime();
  if (a.EmissaoPathMDFe) {
    data = Item.resDFe.dhEmi;
    if (!data.isValid()) data = Item.procEvento.dhEvento;
  }
  const QString pasta =
      Item.schema == schprocEventoMDFe
          ? a.GetPathDownloadEvento(Item.procEvento.tpEvento, Item.resDFe.xNome, Item.procEvento.CNPJ, data)
          : a.GetPathDownload(Item.resDFe.xNome, Item.resDFe.CNPJCPF, data);
  VOZaMDFe().Gravar(fNomeArq, Item.XML, pasta);
}

bool TDistribuicaoDFe::TratarResposta() {
  ExtrairRetorno({QStringLiteral("mdfeDistDFeInteresseResult")});
  fretDistDFeInt->Leitor.Arquivo = RetWS;
  fretDistDFeInt->LerXml();

  const bool salvar = ConfiguracoesMDFe().Arquivos().Salvar;
  TdocZipCollection& docs = fretDistDFeInt->docZip();
  for (int i = 0; i < docs.Count(); ++i) {
    const TdocZipCollectionItem& item = docs[i];
    fNomeArq.clear();
    if (item.XML.isEmpty()) continue;
    // Separates a manifest or event that should have had a name, which is logged, from other kinds
    // such as summaries, which are skipped silently.
    const bool comNome = item.schema == schprocMDFe || item.schema == schprocEventoMDFe;
    fNomeArq = NomeDoDocumento(item);
    if (fNomeArq.isEmpty()) {
      if (comNome)
        Registrar(QStringLiteral("Documento do NSU %1 sem chave ou identificação válida: não foi gravado.")
                      .arg(item.NSU));
      continue;
    }
    // Listed before saving, so the name is there even with Salvar off or when the write fails.
    fListaArqs << fNomeArq;
    if (!salvar) continue;
    // Caught for each document, so one failed write does not stop the rest.
    try {
      GravarDocumento(item);
    } catch (const std::exception& e) {
      Registrar(QStringLiteral("Documento do NSU %1 (%2) não foi gravado: %3").arg(item.NSU, fNomeArq, MensagemDe(e)));
    }
  }

  // The result comes from the answer, not from the saving: a document that could not be written
  // still allows true.
  return RelerRetornoDistribuicaoDFe(fretDistDFeInt, QStringLiteral("MDFe"), RetornoDecodificado(), Msg);
}

QString TDistribuicaoDFe::GerarMsgLog() { return MsgLogDistribuicaoDFe(*fretDistDFeInt); }

QString TDistribuicaoDFe::GerarMsgErro(const std::exception&) { return MsgErroDistribuicaoDFe(); }

}  // namespace VOZaMDFeWebServices

// ---- TMDFeEnvioWebService ----

TMDFeEnvioWebService::TMDFeEnvioWebService(TVOZaMDFe& AOwner) : TMDFeWebService(AOwner) {
  TMDFeEnvioWebService::Clear();
}

void TMDFeEnvioWebService::Clear() {
  TMDFeWebService::Clear();
  FPStatus = stMDFeEnvioWebService;
  ArqEnv.clear();
  ArqResp.clear();
  fVersao.clear();
}

void TMDFeEnvioWebService::DefinirURL() { URL = URLEnvio.trimmed(); }

void TMDFeEnvioWebService::DefinirServicoEAction() {
  Servico = SoapActionEnvio.trimmed();
  SoapAction = Servico;
}

void TMDFeEnvioWebService::DefinirDadosMsg() {
  // Read here because GerarVersaoDadosSoap puts it in the envelope's header; this step has to run
  // first.
  fVersao = VersaoDaMensagem(XMLEnvio);
  DadosMsg = XMLEnvio;
}

QString TMDFeEnvioWebService::GerarVersaoDadosSoap() {
  return QStringLiteral("<versaoDados>") + fVersao + QStringLiteral("</versaoDados>");
}

bool TMDFeEnvioWebService::TratarResposta() {
  // No status code is read here; the caller finds the body in RetWS and judges it.
  RetWS = ConteudoSoapBody(RetornoWS);
  VerificarRetornoWS();
  return true;
}

QString TMDFeEnvioWebService::GerarMsgErro(const std::exception&) {
  return QStringLiteral("WebService: ") + Servico + kCRLF + QStringLiteral("- Inativo ou Inoperante tente novamente.");
}
