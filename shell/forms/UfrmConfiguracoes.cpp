/*
 * Builds the settings window in code and moves values between its widgets and four stores: the
 * company row in fZQMestre, the rows of configuracoes, the station's TConfigIni and the SAT
 * settings in fSAT. FormCreate builds the pages, and the first show runs FormShow, which fills
 * them under the fCarregando flag. Company edits go into the dataset while the user types, whereas
 * the other widgets are mostly read when BtnOkClick runs its checks and the Salvar methods. The
 * company row and the configuracoes rows share the form's own session, which FormClose commits.
 * Only after that commit are the rest of the program's company data and SAT told to renew
 * themselves.
 */
#include "shell/forms/UfrmConfiguracoes.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "shell/forms/UPrincipal.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "core/UQuery.h"
#include "core/UPortasSistema.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uDTL.h"
#include "core/uHelpers.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConfig.h"
#include "shell/UConsultasDM1.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/UCamposConfiguracao.h"
#include "shell/forms/EditEx.h"
#include <QtWidgets/QMdiArea>  // UMDI.h hands out the frame
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QCloseEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <atomic>

using CamposConfiguracao::CodigoEscolhido;
using CamposConfiguracao::Pagina;
using CamposConfiguracao::Segredo;

namespace {

// The program-wide build switches (all off in this build): a fuel-station
// build shows the tank-concentrator settings instead of the NFS-e and
// scale tabs.
constexpr bool kPostoCombustivel = false;

void MostrarErro(const std::exception& e, const QString& titulo) {
  Mensagem(MensagemDe(e), titulo, MB::OK | MB::ICONERROR);
}


// Chooses the item whose bracketed code is the field's value (padrao when none is).
void EscolherCodigoDoCampo(QComboBox* cb, const QVariant& valor, int padrao) {
  // A null value goes on as an empty text, the same as a field that holds only blanks.
  CamposConfiguracao::EscolherCodigo(cb, valor.isNull() ? QString() : valor.toString().trimmed(), padrao);
}

// Reads the bracketed code of the chosen item as a number. "[8] Tanca POS" gives 8, while a list
// without a choice, or a letter code such as "[N]", gives semCodigo.
int CodigoInteiro(const QComboBox* cb, int semCodigo) {
  bool ok = false;
  const int v = CodigoEscolhido(cb).toInt(&ok);
  return ok ? v : semCodigo;
}

// findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) then leaves the
// list without a choice instead of keeping the former one.
void EscolherTexto(QComboBox* cb, const QString& texto) { cb->setCurrentIndex(cb->findText(texto)); }

// Adds a stored value missing from the list and chooses it.
void EscolherOuAcrescentar(QComboBox* cb, const QString& texto) {
  // An empty text is not added, so a setting that was never filled in does not leave a blank entry
  // in the list.
  if (!texto.isEmpty() && cb->findText(texto) < 0) cb->addItem(texto);
  EscolherTexto(cb, texto);
}

// One backslash anywhere decides for the Windows separator: "C:\UniNFe\Envio" gives "\",
// "/srv/nfe" gives "/". The system the program runs on plays no part, unlike in ComSeparador.
QString Separador(const QString& caminho) {
  // Paths written by the Windows emitter programs keep their own separator.
  return caminho.contains(QLatin1Char('\\')) ? QStringLiteral("\\") : QStringLiteral("/");
}

// The folder with one trailing separator.
QString ComSeparador(const QString& pasta) {
  // On Linux "/srv/nfe" becomes "/srv/nfe/" and "/srv/nfe/" stays as it is. Callers come here only
  // after a folder was chosen, since an empty text would turn into the bare separator.
  QString p = QDir::toNativeSeparators(pasta);
  if (!p.endsWith(QDir::separator())) p += QDir::separator();
  return p;
}

// The settings hold the rate as a number and loading finds it again by its text, so a stored rate
// missing from this list shows up as no choice.
QStringList Baud() {
  return {"110",   "300",   "600",   "1200",  "2400",  "4800",   "9600",
          "14400", "19200", "38400", "56000", "57600", "115200", "230400"};
}
QStringList DataBits() { return {"5", "6", "7", "8"}; }
// The machine's own devices first, then the classic names (COMn is the
// on-board serial port n-1, LPTn the parallel printer n-1).
QStringList Portas(bool serial) {
  QStringList l = PortasDaMaquina(serial);
  for (int i = 1; i <= 10; ++i) l << QStringLiteral("COM%1").arg(i);
  if (!serial) l << "USB" << "LPT1" << "LPT2" << "LPT3";
  return l;
}


// The number in brackets is what gets stored, not the position: "[3] Nenhuma" comes first in the
// list but is saved as 3. cbFabricanteChange decides by the same codes, so a new model needs a
// code there too.
QStringList ModelosImpressora() {
  return {"[3] Nenhuma",    "[0] Daruma DLL",       "[1] Bematech POS", "[2] Spooler",    "[4] Epson POS",
          "[5] Daruma POS", "[6] Elgin Spooler",    "[7] Elgin POS",    "[8] Tanca POS"};
}
// Here the position itself is stored by SalvarDispositivos: balNenhum is 0, balToledo 2. Names may
// be added at the end, but moving or removing one would turn the stored models of existing
// stations into other ones.
QStringList ModelosBalanca() {
  return {"balNenhum",      "balFilizola",  "balToledo",
          "balToledo2090",  "balToledo2180", "balUrano",
          "balLucasTec",    "balMagna",     "balDigitron",
          "balMagellan",    "balUranoPOP",  "balLider",
          "balRinnert",     "balMuller",    "balSaturno",
          "balAFTS",        "balGenerica",  "balLibratek",
          "balMicheletti",  "balAlfa",      "balToledo9091_8530_8540",
          "balWeightechWT1000", "balMarelCG62XL", "balWeightechWT3000_ABS",
          "balToledo2090N", "balToledoBCS21", "balPrecision",
          "balDigitron_UL"};
}

// Cash-book accounts for entries of one kind that are not transfers.
QStringList ListaContasCaixa(QSqlDatabase conexao, const QString& tipoLancamento) {
  // Each account becomes "[code] description", the form from which CodigoEscolhido takes the code
  // when saving. A failed query throws, so the caller does not mistake an error for an empty list.
  QSqlQuery q(conexao);
  q.prepare(QStringLiteral("SELECT codContasCaixa, descricao FROM contas_caixa\n"
                           "WHERE tipo = 'L' AND tipoLancamento = ? AND tpTransferencia = 0\n"
                           "ORDER BY codContasCaixa"));
  q.addBindValue(tipoLancamento);
  if (!q.exec()) throw Exception(q.lastError().text());
  QStringList l;
  while (q.next()) l << QStringLiteral("[") + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString();
  return l;
}

// primeiraColuna becomes the alias of the code column, and the caller must read the chosen row by
// that same name: BitBtn9Click passes and reads "ID", btnCnaesAddClick "CNAE". Renaming one side
// alone would yield an empty code.
QStringList SQLCnaes(const char* primeiraColuna) {
  return {QStringLiteral("SELECT"),
          QStringLiteral("  idCnae \"%1\"").arg(QLatin1String(primeiraColuna)),
          QStringLiteral("  ,descricao \"Descrição\""),
          QStringLiteral("FROM cnaes"),
          QStringLiteral("WHERE"),
          QStringLiteral("  idCnae LIKE \"%%\""),
          QStringLiteral("  OR descricao LIKE \"%%\""),
          QStringLiteral("ORDER BY"),
          QStringLiteral("  idCnae")};
}

// The alias "Cod. Cidade" is the key under which btnCidadeClick and BitBtn2Click look for the city
// code in the chosen row, so the three places change together.
QStringList SQLCidades() {
  return {QStringLiteral("SELECT"),           QStringLiteral("  UF,"),
          QStringLiteral(" Cidade,"),          QStringLiteral("  codCidade AS \"Cod. Cidade\""),
          QStringLiteral("FROM cidades"),      QStringLiteral("WHERE"),
          QStringLiteral("  uf LIKE \"%%\""),  QStringLiteral("  OR Cidade LIKE \"%%\""),
          QStringLiteral("  OR codCidade LIKE \"%%\""), QStringLiteral("ORDER BY"),
          QStringLiteral("  UF,"),             QStringLiteral(" Cidade")};
}

// Compares without regard to case because the callers ask for "uf" and "cidade" while the query
// names the columns UF and Cidade. A column that is not there gives an invalid variant, which
// reads as an empty text.
QVariant ValorDaLinha(const QVariantMap& linha, const QString& coluna) {
  for (auto it = linha.constBegin(); it != linha.constEnd(); ++it)
    if (it.key().compare(coluna, Qt::CaseInsensitive) == 0) return it.value();
  return {};
}

// ---- The page layout ----


QFormLayout* Formulario(QWidget* w) {
  // With a null widget the layout has no owner yet, and the caller has to add it to another
  // layout, as MontarNFe does with its first form.
  auto* f = new QFormLayout(w);
  f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  f->setRowWrapPolicy(QFormLayout::DontWrapRows);
  return f;
}

// Puts the field and a small button into one new widget, so that both fill a single form row. The
// button comes back through botao for the caller to connect. The field's parent is now this box
// and no longer the page, which CarregarCampos has to allow for when it looks for the caption.
QWidget* ComBotao(QWidget* campo, QPushButton*& botao, const QString& texto = QStringLiteral("...")) {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(campo, 1);
  botao = new QPushButton(texto);
  botao->setFixedWidth(botao->fontMetrics().horizontalAdvance(texto) + 24);
  h->addWidget(botao);
  return w;
}

// The range also acts on loading: setValue pulls a stored value outside it to the nearest limit,
// and the next save writes that limit back. A stored 50 in a field made with Spin(100, 1000) is
// shown and saved as 100.
QSpinBox* Spin(int minimo, int maximo) {
  auto* s = new QSpinBox;
  EditEx::TornarInteira(s);
  s->setRange(minimo, maximo);
  return s;
}


TComboBoxEx2* CodigoCombo(const QStringList& itens) {
  auto* c = new TComboBoxEx2;
  c->SetAutoDrop(false);
  c->addItems(itens);
  return c;
}

QComboBox* Combo(const QStringList& itens) {
  auto* c = new QComboBox;
  c->addItems(itens);
  return c;
}

// A port list that also takes a typed device, file or network address.
QComboBox* ComboPorta(bool serial) {
  // Typed text is not added to the list because of NoInsert, so readers must take currentText()
  // and not the index, as SalvarDispositivos does.
  QComboBox* c = Combo(Portas(serial));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->lineEdit()->setPlaceholderText(serial ? QStringLiteral("/dev/ttyUSB0")
                                           : QStringLiteral("/dev/usb/lp0, TCP:192.168.0.50:9100 ou um arquivo"));
  c->setToolTip(QStringLiteral("Escolha um dispositivo desta máquina ou digite o caminho, o endereço (TCP:ip:porta) "
                               "ou o arquivo"));
  return c;
}

// The stored text of a row: Booleans as "True"/"False".
QString TextoDaLinha(const QVariant& valor) {
  if (valor.typeId() == QMetaType::Bool) return TBaseConfig::BooleanParaTexto(valor.toBool());
  return valor.toString();
}

}  // namespace

// ---------------------------------------------------------------------------
TServicosConfiguracoes& ServicosConfiguracoes() {
  // The one set of services, built at the first call and handed out by reference, so replacing a
  // member changes it for every later use. FormClose checks EmpresaAlterada and SATAlterado before
  // calling them; the other members are called without a check and have to stay set.
  static TServicosConfiguracoes s = [] {
    TServicosConfiguracoes d;
    // On a cancelled dialog pasta keeps the value it came with, which is also the folder the
    // dialog starts from.
    d.SelecionarPasta = [](QWidget* pai, const QString& prompt, QString& pasta) {
      const QString escolhida = QFileDialog::getExistingDirectory(pai, prompt, pasta);
      if (escolhida.isEmpty()) return false;
      pasta = escolhida;
      return true;
    };
    d.ListaAuxiliar = [](QWidget* pai, QSqlDatabase conexao, const QString& caption, const QStringList& sql,
                         QVariantMap& linha) {
      // The row is handed over only when the list was accepted and holds a record. Its keys are
      // the column names of the query, aliases included, which is why the SQL functions above and
      // their readers have to agree on them.
      TlstAuxiliar lst(pai, conexao, true);
      lst.setWindowTitle(caption);
      lst.zrqAuxiliar->SetSQL(sql);
      lst.zrqAuxiliar->Open();
      if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return false;
      for (int i = 0; i < lst.zrqAuxiliar->FieldCount(); ++i) {
        const TField& f = lst.zrqAuxiliar->Fields(i);
        linha.insert(f.FieldName, f.Value());
      }
      return true;
    };
    // By default no printer names are known, so the printer list holds just the stored name that
    // CarregarDispositivos adds to it.
    d.ImpressorasDoModelo = [](int) { return QStringList(); };
    d.ConfigSAT = [](QSqlDatabase conexao) -> std::unique_ptr<IConfigSAT> {
      return std::make_unique<TConfigSATArmazenado>(conexao);
    };
    // A null printer means there is none to ask: loading leaves its two flags unchecked and saving
    // does not send them.
    d.ECF = []() -> IECFConfiguracoes* { return nullptr; };
    d.SATAlterado = [] {
      if (!Integracoes().GetTSat) {
        Mensagem(QStringLiteral("Por favor reinicie o programa para que as alterações do SAT entrem em vigor."),
                 QString(), MB::OK | MB::ICONINFORMATION);
        return;
      }
      // The old instance lets go of its library before the new one loads it.
      SATGlobal.reset();
      SATGlobal = Integracoes().GetTSat();
    };
    d.EmpresaAlterada = [] {
      if (!DM1 || !DM1->Consultas || !DM1->Consultas->zqEmpresa) return;
      TQuery* q = DM1->Consultas->zqEmpresa;
      // Only a dataset that is merely being browsed is read again, so an edit in progress on it is
      // not disturbed.
      if (q->Active() && q->State() == TDataSetState::dsBrowse) q->Refresh();
    };
    return d;
  }();
  return s;
}

// ---------------------------------------------------------------------------
TRadioGroup::TRadioGroup(const QString& titulo, const QStringList& itens, QWidget* parent, bool horizontal)
    : QGroupBox(titulo, parent), fGrupo(new QButtonGroup(this)) {
  // The id of each button is its position in itens, so the index read and saved is the order of
  // the captions; changing that order changes the meaning of stored values.
  QBoxLayout* l = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
  for (int i = 0; i < itens.size(); ++i) {
    auto* b = new QRadioButton(itens[i]);
    fGrupo->addButton(b, i);
    l->addWidget(b);
  }
  l->addStretch();
  // idClicked follows the user's clicks and not setChecked, so SetItemIndex does not emit Click.
  // Code that sets an index while loading must call the matching handler itself.
  connect(fGrupo, &QButtonGroup::idClicked, this, [this](int) { emit Click(); });
}

// Gives -1 when no button is chosen.
int TRadioGroup::ItemIndex() const { return fGrupo->checkedId(); }

// An index without a button, -1 for instance, clears the choice. An exclusive group does not let
// its checked button be unchecked, so exclusivity is switched off for as long as the buttons are
// cleared.
void TRadioGroup::SetItemIndex(int indice) {
  if (QAbstractButton* b = fGrupo->button(indice)) {
    b->setChecked(true);
    return;
  }
  fGrupo->setExclusive(false);
  for (QAbstractButton* b : fGrupo->buttons()) b->setChecked(false);
  fGrupo->setExclusive(true);
}

