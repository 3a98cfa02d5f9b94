#include "stock/forms/UTelasPedidoCompra.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UQueryModel.h"
#include "core/UString.h"
#include "finance/accounts/UFinanceiro.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>

#include <optional>

using namespace TelasMovimento;
using namespace Compras;

namespace {

const QString kRelatorioCompra = QStringLiteral("TrptPedidoCompra");

Currency Numero(const QLineEdit* e) {
  bool ok = false;
  const Currency c = Currency::FromString(e->text().trimmed(), &ok);
  return ok ? c : Currency();
}

int CodigoCombo(const QComboBox* c) { return MovimentoEstoque::CodigoDoItem(c->currentText()); }

}  // namespace

// ---------------------------------------------------------------- line form

TfchCompras::TfchCompras(QWidget* parent, QSqlDatabase conexao, const TLinhaCompra& linha)
    : QDialog(parent), Linha(linha), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha do Item"));
  auto* f = new QFormLayout(this);
  auto* p = new QHBoxLayout;
  edtProduto = new QLineEdit(this);
  edtProduto->setReadOnly(true);
  btnProduto = new QPushButton(QStringLiteral("..."), this);
  p->addWidget(edtProduto);
  p->addWidget(btnProduto);
  f->addRow(QStringLiteral("Produto"), p);
  edtQtde = new QLineEdit(this);
  f->addRow(QStringLiteral("Quantidade"), edtQtde);
  edtValUn = new QLineEdit(this);
  f->addRow(QStringLiteral("Valor Un"), edtValUn);
  cbInfoValorUn = new QCheckBox(QStringLiteral("Info. Valor UN"), this);
  cbInfoValorUn->setObjectName(QStringLiteral("cbInfoValorUn"));
  f->addRow(cbInfoValorUn);
  edtSubTotal = new QLineEdit(this);
  f->addRow(QStringLiteral("Sub Total"), edtSubTotal);
  edtFrete = new QLineEdit(this);
  f->addRow(QStringLiteral("Frete"), edtFrete);
  edtTotalParcial = new QLineEdit(this);
  edtTotalParcial->setReadOnly(true);
  f->addRow(QStringLiteral("Total Parcial"), edtTotalParcial);
  QPushButton* ok = BarraSalvarCancelar(this, f);
  try {
    cbInfoValorUn->setChecked(
        GetConfig(QStringLiteral("TfchCompras"), QStringLiteral("cbInfoValorUn"), true, conexao).toBool());
  } catch (const std::exception&) {
    cbInfoValorUn->setChecked(true);
  }
  AplicarInfoValorUn();
  Mostrar();
  connect(cbInfoValorUn, &QCheckBox::clicked, this, [this] { AplicarInfoValorUn(); });
  for (QLineEdit* e : {edtQtde, edtValUn, edtSubTotal, edtFrete})
    connect(e, &QLineEdit::editingFinished, this, [this] { Recalcular(); });
  connect(btnProduto, &QPushButton::clicked, this, [this] { btnProdutoClick(); });
  connect(ok, &QPushButton::clicked, this, [this] { BtnOkClick(); });
}

void TfchCompras::AplicarInfoValorUn() {
  edtValUn->setReadOnly(!cbInfoValorUn->isChecked());
  edtSubTotal->setReadOnly(cbInfoValorUn->isChecked());
}

void TfchCompras::Mostrar() {
  edtProduto->setText(Linha.IdProduto ? QString::number(Linha.IdProduto) + QStringLiteral(" - ") + Linha.Nome : QString());
  edtQtde->setText(Linha.Qtde.ToString(3));
  edtValUn->setText(Linha.ValUn.ToString(3));
  edtSubTotal->setText(Linha.SubTotal.ToString(2));
  edtFrete->setText(Linha.ValFrete.ToString(2));
  edtTotalParcial->setText((Linha.SubTotal + Linha.ValFrete).ToString(2));
}

