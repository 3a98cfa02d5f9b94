// VOZaDFeConfiguracoes: the settings of a fiscal-document component, their
// mirror into the component's facade, the document folders and the INI file.

#include "dfe/VOZaDFeConfiguracoes.h"

#include "dfe/VOZaDFe.h"
#include "shell/UArquivoIni.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTime>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// Sections shared by the components that use the same INI file. Settings of a single component go
// to the section named by SessaoIni().
const QString kDFe = QStringLiteral("DFe");
const QString kProxy = QStringLiteral("Proxy");

// These short forms let the GravarIni and LerIni of a part be compared line by line. A key must be
// spelled the same in both, or the setting is written and then not found on reading.
void WStr(TArquivoIni& Ini, const QString& S, const QString& K, const QString& V) { Ini.GravarTexto(S, K, V); }
void WInt(TArquivoIni& Ini, const QString& S, const QString& K, qint64 V) { Ini.GravarTexto(S, K, QString::number(V)); }
void WBool(TArquivoIni& Ini, const QString& S, const QString& K, bool V) { GravarBoolIni(Ini, S, K, V); }
QString RStr(const TArquivoIni& Ini, const QString& S, const QString& K, const QString& Padrao) {
  return Ini.LerTexto(S, K, Padrao);
}
qint64 RInt(const TArquivoIni& Ini, const QString& S, const QString& K, qint64 Padrao) {
  return LerIntIni(Ini, S, K, Padrao);
}
bool RBool(const TArquivoIni& Ini, const QString& S, const QString& K, bool Padrao) {
  return LerBoolIni(Ini, S, K, Padrao);
}

// The key of a password held in memory: the time of day, nine characters.
QByteArray ChaveDoMomento() { return QTime::currentTime().toString(QStringLiteral("HHmmsszzz")).toLatin1(); }

// Sizes in bytes, then the PBKDF2 rounds. The stored text carries only the prefix and not these
// numbers, so changing one of them makes values already written impossible to open. A new set of
// numbers needs a new prefix.
constexpr int kSal = 16, kNonce = 12, kTag = 16, kIteracoes = 20000;
// Marks the sealed form. DecifrarSegredoINI chooses by it between AES-GCM and the XOR form.
const QString kPrefixoGCM = QStringLiteral("GCM1:");

// Stretches the configuration key into the 32 bytes AES-256 needs. The salt is stored with each
// value, so reading can derive the same key again, while two values sealed under one configuration
// key get different derived keys.
QByteArray DerivarChave(const QByteArray& Chave, const QByteArray& Sal) {
  QByteArray k(32, '\0');
  PKCS5_PBKDF2_HMAC(Chave.constData(), int(Chave.size()), reinterpret_cast<const unsigned char*>(Sal.constData()),
                    int(Sal.size()), kIteracoes, EVP_sha256(), int(k.size()), reinterpret_cast<unsigned char*>(k.data()));
  return k;
}

using TCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The services' addresses and the parameter files decide where documents
// are sent: a file another user could change or swap is not used.
void VerificarPermissoes(const QString& Arquivo) {
  // The path is made absolute first because ConferirCaminho has a refusal for relative ones, which
  // would otherwise be passed over below as if nothing were wrong.
  const TConferenciaCaminho c = ConferirCaminho(QFileInfo(Arquivo).absoluteFilePath());
  const QString inicio = QStringLiteral("O arquivo de endereços dos serviços \"%1\" ").arg(Arquivo);
  // Returns quietly or throws with a message for the user. In both refusals c.Pasta tells whether
  // the folder or the file itself is the cause, and so whether the text names c.Caminho.
  switch (c.Recusa) {
    case TRecusaCaminho::Nenhuma:
    case TRecusaCaminho::Relativo:       // made absolute above
    case TRecusaCaminho::NaoEncontrado:  // the reading says so
      return;
    case TRecusaCaminho::DeOutroUsuario:
      throw EVOZaDFeException(
          inicio + (c.Pasta ? QStringLiteral("está na pasta \"%1\", de outro usuário, e não será usado. Use uma pasta "
                                             "do administrador (root) ou do usuário do programa.")
                                  .arg(c.Caminho)
                            : QStringLiteral("pertence a outro usuário e não será usado. Use um arquivo do "
                                             "administrador (root) ou do usuário do programa.")));
    case TRecusaCaminho::Aberto:
      throw EVOZaDFeException(
          inicio + (c.Pasta ? QStringLiteral("está na pasta \"%1\", que pode ser alterada por outros usuários, e não "
                                             "será usado. Retire a permissão de escrita do grupo e dos outros "
                                             "usuários da pasta e tente novamente.")
                                  .arg(c.Caminho)
                            : QStringLiteral("pode ser alterado por outros usuários e não será usado. Retire a "
                                             "permissão de escrita do grupo e dos outros usuários (por exemplo, "
                                             "chmod 644) e tente novamente.")));
  }
}

// CR LF has to be replaced before the lone CR, or each CR LF would count as two breaks. One final
// break is dropped: "a\r\nb\r\n" becomes "a\nb\n" and then the two lines a and b. Blank lines in
// between stay. An empty text gives an empty list, where split alone would give one empty line.
QStringList LinhasDoTexto(QString Texto) {
  Texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (Texto.endsWith(QLatin1Char('\n'))) Texto.chop(1);
  return Texto.isEmpty() ? QStringList() : Texto.split(QLatin1Char('\n'));
}

}  // namespace

// Accepts 1, -1 and true as yes, 0 and false as no, whatever the case and surrounding blanks.
// Other text gives Padrao, so a mistyped entry leaves the setting as the caller had it.
bool LerBoolIni(const TArquivoIni& Ini, const QString& Secao, const QString& Chave, bool Padrao) {
  const QString t = Ini.LerTexto(Secao, Chave).trimmed().toLower();
  if (t == QLatin1String("1") || t == QLatin1String("-1") || t == QLatin1String("true")) return true;
  if (t == QLatin1String("0") || t == QLatin1String("false")) return false;
  return Padrao;
}

// The whole trimmed text has to be a decimal number that fits 64 bits: "12" gives 12, while an
// empty text, "12x" or an overflow gives Padrao. Callers narrow the result to their own type.
qint64 LerIntIni(const TArquivoIni& Ini, const QString& Secao, const QString& Chave, qint64 Padrao) {
  bool ok = false;
  const qint64 v = Ini.LerTexto(Secao, Chave).trimmed().toLongLong(&ok);
  return ok ? v : Padrao;
}

