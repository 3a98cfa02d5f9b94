/*
 * Sends one HTTP request through libcurl, follows its redirects and leaves the answer in the
 * object, or throws EVOZaHTTPException. The public calls lead into Executar, which loops over the
 * hops: Enviar performs a single exchange on a libcurl handle of its own, and Redirecionar works
 * out the next address and whether the caller's header lines may go along. Once the last hop is
 * in, DecodificarResposta turns the raw bytes into text and ErroHTTP raises for a final status
 * other than 200. Request, settings and answer are members without a lock, so one object serves
 * one request at a time.
 */
#include "voza/base/VOZaHTTP.h"

#include <QtCore/QFile>

#include "voza/base/VOZaUtil.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

// Called by libcurl for each decoded chunk. A chunk that would cross the cap is dropped whole, so
// the body never grows past it: with a cap of 1000 and 900 bytes held, a chunk of 200 is refused
// and the 900 stay. Returning fewer bytes than were offered is what makes libcurl stop the
// transfer. A body of exactly the cap passes.
size_t TCorpoLimitado::Gravar(char* data, size_t size, size_t count, void* user) {
  auto* corpo = static_cast<TCorpoLimitado*>(user);
  const qint64 n = static_cast<qint64>(size * count);
  if (corpo->limite >= 0 && corpo->bytes->size() + n > corpo->limite) {
    corpo->excedeu = true;
    return 0;
  }
  corpo->bytes->append(data, static_cast<qsizetype>(n));
  return size * count;
}

// Only whole multiples are shown in MiB, so the text is always exact: 1048576 gives "1 MiB", while
// 1048577 gives "1048577 bytes".
QString DescricaoTamanho(qint64 bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
  return QStringLiteral("%1 bytes").arg(bytes);
}

namespace {

// The number of redirects followed, not of requests: the first request plus eleven hops make at
// most twelve.
constexpr int kMaxRedirecionamentos = 11;
const char* const kAcceptCharset = "Accept-Charset: utf-8;q=*;q=0.7";

// libcurl wants its global set-up done before other use and not by two threads at once; the once
// flag gives both, however many clients are created.
void IniciarCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString Origem(const QUrl& u) {
  const QString esquema = u.scheme().toLower();
  const int porta = u.port(esquema == QLatin1String("https") ? 443 : esquema == QLatin1String("http") ? 80 : -1);
  return esquema + QStringLiteral("://") + u.host().toLower() + QLatin1Char(':') + QString::number(porta);
}

// One header line of the answer; a new status line (a redirect, a
// "100 Continue") starts the list again.
size_t GravarCabecalho(char* data, size_t size, size_t count, void* user) {
  auto* lines = static_cast<QList<QByteArray>*>(user);
  const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
  if (line.startsWith("HTTP/")) lines->clear();
  // The blank line that closes a header block is left out, and the status line stays first in the
  // list, where Enviar looks for it.
  if (!line.isEmpty()) lines->append(line);
  return size * count;
}

// Owns the handle and the header list, and frees them on every way out of Enviar, the early return
// included. A copy would free both twice, so it has to stay a local that is never copied.
struct CurlEasy {
  CURL* h = curl_easy_init();
  curl_slist* headers = nullptr;
  ~CurlEasy() {
    curl_slist_free_all(headers);
    if (h) curl_easy_cleanup(h);
  }
};

// The statuses that Executar follows. Any other 3xx ends the loop there and is raised like every
// status that isn't 200.
bool EhRedirecionamento(int code) { return code == 301 || code == 302 || code == 303 || code == 307; }

}  // namespace

