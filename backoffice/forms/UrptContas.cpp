/*
 * Builds and prints one list of accounts whose titles, visible filters and query arguments follow
 * from the type and the settled flag given at construction. The constructor lays out the filter
 * panel first and the report bands after it, with columns bound to the data by field name. The
 * lookup buttons write the choice into the filter boxes, and BtnPrintClick reads the codes back
 * out of that text; the person is the exception, with its ID kept apart in idOrigem. Printing
 * gathers the panel into a TFiltroContas and hands ImprimirRelatorio a function that fetches the
 * accounts with it.
 */
#include "backoffice/forms/UrptContas.h"

#include "backoffice/forms/URelatoriosFinanceirosComum.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace rfc = RelatoriosFinanceirosForms;

// Exactly "C" gives receivables; any other tipo, a lower-case "c" or an empty string included, is
// stored as "D". The tests of fTipo further down can therefore treat "not C" as payables.
TrptContas::TrptContas(QSqlDatabase conexao, const QString& tipo, bool baixadas, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fTipo(tipo == u"C" ? QStringLiteral("C") : QStringLiteral("D")),
      fBaixadas(baixadas), fRelatorios(conexao) {
  const bool receber = fTipo == u"C";
  QString titulo, rotuloPago, rotuloTotalPago;
  if (receber) {
    titulo = baixadas ? QStringLiteral("Contas Recebidas") : QStringLiteral("Contas a Receber");
    rotuloPago = baixadas ? QStringLiteral("Val. Recebido") : QStringLiteral("Val. a Receber");
    rotuloTotalPago = baixadas ? QStringLiteral("Total Geral Recebido:") : QStringLiteral("Total Geral a Receber:");
  } else {
    titulo = baixadas ? QStringLiteral("Contas Pagas") : QStringLiteral("Contas a Pagar");
    rotuloPago = baixadas ? QStringLiteral("Val. Pago") : QStringLiteral("Val. a Pagar");
    rotuloTotalPago = baixadas ? QStringLiteral("Total Geral Pago:") : QStringLiteral("Total Geral a Pagar:");
  }
  setWindowTitle(titulo);

  // Fills the four period pointers, which are null until this call; the setEnabled calls further
  // down rely on it.
  rfc::AdicionarPeriodo(*this, dpInicio, tpInicio, dpFim, tpFim);
  const QString todos = QStringLiteral("[0] Todos");
  lblPessoa = rfc::AdicionarLinha(
      *this, receber ? QStringLiteral("Selecione o Cliente") : QStringLiteral("Selecione o Fornecedor"),
      rfc::LinhaPesquisa(QStringLiteral("edtPessoas"), QStringLiteral("Todos"), QStringLiteral("btnPessoa"), edtPessoas,
                         btnPessoa));
  QWidget* vendedor =
      rfc::LinhaPesquisa(QStringLiteral("edtVendedor"), todos, QStringLiteral("btnVendedor"), edtVendedor, btnVendedor);
  // The row's label is kept so that it can be hidden together with its box; hiding the box alone
  // would leave the caption standing in the panel. The route row does the same.
  QLabel* rotuloVendedor = rfc::AdicionarLinha(*this, QStringLiteral("Vendedor"), vendedor);
  rfc::AdicionarLinha(*this, QStringLiteral("Centro de Custo"),
                      rfc::LinhaPesquisa(QStringLiteral("edtCentroCusto"), todos, QStringLiteral("btnCentroCusto"),
                                         edtCentroCusto, btnCentroCusto));
  QWidget* rota = rfc::LinhaPesquisa(QStringLiteral("edtRota"), todos, QStringLiteral("btnRota"), edtRota, btnRota);
  QLabel* rotuloRota = rfc::AdicionarLinha(*this, QStringLiteral("Rota"), rota);
  rfc::AdicionarLinha(*this, QStringLiteral("Plano de Contas"),
                      rfc::LinhaPesquisa(QStringLiteral("edtContasCaixa"), todos, QStringLiteral("btnPlanoContas"),
                                         edtContasCaixa, btnPlanoContas));
  cbFormaPgto = new QComboBox;
  cbFormaPgto->setObjectName(QStringLiteral("cbFormaPgto"));
  AdicionarFiltro(QStringLiteral("Forma de Pagamento"), cbFormaPgto);
  cbMostrarVencidas = new QCheckBox(QStringLiteral("Mostrar Apenas Contas Vencidas"));
  cbMostrarVencidas->setObjectName(QStringLiteral("cbMostrarVencidas"));
  AdicionarFiltro(QString(), cbMostrarVencidas);
  // Seller and route apply to receivables; open accounts may be limited to the overdue ones.
  for (QWidget* w : {static_cast<QWidget*>(vendedor), static_cast<QWidget*>(rotuloVendedor), rota,
                     static_cast<QWidget*>(rotuloRota)})
    if (w) w->setVisible(receber);
  // Settled accounts have no overdue filter. BtnPrintClick tests fBaixadas as well, so the state
  // of the hidden box has no effect there.
  cbMostrarVencidas->setVisible(!baixadas);
  // The times of day can be edited just for settled accounts. For open ones the controls are
  // disabled but still go into Momento with the dates.
  tpInicio->setEnabled(baixadas);
  tpFim->setEnabled(baixadas);

  connect(cbMostrarVencidas, &QCheckBox::toggled, this, [this] { cbMostrarVencidasClick(); });
  // The lookup handlers work with the database connection and run inside FormBase::Protegido; the
  // checkbox handler above changes widgets only and is called directly.
  connect(btnPessoa, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnPessoaClick(); }); });
  connect(btnVendedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendedorClick(); }); });
  connect(btnCentroCusto, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnCentroCustoClick(); }); });
  connect(btnRota, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnRotaClick(); }); });
  connect(btnPlanoContas, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnPlanoContasClick(); }); });

  // The page: A4 landscape, column titles under the title band.
  SetPaisagem();
  SetTitulo(titulo);
  // A child band of the title band, so the column titles are printed beneath the title.
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.Nome = QStringLiteral("ChildBand3");
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Nome = QStringLiteral("DetailBand1");
  det.Altura = 4.5;
  const QString real = rfc::kMascaraReal;
  // The two numbers of an entry are its left edge and width, and they must be kept in step by
  // hand: the person column covers 34 to 90 and the next one starts at 91. The last column ends at
  // 232 + 45 = 277, so widening one column means taking the room from another. The field names
  // must match those of the data that Contas returns.
  URelatorioBase::AdicionarColunas(
      titulos, det,
      {{QString(), QStringLiteral("ID"), QStringLiteral("idConta"), 0, 14},
       {QString(), QStringLiteral("Dt. Venc."), QStringLiteral("dtVencimento"), 15, 18},
       {QStringLiteral("QRLPessoa"), receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"),
        QStringLiteral("Cliente"), 34, 56},
       {QString(), QStringLiteral("Parce."), QStringLiteral("Parcelas"), 91, 11},
       {QString(), QStringLiteral("Valor"), QStringLiteral("ValTotal"), 103, 24, real},
       {QString(), QStringLiteral("Dt. Pago"), QStringLiteral("dtPago"), 129, 31},
       {QStringLiteral("QRLabel10"), rotuloPago, QStringLiteral("Pago"), 160, 24, real, QStringLiteral("qrlPago")},
       {QString(), QStringLiteral("Multa/Juros"), QStringLiteral("MultaJuros"), 185, 22, real,
        QStringLiteral("qrlMultaJuros")},
       {QString(), QStringLiteral("Descontos"), QStringLiteral("Desconto"), 208, 22, real,
        QStringLiteral("qrlDesconto")},
       {QString(), QStringLiteral("Histórico"), QStringLiteral("historico"), 232, 45}});
  // Must come after AdicionarColunas, since it walks the elements which that call has put into the
  // band.
  for (auto& e : det.Elementos) e->Fonte.setPointSize(8);
  Zebrar(det, gZebrado);
  // Puts the stripe flag back at the start of a run, so the shading does not depend on how many
  // rows the previous run printed.
  rfc::AoIniciar(QuickRep, [this] { gZebrado = false; });

  TBanda& sum = QuickRep.Sumario();
  sum.Nome = QStringLiteral("SummaryBand1");
  sum.Altura = 24;
  sum.LinhaAcima = true;
  // Places summary row i: the label right-aligned from 150 to 220, the value from 222 to 267. Row
  // 4 starts at 1 + 4.5 * 4 = 19 and ends at 23.5, just inside the band height of 24, so a sixth
  // row needs a higher band.
  auto linha = [&](int i, const QString& rotulo, TElemento& valor, const QString& nome) {
    sum.Texto(QString(), QRectF(150, 1 + 4.5 * i, 70, 4.5), rotulo, true).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    valor.Area = QRectF(222, 1 + 4.5 * i, 45, 4.5);
    valor.Nome = nome;
    valor.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  };
  // The count and the sums are created with an empty rectangle because linha sets their area, name
  // and alignment afterwards.
  TElemento& qtde = sum.Adicionar(TTipoElemento::teContagem, QRectF());
  linha(0, QStringLiteral("Quantidade Geral:"), qtde, QStringLiteral("qrlTotalGeral"));
  linha(1, QStringLiteral("Total Geral Valor:"), sum.Soma(QStringLiteral("valor"), QRectF(), real),
        QStringLiteral("qrlTotGeralValor"));
  linha(2, rotuloTotalPago, sum.Soma(QStringLiteral("Pago"), QRectF(), real), QStringLiteral("qrlTotGeralPago"));
  linha(3, QStringLiteral("Total Geral Multa/Juros:"), sum.Soma(QStringLiteral("MultaJuros"), QRectF(), real),
        QStringLiteral("qrlTotGeralMultaJuros"));
  linha(4, QStringLiteral("Total Geral Desconto:"), sum.Soma(QStringLiteral("Desconto"), QRectF(), real),
        QStringLiteral("qrlTotGeralDesc"));
  FormCreate();
  // Entry 0 is the preselected one, and BtnPrintClick takes it as no filter on the payment type.
  FormBase::Protegido([this] {
    cbFormaPgto->addItems(fRelatorios.TiposPagamento());
    cbFormaPgto->setCurrentIndex(0);
  });
}

