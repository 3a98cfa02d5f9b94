#pragma once
// VOZaMail: TVOZaMail, the e-mail component the fiscal-document components
// are linked to through their MAIL property: recipients, copies, reply
// addresses, subject, body and attachments (files or streams), sent over
// the program's SMTP sender (TEmail).  The server settings are the caller's.

#include "voza/base/VOZaBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

class TVOZaMail : public TVOZaComponent {
 public:
  struct TAnexo {
    QString Descricao;  // the attachment's file name in the message
    QString Arquivo;    // a file attachment
    QByteArray Dados;   // a stream attachment (Arquivo empty)
  };

  explicit TVOZaMail(QObject* AOwner = nullptr) : TVOZaComponent(AOwner) {}

  // Server settings, as the SMTP sender takes them.
  QString From, FromName, Host, Username, Password;
  int Port = 0;
  bool SemTLS = false;

  QString Subject;
  QStringList Body;
  QStringList AltBody;
  const QStringList& Destinatarios() const { return fDestinatarios; }
  const QStringList& CC() const { return fCC; }
  const QStringList& ReplyTo() const { return fReplyTo; }
  const std::vector<TAnexo>& Anexos() const { return fAnexos; }

  // Empties the attachments, the recipient, copy and reply lists, the
  // subject, the body and the alternative body.
  void Clear();
  void AddAddress(const QString& Endereco, const QString& Nome = QString());
  void AddCC(const QString& Endereco, const QString& Nome = QString());
  void AddReplyTo(const QString& Endereco, const QString& Nome = QString());
  void ClearAttachments() { fAnexos.clear(); }
  // A copy of the stream from its start; a missing stream raises
  // "Add Attachment: Access Violation.".
  void AddAttachment(QIODevice* Stream, const QString& Descricao);
  // A file; a missing one raises "Add Attachment: File not Exists.".
  void AddAttachment(const QString& Arquivo, const QString& Descricao = QString());
  // Sends through the sender (OnEnviar when a test or the shell sets it,
  // otherwise TEmail); raises the sender's errors.
  void Send();

  // The sending seam: receives the component ready to go.
  std::function<void(const TVOZaMail& Mail)> OnEnviar;

 private:
  static QString Endereco(const QString& Endereco, const QString& Nome);
  QStringList fDestinatarios, fCC, fReplyTo;
  std::vector<TAnexo> fAnexos;
};
