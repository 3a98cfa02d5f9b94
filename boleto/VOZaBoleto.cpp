/*
 * Keeps the beneficiary, the titles and the chosen bank of a set of payment slips, writes their
 * CNAB 240 or 400 remittance and reads the bank's return. The component owns a bank selector, the
 * beneficiary and the title list; the selector holds one layout object, replaced when the bank
 * changes, which gives sizes, codes and records. Setters of titles and beneficiary ask that layout
 * while storing, so the bank has to be chosen first. GerarRemessa checks its input and builds the
 * whole text in memory before writing it. LerRetorno puts the earlier settings back when a read
 * fails.
 */
#include "boleto/VOZaBoleto.h"
#include "voza/base/VOZaValidador.h"
#include "boleto/banks/VOZaBancoABCBrasil.h"
#include "boleto/banks/VOZaBancoAmazonia.h"

#include "boleto/banks/VOZaBancoBancoob.h"
#include "boleto/banks/VOZaBancoBanese.h"
#include "boleto/banks/VOZaBancoBanestes.h"
#include "boleto/banks/VOZaBancoBanrisul.h"
#include "boleto/banks/VOZaBancoBic.h"
#include "boleto/banks/VOZaBancoBRB.h"
#include "boleto/banks/VOZaBancoCecred.h"
#include "boleto/banks/VOZaBancoBradesco.h"
#include "boleto/banks/VOZaBancoBradescoSICOOB.h"
#include "boleto/banks/VOZaBancoHSBC.h"
#include "boleto/banks/VOZaBancoBrasil.h"
#include "boleto/banks/VOZaBancoBrasilSICOOB.h"
#include "boleto/banks/VOZaBancoCaixa.h"
#include "boleto/banks/VOZaBancoCaixaSICOB.h"
#include "boleto/banks/VOZaBancoCitiBank.h"
#include "boleto/banks/VOZaBancoCredisis.h"
#include "boleto/banks/VOZaBancoItau.h"
#include "boleto/banks/VOZaBancoMercantil.h"
#include "boleto/banks/VOZaBancoNordeste.h"
#include "boleto/banks/VOZaBancoSafra.h"
#include "boleto/banks/VOZaBancoSafraBradesco.h"
#include "boleto/banks/VOZaBancoSantander.h"
#include "boleto/banks/VOZaBancoSicredi.h"
#include "boleto/banks/VOZaBancoUnicred.h"
#include "boleto/banks/VOZaUniprime.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaBase.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>
#include <cstddef>

// The ordinals the rest of the program relies on (TipoCobrancaDoBanco).
static_assert(static_cast<int>(TVOZaTipoCobranca::cobBancoDoBrasil) == 1);
// These pin number to name at compile time: an enumerator inserted or moved ahead of one of them
// stops the build instead of silently selecting another bank. The last assertion of the group
// shows what an ordinal with no charge type gives: 30 becomes cobNenhum.
static_assert(static_cast<int>(TVOZaTipoCobranca::cobSantander) == 2);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobCaixaEconomica) == 3);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobCaixaSicob) == 4);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobBradesco) == 5);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobItau) == 6);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobSicred) == 8);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobHSBC) == 12);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobBancoDoNordeste) == 13);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobBancoABCBrasil) == 29);
static_assert(TipoCobrancaDoOrdinal(30) == TVOZaTipoCobranca::cobNenhum);
// The ordinals the slip INI file stores.
static_assert(toRetornoAbatimentoCancelado == 71);
// Three points far apart in the enumeration are pinned, so an entry slipped in anywhere before 296
// shifts at least one of them and the build stops, before stored files can be read with the wrong
// meaning.
static_assert(toTipoOcorrenciaNenhum == 282);
static_assert(toRemessaRecusaAlegacaoSacado == 296);

namespace {

const QString kQuebra = QStringLiteral("\n");

// The trimmed text as an integer; ok false when it is not one.
qlonglong ComoInteiro(const QString& Texto, bool& ok) { return Texto.trimmed().toLongLong(&ok); }

// Each title is an object of its own on the heap, a few dozen cache lines
// long, read field by field while its records are written: the title two
// places ahead is asked of memory meanwhile, so that the writer does not
// wait for every line of it in turn.
void AnteciparTitulo(const TListadeBoletos& Lista, int Indice) {
  // The callers pass the current index plus two, so this ends the look-ahead on the last two
  // titles.
  if (Indice >= Lista.Count()) return;
  const char* p = reinterpret_cast<const char*>(Lista[Indice]);
  // One request for every 64 bytes of the object. A prefetch is a hint and does not change the
  // program's result. It covers the title itself, not the text its strings keep elsewhere on the
  // heap.
  for (std::size_t k = 0; k < sizeof(TVOZaTitulo); k += 64) __builtin_prefetch(p + k);
}

}  // namespace

QString MensagemNaoImplementado(const QString& Operacao, const QString& NomeBanco) {
  const QString convite = ConviteForum(QStringLiteral("VURaDOR"), kQuebra);
  // The two-argument form of arg replaces both marks in one pass, so a percent sign with a digit
  // inside the operation's name is not taken for a mark. The line break is added together with the
  // invitation, so that a message without one does not end in an empty line.
  return QString::fromUtf8("Função %1 não implementada  para o banco %2").arg(Operacao, NomeBanco) +
         (convite.isEmpty() ? QString() : kQuebra + convite);
}

// ---- Beneficiary ----

void TVOZaCedente::SetCNPJCPF(const QString& AValue) {
  // Compares with the stored, formatted text: the same number given as bare digits is validated
  // and formatted again, with the same result. TipoInscricao has to be set before this call, since
  // it decides between CPF and CNPJ rules.
  if (AValue == fCNPJCPF) return;
  const QString digitos = SomenteNumeros(AValue);
  if (digitos.isEmpty()) {
    fCNPJCPF.clear();
    return;
  }
  TVOZaValidador validador;
  const bool cpf = TipoInscricao == pFisica;
  validador.SetTipoDocto(cpf ? docCPF : docCNPJ);
  validador.SetIgnorarChar(QStringLiteral("./-"));
  validador.SetRaiseExcept(true);
  // Keeps the rightmost digits, 11 for a person and 14 for a company, so a CPF padded to 14 places
  // as "00012345678909" is validated as "12345678909". The field is assigned after Validar, so an
  // exception there leaves the earlier number in place.
  validador.SetDocumento(digitos.right(cpf ? 11 : 14));
  validador.Validar();
  fCNPJCPF = validador.Formatar();
}

// With a size of 8, "1234" becomes "00001234". Text that is not a number, such as "12-3", and a
// zero both come back as given, so an account with letters or a dash is not altered.
static QString ZerosPeloBanco(const QString& AValue, int Tamanho) {
  bool ok = false;
  const qlonglong n = ComoInteiro(AValue, ok);
  // A number longer than the bank's size is kept whole (never cut to its
  // first digits): the remittance then refuses it with a message.
  return ok && n != 0 && QString::number(n).size() <= Tamanho ? NumeroComZeros(n, Tamanho) : AValue;
}

