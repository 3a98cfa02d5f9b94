/*
 * Changes many products at once, either by product group or by the leading digits of the NCM. In
 * both dialogs the panel reports a column through OnAplicar, and Aplicar confirms it, builds one
 * UPDATE with its condition, runs it and commits. The group dialog can also recalculate sale
 * prices: btnCalcularClick narrows the caller's product query to the group, passes it to
 * RecalcularPrecos, commits or rolls back, and then restores the query's filter. RecalcularPrecos
 * itself never commits, so whoever calls it has to end the transaction.
 */
#include "registers/forms/UfrmGerencialProdutos.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "registers/forms/UPainelAplicar.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <map>
#include <memory>
#include <vector>

using ProdutosComum::CodigoAtual;
using ProdutosComum::ColunaAplicar;
using ProdutosComum::Escolher;
using ProdutosComum::ExecutarAlteracao;
using ProdutosComum::MontarAlteracao;
using ProdutosComum::SelecionarCodigo;
using ProdutosComum::TAlteracao;
using ProdutosComum::TColunaAplicar;
using ProdutosComum::TConsultaAuxiliar;
using ProdutosComum::TextoConfirmacao;

namespace {

// Parallel to kColunasRecalculo: label i belongs to column i. The constants below are positions in
// the same order, so inserting an entry means moving them too.
const char* const kRotulos[11] = {"- Desc. Compra", "+ Frete",          "+ Seguro",          "+ Outras Despesas",
                                  "+ IPI",          "+ Agregação",      "+ Imposto Compra",  "+ Custo Empresa",
                                  "+ Margem de Lucro", "+ Comissão",    "+ Impostos Venda*"};
constexpr int kImpCompra = 6, kImpVenda = 10, kLucro = 8;

// Override cursors are stacked, so each set needs one restore; the destructor does it on return
// and on exceptions alike.
struct TCursorEspera {
  TCursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};

void Confirmar(QSqlDatabase conexao) { FormBase::TTransacaoTela::Executar(conexao, QStringLiteral("COMMIT")); }

}  // namespace

