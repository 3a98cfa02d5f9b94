#pragma once
// TfrmPGPos ("Tipo de Operação"): one card payment line paid on a
// stand-alone card machine.  The cashier picks the card flag; when the sale
// goes out through the MF-e integrator (VFPe) the authorisation code and the
// NSU printed by the machine are typed next.  Accepted means the cashier
// confirmed the payment on the machine; read Bandeira, NSU and
// CodigoAutorizacao.  With EscolherMaquina set, the dialog starts at the
// machine step: the cashier picks one of MaquinasPOS (the caller fills it),
// whose request key, serial, merchant code and acquirer go to the fields of
// the same names; an integrated machine (tpMaquineta 1) sets PosIntegrado
// and ends the dialog, a manual one goes on to the flag.  Nothing in the
// program fills the list or sets the flag yet, so the machine fields stay
// empty and PosIntegrado false there.

#include "tef/uTEF.h"
#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QWidget;

enum class TEtapaOperacao { eoBandeira, eoNSU, eoMaquina };

// One card machine of the machine step.
struct TMaquinaPOS {
  qint64 idMaquinetaPOS = 0;
  QString Descricao, Adquirente, Serial, CodigoEstabelecimento;
  QString ChaveRequisicao;  // never shown
  int tpMaquineta = 0;      // 1: integrated
};

class TfrmPGPos : public QDialog {
  Q_OBJECT
 public:
  // The connection is read for the short flag list (not owned).
  explicit TfrmPGPos(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmPGPos() override;

  // ---- Properties ----
  TTipoTransacao TipoCD = ttCredito;
  Currency ValorOperacao;
  void SetVFPe(bool v) { fVFPe = v; }
  int Bandeira = 0;
  QString NSU;
  QString CodigoAutorizacao;
  QString Adquirente;
  QString ChaveRequisicao;  // a secret of the acquirer: never shown nor logged
  QString CodigoEstabelecimento;
  QString Serial;
  bool PosIntegrado = false;
  TEtapaOperacao EtapaOperacao = TEtapaOperacao::eoBandeira;
  bool EscolherMaquina = false;
  QList<TMaquinaPOS> MaquinasPOS;

  // ---- Components ----
  QStackedWidget* CardPanel = nullptr;
  QWidget* cBandeira = nullptr;
  QWidget* cNSU = nullptr;
  QWidget* cMaquinaPOS = nullptr;
  QTableWidget* grdMaquinas = nullptr;  // "Máquina POS", Adquirente, Serial, CodigoEstabelecimento
  QListWidget* lstBandeira = nullptr;
  QLineEdit* edtCodigoAutorizacao = nullptr;
  QLineEdit* edtCodigoPagamento = nullptr;  // the NSU
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancelar = nullptr;

  struct TBandeira {
    QString Texto;
    int Codigo;
  };
  // The flags offered ("1-Visa" ... "99-Outros"); the short list keeps 1 to 4 and 99.
  static QList<TBandeira> Bandeiras(bool listaCurta);

  void FormShow();
  void btnOkClick();
  void btnCancelarClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;

 private:
  QSqlDatabase fConexao;
  bool fVFPe = false;
  QList<TBandeira> fBandeiras;
};
