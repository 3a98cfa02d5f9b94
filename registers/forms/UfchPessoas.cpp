/*
 * Builds and runs the person form: roles, identity, address and one tab per role, over the master
 * record ZQMestre. Editors bound through Campos move their values with Gravar and Mostrar, while
 * most combo boxes are filled in FormCreate and read back in BtnOkClick. Role checkboxes write to
 * the record when clicked and decide which tabs show. Address data can come from the postal-code
 * search or from the city and country lookups, which all write to the record and then refresh the
 * editors. On OK, the values go to the record first, ValidarFicha judges the record, and only then
 * does the base class continue.
 */
#include "registers/forms/UfchPessoas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uHelpers.h"
#include "registers/forms/URegistrosBase.h"
#include "registers/uBloPessoas.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UfrmConfiguracoes.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/VOZaCEP.h"

#include <QtCore/QEvent>

#include <algorithm>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

// Raised by BtnOkClick once a record has passed validation. Nothing in this form lowers it, so
// code that uses it to detect a save must reset it before opening the form.
bool bPessoaGravada = false;

namespace {

// City code given to a person outside Brazil. dbePaisPropertiesButtonClick writes it, and
// ValidarFicha compares against it to waive the document and postal-code checks, so both must use
// this same constant.
const QString kExterior = QStringLiteral("9999999");

}  // namespace

// Reads each credential on its own, so a failure in one yields an empty string without losing the
// other. The section and key names must match those in GravarCredenciaisCEP.
void LerCredenciaisCEP(QSqlDatabase conexao, QString& usuario, QString& senha) {
  auto ler = [&](const QString& chave) {
    try {
      return TConfigSATArmazenado::Desproteger(GetConfig(QStringLiteral("CEP"), chave, QString(), conexao).toString());
    } catch (const std::exception&) {
      return QString();  // unreadable: the service says what is missing
    }
  };
  usuario = ler(QStringLiteral("Usuario"));
  senha = ler(QStringLiteral("Senha"));
}

// Both values are stored through Proteger because LerCredenciaisCEP passes them through
// Desproteger; changing one side alone would make the stored credentials unreadable.
void GravarCredenciaisCEP(QSqlDatabase conexao, const QString& usuario, const QString& senha) {
  SetConfig(QStringLiteral("CEP"), QStringLiteral("Usuario"), TConfigSATArmazenado::Proteger(usuario), false, conexao);
  SetConfig(QStringLiteral("CEP"), QStringLiteral("Senha"), TConfigSATArmazenado::Proteger(senha), true, conexao);
}

// ---------------------------------------------------------------------------

namespace {

// The editor under its caption, in the next cell of a four-column grid.
void Colocar(QWidget* pai, QLayout* layout, QWidget* editor, const QString& rotulo, const QString& nome) {
  // Label and editor share this wrapper, so hiding or extending a field is done through
  // editor->parentWidget(). Hiding only the editor would leave its caption behind.
  auto* item = new QWidget(pai);
  item->setObjectName(QStringLiteral("li") + nome);
  auto* v = new QVBoxLayout(item);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  editor->setParent(item);
  auto* l = new QLabel(rotulo, item);
  l->setBuddy(editor);
  v->addWidget(l);
  v->addWidget(editor);
  // The cast is unchecked: every caller has to pass a QGridLayout.
  auto* g = static_cast<QGridLayout*>(layout);
  // The layout itself carries the count of cells used, in the property "itens"; a layout without
  // it reads as 0. With n = 5 the item goes to row 5 / 4 = 1, column 5 % 4 = 1. Code that places a
  // widget by hand in this sequence must raise the count too, or the next field lands on the same
  // cell.
  const int n = g->property("itens").toInt();
  g->addWidget(item, n / 4, n % 4, Qt::AlignLeft | Qt::AlignTop);
  g->setProperty("itens", n + 1);
}

}  // namespace

// Creates an editor, places it and binds it to the record field through Campos, so that Gravar and
// Mostrar cover it with no further code.
TDBEditEx* TfchPessoas::Editor(QWidget* pai, QLayout* layout, const QString& campo, const QString& rotulo,
                               int largura) {
  auto* e = new TDBEditEx(pai);
  e->setObjectName(QStringLiteral("dbe") + campo);
  // The width is counted in average characters and limited to between 4 and 60. The two-letter UF
  // field is therefore sized for 4 characters; with an average of 7 pixels that gives 4 * 7 + 16 =
  // 44.
  e->setMinimumWidth(std::clamp(largura, 4, 60) * e->fontMetrics().averageCharWidth() + 16);
  Colocar(pai, layout, e, rotulo, campo);
  Campos->Ligar(e, campo);
  return e;
}

// Creates and places the combo box but does not bind it. A caller must either call Campos->Ligar,
// as the monthly plan does, or load it in FormCreate and save it in BtnOkClick.
TComboBoxEx2* TfchPessoas::Escolha(QWidget* pai, QLayout* layout, const QString& nome, const QString& rotulo) {
  auto* c = new TComboBoxEx2(pai);
  c->setObjectName(nome);
  c->setMinimumWidth(180);
  Colocar(pai, layout, c, rotulo, nome);
  return c;
}

// Creates a role checkbox and records its field in fPapeis, from which MostrarPapeis later loads
// it. gbGrupo must already exist, since it becomes the parent.
QCheckBox* TfchPessoas::Papel(const QString& nome, const QString& caption, const QString& campo) {
  auto* c = new QCheckBox(caption, gbGrupo);
  c->setObjectName(nome);
  fPapeis.insert(c, campo);
  // The signal is clicked, not toggled, so the setChecked calls in MostrarPapeis do not write back
  // to the record. Outside edit mode the click changes no field, but the tabs still follow the
  // checkbox.
  connect(c, &QCheckBox::clicked, this, [this, c] {
    FormBase::Protegido([this, c] {
      if (EmEdicao()) ZQMestre->FieldByName(fPapeis.value(c)).SetAsString(c->isChecked() ? "S" : "N");
      dbcbClienteClick();
    });
  });
  return c;
}

