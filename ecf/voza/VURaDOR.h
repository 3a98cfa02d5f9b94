#pragma once
// TVURaDORComponente: the fiscal printer component.  It owns the port and
// one driver (TVURaDORClass or a descendant, chosen by the model), labels
// every operation in the driver's log, and forwards the operations to the
// driver.  The printers of the Urano, Elgin, Sweda and Epson families use it
// through TVURaDOR; the program installs its maker with DefinirFabricaVURaDOR
// (InstalarFabricaVURaDOR).

#include "devices/VOZaDevice.h"
#include "ecf/UVURaDOR.h"
#include "ecf/voza/VURaDORClass.h"

#include <functional>
#include <memory>

class TVURaDORComponente;

using TVURaDOROnChangeEstado = std::function<void(TVURaDOREstado EstadoAnterior, TVURaDOREstado EstadoAtual)>;
// The events around the printer operations: before and after with the
// operation's arguments, and on error with a flag that, set, makes the
// operation go on as if the printer had done it.
using TVURaDOREventoOnError = std::function<void(bool& Tratado)>;
using TVURaDORNotifyEvent = std::function<void(TVURaDORComponente* Sender)>;
using TVURaDOROnAbreCupom = std::function<void(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco)>;
using TVURaDOROnAbreBilhetePassagem = std::function<void(
    const QString& Origem, const QString& Destino, const QString& Linha, const QString& Agencia,
    const QDateTime& DataHora, const QString& Poltrona, const QString& Plataforma, TVURaDORTipoBilhete Tipo,
    const QString& UFDestino, const QString& PassageiroRG, const QString& PassageiroNome,
    const QString& PassageiroEnd)>;
using TVURaDOROnVendeItem = std::function<void(
    const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS, double Qtd, double ValorUnitario,
    double ValorDescontoAcrescimo, const QString& Unidade, const QString& TipoDescontoAcrescimo,
    const QString& DescontoAcrescimo)>;
using TVURaDOROnSubtotalizaCupom = std::function<void(double DescontoAcrescimo, const QByteArray& MensagemRodape)>;
using TVURaDOROnSubtotalizaNaoFiscal = TVURaDOROnSubtotalizaCupom;
using TVURaDOROnEfetuaPagamento = std::function<void(const QString& CodFormaPagto, double Valor,
                                                     const QByteArray& Observacao, bool ImprimeVinculado)>;
using TVURaDOROnEfetuaPagamentoNaoFiscal = TVURaDOROnEfetuaPagamento;
using TVURaDOROnFechaCupom = std::function<void(const QByteArray& Observacao, int IndiceBMP)>;
using TVURaDOROnFechaNaoFiscal = TVURaDOROnFechaCupom;
using TVURaDOROnCancelaItemVendido = std::function<void(int NumItem)>;
using TVURaDOROnCancelaItemNaoFiscal = TVURaDOROnCancelaItemVendido;
using TVURaDOROnAbreNaoFiscal = TVURaDOROnAbreCupom;
using TVURaDOROnSangria = std::function<void(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                                             const QString& DescricaoFPG)>;
using TVURaDOROnSuprimento = TVURaDOROnSangria;
using TVURaDOROnRelatorioGerencial = std::function<void(int Indice)>;
using TVURaDOROnErrorAbreRelatorioGerencial = std::function<void(bool& Tratado, int Indice)>;

class TVURaDORComponente : public TVURaDOR {
 public:
  TVURaDORComponente();
  ~TVURaDORComponente() override;

  TVURaDORClass& ECF() { return *fsECF; }

  // ---- Settings (most live in the driver and survive a model switch) ----
  void SetModelo(TVURaDORModelo AValue) override;
  TVURaDORModelo Modelo() const override { return fsModelo; }
  void SetPorta(const QString& AValue) override { fsDevice.SetPorta(AValue); }
  QString Porta() const override { return fsDevice.Porta(); }
  RERUzAvavod& Device() override { return fsDevice; }
  int TimeOut() const { return fsDevice.TimeOut(); }
  void SetTimeOut(int AValue) { fsDevice.SetTimeOut(AValue); }
  int TempoInicioMsg() const { return fsECF->TempoInicioMsg; }
  void SetTempoInicioMsg(int AValue);  // never above TimeOut
  const QString& Operador() const { return fsECF->Operador; }
  void SetOperador(const QString& AValue);
  int DecimaisPreco() const { return fsECF->DecimaisPreco(); }
  void SetDecimaisPreco(int AValue);  // 0..3
  int DecimaisQtd() const { return fsECF->DecimaisQtd(); }
  void SetDecimaisQtd(int AValue);  // 0..4
  const QByteArray& ComandoLOG() const { return fsECF->ComandoLOG; }
  // Also empties the driver's last frame and answer.
  void SetComandoLOG(const QByteArray& AValue);

