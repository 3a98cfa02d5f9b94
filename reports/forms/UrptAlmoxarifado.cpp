/*
 * Lays out and prints the stockroom issues grouped by sector. The constructor builds the filters
 * and the bands of QuickRep and attaches the handlers that add up fTotalSetor; BtnPrintClick later
 * reads the filters and passes ImprimirRelatorio a function that fetches the rows. The sector
 * total lives in that one member, raised by each detail line and cleared by each group footer, so
 * the bands depend on being printed in that order.
 */
#include "reports/forms/UrptAlmoxarifado.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TrptAlmoxarifado::TrptAlmoxarifado(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setObjectName(QStringLiteral("rptAlmoxarifado"));
  setWindowTitle(QStringLiteral("Saída por Setor"));
  EmbrulharErros = false;
  AdicionarFiltro(QStringLiteral("Período:"), LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  edtSetor = AdicionarPesquisa(QStringLiteral("Setor:"), QStringLiteral("edtSetor"), QStringLiteral("BitBtn1"), BitBtn1);
  edtSetor->setEnabled(false);
  // The leading :: reaches the free function; without it the name would mean this member, and the
  // call would go back into itself.
  EscolherSetor = [this](QVariantMap& l) { return ::EscolherSetor(this, fConexao, l); };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });

  SetTitulo(QStringLiteral("Saída por Setor"));
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("Setor"), 6, 6);
  grupo.Campo(QStringLiteral("Setor"), QRectF(0, 0, 120, 6)).Fonte.setBold(true);
  TBanda& titulos = grupo.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 5;
  using URelatorioBase::TColunaRelatorio;
  URelatorioBase::AdicionarColunas(
      titulos, d,
      {TColunaRelatorio({}, QStringLiteral("Data"), QStringLiteral("dtResposta"), 0, 20),
       TColunaRelatorio({}, QStringLiteral("Solicitante"), QStringLiteral("Solicitante"), 21, 34),
       TColunaRelatorio({}, QStringLiteral("Produto"), QStringLiteral("Produto"), 56, 71),
       TColunaRelatorio({}, QStringLiteral("Qtde."), QStringLiteral("Qtde"), 128, 18, kMascaraNumero),
       TColunaRelatorio({}, QStringLiteral("V. Uni."), QStringLiteral("valCompra"), 147, 20, QStringLiteral("#,###0.000")),
       TColunaRelatorio({}, QStringLiteral("Sub. Total"), QStringLiteral("SubTotal"), 168, 22, QStringLiteral("0.######"))});
  // A long name is drawn smaller, never into the quantity beside it.
  for (const char* c : {"Solicitante", "Produto"}) d.Elemento(QString::fromLatin1(c))->Encolher = true;
  Zebrar(d, gZebrado);
  auto zebra = std::move(d.AntesDeImprimir);
  // A band holds one AntesDeImprimir, so the handler found there after Zebrar is kept and called
  // from the new one; plain assignment would lose it.
  d.AntesDeImprimir = [this, zebra](TBanda& b) {
    fTotalSetor += Currency::FromDoubleHalfEven(QuickRep.Valor(QStringLiteral("SubTotal")).toDouble());
    if (zebra) zebra(b);
  };
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.Nome = QStringLiteral("QRBand1");
  rodape.LinhaAcima = true;
  rodape.Texto(QString(), QRectF(130, 0, 20, 6), QStringLiteral("TOTAL:"), true);
  rodape.Texto(QStringLiteral("lblTotalGrupo"), QRectF(150, 0, 40, 6), QString(), true).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  // The total is written before it is cleared: lines of 10.50 and 4.25 give 14.75, and the next
  // sector starts from zero.
  rodape.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("lblTotalGrupo"))->Texto =
        QStringLiteral("R$") + FormatarMascara(fTotalSetor.ToDouble(), QStringLiteral("0.00"));
    fTotalSetor = Currency();
  };
  rodape.Filho(4);
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(120, 0, 30, 6), QStringLiteral("TOTAL GERAL:"), true);
  // The grand total is summed from SubTotal by the band itself, since fTotalSetor is back at zero
  // after each sector.
  TElemento& geral = s.Soma(QStringLiteral("SubTotal"), QRectF(150, 0, 40, 6), QStringLiteral("R$#,####0.00"));
  geral.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  geral.Fonte.setBold(true);
  FormCreate();
}

// Cancelling the list returns early, so the earlier code and name stay together.
void TrptAlmoxarifado::BitBtn1Click() {
  QVariantMap l;
  if (!EscolherSetor(l)) return;
  idSetor = l.value(QStringLiteral("ID")).toLongLong();
  edtSetor->setText(l.value(QStringLiteral("Nome")).toString());
}

void TrptAlmoxarifado::BtnPrintClick() {
  const QDate inicio = dtpInicio->date(), fim = dtpFim->date();
  const qint64 setor = edtSetor->text() == QLatin1String("Todos") ? 0 : idSetor;
  SetFiltro(QStringLiteral("Periodo de:") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
            fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(":"));
  // Clears what an earlier print may have left before its footer ran.
  fTotalSetor = Currency();
  ImprimirRelatorio([this, inicio, fim, setor] { return fRelatorios.SaidaPorSetor(inicio, fim, setor); });
}