// Portuguese descriptions of the transport failures a user can meet.
QString DescricaoErroCurl(int codigo) {
  // The code travels as a plain int, so the declaration in the header needs no libcurl type.
  const auto code = static_cast<CURLcode>(codigo);
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("Tempo limite de conexão esgotado");
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("Servidor não encontrado");
    case CURLE_COULDNT_RESOLVE_PROXY: return QStringLiteral("Proxy não encontrado");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("Conexão recusada");
    // These four share a text because for the user they are one event: the connection broke during
    // the exchange.
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR: return QStringLiteral("Conexão interrompida antes do fim da resposta");
    case CURLE_BAD_CONTENT_ENCODING: return QStringLiteral("Resposta compactada inválida");
    case CURLE_PEER_FAILED_VERIFICATION: return QStringLiteral("Certificado do servidor não confere");
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("Falha na conexão segura (TLS)");
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("Certificados de autoridade não encontrados");
    case CURLE_UNSUPPORTED_PROTOCOL: return QStringLiteral("Protocolo não suportado");
    case CURLE_URL_MALFORMAT: return QStringLiteral("Endereço inválido");
    case CURLE_WEIRD_SERVER_REPLY: return QStringLiteral("Resposta inválida do servidor");
    case CURLE_LOGIN_DENIED: return QStringLiteral("Usuário ou senha recusados pelo servidor");
    case CURLE_AUTH_ERROR: return QStringLiteral("O servidor não aceitou nenhuma forma de autenticação oferecida");
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("O servidor não oferece conexão segura (STARTTLS); nada foi enviado a ele");
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND: return QStringLiteral("Falha na conexão segura (TLS)");
    case CURLE_ABORTED_BY_CALLBACK: return QStringLiteral("Operação cancelada");
    case CURLE_READ_ERROR:
    case CURLE_FILE_COULDNT_READ_FILE: return QStringLiteral("Não foi possível ler o arquivo a enviar");
    case CURLE_OUT_OF_MEMORY: return QStringLiteral("Memória insuficiente");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("Acesso recusado pelo servidor");
    case CURLE_TOO_MANY_REDIRECTS: return QStringLiteral("Redirecionamentos demais");
    // Also reached by CURLE_FAILED_INIT, which Enviar sets when it gets no handle. The write error
    // caused by the size cap does not come here from Executar, which tests excedeu first.
    default: return QStringLiteral("Falha de comunicação com o servidor (código %1)").arg(codigo);
  }
}

// The outcome of one hop, filled by Enviar and read by Executar. Each hop starts with a fresh one,
// so headers or body of a redirect answer can't mix with those of the next. Defining it here keeps
// CURLcode out of the header.
struct TVOZaHTTP::Resultado {
  CURLcode curl = CURLE_OK;
  bool excedeu = false;  // the body went past the cap
  int status = 0;
  QByteArray reason;
  QList<QByteArray> headers;
  QByteArray body;
};

TVOZaHTTP::TVOZaHTTP(QObject* owner) : TVOZaComponent(owner) { IniciarCurl(); }

TVOZaHTTP::~TVOZaHTTP() = default;

// Only the request is emptied: the settings, the MIME type and the last answer stay.
void TVOZaHTTP::Clear() {
  document_.clear();
  headers_.clear();
}

void TVOZaHTTP::HTTPGet(const QString& url) {
  Clear();
  Executar(QStringLiteral("GET"), url);
}

// The document and header lines remain after the call, so a second POST sends them again unless
// Clear is called in between.
void TVOZaHTTP::HTTPPost(const QString& url) { Executar(QStringLiteral("POST"), url); }

// Enviar compares method names in upper case, so " get " has to become "GET" here to be treated as
// one.
void TVOZaHTTP::HTTPMethod(const QString& method, const QString& url) { Executar(method.trimmed().toUpper(), url); }

QString TVOZaHTTP::AjustaParam(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  return CodificarURL(t);
}

QString TVOZaHTTP::CodificarURL(const QString& text) {
  const QByteArray bytes = TextoParaAnsi(LimitarAoAnsi(text));
  static const char hex[] = "0123456789ABCDEF";
  QString out;
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    // The cast matters where char is signed: a byte such as 0xE3 would be negative and index
    // outside the hex table. As unsigned it gives 14 and 3, hence "%E3".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += QLatin1Char(static_cast<char>(c));
    } else {
      out += QLatin1Char('%');
      out += QLatin1Char(hex[c >> 4]);
      out += QLatin1Char(hex[c & 15]);
    }
  }
  return out;
}

QString TVOZaHTTP::RespHeader(const QString& name) const {
  // With the colon in the prefix, a longer name that begins the same way doesn't match.
  const QString prefix = name + QLatin1Char(':');
  for (const QString& h : respHeaders_)
    if (h.startsWith(prefix, Qt::CaseInsensitive)) return h.mid(prefix.size()).trimmed();
  return {};
}

// An override has to add to this list rather than replace it, or the proxy credentials would
// appear in error messages.
QStringList TVOZaHTTP::TextosSigilosos() const { return {proxyUser_, proxyPass_}; }

