#pragma once
// UControlesRelatorio: the small controls and steps the report forms share:
// the radio group with bracketed items ("[A] Ativo"), the check-list box,
// the read-only lookup edit with its ". . ." button, the row shading of the
// detail bands, and the lookups of products, groups, brands, locations and
// suppliers (TlstAuxiliar, bound search).

#include "reports/URelatorio.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <vector>
#include <QtCore/QVariantMap>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListWidget>

// The number mask of the stock reports' quantities and sums: "1.234,50", with
// more decimals when the value has them.
inline const QString kMascaraNumero = QStringLiteral("0.00#,##");
// Values with thousands and two decimals.
inline const QString kMascaraValor = QStringLiteral("###,###,##0.00");

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class TRadioGrupo : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGrupo(const QString& titulo, const QStringList& itens, int indice, QWidget* pai);
  int ItemIndex() const;
  void SetItemIndex(int i);
  QString Texto() const;
  // The bracketed code of the chosen item; empty for an item without one ("Todos").
  QString Codigo() const;
 signals:
  void Clicado();

 private:
  QButtonGroup* fGrupo;
  QStringList fItens;
};

// A check-list box of bracketed items.
class TCheckLista : public QListWidget {
  Q_OBJECT
 public:
  explicit TCheckLista(QWidget* pai);
  void SetItens(const QStringList& itens);
  void SetMarcado(int i, bool marcado);
  bool Marcado(int i) const;
  int Marcados() const;
  // The codes of the checked items, in order.
  QStringList CodigosMarcados() const;
};

// Row shading: grey EEEEEE when the flag is set, white otherwise; the flag
// is inverted after each line and never reset.
void Zebrar(TBanda& banda, bool& flag);

// The bracketed code of an edit's text; empty for "Todos".
QString CodigoDoTexto(const QString& texto);

// The row "De " dtpInicio " a " dtpFim (dd/MM/yyyy, calendar pop-up), to be
// put into a filter panel.
QWidget* LinhaPeriodo(const QDate& inicio, const QDate& fim, QDateEdit*& dtpInicio, QDateEdit*& dtpFim);

// The first and last moment of the current month.
QDateTime InicioDoMes();
QDateTime FimDoMes();
QDateTime Momento(const QDateEdit* data, const QTimeEdit* hora);
// The moment for a filter line: "dd/MM/yyyy hh:mm:ss", the time left out at midnight.
QString MomentoFiltro(const QDateTime& m);

// "[" + the chosen row's id column + "] " + its description column.
QString ItemEscolhido(const QVariantMap& linha, const QString& colunaId, const QString& colunaDescricao);

// The period pickers "Período de" date time " a " date time, named dpInicio,
// tpInicio, dpFim, tpFim, set to the current month (00:00:00 to 23:59:59).
struct TPeriodoEdits {
  QWidget* Painel = nullptr;
  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;
};
TPeriodoEdits CriarPeriodo(QWidget* pai);

// The lookups; true with the chosen row's columns (by title) in linha.
bool EscolherProduto(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
bool EscolherGrupoProdutos(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
bool EscolherMarca(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
bool EscolherLocal(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
bool EscolherFornecedor(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The purchase orders' supplier list ("Id. Fornecedor", "Razão Social", …, by name).
bool EscolherFornecedorCompras(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// "Busca de Clientes": "ID", "Razão Social" and the customer's documents
// and address, by id.
bool EscolherClienteBusca(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The classifications ("ID", "Classificação").
bool EscolherClassificacao(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The sectors ("ID", "Nome").
bool EscolherSetor(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The sellers: employees who sell ("ID", "RazaoSocial", ...), by name.
bool EscolherVendedor(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
bool EscolherCliente(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The beneficiaries ("Id. Pessoa", "Razão Social", nomeFantasia, Cidade, UF), by name.
bool EscolherBeneficiario(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The closed outgoing movements ("ID", "D. Venda", "Tipo", "ID Cliente", "Nome", ...), newest first.
bool EscolherVendaFechada(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// "Busca" over the listed products ("Id. Produto", "Nome"); nothing listed:
// false at once, no list.
bool EscolherProdutoListado(QWidget* pai, QSqlDatabase conexao, const std::vector<qint64>& ids, QVariantMap& linha);
// "UF", "Cidade", "Cod. Cidade".
bool EscolherCidade(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The transfer report's own product list ("ID", "Produto", "Referência").
bool EscolherProdutoSimples(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
// The fiscal reports' lookups: active products with a first row "[0] Todos"
// ("ID", "Nome"); customers and suppliers with a first row " Todos" ("ID",
// "Razão Social"); every product ("ID", "Produto"); NCMs ("NCM", "Descrição").
bool EscolherProdutoMovimento(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
bool EscolherDestinatario(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
bool EscolherProdutoTributacao(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
bool EscolherNcm(QWidget* pai, QSqlDatabase conexao, QVariantMap& linha);
