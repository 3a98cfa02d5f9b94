#include "reports/forms/UrptVendasnoDiaProdutos.h"

#include "core/UString.h"
#include "reports/UAnalisesVendas.h"
#include "reports/URelatorioBase.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {
// Unit prices show three decimals and totals two, so 40 prints as R$40,000 in one column and 425
// as R$425,00 in the other.
const QString kMascaraPrecoDia = QStringLiteral("R$#,####0.000");
const QString kMascaraTotalDia = QStringLiteral("R$#,####0.00");
}  // namespace

TrptVendasnoDiaProdutos::TrptVendasnoDiaProdutos(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Produtos Vendidos por Dia"));
  // BitBtn1 is null until this call fills it in, so the connect has to come after.
  edtPessoas = AdicionarPesquisa(QStringLiteral("Vendedor"), QStringLiteral("edtPessoas"), QStringLiteral("BitBtn1"), BitBtn1);
  // Disabled so that the text changes only through the lookup and keeps a form BtnPrintClick can
  // parse.
  edtPessoas->setEnabled(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  edtProduto = AdicionarPesquisa(QStringLiteral("Produto"), QStringLiteral("edtProduto"), QStringLiteral("BitBtn2"), BitBtn2);
  edtProduto->setEnabled(false);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });
  Periodo = CriarPeriodo(PanelForm);
  AdicionarFiltro(QStringLiteral("Período de"), Periodo.Painel);

  SetTitulo(QStringLiteral("Produtos Vendidos por Dia"));
  TBanda& dia = QuickRep.AdicionarGrupo(QStringLiteral("dtMovimentacao"), 5, 6);
  dia.Nome = QStringLiteral("QRGroup1");
  dia.Texto(QString(), QRectF(0, 0, 10, 5), QStringLiteral("Dia:"), true);
  dia.Campo(QStringLiteral("dtMovimentacao"), QRectF(11, 0, 40, 5)).Fonte.setBold(true);
  TBanda& titulos = dia.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Altura = 4.5;
  URelatorioBase::AdicionarColunas(
      titulos, d,
      {{QString(), QStringLiteral("Produtos"), QStringLiteral("Produto"), 0, 110},
       {QString(), QStringLiteral("Qtde."), QStringLiteral("Qtde"), 111, 22, kMascaraNumero},
       {QString(), QStringLiteral("Val. Venda"), QStringLiteral("valUn"), 134, 27, kMascaraPrecoDia},
       {QString(), QStringLiteral("Sub. Total"), QStringLiteral("SubTotal"), 162, 28, kMascaraTotalDia}});
  Zebrar(d, gZebrado);
  // The sum sits at x 162 with width 28, the same place as the Sub. Total column, so the totals
  // line up under it.
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.LinhaAcima = true;
  rodape.Texto(QString(), QRectF(120, 0, 40, 6), QStringLiteral("Total por Dia:"), true);
  rodape.Soma(QStringLiteral("SubTotal"), QRectF(162, 0, 28, 6), kMascaraTotalDia).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  // 9 pixels at 96 per inch, in millimetres: about 2.38.
  rodape.Filho(9 * 25.4 / 96);  // the spacer
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(120, 0, 40, 6), QStringLiteral("Total Geral:"), true);
  s.Soma(QStringLiteral("SubTotal"), QRectF(162, 0, 28, 6), kMascaraTotalDia).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  FormCreate();
}

// The keys are the column aliases of the EscolherVendedor query. When nothing is chosen the field
// keeps its earlier text.
void TrptVendasnoDiaProdutos::BitBtn1Click() {
  QVariantMap l;
  if (EscolherVendedor(this, fConexao, l))
    edtPessoas->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("RazaoSocial")));
}

void TrptVendasnoDiaProdutos::BitBtn2Click() {
  QVariantMap l;
  if (EscolherProdutoSimples(this, fConexao, l))
    edtProduto->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Produto")));
}

void TrptVendasnoDiaProdutos::BtnPrintClick() {
  AnalisesVendas::TFiltroProdutosDia f;
  f.Inicio = Momento(Periodo.dpInicio, Periodo.tpInicio);
  f.Fim = Momento(Periodo.dpFim, Periodo.tpFim);
  if (edtPessoas->text() != u"Todos") f.IdVendedor = CodigoEntreColchetes(edtPessoas->text()).toLongLong();
  if (edtProduto->text() != u"Todos") f.IdProduto = CodigoEntreColchetes(edtProduto->text()).toLongLong();
  SetFiltro(QStringLiteral("Vendas no Período ") + MomentoFiltro(f.Inicio) + QStringLiteral(" à ") +
            MomentoFiltro(f.Fim) + QStringLiteral(" Vendedor: ") + edtPessoas->text() + QStringLiteral(" Produto: ") +
            edtProduto->text());
  // A local copy lets the lambda hold the connection handle and the filter by value instead of
  // capturing this.
  QSqlDatabase c = fConexao;
  ImprimirRelatorio([c, f] { return AnalisesVendas::ProdutosVendidosPorDia(c, f); });
}
