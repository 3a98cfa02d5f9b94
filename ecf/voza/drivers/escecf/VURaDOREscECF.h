#pragma once
// TVURaDOREscECF: the driver of fiscal printers of any maker that speak the
// EscECF command set.  A command frame is SOH, sequence, code, extension,
// the parameter block's length (low byte first), each parameter followed by
// "|", and the low byte of the sum from the sequence on.  The printer takes
// the command with ACK; the host then asks for the answer block by block
// (ENQ and the block's number); an answer frame carries the category of the
// outcome, four return bytes and its data fields.  SYN asks the printer for
// its last sequence.  The same commands go through Epson's library
// InterfaceEpson.dll (one call per command, text in, text out) when the
// station's port is the library's.  The driver keeps the named answers of
// the open document in a small file, so that its totals survive a restart.

#include "ecf/voza/VURaDORClass.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class TVURaDOREscECF;

// The command being built.  Parameters are kept escaped ("\x0D" for a CR)
// and travel unescaped.
class TVURaDOREscECFComando {
 public:
  quint8 CMD() const { return fsCMD; }
  // Sets the code; the extension and time-out go to 0, the parameters are emptied.
  void SetCMD(quint8 AValue);
  quint8 EXT = 0;
  quint8 SEQ = 0;
  int TimeOut = 0;
  const QList<QByteArray>& Params() const { return fsParams; }
  QList<QByteArray>& ParamsEditaveis() { return fsParams; }

  void AddParamString(const QByteArray& AString);
  void AddParamInteger(qint64 AInteger);
  void AddParamDouble(double ADouble, int Decimais = 2);
  // 'D' "ddmmyyyy", 'H' and 'T' "hhnnss", anything else both; FlagHV after it.
  void AddParamDateTime(const QDateTime& ADateTime, char Tipo = 'D', const QByteArray& FlagHV = QByteArray());
  // The whole frame.
  QByteArray Comando() const;

 private:
  quint8 fsCMD = 0;
  QList<QByteArray> fsParams;
};

// The four return bytes of an answer.
class TVURaDOREscECFRET {
 public:
  quint8 ECF = 0, Fisco = 0, SPR = 0, Fabricante = 0;
  const QByteArray& RET() const { return fsRET; }
  void SetRET(const QByteArray& AValue);
  void Clear();

 private:
  QByteArray fsRET;
};

class TVURaDOREscECFResposta {
 public:
  TVURaDOREscECFResposta() { Clear(true); }
  const QByteArray& Resposta() const { return fsResposta; }
  // Parses a frame or a short answer; the fields add to those of earlier blocks.
  void SetResposta(const QByteArray& AValue);
  void Clear(bool ClearParams);
  QList<QByteArray>& Params() { return fsParams; }
  const QList<QByteArray>& Params() const { return fsParams; }
  // Field n counted from 0 ("" past the end).
  QByteArray Param(int n) const { return n >= 0 && n < fsParams.size() ? fsParams.at(n) : QByteArray(); }
  TVURaDOREscECFRET& RET() { return fsRET; }
  const TVURaDOREscECFRET& RET() const { return fsRET; }
  quint8 SEQ = 5, CMD = 0, EXT = 0, CAT = 0, CHK = 0;
  int TBR = 0;
  QByteArray BRS;

 private:
  QByteArray fsResposta;
  QList<QByteArray> fsParams;
  TVURaDOREscECFRET fsRET;
};

// The serial exchange: synchronisation, frames, acknowledges, blocks, retries.
class TVURaDOREscECFProtocolo {
 public:
  explicit TVURaDOREscECFProtocolo(TVURaDOREscECF* AECFEscECF) : fpECFEscECF(AECFEscECF) {}
  virtual ~TVURaDOREscECFProtocolo() = default;
  virtual void Ativar();
  virtual void Desativar();
  virtual QByteArray EnviaComando_ECF(const QByteArray& ACmd);
  virtual bool VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite);
  // Parses a command text (code, extension, parameters from the third byte on).
  QByteArray PreparaComando(const QByteArray& ACmd);
  bool Sincronizou() const { return fsSincronizou; }

 protected:
  void Sincroniza();
  void SolicitaStatus(QByteArray& Retorno, QDateTime& TempoLimite);
  void ReenviaComando();
  // The printer's refusal (CAT not 0) as the driver raises it.
  void TrataErro(const QString& Erro);
  quint8 fsFalhas = 0;
  bool fsACK = false;
  int fsWAKCounter = 0;
  QDateTime fsTimeOutStatus;
  bool fsSincronizou = false;
  int fsTentativasSincronizacao = 0;
  quint8 fsSPR = 0;
  TVURaDOREscECF* fpECFEscECF;
};

