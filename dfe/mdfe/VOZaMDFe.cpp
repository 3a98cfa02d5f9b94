// VOZaMDFe: the MDF-e component: status, code sets, sending road, consults,
// events, endpoint, schema and QR-code lookups.
#include "dfe/mdfe/VOZaMDFe.h"

#include "dfe/mdfe/VOZaMDFeDistribuicaoDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

// The most manifests one send may carry.
constexpr int kMaximoMDFeLote = 1;

// The text between the first Abre and the next Fecha, trimmed; empty when
// either is missing.
QString TrechoEntreMDFe(const QString& Texto, const QString& Abre, const QString& Fecha) {
  // For "<tpEvento>110112</tpEvento>" i is 0, inicio 10 and fim 16, so the six characters between
  // the tags come back. The closing mark is searched from inicio on, so one standing earlier in
  // the text is passed over.
  const qsizetype i = Texto.indexOf(Abre);
  if (i < 0) return QString();
  const qsizetype inicio = i + Abre.size();
  const qsizetype fim = Texto.indexOf(Fecha, inicio);
  return fim < 0 ? QString() : Texto.mid(inicio, fim - inicio).trimmed();
}

}  // namespace

// The web services receive a reference to this component, so they are built last, when the
// manifests and the event batch they can reach through it already exist.
TVOZaMDFe::TVOZaMDFe(QObject* AOwner) : TVOZaDFe(AOwner) {
  SSL().SetNameSpaceURI(GetNameSpaceURI());
  fManifestos = std::make_unique<TManifestos>(this);
  fEventoMDFe = std::make_unique<TEventoMDFe>();
  fWebServices = std::make_unique<VOZaMDFeWebServices::TWebServices>(*this);
}

// The services go first because they hold a reference to this component and could still reach the
// batches through it. The body has to stay in this file: the header only forward-declares the
// three owned types, and unique_ptr needs them complete to delete them.
TVOZaMDFe::~TVOZaMDFe() {
  fWebServices.reset();
  fManifestos.reset();
  fEventoMDFe.reset();
}

// Configuracoes() in the header downcasts with an unchecked static_cast, so this must keep
// returning a TConfiguracoesMDFe or a type derived from it.
std::unique_ptr<TConfiguracoes> TVOZaMDFe::CreateConfiguracoes() { return std::make_unique<TConfiguracoesMDFe>(this); }

QString TVOZaMDFe::GetNomeModeloDFe() { return QStringLiteral("MDFe"); }
QString TVOZaMDFe::GetNameSpaceURI() { return QStringLiteral("http://www.portalfiscal.inf.br/mdfe"); }

void TVOZaMDFe::SetDAMDFE(TVOZaMDFeDAMDFeClass* AValue) {
  // Setting the same printer again does nothing, which also ends the mutual linking should the
  // printer call back here while it is being linked.
  if (fDAMDFE == AValue) return;
  TVOZaMDFeDAMDFeClass* antigo = fDAMDFE.data();
  fDAMDFE = AValue;
  // The old printer leaves this component; its unlinking must not take the
  // new link with it, so the new one is stored again afterwards.
  if (antigo && antigo->MDFeComponente() == this) antigo->SetVOZaMDFe(nullptr);
  fDAMDFE = AValue;
  // The link is made from the other side only when the printer does not already point here, so the
  // two setters do not keep calling each other.
  if (AValue && AValue->MDFeComponente() != this) AValue->SetVOZaMDFe(this);
}

void TVOZaMDFe::SetStatus(TStatusVOZaMDFe stNewStatus) {
  if (stNewStatus == fStatus) return;
  // The new status is stored before the notification, so a handler that reads Status() sees the
  // new value. Setting the current status again notifies nobody.
  fStatus = stNewStatus;
  if (OnStatusChange) OnStatusChange();
}

