/*
 * Sends notes and events, voids number ranges and runs queries by exchanging files with UniNFe: a
 * request is written to its send folder, then the return, refused and store folders are polled for
 * an answer. Folder paths come from Empresa, and the subfolder pattern is loaded by GetInstance,
 * which has to run before the other methods. Enviar records a key before its request is written
 * and goes through ConsultarSituacao whenever an earlier post of the number may have reached the
 * authority. Events follow the same idea through callbacks handed to EnviarEventoRegistrado. The
 * last send status and the last situation code are shared state that later steps read.
 */
#include "documents/uEmissorUniNFe.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnEventoNFe.h"
#include "dfe/pcnLeitor.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"
#include "shell/UConfigNFe.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

using EmissorArquivo::Caminho;
using EmissorArquivo::Elemento;

// The state of the back end for the whole run.
QString gFormatoSubPastasUni = QStringLiteral("yyyymm");
// Zero means that no status is known. GetInstance and Enviar reset it, EsperarEnvio is handed it
// during the wait, and both Enviar and DuplicidadeNFe decide by it afterwards.
int gUltimoStatusUni = 0;

const QString kNamespaceUni = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// A number of seconds is used directly as a number of polls, so it holds only while kIntervaloUni
// stays at one second per poll.
constexpr int kSondagensEnvioUni = EmissorArquivo::kSegundosEnvioUniNFe;
// Polls for everything but the sending of a note: events, voiding, service status and situation
// queries.
constexpr int kSondagensUni = 30;
constexpr int kIntervaloUni = 1000;

// A folder of the same name does not count as an answer, because isFile is false for it.
bool ExisteUni(const QString& arquivo) { return QFileInfo(arquivo).isFile(); }


// Names the XML groups in which a tag of an answer is looked for. The two lists differ only in
// retConsSitNFe, placed before protNFe: a situation answer carries a status of its own besides the
// one in the protocol. The lists are static, so the returned reference stays valid.
const QStringList& GruposUniNFe(bool comSituacao) {
  static const QStringList sem = {QStringLiteral("DadosLoteNfe"), QStringLiteral("infRec"), QStringLiteral("protNFe"),
                                  QStringLiteral("retEvento"), QStringLiteral("infInut"),
                                  QStringLiteral("retConsStatServ")};
  static const QStringList com = {QStringLiteral("DadosLoteNfe"), QStringLiteral("infRec"),
                                  QStringLiteral("retConsSitNFe"), QStringLiteral("protNFe"),
                                  QStringLiteral("retEvento"),    QStringLiteral("infInut"),
                                  QStringLiteral("retConsStatServ")};
  return comSituacao ? com : sem;
}

// The note of the key the authority holds under the protocol, taken from
// UniNFe's files: UniNFe signs what it sends, and the document kept is its
// signed copy (in its store, processed or as sent, or still in its waiting
// folder) of the text the authority holds; its processed file as it is when
// it is that, else the program's processed file of the copy, written in its
// place.  Without a copy nothing is stored and the key stays pending.
// doEnvio: the protocol answers the send just made.
EmissorArquivo::TAutorizada TomarDaUniNFe(TVOZaNFe& nfe, TEnviosNFe& envios, const QString& chave, const QString& pasta,
                                          const EmissorArquivo::TProtocoloLido& protocolo, bool doEnvio) {
  // The folder and the key are simply joined, so pasta must already end with a slash; the callers
  // add it.
  const QString processada = pasta + chave + QStringLiteral("-procNFe.xml");
  const EmissorArquivo::TAutorizada a = EmissorArquivo::TomarAutorizada(
      nfe, envios, chave, protocolo,
      {processada, pasta + chave + QStringLiteral("-nfe.xml"), Caminho(Empresa.Aguardando, chave + QStringLiteral("-nfe.xml"))},
      processada, QStringLiteral("UniNFe"), doEnvio);
  // An empty text means that no signed copy was found, and the reason is in a.erro. When pronta is
  // set, the stored file already serves and must not be rewritten.
  if (!a.processada.isEmpty() && !a.pronta) {
    // The folder may not exist yet, for instance when the only copy was found in the waiting
    // folder.
    QDir().mkpath(pasta);
    // A processed file UniNFe left there that is not the authority's whole
    // stays, under another name.
    EmissorArquivo::Desocupar(processada, {});
    // This has to follow Desocupar, otherwise the file UniNFe left under this name would be
    // overwritten instead of kept.
    GravarArquivoInteiro(processada, a.processada.toUtf8());
  }
  // The caller tests processada for empty to learn whether the document was taken.
  return a;
}

}  // namespace

// ---- configuration ----

TEmissorNFe& TEmissorUniNFe::GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector,
                                         uEmissorNFe::TTipoOperacao TipoOperacao) {
  if (!Instancia()) Instancia() = new TEmissorUniNFe();
  // Held as the base type because the object may be of another class; Configurar is reached
  // through a member pointer that fits whichever class made it.
  TEmissorNFe& e = *Instancia();
  // Sending by e-mail exchanges no files with UniNFe, so missing folders do not stop it. It is
  // still configured below.
  if (TipoOperacao != uEmissorNFe::toEnvioEmail) {
    EmissorComum::ChecarPastasUniNFe(Conector, {QStringLiteral("Informe a pasta para armazenar as NFe enviadas do UniNFe."),
                                                QStringLiteral("Informe a pasta dos schemas da NFe."), QString(), QString()});
    if (TipoOperacao == uEmissorNFe::toDownload) {
      // The download goes through the component's web services: it needs the certificate.
      const int tipo = ConfigNFe::TipoCertificado(Conector);
      // Type 0 is looked up by its path and type 1 by its serial number. With any other type the
      // test below is skipped and no setting is required.
      const QString chave = tipo == 0 ? QStringLiteral("CaminhoCertificado") : QStringLiteral("numeroSerieCertificado");
      if ((tipo == 0 || tipo == 1) && GetConfig(QStringLiteral("NFe"), chave, QString(), Conector).toString().isEmpty())
        throw Exception(tipo == 0
                            ? QString::fromUtf8("Selecione o caminho do certificado em Manutenção >> Configurações >> NF-e")
                            : QString::fromUtf8("Selecione um certificado em Manutenção >> Configurações >> NF-e"));
    }
  }
  // The singleton may be another transport's (the first one made stays):
  // it is configured all the same.
  const auto configurar = &TEmissorUniNFe::Configurar;
  (e.*configurar)(TipoVenda, Conector, TipoOperacao);
  // Read again at each call, so a changed pattern takes effect the next time the instance is asked
  // for.
  gFormatoSubPastasUni = EmissorArquivo::LerFormatoSubPastas(Conector);
  gUltimoStatusUni = 0;
  return e;
}