// The same commands through InterfaceEpson.dll.
class TVURaDOREscECFProtocoloEpsonDLL : public TVURaDOREscECFProtocolo {
 public:
  explicit TVURaDOREscECFProtocoloEpsonDLL(TVURaDOREscECF* AECFEscECF);
  void Ativar() override;
  void Desativar() override;
  QByteArray EnviaComando_ECF(const QByteArray& ACmd) override;
  bool VerificaFimLeitura(QByteArray&, QDateTime&) override { return true; }

 private:
  void CarregaFuncoesInterfaceEpson();
  using TAbrirPorta = int(int, int);
  using TFecharPorta = int();
  using TSendFromFileEX = int(const char*, char*);
  TAbrirPorta* xEPSON_Serial_Abrir_Porta = nullptr;
  TFecharPorta* xEPSON_Serial_Fechar_Porta = nullptr;
  TSendFromFileEX* xEPSON_Send_From_FileEX = nullptr;
  QByteArray BufferOut;
};

class TVURaDOREscECF : public TVURaDORClass {
  friend class TVURaDOREscECFProtocolo;
  friend class TVURaDOREscECFProtocoloEpsonDLL;

 public:
  explicit TVURaDOREscECF(TVURaDORComponente* AOwner);
  ~TVURaDOREscECF() override;

  TVURaDOREscECFComando& EscECFComando() { return fsEscECFComando; }
  TVURaDOREscECFResposta& EscECFResposta() { return fsEscECFResposta; }
  TVURaDOREscECFProtocolo& EscECFProtocolo() { return *fsEscECFProtocolo; }
  TVOZaInformacoes& RespostasComando() { return fsRespostasComando; }
  const QString& MarcaECF() const { return fsMarcaECF; }
  // Tests only: the maker as if the printer had told it.
  void SetMarcaECF(const QString& AValue) { fsMarcaECF = AValue; }
  const QString& NomeArqMemoria() const { return fsNomeArqMemoria; }
  void SetNomeArqMemoria(const QString& AValue) { fsNomeArqMemoria = AValue; }
  const QString& ArqMemoria() const { return fsArqMemoria; }
  bool IsBematech() const;
  bool IsDaruma() const;
  bool IsEpson() const;
  // The text of an answer with a category other than 0.
  QString DescreveErro(const TVURaDOREscECFResposta& Resposta) const;

  void Ativar() override;
  // Through the protocol: the library's port is closed as well.
  void Desativar() override { fsEscECFProtocolo->Desativar(); }
  QString ModeloStr() override;
  QByteArray RetornaInfoECF(const QString& Registrador) override;

  // ---- State and readers ----
  TVURaDOREstado Estado() override;
  QDateTime DataHora() override;
  bool HorarioVerao() override;
  QString NumCupom() override;
  QString NumECF() override { return fsNumECF; }
  QString NumLoja() override;
  QString NumCRO() override;
  QString NumSerie() override { return Resultado(QStringLiteral("15|4")); }
  QString NumVersao() override { return fsNumVersao; }
  QString SubModeloECF() override { return fsModeloECF; }
  QString PAF() override { return QString::fromLatin1(fsPAF); }
  QString NumReducoesZRestantes() override { return Campo(QStringLiteral("1|15"), 1); }
  QString NumCRZ() override { return Campo(QStringLiteral("1|4"), 1); }
  QString NumGNF() override { return Campo(QStringLiteral("1|2"), 1); }
  QString NumCCF() override { return Campo(QStringLiteral("1|5"), 1); }
  QString NumCFD() override { return Campo(QStringLiteral("1|7"), 1); }
  QString NumCDC() override { return Campo(QStringLiteral("1|8"), 1); }
  QString NumGRG() override { return Campo(QStringLiteral("1|9"), 1); }
  QString NumGNFC() override { return Campo(QStringLiteral("1|10"), 1); }
  QString NumCFC() override { return Campo(QStringLiteral("1|11"), 1); }
  QString NumNCN() override { return Campo(QStringLiteral("1|14"), 1); }
  QString NumCOOInicial() override { return Campo(QStringLiteral("8"), 2); }
  QDateTime DataMovimento() override;
  double GrandeTotal() override { return Valor(QStringLiteral("4|1")); }
  double VendaBruta() override { return Valor(QStringLiteral("4|2")); }
  double TotalCancelamentos() override { return Valor(QStringLiteral("4|3")); }
  double TotalDescontos() override { return Valor(QStringLiteral("4|4")); }
  double TotalAcrescimos() override { return Valor(QStringLiteral("4|8")); }
  double TotalCancelamentosISSQN() override { return Valor(QStringLiteral("4|5")); }
  double TotalDescontosISSQN() override { return Valor(QStringLiteral("4|6")); }
  double TotalAcrescimosISSQN() override { return Valor(QStringLiteral("4|9")); }
  double TotalTroco() override { return Valor(QStringLiteral("7|21")); }
  double TotalSubstituicaoTributaria() override { return TotalNaoTributados(QStringLiteral("F")); }
  double TotalIsencao() override { return TotalNaoTributados(QStringLiteral("I")); }
  double TotalNaoTributado() override { return TotalNaoTributados(QStringLiteral("N")); }
  double TotalSubstituicaoTributariaISSQN() override { return TotalNaoTributados(QStringLiteral("FS")); }
  double TotalIsencaoISSQN() override { return TotalNaoTributados(QStringLiteral("IS")); }
  double TotalNaoTributadoISSQN() override { return TotalNaoTributados(QStringLiteral("NS")); }
  QString CNPJ() override { return Resultado(QStringLiteral("15|8")); }
  QString IE() override { return Resultado(QStringLiteral("15|9")); }
  QString IM() override { return Resultado(QStringLiteral("15|10")); }
  QByteArray Cliche() override;
  QString UsuarioAtual() override { return QStringLiteral("1"); }
  QDateTime DataHoraSB() override;
  bool ParamDescontoISSQN() override { return true; }
  bool GavetaAberta() override { return Resultado(QStringLiteral("16|1")) == QLatin1String("1"); }
  bool PoucoPapel() override { return Resultado(QStringLiteral("16|2")) > QLatin1String("0"); }
  TVURaDORTipoDocumento TipoUltimoDocumento() override;
  int NumUltItem() override;
  double Subtotal() override;
  double TotalPago() override;

