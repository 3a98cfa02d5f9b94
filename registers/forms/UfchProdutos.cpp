/*
 * Builds and runs the product record form, which edits the current row of the product query along
 * with its composition or kit items, prices and extra barcodes, held in queries borrowed from the
 * TConsultasDM1 object. Bound editors trade values with the record through Campos: Gravar stores
 * what was typed and Mostrar shows the record again. The code selectors are not bound;
 * CarregarFicha sets them from the record and ValidarFicha writes them back. Saving, and each
 * action that needs the product's key first, runs Gravar, ValidarFicha and
 * ZerarAliquotasBloqueadas in that order. The read-only state of the rate boxes, set by the tax
 * selectors' handlers, decides which rates that last step zeroes.
 */
#include "registers/forms/UfchProdutos.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "registers/Blo/Impostos.h"
#include "registers/Blo/Produtos.h"
#include "registers/UCst.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfrmConfiguracoes.h"

#include <QtCore/QDate>
#include <QtGui/QPixmap>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using ProdutosComum::CodigoAtual;
using ProdutosComum::ConsultaCEST;
using ProdutosComum::ConsultaCFOP;
using ProdutosComum::ConsultaNatReceita;
using ProdutosComum::ConsultaNCM;
using ProdutosComum::Escolher;
using ProdutosComum::kIndiceUN;
using ProdutosComum::Preencher;
using ProdutosComum::SelecionarCodigo;
using ProdutosComum::TConsultaAuxiliar;
using ProdutosComum::Unidades;

namespace {

const QString kTituloErro = QStringLiteral("Erro");

// Names and captions are kept as plain char literals; reading them as UTF-8 keeps accented ones
// such as "Dt. Atualização" intact.
QString Q(const char* s) { return QString::fromUtf8(s); }

// The editor of a detail grid.
QTableView* NovaGrade(QWidget* pai, const char* nome, TQueryModel* modelo) {
  auto* g = new QTableView(pai);
  g->setObjectName(Q(nome));
  // QTableView does not take ownership of its model, so the caller keeps the model alive; here the
  // form's unique_ptr members hold it for as long as the grid exists.
  g->setModel(modelo);
  FormBase::LigarGrade(g, modelo);
  return g;
}

QStringList ItensIAT() { return {QStringLiteral("[A] Arredondamento"), QStringLiteral("[T] Truncamento")}; }
// The order of these items is part of the logic: BtnOkClick tests the combo's index, 0 for [P] and
// 2 for [K], while cbProducaoChange tests the letters. An item inserted or moved here has to be
// followed by a change in BtnOkClick.
QStringList ItensProducao() {
  return {QStringLiteral("[P] Própria"), QStringLiteral("[T] Terceiros"), QStringLiteral("[K] Kit")};
}

}  // namespace

