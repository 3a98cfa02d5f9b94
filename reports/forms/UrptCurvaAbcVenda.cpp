/*
 * Builds the sales ranking report with its filters for period, seller and product group. The
 * constructor lays out controls and bands once; BtnPrintClick then turns the current choices into
 * a filter record and a readable filter line, and hands ImprimirRelatorio a function that runs the
 * query. Seller and group are kept as display text with the code in square brackets, and the code
 * is read back from there.
 */
#include "reports/forms/UrptCurvaAbcVenda.h"

#include "core/UString.h"
#include "reports/UAnalisesVendas.h"
#include "reports/URelatorioBase.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

TrptCurvaABCVenda::TrptCurvaABCVenda(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Curva ABC da Venda"));
  Periodo = CriarPeriodo(PanelForm);
  AdicionarFiltro(QStringLiteral("Período de"), Periodo.Painel);
  edtPessoas = AdicionarPesquisa(QStringLiteral("Vendedor:"), QStringLiteral("edtPessoas"), QStringLiteral("btnVendedor"),
                                 btnVendedor);
  edtPessoas->setEnabled(false);
  connect(btnVendedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendedorClick(); }); });
  cbGrupoProduto = new QComboBox(PanelForm);
  cbGrupoProduto->setObjectName(QStringLiteral("cbGrupoProduto"));
  FormBase::Protegido([this] {
    cbGrupoProduto->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM grupo_produtos ORDER BY descricao"),
                                                  QStringLiteral("idGrupoProduto"), QStringLiteral("descricao"),
                                                  QStringLiteral("Todos"), false));
  });
  cbGrupoProduto->setCurrentIndex(0);
  AdicionarFiltro(QStringLiteral("Grupo de Produtos"), cbGrupoProduto);

  // The columns below end at 277 (250 + 27), which needs the wide page.
  SetPaisagem();
  SetTitulo(QStringLiteral("Curva ABC da Venda"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Altura = 4.5;
  const std::vector<URelatorioBase::TColunaRelatorio> colunas = {
      {QString(), QStringLiteral("Produto"), QStringLiteral("ID"), 0, 16},
      {QString(), QString(), QStringLiteral("Nome"), 17, 100},
      {QString(), QStringLiteral("UN"), QStringLiteral("UN"), 118, 10},
      {QString(), QStringLiteral("Qtde"), QStringLiteral("Qtde"), 129, 22, kMascaraValor},
      {QString(), QStringLiteral("Valor"), QStringLiteral("Total"), 152, 24, kMascaraValor},
      {QString(), QStringLiteral("Custo"), QStringLiteral("Custo"), 177, 24, kMascaraValor},
      {QString(), QStringLiteral("Lucro"), QStringLiteral("Lucro"), 202, 24, kMascaraValor},
      {QString(), QStringLiteral("%"), QStringLiteral("pSimples"), 227, 20, kMascaraValor},
      {QString(), QStringLiteral("% Acumulado"), QStringLiteral("pAcumulado"), 250, 27, kMascaraValor},
  };
  URelatorioBase::AdicionarColunas(titulos, d, colunas);
  // The class comes from the field tipo of the current row, which has no printed column, so the
  // query must keep returning it. The colour is set again for each row, so a row does not inherit
  // the one before.
  d.AntesDeImprimir = [this](TBanda& b) { b.Cor = AnalisesVendas::CorAbc(QuickRep.Valor(QStringLiteral("tipo")).toInt()); };
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(0, 0, 22, 6), QStringLiteral("Qtde Itens"), true);
  s.Adicionar(TTipoElemento::teContagem, QRectF(23, 0, 20, 6));
  // Each sum stands under its column, so these left edges repeat those of the table above and must
  // change together with them. The width follows the first letter: Qtde gets 22 and runs from 129
  // to 151, the other three get 24.
  const std::pair<const char*, double> somas[] = {{"Qtde", 129}, {"Total", 152}, {"Custo", 177}, {"Lucro", 202}};
  for (const auto& [campo, x] : somas)
    s.Soma(QString::fromLatin1(campo), QRectF(x, 0, campo[0] == 'Q' ? 22 : 24, 6), kMascaraValor);
  FormCreate();
}

void TrptCurvaABCVenda::btnVendedorClick() {
  QVariantMap l;
  // Cancelling keeps the seller chosen before.
  if (!EscolherVendedor(this, fConexao, l)) return;
  edtPessoas->setText(QStringLiteral("[") + l.value(QStringLiteral("ID")).toString() + QStringLiteral("] ") +
                      l.value(QStringLiteral("RazaoSocial")).toString());
}

void TrptCurvaABCVenda::BtnPrintClick() {
  AnalisesVendas::TFiltroCurvaAbcVenda f;
  f.Inicio = Momento(Periodo.dpInicio, Periodo.tpInicio);
  f.Fim = Momento(Periodo.dpFim, Periodo.tpFim);
  QString filtro;
  if (edtPessoas->text() != u"Todos") {
    f.IdVendedor = CodigoEntreColchetes(edtPessoas->text()).toLongLong();
    filtro += QStringLiteral("Vendedor: ") + edtPessoas->text() + u' ';
  }
  if (cbGrupoProduto->currentIndex() > 0) {
    f.IdGrupo = CodigoEntreColchetes(cbGrupoProduto->currentText()).toLongLong();
    filtro += cbGrupoProduto->currentText() + u' ';
  }
  filtro += QStringLiteral("Periodo de:") + MomentoFiltro(f.Inicio) + QStringLiteral(" a ") + MomentoFiltro(f.Fim) +
            u':';
  SetFiltro(filtro);
  QSqlDatabase c = fConexao;
  // The function holds copies of the connection handle and the filter, so it does not read the
  // controls again when it runs.
  ImprimirRelatorio([c, f] { return AnalisesVendas::CurvaAbcVenda(c, f); });
}