void TVOZaCedente::SetConta(const QString& AValue) {
  if (AValue == fConta) return;
  // The size is that of the layout selected at this moment. Choosing another bank later does not
  // pad the stored account again, so the bank comes first and the account after it. The same holds
  // for the agency below.
  fConta = ZerosPeloBanco(AValue, fBoleto->Banco().TamanhoConta());
}

void TVOZaCedente::SetAgencia(const QString& AValue) {
  if (AValue == fAgencia) return;
  fAgencia = ZerosPeloBanco(AValue, fBoleto->Banco().TamanhoAgencia());
}

// ---- Occurrence ----

QString TVOZaOcorrencia::Descricao() const {
  // The text is looked up at each call through title, component and bank, so the same occurrence
  // type can read differently once another bank is chosen.
  return fTitulo->VOZaBoleto()->Banco().TipoOcorrenciaToDescricao(Tipo);
}

QString TVOZaOcorrencia::CodigoBanco() const { return fTitulo->VOZaBoleto()->Banco().TipoOCorrenciaToCod(Tipo); }

// ---- Printer link ----

TVOZaBoleto* TVOZaBoletoFCClass::VOZaBoleto() const { return static_cast<TVOZaBoleto*>(fBoleto.data()); }

// Keeps the two ends of the link in agreement together with TVOZaBoleto::SetVOZaBoletoFC, each
// calling the other. The new pointer is stored before either call, so the call coming back finds
// nothing to change and the recursion ends. Moving a printer from slip A to slip B first makes A
// forget it, then makes B take it and release the printer B had.
void TVOZaBoletoFCClass::SetVOZaBoleto(TVOZaBoleto* ABoleto) {
  TVOZaBoleto* antigo = VOZaBoleto();
  if (ABoleto == antigo) return;
  fBoleto = ABoleto;
  if (antigo && antigo->VOZaBoletoFC() == this) antigo->SetVOZaBoletoFC(nullptr);
  if (ABoleto) ABoleto->SetVOZaBoletoFC(this);
}

// ---- Title ----

TVOZaTitulo::TVOZaTitulo(TVOZaBoleto* ABoleto) : OcorrenciaOriginal(this), fBoleto(ABoleto) {
  // These are starting values taken once from the bank and the beneficiary. A title already
  // created does not follow later changes to them, so both have to be set up before titles are
  // added.
  LocalPagamento = ABoleto->Banco().LocalPagamento();
  DataProcessamento = ABoleto->Agora();
  CarteiraEnvio = ABoleto->Cedente().ResponEmissao == tbCliEmite ? tceCedente : tceBanco;
  CaracTitulo = ABoleto->Cedente().CaracTitulo;
}

void TVOZaTitulo::SetNossoNumero(const QString& AValue) {
  const QString digitos = SomenteNumeros(AValue);
  // The limit may depend on the wallet and the agreement, so both need to be set before this
  // number. With a limit of 8, "12-34" is stored as "00001234", while nine digits raise an
  // exception and leave the old number.
  const int tamanho =
      fBoleto->Banco().CalcularTamMaximoNossoNumero(fCarteira, digitos, fBoleto->Cedente().Convenio);
  if (digitos.size() > tamanho)
    throw EVOZaBoletoException(QString::fromUtf8("Tamanho Máximo do Nosso Número é: ") + QString::number(tamanho));
  fNossoNumero = CompletarEsquerda(digitos, tamanho, QLatin1Char('0'));
}

void TVOZaTitulo::SetCarteira(const QString& AValue) {
  if (AValue == fCarteira) return;
  bool ok = false;
  const qlonglong n = ComoInteiro(AValue, ok);
  // A layout without a wallet size keeps the number as it is (never cut to nothing).
  const int tamanho = fBoleto->Banco().TamanhoCarteira();
  // With a wallet size of 2, "9" is stored as "09"; with size 0 it stays "9". A text that is not a
  // number, or a number below 1, is kept exactly as given.
  fCarteira = ok && n >= 1 ? (tamanho > 0 ? NumeroComZeros(n, tamanho) : AValue.trimmed()) : AValue;
}

void TVOZaTitulo::SetCodigoMora(const QString& AValue) {
  if (AValue == fCodigoMora) return;
  // The accepted codes are those of the bank selected now. Repeating the stored value returns
  // earlier without this check, so a code kept from before a change of bank is not tested again.
  // Once a code is set, the empty text is refused, so this setter cannot clear it.
  if (AValue.isEmpty() || !fBoleto->Banco().CodigosMoraAceitos().contains(AValue))
    throw EVOZaBoletoException(QString::fromUtf8("Código de Mora/Juros informado não é permitido para este banco!"));
  fCodigoMora = AValue;
}

void TVOZaTitulo::SetCodigoGeracao(const QString& AValue) {
  if (AValue == fCodigoGeracao) return;
  if (AValue.isEmpty() || !fBoleto->Banco().CodigosGeracaoAceitos().contains(AValue))
    throw EVOZaBoletoException(QString::fromUtf8("Código de Geração Inválido!"));
  fCodigoGeracao = AValue;
}

// Rounded to cents on entry, so whatever reads the value later, such as a record writer, sees two
// decimals.
void TVOZaTitulo::SetValorDocumento(Currency AValue) { fValorDocumento = AValue.RoundABNT(2); }

TVOZaBolLayOut TVOZaTitulo::LayOutImpressora() const {
  // Without a printer linked there is no payment book to check against.
  const TVOZaBoletoFCClass* fc = fBoleto->VOZaBoletoFC();
  return fc ? fc->LayOut : lPadrao;
}

