/*
 * Edits one line of a sale, from choosing the product to handing the line to fVenda. An edit that
 * is left after a change writes its value to fItem, and MostrarItem then repaints the form from
 * it, so fItem holds the current values and the edits only mirror them. Execute prepares the line
 * and the reference price before the user can act. Saving gives fItem up to the sale; the form
 * then starts a new line or closes. Password approvals last for one line.
 */
#include "backoffice/forms/UfchVendas.h"

#include "backoffice/UPedidos.h"
#include "backoffice/forms/UControlesPedido.h"
#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UValidacao.h"
#include "core/uHelpers.h"
#include "registers/uDtoProduto.h"
#include "sale/controller/uVenda.h"
#include "sale/records/uCalculo.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UMDI.h"
#include "stock/uEstoque.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

// Numbers run from 1, so index 2 gives "[3] MARÇO". The caller owns the list.
std::unique_ptr<QStringList> ListaMeses() {
  static const char* const meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                      "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
  auto l = std::make_unique<QStringList>();
  for (int i = 0; i < 12; ++i) *l << QStringLiteral("[%1] %2").arg(i + 1).arg(QString::fromUtf8(meses[i]));
  return l;
}

namespace {

Currency Duas(Currency v) { return v.RoundABNT(2); }

// In mode 2 the unit price is not typed: edtValUn is read-only, and PrecoPelaQuantidade picks the
// price by quantity. The fallback of 0 leaves the price editable.
bool ModoTabelado(QSqlDatabase conexao) {
  return GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ModoVenda"), 0, conexao).toInt() == 2;
}

}  // namespace

