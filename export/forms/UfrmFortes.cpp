/*
 * Builds the accounting export screen, a window with one tab that exports fiscal records for a
 * period and another that edits and writes a stock inventory. Execute loads the stored choices
 * into the widgets after construction, and both generate buttons write choices back to the same
 * configuration group. The export path checks the form, saves the choices, runs TFortes and hands
 * the resulting files to delivery, with commit and rollback on the shared connection. The
 * inventory path goes through the grid: the filter fills it from SQL, edits recalculate each row,
 * and the file is built from what the grid then holds.
 */
#include "export/forms/UfrmFortes.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "export/UBaseFortes.h"
#include "export/UEntregaArquivos.h"
#include "export/UEstoqueFortes.h"
#include "export/UFortes.h"
#include "export/uDtoIIV.h"
#include "registers/UCst.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Both tabs share this configuration group. The inventory run writes dtFim, codigo and local here
// too, so it changes what the export tab shows the next time Execute loads.
const QString kGrupoFortes = QStringLiteral("fortes");

// Restores the cursor however the run ends.
struct TCursorFortes {
  // Qt keeps override cursors on a stack, so each push needs exactly one restore. Tying the pair
  // to a scope covers early returns and exceptions.
  TCursorFortes() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorFortes() { QApplication::restoreOverrideCursor(); }
};

// The bracketed code is the part btnIIVClick extracts for the file, so a new entry must keep the
// same "[nn] text" form. The texts hold accents and are read with fromUtf8.
const char* const kMotivos[] = {
    "[01] No final do período", "[02] Na mudança de forma de tributação da mercadoria (ICMS)",
    "[03] Na solicitação da baixa cadastral, paralisação temporária e outras situações ",
    "[04] Na alteração de regime de pagamento – condição do contribuinte", "[05] Por determinação dos fiscos"};

// Characters 9 to 12 of the company's CNPJ (its digits).
QString EstabelecimentoDoCNPJ() { return SomenteNumeros(Empresa.CNPJ).mid(8, 4); }

// a × b ÷ divisor worked in exact decimals and rounded half away from zero to
// the cent: 2.501,25 × 18 ÷ 100 = 450,225 gives 450,23, as the inventory's
// other books do (a double holds 450,2249...).
Currency CentavosDoProduto(Currency a, Currency b, std::int64_t divisor = 1) {
  // Raw() counts ten-thousandths, so multiplying two of them can pass 64 bits; the 128-bit type
  // keeps the product exact.
  const __int128 produto = __int128(a.Raw()) * b.Raw();  // in units of 10^-8
  // One cent is 1,000,000 units of 10^-8. With a divisor of 100 it becomes 100,000,000, which
  // applies the percentage in the same single division, so rounding happens once.
  const __int128 centavo = __int128(1000000) * divisor;
  // Integer division truncates toward zero, so the half must carry the product's sign for negative
  // values to round away from zero as well. The divisor has to be positive for this to hold.
  const __int128 metade = produto < 0 ? -centavo / 2 : centavo / 2;
  // For 2.501,25 × 18 ÷ 100 the raws are 25,012,500 and 180,000. Their product plus the half,
  // divided by 100,000,000, gives 45,023 cents, and × 100 returns to ten-thousandths: 4,502,300,
  // or 450,23.
  return Currency::FromRaw(std::int64_t((produto + metade) / centavo) * 100);
}

// A decimal of the grid as money: times 10,000, halves to the even integer.
Currency MoedaDaGrade(double v) { return Currency::FromRaw(std::int64_t(std::nearbyint(v * 10000.0))); }

// The length test matters for blank text: QDir treats an empty path as the current directory,
// which exists. Three characters is just enough for a drive root such as "C:/".
bool PastaValida(const QString& pasta) { return pasta.size() >= 3 && QDir(pasta).exists(); }

// File name with its extension, without the folder. Both generators receive it as the source
// system's name.
QString NomePrograma() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }

}  // namespace

// Hands out a reference to one static function, so assigning to it replaces the clock for every
// instance of the form. It must never be left empty, because calling an empty std::function
// throws.
std::function<QDate()>& TfrmFortes::Hoje() {
  static std::function<QDate()> f = [] { return QDate::currentDate(); };
  return f;
}

// Replaceable in the same way as Hoje. An empty result means the user cancelled, and the callers
// then leave the folder field as it was.
std::function<QString(QWidget*)>& TfrmFortes::EscolherPasta() {
  static std::function<QString(QWidget*)> f = [](QWidget* pai) {
    return QFileDialog::getExistingDirectory(pai, QStringLiteral("Selecionar pasta para geração do Fortes."));
  };
  return f;
}

