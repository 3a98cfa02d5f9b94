/*
 * Builds the remittance records, the barcode free field and the check digits for Caixa's SICOB
 * billing, and reads the bank's return files, in CNAB 240 and CNAB 400. Each record is a table of
 * column ranges built once; its lambdas run when Montar gets a context with the bank, the boleto
 * and, for detail records, the title. The class methods prepare that context, set counts or
 * sequence numbers and hand back or append the text. Reading goes the other way: the header is
 * checked first, then detail lines become titles. Occurrence codes follow the boleto's
 * LayoutRemessa, so it must match the file being read.
 */
#include "boleto/banks/VOZaBancoCaixaSICOB.h"

#include "boleto/banks/VOZaBancoCaixa.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <algorithm>
#include <cmath>

namespace VOZaCaixaSicob {

using namespace VOZaCNAB;
using C = TContexto;

// Dereferences without a check. The header and trailer methods make their context without a title,
// so a field in those records must not use this.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
// An unchecked downcast: the records that use it must be built from a context whose bank is this
// class, which holds for the ones made here from "this".
TVOZaCaixaEconomicaSICOB& Sicob(const C& c) { return static_cast<TVOZaCaixaEconomicaSICOB&>(*c.Banco); }
using VOZaCaixa::Contexto;
using VOZaCaixa::Inscricao;
using VOZaCaixa::Se;
using VOZaCaixa::Um;
QString Digitos(const QString& v) { return SomenteNumeros(v); }
// The one-digit person code of the CNAB 240 segments. Anything that is neither a person nor a
// company falls to "9"; the CNAB 400 detail does not use this and knows just "01" and "02".
QString Pessoa(TVOZaPessoa p) { return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9"); }

// ---- Occurrences ----

const VOZaCaixa::TOcorrenciasCaixa& Ocorrencias240() {
  // These entries come on top of the ones shared by Caixa's CNAB 240 files. The function static is
  // built on the first call, so it does not depend on the order in which source files initialise
  // their globals.
  static const VOZaCaixa::TOcorrenciasCaixa t(VOZaCaixa::Mais<TOcorrencia>(VOZaCaixa::OcorrenciasComuns240(), {
      {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
      {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
      {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
      {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail/SMS"},
      {37, toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
      {43, toRetornoEstornoProtesto, "43-Estorno de Protesto/Sustação"},
      {44, toRetornoEstornoBaixaLiquidacao, "44-Estorno de Baixa/Liquidação"},
      {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo sacado"},
      {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo sacado"},
      {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
  }));
  return t;
}

const VOZaCaixa::TOcorrenciasCaixa& Ocorrencias400() {
  // The same number can mean something else than in CNAB 240: 24 is a write-off here and a
  // withdrawal from the notary's office there. That is why the two tables are kept apart.
  static const VOZaCaixa::TOcorrenciasCaixa t(VOZaCaixa::Mais<TOcorrencia>(VOZaCaixa::OcorrenciasComuns400(), {
      {2, toRetornoBaixado, "02-Baixa Confirmada"},
      {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada, "11-Alteração da Opção de Protesto para Devolução"},
      {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada, "12-Alteração da Opção de Devolução para Protesto"},
      {24, toRetornoBaixadoFrancoPagamento, "24-Baixa por Franco Pagamento"},
      {34, toRetornoTransferenciaCarteiraEntrada, "34-Transferência de Carteira/Entrada"},
      {35, toRetornoTransferenciaCarteiraBaixa, "35-Transferência de Carteira/Baixa"},
  }));
  return t;
}

// Every layout other than c240 gets the CNAB 400 table.
const VOZaCaixa::TOcorrenciasCaixa& Ocorrencias(TVOZaLayoutRemessa Layout) {
  return Layout == c240 ? Ocorrencias240() : Ocorrencias400();
}

// Registration, code 1, is not in the list but given apart as the last two arguments. These codes
// go out at the start of segments P, Q and R.
const TTabelaRemessa& Movimento240() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtesto, 10},
                                 {toRemessaDispensarJuros, 31}},
                                1, toRemessaRegistrar);
  return t;
}
// The CNAB 400 movement codes; read back the same, 10 as the protest and
// write-off cancelling.
const TTabelaRemessa& Movimento400() {
  // Not interchangeable with the CNAB 240 table: 7 changes the participant's control here and
  // grants a discount there, 31 is "other occurrences" here and waives interest there, and
  // cancelling a discount is 32 instead of 8.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaAlterarControleParticipante, 7},
                                 {toRemessaAlterarNumeroControle, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaCancelarInstrucaoProtesto, 10},
                                 {toRemessaDispensarJuros, 11},
                                 {toRemessaAlterarNomeEnderecoSacado, 12},
                                 {toRemessaOutrasOcorrencias, 31},
                                 {toRemessaCancelarDesconto, 32}},
                                1, toRemessaRegistrar);
  return t;
}

// ---- Motives (the same for both layouts; no text for a motive not listed) ----

const std::vector<TMotivo> kRejeicoes = {
    {1, "01-Código do banco inválido"},
    {2, "02-Código do registro inválido."},
    {3, "03-Código do segmento inválido."},
    {4, "04-Transferência de Carteira/Entrada."},
    {5, "05-Código de movimento inválido."},
    {6, "06-Tipo/número de inscrição do cedente inválido."},
    {7, "07-Agência/conta/DV inválido."},
    {8, "08-Nosso número inválido."},
    {9, "09-Nosso número duplicado."},
    {10, "10-Carteira inválida."},
    {11, "11-Forma de cadastramento do título inválida."},
    {12, "12-Tipo de documento inválido."},
    {13, "13-Identificação da emissão do bloqueto inválida."},
    {14, "14-Identificação da distribuição do bloqueto inválida."},
    {15, "15-Características da cobrança incompatíveis."},
    {16, "16-Data de vencimento inválida."},
    {20, "20-Valor do título inválido."},
    {21, "21-Espécie do título inválida."},
    {23, "23-Aceite inválido."},
    {24, "24-Data da emissão inválida."},
    {26, "26-Código de juros de mora inválido."},
    {27, "27-Valor/taxa de juros de mora inválido."},
    {28, "28-Código do desconto inválido."},
    {29, "29-Valor do desconto maior ou igual ao valor do título."},
    {30, "30-Desconto a conceder não confere."},
    {32, "32-Valor do IOF inválido."},
    {33, "33-Valor do abatimento inválido."},
    {37, "37-Código para protesto inválido."},
    {38, "38-Prazo para protesto inválido."},
    {40, "40-Título com ordem de protesto emitida."},
    {42, "42-Código para baixa/devolução inválido."},
    {43, "43-Prazo para baixa/devolução inválido."},
    {44, "44-Código da moeda inválido."},
    {45, "45-Nome do sacado não informado."},
    {46, "46-Tipo/número de inscrição do sacado inválido."},
    {47, "47-Endereço do sacado não informado."},
    {48, "48-CEP inválido."},
    {49, "49-CEP sem praça de cobrança."},
    {52, "52-Unidade da federação inválida."},
    {53, "53-Tipo/número de inscrição do sacador/avalista inválido."},
    {57, "57-Código da multa inválido."},
    {58, "58-Data da multa inválida."},
    {59, "59-Valor/percentual da multa inválido."},
    {60, "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n"
         "“Cedente não cadastrado” ou\r\n"
         "“Agência Cedente não cadastrada ou desativada”."},
    {61, "61-Alteração da agência cobradora/DV inválida."},
    {62, "62-Tipo de impressão inválido."},
    {63, "63-Entrada para título já cadastrado."},
    {68, "68-Débito não agendado - erro nos dados da remessa."},
    {69, "69-Débito não agendado - sacado não consta do cadastro de autorizante."},
    {70, "70-Débito não agendado - cedente não autorizado pelo sacado."},
    {71, "71-Débito não agendado - cedente não participa da modalidade débito automático."},
    {72, "72-Débito não agendado - código de moeda diferente de real (R$)."},
    {73, "73-Débito não agendado - data de vencimento inválida."},
    {74, "74-Débito não agendado, conforme seu pedido, título não registrado."},
    {75, "75-Débito não agendado - tipo/número de inscrição do debitado inválido."},
    {76, "76-Sacado eletrônico DDA."},
    {77, "77-Transferência para desconto não permitida para a carteira do título."},
    {78, "78-Data inferior ou igual ao vencimento para débito automático."},
    {79, "79-Data de juros de mora inválida."},
    {80, "80-Data do desconto inválida."},
    {81, "81-Tentativas de débito esgotadas - baixado."},
    {82, "82-Tentativas de débito esgotadas - pendente."},
    {83, "83-Limite excedido."},
    {84, "84-Número de autorização inexistente."},
    {85, "85-Título com pagamento vinculado."},
    {86, "86-Seu número inválido."},
    {87, "87-e-mail/SMS enviado."},
    {88, "88-e-mail lido."},
    {89, "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto."},
    {90, "90-e-mail devolvido - caixa postal cheia."},
    {91, "91-e-mail/número do celular do sacado não informado."},
    {92, "92-Sacado optante por bloqueto eletrônico - e-mail não enviado."},
    {93, "93-Código para emissão de bloqueto não permite envio de e-mail."},
    {94, "94-Código da carteira inválido para envio de e-mail."},
    {95, "95-Contrato não permite o envio de e-mail."},
    {96, "96-Número de contrato inválido."},
    {97, "97-Rejeição da alteração do prazo limite de recebimento."},
    {98, "98-Quantidade de registros no arquivo divergente."},
};
// Where a payment or write-off came from. The numbers overlap with the rejection list, so a motive
// has no meaning without its occurrence: 8 is "Em Cartório" here and an invalid nosso número
// there.
const std::vector<TMotivo> kCanais = {
    {2, "02-Casas Lotéricas."},
    {3, "03-Liquidação no próprio Banco."},
    {4, "04-Compensação Eletrônica."},
    {5, "05-Compensação Convencional."},
    {6, "06-Outros Canais."},
    {7, "07-Correspondente Não Bancário."},
    {8, "08-Em Cartório."},
    {9, "09-Comandada Banco."},
    {10, "10-Comandada Cliente Arquivo."},
};

// Picks the motive list by occurrence type, since motive numbers are reused between lists. The
// pointer refers to lists that live as long as the program, so the caller must not free it.
const std::vector<TMotivo>* ListaMotivos(TVOZaTipoOcorrencia Tipo) {
  switch (Tipo) {
    // A confirmed registration shares the rejection list, so its motives get a text as well.
    case toRetornoAlteracaoOutrosDadosRejeitada:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado: return &kRejeicoes;
    case toRetornoBaixado:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: return &kCanais;
    case toRetornoDebitoTarifas: return &VOZaCaixa::TarifasComuns();
    // No list for this occurrence; CodMotivoRejeicaoToDescricao turns the null into an empty text.
    default: return nullptr;
  }
}

// ---- Numbering ----

bool Convenio870(const QString& Convenio) { return InteiroDef(Convenio.left(3)) == 870; }

// Gives exactly n characters: the last n, or the whole text with zeros in front. With n = 5,
// "1234567" gives "34567" and "123" gives "00123"; an empty text gives five zeros.
QString Ultimos(const QString& d, int n) { return CompletarEsquerda(d.right(n), n, QLatin1Char('0')); }

// The common modulo 11 of the beneficiary digits, with weights from 2 to 9. The calculator is the
// bank's own, shared object, which is why it comes in by non-const reference.
QString Modulo11(TVOZaCalcDigito& m, const QString& Documento) {
  return QString::number(CalcularModulo(m, Documento, 2, 9, frModulo11).DigitoFinal());
}
// With the agency, the digit covers its last 4 characters and the last 11 of the code; without it,
// the last 8 of the code alone. For agency "01234" and code "87000000123" that is
// "123487000000123" or "00000123".
QString DVCedente(TVOZaCalcDigito& m, const TVOZaCedente& ced, bool UsaAgencia) {
  return Modulo11(m, UsaAgencia ? ced.Agencia().right(4) + ced.CodigoCedente.right(11) : ced.CodigoCedente.right(8));
}
// Uses the full agency, not its last 4 characters, followed by the last 8 of the code filled with
// zeros to 8 or 12. The extra zeros shift the agency to other weights, so the short and long forms
// can give different digits.
QString DVAgenciaConta(TVOZaCalcDigito& m, const TVOZaCedente& ced, bool ContaCurta) {
  return Modulo11(m, ced.Agencia() + CompletarEsquerda(ced.CodigoCedente.right(8), ContaCurta ? 8 : 12, QLatin1Char('0')));
}
// Gives agency, operation, account and check digit as "1234.870.00000123-" plus the digit for
// agency "01234" and code "87000000123". The CNAB 400 records strip the punctuation and put the 4
// + 3 + 8 + 1 = 16 digits in a field of 16 columns.
QString CampoCodigoCedente(TVOZaCalcDigito& m, const TVOZaCedente& ced) {
  const QString& codigo = ced.CodigoCedente;
  // The operation starts 11 characters from the end, so longer codes lose what comes before it: 13
  // characters start at 2, 11 start at 0. The maximum keeps shorter codes from giving a negative
  // index.
  const qsizetype operacao = std::max<qsizetype>(0, codigo.size() - 11);
  return ced.Agencia().right(4) + QLatin1Char('.') + codigo.mid(operacao, 3) + QLatin1Char('.') + codigo.right(8) +
         QLatin1Char('-') + DVCedente(m, ced, true);
}

QString Agencia4(const C& c) { return Digitos(Ced(c).Agencia().right(4)); }
// The account is the last 8 characters of the code, filled to the 12 columns of the field:
// "87000000123" gives "000000000123". The operation in front of it is dropped.
QString Conta12(const C& c) { return CompletarEsquerda(Ced(c).CodigoCedente.right(8), 12, QLatin1Char('0')); }
// The digit over agency and code together, as printed in the beneficiary code.
QString G(const C& c) { return DVCedente(c.Banco->Modulo(), Ced(c), true); }
// The digit over the 8-character account alone. It goes right after the 12-column account in both
// headers and in segment P.
QString K(const C& c) { return DVCedente(c.Banco->Modulo(), Ced(c), false); }
// The digit over agency and account. The headers ask for the short account and segment P for the
// long one, so the two must not be unified.
QString J(const C& c, bool curta) { return DVAgenciaConta(c.Banco->Modulo(), Ced(c), curta); }

// Compares calendar dates without the time, and strictly: a date equal to the due date is not
// after it. If either date is invalid the answer is false, which the callers take as no protest or
// no write-off.
bool DepoisDoVencimento(const QDateTime& d, const TVOZaTitulo& t) {
  return d.isValid() && t.Vencimento().isValid() && d.date() > t.Vencimento().date();
}
// Days from the due date to d in n digits, or n zeros when d is not after it. Segment P picks the
// protest and write-off codes with the same test, so code and days agree: without a protest date
// it sends "3" with "00".
QString Dias(const TVOZaTitulo& t, const QDateTime& d, int n) {
  return DepoisDoVencimento(d, t) ? Nove(QString::number(DiasEntre(t.Vencimento(), d)), n) : QString(n, QLatin1Char('0'));
}

// The 25 digits that are the bank's own part of the barcode, in one of two forms chosen by the
// length of the formatted nosso número.
const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Caixa SICOB campo livre"), 25,
      {N(1, 25, [](const C& c) {
        // NossoNumeroFormatado gives 10 or 15 digits, so the limit of 11 below tells the two forms
        // apart.
        const QString n = Sicob(c).NossoNumeroFormatado(Tit(c));
        const QString codigo = Ultimos(Ced(c).CodigoCedente, 11);
        const QString agencia = Ced(c).Agencia().right(4);
        // The short form is 10 + 4 + 11 = 25 digits: nosso número, agency, code. The long one is 5
        // + 4 + 2 + 14 = 25: the end of the code, agency, the fixed "87" and the nosso número
        // without its leading "8". A change to any length has to be made up elsewhere, or the
        // field no longer adds up.
        return n.size() <= 11 ? n + agencia + codigo : codigo.right(5) + agencia + QStringLiteral("87") + n.right(14);
      })});
  return r;
}

// ---- CNAB 240 ----

const TRegistro& HeaderArquivo240() {
  // The first record of the file. The columns run from 1 to 240 without gaps, so a field cannot be
  // widened without moving its neighbours. LerRetorno240 reads agency, account, digit, name, date
  // and file number from these same columns in the bank's answer.
  static const TRegistro r(QStringLiteral("Caixa SICOB 240 header de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 32, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       N(33, 36, Agencia4),
       A(37, 47, [](const C& c) { return CompletarDireita(Ced(c).CodigoCedente, 11, QLatin1Char('0')); }),
       A(48, 48, G),
       Brancos(49, 52),
       N(53, 57, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(58, 58, [](const C& c) { return Um(Ced(c).AgenciaDigito); }),
       N(59, 70, Conta12),
       A(71, 71, K),
       A(72, 72, [](const C& c) { return J(c, true); }),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 142, [](const C&) { return QStringLiteral("CAIXA ECONOMICA FEDERAL"); }),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("HHmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       Literal(164, 166, QStringLiteral("030")),
       Zeros(167, 171),
       Brancos(172, 191),
       A(192, 211, [](const C& c) { return Se(c.Boleto->Homologacao, "REMESSA-TESTE", "REMESSA-PRODUCAO"); }),
       Brancos(212, 240)});
  return r;
}

// Repeats the beneficiary data of the file header one column further on, because the CNPJ or CPF
// takes 15 columns here (19-33) and 14 there (19-32). The batch number "0001" must stay equal to
// the one in the batch trailer.
const TRegistro& HeaderLote240() {
  static const TRegistro r(QStringLiteral("Caixa SICOB 240 header de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("1")),
       Literal(9, 9, QStringLiteral("R")),
       Literal(10, 11, QStringLiteral("01")),
       Literal(12, 13, QStringLiteral("00")),
       Literal(14, 16, QStringLiteral("020")),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 33, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       N(34, 37, Agencia4),
       A(38, 48, [](const C& c) { return CompletarDireita(Ced(c).CodigoCedente, 11, QLatin1Char('0')); }),
       A(49, 49, G),
       Brancos(50, 53),
       N(54, 58, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(59, 59, [](const C& c) { return Um(Ced(c).AgenciaDigito); }),
       N(60, 71, Conta12),
       A(72, 72, K),
       A(73, 73, [](const C& c) { return J(c, true); }),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Zeros(200, 207),
       Brancos(208, 240)});
  return r;
}

// The SIGCB species up to "PC" 22, compared exactly.
const TTabelaTextos& Especie240() {
  // Takes the first 22 entries of the shared list by position, so that list must hold at least 22
  // and keep its order. Entries added before the 22nd would push the last ones out of this table.
  static const TTabelaTextos t({VOZaCaixa::Especies240().begin(), VOZaCaixa::Especies240().begin() + 22}, false,
                               QStringLiteral("99"));
  return t;
}

// Without interest there is no date, even if the title has one. With interest the title's own date
// wins, and otherwise it is the day after the due date: due on 31 March, interest from 1 April.
// Without a valid due date the result is an invalid date.
QDateTime DataJuros(const TVOZaTitulo& t) {
  if (!(t.ValorMoraJuros > Currency())) return QDateTime();
  if (t.DataMoraJuros.isValid()) return t.DataMoraJuros;
  return t.Vencimento().isValid() ? t.Vencimento().addDays(1) : QDateTime();
}
// The same rule as for interest, but the charge is present when its percentage is above zero.
QDateTime DataMulta(const TVOZaTitulo& t) {
  if (!(t.PercentualMulta > 0)) return QDateTime();
  if (t.DataMulta.isValid()) return t.DataMulta;
  return t.Vencimento().isValid() ? t.Vencimento().addDays(1) : QDateTime();
}

// The title itself: account, nosso número, dates and amounts. InicioSegmento provides the columns
// before 18, among them the movement code from the table passed in. Interest, discount and protest
// each have a code column next to their date or days, and both sides must be decided by the same
// condition.
const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("Caixa SICOB 240 segmento P"), 240,
      Juntar(InicioSegmento("P", Movimento240()), {
       N(18, 22, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(23, 23, [](const C& c) { return Um(Ced(c).AgenciaDigito); }),
       N(24, 35, Conta12),
       A(36, 36, K),
       A(37, 37, [](const C& c) { return J(c, false); }),
       Brancos(38, 46),
       N(47, 57, [](const C& c) {
         TVOZaCaixaEconomicaSICOB& b = Sicob(c);
         // The 10 digits of the usual nosso número and its check digit fill the 11 columns.
         return Nove(b.NossoNumeroFormatado(Tit(c)) + b.CalcularDigitoVerificador(Tit(c)), 11);
       }),
       Literal(58, 58, QStringLiteral("1")),
       Literal(59, 59, QStringLiteral("1")),
       Literal(60, 60, QStringLiteral("2")),
       A(61, 62, [](const C& c) { return CodigoEmissao240(Ced(c).ResponEmissao); }),
       A(63, 73, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Brancos(74, 77),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(101, 105, QStringLiteral("00000")),
       Literal(106, 106, QStringLiteral("0")),
       A(107, 108, [](const C& c) { return Especie240().Codigo(Tit(c).EspecieDoc); }),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(118, 118, [](const C& c) { return Se(Tit(c).ValorMoraJuros > Currency(), "1", "0"); }),
       Data(119, 126, QStringLiteral("ddMMyyyy"), [](const C& c) { return DataJuros(Tit(c)); }),
       Centavos(127, 141, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       A(142, 142, [](const C& c) { return Se(Tit(c).ValorDesconto > Currency(), "1", "0"); }),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // A discount date left on a title without a discount is held back, so that it does not
         // contradict the "0" in column 142.
         return Tit(c).ValorDesconto > Currency() ? Tit(c).DataDesconto : QDateTime();
       }),
       Centavos(151, 165, [](const C& c) { return Tit(c).ValorDesconto; }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) {
         // A title without its own "seu número", or with just spaces in it, is identified by the
         // document number.
         return Tit(c).SeuNumero.trimmed().isEmpty() ? Tit(c).NumeroDocumento : Tit(c).SeuNumero;
       }),
       A(221, 221, [](const C& c) { return Se(DepoisDoVencimento(Tit(c).DataProtesto(), Tit(c)), "1", "3"); }),
       N(222, 223, [](const C& c) { return Dias(Tit(c), Tit(c).DataProtesto(), 2); }),
       A(224, 224, [](const C& c) { return Se(DepoisDoVencimento(Tit(c).DataBaixa, Tit(c)), "1", "2"); }),
       N(225, 227, [](const C& c) { return Dias(Tit(c), Tit(c).DataBaixa, 3); }),
       Literal(228, 229, QStringLiteral("09")),
       Brancos(230, 240)}));
  return r;
}

// The payer and, if there is one, the guarantor.
const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("Caixa SICOB 240 segmento Q"), 240,
      Juntar(InicioSegmento("Q", Movimento240()), {
       A(18, 18, [](const C& c) { return Pessoa(Tit(c).Sacado.Pessoa); }),
       N(19, 33, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(74, 113, [](const C& c) {
         // Joined with single spaces and not trimmed, unlike the CNAB 400 detail, which trims the
         // parts and puts a comma after the street.
         const TVOZaSacado& s = Tit(c).Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       A(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       // The guarantor's kind, "0" without one.
       A(154, 154, [](const C& c) {
         // The name decides: a name of spaces counts as no guarantor, whatever person kind is set.
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         return a.NomeAvalista.trimmed().isEmpty() ? QStringLiteral("0") : Pessoa(a.Pessoa);
       }),
       N(155, 169, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(170, 209, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       Brancos(210, 240)}));
  return r;
}

// The fine. It is sent for titles without one too, with "0" and zero values, because the trailers
// count three segments for every title.
const TRegistro& SegmentoR() {
  static const TRegistro r(QStringLiteral("Caixa SICOB 240 segmento R"), 240,
      Juntar(InicioSegmento("R", Movimento240()), {
       Brancos(18, 65),
       A(66, 66, [](const C& c) { return Se(Tit(c).PercentualMulta > 0, "2", "0"); }),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) { return DataMulta(Tit(c)); }),
       NI(75, 89, [](const C& c) {
         // The percentage goes out with two implied decimals: 2.5 becomes 250. Rounding is needed
         // because 2.3 * 100 is slightly below 230 in a double and a plain cast would give 229.
         return Tit(c).PercentualMulta > 0 ? static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)) : 0;
       }),
       Brancos(90, 240)}));
  return r;
}

// Here QuantidadeTitulos is the number of entries in the remittance list, which is one header
// entry plus one per title. With 2 titles it is 3, and 3 * 3 - 1 = 8: batch header, six segments
// and this trailer.
const TRegistro& TrailerLote240() {
  static const TRegistro r(QStringLiteral("Caixa SICOB 240 trailer de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("5")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return 3 * c.QuantidadeTitulos - 1; }),
       Zeros(24, 29),
       Zeros(30, 46),
       Brancos(47, 69),
       Zeros(70, 75),
       Zeros(76, 92),
       Brancos(93, 240)});
  return r;
}

// Counts the whole file from the same list size. With 2 titles, 3 * 3 + 1 = 10: the 8 records of
// the batch plus the file header and this trailer.
const TRegistro& TrailerArquivo240() {
  static const TRegistro r(QStringLiteral("Caixa SICOB 240 trailer de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return 3 * c.QuantidadeTitulos + 1; }),
       Brancos(30, 240)});
  return r;
}

// ---- CNAB 400 ----

const TRegistro& Header400() {
  // The sequence number is the fixed "000001" because this is the first line. The beneficiary code
  // is the printed form reduced to its digits.
  static const TRegistro r(QStringLiteral("Caixa SICOB 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       N(27, 42, [](const C& c) { return Digitos(CampoCodigoCedente(c.Banco->Modulo(), Ced(c))); }),
       Brancos(43, 46),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       Literal(77, 79, QStringLiteral("104")),
       A(80, 94, [](const C&) { return QStringLiteral("C ECON FEDERAL"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 389),
       NI(390, 394, [](const C& c) { return c.NumeroRemessa; }),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

// Places in the context's Valores for texts worked out before the detail is built. kValores400 is
// the size of the list and has to stay last.
enum TValor400 { wNossoNumero, wDigito, wDataJuros, wDataDesconto, kValores400 };
// Does not check the index: Valores must have been resized to kValores400 before Detalhe400 is
// built.
const QString& W(const C& c, int i) { return c.Valores[i]; }

// A separate numbering from CNAB 240, with far fewer species.
const TTabelaTextos& Especie400() {
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"},
                                {"ND", "13"}},
                               false, QStringLiteral("00"));
  return t;
}

// One title per line. Nosso número, its digit and the interest and discount dates come from
// Valores, filled by GerarRegistroTransacao400; the rest is read from the title while the record
// is built. The line starts with "7" when the trimmed convênio has more than 6 characters,
// otherwise with "1", and LerRetorno400 accepts both.
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("Caixa SICOB 400 detalhe"), 400,
      {A(1, 1, [](const C& c) { return Se(Ced(c).Convenio.trimmed().size() > 6, "7", "1"); }),
       A(2, 3, [](const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "01", "02"); }),
       N(4, 17, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       N(18, 33, [](const C& c) { return Digitos(CampoCodigoCedente(c.Banco->Modulo(), Ced(c))); }),
       Brancos(34, 35),
       Literal(36, 37, QStringLiteral("00")),
       A(38, 62, [](const C& c) { return Tit(c).SeuNumero; }),
       Z(63, 72, [](const C& c) { return W(c, wNossoNumero); }),
       A(73, 73, [](const C& c) { return W(c, wDigito); }),
       Brancos(74, 76),
       A(77, 106, [](const C& c) {
         // The first message line is optional; first() on an empty list would be an error.
         const QStringList& m = Tit(c).Mensagem;
         return m.isEmpty() ? QString() : m.first();
       }),
       NI(107, 108, [](const C& c) { return TVOZaCaixaEconomicaSICOB::CodigoCarteira(Tit(c).Carteira()); }),
       A(109, 110, [](const C& c) { return Movimento400().Codigo(Tit(c).OcorrenciaOriginal.Tipo); }),
       A(111, 120, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(121, 126, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(127, 139, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Literal(140, 142, QStringLiteral("104")),
       Literal(143, 147, QStringLiteral("00000")),
       N(148, 149, [](const C& c) { return Especie400().Codigo(Tit(c).EspecieDoc); }),
       A(150, 150, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(151, 156, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       N(157, 158, [](const C& c) { return Tit(c).Instrucao1; }),
       N(159, 160, [](const C& c) { return Tit(c).Instrucao2; }),
       Centavos(161, 173, [](const C& c) { return Tit(c).ValorMoraJuros; }),
       N(174, 179, [](const C& c) { return W(c, wDataDesconto); }),
       Centavos(180, 192, [](const C& c) { return Tit(c).ValorDesconto; }),
       Centavos(193, 205, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(206, 218, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(219, 220, [](const C& c) { return Se(Tit(c).Sacado.Pessoa == pFisica, "01", "02"); }),
       N(221, 234, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(275, 314, [](const C& c) {
         // The trimmed parts give "Rua A, 10 Casa 2". The comma is added even when there is no
         // number.
         const TVOZaSacado& s = Tit(c).Sacado;
         return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QLatin1Char(' ') +
                s.Complemento.trimmed();
       }),
       A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       A(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade.trimmed(); }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       N(352, 357, [](const C& c) { return W(c, wDataJuros); }),
       NI(358, 367, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // The fine as an amount in cents. Dividing the percentage by 100 and multiplying by 100
         // for the cents cancel out: 200.00 at 2% gives 200 * 2 = 400, which is 4.00.
         return static_cast<std::int64_t>(std::nearbyint(t.ValorDocumento().ToDouble() * t.PercentualMulta));
       }),
       A(368, 389, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       Literal(390, 391, QStringLiteral("00")),
       N(392, 393, [](const C& c) { return Dias(Tit(c), Tit(c).DataProtesto(), 2); }),
       Literal(394, 394, QStringLiteral("1")),
       NI(395, 400, [](const C& c) { return c.Sequencia; })});
  return r;
}

// ---- Return readers ----

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // What segment T says of the title beyond nosso número, occurrence and motive, which
  // LerRetorno240 takes itself because they depend on one another.
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(59, 69, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(106, 130, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

// The amounts and dates of segment U, stored in the title that the preceding segment T created.
// Interest, discount, rebate and IOF replace whatever the title held.
const std::vector<TCampoLeitura>& SegmentoULeitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(146, 153, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; }),
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(78, 92, [](TVOZaTitulo& t, Currency v) {
        // What the payer paid, the bank's fee included.
        t.ValorRecebido = v;
        // One amount of the file feeds both fields, so a change to one of them alone would make
        // them differ.
        t.ValorPago = v;
      }),
      LerValor(108, 122, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(123, 137, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; })};
  return campos;
}

// These are return columns and do not follow the remittance: the discount is sent in 180-192 and
// comes back in 241-253. Do not derive one layout from the other.
const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(39, 63, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(254, 266, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerValor(182, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; })};
  return campos;
}

// The size of a nosso número read from a return: 15 for a title of the
// electronic wallet ("SR", code 14 in CNAB 400) of an 870 convênio, else 10.
int TamanhoRetorno(const QString& Carteira, const TVOZaCedente& ced) {
  // Both spellings are needed: LerRetorno400 stores the wallet as the two characters of the file,
  // so "SR" arrives there as "14".
  const bool sr = Carteira == QLatin1String("SR") || Carteira == QLatin1String("14");
  return sr && Convenio870(ced.Convenio) ? 15 : 10;
}
// The digits of the slice, cut to the size; a slice with anything else is
// left out (the title matches no account).
void LerNossoNumero(TVOZaBancoClass& b, TVOZaTitulo& t, const TLinhaRetorno& l, int De, int Ate) {
  // A blank slice is allowed and stores an empty nosso número; digits mixed with other characters
  // leave the title's number untouched.
  const QString texto = l.Texto(De, Ate).trimmed();
  if (!texto.isEmpty() && !SoNumeros(texto)) return;
  // The size depends on the title's wallet, so the wallet has to be set before this is called.
  const int tamanho = TamanhoRetorno(t.Carteira(), b.VOZaBoleto()->Cedente());
  // Changes the limit on the bank object, shared by all titles, and does so before the number is
  // stored so that the two fit together.
  b.SetTamanhoMaximoNossoNum(tamanho);
  // The cut drops what follows the number. In CNAB 400 the slice has 11 columns, number and check
  // digit, so with a size of 10 "90000001235" is stored as "9000000123".
  t.SetNossoNumero(texto.left(tamanho));
}

}  // namespace VOZaCaixaSicob

// Sets the bank's fixed data. The number 104 is also what LerRetorno400 compares with the file
// header, and the 8 characters of the account match the last 8 of the beneficiary code used in the
// records.
TVOZaCaixaEconomicaSICOB::TVOZaCaixaEconomicaSICOB(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 0;
  fNome = QStringLiteral("Caixa Economica Federal");
  fNumero = 104;
  // Just a starting value, as the length depends on wallet and convênio; LerNossoNumero sets it
  // for the titles it reads.
  fTamanhoMaximoNossoNum = 0;
  fTamanhoAgencia = 5;
  fTamanhoConta = 8;
  // Empties the list first so that these lines replace, and do not follow, anything already in it.
  fOrientacoesBanco.clear();
  fOrientacoesBanco.append(
      QString::fromUtf8("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                        "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                        "Ouvidoria: 0800 725 7474\r\n"
                        "           "));
}

QString TVOZaCaixaEconomicaSICOB::GetLocalPagamento() const {
  return QString::fromUtf8("Preferencialmente nas Casas Lotéricas até o valor limite");
}

// ---- Numbering ----

int TVOZaCaixaEconomicaSICOB::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                                           const QString& Convenio) {
  // The wallet of an 870 convênio is tested first. A wallet that is neither this nor "CR" takes
  // the length of the number passed in, so it sets no limit of its own: "12345678" under "CS"
  // gives 8.
  if (VOZaCaixaSicob::Convenio870(Convenio) && Carteira == QLatin1String("SR")) return 15;
  if (Carteira == QLatin1String("CR")) return 10;
  return static_cast<int>(NossoNumero.size());
}

// Puts the wallet's prefix in front of the title's digits, zero-filled or cut on the left. "123"
// becomes "9000000123" for "CR", "8200000123" for "SR", "0000000123" for "CS" and
// "800000000000123" for "SR" in an 870 convênio with the electronic wallet. An empty number gives
// the prefix and zeros. Barcode, records and check digit build on this form.
QString TVOZaCaixaEconomicaSICOB::NossoNumeroFormatado(const TVOZaTitulo& Titulo) {
  const QString d = SomenteNumeros(Titulo.NossoNumero());
  const TVOZaCedente& ced = Titulo.VOZaBoleto()->Cedente();
  const QString& carteira = Titulo.Carteira();
  if (carteira == QLatin1String("SR")) {
    // Both conditions are needed for the 15-digit form. An 870 convênio with another kind of
    // wallet gets 10 digits and with them the short free field.
    if (VOZaCaixaSicob::Convenio870(ced.Convenio) && ced.TipoCarteira == tctEletronica)
      return QStringLiteral("8") + VOZaCaixaSicob::Ultimos(d, 14);
    return QStringLiteral("82") + VOZaCaixaSicob::Ultimos(d, 8);
  }
  if (carteira == QLatin1String("CS")) return VOZaCaixaSicob::Ultimos(d, 10);
  // Every wallet other than "SR" and "CS" ends up here, an empty one included.
  return QStringLiteral("9") + VOZaCaixaSicob::Ultimos(d, 9);
}

// The digit covers the formatted number with its prefix, not the number typed into the title, so
// the same title gets another digit when its wallet changes.
QString TVOZaCaixaEconomicaSICOB::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  return VOZaCaixa::DigitoCaixa(fModulo, SomenteNumeros(NossoNumeroFormatado(Titulo)));
}

QString TVOZaCaixaEconomicaSICOB::CalcularDVCedente(const TVOZaTitulo& Titulo, bool UsaAgencia) {
  return VOZaCaixaSicob::DVCedente(fModulo, Titulo.VOZaBoleto()->Cedente(), UsaAgencia);
}

// Works on the beneficiary of the bank's current boleto, as there is no title to take it from.
QString TVOZaCaixaEconomicaSICOB::CalcularDVAgenciaConta(bool ContaCurta) {
  return VOZaCaixaSicob::DVAgenciaConta(fModulo, VOZaBoleto()->Cedente(), ContaCurta);
}

// The two-digit wallet code of the CNAB 400 detail. An unknown wallet becomes 11, and with 11
// GerarRegistroTransacao400 does not send the nosso número.
int TVOZaCaixaEconomicaSICOB::CodigoCarteira(const QString& Carteira) {
  if (Carteira == QLatin1String("CR")) return 12;
  if (Carteira == QLatin1String("SR")) return 14;
  if (Carteira == QLatin1String("DE")) return 41;
  return 11;
}

// CampoLivre supplies the last 25 of the barcode's 44 positions; the shared Febraban builder
// provides the rest.
QString TVOZaCaixaEconomicaSICOB::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaCaixaSicob::CampoLivre(), false);
}

// The printed form: number and digit come from the same formatted text, so they always match.
QString TVOZaCaixaEconomicaSICOB::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  return NossoNumeroFormatado(Titulo) + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaCaixaEconomicaSICOB::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  return VOZaCaixaSicob::CampoCodigoCedente(fModulo, Titulo.VOZaBoleto()->Cedente());
}

// ---- Codes ----

QString TVOZaCaixaEconomicaSICOB::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // This and the two conversions below pick their table by the boleto's LayoutRemessa, not by the
  // file. The readers here do not set it; with the wrong layout a 24 would be read as the other
  // layout's occurrence.
  return VOZaCaixaSicob::Ocorrencias(VOZaBoleto()->LayoutRemessa).Descricao(Tipo);
}

TVOZaTipoOcorrencia TVOZaCaixaEconomicaSICOB::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaCaixaSicob::Ocorrencias(VOZaBoleto()->LayoutRemessa).Tipo(CodOcorrencia);
}

QString TVOZaCaixaEconomicaSICOB::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaCaixaSicob::Ocorrencias(VOZaBoleto()->LayoutRemessa).Codigo(Tipo);
}

