/*
 * Shows the list of product groups, the record form of one group, and a window that moves products
 * from group to group. Combo entries have the form "[code] text": SelecionarCodigo picks one by
 * its code and CodigoAtual gives the code back, so only the code reaches the database. The record
 * form loads its combos in FormShow and writes them to the fields in BtnOkClick, while its
 * pictures are stored apart from Ok. In the transfer window Pesquisar fills the left grid, the
 * chosen products wait in an in-memory model, and btnOkClick moves them in one transaction.
 */
#include "registers/forms/UGrupoProdutos.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "registers/forms/UProdutosComum.h"
#include "registers/forms/UlstProtudos.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UfchBase.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

using ProdutosComum::CodigoAtual;
using ProdutosComum::Escolher;
using ProdutosComum::Preencher;
using ProdutosComum::SelecionarCodigo;
using ProdutosComum::TConsultaAuxiliar;

// ---------------------------------------------------------------------------
TlstGrupoProdutos::TlstGrupoProdutos(TQuery* consulta, QSqlDatabase conexao)
    : TlstSimples(consulta, conexao, QStringLiteral("Lista Grupo de Produtos"), QStringLiteral("TfchGrupoProdutos"),
                  QStringLiteral("grupo_produtos"), QStringLiteral("idgrupoProduto"), QStringLiteral("ID"),
                  QStringLiteral("Descrição")) {
  setObjectName(QStringLiteral("lstGrupoProdutos"));
  // Search on this list goes to the class's own query, which also looks in tipo and SubTipo.
  OnLocalizarClick = [this] { BtnLocalizarGrupos(); };
  btnAjusteGrupo = FormBase::NovoBotao(lcBotoes, QStringLiteral("Button1"), QStringLiteral("Ajuste por grupo"), QString());
  // Position 0 puts the button ahead of the others. If the bar has no box layout the cast gives
  // null and the button is left where NovoBotao created it.
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(0, btnAjusteGrupo);
  connect(btnAjusteGrupo, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      // The handler may be unset, so it is tested before it is called. The list must also have a
      // current row, because that row's idgrupoProduto is what the handler receives.
      if (!TlstProtudos::AbrirAjustePorGrupo() || !ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return;
      TlstProtudos::AbrirAjustePorGrupo()(this, ZQMestre->FieldByName(QStringLiteral("idgrupoProduto")).AsString());
    });
  });
}

void TlstGrupoProdutos::FormCreate() {
  TlstSimples::FormCreate();
  // Decided once, when the form is created: a handler set afterwards does not enable the button of
  // a list already open.
  btnAjusteGrupo->setEnabled(bool(TlstProtudos::AbrirAjustePorGrupo()));
}

void TlstGrupoProdutos::BtnLocalizarGrupos() {
  // The query is passed in its four parts. The patterns stand in double quotes, which MySQL reads
  // as strings only while ANSI_QUOTES is off.
  RegistrosBase::Buscar(*this, fConexao,
                        {QStringLiteral("SELECT idgrupoProduto AS \"ID\", descricao AS \"Descrição\", tipo AS \"Tipo\", "
                                        "SubTipo AS \"Sub-tipo\""),
                         QStringLiteral("FROM grupo_produtos"),
                         QStringLiteral("WHERE idgrupoProduto LIKE \"%%\" OR descricao LIKE \"%%\" OR tipo LIKE \"%%\" OR "
                                        "SubTipo LIKE \"%%\""),
                         QStringLiteral("ORDER BY idgrupoProduto")},
                        QStringLiteral("idgrupoProduto"));
}

// ---------------------------------------------------------------------------
namespace {
// The letter in brackets is the stored value, so "[S] Serviço" is saved as S. The text may be
// reworded, but changing a letter would leave saved groups without a matching entry.
const QStringList& Tipos() {
  static const QStringList t = {QStringLiteral("[P] Produto"), QStringLiteral("[S] Serviço"), QStringLiteral("[G] Gás"),
                                QStringLiteral("[V] Veículo"), QStringLiteral("[M] Medicamento")};
  return t;
}
}  // namespace

