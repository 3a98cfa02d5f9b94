-- The structure the build of commit 5df5245 made from nothing on an empty
-- server at its first start (schema build, first-run rows, the program's
-- version 3.2.1.409 stored), with the rows that build wrote: its tables,
-- keys, triggers and routines as the server gave them, the database's name
-- written as :schema.  Made by building that commit's schema library in a
-- worktree of its own with a ten-line driver (TDefTarvECF::CriarBD, then
-- ConfigInicial, then SetConfig of TARV/VersaoAtual) on an empty MariaDB
-- 10.11, then dumped table by table (SHOW CREATE, the rows one INSERT
-- each).  Statements end at a line holding only ";".
CREATE SEQUENCE `chaves_itens_composicao` start with 1 minvalue 1 maxvalue 9223372036854775806 increment by 1 cache 1000 nocycle ENGINE=InnoDB
;
CREATE TABLE `acesso_logados` (
  `idLogin` varchar(38) NOT NULL,
  `idOperador` int(10) unsigned NOT NULL,
  `modulo` varchar(50) DEFAULT NULL,
  `maquina` varchar(50) DEFAULT NULL,
  `data` varchar(14) DEFAULT NULL,
  PRIMARY KEY (`idLogin`,`idOperador`),
  KEY `fk_logins_operadores1` (`idOperador`),
  CONSTRAINT `fk_logins_operadores1` FOREIGN KEY (`idOperador`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `acesso_menu` (
  `idOperador` int(10) unsigned NOT NULL,
  `modulo` varchar(50) NOT NULL,
  `menu` varchar(50) NOT NULL,
  `keyForm` varchar(250) DEFAULT NULL,
  PRIMARY KEY (`idOperador`,`modulo`,`menu`),
  CONSTRAINT `fk_menus_operadores1` FOREIGN KEY (`idOperador`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `acesso_menuex` (
  `idOperador` int(10) unsigned NOT NULL,
  `modulo` varchar(50) NOT NULL,
  `menu` varchar(50) NOT NULL,
  `nomeForm` varchar(50) NOT NULL,
  `keyForm` varchar(250) DEFAULT NULL,
  PRIMARY KEY (`idOperador`,`modulo`,`menu`,`nomeForm`),
  CONSTRAINT `fk_menusex_operadores1` FOREIGN KEY (`idOperador`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `acesso_operadores` (
  `idOperador` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `nomeExibicao` varchar(30) DEFAULT NULL,
  `login` varchar(30) DEFAULT NULL,
  `senha` varchar(250) DEFAULT NULL,
  `dataExpiracao` varchar(10) DEFAULT NULL,
  `userExpired` int(10) unsigned DEFAULT NULL,
  `userDaySun` int(10) unsigned DEFAULT NULL,
  `email` varchar(150) DEFAULT NULL,
  `operadorMaster` int(11) DEFAULT NULL,
  `tipo` varchar(1) DEFAULT NULL,
  `idGrupoOperadores` int(10) unsigned DEFAULT NULL,
  `keyUsers` varchar(250) DEFAULT NULL,
  `status` int(10) unsigned DEFAULT NULL,
  PRIMARY KEY (`idOperador`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `aidfs` (
  `idAidf` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `especie` varchar(5) DEFAULT NULL COMMENT 'NFCV, NF1, NFE, CF, ect.',
  `serie` varchar(5) DEFAULT NULL,
  `aidf` varchar(25) DEFAULT NULL,
  `numInicial` int(10) unsigned NOT NULL DEFAULT 1,
  `numFinal` int(10) unsigned NOT NULL DEFAULT 99999999,
  `ultimoNumero` int(10) unsigned DEFAULT NULL,
  `dtInicio` date DEFAULT NULL COMMENT 'Inicio da Validade',
  `dtFim` date DEFAULT NULL COMMENT 'Fim da validade',
  PRIMARY KEY (`idAidf`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `aliquotas` (
  `codAliquota` varchar(5) NOT NULL,
  `descricao` varchar(45) DEFAULT NULL,
  `ordem` varchar(2) DEFAULT NULL COMMENT 'Armazena a ordem das aliquotas na impressora',
  `codCfop` varchar(4) DEFAULT NULL,
  PRIMARY KEY (`codAliquota`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `arquivos` (
  `idArquivo` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idProcessoHistorico` bigint(20) unsigned DEFAULT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `conteudo` longblob DEFAULT NULL,
  PRIMARY KEY (`idArquivo`),
  KEY `fk_arquivo_processosHistorico` (`idProcessoHistorico`),
  CONSTRAINT `fk_arquivo_processosHistorico` FOREIGN KEY (`idProcessoHistorico`) REFERENCES `processos_historico` (`idProcessoHistorico`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `bancos` (
  `codBanco` varchar(5) NOT NULL,
  `nome` varchar(60) NOT NULL,
  PRIMARY KEY (`codBanco`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `banco_horas` (
  `idBancoHora` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idFuncionario` int(10) unsigned DEFAULT NULL,
  `dtLancamento` date DEFAULT NULL,
  `tipo` varchar(1) DEFAULT 'C' COMMENT 'C: credito; D: debito',
  `horas` decimal(8,1) unsigned DEFAULT 0.0,
  `historico` varchar(500) DEFAULT NULL,
  `idOperador` int(10) unsigned DEFAULT NULL,
  PRIMARY KEY (`idBancoHora`),
  KEY `FK_banco_horas_1` (`idFuncionario`),
  KEY `FK_banco_horas_2` (`idOperador`),
  CONSTRAINT `FK_banco_horas_1` FOREIGN KEY (`idFuncionario`) REFERENCES `pessoas` (`idPessoa`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_banco_horas_2` FOREIGN KEY (`idOperador`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `bicos` (
  `idBico` int(10) unsigned NOT NULL,
  `idBomba` int(10) unsigned NOT NULL,
  `idTanque` int(10) unsigned NOT NULL,
  PRIMARY KEY (`idBico`),
  KEY `FK_bicos_bombas` (`idBomba`),
  KEY `FK_bicos_tanques` (`idTanque`),
  CONSTRAINT `FK_bicos_bombas` FOREIGN KEY (`idBomba`) REFERENCES `bombas` (`idBomba`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_bicos_tanques` FOREIGN KEY (`idTanque`) REFERENCES `tanques` (`idTanque`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `block` (
  `serial` varchar(50) NOT NULL,
  PRIMARY KEY (`serial`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `bombas` (
  `idBomba` int(10) unsigned NOT NULL,
  `fabricante` varchar(60) DEFAULT NULL,
  `modelo` varchar(20) DEFAULT NULL,
  `numSerie` varchar(20) DEFAULT NULL,
  `tipoMedicao` varchar(1) DEFAULT '1' COMMENT '0: analógica; 1: digital',
  PRIMARY KEY (`idBomba`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `bombas_lacres` (
  `lacre` varchar(20) NOT NULL,
  `idBomba` int(10) unsigned NOT NULL,
  `idOperador` int(10) unsigned DEFAULT NULL,
  `descricao` varchar(100) DEFAULT NULL,
  `dtAplicacao` date NOT NULL,
  PRIMARY KEY (`lacre`,`idBomba`),
  KEY `FK_bombas_lacres_bombas` (`idBomba`),
  CONSTRAINT `FK_bombas_lacres_bombas` FOREIGN KEY (`idBomba`) REFERENCES `bombas` (`idBomba`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `caixas` (
  `idCaixa` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `tipo` varchar(1) DEFAULT NULL COMMENT 'C: Caixa; B: banco',
  `descricao` varchar(45) DEFAULT NULL,
  `codBanco` varchar(20) DEFAULT NULL,
  `layout` int(10) unsigned DEFAULT NULL COMMENT 'Layout do boleto ex SICOB/SIGCB',
  `agencia` varchar(20) DEFAULT NULL,
  `conta` varchar(20) DEFAULT NULL,
  `codigoCedente` varchar(20) DEFAULT NULL,
  `convenio` varchar(20) DEFAULT NULL,
  `carteira` varchar(3) DEFAULT NULL,
  `modalidade` varchar(3) DEFAULT NULL,
  `aceite` varchar(1) DEFAULT NULL,
  `vCusto` decimal(5,2) DEFAULT NULL,
  `obsDoBoleto` text DEFAULT NULL,
  `razaoSocial` varchar(45) DEFAULT NULL,
  `cnpj` varchar(18) DEFAULT NULL,
  `codCidade` varchar(7) DEFAULT NULL,
  `uf` varchar(2) DEFAULT NULL,
  `cidade` varchar(30) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `logradouro` varchar(40) DEFAULT NULL,
  `numero` varchar(5) DEFAULT NULL,
  PRIMARY KEY (`idCaixa`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `categorias` (
  `idCategoria` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `descricao` varchar(25) DEFAULT NULL,
  PRIMARY KEY (`idCategoria`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `centro_custo` (
  `idCentroCusto` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `descricao` varchar(45) DEFAULT NULL,
  PRIMARY KEY (`idCentroCusto`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `cest` (
  `codNcm` varchar(8) NOT NULL,
  `codCest` varchar(7) NOT NULL,
  `descricao` varchar(600) DEFAULT NULL,
  PRIMARY KEY (`codNcm`,`codCest`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `cfops` (
  `codCfop` varchar(4) NOT NULL,
  `idNatOp` int(10) unsigned DEFAULT NULL,
  `descricao` varchar(255) DEFAULT NULL,
  `estoque` int(11) DEFAULT 0,
  PRIMARY KEY (`codCfop`),
  KEY `FK_cfops_NatOp` (`idNatOp`),
  CONSTRAINT `FK_cfops_NatOp` FOREIGN KEY (`idNatOp`) REFERENCES `nat_op` (`idNatOp`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `chaves_id` (
  `tabela` varchar(100) NOT NULL,
  `ultimo` bigint(20) NOT NULL,
  PRIMARY KEY (`tabela`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `cheques` (
  `idCheque` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idConta` bigint(20) unsigned DEFAULT NULL,
  `codBanco` varchar(5) NOT NULL,
  `agencia` varchar(6) DEFAULT NULL,
  `conta` varchar(10) DEFAULT NULL,
  `numero` varchar(15) DEFAULT NULL,
  `valor` decimal(10,2) unsigned DEFAULT 0.00,
  `dtCadastro` date DEFAULT NULL,
  `bomPara` date DEFAULT NULL,
  `status` varchar(1) NOT NULL DEFAULT 'A' COMMENT 'A: Aberto; D: Devolvido; Compensado',
  `proprietario` varchar(50) DEFAULT NULL,
  `cpf` varchar(14) DEFAULT NULL,
  `fone1` varchar(13) DEFAULT NULL,
  `forne2` varchar(13) DEFAULT NULL,
  PRIMARY KEY (`idCheque`),
  KEY `FK_cheques_1` (`idConta`),
  KEY `FK_cheques_2` (`codBanco`),
  CONSTRAINT `FK_cheques_1` FOREIGN KEY (`idConta`) REFERENCES `contas` (`idConta`) ON DELETE NO ACTION ON UPDATE NO ACTION,
  CONSTRAINT `FK_cheques_2` FOREIGN KEY (`codBanco`) REFERENCES `bancos` (`codBanco`) ON DELETE NO ACTION ON UPDATE NO ACTION
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `cidades` (
  `codCidade` varchar(7) NOT NULL,
  `uf` varchar(2) DEFAULT NULL,
  `cidade` varchar(30) DEFAULT NULL,
  PRIMARY KEY (`codCidade`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `cidade_manifesto` (
  `idCidadeManifesto` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idManifesto` bigint(20) unsigned NOT NULL,
  `codCidade` varchar(7) NOT NULL,
  `tipo` varchar(1) NOT NULL DEFAULT 'C' COMMENT 'C: Carrega; D: Descarga',
  PRIMARY KEY (`idCidadeManifesto`),
  KEY `FK_cidade_manifesto_manifesto` (`idManifesto`),
  KEY `FK_cidade_manifesto_cidades` (`codCidade`),
  CONSTRAINT `FK_cidade_manifesto_cidades` FOREIGN KEY (`codCidade`) REFERENCES `cidades` (`codCidade`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_cidade_manifesto_manifesto` FOREIGN KEY (`idManifesto`) REFERENCES `manifesto` (`idManifesto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `classificacao` (
  `idClassificacao` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `descricao` varchar(30) DEFAULT NULL,
  `corLetra` int(11) DEFAULT NULL,
  `corRealce` int(11) DEFAULT NULL,
  PRIMARY KEY (`idClassificacao`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `cnaes` (
  `idCnae` int(10) unsigned NOT NULL,
  `descricao` varchar(170) NOT NULL,
  PRIMARY KEY (`idCnae`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `comissoes` (
  `idComissao` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idVendedor` int(10) unsigned NOT NULL,
  `idConta` bigint(20) unsigned DEFAULT NULL,
  `dtBase` date DEFAULT NULL,
  `dtFechamento` date DEFAULT NULL,
  `tipo` varchar(1) DEFAULT NULL COMMENT 'C: credito; D: debito',
  `status` varchar(1) DEFAULT 'A' COMMENT 'A: Aberta, C: Cancelada, G: Gerada',
  `vValor` decimal(10,3) unsigned DEFAULT 0.000,
  `historico` varchar(100) DEFAULT '0',
  PRIMARY KEY (`idComissao`),
  KEY `IDX_Comissoes_Conta` (`idConta`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `composicao` (
  `idComposto` bigint(20) unsigned NOT NULL COMMENT 'ID do produto composto',
  `idComponente` bigint(20) unsigned NOT NULL COMMENT 'ID do componente que tam é um produto',
  `qtde` decimal(9,3) unsigned NOT NULL DEFAULT 0.000,
  `perda` decimal(8,3) unsigned DEFAULT 0.000 COMMENT 'A perda deve estar incluída na quantidade. Campo meramente informativo',
  PRIMARY KEY (`idComposto`,`idComponente`),
  KEY `FK_composicao_produtos_2` (`idComponente`),
  CONSTRAINT `FK_composicao_produtos_1` FOREIGN KEY (`idComposto`) REFERENCES `produtos` (`idProduto`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_composicao_produtos_2` FOREIGN KEY (`idComponente`) REFERENCES `produtos` (`idProduto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `compras` (
  `idCompra` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idPessoa` int(10) unsigned DEFAULT NULL,
  `status` varchar(1) DEFAULT 'A',
  `dtEmissao` date NOT NULL,
  `hrEmissao` time DEFAULT NULL,
  `praso` int(10) unsigned DEFAULT NULL,
  `codTipoPgEnt` varchar(2) DEFAULT NULL,
  `codTipoPgPar` varchar(2) DEFAULT NULL,
  `entrada` varchar(1) DEFAULT 'N',
  `vEntrada` decimal(9,3) unsigned DEFAULT 0.000,
  `qtdeParcelas` int(10) unsigned DEFAULT NULL,
  `vParcela` decimal(9,3) unsigned DEFAULT 0.000,
  `intervalo` varchar(100) DEFAULT NULL,
  `vTotal` decimal(10,2) DEFAULT 0.00,
  `obs` text DEFAULT NULL,
  PRIMARY KEY (`idCompra`),
  KEY `FK_compras_fornecedores` (`idPessoa`),
  CONSTRAINT `FK_compras_fornecedores` FOREIGN KEY (`idPessoa`) REFERENCES `pessoas` (`idPessoa`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `configuracoes` (
  `grupo` varchar(50) NOT NULL,
  `chave` varchar(50) NOT NULL,
  `valor` varchar(500) NOT NULL,
  PRIMARY KEY (`grupo`,`chave`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `conhecimento_transporte` (
  `idConhecimentoTransporte` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `operacao` varchar(1) DEFAULT 'E',
  `especie` varchar(5) DEFAULT NULL,
  `serie` varchar(5) DEFAULT NULL,
  `subserie` varchar(5) DEFAULT NULL,
  `numero` int(11) DEFAULT NULL COMMENT 'Numero da CT',
  `dtEmissao` date NOT NULL,
  `dtEntrada` date NOT NULL,
  `frete` varchar(1) DEFAULT 'C' COMMENT 'C: CIF; F: FOB; S: Sem Frete; T: Terceiros',
  `remetente` int(11) DEFAULT NULL COMMENT 'Remetente/Prestador',
  `cfop` varchar(4) DEFAULT NULL,
  `valorTotal` decimal(10,2) DEFAULT 0.00,
  `cstICMS` varchar(3) DEFAULT NULL COMMENT 'CST ou CSOSN',
  `bCalcICMS` decimal(10,2) DEFAULT 0.00,
  `pAliquICMS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS',
  `vICMS` decimal(10,2) DEFAULT 0.00,
  `vIsentas` decimal(10,2) DEFAULT 0.00,
  `vOutras` decimal(10,2) DEFAULT 0.00,
  `ufColeta` varchar(2) DEFAULT NULL COMMENT 'UF Estado Coleta',
  `codCidadeColeta` varchar(7) DEFAULT NULL COMMENT 'Cod. Cidade Coleta',
  `difAliquotas` varchar(1) DEFAULT 'N',
  `bCalcDifAliq` decimal(10,2) DEFAULT 0.00,
  `aliqOrigem` decimal(5,2) unsigned DEFAULT 0.00,
  `aliqInterna` decimal(5,2) unsigned DEFAULT 0.00,
  `obs` text DEFAULT NULL,
  `fatura` varchar(1) DEFAULT 'N' COMMENT 'N: Não Inform.; V: A vista; P: A prazo',
  `chaveAcesso` varchar(44) DEFAULT NULL,
  `codInfComplementar` varchar(6) DEFAULT NULL COMMENT 'Código da Informação Complementar',
  `bCalcCOFINSPISNCum` decimal(10,2) DEFAULT 0.00,
  `cstPIS` varchar(2) DEFAULT NULL,
  `idNatReceitaPIS` int(10) unsigned DEFAULT NULL,
  `natReceitaPIS` varchar(3) DEFAULT NULL COMMENT 'Natureza  da  Receita  do  PIS  conforme  "Tabela  Auxiliar Natureza da Receita"',
  `cstCOFINS` varchar(2) DEFAULT NULL,
  `idNatReceitaCOFINS` int(10) unsigned DEFAULT NULL,
  `natReceitaCOFINS` varchar(3) DEFAULT NULL COMMENT 'Natureza  da  Receita  do  COFINS  conforme  "Tabela  Auxiliar Natureza da Receita"',
  `cstCredCOFINSPIS` varchar(2) DEFAULT NULL,
  `natFrete` varchar(1) DEFAULT NULL COMMENT 'Indicador da Natureza do Frete do SPED PIS/COFINS',
  `natCredito` varchar(2) DEFAULT NULL COMMENT 'Natureza da Base de Cálculo do Crédito do SPED PIS/COFINS',
  `codIndContPrev` varchar(8) DEFAULT NULL COMMENT 'Código Indicador de Contribuição Previdenciária',
  PRIMARY KEY (`idConhecimentoTransporte`),
  KEY `FK_conhecimento_transporte_cidades` (`codCidadeColeta`),
  CONSTRAINT `FK_conhecimento_transporte_cidades` FOREIGN KEY (`codCidadeColeta`) REFERENCES `cidades` (`codCidade`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `contas` (
  `idConta` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `tpOrigem` varchar(10) NOT NULL DEFAULT '-' COMMENT 'DNF: Doc Nao Fiscal; MOV: movimentacao; -: não informado',
  `tipo` varchar(1) DEFAULT NULL COMMENT 'C: credito; D: debito',
  `status` varchar(1) DEFAULT NULL COMMENT 'A: Aberta; P: Paga; C: Cancelada',
  `idOrigem` bigint(20) unsigned DEFAULT NULL COMMENT 'registra a id do codumento de origem',
  `idPessoa` int(10) unsigned DEFAULT NULL COMMENT 'Id da pessoa associada a conta',
  `parcela` int(10) unsigned DEFAULT 0,
  `qtdeParcelas` int(10) unsigned DEFAULT 0,
  `historico` varchar(1000) DEFAULT '0',
  `codContasCaixa` varchar(12) DEFAULT '0',
  `caixaLancamento` int(10) unsigned DEFAULT NULL COMMENT 'Id do operador responsavel pelo lançamento',
  `idCaixa` int(10) unsigned NOT NULL COMMENT 'financeiro',
  `dtLancamento` datetime DEFAULT NULL,
  `dtVencimento` date DEFAULT NULL,
  `dtPrevisao` date DEFAULT NULL,
  `valor` decimal(8,2) unsigned DEFAULT 0.00,
  `valDesconto` decimal(8,2) unsigned DEFAULT 0.00,
  `valMulta` decimal(8,2) unsigned DEFAULT 0.00 COMMENT 'Percentual de multa',
  `valJuros` decimal(8,2) unsigned DEFAULT 0.00 COMMENT 'Percentual de juros por dia de atraso',
  `valTaxa` decimal(8,2) unsigned DEFAULT 0.00 COMMENT 'é o valor descontado da empresa pela operadora ao financiar a venda',
  `caixaBaixa` int(10) unsigned DEFAULT NULL COMMENT 'Id do operador responsavel pela baixa',
  `dtBaixa` datetime DEFAULT NULL COMMENT 'Data em que a conta foi paga',
  `codTipoPg` varchar(2) NOT NULL,
  `valBaixa` decimal(8,2) DEFAULT 0.00 COMMENT 'Valor recebido',
  `motivoExtorno` varchar(50) DEFAULT NULL COMMENT 'Motivo pelo qual a conta foi estornada',
  `caixaExtorno` int(10) unsigned DEFAULT NULL COMMENT 'Id do operador responsavel pelo extorno',
  `dtExtorno` datetime DEFAULT NULL COMMENT 'Data em que a conta foi paga',
  `motivoCancelamento` varchar(50) DEFAULT NULL COMMENT 'Motivo pelo qual a conta foi cancelada',
  `dtCancelamento` datetime DEFAULT NULL COMMENT 'Data em que a conta foi cancelada',
  `idBancoBoleto` int(10) unsigned DEFAULT NULL COMMENT 'Banco do boleto',
  `idCentroCusto` int(10) unsigned DEFAULT NULL,
  `TipoIntegracao` int(10) unsigned DEFAULT NULL COMMENT '1: TEF; 2: POS',
  `NumeroControle` varchar(6) DEFAULT NULL,
  `CNPJRedeAdquirente` varchar(14) DEFAULT NULL,
  `CodigoBandeira` int(10) unsigned DEFAULT NULL COMMENT '01: Visa;  02: Mastercard; 03: American Express; 04: Sorocred; 05: Diners Club; 06: Elo; 07: Hipercard; 08: Aura; 09: Cabal; 99: Outros',
  `NumeroAutorizacaoRede` varchar(20) DEFAULT NULL,
  `IdFila` varchar(9) DEFAULT NULL,
  `BinCartao` varchar(6) DEFAULT NULL,
  `DonoCartao` varchar(45) DEFAULT NULL,
  `DataExpiracao` varchar(5) DEFAULT NULL,
  `InstituicaoFinanceira` varchar(45) DEFAULT NULL,
  `UltimosQuatroDigitos` varchar(4) DEFAULT NULL,
  `obs` text DEFAULT NULL,
  `dtUltimaAlteracao` timestamp NOT NULL DEFAULT current_timestamp() ON UPDATE current_timestamp() COMMENT 'Data da ultima alteração do registro.',
  `codTipoPgLancamento` varchar(2) DEFAULT NULL COMMENT 'Tipo de pagamento com que a conta foi lançada, guardado quando a baixa o troca',
  PRIMARY KEY (`idConta`),
  KEY `FK_contas_tipoPg` (`codTipoPg`),
  KEY `FK_contas_contasCaixa` (`codContasCaixa`),
  KEY `IDX_Contas_Origem` (`tpOrigem`,`idOrigem`),
  KEY `IDX_Contas_Caixa` (`idCaixa`,`dtLancamento`),
  KEY `IDX_Contas_Vencimento` (`status`,`dtVencimento`),
  KEY `IDX_Contas_Baixa` (`status`,`dtBaixa`),
  CONSTRAINT `FK_contas_contasCaixa` FOREIGN KEY (`codContasCaixa`) REFERENCES `contas_caixa` (`codContasCaixa`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_contas_tipoPg` FOREIGN KEY (`codTipoPg`) REFERENCES `tipo_pg` (`codTipoPg`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `contas_caixa` (
  `codContasCaixa` varchar(12) NOT NULL,
  `descricao` varchar(45) DEFAULT NULL,
  `tipo` varchar(1) DEFAULT NULL COMMENT 'S:soma; L:lançamento; B: conta banco',
  `tipoLancamento` varchar(1) DEFAULT NULL COMMENT 'C: credito; D: debito',
  `drg` varchar(1) DEFAULT 'N' COMMENT 'DRG',
  `drgBase` int(11) DEFAULT 0 COMMENT '1: Contas; 2:Livro caixa; 3:Vendas',
  `tpTransferencia` int(11) DEFAULT 0 COMMENT '0: Não; 1:Sim',
  PRIMARY KEY (`codContasCaixa`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `cps` (
  `codServico` varchar(4) NOT NULL,
  `descricao` varchar(500) NOT NULL,
  PRIMARY KEY (`codServico`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `csts` (
  `codCst` varchar(3) NOT NULL,
  `icms` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `csosn` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `pis` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `cofins` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `entrada` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `saida` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `tributavel` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não; O: Outros',
  `descricao` varchar(150) DEFAULT NULL,
  PRIMARY KEY (`codCst`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `descontinuidade_encerrante` (
  `idBico` int(10) unsigned NOT NULL,
  `dtDescontinuidade` datetime NOT NULL,
  `numero` int(10) unsigned NOT NULL DEFAULT 0 COMMENT 'Número da intervenção',
  `motivo` varchar(50) DEFAULT NULL,
  `nomeTecnico` varchar(30) DEFAULT NULL,
  `CNPJEmpresa` varchar(14) DEFAULT NULL,
  `CPFTecnico` varchar(11) DEFAULT NULL,
  PRIMARY KEY (`idBico`,`dtDescontinuidade`),
  CONSTRAINT `FK_descontinuidade_bicos` FOREIGN KEY (`idBico`) REFERENCES `bicos` (`idBico`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `descriminacao` (
  `idConta` bigint(20) unsigned NOT NULL,
  `idItem` int(4) unsigned NOT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `qtde` decimal(9,3) unsigned DEFAULT 0.000,
  `valUn` decimal(9,3) unsigned DEFAULT 0.000,
  `vTotal` decimal(10,3) unsigned DEFAULT 0.000,
  PRIMARY KEY (`idConta`,`idItem`),
  CONSTRAINT `FK1_descriminacao_contas` FOREIGN KEY (`idConta`) REFERENCES `contas` (`idConta`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `diferenca` (
  `idDiferenca` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idPessoa` int(10) unsigned NOT NULL,
  `dtBase` date DEFAULT NULL,
  `tipo` varchar(1) DEFAULT NULL COMMENT 'C: credito; D: debito',
  `vValor` decimal(10,3) unsigned DEFAULT 0.000,
  `historico` varchar(100) DEFAULT '0',
  PRIMARY KEY (`idDiferenca`),
  KEY `FK_diferenca_pessoas` (`idPessoa`),
  CONSTRAINT `FK_diferenca_pessoas` FOREIGN KEY (`idPessoa`) REFERENCES `pessoas` (`idPessoa`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `docs_nao_fiscais` (
  `idDocsNaoFiscais` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idEcf` bigint(20) unsigned DEFAULT NULL,
  `numFabricacao` varchar(20) DEFAULT NULL,
  `coo` int(10) unsigned DEFAULT NULL,
  `gnf` int(10) unsigned DEFAULT NULL,
  `grg` int(10) unsigned DEFAULT NULL,
  `cdc` int(10) unsigned DEFAULT NULL,
  `cer` int(10) unsigned DEFAULT NULL,
  `denominacao` varchar(2) DEFAULT NULL COMMENT 'CM:Conferência de Mesa, RV: Registro de Venda, CC: Comprovante de Crédito ou Débito, CN: Comprovante Não-Fiscal, NC: Comprovante Não-Fiscal Cancelamento, RG: Relatório Gerencial',
  `dtEmissao` date DEFAULT NULL,
  `hrEmissao` time DEFAULT NULL,
  `idVenda` bigint(20) DEFAULT NULL COMMENT 'Id da venda relacionada (caso exista)',
  PRIMARY KEY (`idDocsNaoFiscais`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `ecf` (
  `idEcf` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `numFabricacao` varchar(20) NOT NULL COMMENT 'Número de fabricação da ECf',
  `numECF` int(11) NOT NULL,
  `IdentNacional` varchar(6) DEFAULT NULL,
  `letraMFAdicional` varchar(1) DEFAULT NULL,
  `tipo` varchar(7) DEFAULT NULL,
  `marca` varchar(20) DEFAULT NULL,
  `modelo` varchar(20) DEFAULT NULL,
  `versaoSB` varchar(10) DEFAULT NULL,
  `dtInstalacaoSB` date DEFAULT NULL,
  `hrInstalacaoSB` time DEFAULT NULL,
  PRIMARY KEY (`idEcf`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `empresa` (
  `razaoSocial` varchar(45) NOT NULL,
  `nomeFantasia` varchar(45) NOT NULL,
  `cnpj` varchar(18) NOT NULL,
  `cpf` varchar(14) DEFAULT NULL,
  `ie` varchar(20) DEFAULT NULL,
  `im` varchar(15) DEFAULT NULL,
  `cnae` varchar(7) DEFAULT NULL,
  `suframa` varchar(9) DEFAULT NULL,
  `perfil` varchar(1) DEFAULT 'A' COMMENT 'A-Perfil A; B-Perfil B; C-Perfil C',
  `tpAtividade` varchar(1) DEFAULT '1' COMMENT '0-Industrial ou equiparado a industrial; 1-Outros',
  `diaPagamentoICMS` int(11) DEFAULT 20,
  `codigoReceita` varchar(5) DEFAULT NULL,
  `crt` int(4) DEFAULT NULL COMMENT '1-SN; 2-SN excesso; 3-Regime Normal',
  `lucro` varchar(1) DEFAULT NULL COMMENT 'R-Real, P-Presumido',
  `codCidade` varchar(7) DEFAULT NULL,
  `uf` varchar(2) DEFAULT NULL,
  `cidade` varchar(30) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `logradouro` varchar(40) DEFAULT NULL,
  `numero` varchar(5) DEFAULT NULL,
  `complemento` varchar(15) DEFAULT NULL,
  `cep` varchar(10) DEFAULT NULL,
  `tel` varchar(13) DEFAULT NULL,
  `email` varchar(100) DEFAULT NULL,
  `homePage` varchar(100) DEFAULT NULL,
  `ambiente` int(4) DEFAULT NULL COMMENT '1-Produção; 2-Homologação',
  `aguardando` varchar(150) DEFAULT NULL,
  `arquivadas` varchar(150) DEFAULT NULL,
  `enviar` varchar(150) DEFAULT NULL,
  `enviadas` varchar(150) DEFAULT NULL,
  `retorno` varchar(150) DEFAULT NULL,
  `recusadas` varchar(150) DEFAULT NULL,
  `contadorNome` varchar(45) DEFAULT NULL,
  `contadorCpf` varchar(14) DEFAULT NULL,
  `contadorCrc` varchar(11) DEFAULT NULL,
  `contadorCnpj` varchar(18) DEFAULT NULL,
  `contadorCodCidade` varchar(7) DEFAULT NULL,
  `contadoruf` varchar(2) DEFAULT NULL,
  `contadorcidade` varchar(30) DEFAULT NULL,
  `contadorBairro` varchar(30) DEFAULT NULL,
  `contadorLogradouro` varchar(30) DEFAULT NULL,
  `contadorNumero` varchar(5) DEFAULT NULL,
  `contadorComplemento` varchar(15) DEFAULT NULL,
  `contadorCep` varchar(10) DEFAULT NULL,
  `contadorTel` varchar(13) DEFAULT NULL,
  `contadorFax` varchar(13) DEFAULT NULL,
  `contadorEMail` varchar(100) DEFAULT NULL,
  `diasAtrazo` int(11) DEFAULT 0,
  `multa` decimal(5,2) DEFAULT 0.00,
  `jurosDia` decimal(5,2) DEFAULT 0.00,
  `tributacaoIss` int(4) DEFAULT NULL COMMENT 'registra o tipo de tributação do ISS de acordo com a cidade',
  `pastaISS` varchar(150) DEFAULT NULL,
  `cnaeSecundarios` varchar(150) DEFAULT NULL,
  `pNfse` varchar(30) DEFAULT NULL,
  `idToken` varchar(6) DEFAULT NULL,
  `csc` varchar(36) DEFAULT NULL,
  PRIMARY KEY (`razaoSocial`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `entrada_operadores` (
  `idEntradaOperador` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idCaixa` int(10) unsigned NOT NULL,
  `idOprAbertura` int(10) unsigned NOT NULL,
  `idOprFechamento` int(10) unsigned DEFAULT NULL,
  `dtHrEntrada` datetime NOT NULL,
  `dtHrSaida` datetime DEFAULT NULL,
  PRIMARY KEY (`idEntradaOperador`),
  KEY `fk_entrada_operadores_acesso_operadores1` (`idOprAbertura`),
  KEY `fk_entrada_operadores_acesso_operadores2` (`idOprFechamento`),
  KEY `fk_entrada_operadores_caixas` (`idCaixa`),
  CONSTRAINT `fk_entrada_operadores_acesso_operadores1` FOREIGN KEY (`idOprAbertura`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `fk_entrada_operadores_acesso_operadores2` FOREIGN KEY (`idOprFechamento`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `fk_entrada_operadores_caixas` FOREIGN KEY (`idCaixa`) REFERENCES `caixas` (`idCaixa`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `entrega` (
  `idEntrega` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idVenda` bigint(20) unsigned NOT NULL,
  `situacao` varchar(1) DEFAULT 'A' COMMENT 'A: Aguardando; S: Saiu p/ entrega; E: Entregue R: Recusa',
  `geracao` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  `dtSaida` date DEFAULT NULL,
  `hrSaida` time DEFAULT NULL,
  `idRespEntrega` int(10) unsigned DEFAULT NULL,
  `dtEntrega` date DEFAULT NULL,
  `hrEntrega` time DEFAULT NULL,
  `respRecebimento` varchar(50) DEFAULT NULL,
  `qtdeVolumes` int(11) DEFAULT NULL,
  `motivoRecusa` varchar(100) DEFAULT NULL,
  PRIMARY KEY (`idEntrega`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `entrega_itens` (
  `idEntregaItem` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idEntrega` int(10) unsigned NOT NULL,
  `idItem` int(4) unsigned NOT NULL,
  `idProduto` bigint(20) unsigned NOT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `un` varchar(3) DEFAULT 'UN',
  `qtde` decimal(9,3) unsigned DEFAULT 0.000,
  `qtdeDevolvida` decimal(9,3) unsigned DEFAULT 0.000,
  PRIMARY KEY (`idEntregaItem`),
  KEY `FK_entregaItens_entrega` (`idEntrega`),
  CONSTRAINT `FK_entregaItens_entrega` FOREIGN KEY (`idEntrega`) REFERENCES `entrega` (`idEntrega`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `estoque` (
  `idEstoque` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `status` varchar(1) DEFAULT 'A',
  `descricao` varchar(30) DEFAULT NULL,
  PRIMARY KEY (`idEstoque`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `faixa_preco` (
  `idFaixaPreco` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `descricao` varchar(30) DEFAULT NULL,
  `percentual` decimal(7,2) DEFAULT 0.00,
  PRIMARY KEY (`idFaixaPreco`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `fornecedor_produtos` (
  `idFornecedorProduto` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idPessoa` int(10) unsigned NOT NULL,
  `idProduto` bigint(20) unsigned NOT NULL,
  `codFornecedor` varchar(60) NOT NULL,
  `fatorConversao` decimal(9,3) DEFAULT 1.000,
  PRIMARY KEY (`idFornecedorProduto`),
  KEY `FK1_fornecedorProdutos_pessoas` (`idPessoa`),
  KEY `FK1_fornecedorProdutos_produtos` (`idProduto`),
  CONSTRAINT `FK1_fornecedorProdutos_pessoas` FOREIGN KEY (`idPessoa`) REFERENCES `pessoas` (`idPessoa`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK1_fornecedorProdutos_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `grupo_produtos` (
  `idgrupoProduto` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idCategoria` int(10) unsigned DEFAULT NULL,
  `tpRestaurante` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `tpFracionado` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `descricao` varchar(25) DEFAULT NULL,
  `tipo` varchar(1) DEFAULT NULL COMMENT 'P-Produto / S-Serviço / V-Veiculo',
  `SubTipo` varchar(2) DEFAULT NULL COMMENT '00 Mercadoria para Revenda; 01 Matéria-Prima; 02 Embalagem; 03 Produto em Processo; 04 Produto Acabado; 05 Subproduto; 06 Produto Intermediário; 07 Material de Uso e Consumo; 08 Ativo Imobilizado; 09 Serviços; 10 Outros insumos; 99 Outras',
  `comissaoVenda` decimal(5,2) unsigned DEFAULT 0.00,
  PRIMARY KEY (`idgrupoProduto`),
  KEY `FK1_grupo_produtos_categorias` (`idCategoria`),
  CONSTRAINT `FK1_grupo_produtos_categorias` FOREIGN KEY (`idCategoria`) REFERENCES `categorias` (`idCategoria`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `grupo_produtos_imagem` (
  `idImagem` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idGrupoProduto` int(10) unsigned DEFAULT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `base64` mediumtext DEFAULT NULL,
  PRIMARY KEY (`idImagem`),
  KEY `FK_imagem_grupoProdutos` (`idGrupoProduto`),
  CONSTRAINT `FK_imagem_grupoProdutos` FOREIGN KEY (`idGrupoProduto`) REFERENCES `grupo_produtos` (`idgrupoProduto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `impostos` (
  `idImposto` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `codCfop` varchar(4) DEFAULT NULL,
  `codNcm` varchar(8) DEFAULT NULL,
  `operacao` varchar(1) DEFAULT NULL COMMENT 'E Entrada, S Saida',
  `cstICMS` varchar(3) DEFAULT NULL COMMENT 'CST ou CSOSN',
  `pRedICMS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de reduçao da base de calculo do ICMS',
  `pICMS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS',
  `pAgrICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de adiçao da base de calculo do ICMS ST',
  `pRedICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de reduçao da base de calculo do ICMS ST',
  `pICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS ST',
  `cstPIS` varchar(2) DEFAULT NULL,
  `pPIS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do PIS',
  `idNatReceitaPIS` int(10) unsigned DEFAULT NULL,
  `natReceitaPIS` varchar(6) DEFAULT NULL COMMENT 'Natureza da Receita do PIS conforme "Tabela Auxiliar Natureza da Receita"',
  `natComtribuicaoEstPIS` varchar(2) DEFAULT NULL COMMENT 'Natureza da Contribuição do Estorno PIS. conforme tabela 4.3.5 do SPED',
  `natCreditoEstPIS` varchar(3) DEFAULT NULL COMMENT 'Natureza do Crédito do Estorno PIS. conforme tabela 4.3.6 do SPED',
  `cstCOFINS` varchar(2) DEFAULT NULL,
  `pCOFINS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do COFINS',
  `idNatReceitaCOFINS` int(10) unsigned DEFAULT NULL,
  `natReceitaCOFINS` varchar(6) DEFAULT NULL COMMENT 'Natureza da Receita do COFINS conforme "Tabela Auxiliar Natureza da Receita"',
  `natComtribuicaoEstCOFINS` varchar(2) DEFAULT NULL COMMENT 'Natureza da Contribuição do Estorno COFINS. conforme tabela 4.3.5 do SPED',
  `natCreditoEstCOFINS` varchar(3) DEFAULT NULL COMMENT 'Natureza do Crédito do Estorno COFINS. conforme tabela 4.3.6 do SPED',
  `cstIPI` varchar(2) DEFAULT NULL,
  `pIPI` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do IPI',
  PRIMARY KEY (`idImposto`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `itens` (
  `idMovimentacaoItem` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idMovimentacao` bigint(20) unsigned NOT NULL,
  `idItem` int(4) unsigned NOT NULL,
  `idEstoque` int(10) unsigned DEFAULT 0,
  `tipo` varchar(1) DEFAULT NULL,
  `idProduto` bigint(20) unsigned NOT NULL,
  `qtde` decimal(9,3) unsigned DEFAULT 0.000,
  `valUn` decimal(9,3) unsigned DEFAULT 0.000,
  `pesoLiquido` decimal(9,4) DEFAULT NULL,
  `pesoBruto` decimal(9,4) DEFAULT NULL,
  `codCfop` varchar(4) DEFAULT NULL,
  `valAcrecimo` decimal(9,2) unsigned DEFAULT 0.00,
  `valDesconto` decimal(9,2) unsigned DEFAULT 0.00,
  `subTotal` decimal(9,2) unsigned DEFAULT 0.00 COMMENT 'NFe: qtde * valUn; ECF: (qtde * valUn) + valAcrecimo - valDesconto',
  `valFrete` decimal(10,2) unsigned DEFAULT 0.00,
  `valSeguro` decimal(10,2) unsigned DEFAULT 0.00,
  `valOutrasDespesas` decimal(10,2) unsigned DEFAULT 0.00,
  `orig` int(4) DEFAULT 0 COMMENT '0- Nacional; 1-Importada',
  `cstICMS` varchar(3) DEFAULT NULL COMMENT 'CST ou CSOSN',
  `pRedICMS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de reduçao da base de calculo do ICMS',
  `bcICMS` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do ICMS',
  `pICMS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS',
  `vICMS` decimal(9,2) unsigned DEFAULT 0.00,
  `cstIPI` varchar(3) DEFAULT NULL,
  `bcIPI` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do IPI',
  `pIPI` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do IPI',
  `vIPI` decimal(9,2) unsigned DEFAULT 0.00,
  `bcII` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do II',
  `vDespAdu` decimal(9,2) unsigned DEFAULT 0.00 COMMENT 'valor das despesas aduaneiras',
  `vII` decimal(9,2) unsigned DEFAULT 0.00,
  `vIOF` decimal(9,2) unsigned DEFAULT 0.00,
  `pAgrICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de adiçao da base de calculo do ICMS ST',
  `pRedICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de reduçao da base de calculo do ICMS ST',
  `bcICMSST` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do ICMS ST',
  `pICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS ST',
  `vICMSST` decimal(9,2) unsigned DEFAULT 0.00,
  `cstPIS` varchar(2) DEFAULT NULL,
  `bcPIS` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do PIS',
  `pPIS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do PIS',
  `vPIS` decimal(9,2) unsigned DEFAULT 0.00,
  `cstCOFINS` varchar(2) DEFAULT NULL,
  `bcCOFINS` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do COFINS',
  `pCOFINS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do COFINS',
  `vCOFINS` decimal(9,2) unsigned DEFAULT 0.00,
  `bcFCP` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do FCP',
  `pFCP` decimal(6,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do FCP',
  `vFCP` decimal(9,2) unsigned DEFAULT 0.00,
  `bcFCPST` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do FCP Substituição',
  `pFCPST` decimal(6,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do FCP Substituição',
  `vFCPST` decimal(9,2) unsigned DEFAULT 0.00,
  `bcFCPSTRet` decimal(10,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do FCP Substituição Retido',
  `pFCPSTRet` decimal(6,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do FCP Substituição Retido',
  `vFCPSTRet` decimal(9,2) unsigned DEFAULT 0.00,
  `pFCPUFDest` decimal(6,3) unsigned DEFAULT 0.000,
  `pICMSUFDest` decimal(6,3) unsigned DEFAULT 0.000,
  `nAdicao` int(10) unsigned DEFAULT NULL,
  `nSeqAdic` int(10) unsigned DEFAULT NULL,
  `cFabricante` varchar(60) DEFAULT NULL,
  `veic_tpOperacao` int(4) DEFAULT NULL COMMENT '1 – Venda concessionária, 2 – Faturamento direto para consumidor final 3 – Venda direta para grandes consumidores (frotista, governo,..., 0 – Outros',
  `veic_chassi` varchar(17) DEFAULT NULL,
  `veic_codCor` varchar(4) DEFAULT NULL,
  `veic_descCor` varchar(40) DEFAULT NULL,
  `veic_potencia` int(4) unsigned DEFAULT NULL,
  `veic_cilindrada` int(4) unsigned DEFAULT NULL,
  `veic_numSerie` varchar(9) DEFAULT NULL,
  `veic_tpCombustivel` int(4) unsigned DEFAULT NULL,
  `veic_numMotor` varchar(21) DEFAULT NULL,
  `veic_cmt` decimal(9,4) unsigned DEFAULT NULL,
  `veic_distEntreEixos` decimal(5,3) unsigned DEFAULT NULL,
  `veic_anoModelo` int(4) unsigned DEFAULT NULL,
  `veic_anoFabricacao` int(4) unsigned DEFAULT NULL,
  `veic_tpPintura` varchar(1) DEFAULT NULL,
  `veic_tpVeiculo` int(4) unsigned DEFAULT NULL,
  `veic_especieVeiculo` int(4) unsigned DEFAULT NULL,
  `veic_codMarcaModelo` int(10) unsigned DEFAULT NULL,
  `veic_corDENETRAN` int(4) unsigned DEFAULT NULL,
  `veic_lotacao` int(4) unsigned DEFAULT NULL,
  `med_nLote` varchar(20) DEFAULT NULL,
  `med_qLote` decimal(11,3) unsigned DEFAULT NULL,
  `med_dFab` date DEFAULT NULL,
  `med_dVal` date DEFAULT NULL,
  `med_vPMC` decimal(10,2) unsigned DEFAULT NULL,
  `idTanque` int(10) unsigned DEFAULT NULL COMMENT 'Registra em qual tanque o combustível foi descarregado',
  `comb_cProdANP` varchar(9) DEFAULT NULL,
  `comb_pGLP` decimal(7,4) unsigned DEFAULT NULL,
  `comb_pGNn` decimal(7,4) unsigned DEFAULT NULL,
  `comb_pGNi` decimal(7,4) unsigned DEFAULT NULL,
  `comb_CODIF` varchar(21) DEFAULT NULL,
  `comb_qTemp` decimal(9,3) DEFAULT NULL,
  `comb_qBCprod` decimal(9,3) DEFAULT NULL,
  `comb_vAliqProd` decimal(10,3) DEFAULT NULL,
  `comb_vCIDE` decimal(10,3) DEFAULT NULL,
  `infAdicionais` varchar(500) DEFAULT NULL,
  `cancelado` varchar(1) DEFAULT 'N' COMMENT 'N: Não, S: Sim',
  `qtdeDevolvida` decimal(9,3) unsigned DEFAULT 0.000 COMMENT 'Indica a qtde do item devolvida impedindo que devoluções distintas ultrapassem a qtde vendida',
  `codAliquota` varchar(5) DEFAULT NULL COMMENT 'código da aliquota para ECF',
  PRIMARY KEY (`idMovimentacaoItem`),
  KEY `FK_itens_movimentacao` (`idMovimentacao`),
  KEY `FK_itens_produtos` (`idProduto`),
  KEY `FK_itens_aliquotas` (`codAliquota`),
  KEY `IDX_Itens1` (`cancelado`,`idMovimentacao`),
  KEY `IDX_Itens2` (`cancelado`),
  KEY `IDX_ItensECF1` (`cancelado`,`codAliquota`),
  CONSTRAINT `FK_itens_aliquotas` FOREIGN KEY (`codAliquota`) REFERENCES `aliquotas` (`codAliquota`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_itens_movimentacao` FOREIGN KEY (`idMovimentacao`) REFERENCES `movimentacao` (`idMovimentacao`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_itens_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `itens_composicao` (
  `idItemComposicao` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idMovimentacao` bigint(20) unsigned NOT NULL,
  `idMovimentacaoItem` bigint(20) unsigned NOT NULL,
  `idEstoque` int(10) unsigned DEFAULT 0,
  `idProduto` bigint(20) unsigned NOT NULL,
  `qtde` decimal(9,3) unsigned DEFAULT 0.000,
  PRIMARY KEY (`idItemComposicao`),
  KEY `FK_itens_composicao_itens` (`idMovimentacaoItem`),
  CONSTRAINT `FK_itens_composicao_itens` FOREIGN KEY (`idMovimentacaoItem`) REFERENCES `itens` (`idMovimentacaoItem`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `itens_compras` (
  `idCompraItem` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idCompra` bigint(20) unsigned NOT NULL,
  `idItem` int(4) unsigned NOT NULL,
  `idProduto` bigint(20) unsigned NOT NULL,
  `qtde` decimal(9,3) unsigned DEFAULT 0.000,
  `valUn` decimal(9,3) unsigned DEFAULT 0.000,
  `valFrete` decimal(9,3) unsigned DEFAULT 0.000,
  `subTotal` decimal(10,3) unsigned DEFAULT 0.000,
  PRIMARY KEY (`idCompraItem`),
  KEY `FK_itensCompras_compras` (`idCompra`),
  KEY `FK_itensCompras_produtos` (`idProduto`),
  CONSTRAINT `FK_itensCompras_compras` FOREIGN KEY (`idCompra`) REFERENCES `compras` (`idCompra`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_itensCompras_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `itens_vendas` (
  `idVendaItem` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idVenda` bigint(20) unsigned NOT NULL,
  `idItem` int(4) unsigned NOT NULL,
  `idEstoque` int(10) unsigned DEFAULT NULL,
  `idTabelaPreco` int(10) unsigned DEFAULT NULL,
  `dtInclusao` date DEFAULT NULL,
  `idProduto` bigint(20) unsigned NOT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `un` varchar(3) DEFAULT 'UN',
  `tipo` varchar(1) DEFAULT NULL,
  `qtde` decimal(9,3) unsigned DEFAULT 0.000,
  `custoUn` decimal(9,3) unsigned DEFAULT 0.000,
  `valUn` decimal(9,3) unsigned DEFAULT 0.000,
  `pesoLiquido` decimal(9,4) DEFAULT NULL,
  `pesoBruto` decimal(9,4) DEFAULT NULL,
  `pAcrescimo` decimal(6,3) unsigned DEFAULT 0.000,
  `vAcrescimo` decimal(9,3) unsigned DEFAULT 0.000,
  `vAquisicao` decimal(9,3) unsigned DEFAULT 0.000,
  `pDesconto` decimal(5,3) unsigned DEFAULT 0.000,
  `vDesconto` decimal(9,3) unsigned DEFAULT 0.000,
  `vComissao3` decimal(9,3) unsigned DEFAULT 0.000 COMMENT 'Valor pago a outras pessoas por indicação',
  `vSubTotal` decimal(10,3) unsigned DEFAULT 0.000,
  `vTotal` decimal(10,3) unsigned DEFAULT 0.000,
  `cstICMS` varchar(3) DEFAULT NULL COMMENT 'CST ou CSOSN',
  `pICMS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS',
  `obs` text DEFAULT NULL,
  `pComissaoGrupoProdutos` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual do grupo de produtos',
  `pComissaoTabelaPreco` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual da tabela de preco',
  `idVendedor` int(10) unsigned DEFAULT NULL,
  `pComissaoVendedor` decimal(6,3) unsigned DEFAULT 0.000 COMMENT 'percentual pago ao garçom "10%"',
  `qtdeM2` decimal(9,3) unsigned DEFAULT 0.000 COMMENT 'Quantidade da Peça',
  `alturaM2` decimal(9,3) unsigned DEFAULT 0.000 COMMENT 'Altura da Peça',
  `larguraM2` decimal(9,3) unsigned DEFAULT 0.000 COMMENT 'Largura da Peça',
  `cancelado` varchar(1) DEFAULT 'N' COMMENT 'N: Nao; S: Sim',
  `idVendaOrigem` bigint(20) unsigned DEFAULT 0 COMMENT 'A venda de onde o item foi transferido (mesa ou conta do restaurante); 0: não transferido',
  `transferido` varchar(1) DEFAULT 'N' COMMENT 'S: transferido para outra venda; N: Nao',
  PRIMARY KEY (`idVendaItem`),
  KEY `FK_itensVendas_produtos` (`idProduto`),
  KEY `IDX_ItensVendas_Venda` (`idVenda`,`idItem`),
  CONSTRAINT `FK_itensVendas_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_itensVendas_vendas` FOREIGN KEY (`idVenda`) REFERENCES `vendas` (`idVenda`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `lacres` (
  `idLacre` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idManifesto` bigint(20) unsigned DEFAULT NULL,
  `idUnidTransp` int(10) unsigned DEFAULT NULL,
  `nLacre` varchar(60) NOT NULL,
  PRIMARY KEY (`idLacre`),
  KEY `FK_lacres_manifesto` (`idManifesto`),
  KEY `FK_lacres_unidades_transporte` (`idUnidTransp`),
  CONSTRAINT `FK_lacres_manifesto` FOREIGN KEY (`idManifesto`) REFERENCES `manifesto` (`idManifesto`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_lacres_unidades_transporte` FOREIGN KEY (`idUnidTransp`) REFERENCES `unidades_transporte` (`idUnidTransp`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `livro_caixa` (
  `idLivroCaixa` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `dtLancamento` datetime DEFAULT NULL COMMENT 'Data e hora em que o valor deve ser contabilizado',
  `dtCadastro` datetime DEFAULT NULL COMMENT 'Data de Lançamento do Registro',
  `tipo` varchar(1) DEFAULT NULL COMMENT 'C: credito; D: debito',
  `valor` decimal(8,2) unsigned DEFAULT 0.00,
  `historico` varchar(100) DEFAULT NULL,
  `codContasCaixa` varchar(12) DEFAULT NULL,
  `caixa` int(10) unsigned DEFAULT NULL COMMENT 'operador que gerou o lançamento',
  `idCaixa` int(10) unsigned NOT NULL COMMENT 'financeiro',
  `docGerador` varchar(20) DEFAULT NULL,
  `codTipoPg` varchar(2) DEFAULT NULL,
  `leitura` decimal(12,3) unsigned DEFAULT 0.000 COMMENT 'Leitura água/Energia/KM',
  PRIMARY KEY (`idLivroCaixa`),
  KEY `FK_livro_caixa_1` (`codContasCaixa`),
  KEY `FK_livro_caixa_4` (`codTipoPg`),
  KEY `IDX_LivroCaixa_Caixa` (`idCaixa`,`dtLancamento`),
  KEY `IDX_LivroCaixa_CaixaTipoPg` (`idCaixa`,`codTipoPg`,`dtLancamento`),
  CONSTRAINT `FK_livro_caixa_1` FOREIGN KEY (`codContasCaixa`) REFERENCES `contas_caixa` (`codContasCaixa`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_livro_caixa_4` FOREIGN KEY (`codTipoPg`) REFERENCES `tipo_pg` (`codTipoPg`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `logs` (
  `APPLICATIONID` varchar(250) NOT NULL,
  `IDUSER` int(10) unsigned NOT NULL,
  `MSG` varchar(250) DEFAULT NULL,
  `DATA` varchar(14) DEFAULT NULL,
  `NIVEL` int(11) DEFAULT NULL,
  PRIMARY KEY (`APPLICATIONID`,`IDUSER`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `mala_direta` (
  `idMalaDireta` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `tipo` int(10) unsigned DEFAULT 0 COMMENT '0: Mala direta; 1: Contrato',
  `descricao` varchar(50) DEFAULT NULL,
  `texto` text DEFAULT NULL,
  PRIMARY KEY (`idMalaDireta`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `manifesto` (
  `idManifesto` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `situacao` varchar(1) DEFAULT 'M' COMMENT 'M: Montando / A: Aprovada / P: Pronta / E: Emitida / C: Cancelada / R: Rasurada',
  `chaveMDFe` varchar(44) DEFAULT NULL,
  `dtEmissao` date NOT NULL,
  `hrEmissao` time NOT NULL,
  `dtIniViagem` date DEFAULT NULL,
  `hrIniViagem` time DEFAULT NULL,
  `numMDF` int(11) DEFAULT NULL COMMENT 'Numero da MDF',
  `tpEmit` int(11) NOT NULL COMMENT 'Tipo do Emitente: 1 - Prestador de serviço de transporte; 2 - Transportador de Carga Própria',
  `UFIni` varchar(2) DEFAULT NULL,
  `UFFim` varchar(2) DEFAULT NULL,
  `RNTRC` varchar(8) DEFAULT '00000000',
  `CIOT` varchar(12) DEFAULT '000000000000',
  `idAidf` int(10) unsigned NOT NULL,
  `aidf` varchar(10) DEFAULT NULL,
  `serie` varchar(5) DEFAULT NULL,
  `vCarga` decimal(10,2) DEFAULT 0.00,
  `cUnid` varchar(2) DEFAULT '01',
  `pesoCarga` decimal(9,3) DEFAULT 0.000,
  `codAgPorto` varchar(16) DEFAULT NULL,
  `motivoCancelamento` varchar(50) DEFAULT NULL,
  `infAdFisco` varchar(2000) DEFAULT NULL,
  `infCpl` varchar(5000) DEFAULT NULL,
  `idOperador` int(11) DEFAULT NULL,
  PRIMARY KEY (`idManifesto`),
  KEY `FK_manifesto_aidfs` (`idAidf`),
  CONSTRAINT `FK_manifesto_aidfs` FOREIGN KEY (`idAidf`) REFERENCES `aidfs` (`idAidf`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `maquineta_pos` (
  `idMaquinetaPOS` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `descricao` varchar(25) NOT NULL,
  `adquirente` varchar(50) NOT NULL,
  `serial` varchar(20) NOT NULL,
  `codigoEstabelecimento` varchar(20) NOT NULL,
  `ChaveRequisicao` varchar(50) NOT NULL,
  `tpMaquineta` int(10) unsigned NOT NULL DEFAULT 0 COMMENT '0: Manual; 1: Integrado',
  PRIMARY KEY (`idMaquinetaPOS`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `marcas` (
  `idMarca` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `descricao` varchar(50) NOT NULL,
  PRIMARY KEY (`idMarca`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `mensagens` (
  `IdMsg` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `UsrFrom` int(10) unsigned NOT NULL,
  `UsrTo` int(10) unsigned NOT NULL,
  `Subject` varchar(50) DEFAULT NULL,
  `Msg` varchar(255) DEFAULT NULL,
  `DtSend` varchar(12) DEFAULT NULL,
  `DtReceive` varchar(12) DEFAULT NULL,
  PRIMARY KEY (`IdMsg`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `motorista` (
  `idMotorista` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idManifesto` bigint(20) unsigned NOT NULL,
  `idPessoa` int(10) unsigned NOT NULL,
  PRIMARY KEY (`idMotorista`),
  KEY `FK_motorista_manifesto` (`idManifesto`),
  KEY `FK_motorista_pessoas` (`idPessoa`),
  CONSTRAINT `FK_motorista_manifesto` FOREIGN KEY (`idManifesto`) REFERENCES `manifesto` (`idManifesto`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_motorista_pessoas` FOREIGN KEY (`idPessoa`) REFERENCES `pessoas` (`idPessoa`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `movimentacao` (
  `idMovimentacao` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idVenda` bigint(20) DEFAULT NULL,
  `idSolicitacao` bigint(20) DEFAULT NULL,
  `uuId` varchar(36) DEFAULT NULL COMMENT 'Armazena a id unica da movimentacao fiscal. Usado para registrar os itens da composição (indice tecnico de produção)',
  `numFabricacao` varchar(20) DEFAULT NULL,
  `stMov` varchar(1) DEFAULT 'M' COMMENT 'M: Montando / A: Aprovada / P: Pronta / E: Emitida / C: Cancelada / R: Rasurada',
  `tpNota` varchar(4) DEFAULT NULL COMMENT 'NF1 / NFe / NVC / CF / CNF',
  `modoMov` varchar(1) DEFAULT '-' COMMENT 'E: Entrada / S: Saida / -: Sem movimentaçao',
  `englobamento` varchar(1) DEFAULT 'N' COMMENT 'S: Sim; N: Não',
  `dtMovimentacao` date NOT NULL,
  `hrMovimentacao` time DEFAULT NULL,
  `tpEmissao` varchar(1) DEFAULT '1' COMMENT 'Indica o tipo de emissao da movimentacao 1: Normal; 6: SVC-AN; 7: SVC-RS; 9: Off-line da NFC-e',
  `dtEmissao` date NOT NULL,
  `hrEmissao` time DEFAULT NULL,
  `numNF` int(11) DEFAULT NULL COMMENT 'Numero da NF',
  `iest` varchar(20) DEFAULT NULL COMMENT 'IE do Substituto Tributário',
  `idPessoa` int(11) DEFAULT NULL COMMENT 'Destinatario/Remetente',
  `cpfCnpj` varchar(18) DEFAULT NULL,
  `rgIe` varchar(20) DEFAULT NULL,
  `nomePessoa` varchar(50) DEFAULT NULL,
  `codcidade` varchar(7) DEFAULT NULL,
  `codPais` varchar(4) DEFAULT '1058',
  `uf` varchar(2) DEFAULT NULL,
  `cidade` varchar(30) DEFAULT NULL,
  `bairro` varchar(50) DEFAULT NULL,
  `logradouro` varchar(50) DEFAULT NULL,
  `numero` varchar(6) DEFAULT NULL,
  `complemento` varchar(100) DEFAULT NULL,
  `cep` varchar(10) DEFAULT NULL,
  `telefone` varchar(13) DEFAULT NULL,
  `emial` varchar(100) DEFAULT NULL,
  `totalBruto` decimal(10,2) DEFAULT 0.00 COMMENT 'somatório dos subTotais dos itens',
  `valAcrecimo` decimal(10,2) DEFAULT 0.00,
  `valDesconto` decimal(10,2) DEFAULT 0.00,
  `valOutrasDespesas` decimal(10,2) DEFAULT 0.00,
  `valFrete` decimal(10,2) DEFAULT 0.00,
  `valSeguro` decimal(10,2) DEFAULT 0.00,
  `bcICMS` decimal(10,2) DEFAULT 0.00,
  `valICMS` decimal(10,2) DEFAULT 0.00,
  `somaICMSST` varchar(1) DEFAULT 'S',
  `bcICMSST` decimal(10,2) DEFAULT 0.00,
  `valICMSST` decimal(10,2) DEFAULT 0.00,
  `valPIS` decimal(10,2) DEFAULT 0.00,
  `valCOFINS` decimal(10,2) DEFAULT 0.00,
  `valIPI` decimal(10,2) DEFAULT 0.00,
  `valII` decimal(10,2) DEFAULT 0.00,
  `valFCP` decimal(10,2) DEFAULT 0.00,
  `valFCPST` decimal(10,2) DEFAULT 0.00,
  `valFCPSTRet` decimal(10,2) DEFAULT 0.00,
  `totalLiquido` decimal(10,2) DEFAULT 0.00 COMMENT 'totalBruto + valAcrecimo - valDesconto',
  `troco` decimal(9,3) DEFAULT 0.000,
  `idNatOp` int(11) DEFAULT NULL,
  `idAidf` int(11) DEFAULT NULL,
  `especie` varchar(5) DEFAULT NULL,
  `serie` varchar(5) DEFAULT NULL,
  `aidf` varchar(25) DEFAULT NULL,
  `docProprio` varchar(1) DEFAULT 'S' COMMENT 'Documento proprio: S-Sim / N-Nao',
  `chaveNFe` varchar(44) DEFAULT NULL,
  `motivoCancelamento` varchar(50) DEFAULT NULL,
  `IdTransportador` int(11) DEFAULT NULL,
  `modFrete` int(4) DEFAULT 0 COMMENT 'Por conta do: 0-emitente; 1-destinatario',
  `qtdeVolumes` int(11) DEFAULT NULL,
  `especieVolumes` varchar(60) DEFAULT NULL,
  `marcaVolumes` varchar(60) DEFAULT NULL,
  `numeracaoVolumes` varchar(60) DEFAULT NULL,
  `pesoL` decimal(9,3) DEFAULT NULL,
  `pesoB` decimal(9,3) DEFAULT NULL,
  `infAdFisco` varchar(2000) DEFAULT NULL,
  `infCpl` varchar(5000) DEFAULT NULL,
  `enderecoTransp` varchar(60) DEFAULT NULL,
  `cidadeTransp` varchar(30) DEFAULT NULL,
  `UfTransp` varchar(5) DEFAULT NULL,
  `finNFe` int(4) DEFAULT 1 COMMENT '1: Normal 2: Complementar 3: Ajuste 4: Devolução',
  `placaVeicTransp` varchar(8) DEFAULT NULL,
  `ufVeicTrans` varchar(45) DEFAULT NULL,
  `RNTC` varchar(20) DEFAULT NULL,
  `idOperador` int(11) DEFAULT NULL,
  `numCCe` int(11) DEFAULT 0,
  `textoCCe` varchar(1000) DEFAULT NULL,
  `nDI` varchar(12) DEFAULT NULL,
  `dDI` date DEFAULT NULL,
  `xLocDesemb` varchar(60) DEFAULT NULL,
  `UFDesemb` varchar(2) DEFAULT NULL,
  `dDesemb` date DEFAULT NULL,
  `tpViaTransp` varchar(2) DEFAULT NULL,
  `vAFRMM` decimal(9,2) DEFAULT NULL,
  `tpIntermedio` varchar(1) DEFAULT NULL,
  `UFSaidaPais` varchar(2) DEFAULT NULL,
  `xLocExporta` varchar(60) DEFAULT NULL,
  `xLocDespacho` varchar(60) DEFAULT NULL,
  `idEcf` bigint(20) unsigned DEFAULT NULL,
  `CCF` int(11) DEFAULT NULL,
  PRIMARY KEY (`idMovimentacao`),
  KEY `IDX_Movimentacao1` (`dtMovimentacao`),
  KEY `IDX_Movimentacao2` (`numFabricacao`,`dtMovimentacao`),
  KEY `IDX_Movimentacao3` (`tpNota`,`stMov`,`numFabricacao`,`dtMovimentacao`),
  KEY `IDX_Movimentacao_Venda` (`idVenda`),
  KEY `IDX_Movimentacao_Emissao` (`dtEmissao`),
  KEY `IDX_Movimentacao_Chave` (`chaveNFe`),
  KEY `IDX_Movimentacao_Numero` (`numNF`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `nat_op` (
  `idNatOp` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `descricao` varchar(60) NOT NULL,
  `tipo` varchar(1) NOT NULL COMMENT 'E-Entrada; S-Saida',
  `obs` text DEFAULT NULL COMMENT 'Observação que será incluida na nota',
  `alteraProduto` varchar(1) NOT NULL DEFAULT 'S',
  `transferencia` varchar(1) NOT NULL DEFAULT 'N' COMMENT 'S: sim; N: não',
  PRIMARY KEY (`idNatOp`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `nat_receita` (
  `idNatReceita` int(10) unsigned NOT NULL,
  `cst` varchar(2) DEFAULT NULL,
  `natReceita` varchar(6) DEFAULT NULL COMMENT 'Natureza  da  Receita  do  PIS/COFINS  conforme  "Tabela  Auxiliar Natureza da Receita"',
  `descricao` varchar(300) DEFAULT NULL,
  PRIMARY KEY (`idNatReceita`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `ncm` (
  `codNcm` varchar(8) NOT NULL,
  `descricao` varchar(100) DEFAULT NULL,
  `pInternacional` decimal(5,2) unsigned DEFAULT 0.00,
  `pNacional` decimal(5,2) unsigned DEFAULT 0.00,
  `pEstadual` decimal(5,2) unsigned DEFAULT 0.00,
  `pMunicipal` decimal(5,2) unsigned DEFAULT 0.00,
  PRIMARY KEY (`codNcm`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `nfe_envios` (
  `chaveNFe` varchar(44) NOT NULL,
  `cnpj` varchar(14) NOT NULL,
  `modelo` int(4) unsigned NOT NULL,
  `serie` int(10) unsigned NOT NULL,
  `nNF` int(10) unsigned NOT NULL,
  `situacao` varchar(1) NOT NULL DEFAULT 'P' COMMENT 'P: enviada sem resposta; A: autorizada; R: respondida sem autorização',
  `dtEnvio` datetime DEFAULT NULL,
  `xml` mediumtext DEFAULT NULL,
  PRIMARY KEY (`chaveNFe`),
  KEY `IDX_NfeEnvios_Numero` (`cnpj`,`modelo`,`serie`,`nNF`),
  KEY `IDX_NfeEnvios_Pendentes` (`cnpj`,`situacao`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `nfe_envios_textos` (
  `chaveNFe` varchar(44) NOT NULL,
  `digest` varchar(88) NOT NULL,
  `dtEnvio` datetime DEFAULT NULL,
  `xml` mediumtext DEFAULT NULL,
  PRIMARY KEY (`chaveNFe`,`digest`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `nfe_manifesto` (
  `idNfeManifesto` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idCidadeManifesto` bigint(20) unsigned NOT NULL,
  `idMovimentacao` bigint(20) unsigned DEFAULT NULL,
  `chaveNFe` varchar(44) DEFAULT NULL,
  `totalNFe` decimal(10,2) DEFAULT 0.00,
  `pesoNFe` decimal(9,3) DEFAULT NULL,
  PRIMARY KEY (`idNfeManifesto`),
  KEY `FK_nfe_manifesto_cidade_manifesto` (`idCidadeManifesto`),
  KEY `FK_nfe_manifesto_movimentacao` (`idMovimentacao`),
  CONSTRAINT `FK_nfe_manifesto_cidade_manifesto` FOREIGN KEY (`idCidadeManifesto`) REFERENCES `cidade_manifesto` (`idCidadeManifesto`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_nfe_manifesto_movimentacao` FOREIGN KEY (`idMovimentacao`) REFERENCES `movimentacao` (`idMovimentacao`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `notas_referenciadas` (
  `idNotasReferenciadas` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idMovimentacao` bigint(20) unsigned NOT NULL,
  `tipo` int(10) unsigned NOT NULL COMMENT '1: NFe, 2: NF, 3: Cupom',
  `refNFe` varchar(44) DEFAULT NULL,
  `cUF` int(10) unsigned DEFAULT NULL,
  `dtEmissao` date DEFAULT NULL,
  `CNPJ` varchar(14) DEFAULT NULL,
  `modelo` int(11) DEFAULT NULL,
  `serie` int(11) DEFAULT NULL,
  `nNF` int(11) DEFAULT NULL,
  `nECF` int(11) DEFAULT NULL,
  `nCOO` int(11) DEFAULT NULL,
  PRIMARY KEY (`idNotasReferenciadas`),
  KEY `FK_NotasReferenciadas_movimentacao` (`idMovimentacao`),
  CONSTRAINT `FK_NotasReferenciadas_movimentacao` FOREIGN KEY (`idMovimentacao`) REFERENCES `movimentacao` (`idMovimentacao`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `num_series` (
  `idProduto` bigint(20) unsigned NOT NULL,
  `numSerie` varchar(50) NOT NULL,
  `idMovimentacaoEntrada` bigint(20) DEFAULT NULL,
  `idMovimentacaoSaida` bigint(20) DEFAULT NULL,
  PRIMARY KEY (`idProduto`,`numSerie`),
  CONSTRAINT `FK1_numSeries_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `operador_caixa` (
  `idOperador` int(10) unsigned NOT NULL,
  `idCaixa` int(10) unsigned NOT NULL,
  PRIMARY KEY (`idOperador`,`idCaixa`),
  KEY `FK_operadorCaixa_caixa` (`idCaixa`),
  CONSTRAINT `FK_operadorCaixa_caixa` FOREIGN KEY (`idCaixa`) REFERENCES `caixas` (`idCaixa`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_operadorCaixa_operadores` FOREIGN KEY (`idOperador`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `paises` (
  `codPais` varchar(4) NOT NULL,
  `pais` varchar(60) DEFAULT NULL,
  PRIMARY KEY (`codPais`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `percuso` (
  `idPercuso` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idManifesto` bigint(20) unsigned NOT NULL,
  `idItem` int(4) unsigned NOT NULL,
  `UFPer` varchar(2) NOT NULL,
  PRIMARY KEY (`idPercuso`),
  KEY `FK_percuso_manifesto` (`idManifesto`),
  CONSTRAINT `FK_percuso_manifesto` FOREIGN KEY (`idManifesto`) REFERENCES `manifesto` (`idManifesto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `pessoas` (
  `idPessoa` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `tpCliente` varchar(1) DEFAULT 'N',
  `tpFornecedor` varchar(1) DEFAULT 'N',
  `tpTransportador` varchar(1) DEFAULT 'N',
  `tpFuncionario` varchar(1) DEFAULT 'N',
  `tpCredenciada` varchar(1) DEFAULT 'N',
  `tpBeneficiario` varchar(1) DEFAULT 'N',
  `tpFinanceira` varchar(1) DEFAULT 'N',
  `tpRevendedor` varchar(1) DEFAULT 'N',
  `tpVendedor` varchar(1) DEFAULT 'N',
  `codCidade` varchar(7) DEFAULT NULL,
  `status` varchar(1) DEFAULT 'A' COMMENT 'A: Ativo; I: Inativo; B: Baixada; D: Desvinculada',
  `codPais` varchar(4) DEFAULT '1058',
  `tipo` varchar(1) DEFAULT NULL COMMENT 'F: Fisica; J: Juridica',
  `idClassificacao` int(10) unsigned DEFAULT 0,
  `idContador` int(10) unsigned DEFAULT NULL,
  `idRevendedor` int(10) unsigned DEFAULT NULL,
  `mensalista` varchar(1) DEFAULT 'N',
  `tipoMensalidade` varchar(1) DEFAULT 'M' COMMENT 'M: Mensal; A: Anual',
  `razaoSocial` varchar(45) NOT NULL,
  `nomeFantasia` varchar(45) DEFAULT NULL,
  `cpfCnpj` varchar(18) DEFAULT NULL,
  `rgIe` varchar(20) DEFAULT NULL,
  `im` varchar(15) DEFAULT NULL,
  `suframa` varchar(9) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `logradouro` varchar(40) DEFAULT NULL,
  `numero` varchar(5) DEFAULT NULL,
  `complemento` varchar(100) DEFAULT NULL,
  `cep` varchar(10) DEFAULT NULL,
  `tel` varchar(13) DEFAULT NULL,
  `cel` varchar(13) DEFAULT NULL,
  `email` varchar(100) DEFAULT NULL,
  `idGerente` int(10) unsigned DEFAULT NULL COMMENT 'Indica quem é o gerente de vendas responsável pelo vendedor',
  `tpGerente` varchar(1) DEFAULT 'N' COMMENT 'Indica que a pessoa é um gerente de vendas',
  `comissaoGerente` decimal(5,2) unsigned DEFAULT 0.00,
  `salarioFixo` decimal(8,2) unsigned DEFAULT 0.00,
  `comissaoVenda` decimal(5,2) unsigned DEFAULT 0.00,
  `comissaoServico` decimal(5,2) unsigned DEFAULT 0.00,
  `limiteCredito` decimal(8,2) unsigned DEFAULT 0.00,
  `obs` text DEFAULT NULL,
  `placaVeiculo` varchar(9) DEFAULT NULL,
  `ufVeiculo` varchar(2) DEFAULT NULL,
  `rntc` varchar(20) DEFAULT NULL COMMENT 'ANTT',
  `diaVencimento` int(11) DEFAULT 0,
  `idPlanoVenda` int(11) DEFAULT NULL COMMENT 'Id do plano de vendas preferencial do cliente',
  `idTabelaPreco` int(11) DEFAULT NULL COMMENT 'Id da tabela de preço do cliente',
  `PontosPorValorPago` int(11) DEFAULT 0,
  `dtNascimento` date DEFAULT NULL,
  `profissao` varchar(45) DEFAULT NULL,
  `nomeMae` varchar(45) DEFAULT NULL,
  `estadoCivil` varchar(2) DEFAULT 'So' COMMENT 'So: Solteiro; C: Casado; Se: Separado; D: Divorciado; V: Viuvo',
  `adicional` varchar(1) DEFAULT 'S',
  `contratoNumero` varchar(15) DEFAULT NULL,
  `contratoData` date DEFAULT NULL,
  `contratoValor` decimal(8,2) DEFAULT NULL,
  `idFaixaPreco` int(10) unsigned DEFAULT NULL COMMENT 'Código da Faixa de Preço para Ajuste Automático',
  `dtAdmissao` date DEFAULT NULL,
  `dtSaida` date DEFAULT NULL,
  `idRota` int(10) unsigned DEFAULT NULL,
  `ordem` int(10) unsigned DEFAULT NULL,
  `pRT` decimal(5,2) unsigned DEFAULT NULL,
  `coordenadas` varchar(40) DEFAULT NULL,
  `usuarioRevendedor` varchar(20) DEFAULT NULL,
  `senhaRevendedor` varchar(15) DEFAULT NULL,
  PRIMARY KEY (`idPessoa`),
  KEY `fk_Clientes_Cidades1` (`codCidade`),
  CONSTRAINT `fk_Clientes_Cidades1` FOREIGN KEY (`codCidade`) REFERENCES `cidades` (`codCidade`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `plano_vendas` (
  `idPlanoVenda` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `nome` varchar(50) NOT NULL,
  `ativo` varchar(1) DEFAULT 'N',
  `entradaMin` decimal(5,2) unsigned DEFAULT 0.00,
  `descontoMax` decimal(5,2) unsigned DEFAULT 0.00,
  `acrescimoMax` decimal(5,2) unsigned DEFAULT 0.00,
  `juros` decimal(5,2) unsigned DEFAULT 0.00,
  `comissao` decimal(5,2) unsigned DEFAULT 0.00,
  `intervalo` varchar(100) DEFAULT NULL,
  `codTipoPgEnt` varchar(2) NOT NULL,
  `codTipoPgPar` varchar(2) NOT NULL,
  `baixarEntrada` varchar(1) DEFAULT 'N' COMMENT 'N: Nao; S: Sim',
  PRIMARY KEY (`idPlanoVenda`),
  KEY `FK_PlanoVendas_tipoPg_1` (`codTipoPgEnt`),
  KEY `FK_PlanoVendas_tipoPg_2` (`codTipoPgPar`),
  CONSTRAINT `FK_PlanoVendas_tipoPg_1` FOREIGN KEY (`codTipoPgEnt`) REFERENCES `tipo_pg` (`codTipoPg`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_PlanoVendas_tipoPg_2` FOREIGN KEY (`codTipoPgPar`) REFERENCES `tipo_pg` (`codTipoPg`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `pontuacao_fidelidade` (
  `idPontuacao` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idCliente` int(10) unsigned NOT NULL,
  `dtLancamento` date DEFAULT NULL,
  `tipo` int(10) unsigned NOT NULL,
  `pontos` int(10) unsigned NOT NULL DEFAULT 1,
  `idVenda` bigint(20) unsigned DEFAULT NULL,
  `idMovimentacao` bigint(20) unsigned DEFAULT NULL,
  PRIMARY KEY (`idPontuacao`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `precos` (
  `idPreco` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idTabelaPreco` int(10) unsigned NOT NULL,
  `idProduto` bigint(20) unsigned NOT NULL,
  `valVenda` decimal(9,3) unsigned DEFAULT 0.000,
  `qtde` int(10) unsigned DEFAULT 0 COMMENT 'indica a quantidade minima vendida de um produto para entar nesta tabela de preço',
  PRIMARY KEY (`idPreco`),
  KEY `FK_precos_produtos` (`idProduto`),
  KEY `FK_precos_tabelaPrecos` (`idTabelaPreco`),
  CONSTRAINT `FK_precos_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_precos_tabelaPrecos` FOREIGN KEY (`idTabelaPreco`) REFERENCES `tabela_precos` (`idTabelaPreco`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `processos` (
  `idProcesso` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idCriador` int(10) unsigned DEFAULT NULL,
  `idCliente` int(10) unsigned DEFAULT NULL,
  `idProprietario` int(10) unsigned DEFAULT NULL,
  `descricao` varchar(100) DEFAULT NULL,
  PRIMARY KEY (`idProcesso`),
  KEY `fk1_processos_operadores` (`idCriador`),
  KEY `fk2_processos_operadores` (`idProprietario`),
  CONSTRAINT `fk1_processos_operadores` FOREIGN KEY (`idCriador`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `fk2_processos_operadores` FOREIGN KEY (`idProprietario`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `processos_base` (
  `idProcessoBase` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `descricao` text NOT NULL,
  `praso` int(11) NOT NULL DEFAULT 1,
  PRIMARY KEY (`idProcessoBase`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `processos_historico` (
  `idProcessoHistorico` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idProcesso` bigint(20) unsigned NOT NULL,
  `idOperador` int(10) unsigned NOT NULL,
  `dtHrRegistro` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  `status` int(11) DEFAULT NULL COMMENT '1: Criacao; 2: Conferencia1; 3: Conferencia2; 4: NaCentral; 5: SaiuParaEntrega; 6: Entregue; 7: Recusado; 8: Fechado; 9: NaoEncontrado;',
  `descricao` text DEFAULT NULL,
  PRIMARY KEY (`idProcessoHistorico`),
  KEY `fk_processosHistorico_processos` (`idProcesso`),
  KEY `fk_processosHistorico_operadores` (`idOperador`),
  CONSTRAINT `fk_processosHistorico_operadores` FOREIGN KEY (`idOperador`) REFERENCES `acesso_operadores` (`idOperador`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `fk_processosHistorico_processos` FOREIGN KEY (`idProcesso`) REFERENCES `processos` (`idProcesso`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `processos_itens` (
  `idProcessoItem` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idProcesso` bigint(20) unsigned NOT NULL,
  `idItem` int(10) unsigned NOT NULL,
  `idProcessoBase` int(10) unsigned DEFAULT NULL,
  `descricao` text DEFAULT NULL,
  `praso` int(11) NOT NULL DEFAULT 1,
  `conclusao` datetime DEFAULT NULL,
  PRIMARY KEY (`idProcessoItem`),
  KEY `fk1_processosItens_processos` (`idProcesso`),
  CONSTRAINT `fk1_processosItens_processos` FOREIGN KEY (`idProcesso`) REFERENCES `processos` (`idProcesso`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `produtos` (
  `idProduto` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idgrupoProduto` int(10) unsigned DEFAULT NULL,
  `idMarca` int(10) unsigned DEFAULT NULL,
  `idCnae` int(10) unsigned DEFAULT NULL,
  `codServico` varchar(4) DEFAULT NULL,
  `codFortes` int(10) unsigned DEFAULT NULL COMMENT 'código usado para a exportação para o fortes',
  `status` varchar(1) DEFAULT 'A' COMMENT 'A: ativo; I: inativo',
  `ncm` varchar(8) DEFAULT NULL COMMENT 'Nomenclatura comum do mercosul',
  `cest` varchar(7) DEFAULT NULL COMMENT 'Código Especificador da Substituição Tributária',
  `dtCadastro` date DEFAULT NULL,
  `dtAtualizacao` date DEFAULT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `descricao` text DEFAULT NULL,
  `referencia` varchar(200) DEFAULT NULL,
  `un` varchar(3) DEFAULT 'UN',
  `codBarras` varchar(20) DEFAULT NULL,
  `localizacao` varchar(50) DEFAULT NULL COMMENT 'Local onde o produto esta localizado, partilheira',
  `EstoqueMin` decimal(9,4) unsigned DEFAULT 0.0000,
  `idOperador` int(10) unsigned DEFAULT NULL,
  `tpManufatura` varchar(1) DEFAULT 'T' COMMENT 'P: propria; T: terceiros',
  `IAT` varchar(1) DEFAULT 'A' COMMENT 'Indicador de Arredondamento ou Truncamento',
  `pesoLiquido` decimal(9,4) DEFAULT NULL,
  `pesoBruto` decimal(9,4) DEFAULT NULL,
  `controleNumSerie` varchar(1) DEFAULT 'N' COMMENT 'S:sim, N:nao',
  `cstICMSEnt` varchar(3) DEFAULT NULL COMMENT 'CST ou CSOSN',
  `pRedICMSEnt` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de reduçao da base de calculo do ICMS',
  `pICMSEnt` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS',
  `pAgrICMSSTEnt` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de adiçao da base de calculo do ICMS ST',
  `pRedICMSSTEnt` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de reduçao da base de calculo do ICMS ST',
  `pICMSSTEnt` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS ST',
  `cstPISEnt` varchar(2) DEFAULT NULL,
  `pPISEnt` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do PIS',
  `cstCOFINSEnt` varchar(2) DEFAULT NULL,
  `pCOFINSEnt` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do COFINS',
  `cstIPIEnt` varchar(2) DEFAULT NULL,
  `pIPIEnt` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do IPI',
  `codCfop` varchar(4) DEFAULT NULL,
  `pSN` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual do Simples Nacional',
  `cstICMS` varchar(3) DEFAULT NULL COMMENT 'CST ou CSOSN',
  `pRedICMS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de reduçao da base de calculo do ICMS',
  `pICMS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS',
  `pAgrICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de adiçao da base de calculo do ICMS ST',
  `pRedICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'percentual de reduçao da base de calculo do ICMS ST',
  `pICMSST` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do ICMS ST',
  `cstIPI` varchar(2) DEFAULT NULL,
  `pIPI` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do IPI',
  `exIPI` varchar(2) DEFAULT '0' COMMENT 'Código EX, conforme a tabela do IPI',
  `cstPIS` varchar(2) DEFAULT NULL,
  `pPIS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do PIS',
  `idNatReceitaPIS` int(10) unsigned DEFAULT NULL,
  `natReceitaPIS` varchar(6) DEFAULT NULL COMMENT 'Natureza da Receita do PIS conforme "Tabela Auxiliar Natureza da Receita"',
  `natComtribuicaoEstPIS` varchar(2) DEFAULT NULL COMMENT 'Natureza da Contribuição do Estorno PIS. conforme tabela 4.3.5 do SPED',
  `natCreditoEstPIS` varchar(3) DEFAULT NULL COMMENT 'Natureza do Crédito do Estorno PIS. conforme tabela 4.3.6 do SPED',
  `cstCOFINS` varchar(2) DEFAULT NULL,
  `pCOFINS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do COFINS',
  `idNatReceitaCOFINS` int(10) unsigned DEFAULT NULL,
  `natReceitaCOFINS` varchar(6) DEFAULT NULL COMMENT 'Natureza da Receita do COFINS conforme "Tabela Auxiliar Natureza da Receita"',
  `natComtribuicaoEstCOFINS` varchar(2) DEFAULT NULL COMMENT 'Natureza da Contribuição do Estorno COFINS. conforme tabela 4.3.5 do SPED',
  `natCreditoEstCOFINS` varchar(3) DEFAULT NULL COMMENT 'Natureza do Crédito do Estorno COFINS. conforme tabela 4.3.6 do SPED',
  `qtdeDiasVenc` int(10) unsigned DEFAULT 1,
  `cargaBalanca` varchar(1) DEFAULT 'N' COMMENT 'Indica se o produto ira para carga da balança.',
  `valCompra` decimal(9,3) unsigned DEFAULT 0.000,
  `pDescontoComp` decimal(5,2) unsigned DEFAULT 0.00,
  `pFrete` decimal(5,2) unsigned DEFAULT 0.00,
  `pSeguro` decimal(5,2) unsigned DEFAULT 0.00,
  `pOutrDesp` decimal(5,2) unsigned DEFAULT 0.00,
  `pAgregacao` decimal(5,2) unsigned DEFAULT 0.00,
  `pImpCompra` decimal(5,2) unsigned DEFAULT 0.00,
  `valAquisicao` decimal(9,3) unsigned DEFAULT 0.000,
  `pCusto` decimal(5,2) unsigned DEFAULT 0.00,
  `pLucro` decimal(9,3) unsigned DEFAULT 0.000,
  `pComissao` decimal(5,2) unsigned DEFAULT 0.00,
  `pImpVenda` decimal(5,2) unsigned DEFAULT 0.00,
  `valVenda` decimal(9,3) unsigned DEFAULT 0.000,
  `custo` decimal(9,3) unsigned DEFAULT 0.000,
  `comb_cProdANP` varchar(9) DEFAULT NULL,
  `comb_CODIF` varchar(21) DEFAULT NULL,
  `automatico` varchar(1) DEFAULT 'N' COMMENT 'S:sim, N: não. Indica se um produto foi criado pelo sistema e não pode ser alterado diretamente pelo operador',
  `codAliquota` varchar(5) DEFAULT NULL,
  PRIMARY KEY (`idProduto`),
  KEY `FK1_produtos_grupoProdutos` (`idgrupoProduto`),
  KEY `FK1_produtos_marcas` (`idMarca`),
  KEY `fk_Produtos_Aliquotas1` (`codAliquota`),
  KEY `IDX_Produtos_CodBarras` (`codBarras`),
  CONSTRAINT `FK1_produtos_grupoProdutos` FOREIGN KEY (`idgrupoProduto`) REFERENCES `grupo_produtos` (`idgrupoProduto`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK1_produtos_marcas` FOREIGN KEY (`idMarca`) REFERENCES `marcas` (`idMarca`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `fk_Produtos_Aliquotas1` FOREIGN KEY (`codAliquota`) REFERENCES `aliquotas` (`codAliquota`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `produtos_barras` (
  `idProdutoBarra` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idProduto` bigint(20) unsigned NOT NULL,
  `codBarras` varchar(20) NOT NULL,
  PRIMARY KEY (`idProdutoBarra`),
  KEY `FK1_produtos_barras_produtos` (`idProduto`),
  KEY `IDX_ProdutosBarras_CodBarras` (`codBarras`),
  CONSTRAINT `FK1_produtos_barras_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `produtos_estoque` (
  `idProduto` bigint(20) unsigned NOT NULL,
  `estoque` decimal(10,3) DEFAULT 0.000,
  `alterado` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  PRIMARY KEY (`idProduto`),
  CONSTRAINT `fk_produtos_estoque_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `produtos_estoque_local` (
  `idProduto` bigint(20) unsigned NOT NULL,
  `idEstoque` int(10) unsigned NOT NULL,
  `movimentos` decimal(15,3) NOT NULL DEFAULT 0.000 COMMENT 'Entradas menos saídas dos itens emitidos que movimentam estoque',
  `composicao` decimal(15,3) NOT NULL DEFAULT 0.000 COMMENT 'Consumo dos itens da composição',
  PRIMARY KEY (`idProduto`,`idEstoque`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `produtos_imagem` (
  `idImagem` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idProduto` bigint(20) unsigned DEFAULT NULL,
  `nome` varchar(50) DEFAULT NULL,
  `base64` mediumtext DEFAULT NULL,
  PRIMARY KEY (`idImagem`),
  KEY `FK_imagem_produtos` (`idProduto`),
  CONSTRAINT `FK_imagem_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `produtos_opcionais` (
  `idProduto` bigint(20) unsigned NOT NULL COMMENT 'O produto que oferece o opcional',
  `idOpcional` bigint(20) unsigned NOT NULL COMMENT 'O produto oferecido como opcional',
  PRIMARY KEY (`idProduto`,`idOpcional`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `produtos_tamanho` (
  `idProduto` bigint(20) unsigned NOT NULL,
  `idTamanho` int(10) unsigned NOT NULL,
  `valor` decimal(9,3) unsigned DEFAULT NULL COMMENT 'Preço do produto neste tamanho',
  PRIMARY KEY (`idProduto`,`idTamanho`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `prospeccao` (
  `idProspeccao` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idVendedor` int(10) unsigned DEFAULT NULL,
  `idVenda` bigint(20) unsigned DEFAULT NULL,
  `status` varchar(1) DEFAULT 'A' COMMENT 'A: Aguardando, N: Negociando, C: Cancelada, F: Finalizada',
  `reacao` int(10) unsigned DEFAULT NULL COMMENT '0: Indiferente; 1: Receptivo; 2: Demonstrou Interesse; 3: Outros',
  `solicitouOrcamento` varchar(1) DEFAULT 'N',
  `dtProspeccao` date DEFAULT NULL,
  `hrProspeccao` time DEFAULT NULL,
  `nome` varchar(45) NOT NULL,
  `responsavel` varchar(45) DEFAULT NULL,
  `tel` varchar(13) DEFAULT NULL,
  `cel` varchar(13) DEFAULT NULL,
  `obs` text DEFAULT NULL,
  `coordenadas` varchar(40) DEFAULT NULL,
  PRIMARY KEY (`idProspeccao`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `qmc` (
  `idQmc` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `codMesaConta` varchar(10) DEFAULT NULL,
  `tipo` int(10) unsigned DEFAULT NULL COMMENT '0 Mesa; 1 Conta; 2 Quarto; 3 Delivery',
  `anexadaA` int(10) unsigned DEFAULT NULL COMMENT 'A mesa ou conta à qual esta está anexada',
  PRIMARY KEY (`idQmc`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `reducoes` (
  `idReducao` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idEcf` bigint(20) unsigned NOT NULL,
  `numFabricacao` varchar(20) NOT NULL,
  `dtMovimento` date NOT NULL,
  `dtEmissao` date DEFAULT NULL,
  `hrEmissao` time DEFAULT NULL,
  `numOrdUsu` int(4) DEFAULT NULL,
  `CRO` int(4) DEFAULT NULL,
  `CRZ` int(4) DEFAULT NULL,
  `COO` int(4) DEFAULT NULL,
  `ISSQN` varchar(1) DEFAULT NULL,
  `GT` decimal(18,2) unsigned DEFAULT NULL,
  `GTInicial` decimal(18,2) unsigned DEFAULT NULL,
  PRIMARY KEY (`idReducao`),
  KEY `FK_reducoes_ecf` (`idEcf`),
  CONSTRAINT `FK_reducoes_ecf` FOREIGN KEY (`idEcf`) REFERENCES `ecf` (`idEcf`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `rotas` (
  `idRota` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `nome` varchar(50) DEFAULT NULL,
  `idVendedor` int(10) unsigned DEFAULT NULL,
  `taxaEntrega` decimal(5,2) unsigned DEFAULT 0.00,
  PRIMARY KEY (`idRota`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `rps` (
  `numero` int(10) unsigned NOT NULL,
  `codVer` varchar(8) NOT NULL,
  `disponivel` varchar(1) DEFAULT 'S' COMMENT 'Indica se o PRS já foi utilizado',
  PRIMARY KEY (`numero`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `servicos` (
  `idServico` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idVenda` bigint(20) DEFAULT NULL,
  `idPessoa` int(11) DEFAULT NULL,
  `bairro` varchar(30) DEFAULT NULL,
  `logradouro` varchar(40) DEFAULT NULL,
  `numero` varchar(5) DEFAULT NULL,
  `codcidade` varchar(7) DEFAULT NULL,
  `modoServ` varchar(1) DEFAULT 'S' COMMENT 'E: Entrada / S: Saida',
  `dtEmissao` date DEFAULT NULL,
  `dtPrestacao` date DEFAULT NULL,
  `especie` varchar(2) DEFAULT NULL,
  `serie` varchar(6) DEFAULT NULL,
  `chaveNFe` varchar(44) DEFAULT NULL,
  `fContinuo` varchar(1) DEFAULT 'N',
  `statusRps` varchar(1) DEFAULT 'A' COMMENT 'A: Aguardando; E: Enviado; R: Recebido',
  `cancelado` varchar(1) DEFAULT 'N',
  `motivoCancelamento` varchar(50) DEFAULT NULL,
  `vTotal` decimal(10,2) unsigned DEFAULT 0.00,
  `codServio` varchar(2) DEFAULT NULL COMMENT 'Utilizado para estabelecimentos do município de Maceió estado de Alagoas',
  `vRecTribCofins` decimal(10,2) unsigned DEFAULT 0.00,
  `vRecTribPis` decimal(10,2) unsigned DEFAULT 0.00,
  `vRecTribCsl` decimal(10,2) unsigned DEFAULT 0.00,
  `vRecTribIrpj` decimal(10,2) unsigned DEFAULT 0.00,
  `vCofinsRetFonte` decimal(10,2) unsigned DEFAULT 0.00,
  `vPisRetFonte` decimal(10,2) unsigned DEFAULT 0.00,
  `vCslRetFonte` decimal(10,2) unsigned DEFAULT 0.00,
  `vIrpjRetFonte` decimal(10,2) unsigned DEFAULT 0.00,
  `vInssRetFonte` decimal(10,2) unsigned DEFAULT 0.00,
  `vIrrfRetFonte` decimal(10,2) unsigned DEFAULT 0.00,
  `AMIDF` varchar(10) DEFAULT NULL,
  `obs` text DEFAULT NULL,
  `vSus` decimal(10,2) unsigned DEFAULT 0.00,
  `issRetido` varchar(9) DEFAULT 'N',
  PRIMARY KEY (`idServico`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `servicos_itens` (
  `idServicoItem` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idServico` int(10) unsigned NOT NULL,
  `idItem` int(10) unsigned NOT NULL,
  `cancelado` varchar(1) DEFAULT 'N',
  `motivoCancelamento` varchar(50) DEFAULT NULL,
  `idProduto` bigint(20) unsigned NOT NULL,
  `valUn` decimal(9,3) unsigned DEFAULT 0.000,
  `qtde` decimal(10,3) unsigned DEFAULT 0.000,
  `vSubTotal` decimal(9,2) unsigned DEFAULT 0.00,
  `codigoISS` varchar(6) DEFAULT NULL,
  `atividade` varchar(9) DEFAULT NULL,
  `bcISS` decimal(9,2) unsigned DEFAULT 0.00,
  `aliquotaISS` decimal(5,2) unsigned DEFAULT 0.00,
  `vISS` decimal(9,2) unsigned DEFAULT 0.00,
  `cstPIS` varchar(2) DEFAULT NULL,
  `bcPIS` decimal(9,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do PIS',
  `pPIS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do PIS',
  `vPIS` decimal(9,2) unsigned DEFAULT 0.00,
  `cstCOFINS` varchar(2) DEFAULT NULL,
  `bcCOFINS` decimal(9,2) unsigned DEFAULT 0.00 COMMENT 'base de calculo do COFINS',
  `pCOFINS` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'Aliquota do COFINS',
  `vCOFINS` decimal(9,2) unsigned DEFAULT 0.00,
  `obs` text DEFAULT NULL,
  `vIRRF` decimal(9,2) unsigned DEFAULT 0.00,
  `vINSS` decimal(9,2) unsigned DEFAULT 0.00,
  `vCSLL` decimal(9,2) unsigned DEFAULT 0.00,
  `numRps` int(10) unsigned DEFAULT NULL,
  `codVerRps` varchar(8) DEFAULT NULL,
  `numNfse` int(10) unsigned DEFAULT NULL,
  `codVerNfse` varchar(8) DEFAULT NULL,
  `deducoes` decimal(9,2) unsigned DEFAULT 0.00,
  `descCondicional` decimal(9,2) unsigned DEFAULT 0.00,
  `descIncondicional` decimal(9,2) unsigned DEFAULT 0.00,
  `retencoesFederais` decimal(9,2) unsigned DEFAULT 0.00,
  `outrasRetencoes` decimal(9,2) unsigned DEFAULT 0.00,
  `vTotal` decimal(9,2) unsigned DEFAULT 0.00,
  PRIMARY KEY (`idServicoItem`),
  KEY `FK_servicosItens_servicos` (`idServico`),
  KEY `FK_servicosItens_produtos` (`idProduto`),
  CONSTRAINT `FK_servicosItens_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_servicosItens_servicos` FOREIGN KEY (`idServico`) REFERENCES `servicos` (`idServico`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `setores` (
  `idSetor` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `nome` varchar(25) NOT NULL,
  PRIMARY KEY (`idSetor`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `setores_por_operador` (
  `idOperador` int(10) unsigned NOT NULL,
  `idSetor` int(10) unsigned NOT NULL,
  `idPessoa` int(10) unsigned DEFAULT NULL,
  `senhaMobile` varchar(20) DEFAULT NULL,
  `processos` int(10) unsigned DEFAULT 0,
  `liberaDesconto` int(10) unsigned DEFAULT 0,
  `liberaCliente` int(10) unsigned DEFAULT 0,
  PRIMARY KEY (`idOperador`,`idSetor`),
  KEY `fk_operadores_setores1` (`idSetor`),
  CONSTRAINT `fk_operadores_setores1` FOREIGN KEY (`idSetor`) REFERENCES `setores` (`idSetor`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `simp` (
  `comb_cProdANP` varchar(9) NOT NULL,
  `produto` varchar(95) DEFAULT NULL,
  PRIMARY KEY (`comb_cProdANP`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `solicitacao` (
  `idSolicitacao` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `status` varchar(1) DEFAULT '0' COMMENT '0: Montando / 1: Aguardando / 2: Negada / 3: Autorizada / 4: Cancelada',
  `dtEmissao` date DEFAULT NULL,
  `hrEmissao` time DEFAULT NULL,
  `dtResposta` date DEFAULT NULL,
  `hrResposta` time DEFAULT NULL,
  `idSolicitante` int(11) DEFAULT NULL COMMENT 'Destinatario/Remetente',
  `nomeSolicitante` varchar(50) DEFAULT NULL,
  `motivoSolicitacao` varchar(50) DEFAULT NULL,
  `motivoCancelamento` varchar(50) DEFAULT NULL,
  `obs` text DEFAULT NULL,
  `idOperador` int(11) DEFAULT NULL,
  PRIMARY KEY (`idSolicitacao`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `solicitacao_itens` (
  `idSolicitacaoItem` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idSolicitacao` bigint(20) unsigned NOT NULL,
  `idItem` int(4) unsigned NOT NULL,
  `tipo` varchar(1) DEFAULT NULL,
  `idProduto` bigint(20) unsigned NOT NULL,
  `qtde` decimal(9,3) unsigned DEFAULT 0.000,
  `cancelado` varchar(1) DEFAULT 'N' COMMENT 'N: Não, S: Sim',
  PRIMARY KEY (`idSolicitacaoItem`),
  KEY `FK_itensSolicitacao_solicitacao` (`idSolicitacao`),
  KEY `FK_itensSolicitacao_produtos` (`idProduto`),
  CONSTRAINT `FK_itensSolicitacao_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_itensSolicitacao_solicitacao` FOREIGN KEY (`idSolicitacao`) REFERENCES `solicitacao` (`idSolicitacao`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `sql_sync` (
  `idSqlSync` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `ordem` int(10) unsigned NOT NULL,
  `alterado` timestamp NULL DEFAULT current_timestamp() ON UPDATE current_timestamp(),
  `tabela` varchar(100) NOT NULL,
  `transacao` int(10) unsigned NOT NULL,
  `versao` int(10) unsigned NOT NULL,
  `sql` longtext NOT NULL,
  PRIMARY KEY (`idSqlSync`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `tabela_precos` (
  `idTabelaPreco` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `status` varchar(1) DEFAULT 'A',
  `nome` varchar(30) NOT NULL,
  `descricao` varchar(100) DEFAULT NULL,
  `comissaoVenda` decimal(5,2) DEFAULT 0.00,
  PRIMARY KEY (`idTabelaPreco`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `tanques` (
  `idTanque` int(10) unsigned NOT NULL COMMENT 'Número do tanque no posto',
  `idProduto` bigint(20) unsigned NOT NULL COMMENT 'O combustível que o tanque guarda',
  PRIMARY KEY (`idTanque`),
  KEY `FK_tanques_produtos` (`idProduto`),
  CONSTRAINT `FK_tanques_produtos` FOREIGN KEY (`idProduto`) REFERENCES `produtos` (`idProduto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `tanque_leitura` (
  `idTanque` int(10) unsigned NOT NULL,
  `dtLeitura` date NOT NULL,
  `inicioDia` decimal(12,3) NOT NULL DEFAULT 0.000 COMMENT 'Volume do tanque na abertura do dia',
  `fimDia` decimal(12,3) NOT NULL DEFAULT 0.000 COMMENT 'Volume do tanque no fechamento do dia',
  PRIMARY KEY (`idTanque`,`dtLeitura`),
  CONSTRAINT `FK_tanque_leitura_tanques` FOREIGN KEY (`idTanque`) REFERENCES `tanques` (`idTanque`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `tipo_pg` (
  `idTipoPg` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `codTipoPg` varchar(2) NOT NULL,
  `descricao` varchar(20) NOT NULL,
  `idPessoa` int(10) unsigned DEFAULT NULL COMMENT 'Quando a forma de pagamento possuir uma financeira o contas a receber será lançado no nome dessa financeira (operações com cartão de grédito)',
  `parcelado` varchar(1) DEFAULT 'N' COMMENT 'indica se o valor pago será recebido parcelado ou em cota única com 30 dias',
  `taxa` decimal(5,2) unsigned DEFAULT 0.00 COMMENT 'taxa é o valor descontado da empresa pela operadora ao financiar a venda',
  `tPag` int(10) unsigned NOT NULL DEFAULT 1 COMMENT 'tPag: 01=Dinheiro; 02=Cheque; 03=Cartão de Crédito; 04=Cartão de Débito; 05=Crédito Loja; 10=Vale Alimentação; 11=Vale Refeição; 12=Vale Presente; 13=Vale Combustível; 99=Outros',
  PRIMARY KEY (`idTipoPg`),
  UNIQUE KEY `IDX_CodTipoPg` (`codTipoPg`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `totalizadores` (
  `idReducao` bigint(20) unsigned NOT NULL,
  `codTotalizador` varchar(7) NOT NULL,
  `valor` decimal(13,2) unsigned DEFAULT 0.00,
  PRIMARY KEY (`idReducao`,`codTotalizador`),
  CONSTRAINT `FK_totalizadores_reducoes` FOREIGN KEY (`idReducao`) REFERENCES `reducoes` (`idReducao`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `unidades_transporte` (
  `idUnidTransp` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idNfeManifesto` bigint(20) unsigned NOT NULL,
  `tpUnidTransp` int(11) NOT NULL DEFAULT 1 COMMENT '1 - Rodoviário Tração; 2 - Rodoviário Reboque; 3 - Navio; 4 - Balsa; 5 - Aeronave; 6 - Vagão; 7 – Outros',
  `identiUnidTransp` varchar(20) NOT NULL COMMENT 'Placa do Veículo.',
  PRIMARY KEY (`idUnidTransp`),
  KEY `FK_unidades_transporte_nfe_manifesto` (`idNfeManifesto`),
  CONSTRAINT `FK_unidades_transporte_nfe_manifesto` FOREIGN KEY (`idNfeManifesto`) REFERENCES `nfe_manifesto` (`idNfeManifesto`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `vales_ped` (
  `idValesPed` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `idManifesto` bigint(20) unsigned NOT NULL,
  `CNPJForn` varchar(18) DEFAULT NULL COMMENT 'CNPJ da Empresa Fornecedora do Vale-Pedágio',
  `CNPJPg` varchar(18) DEFAULT NULL COMMENT 'Responsável pelo pagamento do Vale-Pedágio',
  `nCompra` bigint(20) DEFAULT NULL COMMENT 'Número de ordem do comprovante de compra do Vale-Pedágio',
  PRIMARY KEY (`idValesPed`),
  KEY `FK_vales_ped_manifesto` (`idManifesto`),
  CONSTRAINT `FK_vales_ped_manifesto` FOREIGN KEY (`idManifesto`) REFERENCES `manifesto` (`idManifesto`) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `veiculos` (
  `idVeiculo` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idManifesto` bigint(20) unsigned NOT NULL,
  `idPessoa` int(10) unsigned DEFAULT NULL,
  `tipo` varchar(1) NOT NULL DEFAULT 'T' COMMENT 'T: Tração; R: Reboque',
  `tipoProp` int(11) DEFAULT NULL COMMENT '0-TAC – Agregado; 1-TAC Independente; 2 – Outros',
  `cInt` varchar(10) DEFAULT NULL,
  `UF` varchar(2) DEFAULT NULL,
  `placaVeiculo` varchar(7) NOT NULL,
  `RENAVAM` varchar(11) DEFAULT NULL,
  `tara` int(11) NOT NULL,
  `capKG` int(11) DEFAULT 0,
  `capM3` int(11) DEFAULT 0,
  `tpRod` varchar(2) DEFAULT NULL,
  `tpCar` varchar(2) NOT NULL,
  PRIMARY KEY (`idVeiculo`),
  KEY `FK_veiculos_manifesto` (`idManifesto`),
  KEY `FK_veiculos_pessoas` (`idPessoa`),
  CONSTRAINT `FK_veiculos_manifesto` FOREIGN KEY (`idManifesto`) REFERENCES `manifesto` (`idManifesto`) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT `FK_veiculos_pessoas` FOREIGN KEY (`idPessoa`) REFERENCES `pessoas` (`idPessoa`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TABLE `vendas` (
  `idVenda` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `idCliente` int(10) unsigned DEFAULT NULL,
  `tipo` varchar(3) DEFAULT 'NOR' COMMENT 'NOR=Normal ABS=Abastecimento ESP=Venda em Espera PET=Serviçoes Pet Shop',
  `razaoSocial` varchar(45) DEFAULT NULL,
  `cpfCnpj` varchar(18) DEFAULT NULL,
  `idVendedor` int(10) unsigned DEFAULT NULL,
  `idPlanoVenda` int(10) unsigned DEFAULT NULL,
  `status` varchar(1) DEFAULT 'A' COMMENT 'A: Aberta, R: Reservado, C: Cancelada, F: Finalizada',
  `dtVenda` date DEFAULT NULL,
  `hrVenda` time DEFAULT NULL,
  `comissao` decimal(8,2) unsigned DEFAULT 0.00,
  `custoVenda` decimal(9,3) unsigned DEFAULT 0.000,
  `subtotal` decimal(9,3) unsigned DEFAULT 0.000,
  `pDesconto` decimal(5,3) unsigned DEFAULT 0.000,
  `pAcrescimo` decimal(6,3) unsigned DEFAULT 0.000,
  `vDesconto` decimal(9,3) unsigned DEFAULT 0.000,
  `vAcrescimo` decimal(9,3) unsigned DEFAULT 0.000,
  `tipoFrete` int(11) DEFAULT 1 COMMENT '0:FOB, 1:CIF',
  `frete` decimal(9,3) unsigned DEFAULT 0.000,
  `entrada` varchar(1) DEFAULT 'N',
  `vEntrada` decimal(9,3) unsigned DEFAULT 0.000,
  `pJuros` decimal(5,2) unsigned DEFAULT 0.00,
  `vJuros` decimal(9,3) unsigned DEFAULT 0.000,
  `qtdeParcelas` int(10) unsigned DEFAULT NULL,
  `vParcela` decimal(9,3) unsigned DEFAULT 0.000,
  `vTotal` decimal(10,3) unsigned DEFAULT 0.000,
  `pesoLiquido` decimal(9,4) DEFAULT NULL,
  `pesoBruto` decimal(9,4) DEFAULT NULL,
  `intervalo` varchar(100) DEFAULT NULL,
  `obs` text DEFAULT NULL,
  `idOrdemServico` bigint(20) unsigned DEFAULT NULL,
  `placaVeiculo` varchar(8) DEFAULT NULL,
  `chassiVeiculo` varchar(17) DEFAULT NULL,
  `idPessoaRT` int(10) unsigned DEFAULT NULL,
  `nomeRT` varchar(45) DEFAULT NULL,
  `pRT` decimal(5,2) unsigned DEFAULT NULL,
  `vRT` decimal(9,3) unsigned DEFAULT NULL,
  `idBico` int(10) unsigned DEFAULT NULL COMMENT 'O bico que abasteceu (venda de combustível)',
  `encerranteInicial` decimal(15,3) unsigned DEFAULT NULL COMMENT 'Encerrante do bico antes do abastecimento',
  `encerranteFinal` decimal(15,3) unsigned DEFAULT NULL COMMENT 'Encerrante do bico depois do abastecimento',
  `versao` bigint(20) DEFAULT 0 COMMENT 'Marca da última gravação: muda a cada gravação da venda',
  `estacao` varchar(50) DEFAULT NULL COMMENT 'Estação da última gravação da venda',
  `idQmc` int(10) unsigned DEFAULT NULL COMMENT 'A mesa, conta, quarto ou entrega (qmc) da venda do restaurante',
  PRIMARY KEY (`idVenda`),
  KEY `FK_vendas_pessoas_1` (`idCliente`),
  KEY `FK_vendas_pessoas_2` (`idVendedor`),
  KEY `FK_vendas_planoVendas` (`idPlanoVenda`),
  KEY `IDX_Vendas_Status` (`status`,`tipo`),
  KEY `IDX_Vendas_Data` (`dtVenda`),
  CONSTRAINT `FK_vendas_pessoas_1` FOREIGN KEY (`idCliente`) REFERENCES `pessoas` (`idPessoa`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_vendas_pessoas_2` FOREIGN KEY (`idVendedor`) REFERENCES `pessoas` (`idPessoa`) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT `FK_vendas_planoVendas` FOREIGN KEY (`idPlanoVenda`) REFERENCES `plano_vendas` (`idPlanoVenda`) ON DELETE NO ACTION ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3 COLLATE=utf8mb3_general_ci
;
CREATE TRIGGER `:schema`.`itens_after_insert_tr` AFTER INSERT ON `:schema`.`itens`
FOR EACH ROW
BEGIN
/*itens: Insert*/
IF (@exec_trigger IS NULL) THEN
BEGIN
  SET @CalcProducao =   (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
  SET @ModuloProducao = (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
  SET @stMov =          (SELECT `stMov`        FROM `:schema`.`movimentacao` WHERE `idMovimentacao` = NEW.idMovimentacao);
  SET @tpManufatura =   (SELECT `tpManufatura` FROM `:schema`.`produtos`     WHERE `idProduto`      = NEW.idProduto);
  SET @estoque =        (SELECT `estoque`      FROM `:schema`.`cfops`        WHERE `codCfop`        = NEW.codCfop);
  SET @modoMov =        (SELECT `modoMov`      FROM `:schema`.`movimentacao` WHERE `idMovimentacao` = NEW.idMovimentacao);
  SET @modo =           IF(@ModuloProducao = "N", "S", "E");
  IF (@stMov = "E" AND NEW.cancelado = "N" AND (@estoque = 0 OR NEW.codCfop is null OR NEW.codCfop = "")) THEN
  BEGIN
/*itens: Calculo de Estoque*/
    IF (@CalcProducao = "S" OR @tpManufatura = "T") THEN
      UPDATE `:schema`.`produtos_estoque` pe
      SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
        + COALESCE((SELECT IF(@modoMov = "E", +COALESCE(NEW.qtde, 0), -COALESCE(NEW.qtde, 0))), 0)
      WHERE pe.`idProduto` = NEW.idProduto;
    END IF;
/*itens: Estoque do local*/
    IF (NEW.idEstoque IS NOT NULL) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      VALUES (NEW.idProduto, NEW.idEstoque, IF(@modoMov = "E", 1, -1) * COALESCE(NEW.qtde, 0))
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);
    END IF;
/*itens: Adiciona Itens da Composicao*/
    IF (@modoMov = @modo AND @tpManufatura = "P") THEN
      INSERT INTO `:schema`.`itens_composicao`(`idItemComposicao`, `idMovimentacao`, `idMovimentacaoItem`, `idEstoque`, `idProduto`, `qtde`)
      SELECT NEXT VALUE FOR `:schema`.`chaves_itens_composicao`, NEW.idMovimentacao, NEW.idMovimentacaoItem, NEW.idEstoque, c.`idComponente`, NEW.qtde * c.`qtde`
      FROM `:schema`.`composicao` c
        JOIN `:schema`.`produtos`       p ON (p.`idProduto`      = c.idComponente)
        JOIN `:schema`.`grupo_produtos` g ON (g.`idGrupoproduto` = p.`idGrupoProduto`)
      WHERE
        g.`tipo` <> "S"
        AND c.`idComposto` = NEW.idProduto;
    END IF;
  END;
  END IF;
END;
END IF;
END
;
CREATE TRIGGER `:schema`.`itens_after_update_tr` AFTER UPDATE ON `:schema`.`itens`
FOR EACH ROW
BEGIN
/*itens: Update*/
IF (@exec_trigger IS NULL) THEN
BEGIN
  SET @CalcProducao =    (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
  SET @ModuloProducao =  (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
  SET @stMovOLD =        (SELECT `stMov`        FROM `:schema`.`movimentacao` WHERE `idMovimentacao` = OLD.idMovimentacao);
  SET @tpManufaturaOLD = (SELECT `tpManufatura` FROM `:schema`.`produtos`     WHERE `idProduto`      = OLD.idProduto);
  SET @estoqueOLD =      (SELECT `estoque`      FROM `:schema`.`cfops`        WHERE `codCfop`        = OLD.codCfop);
  SET @modoMovOLD =      (SELECT `modoMov`      FROM `:schema`.`movimentacao` WHERE `idMovimentacao` = OLD.idMovimentacao);
  SET @stMovNEW =        (SELECT `stMov`        FROM `:schema`.`movimentacao` WHERE `idMovimentacao` = NEW.idMovimentacao);
  SET @tpManufaturaNEW = (SELECT `tpManufatura` FROM `:schema`.`produtos`     WHERE `idProduto`      = NEW.idProduto);
  SET @estoqueNEW =      (SELECT `estoque`      FROM `:schema`.`cfops`        WHERE `codCfop`        = NEW.codCfop);
  SET @modoMovNEW =      (SELECT `modoMov`      FROM `:schema`.`movimentacao` WHERE `idMovimentacao` = NEW.idMovimentacao);
  SET @modo =             IF(@ModuloProducao = "N", "S", "E");
  IF (@stMovOLD = "E" AND OLD.cancelado = "N" AND (@estoqueOLD = 0 OR OLD.codCfop is null OR OLD.codCfop = "")) THEN
  BEGIN
/*itens: Calculo de Estoque*/
    IF (@CalcProducao = "S" OR @tpManufaturaOLD = "T") THEN
      UPDATE `:schema`.`produtos_estoque` pe
      SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
        - COALESCE((SELECT IF(@modoMovOLD = "E", +COALESCE(OLD.qtde, 0), -COALESCE(OLD.qtde, 0))), 0)
      WHERE pe.`idProduto` = OLD.idProduto;
    END IF;
/*itens: Estoque do local*/
    IF (OLD.idEstoque IS NOT NULL) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      VALUES (OLD.idProduto, OLD.idEstoque, IF(@modoMovOLD = "E", -1, 1) * COALESCE(OLD.qtde, 0))
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);
    END IF;
/*itens: Remove Itens da Composicao*/
    IF (@modoMovOLD = @modo AND @tpManufaturaOLD = "P") THEN
      DELETE FROM `:schema`.`itens_composicao` WHERE `idMovimentacaoItem` = OLD.idMovimentacaoItem;
    END IF;
  END;
  END IF;
  IF (@stMovNEW = "E" AND NEW.cancelado = "N" AND (@estoqueNEW = 0 OR NEW.codCfop is null OR NEW.codCfop = "")) THEN
  BEGIN
/*itens: Calculo de Estoque*/
    IF (@CalcProducao = "S" OR @tpManufaturaNEW = "T") THEN
      UPDATE `:schema`.`produtos_estoque` pe
      SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
        + COALESCE((SELECT IF(@modoMovNEW = "E", +COALESCE(NEW.qtde, 0), -COALESCE(NEW.qtde, 0))), 0)
      WHERE pe.`idProduto` = NEW.idProduto;
    END IF;
/*itens: Estoque do local*/
    IF (NEW.idEstoque IS NOT NULL) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      VALUES (NEW.idProduto, NEW.idEstoque, IF(@modoMovNEW = "E", 1, -1) * COALESCE(NEW.qtde, 0))
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);
    END IF;
/*itens: Adiciona Itens da Composicao  */
    IF (@modoMovNEW = @modo AND @tpManufaturaNEW = "P") THEN
      INSERT INTO `:schema`.`itens_composicao`(`idItemComposicao`, `idMovimentacao`, `idMovimentacaoItem`, `idEstoque`, `idProduto`, `qtde`)
      SELECT NEXT VALUE FOR `:schema`.`chaves_itens_composicao`, NEW.idMovimentacao, NEW.idMovimentacaoItem, NEW.idEstoque, c.`idComponente`, NEW.qtde * c.`qtde`
      FROM `:schema`.`composicao` c
        JOIN `:schema`.`produtos`       p ON (p.`idProduto`      = c.idComponente)
        JOIN `:schema`.`grupo_produtos` g ON (g.`idGrupoproduto` = p.`idGrupoProduto`)
      WHERE
        g.tipo <> "S"
        AND c.`idComposto` = NEW.idProduto;
    END IF;
  END;
  END IF;
END;
END IF;
END
;
CREATE TRIGGER `:schema`.`itens_before_delete_tr` BEFORE DELETE ON `:schema`.`itens`
FOR EACH ROW
BEGIN
/*itens: Delete*/
IF (@exec_trigger IS NULL) THEN
BEGIN
  SET @CalcProducao =   (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
  SET @ModuloProducao = (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
  SET @stMov =          (SELECT `stMov`        FROM `:schema`.`movimentacao` WHERE `idMovimentacao` = OLD.idMovimentacao);
  SET @tpManufatura =   (SELECT `tpManufatura` FROM `:schema`.`produtos`     WHERE `idProduto`      = OLD.idProduto);
  SET @estoque =        (SELECT `estoque`      FROM `:schema`.`cfops`        WHERE `codCfop`        = OLD.codCfop);
  SET @modoMov =        (SELECT `modoMov`      FROM `:schema`.`movimentacao` WHERE `idMovimentacao` = OLD.idMovimentacao);
  SET @modo =           IF(@ModuloProducao = "N", "S", "E");
  IF (@stMov = "E" AND OLD.cancelado = "N" AND (@estoque = 0 OR OLD.codCfop is null OR OLD.codCfop = "")) THEN
  BEGIN
/*itens: Calculo de Estoque*/
    IF (@CalcProducao = "S" OR @tpManufatura = "T") THEN
      UPDATE `:schema`.`produtos_estoque` pe
      SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
        - COALESCE((SELECT IF(@modoMov = "E", +COALESCE(OLD.qtde, 0), -COALESCE(OLD.qtde, 0))), 0)
      WHERE pe.`idProduto` = OLD.idProduto;
    END IF;
/*itens: Estoque do local*/
    IF (OLD.idEstoque IS NOT NULL) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      VALUES (OLD.idProduto, OLD.idEstoque, IF(@modoMov = "E", -1, 1) * COALESCE(OLD.qtde, 0))
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);
    END IF;
/*itens: Remove Itens da Composicao*/
    IF (@modoMov = @modo AND @tpManufatura = "P") THEN
      DELETE FROM `:schema`.`itens_composicao` WHERE `idMovimentacaoItem` = OLD.idMovimentacaoItem;
    END IF;
  END;
  END IF;
/*itens: Composicao que sobrou (a chave estrangeira a apagaria sem gatilho)*/
  DELETE FROM `:schema`.`itens_composicao` WHERE `idMovimentacaoItem` = OLD.idMovimentacaoItem;
END;
END IF;
END
;
CREATE TRIGGER `:schema`.`itens_composicao_after_insert_tr` AFTER INSERT ON `:schema`.`itens_composicao`
FOR EACH ROW
BEGIN
  IF (@exec_trigger IS NULL) THEN
  BEGIN
    UPDATE `:schema`.`produtos_estoque` pe
    SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
                      -COALESCE(NEW.qtde, 0) 
    WHERE pe.`idProduto` = NEW.idProduto;
    IF (NEW.idEstoque IS NOT NULL) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `composicao`)
      VALUES (NEW.idProduto, NEW.idEstoque, COALESCE(NEW.qtde, 0))
      ON DUPLICATE KEY UPDATE `composicao` = `composicao` + VALUES(`composicao`);
    END IF;
  END;
  END IF;
END
;
CREATE TRIGGER `:schema`.`itens_composicao_after_update_tr` AFTER UPDATE ON `:schema`.`itens_composicao`
FOR EACH ROW
BEGIN
  IF (@exec_trigger IS NULL) THEN
  BEGIN
    UPDATE `:schema`.`produtos_estoque` pe
    SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
                      +COALESCE(OLD.qtde, 0) 
    WHERE pe.`idProduto` = OLD.idProduto;
    UPDATE `:schema`.`produtos_estoque` pe
    SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
                      -COALESCE(NEW.qtde, 0) 
    WHERE pe.`idProduto` = NEW.idProduto;
    IF (OLD.idEstoque IS NOT NULL) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `composicao`)
      VALUES (OLD.idProduto, OLD.idEstoque, -COALESCE(OLD.qtde, 0))
      ON DUPLICATE KEY UPDATE `composicao` = `composicao` + VALUES(`composicao`);
    END IF;
    IF (NEW.idEstoque IS NOT NULL) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `composicao`)
      VALUES (NEW.idProduto, NEW.idEstoque, COALESCE(NEW.qtde, 0))
      ON DUPLICATE KEY UPDATE `composicao` = `composicao` + VALUES(`composicao`);
    END IF;
  END;
  END IF;
END
;
CREATE TRIGGER `:schema`.`itens_composicao_before_delete_tr` BEFORE DELETE ON `:schema`.`itens_composicao`
FOR EACH ROW
BEGIN
  IF (@exec_trigger IS NULL) THEN
  BEGIN
    UPDATE `:schema`.`produtos_estoque` pe
    SET pe.`estoque` = COALESCE(pe.`estoque`, 0)
                      +COALESCE(OLD.qtde, 0) 
    WHERE pe.`idProduto` = OLD.idProduto;
    IF (OLD.idEstoque IS NOT NULL) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `composicao`)
      VALUES (OLD.idProduto, OLD.idEstoque, -COALESCE(OLD.qtde, 0))
      ON DUPLICATE KEY UPDATE `composicao` = `composicao` + VALUES(`composicao`);
    END IF;
  END;
  END IF;
END
;
CREATE TRIGGER `:schema`.`movimentacao_after_update_tr` AFTER UPDATE ON `:schema`.`movimentacao`
FOR EACH ROW
BEGIN
/*movimentacao: Update*/
  IF (@exec_trigger IS NULL) THEN
  BEGIN
    SET @CalcProducao   = (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
    SET @ModuloProducao = (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
    SET @modo = IF(@ModuloProducao = "N", "S", "E");
    IF (OLD.stMov = "E" AND (NEW.stMov <> "E")) THEN
    BEGIN
      UPDATE `:schema`.`produtos_estoque` pe
      SET 
        pe.`estoque` = COALESCE(pe.`estoque`, 0) - COALESCE(
          (
            SELECT IF(OLD.modoMov = "E", +COALESCE(SUM(i.`qtde`), 0), -COALESCE(SUM(i.`qtde`), 0))
            FROM `:schema`.`itens` i
              LEFT JOIN `:schema`.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
              LEFT JOIN `:schema`.`produtos` p ON(p.`idProduto` = i.`idProduto`)
            WHERE i.`idProduto` = pe.`idProduto`
              AND i.`idMovimentacao` = NEW.idMovimentacao
              AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
              AND IF(@CalcProducao = "S", True, p.`tpManufatura` = "T")
              AND i.`cancelado` = "N"
          ), 
        0)
      WHERE pe.`idProduto` IN(
          SELECT `idProduto`
          FROM `:schema`.`itens`
          WHERE `idMovimentacao` = NEW.idMovimentacao
        );
/*movimentacao: Remove Itens da Composicao*/
      IF (OLD.modoMov = @modo) THEN
        DELETE FROM `:schema`.`itens_composicao` WHERE `idMovimentacao` = NEW.idMovimentacao;
      END IF;
    END;
    ELSEIF (OLD.stMov <> "E" AND (NEW.stMov = "E")) THEN
    BEGIN
      UPDATE `:schema`.`produtos_estoque` pe
      SET 
        pe.`estoque` = COALESCE(pe.`estoque`, 0) + COALESCE(
          (
            SELECT IF(NEW.modoMov = "E", +COALESCE(SUM(i.`qtde`), 0), -COALESCE(SUM(i.`qtde`), 0))
            FROM `:schema`.`itens` i
              LEFT JOIN `:schema`.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
              LEFT JOIN `:schema`.`produtos` p ON(p.`idProduto` = i.`idProduto`)
            WHERE i.`idProduto` = pe.`idProduto`
              AND i.`idMovimentacao` = NEW.idMovimentacao
              AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
              AND IF(@CalcProducao = "S", True, p.`tpManufatura` = "T")
              AND i.`cancelado` = "N"
          ), 
        0)
      WHERE pe.`idProduto` IN(
          SELECT `idProduto`
          FROM `:schema`.`itens`
          WHERE `idMovimentacao` = NEW.idMovimentacao
        );
/*movimentacao: Adiciona Itens da Composicao*/
      IF (NEW.modoMov = @modo) THEN
        INSERT INTO `:schema`.`itens_composicao`(`idItemComposicao`, `idMovimentacao`, `idMovimentacaoItem`, `idEstoque`, `idProduto`, `qtde`)
        SELECT NEXT VALUE FOR `:schema`.`chaves_itens_composicao`, i.`idMovimentacao`, i.`idMovimentacaoItem`, i.`idEstoque`, c.`idComponente`, i.`qtde` * c.`qtde`
        FROM `:schema`.`itens` i
          JOIN `:schema`.`produtos`       pc ON (pc.`idProduto`    = i.`idProduto`)
          LEFT JOIN `:schema`.`cfops`     cf ON (cf.`codCfop`      = i.`codCfop`)
          JOIN `:schema`.`composicao`     c ON (c.`idComposto`     = i.`idProduto`)
          JOIN `:schema`.`produtos`       p ON (p.`idProduto`      = c.idComponente)
          JOIN `:schema`.`grupo_produtos` g ON (g.`idGrupoproduto` = p.`idGrupoProduto`)
        WHERE
          g.tipo <> "S"
          AND i.`idMovimentacao` = NEW.idMovimentacao
          AND i.`cancelado` = "N"
          AND (cf.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
          AND pc.`tpManufatura` = "P";
      END IF;
    END;
    END IF;
/*movimentacao: Estoque dos locais*/
    IF (OLD.stMov <=> "E" AND NOT (NEW.stMov <=> "E" AND NEW.modoMov <=> OLD.modoMov)) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      SELECT i.`idProduto`, i.`idEstoque`, SUM(IF(OLD.modoMov = "E", -1, 1) * COALESCE(i.`qtde`, 0))
      FROM `:schema`.`itens` i
        LEFT JOIN `:schema`.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
      WHERE i.`idMovimentacao` = NEW.idMovimentacao
        AND i.`cancelado` = "N"
        AND i.`idEstoque` IS NOT NULL
        AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
      GROUP BY i.`idProduto`, i.`idEstoque`
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);
    END IF;
    IF (NEW.stMov <=> "E" AND NOT (OLD.stMov <=> "E" AND NEW.modoMov <=> OLD.modoMov)) THEN
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      SELECT i.`idProduto`, i.`idEstoque`, SUM(IF(NEW.modoMov = "E", 1, -1) * COALESCE(i.`qtde`, 0))
      FROM `:schema`.`itens` i
        LEFT JOIN `:schema`.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
      WHERE i.`idMovimentacao` = NEW.idMovimentacao
        AND i.`cancelado` = "N"
        AND i.`idEstoque` IS NOT NULL
        AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
      GROUP BY i.`idProduto`, i.`idEstoque`
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);
    END IF;
  END;
  END IF;
END
;
CREATE TRIGGER `:schema`.`movimentacao_before_delete_tr` BEFORE DELETE ON `:schema`.`movimentacao`
FOR EACH ROW
BEGIN
/*movimentacao: Delete*/
  IF (@exec_trigger IS NULL) THEN
  BEGIN
    SET @CalcProducao   = (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "CALCULAR_PRODUCAO_PROPRIA"), "N"));
    SET @ModuloProducao = (SELECT COALESCE((SELECT `valor` FROM `:schema`.`configuracoes` WHERE `grupo` = "ESTOQUE" AND `chave` = "MODULO_PRODUCAO"), "N"));
    SET @modo = IF(@ModuloProducao = "N", "S", "E");
    IF (OLD.stMov = "E") THEN
    BEGIN
      UPDATE `:schema`.`produtos_estoque` pe
      SET 
        pe.`estoque` = COALESCE(pe.`estoque`, 0) - COALESCE(
          (
            SELECT IF(OLD.modoMov = "E", +COALESCE(SUM(i.`qtde`), 0), -COALESCE(SUM(i.`qtde`), 0))
            FROM `:schema`.`itens` i
              LEFT JOIN `:schema`.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
              LEFT JOIN `:schema`.`produtos` p ON(p.`idProduto` = i.`idProduto`)
            WHERE i.`idProduto` = pe.`idProduto`
              AND i.`idMovimentacao` = OLD.idMovimentacao
              AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
              AND IF(@CalcProducao = "S", True, p.`tpManufatura` = "T")
              AND i.`cancelado` = "N"
          ), 
        0)
      WHERE pe.`idProduto` IN(
          SELECT `idProduto`
          FROM `:schema`.`itens`
          WHERE `idMovimentacao` = OLD.idMovimentacao
        );
/*movimentacao: Remove Itens da Composicao*/
      IF (OLD.modoMov = @modo) THEN
        DELETE FROM `:schema`.`itens_composicao` WHERE `idMovimentacao` = OLD.idMovimentacao;
      END IF;
/*movimentacao: Estoque dos locais*/
      INSERT INTO `:schema`.`produtos_estoque_local`(`idProduto`, `idEstoque`, `movimentos`)
      SELECT i.`idProduto`, i.`idEstoque`, SUM(IF(OLD.modoMov = "E", -1, 1) * COALESCE(i.`qtde`, 0))
      FROM `:schema`.`itens` i
        LEFT JOIN `:schema`.`cfops` AS c ON(c.`codCfop` = i.`codCfop`)
      WHERE i.`idMovimentacao` = OLD.idMovimentacao
        AND i.`cancelado` = "N"
        AND i.`idEstoque` IS NOT NULL
        AND (c.`estoque` = 0 OR i.`codCfop` is null OR i.`codCfop` = "")
      GROUP BY i.`idProduto`, i.`idEstoque`
      ON DUPLICATE KEY UPDATE `movimentos` = `movimentos` + VALUES(`movimentos`);
    END;
    END IF;
/*movimentacao: Composicao que sobrou (a chave estrangeira a apagaria sem gatilho)*/
    DELETE ic FROM `:schema`.`itens_composicao` ic
      JOIN `:schema`.`itens` i ON (i.`idMovimentacaoItem` = ic.`idMovimentacaoItem`)
    WHERE i.`idMovimentacao` = OLD.idMovimentacao;
  END;
  END IF;
END
;
CREATE TRIGGER `:schema`.`produtos_after_insert_tr` AFTER INSERT ON `:schema`.`produtos`
FOR EACH ROW
BEGIN
  INSERT INTO `:schema`.`produtos_estoque`(`idProduto`) VALUES(NEW.idProduto);
END
;
CREATE FUNCTION `getId`(_tabela varchar(100)) RETURNS bigint(20)
    MODIFIES SQL DATA
BEGIN
  declare _idServ bigint default 1;
  declare _qtdeServ bigint default 1;
  declare _piso bigint;
  select coalesce(valor, 1) into _idServ from configuracoes where grupo = "MYSQL" AND chave = "IDSERV";
  select coalesce(valor, 1) into _qtdeServ from configuracoes where grupo = "MYSQL" AND chave = "QTDESERV";
  if _qtdeServ < 1 then set _qtdeServ = 1; end if;
  select `auto_increment` into _piso from information_schema.`TABLES`
    where TABLE_SCHEMA = SCHEMA() and TABLE_NAME = _tabela;
  if _piso is null then return null; end if;
  set _piso = _piso + mod(mod(_idServ - _piso, _qtdeServ) + _qtdeServ, _qtdeServ);
  insert into chaves_id (tabela, ultimo)
    values (_tabela, last_insert_id(_piso) + (1 - 1) * _qtdeServ)
  on duplicate key update ultimo = last_insert_id(greatest(ultimo + 1, _piso)
    + mod(mod(_idServ - greatest(ultimo + 1, _piso), _qtdeServ) + _qtdeServ, _qtdeServ)) + (1 - 1) * _qtdeServ;
  return last_insert_id();
END
;
CREATE FUNCTION `getIds`(_tabela varchar(100), _quantos int) RETURNS bigint(20)
    MODIFIES SQL DATA
BEGIN
  declare _idServ bigint default 1;
  declare _qtdeServ bigint default 1;
  declare _piso bigint;
  select coalesce(valor, 1) into _idServ from configuracoes where grupo = "MYSQL" AND chave = "IDSERV";
  select coalesce(valor, 1) into _qtdeServ from configuracoes where grupo = "MYSQL" AND chave = "QTDESERV";
  if _qtdeServ < 1 then set _qtdeServ = 1; end if;
  select `auto_increment` into _piso from information_schema.`TABLES`
    where TABLE_SCHEMA = SCHEMA() and TABLE_NAME = _tabela;
  if _piso is null then return null; end if;
  set _piso = _piso + mod(mod(_idServ - _piso, _qtdeServ) + _qtdeServ, _qtdeServ);
  insert into chaves_id (tabela, ultimo)
    values (_tabela, last_insert_id(_piso) + (greatest(_quantos, 1) - 1) * _qtdeServ)
  on duplicate key update ultimo = last_insert_id(greatest(ultimo + 1, _piso)
    + mod(mod(_idServ - greatest(ultimo + 1, _piso), _qtdeServ) + _qtdeServ, _qtdeServ)) + (greatest(_quantos, 1) - 1) * _qtdeServ;
  return last_insert_id();
END
;
INSERT INTO `aidfs` VALUES (1,'NFE','1','NFE',1,99999999,NULL,NULL,NULL)
;
INSERT INTO `aidfs` VALUES (2,'NFCE','1','NFCE',1,99999999,NULL,NULL,NULL)
;
INSERT INTO `caixas` VALUES (1,'C','CAIXA 01',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL)
;
INSERT INTO `caixas` VALUES (2,'C','COFRE',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL)
;
INSERT INTO `categorias` VALUES (1,'GERAL')
;
INSERT INTO `cidades` VALUES ('9999999','EX','EXTERIOR')
;
INSERT INTO `configuracoes` VALUES ('EMAIL','EMAILREMETENTE','remetente@exemplo.com.br')
;
INSERT INTO `configuracoes` VALUES ('EMAIL','NOMEREMETENTE','Vondrimalk')
;
INSERT INTO `configuracoes` VALUES ('EMAIL','PORTAEMAIL','587')
;
INSERT INTO `configuracoes` VALUES ('EMAIL','SENHAEMAIL','mavorquide641')
;
INSERT INTO `configuracoes` VALUES ('EMAIL','SERVIDORSMTP','smtp.exemplo.com.br')
;
INSERT INTO `configuracoes` VALUES ('EMAIL','USUARIOEMAIL','remetente@exemplo.com.br')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','BLOQUEARESTOQUENEGATIVO','True')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','CODCONTASCAIXABATENTRADA','1.03')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','CODCONTASCAIXABATSAIDA','2.02')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','CODCONTASCAIXASANGRIA','2.01')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','CODCONTASCAIXASUPRIMENTO','1.02')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','CODCONTASCAIXAVENDA','1.01')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','CONTROLEDOCAIXA','True')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','IDCAIXASUPRIMENTOSANGRIA','2')
;
INSERT INTO `configuracoes` VALUES ('INFOGERAL','TPEMISSAO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD','203')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ACESSO_LOGADOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ACESSO_MENU','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ACESSO_MENUEX','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ACESSO_OPERADORES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_AIDFS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ALIQUOTAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ARQUIVOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_BANCOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_BANCO_HORAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_BICOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_BLOCK','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_BOMBAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_BOMBAS_LACRES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CAIXAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CATEGORIAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CENTRO_CUSTO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CEST','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CFOPS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CHEQUES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CIDADES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CIDADE_MANIFESTO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CLASSIFICACAO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CNAES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_COMISSOES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_COMPOSICAO','3')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_COMPRAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CONFIGURACOES','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CONHECIMENTO_TRANSPORTE','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CONTAS','8')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CONTAS_CAIXA','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CPS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_CSTS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_DESCONTINUIDADE_ENCERRANTE','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_DESCRIMINACAO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_DIFERENCA','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_DOCS_NAO_FISCAIS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ECF','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_EMPRESA','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ENTRADA_OPERADORES','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ENTREGA','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ENTREGA_ITENS','3')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ESTOQUE','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_FAIXA_PRECO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_FORNECEDOR_PRODUTOS','4')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_GRUPO_PRODUTOS','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_GRUPO_PRODUTOS_IMAGEM','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_IMPOSTOS','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ITENS','16')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ITENS_COMPOSICAO','5')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ITENS_COMPRAS','4')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ITENS_VENDAS','8')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_LACRES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_LIVRO_CAIXA','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_LOGS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_MALA_DIRETA','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_MANIFESTO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_MAQUINETA_POS','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_MARCAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_MENSAGENS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_MOTORISTA','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_MOVIMENTACAO','14')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_NAT_OP','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_NAT_RECEITA','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_NCM','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_NFE_ENVIOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_NFE_ENVIOS_TEXTOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_NFE_MANIFESTO','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_NOTAS_REFERENCIADAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_NUM_SERIES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_OPERADOR_CAIXA','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PAISES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PERCUSO','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PESSOAS','4')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PLANO_VENDAS','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PONTUACAO_FIDELIDADE','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PRECOS','3')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PROCESSOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PROCESSOS_BASE','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PROCESSOS_HISTORICO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PROCESSOS_ITENS','3')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PRODUTOS','6')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PRODUTOS_BARRAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PRODUTOS_ESTOQUE','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PRODUTOS_ESTOQUE_LOCAL','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PRODUTOS_IMAGEM','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PRODUTOS_OPCIONAIS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PRODUTOS_TAMANHO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_PROSPECCAO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_QMC','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_REDUCOES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_ROTAS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_RPS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_SERVICOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_SERVICOS_ITENS','3')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_SETORES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_SETORES_POR_OPERADOR','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_SIMP','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_SOLICITACAO','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_SOLICITACAO_ITENS','3')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_SQL_SYNC','4')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_TABELA_PRECOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_TANQUES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_TANQUE_LEITURA','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_TIPO_PG','2')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_TOTALIZADORES','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_UNIDADES_TRANSPORTE','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_VALES_PED','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_VEICULOS','1')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_BD_VENDAS','5')
;
INSERT INTO `configuracoes` VALUES ('MYSQL','VERSAO_GETID','3')
;
INSERT INTO `configuracoes` VALUES ('TARV','VERSAOATUAL','3.2.1.409')
;
INSERT INTO `contas_caixa` VALUES ('1','RECEITAS','S','C','N',0,0)
;
INSERT INTO `contas_caixa` VALUES ('1.01','VENDAS','L','C','S',3,0)
;
INSERT INTO `contas_caixa` VALUES ('1.02','SUPRIMENTO DE CAIXA','L','C','N',0,1)
;
INSERT INTO `contas_caixa` VALUES ('1.03','SOBRA DE CAIXA','L','C','N',0,0)
;
INSERT INTO `contas_caixa` VALUES ('2','DESPESAS','S','D','N',0,0)
;
INSERT INTO `contas_caixa` VALUES ('2.01','SANGRIA DE CAIXA','L','D','N',0,1)
;
INSERT INTO `contas_caixa` VALUES ('2.02','FALTA DE CAIXA','L','D','N',0,0)
;
INSERT INTO `contas_caixa` VALUES ('2.03','DESPESAS DO CAIXA','L','D','S',2,0)
;
INSERT INTO `estoque` VALUES (1,'A','GERAL')
;
INSERT INTO `grupo_produtos` VALUES (1,1,'N','N','GERAL','P','00',0.00)
;
INSERT INTO `nat_op` VALUES (1,'COMPRA','E',NULL,'S','N')
;
INSERT INTO `nat_op` VALUES (2,'VENDA','S',NULL,'S','N')
;
