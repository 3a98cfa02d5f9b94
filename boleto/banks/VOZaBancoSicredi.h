#pragma once
// The bank layout of Sicredi (748), the network of credit cooperatives: the
// year-based nosso número (year, generation byte, sequence and check digit),
// the bar code with its own free-field digit, the slip fields, the names of
// the remittance files (".crm", ".rm2" ... ".rm0"), the CNAB 400 and CNAB 240
// remittance records, both return readers, and the occurrence and motive
// tables (numeric and letter motive codes).
//
// The wallet is not written by this layout: a letter wallet ("A") is
// accepted.  A cooperative-issued or beneficiary-issued species is written
// in the CNAB 400 file as its letter and kept on the title; a letter already
// among the species letters stays as it is, so a remittance written again
// sends the same species.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoSicredi : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoSicredi(TVOZaBanco* AOwner);

  QString GetLocalPagamento() const override;
  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoDescontoToString(TVOZaTipoDesconto Tipo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  // The text of a motive code as read from a return (two characters, digits
  // or letters); a code the kind's list reads as a number and that is not
  // one raises.
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, const QString& CodMotivo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;
  // DirArqRemessa/NomeArqRemessa, or the first free name of the day:
  // code (5), month ("1"-"9", "O", "N", "D"), day, ".crm", then ".rm2" to
  // ".rm9" and ".rm0"; an eleventh file of the day raises.
  QString CalcularNomeArquivoRemessa() override;
};
