#pragma once
// The bank layout of Caixa Econômica Federal (104) in its SIGCB numbering:
// the nosso número of 15 digits after a two-digit prefix (portfolio and who
// issues the slip) with the Caixa modulus-11 digit, the beneficiary-code
// digit, the bar code with its own free-field digit, the slip fields, the
// CNAB 240 and CNAB 400 remittance records, both return readers, and the
// occurrence, motive, settlement-channel and tariff tables.
//
// The wallet is "RG" (registered) or "SR" (without registration); any
// other is refused before anything is built or written.
//
// The Caixa modulus-11 digit and the code rows the older SICOB layout
// shares with this one live in VOZaCaixa, beside the class.

#include "boleto/VOZaBoleto.h"
#include "boleto/engine/VOZaCNAB.h"

#include <utility>
#include <vector>

namespace VOZaCaixa {

// The Caixa modulus-11 digit: weights 9 down to 2 from the rightmost digit
// (repeating); the digit is the remainder of the sum by 11, 10 giving 0.
QString DigitoCaixa(TVOZaCalcDigito& Modulo, const QString& Documento);

// A code table of the return occurrences: code to kind (toTipoOcorrenciaNenhum
// for a code not listed), kind to code (empty for a kind not listed), and
// the description of the kind's code.  A row without description is read
// only (its kind has no code and so no text).
class TOcorrenciasCaixa {
 public:
  explicit TOcorrenciasCaixa(std::vector<VOZaCNAB::TOcorrencia> Linhas) : fLinhas(std::move(Linhas)) {}
  TVOZaTipoOcorrencia Tipo(int Codigo) const;
  QString Codigo(TVOZaTipoOcorrencia Tipo) const;
  QString Descricao(TVOZaTipoOcorrencia Tipo) const;

 private:
  std::vector<VOZaCNAB::TOcorrencia> fLinhas;
};

// The rows of a and then those of b.
template <class T>
std::vector<T> Mais(std::vector<T> a, std::vector<T> b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The rows both Caixa layouts read alike.
std::vector<VOZaCNAB::TOcorrencia> OcorrenciasComuns240();
std::vector<VOZaCNAB::TOcorrencia> OcorrenciasComuns400();
// The tariffs 1 to 11 of a tariff debit.
const std::vector<VOZaCNAB::TMotivo>& TarifasComuns();
// The text of a motive a kind's list has; empty when the list lacks it.
QString TextoMotivo(const std::vector<VOZaCNAB::TMotivo>& Lista, int Codigo, bool& Listado);

// What the records of both layouts read.
using VOZaCNAB::Contexto;
using VOZaCNAB::Se;
// A one-position field: the first character, "0" for an empty text.
QString Um(const QString& Valor);
// "1" for a person, "2" for a company.
QString Inscricao(TVOZaPessoa Pessoa);
// The document species of the CNAB 240 segment P, "CH" 01 to "CPR" 25
// (the SICOB layout knows the first 22).
const std::vector<std::pair<const char*, const char*>>& Especies240();

// A return whose header is not of bank 104: the file name, then the text.
[[noreturn]] void NaoEhRetornoCaixa(const TVOZaBoleto& Boleto, const QString& Nome);

// Which of Caixa's two layouts wrote a return, as its first two records
// (the file header and, in CNAB 240, the batch header) tell it:
// cobCaixaEconomica (SIGCB), cobCaixaSicob, or cobNenhum when they do not
// tell or tell both.  CNAB 240: the layout versions (file header 164-166,
// SIGCB "050", SICOB "030"; batch header 14-16, SIGCB "030", SICOB "020")
// and the beneficiary in the file header (SIGCB: its code at 59-64 and
// zeros to 72; SICOB: the account at 59-70 with its digits at 71-72).
// CNAB 400: the header's beneficiary (SIGCB: agency 27-30 and code 31-36,
// blanks 37-46; SICOB: agency, operation, account and digit from 27, the
// account ending at 39 and its digit at 40).
TVOZaTipoCobranca LayoutDoRetorno(const QString& Cabecalho, const QString& Lote, bool Cnab240);
}  // namespace VOZaCaixa

class TVOZaCaixaEconomica : public TVOZaBancoClass {
 public:
  explicit TVOZaCaixaEconomica(TVOZaBanco* AOwner);

  QString GetLocalPagamento() const override;
  QString CalcularDigitoVerificador(const TVOZaTitulo& Titulo) override;
  QString TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
  QString TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) override;
  using TVOZaBancoClass::CodMotivoRejeicaoToDescricao;
  QString CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) override;
  TVOZaTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
  QString TipoOcorrenciaToCodRemessa(TVOZaTipoOcorrencia Tipo) override;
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

  // The digit of the beneficiary code (its last six characters).
  QString CalcularDVCedente(const TVOZaTitulo& Titulo);
  // "14"/"11" for "RG", "24"/"21" for "SR" (issued by the beneficiary / by
  // the bank); another wallet raises.
  QString PrefixoNossoNumero(const TVOZaTitulo& Titulo);
  // The prefix and the 15 digits of the nosso número (17 digits).
  QString NossoNumeroCompleto(const TVOZaTitulo& Titulo);
  // The text of a settlement channel of a CNAB 240 return.
  static QString CodigoLiquidacao_Descricao(int CodLiquidacao);
};
