#pragma once
// TVURaDORBematech: the driver of Bematech fiscal printers over the serial
// port.  A command goes as STX, length and 16-bit byte sum (low byte first)
// around a data block that starts with ESC (older printers) or FS (printers
// of the extended protocol).  The printer takes a command with one ACK byte
// and then answers with its data and status bytes: ST1 and ST2 decoded bit
// by bit on older printers, ST1, ST2 and an error number ST3 on the others.
// Almost every property is one numbered register of the printer.

#include "ecf/voza/VOZaCHQModelos.h"
#include "ecf/voza/VURaDORClass.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class TVURaDORBematech : public TVURaDORClass {
 public:
  explicit TVURaDORBematech(TVURaDORComponente* AOwner);
  ~TVURaDORBematech() override;

  // The ACK byte and the status bytes of the last command.
  int ACK() const { return fsACK; }
  int ST1() const { return fsST1; }
  int ST2() const { return fsST2; }
  int ST3() const { return fsST3; }
  // Data bytes the next answer carries (-1: a variable answer closed by ETX).
  int BytesResp() const { return fsBytesResp; }
  void SetBytesResp(int AValue) { fsBytesResp = AValue; }
  // The extended protocol is in use.
  bool Protocolo25MFD() const { return fs25MFD; }
  // The user number sent with MFD commands.
  QString Prop();

  void Ativar() override;

  // ---- Frames ----
  // The frame of a command: STX, length, prefix (when the command has none) and the bytes, sum.
  QByteArray MontaComando(const QByteArray& cmd) const;
  // The messages of the status bytes (each closed by CR LF; empty: no error).
  static QString MensagemStatus(bool Estendido, int ST1, int ST2, int ST3, bool ComandoStatus);
  // The text of an error number of the extended protocol (empty for 0 and above 218).
  static QString MensagemST3(int Codigo);
  // One numbered register: the digits of BCD registers, the raw bytes of the others.
  QByteArray RetornaInfoECF(const QString& Registrador) override;
  // Answer length in bytes of a register, and whether it is BCD.
  static int TamanhoRegistrador(int Numero, bool* BCD = nullptr);

  // ---- Readers ----
  QDateTime DataHora() override;
  QString NumCupom() override;
  QString NumECF() override;
  QString NumLoja() override;
  QString NumSerie() override;
  QString NumSerieMFD() override;
  QString NumVersao() override;
  double Subtotal() override;
  double TotalPago() override;
  QString NumReducoesZRestantes() override;
  QString CNPJ() override;
  QString IE() override;
  QString IM() override;
  QByteArray Cliche() override;
  QString UsuarioAtual() override;
  QDateTime DataHoraSB() override;
  QString SubModeloECF() override;
  QString PAF() override { return fsPAF; }
  QDateTime DataMovimento() override;
  QDateTime DataHoraUltimaReducaoZ() override;
  double GrandeTotal() override;
  QString NumCRO() override;
  QString NumCCF() override;
  QString NumGNF() override;
  QString NumGRG() override;
  QString NumCDC() override;
  QString NumCFC() override;
  QString NumGNFC() override;
  QString NumCRZ() override;
  QString NumCFD() override;
  QString NumNCN() override;
  QString NumCCDC() override { return QStringLiteral("0000"); }
  double VendaBruta() override;
  double TotalTroco() override;
  double TotalAcrescimos() override;
  double TotalCancelamentos() override;
  double TotalDescontos() override;
  double TotalSubstituicaoTributaria() override { return TotalParcial(127); }
  double TotalNaoTributado() override { return TotalParcial(120); }
  double TotalIsencao() override { return TotalParcial(113); }
  double TotalAcrescimosISSQN() override { return TotalParcial(183); }
  double TotalCancelamentosISSQN() override { return TotalParcial(190); }
  double TotalDescontosISSQN() override { return TotalParcial(176); }
  double TotalIsencaoISSQN() override { return TotalParcial(134); }
  double TotalNaoTributadoISSQN() override { return TotalParcial(141); }
  double TotalSubstituicaoTributariaISSQN() override { return TotalParcial(148); }
  double TotalAcrescimosOPNF() override { return TotalParcial(414); }
  double TotalCancelamentosOPNF() override { return TotalParcial(421); }
  double TotalDescontosOPNF() override { return TotalParcial(407); }
  QString NumCOOInicial() override;
  int NumUltItem() override;
  TVURaDOREstado Estado() override;
  bool GavetaAberta() override;
  bool PoucoPapel() override { return (fsST1 & 0x40) != 0; }
  bool HorarioVerao() override;
  bool Arredonda() override;
  bool ChequePronto() override;
  bool ParamDescontoISSQN() override;
  void IdentificaPAF(const QString& NomeVersao, const QString& MD5) override;
  // Withdrawals and supplies of the day, from the partial totals.
  double TotalSangrias() { return TotalParcial(fs25MFD ? 393 : 197); }
  double TotalSuprimentos() { return TotalParcial(fs25MFD ? 400 : 204); }

  // ---- Tables ----
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TVURaDORClass::AchaICMSAliquota;
  // The code comes out as the printer's ("01", "FF", "SI"...).
  const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS) override;
  void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override { CarregaFormasPagamento(); }
  const TVURaDORFormaPagamento* AchaFPGDescricao(const QString& Descricao, bool BuscaExata = false,
                                                  bool IgnorarCase = true, bool IgnorarAcentos = false) override;
  void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override { CarregaRelatoriosGerenciais(); }
  void ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override { CarregaComprovantesNaoFiscais(); }
  void ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao) override;

  // ---- Documents ----
  void AbreCupom() override;
  void AbreBilhetePassagem(const QString& Origem, const QString& Destino, const QString& Linha, const QString& Agencia,
                           const QDateTime& DataHora, const QString& Poltrona, const QString& Plataforma,
                           TVURaDORTipoBilhete Tipo, const QString& UFDestino, const QString& PassageiroRG,
                           const QString& PassageiroNome, const QString& PassageiroEnd) override;
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento) override;
  void VendeItemEx(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                   double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                   const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento,
                   const TVURaDORDadosItemEx& Dados) override;
  void DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                     const QString& TipoDescontoAcrescimo, int NumItem) override;
  void CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) override;
  void CancelaItemVendido(int NumItem) override;
  void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                       bool ImprimeVinculado, int CodMeioPagamento) override;
  void FechaCupom(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaCupom(int NumCOOCancelar = 0) override;
  void NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto, const QByteArray& Obs,
                         int IndiceBMP) override;
  void AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) override;
  void RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs) override;
  void SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  void EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                bool ImprimeVinculado) override;
  void FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaNaoFiscal() override;

  // ---- Readings and reports ----
  void LeituraX() override;
  void LeituraXSerial(QStringList& Linhas) override;
  void ReducaoZ(const QDateTime& DataHora) override;
  void AbreRelatorioGerencial(int Indice) override;
  void LinhaRelatorioGerencial(const QByteArray& Linha, int IndiceBMP) override;
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                          double Valor) override;
  void LinhaCupomVinculado(const QByteArray& Linha) override;
  void FechaRelatorio() override;
  void LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) override;
  void LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) override;
  void LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                  bool Simplificada) override;
  void LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                  bool Simplificada) override;
  void LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                        const TVURaDORTiposDocumento& Documentos) override;
  void LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                        const TVURaDORTiposDocumento& Documentos) override;
  // The last reduction's data as the component's INI text.
  QString DadosUltimaReducaoZ() override;

  // ---- Cheque and utilities ----
  // Cheque layouts per bank.
  TVOZaCHQModelos& ModelosCheque() { return fsModelosCheque; }
  void ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido, const QString& Cidade,
                     const QDateTime& Data, const QString& Observacao) override;
  void CancelaImpressaoCheque() override;
  void AbreGaveta() override;
  void CortaPapel(bool CorteParcial = false) override;
  void ImpactoAgulhas(int NivelForca = 2) override;
  void MudaHorarioVerao() override;
  void MudaHorarioVerao(bool EHorarioVerao) override;
  void MudaArredondamento(bool Arredondar) override;
  void CorrigeEstadoErro(bool Reducao = true) override;
  QByteArray TraduzirTag(const QString& ATag) override;
  QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) override;

  // ---- Memory files through the maker's library ----
  // The two keys the library signs its files with (no built-in value).
  void SetChavesArquivos(const QString& Publica, const QString& Privada) {
    fsChavePublica = Publica;
    fsChavePrivada = Privada;
  }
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
  void PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& DirArquivos,
                        QString NumeroSerie = QString()) override;
  // The text of a library result ("Cod.: " + code, " - " + its message when it has one).
  static QString DescricaoErroDLL(int Codigo);
  // The library's file type of a purpose.
  static int FinalidadeArquivo(TVURaDORFinalidadeMFD Finalidade);
  // The library's file in the folder PathDLL.
  QString ArquivoDLL() const;

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override;
  bool VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) override;
  bool VerificaFimImpressao(QDateTime& TempoLimite) override;

  // A command whose answer has Bytes data bytes (-1: variable), with a time-out of at least lTimeOut.
  QByteArray Comando(const QByteArray& cmd, int Bytes, int lTimeOut = 0);
  // A register read with the retry question off (a failure raises).
  QByteArray RegistradorSemRetentar(int Numero);
  // A register whose failure gives an empty text.
  QString RegistradorTolerante(int Numero);
  QString Registrador(int Numero) { return QString::fromLatin1(RetornaInfoECF(QString::number(Numero))); }
  // The cached partial totals (read on first use).
  const QByteArray& TotalizadoresParciais();
  void LimpaTotalizadoresParciais() { fsTotalizadoresParciais.clear(); }
  // The 14 digits at a 1-based byte position of the partial totals, / 100.
  double TotalParcial(int Posicao);

  // Report text in blocks of a thermal printer (prefix + block), or line by line on the others.
  void ImprimeTextoRelatorio(const QByteArray& Linha, const QByteArray& Prefixo, bool PulaLF);
  // A reading sent back through the port (variable answer), as lines.
  void LeituraSerial(const QByteArray& cmd, int lTimeOut, QStringList& Linhas);

  bool fs25MFD = false;
  int fsBytesResp = 0;
  QString fsNumVersao, fsNumECF, fsNumLoja, fsNumCRO, fsSubModeloECF, fsNumCOOInicial;
  QChar fsArredonda = QLatin1Char(' ');
  double fsTotalPago = 0;
  QByteArray fsTotalizadoresParciais;
  QString fsNFCodCNF, fsNFCodFPG;
  double fsNFValor = 0;
  QString fsProp, fsPAF;

 private:
  static bool ACKValido(int b) { return b == 6 || b == 255; }
  void VerificaACK();
  // Whether a command may go again when its ACK is lost: the status (19) and
  // the register reads (#), which change nothing on the printer.
  static bool Repetivel(const QByteArray& cmd);
  void DetectaModelo();
  QDateTime LerDataHora(int Numero);

  // ---- Maker's library ----
  void DetectaFuncaoDLL(void*& Campo, const char* Funcao);
  void CarregaFuncoesDLL();
  void LiberaDLL();
  void GravaIniDLL(const QString& Porta, const QString& Pasta);
  void AbrePortaSerialDLL(const QString& Pasta);
  void FechaPortaSerialDLL(bool Reativar);
  // One library operation: the target removed first (when given), the port
  // handed to the library and back, the driver active again as before.
  void ComBibliotecaBema(const QString& Alvo, const QString& Pasta, const std::function<void()>& Trabalho);

  int fsACK = 0;
  int fsST1 = 0, fsST2 = 0, fsST3 = 0;
  int fsFalhasFimImpressao = 0;
  TVOZaCHQModelos fsModelosCheque;
  QString fsChavePublica, fsChavePrivada;
  void* xBematech_FI_VersaoDll = nullptr;
  void* xBematech_FI_ReloadINIFile = nullptr;
  void* xBematech_FI_AbrePortaSerial = nullptr;
  void* xBematech_FI_FechaPortaSerial = nullptr;
  void* xBematech_FI_EspelhoMFD = nullptr;
  void* xBematech_FI_ArquivoMFDPath = nullptr;
  void* xBematech_FI_GeraRegistrosCAT52MFD = nullptr;
  void* xBematech_FI_DownloadMFD = nullptr;
  void* xBematech_FI_DownloadMF = nullptr;
  void* xBematech_FI_RelatorioSintegraMFD = nullptr;
  void* xBematech_FI_GeraRegistrosSpedCompleto = nullptr;
};

// The bytes of a formatting tag of Bematech printers (nothing for an unknown one).
QByteArray TraduzirTagBematech(const QString& ATag);
// The bytes of a barcode block (the content unchanged for a tag that is no
// barcode).  Driver: the one whose settings and firmware decide; codes 39
// and codabar go as they are when it is not a Bematech driver.
QByteArray TraduzirTagBlocoBematech(const QString& ATag, const QByteArray& Conteudo, TVURaDORClass* Driver);

// Makes the component take this driver for Bematech printers (the program's wiring).
void InstalarDriverBematech();