void TfchCompras::Recalcular() {
  Linha.Qtde = Numero(edtQtde).RoundHalfAway(3);
  Linha.ValFrete = Numero(edtFrete).RoundHalfAway(2);
  if (cbInfoValorUn->isChecked()) {
    Linha.ValUn = Numero(edtValUn).RoundHalfAway(3);
    Linha.SubTotal = (Linha.Qtde * Linha.ValUn).RoundHalfAway(4);
  } else {
    Linha.SubTotal = Numero(edtSubTotal).RoundHalfAway(2);
    if (Linha.Qtde > Currency()) Linha.ValUn = ValorUnitarioComFrete(Linha.SubTotal, Linha.ValFrete, Linha.Qtde);
  }
  Mostrar();
}

void TfchCompras::btnProdutoClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
  lst.zrqAuxiliar->SetSQL(SQLProdutosCompra());
  lst.Open();
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return;
  TQuery& q = *lst.zrqAuxiliar;
  Linha.IdProduto = q.FieldByName(QStringLiteral("Id. Produto")).AsLargeInt();
  Linha.Nome = q.FieldByName(QStringLiteral("Nome")).AsString();
  Linha.ValUn = q.FieldByName(QStringLiteral("Preço")).AsCurrency();
  Linha.Qtde = Currency::FromRaw(Currency::Scale);
  if (!cbInfoValorUn->isChecked()) Linha.SubTotal = Linha.ValUn;
  Mostrar();
  Recalcular();
  edtQtde->setFocus();
}

void TfchCompras::BtnOkClick() {
  Recalcular();
  const QString r = VerificarLinhaCompra(Linha);
  if (!r.isEmpty()) {
    if (Linha.IdProduto <= 0) {
      Erro(this, r);
      btnProduto->setFocus();
    } else {
      Informacao(this, r);
      edtQtde->setFocus();
    }
    return;
  }
  try {
    SetConfig(QStringLiteral("TfchCompras"), QStringLiteral("cbInfoValorUn"), cbInfoValorUn->isChecked(), false,
              fConexao);
  } catch (const std::exception& e) {
    GravarLogErro(MensagemDe(e));
  }
  accept();
}

// ---------------------------------------------------------------- order form