// Returns how many products were written and throws on the first database error, leaving the rows
// written so far for the caller to roll back. The row locks last until the caller ends the
// transaction. Even with no percentage chosen, products that have a purchase price get their
// prices worked out again from the stored percentages.
int RecalcularPrecos(TQuery& produtos, const TOpcoesRecalculo& opcoes, const std::function<void(int)>& passo) {
  int linhas = 0;
  const QDate hoje = QDate::currentDate();
  QSqlDatabase conexao = produtos.Connection();
  // The products of the list, by key; each is worked from what its row holds
  // when it is written (read again under a lock), never from the list's copy,
  // which another station may have saved over since the list was read.
  std::vector<QVariant> ids;
  ids.reserve(size_t(produtos.RecordCount()));
  // Collects the keys first and leaves the list's cursor at the end; the list is read again after
  // the pass.
  for (produtos.First(); !produtos.Eof(); produtos.Next()) ids.push_back(produtos.FieldByName(QStringLiteral("idProduto")).Value());
  QSqlQuery ler(conexao);
  ler.setForwardOnly(true);
  // Decimals arrive as text, so they do not lose digits by passing through a double.
  ler.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!ler.prepare(QStringLiteral("SELECT * FROM produtos WHERE idProduto = ? FOR UPDATE")))
    throw Exception(TextoDoErro(ler.lastError()));
  // Prepared statements by SQL text. The options are the same for the whole pass, so at most two
  // texts occur: with the three price columns, and without them for products that have no purchase
  // price.
  std::map<QString, std::unique_ptr<QSqlQuery>> gravacoes;
  for (const QVariant& id : ids) {
    ler.bindValue(0, id);
    if (!ler.exec()) throw Exception(TextoDoErro(ler.lastError()));
    // A product deleted since the list was read is left.
    if (!ler.next()) continue;
    // The record is a copy, so it stays usable while the other queries run.
    const QSqlRecord lido = ler.record();
    // Only the columns the pass computes are written, in this order.
    std::vector<std::pair<QString, Currency>> novos;
    // Gives the value computed in this pass if there is one, otherwise the stored one, with null
    // as zero. Later steps therefore build on earlier results, which makes the order of the steps
    // below matter.
    auto valor = [&](const char* campo) {
      const QString nome = QString::fromLatin1(campo);
      for (const auto& [c, v] : novos)
        if (c == nome) return v;
      const QVariant v = lido.value(nome);
      return v.isNull() ? Currency() : MoedaDoBanco(v);
    };
    // Replaces a value already computed for the column, so that no column appears twice in the
    // UPDATE.
    auto gravar = [&](const char* campo, Currency v) {
      const QString nome = QString::fromLatin1(campo);
      for (auto& [c, atual] : novos)
        if (c == nome) {
          atual = v;
          return;
        }
      novos.emplace_back(nome, v);
    };
    for (size_t i = 0; i < kColunasRecalculo.size(); ++i) {
      // An option without a value is a percentage the user did not tick; its column is left out of
      // the UPDATE unless a later step computes it.
      if (!opcoes.Percentuais[i]) continue;
      // When a tax total is to come from the product's own taxes, the typed percentage is ignored
      // and the sum below takes its place.
      if ((int(i) == kImpCompra && opcoes.ObterImpCompra) || (int(i) == kImpVenda && opcoes.ObterImpVenda)) continue;
      const Currency n = *opcoes.Percentuais[i];
      Currency v = n;
      if (!opcoes.Substituir) {
        v = valor(kColunasRecalculo[i]) + n;
        // Adding a negative percentage stops at zero: a stored 5 plus -8 gives 0 and not -3.
        if (v <= Currency()) v = Currency();
      }
      gravar(kColunasRecalculo[i], v);
    }
    // For example, pPISEnt 1.65, pCOFINSEnt 7.60 and pICMSEnt 18 give a pImpCompra of 27.25. It
    // must be set before the price calculation, which reads it through valor.
    if (opcoes.ObterImpCompra) gravar("pImpCompra", valor("pPISEnt") + valor("pCOFINSEnt") + valor("pICMSEnt"));
    if (opcoes.ObterImpVenda)
      gravar("pImpVenda", valor("pSN") + valor("pICMS") + valor("pCOFINS") + valor("pPIS") + valor("pIPI"));
    // A product without a purchase price keeps its prices.
    if (valor("valCompra") > Currency()) {
      // Takes each percentage through valor, so the new ones count where they exist and the stored
      // ones elsewhere.
      TCalculaPrecoVenda calc;
      calc.PrecoCompra = valor("valCompra");
      calc.DescontoPer = valor("pDescontoComp");
      calc.FretePer = valor("pFrete");
      calc.SeguroPer = valor("pSeguro");
      calc.OutrasDespPer = valor("pOutrDesp");
      calc.IPIPer = valor("pIPIEnt");
      calc.AgregacaoPer = valor("pAgregacao");
      calc.ImpCompraPer = valor("pImpCompra");
      calc.CustoPer = valor("pCusto");
      calc.LucroPer = valor("pLucro");
      calc.ComissaoPer = valor("pComissao");
      calc.ImpVendaPer = valor("pImpVenda");
      calc.CalculoEspecial();
      // Rounded to three decimals with halves away from zero, so 1.2345 is stored as 1.235.
      gravar("valAquisicao", calc.ValorAquisicao.RoundHalfAway(3));
      gravar("custo", calc.CustoVal);
      gravar("valVenda", calc.PrecoVenda);
    }
    QStringList atribuicoes;
    QVariantList valores;
    for (const auto& [c, v] : novos) {
      atribuicoes << c + QStringLiteral(" = ?");
      valores << TCurrencyHelper::ToSQL(v);
    }
    // COALESCE fills the registration date only where it is null; the update date changes each
    // time.
    atribuicoes << QStringLiteral("dtCadastro = COALESCE(dtCadastro, ?)") << QStringLiteral("dtAtualizacao = ?");
    // The values must follow the order of the placeholders: computed columns, the two dates, then
    // the key of the WHERE.
    valores << hoje << hoje << id;
    const QString sql =
        QStringLiteral("UPDATE produtos SET ") + atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE idProduto = ?");
    auto& gravacao = gravacoes[sql];
    if (!gravacao) {
      gravacao = std::make_unique<QSqlQuery>(conexao);
      if (!gravacao->prepare(sql)) throw Exception(TextoDoErro(gravacao->lastError()));
    }
    // A cached statement still holds the previous product's values, so each position is bound
    // again.
    for (int i = 0; i < valores.size(); ++i) gravacao->bindValue(i, valores[i]);
    if (!gravacao->exec()) throw Exception(TextoDoErro(gravacao->lastError()));
    ++linhas;
    // Reports products written; those deleted meanwhile are not counted, so the count may end
    // below the number of rows in the list.
    if (passo) passo(linhas);
  }
  // The list shows what was stored.
  if (produtos.Active()) produtos.Refresh();
  return linhas;
}

