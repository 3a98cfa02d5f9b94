/*
 * Builds and runs the entry form of a manifest over queries shared through the data module: the
 * header and notes edit zqManifesto, the vehicle page edits zqVeiculoTracao, and ten grids list
 * the detail rows. Most kinds of detail need the manifest saved before a row is added, and the
 * rest need a row of the detail above them. The row is then put in insert or edit and handed to a
 * record form. Activating the window reads the totals and the loading state back from the
 * database, and the final save relies on those cached results. Closing releases the shared queries
 * and drops whatever was not saved.
 */
#include "documents/forms/UfchManifesto.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "documents/forms/UManifestoComum.h"
#include "documents/forms/UfchDetalhesManifesto.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"
#include "shell/forms/UMDI.h"
#include "stock/forms/UTelasComum.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>

#include <cmath>

namespace {

// The suffix is shared by all the widgets of one detail, so "Vale" gives gbVale, grdVale,
// btnAddVale, btnEditarVale and btnDeletarVale. The title goes through fromUtf8, so its accents
// must be stored as UTF-8.
struct TInfoDetalhe {
  const char* nome;   // the buttons' suffix
  const char* titulo;
  const char* ficha;  // the record form's class
};
// Indexed directly by TDetalhe, so the rows must stay in the order of that enum and of the query
// array in the constructor. Two classes appear twice, for loading and unloading cities and for the
// two sorts of seal; AbrirFicha tells those apart by the detail, not by the class.
const TInfoDetalhe kInfoDetalhes[TfmdManifesto::kDetalhes] = {
    {"Carregamento", "Local de Carregamento", "TfchCidadeManifesto"},
    {"Percuso", "UF's de Percuso", "TfchPercuso"},
    {"Lacre", "Lacres", "TfchLacreManifesto"},
    {"Motorista", "Motoristas", "TfchMotorista"},
    {"Reboque", "Reboque", "TfchVeiculoReboque"},
    {"Vale", "Vale Pedágio", "TfchValePedagio"},
    {"Descarregamento", "Local de Descarregamento", "TfchCidadeManifesto"},
    {"NFe", "Notas Fiscais Eletrônicas", "TfchNFeManifesto"},
    {"UnidTransp", "Unidades de Transporte", "TfchUnidTransp"},
    {"LacreUnidTransp", "Lacres", "TfchLacreManifesto"}};

bool EmEdicaoManifesto(const TQuery* q) { return TelasMovimento::Editando(q); }

// Does nothing on a null or closed query or on a row already being edited, so it can be called
// before any field write without first checking the state.
void EditarManifesto(TQuery* q) {
  if (q && q->Active() && !EmEdicaoManifesto(q)) q->Edit();
}

// A null or closed query, an unknown field and an SQL NULL all come back as an empty string.
// Callers therefore need a single isEmpty test, but cannot tell NULL from empty text.
QString ValorManifesto(const TQuery* q, const char* campo) {
  if (!q || !q->Active()) return {};
  const TField* f = q->FindField(QString::fromLatin1(campo));
  return f && !f->IsNull() ? f->AsString() : QString();
}

// Rounds to four decimals, halves away from zero: 1234.56789 becomes 12345678.9, then 12345679,
// then 1234.5679. It trims the binary residue that summing doubles leaves behind.
double Arredondar4(double v) { return std::round(v * 10000.0) / 10000.0; }

}  // namespace

// The data module is only borrowed: it is dereferenced right here, so it must not be null, and it
// is used again up to FormClose, so it must outlive the form.
TfmdManifesto::TfmdManifesto(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("fmdManifesto"));
  setWindowTitle(QString::fromUtf8("Manifesto Eletrônico"));
  setProperty("GrupoAcesso", QString::fromUtf8("Manifesto Eletrônico"));
  FormBase::AplicarFonte(this);
  setWindowFlag(Qt::FramelessWindowHint);
  Campos = new FormBase::TLigacaoCampos(this);
  Campos->SetDataSource(consultas->dsManifesto);
  CamposVeiculo = new FormBase::TLigacaoCampos(this);
  CamposVeiculo->SetDataSource(consultas->dsVeiculoTracao);
  // Same order as TDetalhe and kInfoDetalhes; a query out of place would show its rows under
  // another detail's title and open the wrong record form.
  const TQuery* const queries[kDetalhes] = {consultas->zqCidadeCarregamento, consultas->zqPercuso, consultas->zqLacres,
                                            consultas->zqMotorista, consultas->zqVeiculoReboque, consultas->zqValesPed,
                                            consultas->zqCidadeDescarregamento, consultas->zqNFeMDF,
                                            consultas->zqUnidTransp, consultas->zqLacresUnidTransp};
  // Must run before CriarTela, which builds each grid's model over the Query stored here. The cast
  // only removes the const that the array's own element type added.
  for (int i = 0; i < kDetalhes; ++i) Detalhes[size_t(i)].Query = const_cast<TQuery*>(queries[i]);
  CriarTela();
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

// Drops the key handler while the form is still whole, because its callback calls FormKeyDown on
// this object.
TfmdManifesto::~TfmdManifesto() { fTeclas.reset(); }

// Finds an editor by the object name that CriarTela gave it, and returns null when there is none.
// Header and vehicle editors share this one set of names and the match is case sensitive, so a
// field name must be unique across both.
TDBEditEx* TfmdManifesto::Editor(const QString& campo) const { return findChild<TDBEditEx*>(QStringLiteral("dbe") + campo); }