// The last argument goes both ways: it supplies the initial text and receives the answer. It
// changes only on OK, so after a cancel the caller still has its old value.
std::function<bool(QWidget*, const QString&, const QString&, QString&)>& TfrmFortes::PedirTexto() {
  static std::function<bool(QWidget*, const QString&, const QString&, QString&)> f =
      [](QWidget* pai, const QString& titulo, const QString& prompt, QString& valor) {
        bool ok = false;
        const QString t = QInputDialog::getText(pai, titulo, prompt, QLineEdit::Normal, valor, &ok);
        if (ok) valor = t;
        return ok;
      };
  return f;
}

// Only creates and connects the widgets. Dates, stored choices, the items of the CST origin combo
// and the code list are filled by Execute, which must run before the form is useful.
TfrmFortes::TfrmFortes(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Exportação para o Fortes - Leiaute 120"));
  setObjectName(QStringLiteral("frmFortes"));
  auto* raiz = new QVBoxLayout(this);
  pcFortes = new QTabWidget(this);
  raiz->addWidget(pcFortes);

  auto data = [this](QWidget* pai) {
    auto* d = new QDateEdit(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
  };
  // Takes the member pointers by reference so one helper can create the folder field and button of
  // either tab. The returned layout has no parent until addRow takes it over.
  auto pasta = [](QWidget* pai, QLineEdit*& campo, QPushButton*& botao) {
    auto* linha = new QHBoxLayout;
    campo = new QLineEdit(pai);
    botao = new QPushButton(QStringLiteral(". . ."), pai);
    linha->addWidget(campo);
    linha->addWidget(botao);
    return linha;
  };

  // Export tab.
  auto* exportacao = new QWidget(pcFortes);
  auto* le = new QVBoxLayout(exportacao);
  auto* fe = new QFormLayout;
  dtInicio = data(exportacao);
  dtFim = data(exportacao);
  edCodigo = new QLineEdit(exportacao);
  edEstabelecimento = new QLineEdit(exportacao);
  fe->addRow(QStringLiteral("Data Inicial"), dtInicio);
  fe->addRow(QStringLiteral("Data Final"), dtFim);
  fe->addRow(QStringLiteral("Código da Empresa"), edCodigo);
  fe->addRow(QStringLiteral("Estabelecimento"), edEstabelecimento);
  fe->addRow(QStringLiteral("Local"), pasta(exportacao, edLocal, btnLocal));
  cbOrigemCSTs = new QComboBox(exportacao);
  fe->addRow(QStringLiteral("Origem dos CSTs"), cbOrigemCSTs);
  le->addLayout(fe);
  auto* arquivos = new QGroupBox(QStringLiteral("Arquivos"), exportacao);
  auto* la = new QGridLayout(arquivos);
  cbNfEntrada = new QCheckBox(QStringLiteral("NFs de Entrada"), arquivos);
  cbNfSaida = new QCheckBox(QStringLiteral("NFs de Saída"), arquivos);
  cbCupomFiscal = new QCheckBox(QStringLiteral("Cupons Fiscais"), arquivos);
  cbIssEntrada = new QCheckBox(QStringLiteral("ISS de Entrada"), arquivos);
  cbIssSaida = new QCheckBox(QStringLiteral("ISS de Saída"), arquivos);
  cbCtc = new QCheckBox(QStringLiteral("CTCs"), arquivos);
  cbLmc = new QCheckBox(QStringLiteral("LMC"), arquivos);
  // Lays the boxes out two per row: the third one has n = 2 and lands in row 1, column 0.
  int n = 0;
  for (QCheckBox* c : {cbNfEntrada, cbNfSaida, cbCupomFiscal, cbIssEntrada, cbIssSaida, cbCtc, cbLmc}) {
    la->addWidget(c, n / 2, n % 2);
    ++n;
  }
  le->addWidget(arquivos);
  cbIncluirXML = new QCheckBox(QStringLiteral("Incluir XML's (NFe, NFCe, MDFe e CFe)"), exportacao);
  le->addWidget(cbIncluirXML);
  le->addStretch();
  pcFortes->addTab(exportacao, QStringLiteral("Exportação para o Fortes"));

  // Inventory tab.
  auto* inventario = new QWidget(pcFortes);
  auto* li = new QVBoxLayout(inventario);
  auto* topo = new QHBoxLayout;
  auto* fi = new QFormLayout;
  dtInventario = data(inventario);
  edCodigoInventario = new QLineEdit(inventario);
  cbMotivo = new QComboBox(inventario);
  for (const char* m : kMotivos) cbMotivo->addItem(QString::fromUtf8(m));
  fi->addRow(QStringLiteral("Data do Inventário"), dtInventario);
  fi->addRow(QStringLiteral("Código da Empresa"), edCodigoInventario);
  fi->addRow(QStringLiteral("Local"), pasta(inventario, edLocalArquivo, btnLocalArquivo));
  fi->addRow(QStringLiteral("Motivo"), cbMotivo);
  cbCSTCadastro = new QCheckBox(QStringLiteral("Utilizar CST do Cadastro"), inventario);
  cbPrecoCusto = new QCheckBox(QStringLiteral("Utilizar preço de Custo"), inventario);
  fi->addRow(cbCSTCadastro);
  fi->addRow(cbPrecoCusto);
  topo->addLayout(fi, 1);
  auto* codigos = new QVBoxLayout;
  lblCodigos = new QLabel(QStringLiteral("CST"), inventario);
  lbCodigos = new QListWidget(inventario);
  codigos->addWidget(lblCodigos);
  codigos->addWidget(lbCodigos);
  topo->addLayout(codigos, 1);
  li->addLayout(topo);
  btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), inventario);
  li->addWidget(btnFiltrar, 0, Qt::AlignLeft);
  // Header labels are assigned by position, so their order must match the order of the col
  // constants used everywhere else for this grid.
  grdInventario = new QTableWidget(0, colColunas, inventario);
  grdInventario->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nome"), QStringLiteral("Unidade"),
                                            QStringLiteral("CST ICMS"), QStringLiteral("Estoque"),
                                            QStringLiteral("Valor Un."), QStringLiteral("Base de Cálculo"),
                                            QStringLiteral("Alíquota"), QStringLiteral("Valor ICMS")});
  grdInventario->horizontalHeader()->setSectionResizeMode(colNome, QHeaderView::Stretch);
  // The grid keeps its numbers with a point (as the file takes them); they are typed by the one rule.
  for (const auto& [coluna, casas] : {std::pair{int(colEstoque), 2}, std::pair{int(colValorUn), 4}, std::pair{int(colAliquota), 2}})
    EditEx::TornarColunaNumerica(
        grdInventario, coluna, casas, 0, 999999999, [casas](double v) { return QString::number(v, 'f', casas); },
        [](const QString& t) { return t.trimmed().toDouble(); });
  li->addWidget(grdInventario, 1);
  auto* rodape = new QHBoxLayout;
  auto* excluir = new QPushButton(QStringLiteral("Excluir"), inventario);
  lblTotal = new QLabel(QStringLiteral("Total: "), inventario);
  btnIIV = new QPushButton(QStringLiteral("Gerar"), inventario);
  rodape->addWidget(excluir);
  rodape->addStretch();
  rodape->addWidget(lblTotal);
  rodape->addWidget(btnIIV);
  li->addLayout(rodape);
  pcFortes->addTab(inventario, QStringLiteral("Inventário"));

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  BtnOk = new QPushButton(QStringLiteral("Gerar"), this);
  BtnSair = new QPushButton(QStringLiteral("Sair"), this);
  botoes->addWidget(BtnOk);
  botoes->addWidget(BtnSair);
  raiz->addLayout(botoes);

  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnSair, &QPushButton::clicked, this, [this] { close(); });
  connect(btnLocal, &QPushButton::clicked, this, [this] { btnLocalClick(); });
  connect(btnLocalArquivo, &QPushButton::clicked, this, [this] { btnLocalArquivoClick(); });
  connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
  connect(btnIIV, &QPushButton::clicked, this, [this] { btnIIVClick(); });
  // This button runs only the export, so it is hidden on the inventory tab, which has its own
  // generate button. The test relies on the export being the first tab.
  connect(pcFortes, &QTabWidget::currentChanged, this, [this](int i) { BtnOk->setVisible(i == 0); });
  connect(excluir, &QPushButton::clicked, this, [this] {
    // currentRow is -1 when no cell is current, for instance in an empty grid.
    const int linha = grdInventario->currentRow();
    if (linha < 0) return;
    grdInventario->removeRow(linha);
    // Removing a row does not fire cellChanged, so the total has to be refreshed here.
    AtualizarTotal();
  });
  connect(grdInventario, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
    // Filling the grid also fires this signal, at a moment when a row may have its stock but not
    // yet its price; the flag holds the calculation back until the rows are complete. Columns that
    // feed neither base nor ICMS are ignored.
    if (!fRecalculando && (coluna == colEstoque || coluna == colValorUn || coluna == colAliquota)) Recalcular(linha);
  });
}

