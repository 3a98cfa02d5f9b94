#include "devices/VOZaEscDaruma.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaEscPosEpson.h"

using VOZaDeviceUtil::B;
using VOZaDeviceUtil::Bit;

TVOZaEscDaruma::TVOZaEscDaruma(TVOZaPosPrinter& AOwner) : TVOZaPosPrinterClass(AOwner) {
  ModeloStr = QStringLiteral("EscDaruma");
  TagsNaoSuportadas << QStringLiteral("<code128c>") << QStringLiteral("<mp>");
  RazaoColunaFonte.Condensada = 0.8421;
  RazaoColunaFonte.Expandida = 2.0;
  Cmd.Zera = B({0x1B, 0x40});
  Cmd.EspacoEntreLinhas = B({0x1B, 0x33});
  Cmd.EspacoEntreLinhasPadrao = B({0x1B, 0x32});
  Cmd.LigaNegrito = B({0x1B, 0x45});
  Cmd.DesligaNegrito = B({0x1B, 0x46});
  Cmd.LigaExpandido = B({0x1B, 0x57, 0x01});
  Cmd.DesligaExpandido = B({0x1B, 0x57, 0x00});
  Cmd.LigaAlturaDupla = B({0x1B, 0x77, 0x01});
  Cmd.DesligaAlturaDupla = B({0x1B, 0x77, 0x00});
  Cmd.LigaSublinhado = B({0x1B, 0x2D, 0x01});
  Cmd.DesligaSublinhado = B({0x1B, 0x2D, 0x00});
  Cmd.LigaItalico = B({0x1B, 0x34, 0x01});
  Cmd.DesligaItalico = B({0x1B, 0x34, 0x00});
  Cmd.LigaCondensado = B({0x1B, 0x0F});
  Cmd.DesligaCondensado = B({0x12});
  Cmd.FonteNormal = B({0x1B, 0x21, 0x00, 0x12});
  Cmd.FonteA = B({0x14});
  Cmd.FonteB = B({0x1B, 0x0F});
  Cmd.AlinhadoEsquerda = B({0x1B, 0x6A, 0x00});
  Cmd.AlinhadoDireita = B({0x1B, 0x6A, 0x02});
  Cmd.AlinhadoCentro = B({0x1B, 0x6A, 0x01});
  Cmd.Beep = B({0x07});
  Cmd.CorteTotal = B({0x1B, 0x6D});
  Cmd.CorteParcial = B({0x1B, 0x6D});
  Cmd.PuloDeLinha = B({0x0A});
}

QByteArray TVOZaEscDaruma::ComandoConfiguracaoDaruma(char c) const {
  return B({0x1B, 0xC6}) + QByteArray(30, 'X') + c + QByteArray(9, 'X');
}

QByteArray TVOZaEscDaruma::ComandoInicializa() {
  const QByteArray base = TVOZaPosPrinterClass::ComandoInicializa();
  return FConfigurado ? base : ComandoConfiguracaoDaruma('1') + base;
}

void TVOZaEscDaruma::Configurar() {
  FConfigurado = false;
  RERUzAvavod& dev = fpPosPrinter.Device();
  if (!dev.IsSerialPort() && !dev.IsTCPPort() && !dev.IsDLLPort()) return;
  const QStringList linhas = LerInfo().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  auto valor = [&linhas](const QString& nome) {
    for (const QString& l : linhas)
      if (l.startsWith(nome + QLatin1Char('='))) return l.mid(nome.size() + 1);
    return QString();
  };
  bool ok = false;
  const int colunas = valor(QStringLiteral("Colunas")).trimmed().toInt(&ok);
  if (ok) fpPosPrinter.ColunasFonteNormal = colunas;
  const int modelo = valor(QStringLiteral("Modelo")).trimmed().toInt(&ok);
  char c = '1';
  if ((ok ? modelo : 0) < 20001) {
    RazaoColunaFonte.Condensada = 0.8421;
    c = '1';
  } else {
    RazaoColunaFonte.Condensada = 0.75;
    c = '0';
  }
  dev.EnviaString(ComandoConfiguracaoDaruma(c));
  FConfigurado = true;
}

