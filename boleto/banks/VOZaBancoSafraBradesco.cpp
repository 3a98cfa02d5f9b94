/*
 * Works out the check digit, the printed boxes and the bar code of a slip, writes the CNAB 400
 * remittance and reads the return. The record layouts are tables of positions with small getters
 * or setters, and the class methods run them over a context or a line. A remittance must go
 * header, transactions, trailer, because these steps share FNumeroRemessa and fTotais. A return
 * goes the other way: the header is checked first, then each detail line becomes a title. Ano
 * supplies the year to the digit, the bar code and the box, so the three agree.
 */
#include "boleto/banks/VOZaBancoSafraBradesco.h"

#include "boleto/banks/VOZaBancoBradesco.h"
#include "boleto/banks/VOZaSafra400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

namespace VOZaSafraBradescoLayout {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences the title with no test, so a record that uses it may be built only from a context
// made with a title, as GerarRegistroTransacao400 does. The header and trailer contexts are made
// without one.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }

// The two digits of the year of the document (of today when it has no date).
QString Ano(const TVOZaTitulo& Titulo) {
  // 20 December 2024 gives "24". A title with no valid DataDocumento follows the boleto's clock
  // instead, so its digit and bar code are worked out with another year once the clock passes New
  // Year.
  const QDateTime d = Titulo.DataDocumento.isValid() ? Titulo.DataDocumento : Titulo.VOZaBoleto()->Agora();
  return d.toString(QStringLiteral("yy"));
}

// Pairs return codes with occurrence types for both directions. The first two lists are empty, and
// the lookups below pass c400. A code that is not listed, such as 4, becomes
// toRetornoOutrasOcorrencias; that type has no code of its own and goes back as 2, so a trip
// through both directions need not return the same code.
const TTabelaOcorrencias& Ocorrencias() {
  static const TTabelaOcorrencias t({}, {},
      {{2, toRetornoRegistroConfirmado, nullptr},
       {3, toRetornoRegistroRecusado, nullptr},
       {6, toRetornoLiquidado, nullptr},
       {7, toRetornoLiquidadoParcialmente, nullptr},
       {9, toRetornoBaixaAutomatica, nullptr},
       {10, toRetornoBaixadoInstAgencia, nullptr},
       {11, toRetornoTituloEmSer, nullptr},
       {12, toRetornoAbatimentoConcedido, nullptr},
       {13, toRetornoAbatimentoCancelado, nullptr},
       {14, toRetornoVencimentoAlterado, nullptr},
       {15, toRetornoLiquidadoEmCartorio, nullptr},
       {16, toRetornoBaixadoFrancoPagamento, nullptr},
       {19, toRetornoRecebimentoInstrucaoProtestar, nullptr},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto, nullptr},
       {23, toRetornoEncaminhadoACartorio, nullptr},
       {40, toRetornoBaixaPorProtesto, nullptr},
       {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
       {42, toRetornoRetiradoDeCartorio, nullptr},
       {43, toRetornoDespesasProtesto, nullptr}},
      toRetornoOutrasOcorrencias, 2);
  return t;
}

// Looked up by the number that Ocorrencias gives for a type. A code added to that table needs a
// line here too, or its description comes out empty.
const std::vector<TMotivo> kDescricoes = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferencia de Carteira (Entrada)"},
    {5, "05-Transferencia de Carteira (Baixa)"},
    {6, "06-Liquidacao Normal"},
    {7, "07-Liquidacao Parcial"},
    {9, "09-Baixado Automaticamente"},
    {10, "10-Baixado Conforme Instrucoes"},
    {11, "11-Titulos em Ser (Para Arquivo Mensal)"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Liquidacao em Cartorio"},
    {16, "16-Baixado por Entrega Franco de Pagamento"},
    {17, "17-Entrada por Bordero Manual"},
    {18, "18-Alteracao de Uso do Cedente"},
    {19, "19-Confirmacao de Instrucao de Protesto"},
    {20, "20-Confirmacao de Instrucao de Sustacao de Protesto"},
    {21, "21-Transferencia de Cedente"},
    {23, "23-Titulo Enviado a Cartorio"},
    {40, "40-Baixa de Titulo Protestado"},
    {41, "41-Liquidacao de Titulo Baixado"},
    {42, "42-Titulo Retirado do Cartorio"},
    {43, "43-Despesa de Cartorio"},
    {44, "44-Aceite do Titulo DDA pelo Sacado"},
    {45, "45-Nao Aceite do Titulo DDA pelo Sacado"},
    {51, "51-Valor do Titulo Alterado"},
    {52, "52-Acerto de Data de Emissao"},
    {53, "53-Acerto de Cod. Especie Docto"},
    {54, "54-Alteracao de Seu Numero"},
    {60, "60-Equalizacao Vendor"},
    {77, "77-Alt. Instr. Cobr. - Juros;"},
};

// One list for every kind.
const std::vector<TMotivo> kMotivos = {
    {1, "001-Moeda Invalida"},
    {2, "002-Moeda Invalida Para Carteira"},
    {3, "003-Carteira Tres Invalida Para Tipo de Moeda"},
    {4, "004-Tipo de IOF Invalido Para Cobranca de Seguros"},
    {5, "005-Tipo de IOF Invalido Para Valor de IOF"},
    {6, "006-Valor de IOF Invalido"},
    {7, "007-Prazo Invalido Para Cobranca de Seguros"},
    {8, "008-Data de Vencimento Invalida"},
    {9, "009-Vencimento Fora do Prazo de Operacao"},
    {10, "010-CEP Nao Numerico"},
    {11, "011-Nosso Numero Fora da Faixa"},
    {12, "012-CEP de Cidade Inexistente"},
    {13, "013-CEP Fora de Faixa da Cidade"},
    {14, "014-UF Invalida Para CEP da Cidade"},
    {15, "015-CEP Zerado"},
    {16, "016-CEP Nao Consta na Tabela Safra"},
    {17, "017-CEP Nao Consta Tabela Banco Correspondente"},
    {18, "018-Nosso Numero Duplicado"},
    {19, "019-Taxa de Juros Nao Numerica"},
    {20, "020-Taxa de Juros Invalida"},
    {21, "021-Data de Emissao Invalida"},
    {22, "022-Data de Emissao Posterior a Data de Entrada"},
    {23, "023-Especie de Titulo Invalida"},
    {24, "024-Especie Nao Permitida Para Carteira"},
    {25, "025-Instrucao Invalida"},
    {26, "026-Nome do Sacado Nao Informado"},
    {27, "027-Endereco do Sacado Nao Informado"},
    {28, "028-Nosso Numero Nao Numerico ou Zerado"},
    {29, "029-Nosso Numero Com Digito de Controle Errado"},
    {30, "030-Valor do Titulo Zerado ou Invalido"},
    {31, "031-Valor do Abatimento Invalido"},
    {32, "032-Valor do Desconto Invalido"},
    {33, "033-Data Limite Para Desconto Invalida"},
    {34, "034-Valor do Desconto Maior ou Igual ao Valor do Titulo"},
    {35, "035-Codigo de Movimento Invalido"},
    {36, "036-Tipo de Inscricao do Sacado Invalido"},
    {37, "037-CPF/CNPJ do Sacado Invalido"},
    {38, "038-Cidade do Sacado Nao Informada"},
    {39, "039-UF do Sacado Invalida"},
    {40, "040-Prazo Para Protesto Invalido"},
    {41, "041-Titulo Sem Instrucao de Protesto"},
    {42, "042-Codigo Para Baixa ou Devolucao Invalido"},
    {43, "043-Prazo Para Baixa ou Devolucao Invalido"},
    {44, "044-Codigo da Moeda Invalido"},
    {45, "045-Data de Operacao Invalida"},
    {46, "046-Titulo Nao Cadastrado"},
    {47, "047-Titulo Ja Cadastrado"},
    {48, "048-Alteracao de Vencimento Nao Permitida"},
    {49, "049-Abatimento a Cancelar Nao Consta no Titulo"},
    {50, "050-Nao Houve Alteracao de Dados"},
    {51, "051-Agencia Cobradora Invalida"},
    {52, "052-Agencia Cobradora Nao Consta na Tabela"},
    {53, "053-Valor de Mora Invalido"},
    {54, "054-Data de Mora Invalida"},
    {55, "055-Valor da Multa Invalido"},
    {56, "056-Data da Multa Invalida"},
    {57, "057-Cliente Bloqueado"},
    {58, "058-Carteira Invalida"},
    {59, "059-Carteira Nao Permitida Para o Cliente"},
    {60, "060-Conta Corrente do Cedente Invalida"},
    {61, "061-Codigo da Empresa Invalido"},
    {62, "062-Sacador Avalista Nao Informado"},
    {63, "063-CPF/CNPJ do Sacador Avalista Invalido"},
    {64, "064-Seu Numero Nao Informado"},
    {65, "065-Seu Numero Duplicado"},
    {66, "066-Numero do Documento Invalido"},
    {67, "067-Data de Vencimento Anterior a Data de Emissao"},
    {68, "068-Titulo Vencido"},
    {69, "069-Titulo em Cartorio"},
    {70, "070-Titulo Protestado"},
    {71, "071-Pedido de Protesto Nao Permitido Para o Titulo"},
    {72, "072-Sustacao de Protesto Nao Permitida"},
    {73, "073-Abatimento Maior ou Igual ao Valor do Titulo"},
    {74, "074-Titulo Com Pagamento Vinculado"},
    {75, "075-Titulo em Operacao de Desconto"},
    {76, "076-Titulo Caucionado"},
    {77, "077-Alteracao de Instrucao Nao Permitida"},
    {78, "078-Endereco do Sacado Invalido"},
    {79, "079-Bairro do Sacado Nao Informado"},
    {80, "080-Titulo Ja Baixado"},
    {81, "081-Titulo Ja Liquidado"},
    {82, "082-Tipo de Cobranca Invalido"},
    {83, "083-Modalidade de Cobranca Invalida"},
    {84, "084-Codigo de Aceite Invalido"},
    {85, "085-Data de Desconto Posterior ao Vencimento"},
    {86, "086-Valor de IOF Maior Que o Valor do Titulo"},
    {87, "087-Tipo de Pessoa do Sacado Invalido"},
    {88, "088-Nome do Sacador Avalista Invalido"},
    {89, "089-Registro Duplicado no Arquivo"},
    {90, "090-Numero da Remessa Invalido"},
    {91, "091-Data de Gravacao do Arquivo Invalida"},
    {92, "092-Codigo do Banco Invalido"},
    {93, "093-Registro Header Invalido"},
    {94, "094-Registro Trailer Invalido"},
    {95, "095-Quantidade de Titulos Nao Confere"},
    {96, "096-Valor Total dos Titulos Nao Confere"},
    {97, "097-Sequencia de Registro Invalida"},
    {98, "098-Tipo de Registro Invalido"},
    {99, "099-Inclusao de Terceira Moeda Invalida"},
    {115, "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"},
};

// Codes for the movement field, positions 109-110 of the detail. A type that is not listed is sent
// as 1, the same as toRemessaRegistrar, so a new kind of instruction must be added here or it goes
// out as a registration.
const TTabelaRemessa& Movimento400() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarUsoEmpresa, 7},
                                 {toRemessaAlterarSeuNumero, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaNaoProtestar, 10},
                                 {toRemessaDispensarJuros, 11},
                                 {toRemessaCobrarJurosMora, 16},
                                 {toRemessaAlterarValorTitulo, 31}},
                                1, toRemessaRegistrar);
  return t;
}
// Read back: the codes 2 to 11 only.
const TTabelaRemessa& MovimentoLido() {
  // Kept apart from Movimento400 because 16 and 31 are written but not recognised here: they read
  // back as toRemessaRegistrar, as does an unlisted code such as 3. Sharing one table would change
  // that result.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarUsoEmpresa, 7},
                                 {toRemessaAlterarSeuNumero, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaNaoProtestar, 10},
                                 {toRemessaDispensarJuros, 11}},
                                1, toRemessaRegistrar);
  return t;
}


