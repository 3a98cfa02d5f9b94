#pragma once
// VOZaTEFDCliSiTef: the back end of the TEF component that talks to the SiTef
// client library through its interactive interface (configure, start a
// function, run the dialogue of menus, fields and messages, confirm or undo),
// and the response class that maps the library's fields.
//
// The library is loaded from an absolute path: PathDLL, or the program's
// folder when PathDLL is empty (never the search path).

#include "tef/VOZaTEFDClass.h"

#include <functional>

class TVOZaTEFD;

enum TVOZaTEFDCliSiTefOperacaoCampo : int { tcString, tcDouble, tcCMC7, tcBarCode };

// The library's file name.
inline constexpr const char* CLISITEF_LIB = "CliSiTef32I.dll";
// Size of the exchange buffer of the dialogue.
inline constexpr int CLISITEF_BUFFER = 20001;

class TVOZaTEFDRespCliSiTef : public TVOZaTEFDResp {
 public:
  TVOZaTEFDRespCliSiTef() { TipoGP = gpCliSiTef; }
  bool TransacaoAprovada() const override { return true; }
  void ConteudoToProperty() override;
  // Stores a field escaped; the fields that repeat take the next free sequence.
  void GravaInformacao(int Identificacao, const QString& Informacao);
};

class TVOZaTEFDCliSiTef : public TVOZaTEFDClass {
 public:
  using TOnExibeMenu = std::function<void(const QString& Titulo, const QStringList& Opcoes, int& ItemSelecionado,
                                          bool& VoltarMenu)>;
  using TOnObtemCampo = std::function<void(const QString& Titulo, int TamanhoMinimo, int TamanhoMaximo,
                                           int TipoCampo, TVOZaTEFDCliSiTefOperacaoCampo Operacao,
                                           QString& Resposta, bool& Digitado, bool& VoltarMenu)>;

  explicit TVOZaTEFDCliSiTef(TVOZaTEFD* AOwner);
  ~TVOZaTEFDCliSiTef() override;

  QString EnderecoIP, CodigoLoja, NumeroTerminal, CNPJEstabelecimento, CNPJSoftwareHouse, Operador;
  int PortaPinPad = 0;
  QStringList ParametrosAdicionais;
  QString Restricoes;
  QString DocumentoFiscal() const;
  void SetDocumentoFiscal(const QString& v) { fDocumentoFiscal = v; }
  QDateTime DataHoraFiscal() const;
  void SetDataHoraFiscal(const QDateTime& v) { fDataHoraFiscal = v; }
  int OperacaoATV = 111, OperacaoADM = 110, OperacaoCRT = 0, OperacaoCHQ = 1, OperacaoCNC = 200, OperacaoPRE = 115,
      OperacaoReImpressao = 112;
  TOnExibeMenu OnExibeMenu;
  TOnObtemCampo OnObtemCampo;
  bool ExibirErroRetorno = false;
  bool UsaUTF8 = false;
  QStringList& Respostas() { return fRespostas; }
  QString PathDLL;

  void SetNumVias(int) override { TVOZaTEFDClass::SetNumVias(2); }

  void Inicializar() override;
  void DesInicializar() override;
  void AtivarGP() override;
  void VerificaAtivo() override {}
  void ATV() override;
  bool ADM() override;
  bool CRT(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, int Moeda) override;
  bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor) override;
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
           const QString& DocumentoVinculado) override;
  void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor,
           const QString& DocumentoVinculado) override;
  bool CHQ(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, const QString& CMC7,
           QChar TipoPessoa, const QString& DocumentoPessoa, const QDateTime& DataCheque, const QString& Banco,
           const QString& Agencia, const QString& AgenciaDC, const QString& Conta, const QString& ContaDC,
           const QString& Cheque, const QString& ChequeDC, const QString& Compensacao);
  bool PRE(Currency Valor, const QString& DocumentoVinculado, int Moeda);
  using TVOZaTEFDClass::CNC;
  using TVOZaTEFDClass::CNF;
  using TVOZaTEFDClass::NCN;

  int DefineMensagemPermanentePinPad(const QString& Mensagem);
  bool VerificaPresencaPinPad();
  int ObtemQuantidadeTransacoesPendentes(const QDate& Data, const QString& CupomFiscal);
  int ValidaCampoCodigoEmBarras(const QString& Dados, int& Tipo);
  int EnviaRecebeSiTefDireto(int RedeDestino, int FuncaoSiTef, int OffsetCartao, const QString& DadosTx,
                             QString& DadosRx, int& CodigoResposta, int TempoEsperaRx, const QString& CuponFiscal,
                             bool Confirmar);
  void FinalizarTransacao(bool Confirma, const QString& DocumentoVinculado, const QString& ParamAdic);

  std::unique_ptr<TVOZaTEFDResp> CriarResposta(TVOZaTEFDTipo ATipo) const override;
  // Whether the library is loaded.
  bool Carregada() const;
  // The full name of the library file.
  QString ArquivoBiblioteca() const;

 protected:
  QString CopiarResposta() override;
  void ExigirRequisicao() override;

 private:
  struct Biblioteca;
  int IniciarFuncao(int Funcao, const QString& Operacao, Currency Valor, const QString& Documento,
                    const QString& ListaRestricoes);
  int ContinuarFuncao();
  // One ContinuaFuncaoSiTefInterativo through the wait of a library that
  // may answer late or never; raises ETEFAbandonado when the cashier gave up.
  int ContinuarNaEspera(short& comando, int& tipoCampo, short& tamMin, short& tamMax, QByteArray& buffer,
                        int continua);
  bool ProcessarOperacao(int Funcao, const QString& Operacao, Currency Valor, const QString& Documento,
                         const QString& ListaRestricoes);
  bool ProcessarRespostaPagamento(const QString& IndiceFPG_ECF, Currency Valor);
  void ProcessarResposta();
  void MostrarErroRetorno(int Codigo);
  bool TratamentoDescontoAtivo() const;
  void VerificarCarregada() const;
  QString Valor8(const QString& Texto) const;  // log form
  QByteArray ParaBiblioteca(const QString& Texto) const;
  QString DaBiblioteca(const QByteArray& Bytes) const;
  TVOZaTEFDRespCliSiTef& RespCliSiTef();

  std::unique_ptr<Biblioteca> fLib;
  QString fDocumentoFiscal;
  QDateTime fDataHoraFiscal;
  QStringList fRespostas;
  bool fRequisicaoIniciada = false, fReimpressao = false, fCancelamento = false;
  QString fDocumentosProcessados;
  QString fArqBackUp;
};
