/*
 * Exchanges files with an emitter program: a request is written into one folder and the answer is
 * recognised by its file name in others. EsperarEvento and EsperarEnvio first take an answer that
 * is already there, then delete old refusals, send, and let Sondar look until a file settles the
 * result; ConsultarStatus does the same without the first step. TomarAutorizada handles a note
 * that is already authorised, tying the program's signed copy to a text this station sent before
 * it settles the key. The wait, the clock and the waiting notice are shared by the whole process
 * and can be replaced.
 */
#include "documents/uEmissorArquivo.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "dfe/pcnLeitor.h"
#include "dfe/VOZaDFeSSL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/pcnProcNFe.h"
#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"
#include "voza/base/Exception.h"
#include "core/UConstantes.h"
#include "core/UEsperaJanela.h"
#include "core/uDTL.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace EmissorArquivo {

namespace {

// Starts empty, and empty means the real wait; the clock below works the same way. Being local
// statics, both are created at first use and do not depend on the order in which globals are
// built.
TEspera& EsperaAtual() {
  static TEspera e;
  return e;
}
TRelogio& RelogioAtual() {
  static TRelogio r;
  return r;
}
// Pads to at least largura digits and never cuts: 7 in width 3 gives 007, while 1234 in width 3
// stays 1234.
QString ComZeros(qint64 valor, int largura) { return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0')); }

}  // namespace

// The former function is handed back so that the caller can install it again afterwards.
TEspera TrocarEspera(TEspera espera) { return std::exchange(EsperaAtual(), std::move(espera)); }
TRelogio TrocarRelogio(TRelogio relogio) { return std::exchange(RelogioAtual(), std::move(relogio)); }

QDateTime Agora() { return RelogioAtual() ? RelogioAtual()() : QDateTime::currentDateTime(); }

TAvisoEspera& AvisoAtual() {
  static TAvisoEspera a;
  return a;
}

// Keeps the previous notice and puts it back on destruction, so nested objects have to end in the
// reverse order of their creation, as local variables do.
TAvisoDurante::TAvisoDurante(TAvisoEspera aviso) : fAnterior(std::exchange(AvisoAtual(), std::move(aviso))) {}
TAvisoDurante::~TAvisoDurante() { AvisoAtual() = std::move(fAnterior); }

// Looks first and waits afterwards, so an answer already on disk costs no wait, and there is no
// wait after the last look. With vezes 3 and an interval of 1000 ms it looks at about 0, 1000 and
// 2000 ms and then gives up. A vezes of 0 or less still looks once. An exception from olhar ends
// the wait and reaches the caller.
bool Sondar(const QString& aguardando, int vezes, int intervaloMs, const std::function<bool()>& olhar) {
  // The window whose handler waits here must not act on input meanwhile.
  const TEntradaBloqueada bloqueio;
  qint64 decorridoMs = 0;
  for (int contador = 1;; ++contador) {
    if (olhar()) return true;
    if (contador >= vezes) return false;
    // The seconds shown are the sum of the intervals, not a clock reading: at 500 ms each, the
    // first three notices say 0, 0 and 1.
    if (AvisoAtual()) AvisoAtual()(LinhaEspera(aguardando, int(decorridoMs / 1000)));
    decorridoMs += intervaloMs;
    if (EsperaAtual()) {
      ProcessarSemEntrada();
      EsperaAtual()(intervaloMs);
    } else {
      EsperarSemEntrada(intervaloMs);
    }
  }
}

QString Caminho(const QString& pasta, const QString& nome) {
  QString p = QDir::fromNativeSeparators(pasta);
  // An empty folder gets no slash, since that would turn a relative name into one at the root of
  // the file system.
  if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
  return p + nome;
}

bool PastaExiste(const QString& pasta) { return !pasta.trimmed().isEmpty() && QFileInfo(pasta).isDir(); }

void Apagar(const QString& arquivo) {
  if (QFileInfo(arquivo).isFile()) QFile::remove(arquivo);
}

// Has no colons, which Windows refuses in file names. Its resolution is one second, so two names
// made within the same second can clash.
QString Carimbo(const QDateTime& momento) { return momento.toString(QStringLiteral("yyyyMMdd'T'HHmmss")); }

// Tells whether the file holds one of the given texts. The XML declaration and the blanks at both
// ends are ignored; any other difference makes it someone else's file. A file that cannot be read
// also counts as someone else's, so that Desocupar and ApagarDaEstacao do not delete what they
// could not compare.
bool DaEstacao(const QString& arquivo, const QStringList& textos) {
  if (!QFileInfo(arquivo).isFile()) return false;
  QString texto;
  try {
    texto = RemoverDeclaracaoXML(QString::fromUtf8(LerArquivoExterno(arquivo))).trimmed();
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("DaEstacao: ") + arquivo + QStringLiteral(": ") + MensagemDe(e));
    return false;
  }
  for (const QString& t : textos)
    if (!t.isEmpty() && RemoverDeclaracaoXML(t).trimmed() == texto) return true;
  return false;
}

