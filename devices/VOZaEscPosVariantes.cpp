#include "devices/VOZaEscPosVariantes.h"

#include "devices/VOZaDeviceUtil.h"

using VOZaDeviceUtil::B;

namespace {
const QStringList& TagsModoPagina() {
  static const QStringList t{QStringLiteral("<mp>"),          QStringLiteral("</mp>"),
                             QStringLiteral("</mp_imprimir>"), QStringLiteral("<mp_direcao>"),
                             QStringLiteral("<mp_esquerda>"), QStringLiteral("<mp_topo>"),
                             QStringLiteral("<mp_largura>"),  QStringLiteral("<mp_altura>"),
                             QStringLiteral("<mp_espaco>"),   QStringLiteral("</mp_configurar>")};
  return t;
}
// The two key codes side by side read as a decimal number.
int KeyCodesComoNumero(const TVOZaConfigLogo& l, int padrao) {
  bool ok = false;
  const int v = QByteArray().append(static_cast<char>(l.KeyCode1)).append(static_cast<char>(l.KeyCode2)).toInt(&ok);
  return ok ? v : padrao;
}
}  // namespace

// ---------------------------------------------------------------- Diebold

TVOZaEscDiebold::TVOZaEscDiebold(TVOZaPosPrinter& AOwner) : TVOZaEscPosEpson(AOwner) {
  ModeloStr = QStringLiteral("EscDiebold");
  TagsNaoSuportadas << QStringLiteral("<code128c>");
  Cmd.DesligaExpandido = B({0x1B, 0x21, 0x00});
}

QByteArray TVOZaEscDiebold::ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo) {
  const auto& cb = fpPosPrinter.ConfigBarras;
  return ComandoCodBarras128Simples(ATag, ACodigo, cb.MostrarCodigo, cb.LarguraLinha, cb.Altura);
}

QByteArray TVOZaEscDiebold::ComandoQrCode(const QByteArray& ACodigo) {
  const auto& q = fpPosPrinter.ConfigQRCode;
  return B({0x1B, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x42, fpPosPrinter.Alinhamento == alEsquerda ? '0' : '1'}) +
         B({0x1B, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, q.LarguraModulo()}) +
         B({0x1B, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, '0' + q.ErrorLevel()}) + B({0x1B, 0x28, 0x6B}) +
         LE2(static_cast<int>(ACodigo.size()) + 3) + B({0x31, 0x50, 0x30}) + ACodigo +
         B({0x1B, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x30});
}

QString TVOZaEscDiebold::LerInfo() { return QStringLiteral("Fabricante=Diebold\r\n"); }

QByteArray TVOZaEscDiebold::ComandoLogo() {
  return B({0x1D, 0x30, 0x39, qMin(9, KeyCodesComoNumero(fpPosPrinter.ConfigLogo, 0))});
}

// ---------------------------------------------------------------- Custom

TVOZaEscCustomPos::TVOZaEscCustomPos(TVOZaPosPrinter& AOwner) : TVOZaEscPosEpson(AOwner) {
  ModeloStr = QStringLiteral("EscCustomPos");
  TagsNaoSuportadas << QStringLiteral("</beep>") << TagsModoPagina();
  Cmd.CorteTotal = B({0x1B, 0x69});
  Cmd.CorteParcial = B({0x1B, 0x6D});
  Cmd.Beep.clear();
  Cmd.ImprimePagina.clear();
  Cmd.LigaModoPagina.clear();
  Cmd.DesligaModoPagina.clear();
  Cmd.LigaItalico.clear();
  Cmd.DesligaItalico.clear();
  Cmd.LigaCondensado.clear();
  Cmd.DesligaCondensado.clear();
}

QByteArray TVOZaEscCustomPos::ComandoFonte(TVOZaPosTipoFonte TipoFonte, bool Ligar) {
  if (TipoFonte == ftNormal || TipoFonte == ftInvertido || TipoFonte == ftFonteB)
    return TVOZaEscPosEpson::ComandoFonte(TipoFonte, Ligar);
  TVOZaPosFonte estado = fpPosPrinter.FonteStatus;
  if (Ligar)
    estado.Incluir(TipoFonte);
  else
    estado.Excluir(TipoFonte);
  int n = 0;
  if (estado.Contem(ftCondensado)) n |= 1 << 0;
  if (estado.Contem(ftNegrito)) n |= 1 << 3;
  if (estado.Contem(ftAlturaDupla)) n |= 1 << 4;
  if (estado.Contem(ftExpandido)) n |= 1 << 5;
  if (estado.Contem(ftItalico)) n |= 1 << 6;
  if (estado.Contem(ftSublinhado)) n |= 1 << 7;
  QByteArray r = B({0x1B, 0x21, n});
  if (estado.Contem(ftInvertido)) r += Cmd.LigaInvertido;
  return r;
}

