/*
 * Drives the card where one line of a stock movement is typed: product, amounts, tax codes, tax
 * values and serial numbers. The item row is the working store: Campos->Gravar takes the boxes
 * into it, the calculation reads and rewrites it, and Campos->Mostrar brings it back to the boxes.
 * Leaving a box, choosing a CFOP or picking a product all end in CalcularImpostosItem, while the
 * situation codes decide which boxes are locked. The flag fAbrindo mutes the change handlers while
 * the form fills its own lists and grid. On saving, the line is checked, recalculated and stored
 * before its serial numbers and the header's text are touched.
 */
#include "documents/forms/UfchMovimentacaoNFe.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uBLL.h"
#include "core/uHelpers.h"
#include "documents/forms/UfmdMovimentacaoNFe.h"
#include "registers/Blo/Impostos.h"
#include "registers/UCst.h"
#include "registers/uDtoProduto.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "stock/forms/UTelasComum.h"
#include "stock/uEstoque.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <cmath>
#include <tuple>

namespace {

const QStringList& ItensOrigemItem() {
  static const QStringList l = {QStringLiteral("[0] Nacional"), QStringLiteral("[1] Estrangeira Importação direta"),
                                QStringLiteral("[2] Estrangeira Adquirida no mercado interno")};
  return l;
}

// Relies on list texts of the form "[code] description", so "[5102] Venda" yields 5102. With
// nothing selected the result is empty, which ValidarItem then reads as a missing choice.
QString CodigoDaLista(const QComboBox* c) {
  return c->currentIndex() < 0 ? QString() : CodigoEntreColchetes(c->currentText());
}

// An empty code selects the index in padrao, which is also handed to the search as its fallback. A
// padrao of -1 therefore leaves the list with no selection, while 0 settles on the first entry.
void SelecionarNaListaItem(QComboBox* c, const QString& codigo, int padrao) {
  QStringList itens;
  for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
  c->setCurrentIndex(codigo.isEmpty() ? padrao : IndiceDoCodigo(itens, codigo, padrao, false));
}

// Settings are stored as text in several spellings: "true", "1" and "S" mean yes, "false", "0" and
// "N" mean no, in either case and with blanks around them. Any other text, an empty one included,
// gives padrao, so the caller decides what an absent setting means.
bool TextoVerdadeiro(const QString& v, bool padrao) {
  const QString t = v.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
      t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
    return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0") ||
      t.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
    return false;
  return padrao;
}

// The boxes of the ICMS, ST and FCP group with their input numbers.
const std::initializer_list<std::pair<const char*, int>> kCaixasICMS = {
    {"pRedICMS", 0},    {"bcICMS", 1},     {"pICMS", 2},       {"vICMS", 3},       {"pRedICMSST", 4},
    {"pAgrICMSST", 5},  {"bcICMSST", 6},   {"pICMSST", 7},     {"vICMSST", 8},     {"bcFCP", 9},
    {"pFCP", 10},       {"vFCP", 11},      {"bcFCPST", 12},    {"pFCPST", 13},     {"vFCPST", 14},
    {"bcFCPSTRet", 15}, {"pFCPSTRet", 16}, {"vFCPSTRet", 17}};

// The boxes a read-only state zeroes, in order.
const char* const kZerarSeSomenteLeitura[] = {
    "pRedICMS", "bcICMS",  "pICMS",   "vICMS",   "pAgrICMSST", "pRedICMSST", "bcICMSST",  "pICMSST",  "vICMSST",
    "bcFCP",    "pFCP",    "vFCP",    "bcFCPST", "pFCPST",     "vFCPST",     "bcFCPSTRet", "pFCPSTRet", "vFCPSTRet",
    "bcIPI",    "pIPI",    "vIPI",    "bcPIS",   "pPIS",       "vPIS",       "bcCOFINS",  "pCOFINS",  "vCOFINS"};

// A percentage from a fraction in ten-thousandths, at 2 decimals.
Currency PercentualDe(double fracao10000) {
  // The fraction is rounded to a whole ten-thousandth before it becomes a percentage: 3333.3
  // becomes 3333 and gives 33.33, and 2000 gives 20.00.
  return Currency::FromDoubleHalfEven(std::nearbyint(fracao10000) * 100.0 / 10000.0).RoundABNT(2);
}

}  // namespace

