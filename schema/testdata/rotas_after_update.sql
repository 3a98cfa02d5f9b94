CREATE TRIGGER :schema.`rotas_after_update_tr` AFTER UPDATE ON :schema.`rotas`
FOR EACH ROW
BEGIN
  IF (@exec_trigger IS NULL) THEN
  BEGIN
    SET @Versao = COALESCE((SELECT `valor` FROM :schema.`configuracoes` WHERE `grupo` = "MYSQL" AND `chave` = "VERSAO_BD"), 0);
    INSERT INTO :schema.`sql_sync` (
      `ordem`
      ,`tabela`
      ,`transacao`
      ,`versao`
      ,`sql`
    ) VALUES (
      '5'
      ,'rotas'
      ,1
      ,@Versao
      ,CONCAT("{", '"idRota"'," : ", IF(NEW.`idRota` IS NULL, "null", NEW.`idRota`), ",", '"nome"'," : ", IF(NEW.`nome` IS NULL, "null", CONCAT('"', REPLACE(REPLACE(REPLACE(REPLACE(NEW.`nome`, "\\", "\\\\"), '"', '\\"'), CHAR(13), "\\n"), CHAR(10), ""), '"')), ",", '"taxaEntrega"'," : ", IF(NEW.`taxaEntrega` IS NULL, "null", NEW.`taxaEntrega`), ",", '"idRota_OLD"'," : ", IF(OLD.`idRota` IS NULL, "null", OLD.`idRota`), "}")
    );
    END;
  END IF;
END;