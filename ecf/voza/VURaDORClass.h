#pragma once
// TVURaDORClass: the base of every fiscal printer driver of the component
// TVURaDORComponente.  A driver speaks the frames of one printer family; the
// base gives all of them the same command path (send, wait for and collect
// the answer, log both, time out, ask whether to retry), the printer state,
// the tables read from the printer and a default for every operation (most
// of them "not implemented for this printer").

#include "ecf/UVURaDOR.h"
#include "ecf/voza/VURaDORDadosRZ.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

class RERUzAvavod;
class TVURaDORComponente;

using TVURaDORMsgAguarde = std::function<void(const QString& Mensagem)>;
using TVURaDORMsgRetentar = std::function<void(const QString& Mensagem, const QString& Situacao, bool& Result)>;
using TVURaDORNotificacao = std::function<void()>;

// The wait-message window of the drivers, built by the user interface.
class IFormMsgVURaDOR {
 public:
  virtual ~IFormMsgVURaDOR() = default;
  // Shows the window (modal, holding the rest of the program's input, when
  // Modal) and runs Executar inside its event loop; returns once it closed.
  virtual void Exibir(bool Modal, const std::function<void()>& Executar) = 0;
  // Shows the text (one line), sizing the window to it.
  virtual void Pintar(const QString& Texto) = 0;
  virtual void Fechar() = 0;
  virtual bool Visivel() const = 0;
  // Shrinks the window to nothing while a question is shown over it.
  virtual void Ocultar() = 0;
  // A key pressed on the window: true lets it pass.
  std::function<bool(QChar Tecla)> OnTecla;
  // Whether the window may close now.
  std::function<bool()> PodeFechar;
};
using TFabricaFormMsgVURaDOR = std::function<std::unique_ptr<IFormMsgVURaDOR>()>;
// Installs the maker of the wait-message window (empty: the drivers wait without one).
void DefinirFabricaFormMsgVURaDOR(TFabricaFormMsgVURaDOR AFabrica);
bool FormMsgVURaDORDisponivel();

// The consumer identified for the current coupon.
class TVURaDORConsumidor {
 public:
  // Trims the three; raises when the document is empty or an address comes without a name.
  void AtribuiConsumidor(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco);
  void Zera();
  bool Atribuido() const { return !fNome.isEmpty() || !fEndereco.isEmpty() || !fDocumento.isEmpty(); }
  // True once the printer has it, or while nothing is assigned.
  bool Enviado() const { return fEnviado || !Atribuido(); }
  void SetEnviado(bool AValue) { fEnviado = AValue; }
  const QString& Nome() const { return fNome; }
  const QString& Endereco() const { return fEndereco; }
  const QString& Documento() const { return fDocumento; }

 private:
  QString fNome, fEndereco, fDocumento;
  bool fEnviado = false;
};

// The tax details of an item sold with VendeItemEx, after the arguments of VendeItem.
struct TVURaDORDadosItemEx {
  QString EAN13;
  int CasasDecimaisQtde = 0;
  int CasasDecimaisValor = 0;
  QChar ArredondaTrunca = QLatin1Char('A');
  QString NCM, CFOP, InformacaoAdicional;
  double TotalDosTributos = 0;
  int OrigemProduto = 0;
  QString CST_ICMS;
  int ModalidadeBCICMS = 0;
  double PercentualReducaoBCICMS = 0;
  QString CSOSN;
  double ValorBaseCalculoSN = 0, ValorICMSRetidoSN = 0, AliquotaCalculoCreditoSN = 0, ValorCreditoICMSSN = 0;
  QString ItemListaServico, CodigoISS, NaturezaOperacaoISS;
  int IndicadorIncentivoFiscalISS = 0;
  QString CodigoIBGE;
  int ModalidadeBCICMSST = 0;
  double PercentualMargemICMSST = 0, PercentualReducaoBCICMSST = 0, ValorReducaoBCICMSST = 0, AliquotaICMSST = 0,
         ValorICMSST = 0, ValorICMSDesonerado = 0;
  int MotivoDesoneracaoICMS = 0;
  QString CST_PIS;
  double BaseCalculoPIS = 0, AliquotaPIS = 0, ValorPIS = 0, QuantidadeVendidaPIS = 0, ValorAliquotaPIS = 0;
  QString CST_COFINS;
  double BaseCalculoCOFINS = 0, AliquotaCOFINS = 0, ValorCOFINS = 0, QuantidadeVendidaCOFINS = 0,
         ValorAliquotaCOFINS = 0;
  QString CEST;
};