// For a payment book the total comes first: with a total of 0, instalment 1 is refused, while
// setting the total to 12 and then the instalment to 1 passes. Without a linked printer, or with
// another slip layout, either order is accepted.
void TVOZaTitulo::SetParcela(int AValue) {
  if (AValue > fTotalParcelas && LayOutImpressora() == lCarne)
    throw EVOZaBoletoException(
        QString::fromUtf8("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
  fParcela = AValue;
}

void TVOZaTitulo::SetTotalParcelas(int AValue) {
  if (AValue < fParcela && LayOutImpressora() == lCarne)
    throw EVOZaBoletoException(
        QString::fromUtf8("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
  fTotalParcelas = AValue;
}

// A term is held both as a date and as a count of days from the due date, and this fills one from
// the other. A valid date wins over the count, so a caller that wants the count to lead has to
// drop the date first. Without a due date nothing is derived, and the half that was given waits
// until SetVencimento.
void TVOZaTitulo::Sincronizar(TPrazo& P) const {
  if (!fVencimento.isValid()) return;
  if (P.Data.isValid()) {
    // Calendar days are counted without sign: with the due date on 10 March, both 5 March and 15
    // March give 5.
    P.Dias = P.Tipo == diUteis ? ContarDiasUteis(fVencimento, P.Data)
                               : static_cast<int>(std::abs(fVencimento.date().daysTo(P.Data.date())));
  } else if (P.Dias > 0) {
    P.Data = P.Tipo == diUteis ? SomarDiasUteis(P.Dias, fVencimento) : fVencimento.addDays(P.Dias);
  }
}

void TVOZaTitulo::DefinirData(TPrazo& P, const QDateTime& AValue) {
  if (AValue == P.Data) return;
  P.Data = P.Tipo == diUteis && AValue.isValid() ? SomarDiasUteis(0, AValue) : AValue;
  // The old count has to go. If the new date is invalid, meaning the term is being removed, a
  // count left above zero would make Sincronizar rebuild a date from it.
  P.Dias = 0;
  Sincronizar(P);
}

void TVOZaTitulo::DefinirDias(TPrazo& P, int AValue) {
  if (AValue == P.Dias) return;
  P.Dias = AValue;
  // Dropping the date lets the new count lead; otherwise Sincronizar would recompute the count
  // from the old date and undo the change. A count of zero thus leaves no date and no term.
  P.Data = QDateTime();
  Sincronizar(P);
}

void TVOZaTitulo::DefinirTipo(TPrazo& P, TVOZaTipoDiasIntrucao AValue) {
  if (AValue == P.Tipo) return;
  P.Tipo = AValue;
  // When there is a count, it is kept and the date is worked out again in the new unit, so 5
  // calendar days become 5 working days. With a date alone, the date stays and just its count may
  // change.
  if (P.Dias > 0) P.Data = QDateTime();
  Sincronizar(P);
}

void TVOZaTitulo::SetVencimento(const QDateTime& AValue) {
  if (AValue == fVencimento) return;
  fVencimento = AValue;
  // Both terms depend on the due date. Where a date is known the count is taken again: protest on
  // 6 March is 5 days after a due date of 1 March, and 3 after one of 3 March. Where a count was
  // given before any due date, its date appears here.
  Sincronizar(fProtesto);
  Sincronizar(fNegativacao);
}

void TVOZaTitulo::SetDataProtesto(const QDateTime& AValue) { DefinirData(fProtesto, AValue); }
void TVOZaTitulo::SetDiasDeProtesto(int AValue) { DefinirDias(fProtesto, AValue); }
void TVOZaTitulo::SetTipoDiasProtesto(TVOZaTipoDiasIntrucao AValue) { DefinirTipo(fProtesto, AValue); }
void TVOZaTitulo::SetDataNegativacao(const QDateTime& AValue) { DefinirData(fNegativacao, AValue); }
void TVOZaTitulo::SetDiasDeNegativacao(int AValue) { DefinirDias(fNegativacao, AValue); }
void TVOZaTitulo::SetTipoDiasNegativacao(TVOZaTipoDiasIntrucao AValue) { DefinirTipo(fNegativacao, AValue); }

// ---- Bank layout base ----

TVOZaBancoClass::TVOZaBancoClass(TVOZaBanco* AOwner) : fVOZaBanco(AOwner) {}

TVOZaBancoClass::~TVOZaBancoClass() = default;

TVOZaBoleto* TVOZaBancoClass::VOZaBoleto() const { return fVOZaBanco->VOZaBoleto(); }

void TVOZaBancoClass::ErroNaoImplementado(const QString& Operacao) const {
  throw EVOZaBoletoException(MensagemNaoImplementado(Operacao, fNome));
}

QString TVOZaBancoClass::GetLocalPagamento() const {
  return QStringLiteral("Pagar preferencialmente nas agencias do %1").arg(fNome);
}

// Counts from 3 July 2000, which has factor 1000, and starts over at 1000 after 9999: day 8999, 21
// February 2025, gives 9999 and day 9000, the day after, gives 1000 again. The same four digits
// therefore stand for dates 9000 days apart. A missing date gives "0000".
QString TVOZaBancoClass::CalcularFatorVencimento(const QDateTime& DataVencimento) {
  if (!DataVencimento.isValid()) return QStringLiteral("0000");
  const std::int64_t d = QDate(2000, 7, 3).daysTo(DataVencimento.date());
  std::int64_t f = d % 9000 + 1000;
  // The remainder keeps the sign of the day count, so dates before the base can go below zero:
  // 1500 days earlier gives -500, which becomes 0.
  if (f <= 0) f = 0;
  return NumeroComZeros(f, 4);
}

QString TVOZaBancoClass::CalcularDigitoCodigoBarras(const QString& CodigoBarras) {
  // Sets the standard calculation back first, because MontarLinhaDigitavel uses the same fModulo
  // with modulo 10 settings.
  fModulo.CalculoPadrao();
  fModulo.SetDocumento(CodigoBarras);
  fModulo.Calcular();
  // A barcode does not carry 0 as its general check digit, so a result of 0 is written as 1.
  return fModulo.DigitoFinal() == 0 ? QStringLiteral("1") : QString::number(fModulo.DigitoFinal());
}

QString TVOZaBancoClass::FormatarMoraJurosRemessa(int Tamanho, const TVOZaTitulo& Titulo) {
  // The factor for two decimals, used when the layout's setting is outside 0 to 8. Within that
  // range it is ten to that power, so 4 decimals give 10000 and 0 decimals give 1.
  std::int64_t escala = 100;
  if (fCasasDecimaisMoraJuros >= 0 && fCasasDecimaisMoraJuros <= 8) {
    escala = 1;
    for (int i = 0; i < fCasasDecimaisMoraJuros; ++i) escala *= 10;
  }
  // ValorMoraJuros x escala, to the nearest integer, halves to the even one.
  const std::int64_t num = Titulo.ValorMoraJuros.Raw() * escala;
  std::int64_t q = num / Currency::Scale;
  const std::int64_t resto = num % Currency::Scale;
  const std::int64_t dobro = 2 * (resto < 0 ? -resto : resto);
  // Twice the remainder is compared with the scale to avoid fractions. With two decimals, 1.235 is
  // 123.5 and goes from the odd 123 to 124, while 1.225 is 122.5 and stays at the even 122. A
  // negative value moves away from zero in the same way.
  if (dobro > Currency::Scale || (dobro == Currency::Scale && q % 2 != 0)) q += resto < 0 ? -1 : 1;
  return NumeroComZeros(q, Tamanho);
}

QString TVOZaBancoClass::CalcularDigitoVerificador(const TVOZaTitulo&) { return QString(); }

int TVOZaBancoClass::CalcularTamMaximoNossoNumero(const QString&, const QString&, const QString&) {
  return fTamanhoMaximoNossoNum;
}

// From here on come neutral answers, so that a layout overrides just what its bank defines:
// descriptions are empty, codes map to a plain registration, and the number and wallet fields are
// printed as the title holds them.
QString TVOZaBancoClass::TipoDescontoToString(TVOZaTipoDesconto Tipo) { return QString::number(static_cast<int>(Tipo)); }
QString TVOZaBancoClass::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia) { return QString(); }
TVOZaTipoOcorrencia TVOZaBancoClass::CodOcorrenciaToTipo(int) { return toRemessaRegistrar; }
QString TVOZaBancoClass::TipoOCorrenciaToCod(TVOZaTipoOcorrencia) { return QString(); }
QString TVOZaBancoClass::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia, int) { return QString(); }
QString TVOZaBancoClass::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia, const QString&) { return QString(); }
TVOZaTipoOcorrencia TVOZaBancoClass::CodOcorrenciaToTipoRemessa(int) { return toRemessaRegistrar; }
QString TVOZaBancoClass::TipoOcorrenciaToCodRemessa(TVOZaTipoOcorrencia) { return QStringLiteral("01"); }
QString TVOZaBancoClass::MontarCodigoBarras(const TVOZaTitulo&) { return QString(); }
QString TVOZaBancoClass::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) { return Titulo.NossoNumero(); }
QString TVOZaBancoClass::MontarCampoCodigoCedente(const TVOZaTitulo&) { return QString(); }
QString TVOZaBancoClass::MontarCampoCarteira(const TVOZaTitulo& Titulo) { return Titulo.Carteira(); }