// The bank's own 25 positions at the end of the bar code. Agency 1234, portfolio 09, year 24,
// number 1 and account 1234567 give 1234 09 24 000000001 1234567 0. The account keeps its last
// seven digits: 12345678 goes in as 2345678, and 123 as 0000123. The getters capture nothing and
// take their values from the context, so the one static table serves any title.
const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Safra Bradesco campo livre"), 25,
      {N(1, 4, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       N(5, 6, [](const C& c) { return Tit(c).Carteira(); }),
       N(7, 8, [](const C& c) { return Ano(Tit(c)); }),
       N(9, 17, [](const C& c) { return Tit(c).NossoNumero(); }),
       N(18, 24, [](const C& c) { return Ced(c).Conta().right(7); }),
       Literal(25, 25, QStringLiteral("0"))});
  return r;
}

// Days between due date and protest date, for positions 106-107. They are sent only when the
// second instruction is 10; a protest date without that instruction gives 00.
QString DiasProtesto(const TVOZaTitulo& t) {
  if (t.Instrucao2.trimmed().compare(QStringLiteral("10"), Qt::CaseInsensitive) != 0) return QStringLiteral("00");
  const QDateTime& p = t.DataProtesto();
  // A protest date equal to the due date or before it also gives 00, so the subtraction below
  // never yields zero or a negative count. Due on 10 January with protest on the 15th gives 05.
  if (!p.isValid() || !t.Vencimento().isValid() || p.date() <= t.Vencimento().date()) return QStringLiteral("00");
  return Nove(QString::number(DiasEntre(t.Vencimento(), p)), 2);
}

