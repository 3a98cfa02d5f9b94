#include "core/UValidadores.h"

#include "core/UGetSerial.h"
#include "core/uClassErrors.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <array>

namespace UValidadores {

namespace {

// Every value stored enciphered depends on these texts: never change them.
const std::array<const char16_t*, QtdeAlfabetos> kAlfabetos = {
    u"EXPUF96YKID5W842GZS3N7JOHLCAQ01RTMBV",
    u"F3vOW4i8THg1X_VpmJcoNGMsLRkUQAnEewjz5auxhl0I2r6bPCSqK7BDZdftyY9",
    u"peP70OF_Zu32mo!TczqS.RbWA-KJiV1BXt6UarkYv@sQHhgIyDjMLfnlE85d4Cx9NGw",
    u"N$\u00DBHz\u00EE\u00CD`G\u00C3>\u00F2]\u00E7s\u00E9aP~\u00C1wC\u00C7LW\u00CC.@1&3;\\\u00DDQT\u00CB#U\u00CF\u00CEv\u00F5Z)o-\"\u00D9IS%q,Fgr9em\u00F94Y\u00E07+\u00D2\u00ED6(\u00DC^:iO\u00CA\u00E3\u00E1\u00D1jkp\u00DA\u00D45\u00D5B\u00FBd\u00EF\u00EAtR\u00F30\u00C0f|=y/\u00C8 \u00C4\u00D6\u00EB\u00FA_\u00C2\u00D3bhDJ\u00E2El'n<{x*\u00E4MA\u00F4\u00EC2Vu[\u00F68?K!\u00FC}X\u00F1c\u00E8\u00C9",
    u"_bw1EB:%8@L!*TG}v{5xRNK2d?#[YWa<zg|$eh0m,Hc6D+iM7kXf9]PQpujs(ZnA)F-J>4&/^UCStor.~lyVO3Iq",
    u"BxR2Un~m0W]ZPs&.@dj[}_7(b><1lveQt3i#ao!,){wOA%YgTCGhc$*5+/I9LV4N|E^6qzy8fKukHFS-XMJpDr:?",
    u"930?A%V2,{>mb<Z&@fvqMLRU5xpB#d:.O]H)F!KSE/CTyke8u}_Wgtz+n71h*PjclX-owi4(Ys^rD|~GIJ[6aQN$",
    u"hb~[U-X4Z!azLl7,Hcx8ud)rD5O|6#<n@Q1KICF+Sjg}GM*qT&9R3sPw{o$0?>V:WEBfyvp(_AJ^.%Nk2/eYimt]",
    u"DpwYZ+q:,-aC|VtJ*^n)lIQ.6/{9rx5]!X}&GNo#EKP24guBhR0v38?fF%7i<m@y[_c(>dsjeS$HzLUWb~kTA1MO",
    u"V.I2)W\u00C7\"6<`x/kXaN3Ho\u00E3Dwd&R(;\u00E7'r\u00E1GKj]Y-=\u00F5L\\@JCu7sBy#cUA5:h,nf~m8gQ0+pe%|F{P^v1T [>tz*b$iMl_!O\u00E9Eq49S?Z}",
    u"B9\u00D38\u00E1\u00CA}_U\u00D4T.NpA\u00E3\u00C7\u00CB*)nv\u00F6&\u00F3{\u00C4!g26Fs\u00CCWq\u00C1\u00C9<im@LX\"\u00EC:\\\u00DA,\u00ED\u00F5>O+\u00F1[tEM\u00FBr0#^\u00DD\u00CF\u00F9\u00EB\u00DC(x?P\u00C8\u00E2`\u00D13Re- \u00E0z\u00E8\u00DB5y\u00F4I\u00E9|C\u00EFG\u00C2\u00D2oS;\u00EAKHd1\u00FA4a\u00F2%ch=\u00C0J~j\u00FC\u00E7Q'$\u00CEkfDb\u00D6/Z\u00D9l]\u00E4Y\u00EE\u00D5wu\u00CDV7\u00C3",
};

const char16_t* const kTeclado =
    u"1234567890-=qwertyuiop\u00B4[asdfghjkl\u00E7~]\\zxcvbnm,.;/!@#$%\u00A8&*()_+QWERTYUIOP`{ASDFGHJKL\u00C7^}|ZXCVBNM<>:?'\"\u00AA\u00BA\u00A7\u00B9\u00B2\u00B3\u00AC\u00B0\u20AC";

bool Validar(TVOZaValTipoDocto tipo, const QString& texto, bool permiteVazio, const QString& complemento = {}) {
  try {
    TVOZaValidador v;
    v.SetTipoDocto(tipo);
    v.SetPermiteVazio(permiteVazio);
    v.SetComplemento(complemento);
    v.SetDocumento(texto);
    return v.Validar();
  } catch (...) {
    return false;
  }
}

QString Cifrar(const QString& texto, std::int64_t chave, int alfabeto, int sinal, const QString& erro) {
  const QString& a = AlfabetoCifra(alfabeto);
  const std::int64_t l = a.size();
  QString r;
  r.reserve(texto.size());
  std::int64_t c = 0;
  for (QChar ch : texto) {
    const std::int64_t p = a.indexOf(ch) + 1;
    if (p == 0) throw Exception(erro + ch + QLatin1Char(')'));
    std::int64_t n = (p + sinal * (chave + c) - 1) % l;
    if (n < 0) n += l;
    r += a[int(n)];
    ++c;
  }
  return r;
}

}  // namespace

bool ValidarCNPJ(const QString& texto) { return Validar(docCNPJ, texto, false); }
bool ValidarCPF(const QString& texto) { return Validar(docCPF, texto, false); }
QString FoneImpresso(const QString& fone) {
  const bool digitos = !fone.isEmpty() && std::all_of(fone.cbegin(), fone.cend(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  return digitos ? FormatarFone(fone) : fone;
}

bool ValidarInscricaoEstadual(const QString& texto, const QString& uf) { return Validar(docInscEst, texto, true, uf); }
bool ValidarEmail(const QString& texto, bool permiteVazio) { return Validar(docEmail, texto, permiteVazio); }
bool ValidarCEP(const QString& texto) { return Validar(docCEP, texto, false); }
bool ValidarSuframa(const QString& texto) { return Validar(docSuframa, texto, true); }

bool ValidarGTIN(const QString& texto, bool permiteVazio, bool) {
  const qsizetype n = texto.size();
  if (n == 13 && texto.startsWith(QLatin1Char('9'))) return false;
  // A code of digits alone (what a scanner sends) is its own clean form:
  // only its size and check digit are left to see, without the validator.
  const bool soDigitos = n > 0 && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  if (soDigitos) {
    if (n != 8 && n != 12 && n != 13 && n != 14) return false;
    return CalcularDigitoGTIN(texto.left(n - 1)) == QStringView(texto).right(1);
  }
  return Validar(docGTIN, texto, permiteVazio);
}

const QString& AlfabetoCifra(int numero) {
  static const auto textos = [] {
    std::array<QString, QtdeAlfabetos> t;
    for (int i = 0; i < QtdeAlfabetos; ++i) t[std::size_t(i)] = QString::fromUtf16(kAlfabetos[std::size_t(i)]);
    return t;
  }();
  if (numero < 1 || numero > QtdeAlfabetos)
    throw EParamError(QStringLiteral("Alfabeto de criptografia inválido: %1").arg(numero));
  return textos[std::size_t(numero - 1)];
}

const QString& TabelaTeclado() {
  static const QString t = QString::fromUtf16(kTeclado);
  return t;
}

QString Criptografar(const QString& texto, std::int64_t chave, int alfabeto) {
  return Cifrar(texto, chave, alfabeto, +1, QStringLiteral("Password Contem o caractere inválido ("));
}

QString Descriptografar(const QString& texto, std::int64_t chave, int alfabeto) {
  return Cifrar(texto, chave, alfabeto, -1, QStringLiteral("Password Contem um caractere inválido ("));
}

std::int32_t SomaTabelaTeclado(const QString& texto) {
  const QString& t = TabelaTeclado();
  std::int64_t soma = 0;
  for (qsizetype i = 0; i + 1 < texto.size(); ++i) soma += t.indexOf(texto[i]) + 1;
  return std::int32_t(soma / 10);
}

std::int32_t ChaveDaInstalacao() {
  bool ok = false;
  const int configurada = qEnvironmentVariable("TARV_CODIGO_SISTEMA").trimmed().toInt(&ok);
  if (ok) return configurada;
  return SomaTabelaTeclado(CodigoDoArquivo(QCoreApplication::applicationFilePath()));
}

QString SenhaDeSuporte(const QDate& data) {
  const QDate dia = data.isValid() ? data : QDate::currentDate();
  const QString base = dia.toString(QStringLiteral("ddMMyy"));
  const QString cifrado = Criptografar(base, SomaTabelaTeclado(QStringLiteral("TARV") + base) + dia.dayOfYear(), 1);
  const QString& a = AlfabetoCifra(1);
  QString r;
  for (QChar c : cifrado) r += QChar(u'0' + char16_t((a.indexOf(c) * 7 + 3) % 10));
  return r;
}

}  // namespace UValidadores