// Returns a reference to one function object shared by the whole process, so another picker can be
// assigned in place of the file dialog. The contract is a file path, or an empty string when
// nothing was chosen, which BitBtn4Click takes as a cancel.
std::function<QString(QWidget*)>& TfchProdutos::EscolherImagem() {
  static std::function<QString(QWidget*)> f = [](QWidget* pai) {
    return QFileDialog::getOpenFileName(
        pai, QStringLiteral("Carregar Imagem"), QString(),
        QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
  };
  return f;
}

// ---------------------------------------------------------------------------
// Building the screen

TDBEditEx* TfchProdutos::Taxa(QWidget* pai, const QString& campo, int decimais, double maximo) {
  auto* e = new TDBEditEx(pai);
  // The name is more than a label: ZerarAliquotasBloqueadas cuts the first three characters to get
  // the field back, so "dbepICMS" leads to "pICMS". A box in that method's list must keep this
  // name; a caller that renames its box takes it out of that scheme.
  e->setObjectName(QStringLiteral("dbe") + campo);
  e->SetDecimais(decimais);
  e->SetMaxValue(maximo);
  e->setMaximumWidth(110);
  Campos->Ligar(e, campo);
  return e;
}

// For codes that are chosen from a list and not typed: the box is read-only and bound, and the
// picker's handler writes the field through Definir and shows the record again.
TDBEditEx* TfchProdutos::Lido(QWidget* pai, const char* nome, const QString& campo) {
  auto* e = new TDBEditEx(pai);
  e->setObjectName(Q(nome));
  e->SetReadOnlyEx(true);
  Campos->Ligar(e, campo);
  return e;
}

// An amount box of the price panel. It is bound to no field; Devolver fills it with the result of
// a calculation, in three decimals like the initial text, and nothing reads it back.
QLineEdit* TfchProdutos::Valor(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(Q(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(120);
  e->setText(QStringLiteral("0,000"));
  return e;
}

void TfchProdutos::LigarCombo(QComboBox* c, void (TfchProdutos::*handler)()) {
  // currentIndexChanged also fires when code changes the selection, not just the user, so a
  // handler connected here can run during a load. It does not fire when the index stays the same,
  // which is why CarregarFicha calls the handlers itself, and AplicarNCM blocks the signal on
  // purpose.
  connect(c, &QComboBox::currentIndexChanged, this, [this, handler] { FormBase::Protegido([this, handler] { (this->*handler)(); }); });
}

void TfchProdutos::LigarBotao(QPushButton* b, void (TfchProdutos::*handler)()) {
  connect(b, &QPushButton::clicked, this, [this, handler] { FormBase::Protegido([this, handler] { (this->*handler)(); }); });
}

// Lays the calculation out from top to bottom, from purchase value through acquisition value to
// sale value. Each row pairs a percentage stored in the record with an amount that is display
// only. Preparar reads the percentages and Devolver fills the amounts.
QWidget* TfchProdutos::CriarPainelPreco() {
  auto* gb = new QGroupBox(QStringLiteral("Cálculo do Preço de Venda"), this);
  gb->setObjectName(QStringLiteral("gbCalculoPreco"));
  auto* g = new QGridLayout(gb);
  g->setVerticalSpacing(2);
  int r = 0;
  // Puts one row in the grid and advances r. A null percentage or amount leaves its column empty,
  // as in the total rows, which have a value and no rate.
  auto linha = [&](const QString& rotulo, QWidget* per, QWidget* val) {
    g->addWidget(new QLabel(rotulo, gb), r, 0);
    if (per) g->addWidget(per, r, 1);
    if (val) g->addWidget(val, r, 2);
    ++r;
  };
  dbeValCompraCalc = Taxa(gb, QStringLiteral("valCompra"), 3, 999999.999);
  // The purchase value has a second editor on the general tab, bound to the same field, and Taxa
  // would give both the same name. The rename keeps them apart; the sale value box further down is
  // renamed for the same reason.
  dbeValCompraCalc->setObjectName(QStringLiteral("dbeValCompraCalc"));
  dbeValCompraCalc->setMaximumWidth(120);
  linha(QStringLiteral("Val. Compra"), nullptr, dbeValCompraCalc);
  dbepDescontoComp = Taxa(gb, QStringLiteral("pDescontoComp"));
  edtDescontoComVal = Valor(gb, "edtDescontoComVal");
  linha(QStringLiteral("- Desc. Compra"), dbepDescontoComp, edtDescontoComVal);
  dbepFrete = Taxa(gb, QStringLiteral("pFrete"));
  edtFreteVal = Valor(gb, "edtFreteVal");
  linha(QStringLiteral("+ Frete"), dbepFrete, edtFreteVal);
  dbepSeguro = Taxa(gb, QStringLiteral("pSeguro"));
  edtSeguroVal = Valor(gb, "edtSeguroVal");
  linha(QStringLiteral("+ Seguro"), dbepSeguro, edtSeguroVal);
  dbepOutrDesp = Taxa(gb, QStringLiteral("pOutrDesp"));
  edtOutrDEspVal = Valor(gb, "edtOutrDEspVal");
  linha(QStringLiteral("+ Outras Despesas"), dbepOutrDesp, edtOutrDEspVal);
  dbepIPIEnt = Taxa(gb, QStringLiteral("pIPIEnt"));
  // The entry tax tab has its own box for pIPIEnt, and that one must keep the name "dbepIPIEnt"
  // because ZerarAliquotasBloqueadas derives the field from it. The panel's copy takes another
  // name.
  dbepIPIEnt->setObjectName(QStringLiteral("dbepIPIEntCalc"));
  edtIPIVal = Valor(gb, "edtIPIVal");
  linha(QStringLiteral("+ IPI"), dbepIPIEnt, edtIPIVal);
  dbepAgregacao = Taxa(gb, QStringLiteral("pAgregacao"));
  edtAgregacaoVal = Valor(gb, "edtAgregacaoVal");
  linha(QStringLiteral("+ Agregação"), dbepAgregacao, edtAgregacaoVal);
  dbepImpCompra = Taxa(gb, QStringLiteral("pImpCompra"));
  edtImpCompVal = Valor(gb, "edtImpCompVal");
  linha(QStringLiteral("+ Imposto Compra"), dbepImpCompra, edtImpCompVal);
  dbeValAquisicao = Taxa(gb, QStringLiteral("valAquisicao"), 3, 999999.999);
  // Computed, never typed: Devolver stores the acquisition value rounded to three decimals, and
  // ValidarFicha later refuses a sale value below it.
  dbeValAquisicao->SetReadOnlyEx(true);
  dbeValAquisicao->setFocusPolicy(Qt::NoFocus);
  dbeValAquisicao->setMaximumWidth(120);
  linha(QStringLiteral("= Valor Aquisição"), nullptr, dbeValAquisicao);
  dbepCusto = Taxa(gb, QStringLiteral("pCusto"));
  edtValCustoEmpresa = Valor(gb, "edtValCustoEmpresa");
  linha(QStringLiteral("+ Custo Empresa"), dbepCusto, edtValCustoEmpresa);
  // The margin has the same ceiling as the money boxes, because it is not only typed:
  // DBEditEx16Exit also writes here the margin it derives from a typed sale price.
  dbepLucro = Taxa(gb, QStringLiteral("pLucro"), 3, 999999.999);
  edtLuvroVal = Valor(gb, "edtLuvroVal");
  linha(QStringLiteral("+ Margem de Lucro"), dbepLucro, edtLuvroVal);
  dbepComissao = Taxa(gb, QStringLiteral("pComissao"));
  edtComissaoVal = Valor(gb, "edtComissaoVal");
  linha(QStringLiteral("+ Comissão"), dbepComissao, edtComissaoVal);
  dbepImpVenda = Taxa(gb, QStringLiteral("pImpVenda"));
  edtImpVendaVal = Valor(gb, "edtImpVendaVal");
  linha(QStringLiteral("+ Impostos Venda*"), dbepImpVenda, edtImpVendaVal);
  DBEditEx16 = Taxa(gb, QStringLiteral("valVenda"), 3, 999999.999);
  DBEditEx16->setObjectName(QStringLiteral("DBEditEx16"));
  DBEditEx16->setMaximumWidth(120);
  linha(QStringLiteral("= Valor de Venda"), nullptr, DBEditEx16);
  edtLucroReal = Valor(gb, "edtLucroReal");
  linha(QStringLiteral("Lucro Real**"), nullptr, edtLucroReal);

  cbObterImpCompra = new QCheckBox(QStringLiteral("Obter impostos de compra apartir do cadastro"), gb);
  cbObterImpCompra->setObjectName(QStringLiteral("cbObterImpCompra"));
  cbObterImpVenda = new QCheckBox(QStringLiteral("Obter impostos de venda apartir do cadastro"), gb);
  cbObterImpVenda->setObjectName(QStringLiteral("cbObterImpVenda"));
  g->addWidget(cbObterImpCompra, r++, 0, 1, 3);
  g->addWidget(cbObterImpVenda, r++, 0, 1, 3);
  btnCalcular = FormBase::NovoBotao(gb, QStringLiteral("btnCalcular"), QStringLiteral("Calcular"), QString());
  g->addWidget(btnCalcular, r++, 0, 1, 3);
  auto* nota = new QPlainTextEdit(gb);
  nota->setObjectName(QStringLiteral("mmNotaPreco"));
  nota->setReadOnly(true);
  nota->setFocusPolicy(Qt::NoFocus);
  nota->setPlainText(QStringLiteral("* O imposto de venda é calculado sobre o valor de venda \nde forma inversa\n"
                                    "** O lucro real é igual ao valor de venda menos os \nimpostos de venda"));
  nota->setMinimumHeight(96);
  nota->setMaximumHeight(110);
  g->addWidget(nota, r++, 0, 1, 3);

  LigarBotao(btnCalcular, &TfchProdutos::btnCalcularClick);
  // These use clicked, which setChecked does not emit. FormCreate therefore sets the read-only
  // state of both rate boxes itself after it loads the two settings.
  connect(cbObterImpCompra, &QCheckBox::clicked, this, [this] { FormBase::Protegido([this] { cbObterImpCompraClick(); }); });
  connect(cbObterImpVenda, &QCheckBox::clicked, this, [this] { FormBase::Protegido([this] { cbObterImpVendaClick(); }); });
  return gb;
}

// Fills a grid of label and editor pairs, two pairs to a row, with r as the current row and column
// 4 left for the picture. The combos and check boxes made here are not bound to fields;
// CarregarFicha and ValidarFicha move their values.
QWidget* TfchProdutos::CriarGeral() {
  auto* w = new QWidget(this);
  auto* g = new QGridLayout(w);
  auto rotulo = [w](const QString& t) { return new QLabel(t, w); };
  // The button comes back through a reference to the member pointer, so the member is set as soon
  // as the row is built. The LigarBotao calls at the end of the method depend on that.
  auto comBotao = [&](QLineEdit* e, QPushButton*& b, const char* nome) {
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    h->addWidget(e);
    b = ProdutosComum::BotaoPesquisa(w, Q(nome));
    h->addWidget(b);
    return h;
  };
  int r = 0;
  edtGrupo = new TDBEditEx(w);
  edtGrupo->setObjectName(QStringLiteral("edtGrupo"));
  static_cast<TDBEditEx*>(edtGrupo)->SetReadOnlyEx(true);
  Campos->Ligar(edtGrupo, QStringLiteral("grupo"));
  g->addWidget(rotulo(QStringLiteral("Grupo")), r, 0);
  g->addLayout(comBotao(edtGrupo, BitBtn1, "BitBtn1"), r, 1);
  edtMarca = new TDBEditEx(w);
  edtMarca->setObjectName(QStringLiteral("edtMarca"));
  static_cast<TDBEditEx*>(edtMarca)->SetReadOnlyEx(true);
  Campos->Ligar(edtMarca, QStringLiteral("marca"));
  g->addWidget(rotulo(QStringLiteral("Marca")), r, 2);
  g->addLayout(comBotao(edtMarca, btn1, "btn1"), r, 3);
  ++r;
  cbUnidade = new TComboBoxEx2(w);
  cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
  g->addWidget(rotulo(QStringLiteral("Unidade")), r, 0);
  g->addWidget(cbUnidade, r, 1);
  dbeValCompra = Taxa(w, QStringLiteral("valCompra"), 3, 999999.999);
  dbeValCompra->setObjectName(QStringLiteral("dbeValCompra"));
  g->addWidget(rotulo(QStringLiteral("Val. Compra")), r, 2);
  g->addWidget(dbeValCompra, r, 3);
  ++r;
  dbeValVenda = Taxa(w, QStringLiteral("valVenda"), 3, 999999.999);
  dbeValVenda->setObjectName(QStringLiteral("dbeValVenda"));
  g->addWidget(rotulo(QStringLiteral("Val. Venda")), r, 0);
  g->addWidget(dbeValVenda, r, 1);
  DBEditEx3 = new TDBEditEx(w);
  DBEditEx3->setObjectName(QStringLiteral("DBEditEx3"));
  DBEditEx3->setMaxLength(20);
  DBEditEx3->setMinimumWidth(150);
  Campos->Ligar(DBEditEx3, QStringLiteral("codBarras"));
  {
    auto* h = new QHBoxLayout;
    h->addWidget(DBEditEx3);
    BitBtn3 = FormBase::NovoBotao(w, QStringLiteral("BitBtn3"), QStringLiteral("Gerar"),
                                  QStringLiteral("Gerar código de barras interno"));
    h->addWidget(BitBtn3);
    g->addWidget(rotulo(QStringLiteral("Codigo de Barras")), r, 2);
    g->addLayout(h, r, 3);
  }
  ++r;
  cbIAT = new TComboBoxEx2(w);
  cbIAT->setObjectName(QStringLiteral("cbIAT"));
  // Narrow enough that the price panel beside the tabs fits a 1366-pixel screen.
  for (QComboBox* c : {cbUnidade, cbIAT}) c->setMinimumContentsLength(14);
  g->addWidget(rotulo(QStringLiteral("I.A.T.")), r, 0);
  g->addWidget(cbIAT, r, 1);
  cbProducao = new TComboBoxEx2(w);
  cbProducao->setObjectName(QStringLiteral("cbProducao"));
  g->addWidget(rotulo(QStringLiteral("Produção")), r, 2);
  g->addWidget(cbProducao, r, 3);
  ++r;
  auto* hNcm = new QHBoxLayout;
  // NCM and CNAE share one cell, as CEST and CPS do below. AjustarPorTipoGrupo shows one box of
  // each pair according to the product type, and the shared button opens the list that matches.
  dbeNcm = Lido(w, "dbeNcm", QStringLiteral("ncm"));
  dbeCnae = Lido(w, "dbeCnae", QStringLiteral("idCnae"));
  hNcm->addWidget(dbeNcm);
  hNcm->addWidget(dbeCnae);
  btnNcmCnae = ProdutosComum::BotaoPesquisa(w, QStringLiteral("btnNcmCnae"));
  hNcm->addWidget(btnNcmCnae);
  lblNcmCnae = rotulo(QStringLiteral("NCM"));
  g->addWidget(lblNcmCnae, r, 0);
  g->addLayout(hNcm, r, 1);
  auto* hCest = new QHBoxLayout;
  dbeCest = Lido(w, "dbeCest", QStringLiteral("cest"));
  dbeCps = Lido(w, "dbeCps", QStringLiteral("codServico"));
  hCest->addWidget(dbeCest);
  hCest->addWidget(dbeCps);
  btnCestCps = ProdutosComum::BotaoPesquisa(w, QStringLiteral("btnCestCps"));
  hCest->addWidget(btnCestCps);
  lblCestCps = rotulo(QStringLiteral("CEST"));
  g->addWidget(lblCestCps, r, 2);
  g->addLayout(hCest, r, 3);
  ++r;
  auto campo = [&](const QString& texto, const QString& nomeCampo, int decimais, double maximo, int coluna) {
    auto* e = Taxa(w, nomeCampo, decimais, maximo);
    // Taxa limits its boxes to 110 pixels for the price panel and the tax tabs; here the limit is
    // lifted so the box fills its column.
    e->setMaximumWidth(QWIDGETSIZE_MAX);
    g->addWidget(rotulo(texto), r, coluna);
    g->addWidget(e, r, coluna + 1);
    return e;
  };
  auto* ref = new TDBEditEx(w);
  ref->setObjectName(QStringLiteral("dbereferencia"));
  Campos->Ligar(ref, QStringLiteral("referencia"));
  g->addWidget(rotulo(QStringLiteral("Referência")), r, 0);
  g->addWidget(ref, r, 1);
  auto* loc = new TDBEditEx(w);
  loc->setObjectName(QStringLiteral("dbelocalizacao"));
  Campos->Ligar(loc, QStringLiteral("localizacao"));
  g->addWidget(rotulo(QStringLiteral("Localização")), r, 2);
  g->addWidget(loc, r, 3);
  ++r;
  campo(QStringLiteral("Estoq. Min"), QStringLiteral("EstoqueMin"), 4, 99999.9999, 0);
  campo(QStringLiteral("Prazo de Vali. (Dias)"), QStringLiteral("qtdeDiasVenc"), 0, 999999999, 2);
  ++r;
  dbePesoLiquido = campo(QStringLiteral("Peso Líquido (KG)"), QStringLiteral("pesoLiquido"), 4, 99999.9999, 0);
  campo(QStringLiteral("Peso Bruto (KG)"), QStringLiteral("pesoBruto"), 4, 99999.9999, 2);
  ++r;
  pnlCombustivel = new QWidget(w);
  pnlCombustivel->setObjectName(QStringLiteral("pnlCombustivel"));
  {
    auto* h = new QHBoxLayout(pnlCombustivel);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Código ANP"), pnlCombustivel));
    dbeAnp = Lido(pnlCombustivel, "dbeAnp", QStringLiteral("comb_cProdANP"));
    h->addWidget(dbeAnp);
    btnSelecionarANP = ProdutosComum::BotaoPesquisa(pnlCombustivel, QStringLiteral("btnSelecionarANP"));
    h->addWidget(btnSelecionarANP);
    h->addWidget(new QLabel(QStringLiteral("Código CODIF"), pnlCombustivel));
    dbeCodif = new TDBEditEx(pnlCombustivel);
    dbeCodif->setObjectName(QStringLiteral("dbeCodif"));
    dbeCodif->setMaxLength(21);
    Campos->Ligar(dbeCodif, QStringLiteral("comb_CODIF"));
    h->addWidget(dbeCodif);
  }
  g->addWidget(pnlCombustivel, r, 0, 1, 4);
  ++r;
  // Unlike its neighbours this box is not bound here; FormCreate ties it to codAliquota.
  dbeCodAliquota = new TDBEditEx(w);
  dbeCodAliquota->setObjectName(QStringLiteral("dbeCodAliquota"));
  dbeCodAliquota->SetReadOnlyEx(true);
  {
    auto* h = new QHBoxLayout;
    h->addWidget(dbeCodAliquota);
    btnCodAliquota = ProdutosComum::BotaoPesquisa(w, QStringLiteral("btnCodAliquota"));
    h->addWidget(btnCodAliquota);
    g->addWidget(rotulo(QStringLiteral("Cod. Aliquota")), r, 0);
    g->addLayout(h, r, 1);
  }
  auto* datas = new QHBoxLayout;
  // Both dates are for display: ValidarFicha sets them, the first one once and the second at each
  // check before a save.
  for (const auto& [texto, nomeCampo] : {std::pair{"Dt. Cadastro", "dtCadastro"}, std::pair{"Dt. Atualização", "dtAtualizacao"}}) {
    datas->addWidget(new QLabel(Q(texto), w));
    auto* e = new TDBEditEx(w);
    e->setObjectName(QStringLiteral("dbe") + Q(nomeCampo));
    e->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(90);
    Campos->Ligar(e, Q(nomeCampo));
    datas->addWidget(e);
  }
  g->addLayout(datas, r, 2, 1, 2);
  ++r;
  auto* memo = new QPlainTextEdit(w);
  memo->setObjectName(QStringLiteral("dbmDescricao"));
  // Without this, Tab would type a tab character into the description and the keyboard could not
  // leave the box.
  memo->setTabChangesFocus(true);
  memo->setMaximumHeight(80);
  Campos->Ligar(memo, QStringLiteral("descricao"));
  g->addWidget(rotulo(QStringLiteral("Descrição")), r, 0);
  g->addWidget(memo, r, 1, 1, 3);
  ++r;
  cbControleNumSerie = new QCheckBox(QStringLiteral("Controle por numéro de série"), w);
  cbControleNumSerie->setObjectName(QStringLiteral("cbControleNumSerie"));
  cbCargaBalanca = new QCheckBox(QStringLiteral("Carga Balança"), w);
  cbCargaBalanca->setObjectName(QStringLiteral("cbCargaBalanca"));
  g->addWidget(cbControleNumSerie, r, 0, 1, 2);
  g->addWidget(cbCargaBalanca, r, 2, 1, 2);
  ++r;
  auto* foto = new QGroupBox(QStringLiteral("Imagem"), w);
  auto* vf = new QVBoxLayout(foto);
  vf->setContentsMargins(3, 3, 3, 3);
  imgProduto = new QLabel(foto);
  imgProduto->setObjectName(QStringLiteral("imgProduto"));
  imgProduto->setFixedSize(105, 140);
  imgProduto->setFrameShape(QFrame::Box);
  // The picture is stretched to fill the label without keeping its proportions. The label's 105 by
  // 140 pixels are the 3 to 4 ratio the button captions ask for, so a picture of another shape
  // looks distorted.
  imgProduto->setScaledContents(true);
  vf->addWidget(imgProduto);
  BitBtn4 = FormBase::NovoBotao(foto, QStringLiteral("BitBtn4"), QStringLiteral("Adicionar Foto 3 x 4"), QString());
  BitBtn5 = FormBase::NovoBotao(foto, QStringLiteral("BitBtn5"), QStringLiteral("Remover Foto 3 x 4"), QString());
  // Their captions are never cut.
  for (QPushButton* b : {BitBtn4, BitBtn5}) b->setMinimumWidth(b->sizeHint().width());
  vf->addWidget(BitBtn4);
  vf->addWidget(BitBtn5);
  // The picture box spans rows 0 to 7 of column 4 and the duplicate button sits in row 8, both as
  // fixed numbers. Adding or removing rows on the left shifts what they stand beside, but not
  // where they are.
  g->addWidget(foto, 0, 4, 8, 1, Qt::AlignTop);
  cxbDuplicarProduto = FormBase::NovoBotao(w, QStringLiteral("cxbDuplicarProduto"), QStringLiteral("Duplicar Produto"),
                                           QStringLiteral("Grava uma cópia deste produto"));
  g->addWidget(cxbDuplicarProduto, 8, 4, Qt::AlignTop);
  // After the last field r is 12, so the stretch goes to the empty row 13, which takes the spare
  // height and keeps the fields together at the top.
  g->setRowStretch(r + 1, 1);

  LigarBotao(BitBtn1, &TfchProdutos::BitBtn1Click);
  LigarBotao(btn1, &TfchProdutos::btn1Click);
  LigarBotao(BitBtn3, &TfchProdutos::BitBtn3Click);
  LigarBotao(btnNcmCnae, &TfchProdutos::btnNcmCnaeClick);
  LigarBotao(btnCestCps, &TfchProdutos::btnCestCpsClick);
  LigarBotao(btnSelecionarANP, &TfchProdutos::btnSelecionarANPClick);
  LigarBotao(btnCodAliquota, &TfchProdutos::btnCodAliquotaClick);
  LigarBotao(BitBtn4, &TfchProdutos::BitBtn4Click);
  LigarBotao(BitBtn5, &TfchProdutos::BitBtn5Click);
  LigarBotao(cxbDuplicarProduto, &TfchProdutos::cxbDuplicarProdutoClick);
  connect(DBEditEx3, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { DBEditEx3Exit(); }); });
  // The clicked signal comes from the user alone, so loading a record with setChecked does not
  // write to it. The EmEdicao test is needed because Definir would otherwise open the record for
  // editing.
  connect(cbCargaBalanca, &QCheckBox::clicked, this, [this](bool marcado) {
    if (EmEdicao()) Definir("cargaBalanca", marcado ? QStringLiteral("S") : QStringLiteral("N"));
  });
  connect(cbControleNumSerie, &QCheckBox::clicked, this, [this](bool marcado) {
    if (EmEdicao()) Definir("controleNumSerie", marcado ? QStringLiteral("S") : QStringLiteral("N"));
  });
  return w;
}

// One builder serves both tax tabs. The entry fields carry the suffix "Ent", so the same line
// binds "pICMSEnt" for purchases and "pICMS" for sales, and the conditional expressions choose
// which member receives the box. A change here affects both tabs unless it is placed under the
// entrada test.
QWidget* TfchProdutos::CriarImpostos(bool entrada) {
  auto* w = new QWidget(this);
  auto* g = new QGridLayout(w);
  int r = 0;
  // A combo takes a full row and advances r by itself, while taxa and natureza leave r alone so
  // that several boxes can share a row. After those the caller has to advance r.
  auto combo = [&](const char* nome, const QString& rotulo) {
    auto* c = new TComboBoxEx2(w);
    c->setObjectName(Q(nome));
    c->setMinimumWidth(420);
    g->addWidget(new QLabel(rotulo, w), r, 0);
    g->addWidget(c, r, 1, 1, 5);
    ++r;
    return c;
  };
  auto taxa = [&](const QString& campo, const QString& rotulo, int coluna, QLabel** lbl = nullptr) {
    auto* e = Taxa(w, campo);
    auto* l = new QLabel(rotulo, w);
    if (lbl) *lbl = l;
    g->addWidget(l, r, coluna);
    g->addWidget(e, r, coluna + 1);
    return e;
  };
  const QString s = entrada ? QStringLiteral("Ent") : QString();
  // A reference to the member pointer, so the assignment on the next line sets cbCstIcmsEntrada or
  // cbCstIcmsSaida itself and not a local copy.
  QComboBox*& icms = entrada ? cbCstIcmsEntrada : cbCstIcmsSaida;
  icms = combo(entrada ? "cbCstIcmsEntrada" : "cbCstIcmsSaida", QStringLiteral("CST ICMS"));
  (entrada ? dbeRedIcmsEntrada : dbeRedIcmsSaida) = taxa(QStringLiteral("pRedICMS") + s, QStringLiteral("% Redução"), 0);
  (entrada ? dbeIcmsEntrada : dbeIcmsSaida) =
      taxa(QStringLiteral("pICMS") + s, QStringLiteral("% ICMS"), 2, entrada ? &lblIcmsEntrada : &lblIcmsSaida);
  ++r;
  (entrada ? dbeRedIcmsSTEntrada : dbeRedIcmsSTSaida) =
      taxa(QStringLiteral("pRedICMSST") + s, QStringLiteral("% Redução ST"), 0);
  (entrada ? dbeAgrIcmsSTEntrada : dbeAgrIcmsSTSaida) =
      taxa(QStringLiteral("pAgrICMSST") + s, QStringLiteral("% Agreg. ST"), 2);
  (entrada ? dbeIcmsSTEntrada : dbeIcmsSTSaida) = taxa(QStringLiteral("pICMSST") + s, QStringLiteral("% ICMS ST"), 4);
  ++r;
  if (!entrada) {
    auto* ex = new TDBEditEx(w);
    ex->setObjectName(QStringLiteral("dbeExIpi"));
    ex->setMaxLength(2);
    ex->setToolTip(QStringLiteral("Código de exceção confome tabela do IPI"));
    Campos->Ligar(ex, QStringLiteral("exIPI"));
    g->addWidget(new QLabel(QStringLiteral("Ex. IPI"), w), r, 0);
    g->addWidget(ex, r, 1);
    // The box serves two purposes: AjustarPorTipoGrupo changes its label to "Aliq. ISS" for
    // services. FormCreate disables it under the regular regime, CRT 3. Preparar adds its rate to
    // the sale taxes.
    DBEditExSN = taxa(QStringLiteral("pSN"), QStringLiteral("S. Nacional"), 2, &lblSN);
    DBEditExSN->setObjectName(QStringLiteral("DBEditExSN"));
    ++r;
  }
  QComboBox*& ipi = entrada ? cbCstIpiEntrada : cbCstIpiSaida;
  ipi = combo(entrada ? "cbCstIpiEntrada" : "cbCstIpiSaida", QStringLiteral("CST IPI"));
  (entrada ? dbeIpiEntrada : dbeIpiSaida) = taxa(QStringLiteral("pIPI") + s, QStringLiteral("% IPI"), 0);
  ++r;
  QComboBox*& pis = entrada ? cbCstPisEntrada : cbCstPisSaida;
  pis = combo(entrada ? "cbCstPisEntrada" : "cbCstPisSaida", QStringLiteral("CST PIS"));
  (entrada ? dbePisEntrada : dbePisSaida) = taxa(QStringLiteral("pPIS") + s, QStringLiteral("% PIS"), 0);
  // Shows the two fields that NatReceita fills together, read-only, with the button that opens the
  // list. Used on the sale tab alone; PisCofinsMudou enables the button according to the chosen
  // situation.
  auto natureza = [&](const char* id, const char* nat, const char* nomeBotao, const QString& rotulo) {
    g->addWidget(new QLabel(rotulo, w), r, 2);
    auto* h = new QHBoxLayout;
    for (const char* c : {id, nat}) {
      auto* e = new TDBEditEx(w);
      e->setObjectName(QStringLiteral("dbe") + Q(c));
      e->SetReadOnlyEx(true);
      Campos->Ligar(e, Q(c));
      h->addWidget(e);
    }
    auto* b = ProdutosComum::BotaoPesquisa(w, Q(nomeBotao));
    h->addWidget(b);
    g->addLayout(h, r, 3, 1, 3);
    return b;
  };
  if (!entrada) btnPIS = natureza("idNatReceitaPIS", "natReceitaPIS", "btnPIS", QStringLiteral("Cód. Fiscal/Nat Receita PIS"));
  ++r;
  QComboBox*& cofins = entrada ? cbCstCofinsEntrada : cbCstCofinsSaida;
  cofins = combo(entrada ? "cbCstCofinsEntrada" : "cbCstCofinsSaida", QStringLiteral("CST COFINS"));
  (entrada ? dbeCofinsEntrada : dbeCofinsSaida) = taxa(QStringLiteral("pCOFINS") + s, QStringLiteral("% COFINS"), 0);
  if (!entrada)
    btnCofins = natureza("idNatReceitaCOFINS", "natReceitaCOFINS", "btnCofins", QStringLiteral("Cód. Fiscal/Nat Receita COFINS"));
  ++r;
  if (entrada) {
    cbNatContribuicaoEstPIS = combo("cbNatContribuicaoEstPIS", QStringLiteral("Nat. Contribuição Est. PIS"));
    cbNatContribuicaoEstCOFINS = combo("cbNatContribuicaoEstCOFINS", QStringLiteral("Nat. Contribuição Est. COFINS"));
  } else {
    cbNatCreditoEstPIS = combo("cbNatCreditoEstPIS", QStringLiteral("Nat. Crédito Estorno PIS"));
    cbNatCreditoEstCOFINS = combo("cbNatCreditoEstCOFINS", QStringLiteral("Nat. Crédito Estorno COFINS"));
    gbNFCe = new QGroupBox(QStringLiteral("Uso exclusivo para NFC-e/CF-e"), w);
    gbNFCe->setObjectName(QStringLiteral("gbNFCe"));
    auto* h = new QHBoxLayout(gbNFCe);
    h->addWidget(new QLabel(QStringLiteral("CFOP"), gbNFCe));
    dbeCfop = Lido(gbNFCe, "dbeCfop", QStringLiteral("codCfop"));
    h->addWidget(dbeCfop);
    btnCfop = ProdutosComum::BotaoPesquisa(gbNFCe, QStringLiteral("btnCfop"));
    h->addWidget(btnCfop);
    g->addWidget(gbNFCe, r++, 0, 1, 4);
    LigarBotao(btnPIS, &TfchProdutos::btnPISClick);
    LigarBotao(btnCofins, &TfchProdutos::btnCofinsClick);
    LigarBotao(btnCfop, &TfchProdutos::btnCfopClick);
  }
  g->setRowStretch(r, 1);
  g->setColumnStretch(6, 1);
  // The handlers are connected after everything on the tab exists, since cbCstPisSaidaChange and
  // cbCstCofinsSaidaChange use the buttons btnPIS and btnCofins as well as the rate boxes.
  if (entrada) {
    LigarCombo(cbCstIcmsEntrada, &TfchProdutos::cbCstIcmsEntradaChange);
    LigarCombo(cbCstIpiEntrada, &TfchProdutos::cbCstIpiEntradaChange);
    LigarCombo(cbCstPisEntrada, &TfchProdutos::cbCstPisEntradaChange);
    LigarCombo(cbCstCofinsEntrada, &TfchProdutos::cbCstCofinsEntradaChange);
  } else {
    LigarCombo(cbCstIcmsSaida, &TfchProdutos::cbCstIcmsSaidaChange);
    LigarCombo(cbCstIpiSaida, &TfchProdutos::cbCstIpiSaidaChange);
    LigarCombo(cbCstPisSaida, &TfchProdutos::cbCstPisSaidaChange);
    LigarCombo(cbCstCofinsSaida, &TfchProdutos::cbCstCofinsSaidaChange);
  }
  return w;
}

// Builds the composition tab or the kit tab and hands the widgets back through the reference
// parameters. Each tab has its own model, but both models stand on zqComposicao, so they show the
// same rows. cbProducaoChange keeps one tab visible at most and silences the selection of the
// hidden grid.
QWidget* TfchProdutos::CriarDetalhe(bool kit, QTableView*& grade, QPushButton*& add, QPushButton*& edit,
                                    QPushButton*& del, QLabel*& custo) {
  auto* w = new QWidget(this);
  auto* v = new QVBoxLayout(w);
  auto& modelo = kit ? fModeloKit : fModeloComposicao;
  modelo = std::make_unique<TQueryModel>(fConsultas->zqComposicao);
  grade = NovaGrade(w, kit ? "DBGridEx3" : "DBGridEx1", modelo.get());
  v->addWidget(grade);
  auto* h = new QHBoxLayout;
  const QString sufixo = kit ? QStringLiteral("Kit") : QStringLiteral("Composicao");
  add = FormBase::NovoBotao(w, QStringLiteral("btnAdd") + sufixo, QStringLiteral("Adicionar"), QString());
  edit = FormBase::NovoBotao(w, QStringLiteral("btnEdit") + sufixo, QStringLiteral("Editar"), QString());
  del = FormBase::NovoBotao(w, QStringLiteral("btnDelete") + sufixo, QStringLiteral("Apagar"), QString());
  custo = new QLabel(QStringLiteral("Custo total: 0,00"), w);
  custo->setObjectName(QStringLiteral("lblCusto") + sufixo);
  h->addWidget(add);
  h->addWidget(edit);
  h->addWidget(del);
  h->addStretch(1);
  h->addWidget(custo);
  v->addLayout(h);
  connect(add, &QPushButton::clicked, this, [this, add] { FormBase::Protegido([this, add] { BtnAddClick(add); }); });
  connect(edit, &QPushButton::clicked, this, [this, edit] { FormBase::Protegido([this, edit] { BtnEditClick(edit); }); });
  connect(del, &QPushButton::clicked, this, [this, del] { FormBase::Protegido([this, del] { BtnDeleteClick(del); }); });
  // A double click is passed on as the Edit button, so BtnEditClick applies the same test to it
  // and a button that cannot be used also stops the double click.
  connect(grade, &QTableView::doubleClicked, this, [this, edit] { FormBase::Protegido([this, edit] { BtnEditClick(edit); }); });
  return w;
}

// Same layout as the composition tab, but over zqProdutosBarras and with handlers of its own,
// because the composition handlers work on zqComposicao and recalculate a cost that barcodes do
// not have.
QWidget* TfchProdutos::CriarBarras() {
  auto* w = new QWidget(this);
  auto* v = new QVBoxLayout(w);
  fModeloBarras = std::make_unique<TQueryModel>(fConsultas->zqProdutosBarras);
  DBGridEx5 = NovaGrade(w, "DBGridEx5", fModeloBarras.get());
  v->addWidget(DBGridEx5);
  auto* h = new QHBoxLayout;
  btnAddBarras = FormBase::NovoBotao(w, QStringLiteral("btnAddBarras"), QStringLiteral("Adicionar"), QString());
  btnEditBarras = FormBase::NovoBotao(w, QStringLiteral("btnEditBarras"), QStringLiteral("Editar"), QString());
  btnDeleteBarras = FormBase::NovoBotao(w, QStringLiteral("btnDeleteBarras"), QStringLiteral("Apagar"), QString());
  h->addWidget(btnAddBarras);
  h->addWidget(btnEditBarras);
  h->addWidget(btnDeleteBarras);
  h->addStretch(1);
  v->addLayout(h);
  LigarBotao(btnAddBarras, &TfchProdutos::btnAddBarrasClick);
  LigarBotao(btnEditBarras, &TfchProdutos::btnEditBarrasClick);
  LigarBotao(btnDeleteBarras, &TfchProdutos::btnDeleteBarrasClick);
  connect(DBGridEx5, &QTableView::doubleClicked, this, [this] { FormBase::Protegido([this] { btnEditBarrasClick(); }); });
  return w;
}

QWidget* TfchProdutos::CriarPrecos() {
  auto* w = new QWidget(this);
  auto* v = new QVBoxLayout(w);
  fModeloPrecos = std::make_unique<TQueryModel>(fConsultas->zqPrecos);
  dbgTabelaPrecos = new QTableView(w);
  dbgTabelaPrecos->setObjectName(QStringLiteral("dbgTabelaPrecos"));
  dbgTabelaPrecos->setModel(fModeloPrecos.get());
  // Prices are typed straight into the cells, so selection goes by cell and any key starts an
  // edit. A row may still be open when the user saves; BtnOkClick posts it. The rows themselves
  // come from btnGerarTabelasPrecosClick.
  dbgTabelaPrecos->setSelectionBehavior(QAbstractItemView::SelectItems);
  dbgTabelaPrecos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
  v->addWidget(dbgTabelaPrecos);
  btnGerarTabelasPrecos = FormBase::NovoBotao(w, QStringLiteral("btnGerarTabelasPrecos"),
                                              QStringLiteral("Gerar Tabelas de Preços"), QString());
  v->addWidget(btnGerarTabelasPrecos, 0, Qt::AlignLeft);
  LigarBotao(btnGerarTabelasPrecos, &TfchProdutos::btnGerarTabelasPrecosClick);
  return w;
}

TfchProdutos::TfchProdutos(TConsultasDM1* consultas, QSqlDatabase conexao) : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("fchProdutos"));
  setWindowTitle(QStringLiteral("Ficha de Produtos"));
  // Ties the form to the product data source with idProduto as its key. The rest of the
  // constructor builds the widgets and binds them by field name; the lists are filled in
  // FormCreate and the record is loaded in FormShow.
  SetDataSource(consultas->dsProdutos, QStringLiteral("idProduto"));

  auto* conteudo = new QWidget(lgGeral);
  auto* v = new QVBoxLayout(conteudo);
  v->setContentsMargins(0, 0, 0, 0);
  auto* topo = new QHBoxLayout;
  topo->setSpacing(4);
  auto* esquerda = new QVBoxLayout;
  auto* status = new QGroupBox(QStringLiteral("Status"), conteudo);
  status->setObjectName(QStringLiteral("rgStatus"));
  auto* hs = new QHBoxLayout(status);
  rbAtivo = new QRadioButton(QStringLiteral("Ativo"), status);
  rbAtivo->setObjectName(QStringLiteral("rbAtivo"));
  rbInativo = new QRadioButton(QStringLiteral("Inativo"), status);
  rbInativo->setObjectName(QStringLiteral("rbInativo"));
  hs->addWidget(rbAtivo);
  hs->addWidget(rbInativo);
  esquerda->addWidget(status);
  esquerda->addWidget(new QLabel(QStringLiteral("Nome"), conteudo));
  dbeNome = new TDBEditEx(conteudo);
  dbeNome->setObjectName(QStringLiteral("dbeNome"));
  dbeNome->setMaxLength(50);
  Campos->Ligar(dbeNome, QStringLiteral("nome"));
  esquerda->addWidget(dbeNome);

  PageControl1 = new QTabWidget(conteudo);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  tsGeral = CriarGeral();
  tsImpostosEntrada = CriarImpostos(true);
  tsImpostosSaida = CriarImpostos(false);
  tsComposicao = CriarDetalhe(false, DBGridEx1, btnAddComposicao, btnEditComposicao, btnDeleteComposicao,
                              lblCustoComposicao);
  tsKit = CriarDetalhe(true, DBGridEx3, btnAddKit, btnEditKit, btnDeleteKit, lblCustoKit);
  tsTabelaPreco = CriarPrecos();
  tsBarras = CriarBarras();
  PageControl1->addTab(tsGeral, QStringLiteral("Geral"));
  PageControl1->addTab(tsImpostosEntrada, QStringLiteral("Imp. Entrada"));
  PageControl1->addTab(tsImpostosSaida, QStringLiteral("Imp. Saída"));
  PageControl1->addTab(tsComposicao, QStringLiteral("Composição"));
  PageControl1->addTab(tsKit, QStringLiteral("Kit"));
  PageControl1->addTab(tsTabelaPreco, QStringLiteral("Tabela de Preços"));
  PageControl1->addTab(tsBarras, QStringLiteral("Código de Barras"));
  esquerda->addWidget(PageControl1, 1);
  topo->addLayout(esquerda, 1);
  topo->addWidget(CriarPainelPreco(), 0, Qt::AlignTop);
  v->addLayout(topo);
  lgGeral->layout()->addWidget(conteudo);

  connect(rbAtivo, &QRadioButton::clicked, this, [this] { if (EmEdicao()) Definir("status", QStringLiteral("A")); });
  connect(rbInativo, &QRadioButton::clicked, this, [this] { if (EmEdicao()) Definir("status", QStringLiteral("I")); });
  // These two are connected last because cbProducaoChange looks up the kit and composition tabs in
  // PageControl1 and touches the selection models of both grids, all of which must exist by then.
  LigarCombo(cbUnidade, &TfchProdutos::cbUnidadePropertiesChange);
  LigarCombo(cbProducao, &TfchProdutos::cbProducaoChange);
  // The sale value can be typed in the price panel or on the general tab; either way the margin is
  // derived again from the new price.
  connect(DBEditEx16, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { DBEditEx16Exit(); }); });
  connect(dbeValVenda, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { DBEditEx16Exit(); }); });
}