// ---------------------------------------------------------------------------

TfrmGerencialProdutos::TfrmGerencialProdutos(TQuery* zqProdutos, QSqlDatabase conexao, QWidget* parent)
    : QDialog(parent), fProdutos(zqProdutos), fConexao(conexao) {
  setObjectName(QStringLiteral("frmGerencialProdutos"));
  setWindowTitle(QStringLiteral("Ajuste por Grupo de Produtos"));
  resize(980, 700);
  auto* v = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  cbGrupo = new QComboBox(this);
  cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
  cbGrupo->setMinimumWidth(260);
  // The supplier is kept only as this text: CodigoFornecedor reads the code between the brackets,
  // and 0 means no restriction by supplier.
  edtNome = new QLineEdit(QStringLiteral("[0] Todos"), this);
  edtNome->setObjectName(QStringLiteral("edtNome"));
  edtNome->setReadOnly(true);
  btnFornecedor = ProdutosComum::BotaoPesquisa(this, QStringLiteral("btnFornecedor"));
  topo->addWidget(new QLabel(QStringLiteral("Grupo:"), this));
  topo->addWidget(cbGrupo);
  topo->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this));
  topo->addWidget(edtNome, 1);
  topo->addWidget(btnFornecedor);
  v->addLayout(topo);

  Painel = new TPainelAplicar(conexao, this);
  // The panel calls back with the name of the column to change.
  Painel->OnAplicar = [this](const QString& c) { Aplicar(c); };
  pcAbas = new QTabWidget(this);
  pcAbas->setObjectName(QStringLiteral("pcAbas"));
  pcAbas->addTab(Painel->CriarAbaGeral(), QStringLiteral("Geral"));

  auto* calc = new QWidget(this);
  auto* g = new QGridLayout(calc);
  cbAcao = new QComboBox(calc);
  cbAcao->setObjectName(QStringLiteral("cbAcao"));
  // The bracketed code is what is saved in the settings and compared with "1" in btnCalcularClick,
  // so the codes must stay as they are even if the texts change.
  cbAcao->addItems({QStringLiteral("[0] Somar"), QStringLiteral("[1] Substituir")});
  g->addWidget(cbAcao, 0, 0, 1, 2);
  for (int i = 0; i < 11; ++i) {
    cbPercentuais[size_t(i)] = new QCheckBox(QString::fromUtf8(kRotulos[i]), calc);
    cbPercentuais[size_t(i)]->setObjectName(QStringLiteral("cb") + QString::fromLatin1(kColunasRecalculo[size_t(i)]));
    auto* e = new TEditEx(calc);
    // The object names come from the column names, so renaming a column also renames its check box
    // and edit.
    e->setObjectName(QStringLiteral("edt") + QString::fromLatin1(kColunasRecalculo[size_t(i)]));
    e->SetNumerico(true);
    // The profit margin takes three decimals, the other percentages two.
    e->SetDecimais(i == kLucro ? 3 : 2);
    // Negative values are allowed so that "Somar" can also lower a percentage.
    e->SetMinValue(-100000);
    e->SetMaxValue(10000);
    e->setText(QStringLiteral("0"));
    e->setMaximumWidth(120);
    edtPercentuais[size_t(i)] = e;
    g->addWidget(cbPercentuais[size_t(i)], i + 1, 0);
    g->addWidget(e, i + 1, 1);
    connect(cbPercentuais[size_t(i)], &QCheckBox::toggled, this, [this] { AjustarHabilitacao(); });
  }
  cbObterImpCompra = new QCheckBox(QStringLiteral("Obter impostos de compra apartir do cadastro"), calc);
  cbObterImpCompra->setObjectName(QStringLiteral("cbObterImpCompra"));
  cbObterImpVenda = new QCheckBox(QStringLiteral("Obter impostos de venda apartir do cadastro"), calc);
  cbObterImpVenda->setObjectName(QStringLiteral("cbObterImpVenda"));
  g->addWidget(cbObterImpCompra, 12, 0, 1, 2);
  g->addWidget(cbObterImpVenda, 13, 0, 1, 2);
  connect(cbObterImpCompra, &QCheckBox::toggled, this, [this] { AjustarHabilitacao(); });
  connect(cbObterImpVenda, &QCheckBox::toggled, this, [this] { AjustarHabilitacao(); });
  btnCalcular = FormBase::NovoBotao(calc, QStringLiteral("btnCalcular"), QStringLiteral("Calcular"), QString());
  g->addWidget(btnCalcular, 14, 0);
  pbProgresso = new QProgressBar(calc);
  pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
  g->addWidget(pbProgresso, 15, 0, 1, 3);
  auto* nota = new QPlainTextEdit(calc);
  nota->setReadOnly(true);
  nota->setPlainText(QStringLiteral(
      "* O valor do imposto de venda é calculado sobre o valor de venda de forma inversa\n\n"
      "Os percentuais inicialmente apresentados foram obtidos a partir da média aritmética dos valores dos produtos do "
      "grupo.\n\nOs percentuais habilitados (marcados) iram substituir ou somar os valores existentes no cadastro de "
      "produtos e consequentemente no cálculo do valor de venda"));
  // Spans rows 1 to 13, beside the eleven percentages and the two tax check boxes.
  g->addWidget(nota, 1, 2, 13, 1);
  pcAbas->addTab(calc, QStringLiteral("Cálculo do preço de venda"));
  pcAbas->addTab(Painel->CriarAbaEntrada(), QStringLiteral("Impostos de entrada"));
  pcAbas->addTab(Painel->CriarAbaSaida(), QStringLiteral("Impostos de saída"));
  v->addWidget(pcAbas, 1);
  auto* sair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  v->addWidget(sair, 0, Qt::AlignRight);

  cbGrupo->addItems(ListaCodigoDescricao(conexao, QStringLiteral("SELECT * FROM grupo_produtos ORDER BY descricao"),
                                         QStringLiteral("idgrupoProduto"), QStringLiteral("descricao"), QString(), false));
  // Filling the combo selects its first item. This undoes that, so the user has to choose a group
  // before anything is changed, and it runs before the connection below, so no averages are loaded
  // yet.
  cbGrupo->setCurrentIndex(-1);
  connect(sair, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnCalcular, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCalcularClick(); }); });
  connect(btnFornecedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnFornecedorClick(); }); });
  connect(cbGrupo, &QComboBox::currentIndexChanged, this, [this] {
    FormBase::Protegido([this] {
      // A disabled combo means the group was fixed before the window was shown, and FID must keep
      // it.
      if (!cbGrupo->isEnabled()) return;
      FID = CodigoAtual(cbGrupo);
      CarregarMedias();
    });
  });
  AjustarHabilitacao();
}

