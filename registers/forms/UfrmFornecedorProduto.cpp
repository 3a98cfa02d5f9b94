/*
 * Lets the user match supplier lines to shop products in a grid and then writes the matches to the
 * database. TModeloVinculo holds the rows and decides which cells may be edited; the view and the
 * delegate go through data and setData, while the dialog changes rows directly through Linhas()
 * and must then call LinhaMudou so that the view repaints. Execute loads the groups and rows,
 * Atribuir fills a row from the lookup list, and Gravar validates the rows before it registers and
 * links them one after another.
 */
#include "registers/forms/UfrmFornecedorProduto.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UQuery.h"
#include "core/uHelpers.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QBrush>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

// The drop-downs of the Grupo and UN columns.
class TDelegateVinculo : public QStyledItemDelegate {
 public:
  TDelegateVinculo(TModeloVinculo* modelo, QObject* parent) : QStyledItemDelegate(parent), fModelo(modelo) {}
  // Both combos keep the value for the model as item data, so a group travels as its key and not
  // as its description. Other columns get Qt's default editor.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() == TModeloVinculo::cGrupo) {
      auto* c = new QComboBox(parent);
      for (const auto& [id, descricao] : fModelo->Grupos()) c->addItem(descricao, id);
      return c;
    }
    if (index.column() == TModeloVinculo::cUn) {
      auto* c = new QComboBox(parent);
      for (QStringView u : UnidadesMedida) c->addItem(u.toString(), u.toString());
      return c;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
      // findData gives -1 for a value that is not in the list, which leaves the combo with nothing
      // selected.
      c->setCurrentIndex(c->findData(index.data(Qt::EditRole)));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
      // With nothing selected currentData is an invalid QVariant, which setData turns into group 0
      // or an empty unit.
      model->setData(index, c->currentData(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  TModeloVinculo* fModelo;
};

const QString kCaption = QStringLiteral("Fornecedor por Produto");

// Why the typed factor cannot be taken (empty: it can): a number in the
// shop's form ("12", "0,5", "1.234,5"), above zero, of at most 3 decimals
// and below a million, as the link stores it.
QString MotivoFatorInvalido(const QString& digitado) {
  QString normal;
  if (!TStrHelper::NumeroDigitado(digitado, normal))
    return QStringLiteral("\"%1\" não é um fator de conversão válido: informe um número com vírgula nas casas decimais "
                          "(por exemplo 12 ou 0,5).")
        .arg(digitado);
  const qsizetype virgula = normal.indexOf(QLatin1Char(','));
  // The conditional yields a temporary copy, so taking the minus out here leaves it in normal,
  // where the sign is tested below.
  const QString inteiros = (virgula < 0 ? normal : normal.left(virgula)).remove(QLatin1Char('-'));
  const QString decimais = virgula < 0 ? QString() : normal.mid(virgula + 1);
  // Zero means that each digit is a 0: "0,00" splits into "0" and "00", three zeros in three
  // digits.
  const bool zero = QString(inteiros + decimais).count(QLatin1Char('0')) == inteiros.size() + decimais.size();
  if (normal.startsWith(QLatin1Char('-')) || zero)
    return QStringLiteral("O fator de conversão deve ser maior que zero (foi digitado \"%1\").").arg(digitado);
  // Trailing zeros do not count: "0,5000" leaves "5" and passes, "0,0005" leaves four digits and
  // is refused.
  if (QString(decimais).remove(QRegularExpression(QStringLiteral("0+$"))).size() > 3)
    return QStringLiteral("O fator de conversão aceita até 3 casas decimais (foi digitado \"%1\").").arg(digitado);
  // Leading zeros do not count either: "000123" leaves three digits, "1000000" leaves seven and is
  // refused, so 999999 is the largest whole part.
  if (QString(inteiros).remove(QRegularExpression(QStringLiteral("^0+"))).size() > 6)
    return QStringLiteral("O fator de conversão deve ser menor que 1.000.000 (foi digitado \"%1\").").arg(digitado);
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------

void TModeloVinculo::SetLinhas(std::vector<TLinhaVinculo> linhas) {
  // The reset makes the view forget its current cell, so a caller that needs one selects it
  // afterwards, as Execute does.
  beginResetModel();
  fLinhas = std::move(linhas);
  endResetModel();
}

// An unknown key gives an empty name, so the cell is shown blank.
QString TModeloVinculo::NomeGrupo(int id) const {
  for (const auto& [g, descricao] : fGrupos)
    if (g == id) return descricao;
  return {};
}

// The order of the tests matters. The mark can be changed on any row; a row with a product opens
// only the factor, even if it is also marked; a row with neither is closed; a marked row opens the
// five columns that describe the new product.
bool TModeloVinculo::Editavel(int row, int column) const {
  const TLinhaVinculo& l = fLinhas.at(std::size_t(row));
  if (column == cCadastrar) return true;
  if (l.idProduto > 0) return column == cFator;
  if (!l.Cadastrar) return false;
  return column == cDescricao || column == cFator || column == cGrupo || column == cUn || column == cValVenda;
}

// Signals the whole row, because a new mark or product also changes which of its other cells are
// editable and therefore grey.
void TModeloVinculo::LinhaMudou(int row) { emit dataChanged(index(row, 0), index(row, cColunas - 1)); }

void TModeloVinculo::AlternarCadastrar(int row) {
  TLinhaVinculo& l = fLinhas.at(std::size_t(row));
  l.Cadastrar = !l.Cadastrar;
  // A row to be registered must not keep a product chosen before. Taking the mark off does not
  // bring that product back.
  if (l.Cadastrar) l.LimparProduto();
  LinhaMudou(row);
}

// A table has no child rows, so a valid parent must give 0 here and in columnCount.
int TModeloVinculo::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(fLinhas.size()); }
int TModeloVinculo::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cColunas; }

QVariant TModeloVinculo::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // One title per TColuna value, in the same order; a new column needs its title at the same
  // position.
  static const char* titulos[] = {"Número da NF", "ID Fornecedor", "Fornecedor", "Código",    "Descrição",
                                  "Fator",        "ID Produto",    "Produto",    "Grupo",     "UN",
                                  "Val. Venda",   "Cadastrar",     "Index"};
  return QString::fromUtf8(titulos[section]);
}

