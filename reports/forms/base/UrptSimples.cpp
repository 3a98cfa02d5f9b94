/*
 * Gives reports without filters a form whose only control is the print button. The caller sets
 * AbrirDados and the title, then BtnPrintClick sends the rows through ExecutarImpressao, with
 * errors wrapped and a preview that does not block.
 */
#include "reports/forms/base/UrptSimples.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TrptSimples::TrptSimples(QWidget* parent) : QWidget(parent) {
  FormBase::AplicarFonte(this);
  auto* l = new QVBoxLayout(this);
  BtnPrint = FormBase::NovoBotao(this, QStringLiteral("BtnPrint"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
  l->addWidget(BtnPrint);
  connect(BtnPrint, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnPrintClick(); }); });
  URelatorioBase::MontarLayoutBase(QuickRep, QStringLiteral("Nome do relatorio"));
  QuickRep.AntesDeIniciar = [this](TRelatorio&) { QuickRepBeforePrint(); };
}

void TrptSimples::QuickRepBeforePrint() {
  if (TElemento* e = QuickRep.Elemento(URelatorioBase::kNoPaginas)) {
    // Only the placeholder or an empty text is replaced, so a "de N" written by the print path
    // survives the preview's new run.
    if (e->Texto == QStringLiteral("de 000") || e->Texto.isEmpty())
      e->Texto = QStringLiteral("Página ") + QString::number(std::max(1, QuickRep.PaginaAtual())) +
                 QStringLiteral("de ") + QString::number(QuickRep.NumeroPaginas());
  }
  PreencherCabecalhoPadrao(QuickRep);
}

void TrptSimples::SetTitulo(const QString& titulo) {
  if (TElemento* e = QuickRep.Elemento(URelatorioBase::kTitulo)) e->Texto = titulo;
  QuickRep.Titulo = titulo;
  setWindowTitle(titulo);
}

void TrptSimples::BtnPrintClick() {
  // Calling an unset std::function would throw, so an empty result stands in for it.
  ExecutarImpressao(this, QuickRep, AbrirDados ? AbrirDados : [] { return TDadosRelatorio(); }, true, false);
}
