/*
 * Prints stock movements document by document, optionally with their items, their instalments and
 * a product summary, and ends with totals for entries and exits. The constructor builds the
 * filters and a fixed tree of bands; at each print AplicarOpcoes switches bands on or off and
 * UsarDados gives the sub-bands their rows. Totais is filled while the bands print, by the
 * document band normally and by the item band when one product is chosen, and is read only in the
 * summary. Therefore the options and data must be in place before the bands run, and the totals
 * must be cleared at each start.
 */
#include "reports/forms/UrptMovimentacaoAnalitico.h"

#include "core/UConstantes.h"
#include "core/UFontesImpressao.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "devices/UCelulasExportacao.h"
#include "reports/URelatorioBase.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {

const QString kMascaraMov = QStringLiteral("#,##0.00");
const QString kMascaraItemMov = QStringLiteral("#,###0.000");
// Code 0 means no restriction. AplicarOpcoes tests for it after extracting the code, so this text
// must keep "0" in the brackets.
const QString kTodosMov = QStringLiteral("[0] Todos");

// The six money columns of a document line and of the totals.
struct TColunaMov {
  const char* titulo;
  // The same amount has different field names in the document and item queries: the gross total is
  // totalBruto in one and subTotal in the other.
  const char* campoDocumento;
  const char* campoItem;
  const char* tituloTotal;
  // Left edge and width in millimetres, shared by headings, values and totals so that they line
  // up.
  double x, w;
};
// The row number is the column's index everywhere: in ValoresMov, in the totals and in label names
// such as qrlE0. A new row also needs the arrays and loops of 6 changed, and must fit the page,
// whose last column now ends at 254 + 23 = 277.
const TColunaMov kColunasMov[] = {
    {"Total Bruto", "totalBruto", "subTotal", "TOTAL BRUTO", 137, 23},
    {"BC ICMS", "bcICMS", "bcICMS", "BC ICMS", 161, 23},
    {"Val. ICMS", "valICMS", "vICMS", "VAL ICMS", 185, 22},
    {"Outr. Desp.", "valOutrasDespesas", "valOutrasDespesas", "OUTR. DESP.", 208, 22},
    {"Desconto", "valDesconto", "valDesconto", "DESCONTO", 231, 22},
    {"Valor Total", "totalLiquido", "totalLiquido", "VALOR TOTAL", 254, 23},
};

// The column header of the documents, bold.
void CabecalhoDocumentos(TBanda& b) {
  // Each entry is a title with its left edge and width. They match the fields of the qrcbDetalhe
  // band, so a column has to be moved in both places.
  const std::pair<const char*, std::pair<double, double>> textos[] = {
      {"NF", {0, 18}}, {"Esp.", {19, 12}}, {"Tipo", {32, 10}}, {"Destinatário/Emitente", {43, 70}},
      {"Dt. Mov", {114, 22}}};
  for (const auto& [t, xw] : textos) b.Texto(QString(), QRectF(xw.first, 0.5, xw.second, 4.5), QString::fromUtf8(t), true);
  for (const TColunaMov& c : kColunasMov)
    b.Texto(QString(), QRectF(c.x, 0.5, c.w, 4.5), QString::fromUtf8(c.titulo), true).Alinhamento =
        Qt::AlignRight | Qt::AlignVCenter;
}

// The six values of the current row's columns as fixed point.
template <class F>
void ValoresMov(F valor, bool item, Currency (&v)[6]) {
  // Reads through the function it is given, so the same loop serves documents and items; the flag
  // only chooses which set of field names to use.
  for (int i = 0; i < 6; ++i)
    v[i] = MoedaDoBanco(valor(QString::fromLatin1(item ? kColunasMov[i].campoItem : kColunasMov[i].campoDocumento)));
}

}  // namespace