TfchVendas::TfchVendas(QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("fchVendas"));
  setWindowTitle(QStringLiteral("Ficha de Item"));
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout();
  auto rot = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  // The decimals given to the edits below (three, or four for weights) match the ones MostrarItem
  // formats with, so change both together.
  edtIdItem = ControlesPedido::Visor(this, "edtIdItem");
  edtNome = ControlesPedido::Visor(this, "edtNome");
  btnProduto = new QPushButton(QStringLiteral(". . ."), this);
  btnProduto->setObjectName(QStringLiteral("btnProduto"));
  edtQtde = ControlesPedido::Numero(this, "edtQtde", 3, 999999.999);
  edtValUn = ControlesPedido::Numero(this, "edtValUn", 3, 999999.999);
  edtpDesconto = ControlesPedido::Numero(this, "edtpDesconto", 3, 99.999);
  edtvDesconto = ControlesPedido::Numero(this, "edtvDesconto", 3, 999999.999);
  edtpAcrescimo = ControlesPedido::Numero(this, "edtpAcrescimo", 3, 99.999);
  edtvAcrescimo = ControlesPedido::Numero(this, "edtvAcrescimo", 3, 999999.999);
  edtQtdeM2 = ControlesPedido::Numero(this, "edtQtdeM2", 3, 999999.999);
  edtAlturaM2 = ControlesPedido::Numero(this, "edtAlturaM2", 3, 999999.999);
  edtLarguraM2 = ControlesPedido::Numero(this, "edtLarguraM2", 3, 999999.999);
  edtPesoBruto = ControlesPedido::Numero(this, "edtPesoBruto", 4, 99999.9999);
  edtPesoLiquido = ControlesPedido::Numero(this, "edtPesoLiquido", 4, 99999.9999);
  edtComissao3 = ControlesPedido::Numero(this, "edtComissao3", 3, 999999.999);
  edtPesoBrutoTotal = ControlesPedido::Visor(this, "edtPesoBrutoTotal");
  edtPesoLiquidoTotal = ControlesPedido::Visor(this, "edtPesoLiquidoTotal");
  edtTotal = ControlesPedido::Visor(this, "edtTotal");
  lblM2 = rot("M2 (peças X altura X largura)");
  lblComissao3 = rot("Comissão 3");
  g->addWidget(rot("Item"), 0, 0);
  g->addWidget(edtIdItem, 1, 0);
  g->addWidget(rot("Produto"), 0, 1);
  g->addWidget(edtNome, 1, 1, 1, 4);
  g->addWidget(btnProduto, 1, 5);
  g->addWidget(lblM2, 2, 0, 1, 3);
  auto* m2 = new QHBoxLayout();
  m2->addWidget(edtQtdeM2);
  m2->addWidget(new QLabel(QStringLiteral("X"), this));
  m2->addWidget(edtAlturaM2);
  m2->addWidget(new QLabel(QStringLiteral("X"), this));
  m2->addWidget(edtLarguraM2);
  g->addLayout(m2, 3, 0, 1, 3);
  int c = 0;
  for (auto [t, w] : {std::pair<const char*, QWidget*>{"Qtde.", edtQtde}, {"Val. Un", edtValUn},
                      {"Desconto %", edtpDesconto}, {"Desconto $", edtvDesconto}, {"Acréscimo %", edtpAcrescimo},
                      {"Acréscimo $", edtvAcrescimo}}) {
    g->addWidget(rot(t), 4, c);
    g->addWidget(w, 5, c++);
  }
  c = 0;
  for (auto [t, w] : {std::pair<const char*, QWidget*>{"Peso Bruto Un.", edtPesoBruto}, {"Peso Líquido Un.", edtPesoLiquido},
                      {"Peso Bruto", edtPesoBrutoTotal}, {"Peso Líquido", edtPesoLiquidoTotal}, {"Total", edtTotal}}) {
    g->addWidget(rot(t), 6, c);
    g->addWidget(w, 7, c++);
  }
  g->addWidget(lblComissao3, 6, 5);
  g->addWidget(edtComissao3, 7, 5);
  raiz->addLayout(g);
  raiz->addWidget(rot("Últimas Compras do Cliente"));
  grdUltimasCompras = new QTableWidget(0, 11, this);
  grdUltimasCompras->setObjectName(QStringLiteral("grdUltimasCompras"));
  grdUltimasCompras->setHorizontalHeaderLabels({QStringLiteral("Dt. Venda"), QStringLiteral("Qtde."),
                                                QStringLiteral("Val. UN"), QStringLiteral("Acréscimo $"),
                                                QStringLiteral("Desconto $"), QStringLiteral("Total"),
                                                QStringLiteral("Cancelado"), QStringLiteral("Situação"),
                                                QStringLiteral("Frete"), QStringLiteral("Plano"), QStringLiteral("ID Venda")});
  grdUltimasCompras->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdUltimasCompras->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  raiz->addWidget(grdUltimasCompras, 1);
  auto* barra = new QHBoxLayout();
  barra->addStretch();
  BtnOk = new QPushButton(QStringLiteral("Salvar"), this);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  barra->addWidget(BtnOk);
  barra->addWidget(BtnCancel);
  raiz->addLayout(barra);
  // Both stay hidden until FormKeyDown sees Ctrl+Shift+3.
  lblComissao3->hide();
  edtComissao3->hide();

  // Handlers may throw, as btnProdutoClick does on failure, and Qt does not support exceptions
  // leaving a slot, so clicks run through Protegido.
  auto botao = [this](QPushButton* b, void (TfchVendas::*h)()) {
    connect(b, &QPushButton::clicked, this, [this, h] { FormBase::Protegido([this, h] { (this->*h)(); }); });
  };
  botao(btnProduto, &TfchVendas::btnProdutoClick);
  botao(BtnOk, &TfchVendas::BtnOkClick);
  botao(BtnCancel, &TfchVendas::BtnCancelClick);
  // Passing through an untouched edit must do nothing. Otherwise the line would be rewritten from
  // the text on screen, and edtM2Exit would replace a typed quantity with the product of the three
  // measures.
  auto saida = [this](TEditEx* e, void (TfchVendas::*h)()) {
    connect(e, &QLineEdit::editingFinished, this, [this, e, h] {
      // Between "Salvar" handing the line to the order and the next line
      // there is no line to change (the question box takes the focus).
      if (fMostrando || !fItem || !e->Alterado()) return;
      FormBase::Protegido([this, h] { (this->*h)(); });
    });
  };
  saida(edtQtde, &TfchVendas::edtQtdeExit);
  saida(edtValUn, &TfchVendas::edtValUnExit);
  saida(edtQtdeM2, &TfchVendas::edtM2Exit);
  saida(edtAlturaM2, &TfchVendas::edtM2Exit);
  saida(edtLarguraM2, &TfchVendas::edtM2Exit);
  saida(edtPesoBruto, &TfchVendas::edtPesoExit);
  saida(edtPesoLiquido, &TfchVendas::edtPesoExit);
  saida(edtComissao3, &TfchVendas::edtComissao3Exit);
  saida(edtpDesconto, &TfchVendas::edtpDescontoExit);
  saida(edtvDesconto, &TfchVendas::edtvDescontoExit);
  saida(edtpAcrescimo, &TfchVendas::edtpAcrescimoExit);
  saida(edtvAcrescimo, &TfchVendas::edtvAcrescimoExit);
  // Qt calls slots in the order they were connected, so this must stay after the edtM2Exit
  // connection: the quantity is worked out before the focus reaches it.
  connect(edtLarguraM2, &QLineEdit::editingFinished, this, [this] { edtQtde->setFocus(); });
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) {
    bool r = false;
    FormBase::Protegido([&] { r = FormKeyDown(k); });
    return r;
  });
}

