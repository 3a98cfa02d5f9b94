#pragma once
// uSat: TSat, the base of the two ISat implementations (the SAT device
// through the vendor's library, TSatVOZa, and the MF-e through the fiscal
// integrator, TSatIntegrador).  It owns what both share: the SAT component
// with its receipt, the integrator client, the session counter of the
// station, the CF-e archive on disk, the conversion of the sale's tax codes
// into the CF-e model's, and the VFP-e payment operations.  One instance
// lives in the program (the single-instance slot), made by the
// implementation's GetInstance.

#include "core/uDtoSAT.h"
#include "core/uSatEnumerators.h"
#include "core/uSatErros.h"
#include "core/uSatRegistros.h"
#include "dfe/pcnConversao.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TVOZaSAT;
class TVOZaSATExtratoESCPOS;
class TVOZaSATExtratoFortes;
class TVOZaIntegrador;

// The hourglass cursor while it lives (the default cursor again when it
// ends, also on failure).  Nothing without a GUI application.
class TCursorAmpulheta {
 public:
  TCursorAmpulheta();
  ~TCursorAmpulheta();
  TCursorAmpulheta(const TCursorAmpulheta&) = delete;
  TCursorAmpulheta& operator=(const TCursorAmpulheta&) = delete;

 private:
  bool fAtivo = false;
};

class TSat : public ISat {
 public:
  ~TSat() override;
  TSat(const TSat&) = delete;
  TSat& operator=(const TSat&) = delete;

  // True while no implementation made the program's instance.
  static bool InstanceIsNull();
  // Empties the program's instance, whichever implementation made it;
  // errors are swallowed.
  static void DeleteInstance();

  // The first step of every implementation's Iniciar: while the device was
  // not yet found in operation, the integrator's folders are emptied of
  // request and answer files.  Answers false; the implementations answer.
  bool Iniciar() override;

  // Alike in both implementations: the settings read back from the
  // component, the network document and the printing settings.
  TConfigImpressao GetConfigImpressao() override;
  TConfigRede GetConfigRede() override;
  TConfigSat GetConfigSat() override;
  bool Parar() override;
  void GerarXMLInterfaceRede(const QString& NomeArquivo) override;
  void LerXMLInterfaceRede(const QString& NomeArquivo) override;
  void SetConfigImpressao(const TConfigImpressao* Configuracoes) override;
  void SetConfigRede(const TConfigRede* Configuracoes) override;

  // The VFP-e operations (through the integrator client, never through the
  // SAT component).
  bool EnviarPagamento(const QString& AChaveRequisicao, const QString& ASerialPOS,
                       const QString& ACodigoEstabelecimento, Currency AIcmsBase, Currency AValorTotalVenda,
                       QString& AMsgRetorno) override;
  bool VerificarStatusValidador(const QString& AIdPagamento, QString& AMsgRetorno) override;
  bool EnviarStatusValidador(const QString& AIdPagamento, const QString& ACodigoAutorizacao, const QString& ABin,
                             const QString& ADonoCartao, const QString& ADataExpiracao,
                             const QString& AInstituicaoFinanceira, const QString& AParcelas,
                             const QString& ACodigoPagamento, Currency AValorPagamento, const QString& ATipo,
                             const QString& AUltimosQuatroDigitos, QString& AMsgRetorno) override;
  bool RespostaFiscal(const QString& AIdPagamento, const QString& AChaveAcesso, const QString& ANsu,
                      const QString& ANumerodeAprovacao, const QString& ABandeira, const QString& AAdquirente,
                      const QString& AImpressaoFiscal, const QString& ANumeroDocumento,
                      QString& AMsgRetorno) override;
  TRespVPFE& GetRespVPFE() override;

  TReturnList<QString> GetXMLsPeriodo(const QDate& aInicio, const QDate& aFim) override;