void TfmdManifesto::CriarTela() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  // Creates an editor bound to a field and returns the editor, not the labelled box around it;
  // code that moves the box has to go through parentWidget(). The width is in average characters
  // plus 16 pixels, so 44 for the key means 44 characters and 16 pixels.
  const auto editor = [this](QWidget* pai, QGridLayout* g, int linha, int coluna, FormBase::TLigacaoCampos* campos,
                             const char* campo, const char* rotulo, bool travado, int largura = 12) {
    auto* e = new TDBEditEx(pai);
    e->setObjectName(QStringLiteral("dbe") + QLatin1String(campo));
    e->setMinimumWidth(largura * e->fontMetrics().averageCharWidth() + 16);
    campos->Ligar(e, QString::fromLatin1(campo));
    if (travado) TelasMovimento::TravarEditor(e);
    g->addWidget(TelasMovimento::Rotulado(pai, QString::fromUtf8(rotulo), e), linha, coluna);
    return e;
  };
  // Unlike the editors, these lists are not bound to a field. FormCreate and MostrarListasVeiculo
  // select the entry from the row, while ValidarCabecalho and BtnOkClick write it back, so a new
  // list needs code on both sides. Index -1 means that nothing is chosen, which the checks on
  // saving look for.
  const auto combo = [](QWidget* pai, QGridLayout* g, int linha, int coluna, const char* nome, const char* rotulo,
                        const QStringList& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    g->addWidget(TelasMovimento::Rotulado(pai, QString::fromUtf8(rotulo), c), linha, coluna);
    return c;
  };

  // Header.
  auto* cabecalho = new QWidget(this);
  cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
  auto* h = new QGridLayout(cabecalho);
  h->setContentsMargins(0, 0, 0, 0);
  editor(cabecalho, h, 0, 0, Campos, "idManifesto", "Registro Nº", true, 8);
  editor(cabecalho, h, 0, 1, Campos, "serie", "Série", true, 4);
  TDBEditEx* aidf = editor(cabecalho, h, 0, 2, Campos, "aidf", "AIDF", true, 10);
  btnAIDF = TelasMovimento::BotaoAoLado(aidf, "btnAIDF", QStringLiteral("Selecionar a AIDF"));
  editor(cabecalho, h, 0, 3, Campos, "numMDF", "Número MDF", true, 8);
  editor(cabecalho, h, 0, 4, Campos, "dtEmissao", "Dt. Emissão", false, 10);
  editor(cabecalho, h, 0, 5, Campos, "hrEmissao", "Hr. Emissão", false, 8);
  editor(cabecalho, h, 0, 6, Campos, "dtIniViagem", "Dt. In. Viagem", false, 10);
  editor(cabecalho, h, 0, 7, Campos, "hrIniViagem", "Hr. In. Viagem", false, 8);
  cbTpEmit = combo(cabecalho, h, 1, 0, "cbTpEmit", "Tipo de Emitente",
                   {QString::fromUtf8("Prestador de serviço de transporte"),
                    QString::fromUtf8("Não prestador de serviço de transporte")});
  // The helper has already put the box in a single cell; adding it again moves it to a span of two
  // columns. The key and the cancellation reason are widened in the same way.
  h->addWidget(cbTpEmit->parentWidget(), 1, 0, 1, 2);
  editor(cabecalho, h, 1, 2, Campos, "chaveMDFe", "Chave do MDFe", true, 44);
  h->addWidget(Editor(QStringLiteral("chaveMDFe"))->parentWidget(), 1, 2, 1, 3);
  editor(cabecalho, h, 1, 5, Campos, "motivoCancelamento", "Motiv. Cancelamento", true, 20);
  h->addWidget(Editor(QStringLiteral("motivoCancelamento"))->parentWidget(), 1, 5, 1, 2);
  cbSituacao = combo(cabecalho, h, 1, 7, "cbSituacao", "Situação", TelasManifesto::Situacoes());
  // For display only: the status is not written from this list. FormCreate still reads its index
  // to decide whether the manifest can be changed.
  cbSituacao->setEnabled(false);
  raiz->addWidget(cabecalho);

  // A grid of a detail with its three buttons.
  const auto grade = [this](QWidget* pai, TDetalhe d) {
    const TInfoDetalhe& info = kInfoDetalhes[d];
    auto* caixa = new QGroupBox(QString::fromUtf8(info.titulo), pai);
    caixa->setObjectName(QStringLiteral("gb") + QLatin1String(info.nome));
    auto* v = new QVBoxLayout(caixa);
    // A reference into the member array, so the grid and buttons created below stay reachable for
    // Adicionar, Editar, Apagar and SomenteLeitura.
    TGradeDetalhe& g = Detalhes[size_t(d)];
    g.Grade = new TDBGridEx(caixa);
    g.Grade->setObjectName(QStringLiteral("grd") + QLatin1String(info.nome));
    FormBase::LigarGrade(g.Grade, new TQueryModel(g.Query, this));
    v->addWidget(g.Grade, 1);
    auto* barra = new QHBoxLayout;
    barra->addStretch(1);
    const QString nome = QString::fromLatin1(info.nome);
    g.Add = FormBase::NovoBotao(caixa, QStringLiteral("btnAdd") + nome, QStringLiteral("Adicionar"), QStringLiteral("Adicionar"));
    g.Editar = FormBase::NovoBotao(caixa, QStringLiteral("btnEditar") + nome, QStringLiteral("Editar"), QStringLiteral("Editar"));
    g.Deletar = FormBase::NovoBotao(caixa, QStringLiteral("btnDeletar") + nome, QStringLiteral("Apagar"), QStringLiteral("Apagar"));
    for (QPushButton* b : {g.Add, g.Editar, g.Deletar}) barra->addWidget(b);
    v->addLayout(barra);
    // The detail is captured by value because these handlers run long after this helper has
    // returned.
    connect(g.Add, &QPushButton::clicked, this, [this, d] { FormBase::Protegido([this, d] { Adicionar(d); }); });
    connect(g.Editar, &QPushButton::clicked, this, [this, d] { FormBase::Protegido([this, d] { Editar(d); }); });
    connect(g.Deletar, &QPushButton::clicked, this, [this, d] { FormBase::Protegido([this, d] { Apagar(d); }); });
    // A double click takes the same path as the edit button. Disabling the button does not block
    // the grid's signal, which is why Editar tests the button itself.
    connect(g.Grade, &QAbstractItemView::doubleClicked, this, [this, d] { FormBase::Protegido([this, d] { Editar(d); }); });
    return caixa;
  };

  pcManifesto = new QTabWidget(this);
  pcManifesto->setObjectName(QStringLiteral("pcManifesto"));
  tsDados = new QWidget(pcManifesto);
  auto* dados = new QHBoxLayout(tsDados);
  for (TDetalhe d : {dCarregamento, dPercuso, dLacre}) dados->addWidget(grade(tsDados, d));
  pcManifesto->addTab(tsDados, QStringLiteral("Dados"));

  tsVeiculo = new QWidget(pcManifesto);
  auto* veiculo = new QVBoxLayout(tsVeiculo);
  pcVeiculo = new QTabWidget(tsVeiculo);
  pcVeiculo->setObjectName(QStringLiteral("pcVeiculo"));
  veiculo->addWidget(pcVeiculo);
  tsTracao = new QWidget(pcVeiculo);
  auto* tracao = new QGridLayout(tsTracao);
  auto* rntrc = editor(tsTracao, tracao, 0, 0, Campos, "RNTRC", "RNTRC", false, 10);
  // Lets only digits be typed. The pattern also matches empty text, so the field may be left
  // blank.
  rntrc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), rntrc));
  editor(tsTracao, tracao, 0, 1, Campos, "codAgPorto", "Código de Agendamento do Porto", false, 16);
  tracao->addWidget(grade(tsTracao, dMotorista), 1, 0, 1, 2);
  auto* gbVeiculo = new QGroupBox(QString::fromUtf8("Veículo de Tração"), tsTracao);
  gbVeiculo->setObjectName(QStringLiteral("gbVeiculoTracao"));
  auto* gv = new QGridLayout(gbVeiculo);
  TDBEditEx* placa = editor(gbVeiculo, gv, 0, 0, CamposVeiculo, "placaVeiculo", "Placa", false, 9);
  btnSelecionaVeiculo = TelasMovimento::BotaoAoLado(placa, "btnSelecionaVeiculo", QString::fromUtf8("Veículo já usado"));
  editor(gbVeiculo, gv, 0, 1, CamposVeiculo, "cInt", "Cód. Interno", false, 10);
  cbTpCar = combo(gbVeiculo, gv, 0, 2, "cbTpCar", "Tipo de Carroceria", TelasManifesto::Carrocerias());
  editor(gbVeiculo, gv, 0, 3, CamposVeiculo, "tara", "Tara (KG)", false, 8);
  editor(gbVeiculo, gv, 0, 4, CamposVeiculo, "RENAVAM", "RENAVAM", false, 11);
  cbUF = combo(gbVeiculo, gv, 1, 0, "cbUF", "UF", TelasManifesto::Estados());
  cbTpRod = combo(gbVeiculo, gv, 1, 1, "cbTpRod", "Tipo de Rodado", TelasManifesto::Rodados());
  editor(gbVeiculo, gv, 1, 2, CamposVeiculo, "capKG", "Capacidade (KG)", false, 8);
  editor(gbVeiculo, gv, 1, 3, CamposVeiculo, "capM3", "Capacidade (M3)", false, 8);
  tracao->addWidget(gbVeiculo, 2, 0, 1, 2);
  auto* gbDono = new QGroupBox(QString::fromUtf8("Proprietário"), tsTracao);
  gbDono->setObjectName(QStringLiteral("gbProprietario"));
  auto* gd = new QGridLayout(gbDono);
  // The tick has no column of its own: it is derived on opening from whether the vehicle row has
  // an owner.
  cbVeiculoTerceiros = new QCheckBox(QString::fromUtf8("O proprietário NÃO é o imitente do MDFe"), gbDono);
  cbVeiculoTerceiros->setObjectName(QStringLiteral("cbVeiculoTerceiros"));
  gd->addWidget(cbVeiculoTerceiros, 0, 0, 1, 3);
  TDBEditEx* dono = editor(gbDono, gd, 1, 0, CamposVeiculo, "razaoSocial", "Razão Social", true, 30);
  btnPessoa = TelasMovimento::BotaoAoLado(dono, "btnPessoa", QString::fromUtf8("Selecionar o proprietário"));
  editor(gbDono, gd, 1, 1, CamposVeiculo, "cpfCnpj", "CPF / CNPJ", true, 18);
  editor(gbDono, gd, 1, 2, CamposVeiculo, "rgIe", "RG / IE", true, 14);
  editor(gbDono, gd, 2, 0, CamposVeiculo, "rntc", "RNTRC", true, 10);
  editor(gbDono, gd, 2, 1, CamposVeiculo, "ufPes", "UF", true, 3);
  cbTipoProp = combo(gbDono, gd, 2, 2, "cbTipoProp", "Tipo de Proprietário", TelasManifesto::Proprietarios());
  tracao->addWidget(gbDono, 3, 0, 1, 2);
  pcVeiculo->addTab(tsTracao, QString::fromUtf8("Veículo de Tração"));
  tsReboque = new QWidget(pcVeiculo);
  (new QVBoxLayout(tsReboque))->addWidget(grade(tsReboque, dReboque));
  pcVeiculo->addTab(tsReboque, QStringLiteral("Reboque"));
  tsVale = new QWidget(pcVeiculo);
  (new QVBoxLayout(tsVale))->addWidget(grade(tsVale, dVale));
  pcVeiculo->addTab(tsVale, QString::fromUtf8("Vale Pedágio"));
  pcManifesto->addTab(tsVeiculo, QString::fromUtf8("Veículo"));

  tsDescarregamento = new QWidget(pcManifesto);
  auto* desc = new QGridLayout(tsDescarregamento);
  auto* uffim = new QGridLayout;
  // These entries show the code in brackets with the state's name, so saving extracts the code.
  // FormCreate selects by a position found in Estados(), so both lists must keep the same order.
  cbUFFim = combo(tsDescarregamento, uffim, 0, 0, "cbUFFim", "Estado de Descarregamento", TelasManifesto::EstadosComNome());
  desc->addLayout(uffim, 0, 0);
  desc->addWidget(grade(tsDescarregamento, dDescarregamento), 1, 0);
  desc->addWidget(grade(tsDescarregamento, dNFe), 1, 1);
  desc->addWidget(grade(tsDescarregamento, dUnidTransp), 2, 0);
  desc->addWidget(grade(tsDescarregamento, dLacreUnidTransp), 2, 1);
  pcManifesto->addTab(tsDescarregamento, QStringLiteral("Descarregamento"));
  // The pages scroll when the screen is smaller than the form; the totals
  // and the buttons below them stay in view.
  auto* rolagem = new QScrollArea(this);
  rolagem->setObjectName(QStringLiteral("sbManifesto"));
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  // The scroll area becomes the owner and parent of the tab widget.
  rolagem->setWidget(pcManifesto);
  raiz->addWidget(rolagem, 1);

  // Bottom: totals and notes, then the buttons.
  auto* rodape = new QWidget(this);
  rodape->setObjectName(QStringLiteral("pnlRodape"));
  auto* r = new QGridLayout(rodape);
  r->setContentsMargins(0, 0, 0, 0);
  editor(rodape, r, 0, 0, Campos, "pesoCarga", "Peso Bruto da Carga", true, 12);
  editor(rodape, r, 0, 1, Campos, "vCarga", "Valor Total da Carga", true, 12);
  edtQtdeNFe = new QLineEdit(rodape);
  edtQtdeNFe->setObjectName(QStringLiteral("edtQtdeNFe"));
  // Not bound to any field: Totais writes the count here. Click-only focus keeps it out of the Tab
  // order while the number can still be selected and copied.
  edtQtdeNFe->setReadOnly(true);
  edtQtdeNFe->setFocusPolicy(Qt::ClickFocus);
  r->addWidget(TelasMovimento::Rotulado(rodape, QStringLiteral("Quantidade NFe"), edtQtdeNFe), 0, 2);
  dbminfCpl = new QPlainTextEdit(rodape);
  dbminfCpl->setObjectName(QStringLiteral("dbminfCpl"));
  dbminfAdFisco = new QPlainTextEdit(rodape);
  dbminfAdFisco->setObjectName(QStringLiteral("dbminfAdFisco"));
  for (QPlainTextEdit* m : {dbminfCpl, dbminfAdFisco}) {
    // Tab moves on to the next control instead of inserting a tab character. Enter does stay in
    // the memo as a new line, since FormKeyDown leaves memos alone.
    m->setTabChangesFocus(true);
    m->setMaximumHeight(54);
  }
  Campos->Ligar(dbminfCpl, QStringLiteral("infCpl"));
  Campos->Ligar(dbminfAdFisco, QStringLiteral("infAdFisco"));
  r->addWidget(TelasMovimento::Rotulado(rodape, QStringLiteral("Inf. Ad. Cont."), dbminfCpl), 0, 3);
  r->addWidget(TelasMovimento::Rotulado(rodape, QStringLiteral("Inf. Ad. Fisco"), dbminfAdFisco), 0, 4);
  r->setColumnStretch(3, 1);
  r->setColumnStretch(4, 1);
  raiz->addWidget(rodape);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Salvar"), QStringLiteral("Salvar e Sair"));
  BtnCancel = FormBase::NovoBotao(this, QStringLiteral("BtnCancel"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar e Sair"));
  botoes->addWidget(BtnOk);
  botoes->addWidget(BtnCancel);
  raiz->addLayout(botoes);

  connect(BtnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnOkClick(); }); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnCancelClick(); }); });
  connect(btnAIDF, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnAIDFClick(); }); });
  connect(btnSelecionaVeiculo, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnSelecionaVeiculoClick(); }); });
  connect(btnPessoa, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnPessoaClick(); }); });
  // The clicked signal fires for the user's clicks but not for setChecked, so code that ticks the
  // box must call cbVeiculoTerceirosClick itself, as FormCreate and btnSelecionaVeiculoClick do.
  connect(cbVeiculoTerceiros, &QCheckBox::clicked, this, [this] { FormBase::Protegido([this] { cbVeiculoTerceirosClick(); }); });
}