TfchVendas::~TfchVendas() = default;

// Hiding the three measures also keeps the user from triggering edtM2Exit, which would overwrite
// the quantity of an item sold in another unit.
void TfchVendas::MostrarM2(bool m2) {
  lblM2->setVisible(m2);
  for (TEditEx* e : {edtQtdeM2, edtAlturaM2, edtLarguraM2}) e->setVisible(m2);
}

// Opens the form on the line already in fItem, or on a new one. A line with a product is shown for
// editing; one without goes straight to the product choice, which writes into fItem and so needs
// it created first.
void TfchVendas::Execute() {
  if (!fItem) fItem = std::make_unique<TItemVendaDto>();
  if (fItem->IdProduto > 0) {
    TEstoque* est = TEstoque::GetInstance(this, fConexao);
    if (est->ModoVenda == TModoPreco::mvAtacarejo) {
      est->TipoVenda = TTipoVenda::tvVenda;
      est->IdOperacao = fVenda->GetDados()->IdVenda;
      Produto = est->GetSaida(QString::number(fItem->IdProduto));
    } else {
      // Outside that mode the product is not looked up again. One holding just the line's own
      // price is built, so PrecoPelaQuantidade has a Produto to ask.
      Produto = std::make_unique<TProdutoDto>(fConexao);
      Produto->ID = fItem->IdProduto;
      auto preco = std::make_unique<TPrecoDto>();
      preco->ID = fItem->IdTabelaPreco;
      preco->SetValor(fItem->ValUn);
      Produto->ListaPrecos().Add(std::move(preco));
    }
  }
  // Reference for edtValUnExit: a price typed below this one needs a password.
  valUn = fItem->ValUn;
  const bool porItem = TipoDesconto == TTipoDesconto::ItemVenda;
  for (TEditEx* e : {edtpDesconto, edtvDesconto, edtpAcrescimo, edtvAcrescimo}) {
    // edtQtdeExit and edtValUnExit test this read-only state to decide whether to recalculate the
    // line's discount and surcharge.
    e->SetReadOnlyEx(!porItem);
    e->setFocusPolicy(porItem ? Qt::StrongFocus : Qt::NoFocus);
  }
  CarregarUltimasCompras(fItem->IdProduto);
  MostrarM2(fItem->Un.toUpper() == QLatin1String("M2"));
  edtValUn->SetReadOnlyEx(ModoTabelado(fConexao));
  if (fItem->IdProduto > 0) {
    MostrarItem();
    edtQtde->setFocus();
  } else {
    btnProdutoClick();
  }
}

// Repaints every edit and total from fItem, so a value typed but not yet stored there is lost.
// fMostrando keeps the exit handlers from acting while the texts change.
void TfchVendas::MostrarItem() {
  fMostrando = true;
  edtIdItem->setText(fItem->IdItem > 0 ? QString::number(fItem->IdItem) : QString());
  edtNome->setText(fItem->IdProduto > 0 ? QString::number(fItem->IdProduto) + QStringLiteral(" - ") + fItem->Nome : QString());
  edtQtde->setText(ControlesPedido::Texto(fItem->Qtde, 3));
  edtValUn->setText(ControlesPedido::Texto(fItem->ValUn, 3));
  edtpDesconto->setText(ControlesPedido::Texto(fItem->PDesconto, 3));
  edtvDesconto->setText(ControlesPedido::Texto(fItem->VDesconto, 3));
  edtpAcrescimo->setText(ControlesPedido::Texto(fItem->PAcrescimo, 3));
  edtvAcrescimo->setText(ControlesPedido::Texto(fItem->VAcrescimo, 3));
  edtQtdeM2->setText(ControlesPedido::Texto(fItem->QtdeM2, 3));
  edtAlturaM2->setText(ControlesPedido::Texto(fItem->AlturaM2, 3));
  edtLarguraM2->setText(ControlesPedido::Texto(fItem->LarguraM2, 3));
  edtPesoBruto->setText(ControlesPedido::Texto(fItem->PesoBruto, 4));
  edtPesoLiquido->setText(ControlesPedido::Texto(fItem->PesoLiquido, 4));
  edtComissao3->setText(ControlesPedido::Texto(fItem->VComissao3, 3));
  edtPesoBrutoTotal->setText(ControlesPedido::Texto(fItem->GetTotalPesoBruto(), 4));
  edtPesoLiquidoTotal->setText(ControlesPedido::Texto(fItem->GetTotalPesoLiquido(), 4));
  edtTotal->setText(ControlesPedido::Texto(fItem->GetTotal(true), 2));
  fMostrando = false;
}

