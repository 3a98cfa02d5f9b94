#include "ecf/paf/forms/UfrmEnglobamento.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UString.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

QTableWidget* GradeEnglobamento(QWidget* pai, const char* nome, const QStringList& titulos) {
  auto* g = new QTableWidget(0, int(titulos.size()), pai);
  g->setObjectName(QLatin1String(nome));
  g->setHorizontalHeaderLabels(titulos);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->setVisible(false);
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

QPushButton* BotaoEnglobamento(QWidget* pai, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  b->setAutoDefault(false);
  if (texto == QLatin1String(". . .")) b->setFixedWidth(40);
  return b;
}

QString MoedaEnglobamento(const QVariant& v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2); }

}  // namespace

TfrmEmglobamento::TfrmEmglobamento(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Englobamento"));
  auto* v = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Período de"), this));
  dtpInicio = new QDateEdit(this);
  dtpInicio->setObjectName(QStringLiteral("dtpInicio"));
  dtpFim = new QDateEdit(this);
  dtpFim->setObjectName(QStringLiteral("dtpFim"));
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  topo->addWidget(dtpInicio);
  topo->addWidget(new QLabel(QStringLiteral(" a "), this));
  topo->addWidget(dtpFim);
  topo->addWidget(new QLabel(QStringLiteral("Cliente"), this));
  edtCliente = new QLineEdit(this);
  edtCliente->setObjectName(QStringLiteral("edtCliente"));
  edtCliente->setReadOnly(true);
  topo->addWidget(edtCliente, 1);
  btnCliente = BotaoEnglobamento(this, "btnCliente", QStringLiteral(". . ."));
  topo->addWidget(btnCliente);
  topo->addWidget(new QLabel(QStringLiteral("Produtos"), this));
  edtProduto = new QLineEdit(this);
  edtProduto->setObjectName(QStringLiteral("edtProduto"));
  edtProduto->setReadOnly(true);
  topo->addWidget(edtProduto, 1);
  btnProduto = BotaoEnglobamento(this, "btnProduto", QStringLiteral(". . ."));
  topo->addWidget(btnProduto);
  btnLimpar = BotaoEnglobamento(this, "btnLimpar", QStringLiteral("Limpar"));
  topo->addWidget(btnLimpar);
  v->addLayout(topo);

  auto* divisao = new QSplitter(this);
  grdCupons = GradeEnglobamento(divisao, "grdCupons",
                                {QStringLiteral("ID"), QStringLiteral("Dt. Movimentação"), QStringLiteral("Núm. NF"),
                                 QStringLiteral("Cliente"), QStringLiteral("Total Líquido"), QStringLiteral("Chave"),
                                 QStringLiteral("Tipo"), QStringLiteral("Núm. ECF")});
  grdItens = GradeEnglobamento(divisao, "grdItens",
                               {QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Nome"),
                                QStringLiteral("Qtde."), QStringLiteral("Val. Un."), QStringLiteral("Total")});
  divisao->addWidget(grdCupons);
  divisao->addWidget(grdItens);
  divisao->setStretchFactor(0, 3);
  divisao->setStretchFactor(1, 2);
  v->addWidget(divisao, 1);
  auto* menu = new QMenu(grdCupons);
  QAction* incluir = menu->addAction(QStringLiteral("Incluir"));
  incluir->setObjectName(QStringLiteral("Incluir1"));
  QAction* remover = menu->addAction(QStringLiteral("Remover"));
  remover->setObjectName(QStringLiteral("Remover1"));
  grdCupons->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grdCupons, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(grdCupons->viewport()->mapToGlobal(p)); });
  connect(incluir, &QAction::triggered, this, [this] { Incluir(grdCupons->currentRow()); });
  connect(remover, &QAction::triggered, this, [this] { Remover(grdCupons->currentRow()); });
  connect(grdCupons, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { Alternar(linha); });
  connect(grdCupons, &QTableWidget::currentCellChanged, this, [this] { FormBase::Protegido([this] { MostrarItens(); }); });

  auto* baixo = new QHBoxLayout;
  baixo->addWidget(new QLabel(QStringLiteral("Movimentações"), this));
  edtMovimentacoes = new QLineEdit(this);
  edtMovimentacoes->setObjectName(QStringLiteral("edtMovimentacoes"));
  edtMovimentacoes->setReadOnly(true);
  baixo->addWidget(edtMovimentacoes, 2);
  baixo->addWidget(new QLabel(QStringLiteral("Natureza de Operação"), this));
  cbNatOp = new QComboBox(this);
  cbNatOp->setObjectName(QStringLiteral("cbNatOp"));
  cbNatOp->setMinimumWidth(220);
  baixo->addWidget(cbNatOp, 1);
  btnGerarNota = BotaoEnglobamento(this, "btnGerarNota", QStringLiteral("Gerar Nota"));
  btnSair = BotaoEnglobamento(this, "btnSair", QStringLiteral("Sair"));
  baixo->addWidget(btnGerarNota);
  baixo->addWidget(btnSair);
  v->addLayout(baixo);

  connect(dtpInicio, &QDateEdit::dateChanged, this, [this] { FormBase::Protegido([this] { Listar(); }); });
  connect(dtpFim, &QDateEdit::dateChanged, this, [this] { FormBase::Protegido([this] { Listar(); }); });
  connect(btnCliente, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClienteClick(); }); });
  connect(btnProduto, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutoClick(); }); });
  connect(btnLimpar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Limpar(); }); });
  connect(btnGerarNota, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnGerarNotaClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QWidget::close);

  cbNatOp->addItems(ListaCodigoDescricao(
      fConexao, QStringLiteral("SELECT idNatOp, descricao FROM nat_op WHERE tipo = 'S' ORDER BY descricao"),
      QStringLiteral("idNatOp"), QStringLiteral("descricao"), QString(), false));
  cbNatOp->setCurrentIndex(-1);
  FormBase::Protegido([this] { Limpar(); });
}