// Detail line of the remittance: the fields listed here joined with the payer's fields from
// VOZaSafra400. Positions count from 1 and both ends are included. The fine is sent in hundredths
// of a percent, so 2 % is 200; it is rounded before the cast because a double such as 0.29 times
// 100 falls just under 29 and would be cut to 28. The rebate ends at 218 and has three positions,
// which GerarRegistroTransacao400 checks before this table is used.
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("Safra Bradesco 400 detalhe"), 400,
      Juntar({Literal(1, 1, QStringLiteral("1")),
       A(2, 3, [](const C& c) { return VOZaSafra400::Pessoa(Tit(c).Sacado.Pessoa); }),
       N(4, 17, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
       N(18, 31, [](const C& c) { return Ced(c).CodigoCedente; }),
       Brancos(32, 62),
       N(63, 71, [](const C& c) { return Tit(c).NossoNumero(); }),
       Brancos(72, 101),
       Literal(102, 104, QStringLiteral("000")),
       Brancos(105, 105),
       N(106, 107, [](const C& c) { return DiasProtesto(Tit(c)); }),
       // Vinculada is "2"; every other kind is sent as a simple title.
       A(108, 108, [](const C& c) { return Se(Tit(c).CaracTitulo == tcVinculada, "2", "1"); }),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).SeuNumero; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(140, 142, QStringLiteral("237")),
       A(143, 147, [](const C& c) {
         // Agency and digit share one field of five positions: agency 1234 with digit 5 is sent as
         // 12345. Zero is the filler when the two together are shorter.
         return CompletarDireita(Ced(c).Agencia() + Ced(c).AgenciaDigito, 5, QLatin1Char('0'));
       }),
       A(148, 149, [](const C& c) { return VOZaSafra400::Especie(Tit(c).EspecieDoc); }),
       A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       N(157, 158, [](const C& c) { return Tit(c).Instrucao1.trimmed(); }),
       N(159, 160, [](const C& c) { return Tit(c).Instrucao2.trimmed(); }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       Data(174, 179, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDesconto; }),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       Zeros(193, 205),
       Data(206, 211, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataMulta; }),
       NI(212, 215, [](const C& c) { return static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)); }),
       Centavos(216, 218, [](const C& c) { return Tit(c).ValorAbatimento; })},
             VOZaSafra400::Sacado400([](const C& c) {
               // The payer part is shared with the other layout, which takes the postal code from
               // this getter.
               return CEPSacado(Tit(c).Sacado);
             })));
  return r;
}

