/*
 * Lists and edits price tables and price ranges, and rewrites the prices of one table in bulk. The
 * table list hands the key and name of its current row to the adjustment dialog, which must have
 * both before it is shown, because showing it fills the label and the group choice. The update
 * actions build SQL text and a map of named values side by side, narrow both to the chosen group,
 * and run them with one commit. Generating prices instead reads the products still missing and
 * inserts them one at a time. The range list reaches the contract recalculation only through a
 * shared callback that has to be registered.
 */
#include "registers/forms/UTabelaPrecos.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/uCustomField.h"
#include "core/uHelpers.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Adds a button to the list's own button panel. It is moved to the second place only when that
// panel has a horizontal box layout; with another layout, or none, the cast gives null and the
// button stays where NovoBotao put it.
QPushButton* BotaoExtra(TlstBase* lista, const QString& nome, const QString& caption) {
  auto* b = FormBase::NovoBotao(lista->lcBotoes, nome, caption, caption);
  if (auto* barra = qobject_cast<QHBoxLayout*>(lista->lcBotoes->layout())) barra->insertWidget(1, b);
  return b;
}

// Runs one adjustment statement with its bound values and commits.
void Executar(QSqlDatabase conexao, const QStringList& sql, const QVariantMap& valores) {
  TQuery q;
  q.SetConnection(conexao);
  q.SetSQL(sql);
  // The keys are the parameter names without the colon, "tabela" for :tabela, so each key in the
  // map needs its parameter in the SQL text.
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.ParamByName(it.key()).SetValue(it.value());
  q.ExecSQL();
  // Sent on the same connection as the statement. An exception leaving ExecSQL skips it, so a
  // failed adjustment is not committed from here.
  ExecutarSQL(conexao, QStringLiteral("COMMIT"), false);
}

const QString kPergunta = QStringLiteral("\r\n\r\nDeseja continuar?");

// Restricts the statement to the products of the chosen group.
void CondicaoGrupo(std::optional<int> grupo, const QString& coluna, QStringList& sql, QVariantMap& valores) {
  // Without a group neither the text nor the values change, and the statement covers the whole
  // price table. With group 3 it gains "AND r.idProduto IN (...)" and the value grupo = 3. The
  // text starts with AND, so it may only be added after a WHERE clause.
  if (!grupo) return;
  // The column name is joined into the SQL and cannot be bound, so callers pass a fixed name. It
  // has to carry the alias of the statement it goes into: r, p1 or none.
  sql << QStringLiteral("  AND ") + coluna +
             QStringLiteral(" IN (SELECT idProduto FROM produtos WHERE idgrupoProduto = :grupo)");
  valores.insert(QStringLiteral("grupo"), *grupo);
}

}  // namespace

// ---------------------------------------------------------------------------

TlstTabelaPrecos::TlstTabelaPrecos(TQuery* zqTabelaPrecos, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("lstTabelaPrecos"));
  setWindowTitle(QStringLiteral("Lista das Tabelas de Preços"));
  setProperty("grupoAcesso", QStringLiteral("Tabelas de Preço"));
  ZQMestre = zqTabelaPrecos;
  Ficha = QStringLiteral("TfchTabelasPrecos");
  BtnAjuste = BotaoExtra(this, QStringLiteral("Button1"), QStringLiteral("Ajuste por Tabela"));
  connect(BtnAjuste, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BtnAjusteClick(); }); });
}

void TlstTabelaPrecos::FormShow() {
  // The query is shared and may already be open from elsewhere, in which case it is left as it
  // stands. It is opened before the base class does its own work on showing.
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstTabelaPrecos::BtnAjusteClick() {
  // With no current row there would be no key to adjust, so the dialog is not even created.
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) {
    Mensagem(QStringLiteral("Não existe registro para exibir."), windowTitle(), MB::OK | MB::ICONINFORMATION);
    return;
  }
  TfrmGerencialTabelaPrecos f(this, fConexao);
  // Both values must be set before exec(): the dialog reads them when it is shown, and its
  // statements use IdGrupo as the table key. They are copies in text form, so they do not follow
  // the list's current row.
  f.IdGrupo = ZQMestre->FieldByName(QStringLiteral("idTabelaPreco")).AsString();
  f.Descricao = ZQMestre->FieldByName(QStringLiteral("nome")).AsString();
  f.exec();
}