// Rearranges the 44 digits of the barcode into the 47 a person types. The first three groups take
// the bank, the currency digit and the 25 digits from index 19 on, each closed by its own modulo
// 10 digit. The general check digit (index 4) and the 14 digits of due factor and value follow
// without one. The currency digit is written as a fixed 9, not read from the barcode.
QString TVOZaBancoClass::MontarLinhaDigitavel(const QString& CodigoBarras, const TVOZaTitulo&) {
  auto digito = [this](const QString& d) {
    return QString::number(VOZaCNAB::CalcularModulo(fModulo, d, 1, 2, frModulo10, 2).DigitoFinal());
  };
  // Splits after the fifth digit and computes the check digit on the digits without the dot:
  // "237912345" gives "23791.2345" followed by its digit.
  auto campo = [&](const QString& d) { return d.left(5) + QLatin1Char('.') + d.mid(5) + digito(d); };
  const QString c1 = CodigoBarras.mid(0, 3) + QLatin1Char('9') + CodigoBarras.mid(19, 5);
  return campo(c1) + QLatin1Char(' ') + campo(CodigoBarras.mid(24, 10)) + QLatin1Char(' ') +
         campo(CodigoBarras.mid(34, 10)) + QLatin1Char(' ') + CodigoBarras.mid(4, 1) + QLatin1Char(' ') +
         CodigoBarras.mid(5, 14);
}

// The headers raise while the records and trailers below quietly do nothing. GerarRemessa asks for
// the header first, so a bank without the chosen layout stops there, before a file is written. A
// new layout has to override the header, the transaction and the trailer together, or its file
// would lack records without any error.
void TVOZaBancoClass::GerarRegistroHeader400(int, QStringList&) { ErroNaoImplementado(QStringLiteral("GerarRemessa400")); }
QString TVOZaBancoClass::GerarRegistroHeader240(int) { ErroNaoImplementado(QStringLiteral("GerarRemessa240")); }
void TVOZaBancoClass::GerarRegistroTransacao400(TVOZaTitulo&, QStringList&) {}
QString TVOZaBancoClass::GerarRegistroTransacao240(TVOZaTitulo&) { return QString(); }
void TVOZaBancoClass::GerarRegistroTrailler400(QStringList&) {}
QString TVOZaBancoClass::GerarRegistroTrailler240(QStringList&) { return QString(); }
void TVOZaBancoClass::LerRetorno400(const QStringList&) { ErroNaoImplementado(QStringLiteral("LerRetorno400")); }
void TVOZaBancoClass::LerRetorno240(const QStringList&) { ErroNaoImplementado(QStringLiteral("LerRetorno240")); }

QString TVOZaBancoClass::CalcularNomeArquivoRemessa() {
  TVOZaBoleto* b = VOZaBoleto();
  const QString pasta = b->DirArqRemessa;
  // A name set by the caller is used as it is, even when that file exists; the search for a free
  // name below is for generated names.
  if (!b->NomeArqRemessa.isEmpty()) return pasta + QLatin1Char('/') + b->NomeArqRemessa;
  // Day and month followed by a two-digit counter: on 5 March the first file is cb050301.rem and,
  // while that one exists, the next is cb050302.rem. After 99 files in a day the search gives up
  // with an error.
  const QString base = pasta + QStringLiteral("/cb") + b->Agora().toString(QStringLiteral("ddMM"));
  for (int n = 1; n <= 99; ++n) {
    const QString candidato = base + NumeroComZeros(n, 2) + QStringLiteral(".rem");
    if (!QFileInfo::exists(candidato)) return candidato;
  }
  throw EVOZaBoletoException(QString::fromUtf8("Não há nome livre para a remessa em ") + pasta);
}

bool TVOZaBancoClass::ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                                          const QString& ACNPJCPF, bool AValidaCodCedente) {
  TVOZaBoleto* b = VOZaBoleto();
  // When the beneficiary is to be taken from the file, there is nothing to compare it with.
  if (b->LeCedenteRetorno) return true;
  TVOZaCedente& c = b->Cedente();
  // The document in the file is compared with bare digits, so the layout has to pass it without
  // punctuation. An empty document or account skips its own check.
  if (!ACNPJCPF.isEmpty() && ACNPJCPF != SomenteNumeros(c.CNPJCPF()))
    throw EVOZaBoletoException(VOZaCNAB::MensagemCNPJRetorno(ACNPJCPF));
  if (!AContaCedente.isEmpty()) {
    bool confere;
    if (AValidaCodCedente) {
      // Here both pairs are compared as numbers, so leading zeros do not matter: "0012" matches
      // "12".
      confere = VOZaCNAB::InteiroDef(AAgencia) == VOZaCNAB::InteiroDef(SomenteNumeros(c.Agencia())) &&
                VOZaCNAB::InteiroDef(AContaCedente) == VOZaCNAB::InteiroDef(SomenteNumeros(c.CodigoCedente));
    } else {
      const QString conta = SomenteNumeros(c.Conta());
      // Here the agency has to match as text, and the file's account is compared with the end of
      // ours, as long as the file gives it: "12345" matches an account stored as "00012345".
      confere = AAgencia == SomenteNumeros(c.Agencia()) && AContaCedente == conta.right(AContaCedente.size());
    }
    if (!confere)
      throw EVOZaBoletoException(VOZaCNAB::MensagemContaRetorno(AAgencia, AContaCedente));
  }
  return true;
}

// ---- Bank selector ----

TVOZaBanco::TVOZaBanco(TVOZaBoleto* AOwner) : fBoleto(AOwner) {
  if (!AOwner) throw EVOZaBoletoException(QStringLiteral("Aowner deve ser do tipo TVOZaBoleto"));
  // A base layout is in place from the start, so sizes and texts can be asked before a bank is
  // chosen.
  fBancoClass = std::make_unique<TVOZaBancoClass>(this);
}

TVOZaBanco::~TVOZaBanco() = default;

