#pragma once
// VOZaTEFDTXT: the TEF back end that talks to its client program through
// files (the TEF Dial kind).  A request is the line file of the component
// ("000-000 = CRT", "001-000 = <ID>", ...) written whole to ArqTemp and
// renamed to ArqReq, so the client never reads half a request; the client
// answers with a status file (ArqSTS, the request's header and ID) within
// EsperaSTS seconds, and, for the operations that have one, with a response
// file (ArqResp) within EsperaResposta seconds.
//
// The fields of the response: 000 header, 001 ID, 002 linked document,
// 003 amount (two implied decimals), 009 status ("0" approved), 010 network,
// 012 NSU, 013 authorisation, 022 date "DDMMYYYY", 023 time "HHMMSS",
// 027 finalisation, 028 receipt lines, 029-n the lines of the first copy,
// 030 operator message, 031 customer message, 713-n the lines of the
// second copy, 999-999 the end.
//
// A status that does not come means the client is not running: the request
// is taken back and nothing is paid.  A response that does not come in time
// is shown to the operator as such and nothing is paid; the request is
// taken back when the client never took it, and an answer that arrives
// later stays in ArqResp, where the next request or the next start finds it
// and undoes it before anything else is sent.

#include "tef/VOZaTEFDClass.h"

#include <optional>

class TVOZaTEFDRespTXT : public TVOZaTEFDResp {
 public:
  bool TransacaoAprovada() const override;
  void ConteudoToProperty() override;
};

class TVOZaTEFDTXT : public TVOZaTEFDClass {
 public:
  explicit TVOZaTEFDTXT(TVOZaTEFD* AOwner);

  // The exchange files (trimmed); the folder of each must exist.
  QString ArqTemp, ArqReq, ArqSTS, ArqResp;
  QString GPExeName;  // the client program AtivarGP starts
  bool AutoAtivarGP = true;
  int EsperaSTS = 7;         // seconds for the status file
  int EsperaResposta = 120;  // seconds for the response file

  void Inicializar() override;
  void DesInicializar() override;
  void AtivarGP() override;
  void VerificaAtivo() override;
  void ATV() override;
  bool ADM() override;
  bool CRT(Currency Valor, const QString& IndiceFPG_ECF, const QString& DocumentoVinculado, int Moeda) override;
  bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor) override;
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
           const QString& DocumentoVinculado) override;
  void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor,
           const QString& DocumentoVinculado) override;
  QString ArqRespostaPendente() const override { return ArqResp; }

 private:
  void IniciarRequisicao(const QString& AHeader);
  // Writes the request and waits for its status; false when none came.
  void FinalizarRequisicao();
  // Waits for the response of the request; false when it did not come.
  bool LerRespostaRequisicao();
  // Undoes an approved answer that arrived after its request was given up.
  void DesfazerRespostaAtrasada();
  bool AguardarArquivo(const QString& AArquivo, int ASegundos, bool AAvisar);
  // Whether the file is the complete answer of this request: its header, its
  // ID and, for a response to a request with an amount, that amount.  A file
  // refused for what it is leaves its reason in fRecusa.
  bool ArquivoConfere(const QString& AArquivo, bool AResposta);
  // Writes the request to ArqTemp, a new file of this program alone (never
  // through a link left at that name), then puts it at ArqReq.
  void GravarRequisicao();
  void Pausa();
  // A payment operation: request, response, pending list.
  bool Pagamento(const QString& AHeader, Currency Valor, const QString& IndiceFPG_ECF,
                 const QString& DocumentoVinculado, int Moeda);
  bool fDesfazendo = false;
  QString fRecusa;
  // The payment request given up for want of an answer: only its late answer is undone.
  struct TDesistida {
    QString Header;
    int ID = 0;
    Currency Valor;
  };
  std::optional<TDesistida> fDesistida;
};