TfchTabelasPrecos::TfchTabelasPrecos(TDataSource* dsTabelaPrecos) {
  setObjectName(QStringLiteral("fchTabelasPrecos"));
  setWindowTitle(QStringLiteral("Ficha da Tabela de Preços"));
  SetDataSource(dsTabelaPrecos, QStringLiteral("idTabelaPreco"));
  AddCampo(QStringLiteral("nome"), QStringLiteral("Nome"));
  AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"));
  AddCombo(QStringLiteral("status"), {QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo")},
           QStringLiteral("Status"));
  AddCampo(QStringLiteral("comissaoVenda"), QStringLiteral("Comissão %"));
}

// ---------------------------------------------------------------------------

TfrmGerencialTabelaPrecos::TfrmGerencialTabelaPrecos(QWidget* parent, QSqlDatabase conexao)
    : QDialog(parent ? parent->window() : nullptr), fConexao(conexao) {
  setObjectName(QStringLiteral("frmGerencialTabelaPrecos"));
  setWindowTitle(QStringLiteral("Ajuste por tabela de preços"));
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  lblTabela = new QLabel(this);
  raiz->addWidget(lblTabela);
  cbGrupo = new QComboBox(this);
  cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
  raiz->addWidget(cbGrupo);
  BtnGerar = FormBase::NovoBotao(this, QStringLiteral("BtnGerar"),
                                 QStringLiteral("Gerar para todos os produtos do\ngrupo selecionado"),
                                 QStringLiteral("Gerar para todos os produtos"));
  BtnPadrao = FormBase::NovoBotao(this, QStringLiteral("BtnPadrao"), QStringLiteral("Usar valor padrão"),
                                  QStringLiteral("Usar valor padrão"));
  BtnImportar = FormBase::NovoBotao(this, QStringLiteral("BtnImportar"), QStringLiteral("Importar valor de outra tabela"),
                                    QStringLiteral("Importar valor de outra tabela"));
  for (QPushButton* b : {BtnGerar, BtnPadrao, BtnImportar}) raiz->addWidget(b);
  auto* campos = new QFormLayout;
  edtPercentual = new QLineEdit(this);
  edtPercentual->setObjectName(QStringLiteral("edtPercentual"));
  edtPercentual->setProperty("NomeCampo", QStringLiteral("Percentual"));
  // The range reaches below zero because a negative percentage lowers the prices; the quantity
  // field further down starts at 0.
  EditEx::TornarNumerica(edtPercentual, 2, -999999, 999999);
  BtnPercentual = FormBase::NovoBotao(this, QStringLiteral("BtnPercentual"), QStringLiteral("Aplicar"),
                                      QStringLiteral("Aplicar"));
  auto* linhaPercentual = new QHBoxLayout;
  linhaPercentual->addWidget(edtPercentual);
  linhaPercentual->addWidget(BtnPercentual);
  campos->addRow(QStringLiteral("% Valor Venda"), linhaPercentual);
  edtQtdeMinima = new QLineEdit(this);
  edtQtdeMinima->setObjectName(QStringLiteral("edtQtdeMinima"));
  edtQtdeMinima->setProperty("NomeCampo", QStringLiteral("Quantidade mínima"));
  EditEx::TornarNumerica(edtQtdeMinima, 0, 0, 999999999);
  // A quantity: a code read there is none.
  TCaixaQuantidade::Vigiar(edtQtdeMinima, Currency(999999999));
  BtnQtdeMinima = FormBase::NovoBotao(this, QStringLiteral("BtnQtdeMinima"), QStringLiteral("Aplicar"),
                                      QStringLiteral("Aplicar"));
  auto* linhaQtde = new QHBoxLayout;
  linhaQtde->addWidget(edtQtdeMinima);
  linhaQtde->addWidget(BtnQtdeMinima);
  campos->addRow(QStringLiteral("Qtde. mínima"), linhaQtde);
  raiz->addLayout(campos);
  BtnSair = FormBase::NovoBotao(this, QStringLiteral("BtnSair"), QStringLiteral("Sair"), QStringLiteral("Sair"));
  raiz->addWidget(BtnSair, 0, Qt::AlignRight);
  // Connects a button to one of the five actions, which therefore all take no argument and return
  // nothing. The handler keeps its own copy of the member pointer, since it runs long after this
  // constructor has returned.
  const auto ligar = [this](QPushButton* b, void (TfrmGerencialTabelaPrecos::*f)()) {
    connect(b, &QPushButton::clicked, this, [this, f] { FormBase::Protegido([this, f] { (this->*f)(); }); });
  };
  ligar(BtnGerar, &TfrmGerencialTabelaPrecos::GerarParaTodos);
  ligar(BtnPadrao, &TfrmGerencialTabelaPrecos::UsarValorPadrao);
  ligar(BtnImportar, &TfrmGerencialTabelaPrecos::ImportarDeOutraTabela);
  ligar(BtnPercentual, &TfrmGerencialTabelaPrecos::AplicarPercentual);
  ligar(BtnQtdeMinima, &TfrmGerencialTabelaPrecos::AplicarQtdeMinima);
  // Only closes the dialog. Each action has already committed its own changes, so leaving this way
  // undoes nothing.
  connect(BtnSair, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmGerencialTabelaPrecos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can receive this event more than once. The flag limits the filling to the first time,
  // so a later show keeps the group the user had chosen.
  if (!fMostrado) FormBase::Protegido([this] { FormShow(); });
}

void TfrmGerencialTabelaPrecos::FormShow() {
  // Set before the query below runs, so that an error while filling the groups does not make each
  // later show try again.
  fMostrado = true;
  lblTabela->setText(IdGrupo + QStringLiteral(" - ") + Descricao);
  // FormShow can also be called directly, and without this a second call would list the groups
  // twice.
  cbGrupo->clear();
  cbGrupo->addItems(MontarListaSQL(
      fConexao, QStringLiteral("SELECT idgrupoProduto, descricao FROM grupo_produtos ORDER BY descricao"),
      QStringLiteral("descricao"), QStringLiteral("- Todos"), QStringLiteral("idgrupoProduto")));
  cbGrupo->setCurrentIndex(0);
}

std::optional<int> TfrmGerencialTabelaPrecos::Grupo() const {
  const QString t = cbGrupo->currentText();
  const int a = t.indexOf(QLatin1Char('[')), f = t.indexOf(QLatin1Char(']'));
  if (a < 0 || f < a) return std::nullopt;
  bool ok = false;
  const int g = t.mid(a + 1, f - a - 1).trimmed().toInt(&ok);
  return ok ? std::optional<int>(g) : std::nullopt;
}

bool TfrmGerencialTabelaPrecos::Confirmar(const QString& pergunta) {
  // Only an explicit Yes counts; whatever else the message box returns leaves the prices as they
  // are.
  return Mensagem(pergunta + kPergunta, windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES;
}

void TfrmGerencialTabelaPrecos::GerarParaTodos() {
  if (!Confirmar(QStringLiteral("Esta opção irá gerar esta tabela de preços para todos os produtos."))) return;
  const std::optional<int> grupo = Grupo();
  TQuery q;
  q.SetConnection(fConexao);
  q.ReadOnly = true;
  QStringList sql{QStringLiteral("SELECT p.idProduto, p.valVenda"), QStringLiteral("FROM produtos AS p"),
                  QStringLiteral("WHERE (1=1)")};
  // Added only when a group is chosen, and bound further down under the same condition, because
  // otherwise the parameter would not exist in the text.
  if (grupo) sql << QStringLiteral(" AND p.idgrupoProduto = :grupo");
  // Products that already have a price in this table are left out. Existing prices are therefore
  // never overwritten here, and a second run finds nothing to add.
  sql << QStringLiteral(
      "  AND p.idProduto NOT IN (SELECT r.idProduto FROM precos AS r WHERE r.idTabelaPreco = :tabela)");
  q.SetSQL(sql);
  q.ParamByName(QStringLiteral("tabela")).SetAsString(IdGrupo);
  if (grupo) q.ParamByName(QStringLiteral("grupo")).SetAsInteger(*grupo);
  q.Open();
  // One prepared statement run once per product, each row's key taken from
  // the reserve before the statement that writes it.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The destructor restores the cursor however the method is left, also when an insert throws.
  // Override cursors are stacked, so each one set needs exactly one restore.
  struct Cursor {
    ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
  } cursor;
  TQuery inserir;
  inserir.SetConnection(fConexao);
  inserir.SetSQL(QStringLiteral("INSERT INTO precos (idPreco, idTabelaPreco, idProduto, valVenda) "
                                "VALUES (:id, :tabela, :produto, :valor)"));
  // All four parameters are set again for each product, because the same statement object is
  // reused. With no missing product the loop does not run and only the commit remains.
  for (q.First(); !q.Eof(); q.Next()) {
    inserir.ParamByName(QStringLiteral("id")).SetAsLargeInt(ChaveDaReservaDe(fConexao, QStringLiteral("precos")));
    inserir.ParamByName(QStringLiteral("tabela")).SetAsString(IdGrupo);
    inserir.ParamByName(QStringLiteral("produto")).SetAsLargeInt(q.FieldByName(QStringLiteral("idProduto")).AsLargeInt());
    // Copies the product's price as it is now. A later change to the product does not reach this
    // row until the standard value is applied again.
    inserir.ParamByName(QStringLiteral("valor")).SetValue(q.FieldByName(QStringLiteral("valVenda")).Value());
    inserir.ExecSQL();
  }
  // One commit after the loop, so the new rows become permanent together; an exception halfway
  // skips it.
  ExecutarSQL(fConexao, QStringLiteral("COMMIT"), false);
}

void TfrmGerencialTabelaPrecos::UsarValorPadrao() {
  if (!Confirmar(QStringLiteral(
          "Esta opção irá alterar o valor de venda da tabela para o valor do cadastro de produtos..")))
    return;
  const std::optional<int> grupo = Grupo();
  // Takes each price from the product's own record: a product sold at 30 but listed here at 3 goes
  // back to 30. Only rows already in the table change, so products without a price row are not
  // added.
  QStringList sql{QStringLiteral("UPDATE precos AS r"),
                  QStringLiteral("SET r.valVenda = (SELECT p.valVenda FROM produtos AS p WHERE p.idProduto = r.idProduto)"),
                  QStringLiteral("WHERE r.idTabelaPreco= :tabela")};
  QVariantMap v{{QStringLiteral("tabela"), IdGrupo}};
  CondicaoGrupo(grupo, QStringLiteral("r.idProduto"), sql, v);
  Executar(fConexao, sql, v);
}

void TfrmGerencialTabelaPrecos::ImportarDeOutraTabela() {
  // The table to import from is picked in a modal list. No yes/no question follows: accepting the
  // list starts the update at once, and closing it in another way changes nothing.
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Tabela de Preços"));
  lst.zrqAuxiliar->SetSQL(QStringList{
      QStringLiteral("SELECT idTabelaPreco AS ID, Nome, descricao AS `Descrição`"), QStringLiteral("FROM tabela_precos"),
      QStringLiteral("WHERE idTabelaPreco <> :tabela"),
      QStringLiteral("  AND (idTabelaPreco LIKE \"%%\" OR nome LIKE \"%%\" OR descricao LIKE \"%%\")"),
      QStringLiteral("ORDER BY idTabelaPreco")});
  lst.zrqAuxiliar->ParamByName(QStringLiteral("tabela")).SetAsString(IdGrupo);
  lst.Open();
  if (lst.exec() != QDialog::Accepted) return;
  // Read while the list object still exists, from the row that was current when it was accepted.
  const qlonglong outra = lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsLargeInt();
  const std::optional<int> grupo = Grupo();
  // The inner join touches only products priced in both tables. If the other table has product 1
  // at 7 and nothing else, product 1 becomes 7 and the remaining rows keep their prices.
  QStringList sql{QStringLiteral("UPDATE precos AS p1"),
                  QStringLiteral("JOIN precos AS p2 ON(p2.idProduto = p1.idProduto AND p2.idTabelaPreco = :outra)"),
                  QStringLiteral("SET p1.valVenda = p2.valVenda"), QStringLiteral("WHERE p1.idTabelaPreco = :tabela")};
  QVariantMap v{{QStringLiteral("tabela"), IdGrupo}, {QStringLiteral("outra"), outra}};
  CondicaoGrupo(grupo, QStringLiteral("p1.idProduto"), sql, v);
  Executar(fConexao, sql, v);
}

void TfrmGerencialTabelaPrecos::AplicarPercentual() {
  if (!Confirmar(QStringLiteral("Esta opção irá alterar o valor de venda."))) return;
  // Read as typed ("1.000" is a thousand); no number is none.
  const Currency n = TStrHelper::ToCurrencyDef(edtPercentual->text());
  // The percentage at 4 decimals, divided by 100 and rounded again to 4 decimals (ties to even).
  const Currency fracao = n / 100.0;
  const std::optional<int> grupo = Grupo();
  // The change applies to the current price, so repeated use compounds: 10 % takes 10 to 11 and a
  // second time to 12.1. A text of "2,5" gives the factor 0.025, and 7.700 becomes 7.8925, stored
  // as 7.893. A text that is no number gives 0 and leaves the prices unchanged.
  QStringList sql{QStringLiteral("UPDATE precos SET valVenda= valVenda + (valVenda * :fracao) WHERE idTabelaPreco= :tabela")};
  QVariantMap v{{QStringLiteral("tabela"), IdGrupo}, {QStringLiteral("fracao"), CampoUtil::CurrencySQL(fracao)}};
  CondicaoGrupo(grupo, QStringLiteral("idProduto"), sql, v);
  Executar(fConexao, sql, v);
}

void TfrmGerencialTabelaPrecos::AplicarQtdeMinima() {
  if (!Confirmar(QStringLiteral("Esta opção irá alterar a quantidade mínima de venda."))) return;
  // A whole number read as typed: "1.000" is a thousand.
  QString normal;
  // The comma marks decimals, so "1,5" is turned down, while "1.000" arrives as 1000. Rejected
  // text ends the method without a message, after the question has been answered.
  if (!TStrHelper::NumeroDigitado(edtQtdeMinima->text(), normal) || normal.contains(QLatin1Char(','))) return;
  bool ok = false;
  // The conversion also fails for a number too large for an int, and then nothing is written.
  const int qtde = normal.toInt(&ok);
  if (!ok) return;
  const std::optional<int> grupo = Grupo();
  QStringList sql{QStringLiteral("UPDATE precos SET qtde= :qtde WHERE idTabelaPreco= :tabela")};
  QVariantMap v{{QStringLiteral("tabela"), IdGrupo}, {QStringLiteral("qtde"), qtde}};
  CondicaoGrupo(grupo, QStringLiteral("idProduto"), sql, v);
  Executar(fConexao, sql, v);
}

// ---------------------------------------------------------------------------

TlstFaixaPreco::TRecalcularContratos& TlstFaixaPreco::RecalcularContratos() {
  // One callback for the whole program, created on the first call, so it can be registered before
  // any list exists. The reference lets callers set, test and clear it.
  static TRecalcularContratos f;
  return f;
}

TlstFaixaPreco::TlstFaixaPreco(TQuery* zqFaixaPreco, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("lstFaixaPreco"));
  setWindowTitle(QStringLiteral("Lista de Faixa de Preços"));
  setProperty("grupoAcesso", QStringLiteral("Faixa de Preço"));
  ZQMestre = zqFaixaPreco;
  Ficha = QStringLiteral("TfchFaixaPreco");
  OnLocalizarClick = [this] { Localizar(); };
  BtnRecalcular = BotaoExtra(this, QStringLiteral("BtnRecalcular"), QStringLiteral("Recalcular Contratos"));
  // The conversion of a std::function to bool is explicit, hence the cast; it is true while a
  // callback is registered.
  BtnRecalcular->setEnabled(static_cast<bool>(RecalcularContratos()));
  connect(BtnRecalcular, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      // Asked again at the click, because the callback may have been cleared since the button was
      // enabled, and calling an empty std::function throws.
      if (RecalcularContratos()) RecalcularContratos()(this);
    });
  });
}

