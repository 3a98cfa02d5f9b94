#pragma once
// The bank layouts of Unicred: RS (091) and ES (136).  Both write CNAB 400
// remittances and read CNAB 400 returns with the same code tables; they
// differ in the nosso-número digit (RS over wallet and number, weights 2 to
// 7; ES over the number alone, weights 2 to 9), in the detail line and in
// how a return's beneficiary is checked.  A remainder of 1 gives the digit
// "P": it stays on the printed field and in the remittance, while the bar
// code, which carries digits only, carries "0" there.
//
// A return is the beneficiary's, or it is refused before anything is read:
// the beneficiary is taken from the file only when the component reads it
// from the return (LeCedenteRetorno).

#include "boleto/VOZaBoleto.h"

// What the two layouts share.
class TVOZaBancoUnicred : public TVOZaBancoClass {
 public:
  // Every record of Unicred's return is numbered at 395-400, the trailer
  // too; the reader compares them all itself and names the first one out of
  // place (a record lost in the middle is named where it was lost, not at
  // the trailer).
  bool TrailerRetorno400ContaLinhas() const override { return false; }
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  QString MontarCodigoBarras(const TVOZaTitulo& Titulo) override;
  QString MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) override;
  void GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) override;
  void GerarRegistroTrailler400(QStringList& ARemessa) override;
  void LerRetorno400(const QStringList& ARetorno) override;

  // The nosso número and digit a remittance writes: zeros for a slip the
  // bank issues.
  QString NossoNumeroRemessa(const TVOZaTitulo& Titulo);
  QString DigitoRemessa(const TVOZaTitulo& Titulo);

 protected:
  explicit TVOZaBancoUnicred(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {}
  // The digit of the remainder of a modulus-11 sum: 1 gives "P", 0 gives
  // "0", r gives 11 - r.
  static QString DigitoUnicred(int Resto);
  // ES: the account is checked after the company code, with its own message.
  virtual bool ContaDepoisDoCodigo() const = 0;
  // Positions 108-110 of the header.
  virtual QString VersaoHeader() const = 0;

 private:
  // The records of a return are all there, the trailer's number too, and
  // every detail that names a beneficiary names the one the file was
  // checked against; a file that fails is refused naming the line.
  void ConferirDetalhesRetorno(const QStringList& ARetorno);
};

class TVOZaBancoUnicredRS : public TVOZaBancoUnicred {
 public:
  explicit TVOZaBancoUnicredRS(TVOZaBanco* AOwner);
  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;

 protected:
  bool ContaDepoisDoCodigo() const override { return false; }
  QString VersaoHeader() const override { return QStringLiteral("113"); }
};

class TVOZaBancoUnicredES : public TVOZaBancoUnicred {
 public:
  explicit TVOZaBancoUnicredES(TVOZaBanco* AOwner);
  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString MontarCampoNossoNumero(const TVOZaTitulo& Titulo) override;
  void GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) override;

 protected:
  bool ContaDepoisDoCodigo() const override { return true; }
  QString VersaoHeader() const override { return QStringLiteral("000"); }
};
