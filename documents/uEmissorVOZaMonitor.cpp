/*
 * Carries out NF-e operations by exchanging files with a separate monitor program: a command text
 * is written to the Empresa.Enviar folder and the answer is polled for in Empresa.Retorno, then
 * read as INI sections. GetInstance configures the shared object first, because the folders, the
 * loaded note and the web service settings that the operations use all come from it. Sending and
 * events also go through a store of attempts, so that a key or event left without an answer is
 * asked for before it goes out again. Two status values steer this: gUltimoStatusMon holds the
 * last send's code and fSituacaoConsultada the last query's, and each must be read before the next
 * operation replaces it.
 */
#include "documents/uEmissorVOZaMonitor.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeEnvEvento.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnEnvEventoNFe.h"
#include "dfe/uValidarChave.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"
#include "shell/UArquivoIni.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace {

using EmissorArquivo::Caminho;

// Stays 0 when a send gets no answer or an error text, because LerEnvio writes it only from a
// readable status. It lives outside the class, so it is shared by whatever uses this transport.
int gUltimoStatusMon = 0;

using EmissorMonitor::kIntervalo;
using EmissorMonitor::kSondagens;
using EmissorMonitor::kSondagensEnvio;
using TRespostaMon = EmissorMonitor::TResposta;
// Counted in characters, not bytes, since it is applied with QString::left.
constexpr int kMaiorValorIniMon = 100000;

QString AspasMon(const QString& valor) { return EmissorMonitor::Aspas(valor); }
int NumeroMon(const QString& texto) { return EmissorMonitor::Numero(texto); }

TReturnInteger FalhaEventoMon(const QString& mensagem) { return EmissorComum::FalhaInteira(mensagem); }

}  // namespace

// ---- the INI answer ----

TMyIniFile::TMyIniFile(const QString& arquivo) : fIni(std::make_unique<TArquivoIni>(arquivo)) {}
// std::unique_ptr can destroy only a complete type, so the destructor is defined here, where the
// INI class is known.
TMyIniFile::~TMyIniFile() = default;

QString TMyIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const {
  return fIni->LerTexto(Section, Ident, Default);
}

// Text beyond the limit is cut without notice. DownloadNFe reads a whole XML document through this
// method, so the limit also bounds the size of a document that can be downloaded intact.
QString TMyIniFile::ReadBigIniString(const QString& Section, const QString& Ident, const QString& Default) const {
  return fIni->LerTexto(Section, Ident, Default).left(kMaiorValorIniMon);
}

// ---- configuration ----

TEmissorNFe& TEmissorVOZaMonitor::GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector,
                                              uEmissorNFe::TTipoOperacao TipoOperacao) {
  // Instancia() gives the pointer itself by reference, so the first call creates the object and
  // later calls reconfigure that same one. References handed out earlier therefore see the new
  // configuration too.
  if (!Instancia()) Instancia() = new TEmissorVOZaMonitor();
  TEmissorNFe& e = *Instancia();
  // An instance asked for only to send e-mail is configured without the folder check, so missing
  // folders do not stop it.
  if (TipoOperacao != uEmissorNFe::toEnvioEmail)
    EmissorComum::ChecarPastasMonitor(Conector, {QStringLiteral("Informe a pasta para armazenar as NFe enviadas."),
                                                 QStringLiteral("Informe a pasta dos schemas da NFe."), QString(), QString()});
  // C++ lets a derived class reach an inherited protected member only through its own type. Taking
  // the member pointer through TEmissorVOZaMonitor satisfies that rule, and the pointer can then
  // be applied to the base class reference.
  const auto configurar = &TEmissorVOZaMonitor::Configurar;
  (e.*configurar)(TipoVenda, Conector, TipoOperacao);
  // Without this, DuplicidadeNFe could still report a duplicate that belongs to a document sent
  // under the previous configuration.
  gUltimoStatusMon = 0;
  // The model just configured, told to the monitor (its answer is not awaited).
  if (EmissorArquivo::PastaExiste(Empresa.Enviar)) {
    // An answer from an earlier configuration would otherwise stay in the folder, since nothing
    // here reads or deletes it afterwards.
    EmissorArquivo::Apagar(Caminho(Empresa.Retorno, QStringLiteral("Modelo-resp.txt")));
    // Two models are told apart: moNFCe selects 65 and every other value falls to 55.
    const bool nfce = e.GetVOZaNFe().Configuracoes().Geral().ModeloDF == moNFCe;
    GravarArquivoInteiro(Caminho(Empresa.Enviar, QStringLiteral("Modelo.txt")),
                         nfce ? QByteArrayLiteral("NFe.SetModeloDF(65)\r\n") : QByteArrayLiteral("NFe.SetModeloDF(55)\r\n"));
  }
  return e;
}

// ---- commands ----

