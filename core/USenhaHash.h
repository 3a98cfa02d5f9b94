#pragma once
// Stored form of the operators' login passwords: a salted PBKDF2-HMAC-SHA256
// hash, never a reversible text.  The stored text is
//   "pbkdf2-sha256$" iterations "$" base64(salt) "$" base64(hash)
// (at most about 100 characters, within the 250 of acesso_operadores.senha).

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A new stored form of the password, with a fresh random salt.
QString GerarHashSenha(const QString& senha);
// True when the typed password matches the stored form.  An empty stored
// value, or one that is not in the form above, never matches.
bool ConferirHashSenha(const QString& senha, const QString& armazenado);
// PBKDF2-HMAC-SHA256 of senha (its bytes) and sal, 32 bytes: the hash part
// of the stored form.
QByteArray DerivarPbkdf2Sha256(const QByteArray& senha, const QByteArray& sal, int iteracoes);
// True when the stored value is in the form of GerarHashSenha.
bool EhHashSenha(const QString& armazenado);