// Type S offers the single subtype 09. Every other value, an empty one included, gets the full
// list of twelve, in which 09 appears again.
QStringList TfchGrupoProdutos::SubTipos(const QString& tipo) {
  if (tipo == QLatin1String("S")) return {QStringLiteral("[09] Serviços")};
  return {QStringLiteral("[00] Mercadoria para Revenda"), QStringLiteral("[01] Matéria-Prima"),
          QStringLiteral("[02] Embalagem"),              QStringLiteral("[03] Produto em Processo"),
          QStringLiteral("[04] Produto Acabado"),        QStringLiteral("[05] Subproduto"),
          QStringLiteral("[06] Produto Intermediário"),  QStringLiteral("[07] Material de Uso e Consumo"),
          QStringLiteral("[08] Ativo Imobilizado"),      QStringLiteral("[09] Serviços"),
          QStringLiteral("[10] Outros insumos"),         QStringLiteral("[99] Outros")};
}

TfchGrupoProdutos::TfchGrupoProdutos(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("fchGrupoProdutos"));
  setWindowTitle(QStringLiteral("Ficha Grupo de Produtos"));
  SetDataSource(fonte, QStringLiteral("idgrupoProduto"));
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 25);
  auto* painel = new QWidget(lgGeral);
  auto* g = new QGridLayout(painel);
  // These combos are not bound through Campos as the edits are. FormShow has to load them and
  // BtnOkClick has to store them, so a new combo needs a line in both.
  auto combo = [painel](const char* nome) {
    auto* c = new TComboBoxEx2(painel);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(260);
    return c;
  };
  cbTipo = combo("cbTipo");
  cbSubTipo = combo("cbSubTipo");
  cbFracionados = combo("cbFracionados");
  g->addWidget(new QLabel(QStringLiteral("Tipo"), painel), 0, 0);
  g->addWidget(cbTipo, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Subtipo"), painel), 1, 0);
  g->addWidget(cbSubTipo, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Fracionados"), painel), 2, 0);
  g->addWidget(cbFracionados, 2, 1);
  edtCategoria = new TDBEditEx(painel);
  edtCategoria->setObjectName(QStringLiteral("edtCategoria"));
  // The category cannot be typed: it comes from btnCategoriaClick, which sets the key and the
  // description together. Typing here would change the description and leave idCategoria as it
  // was.
  static_cast<TDBEditEx*>(edtCategoria)->SetReadOnlyEx(true);
  Campos->Ligar(edtCategoria, QStringLiteral("Categoria"));
  btnCategoria = ProdutosComum::BotaoPesquisa(painel, QStringLiteral("btnCategoria"));
  g->addWidget(new QLabel(QStringLiteral("Categoria"), painel), 3, 0);
  g->addWidget(edtCategoria, 3, 1);
  g->addWidget(btnCategoria, 3, 2);
  auto* comissao = new TDBEditEx(painel);
  comissao->setObjectName(QStringLiteral("dbecomissaoVenda"));
  comissao->SetDecimais(2);
  comissao->SetMaxValue(999.99);
  Campos->Ligar(comissao, QStringLiteral("comissaoVenda"));
  g->addWidget(new QLabel(QStringLiteral("Comissão %"), painel), 4, 0);
  g->addWidget(comissao, 4, 1);
  imgGrupo = new QLabel(painel);
  imgGrupo->setObjectName(QStringLiteral("imgGrupo"));
  imgGrupo->setFixedSize(120, 160);
  imgGrupo->setFrameShape(QFrame::Box);
  // The picture is stretched to fill the fixed 120 x 160 box whatever its own proportions, so a
  // square photo appears taller than it is wide.
  imgGrupo->setScaledContents(true);
  // The picture spans rows 0 to 4 of column 3, which is why its two buttons start at row 5. A
  // further field row on the left would run alongside them.
  g->addWidget(imgGrupo, 0, 3, 5, 1);
  btnAdicionarFoto = FormBase::NovoBotao(painel, QStringLiteral("btnAdicionarFoto"), QStringLiteral("Adicionar Foto 3 x 4"), QString());
  btnRemoverFoto = FormBase::NovoBotao(painel, QStringLiteral("btnRemoverFoto"), QStringLiteral("Remover Foto 3 x 4"), QString());
  g->addWidget(btnAdicionarFoto, 5, 3);
  g->addWidget(btnRemoverFoto, 6, 3);
  lgGeral->layout()->addWidget(painel);
  // Filling the combo also fires this signal, so FormShow blocks it while loading.
  connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { cbTipoChange(); }); });
  connect(btnCategoria, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCategoriaClick(); }); });
  connect(btnAdicionarFoto, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      const QString arquivo = QFileDialog::getOpenFileName(
          this, QStringLiteral("Carregar Imagem"), QString(),
          QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
      // An empty name means the file dialog was cancelled.
      if (arquivo.isEmpty() || !ZQMestre) return;
      // Storing, loading and deleting a picture all pass the group's id and the same true flag; a
      // change to one call has to be made in the other two.
      GravarImagemProduto(ZQMestre->FieldByName(QStringLiteral("idgrupoProduto")).AsString(), arquivo, true, fConexao);
      // COMMIT ends the whole transaction of the connection, not just the picture's part, so it is
      // sent only when Livre agrees. The picture is then kept even if the form is later left
      // without Ok.
      if (FormBase::TTransacaoTela::Livre(fConexao, this)) FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
      MostrarImagem();
    });
  });
  connect(btnRemoverFoto, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      if (!ZQMestre) return;
      ApagarImagemProduto(ZQMestre->FieldByName(QStringLiteral("idgrupoProduto")).AsString(), true, fConexao);
      if (FormBase::TTransacaoTela::Livre(fConexao, this)) FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
      imgGrupo->clear();
    });
  });
}