// Builds the whole card in code. The lambdas pagina, caixa and lista make a tab, a bound box and a
// list, and the signals are connected to handlers that ignore changes while fAbrindo is set. The
// lists stay empty here, because their contents depend on the open row and are filled by
// FormCreate.
TfchMovimentacaoNFe::TfchMovimentacaoNFe(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("fchMovimentacaoNFe"));
  setWindowTitle(QStringLiteral("Ficha do item"));
  setProperty("GrupoAcesso", QStringLiteral("Movimentação do Estoque"));
  SetDataSource(consultas->dsItens, QStringLiteral("idItem"));
  auto* raiz = qobject_cast<QGridLayout*>(lgGeral->layout());
  pcItem = new QTabWidget(lgGeral);
  pcItem->setObjectName(QStringLiteral("pcItem"));
  raiz->addWidget(pcItem, 0, 0, 1, 3);
  auto pagina = [this](QWidget*& p, const char* nome, const QString& titulo) {
    p = new QWidget(pcItem);
    p->setObjectName(QLatin1String(nome));
    pcItem->addTab(p, titulo);
    auto* l = new QGridLayout(p);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setHorizontalSpacing(8);
    return l;
  };
  // Makes one labelled box, binds it to the column named in campo and files it in fCaixas under
  // that name, so the rest of the form can address boxes by column. A negative decimais leaves the
  // box as plain text, and travada locks it from the start.
  auto caixa = [this](QWidget* pai, QGridLayout* g, int linha, int coluna, const char* campo, const QString& rotulo,
                      int largura, int decimais = 2, bool travada = false, int vao = 1) {
    auto* e = new TDBEditEx(pai);
    e->setObjectName(QStringLiteral("dbe") + QLatin1String(campo));
    e->setMinimumWidth(largura * e->fontMetrics().averageCharWidth() + 16);
    if (decimais >= 0) e->SetDecimais(decimais);
    g->addWidget(TelasMovimento::Rotulado(pai, rotulo, e), linha, coluna, 1, vao, Qt::AlignLeft | Qt::AlignTop);
    Campos->Ligar(e, QString::fromLatin1(campo));
    if (travada) TelasMovimento::TravarEditor(e);
    // The column name is copied into a QString that the handler captures by value, since the
    // handler runs long after this lambda has returned.
    const QString coluna_ = QString::fromLatin1(campo);
    fCaixas.insert(coluna_, e);
    connect(e, &QLineEdit::editingFinished, this, [this, coluna_] {
      FormBase::Protegido([this, coluna_] { SaidaDaCaixa(coluna_); });
    });
    return e;
  };
  auto lista = [this](QWidget* pai, QGridLayout* g, int linha, int coluna, const char* nome, const QString& rotulo,
                      int largura, int vao = 1) {
    auto* c = new TComboBoxEx2(pai);
    c->setObjectName(QLatin1String(nome));
    c->setMinimumWidth(largura * c->fontMetrics().averageCharWidth() + 24);
    c->setMaximumWidth(largura * c->fontMetrics().averageCharWidth() + 60);
    g->addWidget(TelasMovimento::Rotulado(pai, rotulo, c), linha, coluna, 1, vao, Qt::AlignLeft | Qt::AlignTop);
    return c;
  };
  // The label is found through the editor's parent, so this works only while
  // TelasMovimento::Rotulado keeps label and editor together in one wrapper widget. The same
  // wrapper is what gets hidden when a box and its label must disappear together.
  auto rotuloDe = [](QWidget* w) { return w->parentWidget()->findChild<QLabel*>(); };

  // ---- The line: product, amounts and codes ----
  QWidget* tsItem = nullptr;
  QGridLayout* gi = pagina(tsItem, "tsItem", QStringLiteral("Item"));
  // Click focus keeps the line number out of the Tab order while it can still be clicked.
  caixa(tsItem, gi, 0, 0, "idItem", QStringLiteral("Item"), 4, 0, true)->setFocusPolicy(Qt::ClickFocus);
  caixa(tsItem, gi, 0, 1, "idProduto", QStringLiteral("Código"), 8, 0, true);
  btnProduto = new QPushButton(QStringLiteral(". . ."), tsItem);
  btnProduto->setObjectName(QStringLiteral("btnProduto"));
  btnProduto->setFixedWidth(34);
  gi->addWidget(btnProduto, 0, 2, Qt::AlignLeft | Qt::AlignBottom);
  // The name is free text, hence no decimals, but it doubles as a way into the product lookup: see
  // dbeNomeExit.
  dbeNome = caixa(tsItem, gi, 0, 3, "nome", QStringLiteral("Nome do produto"), 60, -1, false, 4);
  caixa(tsItem, gi, 0, 7, "un", QStringLiteral("Un."), 4, -1, true);
  dbEdtQtde = caixa(tsItem, gi, 1, 0, "qtde", QStringLiteral("Quantidade"), 10, 3);
  dbEdtQtde->SetMaxValue(999999.999);
  // A key past what the line's column holds is refused, never corrected to the largest; a code read is refused.
  TCaixaQuantidade::Vigiar(dbEdtQtde, LimiteQuantidade::Movimento().Qtde);
  dbEdtValorUn = caixa(tsItem, gi, 1, 1, "valUn", QStringLiteral("Valor Un."), 10, 3);
  dbEdtValorUn->SetMaxValue(999999.999);
  caixa(tsItem, gi, 1, 2, "subTotal", QStringLiteral("Sub Total"), 11)->SetMaxValue(9999999.99);
  caixa(tsItem, gi, 1, 3, "valDesconto", QStringLiteral("Desconto"), 10)->SetMaxValue(9999999.99);
  caixa(tsItem, gi, 1, 4, "valOutrasDespesas", QStringLiteral("O. Despesas"), 10)->SetMaxValue(99999999.99);
  caixa(tsItem, gi, 1, 5, "valFrete", QStringLiteral("Frete"), 10)->SetMaxValue(99999999.99);
  caixa(tsItem, gi, 1, 6, "valSeguro", QStringLiteral("Seguro"), 10)->SetMaxValue(99999999.99);
  caixa(tsItem, gi, 1, 7, "pesoBruto", QStringLiteral("P. Bruto Un."), 9, 4)->SetMaxValue(99999.9999);
  caixa(tsItem, gi, 1, 8, "pesoLiquido", QStringLiteral("P. Líquido Un."), 9, 4)->SetMaxValue(99999.9999);
  cbOrigem = lista(tsItem, gi, 2, 0, "cbOrigem", QStringLiteral("Origem"), 22, 2);
  cbCFOP = lista(tsItem, gi, 2, 2, "cbCFOP", QStringLiteral("CFOP"), 30, 3);
  cbEstoque = lista(tsItem, gi, 2, 5, "cbEstoque", QStringLiteral("Estoque"), 18, 2);
  cbCST_ICMS = lista(tsItem, gi, 3, 0, "cbCST_ICMS", QStringLiteral("CST ICMS"), 26, 2);
  lbCST_ICMS = rotuloDe(cbCST_ICMS);
  cbCST_IPI = lista(tsItem, gi, 3, 2, "cbCST_IPI", QStringLiteral("CST IPI"), 22, 2);
  cbCST_PIS = lista(tsItem, gi, 3, 4, "cbCST_PIS", QStringLiteral("CST PIS"), 22, 2);
  cbCST_COFINS = lista(tsItem, gi, 3, 6, "cbCST_COFINS", QStringLiteral("CST COFINS"), 22, 2);
  // The tax boxes, four rows of nine.
  const std::pair<const char*, const char*> impostos[] = {
      {"pRedICMS", "% Redução"},     {"bcICMS", "Base de C."},        {"pICMS", "% ICMS"},
      {"vICMS", "Valor ICMS"},       {"pRedICMSST", "% Redução ST"},  {"pAgrICMSST", "% Agreg. ST"},
      {"bcICMSST", "Base de C. ST"}, {"pICMSST", "% ICMS ST"},        {"vICMSST", "Valor ICMS ST"},
      {"bcFCP", "Base FCP"},         {"pFCP", "% FCP"},               {"vFCP", "Valor FCP"},
      {"bcFCPST", "Base FCP ST"},    {"pFCPST", "% FCP ST"},          {"vFCPST", "Valor FCP ST"},
      {"bcFCPSTRet", "Base FCP Ret."}, {"pFCPSTRet", "% FCP Ret."},   {"vFCPSTRet", "Valor FCP Ret."},
      {"bcIPI", "Base IPI"},         {"pIPI", "% IPI"},               {"vIPI", "Valor IPI"},
      {"bcPIS", "Base PIS"},         {"pPIS", "% PIS"},               {"vPIS", "Valor PIS"},
      {"bcCOFINS", "Base COFINS"},   {"pCOFINS", "% COFINS"},         {"vCOFINS", "Valor COFINS"},
      {"pFCPUFDest", "% FCP UF Dest."}, {"pICMSUFDest", "% ICMS UF Dest."}};
  int n = 0;
  // Entries fill the grid in reading order, nine per row from row 4. Entry 9 (bcFCP) lands on row
  // 5, column 0, and the last two, 27 and 28, on row 7. The import boxes take row 8, so a fifth
  // row of taxes here would collide with them.
  for (const auto& [campo, rotulo] : impostos) {
    const QString c = QString::fromLatin1(campo);
    // The two "UFDest" rates carry three decimals, the other tax boxes two.
    const int dec = c.endsWith(QLatin1String("UFDest")) ? 3 : 2;
    TDBEditEx* e = caixa(tsItem, gi, 4 + n / 9, n % 9, campo, QString::fromUtf8(rotulo), 9, dec);
    // The ceiling follows from the first letters of the column: rates ("p") stop at 999.99, or
    // 999.999 with three decimals, bases ("bc") at 99999999.99 and values at 9999999.99. A new
    // column with another prefix would be treated as a value.
    e->SetMaxValue(c.startsWith(QLatin1Char('p')) ? (dec == 3 ? 999.999 : 999.99)
                                                   : (c.startsWith(QLatin1String("bc")) ? 99999999.99 : 9999999.99));
    ++n;
  }
  lbpICMS = rotuloDe(Caixa(QStringLiteral("pICMS")));
  lbvICMS = rotuloDe(Caixa(QStringLiteral("vICMS")));
  // These values are normally calculated, so Tab passes them by. FormCreate sets the policy again
  // for vICMS and vICMSST according to the direction of the note.
  for (const char* c : {"vICMS", "vICMSST", "vFCP"}) Caixa(QString::fromLatin1(c))->setFocusPolicy(Qt::ClickFocus);
  // This is the state before a situation code is known. Once a PIS or COFINS code is selected,
  // HabilitarPorCST decides the lock of these two boxes again.
  for (const char* c : {"vPIS", "vCOFINS"}) TelasMovimento::TravarEditor(Caixa(QString::fromLatin1(c)));
  // The import declaration (import CFOPs only).
  const std::pair<const char*, const char*> importacao[] = {
      {"nAdicao", "Número Adição "}, {"nSeqAdic", "Número Sequen."}, {"cFabricante", "Código Fabric."},
      {"bcII", "Base Cálculo II"},   {"vDespAdu", "V. Desp. Adu."},  {"vII", "Valor II"},
      {"vIOF", "Valor IOF"}};
  n = 0;
  for (const auto& [campo, rotulo] : importacao) {
    // The number format comes from the column name: cFabricante is text, names starting with "n"
    // are whole numbers and the rest are amounts with two decimals.
    const bool texto = QLatin1String(campo) == QLatin1String("cFabricante");
    const bool inteiro = QLatin1String(campo).startsWith(QLatin1Char('n'));
    TDBEditEx* e = caixa(tsItem, gi, 8, n++, campo, QString::fromUtf8(rotulo), 10, texto ? -1 : (inteiro ? 0 : 2));
    // The wrapper is kept rather than the editor, so that AjustarImportacao hides the label along
    // with the box.
    fImportacao << e->parentWidget();
  }

  // ---- Other tabs ----
  QGridLayout* ga = pagina(tsInfAdicionais, "tsInfAdicionais", QStringLiteral("Informações Adicionais"));
  auto* memo = new QPlainTextEdit(tsInfAdicionais);
  memo->setObjectName(QStringLiteral("mmoInfAdicionais"));
  ga->addWidget(memo, 0, 0);
  Campos->Ligar(memo, QStringLiteral("infAdicionais"));
  QGridLayout* gve = pagina(tsVeiculos, "tsVeiculos", QStringLiteral("Detalhamento de Veículos"));
  n = 0;
  for (const char* c : {"veic_chassi", "veic_codMarcaModelo", "veic_anoModelo", "veic_anoFabricacao", "veic_numMotor",
                        "veic_numSerie", "veic_potencia", "veic_cilindrada", "veic_cmt", "veic_distEntreEixos",
                        "veic_codCor", "veic_descCor", "veic_lotacao"}) {
    // Skipping five characters drops the "veic_" prefix, so the column veic_chassi is labelled
    // "chassi". A column without that prefix needs a label of its own.
    caixa(tsVeiculos, gve, n / 7, n % 7, c, QString::fromLatin1(c + 5), 12, -1);
    ++n;
  }
  QGridLayout* gm = pagina(tsMedicamentos, "tsMedicamentos", QStringLiteral("Detalhamento de Medicamentos"));
  n = 0;
  for (const auto& [c, r] : std::initializer_list<std::pair<const char*, const char*>>{
           {"med_nLote", "Lote"}, {"med_qLote", "Qtde. Lote"}, {"med_vPMC", "Valor PMC"},
           {"med_dFab", "Dt. Fabricação"}, {"med_dVal", "Dt. Validade"}})
    caixa(tsMedicamentos, gm, 0, n++, c, QString::fromUtf8(r), 12, -1);
  QGridLayout* gc = pagina(tsCombustiveis, "tsCombustiveis", QStringLiteral("Detalhamento de Combustíveis"));
  cbTanque = lista(tsCombustiveis, gc, 0, 0, "cbTanque", QStringLiteral("Tanque"), 16);
  lbTanque = rotuloDe(cbTanque);
  // Counting starts at 1 because cell 0 holds the tank list. With six cells per row the sixth box,
  // comb_vCIDE, opens the second row.
  n = 1;
  for (const auto& [c, r, d] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"comb_cProdANP", "Código ANP", 0}, {"comb_CODIF", "CODIF", -1}, {"comb_qTemp", "Qtde. Temp.", 4},
           {"comb_qBCprod", "BC CIDE", 4}, {"comb_vAliqProd", "Alíq. CIDE", 3}, {"comb_vCIDE", "Valor CIDE", 2},
           {"comb_pGLP", "% GLP", 4}, {"comb_pGNn", "% GNn", 4}, {"comb_pGNi", "% GNi", 4}})
    caixa(tsCombustiveis, gc, n / 6, n % 6, c, QString::fromUtf8(r), 11, d), ++n;
  QGridLayout* gs = pagina(tsNumSerie, "tsNumSerie", QStringLiteral("Números de Série"));
  DBGridEx1 = new QTableWidget(0, 2, tsNumSerie);
  DBGridEx1->setObjectName(QStringLiteral("DBGridEx1"));
  DBGridEx1->setHorizontalHeaderLabels({QStringLiteral("Núm. Série"), QStringLiteral("Sai")});
  DBGridEx1->horizontalHeader()->setStretchLastSection(true);
  DBGridEx1->setMinimumWidth(420);
  gs->addWidget(DBGridEx1, 0, 0);
  // Carries edits of the grid into cdsNumSerie, which is the list that is checked and saved; the
  // grid is just its picture. Column 1 holds the tick for units that leave, column 0 the serial
  // number itself.
  connect(DBGridEx1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    // MostrarNumerosSerie changes the cells with fAbrindo set. Without this test each of those
    // changes would come back here and start another rebuild.
    if (fAbrindo || !it) return;
    const int r = it->row();
    if (it->column() == 1) {
      if (r < cdsNumSerie.size()) cdsNumSerie[r].Chk = it->checkState() == Qt::Checked;
      return;
    }
    // A serial number is trimmed and cut to 50 characters before it enters the list.
    const QString t = it->text().trimmed().left(50);
    // A row within the list replaces its number. Text in the blank row past the end adds a new
    // unticked entry, but only on entries, where bInserirNumSerie is set. With three numbers
    // listed, row 3 is that blank row, and the redraw that follows offers a new one at row 4.
    if (r < cdsNumSerie.size()) cdsNumSerie[r].NumSerie = t;
    else if (!t.isEmpty() && bInserirNumSerie) cdsNumSerie.append({t, false});
    else return;
    MostrarNumerosSerie();
  });

  connect(btnProduto, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutoClick(); }); });
  connect(dbeNome, &QLineEdit::editingFinished, this, [this] { FormBase::Protegido([this] { dbeNomeExit(); }); });
  // Connects a list to a member handler that stays silent during fAbrindo. Otherwise filling the
  // CFOP list while opening would run cbCFOPChange and overwrite the rates stored in the line.
  auto aoEscolher = [this](TComboBoxEx2* c, void (TfchMovimentacaoNFe::*h)()) {
    connect(c, &QComboBox::currentIndexChanged, this, [this, h] {
      if (!fAbrindo) FormBase::Protegido([this, h] { (this->*h)(); });
    });
  };
  aoEscolher(cbCFOP, &TfchMovimentacaoNFe::cbCFOPChange);
  aoEscolher(cbCST_ICMS, &TfchMovimentacaoNFe::cbCST_ICMSChange);
  aoEscolher(cbCST_IPI, &TfchMovimentacaoNFe::cbCST_IPIChange);
  aoEscolher(cbCST_PIS, &TfchMovimentacaoNFe::cbCST_PISChange);
  aoEscolher(cbCST_COFINS, &TfchMovimentacaoNFe::cbCST_COFINSChange);
}

