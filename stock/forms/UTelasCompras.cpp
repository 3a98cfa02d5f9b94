/*
 * Turns grid and dialog input into calls on the purchase and transfer code, and shows a caught
 * failure as a message on the form. The purchase screen keeps its grid and fLinhas in step by row
 * index: a load fills both, an edit writes back into the vector, and generation reads the vector
 * and not the cells. The transfer list moves its query to the selected row, so its buttons act on
 * the query's current record. From there it opens the file dialog or the shared transfer form,
 * then runs its filter again to show what changed.
 */
#include "stock/forms/UTelasCompras.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/UMovimentoEstoque.h"
#include "stock/UTransferenciaLoja.h"
#include "voza/base/Exception.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

using TelasMovimento::AbrirFichaCompartilhada;
using TelasMovimento::AplicarFiltro;
using TelasMovimento::BarraPeriodo;
using TelasMovimento::Botao;
using TelasMovimento::ChaveAtual;
using TelasMovimento::DefinirLinha;
using TelasMovimento::Erro;
using TelasMovimento::Informacao;
using TelasMovimento::kRomaneio;
using TelasMovimento::MostrarRomaneio;
using TelasMovimento::NovaGrade;
using TelasMovimento::Pergunta;
using TelasMovimento::PreencherCombo;
using TelasMovimento::RelatorioRegistrado;
using TelasMovimento::TFiltroPeriodo;
using Compras::ProdutosAbaixoDoMinimo;
using Compras::SQLFornecedores;
using Compras::TLinhaGeracao;

namespace {

// Index, counted from 0, of the "Qtde" heading in the purchase grid. The load locks the columns
// below it, so a column added before it must move this number too.
constexpr int kColQtde = 6;

}  // namespace

// ---------------------------------------------------------------- generation

