/*
 * Describes the tables of company, people, places and sales contacts as objects that a later build
 * turns into SQL. Every routine starts a table by name, adds its columns one after another and
 * hands the filled object over. The arguments of a column run: name, type, length, decimals,
 * default, unsigned, nullability, primary key and, for some, a comment. Two tables also carry
 * extras: a query, the result column to read, the value it must have, and the statements that run
 * when it has it. They work on live data in repeated builds, so each either stops matching or
 * finds nothing left to change.
 */
#include "schema/UDefEmpresaPessoas.h"

using enum TObrigatoriedade;
using enum TOption;

std::unique_ptr<TTabela> TabelaEmpresa() {
  auto t = NovaTabela(2, "empresa");
  // The company is keyed by its name: there is no id column here. Two rows with the same
  // razaoSocial are refused, and renaming the company changes its primary key.
  t->AddCampo("razaoSocial", tpString, 45, 0, "", false, NaoNulo, true);
  t->AddCampo("nomeFantasia", tpString, 45, 0, "", false, NaoNulo, false);
  // Eighteen characters hold a CNPJ with its punctuation (14 digits plus 4 signs), and the 14 of
  // cpf hold a CPF likewise (11 digits plus 3 signs).
  t->AddCampo("cnpj", tpString, 18, 0, "", false, NaoNulo, false);
  t->AddCampo("cpf", tpString, 14, 0, "", false, Nulo, false);
  t->AddCampo("ie", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("im", tpString, 15, 0, "", false, Nulo, false);
  t->AddCampo("cnae", tpString, 7, 0, "", false, Nulo, false);
  t->AddCampo("suframa", tpString, 9, 0, "", false, Nulo, false);
  // For coded columns the allowed letters stand only in the comment text. The database accepts
  // other values too, so the code that writes them has to keep to the list.
  t->AddCampo("perfil", tpString, 1, 0, "A", false, Nulo, false, "A-Perfil A; B-Perfil B; C-Perfil C");
  t->AddCampo("tpAtividade", tpString, 1, 0, "1", false, Nulo, false,
              "0-Industrial ou equiparado a industrial; 1-Outros");
  t->AddCampo("diaPagamentoICMS", tpInteger, 0, 0, "20", false, Nulo, false);
  t->AddCampo("codigoReceita", tpString, 5, 0, "", false, Nulo, false);
  // The small integer type ends up as int(4) in the database, not as SMALLINT; the expected
  // columns in the test say so. With no row value the column is NULL, so readers must cope with a
  // company whose regime is not set.
  t->AddCampo("crt", tpSmallInt, 0, 0, "", false, Nulo, false, "1-SN; 2-SN excesso; 3-Regime Normal");
  t->AddCampo("lucro", tpString, 1, 0, "", false, Nulo, false, "R-Real, P-Presumido");
  t->AddCampo("codCidade", tpString, 7, 0, "", false, Nulo, false);
  t->AddCampo("uf", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("cidade", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("bairro", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("logradouro", tpString, 40, 0, "", false, Nulo, false);
  t->AddCampo("numero", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("complemento", tpString, 15, 0, "", false, Nulo, false);
  t->AddCampo("cep", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("tel", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("email", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("homePage", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("ambiente", tpSmallInt, 0, 0, "", false, Nulo, false, "1-Produção; 2-Homologação");
  t->AddCampo("aguardando", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("arquivadas", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("enviar", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("enviadas", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("retorno", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("recusadas", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("contadorNome", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("contadorCpf", tpString, 14, 0, "", false, Nulo, false);
  t->AddCampo("contadorCrc", tpString, 11, 0, "", false, Nulo, false);
  t->AddCampo("contadorCnpj", tpString, 18, 0, "", false, Nulo, false);
  t->AddCampo("contadorCodCidade", tpString, 7, 0, "", false, Nulo, false);
  t->AddCampo("contadoruf", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("contadorcidade", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("contadorBairro", tpString, 30, 0, "", false, Nulo, false);
  // Ten characters shorter than logradouro of the company itself, so an address that fits there
  // may be too long here.
  t->AddCampo("contadorLogradouro", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("contadorNumero", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("contadorComplemento", tpString, 15, 0, "", false, Nulo, false);
  t->AddCampo("contadorCep", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("contadorTel", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("contadorFax", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("contadorEMail", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("diasAtrazo", tpInteger, 0, 0, "0", false, Nulo, false);
  // DECIMAL(5,2) keeps three digits before the point, so 999.99 is the largest value. The unsigned
  // flag is false here and for jurosDia, unlike the percentages in pessoas, so these two columns
  // can hold negative numbers.
  t->AddCampo("multa", tpDecimal, 5, 2, "0", false, Nulo, false);
  t->AddCampo("jurosDia", tpDecimal, 5, 2, "0", false, Nulo, false);
  t->AddCampo("tributacaoIss", tpSmallInt, 0, 0, "", false, Nulo, false,
              "registra o tipo de tributação do ISS de acordo com a cidade");
  t->AddCampo("pastaISS", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("cnaeSecundarios", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("pNfse", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("idToken", tpString, 6, 0, "", false, Nulo, false);
  t->AddCampo("csc", tpString, 36, 0, "", false, Nulo, false);
  return t;
}

// One table holds people and organisations in every role. Besides the columns, its extras carry
// older databases forward, so a change to a column may need both a new definition here and an
// extra that converts what is already stored.
std::unique_ptr<TTabela> TabelaPessoas() {
  auto t = NovaTabela(4, "pessoas");
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, AutoInc, true);
  // Each role is a flag of its own, S or N, so one person can be customer and supplier at once.
  // The default N matters for migrated rows too: the extra that reads `grupo` sets only the S of
  // the matching role and leaves the others as they are.
  t->AddCampo("tpCliente", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tpFornecedor", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tpTransportador", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tpFuncionario", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tpCredenciada", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tpBeneficiario", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tpFinanceira", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tpRevendedor", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tpVendedor", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("codCidade", tpString, 7, 0, "", false, Nulo, false);
  t->AddCampo("status", tpString, 1, 0, "A", false, Nulo, false, "A: Ativo; I: Inativo; B: Baixada; D: Desvinculada");
  t->AddCampo("codPais", tpString, 4, 0, "1058", false, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false, "F: Fisica; J: Juridica");
  // AUTO_INCREMENT numbers start at 1, so the default 0 normally matches no row of classificacao
  // and works as "not classified". That holds only while no foreign key is declared on this
  // column, as a key would refuse the 0.
  t->AddCampo("idClassificacao", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddCampo("idContador", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idRevendedor", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("mensalista", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("tipoMensalidade", tpString, 1, 0, "M", false, Nulo, false, "M: Mensal; A: Anual");
  // Required but not a key, unlike in empresa: people with the same name can stand side by side,
  // told apart by idPessoa.
  t->AddCampo("razaoSocial", tpString, 45, 0, "", false, NaoNulo, false);
  t->AddCampo("nomeFantasia", tpString, 45, 0, "", false, Nulo, false);
  // One column for both documents, so it has the length of the longer one: a punctuated CNPJ takes
  // 18 characters, a CPF 14. The column tipo tells which kind of person the row is.
  t->AddCampo("cpfCnpj", tpString, 18, 0, "", false, Nulo, false);
  t->AddCampo("rgIe", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("im", tpString, 15, 0, "", false, Nulo, false);
  t->AddCampo("suframa", tpString, 9, 0, "", false, Nulo, false);
  t->AddCampo("bairro", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("logradouro", tpString, 40, 0, "", false, Nulo, false);
  t->AddCampo("numero", tpString, 5, 0, "", false, Nulo, false);
  t->AddCampo("complemento", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("cep", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("tel", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("cel", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("email", tpString, 100, 0, "", false, Nulo, false);
  t->AddCampo("idGerente", tpInteger, 0, 0, "", true, Nulo, false,
              "Indica quem é o gerente de vendas responsável pelo vendedor");
  t->AddCampo("tpGerente", tpString, 1, 0, "N", false, Nulo, false, "Indica que a pessoa é um gerente de vendas");
  // Unsigned, so commissions run from 0 to 999.99, and the DECIMAL(8,2) columns salarioFixo and
  // limiteCredito from 0 to 999,999.99.
  t->AddCampo("comissaoGerente", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("salarioFixo", tpDecimal, 8, 2, "0", true, Nulo, false);
  t->AddCampo("comissaoVenda", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("comissaoServico", tpDecimal, 5, 2, "0", true, Nulo, false);
  t->AddCampo("limiteCredito", tpDecimal, 8, 2, "0", true, Nulo, false);
  // A TEXT column holds at most 65,535 bytes, not characters; in utf8 an accented letter takes two
  // of them.
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("placaVeiculo", tpString, 9, 0, "", false, Nulo, false);
  t->AddCampo("ufVeiculo", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("rntc", tpString, 20, 0, "", false, Nulo, false, "ANTT");
  t->AddCampo("diaVencimento", tpInteger, 0, 0, "0", false, Nulo, false);
  // Signed, as is idTabelaPreco, while the other ids in this table are unsigned. Older databases
  // have it unsigned, and one of the extras below converts it.
  t->AddCampo("idPlanoVenda", tpInteger, 0, 0, "", false, Nulo, false, "Id do plano de vendas preferencial do cliente");
  t->AddCampo("idTabelaPreco", tpInteger, 0, 0, "", false, Nulo, false, "Id da tabela de preço do cliente");
  t->AddCampo("PontosPorValorPago", tpInteger, 0, 0, "0", false, Nulo, false);
  t->AddCampo("dtNascimento", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("profissao", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("nomeMae", tpString, 45, 0, "", false, Nulo, false);
  // Two characters are needed because Solteiro and Separado share their first letter: So and Se
  // tell them apart, while C, D and V stand alone.
  t->AddCampo("estadoCivil", tpString, 2, 0, "So", false, Nulo, false,
              "So: Solteiro; C: Casado; Se: Separado; D: Divorciado; V: Viuvo");
  t->AddCampo("adicional", tpString, 1, 0, "S", false, Nulo, false);
  t->AddCampo("contratoNumero", tpString, 15, 0, "", false, Nulo, false);
  t->AddCampo("contratoData", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("contratoValor", tpDecimal, 8, 2, "", false, Nulo, false);
  t->AddCampo("idFaixaPreco", tpInteger, 0, 0, "", true, Nulo, false,
              "Código da Faixa de Preço para Ajuste Automático");
  t->AddCampo("dtAdmissao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("dtSaida", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("idRota", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("ordem", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("pRT", tpDecimal, 5, 2, "", true, Nulo, false);
  t->AddCampo("coordenadas", tpString, 40, 0, "", false, Nulo, false);
  t->AddCampo("usuarioRevendedor", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("senhaRevendedor", tpString, 15, 0, "", false, Nulo, false);
  // Both columns are VARCHAR(7), as InnoDB wants compatible types on the two sides of a key. A
  // NULL codCidade passes the check, but any other value must exist in cidades, so that table has
  // to be part of the same build. InnoDB also needs an index on the referencing column, which is
  // why the catalogue shows it as MUL.
  t->AddChaveEstrangeira("fk_Clientes_Cidades1", "cidades", {{"codCidade", "codCidade"}}, Cascade, NoAction);
  // Moves the single letter of the old column `grupo` into the role flags. The count is 1 only
  // while that column exists. The order is essential: the updates read `grupo`, so it is dropped
  // last, and the drop also makes the count 0 so that later builds skip the block. Rows with
  // another letter, such as X, keep N in all three flags, and their letter is lost with the
  // column. The placeholder :schema stands for the database name, as a quoted value in the check
  // and as a bare identifier in the statements.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT COUNT(*) AS qtde
FROM information_schema.`COLUMNS`
WHERE (1=1)
  AND TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "pessoas"
  AND COLUMN_NAME = "grupo")",
               "qtde", "1",
               {R"(UPDATE :schema.pessoas
SET tpCliente = "S"
WHERE grupo = "C")",
                R"(UPDATE :schema.pessoas
SET tpFornecedor = "S"
WHERE grupo = "F")",
                R"(UPDATE :schema.pessoas
SET tpTransportador = "S"
WHERE grupo = "T")",
                R"(ALTER TABLE :schema.`pessoas` DROP COLUMN `grupo`)"});
  // Widens a column that still has its old size. CHARACTER_MAXIMUM_LENGTH counts characters, so
  // VARCHAR(15) reads as 15 and matches; after the change it reads 100 and the extra stays idle.
  // Keep the new width equal to the one given for complemento above.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "pessoas"
  AND COLUMN_NAME = "complemento")",
               "CHARACTER_MAXIMUM_LENGTH", "15", {R"(ALTER TABLE :schema.`pessoas`
MODIFY COLUMN `complemento` VARCHAR(100) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)"});
  // The comparison is with the whole COLUMN_TYPE text, display width and sign included. After the
  // change the type reads int(10), which no longer matches, and a newly created table has int(11),
  // which never did.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT COLUMN_TYPE
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "pessoas"
  AND COLUMN_NAME = "idPlanoVenda")",
               "COLUMN_TYPE", "int(10) unsigned", {R"(ALTER TABLE :schema.`pessoas`
MODIFY COLUMN `idPlanoVenda` INT(10) DEFAULT NULL)"});
  // Copies birthdays from the former column where the new one is empty, so a date already in
  // dtNascimento wins over dtAniversario. New tables have no dtAniversario, and the check keeps
  // the UPDATE that names it from running there. The old column is kept, so the check matches
  // again in later builds, but rows already filled are passed over.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT COUNT(*) AS Qtde FROM `COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "pessoas"
  AND COLUMN_NAME = "dtAniversario")",
               "Qtde", "1", {R"(UPDATE :schema.`pessoas`
  SET `dtNascimento` = `dtAniversario`
WHERE `dtNascimento` IS NULL
  AND `dtAniversario` IS NOT NULL)"});
  return t;
}

std::unique_ptr<TTabela> TabelaClassificacao() {
  auto t = NovaTabela(1, "classificacao");
  t->AddCampo("idClassificacao", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("descricao", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("corLetra", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("corRealce", tpInteger, 0, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaCnaes() {
  auto t = NovaTabela(1, "cnaes");
  // Not auto-incremented: whoever fills the table supplies the code itself. As an integer it loses
  // leading zeros, so "0111301" in the text column cnae of empresa corresponds to 111301 here and
  // a comparison has to convert.
  t->AddCampo("idCnae", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("descricao", tpString, 170, 0, "", false, NaoNulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaCidades() {
  auto t = NovaTabela(1, "cidades");
  t->AddCampo("codCidade", tpString, 7, 0, "", false, NaoNulo, true);
  t->AddCampo("uf", tpString, 2, 0, "", false, Nulo, false);
  t->AddCampo("cidade", tpString, 30, 0, "", false, Nulo, false);
  // Seeds the row for places abroad, so that a person with codCidade 9999999 satisfies the foreign
  // key of pessoas. It is inserted only when the count is 0; a second insert would break the
  // primary key. The check compares the text column with a number, which MySQL does by converting
  // the text.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT COUNT(*) AS qtde
FROM :schema.cidades
WHERE codCidade = 9999999)",
               "qtde", "0",
               {R"(INSERT INTO :schema.cidades (codCidade, uf, cidade) VALUES ("9999999", "EX", "EXTERIOR"))"});
  return t;
}

std::unique_ptr<TTabela> TabelaPaises() {
  auto t = NovaTabela(1, "paises");
  // Same type and length as codPais in pessoas, but no foreign key links them, so the database
  // accepts a person whose country is not listed here.
  t->AddCampo("codPais", tpString, 4, 0, "", false, NaoNulo, true);
  t->AddCampo("pais", tpString, 60, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaRotas() {
  auto t = NovaTabela(1, "rotas");
  t->AddCampo("idRota", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  // An unsigned integer like idPessoa, yet without a foreign key: deleting the person leaves the
  // number standing in the route.
  t->AddCampo("idVendedor", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("taxaEntrega", tpDecimal, 5, 2, "0", true, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaProspeccao() {
  auto t = NovaTabela(1, "prospeccao");
  t->AddCampo("idProspeccao", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idVendedor", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("status", tpString, 1, 0, "A", false, Nulo, false,
              "A: Aguardando, N: Negociando, C: Cancelada, F: Finalizada");
  // No default, so NULL means that no reaction was recorded, which is different from 0, an
  // indifferent one.
  t->AddCampo("reacao", tpInteger, 0, 0, "", true, Nulo, false,
              "0: Indiferente; 1: Receptivo; 2: Demonstrou Interesse; 3: Outros");
  t->AddCampo("solicitouOrcamento", tpString, 1, 0, "N", false, Nulo, false);
  t->AddCampo("dtProspeccao", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("hrProspeccao", tpTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("nome", tpString, 45, 0, "", false, NaoNulo, false);
  t->AddCampo("responsavel", tpString, 45, 0, "", false, Nulo, false);
  t->AddCampo("tel", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("cel", tpString, 13, 0, "", false, Nulo, false);
  t->AddCampo("obs", tpText, 0, 0, "", false, Nulo, false);
  t->AddCampo("coordenadas", tpString, 40, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaMalaDireta() {
  auto t = NovaTabela(1, "mala_direta");
  t->AddCampo("idMalaDireta", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("tipo", tpInteger, 0, 0, "0", true, Nulo, false, "0: Mala direta; 1: Contrato");
  t->AddCampo("descricao", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("texto", tpText, 0, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaPontuacaoFidelidade() {
  auto t = NovaTabela(1, "pontuacao_fidelidade");
  t->AddCampo("idPontuacao", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idCliente", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("dtLancamento", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("tipo", tpInteger, 0, 0, "", true, NaoNulo, false);
  // Unsigned with a default of 1: an entry that names no points counts as one, and a negative
  // amount cannot be stored.
  t->AddCampo("pontos", tpInteger, 0, 0, "1", true, NaoNulo, false);
  t->AddCampo("idVenda", tpBigInt, 0, 0, "", true, Nulo, false);
  t->AddCampo("idMovimentacao", tpBigInt, 0, 0, "", true, Nulo, false);
  return t;
}
