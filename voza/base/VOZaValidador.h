#pragma once
// VOZaValidador: validation and formatting of Brazilian registry numbers
// (CPF, CNPJ, state registration, postal code, GTIN, PIS, Renavam, CNH, ...)
// and the weighted-sum check-digit calculator shared with the bank-slip
// layouts.
//
// A failed validation is data: Validar answers false and leaves the reason in
// MsgErro; only with RaiseExcept set does it raise EVOZaValidadorException.
// Properties are a getter named after the property and a SetXxx setter.

#include "voza/base/Exception.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

TARV_DECLARE_EXCEPTION(EVOZaValidadorException, Exception)

// The kinds of document; the ordinal is the value kept in TipoDocto.
enum TVOZaValTipoDocto : int {
  docCPF = 0,
  docCNPJ,
  docUF,
  docInscEst,
  docNumCheque,
  docPIS,
  docCEP,
  docCartaoCredito,
  docSuframa,
  docGTIN,
  docRenavam,
  docEmail,
  docCNH,
  docPrefixoGTIN,
  docCAEPF,
  docPlacaMercosul
};

enum TVOZaCalcDigFormula : int { frModulo11 = 0, frModulo10PIS, frModulo10 };

// Called with the error message when a check fails.
using TVOZaValidadorMsg = std::function<void(const QString& Mensagem)>;

// Weighted-sum check digit: the digits of Documento are weighted from the
// rightmost one, the weight stepping from MultiplicadorInicial towards
// MultiplicadorFinal and wrapping back.
class TVOZaCalcDigito {
 public:
  TVOZaCalcDigito() = default;

  int MultiplicadorInicial() const { return fsMultIni; }
  void SetMultiplicadorInicial(int v) { fsMultIni = v; }
  int MultiplicadorFinal() const { return fsMultFim; }
  void SetMultiplicadorFinal(int v) { fsMultFim = v; }
  int MultiplicadorAtual() const { return fsMultAtu; }
  void SetMultiplicadorAtual(int v) { fsMultAtu = v; }
  TVOZaCalcDigFormula FormulaDigito() const { return fsFormulaDigito; }
  void SetFormulaDigito(TVOZaCalcDigFormula v) { fsFormulaDigito = v; }
  const QString& Documento() const { return fsDocto; }
  void SetDocumento(const QString& v) { fsDocto = v; }

  int DigitoFinal() const { return fsDigitoFinal; }
  int SomaDigitos() const { return fsSomaDigitos; }
  int ModuloFinal() const { return fsModuloFinal; }

  void Calcular();
  // Weights 2 to 9, MultiplicadorAtual 0, frModulo11; Documento is kept.
  void CalculoPadrao();

 private:
  int fsMultIni = 2;
  int fsMultFim = 9;
  int fsMultAtu = 0;
  TVOZaCalcDigFormula fsFormulaDigito = frModulo11;
  QString fsDocto;
  int fsDigitoFinal = 0;
  int fsSomaDigitos = 0;
  int fsModuloFinal = 0;
};

class TVOZaValidador : public TVOZaComponent {
 public:
  explicit TVOZaValidador(QObject* AOwner = nullptr);
  ~TVOZaValidador() override;

  const QString& IgnorarChar() const { return fsIgnorarChar; }
  void SetIgnorarChar(const QString& v) { fsIgnorarChar = v; }
  const QString& Documento() const { return fsDocumento; }
  void SetDocumento(const QString& v);
  const QString& Complemento() const { return fsComplemento; }
  void SetComplemento(const QString& v) { fsComplemento = v; }
  bool RaiseExcept() const { return fsRaiseExcept; }
  void SetRaiseExcept(bool v) { fsRaiseExcept = v; }
  const TVOZaValidadorMsg& OnMsgErro() const { return fsOnMsgErro; }
  void SetOnMsgErro(TVOZaValidadorMsg v) { fsOnMsgErro = std::move(v); }
  TVOZaValTipoDocto TipoDocto() const { return fsTipoDocto; }
  void SetTipoDocto(TVOZaValTipoDocto v) { fsTipoDocto = v; }
  bool PermiteVazio() const { return fsPermiteVazio; }
  void SetPermiteVazio(bool v) { fsPermiteVazio = v; }
  bool AjustarTamanho() const { return fsAjustarTamanho; }
  void SetAjustarTamanho(bool v) { fsAjustarTamanho = v; }
  bool ExibeDigitoCorreto() const { return fsExibeDigitoCorreto; }
  void SetExibeDigitoCorreto(bool v) { fsExibeDigitoCorreto = v; }