// Positions of the return's detail, which are not those of the remittance: SeuNumero is sent in
// 111-120 but comes back in 38-62, while 111-116 holds the occurrence date. The number in 63-71 is
// read without its check digit. The motive, the occurrence type and the amount paid are not here;
// LerRetorno400 reads them separately.
const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerNumero(63, 71, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(108, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerData(296, 301, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

}  // namespace VOZaSafraBradescoLayout

// Two bank numbers are in play: 237 opens the bar code, while 422 is what LerRetorno400 expects in
// the return's header. The sizes are more than limits for input, because LerRetorno400 adds the
// agency and account sizes to fixed offsets to find its columns. The nine digits of the number
// also match the fields 9-17 of the free field and 63-71 of the detail.
TVOZaBancoSafraBradesco::TVOZaBancoSafraBradesco(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 2;
  fNome = QStringLiteral("Banco Safra");
  fNumero = 237;
  fTamanhoMaximoNossoNum = 9;
  fTamanhoAgencia = 4;
  fTamanhoConta = 7;
  fTamanhoCarteira = 2;
  fNumeroCorrespondente = 422;
}

// ---- Numbering ----

QString TVOZaBancoSafraBradesco::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  // The number must already have its nine digits. The weights run from the right and the year and
  // portfolio stand to its left, so a shorter number would shift their weights. For 09, 24 and
  // 000000001 the sum is 1x2 + 4x5 + 2x6 + 9x7 = 97, the remainder by 11 is 9 and the digit is 2.
  const QString documento = Titulo.Carteira() + VOZaSafraBradescoLayout::Ano(Titulo) + Titulo.NossoNumero();
  return VOZaBradesco::DigitoNossoNumero(fModulo, documento);
}

QString TVOZaBancoSafraBradesco::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaSafraBradescoLayout::CampoLivre());
}

