#pragma once
// UrptDRG: TrptDRG, the printout of a result statement ("DRG"): the company
// header, the statement's caption as title, the period line, a rule, and
// the statement's lines in a fixed-pitch font (no query of its own), each
// piece in its column and exported in a cell of its own, the amounts and
// shares as figures.

#include "backoffice/UDemonstrativoResultado.h"
#include "reports/forms/base/UrptSimples.h"

#include <QtCore/QStringList>

class TrptDRG : public TrptSimples {
  Q_OBJECT
 public:
  explicit TrptDRG(QWidget* parent = nullptr);
  // The memo's lines, in order, piece by piece.
  void SetLinhas(TElemento::TLinhasEmColunas linhas);
};

// Prints the statement: caption, "PERIODO DE: d1 a d2", its lines, an empty
// line and "PONTO DE EQUILIBRIO:" with the break-even point.  The print
// form lives while its preview is open.
void ImprimirDemonstrativo(const QString& caption, const QDate& inicio, const QDate& fim,
                           const TResultadoDemonstrativo& resultado);