void TfchGrupoProdutos::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre || !ZQMestre->Active()) return;
  {
    // Without the blocker cbTipoChange would run while the list is being filled, with an entry
    // that is not the group's own type. It is called once below, when the right type is selected.
    const QSignalBlocker b(cbTipo);
    Preencher(cbTipo, Tipos());
    SelecionarCodigo(cbTipo, ZQMestre->FieldByName(QStringLiteral("tipo")).AsString(), 0);
  }
  // Must follow the selection of the type, since the subtypes depend on it. For a group of type S,
  // cbTipo stands on its second entry and cbSubTipo is left with "[09] Serviços" alone.
  cbTipoChange();
  Preencher(cbFracionados, {QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")});
  // The last argument is 1, the position of "[N] Não", where the other two combos pass 0.
  SelecionarCodigo(cbFracionados, ZQMestre->FieldByName(QStringLiteral("tpFracionado")).AsString(), 1);
  imgGrupo->clear();
  // Only a record being edited loads its picture; on an insert the box stays empty.
  if (ZQMestre->State() == TDataSetState::dsEdit) MostrarImagem();
}

void TfchGrupoProdutos::MostrarImagem() {
  // Clearing first means that a missing id, no stored data and data that cannot be decoded all end
  // with an empty box, never with the previous group's picture.
  imgGrupo->clear();
  const QString id = ZQMestre ? ZQMestre->FieldByName(QStringLiteral("idgrupoProduto")).AsString() : QString();
  if (id.isEmpty()) return;
  QPixmap p;
  const QByteArray dados = CarregarImagemProduto(id, true, fConexao);
  if (!dados.isEmpty() && p.loadFromData(dados)) imgGrupo->setPixmap(p);
}

void TfchGrupoProdutos::cbTipoChange() {
  // The subtype list is rebuilt for the type now selected, and the selection is then taken from
  // the field. The field gets the combo's code only in BtnOkClick, so a subtype picked but not yet
  // saved is replaced when the type changes.
  Preencher(cbSubTipo, SubTipos(CodigoAtual(cbTipo)));
  if (ZQMestre && ZQMestre->Active()) SelecionarCodigo(cbSubTipo, ZQMestre->FieldByName(QStringLiteral("SubTipo")).AsString(), 0);
}

void TfchGrupoProdutos::btnCategoriaClick() {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de Categorias"),
                      {QStringLiteral("SELECT idCategoria AS \"ID\", descricao AS \"Descrição\""),
                       QStringLiteral("FROM categorias"),
                       QStringLiteral("WHERE idCategoria LIKE \"%%\" OR descricao LIKE \"%%\""),
                       QStringLiteral("ORDER BY descricao")}};
  QVariantMap l;
  if (!Escolher(this, fConexao, c, l) || !ZQMestre) return;
  // Fields can be set only in edit or insert state. A record just being viewed is put into edit,
  // while an insert in progress is left as it is.
  if (ZQMestre->State() == TDataSetState::dsBrowse) ZQMestre->Edit();
  // The values are looked up by column alias, so "ID" and "Descrição" must match the SELECT above.
  // A renamed alias would give an empty value here, not an error.
  ZQMestre->FieldByName(QStringLiteral("idCategoria")).SetValue(l.value(QStringLiteral("ID")));
  ZQMestre->FieldByName(QStringLiteral("Categoria")).SetValue(l.value(QStringLiteral("Descrição")));
  // The fields were set in code, so the bound edits are refreshed to show the new category.
  Campos->Mostrar();
}

