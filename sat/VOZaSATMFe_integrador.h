#pragma once
// VOZaSATMFe_integrador: the SAT driver over the MF-e fiscal integrator.
// Every SAT operation becomes one request of component "MF-e"; the
// integrator's session number is the SAT component's, and the integrator's
// log lines go to the SAT component's log.

#include "sat/VOZaSATClass.h"

#include "dfe/VOZaIntegrador.h"

class TVOZaSATMFe_integrador_XML : public TVOZaSATClass {
 public:
  explicit TVOZaSATMFe_integrador_XML(TVOZaSAT& AOwner);
  ~TVOZaSATMFe_integrador_XML() override;

  void LoadDLLFunctions() override {}
  void DescarregarFuncoesDLL() override {}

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

  // Line breaks removed, runs of blanks made one, "> <" made "><".
  static QString CompactarXML(const QString& XML);
  // "<![CDATA[" + the compacted text + Final + "]]>", every "]]>" inside
  // split so that the section cannot end early.
  static QString CDATA(const QString& Texto, const QString& Final = QString());

 private:
  QString Executar(const QString& Metodo, const QStringList& Parametros);

  TVOZaIntegrador& fIntegrador;
  TVOZaIntegradorGetNumeroSessao fAntigoGetNumeroSessao;
  TVOZaGravarLog fAntigoGravarLog;
};