namespace EmissorMonitor {

// Makes a value fit to be one quoted argument of a one-line command. A quote inside it would end
// the argument early and a line break would end the command, so each becomes a space and the
// length of the text is kept: a"b goes out as "a b".
QString Aspas(const QString& valor) {
  QString v = valor;
  for (QChar& c : v)
    if (c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return QLatin1Char('"') + v + QLatin1Char('"');
}

// Text that is empty or not a number gives 0, so a missing CStat key reads as 0 and matches none
// of the codes tested here. Surrounding spaces do not matter: " 135 " gives 135.
int Numero(const QString& texto) { return texto.trimmed().toInt(); }

namespace {

// Pairs an answer with its command by name: the command X.txt is answered in X-resp.txt. The same
// name must therefore be used on both sides of an exchange.
QString ArquivoResposta(const QString& nome) { return Caminho(Empresa.Retorno, nome + QStringLiteral("-resp.txt")); }

// The answer file that has come, read whole and deleted.
TRespostaMon LerResposta(const QString& resposta, QStringList& sRetorno) {
  TRespostaMon r;
  r.chegou = true;
  r.texto = EmissorArquivo::LerTextoResposta(resposta);
  // Replaced only when an answer has come; after a timeout the caller's list still holds the lines
  // of the exchange before it.
  sRetorno = r.texto.split(QRegularExpression(QStringLiteral("\r\n|\n")));
  // The mark counts wherever it stands in the text, not only at the beginning.
  r.erro = r.texto.contains(QStringLiteral("ERRO:"));
  // Built while the file still exists, before the deletion below. For an error text ini stays
  // null, so callers must test chegou and erro, in that order, before they dereference it.
  if (!r.erro) r.ini = std::make_unique<TMyIniFile>(resposta);
  EmissorArquivo::Apagar(resposta);
  return r;
}

}  // namespace

// Runs one exchange: clear the old answer, write the command, poll for the file, read it. A
// timeout returns a default answer with chegou false and does not withdraw the command, so the
// monitor may still carry it out later.
TRespostaMon Executar(const QString& nome, const QString& comando, int vezes, QStringList& sRetorno) {
  const QString resposta = ArquivoResposta(nome);
  // Must come before the command is written: a leftover answer of the same name would satisfy the
  // first poll and be taken as the reply to this command.
  EmissorArquivo::Apagar(resposta);
  // The command is converted to ANSI, unlike the event request files, which are written in UTF-8.
  GravarArquivoInteiro(Caminho(Empresa.Enviar, nome + QStringLiteral(".txt")), TextoParaAnsi(comando + QStringLiteral("\r\n")));
  const bool chegou = EmissorArquivo::Sondar(QStringLiteral("VOZaMonitor"), vezes, kIntervalo,
                                             [&] { return QFileInfo(resposta).isFile(); });
  // An answer that arrives after the wait stays in the folder. EnviarDocumento reads it on the
  // next attempt with the same name, while a direct call to Executar discards it.
  return chegou ? LerResposta(resposta, sRetorno) : TRespostaMon{};
}

// Differs from Executar in that an unread answer is used instead of being deleted. A second send
// of the same document can thus collect the result of the first without posting it again.
TRespostaMon EnviarDocumento(const QString& nome, const std::function<void()>& gravar, const QString& comando,
                             QStringList& sRetorno) {
  // An answer is deleted once read: one still there answers an earlier
  // send whose wait ended first.
  const QString resposta = ArquivoResposta(nome);
  // Returns before gravar runs, so no new attempt is recorded and the document file is left as the
  // earlier send had it.
  if (QFileInfo(resposta).isFile()) return LerResposta(resposta, sRetorno);
  // The document has to be on disk before the command that names it appears, since the monitor may
  // act on the command at once.
  gravar();
  return Executar(nome, comando, kSondagensEnvio, sRetorno);
}

// Looks through the situation answer for the first event of this type and sequence that the
// authority registered. Entries with other codes are passed over, so a refused attempt listed
// before the accepted one does not hide it. When none matches, the result has cStat 0, which
// NaSefaz reads as not listed.
TEventoLido EventoDaSituacao(const TMyIniFile& ini, int tipo, int seq) {
  for (int i = 1; i <= 999; ++i) {
    // The number is padded to three digits: 1 gives EVENTO001 and 12 gives EVENTO012.
    const QString secao = QStringLiteral("EVENTO%1").arg(i, 3, 10, QLatin1Char('0'));
    const QString tp = ini.ReadString(secao, QStringLiteral("tpEvento"));
    // Sections are taken to be numbered without gaps: the first one without tpEvento ends the
    // search, even if later ones exist.
    if (tp.trimmed().isEmpty()) break;
    const int cStat = Numero(ini.ReadString(secao, QStringLiteral("CStat")));
    if (Numero(tp) != tipo || Numero(ini.ReadString(secao, QStringLiteral("nSeqEvento"))) != seq ||
        (cStat != 135 && cStat != 136 && cStat != 155))
      continue;
    TEventoLido e;
    e.cStat = cStat;
    e.xMotivo = ini.ReadString(secao, QStringLiteral("XMotivo"));
    e.nProt = ini.ReadString(secao, QStringLiteral("nProt")).trimmed();
    // The text sits in a different field by type: 110110, the correction letter, has xCorrecao and
    // the others are read from xJust. Entities are decoded so that the text can be compared and
    // stored as it was typed.
    e.texto = EmissorArquivo::DecodificarEntidades(
        ini.ReadString(secao, tipo == 110110 ? QStringLiteral("xCorrecao") : QStringLiteral("xJust")));
    e.arquivo = ini.ReadString(secao, QStringLiteral("Arquivo")).trimmed();
    return e;
  }
  return TEventoLido{};
}

namespace {

// What the transport's steps make of the monitor's exchange; lido gets the
// text and protocol of the event taken.
struct TLidoDoMonitor {
  QString texto;  // the text registered under the number
  QString nProt;  // the protocol the answer or the query gave
};

// Builds the steps that the event store runs. NaSefaz or Enviar fills lido and Tomar reads it
// afterwards, so the order of the steps matters. Most of the lambdas hold ev, sRetorno and lido by
// reference: these must outlive the returned object, and both callers keep them alive until the
// store call returns.
TPassosEvento PassosDoMonitor(const TEventoMonitor& ev, QStringList& sRetorno, TLidoDoMonitor& lido) {
  TPassosEvento p;
  // The situation query: the event taken when listed as registered.
  p.NaSefaz = [&ev, &lido](QString& motivo) {
    // The result has three meanings: -1 when the situation could not be learned, 0 when the
    // authority answered and does not list the event, and otherwise the code the event was
    // registered under. Folding -1 into 0 would make an unknown state look like an event that was
    // never registered.
    const TRespostaMon r = ev.consultar();
    if (!r.chegou) return -1;
    if (r.erro) {
      motivo = r.texto;
      return -1;
    }
    const int situacao = Numero(r.ini->ReadString(QStringLiteral("CONSULTA"), QStringLiteral("CStat")));
    motivo = r.ini->ReadString(QStringLiteral("CONSULTA"), QStringLiteral("XMotivo"));
    // A code that tells nothing about the note cannot prove that the event is absent, so it counts
    // as no answer even though the monitor did reply.
    if (situacao <= 0 || EmissorComum::ConsultaSemSituacao(situacao)) return -1;
    const TEventoLido e = EventoDaSituacao(*r.ini, ev.tipo, ev.seq);
    if (e.cStat == 0) return 0;
    // Must run before ev.tomado, which reads the event that this call loads from the file.
    ev.lerRetorno(e.arquivo);
    QString nProt, xml;
    ev.tomado(nProt, xml);
    const QString campo = ev.tipo == 110110 ? QStringLiteral("xCorrecao") : QStringLiteral("xJust");
    // The text listed by the query comes first; when it is blank, the same field is taken from the
    // event's XML. This is the text the authority holds, which may differ from the text now being
    // sent.
    lido.texto = !e.texto.trimmed().isEmpty() ? e.texto : EmissorArquivo::CampoDoEvento(xml, campo);
    lido.nProt = e.nProt;
    motivo = e.xMotivo;
    return e.cStat;
  };
  p.Enviar = [&ev, &sRetorno, &lido](QString& motivo) {
    // Set before the exchange because an accepted send registers exactly this text; the answer is
    // not read for it.
    lido.texto = ev.texto;
    // Optional: a cancellation carries everything in its command and sets no gravar, while the
    // correction letter writes its request file here.
    if (ev.gravar) ev.gravar();
    const TRespostaMon r = Executar(ev.nome, ev.comando, kSondagens, sRetorno);
    // A timeout gives -1, never a refusal, since the command may still be carried out after the
    // wait.
    if (!r.chegou) {
      motivo = ev.tempoExcedido;
      return -1;
    }
    if (r.erro) {
      // The request may have reached the authority before the failure.
      motivo = r.texto;
      return -1;
    }
    const int cStat = Numero(r.ini->ReadString(ev.secao, QStringLiteral("CStat")));
    // The reason is read from the event's own section when motivoNaSecao is set, as for the
    // correction letter, and from STATUS otherwise. The code itself comes from the event's section
    // in both cases.
    motivo = r.ini->ReadString(ev.motivoNaSecao ? ev.secao : QStringLiteral("STATUS"), QStringLiteral("XMotivo"));
    // Only a registering code loads the event file and the protocol. This test must agree with
    // Registra below: a code accepted there but not here would reach Tomar without the event of
    // this answer.
    if (cStat == 135 || cStat == 136 || (ev.aceita155 && cStat == 155)) {
      ev.lerRetorno(r.ini->ReadString(ev.secao, QStringLiteral("Arquivo")).trimmed());
      lido.nProt = r.ini->ReadString(ev.secao, QStringLiteral("nProt")).trimmed();
    }
    return cStat;
  };
  // 155 counts only when the event allows it. With aceita155 false, as for the correction letter,
  // an answer of 155 is handled as not registered.
  p.Registra = [&ev](int cStat) { return cStat == 135 || cStat == 136 || (ev.aceita155 && cStat == 155); };
  p.JaExiste = ev.jaExiste;
  p.Tomar = [&ev, &lido](int cStat, const QString&) {
    // What was taken of the event's file (the answer's or the query's); the
    // protocol the monitor said when the file gave none.
    QString nProt, xml;
    ev.tomado(nProt, xml);
    TEventoTomado t;
    t.Texto = lido.texto;
    t.Protocolo = nProt.isEmpty() ? lido.nProt : nProt;
    t.XML = xml;
    // The caller receives the registering code itself, 135 for instance, and so can tell the
    // accepted outcomes apart.
    t.Resultado.Value = cStat;
    t.Resultado.HasError = false;
    t.Resultado.Mensage = ev.homologado;
    return t;
  };
  p.SemResposta = [&ev](const QString& motivo) {
    return EmissorComum::FalhaInteira(
        (motivo.trimmed().isEmpty() ? QString() : motivo.trimmed() + QStringLiteral("\r")) +
        QString::fromUtf8("O VOZaMonitor não disse o que a SEFAZ tem sobre %1, enviado antes sem resposta: nada foi "
                          "enviado de novo e o evento continua pendente. Tente outra vez em alguns minutos.")
            .arg(ev.qual));
  };
  // Separates a failed exchange from a refusal. A negative cStat returns the plain failure with
  // its reason, such as the timeout text; zero or more puts the code in Value and the refusal
  // heading above the reason. CartaCorrecaoEletronica relies on this when it tests Value >= 0 to
  // decide whether its request file can go.
  p.Recusado = [&ev](int cStat, const QString& motivo) {
    TReturnInteger r = EmissorComum::FalhaInteira(motivo);
    if (cStat < 0) return r;
    r.Value = cStat;
    r.Mensage = ev.recusado + QStringLiteral("\r\n") + motivo;
    return r;
  };
  return p;
}

}  // namespace

// Sends an event through the store, with the monitor as transport. textoRegistrado changes only on
// success and may then differ from ev.texto, because an event found already registered brings back
// the text it was registered with.
TReturnInteger EnviarEvento(TEventosNFe& eventos, const TEventoMonitor& ev, QStringList& sRetorno,
                            QString& textoRegistrado) {
  TLidoDoMonitor lido;
  const TReturnInteger r =
      EnviarEventoRegistrado(eventos, ev.chave, ev.tipo, ev.seq, ev.texto, PassosDoMonitor(ev, sRetorno, lido));
  if (!r.HasError) textoRegistrado = lido.texto;
  return r;
}

TReturnInteger ResolverEvento(TEventosNFe& eventos, const TEventoMonitor& ev, QString& textoRegistrado) {
  QStringList linhas;
  TLidoDoMonitor lido;
  const TReturnInteger r = ResolverEventoPendente(eventos, ev.chave, ev.tipo, ev.seq, PassosDoMonitor(ev, linhas, lido));
  // Success alone is not enough here: Tomar is what puts an event's code in Value, so without a
  // positive Value lido may hold no text, and the caller's string is left as it was.
  if (!r.HasError && r.Value > 0) textoRegistrado = lido.texto;
  return r;
}

// Reduces a send's answer to authorised or not. ENVIO 100 settles it at once; with 103 the code in
// the document's section decides. For example, ENVIO 103 with 204 in that section sets
// ultimoStatus to 204 and returns false with that section's reason. A missing answer or an error
// text leaves ultimoStatus untouched, so the caller must reset it beforehand.
bool LerEnvio(const TRespostaMon& resposta, const QString& secaoDocumento, const QString& tempoExcedido, int& ultimoStatus,
              TReturnBoolean& r) {
  if (!resposta.chegou) {
    r.Mensage = tempoExcedido;
    return false;
  }
  if (resposta.erro) {
    r.Mensage = resposta.texto;
    return false;
  }
  int codigo = Numero(resposta.ini->ReadString(QStringLiteral("ENVIO"), QStringLiteral("CStat")));
  // Any other code concerns the whole send, so the reason is taken from ENVIO and the document's
  // section is not consulted.
  if (codigo != 100 && codigo != 103) {
    ultimoStatus = codigo;
    r.Mensage = resposta.ini->ReadString(QStringLiteral("ENVIO"), QStringLiteral("XMotivo"));
    return false;
  }
  // The document's own outcome is in its section of the answer.
  if (codigo == 103) codigo = Numero(resposta.ini->ReadString(secaoDocumento, QStringLiteral("CStat")));
  ultimoStatus = codigo;
  r.Value = codigo == 100;
  r.HasError = !r.Value;
  r.Mensage = resposta.ini->ReadString(secaoDocumento, QStringLiteral("XMotivo"));
  return r.Value;
}

// Same order of tests as LerEnvio, but on the CONSULTA section, where only 100 counts as
// authorised. protocolo is filled in that case alone; otherwise it keeps what the caller passed.
bool LerSituacao(const TRespostaMon& resposta, const QString& tagChave, const QString& tempoExcedido, TReturnBoolean& r,
                 EmissorArquivo::TProtocoloLido& protocolo) {
  if (!resposta.chegou) {
    r.Mensage = tempoExcedido;
    return false;
  }
  if (resposta.erro) {
    r.Mensage = resposta.texto;
    return false;
  }
  const QString secao = QStringLiteral("CONSULTA");
  r.Value = resposta.ini->ReadString(secao, QStringLiteral("CStat")) == QLatin1String("100");
  r.HasError = !r.Value;
  r.Mensage = resposta.ini->ReadString(secao, QStringLiteral("XMotivo"));
  if (r.Value) protocolo = EmissorArquivo::LerProtocoloIni(*resposta.ini, secao, tagChave);
  return r.Value;
}

}  // namespace EmissorMonitor

// Keeps the lines of the latest answer in the member sRetorno, which every exchange made through
// this method overwrites.
TRespostaMon TEmissorVOZaMonitor::Executar(const QString& nome, const QString& comando, int vezes) {
  return EmissorMonitor::Executar(nome, comando, vezes, sRetorno);
}

// Builds a request with a single event in the component's shared event object and writes it as
// UTF-8. correcao is used only for a correction letter and ignored for the other types.
void TEmissorVOZaMonitor::GravarEventoPedido(const QString& arquivo, const QString& chave, TpcnTpEvento tipo,
                                             int nSeqEvento, const QString& correcao) {
  TEventoNFe& eventos = GetVOZaNFe().EventoNFe();
  // The object is reused between calls, so without the clearing an event of an earlier request
  // would be sent again in this lot.
  eventos.Evento.Clear();
  eventos.idLote = 1;
  if (eventos.Versao.isEmpty()) eventos.Versao = QStringLiteral("1.00");
  pcnEventoNFe::TInfEvento& e = eventos.Evento.New().InfEvento;
  e.versaoEvento = QStringLiteral("1.00");
  if (tipo == teManifDestCiencia) e.SetcOrgao(91);
  // Only the value 1 selects production; any other setting produces a test request.
  e.tpAmb = Empresa.Ambiente == 1 ? taProducao : taHomologacao;
  e.chNFe = chave;
  e.CNPJ = Empresa.CNPJ;
  e.dhEvento = EmissorArquivo::Agora();
  e.tpEvento = tipo;
  e.nSeqEvento = nSeqEvento;
  if (tipo == teCCe) {
    e.detEvento.xCorrecao = correcao;
    e.detEvento.SetxCondUso(QString());
  }
  eventos.GerarXML();
  GravarArquivoInteiro(arquivo, eventos.Gerador.ArquivoFormatoXML.toUtf8());
}

// Loads the answer's event into the component, where EventoTomado finds it. The list is emptied
// first, so each early return leaves no event rather than one from an earlier answer.
void TEmissorVOZaMonitor::LerRetornoEvento(const QString& arquivo, int tipo, int seq) {
  TRetEventoNFe& retorno = GetVOZaNFe().WebServices().EnvEvento().EventoRetorno();
  retorno.retEvento.Clear();
  // The monitor names the file; it is taken only as an event answer it can
  // read that registers this event of this note.
  if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile() || GetVOZaNFe().NotasFiscais().Count() == 0) return;
  // The file may hold an event of another note, type or sequence, so its content is checked
  // against all three before it is parsed.
  const QString xml = QString::fromUtf8(LerArquivoExterno(arquivo));
  if (EmissorArquivo::EventoRegistrado(xml, GetVOZaNFe().NotasFiscais().Items(0).NumID(), QString::number(tipo), seq)
          .isEmpty())
    return;
  retorno.Leitor.Arquivo = xml;
  // The raw text of the file is kept beside the parsed fields, because that is what EventoTomado
  // hands on to be stored. A file that fails to parse empties the list again, so half-read data is
  // not taken.
  if (retorno.LerXml() && retorno.retEvento.Count() > 0)
    retorno.retEvento[0].RetInfEvento.XML = xml;
  else
    retorno.retEvento.Clear();
}

