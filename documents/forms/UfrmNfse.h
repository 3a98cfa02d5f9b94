#pragma once
// "Arquivos de Serviços": the NFS-e file exchange with the municipality on
// one screen, a tab per file step (load the RPS authorisation file, write the
// RPS batch of the waiting services, reconcile the NFS-e return file), with a
// progress label and bar below the tabs.

#include "documents/nfse/UControleNfse.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TMDI;

class TfrmNfse : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmNfse(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmNfse() override;

  TControleNfse& Controle() { return *fControle; }
  // The folder browser of "Gravar": true with the chosen folder.  Default:
  // the platform's folder dialog.
  std::function<bool(QWidget* pai, const QString& titulo, QString& pasta)> SelecionarPasta;

  void btnArquivoRpsClick();
  void btnObterClick();
  void btnPastaLoteClick();
  void btnGravarClick();
  void BitBtn1Click();
  void btnArquivoNfseClick();
  void btnConciliarClick();
  void AtualizarDisponiveis();
  void AtualizarPendentes();

  QTabWidget* pcNfse = nullptr;
  QWidget* tsObterRps = nullptr;
  QWidget* tsGravarLote = nullptr;
  QWidget* tsConciliar = nullptr;
  QLineEdit* edtArquivoRps = nullptr;
  QPushButton* btnArquivoRps = nullptr;
  QLabel* lAtual = nullptr;
  QLabel* lImportada = nullptr;
  QPushButton* btnObter = nullptr;
  QLineEdit* edtPastaLote = nullptr;
  QPushButton* btnPastaLote = nullptr;
  QLabel* lGravados = nullptr;
  QPushButton* btnGravar = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLineEdit* edtArquivoNfse = nullptr;
  QPushButton* btnArquivoNfse = nullptr;
  QLabel* lConciliada = nullptr;
  QLabel* lPendente = nullptr;
  QPushButton* btnConciliar = nullptr;
  QLabel* labelProgresso = nullptr;
  QProgressBar* pbPrograsso = nullptr;
  QPushButton* BtnSair = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void AbaMostrada(int indice);
  bool EscolherArquivo(const QString& titulo, const QString& filtro, QLineEdit* destino);
  // Runs one step; an error is shown and the count label keeps its value.
  void Executar(const std::function<void()>& passo);
  void Fechar();

  QSqlDatabase fConexao;
  std::unique_ptr<INfseRotulo> fRotulo;
  std::unique_ptr<INfseBarra> fBarra;
  std::unique_ptr<TControleNfse> fControle;
  bool fCentralizado = false;
};

// The count as the screen shows it: at least 4 digits.
QString ContagemNfse(int n);

// Registers the screen under its class name "TfrmNfse" on the connection.
void RegistrarTelaNfse(TMDI& mdi, QSqlDatabase conexao);
