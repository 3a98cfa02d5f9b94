#pragma once
// TEmissorVOZaMonitor: the NF-e emitter over the outside VOZaMonitor program
// (setting "NFe"/"EmissorNFe" 2), which holds the certificate and talks to
// the authority.  Each operation writes a one-line command file into the
// send folder (Enviar + name + ".txt", system code page, CR LF) and waits
// for the answer Retorno + name + "-resp.txt", half a second between looks
// (300 looks for a send, 60 for the others): an error text (it contains
// "ERRO:") or an INI document.  The XML files a command names are put in
// Aguardando.  Quoted arguments lose their double quotes and line breaks
// (blanks take their place), keys must be 44 digits, and paths are the
// program's own folders.  The document store is the base's.
//
// A send is recorded in the record of posts (nfe_envios) before its
// command is written.  One whose answer file did not come is asked for
// before its key goes again: an answer come since is read, else the
// monitor is asked for the situation (its command names a file, written
// with the text that was sent), and the key goes again only when the
// authority does not hold it; the other keys of its number are asked for
// first the same way.

#include "documents/uEmissorNFe.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TEmissorVOZaMonitor : public TEmissorNFe {
 public:
  // Creates the singleton when there is none, checks the folders unless
  // mailing, configures the shared objects and tells the monitor the model
  // ("Modelo.txt").
  static TEmissorNFe& GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector,
                                  uEmissorNFe::TTipoOperacao TipoOperacao);

  TReturnInteger CancelarNFe(const QString& motivo) override;
  TReturnInteger CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) override;
  TReturnBoolean Enviar(int ALote, bool Imprimir, bool Sincrono) override;
  TReturnBoolean InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                                     int ANumeroInicial, int ANumeroFinal) override;
  TReturnBoolean VerificarNFe() override;
  bool DuplicidadeNFe() override;
  TReturnBoolean ConfirmaDestNFe(const QString& chave) override;
  TReturnString DownloadNFe(const QString& chave) override;
  TReturnBoolean ConsultaServico() override;

  // The text of the last answer read.
  QStringList sRetorno;

 protected:
  TEmissorVOZaMonitor() = default;

 private:
  // The shared command run, its lines kept in sRetorno.
  EmissorMonitor::TResposta Executar(const QString& nome, const QString& comando, int vezes);
  // The event batch of one event, saved as the XML a command names.
  void GravarEventoPedido(const QString& arquivo, const QString& chave, TpcnTpEvento tipo, int nSeqEvento,
                          const QString& correcao);
  // The processed-event file the monitor named, as the first event answer
  // when it registers that event of the loaded note (else none is held).
  void LerRetornoEvento(const QString& arquivo, int tipo, int seq);
  // The protocol and processed event of the first event answer held.
  void EventoTomado(QString& nProt, QString& xml);
  // A cancel or letter of the loaded note through the monitor, its
  // situation query and its answer's reading (the command is the caller's).
  EmissorMonitor::TEventoMonitor EventoDaNota(int tipo, int seq, const QString& texto);
  // The situation of the key at the authority, asked through the monitor
  // with the text posted under it when this program posted it (written to
  // the file the command names; the component's note becomes that text);
  // authorised, the text the authority holds has its protocol applied.
  TReturnBoolean ConsultarSituacao(const QString& chave);
  // The refusal to send after the query of a key sent before without an
  // answer (situacao its result): nothing was sent.
  TReturnBoolean SemEnvio(const QString& chave, const TReturnBoolean& situacao) const;
  // The situation code of the last situation answer (-1: none came).
  int fSituacaoConsultada = -1;
};
