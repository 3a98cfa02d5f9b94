/*
 * Configures a fiscal-document component for NF-e or NFC-e, keeps the XML of notes and events in
 * monthly folders and runs authority operations on them. Configurar comes first: it stores the
 * database connection and sets the model, on which the folder used by key lookups depends. Reading
 * and writing share one layout, company CNPJ, model folder, year and month, then a file named by
 * the key, so a change to the writers must be matched in the path builders. The last note and
 * event files are remembered separately. Progress messages go to one status callback shared by the
 * whole process.
 */
#include "documents/uEmissorNFe.h"

#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"

#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/uDTL.h"
#include "core/UConstantes.h"
#include "dfe/VOZaIntegrador.h"
#include "dfe/VOZaMail.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeDANFCeFortes.h"
#include "dfe/nfe/VOZaNFeDANFeESCPOS.h"
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"
#include "dfe/nfe/VOZaNFeDistribuicaoDFe.h"
#include "dfe/nfe/VOZaNFeEnvEvento.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/pcnRetDistDFeInt.h"
#include "dfe/uValidarChave.h"
#include "shell/UConfigSATArmazenado.h"
#include "shell/UControleAcesso.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QDir>
#include <algorithm>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace {

// The function-local static is built on first use and returned by reference, so the same slot
// serves both for reading the callback and for replacing it.
TEmissorNFe::TStatusJanela& JanelaStatusEmissor() {
  static TEmissorNFe::TStatusJanela j;
  return j;
}

const QString kSistemaEmissor = QStringLiteral("Tarv PDV");
const QString kSiteEmissor = QStringLiteral("www.tarvpdv.com.br");

// A folder of the company record joined with the rest (the record's folders
// end with a separator; one is added when missing).
QString PastaEmissor(const QString& pasta, const QString& resto = QString()) {
  // Separators are normalised first so that the test for a trailing slash also holds for Windows
  // paths: there "C:\nfe" with "123/" gives "C:/nfe/123/". An empty folder gets no slash, so the
  // result stays relative instead of pointing at the root.
  QString p = QDir::fromNativeSeparators(pasta);
  if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
  return p + resto;
}

}  // namespace

// ---- singleton ----

TEmissorNFe*& TEmissorNFe::Instancia() {
  // Returns a reference to the pointer, not a copy, so that whoever calls it can assign the
  // instance as well as read it. It starts null.
  static TEmissorNFe* instancia = nullptr;
  return instancia;
}

// Deleting a null pointer does nothing, so repeated calls are harmless. The reset to null keeps
// later readers of Instancia from seeing a freed object.
void TEmissorNFe::DeleteInstance() {
  delete Instancia();
  Instancia() = nullptr;
}

// Hands back the callback that was in place, so a caller can install its own for a while and then
// restore the earlier one.
TEmissorNFe::TStatusJanela TEmissorNFe::DefinirJanelaStatus(TStatusJanela janela) {
  return std::exchange(JanelaStatusEmissor(), std::move(janela));
}

TEmissorNFe::TIniciarPrograma TEmissorNFe::DefinirIniciarPrograma(TIniciarPrograma iniciar) {
  return EmissorComum::DefinirIniciarPrograma(std::move(iniciar));
}

// With no callback installed nothing happens. Otherwise the state's text and the line are joined
// by a carriage return, or the line goes alone when TextoStatus has no text for that state.
void MostrarAvisoStatus(TVOZaNFe&, TStatusVOZaNFe status, const QString& linha) {
  if (const TEmissorNFe::TStatusJanela& janela = JanelaStatusEmissor()) {
    const QString texto = TEmissorNFe::TextoStatus(status);
    janela(status, texto.isEmpty() ? linha : texto + QLatin1Char('\r') + linha);
  }
}

