/*
 * Lets the user maintain the stock locations and move products from one location to another. The
 * list hands the id under its cursor to the transfer window, whose Execute makes it the fixed
 * origin and fills the combos. Each line is edited on a copy in its own form, which picks the
 * product through the stock resolver, and AbrirLinha stores the copy only when that form is
 * confirmed. The lines live in fTransferencia and the grid just mirrors them. Saving runs in a
 * fixed order: read the combos, validate, offer the receipt, write, close.
 */
#include "stock/forms/UfrmTransferenciaEstoque.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "registers/uDtoPreco.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UMDI.h"
#include "stock/forms/UTelasComum.h"
#include "stock/uEstoque.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

using TelasMovimento::BarraSalvarCancelar;
using TelasMovimento::DefinirLinha;
using TelasMovimento::Erro;
using TelasMovimento::ImprimirComprovante;
using TelasMovimento::NovaGrade;
using TelasMovimento::PreencherCombo;

// ---------------------------------------------------------------- locations

TlstEstoques::TlstEstoques(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Locais de Estocagem"));
  setProperty("GrupoAcesso", QStringLiteral("Locais de Estocagem"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchEstoque");
  BitBtn1 = FormBase::NovoBotao(lcBotoes, QStringLiteral("BitBtn1"), QStringLiteral("Tranferência"), QString());
  // Index 0 puts the button ahead of those the bar already holds. With another kind of layout it
  // would exist but not be placed.
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(0, BitBtn1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TlstEstoques::FormShow() {
  // The query is opened before the base class shows the list; one that is already open keeps its
  // rows and cursor.
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstEstoques::BitBtn1Click() {
  // An empty list has no current location to transfer from, and without the main window there is
  // nothing to create the form.
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->RecordCount() == 0 || !MDIGlobal) return;
  const int id = ZQMestre->FieldByName(QStringLiteral("idEstoque")).AsInteger();
  MDIGlobal->CriaForm(QStringLiteral("TfrmTransferenciaEstoque"));
  if (auto* t = qobject_cast<TfrmTransferenciaEstoque*>(MDIGlobal->FormCriado())) {
    // The id must be set before Execute, which uses it to select the origin.
    t->idEstoque = id;
    t->Execute();
  }
}

TfchEstoque::TfchEstoque(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha do Local de Estocagem"));
  setProperty("GrupoAcesso", QStringLiteral("Locais de Estocagem"));
  SetDataSource(fonte, QStringLiteral("idEstoque"));
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"));
  rgStatus = new QGroupBox(QStringLiteral("Status"), lgGeral);
  rgStatus->setObjectName(QStringLiteral("rgStatus"));
  auto* g = new QGridLayout(rgStatus);
  rbAtivo = new QRadioButton(QStringLiteral("Ativo"), rgStatus);
  rbInativo = new QRadioButton(QStringLiteral("Inativo"), rgStatus);
  g->addWidget(rbAtivo, 0, 0);
  g->addWidget(rbInativo, 0, 1);
  // The group takes a new row below the existing fields, from column 1 to the right edge (a span
  // of -1).
  if (auto* geral = qobject_cast<QGridLayout*>(lgGeral->layout())) geral->addWidget(rgStatus, geral->rowCount(), 0, 1, -1);
}

void TfchEstoque::FormShow() {
  TfchBase::FormShow();
  // Without a query the status is empty, which leaves both buttons unchecked.
  const QString st = ZQMestre ? ZQMestre->FieldByName(QStringLiteral("status")).AsString() : QString();
  // Neither button is checked for a value of neither kind.
  rbAtivo->setAutoExclusive(false);
  rbInativo->setAutoExclusive(false);
  // Qt does not let setChecked(false) clear the checked button of an exclusive group. With
  // exclusion left on, a record without a valid status would keep the mark of the record shown
  // before it.
  rbAtivo->setChecked(st == QLatin1String("A"));
  rbInativo->setChecked(st == QLatin1String("I"));
  // Exclusion returns once both marks are set, so that a click on one button clears the other
  // again.
  rbAtivo->setAutoExclusive(true);
  rbInativo->setAutoExclusive(true);
}

void TfchEstoque::BtnOkClick(QObject* Sender) {
  // Taking the focus away from the edit ends the typing there before Gravar runs and the
  // description is read back from the field.
  BtnOk->setFocus();
  Campos->Gravar();
  if (ZQMestre) {
    TField& d = ZQMestre->FieldByName(QStringLiteral("descricao"));
    // Trimming serves this test only: a description of blanks alone is refused, while blanks
    // around a real one are stored as typed.
    if (d.AsString().trimmed().isEmpty()) {
      Erro(this, QStringLiteral("Informe a descrição do local de estocagem."));
      dbeDescricao->setFocus();
      return;
    }
    // Compared first, so a description already in capitals is not assigned again.
    if (d.AsString() != d.AsString().toUpper()) d.SetAsString(d.AsString().toUpper());
    // With neither button checked the stored status stays as it was.
    if (rbAtivo->isChecked() || rbInativo->isChecked())
      ZQMestre->FieldByName(QStringLiteral("status")).SetAsString(rbAtivo->isChecked() ? QStringLiteral("A")
                                                                                       : QStringLiteral("I"));
  }
  TfchBase::BtnOkClick(Sender);
}

// ---------------------------------------------------------------- line form

TfchTransferenciaEstoque::TfchTransferenciaEstoque(QWidget* parent, QSqlDatabase conexao,
                                                   const TTransferenciaEstoque& transferencia, int indice)
    : QDialog(parent), fConexao(conexao), fTransferencia(transferencia), fIndice(indice) {
  setWindowTitle(QStringLiteral("Ficha Transferência de Estoque "));
  // Linha is a copy, so edits do not reach the transfer until AbrirLinha takes them back. An index
  // outside the list, such as the -1 of a new line, leaves it with its default values.
  if (indice >= 0 && indice < int(transferencia.Linhas.size())) Linha = transferencia.Linhas[size_t(indice)];
  auto* f = new QFormLayout(this);
  auto* produto = new QHBoxLayout;
  edtProduto = new QLineEdit(this);
  edtProduto->setReadOnly(true);
  Button1 = new QPushButton(QStringLiteral("..."), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  produto->addWidget(edtProduto);
  produto->addWidget(Button1);
  f->addRow(QStringLiteral("Produto"), produto);
  fDados = new QLabel(this);
  f->addRow(fDados);
  edtQtde = new QLineEdit(this);
  edtQtde->setObjectName(QStringLiteral("edtQtde"));
  edtQtde->setProperty("NomeCampo", QStringLiteral("Qtd. Tranf."));
  EditEx::TornarNumerica(edtQtde, 3, 0, 999999999);
  f->addRow(QStringLiteral("Qtd. Tranf."), edtQtde);
  BtnOk = BarraSalvarCancelar(this, f);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  Mostrar();
  if (Linha.IdProduto == 0)
    Button1->setFocus();
  else
    edtQtde->setFocus();
}

void TfchTransferenciaEstoque::Mostrar() {
  using ComprovanteEstoque::Numero;
  // Product id 0 means no product chosen yet; the product and quantity boxes then stay blank
  // instead of showing zeros.
  edtProduto->setText(Linha.IdProduto ? QString::number(Linha.IdProduto) + QStringLiteral(" - ") + Linha.Nome : QString());
  fDados->setText(QStringLiteral("UN: ") + Linha.Un + QStringLiteral("   Estoq. Origem: ") +
                  ComprovanteEstoque::Quantidade(Linha.EstoqueOrigem) + QStringLiteral("   Val. Compra: ") +
                  Numero(Linha.ValCompra) + QStringLiteral("   Val. Venda: ") + Numero(Linha.ValVenda));
  edtQtde->setText(Linha.IdProduto ? ComprovanteEstoque::Quantidade(Linha.Quantidade) : QString());
}

void TfchTransferenciaEstoque::Button1Click() {
  TEstoque* e = TEstoque::GetInstance(this, fConexao);
  e->TipoVenda = TTipoVenda::tvNFe;
  // Fixing the location makes the stock returned below that of the origin. It is set on every
  // click because GetInstance starts the resolver's choices afresh.
  e->IdTabelaEstoque = idEstoque;
  e->IdTabelaPreco = 0;
  e->ExibirFracionados = true;
  e->ExibirRestaurante = true;
  std::unique_ptr<TProdutoDto> p = e->GetSaida(QString());
  // A lookup that ends without a product returns ID 0, and the line keeps what it held.
  if (!p || p->ID == 0) return;
  Linha.IdProduto = p->ID;
  Linha.Nome = p->nome;
  Linha.ValCompra = p->valorCompra;
  Linha.Un = p->un;
  const TPrecoDto* preco = p->GetValorVenda(Currency());
  // A product without a price entry gets a sale value of zero.
  Linha.ValVenda = preco ? preco->Valor() : Currency();
  Linha.EstoqueOrigem = p->Estoque();
  // Choosing a product sets the quantity back to 1, even when it replaces the product of an
  // existing line.
  Linha.Quantidade = Currency::FromString(QStringLiteral("1"));
  Mostrar();
  edtQtde->setFocus();
  edtQtde->selectAll();
}

void TfchTransferenciaEstoque::BtnOkClick() {
  if (Linha.IdProduto == 0) return;
  // The typed quantity goes into the form's own copy before the check, so a refused value does not
  // touch the transfer.
  Linha.Quantidade = TStrHelper::ToCurrencyDef(edtQtde->text());
  switch (fTransferencia.VerificarLinha(Linha, fIndice)) {
    // A zero quantity keeps the form open without a message; only the Ok case closes it as
    // accepted.
    case TTransferenciaEstoque::TVerificacao::QuantidadeZero: return;
    case TTransferenciaEstoque::TVerificacao::ExcedeOrigem:
      Erro(this, TTransferenciaEstoque::MensagemExcede());
      return;
    case TTransferenciaEstoque::TVerificacao::Ok: accept();
  }
}

// ---------------------------------------------------------------- transfer

TfrmTransferenciaEstoque::TfrmTransferenciaEstoque(QSqlDatabase conexao)
    : fConexao(conexao), fTransferencia(conexao) {
  setWindowTitle(QStringLiteral("Transferência de Estoque"));
  setProperty("GrupoAcesso", QStringLiteral("Locais de Estocagem"));
  auto* v = new QVBoxLayout(this);
  auto* cab = new QFormLayout;
  auto combo = [this](const char* nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  cbEstoqueOrigem = combo("cbEstoqueOrigem");
  cbNatOrigem = combo("cbNatOrigem");
  cbEstoqueDestino = combo("cbEstoqueDestino");
  cbNatDestino = combo("cbNatDestino");
  cab->addRow(QStringLiteral("Estoque de Origem"), cbEstoqueOrigem);
  cab->addRow(QStringLiteral("Natureza de Operação (Origem)"), cbNatOrigem);
  cab->addRow(QStringLiteral("Estoque de Destino"), cbEstoqueDestino);
  cab->addRow(QStringLiteral("Natureza de Operação (Destino)"), cbNatDestino);
  v->addLayout(cab);
  Grade = NovaGrade(this, {QStringLiteral("Cód. Produto"), QStringLiteral("Produto"), QStringLiteral("UN"),
                           QStringLiteral("Val. Compra"), QStringLiteral("Estoq. Origem"), QStringLiteral("Qtd. Tranf.")});
  v->addWidget(Grade);
  auto* b = new QHBoxLayout;
  auto botao = [this, b](const char* nome, const char* texto) {
    QPushButton* p = FormBase::NovoBotao(this, QString::fromLatin1(nome), QString::fromUtf8(texto), QString());
    b->addWidget(p);
    return p;
  };
  BitBtn1 = botao("BitBtn1", "Adicionar");
  BitBtn3 = botao("BitBtn3", "Editar");
  BitBtn2 = botao("BitBtn2", "Remover");
  b->addStretch();
  BtnOk = botao("BtnOk", "Gravar");
  BtnCancel = botao("BtnCancel", "Cancelar");
  v->addLayout(b);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QWidget::close);
  // The default runs the line form modally. A replacement may fill the form's Linha itself and
  // return true to have it stored.
  ExecutarFicha = [](TfchTransferenciaEstoque& f) { return f.exec() == QDialog::Accepted; };
}

void TfrmTransferenciaEstoque::Execute() {
  // Each opening starts with no lines, since the stock figures they carry belong to one origin.
  fTransferencia.Linhas.clear();
  MostrarLinhas();
  try {
    const QStringList estoques = MovimentoEstoque::ListaEstoquesAtivos(fConexao);
    PreencherCombo(cbEstoqueOrigem, estoques, IndiceDoCodigo(estoques, QString::number(idEstoque), -1, false));
    // The origin is locked because every line's available stock was read at that location.
    cbEstoqueOrigem->setEnabled(false);
    // Goods leave the origin and enter the destination, hence natures of kind S here and E below.
    // The first nature of each is preselected, but the destination is left for the user to choose.
    PreencherCombo(cbNatOrigem, MovimentoEstoque::ListaNaturezas(fConexao, QStringLiteral("S")), 0);
    PreencherCombo(cbEstoqueDestino, estoques, -1);
    PreencherCombo(cbNatDestino, MovimentoEstoque::ListaNaturezas(fConexao, QStringLiteral("E")), 0);
  } catch (const std::exception& e) {
    // A failure stops the filling midway: combos already filled keep their items and the later
    // ones are left untouched.
    Erro(this, MensagemDe(e));
  }
}

void TfrmTransferenciaEstoque::MostrarLinhas() {
  using ComprovanteEstoque::Numero;
  using ComprovanteEstoque::Quantidade;
  // The grid is rebuilt in the order of Linhas, so row i is always Linhas[i]; editing and removing
  // by row depend on this.
  Grade->setRowCount(0);
  int i = 0;
  for (const TLinhaTransferencia& l : fTransferencia.Linhas)
    DefinirLinha(Grade, i++, {QString::number(l.IdProduto), l.Nome, l.Un, Numero(l.ValCompra),
                              Quantidade(l.EstoqueOrigem), Quantidade(l.Quantidade)});
}

void TfrmTransferenciaEstoque::AbrirLinha(int indice) {
  TfchTransferenciaEstoque f(this, fConexao, fTransferencia, indice);
  // The form needs the origin's code before it runs, because its product lookup is bound to that
  // location.
  f.idEstoque = MovimentoEstoque::CodigoDoItem(cbEstoqueOrigem->currentText());
  if (!ExecutarFicha || !ExecutarFicha(f)) return;
  // A negative index appends the line; any other replaces the one that was opened.
  if (indice < 0)
    fTransferencia.Linhas.push_back(f.Linha);
  else
    fTransferencia.Linhas[size_t(indice)] = f.Linha;
  MostrarLinhas();
}

void TfrmTransferenciaEstoque::BitBtn1Click() { AbrirLinha(-1); }

void TfrmTransferenciaEstoque::BitBtn3Click() {
  if (fTransferencia.Linhas.empty()) return;
  // currentRow() is -1 when no cell is current, and max turns that into 0, so the first line is
  // opened.
  AbrirLinha(std::max(0, Grade->currentRow()));
}

void TfrmTransferenciaEstoque::BitBtn2Click() {
  // With no lines, index 0 would point at end(), which erase must not be given.
  if (fTransferencia.Linhas.empty()) return;
  const int i = std::max(0, Grade->currentRow());
  fTransferencia.Linhas.erase(fTransferencia.Linhas.begin() + i);
  MostrarLinhas();
}

void TfrmTransferenciaEstoque::LerCombos() {
  // A combo without a selection is handed over as an empty text.
  fTransferencia.EstoqueOrigem = cbEstoqueOrigem->currentIndex() >= 0 ? cbEstoqueOrigem->currentText() : QString();
  fTransferencia.EstoqueDestino = cbEstoqueDestino->currentIndex() >= 0 ? cbEstoqueDestino->currentText() : QString();
  fTransferencia.NaturezaOrigem = cbNatOrigem->currentIndex() >= 0 ? cbNatOrigem->currentText() : QString();
  fTransferencia.NaturezaDestino = cbNatDestino->currentIndex() >= 0 ? cbNatDestino->currentText() : QString();
}

void TfrmTransferenciaEstoque::BtnOkClick() {
  if (fTransferencia.Linhas.empty()) return;
  // The combos must be read first: validation, receipt and recording all work on fTransferencia,
  // not on the widgets.
  LerCombos();
  // Every refusal comes before the receipt is printed.
  const QString recusa = fTransferencia.Validar();
  if (!recusa.isEmpty()) {
    Erro(this, recusa);
    return;
  }
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // Answering no skips only the printing; the transfer is recorded either way.
  if (Mensagem(QStringLiteral("Deseja Imprimir o Comprovante?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES)
    ImprimirComprovante(this, fTransferencia.Comprovante(QDate::currentDate()));
  try {
    fTransferencia.Gravar();
  } catch (const std::exception& e) {
    // When recording fails the window stays open with its lines, so the user can try again without
    // retyping them.
    Erro(this, MensagemDe(e));
    return;
  }
  close();
}

// Only the lines are dropped here; the grid is emptied by the next Execute.
void TfrmTransferenciaEstoque::AoFechar() { fTransferencia.Linhas.clear(); }
