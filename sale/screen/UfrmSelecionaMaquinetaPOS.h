#pragma once
// TfrmSelecionaMaquinaPOS ("Maquineta POS"): picks one registered card
// machine (table maquineta_pos, through the data module's shared query).
// Accepted leaves the chosen row's ChaveRequisicao, Serial,
// CodigoEstabelecimento and Adquirente in the properties; an empty register
// keeps the dialog open after "Não há Maquineta POS cadastrada.".  The
// request key is a secret of the acquirer: the grid shows it masked.
//
// Selecionar is the entry point of other screens (the MF-e payment forms):
// it shows the picker over the data module's query.

#include "core/UQuery.h"

#include <QtWidgets/QDialog>

class QPushButton;
class QTableWidget;

struct TMaquinaPOSEscolhida {
  QString ChaveRequisicao;
  QString Serial;
  QString CodigoEstabelecimento;
  QString Adquirente;
};

class TfrmSelecionaMaquinaPOS : public QDialog {
  Q_OBJECT
 public:
  // The query over maquineta_pos (not owned): opened when shown and closed
  // again on closing when it was closed before.
  explicit TfrmSelecionaMaquinaPOS(TQuery* consulta, QWidget* parent = nullptr);
  ~TfrmSelecionaMaquinaPOS() override;

  QString ChaveRequisicao;
  QString Serial;
  QString CodigoEstabelecimento;
  QString Adquirente;

  QTableWidget* grdMaquinas = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancelar = nullptr;

  void FormShow();
  void FormClose();
  void btnOkClick();

  // Shows the picker over the data module's card-machine query; true with
  // the chosen machine in escolhida.  False (and nothing shown) without a
  // data module.
  static bool Selecionar(QWidget* pai, TMaquinaPOSEscolhida& escolhida);

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  TQuery* fConsulta;
  bool fAbriu = false;
  QList<TMaquinaPOSEscolhida> fLinhas;
};