// States not listed give an empty string. The handler set in the constructor passes that empty
// text on to the window, while MostrarAvisoStatus falls back on its own line.
QString TEmissorNFe::TextoStatus(TStatusVOZaNFe status) {
  switch (status) {
    case stNFeStatusServico: return QStringLiteral("Verificando Status do servico...");
    case stNFeRecepcao: return QStringLiteral("Enviando dados da NFe...");
    case stNFeRetRecepcao: return QStringLiteral("Recebendo dados da NFe...");
    case stNFeConsulta: return QStringLiteral("Consultando NFe...");
    case stNFeCancelamento: return QStringLiteral("Enviando cancelamento de NFe...");
    case stNFeInutilizacao: return QString::fromUtf8("Enviando pedido de Inutilização...");
    case stNFeRecibo: return QStringLiteral("Consultando Recibo de Lote...");
    case stNFeCadastro: return QStringLiteral("Consultando Cadastro...");
    case stNFeEmail: return QStringLiteral("Enviando Email...");
    case stNFeCCe: return QString::fromUtf8("Enviando Carta de Correção...");
    case stNFeEvento: return QStringLiteral("Enviando Evento...");
    default: return QString();
  }
}

TEmissorNFe::TEmissorNFe()
    : fNFe(std::make_unique<TVOZaNFe>()),
      fMail(std::make_unique<TVOZaMail>()),
      fIntegrador(std::make_unique<TVOZaIntegrador>()),
      fDANFe(std::make_unique<TVOZaNFeDANFeRL>()),
      fDANFCeFortes(std::make_unique<TVOZaNFeDANFCeFortes>()),
      fDANFCeESCPOS(std::make_unique<TVOZaNFeDANFeESCPOS>()) {
  // The window is looked up at each status change, not captured here, so a callback installed or
  // swapped after construction takes effect at once. The lambda holds this, which is why the
  // destructor removes it.
  fNFe->OnStatusChange = [this]() {
    if (const TStatusJanela& janela = JanelaStatusEmissor()) {
      const TStatusVOZaNFe s = fNFe->Status();
      janela(s, TextoStatus(s));
    }
  };
  // The component receives a plain pointer; fMail keeps the ownership, so the mail object must not
  // be reset while the component may still use it.
  fNFe->SetMAIL(fMail.get());
  fDANFe->Sistema = kSistemaEmissor;
  fDANFe->Site = kSiteEmissor;
  fDANFCeFortes->ImprimeLogoLateral = true;
  fDANFCeFortes->ImprimeTributos = trbSeparadamente;
  fDANFCeFortes->ExpandeLogoMarca = true;
  fDANFCeFortes->LarguraBobina = 275;
  fDANFCeFortes->Sistema = kSistemaEmissor + QStringLiteral(" - ") + kSiteEmissor;
  fDANFCeESCPOS->ImprimeLogoLateral = true;
  fDANFCeESCPOS->ImprimeTributos = trbSeparadamente;
  fDANFCeESCPOS->ExpandeLogoMarca = true;
  fDANFCeESCPOS->Sistema = fDANFCeFortes->Sistema;
  bCarregarLogo = false;
}

TEmissorNFe::~TEmissorNFe() {
  // This body runs before the members are destroyed, so the component loses its handler and its
  // report link while the objects they refer to are still alive. Otherwise a late status change
  // could call into a half-destroyed object.
  if (fNFe) {
    fNFe->OnStatusChange = nullptr;
    fNFe->SetDANFE(nullptr);
  }
}

TVOZaNFe& TEmissorNFe::GetVOZaNFe() { return *fNFe; }

// Reads through fConector, so the answer depends on the connection given to the latest Configurar.
QVariant TEmissorNFe::Config(const QString& grupo, const QString& chave, const QVariant& padrao) const {
  return GetConfig(grupo, chave, padrao, fConector);
}

// ---- configuration ----