// Lists the customer's 20 latest purchases of the product, leaving out the sale being edited. The
// grid is emptied before the tests, so a product of 0 just clears it, as LimparFicha does.
void TfchVendas::CarregarUltimasCompras(std::int64_t idProduto) {
  grdUltimasCompras->setRowCount(0);
  if (!fVenda || idProduto <= 0) return;
  const TVendaDto* v = fVenda->GetDados();
  const int cliente = v->Cliente ? v->Cliente->Idpessoa() : 0;
  QSqlQuery q(fConexao);
  // High precision makes the driver return decimals as text, so amounts do not pass through a
  // double and lose digits.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT v.dtVenda, i.qtde, i.valUn, i.vAcrescimo, i.vDesconto, i.vTotal, i.cancelado, v.`status`, "
                     "v.tipoFrete, v.frete, v.idPlanoVenda, p.nome, v.idVenda FROM itens_vendas AS i INNER JOIN vendas AS "
                     "v ON (v.idVenda = i.idVenda) LEFT JOIN plano_vendas AS p ON (p.idPlanoVenda = v.idPlanoVenda) WHERE "
                     "v.idCliente = ? AND i.idProduto = ? AND v.idVenda <> ? ORDER BY v.dtVenda DESC LIMIT 20"),
      {cliente, qlonglong(idProduto), qlonglong(v->IdVenda)});
  static const QHash<QString, QString> situacoes = {{QStringLiteral("A"), QStringLiteral("Aberto")},
                                                     {QStringLiteral("R"), QStringLiteral("Reservado")},
                                                     {QStringLiteral("C"), QStringLiteral("Cancelado")},
                                                     {QStringLiteral("F"), QStringLiteral("Finalizado")}};
  while (q.next()) {
    const int r = grdUltimasCompras->rowCount();
    grdUltimasCompras->insertRow(r);
    const QString status = q.value(7).toString();
    // Thirteen selected values fill eleven cells: freight type and amount share one, as do plan
    // number and name. The order must follow the headers set in the constructor.
    const QStringList c{q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                        ControlesPedido::Texto(MoedaDoBanco(q.value(1)), 3),
                        ControlesPedido::Texto(MoedaDoBanco(q.value(2)), 2),
                        ControlesPedido::Texto(MoedaDoBanco(q.value(3)), 2),
                        ControlesPedido::Texto(MoedaDoBanco(q.value(4)), 2),
                        ControlesPedido::Texto(MoedaDoBanco(q.value(5)), 2),
                        q.value(6).toString() == QLatin1String("N") ? QStringLiteral("Não") : QStringLiteral("Sim"),
                        situacoes.value(status),
                        q.value(8).toInt() != 0 ? QStringLiteral("CIF")
                                                : QStringLiteral("FOB ") + ControlesPedido::Texto(MoedaDoBanco(q.value(9)), 2),
                        q.value(10).toString() + QStringLiteral(" - ") + q.value(11).toString(),
                        q.value(12).toString()};
    // Status A, or an unknown one, leaves the colour invalid, and the cells keep the default text
    // colour.
    const QColor cor = status == QLatin1String("R")   ? QColor(Qt::blue)
                       : status == QLatin1String("C") ? QColor(Qt::red)
                       : status == QLatin1String("F") ? QColor(Qt::darkGreen)
                                                      : QColor();
    for (int i = 0; i < c.size(); ++i) {
      auto* it = new QTableWidgetItem(c[i]);
      if (cor.isValid()) it->setForeground(cor);
      grdUltimasCompras->setItem(r, i, it);
    }
  }
}