// Builds all widgets and connections but loads no person data; that is left to FormCreate and
// FormShow. Rows 0 to 3 of the root grid hold the roles, the personal data, the role tabs and the
// notes, although the notes area is created before the tabs.
TfchPessoas::TfchPessoas(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setWindowTitle(QStringLiteral("Ficha de Pessoas"));
  SetDataSource(fonte, QStringLiteral("idPessoa"));
  auto* raiz = static_cast<QGridLayout*>(lgGeral->layout());

  // Roles and type.
  gbGrupo = new QGroupBox(QStringLiteral("Grupo"), lgGeral);
  auto* hg = new QHBoxLayout(gbGrupo);
  dbcbCliente = Papel(QStringLiteral("dbcbCliente"), QStringLiteral("Cliente"), QStringLiteral("tpCliente"));
  dbcbFornecedor = Papel(QStringLiteral("dbcbFornecedor"), QStringLiteral("Fornecedor"), QStringLiteral("tpFornecedor"));
  dbcbTransportador =
      Papel(QStringLiteral("dbcbTransportador"), QStringLiteral("Transportador"), QStringLiteral("tpTransportador"));
  dbcbFuncionario = Papel(QStringLiteral("dbcbFuncionario"), QStringLiteral("Funcionário"), QStringLiteral("tpFuncionario"));
  dbcbCredenciada =
      Papel(QStringLiteral("dbcbCredenciada"), QStringLiteral("Contador/Credenciado"), QStringLiteral("tpCredenciada"));
  dbcbFinanceira = Papel(QStringLiteral("dbcbFinanceira"), QStringLiteral("Financeira"), QStringLiteral("tpFinanceira"));
  dbcbBeneficiario = Papel(QStringLiteral("dbcbBeneficiario"), QStringLiteral("Beneficiário"), QStringLiteral("tpBeneficiario"));
  for (QCheckBox* c : {dbcbCliente, dbcbFornecedor, dbcbTransportador, dbcbFuncionario, dbcbCredenciada, dbcbFinanceira,
                       dbcbBeneficiario})
    hg->addWidget(c);
  // Hidden but still registered in fPapeis, so it keeps reflecting tpBeneficiario and AjustarAbas
  // can read it.
  dbcbBeneficiario->hide();
  dbrgTipo = new QGroupBox(QStringLiteral("Tipo de Pessoa"), lgGeral);
  dbrgTipo->setObjectName(QStringLiteral("dbrgTipo"));
  auto* ht = new QHBoxLayout(dbrgTipo);
  rbFisica = new QRadioButton(QStringLiteral("Física"), dbrgTipo);
  rbJuridica = new QRadioButton(QStringLiteral("Jurídica"), dbrgTipo);
  ht->addWidget(rbFisica);
  ht->addWidget(rbJuridica);
  connect(rbFisica, &QRadioButton::clicked, this, [this] { FormBase::Protegido([this] { dbrgTipoChange(); }); });
  connect(rbJuridica, &QRadioButton::clicked, this, [this] { FormBase::Protegido([this] { dbrgTipoChange(); }); });
  raiz->addWidget(gbGrupo, 0, 0);
  raiz->addWidget(dbrgTipo, 0, 1);

  // Identity, address and contacts.
  auto* dados = new QWidget(lgGeral);
  auto* gd = new QGridLayout(dados);
  gd->setContentsMargins(0, 0, 0, 0);
  dbeCpfCnpj = Editor(dados, gd, QStringLiteral("cpfCnpj"), QStringLiteral("CPF / CNPJ"), 18);
  // Accepts digits and mask punctuation while typing; BtnOkClick reduces the value to digits
  // before it is checked.
  dbeCpfCnpj->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./-]*")), dbeCpfCnpj));
  dbeRgIe = Editor(dados, gd, QStringLiteral("rgIe"), QStringLiteral("RG / IE"), 20);
  dbeRazaoSocial = Editor(dados, gd, QStringLiteral("razaoSocial"), QStringLiteral("Razão Social"), 45);
  Editor(dados, gd, QStringLiteral("nomeFantasia"), QStringLiteral("Nome Fantasia"), 45);
  Editor(dados, gd, QStringLiteral("tel"), QStringLiteral("Fone"), 13);
  Editor(dados, gd, QStringLiteral("cel"), QStringLiteral("Celular"), 13);
  dbeCEP = Editor(dados, gd, QStringLiteral("cep"), QStringLiteral("CEP"), 10);
  dbeCEP->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.-]*")), dbeCEP));
  // Leaving this editor is noticed in eventFilter, which starts the automatic address search.
  dbeCEP->installEventFilter(this);
  Button1 = FormBase::NovoBotao(dados, QStringLiteral("Button1"), QStringLiteral("Atualizar Endereço"),
                                QStringLiteral("Busca o endereço do CEP"));
  Button1->setMinimumWidth(140);
  {
    // The button takes a cell by the same counting as Colocar. It is the eighth item, so n = 7
    // puts it in row 1, column 3, beside the postal code, and the count moves on to 8 for the
    // country.
    const int n = gd->property("itens").toInt();
    gd->addWidget(Button1, n / 4, n % 4, Qt::AlignLeft | Qt::AlignBottom);
    gd->setProperty("itens", n + 1);
  }
  dbePais = Editor(dados, gd, QStringLiteral("pais"), QStringLiteral("País"), 20);
  // Country, state and city are changed only by the lookups and the postal-code search, because
  // each goes with a code (codPais, codCidade) that free typing would leave out of step.
  dbePais->SetReadOnlyEx(true);
  btnPais = FormBase::NovoBotao(dbePais->parentWidget(), QStringLiteral("btnPais"), QStringLiteral("..."),
                                QStringLiteral("Escolher o país"));
  btnPais->setMinimumWidth(30);
  // Added to the wrapper made by Colocar, so the button stays with its field and takes no grid
  // cell of its own.
  dbePais->parentWidget()->layout()->addWidget(btnPais);
  dbeUF = Editor(dados, gd, QStringLiteral("uf"), QStringLiteral("UF"), 2);
  dbeUF->SetReadOnlyEx(true);
  dbeCidade = Editor(dados, gd, QStringLiteral("cidade"), QStringLiteral("Cidade"), 30);
  dbeCidade->SetReadOnlyEx(true);
  btnCidade = FormBase::NovoBotao(dbeCidade->parentWidget(), QStringLiteral("btnCidade"), QStringLiteral("..."),
                                  QStringLiteral("Escolher a cidade"));
  btnCidade->setMinimumWidth(30);
  dbeCidade->parentWidget()->layout()->addWidget(btnCidade);
  dbeBairro = Editor(dados, gd, QStringLiteral("bairro"), QStringLiteral("Bairro"), 30);
  dbeLogradouro = Editor(dados, gd, QStringLiteral("logradouro"), QStringLiteral("Logradouro"), 40);
  dbeNumero = Editor(dados, gd, QStringLiteral("numero"), QStringLiteral("Número"), 6);
  EditEx::TornarNumerica(dbeNumero, 0, 0, 99999);
  dbeComplemento = Editor(dados, gd, QStringLiteral("complemento"), QStringLiteral("Complemento"), 30);
  dbeEmail = Editor(dados, gd, QStringLiteral("email"), QStringLiteral("E-Mail"), 40);
  raiz->addWidget(dados, 1, 0, 1, 2);
  auto* obs = new QWidget(lgGeral);
  auto* go = new QGridLayout(obs);
  go->setContentsMargins(0, 0, 0, 0);
  raiz->addWidget(obs, 3, 0, 1, 2);
  connect(Button1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Button1Click(); }); });
  connect(btnCidade, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { dbeCidadePropertiesButtonClick(); }); });
  connect(btnPais, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { dbePaisPropertiesButtonClick(); }); });

  // The tabs per role.
  pcAbas = new QTabWidget(lgGeral);
  pcAbas->setObjectName(QStringLiteral("pcAbas"));
  tsCliente = new QWidget(pcAbas);
  tsCliente->setObjectName(QStringLiteral("tsCliente"));
  auto* gc = new QGridLayout(tsCliente);
  dbeSuframa = Editor(tsCliente, gc, QStringLiteral("suframa"), QStringLiteral("SUFRAMA"), 9);
  Editor(tsCliente, gc, QStringLiteral("limiteCredito"), QStringLiteral("Limite Crédito"), 12)->SetMaxValue(999999.99);
  cbClassificacao = Escolha(tsCliente, gc, QStringLiteral("cbClassificacao"), QStringLiteral("Classificação"));
  cbContador = Escolha(tsCliente, gc, QStringLiteral("cbContador"), QStringLiteral("Contador / Credenciado"));
  Editor(tsCliente, gc, QStringLiteral("profissao"), QStringLiteral("Profissão"), 30);
  Editor(tsCliente, gc, QStringLiteral("nomeMae"), QStringLiteral("Mãe"), 30);
  Editor(tsCliente, gc, QStringLiteral("dtNascimento"), QStringLiteral("Dt. Nascimento"), 10);
  cbEstadoCivil = Escolha(tsCliente, gc, QStringLiteral("cbEstadoCivil"), QStringLiteral("Estado Civil"));
  cbDiaVencimento = Escolha(tsCliente, gc, QStringLiteral("cbDiaVencimento"), QStringLiteral("Dia Vencimento"));
  cbPlanoVenda = Escolha(tsCliente, gc, QStringLiteral("cbPlanoVenda"), QStringLiteral("Plano de Venda Padrão"));
  dbePontos = Editor(tsCliente, gc, QStringLiteral("PontosPorValorPago"), QStringLiteral("Pontos por Valor Pago"), 6);
  dbePontos->SetMaxValue(9999);
  gbContrato = new QWidget(tsCliente);
  gbContrato->setObjectName(QStringLiteral("gbContrato"));
  auto* gk = new QGridLayout(gbContrato);
  gk->setContentsMargins(0, 0, 0, 0);
  cbFaixaPreco = Escolha(gbContrato, gk, QStringLiteral("cbFaixaPreco"), QStringLiteral("Faixa de Preço"));
  Editor(gbContrato, gk, QStringLiteral("contratoNumero"), QStringLiteral("Contrato"), 15);
  Editor(gbContrato, gk, QStringLiteral("contratoValor"), QStringLiteral("Valor Contrato"), 12)->SetMaxValue(999999.99);
  Editor(gbContrato, gk, QStringLiteral("contratoData"), QStringLiteral("Dt. Contrato"), 10);
  auto* mensalidade = Escolha(gbContrato, gk, QStringLiteral("cbTipoMensalidade"), QStringLiteral("Plano Mensalidade"));
  // The bracketed letter is the code and the rest is for the reader. These two combos are bound
  // through Campos, which is why neither FormCreate nor BtnOkClick mentions them.
  mensalidade->addItems({QStringLiteral("[M] Mensal"), QStringLiteral("[A] Anual")});
  Campos->Ligar(mensalidade, QStringLiteral("tipoMensalidade"));
  auto* adicional = Escolha(gbContrato, gk, QStringLiteral("cbAdicional"), QStringLiteral("Tem Adicional?"));
  adicional->addItems({QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")});
  Campos->Ligar(adicional, QStringLiteral("adicional"));
  // Placed by hand across row 4, outside the item count. Eleven items come before it and the two
  // after it take positions 11 and 12, in rows 2 and 3. The seventeenth counted item would be the
  // first to collide with this row.
  gc->addWidget(gbContrato, 4, 0, 1, 4);
  cbStatus = Escolha(tsCliente, gc, QStringLiteral("cbStatus"), QStringLiteral("Status"));
  // The status and the route are hidden with their captions but still loaded and saved, so they
  // must remain in both FormCreate and BtnOkClick.
  cbStatus->parentWidget()->hide();
  cbRota = Escolha(tsCliente, gc, QStringLiteral("cbRota"), QStringLiteral("Rota"));
  cbRota->parentWidget()->hide();
  pcAbas->addTab(tsCliente, QStringLiteral("Cliente"));

  tsFuncionario = new QWidget(pcAbas);
  tsFuncionario->setObjectName(QStringLiteral("tsFuncionario"));
  auto* gf = new QGridLayout(tsFuncionario);
  dbcbVendedor = new QCheckBox(QStringLiteral("Vendedor"), tsFuncionario);
  dbcbVendedor->setObjectName(QStringLiteral("dbcbVendedor"));
  gf->addWidget(dbcbVendedor, 0, 0);
  // The seller checkbox was put into cell 0 by hand, so the count starts at 1 and the next editor
  // goes to column 1.
  gf->setProperty("itens", 1);
  connect(dbcbVendedor, &QCheckBox::clicked, this, [this] {
    FormBase::Protegido([this] {
      if (EmEdicao()) Definir("tpVendedor", dbcbVendedor->isChecked() ? "S" : "N");
      dbcbVendedorClick();
    });
  });
  Editor(tsFuncionario, gf, QStringLiteral("dtAdmissao"), QStringLiteral("Dt. Entrada"), 10);
  Editor(tsFuncionario, gf, QStringLiteral("dtSaida"), QStringLiteral("Dt. Saída"), 10);
  Editor(tsFuncionario, gf, QStringLiteral("salarioFixo"), QStringLiteral("Salário Fixo"), 12)->SetMaxValue(999999.99);
  dbeComissaoVenda = Editor(tsFuncionario, gf, QStringLiteral("comissaoVenda"), QStringLiteral("Comis. Venda"), 8);
  dbeComissaoVenda->SetMaxValue(999.99);
  // Shown with the commission of a salesman; nothing fills or reads it yet.
  cbGerenteVendas = Escolha(tsFuncionario, gf, QStringLiteral("cbGerenteVendas"), QStringLiteral("Gerente de Vendas"));
  pcAbas->addTab(tsFuncionario, QStringLiteral("Funcionário"));

  tsTransportador = new QWidget(pcAbas);
  tsTransportador->setObjectName(QStringLiteral("tsTransportador"));
  auto* gt = new QGridLayout(tsTransportador);
  Editor(tsTransportador, gt, QStringLiteral("placaVeiculo"), QStringLiteral("Placa"), 9);
  cbUfVeiculo = Escolha(tsTransportador, gt, QStringLiteral("cbUfVeiculo"), QStringLiteral("UF"));
  Editor(tsTransportador, gt, QStringLiteral("rntc"), QStringLiteral("RNTC (ANTT)"), 20);
  pcAbas->addTab(tsTransportador, QStringLiteral("Transportador"));

  tsCreditos = new QWidget(pcAbas);
  tsCreditos->setObjectName(QStringLiteral("tsCreditos"));
  auto* vc = new QVBoxLayout(tsCreditos);
  grdCreditos = new QTableView(tsCreditos);
  grdCreditos->setObjectName(QStringLiteral("grdCreditos"));
  vc->addWidget(grdCreditos);
  auto* totais = new QHBoxLayout;
  lblCreditos = new QLabel(tsCreditos);
  lblDebitos = new QLabel(tsCreditos);
  lblSaldo = new QLabel(tsCreditos);
  const std::pair<const char*, QLabel*> rotulos[] = {{"Créditos:", lblCreditos}, {"Débitos:", lblDebitos}, {"Saldo:", lblSaldo}};
  for (const auto& [rotulo, valor] : rotulos) {
    totais->addWidget(new QLabel(QString::fromUtf8(rotulo), tsCreditos));
    totais->addWidget(valor);
  }
  totais->addStretch(1);
  vc->addLayout(totais);
  pcAbas->addTab(tsCreditos, QStringLiteral("Créditos"));
  raiz->addWidget(pcAbas, 2, 0, 1, 2);
  QWidget* memo = AddMemo(QStringLiteral("obs"), QStringLiteral("Observações"))->parentWidget();
  // Changing the parent of a widget hides it in Qt, hence the explicit show after it has been
  // placed.
  memo->setParent(obs);
  go->addWidget(memo, 0, 0);
  memo->show();

  zqDiferenca = new TQuery(this);
  zqDiferenca->SetName(QStringLiteral("zqDiferenca"));
  zqDiferenca->SetConnection(conexao);
  zqDiferenca->ReadOnly = true;
  // The parameter is filled and the query opened in FormCreate, when the person is known.
  zqDiferenca->SetSQL(QStringList{QStringLiteral("SELECT  *"), QStringLiteral("FROM diferenca"),
                                  QStringLiteral("WHERE idPessoa = :idPessoa"), QStringLiteral("ORDER BY idDiferenca")});

  VOZaCEP1 = new TVOZaCEP(this);
  VOZaCEP1->SetWebService(wsByJG);
  VOZaCEP1->SetPesquisarIBGE(true);
  // The search delivers its result through this callback, so neither dbeCEPExit nor Button1Click
  // handles addresses itself.
  VOZaCEP1->OnBuscaEfetuada = [this](TVOZaCEPWSClass*) { VOZaCEP1BuscaEfetuada(); };
}

TfchPessoas::~TfchPessoas() = default;

// True only with a dataset in edit or insert state. It also covers the null dataset, so handlers
// can test this alone before calling Definir.
bool TfchPessoas::EmEdicao() const {
  return ZQMestre && (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert);
}

// Reads forgivingly: no dataset or no such field gives an empty string. A mistyped field name
// therefore looks like a blank value instead of failing.
QString TfchPessoas::Texto(const char* campo) const {
  const TField* f = ZQMestre ? ZQMestre->FindField(QString::fromLatin1(campo)) : nullptr;
  return f ? f->AsString() : QString();
}

// Has no null test of its own; the callers in this class check EmEdicao first, and new ones need
// to do the same.
void TfchPessoas::Definir(const char* campo, const QVariant& valor) {
  ZQMestre->FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

void TfchPessoas::MostrarPapeis() {
  for (auto it = fPapeis.constBegin(); it != fPapeis.constEnd(); ++it)
    it.key()->setChecked(ZQMestre->FieldByName(it.value()).AsString() == QLatin1String("S"));
  dbcbVendedor->setChecked(Texto("tpVendedor") == QLatin1String("S"));
  const QString tipo = Texto("tipo");
  // Qt does not let the checked button of an exclusive pair be unchecked. Exclusivity is switched
  // off so that a record whose type is neither "F" nor "J" can show both buttons clear, and then
  // restored for the user's clicks.
  rbFisica->setAutoExclusive(false);
  rbJuridica->setAutoExclusive(false);
  rbFisica->setChecked(tipo == QLatin1String("F"));
  rbJuridica->setChecked(tipo == QLatin1String("J"));
  rbFisica->setAutoExclusive(true);
  rbJuridica->setAutoExclusive(true);
}

// Fills the lists and selects the stored values, after the base class has done its part. Each list
// must be filled before its selection is set, since clearing a combo box drops the selection.
void TfchPessoas::FormCreate() {
  TfchBase::FormCreate();
  fCadastroVenda = false;
  if (!ZQMestre) return;
  const QSqlDatabase c = fConexao;
  auto preencher = [](TComboBoxEx2* cb, const QStringList& itens, const QVariant& codigo, int padrao) {
    cb->clear();
    cb->addItems(itens);
    cb->SetIndexByCode(codigo, padrao);
  };
  // The default of -1 stands for no state chosen, and BtnOkClick saves a negative index as null.
  preencher(cbUfVeiculo, ListaCodigoDescricao(c, QStringLiteral("SELECT DISTINCT uf FROM cidades ORDER BY uf"),
                                              QStringLiteral("uf"), QString(), QString(), false),
            Texto("ufVeiculo"), -1);
  // Single and separated begin with the same letter, so their codes have two letters to stay
  // distinct.
  preencher(cbEstadoCivil,
            {QStringLiteral("[So] Solteiro"), QStringLiteral("[C] Casado"), QStringLiteral("[Se] Separado"),
             QStringLiteral("[D] Divorciado"), QStringLiteral("[V] Viúvo")},
            Texto("estadoCivil"), 0);
  // A blank or 0 key means no classification and is looked up as an empty code rather than "0".
  // BtnOkClick closes the circle: text that is not a number converts to 0. The accountant and the
  // route follow the same pattern.
  const int classificacao = Texto("idClassificacao").toInt();
  preencher(cbClassificacao,
            ListaCodigoDescricao(c, QStringLiteral("SELECT idClassificacao, descricao FROM classificacao"),
                                 QStringLiteral("idClassificacao"), QStringLiteral("descricao"), QStringLiteral("Nenhum"),
                                 false),
            classificacao == 0 ? QVariant(QString()) : QVariant(QString::number(classificacao)), 0);
  const int contador = Texto("idContador").toInt();
  preencher(cbContador,
            ListaCodigoDescricao(c, QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas WHERE tpCredenciada = \"S\""),
                                 QStringLiteral("idPessoa"), QStringLiteral("razaoSocial"), QStringLiteral("Nenhum"), false),
            contador == 0 ? QVariant(QString()) : QVariant(QString::number(contador)), 0);
  QStringList dias{QStringLiteral("Sem")};
  // The list position equals the day: 0 is "Sem", 1 is "01" and 28 is "28". Loading and saving
  // rely on this and use the index directly, so entries must not be inserted or sorted.
  for (int d = 1; d <= 28; ++d) dias << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
  cbDiaVencimento->clear();
  cbDiaVencimento->addItems(dias);
  // A blank day becomes 0, and a value above the list is held at its end: 31 selects position 28.
  cbDiaVencimento->setCurrentIndex(std::clamp(Texto("diaVencimento").toInt(), 0, 28));
  preencher(cbFaixaPreco,
            ListaCodigoDescricao(c,
                                 QStringLiteral("SELECT idFaixaPreco, CONCAT(descricao, \" - \", percentual) AS Descricao "
                                                "FROM faixa_preco"),
                                 QStringLiteral("idFaixaPreco"), QStringLiteral("Descricao"), QStringLiteral("Nenhum"),
                                 false),
            Texto("idFaixaPreco"), 0);
  // Here 0 is a real entry, supplied by the UNION, so the code is passed as "0" instead of an
  // empty string.
  preencher(cbPlanoVenda,
            ListaCodigoDescricao(c,
                                 QStringLiteral("SELECT idPlanoVenda, nome FROM plano_vendas UNION SELECT 0, \"Sem plano\" "
                                                "ORDER BY idPlanoVenda"),
                                 QStringLiteral("idPlanoVenda"), QStringLiteral("nome"), QString(), false),
            QString::number(Texto("idPlanoVenda").toInt()), 0);
  preencher(cbStatus,
            {QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"), QStringLiteral("[B] Baixada"),
             QStringLiteral("[D] Desvinculada")},
            Texto("status"), 0);
  const int rota = Texto("idRota").toInt();
  preencher(cbRota,
            ListaCodigoDescricao(c, QStringLiteral("SELECT idRota, nome FROM rotas"), QStringLiteral("idRota"),
                                 QStringLiteral("nome"), QStringLiteral("Nenhum"), false),
            rota == 0 ? QVariant(QString()) : QVariant(QString::number(rota)), 0);
  // A new person has no key yet; the blank text converts to 0.
  zqDiferenca->ParamByName(QStringLiteral("idPessoa")).SetAsInteger(Texto("idPessoa").toInt());
  zqDiferenca->Open();
  fModeloCreditos = std::make_unique<TQueryModel>(zqDiferenca);
  grdCreditos->setModel(fModeloCreditos.get());
  // The points field, with its caption, appears only when the loyalty card is enabled in the
  // configuration; the default is off.
  dbePontos->parentWidget()->setVisible(
      GetConfig(QStringLiteral("CartaoFidelidade"), QStringLiteral("Ativado"), false, c).toBool());
  QString usuario, senha;
  LerCredenciaisCEP(c, usuario, senha);
  VOZaCEP1->SetUsuario(usuario);
  VOZaCEP1->SetSenha(senha);
}

// MostrarPapeis has to run before AjustarAbas and dbcbVendedorClick, because both read the
// checkboxes and not the record. Credt and Func are taken first since AjustarAbas combines them
// with the roles.
void TfchPessoas::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre) return;
  Credt = pcAbas->isTabEnabled(pcAbas->indexOf(tsCreditos));
  Func = pcAbas->isTabEnabled(pcAbas->indexOf(tsFuncionario));
  MostrarPapeis();
  CarregarCreditos();
  AjustarAbas();
  dbcbVendedorClick();
  dbrgMensalistaChange();
}

