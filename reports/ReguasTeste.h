#pragma once
// For the report tests: the horizontal rules of a prepared page that a text
// touches.  The page is drawn at 300 dpi; under each rule a strip from 0.25
// to 0.6 mm must hold no ink (the rule's own width and a rule or frame side
// crossing it are left out).

#include "reports/URelatorio.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace reguasteste {

inline QStringList TextosColadosNasReguas(const TRelatorio& r, int pagina) {
  const QSizeF papel = r.TamanhoPagina();
  const double px = 300 / 25.4;
  QImage imagem(int(std::ceil(papel.width() * px)), int(std::ceil(papel.height() * px)), QImage::Format_RGB32);
  imagem.setDotsPerMeterX(11811);
  imagem.setDotsPerMeterY(11811);
  imagem.fill(Qt::white);
  {
    QPainter p(&imagem);
    r.Desenhar(p, pagina);
  }
  const auto& itens = r.Paginas().at(size_t(pagina - 1)).Itens;
  std::vector<double> verticais, horizontais;
  for (const TItemPagina& it : itens) {
    if (it.Tipo == TItemPagina::Moldura) {
      verticais.push_back(it.Area.left());
      verticais.push_back(it.Area.right());
      horizontais.push_back(it.Area.top());
      horizontais.push_back(it.Area.bottom());
    } else if (it.Tipo == TItemPagina::Linha && it.Rotacao == 0) {
      if (it.Area.width() == 0) verticais.push_back(it.Area.left());
      else if (it.Area.height() == 0) horizontais.push_back(it.Area.top());
    }
  }
  QStringList r2;
  for (const TItemPagina& it : itens) {
    if (it.Tipo != TItemPagina::Linha || it.Rotacao != 0 || it.Area.width() == 0 || it.Area.height() != 0) continue;
    const double y = it.Area.top();
    bool outraRegua = false;
    for (double h : horizontais)
      if (h > y + 0.05 && h < y + 1.0) outraRegua = true;
    if (outraRegua) continue;
    int tinta = 0;
    for (int yy = int(std::ceil((y + 0.25) * px)); yy <= int((y + 0.6) * px) && yy < imagem.height(); ++yy)
      for (int xx = int(std::ceil((it.Area.left() + 0.5) * px)); xx <= int((it.Area.right() - 0.5) * px) && xx < imagem.width(); ++xx) {
        const double xmm = xx / px;
        bool lado = false;
        for (double v : verticais)
          if (std::abs(v - xmm) < 0.4) lado = true;
        if (!lado && imagem.pixelColor(xx, yy).lightness() < 128) ++tinta;
      }
    if (tinta > 0)
      r2 << QStringLiteral("página %1: um texto encosta na régua de %2 mm (%3 pontos)").arg(pagina).arg(y, 0, 'f', 2).arg(tinta);
  }
  return r2;
}

}  // namespace reguasteste