// Both results are empty when no event was accepted; Tomar then falls back to the protocol the
// monitor gave in its answer.
void TEmissorVOZaMonitor::EventoTomado(QString& nProt, QString& xml) {
  TRetEventoNFe& retorno = GetVOZaNFe().WebServices().EnvEvento().EventoRetorno();
  nProt.clear();
  xml.clear();
  if (retorno.retEvento.Count() == 0) return;
  nProt = retorno.retEvento[0].RetInfEvento.nProt;
  xml = retorno.retEvento[0].RetInfEvento.XML;
}

// Prepares what the events of the loaded note have in common; the caller adds the command, the
// section names and the messages. At least one note must be loaded, because the key is read from
// the first.
EmissorMonitor::TEventoMonitor TEmissorVOZaMonitor::EventoDaNota(int tipo, int seq, const QString& texto) {
  EmissorMonitor::TEventoMonitor ev;
  ev.chave = GetVOZaNFe().NotasFiscais().Items(0).NumID();
  ev.tipo = tipo;
  ev.seq = seq;
  ev.texto = texto;
  // Tells a refusal that means the event is already registered from a true one. 573 counts for
  // both kinds, 218 only for a cancellation: for a correction letter 218 remains an ordinary
  // refusal.
  ev.jaExiste = [tipo](int cStat) { return cStat == 573 || (tipo == kEventoCancelamento && cStat == 218); };
  ev.qual = (tipo == kEventoCancelamento ? QStringLiteral("o cancelamento")
                                         : QString::fromUtf8("a carta de correção %1").arg(seq)) +
            QStringLiteral(" da chave ") + ev.chave;
  // The closure below takes the key by value. ev is returned to the caller, so a reference into
  // this local object would no longer be valid when the query runs.
  const QString chave = ev.chave;
  ev.consultar = [this, chave] {
    // The monitor asks by the note a file holds: the stored note is put
    // there when no file is (one there is the monitor's, named as it is).
    const QString xml = Caminho(Empresa.Aguardando, chave + QStringLiteral("-nfe.xml"));
    // Remembered so that the deletion after the query touches only a file written here and leaves
    // one that was already in place.
    const bool escrito = !QFileInfo::exists(xml);
    if (escrito) GetVOZaNFe().NotasFiscais().GravarXML(xml);
    EmissorArquivo::TStatusOperacao status(GetVOZaNFe());
    status.Mostrar(stNFeConsulta);
    TRespostaMon r = Executar(chave + QStringLiteral("-ped-sit"),
                              QStringLiteral("NFE.CONSULTARNFE(") + AspasMon(xml) + QLatin1Char(')'), kSondagens);
    if (escrito) EmissorArquivo::Apagar(xml);
    return r;
  };
  ev.lerRetorno = [this, tipo, seq](const QString& arquivo) { LerRetornoEvento(arquivo, tipo, seq); };
  ev.tomado = [this](QString& nProt, QString& xml) { EventoTomado(nProt, xml); };
  return ev;
}

