/*
 * Lays out and prints the profit of each sale item, one row of 18 texts per item and a last row of
 * eight totals. The constructor builds the filters, then MontarRelatorio builds the bands from
 * kColunasGanho, which decides label names, positions and widths. A click on print turns the
 * filters into a query filter and hands a query function to ImprimirRelatorio. While the report
 * runs, the start hook zeroes the tt members, DetailBand1BeforePrint fills and sums each row, and
 * ChildBand3BeforePrint writes the sums. Labels are found by name, so tables and handlers must
 * agree.
 */
#include "reports/forms/UrptGanhoPorVenda.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/URelatoriosVendas.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QTimeEdit>

#include <tuple>

namespace {
const QColor kCinzaGanho(0xEE, 0xEE, 0xEE);

// The columns side by side: caption, the share's label (the last six), the
// amount's label, the widths of both (millimetres).
struct TColunaGanho {
  const char* titulo;
  const char* percentual;  // null: a single value
  const char* valor;
  double wPercentual, wValor;
};
// Each column takes its widths plus a gap of 0.5, and a pair has another 0.5 between share and
// amount: Acres. takes 11 + 0.5 + 13 + 0.5 = 25. The last box ends at 290 mm, inside the 291 that
// A4 landscape leaves between the two margins of 3 mm, so about 1 mm is left for wider columns.
const TColunaGanho kColunasGanho[] = {
    {"Data", nullptr, "qrlData", 0, 15},
    {"Venda", nullptr, "qrlIdVenda", 0, 15},
    {"Vendedor", nullptr, "qrlVendedor", 0, 22},
    {"Produto", nullptr, "qrlProduto", 0, 46},
    {"V. Venda", nullptr, "qrlvVenda", 0, 18},
    {"Acres.", "qrlpAcrescimo", "qrlvAcrescimo", 11, 13},
    {"Desc.", "qrlpDesconto", "qrlvDesconto", 11, 13},
    {"V. Real", nullptr, "qrlvVD", 0, 18},
    {"CMV", "qrlpCMV", "qrlvCMV", 11, 15},
    {"Impostos", "qrlpImpostos", "qrlvImpostos", 11, 13},
    {"Comis.", "qrlpComissao", "qrlvComissao", 11, 13},
    {"MC", "qrlpMC", "qrlvMC", 11, 15},
};
// Index of V. Venda. From here on the columns are right-aligned and totalled, so a column put in
// before it moves this number.
constexpr int kPrimeiraColunaNumero = 4;
// One name per number column, in column order. MontarRelatorio takes the next name for each such
// column, so a new one needs a name here and its sum at the same place in ChildBand3BeforePrint.
const char* const kTotaisGanho[] = {"qrlttVenda", "qrlttAcrescimo", "qrlttDesconto", "qrlttVD",
                                    "qrlttCMV",   "qrlttImpostos",  "qrlttComissao", "qrlttMC"};
}  // namespace

TrptGanhoPorVenda::TrptGanhoPorVenda(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptGanhoPorVenda"));
  setWindowTitle(QStringLiteral("Ganho por Venda"));
  Periodo = CriarPeriodo(PanelForm);
  AdicionarFiltro(QStringLiteral("Período de"), Periodo.Painel);
  cbVendedor = new QComboBox(PanelForm);
  cbVendedor->setObjectName(QStringLiteral("cbVendedor"));
  FormBase::Protegido([this] {
    cbVendedor->addItems(ListaCodigoDescricao(fConexao,
                                              QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas WHERE tpVendedor = 'S'"),
                                              QStringLiteral("idPessoa"), QStringLiteral("razaoSocial"),
                                              QStringLiteral("Todos"), false));
  });
  cbVendedor->setCurrentIndex(0);
  AdicionarFiltro(QStringLiteral("Vendedor"), cbVendedor);
  rgSituacao = new TRadioGrupo(QStringLiteral("Situação/Venda"),
                               {QStringLiteral("Aberto"), QStringLiteral("Finalizado"), QStringLiteral("Todos")}, 1,
                               PanelForm);
  rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
  AdicionarFiltro(QString(), rgSituacao);
  MontarRelatorio();
  FormCreate();
}