QString TVOZaHTTP::Mascarar(QString text) const {
  for (const QString& segredo : TextosSigilosos()) {
    const QString s = segredo.trimmed();
    // Replacing an empty text would put "****" between all characters of the message.
    if (s.isEmpty()) continue;
    text.replace(s, QStringLiteral("****"));
    const QString codificado = AjustaParam(s);
    // An address may carry the secret in encoded form: "p@ss" also appears as "p%40ss". Case is
    // ignored because the hex digits may be written either way.
    if (codificado != s) text.replace(codificado, QStringLiteral("****"), Qt::CaseInsensitive);
  }
  return text;
}

QString TVOZaHTTP::URLParaExibir(const QString& url) const {
  QUrl u(url);
  QString shown;
  if (u.isValid() && !u.host().isEmpty()) {
    u.setUserInfo({});
    u.setQuery(QString());
    u.setFragment(QString());
    shown = u.toString(QUrl::FullyEncoded | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
  } else {
    shown = url.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
  }
  return Mascarar(shown);
}

void TVOZaHTTP::Enviar(const QString& method, const QString& url, const QByteArray* body, bool comCabecalhos,
                       Resultado& r) {
  // A new handle for each hop means that no option or credential of an earlier one carries over.
  CurlEasy c;
  if (!c.h) {
    r.curl = CURLE_FAILED_INIT;
    return;
  }
  const QByteArray urlBytes = url.toUtf8();
  curl_easy_setopt(c.h, CURLOPT_URL, urlBytes.constData());
  // Any other scheme, such as file, is refused by libcurl with CURLE_UNSUPPORTED_PROTOCOL.
  curl_easy_setopt(c.h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which would not work in a program with
  // several threads.
  curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);
  // Executar follows redirects itself, because each target must pass Redirecionar before anything
  // is sent to it.
  curl_easy_setopt(c.h, CURLOPT_FOLLOWLOCATION, 0L);
  // Zero or a negative value means no overall limit. The limit counts for each hop, so at 90000 ms
  // a chain of twelve requests may last up to 18 minutes.
  curl_easy_setopt(c.h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeOut_ > 0 ? timeOut_ : 0));
  curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeOut_ > 0 ? timeOut_ : 0));
  curl_easy_setopt(c.h, CURLOPT_ACCEPT_ENCODING, "");  // gzip and deflate answers are unpacked
  curl_easy_setopt(c.h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYHOST, 2L);
  const QByteArray ca = QFile::encodeName(arquivoCA_);
  if (!arquivoCA_.isEmpty()) curl_easy_setopt(c.h, CURLOPT_CAINFO, ca.constData());

  // The proxy only from the settings, never from the environment.
  const QByteArray proxy = proxyHost_.trimmed().toUtf8();
  const QByteArray proxyUser = proxyUser_.toUtf8();
  const QByteArray proxyPass = proxyPass_.toUtf8();
  // Set even when empty: left unset, libcurl would look for a proxy in variables such as
  // http_proxy.
  curl_easy_setopt(c.h, CURLOPT_PROXY, proxy.constData());
  if (!proxy.isEmpty()) {
    // Text that isn't a number gives 0, and the port is then left to the host text or to libcurl's
    // default.
    const long port = proxyPort_.trimmed().toLong();
    if (port > 0) curl_easy_setopt(c.h, CURLOPT_PROXYPORT, port);
    if (!proxyUser_.isEmpty()) {
      curl_easy_setopt(c.h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
      curl_easy_setopt(c.h, CURLOPT_PROXYPASSWORD, proxyPass.constData());
    }
  }

  const QByteArray methodBytes = method.toLatin1();
  if (method == QLatin1String("GET")) {
    curl_easy_setopt(c.h, CURLOPT_HTTPGET, 1L);
  } else if (method == QLatin1String("HEAD")) {
    curl_easy_setopt(c.h, CURLOPT_NOBODY, 1L);
  } else if (method == QLatin1String("POST")) {
    curl_easy_setopt(c.h, CURLOPT_POST, 1L);
  } else {
    curl_easy_setopt(c.h, CURLOPT_CUSTOMREQUEST, methodBytes.constData());
  }
  // A GET or HEAD never carries a body (libcurl would turn it into a POST).
  const bool semCorpo = method == QLatin1String("GET") || method == QLatin1String("HEAD");
  // A POST takes this path even with an empty document, as libcurl would otherwise fetch the body
  // through its read callback, by default from standard input. Other methods, such as DELETE, send
  // a body only if there is one.
  const bool enviaCorpo = body && !semCorpo && (method == QLatin1String("POST") || !body->isEmpty());
  if (enviaCorpo) {
    curl_easy_setopt(c.h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    // libcurl keeps this pointer without copying the bytes, so the body, which lives in Executar,
    // must stay unchanged until the transfer ends.
    curl_easy_setopt(c.h, CURLOPT_POSTFIELDS, body->constData());
  }

  QList<QByteArray> lines;
  bool temContentType = false;
  for (const QString& h : comCabecalhos ? headers_ : QStringList()) {
    // A header line never carries a line break into the request.
    QString line = h;
    line.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (line.trimmed().isEmpty()) continue;
    // A Content-Type given by the caller wins over mimeType_, so the request doesn't carry two.
    if (line.startsWith(QLatin1String("Content-Type:"), Qt::CaseInsensitive)) temContentType = true;
    lines.append(line.toUtf8());
  }
  lines.append(kAcceptCharset);
  if (enviaCorpo && !temContentType && !mimeType_.isEmpty()) lines.append("Content-Type: " + mimeType_.toUtf8());
  // A name without a value removes the header: libcurl would otherwise send "Expect: 100-continue"
  // with larger bodies and wait for the server's reply.
  lines.append("Expect:");
  for (const QByteArray& l : lines) c.headers = curl_slist_append(c.headers, l.constData());
  curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.headers);

  TCorpoLimitado corpo{&r.body, tamanhoMaximoResposta_};
  curl_easy_setopt(c.h, CURLOPT_WRITEFUNCTION, TCorpoLimitado::Gravar);
  curl_easy_setopt(c.h, CURLOPT_WRITEDATA, &corpo);
  curl_easy_setopt(c.h, CURLOPT_HEADERFUNCTION, GravarCabecalho);
  curl_easy_setopt(c.h, CURLOPT_HEADERDATA, &r.headers);

  r.curl = curl_easy_perform(c.h);
  r.excedeu = corpo.excedeu;
  long status = 0;
  curl_easy_getinfo(c.h, CURLINFO_RESPONSE_CODE, &status);
  r.status = static_cast<int>(status);
  if (!r.headers.isEmpty() && r.headers.first().startsWith("HTTP/")) {
    // Taking the status line out leaves only "Name: value" lines for RespHeader. "HTTP/1.1 404 Not
    // Found" splits at the blanks, and everything from the third part on gives "Not Found"; a line
    // without a reason gives an empty text.
    const QByteArray first = r.headers.takeFirst();
    const QList<QByteArray> partes = first.split(' ');
    r.reason = partes.mid(2).join(' ').trimmed();
  }
}

