#pragma once
// The font families of printed pages (reports, receipts, DANFE, labels).
// The layouts name the families of the systems they were drawn for (Arial,
// Courier New, Times New Roman, ...); a page asks instead for the
// metric-compatible family that the setup script installs (Debian's
// fonts-liberation2), so that a text takes the same room, and a page the
// same lines, on every machine.  A family without a counterpart is kept.
// Header only: used by the libraries that draw, which link QtGui.

#include <QtCore/QString>
#include <QtGui/QFont>

#include <initializer_list>

inline QString FamiliaImpressa(const QString& familia) {
  // Compared in place, without a lowered copy: pages ask for a family per element.
  const QStringView f = QStringView(familia).trimmed();
  const auto um = [f](std::initializer_list<QLatin1StringView> nomes) {
    for (QLatin1StringView n : nomes)
      if (f.compare(n, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (f.startsWith(QLatin1StringView("Liberation "))) return familia;
  if (um({QLatin1StringView("arial"), QLatin1StringView("helvetica"), QLatin1StringView("tahoma"),
          QLatin1StringView("verdana"), QLatin1StringView("ms sans serif"), QLatin1StringView("sans serif"),
          QLatin1StringView("sans-serif")}))
    return QStringLiteral("Liberation Sans");
  if (um({QLatin1StringView("courier new"), QLatin1StringView("courier"), QLatin1StringView("lucida console"),
          QLatin1StringView("consolas"), QLatin1StringView("ms gothic"), QLatin1StringView("monospace")}))
    return QStringLiteral("Liberation Mono");
  if (um({QLatin1StringView("times new roman"), QLatin1StringView("times"), QLatin1StringView("serif")}))
    return QStringLiteral("Liberation Serif");
  return familia;
}

// The font with its family replaced as above (size, weight and style kept).
inline QFont FonteImpressa(QFont fonte) {
  const QString atual = fonte.family();
  const QString familia = FamiliaImpressa(atual);
  if (familia != atual) fonte.setFamilies({familia});
  return fonte;
}
