/*
 * Lists products from the shared query, filtered by group and status, and paints rows short of
 * stock in red through a delegate on the grid. The constructor builds the widgets, FormCreate
 * fills the combos and decides which shortcuts are enabled, and FormShow filters before the base
 * shows the list. Filtrar is the one place that rewrites, binds and opens the query. The search
 * builds a separate statement from the same combos and then moves the list to the chosen product.
 * The shortcuts open screens through MDIGlobal or through handlers that other units install.
 */
#include "registers/forms/UlstProtudos.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

namespace {

// Rows whose stock is below their minimum stock are drawn in red.
class TDelegateEstoque : public QStyledItemDelegate {
 public:
  TDelegateEstoque(QObject* pai, TQuery* consulta) : QStyledItemDelegate(pai), fConsulta(consulta) {}

  // The row number goes straight to the query, so grid rows and query rows must be in the same
  // order. It is static so that EstoqueAbaixoDoMinimo answers by the same rule as the painting.
  static bool AbaixoDoMinimo(const TQuery* q, int linha) {
    const TField* estoque = q ? q->FindField(QStringLiteral("estoque")) : nullptr;
    const TField* minimo = q ? q->FindField(QStringLiteral("EstoqueMin")) : nullptr;
    // Hiding either column also turns the red off.
    if (!estoque || !minimo || !estoque->Visible || !minimo->Visible) return false;
    const QVariant e = q->ValorNaLinha(linha, estoque->Index());
    // A product without a stock value is not treated as being short of stock.
    if (e.isNull()) return false;
    const QVariant m = q->ValorNaLinha(linha, minimo->Index());
    // The comparison is strict: with a minimum of 5, a stock of 4 is red and a stock of 5 is not.
    return MoedaDoBanco(e) < MoedaDoBanco(m);
  }

 protected:
  // Only the row of the index is tested, so all the cells of a short row turn red.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (AbaixoDoMinimo(fConsulta, index.row())) {
      option->palette.setColor(QPalette::Text, Qt::red);
      // Selected cells draw their text with this colour, so the row stays red when selected.
      option->palette.setColor(QPalette::HighlightedText, Qt::red);
    }
  }

 private:
  // Becomes null if the query is destroyed before the delegate, and AbaixoDoMinimo answers false
  // for null.
  QPointer<TQuery> fConsulta;
};

}  // namespace

// Holds one handler for the whole program; the returned reference is used both to install it and
// to call it.
std::function<void(QWidget*)>& TlstProtudos::ExecutarFornecedoresProduto() {
  static std::function<void(QWidget*)> f;
  return f;
}

std::function<void(QWidget*, const QString&)>& TlstProtudos::AbrirAjustePorGrupo() {
  static std::function<void(QWidget*, const QString&)> f;
  return f;
}

TlstProtudos::TlstProtudos(TConsultasDM1* consultas, QSqlDatabase conexao) : fConexao(conexao), fConsultas(consultas) {
  setObjectName(QStringLiteral("lstProtudos"));
  setWindowTitle(QStringLiteral("Lista de Produtos"));
  ZQMestre = consultas->zqProdutos;
  Ficha = QStringLiteral("TfchProdutos");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };

  auto* filtros = new QWidget(this);
  auto* h = new QHBoxLayout(filtros);
  h->setContentsMargins(6, 4, 6, 0);
  cbGrupo = new QComboBox(filtros);
  cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
  cbGrupo->setMinimumWidth(220);
  cbStatus = new QComboBox(filtros);
  cbStatus->setObjectName(QStringLiteral("cbStatus"));
  h->addWidget(new QLabel(QStringLiteral("Grupo:"), filtros));
  h->addWidget(cbGrupo);
  h->addWidget(new QLabel(QStringLiteral("Status:"), filtros));
  h->addWidget(cbStatus);
  h->addStretch(1);
  if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) raiz->insertWidget(0, filtros);

  auto botao = [this](const char* nome, const char* caption, const char* dica) {
    auto* b = FormBase::NovoBotao(lcBotoes, QString::fromLatin1(nome), QString::fromUtf8(caption), QString::fromUtf8(dica));
    // Each button goes in at the left end, so they appear in the reverse of the order of creation:
    // btnFornecedores, made last, comes first.
    if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(0, b);
    return b;
  };
  btnAjusteGrupo = botao("btnAjusteGrupo", "Ajuste por grupo", "");
  btnTransferencia = botao("Button1", "Transferência", "Transferência entre grupos");
  btnGerarCompras = botao("BitBtn2", "Gerar Compras", "Gerar Pedidos de Compras");
  btnFornecedores = botao("BitBtn1", "Fornecedores", "Lista de fornecedores do produto");
  connect(btnFornecedores, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnFornecedoresClick(); }); });
  connect(btnGerarCompras, &QPushButton::clicked, this, [] {
    FormBase::Protegido([] { if (MDIGlobal) MDIGlobal->CriaForm(kGerarCompras); });
  });
  connect(btnTransferencia, &QPushButton::clicked, this, [] {
    FormBase::Protegido([] { if (MDIGlobal) MDIGlobal->CriaForm(kTransferencia); });
  });
  connect(btnAjusteGrupo, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      // The empty text means that no group is chosen beforehand.
      if (AbrirAjustePorGrupo()) AbrirAjustePorGrupo()(this, QString());
    });
  });
  // The view does not take ownership of a delegate, so the grid is also passed as its parent.
  // ZQMestre must already be set, as the delegate keeps the query it receives here.
  cxGrid1DBTableView1->setItemDelegate(new TDelegateEstoque(cxGrid1DBTableView1, ZQMestre));
}

