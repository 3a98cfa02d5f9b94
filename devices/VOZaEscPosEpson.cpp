/*
 * Builds the byte sequences that drive an ESC/POS receipt printer and decodes its status replies.
 * The constructor fills the inherited Cmd table with fixed sequences, while the command methods
 * work out those that depend on settings held by fpPosPrinter and return them to the caller.
 * KeyCode2 in ConfigLogo picks the path for logos and images: zero leads to the legacy commands
 * (FS p, FS q, ESC *), another value to GS ( L and GS 8 L. LerStatus and LerInfo exchange data
 * with the printer themselves, through TxRx.
 */
#include "devices/VOZaEscPosEpson.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaImage.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QByteArray>

#include <array>

using VOZaDeviceUtil::B;

namespace {
// Keeps the low 8 bits, so 300 becomes 44 (0x2C).
char Byte(int v) { return static_cast<char>(v & 0xFF); }
}  // namespace

QByteArray LE2(int AValor) { return IntParaBytesLE(AValor, 2); }
QByteArray LE4(int AValor) { return IntParaBytesLE(AValor, 4); }

// The legacy logo commands take a binary number, while KeyCode1 may hold a printable digit: '1'
// (0x31) gives 1, and a plain 1 stays 1.
int KeyCodeParaNumero(quint8 AKeyCode) { return (AKeyCode >= '0' && AKeyCode <= '9') ? AKeyCode - '0' : AKeyCode; }

// Joins width, height, text position and data in one sequence, using the GS k form that carries a
// length byte. A tag without a symbology here returns ACodigo as it came, with no command around
// it.
QByteArray ComandoCodBarrasEscPos(const QString& ATag, const QByteArray& ACodigo, bool MostrarCodigo, int Largura,
                                  int Altura) {
  int m = 0;
  QByteArray subconjunto;
  if (ATag == QLatin1String("<upca>")) m = 0x41;
  else if (ATag == QLatin1String("<upce>")) m = 0x42;
  else if (ATag == QLatin1String("<ean13>")) m = 0x43;
  else if (ATag == QLatin1String("<ean8>")) m = 0x44;
  else if (ATag == QLatin1String("<code39>")) m = 0x45;
  else if (ATag == QLatin1String("<inter>")) m = 0x46;
  else if (ATag == QLatin1String("<codabar>")) m = 0x47;
  else if (ATag == QLatin1String("<code93>")) m = 0x48;
  else if (ATag == QLatin1String("<code128>") || ATag == QLatin1String("<code128b>")) {
    // The subset selector is just noted here; it goes in front once the data has its final form.
    m = 0x49;
    subconjunto = "{B";
  } else if (ATag == QLatin1String("<code128a>")) {
    m = 0x49;
    subconjunto = "{A";
  } else if (ATag == QLatin1String("<code128c>")) {
    m = 0x49;
    subconjunto = "{C";
  } else if (ATag == QLatin1String("<msi>")) m = 0x52;
  else return ACodigo;

  QByteArray codigo = ACodigo;
  // Subset C carries two digits in one byte. Other characters are dropped and an odd count gets a
  // leading zero: "12-3" becomes 123, then 0123, then the bytes 1 and 23.
  if (ATag == QLatin1String("<code128c>")) {
    QByteArray digitos;
    for (char c : ACodigo)
      if (c >= '0' && c <= '9') digitos.append(c);
    // The loop below reads digits in pairs, so an odd count would take digitos[i + 1] past the
    // end.
    if (digitos.size() % 2 != 0) digitos.prepend('0');
    codigo.clear();
    for (int i = 0; i < digitos.size(); i += 2) codigo.append(Byte((digitos[i] - '0') * 10 + (digitos[i + 1] - '0')));
  }
  // Data that already starts with '{' keeps the subset the caller chose. Packed subset C bytes
  // reach 99 at most, below '{' (123), so they cannot be mistaken for a selector.
  if (m == 0x49 && !codigo.startsWith('{')) codigo.prepend(subconjunto);
  // Zero means the default, 2 for width and 50 for height. Other values are clamped: a width of 9
  // becomes 4, a height of 300 becomes 255.
  const int w = Largura == 0 ? 2 : qBound(1, Largura, 4);
  const int h = Altura == 0 ? 50 : qBound(1, Altura, 255);
  const int p = MostrarCodigo ? 2 : 0;
  // The length byte counts the selector too: code128 with ABC sends 5 and then {BABC.
  // ComandoCodBarras128Simples depends on exactly 12 bytes standing before it, so a change to this
  // prefix must be carried over there.
  return B({0x1D, 0x77, w, 0x1D, 0x68, h, 0x1D, 0x48, p, 0x1D, 0x6B, m}) + Byte(static_cast<int>(codigo.size())) +
         codigo;
}