// Lets the user choose a product and copies its data to the line. A common product refills fItem
// and waits for Salvar; a kit (Manufatura "K") adds one new line per component to the sale at
// once. Cancelling the choice returns before fItem is touched.
void TfchVendas::btnProdutoClick() {
  if (!FormBase::Utilizavel(btnProduto) || !fVenda) return;
  try {
    TEstoque* est = TEstoque::GetInstance(this, fConexao);
    est->TipoVenda = TTipoVenda::tvVenda;
    est->IdOperacao = fVenda->GetDados()->IdVenda;
    const TPessoaDto* cliente = fVenda->GetDados()->Cliente;
    if (cliente && cliente->Idpessoa() > 0 && cliente->IdTabelaPreco() > 0) est->IdTabelaPreco = cliente->IdTabelaPreco();
    std::unique_ptr<TProdutoDto> escolhido = est->GetSaida(QString());
    if (!escolhido || escolhido->ID <= 0) return;
    std::unique_ptr<TListaProdutosDto> lista = est->GetKit(*escolhido, TModoMov::mmSaida);
    if (!lista || lista->Count() == 0) return;
    const bool kit = escolhido->Manufatura == QLatin1String("K");
    for (int i = 0; i < lista->Count(); ++i) {
      TProdutoDto* p = lista->GetObject(i);
      std::unique_ptr<TItemVendaDto> novo;
      TItemVendaDto* linha = fItem.get();
      if (kit) {
        novo = std::make_unique<TItemVendaDto>();
        linha = novo.get();
      } else {
        // The item number survives the clearing because BtnOkClick uses it to tell an edited line
        // from a new one. Without it, changing the product of item 3 would add another line
        // instead of replacing it.
        const std::int32_t numero = fItem->IdItem;
        fItem->Clear();
        fItem->IdItem = numero;
      }
      linha->DtInclusao = QDate::currentDate();
      linha->IdProduto = p->ID;
      linha->Tipo = p->Tipo;
      linha->Nome = p->nome;
      linha->Un = p->un;
      linha->CstICMS = p->cstICMS;
      linha->Qtde = p->Quantidade;
      // With no price found, the line keeps the one it has after being created or cleared.
      // BtnOkClick refuses a price that is not above zero.
      if (const TPrecoDto* preco = p->GetValorVenda(Currency())) {
        linha->ValUn = preco->Valor();
        linha->IdTabelaPreco = preco->ID;
        linha->PComissaoTabelaPreco = preco->PComissao;
      }
      valUn = linha->ValUn;
      linha->PComissaoGrupoProdutos = p->Comissao;
      linha->PICMS = p->PercentICMS;
      linha->IdEstoque = std::int32_t(p->IdEstoque);
      linha->CustoUn = p->ValorCusto;
      linha->VAquisicao = p->valorAquisicao;
      linha->PesoBruto = p->pesoBruto;
      linha->PesoLiquido = p->pesoLiquido;
      // The sale takes the raw pointer, so novo must let go of it or the line would be deleted at
      // the end of this pass.
      if (kit) fVenda->AddItem(novo.release());
    }
    if (kit) {
      // The components are already in the sale and fItem was not filled, so there is nothing left
      // to save here.
      Fechar();
      return;
    }
    // lista is destroyed when this block ends, so Produto needs a copy of its own for later price
    // lookups.
    Produto = lista->GetObject(0)->Clone();
    CarregarUltimasCompras(fItem->IdProduto);
    // Replaces the quantity copied from the product: a newly chosen item starts at 1.
    fItem->Qtde = Currency(1);
    MostrarItem();
    const bool m2 = fItem->Un.toUpper() == QLatin1String("M2");
    MostrarM2(m2);
    (m2 ? edtQtdeM2 : edtQtde)->setFocus();
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("Erro ao Selecionar Produto.\r") + MensagemDe(e));
  }
}

// Chooses the price again for the line's present quantity, so Qtde must be stored first, as
// edtQtdeExit does. With no price for that quantity the line keeps its old one.
void TfchVendas::PrecoPelaQuantidade() {
  if (!ModoTabelado(fConexao) || !Produto) return;
  if (const TPrecoDto* preco = Produto->GetValorVenda(fItem->Qtde)) {
    fItem->IdTabelaPreco = preco->ID;
    fItem->ValUn = preco->Valor();
    fItem->PComissaoTabelaPreco = preco->PComissao;
  }
}

