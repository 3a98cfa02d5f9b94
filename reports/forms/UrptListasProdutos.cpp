/*
 * Holds four product list forms that share one pattern: the constructor creates the filters and
 * lays out the bands, and BtnPrintClick reads the filters into plain values and hands
 * ImprimirRelatorio a lambda that runs the query. Choices travel as text with the code in
 * brackets, which is extracted again at print time. The price form also shows or hides its columns
 * per run, and the composition form loads a second data set for its component lines. The supplier
 * id is kept outside the forms, in a variable shared by all instances.
 */
#include "reports/forms/UrptListasProdutos.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// Tied to the size of aQRL and aQRDBT in the header, to the 7 in the message of
// clbTabelaPrecosClickCheck and to the page width: an eighth column would end at 299, beyond the
// 297 mm of a landscape A4.
constexpr int kMaxTabelasPreco = 7;
const QString kMascaraPrecoTabela = QStringLiteral("0.000#,###");
const QString kMascaraComposicao = QStringLiteral("#,###0.000");

QComboBox* ComboLista(const QString& nome, const QStringList& itens) {
  auto* c = new QComboBox;
  c->setObjectName(nome);
  c->addItems(itens);
  return c;
}
}  // namespace

// ---------------------------------------------------------------- simple list

TrptRelacaoSimplesProduto::TrptRelacaoSimplesProduto(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Relação Simples de Produtos"));
  cbGrupoProdutos = ComboLista(
      QStringLiteral("cbGrupoProdutos"),
      ListaCodigoDescricao(conexao, QStringLiteral("SELECT idgrupoProduto, descricao FROM grupo_produtos"),
                           QStringLiteral("idgrupoProduto"), QStringLiteral("descricao"), QStringLiteral("Todos"),
                           false));
  AdicionarFiltro(QStringLiteral("Grupo de Produtos"), cbGrupoProdutos);
  cbTabelaPrecos = ComboLista(
      QStringLiteral("cbTabelaPrecos"),
      ListaCodigoDescricao(conexao, QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos ORDER BY idTabelaPreco"),
                           QStringLiteral("idTabelaPreco"), QStringLiteral("nome"), QStringLiteral("Padrão"), false));
  AdicionarFiltro(QStringLiteral("Tabela de preços"), cbTabelaPrecos);

  SetTitulo(QStringLiteral("Relação Simples de Produtos"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  // Each entry creates the title and the field at the same x and width, so they cannot drift
  // apart. Columns leave a gap of 1, and the last ends at 163 + 27 = 190.
  URelatorioBase::AdicionarColunas(titulos, det,
                                   {{QString(), QStringLiteral("Produto"), QStringLiteral("Produto"), 0, 100},
                                    {QString(), QStringLiteral("Grupo"), QStringLiteral("Grupo"), 101, 50},
                                    {QString(), QStringLiteral("UN"), QStringLiteral("un"), 152, 10},
                                    {QString(), QStringLiteral("Val. Venda"), QStringLiteral("valVenda"), 163, 27,
                                     QStringLiteral("0.000")}});
  Zebrar(det, gZebrado);
  TBanda& sumario = QuickRep.Sumario();
  sumario.Altura = 6;
  sumario.LinhaAcima = true;
  sumario.Texto(QString(), QRectF(0, 0, 14, 6), QStringLiteral("Qtde.:"), true);
  sumario.Adicionar(TTipoElemento::teContagem, QRectF(15, 0, 20, 6));
  FormCreate();
}

// Index 0 in either combo becomes an empty code, meaning no group filter or the product's own
// price; "[3] Bebidas" would give "3". The codes are read before the lambda is built, so the query
// does not depend on the widgets.
void TrptRelacaoSimplesProduto::BtnPrintClick() {
  const QString grupo = cbGrupoProdutos->currentIndex() > 0 ? CodigoEntreColchetes(cbGrupoProdutos->currentText()) : QString();
  const QString tabela = cbTabelaPrecos->currentIndex() > 0 ? CodigoEntreColchetes(cbTabelaPrecos->currentText()) : QString();
  SetFiltro(QStringLiteral("Grupo de Produto: ") + cbGrupoProdutos->currentText());
  ImprimirRelatorio([this, grupo, tabela] { return fRelatorios.RelacaoSimples(grupo, tabela); });
}

// ---------------------------------------------------------------- per supplier

namespace {
// The supplier each new list starts with (shared by the forms, as the last choice).
qint64 gFornecedorProdutos = 0;
}  // namespace

TrptProdutoFornecedor::TrptProdutoFornecedor(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Produto por Fornecedor"));
  edtFornecedor = AdicionarPesquisa(QStringLiteral("Fornecedor:"), QStringLiteral("edtFornecedor"),
                                    QStringLiteral("BitBtn1"), BitBtn1);
  // BtnPrintClick compares the edit with this exact text to recognise "no filter", so the two
  // literals must stay equal. The edit is disabled, so the user changes it through the lookup and
  // cannot type a text that disagrees with the stored id.
  edtFornecedor->setText(QStringLiteral("[0] Todos"));
  edtFornecedor->setEnabled(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });

  SetTitulo(QStringLiteral("Produtos por Fornecedor"));
  // Hidden because this form sets no filter text; the supplier name appears in the group header
  // instead.
  QuickRep.Elemento(URelatorioBase::kFiltro)->Visivel = false;
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("Fornecedor"), 6, 0);
  grupo.LinhaAcima = true;
  grupo.Campo(QStringLiteral("Fornecedor"), QRectF(0, 0, 150, 6)).Fonte.setBold(true);
  // The titles are a child of the group header, not of the page title, so they are repeated under
  // each supplier.
  TBanda& titulos = grupo.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  URelatorioBase::AdicionarColunas(
      titulos, det,
      {{QString(), QStringLiteral("Cód. Produto"), QStringLiteral("idProduto"), 0, 25},
       {QString(), QStringLiteral("Produto"), QStringLiteral("nome"), 26, 82},
       {QString(), QStringLiteral("Estoque"), QStringLiteral("estoque"), 109, 25, kMascaraNumero},
       {QString(), QStringLiteral("Estoq. Min"), QStringLiteral("EstoqueMin"), 135, 25, kMascaraNumero},
       {QString(), QStringLiteral("Val. Compra"), QStringLiteral("valCompra"), 161, 29, QStringLiteral("R$#,###0.000")}});
  Zebrar(det, gZebrado);
  FormCreate();
}

