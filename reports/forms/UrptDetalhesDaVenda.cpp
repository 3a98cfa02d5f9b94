/*
 * Prints one sale: a header block, its items, the totals and the instalments. BtnPrintClick
 * supplies a function that loads the items into fItens->Dados and the instalments into fParcelas,
 * and returns the sale itself as the main data. While the items print, their band adds up
 * qtdeItens and vTotal; the summary reads both, and its child band writes the instalments. A
 * second button passes the sale number to the "Carnê" document instead.
 */
#include "reports/forms/UrptDetalhesDaVenda.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "reports/URelatorioBase.h"
#include "reports/URelatoriosVendas.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// Names of the item elements to strike out on a cancelled line. They must match the last value of
// each column entry given to AdicionarColunas; a name not found is skipped without an error.
const char* const kValoresItem[] = {"qrdbtProduto", "qrdbtQtde", "qrdbtValUn", "qrdbtSubTotal"};
}  // namespace

TrptDetalhesDaVenda::TrptDetalhesDaVenda(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptDetalhesDaVenda"));
  setWindowTitle(QStringLiteral("Detalhes da Venda"));
  EmbrulharErros = false;
  auto* linha = new QWidget(PanelForm);
  auto* hl = new QHBoxLayout(linha);
  hl->setContentsMargins(0, 0, 0, 0);
  edtVendas = new QLineEdit(linha);
  edtVendas->setObjectName(QStringLiteral("edtVendas"));
  btnVenda = new QPushButton(QStringLiteral("..."), linha);
  btnVenda->setObjectName(QStringLiteral("btnVenda"));
  btnVenda->setFixedWidth(30);
  hl->addWidget(edtVendas);
  hl->addWidget(btnVenda);
  AdicionarFiltro(QStringLiteral("Venda"), linha);
  connect(btnVenda, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendaClick(); }); });
  BtnPrint->setText(QStringLiteral("Detalhes"));
  BitBtn1 = FormBase::NovoBotao(PanelBottom, QStringLiteral("BitBtn1"), QStringLiteral("Carnê"), QStringLiteral("Carnê"));
  // Puts the new button just before BtnPrint. The cast gives null if the panel has another kind of
  // layout, and the button is then not inserted.
  if (auto* l = qobject_cast<QHBoxLayout*>(PanelBottom->layout())) l->insertWidget(l->indexOf(BtnPrint), BitBtn1);
  // The button is enabled according to whether the document is available when the form is built;
  // BitBtn1Click asks for it again before using it.
  BitBtn1->setEnabled(DocumentoFinanceiro(TDocumentoFinanceiro::dfCarneBloqueto) != nullptr);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });

  SetTitulo(QStringLiteral("Detalhes da Venda"));
  // No company header: the count and total alone are zeroed at each start.
  QuickRep.AntesDeIniciar = [this](TRelatorio&) {
    // The item band adds to these two as it prints, so without the reset a second print would go
    // on from the first: 3 items would be reported as 6.
    qtdeItens = 0;
    vTotal = Currency();
  };
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 25;
  const std::pair<const char*, const char*> cab[] = {
      {"Número:", "idMovimentacao"}, {"Data:", "dtMovimentacao"}, {"Cliente:", "Cliente"},
      {"Cidade:", "Cidade"},         {"Bairro:", "bairro"},       {"Endereço:", "Endereco"},
      {"CPF / CNPJ:", "cpfCnpj"},    {"Fone:", "telefone"},       {"Funcionário:", "login"}};
  // Lays the nine captions out in two blocks of rows 5 high. Entries 0 to 4 go on the left at x 0,
  // the rest at x 100: entry 6, "CPF / CNPJ:", lands at x 100, y 5. Five rows fill the band's
  // height of 25, so a longer left block needs a taller band.
  for (int i = 0; i < 9; ++i) {
    const double x = i < 5 ? 0 : 100, y = 5.0 * (i < 5 ? i : i - 5);
    d.Texto(QString(), QRectF(x, y, 24, 5), QString::fromUtf8(cab[i].first), true);
    d.Campo(QString::fromLatin1(cab[i].second), QRectF(x + 25, y, 70, 5));
  }
  TBanda& titulos = d.Filho(6);
  titulos.Nome = QStringLiteral("ChildBandItens");
  titulos.LinhaAbaixo = true;
  // Items are tied to their sale through idMovimentacao on both sides, so the item rows must carry
  // that field. The pointer is kept because BtnPrintClick fills the band's data later.
  fItens = &d.AdicionarSubDetalhe(4.5, QStringLiteral("idMovimentacao"), QStringLiteral("idMovimentacao"));
  fItens->Nome = QStringLiteral("QRSubDetail1");
  URelatorioBase::AdicionarColunas(
      titulos, *fItens,
      {{QString(), QStringLiteral("Produto"), QStringLiteral("Produto"), 0, 110, {}, QStringLiteral("qrdbtProduto")},
       {QString(), QStringLiteral("Quantidade"), QStringLiteral("qtde"), 111, 25, QStringLiteral("0.000#,###"),
        QStringLiteral("qrdbtQtde")},
       {QString(), QStringLiteral("Val. Un"), QStringLiteral("valUn"), 137, 25, QStringLiteral("0.000#,###"),
        QStringLiteral("qrdbtValUn")},
       {QString(), QStringLiteral("SubTotal"), QStringLiteral("subTotal"), 163, 27, QStringLiteral("0.00#,##"),
        QStringLiteral("qrdbtSubTotal")}});
  fItens->AntesDeImprimir = [this](TBanda& b) {
    b.Cor = gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    // Flipped before the test for cancelled lines, so they take part in the striping too.
    gZebrado = !gZebrado;
    const bool cancelado = QuickRep.Valor(QStringLiteral("cancelado")).toString() == u"S";
    // The same elements serve all the rows, so the strike-out is set both on and off; setting it
    // only for cancelled lines would leave the following ones struck out.
    for (const char* n : kValoresItem)
      if (TElemento* e = b.Elemento(QString::fromLatin1(n))) e->Fonte.setStrikeOut(cancelado);
    // Cancelled lines are printed but not counted. With items of 10, 20 (cancelled) and 5, the
    // summary shows 2 items and a total of 15.
    if (cancelado) return;
    ++qtdeItens;
    vTotal += MoedaDoBanco(QuickRep.Valor(QStringLiteral("subTotal")));
  };
  TBanda& s = QuickRep.Sumario();
  s.Nome = QStringLiteral("SummaryBand1");
  s.LinhaAcima = true;
  const QFont courier(QStringLiteral("Courier New"), 10);
  s.Texto(QString(), QRectF(0, 1, 25, 5), QStringLiteral("Qtde. Itens:"), true);
  s.Texto(QStringLiteral("qrlQtdeItens"), QRectF(26, 1, 30, 5), QString()).Fonte = courier;
  s.Texto(QString(), QRectF(130, 1, 20, 5), QStringLiteral("TOTAL:"), true);
  TElemento& total = s.Texto(QStringLiteral("qrlValTotal"), QRectF(150, 1, 40, 5), QString());
  total.Fonte = courier;
  total.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  // The sums are complete only once the items have printed, so the texts are filled in here and
  // not when the band is built.
  s.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("qrlQtdeItens"))->Texto = QString::number(qtdeItens);
    b.Elemento(QStringLiteral("qrlValTotal"))->Texto = vTotal.ToString(2);
  };
  // The instalments' captions over the columns of their lines, exported
  // above them (the totals above stay under the items' headings).
  s.Altura = 10;
  TBanda& titulosParcelas = s.Filho(6);
  titulosParcelas.ColunasProprias = true;
  const std::pair<const char*, double> colunas[] = {
      {"Parcela", 0}, {"Valor", 48}, {"Vencimento", 66}, {"Pagamento", 92}, {"Forma Pgto.", 120}};
  for (const auto& [t, x] : colunas) titulosParcelas.Texto(QString(), QRectF(x, 0, 30, 5), QString::fromUtf8(t), true);
  TBanda& parcelas = s.Filho(5);
  parcelas.Nome = QStringLiteral("ChildBand1");
  TElemento& memo = parcelas.Memo(QStringLiteral("qrmParcelas"), QRectF(0, 0, 190, 5), {});
  memo.Fonte = QFont(QStringLiteral("Courier New"), 9);
  // Reads fParcelas at print time, so the memo shows the instalments of the sale loaded last; the
  // constructor gives it no lines.
  parcelas.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("qrmParcelas"))->DefinirLinhasEmColunas(RelatoriosVendas::LinhasParcelasDetalhes(fParcelas));
  };
  FormCreate();
}

