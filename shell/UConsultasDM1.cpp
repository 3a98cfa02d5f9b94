#include "shell/UConsultasDM1.h"

#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "schema/uFactorySQLUpdate.h"
#include "voza/base/VOZaUtilTexto.h"


#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <atomic>
#include <map>
#include <optional>

namespace {

// Which post handlers a query runs.
enum class TEventos { Compartilhados, VeiculoTracao, Nenhum };

// What a shared query is: its eight SQL lines, its visible fields in grid
// order ("name" or "name \"label\"", separated by ", "), its calculated
// fields ("name:S<size>" text, "name:F" number, "name:C" money), the data
// source of its master, its post handlers, its money fields, its hidden
// fields declared with a label, and its edit masks ("field=mask").
struct TDefConsulta {
  const char* nome;
  std::vector<const char*> sql;
  const char* visiveis;
  const char* calculados = "";
  const char* mestre = "";
  TEventos eventos = TEventos::Compartilhados;
  const char* moeda = "";
  const char* ocultos = "";
  const char* mascaras = "";
};

// The joins of the movement lists (carrier and country).
#define TARV_JOINS_MOVIMENTACAO                                                          \
  "  LEFT JOIN nat_op AS n ON (n.idNatOp = m.idNatOp)"                                   \
  " LEFT JOIN pessoas AS t ON (t.idPessoa = m.IdTransportador)"                          \
  " LEFT JOIN paises AS pa ON (pa.codPais = m.codPais)"

const std::vector<TDefConsulta>& Definicoes() {
  using enum TEventos;
  static const std::vector<TDefConsulta> defs = {
      {"Movimentacao",
       {"SELECT m.*, n.descricao AS natOp, n.tipo AS tipoNatOp, n.alteraProduto,",
        "  t.razaoSocial AS transportador, t.cpfCnpj AS cpfCnpjTransp, t.rgIe AS rgIeTransp, pa.pais",
        "FROM movimentacao AS m", TARV_JOINS_MOVIMENTACAO, "", "", "ORDER BY m.idMovimentacao", ""},
       R"(idMovimentacao "ID", chaveNFe "Chave NF-e", tpNota "Tipo", modoMov "Modo", stMov "Situação", natOp "Nat. Op", dtMovimentacao "Movimentação", dtEmissao "Emissão", numNF "Num. NF\COO", nomePessoa "Nome", cpfCnpj "CPF\CNPJ", totalBruto "Total Bruto", valDesconto "Descontos", valAcrecimo "Acréscimos", totalLiquido "Total Líquido", cidade "Cidade", uf "UF", bairro "Bairro", logradouro "Logradouro", numero "Num. End.", complemento "Cmpl.", numFabricacao "ECF")",
       "", "", Compartilhados, "totalBruto,valDesconto,valAcrecimo,totalLiquido"},
      {"Itens",
       {"SELECT i.*, p.nome, p.un, p.ncm", "", "FROM itens AS i",
        "  LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto)", "WHERE idMovimentacao= :idMovimentacao", "",
        "ORDER BY i.idItem", ""},
       R"(idItem "Item", codCfop "CFOP", idProduto "Id. Produto", nome "Nome", un "Unid.", NCM, qtde "Qtde.", valUn "Val Unid.", subTotal "Subtotal", cstICMS "CST ICMS", pICMS "ICMS %", cstPIS "CST PIS", pPIS "PIS %", cstCOFINS "CST COFINS", pCOFINS "COFINS %", pesoLiquidoTotal "Peso Liquido Total", pesoBrutoTotal "Peso Bruto Total")",
       "CodDescProd:S80,QtdeUn:S30,pesoBrutoTotal:F,pesoLiquidoTotal:F", "Movimentacao", Compartilhados,
       "valUn,subTotal"},
      {"Empresa",
       {"SELECT *", "", "FROM empresa", "", "", "", "ORDER BY razaoSocial", ""},
       R"(razaoSocial "Razão Social", nomeFantasia "Nome Fantasia", cnpj "CNPJ", ie "Ins. Estatual", im "Ins. Municipal", cnae "CNAE", crt "CRT", cidade "Cidade", uf "UF", bairro "Bairro", logradouro "Logradouro", numero "Nº", complemento "Cmpl.", cep "CEP", tel "Telefone", email, homePage, ambiente, aguardando, arquivadas, enviar, enviadas, retorno, recusadas, Suframa, cpf, perfil, tpAtividade, contadorNome, contadorCpf, contadorCrc, contadorCnpj, contadorCodCidade, contadoruf, contadorcidade, contadorBairro, contadorLogradouro, contadorNumero, contadorComplemento, contadorCep, contadorTel, contadorFax, contadorEMail, diaPagamentoICMS, diasAtrazo, multa, jurosDia, tributacaoIss, pastaISS, cnaeSecundarios, pNfse, idToken, csc)",
       "", "", Nenhum},
      {"TipoPg",
       {"SELECT t.*, p.razaoSocial AS Nome", "", "FROM tipo_pg AS t",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = t.idPessoa)", "", "", "ORDER BY t.codTipoPg", ""},
       R"(codTipoPg "Cód. Tipo Pag.", descricao "Descrição", Nome "Financeira", parcelado "Parcelado", taxa "Taxa")"},
      {"Contas",
       {"SELECT c.*, p.razaoSocial AS Nome, p.nomeFantasia,",
        "  IF(IFNULL(p.tel, '') = '', p.cel, IF(IFNULL(p.cel, '') = '', p.tel, CONCAT(p.tel, ' / ', p.cel))) AS "
        "Contatos, cc.descricao AS ContaCaixa, ce.descricao AS CentroCusto, b.descricao AS BancoBoleto",
        "FROM contas AS c",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)"
        " LEFT JOIN contas_caixa AS cc ON (cc.codContasCaixa = c.codContasCaixa)"
        " LEFT JOIN centro_custo AS ce ON (ce.idCentroCusto = c.idCentroCusto)"
        " LEFT JOIN caixas AS b ON (b.idCaixa = c.idBancoBoleto)",
        "", "", "ORDER BY c.idConta", ""},
       R"(idConta "ID", dtLancamento "Dt. Lançam.", Nome, dtVencimento "Dt. Vencim.", Parcelas, valor "Valor", dtBaixa "Dt. Baixa", valBaixa "Val. Baixa", historico "Histórico", CentroCusto "Centro de Custo")",
       "Parcelas:S15", "", Compartilhados, "valor,valBaixa,valDesconto,valMulta,valJuros,valTaxa"},
      {"Pessoas",
       {"SELECT p.*, c.uf, c.cidade, cl.descricao, cl.corLetra, cl.corRealce,",
        "  ct.razaoSocial AS Contador, pa.pais", "FROM pessoas AS p",
        "  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"
        " LEFT JOIN classificacao AS cl ON (cl.idClassificacao = p.idClassificacao)"
        " LEFT JOIN pessoas AS ct ON (ct.idPessoa = p.idContador)"
        " LEFT JOIN paises AS pa ON (pa.codPais = p.codPais)",
        "", "", "ORDER BY p.idPessoa", ""},
       R"(idPessoa "ID", status "Status", tipo "Tipo", razaoSocial "Razão Social", nomeFantasia "Nome Fantasia", cpfCnpj "CPF\CNPJ", rgIe "RG\Ins. Estadual", descricao "Classificação", im "Ins. Municipal", suframa "Suframa", uf "UF", cidade "Cidade", bairro "Bairro", logradouro "Logradouro", numero "Número", complemento "Complemento", cep "Cep", tel "Tel", cel "Cel", dtNascimento "Dt. Nascimento")",
       "", "", Compartilhados, "salarioFixo,limiteCredito,contratoValor"},
      {"Cidades",
       {"SELECT *", "", "FROM cidades", "", "", "", "ORDER BY uf, cidade", ""},
       R"(codCidade, uf, cidade)", "", "", Nenhum},
      {"Produtos",
       {"SELECT p.*, g.descricao AS grupo, g.tipo, e.estoque, m.descricao AS marca", "", "FROM produtos AS p",
        "  LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"
        " LEFT JOIN produtos_estoque AS e ON (e.idProduto = p.idProduto)"
        " LEFT JOIN marcas AS m ON (m.idMarca = p.idMarca)",
        "", "", "ORDER BY p.idProduto", ""},
       R"(idProduto "ID", grupo "Grupo", nome "Nome", marca "Marca", localizacao "Localização", un "Unid.", valVenda "Val. Venda", estoque "Estoque", referencia "Referência", codBarras "Cód. Barras", EstoqueMin "Estoque Min.", cstICMS "CST ICMS", pRedICMS "Red. ICMS %", pICMS "ICMS %", pAgrICMSST "Agr. ICMS ST %", pRedICMSST "Red. ICMS ST %", pICMSST "ICMS ST %", cstIPI "CST IPI", pIPI "IPI %", cstPIS "CST PIS", pPIS "PIS %", cstCOFINS "CST COFINS", pCOFINS "COFINS %")",
       "", "", Compartilhados, "valVenda,valCompra,valAquisicao,custo"},
      {"NatOp",
       {"SELECT *", "", "FROM nat_op", "", "", "", "ORDER BY idNatOp", ""},
       R"(idNatOp "ID", tipo "Tipo", descricao "Descrição")"},
      {"CFOPs",
       {"SELECT c.*, n.descricao AS NatOp", "", "FROM cfops AS c",
        "  LEFT JOIN nat_op AS n ON (n.idNatOp = c.idNatOp)", "", "", "ORDER BY c.codCfop", ""},
       R"(codCfop "CFOP", NatOp "Nat. Op.", descricao "Descrição")", "", "", Nenhum},
      {"AIDFs",
       {"SELECT *", "", "FROM aidfs", "", "", "", "ORDER BY idAidf", ""},
       R"(idAidf "ID", especie "Espécie", serie "Série", aidf "AIDF", ultimoNumero "Último Nº")"},
      {"ContasCaixa",
       {"SELECT c.*, IF(c.drg = 'S', 'Sim', 'Não') AS DRG1", "", "FROM contas_caixa AS c", "", "", "",
        "ORDER BY c.codContasCaixa", ""},
       R"(codContasCaixa "Cod. Contas do Caixa", descricao "Descrição", tipo "Tipo", tipoLancamento "Tipo Lançamento", DRG1 "DRG", drgBase "DRG Base")",
       "", "", Nenhum},
      {"LivroCaixa",
       {"SELECT l.*, cc.descricao AS contaCaixa, o.login AS Operador, cx.descricao AS nomeCaixa,",
        "  c.idPessoa, p.razaoSocial", "FROM livro_caixa AS l",
        "  LEFT JOIN contas_caixa AS cc ON (cc.codContasCaixa = l.codContasCaixa)"
        " LEFT JOIN acesso_operadores AS o ON (o.idOperador = l.caixa)"
        " LEFT JOIN caixas AS cx ON (cx.idCaixa = l.idCaixa)"
        " LEFT JOIN contas AS c ON (c.idConta = l.docGerador)"
        " LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)",
        "", "", "ORDER BY l.idLivroCaixa", ""},
       R"(idLivroCaixa "ID", dtLancamento "Dt. Lançamento", tipo "Tipo", nomeCaixa "Nome Caixa", Operador, valor "Valor", codTipoPg "Tipo Pg", docGerador "Doc. Gerador", razaoSocial "Razão Social", historico "Histórico", contaCaixa "Conta Caixa", dtCadastro "Dt. Cadastro")",
       "", "", Compartilhados, "valor"},
      {"Bancos",
       {"SELECT *", "", "FROM bancos", "", "", "", "ORDER BY codBanco", ""},
       R"(codBanco, nome)", "", "", Nenhum},
      {"Cheques",
       {"SELECT ch.*, c.historico, c.tipo, p.razaoSocial AS cliente, b.nome AS nomeBanco", "", "FROM cheques AS ch",
        "  LEFT JOIN contas AS c ON (c.idConta = ch.idConta)"
        " LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)"
        " LEFT JOIN bancos AS b ON (b.codBanco = ch.codBanco)",
        "", "", "ORDER BY ch.idCheque", ""},
       R"(idCheque "ID", status "Status", dtCadastro "Dt. Cadastro", bomPara "Bom para", tipo, cliente, historico, nomeBanco, agencia "Agência", conta "Conta", numero "Numero", valor "Valor", proprietario "Titular", cpf "CPF", fone1 "Fone 1", forne2 "Forne 2")",
       "", "", Compartilhados, "valor"},
      {"PlanoVendas",
       {"SELECT p.*, t1.descricao AS tipoPgEnt, t2.descricao AS tipoPgPar", "", "FROM plano_vendas AS p",
        "  LEFT JOIN tipo_pg AS t1 ON (t1.codTipoPg = p.codTipoPgEnt)"
        " LEFT JOIN tipo_pg AS t2 ON (t2.codTipoPg = p.codTipoPgPar)",
        "", "", "ORDER BY p.idPlanoVenda", ""},
       R"(idPlanoVenda "ID", nome "Nome", ativo "Ativo", entradaMin "Entr. Min. %", descontoMax "Desc. Max. %", juros "Juros %", comissao "Comissão %", intervalo "Intervalo", tipoPgEnt "Tipo Pgto. Ent.", tipoPgPar "Tipo Pgto. Par")"},
      {"Vendas",
       {"SELECT v.*, c.email, c.cep, c.bairro, c.logradouro, c.numero, ci.cidade, ci.uf, c.tel, c.cel, "
        "c.nomeFantasia, c.complemento, c.rgIe,",
        "  ve.razaoSocial AS nomeVendedor, pv.nome AS nomePlanoVenda, pv.codTipoPgEnt, pv.codTipoPgPar",
        "FROM vendas AS v",
        "  LEFT JOIN pessoas AS c ON (c.idPessoa = v.idCliente)"
        " LEFT JOIN cidades AS ci ON (ci.codCidade = c.codCidade)"
        " LEFT JOIN pessoas AS ve ON (ve.idPessoa = v.idVendedor)"
        " LEFT JOIN plano_vendas AS pv ON (pv.idPlanoVenda = v.idPlanoVenda)",
        "", "", "ORDER BY v.idVenda", ""},
       R"(idVenda "ID", dtVenda "Dt. Venda", hrVenda "Hr. Venda", nomeStatus "Status", razaoSocial "Cliente", cpfCnpj "CPF/CNPJ", nomePlanoVenda "Plano de Venda", nomeVendedor "Vendedor", subtotal "Subtotal $", vDesconto "Desconto $", vEntrada "Entrada $", qtdeParcelas "Qtde. Parcelas", vParcela "Parcela $", vTotal "Total $")",
       "nomeStatus:S10", "", Compartilhados, "subtotal,vDesconto,vAcrescimo,frete,vEntrada,vJuros,vParcela,vTotal"},
      {"ItensVendas",
       {"SELECT i.*", "", "FROM itens_vendas AS i", "", "WHERE i.idVenda= :idVenda", "", "ORDER BY i.idItem", ""},
       R"(idItem "Item", nome "Nome", un "Unid.", qtde "Qtde.", vUnComissao3 "Val. Un", vDesconto "Desconto $", vAcrescimo "Acréscimo $", vTotal "Total", cancelado, M2)",
       "vUnComissao3:C,M2:S40,CodDescProd:S80,pesoBrutoTotal:F,pesoLiquidoTotal:F", "Vendas", Compartilhados,
       "valUn,vDesconto,vAcrescimo,vTotal,vSubTotal"},
      {"Ncm",
       {"SELECT *", "", "FROM ncm", "", "", "", "ORDER BY codNcm", ""},
       R"(codNcm "Cod. NCM", descricao "Descrição")", "", "", Nenhum},
      {"Classificacao",
       {"SELECT *", "", "FROM classificacao", "", "", "", "ORDER BY idClassificacao", ""},
       R"(idClassificacao "ID", descricao "Classificação")"},
      {"Caixas",
       {"SELECT *", "", "FROM caixas", "", "", "", "ORDER BY idCaixa", ""},
       R"(idCaixa "ID", tipo "Tipo", descricao "Descrição", razaoSocial "Cedente", agencia "Agência", conta "Conta", convenio "Convênio", codigoCedente "Cód. Cedente", carteira "Carteira", modalidade "Modalidade", aceite "Aceite", vCusto "Custo", obsDoBoleto "OBS")",
       "", "", Compartilhados, "vCusto"},
      {"OperadorCaixa",
       {"SELECT oc.*, o.nomeExibicao AS operador, c.descricao AS caixa", "", "FROM operador_caixa AS oc",
        "  LEFT JOIN acesso_operadores AS o ON (o.idOperador = oc.idOperador)"
        " LEFT JOIN caixas AS c ON (c.idCaixa = oc.idCaixa)",
        "", "", "ORDER BY oc.idOperador, oc.idCaixa", ""},
       R"(idOperador, operador, idCaixa, caixa)", "", "", Nenhum},
      {"Composicao",
       {"SELECT c.*, p.nome, p.un, p.valAquisicao AS valCompra", "", "FROM composicao AS c",
        "  INNER JOIN produtos AS p ON (p.idProduto = c.idComponente)", "", "", "ORDER BY p.nome", ""},
       R"(idComponente "ID", nome "Nome", un "UN", qtdeCalc "Qtde.", perda "Perda", valCompra "Val. Comp.", subtotal "SubTotal")",
       "qtdeCalc:F,subtotal:C", "", Nenhum, "valCompra"},
      {"Solicitacao",
       {"SELECT s.*, st.nome", "", "FROM solicitacao AS s",
        "  LEFT JOIN setores AS st ON (st.idSetor = s.idSolicitante)", "", "", "ORDER BY s.idSolicitacao", ""},
       R"(idSolicitacao "ID", situacao "Status", dtEmissao "Dt. Emissão", dtResposta "Dt. Resposta", nome "Setor", nomeSolicitante "Solicitante", motivoSolicitacao "Motiv. Solicitação")",
       "situacao:S10"},
      {"SolicitacaoItens",
       {"SELECT i.*, p.nome, p.un", "", "FROM solicitacao_itens AS i",
        "  LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto)", "WHERE i.idSolicitacao= :idSolicitacao", "",
        "ORDER BY i.idItem", ""},
       R"(idItem "Id. Item", tipo "Tipo", un "Un.", idProduto "Cód. Produto", nome "Produto", qtde "Qtde", cancelado "Cancelado")",
       "", "Solicitacao"},
      // The one list whose default order sits on the last line.
      {"Setores",
       {"SELECT *", "", "FROM setores", "", "", "", "", "ORDER BY idSetor"},
       R"(idSetor "ID", nome "Nome")"},
      {"Comissoes",
       {"SELECT *", "", "FROM comissoes", "", "", "", "ORDER BY idComissao", ""},
       R"(idComissao, idVendedor, idConta, dtBase, tipo, status, vValor, historico)", "", "", Compartilhados,
       "vValor"},
      {"Diferenca",
       {"SELECT *", "", "FROM diferenca", "", "", "", "ORDER BY idDiferenca", ""},
       R"(dtBase "Dt. Base", historico "Histórico", tipo "Tipo", vValor "Valor")", "", "", Compartilhados, "vValor"},
      {"Rotas",
       {"SELECT r.*, p.razaoSocial AS Vendedor", "", "FROM rotas AS r",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = r.idVendedor)", "", "", "ORDER BY r.idRota", ""},
       R"(idRota "ID", nome "Nome", Vendedor)"},
      {"Entrega",
       {"SELECT e.*, o.nomeExibicao AS nomeRespEntrega, c.razaoSocial AS nomeCliente, ci.uf, ci.cidade, c.bairro, "
        "c.logradouro, c.numero",
        "", "FROM entrega AS e",
        "  INNER JOIN vendas AS v ON (v.idVenda = e.idVenda)"
        " LEFT JOIN pessoas AS c ON (c.idPessoa = v.idCliente)"
        " LEFT JOIN cidades AS ci ON (ci.codCidade = c.codCidade)"
        " LEFT JOIN acesso_operadores AS o ON (o.idOperador = e.idRespEntrega)",
        "", "", "ORDER BY e.idEntrega", ""},
       R"(idEntrega "ID", idVenda "ID Venda", situacao "Situação", cidade "Cidade", nomeCliente "Cliente", Geracao "Gerado em", dtSaida "Dt Saida", hrSaida "Hr Saida", dtEntrega "Dt Entrega", hrEntrega "Hr Entrega", nomeRespEntrega "Responsável", motivoRecusa "Motivo da recusa")"},
      {"EntregaItens",
       {"SELECT *", "", "FROM entrega_itens", "", "WHERE idEntrega= :idEntrega", "", "ORDER BY idEntrega, idItem", ""},
       R"(idItem "Item", idProduto "ID Produto", nome "Nome", un "UN", qtde "Quantidade", qtdeDevolvida "Qtde. Devolvida")",
       "", "Entrega"},
      {"TabelaPrecos",
       {"SELECT *", "", "FROM tabela_precos", "", "", "", "ORDER BY idTabelaPreco", ""},
       R"(idTabelaPreco "ID", nome "Nome", descricao "Descrição", comissaoVenda "Comissão %")"},
      {"Precos",
       {"SELECT p.*, t.nome", "", "FROM precos AS p",
        "  LEFT JOIN tabela_precos AS t ON (t.idTabelaPreco = p.idTabelaPreco)", "", "", "ORDER BY p.idTabelaPreco",
        ""},
       R"(nome "Nome", valVenda "Val. Venda", qtde "Qtde")", "", "", Compartilhados, "valVenda"},
      {"Estoque",
       {"SELECT *", "", "FROM estoque", "", "", "", "ORDER BY idEstoque", ""},
       R"(idEstoque "ID", status "Status", descricao "Descrição")"},
      {"Descriminacao",
       {"SELECT *", "", "FROM descriminacao", "", "WHERE idConta= :idConta", "", "ORDER BY idItem", ""},
       R"(idItem "Item", nome "Descrição", qtde "Qtde", valUn "Val. Un", vTotal "Total")", "", "Contas", Nenhum,
       "valUn,vTotal"},
      {"NumSeries",
       {"SELECT *", "", "FROM num_series", "", "", "", "ORDER BY numSerie", ""},
       R"(numSerie "Num. Série")", "", "", Nenhum},
      {"FornecedorProdutos",
       {"SELECT f.*, p.nome, pe.razaoSocial", "", "FROM fornecedor_produtos AS f",
        "  LEFT JOIN produtos AS p ON (p.idProduto = f.idProduto)"
        " LEFT JOIN pessoas AS pe ON (pe.idPessoa = f.idPessoa)",
        "", "", "ORDER BY f.idFornecedorProduto", ""},
       R"(idProduto "ID Produto", nome "Produto", codFornecedor "Código Fornecedor", idPessoa "ID Fornecedor", razaoSocial "Fornecedor")"},
      {"Compras",
       {"SELECT c.*, p.razaoSocial, p.cpfCnpj, p.rgIe, p.logradouro, p.bairro, p.numero, p.complemento, p.cep, "
        "p.email, p.tel, p.cel,",
        "  ci.cidade, ci.uf", "FROM compras AS c",
        "  INNER JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)"
        " LEFT JOIN cidades AS ci ON (ci.codCidade = p.codCidade)",
        "", "", "ORDER BY c.idCompra", ""},
       R"(idCompra "Código", status "Status", idPessoa "Cód. Fornecedor", razaoSocial "Razão Social", dtEmissao "Dt. Emissão", hrEmissao "Hr. Emissão", logradouro "Logradouro", bairro "Bairro", numero "Número", complemento "Complemento", cep "Cep", cidade "Cidade", uf "UF", email "Email", tel "Tel", cel "Cel", vTotal "Total", praso, obs "Obs.")",
       "", "", Compartilhados, "vEntrada,vParcela,vTotal"},
      {"ItensCompras",
       {"SELECT i.*, p.nome", "", "FROM itens_compras AS i",
        "  LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto)", "WHERE i.idCompra= :idCompra", "",
        "ORDER BY i.idItem", ""},
       R"(idItem "Item", idProduto "Cód. Produto", nome "Nome", qtde "Qtde", valUn "Val. Un", subTotal "SubTotal", valFrete, totalParcial "Total Parcial")",
       "totalParcial:C", "Compras", Compartilhados, "valUn,subTotal,valFrete"},
      {"NatReceita",
       {"SELECT *", "", "FROM nat_receita", "", "", "", "ORDER BY idNatReceita", ""},
       R"(idNatReceita "Cód. Fiscal", cst "CST", natReceita "Cód. Natureza Receita", descricao "Descrição")", "", "",
       Nenhum},
      {"FaixaPreco",
       {"SELECT *", "", "FROM faixa_preco", "", "", "", "ORDER BY idFaixaPreco", ""},
       R"(idFaixaPreco "ID", descricao "Descrição", percentual "Percentual")"},
      {"Servicos",
       {"SELECT s.*, p.razaoSocial, c.uf, c.cidade", "", "FROM servicos AS s",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = s.idPessoa)"
        " LEFT JOIN cidades AS c ON (c.codCidade = s.codcidade)",
        "", "", "ORDER BY s.idServico", ""},
       R"(idServico "ID", cancelado "Cancelado", idPessoa "Id Pessoa", especie "Espécie", serie "Série", chaveNFe "Chave", dtEmissao "Dt. emissão", dtPrestacao "Dt. Prestação", razaoSocial "Razão Social", uf "UF", cidade "Cidade", bairro "Bairro", logradouro "Logradouro", numero "Número", vTotal "Total", codServio "Cód. Serviço", vRecTribCofins "Rec.Trib. COFINS", vRecTribPis "Rec.Trib. PIS", vRecTribCsl "Rec.Trib. CSL", vRecTribIrpj "Rec.Trib. IRPJ", vCofinsRetFonte "COFINS Ret. Fonte", vPisRetFonte "PIS Ret. Fonte", vCslRetFonte "CSL Ret. Fonte", vIrpjRetFonte "IRPJ Ret. Fonte", vInssRetFonte "INSS Ret. Fonte", vIrrfRetFonte "IRRF Ret. Fonte", AMIDF, vSus "Val. SUS", idVenda)",
       "", "", Compartilhados,
       "vTotal,vRecTribCofins,vRecTribPis,vRecTribCsl,vRecTribIrpj,vCofinsRetFonte,vPisRetFonte,vCslRetFonte,"
       "vIrpjRetFonte,vInssRetFonte,vIrrfRetFonte,vSus"},
      {"ServicosItens",
       {"SELECT i.*, p.nome", "", "FROM servicos_itens AS i",
        "  LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto)", "WHERE idServico = :idServico", "",
        "ORDER BY i.idItem", ""},
       R"(idItem "Item", cancelado "Cancelado", idProduto "ID", nome "Nome", valUn, qtde, vSubTotal "SubTotal", bcISS, aliquotaISS, vISS, vIRRF, vINSS, vCSLL, cstPIS, bcPIS, pPIS, vPIS, cstCOFINS, bcCOFINS, pCOFINS, vCOFINS, obs, numRps, codVerRps, numNfse, codVerNfse)",
       "", "Servicos", Compartilhados, "valUn,vSubTotal,bcISS,vISS,vIRRF,vINSS,vCSLL,bcPIS,vPIS,bcCOFINS,vCOFINS"},
      {"ConhecimentoTransporte",
       {"SELECT ct.*, p.razaoSocial, p.cpfCnpj, p.rgIe, c.cidade", "", "FROM conhecimento_transporte AS ct",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = ct.remetente)"
        " LEFT JOIN cidades AS c ON (c.codCidade = ct.codCidadeColeta)",
        "", "", "ORDER BY ct.idConhecimentoTransporte", ""},
       R"(idConhecimentoTransporte "ID", chaveAcesso "Chave CT-e", razaoSocial "Razão Social", cpfCnpj "CPF/CNPJ", rgIe "RG/IE", cidade "Cidade Coleta", ufColeta "UF Coleta", numero "Número", operacao "Operação", especie "Espécie", serie "Série", dtEmissao "Dt. Emissão", dtEntrada "Dt. Entrada/Prestação", valorTotal "Valor Total")",
       "", "", Compartilhados, "valorTotal"},
      {"NotasReferenciadas",
       {"SELECT *", "", "FROM notas_referenciadas", "", "WHERE idMovimentacao= :idMovimentacao", "",
        "ORDER BY idNotasReferenciadas", ""},
       R"(idNotasReferenciadas "ID", TipoDesc, refNFe "NFe", cUF "Cód. UF", dtEmissao "Dt. Emissão", CNPJ, modelo "Modelo", serie "Série", nNF "Num. NF", nECF "Num. ECF", nCOO "COO")",
       "TipoDesc:S20", "Movimentacao"},
      // Listed beside the purchases, but not filtered by them.
      {"Cnaes",
       {"SELECT *", "", "FROM cnaes", "", "", "", "ORDER BY idCnae", ""},
       R"(idCnae "ID", descricao)", "", "Compras", Nenhum},
      {"Cps",
       {"SELECT *", "", "FROM cps", "", "", "", "ORDER BY codServico", ""},
       R"(codServico "Cód. Serviço", descricao "Descrição")", "", "Compras", Nenhum, "", "", "codServico=99.99;0;_"},
      {"Manifesto",
       {"SELECT *", "", "FROM manifesto", "", "", "", "ORDER BY idManifesto", ""},
       R"(idManifesto "ID", Status, chaveMDFe "Chave MDFe", numMDF "Num. MDF", dtEmissao "Dt. Emissão", hrEmissao "Hr. Emissão", dtIniViagem "Dt. Ini. Viagem", hrIniViagem "Hr. Ini. Viagem", UFIni "UF Carregamento", UFFim "UF Descarregamento", RNTRC, CIOT, vCarga "Valor Carga", pesoCarga "Peso Carga")",
       "Status:S10", "", Compartilhados, "vCarga"},
      {"CidadeCarregamento",
       {"SELECT cm.*, c.cidade, c.uf", "", "FROM cidade_manifesto AS cm",
        "  LEFT JOIN cidades AS c ON (c.codCidade = cm.codCidade)",
        "WHERE cm.idManifesto= :idManifesto AND cm.tipo = 'C'", "", "ORDER BY cm.idCidadeManifesto", ""},
       R"(cidade "Cidade", uf "UF")", "", "Manifesto"},
      {"Percuso",
       {"SELECT *", "", "FROM percuso", "", "WHERE idManifesto= :idManifesto", "", "ORDER BY idItem", ""},
       R"(UFPer "UF Percuso")", "", "Manifesto"},
      {"Lacres",
       {"SELECT *", "", "FROM lacres", "", "WHERE idManifesto= :idManifesto", "", "ORDER BY idLacre", ""},
       R"(nLacre "Lacre")", "", "Manifesto"},
      {"VeiculoTracao",
       {"SELECT v.*, p.razaoSocial, p.cpfCnpj, p.rgIe, p.rntc, c.uf AS ufPes", "", "FROM veiculos AS v",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = v.idPessoa)"
        " LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)",
        "WHERE v.tipo = 'T'", "", "ORDER BY v.idVeiculo", ""},
       R"(idVeiculo, idManifesto, idPessoa, tipo, tipoProp, cInt, UF, placaVeiculo, RENAVAM, tara, capKG, capM3, tpRod, tpCar, razaoSocial, cpfCnpj, rgIe, rntc, ufPes)",
       "", "", VeiculoTracao},
      {"Motorista",
       {"SELECT m.*, p.razaoSocial, p.cpfCnpj", "", "FROM motorista AS m",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = m.idPessoa)", "WHERE m.idManifesto= :idManifesto", "",
        "ORDER BY p.razaoSocial", ""},
       R"(razaoSocial "Nome", cpfCnpj "CPF")", "", "Manifesto"},
      {"VeiculoReboque",
       {"SELECT v.*, p.razaoSocial, p.cpfCnpj, p.rgIe, p.rntc, c.uf AS ufPes", "", "FROM veiculos AS v",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = v.idPessoa)"
        " LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)",
        "WHERE v.idManifesto= :idManifesto AND v.tipo = 'R'", "", "ORDER BY v.idVeiculo", ""},
       R"~(cInt "Cód. Interno", placaVeiculo "Placa", RENAVAM, TipoCarroceria "Tipo de Carroceria", UF "UF Licenciamento", tara "Tara (KG)", capKG "Capacidade (KG)", capM3 "Capacidade (M3)", Propriedade, rntc "RNTRC", razaoSocial "Nome", cpfCnpj "CPF/CNPJ", rgIe "IE", ufPes "UF", TipoProprietario "Tipo de Proprietário")~",
       "TipoCarroceria:S20,Propriedade:S10,TipoProprietario:S20", "Manifesto"},
      {"ValesPed",
       {"SELECT *", "", "FROM vales_ped", "", "WHERE idManifesto= :idManifesto", "", "ORDER BY idValesPed", ""},
       R"(CNPJForn "CNPJ Forn.", CNPJPg "CNPJ Resp.", nCompra "Número")", "", "Manifesto"},
      {"CidadeDescarregamento",
       {"SELECT cm.*, c.cidade, c.uf", "", "FROM cidade_manifesto AS cm",
        "  LEFT JOIN cidades AS c ON (c.codCidade = cm.codCidade)",
        "WHERE cm.idManifesto= :idManifesto AND cm.tipo = 'D'", "", "ORDER BY cm.idCidadeManifesto", ""},
       R"(uf "UF", cidade "Cidade")", "", "Manifesto"},
      {"UnidTransp",
       {"SELECT *", "", "FROM unidades_transporte", "", "WHERE idNfeManifesto = :idNfeManifesto", "",
        "ORDER BY idUnidTransp", ""},
       R"(Tipounid "Tipo da Unidade", identiUnidTransp "Identificação")", "Tipounid:S20", "NFeMDF"},
      {"LacresUnidTransp",
       {"SELECT *", "", "FROM lacres", "", "WHERE idUnidTransp = :idUnidTransp", "", "ORDER BY idLacre", ""},
       R"(nLacre "Lacre")", "", "UnidTransp"},
      {"Prospeccao",
       {"SELECT pr.*, p.razaoSocial AS nomeVendedor", "", "FROM prospeccao AS pr",
        "  LEFT JOIN pessoas AS p ON (p.idPessoa = pr.idVendedor)", "", "", "ORDER BY pr.idProspeccao", ""},
       R"(idProspeccao "ID", Situacap "Situação", nomeVendedor "Vendedor", nomeReacao "Reação", orcamento "Sol. Orçamento", dtProspeccao "Dt. Prospecção", hrProspeccao "Hr. Prospecção", nome "Nome", responsavel "Responsável", tel "Tel", cel "Cel")",
       "Situacap:S15,nomeReacao:S25,orcamento:S5", "", Nenhum},
      {"Processos",
       {"SELECT pr.*, cr.login AS Criador, pp.login AS Proprietario, c.razaoSocial AS NomeCliente,",
        "  (SELECT spo.idSetor FROM setores_por_operador AS spo WHERE spo.idOperador = pr.idProprietario ORDER BY "
        "spo.idSetor LIMIT 1) AS idSetor, (SELECT s.nome FROM setores_por_operador AS spo INNER JOIN setores AS s "
        "ON (s.idSetor = spo.idSetor) WHERE spo.idOperador = pr.idProprietario ORDER BY spo.idSetor LIMIT 1) AS "
        "Setor, (SELECT MIN(h.dtHrRegistro) FROM processos_historico AS h WHERE h.idProcesso = pr.idProcesso AND "
        "h.status = 1) AS dtHrAbertura, (SELECT MAX(h.dtHrRegistro) FROM processos_historico AS h WHERE "
        "h.idProcesso = pr.idProcesso AND h.status = 3) AS dtHrEncerramento, DATE_ADD((SELECT MIN(h.dtHrRegistro) "
        "FROM processos_historico AS h WHERE h.idProcesso = pr.idProcesso AND h.status = 1), INTERVAL (SELECT "
        "MIN(i.praso) FROM processos_itens AS i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NULL) DAY) "
        "AS FimDoPrazo",
        "FROM processos AS pr",
        "  LEFT JOIN acesso_operadores AS cr ON (cr.idOperador = pr.idCriador)"
        " LEFT JOIN acesso_operadores AS pp ON (pp.idOperador = pr.idProprietario)"
        " LEFT JOIN pessoas AS c ON (c.idPessoa = pr.idCliente)",
        "", "", "ORDER BY pr.idProcesso", ""},
       R"(dtHrAbertura "Abertura", FimDoPrazo "Fim do prazo", dtHrEncerramento "Encerramento", NomeCliente, descricao "Descrição", Setor, Proprietario, Criador, idProcesso "ID")"},
      {"ProcessosHistorico",
       {"SELECT h.*, o.login AS Operador, a.nome AS Arquivo", "", "FROM processos_historico AS h",
        "  LEFT JOIN acesso_operadores AS o ON (o.idOperador = h.idOperador)"
        " LEFT JOIN arquivos AS a ON (a.idProcessoHistorico = h.idProcessoHistorico)",
        "WHERE h.idProcesso= :idProcesso", "", "ORDER BY h.dtHrRegistro DESC, h.idProcessoHistorico DESC", ""},
       R"(idProcessoHistorico "ID", dtHrRegistro "Registro", StatusDesc, Operador, descricao "Descrição", Arquivo)",
       "StatusDesc:S15", "Processos"},
      {"ProcessosBase",
       {"SELECT *", "", "FROM processos_base", "", "", "", "ORDER BY idProcessoBase", ""},
       R"~(idProcessoBase "ID", descProcesso "Descrição", praso "Prazo (Dias)")~", "descProcesso:S100"},
      {"ProcessosItens",
       {"SELECT *", "", "FROM processos_itens", "", "WHERE idProcesso= :idProcesso", "", "ORDER BY idItem", ""},
       R"(idItem "Item", conclusao "Conclusão", descricao "Descrição")", "", "Processos"},
      {"Arquivos",
       {"SELECT *", "", "FROM arquivos", "", "", "", "ORDER BY idArquivo", ""},
       R"(idArquivo "ID", nome "Nome")"},
      {"BancoHoras",
       {"SELECT b.*, p.razaoSocial, o.nomeExibicao", "", "FROM banco_horas AS b",
        "  INNER JOIN pessoas AS p ON (p.idPessoa = b.idFuncionario)"
        " LEFT JOIN acesso_operadores AS o ON (o.idOperador = b.idOperador)",
        "", "", "ORDER BY b.idBancoHora", ""},
       R"(idBancoHora "ID", idFuncionario "Cód. Funcionário", razaoSocial "Funcionário", dtLancamento "Dt. Lançamento", tipo "Tipo", horas "Horas", historico "Histórico")"},
      {"CentroCusto",
       {"SELECT *", "", "FROM centro_custo", "", "", "", "ORDER BY idCentroCusto", ""},
       R"(idCentroCusto "ID", descricao "Descrição")"},
      {"MalaDireta",
       {"SELECT *", "", "FROM mala_direta", "", "", "", "ORDER BY idMalaDireta", ""},
       R"(idMalaDireta "ID", descricao "Descrição")"},
      {"MaquinetaPOS",
       {"SELECT *", "", "FROM maquineta_pos", "", "", "", "ORDER BY idMaquinetaPOS", ""},
       R"(idMaquinetaPOS "ID", descricao "Descrição", adquirente "Adquirente", serial "Serial", codigoEstabelecimento "Cód. Estabelecimento")",
       "", "", Compartilhados, "", R"(ChaveRequisicao "Chave Requisição")"},
      {"ECF",
       {"SELECT *", "", "FROM ecf", "", "", "", "ORDER BY idEcf", ""},
       R"(idEcf, numFabricacao, numECF, IdentNacional, letraMFAdicional, tipo, marca, modelo, versaoSB, dtInstalacaoSB, hrInstalacaoSB)"},
      {"Reducoes",
       {"SELECT *", "", "FROM reducoes", "", "", "", "ORDER BY numFabricacao, dtMovimento", ""},
       R"(idReducao, idEcf, numFabricacao, dtMovimento, dtEmissao, hrEmissao, numOrdUsu, CRO, CRZ, COO, ISSQN, GT, GTInicial)",
       "", "", Compartilhados, "GT,GTInicial"},
      {"Totalizadores",
       {"SELECT *", "", "FROM totalizadores", "", "WHERE idReducao= :idReducao", "", "ORDER BY codTotalizador", ""},
       R"(idReducao, codTotalizador, valor)", "", "Reducoes", Nenhum, "valor"},
      {"DocNaoFiscais",
       {"SELECT *", "", "FROM docs_nao_fiscais", "", "", "", "ORDER BY idDocsNaoFiscais", ""},
       R"(idDocsNaoFiscais, idEcf, numFabricacao, coo, gnf, grg, cdc, cer, denominacao, dtEmissao, hrEmissao, idVenda)"},
      {"Aliquotas",
       {"SELECT *", "", "FROM aliquotas", "", "", "", "ORDER BY ordem", ""},
       R"(codAliquota "Cód. Aliquota", descricao "Descrição", codCfop "Cód. CFOP")", "", "", Nenhum},
      {"TransferenciaLoja",
       {"SELECT m.*, n.descricao AS natOp, n.alteraProduto,",
        "  t.razaoSocial AS transportador, t.cpfCnpj AS cpfCnpjTransp, t.rgIe AS rgIeTransp, pa.pais, o.nomeExibicao",
        "FROM movimentacao AS m", TARV_JOINS_MOVIMENTACAO " LEFT JOIN acesso_operadores AS o ON (o.idOperador = m.idOperador)",
        "", "", "ORDER BY m.idMovimentacao", ""},
       R"(idMovimentacao "ID", stMov "Situação", dtEmissao "Dt. Emissão", hrEmissao "Hr. Emissão", dtMovimentacao "Dt. Movimentação", hrMovimentacao "Hr. Movimentação", nomePessoa "Razão Social", nomeExibicao "Operador", totalLiquido "Total")",
       "", "", Compartilhados, "totalBruto,valDesconto,valAcrecimo,totalLiquido"},
      {"ItensTransferenciaLoja",
       {"SELECT i.*, p.nome, p.un, p.valCompra", "", "FROM itens AS i",
        "  LEFT JOIN produtos AS p ON (p.idProduto = i.idProduto)", "WHERE idMovimentacao= :idMovimentacao", "",
        "ORDER BY i.idItem", ""},
       R"(idItem "Item", idProduto "Id. Produto", nome "Nome", un "UND", qtde "Qtde", valCompra "Val. Compra", valUn "Val. Venda", subTotal "SubTotal")",
       "", "TransferenciaLoja", Compartilhados, "valCompra,valUn,subTotal"},
      {"GrupoProdutos",
       {"SELECT g.*, c.descricao AS Categoria", "", "FROM grupo_produtos AS g",
        "  LEFT JOIN categorias AS c ON (c.idCategoria = g.idCategoria)", "", "", "ORDER BY g.idgrupoProduto", ""},
       R"(idgrupoProduto "ID", Categoria, descricao "Descrição", tipo "Tipo", SubTipo "Sub-tipo")"},
      {"Categorias",
       {"SELECT *", "", "FROM categorias", "", "", "", "ORDER BY idCategoria", ""},
       R"(idCategoria "ID", descricao "Descrição")"},
      {"ProdutosBarras",
       {"SELECT *", "", "FROM produtos_barras", "", "WHERE idProduto = :idProduto", "", "ORDER BY codBarras", ""},
       R"(codBarras "Cód. Barras")", "", "Produtos"},
      {"Marcas",
       {"SELECT *", "", "FROM marcas", "", "", "", "ORDER BY idMarca", ""},
       R"(idMarca "ID", descricao "Descrição")"},
      // The one list whose default order sits on the user's filter line.
      {"SetoresPorOperador",
       {"SELECT spo.*, ao.nomeExibicao, s.nome, p.razaoSocial", "", "FROM setores_por_operador AS spo",
        "  INNER JOIN acesso_operadores AS ao ON (ao.idOperador = spo.idOperador)"
        " LEFT JOIN setores AS s ON (s.idSetor = spo.idSetor)"
        " LEFT JOIN pessoas AS p ON (p.idPessoa = spo.idPessoa)",
        "", "ORDER BY ao.nomeExibicao, s.nome", "", ""},
       R"(idOperador "Cód. Operador", nomeExibicao "Operador", idSetor "Cód. Setor", nome "Setor", idPessoa "Cód. Pessoa", razaoSocial "Nome")",
       "", "", Nenhum},
      {"NFeMDF",
       {"SELECT n.*, m.nomePessoa", "", "FROM nfe_manifesto AS n",
        "  LEFT JOIN movimentacao AS m ON (m.idMovimentacao = n.idMovimentacao)",
        "WHERE n.idCidadeManifesto = :idCidadeManifesto", "", "ORDER BY n.idNfeManifesto", ""},
       R"(chaveNFe "Chave NFe", nomePessoa "Razão Social", totalNFe "Valor NFe", pesoNFe "Peso NFe")", "",
       "CidadeDescarregamento", Compartilhados, "totalNFe"},
  };
  return defs;
}

