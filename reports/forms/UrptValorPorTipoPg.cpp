/*
 * Lays out a landscape report with one line per payment type and a summary of explanations with a
 * total beside them. The totals are not queried: they build up in Totais while the detail lines
 * print. The order is therefore fixed: the start hook clears Totais, the detail hook adds a row,
 * and the summary hook writes the result into its text elements.
 */
#include "reports/forms/UrptValorPorTipoPg.h"

#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "reports/URelatorioBase.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QTimeEdit>

namespace {
// Counts from one: index 0 gives QRTotal1. The constructor names the elements with it and the
// summary hook finds them by the same name.
QString NomeTotal(int i) { return QStringLiteral("QRTotal") + QString::number(i + 1); }
}  // namespace

TrptValorPorTipoPg::TrptValorPorTipoPg(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Valor por forma de pagamento"));
  Periodo = CriarPeriodo(PanelForm);
  AdicionarFiltro(QStringLiteral("Período de "), Periodo.Painel);

  SetPaisagem();
  SetTitulo(QStringLiteral("Valores por forma de pagamento"));
  TBanda& grupo = QuickRep.BandaTitulo().Filho(4.5);
  // Spans the two columns under it: Entrada starts at 104 and Parcelas ends at 146 + 40 = 186,
  // which is 104 + 82.
  grupo.Texto(QStringLiteral("QRLabelAPrazo"), QRectF(104, 0, 82, 4.5), QStringLiteral("Vendas à Prazo"), true)
      .Alinhamento = Qt::AlignCenter;
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Altura = 4.5;
  const std::vector<URelatorioBase::TColunaRelatorio> colunas = {
      {QString(), QStringLiteral("Forma"), QStringLiteral("descricao"), 2, 58},
      {QString(), QStringLiteral("Vendas à Vista"), QStringLiteral("Avista"), 62, 40, kMascaraValor},
      {QString(), QStringLiteral("Entrada"), QStringLiteral("Entrada"), 104, 40, kMascaraValor},
      {QString(), QStringLiteral("Parcelas"), QStringLiteral("Parcela"), 146, 40, kMascaraValor},
      {QString(), QStringLiteral("Val. Recebido"), QStringLiteral("vRecebido"), 188, 42, kMascaraValor},
      {QString(), QStringLiteral("Val. Em Aberto"), QStringLiteral("vEmAberto"), 232, 43, kMascaraValor},
  };
  URelatorioBase::AdicionarColunas(titulos, d, colunas);
  // Printing a line is also what adds it to the totals. The colour is set before the flag flips,
  // so the first line is white and the second grey.
  d.AntesDeImprimir = [this](TBanda& b) {
    AnalisesVendas::SomarTipoPg(Totais, [this](const QString& c) { return QuickRep.Valor(c); });
    b.Cor = gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    gZebrado = !gZebrado;
  };

  TBanda& s = QuickRep.Sumario();
  s.LinhaAcima = true;
  s.LinhaAbaixo = true;
  const QStringList explicacao = AnalisesVendas::LinhasExplicacaoTipoPg();
  // Starts with height 0 because the real height depends on the font, which is set just below and
  // measured after that.
  TElemento& memo = s.Adicionar(TTipoElemento::teMemo, QRectF(2, 1, 200, 0));
  memo.Nome = QStringLiteral("QRMemo1");
  memo.Linhas = explicacao;
  memo.Fonte.setPointSize(8);
  const double linhaMM = AlturaLinhaMemo(memo.Fonte);
  memo.Area.setHeight(linhaMM * explicacao.size());
  s.Altura = linhaMM * explicacao.size() + 2;
  for (int i = 0; i < explicacao.size(); ++i) {
    // Shares the memo's top of 1 and its line height, so total i stands level with explanation i;
    // 232 and 43 repeat the position of the last column.
    TElemento& t = s.Texto(NomeTotal(i), QRectF(232, 1 + i * linhaMM, 43, linhaMM), QString());
    t.Fonte.setPointSize(8);
    t.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  }
  s.AntesDeImprimir = [this](TBanda& b) {
    const std::vector<Currency> v = AnalisesVendas::ValoresTotaisTipoPg(Totais);
    for (size_t i = 0; i < v.size(); ++i)
      if (TElemento* e = b.Elemento(NomeTotal(int(i))))
        e->Texto = TCurrencyHelper::ToStrF(v[i], TFloatFormat::ffCurrency, 2);
  };
  const auto base = QuickRep.AntesDeIniciar;
  // Replaces the hook but still runs the earlier one first. The reset makes a second print in the
  // same window start afresh: after three lines gZebrado is left true, so the next print would
  // otherwise open with a grey line and add to the old totals.
  QuickRep.AntesDeIniciar = [this, base](TRelatorio& r) {
    if (base) base(r);
    Totais = {};
    gZebrado = false;
  };
  FormCreate();
}

void TrptValorPorTipoPg::BtnPrintClick() {
  const QDateTime inicio = Momento(Periodo.dpInicio, Periodo.tpInicio);
  const QDateTime fim = Momento(Periodo.dpFim, Periodo.tpFim);
  SetFiltro(QStringLiteral("Periodo de ") + MomentoFiltro(inicio) + QStringLiteral(" a ") +
            MomentoFiltro(fim));
  QSqlDatabase c = fConexao;
  // The period is captured by copy, so the rows match the filter line just written.
  ImprimirRelatorio([c, inicio, fim] { return AnalisesVendas::ValoresPorTipoPg(c, inicio, fim); });
}
