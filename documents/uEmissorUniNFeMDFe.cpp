/*
 * Runs the MDF-e operations by trading files with the UniNFe program: a request goes into Enviar,
 * then Retorno, Recusadas and the dated folders of Enviadas are polled for its outcome.
 * GetInstance has to run first, since it configures the object and reads the sub-folder format on
 * which the store paths depend. A send waits through EsperarEnvio and leaves its status code in a
 * file-level variable for DuplicidadeMDFe. Cancelling and closing share EnviarEvento, which lets
 * EnviarEventoRegistrado drive the steps built by Passos; ResolverEventoPendente reuses those
 * steps for an event left without an answer. SituacaoDoManifesto asks for the manifest's
 * situation, both for those steps and for VerificarMDFe.
 */
#include "documents/uEmissorUniNFeMDFe.h"

#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/pcnLeitor.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

using EmissorArquivo::Caminho;
using EmissorArquivo::Elemento;
using TStatusUniMDFe = EmissorArquivo::TStatusDurante<TVOZaMDFe, TStatusVOZaMDFe, stMDFeIdle>;

// The state of the back end for the whole run.
QString gFormatoSubPastasUniMDFe = QStringLiteral("yyyymm");
// Status code of the last send, handed to EsperarEnvio by Enviar and read by DuplicidadeMDFe. Zero
// means no code is known. It belongs to the file, not to the object, so all users of the back end
// share it.
int gUltimoStatusUniMDFe = 0;

const QString kNamespaceUniMDFe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
// Number of looks at the folders; with the interval of 1000 ms a send is given up after about 150
// seconds and the other requests after about 30.
constexpr int kSondagensEnvioUniMDFe = 150;
constexpr int kSondagensUniMDFe = 30;
constexpr int kIntervaloUniMDFe = 1000;

// The order matters, because the first group present supplies the tag. With comSituacao,
// retConsSitMDFe comes before protMDFe: the answer for a cancelled manifest can give 101 in the
// outer group while the protocol inside it still says 100, and the outer code is the one wanted.
const QStringList& GruposUniMDFe(bool comSituacao) {
  static const QStringList sem = {QStringLiteral("DadosLoteNfe"),  QStringLiteral("infRec"),
                                  QStringLiteral("protMDFe"),      QStringLiteral("retEventoMDFe"),
                                  QStringLiteral("retEvento"),     QStringLiteral("infInut"),
                                  QStringLiteral("retConsStatServMDFe")};
  static const QStringList com = {QStringLiteral("DadosLoteNfe"),  QStringLiteral("infRec"),
                                  QStringLiteral("retConsSitMDFe"), QStringLiteral("protMDFe"),
                                  QStringLiteral("retEventoMDFe"), QStringLiteral("retEvento"),
                                  QStringLiteral("infInut"),       QStringLiteral("retConsStatServMDFe")};
  return comSituacao ? com : sem;
}

}  // namespace

// ---- configuration ----

TEmissorMDFe& TEmissorUniNFeMDFe::GetInstance(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao) {
  // Instancia() yields a reference to the stored pointer, so the assignment fills the singleton
  // itself and later calls find it.
  if (!Instancia()) Instancia() = new TEmissorUniNFeMDFe();
  TEmissorMDFe& e = *Instancia();
  // Mailing needs no exchange with UniNFe, so it goes on without the folder check.
  if (TipoOperacao != uEmissorMDFe::toEnvioEmail)
    EmissorComum::ChecarPastasUniNFe(Conector, {QStringLiteral("Informe a pasta para armazenar as MDFe enviadas do UniNFe."),
                                                QStringLiteral("Informe a pasta dos schemas da MDFe."), QString(), QString()});
  // The singleton may be another transport's (the first one made stays):
  // it is configured all the same.
  const auto configurar = &TEmissorUniNFeMDFe::Configurar;
  (e.*configurar)(Conector, TipoOperacao);
  // Read again at each call, so a changed setting reaches SubPasta the next time the instance is
  // asked for.
  gFormatoSubPastasUniMDFe = EmissorArquivo::LerFormatoSubPastas(Conector);
  // Until a send is made, DuplicidadeMDFe then answers false.
  gUltimoStatusUniMDFe = 0;
  return e;
}

