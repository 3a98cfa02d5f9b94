#pragma once
// UrptDRG: TrptDRG, the printout of a result statement ("DRG"): the company
// header, the statement's caption as title, the period line, a rule, and
// the statement's lines in a fixed-pitch font (no query of its own).

#include "reports/forms/base/UrptSimples.h"

#include <QtCore/QStringList>

class TrptDRG : public TrptSimples {
  Q_OBJECT
 public:
  explicit TrptDRG(QWidget* parent = nullptr);
  // The memo's lines, in order.
  void SetLinhas(const QStringList& linhas);
};

// Prints the statement: caption, "PERIODO DE: d1 a d2", its lines, an empty
// line and "PONTO DE EQUILIBRIO: " + the break-even text after "PE:".  The
// print form lives while its preview is open.
void ImprimirDemonstrativo(const QString& caption, const QDate& inicio, const QDate& fim, const QStringList& linhas,
                           const QString& pe);
