#pragma once
// TrptNotaPromissoria ("Nota Promissoria"): one promissory note - the
// issuer (debtor) promises to pay the creditor an amount on a due date.
// The caller fills the note; the operator picks the printer type: a page
// (A4 portrait, A5 landscape, modal preview), the roll of a dot-matrix
// printer or the station's receipt printer.  Nothing is read from the
// database.

#include "backoffice/impressos/UImpressaoBobina.h"
#include "devices/UImpressaoMini.h"
#include "finance/forms/UDocumentosFinanceiros.h"

#include <memory>

class TRelatorio;

namespace NotaPromissoria {
// The texts of the note (the page's labels).
struct TTextos {
  QString Numero, Vencimento, Valor, Texto, ValorExtenso, PagavelEm, EmitenteNome, EmitenteCpfCnpj,
      EmitenteEndereco, Emissao;
};
TTextos TextosPagina(const TNotaPromissoria& n);
// The roll lines after the ESC M SI line.
QStringList LinhasBobina(const TNotaPromissoria& n);
// The receipt-printer printout.
ImpressaoMini::TImpressao ImpressaoMiniImpressora(const TNotaPromissoria& n);
std::unique_ptr<TRelatorio> Pagina(const TNotaPromissoria& n, bool a5);
}  // namespace NotaPromissoria

class TrptNotaPromissoria : public TdlgTipoImpressao {
  Q_OBJECT
 public:
  explicit TrptNotaPromissoria(QWidget* pai);

  TNotaPromissoria Nota;
  void BtnPrintClick() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void ImprimirMiniImpressora();
};
