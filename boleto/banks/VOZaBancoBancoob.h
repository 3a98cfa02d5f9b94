#pragma once
// The bank layout of SICOOB (756): the nosso número of 7 digits with its
// check digit over agency, beneficiary code and number (weights 3, 1, 9, 7),
// the bar code whose free field carries the wallet, modality, code and
// instalment, the slip fields, the CNAB 400 and CNAB 240 remittance records,
// both return readers and the occurrence and motive tables.
//
// A return is the beneficiary's, or it is refused before anything is read:
// the beneficiary is taken from the file only when the component reads it
// from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"

#include <cstdint>

class TVOZaBancoob : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoob(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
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

  // Segments written since the CNAB 240 header (the remittance's totals).
  std::int64_t NumeroSequencialRegistroNoLote() const { return fTotais.QuantidadeRegistros; }
};
