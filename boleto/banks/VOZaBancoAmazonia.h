#pragma once
// The bank layout of Banco da Amazônia (003): the nosso número whose length
// follows the portfolio and the beneficiary's convênio, its check digit, the
// slip fields and the two bar codes, the names of the remittance files
// ("VAN_AMZ", the day, the beneficiary code, ".001", ".002" ...), the CNAB 240
// remittance and return, the two CNAB 400 return readers (a CNAB 400
// remittance is refused) and the occurrence and motive tables, whose texts
// are Banco do Brasil's.
//
// A return is read with the nosso-número size the reader needs; the
// layout's own size is given back afterwards, whatever happens.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoAmazonia : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoAmazonia(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  // Raises when the beneficiary has no convênio.
  int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                   const QString& Convenio) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  QString GerarRegistroHeader240(int NumeroRemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  // Also writes the species' code into the title's EspecieDoc once the
  // segments are built.
  QString GerarRegistroTransacao240(TVOZaTitulo& Titulo) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  QString GerarRegistroTrailler240(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;
  void LerRetorno240(const QStringList& ARetorno) override;
  // DirArqRemessa/NomeArqRemessa, or the first free name of the stem
  // "VAN_AMZ" + day + code + "_CNAB240REM" or "_CNAB400REM", ".001" up.
  QString CalcularNomeArquivoRemessa() override;

  // The title's nosso número at the length of its portfolio: blank-filled
  // on the right for portfolio 001, zero-filled on the left for any other.
  QString NossoNumeroCompleto(const TVOZaTitulo& Titulo);
};
