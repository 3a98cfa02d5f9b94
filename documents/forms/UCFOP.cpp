/*
 * Runs the CFOP list and the record form in which a code is edited together with its default
 * taxes. The constructor builds the controls, FormCreate fills the combos for the code's
 * direction, FormShow loads the tax record, and BtnOkClick posts the taxes and then the CFOP row.
 * Code, description and stock flag are bound to the query, while the nature and the tax controls
 * are copied by hand both ways. The CST handlers set which rate boxes are read only, and that
 * state later decides which rates are saved as zero.
 */
#include "documents/forms/UCFOP.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "registers/UCst.h"
#include "documents/forms/URegistroDocumentos.h"
#include "registers/forms/URegistrosBase.h"
#include "sale/records/uCalculo.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// The decimal value is 0xF2E4D7, with blue in the high byte, so the bytes appear here in reverse
// order.
const QColor kSomenteLeitura = QColor::fromRgb(0xD7, 0xE4, 0xF2);  // 15918295 as the program stores it
// Written with a comma because TaxaDoTexto reads it back in the Brazilian locale.
const QString kZero = QStringLiteral("0,00");

// A rate in the Brazilian form: "18,00".
QString TextoTaxa(Currency v) {
  // The locale also groups thousands, so 1234.5 becomes \"1.234,50\", and TaxaDoTexto has to undo
  // that.
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(TCalculo::Arredondamento(v.ToDouble(), -2), 'f', 2);
}
// Inverse of TextoTaxa. Dots are dropped as thousands separators before parsing, so \"1.234,50\"
// reads as 1234.5 and \"2,50\" as 2.5. Empty or unparsable text gives a default Currency instead
// of an error.
Currency TaxaDoTexto(const QString& t) {
  bool ok = false;
  const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(QString(t).remove(QLatin1Char('.')), &ok);
  return ok ? Currency::FromDoubleHalfEven(v) : Currency();
}
// The code between the brackets of the chosen item, or \"-1\" when nothing is chosen or the item
// has no code. The tax record stores that \"-1\" for each list the user left alone.
QString CodigoDaLista(const TComboBoxEx2* c) {
  const QString codigo = c->currentIndex() < 0 ? QString() : CodigoEntreColchetes(c->currentText());
  return codigo.isEmpty() ? QStringLiteral("-1") : codigo;
}
// Counterpart of CodigoDaLista: finds the item by its code, with padrao handed on to the lookup.
// Setting the index emits currentIndexChanged when it differs from the current one, so the CST
// handlers may run from here.
void Selecionar(TComboBoxEx2* c, const QString& codigo, int padrao = -1) {
  QStringList itens;
  for (int k = 0; k < c->count(); ++k) itens << c->itemText(k);
  c->setCurrentIndex(IndiceDoCodigo(itens, codigo, padrao, false));
}
void Preencher(TComboBoxEx2* c, const QStringList& itens, bool habilitada = true) {
  c->clear();
  c->addItems(itens);
  // Qt selects the first item when items go into an empty combo, so the selection is cleared
  // again. Otherwise an untouched list would be saved with its first code instead of \"-1\".
  c->setCurrentIndex(-1);
  c->setEnabled(habilitada);
}

}  // namespace

// ---- TlstCFOP ----

TlstCFOP::TlstCFOP(TQuery* consulta, QSqlDatabase conexao) : fConexao(std::move(conexao)) {
  setWindowTitle(QStringLiteral("Lista de CFOPs"));
  setProperty("GrupoAcesso", QStringLiteral("CFOPs"));
  // The query comes from outside and is shared, so the list neither creates nor closes it here.
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchCFOP");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
}

void TlstCFOP::FormShow() {
  // The query may already be open from another screen, and in that case it is left as it is.
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  ColunasDaLista(ZQMestre, {{"codCfop", "CFOP"}, {"NatOp", "Nat. Op."}, {"descricao", "Descrição"}},
                 {"idNatOp", "estoque"});
  TlstBase::FormShow();
}

