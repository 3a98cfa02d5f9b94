#pragma once
// TfchProdutos: the record form "Ficha de Produtos" of one product, on the
// current row of the shared product query (insert or edit state, put there
// by the product list).  A fixed header (status, name, the sale-price panel)
// and the tabs Geral, Imp. Entrada, Imp. Saída, Composição, Kit, Tabela de
// Preços and Código de Barras.
//
// The form adapts to the product's group (goods: NCM/CEST; services:
// CNAE/CPS; fuels: the ANP codes), offers the tax codes of the company's
// regime and makes each rate box editable only for the tax situations it
// applies to; read-only sales rates are stored as 0.  The sale price comes
// from the purchase price and the margin ("Calcular") or gives the margin
// back when typed.  Saving runs the checks of ValidarFicha in order and
// stops at the first that fails, with its tab shown and its control focused.

#include "registers/forms/UProdutosComum.h"
#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class TCalculaPrecoVenda;
class TConsultasDM1;
class TQueryModel;

class TfchProdutos : public TfchBase {
  Q_OBJECT
 public:
  TfchProdutos(TConsultasDM1* consultas, QSqlDatabase conexao);
  ~TfchProdutos() override;

  // ---- Header ----
  QRadioButton* rbAtivo = nullptr;
  QRadioButton* rbInativo = nullptr;
  TDBEditEx* dbeNome = nullptr;
  // The sale-price panel.
  TDBEditEx* dbeValCompraCalc = nullptr;
  TDBEditEx *dbepDescontoComp = nullptr, *dbepFrete = nullptr, *dbepSeguro = nullptr, *dbepOutrDesp = nullptr,
            *dbepIPIEnt = nullptr, *dbepAgregacao = nullptr, *dbepImpCompra = nullptr, *dbepCusto = nullptr,
            *dbepLucro = nullptr, *dbepComissao = nullptr, *dbepImpVenda = nullptr;
  QLineEdit *edtDescontoComVal = nullptr, *edtFreteVal = nullptr, *edtSeguroVal = nullptr,
            *edtOutrDEspVal = nullptr, *edtIPIVal = nullptr, *edtAgregacaoVal = nullptr, *edtImpCompVal = nullptr,
            *edtValCustoEmpresa = nullptr, *edtLuvroVal = nullptr, *edtComissaoVal = nullptr,
            *edtImpVendaVal = nullptr, *edtLucroReal = nullptr;
  TDBEditEx* dbeValAquisicao = nullptr;
  TDBEditEx* DBEditEx16 = nullptr;  // the panel's sale price
  QCheckBox* cbObterImpCompra = nullptr;
  QCheckBox* cbObterImpVenda = nullptr;
  QPushButton* btnCalcular = nullptr;

  QTabWidget* PageControl1 = nullptr;
  QWidget *tsGeral = nullptr, *tsImpostosEntrada = nullptr, *tsImpostosSaida = nullptr, *tsComposicao = nullptr,
          *tsKit = nullptr, *tsTabelaPreco = nullptr, *tsBarras = nullptr;

  // ---- Geral ----
  QLineEdit* edtGrupo = nullptr;
  QPushButton* BitBtn1 = nullptr;  // group
  QLineEdit* edtMarca = nullptr;
  QPushButton* btn1 = nullptr;  // brand
  QComboBox* cbUnidade = nullptr;
  TDBEditEx* dbeValCompra = nullptr;
  TDBEditEx* dbeValVenda = nullptr;  // the Geral tab's sale price
  TDBEditEx* DBEditEx3 = nullptr;    // main barcode
  QPushButton* BitBtn3 = nullptr;    // "Gerar"
  QComboBox* cbIAT = nullptr;
  QComboBox* cbProducao = nullptr;
  QLabel* lblNcmCnae = nullptr;
  TDBEditEx* dbeNcm = nullptr;
  TDBEditEx* dbeCnae = nullptr;
  QPushButton* btnNcmCnae = nullptr;
  QLabel* lblCestCps = nullptr;
  TDBEditEx* dbeCest = nullptr;
  TDBEditEx* dbeCps = nullptr;
  QPushButton* btnCestCps = nullptr;
  QWidget* pnlCombustivel = nullptr;  // "Código ANP", "Código CODIF"
  TDBEditEx* dbeAnp = nullptr;
  TDBEditEx* dbeCodif = nullptr;
  QPushButton* btnSelecionarANP = nullptr;
  TDBEditEx* dbeCodAliquota = nullptr;
  QPushButton* btnCodAliquota = nullptr;
  TDBEditEx* dbePesoLiquido = nullptr;
  QCheckBox* cbControleNumSerie = nullptr;
  QCheckBox* cbCargaBalanca = nullptr;
  QLabel* imgProduto = nullptr;
  QPushButton* BitBtn4 = nullptr;  // add picture
  QPushButton* BitBtn5 = nullptr;  // remove picture
  QPushButton* cxbDuplicarProduto = nullptr;