QByteArray TVOZaEscCustomPos::ComandoQrCode(const QByteArray& ACodigo) {
  const auto& q = fpPosPrinter.ConfigQRCode;
  return B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x41, q.Tipo() == 2 ? 0 : 1}) +
         B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x42, qMax(2, q.LarguraModulo())}) +
         B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, q.ErrorLevel()}) + B({0x1D, 0x28, 0x6B}) +
         LE2(static_cast<int>(ACodigo.size()) + 3) + B({0x31, 0x50, 0x31}) + ACodigo +
         B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x31});
}

QByteArray TVOZaEscCustomPos::ComandoConfiguraModoPagina() { return {}; }

void TVOZaEscCustomPos::ConferirKeyCodes() {
  const auto& l = fpPosPrinter.ConfigLogo;
  if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
    throw EPosPrinterException(QStringLiteral("Custom apenas aceitas KeyCode1=1, KeyCode2=0"));
}

QByteArray TVOZaEscCustomPos::ComandoImprimirImagemRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) {
  return ComandoImagemColunas(*this, RasterStr, AWidth, AHeight);
}

QByteArray TVOZaEscCustomPos::ComandoGravarLogoRasterStr(const QByteArray&, int, int) {
  throw EPosPrinterException(QStringLiteral("Comando GravarLogoRasterStr ainda não suportado na CustomPos"));
}

QByteArray TVOZaEscCustomPos::ComandoApagarLogo() {
  throw EPosPrinterException(QStringLiteral("Comando ApagarLogo ainda não suportado na CustomPos"));
}

QString TVOZaEscCustomPos::LerInfo() {
  QString info = QStringLiteral("Fabricante=CUSTOM\r\n");
  QByteArray r = fpPosPrinter.TxRx(B({0x1D, 0x49, 0x03}), 4, 500, false);
  info += QStringLiteral("Firmware=") + VOZaDeviceUtil::DeAnsi(r) + QStringLiteral("\r\n");
  r = fpPosPrinter.TxRx(B({0x1D, 0x49, 0x01}), 1, 500, false);
  QString modelo;
  if (!r.isEmpty()) {
    const quint8 familia = static_cast<quint8>(r[0]);
    if (familia == 0x8E || familia == 0xFF) {
      r = fpPosPrinter.TxRx(B({0x1D, 0x49, 0xFF}), 2, 500, false);
      if (r == B({0x02, 0x0A})) modelo = QStringLiteral("K3");
      else if (r == B({0x02, 0x29})) modelo = QStringLiteral("Q3X");
      else if (r == B({0x02, 0x4F})) modelo = QStringLiteral("Q3X ETH");
    } else if (familia == '_' || familia == 'e') {
      r = fpPosPrinter.TxRx(B({0x1D, 0x49, 0x05}), 1, 500, false);
      if (r == B({0xBC})) modelo = QStringLiteral("KUBE II");
      else if (r == B({0xA6})) modelo = QStringLiteral("KUBE II ETH");
    }
  }
  if (modelo.isEmpty()) modelo = VOZaDeviceUtil::Legivel(r);
  info += QStringLiteral("Modelo=") + modelo + QStringLiteral("\r\n");
  r = fpPosPrinter.TxRx(B({0x1D, 0x49, 0x02}), 1, 500, false);
  if (!r.isEmpty())
    info += QStringLiteral("Guilhotina=") + ((static_cast<quint8>(r[0]) & 0x02) ? QLatin1Char('1') : QLatin1Char('0')) +
            QStringLiteral("\r\n");
  return info;
}

// ---------------------------------------------------------------- Star

TVOZaEscPosStar::TVOZaEscPosStar(TVOZaPosPrinter& AOwner) : TVOZaEscPosEpson(AOwner) {
  ModeloStr = QStringLiteral("EscPosStar");
  TagsNaoSuportadas << QStringLiteral("<i>") << QStringLiteral("</i>");
  Cmd.Beep = B({0x1B, 0x1D, 0x07, 0x01, 0x02, 0x05});
  Cmd.LigaItalico.clear();
  Cmd.DesligaItalico.clear();
}

