/*
 * Builds the landscape bonus report and feeds it from two queries over one filter. The constructor
 * lays out the group, its captions, the detail columns and the summary memo; BtnPrintClick turns
 * the period and the chosen beneficiary into the filter and its printed text. The summary rows are
 * kept in fResumo, which the summary band reads when it prints, so they must be loaded before the
 * pages are prepared.
 */
#include "reports/forms/uRptBonificacao.h"

#include "reports/URelatorioBase.h"
#include "reports/URelatoriosVendas.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TrptBonificacao::TrptBonificacao(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptBonificacao"));
  setWindowTitle(QStringLiteral("Relatório de bonificação"));
  edtBeneficiario = AdicionarPesquisa(QStringLiteral("Beneficiário"), QStringLiteral("edtBeneficiario"),
                                      QStringLiteral("BitBtn1"), BitBtn1);
  edtBeneficiario->setFocusPolicy(Qt::NoFocus);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  Periodo = CriarPeriodo(PanelForm);
  AdicionarFiltro(QStringLiteral("Período de"), Periodo.Painel);

  QuickRep.MargemEsquerda = 7;
  QuickRep.MargemDireita = 7;
  SetTitulo(QStringLiteral("Relatório de Bonificação"));
  // Comes after the margins and the title, because the page header and title band are laid out
  // afresh here.
  SetPaisagem();
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("nomeRT"), 6, 2);
  grupo.Nome = QStringLiteral("QRGroup1");
  grupo.Campo(QStringLiteral("nomeRT"), QRectF(0, 0, 150, 6)).Fonte.setBold(true);
  TBanda& titulos = grupo.Filho(5);
  titulos.Nome = QStringLiteral("ChildBand1");
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 4.5;
  // The two numbers of a column are its start and width: Vendedor runs from 19 to 74 and Valor
  // starts at 75. Neighbours keep a gap of 1 or 2, and the last column ends at 254 + 25 = 279.
  URelatorioBase::AdicionarColunas(
      titulos, d,
      {{QString(), QStringLiteral("Venda"), QStringLiteral("idVenda"), 0, 18},
       {QString(), QStringLiteral("Vendedor"), QStringLiteral("razaoSocial"), 19, 55},
       {QString(), QStringLiteral("Valor"), QStringLiteral("vTotal"), 75, 22, QStringLiteral("#,##0.00")},
       {QString(), QStringLiteral("Plano de venda"), QStringLiteral("planoVenda"), 99, 40},
       {QString(), QStringLiteral("status"), QStringLiteral("status"), 140, 22},
       {QString(), QStringLiteral("Cliente"), QStringLiteral("cliente"), 163, 66},
       {QString(), QStringLiteral("Comissão"), QStringLiteral("comissao"), 230, 22, QStringLiteral("0.000$")},
       {QString(), QStringLiteral("Data"), QStringLiteral("dtVenda"), 254, 25}});
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.Nome = QStringLiteral("QRBand1");
  rodape.LinhaAcima = true;
  TBanda& s = QuickRep.Sumario();
  s.Nome = QStringLiteral("SummaryBand1");
  s.Altura = 6;
  TElemento& memo = s.Memo(QStringLiteral("qrmSummary"), QRectF(0, 1, 160, 5), {});
  memo.Fonte = QFont(QStringLiteral("Courier New"), 9);
  // The beneficiary, the sales and the bonus of each line in their columns.
  s.AntesDeImprimir = [this](TBanda& b) {
    if (TElemento* e = b.Elemento(QStringLiteral("qrmSummary")))
      e->DefinirLinhasEmColunas(RelatoriosVendas::LinhasResumoBonificacao(fResumo));
  };
  FormCreate();
}

void TrptBonificacao::BitBtn1Click() {
  QVariantMap l;
  // Leaving the choice without a beneficiary keeps the earlier id and name, which must change
  // together: the id filters, the name is only printed.
  if (!EscolherBeneficiario(this, fConexao, l)) return;
  sIdBeneficiario = l.value(QStringLiteral("Id. Pessoa")).toString();
  edtBeneficiario->setText(l.value(QStringLiteral("Razão Social")).toString());
}

void TrptBonificacao::BtnPrintClick() {
  RelatoriosVendas::TFiltroBonificacao f;
  f.Inicio = Momento(Periodo.dpInicio, Periodo.tpInicio);
  f.Fim = Momento(Periodo.dpFim, Periodo.tpFim);
  QString filtro;
  if (!sIdBeneficiario.isEmpty()) {
    f.IdBeneficiario = sIdBeneficiario.toLongLong();
    filtro = QStringLiteral("Beneficiario: ") + edtBeneficiario->text();
  }
  // Without a beneficiary the text begins with the blank before "Periodo de: ".
  SetFiltro(filtro + QStringLiteral(" Periodo de: ") + f.Inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
            QStringLiteral(" a ") + f.Fim.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
  QSqlDatabase c = fConexao;
  // The function captures the filter by value, so listing and summary use the same period and
  // beneficiary. fResumo is filled before the listing is returned, hence before any page is
  // prepared.
  ImprimirRelatorio([this, c, f] {
    fResumo = RelatoriosVendas::ResumoBonificacao(c, f);
    return RelatoriosVendas::Bonificacao(c, f);
  });
}