// The occurrence decides which list applies. Motive 8 gives "08-Nosso número inválido." for a
// refused registration, "08-Em Cartório." for a payment, and an empty text for an occurrence
// without a list.
QString TVOZaCaixaEconomicaSICOB::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  const std::vector<VOZaCNAB::TMotivo>* lista = VOZaCaixaSicob::ListaMotivos(Tipo);
  if (!lista) return QString();
  // TextoMotivo needs the variable to report into; the answer is not used here.
  bool listado = false;
  return VOZaCaixa::TextoMotivo(*lista, CodMotivo, listado);
}

// Uses the CNAB 400 movement table whatever LayoutRemessa says, unlike the return occurrences.
TVOZaTipoOcorrencia TVOZaCaixaEconomicaSICOB::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  return VOZaCaixaSicob::Movimento400().Tipo(CodOcorrencia);
}

// ---- CNAB 240 ----

QString TVOZaCaixaEconomicaSICOB::GerarRegistroHeader240(int NumeroRemessa) {
  // The file and batch headers are returned joined as one text. The trailer formulas count on
  // this: the pair must take one entry in the remittance list, not two.
  VOZaCaixaSicob::C ctx = VOZaCaixaSicob::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  return VOZaCNAB::JuntarRegistros(
      {VOZaCaixaSicob::HeaderArquivo240().Montar(ctx), VOZaCaixaSicob::HeaderLote240().Montar(ctx)});
}

