#pragma once
// TlstCaixas ("Lista de Caixas"): the list of the tills and bank accounts
// (the data module's shared query zqCaixas) with the record form TfchCaixas,
// the search "Busca" over the register, and "Acesso ao caixa", which opens
// the users dialog of the current till.

#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QAction;
class QToolButton;
class TConsultasDM1;
class TMDI;

class TlstCaixas : public TlstBase {
  Q_OBJECT
 public:
  TlstCaixas(TQuery* caixas, QSqlDatabase conexao);

  // "Acesso ao caixa", on the button bar and in the grid's pop-up menu.
  QAction* Acessoaocaixa1 = nullptr;
  QToolButton* btnAcessoCaixa = nullptr;

  void FormShow() override;
  void BtnLocalizarClick();
  void Acessoaocaixa1Click();

 private:
  QSqlDatabase fConexao;
};

// Registers the till screens under their class names: the control screen
// "TfrmControleCaixa", the list "TlstCaixas" and the record "TfchCaixas".
void RegistrarTelasCadastroCaixa(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