// Frees a file name before something new is written there. A file with one of the station's own
// texts is deleted, because nothing is lost; anything else is kept beside it under a stamped name.
void Desocupar(const QString& arquivo, const QStringList& textos) {
  if (!QFileInfo(arquivo).exists()) return;
  if (DaEstacao(arquivo, textos)) {
    QFile::remove(arquivo);
    return;
  }
  const QString base = arquivo + QLatin1Char('.') + Carimbo(Agora());
  QString destino = base;
  // The stamp alone is tried first, then the suffixes -2, -3 and so on, until a name is free.
  for (int n = 2; QFileInfo(destino).exists(); ++n) destino = base + QLatin1Char('-') + QString::number(n);
  if (!QFile::rename(arquivo, destino)) {
    GravarLogErro(QStringLiteral("Desocupar: rename ") + arquivo + QStringLiteral(" -> ") + destino + QStringLiteral(" failed"));
    // Raising here stops the caller before it writes over the file that could not be moved.
    throw Exception(QStringLiteral("O arquivo %1, gravado pelo programa emissor, não pôde ser guardado com outro nome "
                                   "para dar lugar ao novo: nada foi enviado. Verifique as permissões da pasta e tente "
                                   "outra vez.")
                        .arg(QDir::toNativeSeparators(arquivo)));
  }
  GravarLogErro(QStringLiteral("Desocupar: ") + arquivo + QStringLiteral(" kept as ") + destino);
}

QString ArquivoAguardando(const QString& chave) {
  // The key is checked before it becomes part of a file name, and a folder that is not configured
  // or not there simply means no file.
  if (Empresa.Aguardando.isEmpty() || !ChaveValida(chave) || !QFileInfo(Empresa.Aguardando).isDir()) return QString();
  return LocalizarArquivo(Empresa.Aguardando, chave + QStringLiteral("-nfe.xml"), true);
}

void ApagarDaEstacao(const QString& arquivo, const QStringList& textos) {
  if (DaEstacao(arquivo, textos)) QFile::remove(arquivo);
}

// Writes the local time with its offset from UTC. Three hours west gives an offset of -10800
// seconds, a bias of 180 and the ending -03:00; five and a half hours east gives a bias of -330
// and +05:30. A bias of 0 takes the plus sign, +00:00.
QString DataHoraEvento(const QDateTime& momento) {
  // The bias is the minutes west of UTC: positive west of Greenwich.
  const int bias = -momento.offsetFromUtc() / 60;
  const int minutos = std::abs(bias);
  return momento.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (bias >= 1 ? QLatin1Char('-') : QLatin1Char('+')) +
         ComZeros(minutos / 60, 2) + QLatin1Char(':') + ComZeros(minutos % 60, 2);
}