void TlstFaixaPreco::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  // Repeated from the constructor, so that a callback registered between building and showing the
  // list still enables the button.
  BtnRecalcular->setEnabled(static_cast<bool>(RecalcularContratos()));
  TlstBase::FormShow();
}

void TlstFaixaPreco::Localizar() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Busca"));
  lst.zrqAuxiliar->SetSQL(QStringList{
      QStringLiteral("SELECT idFaixaPreco AS ID, descricao AS `Descrição`, percentual AS Percentual"),
      QStringLiteral("FROM faixa_preco"),
      QStringLiteral("WHERE idFaixaPreco LIKE \"%%\" OR descricao LIKE \"%%\" OR percentual LIKE \"%%\""),
      QStringLiteral("ORDER BY idFaixaPreco")});
  lst.Open();
  // Moves the list's own query to the chosen range. The key is read by position, so idFaixaPreco
  // has to stay the first column of the SELECT above. Cancelling leaves the current row alone.
  if (lst.exec() == QDialog::Accepted)
    ZQMestre->Locate(QStringLiteral("idFaixaPreco"), lst.zrqAuxiliar->Fields(0).Value());
}

TfchFaixaPreco::TfchFaixaPreco(TDataSource* dsFaixaPreco) {
  setObjectName(QStringLiteral("fchFaixaPreco"));
  setWindowTitle(QStringLiteral("Ficha de Faixa de Preço"));
  SetDataSource(dsFaixaPreco, QStringLiteral("idFaixaPreco"));
  AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"));
  AddCampo(QStringLiteral("percentual"), QStringLiteral("Percentual"));
}

void TfchFaixaPreco::BtnOkClick(QObject* Sender) {
  // The checks apply only while a record is being edited or inserted; otherwise there is nothing
  // to validate and OK goes straight to the base class.
  if (ZQMestre && (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert)) {
    // Trimmed first, so a description made of blanks is refused like an empty one.
    if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().trimmed().isEmpty()) {
      Mensagem(QStringLiteral("Digite a Descrição da Faixa de Preço"), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
    // Zero and negative values are refused, and a field left empty must not pass either: "0" stops
    // here, while "12,5" goes on. A range differs in this from the table adjustment, where a
    // negative percentage is allowed.
    if (ZQMestre->FieldByName(QStringLiteral("percentual")).AsCurrency() <= Currency()) {
      Mensagem(QStringLiteral("Digite a Porcentagem da Faixa de Preço"), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  // Reached only when both checks pass. Each failed check returns earlier, which leaves the record
  // in its edit state for correction.
  TfchBase::BtnOkClick(Sender);
}