class TVURaDORClass {
 public:
  // The driver takes the owner's port (and resets its serial settings); a
  // driver without owner has no port: it sends nothing and reads nothing.
  explicit TVURaDORClass(TVURaDORComponente* AOwner);
  virtual ~TVURaDORClass();
  TVURaDORClass(const TVURaDORClass&) = delete;
  TVURaDORClass& operator=(const TVURaDORClass&) = delete;

  TVURaDORComponente* Owner() const { return fpOwner; }
  RERUzAvavod* Device() const { return fpDevice; }

  // ---- Settings ----
  bool Retentar = true;
  bool ControlePorta = false;
  bool BloqueiaMouseTeclado = true;
  bool ExibeMensagem = true;
  int TempoInicioMsg = 3;
  int IntervaloAposComando = 100;
  QString MsgAguarde = QStringLiteral("Aguardando a resposta da Impressora: %d segundos");
  QString MsgTrabalhando = QStringLiteral("Impressora está trabalhando");
  QString MsgRelatorio = QStringLiteral("Imprimindo %s  %dª Via ");
  int PausaRelatorio = 5;
  int LinhasEntreCupons = 7;
  int MaxLinhasBuffer = 0;
  QString MsgPausaRelatorio = QStringLiteral("Destaque a %dª via, <ENTER> proxima, %d seg.");
  int MsgPoucoPapel = 30;
  bool DescricaoGrande = false;
  QString Operador;
  bool AguardaImpressao = false;
  bool FormMsgControla = true;
  bool ArredondaPorQtd = false;
  bool ArredondaItemMFD = false;
  bool IgnorarErroSemPapel = false;
  bool IgnorarTagsFormatacao = false;
  bool ModoPreVenda = false;
  quint16 PaginaDeCodigo = 0;
  QString ArqLOG;
  QByteArray ComandoLOG;
  QByteArray ComandoEnviado;
  QByteArray RespostaComando;

  TVURaDORMsgAguarde OnMsgAguarde;
  TVURaDORMsgRetentar OnMsgRetentar;
  TVURaDORNotificacao OnAguardandoRespostaChange;
  // The clock of the wait for an answer (the machine's when empty); a test
  // moves it instead of letting real seconds pass.
  std::function<QDateTime()> Relogio;
  // Now on that clock.  The machine's is read in UTC: a time-out only
  // compares instants, and the local time would read the zone each time.
  QDateTime AgoraDaEspera() const { return Relogio ? Relogio() : QDateTime::currentDateTimeUtc(); }
  TVURaDORNotificacao OnMsgPoucoPapel;
  TVURaDORNotificacao OnErrorSemPapel;
  TVOZaGravarLog OnGravarLog;
  // Told each state of a cheque being printed; clearing Continuar stops it.
  std::function<void(TVURaDORCHQEstado, bool&)> OnChequeEstado;

  int TimeOut() const;  // seconds, 0 without a port
  void SetTimeOut(int AValue);
  // A folder of vendor libraries: absolute only; read with a closing separator.
  QString PathDLL() const;
  void SetPathDLL(const QString& AValue);
  int DecimaisPreco() const { return fpDecimaisPreco; }
  virtual void SetDecimaisPreco(int AValue) { fpDecimaisPreco = AValue; }
  int DecimaisQtd() const { return fpDecimaisQtd; }
  virtual void SetDecimaisQtd(int AValue) { fpDecimaisQtd = AValue; }

