/*
 * Builds the stock position form and its report, with stock and value per product and totals per
 * group and overall. The constructor lays out filters and bands, but the product group list is
 * filled by MontaBomboGrupo when the form is shown. BtnPrintClick gathers the filters into a
 * TFiltroPosicaoEstoque, writes the status text into the report and hands the query to
 * ImprimirRelatorio. Code that prints without showing the form has to call MontaBomboGrupo itself
 * if it wants the groups listed.
 */
#include "reports/forms/UrptEstoque.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TrptEstoque::TrptEstoque(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Posição do Estoque"));
  EmbrulharErros = false;
  BtnCancel->setText(QStringLiteral("Sair"));
  ComboGrupo = new QComboBox;
  ComboGrupo->setObjectName(QStringLiteral("ComboGrupo"));
  AdicionarFiltro(QStringLiteral("Grupo de Produtos"), ComboGrupo);
  edtMarca = AdicionarPesquisa(QStringLiteral("Marca"), QStringLiteral("edtMarca"), QStringLiteral("btnVendedor"),
                               btnVendedor);
  cbEstoque = new QComboBox;
  cbEstoque->setObjectName(QStringLiteral("cbEstoque"));
  cbEstoque->addItems(fRelatorios.ListaLocais(QStringLiteral("Todos"), false));
  AdicionarFiltro(QStringLiteral("Estoque"), cbEstoque);
  cbTabelaPrecos = new QComboBox;
  cbTabelaPrecos->setObjectName(QStringLiteral("cbTabelaPrecos"));
  cbTabelaPrecos->addItems(fRelatorios.ListaTabelasPreco());
  AdicionarFiltro(QStringLiteral("Tabela de preços"), cbTabelaPrecos);
  rgStatus = new TRadioGrupo(QStringLiteral("Situação"),
                             {QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"), QStringLiteral("Todos")}, 0,
                             nullptr);
  AdicionarFiltro(QString(), rgStatus);
  connect(btnVendedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendedorClick(); }); });

  // A4 landscape, grouped by product group.
  SetPaisagem();
  SetTitulo(QStringLiteral("Posição do Estoque"));
  // Adds the line that holds the element "lblStatus", which BtnPrintClick fills with the chosen
  // status.
  URelatorioBase::AdicionarLinhaSituacao(QuickRep);
  TBanda& titulos = URelatorioBase::AdicionarGrupoComTitulos(QuickRep, QStringLiteral("grupo"), 6);
  QuickRep.Detalhe().Altura = 4.5;
  URelatorioBase::AdicionarColunas(
      titulos, QuickRep.Detalhe(),
      {{QString(), QStringLiteral("ID"), QStringLiteral("idProduto"), 0, 15},
       {QString(), QStringLiteral("Nome"), QStringLiteral("nome"), 17, 110},
       {QString(), QStringLiteral("Unid."), QStringLiteral("un"), 129, 14},
       {QString(), QStringLiteral("Estoq. Min."), QStringLiteral("EstoqueMin"), 145, 25, kMascaraNumero},
       {QString(), QStringLiteral("Estoq. Atual"), QStringLiteral("estoque"), 172, 25, kMascaraNumero},
       {QString(), QStringLiteral("Val. Venda"), QStringLiteral("valVenda"), 199, 25, QStringLiteral("0.000#,###")},
       {QString(), QStringLiteral("Subtotal"), QStringLiteral("subTotal"), 226, 30, kMascaraNumero}});
  // Runs over the elements already in the detail band, so it has to follow AdicionarColunas; a
  // column added later would keep its own font.
  for (auto& e : QuickRep.Detalhe().Elementos) e->Fonte = QFont(QStringLiteral("Courier New"), 9);
  Zebrar(QuickRep.Detalhe(), gZebrado);
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.LinhaAcima = true;
  // The sum sits at 226 with a width of 30, the same as the "Subtotal" column, so totals stand
  // under the values they add. The "Total Geral" band repeats these positions; move all three
  // together.
  rodape.Texto(QString(), QRectF(172, 0, 50, 6), QStringLiteral("Total por Grupo"), true);
  rodape.Soma(QStringLiteral("subTotal"), QRectF(226, 0, 30, 6), kMascaraNumero);
  // An empty child band of 4 mm leaves a gap between one group's total and what follows.
  rodape.Filho(4);
  TBanda& sumario = QuickRep.Sumario();
  sumario.Altura = 6;
  sumario.LinhaAcima = true;
  sumario.Texto(QString(), QRectF(172, 0, 50, 6), QStringLiteral("Total Geral"), true);
  sumario.Soma(QStringLiteral("subTotal"), QRectF(226, 0, 30, 6), kMascaraNumero);
  FormCreate();
}

// The groups are read again at each show, so ones registered meanwhile appear. It also means that
// a group chosen before the form was hidden goes back to the first entry.
void TrptEstoque::showEvent(QShowEvent* e) {
  TrptFiltrado::showEvent(e);
  FormBase::Protegido([this] { MontaBomboGrupo(); });
}

void TrptEstoque::MontaBomboGrupo() {
  ComboGrupo->clear();
  ComboGrupo->addItems(fRelatorios.ListaGruposComZeros());
  // The first entry stands for no group filter in BtnPrintClick.
  ComboGrupo->setCurrentIndex(0);
}

void TrptEstoque::btnVendedorClick() {
  QVariantMap l;
  if (EscolherMarca(this, fConexao, l))
    edtMarca->setText(ItemEscolhido(l, QStringLiteral("Id. Marca"), QStringLiteral("Descrição")));
}

void TrptEstoque::BtnPrintClick() {
  TFiltroPosicaoEstoque f;
  // Index 0 and the -1 of a list not yet filled both leave the group empty, so the report covers
  // all groups.
  if (ComboGrupo->currentIndex() > 0) f.Grupo = CodigoDoTexto(ComboGrupo->currentText());
  f.Marca = CodigoDoTexto(edtMarca->text());
  if (cbEstoque->currentIndex() > 0) f.Local = CodigoDoTexto(cbEstoque->currentText());
  // Unlike group and location, the price table is taken from the text whatever its index: the
  // first entry gets no special treatment here.
  f.TabelaPreco = CodigoDoTexto(cbTabelaPrecos->currentText());
  f.Status = rgStatus->Codigo();
  // The text has to be in place before ImprimirRelatorio builds the pages. The lookup is checked,
  // so a report without the status line still prints.
  if (TElemento* e = QuickRep.Elemento(QStringLiteral("lblStatus"))) e->Texto = rgStatus->Texto();
  ImprimirRelatorio([this, f] { return fRelatorios.PosicaoEstoque(f); });
}