void TfchGrupoProdutos::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  // Taking the focus makes the edit being typed in finish its input before Campos->Gravar copies
  // the edits to the record. Pressing Enter on a default button would otherwise leave the focus in
  // that edit.
  BtnOk->setFocus();
  Campos->Gravar();
  if (ZQMestre->State() == TDataSetState::dsBrowse) ZQMestre->Edit();
  ZQMestre->FieldByName(QStringLiteral("tipo")).SetValue(CodigoAtual(cbTipo));
  ZQMestre->FieldByName(QStringLiteral("SubTipo")).SetValue(CodigoAtual(cbSubTipo));
  ZQMestre->FieldByName(QStringLiteral("tpFracionado")).SetValue(CodigoAtual(cbFracionados));
  // The checks come after the fields are written, so they judge what would really be saved. A
  // refusal returns with the record still in edit or insert and the values kept, ready for another
  // Ok. A description of blanks counts as empty.
  if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().trimmed().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe a descrição do grupo de produtos"), dbeDescricao, MB::ICONERROR);
    return;
  }
  // The key is checked, not the description shown in the edit.
  if (ZQMestre->FieldByName(QStringLiteral("idCategoria")).IsNull()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe a categoria do grupo de produtos"), btnCategoria, MB::ICONERROR);
    return;
  }
  // Reached only when both checks pass.
  TfchBase::BtnOkClick(Sender);
}

