// VOZaNFe: the NF-e component's settings, status, batch checks, schema and
// endpoint names, NFC-e QR-code text and FS-DA contingency key.
#include "dfe/nfe/VOZaNFe.h"

#include "dfe/nfe/VOZaNFeConsulta.h"
#include "dfe/nfe/VOZaNFeDANFEClass.h"
#include "dfe/nfe/VOZaNFeEnvEvento.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnInutNFe.h"
#include "dfe/nfe/pcnNFe.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnConversao.h"
#include "shell/UArquivoIni.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QHash>

#include <cstdint>

namespace {

// Section name shared by the helpers below and by both settings classes, for reading and writing
// alike; changing it would leave the settings already saved in a user's file unread.
const QString kSessao = QStringLiteral("NFe");
// The most documents one authorisation batch may carry.
constexpr int kMaximoNFeLote = 50;

bool LerBool(const TArquivoIni& Ini, const QString& Chave, bool Padrao) { return LerBoolIni(Ini, kSessao, Chave, Padrao); }
// The wider result of LerIntIni is narrowed to int, which is enough for the enum numbers read
// through here.
int LerInt(const TArquivoIni& Ini, const QString& Chave, int Padrao) { return int(LerIntIni(Ini, kSessao, Chave, Padrao)); }
void GravarBool(TArquivoIni& Ini, const QString& Chave, bool V) { GravarBoolIni(Ini, kSessao, Chave, V); }

}  // namespace

// ---- TGeralConfNFe ----

void TGeralConfNFe::SetIdCSC(const QString& AValue) {
  // A value equal to the stored one leaves before the padding, so an identifier that was not set
  // stays empty when LerIni passes it back as its own default. GetURLQRCode relies on that
  // emptiness to tell that none was given.
  if (AValue == fIdCSC) return;
  bool ok = false;
  const int n = AValue.trimmed().toInt(&ok);
  const int v = ok ? n : 0;
  // Widened to 64 bits before the sign is changed, because negating the lowest int would overflow.
  QString texto = QString::number(v < 0 ? -qint64(v) : qint64(v)).rightJustified(6, QLatin1Char('0'));
  if (v < 0) texto.prepend(QLatin1Char('-'));
  fIdCSC = texto.left(6);
}

void TGeralConfNFe::SetCSC(const QString& AValue) {
  if (AValue == fCSC) return;
  fCSC = AValue.trimmed();
}

void TGeralConfNFe::Assign(const TGeralConf& Source) {
  TGeralConf::Assign(Source);
  // The source arrives as the base type. When it is settings of another document kind the cast
  // gives null, and just the fields copied by the base class are taken.
  if (const auto* n = dynamic_cast<const TGeralConfNFe*>(&Source)) {
    ModeloDF = n->ModeloDF;
    VersaoDF = n->VersaoDF;
    AtualizarXMLCancelado = n->AtualizarXMLCancelado;
    SetIdCSC(n->IdCSC());
    SetCSC(n->CSC());
    VersaoQRCode = n->VersaoQRCode;
    CamposFatObrigatorios = n->CamposFatObrigatorios;
    ForcarGerarTagRejeicao938 = n->ForcarGerarTagRejeicao938;
  }
}