qlonglong TfmdManifesto::IdManifesto() const {
  // The field is read when there is a current key above zero or when the row is being edited; in
  // any other state the answer is 0 and the field is not touched.
  return TelasMovimento::ChaveAtual(fConsultas->zqManifesto, QStringLiteral("idManifesto")) > 0 ||
                 EmEdicaoManifesto(fConsultas->zqManifesto)
             ? fConsultas->zqManifesto->FieldByName(QStringLiteral("idManifesto")).AsLargeInt()
             : 0;
}

// ---- Opening ----

void TfmdManifesto::MostrarListasVeiculo() {
  // The second argument is the code of the first entry: body types start at 0 and wheel types at
  // 1, matching what BtnOkClick writes. The third wheel type is saved as 3 and comes back as index
  // 2. A state that is not on the list gives -1.
  TQuery* v = fConsultas->zqVeiculoTracao;
  TelasManifesto::Selecionar(cbTpCar, TelasManifesto::PosicaoDoCodigo(ValorManifesto(v, "tpCar"), 0));
  TelasManifesto::Selecionar(cbTpRod, TelasManifesto::PosicaoDoCodigo(ValorManifesto(v, "tpRod"), 1));
  TelasManifesto::Selecionar(cbUF, TelasManifesto::Estados().indexOf(ValorManifesto(v, "UF").trimmed()));
}

