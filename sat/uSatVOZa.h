#pragma once
// uSatVOZa: TSatVOZa, the SAT device attached to the station, driven
// through the SAT component and the vendor's library.  Turns the sale data
// into the CF-e model, checks the arguments of the management operations,
// keeps the CF-e archive, writes the CF-e number and key back into the sale
// data and prints the receipts.  Device results are the SAT's return codes
// (6000 sale, 7000 cancellation, 8000 in operation, 9000 end-to-end test,
// 1800 activation code changed).

#include "sat/uSat.h"

class TSatVOZa : public TSat {
 public:
  // The program's instance (made on first use, shared with TSatIntegrador);
  // errors come as "TSatVOZa.GetInstance: " + the error.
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

 private:
  // Why the last sale's answer was refused although the device answered
  // 6000 (a CF-e cut short); empty otherwise.
  QString fRespostaRecusada;

 protected:
  TSatVOZa() = default;

  // The answer text of the component's last answer (or of the error).
  QString TextoRespostaComponente() const;
  QString TextoRespostaErro(const QString& Erro) const;
};