// Writes 1 or 0, two of the forms LerBoolIni takes back.
void GravarBoolIni(TArquivoIni& Ini, const QString& Secao, const QString& Chave, bool Valor) {
  Ini.GravarTexto(Secao, Chave, Valor ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---- secrets of the INI file ----

QString CifrarSegredoINI(const QByteArray& Valor, const QByteArray& Chave, const QString& Contexto) {
  // Seals a value with AES-256-GCM. Salt and nonce are drawn again at each call, so the same value
  // gives a different text every time, and comparing stored texts says nothing about whether the
  // value changed. Throws if the random source or the cipher fails, so a half-made text is not
  // returned.
  QByteArray sal(kSal, '\0'), nonce(kNonce, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), kSal) != 1 ||
      RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonce) != 1)
    throw EVOZaDFeException(QStringLiteral("Não foi possível gerar números aleatórios para proteger a configuração."));
  const QByteArray chave = DerivarChave(Chave, sal);
  // The context, for example "Proxy/Senha", is authenticated but not stored. A sealed text moved
  // to another section or key will not open, and neither will one whose section was renamed.
  const QByteArray aad = Contexto.toUtf8();
  // The 16 spare bytes are room for one more cipher block; the surplus is cut off once the real
  // length is known.
  QByteArray cifrado(Valor.size() + 16, '\0'), tag(kTag, '\0');
  TCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int n = 0, total = 0;
  // The order matters to OpenSSL: choose the cipher, set the nonce length, then give key and
  // nonce, then the context (null output marks it as authenticated data) and last the value. A
  // failing step stops the chain.
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.constData()),
                               reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()),
                              int(aad.size())) == 1 &&
            EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()), &n,
                              reinterpret_cast<const unsigned char*>(Valor.constData()), int(Valor.size())) == 1;
  // n holds the count of the last update, the value's own; the count from the context was
  // overwritten. It is also the offset where the final step may write.
  total = n;
  ok = ok && EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(cifrado.data()) + total, &n) == 1;
  total += n;
  // The tag exists only after the final step, so it cannot be fetched earlier.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) == 1;
  if (!ok) throw EVOZaDFeException(QStringLiteral("Não foi possível proteger um valor secreto da configuração."));
  cifrado.truncate(total);
  // The layout is salt, nonce, ciphertext, tag, and DecifrarSegredoINI cuts it by the same sizes.
  // An 8-byte value gives 16 + 12 + 8 + 16 = 52 bytes, which is 72 base64 characters after the
  // prefix.
  return kPrefixoGCM + QString::fromLatin1((sal + nonce + cifrado + tag).toBase64());
}

// Looks at the prefix only: true does not mean that the text will open with the key at hand.
bool SegredoINISelado(const QString& Texto) { return Texto.trimmed().startsWith(kPrefixoGCM); }

// Reads both stored forms. Text without the prefix is base64 of a XOR-coded value and has no tag
// to compare, so Ok is true for it. Sealed text sets Ok only after its tag has matched. Callers
// must look at Ok and not at the result, since an empty value is also a valid one.
QByteArray DecifrarSegredoINI(const QString& Texto, const QByteArray& Chave, const QString& Contexto, bool& Ok) {
  Ok = true;
  if (!Texto.startsWith(kPrefixoGCM)) return CodificarXOR(QByteArray::fromBase64(Texto.trimmed().toLatin1()), Chave);
  Ok = false;
  const QByteArray dados = QByteArray::fromBase64(Texto.mid(kPrefixoGCM.size()).trimmed().toLatin1());
  // Checked before cutting, since the lengths below would otherwise go negative. The smallest
  // sealed text is 16 + 12 + 16 = 44 bytes, which is an empty value.
  if (dados.size() < kSal + kNonce + kTag) return QByteArray();
  const QByteArray sal = dados.left(kSal), nonce = dados.mid(kSal, kNonce);
  QByteArray tag = dados.right(kTag);
  const QByteArray cifrado = dados.mid(kSal + kNonce, dados.size() - kSal - kNonce - kTag);
  const QByteArray chave = DerivarChave(Chave, sal);
  // Must be the same text given when sealing, letter case included, or the tag will not match.
  const QByteArray aad = Contexto.toUtf8();
  QByteArray claro(cifrado.size() + 16, '\0');
  TCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int n = 0, total = 0;
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.constData()),
                               reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(aad.constData()),
                              int(aad.size())) == 1 &&
            EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()), &n,
                              reinterpret_cast<const unsigned char*>(cifrado.constData()), int(cifrado.size())) == 1;
  total = n;
  // The final step compares the tag, so the expected one has to be set before it. Until it
  // succeeds the bytes in claro are unverified, which is why they are not returned on failure.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) == 1 &&
       EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()) + total, &n) == 1;
  if (!ok) return QByteArray();
  Ok = true;
  claro.truncate(total + n);
  return claro;
}

// ---- TGeralConf ----

const QString& TGeralConf::FormatoAlertaPadrao() {
  // Static because a reference to it is returned.
  static const QString padrao = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  return padrao;
}

TGeralConf::TGeralConf(TConfiguracoes& AOwner) : fConfiguracoes(AOwner) {}

