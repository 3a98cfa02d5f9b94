// The NFC-e QR-code text (version 2 and version 1) beside a plain SHA-1 of
// the same bytes (what building the text adds to the hash it carries), and
// the access-key check beside the same checks in one plain pass.  Run by
// hand: build/dfe/nfe/dfe_nfe_bench --benchmark_filter='QRCode|Chave|SHA1'
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/uValidarChave.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCryptographicHash>

#include <benchmark/benchmark.h>

#include <ctime>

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

// A key of this month (the check's year window moves with the clock), made
// by the program's own key builder.
const QString& ChaveDoMes() {
  static const QString chave = [] {
    TGeraChaveNFe g;
    g.cUF = 41;
    g.dhEmi = QDateTime::currentDateTime();
    g.CnpjCpf = QStringLiteral("78393592000146");
    g.modelo = QStringLiteral("65");
    g.serie = 1;
    g.nNF = 1;
    g.tpEmis = 1;
    g.cNF = QStringLiteral("12345678");
    g.GeraID();
    return g.getID().mid(3);
  }();
  return chave;
}

void BM_ValidaChave(benchmark::State& state) {
  const QString& chave = ChaveDoMes();
  if (TValidaChaveNFe(chave).GetResultado().HasError) state.SkipWithError("a chave não passou");
  for (auto _ : state) benchmark::DoNotOptimize(TValidaChaveNFe(chave).GetResultado());
}
BENCHMARK(BM_ValidaChave);

// Baseline: the same checks in one plain pass over the key's characters:
// 44 digits, the state code, the year window (one reading of the system
// time against the year's bounds, taken once), the month, the CNPJ's check
// digits, the model and the key's own check digit.
bool ChavePlana(const QString& chave, std::time_t de, std::time_t ate, int ano) {
  int d[44];
  int n = 0;
  for (const QChar c : chave) {
    const char16_t u = c.unicode();
    if (u < u'0' || u > u'9') continue;
    if (n == 44) return false;
    d[n++] = u - u'0';
  }
  if (n != 44) return false;
  const int uf = d[0] * 10 + d[1];
  if (!((uf >= 11 && uf <= 17) || (uf >= 21 && uf <= 29) || (uf >= 31 && uf <= 33) || uf == 35 ||
        (uf >= 41 && uf <= 43) || (uf >= 50 && uf <= 53)))
    return false;
  const std::time_t agora = std::time(nullptr);
  if (agora < de || agora >= ate) return false;
  const int a = d[2] * 10 + d[3], atual = ano - 2000;
  if (a < atual - 15 || a > atual + 5) return false;
  const int mes = d[4] * 10 + d[5];
  if (mes < 1 || mes > 12) return false;
  auto modulo11 = [&d](int inicio, int fim, int pesoMaximo) {
    int soma = 0;
    for (int i = fim - 1, peso = 2; i >= inicio; --i) {
      soma += d[i] * peso;
      if (++peso > pesoMaximo) peso = 2;
    }
    return soma % 11;
  };
  const int r1 = modulo11(6, 18, 9), r2 = modulo11(6, 19, 9);
  if ((r1 <= 1 ? 0 : 11 - r1) != d[18] || (r2 <= 1 ? 0 : 11 - r2) != d[19]) return false;
  const int modelo = d[20] * 10 + d[21];
  if (modelo != 55 && modelo != 58 && modelo != 65) return false;
  const int r = 11 - modulo11(0, 43, 9);
  return (r > 9 ? 0 : r) == d[43];
}

void BM_ChavePlana(benchmark::State& state) {
  const int ano = QDate::currentDate().year();
  const auto de = std::time_t(QDateTime(QDate(ano, 1, 1), QTime(0, 0)).toSecsSinceEpoch());
  const auto ate = std::time_t(QDateTime(QDate(ano + 1, 1, 1), QTime(0, 0)).toSecsSinceEpoch());
  const QString& chave = ChaveDoMes();
  if (!ChavePlana(chave, de, ate, ano)) state.SkipWithError("a chave plana não passou");
  for (auto _ : state) benchmark::DoNotOptimize(ChavePlana(chave, de, ate, ano));
}
BENCHMARK(BM_ChavePlana);

}  // namespace

TARV_BENCH_RAZAO("BM_QRCodeV2", "BM_SHA1PreImagemV2", "-");
TARV_BENCH_RAZAO("BM_QRCodeV1", "BM_SHA1PreImagemV2", "-");
TARV_BENCH_RAZAO("BM_ValidaChave", "BM_ChavePlana", "<= 2x");