// Accepts exactly 44 ASCII digits; comparing with 0 and 9 keeps out the digits of other scripts.
// The check digit is not calculated.
bool ChaveValida(const QString& chave) {
  if (chave.size() != 44) return false;
  for (QChar c : chave)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString CnpjLimpo(const QString& cnpj) { return RemoverCaracteresEspeciais(cnpj.trimmed(), true); }

// Answers the message of the first check that fails, and an empty text when there is no objection.
// Series 0 is accepted, while the numbers start at 1.
QString ChecarInutilizacao(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                           int ANumeroInicial, int ANumeroFinal) {
  if (ACNPJ.isEmpty()) return QStringLiteral("Informe o CNPJ.");
  if (AJustificativa.isEmpty()) return QStringLiteral("Informe a Justificativa.");
  if (AModelo <= 54) return QStringLiteral("Informe o Modelo.");
  if (ASerie < 0) return QString::fromUtf8("Informe a Série.");
  if (ANumeroInicial <= 0) return QString::fromUtf8("Informe o número inicial.");
  if (ANumeroFinal <= 0) return QString::fromUtf8("Informe o número final.");
  return QString();
}

// The parts are joined without separators, so their fixed widths are what keeps them apart, and
// the CNPJ must arrive already stripped of punctuation. For year 2024, model 55, series 1 and
// numbers 10 to 12, the year part is 24 and the text after the CNPJ is 55001000000010000000012.
QString IdInutilizacao(const QString& cnpjLimpo, const QDateTime& momento, int AModelo, int ASerie,
                       int ANumeroInicial, int ANumeroFinal) {
  return QStringLiteral("ID") + Empresa.CodCidade.left(2) + ComZeros(momento.date().year() % 100, 2) + cnpjLimpo +
         QString::number(AModelo) + ComZeros(ASerie, 3) + ComZeros(ANumeroInicial, 9) + ComZeros(ANumeroFinal, 9);
}

QString ChecarCancelamento(int notas, const QString& motivo) {
  if (notas != 1) return QStringLiteral("Informe uma NFe para cancelamento");
  // Both limits are accepted lengths, so 15 and 1000 characters pass.
  if (motivo.size() < 15 || motivo.size() > 1000)
    return QString::fromUtf8(
        "O motivo para cancelamento da NFe deve ter no mínimo 15 caracteres e no máximo 1000 caracteres.");
  return QString();
}

QString ChecarCartaCorrecao(int notas, int nSeqEvento, const QString& texto) {
  if (notas != 1) return QString::fromUtf8("Informe uma NFe para carta de correção");
  if (nSeqEvento <= 0) return QString::fromUtf8("O número seguencial de evento deve ser maior ou igual a um.");
  if (nSeqEvento > kMaximoCartasCorrecao) return LimiteCartasCorrecao();
  if (texto.size() < 15 || texto.size() > 1000)
    return QString::fromUtf8("O texto deve conter no mínimo 15 e no máximo 1000 caracteres.");
  return QString();
}

QString LerTextoResposta(const QString& arquivo) { return ConverterEntidadesHTML(LerArquivoExterno(arquivo), true, true); }

QString DecodificarEntidades(const QString& texto) { return ConverterEntidadesHTML(texto.toUtf8(), true, true); }

// The value is escaped but the tag is written as given, so it has to be a valid XML name already.
QString Elemento(const QString& tag, const QString& valor, int recuo) {
  return QString(recuo, QLatin1Char(' ')) + QLatin1Char('<') + tag + QLatin1Char('>') + EscaparXML(valor) +
         QStringLiteral("</") + tag + QLatin1Char('>');
}

// The lines go in unchanged, so any value in them must have been escaped before, as Elemento does.
void GravarPedido(const QString& arquivo, const QStringList& linhas) {
  QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  for (const QString& l : linhas) texto += l + QStringLiteral("\r\n");
  GravarArquivoInteiro(arquivo, texto.toUtf8());
}

QString TextoEvento(const QString& texto) { return UString::RemoverAcentos(texto.trimmed()); }

// The first group found in the file decides, even when the tag is missing from it; later groups
// are then not tried, so the order of grupos matters. A missing or unreadable file and an absent
// tag all answer an empty text, which callers that convert it to a number see as 0.
QString LerTag(const QString& arquivo, const QString& tag, const QStringList& grupos) {
  if (!QFileInfo(arquivo).isFile()) return QString();
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  TLeitor leitor;
  leitor.CarregarArquivo(f);
  for (const QString& g : grupos) {
    if (leitor.rExtrai(1, g).isEmpty()) continue;
    return leitor.rCampo(tcStr, tag).toString();
  }
  return QString();
}

QString SubPasta(const QString& formato, const QDate& data) {
  QString m = formato.toLower();
  // In Qt a small m means minutes and a capital M the month. The configured yyyymm therefore
  // becomes yyyyMM, and a date in March 2024 gives 202403.
  m.replace(QLatin1Char('m'), QLatin1Char('M'));
  return data.toString(m);
}

QString LerFormatoSubPastas(QSqlDatabase conector) {
  const QString f =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("FormatoSubPastas"), QStringLiteral("yyyymm"), conector)
          .toString();
  // The default passed to GetConfig is repeated here for a stored value that is blank.
  return f.trimmed().isEmpty() ? QStringLiteral("yyyymm") : f;
}

namespace {

bool ExisteArquivo(const QString& arquivo) { return QFileInfo(arquivo).isFile(); }

// The code of a refusal answer as a number; a code that is not one makes
// the answer unusable.
int CodigoRecusa(const QString& arquivo, const QStringList& grupos) {
  const QString cStat = LerTag(arquivo, QStringLiteral("cStat"), grupos);
  bool ok = false;
  const int codigo = cStat.toInt(&ok);
  // Raised from inside the polling, so it leaves EsperarEvento as an exception and not as a
  // result.
  if (!ok)
    throw Exception(QString::fromUtf8("O retorno \"%1\" do UniNFe não traz um código de situação válido (\"%2\").")
                        .arg(QFileInfo(arquivo).fileName(), cStat));
  return codigo;
}

}  // namespace

