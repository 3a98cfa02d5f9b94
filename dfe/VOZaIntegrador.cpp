/*
 * Carries a request to a separate program and waits for its answer through files. Enviar draws a
 * session number, has GerarXMLComando write the envelope through fMetodo and fParametro into one
 * shared generator, and hands the text to TComandoIntegrador::EnviaComando. That call blocks: it
 * creates the request file, rescans the output folder until an answer matches or the time runs
 * out, then parses what came. The command object reaches back to its owner for the clock and the
 * log, and each exchange starts by clearing the state of the last one. Failures are logged and
 * thrown, with the flags left set for the caller to read afterwards.
 */
#include "dfe/VOZaIntegrador.h"

#include "core/UEsperaJanela.h"

#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// Names whose values GerarXMLComando empties in the masked text that Enviar logs. The match is
// exact and case-sensitive, so a new secret parameter has to be listed here under the spelling
// used in Parametros.
const QStringList& ParametrosSecretos() {
  static const QStringList l{QStringLiteral("codigoDeAtivacao"), QStringLiteral("novoCodigo"),
                             QStringLiteral("confNovoCodigo"), QStringLiteral("dadosConfiguracao")};
  return l;
}

// Splits at the first "=" only, so a value may itself hold that sign: "a=b=c" gives "a" and "b=c".
// A line without one is all name, with an empty value.
void SepararParametro(const QString& Linha, QString& Nome, QString& Valor) {
  const qsizetype p = Linha.indexOf(QLatin1Char('='));
  Nome = p < 0 ? Linha : Linha.left(p);
  Valor = p < 0 ? QString() : Linha.mid(p + 1);
}

}  // namespace

// A replacement clock has to fill both members, and its Agora has to advance across the Dormir
// calls: EnviaComando leaves its wait without an answer only when Agora reaches the limit.
TRelogioIntegrador TRelogioIntegrador::Sistema() {
  TRelogioIntegrador r;
  r.Agora = [] { return QDateTime::currentDateTime(); };
  // On the window's thread the windows repaint meanwhile; what the user
  // clicks or types is dropped, the handler that waits still running.
  r.Dormir = [](int ms) { EsperarSemEntrada(ms); };
  return r;
}

void GravarLinhaLog(const TVOZaGravarLog& Evento, const QString& ArqLog, const QString& Linha) {
  bool tratado = false;
  if (Evento) Evento(Linha, tratado);
  // With no handler, tratado stays false and the line goes on to the file; with no file name
  // either, it is dropped.
  if (tratado || ArqLog.isEmpty()) return;
  GravarLog(ArqLog, TextoParaAnsi(FormatarDataHora(QDateTime::currentDateTime(), QStringLiteral("dd/mm/yy hh:nn:ss:zzz")) +
                                  QStringLiteral(" - ") + Linha));
}

// ---- TIntegradorResposta ----

void TIntegradorResposta::Clear() {
  Identificador = 0;
  Codigo.clear();
  Valor.clear();
}

void TIntegradorResposta::LerResposta(const QString& XML) {
  // Cleared first, so an answer without the expected groups leaves 0 and empty texts rather than
  // the values of the previous answer.
  Clear();
  fLeitor.Arquivo = XML;
  if (fLeitor.rExtrai(1, QStringLiteral("Integrador")).isEmpty()) return;
  if (!fLeitor.rExtrai(2, QStringLiteral("Identificador")).isEmpty())
    Identificador = int(fLeitor.rCampo(tcInt, QStringLiteral("valor")).toLongLong());
  if (!fLeitor.rExtrai(2, QStringLiteral("IntegradorResposta")).isEmpty()) {
    Codigo = fLeitor.rCampo(tcStr, QStringLiteral("Codigo")).toString();
    Valor = fLeitor.rCampo(tcStr, QStringLiteral("Valor")).toString();
  }
}

// ---- Envelope writers ----