  bool Ativo() const { return fpAtivo; }
  bool AguardandoResposta() const { return fsAguardandoResposta; }
  int Colunas() const { return fpColunas; }
  int NumMaxLinhasRodape() const { return fpNumMaxLinhasRodape; }
  // The printer prints the consumer's identification in the footer itself.
  bool IdentificaConsumidorRodape() const { return fpIdentificaConsumidorRodape; }
  const QString& RFDID() const { return fpRFDID; }
  bool MFD() const { return fpMFD; }
  bool Termica() const { return fpTermica; }
  TVURaDORConsumidor& Consumidor() { return fpConsumidor; }
  TVURaDORInfoRodapeCupom& InfoRodapeCupom() { return fpInfoRodapeCupom; }

  // ---- Readers of the printer ----
  virtual QString ModeloStr() { return fpModeloStr; }
  virtual QDateTime DataHora() { return QDateTime::currentDateTime(); }
  virtual QString NumCupom() { return {}; }
  virtual QString NumECF() { return QStringLiteral("001"); }
  virtual QString NumLoja() { return QStringLiteral("001"); }
  virtual QString NumSerie() { return {}; }
  virtual QString NumVersao() { return {}; }
  virtual double Subtotal() { return 0; }
  virtual double TotalPago() { return 0; }
  virtual QString NumReducoesZRestantes();
  virtual QString UsuarioAtual() { return {}; }
  virtual QDateTime DataHoraSB();
  virtual QString SubModeloECF() { return {}; }
  virtual QDateTime DataMovimento() { return QDateTime::currentDateTime(); }
  virtual double GrandeTotal() { return 0; }
  virtual QString NumCRO() { return QStringLiteral("001"); }
  virtual QString NumCCF() { return {}; }
  virtual QString NumGNF() { return {}; }
  virtual QString NumGRG() { return {}; }
  virtual QString NumCDC() { return {}; }
  virtual QString NumCRZ() { return QStringLiteral("00000"); }
  virtual QString NumSerieMFD() { return {}; }
  virtual QString CNPJ() { return {}; }
  virtual QString IE() { return {}; }
  virtual QString IM() { return {}; }
  virtual QByteArray Cliche() { return {}; }
  virtual QString PAF() { return {}; }
  virtual QDateTime DataHoraUltimaReducaoZ() { return {}; }
  virtual QString NumCFC() { return {}; }
  virtual QString NumGNFC() { return {}; }
  virtual QString NumCFD() { return {}; }
  virtual QString NumNCN() { return {}; }
  virtual QString NumCCDC() { return {}; }
  virtual double VendaBruta() { return 0; }
  virtual double TotalTroco() { return 0; }
  virtual double TotalAcrescimos() { return 0; }
  virtual double TotalCancelamentos() { return 0; }
  virtual double TotalCancelamentosEmAberto() { return 0; }
  virtual double TotalDescontos() { return 0; }
  virtual double TotalSubstituicaoTributaria() { return 0; }
  virtual double TotalNaoTributado() { return 0; }
  virtual double TotalIsencao() { return 0; }
  virtual double TotalNaoFiscal();
  virtual double TotalAcrescimosISSQN() { return 0; }
  virtual double TotalCancelamentosISSQN() { return 0; }
  virtual double TotalCancelamentosEmAbertoISSQN() { return 0; }
  virtual double TotalDescontosISSQN() { return 0; }
  virtual double TotalIsencaoISSQN() { return 0; }
  virtual double TotalNaoTributadoISSQN() { return 0; }
  virtual double TotalSubstituicaoTributariaISSQN() { return 0; }
  virtual double TotalAcrescimosOPNF() { return 0; }
  virtual double TotalCancelamentosOPNF() { return 0; }
  virtual double TotalDescontosOPNF() { return 0; }
  virtual QString NumCOOInicial() { return {}; }
  virtual int NumUltItem() { return 0; }
  virtual QString DadosUltimaReducaoZ();
  virtual TVURaDOREstado Estado() { return fpEstado; }
  virtual bool GavetaAberta() { return false; }
  virtual bool PoucoPapel() { return false; }
  virtual bool HorarioVerao() { return false; }
  virtual bool Arredonda() { return false; }
  virtual bool ChequePronto() { return true; }
  // Whether the printer takes discounts on services: when it has a municipal registration.
  virtual bool ParamDescontoISSQN() { return !IM().trimmed().isEmpty(); }
  virtual TVURaDORTipoDocumento TipoUltimoDocumento() { return docNenhum; }
  // The data of the reduction collected value by value through the component, as INI text.
  virtual QString DadosReducaoZ();
  TVURaDORDadosRZ& DadosReducaoZClass() { return fpDadosReducaoZClass; }