TfmdCompras::TfmdCompras(QWidget* parent, QSqlDatabase conexao, TPedidoCompra pedido)
    : QDialog(parent), Pedido(std::move(pedido)), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Pedido de Compras"));
  setProperty("GrupoAcesso", QStringLiteral("Compras"));
  if (Pedido.Id == 0) {
    Pedido.DtEmissao = QDate::currentDate();
    Pedido.HrEmissao = QTime::currentTime();
  }
  auto* v = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  auto* forn = new QHBoxLayout;
  edtFornecedor = new QLineEdit(Pedido.Fornecedor, this);
  edtFornecedor->setReadOnly(true);
  btnFornecedor = new QPushButton(QStringLiteral("..."), this);
  forn->addWidget(edtFornecedor);
  forn->addWidget(btnFornecedor);
  f->addRow(QStringLiteral("Fornecedor"), forn);
  dtpEmissao = new QDateEdit(Pedido.DtEmissao, this);
  edtHora = new QTimeEdit(Pedido.HrEmissao, this);
  f->addRow(QStringLiteral("Dt. Emissão"), dtpEmissao);
  f->addRow(QStringLiteral("Hr. Emiss."), edtHora);
  auto* sit = new QHBoxLayout;
  rbAberto = new QRadioButton(QStringLiteral("Aberto"), this);
  rbFinalizado = new QRadioButton(QStringLiteral("Finalizado"), this);
  (Pedido.Status == QLatin1String("F") ? rbFinalizado : rbAberto)->setChecked(true);
  sit->addWidget(rbAberto);
  sit->addWidget(rbFinalizado);
  f->addRow(QStringLiteral("Situação"), sit);
  edtPrazo = new QLineEdit(QString::number(Pedido.Praso), this);
  edtPrazo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPrazo));
  f->addRow(QStringLiteral("Prazo"), edtPrazo);
  cbEstoque = new QComboBox(this);
  cbNatOp = new QComboBox(this);
  f->addRow(QStringLiteral("Estoque"), cbEstoque);
  f->addRow(QStringLiteral("Nat. Operação"), cbNatOp);
  lblTotal = new QLabel(this);
  f->addRow(QStringLiteral("Total"), lblTotal);
  v->addLayout(f);
  grdItens = NovaGrade(this, {QStringLiteral("Item"), QStringLiteral("Id Produto"), QStringLiteral("Nome"),
                              QStringLiteral("Qtde"), QStringLiteral("Valor Un"), QStringLiteral("Sub Total"),
                              QStringLiteral("Frete"), QStringLiteral("Total Parcial")});
  v->addWidget(grdItens, 1);
  auto* abas = new QTabWidget(this);
  mmoObs = new QPlainTextEdit(Pedido.Obs, abas);
  abas->addTab(mmoObs, QStringLiteral("Observações"));
  auto* parc = new QWidget(abas);
  auto* pf = new QFormLayout(parc);
  cbEntrada = new QComboBox(parc);
  cbEntrada->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
  cbEntrada->setCurrentIndex(Pedido.Entrada ? 0 : 1);
  edtVEntrada = new QLineEdit(Pedido.VEntrada.ToString(2), parc);
  cbTipoPgEnt = new QComboBox(parc);
  cbContaCaixa = new QComboBox(parc);
  spParcelas = new QSpinBox(parc);
  spParcelas->setRange(0, 48);
  spParcelas->setValue(Pedido.QtdeParcelas);
  edtIntervalo = new QLineEdit(Pedido.Intervalo, parc);
  edtIntervalo->setMaxLength(100);
  edtIntervalo->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\\\?[0-9.]+(\\\\[0-9.]+)*\\\\?|")), edtIntervalo));
  cbTipoPgPar = new QComboBox(parc);
  edtVParcela = new QLineEdit(parc);
  edtVParcela->setReadOnly(true);
  cbCaixa = new QComboBox(parc);
  pf->addRow(QStringLiteral("Entrada"), cbEntrada);
  pf->addRow(QStringLiteral("Valor da entrada"), edtVEntrada);
  pf->addRow(QStringLiteral("Tipo Pgto. da entrada"), cbTipoPgEnt);
  pf->addRow(QStringLiteral("Conta Caixa"), cbContaCaixa);
  pf->addRow(QStringLiteral("Parcelas ( X )"), spParcelas);
  pf->addRow(QStringLiteral("Intervalo parcelas"), edtIntervalo);
  pf->addRow(QStringLiteral("Tipo Pgto. da parcela"), cbTipoPgPar);
  pf->addRow(QStringLiteral("Valor da parcela"), edtVParcela);
  pf->addRow(QStringLiteral("Caixa"), cbCaixa);
  abas->addTab(parc, QStringLiteral("Parcelamento"));
  v->addWidget(abas);
  auto* b = new QHBoxLayout;
  BtnAdd = Botao(this, b, "BtnAdd", "Adicionar");
  BtnDelete = Botao(this, b, "BtnDelete", "Apagar");
  BtnEdit = Botao(this, b, "BtnEdit", "Editar");
  BtnLocalizar = Botao(this, b, "BtnLocalizar", "Buscar");
  b->addStretch();
  BtnOk = Botao(this, b, "BtnOk", "Salvar");
  QPushButton* cancelar = Botao(this, b, "BtnCancel", "Cancelar");
  v->addLayout(b);
  try {
    PreencherCombo(cbEstoque, MovimentoEstoque::ListaEstoquesAtivos(conexao), 0);
    cbEstoque->setCurrentIndex(-1);
    PreencherCombo(cbNatOp, MovimentoEstoque::ListaNaturezas(conexao, QStringLiteral("E")), 0);
    QStringList caixas = ListaCaixas(IdOperadorLogado, 0, conexao);
    if (caixas.size() > 1) caixas.removeFirst();
    PreencherCombo(cbCaixa, caixas, 0);
    cbCaixa->setCurrentIndex(-1);
    PreencherCombo(cbContaCaixa, ListaContasCaixa(QStringLiteral("D"), 2, conexao), 0);
    const QStringList tipos = ListaTiposPagamento(conexao);
    PreencherCombo(cbTipoPgEnt, tipos, 0);
    PreencherCombo(cbTipoPgPar, tipos, 0);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  const bool leitura = Pedido.Status == QLatin1String("F");
  for (QWidget* w : std::initializer_list<QWidget*>{BtnAdd, BtnDelete, BtnEdit, BtnOk, btnFornecedor, rbAberto,
                                                    rbFinalizado})
    w->setEnabled(!leitura);
  dtpEmissao->setReadOnly(leitura);
  edtHora->setReadOnly(leitura);
  auto entrada = [this] {
    const bool sim = cbEntrada->currentIndex() == 0;
    cbTipoPgEnt->setEnabled(sim);
    edtVEntrada->setEnabled(sim);
    if (!sim) edtVEntrada->setText(Currency().ToString(2));
    Recalcular();
  };
  entrada();
  connect(cbEntrada, &QComboBox::currentIndexChanged, this, entrada);
  connect(edtVEntrada, &QLineEdit::editingFinished, this, [this] { Recalcular(); });
  connect(spParcelas, &QSpinBox::valueChanged, this, [this](int n) {
    if (fMudandoParcelas) return;
    edtIntervalo->setText(IntervaloPadrao(n));
    Recalcular();
  });
  connect(edtIntervalo, &QLineEdit::editingFinished, this, [this] { IntervaloSaida(); });
  connect(btnFornecedor, &QPushButton::clicked, this, [this] {
    TlstAuxiliar lst(this, fConexao, true);
    lst.setWindowTitle(QStringLiteral("Lista auxiliar de Fornecedores"));
    lst.zrqAuxiliar->SetSQL(SQLFornecedores());
    lst.Open();
    if (lst.exec() == QDialog::Accepted && lst.zrqAuxiliar->RecordCount() > 0)
      SetFornecedor(lst.zrqAuxiliar->Fields(0).AsInteger(), lst.zrqAuxiliar->Fields(2).AsString());
  });
  connect(BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });
  connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BtnEdit->isEnabled()) BtnEditClick();
  });
  connect(BtnDelete, &QPushButton::clicked, this, [this] {
    const int i = grdItens->currentRow();
    if (i < 0 || i >= int(Pedido.Linhas.size())) return;
    if (!Pergunta(this, QStringLiteral("Deseja apagar o registro atual?"))) return;
    Pedido.Linhas.erase(Pedido.Linhas.begin() + i);
    MostrarLinhas();
  });
  connect(BtnLocalizar, &QPushButton::clicked, this, [this] {
    const QVariant item = Buscar(
        this, fConexao,
        {QStringLiteral("SELECT i.idItem AS Item, i.idProduto AS `Id Produto`, p.nome AS Nome, i.qtde AS `Qtde.`, "
                        "i.valUn AS `V. Unid.`, i.subTotal AS Subtotal FROM itens_compras AS i JOIN produtos AS p ON "
                        "(p.idProduto = i.idProduto)"),
         QStringLiteral("WHERE i.idCompra = :idCompra AND (i.idItem LIKE \"%%\" OR i.idProduto LIKE \"%%\" OR p.nome LIKE "
                        "\"%%\" OR i.qtde LIKE \"%%\" OR i.valUn LIKE \"%%\" OR i.subTotal LIKE \"%%\")"),
         QStringLiteral("ORDER BY i.idItem")},
        {{QStringLiteral("idCompra"), QVariant::fromValue<qlonglong>(Pedido.Id)}});
    for (int i = 0; item.isValid() && i < int(Pedido.Linhas.size()); ++i)
      if (Pedido.Linhas[size_t(i)].IdItem == item.toInt()) grdItens->selectRow(i);
  });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  ExecutarFicha = [](TfchCompras& f) { return f.exec() == QDialog::Accepted; };
  MostrarLinhas();
}