TfrmGeracaoCompras::TfrmGeracaoCompras(QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Geração de pedidos de Compras"));
  setProperty("GrupoAcesso", QStringLiteral("Compras"));
  auto* v = new QVBoxLayout(this);
  auto* h = new QHBoxLayout;
  cbSomenteMinimo = new QCheckBox(QStringLiteral("Somente produtos com Estoque igual ou menor ao Estoque Mínimo. "), this);
  cbSomenteMinimo->setChecked(true);
  edtMargem = new QLineEdit(QStringLiteral("0"), this);
  edtMargem->setProperty("NomeCampo", QStringLiteral("Margem"));
  EditEx::TornarNumerica(edtMargem, 2, 0, 999999);
  // Matches the checkbox, which starts checked: the margin can be typed only while products above
  // the minimum are let in.
  edtMargem->setEnabled(false);
  edtFornecedor = new QLineEdit(QStringLiteral("Todos"), this);
  edtFornecedor->setReadOnly(true);
  btnFornecedor = new QPushButton(QStringLiteral("..."), this);
  h->addWidget(cbSomenteMinimo);
  h->addWidget(new QLabel(QStringLiteral("Quantidade acima do Estoque Mínimo.:"), this));
  h->addWidget(edtMargem);
  h->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this));
  h->addWidget(edtFornecedor);
  h->addWidget(btnFornecedor);
  v->addLayout(h);
  Grade = NovaGrade(this, {QStringLiteral("Cód. Produto"), QStringLiteral("Nome"), QStringLiteral("Estoque"),
                           QStringLiteral("Estoq. Mín"), QStringLiteral("Fornecedor"), QStringLiteral("Val. Un"),
                           QStringLiteral("Qtde")});
  // With these triggers a single click or a key opens a cell. The item flags set in Carregar are
  // what keep the other columns read-only.
  Grade->setEditTriggers(QAbstractItemView::AllEditTriggers);
  Grade->setSelectionBehavior(QAbstractItemView::SelectItems);
  // The quantity is typed by the rule of the number boxes, up to what an order's line holds.
  // Each cell's box is watched for the same bound and for a reader's burst.
  EditEx::TornarColunaNumerica(Grade, kColQtde, 3, 0, LimiteQuantidade::Compra().Qtde.ToDouble(), {}, {},
                               [](QLineEdit* caixa) { TCaixaQuantidade::Vigiar(caixa, LimiteQuantidade::Compra().Qtde); });
  v->addWidget(Grade, 1);
  auto* b = new QHBoxLayout;
  b->addStretch();
  btnGerar = Botao(this, b, "btnGerar", "Gerar");
  btnCancelar = Botao(this, b, "btnCancelar", "Cancelar");
  v->addLayout(b);
  // clicked comes from a user's click and not from setChecked, so setting the box in code neither
  // unlocks the margin nor reloads the grid.
  connect(cbSomenteMinimo, &QCheckBox::clicked, this, [this] {
    edtMargem->setEnabled(!cbSomenteMinimo->isChecked());
    Carregar();
  });
  // Fires on Enter or when the box loses focus, not on each key, so a half-typed margin starts no
  // query. The reload replaces fLinhas and puts the quantity column back to "0".
  connect(edtMargem, &QLineEdit::editingFinished, this, [this] { Carregar(); });
  connect(btnFornecedor, &QPushButton::clicked, this, [this] { btnFornecedorClick(); });
  connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
  connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
  connect(Grade, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    // Filling the grid raises this signal as well, and fCarregando keeps those writes from being
    // taken for typed quantities. The row test protects the index into fLinhas.
    if (fCarregando || i->column() != kColQtde || i->row() >= int(fLinhas.size())) return;
    // Read as typed ("1.000" is a thousand); no number is no quantity.
    const Currency q = TStrHelper::ToCurrencyDef(i->text());
    TLinhaGeracao& l = fLinhas[size_t(i->row())];
    // More than an order's line holds: refused, the cell shows the quantity kept.
    const QString recusa = LimiteQuantidade::Motivo(LimiteQuantidade::Compra(), q, l.ValUn);
    if (!recusa.isEmpty()) {
      Informacao(this, recusa);
      // setText raises itemChanged again. Without the flag, putting the kept quantity back would
      // be handled as a new entry.
      fCarregando = true;
      i->setText(l.QtdeCompra.ToString(3));
      fCarregando = false;
      return;
    }
    // Zero, negative or unreadable text is stored as zero. The cell keeps the text as typed; only
    // the stored value is rounded to three decimals.
    l.QtdeCompra = q > Currency() ? q.RoundHalfAway(3) : Currency();
  });
}

// The constructor runs no query; the first load waits until the form is shown.
void TfrmGeracaoCompras::FormShow() { Carregar(); }

// Reloads the lines under the current checkbox, margin and supplier, then rebuilds the grid with
// line n of fLinhas on row n. The change handler depends on that order, so the grid must not be
// sorted or have rows removed on its own.
void TfrmGeracaoCompras::Carregar() {
  try {
    // If the query throws, the assignment does not happen: fLinhas and the grid both keep the
    // previous load and still match.
    fLinhas = ProdutosAbaixoDoMinimo(fConexao, cbSomenteMinimo->isChecked(), edtMargem->text(), fFornecedor);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
    return;
  }
  // Stays set until the last row is in place, since both the cell writes and the setFlags calls
  // below raise itemChanged.
  fCarregando = true;
  Grade->setRowCount(0);
  int r = 0;
  for (const TLinhaGeracao& l : fLinhas) {
    DefinirLinha(Grade, r, {QString::number(l.IdProduto), l.Nome, l.Estoque.ToString(3), l.EstoqueMin.ToString(3),
                            l.RazaoSocial, l.ValUn.ToString(2), QStringLiteral("0")});
    for (int c = 0; c < kColQtde; ++c) Grade->item(r, c)->setFlags(Grade->item(r, c)->flags() & ~Qt::ItemIsEditable);
    ++r;
  }
  fCarregando = false;
}

