/*
 * Collects the parts of a message and delivers it in one step. The Add methods only fill lists in
 * memory, and Send passes them either to the OnEnviar hook or to a TEmail built on the spot.
 * Stream attachments are held as bytes and become files just for the duration of a send.
 */
#include "dfe/VOZaMail.h"

#include "shell/UEmail.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

QString TVOZaMail::Endereco(const QString& Endereco, const QString& Nome) {
  const QString e = Endereco.trimmed();
  return Nome.trimmed().isEmpty() ? e : Nome.trimmed() + QStringLiteral(" <") + e + QLatin1Char('>');
}

// Server settings and OnEnviar are kept, so the component can be filled again for the next
// message.
void TVOZaMail::Clear() {
  fAnexos.clear();
  fDestinatarios.clear();
  fCC.clear();
  fReplyTo.clear();
  Subject.clear();
  Body.clear();
  AltBody.clear();
}

void TVOZaMail::AddAddress(const QString& AEndereco, const QString& Nome) { fDestinatarios << Endereco(AEndereco, Nome); }
void TVOZaMail::AddCC(const QString& AEndereco, const QString& Nome) { fCC << Endereco(AEndereco, Nome); }
void TVOZaMail::AddReplyTo(const QString& AEndereco, const QString& Nome) { fReplyTo << Endereco(AEndereco, Nome); }

void TVOZaMail::AddAttachment(QIODevice* Stream, const QString& Descricao) {
  if (!Stream) throw EVOZaException(QStringLiteral("Add Attachment: Access Violation."));
  // The caller may have just written the stream and left it at its end, where readAll would return
  // nothing.
  Stream->seek(0);
  fAnexos.push_back(TAnexo{Descricao, QString(), Stream->readAll()});
}

void TVOZaMail::AddAttachment(const QString& Arquivo, const QString& Descricao) {
  if (!QFileInfo(Arquivo).isFile()) throw EVOZaException(QStringLiteral("Add Attachment: File not Exists."));
  // Only the path is stored, so the file has to remain in place until Send.
  fAnexos.push_back(TAnexo{Descricao.isEmpty() ? QFileInfo(Arquivo).fileName() : Descricao, Arquivo, QByteArray()});
}

void TVOZaMail::Send() {
  // A hook replaces the SMTP route entirely; nothing below runs.
  if (OnEnviar) {
    OnEnviar(*this);
    return;
  }
  TEmail email;
  email.NomeRemetente = FromName;
  email.EmailRemetente = From;
  email.Titulo = Subject;
  email.Usuario = Username;
  email.Senha = Password;
  email.HostName = Host;
  email.Porta = Port;
  email.SMTPSemTLS = SemTLS;
  email.Mensagem = Body;
  // The sender has no copy header: copies go as further recipients.
  email.EmailDestinataio = fDestinatarios + fCC;
  email.Compactar = false;
  // Stream attachments go as files of a private folder removed after sending.
  QTemporaryDir pasta;
  for (const TAnexo& a : fAnexos) {
    if (!a.Arquivo.isEmpty()) {
      email.Anexos << a.Arquivo;
      continue;
    }
    // Directories in the description are dropped: "notas/a.xml" becomes a.xml. A description with
    // no file name left becomes anexo.bin.
    const QString nome = QFileInfo(a.Descricao).fileName();
    const QString arq = QDir(pasta.path()).filePath(nome.isEmpty() ? QStringLiteral("anexo.bin") : nome);
    GravarArquivoInteiro(arq, a.Dados);
    email.Anexos << arq;
  }
  // The temporary folder is deleted when Send is left, also by an exception, so its files exist
  // while the sender runs.
  email.Enviar();
}
