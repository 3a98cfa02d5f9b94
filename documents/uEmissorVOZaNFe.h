#pragma once
// TEmissorVOZaNFe: the NF-e emitter that talks to the authority's web
// services through the shared NF-e component (setting "NFe"/"EmissorNFe" 0):
// the argument checks, the events, and the component's answers turned into
// the result records.  Enviar keeps the record of posts (TEnviosNFe): the
// keys its number was sent under without an answer are asked for before
// anything is posted, and a duplicate (204) or a number authorised under a
// key of its own (539) is taken by a query instead of a second post; every
// failure of the send comes back as the result's message.

#include "documents/uEmissorNFe.h"

struct TEnvioNFe;

class TEmissorVOZaNFe : public TEmissorNFe {
 public:
  // Creates the singleton when there is none, checks the folders and the
  // certificate (unless mailing) and configures the shared objects.
  static TEmissorNFe& GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector, uEmissorNFe::TTipoOperacao TipoOperacao);

  TReturnInteger CancelarNFe(const QString& motivo) override;
  TReturnInteger CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) override;
  TReturnBoolean Enviar(int ALote, bool Imprimir, bool Sincrono) override;
  TReturnBoolean InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                                     int ANumeroInicial, int ANumeroFinal) override;
  TReturnBoolean VerificarNFe() override;
  bool DuplicidadeNFe() override;
  TReturnBoolean ConsultaServico() override;

  // Whether the last Enviar went synchronously (the states "SP", "GO" and
  // "BA" are always sent asynchronously).
  bool UltimoEnvioSincrono() const { return fUltimoSincrono; }
  bool EnviadaSemResposta() const override { return fSemResposta; }

  // The start-up check: every key of the company posted without an answer
  // in an earlier run asked for by key, never posted: one the authority
  // authorised is stored with its protocol and its movement emitted, one it
  // does not hold is recorded so; one still without an answer stays as it
  // was.  The lines for the status and the log.
  static QStringList ResolverEnviosSemResposta(QSqlDatabase Conector, const QString& CNPJ);

 protected:
  TEmissorVOZaNFe() = default;

 private:
  // The cStat of the key's situation at the authority, or -1 without a
  // readable answer (motivo then says why).  The protocol's digest is
  // checked against the component's document; digestDiferente, when given,
  // says that the answer was read but its digest is another text's.
  int SituacaoDaChave(const QString& chave, QString& motivo, bool* digestDiferente = nullptr);
  enum class TConsultaEnvio { Autorizada, Ausente, SemResposta, Outra, SemDocumento };
  // Asks for a key posted before, with its own signed document in the
  // component (so that the protocol falls on it), and settles its record
  // by the answer: the cStat in situacao (-1 without a readable answer,
  // motivo then says why).
  TConsultaEnvio ConsultarEnvio(const TEnvioNFe& envio, int& situacao, QString& motivo);
  // Asks for a key this number was sent under: true when the authority
  // authorised it, the component's note then being that key's document with
  // its protocol.  False with an empty mensagem when the authority does not
  // hold it (the current note loaded again), with a message when nothing
  // may be sent (no answer, or another situation).
  bool TomarChaveAnterior(const TEnvioNFe& envio, QString& mensagem);

  bool fUltimoSincrono = false;
  bool fSemResposta = false;
};