  // The code converters used when the CF-e model is filled.
  static TpcnCodigoMP ConverterCodigoMP(int Codigo);
  static TpcnCSOSNIcms ConverterCSOSN(TCstCsosn Cst);
  static TpcnCSTIcms ConverterCSTIcms(TCstCsosn Cst);
  static TpcnindRatISSQN ConverterIndRatISSQN(bool RateioIssqn);
  static TpcnRegTribISSQN ConverterRegTribISSQN(TRegimeTributarioISSQN Regime);
  // The card-brand code of the fiscal documents for the validator's card
  // type: a whole number 1 to 9 stays, another number gives "99"; a text is
  // searched for the first listed brand it names ("99" for none).
  static QString CodigoBandeira(const QString& Tipo);

  // Where the components are (the tests and the VFP-e operations reach
  // them; the program only through ISat).
  TVOZaSAT& Componente() const { return *VOZaSAT1; }
  TVOZaIntegrador& Integrador() const { return *VOZaIntegrador1; }
  TVOZaSATExtratoESCPOS* ExtratoESCPOS() const { return VOZaSATExtratoESCPOS1.get(); }
  TVOZaSATExtratoFortes* ExtratoFortes() const { return VOZaSATExtratoFortes1.get(); }

 protected:
  // Creates the SAT component, the receipt of the station's printer model,
  // the integrator client and the VFP-e data, and hooks the component's
  // events (activation code, signature, session number).
  TSat();

  // The program's instance: empty until an implementation's GetInstance
  // fills it; shared by both implementations.
  static std::shared_ptr<ISat>& Instancia();
  // The program's instance, made by Criar on first use; errors come as
  // "TSatVOZa.GetInstance: " + the error.
  static std::shared_ptr<ISat> InstanciaOuNova(const std::function<TSat*()>& Criar);

  // The component's questions.
  void GetCodigoDeAtivacao(QByteArray& Chave) const;
  void GetSignAC(QByteArray& Chave) const;
  void GetNumeroSessao(int& NumeroSessao) const;
  // The station's next session number (1 after 999999), stored before it is
  // returned.
  static int ProximoNumeroSessao();

  // The archive: 0 sale request, 1 cancellation request, 2 cancelled CF-e,
  // 3 authorised CF-e (named by Nome, the CF-e's ID), under the month folder
  // ("yyyymm"): the month of Emissao for kinds 2 and 3 (the document's own
  // emission date, where the sale looks for it), else the current month.
  // The bytes are kept in the encoding the document declares, with CR LF
  // line ends.  Answers the file written.  File-system errors raise, as
  // does a name for kinds 2 and 3 that is not the 44 digits of a CF-e key.
  QString SalvarXML(const QByteArray& Xml, const QString& Nome, int Tipo, const QDate& Emissao = QDate()) const;
  // Deletes the request and answer files (*.xml, *.tmp) of the integrator's
  // folders; a folder that is not absolute is left alone.
  void LimparPastasIntegrador() const;

  // SetConfigSat of both implementations: the component's settings (its
  // model and layout version chosen by the implementation), the archive
  // folders (created when missing), the integrator's folders and the
  // credentials kept here.
  void AplicarConfigSat(const TConfigSat& Config, int ModeloComponente, double VersaoDadosEnt);

  // The Brazilian-format decimal of a layout version ("0.07" or "0,07");
  // an empty text is the component's starting layout; a text that is not a
  // number raises the conversion error, in Portuguese, naming the field.
  static double VersaoDadosEnt(const QString& Texto);

  QString sCodAtiv;
  QString sAssinatura;
  QString fDirOutput;
  QString fDirInput;
  QString fDirArquivoAut;
  QString fDirArquivoEnvio;
  QString fDirArquivoCanc;
  QString fChaveAcessoValidador;
  bool bIntegradorAtivo = false;

  std::unique_ptr<TVOZaSAT> VOZaSAT1;
  std::unique_ptr<TVOZaSATExtratoESCPOS> VOZaSATExtratoESCPOS1;
  std::unique_ptr<TVOZaSATExtratoFortes> VOZaSATExtratoFortes1;
  std::unique_ptr<TVOZaIntegrador> VOZaIntegrador1;
  std::unique_ptr<TRespVPFE> RespVPFE;
};
