// VOZaNFeAdministrarCSC: the CSC administration request.
#include "dfe/nfe/VOZaNFeAdministrarCSC.h"

#include "voza/base/VOZaUtilTexto.h"

// Sends one CSC administration request and reads its answer. The caller fills the request fields,
// DefinirDadosMsg turns them into XML, and TratarResposta parses the answer into an object this
// class owns. Clear replaces that object, so a reference taken earlier from retAdmCSCNFCe()
// dangles afterwards, while RaizCNPJ, indOP, idCsc and codigoCsc keep their values.
TAdministrarCSCNFCe::TAdministrarCSCNFCe(TVOZaNFe& AOwner) : TNFeWebService(AOwner) { TAdministrarCSCNFCe::Clear(); }

void TAdministrarCSCNFCe::Clear() {
  TNFeWebService::Clear();
  FPStatus = stAdmCSCNFCe;
  FPLayout = LayAdministrarCSCNFCe;
  ArqEnv = QStringLiteral("ped-csc");
  ArqResp = QStringLiteral("csc");
  fRetAdmCSCNFCe = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::DefinirServicoEAction() {
  Servico = GerarPrefixoServico() + QStringLiteral("CscNFCe");
  SoapAction = Servico + QStringLiteral("/admCscNFCe");
}

void TAdministrarCSCNFCe::DefinirDadosMsg() {
  TAdmCSCNFCe adm;
  adm.tpAmb = ConfiguracoesNFe().WebServices().Ambiente;
  adm.raizCNPJ = RaizCNPJ;
  adm.indOP = indOP;
  adm.idCsc = idCsc;
  adm.codigoCsc = codigoCsc;
  adm.Versao = VersaoServico;
  AjustarOpcoes(adm.Gerador.Opcoes);
  adm.GerarXML();  // sent whatever its alerts
  DadosMsg = adm.Gerador.ArquivoFormatoXML;
}

void TAdministrarCSCNFCe::VerificarRetornoWS() {
  if (!RetWS.isEmpty()) return;
  // The raw answer may hold codes: the error text leaves it out.
  try {
    // Called for its side effect only: whatever it raises is dropped, and the fixed text below is
    // thrown even if it returns normally.
    TNFeWebService::VerificarRetornoWS();  // marks the request as unanswered
  } catch (const std::exception&) {
  }
  throw EVOZaDFeException(QStringLiteral("Erro ao obter resposta do webservice."));
}

// Msg takes the authority's reason before the status is judged, so a refusal has its text too.
// Both ends of the range count: 150 and 153 give true, 149 and 154 false.
bool TAdministrarCSCNFCe::TratarResposta() {
  ExtrairRetorno({QStringLiteral("cscNFCeResult"), QStringLiteral("nfeResultMsg")});
  TRetAdmCSCNFCe& ret = *fRetAdmCSCNFCe;
  ret.Leitor.Arquivo = RetornoDecodificado();
  ret.LerXml();
  Msg = ret.xMotivo;
  return ret.cStat >= 150 && ret.cStat <= 153;
}

QString TAdministrarCSCNFCe::GerarMsgLog() {
  const TRetAdmCSCNFCe& r = *fRetAdmCSCNFCe;
  QString t;
  t += QStringLiteral("Versão Layout: %1 ").arg(r.versao) + kCRLF;
  t += QStringLiteral("Ambiente: %1 ").arg(TipoAmbienteToStr(r.tpAmb)) + kCRLF;
  t += QStringLiteral("Status Código: %1 ").arg(r.cStat) + kCRLF;
  t += QStringLiteral("Status Descrição: %1 ").arg(r.xMotivo) + kCRLF;
  return t;
}

// The exception stays unnamed because its text is not passed on.
QString TAdministrarCSCNFCe::GerarMsgErro(const std::exception&) {
  return QStringLiteral("WebService Administrar CSC da NFC-e:") + kCRLF +
         QStringLiteral("- Inativo ou Inoperante tente novamente.");
}