void TfchPessoas::FormClose() {
  if (zqDiferenca) zqDiferenca->Close();
  TfchBase::FormClose();
}

// Sums the person's entries by type: credits of 100 and 50 and a debit of 30 give 150, 30 and a
// balance of 120. An amount that is null, or of another type, counts as 0. The aggregate has no
// GROUP BY, so it returns one row even for a person without entries.
void TfchPessoas::CarregarCreditos() {
  std::unique_ptr<TQuery> q = CriarQuery(
      fConexao,
      QStringLiteral("SELECT\n"
                     "  (SELECT SUM(COALESCE(if(tipo = \"C\", vValor, 0), 0))) AS Credito,\n"
                     "  (SELECT SUM(COALESCE(if(tipo = \"D\", vValor, 0), 0))) AS Debito,\n"
                     "  ((SELECT SUM(COALESCE(if(tipo = \"C\", vValor, 0), 0)))\n"
                     "  - (SELECT SUM(COALESCE(if(tipo = \"D\", vValor, 0), 0)))) AS Saldo\n"
                     "FROM diferenca\n"
                     "WHERE idPessoa = :idPessoa"),
      false);
  q->ReadOnly = true;
  q->ParamByName(QStringLiteral("idPessoa")).SetAsInteger(Texto("idPessoa").toInt());
  q->Open();
  auto mostrar = [&](QLabel* l, const char* campo) {
    l->setText(QStringLiteral("R$ ") + TCurrencyHelper::ToStrF(q->FieldByName(QString::fromLatin1(campo)).AsCurrency(),
                                                             TFloatFormat::ffFixed, 2));
  };
  mostrar(lblCreditos, "Credito");
  mostrar(lblDebitos, "Debito");
  mostrar(lblSaldo, "Saldo");
}

