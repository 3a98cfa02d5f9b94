/*
 * Holds what the manifest transports share: one lazily filled instance slot, the component with
 * its printer, mailer and integrator, and the store of manifests and events on disk. Configurar
 * must run before the other operations, since it sets the folders, the connection and the mail
 * settings they read. Manifests are then loaded into the component, and validating, saving,
 * printing and mailing work on that loaded list. The last file read or written is remembered in
 * fArquivoXML and fArquivoEvento, which a new read or write clears first, so a failure does not
 * leave the former path behind. Status changes reach one window callback kept outside the
 * instance.
 */
#include "documents/uEmissorMDFe.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/uDTL.h"
#include "dfe/VOZaIntegrador.h"
#include "dfe/VOZaMail.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeRLClass.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "shell/UConfigSATArmazenado.h"
#include "shell/UModuloDados.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

// Built on first use and kept outside the emitter, so a window can be installed before any emitter
// exists and stays installed after DeleteInstance.
TEmissorMDFe::TStatusJanela& JanelaStatusMDFe() {
  static TEmissorMDFe::TStatusJanela j;
  return j;
}

const QString kSistemaEmissorMDFe = QStringLiteral("Tarv PDV");
const QString kSiteEmissorMDFe = QStringLiteral("www.tarvpdv.com.br");

}  // namespace

// ---- singleton ----

TEmissorMDFe*& TEmissorMDFe::Instancia() {
  // Handed out by reference so that a caller can fill or empty the slot as well as read it.
  static TEmissorMDFe* instancia = nullptr;
  return instancia;
}

void TEmissorMDFe::DeleteInstance() {
  delete Instancia();
  // Emptied after the delete, or the next reader of the slot would get a pointer to a destroyed
  // emitter.
  Instancia() = nullptr;
}

TEmissorMDFe::TStatusJanela TEmissorMDFe::DefinirJanelaStatus(TStatusJanela janela) {
  // The former window is returned so that a caller can put it back afterwards.
  return std::exchange(JanelaStatusMDFe(), std::move(janela));
}

void TEmissorMDFe::MostrarAviso(int status, const QString& linha) {
  if (const TStatusJanela& janela = JanelaStatusMDFe()) {
    const QString texto = TextoStatus(status);
    // A status without text shows the line alone; stMDFeEvento shows "Enviando Evento de MDFe...",
    // a carriage return, then the line.
    janela(false, texto.isEmpty() ? linha : texto + QLatin1Char('\r') + linha);
  }
}

QString TEmissorMDFe::TextoStatus(int status) {
  switch (TStatusVOZaMDFe(status)) {
    case stMDFeStatusServico: return QStringLiteral("Verificando Status do servico...");
    case stMDFeRecepcao: return QStringLiteral("Enviando dados do MDFe...");
    case stMDFeRetRecepcao: return QStringLiteral("Recebendo dados do MDFe...");
    case stMDFeConsulta: return QStringLiteral("Consultando MDFe...");
    case stMDFeRecibo: return QStringLiteral("Consultando Recibo de Lote...");
    case stMDFeEmail: return QStringLiteral("Enviando Email...");
    case stMDFeEvento: return QStringLiteral("Enviando Evento de MDFe...");
    default: return QString();
  }
}

TEmissorMDFe::TEmissorMDFe()
    : fMDFe(std::make_unique<TVOZaMDFe>()),
      fDAMDFE(std::make_unique<TVOZaMDFeDAMDFeRL>()),
      fMail(std::make_unique<TVOZaMail>()),
      fIntegrador(std::make_unique<TVOZaIntegrador>()) {
  // The window is looked up at each status change, so one installed after construction is also
  // served. Idle passes true with an empty text.
  fMDFe->OnStatusChange = [this]() {
    if (const TStatusJanela& janela = JanelaStatusMDFe()) {
      const TStatusVOZaMDFe s = fMDFe->Status();
      janela(s == stMDFeIdle, TextoStatus(s));
    }
  };
  fDAMDFE->Sistema = kSistemaEmissorMDFe;
  fDAMDFE->Site = kSiteEmissorMDFe;
  // The component gets plain pointers; the unique_ptr members keep ownership.
  fMDFe->SetDAMDFE(fDAMDFE.get());
  fMDFe->SetMAIL(fMail.get());
  bCarregarLogo = false;
}