// ---------------------------------------------------------------- ZJiang

TVOZaEscZJiang::TVOZaEscZJiang(TVOZaPosPrinter& AOwner) : TVOZaEscPosEpson(AOwner) {
  ModeloStr = QStringLiteral("EscZJiang");
  TagsNaoSuportadas << TagsModoPagina();
  Cmd.CorteTotal = B({0x1D, 0x56, 0x01});
  Cmd.Beep = B({0x1B, 0x42, 0x01, 0x04});
  Cmd.LigaModoPagina.clear();
  Cmd.DesligaModoPagina.clear();
  Cmd.ImprimePagina.clear();
}

QByteArray TVOZaEscZJiang::ComandoQrCode(const QByteArray& ACodigo) {
  const auto& q = fpPosPrinter.ConfigQRCode;
  const char nivel = q.ErrorLevel() == 1 ? 'M' : q.ErrorLevel() == 2 ? 'Q' : q.ErrorLevel() == 3 ? 'H' : 'L';
  return B({0x1B, 0x5A, 0x00, nivel, qMin(8, q.LarguraModulo())}) + LE2(static_cast<int>(ACodigo.size())) + ACodigo;
}

void TVOZaEscZJiang::ConferirKeyCodes() {
  const auto& l = fpPosPrinter.ConfigLogo;
  if (l.KeyCode1 != 1 || l.KeyCode2 != 0)
    throw EPosPrinterException(ModeloStr + QStringLiteral(" apenas aceitas KeyCode1=1, KeyCode2=0"));
}

// ---------------------------------------------------------------- EpsonP2

TVOZaEscEpsonP2::TVOZaEscEpsonP2(TVOZaPosPrinter& AOwner) : TVOZaPosPrinterClass(AOwner) {
  ModeloStr = QStringLiteral("EscEpsonP2");
  TagsNaoSuportadas << QStringLiteral("<ean8>") << QStringLiteral("<ean13>") << QStringLiteral("<std>")
                    << QStringLiteral("<inter>") << QStringLiteral("<code11>") << QStringLiteral("<code39>")
                    << QStringLiteral("<code93>") << QStringLiteral("<code128>") << QStringLiteral("<upca>")
                    << QStringLiteral("<upce>") << QStringLiteral("<codabar>") << QStringLiteral("<msi>")
                    << QStringLiteral("<code128a>") << QStringLiteral("<code128b>") << QStringLiteral("<code128c>")
                    << QStringLiteral("<qrcode>") << QStringLiteral("<ad>") << QStringLiteral("<ae>")
                    << QStringLiteral("<ce>") << QStringLiteral("<in>") << QStringLiteral("</in>")
                    << QStringLiteral("</corte_parcial>") << QStringLiteral("</corte_total>")
                    << QStringLiteral("<logo_imprimir>") << QStringLiteral("</abre_gaveta>")
                    << QStringLiteral("<abre_gaveta>") << QStringLiteral("</beep>") << QStringLiteral("<mp>");
  Cmd = TVOZaPosComandos{};
  Cmd.Zera = B({0x1B, 0x40, 0x0F});
  Cmd.PuloDeLinha = B({0x0A});
  Cmd.EspacoEntreLinhasPadrao = B({0x1B, 0x32});
  Cmd.EspacoEntreLinhas = B({0x1B, 0x30});
  Cmd.LigaNegrito = B({0x1B, 0x47});
  Cmd.DesligaNegrito = B({0x1B, 0x48});
  Cmd.LigaExpandido = B({0x1B, 0x57, 0x31});
  Cmd.DesligaExpandido = B({0x1B, 0x57, 0x30});
  Cmd.LigaSublinhado = B({0x1B, 0x2D, 0x01});
  Cmd.DesligaSublinhado = B({0x1B, 0x2D, 0x00});
  Cmd.LigaItalico = B({0x1B, 0x34});
  Cmd.DesligaItalico = B({0x1B, 0x35});
  Cmd.LigaCondensado = B({0x0F});
  Cmd.DesligaCondensado = B({0x12});
  Cmd.FonteNormal = B({0x0F});
  Cmd.FonteB = B({0x0F});
  Cmd.FonteA = B({0x12});
}