  // ---- Tables ----
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override { CarregaAliquotas(); }
  void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) override;
  using TVURaDORClass::AchaICMSAliquota;
  const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS) override;
  void CarregaTotalizadoresNaoTributados() override;
  void LerTotaisTotalizadoresNaoTributados() override { CarregaTotalizadoresNaoTributados(); }
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) override;
  const TVURaDORFormaPagamento* AchaFPGDescricao(const QString& Descricao, bool BuscaExata = false,
                                                  bool IgnorarCase = true, bool IgnorarAcentos = false) override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override;
  void ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) override;
  const TVURaDORRelatorioGerencial* AchaRGDescricao(const QString& Descricao, bool BuscaExata = false,
                                                     bool IgnorarCase = true) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  void ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao) override;
  const TVURaDORComprovanteNaoFiscal* AchaCNFDescricao(const QString& Descricao, bool BuscaExata = false,
                                                        bool IgnorarCase = true) override;
  // A new entry's position: Posicao when it is a number, else the last index + 1.
  static int PosicaoNova(const QString& UltimoIndice, int Quantidade, const QString& Posicao);

  // ---- Coupon and receipts ----
  void AbreCupom() override;
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento) override;
  void DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                     const QString& TipoDescontoAcrescimo, int NumItem) override;
  void CancelaItemVendido(int NumItem) override;
  void CancelaItemVendidoParcial(int NumItem, double Quantidade) override;
  void CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) override;
  void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  void CancelaDescontoAcrescimoSubTotal(QChar TipoAcrescimoDesconto) override;
  void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                       bool ImprimeVinculado, int CodMeioPagamento) override;
  void EstornaPagamento(const QString& CodFormaPagtoEstornar, const QString& CodFormaPagtoEfetivar, double Valor,
                        const QByteArray& Observacao) override;
  void FechaCupom(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaCupom(int NumCOOCancelar = 0) override;
  int EstornaCCD(bool Todos = true) override;
  // Reverses the vouchers from that COO on (forwards or backwards); the number reversed.
  int EstornaCCD(int NumCupomFiscal, bool ADiante);
  void AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) override;
  void RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs) override;
  void FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaItemNaoFiscal(int AItem) override { CancelaItemVendido(AItem); }
  void Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
               int IndiceBMP) override;
  void Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
                  int IndiceBMP) override;
  // Text laid out in lines of Colunas (at most Linhas; 0: no limit), the last LF a NUL.
  QByteArray FormataTextoRodape(const QByteArray& Texto, int Linhas);
  QByteArray InsereCRAntesLF(const QByteArray& Texto);

  // ---- Reports and readings ----
  void LeituraX() override;
  void LeituraXSerial(QStringList& Linhas) override;
  void ReducaoZ(const QDateTime& DataHora) override;
  void AbreRelatorioGerencial(int Indice) override;
  void LinhaRelatorioGerencial(const QByteArray& Linha, int IndiceBMP) override;
  void LinhaCupomVinculado(const QByteArray& Linha) override { LinhaRelatorioGerencial(Linha, 0); }
  void FechaRelatorio() override;
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                          double Valor) override;
  void SegundaViaVinculado() override;
  void ReimpressaoVinculado() override;
  void CortaPapel(bool CorteParcial = false) override;
  void AbreGaveta() override;
  void MudaHorarioVerao() override { MudaHorarioVerao(!HorarioVerao()); }
  void MudaHorarioVerao(bool EHorarioVerao) override;
  void LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) override;
  void LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) override;
  void LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                  bool Simplificada) override;
  void LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                  bool Simplificada) override;
  void IdentificaOperador(const QString& Nome) override;
  void IdentificaPAF(const QString& NomeVersao, const QString& MD5) override;
  QByteArray CapturaXMLCupom(const QString& Inicial, const QString& Final, int Tipo);
  QByteArray TraduzirTag(const QString& ATag) override;
  QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) override;
  QString DadosUltimaReducaoZ() override;

  // ---- Memory files through the maker's own driver ----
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
  // What the port was while the maker's driver has it ("porta:params").
  const QString& DeviceParams() const { return fsDeviceParams; }

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override { return fsEscECFProtocolo->EnviaComando_ECF(cmd); }
  bool VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) override {
    return fsEscECFProtocolo->VerificaFimLeitura(Retorno, TempoLimite);
  }

 private:
  QDateTime Agora() const;
  void AtivaDispositivo() { TVURaDORClass::Ativar(); }
  void DesativaDispositivo() { TVURaDORClass::Desativar(); }
  // The command held in EscECFComando through the base's command path.
  void Enviar();
  void Comando(quint8 Codigo) { fsEscECFComando.SetCMD(Codigo); }
  void AddTexto(const QString& Texto) { fsEscECFComando.AddParamString(CodificarPaginaDeCodigoECF(Texto)); }
  void AddConsumidor();
  // A programming command with its position and the description made fit (the caller's text changes).
  void ProgramaDescricao(quint8 Codigo, QString& Descricao, const QString& UltimoIndice, int Quantidade,
                         const QString& Posicao);
  void EnviaConsumidor();
  // Answer fields to the memory list by name (only when the answer has all of them).
  void GuardaCampos(std::initializer_list<const char*> Nomes, bool Limpar = false);
  void SalvaRespostasMemoria(bool RelerVendaBruta = false);
  void LeRespostasMemoria();
  double Memoria(const char* Nome);
  QString Resultado(const QString& Registrador) { return QString::fromLatin1(RetornaInfoECF(Registrador)); }
  QString Campo(const QString& Registrador, int n);
  double Valor(const QString& Registrador);
  double TotalNaoTributados(const QString& Tipo);
  void ReducaoZ(const QDateTime& DataHora, bool RecuperouRelogio, bool RecuperouCupom);
  void LeituraSerial(QStringList& Linhas);
  void LeituraMF(int Modo, int Tipo, bool Simplificada, const QByteArray& Inicio, const QByteArray& Fim);
  double TotalRegistroRZ(const QString& Nome, double Aliquota);
  void LeDadosRZEpson(int CRZ);
  void LeDadosRZMemoriaFiscal(int CRZ);
  // The non-taxed totals of the reduction by their names F1..IS3.
  void SomaNaoTributadosRZ(const std::function<double(const QString&)>& Total);
  std::unique_ptr<TVURaDORClass> CriaECFNativo();
  void LiberaECFNativo(std::unique_ptr<TVURaDORClass> Driver);
  void ComECFNativo(const std::function<void(TVURaDORClass&)>& Trabalho, const std::function<void()>& SemDriver);

  QByteArray fsPAF;
  QString fsNumVersao, fsVersaoEscECF, fsNumECF, fsNumCRO, fsNumLoja;
  QDateTime fsDataHoraSB;
  TVURaDOREscECFComando fsEscECFComando;
  TVURaDOREscECFResposta fsEscECFResposta;
  std::unique_ptr<TVURaDOREscECFProtocolo> fsEscECFProtocolo;
  QString fsMarcaECF, fsModeloECF;
  bool fsEmPagamento = false;
  QString fsNomeArqMemoria, fsArqMemoria;
  QString fsDeviceParams;
  TVOZaInformacoes fsRespostasComando;
};

// Makes the component take this driver for EscECF printers (the program's wiring).
void InstalarDriverEscECF();