#undef TARV_JOINS_MOVIMENTACAO

// "a \"A\", b, c \"C\"" as (name, label) pairs.
std::vector<std::pair<QString, QString>> LerCampos(const char* texto) {
  std::vector<std::pair<QString, QString>> campos;
  const QString t = QString::fromUtf8(texto);
  int i = 0;
  const int n = int(t.size());
  while (i < n) {
    while (i < n && (t[i] == QLatin1Char(' ') || t[i] == QLatin1Char(','))) ++i;
    if (i >= n) break;
    int fim = i;
    while (fim < n && t[fim] != QLatin1Char(' ') && t[fim] != QLatin1Char(',')) ++fim;
    const QString nome = t.mid(i, fim - i);
    i = fim;
    while (i < n && t[i] == QLatin1Char(' ')) ++i;
    QString rotulo;
    if (i < n && t[i] == QLatin1Char('"')) {
      const int fecha = int(t.indexOf(QLatin1Char('"'), i + 1));
      rotulo = t.mid(i + 1, fecha - i - 1);
      i = fecha + 1;
    }
    campos.emplace_back(nome, rotulo);
  }
  return campos;
}

QStringList Lista(const char* texto) {
  return QString::fromUtf8(texto).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

struct TCalculado {
  TFieldDataType tipo = TFieldDataType::ftString;
  int tamanho = 0;
  bool moeda = false;
};

std::map<QString, TCalculado> LerCalculados(const char* texto) {
  std::map<QString, TCalculado> calc;
  for (const QString& item : Lista(texto)) {
    const int dois = int(item.indexOf(QLatin1Char(':')));
    const QString nome = item.left(dois);
    const QString tipo = item.mid(dois + 1);
    TCalculado c;
    if (tipo.startsWith(QLatin1Char('S'))) {
      c.tamanho = tipo.mid(1).toInt();
    } else if (tipo == QLatin1String("F")) {
      c.tipo = TFieldDataType::ftFloat;
    } else {
      c.tipo = TFieldDataType::ftBCD;
      c.moeda = true;
    }
    calc[nome] = c;
  }
  return calc;
}

const TDefConsulta* Definicao(const QString& nome) {
  for (const TDefConsulta& d : Definicoes())
    if (QLatin1String(d.nome) == nome) return &d;
  return nullptr;
}

// The field of a row being calculated; null when the query has none.
TField* Campo(TQuery& q, const char* nome) { return q.FindField(QLatin1String(nome)); }

void Definir(TQuery& q, const char* nome, const QVariant& valor) {
  if (TField* f = Campo(q, nome)) f->SetValue(valor);
}

QString Texto(TQuery& q, const char* nome) {
  TField* f = Campo(q, nome);
  return f ? f->AsString() : QString();
}

double Numero(TQuery& q, const char* nome) {
  TField* f = Campo(q, nome);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

Currency Dinheiro(TQuery& q, const char* nome) {
  TField* f = Campo(q, nome);
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Money as the exact decimal text the fields read back.
QVariant ValorMoeda(Currency c) { return c.ToString(4); }

// A description from a table of codes; null (the field left unset) for a
// code outside it.
QVariant Descricao(const std::map<QString, const char*>& tabela, const QString& codigo) {
  auto it = tabela.find(codigo);
  return it == tabela.end() ? QVariant() : QVariant(QString::fromUtf8(it->second));
}

// Kinds of the driver's result columns, for declared fields before the
// first opening (what the widening to the label needs).
TFieldDataType TipoDoCampo(const QSqlField& c) {
  switch (c.metaType().id()) {
    case QMetaType::QString:
      return c.length() > 65535 / 4 ? TFieldDataType::ftMemo : TFieldDataType::ftString;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
      return TFieldDataType::ftSmallint;
    case QMetaType::Int:
    case QMetaType::UInt:
      return TFieldDataType::ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return TFieldDataType::ftLargeint;
    case QMetaType::Float:
    case QMetaType::Double:
      return TFieldDataType::ftFloat;
    case QMetaType::QDate:
      return TFieldDataType::ftDate;
    case QMetaType::QTime:
      return TFieldDataType::ftTime;
    case QMetaType::QDateTime:
      return TFieldDataType::ftDateTime;
    case QMetaType::QByteArray:
      return TFieldDataType::ftBlob;
    default:
      return TFieldDataType::ftUnknown;
  }
}

// The columns of a query's text run without rows; false (and the server's
// text in erro) when the server refuses it.
bool LerRegistroSemLinhas(QSqlDatabase db, const QString& texto, QSqlRecord& r, QString& erro) {
  const TSQLParametrizado p = SQLParametrizar(texto);
  QSqlQuery s(db);
  if (!s.prepare(p.Texto + QStringLiteral(" LIMIT 0"))) {
    erro = s.lastError().text();
    return false;
  }
  for (int i = 0; i < p.Nomes.size(); ++i) s.addBindValue(QVariant());
  if (!s.exec()) {
    erro = s.lastError().text();
    return false;
  }
  r = s.record();
  return true;
}

// Copies the column kinds and text lengths of r into the query's declared
// fields that have none yet.
void AplicarMetadados(TQuery& q, const QSqlRecord& r) {
  for (int i = 0; i < q.FieldCount(); ++i) {
    TField& f = q.Fields(i);
    if (f.IsCalculated()) continue;
    const int coluna = r.indexOf(f.FieldName);
    if (coluna < 0) throw EDatabaseError(QStringLiteral("%1: Campo '%2' não encontrado").arg(q.Name(), f.FieldName));
    const QSqlField c = r.field(coluna);
    if (f.DataType == TFieldDataType::ftUnknown) f.DataType = TipoDoCampo(c);
    if (f.Size <= 0 && f.DataType == TFieldDataType::ftString && c.length() > 0) f.Size = int(c.length());
  }
}

// Runs the query's text without rows and copies the column kinds and text
// lengths into its declared fields that have none yet.
void LerMetadados(TQuery& q) {
  QSqlRecord r;
  QString erro;
  if (!LerRegistroSemLinhas(q.Connection(), q.SQLText(), r, erro))
    throw EDatabaseError(q.Name() + QStringLiteral(": ") + erro);
  AplicarMetadados(q, r);
}

// The columns of many query texts, read on a session of its own with the
// server and login of conexao (the data module's session keeps no read,
// nor the locks of a hundred tables, open), several texts a statement.  A
// text whose read did not succeed (no session, a refusal) is left out, for
// its query to read it itself.
std::vector<std::optional<QSqlRecord>> LerRegistrosNumaSessao(const QSqlDatabase& conexao, const QStringList& textos) {
  try {
    const TConexaoDaLinha sessao(TDadosConexao::De(conexao), QStringLiteral("TConsultasDM1.Metadados"));
    QSqlDatabase db = sessao.Db();
    if (db.open()) {
      std::vector<std::optional<QSqlRecord>> registros = TConsultasDM1::LerRegistrosSemLinhas(db, textos);
      db.close();
      return registros;
    }
  } catch (...) {
    // What was not read here its query reads itself.
  }
  return std::vector<std::optional<QSqlRecord>>(size_t(textos.size()));
}

// Whether a text may go to the server inside one statement with others:
// nothing in it ends a statement or comments out what follows it.
bool CabeNumComando(const QString& texto) {
  return !texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('#')) &&
         !texto.contains(QLatin1String("--")) && !texto.contains(QLatin1String("/*"));
}

}  // namespace

// ===========================================================================

TConsultasDM1::TConsultasDM1(QSqlDatabase conexao, QObject* parent) : QObject(parent), fConexao(conexao) {
#define TARV_CONSULTA_DM1_CRIAR(Nome) Criar(QStringLiteral(#Nome), zq##Nome, ds##Nome);
  TARV_CONSULTAS_DM1_LISTA(TARV_CONSULTA_DM1_CRIAR)
#undef TARV_CONSULTA_DM1_CRIAR
  Ligar();
}

TConsultasDM1::~TConsultasDM1() {
  // Details first, so that no query reopens on a master that is closing.
  for (auto it = fConsultas.rbegin(); it != fConsultas.rend(); ++it) (*it)->SetMasterSource(nullptr);
}

void TConsultasDM1::Criar(const QString& nome, TQuery*& consulta, TDataSource*& fonte) {
  const TDefConsulta* def = Definicao(nome);
  consulta = new TQuery(this);
  consulta->SetName(QStringLiteral("zq") + nome);
  consulta->SetConnection(fConexao);
  fonte = new TDataSource(this, consulta);
  fonte->setObjectName(QStringLiteral("ds") + nome);
  fConsultas.push_back(consulta);
  if (!def) return;

  QStringList linhas;
  for (const char* l : def->sql) linhas << QString::fromUtf8(l);
  consulta->SetSQL(linhas);

  const auto calculados = LerCalculados(def->calculados);
  const QStringList moeda = Lista(def->moeda);
  auto declarar = [&](const QString& campo, const QString& rotulo, bool visivel) {
    auto c = calculados.find(campo);
    TField& f = c == calculados.end()
                    ? consulta->AddField(campo, rotulo, visivel)
                    : consulta->AddCalcField(campo, c->second.tipo, rotulo, c->second.tamanho);
    f.Visible = visivel;
    if (c != calculados.end()) f.Currency = c->second.moeda;
    if (moeda.contains(campo)) f.Currency = true;
  };
  for (const auto& [campo, rotulo] : LerCampos(def->visiveis)) declarar(campo, rotulo, true);
  for (const auto& [campo, rotulo] : LerCampos(def->ocultos)) declarar(campo, rotulo, false);
  for (const auto& [campo, c] : calculados)
    if (!consulta->FindField(campo)) declarar(campo, QString(), false);
  // Money fields that are not visible are declared too (hidden), so that
  // the record screens show them as money.
  for (const QString& campo : moeda)
    if (!consulta->FindField(campo)) declarar(campo, QString(), false);
  for (const QString& m : Lista(def->mascaras)) {
    const int igual = int(m.indexOf(QLatin1Char('=')));
    if (TField* f = consulta->FindField(m.left(igual))) f->EditMask = m.mid(igual + 1);
  }
}

void TConsultasDM1::Ligar() {
  using Calc = void (TConsultasDM1::*)(TQuery&);
  const std::map<QString, Calc> calc = {
      {QStringLiteral("zqItens"), &TConsultasDM1::zqItensCalcFields},
      {QStringLiteral("zqContas"), &TConsultasDM1::zqContasCalcFields},
      {QStringLiteral("zqVendas"), &TConsultasDM1::zqVendasCalcFields},
      {QStringLiteral("zqItensVendas"), &TConsultasDM1::zqItensVendasCalcFields},
      {QStringLiteral("zqComposicao"), &TConsultasDM1::zqComposicaoCalcFields},
      {QStringLiteral("zqSolicitacao"), &TConsultasDM1::zqSolicitacaoCalcFields},
      {QStringLiteral("zqItensCompras"), &TConsultasDM1::zqItensComprasCalcFields},
      {QStringLiteral("zqNotasReferenciadas"), &TConsultasDM1::zqNotasReferenciadasCalcFields},
      {QStringLiteral("zqManifesto"), &TConsultasDM1::zqManifestoCalcFields},
      {QStringLiteral("zqVeiculoReboque"), &TConsultasDM1::zqVeiculoReboqueCalcFields},
      {QStringLiteral("zqUnidTransp"), &TConsultasDM1::zqUnidTranspCalcFields},
      {QStringLiteral("zqProspeccao"), &TConsultasDM1::zqProspeccaoCalcFields},
      {QStringLiteral("zqProcessosHistorico"), &TConsultasDM1::zqProcessosHistoricoCalcFields},
      {QStringLiteral("zqProcessosBase"), &TConsultasDM1::zqProcessosBaseCalcFields},
  };
  for (TQuery* q : fConsultas) {
    const TDefConsulta* def = Definicao(q->Name().mid(2));
    if (!def) continue;
    if (*def->mestre) {
      auto* mestre = findChild<TDataSource*>(QStringLiteral("ds") + QString::fromUtf8(def->mestre),
                                             Qt::FindDirectChildrenOnly);
      q->SetMasterSource(mestre);
    }
    if (def->eventos != TEventos::Nenhum) {
      q->BeforePost = def->eventos == TEventos::VeiculoTracao
                          ? TDataSetNotifyEvent([this](TQuery& d) { zqVeiculoTracaoBeforePost(d); })
                          : TDataSetNotifyEvent([this](TQuery& d) { zqPessoasBeforePost(d); });
      q->AfterPost = [this](TQuery& d) { zqPessoasAfterPost(d); };
      q->OnPostError = [this](TQuery& d, const EDatabaseError& e, TDataAction& a) { zqPessoasPostError(d, e, a); };
    }
    auto c = calc.find(q->Name());
    if (c != calc.end()) {
      const Calc f = c->second;
      q->OnCalcFields = [this, f](TQuery& d) { (this->*f)(d); };
    }
  }
}

std::vector<std::optional<QSqlRecord>> TConsultasDM1::LerRegistrosSemLinhas(QSqlDatabase db, const QStringList& textos) {
  std::vector<std::optional<QSqlRecord>> registros(size_t(textos.size()));
  std::vector<qsizetype> juntos;
  QString comando;
  for (qsizetype i = 0; i < textos.size(); ++i) {
    if (!CabeNumComando(textos.at(i))) continue;
    if (!comando.isEmpty()) comando += QLatin1String(";\n");
    comando += SQLParametrizar(textos.at(i), QLatin1StringView("NULL")).Texto + QLatin1String(" LIMIT 0");
    juntos.push_back(i);
  }
  // One statement for the texts that fit in it: the server answers each
  // in turn and stops at the first it refuses.
  size_t lidos = 0;
  if (juntos.size() > 1) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (q.exec(comando)) {
      do {
        registros[size_t(juntos[lidos])] = q.record();
        ++lidos;
      } while (lidos < juntos.size() && q.nextResult());
      // After a refusal the session is free once every answer was taken.
      while (q.nextResult()) {
      }
    }
    // The one the server refused is left out.
    if (lidos < juntos.size()) ++lidos;
  }
  std::vector<bool> feito(size_t(textos.size()), false);
  for (size_t j = 0; j < lidos; ++j) feito[size_t(juntos[j])] = true;
  for (qsizetype i = 0; i < textos.size(); ++i) {
    if (feito[size_t(i)]) continue;
    QSqlRecord r;
    QString erro;
    if (LerRegistroSemLinhas(db, textos.at(i), r, erro)) registros[size_t(i)] = r;
  }
  return registros;
}

