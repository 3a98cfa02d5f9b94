#pragma once
// What the service screens share: the lookup list and the input box they
// show (both replaceable by tests), their clock, the combos of bracketed
// codes ("[S] Sim", the species of a city, the PIS/COFINS situations) and
// the tax arithmetic of a service item.
//
// The item arithmetic is exact: amounts are four-decimal Currency values,
// products and percentages are worked out on their integer counts and
// rounded half away from zero back to four decimals, never through double.

#include "core/UQueryModel.h"
#include "reports/URelatorio.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <functional>

class QComboBox;
class QPushButton;
class QWidget;
class TlstAuxiliar;

namespace TelasServicos {

// The rows of services and of service items: status "E" in blue, "R" in
// green (when the query has statusRps), cancelled rows ("S") struck out.
// A row's look depends only on that row.
class TModeloServicos : public TQueryModel {
 public:
  using TQueryModel::TQueryModel;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QColor CorDaLinha(int linha) const;
  bool Riscada(int linha) const;

 private:
  QString Valor(int linha, const char* campo) const;
};

// A ". . ." button beside the editor, inside the editor's own caption box.
QPushButton* BotaoAoLado(QWidget* editor, const QString& nome);

// Shows a lookup list modally and answers its result (QDialog::Accepted).
std::function<int(TlstAuxiliar&)>& MostrarLista();
// The lookup titled `titulo` over the statement (markers "%%"): true with
// the chosen row's columns, by title, in `linha`.
bool Escolher(QWidget* pai, QSqlDatabase conexao, const QString& titulo, const QStringList& sql, QVariantMap& linha);

// An input box: true with the text typed when the operator confirmed.
std::function<bool(QWidget* pai, const QString& titulo, const QString& prompt, QString& valor)>& PedirTexto();

// The clock of the service screens; the machine's when unset.
std::function<QDate()>& Relogio();
QDate Hoje();

// The rows of the statement (bound values) for a report.
TDadosRelatorio Dados(QSqlDatabase conexao, const QString& sql, const QVariantList& valores);

// "[S] Sim", "[N] Não".
const QStringList& SimNao();
// The species a service of that city code may carry.
QStringList Especies(const QString& codCidade);
// The PIS/COFINS situations of output and of input services.
const QStringList& CstSaida();
const QStringList& CstEntrada();

// Fills the combo and selects the item whose bracketed code is `codigo`,
// item `padrao` when none is.
void Preencher(QComboBox* combo, const QStringList& itens, const QString& codigo, int padrao);
// The bracketed code of the chosen item; empty without a choice.
QString Codigo(const QComboBox* combo);

// a x b to four decimals.
Currency Produto(Currency a, Currency b);
// base x percentual / 100 to four decimals.
Currency Percentual(Currency base, Currency percentual);

// The values a service item derives from what was typed.
struct TValoresItem {
  Currency valUn, qtde, deducoes, descIncondicional;
  Currency aliquotaISS, pPIS, pCOFINS;
  // Derived.
  Currency vSubTotal, bcPIS, bcCOFINS, bcISS, vISS, vPIS, vCOFINS;
};
// Subtotal = unit value x quantity; the PIS and COFINS bases are the
// subtotal; the ISS base is the subtotal less deductions and the
// unconditional discount.
void CalcularBases(TValoresItem& v);
void CalcularISS(TValoresItem& v);
void CalcularPIS(TValoresItem& v);
void CalcularCOFINS(TValoresItem& v);

}  // namespace TelasServicos