  // ---- Command path ----
  // Sends one command through the driver's frames and returns the answer.
  QByteArray EnviaComando(const QByteArray& cmd);
  // The same with TimeOut raised to lTimeOut for this command (never lowered).
  QByteArray EnviaComando(const QByteArray& cmd, int lTimeOut);
  QByteArray EnviaComando(const QByteArray& cmd, int lTimeOut, int lTempoInicioMsg);
  void GravaLog(const QString& AString, bool Traduz = false);
  // Whether log lines go anywhere (a log file or a handler): lines that cost
  // something to build are built only then.
  bool Registrando() const { return OnGravarLog || !ArqLOG.isEmpty(); }

  virtual void Ativar();
  virtual void Desativar();
  virtual bool EmLinha(int lTimeOut = 1);
  virtual bool TestaPodeAbrirCupom();
  virtual void CorrigeEstadoErro(bool Reducao = true);

  // ---- Tables ----
  QList<TVURaDORAliquota>& Aliquotas();
  QList<TVURaDORTotalizadorNaoTributado>& TotalizadoresNaoTributados();
  QList<TVURaDORFormaPagamento>& FormasPagamento();
  QList<TVURaDORRelatorioGerencial>& RelatoriosGerenciais();
  QList<TVURaDORComprovanteNaoFiscal>& ComprovantesNaoFiscais();
  QList<TVURaDORUnidadeMedida>& UnidadesMedida();
  // Whether a table was loaded.
  bool AliquotasCarregadas() const { return fpAliquotas.has_value(); }
  bool FormasPagamentoCarregadas() const { return fpFormasPagamento.has_value(); }
  bool RelatoriosGerenciaisCarregados() const { return fpRelatoriosGerenciais.has_value(); }
  bool ComprovantesNaoFiscaisCarregados() const { return fpComprovantesNaoFiscais.has_value(); }
  // Adds a rate at the end, numbering it by its position (kept in 8 bits).
  TVURaDORAliquota& AdicionaAliquota(const TVURaDORAliquota& AAliquota);