TQuery* TConsultasDM1::Consulta(const QString& nome) const {
  for (TQuery* q : fConsultas)
    if (q->Name().compare(nome, Qt::CaseInsensitive) == 0) return q;
  return nullptr;
}

void TConsultasDM1::CriaUpdateSQL() {
  // The columns of every query's table in one read.
  QStringList tabelas;
  for (TQuery* q : fConsultas) {
    const QString t = SQLGetTableName(*q);
    if (!t.isEmpty() && !tabelas.contains(t)) tabelas << t;
  }
  TFactorySQLUpdate::TColunasLidas colunas;
  try {
    colunas = TFactorySQLUpdate::LerColunas(fConexao, tabelas);
  } catch (const std::exception&) {
    // Each query reads its own table's columns, and says its own error.
  }
  // The columns of the closed queries' texts, read together.
  QStringList textos;
  std::vector<qsizetype> posicao(fConsultas.size(), -1);
  for (size_t i = 0; i < fConsultas.size(); ++i)
    if (!fConsultas[i]->Active() && fConsultas[i]->Connection().connectionName() == fConexao.connectionName()) {
      posicao[i] = textos.size();
      textos << fConsultas[i]->SQLText();
    }
  const std::vector<std::optional<QSqlRecord>> registros =
      fConexao.isOpen() ? LerRegistrosNumaSessao(fConexao, textos) : std::vector<std::optional<QSqlRecord>>();
  for (size_t i = 0; i < fConsultas.size(); ++i) {
    TQuery* q = fConsultas[i];
    if (!q->Active()) {
      if (posicao[i] >= 0 && size_t(posicao[i]) < registros.size() && registros[size_t(posicao[i])])
        AplicarMetadados(*q, *registros[size_t(posicao[i])]);
      else
        LerMetadados(*q);
    }
    for (int c = 0; c < q->FieldCount(); ++c) {
      TField& f = q->Fields(c);
      const int rotulo = int(f.DisplayName().size());
      if (f.Visible && f.Width() < rotulo) f.DisplayWidth = rotulo;
    }
    const QPointer<TUpdateSQL> anterior = q->UpdateObject();
    TFactorySQLUpdate::Create(q, colunas);
    // The statements of an earlier call give way to the new ones.
    if (anterior && anterior != q->UpdateObject() && anterior->parent() == this) delete anterior.data();
  }
}