void TVOZaHTTP::Executar(QString method, QString url) {
  // The old answer goes first, so a request that fails leaves nothing of the one before it.
  respHTTP_.clear();
  respBytes_.clear();
  respHeaders_.clear();
  resultCode_ = 0;
  resultString_.clear();
  urlFinal_ = url;

  QByteArray body = document_;
  bool comCorpo = true;
  bool mesmaOrigem = true;
  // Every hop is compared with this first address, not with the previous hop, so a chain that
  // comes back to the first origin gets the caller's header lines again.
  const QString origem = url;
  for (int redirecionamentos = 0;; ++redirecionamentos) {
    Resultado r;
    Enviar(method, url, comCorpo ? &body : nullptr, mesmaOrigem, r);
    urlFinal_ = url;
    resultCode_ = r.status;
    resultString_ = QString::fromLatin1(r.reason);
    respBytes_ = r.body;
    respHeaders_.clear();
    for (const QByteArray& h : r.headers) respHeaders_.append(QString::fromLatin1(h));
    // Must come before the test of r.curl: stopping at the cap also ends in a libcurl error, which
    // would hide the real reason behind a general text.
    if (r.excedeu) {
      respBytes_.clear();
      throw EVOZaHTTPException(TextoNativo(
          QStringLiteral("A resposta do servidor excede o limite de %1; a transferência foi interrompida.\r\nURL: %2")
              .arg(DescricaoTamanho(tamanhoMaximoResposta_), URLParaExibir(url))));
    }
    if (r.curl != CURLE_OK) {
      // The answer did not arrive whole: no status stands.
      resultCode_ = 0;
      resultString_.clear();
      // Decoded before raising, because ErroHTTP quotes respHTTP_, here whatever part of the body
      // arrived.
      DecodificarResposta();
      ErroHTTP(static_cast<int>(r.curl), DescricaoErroCurl(r.curl));
    }
    const QString location = RespHeader(QStringLiteral("Location"));
    if (!EhRedirecionamento(r.status) || location.isEmpty() || redirecionamentos >= kMaxRedirecionamentos) break;
    url = Redirecionar(origem, url, location, mesmaOrigem);
    // A 303 turns any method into GET, while 301 and 302 do so only for POST: a PUT stays a PUT
    // with its body, and 307 changes nothing. Once dropped, the body stays dropped for the rest of
    // the chain.
    if (r.status == 303 || ((r.status == 301 || r.status == 302) && method == QLatin1String("POST"))) {
      method = QStringLiteral("GET");
      comCorpo = false;
    }
  }
  DecodificarResposta();
  // Even 201 or 204 raises. The answer members are already filled, so a caller that catches the
  // exception can still read them.
  if (resultCode_ != 200) ErroHTTP(0, QString());
}