// Expects zqManifesto to be open and already in the wanted state: dsInsert means a new manifest,
// anything else an existing one. The vehicle row is prepared first, then the unbound lists are set
// by hand, the detail queries opened, the bound editors shown, and the read-only lock applied at
// the end.
void TfmdManifesto::FormCreate() {
  try {
    TQuery* m = fConsultas->zqManifesto;
    TQuery* v = fConsultas->zqVeiculoTracao;
    if (m->State() == TDataSetState::dsInsert) {
      // The clock is read once, so that date and time belong to the same moment even around
      // midnight.
      const QDateTime agora = TelasManifesto::Agora();
      m->FieldByName(QStringLiteral("dtEmissao")).SetAsDate(agora.date());
      m->FieldByName(QStringLiteral("hrEmissao")).SetValue(agora.time());
      // The insert writes every column: the status of a new manifest is set here.
      if (ValorManifesto(m, "situacao").isEmpty()) m->FieldByName(QStringLiteral("situacao")).SetAsString(QStringLiteral("M"));
      // A condition that is never true yields an empty result, so the new vehicle row is appended
      // without loading those of other manifests. FormClose takes the condition away again.
      SQLAddWhere(*v, QStringLiteral("(1<>1)"), true);
      v->Append();
      v->FieldByName(QStringLiteral("tipo")).SetAsString(QStringLiteral("T"));
    } else {
      // The id is a 64-bit integer, so only digits, and possibly a sign, can be joined to the SQL
      // text.
      SQLAddWhere(*v, QStringLiteral("v.idManifesto = ") + QString::number(IdManifesto()), true);
      v->Edit();
      // Editing an empty query turns into an insert, which happens when a stored manifest has no
      // vehicle row yet. That new row needs its tipo just like one of a new manifest.
      if (v->State() == TDataSetState::dsInsert) v->FieldByName(QStringLiteral("tipo")).SetAsString(QStringLiteral("T"));
    }
    // Rebuilds the text of the list entry from the stored letter, so "m" is looked up as "[M] "
    // followed by its description. The format must match Situacoes() exactly; when no entry
    // matches, the first one is selected.
    const int situacao = TelasManifesto::Situacoes().indexOf(
        QLatin1Char('[') + ValorManifesto(m, "situacao").trimmed().toUpper() + QStringLiteral("] ") +
        TelasManifesto::TextoSituacao(ValorManifesto(m, "situacao")));
    cbSituacao->setCurrentIndex(situacao < 0 ? 0 : situacao);
    const int tpEmit = TelasManifesto::PosicaoDoCodigo(ValorManifesto(m, "tpEmit"), 1);
    // Only position 0 selects the first entry and everything else the second, so this list does
    // not open blank.
    cbTpEmit->setCurrentIndex(tpEmit == 0 ? 0 : 1);
    MostrarListasVeiculo();
    const QString uffim = ValorManifesto(m, "UFFim").trimmed();
    TelasManifesto::Selecionar(cbUFFim, uffim.isEmpty() ? -1 : TelasManifesto::Estados().indexOf(uffim));
    const bool dono = TelasManifesto::TemProprietario(*v);
    if (dono) TelasManifesto::Selecionar(cbTipoProp, TelasManifesto::PosicaoDoCodigo(ValorManifesto(v, "tipoProp"), 0));
    // The owner type is selected before this point, and the click handler is called by hand
    // because setChecked does not trigger it.
    cbVeiculoTerceiros->setChecked(dono);
    cbVeiculoTerceirosClick();
    // The detail queries are shared and FormClose closes them, so they normally have to be opened
    // again for each manifest.
    for (const TGradeDetalhe& g : Detalhes)
      if (!g.Query->Active()) g.Query->Open();
    // Shown only after the defaults above are in the rows, so that a new manifest displays its
    // date and time.
    Campos->Mostrar();
    CamposVeiculo->Mostrar();
    // Only the first status can be edited. The lock follows cbVeiculoTerceirosClick, whose rule
    // also acts on the owner button and the owner type list, so that the lock has the last word.
    if (cbSituacao->currentIndex() != 0) SomenteLeitura();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdManifesto.FormCreate"), e));
  }
}

