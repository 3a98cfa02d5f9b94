#pragma once
// What the slip layouts share when they build and fill their bands: the
// element builders in units of 1/96 inch and the field rules (bank number
// box, document prefix, dates, money, addresses, the bars of the bar code).
// Used by the layout sources of this folder only.

#include "boleto/VOZaBoleto.h"
#include "boleto/layouts/VOZaBoletoFCFortesFr.h"
#include "devices/AJBarcode.h"
#include "reports/URelatorio.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtGui/QImage>

#include <cstring>

namespace DesenhoBoleto {

// Pixels a unit in the bar-code picture (the page scales it back to units).
inline constexpr int kPixelsUnidadeBarras = 1;

// Element builders of a band, in units.
struct TDesenhoBanda {
  TBanda& b;

  TElemento& Rotulo(const QString& texto, double x, double y, double tamanho = 8) {
    const double largura = 790 - x;  // a caption is never cut: it runs to the paper's edge
    TElemento& e = b.Adicionar(TTipoElemento::teTexto, AreaUnidades(x, y, largura, tamanho * 1.3), texto);
    e.Fonte = FonteUnidades(tamanho);
    e.Alinhamento = Qt::AlignLeft | Qt::AlignTop;
    return e;
  }
  TElemento& Valor(const char* nome, double x, double y, double largura, Qt::Alignment alinhamento = Qt::AlignLeft,
                   double tamanho = 12, bool negrito = false) {
    TElemento& e = b.Adicionar(TTipoElemento::teTexto, AreaUnidades(x, y, largura, tamanho * 1.3));
    e.Nome = QString::fromLatin1(nome);
    e.Fonte = FonteUnidades(tamanho, negrito);
    e.Alinhamento = alinhamento | Qt::AlignTop;
    return e;
  }
  TElemento& Memo(const char* nome, double x, double y, double largura, double altura, double tamanho,
                  Qt::Alignment alinhamento = Qt::AlignLeft, const QString& familia = QStringLiteral("Arial")) {
    TElemento& e = b.Adicionar(TTipoElemento::teMemo, AreaUnidades(x, y, largura, altura));
    e.Nome = QString::fromLatin1(nome);
    e.Fonte = FonteUnidades(tamanho, false, familia);
    e.Alinhamento = alinhamento | Qt::AlignTop;
    return e;
  }
  TElemento& Horizontal(double x1, double x2, double y) {
    return b.Adicionar(TTipoElemento::teLinha, AreaUnidades(x1, y, x2 - x1, 0));
  }
  TElemento& Vertical(double x, double y1, double y2) {
    return b.Adicionar(TTipoElemento::teLinha, AreaUnidades(x, y1, 0, y2 - y1));
  }
  TElemento& Figura(const char* nome, double x, double y, double largura, double altura) {
    TElemento& e = b.Adicionar(TTipoElemento::teImagem, AreaUnidades(x, y, largura, altura));
    e.Nome = QString::fromLatin1(nome);
    return e;
  }
};

inline QString NumeroBancoCaixa(TVOZaBanco& banco) { return CampoNumeroBanco(banco.Numero(), banco.Digito()); }

inline QString PrefixoDocumento(TVOZaPessoa pessoa) {
  switch (pessoa) {
    case pFisica: return QStringLiteral("CPF: ");
    case pJuridica: return QStringLiteral("CNPJ: ");
    default: return QStringLiteral("DOC.: ");
  }
}

inline QString DataBoleto(const QDateTime& d) { return FormatarData(d, QStringLiteral("dd/mm/yyyy")); }
inline QString DataPositiva(const QDateTime& d) { return d.isValid() ? DataBoleto(d) : QString(); }
inline QString DinheiroPositivo(Currency v) { return v > Currency() ? FormatarValorBR(v.ToDouble(), QStringLiteral(",0.00")) : QString(); }

template <class P>
inline QString EnderecoPessoa(const P& p) {
  return p.Logradouro + QLatin1Char(' ') + p.Numero + QLatin1Char(' ') + p.Complemento + QStringLiteral(" - ") +
         p.Bairro + QStringLiteral(", ") + p.Cidade + QStringLiteral(" / ") + p.UF + QStringLiteral(" - ") + p.CEP;
}

// The bars of the 44 digits: interleaved 2 of 5, ratio 3, one unit the
// narrowest bar, one unit of margin each side, no text, no digit added;
// altura units high.
inline QImage BarrasBoleto(const QString& codigo, double altura = 58) {
  TAsBarcode barras;
  barras.SetTyp(bcCode_2_5_interleaved);
  barras.SetRatio(3);
  barras.SetModul(1);
  barras.SetChecksum(false);
  barras.SetShowText(bcoNone);
  barras.SetText(codigo);
  const std::vector<bool> modulos = barras.Modulos();
  if (modulos.empty()) return QImage();
  const int largura = int(modulos.size() + 2) * kPixelsUnidadeBarras;
  QImage img(largura, int(altura) * kPixelsUnidadeBarras, QImage::Format_Mono);
  img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  img.fill(0);
  for (size_t i = 0; i < modulos.size(); ++i)
    if (modulos[i])
      for (int x = int(i + 1) * kPixelsUnidadeBarras, fim = x + kPixelsUnidadeBarras; x < fim; ++x) img.setPixel(x, 0, 1);
  // Every row is the first one.
  for (int y = 1; y < img.height(); ++y) std::memcpy(img.scanLine(y), img.constScanLine(0), size_t(img.bytesPerLine()));
  return img;
}


// A one-line field: a line break in the data prints as a blank, never as a
// second line over the field below.
inline void Definir(TBanda& b, const char* nome, const QString& texto) {
  if (TElemento* e = b.Elemento(QString::fromLatin1(nome))) {
    e->Texto = texto;
    e->Texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  }
}
inline void DefinirLinhas(TBanda& b, const char* nome, const QStringList& linhas) {
  if (TElemento* e = b.Elemento(QString::fromLatin1(nome))) e->Linhas = linhas;
}

// The bars of the code into the band's picture "imgCodigoBarras", from (x, y),
// as wide as its modules.
inline void PorBarras(TBanda& b, const QString& codigo, double x, double y, double altura) {
  if (TElemento* barras = b.Elemento(QStringLiteral("imgCodigoBarras"))) {
    barras->Imagem = BarrasBoleto(codigo, altura);
    const double largura = barras->Imagem.isNull() ? 0 : double(barras->Imagem.width()) / kPixelsUnidadeBarras;
    barras->Area = AreaUnidades(x, y, largura, altura);
  }
}

}  // namespace DesenhoBoleto