// Sends the first loaded note, and Value is true only once the authorised document has been
// stored. Three stages run in order: earlier keys of the same number, this key if it is still
// pending, and then the send itself. The first two can end the call without sending, either
// because an authorisation was found or because the authority's position is unknown.
TReturnBoolean TEmissorVOZaMonitor::Enviar(int, bool, bool Sincrono) {
  TReturnBoolean r;
  TVOZaNFe& nfe = GetVOZaNFe();
  if (nfe.NotasFiscais().Count() == 0 || !EmissorArquivo::ChaveValida(nfe.NotasFiscais().Items(0).NumID())) {
    r.Mensage = QString::fromUtf8("Adicione no mínimo uma NF-e");
    return r;
  }
  // A refusal of an earlier note says nothing about this one.
  gUltimoStatusMon = 0;
  fAvisoAutorizado.clear();
  EmissorArquivo::TStatusOperacao status(nfe);
  try {
    status.Mostrar(stNFeRecepcao);
    const QString chave = nfe.NotasFiscais().Items(0).NumID();
    const QString xml = Caminho(Empresa.Aguardando, chave + QStringLiteral("-nfe.xml"));
    const QString nome = chave + QStringLiteral("-nfe");
    const QString uf = nfe.Configuracoes().WebServices().UF();
    // A synchronous send is requested only if the caller asks for it and the state is not SP, GO
    // or BA. With Sincrono true and uf SP the command ends in ",1,1,0,1,0)"; with another state it
    // ends in ",1,1,0,1,1)".
    const bool sincrono =
        Sincrono && uf != QLatin1String("SP") && uf != QLatin1String("GO") && uf != QLatin1String("BA");
    TEnviosNFe envios(Conector());
    const TNumeroNFe numero = NumeroDaNota(nfe.NotasFiscais().Items(0));
    // Copied now because ConsultarSituacao may replace the loaded note with the text of another
    // attempt. It is used below to put the note back and to compare it with what was authorised.
    const QString xmlAtual = nfe.NotasFiscais().Items(0).XMLOriginal();
    const QString& xmlDaTentativa = xmlAtual;
    const auto autorizada = [&](const TReturnBoolean& resultado) {
      // At this point the loaded note may be an earlier text of the same sale, so the user is
      // warned when the authorised text is not the one just attempted. The count is tested because
      // a query can leave the list empty.
      if (nfe.NotasFiscais().Count() > 0)
        fAvisoAutorizado = EmissorComum::AvisoDeOutroTexto(nfe.NotasFiscais().Items(0).XMLOriginal(), xmlDaTentativa);
      return resultado;
    };
    // The keys this number went under before without an answer (or was
    // authorised under) are asked for first: a key never replaces an
    // earlier one of its number until the authority says what it holds.
    for (const TEnvioNFe& anterior : envios.DoNumero(numero)) {
      // Only pending (P) and authorised (A) attempts matter; those closed with N, R or D are
      // passed over. Suppose the number went out under K1 without an answer and now has key K2: K1
      // is queried first. If it is authorised, the sale's record is switched from K2 to K1 and
      // nothing is sent; on 217 the loop goes on; any other result stops the send.
      if (anterior.Chave == chave || (anterior.Situacao != u'P' && anterior.Situacao != u'A')) continue;
      const TReturnBoolean situacao = ConsultarSituacao(anterior.Chave);
      if (situacao.Value) {
        envios.TrocarChaveMovimentacao(chave, anterior.Chave);
        return autorizada(situacao);
      }
      if (fSituacaoConsultada != 217) return SemEnvio(anterior.Chave, situacao);
    }
    // This key sent before without an answer: an answer come since is read
    // (below), else the monitor is asked for the key's situation, with the
    // text that was sent, and the key goes again only when the authority
    // does not hold it.
    const bool respostaGuardada = QFileInfo(Caminho(Empresa.Retorno, nome + QStringLiteral("-resp.txt"))).isFile();
    if (!respostaGuardada && envios.Situacao(chave) == u'P') {
      const TReturnBoolean situacao = ConsultarSituacao(chave);
      if (situacao.Value) return autorizada(situacao);
      // Only 217 lets the send go on. A timeout, an error or any other situation stops here, since
      // posting the key again could collide with a document the authority holds.
      if (fSituacaoConsultada != 217) return SemEnvio(chave, situacao);
    }
    // The queries above may have loaded another text or none at all. Without this the send would
    // record and write that text instead of the note the caller prepared.
    if (nfe.NotasFiscais().Count() == 0 || nfe.NotasFiscais().Items(0).XMLOriginal() != xmlAtual) {
      nfe.NotasFiscais().Clear();
      nfe.NotasFiscais().LoadFromString(xmlAtual, false);
    }
    // If an unread answer to an earlier send is found, the preparation below is skipped altogether
    // and the code after this call handles that answer as if it had just come.
    const TRespostaMon resposta = EmissorMonitor::EnviarDocumento(
        nome,
        [&] {
          // The monitor's signed copy of an earlier text of the key stays,
          // under another name.
          EmissorArquivo::Desocupar(xml, envios.Textos(chave));
          // Recorded, and committed, before the command is written: from
          // then on the note may be at the authority.
          envios.RegistrarEnvio(chave, numero, nfe.NotasFiscais().Items(0).XMLOriginal());
          // Written after the attempt is recorded and before the command, so a stop between these
          // steps leaves at worst a pending key that the next call will query.
          nfe.NotasFiscais().GravarXML(xml);
        },
        QStringLiteral("NFE.ENVIARNFE(") + AspasMon(xml) + QStringLiteral(",1,1,0,1,") +
            (sincrono ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char(')'),
        sRetorno);
    if (EmissorMonitor::LerEnvio(resposta, QStringLiteral("NFE28"),
                                 QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido."), gUltimoStatusMon, r)) {
      // The monitor signs the file it sends in place and puts the protocol
      // in it: what is kept is the document the authority holds, signed
      // (under the protocol of the answer's section when the file holds
      // none).  Anything else keeps nothing, and the key stays pending.
      EmissorArquivo::TProtocoloLido protocolo =
          EmissorArquivo::LerProtocoloArquivo(xml, QStringLiteral("protNFe"), QStringLiteral("chNFe"));
      // The protocol in the signed file is trusted only if it carries this key. Otherwise the
      // answer's section supplies it, and when that names no key the protocol is attributed to the
      // one just sent.
      if (protocolo.chave != chave) {
        protocolo = EmissorArquivo::LerProtocoloIni(*resposta.ini, QStringLiteral("NFE28"), QStringLiteral("chNFe"));
        if (protocolo.chave.isEmpty()) protocolo.chave = chave;
      }
      const EmissorArquivo::TAutorizada a = EmissorArquivo::TomarAutorizada(
          nfe, envios, chave, protocolo, {xml}, xml, QStringLiteral("VOZaMonitor"), true);
      // An authorisation that could not be stored is reported as a failure, although the authority
      // accepted the note. The next call then queries the pending key instead of posting it again.
      if (a.processada.isEmpty()) {
        r.Value = false;
        r.HasError = true;
        r.Mensage = a.erro;
      } else {
        // The file the monitor signed is kept where it wrote it.
        EmissorArquivo::ApagarDaEstacao(xml, envios.Textos(chave));
        r = autorizada(r);
      }
    } else if (resposta.chegou && !resposta.erro && gUltimoStatusMon != 204 && envios.Situacao(chave) == u'P') {
      // A readable refusal: the key is not at the authority under this
      // post (a 539 takes its number for good).  A duplicate (204) is asked
      // for by the caller; an error text or no answer leaves it pending.
      envios.Resolver(chave, gUltimoStatusMon == 539 ? u'D' : u'R');
    }
  } catch (const std::exception& e) {
    // The operations in this class turn any std::exception into the program's own Exception, so
    // callers have one type to catch.
    throw Exception(MensagemDe(e));
  }
  return r;
}

// Explains why nothing was sent after a query that settled nothing. It reads fSituacaoConsultada,
// so it must be called right after the ConsultarSituacao whose result it receives.
TReturnBoolean TEmissorVOZaMonitor::SemEnvio(const QString& chave, const TReturnBoolean& situacao) const {
  TReturnBoolean r = situacao;
  r.Value = false;
  r.HasError = true;
  // Messages that begin this way already name the key and the problem, like the one
  // ConsultarSituacao gives when the sent text was not kept, so they pass unchanged.
  if (situacao.Mensage.startsWith(QStringLiteral("A chave ")) || situacao.Mensage.startsWith(QStringLiteral("O documento ")))
    return r;
  // A negative value means that no readable situation came, and the message speaks of the monitor;
  // from 0 upwards the text is built around the code the authority gave.
  r.Mensage = fSituacaoConsultada < 0
                  ? QString::fromUtf8("Sem resposta do VOZaMonitor à consulta da chave %1, enviada antes sem "
                                      "resposta: nada foi enviado de novo. Tente outra vez em alguns minutos.")
                            .arg(chave) +
                        (situacao.Mensage.isEmpty() ? QString() : QStringLiteral("\r") + situacao.Mensage)
                  : EmissorComum::SituacaoSemAutorizacao(chave, fSituacaoConsultada, situacao.Mensage);
  return r;
}

// Reflects the latest call to Enviar only: the code is reset at the start of each send that has a
// valid note.
bool TEmissorVOZaMonitor::DuplicidadeNFe() { return gUltimoStatusMon == 204; }

TReturnInteger TEmissorVOZaMonitor::CancelarNFe(const QString& motivo) {
  TVOZaNFe& nfe = GetVOZaNFe();
  const int notas = nfe.NotasFiscais().Count();
  QString falha = EmissorArquivo::ChecarCancelamento(notas, motivo);
  // Items(0) is read only after the first check has found nothing wrong. A note with an unusable
  // key is reported with the message for having no note, by repeating the check with a count of 0.
  if (falha.isEmpty() && !EmissorArquivo::ChaveValida(nfe.NotasFiscais().Items(0).NumID()))
    falha = EmissorArquivo::ChecarCancelamento(0, motivo);
  if (!falha.isEmpty()) return FalhaEventoMon(falha);
  EmissorArquivo::TStatusOperacao status(nfe);
  try {
    status.Mostrar(stNFeCancelamento);
    // The text without accents is what goes into both the command and the event record, so the two
    // agree.
    const QString justificativa = UString::RemoverAcentos(motivo.trimmed());
    // A cancellation uses sequence 1, which is also the number looked for when the situation query
    // lists the note's events.
    EmissorMonitor::TEventoMonitor ev = EventoDaNota(kEventoCancelamento, 1, justificativa);
    ev.nome = ev.chave + QStringLiteral("-env-canc");
    ev.comando = QStringLiteral("NFE.CANCELARNFE(") + AspasMon(ev.chave) + QLatin1Char(',') + AspasMon(justificativa) +
                 QLatin1Char(',') + AspasMon(Empresa.CNPJ) + QLatin1Char(')');
    ev.secao = QStringLiteral("CANCELAMENTO");
    ev.homologado = QStringLiteral("CANCELAMENTO HOMOLOGADO");
    ev.recusado = QStringLiteral("CANCELAMENTO RECUSADO");
    ev.tempoExcedido = QStringLiteral("ERRO AO TENTAR CANCELAR: Tempo de resposta excedido.");
    // Set before sending because EnviarEvento changes the text only on success: after a failure it
    // still holds the justification that was attempted.
    fTextoEvento = justificativa;
    fSeqEvento = 1;
    TEventosNFe eventos(Conector());
    return EmissorMonitor::EnviarEvento(eventos, ev, sRetorno, fTextoEvento);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}

// Follows the cancellation's path, with two differences: the event travels in a request file
// instead of in the command, and the sequence comes from the caller.
TReturnInteger TEmissorVOZaMonitor::CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) {
  TVOZaNFe& nfe = GetVOZaNFe();
  const int notas = nfe.NotasFiscais().Count();
  QString falha = EmissorArquivo::ChecarCartaCorrecao(notas, nSeqEvento, texto);
  if (falha.isEmpty() && !EmissorArquivo::ChaveValida(nfe.NotasFiscais().Items(0).NumID()))
    falha = EmissorArquivo::ChecarCartaCorrecao(0, nSeqEvento, texto);
  if (!falha.isEmpty()) return FalhaEventoMon(falha);
  EmissorArquivo::TStatusOperacao status(nfe);
  try {
    status.Mostrar(stNFeCCe);
    EmissorMonitor::TEventoMonitor ev = EventoDaNota(kEventoCartaCorrecao, nSeqEvento, texto);
    const QString xml = Caminho(Empresa.Aguardando, ev.chave + QStringLiteral("-env-cce.xml"));
    ev.nome = ev.chave + QStringLiteral("-env-cce");
    ev.comando = QStringLiteral("NFe.XMLEnviarEvento(") + AspasMon(xml) + QLatin1Char(')');
    const QString chave = ev.chave;
    // Runs inside the Enviar step, just before the command is written, so an event the store
    // settles by query alone creates no request file. The values are captured by copy because the
    // step runs later, from within the store.
    ev.gravar = [this, xml, chave, nSeqEvento, texto] {
      EmissorArquivo::Apagar(xml);
      GravarEventoPedido(xml, chave, teCCe, nSeqEvento, texto);
    };
    // The request holds a single event, so its outcome is in the first event section of the
    // answer.
    ev.secao = QStringLiteral("EVENTO001");
    ev.motivoNaSecao = true;
    ev.aceita155 = false;
    ev.homologado = QString::fromUtf8("Carta de correção HOMOLOGADA");
    ev.recusado = QString::fromUtf8("Carta de correção RECUSADA");
    ev.tempoExcedido = QString::fromUtf8("ERRO AO TENTAR GERAR CARTA DE CORREÇÃO: Tempo de resposta excedido.");
    // The letter taken is loaded as the note's event, as it is stored.
    const auto ler = ev.lerRetorno;
    // Wraps the reader taken from ev just above. The copy is needed because a closure that called
    // ev.lerRetorno itself would call this wrapper again without end.
    ev.lerRetorno = [this, ler](const QString& arquivo) {
      ler(arquivo);
      // A non-empty list means the base reader accepted the file as this letter; a file it
      // rejected is not loaded into the note.
      if (GetVOZaNFe().WebServices().EnvEvento().EventoRetorno().retEvento.Count() > 0) LerArquivoEvento(arquivo);
    };
    fTextoEvento = texto;
    fSeqEvento = nSeqEvento;
    TEventosNFe eventos(Conector());
    const TReturnInteger r = EmissorMonitor::EnviarEvento(eventos, ev, sRetorno, fTextoEvento);
    // The request's file is the monitor's until its answer is read.
    if (r.Value >= 0) EmissorArquivo::Apagar(xml);
    return r;
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}

// Works from the key alone, with no note loaded, and does not pass through the event store: a
// timeout leaves no pending record, and a new call sends the request again.
TReturnBoolean TEmissorVOZaMonitor::ConfirmaDestNFe(const QString& chave) {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  const TValidaChaveNFe valida(chave);
  if (valida.GetResultado().HasError || !EmissorArquivo::ChaveValida(chave)) {
    // The general message set above remains when the validator gives none, so the caller does not
    // get an empty explanation.
    if (!valida.GetResultado().Mensage.isEmpty()) r.Mensage = valida.GetResultado().Mensage;
    return r;
  }
  try {
    const QString xml = Caminho(Empresa.Aguardando, chave + QStringLiteral("-env-mdc.xml"));
    EmissorArquivo::Apagar(xml);
    GravarEventoPedido(xml, chave, teManifDestCiencia, 1, QString());
    const TRespostaMon resposta = Executar(chave + QStringLiteral("-env-mdc"),
                                        QStringLiteral("NFe.XMLEnviarEvento(") + AspasMon(xml) + QLatin1Char(')'),
                                        kSondagens);
    if (!resposta.chegou) {
      r.Mensage = QStringLiteral("ERRO AO TENTAR CONFIRMAR DESTINATARIO: Tempo de resposta excedido.");
    } else if (resposta.erro) {
      r.Mensage = resposta.texto;
    } else {
      // Only 135 is taken as success here; the other registering codes accepted for a note's
      // events are not.
      r.Value = NumeroMon(resposta.ini->ReadString(QStringLiteral("EVENTO001"), QStringLiteral("CStat"))) == 135;
      r.HasError = !r.Value;
      r.Mensage = resposta.ini->ReadString(QStringLiteral("EVENTO001"), QStringLiteral("XMotivo"));
      // Deleted only after a readable answer. After a timeout or an error text the file stays,
      // since the monitor may not have finished with it.
      EmissorArquivo::Apagar(xml);
    }
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// Value is true only for code 107; any other status comes back as an error with the authority's
// reason.
TReturnBoolean TEmissorVOZaMonitor::ConsultaServico() {
  TReturnBoolean r;
  EmissorArquivo::TStatusOperacao status(GetVOZaNFe());
  try {
    status.Mostrar(stNFeStatusServico);
    // The name is built from the current time, since no key identifies a status query; queries
    // made at different times therefore do not share an answer file.
    const TRespostaMon resposta = Executar(EmissorArquivo::Carimbo(EmissorArquivo::Agora()) + QStringLiteral("-sta"),
                                        QStringLiteral("NFE.StatusServico"), kSondagens);
    if (!resposta.chegou) {
      r.Mensage = QString::fromUtf8("ERRO AO TENTAR CONSULTAR SERVIÇO: Tempo de resposta excedido.");
    } else if (resposta.erro) {
      r.Mensage = resposta.texto;
    } else {
      r.Value = resposta.ini->ReadString(QStringLiteral("STATUS"), QStringLiteral("CStat")) == QLatin1String("107");
      r.HasError = !r.Value;
      r.Mensage = resposta.ini->ReadString(QStringLiteral("STATUS"), QStringLiteral("XMotivo"));
    }
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// Asks for the document by its key and returns the XML found in the answer. From the validation
// on, the key used is the one the validator returns, not the raw argument.
TReturnString TEmissorVOZaMonitor::DownloadNFe(const QString& chave) {
  TReturnString r;
  const TValidaChaveNFe valida(chave);
  if (valida.GetResultado().HasError || !EmissorArquivo::ChaveValida(valida.Chave())) {
    r.Mensage = valida.GetResultado().Mensage;
    return r;
  }
  try {
    // The first two digits of an access key are the state code, which the command takes as its
    // first argument: a key that starts with 35 passes "35".
    const QString k = valida.Chave();
    const TRespostaMon resposta =
        Executar(k + QStringLiteral("-ped-nfe"),
                 QStringLiteral("NFe.DistribuicaoDFePorChaveNFe(") + AspasMon(k.left(2)) + QStringLiteral(", ") +
                     AspasMon(Empresa.CNPJ) + QStringLiteral(", ") + AspasMon(k) + QLatin1Char(')'),
                 kSondagens);
    if (!resposta.chegou) {
      r.Mensage = QStringLiteral("ERRO AO TENTAR BAIXAR NFE: Tempo de resposta excedido.");
    } else if (resposta.erro) {
      r.Mensage = resposta.texto;
    } else {
      const QString cStat = resposta.ini->ReadString(QStringLiteral("DISTRIBUICAODFE"), QStringLiteral("CStat"));
      // Only 138 clears the error. Value is filled from the answer whatever the code, so callers
      // must test HasError before they use it.
      r.HasError = cStat != QLatin1String("138");
      // The XML is stored in a single INI value with its markup written as entities, so it must be
      // decoded before it can be parsed.
      r.Value = EmissorArquivo::DecodificarEntidades(
          resposta.ini->ReadBigIniString(QStringLiteral("RESNFE001"), QStringLiteral("XML")));
      r.Mensage = resposta.ini->ReadString(QStringLiteral("DISTRIBUICAODFE"), QStringLiteral("XMotivo"));
      if (cStat == QLatin1String("137")) r.Mensage += QStringLiteral(", aguarde a Sefaz liberar o documento para download.");
    }
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// Voids a range of numbers. Besides the result it leaves fInutSemResposta, fInutProtocolo and
// fInutXML for the caller, the first telling that the outcome is unknown rather than refused.
TReturnBoolean TEmissorVOZaMonitor::InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa,
                                                        int AModelo, int ASerie, int ANumeroInicial,
                                                        int ANumeroFinal) {
  TReturnBoolean r;
  r.Mensage = EmissorArquivo::ChecarInutilizacao(ACNPJ, AJustificativa, AModelo, ASerie, ANumeroInicial, ANumeroFinal);
  if (!r.Mensage.isEmpty()) return r;
  EmissorArquivo::TStatusOperacao status(GetVOZaNFe());
  try {
    status.Mostrar(stNFeInutilizacao);
    const QString cnpj = EmissorArquivo::CnpjLimpo(ACNPJ);
    // Read once, so that the id and the year in the command come from the same instant even when
    // the call runs across the turn of the year.
    const QDateTime agora = EmissorArquivo::Agora();
    const QString id = EmissorArquivo::IdInutilizacao(cnpj, agora, AModelo, ASerie, ANumeroInicial, ANumeroFinal);
    const QString sep = QStringLiteral(", ");
    // The year goes out with two digits, padded with zero: 2031 gives 31 and 2005 gives 05.
    const TRespostaMon resposta =
        Executar(id + QStringLiteral("-ped-inu"),
                 QStringLiteral("NFE.INUTILIZARNFE(") + AspasMon(cnpj) + sep + AspasMon(AJustificativa) + sep +
                     QStringLiteral("%1").arg(agora.date().year() % 100, 2, 10, QLatin1Char('0')) + sep +
                     QString::number(AModelo) + sep + QString::number(ASerie) + sep + QString::number(ANumeroInicial) +
                     sep + QString::number(ANumeroFinal) + QLatin1Char(')'),
                 kSondagens);
    // Cleared after the exchange and before its answer is examined, so a refusal does not leave
    // the protocol or document of an earlier voiding behind.
    fInutSemResposta = false;
    fInutProtocolo.clear();
    fInutXML.clear();
    // Empty without a readable answer, which also avoids using ini while it is null. An empty code
    // matches none of the accepted ones.
    const QString cStat =
        resposta.chegou && !resposta.erro ? resposta.ini->ReadString(QStringLiteral("INUTILIZACAO"), QStringLiteral("CStat"))
                                          : QString();
    if (!resposta.chegou) {
      // Its numbers stay reserved until the same range is answered.
      fInutSemResposta = true;
      r.Mensage = QString::fromUtf8("ERRO AO TENTAR INUTILIZAR SEQUÊNCIA: Tempo de resposta excedido.");
    } else if (resposta.erro) {
      // An error text may follow a request that reached the authority: the
      // numbers stay reserved as without an answer.
      fInutSemResposta = true;
      r.Mensage = resposta.texto;
    } else if (cStat == QLatin1String("102") || cStat == QLatin1String("563") || cStat == QLatin1String("256")) {
      // Voided, or the authority says the range is voided already: its
      // protocol, and the processed voiding the monitor saved, kept in the
      // store as the other transports keep theirs.
      r.HasError = false;
      r.Value = true;
      const QString secao = QStringLiteral("INUTILIZACAO");
      // For 563 and 256 the code is put before the reason, as in "563 - ...", so the user can tell
      // a range that was already voided from one voided now.
      r.Mensage = cStat == QLatin1String("102")
                      ? resposta.ini->ReadString(secao, QStringLiteral("XMotivo"))
                      : cStat + QStringLiteral(" - ") + resposta.ini->ReadString(secao, QStringLiteral("XMotivo"));
      fInutProtocolo = resposta.ini->ReadString(secao, QStringLiteral("nProt")).trimmed();
      const QString arquivo = resposta.ini->ReadString(secao, QStringLiteral("Arquivo")).trimmed();
      // Without a file the voiding still counts as done, but fInutXML stays empty and nothing is
      // written to the store.
      if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        // For the range 10 to 12 the file must contain both nNFIni 10 and nNFFin 12. Otherwise it
        // is ignored, and the protocol read from the answer is kept.
        const QString xml = QString::fromUtf8(LerArquivoExterno(arquivo));
        // Only the voiding of this range is taken.
        if (xml.contains(QStringLiteral("<nNFIni>%1</nNFIni>").arg(ANumeroInicial)) &&
            xml.contains(QStringLiteral("<nNFFin>%1</nNFFin>").arg(ANumeroFinal))) {
          fInutXML = xml;
          // The answer's protocol comes first; the one inside the document is used only when the
          // answer brought none.
          if (fInutProtocolo.isEmpty()) fInutProtocolo = EmissorArquivo::CampoDoEvento(xml, QStringLiteral("nProt"));
          const QString destino = CaminhoInutilizacao(id, AModelo);
          QDir().mkpath(QFileInfo(destino).path());
          GravarArquivoInteiro(destino, xml.toUtf8());
        }
      }
    } else {
      // A clear refusal: fInutSemResposta stays false, so the numbers are not held as awaiting an
      // answer.
      r.Mensage = QString::fromUtf8("Inutilização RECUSADA\r\n") +
                  resposta.ini->ReadString(QStringLiteral("INUTILIZACAO"), QStringLiteral("XMotivo"));
    }
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// Hands the query over as a callback, so the shared checking of the loaded note uses this
// transport to ask the authority.
TReturnBoolean TEmissorVOZaMonitor::VerificarNFe() {
  return VerificarNotaCarregada([this](const QString& chave) { return ConsultarSituacao(chave); });
}

// Asks for a key's situation and, when it is authorised, stores the document. It can replace the
// loaded note with the text recorded for the key, so a caller that needs its own note afterwards
// must reload it, as Enviar does.
TReturnBoolean TEmissorVOZaMonitor::ConsultarSituacao(const QString& chave) {
  TReturnBoolean r;
  TVOZaNFe& nfe = GetVOZaNFe();
  // Stays -1 until a readable answer comes. A 0 is set when the recorded text cannot be used, and
  // otherwise the query's code is kept. Enviar relies on this: only 217 permits a new send.
  fSituacaoConsultada = -1;
  TEnviosNFe envios(Conector());
  const QString xml = Caminho(Empresa.Aguardando, chave + QStringLiteral("-nfe.xml"));
  // The monitor asks by the document a file holds: a key this program
  // posted is asked for with the text it posted (its last one), and the
  // protocol falls on the text the authority holds.  The monitor signs the
  // file it sends in place: a file there that is not one of this station's
  // texts is the monitor's and is never deleted nor overwritten; the query
  // names it as it is.  Only when the station's own text is there, or
  // nothing, is the text sent written there again.
  const QString registrado = envios.Texto(chave);
  const QStringList textos = envios.Textos(chave);
  // A key with no recorded text is queried with the note already loaded, which the test further
  // down requires to be the only one and to have this key.
  if (!registrado.isEmpty()) {
    nfe.NotasFiscais().Clear();
    // The recorded text must load and carry the key asked for; asking with another document would
    // bring the situation of the wrong key.
    if (!nfe.NotasFiscais().LoadFromString(registrado, false) || nfe.NotasFiscais().Items(0).NumID() != chave) {
      nfe.NotasFiscais().Clear();
      fSituacaoConsultada = 0;
      r.Mensage = QStringLiteral("O documento enviado com a chave %1 não foi guardado; consulte a chave na SEFAZ "
                                 "antes de continuar.")
                      .arg(chave);
      return r;
    }
    if (!QFileInfo::exists(xml) || EmissorArquivo::DaEstacao(xml, textos)) GravarArquivoInteiro(xml, registrado.toUtf8());
  }
  if (nfe.NotasFiscais().Count() != 1 || nfe.NotasFiscais().Items(0).NumID() != chave) {
    r.Mensage = QStringLiteral("Informe uma NFe para verificar");
    return r;
  }
  EmissorArquivo::TStatusOperacao status(nfe);
  try {
    status.Mostrar(stNFeConsulta);
    const TRespostaMon resposta = Executar(chave + QStringLiteral("-ped-sit"),
                                        QStringLiteral("NFE.CONSULTARNFE(") + AspasMon(xml) + QLatin1Char(')'),
                                        kSondagens);
    EmissorArquivo::TProtocoloLido protocolo;
    const bool autorizada = EmissorMonitor::LerSituacao(
        resposta, QStringLiteral("chNFe"), QStringLiteral("ERRO AO TENTAR VERIFICAR NFE: Tempo de resposta excedido."), r,
        protocolo);
    // Kept for negative outcomes as well, because the callers decide by the code and not only by
    // Value.
    if (resposta.chegou && !resposta.erro)
      fSituacaoConsultada = NumeroMon(resposta.ini->ReadString(QStringLiteral("CONSULTA"), QStringLiteral("CStat")));
    if (!autorizada) {
      // Not at the authority: the text goes again from the note.  Any other
      // answer leaves the key's fate unknown, and the signed copy stays.
      if (fSituacaoConsultada == 217) {
        EmissorArquivo::Desocupar(xml, textos);
        // The attempt is closed with N only while it still holds its number. Closed this way, it
        // is no longer queried by Enviar, and the number can go out again.
        if (envios.NumeroComprometido(chave)) envios.Resolver(chave, u'N');
      }
      return r;
    }
    // The document kept is the monitor's signed copy of the text the
    // authority holds; without one nothing is stored and the key stays
    // pending (the copy, when it is put back, is taken at the next attempt).
    status.Mostrar(stNFeRetRecepcao);
    const EmissorArquivo::TAutorizada a =
        EmissorArquivo::TomarAutorizada(nfe, envios, chave, protocolo, {xml}, QString(), QStringLiteral("VOZaMonitor"));
    // The code is 100 here, not 217, so Enviar treats the failure as a reason to stop: a note that
    // is authorised but could not be stored is not sent a second time.
    if (a.processada.isEmpty()) {
      r.Value = false;
      r.HasError = true;
      r.Mensage = a.erro;
      return r;
    }
    // Removes the file only if it is one of the station's own texts, after the document has been
    // stored; a copy signed by the monitor stays.
    EmissorArquivo::ApagarDaEstacao(xml, textos);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}