// Returns segments P, Q and R of a title as one text, so a title is one entry of the remittance
// list, as the trailers expect.
QString TVOZaCaixaEconomicaSICOB::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaCaixaSicob::C ctx = VOZaCaixaSicob::Contexto(this, &Titulo);
  const int indice = VOZaCNAB::IndiceTitulo(Titulo);
  QStringList registros;
  int k = 0;
  // The order is part of the layout. The pointers stay valid because the records are function
  // statics.
  for (const VOZaCNAB::TRegistro* r :
       {&VOZaCaixaSicob::SegmentoP(), &VOZaCaixaSicob::SegmentoQ(), &VOZaCaixaSicob::SegmentoR()}) {
    // Three is the number of segments per title, so numbering runs on from one title to the next.
    // Adding a segment means changing this 3, the loop and both trailer formulas.
    ctx.Sequencia = VOZaCNAB::Sequencia240(indice, 3, ++k);
    registros.append(r->Montar(ctx));
  }
  return VOZaCNAB::JuntarRegistros(registros);
}

// Must run after the header and all titles are in ARemessa, since the record counts come from its
// size.
QString TVOZaCaixaEconomicaSICOB::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCaixaSicob::C ctx = VOZaCaixaSicob::Contexto(this);
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size());
  return VOZaCNAB::JuntarRegistros(
      {VOZaCaixaSicob::TrailerLote240().Montar(ctx), VOZaCaixaSicob::TrailerArquivo240().Montar(ctx)});
}