QString CampoDoEvento(const QString& evento, const QString& tag) {
  const QRegularExpression re(QStringLiteral("<(?:\\w+:)?%1>([^<]*)</(?:\\w+:)?%1>").arg(QRegularExpression::escape(tag)));
  QString valor;
  // The last occurrence is kept: when a tag appears in the event and again in the answer that
  // follows it, the answer's value wins. The pattern accepts a namespace prefix, and takes only
  // elements without attributes or children.
  for (QRegularExpressionMatchIterator it = re.globalMatch(evento); it.hasNext();) valor = it.next().captured(1);
  return DecodificarEntidades(valor.trimmed());
}

// Finds in a text that may hold several processed events the one of this document, type and
// sequence number, and answers its whole block, or an empty text. The lazy match ends at the first
// closing tag, so that two events in a row are examined separately and the fields of one are not
// mixed with those of the other.
QString EventoRegistrado(const QString& texto, const QString& chave, const QString& tipo, int seq,
                         const QString& documento) {
  const QRegularExpression proc(QStringLiteral("<(?:\\w+:)?procEvento%1\\b[\\s\\S]*?</(?:\\w+:)?procEvento%1>").arg(documento));
  for (QRegularExpressionMatchIterator it = proc.globalMatch(texto); it.hasNext();) {
    const QString evento = it.next().captured(0);
    const int cStat = CampoDoEvento(evento, QStringLiteral("cStat")).toInt();
    if (CampoDoEvento(evento, QStringLiteral("ch") + documento) == chave && CampoDoEvento(evento, QStringLiteral("tpEvento")) == tipo &&
        CampoDoEvento(evento, QStringLiteral("nSeqEvento")).toInt() == seq && (cStat == 135 || cStat == 136 || cStat == 155))
      return evento;
  }
  return QString();
}

// The answer's Value tells the outcomes apart: 135 when the event is registered, the refusal's own
// code when it was refused, and -1 when sending failed or the tries ran out. In the last two cases
// only the message tells which it was.
TReturnInteger EsperarEvento(const TEsperaEvento& p, const std::function<void()>& enviar, int vezes,
                             int intervaloMs) {
  TReturnInteger r;
  r.Value = -1;
  r.Mensage = QStringLiteral("Erro desconhecido");
  // An event file in the shared store counts only when it registers this
  // event of this document.
  const auto registrado = [&] {
    if (!ExisteArquivo(p.sucesso)) return false;
    const int cStat = LerTag(p.sucesso, QStringLiteral("cStat"), p.grupos).toInt();
    if (LerTag(p.sucesso, p.tagChave, p.grupos) != p.chave ||
        LerTag(p.sucesso, QStringLiteral("tpEvento"), p.grupos) != p.tipo ||
        (cStat != 135 && cStat != 136 && cStat != 155))
      return false;
    r.Mensage = p.homologado;
    r.HasError = false;
    // Codes 136 and 155 are reported as 135 as well, so callers have a single value to test for
    // success.
    r.Value = 135;
    if (p.aoHomologar) p.aoHomologar(p.sucesso);
    return true;
  };
  // The late answer of an earlier request of this event: taken, and
  // nothing is written, so that the event never goes twice.
  if (registrado()) return r;
  // Old answers must be gone before enviar runs, or the first look would take an earlier refusal
  // for the answer to this request. The success file is left alone, since registrado judges it by
  // its content.
  Apagar(p.recusa);
  Apagar(p.copia);
  Apagar(p.relatorio);
  enviar();
  const bool respondeu = Sondar(QStringLiteral("UniNFe"), vezes, intervaloMs, [&] {
    if (ExisteArquivo(p.sucesso)) return registrado();
    if (ExisteArquivo(p.recusa)) {
      r.Value = CodigoRecusa(p.recusa, p.grupos);
      r.Mensage = p.recusado + QStringLiteral("\r\n") +
                  DecodificarEntidades(LerTag(p.recusa, QStringLiteral("xMotivo"), p.grupos));
      return true;
    }
    // Reached only when there is neither a success file nor a refusal. The report's text is shown
    // to the user at once, and Value stays at -1.
    if (ExisteArquivo(p.copia)) {
      r.Mensage = p.erroEnvio;
      Mensagem(LerTextoResposta(p.relatorio), p.tituloErro, MB::OK | MB::ICONERROR);
      return true;
    }
    return false;
  });
  if (!respondeu) r.Mensage = p.tempoExcedido;
  return r;
}