// Gives, for example, 09/24 000000001-2. The year is printed because it takes part in the digit,
// which could not be checked from the box without it.
QString TVOZaBancoSafraBradesco::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  return Titulo.Carteira() + QLatin1Char('/') + VOZaSafraBradescoLayout::Ano(Titulo) + QLatin1Char(' ') +
         Titulo.NossoNumero() + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

// Gives, for example, 1234-5/1234567-8.
QString TVOZaBancoSafraBradesco::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') + c.Conta() + QLatin1Char('-') +
         c.ContaDigito;
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoSafraBradesco::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaSafraBradescoLayout::Ocorrencias().Tipo(c400, CodOcorrencia);
}

QString TVOZaBancoSafraBradesco::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaSafraBradescoLayout::Ocorrencias().Codigo(c400, Tipo);
}

// Goes from type to code to text, so types that share a code share a text:
// toRetornoOutrasOcorrencias becomes 2 and is described as "02-Entrada Confirmada".
QString TVOZaBancoSafraBradesco::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(TipoOCorrenciaToCod(Tipo)));
  for (const VOZaCNAB::TMotivo& m : VOZaSafraBradescoLayout::kDescricoes)
    if (m.Codigo == codigo) return QString::fromUtf8(m.Descricao);
  return QString();
}

// The occurrence type is ignored, since one list covers them all. A code outside it, such as 100,
// still gets a text: "100 - Outros Motivos".
QString TVOZaBancoSafraBradesco::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia, int CodMotivo) {
  for (const VOZaCNAB::TMotivo& m : VOZaSafraBradescoLayout::kMotivos)
    if (m.Codigo == CodMotivo) return QString::fromUtf8(m.Descricao);
  return NumeroComZeros(CodMotivo, 3) + QStringLiteral(" - Outros Motivos");
}

TVOZaTipoOcorrencia TVOZaBancoSafraBradesco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaSafraBradescoLayout::MovimentoLido().Tipo(CodOcorrencia);
}

// ---- CNAB 400 ----

void TVOZaBancoSafraBradesco::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  // Kept for the records that follow, which repeat the number in their own contexts. Clearing the
  // totals here also covers a file that stopped on an error before its trailer.
  FNumeroRemessa = NumeroRemessa;
  fTotais = TVOZaTotaisRemessa();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = FNumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSafra400::Header400().Montar(ctx));
}

// Checks the title, writes its detail line and then counts it. The rebate is compared in cents:
// 9,99 is 999 and fits, 15,00 is 1500 and is refused before a line is added.
void TVOZaBancoSafraBradesco::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo);
  // The rebate has three positions: a rebate that does not fit is refused.
  if (VOZaCNAB::EmCentavos(Titulo.ValorAbatimento) > 999)
    throw EVOZaBoletoException(
        QString::fromUtf8("Valor do abatimento do título %1 não cabe no arquivo do Banco Safra (máximo 9,99)")
            .arg(Titulo.NossoNumero()));
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  ctx.NumeroRemessa = FNumeroRemessa;
  // Worked out from the lines already in ARemessa, so it must be taken before this record is
  // added.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSafraBradescoLayout::Detalhe400().Montar(ctx));
  // Counted after the line has been added, so a title refused above does not enter the trailer's
  // totals. The sum takes the full document value, with no rebate taken off.
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  ++fTotais.QuantidadeTitulos;
}

