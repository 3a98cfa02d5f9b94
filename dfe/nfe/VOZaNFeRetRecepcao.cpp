// VOZaNFeRetRecepcao: the receipt query and its polling.
#include "dfe/nfe/VOZaNFeRetRecepcao.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "voza/base/VOZaUtilTexto.h"


namespace {

// The shortest pause between two queries of a receipt.
constexpr quint32 kIntervaloMinimo = 1000;

}  // namespace

// ---- TNFeConsultaRecibo ----

TNFeConsultaRecibo::TNFeConsultaRecibo(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), fNotasFiscais(ANotasFiscais) {}

// Environment and state start from the configuration, and LerRetorno later overwrites them with
// what the answer says.
void TNFeConsultaRecibo::Clear() {
  TNFeWebService::Clear();
  FPLayout = LayNfeRetRecepcao;
  ArqEnv = QStringLiteral("ped-rec");
  ArqResp = QStringLiteral("pro-rec");
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  xMsg.clear();
  cMsg = 0;
  TpAmb = ConfiguracoesNFe().WebServices().Ambiente;
  cUF = ConfiguracoesNFe().WebServices().UFCodigo();
}

// The layout version comes from the first loaded document, or from the configuration when none is
// loaded. It is settled before the base initialises because DefinirURL and DefinirServicoEAction
// both branch on FVersaoDF.
void TNFeConsultaRecibo::InicializarServico() {
  bool ok = false;
  if (fNotasFiscais.Count() > 0)
    FVersaoDF = DblToVersaoDF(ok, fNotasFiscais[0].NFe().infNFe.Versao());
  else
    FVersaoDF = ConfiguracoesNFe().Geral().VersaoDF;
  TNFeWebService::InicializarServico();
  // Layouts before 4.00 keep the saved header element and later ones leave it empty.
  HeaderElement = FVersaoDF < ve400 ? FOldHeaderElement : QString();
}

void TNFeConsultaRecibo::DefinirURL() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  TpcnModeloDF modelo = c.Geral().ModeloDF;
  int uf = c.WebServices().UFCodigo();
  // The first document stands for the whole batch: its model and state take the place of the
  // configured ones, so a receipt is queried where that document belongs.
  if (fNotasFiscais.Count() > 0) {
    const TNFe& d = fNotasFiscais[0].NFe();
    bool ok = false;
    modelo = StrToModeloDF(ok, QString::number(d.Ide.modelo));
    uf = d.Ide.cUF;
    // Raised before the address is looked up, so a homologation document never leads to a query in
    // production, nor the reverse.
    if (d.Ide.tpAmb != c.WebServices().Ambiente)
      throw EVOZaNFeException(QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                             "(Configuracoes.WebServices.Ambiente)"));
  }
  TpAmb = c.WebServices().Ambiente;
  // This choice also steers DefinirServicoEAction, which picks the service name by FPLayout.
  FPLayout = TVOZaNFe::EhAutorizacao(FVersaoDF, modelo, uf) ? LayNfeRetAutorizacao : LayNfeRetRecepcao;
  LerServico(ModeloDFToPrefixo(modelo), ParteUF(CodigoUFToSigla(uf)), TpAmb, VersaoDFToDbl(FVersaoDF));
}

void TNFeConsultaRecibo::DefinirServicoEAction() {
  const QString prefixo = GerarPrefixoServico();
  if (FPLayout == LayNfeRetRecepcao) {
    Servico = prefixo + QStringLiteral("NfeRetRecepcao2");
    SoapAction = Servico;
  } else if (FVersaoDF < ve400) {
    Servico = prefixo + QStringLiteral("NfeRetAutorizacao");
    SoapAction = Servico;
  } else {
    // From 4.00 on, names already filled in are kept and only empty ones get a default. Servico
    // comes first because the action is built from it: with both empty, the action becomes the
    // prefix, then NFeRetAutorizacao4/nfeRetAutorizacaoLote.
    if (Servico.isEmpty()) Servico = prefixo + QStringLiteral("NFeRetAutorizacao4");
    if (SoapAction.isEmpty()) SoapAction = Servico + QStringLiteral("/nfeRetAutorizacaoLote");
  }
}