namespace {

// The processed file in the shared store, taken into r when it is this
// document's and its protocol stands.
bool TomarProcessada(const TEsperaEnvio& p, TReturnBoolean& r) {
  if (!ExisteArquivo(p.processada)) return false;
  bool ok = false;
  const int cStat = LerTag(p.processada, QStringLiteral("cStat"), p.grupos).toInt(&ok);
  // The ok flag separates an unreadable code from a real 0. The key is compared as well, because a
  // file with the expected name proves nothing about its content.
  if (!ok || !p.confirmado(cStat) || LerTag(p.processada, p.tagChave, p.grupos) != p.chave) return false;
  // When tomar is set, it decides alone and fills r itself. Otherwise r is replaced only by a
  // reading whose Value is true, so a failed reading does not disturb the message r already has.
  if (p.tomar) return p.tomar(p.processada, r);
  const TReturnBoolean lido = p.ler(p.processada);
  if (!lido.Value) return false;
  r = lido;
  return true;
}

}  // namespace

// The result is filled by whichever file settles the wait. The argument ultimoStatus is written
// only on the path of a refusal by the authority, so the caller must give it a value beforehand.
TReturnBoolean EsperarEnvio(const TEsperaEnvio& p, const std::function<bool(TReturnBoolean& r)>& enviar, int vezes,
                            int intervaloMs, int& ultimoStatus) {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  // An earlier request of this document whose wait ended without an answer
  // may have been processed since: its answer is taken, and nothing is
  // written, so that the document is never sent twice.
  if (TomarProcessada(p, r)) return r;
  Apagar(p.erro);
  Apagar(p.recusada);
  // When enviar answers false nothing is waited for, and r goes back as enviar left it.
  if (!enviar(r)) return r;
  const bool respondeu = Sondar(QStringLiteral("UniNFe"), vezes, intervaloMs, [&] {
    // A processed file that is not this document's, or whose protocol does
    // not stand, is waited past.
    if (ExisteArquivo(p.processada)) return TomarProcessada(p, r);
    // When both files exist, the error file wins: this branch is skipped and the one below answers
    // with its text.
    if (ExisteArquivo(p.recusada) && !ExisteArquivo(p.erro)) {
      // Sent and refused by the authority: the chain of the batch's answers.
      p.ler(p.recusada);
      // Each file names the next: the batch number from the key's file, padded to 15 digits (123
      // becomes 000000000000123), names the receipt file, and the receipt number in that one names
      // the file with the status and the reason. When a link is missing, the reads after it give
      // empty texts, ultimoStatus becomes 0 and the message stays as it was.
      const QString lote = LerTag(Caminho(Empresa.Retorno, p.chave + QStringLiteral("-num-lot.xml")),
                                  QStringLiteral("NumeroLoteGerado"), p.grupos)
                               .rightJustified(15, QLatin1Char('0'));
      const QString nRec =
          LerTag(Caminho(Empresa.Retorno, lote + QStringLiteral("-rec.xml")), QStringLiteral("nRec"), p.grupos);
      const QString protocolo = Caminho(Empresa.Retorno, nRec + QStringLiteral("-pro-rec.xml"));
      ultimoStatus = LerTag(protocolo, QStringLiteral("cStat"), p.grupos).toInt();
      const QString xMotivo = DecodificarEntidades(LerTag(protocolo, QStringLiteral("xMotivo"), p.grupos));
      if (!nRec.isEmpty() && !xMotivo.isEmpty()) r.Mensage = xMotivo;
      r.HasError = true;
      return true;
    }
    if (ExisteArquivo(p.erro)) {
      r.Mensage = LerTextoResposta(p.erro);
      r.HasError = true;
      return true;
    }
    return false;
  });
  if (!respondeu) r.Mensage = p.tempoExcedido;
  return r;
}