void TEmissorNFe::Configurar(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector, uEmissorNFe::TTipoOperacao TipoOperacao) {
  // Stored before anything else because Config, used further down for the layout version, reads
  // through it.
  fConector = Conector;
  EmissorComum::ChecarEmpresa(true);
  EmissorComum::ConfigurarCorreio(*fMail, fConector);

  TConfiguracoesNFe& c = fNFe->Configuracoes();
  // The common settings are applied first; the assignments that follow are specific to this class
  // and must stay after it to prevail over whatever it sets.
  EmissorComum::ConfigurarComponente(c, fConector, TipoOperacao == uEmissorNFe::toEmissao);
  c.Arquivos().EmissaoPathNFe = false;
  c.Arquivos().SalvarEvento = false;
  // Notes, voided numbers and events share one root, the same Empresa.Enviadas from which the path
  // functions below start.
  c.Arquivos().PathNFe = Empresa.Enviadas;
  c.Arquivos().PathInu = Empresa.Enviadas;
  c.Arquivos().PathEvento = Empresa.Enviadas;

  // General.
  c.Geral().ForcarGerarTagRejeicao938 = TipoVenda == uEmissorNFe::toNFe ? fgtSempre : fgtNunca;
  c.Geral().CamposFatObrigatorios = true;

  // Model and layout version.
  if (TipoVenda == uEmissorNFe::toNFe) {
    c.Geral().ModeloDF = moNFe;
    c.Geral().VersaoDF = ve400;
  } else {
    c.Geral().ModeloDF = moNFCe;
    // Only a company in CE with VersaoNFe stored as 0 gets layout 3.10 with QR code 1.00. A
    // missing setting reads as 1, so it takes 4.00 with QR code 2.00, as do the other states. The
    // two versions must change together.
    if (Empresa.UF.toUpper() == QLatin1String("CE") && Config(QStringLiteral("NFe"), QStringLiteral("VersaoNFe"), 1).toInt() == 0) {
      c.Geral().VersaoDF = ve310;
      c.Geral().VersaoQRCode = veqr100;
    } else {
      c.Geral().VersaoDF = ve400;
      c.Geral().VersaoQRCode = veqr200;
    }
  }
  c.Geral().SetIdCSC(Empresa.IdToken);
  c.Geral().SetCSC(Empresa.CSC);

  // The MF-e integrator named as the station's SAT equipment: NFC-e go
  // through its folders, NF-e straight to the authority.  Any other
  // equipment leaves the link as it was.
  TConfigSATArmazenado sat(fConector);
  if (sat.Ler(QStringLiteral("EquipamentoSAT")).toInt() == 2) {
    fIntegrador->SetPastaInput(sat.Ler(QStringLiteral("IntegradorInput")).toString());
    fIntegrador->SetPastaOutput(sat.Ler(QStringLiteral("IntegradorOutput")).toString());
    // The null for an NF-e also undoes the link left by an earlier NFC-e configuration of the same
    // object. Ownership stays with fIntegrador.
    fNFe->SetIntegrador(TipoVenda == uEmissorNFe::toNFCe ? fIntegrador.get() : nullptr);
  }

  // The remembered paths belong to the previous configuration, so they are dropped.
  fArquivoXML.clear();
  fArquivoEvento.clear();
}

// ---- store ----

QString TEmissorNFe::PastaModelo() const {
  // The folder follows the configured model, not the key. Looking up an NFC-e therefore needs a
  // prior Configurar for NFC-e, or the search goes to "NFe/".
  return fNFe->Configuracoes().Geral().ModeloDF == moNFCe ? QStringLiteral("NFCe/") : QStringLiteral("NFe/");
}

// The month is that of the current day, not taken from the id, so the same id yields another path
// once the month turns.
QString TEmissorNFe::CaminhoInutilizacao(const QString& id, int modelo) const {
  return PastaEmissor(Empresa.Enviadas, Empresa.CNPJ + QLatin1Char('/') +
                                            (modelo == 65 ? QStringLiteral("NFCe/") : QStringLiteral("NFe/")) +
                                            QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QLatin1Char('/') +
                                            SomenteNumeros(id) + QStringLiteral("-procInutNFe.xml"));
}