bool TVOZaMDFe::cStatConfirmado(int AValue) { return AValue == 100 || AValue == 150; }
// Wider than cStatConfirmado: 110, 301 and 302 are final answers too, but they do not confirm the
// manifest. The cancellation codes belong to neither set.
bool TVOZaMDFe::cStatProcessado(int AValue) {
  switch (AValue) {
    case 100: case 110: case 150: case 301: case 302: return true;
    default: return false;
  }
}
bool TVOZaMDFe::cStatCancelado(int AValue) { return AValue == 101 || AValue == 151 || AValue == 155; }

// ---- sending road ----

bool TVOZaMDFe::Enviar(int ALote, bool Imprimir, bool ASincrono) {
  return Enviar(QString::number(ALote), Imprimir, ASincrono);
}

bool TVOZaMDFe::Enviar(const QString& ALote, bool Imprimir, bool ASincrono) {
  // Both services are cleared before the batch is checked, so a send refused here does not leave
  // the answer of an earlier one to be read as its own.
  WebServices().Enviar().Clear();
  WebServices().Retorno().Clear();
  TManifestos& lote = Manifestos();
  if (lote.Count() <= 0) GerarException(QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"));
  if (lote.Count() > kMaximoMDFeLote)
    GerarException(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de %1 MDF-e) excedido. Quantidade "
                                  "atual: %2")
                       .arg(kMaximoMDFeLote)
                       .arg(lote.Count()));
  // The order matters: validation and sending must see the signed manifest, and a failure raised
  // in either of these steps keeps anything from being transmitted.
  lote.Assinar();
  lote.Validar();
  const bool resultado = WebServices().Envia(ALote, ASincrono);
  // Printing waits for Envia because confirmation depends on the authority's answer. A manifest
  // that is not confirmed is skipped, and the result stays that of the send.
  if (DAMDFE() && Imprimir)
    for (int i = 0; i < lote.Count(); ++i)
      if (lote[i].Confirmado()) lote[i].Imprimir();
  return resultado;
}

bool TVOZaMDFe::Consultar(const QString& AChave) {
  TManifestos& lote = Manifestos();
  if (lote.Count() == 0 && AChave.isEmpty())
    GerarException(QStringLiteral("ERRO: Nenhum MDF-e ou Chave Informada!"));
  TMDFeConsulta& consulta = WebServices().Consulta();
  // A given key wins over the loaded batch, and the manifests loaded before the call are gone
  // afterwards.
  if (!AChave.isEmpty()) {
    lote.Clear();
    consulta.SetMDFeChave(AChave);
    consulta.Executar();
    return true;
  }
  for (int i = 0; i < lote.Count(); ++i) {
    consulta.SetMDFeChave(lote[i].NumID());
    consulta.Executar();
  }
  return true;
}

bool TVOZaMDFe::Cancelamento(const QString& AJustificativa, int ALote) {
  TManifestos& lote = Manifestos();
  if (lote.Count() == 0) GerarException(QStringLiteral("ERRO: Nenhum MDF-e Informado!"));
  // Manifests are cancelled one by one, and the first failure raises. Events already sent for
  // earlier manifests stay sent, so after an exception part of the batch may be cancelled.
  for (int i = 0; i < lote.Count(); ++i) {
    Manifesto& m = lote[i];
    TMDFeConsulta& consulta = WebServices().Consulta();
    consulta.SetMDFeChave(m.NumID());
    // The consult comes first because the event needs the protocol number that it brings back.
    if (!consulta.Executar()) throw Exception(consulta.Msg);
    const QString chave = consulta.MDFeChave();
    // EnviarEvento refuses more than one event, so the previous manifest's event has to go before
    // the next is added; without this the second pass would raise.
    EventoMDFe().Evento.Clear();
    TInfEvento& e = EventoMDFe().Evento.New().InfEvento;
    e.CNPJCPF = m.MDFe().Emit.CNPJCPF;
    bool ok = false;
    // The first two digits of the key are the issuer's state code: a key starting with 4119 gives
    // 41. If they are not a number, 0 is used.
    const int orgao = chave.left(2).toInt(&ok);
    e.SetcOrgao(ok ? orgao : 0);
    e.dhEvento = QDateTime::currentDateTime();
    e.tpEvento = teCancelamento;
    e.chMDFe = chave;
    e.detEvento.nProt = consulta.Protocolo;
    e.detEvento.xJust = AJustificativa;
    try {
      // The return value can be ignored because EnviarEvento raises when the service reports
      // failure.
      EnviarEvento(ALote);
    } catch (const std::exception& erro) {
      // The authority's reason when it answered; otherwise what stopped the
      // send, never an empty message.
      const QString motivo = WebServices().EnvEvento().EventoRetorno().xMotivo;
      throw Exception(motivo.trimmed().isEmpty() ? MensagemDe(erro) : motivo);
    }
  }
  return true;
}