QVariant TModeloVinculo::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TLinhaVinculo& l = fLinhas.at(std::size_t(index.row()));
  if (role == Qt::BackgroundRole && !Editavel(index.row(), index.column())) return QBrush(Qt::lightGray);
  if (index.column() == cCadastrar) {
    if (role == Qt::CheckStateRole) return l.Cadastrar ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const bool edicao = role == Qt::EditRole;
  switch (index.column()) {
    case cNumNF: return l.NumNF;
    case cIdPessoa: return qlonglong(l.idPessoa);
    case cRazaoSocial: return l.razaoSocial;
    case cCodigo: return l.Codigo;
    case cDescricao: return l.Descricao;
    case cFator: {
      // As the shop writes it ("0,5"), or what was typed and not taken.
      if (!l.fatorDigitado.isEmpty()) return l.fatorDigitado;
      // Three decimals guarantee a decimal point, so only decimal zeros are cut: 10 becomes
      // "10.000" and then "10", 0.5 becomes "0.500" and then "0,5".
      QString t = QString::number(l.fatorConversao, 'f', 3);
      t.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
      return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case cIdProduto: return l.idProduto > 0 ? QVariant(qlonglong(l.idProduto)) : QVariant();
    case cNome: return l.nome;
    // The editor needs the key to find its item; the grid shows the name.
    case cGrupo: return edicao ? QVariant(l.idGrupo) : QVariant(NomeGrupo(l.idGrupo));
    case cUn: return l.un;
    case cValVenda:
      // The edit text leaves out "R$  ", because setData gives the text to Currency::FromString.
      return edicao ? QVariant(l.valVenda.ToString(3)) : QVariant(QStringLiteral("R$  ") + l.valVenda.ToString(3));
    case cIndex: return l.Index;
    default: return {};
  }
}

Qt::ItemFlags TModeloVinculo::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Checkable but not editable: the mark changes through CheckStateRole and no editor opens on it.
  if (index.column() == cCadastrar) return f | Qt::ItemIsUserCheckable;
  if (Editavel(index.row(), index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool TModeloVinculo::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  TLinhaVinculo& l = fLinhas.at(std::size_t(index.row()));
  if (index.column() == cCadastrar && role == Qt::CheckStateRole) {
    // Toggles only on a real change, so setting the same state twice does not flip the mark back.
    if ((value.toInt() == Qt::Checked) != l.Cadastrar) AlternarCadastrar(index.row());
    return true;
  }
  // Repeats the rule of flags for callers that write to the model without going through the view.
  if (role != Qt::EditRole || !Editavel(index.row(), index.column())) return false;
  switch (index.column()) {
    case cDescricao:
      l.Descricao = value.toString().left(50);
      break;
    case cFator: {
      const QString digitado = value.toString().trimmed();
      const QString motivo = MotivoFatorInvalido(digitado);
      if (!motivo.isEmpty()) {
        // The cell keeps what was typed, for correcting; "Gravar" refuses it.
        l.fatorDigitado = digitado.isEmpty() ? QStringLiteral(" ") : digitado;
        LinhaMudou(index.row());
        Mensagem(motivo, kCaption, MB::OK | MB::ICONERROR);
        return false;
      }
      l.fatorConversao = EditEx::TextoParaNumero(digitado);
      // Makes data() show the stored number again instead of the refused text.
      l.fatorDigitado.clear();
      break;
    }
    case cGrupo:
      l.idGrupo = value.toInt();
      break;
    case cUn:
      l.un = value.toString().left(3);
      break;
    case cValVenda: {
      bool ok = false;
      const Currency v = Currency::FromString(value.toString().trimmed(), &ok);
      // An unreadable amount leaves the previous sale value in place.
      if (!ok) return false;
      l.valVenda = v;
      break;
    }
    default:
      return false;
  }
  LinhaMudou(index.row());
  return true;
}

// ---------------------------------------------------------------------------

TfrmFornecedorProduto::TfrmFornecedorProduto(QWidget* parent, QSqlDatabase conexao)
    : QDialog(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmFornecedorProduto"));
  setWindowTitle(kCaption);
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  Grade = new QTableView(this);
  Grade->setObjectName(QStringLiteral("DBGrid1"));
  Modelo = new TModeloVinculo(this);
  Grade->setModel(Modelo);
  Grade->setItemDelegate(new TDelegateVinculo(Modelo, Grade));
  // Columns can be hidden only after setModel, since the header has no sections before it.
  Grade->setColumnHidden(TModeloVinculo::cIdPessoa, true);
  Grade->setColumnHidden(TModeloVinculo::cIndex, true);
  Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grade->installEventFilter(this);
  raiz->addWidget(Grade, 1);
  auto* barra = new QHBoxLayout;
  BtnAtribuir = FormBase::NovoBotao(this, QStringLiteral("BtnAtribuir"), QStringLiteral("Atribuir"),
                                    QStringLiteral("Relacionar com um produto cadastrado"));
  BtnGravar = FormBase::NovoBotao(this, QStringLiteral("BtnGravar"), QStringLiteral("Gravar"), QStringLiteral("Gravar"));
  BtnSair = FormBase::NovoBotao(this, QStringLiteral("BtnSair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
  barra->addWidget(BtnAtribuir);
  barra->addStretch(1);
  barra->addWidget(BtnGravar);
  barra->addWidget(BtnSair);
  raiz->addLayout(barra);
  connect(BtnAtribuir, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Atribuir(); }); });
  connect(BtnGravar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Gravar(); }); });
  connect(BtnSair, &QPushButton::clicked, this, [this] { reject(); });
  // A double click opens the lookup only on cells that cannot be edited. The Cadastrar column
  // counts as editable, so it never opens it.
  connect(Grade, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    if (!Modelo->Editavel(i.row(), i.column())) FormBase::Protegido([this] { Atribuir(); });
  });
}

