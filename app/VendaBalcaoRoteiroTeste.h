#pragma once
// The till side of the counter sale's road, for the test that drives the
// sale screen: the real till forms installed, a cashier who answers each till
// dialog as it is shown, and the A4 closing report of a shift read back from
// its PDF.  The sale test reaches the till through these.  Used by
// *_test.cpp only.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <memory>

namespace roteiroteste {

// Installs the program's till forms (TFormulariosCaixa); false puts none back.
void InstalarFormulariosCaixa(bool instalar);

// While it lives, answers the till dialogs in cash (payment type codTipoPg):
// a supply of `suprimento`, a withdrawal of `sangria`, an expense "CAFE" of
// `despesa` on cash account `contaDespesa`; a cash count that agrees with the
// system, and the closing's whole-balance withdrawal.  `vistos` names the
// dialogs answered, in order ("Suprimento", "Sangria", "Despesa",
// "Batimento", "Sangria do fechamento <valor>").
class Caixa {
 public:
  Caixa(QString codTipoPg, QString suprimento, QString sangria, QString despesa, QString contaDespesa);
  ~Caixa();
  QStringList vistos;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// The A4 closing report of the shift as printed from its form.
struct Relatorio {
  QString titulo;
  int paginas = 0;
  QString texto;         // the PDF's text (pdftotext)
  QStringList linhas;    // the till's movement text of the shift (A4)
};
Relatorio RelatorioFechamento(QSqlDatabase conexao, int turno, const QString& caixa);

}  // namespace roteiroteste
