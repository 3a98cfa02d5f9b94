#include "devices/VOZaImage.h"

#include <QtCore/QBuffer>

namespace {

QByteArray LerEm(QIODevice& s, qint64 offset, int n) {
  const qint64 keep = s.pos();
  QByteArray r;
  if (s.seek(offset)) r = s.read(n);
  s.seek(keep);
  if (r.size() != n) throw EVOZaImage(QStringLiteral("Erro de leitura: imagem incompleta"));
  return r;
}

quint32 LE(const QByteArray& b) {
  quint32 v = 0;
  for (int i = static_cast<int>(b.size()) - 1; i >= 0; --i) v = (v << 8) | static_cast<quint8>(b[i]);
  return v;
}

int Bytes(int dots) { return (dots + 7) / 8; }

}  // namespace

bool EhImagemBMP(QIODevice& AStream, bool VerificarMonocromatico) {
  if (AStream.size() < 2) return false;
  if (LerEm(AStream, 0, 2) != "BM") return false;
  if (!VerificarMonocromatico) return true;
  if (AStream.size() < 30) return false;
  return LE(LerEm(AStream, 26, 2)) == 1 && LE(LerEm(AStream, 28, 2)) == 1;
}

bool EhImagemPCX(QIODevice& AStream, bool VerificarMonocromatico) {
  if (AStream.size() < 1) return false;
  if (static_cast<quint8>(LerEm(AStream, 0, 1)[0]) != 10) return false;
  if (!VerificarMonocromatico) return true;
  if (AStream.size() < 66) return false;
  return static_cast<quint8>(LerEm(AStream, 3, 1)[0]) == 1 && static_cast<quint8>(LerEm(AStream, 65, 1)[0]) == 1;
}

void BMPMonoParaRaster(QIODevice& AStream, QByteArray& ARasterStr, int& AWidth, int& AHeight, bool Inverter) {
  if (!EhImagemBMP(AStream, true)) throw EVOZaImage(QStringLiteral("Imagem não é BMP Monocromática"));
  const qint64 inicio = LE(LerEm(AStream, 10, 4));
  qint64 tamanho = LE(LerEm(AStream, 34, 4));
  const int largura = static_cast<qint32>(LE(LerEm(AStream, 18, 4)));
  const int altura = static_cast<qint32>(LE(LerEm(AStream, 22, 4)));
  if (altura <= 0) throw EVOZaImage(QStringLiteral("Altura do Bitmap [%1] inválida").arg(altura));
  const int bytesLinha = Bytes(qMax(0, largura));
  AWidth = bytesLinha * 8;
  AHeight = altura;
  if (tamanho == 0) tamanho = AStream.size() - inicio;
  const int linhaGravada = static_cast<int>(((tamanho * 8 / altura) + 7) / 8);

  const QByteArray dados = LerEm(AStream, inicio, static_cast<int>(qMin<qint64>(tamanho, AStream.size() - inicio)));
  ARasterStr.clear();
  ARasterStr.reserve(bytesLinha * altura);
  const bool restoParcial = largura % 8 != 0;
  for (qint64 ini = tamanho - linhaGravada; linhaGravada > 0 && ini + linhaGravada - 1 >= 0; ini -= linhaGravada) {
    for (int i = 0; i < bytesLinha; ++i) {
      const qint64 at = ini + i;
      quint8 b = at >= 0 && at < dados.size() ? static_cast<quint8>(dados[static_cast<int>(at)]) : 0;
      if (Inverter) b = (restoParcial && i == bytesLinha - 1) ? 0 : static_cast<quint8>(~b);
      ARasterStr.append(static_cast<char>(b));
    }
  }
}

void SepararRGB(quint32 ARGB, quint8& Red, quint8& Green, quint8& Blue) {
  Red = static_cast<quint8>(ARGB & 0xFF);
  Green = static_cast<quint8>((ARGB >> 8) & 0xFF);
  Blue = static_cast<quint8>((ARGB >> 16) & 0xFF);
}