// Checks that the file is a return and belongs to the beneficiary, then turns the T and U pairs
// into titles. In LeCedenteRetorno mode the beneficiary is filled from the file and not compared
// with it.
void TVOZaCaixaEconomicaSICOB::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // Made before any title is read, because LerNossoNumero changes the bank's size limit along the
  // way. It has to stay a named local to last until the end of the method.
  const VOZaCNAB::TTamanhoGuardado tamanho(*this);
  // value() gives an empty text when the list is too short, where an index would fail.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // Column 143 holds "2" in a return; HeaderArquivo240 writes "1" there, so a remittance file is
  // turned down here.
  if (header.Texto(143, 143) != QLatin1String("2")) VOZaCaixa::NaoEhRetornoCaixa(*b, fNome);
  const VOZaCNAB::TLinhaRetorno lote(ARetorno.value(1), 2);
  const QString agencia = header.Aparado(53, 57);
  // The last 8 of the 12 account columns (59-70), the part that is compared with or stored as the
  // account.
  const QString conta = header.Aparado(63, 70);
  const QString digito = header.Texto(72, 72);
  const QString nome = header.Aparado(73, 102);
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));
  // A field of zeros means no credit date, and DataCreditoLanc then keeps its value.
  if (VOZaCNAB::InteiroDef(lote.Texto(200, 207)) != 0) b->DataCreditoLanc = lote.Data(200, 207);
  // Set even when the beneficiary is not taken from the file, and before the document is cut,
  // whose length depends on it.
  ced.TipoInscricao = lote.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
  // The field has 15 columns and is filled on the left: a CNPJ is its last 14 digits, a CPF its
  // last 11.
  const QString documento =
      ced.TipoInscricao == pJuridica ? lote.Aparado(19, 33).right(14) : lote.Aparado(23, 33).right(11);
  if (b->LeCedenteRetorno) {
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = digito;
  } else {
    // The file must be the beneficiary's: CNPJ or CPF, agency and account.
    VOZaCNAB::ConferirCNPJRetorno(*this, documento);
    VOZaCNAB::ConferirContaRetorno(*this, agencia, conta, false);
  }
  // A segment T that names an account (24-35) names the file's, and its
  // agency (18-22) where it names one: the file header carries it.
  VOZaCNAB::ConferirContasInformadas(
      ARetorno,
      [](const VOZaCNAB::TLinhaRetorno& l) {
        return l.Texto(8, 8) == QLatin1String("3") && l.Texto(14, 14) == QLatin1String("T");
      },
      18, 22, 24, 35, agencia, conta, true);

  // Comes after the header and account checks, so the old titles are dropped only when reading
  // gets this far.
  b->ListadeBoletos().Clear();
  // Remembers the title of the latest segment T, since a segment U does not create one.
  VOZaCNAB::TSegmentoT ultimoT;
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    const QString segmento = linha.Texto(14, 14);
    if (segmento == QLatin1String("T")) {
      TVOZaTitulo& t = *b->CriarTituloNaLista();
      ultimoT.Lido(t, linha.Numero());
      VOZaCaixaSicob::LerNossoNumero(*this, t, linha, 47, 56);
      // Must come before the motive, whose text depends on the occurrence type.
      t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(16, 17))));
      // "00" stands for no motive and adds nothing to the title.
      const QString motivo = linha.Texto(214, 215);
      if (motivo.trimmed() != QLatin1String("00"))
        VOZaCNAB::AdicionarMotivo(t, motivo,
                                  CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo,
                                                               static_cast<int>(VOZaCNAB::InteiroDef(motivo))));
      VOZaCNAB::LerCampos(VOZaCaixaSicob::SegmentoTLeitura(), linha, t);
    } else if (segmento == QLatin1String("U")) {
      // The pairing gives a null when there is no title for this segment, and the line is then
      // skipped. Segments other than T and U are ignored.
      if (TVOZaTitulo* t = ultimoT.SegmentoU(linha)) VOZaCNAB::LerCampos(VOZaCaixaSicob::SegmentoULeitura(), linha, *t);
    }
  });
}