// Shows the tabs of the checked roles and selects the first visible one in the order client,
// carrier, employee. Credits is missing from that search because it shows only together with the
// client tab. If no role tab is visible, as with a person who is just a beneficiary, the whole tab
// area is hidden.
void TfchPessoas::AjustarAbas() {
  const bool cliente = dbcbCliente->isChecked();
  const bool transportador = dbcbTransportador->isChecked();
  const bool funcionario = dbcbFuncionario->isChecked();
  const bool area = cliente || transportador || funcionario || dbcbBeneficiario->isChecked();
  pcAbas->setVisible(area);
  pcAbas->setTabVisible(pcAbas->indexOf(tsCliente), cliente);
  pcAbas->setTabVisible(pcAbas->indexOf(tsCreditos), cliente && Credt);
  pcAbas->setTabVisible(pcAbas->indexOf(tsTransportador), transportador);
  pcAbas->setTabVisible(pcAbas->indexOf(tsFuncionario), funcionario && Func);
  for (QWidget* aba : {tsCliente, tsTransportador, tsFuncionario}) {
    const int i = pcAbas->indexOf(aba);
    if (pcAbas->isTabVisible(i)) {
      pcAbas->setCurrentIndex(i);
      return;
    }
  }
  pcAbas->setVisible(false);
}

