#pragma once
// TlstManifesto: "Lista de Manifesto Eletrônico", the manifests of a period
// and a situation over the data module's shared manifest query (emitted rows
// blue, closed green, cancelled red).  Its record form is the manifest form;
// its buttons emit the MDF-e of the row ("Gerar MDFe") through the MDF-e
// emitter, print its DAMDFE, query the service status, copy its key, mail
// it, and cancel or close it on their dialogs (TfrmCancelaMDFe,
// TfrmEncerraMDFe).
//
// Every value of the filter and of the search is bound.  A failed emission
// leaves the manifest in "M" with its number and key; whatever happens, the
// emission restores the cursor, frees the builder and commits.

#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TConsultasDM1;
class TEmissorMDFe;
class TMDI;

class TlstManifesto : public TlstBase {
  Q_OBJECT
 public:
  TlstManifesto(TConsultasDM1* consultas, QSqlDatabase conexao);

  // Shows a dialog of the list modally and answers its result.  Tests replace it.
  static std::function<int(QDialog&)>& ExecutarModal();

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbSituacao = nullptr;
  QPushButton* btnMDFe = nullptr;              // "Gerar MDFe"
  QPushButton* btnSituacaoServico = nullptr;   // "Situação Serviço"
  QPushButton* BitBtn3 = nullptr;              // "Copiar Chave"
  QPushButton* BitBtn2 = nullptr;              // "Cancelar MDFe"
  QPushButton* BitBtn4 = nullptr;              // "Encerrar MDFe"
  QPushButton* cxButton1 = nullptr;            // "Env. Email"

  void FormShow() override;
  void BtnDeleteClick(QObject* Sender) override;
  void Filtrar();
  // The condition of the period and situation, with its bound values
  // (names beginning with "lmf").
  QString Condicao(QVariantMap& valores) const;
  void BtnLocalizarClick();
  void BtnPrintDamdfeClick();
  void btnMDFeClick();
  void btnSituacaoServicoClick();
  void BitBtn3Click();
  void BitBtn2Click();
  void BitBtn4Click();
  void cxButton1Click();
  // The look of a grid row (its text colour by situacao).
  QColor CorDaLinha(int linha) const;

 private:
  QString Campo(const char* nome) const;
  void Informar(const QString& texto);
  void Erro(const QString& texto);
  // The emitter for the operation; null after showing the factory's failure.
  TEmissorMDFe* Emissor(int operacao);
  void Gravar(const QVariantMap& campos);

  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
  bool fFiltrada = false;
};

// "Cancelamento de MDFe": the reason of the current manifest's cancellation,
// sent whole; the row keeps its first 50 characters.
class TfrmCancelaMDFe : public QDialog {
  Q_OBJECT
 public:
  TfrmCancelaMDFe(QWidget* pai, TQuery& manifesto, QSqlDatabase conexao);
  QLineEdit* edtChave = nullptr;
  QPlainTextEdit* mmMotivo = nullptr;
  QPushButton* btnCancelar = nullptr;
  QPushButton* btnSair = nullptr;
  void btnCancelarClick();

 private:
  TQuery& fManifesto;
  QSqlDatabase fConexao;
};

// "Encerramento de MDFe": the closing of the current manifest in one of its
// unloading municipalities.
class TfrmEncerraMDFe : public QDialog {
  Q_OBJECT
 public:
  TfrmEncerraMDFe(QWidget* pai, TQuery& manifesto, QSqlDatabase conexao);
  QLineEdit* edtChave = nullptr;
  QLineEdit* edtUF = nullptr;
  QLineEdit* edtCidade = nullptr;
  QPushButton* btnCidade = nullptr;
  QPushButton* btnEncerrar = nullptr;
  QPushButton* btnSair = nullptr;
  void btnCidadeClick();
  void btnEncerrarClick();
  // The chosen city's IBGE code and its state's code (0 until one is chosen).
  int CodigoCidade() const { return fCidade; }
  int CodigoUF() const { return fUF; }

 private:
  TQuery& fManifesto;
  QSqlDatabase fConexao;
  int fCidade = 0;
  int fUF = 0;
};

// Registers the manifest list, the manifest form and its eight detail forms.
void RegistrarTelasManifesto(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