  // ---- Imp. Entrada ----
  QComboBox *cbCstIcmsEntrada = nullptr, *cbCstIpiEntrada = nullptr, *cbCstPisEntrada = nullptr,
            *cbCstCofinsEntrada = nullptr, *cbNatContribuicaoEstPIS = nullptr, *cbNatContribuicaoEstCOFINS = nullptr;
  QLabel* lblIcmsEntrada = nullptr;
  TDBEditEx *dbeIcmsEntrada = nullptr, *dbeRedIcmsEntrada = nullptr, *dbeIcmsSTEntrada = nullptr,
            *dbeAgrIcmsSTEntrada = nullptr, *dbeRedIcmsSTEntrada = nullptr, *dbeIpiEntrada = nullptr,
            *dbePisEntrada = nullptr, *dbeCofinsEntrada = nullptr;
  // ---- Imp. Saída ----
  QComboBox *cbCstIcmsSaida = nullptr, *cbCstIpiSaida = nullptr, *cbCstPisSaida = nullptr,
            *cbCstCofinsSaida = nullptr, *cbNatCreditoEstPIS = nullptr, *cbNatCreditoEstCOFINS = nullptr;
  QLabel* lblIcmsSaida = nullptr;
  QLabel* lblSN = nullptr;
  TDBEditEx *dbeIcmsSaida = nullptr, *dbeRedIcmsSaida = nullptr, *dbeIcmsSTSaida = nullptr,
            *dbeAgrIcmsSTSaida = nullptr, *dbeRedIcmsSTSaida = nullptr, *DBEditExSN = nullptr, *dbeIpiSaida = nullptr,
            *dbePisSaida = nullptr, *dbeCofinsSaida = nullptr, *dbeCfop = nullptr;
  QPushButton *btnPIS = nullptr, *btnCofins = nullptr, *btnCfop = nullptr;
  QGroupBox* gbNFCe = nullptr;  // "Uso exclusivo para NFC-e/CF-e"

  // ---- Detail tabs ----
  QTableView* DBGridEx1 = nullptr;  // composition
  QTableView* DBGridEx3 = nullptr;  // kit
  QTableView* DBGridEx5 = nullptr;  // extra barcodes
  QTableView* dbgTabelaPrecos = nullptr;
  QPushButton *btnAddComposicao = nullptr, *btnEditComposicao = nullptr, *btnDeleteComposicao = nullptr;
  QPushButton *btnAddKit = nullptr, *btnEditKit = nullptr, *btnDeleteKit = nullptr;
  QPushButton *btnAddBarras = nullptr, *btnEditBarras = nullptr, *btnDeleteBarras = nullptr;
  QPushButton* btnGerarTabelasPrecos = nullptr;
  QLabel* lblCustoComposicao = nullptr;
  QLabel* lblCustoKit = nullptr;