void TlstProtudos::FormCreate() {
  TlstBase::FormCreate();
  // Keeps the combos silent while they are filled, so the query is not opened before FormShow.
  const QSignalBlocker b1(cbGrupo), b2(cbStatus);
  const bool otimizar = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("OtimizarListaProdutos"), false, fConexao).toBool();
  cbGrupo->clear();
  cbGrupo->addItem(QStringLiteral("- Todos"));
  cbGrupo->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM grupo_produtos ORDER BY descricao"),
                                         QStringLiteral("idgrupoProduto"), QStringLiteral("descricao"), QString(), false));
  cbGrupo->setCurrentIndex(otimizar && cbGrupo->count() > 1 ? 1 : 0);
  cbStatus->clear();
  cbStatus->addItems({QStringLiteral(" - Todos"), QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo")});
  // The list starts with active products only.
  cbStatus->setCurrentIndex(1);
  connect(cbGrupo, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { Filtrar(); }); });
  connect(cbStatus, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { Filtrar(); }); });
  auto registrado = [](const QString& c) { return MDIGlobal && MDIGlobal->Registrado(c); };
  btnFornecedores->setEnabled(registrado(kFornecedorProduto));
  btnGerarCompras->setEnabled(registrado(kGerarCompras));
  btnTransferencia->setEnabled(registrado(kTransferencia));
  // Evaluated once here, so the handler must be installed before this method runs for the button
  // to be enabled.
  btnAjusteGrupo->setEnabled(bool(AbrirAjustePorGrupo()));
}

void TlstProtudos::FormShow() {
  // The query is filtered and opened first, so the base shows the final rows.
  Filtrar();
  TlstBase::FormShow();
}

void TlstProtudos::Filtrar() {
  // A row being typed in the record form is never reopened away (the list
  // is shown again when the record form comes and goes).
  if (!ZQMestre || ZQMestre->State() == TDataSetState::dsInsert || ZQMestre->State() == TDataSetState::dsEdit) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor restores the cursor on leaving the method, even when opening the query throws.
  struct Cursor {
    ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
  } cursor;
  // A product stored without the mark was typed by a person.
  QString filtro = QStringLiteral("IFNULL(p.automatico, \"N\") = \"N\"");
  const bool grupo = cbGrupo->currentIndex() > 0;
  const bool status = cbStatus->currentIndex() > 0;
  if (grupo) filtro += QStringLiteral(" AND p.idgrupoProduto = :filtroGrupo");
  if (status) filtro += QStringLiteral(" AND p.status = :filtroStatus");
  SQLAddWhere(*ZQMestre, filtro, false);
  // Binding has to follow SQLAddWhere, which brings the parameters into the statement, and come
  // before Open.
  if (grupo) ZQMestre->ParamByName(QStringLiteral("filtroGrupo")).SetValue(CodigoEntreColchetes(cbGrupo->currentText()));
  if (status) ZQMestre->ParamByName(QStringLiteral("filtroStatus")).SetValue(CodigoEntreColchetes(cbStatus->currentText()));
  ZQMestre->Open();
}

