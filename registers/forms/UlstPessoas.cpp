/*
 * Lists people from a query handed in by the caller, with two combos that narrow it by role and by
 * type. The constructor builds the widgets, FormCreate fills the combos and connects them, and
 * FormShow applies the filter before the base shows the list. Each later change of a combo goes
 * through cbGruposChange, which puts the text of Filtro into the query. The search window has its
 * own statement from SQLBusca, built from the same two combos. The products button opens another
 * screen and hands it to an installable handler.
 */
#include "registers/forms/UlstPessoas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/forms/UMDI.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

namespace {

// The group conditions by the "Grupo" index (0 adds none).
const char* const kGrupos[] = {"",
                               " p.tpCliente= \"S\"",
                               " p.tpFornecedor= \"S\"",
                               " p.tpTransportador= \"S\"",
                               " p.tpFuncionario= \"S\"",
                               " p.tpCredenciada= \"S\"",
                               " p.tpFinanceira= \"S\""};

}  // namespace

// The function object is created on the first call and lives until the program ends. The returned
// reference lets another unit assign the handler at any time, without depending on the order in
// which static objects are initialised.
std::function<void(QWidget*)>& TlstPessoas::ExecutarProdutosFornecedor() {
  static std::function<void(QWidget*)> f;
  return f;
}

TlstPessoas::TlstPessoas(TQuery* consulta, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Lista de Pessoas"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchPessoas");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };

  auto* filtros = new QWidget(this);
  auto* h = new QHBoxLayout(filtros);
  h->setContentsMargins(6, 4, 6, 0);
  cbGrupos = new QComboBox(filtros);
  cbGrupos->setObjectName(QStringLiteral("cbGrupos"));
  cbTipo = new QComboBox(filtros);
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  h->addWidget(new QLabel(QStringLiteral("Grupo"), filtros));
  h->addWidget(cbGrupos);
  h->addWidget(new QLabel(QStringLiteral("Tipo"), filtros));
  h->addWidget(cbTipo);
  h->addStretch(1);
  // Index 0 puts the filter row above everything the base has already placed in the layout.
  if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) raiz->insertWidget(0, filtros);

  BitBtn1 = FormBase::NovoBotao(lcBotoes, QStringLiteral("BitBtn1"), QStringLiteral("Produtos"),
                                QStringLiteral("Lista de produtos do fornecedor"));
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(0, BitBtn1);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  RegistrosBase::ColorirPorClassificacao(cxGrid1DBTableView1, consulta, QStringLiteral("idClassificacao"));
}

void TlstPessoas::FormCreate() {
  TlstBase::FormCreate();
  // Filling a combo changes its index. The signals stay blocked until the end of this method, so
  // the first filtering is left to FormShow.
  const QSignalBlocker b1(cbGrupos), b2(cbTipo);
  cbGrupos->clear();
  // The order must match kGrupos, since the index selects the condition: "Fornecedores" is 2 and
  // gives p.tpFornecedor, "Contadores" is 5 and gives p.tpCredenciada.
  cbGrupos->addItems({QStringLiteral("Todos"), QStringLiteral("Clientes"), QStringLiteral("Fornecedores"),
                      QStringLiteral("Transportadores"), QStringLiteral("Funcionarios"), QStringLiteral("Contadores"),
                      QStringLiteral("Financeira")});
  cbGrupos->setCurrentIndex(0);
  cbTipo->clear();
  // Entries after the first need their code in brackets, because the filter obtains the value for
  // p.tipo from the text through CodigoEntreColchetes.
  cbTipo->addItems({QStringLiteral(" - Todos"), QStringLiteral("[F] Física"), QStringLiteral("[J] Juridica")});
  cbTipo->setCurrentIndex(0);
  connect(cbGrupos, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { cbGruposChange(); }); });
  connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { cbGruposChange(); }); });
  // The supplier codes open only once their screen is registered.
  BitBtn1->setEnabled(MDIGlobal && MDIGlobal->Registrado(kListaFornecedorProduto));
}

void TlstPessoas::FormShow() {
  // Runs before the base so that the list appears already filtered by the combos.
  cbGruposChange();
  TlstBase::FormShow();
}

// The edit mask of cpfCnpj is cleared on each activation, after the base handler has run; a query
// without that field is left as it is.
void TlstPessoas::FormActivate() {
  TlstBase::FormActivate();
  if (ZQMestre)
    if (TField* f = ZQMestre->FindField(QStringLiteral("cpfCnpj"))) f->EditMask.clear();
}

// Starts from a condition that is always true, so each further one can simply begin with AND. With
// "Fornecedores" and "[J] Juridica" the result is (1=1) AND p.tpFornecedor= "S" AND p.tipo= "J".
QString TlstPessoas::Filtro() const {
  QString filtro = QStringLiteral("(1=1)");
  const int grupo = cbGrupos->currentIndex();
  // The range keeps the index inside the seven entries of kGrupos and also leaves out -1, which a
  // combo without a selection reports.
  if (grupo >= 1 && grupo <= 6) filtro += QStringLiteral(" AND") + QString::fromUtf8(kGrupos[grupo]);
  if (cbTipo->currentIndex() > 0)
    filtro += QStringLiteral(" AND p.tipo= \"") + CodigoEntreColchetes(cbTipo->currentText()) + QStringLiteral("\"");
  return filtro;
}