// ---------------------------------------------------------------------------
// Posting

void TConsultasDM1::zqPessoasBeforePost(TQuery& DataSet) { PreencherAutoInc(DataSet); }

void TConsultasDM1::zqPessoasAfterPost(TQuery&) { PrimaryViolationCount = 0; }

void TConsultasDM1::zqPessoasPostError(TQuery& DataSet, const EDatabaseError& E, TDataAction& Action) {
  GravarPostError(DataSet, E.Message());
  if (PrimaryViolationCount <= 3 && E.Message().contains(QLatin1String("SQL Error: Duplicate entry "))) {
    ++PrimaryViolationCount;
    // A new row gets a fresh key: the one it had is taken.
    if (DataSet.State() == TDataSetState::dsInsert) {
      const QString autoInc = NomeCampoAutoInc(DataSet);
      if (!autoInc.isEmpty()) DataSet.FieldByName(autoInc).Clear();
    }
    PreencherAutoInc(DataSet);
    Action = TDataAction::daRetry;
    return;
  }
  // Any other error, or a fifth duplicate in a row, fails the post.
  PrimaryViolationCount = 0;
}

void TConsultasDM1::zqVeiculoTracaoBeforePost(TQuery& DataSet) {
  TField& manifesto = DataSet.FieldByName(QStringLiteral("idManifesto"));
  if (manifesto.IsNull() || manifesto.AsString().isEmpty()) {
    if (zqManifesto->Active() && !zqManifesto->IsEmpty())
      manifesto.SetValue(zqManifesto->FieldByName(QStringLiteral("idManifesto")).Value());
  }
  PreencherAutoInc(DataSet);
}