TfchMovimentacaoNFe::~TfchMovimentacaoNFe() = default;

// ---------------------------------------------------------------------------
// Access to the two rows

TQuery& TfchMovimentacaoNFe::M() const { return *fConsultas->zqMovimentacao; }

// A NULL column reads as an empty string, so callers can test for a missing value with isEmpty
// alone.
QString TfchMovimentacaoNFe::Item(const char* campo) const {
  const TField& f = I().FieldByName(QString::fromLatin1(campo));
  return f.IsNull() ? QString() : f.AsString();
}

QString TfchMovimentacaoNFe::Cab(const char* campo) const {
  const TField& f = M().FieldByName(QString::fromLatin1(campo));
  return f.IsNull() ? QString() : f.AsString();
}

// NULL reads as zero, so a comparison with Currency() cannot tell an empty column from a typed
// zero. CampoObrigatorioVazio asks the field itself for that reason.
Currency TfchMovimentacaoNFe::Valor(const char* campo) const {
  const TField& f = I().FieldByName(QString::fromLatin1(campo));
  return f.IsNull() ? Currency() : f.AsCurrency();
}

// Changes the row and not the box on screen; the new value shows after Campos->Mostrar. CampoMoeda
// works the same way for amounts.
void TfchMovimentacaoNFe::Definir(const char* campo, const QVariant& valor) {
  I().FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

void TfchMovimentacaoNFe::CampoMoeda(const char* campo, Currency valor) {
  I().FieldByName(QString::fromLatin1(campo)).SetAsCurrency(valor);
}

// Takes the direction from the header row, while other methods test the member ModoMovimentacao.
// The two have to agree, because together they choose the lists, the locks and whether taxes are
// calculated.
bool TfchMovimentacaoNFe::Entrada() const { return Cab("modoMov") == QLatin1String("E"); }

// A setting that is absent or unreadable as yes or no counts as false. For the tax keys this means
// the calculated amount is written to the line, while true leaves the amounts of the row as they
// are.
bool TfchMovimentacaoNFe::ConfigNFe(const char* chave) const {
  return TextoVerdadeiro(GetConfig(QStringLiteral("NFe"), QString::fromLatin1(chave), false, fConexao).toString(), false);
}

// The focus is moved after the message, and a null foco leaves it where it was. Erro follows the
// same pattern with the error icon.
void TfchMovimentacaoNFe::Informar(const QString& texto, QWidget* foco) {
  Mensagem(texto, windowTitle(), MB::OK | MB::ICONINFORMATION);
  if (foco) TWinControlHelper::SafeSetFocus(foco);
}

void TfchMovimentacaoNFe::Erro(const QString& texto, QWidget* foco) {
  Mensagem(texto, windowTitle(), MB::OK | MB::ICONERROR);
  if (foco) TWinControlHelper::SafeSetFocus(foco);
}

// ---------------------------------------------------------------------------
// Opening

void TfchMovimentacaoNFe::FormCreate() {
  TfchBase::FormCreate();
  // From here to the reset near the end, the lists can be filled and positioned without their
  // handlers treating it as a choice by the operator.
  fAbrindo = true;
  // True for an existing line opened for change. A line being inserted has no product yet, so the
  // product object below is not built for it.
  const bool editando = TelasMovimento::Editando(ZQMestre) && I().State() != TDataSetState::dsInsert;
  // On entries the operator types the values of the supplier's document.
  for (const char* c : {"vICMS", "vICMSST"})
    Caixa(QString::fromLatin1(c))->setFocusPolicy(Entrada() ? Qt::StrongFocus : Qt::ClickFocus);
  TelasMovimento::PreencherCombo(cbOrigem, ItensOrigemItem(), -1);
  // A line without an origin code starts at the first entry, "[0] Nacional".
  SelecionarNaListaItem(cbOrigem, Item("orig"), 0);
  // The CFOPs of the nature that fit the counterpart's state.
  const QString uf = Cab("uf");
  // Each pair holds the first CFOP digit for entries and then for exits. With a company in SP, a
  // counterpart in MG gives 2 and 6, one in SP or without a state gives 1 and 5, and "EX" gives 3
  // and 7.
  QStringList digitos = {QStringLiteral("2"), QStringLiteral("6")};
  if (uf == QLatin1String("EX")) digitos = {QStringLiteral("3"), QStringLiteral("7")};
  else if (uf.isEmpty() || uf == Empresa.UF) digitos = {QStringLiteral("1"), QStringLiteral("5")};
  // While no CFOP is linked to the nature (a new shop's database) every
  // CFOP of the note's direction and the counterpart's state is offered,
  // so that the first note can be typed.
  QStringList cfops;
  // The first pass asks for the CFOPs of the header's nature and accepts both digits. The second
  // pass drops the nature and keeps just the digit of the note's direction.
  for (const bool daNatureza : {true, false}) {
    QSqlQuery q(fConexao);
    if (daNatureza)
      ExecutarSQLPreparado(q,
                           QStringLiteral("SELECT codCFOP, descricao FROM cfops WHERE idNatOp = ? "
                                          "AND SUBSTRING(codCFOP, 1, 1) IN (?, ?) ORDER BY codCFOP"),
                           {Cab("idNatOp"), digitos[0], digitos[1]});
    else
      ExecutarSQLPreparado(q,
                           QStringLiteral("SELECT codCFOP, descricao FROM cfops WHERE SUBSTRING(codCFOP, 1, 1) = ? "
                                          "ORDER BY codCFOP"),
                           {Entrada() ? digitos[0] : digitos[1]});
    while (q.next()) cfops << QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString();
    // The pass that finds something ends the search, so the wider list is not mixed with the
    // nature's own CFOPs.
    if (!cfops.isEmpty()) break;
  }
  TelasMovimento::PreencherCombo(cbCFOP, cfops, -1);
  // A new line takes the first CFOP of the list. The handler is muted here, so this selection
  // alone does not fetch the CFOP's tax rule.
  SelecionarNaListaItem(cbCFOP, Item("codCfop"), 0);
  // Situation codes.
  const bool regular = Empresa.CRT == 3;
  lbCST_ICMS->setText(regular ? QStringLiteral("CST ICMS") : QStringLiteral("CSOSN"));
  TelasMovimento::PreencherCombo(cbCST_ICMS, TCst::Icms(), -1);
  SelecionarNaListaItem(cbCST_ICMS, Item("cstICMS"), regular ? 4 : 7);
  // The PIS, COFINS and IPI codes come in separate lists for entries and exits, so the same
  // position can stand for different codes in each direction.
  const bool saida = ModoMovimentacao == QLatin1String("S");
  TelasMovimento::PreencherCombo(cbCST_PIS, saida ? TCst::PisCofinsSaida() : TCst::PisCofinsEntrada(), -1);
  SelecionarNaListaItem(cbCST_PIS, Item("cstPIS"), 4);
  TelasMovimento::PreencherCombo(cbCST_COFINS, saida ? TCst::PisCofinsSaida() : TCst::PisCofinsEntrada(), -1);
  SelecionarNaListaItem(cbCST_COFINS, Item("cstCOFINS"), 4);
  const QStringList ipi = saida ? TCst::IpiSaida() : TCst::IpiEntrada();
  TelasMovimento::PreencherCombo(cbCST_IPI, ipi, -1);
  // The default is a position in the list, and a list of six entries or fewer gets no default at
  // all.
  SelecionarNaListaItem(cbCST_IPI, Item("cstIPI"), ipi.size() > 6 ? 6 : -1);
  // The handlers did not run while fAbrindo muted the signals, so they are called by hand to lock
  // the boxes according to the codes just selected. This has to happen before the calculation
  // below, which zeroes the locked boxes.
  cbCST_ICMSChange();
  cbCST_PISChange();
  cbCST_COFINSChange();
  cbCST_IPIChange();
  // Stock places.
  QStringList estoques;
  {
    QSqlQuery q(fConexao);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT idEstoque, descricao FROM estoque WHERE `status` = 'A' ORDER BY idEstoque"));
    while (q.next()) estoques << QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString();
  }
  TelasMovimento::PreencherCombo(cbEstoque, estoques, -1);
  // The configured stock place for the direction is selected first, as the starting point for a
  // new line.
  const QString padrao =
      GetConfig(QStringLiteral("InfoGeral"),
                ModoMovimentacao == QLatin1String("E") ? QStringLiteral("EstoquePadraoEnt") : QStringLiteral("EstoquePadraoSaida"),
                0, fConexao)
          .toString();
  SelecionarNaListaItem(cbEstoque, padrao, -1);
  // The line's own stock place replaces the default only if it is in the list. A place that is no
  // longer active is not offered, so such a line shows the default instead.
  if (IndiceDoCodigo(estoques, Item("idEstoque"), -1, false) >= 0) SelecionarNaListaItem(cbEstoque, Item("idEstoque"), -1);
  // Tabs.
  const QString tipo = Item("tipo");
  // The product type of the line decides which detail tab exists for it: "V" vehicles, "M"
  // medicines. Fuels have a rule of their own in AjustarAbaCombustivel.
  pcItem->setTabVisible(pcItem->indexOf(tsVeiculos), tipo == QLatin1String("V"));
  pcItem->setTabVisible(pcItem->indexOf(tsMedicamentos), tipo == QLatin1String("M"));
  // Hidden first, because CarregarNumerosSerie below can only bring the tab back, which it does
  // when it finds serial numbers.
  pcItem->setTabVisible(pcItem->indexOf(tsNumSerie), false);
  AjustarAbaCombustivel();
  cdsNumSerie.clear();
  bInserirNumSerie = false;
  CarregarNumerosSerie(Cab("idMovimentacao"), Item("idProduto"));
  // A line opened for change skips the product lookup, yet SaidaDaCaixa needs Produto to find the
  // price for a new quantity.
  if (editando) {
    TEstoque* e = TEstoque::GetInstance(this, fConexao);
    e->TipoVenda = TTipoVenda::tvNFe;
    e->ExibirFracionados = true;
    e->ExibirRestaurante = true;
    // In this sales mode the product is read from the stock with its prices. If that gives
    // nothing, the block below still supplies an object.
    if (e->ModoVenda == TModoPreco::mvAtacarejo) Produto = e->GetSaida(Item("idProduto"));
    if (!Produto) {
      // Rebuilds a small product from the line itself. Its single price is the line's own valUn
      // with a minimum quantity of 0, so a change of quantity does not bring in a price from
      // elsewhere.
      Produto = std::make_unique<TProdutoDto>(fConexao);
      Produto->ID = Item("idProduto").toLongLong();
      Produto->un = Item("un");
      Produto->cstICMS = Item("cstICMS");
      Produto->PercentICMS = Valor("pICMS");
      Produto->IdEstoque = Item("idEstoque").toLongLong();
      auto preco = std::make_unique<TPrecoDto>();
      preco->SetValor(Valor("valUn"));
      preco->QtdeMinima = 0;
      Produto->ListaPrecos().Add(std::move(preco));
    }
  }
  AjustarImportacao();
  fAbrindo = false;
  // A line opened for change is recalculated at once, so its stored subtotal and taxes can change
  // without a key being pressed. With no product, or outside an edit, the call returns without
  // effect.
  CalcularImpostosItem();
  Campos->Mostrar();
}

void TfchMovimentacaoNFe::FormShow() {
  TfchBase::FormShow();
  // A new line is useless without a product, so the lookup opens together with the card. It waits
  // for FormShow, when the lists and tabs of FormCreate are ready.
  if (ZQMestre && I().State() == TDataSetState::dsInsert && Item("idProduto").toLongLong() <= 0) btnProdutoClick();
}

void TfchMovimentacaoNFe::FormClose() { TfchBase::FormClose(); }

// Types "C" and "G" show the fuel tab, but the tank list belongs to "C" alone. It is called again
// after each product choice because both the type and the tanks depend on the product.
void TfchMovimentacaoNFe::AjustarAbaCombustivel() {
  const QString tipo = Item("tipo");
  const bool visivel = tipo == QLatin1String("C") || tipo == QLatin1String("G");
  pcItem->setTabVisible(pcItem->indexOf(tsCombustiveis), visivel);
  const bool tanques = visivel && tipo == QLatin1String("C");
  cbTanque->parentWidget()->setVisible(tanques);
  if (!tanques) return;
  QStringList itens;
  try {
    QSqlQuery q(fConexao);
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT LPAD(idTanque, 2, '0'), idTanque FROM tanques WHERE idProduto = ? "
                                        "ORDER BY idTanque"),
                         {Item("idProduto").toLongLong()});
    while (q.next()) itens << QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] TANQUE ") + q.value(1).toString();
  } catch (const std::exception&) {
    // A tank register that cannot be read offers no tank, and says so.
    Erro(QStringLiteral("Não foi possível ler os tanques do produto."));
  }
  TelasMovimento::PreencherCombo(cbTanque, itens, -1);
  // The list shows tank codes padded to two digits, so a stored 3 has to be turned into "03" to be
  // found. A line without a tank leaves the list unselected.
  const QString t = Item("idTanque");
  SelecionarNaListaItem(cbTanque, t.isEmpty() ? QString() : t.rightJustified(2, QLatin1Char('0')), -1);
}