void TMetodo::GerarMetodo(int Identificador, const QString& Componente, const QString& Metodo) {
  // The groups opened here stay open for the parameters and are closed in reverse order by
  // FinalizarMetodo. Both test AdicionarParametros, so it must not change between the two calls.
  fGerador.wGrupo(QStringLiteral("Integrador"));
  fGerador.wGrupo(QStringLiteral("Identificador"));
  fGerador.wCampo(tcStr, QString(), QStringLiteral("Valor"), 1, 99, 1, QVariant(QString::number(Identificador)));
  fGerador.wGrupo(QStringLiteral("/Identificador"));
  fGerador.wGrupo(QStringLiteral("Componente Nome=\"") + Componente + QLatin1Char('"'));
  fGerador.wGrupo(QStringLiteral("Metodo Nome=\"") + Metodo + QLatin1Char('"'));
  if (AdicionarParametros) fGerador.wGrupo(QStringLiteral("Parametros"));
}

void TMetodo::FinalizarMetodo() {
  if (AdicionarParametros) fGerador.wGrupo(QStringLiteral("/Parametros"));
  fGerador.wGrupo(QStringLiteral("/Metodo"));
  fGerador.wGrupo(QStringLiteral("/Componente"));
  fGerador.wGrupo(QStringLiteral("/Integrador"));
}

namespace {
// Whether the text is one or more whole CDATA sections one after the other
// (a section whose data held "]]>" is written split in two).
bool SomenteSecoesCDATA(const QString& Texto) {
  // Each turn must find an opening mark exactly at p and then moves p just past the closing mark.
  // Text or even a blank between two sections, or a section left open, therefore answers false, as
  // does an empty text.
  const QLatin1String abre("<![CDATA["), fecha("]]>");
  qsizetype p = 0;
  if (Texto.isEmpty()) return false;
  while (p < Texto.size()) {
    if (!QStringView(Texto).mid(p).startsWith(abre)) return false;
    const qsizetype f = Texto.indexOf(fecha, p + abre.size());
    if (f < 0) return false;
    p = f + fecha.size();
  }
  return true;
}
}  // namespace

void TParametro::GerarParametro(const QString& NomeParametro, const QString& ConteudoParametro, bool ParseTexto) {
  fGerador.wGrupo(QStringLiteral("Parametro"));
  fGerador.wCampo(tcStr, QString(), QStringLiteral("Nome"), 1, 99, 1, QVariant(NomeParametro));
  // A value made up only of CDATA sections is already markup and is written as it stands. One that
  // mixes CDATA with other text fails the test and goes through wCampo, with ParseTexto still
  // false.
  if (!ParseTexto && SomenteSecoesCDATA(ConteudoParametro))
    fGerador.wTexto(QStringLiteral("<Valor>") + ConteudoParametro + QStringLiteral("</Valor>"));
  else
    fGerador.wCampo(tcStr, QString(), QStringLiteral("Valor"), 1, 99, 1, QVariant(ConteudoParametro), QString(),
                    ParseTexto);
  fGerador.wGrupo(QStringLiteral("/Parametro"));
}

// ---- TComandoIntegrador ----

TComandoIntegrador::TComandoIntegrador(TVOZaIntegrador& AOwner) : fOwner(AOwner) {
  // The owner is still under construction when this runs, so the constructor only keeps the
  // reference and sets the default folders; it must not log or read the clock through fOwner.
  SetPastaInput(QStringLiteral("C:\\Integrador\\Input\\"));
  SetPastaOutput(QStringLiteral("C:\\Integrador\\Output\\"));
}

// File names and the search mask are appended directly to these folders, which is why both setters
// pass the value through PastaComBarra.
void TComandoIntegrador::SetPastaInput(const QString& AValue) { fPastaInput = PastaComBarra(AValue); }
void TComandoIntegrador::SetPastaOutput(const QString& AValue) { fPastaOutput = PastaComBarra(AValue); }

void TComandoIntegrador::Clear() {
  // Resets only the results of an exchange. The folders, Timeout and RespostaAceita are settings
  // and last from one exchange to the next.
  Erro.clear();
  Resposta.clear();
  ErroTimeout = false;
  RespostaIncompleta = false;
  fIncompletas.clear();
  fIlegiveis.clear();
  IntegradorResposta.Clear();
}

void TComandoIntegrador::GerarErro(const QString& Mensagem) {
  fOwner.DoLog(QStringLiteral("EComandoIntegradorException: ") + Mensagem);
  throw EComandoIntegradorException(Mensagem);
}

