#pragma once
// TfrmVisualizarImagem ("Visualizar imagem"): a picture at its own size in a
// scroll box, placed at the top left corner, and "Sair"; Esc closes it too.

#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;
class QScrollArea;

class TfrmVisualizarImagem : public QDialog {
 public:
  TfrmVisualizarImagem(const QPixmap& AImagem, QWidget* AParent = nullptr);
  QScrollArea* ScrollBox1 = nullptr;
  QLabel* Imagem = nullptr;
  QPushButton* btnSair = nullptr;
};
