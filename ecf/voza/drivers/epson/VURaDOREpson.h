#pragma once
// TVURaDOREpson: the driver of Epson fiscal printers.  A command frame is
// STX, a sequence byte, the command code, FS, the extension, FS and each
// parameter, ETX and four hexadecimal digits of check sum; the bytes 02, 03
// and 1A to 1F inside a field travel behind an ESC.  The printer acknowledges
// each frame with one byte and answers with a frame of the same layout: the
// printer and fiscal status words, the return code and the data fields.  The
// same commands go through Epson's library InterfaceEpson.dll (one call per
// command, text in and text out) when the station's port is the library's;
// the memory files always come from that library.

#include "ecf/voza/VURaDORClass.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class TVURaDOREpson;

// The command being built: code, extension, parameters (each as it travels,
// escaped) and the frame's sequence number.
class TVURaDOREpsonComando {
 public:
  // Advances the sequence first; then a code of 2 (raw) or 4 (hexadecimal)
  // characters, extension "0000", no parameters, no time-out of its own.
  void SetComando(const QString& Value);
  void SetExtensao(const QString& Value);
  void AddParamString(const QByteArray& AString);
  void AddParamInteger(qint64 AInteger);
  // Without separator: (12.34, 2) travels as 1234 (halves to the even neighbour).
  void AddParamDouble(double ADouble, int CasasDecimais);
  void AddParamBool(bool ABool);
  // "H" or "T": the time "hhnnss"; anything else the date "ddmmyyyy".
  void AddParamDateTime(const QDateTime& ADateTime, QChar Tipo);

  const QList<QByteArray>& Params() const { return fsParams; }
  quint8 Seq() const { return fsSeq; }
  // Seconds this command may take (0: the driver's TimeOut).
  int TimeOut = 0;

  QByteArray FrameEnvio() const;
  // The library's text: "CODE|EXT|param|param" (a "|" inside a parameter becomes "/").
  QByteArray FrameEnvioDLL() const;

 private:
  QByteArray fsComando, fsExtensao;
  QList<QByteArray> fsParams;
  quint8 fsSeq = 129;
};

// The answer of the last command, parsed.
class TVURaDOREpsonResposta {
 public:
  explicit TVURaDOREpsonResposta(TVURaDOREpson* AOwner) : fsOwner(AOwner) {}
  const QByteArray& Resposta() const { return fsResposta; }
  // Clears, then parses a serial frame or a library answer ("|:|" after a
  // status part of 20 characters); frame errors raise EVURaDORErro.
  void SetResposta(const QByteArray& Value);
  quint8 Seq() const { return fsSeq; }
  int StatusPrinter() const { return fsStatusPrinter; }
  int StatusFiscal() const { return fsStatusFiscal; }
  const QByteArray& Retorno() const { return fsRetorno; }
  const QList<QByteArray>& Params() const { return fsParams; }
  // Field n counted from 1 ("" past the end).
  QByteArray Param(int n) const { return n >= 1 && n <= fsParams.size() ? fsParams.at(n - 1) : QByteArray(); }
  const QByteArray& ChkSum() const { return fsChkSum; }
  QString DescRetorno() const;

 private:
  void Limpa();
  void ParseSerial(const QByteArray& R);
  void ParseDLL(const QByteArray& R);
  TVURaDOREpson* fsOwner;
  QByteArray fsResposta;
  quint8 fsSeq = 0;
  int fsStatusPrinter = 0, fsStatusFiscal = 0;
  QByteArray fsRetorno;
  QList<QByteArray> fsParams;
  QByteArray fsChkSum;
};

// The text of a return code of the printer (class, code); empty for success
// and for codes the table does not hold.
QString DescricaoErroEpson(quint8 Classe, quint8 Codigo);
QByteArray InserirEscapeEpson(const QByteArray& Dados);
QByteArray RemoverEscapeEpson(const QByteArray& Dados);
// Four upper-case hexadecimal digits of the sum of the bytes, modulo 65536.
QByteArray ChecksumEpson(const QByteArray& Dados);