// Loads the stored choices over defaults, then derives the inventory tab from the export tab. It
// can run again on the same form: the grid, the origin combo and the code list are emptied before
// being refilled.
void TfrmFortes::Execute() {
  grdInventario->setRowCount(0);
  // The default period is the whole previous month: on 31/03/2024 addMonths gives 29/02/2024,
  // hence 01/02/2024 to 29/02/2024.
  const QDate mes = Hoje()().addMonths(-1);
  auto config = [this](const char* chave, const QVariant& padrao) {
    return GetConfig(kGrupoFortes, QLatin1String(chave), padrao, fConexao);
  };
  // If a read throws, the fields after it keep their current content, the error is shown and the
  // setup below still runs.
  try {
    dtInicio->setDate(config("dtInicio", QDate(mes.year(), mes.month(), 1)).toDate());
    dtFim->setDate(config("dtFim", QDate(mes.year(), mes.month(), mes.daysInMonth())).toDate());
    edCodigo->setText(config("codigo", QString()).toString());
    edEstabelecimento->setText(config("estabele", EstabelecimentoDoCNPJ()).toString());
    edLocal->setText(config("local", QString()).toString());
    cbOrigemCSTs->clear();
    cbOrigemCSTs->addItems({QStringLiteral("[0] Cadastro"), QStringLiteral("[1] Movimentação")});
    // The stored value is the combo index. Clamping keeps an out-of-range number usable: 7 selects
    // item 1, and text that is not a number reads as 0.
    cbOrigemCSTs->setCurrentIndex(qBound(0, config("OrigemCSTs", QStringLiteral("0")).toInt(), 1));
    cbNfEntrada->setChecked(config("nfEntrada", true).toBool());
    cbNfSaida->setChecked(config("nfSaida", true).toBool());
    cbCupomFiscal->setChecked(config("CupomFiscal", true).toBool());
    // Exportar looks at isChecked and not at visibility, so an option the current mode hides must
    // also be unticked here. The forced value is what the next export saves.
    cbIssEntrada->setChecked(config("issEntrada", true).toBool() && !fSNFE);
    cbIssSaida->setChecked(config("issSaida", true).toBool() && !fSNFE);
    cbCtc->setChecked(config("ctc", true).toBool() && !fSNFE && !fZODO);
    cbLmc->setChecked(config("LMC", true).toBool() && fSPST);
    cbIncluirXML->setChecked(config("IncluirXML", false).toBool());
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
  // Has to come after the configuration is loaded, since the inventory starts from the export
  // tab's end date, company code and folder.
  dtInventario->setDate(dtFim->date());
  edCodigoInventario->setText(edCodigo->text());
  edLocalArquivo->setText(edLocal->text());
  cbMotivo->setCurrentIndex(0);
  // These conditions must stay equal to the ones that force the boxes off above; otherwise a
  // hidden box could still be exported.
  cbIssEntrada->setVisible(!fSNFE);
  cbIssSaida->setVisible(!fSNFE);
  cbCtc->setVisible(!fSNFE && !fZODO);
  cbLmc->setVisible(fSPST);

  cbCSTCadastro->setChecked(true);
  lbCodigos->clear();
  // CRT 3 works with CST codes and the other regimes with CSOSN. btnIIVClick makes the same test
  // when it creates the file's records.
  const bool normal = Empresa.CRT == 3;
  lblCodigos->setText(normal ? QStringLiteral("CST") : QStringLiteral("CSOSN"));
  for (const QString& c : TCst::Icms(Empresa.CRT)) {
    auto* item = new QListWidgetItem(c, lbCodigos);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only once the item has a check state, so the flag alone is not enough.
    // With nothing ticked, the filter applies no code restriction.
    item->setCheckState(Qt::Unchecked);
  }
}

void TfrmFortes::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TfrmFortes::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  // The check lets the form close normally when it was opened without the MDI shell.
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}