// ---- CNAB 400 ----

void TVOZaCaixaEconomicaSICOB::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaCaixaSicob::C ctx = VOZaCaixaSicob::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaCaixaSicob::Header400().Montar(ctx));
}

// Works out the values that depend on several fields, puts them in Valores, builds the line and
// appends it to ARemessa.
void TVOZaCaixaEconomicaSICOB::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  namespace S = VOZaCaixaSicob;
  VOZaCNAB::VerificarTitulo(Titulo, false);
  S::C ctx = S::Contexto(this, &Titulo);
  // A reference, so what is stored through it reaches the record built from ctx.
  QStringList& v = ctx.Valores;
  v.resize(S::kValores400);
  const int k = CodigoCarteira(Titulo.Carteira());
  // Wallet code 11, or 12 when the beneficiary does not issue the slip, sends zeros and a blank
  // digit. "CR" with tbCliEmite sends its number, "SR" (14) does so in every case, and "CS" falls
  // to 11 and never does.
  if (k == 11 || (k == 12 && VOZaBoleto()->Cedente().ResponEmissao != tbCliEmite)) {
    v[S::wNossoNumero] = QString(20, QLatin1Char('0'));
    v[S::wDigito] = QStringLiteral(" ");
  } else {
    v[S::wNossoNumero] = NossoNumeroFormatado(Titulo);
    v[S::wDigito] = CalcularDigitoVerificador(Titulo);
  }
  const QString zeros6(6, QLatin1Char('0'));
  // Needs a date of its own: unlike in CNAB 240, it is not derived from the due date, and zeros
  // are sent instead.
  const bool juros = Titulo.ValorMoraJuros > Currency() && Titulo.DataMoraJuros.isValid();
  v[S::wDataJuros] = juros ? Titulo.DataMoraJuros.toString(QStringLiteral("ddMMyy")) : zeros6;
  v[S::wDataDesconto] = zeros6;
  // A discount without a usable date gets "777777". The comparison is strict, so 1 January 2000
  // itself counts as no date; without a discount the zeros above remain.
  if (Titulo.ValorDesconto > Currency())
    v[S::wDataDesconto] = Titulo.DataDesconto.isValid() && Titulo.DataDesconto.date() > QDate(2000, 1, 1)
                              ? Titulo.DataDesconto.toString(QStringLiteral("ddMMyy"))
                              : QStringLiteral("777777");
  // Without a protest after the due date the title is written off ("07").
  const QString instrucao1 = Titulo.Instrucao1;
  if (!S::DepoisDoVencimento(Titulo.DataProtesto(), Titulo)) Titulo.Instrucao1 = QStringLiteral("07");
  // Taken from the list as it stands, so it must be read before this line is appended.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  QString registro;
  // If building fails, the title gets its instruction back and nothing is added to the remittance.
  // After success the "07" stays on the title.
  try {
    registro = S::Detalhe400().Montar(ctx);
  } catch (...) {
    Titulo.Instrucao1 = instrucao1;
    throw;
  }
  VOZaCNAB::Adicionar400AZ(ARemessa, std::move(registro));
}

