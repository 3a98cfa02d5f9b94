#pragma once
// The records that cross the SAT interface ISat: the SAT enumerations with
// their display texts, the operational status TSatStatus, the answer of the
// last operation TResposta, the settings TConfigSat (with the emitter
// TEmitente), the network TConfigRede (with TLan and TProxy), the printing
// settings TConfigImpressao and the data of the last VFP-e answer TRespVPFE.
// Plain values: an operation that hands one out gives the caller its own
// copy.

#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

enum class TSatModelo { smNenhum, smDinamico_cdecl, smDinamico_stdcall, mfe_Integrador_XML };
enum class TSatEstadoOperacao {
  sepDESBLOQUEADO,
  sepBLOQUEIO_SEFAZ,
  sepBLOQUEIO_CONTRIBUINTE,
  sepBLOQUEIO_AUTONOMO,
  sepBLOQUEIO_DESATIVACAO
};
enum class TSatStatusLan { sslCONECTADO, sslNAO_CONECTADO };
enum class TSatNivelBateria { snbALTO, snbMEDIO, snbBAIXO };
enum class TSatTipoCodigo { stcAtivacao, stcAtivacaoEmergencia };
enum class TSatTipoInterface { stiETHE, stiWIFI };
enum class TSatTipoLan { stlDHCP, stlPPPoE, stlIPFIX };
enum class TCriptWiFi { cwfNONE, cwfWEP, cwfWPA_PERSONAL, cwfWPA_ENTERPRISE };
enum class TTipoAmbiente { taProducao, taHomologacao };
enum class TRegimeTributario { rtSimplesNacional, rtNormal };
enum class TRegimeTributarioISSQN {
  rtiMicroempresaMunicipal,
  rtiEstimativa,
  rtiSociedadeProfissionais,
  rtiCooperativa,
  rtiMEI,
  rtiNenhum
};

// The display texts, in the order of the members (the settings window
// fills its lists from the first four).
extern const std::array<const char*, 4> kSatModeloStr;
extern const std::array<const char*, 2> kTipoAmbienteStr;
extern const std::array<const char*, 6> kRegimeTributarioISSQNStr;
extern const std::array<const char*, 4> kCriptWiFiStr;
extern const std::array<const char*, 5> kSatEstadoOperacaoStr;
extern const std::array<const char*, 2> kSatStatusLanStr;
extern const std::array<const char*, 3> kSatNivelBateriaStr;

// The device's operational status.
class TSatStatus {
 public:
  TSatStatus() = default;
  TSatStatus(QString NumeroSerie, QString LanMac, TSatStatusLan LanStatus, TSatNivelBateria NivelBateria,
             QString MtTotal, QString MtUsada, QDateTime DhAtual, QString VersaoSB, QString VersaoLayout,
             QString UltimoCFe, QString ListaInicial, QString ListaFinal, QDateTime DhCFe, QDateTime DhUltima,
             QDateTime CertEmissao, QDateTime CertVencimento, TSatEstadoOperacao EstadoOperacao);

  const QString& NumeroSerie() const { return fNumeroSerie; }
  const QString& LanMac() const { return fLanMac; }
  TSatStatusLan LanStatus() const { return fLanStatus; }
  TSatNivelBateria NivelBateria() const { return fNivelBateria; }
  const QString& MtTotal() const { return fMtTotal; }
  const QString& MtUsada() const { return fMtUsada; }
  const QDateTime& DhAtual() const { return fDhAtual; }
  const QString& VersaoSB() const { return fVersaoSB; }
  const QString& VersaoLayout() const { return fVersaoLayout; }
  const QString& UltimoCFe() const { return fUltimoCFe; }
  const QString& ListaInicial() const { return fListaInicial; }
  const QString& ListaFinal() const { return fListaFinal; }
  const QDateTime& DhCFe() const { return fDhCFe; }
  const QDateTime& DhUltima() const { return fDhUltima; }
  const QDateTime& CertEmissao() const { return fCertEmissao; }
  const QDateTime& CertVencimento() const { return fCertVencimento; }
  TSatEstadoOperacao EstadoOperacao() const { return fEstadoOperacao; }

  // Dates null, texts empty, enumerations at their first member.
  void Clear() { *this = TSatStatus(); }

  QString EstadoOperacaoToStr() const { return EstadoOperacaoToStr(fEstadoOperacao); }
  QString StatusLanToStr() const { return StatusLanToStr(fLanStatus); }
  QString NivelBateriaToStr() const { return NivelBateriaToStr(fNivelBateria); }
  static QString EstadoOperacaoToStr(TSatEstadoOperacao v);
  static QString StatusLanToStr(TSatStatusLan v);
  static QString NivelBateriaToStr(TSatNivelBateria v);
  // The member whose display text equals the text (any case); the first
  // member when none does.
  static TSatEstadoOperacao StrToEstadoOperacao(const QString& s);
  static TSatStatusLan StrToStatusLan(const QString& s);
  static TSatNivelBateria StrToNivelBateria(const QString& s);