TEmissorMDFe::~TEmissorMDFe() {
  // fMDFe is declared first and so destroyed last, after the printer and mailer. Its links to them
  // and the callback into this object are cut here, so that it cannot reach dead objects while it
  // is torn down.
  fMDFe->OnStatusChange = nullptr;
  fMDFe->SetDAMDFE(nullptr);
  fMDFe->SetMAIL(nullptr);
}

TVOZaMDFe& TEmissorMDFe::GetVOZaMDFe() { return *fMDFe; }
TVOZaMDFeDAMDFeRL& TEmissorMDFe::GetDAMDFE() { return *fDAMDFE; }

// ---- configuration ----

void TEmissorMDFe::Configurar(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao) {
  // Stored first, because the mail, component and integrator settings below are read through
  // fConector.
  fConector = Conector;
  EmissorComum::ChecarEmpresa(false);
  EmissorComum::ConfigurarCorreio(*fMail, fConector);
  TConfiguracoesMDFe& c = fMDFe->Configuracoes();
  // The last argument is true for emission alone; mailing can then be configured without the
  // emission folders.
  EmissorComum::ConfigurarComponente(c, fConector, TipoOperacao == uEmissorMDFe::toEmissao);
  c.Arquivos().EmissaoPathMDFe = false;
  c.Arquivos().PathMDFe = Empresa.Enviadas;
  c.Arquivos().PathEvento = Empresa.Enviadas;
  c.Geral().VersaoDF = ve300;

  // The MF-e integrator named as the station's SAT equipment gets its
  // folders; manifests never go through it.
  TConfigSATArmazenado sat(fConector);
  if (sat.Ler(QStringLiteral("EquipamentoSAT")).toInt() == 2) {
    fIntegrador->SetPastaInput(sat.Ler(QStringLiteral("IntegradorInput")).toString());
    fIntegrador->SetPastaOutput(sat.Ler(QStringLiteral("IntegradorOutput")).toString());
  }
  fMDFe->SetIntegrador(nullptr);

  // Forgets the files of the previous operation; the list of loaded manifests is not cleared at
  // this point.
  fArquivoXML.clear();
  fArquivoEvento.clear();
}

// ---- checks shared by the transports ----

QString TEmissorMDFe::ChecarCancelamento(int manifestos, const QString& motivo, bool maximo) {
  if (manifestos != 1) return QStringLiteral("Informe um MDFe para cancelamento");
  // Both limits are inclusive: 15 and 1000 characters pass, 14 and 1001 do not. The text is
  // measured as given, outer spaces included.
  if (maximo && (motivo.size() < 15 || motivo.size() > 1000))
    return QString::fromUtf8(
        "O motivo para cancelamento da MDFe deve ter no mínimo 15 caracteres e no máximo 1000 caracteres.");
  if (motivo.size() < 15)
    return QString::fromUtf8("O motivo para cancelamento da MDFe deve ter no mínimo 15 caracteres.");
  return QString();
}

QString TEmissorMDFe::ChecarEncerramento(int manifestos, int UF, int Cidade) {
  if (manifestos != 1) return QStringLiteral("Informe um MDFe para encerramento");
  // State codes start at 11, so 10 is refused and 11 passes. City codes begin with the state's two
  // digits, hence 1100000 is the lowest accepted below.
  if (UF <= 10) return QStringLiteral("Informe o UF de encerramento.");
  if (Cidade <= 1099999) return QStringLiteral("Informe a Cidade de encerramento.");
  return QString();
}

QString TEmissorMDFe::ChaveUnica() {
  TManifestos& m = fMDFe->Manifestos();
  // Empty is the answer for no manifest, for several and for a key that fails ChaveValida, so
  // callers need one test.
  if (m.Count() != 1) return QString();
  const QString chave = m.Items(0).NumID();
  return EmissorArquivo::ChaveValida(chave) ? chave : QString();
}

// ---- store ----

TReturnString TEmissorMDFe::CaminhoArquivoPelaChave(uEmissorMDFe::TTipoXML TipoXML, const QString& chave) {
  TReturnString r;
  // The failure path fills in just the message; HasError keeps its initial value and is cleared
  // only once the path is built.
  if (chave.size() != 44) {
    r.Mensage = QStringLiteral("A chave deve conter 44 caracteres");
    return r;
  }
  // Characters 3 to 6 of the key are year and month: a key starting 411906 gives "20" + "19" +
  // "06", the folder 201906.
  const QString mes = QStringLiteral("20") + chave.mid(2, 2) + chave.mid(4, 2);
  const QString sufixo = TipoXML == uEmissorMDFe::txMDFe           ? QStringLiteral("-mdfe.xml")
                         : TipoXML == uEmissorMDFe::txCancelamento ? QStringLiteral("-eve-canc.xml")
                                                                   : QStringLiteral("-eve-ence.xml");
  r.Value = EmissorArquivo::Caminho(Empresa.Enviadas, Empresa.CNPJ + QStringLiteral("/MDFe/") + mes + QLatin1Char('/') +
                                                         chave + sufixo);
  r.HasError = false;
  return r;
}