// Fills the lists before any signal is connected, then builds the report and finishes with
// FormCreate.
TrptMovimentacaoAnalitico::TrptMovimentacaoAnalitico(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptMovimentacaoAnalitico"));
  setWindowTitle(QStringLiteral("Movimentação Analítica"));
  Periodo = CriarPeriodo(PanelForm);
  AdicionarFiltro(QStringLiteral("Período de"), Periodo.Painel);

  auto* opcoes = new QWidget(PanelForm);
  auto* lo = new QHBoxLayout(opcoes);
  lo->setContentsMargins(0, 0, 0, 0);
  cbDetalhamento = new QCheckBox(QStringLiteral("Analítico"), opcoes);
  cbDetalhamento->setObjectName(QStringLiteral("cbDetalhamento"));
  cbFormaPgto = new QCheckBox(QStringLiteral("Forma Pgto."), opcoes);
  cbFormaPgto->setObjectName(QStringLiteral("cbFormaPgto"));
  cbResumo = new QCheckBox(QStringLiteral("Resumo"), opcoes);
  cbResumo->setObjectName(QStringLiteral("cbResumo"));
  for (QCheckBox* c : {cbDetalhamento, cbFormaPgto, cbResumo}) lo->addWidget(c);
  lo->addStretch();
  AdicionarFiltro(QString(), opcoes);

  const auto combo = [this](const char* nome) {
    auto* c = new QComboBox(PanelForm);
    c->setObjectName(QString::fromLatin1(nome));
    // The width follows the 40 characters set below and not the longest entry, so a long
    // description in the database can't widen the form.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(40);
    return c;
  };
  cbOperacao = combo("cbOperacao");
  cbOperacao->addItems({QStringLiteral("Todos"), QStringLiteral("[E] Entrada"), QStringLiteral("[S] Saída")});
  AdicionarFiltro(QStringLiteral("Operação"), cbOperacao);
  cbEspecie = combo("cbEspecie");
  AdicionarFiltro(QStringLiteral("Espécie"), cbEspecie);
  cbNatOp = combo("cbNatOp");
  AdicionarFiltro(QStringLiteral("Natureza de operação"), cbNatOp);
  cbTipoPg = combo("cbTipoPg");
  AdicionarFiltro(QStringLiteral("Formas de Pgto."), cbTipoPg);
  FormBase::Protegido([this] {
    // An empty especie is turned into NULL so that COALESCE falls back to tpNota; grouping by the
    // result lists each value once.
    cbEspecie->addItems(ListaCodigoDescricao(
        fConexao,
        QStringLiteral("SELECT COALESCE(IF(especie = '', NULL, especie), tpNota) AS TipoMov FROM movimentacao "
                       "GROUP BY TipoMov ORDER BY TipoMov"),
        QStringLiteral("TipoMov"), QString(), QStringLiteral("Todas"), false));
    cbNatOp->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM nat_op ORDER BY descricao"),
                                           QStringLiteral("idNatOp"), QStringLiteral("descricao"),
                                           QStringLiteral("Todas"), false));
    cbTipoPg->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM tipo_pg ORDER BY codTipoPg"),
                                            QStringLiteral("codTipoPg"), QStringLiteral("descricao"),
                                            QStringLiteral("Todas"), false));
  });
  for (QComboBox* c : {cbOperacao, cbEspecie, cbNatOp, cbTipoPg}) c->setCurrentIndex(0);
  // Disabled until "Forma Pgto." is ticked, since Filtro ignores it before that.
  cbTipoPg->setEnabled(false);

  edtProdutos = AdicionarPesquisa(QStringLiteral("Produtos"), QStringLiteral("edtProdutos"),
                                  QStringLiteral("btnProdutos"), btnProdutos);
  edtProdutos->setText(kTodosMov);
  // Choosing a product makes sense only when items print, so the field and its button wait for
  // "Analítico".
  edtProdutos->setEnabled(false);
  btnProdutos->setEnabled(false);
  edtPessoa = AdicionarPesquisa(QStringLiteral("Destinatário"), QStringLiteral("edtPessoa"),
                                QStringLiteral("btnDestinatario"), btnDestinatario);
  edtPessoa->setText(kTodosMov);
  // The toggled signal also fires when code changes the box, so the dependent fields follow in
  // that case too.
  connect(cbDetalhamento, &QCheckBox::toggled, this, [this] { cbDetalhamentoClick(); });
  connect(cbFormaPgto, &QCheckBox::toggled, this, [this] { cbFormaPgtoClick(); });
  connect(btnProdutos, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutosClick(); }); });
  connect(btnDestinatario, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnDestinatarioClick(); }); });
  MontarRelatorio();
  FormCreate();
}