// Cancel stays enabled so that the form can still be left. Disabling the buttons also closes the
// other ways in: Enter calls BtnOkClick directly and a double click calls Editar, and both test
// their button before doing anything.
void TfmdManifesto::SomenteLeitura() {
  for (QWidget* w : std::initializer_list<QWidget*>{BtnOk, btnAIDF, btnSelecionaVeiculo, btnPessoa, cbVeiculoTerceiros})
    w->setEnabled(false);
  for (const TGradeDetalhe& g : Detalhes)
    for (QPushButton* b : {g.Add, g.Editar, g.Deletar}) b->setEnabled(false);
  for (QPlainTextEdit* memo : {dbminfCpl, dbminfAdFisco}) memo->setReadOnly(true);
  // These are the editors that CriarTela creates unlocked. A new editable field has to be added
  // here too, or it would stay open to typing in a finished manifest.
  for (const char* c : {"dtEmissao", "hrEmissao", "dtIniViagem", "hrIniViagem", "RNTRC", "codAgPorto", "placaVeiculo",
                        "cInt", "tara", "RENAVAM", "capKG", "capM3"})
    TelasMovimento::TravarEditor(Editor(QString::fromLatin1(c)));
  for (QComboBox* c : {cbSituacao, cbTpEmit, cbTpCar, cbUF, cbTpRod, cbTipoProp, cbUFFim}) c->setEnabled(false);
}

void TfmdManifesto::FormActivate() {
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()); janela && !janela->isMaximized()) janela->showMaximized();
  // Record forms save their rows by themselves, so coming back to this window is the moment when
  // the totals and the loading state catch up.
  Recalcular();
}

void TfmdManifesto::Recalcular() {
  // Activation does not guarantee an open manifest, and Totais writes into its row.
  if (!fConsultas->zqManifesto->Active()) return;
  Totais();
  CalcularEstadoCarregamento();
}

void TfmdManifesto::Totais() {
  // The figures come from the stored rows, not from the grid, which follows the selected city. Two
  // notes worth 100.10 and 50.25 under different cities of this manifest give a count of 2 and a
  // total of 150.35. The manifest row stays in edit afterwards, even if the user changed nothing;
  // FormClose cancels it when it is not saved.
  TQuery* m = fConsultas->zqManifesto;
  EditarManifesto(m);
  QSqlQuery q(fConexao);
  // An NF-e row is tied to a city of the manifest, so the join is what limits the sum to this
  // manifest. SUM over no rows is NULL, and COALESCE turns that into 0.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT COUNT(*), COALESCE(SUM(n.totalNFe), 0), COALESCE(SUM(n.pesoNFe), 0) "
                                      "FROM nfe_manifesto AS n INNER JOIN cidade_manifesto AS cm "
                                      "ON (cm.idCidadeManifesto = n.idCidadeManifesto) WHERE cm.idManifesto = ?"),
                       {IdManifesto()});
  // Cached for BtnOkClick, which refuses to save a manifest while this is zero.
  fQtdeNFe = 0;
  double total = 0, peso = 0;
  if (q.next()) {
    fQtdeNFe = q.value(0).toInt();
    total = q.value(1).toDouble();
    peso = q.value(2).toDouble();
  }
  edtQtdeNFe->setText(QString::number(fQtdeNFe));
  m->FieldByName(QStringLiteral("vCarga")).SetAsFloat(Arredondar4(total));
  m->FieldByName(QStringLiteral("pesoCarga")).SetAsFloat(Arredondar4(peso));
  Campos->Mostrar();
}

// Besides caching the loading state, this can delete data: once no loading city is left, the route
// states are removed as well. It runs on every activation and after a loading city is deleted.
void TfmdManifesto::CalcularEstadoCarregamento() {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT c.uf FROM cidade_manifesto AS cm INNER JOIN cidades AS c "
                                      "ON (c.codCidade = cm.codCidade) WHERE cm.idManifesto = ? AND cm.tipo = 'C' "
                                      "GROUP BY c.uf ORDER BY c.uf"),
                       {IdManifesto()});
  // With several states the first in alphabetical order wins, so loading cities in SC and PR give
  // PR. No loading city gives an empty text.
  fEstadoCarregamento = q.next() ? q.value(0).toString().trimmed() : QString();
  if (!fEstadoCarregamento.isEmpty()) return;
  TQuery* percuso = fConsultas->zqPercuso;
  // Skips the DELETE when no route rows are loaded, which is the usual case while a manifest is
  // still being started.
  if (!percuso->Active() || percuso->IsEmpty()) return;
  QSqlQuery d(fConexao);
  ExecutarSQLPreparado(d, QStringLiteral("DELETE FROM percuso WHERE idManifesto = ?"), {IdManifesto()});
  // The DELETE went straight to the database, so the open query has to be read again or the grid
  // would go on showing the removed rows.
  percuso->Refresh();
}

// ---- Header ----