QByteArray ComandoCodBarras128Simples(const QString& ATag, const QByteArray& ACodigo, bool MostrarCodigo,
                                      int Largura, int Altura) {
  QString tag = ATag;
  // Giving up the subset tags also keeps code128c data as text, since the builder packs digit
  // pairs for that tag alone.
  if (tag == QLatin1String("<code128a>") || tag == QLatin1String("<code128b>") || tag == QLatin1String("<code128c>"))
    tag = QStringLiteral("<code128>");
  QByteArray r = ComandoCodBarrasEscPos(tag, ACodigo, MostrarCodigo, Largura, Altura);
  if (tag == QLatin1String("<code128>")) {
    // 12 bytes of set-up, then the length byte and the two-byte selector.
    const int l = 12;
    if (r.size() >= l + 3 && r[l + 1] == '{') {
      // For ABC the 18 bytes shrink to 16 and the length at index 12 goes from 5 to 16 - 12 - 1 =
      // 3. The removal comes first because the new length is taken from the shortened array.
      r.remove(l + 1, 2);
      r[l] = Byte(static_cast<int>(r.size()) - l - 1);
    }
  }
  return r;
}

// Line spacing is set to 16 for the slices, as each one ends in a line feed, and the configured
// spacing is put back at the end. A width of zero or less yields just those two spacing commands.
QByteArray ComandoImagemColunas(TVOZaPosPrinterClass& ADialeto, const QByteArray& RasterStr, int AWidth, int AHeight) {
  QByteArray r = ADialeto.ComandoEspacoEntreLinhas(16);
  // ESC * 33 takes 3 bytes a column: a picture of fewer than 3 rows gets white
  // rows, or the column layout would pack it in fewer bytes.
  QByteArray raster = RasterStr;
  // Rows fill whole bytes: 10 dots take 2 bytes, so a picture of 1 row gets (3 - 1) * 2 = 4 zero
  // bytes.
  const int porLinha = (AWidth + 7) / 8;
  if (AWidth > 0 && AHeight > 0 && AHeight < 3) raster.append(QByteArray((3 - AHeight) * porLinha, '\0'));
  QList<QByteArray> fatias;
  if (AWidth > 0) RasterParaColunas(raster, AWidth, fatias, 3);
  // The count follows the padded row, not AWidth: 10 dots give 16 columns.
  const int colunas = ((AWidth + 7) / 8) * 8;
  for (const QByteArray& f : fatias) r += B({0x1B, 0x2A, 0x21}) + LE2(colunas) + f + '\n';
  r += ADialeto.ComandoEspacoEntreLinhas(ADialeto.PosPrinter().EspacoEntreLinhas);
  return r;
}

