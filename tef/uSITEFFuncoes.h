#pragma once
// uSITEFFuncoes: TSITEF, the card-payment interface over the TEF component
// and its CliSiTef back end.  It answers the component's events with the
// station's own windows (menu, field prompt and the message window of the
// administrative operations, installed by the user-interface library) and
// acknowledges the fiscal-printer commands: the station has no fiscal
// printer behind the component, the receipts reach paper through GetImpressao.

#include "tef/VOZaTEFD.h"
#include "tef/VOZaTEFDCliSiTef.h"
#include "tef/uTEF.h"

#include <functional>
#include <memory>

class TSITEF;

// The windows of the SiTef client.  Empty: a menu or a field is cancelled,
// and an administrative operation runs without its message window.
struct TJanelasSiTef {
  std::function<void(const QString& Titulo, const QStringList& Opcoes, int& Indice, bool& Voltar)> ExibirMenu;
  std::function<void(const QString& Titulo, int TamanhoMinimo, int TamanhoMaximo, int TipoCampo,
                     TVOZaTEFDCliSiTefOperacaoCampo Operacao, QString& Resposta, bool& Digitado, bool& Voltar)>
      ObterCampo;
  // Shows the message window modally; it runs the component's ADM and
  // answers true when that returned true.
  std::function<bool(TSITEF& Cliente)> ExecutarAdministrativa;
};
void DefinirJanelasSiTef(TJanelasSiTef janelas);
const TJanelasSiTef& JanelasSiTef();

// What the client reads from the station's settings.
struct TConfiguracaoSiTef {
  QString EnderecoIP = QStringLiteral("127.0.0.1");
  QString NumeroTerminal = QStringLiteral("SE000001");
  QString CodigoLoja = QStringLiteral("00000000");
  int PortaPinPad = 0;
  QString CNPJLoja;           // the company's CNPJ
  QString CNPJSoftwareHouse;  // build setting
  QString NomeAplicacao;      // the application's title
  QString PathDLL;            // empty: the program's folder
  QString ArqLOG;             // empty: "TEF_CliSiTef.log" in the data folder
};

class TSITEF : public ATEF {
 public:
  explicit TSITEF(const TConfiguracaoSiTef& Config);
  ~TSITEF() override;

  QString LerComprovante() override { return QString(); }
  bool InicializaDia() override;
  bool FinalizaDia() override;
  TListaTransacoesEfetuadas& GetTransacoesEfetuadas() override { return *fTransacoesEfetuadas; }
  bool EfetuaTransacao(const TTransacao& Transacao) override;
  bool Confirmacao(TTipoTransacao Tipo, const QString& NumeroControle) override;
  bool FinalizaTransacao() override;
  bool CancelarOperacao() override;
  Currency GetDesconto() override;
  TDadosNFCe GetDadosNFCe() override;
  bool CancelamentoPagamento(const QString& NumeroControle) override;
  bool TransacaoResumoVendas(const QString&) override { return true; }
  bool ConsultaParcelas(const QString&) override { return true; }
  bool ReimpressaoCupom() override;
  bool IdentificacaoAutomacaoComercial(const QString& NomeAutomacao, const QString& VersaoAutomacao) override;
  bool TransacaoResgatePremio(int COO, const QString& NumeroControle) override;
  QStringList GetImpressao(const QString& NumeroControle) override;
  void GuardarPendentesParaInicio() override;
  // After the start (InicializaDia) settled the earlier run's pending
  // answers: the journal that run left is read and emptied; its cards that
  // still wait (a backup the start kept) go to the file of waiting cards, so
  // no later sale takes them for its own.  Answers what the cashier is told
  // (empty: nothing): the receipts of the cards it confirmed that never came
  // out, and the requests given up while the library was silent.
  QString AcertarDiarioDoInicio();
  bool AguardandoPinpad() override { return bPinPad; }

  TVOZaTEFD& Componente() { return *fVOZaTEFD; }
  // The network name of a five-digit code; empty when it has no row.
  QString NomeRede(const QString& Codigo) const;

 private:
  void TratarAguardaResp(const QString& Arquivo, int SegundosTimeOut, bool& Interromper);
  void TratarExibeMsg(TVOZaTEFDOperacaoMensagem Operacao, const QString& Mensagem, int& Resultado);
  void TratarInfoECF(TVOZaTEFDInfoECF Operacao, QString& Retorno);
  void TratarObtemCampo(const QString& Titulo, int TamanhoMinimo, int TamanhoMaximo, int TipoCampo,
                        TVOZaTEFDCliSiTefOperacaoCampo Operacao, QString& Resposta, bool& Digitado, bool& Voltar);
  bool Administrativa(int Funcao, bool ReimpCancel);
  // A control number already in the journal, or already paid a stored sale.
  bool ControleRepetido(const QString& Controle) const;
  // Refuses an approval whose control number repeats: undoes the sale's
  // cards (or keeps them for the next start) and tells the cashier.
  void RecusarRepetido(const QString& NSU, const QString& Controle, Currency Valor);
  // Keeps this sale's unconfirmed cards for the next start and takes their
  // answers (and the last one too, when asked) out of the client's pending
  // list; answers their control numbers.
  QStringList GuardarParaInicio(bool comUltima);
  void AtualizarPaineis();

  std::unique_ptr<TVOZaTEFD> fVOZaTEFD;
  // A copy of the response of the last approved sale transaction (the
  // pending list it came from is emptied by confirmation).
  std::unique_ptr<TVOZaTEFDResp> RespostaTEF;
  QStringList RelatorioTEF;
  QStringList TabelaRedesAut;
  QString fNomeAplicacao;
  QString fCNPJLoja, fCNPJSoftwareHouse;
  int nQtdeParcela = 0;
  QString sData;
  bool bReimpCancel = false;
  bool bCancelado = false;
  bool bPinPad = false;
};