// The CFOP chosen in the list counts before the one stored in the row, so the import boxes react
// before the line is saved. A code such as 3102 shows them, 1102 hides them.
void TfchMovimentacaoNFe::AjustarImportacao() {
  const QString cfop = CodigoDaLista(cbCFOP).isEmpty() ? Item("codCfop") : CodigoDaLista(cbCFOP);
  const bool importacao = cfop.startsWith(QLatin1Char('3'));
  for (QWidget* w : fImportacao) w->setVisible(importacao);
}

// ---------------------------------------------------------------------------
// Codes

void TfchMovimentacaoNFe::HabilitarPorCST(TComboBoxEx2* lista, std::initializer_list<std::pair<const char*, int>> caixas) {
  // Without a selected code there is nothing to decide by, and the boxes keep the lock they have.
  if (lista->currentIndex() < 0) return;
  const int codigo = CodigoDaLista(lista).toInt();
  const bool proprio = Cab("docProprio") == QLatin1String("S");
  // The second number of each pair identifies the box to CampoHabilitadoPorCST, which weighs it
  // against the code, the direction and whether the document is the company's own. The numbers in
  // the callers' tables must match the ones that function knows.
  for (const auto& [coluna, entrada] : caixas) {
    TDBEditEx* e = Caixa(QString::fromLatin1(coluna));
    TelasMovimento::TravarEditor(e, !CampoHabilitadoPorCST(codigo, entrada, Cab("modoMov"), proprio));
  }
}

void TfchMovimentacaoNFe::cbCST_ICMSChange() {
  HabilitarPorCST(cbCST_ICMS, kCaixasICMS);
  if (cbCST_ICMS->currentIndex() < 0) return;
  const QString c = CodigoDaLista(cbCST_ICMS);
  // For these three codes the ICMS boxes carry the "SN" labels; the columns behind them stay the
  // same.
  const bool sn = c == QLatin1String("101") || c == QLatin1String("201") || c == QLatin1String("900");
  lbpICMS->setText(sn ? QStringLiteral("% ICMS SN") : QStringLiteral("% ICMS"));
  lbvICMS->setText(sn ? QStringLiteral("Valor ICMS SN") : QStringLiteral("Valor ICMS"));
}

void TfchMovimentacaoNFe::cbCST_IPIChange() { HabilitarPorCST(cbCST_IPI, {{"bcIPI", 18}, {"pIPI", 19}, {"vIPI", 20}}); }
void TfchMovimentacaoNFe::cbCST_PISChange() { HabilitarPorCST(cbCST_PIS, {{"bcPIS", 21}, {"pPIS", 22}, {"vPIS", 23}}); }
void TfchMovimentacaoNFe::cbCST_COFINSChange() {
  HabilitarPorCST(cbCST_COFINS, {{"bcCOFINS", 25}, {"pCOFINS", 26}, {"vCOFINS", 27}});
}

// Brings the four situation lists in line with the codes just written to the row. The lists move
// silently and each handler then runs once, after all codes are in place.
void TfchMovimentacaoNFe::SelecionarCodigos() {
  // The former value is kept and put back instead of a plain false, so a call made while the form
  // is still opening does not switch the handlers on early.
  const bool antes = fAbrindo;
  fAbrindo = true;
  // With -1 as the default, a code that is missing from the list leaves it unselected, and
  // ValidarItem will then ask for it.
  SelecionarNaListaItem(cbCST_ICMS, Item("cstICMS"), -1);
  SelecionarNaListaItem(cbCST_PIS, Item("cstPIS"), -1);
  SelecionarNaListaItem(cbCST_COFINS, Item("cstCOFINS"), -1);
  SelecionarNaListaItem(cbCST_IPI, Item("cstIPI"), -1);
  fAbrindo = antes;
  cbCST_ICMSChange();
  cbCST_PISChange();
  cbCST_COFINSChange();
  cbCST_IPIChange();
}