void TfrmFortes::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The parent is a QMdiSubWindow only when the shell hosts the form; otherwise the cast gives
  // null and the window keeps its own size.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMaximized();
}

void TfrmFortes::btnLocalClick() {
  const QString pasta = EscolherPasta()(this);
  // On Windows a choice of C:\Fortes becomes C:/Fortes/. The final slash is there because file
  // names are appended directly to this text.
  if (!pasta.isEmpty()) edLocal->setText(QDir::fromNativeSeparators(pasta) + QLatin1Char('/'));
}

void TfrmFortes::btnLocalArquivoClick() {
  const QString pasta = EscolherPasta()(this);
  if (!pasta.isEmpty()) edLocalArquivo->setText(QDir::fromNativeSeparators(pasta) + QLatin1Char('/'));
}

// Clears the file list first, so a run that stops at a check or fails early does not leave the
// previous run's files in it. Exportar reports failure by throwing and this is where it is caught.
void TfrmFortes::BtnOkClick() {
  TCursorFortes cursor;
  fArquivos.clear();
  try {
    Exportar();
  } catch (const std::exception& e) {
    // Rolls back before the message appears, so no open transaction waits for the user to close
    // the dialog.
    fConexao.rollback();
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

// Runs in a fixed order: checks, accountant's e-mail, saving of choices, generation, month marks,
// delivery, commit. Each failed check tells the user, moves the focus and returns before anything
// is written.
void TfrmFortes::Exportar() {
  if (edCodigo->text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe o código da empresa."), windowTitle());
    edCodigo->setFocus();
    return;
  }
  QString pasta = edLocal->text().trimmed();
  if (!PastaValida(pasta)) {
    Mensagem(QStringLiteral("Selecione uma pasta de destino válida!"), windowTitle());
    btnLocal->setFocus();
    return;
  }
  // Only the local copy gains the separator; the configuration below stores the folder as typed.
  // Without it the archive name would run into the folder's name.
  if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('/');
  const QList<QCheckBox*> opcoes = {cbNfEntrada, cbNfSaida, cbCupomFiscal, cbIssEntrada, cbIssSaida, cbCtc, cbLmc};
  // The XML option is not counted, because it only adds to a delivery and selects no records by
  // itself.
  if (std::none_of(opcoes.begin(), opcoes.end(), [](QCheckBox* c) { return c->isChecked(); })) {
    Mensagem(QStringLiteral("Selecione pelo menos um arquivo para exportação"), windowTitle());
    cbNfEntrada->setFocus();
    return;
  }
  const auto pedir = [this](const QString& titulo, const QString& prompt, QString& valor) {
    return PedirTexto()(this, titulo, prompt, valor);
  };
  // A false result ends the run with no choice saved and no file generated.
  if (!ConferirEmailContador(windowTitle(), pedir, fConexao)) return;

  auto guardar = [this](const char* chave, const QVariant& valor) {
    SetConfig(kGrupoFortes, QLatin1String(chave), valor, false, fConexao);
  };
  // Saved before generation, so the choices survive a run that produces nothing. If something
  // throws later, the rollback in BtnOkClick drops whatever is still uncommitted.
  guardar("dtInicio", dtInicio->date());
  guardar("dtFim", dtFim->date());
  guardar("codigo", edCodigo->text().trimmed());
  guardar("estabele", edEstabelecimento->text().trimmed());
  guardar("local", edLocal->text().trimmed());
  guardar("OrigemCSTs", cbOrigemCSTs->currentIndex());
  guardar("nfEntrada", cbNfEntrada->isChecked());
  guardar("nfSaida", cbNfSaida->isChecked());
  guardar("CupomFiscal", cbCupomFiscal->isChecked());
  guardar("issEntrada", cbIssEntrada->isChecked());
  guardar("issSaida", cbIssSaida->isChecked());
  guardar("ctc", cbCtc->isChecked());
  guardar("LMC", cbLmc->isChecked());
  guardar("IncluirXML", cbIncluirXML->isChecked());

  // A blank field falls back to the CNPJ, where a number ending in 0001-95 gives 0001. The
  // configuration keeps the blank, not this substitute.
  const QString estabelecimento = edEstabelecimento->text().trimmed().isEmpty() ? EstabelecimentoDoCNPJ()
                                                                                : edEstabelecimento->text().trimmed();
  TFortes fortes(fConexao);
  fortes.NomeSistemaOrigem = NomePrograma();
  fortes.CodigoFortes = edCodigo->text().trimmed();
  fortes.Estabelecimento = estabelecimento;
  fortes.RazaoSocial = Empresa.RazaoSocial;
  fortes.DataInicio = dtInicio->date();
  fortes.DataFim = dtFim->date();
  fortes.GerarEntradas = cbNfEntrada->isChecked();
  fortes.GerarSaidasNF = cbNfSaida->isChecked();
  fortes.GerarCF = cbCupomFiscal->isChecked();
  fortes.GerarISSEntradas = cbIssEntrada->isChecked();
  fortes.GerarISSSaidas = cbIssSaida->isChecked();
  fortes.GerarCTCs = cbCtc->isChecked();
  fortes.GerarLMC = cbLmc->isChecked();
  fortes.SNFE = fSNFE;
  fortes.ZODO = fZODO;
  fortes.Comentario = QStringLiteral("Versão: ") + VersaoDoArquivo(QCoreApplication::applicationFilePath());
  // An empty result skips the month marks and the delivery, but the list of generated files is
  // still kept and the saved choices are committed.
  if (fortes.Salvar(pasta).isEmpty()) {
    fArquivos = fortes.ArqGerados();
    fConexao.commit();
    return;
  }
  fArquivos = fortes.ArqGerados();

  // Records the month in which the export was run, not the period exported: February exported on
  // 05/03/2024 stores 03/2024.
  const QString mes = Hoje()().toString(QStringLiteral("MM/yyyy"));
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("MesSPED"), mes, false, fConexao);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("mes_sped_gerado_automatico"), mes, false, fConexao);
  // The data module or its timer may not exist, so both are tested.
  if (DM1 && DM1->TimerSPED) DM1->TimerSPED->stop();

  TEntregaArquivos entrega;
  entrega.Arquivos = fortes.ArqGerados();
  // The archive is named after the end date: a period ending 29/02/2024 gives FORTES_02_2024.rar.
  entrega.NomeArquivo = pasta + QStringLiteral("FORTES_") + dtFim->date().toString(QStringLiteral("MM_yyyy")) +
                        QStringLiteral(".rar");
  entrega.Intervalo = 2;
  entrega.Inicio = dtInicio->date();
  entrega.Fim = dtFim->date();
  entrega.Competencia = dtFim->date().toString(QStringLiteral("MM/yyyy"));
  // Taken from the start date, unlike Competencia. For 01/01/2024 to 29/02/2024 this is 2024_01
  // while Competencia is 02/2024.
  entrega.CompetenciaAviso = dtInicio->date().toString(QStringLiteral("yyyy_MM"));
  entrega.IncluirXML = cbIncluirXML->isChecked();
  // A local copy lets the lambda below hold the connection handle by value, without depending on
  // this form.
  const QSqlDatabase conexao = fConexao;
  // The hook may be unset, and calling it then would throw; in that case PastasXML stays at its
  // default.
  if (PastasXMLEntrega())
    entrega.PastasXML = [conexao](const QDate& i, const QDate& f) { return PastasXMLEntrega()(conexao, i, f); };
  entrega.Conexao = fConexao;
  // Holds a reference to the local generator, so it may only be called while this method is still
  // running.
  entrega.Aviso = [&fortes] { fortes.EnvEmail(); };
  EntregarArquivos(entrega);
  // Reached only when delivery did not throw. Files already written to disk are not undone by a
  // rollback.
  fConexao.commit();
}