// Defaulted here, where TQueryModel is a complete type, as the unique_ptr members that hold the
// grid models need to delete them.
TfchProdutos::~TfchProdutos() = default;

// ---------------------------------------------------------------------------
// Small helpers

bool TfchProdutos::EmEdicao() const {
  // Handlers that only react to what is shown test this before Definir, so that displaying a
  // product does not open it for editing. It is false when there is no query.
  return ZQMestre && (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert);
}

QString TfchProdutos::Texto(const char* campo) const {
  // A field the query does not have reads as an empty text, the same as one with no value, so
  // callers cannot tell the two apart.
  TField* f = ZQMestre ? ZQMestre->FindField(Q(campo)) : nullptr;
  return f ? f->AsString() : QString();
}

Currency TfchProdutos::Moeda(const char* campo) const {
  TField* f = ZQMestre ? ZQMestre->FindField(Q(campo)) : nullptr;
  // Null and absent fields both count as zero. The checks of the form "value <= Currency()" thus
  // reject a price that was never filled in, and code that must tell null from zero has to ask the
  // field itself.
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

void TfchProdutos::Definir(const char* campo, const QVariant& valor) {
  if (!ZQMestre) return;
  // Setting a field opens the record for editing when it is not open yet. An invalid QVariant() is
  // what the callers pass to clear a field. Without a query the call does nothing.
  if (!EmEdicao()) ZQMestre->Edit();
  ZQMestre->FieldByName(Q(campo)).SetValue(valor);
}

void TfchProdutos::MostrarTudo() { Campos->Mostrar(); }

bool TfchProdutos::EscolherNaLista(const ProdutosComum::TConsultaAuxiliar& consulta, QVariantMap& linha) {
  // What is typed goes into the record first: the pick shows the record
  // again and must not take back the name or the prices typed before it.
  Campos->Gravar();
  // The chosen row comes back in linha, keyed by the column captions given as aliases in the
  // SELECT. A caller reads "Id. Marca" because its query names the column so; alias and lookup
  // have to change together. On false the callers leave the record as it is.
  return Escolher(this, fConexao, consulta, linha);
}

// The type comes from the product group: BitBtn1Click copies it into the record when a group is
// chosen.
bool TfchProdutos::Servico() const { return Texto("tipo") == QLatin1String("S"); }

bool TfchProdutos::NFCeAtivo() const {
  // The CFOP is needed when either NFC-e is switched on or a SAT device is configured, that is,
  // when EquipamentoSAT reads as a number other than zero. SAT settings that cannot be read count
  // as no device.
  if (GetConfig(QStringLiteral("NFCe"), QStringLiteral("ativado"), false, fConexao).toBool()) return true;
  try {
    TConfigSATArmazenado sat(fConexao);
    return sat.Ler(QStringLiteral("EquipamentoSAT")).toInt() != 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Returns false in every case, so a check can refuse and leave in one statement. The tab is
// changed before the focus is set, because a control on a hidden page cannot take the focus. Null
// for the tab or the control skips that step.
bool TfchProdutos::Recusar(const QString& texto, QWidget* aba, QWidget* foco) {
  Mensagem(texto, windowTitle(), MB::OK | MB::ICONERROR);
  if (aba) PageControl1->setCurrentWidget(aba);
  if (foco) TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(foco));
  return false;
}

// ---------------------------------------------------------------------------
// Life of the form

void TfchProdutos::FormCreate() {
  // Runs once, before any record is loaded: the lists have to be filled here because CarregarFicha
  // selects codes in them.
  TfchBase::FormCreate();
  // 1. The fixed lists.
  Preencher(cbUnidade, Unidades());
  Preencher(cbIAT, ItensIAT());
  Preencher(cbProducao, ItensProducao());
  // 2.-3. The tax lists of the company's regime; the Simples rate only outside the regular regime.
  Preencher(cbCstIcmsEntrada, TCst::Icms());
  Preencher(cbCstIcmsSaida, TCst::Icms());
  Preencher(cbCstPisSaida, TCst::PisCofinsSaida());
  Preencher(cbCstCofinsSaida, TCst::PisCofinsSaida());
  Preencher(cbCstPisEntrada, TCst::PisCofinsEntrada());
  Preencher(cbCstCofinsEntrada, TCst::PisCofinsEntrada());
  Preencher(cbNatContribuicaoEstPIS, TCst::CodigoContribuicao());
  Preencher(cbNatContribuicaoEstCOFINS, TCst::CodigoContribuicao());
  Preencher(cbNatCreditoEstPIS, TCst::CodigoCredito());
  Preencher(cbNatCreditoEstCOFINS, TCst::CodigoCredito());
  Preencher(cbCstIpiEntrada, TCst::IpiEntrada());
  Preencher(cbCstIpiSaida, TCst::IpiSaida());
  Campos->Ligar(dbeCodAliquota, QStringLiteral("codAliquota"));
  // CRT 3 is the regular regime; the other regimes count as Simples, and for those the box of the
  // pSN rate is enabled.
  const bool simples = Empresa.CRT != 3;
  lblSN->setEnabled(simples);
  DBEditExSN->setEnabled(simples);
  // 4. The two price-panel settings.
  cbObterImpCompra->setChecked(
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpCompra"), false, fConexao).toBool());
  cbObterImpVenda->setChecked(
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpVenda"), false, fConexao).toBool());
  // Setting the check boxes from code does not run their click handlers, so the lock on the two
  // rate boxes is applied here. A locked rate is one that Preparar computes from the tax fields.
  dbepImpCompra->SetReadOnlyEx(cbObterImpCompra->isChecked());
  dbepImpVenda->SetReadOnlyEx(cbObterImpVenda->isChecked());
  // 5. The CFOP of NFC-e/CF-e.
  gbNFCe->setVisible(NFCeAtivo());
  // 6.
  PageControl1->setTabVisible(PageControl1->indexOf(tsTabelaPreco), true);
}

void TfchProdutos::FormShow() {
  // The window is shown again whenever the MDI area brings it back (after a
  // detail form): the record is loaded once.
  if (fCarregada) return;
  fCarregada = true;
  TfchBase::FormShow();
  CarregarFicha();
  PageControl1->setCurrentWidget(tsGeral);
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbeNome));
}

void TfchProdutos::FormActivate() {
  // The form becomes active again after a composition item was edited in its own window, and the
  // total cost is read anew so that it matches the rows.
  TfchBase::FormActivate();
  CalcularTotalComposicao();
}

void TfchProdutos::FormClose() {
  // The detail queries belong to the TConsultasDM1 object and not to the form. The product filters
  // are taken off on closing, otherwise whoever uses these queries next would still see the rows
  // of this product alone.
  SQLRemoveWhere(*fConsultas->zqPrecos, false);
  SQLRemoveWhere(*fConsultas->zqComposicao, false);
  fConsultas->zqProdutosBarras->Close();
  TfchBase::FormClose();
}

void TfchProdutos::FiltrarDetalhes(const QString& id) {
  // Narrows the price and composition queries to one product. For id 15 the conditions are
  // "p.idProduto = 15" and "idComposto= 15". A product without a key gets "p.idProduto = 0" and
  // "(1=2)", the second of which matches no row at all.
  SQLAddWhere(*fConsultas->zqPrecos, QStringLiteral("p.idProduto = ") + (id.isEmpty() ? QStringLiteral("0") : id), true);
  SQLAddWhere(*fConsultas->zqComposicao,
              id.toLongLong() > 0 ? QStringLiteral("idComposto= ") + id : QStringLiteral("(1=2)"), true);
}

void TfchProdutos::CarregarFicha() {
  // Brings the unbound part of the screen in line with the record: selectors, locks, visible tabs,
  // detail filters, picture and total. It has to run again whenever the form moves to another row,
  // as after a duplication or when saving leaves a new record open. Without an open query it does
  // nothing.
  if (!ZQMestre || !ZQMestre->Active()) return;
  // 1. The selectors.
  SelecionarCodigo(cbUnidade, Texto("un"), kIndiceUN);
  // Called directly because choosing the index the combo already has emits no signal, and the
  // state of the scale check box would then stay as the previous record left it.
  cbUnidadePropertiesChange();
  SelecionarCodigo(cbIAT, Texto("IAT"), 0);
  SelecionarCodigo(cbProducao, Texto("tpManufatura"), 1);
  cbProducaoChange();
  rbAtivo->setChecked(Texto("status") != QLatin1String("I"));
  rbInativo->setChecked(Texto("status") == QLatin1String("I"));
  cbControleNumSerie->setChecked(Texto("controleNumSerie") == QLatin1String("S"));
  // For KG the stored flag is ignored: cbUnidadePropertiesChange has just checked the box and
  // disabled it, since goods sold by weight go to the scale.
  if (cbUnidade->isEnabled() && CodigoAtual(cbUnidade) != QLatin1String("KG"))
    cbCargaBalanca->setChecked(Texto("cargaBalanca") == QLatin1String("S"));
  // 2. The tax selectors and their rules.
  const bool normal = Empresa.CRT == 3;
  SelecionarCodigo(cbCstIcmsSaida, Texto("cstICMS"), normal ? 5 : 6);
  SelecionarCodigo(cbCstIcmsEntrada, Texto("cstICMSEnt"), 6);
  SelecionarCodigo(cbCstIpiEntrada, Texto("cstIPIEnt"), 6);
  SelecionarCodigo(cbCstIpiSaida, Texto("cstIPI"), 6);
  SelecionarCodigo(cbCstPisSaida, Texto("cstPIS"), -1);
  SelecionarCodigo(cbCstCofinsSaida, Texto("cstCOFINS"), -1);
  SelecionarCodigo(cbCstPisEntrada, Texto("cstPISEnt"), -1);
  SelecionarCodigo(cbCstCofinsEntrada, Texto("cstCOFINSEnt"), -1);
  SelecionarCodigo(cbNatContribuicaoEstPIS, Texto("natComtribuicaoEstPIS"), -1);
  SelecionarCodigo(cbNatContribuicaoEstCOFINS, Texto("natComtribuicaoEstCOFINS"), -1);
  SelecionarCodigo(cbNatCreditoEstPIS, Texto("natCreditoEstPIS"), -1);
  SelecionarCodigo(cbNatCreditoEstCOFINS, Texto("natCreditoEstCOFINS"), -1);
  // As with the unit, the tax handlers are called whether or not a selection changed. They set
  // which rate boxes are read-only, and ZerarAliquotasBloqueadas relies on that state when the
  // product is saved.
  cbCstIcmsEntradaChange();
  cbCstIcmsSaidaChange();
  cbCstIpiEntradaChange();
  cbCstIpiSaidaChange();
  cbCstPisEntradaChange();
  cbCstPisSaidaChange();
  cbCstCofinsEntradaChange();
  cbCstCofinsSaidaChange();
  // 3.
  AjustarPorTipoGrupo();
  // 4. The detail rows of this product.
  FiltrarDetalhes(Texto("idProduto"));
  // 5. The picture.
  imgProduto->clear();
  // A record being inserted has no key to look a picture up by, so it keeps the empty label.
  if (ZQMestre->State() == TDataSetState::dsEdit) MostrarImagem();
  // 6.
  if (!fConsultas->zqProdutosBarras->Active()) fConsultas->zqProdutosBarras->Open();
  CalcularTotalComposicao();
}

void TfchProdutos::MostrarImagem() {
  // Cleared first, so a product without a key, without a picture or with data that QPixmap cannot
  // read shows an empty frame and not the previous product's picture.
  imgProduto->clear();
  const QString id = Texto("idProduto");
  if (id.isEmpty()) return;
  const QByteArray dados = CarregarImagemProduto(id, false, fConexao);
  QPixmap p;
  if (!dados.isEmpty() && p.loadFromData(dados)) imgProduto->setPixmap(p);
}

// Adapts the form to the product's type, so it must run after the field tipo has been set. Type S
// is a service and uses CNAE and CPS; other types use NCM and CEST. Types C and G also show the
// fuel panel.
void TfchProdutos::AjustarPorTipoGrupo() {
  const bool mercadoria = !Servico();
  lblNcmCnae->setText(mercadoria ? QStringLiteral("NCM") : QStringLiteral("CNAE"));
  lblCestCps->setText(mercadoria ? QStringLiteral("CEST") : QStringLiteral("CPS"));
  dbeNcm->setVisible(mercadoria);
  dbeCest->setVisible(mercadoria);
  dbeCnae->setVisible(!mercadoria);
  dbeCps->setVisible(!mercadoria);
  // Codes that do not fit the type are dropped, so a product moved from goods to a service group
  // loses its NCM and CEST. This happens just while the record is open, and only filled fields are
  // touched, so showing a product changes nothing in it.
  if (EmEdicao()) {
    if (mercadoria) {
      if (!Texto("idCnae").isEmpty()) Definir("idCnae", QVariant());
      if (!Texto("codServico").isEmpty()) Definir("codServico", QVariant());
    } else {
      if (!Texto("ncm").isEmpty()) Definir("ncm", QVariant());
      if (!Texto("cest").isEmpty()) Definir("cest", QVariant());
    }
  }
  lblSN->setText(mercadoria ? QStringLiteral("S. Nacional") : QStringLiteral("Aliq. ISS"));
  const QString tipo = Texto("tipo");
  const bool combustivel = tipo == QLatin1String("C") || tipo == QLatin1String("G");
  pnlCombustivel->setVisible(combustivel);
  if (!combustivel && EmEdicao()) {
    if (!Texto("comb_cProdANP").isEmpty()) Definir("comb_cProdANP", QString());
    if (!Texto("comb_CODIF").isEmpty()) Definir("comb_CODIF", QString());
  }
  MostrarTudo();
}

void TfchProdutos::cbUnidadePropertiesChange() {
  // Goods in KG are forced to go to the scale: the box is checked and disabled. While the record
  // is open the flag is stored too, and a net weight of zero, null or less becomes 1. Changing to
  // another unit enables the box but leaves it checked.
  const bool kg = CodigoAtual(cbUnidade) == QLatin1String("KG");
  cbCargaBalanca->setEnabled(!kg);
  if (kg) {
    cbCargaBalanca->setChecked(true);
    if (EmEdicao()) {
      Definir("cargaBalanca", QStringLiteral("S"));
      if (Moeda("pesoLiquido") <= Currency()) Definir("pesoLiquido", 1);
      MostrarTudo();
    }
  }
}

void TfchProdutos::cbProducaoChange() {
  // P shows the composition tab and K the kit tab; with T, or with nothing selected, both are
  // hidden.
  const QString c = CodigoAtual(cbProducao);
  PageControl1->setTabVisible(PageControl1->indexOf(tsKit), c == QLatin1String("K"));
  PageControl1->setTabVisible(PageControl1->indexOf(tsComposicao), c == QLatin1String("P"));
  // Both grids show the same rows: only the one on screen may move them (a
  // hidden grid would move away from a row being added and cancel it).
  DBGridEx3->selectionModel()->blockSignals(c != QLatin1String("K"));
  DBGridEx1->selectionModel()->blockSignals(c != QLatin1String("P"));
}

// ---------------------------------------------------------------------------
// Group, brand, barcode, picture

void TfchProdutos::BitBtn1Click() {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de Grupos de Produtos"),
                      {QStringLiteral("SELECT"),
                       QStringLiteral("  idGrupoProduto AS \"Id. Grupo Prod.\", Tipo, descricao AS \"Descrição\""),
                       QStringLiteral("FROM grupo_produtos"),
                       QStringLiteral("WHERE idGrupoProduto LIKE \"%%\" OR Tipo LIKE \"%%\" OR descricao LIKE \"%%\""),
                       QStringLiteral("ORDER BY Tipo, descricao")}};
  QVariantMap l;
  if (!EscolherNaLista(c, l)) return;
  // The id is what links the group; the description and type are copied so that the screen shows
  // them at once. The type must be in the record before AjustarPorTipoGrupo, which reads it and
  // ends by showing the record, so no separate MostrarTudo is needed.
  Definir("idgrupoProduto", l.value(QStringLiteral("Id. Grupo Prod.")));
  Definir("grupo", l.value(QStringLiteral("Descrição")));
  Definir("tipo", l.value(QStringLiteral("Tipo")));
  AjustarPorTipoGrupo();
}

void TfchProdutos::btn1Click() {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de Marcas"),
                      {QStringLiteral("SELECT"), QStringLiteral("  idMarca AS \"Id. Marca\", descricao AS \"Descrição\""),
                       QStringLiteral("FROM marcas"), QStringLiteral("WHERE idMarca LIKE \"%%\" OR descricao LIKE \"%%\""),
                       QStringLiteral("ORDER BY descricao")}};
  QVariantMap l;
  if (!EscolherNaLista(c, l)) return;
  Definir("idMarca", l.value(QStringLiteral("Id. Marca")));
  Definir("marca", l.value(QStringLiteral("Descrição")));
  MostrarTudo();
}