// Must come last, as its sequence number follows from the lines already in the list.
void TVOZaCaixaEconomicaSICOB::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCaixaSicob::C ctx = VOZaCaixaSicob::Contexto(this);
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaCNAB400::TrailerSequencia().Montar(ctx));
}

// Checks the bank number, takes the account header and creates one title per detail line. Within a
// line, wallet and occurrence are read first because motive and nosso número depend on them.
void TVOZaCaixaEconomicaSICOB::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  const VOZaCNAB::TTamanhoGuardado tamanho(*this);
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // The default of -1 keeps columns without a number from ever matching the bank's.
  if (VOZaCNAB::InteiroDef(header.Texto(77, 79), -1) != fNumero) VOZaCaixa::NaoEhRetornoCaixa(*b, fNome);
  VOZaCNAB400::LerCabecalhoConta(*this, header, 150, 7, false);

  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // The two record types that Detalhe400 can write; any other line is passed over.
    if (!linha.Linha().startsWith(QLatin1Char('7')) && !linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // Kept as the file's two digits ("12", "14"), not as "CR" or "SR"; TamanhoRetorno relies on
    // this.
    t.SetCarteira(linha.Texto(107, 108));
    const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110)));
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
    // Columns 87-88 are taken as a motive just for occurrences 2 to 10; with 11, for example, they
    // are not looked at.
    if (codigo >= 2 && codigo <= 10) {
      const QString motivo = linha.Texto(87, 88);
      // Reported before the conversion, because toInt would quietly turn such a text into 0.
      if (!SoNumeros(motivo)) linha.Invalido(87, 88);
      VOZaCNAB::AdicionarMotivo(t, motivo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo.toInt()));
    }
    VOZaCNAB::LerCampos(VOZaCaixaSicob::Detalhe400Leitura(), linha, t);
    // Needs the wallet set above to choose between 15 and 10 digits.
    VOZaCaixaSicob::LerNossoNumero(*this, t, linha, 63, 73);
    if (VOZaCNAB::InteiroDef(linha.Texto(176, 181)) != 0) t.DataCredito = linha.Data(294, 299);
  });
}
