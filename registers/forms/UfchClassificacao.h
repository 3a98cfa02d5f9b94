#pragma once
// TfchClassificacao: the record form "Ficha de Classificações": the
// description and the two colours in which customers of the class are
// shown, picked on a sample text and stored as Windows colour values
// (0x00BBGGRR), as the other stations read them.

#include "shell/forms/UfchBase.h"

#include <QtGui/QColor>

#include <functional>

class QLabel;

class TfchClassificacao : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchClassificacao(TDataSource* fonte);

  TDBEditEx* dbeDescricao = nullptr;
  QLabel* lblTeste = nullptr;
  QPushButton* btnCorFonte = nullptr;
  QPushButton* btnCorRealce = nullptr;
  // The colour dialog's colour: what it shows when opened and what it leaves
  // when closed (a cancelled dialog leaves its last colour).
  QColor CorDialogo = Qt::black;

  // Runs the colour dialog on the colour (tests replace it); true on OK.
  static std::function<bool(QWidget* pai, QColor& cor)>& ExecutarDialogoCor();

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void btnCorFonteClick();
  void btnCorRealceClick();

  QColor CorFonte() const;
  QColor CorRealce() const;

 private:
  void Pintar(const QColor& fonte, const QColor& realce);
};