void TfchProdutos::BitBtn3Click() {
  if (Mensagem(QStringLiteral("Deseja gerar o código de barras apartir do produto?"), windowTitle(),
               MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  // A product never saved has no key yet: it is saved first, as the detail buttons do.
  if (Texto("idProduto").isEmpty()) {
    Campos->Gravar();
    if (!ValidarFicha()) return;
    ZerarAliquotasBloqueadas();
    if (!SalvarDentroDoTrabalho()) return;
    // Saving ends the edit, so the record is opened again before the barcode is written into it.
    // By now idProduto has the key the code is made from.
    ZQMestre->Edit();
  }
  // The internal code is a 9, the product's key padded to 11 digits and the EAN-13 check digit, 13
  // digits in all. For product 123 the base is 900000000123; its weighted sum is 9 + 3 + 2 + 9 =
  // 23, the check digit is 7 and the code is 9000000001237.
  const QString base = QStringLiteral("9") + PreencherEsquerda(Texto("idProduto"), QStringLiteral("0"), 11);
  Definir("codBarras", base + DigitoEAN13(base));
  MostrarTudo();
}

bool TfchProdutos::CodigoBarrasDuplicado() {
  // Looks for the record's barcode among the products' main codes. A saved product leaves itself
  // out of the count, or each later save would be refused; a new one has no key and is compared
  // with all rows. An empty code is never a duplicate, so many products may go without one.
  const QString codigo = Texto("codBarras");
  if (codigo.isEmpty()) return false;
  QSqlQuery q(fConexao);
  const QString id = Texto("idProduto");
  q.prepare(id.isEmpty() ? QStringLiteral("SELECT COUNT(*) AS qtde FROM produtos WHERE codBarras = ?")
                         : QStringLiteral("SELECT COUNT(*) AS qtde FROM produtos WHERE codBarras = ? AND idProduto <> ?"));
  q.addBindValue(codigo);
  if (!id.isEmpty()) q.addBindValue(id);
  if (!q.exec()) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
  return q.next() && q.value(0).toLongLong() > 0;
}

void TfchProdutos::DBEditEx3Exit() {
  // Leaving the box just warns; the refusal comes from the same test in ValidarFicha.
  if (CodigoBarrasDuplicado()) Mensagem(QStringLiteral("Código de barras já cadastrado."), windowTitle(), MB::OK | MB::ICONERROR);
}

void TfchProdutos::BitBtn4Click() {
  // The picture is stored under the product's key, which a record still being inserted does not
  // have.
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsInsert) {
    Mensagem(QStringLiteral("Salve o produto antes de inserir uma imagem."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  const QString arquivo = EscolherImagem()(this);
  if (arquivo.isEmpty()) return;
  GravarImagemProduto(Texto("idProduto"), arquivo, false, fConexao);
  // The picture is kept at once, apart from the record's save.
  ConfirmarAgora();
  MostrarImagem();
}

void TfchProdutos::BitBtn5Click() {
  // Like adding one, removing a picture is confirmed at once; leaving the form without saving does
  // not bring it back.
  ApagarImagemProduto(Texto("idProduto"), false, fConexao);
  ConfirmarAgora();
  imgProduto->clear();
}

// ---------------------------------------------------------------------------
// Taxes

void TfchProdutos::IcmsMudou(QComboBox* combo, const QString& direcao) {
  // Applies the chosen ICMS code to the boxes of one direction, "E" for entry or "S" for sale.
  // With nothing selected the label and the locks stay as they were.
  if (combo->currentIndex() < 0) return;
  const int codigo = CodigoAtual(combo).toInt();
  const bool entrada = direcao == QLatin1String("E");
  QLabel* l = entrada ? lblIcmsEntrada : lblIcmsSaida;
  // Codes 101, 201 and 900 change the caption to "% ICMS SN"; the field behind the box stays the
  // same.
  l->setText(codigo == 101 || codigo == 201 || codigo == 900 ? QStringLiteral("% ICMS SN") : QStringLiteral("% ICMS"));
  // Each box goes with the index by which CampoHabilitadoPorCST knows it. The index belongs to the
  // kind of rate and not to its place on the screen, so it is the same for entry and sale.
  const std::pair<TDBEditEx*, int> caixas[] = {
      {entrada ? dbeRedIcmsEntrada : dbeRedIcmsSaida, 0},   {entrada ? dbeIcmsEntrada : dbeIcmsSaida, 2},
      {entrada ? dbeRedIcmsSTEntrada : dbeRedIcmsSTSaida, 4}, {entrada ? dbeAgrIcmsSTEntrada : dbeAgrIcmsSTSaida, 5},
      {entrada ? dbeIcmsSTEntrada : dbeIcmsSTSaida, 7}};
  // The lock has an effect on the data: on saving or calculating, ZerarAliquotasBloqueadas writes
  // zero into the sale rates that are read-only. A wrong lock here would therefore erase a rate.
  for (const auto& [caixa, indice] : caixas) caixa->SetReadOnlyEx(!CampoHabilitadoPorCST(codigo, indice, direcao, false));
}

void TfchProdutos::cbCstIcmsEntradaChange() { IcmsMudou(cbCstIcmsEntrada, QStringLiteral("E")); }
void TfchProdutos::cbCstIcmsSaidaChange() { IcmsMudou(cbCstIcmsSaida, QStringLiteral("S")); }

void TfchProdutos::IpiMudou(QComboBox* combo, TDBEditEx* taxa, const QString& direcao) {
  if (combo->currentIndex() < 0) return;
  // The same rule as for ICMS, with one box. Both IPI rates, entry and sale, are in the list that
  // ZerarAliquotasBloqueadas clears when locked.
  taxa->SetReadOnlyEx(!CampoHabilitadoPorCST(CodigoAtual(combo).toInt(), 19, direcao, false));
}

void TfchProdutos::cbCstIpiEntradaChange() { IpiMudou(cbCstIpiEntrada, dbeIpiEntrada, QStringLiteral("E")); }
void TfchProdutos::cbCstIpiSaidaChange() { IpiMudou(cbCstIpiSaida, dbeIpiSaida, QStringLiteral("S")); }

namespace {
// The PIS/COFINS situations whose rate applies.
bool TaxaPisCofins(int c) {
  // Codes in the gaps lock the rate: 1 and 2 leave it editable, 3 to 9 do not, 50 does, 57 does
  // not.
  return c == 1 || c == 2 || (c >= 49 && c <= 56) || (c >= 60 && c <= 67) || (c >= 70 && c <= 75) || c == 98 || c == 99;
}
}  // namespace

void TfchProdutos::PisCofinsMudou(QComboBox* combo, TDBEditEx* taxa, QPushButton* natureza) {
  // The sale side passes its button for the nature of the revenue and the entry side passes null.
  // With no situation chosen, the sale side locks both rate and button, while the entry side is
  // left as it was.
  if (combo->currentIndex() < 0) {
    if (natureza) {
      taxa->SetReadOnlyEx(true);
      natureza->setEnabled(false);
    }
    return;
  }
  const int c = CodigoAtual(combo).toInt();
  taxa->SetReadOnlyEx(!TaxaPisCofins(c));
  // The button and the rate follow separate ranges: code 2 allows both, 3 to 9 allow the button
  // but lock the rate, and 1 allows the rate alone.
  if (natureza) natureza->setEnabled(c >= 2 && c <= 9);
}

void TfchProdutos::cbCstPisEntradaChange() { PisCofinsMudou(cbCstPisEntrada, dbePisEntrada, nullptr); }
void TfchProdutos::cbCstPisSaidaChange() { PisCofinsMudou(cbCstPisSaida, dbePisSaida, btnPIS); }
void TfchProdutos::cbCstCofinsEntradaChange() { PisCofinsMudou(cbCstCofinsEntrada, dbeCofinsEntrada, nullptr); }
void TfchProdutos::cbCstCofinsSaidaChange() { PisCofinsMudou(cbCstCofinsSaida, dbeCofinsSaida, btnCofins); }

void TfchProdutos::ZerarAliquotasBloqueadas() {
  // Makes the record agree with the screen: a listed rate whose box is read-only is stored as
  // zero. It depends on the tax handlers having run for the current selections. Of the entry rates
  // just the IPI is in the list; the locked entry rates of ICMS, PIS and COFINS keep their values.
  if (!ZQMestre || !ZQMestre->Active()) return;
  for (TDBEditEx* e : {dbeRedIcmsSaida, dbeIcmsSaida, dbeRedIcmsSTSaida, dbeAgrIcmsSTSaida, dbeIcmsSTSaida, dbePisSaida,
                       dbeCofinsSaida, dbeIpiSaida, dbeIpiEntrada}) {
    if (!e->ReadOnlyEx()) continue;
    // Taxa names a box "dbe" plus its field, so "dbepICMS" without the first three characters is
    // "pICMS".
    const QString campo = e->objectName().mid(3);
    // A field already at zero is not written again. Null needs its own test because Moeda reads it
    // as zero, and a null rate must become a real zero too.
    if (Moeda(campo.toLatin1().constData()) != Currency() || ZQMestre->FieldByName(campo).IsNull())
      Definir(campo.toLatin1().constData(), 0);
  }
  MostrarTudo();
}

void TfchProdutos::AplicarCodAliquota(const QString& codigo) {
  Definir("codAliquota", codigo);
  bool ok = false;
  // The last four characters are the rate in hundredths of a percent: a code ending in 1800 gives
  // 1800 / 100 = 18%. When they are not a number, as in F1, the rate is zero and the code alone
  // decides the tax situation.
  const double numero = Direita(codigo, 4).toDouble(&ok);
  const Currency taxa = Currency::FromDoubleHalfEven(ok ? numero / 100.0 : 0.0);
  const bool normal = Empresa.CRT == 3;
  QString cst;
  // The first code of each pair is for the regular regime and the second for the others: a
  // positive rate gives 000 or 101, F1 gives 060 or 500, and any other code 040 or 400.
  if (taxa > Currency()) cst = normal ? QStringLiteral("000") : QStringLiteral("101");
  else if (codigo == QLatin1String("F1")) cst = normal ? QStringLiteral("060") : QStringLiteral("500");
  else cst = normal ? QStringLiteral("040") : QStringLiteral("400");
  SelecionarCodigo(cbCstIcmsSaida, cst, -1);
  Definir("pICMS", TCurrencyHelper::ToSQL(taxa));
  // Called even if the selection did not change, so the locks and the caption match the new code
  // before the record is shown again.
  cbCstIcmsSaidaChange();
  MostrarTudo();
}

void TfchProdutos::btnCodAliquotaClick() {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de Aliquotas"),
                      {QStringLiteral("SELECT"),
                       QStringLiteral("  codAliquota AS \"Cod. Aliquota\", descricao AS \"Descrição\""),
                       QStringLiteral("FROM aliquotas"),
                       QStringLiteral("WHERE codAliquota LIKE \"%%\" OR descricao LIKE \"%%\""),
                       QStringLiteral("ORDER BY \"Cod. Aliquota\"")}};
  QVariantMap l;
  if (!EscolherNaLista(c, l)) return;
  AplicarCodAliquota(l.value(QStringLiteral("Cod. Aliquota")).toString());
}

void TfchProdutos::btnCfopClick() {
  QVariantMap l;
  if (!EscolherNaLista(ConsultaCFOP(fConexao), l)) return;
  Definir("codCfop", l.value(QStringLiteral("CFOP")));
  MostrarTudo();
}

void TfchProdutos::NatReceita(QComboBox* cst, const char* campoId, const char* campoNat) {
  QVariantMap l;
  // The list depends on the tax situation now chosen in the combo, not on the one stored in the
  // record. The fiscal code and the nature are picked and stored as a pair.
  if (!EscolherNaLista(ConsultaNatReceita(CodigoAtual(cst)), l)) return;
  Definir(campoId, l.value(QStringLiteral("Cód. Fiscal")));
  Definir(campoNat, l.value(QStringLiteral("Cód. Natureza da Receita")));
  MostrarTudo();
}

void TfchProdutos::btnPISClick() { NatReceita(cbCstPisSaida, "idNatReceitaPIS", "natReceitaPIS"); }
void TfchProdutos::btnCofinsClick() { NatReceita(cbCstCofinsSaida, "idNatReceitaCOFINS", "natReceitaCOFINS"); }

// The type decides which list the shared button opens, in step with the box that
// AjustarPorTipoGrupo shows.
void TfchProdutos::btnNcmCnaeClick() { Servico() ? SelecionarCNAE() : SelecionarNCM(); }
void TfchProdutos::btnCestCpsClick() { Servico() ? SelecionarCPS() : SelecionarCEST(); }

void TfchProdutos::SelecionarNCM() {
  QVariantMap l;
  if (!EscolherNaLista(ConsultaNCM(), l)) return;
  AplicarNCM(l.value(QStringLiteral("NCM")).toString());
}

void TfchProdutos::AplicarNCM(const QString& ncm) {
  // The NCM is stored before the tax table is read, so it stays in the record even if that lookup
  // fails or finds nothing. Rates then go straight into the record, while tax codes go into the
  // combos and reach the record later, in ValidarFicha.
  Definir("ncm", ncm);
  MostrarTudo();
  Blo::Impostos::TImpostosBlo blo(fConexao);
  TReturnObjLst<Dto::Impostos::TImpostosDto> r = blo.SelectByNcm(ncm);
  // The list is taken over before the error test, so it is freed on the early return as well. The
  // pointers entrada and saida below point into it and are valid while it lives.
  std::unique_ptr<TObjLst<Dto::Impostos::TImpostosDto>> lista(r.Value);
  if (r.HasError) {
    Mensagem(r.Mensage, QStringLiteral("Lista auxiliar de NCM"), MB::OK | MB::ICONERROR);
    return;
  }
  const Dto::Impostos::TImpostosDto* entrada = nullptr;
  const Dto::Impostos::TImpostosDto* saida = nullptr;
  if (lista) {
    for (const auto* d : *lista) {
      // Operation E fills the entry side and S the sale side. If a direction has several rows the
      // last one wins; if it has none, its fields and selectors keep what they had.
      if (d->Operacao.Value() == QLatin1String("E")) entrada = d;
      if (d->Operacao.Value() == QLatin1String("S")) saida = d;
    }
  }
  auto taxa = [this](const char* campo, Currency v) { Definir(campo, TCurrencyHelper::ToSQL(v)); };
  // The change rules of the combos are not run here: the editable state follows at the next change or load.
  auto semSinal = [](QComboBox* c, const QString& codigo) {
    // The blocker lasts until the end of this small function, so the change handler does not run
    // for this one selection and the combo reports later changes as usual.
    const QSignalBlocker b(c);
    SelecionarCodigo(c, codigo, -1);
  };
  if (entrada) {
    semSinal(cbCstIcmsEntrada, entrada->CstICMS.Value());
    taxa("pRedICMSEnt", entrada->PRedICMS.Value());
    taxa("pICMSEnt", entrada->PICMS.Value());
    taxa("pAgrICMSSTEnt", entrada->PAgrICMSST.Value());
    taxa("pRedICMSSTEnt", entrada->PRedICMSST.Value());
    taxa("pICMSSTEnt", entrada->PICMSST.Value());
    semSinal(cbCstPisEntrada, entrada->CstPIS.Value());
    taxa("pPISEnt", entrada->PPIS.Value());
    semSinal(cbNatContribuicaoEstPIS, entrada->NatComtribuicaoEstPIS.Value());
    semSinal(cbNatCreditoEstPIS, entrada->NatCreditoEstPIS.Value());
    semSinal(cbCstCofinsEntrada, entrada->CstCOFINS.Value());
    taxa("pCOFINSEnt", entrada->PCOFINS.Value());
    semSinal(cbNatContribuicaoEstCOFINS, entrada->NatComtribuicaoEstCOFINS.Value());
    semSinal(cbNatCreditoEstCOFINS, entrada->NatCreditoEstCOFINS.Value());
    semSinal(cbCstIpiEntrada, entrada->CstIPI.Value());
    taxa("pIPIEnt", entrada->PIPI.Value());
  }
  if (saida) {
    // The sale row comes second, and both rows set the combos for the nature of contribution and
    // of credit. When the NCM has both, the sale row's values are the ones that stay.
    semSinal(cbCstIcmsSaida, saida->CstICMS.Value());
    taxa("pRedICMS", saida->PRedICMS.Value());
    taxa("pICMS", saida->PICMS.Value());
    taxa("pAgrICMSST", saida->PAgrICMSST.Value());
    taxa("pRedICMSST", saida->PRedICMSST.Value());
    taxa("pICMSST", saida->PICMSST.Value());
    semSinal(cbCstPisSaida, saida->CstPIS.Value());
    taxa("pPIS", saida->PPIS.Value());
    // A missing id is passed on as null, since the value alone would not show that it was absent.
    Definir("idNatReceitaPIS", saida->IdNatReceitaPIS.IsNull() ? QVariant() : QVariant(saida->IdNatReceitaPIS.Value()));
    Definir("natReceitaPIS", saida->NatReceitaPIS.Value());
    semSinal(cbNatContribuicaoEstPIS, saida->NatComtribuicaoEstPIS.Value());
    semSinal(cbNatCreditoEstPIS, saida->NatCreditoEstPIS.Value());
    semSinal(cbCstCofinsSaida, saida->CstCOFINS.Value());
    taxa("pCOFINS", saida->PCOFINS.Value());
    Definir("idNatReceitaCOFINS",
            saida->IdNatReceitaCOFINS.IsNull() ? QVariant() : QVariant(saida->IdNatReceitaCOFINS.Value()));
    Definir("natReceitaCOFINS", saida->NatReceitaCOFINS.Value());
    semSinal(cbNatContribuicaoEstCOFINS, saida->NatComtribuicaoEstCOFINS.Value());
    semSinal(cbNatCreditoEstCOFINS, saida->NatCreditoEstCOFINS.Value());
    semSinal(cbCstIpiSaida, saida->CstIPI.Value());
    taxa("pIPI", saida->PIPI.Value());
  }
  MostrarTudo();
}

void TfchProdutos::SelecionarCEST() {
  const QString ncm = Texto("ncm");
  // The CEST list is built from the product's NCM, so without one there is nothing to list; the
  // focus goes to the button that chooses it.
  if (ncm.isEmpty()) {
    Mensagem(QStringLiteral("Selecione o NCM antes de selecionar o CEST."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(btnNcmCnae));
    return;
  }
  QVariantMap l;
  if (!EscolherNaLista(ConsultaCEST(ncm), l)) return;
  Definir("cest", l.value(QStringLiteral("CEST")));
  MostrarTudo();
}

void TfchProdutos::SelecionarCNAE() {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de CNAEs"),
                      {QStringLiteral("SELECT"), QStringLiteral("  idCnae AS \"ID\", descricao AS \"Descrição\""),
                       QStringLiteral("FROM cnaes"), QStringLiteral("WHERE idCnae LIKE \"%%\" OR descricao LIKE \"%%\""),
                       QStringLiteral("ORDER BY idCnae")}};
  QVariantMap l;
  if (!EscolherNaLista(c, l)) return;
  Definir("idCnae", l.value(QStringLiteral("ID")));
  MostrarTudo();
}

void TfchProdutos::SelecionarCPS() {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de CPSs"),
                      {QStringLiteral("SELECT"),
                       QStringLiteral("  codServico AS \"Cód. Serviço\", descricao AS \"Descrição\""),
                       QStringLiteral("FROM cps"),
                       QStringLiteral("WHERE codServico LIKE \"%%\" OR descricao LIKE \"%%\""),
                       QStringLiteral("ORDER BY codServico")}};
  QVariantMap l;
  if (!EscolherNaLista(c, l)) return;
  Definir("codServico", l.value(QStringLiteral("Cód. Serviço")));
  MostrarTudo();
}

void TfchProdutos::btnSelecionarANPClick() {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de Produtos ANP"),
                      {QStringLiteral("SELECT"), QStringLiteral("  comb_cProdANP AS \"Cód. ANP\", produto AS \"Produto\""),
                       QStringLiteral("FROM simp"),
                       QStringLiteral("WHERE comb_cProdANP LIKE \"%%\" OR produto LIKE \"%%\""),
                       QStringLiteral("ORDER BY comb_cProdANP")}};
  QVariantMap l;
  if (!EscolherNaLista(c, l)) return;
  Definir("comb_cProdANP", l.value(QStringLiteral("Cód. ANP")));
  MostrarTudo();
}

// ---------------------------------------------------------------------------
// Sale price

void TfchProdutos::cbObterImpCompraClick() { dbepImpCompra->SetReadOnlyEx(cbObterImpCompra->isChecked()); }
// The box is locked while the setting is on because Preparar overwrites the field with the sum of
// the sale rates, and a typed value would be lost.
void TfchProdutos::cbObterImpVendaClick() { dbepImpVenda->SetReadOnlyEx(cbObterImpVenda->isChecked()); }

void TfchProdutos::Preparar(TCalculaPrecoVenda& calc) {
  // Collects the input of both calculations from the record, so the order counts: typed text is
  // stored first, then locked rates are zeroed, and only then are rates summed. PrecoVenda is not
  // set here; DBEditEx16Exit adds it for the inverse calculation.
  Campos->Gravar();
  ZerarAliquotasBloqueadas();
  // With ICMS 18, PIS 1.65, COFINS 7.6 and the others at zero, the sale tax becomes 27.25%. The
  // entry sum below leaves out the IPI, which enters the calculation through a line of its own,
  // IPIPer.
  if (cbObterImpVenda->isChecked())
    Definir("pImpVenda", TCurrencyHelper::ToSQL(Moeda("pSN") + Moeda("pICMS") + Moeda("pIPI") + Moeda("pCOFINS") + Moeda("pPIS")));
  if (cbObterImpCompra->isChecked())
    Definir("pImpCompra", TCurrencyHelper::ToSQL(Moeda("pICMSEnt") + Moeda("pCOFINSEnt") + Moeda("pPISEnt")));
  calc.PrecoCompra = Moeda("valCompra");
  calc.DescontoPer = Moeda("pDescontoComp");
  calc.FretePer = Moeda("pFrete");
  calc.SeguroPer = Moeda("pSeguro");
  calc.OutrasDespPer = Moeda("pOutrDesp");
  calc.IPIPer = Moeda("pIPIEnt");
  calc.AgregacaoPer = Moeda("pAgregacao");
  calc.ImpCompraPer = Moeda("pImpCompra");
  calc.ImpVendaPer = Moeda("pImpVenda");
  calc.CustoPer = Moeda("pCusto");
  calc.ComissaoPer = Moeda("pComissao");
  calc.LucroPer = Moeda("pLucro");
}

// Takes a finished calculation to the screen and the record: the parts go to the unbound amount
// boxes, and the purchase, acquisition, cost and sale values go to fields. The margin is not
// stored here; DBEditEx16Exit, which derives it, does that itself.
void TfchProdutos::Devolver(const TCalculaPrecoVenda& calc) {
  auto tres = [](Currency v) { return v.ToString(3); };
  edtDescontoComVal->setText(tres(calc.DescontoVal));
  edtFreteVal->setText(tres(calc.FreteVal));
  edtSeguroVal->setText(tres(calc.SeguroVal));
  edtOutrDEspVal->setText(tres(calc.OutrasDespVal));
  edtIPIVal->setText(tres(calc.IPIVal));
  edtAgregacaoVal->setText(tres(calc.AgregacaoVal));
  edtImpCompVal->setText(tres(calc.ImpCompraVal));
  edtValCustoEmpresa->setText(tres(calc.CustoVal));
  edtComissaoVal->setText(tres(calc.ComissaoVal));
  edtLuvroVal->setText(tres(calc.LucroVal));
  edtImpVendaVal->setText(tres(calc.ImpVendaVal));
  Definir("valCompra", TCurrencyHelper::ToSQL(calc.PrecoCompra));
  Definir("valAquisicao", TCurrencyHelper::ToSQL(calc.ValorAquisicao.RoundHalfAway(3)));
  Definir("custo", TCurrencyHelper::ToSQL(calc.CustoVal));
  Definir("valVenda", TCurrencyHelper::ToSQL(calc.PrecoVenda));
  // What is left of the sale price after taxes, acquisition, company cost and commission. A price
  // of 150 with 27 of tax, 80 of acquisition, 5 of cost and 3 of commission shows 35.
  edtLucroReal->setText(tres(calc.PrecoVenda - calc.ImpVendaVal - calc.ValorAquisicao - calc.CustoVal - calc.ComissaoVal));
  MostrarTudo();
}

void TfchProdutos::btnCalcularClick() {
  if (!EmEdicao() && ZQMestre) ZQMestre->Edit();
  TCalculaPrecoVenda calc;
  Preparar(calc);
  // Computes the price from the margin. Sale taxes and commission are parts of the price itself,
  // so at 100% together no price can cover the cost and the division fails. Devolver is then not
  // reached and the old sale value stays.
  try {
    calc.CalculoEspecial();
  } catch (const EDivisaoPorZero&) {
    Mensagem(QStringLiteral("A soma dos impostos de venda e da comissão deve ser menor que 100%."), windowTitle(),
             MB::OK | MB::ICONERROR);
    return;
  }
  Devolver(calc);
}

void TfchProdutos::DBEditEx16Exit() {
  // The reverse of btnCalcularClick: the price is given and the margin is the result. Leaving the
  // box without an open record does nothing, so passing through the field does not start an edit.
  if (!EmEdicao()) return;
  TCalculaPrecoVenda calc;
  Preparar(calc);
  // Read after Preparar, whose Gravar has put the typed price into the record.
  calc.PrecoVenda = Moeda("valVenda");
  try {
    calc.CalculoInverso();
    // A price too low for costs and taxes would need a negative margin. The user is told, the
    // stored margin is put back and the price is computed from it, so the code after the try block
    // replaces the typed price with that result.
    if (calc.LucroPer < Currency()) {
      Mensagem(QStringLiteral("O valor de venda não pode ser menor que a soma do valor de Aquisição + Custo + Lucro + "
                              "ImpVenda + Comissão."),
               windowTitle(), MB::OK | MB::ICONERROR);
      calc.LucroPer = Moeda("pLucro");
      calc.CalculoEspecial();
    }
  } catch (const EDivisaoPorZero&) {
    // No acquisition value (or taxes of 100 %): no margin to derive; nothing is written back.
    return;
  }
  Devolver(calc);
  Definir("pLucro", TCurrencyHelper::ToSQL(calc.LucroPer));
  MostrarTudo();
}

void TfchProdutos::btnGerarTabelasPrecosClick() {
  Campos->Gravar();
  // The price rows need the product's key, so the product is checked and saved first, as with the
  // other detail rows. The filter is then set again, because a product that was new until now had
  // one that matched no rows.
  if (!ValidarFicha()) return;
  ZerarAliquotasBloqueadas();
  if (!SalvarDentroDoTrabalho()) return;
  const QString id = Texto("idProduto");
  TQuery* precos = fConsultas->zqPrecos;
  SQLAddWhere(*precos, QStringLiteral("p.idProduto = ") + QString::number(id.toLongLong()), true);
  TQuery* tabelas = fConsultas->zqTabelaPrecos;
  // The query zqTabelaPrecos is borrowed for a plain list of all price tables; its own SQL is kept
  // here and put back after the loop.
  const QStringList antigo = tabelas->SQL();
  tabelas->SetSQL(QStringList{QStringLiteral("SELECT *"), QStringLiteral("FROM tabela_precos"),
                              QStringLiteral("ORDER BY idTabelaPreco")});
  tabelas->Open();
  for (tabelas->First(); !tabelas->Eof(); tabelas->Next()) {
    const QVariant tabela = tabelas->FieldByName(QStringLiteral("idTabelaPreco")).Value();
    // A table that already has a row for this product is skipped, so the button can be used again
    // after new tables are created without doubling rows or touching prices already typed.
    if (precos->Locate(QStringLiteral("idTabelaPreco"), tabela)) continue;
    precos->Append();
    precos->FieldByName(QStringLiteral("idTabelaPreco")).SetValue(tabela);
    precos->FieldByName(QStringLiteral("idProduto")).SetValue(id);
    precos->FieldByName(QStringLiteral("nome")).SetValue(tabelas->FieldByName(QStringLiteral("nome")).Value());
    precos->Post();
  }
  tabelas->Close();
  tabelas->SetSQL(antigo);
  // Saving closed the edit; the form goes on working with the record open.
  ZQMestre->Edit();
  MostrarTudo();
}

// ---------------------------------------------------------------------------
// Checks and save

bool TfchProdutos::ValidarFicha() {
  // More than a test: it first completes the record with the selectors' codes, status and dates
  // and stores the two price settings, then stops at the first rule that fails. What it wrote
  // stays even when it returns false. Callers run Campos->Gravar first, because the rules read the
  // record and not the boxes.
  if (!ZQMestre || !ZQMestre->Active()) return false;
  // 1.
  if (!EmEdicao()) ZQMestre->Edit();
  // 2. The selectors' codes.
  const std::pair<const char*, QComboBox*> codigos[] = {
      {"un", cbUnidade},           {"IAT", cbIAT},
      {"tpManufatura", cbProducao}, {"cstICMS", cbCstIcmsSaida},
      {"cstIPI", cbCstIpiSaida},   {"cstPIS", cbCstPisSaida},
      {"cstCOFINS", cbCstCofinsSaida}, {"cstICMSEnt", cbCstIcmsEntrada},
      {"cstIPIEnt", cbCstIpiEntrada}, {"cstPISEnt", cbCstPisEntrada},
      {"cstCOFINSEnt", cbCstCofinsEntrada}, {"natComtribuicaoEstPIS", cbNatContribuicaoEstPIS},
      {"natComtribuicaoEstCOFINS", cbNatContribuicaoEstCOFINS}, {"natCreditoEstPIS", cbNatCreditoEstPIS},
      {"natCreditoEstCOFINS", cbNatCreditoEstCOFINS}};
  // The selectors are unbound, so this is where their codes enter the record. It has to precede
  // the checks below, which read cstICMS, un and the other codes from the record.
  for (const auto& [campo, combo] : codigos) Definir(campo, CodigoAtual(combo));
  Definir("status", rbInativo->isChecked() ? QStringLiteral("I") : QStringLiteral("A"));
  Definir("controleNumSerie", cbControleNumSerie->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  Definir("cargaBalanca", cbCargaBalanca->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
  // 3.
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpCompra"), cbObterImpCompra->isChecked(), false, fConexao);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpVenda"), cbObterImpVenda->isChecked(), false, fConexao);
  // 4.
  const QDate hoje = QDate::currentDate();
  // The registration date is set once, for a new product or an old one without it; the update date
  // changes at each run.
  if (ZQMestre->State() == TDataSetState::dsInsert || ZQMestre->FieldByName(QStringLiteral("dtCadastro")).IsNull())
    Definir("dtCadastro", hoje);
  Definir("dtAtualizacao", hoje);
  MostrarTudo();
  // 5.-
  if (Texto("nome").trimmed().isEmpty()) return Recusar(QStringLiteral("Informe o nome do produto."), tsGeral, dbeNome);
  if (CodigoBarrasDuplicado()) return Recusar(QStringLiteral("Código de barras já cadastrado."), nullptr, nullptr);
  if (Texto("grupo").isEmpty()) return Recusar(QStringLiteral("Selecione um Grupo de Produtos."), tsGeral, BitBtn1);
  if (!Servico()) {
    if (Texto("ncm").isEmpty()) return Recusar(QStringLiteral("Selecione um NCM."), tsGeral, btnNcmCnae);
    // ICMS codes, for either regime, under which the CEST may be required. With other codes, and
    // for services, the CEST is not checked.
    static const QStringList comCest = {"010", "030", "060", "070", "090", "201", "202", "203", "500", "900"};
    if (comCest.contains(Texto("cstICMS"))) {
      const QString ncm = Texto("ncm");
      QSqlQuery q(fConexao);
      // The CEST table may hold an NCM in shortened form, so the full code and its prefixes down
      // to two digits are looked up: 22021000, 2202100, 220210, 22021, 2202, 220 and 22. The first
      // column counts the whole table, to tell an empty table from an NCM without a CEST.
      q.prepare(QStringLiteral(
          "SELECT (SELECT COUNT(*) FROM cest) AS QtdeCest, (SELECT COUNT(*) FROM cest WHERE codNcm IN "
          "(?, SUBSTRING(?, 1, 7), SUBSTRING(?, 1, 6), SUBSTRING(?, 1, 5), SUBSTRING(?, 1, 4), SUBSTRING(?, 1, 3), "
          "SUBSTRING(?, 1, 2))) AS Qtde"));
      // The statement has seven placeholders, the full code and six prefixes, and each takes the
      // same NCM.
      for (int i = 0; i < 7; ++i) q.addBindValue(ncm);
      if (!q.exec() || !q.next()) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
      if (q.value(0).toLongLong() == 0)
        return Recusar(QStringLiteral("A tabela de CEST está vazia, contate o suporte técnico."), nullptr, nullptr);
      if (q.value(1).toLongLong() > 0 && Texto("cest").isEmpty())
        return Recusar(QStringLiteral("Informe o código CEST"), tsGeral, btnCestCps);
    }
  }
  // When the setting is absent the company counts as obliged. That makes the purchase value and
  // the entry and sale tax codes mandatory; the other checks apply to everyone.
  const bool sped = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObrigadoSPEDA"), true, fConexao).toBool();
  if (sped && Moeda("valCompra") <= Currency())
    return Recusar(QStringLiteral("O valor de compra deve ser MAIOR que zero."), tsGeral, dbeValCompra);
  if (Moeda("valVenda") <= Currency())
    return Recusar(QStringLiteral("O valor de venda deve ser MAIOR que zero."), tsGeral, dbeValVenda);
  if (Moeda("valVenda") < Moeda("valAquisicao"))
    return Recusar(QStringLiteral("O valor de venda deve ser MAIOR que o valor da aquisição."), tsGeral, dbeValVenda);
  if (Texto("un").isEmpty()) return Recusar(QStringLiteral("Selecione uma unidade."), tsGeral, cbUnidade);
  if (NFCeAtivo() && Texto("codCfop").isEmpty())
    return Recusar(QStringLiteral("Informe o CFOP para NFC-e/CF-e"), tsImpostosSaida, btnCfop);
  if (sped) {
    // Each entry gives the field to test, the message, and the tab and combo where Recusar takes
    // the user. The order is the order in which missing codes are reported.
    const std::tuple<const char*, const char*, QWidget*, QComboBox*> csts[] = {
        {"cstICMSEnt", "Informe o CST do ICMS de entrada.", tsImpostosEntrada, cbCstIcmsEntrada},
        {"cstPISEnt", "Informe o CST do PIS de entrada.", tsImpostosEntrada, cbCstPisEntrada},
        {"cstCOFINSEnt", "Informe o CST do COFINS de entrada.", tsImpostosEntrada, cbCstCofinsEntrada},
        {"cstICMS", "Informe o CST do ICMS de venda.", tsImpostosSaida, cbCstIcmsSaida},
        {"cstPIS", "Informe o CST do PIS de venda.", tsImpostosSaida, cbCstPisSaida},
        {"cstCOFINS", "Informe o CST do COFINS de venda.", tsImpostosSaida, cbCstCofinsSaida}};
    for (const auto& [campo, texto, aba, combo] : csts)
      if (Texto(campo).isEmpty()) return Recusar(Q(texto), aba, combo);
  }
  return true;
}

void TfchProdutos::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  // Moving the focus ends the typing in the current box, so its editingFinished handler runs
  // first; a sale value just typed gets its margin recalculated before the record is stored and
  // checked.
  BtnOk->setFocus();
  Campos->Gravar();
  if (!ValidarFicha()) return;
  // Index 0 is own production and index 2 is a kit. Both need at least one item in zqComposicao,
  // which holds the rows of either tab.
  const int producao = cbProducao->currentIndex();
  if (producao == 0 && fConsultas->zqComposicao->IsEmpty()) {
    Recusar(QStringLiteral("Cadastre os Itens da Composição!"), tsComposicao, btnAddComposicao);
    return;
  }
  if (producao == 2 && fConsultas->zqComposicao->IsEmpty()) {
    Recusar(QStringLiteral("Cadastre os Itens do Kit!"), tsKit, btnAddKit);
    return;
  }
  TQuery* precos = fConsultas->zqPrecos;
  // A price cell still being edited would leave its row unposted, so it is posted before the
  // product is saved.
  if (precos->State() == TDataSetState::dsEdit || precos->State() == TDataSetState::dsInsert) precos->Post();
  ZerarAliquotasBloqueadas();
  // A product typed here was not made by the system: the product list shows it.
  if (TField* automatico = ZQMestre->FindField(QStringLiteral("automatico")); automatico && automatico->IsNull())
    automatico->SetAsString(QStringLiteral("N"));
  TfchBase::BtnOkClick(Sender);
  // If the record is in insert state after the save, the form is on a new product: the detail
  // queries are emptied with a condition that is never true and the screen is loaded afresh, so
  // nothing of the saved product remains on it.
  if (ZQMestre->State() == TDataSetState::dsInsert) {
    SQLRemoveWhere(*precos, false);
    SQLRemoveWhere(*fConsultas->zqComposicao, false);
    SQLAddWhere(*precos, QStringLiteral("(1=2)"), true);
    SQLAddWhere(*fConsultas->zqComposicao, QStringLiteral("(1=2)"), true);
    CarregarFicha();
  }
}