bool TVOZaMDFe::EnviarEvento(int idLote) {
  TInfEventoCollection& eventos = EventoMDFe().Evento;
  if (eventos.Count() == 0) GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
  if (eventos.Count() > 1)
    GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: ") +
                   QString::number(eventos.Count()));
  TMDFeEnvEvento& servico = WebServices().EnvEvento();
  servico.idLote = idLote;
  TManifestos& lote = Manifestos();
  TInfEvento& e = eventos[0].InfEvento;
  // Zero counts as "not given" and becomes the first event of its type; a number set by the caller
  // is kept. The environment, by contrast, is always overwritten from the configuration.
  if (e.nSeqEvento == 0) e.nSeqEvento = 1;
  e.tpAmb = Configuracoes().WebServices().Ambiente;
  // With no manifest loaded this completion is skipped, and the event goes out with the issuer,
  // key and protocol the caller gave.
  if (lote.Count() > 0) {
    // The key is reduced to digits before the comparison, so one written with a prefix or
    // separators still finds its manifest. An empty key means the first manifest; a key that
    // matches none raises instead of sending the event for another document.
    const QString chave = SomenteNumeros(e.chMDFe);
    Manifesto* m = nullptr;
    if (chave.isEmpty()) {
      m = &lote[0];
    } else {
      for (int n = 0; n < lote.Count() && !m; ++n)
        if (lote[n].NumID() == chave) m = &lote[n];
      if (!m) GerarException(QStringLiteral("Não existe MDFe com a chave [") + chave + QStringLiteral("] carregado"));
    }
    if (m) {
      if (e.CNPJCPF.trimmed().isEmpty()) e.CNPJCPF = m->MDFe().Emit.CNPJCPF;
      // The key must be filled before the protocol, since the consult below asks for e.chMDFe.
      if (chave.isEmpty()) e.chMDFe = m->NumID();
      // A cancellation takes its protocol from the first source that has one: the event itself,
      // then the protocol stored in the manifest, then a consult, so the network is used only when
      // both are blank.
      if (e.tpEvento == teCancelamento && e.detEvento.nProt.trimmed().isEmpty()) {
        e.detEvento.nProt = m->MDFe().procMDFe.nProt;
        if (e.detEvento.nProt.trimmed().isEmpty()) {
          TMDFeConsulta& consulta = WebServices().Consulta();
          consulta.SetMDFeChave(e.chMDFe);
          if (!consulta.Executar()) GerarException(consulta.Msg);
          e.detEvento.nProt = consulta.Protocolo;
        }
      }
    }
  }
  const bool resultado = servico.Executar();
  if (!resultado) GerarException(servico.Msg);
  return resultado;
}

bool TVOZaMDFe::ConsultarMDFeNaoEnc(const QString& ACNPJCPF) { return WebServices().ConsultaMDFeNaoEnc(ACNPJCPF); }

bool TVOZaMDFe::DistribuicaoDFe(const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU) {
  VOZaMDFeWebServices::TDistribuicaoDFe& d = WebServices().DistribuicaoDFe();
  d.CNPJCPF = ACNPJCPF;
  d.ultNSU = AultNSU;
  d.NSU = ANSU;
  // The service object outlives the call, so every query field is set anew; a key left from
  // earlier use must not join a query by NSU.
  d.chMDFe.clear();
  const bool resultado = d.Executar();
  if (!resultado) GerarException(d.Msg);
  return resultado;
}

