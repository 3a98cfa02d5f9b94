// VOZaNFeDistribuicaoDFe: the DF-e distribution request of the NF-e.
#include "dfe/nfe/VOZaNFeDistribuicaoDFe.h"

#include "dfe/pcnDistDFeInt.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

// Asks for a company's documents and files the ones that come back. Clear sets up the service
// names and an empty answer reader, the Definir methods fill the address, action and request
// message, and TratarResposta reads the answer and walks its documents. For each one
// NomeDoDocumento decides whether it gets a name and PastaDoDocumento picks its folder. The reader
// in fretDistDFeInt is shared by the parsing, the accessors and the log message.
bool ChaveDe44Digitos(const QString& Chave) {
  if (Chave.size() != 44) return false;
  for (QChar c : Chave)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

// The qualified call states which Clear runs: during construction virtual dispatch does not go
// below this class. It also creates the reader, which the accessors dereference without a null
// test.
TDistribuicaoDFe::TDistribuicaoDFe(TVOZaNFe& AOwner) : TNFeWebService(AOwner) { TDistribuicaoDFe::Clear(); }

// The search inputs (cUFAutor, CNPJCPF, ultNSU, NSU, chNFe) are not reset here, so they keep their
// values across a Clear.
void TDistribuicaoDFe::Clear() {
  TNFeWebService::Clear();
  FPStatus = stDistDFeInt;
  FPLayout = LayDistDFeInt;
  ArqEnv = QStringLiteral("con-dist-dfe");
  ArqResp = QStringLiteral("dist-dfe");
  BodyElement = QStringLiteral("nfeDistDFeInteresse");
  HeaderElement.clear();
  fNomeArq.clear();
  // TratarResposta only appends to this list; without this line names from an earlier answer would
  // stay in it.
  fListaArqs.clear();
  fretDistDFeInt = std::make_unique<TRetDistDFeInt>(QStringLiteral("NFe"));
}

void TDistribuicaoDFe::DefinirURL() {
  TConfiguracoesNFe& c = ConfiguracoesNFe();
  // The national environment, whatever the company's state.
  LerServico(VOZaNFe().GetNomeModeloDFe(), QStringLiteral("AN"), c.WebServices().Ambiente,
             VersaoDFToDbl(c.Geral().VersaoDF));
}

void TDistribuicaoDFe::DefinirServicoEAction() {
  Servico = GerarPrefixoServico() + QStringLiteral("NFeDistribuicaoDFe");
  // Built from Servico, so the line above has to run first.
  SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  TDistDFeInt dist(VersaoServico, QStringLiteral("xmlns=\"") + VOZaNFe().GetNameSpaceURI() + QLatin1Char('"'),
                   QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"), QStringLiteral("chNFe"), true);
  dist.tpAmb = ConfiguracoesNFe().WebServices().Ambiente;
  dist.cUFAutor = cUFAutor;
  dist.CNPJCPF = CNPJCPF;
  dist.ultNSU = ultNSU.trimmed();
  dist.NSU = NSU.trimmed();
  dist.Chave = chNFe.trimmed();
  // The options must be in place before GerarXML, which writes the text with them.
  AjustarOpcoes(dist.Gerador.Opcoes);
  dist.GerarXML();  // sent whatever its alerts
  DadosMsg = dist.Gerador.ArquivoFormatoXML;
}

// Returns an empty string for a document that is not to be kept, and TratarResposta then skips it.
// An unhandled schema leaves without a log line; a bad key leaves one with the NSU.
QString TDistribuicaoDFe::NomeDoDocumento(const TdocZipCollectionItem& Item) {
  QString chave;
  QString nome;
  switch (Item.schema) {
    case schresNFe:
      chave = Item.resDFe.chDFe;
      nome = chave + QStringLiteral("-resNFe.xml");
      break;
    case schprocNFe:
      chave = Item.resDFe.chDFe;
      nome = chave + QStringLiteral("-nfe.xml");
      break;
    case schresEvento:
      chave = Item.resEvento.chDFe;
      // The sequence is padded to two digits, so event 110111 with sequence 1 gives 110111, the
      // key, then 01.
      nome = SomenteNumeros(TpEventoToStr(Item.resEvento.tpEvento) + chave +
                            QString::number(Item.resEvento.nSeqEvento).rightJustified(2, QLatin1Char('0'))) +
             QStringLiteral("-resEventoNFe.xml");
      break;
    case schprocEventoNFe: {
      const QString id = SomenteNumeros(Item.procEvento.Id);
      chave = id.mid(6, 44);  // event code (6), key (44), sequence (2)
      // 6 + 44 + 2 = 52. With any other length the cut above could yield 44 digits that are not
      // the key, so it is emptied and the check below refuses the document.
      if (id.size() != 52) chave.clear();
      nome = id + QStringLiteral("-procEventoNFe.xml");
      break;
    }
    default: return QString();
  }
  // The name comes from the answer: only a 44-digit key makes one.
  if (!ChaveDe44Digitos(chave)) {
    bool tratado = false;
    VOZaNFe().FazerLog(QStringLiteral("Documento do NSU %1 sem chave de acesso válida: não foi gravado.").arg(Item.NSU),
                       tratado);
    return QString();
  }
  return nome;
}

// With EmissaoPathNFe off the folder is dated by today. With it on, the first valid date wins: the
// document's issue, then the event summary, then the full event.
QString TDistribuicaoDFe::PastaDoDocumento(const TdocZipCollectionItem& Item) {
  TArquivosConfNFe& a = ConfiguracoesNFe().Arquivos();
  QDateTime data = QDateTime::currentDateTime();
  if (a.EmissaoPathNFe) {
    data = Item.resDFe.dhEmi;
    if (!data.isValid()) data = Item.resEvento.dhEvento;
    if (!data.isValid()) data = Item.procEvento.dhEvento;
  }
  switch (Item.schema) {
    case schresEvento:
      return a.GetPathDownloadEvento(Item.resEvento.tpEvento, Item.resDFe.xNome, Item.resEvento.CNPJCPF, data);
    case schprocEventoNFe:
      return a.GetPathDownloadEvento(Item.procEvento.tpEvento, Item.resDFe.xNome, Item.procEvento.CNPJ, data);
    default: return a.GetPathDownload(Item.resDFe.xNome, Item.resDFe.CNPJCPF, data);
  }
}

bool TDistribuicaoDFe::TratarResposta() {
  ExtrairRetorno({QStringLiteral("nfeDistDFeInteresseResult"), QStringLiteral("nfeResultMsg")});
  fretDistDFeInt->Leitor.Arquivo = RetWS;
  fretDistDFeInt->LerXml();

  TArquivosConfNFe& a = ConfiguracoesNFe().Arquivos();
  TdocZipCollection& docs = fretDistDFeInt->docZip();
  for (int i = 0; i < docs.Count(); ++i) {
    const TdocZipCollectionItem& item = docs[i];
    // Cleared on each turn, so after the loop NomeArq tells about the last document only, and is
    // empty if that one was skipped.
    fNomeArq.clear();
    if (item.XML.isEmpty()) continue;
    fNomeArq = NomeDoDocumento(item);
    if (fNomeArq.isEmpty()) continue;
    // Listed before the save switches are tested, so a name in ListaArqs does not prove that a
    // file was written.
    fListaArqs << fNomeArq;
    if (!a.Salvar) continue;
    const bool evento = item.schema == schresEvento || item.schema == schprocEventoNFe;
    if (evento && !a.SalvarEvento) continue;
    VOZaNFe().Gravar(fNomeArq, item.XML, PastaDoDocumento(item));
  }

  return RelerRetornoDistribuicaoDFe(fretDistDFeInt, QStringLiteral("NFe"), RetornoDecodificado(), Msg);
}

QString TDistribuicaoDFe::GerarMsgLog() { return MsgLogDistribuicaoDFe(*fretDistDFeInt); }

QString TDistribuicaoDFe::GerarMsgErro(const std::exception&) { return MsgErroDistribuicaoDFe(); }