QString TVOZaHTTP::Redirecionar(const QString& Origem_, const QString& Atual, const QString& Location,
                               bool& MesmaOrigem) {
  // A relative address is taken relative to the current one.
  constexpr auto kSoServidor = QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment;
  const QUrl atual(Atual);
  const QUrl destino = atual.resolved(QUrl(Location));
  // Checked before the address is returned, so nothing is sent to the plain address. The message
  // shows only scheme and host with port, which keeps a key in path or query out of it.
  if (atual.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
      destino.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
    throw EVOZaHTTPException(TextoNativo(
        QStringLiteral("Redirecionamento recusado: o endereço seguro %1 mandou para um endereço sem criptografia (%2).")
            .arg(atual.toString(kSoServidor), destino.toString(kSoServidor))));
  MesmaOrigem = Origem(destino) == Origem(QUrl(Origem_));
  return destino.toString(QUrl::FullyEncoded);
}

void TVOZaHTTP::DecodificarResposta() {
  const QString tipo = ContentType().toLower();
  bool utf8 = isUTF8_ || tipo.contains(QLatin1String("utf-8"));
  // xhtml has to be tested before html, since "application/xhtml+xml" contains both. Its encoding
  // is read from the XML declaration at the start of the body.
  if (!utf8 && tipo.contains(QLatin1String("xhtml+xml"))) {
    static const QRegularExpression decl(QStringLiteral(R"(<\?xml[^>]*encoding\s*=\s*["']utf-8["'])"),
                                         QRegularExpression::CaseInsensitiveOption);
    utf8 = decl.match(QString::fromLatin1(respBytes_.left(512))).hasMatch();
  } else if (!utf8 && tipo.contains(QLatin1String("html"))) {
    qsizetype fim = respBytes_.toLower().indexOf("</head>");
    // Without a closing head tag the whole body is searched; with one, a charset mentioned later
    // in the page doesn't count.
    if (fim < 0) fim = respBytes_.size();
    utf8 = respBytes_.left(fim).toLower().contains("charset=\"utf-8\"");
  }
  if (parseText_)
    respHTTP_ = ConverterEntidadesHTML(respBytes_, true, utf8);
  else
    respHTTP_ = utf8 ? UTF8ParaTexto(respBytes_) : AnsiParaTexto(respBytes_);
}

// Builds the message from the members, so they must be set beforehand. A socket error of 0 means
// that the server did answer, with a status other than 200; a status of 0 means that the transfer
// itself failed.
void TVOZaHTTP::ErroHTTP(int socketError, const QString& socketDescricao) {
  const QString crlf = QStringLiteral("\r\n");
  QString msg = QStringLiteral("Erro HTTP: ") + QString::number(resultCode_) + QLatin1Char(' ') + resultString_ + crlf +
                QStringLiteral("Socket Error: ") + QString::number(socketError) + QLatin1Char(' ') + socketDescricao +
                crlf + QStringLiteral("URL: ") + URLParaExibir(urlFinal_) + crlf + crlf + QStringLiteral("Resposta HTTP:") +
                crlf + Mascarar(AnsiParaTexto(FormatarLinhas(TextoParaAnsi(respHTTP_), 80, 20, false)));
  throw EVOZaHTTPException(TextoNativo(msg));
}