// The count byte of FS q is fixed at 1 below, hence the refusal of any other n. An empty raster is
// accepted and stores a blank, which ComandoApagarLogo uses.
QByteArray ComandoGravarLogoLegado(const QByteArray& RasterStr, int AWidth, int AHeight, int n) {
  if (n != 1)
    throw EPosPrinterException(
        QStringLiteral("VOZaPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""));
  QList<QByteArray> fatias;
  if (AWidth > 0 && !RasterStr.isEmpty()) RasterParaColunas(RasterStr, AWidth, fatias, 0);
  QByteArray dados = fatias.isEmpty() ? QByteArray() : fatias.first();
  // Both sizes go out in units of 8 dots: 20 by 10 gives x = 3, y = 2 and 3 * 2 * 8 = 48 data
  // bytes.
  const int x = (AWidth + 7) / 8;
  const int y = (AHeight + 7) / 8;
  // The printer takes as many bytes as x and y announce. With fewer, it would swallow the commands
  // that follow as image data, so zeros fill the gap.
  if (dados.size() < x * y * 8) dados.append(QByteArray(x * y * 8 - static_cast<int>(dados.size()), '\0'));
  return B({0x1C, 0x71, 0x01}) + LE2(x) + LE2(y) + dados;
}

TVOZaEscPosEpson::TVOZaEscPosEpson(TVOZaPosPrinter& AOwner) : TVOZaPosPrinterClass(AOwner) {
  ModeloStr = QStringLiteral("EscPosEpson");
  // The shared barcode builder does know this tag; the list marks it as unsupported for this
  // dialect.
  TagsNaoSuportadas << QStringLiteral("<msi>");
  Cmd.Zera = B({0x1B, 0x40});
  // A prefix only: ESC 3 takes one more byte, the spacing.
  Cmd.EspacoEntreLinhas = B({0x1B, 0x33});
  Cmd.EspacoEntreLinhasPadrao = B({0x1B, 0x32});
  Cmd.LigaNegrito = B({0x1B, 0x45, 0x01});
  Cmd.DesligaNegrito = B({0x1B, 0x45, 0x00});
  // Double width and double height share the GS ! byte, so each of these four sequences overwrites
  // the other attribute. ComandoFonte combines them by composing ESC ! instead.
  Cmd.LigaExpandido = B({0x1D, 0x21, 0x10});
  Cmd.DesligaExpandido = B({0x1D, 0x21, 0x00});
  Cmd.LigaAlturaDupla = B({0x1D, 0x21, 0x01});
  Cmd.DesligaAlturaDupla = B({0x1D, 0x21, 0x00});
  Cmd.LigaSublinhado = B({0x1B, 0x2D, 0x01});
  Cmd.DesligaSublinhado = B({0x1B, 0x2D, 0x00});
  Cmd.LigaItalico = B({0x1B, 0x34});
  Cmd.DesligaItalico = B({0x1B, 0x35});
  Cmd.LigaCondensado = B({0x0F});
  Cmd.DesligaCondensado = B({0x12});
  Cmd.LigaInvertido = B({0x1D, 0x42, 0x01});
  Cmd.DesligaInvertido = B({0x1D, 0x42, 0x00});
  Cmd.FonteNormal = B({0x1B, 0x21, 0x00});
  Cmd.FonteA = B({0x1B, 0x4D, 0x00});
  Cmd.FonteB = B({0x1B, 0x4D, 0x01});
  Cmd.AlinhadoEsquerda = B({0x1B, 0x61, 0x00});
  Cmd.AlinhadoDireita = B({0x1B, 0x61, 0x02});
  Cmd.AlinhadoCentro = B({0x1B, 0x61, 0x01});
  // The bytes 05 00 count the five bytes behind them, low byte first, and must change if that
  // number does.
  Cmd.Beep = B({0x1B, 0x28, 0x41, 0x05, 0x00, 0x61, 0x64, 0x01, 0x32, 0x32});
  Cmd.CorteTotal = B({0x1D, 0x56, 0x00});
  Cmd.CorteParcial = B({0x1D, 0x56, 0x01});
  Cmd.PuloDeLinha = B({0x0A});
  Cmd.LigaModoPagina = B({0x1B, 0x4C});
  Cmd.DesligaModoPagina = B({0x1B, 0x53});
  Cmd.ImprimePagina = B({0x1B, 0x0C});
}

// ESC ! replaces several attributes at once, so the byte is rebuilt from FonteStatus with the
// requested change applied. Sending the new attribute alone would switch the others off. Types
// without a bit in that byte go to the base class.
QByteArray TVOZaEscPosEpson::ComandoFonte(TVOZaPosTipoFonte TipoFonte, bool Ligar) {
  if (TipoFonte != ftCondensado && TipoFonte != ftExpandido && TipoFonte != ftNegrito && TipoFonte != ftSublinhado &&
      TipoFonte != ftAlturaDupla)
    return TVOZaPosPrinterClass::ComandoFonte(TipoFonte, Ligar);
  TVOZaPosFonte estado = fpPosPrinter.FonteStatus;
  if (Ligar)
    estado.Incluir(TipoFonte);
  else
    estado.Excluir(TipoFonte);
  // With bold on, adding double width gives 8 + 32 = 40, sent as 1B 21 28. With none of these left
  // on, n is 0.
  int n = 0;
  if (estado.Contem(ftCondensado)) n |= 1 << 0;
  if (estado.Contem(ftNegrito)) n |= 1 << 3;
  if (estado.Contem(ftAlturaDupla)) n |= 1 << 4;
  if (estado.Contem(ftExpandido)) n |= 1 << 5;
  if (estado.Contem(ftSublinhado)) n |= 1 << 7;
  // ESC ! n for each of the 256 values, made once: the receipt asks for one
  // at every change of font.
  static const std::array<QByteArray, 256> kSelecionaModo = [] {
    std::array<QByteArray, 256> t;
    for (int i = 0; i < 256; ++i) t[size_t(i)] = B({0x1B, 0x21, i});
    return t;
  }();
  QByteArray r = kSelecionaModo[size_t(n & 0xFF)];
  // Inverted and italic have no bit in n, so their own commands follow when active.
  if (estado.Contem(ftInvertido)) r += Cmd.LigaInvertido;
  if (estado.Contem(ftItalico)) r += Cmd.LigaItalico;
  return r;
}

QByteArray TVOZaEscPosEpson::ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo) {
  const auto& cb = fpPosPrinter.ConfigBarras;
  return ComandoCodBarrasEscPos(ATag, ACodigo, cb.MostrarCodigo, cb.LarguraLinha, cb.Altura);
}

// Order matters: model, module size and error correction are set first, then the data is stored,
// and the last command prints what was stored.
QByteArray TVOZaEscPosEpson::ComandoQrCode(const QByteArray& ACodigo) {
  const auto& q = fpPosPrinter.ConfigQRCode;
  // The two bytes after 1D 28 6B count what follows them. For the data that is the code plus 31 50
  // 30, so 10 bytes announce 13 (0D 00).
  return B({0x1D, 0x28, 0x6B, 0x04, 0x00, 0x31, 0x41, q.Tipo() == 1 ? '1' : '2', 0x00}) +
         B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x43, q.LarguraModulo()}) +
         B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x45, '0' + q.ErrorLevel()}) + B({0x1D, 0x28, 0x6B}) +
         LE2(static_cast<int>(ACodigo.size()) + 3) + B({0x31, 0x50, 0x30}) + ACodigo +
         B({0x1D, 0x28, 0x6B, 0x03, 0x00, 0x31, 0x51, 0x30});
}

