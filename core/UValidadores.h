#pragma once
// Thin validators of Brazilian registration numbers over the registry
// validator, the program's own reversible text cipher (eleven fixed
// alphabets), the keyboard-table checksum that turns the product code into
// the cipher's key, and the daily support code.

#include <QtCore/QDate>
#include <QtCore/QString>

#include <cstdint>

// The registry validator of the base library has free functions of the same
// names with another result (the message), so this unit keeps its routines
// in a namespace of its own: UValidadores::ValidarCPF and so on.
namespace UValidadores {

// Each gives false on an invalid number and on any error of the validator.
bool ValidarCNPJ(const QString& texto);
bool ValidarCPF(const QString& texto);
bool ValidarInscricaoEstadual(const QString& texto, const QString& uf);  // empty: valid
bool ValidarEmail(const QString& texto, bool permiteVazio);
bool ValidarCEP(const QString& texto);
bool ValidarSuframa(const QString& texto);  // empty: valid
// A 13-character code beginning with "9" is refused before validation;
// the third argument is not used.
bool ValidarGTIN(const QString& texto, bool permiteVazio, bool = false);

// A phone kept as digits, as it is printed: "1932321000" gives
// "(19)3232-1000"; a phone already typed with its punctuation is left as it is.
QString FoneImpresso(const QString& fone);

// The number of alphabets and each one's text (1 to 11); another number
// raises EParamError.
constexpr int QtdeAlfabetos = 11;
const QString& AlfabetoCifra(int numero);
// The keyboard table of the checksum (107 characters).
const QString& TabelaTeclado();

// Enciphers/deciphers with the key and alphabet; a character outside the
// alphabet raises Exception with the character in the message.
QString Criptografar(const QString& texto, std::int64_t chave, int alfabeto);
QString Descriptografar(const QString& texto, std::int64_t chave, int alfabeto);
// Sum of the keyboard-table positions of every character but the last, divided by 10.
std::int32_t SomaTabelaTeclado(const QString& texto);
// The cipher key of this installation: the setting TARV_CODIGO_SISTEMA of the
// environment when it holds a number, else SomaTabelaTeclado of the program's
// product code.  Start-up keeps it in CodigoSistema.
std::int32_t ChaveDaInstalacao();
// The support code of the day (today when the date is null): six digits.
QString SenhaDeSuporte(const QDate& data = {});

}  // namespace UValidadores
