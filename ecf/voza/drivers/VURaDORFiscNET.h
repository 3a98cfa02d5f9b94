/*
 * Declares the command frame, the parsed answer and the driver that joins them for one printer.
 * The driver owns one frame and one answer; its helpers name a command, Enviar exchanges it and
 * the result is read from the answer by name. Many getters are one-line register readings, so
 * calling them costs a serial exchange and can raise. A few values are remembered until the next
 * activation. The function pointers for the makers' libraries start null, which marks them as not
 * loaded.
 */
#pragma once
// TVURaDORFiscNET: the driver of the printers that speak FiscNET, a text
// protocol over the serial port.  A command is "{counter;Name;params;length}"
// with named parameters; an answer "{counter;code;values;length}" carries a
// return code (above 0: the printer's error) and named values.  The driver
// reads almost every property from the printer's named registers.

#include "ecf/voza/VURaDORClass.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <functional>
#include <memory>

// One command frame in the making.
class TVURaDORFiscNETComando {
 public:
  // Starts a new command: the counter advances (1..250, then 1 again), the
  // parameters and the time-out are cleared.
  void SetNomeComando(const QString& Value);
  const QString& NomeComando() const { return fsNomeComando; }
  int TimeOut() const { return fsTimeOut; }
  // Call it after SetNomeComando, which puts the value back to 0. A value not above the driver's
  // own time-out has no effect.
  void SetTimeOut(int Value) { fsTimeOut = Value; }
  quint8 Cont() const { return fsCont; }
  // Name and value are already joined and escaped here; Comando() trims the items and joins them
  // with single spaces.
  const QList<QByteArray>& Params() const { return fsParams; }
  // Replaces the parameters by items taken as they stand.
  void SetParamsBrutos(const QList<QByteArray>& Itens) { fsParams = Itens; }
  // The frame of the current command.
  QByteArray Comando() const;

  // An empty text adds nothing; other bytes than 32..127 go as \xHH.
  void AddParamString(const QString& ParamName, const QByteArray& AString);
  // A value of 0 is still added, whereas AddParamString leaves an empty text out.
  void AddParamDouble(const QString& ParamName, double ADouble);
  void AddParamInteger(const QString& ParamName, int AInteger);
  void AddParamBool(const QString& ParamName, bool ABool);
  // Tipo 'H' or 'T': the time; anything else: the date.
  void AddParamDateTime(const QString& ParamName, const QDateTime& ADateTime, QChar Tipo = QLatin1Char('D'));

 private:
  QString fsNomeComando;
  QList<QByteArray> fsParams;
  // 0 until the first command is named; quint8 is wide enough because the count turns at 250.
  quint8 fsCont = 0;
  int fsTimeOut = 0;
};

// The answer of the printer, parsed.
class TVURaDORFiscNETResposta {
 public:
  // Parses the frame (an empty one only clears); raises EVURaDORErro when the
  // counter or the return code are not numbers.
  void SetResposta(const QByteArray& Value);
  const QByteArray& Resposta() const { return fsResposta; }
  quint8 Cont() const { return fsCont; }
  // Also 0 before the first answer and after a parse that raised, so it means success only when
  // SetResposta returned normally on a frame.
  int CodRetorno() const { return fsCodRetorno; }
  // The length as the printer wrote it, or 0 when that field is no number; the parsing does not
  // depend on it.
  int Tamanho() const { return fsTamanho; }
  // Name=value items, values decoded.
  const QList<QByteArray>& Params() const { return fsParams; }
  // The value of the first item of that name (any letter case); empty when missing.
  QByteArray Valor(const QString& Nome) const;

 private:
  // Filled after the counter and the code were accepted. Delimiters are gone and escapes decoded,
  // so a value may itself hold quotes or spaces.
  QList<QByteArray> fsParams;
  quint8 fsCont = 0;
  int fsCodRetorno = 0;
  int fsTamanho = 0;
  QByteArray fsResposta;
};

