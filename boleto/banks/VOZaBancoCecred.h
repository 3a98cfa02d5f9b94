#pragma once
// The bank layout of Cecred (085): the 17-digit nosso número of account and
// sequence with its modulus-11 digit (the remainder itself), the bar code
// with agreement, account, sequence and wallet, the slip fields, the CNAB
// 240 (file layout 087, batch 045) and CNAB 400 remittances, both return
// readers and the occurrence and reason tables of each layout.
//
// A return is the beneficiary's, or it is refused before anything is read:
// the beneficiary is taken from the file only when the component reads it
// from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"

#include <cstdint>

class TVOZaBancoCecred : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoCecred(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                   const QString& Convenio) override;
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

  // The account (8 digits) and the sequence (9 digits) of a title.
  QString MontarNossoNumero(const TVOZaTitulo& Titulo) const;
  // Segments R and the sum of the titles written since the CNAB 240 header
  // (the remittance's totals, reset by each header).
  int CountRegR() const { return fTotais.QuantidadeRegistros; }
  Currency ValorTotalDocs() const { return fTotais.ValorTitulos; }
};