// Runs after a click on any role checkbox, not only the client one. A tab that is disabled stays
// hidden even when its role is checked.
void TfchPessoas::dbcbClienteClick() {
  Func = dbcbFuncionario->isChecked() && pcAbas->isTabEnabled(pcAbas->indexOf(tsFuncionario));
  Credt = dbcbCliente->isChecked() && pcAbas->isTabEnabled(pcAbas->indexOf(tsCreditos));
  AjustarAbas();
}

void TfchPessoas::dbcbVendedorClick() {
  dbeComissaoVenda->parentWidget()->setVisible(dbcbVendedor->isChecked());
  cbGerenteVendas->parentWidget()->setVisible(dbcbVendedor->isChecked());
}

// Reads the record, not a widget, so the contract block follows the stored "mensalista" value.
void TfchPessoas::dbrgMensalistaChange() { gbContrato->setVisible(Texto("mensalista") == QLatin1String("S")); }

void TfchPessoas::dbrgTipoChange() {
  if (!EmEdicao()) return;
  Definir("tipo", rbFisica->isChecked() ? QStringLiteral("F") : QStringLiteral("J"));
}

bool TfchPessoas::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == dbeCEP && ev->type() == QEvent::FocusOut) {
    // The base class handles the event first, so the editor has finished losing focus before the
    // search starts and possibly moves the focus again. Its answer is still the one returned.
    const bool r = TfchBase::eventFilter(obj, ev);
    dbeCEPExit();
    return r;
  }
  return TfchBase::eventFilter(obj, ev);
}

