#pragma once
// TfchCaixas ("Ficha de Caixas"): the record form of a till (table caixas),
// which is either a physical till or a bank account whose data feed the
// bank slips.  The kind, bank, slip layout and acceptance are chosen in
// combo boxes of bracketed codes and stored as their codes; the bank data
// show only for a bank account, and the Caixa Econômica takes the SIGCB
// layout, fixed.  The city comes from the city lookup (". . ."), with its
// state and IBGE code; every text is upper case.

#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TComboBoxEx2;
class TDBEditEx;

class TfchCaixas : public TfchBase {
  Q_OBJECT
 public:
  TfchCaixas(TDataSource* fonte, QSqlDatabase conexao);

  // The fixed item lists of the combos.
  static const QStringList& Tipos();
  static const QStringList& Bancos();
  static const QStringList& Layouts();
  static const QStringList& Aceites();

  TDBEditEx* dbeDescricao = nullptr;
  TComboBoxEx2* cbTipo = nullptr;
  QGroupBox* gbBanco = nullptr;  // "Dados do Banco"
  TComboBoxEx2* cbBanco = nullptr;
  QLabel* lblLayout = nullptr;
  TComboBoxEx2* cbLayout = nullptr;
  TComboBoxEx2* cbAceite = nullptr;
  TDBEditEx* dbeCidade = nullptr;
  TDBEditEx* dbeUF = nullptr;
  TDBEditEx* dbeCodCidade = nullptr;
  QPushButton* btnCidade = nullptr;
  QPlainTextEdit* dbmObsDoBoleto = nullptr;

  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;
  // The bank group follows the kind.
  void cbTipoChange();
  // The Caixa Econômica shows the layout, fixed on SIGCB; other banks hide it.
  void cbBancoChange();
  // ". . ." beside the city: the city lookup.
  void btnCidadeClick();

 private:
  TDBEditEx* Campo(QWidget* pai, const char* campo, const char* rotulo, int largura, int linha, int coluna,
                   int colunas = 1);

  QSqlDatabase fConexao;
};