// Applies the tax rule registered for the chosen CFOP over the codes and rates that came from the
// product, then recalculates. It is also called by btnProdutoClick, so the rule has the last word
// when one exists.
void TfchMovimentacaoNFe::cbCFOPChange() {
  AjustarImportacao();
  if (cbCFOP->currentIndex() < 0 || Item("idProduto").toLongLong() <= 0) return;
  Blo::Impostos::TImpostosBlo blo(fConexao);
  TReturnCustom<Dto::Impostos::TImpostosDto> r = blo.SelectByCfop(CodigoDaLista(cbCFOP));
  // Takes ownership of the result before the error test, so that the early returns release it as
  // well.
  std::unique_ptr<Dto::Impostos::TImpostosDto> dono(r.Value);
  if (r.HasError) {
    // An error whose text contains "diverge de um" is passed over in silence; the others are
    // shown. Both leave the line's codes and rates unchanged.
    if (!r.Mensage.contains(QLatin1String("diverge de um"))) Informar(r.Mensage, nullptr);
    return;
  }
  const Dto::Impostos::TImpostosDto& d = *dono;
  // A result without a positive id means no rule for this CFOP, and the line keeps the product's
  // rates.
  if (d.IdImposto.Value() <= 0) return;
  // What has been typed goes into the row first, ahead of the rule's codes and rates. The FCP
  // rates are not part of the rule and keep their values.
  Campos->Gravar();
  Definir("cstICMS", d.CstICMS.Value());
  CampoMoeda("pRedICMS", d.PRedICMS.Value());
  CampoMoeda("pICMS", d.PICMS.Value());
  CampoMoeda("pAgrICMSST", d.PAgrICMSST.Value());
  CampoMoeda("pRedICMSST", d.PRedICMSST.Value());
  CampoMoeda("pICMSST", d.PICMSST.Value());
  Definir("cstPIS", d.CstPIS.Value());
  CampoMoeda("pPIS", d.PPIS.Value());
  Definir("cstCOFINS", d.CstCOFINS.Value());
  CampoMoeda("pCOFINS", d.PCOFINS.Value());
  Definir("cstIPI", d.CstIPI.Value());
  CampoMoeda("pIPI", d.PIPI.Value());
  SelecionarCodigos();
  CalcularImpostosItem();
  Campos->Mostrar();
}

// ---------------------------------------------------------------------------
// Product

void TfchMovimentacaoNFe::dbeNomeExit() {
  bool ok = false;
  // A name that reads as a whole number from 0 up opens the product lookup. An empty box or
  // ordinary text fails the conversion and is left as a name, and a negative number does nothing.
  const qlonglong n = dbeNome->text().trimmed().toLongLong(&ok);
  if (ok && n >= 0) btnProdutoClick();
}

// Copies a product into the current row, which must be in insertion or edit, and clears what the
// calculation has to fill. The member Produto has to be set beforehand, because the transfer price
// is read from it and not from p.
void TfchMovimentacaoNFe::PreencherDoProduto(const TProdutoDto& p) {
  Definir("idMovimentacao", M().FieldByName(QStringLiteral("idMovimentacao")).Value());
  // A number already present is kept: the kit loop assigns one before calling, while a single
  // product gets the current SequenciaItem, which moves on after the save.
  if (Item("idItem").isEmpty()) Definir("idItem", SequenciaItem);
  Definir("idProduto", QVariant::fromValue<qlonglong>(p.ID));
  Definir("tipo", p.Tipo);
  Definir("nome", p.nome);
  Definir("un", p.un);
  CampoMoeda("qtde", p.Quantidade);
  CampoMoeda("pesoBruto", p.pesoBruto);
  CampoMoeda("pesoLiquido", p.pesoLiquido);
  // Three sources for the price: acquisition value on transfers, purchase value on entries, and
  // the sale price for the quantity on exits. If no sale price fits, valUn keeps what it had.
  if (NaturezaTransferencia) CampoMoeda("valUn", Produto->valorAquisicao);
  else if (ModoMovimentacao == QLatin1String("E")) CampoMoeda("valUn", p.valorCompra);
  else if (TPrecoDto* preco = p.GetValorVenda(p.Quantidade)) CampoMoeda("valUn", preco->Valor());
  Definir("cstICMS", p.cstICMS);
  CampoMoeda("pRedICMS", p.PercentRedICMS);
  CampoMoeda("pICMS", p.PercentICMS);
  CampoMoeda("pAgrICMSST", p.PercentAgrICMSST);
  CampoMoeda("pRedICMSST", p.PercentRedICMSST);
  CampoMoeda("pICMSST", p.PercentICMSST);
  Definir("cstPIS", p.cstPIS);
  CampoMoeda("pPIS", p.PercentPIS);
  Definir("cstCOFINS", p.cstCOFINS);
  CampoMoeda("pCOFINS", p.PercentCOFINS);
  Definir("ncm", p.ncm);
  Definir("comb_cProdANP", p.CodigoANP);
  Definir("comb_CODIF", p.CODIF);
  Definir("cstIPI", p.cstIPI);
  // The code "-1" leaves pIPI untouched instead of copying the product's rate.
  if (p.cstIPI != QLatin1String("-1")) CampoMoeda("pIPI", p.PercentIPI);
  // Amounts of a previously chosen product must not survive the change. The three FCP rates are
  // cleared as well, since nothing above fills them.
  for (const char* c : {"bcICMS", "vICMS", "bcICMSST", "vICMSST", "bcFCP", "pFCP", "vFCP", "bcFCPST", "pFCPST", "vFCPST",
                        "bcFCPSTRet", "pFCPSTRet", "vFCPSTRet", "bcPIS", "vPIS", "bcCOFINS", "vCOFINS", "bcIPI", "vIPI"})
    CampoMoeda(c, Currency());
  // The product is rounded to two decimals: 2.5 at 3.333 makes 8.3325 and is stored as 8.33.
  CampoMoeda("subTotal", (Valor("valUn") * Valor("qtde")).RoundABNT(2));
}

// Lets the operator pick a product and turns it into this line, or, for a kit on an exit, into one
// line per component. Leaving the lookup without a product returns before the row is touched.
void TfchMovimentacaoNFe::btnProdutoClick() {
  TEstoque* e = TEstoque::GetInstance(this, fConexao);
  e->TipoVenda = TTipoVenda::tvNFe;
  e->ExibirFracionados = true;
  e->ExibirRestaurante = true;
  e->IdOperacao = M().FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt();
  const bool entrada = ModoMovimentacao == QLatin1String("E");
  std::unique_ptr<TProdutoDto> p = entrada ? e->GetEntrada(QString()) : e->GetSaida(QString());
  if (!p || p->ID == 0) return;
  // A raw value equal to Scale is exactly 1, so the line starts with one unit and prices are
  // looked up for that quantity.
  p->Quantidade = Currency::FromRaw(Currency::Scale);
  std::unique_ptr<TListaProdutosDto> lista = e->GetKit(*p, entrada ? TModoMov::mmEntrada : TModoMov::mmSaida);
  if (!lista || lista->Count() == 0) return;
  // The pointer is moved after GetKit has used it and before PreencherDoProduto, which reads the
  // member.
  Produto = std::move(p);
  Campos->Gravar();
  if (!entrada && Produto->Manufatura == QLatin1String("K")) {
    // Each component is a line of its own, saved at once.
    I().Cancel();
    // The pending row was dropped above, so each pass appends, fills, calculates and posts a row
    // of its own. With SequenciaItem at 4 and three components, the lines become 4, 5 and 6 and
    // the counter stands at 7.
    for (int i = 0; i < lista->Count(); ++i) {
      I().Append();
      Definir("idItem", SequenciaItem++);
      PreencherDoProduto(*lista->GetObject(i));
      // The appended row has no CFOP of its own to search for, so the list goes to its first entry
      // and that code is stored.
      SelecionarNaListaItem(cbCFOP, Item("codCfop"), 0);
      Definir("codCfop", CodigoDaLista(cbCFOP));
      Definir("cancelado", QStringLiteral("N"));
      Definir("orig", QStringLiteral("0"));
      const qlonglong est = CodigoDaLista(cbEstoque).toLongLong();
      // A stock place selected on the card applies to all components; without one, each component
      // uses its own place, and if it has none the column is left alone.
      const qlonglong local = est > 0 ? est : lista->GetObject(i)->IdEstoque;
      if (local > 0) Definir("idEstoque", local);
      CalcularImpostosItem();
      I().Post();
    }
    // The components are already stored, so the card leaves insertion and closes without going
    // through BtnOkClick.
    State = TDataSetState::dsBrowse;
    close();
    return;
  }
  PreencherDoProduto(*lista->GetObject(0));
  // A stock place that is already selected, by default or by hand, is respected; the product's
  // place only fills a gap.
  if (cbEstoque->currentIndex() < 0 && Produto->IdEstoque > 0)
    SelecionarNaListaItem(cbEstoque, QString::number(Produto->IdEstoque), -1);
  SelecionarCodigos();
  pcItem->setTabVisible(pcItem->indexOf(tsVeiculos), Item("tipo") == QLatin1String("V"));
  pcItem->setTabVisible(pcItem->indexOf(tsMedicamentos), Item("tipo") == QLatin1String("M"));
  AjustarAbaCombustivel();
  // Needed although cbCFOPChange can calculate too, because that method returns early when the
  // CFOP has no rule.
  CalcularImpostosItem();
  cbCFOPChange();
  CarregarNumerosSerie(Cab("idMovimentacao"), Item("idProduto"));
  // A product under serial control needs the tab even when no number is on record yet, a case that
  // CarregarNumerosSerie leaves hidden.
  if (Produto->controleNumSerie) pcItem->setTabVisible(pcItem->indexOf(tsNumSerie), true);
  Campos->Mostrar();
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbEdtQtde));
}

// ---------------------------------------------------------------------------
// Taxes