  // ---- Handlers ----
  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;
  void BtnOkClick(QObject* Sender) override;
  void BitBtn1Click();
  void btn1Click();
  void cbUnidadePropertiesChange();
  void cbProducaoChange();
  void BitBtn3Click();
  void DBEditEx3Exit();
  void BitBtn4Click();
  void BitBtn5Click();
  void cxbDuplicarProdutoClick();
  // Taxes.
  void cbCstIcmsEntradaChange();
  void cbCstIcmsSaidaChange();
  void cbCstIpiEntradaChange();
  void cbCstIpiSaidaChange();
  void cbCstPisEntradaChange();
  void cbCstPisSaidaChange();
  void cbCstCofinsEntradaChange();
  void cbCstCofinsSaidaChange();
  void btnCodAliquotaClick();
  void btnCfopClick();
  void btnPISClick();
  void btnCofinsClick();
  void btnNcmCnaeClick();
  void btnCestCpsClick();
  void btnSelecionarANPClick();
  // Prices.
  void btnCalcularClick();
  void DBEditEx16Exit();
  void cbObterImpCompraClick();
  void cbObterImpVendaClick();
  void btnGerarTabelasPrecosClick();
  // Detail tabs (the tab's own buttons call them).
  void BtnAddClick(QObject* Sender);
  void BtnEditClick(QObject* Sender);
  void BtnDeleteClick(QObject* Sender);
  void btnAddBarrasClick();
  void btnEditBarrasClick();
  void btnDeleteBarrasClick();

  // ---- Operations the tabs share ----
  bool ValidarFicha();
  void CarregarFicha();
  void AjustarPorTipoGrupo();
  bool CodigoBarrasDuplicado();
  void ZerarAliquotasBloqueadas();
  void CalcularTotalComposicao();
  void SelecionarNCM();
  void SelecionarCEST();
  void SelecionarCNAE();
  void SelecionarCPS();
  // The values a lookup would choose, so the code of a chosen row can be
  // applied without the window (the lookups call them).
  void AplicarCodAliquota(const QString& codigo);
  void AplicarNCM(const QString& ncm);

  // The picture chosen by "Adicionar Foto 3 x 4".  Default: the open-file dialog.
  static std::function<QString(QWidget* pai)>& EscolherImagem();

 private:
  struct TTaxa;
  TDBEditEx* Taxa(QWidget* pai, const QString& campo, int decimais = 2, double maximo = 999.99);
  QLineEdit* Valor(QWidget* pai, const char* nome);
  // A read-only editor of the field.
  TDBEditEx* Lido(QWidget* pai, const char* nome, const QString& campo);
  QWidget* CriarPainelPreco();
  QWidget* CriarGeral();
  QWidget* CriarImpostos(bool entrada);
  QWidget* CriarDetalhe(bool kit, QTableView*& grade, QPushButton*& add, QPushButton*& edit, QPushButton*& del,
                        QLabel*& custo);
  QWidget* CriarBarras();
  QWidget* CriarPrecos();
  void LigarCombo(QComboBox* c, void (TfchProdutos::*handler)());
  void LigarBotao(QPushButton* b, void (TfchProdutos::*handler)());
  void IcmsMudou(QComboBox* combo, const QString& direcao);
  void PisCofinsMudou(QComboBox* combo, TDBEditEx* taxa, QPushButton* natureza);
  void IpiMudou(QComboBox* combo, TDBEditEx* taxa, const QString& direcao);
  void Preparar(TCalculaPrecoVenda& calc);
  void Devolver(const TCalculaPrecoVenda& calc);
  void MostrarImagem();
  bool Recusar(const QString& texto, QWidget* aba, QWidget* foco);
  bool NFCeAtivo() const;
  bool Servico() const;
  bool EmEdicao() const;
  QString Texto(const char* campo) const;
  Currency Moeda(const char* campo) const;
  void Definir(const char* campo, const QVariant& valor);
  void MostrarTudo();
  // A lookup list of the form (ProdutosComum::Escolher) after the typed texts are kept.
  bool EscolherNaLista(const ProdutosComum::TConsultaAuxiliar& consulta, QVariantMap& linha);
  void NatReceita(QComboBox* cst, const char* campoId, const char* campoNat);
  void FiltrarDetalhes(const QString& id);
  void AbrirDetalhe(TQuery* detalhe, const QString& ficha, bool novo);

  TConsultasDM1* fConsultas;
  QSqlDatabase fConexao;
  std::unique_ptr<TQueryModel> fModeloComposicao, fModeloKit, fModeloBarras, fModeloPrecos;
  bool fCarregada = false;
};
