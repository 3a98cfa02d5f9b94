#pragma once
// What the printed finance lists share on screen: the lookups over the
// shared connection (TlstAuxiliar, the search text bound by the list), the
// code of a lookup edit ("[0] Todos" and "Todos" mean no filter), the
// money mask of their columns and the reset of their counters and row
// shading at every start of the report (so the first printed row is white
// in the preview as in the page count pass).

#include "reports/URelatorio.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtSql/QSqlDatabase>

#include <functional>

class QDateEdit;
class QLabel;
class QTimeEdit;
class QLineEdit;
class QPushButton;
class QWidget;
class TrptFiltrado;

namespace RelatoriosFinanceirosForms {

inline const QString kMascaraReal = QStringLiteral("R$ #,##0.00");

// Shows the lookup; true with the chosen row's columns (by title) in linha.
bool Escolher(QWidget* pai, QSqlDatabase conexao, const QString& caption, const QStringList& sql,
              QVariantMap& linha);
// The bracketed code of a lookup edit; empty for "Todos" and for code "0".
QString CodigoFiltro(const QString& texto);
// Runs passo at every start of the report, after what already ran there.
void AoIniciar(TRelatorio& relatorio, std::function<void()> passo);
// A read-only edit holding inicial and its ". . ." button, in one row.
QWidget* LinhaPesquisa(const QString& nomeEdit, const QString& inicial, const QString& nomeBotao, QLineEdit*& edit,
                       QPushButton*& botao);
// Puts the row into the report's filter panel under its caption; answers
// the caption (to hide or rename with the row).
QLabel* AdicionarLinha(TrptFiltrado& relatorio, const QString& rotulo, QWidget* linha);
// The row "Período de" with the date and time pickers of the current month
// (00:00:00 to 23:59:59), named dpInicio, tpInicio, dpFim, tpFim.
void AdicionarPeriodo(TrptFiltrado& relatorio, QDateEdit*& dpInicio, QTimeEdit*& tpInicio, QDateEdit*& dpFim,
                      QTimeEdit*& tpFim);
// A bold caption and a field beside it in the band.
TElemento& Rotulo(TBanda& banda, const QString& texto, double x, double y, double largura, double altura = 4.5);

}  // namespace RelatoriosFinanceirosForms