void TNFeConsultaRecibo::DefinirDadosMsg() {
  TConsReciDFe cons(VersaoServico, QStringLiteral("xmlns=\"") + VOZaNFe().GetNameSpaceURI() + QLatin1Char('"'),
                    QStringLiteral("NFe"));
  cons.tpAmb = TpAmb;
  cons.nRec = Recibo;
  // The generator's options have to be in place before GerarXML, which writes the text with them.
  AjustarOpcoes(cons.Gerador.Opcoes);
  cons.GerarXML();
  DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

void TNFeConsultaRecibo::DefinirParamsIntegrador() {
  TNFeWebService::DefinirParamsIntegrador();
  TVOZaIntegrador* integ = VOZaNFe().Integrador();
  if (!integ) return;
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  DefinirParametroIntegrador(QStringLiteral("versaoDados"), VersaoDFToStr(c.Geral().VersaoDF));
  integ->SetNomeMetodo(QStringLiteral("NfeRetAutorizacaoLote12"), c.WebServices().Ambiente == taHomologacao);
}

// Copies the answer into the public fields. fNFeRetorno must already exist; the Clear of each
// derived class creates it.
void TNFeConsultaRecibo::LerRetorno() {
  // The element that wraps the result changes with the service and its version, hence the list of
  // names.
  ExtrairRetorno({QStringLiteral("nfeRetAutorizacaoResult"), QStringLiteral("nfeRetAutorizacaoLoteResult"),
                  QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRetRecepcao2Result")});
  TRetConsReciDFe& r = *fNFeRetorno;
  r.Leitor.Arquivo = RetornoDecodificado();
  r.LerXML();
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  cUF = r.cUF;
  xMotivo = r.xMotivo;
  cMsg = r.cMsg;
  xMsg = r.xMsg;
  Msg = xMotivo;
}

// Reads the parsed answer and not the object's fields, so the log still shows the batch status
// after AplicarProtocolos has put a protocol's status in cStat.
QString TNFeConsultaRecibo::LinhasMsgLog(bool Completo) const {
  const TRetConsReciDFe& r = *fNFeRetorno;
  QString t;
  auto linha = [&t](const QString& rotulo, const QString& valor) {
    t += rotulo + QStringLiteral(": ") + valor + QStringLiteral(" ") + kCRLF;
  };
  linha(QStringLiteral("Versão Layout"), r.versao);
  linha(QStringLiteral("Ambiente"), TipoAmbienteToStr(r.tpAmb));
  linha(QStringLiteral("Versão Aplicativo"), r.verAplic);
  linha(QStringLiteral("Recibo"), r.nRec);
  linha(QStringLiteral("Status Código"), QString::number(r.cStat));
  linha(QStringLiteral("Status Descrição"), r.xMotivo);
  linha(QStringLiteral("UF"), CodigoUFToSigla(r.cUF));
  if (Completo) {
    linha(QStringLiteral("cMsg"), QString::number(r.cMsg));
    linha(QStringLiteral("xMsg"), r.xMsg);
  }
  return t;
}

// ---- TNFeRetRecepcao ----

TNFeRetRecepcao::TNFeRetRecepcao(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeConsultaRecibo(AOwner, ANotasFiscais) {
  // The base constructor cannot reach this class's Clear, so it is called here; otherwise
  // fNFeRetorno would stay null.
  TNFeRetRecepcao::Clear();
}

void TNFeRetRecepcao::Clear() {
  TNFeConsultaRecibo::Clear();
  FPStatus = stNFeRetRecepcao;
  // The protocols of the previous answer leave the documents they were written into.
  if (fNFeRetorno) {
    // This refers into the old answer, so the loop has to finish before fNFeRetorno is replaced
    // below.
    const TProtDFeCollection& prot = fNFeRetorno->ProtDFe;
    for (int i = 0; i < prot.Count(); ++i) {
      // Keys are compared as digits only, the same way AplicarProtocolos matches them.
      const QString chave = SomenteNumeros(prot.Items(i).chDFe);
      for (int j = 0; j < fNotasFiscais.Count(); ++j) {
        NotaFiscal& n = fNotasFiscais[j];
        if (n.NumID() != chave) continue;
        TProcNFe& p = n.NFe().procNFe;
        p.verAplic.clear();
        p.chNFe.clear();
        p.dhRecbto = QDateTime();
        p.nProt.clear();
        p.digVal.clear();
        p.cStat = 0;
        p.xMotivo.clear();
      }
    }
  }
  fNFeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

bool TNFeRetRecepcao::Executar() {
  // Returns the component to idle on every way out, including an exception thrown during the
  // polling or while the protocols are applied.
  struct TVolta {
    TVOZaNFe& c;
    ~TVolta() { c.SetStatus(stIdle); }
  } volta{VOZaNFe()};
  VOZaNFe().SetStatus(stNFeRetRecepcao);
  // Each attempt calls the base Executar by its qualified name; a plain call would come back to
  // this method and recurse.
  ConsultarComTentativas(ConfiguracoesNFe().WebServices(), Aguardar, [this] { return TDFeWebService::Executar(); },
                         kIntervaloMinimo);
  // Status 104 means the batch was processed, and only then are there protocols to apply. With any
  // other status the result is false and Msg keeps the reason LerRetorno stored.
  if (cStat == 104) return AplicarProtocolos();
  return false;
}

// True here does not mean success: 105 says the batch is still being processed, so the query is
// worth repeating.
bool TNFeRetRecepcao::TratarResposta() {
  LerRetorno();
  return cStat == 105;
}

void TNFeRetRecepcao::FinalizarServico() {
  // The status stays with the polling until its end.
  VOZaNFe().SSL().SetSSLType(FOldSSLType);
  // Undoes the change made by InicializarServico.
  HeaderElement = FOldHeaderElement;
}

// Matches each protocol to its document by key, copies it there, then sums up the batch. One
// confirmed note is enough for true: with three notes and one refused, the result is true and Msg
// names the refused one. With no notes loaded it is false.
bool TNFeRetRecepcao::AplicarProtocolos() {
  const TProtDFeCollection& prot = fNFeRetorno->ProtDFe;
  if (prot.Count() > 0) {
    Msg = prot.Items(0).xMotivo;
    xMotivo = Msg;
  }
  for (int i = 0; i < prot.Count(); ++i) {
    const TProtDFeCollectionItem& p = prot.Items(i);
    const QString chave = SomenteNumeros(p.chDFe);
    bool achou = false;
    for (int j = 0; j < fNotasFiscais.Count(); ++j) {
      NotaFiscal& n = fNotasFiscais[j];
      if (n.NumID() != chave) continue;
      achou = true;
      // Done before any field is copied, so if it throws, the document has received nothing from
      // this protocol.
      ConferirDigest(n, p.digVal);
      TProcNFe& d = n.NFe().procNFe;
      d.tpAmb = p.tpAmb;
      d.verAplic = p.verAplic;
      d.chNFe = p.chDFe;
      d.dhRecbto = p.dhRecbto;
      d.nProt = p.nProt;
      d.digVal = p.digVal;
      d.cStat = p.cStat;
      d.xMotivo = p.xMotivo;
      // A refused note keeps its status and reason in procNFe, but no protocol is joined to its
      // XML and nothing is saved.
      if (TVOZaNFe::CstatProcessado(p.cStat)) {
        AplicarNFeProc(n, p.XMLprotDFe, VersaoServico);
        SalvarNFe(n);
      }
      break;
    }
    // A protocol for a document that is not loaded does not stop the others; its key is set aside.
    if (!achou) fChavesForaDoLote << chave;
  }

  bool algumaConfirmada = false, todasConfirmadas = true;
  for (int j = 0; j < fNotasFiscais.Count(); ++j) {
    if (fNotasFiscais[j].Confirmada())
      algumaConfirmada = true;
    else
      todasConfirmadas = false;
  }
  if (!todasConfirmadas) {
    // Replaces the reason taken from the first protocol with one line per unconfirmed note, in the
    // form number->status-reason.
    Msg = QStringLiteral("Nota(s) não confirmadas:") + kCRLF;
    for (int j = 0; j < fNotasFiscais.Count(); ++j) {
      NotaFiscal& n = fNotasFiscais[j];
      if (n.Confirmada()) continue;
      Msg += QString::number(n.NFe().Ide.nNF) + QStringLiteral("->") + QString::number(n.cStat()) +
             QLatin1Char('-') + n.Msg() + kCRLF;
    }
  }
  // From here cStat holds the first protocol's result, no longer the 104 that Executar tested.
  if (prot.Count() > 0) {
    ChaveNFe = prot.Items(0).chDFe;
    Protocolo = prot.Items(0).nProt;
    cStat = prot.Items(0).cStat;
  }
  return algumaConfirmada;
}

// ---- TNFeRecibo ----

TNFeRecibo::TNFeRecibo(TVOZaNFe& AOwner, TNotasFiscais& ANotasFiscais) : TNFeConsultaRecibo(AOwner, ANotasFiscais) {
  TNFeRecibo::Clear();
}

// Unlike TNFeRetRecepcao, this leaves the loaded documents untouched, since this class does not
// write protocols into them.
void TNFeRecibo::Clear() {
  TNFeConsultaRecibo::Clear();
  FPStatus = stNFeRecibo;
  fNFeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

// Here true does mean the batch was processed; a batch still in progress, 105, gives false.
bool TNFeRecibo::TratarResposta() {
  LerRetorno();
  return cStat == 104;
}