// Depends on the pattern GetInstance loaded; before that call the initial yyyymm applies.
QString TEmissorUniNFe::SubPasta(const QDate& data) { return EmissorArquivo::SubPasta(gFormatoSubPastasUni, data); }

// Only computes the number and reserves nothing. A stored 41 gives 42; a missing or non-numeric
// setting counts as 0 and gives 1. The setting moves on when GravarLote runs.
int TEmissorUniNFe::ProximoLote() const {
  return Config(QStringLiteral("NFe"), QStringLiteral("idLote"), QStringLiteral("0")).toString().trimmed().toInt() + 1;
}

// Called from the callback EnviarEvento gives to the wait, not when the request is written, so an
// event that never reaches that callback leaves its number to be used again.
void TEmissorUniNFe::GravarLote(int lote) {
  SetConfig(QStringLiteral("NFe"), QStringLiteral("idLote"), QString::number(lote), true, Conector());
}

void TEmissorUniNFe::GravarPedido(const QString& arquivo, const QStringList& linhas) {
  EmissorArquivo::GravarPedido(arquivo, linhas);
}

QString TEmissorUniNFe::LerTagRetorno(const QString& arquivo, const QString& tag, bool comSituacao) {
  return EmissorArquivo::LerTag(arquivo, tag, GruposUniNFe(comSituacao));
}

// ---- store ----

TReturnString TEmissorUniNFe::CaminhoArquivoPelaChave(uEmissorNFe::TTipoXML TipoXML, const QString& chave, int numCCe) {
  // Builds the path from the key alone, without looking whether the file exists. Only the length
  // of the key is checked here.
  TReturnString r;
  if (chave.size() != 44) {
    r.Mensage = QStringLiteral("A chave deve conter 44 caracteres");
    return r;
  }
  // Characters 3 to 6 of the key are year and month: a key starting 352403 gives 1 March 2024. The
  // key holds no day, so the first stands in.
  QDate data(QStringLiteral("20%1").arg(chave.mid(2, 2)).toInt(), chave.mid(4, 2).toInt(), 1);
  // A month such as 13, or letters in those places, gives no valid date; the current date is then
  // used to choose the folder.
  if (!data.isValid()) data = EmissorArquivo::Agora().date();
  // These names must match the ones Enviar and EnviarEvento wait for. A cancellation ignores
  // numCCe, as its sequence is fixed at 01; correction letter 3 gives _03-procEventoNFe.xml.
  const QString sufixo = TipoXML == uEmissorNFe::txNFe ? QStringLiteral("-procNFe.xml")
                         : TipoXML == uEmissorNFe::txCancelamento
                             ? QStringLiteral("_110111_01-procEventoNFe.xml")
                             : QStringLiteral("_%1-procEventoNFe.xml").arg(numCCe, 2, 10, QLatin1Char('0'));
  r.Value = Caminho(Empresa.Enviadas, SubPasta(data) + QLatin1Char('/') + chave + sufixo);
  r.HasError = false;
  return r;
}

// Nothing is written here and success is reported: with this transport the store is filled by
// UniNFe itself and by the steps that take an answer.
bool TEmissorUniNFe::GravarXML(const QString&) { return true; }

// As with GravarXML, the event file comes into the store by the exchange, so there is nothing to
// save.
bool TEmissorUniNFe::GravarEvento(TpcnTpEvento, const QString&) { return true; }

// Returns folders, not single files. Both ends are brought to the first of their month, so 31
// January to 1 March visits January, February and March.
TReturnListString TEmissorUniNFe::GetXMLsPeriodo(const QDate& aInicio, const QDate& aFim) {
  TReturnListString r;
  for (QDate mes(aInicio.year(), aInicio.month(), 1); mes <= QDate(aFim.year(), aFim.month(), 1); mes = mes.addMonths(1)) {
    // The folder is derived from the last day of the month: for 1 February 2024 that is 29
    // February.
    const QString pasta = Caminho(Empresa.Enviadas, SubPasta(mes.addMonths(1).addDays(-1)) + QLatin1Char('/'));
    if (QFileInfo(pasta).isDir()) r.Value << pasta;
  }
  // An error here means that no folder of the period exists, which is also the result when the end
  // month lies before the start month.
  r.HasError = r.Value.isEmpty();
  return r;
}

// ---- send ----