QString TComandoIntegrador::CriarArquivoComando(const QString& NomeBase, const QByteArray& Comando) {
  const QString tmp = NomeBase + QStringLiteral(".tmp");
  const QString xml = NomeBase + QStringLiteral(".xml");
  fOwner.DoLog(QStringLiteral("Criando arquivo: ") + tmp);
  try {
    SobrescreverArquivo(tmp, Comando);
  } catch (const std::exception&) {
  }
  if (!QFile::exists(tmp)) GerarErro(QStringLiteral("Erro ao criar o arquivo: ") + tmp);
  fOwner.DoLog(QStringLiteral("Renomeando arquivo: ") + tmp + QStringLiteral(" para: ") + xml);
  // QFile::rename does not replace an existing file, so a request already waiting under the same
  // name makes this fail; the temporary file is then removed before the error is raised.
  if (!QFile::rename(tmp, xml)) {
    QFile::remove(tmp);
    GerarErro(QStringLiteral("Erro ao renomear o arquivo: ") + tmp + QStringLiteral(" para: ") + xml);
  }
  return xml;
}

bool TComandoIntegrador::LerArquivo(const QString& Arquivo, QByteArray& Dados) {
  // The writer may still hold the file, so opening is tried six times with five pauses of 500 ms
  // between them: a file that stays locked costs about 2.5 s before false is returned.
  for (int tentativa = 0;; ++tentativa) {
    QFile f(Arquivo);
    if (f.open(QIODevice::ReadOnly)) {
      Dados = f.readAll();
      return true;
    }
    if (tentativa >= 5) return false;
    fOwner.Relogio.Dormir(500);
  }
}