// A code page outside the table gives an empty result, so no command goes out and the initial -1
// is never encoded.
QByteArray TVOZaEscPosEpson::ComandoPaginaCodigo(TVOZaPosPaginaCodigo APagCodigo) {
  int n = -1;
  switch (APagCodigo) {
    case pc437: n = 0; break;
    case pc850: n = 2; break;
    case pc852: n = 18; break;
    case pc860: n = 3; break;
    case pc1252: n = 16; break;
    default: return {};
  }
  return B({0x1B, 0x74, n});
}

// Drawer 2 and above select output 1; lower numbers, zero included, select output 0.
QByteArray TVOZaEscPosEpson::ComandoGaveta(int NumGaveta) {
  const auto& g = fpPosPrinter.ConfigGaveta;
  return B({0x1B, 0x70, NumGaveta >= 2 ? 1 : 0, g.TempoON, g.TempoOFF});
}

// The print area is four 2-byte values in the order left, top, width, height; a width of 512 goes
// out as 00 02. A direction not listed uses 0.
QByteArray TVOZaEscPosEpson::ComandoConfiguraModoPagina() {
  const auto& mp = fpPosPrinter.ConfigModoPagina;
  int d = 0;
  switch (mp.Direcao) {
    case dirTopoParaBaixo: d = 3; break;
    case dirDireitaParaEsquerda: d = 2; break;
    case dirBaixoParaTopo: d = 1; break;
    default: d = 0; break;
  }
  return B({0x1B, 0x54, d}) + ComandoEspacoEntreLinhas(mp.EspacoEntreLinhas) + B({0x1B, 0x57}) + LE2(mp.Esquerda) +
         LE2(mp.Topo) + LE2(mp.Largura) + LE2(mp.Altura);
}