bool TVOZaMDFe::DistribuicaoDFePorUltNSU(const QString& ACNPJCPF, const QString& AultNSU) {
  return DistribuicaoDFe(ACNPJCPF, AultNSU, QString());
}

bool TVOZaMDFe::DistribuicaoDFePorNSU(const QString& ACNPJCPF, const QString& ANSU) {
  return DistribuicaoDFe(ACNPJCPF, QString(), ANSU);
}

bool TVOZaMDFe::DistribuicaoDFePorChaveMDFe(const QString&, const QString&) {
  GerarException(QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
  // Not reached, as GerarException raises; it only satisfies the return type.
  return false;
}

void TVOZaMDFe::ImprimirEvento() {
  if (!DAMDFE()) throw EVOZaMDFeException(QStringLiteral("Componente DAMDFE não associado."));
  DAMDFE()->ImprimirEVENTO(nullptr);
}

void TVOZaMDFe::ImprimirEventoPDF() {
  if (!DAMDFE()) throw EVOZaMDFeException(QStringLiteral("Componente DAMDFE não associado."));
  DAMDFE()->ImprimirEVENTOPDF(nullptr);
}

// ---- addresses ----

QString TVOZaMDFe::GetURLConsulta(int CUF, TpcnTipoAmbiente TipoAmbiente, double) {
  return LerURLDeParams(GetNomeModeloDFe(), CodigoUFToSigla(CUF), TipoAmbiente, QStringLiteral("URL-ConsultaMDFe"), 0);
}

QString TVOZaMDFe::GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, TpcnTipoEmissao TipoEmissao,
                                const QString& AChaveMDFe, double) {
  QString url =
      LerURLDeParams(GetNomeModeloDFe(), CodigoUFToSigla(CUF), TipoAmbiente, QStringLiteral("URL-QRCode"), 0);
  if (!url.contains(QLatin1Char('?'))) url += QLatin1Char('?');
  const QString chave = SomenteNumeros(AChaveMDFe);
  QString parametros = QStringLiteral("chMDFe=") + chave + QStringLiteral("&tpAmb=") + TipoAmbienteToStr(TipoAmbiente);
  if (TipoEmissao == teContingencia) {
    // Signing needs the certificate's private key, so the certificate is loaded before CalcHash.
    // The signature covers the key digits alone, not the other parameters.
    SSL().CarregarCertificadoSeNecessario();
    parametros += QStringLiteral("&sign=") +
                  QString::fromLatin1(SSL().CalcHash(chave.toLatin1(), dgstSHA1, outBase64, true));
  }
  return url + parametros;
}

// ---- schemas and services ----

TSchemaMDFe TVOZaMDFe::IdentificaSchema(const QString& AXML) {
  // A manifest wins over an event: text holding infMDFe, or neither group, is treated as a
  // manifest. The tags are matched without their closing bracket because attributes may follow the
  // name.
  if (AXML.contains(QLatin1String("<infMDFe")) || !AXML.contains(QLatin1String("<infEvento"))) return schMDFe;
  bool ok = false;
  switch (StrToTpEventoMDFe(ok, TrechoEntreMDFe(AXML, QStringLiteral("<tpEvento>"), QStringLiteral("</tpEvento>")))) {
    case teCancelamento: return schevCancMDFe;
    case teEncerramento: return schevEncMDFe;
    case teInclusaoDFe: return schevInclusaoDFeMDFe;
    default: return schevIncCondutorMDFe;
  }
}

