-- The reference database of the tests: the tables and columns the first
-- run copies from, a few rows each.  Run with the reference database as the
-- current one; statements end at a line holding only ";".
CREATE TABLE bancos (codBanco VARCHAR(5) NOT NULL PRIMARY KEY, nome VARCHAR(60) NOT NULL) DEFAULT CHARSET=utf8
;
INSERT INTO bancos VALUES ('001', 'BANCO DO BRASIL'), ('104', 'CAIXA ECONOMICA FEDERAL'), ('237', 'BRADESCO')
;
CREATE TABLE cest (codNcm VARCHAR(8) NOT NULL, codCest VARCHAR(7) NOT NULL, descricao VARCHAR(600),
  PRIMARY KEY (codNcm, codCest)) DEFAULT CHARSET=utf8
;
INSERT INTO cest VALUES ('22021000', '0300100', 'Água mineral'), ('22030000', '0302100', 'Cerveja')
;
CREATE TABLE cfops (codCfop VARCHAR(4) NOT NULL PRIMARY KEY, idNatOp INT UNSIGNED, descricao VARCHAR(255),
  estoque INT) DEFAULT CHARSET=utf8
;
INSERT INTO cfops VALUES ('1102', 1, 'COMPRA PARA COMERCIALIZAÇÃO', 0), ('5102', 2, 'VENDA DE MERCADORIA', 0)
;
CREATE TABLE cidades (codCidade VARCHAR(7) NOT NULL PRIMARY KEY, uf VARCHAR(2), cidade VARCHAR(30)) DEFAULT CHARSET=utf8
;
INSERT INTO cidades VALUES ('3550308', 'SP', 'SÃO PAULO'), ('4106902', 'PR', 'CURITIBA')
;
CREATE TABLE cnaes (idCnae INT UNSIGNED NOT NULL PRIMARY KEY, descricao VARCHAR(170) NOT NULL) DEFAULT CHARSET=utf8
;
INSERT INTO cnaes VALUES (4711302, 'Comércio varejista de mercadorias em geral'), (4721102, 'Padaria e confeitaria')
;
CREATE TABLE contas_caixa (codContasCaixa VARCHAR(12) NOT NULL PRIMARY KEY, descricao VARCHAR(45), tipo VARCHAR(1),
  tipoLancamento VARCHAR(1), drg VARCHAR(1), drgBase INT, tpTransferencia INT) DEFAULT CHARSET=utf8
;
INSERT INTO contas_caixa VALUES ('1', 'RECEITAS', 'S', 'C', 'N', 0, 0), ('1.01', 'VENDAS', 'L', 'C', 'S', 3, 1)
;
CREATE TABLE cps (codServico VARCHAR(4) NOT NULL PRIMARY KEY, descricao VARCHAR(500) NOT NULL) DEFAULT CHARSET=utf8
;
INSERT INTO cps VALUES ('0101', 'Análise e desenvolvimento de sistemas'), ('0102', 'Programação')
;
CREATE TABLE csts (codCst VARCHAR(3) NOT NULL PRIMARY KEY, icms VARCHAR(1), csosn VARCHAR(1), pis VARCHAR(1),
  cofins VARCHAR(1), entrada VARCHAR(1), saida VARCHAR(1), tributavel VARCHAR(1), descricao VARCHAR(150))
  DEFAULT CHARSET=utf8
;
INSERT INTO csts VALUES ('00', 'S', 'N', 'N', 'N', 'S', 'S', 'S', 'Tributada integralmente'),
  ('101', 'N', 'S', 'N', 'N', 'N', 'S', 'S', 'Tributada pelo Simples Nacional com permissão de crédito')
;
CREATE TABLE nat_receita (idNatReceita INT UNSIGNED NOT NULL PRIMARY KEY, cst VARCHAR(2), natReceita VARCHAR(6),
  descricao VARCHAR(300)) DEFAULT CHARSET=utf8
;
INSERT INTO nat_receita VALUES (1, '04', '101', 'Produtos farmacêuticos'), (2, '06', '201', 'Gasolina')
;
CREATE TABLE ncm (codNcm VARCHAR(8) NOT NULL PRIMARY KEY, descricao VARCHAR(100), pInternacional DECIMAL(5,2),
  pNacional DECIMAL(5,2), pEstadual DECIMAL(5,2), pMunicipal DECIMAL(5,2)) DEFAULT CHARSET=utf8
;
INSERT INTO ncm VALUES ('22021000', 'Águas minerais', 0, 12.5, 18, 0), ('22030000', 'Cervejas de malte', 0, 20, 25, 0)
;
CREATE TABLE paises (codPais VARCHAR(4) NOT NULL PRIMARY KEY, pais VARCHAR(60)) DEFAULT CHARSET=utf8
;
INSERT INTO paises VALUES ('1058', 'BRASIL'), ('0639', 'ARGENTINA')