 private:
  QString fNumeroSerie, fLanMac;
  TSatStatusLan fLanStatus = TSatStatusLan::sslCONECTADO;
  TSatNivelBateria fNivelBateria = TSatNivelBateria::snbALTO;
  QString fMtTotal, fMtUsada;
  QDateTime fDhAtual;
  QString fVersaoSB, fVersaoLayout, fUltimoCFe, fListaInicial, fListaFinal;
  QDateTime fDhCFe, fDhUltima, fCertEmissao, fCertVencimento;
  TSatEstadoOperacao fEstadoOperacao = TSatEstadoOperacao::sepDESBLOQUEADO;
};

// The answer of the last operation.
class TResposta {
 public:
  TResposta() = default;
  TResposta(int NumeroSessao, QString ChaveCFe, int CodigoDeRetorno, int CodigoDeErro, QString MensagemRetorno,
            int CodigoSEFAZ, QString MensagemSEFAZ, QStringList RetornoLst, QString RetornoStr, QString Dados)
      : NumeroSessao(NumeroSessao),
        ChaveCFe(std::move(ChaveCFe)),
        CodigoDeRetorno(CodigoDeRetorno),
        CodigoDeErro(CodigoDeErro),
        MensagemRetorno(std::move(MensagemRetorno)),
        CodigoSEFAZ(CodigoSEFAZ),
        MensagemSEFAZ(std::move(MensagemSEFAZ)),
        RetornoLst(std::move(RetornoLst)),
        RetornoStr(std::move(RetornoStr)),
        Dados(std::move(Dados)) {}

  // Return code 0 and an empty message (the rest stays).
  void Clear() {
    CodigoDeRetorno = 0;
    MensagemRetorno.clear();
  }

  int NumeroSessao = 0;
  QString ChaveCFe;
  int CodigoDeRetorno = 0;
  int CodigoDeErro = 0;
  QString MensagemRetorno;
  int CodigoSEFAZ = 0;
  QString MensagemSEFAZ;
  QStringList RetornoLst;
  QString RetornoStr;
  QString Dados;  // data that came with the answer (a CF-e XML, a log)
};

class TEmitente {
 public:
  QString CNPJ, IE, IM;
  TRegimeTributario RegTrib = TRegimeTributario::rtSimplesNacional;
  TRegimeTributarioISSQN RegTribIssqn = TRegimeTributarioISSQN::rtiNenhum;
  bool RateioIssqn = false;
};

// The settings an implementation is configured with or reports.
class TConfigSat {
 public:
  TSatModelo Modelo = TSatModelo::smNenhum;
  QString ArqLog;
  QString NomeDLL;
  QString CodigoAtivacao;
  int NumeroCaixa = 0;
  TTipoAmbiente TpAmb = TTipoAmbiente::taHomologacao;
  QString CnpjSH;
  TEmitente Emitente;
  int PaginaDeCodigo = 0;
  bool EhUTF8 = false;
  QString versaoDadosEnt;
  bool SalvarCFe = false;
  bool SalvarCFeCanc = false;
  bool SalvarEnvio = false;
  bool SepararPorMes = false;
  QString Assinatura;
  QString DirArquivoEnvio, DirArquivoAut, DirArquivoCanc;
  QString DirInput, DirOutput;
  QString ChaveAcessoValidador;
};

class TLan {
 public:
  TSatTipoLan Tipo = TSatTipoLan::stlDHCP;
  QString IP, Mask, GW, DNS1, DNS2;
};

class TProxy {
 public:
  int Proxy = 0;  // 0 no proxy, 1 proxy with settings, 2 transparent proxy
  QString Ip;
  int Porta = 0;
  QString Usuario, Senha;
};

class TConfigRede {
 public:
  TSatTipoInterface tipoInter = TSatTipoInterface::stiETHE;
  QString SSID;
  TCriptWiFi Criptografia = TCriptWiFi::cwfNONE;
  QString codigo;  // the Wi-Fi key
  TLan Lan;
  QString usuario, senha;  // PPPoE login
  TProxy Proxy;
};

class TConfigImpressao {
 public:
  bool ImprimeQRCode = false;
  bool ImprimeEmUmaLinha = false;
};

// The data of the last VFP-e (payment validator) answer.
class TRespVPFE {
 public:
  // Texts empty, NumParcelas and ValorPagamento zero.
  void Clear() { *this = TRespVPFE(); }

  QString IdPagamento;
  QString BinCartao;
  QString DonoCartao;
  QString DataExpiracao;
  QString InstituicaoFinanceira;
  int NumParcelas = 0;
  QString UltimosQuatroDigitos;
  QString CodigoPagamento;
  Currency ValorPagamento;
  QString TipoPagamento;  // card-brand code
  QString CodigoAutorizacao;
  QString MensagemRetorno;
};