// Used both to write a letter and to find it again, so the two always agree. The number is padded
// to two digits: 3 gives "-03-eve-cce.xml", 12 gives "-12-eve-cce.xml".
QString TEmissorNFe::NomeCartaCorrecao(const QString& chave, int numCCe) {
  return chave + QLatin1Char('-') + QStringLiteral("%1").arg(numCCe, 2, 10, QLatin1Char('0')) +
         QStringLiteral("-eve-cce.xml");
}

TReturnString TEmissorNFe::CaminhoArquivoPelaChave(uEmissorNFe::TTipoXML TipoXML, const QString& chave, int numCCe) {
  TReturnString r;
  // The early return relies on a new TReturnString counting as an error; HasError is cleared only
  // once a path has been built.
  if (chave.size() != 44) {
    r.Mensage = QStringLiteral("A chave deve conter 44 caracteres");
    return r;
  }
  // Characters 3 to 6 of the key hold the year and month of emission. A key starting "352403"
  // gives "20" + "24" + "03", the folder "202403".
  const QString mes = QStringLiteral("20") + chave.mid(2, 2) + chave.mid(4, 2);
  const QString sufixo = TipoXML == uEmissorNFe::txNFe ? QStringLiteral("-nfe.xml")
                         : TipoXML == uEmissorNFe::txCancelamento ? QStringLiteral("-eve-canc.xml")
                                                     : QStringLiteral("-eve-cce.xml");
  const QString pasta = Empresa.CNPJ + QLatin1Char('/') + PastaModelo() + mes + QLatin1Char('/');
  r.Value = PastaEmissor(Empresa.Enviadas, pasta + chave + sufixo);
  if (TipoXML == uEmissorNFe::txCCe && numCCe > 0) {
    const QString numerada = PastaEmissor(Empresa.Enviadas, pasta + NomeCartaCorrecao(chave, numCCe));
    // The numbered file wins when it exists, and also when neither file does. The name without a
    // number is kept only if it is the one present on disk, so letters stored under that name can
    // still be opened.
    if (QFileInfo::exists(numerada) || !QFileInfo::exists(r.Value)) r.Value = numerada;
  }
  r.HasError = false;
  return r;
}

TReturnBoolean TEmissorNFe::CarregarPelaChave(uEmissorNFe::TTipoXML TipoXML, const QString& chave, int numCCe) {
  const TReturnString caminho = CaminhoArquivoPelaChave(TipoXML, chave, numCCe);
  if (caminho.HasError) {
    TReturnBoolean r;
    r.Mensage = caminho.Mensage;
    return r;
  }
  return TipoXML == uEmissorNFe::txNFe ? LerArquivoXML(caminho.Value) : LerArquivoEvento(caminho.Value);
}

TReturnBoolean TEmissorNFe::LerArquivoXML(const QString& Arquivo) {
  TReturnBoolean r;
  // The path and the loaded notes are cleared before the file is checked, so a failed read never
  // leaves the previous note in place looking like the requested one.
  fArquivoXML.clear();
  fNFe->NotasFiscais().Clear();
  if (!QFileInfo(Arquivo).isFile()) {
    r.Mensage = QString::fromUtf8("Arquivo não encontrado.");
    return r;
  }
  try {
    // Value carries the component's own answer, while HasError only tells that no exception came.
    // A caller has to look at both, since a file may be read without error and still give Value
    // false.
    r.Value = fNFe->NotasFiscais().LoadFromFile(Arquivo, false);
    r.HasError = false;
    fArquivoXML = Arquivo;
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TEmissorNFe.LerArquivoXML: ") + MensagemDe(e));
    r.Mensage = QString::fromUtf8("Arquivo não é válido.");
    // An exception may come after some notes were already added, so the list is emptied again.
    fNFe->NotasFiscais().Clear();
  }
  return r;
}

