#pragma once
// TVOZaHTTP: the VOZa components' HTTP client over libcurl.  GET, POST or any
// method of an address, with the request's header lines and body document,
// redirects, a time-out, proxy settings and gzip/deflate answers; HTTPS is
// TLS 1.2 or later and checks the server's certificate and host name.
// Answers are capped in size after decoding; a redirect never goes from HTTPS
// to HTTP, and the request's header lines follow it only within the origin.
// The answer body ends up as text in RespHTTP, decoded by its character set.

#include "voza/base/Exception.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

TARV_DECLARE_EXCEPTION(EVOZaHTTPException, Exception)

// A Portuguese description of a transport failure of libcurl (its CURLcode),
// for the messages a user sees; a code without a description of its own is
// named by its number (the library's English text goes to the error log).
QString DescricaoErroCurl(int codigo);

// The cap of every answer body the program takes from a server (after
// decoding), here and on the fiscal web-service transport.
inline constexpr qint64 CTamanhoMaximoRespostaHTTP = qint64(64) * 1024 * 1024;

// A libcurl write target that keeps the body as it arrives (already
// decoded) up to the cap: beyond it the transfer is stopped (libcurl ends
// with a write error) and excedeu is set.  A negative cap keeps everything.
struct TCorpoLimitado {
  QByteArray* bytes;
  qint64 limite;
  bool excedeu = false;
  static size_t Gravar(char* data, size_t size, size_t count, void* user);
};

// A size as the messages show it ("64 MiB", "1000 bytes").
QString DescricaoTamanho(qint64 bytes);

class TVOZaHTTP : public TVOZaComponent {
 public:
  explicit TVOZaHTTP(QObject* owner = nullptr);
  ~TVOZaHTTP() override;

  // Clears the request (header lines and document), then sends a GET.
  void HTTPGet(const QString& url);
  // Sends a POST whose body is the request document as it stands.
  void HTTPPost(const QString& url);
  // Sends with the given method; the request is kept, so header lines added
  // before are sent.  A document is sent as the body when it is not empty.
  void HTTPMethod(const QString& method, const QString& url);

  // Trimmed, limited to the system code page and URL-encoded byte by byte
  // (everything but letters, digits and "-._~" as "%" and two hex digits).
  static QString AjustaParam(const QString& text);
  // The same encoding of the text as it is, blanks included.
  static QString CodificarURL(const QString& text);

  // The request.
  QByteArray& Document() { return document_; }
  const QByteArray& Document() const { return document_; }
  QStringList& Headers() { return headers_; }  // "Name: value" lines
  const QStringList& Headers() const { return headers_; }
  void Clear();
  // Content type of a body sent; "text/xml; charset=utf-8" after creation.
  const QString& MimeType() const { return mimeType_; }
  void SetMimeType(const QString& v) { mimeType_ = v; }

  // Settings.
  const QString& ProxyHost() const { return proxyHost_; }
  void SetProxyHost(const QString& v) { proxyHost_ = v; }
  const QString& ProxyPort() const { return proxyPort_; }
  void SetProxyPort(const QString& v) { proxyPort_ = v; }
  const QString& ProxyUser() const { return proxyUser_; }
  void SetProxyUser(const QString& v) { proxyUser_ = v; }
  const QString& ProxyPass() const { return proxyPass_; }
  void SetProxyPass(const QString& v) { proxyPass_ = v; }
  // Trusted authorities of HTTPS servers (a PEM file); empty: the system's.
  const QString& ArquivoCA() const { return arquivoCA_; }
  void SetArquivoCA(const QString& v) { arquivoCA_ = v; }
  int TimeOut() const { return timeOut_; }  // milliseconds; 90000 after creation
  void SetTimeOut(int ms) { timeOut_ = ms; }
  bool IsUTF8() const { return isUTF8_; }
  void SetIsUTF8(bool v) { isUTF8_ = v; }
  bool ParseText() const { return parseText_; }
  void SetParseText(bool v) { parseText_ = v; }
  // The most bytes an answer body may have after transport decoding (gzip,
  // deflate); beyond it the transfer stops with an error.  64 MiB after creation.
  qint64 TamanhoMaximoResposta() const { return tamanhoMaximoResposta_; }
  void SetTamanhoMaximoResposta(qint64 v) { tamanhoMaximoResposta_ = v; }

  // Where a redirect from Atual with that Location leads (a relative address
  // taken relative to Atual).  Raises EVOZaHTTPException for a redirect from
  // HTTPS to plain HTTP.  MesmaOrigem tells whether scheme, host and port are
  // those of Origem: only then do the request's own header lines follow.
  static QString Redirecionar(const QString& Origem, const QString& Atual, const QString& Location, bool& MesmaOrigem);

  // The answer of the last request.
  const QString& RespHTTP() const { return respHTTP_; }
  const QByteArray& RespBytes() const { return respBytes_; }  // body after transport decoding
  int ResultCode() const { return resultCode_; }
  const QString& ResultString() const { return resultString_; }
  const QStringList& RespHeaders() const { return respHeaders_; }
  QString RespHeader(const QString& name) const;  // first of that name, empty when absent
  QString ContentType() const { return RespHeader(QStringLiteral("Content-Type")); }
  const QString& URLFinal() const { return urlFinal_; }  // after redirects

  // The text with every secret of TextosSigilosos, as it is or URL-encoded, shown as "****".
  QString Mascarar(QString text) const;

 protected:
  // Texts that never appear in an error message (keys, user names, passwords):
  // they are shown as "****".  The proxy credentials are always among them.
  virtual QStringList TextosSigilosos() const;
  // The address as an error shows it: no user information, no query, no
  // fragment, secrets masked.
  QString URLParaExibir(const QString& url) const;

 private:
  void Executar(QString method, QString url);
  struct Resultado;
  void Enviar(const QString& method, const QString& url, const QByteArray* body, bool comCabecalhos, Resultado& r);
  void DecodificarResposta();
  [[noreturn]] void ErroHTTP(int socketError, const QString& socketDescricao);

  QByteArray document_;
  QStringList headers_;
  QString mimeType_ = QStringLiteral("text/xml; charset=utf-8");
  QString proxyHost_, proxyPort_, proxyUser_, proxyPass_;
  QString arquivoCA_;
  int timeOut_ = 90000;
  bool isUTF8_ = false;
  bool parseText_ = false;
  qint64 tamanhoMaximoResposta_ = CTamanhoMaximoRespostaHTTP;

  QString respHTTP_;
  QByteArray respBytes_;
  int resultCode_ = 0;
  QString resultString_;
  QStringList respHeaders_;
  QString urlFinal_;
};