void TrptGanhoPorVenda::MontarRelatorio() {
  QuickRep.MargemEsquerda = 3;
  QuickRep.MargemDireita = 3;
  SetTitulo(QStringLiteral("Ganho por Venda"));
  SetPaisagem();
  // Runs at each report start, so a second preview from the same window does not add to the sums
  // of the first.
  QuickRep.AntesDeIniciar = [this](TRelatorio&) {
    for (Currency* t : {&ttVenda, &ttAcescrimo, &ttDesconto, &ttVD, &ttCMV, &ttImpostos, &ttComissao, &ttMC})
      *t = Currency();
    QuickRepBeforePrint();
  };
  // The 9 mm hold two lines of 4.5: the caption, and under it the % and $ signs of the paired
  // columns.
  TBanda& titulos = QuickRep.BandaTitulo().Filho(9);
  titulos.Nome = QStringLiteral("ChildBand1");
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 4.2;
  TBanda& s = QuickRep.Sumario();
  s.Nome = QStringLiteral("SummaryBand1");
  s.Altura = 1;
  s.LinhaAcima = true;
  TBanda& totais = s.Filho(5);
  totais.Nome = QStringLiteral("ChildBand3");
  totais.Texto(QString(), QRectF(90, 0, 20, 5), QStringLiteral("TOTAL:"), true).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  double x = 0;
  int total = 0;
  for (int n = 0; n < int(std::size(kColunasGanho)); ++n) {
    const TColunaGanho& c = kColunasGanho[n];
    const bool duplo = c.percentual != nullptr;
    const double largura = c.wPercentual + c.wValor + (duplo ? 0.5 : 0);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    const bool numero = n >= kPrimeiraColunaNumero;
    TElemento& t = titulos.Texto(QString(), QRectF(x, 0, largura, 4.5), QString::fromUtf8(c.titulo), true);
    t.Fonte.setPointSize(7);
    if (duplo) {
      t.Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
      // The signs use the same offsets as the detail boxes under them: in Acres. the % starts at x
      // and the $ at x + 11.5.
      for (const auto& [dx, w, sinal] : {std::tuple{0.0, c.wPercentual, u'%'}, std::tuple{c.wPercentual + 0.5, c.wValor, u'$'}}) {
        TElemento& e = titulos.Texto(QString(), QRectF(x + dx, 4.5, w, 4.5), QString(QChar(sinal)), true);
        e.Alinhamento = direita;
        e.Fonte.setPointSize(7);
      }
      d.Texto(QString::fromLatin1(c.percentual), QRectF(x, 0, c.wPercentual, 4.2), QString()).Alinhamento = direita;
    } else if (numero) {
      t.Alinhamento = direita;
    }
    const double xValor = x + (duplo ? c.wPercentual + 0.5 : 0);
    TElemento& v = d.Texto(QString::fromLatin1(c.valor), QRectF(xValor, 0, c.wValor, 4.2), QString());
    if (numero) {
      v.Alinhamento = direita;
      // The total's box starts 4 mm before its column and is 4 mm wider, so the right edges still
      // meet and longer sums have room: V. Venda prints from 100 to 118, its total from 96 to 118.
      TElemento& tt = totais.Texto(QString::fromLatin1(kTotaisGanho[total++]), QRectF(xValor - 4, 0, c.wValor + 4, 5),
                                   QString(), true);
      tt.Alinhamento = direita;
      tt.Fonte.setPointSize(7);
    }
    x += largura + 0.5;
  }
  // Reaches only labels that already exist, so it has to follow the loop that creates them.
  for (auto& e : d.Elementos) e->Fonte.setPointSize(7);
  d.AntesDeImprimir = [this](TBanda& b) { DetailBand1BeforePrint(b); };
  totais.AntesDeImprimir = [this](TBanda& b) { ChildBand3BeforePrint(b); };
}