TReturnBoolean TEmissorMDFe::CarregarPelaChave(uEmissorMDFe::TTipoXML TipoXML, const QString& chave) {
  // A virtual call: a transport with its own store layout is read from its own paths here.
  const TReturnString caminho = CaminhoArquivoPelaChave(TipoXML, chave);
  if (caminho.HasError) {
    TReturnBoolean r;
    r.Mensage = caminho.Mensage;
    return r;
  }
  return TipoXML == uEmissorMDFe::txMDFe ? LerArquivoXML(caminho.Value) : LerArquivoEvento(caminho.Value);
}

TReturnBoolean TEmissorMDFe::LerArquivoXML(const QString& Arquivo) {
  TReturnBoolean r;
  // Path and list are emptied before the file is looked for, so a missing file leaves no earlier
  // manifest to be taken for the requested one.
  fArquivoXML.clear();
  fMDFe->Manifestos().Clear();
  if (!QFileInfo(Arquivo).isFile()) {
    r.Mensage = QString::fromUtf8("Arquivo não encontrado.");
    return r;
  }
  try {
    r.Value = fMDFe->Manifestos().LoadFromFile(Arquivo, false);
    r.HasError = false;
    // Remembered only after the load returned without throwing.
    fArquivoXML = Arquivo;
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TEmissorMDFe.LerArquivoXML: ") + MensagemDe(e));
    r.Mensage = QString::fromUtf8("Arquivo não é válido.");
    // Drops whatever was loaded before the exception.
    fMDFe->Manifestos().Clear();
  }
  return r;
}

TReturnBoolean TEmissorMDFe::LerArquivoEvento(const QString& Arquivo) {
  TReturnBoolean r;
  fArquivoEvento.clear();
  // Only the events are emptied; a loaded manifest stays, unlike in LerArquivoXML.
  fMDFe->EventoMDFe().Evento.Clear();
  if (!QFileInfo(Arquivo).isFile()) {
    r.Mensage = QString::fromUtf8("Arquivo não encontrado.");
    return r;
  }
  try {
    r.Value = fMDFe->EventoMDFe().LerXML(Arquivo);
    r.HasError = false;
    fArquivoEvento = Arquivo;
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TEmissorMDFe.LerArquivoEvento: ") + MensagemDe(e));
    r.Mensage = QString::fromUtf8("Arquivo não é válido.");
    fMDFe->EventoMDFe().Evento.Clear();
  }
  return r;
}

bool TEmissorMDFe::GravarXML(const QString& PathNomeArquivo) {
  fArquivoXML.clear();
  TManifestos& manifestos = fMDFe->Manifestos();
  bool ok = true;
  if (PathNomeArquivo.isEmpty()) {
    // Each manifest under the month of its emission, which its key carries.
    for (int i = 0; ok && i < manifestos.Count(); ++i) {
      Manifesto& m = manifestos.Items(i);
      const TMDFe& d = m.MDFe();
      // The first failed write ends the loop, and its false becomes the result.
      ok = m.GravarXML(QString(), fMDFe->Configuracoes().Arquivos().GetPathMDFe(d.Ide.dhEmi, d.Emit.CNPJCPF));
    }
  } else {
    ok = manifestos.GravarXML(PathNomeArquivo);
  }
  // With several manifests, the first one's file is the one remembered.
  if (manifestos.Count() > 0) fArquivoXML = manifestos.Items(0).NomeArq;
  return ok;
}