void TrptProdutoFornecedor::BitBtn1Click() {
  ProdutosComum::TConsultaAuxiliar q;
  q.Caption = QStringLiteral("Lista auxiliar de Fornecedore");
  q.SQL << QStringLiteral("SELECT 0 AS ID, 'Todos' AS Fornecedor UNION ALL")
        << QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas")
        << QStringLiteral("WHERE tpFornecedor = \"S\" AND (idPessoa LIKE \"%%\" OR razaoSocial LIKE \"%%\")")
        << QStringLiteral("ORDER BY ID");
  QVariantMap l;
  // Cancelling leaves both the text and the shared id as they were.
  if (!ProdutosComum::Escolher(this, fConexao, q, l)) return;
  edtFornecedor->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Fornecedor")));
  // Must be set together with the text: printing takes the id from here, not from the edit.
  gFornecedorProdutos = l.value(QStringLiteral("ID")).toLongLong();
}

void TrptProdutoFornecedor::BtnPrintClick() {
  const qint64 id = edtFornecedor->text() == u"[0] Todos" ? 0 : gFornecedorProdutos;
  ImprimirRelatorio([this, id] { return fRelatorios.ProdutosPorFornecedor(id); });
}

// ---------------------------------------------------------------- prices per product

TrptPrecosPorProduto::TrptPrecosPorProduto(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Preços por Produto"));
  EmbrulharErros = false;
  edtProdutos = AdicionarPesquisa(QStringLiteral("Produtos"), QStringLiteral("edtProdutos"),
                                  QStringLiteral("btnProdutos"), btnProdutos);
  // Created empty to keep its place among the filters; the entries are loaded further down, inside
  // Protegido.
  cbGrupoProduto = ComboLista(QStringLiteral("cbGrupoProduto"), {});
  AdicionarFiltro(QStringLiteral("Grupo de Produtos"), cbGrupoProduto);
  rgStatus = new TRadioGrupo(QStringLiteral("Situação"),
                             {QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"), QStringLiteral("Todos")}, 2,
                             nullptr);
  AdicionarFiltro(QString(), rgStatus);
  clbTabelaPrecos = new TCheckLista(nullptr);
  clbTabelaPrecos->setObjectName(QStringLiteral("clbTabelaPrecos"));
  // Both widgets exist before their lists are loaded, so the rest of the constructor works with
  // valid pointers even if a list stays empty; the loop that follows then ticks nothing.
  FormBase::Protegido([this, conexao] {
    cbGrupoProduto->addItems(ListaCodigoDescricao(
        conexao, QStringLiteral("SELECT idgrupoProduto, descricao FROM grupo_produtos ORDER BY descricao"),
        QStringLiteral("idgrupoProduto"), QStringLiteral("descricao"), QStringLiteral("Todos"), false));
    clbTabelaPrecos->SetItens(fRelatorios.ListaTabelasAtivas());
  });
  // Ticks the first seven tables at most: 7 of 10, or all 3 of 3. It runs before itemChanged is
  // connected, so these ticks do not call the handler.
  for (int i = 0; i < clbTabelaPrecos->count() && i < kMaxTabelasPreco; ++i) clbTabelaPrecos->SetMarcado(i, true);
  AdicionarFiltro(QStringLiteral("Tabela de Preços"), clbTabelaPrecos);
  connect(clbTabelaPrecos, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* it) { clbTabelaPrecosClickCheck(it); });
  connect(btnProdutos, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutosClick(); }); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Preços por Produto"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  const QFont courier(QStringLiteral("Courier New"), 8);
  titulos.Texto(QString(), QRectF(0, 0, 90, 5), QStringLiteral("Produto"), true);
  det.Campo(QStringLiteral("produto"), QRectF(0, 0, 90, 4.5)).Fonte = courier;
  titulos.Texto(QString(), QRectF(91, 0, 24, 5), QStringLiteral("PREÇO"), true).Alinhamento = direita;
  det.Campo(QStringLiteral("valVenda"), QRectF(91, 0, 24, 4.5), kMascaraPrecoTabela, direita).Fonte = courier;
  // Creates all seven column pairs hidden; MostrarTabelas later shows those a run needs. They
  // start at 116, 139 and so on up to 254, and the last ends at 276.
  for (int n = 0; n < kMaxTabelasPreco; ++n) {
    const double x = 116 + n * 23;
    TElemento& t = titulos.Texto(QStringLiteral("qrlPreco%1").arg(n + 1), QRectF(x, 0, 22, 5), QString(), true);
    t.Alinhamento = direita;
    t.Fonte.setPointSize(8);
    t.Visivel = false;
    // Keeps the address of an element owned by the band, so the bands must not drop or move their
    // elements while the form lives.
    aQRL[size_t(n)] = &t;
    // The data field is left empty here because it depends on the run: MostrarTabelas assigns
    // preco1 to preco7.
    TElemento& v = det.Campo(QString(), QRectF(x, 0, 22, 4.5), kMascaraPrecoTabela, direita);
    v.Nome = QStringLiteral("qrdbtPreco%1").arg(n + 1);
    v.Fonte = courier;
    v.Visivel = false;
    aQRDBT[size_t(n)] = &v;
  }
  FormCreate();
}

