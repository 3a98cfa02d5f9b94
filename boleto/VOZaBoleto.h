#pragma once
// The bank-slip component: the beneficiary (TVOZaCedente), the titles
// (TVOZaTitulo, one per slip or instalment, with payer, settlement and
// occurrence), the bank selector (TVOZaBanco) holding one bank layout
// (TVOZaBancoClass or a descendant chosen by the bank kind), and the
// remittance and return file frame (GerarRemessa, LerRetorno).
//
// Dates are QDateTime, a null one meaning "no date"; money is Currency.
// Properties whose setter only stores the value are public members; those
// with a rule are a getter and a SetXxx setter.  Every failure is an
// EVOZaBoletoException with a Portuguese message.

#include "boleto/VOZaBoletoTipos.h"
#include "voza/base/Currency.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaBase.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QDateTime>
#include <QtCore/QIODevice>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

TARV_DECLARE_EXCEPTION(EVOZaBoletoException, Exception)

class TVOZaBoleto;
class TVOZaBanco;
class TVOZaTitulo;

// The data of the beneficiary, apart from its component.
struct TVOZaCedenteDados {
  QString Nome;
  QString FantasiaCedente;
  TVOZaPessoaCedente TipoInscricao = pJuridica;
  QString CodigoCedente;
  QString CodigoTransmissao;
  QString AgenciaDigito;
  QString ContaDigito;
  QString DigitoVerificadorAgenciaConta;
  QString Modalidade;
  QString Convenio;
  QString Operacao;
  TVOZaTipoCarteira TipoCarteira = tctSimples;
  TVOZaResponEmissao ResponEmissao = tbCliEmite;
  TVOZaCaracTitulo CaracTitulo = tcSimples;
  TVOZaIdentDistribuicao IdentDistribuicao = tbBancoDistribui;
  QString Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP, Telefone;
  // CNAB 240 document kind: 1 traditional, 2 book-entry; 0 unset.
  int TipoDocumento = 0;

 protected:
  QString fCNPJCPF;
  QString fConta;
  QString fAgencia;
};

// The beneficiary (issuer) of the slips.  Assigning one copies its data and
// keeps the component, so that a return read that fails can put it back.
class TVOZaCedente : public TVOZaCedenteDados {
 public:
  explicit TVOZaCedente(TVOZaBoleto* ABoleto) : fBoleto(ABoleto) {}
  TVOZaCedente(const TVOZaCedente&) = default;
  TVOZaCedente& operator=(const TVOZaCedente& o) {
    TVOZaCedenteDados::operator=(o);
    return *this;
  }

  TVOZaBoleto* VOZaBoleto() const { return fBoleto; }

  // The digits validated as a CPF (pFisica, last 11) or a CNPJ (last 14) and
  // stored formatted; no digits store the empty text.  Raises the
  // validator's message on an invalid number, keeping the old value.
  const QString& CNPJCPF() const { return fCNPJCPF; }
  void SetCNPJCPF(const QString& AValue);
  // A trimmed value that reads as a non-zero integer is stored zero-filled
  // to the bank's TamanhoConta (TamanhoAgencia); anything else unchanged.
  const QString& Conta() const { return fConta; }
  void SetConta(const QString& AValue);
  const QString& Agencia() const { return fAgencia; }
  void SetAgencia(const QString& AValue);

 private:
  TVOZaBoleto* fBoleto;
};

// The guarantor of a payer.
struct TVOZaSacadoAvalista {
  TVOZaPessoa Pessoa = pFisica;
  QString NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone, InscricaoNr;
};

// The payer of a title.
struct TVOZaSacado {
  TVOZaPessoa Pessoa = pFisica;
  QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
  TVOZaSacadoAvalista SacadoAvalista;

  const QString& Avalista() const { return SacadoAvalista.NomeAvalista; }
  void SetAvalista(const QString& v) { SacadoAvalista.NomeAvalista = v; }
};

// Where and how a title was paid (filled by the return readers).
struct TVOZaTituloLiquidacao {
  int Banco = 0;
  QString Agencia, Origem, FormaPagto;
};

// The occurrence of a title; its description and bank code are asked of the
// bank layout in force at each read.
class TVOZaOcorrencia {
 public:
  explicit TVOZaOcorrencia(TVOZaTitulo* ATitulo) : fTitulo(ATitulo) {}
  TVOZaTipoOcorrencia Tipo = toRemessaRegistrar;
  QString Descricao() const;
  QString CodigoBanco() const;