QString TConsultasDM1::ArquivoPostError() {
  return QDir(PastaDeLog())
      .filePath(QStringLiteral("PostError ") + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) +
                QStringLiteral(".txt"));
}

bool TConsultasDM1::CampoSecreto(const QString& nomeCampo) {
  const QString n = nomeCampo.toLower();
  return n.contains(QLatin1String("senha")) || n.contains(QLatin1String("password")) ||
         n == QLatin1String("chaverequisicao") || n == QLatin1String("csc") || n == QLatin1String("keyusers");
}

void TConsultasDM1::GravarPostError(TQuery& DataSet, const QString& mensagem) {
  QString linha = SQLGetTableName(DataSet) + QStringLiteral(": ") + mensagem + QStringLiteral(": ");
  for (int i = 0; i < DataSet.FieldCount(); ++i) {
    const TField& f = DataSet.Fields(i);
    if (!CampoSecreto(f.FieldName)) linha += f.AsString();
    linha += QLatin1Char(',');
  }
  // The log never stands in the way of the post: a folder or file that
  // cannot be written loses the line.
  if (!QDir().mkpath(PastaDeLog())) return;
  QFile arquivo(ArquivoPostError());
  if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  arquivo.write(TextoParaAnsi(linha) + "\r\n");
}

// ---------------------------------------------------------------------------
// Calculated fields

