-- Turns a freshly built database into the layouts of an earlier program,
-- with rows: precos and tipo_pg keyed by their old columns, pessoas with
-- grupo and dtAniversario, itens keyed by (idMovimentacao, idItem) and
-- itens_composicao linked to it by idItem, movements at two locations and
-- no table of the stock of each location, service lines with RPS and NFS-e
-- number 0 for none.  The versions of those tables are
-- set one lower, as an older program recorded them; the indexes of a grown
-- shop's reads are missing.  Run with the database
-- as the current one; statements end at a line holding only ";".
SET @exec_trigger = 0
;
DROP TRIGGER itens_after_insert_tr
;
DROP TRIGGER itens_after_update_tr
;
DROP TRIGGER itens_before_delete_tr
;
DROP TRIGGER itens_composicao_after_insert_tr
;
DROP TRIGGER itens_composicao_after_update_tr
;
DROP TRIGGER itens_composicao_before_delete_tr
;
ALTER TABLE precos DROP FOREIGN KEY FK_precos_produtos, DROP FOREIGN KEY FK_precos_tabelaPrecos
;
ALTER TABLE precos DROP PRIMARY KEY, DROP COLUMN idPreco, ADD PRIMARY KEY (idTabelaPreco, idProduto)
;
ALTER TABLE precos
  ADD CONSTRAINT FK_precos_produtos FOREIGN KEY FK_precos_produtos (idProduto)
    REFERENCES produtos (idProduto) ON DELETE CASCADE ON UPDATE CASCADE,
  ADD CONSTRAINT FK_precos_tabelaPrecos FOREIGN KEY FK_precos_tabelaPrecos (idTabelaPreco)
    REFERENCES tabela_precos (idTabelaPreco) ON DELETE CASCADE ON UPDATE CASCADE
;
ALTER TABLE contas DROP FOREIGN KEY FK_contas_tipoPg
;
ALTER TABLE livro_caixa DROP FOREIGN KEY FK_livro_caixa_4
;
ALTER TABLE plano_vendas DROP FOREIGN KEY FK_PlanoVendas_tipoPg_1, DROP FOREIGN KEY FK_PlanoVendas_tipoPg_2
;
ALTER TABLE tipo_pg DROP PRIMARY KEY, DROP COLUMN idTipoPg, DROP INDEX IDX_CodTipoPg, ADD PRIMARY KEY (codTipoPg)
;
ALTER TABLE contas ADD CONSTRAINT FK_contas_tipoPg FOREIGN KEY FK_contas_tipoPg (codTipoPg)
  REFERENCES tipo_pg (codTipoPg) ON DELETE NO ACTION ON UPDATE CASCADE
;
ALTER TABLE livro_caixa ADD CONSTRAINT FK_livro_caixa_4 FOREIGN KEY FK_livro_caixa_4 (codTipoPg)
  REFERENCES tipo_pg (codTipoPg) ON DELETE NO ACTION ON UPDATE CASCADE
;
ALTER TABLE plano_vendas
  ADD CONSTRAINT FK_PlanoVendas_tipoPg_1 FOREIGN KEY FK_PlanoVendas_tipoPg_1 (codTipoPgEnt)
    REFERENCES tipo_pg (codTipoPg) ON DELETE NO ACTION ON UPDATE CASCADE,
  ADD CONSTRAINT FK_PlanoVendas_tipoPg_2 FOREIGN KEY FK_PlanoVendas_tipoPg_2 (codTipoPgPar)
    REFERENCES tipo_pg (codTipoPg) ON DELETE NO ACTION ON UPDATE CASCADE
;
ALTER TABLE pessoas ADD COLUMN grupo VARCHAR(1) AFTER razaoSocial, ADD COLUMN dtAniversario DATE
;
ALTER TABLE itens_composicao DROP FOREIGN KEY FK_itens_composicao_itens
;
ALTER TABLE itens_composicao DROP INDEX FK_itens_composicao_itens, DROP COLUMN idMovimentacaoItem,
  ADD COLUMN idItem INT(4) UNSIGNED NOT NULL AFTER idMovimentacao
;
ALTER TABLE itens DROP PRIMARY KEY, DROP COLUMN idMovimentacaoItem, ADD PRIMARY KEY (idMovimentacao, idItem)
;
ALTER TABLE itens_composicao ADD CONSTRAINT FK_itens_composicao_itens
  FOREIGN KEY FK_itens_composicao_itens (idMovimentacao, idItem)
  REFERENCES itens (idMovimentacao, idItem) ON DELETE CASCADE ON UPDATE CASCADE
