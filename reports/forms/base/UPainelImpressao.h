#pragma once
// UPainelImpressao: the panel of the documents printed for one record (the
// sale proposal, the credit contract): "Tipo de Impressão" with its types,
// "Qtde." (copies), "Informe a Impressora Matricial" with the station's
// dot-matrix printers (shown for the two dot-matrix types, indexes 2 and
// 3), and "Imprimir" / "Cancelar"; the dialog is sized to it and cannot be
// resized.  At show the type last used on the station comes back (none when
// it is beyond the list) and the printers are read again, none chosen.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <vector>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

struct TPainelImpressao {
  QWidget* PanelForm = nullptr;
  QComboBox* cbTipoImpressora = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QLabel* lPorta = nullptr;
  QComboBox* cbImpressoraMatricial = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;
};

// Builds the panel on the dialog; copies from minimoCopias to 999, 1 at first.
TPainelImpressao MontarPainelImpressao(QDialog* dialogo, const QStringList& tipos, int minimoCopias);
// The printer list shows for the dot-matrix types alone.
void MostrarPortaMatricial(const TPainelImpressao& p);
// The stored type, then the station's printers (their ports into portas);
// a database error is shown with the dialog's caption.
void CarregarPainelImpressao(const TPainelImpressao& p, QSqlDatabase conexao, std::vector<QString>& portas);