void TVOZaBancoSafraBradesco::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = FNumeroRemessa;
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  // A pointer to the live totals, not a copy. They may be cleared only after the trailer has been
  // built, which is why the reset is the last step.
  ctx.Totais = &fTotais;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaSafra400::Trailer400().Montar(ctx));
  fTotais = TVOZaTotaisRemessa();
}

// Reads the header and the first detail into locals, checks them, and only then starts to change
// the boleto and its cedente. Keep a new check above the first assignment, or a refused header
// would leave them half changed.
void TVOZaBancoSafraBradesco::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // An unreadable bank number becomes -1, which cannot equal 422, so it is refused like another
  // bank's file.
  if (VOZaCNAB::InteiroDef(header.Texto(77, 79), -1) != fNumeroCorrespondente)
    throw EVOZaBoletoException(b->NomeArqRetorno + QString::fromUtf8(" não é um arquivo de retorno do ") + fNome);
  const QString codigoEmpresa = header.Aparado(27, 40);
  const QString nome = header.Aparado(47, 76);
  // Agency, account and digit lie inside the company code of 27-40. For 12340123456708 the agency
  // is 1234 in 27-30, the account 1234567 in 32-38 and the digit 8 in 40; positions 31 and 39 are
  // skipped.
  const QString agencia = header.Aparado(27, 26 + fTamanhoAgencia);
  const QString conta = header.Aparado(32, 31 + fTamanhoConta);
  const QString contaDigito = header.Aparado(40, 40);
  const int numeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(392, 394)));
  const QDateTime dataArquivo = header.Data(95, 100);
  const VOZaCNAB::TLinhaRetorno primeira(ARetorno.value(1), 2);
  const std::int64_t tipoInscricao = VOZaCNAB::InteiroDef(primeira.Texto(2, 3));
  // The field has 14 positions. For type 1, a natural person, the number is its last 11, from 7
  // on; for other types the whole field is taken.
  const QString inscricao = tipoInscricao == 1 ? primeira.Texto(7, 17) : primeira.Texto(4, 17);

  ValidarDadosRetorno(agencia, conta);
  // Skipped when the cedente is to be taken from the file, as there is then nothing to compare
  // with. Otherwise the cedente's code is filled with zeros to the 14 positions of the header's
  // field before the comparison.
  if (!b->LeCedenteRetorno && codigoEmpresa != CompletarEsquerda(ced.CodigoCedente, 14, QLatin1Char('0')))
    throw EVOZaBoletoException(QString::fromUtf8("Código da Empresa do arquivo inválido."));
  // Every title carries the header's agency and account.
  VOZaCNAB::ConferirContasDetalhes400(ARetorno, QLatin1Char('1'), 18, 17 + fTamanhoAgencia, 23, 22 + fTamanhoConta,
                                      agencia, conta);

  b->NumeroArquivo = numeroArquivo;
  b->DataArquivo = dataArquivo;
  // Set from the file even when LeCedenteRetorno is off; the other cedente fields change only
  // inside the block below. A type other than 1 counts as pJuridica.
  ced.TipoInscricao = tipoInscricao == 1 ? pFisica : pJuridica;
  if (b->LeCedenteRetorno) {
    ced.SetCNPJCPF(inscricao);
    ced.CodigoCedente = codigoEmpresa;
    ced.Nome = nome;
    ced.SetAgencia(agencia);
    ced.SetConta(conta);
    ced.ContaDigito = contaDigito;
  }

  // The titles of the return replace those already in the list, so references to the old titles
  // must not be used after this.
  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // Lines that do not begin with 1 are not details and create no title.
    if (!linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110))));
    const QString motivo = linha.Texto(105, 107);
    // Zero or an unreadable motive means there is none, and nothing is added. "028" is stored as
    // it stands, together with the text found for 28.
    const std::int64_t codigoMotivo = VOZaCNAB::InteiroDef(motivo);
    if (codigoMotivo > 0)
      VOZaCNAB::AdicionarMotivo(t, motivo,
                                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(codigoMotivo)));
    // Fills the fields of this layout first. ValorRecebido is not among them; it comes from the
    // common table read next.
    VOZaCNAB::LerCampos(VOZaSafraBradescoLayout::Detalhe400Leitura(), linha, t);
    // Bradesco's detail: 254-266 is what the payer paid.
    VOZaCNAB::LerCampos(VOZaCNAB::Valores400FebrabanPago(), linha, t);
  });
}