  virtual void CarregaAliquotas();
  virtual void LerTotaisAliquota();
  virtual const TVURaDORAliquota* AchaICMSAliquota(double Aliquota, QChar Tipo = QLatin1Char(' '));
  // By a tax code ("18", "5S", "T03", "F", "NS2"...): the code is normalised
  // in place (a rate's index, or the non-taxed totaliser's code).
  virtual const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS);
  virtual const TVURaDORAliquota* AchaICMSIndice(const QString& Indice);
  virtual void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao);
  virtual void CarregaTotalizadoresNaoTributados();
  // Each totaliser's total from the driver's readers ("F1" from TotalSubstituicaoTributaria...).
  virtual void LerTotaisTotalizadoresNaoTributados();
  virtual const TVURaDORTotalizadorNaoTributado* AchaTotalizadorNaoTributadoIndice(const QString& Indice);
  double SomaTotalizadorNaoTributadoIndice(const QString& Indice);
  virtual void CarregaFormasPagamento();
  virtual void LerTotaisFormaPagamento();
  virtual const TVURaDORFormaPagamento* AchaFPGDescricao(const QString& Descricao, bool BuscaExata = false,
                                                          bool IgnorarCase = true, bool IgnorarAcentos = false);
  virtual const TVURaDORFormaPagamento* AchaFPGIndice(const QString& Indice);
  virtual void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao);
  virtual void CarregaRelatoriosGerenciais();
  virtual void LerTotaisRelatoriosGerenciais();
  virtual const TVURaDORRelatorioGerencial* AchaRGDescricao(const QString& Descricao, bool BuscaExata = false,
                                                             bool IgnorarCase = true);
  virtual const TVURaDORRelatorioGerencial* AchaRGIndice(const QString& Indice);
  virtual void ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao);
  virtual void CarregaComprovantesNaoFiscais();
  virtual void LerTotaisComprovanteNaoFiscal();
  virtual const TVURaDORComprovanteNaoFiscal* AchaCNFDescricao(const QString& Descricao, bool BuscaExata = false,
                                                                bool IgnorarCase = true);
  virtual const TVURaDORComprovanteNaoFiscal* AchaCNFIndice(const QString& Indice);
  virtual const TVURaDORComprovanteNaoFiscal* AchaCNFFormaPagamento(const QString& CodFPG);
  virtual void ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao);
  virtual void CarregaUnidadesMedida();
  virtual const TVURaDORUnidadeMedida* AchaUMDDescricao(const QString& Descricao);
  virtual const TVURaDORUnidadeMedida* AchaUMDIndice(const QString& Indice);
  virtual void ProgramaUnidadeMedida(QString& Descricao);

  // ---- Printer operations (defaults) ----
  virtual void AbreCupom();
  virtual void AbreBilhetePassagem(const QString& Origem, const QString& Destino, const QString& Linha,
                                   const QString& Agencia, const QDateTime& DataHora, const QString& Poltrona,
                                   const QString& Plataforma, TVURaDORTipoBilhete Tipo, const QString& UFDestino,
                                   const QString& PassageiroRG, const QString& PassageiroNome,
                                   const QString& PassageiroEnd);
  virtual void LegendaInmetroProximoItem();
  virtual void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                         double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                         const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento);
  virtual void VendeItemEx(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                           double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                           const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo,
                           int CodDepartamento, const TVURaDORDadosItemEx& Dados);
  virtual void DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                             const QString& TipoDescontoAcrescimo, int NumItem);
  virtual void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape);
  virtual void CancelaDescontoAcrescimoSubTotal(QChar TipoAcrescimoDesconto);
  virtual void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                               bool ImprimeVinculado, int CodMeioPagamento);
  virtual void EstornaPagamento(const QString& CodFormaPagtoEstornar, const QString& CodFormaPagtoEfetivar,
                                double Valor, const QByteArray& Observacao);
  virtual void FechaCupom(const QByteArray& Observacao, int IndiceBMP);
  virtual void CancelaCupom(int NumCOOCancelar = 0);
  virtual void CancelaItemVendido(int NumItem);
  virtual void CancelaItemVendidoParcial(int NumItem, double Quantidade);
  virtual void CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto);
  virtual void NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto,
                                 const QByteArray& Obs, int IndiceBMP);
  virtual void AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco);
  virtual void RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs);
  virtual void SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape);
  virtual void EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                        bool ImprimeVinculado);
  virtual void FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP);
  virtual void CancelaNaoFiscal();
  virtual void CancelaItemNaoFiscal(int AItem);
  virtual void Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
                       int IndiceBMP);
  virtual void Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                          const QString& DescricaoFPG, int IndiceBMP);
  // Reverses linked receipts (all of them or the last); the number reversed.
  virtual int EstornaCCD(bool Todos = true);
  virtual void AbreGaveta();
  virtual void LeituraX();
  virtual void LeituraXSerial(QStringList& Linhas);
  virtual void ReducaoZ(const QDateTime& DataHora);
  virtual void AbreRelatorioGerencial(int Indice);
  virtual void LinhaRelatorioGerencial(const QByteArray& Linha, int IndiceBMP);
  virtual void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto,
                                  const QString& CodComprovanteNaoFiscal, double Valor);
  virtual void LinhaCupomVinculado(const QByteArray& Linha);
  virtual void SegundaViaVinculado();
  virtual void ReimpressaoVinculado();
  virtual void FechaRelatorio();
  virtual void PulaLinhas(int NumLinhas = 0);
  virtual void CortaPapel(bool CorteParcial = false);
  virtual void ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido, const QString& Cidade,
                             const QDateTime& Data, const QString& Observacao);
  virtual void CancelaImpressaoCheque();
  virtual QString LeituraCMC7();
  virtual void MudaHorarioVerao();
  virtual void MudaHorarioVerao(bool EHorarioVerao);
  virtual void MudaArredondamento(bool Arredondar);
  virtual void ImpactoAgulhas(int NivelForca = 2);
  virtual void LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada);
  virtual void LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada);
  virtual void LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                          QStringList& Linhas, bool Simplificada);
  virtual void LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                          bool Simplificada);
  virtual void LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                                const TVURaDORTiposDocumento& Documentos);
  virtual void LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                const TVURaDORTiposDocumento& Documentos);
  virtual void EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                              const TVURaDORTiposDocumento& Documentos);
  virtual void EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                              const TVURaDORTiposDocumento& Documentos);
  virtual void ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                              const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade);
  virtual void ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                              const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                              TVURaDORTipoContador TipoContador);
  virtual void ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo);
  virtual void ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD Tipo, const QByteArray& NomeArquivo,
                                      const QByteArray& StrInicial, const QByteArray& StrFinal);
  virtual void PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& DirArquivos,
                                QString NumeroSerie = QString());
  virtual void IdentificaOperador(const QString&) {}
  virtual void IdentificaPAF(const QString& NomeVersao, const QString& MD5);
  virtual QByteArray RetornaInfoECF(const QString& Registrador);
  virtual bool DecodificaTexto(QChar Operacao, const QString& Texto, QString& Resposta);
  virtual void ProgramarBitmapPromocional(int AIndice, const QByteArray& APathArquivo, TVOZaAlinhamento AAlinhamento);
  virtual void PreparaTEF();
  // Prints the lines as one management report of Vias copies, with a pause between copies.
  void RelatorioGerencial(const QStringList& Relatorio, int Vias, int Indice);
  // Opens a linked receipt and prints the lines in it, Vias copies.
  void CupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                      double Valor, const QStringList& Relatorio, int Vias);
  virtual void ImprimeListaRelatorioGerencial(const QStringList& Relatorio, int Vias, int Indice);
  virtual void ImprimeListaCupomVinculado(const QStringList& Relatorio, int Vias);
  // The countdown between two copies (PausaRelatorio seconds).
  void PausaEntreVias(int Via);

  // ---- Texts ----
  virtual QByteArray TraduzirTag(const QString&) { return {}; }
  virtual QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo);
  virtual bool PossuiTagCodBarra(const QString& ATexto);
  virtual QByteArray CodificarPaginaDeCodigoECF(const QString& ATexto);
  virtual QString DecodificarPaginaDeCodigoECF(const QByteArray& ATexto);

  // ---- Wait-message window ----
  // Runs the procedure under a new wait window; an error inside comes out as
  // EVURaDORErro with its message once the window is gone.
  bool FormMsgDoProcedure(const std::function<void()>& AProcedure, QChar TeclaParaFechar = QChar());
  void FormMsgPinta(const QString& Texto);
  // Whether an answer wait uses the wait window.
  bool UsaFormMsg();
  TVOZaFormMsgEstado FormMsgEstado() const { return fsFormMsgEstado; }
  // A key pressed on the wait window: true lets it pass.
  bool FormMsgKeyPress(QChar Tecla);

  // ---- Services for drivers ----
  void AvisaPoucoPapel(const QString& Mensagem = QString());
  void TrataFimDePapel();
  void NotificaEstadoCheque(TVURaDORCHQEstado Estado, bool& Continuar) {
    if (OnChequeEstado) OnChequeEstado(Estado, Continuar);
  }
  bool PerguntaRetentar(const QString& Mensagem, const QString& Situacao);
  [[noreturn]] void ErroNaoImplementado(const QString& NomeOperacao);
  void EnviaTextoEmLinhas(const QByteArray& Texto, const QByteArray& Prefixo = QByteArray());

 protected:
  // Each driver's frame exchange (the base: not implemented).
  virtual QByteArray EnviaComando_ECF(const QByteArray& cmd);
  // Reads the answer into RespostaComando; raises EVURaDORTimeOut when it did not come.
  virtual void AguardaResposta();
  // Logs and sends one frame: false when it failed and the user chose to retry.
  virtual bool TransmitirComando(const QByteArray& cmd);
  // Whether Retorno is a whole answer; a driver may move TempoLimite.
  virtual bool VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite);
  virtual bool VerificaFimImpressao(QDateTime& TempoLimite);
  virtual void VerEmLinha(int lTimeOut = 3);
  void LerResposta();
  void AtivarPorta();
  void DesativarPorta();
  void SetAguardandoResposta(bool AValue);
  // The copies of a list printed with the retry question off, under the wait window when it shows.
  void ImprimeListaSemRetentar(const std::function<void()>& Imprimir);
  void ImprimeListaEmVias(const QStringList& Relatorio, int Vias, const QString& Documento,
                          const std::function<void(const QByteArray&)>& Linha);
  // Clears the reduction data and fills its identification.
  void IniciaDadosReducaoZ();
  // Lets the next paper-low notice show at once.
  void ZeraAvisoPoucoPapel() { fpUltimaMsgPoucoPapel = QDateTime(); }
  // Leaves a table unloaded (read again on its next use).
  void LiberaAliquotas() { fpAliquotas.reset(); }
  void LiberaFormasPagamento() { fpFormasPagamento.reset(); }
  void LiberaRelatoriosGerenciais() { fpRelatoriosGerenciais.reset(); }
  void LiberaComprovantesNaoFiscais() { fpComprovantesNaoFiscais.reset(); }

  QString fpModeloStr = QStringLiteral("Não Definido");
  // The device a driver made apart from its component talks through.
  void DefinirDevice(RERUzAvavod* ADevice) { fpDevice = ADevice; }
  QString fpRFDID;
  TVURaDOREstado fpEstado = estNaoInicializada;
  int fpColunas = 48;
  int fpNumMaxLinhasRodape = 8;
  bool fpIdentificaConsumidorRodape = false;
  bool fpMFD = false;
  bool fpTermica = false;
  bool fpAtivo = false;

 private:
  TVURaDORComponente* fpOwner;
  RERUzAvavod* fpDevice;
  bool fsAguardandoResposta = false;
  int fsBytesRec = 0;
  QString fsPathDLL;
  int fpDecimaisPreco = 3;
  int fpDecimaisQtd = 3;
  QDateTime fpUltimaMsgPoucoPapel;
  TVURaDORConsumidor fpConsumidor;
  TVURaDORInfoRodapeCupom fpInfoRodapeCupom;
  TVURaDORDadosRZ fpDadosReducaoZClass;
  std::unique_ptr<IFormMsgVURaDOR> fsFormMsg;
  QChar fsFormMsgTeclaParaFechar;
  TVOZaFormMsgEstado fsFormMsgEstado = fmsNenhum;
  bool fsEmFormMsg = false;  // a procedure runs under the wait window
  std::optional<QList<TVURaDORAliquota>> fpAliquotas;
  std::optional<QList<TVURaDORTotalizadorNaoTributado>> fpTotalizadoresNaoTributados;
  std::optional<QList<TVURaDORFormaPagamento>> fpFormasPagamento;
  std::optional<QList<TVURaDORRelatorioGerencial>> fpRelatoriosGerenciais;
  std::optional<QList<TVURaDORComprovanteNaoFiscal>> fpComprovantesNaoFiscais;
  std::optional<QList<TVURaDORUnidadeMedida>> fpUnidadesMedida;
};

// The name of a fiscal file of a printer and day: three letters of the
// identification (filled with "1"), the serial number's last five
// characters, ".", then day, month and two-digit year as base-36 digits.
QString MontaNomeArqECF(const QString& Identificacao, const QString& NumSerie, const QDateTime& Data);
QChar DigitoBase36(int n);
