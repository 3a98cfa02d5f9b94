/*
 * Lines of an adjustment or a loss are typed in a modal dialog, kept in memory and written
 * together on "Salvar". TfrmLinhasEstoque drives the grid, buttons and keys, and leaves the line
 * list and the writing to TfrmAjuste and TfrmAvaria. Their Linhas vectors hold the data and the
 * grid is redrawn from them, so a grid row number is also a vector index. AbrirItem copies a line
 * into a TfrmAjusteItem and takes the result back only when the dialog is accepted. Id, name and
 * location must be set before the quantity, because SetQuantidade may read the product using all
 * three.
 */
#include "stock/forms/UfrmAjuste.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UString.h"
#include "registers/uDtoProduto.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/UMDI.h"
#include "stock/forms/UTelasComum.h"
#include "stock/uEstoque.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using TelasMovimento::BarraSalvarCancelar;
using TelasMovimento::DefinirLinha;
using TelasMovimento::Erro;
using TelasMovimento::Informacao;
using TelasMovimento::MostrarRomaneio;
using TelasMovimento::NovaGrade;
using TelasMovimento::Pergunta;
using TelasMovimento::PreencherCombo;
using ComprovanteEstoque::Numero;
using ComprovanteEstoque::Quantidade;

// ---------------------------------------------------------------- item dialog

