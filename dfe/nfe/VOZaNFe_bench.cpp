// The NFC-e QR-code text (version 2 and version 1) and the access-key check
// beside a plain SHA-1 of the same bytes: what building the text and
// checking the key add to the hash they carry.  Run by hand:
// build/dfe/nfe/dfe_nfe_bench --benchmark_filter='QRCode|Chave|SHA1'
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/uValidarChave.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCryptographicHash>

#include <benchmark/benchmark.h>

namespace {

const QString kChave = QStringLiteral("41180678393592000146650010000000011123456789");
const QString kCSC = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
const QString kDigest = QStringLiteral("t+FJU4pF7aW1J5kvMHj10gXN3fA=");

struct TComponente {
  explicit TComponente(TpcnVersaoQrCode qr) {
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.WebServices().TimeZoneConf.SetModoDeteccao(tzManual);
    c.WebServices().TimeZoneConf.SetTimeZoneStr(QStringLiteral("-03:00"));
    c.Geral().SetIdCSC(QStringLiteral("1"));
    c.Geral().SetCSC(kCSC);
    c.Geral().VersaoQRCode = qr;
    c.WebServices().Params = {QStringLiteral("[NFCe_PR_P]"),
                              QStringLiteral("URL-QRCode_1.00=https://www.fazenda.pr.gov.br/nfce/qrcode"),
                              QStringLiteral("URL-QRCode_2.00=https://www.fazenda.pr.gov.br/nfce/qrcode")};
  }
  QString QR() {
    return nfe.GetURLQRCode(41, taProducao, kChave, QStringLiteral("12345678909"),
                            QDateTime(QDate(2018, 6, 27), QTime(10, 15, 30)), Currency::FromRaw(105000),
                            Currency::FromRaw(18900), kDigest, 4.00);
  }
  TVOZaNFe nfe;
};

void BM_QRCodeV2(benchmark::State& state) {
  TComponente c(veqr200);
  for (auto _ : state) benchmark::DoNotOptimize(c.QR());
}
BENCHMARK(BM_QRCodeV2);

void BM_QRCodeV1(benchmark::State& state) {
  TComponente c(veqr100);
  for (auto _ : state) benchmark::DoNotOptimize(c.QR());
}
BENCHMARK(BM_QRCodeV1);

// Baseline: SHA-1 of the version-2 pre-image alone.
void BM_SHA1PreImagemV2(benchmark::State& state) {
  const QByteArray bytes = (kChave + QStringLiteral("|2|1|1") + kCSC).toLatin1();
  for (auto _ : state) benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
}
BENCHMARK(BM_SHA1PreImagemV2);

void BM_ValidaChave(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TValidaChaveNFe(kChave).GetResultado());
}
BENCHMARK(BM_ValidaChave);

// Baseline: SHA-1 of the 44 bytes of the key.
void BM_SHA1Chave(benchmark::State& state) {
  const QByteArray bytes = kChave.toLatin1();
  for (auto _ : state) benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
}
BENCHMARK(BM_SHA1Chave);

}  // namespace

TARV_BENCH_RAZAO("BM_QRCodeV2", "BM_SHA1PreImagemV2", "-");
TARV_BENCH_RAZAO("BM_QRCodeV1", "BM_SHA1PreImagemV2", "-");
TARV_BENCH_RAZAO("BM_ValidaChave", "BM_SHA1Chave", "-");