// The operations pass the manifest's emission date, not today's: one issued on 31 March and sent
// on 1 April is looked for under March when the folders are monthly.
QString TEmissorUniNFeMDFe::SubPasta(const QDate& data) { return EmissorArquivo::SubPasta(gFormatoSubPastasUniMDFe, data); }

QString TEmissorUniNFeMDFe::LerTagRetorno(const QString& arquivo, const QString& tag, bool comSituacao) {
  return EmissorArquivo::LerTag(arquivo, tag, GruposUniMDFe(comSituacao));
}

// ---- store ----

TReturnString TEmissorUniNFeMDFe::CaminhoArquivoPelaChave(uEmissorMDFe::TTipoXML TipoXML, const QString& chave) {
  TReturnString r;
  // The size is checked before the key is cut up. This early return leaves HasError at its
  // default; the flag is cleared only once a path has been built.
  if (chave.size() != 44) {
    r.Mensage = QStringLiteral("A chave deve conter 44 caracteres");
    return r;
  }
  // Characters 2 to 5 of the key hold the year and month of issue: a key starting with 352403
  // gives 2024-03-01. The key has no day, so the first of the month stands in.
  QDate data(QStringLiteral("20%1").arg(chave.mid(2, 2)).toInt(), chave.mid(4, 2).toInt(), 1);
  // A month such as 13, or characters that are not digits (toInt gives 0), make the date invalid;
  // the current date is then used and no error is returned.
  if (!data.isValid()) data = EmissorArquivo::Agora().date();
  // Any type other than the manifest and the cancel is taken as the closing, 110112. The 01 in the
  // name is the event sequence, the same as the nSeqEvento 1 that EnviarEvento writes. Whether the
  // file exists is not looked at.
  const QString sufixo = TipoXML == uEmissorMDFe::txMDFe           ? QStringLiteral("-procMDFe.xml")
                         : TipoXML == uEmissorMDFe::txCancelamento ? QStringLiteral("_110111_01-procEventoMDFe.xml")
                                                                   : QStringLiteral("_110112_01-procEventoMDFe.xml");
  r.Value = Caminho(Empresa.Enviadas, SubPasta(data) + QLatin1Char('/') + chave + sufixo);
  r.HasError = false;
  return r;
}

// Success is reported without writing, because the processed document reaches Enviadas through
// UniNFe and not through this call.
bool TEmissorUniNFeMDFe::GravarXML(const QString&) { return true; }

// As with GravarXML, the event's file is left to UniNFe.
bool TEmissorUniNFeMDFe::GravarEvento(TpcnTpEvento, const QString&) { return true; }

// ---- send ----