// Common end of the supplier choice, usable without the dialog. The id must be stored before
// Carregar, which passes it to the query.
void TfrmGeracaoCompras::SetFornecedor(int id, const QString& nome) {
  fFornecedor = id;
  edtFornecedor->setText(nome);
  Carregar();
}

void TfrmGeracaoCompras::btnFornecedorClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Fornecedores"));
  lst.zrqAuxiliar->SetSQL(SQLFornecedores());
  lst.Open();
  // The dialog can be accepted with an empty list, and then there is no record to read, so the
  // current supplier stays.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return;
  // Column 0 of the supplier query is taken as the id and column 2 as the name. A change to the
  // column order of SQLFornecedores has to be followed here.
  SetFornecedor(lst.zrqAuxiliar->Fields(0).AsInteger(), lst.zrqAuxiliar->Fields(2).AsString());
}

void TfrmGeracaoCompras::btnGerarClick() {
  const QString nenhum = QStringLiteral("Nenhum pedido de Compra gerado!");
  // With no lines the question is skipped by the short circuit. An empty grid and a "no" end in
  // the same message, and the form stays open.
  if (fLinhas.empty() || !Pergunta(this, QStringLiteral("Deseja Gerar os Pedidos de Compras?"))) {
    Informacao(this, nenhum);
    return;
  }
  // Tested after the question and before anything is written; when it gives false, nothing is
  // generated and the typed quantities remain.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  int n = 0;
  try {
    n = GerarPedidos(fConexao, fLinhas);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
    return;
  }
  // The form closes only when orders were made. A count of zero, as when every quantity is still
  // zero, leaves it open so that quantities can be typed and the button pressed again.
  if (n > 0) {
    Informacao(this, QStringLiteral("Pedidos de compras gerados com sucesso!"));
    close();
  } else {
    Informacao(this, nenhum);
  }
}

// ---------------------------------------------------------------- transfer file

