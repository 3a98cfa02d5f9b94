#pragma once
// TSATDto: the CF-e data of one sale, filled from the sale before it is sent
// to the SAT and completed by the SAT's answer (number, access key, the
// equipment's serial number).  ISat: the configured SAT equipment (the type
// of SATGlobal), implemented by the SAT subsystem.

#include "core/uDtoFormaPgtoSAT.h"
#include "core/uDtoImpostosSAT.h"
#include "core/uDtoPessoaSAT.h"
#include "core/uDtoProdutoSAT.h"
#include "core/uListaDto.h"
#include "core/uReturnCustomList.h"
#include "core/uSatRegistros.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <cstdint>

// One item of the CF-e (numbered from 1), its product part and its taxes.
class TItemSATDto {
 public:
  void Clear() { *this = TItemSATDto(); }
  // T × (Nacional + Estadual + Municipal) / 100 with T = Produto.GetTotal,
  // in floating point, rounded once to four decimals.
  Currency GetValorLei12741() const;
  std::int32_t Item = 0;
  TProdutoSATDto Produto;
  TImpostosSATDto Impostos;
};

// The items of a CF-e (the list owns them).
class TListaItensSATDto : public TListaDto<TItemSATDto> {
 public:
  using TListaDto<TItemSATDto>::Add;
  // A cleared item numbered one past the last one (1 in an empty list).
  TItemSATDto* Add();
  // Removes the item and numbers the rest 1, 2, 3 ... in list order.
  void Delete(int Index);
};

class TSATDto {
 public:
  // Every field 0 or empty, no item and no payment.
  void Clear();

  TPessoaSATDto Destinatario;
  TListaItensSATDto Itens;
  TListaFormaPgtoSATDto Pagamento;
  QString InfCpl;
  // Written back by the SAT: emission date and time.
  QDate Data;
  QTime Hora;

  std::int32_t NumCFe = 0;
  QString Chave;
  std::int64_t NumSerie = 0;

  // Sums over the items or payments, in list order.
  Currency GetSubtotal() const;
  Currency GetTotal() const;
  Currency GetDesconto() const;
  Currency GetAcrecimo() const;
  Currency GetRatDesconto() const;
  Currency GetRatAcrecimo() const;
  Currency GetTotalDesconto() const { return GetDesconto() + GetRatDesconto(); }
  Currency GetTotalAcrecimo() const { return GetAcrecimo() + GetRatAcrecimo(); }
  Currency GetTotalPago() const;
  Currency GetValorICMS() const;
  Currency GetValorPIS() const;
  Currency GetValorCOFINS() const;
  Currency GetValorLei12741() const;

  // Spread a discount (or surcharge) on the whole sale over the items in
  // proportion to their net values, the rounding remainder on the largest
  // item; the other share is zeroed.  ESat when no item has a net value
  // above zero.
  void SetDesconto(Currency Valor);
  void SetAcrecimo(Currency Valor);

 private:
  void Ratear(Currency Valor, bool desconto);
};

// The configured SAT equipment (a SAT device through the vendor's library
// or an MF-e behind the fiscal integrator).  Operations without a result
// report through GetResposta; the records handed out are the caller's.
class ISat {
 public:
  virtual ~ISat() = default;
  // True when the device answers that it is in operation.
  virtual bool Ativo() = 0;
  virtual QString AtualizarSoftwareSAT() = 0;
  // Cancels the CF-e stored in the file (empty: the one loaded); true when
  // the answer code is 7000.
  virtual bool Cancelar(const QString& NomeArquivo) = 0;
  virtual QString ConsultarNumeroSessao(int Numero) = 0;
  virtual QString ConsultarSat() = 0;
  // Sends the sale; true when authorised (code 6000), with Chave, Data,
  // Hora, NumCFe and NumSerie written back.
  virtual bool EnviarVenda(TSATDto& Venda) = 0;
  virtual TConfigImpressao GetConfigImpressao() = 0;
  virtual TConfigRede GetConfigRede() = 0;
  virtual TConfigSat GetConfigSat() = 0;
  virtual TSatStatus GetStatusOperacional() = 0;
  virtual bool Iniciar() = 0;
  virtual bool TesteFimAFim() = 0;
  virtual bool TrocarCodigoAtivacao(TSatTipoCodigo Tipo, const QString& CodigoAtual, const QString& NovoCodigo) = 0;
  virtual bool Parar() = 0;
  // The answer of the last operation.
  virtual TResposta GetResposta() = 0;
  // The VFP-e (payment validator) operations.
  virtual bool EnviarPagamento(const QString& AChaveRequisicao, const QString& ASerialPOS,
                               const QString& ACodigoEstabelecimento, Currency AIcmsBase, Currency AValorTotalVenda,
                               QString& AMsgRetorno) = 0;
  virtual bool VerificarStatusValidador(const QString& AIdPagamento, QString& AMsgRetorno) = 0;
  virtual bool EnviarStatusValidador(const QString& AIdPagamento, const QString& ACodigoAutorizacao,
                                     const QString& ABin, const QString& ADonoCartao, const QString& ADataExpiracao,
                                     const QString& AInstituicaoFinanceira, const QString& AParcelas,
                                     const QString& ACodigoPagamento, Currency AValorPagamento, const QString& ATipo,
                                     const QString& AUltimosQuatroDigitos, QString& AMsgRetorno) = 0;
  virtual bool RespostaFiscal(const QString& AIdPagamento, const QString& AChaveAcesso, const QString& ANsu,
                              const QString& ANumerodeAprovacao, const QString& ABandeira, const QString& AAdquirente,
                              const QString& AImpressaoFiscal, const QString& ANumeroDocumento,
                              QString& AMsgRetorno) = 0;
  // The data of the last validator answer, held by the instance.
  virtual TRespVPFE& GetRespVPFE() = 0;
  // The archive folders of authorised and cancelled CF-e of the months of
  // the period (Value owned by the caller; HasError when there is none).
  virtual TReturnList<QString> GetXMLsPeriodo(const QDate& aInicio, const QDate& aFim) = 0;
  virtual void AssociarAssinatura(const QString& CNPJEmitente, const QString& CNPJSoftwareHouse,
                                  const QString& Assinatura) = 0;
  virtual void Ativar(const QString& CNPJEmitente, int UFEmitente) = 0;
  virtual void BloquearSat() = 0;
  virtual void DesbloquearSat() = 0;
  virtual void ComunicarSertificado(const QString& NomeArquivo) = 0;
  virtual void ExtrairLogs(const QString& NomeArquivo) = 0;
  virtual void GerarXMLInterfaceRede(const QString& NomeArquivo) = 0;
  virtual void LerXMLInterfaceRede(const QString& NomeArquivo) = 0;
  // Prints the CF-e receipt (empty name: the CF-e just sent).
  virtual void ImprimirCFe(const QString& NomeArquivo) = 0;
  virtual void ImprimirCFeCancelado(const QString& NomeArquivo) = 0;
  // A null record is refused.
  virtual void SetConfigImpressao(const TConfigImpressao* Configuracoes) = 0;
  virtual void SetConfigRede(const TConfigRede* Configuracoes) = 0;
  virtual void SetConfigSat(const TConfigSat* Configuracoes) = 0;
};