// ---------------------------------------------------------------------------
TfrmGrupoProdutos::TfrmGrupoProdutos(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(conexao) {
  setObjectName(QStringLiteral("frmGrupoProdutos"));
  setWindowTitle(QStringLiteral("Transferência de Produtos"));
  // The window has its own read-only query, so searching here does not move or filter the product
  // list that other screens share through fConsultas.
  zqProdutos = new TQuery(this);
  zqProdutos->SetConnection(conexao);
  zqProdutos->ReadOnly = true;
  // The member is destroyed before the child objects of the window, so the model goes first and
  // the query it reads goes after it.
  fModelo = std::make_unique<TQueryModel>(zqProdutos);
  // Column 0 holds the product id and column 1 its name; btnOkClick reads the ids back from column
  // 0.
  Escolhidos = new QStandardItemModel(0, 2, this);
  Escolhidos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});

  auto* h = new QHBoxLayout;
  auto* esquerda = new QVBoxLayout;
  cbOrigem = new QComboBox(this);
  cbOrigem->setObjectName(QStringLiteral("cbOrigem"));
  esquerda->addWidget(new QLabel(QStringLiteral("Grupo:"), this));
  esquerda->addWidget(cbOrigem);
  grdProdutos = new QTableView(this);
  grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
  grdProdutos->setModel(fModelo.get());
  FormBase::LigarGrade(grdProdutos, fModelo.get());
  grdProdutos->installEventFilter(this);
  esquerda->addWidget(grdProdutos, 1);
  edtPesquisa = new QLineEdit(this);
  edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
  // Read-only because eventFilter writes the text from the keys pressed in the grid.
  edtPesquisa->setReadOnly(true);
  esquerda->addWidget(edtPesquisa);
  auto* centro = new QVBoxLayout;
  centro->addStretch(1);
  auto botao = [this, centro](const char* nome, const char* caption) {
    auto* b = FormBase::NovoBotao(this, QString::fromLatin1(nome), QString::fromUtf8(caption), QString());
    centro->addWidget(b);
    return b;
  };
  btnAdicionar = botao("btnAdicionar", "Adicionar");
  btnRemover = botao("btnRemover", "Remover");
  btnAdicionarTodos = botao("btnAdicionarTodos", "Adicionar todos");
  btnRemoverTodos = botao("btnRemoverTodos", "Remover todos");
  centro->addStretch(1);
  auto* direita = new QVBoxLayout;
  cbDestino = new QComboBox(this);
  cbDestino->setObjectName(QStringLiteral("cbDestino"));
  direita->addWidget(new QLabel(QStringLiteral("Grupo:"), this));
  direita->addWidget(cbDestino);
  grdEscolhidos = new QTableView(this);
  grdEscolhidos->setObjectName(QStringLiteral("grdEscolhidos"));
  grdEscolhidos->setModel(Escolhidos);
  grdEscolhidos->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdEscolhidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdEscolhidos->horizontalHeader()->setStretchLastSection(true);
  direita->addWidget(grdEscolhidos, 1);
  h->addLayout(esquerda, 3);
  h->addLayout(centro);
  h->addLayout(direita, 2);
  auto* v = new QVBoxLayout(this);
  v->addLayout(h, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  btnOk = FormBase::NovoBotao(this, QStringLiteral("btnOk"), QStringLiteral("Ok"), QString());
  btnSair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  rodape->addWidget(btnOk);
  rodape->addWidget(btnSair);
  v->addLayout(rodape);

  const QString sqlGrupos = QStringLiteral("SELECT * FROM grupo_produtos ORDER BY descricao");
  cbOrigem->addItems(ListaCodigoDescricao(conexao, sqlGrupos, QStringLiteral("idgrupoProduto"), QStringLiteral("descricao"),
                                          QStringLiteral("Todos"), false));
  cbOrigem->setCurrentIndex(0);
  Preencher(cbDestino, ListaCodigoDescricao(conexao, sqlGrupos, QStringLiteral("idgrupoProduto"),
                                            QStringLiteral("descricao"), QString(), false));
  Timer1 = new QTimer(this);
  // Every key restarts the 1500 ms, so the search runs once, a second and a half after the last
  // key, and not once per letter.
  Timer1->setSingleShot(true);
  Timer1->setInterval(1500);
  connect(Timer1, &QTimer::timeout, this, [this] { FormBase::Protegido([this] { Pesquisar(); }); });
  // Connected after cbOrigem is filled, so filling it does not query the database; the first
  // search comes from FormShow.
  connect(cbOrigem, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { Pesquisar(); }); });
  connect(btnAdicionar, &QPushButton::clicked, this, [this] { Adicionar(); });
  connect(btnRemover, &QPushButton::clicked, this, [this] { Remover(); });
  connect(btnAdicionarTodos, &QPushButton::clicked, this, [this] { AdicionarTodos(); });
  connect(btnRemoverTodos, &QPushButton::clicked, this, [this] { RemoverTodos(); });
  connect(grdProdutos, &QTableView::doubleClicked, this, [this] { Adicionar(); });
  connect(btnOk, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnOkClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
}

// Defined here, where TQueryModel is a complete type, as unique_ptr needs in order to delete it.
TfrmGrupoProdutos::~TfrmGrupoProdutos() = default;

void TfrmGrupoProdutos::FormShow() {
  if (auto* janela = qobject_cast<QWidget*>(parentWidget())) janela->showMaximized();
  Pesquisar();
}