TfrmImportTransferencia::TfrmImportTransferencia(QWidget* parent, QSqlDatabase conexao, bool entrada,
                                                 std::int64_t idMovimentacao, const TEmpresa& empresa)
    : QDialog(parent), fConexao(conexao), fEntrada(entrada), fIdMovimentacao(idMovimentacao), fEmpresa(empresa) {
  setWindowTitle(entrada ? QStringLiteral("Importação do Arquivo de Transferência")
                         : QStringLiteral("Exportação do Arquivo de Transferência"));
  auto* f = new QFormLayout(this);
  auto* c = new QHBoxLayout;
  edtCaminho = new QLineEdit(this);
  btnProcurar = new QPushButton(QStringLiteral("..."), this);
  c->addWidget(edtCaminho);
  c->addWidget(btnProcurar);
  lblCaminho = new QLabel(entrada ? QStringLiteral("Arquivo") : QStringLiteral("Pasta"), this);
  f->addRow(lblCaminho, c);
  cbNatureza = new QComboBox(this);
  cbEstoque = new QComboBox(this);
  lblNatureza = new QLabel(QStringLiteral("Natureza de Operação"), this);
  lblEstoque = new QLabel(QStringLiteral("Local do Estoque"), this);
  f->addRow(lblNatureza, cbNatureza);
  f->addRow(lblEstoque, cbEstoque);
  // The labels are hidden along with their combos, because an export has no use for either choice
  // and a lone label would stay on the form.
  for (QWidget* w : std::initializer_list<QWidget*>{lblNatureza, cbNatureza, lblEstoque, cbEstoque}) w->setVisible(entrada);
  auto* b = new QHBoxLayout;
  BtnOk = new QPushButton(entrada ? QStringLiteral("Importar") : QStringLiteral("Exportar"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  b->addWidget(BtnOk);
  b->addWidget(cancelar);
  f->addRow(b);
  // Caught here so that a failed read still gives a constructed dialog. The stock list is read
  // first, so if that read throws the operation combo is left unfilled too.
  try {
    PreencherCombo(cbEstoque, MovimentoEstoque::ListaEstoquesAtivos(conexao), 0);
    PreencherCombo(cbNatureza, MovimentoEstoque::ListaNaturezas(conexao, QStringLiteral("E")), 0);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  // Gives a file for an import and a folder ending in "/" for an export: "/dados" becomes
  // "/dados/". A cancelled folder choice returns empty with no slash added, which the button below
  // relies on to keep the path already there.
  EscolherCaminho = [this](bool arquivo) {
    if (arquivo) return QFileDialog::getOpenFileName(this, windowTitle());
    const QString p = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione a pasta do arquivo de transferência para importar."));
    return p.isEmpty() ? p : p + QLatin1Char('/');
  };
  connect(btnProcurar, &QPushButton::clicked, this, [this] {
    // The function is looked up at each click, so one assigned after construction is the one used.
    const QString p = EscolherCaminho(fEntrada);
    if (!p.isEmpty()) edtCaminho->setText(p);
  });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Checks the path, then the connection, and only then imports or exports. An exception is shown
// and the dialog stays open with its fields as they were, so another path can be tried.
void TfrmImportTransferencia::BtnOkClick() {
  const QString caminho = edtCaminho->text().trimmed();
  if (caminho.isEmpty()) {
    Erro(this, fEntrada ? QStringLiteral("Selecione o Arquivo de Importação.") : QStringLiteral("Selecione um Destino."));
    return;
  }
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  TTransferenciaEntreLojas t;
  t.Conector = fConexao;
  t.Emitente = fEmpresa;
  try {
    // An import takes the operation and stock codes from the combo texts, where "[21]  DEVOLUCAO"
    // carries code 21. An export uses the movement id given to the constructor and does not read
    // the combos.
    if (fEntrada)
      t.Receber(caminho, QString::number(MovimentoEstoque::CodigoDoItem(cbNatureza->currentText())),
                QString::number(MovimentoEstoque::CodigoDoItem(cbEstoque->currentText())));
    else
      t.Enviar(QString::number(fIdMovimentacao), caminho);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
}

// ---------------------------------------------------------------- store transfers

TlstTransferenciaLoja::TlstTransferenciaLoja(QSqlDatabase conexao, const QString& modoMov, TQuery* cabecalhos)
    : fConexao(conexao), fModo(modoMov == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("S")),
      fCabecalhos(cabecalhos) {
  // fModo has been reduced to "E" or "S" in the initialiser list: whatever is not exactly "E"
  // counts as outgoing. Later tests on fModo need only these two values.
  const bool entrada = fModo == QLatin1String("E");
  setWindowTitle(entrada ? QStringLiteral("Lista de Transferência de Estoque entre Lojas - Entradas")
                         : QStringLiteral("Lista de Transferência de Estoque entre Lojas - Saídas"));
  setProperty("GrupoAcesso", QStringLiteral("Transferência Entre Lojas"));
  zqTransferenciaLoja = new TQuery(this);
  zqTransferenciaLoja->SetConnection(conexao);
  zqTransferenciaLoja->SetSQL(SQLTransferenciasLoja());
  auto* v = new QVBoxLayout(this);
  // The callback leads to Filtrar, which dereferences the two dates and the situation combo. It
  // must not run before the three assignments that follow.
  const TFiltroPeriodo filtro = BarraPeriodo(
      this, v,
      {QStringLiteral("Todos"), QStringLiteral("[M] Montando"), QStringLiteral("[E] Emitida"), QStringLiteral("[C] Cancelada")},
      0, [this] { Filtrar(); });
  dtpInicio = filtro.Inicio;
  dtpFim = filtro.Fim;
  cbSituacao = filtro.Situacao;
  Grade = new QTableView(this);
  // The model has to be set before the currentRowChanged connection further down: setModel gives
  // the view a new selection model, and a connection made earlier would stay on the old one.
  Grade->setModel(new TQueryModel(zqTransferenciaLoja, Grade));
  Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(Grade, 1);
  auto* b = new QHBoxLayout;
  BtnPrint = Botao(this, b, "BtnPrint", "Imprimir");
  btnImport = Botao(this, b, "btnImport", entrada ? "Importar" : "Exportar");
  b->addStretch();
  BtnAdd = Botao(this, b, "BtnAdd", "Adicionar");
  BtnEdit = Botao(this, b, "BtnEdit", "Editar");
  // Without the shared header query there is nothing for the transfer form to edit, so the list
  // can only be viewed, printed and used for files.
  BtnAdd->setEnabled(fCabecalhos != nullptr);
  BtnEdit->setEnabled(fCabecalhos != nullptr);
  connect(BtnAdd, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Abrir(true); }); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Abrir(false); }); });
  // A double click does not pass through the button, so its enabled state is tested here to keep
  // both routes under the same rule.
  connect(Grade, &QAbstractItemView::doubleClicked, this, [this] {
    if (BtnEdit->isEnabled()) FormBase::Protegido([this] { Abrir(false); });
  });
  QPushButton* sair = Botao(this, b, "BtnOk", "Sair");
  v->addLayout(b);
  connect(BtnPrint, &QPushButton::clicked, this, [this] {
    if (Atual() > 0) MostrarRomaneio(Atual(), fModo);
  });
  connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
  connect(sair, &QPushButton::clicked, this, &QWidget::close);
  // View rows count from 0 and records from 1, so row 0 selects record 1. Atual reads the query's
  // current record; without this step the buttons would act on a row other than the highlighted
  // one. An invalid index means no row is current, and the record is left alone.
  connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) zqTransferenciaLoja->SetRecNo(i.row() + 1);
  });
  ExecutarDialogo = [](TfrmImportTransferencia& d) { d.exec(); };
}

