/*
 * Writes and reads the CNAB 240 and 400 collection files of Caixa, and composes its title numbers,
 * bar code field and code tables. Records are tables of fields by position whose small functions
 * take their values from a context; the class methods fill a context with bank, title, sequence
 * and totals and have the table build the line. Reading works the other way, with lists of
 * positions that store values into a new title. In CNAB 240 the header, the titles and the trailer
 * must be made in that order, because they share running totals that the header clears, the titles
 * raise and the trailer writes and clears again.
 */
#include "boleto/banks/VOZaBancoCaixa.h"

#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "voza/base/VOZaUtil.h"

#include <cmath>

// ---- What both Caixa layouts share ----

namespace VOZaCaixa {

using namespace VOZaCNAB;

// Weights run between 9 and 2. A result of 10 becomes 0, because the digit has a single position
// wherever it is written. It serves the title number, the beneficiary code and the free field of
// the bar code alike.
QString DigitoCaixa(TVOZaCalcDigito& Modulo, const QString& Documento) {
  const int resto = CalcularModulo(Modulo, Documento, 9, 2, frModulo11).ModuloFinal();
  return QString::number(resto == 10 ? 0 : resto);
}

// The first row with the code wins, so a code listed twice would be answered by its earlier row.
// An unlisted code gives toTipoOcorrenciaNenhum and no error.
TVOZaTipoOcorrencia TOcorrenciasCaixa::Tipo(int Codigo) const {
  for (const TOcorrencia& o : fLinhas)
    if (o.Codigo == Codigo) return o.Tipo;
  return toTipoOcorrenciaNenhum;
}

// Rows without a text are skipped: they exist for reading, and their kind must yield no code. The
// result has two digits, such as 06, or is empty for a kind that is not listed.
QString TOcorrenciasCaixa::Codigo(TVOZaTipoOcorrencia Tipo) const {
  for (const TOcorrencia& o : fLinhas)
    if (o.Tipo == Tipo && o.Descricao) return NumeroComZeros(o.Codigo, 2);
  return QString();
}

// Goes by way of the code, so a kind has a text under the same condition as it has a code: a row
// that carries one.
QString TOcorrenciasCaixa::Descricao(TVOZaTipoOcorrencia Tipo) const {
  const int codigo = static_cast<int>(InteiroDef(Codigo(Tipo)));
  for (const TOcorrencia& o : fLinhas)
    if (o.Codigo == codigo && o.Descricao) return QString::fromUtf8(o.Descricao);
  return QString();
}

// These rows hold for both Caixa layouts; each adds its own to them. The number is written twice,
// as the code and inside the text, so a change to one needs the other too.
std::vector<TOcorrencia> OcorrenciasComuns240() {
  return {
      {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
      {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
      {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
      {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
      {6, toRetornoLiquidado, "06-Liquidação"},
      {9, toRetornoBaixado, "09-Baixa"},
      {12, toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação Recebimento Instrução de Abatimento"},
      {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
       "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
      {14, toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
      {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
      {20, toRetornoRecebimentoInstrucaoSustarProtesto,
       "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
      {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
      {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
      {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
      {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
      {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
      {45, toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
  };
}

// The numbers mean other things than in CNAB 240: 6 is a settlement there and a change of company
// data here, where settlement is 21. A code can therefore be read only together with its layout.
std::vector<TOcorrencia> OcorrenciasComuns400() {
  return {
      {1, toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
      {3, toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
      {4, toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
      {5, toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
      {6, toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
      {7, toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
      {8, toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
      {9, toRetornoDadosAlterados, "09-Alteração Confirmada"},
      {10, toRetornoAlteracaoReemissaoBloquetoConfirmada, "10-Alteração com Reemissão de Bloqueto Confirmada"},
      {20, toRetornoTituloEmSer, "20-Em Ser"},
      {21, toRetornoLiquidado, "21-Liquidação"},
      {22, toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
      {23, toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
      {25, toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
      {26, toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
      {27, toRetornoProtestoSustado, "27-Sustação de Protesto"},
      {28, toRetornoEstornoProtesto, "28-Estorno de Protesto"},
      {29, toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
      {30, toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
      {31, toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
      {32, toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
      {33, toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
      {99, toRetornoRegistroRecusado, "99-Rejeição do Título"},
  };
}

const std::vector<TMotivo>& TarifasComuns() {
  // Built on the first call and then shared, so another table can be made from it without
  // depending on the order in which globals are set up.
  static const std::vector<TMotivo> t = {
      {1, "01-Tarifa de Extrato de Posição"},
      {2, "02-Tarifa de Manutenção de Título Vencido"},
      {3, "03-Tarifa de Sustação"},
      {4, "04-Tarifa de Protesto"},
      {5, "05-Tarifa de Outras Instruções"},
      {6, "06-Tarifa de Outras Ocorrências"},
      {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
      {8, "08-Custas de Protesto"},
      {9, "09-Custas de Sustação de Protesto"},
      {10, "10-Custas de Cartório Distribuidor"},
      {11, "11-Custas de Edital"},
  };
  return t;
}

// Listado tells a code that is not in the list from one that is, so that the caller can choose
// between a general text and none. It is set on both ways out.
QString TextoMotivo(const std::vector<TMotivo>& Lista, int Codigo, bool& Listado) {
  for (const TMotivo& m : Lista)
    if (m.Codigo == Codigo) {
      Listado = true;
      return QString::fromUtf8(m.Descricao);
    }
  Listado = false;
  return QString();
}

// For fields of one position, such as the agency's digit, that must hold a 0 when the beneficiary
// has none.
QString Um(const QString& Valor) { return CompletarDireita(Valor, 1, QLatin1Char('0')); }
// Whatever is not a natural person is written as a company, the kind pOutras included.
QString Inscricao(TVOZaPessoa Pessoa) { return Se(Pessoa == pFisica, "1", "2"); }

const std::vector<std::pair<const char*, const char*>>& Especies240() {
  // Kinds that are written with letters in the title and with these two-digit numbers in the CNAB
  // 240 segments.
  static const std::vector<std::pair<const char*, const char*>> t = {
      {"CH", "01"}, {"DM", "02"}, {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
      {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},
      {"TS", "15"}, {"NS", "16"}, {"RC", "17"}, {"FAT", "18"}, {"ND", "19"}, {"AP", "20"}, {"ME", "21"},
      {"PC", "22"}, {"NF", "23"}, {"DD", "24"}, {"CPR", "25"}};
  return t;
}

void NaoEhRetornoCaixa(const TVOZaBoleto& Boleto, const QString& Nome) {
  // This function always throws, so the readers can call it as a plain statement and go on with a
  // header that has passed.
  throw EVOZaBoletoException(Boleto.NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") + Nome);
}

// Tells which of the two Caixa layouts wrote a return. Each layout has signs of its own, gathered
// separately; the answer is given only when the signs point to one side. A file with no sign, or
// with signs of both, gives cobNenhum.
TVOZaTipoCobranca LayoutDoRetorno(const QString& Cabecalho, const QString& Lote, bool Cnab240) {
  // Characters de to ate (1-based); blanks past the end of a stripped line.
  const auto trecho = [](const QString& l, int de, int ate) {
    // A line that lost its trailing blanks would give shorter pieces; the padding makes
    // comparisons with fixed-width texts work for it as well.
    return l.mid(de - 1, ate - de + 1).leftJustified(ate - de + 1, QLatin1Char(' '));
  };
  const auto digitos = [](const QString& t) { return !t.isEmpty() && SoNumeros(t); };
  const auto brancos = [](const QString& t) { return t.trimmed().isEmpty(); };
  // Blanks count as zero here, since an unused area may be filled with either.
  const auto zeros = [&](const QString& t) { return brancos(t) || (digitos(t) && InteiroDef(t) == 0); };
  bool sigcb = false, sicob = false;
  if (Cnab240) {
    // The version numbers must be read with their place: 030 in the batch header points to the
    // first layout, but 030 in the file header points to the other one.
    const QString arquivo = trecho(Cabecalho, 164, 166), lote = trecho(Lote, 14, 16);
    sigcb = arquivo == QLatin1String("050") || lote == QLatin1String("030");
    sicob = arquivo == QLatin1String("030") || lote == QLatin1String("020");
    const QString codigo = trecho(Cabecalho, 59, 64), resto = trecho(Cabecalho, 65, 72);
    // Looks at where the beneficiary code stands. Digits 123456 in 59-64 with nothing but zeros or
    // blanks up to 72 are the sign of the first layout. The second test is reached only when that
    // fails, as the two areas overlap: there the code is in 65-70 and something must follow it in
    // 71-72.
    if (digitos(codigo) && InteiroDef(codigo) != 0 && zeros(resto)) sigcb = true;
    else if (digitos(trecho(Cabecalho, 63, 70)) && InteiroDef(trecho(Cabecalho, 65, 70)) != 0 &&
             !brancos(trecho(Cabecalho, 71, 72)))
      sicob = true;
  } else {
    // Positions 37 to 40 cannot be blank and digits at once, so the two signs of CNAB 400 exclude
    // each other.
    if (digitos(trecho(Cabecalho, 27, 36)) && brancos(trecho(Cabecalho, 37, 46))) sigcb = true;
    if (digitos(trecho(Cabecalho, 27, 40))) sicob = true;
  }
  // Equal means none or both. A file header with 050 and a batch header with 020, for instance,
  // sets both and is left undecided.
  if (sigcb == sicob) return TVOZaTipoCobranca::cobNenhum;
  return sigcb ? TVOZaTipoCobranca::cobCaixaEconomica : TVOZaTipoCobranca::cobCaixaSicob;
}

}  // namespace VOZaCaixa

// ---- SIGCB ----

namespace VOZaCaixaSigcb {

using namespace VOZaCNAB;
using C = TContexto;

// Valid only in a context made for a title. The header and trailer contexts are made without one,
// so their records must not use it.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }
// The cast holds because the contexts of these records are made by TVOZaCaixaEconomica from its
// own object.
TVOZaCaixaEconomica& Caixa(const C& c) { return static_cast<TVOZaCaixaEconomica&>(*c.Banco); }
using VOZaCaixa::Contexto;
using VOZaCaixa::Inscricao;
using VOZaCaixa::Se;
using VOZaCaixa::Um;
// Drops the punctuation that documents and agencies may be typed with, before they go to a field
// for digits.
QString Digitos(const QString& v) { return SomenteNumeros(v); }

// ---- Occurrences ----

const VOZaCaixa::TOcorrenciasCaixa& Ocorrencias240() {
  // The common rows and those of this layout, joined once at first use. Code 17 shows how the
  // table works in one direction: reading it gives a kind, while asking for the code or text of
  // that kind gives an empty string.
  static const VOZaCaixa::TOcorrenciasCaixa t(VOZaCaixa::Mais<TOcorrencia>(VOZaCaixa::OcorrenciasComuns240(), {
      {1, toRetornoSolicitacaoImpressaoTituloConfirmada, "01-Solicitação de Impressão de Títulos Confirmada"},
      {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
      {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
      // Read, never sent back: the kind has no code and no text.
      {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
      {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório"},
      {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
      {35, toRetornoConfirmacaoInclusaoBancoSacado, "35-Confirmação de Inclusão Banco de Sacado"},
      {36, toRetornoConfirmacaoAlteracaoBancoSacado, "36-Confirmação de Alteração Banco de Sacado"},
      {37, toRetornoConfirmacaoExclusaoBancoSacado, "37-Confirmação de Exclusão Banco de Sacado"},
      {38, toRetornoEmissaoBloquetoBancoSacado, "38-Emissão de Bloquetos de Banco de Sacado"},
      {39, toRetornoManutencaoSacadoRejeitada, "39-Manutenção de Sacado Rejeitada"},
      {40, toRetornoEntradaTituloBancoSacadoRejeitada, "40-Entrada de Título via Banco de Sacado Rejeitada"},
      {41, toRetornoManutencaoBancoSacadoRejeitada, "41-Manutenção de Banco de Sacado Rejeitada"},
      {44, toRetornoBaixaOuLiquidacaoEstornada, "44-Estorno de Baixa / Liquidação"},
      {46, toRetornoLiquidadoOnLine, "46-Liquidação On-line"},
      {47, toRetornoEstornoLiquidacaoOnLine, "47-Estorno de Liquidação On-line"},
      {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
      {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
      {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
      {61, toRetornoConfirmacaoAlteracaoValorNominal, "61-Confirmação de Alteração do Valor Nominal do Título"},
      {62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
       "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
  }));
  return t;
}

// Fees are 34 in this layout and 28 in the other, under the same kind, so the code for a kind also
// depends on the layout.
const VOZaCaixa::TOcorrenciasCaixa& Ocorrencias400() {
  static const VOZaCaixa::TOcorrenciasCaixa t(VOZaCaixa::Mais<TOcorrencia>(VOZaCaixa::OcorrenciasComuns400(), {
      {2, toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
      {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
       "11-Alteração da Opção de Protesto para Devolução Confirmada"},
      {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
       "12-Alteração da Opção de Devolução para Protesto Confirmada"},
      {34, toRetornoDebitoTarifas, "34-Tarifas Diversas"},
  }));
  return t;
}

const VOZaCaixa::TOcorrenciasCaixa& Ocorrencias(TVOZaLayoutRemessa Layout) {
  // Any layout other than c240 is served by the CNAB 400 table.
  return Layout == c240 ? Ocorrencias240() : Ocorrencias400();
}

// The movement codes of the CNAB 240 segments, read back the same.
const TTabelaRemessa& Movimento240() {
  // One table serves both directions, writing a segment's code and reading a code back, so a
  // number must not appear twice. Registration is listed as code 1 and is also the closing pair.
  static const TTabelaRemessa t({{toRemessaRegistrar, 1},
                                 {toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                 {toRemessaCancelarInstrucaoProtesto, 11},
                                 {toRemessaDispensarJuros, 13},
                                 {toRemessaAlterarNomeEnderecoSacado, 31}},
                                1, toRemessaRegistrar);
  return t;
}
// The movement codes of the CNAB 400 detail.
const TTabelaRemessa& Movimento400() {
  // Not interchangeable with the CNAB 240 table: a rebate is 3 here and 4 there, a new due date 5
  // here and 6 there. Registration appears only in the closing pair.
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 3},
                                 {toRemessaCancelarAbatimento, 4},
                                 {toRemessaAlterarVencimento, 5},
                                 {toRemessaAlterarUsoEmpresa, 6},
                                 {toRemessaAlterarPrazoProtesto, 7},
                                 {toRemessaAlterarPrazoDevolucao, 8},
                                 {toRemessaAlterarOutrosDados, 9},
                                 {toRemessaAlterarDadosEmissaoBloqueto, 10},
                                 {toRemessaAlterarProtestoDevolucao, 11},
                                 {toRemessaAlterarDevolucaoProtesto, 12}},
                                1, toRemessaRegistrar);
  return t;
}

// ---- Motives ----

// CNAB 240: the rejection motives 1 to 99 (the text after "NN-").
const char* const kRejeicoes240[100] = {
    nullptr,
    "Código do Banco Inválido", "Código do Registro Inválido", "Código do Segmento Inválido",
    "Código do Movimento não Permitido para Carteira", "Código do Movimento Inválido",
    "Tipo/Número de Inscrição do Cedente Inválidos", "Agência/Conta/DV Inválido", "Nosso Número Inválido",
    "Nosso Número Duplicado", "Carteira Inválida", "Forma de Cadastramento do Título Inválida",
    "Tipo de Documento Inválido", "Identificação da Emissão do Bloqueto Inválida",
    "Identificação da Distribuição do Bloqueto Inválida", "Características da Cobrança Incompatíveis",
    "Data de Vencimento Inválida", "Data de Vencimento Anterior à Data de Emissão",
    "Vencimento Fora do Prazo de Operação", "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias",
    "Valor do Título Inválido", "Espécie do Título Inválida", "Espécie não Permitida para a Carteira",
    "Aceite Inválido", "Data da Emissão Inválida", "Data da Emissão Posterior à Data de Entrada",
    "Código de Juros de Mora Inválido", "Valor/Taxa de Juros de Mora Inválido", "Código do Desconto Inválido",
    "Valor do Desconto Maior ou Igual ao Valor do Título", "Desconto a Conceder não Confere",
    "Concessão de Desconto - Já Existe Desconto Anterior", "Valor do IOF Inválido", "Valor do Abatimento Inválido",
    "Valor do Abatimento Maior ou Igual ao Valor do Título", "Valor a Conceder não Confere",
    "Concessão de Abatimento - Já Existe Abatimento Anterior", "Código para Protesto Inválido",
    "Prazo para Protesto Inválido", "Pedido de Protesto não Permitido para o Título",
    "Título com Ordem de Protesto Emitida", "Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto",
    "Código para Baixa/Devolução Inválido", "Prazo para Baixa/Devolução Inválido", "Código da Moeda Inválido",
    "Nome do Sacado não Informado", "Tipo/Número de Inscrição do Sacado Inválidos", "Endereço do Sacado não Informado",
    "CEP Inválido", "CEP sem Praça de Cobrança (não Localizada)", "CEP Referente a um Banco Correspondente",
    "CEP Incompatível com a Unidade da Federação", "Unidade da Federação Inválida",
    "Tipo/Número de Inscrição do Sacador/Avalista Inválidos", "Sacador/Avalista não Informado",
    "Nosso Número no Banco Correspondente não Informado", "Código do Banco Correspondente não Informado",
    "Código da Multa Inválido", "Data da Multa Inválida", "Valor/Percentual da Multa Inválido",
    nullptr,  // 60: a text of three lines
    "Alteração da Agência Cobradora/DV Inválida", "Tipo de Impressão Inválido",
    "Entrada para Título já Cadastrado", "Número da Linha Inválido", "Código do Banco para Débito Inválido",
    "Agência/Conta/DV para Débito Inválido", "Dados para Débito Incompatível com a Identificação da Emissão do Bloqueto",
    "Débito Automático Agendado", "Débito não Agendado - Erro nos Dados da Remessa",
    "Débito não Agendado - Sacado não Consta do Cadastro de Autorizante", "Débito não Agendado - Cedente não Autorizado pelo Sacado",
    "Débito não Agendado - Cedente não Participa da Modalidade Débito Automático",
    "Débito não Agendado - Código de Moeda Diferente de Real (R$)", "Débito não Agendado - Data Vencimento Inválida",
    "Débito não Agendado, Conforme seu Pedido, Título não Registrado", "Débito não Agendado, Tipo/Num. Inscrição do Debitado, Inválido",
    "Transferência para Desconto não Permitida para a Carteira do Título",
    "Data Inferior ou Igual ao Vencimento para Débito Automático", "Data Juros de Mora Inválido",
    "Data do Desconto Inválida", "Tentativas de Débito Esgotadas - Baixado",
    "Tentativas de Débito Esgotadas - Pendente", "Limite Excedido", "Número Autorização Inexistente",
    "Título com Pagamento Vinculado", "Seu Número Inválido", "e-mail/SMS Enviado", "e-mail Lido",
    "e-mail/SMS Devolvido - Endereço de e-mail ou Número do Celular Incorreto", "e-mail Devolvido - Caixa Postal Cheia",
    "e-mail/Número do Celular do Sacado não Informado", "Sacado Optante por Bloqueto Eletrônico - e-mail não Enviado",
    "Código para Emissão de Bloqueto não Permite Envio de e-mail", "Código da Carteira Inválido para Envio e-mail",
    "Contrato não Permite o Envio de e-mail", "Número de Contrato Inválido",
    "Rejeição da Alteração do Prazo Limite de Recebimento", "Rejeição de Dispensa de Prazo Limite de Recebimento",
    "Código de DDD inválido",
};

// The code is the index in the table, so an entry inserted in the middle would renumber those
// after it. Code 5 gives 05-Código do Movimento Inválido. An empty result means that there is no
// text, and the caller then chooses the wording.
QString Rejeicao240(int Codigo) {
  // Taken before the table is read, since the entry for 60 is a null pointer.
  if (Codigo == 60)
    return QString::fromUtf8("60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n"
                             "\"Cedente não cadastrado\" ou\r\n"
                             "\"Agência Cedente não cadastrada ou desativada\"");
  // Keeps the index inside the 100 entries; entry 0 is null and is excluded as well.
  if (Codigo < 1 || Codigo > 99) return QString();
  return NumeroComZeros(Codigo, 2) + QLatin1Char('-') + QString::fromUtf8(kRejeicoes240[Codigo]);
}

// CNAB 400: the rejection motives 1 to 71, without their numbers.
const char* const kRejeicoes400[72] = {
    nullptr,
    "Remessa sem registro tipo 0", "Identificação inválida da Empresa na CAIXA", "Número Inválido da Remessa",
    "Beneficiário não pertence a Cobrança Eletrônica", "Código da Remessa inválido", "Literal da Remessa inválida",
    "Código de Serviço inválido", "Literal de Serviço inválido", "Código do Banco inválido", "Nome do Banco inválido",
    "Data de Gravação inválida", "Número de Registro inválido", "Tipo de Inscrição da Empresa inválido",
    "Número de Inscrição da Empresa inválido", "Uso da Empresa inválido",
    "Código de Ocorrência inválido", "Identificação na CAIXA inválida (Nosso Número)", "Código da Carteira inválido",
    "Número do Documento inválido", "Data de Vencimento inválida", "Valor do Título inválido",
    "Código do Banco Cobrador inválido", "Espécie de Título inválida", "Aceite inválido",
    "Dígito do Nosso Número não confere", "Data de Emissão inválida", "Instrução de Cobrança inválida",
    "Juros de Mora inválido", "Data do Desconto inválida", "Valor do Desconto inválido", "Valor do IOF inválido",
    "Valor do Abatimento inválido", "Tipo de Inscrição do Pagador inválido", "Número de Inscrição do Pagador inválido",
    "Nome do Pagador inválido", "Endereço do Pagador inválido", "Bairro do Pagador inválido", "CEP do Pagador inválido",
    "Cidade do Pagador inválida", "UF do Pagador inválida", "Data da Multa inválida", "Valor da Multa inválido",
    "Sacador/Avalista inválido", "Prazo de Protesto/Devolução inválido", "Moeda inválida",
    "Título já cadastrado", "Título não cadastrado", "Título já liquidado", "Título já baixado",
    "Instrução não permitida para o título", "Alteração de vencimento não permitida", "Abatimento não permitido",
    "Desconto não permitido", "Remessa sem registro tipo 9", "Quantidade de registros divergente",
    "Identificacao inválida da empresa na CAIXA", "Identificacao inválida da empresa na CAIXA",
    "Identificacao inválida da empresa na CAIXA", "Identificacao inválida da empresa na CAIXA",
    "Código de emissão do bloqueto inválido", "Código de postagem inválido", "Endereço de e-mail inválido",
    "Número do celular inválido", "Mensagem inválida", "Tipo de Juros inválido", "Tipo de Desconto inválido",
    "Tipo de Multa inválido", "Código de Protesto inválido", "Código de Baixa/Devolução inválido",
    "Número de dias para Baixa/Devolução inválido",
    "Reenvio de SMS diferente de SMS ou SMS e postagem inválido",
};

// The settlement channels, of the file and of the occurrence texts.
const std::vector<TMotivo> kCanais240 = {
    {2, "02-Casa Lotérica"},           {3, "03-Agências CAIXA"},
    {4, "04-Compensação Eletrônica"},  {5, "05-Compensação Convencional"},
    {6, "06-Internet Banking"},        {7, "07-Correspondente Bancário"},
    {8, "08-Em Cartório"},             {9, "09-Comandada Banco"},
    {10, "10-Comandada Cliente via Arquivo"}, {11, "11-Comandada Cliente On-line"},
    {12, "12-Decurso Prazo - Cliente"}, {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
};
// Shorter than the CNAB 240 list: it has no code 5 and stops at 11, and some texts differ, so the
// two must not be merged.
const std::vector<TMotivo> kCanais400 = {
    {2, "02-Unidade Lotérica"},        {3, "03-Agências CAIXA"},
    {4, "04-Compensação Eletrônica"},  {6, "06-Internet Banking"},
    {7, "07-Correspondente CAIXAqui"}, {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},         {10, "10-Comandada Cliente via Arquivo"},
    {11, "11-Comandada Cliente On-line"},
};
// Extends the fees common to the Caixa layouts. The numbers jump from 21 to 31 and on to 42 and
// 45; a fee in between gets the general text from ComOutros.
const std::vector<TMotivo>& Tarifas240() {
  static const std::vector<TMotivo> t = VOZaCaixa::Mais<TMotivo>(VOZaCaixa::TarifasComuns(), {
      {12, "12-Redisponibilização de Arquivo Retorno Eletrônico"},
      {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
      {14, "14-Tarifa Sobre Reapresentação Automática"},
      {15, "15-Banco de Sacados"},
      {16, "16-Tarifa Sobre Informações Via Fax"},
      {17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
      {18, "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
      {19, "19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
      {20, "20-Emissão de Bloqueto Padrão CAIXA"},
      {21, "21-Emissão de Bloqueto/Carnê"},
      {31, "31-Emissão de Aviso de Vencido"},
      {42, "42-Alteração cadastral de dados do título - sem emissão de aviso"},
      {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
  });
  return t;
}
// In CNAB 400 the motive of the fee on an overdue title is explained with these texts, which name
// instructions.
const std::vector<TMotivo> kInstrucoes400 = {
    {1, "01-Entrada de Título"},
    {2, "02-Pedido de Baixa"},
    {3, "03-Concessão de Abatimento"},
    {4, "04-Cancelamento de Abatimento"},
    {5, "05-Alteração de Vencimento"},
    {6, "06-Alteração do uso da Empresa"},
    {7, "07-Alteração do Prazo de Protesto"},
    {8, "08-Alteração do Prazo de Devolução"},
    {9, "09-Alteração de outros dados"},
    {10, "10-Alt de dados c/ emissão / emissão de bloqueto"},
    {11, "11-Alteração da opção de Protesto para Devolução"},
    {12, "12-Alteração da opção de Devolução para Protesto"},
};

// The code stays visible in the general text: 5 gives 05 - Outros Motivos, with blanks around the
// hyphen, unlike the listed texts.
QString OutrosMotivos(int Codigo) { return NumeroComZeros(Codigo, 2) + QStringLiteral(" - Outros Motivos"); }

// A listed text, or the motive's "Outros Motivos".
QString ComOutros(const std::vector<TMotivo>& Lista, int Codigo) {
  bool listado = false;
  const QString texto = VOZaCaixa::TextoMotivo(Lista, Codigo, listado);
  return listado ? texto : OutrosMotivos(Codigo);
}

// A motive number has no meaning by itself: layout and kind of occurrence choose the list. With 6
// on a settlement the answer is Internet Banking, while 6 on a rejected CNAB 240 entry is about
// the beneficiary's registration number.
QString Motivo(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo, int Codigo) {
  bool listado = false;
  if (Layout == c240) {
    switch (Tipo) {
      case toRetornoAlteracaoOutrosDadosRejeitada:
      case toRetornoInstrucaoRejeitada:
      case toRetornoRegistroConfirmado:
      // A confirmed entry can carry motives from the same list as a rejected one, so the four
      // kinds share it. Codes outside 1 to 99 get the general text.
      case toRetornoRegistroRecusado: {
        const QString texto = Rejeicao240(Codigo);
        return texto.isEmpty() ? OutrosMotivos(Codigo) : texto;
      }
      // Write-off and settlement share the list of channels, which includes the reasons for a
      // write-off.
      case toRetornoBaixado:
      case toRetornoLiquidado: return ComOutros(kCanais240, Codigo);
      case toRetornoDebitoTarifas: return ComOutros(Tarifas240(), Codigo);
      default: return QString();
    }
  }
  switch (Tipo) {
    case toRetornoBaixado:
    case toRetornoLiquidado: return ComOutros(kCanais400, Codigo);
    case toRetornoRegistroRecusado:
      // These texts carry no number of their own, and a code outside 1 to 71 gives an empty text,
      // not the general one. The range test also protects the array.
      return Codigo >= 1 && Codigo <= 71 ? QString::fromUtf8(kRejeicoes400[Codigo]) : QString();
    // The flag is of no interest here, as an unlisted code is meant to stay empty.
    case toRetornoTarifaDeManutencaoDeTitulosVencidos: return VOZaCaixa::TextoMotivo(kInstrucoes400, Codigo, listado);
    default: return QString();
  }
}

// ---- Numbering ----

QString Portfolio(const TVOZaTitulo& t) {
  // Turns the portfolio into the first digit of the title number. Anything but RG or SR throws,
  // and since the whole number is built on this digit, bar code, slip fields and both files refuse
  // such a title.
  if (t.Carteira() == QLatin1String("RG")) return QStringLiteral("1");
  if (t.Carteira() == QLatin1String("SR")) return QStringLiteral("2");
  throw EVOZaBoletoException(QString::fromUtf8("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""));
}
// Second digit of the number: 4 when the beneficiary sends the slip itself, 1 in the other cases.
// With the portfolio digit, RG gives 14 or 11.
QString Emissor(const TVOZaTitulo& t) { return Se(t.CarteiraEnvio == tceCedente, "4", "1"); }
// Pads on the left, so 123 becomes 000000000000123. An empty number becomes fifteen zeros.
QString Quinze(const TVOZaTitulo& t) { return CompletarEsquerda(Digitos(t.NossoNumero()), 15, QLatin1Char('0')); }
QString Codigo6(const TVOZaCedente& c) { return CompletarEsquerda(c.CodigoCedente, 6, QLatin1Char('0')); }

// The free field: code, its digit, and the full nosso número N spread as
// N3-5, N1, N6-8, N2, N9-17; position 25 is the digit of the other 24.
QString N17(const C& c) { return Caixa(c).NossoNumeroCompleto(Tit(c)); }
// With code 123456 and the number 14000000000000123 the pieces are 123456, the code's digit, 000,
// 1, 000, 4 and 000000123: 6 + 1 + 3 + 1 + 3 + 1 + 9 = 24 positions. The mid offsets count from 0,
// so N3-5 is mid(2, 3). This part is a record of its own because the closing digit is computed
// over its finished text.
const TRegistro& CampoLivreSemDigito() {
  static const TRegistro r(QStringLiteral("Caixa campo livre"), 24,
      {N(1, 6, [](const C& c) { return Codigo6(Ced(c)); }),
       N(7, 7, [](const C& c) { return Caixa(c).CalcularDVCedente(Tit(c)); }),
       N(8, 10, [](const C& c) { return N17(c).mid(2, 3); }),
       N(11, 11, [](const C& c) { return N17(c).mid(0, 1); }),
       N(12, 14, [](const C& c) { return N17(c).mid(5, 3); }),
       N(15, 15, [](const C& c) { return N17(c).mid(1, 1); }),
       N(16, 24, [](const C& c) { return N17(c).mid(8, 9); })});
  return r;
}
const TRegistro& CampoLivre() {
  // Builds the 24 positions again for the digit, so text and digit come from the same title and
  // beneficiary and cannot differ.
  static const TRegistro r(QStringLiteral("Caixa campo livre com dígito"), 25,
      {A(1, 24, [](const C& c) { return CampoLivreSemDigito().Montar(c); }),
       N(25, 25, [](const C& c) { return VOZaCaixa::DigitoCaixa(c.Banco->Modulo(), CampoLivreSemDigito().Montar(c)); })});
  return r;
}

// A title without a due date lets any valid date pass, so callers that go on to count days must
// check the due date themselves, as BaixaDepois does. Times are ignored; the due day itself is not
// after.
bool DepoisDoVencimento(const QDateTime& d, const TVOZaTitulo& t) {
  return d.isValid() && (!t.Vencimento().isValid() || d.date() > t.Vencimento().date());
}

// ---- CNAB 240 ----

const TRegistro& HeaderArquivo240() {
  // The table is built once and shared by later calls, so its functions capture nothing and read
  // each value from the context they are given. Version and beneficiary code stand in 164-166 and
  // 59-64, the places where LayoutDoRetorno looks for the signs of this layout in a return.
  static const TRegistro r(QStringLiteral("Caixa 240 header de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0000")),
       Literal(8, 8, QStringLiteral("0")),
       Brancos(9, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 32, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       Zeros(33, 52),
       N(53, 57, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(58, 58, [](const C& c) { return Um(Ced(c).AgenciaDigito); }),
       N(59, 64, [](const C& c) { return Ced(c).CodigoCedente; }),
       Zeros(65, 71),
       Literal(72, 72, QStringLiteral("0")),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 132, [](const C&) { return QStringLiteral("CAIXA ECONOMICA FEDERAL"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(152, 157, QStringLiteral("HHmmss"), [](const C& c) { return c.Boleto->Agora(); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       NI(164, 166, [](const C& c) { return c.Banco->LayoutVersaoArquivo(); }),
       Zeros(167, 171),
       Brancos(172, 191),
       A(192, 211, [](const C& c) { return Se(c.Boleto->Homologacao, "REMESSA-TESTE", "REMESSA-PRODUCAO"); }),
       Brancos(212, 240)});
  return r;
}

// The only batch of the file, hence the fixed number 0001. The beneficiary code is written twice,
// in 34-39 and 60-65, and the document takes 15 positions here against 14 in the file header,
// which matters to the reader when it cuts it out again.
const TRegistro& HeaderLote240() {
  static const TRegistro r(QStringLiteral("Caixa 240 header de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("1")),
       Literal(9, 9, QStringLiteral("R")),
       Literal(10, 11, QStringLiteral("01")),
       Literal(12, 13, QStringLiteral("00")),
       NI(14, 16, [](const C& c) { return c.Banco->LayoutVersaoLote(); }),
       Brancos(17, 17),
       A(18, 18, [](const C& c) { return Inscricao(Ced(c).TipoInscricao); }),
       N(19, 33, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
       N(34, 39, [](const C& c) { return Ced(c).CodigoCedente; }),
       Zeros(40, 53),
       N(54, 58, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(59, 59, [](const C& c) { return Um(Ced(c).AgenciaDigito); }),
       N(60, 65, [](const C& c) { return Ced(c).CodigoCedente; }),
       Zeros(66, 72),
       Literal(73, 73, QStringLiteral("0")),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Zeros(200, 207),
       Brancos(208, 240)});
  return r;
}

// Values a writer prepares once for the fields of a title's segments.
enum TValor240 { vPrefixo, vNossoNumero, kValores240 };
// The list must have been given kValores240 entries before a segment is built. That name closes
// the enumeration and so equals the number of values; new ones go before it.
const QString& V(const C& c, int i) { return c.Valores[i]; }

// The beneficiary's own issue is 20 at Caixa; the other cases follow the shared coding.
QString Emissao240(TVOZaResponEmissao r) {
  return r == tbCliEmite ? QStringLiteral("20") : CodigoEmissao240(r);
}
const TTabelaTextos& Especie240() {
  static const TTabelaTextos t(VOZaCaixa::Especies240(), true, QStringLiteral("99"));
  return t;
}
// A code given in the title wins, cut to its first character. Without one, a positive amount means
// code 1 and no amount means 3, so interest is never announced without an amount unless the title
// itself says so.
QString CodigoJuros(const TVOZaTitulo& t) {
  if (t.ValorMoraJuros > Currency() && t.CodigoMora().isEmpty()) return QStringLiteral("1");
  return t.CodigoMora().isEmpty() ? QStringLiteral("3") : t.CodigoMora().left(1);
}
// Gives a null date when the amount the date belongs to is absent, so a date left over in the
// title is not written alone.
QDateTime DataSe(bool condicao, const QDateTime& d) { return condicao ? d : QDateTime(); }
// Needs both a protest date and a positive number of days; one of them alone counts as no protest.
bool Protesta(const TVOZaTitulo& t) { return t.DataProtesto().isValid() && t.DiasDeProtesto() > 0; }
// DepoisDoVencimento accepts titles without a due date. Here one is required too, because the
// segment counts the days from it.
bool BaixaDepois(const TVOZaTitulo& t) { return DepoisDoVencimento(t.DataBaixa, t) && t.Vencimento().isValid(); }

// The main segment of a title: number, dates, amounts, interest, discount, protest and write-off.
// The first 17 positions come from the start common to all segments. Several fields depend on one
// another, such as a code, its date and its amount, and are derived from the same conditions so
// that they agree.
const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("Caixa 240 segmento P"), 240, Juntar(InicioSegmento("P", Movimento240()), {
       N(18, 22, [](const C& c) { return Digitos(Ced(c).Agencia()); }),
       A(23, 23, [](const C& c) { return Um(Ced(c).AgenciaDigito); }),
       N(24, 29, [](const C& c) { return CompletarDireita(Ced(c).CodigoCedente, 6, QLatin1Char('0')); }),
       Zeros(30, 40),
       A(41, 42, [](const C& c) { return V(c, vPrefixo); }),
       N(43, 57, [](const C& c) { return V(c, vNossoNumero); }),
       Literal(58, 58, QStringLiteral("1")),
       Literal(59, 59, QStringLiteral("1")),
       Literal(60, 60, QStringLiteral("2")),
       A(61, 62, [](const C& c) { return Emissao240(Ced(c).ResponEmissao); }),
       A(63, 73, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Brancos(74, 77),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       Zeros(101, 105),
       Literal(106, 106, QStringLiteral("0")),
       A(107, 108, [](const C& c) { return Especie240().Codigo(Tit(c).EspecieDoc); }),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(118, 118, [](const C& c) { return CodigoJuros(Tit(c)); }),
       Data(119, 126, QStringLiteral("ddMMyyyy"), [](const C& c) {
         // The interest date goes with a positive amount only, as the amount field itself never
         // falls below zero.
         return DataSe(Tit(c).ValorMoraJuros > Currency(), Tit(c).DataMoraJuros);
       }),
       Centavos(127, 141, [](const C& c) { return std::max(Tit(c).ValorMoraJuros, Currency()); }),
       A(142, 142, [](const C& c) {
         // 0 stands for no discount, 2 for a percentage up to a date and 1 for the remaining
         // kinds. Written this way round, the test sends zero and negative amounts to 0.
         if (!(Tit(c).ValorDesconto > Currency())) return QStringLiteral("0");
         return Se(Tit(c).TipoDesconto == tdPercentualAteDataInformada, "2", "1");
       }),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const C& c) {
         return DataSe(Tit(c).ValorDesconto > Currency(), Tit(c).DataDesconto);
       }),
       Centavos(151, 165, [](const C& c) { return std::max(Tit(c).ValorDesconto, Currency()); }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) { return Tit(c).SeuNumero.isEmpty() ? Tit(c).NumeroDocumento : Tit(c).SeuNumero; }),
       A(221, 221, [](const C& c) { return Se(Protesta(Tit(c)), "1", "3"); }),
       N(222, 223, [](const C& c) {
         // Goes with the code before it: 1 is followed by the number of days, and 3 by 00.
         return Protesta(Tit(c)) ? Nove(QString::number(Tit(c).DiasDeProtesto()), 2) : QStringLiteral("00");
       }),
       A(224, 224, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // Code 1 is written when there is no protest date, when that date is not after the due
         // date, or when a write-off after the due date is set. Due on 10 March with protest on 15
         // March and no write-off gives 2; a write-off on 9 April turns it into 1.
         const bool um = !t.DataProtesto().isValid() || !DepoisDoVencimento(t.DataProtesto(), t) || BaixaDepois(t);
         return Se(um, "1", "2");
       }),
       N(225, 227, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // Days from the due date to the write-off: 10 March to 9 April makes 30. Without a
         // write-off after the due date the field is 000.
         return BaixaDepois(t) ? Nove(QString::number(DiasEntre(t.Vencimento(), t.DataBaixa)), 3) : QStringLiteral("000");
       }),
       Literal(228, 229, QStringLiteral("09")),
       Zeros(230, 239),
       Brancos(240, 240)}));
  return r;
}

// The payer's segment, with the guarantor at its end. It follows P in the file and takes its data
// from the same title.
const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("Caixa 240 segmento Q"), 240, Juntar(InicioSegmento("Q", Movimento240()), {
       A(18, 18, [](const C& c) { return Se(Tit(c).Sacado.Pessoa == pJuridica, "2", "1"); }),
       N(19, 33, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(34, 73, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(74, 113, [](const C& c) {
         // Street, number and complement share one field of 40 positions, with a blank between
         // them even where one is empty.
         const TVOZaSacado& s = Tit(c).Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
       }),
       A(114, 128, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(137, 151, [](const C& c) { return Tit(c).Sacado.Cidade; }),
       A(152, 153, [](const C& c) { return Tit(c).Sacado.UF; }),
       A(154, 154, [](const C& c) {
         const TVOZaSacadoAvalista& a = Tit(c).Sacado.SacadoAvalista;
         // The name decides whether there is a guarantor: without it the kind is 0, whatever the
         // document field holds.
         if (a.NomeAvalista.isEmpty()) return QStringLiteral("0");
         return Se(a.Pessoa == pJuridica, "2", "1");
       }),
       N(155, 169, [](const C& c) { return Digitos(Tit(c).Sacado.SacadoAvalista.CNPJCPF); }),
       A(170, 209, [](const C& c) { return Tit(c).Sacado.SacadoAvalista.NomeAvalista; }),
       A(210, 212, [](const C& c) { return Se(c.Banco->LayoutVersaoArquivo() == 50, "   ", "000"); }),
       Brancos(213, 240)}));
  return r;
}

// PercentualMulta holds the fine in both forms; MultaValorFixo tells whether it is an amount or a
// percentage. Zero and negative values mean no fine.
bool TemMulta(const TVOZaTitulo& t) { return t.PercentualMulta > 0; }
QDateTime DataMulta(const TVOZaTitulo& t) {
  // Without a fine there is no date, even if the title has one. With a fine, the title's own date
  // comes first and then the day after the due date: due on 10 March, the fine counts from 11
  // March. With neither date the result stays null.
  if (!TemMulta(t)) return QDateTime();
  if (t.DataMulta.isValid()) return t.DataMulta;
  return t.Vencimento().isValid() ? t.Vencimento().addDays(1) : QDateTime();
}

// Carries the fine and the payer's e-mail, and is written for titles without either as well, since
// GerarRegistroTransacao240 puts it in the fixed set of segments.
const TRegistro& SegmentoR() {
  static const TRegistro r(QStringLiteral("Caixa 240 segmento R"), 240, Juntar(InicioSegmento("R", Movimento240()), {
       Literal(18, 18, QStringLiteral("0")),
       Zeros(19, 26),
       Zeros(27, 41),
       Literal(42, 42, QStringLiteral("0")),
       Zeros(43, 50),
       Zeros(51, 65),
       A(66, 66, [](const C& c) {
         // 0 without a fine, 1 for a fixed amount, 2 for a percentage. It must agree with the
         // value further on, which uses the same TemMulta test.
         if (!TemMulta(Tit(c))) return QStringLiteral("0");
         return Se(Tit(c).MultaValorFixo, "1", "2");
       }),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) { return DataMulta(Tit(c)); }),
       NI(75, 89, [](const C& c) {
         // Two decimals are implied, so 2 is written as 200 for an amount and for a percentage.
         // Rounding is needed because a double can fall just short: 1.15 * 100 gives
         // 114.99999999999999, which a plain cast would make 114.
         return TemMulta(Tit(c)) ? static_cast<std::int64_t>(std::nearbyint(Tit(c).PercentualMulta * 100)) : 0;
       }),
       Brancos(90, 99),
       Brancos(100, 179),
       A(180, 229, [](const C& c) { return Tit(c).Sacado.Email; }),
       Brancos(230, 240)}));
  return r;
}

// A line that is not there reads as empty, so the message records can name fixed line numbers
// whatever the size of the list.
QString Linha(const TVOZaTitulo& t, int i) { return i < t.Mensagem.size() ? t.Mensagem[i] : QString(); }

// One or two lines: "2", "00" and the lines joined by " / ".
const TRegistro& SegmentoSCurto() {
  static const TRegistro r(QStringLiteral("Caixa 240 segmento S"), 240, Juntar(InicioSegmento("S", Movimento240()), {
       Literal(18, 18, QStringLiteral("2")),
       Literal(19, 20, QStringLiteral("00")),
       A(21, 160, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // Reads the first entry without a test, and the second whenever the size is not 1. The
         // segment is therefore chosen only for one or two lines; the lines a and b become a / b.
         return t.Mensagem.size() == 1 ? t.Mensagem[0] : t.Mensagem[0] + QStringLiteral(" / ") + t.Mensagem[1];
       }),
       Literal(161, 162, QStringLiteral("00")),
       Brancos(163, 240)}));
  return r;
}
// Three lines or more: "3" and lines 3 to 7 of 40 positions each.
const TRegistro& SegmentoSLongo() {
  static const TRegistro r(QStringLiteral("Caixa 240 segmento S de mensagens"), 240,
      Juntar(InicioSegmento("S", Movimento240()), {
       Literal(18, 18, QStringLiteral("3")),
       A(19, 58, [](const C& c) { return Linha(Tit(c), 2); }),
       A(59, 98, [](const C& c) { return Linha(Tit(c), 3); }),
       A(99, 138, [](const C& c) { return Linha(Tit(c), 4); }),
       A(139, 178, [](const C& c) { return Linha(Tit(c), 5); }),
       A(179, 218, [](const C& c) { return Linha(Tit(c), 6); }),
       Brancos(219, 240)}));
  return r;
}

// The totals must be in the context. The record count adds the batch's header and trailer to the
// segments written: two titles with 7 segments between them give 9. The number of titles is passed
// separately by the caller.
const TRegistro& TrailerLote240() {
  static const TRegistro r(QStringLiteral("Caixa 240 trailer de lote"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("5")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return c.Totais->QuantidadeRegistros + 2; }),
       NI(24, 29, [](const C& c) { return c.QuantidadeTitulos; }),
       Centavos(30, 46, [](const C& c) { return c.Totais->ValorTitulos; }),
       Zeros(47, 52),
       Zeros(53, 69),
       Zeros(70, 75),
       Zeros(76, 92),
       Brancos(93, 240)});
  return r;
}

// Counts the segments and the four records around them, the two headers and the two trailers: 7
// segments give 11. The number of batches is fixed at 1, to match the single batch header.
const TRegistro& TrailerArquivo240() {
  static const TRegistro r(QStringLiteral("Caixa 240 trailer de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return c.Totais->QuantidadeRegistros + 4; }),
       Brancos(30, 240)});
  return r;
}

// ---- CNAB 400 ----

const TRegistro& Header400() {
  // Always the first line, so its sequence number is a constant. Agency and code fill 27-36 and
  // blanks follow up to 46, which is the pattern LayoutDoRetorno recognises in CNAB 400.
  static const TRegistro r(QStringLiteral("Caixa 400 header"), 400,
      {Literal(1, 11, QStringLiteral("01REMESSA01")),
       A(12, 26, [](const C&) { return QStringLiteral("COBRANCA"); }),
       R(27, 30, [](const C& c) { return Ced(c).Agencia(); }),
       N(31, 36, [](const C& c) { return Ced(c).CodigoCedente; }),
       Brancos(37, 46),
       A(47, 76, [](const C& c) { return Ced(c).Nome; }),
       Literal(77, 79, QStringLiteral("104")),
       A(80, 94, [](const C&) { return QStringLiteral("C ECON FEDERAL"); }),
       Data(95, 100, QStringLiteral("ddMMyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Brancos(101, 389),
       NI(390, 394, [](const C& c) { return c.NumeroRemessa; }),
       Literal(395, 400, QStringLiteral("000001"))});
  return r;
}

enum TValor400 {
  // Values worked out once per title by GerarRegistroTransacao400 and used by its detail and its
  // message record, which must carry the same prefix, number and movement. kValores400 has to stay
  // last, since it is the number of entries.
  wPrefixo, wNossoNumero, wDataJuros, wDataMulta, wMovimento, wDataDesconto, wCodigoDesconto, wDias, kValores400
};
const QString& W(const C& c, int i) { return c.Valores[i]; }

// The same rule as Inscricao, in the two-digit form of this layout.
QString Inscricao400(TVOZaPessoa p) { return Se(p == pFisica, "01", "02"); }
// Keeps the last four digits, since this class gives agencies five positions and the record has
// room for four: 01234 is written as 1234.
QString Agencia4(const C& c) { return Digitos(Ced(c).Agencia()).right(4); }

// Positions 1 to 27 of the detail and of its message record.
std::vector<TCampo> Inicio400(bool Mensagem) {
  // The flag is captured by value, because the function lives on in a static table after this call
  // has returned. A detail is type 7 when the trimmed convênio has more than 6 characters and type
  // 1 otherwise; the reader accepts both.
  return {A(1, 1, [Mensagem](const C& c) {
            if (Mensagem) return QStringLiteral("2");
            return Se(Ced(c).Convenio.trimmed().size() > 6, "7", "1");
          }),
          A(2, 3, [](const C& c) { return Inscricao400(Ced(c).TipoInscricao); }),
          N(4, 17, [](const C& c) { return Digitos(Ced(c).CNPJCPF()); }),
          N(18, 21, Agencia4),
          N(22, 27, [](const C& c) { return Digitos(Ced(c).CodigoCedente); })};
}

const TTabelaTextos& Especie400() {
  // The numbers differ from those of CNAB 240: DM is 01 here and 02 there, NP is 02 here and 12
  // there.
  static const TTabelaTextos t({{"DM", "01"}, {"NP", "02"}, {"DS", "03"}, {"NS", "05"}, {"LC", "06"}, {"OU", "09"}},
                               false, QStringLiteral("00"));
  return t;
}

QString Endereco400(const TVOZaSacado& s) {
  // Unlike the CNAB 240 address, the parts are trimmed and a comma follows the street: Rua das
  // Flores, 10 ap 2.
  return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + QLatin1Char(' ') + s.Complemento.trimmed();
}

// One title in one line. What depends on several fields of the title is taken from the prepared
// values, and the rest is read from the title directly. The two instructions are read from the
// title too, so they must be set before this record is built.
const TRegistro& Detalhe400() {
  static const TRegistro r(QStringLiteral("Caixa 400 detalhe"), 400, Juntar(Inicio400(false), {
       // Every slip but the beneficiary's own is the bank's to issue.
       A(28, 29, [](const C& c) { return Se(Ced(c).ResponEmissao == tbCliEmite, "20", "11"); }),
       Literal(30, 31, QStringLiteral("00")),
       Z(32, 56, [](const C& c) { return Digitos(Tit(c).SeuNumero); }),
       A(57, 58, [](const C& c) { return W(c, wPrefixo); }),
       N(59, 73, [](const C& c) { return W(c, wNossoNumero); }),
       Brancos(74, 77),
       N(78, 83, [](const C& c) { return W(c, wDataJuros); }),
       A(84, 84, [](const C& c) { return W(c, wCodigoDesconto); }),
       Brancos(85, 106),
       Literal(107, 108, QStringLiteral("01")),
       A(109, 110, [](const C& c) { return W(c, wMovimento); }),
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
       A(219, 220, [](const C& c) { return Inscricao400(Tit(c).Sacado.Pessoa); }),
       N(221, 234, [](const C& c) { return Digitos(Tit(c).Sacado.CNPJCPF); }),
       A(235, 274, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       A(275, 314, [](const C& c) { return Endereco400(Tit(c).Sacado); }),
       A(315, 326, [](const C& c) { return Tit(c).Sacado.Bairro; }),
       N(327, 334, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       A(335, 349, [](const C& c) { return Tit(c).Sacado.Cidade.trimmed(); }),
       A(350, 351, [](const C& c) { return Tit(c).Sacado.UF; }),
       N(352, 357, [](const C& c) { return W(c, wDataMulta); }),
       NI(358, 367, [](const C& c) {
         const TVOZaTitulo& t = Tit(c);
         // The fine is written as an amount in cents. Dividing the percentage by 100 and turning
         // the result into cents cancel out, so value times percentage is enough: 150 at 2 % gives
         // 300, which is 3,00. It is rounded for the same reason as in segment R.
         return TemMulta(t) ? static_cast<std::int64_t>(std::nearbyint(t.ValorDocumento().ToDouble() * t.PercentualMulta))
                            : 0;
       }),
       A(368, 389, [](const C& c) { return Tit(c).Sacado.NomeSacado; }),
       Literal(390, 391, QStringLiteral("00")),
       N(392, 393, [](const C& c) { return W(c, wDias); }),
       Literal(394, 394, QStringLiteral("1")),
       NI(395, 400, [](const C& c) { return c.Sequencia; })}));
  return r;
}

// Follows the detail of a title that has messages and repeats its prefix, number and movement, so
// that the two lines belong together. It has room for six lines of 40 positions; missing ones are
// left blank.
const TRegistro& Mensagem400() {
  static const TRegistro r(QStringLiteral("Caixa 400 mensagem"), 400, Juntar(Inicio400(true), {
       Brancos(28, 56),
       A(57, 58, [](const C& c) { return W(c, wPrefixo); }),
       N(59, 73, [](const C& c) { return W(c, wNossoNumero); }),
       Brancos(74, 106),
       Literal(107, 108, QStringLiteral("01")),
       A(109, 110, [](const C& c) { return W(c, wMovimento); }),
       Brancos(111, 139),
       Literal(140, 142, QStringLiteral("104")),
       A(143, 182, [](const C& c) { return Linha(Tit(c), 0); }),
       A(183, 222, [](const C& c) { return Linha(Tit(c), 1); }),
       A(223, 262, [](const C& c) { return Linha(Tit(c), 2); }),
       A(263, 302, [](const C& c) { return Linha(Tit(c), 3); }),
       A(303, 342, [](const C& c) { return Linha(Tit(c), 4); }),
       A(343, 382, [](const C& c) { return Linha(Tit(c), 5); }),
       Brancos(383, 394),
       NI(395, 400, [](const C& c) { return c.Sequencia; })}));
  return r;
}

// ---- Return readers ----

const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // The number is taken without its two leading digits, which are in 40-41 and go to the
  // portfolio. What remains in 42-56 has the 15 digits that a title of this bank stores.
  static const std::vector<TCampoLeitura> campos = {
      LerAparado(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerTexto(59, 69, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerTexto(134, 148, [](TVOZaTitulo& t, const QString& s) { t.Sacado.CNPJCPF = s; }),
      LerTexto(149, 188, [](TVOZaTitulo& t, const QString& s) { t.Sacado.NomeSacado = s; }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerNumero(42, 56, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(40, 41, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); })};
  return campos;
}

const std::vector<TCampoLeitura>& SegmentoULeitura() {
  // Takes the shared reading of segment U and adds the amount in 78-92 as the value paid.
  static const std::vector<TCampoLeitura> campos = VOZaCaixa::Mais<TCampoLeitura>(
      SegmentoUFebraban(), {LerValor(78, 92, [](TVOZaTitulo& t, Currency v) { t.ValorPago = v; })});
  return campos;
}

// Prefix and number stand in 57-58 and 59-73, the same places where Detalhe400 writes them. The
// occurrence code is not in this list, as the reader handles it itself.
const std::vector<TCampoLeitura>& Detalhe400Leitura() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(59, 73, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerNumero(59, 73, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); }),
      LerTexto(57, 58, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerData(294, 299, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(176, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(254, 266, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; })};
  return campos;
}

}  // namespace VOZaCaixaSigcb

TVOZaCaixaEconomica::TVOZaCaixaEconomica(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fDigito = 0;
  fNome = QStringLiteral("Caixa Economica Federal");
  fNumero = 104;
  // One more than the CNAB 400 records can hold; Agencia4 cuts it there.
  fTamanhoAgencia = 5;
  // Counts the number without the prefix of two digits, which is derived from portfolio and sender
  // and brings the full number to 17.
  fTamanhoMaximoNossoNum = 15;
  fTamanhoCarteira = 2;
  // Written in the file and batch headers as 050 and 030, the pair by which LayoutDoRetorno knows
  // this layout. Segment Q also depends on the 50, which makes it write blanks in 210-212.
  fLayoutVersaoArquivo = 50;
  fLayoutVersaoLote = 30;
  // Cleared first, so that the list holds Caixa's lines alone.
  fOrientacoesBanco.clear();
  fOrientacoesBanco.append(
      QString::fromUtf8("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                        "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                        "Ouvidoria: 0800 725 7474 - "));
  fTotais = TVOZaTotaisRemessa();
}

QString TVOZaCaixaEconomica::GetLocalPagamento() const {
  return QString::fromUtf8("Preferencialmente nas Casas Lotéricas até o valor limite");
}

// ---- Numbering ----

QString TVOZaCaixaEconomica::PrefixoNossoNumero(const TVOZaTitulo& Titulo) {
  // Two digits, portfolio and sender, such as 14. This is where an unknown portfolio is refused,
  // and the methods below rely on that.
  return VOZaCaixaSigcb::Portfolio(Titulo) + VOZaCaixaSigcb::Emissor(Titulo);
}

// RG sent by the beneficiary with number 123 gives 14 and 000000000000123, 17 digits in all. The
// free field and the files cut their pieces out of this text by position, so its length must stay
// 17.
QString TVOZaCaixaEconomica::NossoNumeroCompleto(const TVOZaTitulo& Titulo) {
  return PrefixoNossoNumero(Titulo) + VOZaCaixaSigcb::Quinze(Titulo);
}

// Computed over the full 17 digits, so a change of portfolio or sender changes the digit as well.
QString TVOZaCaixaEconomica::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  return VOZaCaixa::DigitoCaixa(fModulo, NossoNumeroCompleto(Titulo));
}

// Uses the last six digits of the code, as many as the free field gives it.
QString TVOZaCaixaEconomica::CalcularDVCedente(const TVOZaTitulo& Titulo) {
  return VOZaCaixa::DigitoCaixa(fModulo, Titulo.VOZaBoleto()->Cedente().CodigoCedente.right(6));
}

QString TVOZaCaixaEconomica::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  // Called for its check and not for its result: a wrong portfolio is refused here, before any
  // part of the bar code is built.
  PrefixoNossoNumero(Titulo);
  return VOZaCNAB::MontarCodigoBarrasFebraban(*this, Titulo, VOZaCaixaSigcb::CampoLivre(), false);
}

QString TVOZaCaixaEconomica::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  // Prints all 17 digits with the check digit, where the files write prefix and number in separate
  // fields.
  return NossoNumeroCompleto(Titulo) + QLatin1Char('-') + CalcularDigitoVerificador(Titulo);
}

QString TVOZaCaixaEconomica::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& ced = Titulo.VOZaBoleto()->Cedente();
  // Agency on four digits, code and code digit: agency 01234 and code 123456 start as 1234/123456-
  // and end with the digit.
  return ced.Agencia().right(4) + QLatin1Char('/') + ced.CodigoCedente + QLatin1Char('-') + CalcularDVCedente(Titulo);
}

// ---- Codes ----

QString TVOZaCaixaEconomica::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  // The answer follows the boleto's current layout, which must match the file at hand; the same
  // holds for the three methods after this one.
  return VOZaCaixaSigcb::Ocorrencias(VOZaBoleto()->LayoutRemessa).Descricao(Tipo);
}

TVOZaTipoOcorrencia TVOZaCaixaEconomica::CodOcorrenciaToTipo(int CodOcorrencia) {
  // Code 6 is a settlement in CNAB 240 and a change of company data in CNAB 400, so a reader with
  // the wrong layout set would file titles under another kind.
  return VOZaCaixaSigcb::Ocorrencias(VOZaBoleto()->LayoutRemessa).Tipo(CodOcorrencia);
}

QString TVOZaCaixaEconomica::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaCaixaSigcb::Ocorrencias(VOZaBoleto()->LayoutRemessa).Codigo(Tipo);
}

QString TVOZaCaixaEconomica::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  // Needs the kind as well as the number, since each kind has its own list of motives.
  return VOZaCaixaSigcb::Motivo(VOZaBoleto()->LayoutRemessa, Tipo, CodMotivo);
}

TVOZaTipoOcorrencia TVOZaCaixaEconomica::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
  // Answers from the CNAB 240 table whatever the layout. The CNAB 400 writer does not come this
  // way; it takes its codes from Movimento400 directly.
  return VOZaCaixaSigcb::Movimento240().Tipo(CodOcorrencia);
}

QString TVOZaCaixaEconomica::TipoOcorrenciaToCodRemessa(TVOZaTipoOcorrencia Tipo) {
  return VOZaCaixaSigcb::Movimento240().Codigo(Tipo);
}

QString TVOZaCaixaEconomica::CodigoLiquidacao_Descricao(int CodLiquidacao) {
  for (const VOZaCNAB::TMotivo& m : VOZaCaixaSigcb::kCanais240)
    if (m.Codigo == CodLiquidacao) return QString::fromUtf8(m.Descricao).mid(3);
  return QString();
}

// ---- CNAB 240 ----

QString TVOZaCaixaEconomica::GerarRegistroHeader240(int NumeroRemessa) {
  // Cleared at the start too, and not just in the trailer: a remittance that failed between the
  // two would otherwise leave its counts to the next one.
  fTotais = TVOZaTotaisRemessa();
  VOZaCaixaSigcb::C ctx = VOZaCaixaSigcb::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // Both headers are returned as one text and so become one entry of the remittance list, which
  // the trailer relies on when it counts titles.
  return VOZaCNAB::JuntarRegistros(
      {VOZaCaixaSigcb::HeaderArquivo240().Montar(ctx), VOZaCaixaSigcb::HeaderLote240().Montar(ctx)});
}

// Produces segments P, Q and R of a title, and S when it has messages, as one text. The totals are
// raised last, so a title that is refused on the way leaves them as they were.
QString TVOZaCaixaEconomica::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaCaixaSigcb::C ctx = VOZaCaixaSigcb::Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  // The entries must exist before they are set by index.
  v.resize(VOZaCaixaSigcb::kValores240);
  v[VOZaCaixaSigcb::vPrefixo] = PrefixoNossoNumero(Titulo);
  // An empty number is passed on as empty and not as the padded zeros that NossoNumeroCompleto
  // would make of it. Otherwise mid(2, 15) removes the two prefix digits, which have a field of
  // their own.
  v[VOZaCaixaSigcb::vNossoNumero] =
      Titulo.NossoNumero().trimmed().isEmpty() ? QString() : NossoNumeroCompleto(Titulo).mid(2, 15);
  std::vector<const VOZaCNAB::TRegistro*> segmentos = {&VOZaCaixaSigcb::SegmentoP(), &VOZaCaixaSigcb::SegmentoQ(),
                                                       &VOZaCaixaSigcb::SegmentoR()};
  // One or two lines go to the short form and three or more to the long one. The short form reads
  // the first line untested, so an empty list must not get that far.
  if (!Titulo.Mensagem.isEmpty())
    segmentos.push_back(Titulo.Mensagem.size() < 3 ? &VOZaCaixaSigcb::SegmentoSCurto() : &VOZaCaixaSigcb::SegmentoSLongo());
  // The segments are built whole before the counters move.
  const QString registros = VOZaCNAB240::MontarSegmentos(segmentos, ctx, fTotais.QuantidadeRegistros);
  // The trailer writes this sum in 30-46, so it must cover the titles whose segments were returned
  // and no others.
  fTotais.ValorTitulos += Titulo.ValorDocumento();
  ++fTotais.QuantidadeTitulos;
  return registros;
}

QString TVOZaCaixaEconomica::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCaixaSigcb::C ctx = VOZaCaixaSigcb::Contexto(this);
  // The list holds one entry for the two headers and one for each title, so 3 entries mean 2
  // titles. This holds as long as the caller appends each returned text as a single entry.
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  // The context only points to the totals, so they may be cleared no sooner than both trailers are
  // built.
  ctx.Totais = &fTotais;
  const QString r = VOZaCNAB::JuntarRegistros(
      {VOZaCaixaSigcb::TrailerLote240().Montar(ctx), VOZaCaixaSigcb::TrailerArquivo240().Montar(ctx)});
  fTotais = TVOZaTotaisRemessa();
  return r;
}

// Reads in three stages: the headers, the check of the beneficiary or its replacement by the one
// in the file, and then the detail lines. The titles come last, so a file of another bank or
// beneficiary is refused before any of its lines becomes a title.
void TVOZaCaixaEconomica::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // For an empty list value(0) gives an empty text, which fails the bank test below and ends in
  // the same refusal as a foreign file.
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  if (header.Texto(1, 3) != QLatin1String("104")) VOZaCaixa::NaoEhRetornoCaixa(*b, fNome);
  const VOZaCNAB::TLinhaRetorno lote(ARetorno.value(1), 2);
  const QString nome = header.Aparado(73, 102);
  const QString agencia = header.Aparado(53, 57);
  // The six-digit code is read in two parts, five digits as the account and the sixth as its
  // digit: 123456 gives 12345 and 6. The checks below join them again.
  const QString conta = header.Aparado(59, 63);
  const QString digito = header.Texto(64, 64);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));
  // The file date is taken from the batch header, not from the file header; the credit date
  // follows it there.
  b->DataArquivo = lote.Data(192, 199);
  b->DataCreditoLanc = lote.Data(200, 207);
  const TVOZaPessoa pessoa = lote.Texto(18, 18) == QLatin1String("1") ? pFisica : pJuridica;
  // The field has 15 positions and is filled from the left with zeros. A CNPJ is its last 14
  // characters and a CPF its last 11, so the kind must be known before the document can be cut
  // out.
  const auto documento = [&lote](TVOZaPessoa p) {
    return p == pJuridica ? lote.Aparado(19, 33).right(14) : lote.Aparado(23, 33).right(11);
  };
  // With this option the file decides who the beneficiary is, and name, document, agency, account
  // and code are overwritten. Without it nothing of the beneficiary is changed and the file has to
  // match.
  if (b->LeCedenteRetorno) {
    ced.Nome = nome;
    ced.TipoInscricao = pessoa;
    ced.SetCNPJCPF(documento(pessoa));
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = digito;
    ced.CodigoCedente = conta + digito;
  } else {
    // The file must be the beneficiary's: CNPJ or CPF (in the batch
    // header), agency and code (in the file header).  A refusal names the
    // file and the line.
    const auto naLinha = [&](int Linha, const std::function<void()>& Conferir) {
      try {
        Conferir();
      } catch (const EVOZaBoletoException& e) {
        throw EVOZaBoletoException(QString::fromUtf8("O arquivo de retorno %1, linha %2: %3 Nenhum título do arquivo "
                                                     "foi lido.")
                                       .arg(b->NomeArqRetorno)
                                       .arg(Linha)
                                       .arg(e.Message()));
      }
    };
    // Cut according to the kind of the registered beneficiary, since that is the document it is
    // compared with.
    naLinha(2, [&] { VOZaCNAB::ConferirCNPJRetorno(*this, documento(ced.TipoInscricao)); });
    naLinha(1, [&] { VOZaCNAB::ConferirContaRetorno(*this, agencia, (conta + digito).trimmed(), true); });
  }
  // A segment T that names a beneficiary code (24-29) names the file's, and
  // its agency (18-22) where it names one: the file header carries it.
  VOZaCNAB::ConferirContasInformadas(
      ARetorno,
      [](const VOZaCNAB::TLinhaRetorno& l) {
        return l.Texto(8, 8) == QLatin1String("3") && l.Texto(14, 14) == QLatin1String("T");
      },
      18, 22, 24, 29, agencia, (conta + digito).trimmed(), true);

  // Reached after the checks above, so the list is emptied for a file that is going to be read.
  b->ListadeBoletos().Clear();
  // Segments U and W add to the title that a segment T opened, so the reader remembers it from
  // line to line. It is null until the first T, which is why a W before that is ignored.
  TVOZaTitulo* ultimo = nullptr;
  VOZaCNAB::TSegmentoT ultimoT;
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    const QString segmento = linha.Texto(14, 14);
    if (segmento == QLatin1String("T")) {
      TVOZaTitulo& t = *b->CriarTituloNaLista();
      ultimo = &t;
      ultimoT.Lido(t, linha.Numero());
      // The number is kept beside the kind, because the meaning of positions 214-215 further down
      // is chosen by code.
      const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(16, 17)));
      t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
      const QString p = linha.Texto(133, 133);
      // A character other than 0, 1 or 2 leaves the payer's kind as the new title has it.
      if (p == QLatin1String("0")) t.Sacado.Pessoa = pOutras;
      else if (p == QLatin1String("1")) t.Sacado.Pessoa = pFisica;
      else if (p == QLatin1String("2")) t.Sacado.Pessoa = pJuridica;
      VOZaCNAB::LerCampos(VOZaCaixaSigcb::SegmentoTLeitura(), linha, t);
      // For settlements and write-offs positions 214-215 name the channel and 216-217 the form of
      // payment. The text is taken from the channel list without its number.
      if (codigo == 6 || codigo == 9 || codigo == 17) {
        t.CodigoLiquidacao = linha.Texto(214, 215);
        t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(static_cast<int>(linha.Inteiro(214, 215)));
        // The default of -1 keeps an unreadable field apart from a real number; it ends as an
        // empty form of payment.
        const std::int64_t forma = VOZaCNAB::InteiroDef(linha.Texto(216, 217), -1);
        t.Liquidacao.FormaPagto = forma == 1 ? QStringLiteral("Dinheiro") : forma == 2 ? QStringLiteral("Cheque") : QString();
      }
      // For entries, rejections and refused instructions the same positions 214-215 hold a motive.
      // The two groups of codes have no number in common, so the field is read in one sense only.
      // A motive of 0 means none and adds nothing.
      if (codigo == 2 || codigo == 3 || codigo == 26 || codigo == 30) {
        const int motivo = static_cast<int>(linha.Inteiro(214, 215));
        if (motivo != 0)
          VOZaCNAB::AdicionarMotivo(t, QString::number(motivo),
                                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
      }
      const int banco = static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(97, 99), -1));
      // Bank 0 is taken as Caixa itself, 104. An unreadable field stays at -1 and is not mistaken
      // for it.
      t.Liquidacao.Banco = banco == 0 ? 104 : banco;
      t.Liquidacao.Agencia = linha.Texto(100, 104);
      t.Liquidacao.Origem.clear();
    } else if (segmento == QLatin1String("U")) {
      // The pairing with the last T is left to ultimoT, which gives no title when there is none to
      // complete; the line is then skipped.
      if (TVOZaTitulo* t = ultimoT.SegmentoU(linha)) VOZaCNAB::LerCampos(VOZaCaixaSigcb::SegmentoULeitura(), linha, *t);
    } else if (segmento == QLatin1String("W") && ultimo) {
      ultimoT.Continua(linha.Numero());
      // The text is chosen by the code of the W line itself, not by the occurrence stored from
      // segment T.
      const TVOZaTipoOcorrencia tipo =
          CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(16, 17))));
      const QString motivo = linha.Texto(29, 30);
      // Checked before the conversion, so a motive that is not made of digits is reported with its
      // position and not read as 0.
      if (!SoNumeros(motivo)) linha.Invalido(29, 30);
      VOZaCNAB::AdicionarMotivo(*ultimo, motivo, CodMotivoRejeicaoToDescricao(tipo, motivo.toInt()));
    }
  });
}

// ---- CNAB 400 ----

void TVOZaCaixaEconomica::GerarRegistroHeader400(int NumeroRemessa, QStringList& ARemessa) {
  VOZaCaixaSigcb::C ctx = VOZaCaixaSigcb::Contexto(this);
  // The number ends up in 390-394, the field from which LerRetorno400 also takes a file's number.
  ctx.NumeroRemessa = NumeroRemessa;
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaCaixaSigcb::Header400().Montar(ctx));
}

// Adds one line for a title, or two when it has messages. The records are built apart and appended
// at the end, so a failure leaves the remittance without half a title. The title's instructions
// are changed on the way and put back if building fails.
void TVOZaCaixaEconomica::GerarRegistroTransacao400(TVOZaTitulo& Titulo, QStringList& ARemessa) {
  VOZaCNAB::VerificarTitulo(Titulo, false);
  namespace S = VOZaCaixaSigcb;
  S::C ctx = S::Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  v.resize(S::kValores400);
  const QString prefixo = PrefixoNossoNumero(Titulo);
  v[S::wPrefixo] = prefixo;
  // Prefix 11, portfolio RG not sent by the beneficiary, leaves the numbering to the bank: fifteen
  // zeros, even if the title has a number. In the other cases the two prefix digits are cut off
  // the full number.
  v[S::wNossoNumero] = prefixo == QLatin1String("11") ? QString(15, QLatin1Char('0')) : NossoNumeroCompleto(Titulo).mid(2, 15);
  const QString zeros6(6, QLatin1Char('0'));
  // Interest needs an amount and a valid date; otherwise the date field is six zeros.
  const bool juros = Titulo.ValorMoraJuros > Currency() && Titulo.DataMoraJuros.isValid();
  v[S::wDataJuros] = juros ? Titulo.DataMoraJuros.toString(QStringLiteral("ddMMyy")) : zeros6;
  // A fine without a date of its own takes the interest date, or zeros if there is none. Therefore
  // the interest date must be set first. CNAB 240 differs here and falls back to the day after the
  // due date.
  v[S::wDataMulta] = !S::TemMulta(Titulo)          ? zeros6
                     : Titulo.DataMulta.isValid() ? Titulo.DataMulta.toString(QStringLiteral("ddMMyy"))
                                                  : v[S::wDataJuros];
  v[S::wMovimento] = S::Movimento400().Codigo(Titulo.OcorrenciaOriginal.Tipo);
  if (Titulo.ValorDesconto > Currency()) {
    // A date up to 1 January 2000 counts as not filled in. The discount then carries 777777 in
    // place of a date.
    const bool depois = Titulo.DataDesconto.isValid() && Titulo.DataDesconto.date() > QDate(2000, 1, 1);
    v[S::wDataDesconto] = depois ? Titulo.DataDesconto.toString(QStringLiteral("ddMMyy")) : QStringLiteral("777777");
    const int tipo = Titulo.TipoDesconto;
    // Kinds inside this range of the enumeration are written with their own number, so the order
    // of its values matters here. A kind outside it is written as 1.
    v[S::wCodigoDesconto] = tipo >= tdValorFixoAteDataInformada && tipo <= tdPercentualSobreValorNominalDiaUtil
                                ? QString::number(tipo)
                                : QStringLiteral("1");
  } else {
    v[S::wDataDesconto] = zeros6;
    v[S::wCodigoDesconto] = QStringLiteral("0");
  }
  // Both terms count only when they lie after a valid due date; the due day itself does not count,
  // which keeps the number of days at 1 or more.
  const bool protesto = Titulo.DataProtesto().isValid() && Titulo.Vencimento().isValid() &&
                        Titulo.DataProtesto().date() > Titulo.Vencimento().date();
  const bool baixa = Titulo.DataBaixa.isValid() && Titulo.Vencimento().isValid() &&
                     Titulo.DataBaixa.date() > Titulo.Vencimento().date();
  // Protest comes before write-off when a title has both, and 99 stands for neither. Due on 10
  // March with protest on 15 March gives 5 days.
  v[S::wDias] = protesto ? VOZaCNAB::Nove(QString::number(VOZaCNAB::DiasEntre(Titulo.Vencimento(), Titulo.DataProtesto())), 2)
                : baixa  ? VOZaCNAB::Nove(QString::number(VOZaCNAB::DiasEntre(Titulo.Vencimento(), Titulo.DataBaixa)), 2)
                         : QStringLiteral("99");
  // The instructions are the title's once its records are built.
  const QString instrucao1 = Titulo.Instrucao1, instrucao2 = Titulo.Instrucao2;
  // Detalhe400 reads the instructions from the title, so they must be in place before it is built.
  // They follow from the protest alone: 01 with one, 02 without. What the title held before is
  // replaced.
  Titulo.Instrucao1 = protesto ? QStringLiteral("01") : QStringLiteral("02");
  Titulo.Instrucao2 = QStringLiteral("00");
  QStringList registros;
  try {
    ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
    registros.append(S::Detalhe400().Montar(ctx));
    if (!Titulo.Mensagem.isEmpty()) {
      // The detail has not been appended yet, so the list still gives the detail's own number; the
      // message comes one after it.
      ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa) + 1;
      registros.append(S::Mensagem400().Montar(ctx));
    }
  } catch (...) {
    // The title gets its instructions back as they were, and the same exception goes on to the
    // caller.
    Titulo.Instrucao1 = instrucao1;
    Titulo.Instrucao2 = instrucao2;
    throw;
  }
  // Nothing in the remittance has changed up to this point; from here the finished lines are added
  // in their order, detail first.
  for (QString& r : registros) VOZaCNAB::Adicionar400AZ(ARemessa, std::move(r));
}

void TVOZaCaixaEconomica::GerarRegistroTrailler400(QStringList& ARemessa) {
  VOZaCaixaSigcb::C ctx = VOZaCaixaSigcb::Contexto(this);
  // Taken when the titles are already in the list, so the trailer gets the number after the last
  // line.
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400AZ(ARemessa, VOZaCNAB400::TrailerSequencia().Montar(ctx));
}

// Reads the header, checks or replaces the beneficiary, and turns the detail lines into titles.
// This layout has one line per title, so nothing has to be remembered between lines as in CNAB
// 240.
void TVOZaCaixaEconomica::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // Must stand before the size is changed, as it keeps the former value for the end of the
  // reading.
  const VOZaCNAB::TTamanhoGuardado tamanho(*this);
  fTamanhoMaximoNossoNum = 15;
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  // The default of -1 makes an unreadable or missing bank number differ from 104, so an empty file
  // is refused as well.
  if (VOZaCNAB::InteiroDef(header.Texto(77, 79), -1) != fNumero) VOZaCaixa::NaoEhRetornoCaixa(*b, fNome);
  const QString nome = header.Aparado(47, 76);
  const QString agencia = header.Texto(27, 30);
  const QString codigo = header.Aparado(31, 36);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(390, 394)));
  b->DataArquivo = header.Data(95, 100);
  if (b->LeCedenteRetorno) {
    // Name, agency and code are what this header supplies; the beneficiary's document is neither
    // replaced nor compared, unlike in CNAB 240.
    ced.Nome = nome;
    ced.SetAgencia(agencia);
    ced.CodigoCedente = codigo;
  } else {
    VOZaCNAB::ConferirContaRetorno(*this, agencia, codigo, true);
  }

  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    // Both types that the writer uses for details are accepted, 7 and 1. Other lines, such as the
    // message type 2, create no title.
    if (!linha.Linha().startsWith(QLatin1Char('7')) && !linha.Linha().startsWith(QLatin1Char('1'))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    // Goes through the table of the boleto's current layout, so that must already be CNAB 400 when
    // the lines are read.
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(109, 110))));
    VOZaCNAB::LerCampos(VOZaCaixaSigcb::Detalhe400Leitura(), linha, t);
  });
}