void TfmdCompras::SetFornecedor(int id, const QString& nome) {
  Pedido.IdPessoa = id;
  Pedido.Fornecedor = nome;
  edtFornecedor->setText(nome);
}

void TfmdCompras::Recalcular() {
  Pedido.VEntrada = cbEntrada->currentIndex() == 0 ? Numero(edtVEntrada).RoundHalfAway(2) : Currency();
  Pedido.QtdeParcelas = spParcelas->value();
  Pedido.Intervalo = edtIntervalo->text();
  const Currency total = Pedido.Total();
  lblTotal->setText(total.ToString(2));
  edtVParcela->setText(ValorParcela(total, Pedido.VEntrada, Pedido.QtdeParcelas).ToString(2));
}

void TfmdCompras::IntervaloSaida() {
  const QString limpo = LimparIntervalo(edtIntervalo->text());
  edtIntervalo->setText(limpo);
  fMudandoParcelas = true;
  spParcelas->setValue(ParcelasDoIntervalo(limpo));
  fMudandoParcelas = false;
  Recalcular();
}

void TfmdCompras::MostrarLinhas() {
  grdItens->setRowCount(0);
  int r = 0;
  for (const TLinhaCompra& l : Pedido.Linhas) {
    DefinirLinha(grdItens, r++,
                 {l.IdItem ? QString::number(l.IdItem) : QString(), QString::number(l.IdProduto), l.Nome, l.Qtde.ToString(3),
                  l.ValUn.ToString(3), l.SubTotal.ToString(2), l.ValFrete.ToString(2),
                  (l.SubTotal + l.ValFrete).ToString(2)});
  }
  Recalcular();
}