TReturnBoolean TEmissorUniNFe::Enviar(int, bool, bool) {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  // Only the first loaded note is sent, and the three parameters have no effect here.
  TVOZaNFe& nfe = GetVOZaNFe();
  // The count is tested first, since Items(0) may be reached only when there is a note. The key
  // must be valid because it names each file of the exchange.
  if (nfe.NotasFiscais().Count() == 0 || !EmissorArquivo::ChaveValida(nfe.NotasFiscais().Items(0).NumID())) {
    r.Mensage = QString::fromUtf8("Adicione no mínimo uma NF-e");
    return r;
  }
  // A refusal of an earlier note says nothing about this one.
  gUltimoStatusUni = 0;
  EmissorArquivo::TStatusOperacao status(nfe);
  try {
    status.Mostrar(stNFeRecepcao);
    const QString chave = nfe.NotasFiscais().Items(0).NumID();
    // The folder follows the issue date, not today's: a note issued on 31 January and sent on 1
    // February is looked for in January's folder.
    const QString sub = SubPasta(nfe.NotasFiscais().Items(0).NFe().Ide.dEmi.date());
    EmissorArquivo::TEsperaEnvio espera;
    espera.chave = chave;
    espera.erro = Caminho(Empresa.Retorno, chave + QStringLiteral("-nfe.err"));
    espera.recusada = Caminho(Empresa.Recusadas, chave + QStringLiteral("-nfe.xml"));
    espera.processada = Caminho(Empresa.Enviadas, sub + QLatin1Char('/') + chave + QStringLiteral("-procNFe.xml"));
    espera.grupos = GruposUniNFe(false);
    espera.tagChave = QStringLiteral("chNFe");
    espera.confirmado = &TVOZaNFe::CstatConfirmada;
    espera.ler = [this](const QString& arquivo) { return LerArquivoXML(arquivo); };
    // This text is also a marker: further down r.Mensage is compared with it to tell a timeout
    // from a refusal, so it must come back from the wait unchanged.
    espera.tempoExcedido = QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido.");
    // The refused and waiting folders use this same file name, so the key links a request to what
    // became of it.
    const QString pedido = Caminho(Empresa.Enviar, chave + QStringLiteral("-nfe.xml"));
    // The record of posts, committed before the request is written: from
    // then on the note may be at the authority.
    TEnviosNFe envios(Conector());
    // UniNFe's processed file is kept only as the document the authority
    // holds, signed; else the one made of UniNFe's signed copy of it.  With
    // neither, nothing is kept and the key stays pending.
    bool pendente = false;
    // Takes an answer that carries a protocol. The return value says whether the file settled the
    // wait, not whether the note was authorised: the case without a signed copy returns true with
    // HasError set.
    espera.tomar = [&](const QString& arquivo, TReturnBoolean& resultado) {
      const EmissorArquivo::TAutorizada a = TomarDaUniNFe(
          nfe, envios, chave, Caminho(Empresa.Enviadas, sub + QLatin1Char('/')),
          EmissorArquivo::LerProtocoloArquivo(arquivo, QStringLiteral("protNFe"), QStringLiteral("chNFe")), true);
      if (a.processada.isEmpty()) {
        // Keeps the code after the wait from marking the key as refused: the authority has a
        // protocol for it, only the document is missing.
        pendente = true;
        resultado.Value = false;
        resultado.HasError = true;
        resultado.Mensage = a.erro;
        return true;
      }
      // Read only after TomarDaUniNFe, which may just have replaced the processed file with the
      // completed one.
      resultado = LerArquivoXML(arquivo);
      return resultado.Value;
    };
    // Number and text are copied before any query, because ConsultarSituacao may clear the list
    // and load another note.
    const TNumeroNFe numero = NumeroDaNota(nfe.NotasFiscais().Items(0));
    const QString xmlAtual = nfe.NotasFiscais().Items(0).XMLOriginal();
    const QString& xmlDaTentativa = xmlAtual;
    // A notice left by an earlier send must not be shown for this one.
    fAvisoAutorizado.clear();
    // The keys this number went under before without an answer (or was
    // authorised under) are asked for first: a key never replaces an
    // earlier one of its number until the authority says what it holds.
    for (const TEnvioNFe& anterior : envios.DoNumero(numero)) {
      // Only keys posted without an answer (P) or authorised (A) are asked for. Those already
      // settled as refused (R), not at the authority (N) or displaced by another key (D) cannot
      // stand in the way of this send.
      if (anterior.Chave == chave || (anterior.Situacao != u'P' && anterior.Situacao != u'A')) continue;
      const TReturnBoolean situacao = ConsultarSituacao(anterior.Chave);
      if (situacao.Value) {
        // The earlier key turned out to be authorised, so the movement is moved from the new key
        // to it and nothing is sent.
        envios.TrocarChaveMovimentacao(chave, anterior.Chave);
        fAvisoAutorizado = EmissorComum::AvisoDeOutroTexto(nfe.NotasFiscais().Items(0).XMLOriginal(), xmlDaTentativa);
        return situacao;
      }
      // Only 217, the authority's answer that it does not know the note, lets the loop go on. No
      // answer (-1) or any other code ends the attempt, since sending could give the number two
      // documents.
      if (fSituacaoConsultada != 217) return SemEnvio(anterior.Chave, situacao);
    }
    // The note of this attempt again (a query loads the text it asks for).
    if (nfe.NotasFiscais().Count() == 0 || nfe.NotasFiscais().Items(0).NumID() != chave ||
        nfe.NotasFiscais().Items(0).XMLOriginal() != xmlAtual) {
      // The text is compared as well as the key, because the same key can have been posted earlier
      // with a different text.
      nfe.NotasFiscais().Clear();
      nfe.NotasFiscais().LoadFromString(xmlAtual, false);
    }
    // Tells whether this call really posted the key. If enviar stops early, the result belongs to
    // a query and the record must not be changed by it.
    bool registrado = false;
    // Runs at the start of the wait. Returning false means that nothing was written and resultado
    // already holds the outcome. Taking back an old request counts only if the removal succeeds:
    // when UniNFe picks the file up first, remove fails, the key stays P and is asked for.
    const auto enviar = [&](TReturnBoolean& resultado) {
      // UniNFe took an earlier request of this key and no answer came: it is
      // asked for the key (it asks the authority) before the key goes again.
      // A request still in the send folder has not been taken: taken back,
      // it was never sent, and this one goes in its place.
      if (envios.Situacao(chave) == u'P' && QFileInfo(pedido).isFile() && QFile::remove(pedido))
        envios.Resolver(chave, u'N');
      // A document of the key in UniNFe's waiting folder may be at the
      // authority: it counts as a send without an answer.
      if (envios.Situacao(chave) == u'P' || !EmissorArquivo::ArquivoAguardando(chave).isEmpty()) {
        const TReturnBoolean situacao = ConsultarSituacao(chave);
        if (situacao.Value) {
          resultado = situacao;
          return false;
        }
        // Again only 217 allows the key to go out; any other outcome is turned into a result that
        // explains why nothing was sent.
        if (fSituacaoConsultada != 217) {
          resultado = SemEnvio(chave, situacao);
          return false;
        }
        // The query may have loaded the text of the earlier post, while this attempt must send its
        // own.
        nfe.NotasFiscais().Clear();
        nfe.NotasFiscais().LoadFromString(xmlAtual, false);
      }
      // The reference is taken only now, because Clear above would have left an earlier one
      // dangling.
      NotaFiscal& nota = nfe.NotasFiscais().Items(0);
      // If writing the request fails after this, the key stays P. The next attempt then finds no
      // request in the send folder, asks the authority, and on 217 sends again.
      envios.RegistrarEnvio(chave, NumeroDaNota(nota), nota.XMLOriginal());
      registrado = true;
      nfe.NotasFiscais().GravarXML(pedido);
      return true;
    };
    r = EmissorArquivo::EsperarEnvio(espera, enviar, kSondagensEnvioUni, kIntervaloUni, gUltimoStatusUni);
    // What came of it: authorised (also a late answer taken), refused by an
    // answer; without one the key stays sent without an answer.
    if (!r.HasError) {
      // This also covers success found by a query instead of a new post.
      envios.Resolver(chave, u'A');
      // Loading can leave the list empty, so the count is tested before the first note is read.
      if (nfe.NotasFiscais().Count() > 0)
        fAvisoAutorizado = EmissorComum::AvisoDeOutroTexto(nfe.NotasFiscais().Items(0).XMLOriginal(), xmlDaTentativa);
    } else if (registrado && !pendente && r.Mensage != espera.tempoExcedido && gUltimoStatusUni != 204) {
      // A duplicate (204) holds this key at the authority: it stays to be
      // asked for (the caller's VerificarNFe).  A 539 takes the number for
      // good; when the key the authority holds it under is one this number
      // went under, that one is asked for and taken.
      envios.Resolver(chave, gUltimoStatusUni == 539 ? u'D' : u'R');
      if (gUltimoStatusUni == 539) {
        for (const TEnvioNFe& anterior : envios.DoNumero(numero)) {
          // Unlike the loop before the send, this one also asks for keys marked N or D: the 539
          // shows that another key holds the number, so an earlier "not there" is worth asking
          // again.
          if (anterior.Chave == chave || anterior.Situacao == u'R') continue;
          const TReturnBoolean situacao = ConsultarSituacao(anterior.Chave);
          // A key that is not authorised, or gets no answer, does not end the search. If none
          // fits, the 539 refusal in r is what the caller receives.
          if (!situacao.Value) continue;
          envios.TrocarChaveMovimentacao(chave, anterior.Chave);
          fAvisoAutorizado = EmissorComum::AvisoDeOutroTexto(nfe.NotasFiscais().Items(0).XMLOriginal(), xmlDaTentativa);
          return situacao;
        }
      }
    }
  } catch (const std::exception& e) {
    // Whatever was thrown leaves as Exception with its message, so callers have one type to catch.
    throw Exception(MensagemDe(e));
  }
  return r;
}

