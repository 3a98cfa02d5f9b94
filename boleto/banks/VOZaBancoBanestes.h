#pragma once
// The bank layout of Banestes (021): the nosso número of 8 digits with two
// modulus-11 check digits, the bar code whose free field is the bank's
// ASBACE key, the slip fields, the CNAB 400 remittance and return, and the
// occurrence and motive tables.  It has no CNAB 240 layout.
//
// A return is the beneficiary's, or it is refused before anything is read:
// the beneficiary is taken from the file only when the component reads it
// from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"
#include "boleto/engine/VOZaCNAB.h"

#include <vector>

// What the CNAB 400 layouts of the ASBACE banks (Banestes, Banese) share:
// the occurrence table (four codes only in CNAB 240), the movement codes,
// the write-off, settlement and charge reasons, the header and detail
// records (the account, which each bank writes its own way, given; the
// bank's number and name taken from the layout), the return reader and
// the ASBACE key shown in groups.
namespace VOZaBanestes {
TVOZaTipoOcorrencia TipoOcorrencia(TVOZaBancoClass& Banco, int CodOcorrencia);
QString CodigoOcorrencia(TVOZaBancoClass& Banco, TVOZaTipoOcorrencia Tipo);
// The text of the kind's code (an unlisted kind reads as "02").
QString DescricaoOcorrencia(TVOZaBancoClass& Banco, TVOZaTipoOcorrencia Tipo);
const VOZaCNAB::TTabelaRemessa& Movimento400();
std::vector<VOZaCNAB::TGrupoMotivos> MotivosBaixaLiquidacaoTarifas();
// The reason's text in Tabela; under the write-off, settlement, charge and
// rejection kinds an unlisted reason reads "NN - Outros Motivos", under any
// other kind as the empty text.
QString DescricaoMotivo(const VOZaCNAB::TTabelaMotivos& Tabela, TVOZaTipoOcorrencia Tipo, int CodMotivo);
void AdicionarHeader400(TVOZaBancoClass& Banco, QStringList& ARemessa, const QString& Conta);
void AdicionarDetalhe400(TVOZaBancoClass& Banco, TVOZaTitulo& Titulo, QStringList& ARemessa, const QString& Conta);
// Conta400: the account as the records write it, which the file's may be.
// With ContaNosDetalhes every detail carries the header's account at 18-28
// and is refused when it does not.
void LerRetorno400(TVOZaBancoClass& Banco, const QStringList& ARetorno, const QString& Conta400,
                   bool ContaNosDetalhes = false);
// Characters 1-24 of the key in groups of four and the 25th, blank-separated.
QString GruposASBACE(const QString& Campo);
}  // namespace VOZaBanestes

class TVOZaBancoBanestes : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoBanestes(TVOZaBanco* AOwner);

  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  // Also keeps the title's ASBACE key (ASBACE).
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;

  // The 25-digit ASBACE key of a title: nosso número, account, modality
  // ("4" when none), "021" and the two ASBACE check digits.
  QString CalcularCampoASBACE(const TVOZaTitulo& Titulo);
  // The key of the last bar code built, in groups of 4-4-4-4-4-4-1.
  QString ASBACE() const;
  void SetASBACE(const QString& AValue) { FASBACE = AValue; }

 private:
  QString FASBACE;
};