bool TfmdManifesto::Recusar(const QString& texto, QWidget* pagina, QWidget* foco, bool erro) {
  // The result is always false, so a check can show its message and fail in a single return
  // statement. A null page or control leaves the tab or the focus as it is.
  Mensagem(texto, windowTitle(), MB::OK | (erro ? MB::ICONERROR : MB::ICONINFORMATION));
  // These three pages sit inside the inner tab widget, so the outer vehicle tab must be brought up
  // as well; selecting only the inner one could leave it hidden.
  if (pagina == tsTracao || pagina == tsReboque || pagina == tsVale) {
    pcManifesto->setCurrentWidget(tsVeiculo);
    pcVeiculo->setCurrentWidget(pagina);
  } else if (pagina) {
    pcManifesto->setCurrentWidget(pagina);
  }
  // Comes after the page switch, so that the control receiving the focus is on the visible page.
  if (foco) foco->setFocus();
  return false;
}

// Writes into the rows while it checks, so a refusal leaves the accepted values in place, unsaved.
// It serves both the final save and Adicionar, which needs a valid header before it can store the
// manifest for a new detail.
bool TfmdManifesto::ValidarCabecalho() {
  TQuery* m = fConsultas->zqManifesto;
  // The text of the editors must reach the row first, since the checks below read the row.
  Campos->Gravar();
  EditarManifesto(m);
  EditarManifesto(fConsultas->zqVeiculoTracao);
  // Filled only when empty, so a manifest changed later by someone else keeps its first operator.
  if (ValorManifesto(m, "idOperador").trimmed().isEmpty())
    m->FieldByName(QStringLiteral("idOperador")).SetAsString(IdOperadorLogado);
  m->FieldByName(QStringLiteral("UFIni")).SetAsString(fEstadoCarregamento);
  if (cbTpEmit->currentIndex() < 0) return Recusar(QStringLiteral("Selecione Tipo de Emitente."), nullptr, cbTpEmit);
  // The list counts from 0 and the column from 1: the first entry is stored as 1. FormCreate
  // reverses this.
  m->FieldByName(QStringLiteral("tpEmit")).SetAsInteger(cbTpEmit->currentIndex() + 1);
  if (ValorManifesto(m, "aidf").trimmed().isEmpty()) return Recusar(QStringLiteral("Selecione a AIDF."), nullptr, btnAIDF);
  const qlonglong idAidf = m->FieldByName(QStringLiteral("idAidf")).AsLargeInt();
  // A number is taken once only: a manifest that has one above zero keeps it through later saves.
  // This is the last step, so a header refused above does not use up a number.
  if (idAidf != 0 && m->FieldByName(QStringLiteral("numMDF")).AsInteger() <= 0) {
    m->FieldByName(QStringLiteral("numMDF")).SetAsInteger(TelasManifesto::TomarNumeroMDF(fConexao, idAidf));
    Campos->Mostrar();
  }
  return true;
}

void TfmdManifesto::BtnOkClick() {
  // The Enter key calls this method without going through the button, so a locked manifest has to
  // be stopped here.
  if (!BtnOk->isEnabled()) return;
  TQuery* m = fConsultas->zqManifesto;
  TQuery* v = fConsultas->zqVeiculoTracao;
  try {
    if (!ValidarCabecalho()) return;
    // The checks run in the order of the pages and stop at the first failure, moving the user to
    // the control at fault. Up to the sttSalvar call nothing is posted, so a refusal only leaves
    // both rows in edit.
    if (fEstadoCarregamento.isEmpty())
      return void(Recusar(QStringLiteral("Selecione uma Cidade para Carregamento"), tsDados, nullptr, true));
    if (cbTpCar->currentIndex() < 0)
      return void(Recusar(QStringLiteral("Selecione o Tipo de Carroceria."), tsTracao, cbTpCar));
    if (Editor(QStringLiteral("placaVeiculo"))->text().trimmed().isEmpty())
      return void(Recusar(QString::fromUtf8("Digite a Placa do Veículo."), tsTracao, Editor(QStringLiteral("placaVeiculo"))));
    // The editor's text itself is tested, so an empty or non-numeric tare is refused before it is
    // written to the numeric field.
    if (!TelasManifesto::Inteiro(Editor(QStringLiteral("tara"))->text()))
      return void(Recusar(QString::fromUtf8("Digite a Tara Veículo."), tsTracao, Editor(QStringLiteral("tara"))));
    CamposVeiculo->Gravar();
    EditarManifesto(v);
    // Body types are stored by their index and wheel types, further down, by index plus one. Index
    // 2 is therefore code 2 here and code 3 there, in keeping with MostrarListasVeiculo.
    v->FieldByName(QStringLiteral("tpCar")).SetAsString(TelasManifesto::DoisDigitos(cbTpCar->currentIndex()));
    if (cbUF->currentIndex() < 0) return void(Recusar(QString::fromUtf8("Selecione o UF do Veículo."), tsTracao, cbUF));
    // This list holds bare state codes, so its text can be stored as it is, unlike cbUFFim, whose
    // text needs the code extracted.
    v->FieldByName(QStringLiteral("UF")).SetAsString(cbUF->currentText());
    if (cbTpRod->currentIndex() < 0) return void(Recusar(QStringLiteral("Selecione Tipo de Rodado."), tsTracao, cbTpRod));
    v->FieldByName(QStringLiteral("tpRod")).SetAsString(TelasManifesto::DoisDigitos(cbTpRod->currentIndex() + 1));
    // The owner type is required only when the vehicle row has an owner. It is stored as the plain
    // index, starting at 0.
    if (TelasManifesto::TemProprietario(*v)) {
      if (cbTipoProp->currentIndex() < 0)
        return void(Recusar(QString::fromUtf8("Selecione Tipo de Proprietário."), tsTracao, cbTipoProp));
      v->FieldByName(QStringLiteral("tipoProp")).SetAsInteger(cbTipoProp->currentIndex());
    }
    if (Detalhes[dMotorista].Query->IsEmpty())
      return void(Recusar(QStringLiteral("Selecione um Motorista para o Manifesto"), tsTracao, nullptr, true));
    if (cbUFFim->currentIndex() < 0)
      return void(Recusar(QStringLiteral("Selecione o Estado de Descarregamento."), tsDescarregamento, cbUFFim));
    m->FieldByName(QStringLiteral("UFFim")).SetAsString(CodigoEntreColchetes(cbUFFim->currentText()));
    // Uses the count cached by the last Totais, not a new query.
    if (fQtdeNFe == 0) return void(Recusar(QStringLiteral("Selecione uma NFe para o Manifesto"), tsDescarregamento, nullptr, true));
    // The manifest goes first, because the vehicle row refers to it by id. If this save is
    // refused, the vehicle is not posted and the form stays open.
    if (!sttSalvar(*m)) return;
    if (EmEdicaoManifesto(v)) {
      if (ValorManifesto(v, "tipo").isEmpty()) v->FieldByName(QStringLiteral("tipo")).SetAsString(QStringLiteral("T"));
      v->Post();
    }
    close();
  } catch (const std::exception& e) {
    // A failed save may have left the vehicle row out of edit; reopening it lets the user correct
    // the data and try again.
    EditarManifesto(v);
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdManifesto.BtnOkClick"), e));
  }
}

