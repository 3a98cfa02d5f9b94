#pragma once
// TfrmNfvc: the paper consumer invoice (NFVC, model 2) issued under a
// printing authorisation (AIDF).  The user chooses an exit nature, a valid
// NFVC authorisation, the number, whether the form was cancelled, the
// emission date and a CFOP; enters the items by product code ("3*125":
// three units of product 125) or through the manual item dialog (Enter on
// an empty line), cancels items by their number ("I"), clears ("L") and
// saves ("F" or "Salvar").  The movement is saved emitted ("E"; "C" for a
// cancelled form) through TMovimentacaoBlo (uBloMovimentacao) and committed
// with the nature, authorisation and CFOP used, which the next NFVC proposes
// (settings NFVC/idNatOp, NFVC/idAidf, NFVC/codCfop).  A failed save is
// rolled back.  Nothing is printed.

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "voza/base/Currency.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TAidfDto;
class TItemMovimentacaoDto;
class TMovimentacaoBlo;

class TfrmNfvc : public QDialog {
 public:
  explicit TfrmNfvc(QWidget* parent = nullptr);
  ~TfrmNfvc() override;

  QSqlDatabase Conector() const { return fConector; }
  void SetConector(QSqlDatabase c) { fConector = c; }

  // The input box of the item to cancel (caption, prompt; false: cancelled).
  // Tests replace it.
  static std::function<bool(QWidget*, const QString&, const QString&, QString&)>& PedirTexto();

  QComboBox *cbAifd, *cbNatOp, *cbCancelado, *cbCfop;
  QLineEdit *edtNumero, *edtLancamento;
  QDateEdit* dtpEmissao;
  QTableWidget* DBGridEx1;
  QLabel* labelTotal;
  QPushButton *BtnOk, *btnLimpar, *btnSair;

  // One row of the item grid.
  struct TLinhaNfvc {
    QString Item;
    std::int64_t Id = 0;
    QString Nome;
    Currency Qtde, ValorUn, Total;
    int Index = -1;
    bool Cancelado = false;
  };
  const std::vector<TLinhaNfvc>& cdsItens() const { return fItens; }
  TMovimentacaoBlo& Movimentacao() { return *bloMvimentcao; }
  int Numero() const { return fNumero; }

  void Execute();
  void Limpar();
  void cbNatOpChange();
  void cbAifdChange();
  void DefinirNumero(int ultimoNumero);
  // The entry line's text after Enter.
  void Lancar(const QString& texto);
  void LancarCodigo(const QString& texto);
  void AdicionarManual();
  void AdicionarItem(std::unique_ptr<TItemMovimentacaoDto> item);
  void CancelarItem();
  void btnLimparClick();
  void btnSairClick();
  void BtnOkClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Informar(const QString& texto, QWidget* foco);
  void Erro(const QString& texto, QWidget* foco = nullptr);
  void MostrarTotal();
  void MostrarLinha(int linha);
  std::shared_ptr<TAidfDto> AidfEscolhida() const;

  QSqlDatabase fConector;
  int fNumero = 0;
  std::unique_ptr<TMovimentacaoBlo> bloMvimentcao;
  std::vector<std::shared_ptr<TAidfDto>> fAidfs;  // in step with cbAifd
  std::vector<TLinhaNfvc> fItens;
};