// Showing the form again drops the chosen person but leaves the other filters alone. ID and text
// are reset together: the query uses the ID while the printed filter line uses the text.
void TrptContas::showEvent(QShowEvent* e) {
  TrptFiltrado::showEvent(e);
  idOrigem.clear();
  edtPessoas->setText(QStringLiteral("Todos"));
}

// The overdue list does not let the user set a period, so ticking the box locks both dates and
// unticking releases them. The dates keep their values and still travel in the filter beside
// ApenasVencidas.
void TrptContas::cbMostrarVencidasClick() {
  const bool periodo = !cbMostrarVencidas->isChecked();
  dpInicio->setEnabled(periodo);
  dpFim->setEnabled(periodo);
}

QString TrptContas::Pessoa() const { return fTipo == u"C" ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"); }

// Leaving the lookup without a choice returns early and keeps the earlier person. The argument of
// PessoasContas is true for payables, the opposite sense of the "C" test in Pessoa.
void TrptContas::btnPessoaClick() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de ") + Pessoa(),
                     ConsultasFinanceiras::PessoasContas(fTipo != u"C"), l))
    return;
  edtPessoas->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  idOrigem = l.value(QStringLiteral("ID")).toString();
}

// ID and name go into the box as one text, from which CodigoFiltro takes the code at print time.
// The two keys must be the column names of the lookup query; QVariantMap::value gives an empty
// value for an unknown key. The cost centre and route lookups work the same way.
void TrptContas::btnVendedorClick() {
  QVariantMap l;
  if (rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Vendedores"), ConsultasFinanceiras::Vendedores(),
                    l))
    edtVendedor->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Nome")));
}