void TfchVendas::edtQtdeExit() {
  fItem->Qtde = ControlesPedido::Valor(edtQtde);
  PrecoPelaQuantidade();
  if (!edtpDesconto->isReadOnly()) {
    // The subtotal has changed, so the percentages on screen are applied again. The last argument
    // skips the plan's maximum, so changing a quantity does not ask for a password.
    Aplicar(false, true, false);
    Aplicar(true, true, false);
  }
  MostrarItem();
}

void TfchVendas::edtM2Exit() {
  fItem->QtdeM2 = ControlesPedido::Valor(edtQtdeM2);
  fItem->AlturaM2 = ControlesPedido::Valor(edtAlturaM2);
  fItem->LarguraM2 = ControlesPedido::Valor(edtLarguraM2);
  // Two pieces of 1.5 by 2 give a quantity of 6. A measure left empty or at zero gives zero, which
  // BtnOkClick refuses.
  fItem->Qtde = fItem->QtdeM2 * fItem->AlturaM2 * fItem->LarguraM2;
  MostrarItem();
}

// Takes a typed price, asking for a password only when it falls below valUn. With a reference of
// 10.00, typing 10.50 passes and 9.50 asks; a refusal puts 10.00 back. One approval covers later
// reductions until LimparFicha resets it.
void TfchVendas::edtValUnExit() {
  if (ModoTabelado(fConexao)) {
    fMostrando = true;
    edtValUn->setText(ControlesPedido::Texto(fItem->ValUn, 3));
    fMostrando = false;
    return;
  }
  fItem->ValUn = ControlesPedido::Valor(edtValUn);
  if (!bValUnLiberado && fItem->ValUn < valUn) {
    TSenha senha(fConexao);
    senha.SetTitulo(windowTitle());
    senha.SetTexto(QStringLiteral("Deseja alterar o valor unitário?"));
    const TReturnBoolean r = senha.ParaDesconto(true);
    bValUnLiberado = r.Value;
    if (!r.Value) {
      Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
      fItem->ValUn = valUn;
    }
  }
  if (!edtpDesconto->isReadOnly()) {
    Aplicar(false, true, false);
    Aplicar(true, true, false);
  }
  MostrarItem();
}

void TfchVendas::edtPesoExit() {
  fItem->PesoBruto = ControlesPedido::Valor(edtPesoBruto);
  fItem->PesoLiquido = ControlesPedido::Valor(edtPesoLiquido);
  MostrarItem();
}

void TfchVendas::edtComissao3Exit() {
  fItem->VComissao3 = ControlesPedido::Valor(edtComissao3);
  // A quantity still marked as changed is taken in first, because MostrarItem would overwrite it
  // with the old one.
  if (edtQtde->Alterado()) edtQtdeExit();
  MostrarItem();
}

// The line's own discount or surcharge (percentage or value) from its edit:
// refused while the line carries the other kind, capped at 100 % or at the
// subtotal, each result rounded to two decimals, then held to the plan's
// maximum when asked.
bool TfchVendas::Aplicar(bool acrescimo, bool percentual, bool verificarPlano) {
  TEditEx* e = acrescimo ? (percentual ? edtpAcrescimo : edtvAcrescimo) : (percentual ? edtpDesconto : edtvDesconto);
  Currency digitado = ControlesPedido::Valor(e);
  const Currency outro = percentual ? (acrescimo ? fItem->PDesconto : fItem->PAcrescimo)
                                    : (acrescimo ? fItem->VDesconto : fItem->VAcrescimo);
  const Currency proprio = percentual ? (acrescimo ? fItem->PAcrescimo : fItem->PDesconto)
                                      : (acrescimo ? fItem->VAcrescimo : fItem->VDesconto);
  // Discount and surcharge exclude each other. On a line with a 10 % discount, typing 5 as
  // surcharge puts that edit back to zero and leaves the line alone; returning false makes the
  // caller skip MostrarItem. Typing zero is not refused.
  if (outro > Currency() && proprio == Currency() && digitado > Currency()) {
    fMostrando = true;
    e->setText(percentual ? QStringLiteral("0") : QStringLiteral("0,000"));
    fMostrando = false;
    return false;
  }
  const Currency sub = fItem->GetSubTotal(true);
  // With no subtotal and nothing typed there is nothing to work out, and the calculator is not
  // handed an empty principal.
  if (sub <= Currency() && digitado == Currency()) return true;
  const Currency teto = percentual ? Currency(100) : sub;
  // A result above the ceiling is worked out again from the ceiling itself. On a subtotal of 50, a
  // discount of 80 becomes 50 on the second pass.
  for (;;) {
    TCalcAcrescimoDesconto calc;
    calc.SetPrincipal(sub);
    if (percentual)
      acrescimo ? calc.SetPercentualAcrescimo(digitado) : calc.SetPercentualDesconto(digitado);
    else
      acrescimo ? calc.SetValorAcrescimo(digitado) : calc.SetValorDesconto(digitado);
    const Currency obtido = percentual ? (acrescimo ? calc.PercentualAcrescimo() : calc.PercentualDesconto())
                                       : (acrescimo ? calc.ValorAcrescimo() : calc.ValorDesconto());
    if (obtido > teto) {
      digitado = teto;
      continue;
    }
    // The percentage and the value stored come from one calculation, whichever of the two was
    // typed.
    fItem->PAcrescimo = Duas(calc.PercentualAcrescimo());
    fItem->VAcrescimo = Duas(calc.ValorAcrescimo());
    fItem->PDesconto = Duas(calc.PercentualDesconto());
    fItem->VDesconto = Duas(calc.ValorDesconto());
    break;
  }
  if (verificarPlano) VerificarMaximo(acrescimo);
  return true;
}