TReturnBoolean TEmissorUniNFeMDFe::Enviar(int, bool) {
  // Neither argument is read. The key of the first manifest names the request and the files waited
  // for.
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  // The count is tested first, so Items(0) is not reached on an empty list. The key must be valid
  // because it becomes part of file names.
  if (mdfe.Manifestos().Count() == 0 || !EmissorArquivo::ChaveValida(mdfe.Manifestos().Items(0).NumID())) {
    r.Mensage = QString::fromUtf8("Adicione no mínimo um MDF-e");
    return r;
  }
  // A refusal of an earlier manifest says nothing about this one.
  gUltimoStatusUniMDFe = 0;
  TStatusUniMDFe status(mdfe);
  try {
    status.Mostrar(stMDFeRecepcao);
    Manifesto& m = mdfe.Manifestos().Items(0);
    const QString chave = m.NumID();
    // Describes the possible endings of the wait: an error report in Retorno, the request moved to
    // Recusadas, or the processed manifest in Enviadas. If none comes, tempoExcedido is the
    // message.
    EmissorArquivo::TEsperaEnvio espera;
    espera.chave = chave;
    espera.erro = Caminho(Empresa.Retorno, chave + QStringLiteral("-mdfe.err"));
    espera.recusada = Caminho(Empresa.Recusadas, chave + QStringLiteral("-mdfe.xml"));
    espera.processada =
        Caminho(Empresa.Enviadas, SubPasta(m.MDFe().Ide.dhEmi.date()) + QLatin1Char('/') + chave + QStringLiteral("-procMDFe.xml"));
    espera.grupos = GruposUniMDFe(false);
    espera.tagChave = QStringLiteral("chMDFe");
    // The component's own test decides which status codes count as authorised, so that rule is
    // kept in one place.
    espera.confirmado = &TVOZaMDFe::cStatConfirmado;
    espera.ler = [this](const QString& arquivo) { return LerArquivoXML(arquivo); };
    espera.tempoExcedido = QStringLiteral("ERRO AO EMITIR MANIFESTO: Tempo de resposta excedido.");
    // The request is written by the callback, so EsperarEnvio chooses the moment. The status code
    // comes back through the last argument, which is the file-level variable itself.
    r = EmissorArquivo::EsperarEnvio(
        espera,
        [&](TReturnBoolean&) {
          mdfe.Manifestos().GravarXML(Caminho(Empresa.Enviar, chave + QStringLiteral("-mdfe.xml")));
          return true;
        },
        kSondagensEnvioUniMDFe, kIntervaloUniMDFe, gUltimoStatusUniMDFe);
  } catch (const std::exception& e) {
    // Callers get one exception type with a readable message, whichever std::exception was raised
    // on the way. The other operations do the same.
    throw Exception(MensagemDe(e));
  }
  return r;
}

// 204 is the authority's code for a document it already holds. The answer concerns the last Enviar
// only, as each send with a valid key resets the code first.
bool TEmissorUniNFeMDFe::DuplicidadeMDFe() { return gUltimoStatusUniMDFe == 204; }

// ---- events ----

TReturnInteger TEmissorUniNFeMDFe::CancelarMDFe(const QString& motivo) { return EnviarEvento(true, motivo, 0, 0); }

// UF and Cidade end up in cUF and cMun of the request and, joined as "35/3550308", in the text
// registered with the event.
TReturnInteger TEmissorUniNFeMDFe::EncerrarMDFe(int UF, int Cidade) { return EnviarEvento(false, QString(), UF, Cidade); }