void TConsultasDM1::zqItensCalcFields(TQuery& DataSet) {
  Definir(DataSet, "CodDescProd", Texto(DataSet, "idProduto") + QLatin1Char(' ') + Texto(DataSet, "nome"));
  Definir(DataSet, "QtdeUn", Texto(DataSet, "qtde") + QLatin1Char(' ') + Texto(DataSet, "un"));
  Definir(DataSet, "pesoBrutoTotal", Numero(DataSet, "pesoBruto") * Numero(DataSet, "qtde"));
  Definir(DataSet, "pesoLiquidoTotal", Numero(DataSet, "pesoLiquido") * Numero(DataSet, "qtde"));
}

void TConsultasDM1::zqContasCalcFields(TQuery& DataSet) {
  Definir(DataSet, "Parcelas",
          PreencherEsquerda(Texto(DataSet, "parcela"), QStringLiteral("0"), 3) + QStringLiteral(" / ") +
              PreencherEsquerda(Texto(DataSet, "qtdeParcelas"), QStringLiteral("0"), 3));
}

void TConsultasDM1::zqVendasCalcFields(TQuery& DataSet) {
  static const std::map<QString, const char*> status = {
      {"A", "Aberto"}, {"R", "Reservado"}, {"C", "Cancelado"}, {"F", "Finalizado"}};
  Definir(DataSet, "nomeStatus", Descricao(status, Texto(DataSet, "status").toUpper()));
}