void TrptDetalhesDaVenda::btnVendaClick() {
  QVariantMap l;
  if (EscolherVendaFechada(this, fConexao, l)) edtVendas->setText(l.value(QStringLiteral("ID")).toString());
}

void TrptDetalhesDaVenda::BitBtn1Click() {
  if (edtVendas->text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Selecione uma Venda."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  // Looked up again on each click; if there is no such document now, the click does nothing.
  if (IDocumentosFinanceiros* d = DocumentoFinanceiro(TDocumentoFinanceiro::dfCarneBloqueto))
    d->CarneBloqueto(this, TTipoOrigem::toMovimentacao, edtVendas->text().trimmed());
}

void TrptDetalhesDaVenda::BtnPrintClick() {
  // The number can be typed as well as picked, so surrounding spaces are cut off and a text of
  // spaces counts as empty.
  const QString id = edtVendas->text().trimmed();
  if (id.isEmpty()) {
    Mensagem(QStringLiteral("Selecione uma venda"), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  SetFiltro(QString());
  QSqlDatabase c = fConexao;
  // Items and instalments are stored before the sale is returned, so both are in place when the
  // bands that use them print. The sale number is copied, so a later edit of the box cannot mix
  // two sales in one report.
  ImprimirRelatorio([this, c, id] {
    fItens->Dados = RelatoriosVendas::ItensDetalhesDaVenda(c, id);
    fParcelas = RelatoriosVendas::ParcelasDetalhesDaVenda(c, id);
    return RelatoriosVendas::DetalhesDaVenda(c, id);
  });
}