void TfchMovimentacaoNFe::CalcularImpostosItem() {
  // Opening, box exits and saving all come through here, so a line without a product or a row that
  // is not being edited simply returns.
  if (Item("idProduto").toLongLong() <= 0 || !TelasMovimento::Editando(ZQMestre)) return;
  // The calculation reads the row and not the boxes, so pending text has to be stored first or the
  // old amounts would be used.
  Campos->Gravar();
  TcalcularImpostos c;
  c.SetQtde(Valor("qtde"));
  c.SetValorUnit(Valor("valUn"));
  c.SetValorDesconto(Valor("valDesconto"));
  c.SetValorSeguro(Valor("valSeguro"));
  c.SetValorOutrasDespesas(Valor("valOutrasDespesas"));
  // Freight goes in together with the header's freight mode, since the mode belongs to the whole
  // note and the amount to the line.
  c.SetFrete(Cab("modFrete").toInt(), Valor("valFrete"));
  c.ICMS().PercentRed = Valor("pRedICMS");
  c.ICMS().Aliquota = Valor("pICMS");
  c.ICMSST().PercentAgr = Valor("pAgrICMSST");
  c.ICMSST().PercentRed = Valor("pRedICMSST");
  c.ICMSST().Aliquota = Valor("pICMSST");
  c.FCP().Aliquota = Valor("pFCP");
  c.FCPST().Aliquota = Valor("pFCPST");
  c.FCPSTRet().Aliquota = Valor("pFCPSTRet");
  c.PIS().Aliquota = Valor("pPIS");
  c.COMFINS().Aliquota = Valor("pCOFINS");
  c.IPI().Aliquota = Valor("pIPI");
  c.Calcular();
  CampoMoeda("subTotal", c.GetSubTotal());
  // On entries the tax bases and values are those of the supplier's document and are not
  // overwritten; only the subtotal above comes from the calculation.
  if (!Entrada()) {
    struct TSaida {
      const char* bc;
      const char* v;
      const char* chave;
      const char* nome;
      Currency base, valor;
    };
    // Each row ties two columns to the setting that keeps them manual, to the name used in the
    // message and to the calculated amounts. The amounts are copied here, so the table must come
    // after Calcular.
    const TSaida saidas[] = {
        {"bcICMS", "vICMS", "ImpSaidaIcms", "ICMS", c.ICMS().BC, c.ICMS().Valor},
        {"bcICMSST", "vICMSST", "ImpSaidaICmsSt", "ICMS ST", c.ICMSST().BC, c.ICMSST().Valor},
        {"bcFCP", "vFCP", "ImpSaidaFcp", "FCP", c.FCP().BC, c.FCP().Valor},
        {"bcFCPST", "vFCPST", "ImpSaidaFcpSt", "FCP ST", c.FCPST().BC, c.FCPST().Valor},
        {"bcFCPSTRet", "vFCPSTRet", "ImpSaidaFcpStRet", "FCP ST Retido", c.FCPSTRet().BC, c.FCPSTRet().Valor},
        {"bcPIS", "vPIS", "SaidaPis", "PIS", c.PIS().BC, c.PIS().Valor},
        {"bcCOFINS", "vCOFINS", "SaidaCofins", "COFINS", c.COMFINS().BC, c.COMFINS().Valor},
        {"bcIPI", "vIPI", "SaidaIpi", "IPI", c.IPI().BC, c.IPI().Valor}};
    for (const TSaida& s : saidas) {
      // A discount larger than the amounts it reduces can push a base below zero. The method stops
      // at the first such tax; those earlier in the table are already in the row, and the zeroing
      // below is skipped.
      if (s.base < Currency()) {
        Erro(QStringLiteral("A Base de Cálculo do ") + QLatin1String(s.nome) + QStringLiteral(" não pode ser menor que zero."));
        Campos->Mostrar();
        return;
      }
      // With the setting on, the base and value typed by the operator stay; otherwise both columns
      // take the calculated amounts together.
      if (!ConfigNFe(s.chave)) {
        CampoMoeda(s.bc, s.base);
        CampoMoeda(s.v, s.valor);
      }
    }
  }
  // Runs after the amounts are written, so a box locked by the situation code ends at zero even if
  // the calculation gave it a value. This holds for entries too, and it is why the locks must be
  // up to date before a calculation.
  for (const char* coluna : kZerarSeSomenteLeitura)
    if (Caixa(QString::fromLatin1(coluna))->isReadOnly()) CampoMoeda(coluna, Currency());
  Campos->Mostrar();
}

// Reacts to the box just left, by column name. Some boxes are first turned into the figure the
// calculation works from, such as a typed base into a reduction rate; without that step the
// recalculation would replace the typed value.
void TfchMovimentacaoNFe::SaidaDaCaixa(const QString& coluna) {
  if (fAbrindo || !ZQMestre || !TelasMovimento::Editando(ZQMestre)) return;
  Campos->Gravar();
  const bool saidaTela = ModoMovimentacao == QLatin1String("S");
  // Sales mode 2 prices by quantity tier: the unit price then follows from the quantity and not
  // from what is typed in the subtotal.
  const bool porFaixa = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ModoVenda"), 0, fConexao).toInt() == 2;
  const QString c = coluna;
  auto recalcular = [this] { CalcularImpostosItem(); };
  if (c == QLatin1String("valUn") || c == QLatin1String("bcFCP")) return recalcular();
  if (c == QLatin1String("subTotal")) {
    if (saidaTela && porFaixa) return;
    // A typed subtotal is converted to a unit price, because the calculation starts from quantity
    // and price: 50.00 for 4 units gives 12.50. The test on the quantity avoids a division by
    // zero.
    if (Valor("qtde") > Currency())
      I().FieldByName(QStringLiteral("valUn")).SetAsFloat(Valor("subTotal").ToDouble() / Valor("qtde").ToDouble());
    return recalcular();
  }
  if (c == QLatin1String("valDesconto")) {
    // The excessive discount is reported but stays in the row, and the taxes are not recalculated
    // with it.
    if (Valor("valDesconto") > Valor("subTotal")) {
      Informar(QStringLiteral("O desconto NÃO pode ser maior que o subtoal."), Caixa(c));
      return;
    }
    return recalcular();
  }
  if (c == QLatin1String("bcICMS") || c == QLatin1String("pICMSUFDest")) {
    const Currency st = Valor("subTotal"), bc = Valor("bcICMS");
    // On exits a typed base below the subtotal is read as a reduction: subtotal 100.00 and base
    // 80.00 give (100 - 80) / 100, that is 20.00%. A rate that is already filled is kept, and the
    // recalculation then derives the base from it.
    if (!Entrada() && st > bc && Valor("pRedICMS") == Currency() && st > Currency())
      CampoMoeda("pRedICMS", PercentualDe(double((st - bc).Raw()) / double(st.Raw()) * 10000.0));
    return recalcular();
  }
  if (c == QLatin1String("bcICMSST")) {
    // With this setting on, the typed base stands by itself and no rate is derived from it.
    if (ConfigNFe("ImpSaidaICmsSt")) return;
    if (!Entrada()) {
      // The starting amount for the ST base is the subtotal plus expenses, freight, insurance and
      // IPI. The raw integers can be used directly because the scale cancels out in the divisions
      // below.
      const double f = double((Valor("subTotal") + Valor("valOutrasDespesas") + Valor("valFrete") + Valor("valSeguro") +
                               Valor("vIPI"))
                                  .Raw());
      const double bc = double(Valor("bcICMSST").Raw());
      const Currency st = Valor("subTotal");
      // The typed base is explained either as a reduction or as an added margin. Setting one rate
      // clears the other, and a rate that is already filled blocks its own branch.
      if (f > bc && Valor("pRedICMSST") == Currency() && st > Currency()) {
        // The reduction is limited to 100%. With a subtotal of 100.00, freight of 50.00 and a
        // typed base of 20.00 the quotient is 1.3, or 13000, which is cut to 10000.
        const double r = std::min(std::nearbyint((f - bc) / double(st.Raw()) * 10000.0), 10000.0);
        CampoMoeda("pRedICMSST", PercentualDe(r));
        CampoMoeda("pAgrICMSST", Currency());
      } else if (f < bc && Valor("pAgrICMSST") == Currency() && f > 0) {
        // The margin is the excess over the starting amount: 100.00 raised to a base of 140.00
        // gives 14000 - 10000 = 4000, stored as 40.00%.
        const double a = std::nearbyint(bc / f * 1e4) - 10000.0;
        CampoMoeda("pAgrICMSST", PercentualDe(a));
        CampoMoeda("pRedICMSST", Currency());
      }
    }
    return recalcular();
  }
  // As with the ICMS ST base, an amount kept manual by its setting is accepted without a
  // recalculation.
  if (c == QLatin1String("bcFCPST") && ConfigNFe("ImpSaidaFcpSt")) return;
  if (c == QLatin1String("bcFCPSTRet") && ConfigNFe("ImpSaidaFcpStRet")) return;
  if (c == QLatin1String("bcFCPST") || c == QLatin1String("bcFCPSTRet")) return recalcular();
  if (c == QLatin1String("vIPI") || c == QLatin1String("vIOF")) {
    // The IPI and IOF values of an entry are taken as typed.
    if (Entrada()) return;
    // A typed value with no rate yet is turned into one: 5.00 on a base of 100.00 gives 5.00%. An
    // empty base would mean a division by zero, so it is left out.
    if (Valor("pIPI") == Currency() && Valor("bcIPI") > Currency())
      CampoMoeda("pIPI", PercentualDe(double(Valor("vIPI").Raw()) / double(Valor("bcIPI").Raw()) * 10000.0));
    return recalcular();
  }
  // Quantity, rates and the other amounts: the tier price follows the quantity.
  const bool textoLivre = c == QLatin1String("nome") || c.startsWith(QLatin1String("veic_")) ||
                          c.startsWith(QLatin1String("med_")) || c == QLatin1String("cFabricante") ||
                          c.startsWith(QLatin1String("comb_pG")) || c == QLatin1String("pesoBruto") ||
                          c == QLatin1String("pesoLiquido") || c == QLatin1String("idItem") ||
                          c == QLatin1String("idProduto") || c == QLatin1String("un");
  // These columns take no part in the tax calculation, so leaving them costs neither a
  // recalculation nor a price change.
  if (textoLivre) return;
  // The tier price is fetched again whenever one of the remaining boxes is left, not just the
  // quantity, so a unit price typed by hand gives way to it. Transfers keep their acquisition
  // price, and a quantity without a tier keeps the present one.
  if (saidaTela && !NaturezaTransferencia && porFaixa && Produto)
    if (TPrecoDto* p = Produto->GetValorVenda(Valor("qtde"))) CampoMoeda("valUn", p->Valor());
  recalcular();
}

// ---------------------------------------------------------------------------
// Checks

