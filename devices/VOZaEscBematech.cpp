#include "devices/VOZaEscBematech.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaEscPosEpson.h"

using VOZaDeviceUtil::B;
using VOZaDeviceUtil::Bit;

namespace {
QByteArray LetraNivel(int ErrorLevel) {
  switch (ErrorLevel) {
    case 1: return "M";
    case 2: return "Q";
    case 3: return "H";
    default: return "L";
  }
}
}  // namespace

TVOZaEscBematech::TVOZaEscBematech(TVOZaPosPrinter& AOwner) : TVOZaPosPrinterClass(AOwner) {
  ModeloStr = QStringLiteral("EscBematech");
  TagsNaoSuportadas << QStringLiteral("<msi>") << QStringLiteral("<code128c>") << QStringLiteral("<mp>");
  Cmd.Zera = B({0x1B, 0x40});
  Cmd.EspacoEntreLinhas = B({0x1B, 0x33});
  Cmd.EspacoEntreLinhasPadrao = B({0x1B, 0x32});
  Cmd.LigaNegrito = B({0x1B, 0x45});
  Cmd.DesligaNegrito = B({0x1B, 0x46});
  Cmd.LigaExpandido = B({0x1B, 0x57, 0x01});
  Cmd.DesligaExpandido = B({0x1B, 0x57, 0x00});
  Cmd.LigaAlturaDupla = B({0x1B, 0x64, 0x01});
  Cmd.DesligaAlturaDupla = B({0x1B, 0x64, 0x00});
  Cmd.LigaSublinhado = B({0x1B, 0x2D, 0x01});
  Cmd.DesligaSublinhado = B({0x1B, 0x2D, 0x00});
  Cmd.LigaItalico = B({0x1B, 0x34});
  Cmd.DesligaItalico = B({0x1B, 0x35});
  Cmd.LigaCondensado = B({0x1B, 0x0F});
  Cmd.DesligaCondensado = B({0x1B, 0x48});
  Cmd.FonteNormal = B({0x1B, 0x21, 0x00}) + Cmd.DesligaCondensado + Cmd.DesligaItalico;
  Cmd.FonteA = Cmd.DesligaCondensado;
  Cmd.FonteB = Cmd.LigaCondensado;
  Cmd.AlinhadoEsquerda = B({0x1B, 0x61, 0x00});
  Cmd.AlinhadoDireita = B({0x1B, 0x61, 0x02});
  Cmd.AlinhadoCentro = B({0x1B, 0x61, 0x01});
  Cmd.Beep = B({0x1B, 0x28, 0x41, 0x04, 0x00, 0x01, 0x02, 0x01, 0x00});
  Cmd.CorteTotal = B({0x1B, 0x77});
  Cmd.CorteParcial = B({0x1B, 0x6D});
  Cmd.PuloDeLinha = B({0x0A});
}

QByteArray TVOZaEscBematech::ComandoInicializa() {
  return B({0x1D, 0xF9, 0x20, 0x00}) + TVOZaPosPrinterClass::ComandoInicializa();
}

QByteArray TVOZaEscBematech::ComandoPaginaCodigo(TVOZaPosPaginaCodigo APagCodigo) {
  switch (APagCodigo) {
    case pc437: return B({0x1B, 0x74, 3});
    case pc850: return B({0x1B, 0x74, 2});
    case pc860: return B({0x1B, 0x74, 4});
    case pcUTF8: return B({0x1B, 0x74, 8});
    default: return {};
  }
}

QByteArray TVOZaEscBematech::ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo) {
  const auto& cb = fpPosPrinter.ConfigBarras;
  return ComandoCodBarras128Simples(ATag, ACodigo, cb.MostrarCodigo, cb.LarguraLinha, cb.Altura);
}

QByteArray TVOZaEscBematech::ComandoQrCode(const QByteArray& ACodigo) {
  const auto& q = fpPosPrinter.ConfigQRCode;
  return B({0x1D, 0x6B, 0x51, q.ErrorLevel(), 2 * q.LarguraModulo(), 0x00, 0x01}) +
         LE2(static_cast<int>(ACodigo.size())) + ACodigo;
}

QByteArray TVOZaEscBematech::ComandoGaveta(int NumGaveta) {
  const auto& g = fpPosPrinter.ConfigGaveta;
  const int t = qMax(g.TempoON, g.TempoOFF);
  return NumGaveta < 2 ? B({0x1B, 0x76, t}) : B({0x1B, 0x80, t});
}

QByteArray TVOZaEscBematech::ComandoLogo() {
  const auto& l = fpPosPrinter.ConfigLogo;
  int n = 1;
  if (l.KeyCode2 == 0) {
    n = KeyCodeParaNumero(l.KeyCode1);
  } else {
    bool ok = false;
    const int v = QByteArray() .append(static_cast<char>(l.KeyCode1)).append(static_cast<char>(l.KeyCode2)).toInt(&ok);
    n = ok ? v : 1;
  }
  const int m = (l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0);
  return B({0x1C, 0x70, n, m});
}