  TVURaDOROnChangeEstado OnChangeEstado;
  // The drawer's sensor reads inverted.
  bool GavetaSinalInvertido = false;

  // ---- Events of the operations ----
  TVURaDOROnAbreCupom OnAntesAbreCupom, OnDepoisAbreCupom;
  TVURaDOREventoOnError OnErrorAbreCupom;
  TVURaDOROnAbreBilhetePassagem OnAntesAbreBilhetePassagem;
  TVURaDOROnVendeItem OnAntesVendeItem, OnDepoisVendeItem;
  TVURaDOREventoOnError OnErrorVendeItem;
  TVURaDOROnSubtotalizaCupom OnAntesSubtotalizaCupom, OnDepoisSubtotalizaCupom;
  TVURaDOREventoOnError OnErrorSubtotalizaCupom;
  TVURaDOROnEfetuaPagamento OnAntesEfetuaPagamento, OnDepoisEfetuaPagamento;
  TVURaDOREventoOnError OnErrorEfetuaPagamento;
  TVURaDOROnFechaCupom OnAntesFechaCupom, OnDepoisFechaCupom;
  TVURaDOREventoOnError OnErrorFechaCupom;
  TVURaDORNotifyEvent OnAntesCancelaCupom, OnDepoisCancelaCupom;
  TVURaDOREventoOnError OnErrorCancelaCupom;
  TVURaDOROnCancelaItemVendido OnAntesCancelaItemVendido, OnDepoisCancelaItemVendido;
  TVURaDOREventoOnError OnErrorCancelaItemVendido;
  TVURaDOROnAbreNaoFiscal OnAntesAbreNaoFiscal, OnDepoisAbreNaoFiscal;
  TVURaDOREventoOnError OnErrorAbreNaoFiscal;
  TVURaDOROnSubtotalizaNaoFiscal OnAntesSubtotalizaNaoFiscal, OnDepoisSubtotalizaNaoFiscal;
  TVURaDOREventoOnError OnErrorSubtotalizaNaoFiscal;
  TVURaDOROnEfetuaPagamentoNaoFiscal OnAntesEfetuaPagamentoNaoFiscal, OnDepoisEfetuaPagamentoNaoFiscal;
  TVURaDOREventoOnError OnErrorEfetuaPagamentoNaoFiscal;
  TVURaDOROnFechaNaoFiscal OnAntesFechaNaoFiscal, OnDepoisFechaNaoFiscal;
  TVURaDOREventoOnError OnErrorFechaNaoFiscal;
  TVURaDORNotifyEvent OnAntesCancelaNaoFiscal, OnDepoisCancelaNaoFiscal;
  TVURaDOREventoOnError OnErrorCancelaNaoFiscal;
  TVURaDOROnCancelaItemNaoFiscal OnAntesCancelaItemNaoFiscal, OnDepoisCancelaItemNaoFiscal;
  TVURaDOREventoOnError OnErrorCancelaItemNaoFiscal;
  TVURaDOROnSangria OnAntesSangria, OnDepoisSangria;
  TVURaDOREventoOnError OnErrorSangria;
  TVURaDOROnSuprimento OnAntesSuprimento, OnDepoisSuprimento;
  TVURaDOREventoOnError OnErrorSuprimento;
  TVURaDORNotifyEvent OnAntesLeituraX, OnDepoisLeituraX;
  TVURaDOREventoOnError OnErrorLeituraX;
  TVURaDORNotifyEvent OnAntesReducaoZ, OnDepoisReducaoZ;
  TVURaDOREventoOnError OnErrorReducaoZ;
  TVURaDOROnRelatorioGerencial OnAntesAbreRelatorioGerencial, OnDepoisAbreRelatorioGerencial;
  TVURaDOROnErrorAbreRelatorioGerencial OnErrorAbreRelatorioGerencial;
  TVURaDORNotifyEvent OnAntesAbreCupomVinculado, OnDepoisAbreCupomVinculado;
  TVURaDOREventoOnError OnErrorAbreCupomVinculado;
  TVURaDORNotifyEvent OnAntesFechaRelatorio, OnDepoisFechaRelatorio;
  TVURaDOREventoOnError OnErrorFechaRelatorio;

  // ---- Activation ----
  void Ativar() override;
  void Desativar() override;
  bool Ativo() override { return fsAtivo; }
  TVURaDOREstado Estado() override;
  bool EmLinha(int lTimeOut = 1) { return fsECF->EmLinha(lTimeOut); }
  // Activates when needed, shows the printer's identification in a message
  // box and puts the activation back as it was; true when it was active.
  bool TestarDialog();
  // The text of the driver's Z-reduction data.
  QString MontaDadosReducaoZ() { return fsECF->DadosReducaoZClass().MontaDadosReducaoZ(); }
  // Looks for the printer of the model on the port set, or on every serial
  // port when the port is empty or "procurar"; true when it answered.
  bool AcharPorta(int ATimeOut);
  QByteArray EnviaComando(const QByteArray& cmd);
  QByteArray EnviaComando(const QByteArray& cmd, int lTimeOut);
  void CorrigeEstadoErro(bool ReducaoZ = true);
  bool TestaPodeAbrirCupom();

