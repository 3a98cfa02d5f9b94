#pragma once
// VOZaImage: pictures reduced to the dot layouts of receipt and label
// printers.  A raster holds rows from the top, ceil(width / 8) bytes a row,
// the leftmost dot in the most significant bit, 1 a printed dot; the dot text
// is one line of "0"/"1" a row; the column layout cuts the picture into
// slices of N x 8 rows, each column of a slice N bytes from the top.

#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QImage>

TARV_DECLARE_EXCEPTION(EVOZaImage, Exception)

// "BM" (and, with the check, one plane of one bit per pixel); the stream's
// position is kept.
bool EhImagemBMP(QIODevice& AStream, bool VerificarMonocromatico = true);
// First byte 10 (and, with the check, one bit per pixel in one plane).
bool EhImagemPCX(QIODevice& AStream, bool VerificarMonocromatico = true);
// A monochrome BMP to a raster; width rounded up to whole bytes.
void BMPMonoParaRaster(QIODevice& AStream, QByteArray& ARasterStr, int& AWidth, int& AHeight, bool Inverter = true);
// Any picture to a raster: a 1-bit one through the BMP route (inverted), any
// other by luminance against the threshold (Inverter: dark pixels print).
void BitmapParaRaster(const QImage& ABitmap, QByteArray& ARasterStr, int& AWidth, int& AHeight, bool Inverter = true,
                      quint8 Threshold = 127);
void RasterStrToAscII(const QByteArray& ARasterStr, int AWidth, bool InvertImg, QStringList& AStr);
void AscIIParaRaster(const QStringList& AStr, QByteArray& ARasterStr, int& AWidth, int& AHeight);
void AscIIParaColunas(const QStringList& AStr, QList<QByteArray>& ARasterStr, int& AWidth, int& AHeight,
                      int BytesPorColuna = 3);
void RasterParaColunas(const QByteArray& ARasterStr, int AWidth, QList<QByteArray>& ARasterColunas,
                       int BytesPorColuna = 3);
// The low, middle and high bytes of a 24-bit value (red, green, blue of a colour).
void SepararRGB(quint32 ARGB, quint8& Red, quint8& Green, quint8& Blue);