void TrptPrecosPorProduto::clbTabelaPrecosClickCheck(QListWidgetItem* item) {
  // The count already includes the new tick, so the seventh passes and the eighth goes on to be
  // undone. An untick, which also raises itemChanged, leaves here.
  if (!item || item->checkState() != Qt::Checked || clbTabelaPrecos->Marcados() <= kMaxTabelasPreco) return;
  // Unticking the item would raise itemChanged and enter this handler again; the blocker prevents
  // that until the method returns.
  const QSignalBlocker b(clbTabelaPrecos);
  item->setCheckState(Qt::Unchecked);
  Mensagem(QStringLiteral("Só é possível selecionar 7 Tabela de Preços diferentes."), windowTitle(),
           MB::OK | MB::ICONINFORMATION);
}

void TrptPrecosPorProduto::btnProdutosClick() {
  QVariantMap l;
  if (!EscolherProduto(this, fConexao, l)) return;
  edtProdutos->setText(ItemEscolhido(l, QStringLiteral("Id. Produto"), QStringLiteral("Nome")));
  // With a product chosen, group and status are locked and dropped from the printed filter line,
  // though BtnPrintClick still sends the values they hold.
  cbGrupoProduto->setEnabled(false);
  rgStatus->setEnabled(false);
}

// Goes through all seven columns on each call, so columns left from a larger earlier selection are
// cleared too. The number in the field name is the position in the vector, not the table's code:
// with tables 4 and 12, the second column reads preco2 under the title of table 12, and columns 3
// to 7 are hidden.
void TrptPrecosPorProduto::MostrarTabelas(const std::vector<TLocalRelatorio>& tabelas) {
  for (size_t n = 0; n < size_t(kMaxTabelasPreco); ++n) {
    const bool usada = n < tabelas.size();
    aQRL[n]->Texto = usada ? tabelas[n].Titulo : QString();
    aQRL[n]->Visivel = usada;
    aQRDBT[n]->Campo = usada ? QStringLiteral("preco") + QString::number(n + 1) : QString();
    aQRDBT[n]->Visivel = usada;
  }
}