// Holds the line's percentage to the plan's maximum, also when a value was typed, since Aplicar
// has stored both by then. With a maximum of 5, a discount of 8 asks for a password; if refused, 5
// goes into the percentage edit and is applied. An approval is kept in the flag for the rest of
// this line. A sale without a plan has no limit.
void TfchVendas::VerificarMaximo(bool acrescimo) {
  bool& liberado = acrescimo ? AcrescimoMaior : DescontoMenor;
  const TPlanoVendasDto* plano = fVenda->GetDados()->PlanoVenda;
  if (liberado || !plano) return;
  const Currency maximo = acrescimo ? plano->AcrescimoMax : plano->DescontoMax;
  if ((acrescimo ? fItem->PAcrescimo : fItem->PDesconto) <= maximo) return;
  TSenha senha(fConexao);
  senha.SetTitulo(windowTitle());
  senha.SetTexto((acrescimo ? QStringLiteral("O acréscimo máximo é de ") : QStringLiteral("O desconto máximo é de ")) +
                 maximo.ToString(2) + QStringLiteral("%.") +
                 (acrescimo ? QStringLiteral(" Desbloquear Acréscimo?") : QStringLiteral(" Desbloquear Desconto?")));
  const TReturnBoolean r = senha.ParaDesconto(true);
  liberado = r.Value;
  if (r.Value) return;
  Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
  TEditEx* e = acrescimo ? edtpAcrescimo : edtpDesconto;
  fMostrando = true;
  e->setText(ControlesPedido::Texto(maximo, 3));
  fMostrando = false;
  // The last argument must be false here: the maximum is already in place, and checking again
  // would lead back into this method.
  Aplicar(acrescimo, true, false);
}

// A refused edit keeps its "0" on the screen.
void TfchVendas::edtpDescontoExit() {
  if (Aplicar(false, true, true)) MostrarItem();
}
void TfchVendas::edtpAcrescimoExit() {
  if (Aplicar(true, true, true)) MostrarItem();
}
void TfchVendas::edtvDescontoExit() {
  if (Aplicar(false, false, true)) MostrarItem();
}
void TfchVendas::edtvAcrescimoExit() {
  if (Aplicar(true, false, true)) MostrarItem();
}

// Reads the status stored in the database, since the sale may have changed since it was opened. A
// and R may be edited, and so may a sale with no stored status.
bool TfchVendas::VerificarStatus() {
  const std::optional<QString> s = Pedidos::StatusGravado(fConexao, fVenda->GetDados()->IdVenda);
  if (!s || *s == QLatin1String("A") || *s == QLatin1String("R")) return true;
  Mensagem(Pedidos::MensagemAlterada(), windowTitle(), MB::OK | MB::ICONINFORMATION);
  return false;
}

