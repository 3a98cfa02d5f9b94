#pragma once
// The bank layout of BRB (070): the ASBACE key built from the agency,
// account, modality and nosso número, which gives the nosso-número field
// and the whole free field of the bar code, the slip fields, the bank's
// remittance (a 39-character header and one 400-character line per title,
// no trailer) and its return.  It has no CNAB 240 layout.
//
// A return is the beneficiary's, or it is refused before anything is read:
// unless the component reads the beneficiary from the return
// (LeCedenteRetorno), the agency and account of the file's header must be
// the beneficiary's, and a detail that names a beneficiary code (21-37)
// names the header's; the beneficiary is never changed by a return.

#include "boleto/VOZaBoleto.h"

class TVOZaBancoBRB : public TVOZaBancoClass {
 public:
  // The BRB layout has no trailer of its own (its remittance ends with the
  // last title): the last line of a return numbers nothing.
  bool TrailerRetorno400ContaLinhas() const override { return false; }
  explicit TVOZaBancoBRB(TVOZaBanco* AOwner);

  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  // The code of a kind the return table lists (a settlement as "06").
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  // "000-", agency, ".", the account grouped in thousands with points, "-"
  // and its digit: 000-058.123.456-7.
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;

  // The two ASBACE digits of the first 23 characters.
  QString CalculaDigitosChaveASBACE(const QString& ChaveASBACESemDigito) const;
  // The 25-character key with its two digits; a blank modality raises.
  QString MontarChaveASBACE(const TVOZaTitulo& Titulo) const;
};