void TrptPrecosPorProduto::BtnPrintClick() {
  // Hides the columns of the previous run first, so none of them remains if the new run stops
  // before its tables are known.
  MostrarTabelas({});
  TFiltroPrecosProduto f;
  f.Tabelas = clbTabelaPrecos->CodigosMarcados();
  f.Produto = CodigoDoTexto(edtProdutos->text());
  if (cbGrupoProduto->currentIndex() > 0) f.Grupo = CodigoEntreColchetes(cbGrupoProduto->currentText());
  f.Status = rgStatus->Codigo();
  SetFiltro(f.Produto.isEmpty() ? QStringLiteral("Grupo: ") + cbGrupoProduto->currentText() +
                                      QStringLiteral("; Status: ") + rgStatus->Texto()
                                : QStringLiteral("Produto: ") + edtProdutos->text());
  ImprimirRelatorio([this, f] {
    // The codes are resolved to tables once, and the same vector sets the columns and goes to the
    // query. This keeps titles and preco fields in the same order; resolving them separately could
    // put a price under the wrong title.
    const std::vector<TLocalRelatorio> tabelas = fRelatorios.TabelasDoRelatorio(f.Tabelas);
    MostrarTabelas(tabelas);
    return fRelatorios.PrecosPorProduto(f, tabelas);
  });
}

// ---------------------------------------------------------------- composition

