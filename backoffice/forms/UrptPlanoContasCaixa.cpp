/*
 * Holds two period reports on the cash accounts. The first prints accounts and, if asked, their
 * entries through a single detail band that a hook rearranges for each row according to the row's
 * "Linha" field. The second is an ordinary grouped list with a subtotal per group and a grand
 * total. In both, the constructor builds the panel and the bands, and BtnPrintClick reads the
 * controls into local values that a data function carries to the query.
 */
#include "backoffice/forms/UrptPlanoContasCaixa.h"

#include "backoffice/forms/URelatoriosFinanceirosComum.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace rfc = RelatoriosFinanceirosForms;

namespace {
const QString kFormatoMomentoPlano = QStringLiteral("dd/MM/yyyy hh:mm:ss");
}  // namespace

TrptPlanoContasCaixa::TrptPlanoContasCaixa(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Relatório do Plano de contas do Caixa"));
  rfc::AdicionarPeriodo(*this, dpInicio, tpInicio, dpFim, tpFim);
  rfc::AdicionarLinha(*this, QStringLiteral("Conta"),
                      rfc::LinhaPesquisa(QStringLiteral("edtContas"), QStringLiteral("Todos"), QStringLiteral("BitBtn1"),
                                         edtContas, BitBtn1));
  // The order of the choices matters: BtnPrintClick takes index 1 as the detailed form.
  rgAgrupamento = new TRadioGrupo(QStringLiteral("Agrupamento"), {QStringLiteral("Simples"), QStringLiteral("Detalhado")},
                                  0, nullptr);
  rgAgrupamento->setObjectName(QStringLiteral("rgAgrupamento"));
  AdicionarFiltro(QString(), rgAgrupamento);
  // The index is cast straight to TTipoPlanoContas, so these choices must stay in the order of
  // that enumeration.
  rgTipo = new TRadioGrupo(QStringLiteral("Tipo"),
                           {QStringLiteral("Todos"), QStringLiteral("Crédito"), QStringLiteral("Débito")}, 0, nullptr);
  rgTipo->setObjectName(QStringLiteral("rgTipo"));
  AdicionarFiltro(QString(), rgTipo);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  // Connected after rgTipo has been created, because the handler uses it without a check.
  connect(edtContas, &QLineEdit::textChanged, this, [this] { edtContasChange(); });

  SetTitulo(QStringLiteral("Relatório do Plano de contas do Caixa"));
  TBanda& det = QuickRep.Detalhe();
  det.Nome = QStringLiteral("DetailBand1");
  // The account elements and the entry elements occupy the same strip of the band; the hook below
  // shows one set and hides the other.
  TElemento& conta = det.Texto(QStringLiteral("QREContaCaixa"), QRectF(0, 0, 150, 5), QString());
  TElemento& total = det.Campo(QStringLiteral("total"), QRectF(150, 0, 40, 5), rfc::kMascaraReal,
                               Qt::AlignRight | Qt::AlignVCenter);
  total.Nome = QStringLiteral("QRDBTTotal");
  TElemento& data = det.Campo(QStringLiteral("dtLancamento"), QRectF(10, 0, 34, 5));
  TElemento& hist = det.Campo(QStringLiteral("historico"), QRectF(45, 0, 110, 5));
  TElemento& valor = det.Campo(QStringLiteral("valor"), QRectF(150, 0, 40, 5), rfc::kMascaraReal,
                               Qt::AlignRight | Qt::AlignVCenter);
  // One band serves the accounts and, under them, their entries.
  det.AntesDeImprimir = [this, &conta, &total, &data, &hist, &valor](TBanda& b) {
    // "L" marks an entry, and other values are treated as an account. Visibility is set in both
    // directions on every row, since the same elements are reused and would otherwise keep the
    // state of the previous row.
    const bool lancamento = QuickRep.Valor(QStringLiteral("Linha")).toString() == u"L";
    for (TElemento* e : {&conta, &total}) e->Visivel = !lancamento;
    for (TElemento* e : {&data, &hist, &valor}) e->Visivel = lancamento;
    if (lancamento) {
      b.Altura = 5;
    } else {
      const QString cod = QuickRep.Valor(QStringLiteral("codContasCaixa")).toString();
      conta.Texto = cod + QStringLiteral(" - ") + QuickRep.Valor(QStringLiteral("descricao")).toString();
      // Rows of type "S" are printed bold. Passing the flag, instead of only switching bold on,
      // turns it off again for the next account.
      const bool soma = QuickRep.Valor(QStringLiteral("tipo")).toString() == u"S";
      conta.Fonte.setBold(soma);
      total.Fonte.setBold(soma);
      // A code of at most two characters is a top-level account and gets a blank strip above it:
      // the band doubles to 10.6 and the texts move down by 5.3. So "01" prints at 5.3 in a band
      // of 10.6, while "01.02" prints at 0 in a band of 5.3.
      const bool topo = cod.size() <= 2;
      b.Altura = topo ? 10.6 : 5.3;
      const double y = topo ? 5.3 : 0;
      conta.Area.moveTop(y);
      total.Area.moveTop(y);
    }
    // White has to be set explicitly, as the band keeps the colour of the row before. Accounts and
    // entries share the one alternation.
    b.Cor = gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    gZebrado = !gZebrado;
  };
  rfc::AoIniciar(QuickRep, [this] { gZebrado = false; });
  FormCreate();
}