void TfmdManifesto::BtnCancelClick() {
  TQuery* m = fConsultas->zqManifesto;
  try {
    // Asks only about a manifest that was stored before. One still in its first insert is dropped
    // without a question, but once a detail has forced a save it counts as stored and the question
    // appears.
    if (m->State() != TDataSetState::dsInsert &&
        Mensagem(QString::fromUtf8("Deseja sair sem salvar as alterações?"), windowTitle(), MB::YESNO | MB::ICONQUESTION,
                 true) != IDYES)
      return;
    // A failing cancel must not trap the user in the form, so the error is dropped here; FormClose
    // cancels again if the row is still in edit.
    try {
      m->Cancel();
    } catch (const std::exception&) {
    }
    close();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdManifesto.BtnCancelClick"), e));
  }
}

void TfmdManifesto::FormClose() {
  try {
    // The vehicle query is shared, so the condition added by FormCreate must not stay behind for
    // its next user.
    SQLRemoveWhere(*fConsultas->zqVeiculoTracao, false);
    for (const TGradeDetalhe& g : Detalhes) g.Query->Close();
    TQuery* m = fConsultas->zqManifesto;
    // Discards what was not saved, including the totals that Totais wrote into the row on
    // activation.
    if (EmEdicaoManifesto(m)) m->Cancel();
    // The transaction is ended only when Pendente reports nothing for this connection, so that a
    // commit here does not close work still in progress elsewhere.
    if (FormBase::TTransacaoTela::Pendente(fConexao, this).isEmpty())
      FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
  } catch (const std::exception& e) {
    // The form is also taken off the main window when closing fails, and only then is the error
    // passed on; otherwise a half-closed window would remain.
    if (MDIGlobal) MDIGlobal->ApagaForm(this);
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdManifesto.FormClose"), e));
  }
  // With no main window the form removes itself. The deletion is deferred because this code is
  // still running inside the object.
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
  else deleteLater();
}

// Returning true marks the key as handled. Memos keep Enter and Escape for themselves, and
// combinations with Ctrl or Alt pass through; Shift is not tested, so Shift+Enter saves as well.
bool TfmdManifesto::FormKeyDown(QKeyEvent* Key) {
  QWidget* focado = FormBase::ControleFocado(this);
  if (!focado || FormBase::EhMemo(focado)) return false;
  if (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
    // Takes the focus away from the editor being typed in, so that its editing ends before the
    // checks read it.
    BtnOk->setFocus();
    FormBase::Protegido([this] { BtnOkClick(); });
    return true;
  }
  if (Key->key() == Qt::Key_Escape) {
    FormBase::Protegido([this] { BtnCancelClick(); });
    return true;
  }
  return false;
}

// ---- Pickers ----

void TfmdManifesto::btnAIDFClick() {
  if (!btnAIDF->isEnabled()) return;
  QVariantMap l;
  // The column aliases are also the keys read from the chosen row below, so renaming one here
  // means changing the matching lookup, accents included.
  if (!TelasManifesto::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de AIDFs"),
                                {QString::fromUtf8("SELECT idAidf AS \"Id. AIDF\", especie AS \"Espécie\", serie AS \"Série\","),
                                 QStringLiteral("  aidf AS \"AIDF\" FROM aidfs"),
                                 QStringLiteral("WHERE especie = 'MDFE' AND (idAidf LIKE \"%%\" OR especie LIKE \"%%\""),
                                 QStringLiteral("  OR serie LIKE \"%%\")"), QStringLiteral("ORDER BY especie, serie, aidf")},
                                {}, l))
    return;
  // Typed text is stored in the row before the chosen values are applied, because Mostrar repaints
  // the editors from the row and would otherwise lose it. The vehicle and owner pickers keep the
  // same order.
  Campos->Gravar();
  TQuery* m = fConsultas->zqManifesto;
  EditarManifesto(m);
  // The id has no editor on screen, yet ValidarCabecalho needs it to take the manifest number.
  m->FieldByName(QStringLiteral("idAidf")).SetValue(l.value(QStringLiteral("Id. AIDF")));
  m->FieldByName(QStringLiteral("serie")).SetValue(l.value(QString::fromUtf8("Série")));
  m->FieldByName(QStringLiteral("aidf")).SetValue(l.value(QStringLiteral("AIDF")));
  Campos->Mostrar();
}

void TfmdManifesto::btnSelecionaVeiculoClick() {
  if (!btnSelecionaVeiculo->isEnabled()) return;
  QVariantMap l;
  if (!TelasManifesto::EscolherVeiculo(this, fConexao, false, l)) return;
  CamposVeiculo->Gravar();
  TQuery* v = fConsultas->zqVeiculoTracao;
  EditarManifesto(v);
  TelasManifesto::AplicarVeiculo(*v, l, false);
  if (TelasManifesto::TemProprietario(*v)) {
    // An entry can only be selected in a filled list, so an empty one is filled first.
    if (cbTipoProp->count() == 0) cbTipoProp->addItems(TelasManifesto::Proprietarios());
    TelasManifesto::Selecionar(cbTipoProp, TelasManifesto::PosicaoDoCodigo(ValorManifesto(v, "tipoProp"), 0));
    cbVeiculoTerceiros->setChecked(true);
  }
  // The owner rule runs first, then the unbound lists are set from the row, and the bound editors
  // are repainted last so that they show the final values.
  cbVeiculoTerceirosClick();
  MostrarListasVeiculo();
  CamposVeiculo->Mostrar();
}

void TfmdManifesto::btnPessoaClick() {
  if (!btnPessoa->isEnabled()) return;
  QVariantMap l;
  if (!TelasManifesto::EscolherProprietario(this, fConexao, l)) return;
  CamposVeiculo->Gravar();
  TQuery* v = fConsultas->zqVeiculoTracao;
  EditarManifesto(v);
  TelasManifesto::AplicarProprietario(*v, l, QStringLiteral("UF"));
  CamposVeiculo->Mostrar();
}

