/*
 * Prints the cash-book entries of one account in a period, followed by distance, cost and cost per
 * kilometre. BitBtn1Click stores the account picked as text in edtContas; BtnPrintClick stops with
 * a message while that is empty, then takes the code out of the text and passes a query function
 * to ImprimirRelatorio. The rows returned fill the detail band, and the summary band works out its
 * three figures from the report's data.
 */
#include "reports/forms/UrptCustoVeiculo.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
const QString kMascaraCustoVeiculo = QStringLiteral("R$ 0.00#,##");
}

TrptCustoVeiculo::TrptCustoVeiculo(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Custo por Veículo"));
  edtContas = AdicionarPesquisa(QStringLiteral("Selecione o Plano de Contas do Veículo"), QStringLiteral("edtContas"),
                                QStringLiteral("BitBtn1"), BitBtn1);
  // The box starts empty because BtnPrintClick takes an empty text to mean that no account was
  // chosen. Being disabled, it cannot receive typed text that has no code in it.
  edtContas->clear();
  edtContas->setEnabled(false);
  Periodo = CriarPeriodo(nullptr);
  AdicionarFiltro(QStringLiteral("Período de "), Periodo.Painel);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });

  SetTitulo(QStringLiteral("Custo por Veículo"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  URelatorioBase::AdicionarColunas(
      titulos, det,
      {{QString(), QStringLiteral("ID"), QStringLiteral("idLivroCaixa"), 0, 15},
       {QString(), QStringLiteral("Dt. Lança."), QStringLiteral("dtLancamento"), 16, 34},
       {QString(), QStringLiteral("Histórico"), QStringLiteral("historico"), 51, 90},
       {QString(), QStringLiteral("Leitura"), QStringLiteral("leitura"), 142, 22, QStringLiteral("#,##0.###")},
       {QString(), QStringLiteral("Valor"), QStringLiteral("valor"), 165, 25, kMascaraNumero}});
  Zebrar(det, gZebrado);
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  s.Texto(QString(), QRectF(0, 0, 20, 6), QStringLiteral("Total KM"), true);
  // The three results start blank and are found again by name in AntesDeImprimir below, so the
  // names must match in both places. The last box ends at 190 (147 + 43), level with the Valor
  // column (165 + 25).
  s.Texto(QStringLiteral("qrlTotalKm"), QRectF(21, 0, 30, 6), QString()).Alinhamento = direita;
  s.Texto(QString(), QRectF(60, 0, 24, 6), QStringLiteral("Total Custo"), true);
  s.Texto(QStringLiteral("qrlTotalCusto"), QRectF(85, 0, 32, 6), QString()).Alinhamento = direita;
  s.Texto(QString(), QRectF(126, 0, 20, 6), QStringLiteral("Custo/KM"), true);
  s.Texto(QStringLiteral("qrlCustoKm"), QRectF(147, 0, 43, 6), QString()).Alinhamento = direita;
  // Takes the totals from the whole data set at once, just before the summary prints. Nothing is
  // added up row by row, so there is no counter to reset between prints.
  s.AntesDeImprimir = [this](TBanda& b) {
    const TTotaisCustoVeiculo t = TotaisCustoVeiculo(QuickRep.Dados);
    b.Elemento(QStringLiteral("qrlTotalKm"))->Texto = FormatarMascara(t.Km, QStringLiteral("#,##0.###"));
    b.Elemento(QStringLiteral("qrlTotalCusto"))->Texto = FormatarMascara(t.Custo.ToDouble(), kMascaraCustoVeiculo);
    b.Elemento(QStringLiteral("qrlCustoKm"))->Texto = FormatarMascara(t.CustoPorKm, kMascaraCustoVeiculo);
  };
  FormCreate();
}

void TrptCustoVeiculo::BitBtn1Click() {
  ProdutosComum::TConsultaAuxiliar q;
  q.Caption = QStringLiteral("Lista auxiliar do Plano de Contas");
  // COALESCE keeps accounts whose tipo is NULL: comparing NULL with "S" gives NULL, and WHERE
  // would drop the row. The two column aliases are also the keys read from l below, so they must
  // be changed in both places.
  q.SQL << QStringLiteral("SELECT codContasCaixa AS \"Cod. Contas Caixa\", descricao AS \"Descrição\" FROM contas_caixa")
        << QStringLiteral("WHERE COALESCE(tipo, \"\") <> \"S\" AND tipoLancamento = \"D\"")
        << QStringLiteral("  AND (codContasCaixa LIKE \"%%\" OR descricao LIKE \"%%\")")
        << QStringLiteral("ORDER BY codContasCaixa");
  QVariantMap l;
  if (!ProdutosComum::Escolher(this, fConexao, q, l)) return;
  edtContas->setText(ItemEscolhido(l, QStringLiteral("Cod. Contas Caixa"), QStringLiteral("Descrição")));
}

void TrptCustoVeiculo::BtnPrintClick() {
  if (edtContas->text().isEmpty()) {
    Mensagem(QStringLiteral("Selecione o Plano de Contas do Veículo"), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // The code stays text and is not turned into a number, so a code with dots or leading zeros
  // reaches the query unchanged.
  const QString conta = CodigoEntreColchetes(edtContas->text());
  const QDateTime inicio = Momento(Periodo.dpInicio, Periodo.tpInicio), fim = Momento(Periodo.dpFim, Periodo.tpFim);
  SetFiltro(QStringLiteral("Custo por Veículo do período de ") + MomentoFiltro(inicio) + QStringLiteral(" a ") +
            MomentoFiltro(fim) + QStringLiteral(" - ") + edtContas->text());
  // The account and the two moments are copied into the function, but fRelatorios is reached
  // through this, so the form must still exist when it runs.
  ImprimirRelatorio([this, conta, inicio, fim] { return fRelatorios.CustoVeiculo(conta, inicio, fim); });
}