void TVOZaBanco::SetTipoCobranca(TVOZaTipoCobranca AValue) {
  if (AValue == fTipoCobranca) return;
  // Has to run while the old layout still exists. A text equal to that bank's default is dropped,
  // so that the new bank's own appears; a text set by the user differs from it and survives the
  // change.
  if (fLocalPagamento == fBancoClass->GetLocalPagamento()) fLocalPagamento.clear();
  // The old layout is destroyed here, so a reference obtained earlier through BancoClass is dead
  // after a change of bank. Setting the same bank again returned above and keeps the object with
  // its state.
  fBancoClass.reset();
  switch (AValue) {
    case TVOZaTipoCobranca::cobBradesco:
      fBancoClass = std::make_unique<TVOZaBancoBradesco>(this);
      break;
    case TVOZaTipoCobranca::cobBancoDoBrasil:
      fBancoClass = std::make_unique<TVOZaBancoBrasil>(this);
      break;
    case TVOZaTipoCobranca::cobItau:
      fBancoClass = std::make_unique<TVOZaBancoItau>(this);
      break;
    case TVOZaTipoCobranca::cobSicred:
      fBancoClass = std::make_unique<TVOZaBancoSicredi>(this);
      break;
    case TVOZaTipoCobranca::cobCaixaEconomica:
      fBancoClass = std::make_unique<TVOZaCaixaEconomica>(this);
      break;
    case TVOZaTipoCobranca::cobCaixaSicob:
      fBancoClass = std::make_unique<TVOZaCaixaEconomicaSICOB>(this);
      break;
    case TVOZaTipoCobranca::cobBanrisul:
      fBancoClass = std::make_unique<TVOZaBanrisul>(this);
      break;
    case TVOZaTipoCobranca::cobSantander:
      fBancoClass = std::make_unique<TVOZaBancoSantander>(this);
      break;
    case TVOZaTipoCobranca::cobBancoSafra:
      fBancoClass = std::make_unique<TVOZaBancoSafra>(this);
      break;
    case TVOZaTipoCobranca::cobSafraBradesco:
      fBancoClass = std::make_unique<TVOZaBancoSafraBradesco>(this);
      break;
    case TVOZaTipoCobranca::cobBancoMercantil:
      fBancoClass = std::make_unique<TVOZaBancoMercantil>(this);
      break;
    case TVOZaTipoCobranca::cobBancoob:
      fBancoClass = std::make_unique<TVOZaBancoob>(this);
      break;
    case TVOZaTipoCobranca::cobBanestes:
      fBancoClass = std::make_unique<TVOZaBancoBanestes>(this);
      break;
    case TVOZaTipoCobranca::cobBancoDaAmazonia:
      fBancoClass = std::make_unique<TVOZaBancoAmazonia>(this);
      break;
    case TVOZaTipoCobranca::cobBRB:
      fBancoClass = std::make_unique<TVOZaBancoBRB>(this);
      break;
    case TVOZaTipoCobranca::cobBradescoSICOOB:
      fBancoClass = std::make_unique<TVOZaBancoBradescoSICOOB>(this);
      break;
    case TVOZaTipoCobranca::cobHSBC: fBancoClass = std::make_unique<TVOZaBancoHSBC>(this); break;
    case TVOZaTipoCobranca::cobBancoDoNordeste: fBancoClass = std::make_unique<TVOZaBancoNordeste>(this); break;
    case TVOZaTipoCobranca::cobBicBanco: fBancoClass = std::make_unique<TVOZaBancoBic>(this); break;
    case TVOZaTipoCobranca::cobBancoCECRED:
      fBancoClass = std::make_unique<TVOZaBancoCecred>(this);
      break;
    case TVOZaTipoCobranca::cobBancoDoBrasilSICOOB:
      fBancoClass = std::make_unique<TVOZaBancoBrasilSICOOB>(this);
      break;
    case TVOZaTipoCobranca::cobUnicredRS:
      fBancoClass = std::make_unique<TVOZaBancoUnicredRS>(this);
      break;
    case TVOZaTipoCobranca::cobUnicredES:
      fBancoClass = std::make_unique<TVOZaBancoUnicredES>(this);
      break;
    case TVOZaTipoCobranca::cobCitiBank: fBancoClass = std::make_unique<TVOZaBancoCitiBank>(this); break;
    case TVOZaTipoCobranca::cobUniprime: fBancoClass = std::make_unique<TVOZaUniprime>(this); break;
    case TVOZaTipoCobranca::cobBancoCresolSCRS: fBancoClass = std::make_unique<TVOZaBancoCresol>(this); break;
    case TVOZaTipoCobranca::cobBancoABCBrasil: fBancoClass = std::make_unique<TVOZaBancoABCBrasil>(this); break;
    case TVOZaTipoCobranca::cobBanese: fBancoClass = std::make_unique<TVOZaBancoBanese>(this); break;
    case TVOZaTipoCobranca::cobCrediSIS: fBancoClass = std::make_unique<TVOZaBancoCredisis>(this); break;
    default:
      // The other banks use the base layout until theirs is built.
      fBancoClass = std::make_unique<TVOZaBancoClass>(this);
      break;
  }
  fTipoCobranca = AValue;
}

QString TVOZaBanco::LocalPagamento() {
  // The default is fetched on first use and then kept, so setting an empty text brings the bank's
  // default back at the next read.
  if (fLocalPagamento.isEmpty()) fLocalPagamento = fBancoClass->GetLocalPagamento();
  return fLocalPagamento;
}

void TVOZaBanco::SetLocalPagamento(const QString& AValue) {
  QString v = AValue;
  while (!v.isEmpty() && v.back().isSpace()) v.chop(1);
  fLocalPagamento = v;
}

// ---- Component ----

TVOZaBoleto::TVOZaBoleto(QObject* AOwner)
    : TVOZaComponent(AOwner),
      fBanco(std::make_unique<TVOZaBanco>(this)),
      fCedente(std::make_unique<TVOZaCedente>(this)),
      fListadeBoletos(std::make_unique<TListadeBoletos>()) {}

TVOZaBoleto::~TVOZaBoleto() {
  // The printer is released first, while the component is still whole, so that it does not keep
  // pointing at it. Titles and beneficiary reach the bank through this component, so the bank goes
  // last.
  SetVOZaBoletoFC(nullptr);
  fListadeBoletos.reset();
  fCedente.reset();
  fBanco.reset();
}

TVOZaTitulo* TVOZaBoleto::CriarTituloNaLista() {
  // The title belongs to the list; the pointer returned is for filling it in and ends with the
  // list's content, for instance when LerRetorno clears it.
  const int i = fListadeBoletos->Add(std::make_unique<TVOZaTitulo>(this));
  return (*fListadeBoletos)[i];
}

// The other half of TVOZaBoletoFCClass::SetVOZaBoleto. The pointer is stored before the calls for
// the same reason, and the old printer is released just when it still points here, so one already
// moved to another slip is left alone.
void TVOZaBoleto::SetVOZaBoletoFC(TVOZaBoletoFCClass* AValue) {
  TVOZaBoletoFCClass* antigo = fBoletoFC.data();
  if (AValue == antigo) return;
  fBoletoFC = AValue;
  if (antigo && antigo->VOZaBoleto() == this) antigo->SetVOZaBoleto(nullptr);
  if (AValue) AValue->SetVOZaBoleto(this);
}

