/*
 * Builds the two loyalty points screens and wires their buttons. On the exchange screen the
 * customer lookup loads the balance and the product lookup fills the vector Itens; the grid and
 * the total are redrawn from that vector after a change, so the vector and not the grid is what
 * gets saved. Saving checks customer, items and balance, then runs the exchange inside a screen
 * transaction and opens the new movement once that has ended. The report screen gathers the query,
 * its parameters and the header figures and hands them to the installed report object. Both
 * screens hold the chosen customer as bracketed text in the edit and read the id back from it.
 */
#include "finance/forms/UTrocaPontosTelas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uHelpers.h"
#include "finance/forms/UFinanceiroForms.h"
#include "finance/forms/URelatoriosOperacoes.h"
#include "sale/records/Blo/Pontuacao.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using FinanceiroForms::Recusar;
using FinanceiroForms::SoLeitura;

namespace {

QPushButton* Botao(QWidget* pai, QLayout* l, const char* texto, const char* dica) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setToolTip(QString::fromUtf8(dica));
  l->addWidget(b);
  return b;
}

// The customer lookup of both screens: "[id] razão social" in the edit.
bool EscolherCliente(QWidget* pai, QSqlDatabase conexao, QLineEdit* edt) {
  TlstAuxiliar lst(pai, conexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
  lst.zrqAuxiliar->SetSQL(TrocaPontos::SQLBuscaClientes());
  lst.SetOcultarCampo(QStringLiteral("idVendedor"));
  lst.Open();
  // An accepted dialog over an empty result has no row to read, so it counts as no choice and the
  // edit keeps its earlier customer.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return false;
  // The brackets are needed by IdDoCliente, which finds the id again through them: field 0 holding
  // 42 gives "[42] " followed by the name.
  edt->setText(QLatin1Char('[') + lst.zrqAuxiliar->Fields(0).AsString() + QStringLiteral("] ") +
               lst.zrqAuxiliar->FieldByName(QStringLiteral("RazaoSocial")).AsString());
  return true;
}

// Takes the bracketed code out of the edit, so "[42] Loja" gives 42. A code that does not convert
// to an int gives -1, which BtnOkClick refuses along with anything else below 1.
int IdDoCliente(const QLineEdit* edt) {
  const QVariant v = TStrHelper::BracketCode(edt->text());
  bool ok = false;
  const int id = v.toInt(&ok);
  return ok ? id : -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// TfrmTrocaPontos

TfrmTrocaPontos::TfrmTrocaPontos(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmTrocaPontos"));
  setWindowTitle(QStringLiteral("Troca de pontos"));
  auto* v = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  v->addLayout(topo);
  topo->addWidget(new QLabel(QStringLiteral("Cliente"), this));
  edtCliente = SoLeitura(this, "edtCliente");
  topo->addWidget(edtCliente, 1);
  btnCliente = Botao(this, topo, ". . .", "Lista de Clientes (C)");
  topo->addWidget(new QLabel(QStringLiteral("SALDO:"), this));
  labelSaldo = new QLabel(QStringLiteral("0"), this);
  labelSaldo->setStyleSheet(QStringLiteral("color: blue; font-size: 20pt; font-weight: bold"));
  topo->addWidget(labelSaldo);
  DBGridEx1 = new QTableWidget(0, 5, this);
  DBGridEx1->setHorizontalHeaderLabels({QStringLiteral("IdProduto"), QStringLiteral("Nome"), QStringLiteral("Pontos Un"),
                                        QStringLiteral("Quantidade"), QStringLiteral("Subtotal Pontos")});
  // Column 3 is the quantity. The same index is used by the itemChanged handler below, by Mostrar
  // and by BuscarProdutoTroca, so moving the column means changing all of them.
  EditEx::TornarColunaNumerica(DBGridEx1, 3, 0, 0, 999999);
  DBGridEx1->verticalHeader()->hide();
  DBGridEx1->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(DBGridEx1, 1);
  auto* base = new QHBoxLayout;
  v->addLayout(base);
  base->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
  labelTotal = new QLabel(QStringLiteral("0"), this);
  base->addWidget(labelTotal);
  base->addStretch();
  BtnAdd = Botao(this, base, "Adicionar", "Adicionar um Registro");
  BtnDelete = Botao(this, base, "Apagar", "Apagar um Registro");
  BtnEdit = Botao(this, base, "Editar", "Editar um Registro");
  BtnOk = Botao(this, base, "Salvar", "Salvar e Sair");
  BtnCancel = Botao(this, base, "Cancelar", "Cancelar e Sair");

  connect(btnCliente, &QPushButton::clicked, this, &TfrmTrocaPontos::btnClienteClick);
  connect(BtnAdd, &QPushButton::clicked, this, [this] { BuscarProdutoTroca(3); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] {
    if (!Itens.empty()) BuscarProdutoTroca(2);
  });
  connect(BtnDelete, &QPushButton::clicked, this, &TfrmTrocaPontos::BtnDeleteClick);
  connect(BtnOk, &QPushButton::clicked, this, &TfrmTrocaPontos::BtnOkClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QWidget::close);
  // Filling the grid raises itemChanged too. Without the fMostrando test, Mostrar would call
  // DigitarQuantidade for its own cells, which calls Mostrar again.
  connect(DBGridEx1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (!fMostrando && i->column() == 3) DigitarQuantidade(i->row(), i->text());
  });
}

// Stores the balance of the chosen customer in saldo, the figure BtnOkClick later compares with
// the total. A cancelled lookup leaves both the customer and the balance as they were.
void TfrmTrocaPontos::btnClienteClick() {
  if (!EscolherCliente(this, fConexao, edtCliente)) return;
  Blo::Pontuacao::TPontuacaoBlo pontos(fConexao);
  saldo = pontos.GetValores(IdDoCliente(edtCliente)).Saldo;
  labelSaldo->setText(TrocaPontos::Pontos(saldo));
  BtnAdd->setFocus();
}

// Turns a product picked from the lookup into an item of quantity 1. The points factor is read
// first because the product query takes it as a parameter; if that fails, the message is shown and
// no lookup opens.
void TfrmTrocaPontos::BuscarProdutoTroca(int modo) {
  Currency fator;
  try {
    fator = TrocaPontos::FatorPontos(fConexao);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
  lst.zrqAuxiliar->SetSQL(TrocaPontos::SQLBuscaProdutos());
  lst.zrqAuxiliar->ParamByName(QStringLiteral("fator")).SetAsString(TCurrencyHelper::ToSQL(fator));
  // These columns are hidden from the user but must stay in the query, because the item is filled
  // from them by name below.
  for (const char* oculto : {"cstCOFINS", "cstICMS", "cstIPI", "cstPIS", "pAgrICMSST", "pCOFINS", "pICMS", "pICMSST", "pIPI",
                             "pPIS", "pRedICMS", "pRedICMSST", "valVenda"})
    lst.SetOcultarCampo(QString::fromLatin1(oculto));
  lst.Open();
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return;
  // q belongs to the local dialog lst, so what the item needs is copied out before this method
  // returns.
  TQuery& q = *lst.zrqAuxiliar;
  auto valor = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
  auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
  TItemTroca i;
  i.IdProduto = q.Fields(0).AsLargeInt();
  i.Nome = texto("Nome").left(50);
  i.PontosUn = q.FieldByName(QStringLiteral("Pontos")).AsInteger();
  i.Quantidade = 1;
  i.vUn = valor("valVenda");
  i.cstICMS = texto("cstICMS");
  i.cstPIS = texto("cstPIS");
  i.cstCOFINS = texto("cstCOFINS");
  i.cstIPI = texto("cstIPI");
  i.pRedICMS = valor("pRedICMS");
  i.pICMS = valor("pICMS");
  i.pAgrICMSST = valor("pAgrICMSST");
  i.pRedICMSST = valor("pRedICMSST");
  i.pICMSST = valor("pICMSST");
  i.pPIS = valor("pPIS");
  i.pCOFINS = valor("pCOFINS");
  i.pIPI = valor("pIPI");
  const int atual = DBGridEx1->currentRow();
  // Replacing needs mode 2 and a valid current row; otherwise the product is appended. The whole
  // item is overwritten, so a quantity typed earlier on that row goes back to 1.
  if (modo == 2 && atual >= 0 && atual < int(Itens.size())) {
    Itens[std::size_t(atual)] = i;
  } else {
    Itens.push_back(i);
  }
  Mostrar();
  // Puts the cursor on the quantity of the row just written, ready for typing. After an append
  // that makes three items, this is row 2.
  DBGridEx1->setCurrentCell(modo == 2 && atual >= 0 ? atual : int(Itens.size()) - 1, 3);
  CalcularTotal();
}

// Redraws the grid from Itens, one row per element in the same order, which is why a grid row can
// be used as an index into the vector. The table owns the cells given to setItem and deletes the
// ones they replace.
void TfrmTrocaPontos::Mostrar() {
  fMostrando = true;
  DBGridEx1->setRowCount(int(Itens.size()));
  for (int n = 0; n < int(Itens.size()); ++n) {
    const TItemTroca& i = Itens[std::size_t(n)];
    const QString textos[] = {QString::number(i.IdProduto), i.Nome, QString::number(i.PontosUn),
                              QString::number(i.Quantidade), QString::number(i.SubtotalPontos())};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(textos[c]);
      if (c != 3) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      DBGridEx1->setItem(n, c, item);
    }
  }
  fMostrando = false;
}

// Stores the parsed quantity and redraws, so that the cell shows the value really kept and the
// subtotal follows it. A row outside Itens is ignored.
void TfrmTrocaPontos::DigitarQuantidade(int linha, const QString& texto) {
  if (linha < 0 || linha >= int(Itens.size())) return;
  Itens[std::size_t(linha)].Quantidade = TrocaPontos::QuantidadeDigitada(texto);
  Mostrar();
  CalcularTotal();
}

void TfrmTrocaPontos::CalcularTotal() {
  total = TrocaPontos::Total(Itens);
  labelTotal->setText(TrocaPontos::Pontos(total));
}

void TfrmTrocaPontos::BtnDeleteClick() {
  // currentRow is -1 while no cell is current, and erasing at that offset would be invalid, hence
  // the test that follows.
  const int linha = DBGridEx1->currentRow();
  if (Itens.empty() || linha < 0) return;
  if (Mensagem(QStringLiteral("Deseja apagar o item?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) return;
  Itens.erase(Itens.begin() + linha);
  Mostrar();
  CalcularTotal();
}

// Goes from cheap checks to the question and only then to the database. Each refusal passes the
// button that helps to correct it.
void TfrmTrocaPontos::BtnOkClick() {
  const int idCliente = IdDoCliente(edtCliente);
  if (idCliente < 1) {
    Recusar(this, QStringLiteral("Selecione um cliente"), btnCliente);
    return;
  }
  if (Itens.empty()) {
    Recusar(this, QStringLiteral("Adicione pelo menos um item"), BtnAdd);
    return;
  }
  CalcularTotal();
  // A total equal to the balance is accepted: with 500 points, items worth 500 pass and items
  // worth 501 are refused.
  if (saldo < total) {
    Recusar(this, QStringLiteral("O total dos itens excede o saldo disponível"), BtnDelete);
    return;
  }
  if (Mensagem(QStringLiteral("Deseja realizar a troca?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  TReturnInt64 r;
  {
    // The enclosing block ends the life of this unit before the movement screen is opened further
    // down.
    FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
    try {
      r = TrocaPontos::Trocar(fConexao, idCliente, Itens, Empresa.CRT);
      // Trocar can report a refusal in its result or throw. Both ways the work is undone before
      // the message box, so nothing stays pending while the user reads it.
      if (r.HasError) {
        unidade.Desfazer();
        Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONINFORMATION);
        return;
      }
      unidade.Confirmar();
    } catch (const std::exception& e) {
      unidade.Desfazer();
      Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  // Reached only after Confirmar, with the new movement's id in r.Value. If no movement screen is
  // installed the exchange is still saved and this window just closes.
  if (ITelasMovimentacao* t = TelasMovimentacao()) t->AbrirMovimentacao(this, QStringLiteral("S"), r.Value);
  close();
}

// ---------------------------------------------------------------------------
// TrptPontuacaoClientes

TrptPontuacaoClientes::TrptPontuacaoClientes(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptPontuacaoClientes"));
  setWindowTitle(QStringLiteral("Pontuação por Cliente"));
  auto* v = new QVBoxLayout(this);
  auto* filtro = new QHBoxLayout;
  v->addLayout(filtro);
  filtro->addWidget(new QLabel(QStringLiteral("Cliente"), this));
  edtCliente = SoLeitura(this, "edtCliente");
  filtro->addWidget(edtCliente, 1);
  btnCliente = Botao(this, filtro, ". . .", "Lista de Clientes (C)");
  auto* botoes = new QHBoxLayout;
  v->addLayout(botoes);
  botoes->addStretch();
  BtnPrint = Botao(this, botoes, "Imprimir", "Imprimir");
  BtnCancel = Botao(this, botoes, "Cancelar", "Cancelar e Sair");
  v->addStretch();
  // The button state is settled once, while the screen is built, so the reports must be installed
  // before that. BtnPrintClick is public and asks again for itself.
  BtnPrint->setEnabled(RelatorioDisponivel(TRelatorioOperacao::roPontuacao));
  connect(btnCliente, &QPushButton::clicked, this, &TrptPontuacaoClientes::btnClienteClick);
  connect(BtnPrint, &QPushButton::clicked, this, &TrptPontuacaoClientes::BtnPrintClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QWidget::close);
}

void TrptPontuacaoClientes::btnClienteClick() { EscolherCliente(this, fConexao, edtCliente); }

void TrptPontuacaoClientes::BtnPrintClick() {
  IRelatoriosOperacoes* r = RelatoriosOperacoes();
  if (!r || !r->Disponivel(TRelatorioOperacao::roPontuacao)) return;
  const int idCliente = IdDoCliente(edtCliente);
  // One call gives both the query parameters and the header figures for this customer, read at the
  // moment of printing.
  TrocaPontos::TCabecalhoPontuacao c = TrocaPontos::CabecalhoPontuacao(fConexao, idCliente);
  TRelatorioPontuacao p;
  p.SQL = TrocaPontos::SQLRelatorioPontuacao();
  p.Parametros = c.Parametros;
  p.Cliente = edtCliente->text();
  p.Credito = c.Credito;
  p.Debito = c.Debito;
  p.Saldo = c.Saldo;
  r->PontuacaoClientes(this, p);
}