// Builds the bands once. AplicarOpcoes and UsarDados later reach child bands by position, as
// Filhos[0], so another child added before an existing one would make them switch the wrong band.
void TrptMovimentacaoAnalitico::MontarRelatorio() {
  SetPaisagem();
  SetTitulo(QStringLiteral("Movimentação do Estoque"));
  TBanda& t = QuickRep.BandaTitulo();
  t.Altura = 19;
  // Moves the filter line down to leave room for the note label placed at 9.5.
  if (TElemento* f = QuickRep.Elemento(URelatorioBase::kFiltro)) f->Area.moveTop(14.3);
  // Left empty here; AplicarOpcoes writes the text for the chosen operation.
  t.Texto(QStringLiteral("QRLabelNota"), QRectF(0, 9.5, 150, 4.5), QString(), true);

  // Once per page when neither items nor instalments print.
  TBanda& titulo = t.Filho(6);
  titulo.Nome = QStringLiteral("qrcbTitulo");
  CabecalhoDocumentos(titulo);
  titulo.LinhaAbaixo = true;

  // Above every document otherwise, ruled on top.
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 6;
  d.LinhaAcima = true;
  // The detail band holds only the headings; the document's values are in its child band, which
  // prints even when these headings are off.
  CabecalhoDocumentos(d);

  TBanda& doc = d.Filho(5);
  doc.Nome = QStringLiteral("qrcbDetalhe");
  doc.Campo(QStringLiteral("numNF"), QRectF(0, 0, 18, 5));
  doc.Campo(QStringLiteral("tpNota"), QRectF(19, 0, 12, 5));
  doc.Campo(QStringLiteral("modoMov"), QRectF(32, 0, 10, 5));
  doc.Campo(QStringLiteral("nomePessoa"), QRectF(43, 0, 70, 5));
  doc.Campo(QStringLiteral("dtMovimentacao"), QRectF(114, 0, 22, 5));
  for (const TColunaMov& c : kColunasMov)
    doc.Campo(QString::fromLatin1(c.campoDocumento), QRectF(c.x, 0, c.w, 5), kMascaraMov,
              Qt::AlignRight | Qt::AlignVCenter);
  // Adds the document to the totals as it prints. With a product chosen it must not, because the
  // document's amounts include its other items; the item band adds them then.
  doc.AntesDeImprimir = [this](TBanda&) {
    if (fProdutoEscolhido) return;
    Currency v[6];
    ValoresMov([this](const QString& c) { return QuickRep.Valor(c); }, false, v);
    Totais.Somar(QuickRep.Valor(QStringLiteral("modoMov")).toString(), v);
  };

  // The items, their header and a spacer.
  fItens = &d.AdicionarSubDetalhe(4.5, QStringLiteral("idMovimentacao"), QStringLiteral("idMovimentacao"));
  fItens->Nome = QStringLiteral("qrsdItens");
  TBanda& cabItens = fItens->Cabecalho;
  cabItens.Nome = QStringLiteral("qrcbItens");
  cabItens.Altura = 5;
  // Each entry gives a title, a field, a left edge, a width and an optional mask, so heading and
  // value share one position.
  URelatorioBase::AdicionarColunas(
      cabItens, *fItens,
      {{QString(), QStringLiteral("Item"), QStringLiteral("idItem"), 5, 12},
       {QString(), QStringLiteral("Cod.Prod"), QStringLiteral("idProduto"), 18, 25},
       {QString(), QStringLiteral("Nome do Produto"), QStringLiteral("nome"), 44, 110},
       {QString(), QStringLiteral("UN"), QStringLiteral("un"), 155, 12},
       {QString(), QStringLiteral("Qtde"), QStringLiteral("qtde"), 168, 30, kMascaraItemMov},
       {QString(), QStringLiteral("Val. Unit"), QStringLiteral("valUn"), 199, 35, kMascaraItemMov},
       {QString(), QStringLiteral("Sub. Total"), QStringLiteral("subTotal"), 235, 42, kMascaraItemMov}});
  fItens->AntesDeImprimir = [this](TBanda& b) {
    // Printed empty when the document has no item (no row then).
    const TDadosRelatorio& itens = fItens->Dados;
    // The flag is read only when the item data really has that column. The empty set made by
    // UsarDados has just the link column, so the flag stays null and nothing is added.
    const QVariant canc = itens.Count() > 0 && itens.Indice(QStringLiteral("cancelado")) >= 0
                              ? QuickRep.Valor(QStringLiteral("cancelado"))
                              : QVariant();
    const bool cancelado = canc.toString() == u"S";
    // Set on every row, both ways, because the same elements print all rows; otherwise one
    // cancelled item would leave the following ones struck out.
    for (auto& e : b.Elementos) e->Fonte.setStrikeOut(cancelado);
    // Cancelled items print but don't count. Without a chosen product the document band has
    // already added the amounts, and adding items as well would count them twice.
    if (cancelado || !fProdutoEscolhido || canc.isNull()) return;
    Currency v[6];
    ValoresMov([this](const QString& c) { return QuickRep.Valor(c); }, true, v);
    // The direction belongs to the document, so it is taken from the current row of the main data
    // and not from the item.
    Totais.Somar(QuickRep.Dados.Valor(QuickRep.LinhaAtual(), QStringLiteral("modoMov")).toString(), v);
  };
  fItens->Rodape.Nome = QStringLiteral("qrgfItens");
  fItens->Rodape.Altura = 2;

  // The instalments of the document.
  fContas = &d.AdicionarSubDetalhe(4.5, QStringLiteral("idMovimentacao"), QStringLiteral("idOrigem"));
  // An instalment belongs to the document whose idMovimentacao equals its idOrigem.
  fContas->Nome = QStringLiteral("qrsdContas");
  fContas->Cabecalho.Nome = QStringLiteral("qrcbContas");
  fContas->Cabecalho.Altura = 5;
  URelatorioBase::AdicionarColunas(
      fContas->Cabecalho, *fContas,
      {{QString(), QStringLiteral("Conta"), QStringLiteral("conta"), 5, 20},
       {QString(), QStringLiteral("Parcela"), QStringLiteral("parcelas"), 26, 18},
       {QString(), QStringLiteral("Dt. Vencimento"), QStringLiteral("dtVencimento"), 45, 28},
       {QString(), QStringLiteral("Valor"), QStringLiteral("valor"), 74, 30, kMascaraMov},
       {QString(), QStringLiteral("Dt. Baixa"), QStringLiteral("dtBaixa"), 105, 28},
       {QString(), QStringLiteral("V. Pago"), QStringLiteral("valBaixa"), 134, 30, kMascaraMov},
       {QString(), QStringLiteral("Forma Pgto."), QStringLiteral("descricao"), 170, 60}});

  // The totals of entries and exits.
  TBanda& s = QuickRep.Sumario();
  s.Nome = QStringLiteral("SummaryBand1");
  s.Altura = 1.5;
  s.LinhaAcima = true;
  s.LinhaAbaixo = true;
  TBanda& totais = s.Filho(16);
  totais.Nome = QStringLiteral("ChildBand1");
  totais.Texto(QString(), QRectF(100, 6, 35, 5), QStringLiteral("ENTRADA"), true);
  totais.Texto(QString(), QRectF(100, 11, 35, 5), QStringLiteral("SAÍDA"), true);
  // Each column gets a heading and two values, named qrlE0 to qrlE5 for entries and qrlS0 to qrlS5
  // for exits. Their tops, 6 and 11, match the two row captions.
  for (int i = 0; i < 6; ++i) {
    const TColunaMov& c = kColunasMov[i];
    TElemento& cab = totais.Texto(QString(), QRectF(c.x, 1, c.w, 5), QString::fromUtf8(c.tituloTotal), true);
    cab.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    cab.Fonte.setPointSize(8);
    for (int l = 0; l < 2; ++l)
      totais.Texto(QStringLiteral("qrl%1%2").arg(QChar(l == 0 ? u'E' : u'S')).arg(i), QRectF(c.x, 6 + 5.0 * l, c.w, 5),
                   QStringLiteral("0,00"))
          .Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  }
  // The sums are complete only now, after the last document, so the labels are filled just before
  // the band prints. The names must be built exactly as above or the lookup finds nothing.
  totais.AntesDeImprimir = [this](TBanda& b) {
    for (int i = 0; i < 6; ++i)
      for (int l = 0; l < 2; ++l)
        if (TElemento* e = b.Elemento(QStringLiteral("qrl%1%2").arg(QChar(l == 0 ? u'E' : u'S')).arg(i)))
          e->DefinirNumero((l == 0 ? Totais.Entrada[i] : Totais.Saida[i]).ToDouble(), kMascaraMov);
  };

  // The product summary, on a page of its own.
  TBanda& resumo = totais.Filho(14);
  resumo.Nome = QStringLiteral("qrcbResumo");
  resumo.NovaPaginaAntes = true;
  // Off by default; UsarDados turns it on when the summary is wanted and has rows.
  resumo.Habilitada = false;
  resumo.Texto(QString(), QRectF(0, 0, 40, 6), QStringLiteral("Resumo"), true).Fonte.setPointSize(12);
  // Its hundred columns in the middle of the page.
  const QFont courier(QStringLiteral("Courier New"), 12);
  // In a fixed-pitch font, a hundred spaces measure the same as any hundred characters. The width
  // is capped at the page's usable width, so the left margin below can't become negative: 277
  // usable and 254 of text would give (277 - 254) / 2 = 11.5.
  const double largura = std::min(QuickRep.LarguraUtil(), LarguraTextoMM(QString(100, u' '), FonteImpressa(courier)));
  TElemento& memo =
      resumo.Memo(QStringLiteral("mResumo"), QRectF((QuickRep.LarguraUtil() - largura) / 2, 7, largura, 6), {});
  memo.Fonte = courier;

  // Runs at each start of the report. Clearing the totals here keeps a second print from adding to
  // the sums of the first. The company header is filled only when a CNPJ is known.
  QuickRep.AntesDeIniciar = [this](TRelatorio& r) {
    if (!Empresa.CNPJ.isEmpty()) PreencherCabecalhoPadrao(r);
    Totais = {};
  };
}