// The stamp ties the answer to its request, since it begins the names of all three files. Files
// left under the same stamp are deleted before the request is written, so an old answer cannot be
// taken for the new one.
TReturnBoolean ConsultarStatus(const QString& carimbo, const QStringList& linhas, const QStringList& grupos,
                               int vezes, int intervaloMs) {
  TReturnBoolean r;
  const QString resposta = Caminho(Empresa.Retorno, carimbo + QStringLiteral("-sta.xml"));
  const QString relatorio = Caminho(Empresa.Retorno, carimbo + QStringLiteral("-sta.err"));
  Apagar(resposta);
  Apagar(relatorio);
  GravarPedido(Caminho(Empresa.Enviar, carimbo + QStringLiteral("-ped-sta.xml")), linhas);
  const bool respondeu = Sondar(QStringLiteral("UniNFe"), vezes, intervaloMs, [&] {
    if (ExisteArquivo(resposta)) {
      // Only code 107 counts as the service being available; any other code, or none, sets
      // HasError with the authority's reason as the message.
      r.Value = LerTag(resposta, QStringLiteral("cStat"), grupos) == QLatin1String("107");
      r.HasError = !r.Value;
      r.Mensage = DecodificarEntidades(LerTag(resposta, QStringLiteral("xMotivo"), grupos));
      return true;
    }
    if (ExisteArquivo(relatorio)) {
      r.Mensage = QString::fromUtf8("Erro ao Consultar Serviço") + QStringLiteral("\r\n") + LerTextoResposta(relatorio);
      return true;
    }
    return false;
  });
  if (!respondeu) r.Mensage = QString::fromUtf8("ERRO AO TENTAR CONSULTAR SERVIÇO: Tempo de resposta excedido.");
  return r;
}

// The group must be extracted before the fields are read, because rCampo reads from what rExtrai
// selected. The name of the key's tag is a parameter because it depends on the kind of document.
TProtocoloLido LerProtocoloArquivo(const QString& arquivo, const QString& grupo, const QString& tagChave) {
  QFile f(arquivo);
  TLeitor leitor;
  if (f.open(QIODevice::ReadOnly)) leitor.CarregarArquivo(f);
  leitor.rExtrai(1, grupo);
  TProtocoloLido l;
  l.tpAmb = leitor.rCampo(tcStr, QStringLiteral("tpAmb")).toString();
  l.verAplic = leitor.rCampo(tcStr, QStringLiteral("verAplic")).toString();
  l.chave = leitor.rCampo(tcStr, tagChave).toString();
  l.dhRecbto = leitor.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDateTime();
  l.nProt = leitor.rCampo(tcStr, QStringLiteral("nProt")).toString();
  l.digVal = leitor.rCampo(tcStr, QStringLiteral("digVal")).toString();
  l.cStat = leitor.rCampo(tcStr, QStringLiteral("cStat")).toString().toInt();
  l.xMotivo = DecodificarEntidades(leitor.rCampo(tcStr, QStringLiteral("xMotivo")).toString());
  return l;
}

TProtocoloLido LerProtocoloIni(const TMyIniFile& ini, const QString& secao, const QString& chave) {
  TProtocoloLido l;
  l.tpAmb = ini.ReadString(secao, QStringLiteral("tpAmb"));
  l.verAplic = ini.ReadString(secao, QStringLiteral("verAplic"));
  l.chave = ini.ReadString(secao, chave);
  // Cuts the offset, which the format does not describe and which would make the date invalid:
  // 2024-03-05T14:07:09-03:00 is read as 2024-03-05T14:07:09, in local time.
  l.dhRecbto = QDateTime::fromString(ini.ReadString(secao, QStringLiteral("dhRecbto")).left(19),
                                     QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
  l.nProt = ini.ReadString(secao, QStringLiteral("nProt"));
  l.digVal = ini.ReadString(secao, QStringLiteral("digVal"));
  l.cStat = ini.ReadString(secao, QStringLiteral("CStat")).trimmed().toInt();
  l.xMotivo = ini.ReadString(secao, QStringLiteral("XMotivo"));
  return l;
}

namespace {

// A file that is missing or fails to be read gives an empty text, so one bad copy does not stop
// the search through the others.
QString LerTextoArquivo(const QString& arquivo) {
  if (!ExisteArquivo(arquivo)) return QString();
  try {
    return QString::fromUtf8(LerArquivoExterno(arquivo));
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("DocumentoAssinado: ") + arquivo + QStringLiteral(": ") + MensagemDe(e));
    return QString();
  }
}

}  // namespace

// Tries the copies in the order given and answers the signed note of the first that passes. The
// digest is what ties a copy to the authorised document, so without one there is no search. The
// path in achado is set only on success.
QString DocumentoAssinado(const QStringList& arquivos, const QString& chave, const QString& digest, TDFeSSL& ssl,
                          QString* achado, QStringList* recusadas) {
  if (digest.trimmed().isEmpty()) return QString();
  for (const QString& arquivo : arquivos) {
    const QString texto = LerTextoArquivo(arquivo);
    if (texto.isEmpty()) continue;
    QString erro;
    bool porAssinante = false;
    const QString nfe = EmissorComum::NotaAssinada(texto, chave, digest, ssl, erro, &porAssinante);
    if (!nfe.isEmpty()) {
      if (achado) *achado = arquivo;
      return nfe;
    }
    GravarLogErro(QStringLiteral("DocumentoAssinado: ") + arquivo + QStringLiteral(": ") + erro);
    // Only the copies rejected because of who signed them are collected; other failures just go to
    // the log. The caller can then tell a wrong signer from a file that was not found.
    if (porAssinante && recusadas)
      *recusadas << QDir::toNativeSeparators(arquivo) + QStringLiteral(" (") + erro + QLatin1Char(')');
  }
  return QString();
}