 private:
  TVOZaTitulo* fTitulo;
};

class TVOZaMail;
class QImage;

// The base of the slip printers: the output settings (layout, preview,
// printer, copies, output file, logo folder) and the checks and file
// switches every printer shares.  A printer overrides Imprimir, calling the
// base's first; GerarPDF, GerarHTML and GerarJPG switch the output to that
// file, call Imprimir and put the settings back.
class TVOZaBoletoFCClass : public TVOZaComponent {
 public:
  explicit TVOZaBoletoFCClass(QObject* AOwner = nullptr) : TVOZaComponent(AOwner) {}
  ~TVOZaBoletoFCClass() override;
  TVOZaBolLayOut LayOut = lPadrao;
  TVOZaBoletoFCFiltro Filtro = fiNenhum;
  bool MostrarPreview = true;
  bool MostrarSetup = true;
  bool MostrarProgresso = true;
  QString PrinterName;
  QString SoftwareHouse;
  // Kept in memory only: never written to a file or a log.
  QString PdfSenha;
  // Lets the program supply the bank logo (picture, bank number).
  std::function<void(QImage& PictureLogo, int NumeroBanco)> OnObterLogo;

  TVOZaBoleto* VOZaBoleto() const;
  void SetVOZaBoleto(TVOZaBoleto* ABoleto);
  // Below 1 is stored as 1.
  int NumCopias() const { return fNumCopias; }
  void SetNumCopias(int AValue) { fNumCopias = AValue < 1 ? 1 : AValue; }
  // Trimmed, trailing slashes removed; empty reads as the program's folder + "Logos".
  QString DirLogo();
  void SetDirLogo(const QString& AValue);
  // The output path: the folder of the value (else the program's folder)
  // and its name (else "boleto").
  QString NomeArquivo();
  void SetNomeArquivo(const QString& AValue);
  // The logo file of the linked component's bank: DirLogo/nnn.bmp.
  QString ArquivoLogo();
  // OnObterLogo when set; otherwise the file ArquivoLogo, when it exists.
  void CarregaLogo(QImage& PictureLogo, int NumeroBanco);

  virtual void Imprimir();
  virtual void GerarPDF();
  virtual void GerarHTML();
  virtual void GerarJPG();

 protected:
  // "Boleto - bank Ag:agency-digit Conta:account-digit", the document's title.
  QString TituloDocumento();

 private:
  void GerarArquivo(TVOZaBoletoFCFiltro AFiltro, const QString& Extensao);
  QPointer<QObject> fBoleto;
  int fNumCopias = 1;
  QString fDirLogo, fNomeArquivo, fCaminhoSaida;
};

// The slip printer the program installs (the report layouts); the
// component's owner links it.  Without one installed CriarImpressoraBoleto
// raises "Impressão de boletos não disponível nesta estação.".
using TFabricaImpressoraBoleto = std::function<std::unique_ptr<TVOZaBoletoFCClass>(QObject* AOwner)>;
// Installs the factory and answers the one it replaces.
TFabricaImpressoraBoleto DefinirImpressoraBoleto(TFabricaImpressoraBoleto AFabrica);
std::unique_ptr<TVOZaBoletoFCClass> CriarImpressoraBoleto(QObject* AOwner = nullptr);

// One slip or instalment.
class TVOZaTitulo {
 public:
  explicit TVOZaTitulo(TVOZaBoleto* ABoleto);
  TVOZaTitulo(const TVOZaTitulo&) = delete;
  TVOZaTitulo& operator=(const TVOZaTitulo&) = delete;

  TVOZaBoleto* VOZaBoleto() const { return fBoleto; }

  // Digits only, zero-filled to the bank's maximum size; more digits raise
  // "Tamanho Máximo do Nosso Número é: n".
  const QString& NossoNumero() const { return fNossoNumero; }
  void SetNossoNumero(const QString& AValue);
  // A trimmed value reading as an integer of at least 1 is written to the
  // bank's TamanhoCarteira; anything else stays.
  const QString& Carteira() const { return fCarteira; }
  void SetCarteira(const QString& AValue);
  // Must occur in the bank's CodigosMoraAceitos (an empty value never does).
  const QString& CodigoMora() const { return fCodigoMora; }
  void SetCodigoMora(const QString& AValue);
  // Must occur in the bank's CodigosGeracaoAceitos.
  const QString& CodigoGeracao() const { return fCodigoGeracao; }
  void SetCodigoGeracao(const QString& AValue);
  // Stored rounded to 2 decimals by ABNT NBR 5891.
  Currency ValorDocumento() const { return fValorDocumento; }
  void SetValorDocumento(Currency AValue);
  // With a payment-book printer linked, an instalment above the total raises.
  int Parcela() const { return fParcela; }
  void SetParcela(int AValue);
  int TotalParcelas() const { return fTotalParcelas; }
  void SetTotalParcelas(int AValue);