bool TfchMovimentacaoNFe::CampoObrigatorioVazio(const char* coluna, const QString& dica) {
  // Returns true, after showing the message, when an editable box has neither a stored value nor
  // text. A locked box is not required, and a zero counts as filled.
  TDBEditEx* e = Caixa(QString::fromLatin1(coluna));
  if (!e || e->isReadOnly() || !I().FieldByName(QString::fromLatin1(coluna)).IsNull()) return false;
  if (!e->text().trimmed().isEmpty()) return false;
  Informar(QStringLiteral("Informe o(a) ") + dica, e);
  return true;
}

// Stores the choices of the lists in the row and then checks it, stopping at the first problem
// with a message and the focus on the culprit. The row is changed even when the answer is false,
// so a second attempt starts from the new codes.
bool TfchMovimentacaoNFe::ValidarItem() {
  Campos->Gravar();
  auto codigo = [](QComboBox* c) { return CodigoDaLista(c); };
  const qlonglong est = codigo(cbEstoque).toLongLong();
  // Without a selection the column keeps the stock place it already has, where the codes below are
  // overwritten even with an empty one.
  if (est > 0) Definir("idEstoque", est);
  Definir("orig", codigo(cbOrigem));
  Definir("codCfop", codigo(cbCFOP));
  Definir("cstICMS", codigo(cbCST_ICMS));
  Definir("cstIPI", codigo(cbCST_IPI));
  Definir("cstPIS", codigo(cbCST_PIS));
  Definir("cstCOFINS", codigo(cbCST_COFINS));
  if (Item("tipo") == QLatin1String("C")) {
    const QString t = codigo(cbTanque);
    // No tank is stored as NULL and not as 0, which lets the check further down recognise it as
    // missing.
    Definir("idTanque", t.isEmpty() ? QVariant() : QVariant(t.toInt()));
  }
  if (Item("idProduto").isEmpty()) return Informar(QStringLiteral("Selecione um produto."), btnProduto), false;
  if (Valor("qtde") <= Currency()) return Informar(QStringLiteral("Informe a quantidade."), dbEdtQtde), false;
  if (Valor("valUn") <= Currency()) return Informar(QStringLiteral("Informe o valor."), dbEdtValorUn), false;
  if (const QString m = LimiteQuantidade::Motivo(LimiteQuantidade::Movimento(), Valor("qtde"), Valor("valUn"));
      !m.isEmpty())
    return Informar(m, dbEdtQtde), false;
  // What leaving the discount refused is refused at the save too.
  if (Valor("valDesconto") > Valor("subTotal"))
    return Informar(QStringLiteral("O desconto NÃO pode ser maior que o subtoal."), Caixa(QStringLiteral("valDesconto"))),
           false;
  if (Item("codCfop").isEmpty()) return Informar(QStringLiteral("Selecione um CFOP."), cbCFOP), false;
  if (Item("cstICMS").isEmpty()) return Informar(QStringLiteral("Selecione o CST do ICMS."), cbCST_ICMS), false;
  if (Item("cstIPI").isEmpty()) return Informar(QStringLiteral("Selecione o CST do IPI."), cbCST_IPI), false;
  if (Item("cstPIS").isEmpty()) return Informar(QStringLiteral("Selecione o CST do PIS."), cbCST_PIS), false;
  if (Item("cstCOFINS").isEmpty()) return Informar(QStringLiteral("Selecione o CST do COFINS."), cbCST_COFINS), false;
  TDBEditEx* bc = Caixa(QStringLiteral("bcICMS"));
  // A zero base can be right, so it is a question and not a refusal; answering no returns to the
  // box. A locked base is zeroed by the form itself and raises no question.
  if (!bc->isReadOnly() && Valor("bcICMS") == Currency() &&
      Mensagem(QStringLiteral("Você tem certeza que a base de Cálculo deve ser zerada."), windowTitle(),
               MB::YESNO | MB::ICONQUESTION, true) == IDNO) {
    TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(bc));
    return false;
  }
  const QString tipo = Item("tipo");
  // isVisibleTo is used because the list may sit on a tab that is not in front, where isVisible
  // would be false although the list applies. The tab is brought forward first so that the focus
  // has somewhere to go.
  if (tipo == QLatin1String("C") && cbTanque->parentWidget()->isVisibleTo(tsCombustiveis) && Item("idTanque").isEmpty()) {
    pcItem->setCurrentWidget(tsCombustiveis);
    return Informar(QStringLiteral("Selecione o Tanque."), cbTanque), false;
  }
  // One fuel code has demands of its own: a net weight per unit and a composition that adds up to
  // exactly 100%.
  if (tipo == QLatin1String("G") && Item("comb_cProdANP") == QLatin1String("210203001")) {
    if (Valor("pesoLiquido") == Currency())
      return Erro(QStringLiteral("Informe o peso liquido unitário no cadastro de produtos")), false;
    const Currency soma = Valor("comb_pGLP") + Valor("comb_pGNn") + Valor("comb_pGNi");
    // Compared in raw units of four decimals, so there is no rounding tolerance: 60.5 + 30 + 9.5
    // is 605000 + 300000 + 95000 = 1000000 and passes, while 99.9999 is refused.
    if (soma.Raw() != 1000000) {
      pcItem->setCurrentWidget(tsCombustiveis);
      return Erro(QStringLiteral("A soma dos campos %GLP + %GNn + %GNi deve ser igual a 100"),
                  Caixa(QStringLiteral("comb_pGLP"))),
             false;
    }
  }
  const std::pair<const char*, const char*> obrigatorios[] = {
      {"pRedICMS", "% Redução do ICMS"},
      {"bcICMS", "Base de Cálculo do ICMS"},
      {"pICMS", "Percentual do ICMS"},
      {"vICMS", "Valor do ICMS"},
      {"pAgrICMSST", "% Agregação do ICMS Substituição Tributária"},
      {"pRedICMSST", "% de Redução  do ICMS Substituição Tributária"},
      {"bcICMSST", "Base de Cálculo  do ICMS Substituição Tributária"},
      {"pICMSST", "Percentual do ICMS Substituição Tributária"},
      {"vICMSST", "Valor   do ICMS Substituição Tributária"},
      {"bcFCP", "Base de Cálculo do ICMS"},
      {"pFCP", "Percentual do ICMS"},
      {"vFCP", "Valor do ICMS"},
      {"bcFCPST", "Base de Cálculo  do ICMS Substituição Tributária"},
      {"pFCPST", "Percentual do ICMS Substituição Tributária"},
      {"vFCPST", "Valor   do ICMS Substituição Tributária"},
      {"bcFCPSTRet", "Base de Cálculo  do ICMS Substituição Tributária"},
      {"pFCPSTRet", "Percentual do ICMS Substituição Tributária"},
      {"vFCPSTRet", "Valor   do ICMS Substituição Tributária"},
      {"bcIPI", "Base de Cálculo do IPI"},
      {"pIPI", "Percentual do IPI"},
      {"vIPI", "Valor do IPI"},
      {"bcPIS", "Base de Cálculo do PIS"},
      {"pPIS", "Percentual do PIS"},
      {"vPIS", "Valor do PIS"},
      {"bcCOFINS", "Base de Cálculo do COFINS"},
      {"pCOFINS", "Percentual do COFINS"},
      {"vCOFINS", "Valor do COFINS"}};
  // The order of the table is the order in which missing boxes are reported, one message per
  // attempt.
  for (const auto& [coluna, dica] : obrigatorios)
    if (CampoObrigatorioVazio(coluna, QString::fromUtf8(dica))) return false;
  return true;
}

// Answers whether an exit can be covered by the stock. Entries pass, and so do exits when the
// block on negative stock is switched off; a missing setting counts as switched on.
bool TfchMovimentacaoNFe::ConferirEstoqueItem() {
  if (Entrada()) return true;
  if (!TextoVerdadeiro(
          GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("BloquearEstoqueNegativo"), true, fConexao).toString(), true))
    return true;
  QSqlQuery q(fConexao);
  // Decimals arrive as text in this mode, so the stock reaches MoedaDoBanco without passing
  // through a double.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // The quantities of the note's other lines with the same product are taken off the balance, and
  // this line is left out so that changing it does not count it twice. With 10 in stock and 7 on
  // another line, 3 remain: asking for 4 is refused. A product without a stock row counts as 0.
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT p.tpManufatura, COALESCE(pe.estoque, 0) - COALESCE((SELECT SUM(i.qtde) FROM itens i "
                     "WHERE i.idMovimentacao = ? AND i.idProduto = p.idProduto AND i.idItem <> ?), 0) AS Estoque "
                     "FROM produtos p LEFT JOIN produtos_estoque pe ON pe.idProduto = p.idProduto WHERE p.idProduto = ?"),
      {Cab("idMovimentacao").toLongLong(), Item("idItem").toLongLong(), Item("idProduto").toLongLong()});
  // A product that is not in the register has nothing to compare with and is let through.
  if (!q.next()) return true;
  const Currency qtde = Valor("qtde");
  // For type "P" the product's own balance is ignored and the materials of its composition are
  // checked for the wanted quantity.
  if (q.value(0).toString() == QLatin1String("P")) {
    if (ComposicaoTemEstoque(Item("idProduto"), qtde)) return true;
    Erro(QStringLiteral("A quantidade de composto excede o estoque de materia prima."));
    return false;
  }
  const Currency estoque = MoedaDoBanco(q.value(1));
  if (estoque >= qtde) return true;
  // The amount is shown with three decimals and a comma, for example 3,000.
  Erro(QStringLiteral("Só existem ") + QString::number(estoque.ToDouble(), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')) +
       QStringLiteral(" unidades disponíveis."));
  return false;
}

// ---------------------------------------------------------------------------
// Serial numbers

