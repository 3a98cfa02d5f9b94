#pragma once
// The bank layout of Banco Bradesco (237): nosso número check digit, bar
// code and slip fields, CNAB 400 and CNAB 240 remittance records, both
// return readers, and the occurrence and motive tables.

#include "boleto/VOZaBoleto.h"
#include "boleto/engine/VOZaCNAB.h"

// What the layouts of slips paid through Bradesco share with Bradesco's.
namespace VOZaBradesco {

// The nosso-número digit of a document: modulus 11 with weights 2 to 7,
// "P" for remainder 1 and "0" for remainder 0.
QString DigitoNossoNumero(TVOZaCalcDigito& Modulo, const QString& Documento);
// The same digit of Carteira followed by NossoNumero, without the calculator.
QChar DigitoNossoNumero(QStringView Carteira, QStringView NossoNumero);
// Bradesco's motive texts by occurrence kind.
const VOZaCNAB::TTabelaMotivos& Motivos();
// The motives of a CNAB 400 return detail of occurrence Ocorrencia: for a
// protest instruction (19) the answer at 295 ("A - Aceito" or "D -
// Desprezado"); else the five codes at 319-328, two blanks read as "00",
// anything else but digits refused: the first always for the occurrences
// 02, 06, 09, 10, 15 and 17, else "00" with "Sem Motivo" when it is 0; the
// others when they are not 0.
void LerMotivos400(TVOZaBancoClass& Banco, TVOZaTitulo& Titulo, const VOZaCNAB::TLinhaRetorno& Linha,
                   int Ocorrencia);
// Bradesco's return occurrences (both layouts), its remittance codes read
// back, and the occurrence codes of its CNAB 400 detail.
const VOZaCNAB::TTabelaOcorrencias& Ocorrencias();
const VOZaCNAB::TTabelaRemessa& Remessa();
const VOZaCNAB::TTabelaRemessa& Ocorrencia400();
// Bradesco's CNAB 400 return read for Banco: the beneficiary (its agency
// from position DeAgencia of the details), then one title per detail "1".
// With OcorrenciaEstrita an occurrence code that is not a number stops the
// reading; without it it reads as 0.
void LerRetorno400(TVOZaBancoClass& Banco, const QStringList& ARetorno, int DeAgencia, bool OcorrenciaEstrita);
// The values of a CNAB 240 segment U (received at 78-92).
const std::vector<VOZaCNAB::TCampoLeitura>& SegmentoU();

}  // namespace VOZaBradesco

class TVOZaBancoBradesco : public TVOZaBancoClass {
 public:
  explicit TVOZaBancoBradesco(TVOZaBanco* AOwner);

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

 private:
  // The beneficiary's agency and account of a CNAB 400 detail, checked and
  // read as numbers once for as long as they stay the same.
  struct TNumerosCedente {
    bool Valido = false;
    QString Agencia, Conta;
    QString NumeroAgencia, NumeroConta;
  };
  const TNumerosCedente& NumerosCedente400(const TVOZaCedente& Cedente);
  TNumerosCedente fNumerosCedente400;
  // The agency and account of the CNAB 240 records, checked once for as
  // long as they stay the same.
  struct TCedenteVerificado {
    bool Valido = false;
    QString Agencia, Conta;
  };
  void VerificarCedente240(const TVOZaCedente& Cedente);
  TCedenteVerificado fCedente240;
};
