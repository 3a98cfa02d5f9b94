#pragma once
// VOZaSATClass: what the SAT component and its drivers share.  The driver
// base TVOZaSATClass (one virtual operation per function of the SAT device
// library), the two drivers that bind the vendor's library at run time, the
// settings TVOZaSATConfig and TVOZaSATConfigArquivos (with the folder rule
// CalcPath), the parsed answer TVOZaSATResposta, the device status
// TVOZaSATStatus and the exception EVOZaSATErro.
//
// Texts sent to the device are 8-bit (QByteArray); answers come back as
// text decoded from the system code page.

#include "dfe/VOZaDFeSSL.h"
#include "dfe/pcnConversao.h"
#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <cstdint>

TARV_DECLARE_EXCEPTION(EVOZaSATErro, Exception)

class TVOZaSAT;

enum TVOZaSATModelo : int { satNenhum, satDinamico_cdecl, satDinamico_stdcall, mfe_Integrador_XML };

enum TVOZaSATStatusLan : int { lanCONECTADO, lanNAO_CONECTADO };
enum TVOZaSATNivelBateria : int { batALTO, batMEDIO, batBAIXO };
enum TVOZaSATEstadoOperacao : int {
  opDESBLOQUEADO,
  opBLOQUEIO_SEFAZ,
  opBLOQUEIO_CONTRIBUINTE,
  opBLOQUEIO_AUTONOMO,
  opBLOQUEIO_DESATIVACAO
};

QString StatusLanToStr(TVOZaSATStatusLan t);
TVOZaSATStatusLan StrToStatusLan(const QString& s);  // "CONECTADO" (any case) or not
QString NivelBateriaToStr(TVOZaSATNivelBateria t);
TVOZaSATNivelBateria StrToNivelBateria(bool& ok, const QString& s);
QString EstadoOperacaoToStr(TVOZaSATEstadoOperacao t);
TVOZaSATEstadoOperacao StrToEstadoOperacao(bool& ok, const QString& s);

// The driver base: every operation of the library raises "not implemented".
class TVOZaSATClass {
 public:
  explicit TVOZaSATClass(TVOZaSAT& AOwner);
  virtual ~TVOZaSATClass();
  TVOZaSATClass(const TVOZaSATClass&) = delete;
  TVOZaSATClass& operator=(const TVOZaSATClass&) = delete;

  virtual QString LerModeloStr() const { return fpModeloStr; }
  QString ModeloStr() const { return LerModeloStr(); }

  virtual void LoadDLLFunctions();
  virtual void DescarregarFuncoesDLL();
  virtual void Inicializar() { LoadDLLFunctions(); }
  virtual void DesInicializar() { DescarregarFuncoesDLL(); }

  virtual QString AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs);
  virtual QString AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF);
  virtual QString AtualizarSoftwareSAT();
  virtual QString BloquearSAT();
  virtual QString CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento);
  virtual QString ComunicarCertificadoICPBRASIL(const QByteArray& certificado);
  virtual QString ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao);
  virtual QString ConsultarNumeroSessao(int cNumeroDeSessao);
  virtual QString ConsultarSAT();
  virtual QString ConsultarStatusOperacional();
  virtual QString DesbloquearSAT();
  virtual QString EnviarDadosVenda(const QByteArray& dadosVenda);
  virtual QString ExtrairLogs();
  virtual QString TesteFimAFim(const QByteArray& dadosVenda);
  virtual QString TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                         const QByteArray& novoCodigo);

 protected:
  [[noreturn]] void ErroNaoImplementado(const QString& NomeProcedure) const;
  QString NomeDLL() const;
  int numeroSessao() const;
  QByteArray codigoDeAtivacao() const;

  TVOZaSAT& fpOwner;
  QString fpModeloStr = QStringLiteral("Não Definido");
};

// The two library drivers.  On x86-64 there is a single calling convention,
// so both bind the same pointer types; they differ in ModeloStr only.
class TVOZaSATDinamico : public TVOZaSATClass {
 public:
  static constexpr int kTotalFuncoes = 15;
  // The exports, in binding order (alphabetical).
  static const std::array<const char*, kTotalFuncoes>& NomesFuncoes();

  TVOZaSATDinamico(TVOZaSAT& AOwner, const QString& AModeloStr);
  ~TVOZaSATDinamico() override;

  void LoadDLLFunctions() override;
  void DescarregarFuncoesDLL() override;
  // Binds one export into its pointer (already bound: nothing).
  void CarregarFuncao(int Indice);
  // How many of the fifteen pointers are bound.
  int FuncoesCarregadas() const;

  QString AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) override;
  QString AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) override;
  QString AtualizarSoftwareSAT() override;
  QString BloquearSAT() override;
  QString CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) override;
  QString ComunicarCertificadoICPBRASIL(const QByteArray& certificado) override;
  QString ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) override;
  QString ConsultarNumeroSessao(int cNumeroDeSessao) override;
  QString ConsultarSAT() override;
  QString ConsultarStatusOperacional() override;
  QString DesbloquearSAT() override;
  QString EnviarDadosVenda(const QByteArray& dadosVenda) override;
  QString ExtrairLogs() override;
  QString TesteFimAFim(const QByteArray& dadosVenda) override;
  QString TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                 const QByteArray& novoCodigo) override;

 private:
  template <class F>
  F* Funcao(int Indice);
  std::array<void*, kTotalFuncoes> fFuncoes{};
  void* fHandle = nullptr;
};