void TfrmGrupoProdutos::Pesquisar() {
  // Remembers the text last searched, so that Enter in the grid can tell whether a new search is
  // needed.
  sFiltro = edtPesquisa->text();
  // Each space becomes a wildcard, so the words must occur in the order typed: "ARROZ 5KG" gives
  // "%ARROZ%5KG%", which finds "ARROZ TIPO 1 5KG". With nothing typed the pattern is "%%" and all
  // active products are listed.
  QString padrao = QLatin1Char('%') + sFiltro.trimmed().replace(QLatin1Char(' '), QLatin1Char('%')) + QLatin1Char('%');
  QStringList campos;
  // All nine conditions use the same parameter, so it is set once. A null column cannot match, but
  // it does not stop another column from matching.
  for (const char* c : {"p.idProduto", "p.idgrupoProduto", "g.descricao", "p.nome", "p.descricao", "p.referencia", "p.un",
                        "p.valCompra", "p.valVenda"})
    campos << QString::fromLatin1(c) + QStringLiteral(" LIKE :pesquisa");
  // The left join keeps products whose group is missing. The parentheses around the OR list are
  // needed because AND binds tighter: without them an inactive product could match through any
  // condition after the first.
  QStringList sql{QStringLiteral("SELECT p.idProduto AS \"ID\", p.idgrupoProduto AS \"ID Grupo\", g.descricao AS \"Grupo\","),
                  QStringLiteral("  p.nome AS \"Nome\", p.referencia AS \"Referência\", p.un AS \"UN\","),
                  QStringLiteral("  p.valCompra AS \"Val. Compra\", p.valVenda AS \"Val. Venda\", p.descricao AS \"Descrição\""),
                  QStringLiteral("FROM produtos AS p LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"),
                  QStringLiteral("WHERE p.status = 'A' AND (") + campos.join(QStringLiteral(" OR ")) + QStringLiteral(")")};
  const bool grupo = cbOrigem->currentIndex() > 0;
  if (grupo) sql << QStringLiteral("  AND p.idgrupoProduto = :grupo");
  zqProdutos->SetSQL(sql);
  zqProdutos->ParamByName(QStringLiteral("pesquisa")).SetAsString(padrao);
  // The parameter exists only when the group condition was added to the SQL, so both depend on the
  // same flag.
  if (grupo) zqProdutos->ParamByName(QStringLiteral("grupo")).SetValue(CodigoAtual(cbOrigem));
  zqProdutos->Open();
}

void TfrmGrupoProdutos::Incluir(const QVariant& id, const QString& nome) {
  // A product already chosen is skipped, so adding id 20 twice leaves one row. Each call scans the
  // whole list: choosing 1000 different products at once costs 499,500 comparisons.
  for (int r = 0; r < Escolhidos->rowCount(); ++r)
    if (Escolhidos->item(r, 0)->data(Qt::DisplayRole) == id) return;
  auto* a = new QStandardItem;
  // The id is stored as the variant it came as, not as text, so the comparison above and the value
  // bound in btnOkClick keep the field's own type.
  a->setData(id, Qt::DisplayRole);
  Escolhidos->appendRow({a, new QStandardItem(nome)});
}

void TfrmGrupoProdutos::Adicionar() {
  // The product is taken from the query's current row, not from the grid's selection.
  if (zqProdutos->Active() && !zqProdutos->IsEmpty())
    Incluir(zqProdutos->FieldByName(QStringLiteral("ID")).Value(), zqProdutos->FieldByName(QStringLiteral("Nome")).AsString());
  // Focus returns to the grid because typed letters reach the search only from there.
  grdProdutos->setFocus();
}

void TfrmGrupoProdutos::AdicionarTodos() {
  // Earlier choices are dropped, so the result is exactly the rows of the current search, not an
  // addition to them.
  Escolhidos->removeRows(0, Escolhidos->rowCount());
  if (zqProdutos->Active()) {
    // The loop moves the query to its end. The bookmark puts the user back on the row they were
    // on, provided it is still valid.
    const TBookmark marca = zqProdutos->GetBookmark();
    for (zqProdutos->First(); !zqProdutos->Eof(); zqProdutos->Next())
      Incluir(zqProdutos->FieldByName(QStringLiteral("ID")).Value(), zqProdutos->FieldByName(QStringLiteral("Nome")).AsString());
    if (zqProdutos->BookmarkValid(marca)) zqProdutos->GotoBookmark(marca);
  }
  grdProdutos->setFocus();
}

void TfrmGrupoProdutos::Remover() {
  const QModelIndex i = grdEscolhidos->currentIndex();
  // With no current row in the chosen list the index is invalid and nothing is removed.
  if (i.isValid()) Escolhidos->removeRow(i.row());
  grdProdutos->setFocus();
}

void TfrmGrupoProdutos::RemoverTodos() {
  Escolhidos->removeRows(0, Escolhidos->rowCount());
  grdProdutos->setFocus();
}

