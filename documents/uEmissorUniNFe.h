#pragma once
// TEmissorUniNFe: the NF-e emitter over the outside UniNFe program (setting
// "NFe"/"EmissorNFe" 1, the default).  Requests are XML files written into
// the send folder (Enviar); UniNFe answers in Retorno (".xml" answers and
// ".err" reports), moves what it cannot process to Recusadas and stores the
// processed documents and events under Enviadas/<FormatoSubPastas>.  Each
// operation polls those folders, one second between looks (150 looks for a
// send, 30 for the others); a success file found in a shared folder counts
// only when it is the request's (its key, an authorised protocol or a
// registered event).  Requests are UTF-8, as their declaration says, with
// CR LF line ends; every text taken from the user is escaped.
//
// The document store is UniNFe's: GravarXML and GravarEvento write nothing,
// CaminhoArquivoPelaChave and GetXMLsPeriodo point into Enviadas.
//
// A send is recorded in the record of posts (nfe_envios) before its request
// is written.  One whose answer did not come is asked for before its key
// goes again: a processed file come since is taken, else UniNFe is asked
// for the key's situation, and the key is sent again only when the
// authority does not hold it.  The other keys its number went under
// without an answer are asked for first the same way; a key found
// authorised is taken with the text that was sent under it (the one whose
// digest its protocol gives), whatever the note is now.

#include "documents/uEmissorNFe.h"

class TEmissorUniNFe : public TEmissorNFe {
 public:
  // Creates the singleton when there is none, checks the folders (and the
  // certificate for a download) unless mailing, configures the shared
  // objects and reads FormatoSubPastas.
  static TEmissorNFe& GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector,
                                  uEmissorNFe::TTipoOperacao TipoOperacao);

  TReturnString CaminhoArquivoPelaChave(uEmissorNFe::TTipoXML TipoXML, const QString& chave, int numCCe = 0) override;
  bool GravarXML(const QString& PathNomeArquivo = QString()) override;
  bool GravarEvento(TpcnTpEvento TipoEvento, const QString& PathNomeArquivo = QString()) override;
  TReturnListString GetXMLsPeriodo(const QDate& aInicio, const QDate& aFim) override;

  TReturnInteger CancelarNFe(const QString& motivo) override;
  TReturnInteger CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) override;
  TReturnBoolean Enviar(int ALote, bool Imprimir, bool Sincrono) override;
  TReturnBoolean InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                                     int ANumeroInicial, int ANumeroFinal) override;
  TReturnBoolean VerificarNFe() override;
  bool DuplicidadeNFe() override;
  TReturnBoolean ConsultaServico() override;

  // One value of an answer file: the tag of the first of the groups
  // "DadosLoteNfe", "infRec", "retConsSitNFe" (only when asked), "protNFe",
  // "retEvento", "infInut", "retConsStatServ" present; empty when the file
  // or the tag is missing.
  static QString LerTagRetorno(const QString& arquivo, const QString& tag, bool comSituacao = false);

 protected:
  TEmissorUniNFe() = default;

 private:
  // The sub-folder of Enviadas for a date.
  static QString SubPasta(const QDate& data);
  // The event batch number to use: the stored one plus one.
  int ProximoLote() const;
  void GravarLote(int lote);
  // The request's lines written whole, UTF-8, CR LF.
  static void GravarPedido(const QString& arquivo, const QStringList& linhas);
  // The event request of a cancel or a correction letter.
  TReturnInteger EnviarEvento(bool cancelamento, int nSeqEvento, const QString& texto);

  // The situation of the key at the authority, asked through UniNFe, with
  // the text posted under it when this program posted it (the component's
  // note becomes that text); authorised, the text the authority holds, its
  // protocol applied, is the component's note and is kept in UniNFe's store.
  TReturnBoolean ConsultarSituacao(const QString& chave);
  // The refusal to send after the query of a key sent before without an
  // answer (situacao its result): nothing was sent.
  TReturnBoolean SemEnvio(const QString& chave, const TReturnBoolean& situacao) const;

  // The situation code of the last situation answer (-1: none came).
  int fSituacaoConsultada = -1;
};