// Checks the request, builds its XML, describes the wait and then leaves the order of steps to
// EnviarEventoRegistrado. The steps come from Passos, with Enviar and Recusado set here because
// they need this call's request and result.
TReturnInteger TEmissorUniNFeMDFe::EnviarEvento(bool cancelamento, const QString& motivo, int UF, int Cidade) {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  // A manifest whose key cannot name the exchange files counts as none.
  const int manifestos = mdfe.Manifestos().Count() == 1 && ChaveUnica().isEmpty() ? 0 : mdfe.Manifestos().Count();
  const QString falha = cancelamento ? ChecarCancelamento(manifestos, motivo, true)
                                     : ChecarEncerramento(manifestos, UF, Cidade);
  // An empty text from the check means the event may go on; otherwise nothing has been written or
  // registered yet.
  if (!falha.isEmpty()) return EmissorComum::FalhaInteira(falha);
  TReturnInteger r = EmissorComum::FalhaInteira(QStringLiteral("Erro desconhecido"));
  TStatusUniMDFe status(mdfe);
  try {
    status.Mostrar(stMDFeEvento);
    Manifesto& m = mdfe.Manifestos().Items(0);
    const QString chave = m.NumID();
    const QString sub = SubPasta(m.MDFe().Ide.dhEmi.date());
    const QString tipo = cancelamento ? QStringLiteral("110111") : QStringLiteral("110112");
    // The request's name depends on the event, yet both kinds are answered under "-eve.xml" and
    // "-eve.err". The same name is looked for in Recusadas, so it must be the one written to
    // Enviar.
    const QString pedido = chave + (cancelamento ? QStringLiteral("-env-canc.xml") : QStringLiteral("-eve.xml"));
    // One clock reading serves dhEvento and dtEnc, so a closing made around midnight cannot carry
    // two different readings.
    const QDateTime agora = EmissorArquivo::Agora();

    QStringList linhas;
    // The Id joins "ID", the event type, the key and the sequence: 2 + 6 + 44 + 2 = 54 characters.
    // It has to agree with tpEvento, chMDFe and nSeqEvento below, so a change to one of them means
    // changing both places.
    linhas << QStringLiteral("<eventoMDFe xmlns=\"") + kNamespaceUniMDFe + QStringLiteral("\" versao=\"3.00\">")
           << QStringLiteral("<infEvento Id=\"ID") + tipo + chave + QStringLiteral("01\">")
           << Elemento(QStringLiteral("cOrgao"), chave.left(2))
           << Elemento(QStringLiteral("tpAmb"), QString::number(Empresa.Ambiente))
           << Elemento(QStringLiteral("CNPJ"), Empresa.CNPJ) << Elemento(QStringLiteral("chMDFe"), chave)
           << Elemento(QStringLiteral("dhEvento"), EmissorArquivo::DataHoraEvento(agora))
           << Elemento(QStringLiteral("tpEvento"), tipo) << Elemento(QStringLiteral("nSeqEvento"), QStringLiteral("1"))
           << QStringLiteral("<detEvento versaoEvento=\"3.00\">");
    const QString grupo = cancelamento ? QStringLiteral("evCancMDFe") : QStringLiteral("evEncMDFe");
    // nProt is taken from the manifest in memory, so the manifest must have been loaded with its
    // authorisation protocol. The group name opened here is closed from the same variable.
    linhas << QLatin1Char('<') + grupo + QLatin1Char('>')
           << Elemento(QStringLiteral("descEvento"), cancelamento ? QStringLiteral("Cancelamento") : QStringLiteral("Encerramento"))
           << Elemento(QStringLiteral("nProt"), m.MDFe().procMDFe.nProt);
    if (cancelamento) {
      linhas << Elemento(QStringLiteral("xJust"), EmissorArquivo::TextoEvento(motivo));
    } else {
      linhas << Elemento(QStringLiteral("dtEnc"), agora.date().toString(QStringLiteral("yyyy-MM-dd")))
             << Elemento(QStringLiteral("cUF"), QString::number(UF)) << Elemento(QStringLiteral("cMun"), QString::number(Cidade));
    }
    linhas << QStringLiteral("</") + grupo + QLatin1Char('>') << QStringLiteral("</detEvento>") << QStringLiteral("</infEvento>")
           << QStringLiteral("</eventoMDFe>");

    // Filled by position: two paths swapped would still compile and send the wait to the wrong
    // file. The first path must equal the one ArquivoDoEvento builds, since the steps of Passos
    // look for the event there.
    const EmissorArquivo::TEsperaEvento espera{
        Caminho(Empresa.Enviadas, sub + QLatin1Char('/') + chave + QLatin1Char('_') + tipo + QStringLiteral("_01-procEventoMDFe.xml")),
        Caminho(Empresa.Retorno, chave + QStringLiteral("-eve.xml")),
        Caminho(Empresa.Recusadas, pedido),
        Caminho(Empresa.Retorno, chave + QStringLiteral("-eve.err")),
        GruposUniMDFe(false),
        QStringLiteral("chMDFe"),
        chave,
        tipo,
        cancelamento ? QStringLiteral("CANCELAMENTO HOMOLOGADO") : QStringLiteral("ENCERRAMENTO HOMOLOGADO"),
        cancelamento ? QStringLiteral("CANCELAMENTO RECUSADO") : QStringLiteral("ENCERRAMENTO RECUSADO"),
        cancelamento ? QStringLiteral("Erro ao Enviar Cancelamento") : QStringLiteral("Erro ao Enviar Encerramento"),
        cancelamento ? QStringLiteral("Cancelamento") : QStringLiteral("Encerramento"),
        cancelamento ? QStringLiteral("ERRO AO TENTAR CANCELAR: Tempo de resposta excedido.")
                     : QStringLiteral("ERRO AO TENTAR ENCERRAMENTO: Tempo de resposta excedido."),
        [this, cancelamento](const QString& arquivo) {
          LerArquivoEvento(arquivo);
          // The reason the authority registered is the one kept.
          if (cancelamento)
            fTextoEvento =
                EmissorArquivo::CampoDoEvento(QString::fromUtf8(LerArquivoExterno(arquivo)), QStringLiteral("xJust"));
        }};
    // Cleared before the exchange so that the reason of an earlier event is not left standing if
    // this one fails.
    fTextoEvento.clear();
    const QString texto = cancelamento ? motivo : QStringLiteral("%1/%2").arg(UF).arg(Cidade);
    TEventosNFe eventos(Conector());
    TPassosEvento passos = Passos(cancelamento);
    // Turns the wait's result into the code the steps work with. The captures by reference hold
    // because EnviarEventoRegistrado runs while these locals are alive.
    passos.Enviar = [&](QString&) {
      r = EmissorArquivo::EsperarEvento(
          espera, [&] { EmissorArquivo::GravarPedido(Caminho(Empresa.Enviar, pedido), linhas); }, kSondagensUniMDFe,
          kIntervaloUniMDFe);
      // Success is passed on as 135, event registered; the code actually stored is read from the
      // file later, in Tomar.
      if (!r.HasError) return 135;
      // A timeout is recognised by its message and becomes -1, which differs from a refusal: the
      // event may still be registered. A refusal gives its own code, and a failure without a code
      // gives 0.
      if (r.Mensage == espera.tempoExcedido) return -1;
      return r.Value > 0 ? r.Value : 0;
    };
    // Takes the place of the version set by Passos: r already holds the wait's code and message,
    // so the arguments are not needed.
    passos.Recusado = [&](int, const QString&) {
      // The refusal's code before its message, as the web path tells it.
      TReturnInteger f = r;
      return f;
    };
    return EnviarEventoRegistrado(eventos, chave, tipo.toInt(), 1, texto, passos);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// Uses the emission date of the first manifest, so there must be one in the list.
// CaminhoArquivoPelaChave works from the key's month instead.
QString TEmissorUniNFeMDFe::ArquivoDoEvento(bool cancelamento) {
  Manifesto& m = GetVOZaMDFe().Manifestos().Items(0);
  return Caminho(Empresa.Enviadas, SubPasta(m.MDFe().Ide.dhEmi.date()) + QLatin1Char('/') + m.NumID() +
                                       (cancelamento ? QStringLiteral("_110111_01") : QStringLiteral("_110112_01")) +
                                       QStringLiteral("-procEventoMDFe.xml"));
}

// The steps common to sending an event and to resolving a pending one. The lambdas outlive this
// call, so they copy the key, type and path; those that capture this need the emitter to stay
// alive.
TPassosEvento TEmissorUniNFeMDFe::Passos(bool cancelamento) {
  const QString chave = ChaveUnica();
  const QString tipo = cancelamento ? QStringLiteral("110111") : QStringLiteral("110112");
  const QString sucesso = ArquivoDoEvento(cancelamento);
  // Gives the event's text only if the stored file holds this key, this type and sequence 1;
  // otherwise it is empty.
  const auto noArquivo = [chave, tipo, sucesso] {
    return EmissorArquivo::EventoRegistrado(QString::fromUtf8(LerArquivoExterno(sucesso)), chave, tipo, 1,
                                            QStringLiteral("MDFe"));
  };
  TPassosEvento p;
  // An earlier request's late answer in the store: taken, nothing written.
  p.JaRespondido = [noArquivo, sucesso] {
    // The file is tested first, so nothing is read when it is absent. 0 means no earlier answer
    // was found.
    return QFileInfo(sucesso).isFile() && !noArquivo().isEmpty() ? 135 : 0;
  };
  // The manifest's situation asked for the event: registered, its processed
  // event then in the store.
  p.NaSefaz = [this, chave, tipo, sucesso](QString& motivo) {
    // Three kinds of result: -1 when the situation could not be learned, 0 when the authority
    // answered but does not list the event, and the event's own cStat when it does. An authorised
    // manifest with no closing, for example, gives 0.
    QString resposta;
    const int situacao = SituacaoDoManifesto(chave, resposta, motivo);
    if (situacao <= 0 || EmissorComum::ConsultaSemSituacao(situacao)) return -1;
    const QString evento = EmissorArquivo::EventoRegistrado(resposta, chave, tipo, 1, QStringLiteral("MDFe"));
    if (evento.isEmpty()) return 0;
    // UniNFe's store had no file of it: the one the authority holds goes
    // there (nothing UniNFe wrote is touched).
    if (!QFileInfo::exists(sucesso)) {
      // Tomar reads the event from this path, so the file has to be there before a registered code
      // is returned.
      QDir().mkpath(QFileInfo(sucesso).path());
      GravarArquivoInteiro(sucesso, evento.toUtf8());
    }
    return EmissorArquivo::CampoDoEvento(evento, QStringLiteral("cStat")).toInt();
  };
  // 135 is registered and linked to the document, 136 registered but not linked, 155 a cancel
  // accepted after the deadline; all three mean the authority has the event.
  p.Registra = [](int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; };
  // Duplicate (631) or a cancelled manifest (218).
  p.JaExiste = [cancelamento](int cStat) { return cStat == 631 || (cancelamento && cStat == 218); };
  // No answer: the event stays pending, asked for before anything goes.
  p.ConsultarPerdida = false;
  p.Tomar = [this, cancelamento, noArquivo, sucesso](int, const QString&) {
    const QString tido = noArquivo();
    // If the stored file does not match as a registered event, its whole text is used, so the
    // fields below can still be looked up in it.
    const QString evento = tido.isEmpty() ? QString::fromUtf8(LerArquivoExterno(sucesso)) : tido;
    // Loads the event into the component before the result is put together, as the wait in
    // EnviarEvento does when it reads an answer.
    LerArquivoEvento(sucesso);
    // The reason the authority registered is the one kept.
    if (cancelamento) fTextoEvento = EmissorArquivo::CampoDoEvento(evento, QStringLiteral("xJust"));
    TReturnInteger ok;
    ok.HasError = false;
    ok.Value = EmissorArquivo::CampoDoEvento(evento, QStringLiteral("cStat")).toInt();
    ok.Mensage = cancelamento ? QStringLiteral("CANCELAMENTO HOMOLOGADO") : QStringLiteral("ENCERRAMENTO HOMOLOGADO");
    // A closing has no reason, so its text is returned empty; the protocol number and the event's
    // XML go back in both cases.
    return TEventoTomado{cancelamento ? fTextoEvento : QString(), EmissorArquivo::CampoDoEvento(evento, QStringLiteral("nProt")),
                         evento, ok};
  };
  p.SemResposta = [cancelamento, chave](const QString& motivo) {
    // The three values go in through a single arg call, so a percent sign inside the reason is not
    // taken for another placeholder.
    return EmissorComum::FalhaInteira(
        QString::fromUtf8("Não se sabe o que a SEFAZ tem sobre %1 do MDF-e %2, enviado antes sem resposta%3: nada foi "
                          "enviado de novo e o evento continua pendente. Tente outra vez em alguns minutos.")
            .arg(cancelamento ? QStringLiteral("o cancelamento") : QStringLiteral("o encerramento"), chave,
                 motivo.trimmed().isEmpty() ? QString() : QStringLiteral(" (") + motivo.trimmed() + QLatin1Char(')')));
  };
  // Used when a pending event is resolved; EnviarEvento puts its own in place.
  p.Recusado = [](int cStat, const QString& motivo) { return EmissorComum::ResultadoEvento(cStat, motivo, true); };
  return p;
}

TReturnInteger TEmissorUniNFeMDFe::ResolverEventoPendente(TpcnTpEvento tipo) {
  // Checked before Passos is called, because that reads the first manifest of the list.
  if (ChaveUnica().isEmpty()) return EmissorComum::FalhaInteira(QStringLiteral("Informe um MDFe para verificar"));
  TStatusUniMDFe status(GetVOZaMDFe());
  try {
    fTextoEvento.clear();
    TEventosNFe eventos(Conector());
    // The leading :: picks the free function, which this method's own name would otherwise hide.
    // Passos sets no Enviar step, so none is given here. Any type other than a cancel is resolved
    // as a closing, 110112.
    return ::ResolverEventoPendente(eventos, ChaveUnica(), tipo == teCancelamento ? kEventoCancelamento : 110112, 1,
                                    Passos(tipo == teCancelamento));
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}

// Returns the situation's cStat, 0 when an answer came without a readable code, or -1 when there
// was an error report or no answer at all. texto is filled only by an answer; motivo tells the
// reason in each case.
int TEmissorUniNFeMDFe::SituacaoDoManifesto(const QString& chave, QString& texto, QString& motivo) {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  texto.clear();
  const QString resposta = Caminho(Empresa.Retorno, chave + QStringLiteral("-sit.xml"));
  const QString relatorio = Caminho(Empresa.Retorno, chave + QStringLiteral("-sit.err"));
  // Both old files go before the request is written; an answer left by an earlier query would
  // otherwise be taken at the first look as the answer to this one.
  EmissorArquivo::Apagar(resposta);
  EmissorArquivo::Apagar(relatorio);
  // tpEmis is read from the first manifest, so chave must be that manifest's key.
  EmissorArquivo::GravarPedido(
      Caminho(Empresa.Enviar, chave + QStringLiteral("-ped-sit.xml")),
      {QStringLiteral("<consSitMDFe xmlns=\"") + kNamespaceUniMDFe + QStringLiteral("\" versao=\"3.00\">"),
       Elemento(QStringLiteral("tpAmb"), QString::number(Empresa.Ambiente), 4),
       Elemento(QStringLiteral("xServ"), QStringLiteral("CONSULTAR"), 4),
       Elemento(QStringLiteral("tpEmis"), TipoEmissaoToStr(mdfe.Manifestos().Items(0).MDFe().Ide.tpEmis), 4),
       Elemento(QStringLiteral("chMDFe"), chave, 4), QStringLiteral("</consSitMDFe>")});
  int cStat = -1;
  // Returning true ends the polling. An error report also ends it, with cStat still -1, so
  // respondeu is false only after a timeout and the report's text is not overwritten below.
  const bool respondeu = EmissorArquivo::Sondar(QStringLiteral("UniNFe"), kSondagensUniMDFe, kIntervaloUniMDFe, [&] {
    if (QFileInfo(resposta).isFile()) {
      texto = QString::fromUtf8(LerArquivoExterno(resposta));
      // Asked with the situation group, so the reason and the code describe the manifest now and
      // not its original protocol.
      motivo = EmissorArquivo::DecodificarEntidades(LerTagRetorno(resposta, QStringLiteral("xMotivo"), true));
      bool ok = false;
      cStat = LerTagRetorno(resposta, QStringLiteral("cStat"), true).toInt(&ok);
      // Keeps an unreadable code apart from the -1 of no answer; NaSefaz treats both as not known.
      if (!ok) cStat = 0;
      return true;
    }
    if (QFileInfo(relatorio).isFile()) {
      motivo = QStringLiteral("Erro ao Consultar MDFe") + QStringLiteral("\r\n") + EmissorArquivo::LerTextoResposta(relatorio);
      return true;
    }
    return false;
  });
  if (!respondeu) motivo = QStringLiteral("ERRO AO TENTAR VERIFICAR MDFE: Tempo de resposta excedido.");
  return cStat;
}

// ---- status, situation ----

TReturnBoolean TEmissorUniNFeMDFe::ConsultaServico() {
  TReturnBoolean r;
  TStatusUniMDFe status(GetVOZaMDFe());
  try {
    status.Mostrar(stMDFeStatusServico);
    // No manifest is needed here, so a time stamp takes the place of the key. The state is the
    // first two digits of the city code: 3550308 gives 35. Model 58 is the MDF-e.
    r = EmissorArquivo::ConsultarStatus(
        EmissorArquivo::Carimbo(EmissorArquivo::Agora()),
        {QStringLiteral("<consStatServMDFe versao=\"3.00\" xmlns=\"") + kNamespaceUniMDFe + QStringLiteral("\">"),
         Elemento(QStringLiteral("tpAmb"), QString::number(Empresa.Ambiente), 2),
         Elemento(QStringLiteral("cUF"), Empresa.CodCidade.left(2), 2), Elemento(QStringLiteral("tpEmis"), QStringLiteral("1"), 2),
         Elemento(QStringLiteral("xServ"), QStringLiteral("STATUS"), 2), Elemento(QStringLiteral("mod"), QStringLiteral("58"), 2),
         QStringLiteral("</consStatServMDFe>")},
        GruposUniMDFe(false), kSondagensUniMDFe, kIntervaloUniMDFe);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

TReturnBoolean TEmissorUniNFeMDFe::VerificarMDFe() {
  TReturnBoolean r;
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  const QString chave = ChaveUnica();
  if (chave.isEmpty()) {
    r.Mensage = QStringLiteral("Informe um MDFe para verificar");
    return r;
  }
  TStatusUniMDFe status(mdfe);
  try {
    status.Mostrar(stMDFeConsulta);
    Manifesto& m = mdfe.Manifestos().Items(0);
    QString texto;
    const int cStat = SituacaoDoManifesto(chave, texto, r.Mensage);
    // Only 100, authorised, counts as success. A cancelled (101) or closed (132) manifest comes
    // back as an error, with the authority's reason as its message.
    r.Value = cStat == 100;
    r.HasError = !r.Value;
    if (r.Value) {
      status.Mostrar(stMDFeRetRecepcao);
      // The manifest with its protocol, in UniNFe's store.
      const QString pasta = Caminho(Empresa.Enviadas, SubPasta(m.MDFe().Ide.dhEmi.date()) + QLatin1Char('/'));
      // The folder may not exist yet for that date. pasta ends in a slash because the file names
      // are appended to it directly.
      QDir().mkpath(pasta);
      mdfe.Manifestos().GravarXML(pasta + chave + QStringLiteral("-mdfe.xml"));
      // The protocol is read from the answer that SituacaoDoManifesto left in Retorno, so that
      // file must not be removed before this point.
      EmissorArquivo::AplicarProtocolo(
          EmissorArquivo::LerProtocoloArquivo(Caminho(Empresa.Retorno, chave + QStringLiteral("-sit.xml")),
                                              QStringLiteral("protMDFe"), QStringLiteral("chMDFe")),
          m.MDFe().procMDFe, &TProcMDFe::chMDFe);
      // The XML is generated again after the protocol is applied and before the save; without this
      // the -procMDFe.xml file would be written from the text made earlier.
      m.GerarXML();
      mdfe.Manifestos().GravarXML(pasta + chave + QStringLiteral("-procMDFe.xml"));
    }
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}
