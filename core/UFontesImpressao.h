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

inline QString FamiliaImpressa(const QString& familia) {
  const QString f = familia.trimmed().toLower();
  if (f == QLatin1String("arial") || f == QLatin1String("helvetica") || f == QLatin1String("tahoma") ||
      f == QLatin1String("verdana") || f == QLatin1String("ms sans serif") || f == QLatin1String("sans serif") ||
      f == QLatin1String("sans-serif"))
    return QStringLiteral("Liberation Sans");
  if (f == QLatin1String("courier new") || f == QLatin1String("courier") || f == QLatin1String("lucida console") ||
      f == QLatin1String("consolas") || f == QLatin1String("ms gothic") || f == QLatin1String("monospace"))
    return QStringLiteral("Liberation Mono");
  if (f == QLatin1String("times new roman") || f == QLatin1String("times") || f == QLatin1String("serif"))
    return QStringLiteral("Liberation Serif");
  return familia;
}

// The font with its family replaced as above (size, weight and style kept).
inline QFont FonteImpressa(QFont fonte) {
  const QString familia = FamiliaImpressa(fonte.family());
  if (familia != fonte.family()) fonte.setFamilies({familia});
  return fonte;
}