TfrmFornecedorProduto::~TfrmFornecedorProduto() = default;

void TfrmFornecedorProduto::Execute(TListaFornecedorProduto* aLstFP) {
  // Gravar reads this list again through each row's Index, so it must outlive the window's work
  // and keep its order.
  fLista = aLstFP;
  TQuery grupos;
  grupos.SetConnection(fConexao);
  grupos.ReadOnly = true;
  grupos.SetSQL(QStringLiteral("SELECT * FROM grupo_produtos"));
  grupos.Open();
  std::vector<std::pair<int, QString>> g;
  for (grupos.First(); !grupos.Eof(); grupos.Next())
    g.emplace_back(grupos.FieldByName(QStringLiteral("idgrupoProduto")).AsInteger(),
                   grupos.FieldByName(QStringLiteral("descricao")).AsString());
  grupos.Close();
  // SetGrupos sends no signal; called before SetLinhas, it lets the reset there show the group
  // names as well.
  Modelo->SetGrupos(std::move(g));
  Modelo->SetLinhas(aLstFP ? FornecedorProduto::MontarLinhas(*aLstFP) : std::vector<TLinhaVinculo>{});
  if (Modelo->rowCount() > 0) SetLinhaAtual(0);
}

int TfrmFornecedorProduto::LinhaAtual() const {
  return Grade->currentIndex().isValid() ? Grade->currentIndex().row() : -1;
}

// Uses cCodigo because it is visible and never editable.
void TfrmFornecedorProduto::SetLinhaAtual(int row) { Grade->setCurrentIndex(Modelo->index(row, TModeloVinculo::cCodigo)); }