// A format with none of the known marks would give the same alert for every error, so it is passed
// over: "erro" gives the default, "%MSG%" is used as it is. The stored text itself is not changed.
QString TGeralConf::FormatoAlerta() const {
  static const char* const marcas[] = {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"};
  if (!fFormatoAlerta.isEmpty())
    for (const char* m : marcas)
      if (fFormatoAlerta.contains(QLatin1String(m))) return fFormatoAlerta;
  return FormatoAlertaPadrao();
}

// Sets the three libraries that a named combination stands for. Recalculation is off meanwhile;
// otherwise each setter would derive a name from a half-changed set, such as the new cryptography
// with the old HTTP library. libCustom changes no library, only the name.
void TGeralConf::SetSSLLib(TSSLLib AValue) {
  fCalcSSLLib = false;
  // Turns recalculation on again on leaving, also when one of the setters throws.
  struct Religar {
    bool& f;
    ~Religar() { f = true; }
  } religar{fCalcSSLLib};
  switch (AValue) {
    case libNone: SetSSLCryptLib(cryNone); SetSSLHttpLib(httpNone); SetSSLXmlSignLib(xsNone); break;
    case libOpenSSL: SetSSLCryptLib(cryOpenSSL); SetSSLHttpLib(httpOpenSSL); SetSSLXmlSignLib(xsLibXml2); break;
    case libCapicom: SetSSLCryptLib(cryCapicom); SetSSLHttpLib(httpWinINet); SetSSLXmlSignLib(xsMsXmlCapicom); break;
    case libCapicomDelphiSoap:
      SetSSLCryptLib(cryCapicom); SetSSLHttpLib(httpIndy); SetSSLXmlSignLib(xsMsXmlCapicom); break;
    case libWinCrypt: SetSSLCryptLib(cryWinCrypt); SetSSLHttpLib(httpWinHttp); SetSSLXmlSignLib(xsLibXml2); break;
    case libCustom: break;
  }
  fSSLLib = AValue;
}

// Works the other way from SetSSLLib: finds the name that fits the three libraries. OpenSSL
// cryptography and LibXml2 signing with WinHttp, for example, match no row and stay libCustom. The
// table has to agree with the switch in SetSSLLib, or a name would change after one library is set
// again.
void TGeralConf::RecalcularSSLLib() {
  struct Linha {
    TSSLLib lib;
    TSSLCryptLib c;
    TSSLHttpLib h;
    TSSLXmlSignLib x;
  };
  static const Linha linhas[] = {{libNone, cryNone, httpNone, xsNone},
                                 {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
                                 {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
                                 {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
                                 {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2}};
  fSSLLib = libCustom;
  for (const Linha& l : linhas)
    if (l.c == fSSLCryptLib && l.h == fSSLHttpLib && l.x == fSSLXmlSignLib) fSSLLib = l.lib;
}

// The component's facade is told only of a real change, and before the field is stored, so an
// exception there leaves the setting as it was. The name in fSSLLib is then derived again unless
// SetSSLLib is in the middle of its work. The two setters below follow the same rule.
void TGeralConf::SetSSLCryptLib(TSSLCryptLib AValue) {
  if (AValue != fSSLCryptLib)
    if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetSSLCryptLib(AValue);
  fSSLCryptLib = AValue;
  if (fCalcSSLLib) RecalcularSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib AValue) {
  if (AValue != fSSLHttpLib)
    if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetSSLHttpLib(AValue);
  fSSLHttpLib = AValue;
  if (fCalcSSLLib) RecalcularSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib AValue) {
  if (AValue != fSSLXmlSignLib)
    if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetSSLXmlSignLib(AValue);
  fSSLXmlSignLib = AValue;
  if (fCalcSSLLib) RecalcularSSLLib();
}

// The libraries go through the setters so that this object's own facade follows them. The alert
// format is copied as stored, so one left empty stays empty and goes on meaning the default.
void TGeralConf::Assign(const TGeralConf& Source) {
  SetSSLCryptLib(Source.SSLCryptLib());
  SetSSLHttpLib(Source.SSLHttpLib());
  SetSSLXmlSignLib(Source.SSLXmlSignLib());
  FormaEmissao = Source.FormaEmissao;
  Salvar = Source.Salvar;
  ExibirErroSchema = Source.ExibirErroSchema;
  fFormatoAlerta = Source.fFormatoAlerta;
  RetirarAcentos = Source.RetirarAcentos;
  RetirarEspacos = Source.RetirarEspacos;
  IdentarXML = Source.IdentarXML;
  ValidarDigest = Source.ValidarDigest;
}

// The libraries go to the shared section and the rest to the component's own. Without a section
// name only the shared part is written.
void TGeralConf::GravarIni(TArquivoIni& AIni) const {
  WInt(AIni, kDFe, QStringLiteral("SSLCryptLib"), fSSLCryptLib);
  WInt(AIni, kDFe, QStringLiteral("SSLHttpLib"), fSSLHttpLib);
  WInt(AIni, kDFe, QStringLiteral("SSLXmlSignLib"), fSSLXmlSignLib);
  const QString s = fConfiguracoes.SessaoIni();
  if (s.isEmpty()) return;
  WInt(AIni, s, QStringLiteral("FormaEmissao"), FormaEmissao);
  WBool(AIni, s, QStringLiteral("SalvarGer"), Salvar);
  WBool(AIni, s, QStringLiteral("ExibirErroSchema"), ExibirErroSchema);
  // Writes the format in force, so a stored text without marks goes to the file as the default.
  WStr(AIni, s, QStringLiteral("FormatoAlerta"), FormatoAlerta());
  WBool(AIni, s, QStringLiteral("RetirarAcentos"), RetirarAcentos);
  WBool(AIni, s, QStringLiteral("RetirarEspacos"), RetirarEspacos);
  WBool(AIni, s, QStringLiteral("IdentarXML"), IdentarXML);
  WBool(AIni, s, QStringLiteral("ValidarDigest"), ValidarDigest);
}

// The current value is the default of each entry, so what the file lacks keeps its setting. The
// libraries are set through their setters and reach the facade at once.
void TGeralConf::LerIni(const TArquivoIni& AIni) {
  SetSSLCryptLib(TSSLCryptLib(RInt(AIni, kDFe, QStringLiteral("SSLCryptLib"), fSSLCryptLib)));
  SetSSLHttpLib(TSSLHttpLib(RInt(AIni, kDFe, QStringLiteral("SSLHttpLib"), fSSLHttpLib)));
  SetSSLXmlSignLib(TSSLXmlSignLib(RInt(AIni, kDFe, QStringLiteral("SSLXmlSignLib"), fSSLXmlSignLib)));
  const QString s = fConfiguracoes.SessaoIni();
  if (s.isEmpty()) return;
  FormaEmissao = TpcnTipoEmissao(RInt(AIni, s, QStringLiteral("FormaEmissao"), FormaEmissao));
  Salvar = RBool(AIni, s, QStringLiteral("SalvarGer"), Salvar);
  ExibirErroSchema = RBool(AIni, s, QStringLiteral("ExibirErroSchema"), ExibirErroSchema);
  fFormatoAlerta = RStr(AIni, s, QStringLiteral("FormatoAlerta"), fFormatoAlerta);
  RetirarAcentos = RBool(AIni, s, QStringLiteral("RetirarAcentos"), RetirarAcentos);
  RetirarEspacos = RBool(AIni, s, QStringLiteral("RetirarEspacos"), RetirarEspacos);
  IdentarXML = RBool(AIni, s, QStringLiteral("IdentarXML"), IdentarXML);
  ValidarDigest = RBool(AIni, s, QStringLiteral("ValidarDigest"), ValidarDigest);
}

// ---- TWebServicesConf ----

TWebServicesConf::TWebServicesConf(TConfiguracoes& AOwner) : fConfiguracoes(AOwner) {}

// EX and unknown states are ignored without an error, so the former state stays. fUF and fUFCodigo
// are changed together and have to stay a pair; do not assign one of them alone.
void TWebServicesConf::SetUF(const QString& AValue) {
  if (AValue == QLatin1String("EX") || !UFValida(AValue)) return;
  fUF = AValue;
  fUFCodigo = UFToCodigo(AValue);
}

// Makes a setter that stores a text and passes it to the facade method of the same name. An equal
// value returns early, so the facade is not disturbed. The same rule is written out by hand for
// the settings below that are not texts.
#define TARV_ESPELHO(Setter, campo)                                  \
  void TWebServicesConf::Set##Setter(const QString& AValue) {        \
    if (AValue == campo) return;                                     \
    campo = AValue;                                                  \
    if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->Set##Setter(AValue); \
  }
// Expands to SetProxyHost, which keeps fProxyHost and calls SetProxyHost on the facade.
TARV_ESPELHO(ProxyHost, fProxyHost)
TARV_ESPELHO(ProxyPort, fProxyPort)
TARV_ESPELHO(ProxyUser, fProxyUser)
TARV_ESPELHO(ProxyPass, fProxyPass)
#undef TARV_ESPELHO

void TWebServicesConf::SetTimeOut(int AValue) {
  if (AValue == fTimeOut) return;
  fTimeOut = AValue;
  if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetTimeOut(AValue);
}

void TWebServicesConf::SetTimeOutPorThread(bool AValue) {
  if (AValue == fTimeOutPorThread) return;
  fTimeOutPorThread = AValue;
  if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetTimeOutPorThread(AValue);
}

void TWebServicesConf::SetSSLType(TSSLType AValue) {
  if (AValue == fSSLType) return;
  fSSLType = AValue;
  if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetSSLType(AValue);
}

// An empty result means there is no file of the user's, and LerParams then turns to the built-in
// table. A file that exists but is refused or cannot be opened throws instead, so the user is told
// and does not go on with other addresses unknowingly.
QString TWebServicesConf::LerParamsArquivo() {
  const QString arquivo = fConfiguracoes.Arquivos().IniServicos();
  if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) return QString();
  // Comes before the opening, so the contents of a refused file are not used.
  VerificarPermissoes(arquivo);
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EVOZaDFeException(QStringLiteral("Não foi possível ler o arquivo de serviços \"%1\": %2")
                                .arg(arquivo, f.errorString()));
  return AnsiParaTexto(f.readAll());
}

// Looks for the table named ResourceName among the program's resources. Qt resource paths are
// case-sensitive, so the folder is searched and the names compared without regard to case,
// extension left aside.
QString TWebServicesConf::LerParamsResource() {
  QDirIterator it(QStringLiteral(":/dfe/servicos"), QDir::Files);
  while (it.hasNext()) {
    const QFileInfo fi(it.next());
    if (fi.completeBaseName().compare(ResourceName, Qt::CaseInsensitive) != 0) continue;
    QFile f(fi.filePath());
    if (f.open(QIODevice::ReadOnly)) return AnsiParaTexto(f.readAll());
  }
  throw EVOZaDFeException(QStringLiteral("Recurso \"%1\" não encontrado no programa.").arg(ResourceName));
}

// The user's file takes the place of the built-in table as a whole; the two are not merged. An
// empty file counts as none.
void TWebServicesConf::LerParams() {
  QString texto = LerParamsArquivo();
  if (texto.isEmpty()) texto = LerParamsResource();
  Params = LinhasDoTexto(texto);
}

// Values mirrored in the facade go through their setters, the others are copied directly. Params
// are taken as already read, so the source's file is not opened again.
void TWebServicesConf::Assign(const TWebServicesConf& Source) {
  SetUF(Source.UF());
  Ambiente = Source.Ambiente;
  Visualizar = Source.Visualizar;
  SetProxyHost(Source.ProxyHost());
  SetProxyPort(Source.ProxyPort());
  SetProxyUser(Source.ProxyUser());
  SetProxyPass(Source.ProxyPass());
  AguardarConsultaRet = Source.AguardarConsultaRet;
  SetTentativas(Source.Tentativas());
  SetIntervaloTentativas(Source.IntervaloTentativas());
  AjustaAguardaConsultaRet = Source.AjustaAguardaConsultaRet;
  Salvar = Source.Salvar;
  SetTimeOut(Source.TimeOut());
  SetTimeOutPorThread(Source.TimeOutPorThread());
  QuebradeLinha = Source.QuebradeLinha;
  SetSSLType(Source.SSLType());
  Params = Source.Params;
  TimeZoneConf.Assign(Source.TimeZoneConf);
}

// State, time zone and proxy are shared between components; the remainder belongs to the
// component's section and is skipped when that has no name.
void TWebServicesConf::GravarIni(TArquivoIni& AIni) const {
  WStr(AIni, kDFe, QStringLiteral("UF"), fUF);
  WInt(AIni, kDFe, QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao());
  WStr(AIni, kDFe, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr());
  WStr(AIni, kProxy, QStringLiteral("Servidor"), fProxyHost);
  WStr(AIni, kProxy, QStringLiteral("Porta"), fProxyPort);
  WStr(AIni, kProxy, QStringLiteral("Usuario"), fProxyUser);
  // The password does not go through WStr: GravarSegredo seals it, and writes nothing when there
  // is no configuration key.
  fConfiguracoes.GravarSegredo(AIni, kProxy, QStringLiteral("Senha"), fProxyPass.toUtf8());
  const QString s = fConfiguracoes.SessaoIni();
  if (s.isEmpty()) return;
  WInt(AIni, s, QStringLiteral("Ambiente"), Ambiente);
  WBool(AIni, s, QStringLiteral("SalvarWS"), Salvar);
  WInt(AIni, s, QStringLiteral("Timeout"), fTimeOut);
  WBool(AIni, s, QStringLiteral("TimeoutPorThread"), fTimeOutPorThread);
  WBool(AIni, s, QStringLiteral("Visualizar"), Visualizar);
  WBool(AIni, s, QStringLiteral("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
  WInt(AIni, s, QStringLiteral("AguardarConsultaRet"), AguardarConsultaRet);
  WInt(AIni, s, QStringLiteral("IntervaloTentativas"), fIntervaloTentativas);
  WInt(AIni, s, QStringLiteral("Tentativas"), fTentativas);
  WInt(AIni, s, QStringLiteral("SSLType"), fSSLType);
  WStr(AIni, s, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

// Mirrors GravarIni entry by entry. Each setter gets either the file's value or the present one,
// and the latter changes nothing.
void TWebServicesConf::LerIni(const TArquivoIni& AIni) {
  SetUF(RStr(AIni, kDFe, QStringLiteral("UF"), fUF));
  TimeZoneConf.SetModoDeteccao(
      TTimeZoneModoDeteccao(RInt(AIni, kDFe, QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao())));
  TimeZoneConf.SetTimeZoneStr(RStr(AIni, kDFe, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr()));
  SetProxyHost(RStr(AIni, kProxy, QStringLiteral("Servidor"), fProxyHost));
  SetProxyPort(RStr(AIni, kProxy, QStringLiteral("Porta"), fProxyPort));
  SetProxyUser(RStr(AIni, kProxy, QStringLiteral("Usuario"), fProxyUser));
  // A password that cannot be opened comes back as the present one, and TConfiguracoes keeps a
  // warning about it.
  SetProxyPass(QString::fromUtf8(fConfiguracoes.LerSegredo(AIni, kProxy, QStringLiteral("Senha"), fProxyPass.toUtf8())));
  const QString s = fConfiguracoes.SessaoIni();
  if (s.isEmpty()) return;
  Ambiente = TpcnTipoAmbiente(RInt(AIni, s, QStringLiteral("Ambiente"), Ambiente));
  Salvar = RBool(AIni, s, QStringLiteral("SalvarWS"), Salvar);
  SetTimeOut(int(RInt(AIni, s, QStringLiteral("Timeout"), fTimeOut)));
  SetTimeOutPorThread(RBool(AIni, s, QStringLiteral("TimeoutPorThread"), fTimeOutPorThread));
  Visualizar = RBool(AIni, s, QStringLiteral("Visualizar"), Visualizar);
  AjustaAguardaConsultaRet = RBool(AIni, s, QStringLiteral("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
  AguardarConsultaRet = quint32(RInt(AIni, s, QStringLiteral("AguardarConsultaRet"), AguardarConsultaRet));
  SetIntervaloTentativas(quint32(RInt(AIni, s, QStringLiteral("IntervaloTentativas"), fIntervaloTentativas)));
  SetTentativas(int(RInt(AIni, s, QStringLiteral("Tentativas"), fTentativas)));
  SetSSLType(TSSLType(RInt(AIni, s, QStringLiteral("SSLType"), fSSLType)));
  QuebradeLinha = RStr(AIni, s, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

// ---- TCertificadosConf ----

TCertificadosConf::TCertificadosConf(TConfiguracoes& AOwner) : fConfiguracoes(AOwner) {}

void TCertificadosConf::SetArquivoPFX(const QString& AValue) {
  if (AValue == fArquivoPFX) return;
  fArquivoPFX = AValue;
  if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetArquivoPFX(AValue);
}

void TCertificadosConf::SetDadosPFX(const QByteArray& AValue) {
  if (AValue == fDadosPFX) return;
  fDadosPFX = AValue;
  if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetDadosPFX(AValue);
}

// The number is normalised before it is compared, so "12 ab 3f" and "12AB3F" are the same
// certificate and the facade is not told twice.
void TCertificadosConf::SetNumeroSerie(const QString& AValue) {
  const QString v = QString(AValue).remove(QLatin1Char(' ')).toUpper().trimmed();
  if (v == fNumeroSerie) return;
  fNumeroSerie = v;
  if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetNumeroSerie(v);
}

// XOR with the same key undoes itself, so the call that coded the password also gives it back.
QByteArray TCertificadosConf::Senha() const { return CodificarXOR(fSenha, fChaveSenha); }

// Returns early in two cases: the password equals the one held, or none was ever set and the new
// one is empty. Clearing an existing password passes both tests and does reach the facade.
void TCertificadosConf::SetSenha(const QByteArray& AValue) {
  if (!fChaveSenha.isEmpty() && CodificarXOR(AValue, fChaveSenha) == fSenha) return;
  if (fChaveSenha.isEmpty() && AValue.isEmpty()) return;
  // Each change takes a new key, so fSenha and fChaveSenha have to be replaced together. The
  // facade receives the password itself, not the coded bytes.
  fChaveSenha = ChaveDoMomento();
  fSenha = CodificarXOR(AValue, fChaveSenha);
  if (TDFeSSL* ssl = fConfiguracoes.SSL()) ssl->SetSenha(AValue);
}

// The source's password is decoded and coded again under a key of this object, since the coded
// bytes are useless without the source's key.
void TCertificadosConf::Assign(const TCertificadosConf& Source) {
  SetArquivoPFX(Source.ArquivoPFX());
  SetDadosPFX(Source.DadosPFX());
  SetNumeroSerie(Source.NumeroSerie());
  SetSenha(Source.Senha());
  VerificarValidade = Source.VerificarValidade;
}

// The certificate settings all live in the shared section, so they are written even when the
// component has no section of its own. DadosPFX is binary and is sealed as it is, without a text
// conversion.
void TCertificadosConf::GravarIni(TArquivoIni& AIni) const {
  WStr(AIni, kDFe, QStringLiteral("ArquivoPFX"), fArquivoPFX);
  fConfiguracoes.GravarSegredo(AIni, kDFe, QStringLiteral("DadosPFX"), fDadosPFX);
  fConfiguracoes.GravarSegredo(AIni, kDFe, QStringLiteral("Senha"), Senha());
  WStr(AIni, kDFe, QStringLiteral("NumeroSerie"), fNumeroSerie);
  WBool(AIni, kDFe, QStringLiteral("VerificarValidade"), VerificarValidade);
}

// Secrets that are missing or cannot be opened leave the certificate data and password in use.
// Values that did not change do not reach the facade.
void TCertificadosConf::LerIni(const TArquivoIni& AIni) {
  SetArquivoPFX(RStr(AIni, kDFe, QStringLiteral("ArquivoPFX"), fArquivoPFX));
  SetDadosPFX(fConfiguracoes.LerSegredo(AIni, kDFe, QStringLiteral("DadosPFX"), fDadosPFX));
  SetSenha(fConfiguracoes.LerSegredo(AIni, kDFe, QStringLiteral("Senha"), Senha()));
  SetNumeroSerie(RStr(AIni, kDFe, QStringLiteral("NumeroSerie"), fNumeroSerie));
  VerificarValidade = RBool(AIni, kDFe, QStringLiteral("VerificarValidade"), VerificarValidade);
}

// ---- TArquivosConf ----

QString TagOrdenacaoPathToStr(TTagOrdenacaoPath t) {
  static const char* const nomes[] = {"(nenhum)", "CNPJ", "Modelo", "Data", "Literal"};
  // The table is indexed by the enumeration's value, so its order must follow the declaration.
  // Values outside 0 to 4 give an empty text.
  return int(t) >= 0 && int(t) < 5 ? QString::fromLatin1(nomes[int(t)]) : QString();
}

TArquivosConf::TArquivosConf(TConfiguracoes& AOwner) : fConfiguracoes(AOwner) {}

// The default folder is worked out at the first use and then kept, even though the method is
// const. Without an owning component there is no default. PastaAplicacao() is joined to the name
// directly, so it must end in a separator.
QString TArquivosConf::PathSalvar() const {
  if (fPathSalvar.isEmpty() && fConfiguracoes.Owner()) fPathSalvar = PastaAplicacao() + QStringLiteral("Docs");
  return PastaComBarra(fPathSalvar);
}

QString TArquivosConf::PathSchemas() const {
  if (fPathSchemas.isEmpty() && fConfiguracoes.Owner()) fPathSchemas = PastaAplicacao() + QStringLiteral("Schemas");
  return PastaComBarra(fPathSchemas);
}

// The default file name comes from ResourceName at the first call that needs it and is then kept;
// a ResourceName set afterwards no longer changes it.
QString TArquivosConf::IniServicos() const {
  if (fIniServicos.isEmpty() && fConfiguracoes.Owner())
    fIniServicos = PastaAplicacao() + fConfiguracoes.WebServices().ResourceName + QStringLiteral(".ini");
  return fIniServicos;
}

// Separation by day exists only below separation by month. This setter and the next keep that
// rule: turning months off turns days off, turning days on turns months on.
void TArquivosConf::SetSepararPorMes(bool AValue) {
  fSepararPorMes = AValue;
  if (!AValue) fSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool AValue) {
  fSepararPorDia = AValue;
  if (AValue) fSepararPorMes = true;
}

// Builds the folder for a document level by level, creates it if needed and returns it without a
// final separator being added. A level with no value is left out rather than made with an empty
// name.
QString TArquivosConf::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ,
                               const QDateTime& Data, const QString& ModeloDescr) {
  // A blank path means the general document folder.
  QString dir = APath.trimmed().isEmpty() ? PathSalvar() : APath;
  // An order already set is respected. An empty one is filled from the flags as CNPJ, model, date,
  // literal, and is kept for later calls.
  if (OrdenacaoPath.empty()) {
    if (SepararPorCNPJ) OrdenacaoPath.push_back(opCNPJ);
    if (SepararPorModelo) OrdenacaoPath.push_back(opModelo);
    if (SepararPorAno || fSepararPorMes || fSepararPorDia) OrdenacaoPath.push_back(opData);
    if (AdicionarLiteral) OrdenacaoPath.push_back(opLiteral);
  }
  // Adds one folder below the path built so far; the order of the calls is the order of the
  // folders.
  auto nivel = [&dir](const QString& n) { dir = PastaComBarra(dir) + n; };
  for (TTagOrdenacaoPath item : OrdenacaoPath) {
    switch (item) {
      // Without a CNPJ from the caller, the certificate's is used, but only if the certificate has
      // already been read.
      case opCNPJ: {
        QString digitos = SomenteNumeros(CNPJ);
        if (digitos.isEmpty())
          if (TDFeSSL* ssl = fConfiguracoes.SSL(); ssl && ssl->CertificadoLido())
            digitos = SomenteNumeros(ssl->DadosCertificado().CNPJ);
        if (!digitos.isEmpty()) nivel(digitos);
        break;
      }
      case opModelo: {
        QString modelo = ModeloDescr;
        if (modelo.isEmpty() && fConfiguracoes.Owner()) modelo = fConfiguracoes.Owner()->GetNomeModeloDFe();
        if (!modelo.isEmpty()) nivel(modelo);
        break;
      }
      // An invalid date means today. For 5 March 2024 with year, month and day the levels are
      // 2024, 03, 05. Without the year level the month carries it: 202403, 05.
      case opData: {
        const QDate d = Data.isValid() ? Data.date() : QDate::currentDate();
        if (SepararPorAno) nivel(d.toString(QStringLiteral("yyyy")));
        if (fSepararPorMes) nivel(d.toString(SepararPorAno ? QStringLiteral("MM") : QStringLiteral("yyyyMM")));
        if (fSepararPorMes && fSepararPorDia) nivel(d.toString(QStringLiteral("dd")));
        break;
      }
      case opLiteral:
        // Not added when the path already ends in it, so a base folder ending in "Down" does not
        // become "Down/Down".
        if (!ALiteral.isEmpty() && !PastaSemBarra(dir).endsWith(ALiteral)) nivel(ALiteral);
        break;
      case opNenhum: break;
    }
  }
  // mkpath makes the missing parents too. A failure is reported here with the folder's name,
  // before a caller tries to write a document in it.
  if (!QDir(dir).exists() && !QDir().mkpath(dir))
    throw EVOZaDFeException(QStringLiteral("Não foi possível criar a pasta \"%1\". Verifique as permissões.").arg(dir));
  return dir;
}

// An empty download folder takes the general one and keeps it in DownloadDFe. The name becomes a
// folder, so it is reduced to letters and digits first; the levels of GetPath go below it.
QString TArquivosConf::GetPathDownload(const QString& xNome, const QString& CNPJ, const QDateTime& Data) {
  if (DownloadDFe.PathDownload.isEmpty()) DownloadDFe.PathDownload = PathSalvar();
  QString base = DownloadDFe.PathDownload;
  if (DownloadDFe.SepararPorNome && !xNome.isEmpty()) base = PastaComBarra(base) + SomenteAlfanumericos(xNome);
  return GetPath(base, QStringLiteral("Down"), CNPJ, Data);
}

QString TArquivosConf::GetPathDownloadEvento(TpcnTpEvento tipoEvento, const QString& xNome, const QString& CNPJ,
                                             const QDateTime& Data) {
  if (DownloadDFe.PathDownload.isEmpty()) DownloadDFe.PathDownload = PathSalvar();
  QString base = DownloadDFe.PathDownload;
  if (DownloadDFe.SepararPorNome && !xNome.isEmpty()) base = PastaComBarra(base) + SomenteAlfanumericos(xNome);
  const QString dir = GetPath(base, QStringLiteral("Evento"), CNPJ, Data);
  // With literals on, the event's name makes one more level below the path. GetPath has already
  // created dir, so only the last folder can be missing.
  return AdicionarLiteral ? CriarNivel(dir, TpEventoToNome(tipoEvento)) : dir;
}

// Adds a single folder to a finished path and creates it, with the same error as GetPath.
QString TArquivosConf::CriarNivel(const QString& Pasta, const QString& Nivel) {
  const QString dir = PastaComBarra(Pasta) + Nivel;
  if (!QDir(dir).exists() && !QDir().mkpath(dir))
    throw EVOZaDFeException(QStringLiteral("Não foi possível criar a pasta \"%1\". Verifique as permissões.").arg(dir));
  return dir;
}

// Paths are read through the source's getters, so its defaults arrive here already resolved. Month
// and day are copied directly, because the source already keeps the rule between them.
void TArquivosConf::Assign(const TArquivosConf& Source) {
  fPathSalvar = Source.PathSalvar();
  fPathSchemas = Source.PathSchemas();
  fIniServicos = Source.IniServicos();
  Salvar = Source.Salvar;
  AdicionarLiteral = Source.AdicionarLiteral;
  SepararPorCNPJ = Source.SepararPorCNPJ;
  SepararPorModelo = Source.SepararPorModelo;
  SepararPorAno = Source.SepararPorAno;
  fSepararPorMes = Source.fSepararPorMes;
  fSepararPorDia = Source.fSepararPorDia;
  OrdenacaoPath = Source.OrdenacaoPath;
  DownloadDFe = Source.DownloadDFe;
}

// Folders belong to one component, so without a section name nothing is written. The getters write
// the paths in force, defaults included.
void TArquivosConf::GravarIni(TArquivoIni& AIni) const {
  const QString s = fConfiguracoes.SessaoIni();
  if (s.isEmpty()) return;
  WStr(AIni, s, QStringLiteral("PathSalvar"), PathSalvar());
  WStr(AIni, s, QStringLiteral("PathSchemas"), PathSchemas());
  WStr(AIni, s, QStringLiteral("IniServicos"), IniServicos());
  WBool(AIni, s, QStringLiteral("SalvarArq"), Salvar);
  WBool(AIni, s, QStringLiteral("AdicionarLiteral"), AdicionarLiteral);
  WBool(AIni, s, QStringLiteral("SepararPorCNPJ"), SepararPorCNPJ);
  WBool(AIni, s, QStringLiteral("SepararPorModelo"), SepararPorModelo);
  WBool(AIni, s, QStringLiteral("SepararPorAno"), SepararPorAno);
  WBool(AIni, s, QStringLiteral("SepararPorMes"), fSepararPorMes);
  WBool(AIni, s, QStringLiteral("SepararPorDia"), fSepararPorDia);
  WStr(AIni, s, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
  WBool(AIni, s, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(const TArquivoIni& AIni) {
  const QString s = fConfiguracoes.SessaoIni();
  if (s.isEmpty()) return;
  fPathSalvar = RStr(AIni, s, QStringLiteral("PathSalvar"), PathSalvar());
  fPathSchemas = RStr(AIni, s, QStringLiteral("PathSchemas"), PathSchemas());
  fIniServicos = RStr(AIni, s, QStringLiteral("IniServicos"), IniServicos());
  Salvar = RBool(AIni, s, QStringLiteral("SalvarArq"), Salvar);
  AdicionarLiteral = RBool(AIni, s, QStringLiteral("AdicionarLiteral"), AdicionarLiteral);
  SepararPorCNPJ = RBool(AIni, s, QStringLiteral("SepararPorCNPJ"), SepararPorCNPJ);
  SepararPorModelo = RBool(AIni, s, QStringLiteral("SepararPorModelo"), SepararPorModelo);
  SepararPorAno = RBool(AIni, s, QStringLiteral("SepararPorAno"), SepararPorAno);
  // Months have to be read before days. With SepararPorMes=0 and SepararPorDia=1 the first call
  // turns both off and the second turns both on; in the other order the result would be both off.
  SetSepararPorMes(RBool(AIni, s, QStringLiteral("SepararPorMes"), fSepararPorMes));
  SetSepararPorDia(RBool(AIni, s, QStringLiteral("SepararPorDia"), fSepararPorDia));
  DownloadDFe.PathDownload = RStr(AIni, s, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
  DownloadDFe.SepararPorNome = RBool(AIni, s, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
}

// ---- TRespTecConf ----

void TRespTecConf::Assign(const TRespTecConf& Source) {
  IdCSRT = Source.IdCSRT;
  CSRT = Source.CSRT;
}

void TRespTecConf::GravarIni(TArquivoIni& AIni) const {
  const QString s = fConfiguracoes.SessaoIni();
  if (s.isEmpty()) return;
  WInt(AIni, s, QStringLiteral("IdCSRT"), IdCSRT);
  // Sealed under the component's section name, so the value opens only while that name stays the
  // same.
  fConfiguracoes.GravarSegredo(AIni, s, QStringLiteral("CSRT"), CSRT.toUtf8());
}

void TRespTecConf::LerIni(const TArquivoIni& AIni) {
  const QString s = fConfiguracoes.SessaoIni();
  if (s.isEmpty()) return;
  IdCSRT = int(RInt(AIni, s, QStringLiteral("IdCSRT"), IdCSRT));
  CSRT = QString::fromUtf8(fConfiguracoes.LerSegredo(AIni, s, QStringLiteral("CSRT"), CSRT.toUtf8()));
}

// ---- TConfiguracoes ----

TConfiguracoes::TConfiguracoes(TVOZaDFe* AOwner) : fOwner(AOwner) {}
TConfiguracoes::~TConfiguracoes() = default;

// Null for settings without a component. The setters then just store, and nothing is mirrored.
TDFeSSL* TConfiguracoes::SSL() const { return fOwner ? &fOwner->SSL() : nullptr; }

std::unique_ptr<TGeralConf> TConfiguracoes::CreateGeralConf() { return std::make_unique<TGeralConf>(*this); }
std::unique_ptr<TWebServicesConf> TConfiguracoes::CreateWebServicesConf() {
  return std::make_unique<TWebServicesConf>(*this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::CreateCertificadosConf() {
  return std::make_unique<TCertificadosConf>(*this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::CreateArquivosConf() { return std::make_unique<TArquivosConf>(*this); }
std::unique_ptr<TRespTecConf> TConfiguracoes::CreateRespTecConf() { return std::make_unique<TRespTecConf>(*this); }

// Makes the parts together at the first access to one of them; fGeral marks that it was done.
// While the later ones are being made the accessors return at once, so a part's constructor must
// not use a part created after it.
void TConfiguracoes::CriarPartes() {
  if (fGeral) return;
  fGeral = CreateGeralConf();
  fWebServices = CreateWebServicesConf();
  fCertificados = CreateCertificadosConf();
  fArquivos = CreateArquivosConf();
  fRespTec = CreateRespTecConf();
}

TGeralConf& TConfiguracoes::Geral() { CriarPartes(); return *fGeral; }
TWebServicesConf& TConfiguracoes::WebServices() { CriarPartes(); return *fWebServices; }
TCertificadosConf& TConfiguracoes::Certificados() { CriarPartes(); return *fCertificados; }
TArquivosConf& TConfiguracoes::Arquivos() { CriarPartes(); return *fArquivos; }
TRespTecConf& TConfiguracoes::RespTec() { CriarPartes(); return *fRespTec; }

// Copies the five parts only. The owner, ChaveCryptINI and the list of secrets that could not be
// opened remain this object's own.
void TConfiguracoes::Assign(const TConfiguracoes& De) {
  Geral().Assign(De.Geral());
  WebServices().Assign(De.WebServices());
  Certificados().Assign(De.Certificados());
  Arquivos().Assign(De.Arquivos());
  RespTec().Assign(De.RespTec());
}

void TConfiguracoes::GravarIni(TArquivoIni& AIni) const {
  Geral().GravarIni(AIni);
  WebServices().GravarIni(AIni);
  Certificados().GravarIni(AIni);
  Arquivos().GravarIni(AIni);
  RespTec().GravarIni(AIni);
}

// ChaveCryptINI has to be set before this, or the sealed values in the file are not opened and
// each leaves a warning.
void TConfiguracoes::LerIni(const TArquivoIni& AIni) {
  Geral().LerIni(AIni);
  WebServices().LerIni(AIni);
  Certificados().LerIni(AIni);
  Arquivos().LerIni(AIni);
  RespTec().LerIni(AIni);
}

// Here the caller chose the file, so its absence is an error and the built-in table is not tried.
// The test comes first because VerificarPermissoes lets a missing file pass.
void TConfiguracoes::LerParams(const QString& NomeArqParams) {
  if (!QFileInfo(NomeArqParams).isFile())
    throw EVOZaDFeException(QStringLiteral("Arquivo de Parâmetro não encontrado: ") + NomeArqParams);
  VerificarPermissoes(NomeArqParams);
  QFile f(NomeArqParams);
  if (!f.open(QIODevice::ReadOnly))
    throw EVOZaDFeException(QStringLiteral("Não foi possível ler o arquivo de parâmetros \"%1\": %2")
                                .arg(NomeArqParams, f.errorString()));
  WebServices().Params = LinhasDoTexto(AnsiParaTexto(f.readAll()));
}

// Without a configuration key nothing is written, so the text already in the file stays as it is.
void TConfiguracoes::GravarSegredo(TArquivoIni& AIni, const QString& Secao, const QString& Chave,
                                   const QByteArray& Valor) const {
  if (ChaveCryptINI.isEmpty()) return;
  const QString entrada = Secao + QLatin1Char('/') + Chave;
  // Suppose a password could not be opened while the present one was empty. Saving with it still
  // empty leaves the sealed text alone; saving after "abc" was typed drops the record and seals
  // the new value.
  for (qsizetype i = 0; i < fSegredosFechados.size(); ++i) {
    if (fSegredosFechados[i].Entrada.compare(entrada, Qt::CaseInsensitive) != 0) continue;
    // The stored text that could not be opened stays, unless a new value came.
    if (fSegredosFechados[i].ValorMantido == Valor) return;
    fSegredosFechados.removeAt(i);
    break;
  }
  // The entry's name is the context, built just as in LerSegredo; a difference between the two
  // would make the value impossible to open.
  AIni.GravarTexto(Secao, Chave, CifrarSegredoINI(Valor, ChaveCryptINI, entrada));
}

// Returns the stored secret, or Atual whenever it is absent or cannot be opened. A failure does
// not throw: it is recorded, so that GravarSegredo keeps the stored text and the screens can show
// the warning.
QByteArray TConfiguracoes::LerSegredo(const TArquivoIni& AIni, const QString& Secao, const QString& Chave,
                                      const QByteArray& Atual) const {
  if (!AIni.ExisteChave(Secao, Chave)) return Atual;
  const QString entrada = Secao + QLatin1Char('/') + Chave;
  const QString texto = AIni.LerTexto(Secao, Chave);
  // An earlier record of this entry is dropped before the new attempt, so there is at most one per
  // entry. The i-- stays on the position that the next record has moved into.
  for (qsizetype i = 0; i < fSegredosFechados.size(); ++i)
    if (fSegredosFechados[i].Entrada.compare(entrada, Qt::CaseInsensitive) == 0) fSegredosFechados.removeAt(i--);
  bool ok = false;
  QByteArray v;
  if (!ChaveCryptINI.isEmpty()) v = DecifrarSegredoINI(texto, ChaveCryptINI, entrada, ok);
  if (ok) return v;
  // No key and a blank entry means there was no secret to open, so no warning is due.
  if (ChaveCryptINI.isEmpty() && texto.trimmed().isEmpty()) return Atual;
  const QString aviso =
      ChaveCryptINI.isEmpty()
          ? QStringLiteral("A configuração \"%1\" está protegida e esta estação não tem a chave de proteção da "
                           "configuração, por isso ela não pôde ser aberta. O valor guardado foi mantido. Informe "
                           "nesta estação a chave de proteção usada na estação que gravou a configuração, ou digite "
                           "o valor de novo.")
                .arg(entrada)
          : QStringLiteral("A configuração \"%1\" não pôde ser aberta com a chave de proteção desta estação (a chave "
                           "é outra ou o valor foi alterado). O valor guardado foi mantido. Informe a chave de "
                           "proteção usada na estação que gravou a configuração, ou digite o valor de novo.")
                .arg(entrada);
  // Atual is kept with the record: it is how GravarSegredo tells an untouched value from a newly
  // typed one.
  fSegredosFechados.append({entrada, Atual, aviso});
  if (fOwner) {
    bool tratado = false;
    // The log call needs the variable, but its answer is not used: the warning also stays in the
    // list.
    fOwner->FazerLog(aviso, tratado);
  }
  return Atual;
}

QStringList TConfiguracoes::AvisosSegredos() const {
  QStringList r;
  for (const TSegredoFechado& s : fSegredosFechados) r << s.Aviso;
  return r;
}

// Empty when the entry has no failed reading on record. Names are compared without regard to case,
// as in the two methods above.
QString TConfiguracoes::AvisoSegredo(const QString& Secao, const QString& Chave) const {
  const QString entrada = Secao + QLatin1Char('/') + Chave;
  for (const TSegredoFechado& s : fSegredosFechados)
    if (s.Entrada.compare(entrada, Qt::CaseInsensitive) == 0) return s.Aviso;
  return QString();
}