;
INSERT INTO produtos (idProduto, nome) VALUES (1, 'PRODUTO UM'), (2, 'PRODUTO DOIS')
;
INSERT INTO tabela_precos (idTabelaPreco, nome) VALUES (1, 'VAREJO'), (2, 'ATACADO')
;
INSERT INTO precos (idTabelaPreco, idProduto, valVenda) VALUES (1, 1, 10.5), (1, 2, 20), (2, 1, 9.9)
;
INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('01', 'DINHEIRO'), ('02', 'CHEQUE')
;
INSERT INTO pessoas (idPessoa, razaoSocial, grupo, dtAniversario) VALUES
  (1, 'CLIENTE UM', 'C', '1980-05-01'), (2, 'FORNECEDOR DOIS', 'F', NULL), (3, 'TRANSPORTADORA TRES', 'T', NULL)
;
INSERT INTO movimentacao (idMovimentacao, dtMovimentacao, dtEmissao) VALUES (1, '2020-01-02', '2020-01-02')
;
INSERT INTO itens (idMovimentacao, idItem, idProduto) VALUES (1, 1, 1), (1, 2, 2)
;
INSERT INTO itens_composicao (idItemComposicao, idMovimentacao, idItem, idProduto, qtde) VALUES
  (1, 1, 1, 2, 2), (2, 1, 2, 1, 3)
;
-- A store and a warehouse with issued movements (an entry at each, a
-- transfer between them, a sale with a cancelled line), from before the
-- stock of each location was kept in a table of its own.
DROP TABLE produtos_estoque_local
;
INSERT INTO estoque (idEstoque, status, descricao) VALUES (2, 'A', 'DEPOSITO')
;
INSERT INTO movimentacao (idMovimentacao, stMov, modoMov, tpNota, dtMovimentacao, dtEmissao) VALUES
  (2, 'E', 'E', 'AJU', '2020-01-03', '2020-01-03'), (3, 'E', 'S', 'TRA', '2020-01-04', '2020-01-04'),
  (4, 'E', 'E', 'TRA', '2020-01-04', '2020-01-04'), (5, 'E', 'S', 'VB', '2020-01-05', '2020-01-05')
;
INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, cancelado) VALUES
  (2, 1, 1, 1, 10, 'N'), (2, 2, 2, 2, 7, 'N'), (3, 1, 1, 1, 4, 'N'), (4, 1, 2, 1, 4, 'N'),
  (5, 1, 2, 2, 1.5, 'N'), (5, 2, 2, 1, 9, 'S')
;
-- An older program read movements, accounts, cash-book entries, sales and
-- commissions without the indexes of their sale, till, origin, due date and
-- account.
ALTER TABLE movimentacao DROP INDEX IDX_Movimentacao_Venda, DROP INDEX IDX_Movimentacao_Emissao
;
ALTER TABLE contas DROP INDEX IDX_Contas_Origem, DROP INDEX IDX_Contas_Caixa, DROP INDEX IDX_Contas_Vencimento, DROP INDEX IDX_Contas_Baixa, DROP INDEX IDX_Contas_Cancelamento, DROP INDEX IDX_Contas_NumeroControle
;
ALTER TABLE livro_caixa DROP INDEX IDX_LivroCaixa_Caixa, DROP INDEX IDX_LivroCaixa_CaixaTipoPg, DROP INDEX IDX_LivroCaixa_DocGerador
;
ALTER TABLE vendas DROP INDEX IDX_Vendas_Status, DROP INDEX IDX_Vendas_Data
;
ALTER TABLE comissoes DROP INDEX IDX_Comissoes_Conta
;
-- Service orders of sales stored with RPS and NFS-e number 0 and empty
-- codes for "none yet", beside a line that has its numbers and codes.
INSERT INTO servicos (idServico, statusRps) VALUES (1, 'A'), (2, 'R')
;
INSERT INTO servicos_itens (idServicoItem, idServico, idItem, idProduto, numRps, codVerRps, numNfse, codVerNfse) VALUES
  (1, 1, 1, 1, 0, '', 0, ''), (2, 1, 2, 2, 0, NULL, 0, NULL), (3, 2, 1, 1, 101, 'AB12CD34', 0, ''),
  (4, 2, 2, 2, 102, 'EF56GH78', 5001, 'NF5001AB')
;
UPDATE configuracoes SET valor = valor - 1 WHERE grupo = 'MYSQL' AND chave IN ('VERSAO_BD', 'VERSAO_BD_PRECOS',
  'VERSAO_BD_TIPO_PG', 'VERSAO_BD_PESSOAS', 'VERSAO_BD_ITENS', 'VERSAO_BD_ITENS_COMPOSICAO',
  'VERSAO_BD_MOVIMENTACAO', 'VERSAO_BD_SERVICOS_ITENS')
;
SET @exec_trigger = NULL