TVOZaTipoCobranca TVOZaBoleto::GetTipoCobranca(int NumeroBanco) const {
  using enum TVOZaTipoCobranca;
  // Several numbers may lead to one type, as 8, 33 and 353 do. Some types known to the selector,
  // such as cobCaixaSicob, have no number here and have to be chosen with SetTipoCobranca. An
  // unknown number raises, which LerRetornoLinhas catches where it merely compares banks.
  switch (NumeroBanco) {
    case 1: return cobBancoDoBrasil;
    case 3: return cobBancoDaAmazonia;
    case 4: return cobBancoDoNordeste;
    case 8: case 33: case 353: return cobSantander;
    case 21: return cobBanestes;
    case 41: return cobBanrisul;
    case 47: return cobBanese;
    case 70: return cobBRB;
    case 85: return cobBancoCECRED;
    case 91: return cobUnicredRS;
    case 97: return cobCrediSIS;
    case 99: return cobUniprime;
    case 104: return cobCaixaEconomica;
    case 136: return cobUnicredES;
    case 237: return cobBradesco;
    case 246: return cobBancoABCBrasil;
    case 341: return cobItau;
    case 389: return cobBancoMercantil;
    case 399: return cobHSBC;
    case 422: return cobSafraBradesco;
    case 745: return cobCitiBank;
    case 748: return cobSicred;
    case 756: return cobBancoob;
    default:
      throw EVOZaBoletoException(QString::fromUtf8("Erro ao configurar o tipo de cobrança.") + kQuebra +
                                 QString::fromUtf8("Número do Banco inválido: ") + QString::number(NumeroBanco));
  }
}

void TVOZaBoleto::ChecarDadosObrigatorios() {
  using enum TVOZaTipoCobranca;
  const TVOZaTipoCobranca tipo = fBanco->TipoCobranca();
  const TVOZaCedente& c = *fCedente;
  if (c.Nome.isEmpty()) throw EVOZaBoletoException(QString::fromUtf8("Nome do cedente não informado"));
  if (c.Conta().isEmpty()) throw EVOZaBoletoException(QString::fromUtf8("Conta não informada"));
  const bool semDigitoConta = tipo == cobBanestes || tipo == cobBanese || tipo == cobCitiBank;
  if (c.ContaDigito.isEmpty() && !semDigitoConta)
    throw EVOZaBoletoException(QString::fromUtf8("Dígito da conta não informado"));
  if (c.Agencia().isEmpty()) throw EVOZaBoletoException(QString::fromUtf8("Agência não informada"));
  // A bank excused from the account digit is excused from the agency digit too; the four others
  // named here lack just the agency one. Checks stop at the first missing item.
  const bool semDigitoAgencia = semDigitoConta || tipo == cobCaixaEconomica || tipo == cobCaixaSicob ||
                                tipo == cobItau || tipo == cobBanrisul;
  if (c.AgenciaDigito.isEmpty() && !semDigitoAgencia)
    throw EVOZaBoletoException(QString::fromUtf8("Dígito da agência não informado"));
}

QString TVOZaBoleto::GerarRemessa(int NumeroRemessa) {
  if (fListadeBoletos->Count() == 0) throw EVOZaBoletoException(QString::fromUtf8("Lista de Boletos está vazia"));
  ChecarDadosObrigatorios();
  // A payer the bank would refuse (no name, no CPF/CNPJ, one with wrong
  // check digits or a wrong number of digits) stops the remittance before
  // anything is written, naming the payer and the title.
  for (int i = 0; i < fListadeBoletos->Count(); ++i) {
    const TVOZaTitulo& t = *(*fListadeBoletos)[i];
    // The title is named in messages by its document number, failing that by SeuNumero and last by
    // its bank number, so that the user can find it.
    const QString titulo = !t.NumeroDocumento.trimmed().isEmpty() ? t.NumeroDocumento.trimmed()
                           : !t.SeuNumero.trimmed().isEmpty()     ? t.SeuNumero.trimmed()
                                                                  : t.NossoNumero().trimmed();
    const QString nome = t.Sacado.NomeSacado.trimmed();
    const QString documento = t.Sacado.CNPJCPF.trimmed();
    if (nome.isEmpty())
      throw EVOZaBoletoException(QString::fromUtf8("Remessa: o sacado do título %1 (CPF/CNPJ \"%2\") não tem nome; "
                                                   "corrija o cadastro do sacado e gere a remessa de novo.")
                                     .arg(titulo, documento));
    if (SomenteNumeros(documento).isEmpty())
      throw EVOZaBoletoException(QString::fromUtf8("Remessa: o sacado %1 (título %2) não tem CPF/CNPJ; "
                                                   "corrija o cadastro do sacado e gere a remessa de novo.")
                                     .arg(nome, titulo));
    // The validator returns its complaint as text, so an empty answer means a valid document. The
    // presence of digits is tested before, so that a missing document gets its own message.
    if (!ValidarCNPJouCPF(documento).isEmpty())
      throw EVOZaBoletoException(QString::fromUtf8("Remessa: o CPF/CNPJ \"%1\" do sacado %2 (título %3) não é válido; "
                                                   "corrija o cadastro do sacado e gere a remessa de novo.")
                                     .arg(documento, nome, titulo));
  }
  if (!QFileInfo(DirArqRemessa).isDir()) {
    if (!DirArqRemessa.isEmpty()) QDir().mkpath(DirArqRemessa);
    // Asked again instead of relying on mkpath, whose result is ignored: the folder may not have
    // been created, or the path may be an ordinary file.
    if (!QFileInfo(DirArqRemessa).isDir())
      throw EVOZaBoletoException(QString::fromUtf8("Diretório inválido:") + kQuebra + DirArqRemessa);
  }
  // Comes after the folder check because the generated name depends on which files are already
  // there.
  const QString arquivo = NomeArqRemessa.isEmpty() ? fBanco->CalcularNomeArquivoRemessa()
                                                   : DirArqRemessa + QLatin1Char('/') + NomeArqRemessa;
  // Each entry converted on its own (a 240 entry holds several records) and
  // every line ended with CR LF, the last one too.  A CNAB 400 line is
  // converted as soon as the next one is written: the list keeps its count,
  // by which the writers number their records, and its last line whole (a
  // writer may read its sequence there), and the lines before are emptied,
  // so that the file's text is not held twice.  CNAB 240 entries stay whole
  // until the trailer is written: a trailer writer may number or total the
  // entries before it.
  const qsizetype titulos = fListadeBoletos->Count();
  QByteArray bytes;
  // Records of 240 or 400 characters plus two for the line end. Ten titles reserve (30 + 4) × 242
  // = 8228 bytes, or 12 × 402 = 4824. It is an estimate that avoids repeated growth; a longer file
  // still fits.
  bytes.reserve(LayoutRemessa == c240 ? (3 * titulos + 4) * 242 : (titulos + 2) * 402);
  QStringList linhas;
  qsizetype convertidas = 0;
  // Converts the lines from the last one done up to, but not including, ate. The counter lives
  // outside the lambda, so repeated calls carry on where they stopped and no line is written
  // twice.
  const auto converter = [&](qsizetype ate) {
    for (; convertidas < ate; ++convertidas) {
      QString& l = linhas[convertidas];
      if (RemoveAcentosArqRemessa) AcrescentarAnsi(bytes, RemoverAcentos(l));
      else AcrescentarAnsi(bytes, l);
      bytes += "\r\n";
      l = QString();
    }
  };
  if (LayoutRemessa == c240) {
    linhas.append(fBanco->GerarRegistroHeader240(NumeroRemessa));
    for (int i = 0; i < fListadeBoletos->Count(); ++i) {
      AnteciparTitulo(*fListadeBoletos, i + 2);
      linhas.append(fBanco->GerarRegistroTransacao240(*(*fListadeBoletos)[i]));
    }
    linhas.append(fBanco->GerarRegistroTrailler240(linhas));
  } else {
    fBanco->GerarRegistroHeader400(NumeroRemessa, linhas);
    // With a header of one line this converts nothing yet; that line is converted once the first
    // title has been added after it.
    converter(linhas.size() - 1);
    for (int i = 0; i < fListadeBoletos->Count(); ++i) {
      AnteciparTitulo(*fListadeBoletos, i + 2);
      fBanco->GerarRegistroTransacao400(*(*fListadeBoletos)[i], linhas);
      converter(linhas.size() - 1);
    }
    fBanco->GerarRegistroTrailler400(linhas);
  }
  converter(linhas.size());
  // The disk is first touched here with the complete content, so an exception from a record writer
  // leaves no partial remittance.
  GravarArquivoInteiro(arquivo, bytes);
  return arquivo;
}