// Both limits are included. The callers here use it when KeyCode2 is not zero, and being virtual
// it lets a derived dialect apply another range.
void TVOZaEscPosEpson::ConferirKeyCodes() {
  const auto& l = fpPosPrinter.ConfigLogo;
  if (l.KeyCode1 < 32 || l.KeyCode1 > 126) throw EPosPrinterException(QStringLiteral("KeyCode1 deve estar entre 32 a 126"));
  if (l.KeyCode2 < 32 || l.KeyCode2 > 126) throw EPosPrinterException(QStringLiteral("KeyCode2 deve estar entre 32 a 126"));
}

QByteArray TVOZaEscPosEpson::ComandoLogo() {
  const auto& l = fpPosPrinter.ConfigLogo;
  if (l.KeyCode2 != 0) {
    ConferirKeyCodes();
    return B({0x1D, 0x28, 0x4C, 0x06, 0x00, 0x30, 0x45, l.KeyCode1, l.KeyCode2, l.FatorX, l.FatorY});
  }
  // Scale factors shrink to flags on this path: FatorX 2 with FatorY 1 gives 1, and both above 1
  // give 3, however large they are.
  const int m = (l.FatorX > 1 ? 1 : 0) + (l.FatorY > 1 ? 2 : 0);
  return B({0x1C, 0x70, KeyCodeParaNumero(l.KeyCode1), m});
}

QByteArray TVOZaEscPosEpson::ComandoGravarLogoRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) {
  const auto& l = fpPosPrinter.ConfigLogo;
  if (l.KeyCode2 == 0) return ComandoGravarLogoLegado(RasterStr, AWidth, AHeight, KeyCodeParaNumero(l.KeyCode1));
  ConferirKeyCodes();
  const QByteArray d = QByteArray("0C0") + Byte(l.KeyCode1) + Byte(l.KeyCode2) + '\x01' + LE2(AWidth) + LE2(AHeight) +
                       '1' + RasterStr;
  // The count covers d whole, 11 header bytes plus the raster. A 16 by 2 picture has 4 raster
  // bytes, so 15 goes out as 0F 00 00 00.
  return B({0x1D, 0x38, 0x4C}) + LE4(static_cast<int>(d.size())) + d;
}

QByteArray TVOZaEscPosEpson::ComandoApagarLogo() {
  const auto& l = fpPosPrinter.ConfigLogo;
  // The legacy path erases by storing a blank logo of 1 by 1 dot, padded to 8 zero bytes. KeyCode1
  // must still resolve to 1, or the call throws.
  if (l.KeyCode2 == 0) return ComandoGravarLogoLegado(QByteArray(), 1, 1, KeyCodeParaNumero(l.KeyCode1));
  ConferirKeyCodes();
  return B({0x1D, 0x28, 0x4C, 0x04, 0x00, 0x30, 0x42, l.KeyCode1, l.KeyCode2});
}

QByteArray TVOZaEscPosEpson::ComandoImprimirImagemRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) {
  if (fpPosPrinter.ConfigLogo.KeyCode2 == 0) return ComandoImagemColunas(*this, RasterStr, AWidth, AHeight);
  // GS 8 L here only places the picture in the printer's graphics buffer; the closing GS ( L
  // prints it and so must come last.
  const QByteArray d = B({0x30, 0x70, 0x30, 0x01, 0x01, 0x31}) + LE2(AWidth) + LE2(AHeight) + RasterStr;
  return B({0x1D, 0x38, 0x4C}) + LE4(static_cast<int>(d.size())) + d + B({0x1D, 0x28, 0x4C, 0x02, 0x00, 0x30, 0x32});
}

