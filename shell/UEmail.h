#pragma once
// TEmail: one plain-text e-mail with optional attachments over SMTP (libcurl).
// The caller fills the properties, calls Enviar once and destroys the object.
//
// Transport security by the provider of the SMTP host: Gmail, Hotmail and
// Live mail use implicit TLS (smtps); every other server is asked for
// STARTTLS, which must succeed.  In both cases the server's certificate and
// host name are verified.  Plain SMTP, without TLS, is used only when
// SMTPSemTLS is set: callers take it from the company-wide setting
// ("Email", "SMTPSemTLS", "N") beside "ServidorSMTP", "PortaEmail",
// "EmailRemetente" and "SenhaEmail".

#include "voza/base/Exception.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TEmail {
 public:
  TEmail();  // the lists empty, Compactar true

  QString NomeRemetente;
  QString EmailRemetente;  // also the Reply-To address
  QString Titulo;
  QString Usuario;
  QString Senha;
  QString HostName;
  int Porta = 0;  // only the low 16 bits are used
  QStringList Mensagem;
  QStringList EmailDestinataio;  // one recipient a line: an address, or a name with the address in <>
  QStringList Anexos;            // full paths
  bool EnvioConcluido = false;
  bool Compactar = true;  // the attachments go as one zip archive "Anexos.rar"
  bool SMTPSemTLS = false;
  // Authority certificates (PEM file) trusted besides the system's; empty: the system's only.
  QString ArquivoCA;
  // Seconds every wait of the session may take: the connection with its
  // handshake, each answer of the server, an upload that stops moving.
  int Espera = 30;
  // Set when the last Enviar failed after the server had taken the whole
  // message without answering: it may have been delivered.
  bool PodeTerSidoEntregue = false;

  // Sends; raises Exception "Erro na conexão ou autenticação.\n..." (nothing
  // reached the server), "O Email não pode ser enviado.\n..." (the server
  // refused, naming what: the recipient, the sender, the message) or, with
  // PodeTerSidoEntregue set, "O Email pode ter sido entregue..."; the cause
  // is in Portuguese, the library's and the server's text go to the error
  // log.  EnvioConcluido tells success.  On the windows' thread the windows
  // repaint while the server is awaited, a status line counting the
  // seconds; the user's input meanwhile is dropped.
  //
  // Subject, names and attachment names outside ASCII travel encoded as
  // mail requires (RFC 2047, RFC 2231); every message has a Message-ID.
  void Enviar();

  // 2 Gmail, 3 Yahoo, 1 Hotmail or Live, 0 any other host.
  static int Provedor(const QString& hostName);
};