void TConsultasDM1::zqItensVendasCalcFields(TQuery& DataSet) {
  Definir(DataSet, "vUnComissao3", ValorMoeda(Dinheiro(DataSet, "valUn") + Dinheiro(DataSet, "vComissao3")));
  auto exibido = [&](const char* nome) {
    TField* f = Campo(DataSet, nome);
    return f ? f->DisplayText() : QString();
  };
  Definir(DataSet, "M2",
          exibido("qtdeM2") + QStringLiteral(" X ") + exibido("alturaM2") + QStringLiteral(" X ") +
              exibido("larguraM2"));
  Definir(DataSet, "CodDescProd", Texto(DataSet, "idProduto") + QLatin1Char('-') + Texto(DataSet, "nome"));
  Definir(DataSet, "pesoBrutoTotal", Numero(DataSet, "qtde") * Numero(DataSet, "pesoBruto"));
  Definir(DataSet, "pesoLiquidoTotal", Numero(DataSet, "qtde") * Numero(DataSet, "pesoLiquido"));
}

void TConsultasDM1::zqComposicaoCalcFields(TQuery& DataSet) {
  Definir(DataSet, "qtdeCalc", Numero(DataSet, "qtde") - Numero(DataSet, "perda"));
  Definir(DataSet, "subtotal", ValorMoeda(Dinheiro(DataSet, "valCompra") * Numero(DataSet, "qtde")));
}