void TrptContas::btnCentroCustoClick() {
  QVariantMap l;
  if (rfc::Escolher(this, fConexao, QStringLiteral("Lista Auxiliar de Centro de Custo"),
                    ConsultasFinanceiras::CentrosCusto(), l))
    edtCentroCusto->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Descrição")));
}

void TrptContas::btnRotaClick() {
  QVariantMap l;
  if (rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Rota"), ConsultasFinanceiras::Rotas(), l))
    edtRota->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Nome")));
}

// Here the code comes from the column "Cód. Contas Caixa" instead of "ID".
void TrptContas::btnPlanoContasClick() {
  QVariantMap l;
  if (rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar do Plano de Contas"),
                    ConsultasFinanceiras::PlanoContasContas(), l))
    edtContasCaixa->setText(ItemEscolhido(l, QStringLiteral("Cód. Contas Caixa"), QStringLiteral("Descrição")));
}

// Takes a snapshot of the panel. The filter is captured by value, so later changes to the controls
// do not alter what the data function asks for.
void TrptContas::BtnPrintClick() {
  TFiltroContas f;
  f.Tipo = fTipo;
  f.Baixadas = fBaixadas;
  f.Inicio = Momento(dpInicio, tpInicio);
  f.Fim = Momento(dpFim, tpFim);
  f.ApenasVencidas = !fBaixadas && cbMostrarVencidas->isChecked();
  f.IdPessoa = idOrigem;
  f.ContaCaixa = rfc::CodigoFiltro(edtContasCaixa->text());
  f.CentroCusto = rfc::CodigoFiltro(edtCentroCusto->text());
  // For payables both fields keep the defaults of TFiltroContas, whatever the hidden boxes
  // contain.
  if (fTipo == u"C") {
    f.Vendedor = rfc::CodigoFiltro(edtVendedor->text());
    f.Rota = rfc::CodigoFiltro(edtRota->text());
  }
  // Index 0 and the -1 of an empty combo box both leave TipoPg at its default; from index 1 on,
  // the code is taken from the entry's text.
  if (cbFormaPgto->currentIndex() > 0) f.TipoPg = CodigoEntreColchetes(cbFormaPgto->currentText());
  SetFiltro(edtPessoas->text());
  ImprimirRelatorio([this, f] { return fRelatorios.Contas(f); });
}