void TVOZaEscBematech::ConferirKeyCodes() {
  const auto& l = fpPosPrinter.ConfigLogo;
  if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
    throw EPosPrinterException(QStringLiteral("Bematech apenas aceitas KeyCode1=1, KeyCode2=0"));
}

QByteArray TVOZaEscBematech::ComandoGravarLogoRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) {
  ConferirKeyCodes();
  return ComandoGravarLogoLegado(RasterStr, AWidth, AHeight, fpPosPrinter.ConfigLogo.KeyCode1);
}

QByteArray TVOZaEscBematech::ComandoApagarLogo() {
  ConferirKeyCodes();
  return ComandoGravarLogoLegado(QByteArray(), 1, 1, fpPosPrinter.ConfigLogo.KeyCode1);
}

QByteArray TVOZaEscBematech::ComandoImprimirImagemRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) {
  return ComandoImagemColunas(*this, RasterStr, AWidth, AHeight);
}

void TVOZaEscBematech::LerStatus(TVOZaPosPrinterStatus& AStatus) {
  try {
    const QByteArray r = fpPosPrinter.TxRx(B({0x1D, 0xF8, 0x31}), 5, 500, false);
    if (r.isEmpty()) {
      AStatus.Incluir(stErroLeitura);
      return;
    }
    const quint8 b1 = static_cast<quint8>(r[0]);
    const quint8 b2 = r.size() > 1 ? static_cast<quint8>(r[1]) : 0;
    if (Bit(b1, 2)) AStatus.Incluir(stImprimindo);
    if (Bit(b1, 3)) AStatus.Incluir(stOffLine);
    if (Bit(b1, 4)) AStatus.Incluir(stImprimindo);
    if (Bit(b2, 1)) AStatus.Incluir(stPoucoPapel);
    if (Bit(b2, 2)) AStatus.Incluir(stSemPapel);
    if (!Bit(b2, 4)) AStatus.Incluir(stGavetaAberta);
    if (Bit(b2, 5)) AStatus.Incluir(stSemPapel);
    if (Bit(b2, 6)) AStatus.Incluir(stErro);
    if (!Bit(b2, 7)) AStatus.Incluir(stTampaAberta);
  } catch (...) {
    AStatus.Incluir(stErroLeitura);
  }
}

QString TVOZaEscBematech::LerInfo() {
  QString info;
  const QByteArray p = B({0x1D, 0xF9, 0x27});
  auto linha = [&](const char* nome, int sub, int bytes) {
    const QByteArray r = fpPosPrinter.TxRx(p + static_cast<char>(sub), static_cast<quint8>(bytes), 500, false);
    info += QString::fromLatin1(nome) + QLatin1Char('=') + VOZaDeviceUtil::DeAnsi(r) + QStringLiteral("\r\n");
  };
  linha("Modelo", 0, 10);
  linha("Serial", 1, 0);
  linha("Firmware", 3, 3);
  const QByteArray st = fpPosPrinter.TxRx(B({0x1D, 0xF8, 0x31}), 5, 500, false);
  const bool semGuilhotina = st.size() > 2 && Bit(static_cast<quint8>(st[2]), 2);
  info += QStringLiteral("Guilhotina=") + (semGuilhotina ? QLatin1Char('0') : QLatin1Char('1')) + QStringLiteral("\r\n");
  return info;
}

// ---------------------------------------------------------------- Elgin

TVOZaEscElgin::TVOZaEscElgin(TVOZaPosPrinter& AOwner) : TVOZaEscBematech(AOwner) {
  ModeloStr = QStringLiteral("EscElgin");
}

QByteArray TVOZaEscElgin::ComandoQrCode(const QByteArray& ACodigo) {
  const auto& q = fpPosPrinter.ConfigQRCode;
  return B({0x1D, 0x6F, 0x00, q.LarguraModulo(), 0x00, q.Tipo()}) + B({0x1D, 0x6B, 0x0B}) + LetraNivel(q.ErrorLevel()) +
         QByteArray("A,") + ACodigo + '\0';
}

QByteArray TVOZaEscElgin::ComandoGaveta(int) {
  const auto& g = fpPosPrinter.ConfigGaveta;
  return B({0x1B, 0x76, 0x6E, qMax(g.TempoON, g.TempoOFF)});
}

void TVOZaEscElgin::LerStatus(TVOZaPosPrinterStatus& AStatus) {
  try {
    const QByteArray r = fpPosPrinter.TxRx(B({0x05}), 1, 500, false);
    if (r.isEmpty()) {
      AStatus.Incluir(stErroLeitura);
      return;
    }
    const quint8 b = static_cast<quint8>(r[0]);
    if (!Bit(b, 0)) AStatus.Incluir(stOffLine);
    if (Bit(b, 1)) AStatus.Incluir(stSemPapel);
    if (Bit(b, 2)) AStatus.Incluir(stGavetaAberta);
    if (!Bit(b, 3)) AStatus.Incluir(stTampaAberta);
    if (Bit(b, 4)) AStatus.Incluir(stPoucoPapel);
  } catch (...) {
    AStatus.Incluir(stErroLeitura);
  }
}