void TConsultasDM1::zqSolicitacaoCalcFields(TQuery& DataSet) {
  static const std::map<QString, const char*> situacao = {
      {"0", "Montando"}, {"1", "Aguardando"}, {"2", "Negada"}, {"3", "Autorizada"}, {"4", "Cancelada"}};
  const QString status = Texto(DataSet, "status");
  if (!status.isEmpty()) Definir(DataSet, "situacao", Descricao(situacao, status.left(1)));
}

void TConsultasDM1::zqItensComprasCalcFields(TQuery& DataSet) {
  Definir(DataSet, "totalParcial", ValorMoeda(Dinheiro(DataSet, "subTotal") + Dinheiro(DataSet, "valFrete")));
}

void TConsultasDM1::zqNotasReferenciadasCalcFields(TQuery& DataSet) {
  static const std::map<QString, const char*> tipos = {
      {"1", "NF-e"}, {"2", "NF (NF1, NFVC)"}, {"3", "CF"}, {"4", "NFC-e"}, {"5", "CF-e"}};
  Definir(DataSet, "TipoDesc", Descricao(tipos, Texto(DataSet, "tipo")));
}

void TConsultasDM1::zqManifestoCalcFields(TQuery& DataSet) {
  static const std::map<QString, const char*> status = {
      {"M", "Montando"}, {"A", "Emitido"}, {"E", "Encerrado"}, {"C", "Cancelado"}};
  Definir(DataSet, "Status", Descricao(status, Texto(DataSet, "situacao").toUpper()));
}

void TConsultasDM1::zqVeiculoReboqueCalcFields(TQuery& DataSet) {
  static const std::map<QString, const char*> carrocerias = {{"0", "Não Aplicável"}, {"1", "Aberta"},
                                                             {"2", "Fechada/Baú"},  {"3", "Granelera"},
                                                             {"4", "Porta Container"}, {"5", "Sider"}};
  bool ok = false;
  const int tpCar = Texto(DataSet, "tpCar").trimmed().toInt(&ok);
  Definir(DataSet, "TipoCarroceria", Descricao(carrocerias, QString::number(ok ? tpCar : -1)));

  static const std::map<QString, const char*> proprietarios = {
      {"0", "TAC – Agregado"}, {"1", "TAC Independente"}, {"2", "Outros"}};
  TField* pessoa = Campo(DataSet, "idPessoa");
  if (pessoa && !pessoa->IsNull() && pessoa->AsLargeInt() != 0) {
    Definir(DataSet, "Propriedade", QStringLiteral("Terceiros"));
    Definir(DataSet, "TipoProprietario", Descricao(proprietarios, Texto(DataSet, "tipoProp")));
  } else {
    Definir(DataSet, "Propriedade", QStringLiteral("Próprio"));
    Definir(DataSet, "TipoProprietario", QString());
  }
}

void TConsultasDM1::zqUnidTranspCalcFields(TQuery& DataSet) {
  static const std::map<QString, const char*> tipos = {{"1", "Rodoviário Tração"}, {"2", "Rodoviário Reboque"}};
  // The kind of unit is read when the table carries it.
  if (Campo(DataSet, "tpUnidTransp")) Definir(DataSet, "Tipounid", Descricao(tipos, Texto(DataSet, "tpUnidTransp")));
}

void TConsultasDM1::zqProspeccaoCalcFields(TQuery& DataSet) {
  static const std::map<QString, const char*> reacoes = {
      {"0", "Indiferente"}, {"1", "Receptivo"}, {"2", "Demonstrou Interesse"}, {"3", "Outros"}};
  static const std::map<QString, const char*> situacoes = {
      {"A", "Aguardando"}, {"N", "Negociando"}, {"C", "Cancelada"}, {"F", "Finalizada"}};
  Definir(DataSet, "nomeReacao", Descricao(reacoes, Texto(DataSet, "reacao")));
  Definir(DataSet, "Situacap", Descricao(situacoes, Texto(DataSet, "status").toUpper()));
  Definir(DataSet, "orcamento",
          Texto(DataSet, "solicitouOrcamento") == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

void TConsultasDM1::zqProcessosHistoricoCalcFields(TQuery& DataSet) {
  static const std::map<QString, const char*> status = {
      {"1", "Criação"}, {"2", "Visualização"}, {"3", "Encerramento"}, {"4", "Atualização"}};
  Definir(DataSet, "StatusDesc", Descricao(status, Texto(DataSet, "status")));
}

void TConsultasDM1::zqProcessosBaseCalcFields(TQuery& DataSet) {
  Definir(DataSet, "descProcesso", Esquerda(Texto(DataSet, "descricao"), 100));
}
