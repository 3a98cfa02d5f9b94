/*
 * Lays out a purchase order and runs its printing, from the order number in sID to the release of
 * the form. The constructor builds the header, the item row and the summary once, with the order's
 * own values left blank; callbacks fill these at print time from row 0 of QuickRep.Dados, while
 * the item fields name their columns. BtnPrintClick needs sID set beforehand and passes on a
 * function that fetches the rows. When there is an MDIGlobal, the form is released through it
 * after printing or when the window closes.
 */
#include "reports/forms/UrptPedidoCompra.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QPushButton>

TrptPedidoCompra::TrptPedidoCompra(QSqlDatabase conexao, QWidget* parent)
    : TrptSimples(parent), fRelatorios(std::move(conexao)) {
  setObjectName(QStringLiteral("rptPedidoCompra"));
  SetTitulo(QStringLiteral("Pedido de Compra"));
  // Drops the connections already made from the button to this form, so that a click runs just the
  // BtnPrintClick connected next and does not print twice.
  BtnPrint->disconnect(this);
  connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
  // These elements of the page header are hidden here; one that does not exist is skipped.
  for (const QString& n : {URelatorioBase::kFiltro, URelatorioBase::kPagina})
    if (TElemento* e = QuickRep.Elemento(n)) e->Visivel = false;

  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  // The order's header and the column titles, on every page.
  TBanda& cab = QuickRep.BandaTitulo().Filho(23);
  cab.Nome = QStringLiteral("ChildBand1");
  cab.Texto(QString(), QRectF(0, 0, 28, 5), QStringLiteral("Código Pedido:"), true);
  cab.Texto(QStringLiteral("qrdbCompra"), QRectF(29, 0, 30, 5), QString());
  cab.Texto(QString(), QRectF(62, 0, 22, 5), QStringLiteral("Fornecedor:"), true);
  cab.Texto(QStringLiteral("qrdbFornecedor"), QRectF(85, 0, 105, 5), QString());
  cab.Texto(QString(), QRectF(0, 6, 30, 5), QStringLiteral("Prazo"), true);
  cab.Texto(QString(), QRectF(32, 6, 30, 5), QStringLiteral("Entrada"), true);
  cab.Texto(QString(), QRectF(64, 6, 40, 5), QStringLiteral("Parcelamento"), true);
  cab.Texto(QString(), QRectF(106, 6, 84, 5), QStringLiteral("Intervalo (dias)"), true);
  cab.Texto(QStringLiteral("qrdbPrazo"), QRectF(0, 11, 30, 5), QString());
  cab.Texto(QStringLiteral("qrdbEntrada"), QRectF(32, 11, 30, 5), QString());
  cab.Texto(QStringLiteral("qrlParcelamento"), QRectF(64, 11, 40, 5), QString());
  cab.Texto(QStringLiteral("qrdbIntervalo"), QRectF(106, 11, 84, 5), QString());
  // The order's columns repeat on every item row: the header reads the first.
  cab.AntesDeImprimir = [this](TBanda& b) {
    const TDadosRelatorio& d = QuickRep.Dados;
    auto v = [&d](const char* c) { return d.Valor(0, QString::fromLatin1(c)); };
    b.Elemento(QStringLiteral("qrdbCompra"))->Texto = v("Compra").toString();
    b.Elemento(QStringLiteral("qrdbFornecedor"))->Texto = v("razaoSocial").toString();
    b.Elemento(QStringLiteral("qrdbPrazo"))->Texto = v("praso").toString();
    // A null down payment prints as blank, while a stored zero still prints as a zero amount.
    b.Elemento(QStringLiteral("qrdbEntrada"))->Texto =
        v("vEntrada").isNull() ? QString() : FormatarMascara(v("vEntrada").toDouble(), QStringLiteral("0.00"));
    // Count and value are joined into one text: 3 instalments of 150 print as "3 X " followed by
    // 150 with two decimals.
    b.Elemento(QStringLiteral("qrlParcelamento"))->Texto =
        v("qtdeParcelas").toString() + QStringLiteral(" X ") +
        FormatarMascara(v("vParcela").toDouble(), QStringLiteral("0.00"));
    b.Elemento(QStringLiteral("qrdbIntervalo"))->Texto = v("intervalo").toString();
  };
  // Each title has the same left edge and width as its field in the detail band below, so the two
  // must be moved together.
  cab.Texto(QString(), QRectF(0, 18, 16, 5), QStringLiteral("ID Item"), true);
  cab.Texto(QString(), QRectF(18, 18, 100, 5), QStringLiteral("Produto"), true);
  cab.Texto(QString(), QRectF(120, 18, 20, 5), QStringLiteral("Qtde."), true).Alinhamento = direita;
  cab.Texto(QString(), QRectF(142, 18, 22, 5), QStringLiteral("Val. Un"), true).Alinhamento = direita;
  cab.Texto(QString(), QRectF(166, 18, 24, 5), QStringLiteral("Sub. Total"), true).Alinhamento = direita;
  cab.LinhaAbaixo = true;

  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 5;
  d.Campo(QStringLiteral("idItem"), QRectF(0, 0, 16, 5));
  d.Campo(QStringLiteral("Produto"), QRectF(18, 0, 100, 5));
  d.Campo(QStringLiteral("qtde"), QRectF(120, 0, 20, 5), kMascaraNumero, direita);
  d.Campo(QStringLiteral("valUn"), QRectF(142, 0, 22, 5), QStringLiteral("0.000"), direita);
  d.Campo(QStringLiteral("subTotal"), QRectF(166, 0, 24, 5), QStringLiteral("R$#,##0.00"), direita);
  Zebrar(d, gZebrado);

  TBanda& s = QuickRep.Sumario();
  s.Altura = 12;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(0, 0, 14, 5), QStringLiteral("Qtde.: "), true);
  s.Adicionar(TTipoElemento::teContagem, QRectF(14, 0, 20, 5));
  s.Texto(QString(), QRectF(130, 0, 14, 5), QStringLiteral("Total"), true);
  s.Soma(QStringLiteral("subTotal"), QRectF(146, 0, 44, 5), QStringLiteral("#,##0.00")).Alinhamento = direita;
  s.Texto(QString(), QRectF(0, 6, 190, 5), QStringLiteral("Observações:"), true);
  // The memo begins at 11, right under its label (6 + 5), with a nominal height of 1 in a band 12
  // high.
  TElemento& obs = s.Memo(QStringLiteral("qrmObs"), QRectF(0, 11, 190, 1), {});
  obs.Fonte = FonteUnidades(13);
  // The notes belong to the order and repeat on its item rows, so the first row is enough; with no
  // rows the memo gets an empty text instead of a read of row 0.
  s.AntesDeImprimir = [this](TBanda& b) {
    const QString texto = QuickRep.Dados.Vazio() ? QString() : QuickRep.Dados.Valor(0, QStringLiteral("obs")).toString();
    b.Elemento(QStringLiteral("qrmObs"))->DefinirLinhasDeTexto(texto);
  };
  s.Filho(4);
}

// Text in sID that is not a number becomes 0. The id is captured by value, so the fetch does not
// depend on sID afterwards. The form is released only if it is the one MDIGlobal holds under its
// class name, so another instance is left alone; the release stays last because the form must not
// be used after it.
void TrptPedidoCompra::BtnPrintClick() {
  FormBase::Protegido([this] {
    const qint64 id = sID.toLongLong();
    // The print is not wrapped: a database error goes up as it is.
    ExecutarImpressao(this, QuickRep, [this, id] { return fRelatorios.PedidoCompra(id); }, false, true);
  });
  if (MDIGlobal && MDIGlobal->FindForm(TMDI::NomeDaClasse(this)) == this) MDIGlobal->ApagaForm(this);
}

// Closing the window releases the form too, so one closed without a print does not stay registered
// with MDIGlobal.
void TrptPedidoCompra::closeEvent(QCloseEvent* e) {
  e->accept();
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}