void TfrmFornecedorProduto::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  setWindowState(windowState() | Qt::WindowMaximized);
}

bool TfrmFornecedorProduto::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == Grade && ev->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(ev);
    // Space toggles the mark whichever column is current, and is consumed so that the table does
    // not act on it too.
    if (k->key() == Qt::Key_Space && LinhaAtual() >= 0) {
      Modelo->AlternarCadastrar(LinhaAtual());
      return true;
    }
    // Consumed so that Enter does not reach the dialog, where it could press the default button;
    // it only moves the focus to "Gravar".
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      BtnGravar->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(obj, ev);
}

void TfrmFornecedorProduto::Atribuir() {
  const int row = LinhaAtual();
  if (row < 0) return;
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Produtos"));
  // The aliases chosen here are the field names read after the choice. LIKE "%%" accepts any value
  // that is not null, so as written the search group holds back no product.
  lst.zrqAuxiliar->SetSQL(QStringList{
      QStringLiteral("SELECT p.idProduto AS `Id. Produto`, p.idgrupoProduto, g.Tipo, p.codBarras AS `Cod. Barras`, "
                     "p.Nome, p.un AS `Unid.`, p.valVenda AS `Val. Venda`, p.referencia AS `Referência`"),
      QStringLiteral("FROM produtos AS p"),
      QStringLiteral("LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"),
      QStringLiteral("WHERE (1=1) AND p.tpManufatura = 'T' AND p.status = 'A'"),
      QStringLiteral("  AND (p.idProduto LIKE \"%%\" OR g.Tipo LIKE \"%%\" OR p.codBarras LIKE \"%%\" OR p.Nome LIKE "
                     "\"%%\" OR p.un LIKE \"%%\" OR p.referencia LIKE \"%%\")"),
      QStringLiteral("ORDER BY p.idProduto")});
  // Hidden from the user but still in the query, since the row takes its group from it.
  lst.SetOcultarCampo(QStringLiteral("idgrupoProduto"));
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  TLinhaVinculo& l = Modelo->Linhas().at(std::size_t(row));
  // The values come from the record the lookup's query stands on, so they must be read before lst
  // goes out of scope.
  TQuery& q = *lst.zrqAuxiliar;
  l.idProduto = q.FieldByName(QStringLiteral("Id. Produto")).AsLargeInt();
  l.nome = q.FieldByName(QStringLiteral("Nome")).AsString();
  l.idGrupo = q.FieldByName(QStringLiteral("idgrupoProduto")).AsInteger();
  l.un = q.FieldByName(QStringLiteral("Unid.")).AsString();
  l.valVenda = q.FieldByName(QStringLiteral("Val. Venda")).AsCurrency();
  // A linked row must not also be registered as a new product.
  l.Cadastrar = false;
  Modelo->LinhaMudou(row);
}

void TfrmFornecedorProduto::Gravar() {
  std::vector<TLinhaVinculo>& linhas = Modelo->Linhas();
  QString mensagem;
  // Validates all rows before the first write; a result of 0 or more is the row at fault, which
  // becomes the current one.
  const int falha = FornecedorProduto::Validar(linhas, mensagem);
  if (falha >= 0) {
    SetLinhaAtual(falha);
    Mensagem(mensagem, windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor on each way out of the function, including the early return and an
  // exception.
  struct Cursor {
    ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
  } cursor;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    TLinhaVinculo& l = linhas[i];
    // The product key is tested along with the mark, so a row registered in an earlier attempt is
    // not registered twice.
    if (l.Cadastrar && l.idProduto <= 0) {
      // Index is the line's position in the caller's list. A null list or an index outside it
      // gives no origin and ends in the error below.
      const TFornecedorProduto* origem =
          fLista && l.Index >= 0 && std::size_t(l.Index) < fLista->size() ? (*fLista)[std::size_t(l.Index)].get()
                                                                          : nullptr;
      const TReturnInt64 r = origem ? FornecedorProduto::Cadastrar(fConexao, *origem, l)
                                    : TReturnInt64{true, 0, QStringLiteral("Linha do documento não encontrada.")};
      if (r.HasError) {
        SetLinhaAtual(int(i));
        Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
        return;
      }
      // Kept in the row at once, so that pressing "Gravar" again after a later row fails goes on
      // with this product.
      l.idProduto = r.Value;
      Modelo->LinhaMudou(int(i));
    }
    // Reached with a product key in either case, just registered or chosen before.
    FornecedorProduto::Vincular(fConexao, l.idPessoa, l.idProduto, l.Codigo, l.fatorConversao);
  }
  accept();
}