void TfrmEmglobamento::Limpar() {
  const QSignalBlocker a(dtpInicio), b(dtpFim);
  dtpInicio->setDate(QDate::currentDate().addMonths(-1));
  dtpFim->setDate(QDate::currentDate());
  sIdPessoa.clear();
  edtCliente->setText(QStringLiteral("Sem Cliente"));
  sIdProduto.clear();
  edtProduto->setText(QStringLiteral("Todos"));
  edtMovimentacoes->clear();
  Listar();
}

void TfrmEmglobamento::Listar() {
  fCupons = Englobamento::Cupons(fConexao, {dtpInicio->date(), dtpFim->date(), sIdPessoa, sIdProduto});
  const QSignalBlocker bloqueio(grdCupons);
  grdCupons->setRowCount(int(fCupons.size()));
  for (int i = 0; i < int(fCupons.size()); ++i) {
    const Englobamento::TCupom& c = fCupons[size_t(i)];
    const QStringList textos = {QString::number(c.Id), c.Data.toString(QStringLiteral("dd/MM/yyyy")),
                                QString::number(c.NumNF), c.Cliente, MoedaEnglobamento(c.TotalLiquido), c.Chave, c.TpNota,
                                c.NumECF.isNull() ? QString() : c.NumECF.toString()};
    for (int col = 0; col < textos.size(); ++col) {
      auto* item = new QTableWidgetItem(textos[col]);
      const bool numero = col == 0 || col == 2 || col == 4 || col == 7;
      item->setTextAlignment(Qt::Alignment(numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      grdCupons->setItem(i, col, item);
    }
  }
  Pintar();
  MostrarItens();
}

void TfrmEmglobamento::Pintar() {
  for (int i = 0; i < grdCupons->rowCount() && i < int(fCupons.size()); ++i) {
    const bool escolhido = Englobamento::Contem(edtMovimentacoes->text(), fCupons[size_t(i)].Id);
    for (int col = 0; col < grdCupons->columnCount(); ++col) {
      QTableWidgetItem* item = grdCupons->item(i, col);
      if (!item) continue;
      QFont f = item->font();
      f.setBold(escolhido);
      item->setFont(f);
      item->setForeground(escolhido ? QBrush(QColor(0, 128, 0)) : QBrush());
    }
  }
}

void TfrmEmglobamento::MostrarItens() {
  grdItens->setRowCount(0);
  const int linha = grdCupons->currentRow();
  if (linha < 0 || linha >= int(fCupons.size())) return;
  QSqlQuery q(fConexao);
  q.prepare(QStringLiteral("SELECT i.idItem, i.idProduto, p.nome, i.qtde, i.valUn, i.subTotal FROM itens i "
                           "LEFT JOIN produtos p ON (p.idProduto = i.idProduto) WHERE i.idMovimentacao = ? "
                           "AND COALESCE(i.cancelado, 'N') <> 'S' ORDER BY i.idItem"));
  q.addBindValue(fCupons[size_t(linha)].Id);
  if (!q.exec()) throw Exception(q.lastError().text());
  while (q.next()) {
    const int r = grdItens->rowCount();
    grdItens->insertRow(r);
    for (int col = 0; col < 6; ++col)
      grdItens->setItem(r, col, new QTableWidgetItem(col >= 4 ? MoedaEnglobamento(q.value(col)) : q.value(col).toString()));
  }
}

void TfrmEmglobamento::Incluir(int linha) {
  if (linha < 0 || linha >= int(fCupons.size())) return;
  edtMovimentacoes->setText(Englobamento::Incluir(edtMovimentacoes->text(), fCupons[size_t(linha)].Id));
  Pintar();
}

void TfrmEmglobamento::Remover(int linha) {
  if (linha < 0 || linha >= int(fCupons.size())) return;
  edtMovimentacoes->setText(Englobamento::Remover(edtMovimentacoes->text(), fCupons[size_t(linha)].Id));
  Pintar();
}

void TfrmEmglobamento::Alternar(int linha) {
  if (linha < 0 || linha >= int(fCupons.size())) return;
  if (Englobamento::Contem(edtMovimentacoes->text(), fCupons[size_t(linha)].Id))
    Remover(linha);
  else
    Incluir(linha);
}

void TfrmEmglobamento::MostrarCliente(const QString& id, const QString& nome) {
  sIdPessoa = id;
  edtCliente->setText(id.isEmpty() ? QStringLiteral("Sem Cliente") : nome);
  // Another customer: the coupons chosen were someone else's.
  edtMovimentacoes->clear();
  Listar();
}

void TfrmEmglobamento::MostrarProduto(const QString& id, const QString& nome) {
  sIdProduto = id;
  edtProduto->setText(id.isEmpty() ? QStringLiteral("Todos") : nome);
  Listar();
}

void TfrmEmglobamento::btnClienteClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Clientes"));
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS `Razão Social`, p.cpfCnpj AS `CPF / CNPJ`, p.rgIe AS "
                      "`RG / IE`, c.UF, c.Cidade, p.Bairro, p.Logradouro, p.Numero AS `Número`, p.Complemento, p.cep AS "
                      "CEP, p.tel AS Telefone, p.email AS `e-mail` FROM pessoas p LEFT JOIN cidades c ON (c.codCidade = "
                      "p.codCidade)"),
       QStringLiteral("WHERE p.tpCliente = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR p.cpfCnpj LIKE "
                      "\"%%\" OR p.rgIe LIKE \"%%\" OR c.UF LIKE \"%%\" OR c.Cidade LIKE \"%%\" OR p.Bairro LIKE \"%%\" OR "
                      "p.Logradouro LIKE \"%%\" OR p.Numero LIKE \"%%\" OR p.Complemento LIKE \"%%\" OR p.cep LIKE \"%%\" "
                      "OR p.tel LIKE \"%%\" OR p.email LIKE \"%%\")"),
       QStringLiteral("ORDER BY p.razaoSocial")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return;
  MostrarCliente(lst.zrqAuxiliar->Fields(0).AsString(), lst.zrqAuxiliar->Fields(1).AsString());
}