void TfmdManifesto::cbVeiculoTerceirosClick() {
  const bool ligado = cbVeiculoTerceiros->isChecked();
  // Only unticking needs the round trip: the typed text is stored before the owner rule works on
  // the vehicle row, and the editors are read again after it.
  if (!ligado) CamposVeiculo->Gravar();
  TelasManifesto::RegraProprietario(ligado, btnPessoa, cbTipoProp, fConsultas->zqVeiculoTracao);
  if (!ligado) CamposVeiculo->Mostrar();
}

// ---- Details ----

void TfmdManifesto::Adicionar(TDetalhe d) {
  TGradeDetalhe& g = Detalhes[size_t(d)];
  // A hidden button counts as refused too, since no detail may be added where its button is not
  // offered.
  if (!g.Add->isEnabled() || g.Add->isHidden()) return;
  // The first three cases follow the chain of parents: an NF-e needs an unloading city, a
  // transport unit needs an NF-e, and its seal needs a transport unit. Those parents come from a
  // manifest already stored, so the manifest is not saved again here.
  switch (d) {
    case dNFe:
      if (Detalhes[dDescarregamento].Query->IsEmpty())
        return void(Recusar(QStringLiteral("Cadastre uma Cidade de Descarregamento."), nullptr, nullptr, true));
      break;
    case dUnidTransp:
      if (Detalhes[dNFe].Query->IsEmpty()) return void(Recusar(QStringLiteral("Cadastre uma NFe."), nullptr, nullptr, true));
      break;
    case dLacreUnidTransp:
      if (Detalhes[dUnidTransp].Query->IsEmpty())
        return void(Recusar(QStringLiteral("Cadastre uma Unidade de Transporte."), nullptr, nullptr, true));
      break;
    default:
      // The remaining details hang directly on the manifest, so it is validated and saved first; a
      // new manifest would otherwise have no stored row for them to refer to. This can also take
      // the manifest's number.
      if (!ValidarCabecalho()) return;
      // Route states without a loading state would be deleted by the next
      // CalcularEstadoCarregamento.
      if (d == dPercuso && fEstadoCarregamento.isEmpty())
        return void(Recusar(QStringLiteral("Selecione uma Cidade de Carregamento."), nullptr, nullptr, true));
      if (!sttSalvar(*fConsultas->zqManifesto)) return;
      break;
  }
  g.Query->Append();
  AbrirFicha(d);
}

void TfmdManifesto::Editar(TDetalhe d) {
  TGradeDetalhe& g = Detalhes[size_t(d)];
  // Also reached by a double click on the grid, which ignores the state of the button.
  if (!g.Editar->isEnabled()) return;
  if (!g.Query->Active() || g.Query->IsEmpty())
    return void(Recusar(QStringLiteral("Não existe registro para exibir"), nullptr, nullptr, true));
  g.Query->Edit();
  AbrirFicha(d);
}

void TfmdManifesto::AbrirFicha(TDetalhe d) {
  TQuery* q = Detalhes[size_t(d)].Query;
  const QString classe = QString::fromLatin1(kInfoDetalhes[d].ficha);
  // An open form of that class is not opened twice.
  QWidget* f = MDIGlobal && !MDIGlobal->FindForm(classe) && (MDIGlobal->CriaForm(classe), true)
                   ? MDIGlobal->FindForm(classe)
                   : nullptr;
  // Null when there is no main window, when a form of that class is already open or when none was
  // created. The caller has already put the row in insert or edit, so that is cancelled here.
  if (!f) {
    q->Cancel();
    return;
  }
  TQuery* m = fConsultas->zqManifesto;
  // One class can serve two details, so the record form learns its role only after being created;
  // its properties must be set before Executar. Drivers, trailers, vouchers and transport units
  // need nothing from this form and match no branch.
  if (auto* cidade = qobject_cast<TfchCidadeManifesto*>(f)) {
    const bool carga = d == dCarregamento;
    cidade->TipoCidade = carga ? TTipoCidade::tcCarregamento : TTipoCidade::tcDescarregamento;
    // A loading city gets the state of those already registered, which is empty for the first one.
    // An unloading city gets the state chosen on the page, or empty text when none is chosen.
    cidade->Estado = carga ? fEstadoCarregamento
                           : (cbUFFim->currentIndex() < 0 ? QString() : CodigoEntreColchetes(cbUFFim->currentText()));
    cidade->Executar();
  } else if (auto* percuso = qobject_cast<TfchPercuso*>(f)) {
    percuso->UFIni = ValorManifesto(m, "UFIni").trimmed();
    percuso->UFFim = ValorManifesto(m, "UFFim").trimmed();
    // Takes the highest item plus one, not the row count: with items 1 and 3 left after a
    // deletion, the next is 4, where counting would repeat 3. With no rows, or only the blank one
    // being inserted, it is 1.
    int maior = 0;
    const TField* item = q->FindField(QStringLiteral("idItem"));
    for (int i = 0; item && i < q->RecordCount(); ++i) maior = std::max(maior, q->ValorNaLinha(i, item->Index()).toInt());
    percuso->ProximoItem = maior + 1;
  } else if (auto* lacre = qobject_cast<TfchLacreManifesto*>(f)) {
    lacre->TipoLacre = d == dLacreUnidTransp ? TTipoLacre::tlInterno : TTipoLacre::tlExterno;
    lacre->Executar();
  } else if (auto* nfe = qobject_cast<TfchNFeManifesto*>(f)) {
    // Both codes come from the current row of each city grid, so the selected cities decide what
    // the NF-e form receives; an empty grid gives empty text.
    nfe->CodCidadeOrigem = ValorManifesto(Detalhes[dCarregamento].Query, "codCidade");
    nfe->CodCidadeDestino = ValorManifesto(Detalhes[dDescarregamento].Query, "codCidade");
    nfe->Executar();
  }
}

void TfmdManifesto::Apagar(TDetalhe d) {
  TGradeDetalhe& g = Detalhes[size_t(d)];
  if (!g.Deletar->isEnabled()) return;
  try {
    if (g.Query->ReadOnly) {
      Mensagem(QString::fromUtf8("Não é possivel Apagar registros"), QStringLiteral("Erro"), MB::OK | MB::ICONERROR);
    } else {
      ApagarRegistro(*g.Query);
      // Deleting the last loading city empties the cached state and removes the route rows,
      // without waiting for the next activation.
      if (d == dCarregamento) CalcularEstadoCarregamento();
    }
    // Puts the manifest row back in edit, so that the header can go on being changed after the
    // deletion.
    EditarManifesto(fConsultas->zqManifesto);
  } catch (const std::exception& e) {
    // Errors from this method are reported under the name BtnDeleteClick, so that is the text to
    // search for when tracing one.
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdManifesto.BtnDeleteClick"), e));
  }
}
