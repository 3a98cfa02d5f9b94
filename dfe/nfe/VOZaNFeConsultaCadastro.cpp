// VOZaNFeConsultaCadastro: the taxpayer registry query.
#include "dfe/nfe/VOZaNFeConsultaCadastro.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

TNFeConsultaCadastro::TNFeConsultaCadastro(TVOZaNFe& AOwner) : TNFeWebService(AOwner) {
  // Saved here already, so FOldBodyElement holds a usable name before the first
  // InicializarServico.
  FOldBodyElement = BodyElement;
  TNFeConsultaCadastro::Clear();
}

// Empties the answer but leaves UF and the three identifiers, so the same query can be repeated.
// fRetConsCad becomes a new object: a reference taken earlier through RetConsCad() is no longer
// valid.
void TNFeConsultaCadastro::Clear() {
  TNFeWebService::Clear();
  FPStatus = stNFeCadastro;
  FPLayout = LayNfeCadastro;
  ArqEnv = QStringLiteral("ped-cad");
  ArqResp = QStringLiteral("cad");
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  DhCons = QDateTime();
  cUF = ConfiguracoesNFe().WebServices().UFCodigo();
  fRetConsCad = std::make_unique<TRetConsCad>();
}

// An empty value empties this field alone. With a CNPJ set, SetIE("") leaves the CNPJ in the
// query, while SetIE("123") removes it. The other two setters work the same way.
void TNFeConsultaCadastro::SetIE(const QString& AValue) {
  fIE = AValue;
  if (!AValue.isEmpty()) {
    fCNPJ.clear();
    fCPF.clear();
  }
}

void TNFeConsultaCadastro::SetCNPJ(const QString& AValue) {
  fCNPJ = AValue;
  if (!AValue.isEmpty()) {
    fIE.clear();
    fCPF.clear();
  }
}

void TNFeConsultaCadastro::SetCPF(const QString& AValue) {
  fCPF = AValue;
  if (!AValue.isEmpty()) {
    fIE.clear();
    fCNPJ.clear();
  }
}

bool TNFeConsultaCadastro::EhMT() const { return UF.toUpper() == QLatin1String("MT"); }

// The body element is saved after the base step and before Mato Grosso's name replaces it.
// FinalizarServico puts it back, so that name does not stay for a later query to another state.
void TNFeConsultaCadastro::InicializarServico() {
  TNFeWebService::InicializarServico();
  FOldBodyElement = BodyElement;
  if (ConfiguracoesNFe().Geral().VersaoDF == ve400 && EhMT()) BodyElement = QStringLiteral("consultaCadastro");
}

void TNFeConsultaCadastro::FinalizarServico() {
  TNFeWebService::FinalizarServico();
  BodyElement = FOldBodyElement;
}

void TNFeConsultaCadastro::DefinirURL() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  VersaoServico.clear();
  URL.clear();
  // The default is written into UF itself, because EhMT, DefinirDadosMsg and GerarUFSoap read the
  // field and not the configuration. It stays there after the call.
  if (UF.isEmpty()) UF = c.WebServices().UF();
  LerServico(VOZaNFe().GetNomeModeloDFe(), UF, c.WebServices().Ambiente, VersaoDFToDbl(c.Geral().VersaoDF));
}

// Below 4.00 both names are overwritten at each call. From 4.00 on they are filled only when
// empty, and Servico goes first because SoapAction is built from it.
void TNFeConsultaCadastro::DefinirServicoEAction() {
  const QString prefixo = GerarPrefixoServico();
  if (ConfiguracoesNFe().Geral().VersaoDF < ve400) {
    Servico = prefixo + QStringLiteral("CadConsultaCadastro2");
    SoapAction = Servico;
    return;
  }
  if (Servico.isEmpty()) Servico = prefixo + QStringLiteral("CadConsultaCadastro4");
  if (SoapAction.isEmpty()) SoapAction = Servico + QStringLiteral("/consultaCadastro");
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
  TConsCad cons;
  cons.UF = UF;
  cons.IE = fIE;
  cons.CNPJ = fCNPJ;
  cons.CPF = fCPF;
  // Mato Grosso gets 2.00 under any configured version; the nfeDadosMsg wrapper below is added for
  // 4.00 only.
  cons.Versao = EhMT() ? QStringLiteral("2.00") : VersaoServico;
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.GerarXML();  // sent whatever its alerts
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
  if (ConfiguracoesNFe().Geral().VersaoDF == ve400 && EhMT())
    DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

void TNFeConsultaCadastro::DefinirParamsIntegrador() {
  TNFeWebService::DefinirParamsIntegrador();
  TVOZaIntegrador* integ = VOZaNFe().Integrador();
  if (!integ) return;
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  DefinirParametroIntegrador(QStringLiteral("versaoDados"), VersaoDFToStr(c.Geral().VersaoDF));
  integ->SetNomeMetodo(QStringLiteral("CadConsultaCadastro2Soap12"), c.WebServices().Ambiente == taHomologacao);
}

// Uses the state asked for, not cUF, which TratarResposta overwrites with the answer's code.
QString TNFeConsultaCadastro::GerarUFSoap() {
  return QStringLiteral("<cUF>") + QString::number(UFToCodigo(UF.toUpper())) + QStringLiteral("</cUF>");
}

bool TNFeConsultaCadastro::TratarResposta() {
  // The result element has a different name from one service to another, so the candidates are
  // passed together.
  ExtrairRetorno({QStringLiteral("consultaCadastro2Result"), QStringLiteral("nfeResultMsg"),
                  QStringLiteral("consultaCadastro4Result")});
  TRetConsCad& ret = *fRetConsCad;
  ret.Leitor.Arquivo = RetornoDecodificado();
  ret.LerXML();
  versao = ret.versao;
  verAplic = ret.verAplic;
  cStat = ret.cStat;
  xMotivo = ret.xMotivo;
  DhCons = ret.dhCons;
  cUF = ret.cUF;
  Msg = xMotivo;
  return cStat == 111 || cStat == 112;
}

QString TNFeConsultaCadastro::GerarMsgLog() {
  QString t;
  t += QStringLiteral("Versão Layout: %1 ").arg(versao) + kCRLF;
  t += QStringLiteral("Versão Aplicativo: %1 ").arg(verAplic) + kCRLF;
  t += QStringLiteral("Status Código: %1 ").arg(cStat) + kCRLF;
  t += QStringLiteral("Status Descrição: %1 ").arg(xMotivo) + kCRLF;
  t += QStringLiteral("UF: %1 ").arg(CodigoToUF(cUF)) + kCRLF;
  t += QStringLiteral("Consulta: %1 ").arg(DhCons.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) + kCRLF;
  return t;
}
