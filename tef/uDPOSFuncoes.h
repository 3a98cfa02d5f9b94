#pragma once
// uDPOSFuncoes: TDPOS, the card-payment interface over the D-TEF client
// library.  Every operation loads the library, makes its calls and releases
// it; the library's own dialogs talk to the operator.  This class fills the
// fixed-width request fields, reads the answers, the two logs of the last
// transaction and the receipt files the library leaves in CaminhoCupom.

#include "tef/uTEF.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct TConfiguracaoDPOS {
  QString CaminhoCupom;  // where the library leaves its receipt files
  int PDV = 1;           // station number, extension of those files
};

class TDPOS : public ATEF {
 public:
  explicit TDPOS(const TConfiguracaoDPOS& Config);
  ~TDPOS() override;

  QString LerComprovante() override;
  bool InicializaDia() override;
  bool FinalizaDia() override;
  TListaTransacoesEfetuadas& GetTransacoesEfetuadas() override { return *fTransacoesEfetuadas; }
  bool EfetuaTransacao(const TTransacao& Transacao) override;
  bool Confirmacao(TTipoTransacao Tipo, const QString& NumeroControle) override;
  bool FinalizaTransacao() override;
  bool CancelarOperacao() override { return false; }
  Currency GetDesconto() override { return vDesconto; }
  TDadosNFCe GetDadosNFCe() override;
  bool CancelamentoPagamento(const QString& NumeroControle) override;
  bool TransacaoResumoVendas(const QString& NumeroControle) override;
  bool ConsultaParcelas(const QString& NumeroControle) override;
  bool ReimpressaoCupom() override;
  bool IdentificacaoAutomacaoComercial(const QString& NomeAutomacao, const QString& VersaoAutomacao) override;
  bool TransacaoResgatePremio(int COO, const QString& NumeroControle) override;
  QStringList GetImpressao(const QString& NumeroControle) override;
  bool AguardandoPinpad() override { return false; }

  int nRetorno = 0;

 private:
  void GetDadosTransacao();
  bool TransacaoCredito(const TTransacao& Transacao);
  bool TransacaoDebito(const TTransacao& Transacao);
  bool TransacaoVoucher(const TTransacao& Transacao);
  static void VerificarRetorno(int Codigo);
  // Code 0; any other (11 raised before) makes the payment one to undo.
  bool Aprovada(int Codigo);
  // One call with the control number as a 6-character text field; true unless code 11.
  bool ChamarComControle(const char* Operacao, int (*Funcao)(char*), const QString& NumeroControle);
  QString ArquivoCupom(const QString& Nome) const;
  QString ArquivoDoControle(const QString& NumeroControle) const;
  // An approval the sale will not take (no control number, a repeated one,
  // an answer that is neither approval nor refusal, a debit approved in
  // part) is undone at once when no other card of the sale waits; else the
  // sale's own end undoes it with the unconfirmed rest.
  void DesfazerAprovacaoSolta();
  bool fAprovacaoSolta = false;
  QString NomeRede(const QString& Codigo) const;
  // One payment call of the library, on its own thread and waited for
  // through the wait window; the buffers go with it.  The library's code,
  // or none when the cashier gave up (the request is then noted in the
  // journal as given up, and its late answer settled by ResolverAbandonado).
  std::optional<int> ChamarPagamento(const TTransacao& t, const std::shared_ptr<std::vector<QByteArray>>& buffers,
                      std::function<int(std::vector<QByteArray>&)> chamada);
  // The late answer of a request given up: the entry leaves its list when
  // the library refused it or it was undone, or gets its control number to
  // be undone with the rest; the cashier is told.
  void ResolverAbandonado(const QString& Chave, int Codigo, bool Desfeito, const QString& Controle);
  std::shared_ptr<bool> fVivo;  // the late answers look for this client through it

  QString fCaminhoCupom;
  int fPDV = 1;
  Currency vDesconto;
  QString sNumeroAutorizacao;
  int nBandeira = 0;
  QString sCnpj, sBinCartao, sInstituicaoFinanceira, sDonoCartao, sDataExpiracao, sUltimosQuatroDigitos;
  QStringList TabelaRedesAut;
};