void TfrmEmglobamento::btnProdutoClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
  lst.zrqAuxiliar->SetSQL(
      {QStringLiteral("SELECT idProduto AS `Id. Produto`, nome AS Nome, un AS `Unid.`, valVenda AS `Preço`, referencia "
                      "AS `Referência` FROM produtos"),
       QStringLiteral("WHERE status = 'A' AND (idProduto LIKE \"%%\" OR nome LIKE \"%%\" OR un LIKE \"%%\" OR valVenda "
                      "LIKE \"%%\" OR referencia LIKE \"%%\")"),
       QStringLiteral("ORDER BY idProduto")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->RecordCount() == 0) return;
  MostrarProduto(lst.zrqAuxiliar->Fields(0).AsString(), lst.zrqAuxiliar->Fields(1).AsString());
}

void TfrmEmglobamento::btnGerarNotaClick() {
  const QString caption = windowTitle();
  const QList<qint64> ids = Englobamento::Ids(edtMovimentacoes->text());
  if (ids.isEmpty()) {
    Mensagem(QStringLiteral("Selecione pelo menos um cupom para gerar a nota."), caption, MB::OK | MB::ICONINFORMATION);
    return;
  }
  bool ok = false;
  const int natOp = CodigoEntreColchetes(cbNatOp->currentText()).toInt(&ok);
  if (cbNatOp->currentIndex() < 0 || !ok) {
    Mensagem(QStringLiteral("Selecione uma Natureza de Operação"), caption, MB::OK | MB::ICONERROR);
    return;
  }
  if (Mensagem(QStringLiteral("Deseja gerar uma Nota de englobamento dos cupons selecionados?"), caption,
               MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  try {
    Englobamento::GerarNota(fConexao, {ids, sIdPessoa, natOp, dtpInicio->date(), dtpFim->date()});
  } catch (const std::exception& e) {
    // The selection stays for another try.
    Mensagem(MensagemDe(e), caption, MB::OK | MB::ICONERROR);
    return;
  }
  Mensagem(QStringLiteral("Movimentação de englobamento montada"), caption, MB::OK | MB::ICONINFORMATION);
  Limpar();
}

void TfrmEmglobamento::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    btnSair->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TfrmEmglobamento::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}
