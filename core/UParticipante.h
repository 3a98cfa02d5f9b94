#pragma once
// The CPF or CNPJ of the participant of a note in the fiscal files (EFD,
// SINTEGRA and the accounting export take it alike): the note's own when it
// has a whole one (11 digits or more) that the validator takes or the
// register's is no better, else the one of the person's register, else
// whatever the note holds; a number of zeros alone counts as none, and a
// participant abroad may have none.  A participant of this country without
// one stops the file, named by ParticipanteSemDocumento.

#include <QtCore/QString>

struct TDocumentoParticipante {
  QString Numero;         // digits only; empty when neither has one
  bool Exterior = false;  // a country other than Brazil (code 1058)
  bool Falta() const { return Numero.isEmpty() && !Exterior; }
};

TDocumentoParticipante DocumentoDoParticipante(const QString& DaNota, const QString& DoCadastro,
                                               const QString& CodPais = QString());

// "O participante <id> (<name>) <where> não tem CNPJ nem CPF: informe o
// documento no cadastro da pessoa ou na nota."
QString ParticipanteSemDocumento(const QString& Id, const QString& Nome, const QString& Onde);