void TfchVendas::BtnOkClick() {
  if (!FormBase::Utilizavel(BtnOk) || !fVenda || !fItem) return;
  // The edit being typed in is left first: its value counts in this save.
  BtnOk->setFocus();
  // Leaving the edit runs its exit handler, which can open a password box, so the line is tested
  // again before use.
  if (!fItem) return;
  if (!VerificarStatus()) return;
  if (fItem->Qtde <= Currency()) {
    Mensagem(QStringLiteral("A quantidade deve ser maior que zero."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    edtQtde->setFocus();
    return;
  }
  if (fItem->ValUn <= Currency()) {
    Mensagem(QStringLiteral("O valor deve ser maior que zero."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    // The focus goes to the product button because edtValUn may be read-only, and choosing a
    // product brings a price.
    btnProduto->setFocus();
    return;
  }
  // This order's own reservation is no one else's.
  if (!VerificarEstoque(QString::number(fItem->IdProduto), fItem->Qtde, fVenda->GetDados()->IdVenda)) {
    edtQtde->setFocus();
    return;
  }
  TVendaDto* v = fVenda->GetDados();
  const bool geral = TipoDesconto == TTipoDesconto::VendaGeral;
  // With a discount on the whole sale, its percentages are read before the line goes in and set
  // again afterwards, first to zero and then to the kept figure. A sale at 5 % is thus put back to
  // 5 % with the new line counted. A surcharge, if present, is handled instead of the discount.
  const Currency pAcrescimo = geral ? v->GetPAcrescimoTotal() : Currency();
  const Currency pDesconto = geral ? v->GetPDescontoTotal() : Currency();
  // From here fItem is empty and the sale has the line. An item number of zero or less marks a
  // line the sale does not have yet.
  TItemVendaDto* linha = fItem.release();
  if (linha->IdItem <= 0)
    fVenda->AddItem(linha);
  else
    fVenda->EditarItem(linha);
  if (geral) {
    if (pAcrescimo > Currency()) {
      fVenda->SetPerAcrescimo(Currency(), true);
      fVenda->SetPerAcrescimo(pAcrescimo, true);
    } else if (pDesconto > Currency()) {
      fVenda->SetPerDesconto(Currency(), true);
      fVenda->SetPerDesconto(pDesconto, true);
    }
  }
  if (Mensagem(QStringLiteral("Deseja inserir um novo item?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES) {
    LimparFicha();
    // btnProdutoClick reads fItem at once, so the new line must exist before the call.
    fItem = std::make_unique<TItemVendaDto>();
    btnProdutoClick();
  } else {
    Fechar();
  }
}

// Readies the form for another line. Approvals given for the last line are withdrawn, so a new low
// price or large discount asks for the password again.
void TfchVendas::LimparFicha() {
  fMostrando = true;
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
  fMostrando = false;
  bValUnLiberado = DescontoMenor = AcrescimoMaior = false;
  Produto.reset();
  CarregarUltimasCompras(0);
}

void TfchVendas::BtnCancelClick() {
  if (!FormBase::Utilizavel(BtnCancel)) return;
  if (Mensagem(QStringLiteral("Deseja sair sem salvar as alterações?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) ==
      IDYES)
    Fechar();
}

// Inside an MDI area the surrounding subwindow has to be closed; closing only the form would leave
// its empty frame behind.
void TfchVendas::Fechar() {
  if (auto* janela = parentWidget(); janela && janela->inherits("QMdiSubWindow"))
    janela->close();
  else
    close();
}

bool TfchVendas::FormKeyDown(QKeyEvent* k) {
  QWidget* foco = FormBase::ControleFocado(this);
  // With Shift held, many keyboards report the 3 key as "#", so both codes are accepted. This
  // comes before the memo and combo test, so it works wherever the focus is.
  if ((k->modifiers() & Qt::ControlModifier) && (k->modifiers() & Qt::ShiftModifier) &&
      (k->key() == Qt::Key_3 || k->key() == Qt::Key_NumberSign)) {
    lblComissao3->show();
    edtComissao3->show();
    edtComissao3->setFocus();
    return true;
  }
  // Memos and combos need Enter and Escape for themselves; elsewhere those keys save or cancel.
  // True means the key has been dealt with.
  if (FormBase::EhMemo(foco) || FormBase::EhCombo(foco)) return false;
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    BtnOk->setFocus();
    BtnOkClick();
    return true;
  }
  if (k->key() == Qt::Key_Escape) {
    BtnCancelClick();
    return true;
  }
  return false;
}

// Only the purchase list is emptied on closing; fItem and the edits are left as they are.
void TfchVendas::FormClose() { grdUltimasCompras->setRowCount(0); }