QList<QRadioButton*> TRadioGroup::Botoes() const {
  QList<QRadioButton*> l;
  // The cast holds because the constructor puts nothing but QRadioButton objects into the group.
  for (QAbstractButton* b : fGrupo->buttons()) l << static_cast<QRadioButton*>(b);
  return l;
}

// ---------------------------------------------------------------------------
TfrmConfiguracoes::TfrmConfiguracoes(QSqlDatabase conexao, QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Configurações"));
  setMinimumSize(570, 635);
  // The session comes first, since everything loaded later goes through it. The pages are only
  // built here; their values are read at the first show.
  AbrirSessao(conexao);
  FormCreate();
}

// The order matters. The dataset and the SAT settings use the session and go first, then the
// form's own handle is emptied, and last the owner closes the connection. Left to the QObject
// parent, the dataset would outlive the session, because children are deleted after the members.
TfrmConfiguracoes::~TfrmConfiguracoes() {
  delete fZQMestre;
  fZQMestre = nullptr;
  fSAT.reset();
  fSessao = QSqlDatabase();
  fSessaoPropria.reset();
}

void TfrmConfiguracoes::AbrirSessao(QSqlDatabase conexao) {
  // The form works on a connection of its own, so the COMMIT in FormClose makes only this form's
  // writes permanent and does not end a transaction of some other screen.
  fSessaoPropria = std::make_unique<FormBase::TSessaoPropria>(conexao, QStringLiteral("TfrmConfiguracoes"));
  fSessao = fSessaoPropria->Conexao();
}

void TfrmConfiguracoes::FormCreate() {
  auto* raiz = new QVBoxLayout(this);
  pgcConfig = new QTabWidget;
  // Twelve tabs do not fit the form's width: the tab bar scrolls rather
  // than hiding the tabs beyond the edge.
  pgcConfig->setUsesScrollButtons(true);
  pgcConfig->tabBar()->setExpanding(false);
  raiz->addWidget(pgcConfig, 1);

  MontarEmpresa();
  MontarContador();
  MontarConexao();
  MontarNFe();
  MontarSAT();
  MontarNFSe();
  MontarMini();
  MontarRecarga();
  MontarTEF();
  MontarBalanca();
  MontarECF();
  MontarGeral();
  // A fuel-station build trades the NF-S-e and scale tabs for the
  // tank-concentrator settings, which this build does not carry.
  pgcConfig->setTabVisible(pgcConfig->indexOf(tsNFSe), !kPostoCombustivel);
  pgcConfig->setTabVisible(pgcConfig->indexOf(tsBalanca), !kPostoCombustivel);

  auto* barra = new QHBoxLayout;
  barra->addStretch();
  BtnOk = new QPushButton(QStringLiteral("Salvar"));
  BtnCancel = new QPushButton(QStringLiteral("Cancelar"));
  BtnOk->setMinimumWidth(100);
  BtnCancel->setMinimumWidth(100);
  barra->addWidget(BtnOk);
  barra->addWidget(BtnCancel);
  raiz->addLayout(barra);

  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  connect(pgcConfig, &QTabWidget::currentChanged, this, [this](int i) {
    // The taxation list depends on the company's city, which can change on the first tab, so it is
    // made again each time this tab comes up. The choice made before survives because it is
    // written to the company row as soon as the user picks it.
    if (fMostrado && pgcConfig->widget(i) == tsNFSe) tsNFSeShow();
  });
}

// Makes the edit of one company column and ties it to the dataset: each change the user types goes
// through GravarEmpresa at once, and a refused value is reported on the spot. textEdited does not
// fire for setText, so loading a value does not write it back. The edit is registered in fCampos
// under the lower-case name, which makes later lookups independent of case.
QLineEdit* TfrmConfiguracoes::Campo(const QString& campo, bool somenteLeitura, bool segredo) {
  auto* e = segredo ? Segredo() : new QLineEdit;
  e->setReadOnly(somenteLeitura);
  e->setObjectName(QStringLiteral("edt_") + campo);
  fCampos.insert(campo.toLower(), e);
  connect(e, &QLineEdit::textEdited, this, [this, campo](const QString& t) {
    try {
      GravarEmpresa(campo, t);
    } catch (const std::exception& ex) {
      MostrarErro(ex, windowTitle());
    }
  });
  return e;
}

// Null for a column that has no edit on the form. Code that uses the result without a check has to
// name a column registered through Campo.
QLineEdit* TfrmConfiguracoes::EdicaoDoCampo(const QString& campo) const { return fCampos.value(campo.toLower()); }

void TfrmConfiguracoes::MontarEmpresa() {
  QWidget* w;
  tsEmpresa = Pagina(pgcConfig, QStringLiteral("Cadastro da Empresa"), w);
  auto* f = Formulario(w);
  f->addRow(QStringLiteral("Razão Social"), Campo("razaoSocial", true));
  f->addRow(QStringLiteral("Nome Fantasia"), Campo("nomeFantasia", true));
  f->addRow(QStringLiteral("CNPJ"), Campo("cnpj", true));
  f->addRow(QStringLiteral("Ins. Estadual"), Campo("ie"));
  f->addRow(QStringLiteral("Ins. Municipal"), Campo("im"));
  // UF and city are not typed: btnCidadeClick fills them together with codCidade from one row of
  // the city list, so that the three agree.
  f->addRow(QStringLiteral("UF"), Campo("uf", true));
  f->addRow(QStringLiteral("Cidade"), ComBotao(Campo("cidade", true), btnCidade));
  f->addRow(QStringLiteral("Bairro"), Campo("bairro"));
  f->addRow(QStringLiteral("Logradouro"), Campo("logradouro"));
  f->addRow(QStringLiteral("Numero"), Campo("numero"));
  f->addRow(QStringLiteral("Complemento"), Campo("complemento"));
  f->addRow(QStringLiteral("CEP"), Campo("cep"));
  f->addRow(QStringLiteral("Telefone"), Campo("tel"));
  f->addRow(QStringLiteral("e-mail"), Campo("email"));
  f->addRow(QStringLiteral("Home Page"), Campo("homePage"));
  f->addRow(QStringLiteral("CPF"), Campo("cpf"));
  f->addRow(QStringLiteral("SULFRAMA"), Campo("Suframa"));
  cbPerfil = Combo({"A", "B"});
  f->addRow(QStringLiteral("Perfil SPED"), cbPerfil);
  cbTpAtividade = CodigoCombo({"[0] Industrial ou equiparado a industrial", "[1] Outros"});
  f->addRow(QStringLiteral("Tipo de atividade (SPED)"), cbTpAtividade);
  QLineEdit* dia = Campo("diaPagamentoICMS");
  dia->setMaxLength(2);
  dia->setProperty("NomeCampo", QStringLiteral("Dia Pg ICMS"));
  EditEx::TornarNumerica(dia, 0, 0, 31);
  f->addRow(QStringLiteral("Dia Pg ICMS"), dia);
  cbCRT = CodigoCombo({"[1] Simples Nacional", QStringLiteral("[2] Simples Nacional – excesso"), "[3] Regime Normal"});
  f->addRow(QStringLiteral("Código de Regime Tributário"), cbCRT);
  cbRegTribIssqn = Combo({"Microempresa Municipal", "Estimativa", "Sociedade Profissionais", "Cooperativa", "MEI", ""});
  f->addRow(QStringLiteral("Regime Tributario ISSQN"), cbRegTribIssqn);
  cbIndRateioIssqn = CodigoCombo({QStringLiteral("[N] Não"), "[S] Sim"});
  f->addRow(QStringLiteral("Indicador Rateio ISSQN"), cbIndRateioIssqn);
  cbLucro = CodigoCombo({"[R] Real", "[P] Presumido"});
  f->addRow(QStringLiteral("Lucro"), cbLucro);
  f->addRow(QStringLiteral("Cód da Receita"), Campo("codigoReceita"));

  // activated comes only from the user's choice, so selecting the stored profile while loading
  // does not write to the row. The profile is stored at once, while activity type, CRT and profit
  // regime wait for the save.
  connect(cbPerfil, &QComboBox::activated, this, [this] { GravarEmpresa("perfil", cbPerfil->currentText()); });
  // currentIndexChanged fires for choices made in code too. While loading it is ignored, and
  // CarregarNFe calls cbCRTChange itself once the profit regime has been chosen as well.
  connect(cbCRT, &QComboBox::currentIndexChanged, this, [this] {
    if (!fCarregando) cbCRTChange();
  });
  connect(btnCidade, &QPushButton::clicked, this, [this] { btnCidadeClick(); });
}