QByteArray TVOZaEscDaruma::ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo) {
  int t = 0;
  if (ATag == QLatin1String("<ean13>")) t = 1;
  else if (ATag == QLatin1String("<ean8>")) t = 2;
  else if (ATag == QLatin1String("<std>")) t = 3;
  else if (ATag == QLatin1String("<inter>")) t = 4;
  else if (ATag == QLatin1String("<code128>") || ATag == QLatin1String("<code128a>") ||
           ATag == QLatin1String("<code128b>") || ATag == QLatin1String("<code128c>"))
    t = 5;
  else if (ATag == QLatin1String("<code39>")) t = 6;
  else if (ATag == QLatin1String("<code93>")) t = 7;
  else if (ATag == QLatin1String("<upca>")) t = 8;
  else if (ATag == QLatin1String("<codabar>")) t = 9;
  else if (ATag == QLatin1String("<msi>")) t = 10;
  else if (ATag == QLatin1String("<code11>")) t = 11;
  else return ACodigo;
  const auto& cb = fpPosPrinter.ConfigBarras;
  const int w = cb.LarguraLinha == 0 ? 2 : qBound(2, cb.LarguraLinha, 5);
  const int h = cb.Altura == 0 ? 50 : qBound(50, cb.Altura, 200);
  const int p = cb.MostrarCodigo ? 1 : 0;
  return B({0x1B, 0x62, t, w, h, p}) + ACodigo + '\0';
}

QByteArray TVOZaEscDaruma::ComandoQrCode(const QByteArray& ACodigo) {
  auto& q = fpPosPrinter.ConfigQRCode;
  int s = q.LarguraModulo() == 0 ? 5 : qBound(3, q.LarguraModulo(), 7);
  char v = q.ErrorLevel() == 1 ? 'M' : q.ErrorLevel() == 2 ? 'Q' : q.ErrorLevel() == 3 ? 'H' : '\0';
  if (ACodigo.size() > 256) {
    if (s < 4) s = 4;
    if (q.LarguraModulo() < 4) q.SetLarguraModulo(4);
    if (v == '\0') v = 'M';
  }
  return B({0x1B, 0x81}) + LE2(static_cast<int>(ACodigo.size()) + 2) + static_cast<char>(s) + v + ACodigo;
}

QByteArray TVOZaEscDaruma::ComandoGaveta(int) { return B({0x1B, 0x70}); }
QByteArray TVOZaEscDaruma::ComandoLogo() { return B({0x16, 0x08, 0x16, 0x09}); }

void TVOZaEscDaruma::LerStatus(TVOZaPosPrinterStatus& AStatus) {
  try {
    QByteArray r = fpPosPrinter.TxRx(B({0x05}), 1, 500, false);
    if (r.isEmpty()) {
      AStatus.Incluir(stErroLeitura);
      return;
    }
    quint8 b = static_cast<quint8>(r[0]);
    if (Bit(b, 0)) AStatus.Incluir(stImprimindo);
    if (Bit(b, 3)) AStatus.Incluir(stErro);
    if (!Bit(b, 4)) AStatus.Incluir(stOffLine);
    if (Bit(b, 5)) AStatus.Incluir(stSemPapel);
    if (Bit(b, 7)) AStatus.Incluir(stTampaAberta);
    r = fpPosPrinter.TxRx(B({0x1D, 0x05}), 1, 500, false);
    if (r.isEmpty()) {
      AStatus.Incluir(stErroLeitura);
      return;
    }
    b = static_cast<quint8>(r[0]);
    if (Bit(b, 0)) AStatus.Incluir(stPoucoPapel);
    if (Bit(b, 1)) AStatus.Incluir(stSemPapel);
    if (Bit(b, 3)) AStatus.Incluir(stOffLine);
    if (!Bit(b, 4)) AStatus.Incluir(stTampaAberta);
    if (Bit(b, 6)) AStatus.Incluir(stErro);
    if (Bit(b, 7)) AStatus.Incluir(stGavetaAberta);
  } catch (...) {
    AStatus.Incluir(stErroLeitura);
  }
}

QString TVOZaEscDaruma::LerInfo() {
  using VOZaDeviceUtil::DeAnsi;
  QString info = QStringLiteral("Fabricante=Daruma\r\n");
  QByteArray r = fpPosPrinter.TxRx(B({0x1B, 0xC7}), 13, 500, true);
  info += QStringLiteral("Firmware=") + DeAnsi(r.mid(1)) + QStringLiteral("\r\n");
  r = fpPosPrinter.TxRx(B({0x1B, 0xC3}), 13, 500, true);
  info += QStringLiteral("Modelo=") + DeAnsi(r.mid(1)) + QStringLiteral("\r\n");
  r = fpPosPrinter.TxRx(B({0x1B, 0xE5}), 13, 500, true);
  auto byteEm = [&r](int pos) { return r.size() >= pos ? QString(QLatin1Char(r[pos - 1])) : QString(); };
  info += QStringLiteral("Guilhotina=") + byteEm(9) + QStringLiteral("\r\n");
  const QString c12 = byteEm(12);
  info += QStringLiteral("Colunas=") +
          (c12 == QLatin1String("1") ? QStringLiteral("52") : c12 == QLatin1String("2") ? QStringLiteral("34") : QStringLiteral("48")) +
          QStringLiteral("\r\n");
  info += QStringLiteral("CodPage=") + byteEm(40) + QStringLiteral("\r\n");
  return info;
}
