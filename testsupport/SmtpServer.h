#pragma once
// A loopback SMTP server for tests, in its own thread.  It listens on
// 127.0.0.1 on a port the system picks, speaks plain ESMTP (EHLO, AUTH LOGIN
// and PLAIN, MAIL, RCPT, DATA, RSET, NOOP, QUIT), accepts or refuses the login
// by setting, records every message it receives and parses its MIME parts.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// One MIME entity: its header lines (unfolded) and its body, with the
// transfer encoding undone; a multipart entity holds its parts.
struct MimeParte {
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QList<MimeParte> partes;

  QByteArray Header(const QByteArray& nome) const;  // first of that name, case-insensitive
  // A parameter of a header ("charset" of Content-Type, "filename" of
  // Content-Disposition), without quotes.
  QByteArray Parametro(const QByteArray& header, const QByteArray& nome) const;

  // Parses a whole message (headers, blank line, body).
  static MimeParte Ler(const QByteArray& mensagem);

  // A header value with its RFC 2047 encoded words (B or Q; UTF-8 or
  // ISO-8859-1) decoded, the blanks between two of them dropped; the rest
  // is taken as ASCII.
  static QString DecodificarCabecalho(const QByteArray& valor);
  // The attachment's file name: filename*= (RFC 2231, UTF-8 or ISO-8859-1)
  // when given, else filename=; empty when neither.
  QString NomeArquivo() const;
};

struct SmtpMensagem {
  QByteArray authUser, authPassword;  // as the client sent them
  QByteArray mailFrom;                // the address of MAIL FROM, without <>
  QList<QByteArray> rcptTo;           // addresses of RCPT TO, without <>
  QByteArray data;                    // the message as sent, dot-stuffing undone
  MimeParte Mime() const { return MimeParte::Ler(data); }
};

class SmtpServer {
 public:
  SmtpServer();  // starts listening
  // With STARTTLS offered, presenting this certificate and key (PEM files).
  SmtpServer(const QString& arquivoCert, const QString& arquivoChave);
  ~SmtpServer();
  SmtpServer(const SmtpServer&) = delete;
  SmtpServer& operator=(const SmtpServer&) = delete;

  quint16 Port() const { return port_; }

  // The login: accepted by default (any user and password); refused with
  // "535 5.7.8 Authentication credentials invalid".
  void SetAceitarLogin(bool aceitar) { aceitarLogin_ = aceitar; }
  // Refuses every recipient with "550 5.1.1 Mailbox unavailable".
  void SetRecusarDestinatario(bool recusar) { recusarRcpt_ = recusar; }
  // What the server does once it has a whole message: answers "250" (the
  // default); records it and says nothing more until the client leaves;
  // refuses it with "554 5.7.1 Message rejected" and keeps nothing; or
  // drops the line after the first lines of the message (Cortar).
  enum class TAposDados { Aceitar, Calar, Recusar, Cortar };
  void SetAposDados(TAposDados modo) { aposDados_ = modo; }
  // Every answer (its last line) goes this late: a slow server.
  void SetAtrasoPorResposta(int ms) { atraso_ = ms; }
  // The greeting's line instead of "220 ... ESMTP"; a 4xx or 5xx one ends
  // the session after it.
  void SetSaudacao(const QByteArray& linha) {
    std::lock_guard g(mutex_);
    saudacao_ = linha;
  }

  std::vector<SmtpMensagem> Mensagens() const;
  int Sessoes() const { return sessoes_; }         // connections served
  int LoginsTentados() const { return logins_; }   // AUTH commands received
  int SessoesTLS() const { return sessoesTls_; }   // STARTTLS handshakes that succeeded

 private:
  void Iniciar();
  void Run();
  void Serve(int fd);

  int listenFd_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> aceitarLogin_{true};
  std::atomic<bool> recusarRcpt_{false};
  std::atomic<TAposDados> aposDados_{TAposDados::Aceitar};
  std::atomic<int> sessoes_{0};
  std::atomic<int> logins_{0};
  std::atomic<int> sessoesTls_{0};
  std::atomic<int> atraso_{0};
  QByteArray saudacao_;
  void* ctx_ = nullptr;  // SSL_CTX*, with STARTTLS
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<SmtpMensagem> mensagens_;
};

}  // namespace testsupport