// The keys and number formats here must match LerIni below. Enums are saved as their numeric
// values, so renumbering one changes the meaning of files already written.
void TGeralConfNFe::GravarIni(TArquivoIni& AIni) const {
  TGeralConf::GravarIni(AIni);
  AIni.GravarTexto(kSessao, QStringLiteral("IdCSC"), fIdCSC);
  // Sealed under ChaveCryptINI; nothing is written without the key.
  fConfiguracoes.GravarSegredo(AIni, kSessao, QStringLiteral("CSC"), fCSC.toUtf8());
  AIni.GravarTexto(kSessao, QStringLiteral("ModeloDF"), QString::number(ModeloDF));
  AIni.GravarTexto(kSessao, QStringLiteral("VersaoDF"), QString::number(VersaoDF));
  GravarBool(AIni, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
  AIni.GravarTexto(kSessao, QStringLiteral("VersaoQRCode"), QString::number(VersaoQRCode));
  GravarBool(AIni, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
  // The key differs from the field's name; LerIni looks for this same spelling, so the two have to
  // change together.
  AIni.GravarTexto(kSessao, QStringLiteral("TagNT2018005"), QString::number(ForcarGerarTagRejeicao938));
}

// Each current value is passed as the default of its own key, so a key absent from the file leaves
// that setting as it was instead of resetting it.
void TGeralConfNFe::LerIni(const TArquivoIni& AIni) {
  TGeralConf::LerIni(AIni);
  SetIdCSC(AIni.LerTexto(kSessao, QStringLiteral("IdCSC"), fIdCSC));
  const QString csc = QStringLiteral("CSC");
  // Without the key the CSC in memory is kept. An existing but empty key is different: it goes
  // through the branches below and can replace the CSC.
  if (AIni.ExisteChave(kSessao, csc)) {
    const QString guardado = AIni.LerTexto(kSessao, csc);
    // A value written by hand, without protection, is taken as it is.
    if (SegredoINISelado(guardado))
      SetCSC(QString::fromUtf8(fConfiguracoes.LerSegredo(AIni, kSessao, csc, fCSC.toUtf8())));
    else
      SetCSC(guardado);
  }
  ModeloDF = TpcnModeloDF(LerInt(AIni, QStringLiteral("ModeloDF"), ModeloDF));
  VersaoDF = TpcnVersaoDF(LerInt(AIni, QStringLiteral("VersaoDF"), VersaoDF));
  AtualizarXMLCancelado = LerBool(AIni, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
  VersaoQRCode = TpcnVersaoQrCode(LerInt(AIni, QStringLiteral("VersaoQRCode"), VersaoQRCode));
  CamposFatObrigatorios = LerBool(AIni, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
  ForcarGerarTagRejeicao938 =
      TForcarGeracaoTag(LerInt(AIni, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938));
}

// ---- TArquivosConfNFe ----

void TArquivosConfNFe::Assign(const TArquivosConf& Source) {
  TArquivosConf::Assign(Source);
  if (const auto* n = dynamic_cast<const TArquivosConfNFe*>(&Source)) {
    EmissaoPathNFe = n->EmissaoPathNFe;
    SalvarEvento = n->SalvarEvento;
    SalvarApenasNFeProcessadas = n->SalvarApenasNFeProcessadas;
    NormatizarMunicipios = n->NormatizarMunicipios;
    PathNFe = n->PathNFe;
    PathInu = n->PathInu;
    PathEvento = n->PathEvento;
    PathArquivoMunicipios = n->PathArquivoMunicipios;
  }
}

void TArquivosConfNFe::GravarIni(TArquivoIni& AIni) const {
  TArquivosConf::GravarIni(AIni);
  GravarBool(AIni, QStringLiteral("SalvarEvento"), SalvarEvento);
  GravarBool(AIni, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  GravarBool(AIni, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
  GravarBool(AIni, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  AIni.GravarTexto(kSessao, QStringLiteral("PathNFe"), PathNFe);
  AIni.GravarTexto(kSessao, QStringLiteral("PathInu"), PathInu);
  AIni.GravarTexto(kSessao, QStringLiteral("PathEvento"), PathEvento);
  AIni.GravarTexto(kSessao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

// As in the general settings, present values serve as defaults, so reading a partial file changes
// just the keys it holds.
void TArquivosConfNFe::LerIni(const TArquivoIni& AIni) {
  TArquivosConf::LerIni(AIni);
  SalvarEvento = LerBool(AIni, QStringLiteral("SalvarEvento"), SalvarEvento);
  SalvarApenasNFeProcessadas = LerBool(AIni, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  EmissaoPathNFe = LerBool(AIni, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
  NormatizarMunicipios = LerBool(AIni, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  PathNFe = AIni.LerTexto(kSessao, QStringLiteral("PathNFe"), PathNFe);
  PathInu = AIni.LerTexto(kSessao, QStringLiteral("PathInu"), PathInu);
  PathEvento = AIni.LerTexto(kSessao, QStringLiteral("PathEvento"), PathEvento);
  PathArquivoMunicipios = AIni.LerTexto(kSessao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

// Picks the folder literal by document model: 55 gives "NFe" and 65 gives "NFCe". Another model
// takes the owner component's current document name, or an empty literal when the settings have no
// owner.
QString TArquivosConfNFe::GetPathNFe(const QDateTime& Data, const QString& CNPJ, int Modelo) {
  QString literal;
  if (Modelo == 55) literal = QStringLiteral("NFe");
  else if (Modelo == 65) literal = QStringLiteral("NFCe");
  else if (fConfiguracoes.Owner()) literal = fConfiguracoes.Owner()->GetNomeModeloDFe();
  return GetPath(PathNFe, literal, CNPJ, Data, literal);
}

QString TArquivosConfNFe::GetPathEvento(TpcnTpEvento tipoEvento, const QString& CNPJ, const QDateTime& Data) {
  QString dir = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, Data);
  // The event's own subfolder is added below the folder GetPath returned, and just when literals
  // are enabled, so events of different types are then kept apart.
  if (AdicionarLiteral) dir = CriarNivel(dir, TpEventoToNome(tipoEvento));
  return dir;
}

QString TArquivosConfNFe::GetPathInu(const QString& CNPJ) {
  // This method takes no date, so a null QDateTime is handed to GetPath.
  return GetPath(PathInu, QStringLiteral("Inu"), CNPJ, QDateTime());
}

// ---- TConfiguracoesNFe ----

TConfiguracoesNFe::TConfiguracoesNFe(TVOZaDFe* AOwner) : TConfiguracoes(AOwner) {
  // Gives the base class the same section name that the helpers at the top use, so both address
  // one section.
  SetSessaoIni(kSessao);
  WebServices().ResourceName = QStringLiteral("VOZaNFeServicos");
}

// These two factories supply the NF-e kinds of the settings objects. The component reads fields
// such as ModeloDF, VersaoDF and CSC from them, which the derived classes handle.
std::unique_ptr<TGeralConf> TConfiguracoesNFe::CreateGeralConf() { return std::make_unique<TGeralConfNFe>(*this); }
std::unique_ptr<TArquivosConf> TConfiguracoesNFe::CreateArquivosConf() {
  return std::make_unique<TArquivosConfNFe>(*this);
}

// ---- TVOZaNFe ----

TVOZaNFe::TVOZaNFe(QObject* AOwner) : TVOZaDFe(AOwner) {
  // Called from the constructor, GetNameSpaceURI resolves to this class's version even if a
  // further subclass overrides it.
  SSL().SetNameSpaceURI(GetNameSpaceURI());
  fNotasFiscais = std::make_unique<TNotasFiscais>(this);
  fCartaCorrecao = std::make_unique<TCartaCorrecao>();
  fEventoNFe = std::make_unique<TEventoNFe>();
  fInutNFe = std::make_unique<TinutNFe>();
  fWebServices = std::make_unique<TWebServices>(*this);
  // ServicosEnvio only borrows the object owned by fWebServices. Enviar goes through this pointer
  // and tests it for null, so replacing fWebServices means setting it again.
  ServicosEnvio = fWebServices.get();
}

// The parts are released here in a chosen order, notes first and web services before fInutNFe,
// while the rest of the component still exists. Left to the language, they would go in reverse
// order of declaration.
TVOZaNFe::~TVOZaNFe() {
  fNotasFiscais.reset();
  fCartaCorrecao.reset();
  fEventoNFe.reset();
  fWebServices.reset();
  fInutNFe.reset();
}

// Links component and report at both ends. The early return for an unchanged value and the
// NFeComponente tests stop the two setters from calling each other without end.
void TVOZaNFe::SetDANFE(TVOZaNFeDANFE* AValue) {
  if (fDANFE == AValue) return;
  // The old pointer has to be read before fDANFE is overwritten, or there would be nothing left to
  // unlink.
  TVOZaNFeDANFE* antigo = fDANFE.data();
  fDANFE = AValue;
  // The old report leaves this component; its unlinking must not take the
  // new link with it, so the new one is stored again afterwards.
  if (auto* r = dynamic_cast<TVOZaDFeDANFeReport*>(antigo); r && r->NFeComponente() == this) r->SetVOZaNFe(nullptr);
  fDANFE = AValue;
  if (auto* r = dynamic_cast<TVOZaDFeDANFeReport*>(AValue); r && r->NFeComponente() != this) r->SetVOZaNFe(this);
}

std::unique_ptr<TConfiguracoes> TVOZaNFe::CreateConfiguracoes() { return std::make_unique<TConfiguracoesNFe>(this); }

QString TVOZaNFe::GetNomeModeloDFe() { return ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF); }
QString TVOZaNFe::GetNameSpaceURI() { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }

void TVOZaNFe::SetStatus(TStatusVOZaNFe stNewStatus) {
  if (stNewStatus == fStatus) return;
  // Stored before the handler runs, so a handler that reads the status sees the new one. Setting
  // the same status again does not notify.
  fStatus = stNewStatus;
  if (OnStatusChange) OnStatusChange();
}

// Classifies a status code by a fixed list; CstatProcessado uses the same list. The cancellation
// codes 101, 151 and 155 are not in it, so a cancelled document is neither confirmed nor processed
// by these tests.
bool TVOZaNFe::CstatConfirmada(int AValue) {
  switch (AValue) {
    case 100: case 110: case 150: case 301: case 302: case 303: return true;
    default: return false;
  }
}
bool TVOZaNFe::CstatProcessado(int AValue) { return CstatConfirmada(AValue); }
bool TVOZaNFe::CstatCancelada(int AValue) { return AValue == 101 || AValue == 151 || AValue == 155; }

// ---- batch send ----

bool TVOZaNFe::Enviar(int ALote, bool Imprimir, bool Sincrono, bool Zipado) {
  return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado);
}

// Sends the loaded notes as one batch: check the size, sign what needs it, validate, transmit,
// then print. The order matters, since signing must come before validation, which then sees the
// documents in the form they are sent.
bool TVOZaNFe::Enviar(const QString& ALote, bool Imprimir, bool Sincrono, bool Zipado) {
  // Runs ahead of the size checks, so the service is cleared even when the batch is then refused
  // for being empty or too large.
  if (ServicosEnvio) ServicosEnvio->LimparEnvio();
  TNotasFiscais& lote = NotasFiscais();
  if (lote.Count() <= 0) GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
  if (lote.Count() > kMaximoNFeLote)
    GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de %1 NF-e) excedido. Quantidade "
                                  "atual: %2")
                       .arg(kMaximoNFeLote)
                       .arg(lote.Count()));
  // A document kept from a send without answer, or already authorised,
  // goes as it was signed: signing again could change what the authority holds.
  for (int i = 0; i < lote.Count(); ++i)
    if (!lote[i].EnvioSemResposta && !lote[i].Processada()) lote[i].Assinar();
  lote.Validar();
  bool resultado = false;
  if (ServicosEnvio)
    resultado = ServicosEnvio->Envia(ALote, Sincrono, Zipado);
  else
    GerarException(QStringLiteral("Envio do lote de NF-e não disponível: o serviço de autorização não está "
                                  "instalado neste programa."));
  // Printing goes by each note's own state and not by the overall result, so when part of a batch
  // is accepted, those confirmed notes are still printed. Without a report attached nothing is
  // printed and the send is unaffected.
  if (DANFE())
    for (int i = 0; i < lote.Count(); ++i)
      if (Imprimir && lote[i].Confirmada()) lote[i].Imprimir();
  return resultado;
}

// Queries one given key or, when the key is empty, each loaded note in turn. The true returned
// means that the queries were made; their outcome has to be read from the Consulta service.
bool TVOZaNFe::Consultar(const QString& AChave) {
  TNotasFiscais& lote = NotasFiscais();
  if (lote.Count() == 0 && AChave.isEmpty())
    GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
  TNFeConsulta& consulta = WebServices().Consulta();
  if (!AChave.isEmpty()) {
    // Querying by key discards the notes loaded so far, so a caller that still needs them must not
    // pass a key.
    lote.Clear();
    consulta.SetNFeChave(AChave);
    consulta.Executar();
    return true;
  }
  for (int i = 0; i < lote.Count(); ++i) {
    consulta.SetNFeChave(lote[i].NumID());
    consulta.Executar();
  }
  return true;
}

// Completes the queued events from the loaded notes and sends them as one batch of at most 20. The
// events are changed in place, so after the call they hold the values that were filled in.
bool TVOZaNFe::EnviarEvento(int idLote) {
  pcnEventoNFe::TInfEventoCollection& eventos = EventoNFe().Evento;
  if (eventos.Count() == 0) GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
  if (eventos.Count() > 20)
    GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
                   QString::number(eventos.Count()));
  TNFeEnvEvento& servico = WebServices().EnvEvento();
  servico.idLote = idLote;
  TNotasFiscais& lote = NotasFiscais();
  for (int i = 0; i < eventos.Count(); ++i) {
    pcnEventoNFe::TInfEvento& e = eventos[i].InfEvento;
    // Zero stands for a sequence number not given; a number set by the caller is kept.
    if (e.nSeqEvento == 0) e.nSeqEvento = 1;
    // The environment always comes from the settings, replacing what the event carried.
    e.tpAmb = Configuracoes().WebServices().Ambiente;
    // With no notes loaded there is nothing to complete from, so the caller must have supplied the
    // issuer, the key and, for a cancellation, the protocol.
    if (lote.Count() == 0) continue;
    // Reduced to digits so that a key written with a prefix or spaces still matches NumID. A key
    // without digits counts as not given.
    const QString chave = SomenteNumeros(e.chNFe);
    NotaFiscal* nota = nullptr;
    if (chave.isEmpty()) {
      // An event without a key is taken to be about the first note loaded. With several notes,
      // each event therefore needs its own key.
      nota = &lote[0];
    } else {
      for (int n = 0; n < lote.Count() && !nota; ++n)
        if (lote[n].NumID() == chave) nota = &lote[n];
      if (!nota) {
        // Once notes are loaded, an event may refer only to one of them; a key from outside the
        // list is an error.
        GerarException(QStringLiteral("Não existe NFe com a chave [") + chave + QStringLiteral("] carregada"));
        continue;
      }
    }
    if (e.CNPJ.trimmed().isEmpty()) e.CNPJ = nota->NFe().Emit.CNPJCPF;
    // Must come before the protocol lookup below, which queries by e.chNFe.
    if (chave.isEmpty()) e.chNFe = nota->NumID();
    // A cancellation needs the authorisation protocol. It is looked for in the event, then in the
    // loaded note, and only when both are blank is the authority queried, which costs one more
    // request.
    if (e.tpEvento == teCancelamento && e.detEvento.nProt.trimmed().isEmpty()) {
      e.detEvento.nProt = nota->NFe().procNFe.nProt;
      if (e.detEvento.nProt.trimmed().isEmpty()) {
        TNFeConsulta& consulta = WebServices().Consulta();
        consulta.SetNFeChave(e.chNFe);
        if (!consulta.Executar()) GerarException(consulta.Msg);
        e.detEvento.nProt = consulta.Protocolo;
      }
    }
  }
  const bool resultado = servico.Executar();
  if (!resultado) GerarException(servico.Msg);
  return resultado;
}

// Cancels the loaded notes one at a time, each with its own query and its own single-event send
// under the same batch number. A failure stops the loop, and notes cancelled before it remain
// cancelled.
bool TVOZaNFe::Cancelamento(const QString& AJustificativa, int ALote) {
  TNotasFiscais& lote = NotasFiscais();
  if (lote.Count() == 0) GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
  for (int i = 0; i < lote.Count(); ++i) {
    NotaFiscal& nota = lote[i];
    TNFeConsulta& consulta = WebServices().Consulta();
    consulta.SetNFeChave(nota.NumID());
    if (!consulta.Executar()) GerarException(consulta.Msg);
    const QString chave = consulta.NFeChave();
    // Events queued by the caller are dropped here, and each turn replaces the event of the turn
    // before.
    EventoNFe().Evento.Clear();
    pcnEventoNFe::TInfEvento& e = EventoNFe().Evento.New().InfEvento;
    e.CNPJ = nota.NFe().Emit.CNPJCPF;
    bool ok = false;
    // The first two digits of an access key are the state's code: a key beginning 4118 gives 41.
    // If they cannot be read as a number, zero is used.
    const int orgao = chave.left(2).toInt(&ok);
    e.SetcOrgao(ok ? orgao : 0);
    e.dhEvento = QDateTime::currentDateTime();
    e.tpEvento = teCancelamento;
    e.chNFe = chave;
    e.detEvento.nProt = consulta.Protocolo;
    e.detEvento.xJust = AJustificativa;
    try {
      EnviarEvento(ALote);
    } catch (const std::exception& erro) {
      // The authority's reason when it answered; otherwise what stopped the
      // send (a refused justification, no answer), never an empty message.
      const QString motivo = WebServices().EnvEvento().EventoRetorno().xMotivo;
      GerarException(motivo.trimmed().isEmpty() ? MensagemDe(erro) : motivo);
    }
  }
  return true;
}

// Copies the correction letters into the event list that EnviarEvento sends, replacing what was
// there. The letters themselves are not altered by the completion done on the copies.
bool TVOZaNFe::EnviarCartaCorrecao(int idLote) {
  pcnEventoNFe::TInfEventoCollection& destino = EventoNFe().Evento;
  destino.Clear();
  const pcnEventoNFe::TInfEventoCollection& cartas = CartaCorrecao().CCe().Evento;
  for (int i = 0; i < cartas.Count(); ++i) {
    const pcnEventoNFe::TInfEvento& de = cartas[i].InfEvento;
    pcnEventoNFe::TInfEvento& e = destino.New().InfEvento;
    // The copy is made field by field, so a field added to the event that correction letters use
    // must be added here too, or it will not be sent.
    e.id = de.id;
    e.SetcOrgao(de.cOrgao());
    e.tpAmb = de.tpAmb;
    e.CNPJ = de.CNPJ;
    e.chNFe = de.chNFe;
    e.dhEvento = de.dhEvento;
    e.nSeqEvento = de.nSeqEvento;
    e.versaoEvento = de.versaoEvento;
    e.detEvento.versao = de.detEvento.versao;
    e.detEvento.descEvento = de.detEvento.descEvento;
    e.detEvento.SetxCondUso(de.detEvento.xCondUso());
    e.detEvento.xCorrecao = de.detEvento.xCorrecao;
    // Set by this method rather than copied, so whatever type the letter held, it goes out as a
    // correction.
    e.tpEvento = teCCe;
  }
  return EnviarEvento(idLote);
}

// ---- schemas, versions and endpoints ----

TSchemaNFe TVOZaNFe::IdentificaSchema(const QString& AXML) {
  if (AXML.contains(QLatin1String("<infNFe"))) return schNfe;
  if (AXML.contains(QLatin1String("<infCanc"))) return schcancNFe;
  if (AXML.contains(QLatin1String("<infInut"))) return schInutNFe;
  if (!AXML.contains(QLatin1String("<infEvento"))) return schNfe;
  const QString abre = QStringLiteral("<tpEvento>");
  QString evento;
  const qsizetype i = AXML.indexOf(abre);
  if (i >= 0) {
    const qsizetype inicio = i + abre.size();
    const qsizetype fim = AXML.indexOf(QLatin1String("</tpEvento>"), inicio);
    // If the closing tag is missing, the rest of the text is taken. That matches none of the codes
    // below, so the result is schEnvCCe, as for other unlisted event codes.
    evento = AXML.mid(inicio, fim < 0 ? -1 : fim - inicio).trimmed();
  }
  if (evento == QLatin1String("110111")) return schEnvEventoCancNFe;
  if (evento == QLatin1String("210200") || evento == QLatin1String("210210") || evento == QLatin1String("210220") ||
      evento == QLatin1String("210240"))
    return schEnvConfRecebto;
  if (evento == QLatin1String("110140")) return schEnvEPEC;
  return schEnvCCe;
}

bool TVOZaNFe::EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo) {
  // In layout 3.10 the NFC-e of UF code 13 is the one exception: it gives false, while code 35
  // gives true. In 4.00 the state makes no difference.
  if (AModelo == moNFCe && AVersao == ve310) return AUFCodigo != 13;
  return AVersao == ve310 || AVersao == ve400;
}

QString TVOZaNFe::AjustarNomeSchema(const QString& NomeServico) {
  bool ok = false;
  const TLayOut layout = ServicoToLayOut(ok, NomeServico);
  // An unknown service gives an empty name, which GerarNomeArqSchema passes on as an empty path.
  if (!ok) return QString();
  return SchemaNFeToStr(LayOutToSchema(layout));
}

QString TVOZaNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico) {
  const QString nome = AjustarNomeSchema(LayOutToServico(ALayOut));
  if (nome.isEmpty()) return QString();
  double versao = VersaoServico;
  return ObterArquivoSchema(nome, versao);
}

QString TVOZaNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico) {
  // Version zero means no version is known, so no name is built. Otherwise it is written with two
  // decimals: 1 gives a name ending in "_v1.00.xsd". Only EPEC schemas also carry the document
  // model's name.
  if (VersaoServico == 0) return QString();
  const QString modelo = ASchemaEventoNFe == schEnvEPEC ? GetNomeModeloDFe() : QString();
  return PastaComBarra(Configuracoes().Arquivos().PathSchemas()) + SchemaEventoToStr(ASchemaEventoNFe) + modelo +
         QStringLiteral("_v") + QString::number(VersaoServico, 'f', 2) + QStringLiteral(".xsd");
}

QString TVOZaNFe::LerVersaoDeParams(TLayOut LayOutServico) {
  TConfiguracoesNFe& c = Configuracoes();
  const double v = TVOZaDFe::LerVersaoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                                               LayOutToServico(LayOutServico), VersaoDFToDbl(c.Geral().VersaoDF));
  return QString::number(v, 'f', 2);
}

void TVOZaNFe::LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                                  QString& SoapAction) {
  TConfiguracoesNFe& c = Configuracoes();
  QString uf = c.WebServices().UF();
  // In these two contingency modes the services are those of a virtual authority, listed under its
  // own name in place of the state's.
  if (c.Geral().FormaEmissao == teSVCAN) uf = QStringLiteral("SVC-AN");
  else if (c.Geral().FormaEmissao == teSVCRS) uf = QStringLiteral("SVC-RS");
  // Versao goes in as the configured layout version and may come back changed. The three texts are
  // emptied first, so an address from an earlier call cannot remain in them.
  Versao = VersaoDFToDbl(c.Geral().VersaoDF);
  URL.clear();
  Servico.clear();
  SoapAction.clear();
  TVOZaDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, c.WebServices().Ambiente, LayOutToServico(LayOutServico),
                               Versao, URL, Servico, SoapAction);
}

// ---- NFC-e QR code ----

TpcnVersaoQrCode TVOZaNFe::AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML) {
  // Relies on the enum's numeric order, with layouts up to ve310 coming first. Asking for veqr200
  // with ve310 gives veqr000, while ve400 gives veqr200 if that was asked for and veqr100 in the
  // other cases.
  if (AVersaoXML <= ve310) return veqr000;
  return AVersaoQRCode == veqr200 ? veqr200 : veqr100;
}