void TfchPessoas::dbeCEPExit() {
  if (!EmEdicao()) return;
  // The typed postal code has to reach the record before it is read through Texto below.
  Campos->Gravar();
  // The automatic search runs only while the person has no city, so leaving the field never
  // replaces an address already filled in. Button1Click has no such condition and is the way to
  // refresh one.
  if (!Texto("codCidade").isEmpty() || Texto("cep").isEmpty()) return;
  try {
    VOZaCEP1->BuscarPorCEP(Texto("cep"));
  } catch (const std::exception&) {
    // Leaving the field never interrupts the user.
  }
}

// An explicit request: unlike dbeCEPExit, it searches even when a city is set and lets an
// exception leave the method. Typed values are stored first, because the refresh after the search
// redraws the editors from the record.
void TfchPessoas::Button1Click() {
  Campos->Gravar();
  // The postal code on screen is the one asked for, kept in the record or not.
  VOZaCEP1->BuscarPorCEP(ApenasNumeros(dbeCEP->text()));
}

void TfchPessoas::VOZaCEP1BuscaEfetuada() {
  if (!EmEdicao()) return;
  // Addresses without a municipality code are skipped, so codCidade and cidade stay a pair. When
  // several qualify, each overwrites the one before and the last remains. When none does, the
  // record keeps its address.
  for (int i = 0; i < VOZaCEP1->Enderecos().Count(); ++i) {
    const TVOZaCEPEndereco* e = VOZaCEP1->Enderecos().Objects(i);
    if (e->IBGE_Municipio().isEmpty()) continue;
    Definir("codPais", QStringLiteral("1058"));
    Definir("pais", QStringLiteral("Brasil"));
    Definir("codCidade", e->IBGE_Municipio());
    Definir("cidade", e->Municipio());
    Definir("uf", e->UF());
    Definir("logradouro", e->Logradouro());
    Definir("bairro", e->Bairro());
  }
  Campos->Mostrar();
  // The search does not fill the house number, so the user is taken there next.
  TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(dbeNumero));
}