  const QString& DoctoValidado() const { return fsDocto; }
  QString MsgErro() const;
  TVOZaCalcDigito& Modulo() { return *fsModulo; }
  const QString& DigitoCalculado() const { return fsDigitoCalculado; }

  // Checks Documento as a document of kind TipoDocto.
  bool Validar();
  // The cleaned number with the punctuation of its kind; does not validate.
  QString Formatar();

  // Sets MsgErro when UF is not one of the 27 UFs or "EX" (case-sensitive).
  void VerificarUF(const QString& UF);
  // The state-registration check (kind docInscEst), UF in Complemento.
  void VerificarIE();

 private:
  QString LimparDocumento() const;
  void AjustarAoTamanho(int tamanho);
  void VerificarCPF();
  void VerificarCNPJ(bool caepf);
  void VerificarNumCheque();
  void VerificarPIS();
  void VerificarCEP();
  void VerificarCartaoCredito();
  void VerificarSuframa();
  void VerificarGTIN();
  void VerificarPrefixoGTIN();
  void VerificarRenavam();
  void VerificarEmail();
  void VerificarCNH();
  void VerificarPlacaMercosul();

  QString fsIgnorarChar = QStringLiteral("./-");
  QString fsDocumento;
  QString fsComplemento;
  QString fsDocto;
  QString fsMsgErro;
  bool fsRaiseExcept = false;
  TVOZaValidadorMsg fsOnMsgErro;
  TVOZaValTipoDocto fsTipoDocto = docCPF;
  bool fsPermiteVazio = false;
  bool fsAjustarTamanho = false;
  std::unique_ptr<TVOZaCalcDigito> fsModulo;
  bool fsExibeDigitoCorreto = false;
  QString fsDigitoCalculado;
};

// One-call checks: empty text when valid, else the validator's message.  They
// never raise for a bad number and never accept an empty one.
QString ValidarDocumento(TVOZaValTipoDocto TipoDocto, const QString& Documento, const QString& Complemento = QString());
QString ValidarCPF(const QString& Documento);
QString ValidarCNPJ(const QString& Documento);
// Without a copy of the text: true when it is exactly the digits of a right
// CPF (CNPJ), points, slash and hyphen aside; false leaves the verdict to
// ValidarCPF (ValidarCNPJ).
bool CPFTemDigitosCorretos(QStringView Documento);
bool CNPJTemDigitosCorretos(QStringView Documento);
QString ValidarGTIN(const QString& Documento);
QString ValidarPrefixoGTIN(const QString& Documento);
QString ValidarIE(const QString& IE, const QString& UF);
QString ValidarCNPJouCPF(const QString& Documento);

QString FormatarCPF(const QString& CPF);
QString FormatarCNPJ(const QString& CNPJ);
QString FormatarCAEPF(const QString& CAEPF);
QString FormatarCNPJouCPF(const QString& Documento);
QString FormatarCheque(const QString& NumCheque);
QString FormatarPIS(const QString& PIS);
QString FormatarCEP(const QString& CEP);
QString FormatarCEP(int CEP);
QString FormatarSuframa(const QString& Suframa);
QString FormatarPlaca(const QString& Placa);
QString FormatarFone(const QString& Fone, const QString& DDDPadrao = QString());
// Fills the "*" of the mask with the text's characters from the right, "0"
// once the text runs out; other mask characters are copied.
QString AplicarMascara(const QString& Texto, const QString& Mascara);

QString MascaraIE(const QString& IE, const QString& UF);
QString FormatarIE(const QString& IE, const QString& UF);

QString CalcularDigitoModulo11(const QString& Documento, int MultiplicadorInicial, int MultiplicadorFinal);
QString CalcularDigitoGTIN(const QString& Documento);
