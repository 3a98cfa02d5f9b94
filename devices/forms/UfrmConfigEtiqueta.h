#pragma once
// UfrmConfigEtiqueta: "Configuração de Etiqueta", the label printer (port,
// language or vendor layout, resolution, temperature, advance, back-feed)
// and the sheet layout (label type, columns, size, border, gap, margins)
// with a preview of one row at 4 pixels a millimetre.  Every value is one
// row of the settings table under the group the opener gives.

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

class TfrmConfigEtiqueta : public QWidget {
 public:
  explicit TfrmConfigEtiqueta(QSqlDatabase AConexao, QWidget* AParent = nullptr);

  // Loads the settings of Grupo.  qtdeColunas -1: the column count comes
  // from the settings; any other value selects that count and locks the list.
  void SetConfiguracao(const QString& Grupo, int qtdeColunas);
  // "Ok e Sair": the fifteen keys, one commit, then the form closes.
  void BtnOkClick();
  // "Sair": closes without saving.
  void btnSairClick();
  // The change handler of the number boxes and of the type, column and back-feed lists.
  void Alterar();

  QComboBox* cbPorta = nullptr;
  QComboBox* cbModelo = nullptr;
  QComboBox* cbDPI = nullptr;
  QComboBox* cbTipo = nullptr;
  QComboBox* cbQtdeColunas = nullptr;
  QComboBox* cbRetorno = nullptr;
  QSpinBox* seAvanco = nullptr;
  QCheckBox* cbInverter = nullptr;
  QSpinBox* seTemp = nullptr;
  QSpinBox* seBorda = nullptr;
  QSpinBox* seIntervalo = nullptr;
  QSpinBox* seLargura = nullptr;
  QSpinBox* seAltura = nullptr;
  QSpinBox* seMargemSuperior = nullptr;
  QSpinBox* seMargemEsquerda = nullptr;
  QFrame* pPapel = nullptr;
  QFrame* pEtiqueta[3] = {};
  QLabel* lExemplo[3] = {};
  QPushButton* BtnOk = nullptr;
  QPushButton* btnSair = nullptr;

 protected:
  bool event(QEvent* AEvento) override;
  void closeEvent(QCloseEvent* AEvento) override;

 private:
  void Fechar();
  QSqlDatabase fConexao;
  QString FGrupo;
  bool fCarregando = false;
};
