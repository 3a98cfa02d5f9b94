#pragma once
// The till control for the counter-sale tests whose files hold the card
// client's header.  Used by *_test.cpp only.

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

namespace vendabalcaoteste {

// The process's till control made again on the connection.
void ReiniciarControleCaixa(QSqlDatabase conexao);
void EncerrarControleCaixa();
// Opens a shift of the till for the operator (no slip); true on success.
bool AbrirCaixa(int caixa, int operador);
// Till operation dialogs that log their names ("Suprimento", "Sangria",
// "Despesa", "Reimprimir") instead of showing; null puts none back.
void FormulariosRegistrando(QStringList* log);

}  // namespace vendabalcaoteste