void TfmdCompras::LerCabecalho() {
  Pedido.DtEmissao = dtpEmissao->date();
  Pedido.HrEmissao = edtHora->time();
  Pedido.Praso = edtPrazo->text().toInt();
  Pedido.Obs = mmoObs->toPlainText();
  Pedido.Entrada = cbEntrada->currentIndex() == 0;
  Recalcular();
}

void TfmdCompras::AbrirLinha(int linha) {
  LerCabecalho();
  const QString r = VerificarCabecalho(Pedido);
  if (!r.isEmpty()) return Erro(this, r);
  TfchCompras f(this, fConexao, linha >= 0 ? Pedido.Linhas[size_t(linha)] : TLinhaCompra{});
  if (!ExecutarFicha || !ExecutarFicha(f)) return;
  if (linha >= 0)
    Pedido.Linhas[size_t(linha)] = f.Linha;
  else
    Pedido.Linhas.push_back(f.Linha);
  MostrarLinhas();
}

void TfmdCompras::BtnAddClick() { AbrirLinha(-1); }

void TfmdCompras::BtnEditClick() {
  const int i = grdItens->currentRow();
  if (Pedido.Linhas.empty()) return Erro(this, QStringLiteral("Não existe registro para exibir."));
  AbrirLinha(i < 0 ? 0 : i);
}