TSchemaMDFe TVOZaMDFe::IdentificaSchemaModal(const QString& AXML) {
  const qsizetype i = AXML.indexOf(QLatin1String("<infModal"));
  // One test on f covers both a missing opening and a missing closing tag. The closing tag is
  // searched from the opening one, so the group names below are looked for inside infModal only.
  const qsizetype f = i < 0 ? -1 : AXML.indexOf(QLatin1String("</infModal>"), i);
  if (f < 0) return schErro;
  const QString modal = AXML.mid(i, f - i).trimmed();
  if (modal.contains(QLatin1String("<rodo>"))) return schmdfeModalRodoviario;
  if (modal.contains(QLatin1String("<aereo>"))) return schmdfeModalAereo;
  if (modal.contains(QLatin1String("<aquav>"))) return schmdfeModalAquaviario;
  if (modal.contains(QLatin1String("<ferrov>"))) return schmdfeModalFerroviario;
  return schErro;
}

TSchemaMDFe TVOZaMDFe::IdentificaSchemaEvento(const QString&) { return schErro; }

QString TVOZaMDFe::AjustarNomeSchema(const QString& NomeServico) {
  bool ok = false;
  // The service name is mapped to its layout and that to its schema. An unknown name gives an
  // empty string, which GerarNomeArqSchema passes on as an empty file name.
  const TLayOutMDFe layout = ServicoToLayOutMDFe(ok, NomeServico);
  if (!ok) return QString();
  return SchemaMDFeToStr(LayOutMDFeToSchema(layout));
}

QString TVOZaMDFe::GerarNomeArqSchema(TLayOutMDFe ALayOut, double VersaoServico) {
  const QString nome = AjustarNomeSchema(LayOutMDFeToServico(ALayOut));
  if (nome.isEmpty()) return QString();
  double versao = VersaoServico;
  return ObterArquivoSchema(nome, versao);
}

QString TVOZaMDFe::GerarNomeArqSchemaModal(const QString& AXML, double VersaoServico) {
  return GerarNomeArqSchemaEvento(IdentificaSchemaModal(AXML), VersaoServico);
}

QString TVOZaMDFe::GerarNomeArqSchemaEvento(TSchemaMDFe ASchemaEventoMDFe, double VersaoServico) {
  // Version 0 means no version is known, so no name is built. Otherwise two decimals are always
  // written: 3 gives a name ending in "_v3.00.xsd".
  if (VersaoServico == 0) return QString();
  return PastaComBarra(Configuracoes().Arquivos().PathSchemas()) + SchemaMDFeToStr(ASchemaEventoMDFe) +
         QStringLiteral("_v") + QString::number(VersaoServico, 'f', 2) + QStringLiteral(".xsd");
}

void TVOZaMDFe::LerServicoDeParams(TLayOutMDFe LayOutServico, double& Versao, QString& URL) {
  TConfiguracoesMDFe& c = Configuracoes();
  // Versao starts from the configured document version and URL from empty before the base lookup,
  // so whatever the caller left in them has no influence.
  Versao = VersaoMDFeToDbl(c.Geral().VersaoDF);
  URL.clear();
  TVOZaDFe::LerServicoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                               LayOutMDFeToServico(LayOutServico), Versao, URL);
}

QString TVOZaMDFe::LerVersaoDeParams(TLayOutMDFe LayOutServico) {
  TConfiguracoesMDFe& c = Configuracoes();
  const double v = TVOZaDFe::LerVersaoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                                               LayOutMDFeToServico(LayOutServico), VersaoMDFeToDbl(c.Geral().VersaoDF));
  return QString::number(v, 'f', 2);
}

void TVOZaMDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                            const QStringList& sCC, const QStringList& Anexos, QIODevice* StreamMDFe,
                            const QString& NomeArq, const QStringList& sReplyTo) {
  // The destructor brings the status back to idle on every way out, also when the base EnviarEmail
  // raises, so the component is not left showing that it is mailing.
  struct TVolta {
    TVOZaMDFe& c;
    ~TVolta() { c.SetStatus(stMDFeIdle); }
  } volta{*this};
  SetStatus(stMDFeEmail);
  TVOZaDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamMDFe, NomeArq, sReplyTo);
}