void TlstPessoas::cbGruposChange() {
  // A row being typed in the record form is never reopened away.
  if (!ZQMestre || ZQMestre->State() == TDataSetState::dsInsert || ZQMestre->State() == TDataSetState::dsEdit) return;
  // Filtro writes its values into the text, so there is no parameter to bind afterwards.
  SQLAddWhere(*ZQMestre, Filtro(), true);
}

// The statement ends in an open WHERE, so the first condition added must come without AND. The
// order of the pieces is fixed: group, type, then the bracketed list of LIKE conditions.
QStringList TlstPessoas::SQLBusca() const {
  QStringList s{QStringLiteral("SELECT"),
                QStringLiteral(" p.idPessoa AS ID,"),
                QStringLiteral(" p.tipo AS Tipo,"),
                QStringLiteral(" p.razaoSocial AS \"Razão Social\","),
                QStringLiteral(" p.nomeFantasia AS \"Nome Fantasia\","),
                QStringLiteral(" p.cpfCnpj AS \"CPF\\CNPJ\","),
                QStringLiteral(" p.rgIe AS \"RG\\Ins. Estadual\","),
                QStringLiteral(" cla.descricao AS \"Classificação\","),
                QStringLiteral(" p.im AS \"Ins. Municipal\","),
                QStringLiteral(" p.suframa AS Suframa,"),
                QStringLiteral(" cid.uf AS UF,"),
                QStringLiteral(" cid.cidade AS Cidade,"),
                QStringLiteral(" p.bairro AS Bairro,"),
                QStringLiteral(" p.logradouro AS Logradouro,"),
                QStringLiteral(" p.numero AS \"Número\","),
                QStringLiteral(" p.complemento AS Complemento,"),
                QStringLiteral(" p.cep AS Cep,"),
                QStringLiteral(" p.tel AS Tel,"),
                QStringLiteral(" p.cel AS Cel"),
                QStringLiteral("FROM pessoas AS p"),
                QStringLiteral(" LEFT JOIN cidades AS cid ON (cid.codCidade = p.codCidade)"),
                QStringLiteral(" LEFT JOIN classificacao AS cla ON (cla.idClassificacao = p.idClassificacao)"),
                QStringLiteral("WHERE ")};
  const int grupo = cbGrupos->currentIndex();
  const bool comGrupo = grupo >= 1 && grupo <= 6;
  const bool comTipo = cbTipo->currentIndex() > 0;
  if (comGrupo) s << QString::fromUtf8(kGrupos[grupo]);
  // AND is needed only when a group condition stands before this one. With type F alone the text
  // reads WHERE p.tipo= "F"; with customers too it reads p.tpCliente= "S" AND p.tipo= "F".
  if (comTipo)
    s << (comGrupo ? QStringLiteral(" AND p.tipo= \"") : QStringLiteral(" p.tipo= \"")) +
             CodigoEntreColchetes(cbTipo->currentText()) + QStringLiteral("\"");
  // Opens the bracket that holds the OR conditions together; without it, AND would bind only to
  // the first of them and the group and type would not restrict the rest.
  s << ((comGrupo || comTipo) ? QStringLiteral("AND (p.idPessoa LIKE \"%%\"") : QStringLiteral("(p.idPessoa LIKE \"%%\""));
  // Together with p.idPessoa these are the columns the SELECT shows, so a column added there
  // belongs here as well.
  const QStringList colunas = {"p.tipo",     "p.razaoSocial", "p.nomeFantasia", "p.cpfCnpj", "p.rgIe",    "cla.descricao",
                               "p.im",       "p.suframa",     "cid.uf",         "cid.cidade", "p.bairro", "p.logradouro",
                               "p.numero",   "p.complemento", "p.cep",          "p.tel",      "p.cel"};
  // The last column closes the bracket: with 17 names that happens at i = 16.
  for (int i = 0; i < colunas.size(); ++i)
    s << QStringLiteral("   OR ") + colunas[i] + QStringLiteral(" LIKE \"%%\"") +
             (i + 1 == colunas.size() ? QStringLiteral(")") : QString());
  s << QStringLiteral("ORDER BY p.idPessoa");
  return s;
}

void TlstPessoas::BtnLocalizarClick() {
  // The statement is built at each click and so follows the combos as they stand now.
  RegistrosBase::Buscar(*this, fConexao, SQLBusca(), QStringLiteral("idPessoa"));
}

void TlstPessoas::BitBtn1Click() {
  // The right is checked under the button's object name, so renaming BitBtn1 changes which right
  // is asked for.
  if (!FormBase::ExigirDireito(this, BitBtn1->objectName())) return;
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return;
  if (ZQMestre->FieldByName(QStringLiteral("tpFornecedor")).AsString() != QLatin1String("S")) {
    Mensagem(QStringLiteral("A pessoa selecionada não é um fornecedor"), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  if (!MDIGlobal) return;
  MDIGlobal->CriaForm(kListaFornecedorProduto);
  // The handler gets the screen that CriaForm has just made current.
  if (QWidget* tela = MDIGlobal->FormCriado(); tela && ExecutarProdutosFornecedor()) ExecutarProdutosFornecedor()(tela);
}
