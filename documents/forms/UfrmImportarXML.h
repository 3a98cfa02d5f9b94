#pragma once
// TfrmImportarXML ("Importar XML"): the screen that turns NF-e XML files into
// fiscal movements.  The notes of a folder (files named after a valid access
// key) or one note downloaded by its key are listed by key; the user ticks
// the notes, chooses the nature and the CFOP of the received notes, where
// the lines' CSTs come from and, for the instalments, a till, a payment type
// and a cash account.  "Importar" registers the emitters that are not
// people yet, has every supplier code without a link linked (the supplier-
// product dialog) and writes one movement per ticked note.
//
// A note whose signature does not verify, or that its emitter did not sign,
// is left out of the list with a message naming its file.
//
// Setting: importacaoNFe/ImpostosDoCadastro ("S"), read on opening and
// written at every press of "Importar".

#include "documents/UImportarNota.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TVOZaNFe;

class TfrmImportarXML : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmImportarXML(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmImportarXML() override;

  // The folder chosen for "...": the folder dialog unless replaced.
  std::function<QString()> EscolherPasta;

  QPushButton* btnDownloadXML = nullptr;
  QLineEdit* edtPasta = nullptr;
  QPushButton* btnPasta = nullptr;
  QLabel* labelMsg = nullptr;
  QComboBox* cbImpCadastro = nullptr;
  QComboBox* cbNatop = nullptr;
  QComboBox* cbCFOP = nullptr;
  QListWidget* clbNotas = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Incluir Todos"
  QPushButton* BitBtn5 = nullptr;  // "Remover Todos"
  QLabel* lNatureza = nullptr;
  QLabel* lSerie = nullptr;
  QLabel* lNumero = nullptr;
  QLabel* lEmitDest = nullptr;
  QLabel* lMovimentacao = nullptr;
  QPlainTextEdit* MemoProdutos = nullptr;
  QComboBox* cbCaixa = nullptr;
  QComboBox* cbFormaPgto = nullptr;
  QComboBox* cbContasCaixa = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

  TVOZaNFe& Componente() { return *fVOZaNFe; }
  TNotasImportacao& Notas() { return *fNotas; }

  void Limpar(bool LimparPasta);
  // Loads the folder's notes; the messages of the notes left out are shown.
  void CarregarPasta(const QString& Pasta);
  // Loads one file, listing the notes kept; the messages of the notes left
  // out are shown.
  void CarregarXML(const QString& Arquivo);
  void ExibirNota(int Index);
  void btnPastaClick();
  void btnDownloadXMLClick();
  void BtnOkClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void PreencherCFOPs();
  void MostrarMensagens(int desde);
  QList<int> Marcadas() const;
  void ListarNovas();
  // Asks before importing ticked notes without the authority's authorisation.
  bool ConfirmarSemAutorizacao(const QList<int>& marcadas);
  bool VerificarProdutosFornecedor(const QList<int>& marcadas);

  QSqlDatabase fConexao;
  std::unique_ptr<TVOZaNFe> fVOZaNFe;
  std::unique_ptr<TNotasImportacao> fNotas;
};

// Registers TfrmImportarXML with the MDI registry (the download dialog is
// opened by it).
class TMDI;
void RegistrarTelasImportacao(TMDI& mdi, QSqlDatabase conexao);