void TfmdCompras::BtnOkClick() {
  LerCabecalho();
  const QString r = VerificarCabecalho(Pedido);
  if (!r.isEmpty()) {
    Erro(this, r);
    (Pedido.IdPessoa <= 0 ? static_cast<QWidget*>(btnFornecedor) : static_cast<QWidget*>(dtpEmissao))->setFocus();
    return;
  }
  std::optional<TFinalizacao> fim;
  if (rbFinalizado->isChecked()) {
    TFinalizacao f;
    f.IdCompra = Pedido.Id;
    f.IdEstoque = CodigoCombo(cbEstoque);
    f.IdNatOp = CodigoCombo(cbNatOp);
    f.IdCaixa = CodigoCombo(cbCaixa);
    f.CodContaCaixa = CodigoEntreColchetes(cbContaCaixa->currentText());
    f.CodTipoPgEntrada = CodigoEntreColchetes(cbTipoPgEnt->currentText());
    f.CodTipoPgParcela = CodigoEntreColchetes(cbTipoPgPar->currentText());
    if (f.IdEstoque <= 0) return Erro(this, QStringLiteral("Selecione um Estoque"));
    f.GerarContas = Mensagem(QStringLiteral("Deseja gerar o contas a pagar?"), windowTitle(),
                             MB::YESNO | MB::ICONQUESTION) == IDYES;
    const TRecusa rc = VerificarFinalizacao(fConexao, f, Pedido.VEntrada, Pedido.QtdeParcelas);
    if (rc) {
      if (!rc.Mensagem.isEmpty()) rc.Erro ? Erro(this, rc.Mensagem) : Informacao(this, rc.Mensagem);
      if (rc.Mensagem.startsWith(QStringLiteral("A entrada"))) edtVEntrada->setFocus();
      return;
    }
    fim = f;
  }
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  try {
    GravarPedidoCompra(fConexao, Pedido, fim ? &*fim : nullptr);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- list

TlstCompras::TlstCompras(QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Pedidos de Compras"));
  setProperty("GrupoAcesso", QStringLiteral("Compras"));
  zqCompras = new TQuery(this);
  zqCompras->SetConnection(conexao);
  zqCompras->SetSQL(SQLListaCompras());
  auto* v = new QVBoxLayout(this);
  const TFiltroPeriodo filtro =
      BarraPeriodo(this, v, {QStringLiteral("Todos"), QStringLiteral("[A] Aberto"), QStringLiteral("[F] Finalizado")}, 1,
                   [this] { Filtrar(); });
  dtpInicio = filtro.Inicio;
  dtpFim = filtro.Fim;
  cbSituacao = filtro.Situacao;
  Grade = new QTableView(this);
  Grade->setModel(new TModeloEstilo(zqCompras, QStringLiteral("Status"),
                                    [](const QString& st) {
                                      TEstiloLinha e;
                                      if (st == QLatin1String("F")) e.Cor = QColor(Qt::darkGreen);
                                      return e;
                                    },
                                    Grade));
  Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  v->addWidget(Grade, 1);
  auto* b = new QHBoxLayout;
  BtnPrint = Botao(this, b, "BtnPrint", "Imprimir");
  BtnLocalizar = Botao(this, b, "BtnLocalizar", "Buscar");
  b->addStretch();
  BtnAdd = Botao(this, b, "BtnAdd", "Adicionar");
  BtnEdit = Botao(this, b, "BtnEdit", "Editar");
  BtnDelete = Botao(this, b, "BtnDelete", "Apagar");
  QPushButton* sair = Botao(this, b, "BtnOk", "Sair");
  v->addLayout(b);
  connect(BtnAdd, &QPushButton::clicked, this, [this] { Abrir(true); });
  connect(BtnEdit, &QPushButton::clicked, this, [this] { Abrir(false); });
  connect(Grade, &QTableView::doubleClicked, this, [this] { Abrir(false); });
  connect(BtnDelete, &QPushButton::clicked, this, [this] { BtnDeleteClick(); });
  connect(BtnLocalizar, &QPushButton::clicked, this, [this] {
    IrPara(zqCompras, Grade, QStringLiteral("Código"), Buscar(this, fConexao, SQLBuscaCompras()));
  });
  connect(BtnPrint, &QPushButton::clicked, this, [this] {
    if (Atual() == 0 || !RelatorioRegistrado(kRelatorioCompra)) return;
    MDIGlobal->CriaForm(kRelatorioCompra);
    if (QWidget* r = MDIGlobal->FormCriado()) {
      r->setProperty("sID", QString::number(Atual()));
      QMetaObject::invokeMethod(r, "BtnPrintClick");
    }
  });
  connect(sair, &QPushButton::clicked, this, &QWidget::close);
  connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) zqCompras->SetRecNo(i.row() + 1);
  });
  ExecutarFicha = [](TfmdCompras& f) { return f.exec() == QDialog::Accepted; };
}

void TlstCompras::FormCreate() {
  BtnPrint->setEnabled(RelatorioRegistrado(kRelatorioCompra));
  Filtrar();
}

void TlstCompras::Filtrar() {
  AplicarFiltro(this, zqCompras,
                FiltroCompras(dtpInicio->date(), dtpFim->date(), CodigoEntreColchetes(cbSituacao->currentText())));
}

std::int64_t TlstCompras::Atual() const { return ChaveAtual(zqCompras, QStringLiteral("Código")); }

void TlstCompras::Abrir(bool novo) {
  TPedidoCompra p;
  try {
    if (!novo) {
      if (Atual() == 0) return Informacao(this, QStringLiteral("Não existe registro para exibir."));
      p = LerPedidoCompra(fConexao, Atual());
    }
  } catch (const std::exception& e) {
    return Erro(this, MensagemDe(e));
  }
  TfmdCompras f(this, fConexao, p);
  if (ExecutarFicha && ExecutarFicha(f)) Filtrar();
}

void TlstCompras::BtnDeleteClick() {
  const std::int64_t id = Atual();
  if (id == 0 || zqCompras->FieldByName(QStringLiteral("Status")).AsString() == QLatin1String("F")) return;
  if (!Pergunta(this, QStringLiteral("Deseja apagar o registro atual?"))) return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  try {
    ApagarPedidoCompra(fConexao, id);
  } catch (const std::exception& e) {
    Erro(this, MensagemDe(e));
  }
  Filtrar();
}

void TlstCompras::AoFechar() { zqCompras->Close(); }