void TfrmGrupoProdutos::btnOkClick() {
  // No destination selected gives index -1, which would leave no code to write.
  if (cbDestino->currentIndex() < 0) {
    Mensagem(QStringLiteral("Selecione o grupo de produto de destino."), windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  if (Escolhidos->rowCount() == 0) {
    Mensagem(QStringLiteral("Selecione um produto."), windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  // Any answer other than Yes leaves the chosen list untouched.
  if (Mensagem(QStringLiteral("Deseja Transferir todos os produtos selecionados para o grupo \r") +
                   cbDestino->currentText() + QLatin1Char('?'),
               windowTitle(), MB::YESNO | MB::ICONQUESTION, true) != IDYES)
    return;
  // The COMMIT or ROLLBACK below ends everything open on this connection, so the transfer starts
  // only when Livre allows it. Otherwise it returns with the choice intact.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Both the normal path and the catch must enable the window again, or it would stay dead to
  // input.
  setEnabled(false);
  try {
    QSqlQuery q(fConexao);
    // Prepared once and run for each product. The values are bound by position: first the
    // destination group, then the product id, and the count starts again after each exec.
    q.prepare(QStringLiteral("UPDATE produtos SET idgrupoProduto = ? WHERE idProduto = ?"));
    for (int r = 0; r < Escolhidos->rowCount(); ++r) {
      q.addBindValue(CodigoAtual(cbDestino));
      q.addBindValue(Escolhidos->item(r, 0)->data(Qt::DisplayRole));
      // QSqlQuery reports an error by returning false, so it is turned into an exception to reach
      // the rollback below.
      if (!q.exec()) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
    }
    // Sent after the last update, so other connections see either all the products moved or none.
    FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
    // The list is emptied only after the commit; an update that fails keeps the choice for another
    // try.
    Escolhidos->removeRows(0, Escolhidos->rowCount());
    setEnabled(true);
    // The shared product list may be open in another screen and still show the old groups; a
    // closed query is left closed.
    if (fConsultas->zqProdutos->Active()) fConsultas->zqProdutos->Refresh();
    Pesquisar();
    QGuiApplication::restoreOverrideCursor();
  } catch (const std::exception& e) {
    // No transfer is left half-done: it is undone and every product stays chosen.
    FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("ROLLBACK"));
    setEnabled(true);
    // Override cursors are stacked, so the one set above needs exactly one restore on each path.
    // It happens before the throw, so the error message does not appear under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    throw Exception(Exception::Rethrown(QStringLiteral("Erro ao Transferir produtos."), e));
  }
  Mensagem(QStringLiteral("Transferência concluida com sucesso."), windowTitle(), MB::OK | MB::ICONINFORMATION);
}

bool TfrmGrupoProdutos::eventFilter(QObject* obj, QEvent* ev) {
  // Only key presses in the product grid are handled here. Returning true keeps the key from the
  // grid; false lets the grid act on it.
  if (obj != grdProdutos || ev->type() != QEvent::KeyPress) return TFormBase::eventFilter(obj, ev);
  auto* k = static_cast<QKeyEvent*>(ev);
  switch (k->key()) {
    case Qt::Key_Tab:
      return false;
    case Qt::Key_Escape:
      close();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter searches at once if the text changed since the last search. The timer is stopped so
      // that the same search does not run again a moment later.
      if (edtPesquisa->text() != sFiltro) {
        Timer1->stop();
        FormBase::Protegido([this] { Pesquisar(); });
      }
      return true;
    case Qt::Key_Backspace:
      // On an empty text the length asked for is -1, for which QString::left returns the whole
      // string, so it stays empty.
      edtPesquisa->setText(edtPesquisa->text().left(edtPesquisa->text().length() - 1));
      Timer1->start();
      return true;
    default:
      break;
  }
  const QString t = k->text();
  // Arrow and function keys carry no printable text and go on to the grid, so moving through the
  // rows still works. Letters are added in upper case: typing "arroz" searches for "ARROZ".
  if (!t.isEmpty() && t.at(0).isPrint()) {
    edtPesquisa->setText(edtPesquisa->text() + t.toUpper());
    Timer1->start();
    return true;
  }
  return false;
}

void TfrmGrupoProdutos::closeEvent(QCloseEvent* e) {
  TFormBase::closeEvent(e);
  // The pointer may be null, as when the area is taken down before its windows. The call comes
  // last, so nothing in this handler uses the window after it has been handed over.
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}
