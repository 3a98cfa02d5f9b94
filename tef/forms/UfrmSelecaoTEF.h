#pragma once
// TfrmSelecaoTEF: the menu window of the SiTef client ("Menu Operação"): the
// library's title on top, its options in a list, an optional memo beside it.

#include <QtWidgets/QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

class QBoxLayout;

// The buttons of the two prompt windows: "&Confirmar" (default), "Cancelar"
// and "&Voltar", added to the layout; Cancelar rejects, Voltar ends with
// Voltar (100).  Confirmar is left for the window to connect.
struct TBotoesTEF {
  QPushButton *Confirmar, *Cancelar, *Voltar;
};
TBotoesTEF CriarBotoesTEF(QDialog* janela, QBoxLayout* layout);
// The title panel on top of the two prompt windows (centred, wrapped text).
QLabel* CriarTituloTEF(QDialog* janela, QBoxLayout* layout);

class TfrmSelecaoTEF : public QDialog {
 public:
  // The result of "&Voltar".
  static constexpr int Voltar = 100;

  explicit TfrmSelecaoTEF(QWidget* parent = nullptr);

  QLabel* pnlTitulo;
  QListWidget* lstOpcoes;
  QPlainTextEdit* mmoMensagem;
  QSplitter* Splitter;
  QPushButton *btnConfirmar, *btnCancelar, *btnVoltar;

 protected:
  void showEvent(QShowEvent* e) override;
};
