#pragma once
// TfrmFortes ("Exportação para o Fortes - Leiaute 120"): the accounting
// system's import files of a period, packed, uploaded and announced to the
// accountant; and, on its second tab, the stock inventory at a date,
// reviewed in a grid and written as the inventory file.  The form keeps its
// last choices in the settings of group "fortes".

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TfrmFortes : public QWidget {
 public:
  explicit TfrmFortes(QSqlDatabase conexao, QWidget* parent = nullptr);

  // ---- Hooks: the clock, the folder chooser, the input box, the program's name and version
  static std::function<QDate()>& Hoje();
  static std::function<QString(QWidget* pai)>& EscolherPasta();
  static std::function<bool(QWidget* pai, const QString& titulo, const QString& prompt, QString& valor)>& PedirTexto();

  // Mode flags, set before Execute.
  bool fSNFE = false;
  bool fZODO = false;
  bool fSPST = false;

  // ---- Export tab
  QTabWidget* pcFortes = nullptr;
  QDateEdit* dtInicio = nullptr;
  QDateEdit* dtFim = nullptr;
  QLineEdit* edCodigo = nullptr;
  QLineEdit* edEstabelecimento = nullptr;
  QLineEdit* edLocal = nullptr;
  QPushButton* btnLocal = nullptr;
  QComboBox* cbOrigemCSTs = nullptr;
  QCheckBox* cbNfEntrada = nullptr;
  QCheckBox* cbNfSaida = nullptr;
  QCheckBox* cbCupomFiscal = nullptr;
  QCheckBox* cbIssEntrada = nullptr;
  QCheckBox* cbIssSaida = nullptr;
  QCheckBox* cbCtc = nullptr;
  QCheckBox* cbLmc = nullptr;
  QCheckBox* cbIncluirXML = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnSair = nullptr;

  // ---- Inventory tab
  QDateEdit* dtInventario = nullptr;
  QLineEdit* edCodigoInventario = nullptr;
  QLineEdit* edLocalArquivo = nullptr;
  QPushButton* btnLocalArquivo = nullptr;
  QComboBox* cbMotivo = nullptr;
  QLabel* lblCodigos = nullptr;
  QListWidget* lbCodigos = nullptr;
  QCheckBox* cbCSTCadastro = nullptr;
  QCheckBox* cbPrecoCusto = nullptr;
  QPushButton* btnFiltrar = nullptr;
  QTableWidget* grdInventario = nullptr;
  QLabel* lblTotal = nullptr;
  QPushButton* btnIIV = nullptr;

  // Grid columns.
  enum Coluna { colId, colNome, colUnidade, colCst, colEstoque, colValorUn, colBase, colAliquota, colValor, colColunas };

  void Execute();
  void BtnOkClick();
  void btnFiltrarClick();
  void btnIIVClick();
  void btnLocalClick();
  void btnLocalArquivoClick();
  // The files of the last export (empty when none).
  const QStringList& Arquivos() const { return fArquivos; }
  // The inventory file of the last "Gerar" (empty when none).
  const QString& ArquivoInventario() const { return fArquivoInventario; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void Exportar();
  void Recalcular(int linha);
  // The line's stock: as stored while the cell shows it, else as typed.
  double EstoqueDaLinha(int linha) const;
  void AtualizarTotal();
  QSqlDatabase fConexao;
  QStringList fArquivos;
  QString fArquivoInventario;
  bool fRecalculando = false;
};
