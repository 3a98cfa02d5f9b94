// TBematech: the detail memory (MFD) mirror, the ato COTEPE MFD, TDM and MF
// files, and the fiscal-memory readings by date and by reduction counter.
#include "core/UString.h"
#include "ecf/UBemaFI32.h"
#include "ecf/UBematech.h"
#include "ecf/UECFTexto.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

using ECFTexto::A;
using ECFTexto::Seis;

namespace {

// Pads a reduction counter to four digits for the library, so 7 goes out as "0007"; the file names
// in LMFporCRZ use six digits instead.
QString Quatro(int n) { return PreencherEsquerda(QString::number(n), QStringLiteral("0"), 4); }

// Completa gives "c"; every other value falls to "s".
const char* Leitura(TLeituraMF tpLeitura) { return tpLeitura == Completa ? "c" : "s"; }

// One of the two numbers held this way is the private exponent, so the memory is overwritten
// before it is released, on the exception paths too.
struct TLiberaBN {
  void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
using TBN = std::unique_ptr<BIGNUM, TLiberaBN>;

// 256 upper-case hexadecimal digits of a number of at most 1024 bits.
QByteArray Hex256(const BIGNUM* n) {
  // 128 bytes are 1024 bits, and two hexadecimal digits per byte give the 256 digits.
  unsigned char bytes[128];
  // BN_bn2binpad fills the unused high bytes with zeros, so an exponent shorter than 1024 bits
  // still comes out at full width. A number that does not fit gives -1 and raises here instead of
  // being cut.
  if (BN_bn2binpad(n, bytes, int(sizeof bytes)) != int(sizeof bytes))
    throw Exception(QStringLiteral("A chave do EAD deve ser RSA de 1024 bits."));
  QByteArray r = QByteArray(reinterpret_cast<const char*>(bytes), int(sizeof bytes)).toHex().toUpper();
  // The stack copy may be the private exponent; OPENSSL_cleanse is a wipe that the optimiser does
  // not remove, as it could a plain memset.
  OPENSSL_cleanse(bytes, sizeof bytes);
  return r;
}

}  // namespace

// Reads the EAD key as PEM text, lets OpenSSL parse it, takes the modulus and the private exponent
// as separate numbers and returns them in hexadecimal. A key that cannot be parsed, is not RSA or
// is not of 1024 bits raises. AtoCotepe calls this for each file and wipes the private half after
// use.
QPair<QByteArray, QByteArray> TBematech::ParDeChaves() {
  QByteArray pem;
  GetChavePrivada(pem);
  // The BIO reads straight from the bytes of pem without copying them, so pem must stay alive and
  // unchanged until the key is parsed and the BIO freed.
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  EVP_PKEY* chave = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(bio);
  // The parsed key holds its own numbers by now. The text is overwritten before the test below, so
  // a key that fails to parse leaves no copy in this buffer either.
  pem.fill('\0');
  if (!chave) throw Exception(QStringLiteral("A chave do EAD não pôde ser lida."));
  BIGNUM* n = nullptr;
  BIGNUM* d = nullptr;
  // The tests run from left to right and stop at the first failure, so n may already be allocated
  // while d is still null.
  const bool rsa = EVP_PKEY_get_base_id(chave) == EVP_PKEY_RSA && EVP_PKEY_get_bits(chave) == 1024 &&
                   EVP_PKEY_get_bn_param(chave, OSSL_PKEY_PARAM_RSA_N, &n) == 1 &&
                   EVP_PKEY_get_bn_param(chave, OSSL_PKEY_PARAM_RSA_D, &d) == 1;
  // With a null pointer passed in, EVP_PKEY_get_bn_param allocates new numbers; n and d therefore
  // stay valid after the key is freed, and belong to this method.
  EVP_PKEY_free(chave);
  // Ownership is taken before the throw below, otherwise a modulus obtained before a failed step
  // would leak.
  TBN modulo(n), expoente(d);
  if (!rsa) throw Exception(QStringLiteral("A chave do EAD deve ser RSA de 1024 bits."));
  return {Hex256(modulo.get()), Hex256(expoente.get())};
}

// The pattern needs at least one character, so an empty serial raises as well. Slashes, dots and
// blanks are refused, which keeps the name built in AtoCotepe inside the reports folder.
QString TBematech::SerieParaArquivo() {
  const QString serie = GetNumFabricacao();
  static const QRegularExpression kLetrasDigitos(QStringLiteral("^[A-Za-z0-9]+$"));
  if (!kLetrasDigitos.match(serie).hasMatch())
    throw Exception(QStringLiteral("O número de série da impressora (\"%1\") não serve para nome de arquivo: ele "
                                   "deve ter só letras e dígitos. Verifique a impressora fiscal.")
                        .arg(serie));
  return serie;
}

void TBematech::MoverSobre(const QString& origem, const QString& destino) {
  // The source is checked first: if this raises, the older target has not been removed yet.
  ConferirArquivo(origem);
  // QFile::rename does not overwrite an existing file, so the target has to go first. The result
  // is not tested here because a target that could not be removed makes the rename fail and raise.
  QFile::remove(destino);
  if (!QFile::rename(origem, destino))
    throw Exception(QStringLiteral("Não foi possível renomear o arquivo \"%1\" para \"%2\".").arg(origem, destino));
}

// Rewrites the file without its last line, whether or not that line ends in a line break. From
// "A", CR LF, "B", CR LF the search copy loses its final CR LF, the last LF is found at index 2,
// and the first three bytes, "A" CR LF, are kept. A file of one line, or an empty one, ends up
// empty.
void TBematech::CortarUltimaLinha(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
  QByteArray tudo = f.readAll();
  f.close();
  // The copy without the final line break serves the search alone; the cut is made on tudo, so the
  // kept lines retain their own endings.
  QByteArray semFim = tudo;
  if (semFim.endsWith('\n')) semFim.chop(1);
  if (semFim.endsWith('\r')) semFim.chop(1);
  const qsizetype ultima = semFim.lastIndexOf('\n');
  GravarArquivoInteiro(arquivo, ultima < 0 ? QByteArray() : tudo.left(ultima + 1));
}

// Asks the library for one file and turns it into the fixed name destino. The range comes twice
// because the call and the name of the library's file may write it differently: a date is
// 05/03/2024 in the call and 05032024 in the name, where a slash cannot stand. The callers pass
// geracao 0 for the MF file, 1 for the MFD file and 2 for the TDM file.
QString TBematech::AtoCotepe(const QString& destino, const QString& tipo, const QString& inicio, const QString& fim,
                             int geracao, const QString& origemInicio, const QString& origemFim,
                             const QString& extensao, bool assinar) {
  // An older file of the library's name must not pass for this call's.
  const QString origem =
      Arquivo(SerieParaArquivo() + QLatin1Char('_') + origemInicio + QLatin1Char('_') + origemFim + extensao);
  PrepararArquivo(origem);
  auto [publica, privada] = ParDeChaves();
  const int r = ChamarBemaFI32("Bematech_FI_ArquivoMFD", "", A(inicio).constData(), A(fim).constData(),
                               A(tipo).constData(), "01", geracao, publica.constData(), privada.constData(), 1);
  // Wiped before the return code is examined, since VerificarRetorno may raise and would otherwise
  // skip this step.
  privada.fill('\0');
  VerificarRetorno(r);
  const QString alvo = Arquivo(destino);
  MoverSobre(origem, alvo);
  CortarUltimaLinha(alvo);
  // Signing comes last because cutting a line afterwards would change content that was already
  // signed.
  if (assinar) AssinaArquivo(alvo);
  return alvo;
}

// Works in two steps: the first call writes the printer's memory to Download.MFD, the second
// formats that file as the text mirror. Both need the same tipo and the same bounds. The mirror is
// what gets signed and returned; Download.MFD stays in the folder.
QString TBematech::Baixar(const QString& tipo, const QString& inicio, const QString& fim) {
  const QByteArray download = A(Arquivo(QStringLiteral("Download.MFD")));
  const QString espelho = Arquivo(QStringLiteral("Espelho_MFD.txt"));
  PrepararArquivo(espelho);
  VerificarRetorno(ChamarBemaFI32("Bematech_FI_DownloadMFD", download.constData(), A(tipo).constData(),
                                  A(inicio).constData(), A(fim).constData(), "1"));
  VerificarRetorno(ChamarBemaFI32("Bematech_FI_FormatoDadosMFD", download.constData(), A(espelho).constData(), "0",
                                  A(tipo).constData(), A(inicio).constData(), A(fim).constData(), "1"));
  ConferirArquivo(espelho);
  AssinaArquivo(espelho);
  return espelho;
}

QString TBematech::DownloadMFD(const QDate& dtInicio, const QDate& dtFim) {
  return Guarda("DownloadMFD", [&] {
    // No separators in this call, so 5 March 2024 is "05032024", unlike the slashed dates that
    // AtoCotepe sends.
    const QString f = QStringLiteral("ddMMyyyy");
    return Baixar(QStringLiteral("1"), dtInicio.toString(f), dtFim.toString(f));
  });
}

QString TBematech::DownloadMFD(int inicio, int fim) {
  return Guarda("DownloadMFD", [&] { return Baixar(QStringLiteral("2"), Seis(inicio), Seis(fim)); });
}

QString TBematech::GerarAtoCotepePAF(const QDate& dtInicio, const QDate& dtFim) {
  return Guarda("GerarAtoCotepePAF", [&] {
    // The first form goes to the library, the second into the name of the file expected from it.
    const QString b = QStringLiteral("dd/MM/yyyy"), s = QStringLiteral("ddMMyyyy");
    return AtoCotepe(QStringLiteral("ATO_MFD_DATA.TXT"), QStringLiteral("D"), dtInicio.toString(b), dtFim.toString(b),
                     1, dtInicio.toString(s), dtFim.toString(s), QStringLiteral(".txt"), true);
  });
}

QString TBematech::GerarAtoCotepePAF(int inicio, int fim) {
  return Guarda("GerarAtoCotepePAF", [&] {
    // Numbers have one form for both uses: 12 to 40 is sent as "000012" and "000040" and expected
    // in a file ending in _000012_000040.txt.
    return AtoCotepe(QStringLiteral("ATO_MFD_COO.TXT"), QStringLiteral("C"), Seis(inicio), Seis(fim), 1, Seis(inicio),
                     Seis(fim), QStringLiteral(".txt"), true);
  });
}

QString TBematech::GerarTDM(const QDate& dtInicio, const QDate& dtFim) {
  return Guarda("GerarTDM", [&] {
    const QString b = QStringLiteral("dd/MM/yyyy"), s = QStringLiteral("ddMMyyyy");
    // Differs from GerarAtoCotepePAF in the generation number, 2, and in returning the file
    // unsigned.
    return AtoCotepe(QStringLiteral("ATO_TDM_DATA.TXT"), QStringLiteral("D"), dtInicio.toString(b), dtFim.toString(b),
                     2, dtInicio.toString(s), dtFim.toString(s), QStringLiteral(".txt"), false);
  });
}

QString TBematech::GerarTDM(int inicio, int fim) {
  return Guarda("GerarTDM", [&] {
    return AtoCotepe(QStringLiteral("ATO_TDM_COO.TXT"), QStringLiteral("C"), Seis(inicio), Seis(fim), 2, Seis(inicio),
                     Seis(fim), QStringLiteral(".txt"), false);
  });
}

QString TBematech::LMFporData(const QDate& dtInicial, const QDate& dtFinal, TGeracaoMF tpGeracao,
                              TLeituraMF tpLeitura) {
  return Guarda("LMFporData", [&]() -> QString {
    // An invalid QDate formats as an empty string, so it is stopped before it can reach the
    // library as a blank bound.
    if (!dtInicial.isValid() || !dtFinal.isValid()) throw Exception(QStringLiteral("Uma das datas está em branco."));
    const QString curta = QStringLiteral("dd/MM/yy");
    const QByteArray inicio = A(dtInicial.toString(curta)), fim = A(dtFinal.toString(curta));
    switch (tpGeracao) {
      case Imprimir:
        VerificarRetorno(
            ChamarBemaFI32("Bematech_FI_LeituraMemoriaFiscalDataMFD", inicio.constData(), fim.constData(), Leitura(tpLeitura)));
        // Nothing was written to disk; the empty name tells the caller so.
        return QString();
      case ArqEspelho: {
        const QString origem = Arquivo(QStringLiteral("retorno.txt"));
        // The library uses this same name for every reading, so a file left by an earlier one must
        // be out of the way before the call.
        PrepararArquivo(origem);
        VerificarRetorno(ChamarBemaFI32("Bematech_FI_LeituraMemoriaFiscalSerialDataMFD", inicio.constData(),
                                        fim.constData(), Leitura(tpLeitura)));
        // Year first makes the names sort by date, as in ArqMF_20240301_20240331.txt.
        const QString f = QStringLiteral("yyyyMMdd");
        const QString alvo = Arquivo(QStringLiteral("ArqMF_") + dtInicial.toString(f) + QLatin1Char('_') +
                                     dtFinal.toString(f) + QStringLiteral(".txt"));
        MoverSobre(origem, alvo);
        CortarUltimaLinha(alvo);
        AssinaArquivo(alvo);
        return alvo;
      }
      case ArqCotepeIcms: {
        const QString b = QStringLiteral("dd/MM/yyyy"), s = QStringLiteral("ddMMyyyy");
        // The extension expected here is in capitals, unlike the ".txt" of the MFD and TDM files,
        // which matters where file names are case-sensitive.
        return AtoCotepe(QStringLiteral("ATO_MF_DATA.TXT"), QStringLiteral("D"), dtInicial.toString(b),
                         dtFinal.toString(b), 0, dtInicial.toString(s), dtFinal.toString(s), QStringLiteral(".TXT"),
                         true);
      }
    }
    return QString();
  });
}

QString TBematech::LMFporCRZ(int CRZInicial, int CRZFinal, TGeracaoMF tpGeracao, TLeituraMF tpLeitura) {
  return Guarda("LMFporCRZ", [&]() -> QString {
    if (CRZInicial <= 0 || CRZFinal <= 0) throw Exception(QStringLiteral("Uma das datas está em branco."));
    // Reductions 7 to 12 are sent as "0007" and "0012", while the mirror file is named
    // ArqMF_000007_000012.txt.
    const QByteArray inicio = A(Quatro(CRZInicial)), fim = A(Quatro(CRZFinal));
    switch (tpGeracao) {
      case Imprimir:
        VerificarRetorno(ChamarBemaFI32("Bematech_FI_LeituraMemoriaFiscalReducaoMFD", inicio.constData(),
                                        fim.constData(), Leitura(tpLeitura)));
        return QString();
      case ArqEspelho: {
        const QString origem = Arquivo(QStringLiteral("retorno.txt"));
        PrepararArquivo(origem);
        VerificarRetorno(ChamarBemaFI32("Bematech_FI_LeituraMemoriaFiscalSerialReducaoMFD", inicio.constData(),
                                        fim.constData(), Leitura(tpLeitura)));
        const QString alvo =
            Arquivo(QStringLiteral("ArqMF_") + Seis(CRZInicial) + QLatin1Char('_') + Seis(CRZFinal) + QStringLiteral(".txt"));
        MoverSobre(origem, alvo);
        return alvo;
      }
      // The other two cases return inside the switch, so this request goes straight to the
      // exception below without any call to the printer.
      case ArqCotepeIcms:
        break;
    }
    throw Exception(QStringLiteral("A impressora Bematech não gera o arquivo da Memória Fiscal no leiaute do Ato "
                                   "COTEPE por intervalo de reduções (CRZ). Gere-o por intervalo de datas."));
  });
}