// Opens the port if needed, then asks three DLE EOT questions and adds flags to AStatus without
// clearing it. An empty reply adds nothing for that question.
void TVOZaEscPosEpson::LerStatus(TVOZaPosPrinterStatus& AStatus) {
  try {
    fpPosPrinter.SetAtivo(true);
    auto bit = [](quint8 b, int n) { return (b & (1 << n)) != 0; };
    QByteArray r = fpPosPrinter.TxRx(B({0x10, 0x04, 0x01}), 1, 500, false);
    if (!r.isEmpty()) {
      const quint8 b = static_cast<quint8>(r[0]);
      // This bit works the other way round: a reply of 0x12 has bit 2 clear and reports an open
      // drawer, while 0x16 reports nothing.
      if (!bit(b, 2)) AStatus.Incluir(stGavetaAberta);
      if (bit(b, 3)) AStatus.Incluir(stOffLine);
      if (bit(b, 5)) AStatus.Incluir(stErro);
      if (bit(b, 6)) AStatus.Incluir(stImprimindo);
    }
    r = fpPosPrinter.TxRx(B({0x10, 0x04, 0x02}), 1, 500, false);
    if (!r.isEmpty()) {
      const quint8 b = static_cast<quint8>(r[0]);
      if (bit(b, 2)) AStatus.Incluir(stTampaAberta);
      if (bit(b, 3)) AStatus.Incluir(stImprimindo);
      if (bit(b, 5)) AStatus.Incluir(stSemPapel);
      if (bit(b, 6)) AStatus.Incluir(stErro);
    }
    r = fpPosPrinter.TxRx(B({0x10, 0x04, 0x04}), 1, 500, false);
    if (!r.isEmpty()) {
      const quint8 b = static_cast<quint8>(r[0]);
      // Each paper condition needs both of its bits: 0x0C for low paper, 0x60 for none.
      if (bit(b, 2) && bit(b, 3)) AStatus.Incluir(stPoucoPapel);
      if (bit(b, 5) && bit(b, 6)) AStatus.Incluir(stSemPapel);
    }
  } catch (...) {
    // Errors end here as a flag, and flags gathered before the failure stay in AStatus.
    AStatus.Incluir(stErroLeitura);
  }
}

// Returns name=value lines ended by CR LF. There is no catch here, so an exception from TxRx
// reaches the caller.
QString TVOZaEscPosEpson::LerInfo() {
  QString info;
  auto linha = [&](const char* nome, const QByteArray& cmd) {
    // The first byte of the reply is a header and is cut off: "_EPSON" gives Fabricante=EPSON. An
    // empty reply still yields a line, with no value.
    const QByteArray r = fpPosPrinter.TxRx(cmd, 0, 500, true);
    info += QString::fromLatin1(nome) + QLatin1Char('=') + VOZaDeviceUtil::DeAnsi(r.mid(1)) + QStringLiteral("\r\n");
  };
  linha("Fabricante", B({0x1D, 0x49, 0x42}));
  linha("Firmware", B({0x1D, 0x49, 0x41}));
  linha("Modelo", B({0x1D, 0x49, 0x43}));
  linha("Serial", B({0x1D, 0x49, 0x44}));
  // This reply is a bit field without a header. Bit 1 tells of the cutter, and with no reply the
  // line is left out.
  const QByteArray g = fpPosPrinter.TxRx(B({0x1D, 0x49, 0x32}), 1, 500, false);
  if (!g.isEmpty())
    info += QStringLiteral("Guilhotina=") + ((static_cast<quint8>(g[0]) & 0x02) ? QLatin1Char('1') : QLatin1Char('0')) +
            QStringLiteral("\r\n");
  return info;
}