// The print tags of Epson printers (also for other drivers of Epson's codes).
QByteArray TraduzirTagFormatacaoEpson(const QString& ATag, TVURaDORClass* Driver);
QByteArray TraduzirTagCodBarrasEpson(const QString& ATag, const QByteArray& Conteudo, TVURaDORClass* Driver);
QByteArray ComandoCodBarrasEpson(char Simbologia, const QByteArray& Conteudo);
QByteArray ComandoQRCodeEpson(const QByteArray& Conteudo);
// Switches the bold, underline and expanded tags left on back off.
void ZeraTagsFormatacaoEpson();

class TVURaDOREpson : public TVURaDORClass {
 public:
  explicit TVURaDOREpson(TVURaDORComponente* AOwner);
  ~TVURaDOREpson() override;

  TVURaDOREpsonComando& EpsonComando() { return fsEpsonComando; }
  TVURaDOREpsonResposta& EpsonResposta() { return fsEpsonResposta; }
  bool VerificaChecksum() const { return fsVerificaChecksum; }
  void SetVerificaChecksum(bool AValue) { fsVerificaChecksum = AValue; }
  const QString& ArquivoPosCheque() const { return fsArquivoPosCheque; }
  void SetArquivoPosCheque(const QString& AValue) { fsArquivoPosCheque = AValue; }
  bool UsarDLL() const { return fsUsarDLL; }
  bool IsFBIII() const { return fsIsFBIII; }
  bool PodeImprimirCheque() const { return fsImprimeCheque; }
  bool PodeLerCMC7() const { return fsLeituraCMC7; }
  // The named values of the answers of the last documents ("SubTotal", "NumCCF"...).
  TVOZaInformacoes& RespostasComando() { return fsRespostasComando; }
  // Most rounds of the wait for the new operator's coupon number (100 ms each).
  int MaxEsperaOperador = 50;
  // Most indices tried while the payment methods announced are not all found.
  int MaxIndicesFormaPagamento = 99;
  // The pause before the driver takes the port back from the library, and the
  // unit of the growing pauses between its attempts (ms).
  int PausaReativarDLL = 1000;

  void Ativar() override;
  void Desativar() override;

  // ---- State, counters and totals ----
  QDateTime DataHora() override;
  QString NumCupom() override { return Campo0907(1); }
  QString NumECF() override;
  QString NumLoja() override;
  QString NumSerie() override { return LeDado0402(0); }
  QString NumSerieMFD() override { return LeDado0402(1); }
  QString NumVersao() override;
  double Subtotal() override;
  double TotalPago() override;
  QString NumReducoesZRestantes() override { return Campo080A(8); }
  QString CNPJ() override;
  QString IE() override;
  QString IM() override;
  QByteArray Cliche() override;
  QString UsuarioAtual() override;
  QDateTime DataHoraSB() override;
  QString SubModeloECF() override;
  QString PAF() override;
  QDateTime DataMovimento() override;
  QDateTime DataHoraUltimaReducaoZ() override;
  double GrandeTotal() override { return Valor0906(1); }
  QString NumCRO() override { return Campo0907(3); }
  QString NumCCF() override { return Campo0907(8); }
  QString NumGNF() override { return Campo0907(4); }
  QString NumGRG() override { return Campo0907(7); }
  QString NumCDC() override { return Campo0907(5); }
  QString NumCFC() override { return Campo0907(9); }
  QString NumGNFC() override { return Campo0907(6); }
  QString NumCRZ() override { return Campo0907(2); }
  QString NumCFD() override { return Campo0907(10); }
  QString NumNCN() override { return Campo0907(12); }
  double VendaBruta() override { return Valor0906(2); }
  double TotalTroco() override { return Valor0906(15); }
  double TotalAcrescimos() override { return Valor0906(9); }
  double TotalCancelamentos() override { return Valor0906(3); }
  double TotalDescontos() override { return Valor0906(4); }
  double TotalSubstituicaoTributaria() override { return Valor0906(16); }
  double TotalNaoTributado() override { return Valor0906(18); }
  double TotalIsencao() override { return Valor0906(17); }
  double TotalAcrescimosISSQN() override { return Valor0906(10); }
  double TotalCancelamentosISSQN() override { return Valor0906(6); }
  double TotalDescontosISSQN() override { return Valor0906(7); }
  double TotalIsencaoISSQN() override { return Valor0906(20); }
  double TotalNaoTributadoISSQN() override { return Valor0906(21); }
  double TotalSubstituicaoTributariaISSQN() override { return Valor0906(19); }
  double TotalAcrescimosOPNF() override { return Valor0906(14); }
  double TotalCancelamentosOPNF() override { return Valor0906(12); }
  double TotalDescontosOPNF() override { return Valor0906(13); }
  QString NumCOOInicial() override { return Campo080A(5); }
  int NumUltItem() override;
  QString DadosUltimaReducaoZ() override;
  TVURaDOREstado Estado() override;
  bool GavetaAberta() override;
  bool PoucoPapel() override;
  bool HorarioVerao() override;
  bool ChequePronto() override;
  bool ParamDescontoISSQN() override;
  TVURaDORTipoDocumento TipoUltimoDocumento() override;