  // Due date, with protest and negativation kept in step (dates or days).
  const QDateTime& Vencimento() const { return fVencimento; }
  void SetVencimento(const QDateTime& AValue);
  const QDateTime& DataProtesto() const { return fProtesto.Data; }
  void SetDataProtesto(const QDateTime& AValue);
  int DiasDeProtesto() const { return fProtesto.Dias; }
  void SetDiasDeProtesto(int AValue);
  TVOZaTipoDiasIntrucao TipoDiasProtesto() const { return fProtesto.Tipo; }
  void SetTipoDiasProtesto(TVOZaTipoDiasIntrucao AValue);
  const QDateTime& DataNegativacao() const { return fNegativacao.Data; }
  void SetDataNegativacao(const QDateTime& AValue);
  int DiasDeNegativacao() const { return fNegativacao.Dias; }
  void SetDiasDeNegativacao(int AValue);
  TVOZaTipoDiasIntrucao TipoDiasNegativacao() const { return fNegativacao.Tipo; }
  void SetTipoDiasNegativacao(TVOZaTipoDiasIntrucao AValue);

  QString LocalPagamento;
  QDateTime DataDocumento;
  QString NumeroDocumento;
  QString EspecieDoc = QStringLiteral("DM");
  QString EspecieMod;
  TVOZaAceiteTitulo Aceite = atNao;
  QDateTime DataProcessamento;
  QString UsoBanco;
  TVOZaCarteiraEnvio CarteiraEnvio = tceCedente;
  TVOZaCaracTitulo CaracTitulo = tcSimples;
  Currency ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorDesconto2, ValorMoraJuros, ValorIOF,
      ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido, ValorPago, ValorDescontoAntDia;
  // Percent of ValorDocumento, or the fine amount itself when MultaValorFixo.
  double PercentualMulta = 0;
  bool MultaValorFixo = false;
  QDateTime DataOcorrencia, DataCredito, DataAbatimento, DataDesconto, DataDesconto2, DataMoraJuros, DataMulta,
      DataBaixa, DataLimitePagto;
  TVOZaTipoImpressao TipoImpressao = tipNormal;
  TVOZaTipoDesconto TipoDesconto = tdNaoConcederDesconto;
  TVOZaTipoDesconto TipoDesconto2 = tdNaoConcederDesconto;
  TVOZaCodigoDesconto CodigoDesconto = cdSemDesconto;
  TVOZaCodigoJuros CodigoMoraJuros = cjValorDia;
  TVOZaCodigoMulta CodigoMulta = cmValorFixo;
  TVOZaCodigoNegativacao CodigoNegativacao = cnNenhum;
  QString Instrucao1, Instrucao2, Instrucao3;
  QString SeuNumero;
  QStringList Mensagem, Informativo, Detalhamento;
  TVOZaSacado Sacado;
  TVOZaTituloLiquidacao Liquidacao;
  TVOZaOcorrencia OcorrenciaOriginal;
  QStringList MotivoRejeicaoComando, DescricaoMotivoRejeicaoComando;
  QString CodigoLiquidacao, CodigoLiquidacaoDescricao;
  QString Referencia, Versao, Competencia, TextoLivre, ArquivoLogoEmp;
  bool Verso = false;
  // Loads the company logo ArquivoLogoEmp, when that file exists.
  void CarregaLogoEmp(QImage& PictureLogo) const;

 private:
  struct TPrazo {
    QDateTime Data;
    int Dias = 0;
    TVOZaTipoDiasIntrucao Tipo = diCorridos;
  };
  void Sincronizar(TPrazo& APrazo) const;
  void DefinirData(TPrazo& APrazo, const QDateTime& AValue);
  void DefinirDias(TPrazo& APrazo, int AValue);
  void DefinirTipo(TPrazo& APrazo, TVOZaTipoDiasIntrucao AValue);
  TVOZaBolLayOut LayOutImpressora() const;

