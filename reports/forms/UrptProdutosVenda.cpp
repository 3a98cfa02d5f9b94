/*
 * Prints sales lines per product for a period, with two optional grouping levels. The constructor
 * always builds both groups, classification outside and product inside, and BtnPrintClick switches
 * each on or off before every print to match its check box. The product filter lives in two places
 * that change together, the text of edtProduto and the number in fProduto. The chosen period and
 * filters go both into the printed filter line and into the record given to the query.
 */
#include "reports/forms/UrptProdutosVenda.h"

#include "core/UString.h"
#include "reports/UAnalisesVendas.h"
#include "reports/URelatorioBase.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {
const QString kMascaraValorVenda = QStringLiteral("R$#,####0.000");
const QString kMascaraTotalVenda = QStringLiteral("R$#,####0.00");

// A group footer: quantity and value of the group.
void RodapeProdutosVenda(TBanda& r) {
  // Called for both group levels, so product and classification subtotals sit at the same
  // positions, one under the other.
  r.LinhaAcima = true;
  r.Texto(QString(), QRectF(100, 0, 22, 5), QStringLiteral("Quantidade:"), true);
  r.Soma(QStringLiteral("qtde"), QRectF(122, 0, 28, 5), kMascaraNumero).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  r.Texto(QString(), QRectF(152, 0, 12, 5), QStringLiteral("Total:"), true);
  r.Soma(QStringLiteral("valVenda"), QRectF(164, 0, 26, 5), kMascaraTotalVenda).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
}
}  // namespace

TrptProdutosVenda::TrptProdutosVenda(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Relatórios de Vendas por Produto"));
  Periodo = CriarPeriodo(PanelForm);
  AdicionarFiltro(QStringLiteral("Período de"), Periodo.Painel);
  edtProduto = AdicionarPesquisa(QStringLiteral("Produto:"), QStringLiteral("edtProduto"), QStringLiteral("BitBtn1"), BitBtn1);
  edtProduto->setEnabled(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  cbClassificacao = new QComboBox(PanelForm);
  cbClassificacao->setObjectName(QStringLiteral("cbClassificacao"));
  FormBase::Protegido([this] {
    cbClassificacao->addItems(ListaCodigoDescricao(
        fConexao, QStringLiteral("SELECT idClassificacao, descricao FROM classificacao ORDER BY idClassificacao"),
        QStringLiteral("idClassificacao"), QStringLiteral("descricao"), QStringLiteral("Todos"), false));
  });
  cbClassificacao->setCurrentIndex(0);
  AdicionarFiltro(QStringLiteral("Classificação"), cbClassificacao);
  auto* agrupar = new QGroupBox(QStringLiteral("Agrupar por"), PanelForm);
  auto* la = new QHBoxLayout(agrupar);
  cbClassifi = new QCheckBox(QStringLiteral("Classificação"), agrupar);
  cbClassifi->setObjectName(QStringLiteral("cbClassifi"));
  cbProdutos = new QCheckBox(QStringLiteral("Produtos"), agrupar);
  cbProdutos->setObjectName(QStringLiteral("cbProdutos"));
  la->addWidget(cbClassifi);
  la->addWidget(cbProdutos);
  AdicionarFiltro(QString(), agrupar);

  SetTitulo(QStringLiteral("Vendas por Produto"));
  // The order of the AdicionarGrupo calls sets the nesting: classification becomes level 0, the
  // outer group, and product level 1. The footers below and the level table in BtnPrintClick use
  // these numbers.
  TBanda& gClassificacao = QuickRep.AdicionarGrupo(QStringLiteral("classificacao"), 5, 6);
  gClassificacao.Nome = QStringLiteral("QRGroupClassificacao");
  gClassificacao.Campo(QStringLiteral("classificacao"), QRectF(0, 0, 190, 5)).Fonte.setBold(true);
  TBanda& gProdutos = QuickRep.AdicionarGrupo(QStringLiteral("Produto"), 5, 6);
  gProdutos.Nome = QStringLiteral("QRGroupProdutos");
  gProdutos.Campo(QStringLiteral("Produto"), QRectF(4, 0, 186, 5)).Fonte.setBold(true);
  // The column heads are a child of the product head, so they repeat under each product and
  // disappear when grouping by product is off.
  TBanda& titulos = gProdutos.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Altura = 4.5;
  // The last column ends at 161 + 29 = 190, the full width given to the classification head.
  URelatorioBase::AdicionarColunas(titulos, d,
                                   {{QString(), QStringLiteral("Data"), QStringLiteral("dtVenda"), 0, 20},
                                    {QString(), QStringLiteral("Venda"), QStringLiteral("idVenda"), 21, 16},
                                    {QString(), QStringLiteral("Faturada"), QStringLiteral("NFe"), 38, 16},
                                    {QString(), QStringLiteral("NF:"), QStringLiteral("numNF"), 55, 16},
                                    {QString(), QStringLiteral("Cliente"), QStringLiteral("Cliente"), 72, 60},
                                    {QString(), QStringLiteral("Quant."), QStringLiteral("qtde"), 133, 27, kMascaraNumero},
                                    {QString(), QStringLiteral("Valor"), QStringLiteral("valVenda"), 161, 29,
                                     kMascaraValorVenda}});
  Zebrar(d, gZebrado);
  RodapeProdutosVenda(QuickRep.RodapeGrupo(1));
  RodapeProdutosVenda(QuickRep.RodapeGrupo(0));
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(130, 0, 32, 6), QStringLiteral("TOTAL GERAL:"), true);
  s.Soma(QStringLiteral("valVenda"), QRectF(162, 0, 28, 6), kMascaraTotalVenda).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  FormCreate();
}