// Fills the row from the current record and adds its amounts to the totals, so it must run once
// per item between two starts. An item of 3 x 10 with surcharge 1.5, discount 3 and unit cost 4
// has gross value 30, real value 28.5 and CMV 12; with 2.85 of tax and 2.85 of commission, MC is
// 28.5 - 12 - 2.85 - 2.85 = 10.80, which is 37.89% of 28.5.
void TrptGanhoPorVenda::DetailBand1BeforePrint(TBanda& b) {
  const auto valor = [this](const char* c) { return QuickRep.Valor(QString::fromLatin1(c)); };
  const auto moeda = [&](const char* c) { return MoedaDoBanco(valor(c)); };
  // A name without an element is passed over silently, so a label renamed in kColunasGanho alone
  // would just print empty.
  const auto texto = [&b](const char* nome, const QString& t) {
    if (TElemento* e = b.Elemento(QString::fromLatin1(nome))) e->Texto = t;
  };
  RelatoriosVendas::TItemGanho i;
  i.Q = moeda("qtde");
  i.VU = moeda("valUn");
  i.VA = moeda("vAcrescimo");
  i.VDE = moeda("vDesconto");
  i.CA = moeda("vAquisicao");
  i.VR = moeda("vtotal");
  i.TV = moeda("totalVenda");
  i.COM = moeda("comissao");
  i.PI = moeda("pImpVenda");
  const RelatoriosVendas::TGanhoItem g = RelatoriosVendas::CalcularGanho(i);
  using RelatoriosVendas::TextoPercentual;
  using RelatoriosVendas::TextoValor;
  // The sale's code, its seller and product are names, kept as text.
  const auto nome = [&b](const char* n, const QString& t) {
    if (TElemento* e = b.Elemento(QString::fromLatin1(n))) e->DefinirTexto(t);
  };
  texto("qrlData", valor("dtVenda").toDate().toString(QStringLiteral("dd/MM/yyyy")));
  nome("qrlIdVenda", PreencherEsquerda(valor("idVenda").toString(), QStringLiteral("0"), 10));
  nome("qrlVendedor", valor("vendedor").toString());
  nome("qrlProduto", PreencherEsquerda(valor("idProduto").toString(), QStringLiteral("0"), 10) + QStringLiteral(" - ") +
                         valor("nome").toString());
  // Gross and real value show three decimals (30,000$); the other amounts take the default two
  // (1,50$).
  texto("qrlvVenda", TextoValor(g.Bruto, 3));
  texto("qrlpAcrescimo", TextoPercentual(g.pAcrescimo));
  texto("qrlvAcrescimo", TextoValor(i.VA));
  texto("qrlpDesconto", TextoPercentual(g.pDesconto));
  texto("qrlvDesconto", TextoValor(i.VDE));
  texto("qrlvVD", TextoValor(i.VR, 3));
  texto("qrlpCMV", TextoPercentual(g.pCMV));
  texto("qrlvCMV", TextoValor(g.CMV));
  // The tax rate is printed as read from the row; the other shares come from CalcularGanho.
  texto("qrlpImpostos", i.PI.ToString(2) + u'%');
  texto("qrlvImpostos", TextoValor(g.Impostos));
  texto("qrlpComissao", TextoPercentual(g.pComissao));
  texto("qrlvComissao", TextoValor(g.Comissao));
  texto("qrlpMC", TextoPercentual(g.pMC));
  texto("qrlvMC", TextoValor(g.MC));
  // The amounts themselves are summed, not their printed texts, and shares are not totalled.
  ttVenda += g.Bruto;
  ttAcescrimo += i.VA;
  ttDesconto += i.VDE;
  ttVD += i.VR;
  ttCMV += g.CMV;
  ttImpostos += g.Impostos;
  ttComissao += g.Comissao;
  ttMC += g.MC;
  b.Cor = gZebrado ? kCinzaGanho : QColor(Qt::white);
  gZebrado = !gZebrado;
}

void TrptGanhoPorVenda::ChildBand3BeforePrint(TBanda& b) {
  // Same order as kTotaisGanho, because the loop pairs name and sum by index.
  const Currency totais[] = {ttVenda, ttAcescrimo, ttDesconto, ttVD, ttCMV, ttImpostos, ttComissao, ttMC};
  for (size_t i = 0; i < std::size(kTotaisGanho); ++i)
    if (TElemento* e = b.Elemento(QString::fromLatin1(kTotaisGanho[i]))) e->Texto = totais[i].ToString(2);
}

void TrptGanhoPorVenda::BtnPrintClick() {
  RelatoriosVendas::TFiltroGanhoPorVenda f;
  // A sale number wins over the controls: only IdVenda is set, and period, seller and status keep
  // the filter's defaults.
  if (!IdVenda.trimmed().isEmpty()) {
    f.IdVenda = IdVenda.trimmed().toLongLong();
    SetFiltro(QStringLiteral("Venda: ") + PreencherEsquerda(IdVenda.trimmed(), QStringLiteral("0"), 10));
  } else {
    f.Inicio = Momento(Periodo.dpInicio, Periodo.tpInicio);
    f.Fim = Momento(Periodo.dpFim, Periodo.tpFim);
    if (cbVendedor->currentIndex() > 0) f.IdVendedor = CodigoEntreColchetes(cbVendedor->currentText()).toLongLong();
    const int situacao = rgSituacao->ItemIndex();
    if (situacao == 0) f.Status = QStringLiteral("A");
    if (situacao == 1) f.Status = QStringLiteral("F");
    SetFiltro(QStringLiteral("Periodo de ") + f.Inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
              QStringLiteral(" a ") + f.Fim.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
              QStringLiteral(" Vendedor: ") +
              (cbVendedor->currentIndex() > 0 ? DescricaoDoItem(cbVendedor->currentText(), 0) : QStringLiteral("Todos")));
  }
  QSqlDatabase c = fConexao;
  // The connection handle and the filter are captured by value, so the query reads neither the
  // controls nor the window's members.
  ImprimirRelatorio([c, f] { return RelatoriosVendas::GanhoPorVenda(c, f); });
}