// Rebuilds the grid from the products with stock on the chosen date. The ticked codes act in one
// of two ways: against the product's own CST, which limits the products listed, or against the CST
// of each moved item, which limits the movements counted as stock.
void TfrmFortes::btnFiltrarClick() {
  TCursorFortes cursor;
  try {
    QStringList codigos;
    for (int i = 0; i < lbCodigos->count(); ++i)
      if (lbCodigos->item(i)->checkState() == Qt::Checked) codigos << CodigoEntreColchetes(lbCodigos->item(i)->text());
    const QDate dia = dtInventario->date();
    QVariantList valores;
    QString preco = QStringLiteral("p.valCompra AS Preco");
    // Adds the per-unit share of freight, other expenses and IPI: 10 + 5 + 15 over 10 units adds
    // 3,00. NULLIF turns a zero quantity into NULL, and COALESCE turns that, or a product with no
    // entry, into 0.
    if (cbPrecoCusto->isChecked())
      preco = QStringLiteral(
          "p.valCompra + COALESCE((SELECT (i.valFrete + i.valOutrasDespesas + i.vIPI) / NULLIF(i.qtde, 0) FROM itens i "
          "JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao WHERE i.idProduto = p.idProduto "
          "AND m.modoMov = 'E' AND m.stMov = 'E' GROUP BY i.idProduto), 0) AS Preco");
    QString filtroItens;
    if (!codigos.isEmpty() && !cbCSTCadastro->isChecked())
      filtroItens = QStringLiteral(" AND i.cstICMS ") + UBaseFortes::MarcadoresIn(codigos.size());
    // Stock is entries minus other movements up to the date, minus what compositions consumed: 10
    // in, 3 out and 2 in compositions leave 5. Items count when their CFOP is blank, unregistered
    // or registered with estoque = 0.
    QString sql = QStringLiteral("SELECT p.idProduto, p.nome, p.un, p.cstICMS, p.pICMS, ") + preco +
                  QStringLiteral(
                      ", COALESCE((SELECT SUM(IF(m.modoMov = 'E', i.qtde, -i.qtde)) FROM itens i "
                      "JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao LEFT JOIN cfops c ON c.codCfop = i.codCfop "
                      "WHERE i.idProduto = p.idProduto AND m.stMov = 'E' AND m.dtMovimentacao <= ? AND i.cancelado = 'N' "
                      "AND (i.codCfop IS NULL OR i.codCfop = '' OR c.codCfop IS NULL OR c.estoque = 0)") +
                  filtroItens +
                  QStringLiteral(
                      "), 0) - COALESCE((SELECT SUM(ic.qtde) FROM itens_composicao ic JOIN movimentacao mc "
                      "ON mc.idMovimentacao = ic.idMovimentacao WHERE ic.idProduto = p.idProduto "
                      "AND mc.dtMovimentacao <= ?), 0) AS estoqueCalc "
                      "FROM produtos AS p LEFT JOIN grupo_produtos AS g ON g.idgrupoProduto = p.idgrupoProduto");
    // Values bind by position, so they must follow the question marks in the text: date, item
    // codes if used, date again, product codes if used. The two code lists never occur together.
    valores << dia;
    if (!filtroItens.isEmpty())
      for (const QString& c : codigos) valores << c;
    valores << dia;
    if (!codigos.isEmpty() && cbCSTCadastro->isChecked()) {
      sql += QStringLiteral(" WHERE p.cstICMS ") + UBaseFortes::MarcadoresIn(codigos.size());
      for (const QString& c : codigos) valores << c;
    }
    // estoqueCalc is an alias of the select list, which WHERE cannot see, hence HAVING. Products
    // with zero or negative stock are left out.
    sql += QStringLiteral(" HAVING estoqueCalc > 0 ORDER BY p.idProduto");
    QSqlQuery q(fConexao);
    q.setForwardOnly(true);
    ExecutarSQLPreparado(q, sql, valores);

    fRecalculando = true;
    // Cleared only after the query succeeded, so a failing query leaves the previous rows in
    // place.
    grdInventario->setRowCount(0);
    auto texto = [](const QString& t, bool editavel) {
      auto* item = new QTableWidgetItem(t);
      if (!editavel) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      return item;
    };
    while (q.next()) {
      const int linha = grdInventario->rowCount();
      grdInventario->insertRow(linha);
      grdInventario->setItem(linha, colId, texto(q.value(0).toString(), false));
      grdInventario->setItem(linha, colNome, texto(q.value(1).toString().left(50), true));
      grdInventario->setItem(linha, colUnidade, texto(q.value(2).toString().left(5), true));
      grdInventario->setItem(linha, colCst, texto(q.value(3).toString().left(3), true));
      // The stock as stored (four decimals) is what the file and the base
      // are worked from; the grid shows it with two.
      {
        // Four decimals is the scale Currency holds: 3,14159 is kept as 3,1416 while the cell
        // shows 3.14.
        const double estoque = std::round(q.value(6).toDouble() * 10000.0) / 10000.0;
        QTableWidgetItem* e = texto(QString::number(estoque, 'f', 2), true);
        // EstoqueDaLinha reads this hidden value back, so the two-decimal display does not cost
        // precision.
        e->setData(Qt::UserRole, estoque);
        grdInventario->setItem(linha, colEstoque, e);
      }
      grdInventario->setItem(linha, colValorUn, texto(QString::number(q.value(5).toDouble(), 'f', 4), true));
      grdInventario->setItem(linha, colBase, texto(QString(), false));
      grdInventario->setItem(linha, colAliquota, texto(QString::number(q.value(4).toDouble(), 'f', 2), true));
      grdInventario->setItem(linha, colValor, texto(QString(), false));
    }
    // The flag must be down before this loop, because Recalcular leaves it false in any case. It
    // also refreshes the total, so the call after the loop matters when no row came back.
    fRecalculando = false;
    for (int i = 0; i < grdInventario->rowCount(); ++i) Recalcular(i);
    AtualizarTotal();
  } catch (const std::exception& e) {
    // Without this, an error halfway through the filling would leave later edits without
    // recalculation.
    fRecalculando = false;
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

double TfrmFortes::EstoqueDaLinha(int linha) const {
  const QTableWidgetItem* i = grdInventario->item(linha, colEstoque);
  if (!i) return 0.0;
  // The stored stock while the cell shows it; what the user typed otherwise.
  const QVariant guardado = i->data(Qt::UserRole);
  // Compares texts to tell whether the cell was edited. With 3,1416 stored, a cell showing 3.14
  // still yields 3,1416, even if 3.14 was retyped; typing 3.15 yields 3,15.
  if (guardado.isValid() && i->text() == QString::number(guardado.toDouble(), 'f', 2)) return guardado.toDouble();
  // Text that is not a number gives 0, which btnIIVClick refuses.
  return i->text().toDouble();
}

void TfrmFortes::Recalcular(int linha) {
  auto valor = [this, linha](int coluna) {
    const QTableWidgetItem* i = grdInventario->item(linha, coluna);
    return i ? i->text().toDouble() : 0.0;
  };
  // The base is rounded to the cent first and the ICMS is worked from that rounded base: 3,1416 ×
  // 10,0000 gives 31,42, and 18% of it, 5,6556, gives 5,66.
  const Currency base = CentavosDoProduto(MoedaDaGrade(EstoqueDaLinha(linha)), MoedaDaGrade(valor(colValorUn)));
  const Currency icms = CentavosDoProduto(base, MoedaDaGrade(valor(colAliquota)), 100);
  fRecalculando = true;
  if (auto* i = grdInventario->item(linha, colBase)) i->setText(base.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')));
  if (auto* i = grdInventario->item(linha, colValor)) i->setText(icms.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')));
  fRecalculando = false;
  AtualizarTotal();
}

// Adds the base column as displayed; the ICMS is not part of it. Converting the sum to money
// removes the tiny residue of adding doubles, such as 0.1 + 0.2.
void TfrmFortes::AtualizarTotal() {
  double total = 0;
  for (int i = 0; i < grdInventario->rowCount(); ++i)
    if (const QTableWidgetItem* b = grdInventario->item(i, colBase)) total += b->text().toDouble();
  lblTotal->setText(QStringLiteral("Total: ") + TCurrencyHelper::ToStrF(MoedaDaGrade(total), TFloatFormat::ffCurrency, 2));
}

// Writes the inventory from the grid alone, without querying again, so edits and deleted rows are
// respected. The result path is cleared first and stays empty if a check fails or an exception
// occurs.
void TfrmFortes::btnIIVClick() {
  fArquivoInventario.clear();
  QString pasta = edLocalArquivo->text().trimmed();
  if (!PastaValida(pasta)) {
    Mensagem(QStringLiteral("Selecione uma pasta de destino válida!"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    btnLocalArquivo->setFocus();
    return;
  }
  if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('/');
  if (grdInventario->rowCount() == 0) {
    Mensagem(QStringLiteral("Flitre os produtos que devem constar no inventário"), windowTitle());
    btnFiltrar->setFocus();
    return;
  }
  TCursorFortes cursor;
  try {
    const QString motivo = CodigoEntreColchetes(cbMotivo->currentText());
    // These are the keys Execute reads, so the next opening starts with the inventory's date as
    // the export's end date.
    SetConfig(kGrupoFortes, QStringLiteral("dtFim"), dtInventario->date(), false, fConexao);
    SetConfig(kGrupoFortes, QStringLiteral("codigo"), edCodigoInventario->text().trimmed(), false, fConexao);
    SetConfig(kGrupoFortes, QStringLiteral("local"), edLocalArquivo->text().trimmed(), false, fConexao);
    SetConfig(kGrupoFortes, QStringLiteral("motivo"), motivo, true, fConexao);

    const bool simples = Empresa.CRT != 3;
    TListaIIV lista;
    // Rows are checked as they are converted, and the first one without a positive price and stock
    // stops the run before any file is made.
    for (int i = 0; i < grdInventario->rowCount(); ++i) {
      auto texto = [this, i](int coluna) {
        const QTableWidgetItem* item = grdInventario->item(i, coluna);
        return item ? item->text() : QString();
      };
      const QString nome = texto(colNome);
      if (texto(colValorUn).toDouble() <= 0) {
        Mensagem(QStringLiteral("O valor unitário do produto ") + nome + QStringLiteral(" deve ser maior que zero."),
                 windowTitle(), MB::OK | MB::ICONERROR);
        grdInventario->setFocus();
        return;
      }
      if (EstoqueDaLinha(i) <= 0) {
        Mensagem(QStringLiteral("O estoque do produto ") + nome + QStringLiteral(" deve ser maior que zero."),
                 windowTitle(), MB::OK | MB::ICONERROR);
        grdInventario->setFocus();
        return;
      }
      auto dto = std::make_unique<TIivDto>(simples);
      const QString cst = texto(colCst).trimmed();
      dto->Estabelecimento = EstabelecimentoDoCNPJ();
      dto->Data = dtInventario->date();
      dto->Produto = texto(colId).toLongLong();
      // Uses the same four-decimal stock the base was worked from, so quantity, price and base
      // agree in the file even though the cell shows two decimals.
      dto->Quantidade = MoedaDaGrade(EstoqueDaLinha(i));
      dto->Unidade = texto(colUnidade);
      dto->ValorUnitario = MoedaDaGrade(texto(colValorUn).toDouble());
      dto->Motivo = motivo;
      // Splits the three-character code: "060" gives "0" and "60". The whole code also goes as a
      // number in CSOSN, so "102" arrives there as 102.
      dto->Csta = cst.left(1);
      dto->Cstb = cst.right(2);
      // Base, rate and ICMS are read from the cells and not worked again, so the file carries the
      // amounts seen on the screen.
      dto->BaseCalculoIcms = MoedaDaGrade(texto(colBase).toDouble());
      dto->AliquotaIcms = MoedaDaGrade(texto(colAliquota).toDouble());
      dto->ValorIcms = MoedaDaGrade(texto(colValor).toDouble());
      dto->CodSitTribCSOSN = 0;
      dto->CSOSN = cst.toInt();
      // The list takes ownership of the record; dto is empty after the move.
      lista.push_back(std::move(dto));
    }
    TEstoqueFortes estoque(fConexao);
    estoque.NomeSistemaOrigem = NomePrograma();
    estoque.CodigoFortes = edCodigoInventario->text().trimmed();
    // The inventory takes its establishment from the CNPJ and ignores the one typed on the export
    // tab.
    estoque.Estabelecimento = EstabelecimentoDoCNPJ();
    // The inventory is a single-day position, so the period starts and ends on its date.
    estoque.DataInicio = estoque.DataFim = dtInventario->date();
    estoque.Comentario = QStringLiteral("Sem comentarios.");
    estoque.PrecoCusto = cbPrecoCusto->isChecked();
    // Only a pointer is passed, so the list must outlive the generator. Being declared earlier, it
    // is destroyed later.
    estoque.SetListaIIV(&lista);
    fArquivoInventario = estoque.Salvar(pasta);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}