bool TEmissorMDFe::GravarEvento(TpcnTpEvento TipoEvento, const QString&) {
  fArquivoEvento.clear();
  TRetEventoMDFe& retorno = fMDFe->WebServices().EnvEvento().EventoRetorno();
  // The answer supplies the content and the manifest supplies the folder and key, so both must be
  // present.
  if (retorno.retEvento.Count() == 0 || fMDFe->Manifestos().Count() == 0) return false;
  Manifesto& m = fMDFe->Manifestos().Items(0);
  const QString pasta = fMDFe->Configuracoes().Arquivos().GetPathMDFe(m.MDFe().Ide.dhEmi, m.MDFe().Emit.CNPJCPF);
  // The name comes from the key and the kind of event: a closing gets -eve-ence.xml, any other
  // kind -eve-canc.xml.
  const QString arquivo = EmissorArquivo::Caminho(
      pasta, m.NumID() + (TipoEvento == teEncerramento ? QStringLiteral("-eve-ence.xml") : QStringLiteral("-eve-canc.xml")));
  // The month's folder may not exist yet when the event is the first file to go there.
  QDir().mkpath(QFileInfo(arquivo).path());
  GravarArquivoInteiro(arquivo, retorno.retEvento[0].RetInfEvento.XML);
  fArquivoEvento = arquivo;
  return true;
}

bool TEmissorMDFe::ValidarRegrasdeNegocios(QString& Erros) {
  Erros.clear();
  return fMDFe->Manifestos().ValidarRegrasdeNegocios(Erros);
}

// ---- printing and mail ----

bool TEmissorMDFe::GarantirManifesto() {
  // A loaded manifest is used as it is. Otherwise the user is asked for a file, and cancelling the
  // dialog returns false with no further message.
  if (fMDFe->Manifestos().Count() > 0) return true;
  Mensagem(QString::fromUtf8("O arquivo XML não foi encontrado.\rPor favor localize o arquivo manualmente."),
           QStringLiteral("DAMDFE"), MB::OK | MB::ICONINFORMATION);
  TDialogoArquivoDM1 dialogo(false, QStringLiteral("Arquivos MDFE (*-mdfe.XML)|*-mdfe.XML|Arquivos XML (*.XML)|*.XML|"
                                                   "Todos os Arquivos (*.*)|*.*"));
  dialogo.Title = QStringLiteral("Selecione a MDFE");
  dialogo.DefaultExt = QStringLiteral("*-mdfe.XML");
  if (!dialogo.Execute()) return false;
  const TReturnBoolean r = LerArquivoXML(dialogo.FileName);
  if (r.HasError) {
    Mensagem(r.Mensage, QStringLiteral("DAMDFE"), MB::OK | MB::ICONERROR);
    return false;
  }
  return fMDFe->Manifestos().Count() > 0;
}

void TEmissorMDFe::Imprimir() {
  try {
    // True means the outside program took the file, and the component's own printing is skipped.
    if (EmissorComum::ImprimiuPeloPrograma(fArquivoXML, QStringLiteral("TEmissorMDFe"))) return;
    fDAMDFE->Logo.clear();
    if (!GarantirManifesto()) return;
    fMDFe->Manifestos().Imprimir();
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TEmissorMDFe.Imprimir: ") + MensagemDe(e));
    Mensagem(QStringLiteral("Erro ao imprimir, por favor verifique a impressora."), QStringLiteral("MDFe"),
             MB::OK | MB::ICONERROR);
  }
}

void TEmissorMDFe::ImprimirCancelado() { Imprimir(); }

TReturnBoolean TEmissorMDFe::EnviarEmail(const QString& xml, const QString& email) {
  TReturnBoolean r;
  fDAMDFE->Logo.clear();
  // An empty path means the manifest already loaded is the one to mail.
  if (!xml.isEmpty()) {
    const TReturnBoolean lido = LerArquivoXML(xml);
    if (lido.HasError) return lido;
  }
  if (fMDFe->Manifestos().Count() == 0) {
    r.Mensage = QStringLiteral("Informe a xml.");
    return r;
  }
  // An empty message means that both the mail settings and the address passed.
  r.Mensage = EmissorComum::ChecarCorreio(*fMail, email);
  if (!r.Mensage.isEmpty()) return r;
  Manifesto& m = fMDFe->Manifestos().Items(0);
  const QString nMDF = QString::number(m.MDFe().Ide.nMDF);
  const QStringList corpo{QString::fromUtf8("Segue em anexo o manifesto eletrônica MDF: ") + nMDF +
                          QStringLiteral(" Chave de Acesso: ") + m.NumID()};
  // The attached PDF is written into the printed documents' PDF folder,
  // made when missing.
  QDir().mkpath(fDAMDFE->PathPDF());
  // An exception from the sending goes on to the caller; success is set only after this returns.
  m.EnviarEmail(email.trimmed(), Empresa.RazaoSocial + QString::fromUtf8(" - Manifesto Eletrônico MDF: ") + nMDF, corpo,
                true);
  r.HasError = false;
  r.Value = true;
  return r;
}