void TrptProdutosVenda::BitBtn1Click() {
  QVariantMap l;
  // Cancelling keeps the earlier product, text and number alike.
  if (!EscolherProdutoSimples(this, fConexao, l)) return;
  edtProduto->setText(l.value(QStringLiteral("ID")).toString() + QStringLiteral(" - ") +
                      l.value(QStringLiteral("Produto")).toString());
  // Kept as a number because the box shows code and name together, as in "10 - CIMENTO".
  fProduto = l.value(QStringLiteral("ID")).toLongLong();
}

void TrptProdutosVenda::BtnPrintClick() {
  AnalisesVendas::TFiltroProdutosVenda f;
  // Date and time come from separate editors and are joined into one moment, so the period can
  // start or end within a day.
  f.Inicio = Momento(Periodo.dpInicio, Periodo.tpInicio);
  f.Fim = Momento(Periodo.dpFim, Periodo.tpFim);
  f.PorClassificacao = cbClassifi->isChecked();
  f.PorProduto = cbProdutos->isChecked();
  // Both levels are set on every print, also when off, because the same QuickRep is reused: a
  // group enabled for one print would otherwise remain in the next.
  const std::pair<int, bool> niveis[] = {{0, f.PorClassificacao}, {1, f.PorProduto}};
  for (const auto& [nivel, ligado] : niveis) {
    TBanda& cab = QuickRep.CabecalhoGrupo(nivel);
    // An empty field name removes the grouping itself; disabling the bands alone would only stop
    // them from being printed.
    cab.CampoGrupo = ligado ? (nivel == 0 ? QStringLiteral("classificacao") : QStringLiteral("Produto")) : QString();
    cab.Habilitada = ligado;
    // Child bands carry their own flag. For level 1 this is what turns the column heads on and
    // off.
    for (auto& filho : cab.Filhos) filho->Habilitada = ligado;
    QuickRep.RodapeGrupo(nivel).Habilitada = ligado;
  }
  if (edtProduto->text() != u"Todos") f.IdProduto = fProduto;
  if (cbClassificacao->currentIndex() > 0)
    f.IdClassificacao = CodigoEntreColchetes(cbClassificacao->currentText()).toLongLong();
  SetFiltro(QStringLiteral("Periodo de:") + MomentoFiltro(f.Inicio) + QStringLiteral(" a ") + MomentoFiltro(f.Fim) +
            QStringLiteral("; Produto: ") + edtProduto->text() + QStringLiteral("; Classificação: ") +
            cbClassificacao->currentText());
  // The query gets copies of the connection handle and the filter, so it does not depend on the
  // form's widgets.
  QSqlDatabase c = fConexao;
  ImprimirRelatorio([c, f] { return AnalisesVendas::ProdutosVenda(c, f); });
}