TfrmAjusteItem::TfrmAjusteItem(QWidget* parent, QSqlDatabase conexao) : QDialog(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Item do ajuste"));
  auto* f = new QFormLayout(this);
  cbEstoqueOrigem = new QComboBox(this);
  cbEstoqueOrigem->setObjectName(QStringLiteral("cbEstoqueOrigem"));
  f->addRow(QStringLiteral("Estoque"), cbEstoqueOrigem);
  auto* p = new QHBoxLayout;
  edtProduto = new QLineEdit(this);
  edtProduto->setReadOnly(true);
  btnProduto = new QPushButton(QStringLiteral(". . ."), this);
  btnProduto->setObjectName(QStringLiteral("btnProduto"));
  p->addWidget(edtProduto);
  p->addWidget(btnProduto);
  f->addRow(QStringLiteral("Produto"), p);
  // The quantity counted or lost: never negative, to the thousandth.
  edtQtde = new QLineEdit(this);
  edtQtde->setObjectName(QStringLiteral("edtQtde"));
  edtQtde->setProperty("NomeCampo", QStringLiteral("Quantidade"));
  EditEx::TornarNumerica(edtQtde, 3, 0, 999999999);
  // No more than a movement's line holds; a code read here is refused.
  TCaixaQuantidade::Vigiar(edtQtde, LimiteQuantidade::Movimento().Qtde);
  f->addRow(QStringLiteral("Quantidade"), edtQtde);
  edtValor = new QLineEdit(this);
  edtValor->setReadOnly(true);
  f->addRow(QStringLiteral("Valor"), edtValor);
  lblMotivo = new QLabel(QStringLiteral("Motivo"), this);
  mmoMotivo = new QPlainTextEdit(this);
  mmoMotivo->setObjectName(QStringLiteral("mmoMotivo"));
  f->addRow(lblMotivo, mmoMotivo);
  BtnOk = BarraSalvarCancelar(this, f);
  connect(btnProduto, &QPushButton::clicked, this, [this] { btnProdutoClick(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  // When the list cannot be read the dialog still opens, with no location in the combo. Its
  // current index is then -1, which btnProdutoClick and BtnOkClick both refuse.
  try {
    PreencherCombo(cbEstoqueOrigem, MovimentoEstoque::ListaEstoquesAtivos(fConexao), 0);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  Execute(TTipoItem::ttAjuste);
}

// Defined here because the header only forward-declares TProdutoDto, and the unique_ptr member
// needs the complete type to delete it.
TfrmAjusteItem::~TfrmAjusteItem() = default;

// The mode decides which value btnProdutoClick takes and which rule BtnOkClick applies. Switching
// to ttAjuste also clears the reason, so text from a loss does not stay behind in the hidden box.
void TfrmAjusteItem::Execute(TTipoItem tipo) {
  fTipo = tipo;
  const bool avaria = tipo == TTipoItem::ttAvaria;
  lblMotivo->setVisible(avaria);
  mmoMotivo->setVisible(avaria);
  if (!avaria) mmoMotivo->clear();
}

void TfrmAjusteItem::SetNome(const QString& v) {
  fNome = v.left(45);
  edtProduto->setText(fNome);
}

// The options are set again on each call because the resolver comes from GetInstance and is not
// created here, so it may still hold another caller's settings. The location is read from the
// combo at this moment, which is why it must already be chosen.
void TfrmAjusteItem::LerProduto(const QString& codigo) {
  TEstoque* e = TEstoque::GetInstance(this, fConexao);
  e->SetManufatura(TTIpoManufatura::tmTodos);
  e->TipoVenda = TTipoVenda::tvVenda;
  e->ExibirFracionados = true;
  e->ExibirRestaurante = true;
  e->IdTabelaPreco = 0;
  e->IdTabelaEstoque = IdEstoque();
  // An empty code is the picker's path (btnProdutoClick); a filled one is the Id of a line being
  // edited, coming from SetQuantidade. The previous product is released either way.
  Produto = codigo.isEmpty() ? e->GetEntrada(codigo) : e->GetSaida(codigo);
}

// Ajuste is the counted quantity minus the product's stock: 8 counted against a stock of 10 gives
// -2, and 12 gives 2. Without a product the stock counts as zero, so Ajuste equals the quantity. A
// product already read is kept, so confirming the dialog compares with the same stock figure.
void TfrmAjusteItem::SetQuantidade(Currency v) {
  if (Id > 0 && !fNome.isEmpty() && !Produto) LerProduto(QString::number(Id));
  fQuantidade = v.RoundHalfAway(3);
  Ajuste = fQuantidade - (Produto ? Produto->Estoque() : Currency());
  edtQtde->setText(fQuantidade.ToString(3));
}

QString TfrmAjusteItem::Motivo() const { return mmoMotivo->toPlainText(); }
void TfrmAjusteItem::SetMotivo(const QString& v) { mmoMotivo->setPlainText(v); }
int TfrmAjusteItem::IdEstoque() const { return MovimentoEstoque::CodigoDoItem(cbEstoqueOrigem->currentText()); }

// A code that is not found (a negative index) falls back to the first location. An empty list
// gives -1, so the "not defined" checks still catch it.
void TfrmAjusteItem::SetIdEstoque(int v) {
  const QStringList itens = [this] {
    QStringList l;
    for (int i = 0; i < cbEstoqueOrigem->count(); ++i) l << cbEstoqueOrigem->itemText(i);
    return l;
  }();
  cbEstoqueOrigem->setCurrentIndex(itens.isEmpty() ? -1 : std::max(0, IndiceDoCodigo(itens, QString::number(v), 0, false)));
}

// Only the box is limited to two decimals; fValCompra keeps the value as given, and that is what
// goes back to the line.
void TfrmAjusteItem::SetValCompra(Currency v) {
  fValCompra = v;
  edtValor->setText(v.ToString(2));
}

void TfrmAjusteItem::btnProdutoClick() {
  if (cbEstoqueOrigem->currentIndex() < 0) {
    Erro(this, QStringLiteral("O Estoque de Origem não foi definido."));
    return;
  }
  LerProduto(QString());
  // Nothing chosen leaves the Id, name and value of the line as they were. If the pointer came
  // back empty, the next SetQuantidade reads the old product again by its Id.
  if (!Produto || Produto->ID == 0) return;
  Id = Produto->ID;
  SetNome(Produto->nome);
  // An adjustment is valued at the purchase value; a loss takes its unit value from the
  // acquisition and purchase values together. Both end up in fValCompra.
  SetValCompra(fTipo == TTipoItem::ttAjuste ? Produto->valorCompra
                                            : ValorUnitarioAvaria(Produto->valorAquisicao, Produto->valorCompra));
  edtQtde->setFocus();
}

void TfrmAjusteItem::BtnOkClick() {
  if (cbEstoqueOrigem->currentIndex() < 0) {
    Erro(this, QStringLiteral("O Estoque de Origem não foi definido."));
    return;
  }
  if (Id == 0) {
    Informacao(this, QStringLiteral("Selecione um item."));
    btnProduto->setFocus();
    return;
  }
  // What the box shows is what is stored ("2.5" is two and a half).
  EditEx::NormalizarTexto(edtQtde);
  // This stores the rounded quantity and recalculates Ajuste, so the checks below and the caller's
  // reads after accept() see the same figures.
  SetQuantidade(QuantidadeDigitada(edtQtde->text()));
  // The counted quantity, then the difference the movement's line takes at its value.
  const Currency diferenca = fTipo == TTipoItem::ttAjuste ? (Ajuste < Currency() ? -Ajuste : Ajuste) : fQuantidade;
  // The limits are tested twice: first the typed quantity alone, then the quantity that will move
  // together with its value. With 3 counted against a stock of 10, the first test sees 3 and the
  // second sees 7. For a loss both see the typed quantity.
  QString recusa = LimiteQuantidade::Motivo(LimiteQuantidade::Movimento(), fQuantidade);
  if (recusa.isEmpty()) recusa = LimiteQuantidade::Motivo(LimiteQuantidade::Movimento(), diferenca, fValCompra);
  // Remembers that the refusal came from the limits, since the text alone does not tell which box
  // to return to. The rule of the mode runs only once the limits are met.
  const bool peloLimite = !recusa.isEmpty();
  if (!peloLimite)
    recusa = fTipo == TTipoItem::ttAjuste ? VerificarQuantidadeAjuste(fQuantidade)
                                          : VerificarLinhaAvaria(fQuantidade, Motivo());
  if (!recusa.isEmpty()) {
    Informacao(this, recusa);
    // The cursor goes to the reason only when a loss with a quantity above zero was refused by its
    // own rule. A limit refusal, a quantity of zero or any adjustment refusal goes back to the
    // quantity.
    if (!peloLimite && fQuantidade > Currency() && fTipo == TTipoItem::ttAvaria)
      mmoMotivo->setFocus();
    else
      edtQtde->setFocus();
    return;
  }
  accept();
}

// ---------------------------------------------------------------- line screens

TfrmLinhasEstoque::TfrmLinhasEstoque(QSqlDatabase conexao, const QString& caption, const QStringList& colunas)
    : fConexao(conexao) {
  setWindowTitle(caption);
  // The caption doubles as the access group, so changing a window title here also changes the
  // group name.
  setProperty("GrupoAcesso", caption);
  auto* v = new QVBoxLayout(this);
  lblOperador = new QLabel(QStringLiteral("[") + IdOperadorLogado + QStringLiteral("] ") + NomeOperadorLogado +
                               QStringLiteral("   ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                           this);
  v->addWidget(lblOperador);
  Grade = NovaGrade(this, colunas);
  v->addWidget(Grade);
  auto* b = new QHBoxLayout;
  auto botao = [this, b](const char* nome, const char* texto) {
    QPushButton* p = FormBase::NovoBotao(this, QString::fromLatin1(nome), QString::fromUtf8(texto), QString());
    b->addWidget(p);
    return p;
  };
  BtnPrint = botao("BtnPrint", "Imprimir");
  BtnLocalizar = botao("BtnLocalizar", "Buscar");
  b->addStretch();
  BtnAdd = botao("BtnAdd", "Adicionar");
  BtnEdit = botao("BtnEdit", "Editar");
  BtnDelete = botao("BtnDelete", "Apagar");
  BtnOk = botao("BtnOk", "Salvar");
  BtnCancel = botao("BtnCancel", "Cancelar");
  v->addLayout(b);
  // The lambdas call the virtual handlers at click time, when the derived screen is complete, so
  // its overrides run even though the connection is made in the base constructor.
  connect(BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });
  connect(Grade, &QTableWidget::cellDoubleClicked, this, [this] { BtnEditClick(); });
  connect(BtnDelete, &QPushButton::clicked, this, [this] { BtnDeleteClick(); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  ExecutarItem = [](TfrmAjusteItem& d) { return d.exec() == QDialog::Accepted; };
}

// Keeps the grid's current row inside the list: with 3 lines, -1 (no current cell) gives 0 and 5
// gives 2. An empty list also gives 0, which is not a valid index, so callers test Linhas() first.
int TfrmLinhasEstoque::LinhaAtual() const { return std::clamp(Grade->currentRow(), 0, std::max(0, Linhas() - 1)); }

void TfrmLinhasEstoque::BtnDeleteClick() {
  if (Linhas() == 0) return;
  if (!Pergunta(this, QStringLiteral("Deseja excluir o registro atual?"))) return;
  Apagar(LinhaAtual());
  MostrarLinhas();
}

// The window closes only after Gravar succeeds. A "no", a connection that is not free or a failed
// write leaves it open with its lines, ready for another try.
void TfrmLinhasEstoque::BtnOkClick() {
  if (!Pergunta(this, QStringLiteral("Deseja aplicar os ajustes?"))) return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  if (Gravar()) close();
}

void TfrmLinhasEstoque::BtnCancelClick() {
  // An empty list has nothing to lose, so it closes without asking.
  if (Linhas() > 0 && !Pergunta(this, QStringLiteral("Deseja sair sem salvar as alterações?"))) return;
  close();
}

void TfrmLinhasEstoque::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: BtnOkClick(); return;
    case Qt::Key_Escape: BtnCancelClick(); return;
    case Qt::Key_Delete: BtnDeleteClick(); return;
    case Qt::Key_F2: BtnEditClick(); return;
    case Qt::Key_Plus:
      // Only the plus of the numeric keypad adds a line; the one on the main keyboard goes on to
      // the base class.
      if (e->modifiers() & Qt::KeypadModifier) {
        BtnAddClick();
        return;
      }
      break;
    default: break;
  }
  TFormMovimento::keyPressEvent(e);
}

// ---------------------------------------------------------------- adjustment

TfrmAjuste::TfrmAjuste(QSqlDatabase conexao)
    : TfrmLinhasEstoque(conexao, QStringLiteral("Ajuste do estoque"),
                        {QStringLiteral("ID"), QStringLiteral("Produto"), QStringLiteral("Qtde. Final"),
                         QStringLiteral("Val. Compra")}),
      fAjuste(conexao) {}

// A negative linha means a new line; otherwise it is the index of the line to edit.
void TfrmAjuste::AbrirItem(int linha) {
  TfrmAjusteItem d(this, fConexao);
  if (linha >= 0) {
    const TLinhaAjuste& l = fAjuste.Linhas[size_t(linha)];
    d.Id = l.Id;
    d.SetNome(l.Produto);
    // Must come before SetQuantidade, which reads the product in the location shown by the combo;
    // in the other order the difference would be taken against the stock of the default location.
    d.SetIdEstoque(l.IdEstoque);
    d.SetQuantidade(l.QtdeFinal);
    d.SetValCompra(l.ValCompra);
  }
  d.Execute(TTipoItem::ttAjuste);
  if (!ExecutarItem || !ExecutarItem(d)) return;
  // The result is built as a separate line after acceptance, so cancelling changes nothing. The
  // difference found in the dialog travels with it in Ajuste.
  TLinhaAjuste l;
  l.Id = d.Id;
  l.Produto = d.Nome();
  l.QtdeFinal = d.Quantidade();
  l.Ajuste = d.Ajuste;
  l.IdEstoque = d.IdEstoque();
  l.ValCompra = d.ValCompra();
  if (linha < 0)
    fAjuste.Linhas.push_back(l);
  else
    fAjuste.Linhas[size_t(linha)] = l;
  MostrarLinhas();
}

void TfrmAjuste::BtnAddClick() { AbrirItem(-1); }
void TfrmAjuste::BtnEditClick() {
  if (Linhas() > 0) AbrirItem(LinhaAtual());
}
// linha must be a valid index; BtnDeleteClick ensures this by stopping on an empty list and
// passing LinhaAtual().
void TfrmAjuste::Apagar(int linha) { fAjuste.Linhas.erase(fAjuste.Linhas.begin() + linha); }

void TfrmAjuste::MostrarLinhas() {
  Grade->setRowCount(0);
  int i = 0;
  for (const TLinhaAjuste& l : fAjuste.Linhas)
    DefinirLinha(Grade, i++, {QString::number(l.Id), l.Produto, Quantidade(l.QtdeFinal), Numero(l.ValCompra)});
}

bool TfrmAjuste::Gravar() {
  try {
    // One save can give several movements; fAjuste.Gravar() runs once, before the loop, and each
    // result gets its own packing list.
    for (const MovimentoEstoque::TGravado& g : fAjuste.Gravar())
      MostrarRomaneio(g.IdMovimentacao, g.ModoMov);
    return true;
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
    return false;
  }
}

// ---------------------------------------------------------------- losses

TfrmAvaria::TfrmAvaria(QSqlDatabase conexao)
    : TfrmLinhasEstoque(conexao, QStringLiteral("Perdas e Danos"),
                        {QStringLiteral("ID"), QStringLiteral("Produto"), QStringLiteral("Quantidade"),
                         QStringLiteral("Val. UN"), QStringLiteral("Motivo"), QStringLiteral("Sub. Total")}),
      fAvaria(conexao) {}

void TfrmAvaria::AbrirItem(int linha) {
  TfrmAjusteItem d(this, fConexao);
  // The mode is set before the line is filled, so the reason box is already visible when SetMotivo
  // writes to it.
  d.Execute(TTipoItem::ttAvaria);
  if (linha >= 0) {
    const TLinhaAvaria& l = fAvaria.Linhas[size_t(linha)];
    d.Id = l.Id;
    d.SetNome(l.Produto);
    d.SetIdEstoque(l.IdEstoque);
    d.SetQuantidade(l.Quantidade);
    d.SetValCompra(l.ValUn);
    d.SetMotivo(l.Motivo);
  }
  if (!ExecutarItem || !ExecutarItem(d)) return;
  TLinhaAvaria l;
  l.Id = d.Id;
  l.Produto = d.Nome();
  l.Quantidade = d.Quantidade();
  // In this mode ValCompra() carries the unit value of the loss worked out by btnProdutoClick, not
  // the plain purchase value.
  l.ValUn = d.ValCompra();
  l.Motivo = d.Motivo();
  l.IdEstoque = d.IdEstoque();
  if (linha < 0)
    fAvaria.Linhas.push_back(l);
  else
    fAvaria.Linhas[size_t(linha)] = l;
  MostrarLinhas();
}

void TfrmAvaria::BtnAddClick() { AbrirItem(-1); }
void TfrmAvaria::BtnEditClick() {
  if (Linhas() > 0) AbrirItem(LinhaAtual());
}
void TfrmAvaria::Apagar(int linha) { fAvaria.Linhas.erase(fAvaria.Linhas.begin() + linha); }

void TfrmAvaria::MostrarLinhas() {
  Grade->setRowCount(0);
  int i = 0;
  for (const TLinhaAvaria& l : fAvaria.Linhas)
    DefinirLinha(Grade, i++,
                 {QString::number(l.Id), l.Produto, Quantidade(l.Quantidade), l.ValUn.ToString(2), l.Motivo,
                  Numero(l.SubTotal())});
}

bool TfrmAvaria::Gravar() {
  try {
    const MovimentoEstoque::TGravado g = fAvaria.Gravar();
    // An IdMovimentacao of 0 means there is no movement to print; the result is still true, so the
    // window closes.
    if (g.IdMovimentacao > 0) MostrarRomaneio(g.IdMovimentacao, QStringLiteral("S"));
    return true;
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
    return false;
  }
}
