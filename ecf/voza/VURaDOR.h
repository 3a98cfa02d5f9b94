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

using TVURaDOROnChangeEstado = std::function<void(TVURaDOREstado EstadoAnterior, TVURaDOREstado EstadoAtual)>;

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

  // ---- Activation ----
  void Ativar() override;
  void Desativar() override;
  bool Ativo() override { return fsAtivo; }
  TVURaDOREstado Estado() override;
  bool EmLinha(int lTimeOut = 1) { return fsECF->EmLinha(lTimeOut); }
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

  // ---- Linked receipts, reports, drawer ----
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, double Valor) override;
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
  bool TestaPortaECF();

  RERUzAvavod fsDevice;
  std::unique_ptr<TVURaDORClass> fsECF;
  TVURaDORModelo fsModelo = ecfNenhum;
  bool fsAtivo = false;
  bool fsIdentificarOperador = false;
  bool fsProcurandoPorta = false;
  TVURaDOREstado fpUltimoEstadoObtido = estNaoInicializada;
};

// Installs the component's maker (called by the program's wiring).
void InstalarFabricaVURaDOR();
