#pragma once
// uSatIntegrador: TSatIntegrador, the MF-e behind the fiscal integrator.
// The SAT component runs with its integrator driver over the integrator
// client of TSat, so every SAT function becomes a request file.  Each
// operation reads the integrator's answer itself into Resposta; errors are
// caught into that answer's message instead of being raised, and the sale
// request is sent as one line without accented letters.  A sale whose send
// got no usable answer (none in time, or one cut short) is not sent again
// before the MF-e says, by its session, whether it issued that coupon; the
// answer files of the integrator's output folder stay meanwhile.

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
  // Asks the MF-e for the answer of the sale session that got no usable
  // answer: true when that sale was issued (its CF-e is the component's),
  // false when the MF-e says it was not.  Raises when it cannot tell.
  bool VendaSemRespostaEmitida(TSATDto& Venda);

  // The sale session whose send got no usable answer (0: none), kept in the
  // station settings so that a restart does not forget it.
  static int SessaoSemResposta();
  static void SetSessaoSemResposta(int Sessao);

  TResposta Resposta;
};