void TrptMovimentacaoAnalitico::cbDetalhamentoClick() {
  edtProdutos->setText(kTodosMov);
  edtProdutos->setEnabled(cbDetalhamento->isChecked());
  btnProdutos->setEnabled(cbDetalhamento->isChecked());
}

// Same rule for the payment method: entry 0 is selected again whichever way the box changes.
void TrptMovimentacaoAnalitico::cbFormaPgtoClick() {
  cbTipoPg->setCurrentIndex(0);
  cbTipoPg->setEnabled(cbFormaPgto->isChecked());
}

// Cancelling keeps the current product. The text written must hold the code in brackets, as Filtro
// reads it back from there.
void TrptMovimentacaoAnalitico::btnProdutosClick() {
  QVariantMap l;
  if (EscolherProdutoMovimento(this, fConexao, l))
    edtProdutos->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Nome")));
}

void TrptMovimentacaoAnalitico::btnDestinatarioClick() {
  QVariantMap l;
  if (EscolherDestinatario(this, fConexao, l))
    edtPessoa->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Razão Social")));
}

// Turns the widgets into the query filter. Choices left on the first entry keep their field empty,
// and the payment method and product count only while their check boxes are ticked.
RelatoriosFiscais::TFiltroMovimentacao TrptMovimentacaoAnalitico::Filtro() const {
  RelatoriosFiscais::TFiltroMovimentacao f;
  f.Inicio = Momento(Periodo.dpInicio, Periodo.tpInicio);
  f.Fim = Momento(Periodo.dpFim, Periodo.tpFim);
  f.Operacao = CodigoEntreColchetes(cbOperacao->currentText());
  if (cbEspecie->currentIndex() > 0) f.Especie = CodigoEntreColchetes(cbEspecie->currentText());
  if (cbNatOp->currentIndex() > 0) f.NatOp = CodigoEntreColchetes(cbNatOp->currentText());
  if (cbFormaPgto->isChecked() && cbTipoPg->currentIndex() > 0) f.TipoPg = CodigoEntreColchetes(cbTipoPg->currentText());
  if (cbDetalhamento->isChecked()) f.Produto = CodigoEntreColchetes(edtProdutos->text());
  f.Pessoa = CodigoEntreColchetes(edtPessoa->text());
  return f;
}