  TVOZaBoleto* fBoleto;
  QString fNossoNumero, fCarteira, fCodigoMora, fCodigoGeracao = QStringLiteral("2");
  Currency fValorDocumento;
  int fParcela = 0, fTotalParcelas = 0;
  QDateTime fVencimento;
  TPrazo fProtesto, fNegativacao;
};

// The titles of the component; owns them.
class TListadeBoletos : public TVOZaObjectList<TVOZaTitulo> {
 public:
  TListadeBoletos() : TVOZaObjectList<TVOZaTitulo>(true) {}
};

// A remittance occurrence with its description.
struct TVOZaOcorrenciaRemessa {
  TVOZaTipoOcorrencia Tipo;
  QString Descricao;
};
using TVOZaOcorrenciasRemessa = std::vector<TVOZaOcorrenciaRemessa>;

// Totals of one remittance, kept from its header to its trailer.  The
// header writers reset them; the detail writers add to them.
struct TVOZaTotaisRemessa {
  int QuantidadeTitulos = 0;
  int QuantidadeRegistros = 0;
  Currency ValorTitulos;
  // By the title's CaracTitulo (simples, vinculada, caucionada, descontada).
  int QuantidadePorCarteira[4] = {};
  Currency ValorPorCarteira[4];
};

// The base of every bank layout: the fields every layout has, the
// operations a layout may override with their default behaviour, and what
// FEBRABAN fixes for all banks (due-date factor, bar-code check digit,
// digitable line), the default remittance name and the return check.
class TVOZaBancoClass {
 public:
  explicit TVOZaBancoClass(TVOZaBanco* AOwner);
  virtual ~TVOZaBancoClass();
  TVOZaBancoClass(const TVOZaBancoClass&) = delete;
  TVOZaBancoClass& operator=(const TVOZaBancoClass&) = delete;

  TVOZaBanco* VOZaBanco() const { return fVOZaBanco; }
  TVOZaBoleto* VOZaBoleto() const;
  int Numero() const { return fNumero; }
  int Digito() const { return fDigito; }
  const QString& Nome() const { return fNome; }
  TVOZaCalcDigito& Modulo() { return fModulo; }
  int TamanhoMaximoNossoNum() const { return fTamanhoMaximoNossoNum; }
  void SetTamanhoMaximoNossoNum(int v) { fTamanhoMaximoNossoNum = v; }
  int TamanhoAgencia() const { return fTamanhoAgencia; }
  int TamanhoConta() const { return fTamanhoConta; }
  int TamanhoCarteira() const { return fTamanhoCarteira; }
  QStringList& OrientacoesBanco() { return fOrientacoesBanco; }
  const QString& CodigosMoraAceitos() const { return fCodigosMoraAceitos; }
  const QString& CodigosGeracaoAceitos() const { return fCodigosGeracaoAceitos; }
  int NumeroCorrespondente() const { return fNumeroCorrespondente; }
  int LayoutVersaoArquivo() const { return fLayoutVersaoArquivo; }
  void SetLayoutVersaoArquivo(int v) { fLayoutVersaoArquivo = v; }
  int LayoutVersaoLote() const { return fLayoutVersaoLote; }
  void SetLayoutVersaoLote(int v) { fLayoutVersaoLote = v; }
  int CasasDecimaisMoraJuros() const { return fCasasDecimaisMoraJuros; }
  void SetCasasDecimaisMoraJuros(int v) { fCasasDecimaisMoraJuros = v; }
  // The totals of the remittance being written.
  TVOZaTotaisRemessa& TotaisRemessa() { return fTotais; }

  QString LocalPagamento() const { return GetLocalPagamento(); }