namespace {
QString TextoDaResposta(const QByteArray& Dados) {
  // A UTF-8 byte order mark selects UTF-8 and its three bytes are dropped; without it the bytes
  // are read in the system code page.
  if (Dados.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(Dados.mid(3));
  return AnsiParaTexto(Dados);
}
}  // namespace

bool RespostaIntegradorInteira(const QString& Texto) {
  QStringView t = QStringView(Texto).trimmed();
  if (t.startsWith(QLatin1String("<?xml"))) {
    const qsizetype fim = t.indexOf(QLatin1String("?>"));
    if (fim < 0) return false;
    t = t.mid(fim + 2).trimmed();
  }
  if (!t.startsWith(QLatin1Char('<'))) return false;
  // Collects the root's name up to the first character that cannot belong to it, such as a blank
  // before an attribute or the closing bracket. If n is still 1 there was no name.
  qsizetype n = 1;
  while (n < t.size() && (t[n].isLetterOrNumber() || t[n] == QLatin1Char('_') || t[n] == QLatin1Char('-') ||
                          t[n] == QLatin1Char('.') || t[n] == QLatin1Char(':')))
    ++n;
  if (n == 1) return false;
  const QStringView raiz = t.mid(1, n - 1);
  // The root's closing tag ends the text: "</raiz>" (blanks allowed before ">").
  if (!t.endsWith(QLatin1Char('>'))) return false;
  // Peels the end backwards: the bracket, blanks, the root's name, and then the opening of a
  // closing tag. The last test rejects a longer name that merely ends in the root's, such as "xa"
  // for a root "a".
  QStringView antes = t.chopped(1).trimmed();
  if (!antes.endsWith(raiz)) return false;
  antes = antes.chopped(raiz.size());
  return antes.endsWith(QLatin1String("</"));
}

// One scan of the output folder. An empty result means "nothing usable yet" and makes EnviaComando
// scan again; an answer found here cannot be empty, since it passed RespostaIntegradorInteira.
QString TComandoIntegrador::AguardaArqResposta(int numeroSessao) {
  fOwner.DoLog(FormatarDataHora(fOwner.Relogio.Agora()) + QStringLiteral(" - AguardaArqResposta, sessao: ") +
               QString::number(numeroSessao));
  QStringList arquivos;
  ListarArquivos(fPastaOutput + QStringLiteral("*.xml"), arquivos, true, 0);
  // The sizes before the wait: a file still growing after it is not whole yet.
  QList<qint64> tamanhos;
  for (const QString& arquivo : arquivos) tamanhos << QFileInfo(arquivo).size();
  fOwner.Relogio.Dormir(50);
  for (qsizetype i = 0; i < arquivos.size(); ++i) {
    const QString& arquivo = arquivos[i];
    QByteArray dados;
    if (!LerArquivo(arquivo, dados)) {
      // Remembered across scans so that a timeout can name the file. The entry goes away once a
      // later scan manages to read it.
      if (!fIlegiveis.contains(arquivo)) fIlegiveis << arquivo;
      continue;
    }
    fIlegiveis.removeAll(arquivo);
    const QString texto = TextoDaResposta(dados);
    if (texto.isEmpty()) continue;
    // Three sizes must agree: before the pause, as read, and after the read. Together with the
    // closed root this keeps a file that is still being written from being taken as the answer.
    const bool inteira = dados.size() == tamanhos[i] && QFileInfo(arquivo).size() == dados.size() &&
                         RespostaIntegradorInteira(texto);
    fLeitor.Arquivo = texto;
    bool achou = false;
    if (!fLeitor.rExtrai(1, QStringLiteral("Identificador")).isEmpty()) {
      bool ok = false;
      const int sessao = fLeitor.rCampo(tcStr, QStringLiteral("Valor")).toString().trimmed().toInt(&ok);
      // toInt gives 0 for text that is no number, so ok is needed to keep such a file from
      // matching session 0.
      achou = ok && sessao == numeroSessao;
    }
    if (!achou && !fLeitor.rExtrai(1, QStringLiteral("IntegradorResposta")).isEmpty()) {
      const QString valor = fLeitor.rCampo(tcStr, QStringLiteral("Valor")).toString().trimmed();
      // These two texts are accepted whatever session the file carries, or if it carries none.
      achou = valor == QLatin1String("NFCE HABILITADA") || valor == QLatin1String("NFCE DESABILITADA");
    }
    if (!achou) continue;
    if (!inteira) {
      // Still being written, or cut short: it stays, and is looked at again
      // on the next scan.
      if (!fIncompletas.contains(arquivo)) fIncompletas << arquivo;
      continue;
    }
    fIncompletas.removeAll(arquivo);
    // The file is removed before the text is returned, so that a later scan does not meet it
    // again; one that RespostaAceita refuses stays.
    if (!RespostaAceita || RespostaAceita(texto)) QFile::remove(arquivo);
    return texto.trimmed();
  }
  return QString();
}

// Used for answers with code "EE". The text comes from "retorno", else from "Resposta"; an "Erro"
// group is stored in Erro as well. If neither gave anything the whole answer is returned, but with
// Erro set and no text the result is empty, which Enviar turns into an exception.
QString TComandoIntegrador::ExtrairRetorno(const QString& AResposta) {
  fLeitor.Arquivo = AResposta;
  QString resultado;
  if (!fLeitor.rExtrai(1, QStringLiteral("retorno")).isEmpty()) {
    fLeitor.Grupo = AResposta;
    resultado = fLeitor.rCampo(tcStr, QStringLiteral("retorno")).toString();
  } else if (!fLeitor.rExtrai(1, QStringLiteral("Resposta")).isEmpty()) {
    fLeitor.Grupo = AResposta;
    resultado = fLeitor.rCampo(tcStr, QStringLiteral("Resposta")).toString();
  }
  const QString erro = fLeitor.rExtrai(1, QStringLiteral("Erro"));
  if (!erro.isEmpty()) Erro = erro;
  if (resultado.isEmpty() && Erro.isEmpty()) resultado = AResposta;
  return resultado;
}

QString TComandoIntegrador::EnviaComando(int numeroSessao, const QString& Nome, const QString& Comando,
                                         int TimeOutComando) {
  Clear();
  // Nome "Teste" in session 42 gives "teste-42.xml"; a copy sent again at 10:20:30 becomes
  // "teste-42-102030.xml".
  const QString base = fPastaInput + Nome.toLower() + QLatin1Char('-') + QString::number(numeroSessao);
  const QByteArray bytes = TextoParaAnsi(Comando);
  QString enviado = CriarArquivoComando(base, bytes);

  const TRelogioIntegrador& relogio = fOwner.Relogio;
  const QDateTime inicio = relogio.Agora();
  QDateTime proximoReenvio = inicio.addMSecs(5000);
  // Seconds, with a floor of 25: a caller's 10 becomes 25, while 0 falls back to Timeout, 30 by
  // default.
  int tempo = TimeOutComando > 0 ? TimeOutComando : Timeout;
  if (tempo <= 25) tempo = 25;
  const QDateTime limite = inicio.addSecs(tempo);

  QString resposta = AguardaArqResposta(numeroSessao);
  QDateTime agora = inicio;
  // The folder is scanned before the time is tested again, so an answer that arrives during the
  // last pause is still taken.
  while (resposta.isEmpty() && limite > agora) {
    relogio.Dormir(100);
    resposta = AguardaArqResposta(numeroSessao);
    agora = relogio.Agora();
    if (resposta.isEmpty() && agora > proximoReenvio) {
      proximoReenvio = agora.addMSecs(5000);
      // A request that is gone from the input folder counts as taken and is not sent again; only
      // the wait for its answer goes on. If the removal below fails, enviado keeps its name and
      // the next round tries again.
      if (QFile::exists(enviado)) {
        fOwner.DoLog(QStringLiteral("Apagando arquivo não processado: ") + enviado);
        // The copy is written only once the old request is gone, so the
        // integrator never sees the same request twice.
        if (QFile::remove(enviado))
          enviado = CriarArquivoComando(base + QLatin1Char('-') + agora.toString(QStringLiteral("hhmmss")), bytes);
      }
    }
  }
  // Done before the timeout is reported, so that a request nobody took is not left to be carried
  // out after the caller was told it failed.
  if (QFile::exists(enviado)) {
    fOwner.DoLog(QStringLiteral("Apagando arquivo: ") + enviado);
    QFile::remove(enviado);
  }
  if (resposta.isEmpty()) {
    // The flags are set before GerarErro throws, because the caller can read them only after
    // catching the exception.
    ErroTimeout = true;
    // An answer of this session that never became whole, or a file that
    // could not be read: the request may have been carried out.  The files
    // stay in the output folder for the log.
    QStringList problemas;
    for (const QString& a : std::as_const(fIncompletas))
      if (QFile::exists(a)) problemas << a;
    for (const QString& a : std::as_const(fIlegiveis))
      if (QFile::exists(a) && !problemas.contains(a)) problemas << a;
    if (!problemas.isEmpty()) {
      RespostaIncompleta = true;
      GerarErro(QStringLiteral("A resposta do Integrador para a sessão %1 está incompleta ou não pôde ser lida "
                               "(%2). O arquivo foi mantido na pasta de saída do Integrador; a operação pode ter "
                               "sido executada: consulte a sessão antes de repetir.")
                    .arg(numeroSessao)
                    .arg(problemas.join(QStringLiteral(", "))));
    }
    GerarErro(QStringLiteral("Sem Resposta do Integrador"));
  }
  fOwner.DoLog(QStringLiteral("RespostaIntegrador: ") + resposta);
  Resposta = resposta;
  IntegradorResposta.LerResposta(resposta);
  if (IntegradorResposta.Codigo == QLatin1String("EE")) return ExtrairRetorno(resposta);
  return resposta;
}

// ---- TVOZaIntegrador ----

TVOZaIntegrador::TVOZaIntegrador(QObject* AOwner)
    : TVOZaComponent(AOwner),
      fComando(std::make_unique<TComandoIntegrador>(*this)),
      fParametro(fGerador),
      fMetodo(fGerador),
      fAleatorio(std::random_device{}()) {}

TVOZaIntegrador::~TVOZaIntegrador() = default;

void TVOZaIntegrador::Clear() {
  // Empties the request only; Respostas and the results of the last exchange remain until the next
  // Enviar.
  fNumeroSessao = 0;
  NomeMetodo.clear();
  NomeComponente.clear();
  Parametros.clear();
}

void TVOZaIntegrador::DoLog(const QString& AString) { GravarLinhaLog(OnGravarLog, ArqLOG, AString); }

void TVOZaIntegrador::GerarErro(const QString& Mensagem) {
  DoLog(QStringLiteral("EIntegradorException: ") + Mensagem);
  throw EIntegradorException(Mensagem);
}

void TVOZaIntegrador::SetNomeMetodo(const QString& ANomeMetodo, bool Homologacao) {
  NomeMetodo = Homologacao ? QStringLiteral("H") + ANomeMetodo : ANomeMetodo;
}

int TVOZaIntegrador::GerarNumeroSessao() {
  std::uniform_int_distribution<int> d(0, 999998);
  // The handler gets the drawn number and may replace it. A result of zero or less is discarded
  // for the draw: with 4711 drawn and -1 set by the handler, 4711 is used.
  const int aleatorio = d(fAleatorio);
  int n = aleatorio;
  if (OnGetNumeroSessao) OnGetNumeroSessao(n);
  if (n <= 0) n = aleatorio;
  return n;
}

QString TVOZaIntegrador::GerarXMLComando(bool Mascarar) {
  // The generator is shared by every request and would otherwise append to the previous envelope.
  // The text is returned by value, so Enviar can build the masked version without disturbing the
  // real one.
  fGerador.ArquivoFormatoXML.clear();
  fGerador.ListaDeAlertas.clear();
  fMetodo.GerarMetodo(fNumeroSessao, NomeComponente, NomeMetodo);
  for (const QString& linha : Parametros) {
    QString nome, valor;
    SepararParametro(linha, nome, valor);
    if (Mascarar && ParametrosSecretos().contains(nome)) valor.clear();
    // A value that already contains CDATA is passed with ParseTexto false, which lets
    // GerarParametro write it unchanged.
    fParametro.GerarParametro(nome, valor, !valor.contains(QLatin1String("<![CDATA[")));
  }
  fMetodo.FinalizarMetodo();
  return fGerador.ArquivoFormatoXML;
}

QString TVOZaIntegrador::EnviarComando(const QString& Nome, const QString& Comando, int TimeOutComando) {
  // Uses the current session number, which is 0 after Clear, and leaves Respostas untouched.
  return fComando->EnviaComando(fNumeroSessao, Nome, Comando, TimeOutComando);
}

QString TVOZaIntegrador::EnviarComando(int ANumeroSessao, const QString& Nome, const QString& Comando,
                                       int TimeOutComando) {
  fNumeroSessao = ANumeroSessao;
  return EnviarComando(Nome, Comando, TimeOutComando);
}

QString TVOZaIntegrador::Enviar(bool AdicionarNumeroSessao) {
  // Old results go first, so a request that fails early does not leave the previous answer
  // readable as its own.
  fRespostas.clear();
  fComando->Clear();
  fNumeroSessao = GerarNumeroSessao();
  // The entry stays in Parametros after the call, so the list has to be cleared and filled again
  // before the next request.
  if (AdicionarNumeroSessao) Parametros.insert(0, QStringLiteral("numeroSessao=") + QString::number(fNumeroSessao));
  const QString comando = GerarXMLComando();
  if (NomeMetodo.isEmpty()) GerarErro(QStringLiteral("NomeMetodo não definido"));
  DoLog(QStringLiteral("Sessão: ") + QString::number(fNumeroSessao) + QStringLiteral(", Dados: ") +
        GerarXMLComando(true));
  const QString resposta = fComando->EnviaComando(
      fNumeroSessao, NomeMetodo + QLatin1Char('-') + Relogio.Agora().toString(QStringLiteral("yyyyMMddhhmmss")),
      comando, 0);
  DoLog(QStringLiteral("Sessão: ") + QString::number(fNumeroSessao) + QStringLiteral(", Resposta: ") + resposta);
  // A timeout has already left EnviaComando as EComandoIntegradorException; an empty text here
  // comes from an "EE" answer that held only an error, and is raised as EIntegradorException.
  if (resposta.isEmpty())
    GerarErro(fComando->Erro.isEmpty() ? QStringLiteral("Sem resposta do Integrador") : fComando->Erro);
  QString texto = resposta;
  // Drops a leading backslash and quote so they do not end up in the first field. UltimaResposta
  // keeps the unstripped text.
  if (texto.startsWith(QLatin1String("\\\""))) texto = texto.mid(2);
  // Empty fields are kept so that positions hold: "123||ok" gives three fields, with the second
  // empty.
  fRespostas = texto.split(QLatin1Char('|'), Qt::KeepEmptyParts);
  return texto;
}

QString TVOZaIntegrador::ConsultarNumeroSessaoIntegrador(int ANumeroSessao) {
  DoLog(QStringLiteral("ConsultarNumeroSessaoIntegrador( %1 )").arg(ANumeroSessao));
  Clear();
  NomeComponente = QStringLiteral("ConsultaNumeroSessao");
  NomeMetodo = QStringLiteral("numeroSessao");
  Parametros << QStringLiteral("numeroSessao=") + QString::number(ANumeroSessao);
  // The numeroSessao parameter is the session being asked about, while the envelope gets a number
  // of its own from Enviar; passing true would insert that new number as a second numeroSessao.
  return Enviar(false);
}