void TlstCFOP::BtnLocalizarClick() {
  // LEFT JOIN keeps the CFOPs without a nature, whose idNatOp BtnOkClick leaves null; an inner
  // join would hide them from the search. The last argument names the key column, selected above
  // under the alias CFOP.
  RegistrosBase::Buscar(*this, fConexao,
                        {QStringLiteral("SELECT"), QStringLiteral("  c.codCfop AS \"CFOP\","),
                         QStringLiteral("  n.descricao AS \"Nat. Op.\","), QStringLiteral("  c.descricao AS \"Descrição\""),
                         QStringLiteral("FROM cfops c"), QStringLiteral("LEFT JOIN nat_op n ON n.idNatOp = c.idNatOp"),
                         QStringLiteral("WHERE"), QStringLiteral("  c.codCfop LIKE \"%%\""),
                         QStringLiteral("  OR n.descricao LIKE \"%%\""), QStringLiteral("  OR c.descricao LIKE \"%%\""),
                         QStringLiteral("ORDER BY"), QStringLiteral("  c.codCfop")},
                        QStringLiteral("codCfop"));
}

// ---- TfchCFOP ----

TfchCFOP::TfchCFOP(TDataSource* fonte, QSqlDatabase conexao) : fConexao(std::move(conexao)) {
  setWindowTitle(QStringLiteral("Ficha CFOP"));
  setProperty("GrupoAcesso", QStringLiteral("CFOPs"));
  SetDataSource(fonte);
  ColunasGeral = 4;
  DBENumRegCfop = AddCampo(QStringLiteral("codCfop"), QStringLiteral("Código"), 4);
  DBENumRegCfop->setObjectName(QStringLiteral("DBENumReg"));
  // Not bound to a field: FormShow selects the nature and BtnOkClick writes idNatOp. It moves into
  // its own panel further down, when it is added to that layout.
  cbNatOp = new TComboBoxEx2(lgGeral);
  cbNatOp->setObjectName(QStringLiteral("cbNatOp"));
  cbNatOp->setMinimumWidth(260);
  DBRadioGroup1 = AddCombo(QStringLiteral("estoque"), {QStringLiteral("[0] Sim"), QStringLiteral("[1] Não")},
                           QStringLiteral("Movimenta Estoque"));
  DBEditEx2 = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 60);

  auto* grupo = new QGroupBox(QStringLiteral("Impostos"), lgGeral);
  auto* g = new QGridLayout(grupo);
  // Grid cursor shared by the lambdas below. A label goes on row linha and its control on linha +
  // 1, so each visual line takes two grid rows and holds six columns.
  int linha = 0, coluna = 0;
  // Places a label and control at the cursor and advances it. The sixth item wraps, so linha goes
  // from 0 to 2 and coluna returns to 0.
  auto item = [&](const QString& rotulo, QWidget* w) {
    auto* l = new QLabel(rotulo, grupo);
    l->setBuddy(w);
    g->addWidget(l, linha, coluna);
    g->addWidget(w, linha + 1, coluna);
    if (++coluna == 6) {
      coluna = 0;
      linha += 2;
    }
    return l;
  };
  auto lista = [&](const char* nome, const char* rotulo) {
    auto* c = new TComboBoxEx2(grupo);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(160);
    item(QString::fromUtf8(rotulo), c);
    return c;
  };
  // With taxa false the box starts empty, since it holds a code and not a rate.
  auto caixa = [&](const char* nome, const char* rotulo, bool taxa = true) {
    auto* e = new TDBEditEx(grupo);
    e->setObjectName(QString::fromLatin1(nome));
    if (taxa) e->setText(kZero);
    item(QString::fromUtf8(rotulo), e);
    return e;
  };
  // Has no label and does not wrap: in the PIS line the button takes column 5 and leaves coluna at
  // 6. A novaLinha call must follow before the next item.
  auto botao = [&](const char* nome) {
    auto* b = new QPushButton(QStringLiteral("..."), grupo);
    b->setObjectName(QString::fromLatin1(nome));
    g->addWidget(b, linha + 1, coluna++);
    return b;
  };
  // Does nothing at column 0. The six ICMS items have already wrapped, so the call after them adds
  // no blank line.
  auto novaLinha = [&] {
    if (coluna == 0) return;
    coluna = 0;
    linha += 2;
  };
  cbCstICMS = lista("cbCstICMS", "CST ICMS");
  edtpReducao = caixa("edtpReducao", "% Redução");
  edtpICMS = caixa("edtpICMS", "% ICMS");
  // caixa returns the box and not its label, so the label is fetched from the grid. It must happen
  // right after edtpICMS is placed: coluna is then 3 and the label sits in column 2.
  // cbCstICMSChange rewrites its text.
  lbpICMS = qobject_cast<QLabel*>(g->itemAtPosition(linha, coluna - 1)->widget());
  edtpReducaoST = caixa("edtpReducaoST", "% Redução ST");
  edtpAgregST = caixa("edtpAgregST", "% Agreg. ST");
  edtpICMSST = caixa("edtpICMSST", "% ICMS ST");
  novaLinha();
  cbCstPIS = lista("cbCstPIS", "CST PIS");
  edtpPIS = caixa("edtpPIS", "% PIS");
  cbNatCreditoEstPIS = lista("cbNatCreditoEstPIS", "Nat. Crédito Estorno PIS");
  edtCodPIS = caixa("edtCodPIS", "Cód. Fiscal/Nat Receita PIS", false);
  edtNatPIS = caixa("edtNatPIS", "", false);
  btnPIS = botao("btnPIS");
  novaLinha();
  cbNatContribuicaoEstPIS = lista("cbNatContribuicaoEstPIS", "Nat. Contribuição Est. PIS");
  novaLinha();
  cbCstCOFINS = lista("cbCstCOFINS", "CST COFINS");
  edtpCOFINS = caixa("edtpCOFINS", "% COFINS");
  cbNatCreditoEstCOFINS = lista("cbNatCreditoEstCOFINS", "Nat. Crédito Estorno COFINS");
  edtCodCOFINS = caixa("edtCodCOFINS", "Cód. Fiscal/Nat Receita COFINS", false);
  edtNatCOFINS = caixa("edtNatCOFINS", "", false);
  btnCofins = botao("btnCofins");
  novaLinha();
  cbNatContribuicaoEstCOFINS = lista("cbNatContribuicaoEstCOFINS", "Nat. Contribuição Est. COFINS");
  novaLinha();
  cbCstIPI = lista("cbCstIPI", "CST IPI");
  edtpIPI = caixa("edtpIPI", "% IPI");
  BitBtn1 = new QPushButton(QStringLiteral("Apagar imposto"), grupo);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  g->addWidget(BitBtn1, linha + 1, coluna);
  // These four are filled from the lookup behind btnPIS and btnCofins, or from the stored record,
  // and are not typed in.
  for (TDBEditEx* e : {edtCodPIS, edtNatPIS, edtCodCOFINS, edtNatCOFINS}) Habilitar(e, false);
  auto* natureza = new QWidget(lgGeral);
  auto* gn = new QGridLayout(natureza);
  gn->setContentsMargins(0, 0, 0, 0);
  auto* ln = new QLabel(QStringLiteral("Natureza da Operação"), natureza);
  ln->setBuddy(cbNatOp);
  gn->addWidget(ln, 0, 0);
  gn->addWidget(cbNatOp, 1, 0);
  // The nature under the fields, the taxes across the whole width below it.
  auto* geral = qobject_cast<QGridLayout*>(lgGeral->layout());
  // Read before anything is added, because adding a widget below raises rowCount.
  const int abaixo = geral->rowCount();
  geral->addWidget(natureza, abaixo, 0, 1, -1, Qt::AlignLeft | Qt::AlignTop);
  geral->addWidget(grupo, abaixo + 1, 0, 1, -1, Qt::AlignLeft | Qt::AlignTop);

  // The lists are still empty here. Later fills and selections in FormCreate and FormShow also
  // reach these handlers, so each one returns early on index -1.
  connect(cbCstICMS, &QComboBox::currentIndexChanged, this, [this] { cbCstICMSChange(); });
  connect(cbCstPIS, &QComboBox::currentIndexChanged, this, [this] { cbCstPISChange(); });
  connect(cbCstCOFINS, &QComboBox::currentIndexChanged, this, [this] { cbCstCOFINSChange(); });
  connect(cbCstIPI, &QComboBox::currentIndexChanged, this, [this] { cbCstIPIChange(); });
  connect(btnPIS, &QPushButton::clicked, this, [this] { btnPISClick(); });
  connect(btnCofins, &QPushButton::clicked, this, [this] { btnCofinsClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TfchCFOP::~TfchCFOP() = default;

// Read from the query's current row and not from the edit box, so text just typed counts only
// after Campos->Gravar. Empty for a new record.
QString TfchCFOP::Codigo() const {
  return ZQMestre ? ZQMestre->FieldByName(QStringLiteral("codCfop")).AsString().trimmed() : QString();
}

// Direction by number: 1102 is an entry, 5102 an exit. An empty code counts as an entry, which
// matches the 'E' natures FormCreate loads for a new record.
bool TfchCFOP::Entrada() const {
  const QString c = Codigo();
  return c.isEmpty() || c.toInt() <= 3999;
}

// Makes the box read only rather than disabled and tints it; enabling it again restores the form's
// own base colour. The text is left alone, and BtnOkClick later reads ReadOnlyEx to decide which
// rates become zero.
void TfchCFOP::Habilitar(TDBEditEx* caixa, bool sim) {
  caixa->SetReadOnlyEx(!sim);
  QPalette p = caixa->palette();
  p.setColor(QPalette::Base, sim ? palette().color(QPalette::Base) : kSomenteLeitura);
  caixa->setPalette(p);
}

void TfchCFOP::FormCreate() {
  TfchBase::FormCreate();
  const QString codigo = Codigo();
  // A new record has no code yet, so it is offered the entry natures.
  const bool saida = !codigo.isEmpty() && codigo.toInt() > 3999;
  Preencher(cbNatOp, ListaCodigoDescricao(fConexao,
                                          QStringLiteral("SELECT idNatOp, descricao FROM nat_op WHERE tipo = '%1' "
                                                         "ORDER BY idNatOp")
                                              .arg(saida ? QLatin1Char('S') : QLatin1Char('E')),
                                          QStringLiteral("idNatOp"), QStringLiteral("descricao"),
                                          QStringLiteral("Sem natureza de operação"), false));
  // The ICMS list does not depend on the direction, so a new record gets it too. The other lists
  // stay empty until a saved code is opened.
  Preencher(cbCstICMS, TCst::Icms());
  for (TComboBoxEx2* c : {cbCstIPI, cbCstPIS, cbCstCOFINS, cbNatCreditoEstPIS, cbNatCreditoEstCOFINS,
                          cbNatContribuicaoEstPIS, cbNatContribuicaoEstCOFINS})
    Preencher(c, {});
  if (!codigo.isEmpty()) {
    // The first digit gives the direction: 1, 2 or 3 is an entry, so 1102 takes the entry lists
    // and 5102 the exit lists.
    const bool entrada = QStringLiteral("123").contains(codigo.left(1));
    Preencher(cbCstIPI, entrada ? TCst::IpiEntrada() : TCst::IpiSaida());
    Preencher(cbCstPIS, entrada ? TCst::PisCofinsEntrada() : TCst::PisCofinsSaida());
    Preencher(cbCstCOFINS, entrada ? TCst::PisCofinsEntrada() : TCst::PisCofinsSaida());
    // Contribution codes belong to entries and credit codes to exits. The pair that does not apply
    // is left empty and disabled, and is therefore saved as \"-1\".
    for (TComboBoxEx2* c : {cbNatContribuicaoEstPIS, cbNatContribuicaoEstCOFINS})
      Preencher(c, entrada ? TCst::CodigoContribuicao() : QStringList(), entrada);
    for (TComboBoxEx2* c : {cbNatCreditoEstPIS, cbNatCreditoEstCOFINS})
      Preencher(c, entrada ? QStringList() : TCst::CodigoCredito(), !entrada);
  }
  // Created without a record. FormShow or BtnOkClick attaches one through SetRegistro.
  fImpostos = std::make_unique<Blo::Impostos::TImpostosBlo>(fConexao);
}

void TfchCFOP::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre) return;
  const TField& nat = ZQMestre->FieldByName(QStringLiteral("idNatOp"));
  Selecionar(cbNatOp, nat.IsNull() ? QString() : nat.AsString(), 0);
  const QString codigo = Codigo();
  // A new record has no taxes to look up, so the boxes keep the constructor's zeros.
  if (codigo.isEmpty() || !fImpostos) return;
  TReturnCustom<Dto::Impostos::TImpostosDto> r = fImpostos->SelectByCfop(codigo);
  if (r.HasError) {
    // An error with this text is passed over in silence and the form opens without taxes; other
    // errors are shown. Either way no record is attached here, and BtnOkClick creates one if
    // needed.
    if (!r.Mensage.contains(QStringLiteral("diverge de um")))
      Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  // The form takes ownership of the returned record; fImpostos gets a plain pointer to the same
  // object, so fImposto must stay alive while fImpostos uses it.
  fImposto.reset(r.Value);
  fImpostos->SetRegistro(fImposto.get());
  const Dto::Impostos::TImpostosDto& i = *fImposto;
  // Without a stored id there is nothing to show, yet the record stays attached and BtnOkClick
  // fills it.
  if (i.IdImposto.Value() <= 0) return;
  Selecionar(cbCstICMS, i.CstICMS.Value(), 5);
  Selecionar(cbCstPIS, i.CstPIS.Value());
  Selecionar(cbCstCOFINS, i.CstCOFINS.Value());
  Selecionar(cbCstIPI, i.CstIPI.Value());
  // Called directly because selecting an index that is already current emits no signal, and the
  // read-only state must match the loaded CSTs.
  cbCstICMSChange();
  cbCstPISChange();
  cbCstCOFINSChange();
  cbCstIPIChange();
  const std::pair<TDBEditEx*, Currency> taxas[] = {
      {edtpReducao, i.PRedICMS.Value()}, {edtpICMS, i.PICMS.Value()},       {edtpReducaoST, i.PRedICMSST.Value()},
      {edtpAgregST, i.PAgrICMSST.Value()}, {edtpICMSST, i.PICMSST.Value()}, {edtpPIS, i.PPIS.Value()},
      {edtpCOFINS, i.PCOFINS.Value()},     {edtpIPI, i.PIPI.Value()}};
  // Read-only boxes get their stored rate as well; they are zeroed on saving, not on loading.
  for (const auto& [caixa, valor] : taxas) caixa->setText(TextoTaxa(valor));
  Selecionar(cbNatCreditoEstPIS, i.NatCreditoEstPIS.Value());
  Selecionar(cbNatCreditoEstCOFINS, i.NatCreditoEstCOFINS.Value());
  Selecionar(cbNatContribuicaoEstPIS, i.NatComtribuicaoEstPIS.Value());
  Selecionar(cbNatContribuicaoEstCOFINS, i.NatComtribuicaoEstCOFINS.Value());
  edtCodPIS->setText(QString::number(i.IdNatReceitaPIS.Value()));
  edtCodCOFINS->setText(QString::number(i.IdNatReceitaCOFINS.Value()));
  edtNatPIS->setText(i.NatReceitaPIS.Value());
  edtNatCOFINS->setText(i.NatReceitaCOFINS.Value());
}

void TfchCFOP::FormClose() {
  // Dropped while fImposto, which it points to, still exists. From here Imposto() returns null.
  fImpostos.reset();
  TfchBase::FormClose();
}

// Opens or locks the five ICMS boxes for the chosen CST and the code's direction. The code is
// compared as a number, so \"[101]\" gives 101. With no selection the boxes keep their last state.
void TfchCFOP::cbCstICMSChange() {
  if (cbCstICMS->currentIndex() < 0) return;
  const int cst = CodigoEntreColchetes(cbCstICMS->currentText()).toInt();
  const QString direcao = Entrada() ? QStringLiteral("E") : QStringLiteral("S");
  const std::pair<TDBEditEx*, int> caixas[] = {
      {edtpReducao, 0}, {edtpICMS, 2}, {edtpReducaoST, 4}, {edtpAgregST, 5}, {edtpICMSST, 7}};
  for (const auto& [caixa, campo] : caixas) Habilitar(caixa, CampoHabilitadoPorCST(cst, campo, direcao, false));
  // The label changes for 101, 201 and 900, while the box and the saved field stay the same.
  if (lbpICMS)
    lbpICMS->setText(cst == 101 || cst == 201 || cst == 900 ? QStringLiteral("% ICMS SN") : QStringLiteral("% ICMS"));
}

void TfchCFOP::cbCstIPIChange() {
  if (cbCstIPI->currentIndex() < 0) return;
  // Unlike ICMS, the direction passed is \"S\" for entries too. The PIS and COFINS handlers do the
  // same.
  Habilitar(edtpIPI, CampoHabilitadoPorCST(CodigoEntreColchetes(cbCstIPI->currentText()).toInt(), 19,
                                           QStringLiteral("S"), false));
}

void TfchCFOP::cbCstPISChange() {
  if (cbCstPIS->currentIndex() < 0) return;
  const int cst = CodigoEntreColchetes(cbCstPIS->currentText()).toInt();
  Habilitar(edtpPIS, CampoHabilitadoPorCST(cst, 22, QStringLiteral("S"), false));
  // Governs the lookup button; the code and nature boxes stay read only whatever the CST.
  btnPIS->setEnabled(CampoHabilitadoPorCST(cst, 24, QStringLiteral("S"), false));
}

void TfchCFOP::cbCstCOFINSChange() {
  if (cbCstCOFINS->currentIndex() < 0) return;
  const int cst = CodigoEntreColchetes(cbCstCOFINS->currentText()).toInt();
  Habilitar(edtpCOFINS, CampoHabilitadoPorCST(cst, 26, QStringLiteral("S"), false));
  btnCofins->setEnabled(CampoHabilitadoPorCST(cst, 28, QStringLiteral("S"), false));
}

// Shared by PIS and COFINS: opens a modal search on the revenue natures of the chosen CST and
// copies the picked row into the two boxes given.
void TfchCFOP::NaturezaReceita(TComboBoxEx2* cst, TDBEditEx* codigo, TDBEditEx* natureza) {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Natureza de Receita"));
  // The CST of the program's own list, digits only, as the filter's fixed part.
  const QString codigoCst = ApenasNumeros(CodigoEntreColchetes(cst->currentText()));
  // The parentheses around the OR terms keep the CST condition in force for each of them; without
  // them a match on the description would bring in natures of other CSTs. The first two columns
  // are read by position below, so their order matters.
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT"), QStringLiteral("  idNatReceita AS \"Cód. Fiscal\","),
       QStringLiteral("  natReceita AS \"Cód. Natureza da Receita\","), QStringLiteral("  descricao AS \"Descrição\""),
       QStringLiteral("FROM nat_receita"), QStringLiteral("WHERE cst = '%1'").arg(codigoCst),
       QStringLiteral("  AND (idNatReceita LIKE \"%%\""), QStringLiteral("  OR natReceita LIKE \"%%\""),
       QStringLiteral("  OR descricao LIKE \"%%\")")});
  lst.Open();
  // Cancelling, or a result with fewer than two columns, leaves both boxes unchanged.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->FieldCount() < 2) return;
  codigo->setText(lst.zrqAuxiliar->Fields(0).AsString());
  natureza->setText(lst.zrqAuxiliar->Fields(1).AsString());
}

