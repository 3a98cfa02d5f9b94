#pragma once
// uSatIntegrador: TSatIntegrador, the MF-e behind the fiscal integrator.
// The SAT component runs with its integrator driver over the integrator
// client of TSat, so every SAT function becomes a request file.  Each
// operation reads the integrator's answer itself into Resposta; errors are
// caught into that answer's message instead of being raised, and the sale
// request is sent as one line without accented letters.

#include "sat/uSat.h"

class TSatIntegrador : public TSat {
 public:
  // The program's instance (the slot shared with TSatVOZa); errors come as
  // "TSatVOZa.GetInstance: " + the error.
  static std::shared_ptr<ISat> GetInstance();

  bool Ativo() override;
  QString AtualizarSoftwareSAT() override;
  bool Cancelar(const QString& NomeArquivo) override;
  QString ConsultarNumeroSessao(int Numero) override;
  QString ConsultarSat() override;
  bool EnviarVenda(TSATDto& Venda) override;
  TSatStatus GetStatusOperacional() override;
  bool Iniciar() override;
  bool TesteFimAFim() override;
  bool TrocarCodigoAtivacao(TSatTipoCodigo Tipo, const QString& CodigoAtual, const QString& NovoCodigo) override;
  TResposta GetResposta() override;
  void AssociarAssinatura(const QString& CNPJEmitente, const QString& CNPJSoftwareHouse,
                          const QString& Assinatura) override;
  void Ativar(const QString& CNPJEmitente, int UFEmitente) override;
  void BloquearSat() override;
  void DesbloquearSat() override;
  void ComunicarSertificado(const QString& NomeArquivo) override;
  void ExtrairLogs(const QString& NomeArquivo) override;
  void ImprimirCFe(const QString& NomeArquivo) override;
  void ImprimirCFeCancelado(const QString& NomeArquivo) override;
  void SetConfigSat(const TConfigSat* Configuracoes) override;

 protected:
  TSatIntegrador();

 private:
  // The answer pattern: Resposta cleared, the call run; an error of the
  // common exception class becomes Resposta's message and the result is
  // Falha.
  template <class R, class F>
  R Padrao(R Falha, F&& Chamada);
  QString TextoResposta() const;

  TResposta Resposta;
};