void TlstProtudos::BtnLocalizarClick() {
  ProdutosComum::TConsultaAuxiliar c;
  c.Caption = QStringLiteral("Busca");
  // Set only when the option is on and no group narrows the search.
  c.EmBranco = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("OtimizarListaProdutos"), false, fConexao).toBool() &&
               cbGrupo->currentIndex() == 0;
  c.SQL = QStringList{
      QStringLiteral("SELECT"),
      QStringLiteral("  p.idProduto AS \"ID\", gp.descricao AS \"Grupo\", p.nome AS \"Nome\", p.referencia AS \"Referência\","),
      QStringLiteral("  m.descricao AS \"Marca\", p.localizacao AS \"Localização\", p.codBarras AS \"Cód. Barras\","),
      QStringLiteral("  p.un AS \"Unid.\", p.valVenda AS \"Val. Venda\", pe.estoque AS \"Estoque\","),
      QStringLiteral("  p.estoqueMin AS \"Estoque Min.\", p.cstICMS AS \"CST ICMS\", p.pRedICMS AS \"Red. ICMS %\","),
      QStringLiteral("  p.pICMS AS \"ICMS %\", p.pAgrICMSST AS \"Agr. ICMS ST %\", p.pRedICMSST AS \"Red. ICMS ST %\","),
      QStringLiteral("  p.pICMSST AS \"ICMS ST %\", p.cstPIS AS \"CST PIS\", p.pPIS AS \"PIS %\""),
      QStringLiteral("FROM produtos AS p"),
      QStringLiteral("  LEFT JOIN grupo_produtos AS gp ON (gp.idgrupoProduto = p.idgrupoProduto)"),
      QStringLiteral("  LEFT JOIN marcas AS m ON (m.idMarca = p.idMarca)"),
      QStringLiteral("  LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)"),
      QStringLiteral("WHERE (1=1)")};
  if (cbGrupo->currentIndex() > 0) {
    c.SQL << QStringLiteral("  AND p.idgrupoProduto = :grupo");
    // The key is the parameter name without its colon and must match the name in the condition
    // just added.
    c.Parametros.insert(QStringLiteral("grupo"), CodigoEntreColchetes(cbGrupo->currentText()));
  }
  if (cbStatus->currentIndex() > 0) {
    c.SQL << QStringLiteral("  AND p.status = :status");
    c.Parametros.insert(QStringLiteral("status"), CodigoEntreColchetes(cbStatus->currentText()));
  }
  QStringList busca;
  // Each name becomes one LIKE condition; they are joined by OR inside one bracket, as in
  // (p.idProduto LIKE "%%" OR gp.descricao LIKE "%%" ...), so the group and status still apply to
  // all of them.
  for (const char* col : {"p.idProduto", "gp.descricao", "p.nome", "p.localizacao", "m.descricao", "p.codBarras", "p.un",
                          "p.valVenda", "pe.estoque", "p.referencia", "p.estoqueMin", "p.cstICMS", "p.pRedICMS", "p.pICMS",
                          "p.pAgrICMSST", "p.pRedICMSST", "p.pICMSST", "p.cstPIS", "p.pPIS"})
    busca << QString::fromLatin1(col) + QStringLiteral(" LIKE \"%%\"");
  c.SQL << QStringLiteral("  AND (") + busca.join(QStringLiteral(" OR ")) + QStringLiteral(")")
        << QStringLiteral("ORDER BY p.idProduto");
  QVariantMap linha;
  if (!ProdutosComum::Escolher(this, fConexao, c, linha) || !ZQMestre) return;
  // The chosen row is keyed by the aliases of the SELECT, so "ID" here is p.idProduto.
  ZQMestre->Locate(QStringLiteral("idProduto"), linha.value(QStringLiteral("ID")), {TLocateOption::loCaseInsensitive});
  cxGrid1DBTableView1->setFocus();
}

void TlstProtudos::btnFornecedoresClick() {
  // Without a current product there is nothing to list, so the screen is not opened at all.
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty() || !MDIGlobal) return;
  MDIGlobal->CriaForm(kFornecedorProduto);
  if (QWidget* tela = MDIGlobal->FormCriado(); tela && ExecutarFornecedoresProduto()) ExecutarFornecedoresProduto()(tela);
}

bool TlstProtudos::EstoqueAbaixoDoMinimo(int linha) const { return TDelegateEstoque::AbaixoDoMinimo(ZQMestre, linha); }
