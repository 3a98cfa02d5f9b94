/*
 * Builds the bank's key, slip fields, bar code and remittance lines from a title and its
 * beneficiary, and reads a return file back into titles. The lines come from records of numbered
 * positions, built on first use and kept; Montar fills one from a TContexto, so nothing of a title
 * may be stored in them. The key feeds both the nosso-número field and the free field of the bar
 * code. For a title's line, GerarRegistroTransacao400 must fill the context's Valores before
 * Detalhe reads them. A return is checked against its beneficiary before the title list is
 * cleared.
 */
#include "boleto/banks/VOZaBancoBRB.h"

#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>
#include <cstdlib>

namespace VOZaBRB {

using namespace VOZaCNAB;
using C = TContexto;

// Needs a context made with a title. The one for Header is made from the bank alone, so a header
// field must not go through here.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }

// Drops punctuation and fills with zeros to three digits: "58" gives "058". The key, the header
// and the account check of the return share this form, so a change here moves all three.
QString Agencia3(const TVOZaCedente& c) { return Nove(SomenteNumeros(c.Agencia()), 3); }
QString Conta6(const TVOZaCedente& c) { return Nove(SomenteNumeros(c.Conta()), 6); }
// The key holds one character for the digit, so an empty one becomes "0" and a longer one is cut
// to its first.
QString DigitoConta(const TVOZaCedente& c) { return c.ContaDigito.isEmpty() ? QStringLiteral("0") : c.ContaDigito.left(1); }

const TRegistro& Chave() {
  // Twenty-three positions, without the two check digits. Agency 58, account 123456-7, modality 1
  // and nosso número 12345 give "000" "058" "123456" "7" "1" "012345" "070". The number goes
  // through an integer first, so zeros on its left don't take up any of the six places.
  static const TRegistro r(QStringLiteral("BRB chave ASBACE"), 23,
      {Literal(1, 3, QStringLiteral("000")),
       N(4, 6, [](const C& c) { return Agencia3(Ced(c)); }),
       N(7, 12, [](const C& c) { return Conta6(Ced(c)); }),
       N(13, 13, [](const C& c) { return DigitoConta(Ced(c)); }),
       N(14, 14, [](const C& c) { return Ced(c).Modalidade.trimmed().left(1); }),
       N(15, 20, [](const C& c) { return Nove(QString::number(InteiroDef(Tit(c).NossoNumero())), 6); }),
       NI(21, 23, [](const C& c) { return c.Banco->Numero(); })});
  return r;
}

const TRegistro& CampoLivre() {
  // The cast holds because MontarCodigoBarras below passes this record with a bank of this class;
  // used with another bank's context it would be undefined behaviour. The key fills all 25
  // positions, so its check of the modality also guards the bar code.
  static const TRegistro r(QStringLiteral("BRB campo livre"), 25,
      {A(1, 25, [](const C& c) { return static_cast<const TVOZaBancoBRB*>(c.Banco)->MontarChaveASBACE(Tit(c)); })});
  return r;
}

// The work of the detail on the title's instructions: each with its
// parameter, and the nosso-número field.
enum TValor { vInstrucao1, vParametro1, vInstrucao2, vParametro2, vNossoNumero, kValores };
// Valid once Valores has been resized to kValores; the contexts of the header and of the key don't
// do that.
const QString& V(const C& c, int i) { return c.Valores[i]; }

QString Especie(const QString& e) {
  // The kind is put in capitals before the search, so "np" gives "22"; a kind outside the four
  // gives "39".
  static const TTabelaTextos t({{"DM", "21"}, {"NP", "22"}, {"RC", "25"}, {"DP", "31"}}, false, QStringLiteral("39"));
  return t.Codigo(e.toUpper());
}
QString Pessoa(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9"); }

const TRegistro& Header() {
  // The date has the year first here, while the detail writes the day first. The last field is the
  // number of titles plus one: two titles give "000003".
  static const TRegistro r(QStringLiteral("BRB header"), 39,
      {Literal(1, 9, QStringLiteral("DCB001075")),
       N(10, 12, [](const C& c) { return Agencia3(Ced(c)); }),
       N(13, 18, [](const C& c) { return Conta6(Ced(c)); }),
       N(19, 19, [](const C& c) { return Ced(c).ContaDigito; }),
       Data(20, 27, QStringLiteral("yyyyMMdd"), [](const C& c) { return c.Boleto->Agora(); }),
       A(28, 33, [](const C& c) { return c.Boleto->Agora().toString(QStringLiteral("HHmmss")); }),
       NI(34, 39, [](const C& c) { return c.QuantidadeTitulos + 1; })});
  return r;
}

const TRegistro& Detalhe() {
  // The fields at 210-221 and 276-283 come from Valores, prepared per title; the others are read
  // straight from the title or the beneficiary. The fine goes out times 100 and rounded, so 2% is
  // "00200". Rounding matters: 2.3 * 100 is slightly under 230 in a double, and a bare cast would
  // give 229.
  static const TRegistro r(QStringLiteral("BRB detalhe"), 400,
      {Literal(1, 2, QStringLiteral("01")),
       N(3, 5, [](const C& c) { return Ced(c).Agencia(); }),
       N(6, 11, [](const C& c) { return Ced(c).Conta(); }),
       N(12, 12, [](const C& c) { return Ced(c).ContaDigito; }),
       A(13, 26, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       A(27, 61, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(62, 96, [](const C& c) {
         // Street "Rua A", number "10" and complement "ap 1" give "Rua A, 10 ap 1".
         const TVOZaSacado& s = Tit(c).Sacado;
         return s.Logradouro + QStringLiteral(", ") + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       A(97, 111, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(112, 113, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(114, 121, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(122, 122, [](const C& c) { return Pessoa(Tit(c).Sacado.Pessoa); }),
       A(123, 135, [](const C& c) { return Tit(c).SeuNumero; }),
       A(136, 136, [](const C& c) { return Ced(c).Modalidade.left(1); }),
       Data(137, 144, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(145, 146, [](const C& c) { return Especie(Tit(c).EspecieDoc); }),
       Literal(147, 148, QStringLiteral("00")),
       Literal(149, 150, QStringLiteral("02")),
       Literal(151, 153, QStringLiteral("070")),
       A(154, 157, [](const C& c) {
         // An agreement that is empty or all spaces is sent as "0050"; otherwise its first four
         // characters go.
         const QString& convenio = Ced(c).Convenio;
         return convenio.trimmed().isEmpty() ? QStringLiteral("0050") : convenio.left(4);
       }),
       Brancos(158, 187),
       Data(188, 195, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(196, 209, [](const C& c) { return Tit(c).ValorDocumento(); }),
       N(210, 221, [](const C& c) { return V(c, vNossoNumero); }),
       A(222, 223, [](const C& c) { return Se(Tit(c).ValorMoraJuros > Currency(), "50", "00"); }),
       Centavos(224, 237, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Centavos(238, 251, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(252, 253, [](const C& c) { return Se(Tit(c).ValorDesconto > Currency(), "53", "00"); }),
       Data(254, 261, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // The date follows the amount: without a discount an invalid date is handed over, even
         // when the title still holds a discount date.
         return Tit(c).ValorDesconto > Currency() ? Tit(c).DataDesconto : QDateTime();
       }),
       Centavos(262, 275, [](const C& c) { return Tit(c).ValorDesconto; }),
       N(276, 277, [](const C& c) { return V(c, vInstrucao1); }),
       N(278, 279, [](const C& c) { return V(c, vParametro1); }),
       N(280, 281, [](const C& c) { return V(c, vInstrucao2); }),
       N(282, 283, [](const C& c) { return V(c, vParametro2); }),
       NI(284, 288, [](const C& c) { return static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)); }),
       A(289, 328, [](const C& c) { return Ced(c).Nome; }),
       Brancos(329, 400)});
  return r;
}

// Puts the instruction in the first free one of the two (a free one is "00").
void Colocar(QStringList& v, const QString& Instrucao, const QString& Parametro) {
  // The parameter goes to i + 1, which relies on TValor placing each parameter right after its
  // instruction. When neither place is "00" the function returns with the list unchanged and the
  // instruction isn't sent.
  for (const int i : {vInstrucao1, vInstrucao2}) {
    if (v[i].trimmed() == QLatin1String("00")) {
      v[i] = Instrucao;
      v[i + 1] = Parametro;
      return;
    }
  }
}

// The sign is dropped, so a date five days before or after the due date gives "05".
QString Dias2(int Dias) { return Nove(QString::number(std::abs(Dias)), 2); }

void Instrucoes(const TVOZaTitulo& t, QStringList& v) {
  // The order sets the priority. Interest owns the first place and the fine the second; the
  // payment limit and then the protest take what is left. With a fine and no interest, the limit
  // gets the first place and the protest finds none.
  const bool juros = t.ValorMoraJuros > Currency();
  v[vInstrucao1] = juros ? QStringLiteral("01") : QStringLiteral("00");
  v[vParametro1] = juros ? QStringLiteral("01") : QStringLiteral("00");
  const bool multa = t.PercentualMulta > 0;
  v[vInstrucao2] = multa ? QStringLiteral("03") : QStringLiteral("00");
  v[vParametro2] = multa ? QStringLiteral("01") : QStringLiteral("00");
  if (DataDefinida(t.DataLimitePagto)) {
    // Only the days are compared, so a limit later on the due date itself still counts as "13",
    // with "00" days. Any other day gives "94" and the distance in days.
    const bool noVencimento = t.DataLimitePagto.date() == t.Vencimento().date();
    Colocar(v, noVencimento ? QStringLiteral("13") : QStringLiteral("94"), Dias2(DiasEntre(t.Vencimento(), t.DataLimitePagto)));
  }
  if (DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento()) {
    // A term in business days is sent as the title states it; counting the days between the dates
    // would include weekends. Other terms use the calendar difference.
    const int dias = t.TipoDiasProtesto() == diUteis ? t.DiasDeProtesto() : DiasEntre(t.Vencimento(), t.DataProtesto());
    Colocar(v, QStringLiteral("09"), Dias2(dias));
  }
}

const std::vector<TCampoLeitura>& DetalheLeitura() {
  // The nosso número is read from twelve positions, the width MontarCampoNossoNumero writes. Text
  // fields keep their padding, so SeuNumero comes back thirteen characters long.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(71, 82, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(93, 105, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerData(111, 118, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerTexto(129, 140, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(149, 156, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(157, 169, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(180, 192, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(206, 218, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(219, 231, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(232, 244, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(245, 257, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(258, 270, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(284, 296, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(300, 307, [](TVOZaTitulo& t, const QDateTime& d) { t.DataBaixa = d; })};
  return campos;
}

}  // namespace VOZaBRB

TVOZaBancoBRB::TVOZaBancoBRB(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  // The agency and account sizes match the widths Agencia3 and Conta6 give, and twelve is the
  // length of the nosso-número field cut from the key.
  fDigito = 1;
  fNome = QStringLiteral("BRB");
  fNumero = 70;
  fTamanhoMaximoNossoNum = 12;
  fTamanhoAgencia = 3;
  fTamanhoConta = 6;
  fTamanhoCarteira = 3;
}

// ---- Numbering ----

QString TVOZaBancoBRB::CalculaDigitosChaveASBACE(const QString& ChaveASBACESemDigito) const {
  // The cut lets a caller pass a key that already has its digits: what follows the 23rd character
  // doesn't count.
  return VOZaCNAB::DigitosASBACE(ChaveASBACESemDigito.left(23));
}

QString TVOZaBancoBRB::MontarChaveASBACE(const TVOZaTitulo& Titulo) const {
  // Checked before the record is built, so that a key with no modality at position 14 never
  // reaches a slip or a bar code.
  if (Titulo.VOZaBoleto()->Cedente().Modalidade.trimmed().isEmpty())
    throw EVOZaBoletoException(QString::fromUtf8("Campo Modalidade não informado, impossivel continuar."));
  // The const_cast is there because the method is const and the context takes the bank as a plain
  // pointer; the key's fields only read from it.
  const QString chave =
      VOZaBRB::Chave().Montar(VOZaCNAB::Contexto(const_cast<TVOZaBancoBRB*>(this), &Titulo));
  return chave + CalculaDigitosChaveASBACE(chave);
}

// Skips the thirteen characters of "000", agency, account and digit. What stays is modality, six
// digits, bank and check digits: "101234507069".
QString TVOZaBancoBRB::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) { return MontarChaveASBACE(Titulo).mid(13); }

QString TVOZaBancoBRB::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  bool ok = false;
  // The account is turned into a number to drop its zeros and then filled again to six digits.
  // Letters, an empty account or a negative number raise.
  const qlonglong conta = c.Conta().trimmed().toLongLong(&ok);
  if (!ok || conta < 0)
    throw EVOZaBoletoException(QString::fromUtf8("Conta do cedente não é um número: ") + c.Conta());
  // "000,000" with the point of pt-BR between the thousands.
  QString digitos = CompletarEsquerda(QString::number(conta), 6, QLatin1Char('0'));
  // Works from the right, so an insertion doesn't move the places still to come: "1234567" becomes
  // "1234.567" and then "1.234.567".
  for (qsizetype i = digitos.size() - 3; i > 0; i -= 3) digitos.insert(i, QLatin1Char('.'));
  return QStringLiteral("000-") + CompletarEsquerda(c.Agencia(), 3, QLatin1Char('0')) + QLatin1Char('.') + digitos +
         QLatin1Char('-') + VOZaBRB::DigitoConta(c);
}

QString TVOZaBancoBRB::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaBRB::CampoLivre(), false);
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoBRB::CodOcorrenciaToTipo(int CodOcorrencia) {
  // Codes 6 and 9 give the same kind, so the original code can't be recovered from it;
  // TipoOCorrenciaToCod answers "06" for both.
  switch (CodOcorrencia) {
    case 0: return toRetornoBaixadoPorDevolucao;
    case 2: return toRetornoRegistroConfirmado;
    case 5: return toRetornoLiquidadoSemRegistro;
    case 6: case 9: return toRetornoLiquidado;
    default: return toRetornoOutrasOcorrencias;
  }
}

QString TVOZaBancoBRB::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  switch (Tipo) {
    case toRetornoBaixadoPorDevolucao: return QStringLiteral("00");
    case toRetornoRegistroConfirmado: return QStringLiteral("02");
    case toRetornoLiquidadoSemRegistro: return QStringLiteral("05");
    case toRetornoLiquidado: return QStringLiteral("06");
    default: return TVOZaBancoClass::TipoOCorrenciaToCod(Tipo);
  }
}

// ---- Files ----

void TVOZaBancoBRB::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // The header carries the count, so the titles must all be in the list before it is written.
  ctx.QuantidadeTitulos = VOZaBoleto()->ListadeBoletos().Count();
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaBRB::Header().Montar(ctx));
}

void TVOZaBancoBRB::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  // v refers to the list inside ctx, so what is written here is what Detalhe reads. The resize
  // must come first, since Instrucoes writes by index.
  v.resize(VOZaBRB::kValores);
  VOZaBRB::Instrucoes(Titulo, v);
  // The fallback of 1 sends a blank modality to MontarCampoNossoNumero, which raises. With a
  // fallback of 0 it would go out as twelve zeros, as modality 3 does.
  const std::int64_t modalidade = VOZaCNAB::InteiroDef(VOZaBoleto()->Cedente().Modalidade, 1);
  v[VOZaBRB::vNossoNumero] =
      modalidade == 1 || modalidade == 2 ? MontarCampoNossoNumero(Titulo) : QStringLiteral("000000000000");
  const QString registro = VOZaBRB::Detalhe().Montar(ctx);
  // The instructions sent become the title's once its line is built.
  Titulo.Instrucao1 = v[VOZaBRB::vInstrucao1];
  Titulo.Instrucao2 = v[VOZaBRB::vInstrucao2];
  VOZaCNAB::Adicionar400(ARemessa, registro);
}

void TVOZaBancoBRB::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  // value(0) gives an empty string for an empty list, where at(0) would be out of range.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  if (header.Texto(3, 9).toUpper() != QLatin1String("RETORNO"))
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") + fNome);
  if (!b->LeCedenteRetorno) {
    // The header names the beneficiary at 27-46: agency, account and its
    // digit, zero-filled on the left.
    const TVOZaCedente& c = b->Cedente();
    // Zeros on the left are dropped on both sides: "00000000000581234567" and "0581234567" both
    // become "581234567". A field of zeros alone becomes empty and is refused.
    const QString doArquivo = header.Aparado(27, 46);
    const QString nossa = VOZaBRB::Agencia3(c) + VOZaBRB::Conta6(c) + VOZaBRB::DigitoConta(c);
    if (!SoNumeros(doArquivo) || !SoNumeros(nossa) || RemoverZerosEsquerda(doArquivo).isEmpty() ||
        RemoverZerosEsquerda(doArquivo) != RemoverZerosEsquerda(nossa))
      throw EVOZaBoletoException(VOZaCNAB::MensagemContaRetorno(doArquivo.right(10).left(3), doArquivo.right(7)));
  }
  // A detail names its beneficiary by the code at 21-37 (2-17 hold the
  // payer's inscription): a detail that names one names the header's
  // (27-46), compared as numbers, or the first detail's when the header
  // names none.
  // A field of zeros alone names nothing (as a blank one).
  const auto nomeia = [](const QString& t) {
    return !t.isEmpty() && !(SoNumeros(t) && t.count(QLatin1Char('0')) == t.size());
  };
  const auto ehTitulo = [](const VOZaCNAB::TLinhaRetorno& l) { return l.Linha().startsWith(QLatin1Char('1')); };
  QString beneficiario = header.Aparado(27, 46);
  // Reached without a name only when LeCedenteRetorno skipped the check above. The first title
  // line that names a code then becomes the reference for the others.
  if (!nomeia(beneficiario)) {
    beneficiario.clear();
    VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& l) {
      if (beneficiario.isEmpty() && ehTitulo(l) && nomeia(l.Aparado(21, 37))) beneficiario = l.Aparado(21, 37);
    });
  }
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& l) {
    const QString codigo = l.Aparado(21, 37);
    if (!ehTitulo(l) || !nomeia(codigo)) return;
    // beneficiario can be empty here only if no title line names a code, and then the line above
    // has already returned for each of them. A code with letters never matches and raises.
    if (SoNumeros(codigo) && SoNumeros(beneficiario) &&
        RemoverZerosEsquerda(codigo) == RemoverZerosEsquerda(beneficiario))
      return;
    VOZaCNAB::ConferirNaLinha(l, [&] {
      throw EVOZaBoletoException(VOZaCNAB::MensagemContaRetorno(codigo.right(10).left(3), codigo.right(7)));
    });
  });
  // The account checks are over at this point, so a return of another beneficiary has left the
  // titles in the list as they were.
  b->DataArquivo = header.Data(95, 102);
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    if (linha.Texto(1, 1) != QLatin1String("1")) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // A code that isn't a number is read as 0 and so becomes toRetornoBaixadoPorDevolucao.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110))));
    VOZaCNAB::LerCampos(VOZaBRB::DetalheLeitura(), linha, t);
  });
}