TfrmGerencialProdutos::~TfrmGerencialProdutos() = default;

// A window can receive several show events. The flag limits FormShow to the first, so that later
// ones do not replace typed percentages with the averages.
void TfrmGerencialProdutos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!fMostrado) {
    fMostrado = true;
    FormBase::Protegido([this] { FormShow(); });
  }
}

void TfrmGerencialProdutos::FormShow() {
  if (!FID.isEmpty()) {
    // Without the blocker, selecting the group would already load the averages, which are loaded
    // once further down.
    const QSignalBlocker b(cbGrupo);
    SelecionarCodigo(cbGrupo, FID, -1);
    cbGrupo->setEnabled(false);
  }
  SelecionarCodigo(cbAcao, GetConfig(QStringLiteral("GerencialProdutos"), QStringLiteral("Acao"), 0, fConexao).toString(), 0);
  // An empty FID gives the averages of all products.
  CarregarMedias();
  cbObterImpCompra->setChecked(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpCompra"), false, fConexao).toBool());
  cbObterImpVenda->setChecked(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpVenda"), false, fConexao).toBool());
  // setChecked signals only a change, so the enabled state is set here whatever the settings held.
  AjustarHabilitacao();
  if (QLineEdit* cfop = Painel->Texto(QStringLiteral("codCfop"))) cfop->clear();
}

void TfrmGerencialProdutos::CarregarMedias() {
  QStringList colunas;
  // arg replaces both %1, so each average carries the name of its column. The order follows
  // kColunasRecalculo, which lets the loop below read the result by position.
  for (const char* c : kColunasRecalculo) colunas << QStringLiteral("AVG(%1) AS %1").arg(QString::fromLatin1(c));
  QSqlQuery q(fConexao);
  q.prepare(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM produtos") +
            (FID.isEmpty() ? QString() : QStringLiteral(" WHERE idGrupoProduto = ?")));
  if (!FID.isEmpty()) q.addBindValue(FID);
  if (!q.exec()) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
  // An aggregate without GROUP BY gives exactly one row, even for a group without products; its
  // averages are then null and shown as zero.
  q.next();
  for (size_t i = 0; i < kColunasRecalculo.size(); ++i) {
    const QVariant v = q.value(int(i));
    edtPercentuais[i]->setText((v.isNull() ? Currency() : MoedaDoBanco(v)).ToString(2));
  }
}

// The tick boxes are applied first and the two tax options after them, so that an option keeps its
// edit closed even when the percentage is ticked.
void TfrmGerencialProdutos::AjustarHabilitacao() {
  for (size_t i = 0; i < 11; ++i) edtPercentuais[i]->setEnabled(cbPercentuais[i]->isChecked());
  if (cbObterImpCompra->isChecked()) edtPercentuais[kImpCompra]->setEnabled(false);
  if (cbObterImpVenda->isChecked()) edtPercentuais[kImpVenda]->setEnabled(false);
}

QString TfrmGerencialProdutos::CodigoFornecedor() const {
  const QString c = CodigoEntreColchetes(edtNome->text());
  return c.isEmpty() ? QStringLiteral("0") : c;
}

void TfrmGerencialProdutos::btnFornecedorClick() {
  TConsultaAuxiliar c;
  c.Caption = QStringLiteral("Lista Auxiliar");
  c.Ocultar << QStringLiteral("codPais");
  QStringList busca;
  // One LIKE per searchable column. "%%" accepts any value that is not null, so a supplier is
  // listed as soon as one of these columns is filled.
  for (const char* col : {"p.idPessoa", "p.Tipo", "p.razaoSocial", "p.nomeFantasia", "p.cpfCnpj", "p.rgIe", "c.UF",
                          "c.Cidade", "c.codCidade", "p.Bairro", "p.Logradouro", "p.Numero", "p.Complemento", "p.cep",
                          "p.tel", "p.email"})
    busca << QString::fromLatin1(col) + QStringLiteral(" LIKE \"%%\"");
  c.SQL = QStringList{
      QStringLiteral("SELECT * FROM ("),
      QStringLiteral("SELECT p.idPessoa AS \"ID\", p.Tipo, p.razaoSocial AS \"Razão Social\", p.nomeFantasia AS \"Nome Fantasia\","),
      QStringLiteral("  p.cpfCnpj AS \"CPF / CNPJ\", p.rgIe AS \"RG / IE\", c.UF, c.Cidade, c.codCidade AS \"Cod. Cidade\","),
      QStringLiteral("  p.Bairro, p.Logradouro, p.Numero AS \"Número\", p.Complemento, p.cep, p.tel AS \"Telefone\","),
      QStringLiteral("  p.email AS \"e-mail\", p.codPais"),
      QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
      QStringLiteral("WHERE p.tpFornecedor = \"S\" AND (") + busca.join(QStringLiteral(" OR ")) + QStringLiteral(")"),
      QStringLiteral("UNION ALL SELECT 0, NULL, 'Todos', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                     "NULL, NULL, NULL, NULL"),
      QStringLiteral(") AS f ORDER BY 1")};
  QVariantMap l;
  // Cancelling keeps the supplier shown before.
  if (!Escolher(this, fConexao, c, l)) return;
  // Rebuilds the "[code] name" form that CodigoFornecedor takes apart; the keys are the column
  // aliases of the query.
  edtNome->setText(QStringLiteral("[") + l.value(QStringLiteral("ID")).toString() + QStringLiteral("] ") +
                   l.value(QStringLiteral("Razão Social")).toString());
}

void TfrmGerencialProdutos::Aplicar(const QString& coluna) {
  // A column that is not in the table of applicable columns is ignored without a message.
  const TColunaAplicar* c = ColunaAplicar(coluna);
  if (!c) return;
  if (cbGrupo->currentIndex() < 0) {
    Mensagem(QStringLiteral("Selecione o grupo de produtos."), windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  if (Mensagem(TextoConfirmacao(*c), windowTitle(), MB::YESNO | MB::ICONQUESTION, true) != IDYES) return;
  QString valor, valor2;
  Painel->Valores(coluna, valor, valor2);
  // The conditions and valores grow together: the group's placeholder comes first, the supplier's
  // second.
  QString condicao = QStringLiteral("idgrupoProduto = ?");
  QVariantList valores{CodigoAtual(cbGrupo)};
  if (CodigoFornecedor() != QLatin1String("0")) {
    condicao += QStringLiteral(" AND idProduto IN (SELECT idProduto FROM fornecedor_produtos WHERE idPessoa = ?)");
    valores << CodigoFornecedor();
  }
  const TAlteracao a = MontarAlteracao(*c, valor, valor2, QDate::currentDate(), condicao, valores);
  // The error text is checked before anything runs, so a refused value leaves the products
  // untouched.
  if (!a.Erro.isEmpty()) {
    Mensagem(a.Erro, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  TCursorEspera espera;
  ExecutarAlteracao(fConexao, a);
  Confirmar(fConexao);
}

void TfrmGerencialProdutos::btnCalcularClick() {
  if (cbGrupo->currentIndex() < 0) {
    Mensagem(QStringLiteral("Selecione o grupo de produtos."), windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  if (Mensagem(QStringLiteral("Esta opção irá recalcular o valor de venda de TODOS os produtos do grupo com base nos "
                              "percentuais habilitados .\rDeseja continuar?"),
               windowTitle(), MB::YESNO | MB::ICONQUESTION, true) != IDYES)
    return;
  // Declared after the question, so the wait cursor appears only once the user has agreed.
  TCursorEspera espera;
  const QString acao = CodigoAtual(cbAcao);
  // Saved under the same names FormShow reads, so the next opening starts with these choices.
  SetConfig(QStringLiteral("GerencialProdutos"), QStringLiteral("Acao"), acao, false, fConexao);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpCompra"), cbObterImpCompra->isChecked(), false, fConexao);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpVenda"), cbObterImpVenda->isChecked(), false, fConexao);
  TOpcoesRecalculo opcoes;
  opcoes.Substituir = acao == QLatin1String("1");
  opcoes.ObterImpCompra = cbObterImpCompra->isChecked();
  opcoes.ObterImpVenda = cbObterImpVenda->isChecked();
  for (size_t i = 0; i < 11; ++i) {
    // An unticked percentage stays without a value, which RecalcularPrecos takes as "leave this
    // column alone".
    if (!cbPercentuais[i]->isChecked()) continue;
    // Read as typed ("1.000" is a thousand); no number is none.
    opcoes.Percentuais[i] = TStrHelper::ToCurrencyDef(edtPercentuais[i]->text());
  }
  // The list's filter and its values are put back at the end.
  QString filtro;
  QVariantMap parametros;
  // A closed list has no filter to save; restaurar then just removes the conditions added here.
  const bool aberta = fProdutos->Active();
  if (aberta) {
    // Relies on the WHERE being the sixth line of the list's SQL, at index 5; a shorter SQL gives
    // an empty text. The keyword is cut off because SQLAddWhere is given bare conditions here.
    filtro = fProdutos->SQL().value(5);
    filtro.remove(QRegularExpression(QStringLiteral("^\\s*WHERE\\s+"), QRegularExpression::CaseInsensitiveOption));
    // Saved by name, because changing the SQL for the recalculation changes the parameters too.
    for (int i = 0; i < fProdutos->Params().Count(); ++i)
      parametros.insert(fProdutos->Params()[i].Name, fProdutos->Params()[i].Value);
  }
  auto restaurar = [&] {
    if (!filtro.trimmed().isEmpty()) {
      SQLAddWhere(*fProdutos, filtro, false);
      // Values go back before Open, since the restored filter needs them. A saved parameter that
      // the restored SQL does not have is skipped.
      for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (TParam* p = fProdutos->Params().FindParam(it.key())) p->SetValue(it.value());
      fProdutos->Open();
    } else {
      SQLRemoveWhereAndOrder(*fProdutos);
    }
  };
  try {
    // The parameters are named, so the supplier is bound further down under the same test that
    // adds its condition here; the two tests must agree.
    QString condicao = QStringLiteral("p.idgrupoProduto = :ajusteGrupo");
    if (CodigoFornecedor() != QLatin1String("0"))
      condicao += QStringLiteral(" AND p.idProduto IN(SELECT fp.idProduto FROM fornecedor_produtos fp WHERE fp.idPessoa = "
                                 ":ajusteFornecedor)");
    SQLAddWhere(*fProdutos, condicao, false);
    fProdutos->ParamByName(QStringLiteral("ajusteGrupo")).SetValue(CodigoAtual(cbGrupo));
    if (CodigoFornecedor() != QLatin1String("0"))
      fProdutos->ParamByName(QStringLiteral("ajusteFornecedor")).SetValue(CodigoFornecedor());
    fProdutos->Open();
    // The full range is the number of listed products, known only after Open.
    pbProgresso->setRange(0, fProdutos->RecordCount());
    pbProgresso->setValue(0);
    btnCalcular->setEnabled(false);
    RecalcularPrecos(*fProdutos, opcoes, [this](int n) {
      pbProgresso->setValue(n);
      // Lets the bar repaint during the pass while holding back clicks and keys, so the user
      // cannot start something else on the same query.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The commit comes before restaurar, which reopens the list with its former filter.
    Confirmar(fConexao);
    btnCalcular->setEnabled(true);
    restaurar();
  } catch (const std::exception& e) {
    // A row the database refuses stops the pass; what it changed is undone, so
    // that no later commit of another screen keeps half of it.
    btnCalcular->setEnabled(true);
    // An edit left open would stand in the way of restoring the list, so it is dropped first.
    if (fProdutos->State() == TDataSetState::dsEdit) fProdutos->Cancel();
    // Undone before restaurar, so that the reopened list shows the stored values and not the ones
    // being withdrawn.
    FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("ROLLBACK"));
    restaurar();
    Mensagem(QStringLiteral("Erro ao recalcular os preços; nenhum produto foi alterado.\r") + FormBase::MensagemDe(e),
             windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  Mensagem(QStringLiteral("Concluido!"), windowTitle(), MB::OK);
}

// ---------------------------------------------------------------------------

TfrmAjustePorNCM::TfrmAjustePorNCM(QSqlDatabase conexao, QWidget* parent) : QDialog(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmAjustePorNCM"));
  setWindowTitle(QStringLiteral("Ajuste por Posição do NCM"));
  resize(900, 680);
  auto* v = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Posição do NCM"), this));
  auto* posicao = new TEditEx(this);
  posicao->setObjectName(QStringLiteral("edtPosicao"));
  posicao->SetNumerico(true);
  posicao->SetDecimais(0);
  // Eight digits is a complete NCM; Aplicar asks for at least four.
  posicao->setMaxLength(8);
  posicao->setMaximumWidth(120);
  edtPosicao = posicao;
  topo->addWidget(edtPosicao);
  topo->addStretch(1);
  v->addLayout(topo);
  Painel = new TPainelAplicar(conexao, this);
  Painel->OnAplicar = [this](const QString& c) { Aplicar(c); };
  auto* abas = new QTabWidget(this);
  // Only the two tax tabs of the panel are created here, so OnAplicar serves just their columns.
  abas->addTab(Painel->CriarAbaEntrada(), QStringLiteral("Impostos de entrada"));
  abas->addTab(Painel->CriarAbaSaida(), QStringLiteral("Impostos de saída"));
  v->addWidget(abas, 1);
  auto* sair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  v->addWidget(sair, 0, Qt::AlignRight);
  connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAjustePorNCM::Aplicar(const QString& coluna) {
  const TColunaAplicar* c = ColunaAplicar(coluna);
  if (!c) return;
  const QString posicao = edtPosicao->text().trimmed();
  // Four to eight digits and nothing else. This keeps an empty text from matching all products and
  // keeps the LIKE wildcards % and _ out of the pattern.
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{4,8}$"));
  if (!digitos.match(posicao).hasMatch()) {
    Mensagem(QStringLiteral("Informe a posição do NCM com 4 casas decimais ou mais"), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (Mensagem(TextoConfirmacao(*c), windowTitle(), MB::YESNO | MB::ICONQUESTION, true) != IDYES) return;
  QString valor, valor2;
  Painel->Valores(coluna, valor, valor2);
  // Matches by prefix: "1006" becomes "1006%" and reaches a product with NCM 10063021, while eight
  // digits reach only that code.
  const TAlteracao a =
      MontarAlteracao(*c, valor, valor2, QDate::currentDate(), QStringLiteral("ncm LIKE ?"), {posicao + QLatin1Char('%')});
  // Stops before the UPDATE when the typed value could not be turned into one.
  if (!a.Erro.isEmpty()) {
    Mensagem(a.Erro, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  TCursorEspera espera;
  ExecutarAlteracao(fConexao, a);
  Confirmar(fConexao);
}
