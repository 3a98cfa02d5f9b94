#pragma once
// TfrmConfiguracoes ("Configurações"): the support technician's screen for
// one workstation and its company.  One page control edits at once
//   - the company row of table empresa (the data-aware edits),
//   - the station settings file (TConfigIni: each assignment writes the file),
//   - the SAT settings (part in the same file, part in configuracoes),
//   - company-wide rows of configuracoes (GetConfig/SetConfig).
//
// The form works on a database session of its own, opened beside the
// program's shared connection: the rows it writes and the company row it
// posts are committed (when the form closes) or rolled back on that session
// only, so whatever another open screen has pending on the shared
// connection is never committed or discarded by this form.
//
// Subsystems the form calls that may be absent from a build are reached
// through the hooks of TServicosConfiguracoes: without one installed the
// step does nothing (or tells the user it is not available).

#include "shell/UConfigSATArmazenado.h"
#include "shell/forms/UFormBase.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TComboBoxEx2;
class TEditEx;
class TField;
class TQuery;
class TUpdateSQL;

// A group of radio buttons with one chosen index (-1: none).
class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(const QString& titulo, const QStringList& itens, QWidget* parent = nullptr, bool horizontal = true);
  int ItemIndex() const;
  void SetItemIndex(int indice);
  QList<class QRadioButton*> Botoes() const;

 signals:
  // The user (or SetItemIndex) chose another item.
  void Click();

 private:
  QButtonGroup* fGrupo;
};

// The live fiscal printer, when start-up created one (TAbstractECF).
class IECFConfiguracoes {
 public:
  virtual ~IECFConfiguracoes() = default;
  virtual bool Conectada() = 0;
  virtual bool GetMinasLegal() = 0;
  virtual bool GetCupomMania() = 0;
  virtual void SetMinasLegal(bool Ativa) = 0;
  virtual void SetCupomMania(bool Ativa) = 0;
};

// The hooks of the form.  Install them once (the executable wires the
// subsystems); tests install stand-ins.
struct TServicosConfiguracoes {
  // The folder dialog: true with the chosen folder (no trailing separator).
  // Default: the platform's folder dialog.
  std::function<bool(QWidget* pai, const QString& prompt, QString& pasta)> SelecionarPasta;
  // The lookup list: shows the search query with the caption, and on OK
  // gives the chosen row (column name -> value).  Default: the shell's
  // lookup list (TlstAuxiliar) on the given connection.
  std::function<bool(QWidget* pai, QSqlDatabase conexao, const QString& caption, const QStringList& sql,
                     QVariantMap& linha)>
      ListaAuxiliar;
  // The printer names the receipt-printer layer gives for a model (the
  // system's printers for the two spooler models).  Default: none.
  std::function<QStringList(int modelo)> ImpressorasDoModelo;
  // The SAT settings on the form's session.  Default: TConfigSATArmazenado.
  std::function<std::unique_ptr<IConfigSAT>(QSqlDatabase conexao)> ConfigSAT;
  // The live fiscal printer; null when there is none.
  std::function<IECFConfiguracoes*()> ECF;
  // The company row of the shared data module changed: reread it
  // (default: the data module's company query is refreshed when it is
  // open and not being edited).
  std::function<void()> EmpresaAlterada;
  // The SAT settings changed and were committed.  Default: the program's SAT
  // is made again (Integracoes().GetTSat) with them, so that no restart is
  // needed; without a way to make it, the user is told to restart.
  std::function<void()> SATAlterado;
};
// The hooks in use (filled with the defaults on first use).
TServicosConfiguracoes& ServicosConfiguracoes();