// Works like LerArquivoXML but on the event list and fArquivoEvento; the loaded notes are left
// untouched.
TReturnBoolean TEmissorNFe::LerArquivoEvento(const QString& Arquivo) {
  TReturnBoolean r;
  fArquivoEvento.clear();
  fNFe->EventoNFe().Evento.Clear();
  if (!QFileInfo(Arquivo).isFile()) {
    r.Mensage = QString::fromUtf8("Arquivo não encontrado.");
    return r;
  }
  try {
    r.Value = fNFe->EventoNFe().LerXML(Arquivo);
    r.HasError = false;
    fArquivoEvento = Arquivo;
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TEmissorNFe.LerArquivoEvento: ") + MensagemDe(e));
    r.Mensage = QString::fromUtf8("Arquivo não é válido.");
    fNFe->EventoNFe().Evento.Clear();
  }
  return r;
}

bool TEmissorNFe::GravarXML(const QString& PathNomeArquivo) {
  fArquivoXML.clear();
  TNotasFiscais& notas = fNFe->NotasFiscais();
  bool ok = true;
  // An empty path means the standard folders. The loop stops at the first note that fails, and the
  // files written before it remain.
  if (PathNomeArquivo.isEmpty()) {
    // Each note under the month of its emission, which its key carries, as
    // its events are: a note sent in a later month (a pending NFC-e sent
    // again) is still found by its key.
    for (int i = 0; ok && i < notas.Count(); ++i) {
      NotaFiscal& n = notas.Items(i);
      const TNFe& d = n.NFe();
      ok = n.GravarXML(QString(), fNFe->Configuracoes().Arquivos().GetPathNFe(d.Ide.dEmi, d.Emit.CNPJCPF, d.Ide.modelo));
    }
  } else {
    ok = notas.GravarXML(PathNomeArquivo);
  }
  // Only the first note's file is remembered, even when several were saved.
  if (notas.Count() > 0) fArquivoXML = notas.Items(0).NomeArq;
  return ok;
}

bool TEmissorNFe::GravarEvento(TpcnTpEvento TipoEvento, const QString&) {
  fArquivoEvento.clear();
  TRetEventoNFe& retorno = fNFe->WebServices().EnvEvento().EventoRetorno();
  // Needs both the answer of an event already sent and the note it concerns still loaded. Only the
  // first of each is used; without them nothing is written and fArquivoEvento stays empty.
  if (retorno.retEvento.Count() == 0 || fNFe->NotasFiscais().Count() == 0) return false;
  const TNFe& nfe = fNFe->NotasFiscais().Items(0).NFe();
  const QString chave = fNFe->NotasFiscais().Items(0).NumID();
  const QString pasta = fNFe->Configuracoes().Arquivos().GetPathNFe(nfe.Ide.dEmi, nfe.Emit.CNPJCPF,
                                                                    nfe.Ide.modelo);
  // Each letter in its own file, by its number.
  const QString arquivo =
      PastaEmissor(pasta, TipoEvento == teCCe ? NomeCartaCorrecao(chave, std::max(1, retorno.retEvento[0].RetInfEvento.nSeqEvento))
                                              : chave + QStringLiteral("-eve-canc.xml"));
  GravarArquivoInteiro(arquivo, retorno.retEvento[0].RetInfEvento.XML.toUtf8());
  fArquivoEvento = arquivo;
  return true;
}

bool TEmissorNFe::ValidarRegrasdeNegocios(QString& Erros) {
  Erros.clear();
  return fNFe->NotasFiscais().ValidarRegrasdeNegocios(Erros);
}