QStringList TVOZaBoleto::CarregarLinhasRetorno(QIODevice* AStream, QString& NomeArquivo) {
  QByteArray bytes;
  if (AStream) {
    NomeArquivo.clear();
    bytes = LerStreamExterno(*AStream);
  } else {
    if (NomeArqRetorno.isEmpty()) throw EVOZaBoletoException(QStringLiteral("NomeArqRetorno deve ser informado."));
    // The name is first tried as given, full path or relative to the current folder, and then
    // inside the return folder.
    NomeArquivo = QFileInfo::exists(NomeArqRetorno) ? NomeArqRetorno : PastaComBarra(DirArqRetorno) + NomeArqRetorno;
    if (!QFileInfo::exists(NomeArquivo))
      throw EVOZaBoletoException(QString::fromUtf8("Arquivo não encontrado:") + kQuebra + NomeArquivo);
    // The bank's file: a regular file under the size cap only.
    try {
      bytes = LerArquivoExterno(NomeArquivo);
    } catch (const EVOZaArquivoException& e) {
      // Callers thus meet one exception type for a file that cannot be read, with the original
      // message kept.
      throw EVOZaBoletoException(e.Message());
    }
  }
  // A DOS end-of-file mark after the last record is no record.
  const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  while (!utf16 && bytes.endsWith('\x1A')) bytes.chop(1);
  QString texto = TextoDeArquivoExterno(bytes);
  // The pairs have to go first: replacing single carriage returns before them would turn each pair
  // into two breaks and put an empty line after every record.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList linhas = texto.split(QLatin1Char('\n'));
  // Line ends at the end of the file hold no record.
  while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

// Recognises the layout and the bank from the first line, checks the lines as a whole and then
// hands them to the bank's reader. It changes LayoutRemessa and possibly the bank as it goes and
// does not undo this itself; LerRetorno does that when an exception passes through.
void TVOZaBoleto::LerRetornoLinhas(const QStringList& Linhas, const QString& NomeArquivo) {
  if (Linhas.isEmpty())
    throw EVOZaBoletoException(QString::fromUtf8("O Arquivo de Retorno:") + kQuebra + NomeArquivo + kQuebra +
                               QString::fromUtf8("está vazio.") + kQuebra +
                               QString::fromUtf8(" Não há dados para processar"));
  const QString& primeira = Linhas.first();
  // A file whose trailing blanks were stripped (as some banks and mail
  // programs deliver it) is known by its header: "02RETORNO" begins a CNAB
  // 400 one; a CNAB 240 one begins with the bank's number and has, at
  // position 143, the code of a return.
  const bool cabecalho400 = primeira.size() < 400 && primeira.startsWith(QLatin1String("02RETORNO"));
  const bool cabecalho240 = primeira.size() >= 143 && primeira.size() < 240 && !cabecalho400 &&
                            SoNumeros(primeira.left(3)) && primeira.at(142) == QLatin1Char('2');
  QString banco;
  if (primeira.size() == 240 || cabecalho240) {
    // Index 142 is position 143. A first line of full length has not been tested for the return
    // code yet, whereas a shortened one was recognised by it.
    if (primeira.mid(142, 1) != QLatin1String("2"))
      throw EVOZaBoletoException(NomeArquivo + kQuebra +
                                 QString::fromUtf8("Não é um arquivo de Retorno de cobrança com layout CNAB240"));
    banco = primeira.mid(0, 3);
    // Stays set after a successful read, so a remittance generated next uses the layout of this
    // file unless the caller sets it again.
    LayoutRemessa = c240;
  } else if (primeira.size() == 400 || cabecalho400) {
    if (!primeira.startsWith(QLatin1String("02RETORNO")))
      throw EVOZaBoletoException(NomeArquivo + kQuebra +
                                 QString::fromUtf8("Não é um arquivo de Retorno de cobrança com layout CNAB400"));
    banco = primeira.mid(76, 3);
    LayoutRemessa = c400;
  } else {
    throw EVOZaBoletoException(NomeArquivo + kQuebra +
                               QString::fromUtf8("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"));
  }
  // Another number of the same bank (Santander's 353) is the same layout.
  const auto mesmoLayout = [this](const QString& numero) {
    try {
      return GetTipoCobranca(static_cast<int>(VOZaCNAB::InteiroDef(numero, 0))) == fBanco->TipoCobranca();
    } catch (const EVOZaBoletoException&) {
      // A number no bank here answers to simply means it is not the same layout; the caller then
      // decides whether that is an error.
      return false;
    }
  };
  if (banco != NumeroComZeros(fBanco->Numero(), 3) && banco != NumeroComZeros(fBanco->NumeroCorrespondente(), 3) &&
      !mesmoLayout(banco)) {
    if (!LeCedenteRetorno)
      throw EVOZaBoletoException(QString::fromUtf8("Arquivo de retorno de banco diferente do Cedente"));
    // Reached when the settings are to follow the file. A number unknown to GetTipoCobranca raises
    // here, this time as a real refusal.
    fBanco->SetTipoCobranca(GetTipoCobranca(static_cast<int>(VOZaCNAB::InteiroDef(banco, 0))));
  }
  // Each record read as if its stripped blanks were there, as far as they
  // can be: a number, value or date past the end of a line was cut off, and
  // refuses the file (VOZaCNAB::CompletarLinhaAparada); an empty line or one
  // longer than the record is still refused.  A file whose header is whole
  // (a CNAB 240 header of 240 characters, a CNAB 400 one that ends with its
  // sequence number "000001") had no blanks stripped: a shorter line of it
  // was cut, and is refused.
  const int tamanho = LayoutRemessa == c240 ? 240 : 400;
  const bool numerados = LayoutRemessa == c400 && primeira.size() == 400 && SoNumeros(primeira.mid(394, 6));
  const bool inteiros = numerados || (LayoutRemessa == c240 && primeira.size() == 240);
  // Taken after the possible change of bank above, since that destroys the earlier layout object.
  const TVOZaBancoClass& layout = fBanco->BancoClass();
  const bool trailerContaLinhas = numerados && layout.TrailerRetorno400ContaLinhas();
  QStringList completas = Linhas;
  // With an intact header the lines are left as they came, so a short one fails the length check
  // below instead of being filled up.
  if (!inteiros)
    for (QString& l : completas) l = VOZaCNAB::CompletarLinhaAparada(l, tamanho);
  const auto danificado = [&](const EVOZaBoletoException& e) {
    return EVOZaBoletoException(QString::fromUtf8("O arquivo de retorno %1 está incompleto ou danificado: %2 Nenhum "
                                                  "título do arquivo foi lido.")
                                    .arg(NomeArquivo, e.Message()));
  };
  // The length check runs in both modes. When a complete file is required, its error is worded as
  // a damaged file and names it; otherwise the original message goes out unchanged.
  if (ExigirArquivoCompleto) {
    try {
      VOZaCNAB::VerificarComprimentos(completas);
    } catch (const EVOZaBoletoException& e) {
      throw danificado(e);
    }
  } else {
    VOZaCNAB::VerificarComprimentos(completas);
  }
  try {
    if (LayoutRemessa == c240) VOZaCNAB::VerificarTipos240(completas);
  } catch (const VOZaCNAB::EVOZaRetornoCortado& e) {
    // Cut records alone are reworded as damage; other exceptions from this step keep their own
    // message.
    throw danificado(e);
  }
  // Runs before the bank's reader, so a file found incomplete does not add a single title.
  if (ExigirArquivoCompleto)
    VOZaCNAB::VerificarArquivoCompleto(completas, LayoutRemessa == c240, trailerContaLinhas, NomeArquivo,
                                       layout.LoteRetorno240PodeContarSoDetalhes());
  try {
    if (LayoutRemessa == c240)
      fBanco->LerRetorno240(completas);
    else
      fBanco->LerRetorno400(completas);
  } catch (const VOZaCNAB::EVOZaRetornoCortado& e) {
    throw danificado(e);
  }
}

void TVOZaBoleto::LerRetorno(QIODevice* AStream) {
  // The titles go first and are not restored on failure: after an unsuccessful read the list is
  // empty, while the settings saved below return to what they were.
  fListadeBoletos->Clear();
  // What a failed read must leave as it was.
  const TVOZaCedente cedente = *fCedente;
  const TVOZaTipoCobranca tipo = fBanco->TipoCobranca();
  const TVOZaLayoutRemessa layout = LayoutRemessa;
  const QDateTime dataArquivo = DataArquivo, dataCredito = DataCreditoLanc;
  const int numeroArquivo = NumeroArquivo;
  try {
    QString nome;
    const QStringList linhas = CarregarLinhasRetorno(AStream, nome);
    LerRetornoLinhas(linhas, nome);
  } catch (...) {
    // Removes titles read before the error. The beneficiary is then restored as a whole copy
    // rather than through its setters, so account and agency are not padded again for whichever
    // bank the file had selected.
    fListadeBoletos->Clear();
    *fCedente = cedente;
    fBanco->SetTipoCobranca(tipo);
    LayoutRemessa = layout;
    DataArquivo = dataArquivo;
    DataCreditoLanc = dataCredito;
    NumeroArquivo = numeroArquivo;
    // Rethrows the exception as it was, so the caller still sees its own type and message.
    throw;
  }
}

TVOZaOcorrenciasRemessa TVOZaBoleto::GetOcorrenciasRemessa() const {
  static const char* const kDescricoes[] = {
      "Remessa Registrar", "Remessa Baixar", "Remessa Debitar Em Conta", "Remessa Conceder Abatimento",
      "Remessa Cancelar Abatimento", "Remessa Conceder Desconto", "Remessa Cancelar Desconto",
      "Remessa Alterar Vencimento", "Remessa Alterar Vencimento Sustar Protesto", "Remessa Protestar",
      "Remessa Sustar Protesto", "Remessa Cancelar Instrucao Protesto Baixa", "Remessa Cancelar Instrucao Protesto",
      "Remessa Dispensar Juros", "Remessa Alterar Nome Endereco Sacado", "Remessa Alterar Numero Controle",
      "Remessa Outras Ocorrencias", "Remessa Alterar Controle Participante", "Remessa Alterar SeuNumero",
      "Remessa Transf Cessao Credito ID Prod10", "Remessa Transferencia Carteira",
      "Remessa Dev Transferencia Carteira", "Remessa Desagendar Debito Automatico",
      "Remessa Acertar Rateio Credito", "Remessa Cancelar Rateio Credito", "Remessa Alterar Uso Empresa",
      "Remessa Nao Protestar", "Remessa Protesto Fins Falimentares", "Remessa Baixa Por Pagto Direto Cedente",
      "Remessa Cancelar Instrucao", "Remessa Alterar Venc Sustar Protesto", "Remessa Cedente Discorda Sacado",
      "Remessa Cedente Solicita Dispensa Juros", "Remessa Outras Alteracoes", "Remessa Alterar Modalidade",
      "Remessa Alterar Exclusivo Cliente", "Remessa Nao Cobrar Juros Mora", "Remessa Cobrar Juros Mora",
      "Remessa Alterar Valor Titulo", "Remessa Excluir Sacador Avalista", "Remessa Alterar Numero Dias Protesto",
      "Remessa Alterar Prazo Protesto", "Remessa Alterar Prazo Devolucao", "Remessa Alterar Outros Dados",
      "Remessa Alterar Dados Emissao Bloqueto", "Remessa Alterar Protesto Devolucao",
      "Remessa Alterar Devolucao Protesto", "Remessa Negativacao Serasa"};
  // Guards the number of descriptions but not their order: each text is paired with the occurrence
  // whose ordinal is its position, so two texts swapped would compile and be shown for the wrong
  // instruction.
  static_assert(std::size(kDescricoes) == 48);
  TVOZaOcorrenciasRemessa r;
  r.reserve(std::size(kDescricoes));
  for (int k = 0; k < static_cast<int>(std::size(kDescricoes)); ++k)
    r.push_back({static_cast<TVOZaTipoOcorrencia>(k), QString::fromUtf8(kDescricoes[k])});
  return r;
}