class TfrmConfiguracoes : public QWidget {
  Q_OBJECT
 public:
  // conexao: the program's shared connection; the form opens its own
  // session with the same parameters.
  explicit TfrmConfiguracoes(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmConfiguracoes() override;

  // The form's own session (for the tests and the lookups).
  QSqlDatabase Sessao() const { return fSessao; }
  // The company dataset being edited.
  TQuery* ZQMestre() const { return fZQMestre; }
  // The data-aware edit of a company column (null when the form has none).
  QLineEdit* EdicaoDoCampo(const QString& campo) const;

  // ---- Handlers of the form ----
  void FormShow();
  void BtnOkClick();
  void BtnCancelClick();
  void btnCidadeClick();
  void BitBtn2Click();
  void cbCRTChange();
  void cbEstoqueProducaoClick();
  void rgEmissorNFeClick();
  void cbNFCeClick();
  void BitBtn9Click();
  void btnImportarConfigUniNfeClick();
  void tsNFSeShow();
  void btnCnaesAddClick();
  void btnCnaesDeleteClick();
  void btnArqLogClick();
  void btnNomeDLLClick();
  void btnCadastroMaquinetasClick();
  void rgRedeTipoInterClick();
  void rgRedeTipoLanClick();
  void cbRedeProxyChange();
  void cbFabricanteChange();
  void cbTefClick();
  void rgTEFClick();
  void btnSelecionarCaminhoTefClick();

  // ---- Controls ----
  QTabWidget* pgcConfig;
  QWidget *tsEmpresa, *tsContador, *tsConexao, *tsNFe, *tsSAT, *tsNFSe, *tsMini, *tsRecarga, *tsTEF, *tsBalanca,
      *tsECF, *tsGeral;
  QTabWidget* pgcSAT;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

  // Company
  QComboBox* cbPerfil;
  TComboBoxEx2* cbTpAtividade;
  TComboBoxEx2* cbCRT;
  QComboBox* cbRegTribIssqn;
  TComboBoxEx2* cbIndRateioIssqn;
  TComboBoxEx2* cbLucro;
  QPushButton* btnCidade;
  QPushButton* BitBtn2;  // accountant's city
  // Connection
  QLineEdit *edtDatabase, *edtHostName, *edtPassword, *edtPort, *edtUser;
  QSpinBox *seQtdeServ, *seIdServ;
  // General
  QLineEdit* edtSerial;
  QCheckBox *cbRecalcPrecoVenda, *cbBloquearEstoqueNegativo, *cbObrigadoSPED, *cbBackupAutomatico;
  QCheckBox *cbEstoqueProducao, *cbModuloProducao;
  QLineEdit *edtIBPTaxURL, *edtURLServico;
  // NF-e
  QPushButton* BitBtn9;
  QLabel* lblAguardando;
  QPushButton *btnAgardando, *btnEnviar, *btnEnviadas, *btnRecusadas, *btnRetorno;
  TComboBoxEx2* cbAmbiente;
  TEditEx* edtPrazoCancelamento;
  TEditEx* edtQuantidadeMaximaBalcao;
  QLineEdit* edtFormatoPasta;
  QPushButton* btnImportarConfigUniNfe;
  std::vector<QCheckBox*> cbImpostos;  // ICMS, ICMS ST, PIS, COFINS, IPI, FCP ST, FCP, FCP ST Ret
  QCheckBox* cbNFCe;
  QGroupBox* gbNFCe;
  TComboBoxEx2* cbNatOp;
  TRadioGroup* rgEmissorNFe;
  QCheckBox* cbAjustarAguardar;
  QSpinBox *seAguardar, *seTimeOut, *seTentativas, *seIntervalo;
  QComboBox* cbSSLType;
  QComboBox* cbVersaoNFCe;
  // NFS-e
  TComboBoxEx2* cbTributacaoIss;
  QPushButton* btnPastaISS;
  QTableWidget* grdCnaes;
  QPushButton *btnCnaesAdd, *btnCnaesDelete;
  // SAT
  QLineEdit *edtArqLog, *edtNomeDLL, *edtCodigoAtivacao, *edtVersaoEnt, *edtAssinatura, *edtDiretorioXML,
      *edtIntegradorInput, *edtIntegradorOutput, *edtChaveValidador;
  QPushButton *btnArqLog, *btnNomeDLL, *btnDiretorioXML, *btnIntegradorInput, *btnIntegradorOutput,
      *btnCadastroMaquinetas;
  QSpinBox *seNumeroCaixa, *sePaginaCodigo;
  QComboBox *cbSatAmbiente, *cbSatModelo;
  TRadioGroup* rgEquipamento;
  QCheckBox* cbDeliveryVFPe;
  TRadioGroup* rgRedeTipoInter;
  QGroupBox* gbWifi;
  QLineEdit *edtSSID, *edtWifiSenha;
  QComboBox* cbWifiSeg;
  TRadioGroup* rgRedeTipoLan;
  QGroupBox *gbPPPoE, *gbIPFixo, *gbProxy;
  QLineEdit *edtPPPoEUsuario, *edtPPPoESenha, *edtIP, *edtMask, *edtGateway, *edtDNS1, *edtDNS2;
  TComboBoxEx2* cbRedeProxy;
  QLineEdit *edtProxyIP, *edtProxyUsuario, *edtProxySenha;
  QSpinBox* seProxyPorta;
  QCheckBox* cbImprimeUmaLinha;
  // Receipt printer
  TComboBoxEx2* cbFabricante;
  QComboBox *cbImpressora, *cbPorta, *cbBaudRate;
  QLineEdit* edtMensagem;
  QCheckBox *cbBaixaAutomatica, *cbImpComprovante, *cbPreVisualizar;
  // Recharge
  QLineEdit *edtLoginLoja, *edtNomePrimario, *edtSenhaPrimaria, *edtVersaoRecarga;
  TComboBoxEx2 *cbPlanoContasCaixa, *cbContaCaixa;
  // TEF
  QCheckBox* cbTef;
  TRadioGroup* rgTEF;
  QGroupBox *gbDPOS, *gbSITEF;
  QLineEdit *edtCaminhoCupom, *edtCodigoLojaDPOS, *edtCodigoLojaSitef, *edtEnderecoIP, *edtNumeroTerminal;
  QPushButton* btnSelecionarCaminhoTef;
  QSpinBox *seNumPDV, *sePortaPinPad;
  QLabel* lblChaveRequisicao;
  QLineEdit* edtChaveRequisicao;
  // Scale
  QComboBox *cbBalanca, *cbBalPorta, *cbBalBaud, *cbBalData, *cbBalParity, *cbBalStop, *cbBalHandShake;
  // Fiscal printer
  QComboBox *cbECFPorta, *cbECF, *cbECFBaud, *cbECFData;
  TComboBoxEx2 *cbECFParity, *cbECFStop, *cbECFHandShake;
  QLineEdit* edtECFMensagem;
  QCheckBox *cbMinasLegal, *cbCupomMania, *cbSoftFlow, *cbHardFlow;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void FormCreate();
  void FormClose();
  void Fechar();
  void MontarEmpresa();
  void MontarContador();
  void MontarConexao();
  void MontarNFe();
  void MontarNFSe();
  void MontarSAT();
  void MontarMini();
  void MontarRecarga();
  void MontarTEF();
  void MontarBalanca();
  void MontarECF();
  void MontarGeral();
  // A data-aware edit of a company column.
  QLineEdit* Campo(const QString& campo, bool somenteLeitura = false, bool segredo = false);
  // While the stored CNPJ is not valid, the company's names and CNPJ are typed here.
  void LiberarCadastroEmpresa();
  bool fCadastroLivre = false;
  void CarregarCampos();
  TField* CampoEmpresa(const QString& campo) const;
  QString TextoEmpresa(const QString& campo) const;
  void GravarEmpresa(const QString& campo, const QVariant& valor);
  QVariant Linha(const QString& grupo, const QString& chave, const QVariant& padrao) const;
  void GravarLinha(const QString& grupo, const QString& chave, const QVariant& valor);
  bool BoolLinha(const QString& grupo, const QString& chave, bool padrao) const;
  int IntLinha(const QString& grupo, const QString& chave, int padrao) const;
  // The folder dialog; true with the folder in pasta.
  bool EscolherPasta(const QString& prompt, QString& pasta);
  // The lookup list on the form's session.
  bool Lookup(const QString& caption, const QStringList& sql, QVariantMap& linha);
  void PastaParaCampo(const QString& campo, const QString& prompt);
  void PastaParaEdicao(QLineEdit* edicao, const QString& prompt);
  void CarregarCnaes();
  QStringList ListaCnaes() const;
  void CarregarNFe();
  void CarregarSAT();
  void CarregarDispositivos();
  void SalvarNFe();
  void SalvarSAT();
  void SalvarDispositivos();
  // Step 10: false when the user stopped the save.
  bool SalvarECF();
  void SalvarGeral();
  void AtualizarEmpresaGlobal();
  void AbrirSessao(QSqlDatabase conexao);

  std::unique_ptr<FormBase::TSessaoPropria> fSessaoPropria;
  QSqlDatabase fSessao;
  TQuery* fZQMestre = nullptr;
  TUpdateSQL* fUpdate = nullptr;
  std::unique_ptr<IConfigSAT> fSAT;
  QHash<QString, QLineEdit*> fCampos;       // company column -> edit
  QHash<QString, QWidget*> fEmpresaWidgets; // company column -> combo bound by hand
  QWidget* fVersaoOk = nullptr;
  bool fMostrado = false;
  bool fFechado = false;
  bool fSATAlterado = false;
  bool fCarregando = false;
  int fTributacaoCarregada = -1;  // the list of taxation items is built for this city
};