TReturnListString TEmissorNFe::GetXMLsPeriodo(const QDate& aInicio, const QDate& aFim) {
  TReturnListString r;
  // Starting on day 1 keeps the last month from being skipped. From 20 January to 5 February,
  // stepping from the 20th would reach 20 February, past the end, and lose that month.
  for (QDate mes(aInicio.year(), aInicio.month(), 1); mes <= aFim; mes = mes.addMonths(1)) {
    for (const char* modelo : {"NFe/", "NFCe/", "MDFe/"}) {
      const QString pasta = PastaEmissor(Empresa.Enviadas, Empresa.CNPJ + QLatin1Char('/') + QLatin1String(modelo) +
                                                               mes.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/'));
      if (QFileInfo(pasta).isDir()) r.Value << pasta;
    }
  }
  // The list holds folders, not files, and only those that exist. Finding none is reported as an
  // error, without a message.
  r.HasError = r.Value.isEmpty();
  return r;
}

// ---- authority operations shared by the transports ----

TReturnBoolean TEmissorNFe::ConfirmaDestNFe(const QString& chave) {
  TReturnBoolean r;
  // This text survives when the sending returns false or brings no event back; otherwise the
  // authority's own reason replaces it.
  r.Mensage = QStringLiteral("Erro desconhecido");
  TEventoNFe& eventos = fNFe->EventoNFe();
  eventos.Evento.Clear();
  eventos.idLote = 1;
  pcnEventoNFe::TInfEvento& e = eventos.Evento.New().InfEvento;
  e.versaoEvento = QStringLiteral("1.00");
  e.SetcOrgao(91);
  e.chNFe = chave;
  e.CNPJ = Empresa.CNPJ;
  e.dhEvento = QDateTime::currentDateTime();
  e.tpEvento = teManifDestCiencia;
  if (fNFe->EnviarEvento(1)) {
    TRetEventoNFe& retorno = fNFe->WebServices().EnvEvento().EventoRetorno();
    if (retorno.retEvento.Count() > 0) {
      const pcnEventoNFe::TRetInfEvento& ri = retorno.retEvento[0].RetInfEvento;
      // Status 135 is the only one taken as success; any other sets HasError and keeps the
      // authority's reason in Mensage.
      r.Value = ri.cStat == 135;
      r.Mensage = ri.xMotivo;
      r.HasError = ri.cStat != 135;
    }
  }
  return r;
}

TReturnString TEmissorNFe::DownloadNFe(const QString& chave) {
  TReturnString r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  const TValidaChaveNFe valida(chave);
  // The key is validated before the service is called, so a malformed one costs no request and
  // returns the validator's message.
  if (valida.GetResultado().HasError) {
    r.Mensage = valida.GetResultado().Mensage;
    return r;
  }
  TDistribuicaoDFe& servico = fNFe->WebServices().DistribuicaoDFe();
  if (!fNFe->DistribuicaoDFePorChaveNFe(valida.UF().toInt(), Empresa.CNPJ, valida.Chave())) {
    r.Mensage = servico.Msg;
    return r;
  }
  TRetDistDFeInt& ret = servico.retDistDFeInt();
  // The query can succeed and still bring no document. That counts as an error, and for status 137
  // the user is also told to wait for the release.
  if (ret.docZip().Count() == 0) {
    r.Mensage = servico.Msg;
    if (ret.cStat == 137) r.Mensage += QStringLiteral(", aguarde a Sefaz liberar o documento para download.");
    return r;
  }
  r.Value = ret.docZip()[0].XML;
  r.HasError = false;
  return r;
}

TReturnBoolean TEmissorNFe::VerificarNotaCarregada(const std::function<TReturnBoolean(const QString&)>& consultar) {
  TReturnBoolean r;
  TVOZaNFe& nfe = GetVOZaNFe();
  // Exactly one note with a valid key must be loaded; none or several are refused before any
  // query.
  if (nfe.NotasFiscais().Count() != 1 || !EmissorArquivo::ChaveValida(nfe.NotasFiscais().Items(0).NumID())) {
    r.Mensage = QStringLiteral("Informe uma NFe para verificar");
    return r;
  }
  fAvisoAutorizado.clear();
  // The text is copied before the query, because consultar may change or replace the loaded note.
  // For the same reason the count is tested again before the note is read, and the notice compares
  // the text after the query with this copy.
  const QString xmlDaTentativa = nfe.NotasFiscais().Items(0).XMLOriginal();
  r = consultar(nfe.NotasFiscais().Items(0).NumID());
  if (r.Value && nfe.NotasFiscais().Count() > 0)
    fAvisoAutorizado = EmissorComum::AvisoDeOutroTexto(nfe.NotasFiscais().Items(0).XMLOriginal(), xmlDaTentativa);
  return r;
}