  virtual QString GetLocalPagamento() const;                                        // 0
  virtual QString CalcularFatorVencimento(const QDateTime& DataVencimento);         // 1
  virtual QString CalcularDigitoCodigoBarras(const QString& CodigoBarras);          // 2
  virtual QString FormatarMoraJurosRemessa(int Tamanho, const TVOZaTitulo& Titulo);  // 3
  virtual QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo);             // 4
  virtual int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                           const QString& Convenio);                // 5
  virtual QString TipoDescontoToString(TVOZaTipoDesconto Tipo);                     // 6
  virtual QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo);              // 7
  virtual TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia);               // 8
  virtual QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo);                    // 9
  virtual QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo);             // 10
  virtual QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, const QString& CodMotivo);  // 11
  virtual TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia);        // 12
  virtual QString TipoOcorrenciaToCodRemessa(TVOZaTipoOcorrencia Tipo);             // 13
  virtual QString MontarCodigoBarras(const TVOZaTitulo& Titulo);                    // 14
  virtual QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo);                // 15
  virtual QString MontarLinhaDigitavel(const QString& CodigoBarras, const TVOZaTitulo& Titulo);  // 16
  virtual QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo);              // 17
  virtual QString MontarCampoCarteira(const TVOZaTitulo& Titulo);                   // 18
  virtual void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa);    // 19
  virtual QString GerarRegistroHeader240(int NumeroRemessa);                        // 20
  virtual void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa);  // 21
  virtual QString GerarRegistroTransacao240(TVOZaTitulo& Titulo);                   // 22
  virtual void GerarRegistroTrailler400(QStringList& ARemessa);                     // 23
  virtual QString GerarRegistroTrailler240(QStringList& ARemessa);                  // 24
  virtual void LerRetorno400(const QStringList& ARetorno);                          // 25
  virtual void LerRetorno240(const QStringList& ARetorno);                          // 26
  virtual QString CalcularNomeArquivoRemessa();                                     // 27
  virtual bool ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                                   const QString& ACNPJCPF = QString(), bool AValidaCodCedente = false);  // 28
  // Whether the last line of the bank's CNAB 400 return carries the number
  // of lines of the file at 395-400, as its remittance trailer does: what a
  // return cut short is known by.
  virtual bool TrailerRetorno400ContaLinhas() const { return true; }
  // Whether the batch trailer of the bank's CNAB 240 return may count at
  // 18-23 only the batch's detail records (its header and trailer left out)
  // in place of all of them: the file trailer's total (24-29) must then
  // count every line of the file.
  virtual bool LoteRetorno240PodeContarSoDetalhes() const { return false; }

 protected:
  // The "not implemented" error of a layout that lacks an operation.
  [[noreturn]] void ErroNaoImplementado(const QString& Operacao) const;

  TVOZaBanco* fVOZaBanco;
  int fNumero = 0;
  int fDigito = 0;
  QString fNome = QString::fromUtf8("Não definido");
  TVOZaCalcDigito fModulo;
  int fTamanhoMaximoNossoNum = 10;
  int fTamanhoAgencia = 4;
  int fTamanhoConta = 10;
  int fTamanhoCarteira = 0;
  QStringList fOrientacoesBanco;
  QString fCodigosMoraAceitos = QStringLiteral("12");
  QString fCodigosGeracaoAceitos = QStringLiteral("0123456789");
  int fNumeroCorrespondente = 0;
  int fLayoutVersaoArquivo = 0;
  int fLayoutVersaoLote = 0;
  int fCasasDecimaisMoraJuros = 2;
  TVOZaTotaisRemessa fTotais;
};

// The bank selector: holds the one layout object of the chosen bank kind and
// forwards every question about the bank to it.
class TVOZaBanco {
 public:
  // Raises "Aowner deve ser do tipo TVOZaBoleto" without a component.
  explicit TVOZaBanco(TVOZaBoleto* AOwner);
  ~TVOZaBanco();
  TVOZaBanco(const TVOZaBanco&) = delete;
  TVOZaBanco& operator=(const TVOZaBanco&) = delete;

  TVOZaBoleto* VOZaBoleto() const { return fBoleto; }
  TVOZaBancoClass& BancoClass() const { return *fBancoClass; }

  TVOZaTipoCobranca TipoCobranca() const { return fTipoCobranca; }
  // A different member replaces the layout object (values written through
  // the selector are lost with the old one); the default local of payment
  // of the old bank is dropped, one the user set stays.
  void SetTipoCobranca(TVOZaTipoCobranca AValue);