void TfchProdutos::cxbDuplicarProdutoClick() {
  Campos->Gravar();
  if (!ValidarFicha()) return;
  if (Mensagem(QStringLiteral("Deseja duplicar esse cadastro?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  Blo::Produtos::TProdutosBlo blo(fConexao);
  // The copy is made from the row read back from the database and not from the boxes on the
  // screen.
  TReturnObjLst<Dto::Produtos::TProdutosDto> r =
      blo.SelectBy(QStringLiteral("produtos.idProduto"), ZQMestre->FieldByName(QStringLiteral("idProduto")).Value());
  std::unique_ptr<TObjLst<Dto::Produtos::TProdutosDto>> lista(r.Value);
  if (r.HasError) {
    Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  Dto::Produtos::TProdutosDto* copia = lista ? lista->First() : nullptr;
  if (!copia) {
    Mensagem(QStringLiteral("Erro ao recuperar produto."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // The barcode is left out because CodigoBarrasDuplicado allows it on one product alone; the copy
  // starts without one and with today's dates.
  copia->CodBarras.SetValue(QString());
  copia->DtCadastro.SetValue(QDate::currentDate());
  copia->DtAtualizacao.SetValue(QDate::currentDate());
  blo.SetDto(copia);
  const TReturnBoolean ok = blo.Insert();
  if (ok.HasError) {
    Mensagem(ok.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  // The row on screen is posted with the copy.
  ZQMestre->CheckBrowseMode();
  ConfirmarTrabalho();
  // The query is read again to include the copy, and Last moves to it, which relies on the new row
  // coming at the end of the query's order. The form then edits the copy, so its unbound controls
  // are loaded again.
  ZQMestre->Refresh();
  ZQMestre->Last();
  ZQMestre->Edit();
  CarregarFicha();
  MostrarTudo();
  Mensagem(QStringLiteral("Produto duplicado com sucesso."), windowTitle(), MB::OK | MB::ICONINFORMATION);
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbeNome));
}

// ---------------------------------------------------------------------------
// Detail tabs

void TfchProdutos::CalcularTotalComposicao() {
  // Adds up quantity times acquisition value over the product's components: 2 at 3.50 and 1 at
  // 4.00 make 11.00. Without components, or for a product without a key, which is searched as 0,
  // COALESCE gives zero. Both tabs show the same rows, so both labels get the same text.
  try {
    QSqlQuery q(fConexao);
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(c.qtde * p.valAquisicao), 0) AS Valor FROM composicao c JOIN produtos "
                             "p ON(p.idProduto = c.idComponente) WHERE c.idComposto = ?"));
    q.addBindValue(Texto("idProduto").toLongLong());
    if (!q.exec() || !q.next()) throw Exception(q.lastError().text());
    const QString texto =
        QStringLiteral("Custo total: ") + MoedaDoBanco(q.value(0)).ToString(2);
    lblCustoComposicao->setText(texto);
    lblCustoKit->setText(texto);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Erro ao Calcular Composicao."), e));
  }
}

void TfchProdutos::AbrirDetalhe(TQuery* detalhe, const QString& ficha, bool novo) {
  // The row is put into insert or edit state before its form is opened, so the detail form works
  // on the query's current row. The form is created by its class name through the main window;
  // without a main window just the state changes.
  if (novo) detalhe->Append();
  else detalhe->Edit();
  if (MDIGlobal) MDIGlobal->CriaForm(ficha);

}

void TfchProdutos::BtnAddClick(QObject* Sender) {
  try {
    // Items refer to the product by key, so the product itself has to be valid and saved before
    // one can be added. That is why adding an item runs the same steps as saving, and an
    // incomplete product is refused here too.
    Campos->Gravar();
    if (!ValidarFicha()) return;
    ZerarAliquotasBloqueadas();
    // The master row and its detail rows are the form's work until "Salvar".
    if (!SalvarDentroDoTrabalho()) {
      Mensagem(QStringLiteral("Não é possivel inserir registros"), kTituloErro, MB::OK | MB::ICONERROR);
      return;
    }
    ZQMestre->Edit();
    // A new product was filtered with "(1=2)"; now that it has a key, the query is narrowed to its
    // own items, so the appended row appears in the grid.
    SQLAddWhere(*fConsultas->zqComposicao, QStringLiteral("idComposto= ") + QString::number(Texto("idProduto").toLongLong()),
                true);
    Q_UNUSED(Sender);
    AbrirDetalhe(fConsultas->zqComposicao, QStringLiteral("TfchComposicao"), true);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnAddClick"), e));
  }
}

void TfchProdutos::BtnEditClick(QObject* Sender) {
  try {
    auto* b = qobject_cast<QPushButton*>(Sender);
    // Editing needs a product query that is not read-only and a button that can be used. Anything
    // other than a push button as sender gives null in b and skips the button's part of the test.
    if (!ZQMestre || ZQMestre->ReadOnly || (b && !FormBase::Utilizavel(b))) {
      Mensagem(QStringLiteral("Não é possivel editar registros"), kTituloErro, MB::OK | MB::ICONERROR);
      return;
    }
    if (fConsultas->zqComposicao->IsEmpty()) {
      Mensagem(QStringLiteral("Não existe registro para exibir."), kTituloErro, MB::OK | MB::ICONERROR);
      return;
    }
    // The change to the item belongs to the form's unit of work; if that cannot be started, the
    // item is not opened.
    if (!ComecarTrabalho()) return;
    AbrirDetalhe(fConsultas->zqComposicao, QStringLiteral("TfchComposicao"), false);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnEditClick"), e));
  }
}

void TfchProdutos::BtnDeleteClick(QObject* Sender) {
  try {
    auto* b = qobject_cast<QPushButton*>(Sender);
    if (!ZQMestre || ZQMestre->ReadOnly || (b && !FormBase::Utilizavel(b))) {
      Mensagem(QStringLiteral("Não é possivel Apagar registros"), kTituloErro, MB::OK | MB::ICONERROR);
      return;
    }
    // The work is started before the row is deleted, so the deletion belongs to it. The total is
    // read again afterwards because no detail form opens here whose closing would refresh it.
    if (!ComecarTrabalho()) return;
    ApagarRegistro(*fConsultas->zqComposicao);
    CalcularTotalComposicao();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnDeleteClick"), e));
  }
}

void TfchProdutos::btnAddBarrasClick() {
  try {
    // Follows the same steps as adding a composition item, since a barcode also needs a saved
    // product. No cost is involved, and the query is opened if it is not open yet.
    Campos->Gravar();
    if (!ValidarFicha()) return;
    ZerarAliquotasBloqueadas();
    // The master row and its detail rows are the form's work until "Salvar".
    if (!SalvarDentroDoTrabalho()) {
      Mensagem(QStringLiteral("Não é possivel inserir registros"), kTituloErro, MB::OK | MB::ICONERROR);
      return;
    }
    ZQMestre->Edit();
    TQuery* barras = fConsultas->zqProdutosBarras;
    if (!barras->Active()) barras->Open();
    AbrirDetalhe(barras, QStringLiteral("TfchCodigoBarras"), true);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnAddClick"), e));
  }
}

void TfchProdutos::btnEditBarrasClick() {
  try {
    // The same conditions as for composition items. The grid's double click calls this method
    // directly, so the button is tested by name and not through a sender.
    if (!ZQMestre || ZQMestre->ReadOnly || !FormBase::Utilizavel(btnEditBarras)) {
      Mensagem(QStringLiteral("Não é possivel editar registros"), kTituloErro, MB::OK | MB::ICONERROR);
      return;
    }
    if (fConsultas->zqProdutosBarras->IsEmpty()) {
      Mensagem(QStringLiteral("Não existe registro para exibir."), kTituloErro, MB::OK | MB::ICONERROR);
      return;
    }
    if (!ComecarTrabalho()) return;
    AbrirDetalhe(fConsultas->zqProdutosBarras, QStringLiteral("TfchCodigoBarras"), false);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnEditClick"), e));
  }
}

void TfchProdutos::btnDeleteBarrasClick() {
  try {
    if (!ZQMestre || ZQMestre->ReadOnly || !FormBase::Utilizavel(btnDeleteBarras)) {
      Mensagem(QStringLiteral("Não é possivel Apagar registros"), kTituloErro, MB::OK | MB::ICONERROR);
      return;
    }
    // As with the items, the deletion happens inside the form's work; the composition total does
    // not depend on barcodes and is left alone.
    if (!ComecarTrabalho()) return;
    ApagarRegistro(*fConsultas->zqProdutosBarras);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstBase.BtnDeleteClick"), e));
  }
}