QString AssinadoPorOutro(const QString& chave, const QString& programa, const QStringList& recusadas) {
  // The three texts are given in a single arg call, which replaces all the markers in one pass, so
  // a percent sign in a file name is not taken for a marker.
  return QStringLiteral("A chave %1 está autorizada na SEFAZ, mas a cópia assinada que o %2 deixou não foi assinada "
                        "pela empresa: %3. Nada foi guardado e a nota continua pendente: confira o certificado "
                        "digital que o %2 usa e consulte a nota no portal da SEFAZ.")
      .arg(chave, programa, recusadas.join(QStringLiteral("; ")));
}

QString SemDocumentoAssinado(const QString& chave, const QString& programa, const QStringList& arquivos) {
  QStringList nomes;
  for (const QString& a : arquivos) nomes << QDir::toNativeSeparators(a);
  return QStringLiteral("A chave %1 está autorizada na SEFAZ, mas o documento assinado que o %2 enviou não foi "
                        "encontrado: procure o arquivo %3 nas pastas do %2 (ele foi procurado em %4). Nada foi "
                        "guardado e a nota continua pendente: devolva o arquivo a uma dessas pastas e emita a nota "
                        "outra vez.")
      .arg(chave, programa, chave + QStringLiteral("-nfe.xml"), nomes.join(QStringLiteral("; ")));
}