// Has to run before each print, because the bands keep their settings from the previous one.
void TrptMovimentacaoAnalitico::AplicarOpcoes() {
  const RelatoriosFiscais::TFiltroMovimentacao f = Filtro();
  const bool analitico = cbDetalhamento->isChecked(), formaPgto = cbFormaPgto->isChecked();
  fProdutoEscolhido = analitico && !f.Produto.isEmpty() && f.Produto != u"0";
  TElemento* nota = QuickRep.Elemento(QStringLiteral("QRLabelNota"));
  nota->Texto = f.Operacao == u"E"   ? QStringLiteral("Notas Fiscais de Entrada")
                : f.Operacao == u"S" ? QStringLiteral("Notas Fiscais de Saída")
                                     : QStringLiteral("Notas Fiscais de Entrada/Saída");
  // The headings print either once per page here or above each document through the detail band,
  // never both: the two conditions are exact opposites.
  QuickRep.BandaTitulo().Filhos[0]->Habilitada = !analitico && !formaPgto;
  TBanda& d = QuickRep.Detalhe();
  d.Habilitada = analitico || formaPgto;
  d.Filhos[0]->LinhaAbaixo = analitico || formaPgto;
  // With "Analítico" on, a document without items still prints an empty item block; the
  // instalments below follow the same rule.
  fItens->ImprimirSeVazio = analitico;
  fItens->Cabecalho.Habilitada = analitico;
  fItens->Rodape.Habilitada = analitico;
  fContas->ImprimirSeVazio = formaPgto;
  fContas->Cabecalho.Habilitada = formaPgto;
  // The operation is shown as the combo's text, the kind as its code, and the nature of operation
  // as its description, blank when none is chosen.
  SetFiltro(QStringLiteral("Período de: ") + MomentoFiltro(f.Inicio) + QStringLiteral(" a ") + MomentoFiltro(f.Fim) +
            QStringLiteral(" Operação: ") + cbOperacao->currentText() + QStringLiteral(" Espécie: ") + f.Especie +
            QStringLiteral(" Nat. Op.: ") +
            (cbNatOp->currentIndex() > 0 ? DescricaoDoItem(cbNatOp->currentText(), 0) : QString()));
}