// Runs the first filter, once the constructor has made all the controls that it reads.
void TlstTransferenciaLoja::FormCreate() {
  BtnPrint->setEnabled(RelatorioRegistrado(kRomaneio));
  Filtrar();
}

// The situation goes in as the code between brackets, so "[E] Emitida" filters by E, while the
// direction comes from fModo and cannot be changed on the screen.
void TlstTransferenciaLoja::Filtrar() {
  AplicarFiltro(this, zqTransferenciaLoja,
                FiltroTransferenciasLoja(fModo, dtpInicio->date(), dtpFim->date(),
                                         CodigoEntreColchetes(cbSituacao->currentText())));
}

// The callers take 0 to mean that there is no current transfer.
std::int64_t TlstTransferenciaLoja::Atual() const { return ChaveAtual(zqTransferenciaLoja, QStringLiteral("ID")); }

void TlstTransferenciaLoja::btnImportClick() {
  const bool entrada = fModo == QLatin1String("E");
  // An export needs a chosen transfer. An import does not, and the id passed along in that case is
  // not used by the dialog.
  if (!entrada && Atual() == 0) return;
  TfrmImportTransferencia d(this, fConexao, entrada, Atual(), Empresa);
  if (ExecutarDialogo) ExecutarDialogo(d);
  // Done whatever the outcome of the dialog, since its result is not reported back and an import
  // may have added a transfer.
  Filtrar();
}

// Id 0 stands for a new transfer, so an edit that finds 0 stops with a message instead of opening
// the form as if on a new one. The callback refreshes the list after the form.
void TlstTransferenciaLoja::Abrir(bool novo) {
  // Repeats the condition of the buttons because this method is public and can be called without
  // them.
  if (!fCabecalhos) return;
  const std::int64_t id = novo ? 0 : Atual();
  if (!novo && id == 0) return Erro(this, QStringLiteral("Não existe registro para exibir."));
  AbrirFichaCompartilhada(this, fCabecalhos, TransferenciaLoja::FiltroTransferencia(id), novo,
                          QStringLiteral("TfmdTransferenciaLoja"), [this] { Filtrar(); });
}

void TlstTransferenciaLoja::AoFechar() { zqTransferenciaLoja->Close(); }