  int Numero() const { return fBancoClass->Numero(); }
  int Digito() const { return fBancoClass->Digito(); }
  QString Nome() const { return fBancoClass->Nome(); }
  int NumeroCorrespondente() const { return fBancoClass->NumeroCorrespondente(); }
  int TamanhoMaximoNossoNum() const { return fBancoClass->TamanhoMaximoNossoNum(); }
  void SetTamanhoMaximoNossoNum(int v) { fBancoClass->SetTamanhoMaximoNossoNum(v); }
  int LayoutVersaoArquivo() const { return fBancoClass->LayoutVersaoArquivo(); }
  void SetLayoutVersaoArquivo(int v) { fBancoClass->SetLayoutVersaoArquivo(v); }
  int LayoutVersaoLote() const { return fBancoClass->LayoutVersaoLote(); }
  void SetLayoutVersaoLote(int v) { fBancoClass->SetLayoutVersaoLote(v); }
  int CasasDecimaisMoraJuros() const { return fBancoClass->CasasDecimaisMoraJuros(); }
  void SetCasasDecimaisMoraJuros(int v) { fBancoClass->SetCasasDecimaisMoraJuros(v); }
  const QStringList& OrientacoesBanco() const { return fBancoClass->OrientacoesBanco(); }
  void SetOrientacoesBanco(const QStringList& v) { fBancoClass->OrientacoesBanco() = v; }
  int TamanhoAgencia() const { return fBancoClass->TamanhoAgencia(); }
  int TamanhoConta() const { return fBancoClass->TamanhoConta(); }
  int TamanhoCarteira() const { return fBancoClass->TamanhoCarteira(); }
  QString CodigosMoraAceitos() const { return fBancoClass->CodigosMoraAceitos(); }
  QString CodigosGeracaoAceitos() const { return fBancoClass->CodigosGeracaoAceitos(); }

  // The stored text, or the layout's default when none is stored.
  QString LocalPagamento();
  void SetLocalPagamento(const QString& AValue);

  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) { return fBancoClass->TipoOcorrenciaToDescricao(Tipo); }
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int Cod) { return fBancoClass->CodOcorrenciaToTipo(Cod); }
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) { return fBancoClass->TipoOCorrenciaToCod(Tipo); }
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int Cod) {
    return fBancoClass->CodMotivoRejeicaoToDescricao(Tipo, Cod);
  }
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int Cod) { return fBancoClass->CodOcorrenciaToTipoRemessa(Cod); }
  QString TipoOcorrenciaToCodRemessa(TVOZaTipoOcorrencia Tipo) { return fBancoClass->TipoOcorrenciaToCodRemessa(Tipo); }
  QString CalcularDigitoVerificador(const TVOZaTitulo& T) { return fBancoClass->CalcularDigitoVerificador(T); }
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero, const QString& Convenio) {
    return fBancoClass->CalcularTamMaximoNossoNumero(Carteira, NossoNumero, Convenio);
  }
  QString MontarCampoCarteira(const TVOZaTitulo& T) { return fBancoClass->MontarCampoCarteira(T); }
  QString MontarCampoNossoNumero(const TVOZaTitulo& T) { return fBancoClass->MontarCampoNossoNumero(T); }
  QString MontarCodigoBarras(const TVOZaTitulo& T) { return fBancoClass->MontarCodigoBarras(T); }
  QString MontarLinhaDigitavel(const QString& CodigoBarras, const TVOZaTitulo& T) {
    return fBancoClass->MontarLinhaDigitavel(CodigoBarras, T);
  }
  QString MontarCampoCodigoCedente(const TVOZaTitulo& T) { return fBancoClass->MontarCampoCodigoCedente(T); }
  void GerarRegistroHeader400(int N, QStringList& L) { fBancoClass->GerarRegistroHeader400(N, L); }
  QString GerarRegistroHeader240(int N) { return fBancoClass->GerarRegistroHeader240(N); }
  void GerarRegistroTransacao400(TVOZaTitulo& T, QStringList& L) { fBancoClass->GerarRegistroTransacao400(T, L); }
  QString GerarRegistroTransacao240(TVOZaTitulo& T) { return fBancoClass->GerarRegistroTransacao240(T); }
  void GerarRegistroTrailler400(QStringList& L) { fBancoClass->GerarRegistroTrailler400(L); }
  QString GerarRegistroTrailler240(QStringList& L) { return fBancoClass->GerarRegistroTrailler240(L); }
  void LerRetorno400(const QStringList& L) { fBancoClass->LerRetorno400(L); }
  void LerRetorno240(const QStringList& L) { fBancoClass->LerRetorno240(L); }
  QString CalcularNomeArquivoRemessa() { return fBancoClass->CalcularNomeArquivoRemessa(); }
  bool ValidarDadosRetorno(const QString& AAgencia, const QString& AConta, const QString& ACNPJCPF = QString(),
                           bool AValidaCodCedente = false) {
    return fBancoClass->ValidarDadosRetorno(AAgencia, AConta, ACNPJCPF, AValidaCodCedente);
  }

 private:
  TVOZaBoleto* fBoleto;
  TVOZaTipoCobranca fTipoCobranca = TVOZaTipoCobranca::cobNenhum;
  std::unique_ptr<TVOZaBancoClass> fBancoClass;
  QString fLocalPagamento;
};