// Hands the sub-bands their rows and takes ownership of all three arguments. Data is used only if
// its option is ticked and it has the link column; otherwise an empty set replaces it, so rows
// from an earlier print never remain.
void TrptMovimentacaoAnalitico::UsarDados(TDadosRelatorio itens, TDadosRelatorio contas, TElemento::TLinhasEmColunas resumo) {
  // Makes a set with no rows but with the link column, so the sub-band can still find the field it
  // joins on.
  const auto vazio = [](const char* ligacao) {
    TDadosRelatorio v;
    v.Colunas = {QString::fromLatin1(ligacao)};
    return v;
  };
  fItens->Dados = cbDetalhamento->isChecked() && itens.Indice(QStringLiteral("idMovimentacao")) >= 0
                      ? std::move(itens)
                      : vazio("idMovimentacao");
  fContas->Dados =
      cbFormaPgto->isChecked() && contas.Indice(QStringLiteral("idOrigem")) >= 0 ? std::move(contas) : vazio("idOrigem");
  // The summary's child holds the totals and that band's own child holds the product summary.
  TBanda& bandaResumo = *QuickRep.Sumario().Filhos[0]->Filhos[0];
  bandaResumo.Habilitada = cbResumo->isChecked() && !resumo.Linhas.empty();
  // The rows are moved away here, so the emptiness test above has to come first.
  bandaResumo.Elemento(QStringLiteral("mResumo"))->DefinirLinhasEmColunas(std::move(resumo));
}

// Reads the filter and the options once and captures them by value, so the queries inside the
// callback all work with the same choices.
void TrptMovimentacaoAnalitico::BtnPrintClick() {
  const RelatoriosFiscais::TFiltroMovimentacao f = Filtro();
  AplicarOpcoes();
  const bool analitico = cbDetalhamento->isChecked(), formaPgto = cbFormaPgto->isChecked();
  const bool resumo = cbResumo->isChecked();
  QSqlDatabase c = fConexao;
  EmbrulharErros = false;
  ImprimirRelatorio([this, c, f, analitico, formaPgto, resumo] {
    TDadosRelatorio docs = RelatoriosFiscais::Documentos(c, f);
    // Without documents the other queries are skipped and UsarDados gets default sets, which have
    // no link column and so become empty ones.
    const bool ha = !docs.Vazio();
    // Must be done before the documents are returned, since the sub-bands need their rows when the
    // report starts to print.
    UsarDados(analitico && ha ? RelatoriosFiscais::ItensDocumentos(c, f) : TDadosRelatorio(),
              formaPgto && ha ? RelatoriosFiscais::ContasDocumentos(c, f) : TDadosRelatorio(),
              resumo && ha ? RelatoriosFiscais::LinhasResumo(RelatoriosFiscais::ResumoProdutos(c, f))
                           : TElemento::TLinhasEmColunas());
    return docs;
  });
}
