#pragma once
// How generated fiscal files reach the accountant: the accountant's e-mail
// asked for when missing, the files (and the period's XML folders) packed
// into one ZIP archive, the archive uploaded to the file service in two
// HTTPS requests (SendSpedFile), and the notice e-mail sent over the notice
// account of the settings.  The SPED form and the accounting-export form
// both hand their files over through EntregarArquivos.

#include "core/uReturnCustom.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>

// Uploads the archive: asks the endpoint of setting (InfoGeral, url) for the
// upload address ("serv" = "enviosped"), then posts the company's CNPJ and
// the competence enciphered ("p1", "p2") and the file ("p3").  Each step
// tries three times; an error of an attempt is shown and counts as one.
// Retorno tells the outcome; failures other than the transfer's raise
// "Error SendSpedFile: " + the cause.  The upload address must be HTTPS on
// the endpoint's host, and every answer is capped.
void SendSpedFile(const QString& Arquivo, const QString& Competencia, QSqlDatabase Conexao, TReturnBoolean& Retorno);

// The program's accountant address test: an "@" and ".com", no blanks and
// no control characters.
bool EmailContadorValido(const QString& email);

using TPedirTextoEntrega = std::function<bool(const QString& titulo, const QString& prompt, QString& valor)>;

// The accountant's e-mail of the company record, asked for when empty (and
// then kept in the record and in table empresa).  False, with "E-mail
// inválido" shown, for an answer the test refuses or no answer.
bool ConferirEmailContador(const QString& titulo, const TPedirTextoEntrega& pedirTexto, QSqlDatabase conexao);

struct TEntregaArquivos {
  QStringList Arquivos;          // the generated files; the first names the archive
  QDate Inicio, Fim;             // the period
  QString Competencia;           // "mm/yyyy", sent to the file service
  QString CompetenciaAviso;      // "yyyy_mm", in the notice
  bool IncluirXML = false;
  // The XML folders of the period (NF-e, NFC-e, MDF-e, CF-e); an exception is
  // shown and the hand-over goes on.
  std::function<QStringList(const QDate&, const QDate&)> PastasXML;
  QSqlDatabase Conexao;
  QString NomeArquivo;           // the archive; empty: named after the first file
  unsigned Intervalo = 5;        // seconds of the timed failure messages
  std::function<void()> Aviso;   // the notice after the upload; empty: EnviarAvisoContador
};

// The notice e-mail over the account of the settings (group "AvisoSPED"):
// to the control mailbox and, when the company record has one, to the
// accountant.  "Email enviado com sucesso." once it went.
void EnviarAvisoContador(QSqlDatabase conexao, const QString& razaoSocial, const QString& competenciaAviso);

// The folders of the period's NF-e, NFC-e, MDF-e and CF-e XML files, for
// both hand-over forms; the program installs the emitter's and the SAT's
// (none by default).
using TPastasXMLEntrega = std::function<QStringList(QSqlDatabase conexao, const QDate& inicio, const QDate& fim)>;
TPastasXMLEntrega DefinirPastasXMLEntrega(TPastasXMLEntrega pastas);
const TPastasXMLEntrega& PastasXMLEntrega();

// The archive's name: the first file with its suffix replaced by ".rar".
QString NomeArquivoEntrega(const QString& primeiroArquivo);

// Packs, uploads and announces; true when the archive was uploaded.
bool EntregarArquivos(const TEntregaArquivos& entrega);
