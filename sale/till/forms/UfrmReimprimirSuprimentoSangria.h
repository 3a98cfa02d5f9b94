#pragma once
// TfrmReimprimirSuprimentoSangria ("Reimpressão de Suprimento/Sangria"):
// picks a past supply or withdrawal of the station till in a period (this
// month up to today by default) so that its slip can be printed again.  A
// withdrawal is its debit row ("Sangria do caixa - Destino [n]"), a supply
// its credit row ("Suprimento do caixa - Origem [n]"); the other till of the
// transfer is read from the brackets.  After OK the caller reads Tipo, Data,
// Valor, CaixaOrigem, CaixaDestino, Operador, Login and DescricaoPG.

#include "sale/till/UControleCaixa.h"
#include "sale/till/forms/UDialogoCaixa.h"

#include <QtCore/QDateTime>

class QComboBox;
class QDateEdit;
class QTableWidget;
class QTimeEdit;

class TfrmReimprimirSuprimentoSangria : public TDialogoCaixa {
  Q_OBJECT
 public:
  explicit TfrmReimprimirSuprimentoSangria(TControleCaixa& caixa, QWidget* parent = nullptr);

  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;
  QComboBox* cbTipoOperacao = nullptr;
  QTableWidget* DBGrid1 = nullptr;

  // The connection of the list (the till control's by default).
  void SetConector(QSqlDatabase conector) { fConector = conector; }

  TSuprimentoSangria Tipo = TSuprimentoSangria::ssSuprimento;
  QDateTime Data;
  Currency Valor;
  int CaixaOrigem = 0;
  int CaixaDestino = 0;
  int Operador = 0;
  QString Login;
  QString DescricaoPG;

  void FormShow() override;
  // Loads the list for the period and operation chosen.
  void Carregar();
  void BtnOkClick();

 private:
  struct TLinha {
    QDateTime dtLancamento;
    QString historico, tipo, nomeExibicao, descricao;
    int idCaixa = 0, caixa = 0;
    Currency valor;
  };
  std::vector<TLinha> fLinhas;
  QSqlDatabase fConector;
  QString sCodCaixaSangria, sCodCaixaSuprimento;
};
