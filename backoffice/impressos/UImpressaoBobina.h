#pragma once
// UImpressaoBobina: what the printed finance documents (account receipt,
// promissory note) share: the printer-type dialog with its station setting
// ([ImpressaoMatricial] usar/porta) and the 48-column roll output of the
// dot-matrix printers.
//
// A roll printout is a list of lines; on the wire it is the three bytes
// ESC "M" SI, then every line in Windows-1252, each ended by CR LF.  The
// port must be a character device (a serial, parallel or USB printer port):
// a regular file or a folder is refused with a Portuguese message and
// nothing is written over it.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ImpressaoBobina {

inline constexpr int kLargura = 48;
inline const QString kSemPorta = QStringLiteral("Informa a porta da impressora.");
inline const QString kNaoDisponivel = QStringLiteral("Tipo de impressão não disponível.");

// The text cut into pieces of the width (a piece may end inside a word); none for an empty text.
QStringList Pedacos(const QString& texto, int largura = kLargura);
// The id left-padded with "0" to the width.
QString Numero(const QString& id, int largura);
// The bytes sent to the printer.
QByteArray Bytes(const QStringList& linhas);
// Writes the printout on the port (trimmed); raises Exception with the
// Portuguese reason when the port is not a printer port or cannot be written.
void Gravar(const QString& porta, const QStringList& linhas);

}  // namespace ImpressaoBobina

class TBanda;
class TRelatorio;

// The page of a printed finance document: A4 portrait or A5 landscape,
// margins top 10, bottom 2, left 3, right 10 mm.
namespace PaginaDocumento {
std::unique_ptr<TRelatorio> Nova(const QString& titulo, bool a5);
// The side rules of a framed band of width w (mm).
void Lados(TBanda& banda, double w);
// The text of the report's element of that name, when it has one.
void PreencherTexto(TRelatorio& relatorio, const QString& nome, const QString& valor);
}  // namespace PaginaDocumento

// The printer-type dialog: "Tipo de Impressão", the port for the matrix
// types (2 and 3), "Imprimir" (Enter) and "Cancelar" (Esc).
class TdlgTipoImpressao : public QDialog {
  Q_OBJECT
 public:
  TdlgTipoImpressao(QWidget* pai, const QString& caption, const QStringList& tipos);

  QComboBox* cbTipoImpressora = nullptr;
  QLabel* lPorta = nullptr;
  QLineEdit* edtPorta = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;

  // The stored type (a negative one as 0 when zeroNegativo; a type beyond
  // the list selects none) and port.
  void LerConfiguracao(bool zeroNegativo);
  void cbTipoImpressoraChange();
  // Stores the chosen type and the port text.
  void GravarConfiguracao();
  virtual void BtnPrintClick() = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // The roll output: the port checked (empty: the message, focus on the
  // port), the lines written; errors shown with the caption.
  void ImprimirBobina(const QStringList& linhas);
  // The page: prepared, then the modal preview with the normal cursor.
  void MostrarPagina(TRelatorio& relatorio);
  // The output of the chosen type: 0 and 1 the page (A5 for 1), 2 the
  // not-available message, 3 the roll; false for any other type.
  bool ImprimirNoTipo(const std::function<std::unique_ptr<TRelatorio>(bool a5)>& pagina,
                      const std::function<QStringList()>& bobina);
};

// The hourglass for the life of the object.
class TCursorEspera {
 public:
  TCursorEspera();
  ~TCursorEspera();
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;
};
