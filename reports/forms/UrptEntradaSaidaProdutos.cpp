/*
 * Builds the filter form and the landscape report of product entries and exits, and turns the
 * chosen filters into one query. The constructor creates the filter controls first, then the bands
 * and columns, and ends with FormCreate. The two search buttons write a "code and description"
 * text into their edits, and BtnPrintClick takes the codes back out of those texts into a
 * TFiltroEntradaSaida. The filter goes by value into the function given to ImprimirRelatorio,
 * which returns the rows from fRelatorios.
 */
#include "reports/forms/UrptEntradaSaidaProdutos.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

TrptEntradaSaidaProdutos::TrptEntradaSaidaProdutos(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Entrada e Saída de Produtos"));
  EmbrulharErros = false;
  cbEstoque = new QComboBox;
  cbEstoque->setObjectName(QStringLiteral("cbEstoque"));
  cbEstoque->addItems(fRelatorios.ListaLocais(QStringLiteral("Todos"), false));
  AdicionarFiltro(QStringLiteral("Estoque"), cbEstoque);
  edtGrupoProdutos = AdicionarPesquisa(QStringLiteral("Grupo de Produtos"), QStringLiteral("edtGrupoProdutos"),
                                       QStringLiteral("btnGrupoProdutos"), btnGrupoProdutos);
  edtProdutos = AdicionarPesquisa(QStringLiteral("Produto"), QStringLiteral("edtProdutos"),
                                  QStringLiteral("btnProdutos"), btnProdutos);
  // One call creates both date and time pairs inside a single panel. The members only point at
  // those editors, so the panel is what gets added as a filter.
  const TPeriodoEdits periodo = CriarPeriodo(nullptr);
  dpInicio = periodo.dpInicio;
  tpInicio = periodo.tpInicio;
  dpFim = periodo.dpFim;
  tpFim = periodo.tpFim;
  AdicionarFiltro(QStringLiteral("Período de"), periodo.Painel);
  rgStatus = new TRadioGrupo(QStringLiteral("Situação"),
                             {QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"), QStringLiteral("Todos")}, 0,
                             nullptr);
  AdicionarFiltro(QString(), rgStatus);
  // The order of these captions is tied to TTipoMovimentoRelatorio, because BtnPrintClick casts
  // the chosen index straight to it. "Avarias" at index 2 must stay equal to tmrAvarias; a caption
  // inserted before it would shift the kinds after it.
  rgTipo = new TRadioGrupo(QStringLiteral("Tipo"),
                           {QStringLiteral("Todos"), QStringLiteral("Ajuste"), QStringLiteral("Avarias"),
                            QStringLiteral("Notas"), QStringLiteral("Transferências")},
                           0, nullptr);
  AdicionarFiltro(QString(), rgTipo);
  connect(btnGrupoProdutos, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnGrupoProdutosClick(); }); });
  connect(btnProdutos, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutosClick(); }); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Entrada e Saída de Produtos"));
  TBanda& titulos = URelatorioBase::AdicionarGrupoComTitulos(QuickRep, QStringLiteral("descricao"), 2);
  QuickRep.Detalhe().Altura = 4.5;
  // Positions and widths are in millimetres: "Entradas" runs from 172 to 202 and "Saídas" starts
  // at 204. That column alone has names, one for its title and one for its value, because
  // BtnPrintClick looks both up to show or hide them.
  URelatorioBase::AdicionarColunas(
      titulos, QuickRep.Detalhe(),
      {{QString(), QStringLiteral("ID"), QStringLiteral("idProduto"), 0, 15},
       {QString(), QStringLiteral("Nome"), QStringLiteral("nome"), 17, 120},
       {QString(), QStringLiteral("Saldo Inicial"), QStringLiteral("saldoInicial"), 140, 30, kMascaraNumero},
       {QStringLiteral("qrlEntrada"), QStringLiteral("Entradas"), QStringLiteral("entrada"), 172, 30, kMascaraNumero,
        QStringLiteral("qrdbtEntrada")},
       {QString(), QStringLiteral("Saídas"), QStringLiteral("saida"), 204, 30, kMascaraNumero},
       {QString(), QStringLiteral("Saldo Final"), QStringLiteral("saldoFinal"), 236, 30, kMascaraNumero}});
  QuickRep.RodapeGrupo(0).LinhaAcima = true;
  FormCreate();
}

void TrptEntradaSaidaProdutos::btnGrupoProdutosClick() {
  QVariantMap l;
  if (!EscolherGrupoProdutos(this, fConexao, l)) return;
  edtGrupoProdutos->setText(ItemEscolhido(l, QStringLiteral("Id. Grupo Prod."), QStringLiteral("Descrição")));
  // A new group drops the product chosen earlier, so the two filters do not contradict each other,
  // and gives the status choice back.
  edtProdutos->setText(QStringLiteral("Todos"));
  rgStatus->setEnabled(true);
}

void TrptEntradaSaidaProdutos::btnProdutosClick() {
  QVariantMap l;
  if (!EscolherProduto(this, fConexao, l)) return;
  edtProdutos->setText(ItemEscolhido(l, QStringLiteral("Id. Produto"), QStringLiteral("Nome")));
  // A single product makes the status choice pointless on screen. Choosing a group enables it
  // again.
  rgStatus->setEnabled(false);
}

void TrptEntradaSaidaProdutos::BtnPrintClick() {
  TFiltroEntradaSaida f;
  if (cbEstoque->currentIndex() > 0) f.Local = CodigoDoTexto(cbEstoque->currentText());
  f.Grupo = CodigoDoTexto(edtGrupoProdutos->text());
  f.Produto = CodigoDoTexto(edtProdutos->text());
  f.Status = rgStatus->Codigo();
  f.Inicio = Momento(dpInicio, tpInicio);
  f.Fim = Momento(dpFim, tpFim);
  f.Tipo = static_cast<TTipoMovimentoRelatorio>(std::max(0, rgTipo->ItemIndex()));
  const QString formato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
  SetFiltro(QStringLiteral("Periodo de:") + f.Inicio.toString(formato) + QStringLiteral(" a ") +
            f.Fim.toString(formato) + QStringLiteral(":"));
  const bool entradas = f.Tipo != TTipoMovimentoRelatorio::tmrAvarias;
  // Set on each print in both directions, so a print of "Notas" after one of "Avarias" gets its
  // column back. Title and value change together, or one would stand without the other.
  QuickRep.Elemento(QStringLiteral("qrlEntrada"))->Visivel = entradas;
  QuickRep.Elemento(QStringLiteral("qrdbtEntrada"))->Visivel = entradas;
  ImprimirRelatorio([this, f] { return fRelatorios.EntradaSaida(f); });
}