void TfrmConfiguracoes::MontarContador() {
  QWidget* w;
  tsContador = Pagina(pgcConfig, QStringLiteral("Contador"), w);
  auto* f = Formulario(w);
  f->addRow(QStringLiteral("Nome"), Campo("contadorNome"));
  f->addRow(QStringLiteral("CPF"), Campo("contadorCpf"));
  f->addRow(QStringLiteral("CRC"), Campo("contadorCrc"));
  f->addRow(QStringLiteral("CNPJ do Escrtório"), Campo("contadorCnpj"));
  f->addRow(QStringLiteral("Cidade"), ComBotao(Campo("contadorcidade", true), BitBtn2));
  f->addRow(QStringLiteral("UF"), Campo("contadoruf", true));
  f->addRow(QStringLiteral("Bairro"), Campo("contadorBairro"));
  f->addRow(QStringLiteral("Logradouro"), Campo("contadorLogradouro"));
  f->addRow(QStringLiteral("Número"), Campo("contadorNumero"));
  f->addRow(QStringLiteral("Complemento"), Campo("contadorComplemento"));
  f->addRow(QStringLiteral("CEP"), Campo("contadorCep"));
  f->addRow(QStringLiteral("Telefone"), Campo("contadorTel"));
  f->addRow(QStringLiteral("Fax"), Campo("contadorFax"));
  f->addRow(QStringLiteral("E-mail"), Campo("contadorEMail"));
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TfrmConfiguracoes::MontarConexao() {
  QWidget* w;
  tsConexao = Pagina(pgcConfig, QStringLiteral("Conexão"), w);
  auto* v = new QVBoxLayout(w);
  auto* gServ = new QGroupBox(QStringLiteral("Servidor"));
  auto* f = Formulario(gServ);
  // These edits are not company columns. FormShow fills them from TConfigIni and BtnOkClick writes
  // them back there, while the two counters below are rows of configuracoes.
  edtDatabase = new QLineEdit;
  edtHostName = new QLineEdit;
  edtPassword = Segredo();
  edtPort = new QLineEdit;
  edtUser = new QLineEdit;
  f->addRow(QStringLiteral("Data Base"), edtDatabase);
  f->addRow(QStringLiteral("Host Name"), edtHostName);
  f->addRow(QStringLiteral("Password"), edtPassword);
  f->addRow(QStringLiteral("Port"), edtPort);
  f->addRow(QStringLiteral("User"), edtUser);
  v->addWidget(gServ);
  auto* gMulti = new QGroupBox(QStringLiteral("Multi Server"));
  auto* m = Formulario(gMulti);
  seQtdeServ = Spin(1, 99);
  seIdServ = Spin(1, 99);
  m->addRow(QStringLiteral("Qtde. Servidores"), seQtdeServ);
  m->addRow(QStringLiteral("ID do Servidor"), seIdServ);
  v->addWidget(gMulti);
  v->addStretch();
}

void TfrmConfiguracoes::MontarNFe() {
  QWidget* w;
  tsNFe = Pagina(pgcConfig, QStringLiteral("NF-e/ NFC-e/MDF-e"), w);
  auto* v = new QVBoxLayout(w);
  auto* f = Formulario(nullptr);
  v->addLayout(f);
  f->addRow(QStringLiteral("CNAE Principal"), ComBotao(Campo("cnae", true), BitBtn9));
  rgEmissorNFe = new TRadioGroup(QStringLiteral("Emissor NFe"), {QStringLiteral("Próprio"), "UniNFe", "Monitor"});
  f->addRow(rgEmissorNFe);
  lblAguardando = new QLabel(QStringLiteral("Aguardando"));
  f->addRow(lblAguardando, ComBotao(Campo("aguardando"), btnAgardando));
  f->addRow(QStringLiteral("Enviar"), ComBotao(Campo("enviar"), btnEnviar));
  f->addRow(QStringLiteral("Enviadas"), ComBotao(Campo("enviadas"), btnEnviadas));
  f->addRow(QStringLiteral("Recusadas"), ComBotao(Campo("recusadas"), btnRecusadas));
  f->addRow(QStringLiteral("Retorno"), ComBotao(Campo("retorno"), btnRetorno));
  cbAmbiente = CodigoCombo({QStringLiteral("[1] Produção"), QStringLiteral("[2] Homologação")});
  f->addRow(QStringLiteral("Ambiente"), cbAmbiente);
  edtPrazoCancelamento = new TEditEx;
  edtPrazoCancelamento->SetDecimais(0);
  f->addRow(QStringLiteral("Prazo cancel. (hs)"), edtPrazoCancelamento);
  edtFormatoPasta = new QLineEdit;
  f->addRow(QStringLiteral("Formato pasta"), edtFormatoPasta);
  btnImportarConfigUniNfe = new QPushButton(QStringLiteral("Importar Configurações do UniNFe"));
  f->addRow(QString(), btnImportarConfigUniNfe);

  auto* gImp = new QGroupBox(QStringLiteral("Informar impostos de saída manualmente para:"));
  auto* gl = new QGridLayout(gImp);
  // The order is tied to the key lists in CarregarNFe and SalvarNFe, which are matched by
  // position: "ICMS" goes with ImpSaidaIcms, "FCP ST" with ImpSaidaFcpSt, "FCP" with ImpSaidaFcp.
  // A new tax has to go to the same place in all three.
  const QStringList impostos{"ICMS", "ICMS ST", "PIS", "COFINS", "IPI", "FCP ST", "FCP", "FCP ST Ret"};
  for (int i = 0; i < impostos.size(); ++i) {
    auto* c = new QCheckBox(impostos[i]);
    cbImpostos.push_back(c);
    // Four boxes to a row: the sixth one, i = 5, lands in row 1, column 1.
    gl->addWidget(c, i / 4, i % 4);
  }
  v->addWidget(gImp);

  cbNFCe = new QCheckBox(QStringLiteral("Usar NFC-e"));
  v->addWidget(cbNFCe);
  gbNFCe = new QGroupBox(QStringLiteral("NFC-e"));
  auto* fn = Formulario(gbNFCe);
  fn->addRow(QStringLiteral("CSC"), Campo("csc", false, true));
  fn->addRow(QStringLiteral("Id Token"), Campo("idToken"));
  // Left empty here, because the operations come from the database and CarregarNFe reads them
  // through the session.
  cbNatOp = CodigoCombo({});
  fn->addRow(QStringLiteral("Natureza de Operação"), cbNatOp);
  v->addWidget(gbNFCe);

  auto* gRet = new QGroupBox(QStringLiteral("Retorno de Envio de NFe"));
  auto* fr = Formulario(gRet);
  cbAjustarAguardar = new QCheckBox(QStringLiteral("Ajustar Automaticamente prop. \"Aguardar\""));
  fr->addRow(cbAjustarAguardar);
  seAguardar = Spin(100, 300000);
  seTimeOut = Spin(1000, 300000);
  seTentativas = Spin(1, 20);
  seIntervalo = Spin(100, 1000);
  fr->addRow(QStringLiteral("Aguardar"), seAguardar);
  fr->addRow(QStringLiteral("TimeOut"), seTimeOut);
  fr->addRow(QStringLiteral("Tentativas"), seTentativas);
  fr->addRow(QStringLiteral("Intervalo"), seIntervalo);
  v->addWidget(gRet);

  auto* fb = Formulario(nullptr);
  // Only TLS 1.2 is offered: older protocols are broken and the tax
  // authority's services refuse them.  The stored value is the index of
  // the name in the component's list (5).
  cbSSLType = new QComboBox;
  cbSSLType->addItem(QStringLiteral("LT_TLSv1_2"), 5);
  fb->addRow(QStringLiteral("SSL Type"), cbSSLType);
  cbVersaoNFCe = Combo({"3.10", "4.00"});
  fb->addRow(QStringLiteral("Versão NFCe"), cbVersaoNFCe);
  v->addLayout(fb);
  v->addStretch();

  connect(rgEmissorNFe, &TRadioGroup::Click, this, [this] { rgEmissorNFeClick(); });
  // toggled also fires when loading changes a box. That does no harm here: the handlers only
  // derive which widgets are enabled from the present choices, and running them twice gives the
  // same result.
  connect(cbNFCe, &QCheckBox::toggled, this, [this] { cbNFCeClick(); });
  connect(cbAjustarAguardar, &QCheckBox::toggled, this, [this] { rgEmissorNFeClick(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(btnAgardando, &QPushButton::clicked, this,
          [this] { PastaParaCampo("aguardando", QStringLiteral("Selecionar pasta para NFEs aguardando envio.")); });
  connect(btnEnviar, &QPushButton::clicked, this,
          [this] { PastaParaCampo("enviar", QStringLiteral("Selecionar pasta para NFEs a enviar.")); });
  connect(btnEnviadas, &QPushButton::clicked, this,
          [this] { PastaParaCampo("enviadas", QStringLiteral("Selecionar pasta para NFEs enviadas.")); });
  connect(btnRecusadas, &QPushButton::clicked, this,
          [this] { PastaParaCampo("recusadas", QStringLiteral("Selecionar pasta para recusa de NFEs.")); });
  connect(btnRetorno, &QPushButton::clicked, this,
          [this] { PastaParaCampo("retorno", QStringLiteral("Selecionar pasta retorno.")); });
  connect(btnImportarConfigUniNfe, &QPushButton::clicked, this, [this] { btnImportarConfigUniNfeClick(); });
}

void TfrmConfiguracoes::MontarSAT() {
  QWidget* w;
  tsSAT = Pagina(pgcConfig, QStringLiteral("SAT/MFe"), w);
  auto* v = new QVBoxLayout(w);
  pgcSAT = new QTabWidget;
  v->addWidget(pgcSAT);

  auto* dados = new QWidget;
  auto* f = Formulario(dados);
  edtArqLog = new QLineEdit;
  f->addRow(QStringLiteral("Arq.Log - SAT:"), ComBotao(edtArqLog, btnArqLog));
  edtNomeDLL = new QLineEdit;
  f->addRow(QStringLiteral("Nome DLL - SAT:"), ComBotao(edtNomeDLL, btnNomeDLL));
  edtCodigoAtivacao = Segredo();
  f->addRow(QStringLiteral("Código de Ativação"), edtCodigoAtivacao);
  seNumeroCaixa = Spin(1, 999);
  f->addRow(QStringLiteral("Num.Caixa"), seNumeroCaixa);
  sePaginaCodigo = Spin(0, 65001);
  f->addRow(QStringLiteral("Pág.Código:"), sePaginaCodigo);
  edtVersaoEnt = new QLineEdit;
  // Lets only digits and dots be typed, or nothing at all; it does not check that they form a
  // version.
  edtVersaoEnt->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edtVersaoEnt));
  f->addRow(QStringLiteral("Versão"), edtVersaoEnt);
  cbSatAmbiente = Combo({QStringLiteral("Produção"), QStringLiteral("Homologação")});
  f->addRow(QStringLiteral("Ambiente"), cbSatAmbiente);
  cbSatModelo = Combo({"Nenhum", QStringLiteral("Dinâmico cdecl"), QStringLiteral("Dinâmico stdcall"), "MFe Integrador XML"});
  f->addRow(QStringLiteral("Modelo"), cbSatModelo);
  edtAssinatura = new QLineEdit;
  f->addRow(QStringLiteral("Assinatura"), edtAssinatura);
  // The position is the stored value, and BtnOkClick relies on 0 being "Nenhum" when it decides
  // whether there is a SAT to start again.
  rgEquipamento = new TRadioGroup(QStringLiteral("Equipamento"), {"Nenhum", "SAT", "MFe"});
  f->addRow(rgEquipamento);
  edtDiretorioXML = new QLineEdit;
  f->addRow(QStringLiteral("Diretório XML:"), ComBotao(edtDiretorioXML, btnDiretorioXML));
  edtIntegradorInput = new QLineEdit;
  f->addRow(QStringLiteral("Integrador Input - MFe:"), ComBotao(edtIntegradorInput, btnIntegradorInput));
  edtIntegradorOutput = new QLineEdit;
  f->addRow(QStringLiteral("Integrador Output - MFe:"), ComBotao(edtIntegradorOutput, btnIntegradorOutput));
  edtChaveValidador = Segredo();
  f->addRow(QStringLiteral("Chave de Acesso do Validador - MFe"), edtChaveValidador);
  btnCadastroMaquinetas = new QPushButton(QStringLiteral("Cadastro de Maquinetas"));
  f->addRow(QString(), btnCadastroMaquinetas);
  cbDeliveryVFPe = new QCheckBox(QStringLiteral("Liberar Delivery VFPe"));
  f->addRow(cbDeliveryVFPe);
  pgcSAT->addTab(dados, QStringLiteral("Dados"));

  auto* rede = new QWidget;
  auto* vr = new QVBoxLayout(rede);
  rgRedeTipoInter = new TRadioGroup(QStringLiteral("Tipo Rede"), {"ETHE", "WIFI"});
  vr->addWidget(rgRedeTipoInter);
  gbWifi = new QGroupBox(QStringLiteral("WiFi"));
  auto* fw = Formulario(gbWifi);
  edtSSID = new QLineEdit;
  cbWifiSeg = Combo({"", "WEP", "WPA PERSONAL", "WPA ENTERPRISE"});
  edtWifiSenha = Segredo();
  fw->addRow(QStringLiteral("SSID:"), edtSSID);
  fw->addRow(QStringLiteral("Seg:"), cbWifiSeg);
  fw->addRow(QStringLiteral("Senha"), edtWifiSenha);
  vr->addWidget(gbWifi);
  // rgRedeTipoLanClick goes by these positions: 1 shows the PPPoE box, 2 the fixed-address box,
  // and 0 neither.
  rgRedeTipoLan = new TRadioGroup(QStringLiteral("Tipo Lan"), {"DHCP", "PPPoE", "IPFIX"});
  vr->addWidget(rgRedeTipoLan);
  gbPPPoE = new QGroupBox(QStringLiteral("PPPoE"));
  auto* fp = Formulario(gbPPPoE);
  edtPPPoEUsuario = new QLineEdit;
  edtPPPoESenha = Segredo();
  fp->addRow(QStringLiteral("Usuario"), edtPPPoEUsuario);
  fp->addRow(QStringLiteral("Senha"), edtPPPoESenha);
  vr->addWidget(gbPPPoE);
  gbIPFixo = new QGroupBox(QStringLiteral("IP Fixo"));
  auto* fi = Formulario(gbIPFixo);
  edtIP = new QLineEdit;
  edtMask = new QLineEdit;
  edtGateway = new QLineEdit;
  edtDNS1 = new QLineEdit;
  edtDNS2 = new QLineEdit;
  fi->addRow(QStringLiteral("IP"), edtIP);
  fi->addRow(QStringLiteral("Mask"), edtMask);
  fi->addRow(QStringLiteral("Gateway"), edtGateway);
  fi->addRow(QStringLiteral("DNS1"), edtDNS1);
  fi->addRow(QStringLiteral("DNS2"), edtDNS2);
  vr->addWidget(gbIPFixo);
  gbProxy = new QGroupBox(QStringLiteral("Proxy"));
  auto* fx = Formulario(gbProxy);
  cbRedeProxy = CodigoCombo({QStringLiteral("[0] Não usa proxy"), QStringLiteral("[1] Proxy com configuração"),
                             "[2] Proxy transparente"});
  edtProxyIP = new QLineEdit;
  seProxyPorta = Spin(0, 999999);
  edtProxyUsuario = new QLineEdit;
  edtProxySenha = Segredo();
  fx->addRow(cbRedeProxy);
  fx->addRow(QStringLiteral("IP"), edtProxyIP);
  fx->addRow(QStringLiteral("Porta"), seProxyPorta);
  fx->addRow(QStringLiteral("Usuario"), edtProxyUsuario);
  fx->addRow(QStringLiteral("Senha"), edtProxySenha);
  vr->addWidget(gbProxy);
  vr->addStretch();
  pgcSAT->addTab(rede, QStringLiteral("Rede"));

  auto* impressao = new QWidget;
  auto* vi = new QVBoxLayout(impressao);
  cbImprimeUmaLinha = new QCheckBox(QStringLiteral("Imprimir Item em 1 Linha"));
  vi->addWidget(cbImprimeUmaLinha);
  vi->addStretch();
  pgcSAT->addTab(impressao, QStringLiteral("Impressão"));

  connect(rgRedeTipoInter, &TRadioGroup::Click, this, [this] { rgRedeTipoInterClick(); });
  connect(rgRedeTipoLan, &TRadioGroup::Click, this, [this] { rgRedeTipoLanClick(); });
  connect(cbRedeProxy, &QComboBox::currentIndexChanged, this, [this] {
    if (!fCarregando) cbRedeProxyChange();
  });
  connect(btnArqLog, &QPushButton::clicked, this, [this] { btnArqLogClick(); });
  connect(btnNomeDLL, &QPushButton::clicked, this, [this] { btnNomeDLLClick(); });
  connect(btnDiretorioXML, &QPushButton::clicked, this,
          [this] { PastaParaEdicao(edtDiretorioXML, QStringLiteral("Selecionar pasta para XML do CFe.")); });
  connect(btnIntegradorInput, &QPushButton::clicked, this,
          [this] { PastaParaEdicao(edtIntegradorInput, QStringLiteral("Selecionar pasta Input do Integrador.")); });
  connect(btnIntegradorOutput, &QPushButton::clicked, this,
          [this] { PastaParaEdicao(edtIntegradorOutput, QStringLiteral("Selecionar pasta Output do Integrador.")); });
  connect(btnCadastroMaquinetas, &QPushButton::clicked, this, [this] { btnCadastroMaquinetasClick(); });
}

void TfrmConfiguracoes::MontarNFSe() {
  QWidget* w;
  tsNFSe = Pagina(pgcConfig, QStringLiteral("NFSe"), w);
  auto* v = new QVBoxLayout(w);
  auto* f = Formulario(nullptr);
  v->addLayout(f);
  // tsNFSeShow fills this list, since its items depend on the company's city.
  cbTributacaoIss = CodigoCombo({});
  f->addRow(QStringLiteral("Tributação ISS"), cbTributacaoIss);
  f->addRow(QStringLiteral("Pasta de arquivos"), ComBotao(Campo("pastaISS"), btnPastaISS));
  f->addRow(QStringLiteral("Percentual"), Campo("pNfse"));
  auto* g = new QGroupBox(QStringLiteral("CNAEs secundários"));
  auto* gv = new QVBoxLayout(g);
  // The grid only mirrors the cnaeSecundarios column. Its cells cannot be edited; adding and
  // removing change the column, and the rows are then read again.
  grdCnaes = new QTableWidget(0, 2);
  grdCnaes->setHorizontalHeaderLabels({"CNAE", QStringLiteral("Descrição")});
  grdCnaes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdCnaes->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdCnaes->setSelectionMode(QAbstractItemView::SingleSelection);
  grdCnaes->verticalHeader()->setVisible(false);
  grdCnaes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  grdCnaes->horizontalHeader()->setStretchLastSection(true);
  grdCnaes->setMinimumHeight(160);
  gv->addWidget(grdCnaes);
  auto* botoes = new QHBoxLayout;
  btnCnaesAdd = new QPushButton(QStringLiteral("Adicionar"));
  btnCnaesDelete = new QPushButton(QStringLiteral("Remover"));
  botoes->addStretch();
  botoes->addWidget(btnCnaesAdd);
  botoes->addWidget(btnCnaesDelete);
  gv->addLayout(botoes);
  v->addWidget(g, 1);

  // Reacts to the user alone. tsNFSeShow clears and refills the list, and with currentIndexChanged
  // those passing states would overwrite the stored code with 0.
  connect(cbTributacaoIss, &QComboBox::activated, this,
          [this] { GravarEmpresa("tributacaoIss", CodigoInteiro(cbTributacaoIss, 0)); });
  connect(btnPastaISS, &QPushButton::clicked, this,
          [this] { PastaParaCampo("pastaISS", QStringLiteral("Selecionar pasta para NFEs aguardando envio.")); });
  connect(btnCnaesAdd, &QPushButton::clicked, this, [this] { btnCnaesAddClick(); });
  connect(btnCnaesDelete, &QPushButton::clicked, this, [this] { btnCnaesDeleteClick(); });
}

void TfrmConfiguracoes::MontarMini() {
  QWidget* w;
  tsMini = Pagina(pgcConfig, QStringLiteral("MINI-IMPRESSORA"), w);
  auto* f = Formulario(w);
  cbFabricante = CodigoCombo(ModelosImpressora());
  cbImpressora = new QComboBox;
  cbPorta = ComboPorta(false);
  edtMensagem = new QLineEdit;
  cbBaudRate = Combo(Baud());
  cbBaixaAutomatica = new QCheckBox(QStringLiteral("Baixa automatica de valores"));
  cbImpComprovante = new QCheckBox(QStringLiteral("Imprimir Comprovante sem Confirmação"));
  cbPreVisualizar = new QCheckBox(QStringLiteral("Pré-Visualizar Impressão de CF-e/NFC-e"));
  f->addRow(QStringLiteral("Fabricante"), cbFabricante);
  f->addRow(QStringLiteral("Impressora"), cbImpressora);
  f->addRow(QStringLiteral("Porta"), cbPorta);
  f->addRow(QStringLiteral("Mensagem promocional"), edtMensagem);
  f->addRow(QStringLiteral("Baud rate"), cbBaudRate);
  f->addRow(cbBaixaAutomatica);
  f->addRow(cbImpComprovante);
  f->addRow(cbPreVisualizar);
  // Skipped while loading, because the handler empties the printer list; CarregarDispositivos
  // calls it at the right moment, before it chooses the stored printer.
  connect(cbFabricante, &QComboBox::currentIndexChanged, this, [this] {
    if (!fCarregando) cbFabricanteChange();
  });
}

void TfrmConfiguracoes::MontarRecarga() {
  QWidget* w;
  tsRecarga = Pagina(pgcConfig, QStringLiteral("Recarga on-line"), w);
  auto* f = Formulario(w);
  edtLoginLoja = new QLineEdit;
  edtNomePrimario = new QLineEdit;
  edtSenhaPrimaria = Segredo();
  cbPlanoContasCaixa = CodigoCombo({});
  cbContaCaixa = CodigoCombo({});
  edtVersaoRecarga = new QLineEdit;
  f->addRow(QStringLiteral("Login Loja"), edtLoginLoja);
  f->addRow(QStringLiteral("Nome primário"), edtNomePrimario);
  f->addRow(QStringLiteral("Senha primária"), edtSenhaPrimaria);
  f->addRow(QStringLiteral("Plano de contas do caixa"), cbPlanoContasCaixa);
  f->addRow(QStringLiteral("Conta do caixa"), cbContaCaixa);
  f->addRow(QStringLiteral("Versão da API"), edtVersaoRecarga);
}

void TfrmConfiguracoes::MontarTEF() {
  QWidget* w;
  tsTEF = Pagina(pgcConfig, QStringLiteral("TEF"), w);
  auto* v = new QVBoxLayout(w);
  cbTef = new QCheckBox(QStringLiteral("Empresa Habilitada para TEF"));
  v->addWidget(cbTef);
  // The two kinds are known by position, 0 for D-POS and 1 for SITEF. Each has its own box and
  // store-code edit, but both edits stand for the single row TEF/CodigoLoja.
  rgTEF = new TRadioGroup(QStringLiteral("TEF"), {"D-POS", "SITEF"});
  v->addWidget(rgTEF);
  gbDPOS = new QGroupBox(QStringLiteral("D-POS"));
  auto* fd = Formulario(gbDPOS);
  edtCaminhoCupom = new QLineEdit;
  fd->addRow(QStringLiteral("Caminho Comprovante"), ComBotao(edtCaminhoCupom, btnSelecionarCaminhoTef));
  seNumPDV = Spin(1, 999);
  fd->addRow(QStringLiteral("Num. PDV"), seNumPDV);
  edtCodigoLojaDPOS = new QLineEdit;
  fd->addRow(QStringLiteral("Código Loja"), edtCodigoLojaDPOS);
  v->addWidget(gbDPOS);
  gbSITEF = new QGroupBox(QStringLiteral("SITEF"));
  auto* fs = Formulario(gbSITEF);
  edtCodigoLojaSitef = new QLineEdit;
  edtEnderecoIP = new QLineEdit;
  edtNumeroTerminal = new QLineEdit;
  sePortaPinPad = Spin(0, 999);
  fs->addRow(QStringLiteral("Código Loja"), edtCodigoLojaSitef);
  fs->addRow(QStringLiteral("Endereço IP"), edtEnderecoIP);
  fs->addRow(QStringLiteral("Número Terminal"), edtNumeroTerminal);
  fs->addRow(QStringLiteral("Porta Pinpad"), sePortaPinPad);
  v->addWidget(gbSITEF);
  auto* fc = Formulario(nullptr);
  lblChaveRequisicao = new QLabel(QStringLiteral("Chave Requisição"));
  edtChaveRequisicao = Segredo();
  fc->addRow(lblChaveRequisicao, edtChaveRequisicao);
  v->addLayout(fc);
  v->addStretch();
  connect(cbTef, &QCheckBox::toggled, this, [this] { cbTefClick(); });
  connect(rgTEF, &TRadioGroup::Click, this, [this] { rgTEFClick(); });
  connect(btnSelecionarCaminhoTef, &QPushButton::clicked, this, [this] { btnSelecionarCaminhoTefClick(); });
}

void TfrmConfiguracoes::MontarBalanca() {
  QWidget* w;
  tsBalanca = Pagina(pgcConfig, QStringLiteral("Balança"), w);
  auto* f = Formulario(w);
  cbBalanca = Combo(ModelosBalanca());
  // The generic model reads a window of characters that no setting gives:
  // it is not offered (the ordinals the settings store stay the same).
  if (auto* modelo = qobject_cast<QStandardItemModel*>(cbBalanca->model()))
    if (QStandardItem* generica = modelo->item(cbBalanca->findText(QStringLiteral("balGenerica"))))
      generica->setEnabled(false);
  cbBalPorta = ComboPorta(true);
  cbBalBaud = Combo(Baud());
  cbBalData = Combo(DataBits());
  // Parity, stop bits and handshaking of the scale are stored by position, so these lists keep
  // their order. The fiscal printer's counterparts are read by bracketed code when saved.
  cbBalParity = Combo({"pNone", "pOdd", "pEven", "pMark", "pSpace"});
  cbBalStop = Combo({"s1", "s1eMeio", "s2"});
  cbBalHandShake = Combo({"hsNenhum", "hsXON_XOFF", "hsRTS_CTS", "hsDTR_DSR"});
  f->addRow(QStringLiteral("Balança"), cbBalanca);
  f->addRow(QStringLiteral("Porta Serial"), cbBalPorta);
  f->addRow(QStringLiteral("Baud rate"), cbBalBaud);
  f->addRow(QStringLiteral("Data Bits"), cbBalData);
  f->addRow(QStringLiteral("Parity"), cbBalParity);
  f->addRow(QStringLiteral("Stop Bits"), cbBalStop);
  f->addRow(QStringLiteral("Handshaking"), cbBalHandShake);
}

void TfrmConfiguracoes::MontarECF() {
  QWidget* w;
  tsECF = Pagina(pgcConfig, QStringLiteral("ECF"), w);
  auto* v = new QVBoxLayout(w);
  auto* f = Formulario(nullptr);
  // Stored by position. It is a fixed list of five entries and takes no typed device, unlike the
  // ports of the receipt printer and the scale.
  cbECFPorta = Combo({"COM1", "COM2", "COM3", "COM4", "USB"});
  cbECF = Combo({"DARUMA", "BEMATECH", "URANO", "ELGIN", "SWEDA", "EPSON"});
  edtECFMensagem = new QLineEdit;
  f->addRow(QStringLiteral("Porta"), cbECFPorta);
  f->addRow(QStringLiteral("ECF"), cbECF);
  f->addRow(QStringLiteral("Mensagem"), edtECFMensagem);
  cbMinasLegal = new QCheckBox(QStringLiteral("Minas Legal"));
  cbCupomMania = new QCheckBox(QStringLiteral("Cupom Mania"));
  f->addRow(cbMinasLegal);
  f->addRow(cbCupomMania);
  v->addLayout(f);
  auto* g = new QGroupBox(QStringLiteral("Serial (Comunicação Direta)"));
  auto* fg = Formulario(g);
  cbECFBaud = Combo(Baud());
  cbECFData = Combo(DataBits());
  cbECFParity = CodigoCombo({"[0] None", "[1] Odd", "[2] Even", "[3] Mark", "[4] vSpace"});
  cbECFStop = CodigoCombo({"[0] 1", "[1] 1,5", "[2] 2"});
  cbECFHandShake = CodigoCombo({"[0] Nenhum", "[1] XON/XOFF", "[2] RTS/CTS", "[3] DTR/DSR"});
  cbSoftFlow = new QCheckBox(QStringLiteral("Soft Flow"));
  cbHardFlow = new QCheckBox(QStringLiteral("Hard Flow"));
  fg->addRow(QStringLiteral("Velocidade (Baud rate)"), cbECFBaud);
  fg->addRow(QStringLiteral("Bits de Dados (Data Bits)"), cbECFData);
  fg->addRow(QStringLiteral("Paridade (Parity)"), cbECFParity);
  fg->addRow(QStringLiteral("Bits de Parada (Stop Bits)"), cbECFStop);
  fg->addRow(QStringLiteral("Controle de Fluxo (Handshaking)"), cbECFHandShake);
  fg->addRow(cbSoftFlow);
  fg->addRow(cbHardFlow);
  v->addWidget(g);
  v->addStretch();
}

void TfrmConfiguracoes::MontarGeral() {
  QWidget* w;
  tsGeral = Pagina(pgcConfig, QStringLiteral("Geral"), w);
  auto* f = Formulario(w);
  edtSerial = new QLineEdit;
  edtSerial->setReadOnly(true);
  f->addRow(QStringLiteral("Serial da maquina:"), edtSerial);
  cbRecalcPrecoVenda = new QCheckBox(QStringLiteral("Recalcular preço de venda automaticamente"));
  cbBloquearEstoqueNegativo = new QCheckBox(QStringLiteral("Bloquear estoque negativo"));
  cbObrigadoSPED = new QCheckBox(QStringLiteral("Obrigado ao SPED"));
  cbBackupAutomatico = new QCheckBox(QStringLiteral("Fazer backup apartir desse Terminal"));
  cbEstoqueProducao = new QCheckBox(QStringLiteral("Calcular estoque da produção própria"));
  cbModuloProducao = new QCheckBox(QStringLiteral("Ativar módulo de produção"));
  // All six boxes are created before the loop, which then adds them to the form in this order.
  for (QCheckBox* c : {cbRecalcPrecoVenda, cbBloquearEstoqueNegativo, cbObrigadoSPED, cbBackupAutomatico,
                       cbEstoqueProducao, cbModuloProducao})
    f->addRow(c);
  // Above it the sale screen asks before a line goes in; never above what a sale's line holds.
  edtQuantidadeMaximaBalcao = new TEditEx;
  edtQuantidadeMaximaBalcao->setObjectName(QStringLiteral("edtQuantidadeMaximaBalcao"));
  edtQuantidadeMaximaBalcao->SetDecimais(3);
  edtQuantidadeMaximaBalcao->SetMaxValue(LimiteQuantidade::Venda().Qtde.ToDouble());
  f->addRow(QStringLiteral("Quantidade máxima de um item no balcão (0: sem limite):"), edtQuantidadeMaximaBalcao);
  // The outside services the shop uses: no address until the shop gives one.
  edtIBPTaxURL = new QLineEdit;
  edtIBPTaxURL->setObjectName(QStringLiteral("edtIBPTaxURL"));
  edtIBPTaxURL->setPlaceholderText(QStringLiteral("https://..."));
  f->addRow(QStringLiteral("Endereço da tabela IBPT:"), edtIBPTaxURL);
  edtURLServico = new QLineEdit;
  edtURLServico->setObjectName(QStringLiteral("edtURLServico"));
  edtURLServico->setPlaceholderText(QStringLiteral("https://..."));
  f->addRow(QStringLiteral("Endereço do serviço de atualizações e envio de arquivos:"), edtURLServico);
  // While the form loads, this fires only if the stored value differs from the box's initial
  // state, so FormShow also calls the handler directly.
  connect(cbEstoqueProducao, &QCheckBox::toggled, this, [this] { cbEstoqueProducaoClick(); });
}

// ---------------------------------------------------------------------------
// Company dataset

TField* TfrmConfiguracoes::CampoEmpresa(const QString& campo) const {
  // Null both before the dataset exists and for a column the table does not have. TextoEmpresa
  // then reads an empty text and GravarEmpresa does nothing, so callers need no check of their
  // own.
  return fZQMestre ? fZQMestre->FindField(campo) : nullptr;
}

QString TfrmConfiguracoes::TextoEmpresa(const QString& campo) const {
  TField* f = CampoEmpresa(campo);
  return f ? f->AsString() : QString();
}

// The way by which the form changes the company row. Texts go in through SetAsString and other
// types through SetValue. The row must already be in edit or insert state, which FormShow sees to,
// and an error raised by the field reaches the caller.
void TfrmConfiguracoes::GravarEmpresa(const QString& campo, const QVariant& valor) {
  TField* f = CampoEmpresa(campo);
  if (!f) return;
  if (valor.typeId() == QMetaType::QString)
    f->SetAsString(valor.toString());
  else
    f->SetValue(valor);
  // Shows what the field made of the value, for instance when a folder was picked with a button.
  // The comparison keeps typing smooth: setText moves the cursor to the end, so setting an equal
  // text would throw it there at each key pressed in the middle of a word.
  if (QLineEdit* e = EdicaoDoCampo(campo); e && e->text() != f->AsString()) e->setText(f->AsString());
}

void TfrmConfiguracoes::LiberarCadastroEmpresa() {
  // A new shop has no company yet and nothing else fills it in: while the
  // stored CNPJ is not valid, the company's name and registration are typed
  // here (the city and UF still come from the city list); once saved valid
  // they are read-only again.
  fCadastroLivre = !UValidadores::ValidarCNPJ(TextoEmpresa("cnpj"));
  // Decided once, while loading. Typing a valid CNPJ later does not lock the three edits in the
  // user's hands, and BtnOkClick uses the same flag to ask for both names.
  for (const char* c : {"razaoSocial", "nomeFantasia", "cnpj"}) EdicaoDoCampo(c)->setReadOnly(!fCadastroLivre);
}

void TfrmConfiguracoes::CarregarCampos() {
  for (auto it = fCampos.constBegin(); it != fCampos.constEnd(); ++it) {
    it.value()->setText(TextoEmpresa(it.key()));
    // A refused value names the field as its caption on the form does.
    TField* f = CampoEmpresa(it.key());
    // A label already set on the field is kept, as is the field's own name when the table lacks
    // the column.
    if (!f || !f->DisplayLabel.isEmpty()) continue;
    // Climbs from the edit towards the form until some ancestor is a row of a form layout. The
    // city edit, for example, sits in the box made by ComBotao, whose layout is not a form; the
    // next step finds that box as the row labelled "Cidade". The first label found ends the climb.
    for (QWidget* w = it.value(); w && w != this; w = w->parentWidget()) {
      auto* formulario = w->parentWidget() ? qobject_cast<QFormLayout*>(w->parentWidget()->layout()) : nullptr;
      if (!formulario) continue;
      if (auto* rotulo = qobject_cast<QLabel*>(formulario->labelForField(w))) {
        f->DisplayLabel = rotulo->text();
        break;
      }
    }
  }
  // The profile is a list and not one of the registered edits, so the loop above does not reach
  // it.
  cbPerfil->setCurrentIndex(cbPerfil->findText(TextoEmpresa("perfil")));
}

// ---------------------------------------------------------------------------
// Rows of configuracoes (on the form's session, committed when it closes)

QVariant TfrmConfiguracoes::Linha(const QString& grupo, const QString& chave, const QVariant& padrao) const {
  // Passing the form's session makes a read see the rows the form has written but not yet
  // committed.
  return GetConfig(grupo, chave, padrao, fSessao);
}

void TfrmConfiguracoes::GravarLinha(const QString& grupo, const QString& chave, const QVariant& valor) {
  // Every value is stored as text, Booleans as "True" or "False", the form BoolLinha reads back.
  // The row stays in the form's transaction until FormClose commits it.
  SetConfig(grupo, chave, TextoDaLinha(valor), false, fSessao);
}

bool TfrmConfiguracoes::BoolLinha(const QString& grupo, const QString& chave, bool padrao) const {
  // Asks with an empty default so that a missing row can be told from a stored False. A text that
  // cannot be read as a Boolean gives padrao as well and does not stop the loading.
  const QVariant v = Linha(grupo, chave, QVariant());
  if (v.isNull()) return padrao;
  try {
    return TBaseConfig::TextoParaBoolean(v.toString().trimmed());
  } catch (const std::exception&) {
    return padrao;
  }
}

int TfrmConfiguracoes::IntLinha(const QString& grupo, const QString& chave, int padrao) const {
  // padrao serves twice: for a row that does not exist and for one whose text is not a whole
  // number.
  return TextoParaInteiroDef(Linha(grupo, chave, padrao).toString(), padrao);
}

// ---------------------------------------------------------------------------
// Opening

void TfrmConfiguracoes::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A window can be shown many times, for instance after being hidden. Only the first show loads,
  // since loading again would overwrite what the user has typed.
  if (!fMostrado) {
    fMostrado = true;
    FormShow();
  }
}

void TfrmConfiguracoes::FormShow() {
  fMostrado = true;
  fCarregando = true;
  // Clears the flag on every way out, an exception included. Were it to stay true, the lists for
  // CRT, proxy and printer model would no longer react to the user.
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{fCarregando};
  try {
    // 1. The company row being edited (a new one when the table is empty).
    if (!fZQMestre) {
      fZQMestre = new TQuery(this);
      fZQMestre->SetName(QStringLiteral("ZQMestre"));
      fZQMestre->SetConnection(fSessao);
      fZQMestre->SetSQL(QStringList{QStringLiteral("SELECT *"), QStringLiteral("FROM empresa")});
      fUpdate = TFactorySQLUpdate::Create(fZQMestre);
    }
    fZQMestre->Open();
    // The row is put into edit or insert state right away, because the edits write into it from
    // the first key typed.
    if (fZQMestre->RecordCount() > 0)
      fZQMestre->Edit();
    else
      fZQMestre->Append();
    // Given the form's session as well, and made before the tabs are filled because CarregarSAT
    // and SalvarSAT work through it.
    fSAT = ServicosConfiguracoes().ConfigSAT(fSessao);

    // 2. Company tab.
    EscolherCodigoDoCampo(cbTpAtividade,
                          CampoEmpresa("tpAtividade") ? CampoEmpresa("tpAtividade")->Value() : QVariant(), 1);
    // Done before CarregarCampos, so that the default appears in its edit and is saved even if the
    // user never touches it.
    if (TextoEmpresa("codigoReceita").isEmpty()) GravarEmpresa("codigoReceita", QStringLiteral("1210"));
    CarregarCampos();
    LiberarCadastroEmpresa();

    // 3. Connection tab.
    TConfigIni* ini = TConfigIni::GetInstance();
    const TConectorZeos& serv = ini->ConectorServidor();
    edtDatabase->setText(serv.Database());
    edtHostName->setText(serv.HostName());
    edtPassword->setText(serv.Password());
    edtPort->setText(QString::number(serv.Port()));
    edtUser->setText(serv.User());
    seQtdeServ->setValue(IntLinha("MYSQL", "QTDESERV", 1));
    seIdServ->setValue(IntLinha("MYSQL", "IDSERV", 1));

    // 4-5. Fiscal documents, SAT and devices.
    CarregarNFe();
    CarregarSAT();
    CarregarDispositivos();

    // 6. This machine.
    edtSerial->setText(SerialDaMaquina());

    // 7. General.
    cbRecalcPrecoVenda->setChecked(BoolLinha("InfoGeral", "RecalcPrecoVenda", false));
    cbBloquearEstoqueNegativo->setChecked(BoolLinha("InfoGeral", "BloquearEstoqueNegativo", true));
    edtQuantidadeMaximaBalcao->setText(TCurrencyHelper::ToStr(LimiteQuantidade::QuantidadeBalcao(
        Linha(LimiteQuantidade::kGrupoBalcao, LimiteQuantidade::kChaveBalcao, QVariant()))));
    cbObrigadoSPED->setChecked(BoolLinha("InfoGeral", "ObrigadoSPEDA", true));
    cbBackupAutomatico->setChecked(ini->BackupAutomatico());
    // These two rows hold "S" or "N" instead of "True" and "False", so they are compared directly;
    // any text other than "S" counts as off.
    cbEstoqueProducao->setChecked(Linha("Estoque", "CALCULAR_PRODUCAO_PROPRIA", "N").toString() == QLatin1String("S"));
    cbModuloProducao->setChecked(Linha("Estoque", "MODULO_PRODUCAO", "N").toString() == QLatin1String("S"));
    edtIBPTaxURL->setText(Linha("infoGeral", "IBPTaxURL", QString()).toString());
    edtURLServico->setText(Linha("InfoGeral", "url", QString()).toString());
    // Called directly because a box that was unchecked and stays so emits no signal, and the
    // production-module box would then remain visible.
    cbEstoqueProducaoClick();

    // The taxation list is needed by the save even when its tab is never shown.
    tsNFSeShow();
  } catch (const std::exception& e) {
    MostrarErro(e, windowTitle());
  }
}

void TfrmConfiguracoes::CarregarNFe() {
  rgEmissorNFe->SetItemIndex(IntLinha("NFe", "EmissorNFe", 1));
  // SetItemIndex does not emit Click, so the enabled state of the page has to be worked out here.
  rgEmissorNFeClick();
  EscolherCodigoDoCampo(cbCRT, CampoEmpresa("crt") ? CampoEmpresa("crt")->Value() : QVariant(), -1);
  EscolherCodigoDoCampo(cbLucro, CampoEmpresa("lucro") ? CampoEmpresa("lucro")->Value() : QVariant(), -1);
  EscolherCodigoDoCampo(cbAmbiente, CampoEmpresa("ambiente") ? CampoEmpresa("ambiente")->Value() : QVariant(), -1);
  edtPrazoCancelamento->setText(Linha("InfoGeral", "PrasoCancelamento", 120).toString());
  edtFormatoPasta->setText(Linha("InfoGeral", "FormatoSubPastas", "yyyymm").toString());
  // Matched by position with the boxes created in MontarNFe, and identical to the list in
  // SalvarNFe; the index i joins key and box.
  const char* impostos[] = {"ImpSaidaIcms", "ImpSaidaICmsSt", "SaidaPis",    "SaidaCofins",
                            "SaidaIpi",     "ImpSaidaFcpSt",  "ImpSaidaFcp", "ImpSaidaFcpStRet"};
  for (size_t i = 0; i < cbImpostos.size(); ++i) cbImpostos[i]->setChecked(BoolLinha("NFe", impostos[i], false));
  // Comes after the profit regime was chosen: for a company outside the normal regime it clears
  // that choice again, whatever the row held.
  cbCRTChange();
  cbNFCe->setChecked(BoolLinha("NFCe", "ativado", false));
  cbNFCeClick();
  cbNatOp->clear();
  cbNatOp->addItems(ListaCodigoDescricao(
      fSessao, QStringLiteral("SELECT * FROM nat_op WHERE tipo= \"S\" ORDER BY descricao"), QStringLiteral("idNatOp"),
      QStringLiteral("descricao"), QStringLiteral("Sem Nat. Op."), false));
  EscolherCodigoDoCampo(cbNatOp, Linha("NFCe", "natOp", 0), 0);
  cbAjustarAguardar->setChecked(BoolLinha("NFe", "AjustarAguardarEmissao", true));
  seAguardar->setValue(IntLinha("NFe", "AguardarEmissao", 1000));
  seTimeOut->setValue(IntLinha("NFe", "TimeOut", 15000));
  seTentativas->setValue(IntLinha("NFe", "TentativaEmissao", 5));
  seIntervalo->setValue(IntLinha("NFe", "IntervaloEmissao", 1000));
  // The row holds a position, not the version: 0 is "3.10" and 1, the default, is "4.00".
  cbVersaoNFCe->setCurrentIndex(IntLinha("NFe", "VersaoNFe", 1));
  cbSSLType->setCurrentIndex(0);
  rgEmissorNFeClick();
}

void TfrmConfiguracoes::CarregarSAT() {
  IConfigSAT& s = *fSAT;
  // These two lists stand on the company tab but belong to the SAT settings, so they are loaded
  // here and saved by SalvarSAT. The keys passed to Ler must be those SalvarSAT passes to Gravar.
  cbRegTribIssqn->setCurrentIndex(s.Ler("RegTribIssqn").toInt());
  cbIndRateioIssqn->setCurrentIndex(s.Ler("IndRateioIssqn").toBool() ? 1 : 0);
  edtArqLog->setText(s.Ler("ArqLog").toString());
  edtNomeDLL->setText(s.Ler("NomeDLL").toString());
  edtCodigoAtivacao->setText(s.Ler("CodigoAtivacao").toString());
  seNumeroCaixa->setValue(s.Ler("NumeroCaixa").toInt());
  sePaginaCodigo->setValue(s.Ler("PaginaDeCodigo").toInt());
  edtVersaoEnt->setText(s.Ler("versaoDadosEnt").toString());
  cbSatAmbiente->setCurrentIndex(s.Ler("TpAmb").toInt());
  cbSatModelo->setCurrentIndex(s.Ler("Modelo").toInt());
  edtAssinatura->setText(s.Ler("Assinatura").toString());
  rgEquipamento->SetItemIndex(s.Ler("EquipamentoSAT").toInt());
  edtDiretorioXML->setText(s.Ler("DiretorioXML").toString());
  edtIntegradorInput->setText(s.Ler("IntegradorInput").toString());
  edtIntegradorOutput->setText(s.Ler("IntegradorOutput").toString());
  edtChaveValidador->setText(s.Ler("ChaveAcessoValidador").toString());
  rgRedeTipoInter->SetItemIndex(s.Ler("Rede.tipoInter").toInt());
  edtSSID->setText(s.Ler("Rede.SSID").toString());
  cbWifiSeg->setCurrentIndex(s.Ler("Rede.Criptografia").toInt());
  edtWifiSenha->setText(s.Ler("Rede.codigo").toString());
  edtPPPoEUsuario->setText(s.Ler("Rede.usuario").toString());
  edtPPPoESenha->setText(s.Ler("Rede.senha").toString());
  rgRedeTipoLan->SetItemIndex(s.Ler("Lan.Tipo").toInt());
  edtIP->setText(s.Ler("Lan.IP").toString());
  edtMask->setText(s.Ler("Lan.Mask").toString());
  edtGateway->setText(s.Ler("Lan.GW").toString());
  edtDNS1->setText(s.Ler("Lan.DNS1").toString());
  edtDNS2->setText(s.Ler("Lan.DNS2").toString());
  cbRedeProxy->setCurrentIndex(s.Ler("Proxy.Proxy").toInt());
  edtProxyIP->setText(s.Ler("Proxy.Ip").toString());
  seProxyPorta->setValue(s.Ler("Proxy.Porta").toInt());
  edtProxyUsuario->setText(s.Ler("Proxy.Usuario").toString());
  edtProxySenha->setText(s.Ler("Proxy.Senha").toString());
  cbImprimeUmaLinha->setChecked(s.Ler("Impressao.ImprimeEmUmaLinha").toBool());
  for (QWidget* c : std::initializer_list<QWidget*>{edtProxyIP, seProxyPorta, edtProxyUsuario, edtProxySenha})
    c->setEnabled(false);
  // SetItemIndex above sent no Click, so the boxes for WiFi, PPPoE and fixed address are shown or
  // hidden by calling the handlers.
  rgRedeTipoInterClick();
  rgRedeTipoLanClick();
  cbDeliveryVFPe->setChecked(BoolLinha("SAT", "DeliveryVFPe", false));
  // The button works only when the main frame exists and knows the form under the very name
  // btnCadastroMaquinetasClick uses to open it.
  const bool temMaquinetas = MDIGlobal && MDIGlobal->Registrado(QStringLiteral("TlstMaquinetaPOS"));
  btnCadastroMaquinetas->setEnabled(temMaquinetas);
}

void TfrmConfiguracoes::CarregarDispositivos() {
  TConfigIni* ini = TConfigIni::GetInstance();
  // Receipt printer.
  const TMiniImpressora& mini = ini->MiniImpressora();
  EscolherOuAcrescentar(cbPorta, mini.Porta());
  // The order is fixed: the model first, then cbFabricanteChange, which empties and refills the
  // printer list, and only then the stored printer. Choosing the printer earlier would lose it in
  // the refill.
  EscolherCodigoDoCampo(cbFabricante, mini.Fabricante(), 0);
  cbFabricanteChange();
  EscolherOuAcrescentar(cbImpressora, mini.Impressora());
  EscolherTexto(cbBaudRate, QString::number(mini.BaudRate()));
  edtMensagem->setText(mini.Mensagem());
  cbBaixaAutomatica->setChecked(ini->BaixaAutomatica());
  cbImpComprovante->setChecked(ini->ImpComprovante());
  // cbFabricanteChange has just enabled this box for the spooler models alone. With another model
  // a stored True is not shown, and the next save turns it off.
  cbPreVisualizar->setChecked(cbPreVisualizar->isEnabled() && ini->PreVisualizarCFeNFCe());

  // Recharge.
  edtLoginLoja->setText(Linha("Regarga", "LoginLoja", QString()).toString());
  edtNomePrimario->setText(Linha("Regarga", "NomePrimario", QString()).toString());
  edtSenhaPrimaria->setText(Linha("Regarga", "SenhaPrimaria", QString()).toString());
  edtVersaoRecarga->setText(Linha("Regarga", "VersaoRecarga", "3.95").toString());
  cbPlanoContasCaixa->clear();
  cbPlanoContasCaixa->addItems(ListaContasCaixa(fSessao, QStringLiteral("C")));
  EscolherCodigoDoCampo(cbPlanoContasCaixa, Linha("Regarga", "ContasCaixaRegarca", QVariant()), -1);
  cbContaCaixa->clear();
  cbContaCaixa->addItems(ListaCodigoDescricao(fSessao,
                                              QStringLiteral("SELECT idCaixa, descricao FROM caixas WHERE tipo = \"C\""),
                                              QStringLiteral("idCaixa"), QStringLiteral("descricao"), QString(), false));
  EscolherCodigoDoCampo(cbContaCaixa, Linha("Regarga", "CaixaRecarga", QVariant()), -1);

  // TEF.
  const TTEF& tef = ini->TEF();
  cbTef->setChecked(tef.AtivarTEF());
  rgTEF->SetItemIndex(tef.Tipo());
  edtCaminhoCupom->setText(tef.CaminhoCupom());
  seNumPDV->setValue(tef.PDV());
  // One stored code fills both edits, so switching between D-POS and SITEF starts from the same
  // value; the save takes the edit of the chosen kind.
  const QString loja = Linha("TEF", "CodigoLoja", "00000000").toString();
  edtCodigoLojaDPOS->setText(loja);
  edtCodigoLojaSitef->setText(loja);
  edtEnderecoIP->setText(tef.EnderecoIP());
  edtNumeroTerminal->setText(tef.NumeroTerminal());
  sePortaPinPad->setValue(tef.PortaPinPad());
  edtChaveRequisicao->setText(Linha("TEF", "ChaveRequisicao", QString()).toString());
  // Neither a box that keeps its state nor SetItemIndex sends a signal, so the TEF boxes are shown
  // or hidden by these calls.
  cbTefClick();
  rgTEFClick();

  // Scale.
  const TBalanca& bal = ini->Balanca();
  cbBalanca->setCurrentIndex(bal.Modelo());
  EscolherOuAcrescentar(cbBalPorta, bal.Porta());
  EscolherTexto(cbBalBaud, QString::number(bal.Baud()));
  EscolherTexto(cbBalData, QString::number(bal.Data()));
  cbBalParity->setCurrentIndex(bal.Parity());
  cbBalStop->setCurrentIndex(bal.Stop());
  cbBalHandShake->setCurrentIndex(bal.HandShake());

  // Fiscal printer.
  const TECF& ecf = ini->ECF();
  // A stored position beyond the list means no choice: with five ports, 4 selects "USB" and 7
  // gives -1. SalvarECF then asks the user before it goes on without a port.
  cbECFPorta->setCurrentIndex(ecf.Porta() < cbECFPorta->count() ? ecf.Porta() : -1);
  cbECF->setCurrentIndex(ecf.Impressora() < cbECF->count() ? ecf.Impressora() : -1);
  edtECFMensagem->setText(ecf.Mensagem());
  EscolherTexto(cbECFBaud, QString::number(ecf.Baud()));
  EscolherTexto(cbECFData, QString::number(ecf.Data()));
  EscolherCodigoDoCampo(cbECFParity, ecf.Parity(), 0);
  EscolherCodigoDoCampo(cbECFStop, ecf.Stop(), 0);
  EscolherCodigoDoCampo(cbECFHandShake, ecf.HandShake(), 2);
  cbSoftFlow->setChecked(ecf.SoftFlow());
  cbHardFlow->setChecked(ecf.HardFlow());
  try {
    // The two flags are asked of the connected printer itself. They have no stored row, so without
    // a printer the boxes stay unchecked.
    if (IECFConfiguracoes* vivo = ServicosConfiguracoes().ECF(); vivo && vivo->Conectada()) {
      cbMinasLegal->setChecked(vivo->GetMinasLegal());
      cbCupomMania->setChecked(vivo->GetCupomMania());
    }
  } catch (...) {
    // The printer's answer is optional here.
  }
}

// ---------------------------------------------------------------------------
// Saving

void TfrmConfiguracoes::BtnOkClick() {
  // When loading failed there is no open row to save, and the click has no effect.
  if (!fZQMestre || !fZQMestre->Active()) return;
  try {
    // 1-2. The company's registrations: a new shop is first asked for its
    // names, then for its CNPJ.
    // A company typed here has both its names (the table takes no empty one).
    if (fCadastroLivre) {
      for (const char* c : {"razaoSocial", "nomeFantasia"}) {
        if (TextoEmpresa(c).trimmed().isEmpty()) {
          Mensagem(QStringLiteral("Informe a razão social e o nome fantasia da empresa."), windowTitle(),
                   MB::OK | MB::ICONERROR);
          pgcConfig->setCurrentWidget(tsEmpresa);
          EdicaoDoCampo(c)->setFocus();
          return;
        }
      }
    }
    if (TextoEmpresa("cnpj").trimmed().isEmpty()) {
      Mensagem(QStringLiteral("Informe o CNPJ da empresa na aba Empresa."), windowTitle(), MB::OK | MB::ICONINFORMATION);
      pgcConfig->setCurrentWidget(tsEmpresa);
      EdicaoDoCampo("cnpj")->setFocus();
      return;
    }
    if (!UValidadores::ValidarCNPJ(TextoEmpresa("cnpj"))) {
      Mensagem(QStringLiteral("O CNPJ não foi validado."), windowTitle(), MB::OK | MB::ICONERROR);
      pgcConfig->setCurrentWidget(tsEmpresa);
      EdicaoDoCampo("cnpj")->setFocus();
      return;
    }
    // The IE is held to what the NF-e forms will ask of the emitter, with
    // no number let through unchecked.
    if (!UValidadores::ValidarInscricaoEstadual(EdicaoDoCampo("ie")->text(), TextoEmpresa("uf"))) {
      Mensagem(QStringLiteral("IE Inválido."), windowTitle(), MB::OK | MB::ICONERROR);
      pgcConfig->setCurrentWidget(tsEmpresa);
      EdicaoDoCampo("ie")->setFocus();
      return;
    }
    // The e-mail addresses of the company and of its accountant, when given.
    for (const char* c : {"email", "contadorEMail"}) {
      if (!UValidadores::ValidarEmail(TextoEmpresa(c).trimmed(), true)) {
        Mensagem(QStringLiteral("E-mail inválido."), windowTitle(), MB::OK | MB::ICONERROR);
        pgcConfig->setCurrentWidget(QLatin1String(c) == QLatin1String("email") ? tsEmpresa : tsContador);
        EdicaoDoCampo(c)->setFocus();
        return;
      }
    }
    // 3. What is being typed is already in its field; the focus leaves it.
    BtnOk->setFocus();
    // 4.
    if (TField* c = CampoEmpresa("codCidade"); !c || c->IsNull()) {
      Mensagem(QStringLiteral("Selecione a cidade da empresa"), windowTitle(), MB::OK | MB::ICONINFORMATION);
      pgcConfig->setCurrentIndex(0);
      btnCidade->setFocus();
    }
    // 5.
    GravarEmpresa("tpAtividade", CodigoEscolhido(cbTpAtividade));
    // 6. The server this station connects to (written to the file at once).
    TConfigIni* ini = TConfigIni::GetInstance();
    TConectorZeos& serv = ini->ConectorServidor();
    // These values belong to the station's settings file and not to the form's transaction, so
    // they do not wait for the commit in FormClose.
    serv.SetDatabase(edtDatabase->text());
    serv.SetHostName(edtHostName->text());
    serv.SetPassword(edtPassword->text());
    // A port that is empty or not a number becomes 3306, the usual MySQL port.
    serv.SetPort(TextoParaInteiroDef(edtPort->text(), 3306));
    serv.SetUser(edtUser->text());
    // 7. Values of this server only: kept out of the replication log.
    ExecutarSQL(fSessao, QStringLiteral("SET @exec_trigger = 0"), false);
    // The variable belongs to the connection and stays set until changed. It must go back to NULL
    // on the error path as well, or rows written afterwards on this session would also be left out
    // of the log.
    try {
      GravarLinha("MYSQL", "QTDESERV", seQtdeServ->value());
      GravarLinha("MYSQL", "IDSERV", seIdServ->value());
    } catch (...) {
      ExecutarSQL(fSessao, QStringLiteral("SET @exec_trigger = NULL"), false);
      throw;
    }
    ExecutarSQL(fSessao, QStringLiteral("SET @exec_trigger = NULL"), false);
    // 8-9.
    SalvarNFe();
    {
      // What the SAT is made from: changed, the SAT is made again once saved.
      auto estado = [this] {
        QStringList r;
        for (const char* p : {"EquipamentoSAT", "Modelo", "NomeDLL", "CodigoAtivacao", "NumeroCaixa", "TpAmb",
                              "PaginaDeCodigo", "versaoDadosEnt", "Assinatura", "ChaveAcessoValidador", "DiretorioXML",
                              "IntegradorInput", "IntegradorOutput", "ArqLog"})
          r << fSAT->Ler(QString::fromLatin1(p)).toString();
        return r;
      };
      const QStringList antes = estado();
      SalvarSAT();
      const QStringList depois = estado();
      // Without a SAT before and after there is nothing to start.
      const bool semSAT = antes.value(0).toInt() == 0 && depois.value(0).toInt() == 0;
      // An earlier change is kept. If a save stored new SAT values but was then refused further
      // on, the next attempt finds no difference, yet the SAT still has to be made again.
      fSATAlterado = fSATAlterado || (depois != antes && !semSAT);
    }
    SalvarDispositivos();
    // 10.
    if (!SalvarECF()) return;
    // 11.
    SalvarGeral();
    // 12.
    GravarEmpresa("cnpj", RemoverCaracteresEspeciais(TextoEmpresa("cnpj"), false));
    // The IE too, but an exempt company's "ISENTO" stays a word.
    if (const QString ie = TextoEmpresa("ie"); !ApenasNumeros(ie).isEmpty())
      GravarEmpresa("ie", ApenasNumeros(ie));
    // Phones and postal codes are kept as digits (what their columns and
    // the fiscal documents take), whatever mask they were typed with.
    for (const char* campo : {"tel", "cep", "contadorTel", "contadorFax", "contadorCep"})
      if (!TextoEmpresa(campo).isEmpty()) GravarEmpresa(campo, ApenasNumeros(TextoEmpresa(campo)));
    // Follows the clean-up above, so the program-wide copy receives the CNPJ, phones and postal
    // codes in the form that is stored.
    AtualizarEmpresaGlobal();
  } catch (const std::exception& e) {
    MostrarErro(e, windowTitle());
    return;
  }
  // 13. A refused post has been told to the user; any other error is shown.
  bool salvo = false;
  try {
    salvo = sttSalvar(*fZQMestre);
  } catch (const std::exception& e) {
    MostrarErro(e, windowTitle());
  }
  // Only a row that was really posted closes the form, and closing commits the session. After a
  // refusal the window stays open with everything typed.
  if (salvo) Fechar();
}

void TfrmConfiguracoes::SalvarNFe() {
  GravarLinha("NFe", "EmissorNFe", rgEmissorNFe->ItemIndex());
  GravarEmpresa("crt", CodigoEscolhido(cbCRT));
  GravarEmpresa("lucro", CodigoEscolhido(cbLucro));
  GravarEmpresa("ambiente", CodigoEscolhido(cbAmbiente));
  // Same order as in CarregarNFe and as the boxes in MontarNFe; a difference would save one tax
  // under the key of another.
  const char* impostos[] = {"ImpSaidaIcms", "ImpSaidaICmsSt", "SaidaPis",    "SaidaCofins",
                            "SaidaIpi",     "ImpSaidaFcpSt",  "ImpSaidaFcp", "ImpSaidaFcpStRet"};
  for (size_t i = 0; i < cbImpostos.size(); ++i) GravarLinha("NFe", impostos[i], cbImpostos[i]->isChecked());
  GravarLinha("InfoGeral", "PrasoCancelamento", edtPrazoCancelamento->text());
  GravarLinha("InfoGeral", "FormatoSubPastas", edtFormatoPasta->text());
  GravarLinha("NFCe", "ativado", cbNFCe->isChecked());
  // The first item and no choice at all are both stored as 0, which is also the value loading
  // assumes when the row is missing.
  if (cbNatOp->currentIndex() <= 0)
    GravarLinha("NFCe", "natOp", 0);
  else
    GravarLinha("NFCe", "natOp", CodigoEscolhido(cbNatOp));
  GravarLinha("NFe", "AjustarAguardarEmissao", cbAjustarAguardar->isChecked());
  GravarLinha("NFe", "AguardarEmissao", seAguardar->value());
  GravarLinha("NFe", "TimeOut", seTimeOut->value());
  GravarLinha("NFe", "TentativaEmissao", seTentativas->value());
  GravarLinha("NFe", "IntervaloEmissao", seIntervalo->value());
  GravarLinha("NFe", "VersaoNFe", cbVersaoNFCe->currentIndex());
  // Stores the data attached to the item, 5, and not its position in the list, which is 0.
  GravarLinha("NFe", "SSLType", cbSSLType->currentData().toInt());
}

void TfrmConfiguracoes::SalvarSAT() {
  IConfigSAT& s = *fSAT;
  // The SAT knows two regimes where the company has three: "[3] Regime Normal", at position 2, is
  // stored as 1, and the two Simples Nacional entries as 0. Without a chosen CRT the stored regime
  // is left as it was.
  if (cbCRT->currentIndex() >= 0) s.Gravar("RegTrib", cbCRT->currentIndex() == 2 ? 1 : 0);
  s.Gravar("RegTribIssqn", cbRegTribIssqn->currentIndex());
  // Stored as a Boolean, true for the item with code "S"; CarregarSAT turns it back into position
  // 1 or 0.
  s.Gravar("IndRateioIssqn", CodigoEscolhido(cbIndRateioIssqn) == QLatin1String("S"));
  s.Gravar("EquipamentoSAT", rgEquipamento->ItemIndex());
  s.Gravar("Modelo", cbSatModelo->currentIndex());
  s.Gravar("DiretorioXML", edtDiretorioXML->text());
  s.Gravar("IntegradorInput", edtIntegradorInput->text());
  s.Gravar("IntegradorOutput", edtIntegradorOutput->text());
  s.Gravar("ArqLog", edtArqLog->text());
  s.Gravar("NomeDLL", edtNomeDLL->text());
  s.Gravar("CodigoAtivacao", edtCodigoAtivacao->text());
  s.Gravar("NumeroCaixa", seNumeroCaixa->value());
  s.Gravar("TpAmb", cbSatAmbiente->currentIndex());
  s.Gravar("PaginaDeCodigo", sePaginaCodigo->value());
  s.Gravar("versaoDadosEnt", edtVersaoEnt->text());
  s.Gravar("Assinatura", edtAssinatura->text());
  s.Gravar("ChaveAcessoValidador", edtChaveValidador->text());
  s.Gravar("Rede.tipoInter", rgRedeTipoInter->ItemIndex());
  s.Gravar("Lan.Tipo", rgRedeTipoLan->ItemIndex());
  s.Gravar("Rede.SSID", edtSSID->text());
  s.Gravar("Rede.Criptografia", cbWifiSeg->currentIndex());
  s.Gravar("Rede.codigo", edtWifiSenha->text());
  s.Gravar("Lan.IP", edtIP->text());
  s.Gravar("Lan.Mask", edtMask->text());
  s.Gravar("Lan.GW", edtGateway->text());
  s.Gravar("Lan.DNS1", edtDNS1->text());
  s.Gravar("Lan.DNS2", edtDNS2->text());
  s.Gravar("Rede.usuario", edtPPPoEUsuario->text());
  s.Gravar("Rede.senha", edtPPPoESenha->text());
  s.Gravar("Proxy.Proxy", cbRedeProxy->currentIndex());
  s.Gravar("Proxy.Ip", edtProxyIP->text());
  s.Gravar("Proxy.Porta", seProxyPorta->value());
  s.Gravar("Proxy.Usuario", edtProxyUsuario->text());
  s.Gravar("Proxy.Senha", edtProxySenha->text());
  s.Gravar("Impressao.ImprimeEmUmaLinha", cbImprimeUmaLinha->isChecked());
  GravarLinha("SAT", "DeliveryVFPe", cbDeliveryVFPe->isChecked());
  // Belongs to the NFSe tab but is written here. The list must have been filled by then, which is
  // why FormShow calls tsNFSeShow even if the tab is never opened; an empty list would store 0.
  GravarEmpresa("tributacaoIss", CodigoInteiro(cbTributacaoIss, 0));
}

void TfrmConfiguracoes::SalvarDispositivos() {
  TConfigIni* ini = TConfigIni::GetInstance();
  // A reference into the shared TConfigIni object, so the setters change the settings the running
  // program uses, outside the form's transaction.
  TMiniImpressora& mini = ini->MiniImpressora();
  mini.SetPorta(cbPorta->currentText());
  // Falls back to 3, the code of "Nenhuma", when no model is chosen.
  mini.SetFabricante(CodigoInteiro(cbFabricante, 3));
  mini.SetImpressora(cbImpressora->currentText());
  mini.SetBaudRate(TStrHelper::ToInteger(cbBaudRate->currentText()));
  mini.SetMensagem(edtMensagem->text());
  ini->SetBaixaAutomatica(cbBaixaAutomatica->isChecked());
  ini->SetImpComprovante(cbImpComprovante->isChecked());
  ini->SetPreVisualizarCFeNFCe(cbPreVisualizar->isChecked());

  GravarLinha("Regarga", "LoginLoja", edtLoginLoja->text());
  GravarLinha("Regarga", "NomePrimario", edtNomePrimario->text());
  GravarLinha("Regarga", "SenhaPrimaria", edtSenhaPrimaria->text());
  GravarLinha("Regarga", "VersaoRecarga", edtVersaoRecarga->text());
  GravarLinha("Regarga", "ContasCaixaRegarca", CodigoEscolhido(cbPlanoContasCaixa));
  GravarLinha("Regarga", "CaixaRecarga", CodigoEscolhido(cbContaCaixa));

  TTEF& tef = ini->TEF();
  tef.SetAtivarTEF(cbTef->isChecked());
  tef.SetTipo(rgTEF->ItemIndex());
  tef.SetCaminhoCupom(edtCaminhoCupom->text());
  tef.SetPDV(seNumPDV->value());
  tef.SetEnderecoIP(edtEnderecoIP->text());
  tef.SetNumeroTerminal(edtNumeroTerminal->text());
  tef.SetPortaPinPad(sePortaPinPad->value());
  // Only the edit of the chosen kind is stored, since both stand for one row. With no kind chosen
  // the row keeps its code.
  if (rgTEF->ItemIndex() == 0)
    GravarLinha("TEF", "CodigoLoja", edtCodigoLojaDPOS->text());
  else if (rgTEF->ItemIndex() == 1)
    GravarLinha("TEF", "CodigoLoja", edtCodigoLojaSitef->text());
  GravarLinha("TEF", "ChaveRequisicao", edtChaveRequisicao->text());

  TBalanca& bal = ini->Balanca();
  bal.SetModelo(cbBalanca->currentIndex());
  bal.SetPorta(cbBalPorta->currentText());
  bal.SetBaud(TStrHelper::ToInteger(cbBalBaud->currentText()));
  bal.SetData(TStrHelper::ToInteger(cbBalData->currentText()));
  bal.SetParity(cbBalParity->currentIndex());
  bal.SetStop(cbBalStop->currentIndex());
  bal.SetHandShake(cbBalHandShake->currentIndex());
}

// Returns false when the user answers no to going on without a port or a printer. BtnOkClick then
// stops with the window open on the tab and list concerned, and a later click on save goes through
// all the steps again.
bool TfrmConfiguracoes::SalvarECF() {
  const QString titulo = QStringLiteral("Configuração de Cupons Fiscais");
  if (cbECFPorta->currentIndex() < 0 &&
      Mensagem(QStringLiteral("A porta não foi informada.\rDeseja continuar?"), titulo, MB::YESNO | MB::ICONQUESTION) ==
          IDNO) {
    pgcConfig->setCurrentWidget(tsECF);
    cbECFPorta->setFocus();
    return false;
  }
  if (cbECF->currentText().isEmpty() &&
      Mensagem(QStringLiteral("A impressora não foi selecionada.\rDeseja continuar?"), titulo,
               MB::YESNO | MB::ICONQUESTION) == IDNO) {
    pgcConfig->setCurrentWidget(tsECF);
    cbECF->setFocus();
    return false;
  }
  TECF& ecf = TConfigIni::GetInstance()->ECF();
  // Has to be compared before the setters below overwrite the old values. Other fields, such as
  // the speed or the message, do not bring up the request to restart.
  if (cbECFPorta->currentIndex() != ecf.Porta() || cbECF->currentIndex() != ecf.Impressora())
    Mensagem(QStringLiteral("Por favor reinicie o programa para que as alterações entrem em vigor."), QString(),
             MB::OK | MB::ICONINFORMATION);
  ecf.SetPorta(cbECFPorta->currentIndex());
  ecf.SetImpressora(cbECF->currentIndex());
  ecf.SetMensagem(edtECFMensagem->text());
  // With nothing chosen, speed and data bits fall back to 9600 and 8.
  ecf.SetBaud(TextoParaInteiroDef(cbECFBaud->currentText(), 9600));
  ecf.SetData(TextoParaInteiroDef(cbECFData->currentText(), 8));
  ecf.SetParity(CodigoInteiro(cbECFParity, 2));
  ecf.SetStop(CodigoInteiro(cbECFStop, 0));
  ecf.SetHandShake(CodigoInteiro(cbECFHandShake, 2));
  ecf.SetSoftFlow(cbSoftFlow->isChecked());
  ecf.SetHardFlow(cbHardFlow->isChecked());
  try {
    if (IECFConfiguracoes* vivo = ServicosConfiguracoes().ECF()) {
      vivo->SetMinasLegal(cbMinasLegal->isChecked());
      vivo->SetCupomMania(cbCupomMania->isChecked());
    }
  } catch (...) {
    // A printer that does not take the flags keeps its own.
  }
  return true;
}

void TfrmConfiguracoes::SalvarGeral() {
  GravarLinha("InfoGeral", "RecalcPrecoVenda", cbRecalcPrecoVenda->isChecked());
  GravarLinha("InfoGeral", "BloquearEstoqueNegativo", cbBloquearEstoqueNegativo->isChecked());
  // The typed text is turned into a currency value first and only then into its SQL form, so the
  // stored row does not depend on how the number was written in the edit.
  GravarLinha(LimiteQuantidade::kGrupoBalcao, LimiteQuantidade::kChaveBalcao,
              TCurrencyHelper::ToSQL(TStrHelper::ToCurrencyDef(edtQuantidadeMaximaBalcao->text())));
  GravarLinha("InfoGeral", "ObrigadoSPEDA", cbObrigadoSPED->isChecked());
  TConfigIni::GetInstance()->SetBackupAutomatico(cbBackupAutomatico->isChecked());
  // Written as "S" or "N", because FormShow compares these two rows with "S"; a stored "True"
  // would read as off.
  GravarLinha("Estoque", "CALCULAR_PRODUCAO_PROPRIA", cbEstoqueProducao->isChecked() ? "S" : "N");
  GravarLinha("Estoque", "MODULO_PRODUCAO", cbModuloProducao->isChecked() ? "S" : "N");
  GravarLinha("infoGeral", "IBPTaxURL", edtIBPTaxURL->text().trimmed());
  GravarLinha("InfoGeral", "url", edtURLServico->text().trimmed());
}

// Copies the row into the global Empresa, from which the running program takes the company's data,
// so a change counts without a restart. A column added to the form also needs its line here if the
// program is to see its new value.
void TfrmConfiguracoes::AtualizarEmpresaGlobal() {
  auto s = [this](const char* c) { return TextoEmpresa(QLatin1String(c)); };
  // An empty or non-numeric text gives 0.
  auto n = [this](const char* c) { return TextoEmpresa(QLatin1String(c)).toInt(); };
  TEmpresa& e = Empresa;
  e.RazaoSocial = s("razaoSocial");
  e.NomeFantasia = s("nomeFantasia");
  e.CNPJ = s("cnpj");
  e.CPF = s("cpf");
  e.IE = s("ie");
  e.IM = s("im");
  e.CNAE = s("cnae");
  e.Suframa = s("suframa");
  e.Perfil = s("perfil");
  e.TpAtividade = s("tpAtividade");
  e.DiaPagamentoICMS = n("diaPagamentoICMS");
  e.CodigoReceita = s("codigoReceita");
  e.CRT = n("crt");
  e.Lucro = s("lucro");
  e.CodCidade = s("codCidade");
  e.UF = s("uf");
  e.Cidade = s("cidade");
  e.Bairro = s("bairro");
  e.Logradouro = s("logradouro");
  e.Numero = s("numero");
  e.Complemento = s("complemento");
  e.CEP = s("cep");
  e.Tel = s("tel");
  e.Email = s("email");
  e.HomePage = s("homePage");
  e.Ambiente = n("ambiente");
  e.Aguardando = s("aguardando");
  e.Enviar = s("enviar");
  e.Enviadas = s("enviadas");
  e.Retorno = s("retorno");
  e.Recusadas = s("recusadas");
  e.TributacaoIss = n("tributacaoIss");
  e.PastaISS = s("pastaISS");
  e.CnaeSecundarios = s("cnaeSecundarios");
  e.Contador.Nome = s("contadorNome");
  e.Contador.CPF = s("contadorCpf");
  e.Contador.CRC = s("contadorCrc");
  e.Contador.CNPJ = s("contadorCnpj");
  e.Contador.CodCidade = s("contadorCodCidade");
  e.Contador.UF = s("contadoruf");
  e.Contador.Cidade = s("contadorcidade");
  e.Contador.Bairro = s("contadorBairro");
  e.Contador.Logradouro = s("contadorLogradouro");
  e.Contador.Numero = s("contadorNumero");
  e.Contador.Complemento = s("contadorComplemento");
  e.Contador.CEP = s("contadorCep");
  e.Contador.Tel = s("contadorTel");
  e.Contador.Fax = s("contadorFax");
  e.Contador.EMail = s("contadorEMail");
  e.IdToken = s("idToken");
  e.CSC = s("csc");
}

// ---------------------------------------------------------------------------
// Closing

void TfrmConfiguracoes::BtnCancelClick() { Fechar(); }

// FormClose runs here, before the window closes, and again from closeEvent if that is reached;
// fFechado makes the second run do nothing. Inside the main frame it is the surrounding sub-window
// that has to be closed, since closing just the widget would leave its empty frame behind.
void TfrmConfiguracoes::Fechar() {
  FormClose();
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
    janela->close();
  else
    close();
}

void TfrmConfiguracoes::closeEvent(QCloseEvent* e) {
  // Covers a window closed by its own close button, which does not go through Fechar.
  FormClose();
  QWidget::closeEvent(e);
}

void TfrmConfiguracoes::FormClose() {
  // The work is done once per form, and the flag is set before anything that can fail, so a
  // repeated close does not run it again after an error.
  if (fFechado) return;
  fFechado = true;
  bool gravado = false;
  try {
    // After a successful save the row is in browse state and nothing is cancelled. In the other
    // cases the edits still pending in the company row are dropped before the commit.
    if (fZQMestre && (fZQMestre->State() == TDataSetState::dsEdit || fZQMestre->State() == TDataSetState::dsInsert))
      fZQMestre->Cancel();
    // Everything this form wrote, and only that, becomes permanent.
    if (fSessao.isOpen()) {
      QSqlQuery q(fSessao);
      if (!q.exec(QStringLiteral("COMMIT"))) throw Exception(q.lastError().text());
      // Set only once the COMMIT has gone through. The steps below depend on it, because they make
      // other parts of the program read what was saved, and other connections see only committed
      // rows.
      gravado = true;
    }
  } catch (const std::exception& e) {
    MostrarErro(e, windowTitle());
  }
  // The keys this server hands out follow its settings as saved (its own
  // statement, after the save: it ends a transaction of its own).
  if (gravado) {
    try {
      AlinharSequenciaDoServidor(fSessao);
    } catch (const std::exception& e) {
      // A failure here is only logged: the settings are already permanent, and the user has
      // nothing to correct on the form.
      GravarLogErro(QStringLiteral("TfrmConfiguracoes.FormClose: ") + MensagemDe(e));
    }
  }
  if (gravado && ServicosConfiguracoes().EmpresaAlterada) {
    try {
      ServicosConfiguracoes().EmpresaAlterada();
    } catch (const std::exception& e) {
      MostrarErro(e, windowTitle());
    }
  }
  if (gravado && fSATAlterado && ServicosConfiguracoes().SATAlterado) {
    try {
      ServicosConfiguracoes().SATAlterado();
    } catch (const std::exception& e) {
      MostrarErro(e, windowTitle());
    }
  }
  if (MDIGlobal && qobject_cast<QMdiSubWindow*>(parentWidget())) MDIGlobal->ApagaForm(this);
}

// ---------------------------------------------------------------------------
// Handlers of the company, accountant and general tabs

bool TfrmConfiguracoes::Lookup(const QString& caption, const QStringList& sql, QVariantMap& linha) {
  // Returns false when the user chose nothing; callers then return without touching the company
  // row.
  return ServicosConfiguracoes().ListaAuxiliar(this, fSessao, caption, sql, linha);
}

void TfrmConfiguracoes::btnCidadeClick() {
  QVariantMap l;
  if (!Lookup(QStringLiteral("Lista auxiliar de Cidades"), SQLCidades(), l)) return;
  // All three columns come from the same chosen row. The code also decides the items of the
  // taxation list, which is rebuilt when the NFSe tab is next shown.
  GravarEmpresa("codCidade", ValorDaLinha(l, "Cod. Cidade").toString());
  GravarEmpresa("uf", ValorDaLinha(l, "uf").toString());
  GravarEmpresa("cidade", ValorDaLinha(l, "cidade").toString());
}

void TfrmConfiguracoes::BitBtn2Click() {
  QVariantMap l;
  if (!Lookup(QStringLiteral("Lista auxiliar de Cidades"), SQLCidades(), l)) return;
  // The same choice as for the company, but into the accountant's columns; the form has no edit
  // for contadorCodCidade, so this is where it is set.
  GravarEmpresa("contadorCodCidade", ValorDaLinha(l, "Cod. Cidade").toString());
  GravarEmpresa("contadoruf", ValorDaLinha(l, "uf").toString());
  GravarEmpresa("contadorcidade", ValorDaLinha(l, "cidade").toString());
}

void TfrmConfiguracoes::cbCRTChange() {
  // Position 2 is "[3] Regime Normal", the one regime with a choice between real and presumed
  // profit. For the others the list is cleared and disabled, so the save writes an empty code
  // instead of a leftover one.
  const bool normal = cbCRT->currentIndex() == 2;
  if (!normal) cbLucro->setCurrentIndex(-1);
  cbLucro->setEnabled(normal);
}

// The production module depends on the calculation of own production: switching that off unchecks
// the module as well as hiding it, so a box the user cannot see is not saved as checked.
void TfrmConfiguracoes::cbEstoqueProducaoClick() {
  const bool v = cbEstoqueProducao->isChecked();
  if (!v) cbModuloProducao->setChecked(false);
  cbModuloProducao->setVisible(v);
}

// ---------------------------------------------------------------------------
// Handlers of the fiscal-document tabs

void TfrmConfiguracoes::rgEmissorNFeClick() {
  // Position 0 is the program's own emitter, 1 UniNFe and 2 the Monitor. The own emitter opens the
  // CSC, the token and the waiting times, and locks the two exchange folders. UniNFe opens both of
  // those folders, the refused folder, the folder format and the import. The Monitor opens only
  // the two exchange folders and gives the first the caption "XML Temporário".
  const int i = rgEmissorNFe->ItemIndex();
  const bool proprio = i == 0, uni = i == 1;
  for (const char* c : {"aguardando", "enviar"}) EdicaoDoCampo(c)->setReadOnly(proprio);
  btnAgardando->setEnabled(!proprio);
  btnEnviar->setEnabled(!proprio);
  EdicaoDoCampo("recusadas")->setReadOnly(!uni);
  btnRecusadas->setEnabled(uni);
  edtFormatoPasta->setEnabled(uni);
  btnImportarConfigUniNfe->setEnabled(uni);
  EdicaoDoCampo("idToken")->setReadOnly(!proprio);
  EdicaoDoCampo("csc")->setReadOnly(!proprio);
  lblAguardando->setText(i == 2 ? QStringLiteral("XML Temporário") : QStringLiteral("Aguardando"));
  cbAjustarAguardar->setEnabled(proprio);
  for (QSpinBox* s : {seAguardar, seTimeOut, seTentativas, seIntervalo}) s->setEnabled(proprio);
  cbSSLType->setEnabled(proprio);
}

void TfrmConfiguracoes::cbNFCeClick() { gbNFCe->setEnabled(cbNFCe->isChecked()); }

void TfrmConfiguracoes::BitBtn9Click() {
  QVariantMap l;
  if (Lookup(QStringLiteral("Lista auxiliar de CNAEs"), SQLCnaes("ID"), l))
    GravarEmpresa("cnae", ValorDaLinha(l, "ID").toString());
}

bool TfrmConfiguracoes::EscolherPasta(const QString& prompt, QString& pasta) {
  return ServicosConfiguracoes().SelecionarPasta(this, prompt, pasta);
}

// The dialog starts at the stored folder. GravarEmpresa then updates both the row and the visible
// edit, with the closing separator added.
void TfrmConfiguracoes::PastaParaCampo(const QString& campo, const QString& prompt) {
  QString pasta = TextoEmpresa(campo);
  if (EscolherPasta(prompt, pasta)) GravarEmpresa(campo, ComSeparador(pasta));
}

// For edits that are not company columns: only the text changes, and the value is stored when the
// form is saved.
void TfrmConfiguracoes::PastaParaEdicao(QLineEdit* edicao, const QString& prompt) {
  QString pasta = edicao->text();
  if (EscolherPasta(prompt, pasta)) edicao->setText(ComSeparador(pasta));
}

void TfrmConfiguracoes::btnImportarConfigUniNfeClick() {
  TDialogoArquivoDM1 local(false, QString());
  // The data module's dialog is used when there is one, and the local one otherwise. Since that
  // dialog is shared with other screens, its filter, extension and title are kept and put back
  // before anything else happens, whether or not a file was chosen.
  TDialogoArquivoDM1& d = DM1 ? DM1->OpenDialog : local;
  const QString filtroAnterior = d.Filter, extAnterior = d.DefaultExt, tituloAnterior = d.Title;
  d.Title = QStringLiteral("Arquivo de configuração do UNI NFe");
  d.DefaultExt = QStringLiteral("UniNfeConfig.xml");
  d.Filter = QStringLiteral("UniNfeConfig|UniNfeConfig.xml");
  const bool escolhido = d.Execute();
  const QString arquivo = d.FileName;
  d.Filter = filtroAnterior;
  d.DefaultExt = extAnterior;
  d.Title = tituloAnterior;
  if (!escolhido) return;
  // Ownership is judged by the path: somewhere in it, folder or file name, the CNPJ must appear
  // exactly as it stands in the edit.
  if (!arquivo.contains(EdicaoDoCampo("cnpj")->text())) {
    Mensagem(QStringLiteral("O arquivo selecionado não pertence a esta empresa."), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  try {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
      throw Exception(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral("."));
    QXmlStreamReader xml(&f);
    QHash<QString, QString> valores;
    int nivel = 0;
    // Collects the texts of the elements directly below the root, with nivel as the present depth:
    // the root is 1, its children 2. An element that occurs twice keeps its last text.
    while (!xml.atEnd()) {
      const auto t = xml.readNext();
      if (t == QXmlStreamReader::StartElement) {
        ++nivel;
        if (nivel == 2) {
          const QString nome = xml.name().toString();
          valores.insert(nome, xml.readElementText(QXmlStreamReader::IncludeChildElements));
          // readElementText reads on to the element's own end tag, so the loop never meets that
          // tag and the depth must be lowered here. Without this the next sibling would count as
          // depth 3 and be skipped.
          --nivel;
        }
      } else if (t == QXmlStreamReader::EndElement) {
        --nivel;
      }
    }
    // The loop also ends on a syntax error, so this check tells a complete file from a broken one
    // before any value is used.
    if (xml.hasError())
      throw Exception(QStringLiteral("O arquivo de configuração do UniNFe não é um XML válido: ") + xml.errorString());
    // A missing element stops the import with a message naming it; an element that is there but
    // empty is accepted.
    auto elemento = [&valores](const char* nome) {
      const auto it = valores.constFind(QLatin1String(nome));
      if (it == valores.constEnd())
        throw Exception(QStringLiteral("O elemento %1 não foi encontrado no arquivo de configuração do UniNFe.")
                            .arg(QLatin1String(nome)));
      return it.value();
    };
    // Joins with the separator the base path already uses and closes with one: "C:\Uni\Enviado"
    // and "Autorizados" give "C:\Uni\Enviado\Autorizados\". With an empty resto only the closing
    // separator is added.
    auto pasta = [](const QString& base, const QString& resto) {
      const QString s = Separador(base);
      return base + s + (resto.isEmpty() ? QString() : resto + s);
    };
    GravarEmpresa("aguardando", pasta(elemento("PastaXmlEnviado"), QStringLiteral("EmProcessamento")));
    GravarEmpresa("arquivadas", pasta(elemento("PastaXmlEnviado"), QStringLiteral("Autorizados")));
    GravarEmpresa("enviar", pasta(elemento("PastaXmlEnvio"), QString()));
    GravarEmpresa("enviadas", pasta(elemento("PastaXmlEnviado"), QStringLiteral("Autorizados")));
    GravarEmpresa("retorno", pasta(elemento("PastaXmlRetorno"), QString()));
    GravarEmpresa("recusadas", pasta(elemento("PastaXmlErro"), QString()));
    QString formato = elemento("diretorioSalvarComo");
    // Each letter stands for a whole part of the date: "AMD" becomes "yyyyMD", then "yyyymmD",
    // then "yyyymmdd". The order is harmless, as no replacement brings in a letter that a later
    // step looks for. The result is only shown, and is stored with the save.
    formato.replace(QStringLiteral("A"), QStringLiteral("yyyy"), Qt::CaseInsensitive);
    formato.replace(QStringLiteral("M"), QStringLiteral("mm"), Qt::CaseInsensitive);
    formato.replace(QStringLiteral("D"), QStringLiteral("dd"), Qt::CaseInsensitive);
    edtFormatoPasta->setText(formato.toLower());
  } catch (const std::exception& e) {
    MostrarErro(e, windowTitle());
  }
}

// Makes the taxation list for the company's city and reloads the secondary CNAEs. It runs at the
// end of FormShow and whenever the tab is selected; without an open company row there is nothing
// to go by.
void TfrmConfiguracoes::tsNFSeShow() {
  if (!fZQMestre || !fZQMestre->Active()) return;
  bool ok = false;
  const int cidade = TextoEmpresa("codCidade").trimmed().toInt(&ok);
  // A city code that is missing or not a number counts as 0 and gets the general list.
  const int codigo = ok ? cidade : 0;
  const QStringList basicos{"[1] Normal", "[2] Estimativa", "[3] Isenta", QStringLiteral("[4] Não-Incidência"),
                            "[5] Imune"};
  QStringList itens;
  // The same number can mean different things from city to city: 6 is "MEI" in the first group,
  // "ISS Devido a Outro Município" in the second and "Não Tributável" in another. Only the number
  // is stored, so after a change of city the choice should be looked at again.
  switch (codigo) {
    case 1302603:
    case 1400605:
    case 2211001:
    case 2312908:
    case 2910800:
    case 2927408:
    case 3106200:
      itens = basicos + QStringList{"[6] MEI", "[7] Tributada Simples Nacional"};
      break;
    case 2303709:
      itens = basicos + QStringList{QStringLiteral("[6] ISS Devido a Outro Município"), "[7] Optantes do Simples Nacional"};
      break;
    case 2304400:
      itens = QStringList{"[1] Normal",
                          "[2] Estimativa (DDS - Fortaleza(CE))",
                          "[3] Isenta",
                          QStringLiteral("[4] Não-Incidência"),
                          "[5] Imune",
                          QStringLiteral("[6] ISS Devido a Outro Município (DDS - Fortaleza(CE))"),
                          "[7] Optantes do Simples Nacional",
                          QStringLiteral("[8] Exigibilidade Suspensa por Decisão Judicial"),
                          "[9] Exigibilidade Suspensa por Procedimento Administrativo"};
      break;
    case 2305506:
      itens = QStringList{"[1] Normal", "[2] Estimativa", "[3] Isento de ISSQN", QStringLiteral("[4] Não-Incidência"),
                          "[5] Imune", QStringLiteral("[6] Não Tributável")};
      break;
    default:
      itens = basicos;
      // A code starting with 24 gets a seventh item without a sixth: the list then runs from 1 to
      // 5 and on to 7. The items are found by their bracketed code, so the gap does no harm.
      if (QString::number(codigo).startsWith(QLatin1String("24"))) itens << "[7] Tributada Simples Nacional";
  }
  cbTributacaoIss->clear();
  cbTributacaoIss->addItems(itens);
  // Refilling dropped the choice, so it is taken again from the company row, where each choice by
  // the user was stored at once.
  EscolherCodigoDoCampo(cbTributacaoIss, TextoEmpresa("tributacaoIss"), 0);
  CarregarCnaes();
}

// Splits the column at its commas and cleans the parts: "4711301, ,4712100" gives two codes, and
// an empty column an empty list instead of one empty code.
QStringList TfrmConfiguracoes::ListaCnaes() const {
  QStringList l;
  DividirTexto(QLatin1Char(','), TextoEmpresa("cnaeSecundarios"), l);
  for (QString& c : l) c = c.trimmed();
  l.removeAll(QString());
  return l;
}

void TfrmConfiguracoes::CarregarCnaes() {
  grdCnaes->setRowCount(0);
  const QStringList codigos = ListaCnaes();
  // Without codes the query would end in "IN ()", which MySQL does not accept.
  if (codigos.isEmpty()) return;
  QStringList marcas;
  // One placeholder per code, so three codes give "?, ?, ?". The codes are then bound as values in
  // the same number and never become part of the SQL text.
  for (qsizetype i = 0; i < codigos.size(); ++i) marcas << QStringLiteral("?");
  QSqlQuery q(fSessao);
  q.prepare(QStringLiteral("SELECT idCnae, descricao FROM cnaes WHERE idCnae IN (") + marcas.join(", ") +
            QStringLiteral(") ORDER BY idCnae"));
  for (const QString& c : codigos) q.addBindValue(c);
  if (!q.exec()) throw Exception(q.lastError().text());
  // A code that the cnaes table does not know yields no row here but stays in the column, since
  // adding and removing work on the column's list and not on the grid.
  while (q.next()) {
    const int r = grdCnaes->rowCount();
    grdCnaes->insertRow(r);
    grdCnaes->setItem(r, 0, new QTableWidgetItem(q.value(0).toString()));
    grdCnaes->setItem(r, 1, new QTableWidgetItem(q.value(1).toString()));
  }
  // Selects the first row, so the remove button has something to act on.
  if (grdCnaes->rowCount() > 0) grdCnaes->setCurrentCell(0, 0);
}

void TfrmConfiguracoes::btnCnaesAddClick() {
  QVariantMap l;
  if (!Lookup(QStringLiteral("Lista auxiliar de CNAEs"), SQLCnaes("CNAE"), l)) return;
  const QString codigo = ValorDaLinha(l, "CNAE").toString().trimmed();
  if (codigo.isEmpty()) return;
  QStringList lista = ListaCnaes();
  // A code already in the list is not added again; the column is still written and the grid
  // reloaded, with the same content.
  if (!lista.contains(codigo)) lista << codigo;
  try {
    GravarEmpresa("cnaeSecundarios", JuntarTexto(QLatin1Char(','), lista));
    CarregarCnaes();
  } catch (const std::exception& e) {
    MostrarErro(e, windowTitle());
  }
}

void TfrmConfiguracoes::btnCnaesDeleteClick() {
  const int linha = grdCnaes->currentRow();
  // currentRow is -1 when the grid is empty or nothing is selected.
  if (linha < 0) return;
  if (Mensagem(QStringLiteral("Deseja remover o CNAE selecionado?"), QStringLiteral("CNAEs secundários"),
               MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  const QString codigo = grdCnaes->item(linha, 0)->text();
  QStringList lista = ListaCnaes();
  // Takes out every occurrence of the code, so a column that held it twice is cleaned in one go.
  lista.removeAll(codigo);
  try {
    GravarEmpresa("cnaeSecundarios", JuntarTexto(QLatin1Char(','), lista));
    CarregarCnaes();
  } catch (const std::exception& e) {
    MostrarErro(e, windowTitle());
  }
}

void TfrmConfiguracoes::btnArqLogClick() {
  try {
    // The dialog starts in the folder of the present log file: "/var/log/Sat.txt" gives
    // "/var/log". Only the folder is chosen, and the file name is set to Sat.txt whatever it was
    // before.
    QString pasta = QFileInfo(edtArqLog->text()).path();
    if (EscolherPasta(QStringLiteral("Selecionar pasta para gravação do arquivo de log."), pasta))
      edtArqLog->setText(ComSeparador(pasta) + QStringLiteral("Sat.txt"));
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TfrmConfiguracoes.BitBtn3Click: ") + MensagemDe(e), true);
  }
}

void TfrmConfiguracoes::btnNomeDLLClick() {
  try {
    TDialogoArquivoDM1 local(false, QString());
    TDialogoArquivoDM1& d = DM1 ? DM1->OpenDialog : local;
    const QString filtroAnterior = d.Filter, extAnterior = d.DefaultExt, tituloAnterior = d.Title;
    d.Title = QStringLiteral("DLL do SAT");
    d.DefaultExt = QStringLiteral("*.dll");
    d.Filter = QStringLiteral("DLL|*.dll");
    // As in the UniNFe import, the shared dialog gets its former settings back before the result
    // is used, so a cancelled choice leaves no trace in it either.
    const bool escolhido = d.Execute();
    d.Filter = filtroAnterior;
    d.DefaultExt = extAnterior;
    d.Title = tituloAnterior;
    if (escolhido) edtNomeDLL->setText(QDir::toNativeSeparators(d.FileName));
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TfrmConfiguracoes.BitBtn2Click: ") + MensagemDe(e), true);
  }
}

void TfrmConfiguracoes::btnCadastroMaquinetasClick() {
  if (MDIGlobal) MDIGlobal->CriaForm(QStringLiteral("TlstMaquinetaPOS"));
}

void TfrmConfiguracoes::rgRedeTipoInterClick() { gbWifi->setVisible(rgRedeTipoInter->ItemIndex() == 1); }

void TfrmConfiguracoes::rgRedeTipoLanClick() {
  // The fields of a hidden box keep their text, and SalvarSAT still writes them, so switching the
  // type back and forth loses nothing.
  gbPPPoE->setVisible(rgRedeTipoLan->ItemIndex() == 1);
  gbIPFixo->setVisible(rgRedeTipoLan->ItemIndex() == 2);
}

void TfrmConfiguracoes::cbRedeProxyChange() {
  // Both proxy modes, positions 1 and 2, open the four fields; "[0]" and an empty choice close
  // them.
  const bool usa = cbRedeProxy->currentIndex() > 0;
  for (QWidget* c : std::initializer_list<QWidget*>{edtProxyIP, seProxyPorta, edtProxyUsuario, edtProxySenha})
    c->setEnabled(usa);
}

// ---------------------------------------------------------------------------
// Handlers of the device tabs

void TfrmConfiguracoes::cbFabricanteChange() {
  // The bracketed code and not the position decides. Codes 2 and 6 print through a spooler and
  // need a printer name; the other models need a port, apart from 3, "Nenhuma", which needs
  // neither. The baud rate matters for 1 and 5 only.
  const int modelo = CodigoInteiro(cbFabricante, 3);
  const bool spooler = modelo == 2 || modelo == 6;
  cbPorta->setEnabled(modelo == 0 || modelo == 1 || modelo == 4 || modelo == 5 || modelo == 7 || modelo == 8);
  cbImpressora->setEnabled(spooler);
  // The names belong to the model, so the list is rebuilt and left without a choice.
  // CarregarDispositivos counts on this and chooses the stored printer afterwards.
  cbImpressora->clear();
  cbImpressora->addItems(ServicosConfiguracoes().ImpressorasDoModelo(modelo));
  cbImpressora->setCurrentIndex(-1);
  cbBaudRate->setEnabled(modelo == 1 || modelo == 5);
  cbPreVisualizar->setEnabled(spooler);
  // Preview exists for the spooler models only; unchecking it keeps a disabled box from being
  // saved as on.
  if (!spooler) cbPreVisualizar->setChecked(false);
}

void TfrmConfiguracoes::cbTefClick() {
  const bool ativo = cbTef->isChecked();
  rgTEF->setVisible(ativo);
  lblChaveRequisicao->setVisible(ativo);
  edtChaveRequisicao->setVisible(ativo);
  // Visible only when both conditions hold, TEF on and this kind chosen, so turning TEF off hides
  // both boxes without forgetting the kind.
  gbDPOS->setVisible(ativo && rgTEF->ItemIndex() == 0);
  gbSITEF->setVisible(ativo && rgTEF->ItemIndex() == 1);
}

void TfrmConfiguracoes::rgTEFClick() {
  // With TEF off both boxes are hidden and must stay so; cbTefClick shows the right one when it is
  // turned on.
  if (!cbTef->isChecked()) return;
  gbDPOS->setVisible(rgTEF->ItemIndex() == 0);
  gbSITEF->setVisible(rgTEF->ItemIndex() == 1);
}

void TfrmConfiguracoes::btnSelecionarCaminhoTefClick() {
  QString pasta = edtCaminhoCupom->text();
  if (!EscolherPasta(QStringLiteral("Selecionar pasta do Comprovante de Operação do TEF."), pasta)) return;
  // This path is kept without a closing separator, unlike the folders that go through
  // ComSeparador: "/tef/cupom/" is shown as "/tef/cupom". The size check in the loop keeps the
  // root "/" from becoming empty.
  pasta = QDir::toNativeSeparators(pasta);
  while (pasta.size() > 1 && pasta.endsWith(QDir::separator())) pasta.chop(1);
  edtCaminhoCupom->setText(pasta);
}
