#pragma once
// The bank layout of Banco do Brasil (001): nosso número by the length of
// the beneficiary's convênio, its check digit, bar code and slip fields,
// CNAB 400 and CNAB 240 remittance records, both return readers, and the
// occurrence and reason tables.
//
// Convênios of 8 digits or more are refused: their nosso número leaves no
// room for a 44-digit bar code.

#include "boleto/VOZaBoleto.h"
#include "boleto/engine/VOZaCNAB.h"

#include <vector>

// Banco do Brasil's texts, which the layouts of banks that return the same
// codes describe their occurrences and motives with.
namespace VOZaBB {
// The occurrence texts by code of a CNAB 240 (Em240) or CNAB 400 layout.
const std::vector<VOZaCNAB::TMotivo>& DescricoesOcorrencia(bool Em240);
// The motive texts of the CNAB 400 layout, of the CNAB 240 one and the
// CNAB 240 texts that replace them (write-offs, confirmed entries).
const VOZaCNAB::TTabelaMotivos& Motivos400();
const VOZaCNAB::TTabelaMotivos& Motivos240();
const VOZaCNAB::TTabelaMotivos& Motivos240Segunda();
}  // namespace VOZaBB

class TVOZaBancoBrasil : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoBrasil(TVOZaBanco* AOwner);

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
  QString MontarCampoCarteira(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;

  // The convênio prefix and the title number: 11 digits (convênio up to 6),
  // 17 (convênio of 7, or the free 17-digit number of portfolios 16/18).
  QString MontarNossoNumeroConvenio(const TVOZaTitulo& Titulo);
  // Lines 2 to 6 of the title's message, 40 columns each.
  QString MontarMensagensSegmentoS(const TVOZaTitulo& Titulo) const;
  // The nosso número of a segment T by the length of the convênio.
  QString ExtrairNossoNumeroRetorno(const QString& Convenio, const QString& Carteira, const QString& Linha) const;

 private:
  // The CNAB 400 readers: convênio of up to 6 digits, and of 7.
  void LerRetorno400Convenio(const QStringList& ARetorno, bool Convenio7);

  // Titles of the CNAB 240 batch being written that received a segment S,
  // and the segments written; both start again with every header.
  int fQtMsg = 0;
  int fSegmentos240 = 0;
};
