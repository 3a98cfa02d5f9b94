#pragma once
// What the finance screens share: the text prompt (tests replace it), the
// lists of code-in-brackets items in combo boxes, the tills list without its
// combined first item, money as the screens show it, the captioned layout
// of the dialogs, and the rows of a grid coloured by their values.

#include "core/Dialogos.h"
#include "core/UQuery.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QTimeEdit;
class TfchBase;
class TlstBase;
class QTableView;
class QTableWidget;
class QWidget;

namespace FinanceiroForms {

// An input box: true with the text typed when the operator confirmed.
using TPedirTexto = std::function<bool(QWidget* pai, const QString& titulo, const QString& prompt, QString& valor)>;
TPedirTexto& PedirTexto();

// The items, the one whose bracketed code is `codigo` chosen (padrao when none is).
void Preencher(QComboBox* cb, const QStringList& itens, const QString& codigo = QString(), int padrao = -1);
// The bracketed code of the chosen item; empty with no choice.
QString CodigoDoCombo(const QComboBox* cb);
// The till list without its first (combined) item when it has more than one.
QStringList SoCaixasReais(QStringList itens);
// "R$ 1.234,50" (the regional currency format, two decimals).
QString Moeda(Currency v);
// A caption above a control in the grid.
QWidget* Rotulo(QGridLayout* g, int linha, int coluna, const QString& texto, QWidget* controle, int colunas = 1);
// A grid of unbound controls under the record form's bound editors.
QGridLayout* PainelFicha(TfchBase& ficha);
// A grid of filter controls above the list's grid.
QGridLayout* PainelLista(TlstBase& lista);
// The search "Busca" of a list over a statement with bound parameters: on
// confirmation the list moves to the row whose campoChave equals the chosen
// row's first column and the grid takes the focus.
void Buscar(TlstBase& lista, QSqlDatabase conexao, const QStringList& sql, const QVariantMap& parametros,
            const QString& campoChave);
// Shows the check's message (titled with the form's caption), puts the
// focus on the control and gives false.
bool Recusar(QWidget* form, const QString& texto, QWidget* foco, unsigned icone = MB::ICONINFORMATION);
// A read-only edit outside the tab order.
QLineEdit* SoLeitura(QWidget* pai, const char* nome, const QString& texto = QString());
// A date picker (dd/MM/yyyy, calendar popup).
QDateEdit* NovaData(QWidget* pai, const char* nome, const QDate& data);
// The period of a list: start date and time, " a ", end date and time (the
// times may be null), defaults first to last day of the current month,
// 00:00:00 to 23:59:59.
QWidget* Periodo(QWidget* pai, QDateEdit*& inicio, QTimeEdit** horaInicio, QDateEdit*& fim, QTimeEdit** horaFim);
// "1.234,50": two decimals with thousands dots.
QString Numero(Currency v);
// A read-only grid of whole rows with those column titles (rows filled by Celula).
QTableWidget* GradeSimples(QWidget* pai, const QStringList& titulos);
void Celula(QTableWidget* grade, int linha, int coluna, const QString& texto, bool direita = false);
// The operator's id as a number (0 when not numeric).
int IdOperador();

// How a row is drawn: text colour, struck through or bold.
struct TEstiloLinha {
  std::optional<QColor> Cor;
  bool Riscado = false;
  bool Negrito = false;
};
void ColorirLinhas(QTableView* grade, TQuery* consulta, std::function<TEstiloLinha(TQuery& q, int linha)> estilo);
// The value of field `campo` in row `linha` (null when the query has no such field).
QVariant Valor(TQuery& q, int linha, const QString& campo);

}  // namespace FinanceiroForms