  // ---- Coupon ----
  void AbreCupom(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco, bool ModoPreVenda) override;
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS, double Qtd,
                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento) override;
  const TVURaDORAliquota* AchaICMSAliquota(double Aliquota, QChar Tipo) override;
  const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS);
  void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  const TVURaDORFormaPagamento* AchaFPGDescricao(const QString& Descricao, bool BuscaExata, bool IgnorarCase,
                                                  bool IgnorarAcentos) override;
  const TVURaDORFormaPagamento* AchaFPGIndice(const QString& Indice);
  void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao, bool ImprimeVinculado,
                       int CodMeioPagamento) override;
  void IdentificaConsumidor(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) override;
  void FechaCupom(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaCupom(int NumCOOCancelar) override;
  void CancelaItemVendido(int NumItem) override;

  // ---- Non-fiscal receipts ----
  void AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco);
  void RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs);
  void SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape);
  void EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                bool ImprimeVinculado);
  void FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP);
  void CancelaNaoFiscal();
  void CancelaItemNaoFiscal(int AItem);

  // ---- Linked receipts, reports, drawer ----
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, double Valor) override;
  // With the non-fiscal receipt's code, for the driver's whole linked receipt: no events.
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                          double Valor);
  void AbreRelatorioGerencial(int Indice);
  void LinhaCupomVinculado(const QByteArray& Linha) override;
  void FechaRelatorio() override;
  void AbreGaveta() override;
  void CarregaRelatoriosGerenciais() override;
  const TVURaDORRelatorioGerencial* AchaRGDescricao(const QString& Descricao, bool BuscaExata,
                                                     bool IgnorarCase) override;
  void ProgramaRelatoriosGerenciais(const QString& Descricao, const QString& Posicao) override;
  void RelatorioGerencial(const QStringList& Relatorio, int Vias, int Indice) override;
  void CarregaComprovantesNaoFiscais() override;
  const QList<TVURaDORComprovanteNaoFiscal>& ComprovantesNaoFiscais() override;
  void ProgramaComprovanteNaoFiscal(const QString& Descricao, const QString& Tipo, const QString& Posicao) override;
  void Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
               int IndiceBMP) override;
  void Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
                  int IndiceBMP) override;

  // ---- Tables ----
  void CarregaAliquotas();
  void LerTotaisAliquota() override;
  const QList<TVURaDORAliquota>& Aliquotas() override;
  void CarregaFormasPagamento();
  void LerTotaisFormaPagamento() override;
  const QList<TVURaDORFormaPagamento>& FormasPagamento() override;
  const TVURaDORAliquota* AchaICMSIndice(const QString& Indice);
  void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao);
  const QList<TVURaDORTotalizadorNaoTributado>& TotalizadoresNaoTributados();
  void CarregaTotalizadoresNaoTributados();
  void LerTotaisTotalizadoresNaoTributados();
  const TVURaDORTotalizadorNaoTributado* AchaTotalizadorNaoTributadoIndice(const QString& Indice);
  double SomaTotalizadorNaoTributadoIndice(const QString& Indice) {
    return fsECF->SomaTotalizadorNaoTributadoIndice(Indice);
  }
  // The description goes to the printer in its code page, and comes back so.
  void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao);
  const QList<TVURaDORRelatorioGerencial>& RelatoriosGerenciais();
  void LerTotaisRelatoriosGerenciais();
  const TVURaDORRelatorioGerencial* AchaRGIndice(const QString& Indice);
  void LerTotaisComprovanteNaoFiscal();
  const TVURaDORComprovanteNaoFiscal* AchaCNFDescricao(const QString& Descricao, bool BuscaExata, bool IgnorarCase);
  const TVURaDORComprovanteNaoFiscal* AchaCNFIndice(const QString& Indice);
  const TVURaDORComprovanteNaoFiscal* AchaCNFFormaPagamento(const QString& CodFPG);
  const QList<TVURaDORUnidadeMedida>& UnidadesMedida();
  void CarregaUnidadesMedida();
  const TVURaDORUnidadeMedida* AchaUMDDescricao(const QString& Descricao);
  const TVURaDORUnidadeMedida* AchaUMDIndice(const QString& Indice);
  void ProgramaUnidadeMedida(QString& Descricao);

  // ---- Readers ----
  QString NumCupom() override;
  QString NumCCF() override;
  QString NumCDC() override;
  QString NumCRO() override;
  QString NumCRZ() override;
  QString NumGNF() override;
  QString NumGRG() override;
  QString NumECF() override;
  QString NumSerie() override;
  QString NumVersao() override;
  QString UsuarioAtual() override;
  QString MFAdicional() override;
  QString ModeloStr() override;
  QString SubModeloECF() override;
  QDateTime DataHora() override;
  QDateTime DataHoraSB() override;
  QDateTime DataMovimento() override;
  double GrandeTotal() override;
  double Subtotal() override;
  TVURaDORInfoRodapeCupom& InfoRodapeCupom() override { return fsECF->InfoRodapeCupom(); }
  QString DadosUltimaReducaoZ() override;
  QString NumCOO() { return NumCupom(); }
  QString NumLoja();
  QString NumSerieMFD();
  QString NumGNFC();
  QString NumCFC();
  QString NumCFD();
  QString NumNCN();
  QString NumCCDC();
  QString NumReducoesZRestantes();
  QString NumCOOInicial();
  int NumUltItem();
  QString CNPJ();
  QString IE();
  QString IM();
  QString Cliche();
  QString PAF();
  QDateTime DataHoraUltimaReducaoZ();
  TVURaDORTipoDocumento TipoUltimoDocumento();
  bool PoucoPapel();
  bool Arredonda();
  bool HorarioVerao();
  bool GavetaAberta();
  bool ChequePronto();
  bool ParamDescontoISSQN();
  double TotalPago();
  QString DadosReducaoZ();
  TVURaDORDadosRZ& DadosReducaoZClass();
  double VendaBruta();
  double TotalAcrescimos();
  double TotalCancelamentos();
  double TotalCancelamentosEmAberto();
  double TotalDescontos();
  double TotalTroco();
  double TotalSubstituicaoTributaria();
  double TotalIsencao();
  double TotalNaoFiscal();
  double TotalNaoTributado();
  double TotalAcrescimosISSQN();
  double TotalCancelamentosISSQN();
  double TotalDescontosISSQN();
  double TotalAcrescimosOPNF();
  double TotalCancelamentosOPNF();
  double TotalDescontosOPNF();
  double TotalSubstituicaoTributariaISSQN();
  double TotalIsencaoISSQN();
  double TotalNaoTributadoISSQN();

  // ---- Readings and files ----
  void LeituraX() override;
  void ReducaoZ(const QDateTime& DataHora) override;
  void LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                        const TVURaDORTiposDocumento& Documentos) override;
  void LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                        const TVURaDORTiposDocumento& Documentos) override;
  void ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade) override;
  void ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                      TVURaDORTipoContador TipoContador) override;
  void PafMF_LMFS_Impressao(int CRZInicial, int CRZFinal) override;
  void PafMF_LMFC_Impressao(int CRZInicial, int CRZFinal) override;
  void PafMF_LMFS_Espelho(int CRZInicial, int CRZFinal, const QString& PathArquivo) override;
  void PafMF_LMFS_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& PathArquivo) override;
  void PafMF_LMFC_Espelho(int CRZInicial, int CRZFinal, const QString& PathArquivo) override;
  void PafMF_LMFC_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& PathArquivo) override;
  void PafMF_LMFC_Cotepe1704(const QDateTime& DataInicial, const QDateTime& DataFinal,
                             const QString& PathArquivo) override;
  void LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) override;

 protected:
  // The driver of a model.  Every model gets the plain base until its driver exists.
  virtual std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo AModelo);

 private:
  // The label of an operation, unconditionally or only when none is set.
  void Rotulo(const QString& ATexto);
  void RotuloSeVazio(const QString& ATexto);
  void ProcurarPortaECF();
  void ExibirIdentificacao();
  // Runs the driver's step; an error goes to the error event, which may take it as done.
  static void Guardado(const TVURaDOREventoOnError& OnError, const std::function<void()>& Passo);
  // A total of the printer, rounded to cents, under its label.
  double Total(const QString& ARotulo, double (TVURaDORClass::*Leitor)());
  QString Texto(const QString& ARotulo, QString (TVURaDORClass::*Leitor)());
  bool TestaPortaECF();

  RERUzAvavod fsDevice;
  std::unique_ptr<TVURaDORClass> fsECF;
  TVURaDORModelo fsModelo = ecfNenhum;
  bool fsAtivo = false;
  bool fsIdentificarOperador = false;
  bool fsProcurandoPorta = false;
  int fsIndiceGerencial = 0;
  TVURaDOREstado fpUltimoEstadoObtido = estNaoInicializada;
};

// Installs the component's maker (called by the program's wiring).
void InstalarFabricaVURaDOR();