void TfchPessoas::dbeCidadePropertiesButtonClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Cidades"));
  lst.zrqAuxiliar->SetSQL(QStringList{QStringLiteral("SELECT"), QStringLiteral("  UF,"), QStringLiteral("  Cidade,"),
                                      QStringLiteral("  codCidade AS \"Cod. Cidade\""), QStringLiteral("FROM cidades"),
                                      QStringLiteral("WHERE"), QStringLiteral("  uf        LIKE \"%%\""),
                                      QStringLiteral("  OR Cidade LIKE \"%%\""), QStringLiteral("ORDER BY"),
                                      QStringLiteral("  UF,"), QStringLiteral(" Cidade")});
  lst.Open();
  // Edit mode is tested after the dialog closes; a cancelled list or a record not being edited is
  // left as it was.
  if (lst.exec() != QDialog::Accepted || !EmEdicao()) return;
  // The name must match the alias in the query above, including its spaces and full stop.
  const QString codigo = lst.zrqAuxiliar->FieldByName(QStringLiteral("Cod. Cidade")).AsString();
  Definir("codCidade", codigo);
  Definir("uf", lst.zrqAuxiliar->FieldByName(QStringLiteral("UF")).Value());
  Definir("cidade", lst.zrqAuxiliar->FieldByName(QStringLiteral("Cidade")).Value());
  // A Brazilian municipality is in Brazil, as the postal-code search says.
  if (CidadeDoBrasil(fConexao, codigo)) {
    Definir("codPais", QStringLiteral("1058"));
    Definir("pais", QStringLiteral("Brasil"));
  }
  Campos->Mostrar();
}

void TfchPessoas::dbePaisPropertiesButtonClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Paises"));
  lst.zrqAuxiliar->SetSQL(QStringList{QStringLiteral("SELECT"), QStringLiteral("  pais AS \"País\","),
                                      QStringLiteral("  codPais AS \"Cod. País\""), QStringLiteral("FROM paises"),
                                      QStringLiteral("WHERE"), QStringLiteral("  pais LIKE \"%%\""),
                                      QStringLiteral("  OR codPais LIKE \"%%\""), QStringLiteral("ORDER BY"),
                                      QStringLiteral(" pais")});
  lst.Open();
  if (lst.exec() != QDialog::Accepted || !EmEdicao()) return;
  const QString codigo = lst.zrqAuxiliar->FieldByName(QStringLiteral("Cod. País")).AsString();
  Definir("codPais", codigo);
  Definir("pais", lst.zrqAuxiliar->FieldByName(QStringLiteral("País")).Value());
  // Any country but Brazil also replaces the city with the foreign marker, so that a Brazilian
  // city is not left under another country. ValidarFicha then recognises the person as foreign by
  // codCidade.
  if (codigo != QLatin1String("1058")) {
    Definir("codCidade", kExterior);
    Definir("uf", QStringLiteral("EX"));
    Definir("cidade", QStringLiteral("EXTERIOR"));
  }
  Campos->Mostrar();
}

// Counts other people with the same document. The comparison is textual, so it relies on
// BtnOkClick having stored digits only: "12.345" and "12345" would not match. A blank document is
// never a duplicate.
bool TfchPessoas::CpfCnpjCadastrado() {
  const QString cpfCnpj = Texto("cpfCnpj");
  if (cpfCnpj.isEmpty()) return false;
  std::unique_ptr<TQuery> q = CriarQuery(fConexao,
                                         QStringLiteral("SELECT\n  COUNT(*) AS qtde\nFROM pessoas\nWHERE (1=1)\n"
                                                        "  AND idPessoa <> :idPessoa\n  AND cpfCnpj = :cpfCnpj"),
                                         false);
  q->ReadOnly = true;
  // A new record has no key yet: 0 excludes no row.
  q->ParamByName(QStringLiteral("idPessoa")).SetAsLargeInt(Texto("idPessoa").toLongLong());
  q->ParamByName(QStringLiteral("cpfCnpj")).SetAsString(cpfCnpj);
  q->Open();
  return q->FieldByName(QStringLiteral("qtde")).AsInteger() > 0;
}

// Leaves tpVendedor out on purpose. ValidarFicha adds it separately, and BtnOkClick needs to
// recognise a person who is a seller and nothing else.
bool TfchPessoas::AlgumPapel() const {
  for (const char* c : {"tpCliente", "tpFornecedor", "tpTransportador", "tpFuncionario", "tpCredenciada", "tpBeneficiario",
                        "tpFinanceira"})
    if (Texto(c) == QLatin1String("S")) return true;
  return false;
}

