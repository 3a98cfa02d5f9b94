#pragma once
// The internal processes on screen: the maintenance and check screen
// ("Manutenção de Processos" / "Conferência de Processos") where owners read
// processes, conclude and reopen items, add history entries with files and
// close processes; the dialog that inserts a history entry; the base
// processes (list and record); the creation list, the creation screen with
// its items and the item record.  They share the data module's process
// queries, so only one of the maintenance, creation list and creation
// screens is open at a time (the main window sees to it).

#include "backoffice/UProcessos.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UfmdMestreDetalhe.h"
#include "shell/forms/UlstBase.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TConsultasDM1;

// The file dialogs of the process screens (tests replace them): the file to
// attach ("Adicionar Arquivo", empty when none was chosen) and where a
// fetched file goes ("Salvar arquivo", proposed under the stored name).
std::function<QString(QWidget* pai)>& EscolherArquivoProcesso();
std::function<QString(QWidget* pai, const QString& proposto)>& DestinoArquivoProcesso();
// Fetches the file of a history entry: "Deseja baixar esse arquivo?", then
// the file is written whole where the user chose.  False when nothing was written.
bool BaixarArquivoHistorico(QWidget* pai, QSqlDatabase conexao, std::int64_t idProcessoHistorico);

// "Inserir no Histórico": observations and an optional file, written as an
// "Atualização" entry of the process (not committed: the opener commits).
class TfrmInserirNoHistorico : public QDialog {
  Q_OBJECT
 public:
  TfrmInserirNoHistorico(QSqlDatabase conexao, std::int64_t idProcesso);

  QPlainTextEdit* Memo = nullptr;
  QLineEdit* edtArquivo = nullptr;
  QPushButton* btnSelecionarArquivo = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

  void SelecionarArquivoClick();
  // The file is read first: one that cannot be read writes nothing.
  void BtnOkClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QSqlDatabase fConexao;
  std::int64_t fIdProcesso;
};

class TfrmManutencaoProcessos : public TFormBase {
  Q_OBJECT
 public:
  TfrmManutencaoProcessos(TConsultasDM1* consultas, QSqlDatabase conexao);
  ~TfrmManutencaoProcessos() override;

  QComboBox* cbFuncionario = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbStatus = nullptr;
  QLabel* lQuantidade = nullptr;
  QTableView* dbgProcessos = nullptr;
  QTableView* dbgItens = nullptr;
  QPlainTextEdit* dbmDescricao = nullptr;
  QTableView* dbgHistorico = nullptr;
  QPushButton* dbtArquivo = nullptr;
  QPushButton* btnEncerrar = nullptr;
  QPushButton* btnSair = nullptr;
  QPushButton* btnBuscar = nullptr;
  QPushButton* btnMarcarComoLido = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Inserir no Histórico"
  QPushButton* BitBtn2 = nullptr;  // "[F6] Concluir"
  QPushButton* BitBtn3 = nullptr;  // "[F7] Reabrir"

  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;
  bool FormKeyDown(QKeyEvent* Key);
  void cbFuncionarioChange();
  void btnMarcarComoLidoClick();
  void ConcluirClick();
  void ReabrirClick();
  void btnEncerrarClick();
  void InserirHistoricoClick();
  void BuscarClick();
  void dbtArquivoClick();
  // The purge of the check mode.
  void ApagarProcessos();

  Processos::TEstado Estado() const;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  std::int64_t ProcessoAtual() const;
  std::int64_t ItemAtual() const;
  void AtualizarHistorico();
  void AtualizarLista();
  void MostrarItem();
  void GravarDescricao();

  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
  QStringList fSQLGuardado;
  bool fMontando = true;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};

class TlstProcessosBase : public TlstBase {
  Q_OBJECT
 public:
  TlstProcessosBase(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};

class TfchProcessosBase : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchProcessosBase(TDataSource* fonte);
  QPlainTextEdit* dbmDescricao = nullptr;
  QSpinBox* sePraso = nullptr;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
};

class TlstCriaProcessos : public TlstBase {
  Q_OBJECT
 public:
  TlstCriaProcessos(TQuery* consulta, QSqlDatabase conexao);

  QComboBox* cbCriador = nullptr;
  QComboBox* cbProprietario = nullptr;
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void cbCriadorChange();
  void BtnLocalizarClick();
  QString Filtro() const;

 private:
  QSqlDatabase fConexao;
  QStringList fSQLGuardado;
  bool fMontando = true;
};

class TfmdCriaProcessos : public TfmdMestreDetalhe {
  Q_OBJECT
 public:
  TfmdCriaProcessos(TConsultasDM1* consultas, QSqlDatabase conexao);

  // Set by the main window for a quick creation: closing commits.
  bool CriacaoRapida = false;

  TDBEditEx* DBEditEx1 = nullptr;  // creator
  TDBEditEx* DBEditEx5 = nullptr;  // opening
  TDBEditEx* DBEditEx2 = nullptr;  // closing
  TDBEditEx* DBEditEx6 = nullptr;  // title
  TDBEditEx* DBEditEx4 = nullptr;  // customer
  QComboBox* cbSetor = nullptr;
  QComboBox* cbProprietario = nullptr;
  QPushButton* btnProprietario = nullptr;
  QPushButton* btnCliente = nullptr;
  QPushButton* btnInserirHistorico = nullptr;
  QTableView* dbgHistorico = nullptr;
  QPushButton* dbtArquivo = nullptr;

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool FormKeyDown(QKeyEvent* Key) override;
  void BtnAddClick(QObject* Sender) override;
  void BtnOkClick(QObject* Sender) override;
  bool ChecaDados();
  void DistribuirProcesso();
  void HistoricoCriacao();
  void cbSetorChange();
  void btnProprietarioClick();
  void btnClienteClick();
  void btnInserirHistoricoClick();
  void BtnLocalizarClick();
  // "Criação Rápida de Processos": a new process at once, committed when the screen closes.
  void NovoRapido();

 private:
  std::int64_t Processo() const;
  void ChaveDoProcesso();
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
};

class TfchCriaProcessos : public TfchBase {
  Q_OBJECT
 public:
  TfchCriaProcessos(TConsultasDM1* consultas, QSqlDatabase conexao);

  QPushButton* btnSelecionarDescricao = nullptr;
  QSpinBox* sePraso = nullptr;
  TDBEditEx* dbeConclusao = nullptr;
  QPlainTextEdit* dbmDescricao = nullptr;

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void btnSelecionarDescricaoClick();

 private:
  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
};
