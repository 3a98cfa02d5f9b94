#include "schema/UDefAcessoSistema.h"

#include "core/UFuncoesBanco.h"

using enum TObrigatoriedade;
using enum TOption;

std::unique_ptr<TTabela> TabelaAcessoOperadores() {
  auto t = NovaTabela(1, "acesso_operadores");
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("nomeExibicao", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("login", tpString, 30, 0, "", false, Nulo, false);
  t->AddCampo("senha", tpString, 250, 0, "", false, Nulo, false);
  t->AddCampo("dataExpiracao", tpString, 10, 0, "", false, Nulo, false);
  t->AddCampo("userExpired", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("userDaySun", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("email", tpString, 150, 0, "", false, Nulo, false);
  t->AddCampo("operadorMaster", tpInteger, 0, 0, "", false, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "", false, Nulo, false);
  t->AddCampo("idGrupoOperadores", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("keyUsers", tpString, 250, 0, "", false, Nulo, false);
  t->AddCampo("status", tpInteger, 0, 0, "", true, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaAcessoLogados() {
  auto t = NovaTabela(1, "acesso_logados");
  t->AddCampo("idLogin", tpString, 38, 0, "", false, NaoNulo, true);
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("modulo", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("maquina", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("data", tpString, 14, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("fk_logins_operadores1", "acesso_operadores", {{"idOperador", "idOperador"}}, Cascade,
                         Cascade);
  return t;
}

std::unique_ptr<TTabela> TabelaAcessoMenu() {
  auto t = NovaTabela(1, "acesso_menu");
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("modulo", tpString, 50, 0, "", false, Nulo, true);
  t->AddCampo("menu", tpString, 50, 0, "", false, Nulo, true);
  t->AddCampo("keyForm", tpString, 250, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("fk_menus_operadores1", "acesso_operadores", {{"idOperador", "idOperador"}}, Cascade,
                         Cascade);
  return t;
}

std::unique_ptr<TTabela> TabelaAcessoMenuex() {
  auto t = NovaTabela(1, "acesso_menuex");
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("modulo", tpString, 50, 0, "", false, Nulo, true);
  t->AddCampo("menu", tpString, 50, 0, "", false, Nulo, true);
  t->AddCampo("nomeForm", tpString, 50, 0, "", false, Nulo, true);
  t->AddCampo("keyForm", tpString, 250, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("fk_menusex_operadores1", "acesso_operadores", {{"idOperador", "idOperador"}}, Cascade,
                         Cascade);
  return t;
}

std::unique_ptr<TTabela> TabelaEntradaOperadores() {
  auto t = NovaTabela(2, "entrada_operadores");
  t->AddCampo("idEntradaOperador", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idCaixa", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idOprAbertura", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("idOprFechamento", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("dtHrEntrada", tpDateTime, 0, 0, "", false, NaoNulo, false);
  t->AddCampo("dtHrSaida", tpDateTime, 0, 0, "", false, Nulo, false);
  t->AddChaveEstrangeira("fk_entrada_operadores_acesso_operadores1", "acesso_operadores",
                         {{"idOprAbertura", "idOperador"}}, Cascade, NoAction);
  t->AddChaveEstrangeira("fk_entrada_operadores_acesso_operadores2", "acesso_operadores",
                         {{"idOprFechamento", "idOperador"}}, Cascade, NoAction);
  t->AddChaveEstrangeira("fk_entrada_operadores_caixas", "caixas", {{"idCaixa", "idCaixa"}}, Cascade, NoAction);
  t->AddExtras(oeAntesDasFK,
               R"(SELECT
  IF(COUNT(*) > 0, 1, 0) AS Qtde
FROM `:schema`.`entrada_operadores`
WHERE `idCaixa` = 0
  AND `idOprAbertura` = 0)",
               "Qtde", "1",
               {R"(UPDATE `:schema`.`entrada_operadores`
SET
   `idCaixa` = (SELECT `idCaixa` FROM `:schema`.`caixas` LIMIT 1),
   `idOprAbertura` = (SELECT `idOperador` FROM `:schema`.`acesso_operadores` LIMIT 1),
   `idOprFechamento` = IF(`dtHrSaida` IS NULL, NULL, (SELECT `idOperador` FROM `:schema`.`acesso_operadores` LIMIT 1))
WHERE `idCaixa` = 0
  AND `idOprAbertura` = 0
  AND (SELECT COUNT(*) FROM `:schema`.`caixas`) > 0
  AND (SELECT COUNT(*) FROM `:schema`.`acesso_operadores`) > 0)"});
  return t;
}

std::unique_ptr<TTabela> TabelaOperadorCaixa() {
  auto t = NovaTabela(1, "operador_caixa");
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("idCaixa", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddChaveEstrangeira("FK_operadorCaixa_operadores", "acesso_operadores", {{"idOperador", "idOperador"}},
                         Cascade, Cascade);
  t->AddChaveEstrangeira("FK_operadorCaixa_caixa", "caixas", {{"idCaixa", "idCaixa"}}, Cascade, Cascade);
  return t;
}

std::unique_ptr<TTabela> TabelaSetores() {
  auto t = NovaTabela(1, "setores");
  t->AddCampo("idSetor", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("nome", tpString, 25, 0, "", false, NaoNulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaSetoresPorOperador() {
  auto t = NovaTabela(2, "setores_por_operador");
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("idSetor", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("idPessoa", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("senhaMobile", tpString, 20, 0, "", false, Nulo, false);
  t->AddCampo("processos", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddCampo("liberaDesconto", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddCampo("liberaCliente", tpInteger, 0, 0, "0", true, Nulo, false);
  t->AddChaveEstrangeira("fk_operadores_setores1", "setores", {{"idSetor", "idSetor"}}, Cascade, NoAction);
  return t;
}

std::unique_ptr<TTabela> TabelaBancoHoras() {
  auto t = NovaTabela(1, "banco_horas");
  t->AddCampo("idBancoHora", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("idFuncionario", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddCampo("dtLancamento", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("tipo", tpString, 1, 0, "C", false, Nulo, false, "C: credito; D: debito");
  t->AddCampo("horas", tpDecimal, 8, 1, "0", true, Nulo, false);
  t->AddCampo("historico", tpString, 500, 0, "", false, Nulo, false);
  t->AddCampo("idOperador", tpInteger, 0, 0, "", true, Nulo, false);
  t->AddChaveEstrangeira("FK_banco_horas_1", "pessoas", {{"idFuncionario", "idPessoa"}}, Cascade, NoAction);
  t->AddChaveEstrangeira("FK_banco_horas_2", "acesso_operadores", {{"idOperador", "idOperador"}}, Cascade,
                         NoAction);
  return t;
}

std::unique_ptr<TTabela> TabelaMensagens() {
  auto t = NovaTabela(1, "mensagens");
  t->AddCampo("IdMsg", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("UsrFrom", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("UsrTo", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("Subject", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("Msg", tpString, 255, 0, "", false, Nulo, false);
  t->AddCampo("DtSend", tpString, 12, 0, "", false, Nulo, false);
  t->AddCampo("DtReceive", tpString, 12, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaLogs() {
  auto t = NovaTabela(1, "logs");
  t->AddCampo("APPLICATIONID", tpString, 250, 0, "", false, NaoNulo, true);
  t->AddCampo("IDUSER", tpInteger, 0, 0, "", true, NaoNulo, true);
  t->AddCampo("MSG", tpString, 250, 0, "", false, Nulo, false);
  t->AddCampo("DATA", tpString, 14, 0, "", false, Nulo, false);
  t->AddCampo("NIVEL", tpInteger, 0, 0, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> TabelaConfiguracoes() {
  auto t = NovaTabela(2, "configuracoes");
  t->AddCampo("grupo", tpString, 50, 0, "", false, NaoNulo, true);
  t->AddCampo("chave", tpString, 50, 0, "", false, NaoNulo, true);
  t->AddCampo("valor", tpString, 500, 0, "", false, NaoNulo, false);
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT
  COUNT(*) AS qtde
FROM `:schema`.`configuracoes`
WHERE
  grupo = "MYSQL"
  AND chave = "VERSAO_GETID")",
               "qtde", "0",
               {R"(INSERT INTO `:schema`.`configuracoes` (grupo, chave, valor) VALUES ("MYSQL", "VERSAO_GETID", "0"))"});
  // Version 3 of getId takes each key from its key row (see SQLInstalarGetId);
  // an older function is dropped and the new one installed, a step that can
  // run again after being stopped at any statement.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT
  IF (valor <> "3", 1, 0) apagar_getid
FROM `:schema`.`configuracoes`
WHERE
  grupo = "MYSQL"
  AND chave = "VERSAO_GETID")",
               "apagar_getid", "1", {R"(DROP FUNCTION IF EXISTS `:schema`.`getId`)"});
  TExtras& instalar = t->AddExtras(oeDepoisDasFK,
                                   R"(SELECT COALESCE(COUNT(*), 0) AS qtde
FROM `information_schema`.`ROUTINES`
WHERE
  ROUTINE_SCHEMA= ":schema"
  AND SPECIFIC_NAME= "getId")",
                                   "qtde", "0", {});
  for (const QString& comando : SQLInstalarGetId(QStringLiteral(":schema")))
    instalar.AddSQLExecucao() = LinhasSQL(comando);
  instalar.AddSQLExecucao() = LinhasSQL(QStringLiteral(R"(UPDATE `:schema`.`configuracoes`
SET valor = "3"
WHERE
  grupo = "MYSQL"
  AND chave = "VERSAO_GETID")"));
  return t;
}

std::unique_ptr<TTabela> TabelaSqlSync() {
  auto t = NovaTabela(5, "sql_sync");
  t->AddCampo("idSqlSync", tpBigInt, 0, 0, "", true, AutoInc, true);
  t->AddCampo("ordem", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("alterado", tpTimeStampUp, 0, 0, "", false, Nulo, false);
  t->AddCampo("tabela", tpString, 100, 0, "", false, NaoNulo, false);
  t->AddCampo("transacao", tpInteger, 0, 0, "", true, NaoNulo, false);
  t->AddCampo("versao", tpInteger, 0, 0, "", true, NaoNulo, false);
  // The row text holds every column of the widest row of a replicated
  // table (texts of up to 16 MiB among them).
  t->AddCampo("sql", tpLongText, 0, 0, "", false, NaoNulo, false);
  t->AddExtras(oeDepoisDasTabelas,
               R"(SELECT CHARACTER_MAXIMUM_LENGTH
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "sql_sync"
  AND COLUMN_NAME = "sql")",
               "CHARACTER_MAXIMUM_LENGTH", "9000",
               {R"(ALTER TABLE :schema.`sql_sync`
MODIFY COLUMN `sql` VARCHAR(20000) CHARACTER SET utf8 COLLATE utf8_general_ci DEFAULT NULL)"});
  // A column of any text type but LONGTEXT becomes LONGTEXT; the step can
  // run again (it checks the type first, and the change keeps every row).
  t->AddExtras(oeDepoisDasTabelas,
               R"(SELECT IF(COALESCE(DATA_TYPE, '') <> 'longtext', 1, 0) AS alargar
FROM information_schema.`COLUMNS`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "sql_sync"
  AND COLUMN_NAME = "sql")",
               "alargar", "1",
               {R"(ALTER TABLE :schema.`sql_sync`
MODIFY COLUMN `sql` LONGTEXT CHARACTER SET utf8 COLLATE utf8_general_ci NOT NULL)"});
  // The key rows (table chaves_id, made with getId) live in memory
  // (SQLInstalarGetId): a server whose disk is
  // full waits for no one when it hands out a key.  One statement, checked
  // before it runs again.
  t->AddExtras(oeDepoisDasFK,
               R"(SELECT
  IF (ENGINE <> "MEMORY", 1, 0) trocar_motor
FROM `information_schema`.`TABLES`
WHERE
  TABLE_SCHEMA = ":schema"
  AND TABLE_NAME = "chaves_id")",
               "trocar_motor", "1", {R"(ALTER TABLE `:schema`.`chaves_id` ENGINE=MEMORY)"});
  return t;
}

std::unique_ptr<TTabela> TabelaBlock() {
  auto t = NovaTabela(1, "block");
  t->AddCampo("serial", tpString, 50, 0, "", false, NaoNulo, true);
  return t;
}