// The bank-slip component.
class TVOZaBoleto : public TVOZaComponent {
 public:
  explicit TVOZaBoleto(QObject* AOwner = nullptr);
  ~TVOZaBoleto() override;

  TVOZaBanco& Banco() { return *fBanco; }
  TVOZaCedente& Cedente() { return *fCedente; }
  TListadeBoletos& ListadeBoletos() { return *fListadeBoletos; }

  // Creates a title of this component at the end of the list.
  TVOZaTitulo* CriarTituloNaLista();

  // The slip printer; setting it links both ways, and a printer destroyed
  // clears the link.
  TVOZaBoletoFCClass* VOZaBoletoFC() const { return fBoletoFC; }
  void SetVOZaBoletoFC(TVOZaBoletoFCClass* AValue);

  // The member of a bank code found in a file; raises for a code without layout.
  TVOZaTipoCobranca GetTipoCobranca(int NumeroBanco) const;

  // Writes the remittance of all titles and answers its path.  The file is
  // written whole: a failure leaves no file and an older one intact.
  QString GerarRemessa(int NumeroRemessa);
  // Reads a return (from the stream, else the file NomeArqRetorno) into new
  // titles.  A failed read leaves the list empty and the beneficiary, the
  // bank, the layout and the file data as they were.
  void LerRetorno(QIODevice* AStream = nullptr);
  // Raises when mandatory beneficiary data are missing.
  void ChecarDadosObrigatorios();
  TVOZaOcorrenciasRemessa GetOcorrenciasRemessa() const;

  // Printing through the linked printer (see TVOZaBoletoFCClass).
  void Imprimir();
  void GerarPDF();
  void GerarHTML();
  void GerarJPG();
  // Sends the slips as PDF (or HTML) through MAIL to the addresses of
  // sPara (split at ";" when it has one, else at ",").
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                   bool EnviaPDF = true, const QStringList* sCC = nullptr, const QStringList* Anexos = nullptr);
  // Appends the standard fine, interest, discount and protest lines of the title.
  void AdicionarMensagensPadroes(const TVOZaTitulo& Titulo, QStringList& AStringList) const;
  // Loads the beneficiary, bank, account and titles from an INI file or text.
  bool LerArqIni(const QString& AIniBoletos);
  // Writes the summary of the titles (after a return) to Dir/Nome (Retorno.ini).
  void GravarArqIni(const QString& DirIniRetorno, const QString& NomeArquivo);

  // The e-mail component slips are sent through; a destroyed one reads as none.
  TVOZaMail* MAIL() const;
  void SetMAIL(TVOZaMail* AMail);

  // The clock of file names, headers and processing dates.
  QDateTime Agora() const { return Relogio ? Relogio() : QDateTime::currentDateTime(); }
  std::function<QDateTime()> Relogio;

  TVOZaLayoutRemessa LayoutRemessa = c400;
  QString DirArqRemessa, NomeArqRemessa;
  QString DirArqRetorno, NomeArqRetorno;
  int NumeroArquivo = 0;
  QDateTime DataArquivo;
  QDateTime DataCreditoLanc;
  bool LeCedenteRetorno = false;
  // Refuse a return that was cut short (VOZaCNAB::VerificarArquivoCompleto)
  // before reading any title: what settles accounts from a file sets it.
  bool ExigirArquivoCompleto = false;
  bool Homologacao = false;
  bool ImprimirMensagemPadrao = true;
  bool RemoveAcentosArqRemessa = false;

 private:
  QStringList CarregarLinhasRetorno(QIODevice* AStream, QString& NomeArquivo);
  void LerRetornoLinhas(const QStringList& Linhas, const QString& NomeArquivo);

  std::unique_ptr<TVOZaBanco> fBanco;
  std::unique_ptr<TVOZaCedente> fCedente;
  std::unique_ptr<TListadeBoletos> fListadeBoletos;
  QPointer<TVOZaBoletoFCClass> fBoletoFC;
  QPointer<QObject> fMail;
};

// The text of the "not implemented" error of a layout.
QString MensagemNaoImplementado(const QString& Operacao, const QString& NomeBanco);
