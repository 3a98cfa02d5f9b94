#pragma once
// The CPF or CNPJ of the participant of a note in the fiscal files (EFD,
// SINTEGRA and the accounting export take it alike): the note's own when the
// validator takes it, else the one of the person's register when the
// validator takes that, else none (never a number of zeros); a participant
// abroad may have none.  A participant of this country without one stops the
// file, named by ParticipanteSemDocumento.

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