namespace {
// The consultation addresses the authorities publish, by state letters and
// environment code ("SP|1"), read once from the program's copy of the table
// (";"-separated: uf, tpAmb, urlChave, with a heading line).
const QHash<QString, QString>& EnderecosConsultaNFCe() {
  // Filled on the first call by the lambda and kept until the program ends. Initialisation of a
  // local static is thread-safe, and later calls only read the table.
  static const QHash<QString, QString> tabela = [] {
    QHash<QString, QString> t;
    QFile f(QStringLiteral(":/dfe/servicos/nfce_url_consulta.csv"));
    // If the table cannot be opened it stays empty for the whole run, and each lookup then ends in
    // the missing-address error of GetURLConsultaNFCe.
    if (!f.open(QIODevice::ReadOnly)) return t;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    for (qsizetype i = 1; i < linhas.size(); ++i) {
      const QList<QByteArray> c = linhas[i].trimmed().split(';');
      // Passes over blank lines and rows without exactly three fields or without an address; an
      // address containing ";" would be left out here too. Trimming the line also removes a
      // carriage return.
      if (c.size() != 3 || c[2].trimmed().isEmpty()) continue;
      // Inserting a key again replaces its value, so the last row wins when a state and
      // environment are repeated.
      t.insert(QString::fromUtf8(c[0].trimmed()).toUpper() + QLatin1Char('|') + QString::fromUtf8(c[1].trimmed()),
               QString::fromUtf8(c[2].trimmed()));
    }
    return t;
  }();
  return tabela;
}
}  // namespace