// Judges the record and not the widgets, so the editors must have been stored first. Checks run in
// order and the first failure ends them, giving the user one message and one field to correct at a
// time.
bool TfchPessoas::ValidarFicha() {
  using RegistrosBase::Recusar;
  auto config = [this](const char* chave, bool padrao) {
    return GetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(chave), padrao, fConexao).toBool();
  };
  // A seller counts as a role of its own (saved as an employee, see BtnOkClick).
  const bool algumPapel = AlgumPapel() || Texto("tpVendedor") == QLatin1String("S");
  if (!algumPapel) return Recusar(this, QStringLiteral("Selecione um grupo de pessoas."), dbcbCliente, MB::ICONERROR);
  const QString tipo = Texto("tipo");
  if (tipo != QLatin1String("F") && tipo != QLatin1String("J"))
    return Recusar(this, QStringLiteral("Selecione um tipo de pessoa."), rbFisica, MB::ICONERROR);
  const bool exterior = Texto("codCidade") == kExterior;
  // The document is checked by its digits only for people in Brazil, and not at all when the
  // configuration waives it. The type picks the rule: CPF for "F", CNPJ for "J".
  if (!exterior && !config("NaoExigirCpfCnpj", false)) {
    const bool valido = tipo == QLatin1String("F") ? UValidadores::ValidarCPF(Texto("cpfCnpj"))
                                                   : UValidadores::ValidarCNPJ(Texto("cpfCnpj"));
    if (!valido) return Recusar(this, QStringLiteral("CPF/CNPJ inválido."), dbeCpfCnpj, MB::ICONERROR);
  }
  // The repeated-document rule is independent of the check above: it also applies to foreign
  // people and when the document is not required, provided blocking is switched on.
  if (CpfCnpjCadastrado() && config("BloquearCpfCnpjRepetido", false))
    return Recusar(this, QStringLiteral("CPF/CNPJ já Cadastrado."), dbeCpfCnpj, MB::ICONERROR);
  // The state goes along because the format of a state registration depends on the state.
  if (tipo == QLatin1String("J") && !UValidadores::ValidarInscricaoEstadual(Texto("rgIe"), Texto("uf")))
    return Recusar(this, QStringLiteral("IE Inválido."), dbeRgIe, MB::ICONERROR);
  if (Texto("razaoSocial").isEmpty())
    return Recusar(this, QStringLiteral("Informe a Razão Social."), dbeRazaoSocial, MB::ICONINFORMATION);
  if (!exterior && !UValidadores::ValidarCEP(ApenasNumeros(Texto("cep"))))
    return Recusar(this, QStringLiteral("CEP inválido."), dbeCEP, MB::ICONINFORMATION);
  // The foreign marker counts as a city here, so only a truly blank code is refused.
  if (Texto("codCidade").isEmpty())
    return Recusar(this, QStringLiteral("Selecione a Cidade."), btnCidade, MB::ICONINFORMATION);
  // The full address is required unless the configuration says otherwise, since the default is
  // true.
  if (config("ObrigadoSPEDA", true)) {
    if (Texto("bairro").isEmpty()) return Recusar(this, QStringLiteral("Informe o bairro."), dbeBairro, MB::ICONINFORMATION);
    if (Texto("logradouro").isEmpty())
      return Recusar(this, QStringLiteral("Informe o logradouro."), dbeLogradouro, MB::ICONINFORMATION);
    if (Texto("numero").isEmpty()) return Recusar(this, QStringLiteral("Informe o número."), dbeNumero, MB::ICONINFORMATION);
    bool ok = false;
    // Only the success flag matters. "12" and " 12 " pass, while "12A" and "S/N" are refused.
    Texto("numero").trimmed().toInt(&ok);
    if (!ok)
      return Recusar(this, QStringLiteral("O campo número NÃO deve conter letras."), dbeNumero, MB::ICONINFORMATION);
  }
  if (!UValidadores::ValidarEmail(Texto("email"), true))
    return Recusar(this, QStringLiteral("Email inválido."), dbeEmail, MB::ICONINFORMATION);
  if (!UValidadores::ValidarSuframa(Texto("suframa"))) {
    QWidget* foco = nullptr;
    // The client tab is brought forward so that the field can take the focus. When that tab is not
    // showing, no focus target is passed, because the field would be out of sight.
    if (pcAbas->isVisible() && pcAbas->isTabVisible(pcAbas->indexOf(tsCliente))) {
      pcAbas->setCurrentWidget(tsCliente);
      foco = dbeSuframa;
    }
    return Recusar(this, QStringLiteral("Suframa inválido."), foco, MB::ICONINFORMATION);
  }
  return true;
}

// The order matters: editors and combos go to the record, ValidarFicha reads the record, and the
// remaining fields are completed only if it accepts. A refusal returns before the base class is
// called, with the values set so far still in the record being edited.
void TfchPessoas::BtnOkClick(QObject* Sender) {
  // Taking the focus away ends the typing in the current editor. If that was the postal code, its
  // focus-out event also triggers dbeCEPExit.
  BtnOk->setFocus();
  Campos->Gravar();
  if (!EmEdicao()) return;
  // Registry numbers and phones are kept as digits only, whatever mask they were typed with.
  for (const char* c : {"cpfCnpj", "cep", "tel", "cel"})
    if (!Texto(c).isEmpty()) Definir(c, ApenasNumeros(Texto(c)));
  Definir("ufVeiculo", cbUfVeiculo->currentIndex() < 0 ? QVariant() : QVariant(CodigoEntreColchetes(cbUfVeiculo->currentText())));
  Definir("estadoCivil", CodigoEntreColchetes(cbEstadoCivil->currentText()));
  // Position equals day, as FormCreate filled the list; having no selection (-1) is saved as 0.
  Definir("diaVencimento", std::max(0, cbDiaVencimento->currentIndex()));
  Definir("idPlanoVenda", CodigoEntreColchetes(cbPlanoVenda->currentText()).toInt());
  if (!ValidarFicha()) return;
  // A person of a Brazilian city with no country (entered before the city
  // lookup said so) is in Brazil.
  if (Texto("codPais").trimmed().isEmpty() || Texto("codPais").trimmed() == QLatin1String("0")) {
    // The country is derived from the city code; an empty answer leaves codPais unchanged.
    const QString pais = PaisDaPessoa(fConexao, QString(), Texto("codCidade"));
    if (!pais.isEmpty()) Definir("codPais", pais);
  }
  auto codigoOuZero = [](TComboBoxEx2* cb) { return CodigoEntreColchetes(cb->currentText()).toInt(); };
  Definir("idClassificacao", codigoOuZero(cbClassificacao));
  Definir("idContador", codigoOuZero(cbContador));
  // The first entry, or no selection, is saved as null here, unlike the classification and the
  // accountant, which are saved as 0.
  Definir("idFaixaPreco", cbFaixaPreco->currentIndex() <= 0 ? QVariant() : QVariant(codigoOuZero(cbFaixaPreco)));
  // For an employee the seller mark stays as it is. Otherwise the result depends on the other
  // roles: a seller with no other role becomes an employee, while a seller who is also a client
  // loses the mark and is saved with tpVendedor "N".
  if (!dbcbFuncionario->isChecked()) {
    // A person marked only as a seller stays one, as an employee: without
    // the mark the row would keep no role at all.
    if (Texto("tpVendedor") == QLatin1String("S") && !AlgumPapel()) Definir("tpFuncionario", QStringLiteral("S"));
    else Definir("tpVendedor", QStringLiteral("N"));
  }
  // With nothing selected the person is saved as active.
  Definir("status", cbStatus->currentIndex() < 0 ? QStringLiteral("A") : CodigoEntreColchetes(cbStatus->currentText()));
  Definir("idRota", codigoOuZero(cbRota));
  bPessoaGravada = true;
  // A customer of an order is registered once: no question about another record.
  ContinuarFicha = !fCadastroVenda;
  TfchBase::BtnOkClick(Sender);
}