  // ---- Tables ----
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override { CarregaAliquotas(); }
  using TVURaDORClass::AchaICMSAliquota;
  const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS) override;
  void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override { CarregaRelatoriosGerenciais(); }
  void ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override { CarregaComprovantesNaoFiscais(); }
  const TVURaDORComprovanteNaoFiscal* AchaCNFDescricao(const QString& Descricao, bool BuscaExata = false,
                                                        bool IgnorarCase = true) override;
  void ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao) override;

  // ---- Documents ----
  void AbreCupom() override;
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento) override;
  void DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                     const QString& TipoDescontoAcrescimo, int NumItem) override;
  void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                       bool ImprimeVinculado, int CodMeioPagamento) override;
  void FechaCupom(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaCupom(int NumCOOCancelar = 0) override;
  void CancelaItemVendido(int NumItem) override;
  void CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) override;
  void NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto, const QByteArray& Obs,
                         int IndiceBMP) override;
  void AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) override;
  void RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs) override;
  void SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  void EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                bool ImprimeVinculado) override;
  void FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaNaoFiscal() override;
  void CancelaItemNaoFiscal(int AItem) override;
  void Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
                  int IndiceBMP) override;
  int EstornaCCD(bool Todos = true) override;
  void AbreGaveta() override;
  void LeituraX() override;
  void LeituraXSerial(QStringList& Linhas) override;
  void ReducaoZ(const QDateTime& DataHora) override;
  void AbreRelatorioGerencial(int Indice) override;
  void LinhaRelatorioGerencial(const QByteArray& Linha, int IndiceBMP) override;
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                          double Valor) override;
  void LinhaCupomVinculado(const QByteArray& Linha) override { LinhaRelatorioGerencial(Linha, 0); }
  void FechaRelatorio() override;
  void PulaLinhas(int NumLinhas = 0) override;
  void CortaPapel(bool CorteParcial = false) override;
  void ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido, const QString& Cidade,
                     const QDateTime& Data, const QString& Observacao) override;
  void CancelaImpressaoCheque() override;
  QString LeituraCMC7() override;
  void MudaHorarioVerao() override { MudaHorarioVerao(!HorarioVerao()); }
  void MudaHorarioVerao(bool EHorarioVerao) override;
  void CorrigeEstadoErro(bool Reducao = true) override;
  void LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) override;
  void LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) override;
  void LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                  bool Simplificada) override;
  void LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                  bool Simplificada) override;
  void IdentificaOperador(const QString& Nome) override;
  void IdentificaPAF(const QString& NomeVersao, const QString& MD5) override;
  QByteArray TraduzirTag(const QString& ATag) override { return TraduzirTagFormatacaoEpson(ATag, this); }
  QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) override {
    return TraduzirTagCodBarrasEpson(ATag, Conteudo, this);
  }

  // ---- Memory files through the maker's library ----
  void EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos) override;
  void EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos) override;
  void ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade) override;
  void ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                      TVURaDORTipoContador TipoContador) override;
  void ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) override;
  void ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD Tipo, const QByteArray& NomeArquivo,
                              const QByteArray& StrInicial, const QByteArray& StrFinal) override;
  // The library's document mask for a set of documents.
  static int DocumentosParaDLL(const TVURaDORTiposDocumento& Documentos);
  // A path with a backslash and no pair of them gets every backslash doubled.
  static QByteArray DobraBarras(const QByteArray& Caminho);

  // Clears the kept answers (and, when asked, the named answer values).
  void LimpaCache(bool LimparRespostas = true);

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override;
  bool VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) override;

 private:
  // Whether log lines go anywhere (they are not even built otherwise).
  bool Registrando() const { return OnGravarLog || !ArqLOG.isEmpty(); }
  // The command held in EpsonComando through the base's command path.
  void Enviar();
  // SetComando, SetExtensao when not "0000".
  void Comando(const char* Codigo, const char* Extensao = "0000");
  void MontaComandoDeTexto(const QByteArray& cmd);
  void EnviaSerial();
  void EnviaDLL();
  void InicializaImpressora();
  void EnviaIdentificacaoPAF();
  void EnviaConsumidor(const char* Extensao);
  void EnviaObservacao(const QByteArray& Observacao);
  void Pagamento(const char* Codigo, const QString& CodFormaPagto, double Valor, const QByteArray& Observacao);
  void LeituraSerialEmBlocos(bool LeituraX, const char* ExtensaoSeguinte, QStringList& Linhas);
  void ReducaoZ(const QDateTime& DataHora, bool CupomCancelado);
  void ComandoMemoriaFiscal(const char* Extensao, const QString& P1, const QString& P2, const QString& P3,
                            const QString& P4);
  QString Campo0907(int n);
  QString Campo080A(int n);
  double Valor0906(int n);
  const TVURaDOREpsonResposta& Guardada(QByteArray& Campo, const char* Codigo);
  void LeIdentificacao();
  QString LeDado0402(int Indice);
  QByteArray Texto(const QString& T) { return CodificarPaginaDeCodigoECF(T); }
  void GuardaResposta(const char* Nome, int Campo);

  // Library.
  void CarregaInterfaceEpson();
  void AbrePortaDLL();
  void FechaPortaDLL(bool Reativar);
  void ComPortaDLL(const std::function<void()>& Trabalho);
  void DadosMF_MFD(const QByteArray& Inicio, const QByteArray& Fim, int TipoIntervalo, int Documentos, int TipoA,
                   int TipoB, const QByteArray& NomeArquivo, const char* Sufixo, bool NomeEntreAspas);

  bool fsUsarDLL = false;
  bool fsTentaDetectarVelocidade = true;
  QString fsNumVersao;
  bool fsIsFBIII = false;
  QString fsNumECF, fsNumLoja, fsCNPJ, fsIE, fsIM;
  QByteArray fsCliche;
  QString fsUsuarioAtual, fsSubModeloECF;
  QByteArray fsRet0906, fsRet0907, fsRet080A;
  int fsBytesIn = 0;
  quint8 fsByteACK = 0;
  TVURaDOREpsonComando fsEpsonComando;
  TVURaDOREpsonResposta fsEpsonResposta{this};
  bool fsImprimeCheque = false;
  bool fsLeituraCMC7 = false;
  bool fsVerificaChecksum = true;
  QString fsPAF1, fsPAF2;
  bool fsEmPagamento = false;
  QString fsArquivoPosCheque = QStringLiteral("poscheque.dat");
  double fsTotalPago = 0;
  TVOZaInformacoes fsRespostasComando;

  using TAbrirPorta = int(int, int);
  using TFecharPorta = int();
  using THabilitaEAD = int(int);
  using TSendFromFile = int(const char*, char*, char*);
  using TDadosMFMFD = int(const char*, const char*, int, int, int, int, const char*);
  using TArquivosBinarios = int(const char*, const char*, int, const char*, const char*);
  using TArquivoBinario = int(const char*);
  TAbrirPorta* xEPSON_Serial_Abrir_Porta = nullptr;
  TFecharPorta* xEPSON_Serial_Fechar_Porta = nullptr;
  TDadosMFMFD* xEPSON_Obter_Dados_MF_MFD = nullptr;
  TSendFromFile* xEPSON_Send_From_FileEXX = nullptr;
  TArquivosBinarios* xEPSON_Obter_Arquivos_Binarios = nullptr;
  TArquivoBinario* xEPSON_Obter_Arquivo_Binario_MF = nullptr;
  TArquivoBinario* xEPSON_Obter_Arquivo_Binario_MFD = nullptr;
  THabilitaEAD* xEPSON_Config_Habilita_EAD = nullptr;
};

// Makes the component take this driver for Epson printers (the program's wiring).
void InstalarDriverEpson();
