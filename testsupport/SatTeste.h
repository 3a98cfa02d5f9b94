/*
 * Gives tests an inert ISat whose queries return default values and whose commands have no effect,
 * so a derived double starts from a device that refuses everything.
 */
#pragma once
// A SAT that does nothing: every operation answers false or empty.  Test
// doubles derive from it and override what their test needs.

#include "core/uDtoSAT.h"

namespace satteste {

// Because the methods are marked override, a signature changed in ISat stops the build here
// instead of leaving a method that no longer overrides anything.
class TSatNulo : public ISat {
 public:
  bool Ativo() override { return false; }
  QString AtualizarSoftwareSAT() override { return {}; }
  bool Cancelar(const QString&) override { return false; }
  QString ConsultarNumeroSessao(int) override { return {}; }
  QString ConsultarSat() override { return {}; }
  bool EnviarVenda(TSATDto&) override { return false; }
  // The configuration getters build a fresh default value on each call, so nothing passed to the
  // matching setters comes back through them.
  TConfigImpressao GetConfigImpressao() override { return {}; }
  TConfigRede GetConfigRede() override { return {}; }
  TConfigSat GetConfigSat() override { return {}; }
  TSatStatus GetStatusOperacional() override { return {}; }
  bool Iniciar() override { return false; }
  bool TesteFimAFim() override { return false; }
  bool TrocarCodigoAtivacao(TSatTipoCodigo, const QString&, const QString&) override { return false; }
  bool Parar() override { return false; }
  TResposta GetResposta() override { return {}; }
  // The last argument is left as the caller passed it; text already in it survives the false
  // result.
  bool EnviarPagamento(const QString&, const QString&, const QString&, Currency, Currency, QString&) override {
    return false;
  }
  bool VerificarStatusValidador(const QString&, QString&) override { return false; }
  bool EnviarStatusValidador(const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, Currency, const QString&,
                             const QString&, QString&) override {
    return false;
  }
  bool RespostaFiscal(const QString&, const QString&, const QString&, const QString&, const QString&,
                      const QString&, const QString&, const QString&, QString&) override {
    return false;
  }
  // Returns a reference, so it needs an object that outlives the call. The same member is handed
  // out each time: what a caller writes into it is still there on the next call.
  TRespVPFE& GetRespVPFE() override { return fRespVPFE; }
  TReturnList<QString> GetXMLsPeriodo(const QDate&, const QDate&) override { return {}; }
  void AssociarAssinatura(const QString&, const QString&, const QString&) override {}
  void Ativar(const QString&, int) override {}
  void BloquearSat() override {}
  void DesbloquearSat() override {}
  void ComunicarSertificado(const QString&) override {}
  void ExtrairLogs(const QString&) override {}
  void GerarXMLInterfaceRede(const QString&) override {}
  void LerXMLInterfaceRede(const QString&) override {}
  void ImprimirCFe(const QString&) override {}
  void ImprimirCFeCancelado(const QString&) override {}
  // The pointer is neither read nor kept, so null is accepted and ownership stays with the caller.
  void SetConfigImpressao(const TConfigImpressao*) override {}
  void SetConfigRede(const TConfigRede*) override {}
  void SetConfigSat(const TConfigSat*) override {}

 private:
  TRespVPFE fRespVPFE;
};

}  // namespace satteste