// Goes through four steps: choose the digest to trust, find the signed copy, match it with a text
// sent, and obtain the processed document. Each failure puts its reason in a.erro and returns
// before the component, the stored text or the state of the key has been changed, so the note
// stays pending and can be tried again.
TAutorizada TomarAutorizada(TVOZaNFe& nfe, TEnviosNFe& envios, const QString& chave, const TProtocoloLido& protocolo,
                            const QStringList& copias, const QString& pronta, const QString& programa, bool doEnvio) {
  TAutorizada a;
  const QString registrado = envios.Texto(chave);
  const QString carregado = nfe.NotasFiscais().Count() > 0 ? nfe.NotasFiscais().Items(0).XMLOriginal() : QString();
  const QString digVal = protocolo.digVal.trimmed();
  // Three cases: with nothing recorded the text is empty; with a protocol that brings no digest it
  // is the recorded text; otherwise it is the recorded text having that digest, and stays empty
  // when none has it.
  QString texto = registrado.isEmpty() ? QString() : digVal.isEmpty() ? registrado : envios.TextoDoDigest(chave, digVal);
  // The authority's digest comes first. Only when the protocol has none is it calculated, from the
  // recorded text or, failing that, from the note loaded in the component.
  const QString digest = !digVal.isEmpty() ? digVal : !texto.isEmpty() ? TEnviosNFe::Digest(texto) : TEnviosNFe::Digest(carregado);
  QString arquivo;
  QStringList recusadas;
  a.assinado = DocumentoAssinado(copias, chave, digest, nfe.SSL(), &arquivo, &recusadas);
  if (a.assinado.isEmpty()) {
    // The most specific reason is given first: a copy with the wrong signer, then a digest that
    // matches none of the recorded texts, and only then a signed file that was not found.
    if (!recusadas.isEmpty()) {
      a.erro = AssinadoPorOutro(chave, programa, recusadas);
    } else if (!registrado.isEmpty() && texto.isEmpty()) {
      // Said of a send without an answer only when there was one.
      const bool semResposta = !doEnvio && envios.AguardaResposta(chave);
      a.erro = QStringLiteral("A chave %1%2 está autorizada na SEFAZ com um documento que não é nenhum dos enviados "
                              "por esta estação (o DigestValue não confere). Nada foi enviado nem guardado: consulte "
                              "a nota no portal da SEFAZ.")
                   .arg(chave, semResposta ? QStringLiteral(", enviada antes sem resposta,") : QString());
    } else {
      a.erro = SemDocumentoAssinado(chave, programa, copias);
    }
    return a;
  }
  // The program that signed may have written the text again its own way
  // (indented, its own serialisation): the digest the authority holds is
  // then of none of the texts sent, and its signed copy is the note sent
  // when the program's reader finds in it, field by field, one of them.
  const QStringList enviados = !registrado.isEmpty() ? envios.Textos(chave) : QStringList{carregado};
  // The comparison by fields is skipped when the digest has already identified the text, either
  // among the recorded ones or, with nothing recorded, as the note loaded. An empty list from
  // CamposDaCopia means that the copy agrees with that text.
  if (texto.isEmpty() && !(registrado.isEmpty() && TEnviosNFe::Digest(carregado).compare(digest, Qt::CaseInsensitive) == 0)) {
    QStringList campos;
    for (const QString& t : enviados) {
      campos = EmissorComum::CamposDaCopia(a.assinado, t);
      if (campos.isEmpty()) {
        texto = t;
        break;
      }
    }
    if (texto.isEmpty()) {
      // Named against the last text sent.
      if (!enviados.isEmpty()) campos = EmissorComum::CamposDaCopia(a.assinado, enviados.last());
      GravarLogErro(QStringLiteral("TomarAutorizada: ") + arquivo + QStringLiteral(": content differs: ") +
                    campos.join(QStringLiteral(", ")));
      a.erro = QStringLiteral("A chave %1 está autorizada na SEFAZ com o documento que o %2 assinou (%3), mas o "
                              "conteúdo dele não é o da nota enviada por esta estação (difere em: %4). Nada foi "
                              "guardado e a nota continua pendente: consulte a nota no portal da SEFAZ e verifique o "
                              "%2 antes de continuar.")
                   .arg(chave, programa, QDir::toNativeSeparators(arquivo), campos.join(QStringLiteral(", ")));
      a.assinado.clear();
      return a;
    }
  }
  // The program's own processed file is kept as it is only when it is the
  // authority's whole: that signed text, under a protocol authorising it
  // whose digest is that text's.
  const QString textoPronto = LerTextoArquivo(pronta);
  // The flag also tells the caller whether processada is the program's own file or one assembled
  // here.
  a.pronta = !textoPronto.isEmpty() && EmissorComum::ElementoNFe(textoPronto) == a.assinado &&
             EmissorComum::FalhaDoProcessado(textoPronto, chave, nfe.SSL(), digest).isEmpty();
  a.processada = a.pronta ? textoPronto : ProcessadaDoTexto(a.assinado, protocolo, a.erro);
  if (!a.processada.isEmpty() && !a.pronta) {
    // A document assembled here passes the same check as the program's own. Clearing it on failure
    // sends the flow into the error return just below.
    const QString falha = EmissorComum::FalhaDoProcessado(a.processada, chave, nfe.SSL(), digest);
    if (!falha.isEmpty()) {
      a.erro = falha;
      a.processada.clear();
    }
  }
  if (a.processada.isEmpty()) {
    // The old a.erro is read as an argument before the new text is assigned, so the reason found
    // above ends up inside the final message.
    a.erro = QStringLiteral("A chave %1 está autorizada na SEFAZ, mas o documento autorizado não pôde ser montado: %2")
                 .arg(chave, a.erro);
    return a;
  }
  // The note as the authority holds it, in the component; the record keeps
  // the signed text it holds, and the key is settled.
  nfe.NotasFiscais().Clear();
  nfe.NotasFiscais().LoadFromString(a.processada, false);
  // The signed text is stored before the key is resolved, so an exception while storing leaves the
  // key still open. Resolver is called only while the number is still committed, so a key already
  // settled is left as it is.
  if (!registrado.isEmpty() && a.assinado != registrado) envios.GuardarTextoAutorizado(chave, a.assinado);
  if (envios.NumeroComprometido(chave)) envios.Resolver(chave, u'A');
  return a;
}

// Joins a signed note and its protocol into the processed document. When generation fails or
// yields nothing, the answer is empty and erro receives the generator's alerts; on success erro is
// not touched.
QString ProcessadaDoTexto(const QString& texto, const TProtocoloLido& protocolo, QString& erro) {
  TProcNFe proc;
  AplicarProtocolo(protocolo, proc, &TProcNFe::chNFe);
  // The note is placed inside another XML document, where a declaration is allowed only at the
  // very beginning.
  proc.XML_NFe = RemoverDeclaracaoXML(texto);
  proc.Versao = QStringLiteral("4.00");
  if (!proc.GerarXML() || proc.Gerador.ArquivoFormatoXML.isEmpty()) {
    erro = proc.Gerador.ListaDeAlertas.join(QStringLiteral("; "));
    return QString();
  }
  return proc.Gerador.ArquivoFormatoXML;
}

}  // namespace EmissorArquivo