void BitmapParaRaster(const QImage& ABitmap, QByteArray& ARasterStr, int& AWidth, int& AHeight, bool Inverter,
                      quint8 Threshold) {
  ARasterStr.clear();
  AWidth = 0;
  AHeight = 0;
  if (ABitmap.isNull()) return;
  if (ABitmap.depth() == 1) {
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    ABitmap.save(&buf, "BMP");
    buf.close();
    buf.open(QIODevice::ReadOnly);
    BMPMonoParaRaster(buf, ARasterStr, AWidth, AHeight, true);
    return;
  }
  AWidth = ABitmap.width();
  AHeight = ABitmap.height();
  ARasterStr.reserve(Bytes(AWidth) * AHeight);
  for (int y = 0; y < AHeight; ++y) {
    quint8 byte = 0;
    int bits = 0;
    for (int x = 0; x < AWidth; ++x) {
      const QRgb c = ABitmap.pixel(x, y);
      // the colour as the platform's 24-bit value: red in the low byte
      const quint32 cor = quint32(qRed(c)) | (quint32(qGreen(c)) << 8) | (quint32(qBlue(c)) << 16);
      quint8 r, g, b;
      SepararRGB(cor, r, g, b);
      const int lum = static_cast<int>(0.3 * r + 0.59 * g + 0.11 * b);
      bool ponto = lum > Threshold;
      if (Inverter) ponto = !ponto;
      byte = static_cast<quint8>((byte << 1) | (ponto ? 1 : 0));
      if (++bits == 8) {
        ARasterStr.append(static_cast<char>(byte));
        byte = 0;
        bits = 0;
      }
    }
    if (bits > 0) ARasterStr.append(static_cast<char>(byte << (8 - bits)));
  }
}

void RasterStrToAscII(const QByteArray& ARasterStr, int AWidth, bool InvertImg, QStringList& AStr) {
  AStr.clear();
  if (AWidth < 1) throw EVOZaImage(QStringLiteral("RasterStrToAscII: AWidth é obrigatório"));
  const int porLinha = Bytes(AWidth);
  QString linha;
  int n = 0;
  for (char c : ARasterStr) {
    quint8 b = static_cast<quint8>(c);
    if (InvertImg) b = static_cast<quint8>(~b);
    for (int bit = 7; bit >= 0; --bit) linha += (b >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    if (++n == porLinha) {
      AStr << linha;
      linha.clear();
      n = 0;
    }
  }
}

void AscIIParaRaster(const QStringList& AStr, QByteArray& ARasterStr, int& AWidth, int& AHeight) {
  ARasterStr.clear();
  AWidth = 0;
  AHeight = static_cast<int>(AStr.size());
  if (AHeight == 0) return;
  AWidth = static_cast<int>(AStr.first().size());
  const int colunas = Bytes(AWidth) * 8;
  for (const QString& l : AStr) {
    for (int i = 0; i < colunas; i += 8) {
      quint8 b = 0;
      for (int k = 0; k < 8; ++k) b = static_cast<quint8>((b << 1) | (i + k < l.size() && l[i + k] == QLatin1Char('1') ? 1 : 0));
      ARasterStr.append(static_cast<char>(b));
    }
  }
}

void AscIIParaColunas(const QStringList& AStr, QList<QByteArray>& ARasterStr, int& AWidth, int& AHeight,
                      int BytesPorColuna) {
  ARasterStr.clear();
  AHeight = static_cast<int>(AStr.size());
  AWidth = 0;
  if (AHeight == 0) return;
  AWidth = static_cast<int>(AStr.first().size());
  const int colunas = Bytes(AWidth) * 8;
  const int n = (BytesPorColuna <= 0 || BytesPorColuna > AHeight) ? Bytes(AHeight) : BytesPorColuna;
  const int alturaFatia = n * 8;
  const int fatias = (AHeight + alturaFatia - 1) / alturaFatia;
  for (int f = 0; f < fatias; ++f) {
    QByteArray fatia;
    fatia.reserve(colunas * n);
    for (int x = 0; x < colunas; ++x) {
      for (int k = 0; k < n; ++k) {
        quint8 b = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int y = f * alturaFatia + k * 8 + bit;
          const bool ponto = y < AHeight && x < AStr[y].size() && AStr[y][x] == QLatin1Char('1');
          b = static_cast<quint8>((b << 1) | (ponto ? 1 : 0));
        }
        fatia.append(static_cast<char>(b));
      }
    }
    ARasterStr << fatia;
  }
}

void RasterParaColunas(const QByteArray& ARasterStr, int AWidth, QList<QByteArray>& ARasterColunas,
                       int BytesPorColuna) {
  QStringList linhas;
  RasterStrToAscII(ARasterStr, AWidth, false, linhas);
  int w = 0, h = 0;
  AscIIParaColunas(linhas, ARasterColunas, w, h, BytesPorColuna);
}