void TfchMovimentacaoNFe::CarregarNumerosSerie(const QString& idMovimentacao, const QString& idProduto) {
  // Rebuilds the list from the database, so numbers typed or ticked but not saved are dropped. It
  // therefore runs on opening and after a product change, not during typing.
  cdsNumSerie.clear();
  if (!idProduto.isEmpty()) {
    QSqlQuery q(fConexao);
    // An exit offers the product's units still in stock plus those this movement already took out,
    // the latter arriving ticked. An entry lists just the units it brought in.
    if (!Entrada())
      ExecutarSQLPreparado(q,
                           QStringLiteral("SELECT numSerie, idMovimentacaoSaida FROM num_series WHERE idProduto = ? AND "
                                          "(idMovimentacaoSaida IS NULL OR idMovimentacaoSaida = ?) ORDER BY numSerie"),
                           {idProduto.toLongLong(), idMovimentacao.toLongLong()});
    else
      ExecutarSQLPreparado(q,
                           QStringLiteral("SELECT numSerie, idMovimentacaoSaida FROM num_series WHERE idProduto = ? AND "
                                          "idMovimentacaoEntrada = ? ORDER BY numSerie"),
                           {idProduto.toLongLong(), idMovimentacao.toLongLong()});
    while (q.next()) cdsNumSerie.append({q.value(0).toString(), !q.value(1).isNull()});
    if (!cdsNumSerie.isEmpty()) pcItem->setTabVisible(pcItem->indexOf(tsNumSerie), true);
  }
  // New numbers can be typed on entries alone; exits choose among existing units. The tick column
  // is hidden on entries, where each listed number counts.
  bInserirNumSerie = Entrada();
  DBGridEx1->setColumnHidden(1, Entrada());
  MostrarNumerosSerie();
}

// Redraws the grid from cdsNumSerie. The flag fAbrindo is raised meanwhile and then restored, so
// the changes are not taken for typing and a call made during opening leaves it set.
void TfchMovimentacaoNFe::MostrarNumerosSerie() {
  const bool antes = fAbrindo;
  fAbrindo = true;
  // Entries get one blank row after the last number, for typing the next: three numbers make four
  // rows.
  DBGridEx1->setRowCount(int(cdsNumSerie.size()) + (bInserirNumSerie ? 1 : 0));
  for (int r = 0; r < DBGridEx1->rowCount(); ++r) {
    const bool linha = r < cdsNumSerie.size();
    auto* t = new QTableWidgetItem(linha ? cdsNumSerie[r].NumSerie : QString());
    if (!bInserirNumSerie) t->setFlags(t->flags() & ~Qt::ItemIsEditable);
    // The table takes ownership of the item and deletes the one it replaces, so no pointer to an
    // old cell may be kept across a redraw.
    DBGridEx1->setItem(r, 0, t);
    auto* k = new QTableWidgetItem;
    k->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    k->setCheckState(linha && cdsNumSerie[r].Chk ? Qt::Checked : Qt::Unchecked);
    DBGridEx1->setItem(r, 1, k);
  }
  fAbrindo = antes;
}

// Entries count the whole list, exits the ticked units. Both sides are compared as raw amounts, so
// 3 numbers match a quantity of 3.000 and a fractional quantity can never match.
bool TfchMovimentacaoNFe::ConferirQtdeNumerosSerie() {
  int n = 0;
  for (const TNumSerie& s : cdsNumSerie)
    if (Entrada() || s.Chk) ++n;
  if (Currency::FromRaw(std::int64_t(n) * Currency::Scale) == Valor("qtde")) return true;
  Informar(QStringLiteral("A quantidade de núremos de série diverge da quantidade do produto."), DBGridEx1);
  return false;
}

// The first serial number typed on an entry that another entry already
// brought in, as the message that names it; empty when none.
QString TfchMovimentacaoNFe::ConflitoNumerosSerie() {
  if (!Entrada()) return {};
  QSqlQuery q(fConexao);
  for (const TNumSerie& s : cdsNumSerie) {
    // The search takes product and number together, so two products may share the same serial
    // number.
    ExecutarSQLPreparado(q, QStringLiteral("SELECT idMovimentacaoEntrada FROM num_series WHERE idProduto = ? AND numSerie = ?"),
                         {Item("idProduto").toLongLong(), s.NumSerie});
    // A number already held by this same entry is no conflict, which allows the line to be saved
    // again.
    if (q.next() && q.value(0).toLongLong() != Cab("idMovimentacao").toLongLong())
      return QStringLiteral("O número de série ") + s.NumSerie + QStringLiteral(" já foi adicionado na nota ID ") +
             q.value(0).toString();
  }
  return {};
}

// Brings num_series in line with the list. It expects the line to be stored and the conflicts to
// be ruled out already, as BtnOkClick does.
void TfchMovimentacaoNFe::GravarNumerosSerie() {
  const qlonglong mov = Cab("idMovimentacao").toLongLong(), produto = Item("idProduto").toLongLong();
  QSqlQuery q(fConexao);
  if (!Entrada()) {
    // On an exit, ticked units receive the movement and unticked ones a typed NULL, which puts a
    // unit back in stock when its tick is removed.
    for (const TNumSerie& s : cdsNumSerie)
      ExecutarSQLPreparado(q, QStringLiteral("UPDATE num_series SET idMovimentacaoSaida = ? WHERE idProduto = ? AND numSerie = ?"),
                           {s.Chk ? QVariant(mov) : QVariant(QMetaType(QMetaType::LongLong)), produto, s.NumSerie});
    return;
  }
  // Units this entry brought in and no longer lists go, unless they left already.
  QStringList manter;
  for (const TNumSerie& s : cdsNumSerie) manter << s.NumSerie;
  ExecutarSQLPreparado(q, QStringLiteral("SELECT numSerie FROM num_series WHERE idProduto = ? AND idMovimentacaoEntrada = ? "
                                         "AND idMovimentacaoSaida IS NULL"),
                       {produto, mov});
  // The numbers are collected first because the deletions use the same query object, which would
  // discard the result still being read.
  QStringList apagar;
  while (q.next())
    if (!manter.contains(q.value(0).toString())) apagar << q.value(0).toString();
  for (const QString& s : apagar)
    ExecutarSQLPreparado(q, QStringLiteral("DELETE FROM num_series WHERE idProduto = ? AND numSerie = ?"), {produto, s});
  for (const TNumSerie& s : cdsNumSerie) {
    ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM num_series WHERE idProduto = ? AND numSerie = ?"),
                         {produto, s.NumSerie});
    // Numbers already on record are skipped, so saving the entry again adds only the new ones.
    if (q.next() && q.value(0).toLongLong() > 0) continue;
    ExecutarSQLPreparado(q, QStringLiteral("INSERT INTO num_series (idProduto, numSerie, idMovimentacaoEntrada) VALUES (?, ?, ?)"),
                         {produto, s.NumSerie, mov});
  }
}

// Keeps one passage per product in the note's complementary text, in the form "name (number,
// number)". An existing passage is replaced where it stands: "Obs. Motor (A1, A2) fim" becomes
// "Obs. Motor (A1, A3) fim". A first one is appended to the end.
void TfchMovimentacaoNFe::AtualizarInfCplNumerosSerie() {
  QString s = Cab("infCpl");
  const QString inicio = Item("nome") + QStringLiteral(" (");
  const int i = s.indexOf(inicio);
  if (i >= 0) {
    const int fim = s.indexOf(QLatin1Char(')'), i);
    // The old passage is cut out up to its closing bracket; without a bracket the text is left
    // whole and the new passage goes in front of it.
    if (fim >= 0) s.remove(i, fim - i + 1);
  }
  QStringList l;
  for (const TNumSerie& n : cdsNumSerie)
    if (Entrada() || n.Chk) l << n.NumSerie;
  const QString peca = inicio + l.join(QStringLiteral(", ")) + QLatin1Char(')');
  if (i >= 0) s.insert(i, peca);
  else s += peca;
  // The header may be at rest while the line is typed, so it is put into edit first. It is not
  // posted here.
  if (!TelasMovimento::Editando(&M())) M().Edit();
  M().FieldByName(QStringLiteral("infCpl")).SetValue(s);
}

// ---------------------------------------------------------------------------
// Saving

void TfchMovimentacaoNFe::BtnOkClick(QObject* Sender) {
  // With nothing being edited there is nothing to check, and the base form handles the button.
  if (!ZQMestre || !TelasMovimento::Editando(ZQMestre)) return TfchBase::BtnOkClick(Sender);
  // Validation comes before the stock check because it stores the typed quantity and the selected
  // codes in the row.
  if (!ValidarItem()) return;
  if (!ConferirEstoqueItem()) {
    TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbEdtQtde));
    return;
  }
  if (I().State() == TDataSetState::dsInsert) Definir("cancelado", QStringLiteral("N"));
  // Calculated once more so the stored amounts match the final codes and quantities, even if OK
  // was reached without leaving the last box.
  CalcularImpostosItem();
  // The visible tab is the sign that the product has serial numbers; a hidden one skips the checks
  // and the writing alike.
  const bool series = pcItem->isTabVisible(pcItem->indexOf(tsNumSerie));
  if (series) {
    if (!ConferirQtdeNumerosSerie()) return;
    // Checked before anything is written: a number another entry holds
    // keeps the line and its serial numbers out.
    const QString conflito = ConflitoNumerosSerie();
    if (!conflito.isEmpty()) return Informar(conflito, DBGridEx1);
  }
  // Remembered now, because the state may have changed by the time the base form has finished.
  const bool inserindo = State == TDataSetState::dsInsert;
  // The line first: its serial numbers are written only once it is stored.
  Campos->Gravar();
  // If the line cannot be stored, the card stays open and neither the serial numbers nor the
  // header text are touched.
  if (!sttSalvar(I())) return;
  if (series) {
    GravarNumerosSerie();
    AtualizarInfCplNumerosSerie();
  }
  TfchBase::BtnOkClick(Sender);
  // When the base form has started another insertion, the counter moves on and the lookup opens
  // for the next product. After a change to an existing line, or when no new insertion was
  // started, the counter stays.
  if (inserindo && ZQMestre && I().State() == TDataSetState::dsInsert) {
    ++SequenciaItem;
    btnProdutoClick();
  }
}