TrptComposicao::TrptComposicao(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Composição"));
  cbGrupo = ComboLista(
      QStringLiteral("cbGrupo"),
      ListaCodigoDescricao(conexao,
                           QStringLiteral("SELECT idgrupoProduto, descricao FROM grupo_produtos ORDER BY idgrupoProduto"),
                           QStringLiteral("idgrupoProduto"), QStringLiteral("descricao"), QStringLiteral("Todos"),
                           false));
  AdicionarFiltro(QStringLiteral("Grupo de Produtos"), cbGrupo);
  edtProduto = AdicionarPesquisa(QStringLiteral("Produto"), QStringLiteral("edtProduto"), QStringLiteral("BitBtn2"),
                                 BitBtn2);
  edtProduto->setEnabled(false);
  // Connected after the combo is filled and edtProduto exists: loading the groups must not trigger
  // the handler, which writes to that edit.
  connect(cbGrupo, &QComboBox::currentIndexChanged, this, [this] { cbGrupoChange(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });

  SetTitulo(QStringLiteral("Composição"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 5;
  det.LinhaAbaixo = true;
  URelatorioBase::AdicionarColunas(
      titulos, det,
      {{QString(), QStringLiteral("Produto"), QStringLiteral("Produto"), 0, 130},
       {QString(), QStringLiteral("Val. Aquisição"), QStringLiteral("valAquisicao"), 131, 29, kMascaraComposicao},
       {QString(), QStringLiteral("Val. Venda"), QStringLiteral("valVenda"), 161, 29, kMascaraComposicao}});
  // Pairs idProduto of the main rows with idComposto of the rows in Dados, which BtnPrintClick
  // loads; each product is followed by its own components.
  QRSubDetail1 = &det.AdicionarSubDetalhe(4.5, QStringLiteral("idProduto"), QStringLiteral("idComposto"));
  QRSubDetail1->Nome = QStringLiteral("QRSubDetail1");
  QRSubDetail1->ImprimirSeVazio = true;
  TBanda& cab = QRSubDetail1->Cabecalho;
  cab.Nome = QStringLiteral("ChildBand1");
  cab.Altura = 5;
  cab.LinhaAbaixo = true;
  // The titles go to the block's header and the fields to the block itself. Positions 131 and 161
  // repeat those of the main columns, so component values line up under the product's.
  URelatorioBase::AdicionarColunas(
      cab, *QRSubDetail1,
      {{QString(), QStringLiteral("Componente"), QStringLiteral("Produto"), 5, 100},
       {QString(), QStringLiteral("Quantidade"), QStringLiteral("qtde"), 106, 24, kMascaraComposicao},
       {QString(), QStringLiteral("Val. Aquisição"), QStringLiteral("valAquisicao"), 131, 29, kMascaraComposicao},
       {QString(), QStringLiteral("Sub. Total"), QStringLiteral("subTotal"), 161, 29, kMascaraComposicao}});
  Zebrar(*QRSubDetail1, gZebrado);
  TBanda& rodape = QRSubDetail1->Rodape;
  rodape.Nome = QStringLiteral("QRBand1");
  rodape.Altura = 9;  // the sums and the spacer
  rodape.LinhaAcima = true;
  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  rodape.Texto(QString(), QRectF(5, 0, 12, 5), QStringLiteral("Qtde"), true);
  rodape.Adicionar(TTipoElemento::teContagem, QRectF(18, 0, 20, 5)).Alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  // The sums sit at the x of the columns they add up. Quantities 2 and 1 with subtotals 7 and 4
  // give 3 and 11; the acquisition price is per unit and is not summed.
  rodape.Soma(QStringLiteral("qtde"), QRectF(106, 0, 24, 5), kMascaraComposicao).Alinhamento = direita;
  rodape.Soma(QStringLiteral("subTotal"), QRectF(161, 0, 29, 5), kMascaraComposicao).Alinhamento = direita;
  TBanda& sumario = QuickRep.Sumario();
  sumario.Altura = 6;
  sumario.LinhaAcima = true;
  sumario.Texto(QString(), QRectF(0, 0, 12, 6), QStringLiteral("Qtde"), true);
  // This count is for the main rows, the products; the one in the block's footer counts the
  // components of one product.
  sumario.Adicionar(TTipoElemento::teContagem, QRectF(13, 0, 20, 6));
  FormCreate();
}

void TrptComposicao::cbGrupoChange() { edtProduto->setText(QStringLiteral("Todos")); }

void TrptComposicao::BitBtn2Click() {
  ProdutosComum::TConsultaAuxiliar q;
  q.Caption = QStringLiteral("Lista auxiliar de Produtos");
  // COALESCE keeps products whose tpManufatura is null: a null compared with "T" gives null, and
  // the row would be lost. The group test is part of the fixed text and is switched off by a
  // parameter instead of by building another query.
  q.SQL << QStringLiteral("SELECT idProduto AS \"ID\", nome AS \"Produto\", referencia AS \"Referência\"")
        << QStringLiteral("FROM produtos WHERE status = \"A\" AND COALESCE(tpManufatura, \"\") <> \"T\"")
        << QStringLiteral("  AND (:grupoTodos = 0 OR idgrupoProduto = :grupo)")
        << QStringLiteral("  AND (idProduto LIKE \"%%\" OR nome LIKE \"%%\" OR referencia LIKE \"%%\")")
        << QStringLiteral("ORDER BY idProduto");
  // The same number goes to both parameters. 0 makes ":grupoTodos = 0" true and lets every group
  // through; with 3 that test fails and idgrupoProduto must equal 3.
  const qint64 grupo = cbGrupo->currentIndex() > 0 ? CodigoEntreColchetes(cbGrupo->currentText()).toLongLong() : 0;
  q.Parametros.insert(QStringLiteral("grupoTodos"), grupo);
  q.Parametros.insert(QStringLiteral("grupo"), grupo);
  QVariantMap l;
  if (!ProdutosComum::Escolher(this, fConexao, q, l)) return;
  edtProduto->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Produto")));
}

void TrptComposicao::BtnPrintClick() {
  const QString grupo = cbGrupo->currentIndex() > 0 ? CodigoEntreColchetes(cbGrupo->currentText()) : QString();
  const QString produto = CodigoDoTexto(edtProduto->text());
  SetFiltro(QStringLiteral("Grupo de Produtos: ") + cbGrupo->currentText() + QStringLiteral(" - Produto: ") +
            edtProduto->text());
  ImprimirRelatorio([this, grupo, produto] {
    // Components are loaded on each run, before the products are returned for printing, and with
    // the same two filters. Otherwise the block would still hold the rows of the previous
    // selection and new products would appear without their components.
    QRSubDetail1->Dados = fRelatorios.Componentes(grupo, produto);
    return fRelatorios.Composicoes(grupo, produto);
  });
}
