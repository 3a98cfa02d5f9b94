#pragma once
// What the product screens share: the commercial units, the lookup list
// opened on a search statement (the row chosen comes back by column title),
// the lookups of NCM, CEST, CFOP and nature of revenue, and the one-column
// changes of many products at once ("Aplicar") with their fixed table of
// columns.  Every value reaches the server as a bound parameter; a column
// name comes only from the fixed table.

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <vector>

class QComboBox;
class QPushButton;
class QWidget;

namespace ProdutosComum {

// The 50 commercial units, "[UN] UNIDADE", in their fixed order; UN is index 47.
const QStringList& Unidades();
constexpr int kIndiceUN = 47;

// A lookup: caption, search statement with "%%" markers, its own bound
// parameters (":name" in the statement), columns hidden, blank until typed.
struct TConsultaAuxiliar {
  QString Caption;
  QStringList SQL;
  QVariantMap Parametros;
  QStringList Ocultar;
  bool EmBranco = false;
};

// Shows the lookup list full screen (TlstAuxiliar) modally; true when the
// user chose a row, whose columns (by title) are in linha.
bool Escolher(QWidget* pai, QSqlDatabase conexao, const TConsultaAuxiliar& consulta, QVariantMap& linha);

// The lookups the product, bulk and NCM-position screens share.
TConsultaAuxiliar ConsultaNCM();
TConsultaAuxiliar ConsultaCEST(const QString& ncm);
// Internal-sale CFOPs ("5..."), and with NFC-e on only those of its nature.
TConsultaAuxiliar ConsultaCFOP(QSqlDatabase conexao);
TConsultaAuxiliar ConsultaNatReceita(const QString& cst);

// The ". . ." button of a lookup (hint "Pesquisar"), 30 to 36 pixels wide.
QPushButton* BotaoPesquisa(QWidget* pai, const QString& nome);

// Fills a combo box with the items and selects by code (IndiceDoCodigo).
void Preencher(QComboBox* combo, const QStringList& itens);
void SelecionarCodigo(QComboBox* combo, const QString& codigo, int padrao);
// The bracketed code of the current item; empty without a selection.
QString CodigoAtual(const QComboBox* combo);

// ---- One-column changes ("Aplicar") ----
enum class TFormaValor {
  Codigo,      // the code of a combo item, as text
  Texto,       // the field's text
  Numero,      // a number typed with the decimal comma
  Fator,       // a percentage: the column grows by value x percentage / 100
  TextoPonto,  // the text with "," turned into "."
  Par          // two bare values (nature of revenue: fiscal code and nature code)
};
struct TColunaAplicar {
  const char* Coluna;
  const char* Coluna2;  // second column of Par, else ""
  TFormaValor Forma;
  const char* Descricao;  // "o código do NCM."
};
// The fixed table of the columns that may be changed; null for any other name.
const TColunaAplicar* ColunaAplicar(const QString& coluna);

// The confirmation text of a change.
QString TextoConfirmacao(const TColunaAplicar& c);

// The statement and its values of a change: "UPDATE produtos SET <col> = ?,
// dtAtualizacao = ? WHERE " + condicao; the values of the condition follow.
// A value the column cannot take (an empty CFOP or number, a number that is
// not one) is refused with a message before any statement: false, and
// `erro` says what to fill.
struct TAlteracao {
  QString SQL;
  QVariantList Valores;
  QString Erro;
};
TAlteracao MontarAlteracao(const TColunaAplicar& c, const QString& valor, const QString& valor2, const QDate& hoje,
                           const QString& condicao, const QVariantList& valoresCondicao);
// Runs it on the connection (no commit): the rows changed.  Raises on error.
int ExecutarAlteracao(QSqlDatabase conexao, const TAlteracao& a);

}  // namespace ProdutosComum
