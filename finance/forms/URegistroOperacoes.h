#pragma once
// Registers the screens of the operations on many accounts and of the
// loyalty points under the class names the menus open: the MDI children
// TfrmCreditoDebito, TfrmRenegociacao, TfrmGerarComissao,
// TfrmRetornoBancario, TfrmTrocaPontos and TrptPontuacaoClientes, and the
// modal dialog TfrmGeracaoMensalidade of the main window.

#include <QtSql/QSqlDatabase>

class TMDI;

void RegistrarTelasOperacoes(TMDI& mdi, QSqlDatabase conexao);