// Calls must not overlap: each register reading overwrites the shared command and answer objects.
// A caller that uses FiscNETResposta() has to copy what it needs before it asks for another
// property, even a simple one such as NumCupom().
class TVURaDORFiscNET : public TVURaDORClass {
 public:
  // Sets defaults and port parameters but sends no command; the width and model text set here are
  // refined by Ativar.
  explicit TVURaDORFiscNET(TVURaDORComponente* AOwner);
  ~TVURaDORFiscNET() override;

  // Lets a caller prepare a command by hand; sending an empty command text then transmits it.
  TVURaDORFiscNETComando& FiscNETComando() { return *fsFiscNETComando; }
  const TVURaDORFiscNETResposta& FiscNETResposta() const { return *fsFiscNETResposta; }

  void Ativar() override;

  // ---- Registers ----
  QDateTime DataHora() override;
  QString NumCupom() override { return Contador(QStringLiteral("COO"), 6); }
  QString NumECF() override;
  QString NumLoja() override;
  // Trimmed here, while NumSerieMFD returns the printer's spaces as they come; mind this when the
  // two are compared.
  QString NumSerie() override { return QString::fromLatin1(LerTexto(QStringLiteral("NumeroSerieECF"))).trimmed(); }
  QString NumSerieMFD() override { return QString::fromLatin1(LerTexto(QStringLiteral("NumeroSerieMFD"))); }
  QString NumVersao() override;
  // Asked from the printer at each call. An unreadable amount gives 0, the same as a real zero.
  double Subtotal() override { return LerMoeda(QStringLiteral("TotalDocLiquido")); }
  double TotalPago() override { return LerMoeda(QStringLiteral("TotalDocValorPago")); }
  QString NumReducoesZRestantes() override { return Contador(QStringLiteral("CRZRestantes"), 6); }
  QString CNPJ() override { return QString::fromLatin1(LerTexto(QStringLiteral("CNPJ"))); }
  QString IE() override { return QString::fromLatin1(LerTexto(QStringLiteral("IE"))); }
  QString IM() override { return QString::fromLatin1(LerTexto(QStringLiteral("IM"))); }
  QByteArray Cliche() override { return LerTexto(QStringLiteral("Cliche")); }
  QString UsuarioAtual() override { return Contador(QStringLiteral("ContadorProprietarios"), 3); }
  // Answered from memory without an exchange; empty until Ativar has read the model.
  QString SubModeloECF() override { return fsModeloECF; }
  QString PAF() override;
  QDateTime DataMovimento() override;
  QDateTime DataHoraUltimaReducaoZ() override;
  double GrandeTotal() override { return LerMoeda(QStringLiteral("GT")); }
  QString NumCRO() override { return Contador(QStringLiteral("CRO"), 6); }
  QString NumCCF() override { return Contador(QStringLiteral("CCF"), 6); }
  QString NumGNF() override { return Contador(QStringLiteral("GNF"), 6); }
  QString NumGRG() override { return Contador(QStringLiteral("GRG"), 6); }
  QString NumCDC() override { return Contador(QStringLiteral("CDC"), 6); }
  QString NumCFC() override { return Contador(QStringLiteral("CFC"), 6); }
  // Without an owner component this also supplies the index for DataHoraUltimaReducaoZ: 000012
  // leads to the register DataReducao[12].
  QString NumCRZ() override { return Contador(QStringLiteral("CRZ"), 6); }
  double VendaBruta() override { return LerMoeda(QStringLiteral("TotalDiaVendaBruta")); }
  double TotalTroco() override { return LerMoeda(QStringLiteral("TotalDiaTroco")); }
  double TotalAcrescimos() override { return LerMoeda(QStringLiteral("TotalDiaAcrescimos")); }
  // The register name ends in Icms, where the neighbouring ones write ICMS; names are sent exactly
  // as spelled here.
  double TotalCancelamentos() override { return LerMoeda(QStringLiteral("TotalDiaCancelamentosIcms")); }
  double TotalDescontos() override { return LerMoeda(QStringLiteral("TotalDiaDescontos")); }
  double TotalSubstituicaoTributaria() override {
    return LerMoeda(QStringLiteral("TotalDiaSubstituicaoTributariaICMS"));
  }
  double TotalNaoTributado() override { return LerMoeda(QStringLiteral("TotalDiaNaoTributadoICMS")); }
  double TotalIsencao() override { return LerMoeda(QStringLiteral("TotalDiaIsencaoICMS")); }
  double TotalAcrescimosISSQN() override { return LerMoeda(QStringLiteral("TotalDiaAcrescimosISSQN")); }
  double TotalCancelamentosISSQN() override { return LerMoeda(QStringLiteral("TotalDiaCancelamentosISSQN")); }
  double TotalDescontosISSQN() override { return LerMoeda(QStringLiteral("TotalDiaDescontosISSQN")); }
  double TotalIsencaoISSQN() override { return LerMoeda(QStringLiteral("TotalDiaIsencaoISSQN")); }
  double TotalNaoTributadoISSQN() override { return LerMoeda(QStringLiteral("TotalDiaNaoTributadoISSQN")); }
  double TotalSubstituicaoTributariaISSQN() override {
    return LerMoeda(QStringLiteral("TotalDiaSubstituicaoTributariaISSQN"));
  }
  double TotalAcrescimosOPNF() override { return LerMoeda(QStringLiteral("TotalDiaAcrescimosNaoFiscais")); }
  double TotalCancelamentosOPNF() override { return LerMoeda(QStringLiteral("TotalDiaCancelamentosNaoFiscais")); }
  double TotalDescontosOPNF() override { return LerMoeda(QStringLiteral("TotalDiaDescontosNaoFiscais")); }
  QString NumCOOInicial() override { return Contador(QStringLiteral("COOInicioDia"), 6); }
  int NumUltItem() override { return LerInteiro(QStringLiteral("ContadorDocUltimoItemVendido")); }
  QString DadosUltimaReducaoZ() override;
  // Needs one or two exchanges: the fiscal state, then the indicator bits when that state is free
  // or unknown. The result is also kept in fpEstado.
  TVURaDOREstado Estado() override;
  // An error of this sensor raises on every version, while PoucoPapel and HorarioVerao turn it
  // into false on 01.00.01.
  bool GavetaAberta() override { return Indicador(QStringLiteral("SensorGaveta")); }
  bool ChequePronto() override { return Indicador(QStringLiteral("SensorCheque")); }
  bool PoucoPapel() override { return IndicadorTolerante(QStringLiteral("SensorPoucoPapel")); }
  bool HorarioVerao() override { return IndicadorTolerante(QStringLiteral("HorarioVerao")); }
  bool Arredonda() override;
  bool ParamDescontoISSQN() override;
  TVURaDORTipoDocumento TipoUltimoDocumento() override;

