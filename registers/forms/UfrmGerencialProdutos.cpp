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

const char* const kRotulos[11] = {"- Desc. Compra", "+ Frete",          "+ Seguro",          "+ Outras Despesas",
                                  "+ IPI",          "+ Agregação",      "+ Imposto Compra",  "+ Custo Empresa",
                                  "+ Margem de Lucro", "+ Comissão",    "+ Impostos Venda*"};
constexpr int kImpCompra = 6, kImpVenda = 10, kLucro = 8;

struct TCursorEspera {
  TCursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};

Currency Moeda(const TQuery& q, const char* campo) {
  const TField& f = q.FieldByName(QString::fromLatin1(campo));
  return f.IsNull() ? Currency() : f.AsCurrency();
}

void Gravar(TQuery& q, const char* campo, Currency v) { q.FieldByName(QString::fromLatin1(campo)).SetAsString(TCurrencyHelper::ToSQL(v)); }

void Confirmar(QSqlDatabase conexao) { FormBase::TTransacaoTela::Executar(conexao, QStringLiteral("COMMIT")); }

}  // namespace

int RecalcularPrecos(TQuery& produtos, const TOpcoesRecalculo& opcoes, const std::function<void(int)>& passo) {
  int linhas = 0;
  const QDate hoje = QDate::currentDate();
  for (produtos.First(); !produtos.Eof(); produtos.Next()) {
    produtos.Edit();
    for (size_t i = 0; i < kColunasRecalculo.size(); ++i) {
      if (!opcoes.Percentuais[i]) continue;
      if ((int(i) == kImpCompra && opcoes.ObterImpCompra) || (int(i) == kImpVenda && opcoes.ObterImpVenda)) continue;
      const Currency n = *opcoes.Percentuais[i];
      Currency v = n;
      if (!opcoes.Substituir) {
        v = Moeda(produtos, kColunasRecalculo[i]) + n;
        if (v <= Currency()) v = Currency();
      }
      Gravar(produtos, kColunasRecalculo[i], v);
    }
    if (opcoes.ObterImpCompra)
      Gravar(produtos, "pImpCompra", Moeda(produtos, "pPISEnt") + Moeda(produtos, "pCOFINSEnt") + Moeda(produtos, "pICMSEnt"));
    if (opcoes.ObterImpVenda)
      Gravar(produtos, "pImpVenda",
             Moeda(produtos, "pSN") + Moeda(produtos, "pICMS") + Moeda(produtos, "pCOFINS") + Moeda(produtos, "pPIS") +
                 Moeda(produtos, "pIPI"));
    // A product without a purchase price keeps its prices.
    if (Moeda(produtos, "valCompra") > Currency()) {
      TCalculaPrecoVenda calc;
      calc.PrecoCompra = Moeda(produtos, "valCompra");
      calc.DescontoPer = Moeda(produtos, "pDescontoComp");
      calc.FretePer = Moeda(produtos, "pFrete");
      calc.SeguroPer = Moeda(produtos, "pSeguro");
      calc.OutrasDespPer = Moeda(produtos, "pOutrDesp");
      calc.IPIPer = Moeda(produtos, "pIPIEnt");
      calc.AgregacaoPer = Moeda(produtos, "pAgregacao");
      calc.ImpCompraPer = Moeda(produtos, "pImpCompra");
      calc.CustoPer = Moeda(produtos, "pCusto");
      calc.LucroPer = Moeda(produtos, "pLucro");
      calc.ComissaoPer = Moeda(produtos, "pComissao");
      calc.ImpVendaPer = Moeda(produtos, "pImpVenda");
      calc.CalculoEspecial();
      Gravar(produtos, "valAquisicao", calc.ValorAquisicao.RoundHalfAway(3));
      Gravar(produtos, "custo", calc.CustoVal);
      Gravar(produtos, "valVenda", calc.PrecoVenda);
    }
    if (produtos.FieldByName(QStringLiteral("dtCadastro")).IsNull())
      produtos.FieldByName(QStringLiteral("dtCadastro")).SetAsDate(hoje);
    produtos.FieldByName(QStringLiteral("dtAtualizacao")).SetAsDate(hoje);
    produtos.Post();
    ++linhas;
    if (passo) passo(linhas);
  }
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
  Painel->OnAplicar = [this](const QString& c) { Aplicar(c); };
  pcAbas = new QTabWidget(this);
  pcAbas->setObjectName(QStringLiteral("pcAbas"));
  pcAbas->addTab(Painel->CriarAbaGeral(), QStringLiteral("Geral"));

  auto* calc = new QWidget(this);
  auto* g = new QGridLayout(calc);
  cbAcao = new QComboBox(calc);
  cbAcao->setObjectName(QStringLiteral("cbAcao"));
  cbAcao->addItems({QStringLiteral("[0] Somar"), QStringLiteral("[1] Substituir")});
  g->addWidget(cbAcao, 0, 0, 1, 2);
  for (int i = 0; i < 11; ++i) {
    cbPercentuais[size_t(i)] = new QCheckBox(QString::fromUtf8(kRotulos[i]), calc);
    cbPercentuais[size_t(i)]->setObjectName(QStringLiteral("cb") + QString::fromLatin1(kColunasRecalculo[size_t(i)]));
    auto* e = new TEditEx(calc);
    e->setObjectName(QStringLiteral("edt") + QString::fromLatin1(kColunasRecalculo[size_t(i)]));
    e->SetNumerico(true);
    e->SetDecimais(i == kLucro ? 3 : 2);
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
  g->addWidget(nota, 1, 2, 13, 1);
  pcAbas->addTab(calc, QStringLiteral("Cálculo do preço de venda"));
  pcAbas->addTab(Painel->CriarAbaEntrada(), QStringLiteral("Impostos de entrada"));
  pcAbas->addTab(Painel->CriarAbaSaida(), QStringLiteral("Impostos de saída"));
  v->addWidget(pcAbas, 1);
  auto* sair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  v->addWidget(sair, 0, Qt::AlignRight);

  cbGrupo->addItems(ListaCodigoDescricao(conexao, QStringLiteral("SELECT * FROM grupo_produtos ORDER BY descricao"),
                                         QStringLiteral("idgrupoProduto"), QStringLiteral("descricao"), QString(), false));
  cbGrupo->setCurrentIndex(-1);
  connect(sair, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnCalcular, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCalcularClick(); }); });
  connect(btnFornecedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnFornecedorClick(); }); });
  connect(cbGrupo, &QComboBox::currentIndexChanged, this, [this] {
    FormBase::Protegido([this] {
      if (!cbGrupo->isEnabled()) return;
      FID = CodigoAtual(cbGrupo);
      CarregarMedias();
    });
  });
  AjustarHabilitacao();
}

