/*
 * Prints a finished result statement without a query: a data set of one empty row makes the detail
 * band print once, and the band's hook puts the statement's lines into its memo just before that.
 * ImprimirDemonstrativo sets title, period and lines before it prints.
 */
#include "backoffice/forms/UrptDRG.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UPreviewRelatorio.h"

#include <QtCore/QDate>

#include <memory>

TrptDRG::TrptDRG(QWidget* parent) : TrptSimples(parent) {
  setWindowTitle(QStringLiteral("DRG"));
  SetTitulo(QStringLiteral("Demonstrativo de Resultados Gerencial"));
  // The rule under the title, with room under it so that the first line of
  // the statement (accents and all) keeps off it.
  TBanda& regua = QuickRep.BandaTitulo().Filho(2.5);
  regua.Nome = QStringLiteral("ChildBand1");
  regua.Adicionar(TTipoElemento::teLinha, QRectF(0, 1.5, QuickRep.LarguraUtil(), 0));
  // The statement: one memo that runs over pages, its pieces in columns.
  TBanda& det = QuickRep.Detalhe();
  det.Nome = QStringLiteral("ChildBand3");
  det.Altura = 4.2;
  det.Memo(QStringLiteral("qrmDemonstrativo"), QRectF(0, 0, QuickRep.LarguraUtil(), 4.2), {}).Fonte =
      QFont(QStringLiteral("Courier New"), 10);
}

void TrptDRG::SetLinhas(TElemento::TLinhasEmColunas linhas) {
  // The hook holds its own copy of the lines, so the caller's list may go away before printing.
  QuickRep.Detalhe().AntesDeImprimir = [linhas](TBanda& b) {
    if (TElemento* e = b.Elemento(QStringLiteral("qrmDemonstrativo"))) e->DefinirLinhasEmColunas(linhas);
  };
  AbrirDados = [] {
    TDadosRelatorio d;
    d.Colunas << QStringLiteral("Linha");
    d.Adicionar({QString()});
    return d;
  };
}

void ImprimirDemonstrativo(const QString& caption, const QDate& inicio, const QDate& fim,
                           const TResultadoDemonstrativo& resultado) {
  auto r = std::make_unique<TrptDRG>();
  r->SetTitulo(caption);
  if (TElemento* e = r->QuickRep.Elemento(URelatorioBase::kFiltro))
    e->Texto = QStringLiteral("PERIODO DE: ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
               fim.toString(QStringLiteral("dd/MM/yyyy"));
  r->SetLinhas(LinhasImpressasDemonstrativo(resultado));
  r->BtnPrintClick();
  // The preview is found among the form's children, so the form has to outlive it. Ownership
  // passes from the unique_ptr to the preview's destroyed signal; deleteLater avoids deleting the
  // parent in the middle of its child's destruction. Without a preview the form is deleted on
  // return.
  if (auto* preview = r->findChild<TPreviewRelatorio*>()) {
    QObject::connect(preview, &QObject::destroyed, r.get(), &QObject::deleteLater);
    r.release();
  }
}