// Speaks of the latest Enviar only; the next Enviar or GetInstance clears it.
bool TEmissorUniNFe::DuplicidadeNFe() { return gUltimoStatusUni == 204; }

// ---- events ----

TReturnInteger TEmissorUniNFe::CancelarNFe(const QString& motivo) { return EnviarEvento(true, 1, motivo); }

// The sequence comes from the caller and becomes part of the event's identity, so each further
// letter of a note needs its own number.
TReturnInteger TEmissorUniNFe::CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) {
  return EnviarEvento(false, nSeqEvento, texto);
}

// Prepares the request, the file names and a set of callbacks, then leaves the order of the steps
// to EnviarEventoRegistrado. The callbacks return codes: a positive one is a cStat, 0 means not
// registered and -1 means unknown.
TReturnInteger TEmissorUniNFe::EnviarEvento(bool cancelamento, int nSeqEvento, const QString& texto) {
  TReturnInteger r;
  r.Value = -1;
  r.Mensage = QStringLiteral("Erro desconhecido");
  TVOZaNFe& nfe = GetVOZaNFe();
  const int notas = nfe.NotasFiscais().Count();
  // A note whose key cannot name the exchange files counts as none.
  const int validas = notas == 1 && EmissorArquivo::ChaveValida(nfe.NotasFiscais().Items(0).NumID()) ? 1 : 0;
  // The check gets 0 for a single note with an unusable key and the true count otherwise: three
  // loaded notes give 3, so it can tell none from several.
  const QString falha = cancelamento ? EmissorArquivo::ChecarCancelamento(notas == 1 ? validas : notas, texto)
                                     : EmissorArquivo::ChecarCartaCorrecao(notas == 1 ? validas : notas, nSeqEvento, texto);
  if (!falha.isEmpty()) {
    r.Mensage = falha;
    return r;
  }
  EmissorArquivo::TStatusOperacao status(nfe);
  try {
    status.Mostrar(cancelamento ? stNFeCancelamento : stNFeCCe);
    // This reference serves only until the request lines are built. The situation query made later
    // may clear the list it points into.
    NotaFiscal& nota = nfe.NotasFiscais().Items(0);
    const QString chave = nota.NumID();
    const QString sub = SubPasta(nota.NFe().Ide.dEmi.date());
    const int lote = ProximoLote();
    // Two digits for file names and the event Id, so 3 becomes 03, while the nSeqEvento tag
    // carries the plain 3.
    const QString seq = QStringLiteral("%1").arg(cancelamento ? 1 : nSeqEvento, 2, 10, QLatin1Char('0'));
    const QString tipo = cancelamento ? QStringLiteral("110111") : QStringLiteral("110110");
    // The names of the exchange: key + "-env-canc" or key + "-" + seq + "-env-cce".
    const QString nome = cancelamento ? chave : chave + QLatin1Char('-') + seq;
    const QString sufixo = cancelamento ? QStringLiteral("canc") : QStringLiteral("cce");
    const QString pedido = Caminho(Empresa.Enviar, nome + QStringLiteral("-env-") + sufixo + QStringLiteral(".xml"));
    // The same names CaminhoArquivoPelaChave builds: a cancellation ends in _110111_01, a
    // correction letter only in its sequence such as _02.
    const QString sucesso =
        Caminho(Empresa.Enviadas, sub + QLatin1Char('/') + chave +
                                      (cancelamento ? QStringLiteral("_110111_01") : QLatin1Char('_') + seq) +
                                      QStringLiteral("-procEventoNFe.xml"));
    const QString recusa = Caminho(Empresa.Retorno, nome + QStringLiteral("-ret-env-") + sufixo + QStringLiteral(".xml"));
    const QString copia = Caminho(Empresa.Recusadas, nome + QStringLiteral("-env-") + sufixo + QStringLiteral(".xml"));
    const QString relatorio = Caminho(Empresa.Retorno, nome + QStringLiteral("-ret-env-") + sufixo + QStringLiteral(".err"));
    QStringList linhas;
    // The Id joins "ID", the event type, the key and the sequence: 2 + 6 + 44 + 2 = 54 characters.
    // Its parts must agree with the tags that repeat them. cOrgao is the state code that opens the
    // key, such as 35.
    linhas << QStringLiteral("<envEvento versao=\"1.00\" xmlns=\"") + kNamespaceUni + QStringLiteral("\">")
           << Elemento(QStringLiteral("idLote"), QString::number(lote))
           << (cancelamento ? QStringLiteral("<evento versao=\"1.00\" xmlns=\"") + kNamespaceUni + QStringLiteral("\">")
                            : QStringLiteral("<evento versao=\"1.00\">"))
           << QStringLiteral("<infEvento Id=\"ID") + tipo + chave + seq + QStringLiteral("\">")
           << Elemento(QStringLiteral("cOrgao"), chave.left(2))
           << Elemento(QStringLiteral("tpAmb"), QString::number(Empresa.Ambiente))
           << Elemento(QStringLiteral("CNPJ"), Empresa.CNPJ) << Elemento(QStringLiteral("chNFe"), chave)
           << Elemento(QStringLiteral("dhEvento"), EmissorArquivo::DataHoraEvento(EmissorArquivo::Agora()))
           << Elemento(QStringLiteral("tpEvento"), tipo)
           << Elemento(QStringLiteral("nSeqEvento"), QString::number(cancelamento ? 1 : nSeqEvento))
           << Elemento(QStringLiteral("verEvento"), QStringLiteral("1.00"))
           << QStringLiteral("<detEvento versao=\"1.00\">");
    // A cancellation needs the protocol number of the authorisation, so the note must have been
    // loaded together with its protocol.
    if (cancelamento) {
      linhas << Elemento(QStringLiteral("descEvento"), QStringLiteral("Cancelamento"))
             << Elemento(QStringLiteral("nProt"), nota.NFe().procNFe.nProt)
             << Elemento(QStringLiteral("xJust"), EmissorArquivo::TextoEvento(texto));
    } else {
      linhas << Elemento(QStringLiteral("descEvento"), QStringLiteral("Carta de Correcao"))
             << Elemento(QStringLiteral("xCorrecao"), EmissorArquivo::TextoEvento(texto))
             << Elemento(QStringLiteral("xCondUso"), UString::RemoverAcentos(pcnEventoNFe::CondicaoUsoPadrao()));
    }
    linhas << QStringLiteral("</detEvento>") << QStringLiteral("</infEvento>") << QStringLiteral("</evento>")
           << QStringLiteral("</envEvento>");

    // Filled by position, and most of the values are strings, so two exchanged entries would still
    // compile. The callback at the end captures local variables by reference and may run only
    // while this method is active.
    EmissorArquivo::TEsperaEvento espera{
        sucesso, recusa, copia, relatorio, GruposUniNFe(false), QStringLiteral("chNFe"), chave, tipo,
        cancelamento ? QStringLiteral("CANCELAMENTO HOMOLOGADO") : QString::fromUtf8("Carta de correção HOMOLOGADA"),
        cancelamento ? QStringLiteral("CANCELAMENTO RECUSADO") : QString::fromUtf8("Carta de correção RECUSADA"),
        cancelamento ? QStringLiteral("Erro ao Enviar Cancelamento") : QString::fromUtf8("Erro ao Enviar Carta de correção"),
        cancelamento ? QStringLiteral("Cancelamento") : QString::fromUtf8("Carta de Correção"),
        cancelamento ? QStringLiteral("ERRO AO TENTAR CANCELAR: Tempo de resposta excedido.")
                     : QString::fromUtf8("ERRO AO TENTAR GERAR CARTA DE CORREÇÃO: Tempo de resposta excedido."),
        [&](const QString& arquivo) {
          GravarLote(lote);
          LerArquivoEvento(arquivo);
        }};
    // A cancellation always uses 1, whatever sequence was passed in.
    const int numero = cancelamento ? 1 : nSeqEvento;
    const int codigo = cancelamento ? kEventoCancelamento : kEventoCartaCorrecao;
    // Holds the requested text for now; Tomar replaces it with the text actually registered.
    fTextoEvento = texto;
    fSeqEvento = numero;
    TEventosNFe eventos(Conector());
    // Reads the store anew at each call, since the file may appear during the wait. The result is
    // empty unless the event matches key, type and sequence.
    auto noArquivo = [&] {
      return EmissorArquivo::EventoRegistrado(QString::fromUtf8(LerArquivoExterno(sucesso)), chave, tipo, numero);
    };
    TPassosEvento passos;
    // An earlier request's late answer in the store: taken, nothing written.
    passos.JaRespondido = [&] {
      // A matching file counts as registered and is reported as 135; the real code is read from
      // the file in Tomar.
      return ExisteUni(sucesso) && !noArquivo().isEmpty() ? 135 : 0;
    };
    // The key's situation asked for the event: registered, its processed
    // event then in the store.
    passos.NaSefaz = [&](QString&) {
      // Codes of 0 or less, and those ConsultaSemSituacao recognises, say nothing about the event.
      // They become -1, unknown, which must not be confused with 0, not registered.
      ConsultarSituacao(chave);
      if (fSituacaoConsultada <= 0 || EmissorComum::ConsultaSemSituacao(fSituacaoConsultada)) return -1;
      // The query deletes the old answer before asking, so the file read here belongs to the query
      // just made.
      const QString evento = EmissorArquivo::EventoRegistrado(
          QString::fromUtf8(LerArquivoExterno(Caminho(Empresa.Retorno, chave + QStringLiteral("-sit.xml")))), chave, tipo,
          numero);
      if (evento.isEmpty()) return 0;
      // UniNFe's store had no file of it: the one the authority holds goes
      // there (nothing UniNFe wrote is touched).
      if (!QFileInfo::exists(sucesso)) {
        QDir().mkpath(QFileInfo(sucesso).path());
        GravarArquivoInteiro(sucesso, evento.toUtf8());
      }
      return EmissorArquivo::CampoDoEvento(evento, QStringLiteral("cStat")).toInt();
    };
    passos.Enviar = [&](QString&) {
      // The result goes into the outer r, which Recusado hands back later, so the authority's
      // message reaches the caller.
      r = EmissorArquivo::EsperarEvento(espera, [&] { GravarPedido(pedido, linhas); }, kSondagensUni, kIntervaloUni);
      if (!r.HasError) return 135;
      // A timeout is recognised by its text and becomes -1, so the event stays pending. A refusal
      // passes on its code, such as 573, and an error without a code becomes 0.
      if (r.Mensage == espera.tempoExcedido) return -1;
      return r.Value > 0 ? r.Value : 0;
    };
    // 135 and 136 are registered events, with and without a link to the note; 155 is a
    // cancellation accepted after the deadline.
    passos.Registra = [](int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; };
    // 573 is a duplicate event and 218 a note already cancelled. The latter says nothing about a
    // correction letter, so it counts for cancellations only.
    passos.JaExiste = [cancelamento](int cStat) { return cStat == 573 || (cancelamento && cStat == 218); };
    // No answer: the event stays pending, asked for before anything goes.
    passos.ConsultarPerdida = false;
    // The event registered in the store (the answer, an earlier request's
    // late answer, or one the situation query found): taken, its text the
    // one kept.
    passos.Tomar = [&](int, const QString&) {
      // Prefers the matching event and falls back on the whole file, so the fields below can still
      // be read when no match is found.
      const QString tido = noArquivo();
      const QString evento = tido.isEmpty() ? QString::fromUtf8(LerArquivoExterno(sucesso)) : tido;
      LerArquivoEvento(sucesso);
      // The registered text may differ from the one typed now, as an earlier request may have been
      // the one accepted.
      fTextoEvento = EmissorArquivo::CampoDoEvento(evento, cancelamento ? QStringLiteral("xJust") : QStringLiteral("xCorrecao"));
      TReturnInteger ok;
      ok.HasError = false;
      // The code comes from the event itself, so a 155 is not flattened into the 135 that stands
      // for success elsewhere.
      ok.Value = EmissorArquivo::CampoDoEvento(evento, QStringLiteral("cStat")).toInt();
      ok.Mensage = espera.homologado;
      return TEventoTomado{fTextoEvento, EmissorArquivo::CampoDoEvento(evento, QStringLiteral("nProt")), evento, ok};
    };
    const QString qual = cancelamento ? QStringLiteral("o cancelamento") : QString::fromUtf8("a carta de correção %1").arg(numero);
    passos.SemResposta = [&](const QString&) {
      TReturnInteger f;
      f.Value = -1;
      f.Mensage = QString::fromUtf8("Não se sabe o que a SEFAZ tem sobre %1 da chave %2, enviado antes sem resposta: "
                                    "nada foi enviado de novo e o evento continua pendente. Tente outra vez em alguns "
                                    "minutos.")
                      .arg(qual, chave);
      return f;
    };
    passos.Recusado = [&](int, const QString&) { return r; };
    // The leading :: selects the free function. It runs the callbacks before returning, while the
    // locals they refer to still exist.
    return ::EnviarEventoRegistrado(eventos, chave, codigo, numero, texto, passos);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// ---- voiding, status, situation ----

TReturnBoolean TEmissorUniNFe::InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo,
                                                   int ASerie, int ANumeroInicial, int ANumeroFinal) {
  TReturnBoolean r;
  // An empty message means that the data passed the check; otherwise the method returns before any
  // file is touched.
  r.Mensage = EmissorArquivo::ChecarInutilizacao(ACNPJ, AJustificativa, AModelo, ASerie, ANumeroInicial, ANumeroFinal);
  if (!r.Mensage.isEmpty()) return r;
  EmissorArquivo::TStatusOperacao status(GetVOZaNFe());
  try {
    status.Mostrar(stNFeInutilizacao);
    const QString cnpj = EmissorArquivo::CnpjLimpo(ACNPJ);
    // Taken once, so that the id, the folder and the year in the request agree even when the call
    // runs across midnight at the turn of the year.
    const QDateTime agora = EmissorArquivo::Agora();
    const QString id = EmissorArquivo::IdInutilizacao(cnpj, agora, AModelo, ASerie, ANumeroInicial, ANumeroFinal);
    // A range of numbers has no issue date, so the folder follows today's date.
    const QString sucesso =
        Caminho(Empresa.Enviadas, SubPasta(agora.date()) + QLatin1Char('/') + id + QStringLiteral("-procInutNFe.xml"));
    const QString recusa = Caminho(Empresa.Retorno, id + QStringLiteral("-inu.xml"));
    const QString copia = Caminho(Empresa.Recusadas, id + QStringLiteral("-ped-inu.xml"));
    const QString relatorio = Caminho(Empresa.Retorno, id + QStringLiteral("-inu.err"));
    // Old answers under this id would end the wait at the first poll. The success file is not
    // removed: a voiding already stored is taken as the result.
    EmissorArquivo::Apagar(recusa);
    EmissorArquivo::Apagar(copia);
    EmissorArquivo::Apagar(relatorio);
    // The state code is the first two digits of the city code, and the year has two digits: 2024
    // gives 24 and 2005 gives 05. The id in infInut was built from the same cleaned CNPJ and the
    // same numbers.
    GravarPedido(Caminho(Empresa.Enviar, id + QStringLiteral("-ped-inu.xml")),
                 {QStringLiteral("<inutNFe xmlns=\"") + kNamespaceUni + QStringLiteral("\" versao=\"4.00\">"),
                  QStringLiteral("  <infInut Id=\"") + id + QStringLiteral("\">"),
                  Elemento(QStringLiteral("tpAmb"), QString::number(Empresa.Ambiente), 4),
                  Elemento(QStringLiteral("xServ"), QStringLiteral("INUTILIZAR"), 4),
                  Elemento(QStringLiteral("cUF"), Empresa.CodCidade.left(2), 4),
                  Elemento(QStringLiteral("ano"), QStringLiteral("%1").arg(agora.date().year() % 100, 2, 10, QLatin1Char('0')), 4),
                  Elemento(QStringLiteral("CNPJ"), cnpj, 4), Elemento(QStringLiteral("mod"), QString::number(AModelo), 4),
                  Elemento(QStringLiteral("serie"), QString::number(ASerie), 4),
                  Elemento(QStringLiteral("nNFIni"), QString::number(ANumeroInicial), 4),
                  Elemento(QStringLiteral("nNFFin"), QString::number(ANumeroFinal), 4),
                  Elemento(QStringLiteral("xJust"), AJustificativa, 4), QStringLiteral("  </infInut>"),
                  QStringLiteral("</inutNFe>")});
    // These fields describe the latest voiding, so they are cleared before the wait can fill them.
    fInutSemResposta = false;
    fInutProtocolo.clear();
    fInutXML.clear();
    // Returning true ends the wait, for a refusal as well as for success. The success file is
    // looked at first, then the authority's answer, then the refused copy.
    const bool respondeu = EmissorArquivo::Sondar(QStringLiteral("UniNFe"), kSondagensUni, kIntervaloUni, [&] {
      if (ExisteUni(sucesso)) {
        r.HasError = false;
        r.Value = true;
        r.Mensage.clear();
        fInutXML = QString::fromUtf8(LerArquivoExterno(sucesso));
        fInutProtocolo = EmissorArquivo::CampoDoEvento(fInutXML, QStringLiteral("nProt"));
        return true;
      }
      // The authority says the range is voided already.
      const int cStat = ExisteUni(recusa) ? LerTagRetorno(recusa, QStringLiteral("cStat")).toInt() : 0;
      // Both codes count as success, with the authority's reason as the message. The protocol
      // stays empty, as this answer is kept only as XML.
      if (cStat == 563 || cStat == 256) {
        r.HasError = false;
        r.Value = true;
        r.Mensage = QString::number(cStat) + QStringLiteral(" - ") +
                    EmissorArquivo::DecodificarEntidades(LerTagRetorno(recusa, QStringLiteral("xMotivo")));
        fInutXML = QString::fromUtf8(LerArquivoExterno(recusa));
        return true;
      }
      // Any other code, and also an answer without a readable one, ends as a refusal. r keeps the
      // state it began with and only gains the message.
      if (ExisteUni(recusa)) {
        r.Mensage = QString::fromUtf8("Inutilização RECUSADA") + QStringLiteral("\r\n") +
                    EmissorArquivo::DecodificarEntidades(LerTagRetorno(recusa, QStringLiteral("xMotivo")));
        return true;
      }
      // Looked at last, so an answer from the authority wins over the bare copy. The details come
      // from the report file and are shown to the user at once.
      if (ExisteUni(copia)) {
        r.Mensage = QString::fromUtf8("Erro ao Enviar Inutilização");
        Mensagem(EmissorArquivo::LerTextoResposta(relatorio), QString::fromUtf8("Inutilização"), MB::OK | MB::ICONERROR);
        return true;
      }
      return false;
    });
    if (!respondeu) {
      // Separates "no answer" from a refusal: after a timeout the range may still have been
      // voided.
      fInutSemResposta = true;
      r.Mensage = QString::fromUtf8("ERRO AO TENTAR INUTILIZAR SEQUÊNCIA: Tempo de resposta excedido.");
    }
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

TReturnBoolean TEmissorUniNFe::ConsultaServico() {
  TReturnBoolean r;
  EmissorArquivo::TStatusOperacao status(GetVOZaNFe());
  try {
    status.Mostrar(stNFeStatusServico);
    // The stamp of the current time is passed along with the request, since a status query has no
    // key to identify it. The state code again comes from the city code.
    r = EmissorArquivo::ConsultarStatus(
        EmissorArquivo::Carimbo(EmissorArquivo::Agora()),
        {QStringLiteral("<consStatServ versao=\"4.00\" xmlns=\"") + kNamespaceUni + QStringLiteral("\">"),
         Elemento(QStringLiteral("tpAmb"), QString::number(Empresa.Ambiente), 2),
         Elemento(QStringLiteral("cUF"), Empresa.CodCidade.left(2), 2), Elemento(QStringLiteral("tpEmis"), QStringLiteral("1"), 2),
         Elemento(QStringLiteral("xServ"), QStringLiteral("STATUS"), 2), QStringLiteral("</consStatServ>")},
        GruposUniNFe(false), kSondagensUni, kIntervaloUni);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// Supplies only the query; what is done with the loaded note and the answer lies in
// VerificarNotaCarregada.
TReturnBoolean TEmissorUniNFe::VerificarNFe() {
  return VerificarNotaCarregada([this](const QString& chave) { return ConsultarSituacao(chave); });
}

// Turns a query's result into the answer "nothing was sent". It relies on fSituacaoConsultada and
// so must be called straight after the query it describes.
TReturnBoolean TEmissorUniNFe::SemEnvio(const QString& chave, const TReturnBoolean& situacao) const {
  TReturnBoolean r = situacao;
  r.Value = false;
  r.HasError = true;
  // This is the opening of the message ConsultarSituacao gives when the posted text cannot be
  // loaded. It already tells the user what to do; changing the wording there means changing it
  // here.
  if (situacao.Mensage.startsWith(QStringLiteral("O documento "))) return r;
  // A negative code means that no answer came, and the query's own message is added if there is
  // one. A message starting with "A chave " passes unchanged, and any other code, such as 101, is
  // explained by SituacaoSemAutorizacao.
  r.Mensage = fSituacaoConsultada < 0
                  ? QString::fromUtf8("Sem resposta do UniNFe à consulta da chave %1, enviada antes sem resposta: "
                                      "nada foi enviado de novo. Tente outra vez em alguns minutos.")
                            .arg(chave) +
                        (situacao.Mensage.isEmpty() ? QString() : QStringLiteral("\r") + situacao.Mensage)
              : situacao.Mensage.startsWith(QStringLiteral("A chave "))
                  ? situacao.Mensage
                  : EmissorComum::SituacaoSemAutorizacao(chave, fSituacaoConsultada, situacao.Mensage);
  return r;
}

// Asks the authority about one key and, when it is authorised, brings the signed document into the
// store. Callers read the outcome from fSituacaoConsultada as well as from the result, and may
// find another text of the note loaded afterwards.
TReturnBoolean TEmissorUniNFe::ConsultarSituacao(const QString& chave) {
  TReturnBoolean r;
  TVOZaNFe& nfe = GetVOZaNFe();
  // -1 stands until an answer is read, so an early return, a timeout or an error report counts as
  // unknown.
  fSituacaoConsultada = -1;
  TEnviosNFe envios(Conector());
  // A key this program posted is asked for with the text it posted (its
  // last one); the protocol falls on the text the authority holds.
  const QString registrado = envios.Texto(chave);
  // Loads the posted text unless exactly that note is already loaded. With no recorded text, the
  // note the caller loaded is used instead.
  if (!registrado.isEmpty() && (nfe.NotasFiscais().Count() != 1 || nfe.NotasFiscais().Items(0).NumID() != chave ||
                                nfe.NotasFiscais().Items(0).XMLOriginal() != registrado)) {
    nfe.NotasFiscais().Clear();
    // The text must load and give the same key; otherwise the protocol would be joined to a
    // different document.
    if (!nfe.NotasFiscais().LoadFromString(registrado, false) || nfe.NotasFiscais().Items(0).NumID() != chave) {
      nfe.NotasFiscais().Clear();
      r.Mensage = QStringLiteral("O documento enviado com a chave %1 não foi guardado; consulte a chave na SEFAZ "
                                 "antes de continuar.")
                      .arg(chave);
      // 0 marks a missing text, as opposed to the -1 of a missing answer. Neither is 217, so
      // Enviar does not send after it.
      fSituacaoConsultada = 0;
      return r;
    }
  }
  if (nfe.NotasFiscais().Count() != 1 || nfe.NotasFiscais().Items(0).NumID() != chave) {
    r.Mensage = QStringLiteral("Informe uma NFe para verificar");
    return r;
  }
  EmissorArquivo::TStatusOperacao status(nfe);
  try {
    status.Mostrar(stNFeConsulta);
    const QString resposta = Caminho(Empresa.Retorno, chave + QStringLiteral("-sit.xml"));
    const QString relatorio = Caminho(Empresa.Retorno, chave + QStringLiteral("-sit.err"));
    // An answer left from an earlier query would be read at the first poll as if it were the
    // current situation.
    EmissorArquivo::Apagar(resposta);
    EmissorArquivo::Apagar(relatorio);
    GravarPedido(Caminho(Empresa.Enviar, chave + QStringLiteral("-ped-sit.xml")),
                 {QStringLiteral("<consSitNFe xmlns=\"") + kNamespaceUni + QStringLiteral("\" versao=\"4.00\">"),
                  Elemento(QStringLiteral("tpAmb"), QString::number(Empresa.Ambiente), 4),
                  Elemento(QStringLiteral("xServ"), QStringLiteral("CONSULTAR"), 4),
                  Elemento(QStringLiteral("tpEmis"), TipoEmissaoToStr(nfe.NotasFiscais().Items(0).NFe().Ide.tpEmis), 4),
                  Elemento(QStringLiteral("chNFe"), chave, 4), QStringLiteral("</consSitNFe>")});
    const bool respondeu = EmissorArquivo::Sondar(QStringLiteral("UniNFe"), kSondagensUni, kIntervaloUni, [&] {
      if (ExisteUni(resposta)) {
        status.Mostrar(stNFeRetRecepcao);
        const QString cStat = LerTagRetorno(resposta, QStringLiteral("cStat"), true);
        r.Mensage = LerTagRetorno(resposta, QStringLiteral("xMotivo"), true);
        // Only 100 counts as authorised. A 101, for example, returns an error with 101 left in
        // fSituacaoConsultada for the caller to judge.
        r.Value = cStat == QLatin1String("100");
        r.HasError = !r.Value;
        fSituacaoConsultada = cStat.toInt();
        if (!r.Value) {
          // What the authority holds settles a key posted without an answer.
          if (fSituacaoConsultada == 217 && envios.NumeroComprometido(chave)) envios.Resolver(chave, u'N');
          return true;
        }
        const EmissorArquivo::TAutorizada a = TomarDaUniNFe(
            nfe, envios, chave,
            Caminho(Empresa.Enviadas, SubPasta(nfe.NotasFiscais().Items(0).NFe().Ide.dEmi.date()) + QLatin1Char('/')),
            EmissorArquivo::LerProtocoloArquivo(resposta, QStringLiteral("protNFe"), QStringLiteral("chNFe")), false);
        // Authorised, but no signed copy was found: the result is an error while
        // fSituacaoConsultada stays at 100. As that is not 217, Enviar will not send the key
        // again.
        if (a.processada.isEmpty()) {
          r.Value = false;
          r.HasError = true;
          r.Mensage = a.erro;
        }
        return true;
      }
      // UniNFe reported an error instead of an answer. The wait ends, but the code stays -1,
      // because this says nothing about what the authority holds.
      if (ExisteUni(relatorio)) {
        r.Mensage =
            QStringLiteral("Erro ao Consultar NFe") + QStringLiteral("\r\n") + EmissorArquivo::LerTextoResposta(relatorio);
        return true;
      }
      return false;
    });
    // A report or a refusal has already set its own message, so the timeout text is used only when
    // neither file appeared.
    if (!respondeu) r.Mensage = QStringLiteral("ERRO AO TENTAR VERIFICAR NFE: Tempo de resposta excedido.");
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}