TfrmGerencialProdutos::~TfrmGerencialProdutos() = default;

void TfrmGerencialProdutos::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!fMostrado) {
    fMostrado = true;
    FormBase::Protegido([this] { FormShow(); });
  }
}

void TfrmGerencialProdutos::FormShow() {
  if (!FID.isEmpty()) {
    const QSignalBlocker b(cbGrupo);
    SelecionarCodigo(cbGrupo, FID, -1);
    cbGrupo->setEnabled(false);
  }
  SelecionarCodigo(cbAcao, GetConfig(QStringLiteral("GerencialProdutos"), QStringLiteral("Acao"), 0, fConexao).toString(), 0);
  CarregarMedias();
  cbObterImpCompra->setChecked(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpCompra"), false, fConexao).toBool());
  cbObterImpVenda->setChecked(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpVenda"), false, fConexao).toBool());
  AjustarHabilitacao();
  if (QLineEdit* cfop = Painel->Texto(QStringLiteral("codCfop"))) cfop->clear();
}

void TfrmGerencialProdutos::CarregarMedias() {
  QStringList colunas;
  for (const char* c : kColunasRecalculo) colunas << QStringLiteral("AVG(%1) AS %1").arg(QString::fromLatin1(c));
  QSqlQuery q(fConexao);
  q.prepare(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM produtos") +
            (FID.isEmpty() ? QString() : QStringLiteral(" WHERE idGrupoProduto = ?")));
  if (!FID.isEmpty()) q.addBindValue(FID);
  if (!q.exec()) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
  q.next();
  for (size_t i = 0; i < kColunasRecalculo.size(); ++i) {
    const QVariant v = q.value(int(i));
    edtPercentuais[i]->setText((v.isNull() ? Currency() : Currency::FromString(v.toString())).ToString(2));
  }
}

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
  if (!Escolher(this, fConexao, c, l)) return;
  edtNome->setText(QStringLiteral("[") + l.value(QStringLiteral("ID")).toString() + QStringLiteral("] ") +
                   l.value(QStringLiteral("Razão Social")).toString());
}

void TfrmGerencialProdutos::Aplicar(const QString& coluna) {
  const TColunaAplicar* c = ColunaAplicar(coluna);
  if (!c) return;
  if (cbGrupo->currentIndex() < 0) {
    Mensagem(QStringLiteral("Selecione o grupo de produtos."), windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  if (Mensagem(TextoConfirmacao(*c), windowTitle(), MB::YESNO | MB::ICONQUESTION, true) != IDYES) return;
  QString valor, valor2;
  Painel->Valores(coluna, valor, valor2);
  QString condicao = QStringLiteral("idgrupoProduto = ?");
  QVariantList valores{CodigoAtual(cbGrupo)};
  if (CodigoFornecedor() != QLatin1String("0")) {
    condicao += QStringLiteral(" AND idProduto IN (SELECT idProduto FROM fornecedor_produtos WHERE idPessoa = ?)");
    valores << CodigoFornecedor();
  }
  const TAlteracao a = MontarAlteracao(*c, valor, valor2, QDate::currentDate(), condicao, valores);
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
  TCursorEspera espera;
  const QString acao = CodigoAtual(cbAcao);
  SetConfig(QStringLiteral("GerencialProdutos"), QStringLiteral("Acao"), acao, false, fConexao);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpCompra"), cbObterImpCompra->isChecked(), false, fConexao);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ObterImpVenda"), cbObterImpVenda->isChecked(), false, fConexao);
  TOpcoesRecalculo opcoes;
  opcoes.Substituir = acao == QLatin1String("1");
  opcoes.ObterImpCompra = cbObterImpCompra->isChecked();
  opcoes.ObterImpVenda = cbObterImpVenda->isChecked();
  for (size_t i = 0; i < 11; ++i) {
    if (!cbPercentuais[i]->isChecked()) continue;
    // Read as typed ("1.000" is a thousand); no number is none.
    opcoes.Percentuais[i] = TStrHelper::ToCurrencyDef(edtPercentuais[i]->text());
  }
  // The list's filter and its values are put back at the end.
  QString filtro;
  QVariantMap parametros;
  const bool aberta = fProdutos->Active();
  if (aberta) {
    filtro = fProdutos->SQL().value(5);
    filtro.remove(QRegularExpression(QStringLiteral("^\\s*WHERE\\s+"), QRegularExpression::CaseInsensitiveOption));
    for (int i = 0; i < fProdutos->Params().Count(); ++i)
      parametros.insert(fProdutos->Params()[i].Name, fProdutos->Params()[i].Value);
  }
  auto restaurar = [&] {
    if (!filtro.trimmed().isEmpty()) {
      SQLAddWhere(*fProdutos, filtro, false);
      for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (TParam* p = fProdutos->Params().FindParam(it.key())) p->SetValue(it.value());
      fProdutos->Open();
    } else {
      SQLRemoveWhereAndOrder(*fProdutos);
    }
  };
  try {
    QString condicao = QStringLiteral("p.idgrupoProduto = :ajusteGrupo");
    if (CodigoFornecedor() != QLatin1String("0"))
      condicao += QStringLiteral(" AND p.idProduto IN(SELECT fp.idProduto FROM fornecedor_produtos fp WHERE fp.idPessoa = "
                                 ":ajusteFornecedor)");
    SQLAddWhere(*fProdutos, condicao, false);
    fProdutos->ParamByName(QStringLiteral("ajusteGrupo")).SetValue(CodigoAtual(cbGrupo));
    if (CodigoFornecedor() != QLatin1String("0"))
      fProdutos->ParamByName(QStringLiteral("ajusteFornecedor")).SetValue(CodigoFornecedor());
    fProdutos->Open();
    pbProgresso->setRange(0, fProdutos->RecordCount());
    pbProgresso->setValue(0);
    btnCalcular->setEnabled(false);
    RecalcularPrecos(*fProdutos, opcoes, [this](int n) {
      pbProgresso->setValue(n);
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Confirmar(fConexao);
    btnCalcular->setEnabled(true);
    restaurar();
  } catch (const std::exception& e) {
    // A row the database refuses stops the pass; what it changed is undone, so
    // that no later commit of another screen keeps half of it.
    btnCalcular->setEnabled(true);
    if (fProdutos->State() == TDataSetState::dsEdit) fProdutos->Cancel();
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
  posicao->setMaxLength(8);
  posicao->setMaximumWidth(120);
  edtPosicao = posicao;
  topo->addWidget(edtPosicao);
  topo->addStretch(1);
  v->addLayout(topo);
  Painel = new TPainelAplicar(conexao, this);
  Painel->OnAplicar = [this](const QString& c) { Aplicar(c); };
  auto* abas = new QTabWidget(this);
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
  static const QRegularExpression digitos(QStringLiteral("^[0-9]{4,8}$"));
  if (!digitos.match(posicao).hasMatch()) {
    Mensagem(QStringLiteral("Informe a posição do NCM com 4 casas decimais ou mais"), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (Mensagem(TextoConfirmacao(*c), windowTitle(), MB::YESNO | MB::ICONQUESTION, true) != IDYES) return;
  QString valor, valor2;
  Painel->Valores(coluna, valor, valor2);
  const TAlteracao a =
      MontarAlteracao(*c, valor, valor2, QDate::currentDate(), QStringLiteral("ncm LIKE ?"), {posicao + QLatin1Char('%')});
  if (!a.Erro.isEmpty()) {
    Mensagem(a.Erro, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  TCursorEspera espera;
  ExecutarAlteracao(fConexao, a);
  Confirmar(fConexao);
}