void TfchCFOP::btnPISClick() { NaturezaReceita(cbCstPIS, edtCodPIS, edtNatPIS); }
void TfchCFOP::btnCofinsClick() { NaturezaReceita(cbCstCOFINS, edtCodCOFINS, edtNatCOFINS); }

void TfchCFOP::BitBtn1Click() {
  if (Mensagem(QStringLiteral("Deseja apagar o imposto?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO) return;
  // With no tax record attached there is nothing to delete, and the form stays as it is.
  if (!fImpostos || !fImpostos->Registro()) return;
  const TReturnBoolean r = fImpostos->Delete();
  if (r.HasError) {
    Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  // Index -1 makes the CST handlers return at once, so the boxes keep the read-only state the next
  // loop tests. With no ICMS CST chosen, a later OK also skips the tax block and does not post the
  // taxes again.
  for (TComboBoxEx2* c : {cbCstICMS, cbCstPIS, cbCstCOFINS, cbCstIPI, cbNatCreditoEstPIS, cbNatCreditoEstCOFINS,
                          cbNatContribuicaoEstPIS, cbNatContribuicaoEstCOFINS})
    c->setCurrentIndex(-1);
  for (TDBEditEx* e : {edtpReducao, edtpICMS, edtpReducaoST, edtpAgregST, edtpICMSST, edtpPIS, edtpCOFINS, edtpIPI})
    if (e->ReadOnlyEx()) e->setText(kZero);
}

void TfchCFOP::BtnOkClick(QObject* Sender) {
  // Moving the focus ends the edit in the box being typed in. Gravar then writes the bound fields
  // to the query, which Codigo and the checks below read.
  BtnOk->setFocus();
  Campos->Gravar();
  const QString codigo = Codigo();
  if (codigo.isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe o código do CFOP."), DBENumRegCfop, MB::ICONERROR);
    return;
  }
  if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().trimmed().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe a descrição."), DBEditEx2, MB::ICONERROR);
    return;
  }
  const QString nat = cbNatOp->currentIndex() < 0 ? QString() : CodigoEntreColchetes(cbNatOp->currentText());
  TField& idNatOp = ZQMestre->FieldByName(QStringLiteral("idNatOp"));
  // \"-\" is the code of the empty choice, stored as null rather than 0.
  if (nat.isEmpty() || nat == QLatin1String("-")) idNatOp.Clear();
  else idNatOp.SetAsInteger(nat.toInt());
  // NatOp holds the description shown in the list, so it is updated along with the id where the
  // query has that column. The text after the first space is used: \"[2] VENDA\" gives \"VENDA\".
  if (TField* f = ZQMestre->FindField(QStringLiteral("NatOp")))
    f->SetAsString(cbNatOp->currentText().section(QLatin1Char(' '), 1).trimmed());
  // A rate the CST does not allow must not be saved, even if it is still shown: 9,99 in a
  // read-only box becomes 0,00.
  for (TDBEditEx* e : {edtpReducao, edtpICMS, edtpReducaoST, edtpAgregST, edtpICMSST, edtpPIS, edtpCOFINS, edtpIPI})
    if (e->ReadOnlyEx()) e->setText(kZero);
  // The ICMS CST decides whether taxes are saved at all; without it the CFOP is saved alone. The
  // other lists are optional and go in as \"-1\".
  if (cbCstICMS->currentIndex() >= 0 && fImpostos) {
    // No record is attached when the CFOP is new or its lookup failed, so an empty one is created,
    // owned by the form as in FormShow.
    if (!fImpostos->Registro()) {
      fImposto = std::make_unique<Dto::Impostos::TImpostosDto>();
      fImpostos->SetRegistro(fImposto.get());
    }
    Dto::Impostos::TImpostosDto& i = *fImpostos->Registro();
    // Set on every save, so the taxes follow the code currently in the row.
    i.CodCfop.SetValue(codigo);
    i.CstICMS.SetValue(CodigoDaLista(cbCstICMS));
    i.CstPIS.SetValue(CodigoDaLista(cbCstPIS));
    i.CstCOFINS.SetValue(CodigoDaLista(cbCstCOFINS));
    i.CstIPI.SetValue(CodigoDaLista(cbCstIPI));
    i.NatCreditoEstPIS.SetValue(CodigoDaLista(cbNatCreditoEstPIS));
    i.NatCreditoEstCOFINS.SetValue(CodigoDaLista(cbNatCreditoEstCOFINS));
    i.NatComtribuicaoEstPIS.SetValue(CodigoDaLista(cbNatContribuicaoEstPIS));
    i.NatComtribuicaoEstCOFINS.SetValue(CodigoDaLista(cbNatContribuicaoEstCOFINS));
    i.PRedICMS.SetValue(TaxaDoTexto(edtpReducao->text()));
    i.PICMS.SetValue(TaxaDoTexto(edtpICMS->text()));
    i.PRedICMSST.SetValue(TaxaDoTexto(edtpReducaoST->text()));
    i.PAgrICMSST.SetValue(TaxaDoTexto(edtpAgregST->text()));
    i.PICMSST.SetValue(TaxaDoTexto(edtpICMSST->text()));
    i.PPIS.SetValue(TaxaDoTexto(edtpPIS->text()));
    i.PCOFINS.SetValue(TaxaDoTexto(edtpCOFINS->text()));
    i.PIPI.SetValue(TaxaDoTexto(edtpIPI->text()));
    i.IdNatReceitaPIS.SetValue(edtCodPIS->text().toInt());
    i.IdNatReceitaCOFINS.SetValue(edtCodCOFINS->text().toInt());
    i.NatReceitaPIS.SetValue(edtNatPIS->text());
    i.NatReceitaCOFINS.SetValue(edtNatCOFINS->text());
    // The taxes go first. If they fail, the message is shown and the base class is not called, so
    // the CFOP row is not posted from here.
    const TReturnBoolean r = fImpostos->Post();
    if (r.HasError) {
      Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  TfchBase::BtnOkClick(Sender);
}