void TrptPlanoContasCaixa::BitBtn1Click() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar do Plano de Contas"),
                     ConsultasFinanceiras::PlanoContasCaixa(), l))
    return;
  // The code is stored before setText, which sets off edtContasChange at once; the query uses this
  // code, not the description shown.
  CodContaPlanoSelecionada = l.value(QStringLiteral("codContasCaixa")).toString();
  edtContas->setText(l.value(QStringLiteral("descricao")).toString());
}

void TrptPlanoContasCaixa::edtContasChange() {
  if (edtContas->text().isEmpty()) return;
  rgTipo->SetItemIndex(0);
  rgTipo->setEnabled(false);
}

void TrptPlanoContasCaixa::BtnPrintClick() {
  TFiltroPlanoContas f;
  f.Inicio = Momento(dpInicio, tpInicio);
  f.Fim = Momento(dpFim, tpFim);
  if (edtContas->text() != u"Todos") f.Conta = CodContaPlanoSelecionada;
  f.Tipo = static_cast<TTipoPlanoContas>(std::max(0, rgTipo->ItemIndex()));
  f.Detalhado = rgAgrupamento->ItemIndex() == 1;
  ImprimirRelatorio([this, f] { return fRelatorios.PlanoContas(f); });
}

// ---------------------------------------------------------------- account details

TrptDetalhesdaConta::TrptDetalhesdaConta(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Detalhes da Conta"));
  rfc::AdicionarPeriodo(*this, dpInicio, tpInicio, dpFim, tpFim);

  SetTitulo(QStringLiteral("Detalhes da Conta"));
  // Groups by "nome", which is printed bold above the column titles of its group.
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("nome"), 5, 5);
  grupo.Nome = QStringLiteral("QRGroup1");
  grupo.Campo(QStringLiteral("nome"), QRectF(0, 0, 190, 5)).Fonte.setBold(true);
  TBanda& titulos = grupo.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  URelatorioBase::AdicionarColunas(titulos, det,
                                   {{QString(), QStringLiteral("Conta"), QStringLiteral("idConta"), 0, 20},
                                    {QString(), QStringLiteral("Cliente"), QStringLiteral("razaoSocial"), 22, 80},
                                    {QString(), QStringLiteral("Dt. Venc."), QStringLiteral("dtVencimento"), 104, 20},
                                    {QString(), QStringLiteral("Dt. Baixa"), QStringLiteral("dtBaixa"), 126, 34},
                                    {QString(), QStringLiteral("Valor"), QStringLiteral("vTotal"), 162, 28,
                                     QStringLiteral("R$#,####0.00")}});
  Zebrar(det, gZebrado);
  rfc::AoIniciar(QuickRep, [this] { gZebrado = false; });
  // Footer and summary sum the same field with the same mask; the band they stand in makes the one
  // a subtotal and the other the grand total. Both sit at 162 with width 28, under the value
  // column, and must move with it.
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.LinhaAcima = true;
  rfc::Rotulo(rodape, QStringLiteral("Qtde."), 0, 0, 14, 5);
  rodape.Adicionar(TTipoElemento::teContagem, QRectF(15, 0, 20, 5));
  rfc::Rotulo(rodape, QStringLiteral("Sub. Total:"), 120, 0, 40, 5).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  rodape.Soma(QStringLiteral("vTotal"), QRectF(162, 0, 28, 5), QStringLiteral("R$#,####0.00")).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  TBanda& sum = QuickRep.Sumario();
  sum.Altura = 6;
  sum.LinhaAcima = true;
  rfc::Rotulo(sum, QStringLiteral("TOTAL:"), 120, 0.5, 40, 5).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  sum.Soma(QStringLiteral("vTotal"), QRectF(162, 0.5, 28, 5), QStringLiteral("R$#,####0.00")).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  FormCreate();
}

// The two moments are read once and used for both the filter line and the query, so the printed
// period is the one that was asked for.
void TrptDetalhesdaConta::BtnPrintClick() {
  const QDateTime inicio = Momento(dpInicio, tpInicio), fim = Momento(dpFim, tpFim);
  SetFiltro(QStringLiteral("Detalhes das Contas do período de ") + inicio.toString(kFormatoMomentoPlano) +
            QStringLiteral(" a ") + fim.toString(kFormatoMomentoPlano));
  ImprimirRelatorio([this, inicio, fim] { return fRelatorios.DetalhesConta(inicio, fim); });
}
