#pragma once
// TEmissorUniNFeMDFe: the MDF-e emitter over the outside UniNFe program
// (setting "NFe"/"EmissorNFe" 1, the default), with the folders, the polls
// and the rules of the NF-e one: requests are UTF-8 XML files in Enviar,
// answers in Retorno, refused requests in Recusadas, processed manifests
// and events in Enviadas/<FormatoSubPastas>; a success file counts only
// with the request's key and a registered status.  The document store is
// UniNFe's: GravarXML and GravarEvento write nothing.

#include "documents/uEmissorMDFe.h"
#include "documents/uEnviosNFe.h"

class TEmissorUniNFeMDFe : public TEmissorMDFe {
 public:
  static TEmissorMDFe& GetInstance(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao);

  TReturnString CaminhoArquivoPelaChave(uEmissorMDFe::TTipoXML TipoXML, const QString& chave) override;
  bool GravarXML(const QString& PathNomeArquivo = QString()) override;
  bool GravarEvento(TpcnTpEvento TipoEvento, const QString& PathNomeArquivo = QString()) override;

  TReturnInteger CancelarMDFe(const QString& motivo) override;
  TReturnInteger EncerrarMDFe(int UF, int Cidade) override;
  TReturnBoolean Enviar(int ALote, bool Imprimir) override;
  TReturnBoolean VerificarMDFe() override;
  bool DuplicidadeMDFe() override;
  TReturnBoolean ConsultaServico() override;
  TReturnInteger ResolverEventoPendente(TpcnTpEvento tipo) override;

  // One value of an answer file: the tag of the first of the groups
  // "DadosLoteNfe", "infRec", "retConsSitMDFe" (only when asked),
  // "protMDFe", "retEventoMDFe", "retEvento", "infInut",
  // "retConsStatServMDFe" present.
  static QString LerTagRetorno(const QString& arquivo, const QString& tag, bool comSituacao = false);

 protected:
  TEmissorUniNFeMDFe() = default;

 private:
  static QString SubPasta(const QDate& data);
  // The cancel (true) or closing event request and its wait.
  // Recorded before it goes; a late answer in the store is taken without a
  // new request, and a duplicate (631, 218 for a cancel) or one sent before
  // without an answer is settled by the manifest's situation.
  TReturnInteger EnviarEvento(bool cancelamento, const QString& motivo, int UF, int Cidade);
  // The store's file of the loaded manifest's cancel or closing.
  QString ArquivoDoEvento(bool cancelamento);
  // The steps of the loaded manifest's cancel or closing, but the request.
  TPassosEvento Passos(bool cancelamento);
  // The manifest's situation asked for through UniNFe: its cStat (-1
  // without an answer, 0 one without a readable code; motivo says why),
  // the answer's text in texto (Retorno + key + "-sit.xml" stays).
  int SituacaoDoManifesto(const QString& chave, QString& texto, QString& motivo);
};