  // ---- Tables ----
  void CarregaAliquotas() override;
  // Loads the table first if needed, then takes one exchange per rate.
  void LerTotaisAliquota() override;
  void CarregaFormasPagamento() override;
  // The first call of an activation also searches for the base register, which can take many
  // exchanges.
  void LerTotaisFormaPagamento() override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  using TVURaDORClass::AchaICMSAliquota;
  // The code comes out as the printer's rate code ("5", "-2", "-11"...).
  const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS) override;
  void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) override;
  // Descricao is a non-const reference, so the call may change the caller's text; pass a variable
  // and use its content afterwards.
  void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) override;
  void ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) override;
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
  // C++ takes a default argument from the declaration the caller sees: through a TVURaDORClass
  // pointer the default of the base counts. The two have to stay equal, as for the other defaults
  // here.
  void CancelaCupom(int NumCOOCancelar = 0) override;
  void CancelaItemVendido(int NumItem) override;
  void CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) override;
  void NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto, const QByteArray& Obs,
                         int IndiceBMP) override;
  void AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) override;
  void RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs) override;
  int EstornaCCD(bool Todos = true) override;
  void AbreGaveta() override;
  void LeituraX() override;
  void LeituraXSerial(QStringList& Linhas) override;
  void ReducaoZ(const QDateTime& DataHora) override;
  void AbreRelatorioGerencial(int Indice) override;
  void LinhaRelatorioGerencial(const QByteArray& Linha, int IndiceBMP) override;
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                          double Valor) override;
  // Lines of a linked receipt go through the management report method with 0 as IndiceBMP, so a
  // change in LinhaRelatorioGerencial reaches both documents.
  void LinhaCupomVinculado(const QByteArray& Linha) override { LinhaRelatorioGerencial(Linha, 0); }
  void FechaRelatorio() override;
  void PulaLinhas(int NumLinhas = 0) override;
  void CortaPapel(bool CorteParcial = false) override;
  // Does nothing and raises nothing, so a caller cannot tell from the call that no cheque was
  // printed.
  void ImprimeCheque(const QString&, double, const QString&, const QString&, const QDateTime&,
                     const QString&) override {}
  void CancelaImpressaoCheque() override;
  QString LeituraCMC7() override;
  // Asks for the opposite of what the printer reports, which costs a reading first. Where
  // HorarioVerao() falls back to false, the request is therefore to switch summer time on.
  void MudaHorarioVerao() override { MudaHorarioVerao(!HorarioVerao()); }
  void MudaHorarioVerao(bool EHorarioVerao) override;
  void CorrigeEstadoErro(bool Reducao = true) override;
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
  void IdentificaPAF(const QString& NomeVersao, const QString& MD5) override;
  QByteArray TraduzirTag(const QString& ATag) override;
  QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) override;
  // The printer's numbers of the document types (empty for docTodos).
  static QByteArray DocumentosToStr(const TVURaDORTiposDocumento& Documentos);

  // ---- Memory files through the maker's libraries ----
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
  // The text of a result code of the libraries (empty for codes not listed).
  static QString DescricaoErroDLL(int Codigo);

  // ---- Registers by name ----
  int LerInteiro(const QString& Nome);
  double LerMoeda(const QString& Nome);
  // The bytes are not decoded: the text getters above read them as Latin-1, while Cliche hands
  // them on unchanged.
  QByteArray LerTexto(const QString& Nome);

  // The subtotal was given (the printer still reports a sale).
  void SetEmPagamento(bool AValue) { fsEmPagamento = AValue; }

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override;
  // TempoLimite is left as it was; only the bytes received so far decide.
  bool VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) override;

 private:
  // Names the command object (the next exchange sends it).
  TVURaDORFiscNETComando& Comando(const QString& Nome) {
    // Returns the shared object so that a parameter can be added in the same statement. Naming a
    // second command before Enviar discards the first.
    fsFiscNETComando->SetNomeComando(Nome);
    return *fsFiscNETComando;
  }
  // The empty byte array tells EnviaComando_ECF to send the prepared command object instead of a
  // command text.
  void Enviar() { EnviaComando(QByteArray()); }
  // Gives a register number a fixed width: 25 with six digits becomes 000025. A value that cannot
  // be read therefore shows as zeros only.
  QString Contador(const QString& Nome, int Digitos) { return NumeroComZerosDe(LerInteiro(Nome), Digitos); }
  static QString NumeroComZerosDe(int Valor, int Digitos);
  bool Indicador(const QString& Nome);
  bool IndicadorTolerante(const QString& Nome);
  QDate LerData(const QString& NomeData);
  QByteArray LerHora(const QString& NomeHora);
  // The first register number of a family of day totals, found once per activation.
  int BaseRegistradores(const QString& Prefixo, int& Campo);
  void AddOperador(TVURaDORFiscNETComando& c);
  void AddConsumidor(TVURaDORFiscNETComando& c, const QString& Documento, const QString& Nome,
                     const QString& Endereco);
  // The text the printer kept of the last serial reading, in lines.
  void LerImpressao(QStringList& Linhas, int Pausa);
  QByteArray AjustaLinhasImpressao(const QByteArray& Texto);
  bool ModeloListado() const;

  // Created in the constructor and destroyed with the driver. The accessors dereference it without
  // a null test, so it must not be reset in between.
  std::unique_ptr<TVURaDORFiscNETComando> fsFiscNETComando;
  std::unique_ptr<TVURaDORFiscNETResposta> fsFiscNETResposta;
  // For the version and the two numbers, empty means not read yet; they are fetched at first use.
  // Ativar clears all of these except fsPAF, which it fills anew through PAF(). fsMarcaECF is
  // stored trimmed and in lower case, so it has to be compared with lower-case names.
  QString fsNumVersao, fsNumECF, fsNumLoja, fsPAF, fsComandoVendeItem, fsMarcaECF, fsModeloECF;
  // 99 stands for not found yet; BaseRegistradores replaces it with the number found.
  int fsBaseTotalDiaMeioPagamento = 99;
  // Kept apart from the base of the payment totals, since the two register families are searched
  // separately and may start at different numbers.
  int fsBaseTotalDiaNaoFiscal = 99;
  int fsArredonda = -1;
  // Estado turns a reported sale into a payment while this is set; other states of the printer are
  // not changed by it.
  bool fsEmPagamento = false;
  // The size is tied to the list in the constructor: a longer list does not compile, and a shorter
  // one leaves empty entries at the end.
  std::array<QByteArray, 11> fsComandosImpressao;

  // The library set of the brand: DLLG2_Gerador, Elgin, or Leitura with ATO17.
  enum class TFamiliaDLL { Gerador, Elgin, Leitura };
  TFamiliaDLL FamiliaDLL() const;
  void CarregaFuncoesDLL();
  void AbrePortaSerialDLL(const QString& Porta, const QString& Pasta);
  // Runs Trabalho with the port handed to the library; the driver takes it
  // back (active again when it was) also after an error.
  void ComPortaDaBiblioteca(const std::function<void()>& Trabalho);
  // The Elgin tape mirror: its download, then its text in NomeArquivo.
  void EspelhoElgin(const char* TipoDownload, const QString& Inicio, const QString& Fim, const QString& Usuario,
                    const QByteArray& NomeArquivo);
  // The fiscal-memory reading by reductions or by dates (Destino "I" printed, "S" to the port).
  void EmiteLeituraMF(const char* Destino, const QDateTime* DataInicial, const QDateTime* DataFinal, int ReducaoInicial,
                      int ReducaoFinal, bool Simplificada);
  void ArquivoMFDPorFaixa(const QString& Inicio, const QString& Fim, const QByteArray& NomeArquivo,
                          TVURaDORFinalidadeMFD Finalidade, bool PorData, const QString& InicioGerador,
                          const QString& FimGerador);
  void ArquivoBinario(bool Fiscal, const QByteArray& NomeArquivo, const QString& Inicio, const QString& Fim);
  QString UsuarioDLL();

  using TGeraArquivo = int(const char*, const char*, const char*, const char*, const char*);
  using TElginPorta = int();
  using TElginDownload = int(const char*, const char*, const char*, const char*, const char*);
  using TElginFormato = int(const char*, const char*, const char*, const char*, const char*, const char*,
                            const char*);
  using TElginLeMemorias = int(const char*, const char*, int);
  using TGeraAto17 = int(const char*, const char*, const char*, const char*, int, const char*, const char*);
  using TLeMemorias = int(const char*, const char*, const char*, int);
  // Each pointer has to be loaded before it is called, as a call through null is undefined.
  // CarregaFuncaoDriver fills only empty ones, so a loaded function stays even if another folder
  // is given later. The declared type drives the cast of the address, and the compiler cannot
  // check it against the library: a wrong parameter list shows only at run time.
  TGeraArquivo* xGera_PAF = nullptr;
  TGeraArquivo* xGera_AtoCotepe1704_Periodo_MFD = nullptr;
  TGeraArquivo* xGera_AtoCotepe1704_Periodo_MF = nullptr;
  TLeMemorias* xDLLReadLeMemorias = nullptr;
  // Has the same type as xElgin_GeraArquivoATO17Binario, with an int as fifth argument among
  // texts.
  TGeraAto17* xDLLATO17GeraArquivo = nullptr;
  TElginPorta* xElgin_AbrePortaSerial = nullptr;
  TElginPorta* XElgin_FechaPortaSerial = nullptr;
  TElginDownload* xElgin_DownloadMFD = nullptr;
  TElginFormato* xElgin_FormatoDadosMFD = nullptr;
  // Takes one text less than xDLLReadLeMemorias ahead of the int, so the two calls are not
  // interchangeable.
  TElginLeMemorias* xElgin_LeMemoriasBinario = nullptr;
  TGeraAto17* xElgin_GeraArquivoATO17Binario = nullptr;
};

// Makes the component take this driver for FiscNET printers (the program's wiring).
void InstalarDriverFiscNET();