QString TVOZaNFe::GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double) {
  // One published address per state and environment, whatever the layout
  // or QR-code version.
  const QString uf = CodigoUFToSigla(CUF);
  // A missing key gives an empty string, so an unknown state and a state with no row end in the
  // same error.
  const QString url = EnderecosConsultaNFCe().value(uf + QLatin1Char('|') + TipoAmbienteToStr(TipoAmbiente));
  if (url.isEmpty())
    GerarException(QStringLiteral("Não há endereço de consulta da NFC-e publicado para a UF \"%1\" no ambiente %2. "
                                  "Confira a UF do emitente.")
                       .arg(uf, TipoAmbienteToStr(TipoAmbiente)));
  return url;
}

// Builds the address encoded in the QR code: the state's base address, the parameters, the token
// number and a SHA-1 hash. The hash covers the same parameter text that is returned, so a change
// of format must reach both.
QString TVOZaNFe::GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                               const QString& Destinatario, const QDateTime& DataHoraEmissao, Currency ValorTotalNF,
                               Currency ValorTotalICMS, const QString& DigestValue, double Versao) {
  TConfiguracoesNFe& c = Configuracoes();
  // No code of our own stands in for the taxpayer's: a hash over an
  // invented code is refused by the authority anyway.
  if (c.Geral().CSC().isEmpty() || c.Geral().IdCSC().isEmpty()) {
    // A CSC kept sealed that this station cannot open says so.
    const QString aviso = c.AvisoSegredo(kSessao, QStringLiteral("CSC"));
    GerarException(aviso.isEmpty()
                       ? QStringLiteral("O QR-Code da NFC-e não pode ser gerado: informe o CSC (Código de Segurança do "
                                        "Contribuinte) e o seu identificador (IdCSC) nas configurações da NFC-e.")
                       : QStringLiteral("O QR-Code da NFC-e não pode ser gerado: ") + aviso);
    return QString();
  }
  bool ok = false;
  const TpcnVersaoQrCode qr = AjustarVersaoQRCode(c.Geral().VersaoQRCode, DblToVersaoDF(ok, Versao));
  const QString base = LerURLDeParams(QStringLiteral("NFCe"), CodigoUFToSigla(CUF), TipoAmbiente,
                                      QStringLiteral("URL-QRCode"), VersaoQrCodeToDbl(qr));
  const QString chave = SomenteNumeros(AChaveNFe);
  const QString destinatario = Destinatario.trimmed();

  // The component's time zone settings are put in place before TimeZoneStrDaUF works out the
  // offset appended to the date.
  ObterTimeZoneConf().Assign(c.WebServices().TimeZoneConf);
  const QString emissao = FormatarDataHoraXML(DataHoraEmissao) + TimeZoneStrDaUF(CodigoToUF(CUF), DataHoraEmissao);
  // Hexadecimal of the text's characters, not of a number: "2018" becomes 32303138. The digest is
  // likewise encoded from its text as received.
  QString emissaoHex = BytesParaHex(emissao.toLatin1());
  QString digestHex = BytesParaHex(DigestValue.toLatin1());
  // For these states the hexadecimal goes in lower case. It must be settled before the parameters
  // are assembled, because a difference in case changes the hash.
  if (CUF == 35 || CUF == 41 || CUF == 50) {
    emissaoHex = emissaoHex.toLower();
    digestHex = digestHex.toLower();
  }
  bool numero = false;
  const int idToken = c.Geral().IdCSC().toInt(&numero);
  // Version 2 writes the identifier without leading zeros and the older form with six digits:
  // "000001" gives 1 in the first and 000001 in the second.
  const QString token = qr == veqr200 ? QString::number(numero ? idToken : 0) : IntToStrComZeros(numero ? idToken : 0, 6);
  auto valor = [](Currency v) { return FloatParaTexto(v.ToDouble(), QLatin1Char('.'), QStringLiteral("0.00")); };
  const QString vNF = valor(ValorTotalNF);
  const QString ambiente = TipoAmbienteToStr(TipoAmbiente);

  QString parametros;
  if (qr == veqr200) {
    parametros = chave + QStringLiteral("|2|") + ambiente + QLatin1Char('|');
    // Version 2 normally carries just key, version and environment. A key with emission type 9
    // adds the two-digit day, the total and the digest, for instance "20|100.00|" followed by the
    // digest and a bar.
    if (ExtrairTipoEmissaoChave(chave) == 9)
      parametros += QStringLiteral("%1").arg(DataHoraEmissao.date().day(), 2, 10, QLatin1Char('0')) +
                    QLatin1Char('|') + vNF + QLatin1Char('|') + digestHex + QLatin1Char('|');
  } else {
    parametros = QStringLiteral("chNFe=") + chave + QStringLiteral("&nVersao=100&tpAmb=") + ambiente;
    if (!destinatario.isEmpty()) parametros += QStringLiteral("&cDest=") + destinatario;
    parametros += QStringLiteral("&dhEmi=") + emissaoHex + QStringLiteral("&vNF=") + vNF + QStringLiteral("&vICMS=") +
                  valor(ValorTotalICMS) + QStringLiteral("&digVal=") + digestHex + QStringLiteral("&cIdToken=");
  }
  // The CSC is joined straight after the token, with no separator, and enters only the hash. It
  // must not be added to the returned address, which anyone holding the receipt can read.
  const QByteArray preImagem = (parametros + token + c.Geral().CSC()).toLatin1();
  const QString hash =
      QString::fromLatin1(QCryptographicHash::hash(preImagem, QCryptographicHash::Sha1).toHex()).toUpper();

  if (qr == veqr200) {
    // Some base addresses may already contain "?p=", and adding it twice would spoil the
    // parameter.
    const QString separador = base.contains(QLatin1String("?p=")) ? QString() : QStringLiteral("?p=");
    return base + separador + parametros + token + QLatin1Char('|') + hash;
  }
  // Joins with "&" when the base address already has a query string and with "?" when it does not.
  return base + (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + parametros + token +
         QStringLiteral("&cHashQRCode=") + hash;
}

// ---- FS-DA contingency key ----

bool TVOZaNFe::CalcularDigitoContingencia(int& Digito, const QString& chave) {
  static const char kPesos[] = "43298765432987654329876543298765432";
  const QString digitos = SomenteNumeros(chave);
  Digito = 0;
  if (digitos.size() < 35) return false;
  int soma = 0;
  for (int i = 0; i < 35; ++i) soma += digitos[i].digitValue() * (kPesos[i] - '0');
  const int r = soma % 11;
  // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. A
  // remainder of 4 gives 7.
  Digito = r <= 1 ? 0 : 11 - r;
  return digitos.size() == 35;
}

// Joins fixed-width parts into 35 digits: state 2, emission type 1, recipient 14, total 14, ICMS
// flag 1, ST flag 1 and day 2. The check digit follows as the 36th, so a width changed here would
// upset the calculation.
QString TVOZaNFe::GerarChaveContingencia(const TNFe& FNFe) {
  const bool exterior = FNFe.Dest.EnderDest.UF == QLatin1String("EX");
  QString chave;
  // A recipient abroad takes 99 as its state. Otherwise the code is the first two digits of a
  // municipality code, the recipient's on an outgoing note and the issuer's on an incoming one:
  // 4106902 gives 41.
  if (exterior)
    chave = QStringLiteral("99");
  else
    chave = IntToStrComZeros(FNFe.Ide.tpNF == tnSaida ? FNFe.Dest.EnderDest.cMun : FNFe.Emit.EnderEmit.cMun, 7).left(2);
  switch (FNFe.Ide.tpEmis) {
    case teContingencia: case teFSDA: case teSVCAN: case teSVCRS: chave += TipoEmissaoToStr(FNFe.Ide.tpEmis); break;
    default: chave += QLatin1Char('0'); break;
  }
  // An 11-digit CPF is filled with zeros on the left to 14 places. A recipient abroad gets 14
  // zeros, whatever document number the note has.
  chave += exterior ? QString(14, QLatin1Char('0'))
                    : FNFe.Dest.CNPJCPF.trimmed().rightJustified(14, QLatin1Char('0')).left(14);
  // vNF in cents, half to even, from the exact ten-thousandths.
  const std::int64_t raw = FNFe.Total.ICMSTot.vNF.Raw();
  // A total of 10.125 is raw 101250: 1012 cents and remainder 50, and as 1012 is even it stays.
  // 10.135 gives 1013, which is odd, and goes up to 1014. Integer division truncates towards zero,
  // so negative totals have negative remainders and need the second branch.
  std::int64_t centavos = raw / 100;
  const std::int64_t resto = raw % 100;
  if (resto > 50 || (resto == 50 && (centavos % 2) != 0)) ++centavos;
  else if (resto < -50 || (resto == -50 && (centavos % 2) != 0)) --centavos;
  chave += IntToStrComZeros(centavos, 14);
  // The two flags say whether the note has ICMS and ST amounts: 1 when the amount is not zero, 2
  // when it is.
  chave += FNFe.Total.ICMSTot.vICMS != Currency() ? QLatin1Char('1') : QLatin1Char('2');
  chave += FNFe.Total.ICMSTot.vST != Currency() ? QLatin1Char('1') : QLatin1Char('2');
  chave += QStringLiteral("%1").arg(FNFe.Ide.dEmi.date().day(), 2, 10, QLatin1Char('0'));
  int digito = 0;
  CalcularDigitoContingencia(digito, chave);
  return chave + QString::number(digito);
}

void TVOZaNFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos, QIODevice* StreamNFe,
                           const QString& NomeArq, const QStringList& sReplyTo) {
  // Its destructor returns the status to idle on every way out, including an exception from the
  // sending. That also calls OnStatusChange, whose handler must not throw there, since an
  // exception leaving a destructor ends the program.
  struct TVolta {
    TVOZaNFe& c;
    ~TVolta() { c.SetStatus(stIdle); }
  } volta{*this};
  SetStatus(stNFeEmail);
  TVOZaDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo);
}