class TVOZaSATDinamico_cdecl : public TVOZaSATDinamico {
 public:
  explicit TVOZaSATDinamico_cdecl(TVOZaSAT& AOwner)
      : TVOZaSATDinamico(AOwner, QStringLiteral("Emulador_SAT_Dinamico_cdecl")) {}
};

class TVOZaSATDinamico_stdcall : public TVOZaSATDinamico {
 public:
  explicit TVOZaSATDinamico_stdcall(TVOZaSAT& AOwner)
      : TVOZaSATDinamico(AOwner, QStringLiteral("Emulador_SAT_Dinamico")) {}
};

class TVOZaSATConfig {
 public:
  explicit TVOZaSATConfig(TVOZaSAT& AOwner);
  void Clear();

  // The layout a configuration starts with.
  static constexpr double kVersaoDadosEntInicial = 0.07;
  double infCFe_versaoDadosEnt = kVersaoDadosEntInicial;
  QString ide_CNPJ;
  int ide_numeroCaixa = 0;
  TpcnTipoAmbiente ide_tpAmb = taHomologacao;
  QString emit_CNPJ, emit_IE, emit_IM;
  TpcnRegTrib emit_cRegTrib = RTSimplesNacional;
  TpcnRegTribISSQN emit_cRegTribISSQN = RTISSMicroempresaMunicipal;
  TpcnindRatISSQN emit_indRatISSQN = irSim;
  quint16 PaginaDeCodigo = 0;
  QString ArqSchema;

  bool EhUTF8() const { return PaginaDeCodigo == 65001; }
  void SetEhUTF8(bool AValue);
  TSSLXmlSignLib XmlSignLib() const { return fXmlSignLib; }
  void SetXmlSignLib(TSSLXmlSignLib AValue);

 private:
  TVOZaSAT& fOwner;
  TSSLXmlSignLib fXmlSignLib = xsNone;
};

class TVOZaSATConfigArquivos {
 public:
  explicit TVOZaSATConfigArquivos(TVOZaSAT& AOwner) : fOwner(AOwner) {}

  bool SalvarCFe = false;
  bool SalvarCFeCanc = false;
  bool SalvarEnvio = false;
  bool SepararPorCNPJ = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  QString PrefixoArqCFe = QStringLiteral("AD");
  QString PrefixoArqCFeCanc = QStringLiteral("ADC");

  bool SepararPorMes() const { return fSepararPorMes; }
  void SetSepararPorMes(bool AValue);
  bool SepararPorDia() const { return fSepararPorDia; }
  void SetSepararPorDia(bool AValue);

  // Empty: the program's folder plus "Vendas", "Cancelamentos", "Enviado".
  QString PastaCFeVenda();
  QString PastaCFeCancelamento();
  QString PastaEnvio();
  void SetPastaCFeVenda(const QString& AValue);
  void SetPastaCFeCancelamento(const QString& AValue);
  void SetPastaEnvio(const QString& AValue);

  // The folder (with a trailing "/") of a document of CNPJ issued on Data;
  // a null or zero Data stands for now.  Creates nothing.
  QString CalcPath(const QString& APath, const QString& CNPJ, const QDateTime& Data);

 private:
  TVOZaSAT& fOwner;
  bool fSepararPorMes = false;
  bool fSepararPorDia = false;
  QString fPastaCFeVenda, fPastaCFeCancelamento, fPastaEnvio;
};

class TVOZaSATResposta {
 public:
  int numeroSessao() const { return fnumeroSessao; }
  int codigoDeRetorno() const { return fcodigoDeRetorno; }
  int codigoDeErro() const { return fcodigoDeErro; }
  const QString& mensagemRetorno() const { return fmensagemRetorno; }
  int codigoSEFAZ() const { return fcodigoSEFAZ; }
  const QString& mensagemSEFAZ() const { return fmensagemSEFAZ; }
  const QStringList& RetornoLst() const { return fRetornoLst; }
  const QString& RetornoStr() const { return fRetornoStr; }
  // Parses the answer (fields split at every "|", empty ones kept).
  void SetRetornoStr(const QString& AValue);
  void Clear();

 private:
  int fnumeroSessao = 0;
  int fcodigoDeRetorno = 0;
  int fcodigoDeErro = 0;
  QString fmensagemRetorno;
  int fcodigoSEFAZ = 0;
  QString fmensagemSEFAZ;
  QStringList fRetornoLst;
  QString fRetornoStr;
};

struct TVOZaSATStatus {
  QString NSERIE, LAN_MAC;
  TVOZaSATStatusLan STATUS_LAN = lanCONECTADO;
  TVOZaSATNivelBateria NIVEL_BATERIA = batALTO;
  QString MT_TOTAL, MT_USADA;
  QDateTime DH_ATUAL;
  QString VER_SB, VER_LAYOUT, ULTIMO_CFe, LISTA_INICIAL, LISTA_FINAL;
  QDateTime DH_CFe, DH_ULTIMA, CERT_EMISSAO, CERT_VENCIMENTO;
  TVOZaSATEstadoOperacao ESTADO_OPERACAO = opDESBLOQUEADO;
  void Clear() { *this = TVOZaSATStatus(); }
};
