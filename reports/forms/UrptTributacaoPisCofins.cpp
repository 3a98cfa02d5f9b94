/*
 * Builds the filter window and the whole report layout once, in the constructor; a print then
 * replaces the title, the filter line and the rows. The direction combo decides which codes the
 * CST combo offers, through Filtrar, and BtnPrintClick refuses to run until one of them is chosen.
 * The query itself is handed to ImprimirRelatorio as a function.
 */
#include "reports/forms/UrptTributacaoPisCofins.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/URelatoriosFiscais.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>

TrptTributacaoPisCofins::TrptTributacaoPisCofins(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptTributacaoPisCofins"));
  setWindowTitle(QStringLiteral("Relatório de tributação PIS/COFINS"));
  cbMovimentacao = new QComboBox(PanelForm);
  cbMovimentacao->setObjectName(QStringLiteral("cbMovimentacao"));
  cbMovimentacao->addItems({QStringLiteral("[E] Entrada"), QStringLiteral("[S] Saída")});
  // Chosen before the signal is connected, so this does not run Filtrar; the call after the
  // connect does the first fill.
  cbMovimentacao->setCurrentIndex(1);
  AdicionarFiltro(QStringLiteral("Movimentacao"), cbMovimentacao);
  cbCST = new QComboBox(PanelForm);
  cbCST->setObjectName(QStringLiteral("cbCST"));
  // The width comes from the minimum length of 55 characters, not from the items, so a long code
  // text does not stretch the window.
  cbCST->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbCST->setMinimumContentsLength(55);
  AdicionarFiltro(QStringLiteral("CST PIS\\COFINS"), cbCST);
  AdicionarFiltro(QStringLiteral("Período"), LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  connect(cbMovimentacao, &QComboBox::currentIndexChanged, this, [this] { Filtrar(); });
  Filtrar();

  SetTitulo(QStringLiteral("Relatório de Tributação PIS\\COFINS"));
  // The filter line holds the whole text of a code: it wraps onto a second line.
  QuickRep.BandaTitulo().Altura += 4.5;
  if (TElemento* filtro = QuickRep.Elemento(URelatorioBase::kFiltro)) {
    filtro->Area = QRectF(filtro->Area.left(), filtro->Area.top(), QuickRep.LarguraUtil(), 9);
    filtro->QuebrarLinhas = true;
  }
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.Nome = QStringLiteral("ChildBand1");
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 4.5;
  // The two numbers that end the position of a column are its left edge and width: 106 + 20 ends
  // at 126 and the next column starts at 127, leaving a gap of 1.
  URelatorioBase::AdicionarColunas(
      titulos, d,
      {{QString(), QStringLiteral("Produto"), QStringLiteral("produto"), 0, 105},
       {QString(), QStringLiteral("NCM"), QStringLiteral("ncm"), 106, 20},
       {QString(), QStringLiteral("Quantidade"), QStringLiteral("qtde"), 127, 28, QStringLiteral("0.000#,###")},
       {QString(), QStringLiteral("Sub total"), QStringLiteral("subTotal"), 156, 34, kMascaraNumero}});
  // Must follow AdicionarColunas, since it changes the elements that exist in the detail band at
  // this point; the headings keep their font.
  for (auto& e : d.Elementos) e->Fonte.setFamily(QStringLiteral("Courier New"));
  d.AntesDeImprimir = [this](TBanda& b) { Zebrar(b, gZebrado); };
  TBanda& s = QuickRep.Sumario();
  s.Nome = QStringLiteral("SummaryBand1");
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(106, 1, 40, 5), QStringLiteral("Total Geral"), true);
  // Ends at 150 + 40 = 190, the same right edge as the subTotal column (156 + 34), so the total
  // lines up under the values.
  s.Soma(QStringLiteral("subTotal"), QRectF(150, 1, 40, 5), kMascaraNumero).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  FormCreate();
}

void TrptTributacaoPisCofins::Filtrar() {
  cbCST->clear();
  cbCST->addItems(RelatoriosFiscais::ItensCstPisMovimento(cbMovimentacao->currentIndex() == 1));
  // A combo box that was empty selects its first item when items are added, so the choice is taken
  // back here. Without this the test in BtnPrintClick would not catch a code the user never
  // picked.
  cbCST->setCurrentIndex(-1);
}

void TrptTributacaoPisCofins::BtnPrintClick() {
  if (cbCST->currentIndex() < 0) {
    Mensagem(QStringLiteral("Selecione um CST."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  // The query gets the codes cut out of the two texts, while the filter line and the title print
  // the texts in full.
  const QString modo = CodigoEntreColchetes(cbMovimentacao->currentText());
  const QString cst = CodigoEntreColchetes(cbCST->currentText());
  const QDate inicio = dtpInicio->date(), fim = dtpFim->date();
  SetFiltro(QStringLiteral("Periodo de:") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
            fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" CST: ") + cbCST->currentText());
  SetTitulo(QStringLiteral("Relatório de Tributação PIS\\COFINS-") + cbMovimentacao->currentText());
  QSqlDatabase c = fConexao;
  EmbrulharErros = false;
  // The values are captured by copy, so the query reads no widget of the form when it runs.
  ImprimirRelatorio([c, modo, inicio, fim, cst] { return RelatoriosFiscais::TributacaoPisCofins(c, modo, inicio, fim, cst); });
}
