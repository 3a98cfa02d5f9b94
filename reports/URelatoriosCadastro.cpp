#include "reports/URelatoriosCadastro.h"

#include "core/UString.h"

#include <algorithm>
#include <cstdlib>

namespace {
void CondicaoCadastro(TConsultaSQL& s, const char* coluna, const QVariant& valor) {
  if (valor.isNull() || valor.toString().isEmpty()) return;
  s << " AND " << coluna << " = ";
  s.Par(valor);
}

// The price of a table for the product p: the row of the least quantity.
TConsultaSQL PrecoDaTabela(const QString& tabela) {
  TConsultaSQL s;
  s << "(SELECT pr.valVenda FROM precos pr WHERE pr.idProduto = p.idProduto AND pr.idTabelaPreco = ";
  s.Par(tabela);
  s << " ORDER BY pr.qtde, pr.idPreco LIMIT 1)";
  return s;
}

// The moment the process pr was opened (its first history entry of status 1).
const char* kAberturaProcesso =
    "(SELECT MIN(h.dtHrRegistro) FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 1)";
const char* kMenorPrazoAberto =
    "(SELECT MIN(i.praso) FROM processos_itens i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NULL)";

TConsultaSQL FiltroProcessos(const TFiltroProcessos& f) {
  TConsultaSQL s;
  s << " WHERE EXISTS (SELECT 1 FROM processos_itens i WHERE i.idProcesso = pr.idProcesso)";
  CondicaoCadastro(s, "pr.idCliente", f.IdCliente);
  const QString semEncerramento =
      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = pr.idProcesso "
                     "AND h.status = 3)");
  auto periodo = [&] {
    s << " AND DATE(" << kAberturaProcesso << ") BETWEEN ";
    s.Par(f.Inicio);
    s << " AND ";
    s.Par(f.Fim);
  };
  switch (f.Status) {
    case TStatusProcessoRelatorio::spTodos: break;
    case TStatusProcessoRelatorio::spPendentes:
      s << " AND (NOT EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 2)"
           " OR DATE(" << kAberturaProcesso << " + INTERVAL " << kMenorPrazoAberto << " DAY) < ";
      s.Par(f.Hoje);
      s << ")";
      break;
    case TStatusProcessoRelatorio::spEmAberto:
      s << semEncerramento;
      periodo();
      break;
    case TStatusProcessoRelatorio::spConferido:
      s << semEncerramento;
      s << " AND EXISTS (SELECT 1 FROM processos_itens i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NOT NULL)";
      periodo();
      break;
    case TStatusProcessoRelatorio::spEncerrado:
      s << " AND EXISTS (SELECT 1 FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 3)";
      periodo();
      break;
  }
  if (f.IdProprietario != 0) {
    s << " AND pr.idProprietario = ";
    s.Par(f.IdProprietario);
  } else if (!f.Setor.isEmpty()) {
    s << " AND EXISTS (SELECT 1 FROM setores_por_operador so WHERE so.idOperador = pr.idProprietario AND so.idSetor = ";
    s.Par(f.Setor);
    s << ")";
  }
  if (f.IdCriador != 0) {
    s << " AND pr.idCriador = ";
    s.Par(f.IdCriador);
  }
  return s;
}
}  // namespace

TTotaisCustoVeiculo TotaisCustoVeiculo(const TDadosRelatorio& d) {
  TTotaisCustoVeiculo t;
  const int leitura = d.Indice(QStringLiteral("leitura")), valor = d.Indice(QStringLiteral("valor"));
  bool algum = false;
  double menor = 0, maior = 0;
  for (const QVariantList& l : d.Linhas) {
    if (valor >= 0) t.Custo += Currency::FromString(l[valor].toString());
    const double km = leitura >= 0 ? l[leitura].toDouble() : 0;
    if (km <= 0) continue;
    menor = algum ? std::min(menor, km) : km;
    maior = algum ? std::max(maior, km) : km;
    algum = true;
  }
  t.Km = maior - menor;
  t.CustoPorKm = t.Km > 0 ? t.Custo.ToDouble() / t.Km : 0;
  return t;
}

QString DiasDoProcesso(const QDateTime& abertura, const QDate& hoje) {
  const qint64 dias = abertura.isValid() ? std::abs(abertura.secsTo(QDateTime(hoje, QTime(0, 0)))) / 86400 : 0;
  return QString::number(dias) + (dias < 2 ? QStringLiteral(" Dia") : QStringLiteral(" Dias"));
}

TDadosRelatorio TRelatoriosCadastro::RelacaoSimples(const QString& grupo, const QString& tabela) const {
  TConsultaSQL s;
  s << "SELECT p.idProduto, CONCAT(LPAD(p.idProduto, 8, '0'), ' - ', p.nome) AS Produto, "
       "COALESCE(gp.descricao, '-') AS Grupo, p.un, ";
  if (tabela.isEmpty()) {
    s << "p.valVenda";
  } else {
    s << "COALESCE(";
    s << PrecoDaTabela(tabela);
    s << ", p.valVenda)";
  }
  s << " AS valVenda FROM produtos p LEFT JOIN grupo_produtos gp ON gp.idgrupoProduto = p.idgrupoProduto WHERE 1 = 1";
  CondicaoCadastro(s, "p.idgrupoProduto", grupo);
  s << " ORDER BY p.nome, p.idProduto";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::ProdutosPorFornecedor(qint64 idFornecedor) const {
  TConsultaSQL s;
  s << "SELECT p.idProduto, p.nome, pe.estoque, p.EstoqueMin, p.valCompra, "
       "IF(ps.razaoSocial IS NULL, 'SEM FORNECEDOR', CONCAT(ps.idPessoa, ' - ', ps.razaoSocial)) AS Fornecedor "
       "FROM produtos p LEFT JOIN fornecedor_produtos fp ON fp.idProduto = p.idProduto "
       "LEFT JOIN pessoas ps ON ps.idPessoa = fp.idPessoa "
       "LEFT JOIN produtos_estoque pe ON pe.idProduto = p.idProduto";
  if (idFornecedor != 0) {
    s << " WHERE fp.idPessoa = ";
    s.Par(idFornecedor);
  }
  s << " ORDER BY ps.idPessoa, p.idProduto";
  return LerDadosRelatorio(fConexao, s);
}

std::vector<TLocalRelatorio> TRelatoriosCadastro::TabelasDoRelatorio(const QStringList& tabelas) const {
  TConsultaSQL s;
  s << "SELECT idTabelaPreco, REPLACE(nome, ' ', '_') AS descricao FROM tabela_precos WHERE status = 'A'";
  if (!tabelas.isEmpty()) s.operator<<(" AND idTabelaPreco IN ").Lista(tabelas);
  s << " ORDER BY idTabelaPreco LIMIT 7";
  const TDadosRelatorio d = LerDadosRelatorio(fConexao, s);
  std::vector<TLocalRelatorio> r;
  for (const auto& l : d.Linhas) r.push_back({l[0].toString(), l[1].toString()});
  return r;
}

TDadosRelatorio TRelatoriosCadastro::PrecosPorProduto(const TFiltroPrecosProduto& f,
                                                      const std::vector<TLocalRelatorio>& tabelas) const {
  TConsultaSQL s;
  s << "SELECT CONCAT(LPAD(p.idProduto, 5, '0'), '-', p.nome) AS produto, p.valVenda AS valVenda";
  for (size_t n = 0; n < tabelas.size() && n < 7; ++n) {
    s << ", ";
    s << PrecoDaTabela(tabelas[n].Id);
    s << " AS preco" + QString::number(n + 1);
  }
  s << " FROM produtos p LEFT JOIN grupo_produtos gp ON gp.idgrupoProduto = p.idgrupoProduto WHERE 1 = 1";
  if (!f.Produto.isEmpty()) {
    CondicaoCadastro(s, "p.idProduto", f.Produto);
  } else {
    // The status choice decides; "Todos" lists every status.
    CondicaoCadastro(s, "p.status", f.Status);
    CondicaoCadastro(s, "p.idgrupoProduto", f.Grupo);
  }
  s << " ORDER BY p.nome, p.idProduto";
  return LerDadosRelatorio(fConexao, s);
}

namespace {
TConsultaSQL ProdutosComposicao(const QString& grupo, const QString& produto) {
  TConsultaSQL s;
  s << " FROM produtos WHERE status = 'A' AND COALESCE(tpManufatura, '') <> 'T'";
  CondicaoCadastro(s, "idgrupoProduto", grupo);
  CondicaoCadastro(s, "idProduto", produto);
  return s;
}
}  // namespace

TDadosRelatorio TRelatoriosCadastro::Composicoes(const QString& grupo, const QString& produto) const {
  TConsultaSQL s;
  s << "SELECT idProduto, CONCAT(LPAD(idProduto, 13, '0'), ' - ', nome) AS Produto, valAquisicao, valVenda";
  s << ProdutosComposicao(grupo, produto);
  s << " ORDER BY nome, idProduto";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::Componentes(const QString& grupo, const QString& produto) const {
  TConsultaSQL s;
  s << "SELECT c.idComposto, c.idComponente, CONCAT(LPAD(c.idComponente, 13, '0'), ' - ', p.nome) AS Produto, "
       "c.qtde, p.valAquisicao, (c.qtde * p.valAquisicao) AS subTotal "
       "FROM composicao c JOIN produtos p ON p.idProduto = c.idComponente WHERE c.idComposto IN (SELECT idProduto";
  s << ProdutosComposicao(grupo, produto);
  s << ") ORDER BY c.idComposto, c.idComponente";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::CustoVeiculo(const QString& conta, const QDateTime& inicio,
                                                  const QDateTime& fim) const {
  TConsultaSQL s;
  s << "SELECT idLivroCaixa, dtLancamento, historico, leitura, valor FROM livro_caixa WHERE codContasCaixa = ";
  s.Par(conta);
  s << " AND dtLancamento BETWEEN ";
  s.Par(inicio);
  s << " AND ";
  s.Par(fim);
  s << " ORDER BY dtLancamento, leitura, historico";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::Processos(const TFiltroProcessos& f) const {
  TConsultaSQL s;
  s << "SELECT pr.idProcesso, pr.idCriador, pr.idCliente, pr.idProprietario, pr.descricao, "
       "(SELECT COUNT(*) FROM processos q WHERE q.idProprietario = pr.idProprietario) AS Qtde, "
       "LPAD(pr.idProcesso, 12, '0') AS Codigo, "
       "CASE (SELECT h.status FROM processos_historico h WHERE h.idProcesso = pr.idProcesso "
       "ORDER BY h.dtHrRegistro DESC, h.idProcessoHistorico DESC LIMIT 1) "
       "WHEN 1 THEN 'Aberto' WHEN 2 THEN 'Lido' WHEN 3 THEN 'Encerrado' WHEN 4 THEN 'Atualizado' ELSE '' END "
       "AS StatusAtual, oc.login AS Criador, op.login AS Proprietario, "
       "(SELECT so.idSetor FROM setores_por_operador so WHERE so.idOperador = pr.idProprietario "
       "ORDER BY so.idSetor LIMIT 1) AS idSetor, "
       "(SELECT st.nome FROM setores_por_operador so JOIN setores st ON st.idSetor = so.idSetor "
       "WHERE so.idOperador = pr.idProprietario ORDER BY so.idSetor LIMIT 1) AS Setor, "
       "ps.razaoSocial AS NomeCliente, ";
  s << kAberturaProcesso << " AS dtHrAbertura, "
    << "(SELECT MAX(h.dtHrRegistro) FROM processos_historico h WHERE h.idProcesso = pr.idProcesso AND h.status = 3) "
       "AS dtHrEncerramento, "
    << "DATE(" << kAberturaProcesso << " + INTERVAL " << kMenorPrazoAberto << " DAY) AS FimDoPrazo, "
    << "(SELECT COUNT(*) FROM processos_itens i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NULL) AS Aberto, "
       "(SELECT COUNT(*) FROM processos_itens i WHERE i.idProcesso = pr.idProcesso AND i.conclusao IS NOT NULL) "
       "AS Fechado "
       "FROM processos pr LEFT JOIN acesso_operadores oc ON oc.idOperador = pr.idCriador "
       "LEFT JOIN acesso_operadores op ON op.idOperador = pr.idProprietario "
       "LEFT JOIN pessoas ps ON ps.idPessoa = pr.idCliente";
  s << FiltroProcessos(f);
  s << " ORDER BY pr.idProprietario, pr.idProcesso";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::ItensProcessos(const TFiltroProcessos& f) const {
  TConsultaSQL s;
  s << "SELECT i.idProcesso, i.idItem, i.descricao, i.praso, "
       "IF(i.conclusao IS NULL, 'Aberto', 'Fechado') AS Status, i.conclusao "
       "FROM processos_itens i WHERE i.idProcesso IN (SELECT pr.idProcesso FROM processos pr";
  s << FiltroProcessos(f);
  s << ")";
  if (f.SomenteItensAbertos) s << " AND i.conclusao IS NULL";
  s << " ORDER BY i.idProcesso, i.idItem";
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::ProcessosPorProprietario(const QString& setor, const QDate& inicio,
                                                              const QDate& fim) const {
  TConsultaSQL s;
  s << "SELECT ao.idOperador, ao.nomeExibicao";
  const std::pair<int, const char*> colunas[] = {{1, "pendente"}, {2, "EmAberto"}, {3, "conferido"}, {4, "encerrado"}};
  for (const auto& [status, nome] : colunas) {
    s << ", (SELECT COUNT(DISTINCT p.idProcesso) FROM processos p JOIN processos_historico h "
         "ON h.idProcesso = p.idProcesso WHERE p.idProprietario = ao.idOperador AND h.status = "
      << QString::number(status) << " AND h.dtHrRegistro BETWEEN ";
    s.Par(QDateTime(inicio, QTime(0, 0)));
    s << " AND ";
    s.Par(QDateTime(fim, QTime(23, 59, 59)));
    s << ") AS " << nome;
  }
  s << " FROM setores_por_operador spo JOIN acesso_operadores ao ON ao.idOperador = spo.idOperador "
       "WHERE spo.processos = 1";
  CondicaoCadastro(s, "spo.idSetor", setor);
  return LerDadosRelatorio(fConexao, s);
}

TDadosRelatorio TRelatoriosCadastro::Prospeccoes(const TFiltroProspeccao& f) const {
  TConsultaSQL s;
  s << "SELECT p.idProspeccao, p.idVendedor, COALESCE(pe.razaoSocial, '') AS razaoSocial, p.reacao, "
       "p.solicitouOrcamento, DATE_FORMAT(ADDTIME(p.dtProspeccao, COALESCE(p.hrProspeccao, '00:00:00')), "
       "'%d/%m/%Y %H:%i') AS DataHora, p.nome, p.responsavel, "
       "CASE WHEN COALESCE(p.tel, '') <> '' AND COALESCE(p.cel, '') <> '' THEN CONCAT(p.tel, '/', p.cel) "
       "ELSE CONCAT(COALESCE(p.tel, ''), COALESCE(p.cel, '')) END AS TelCel, p.obs, p.coordenadas, p.status, "
       "CASE p.reacao WHEN 0 THEN 'Indiferente' WHEN 1 THEN 'Receptivo' WHEN 2 THEN 'Demonstrou Interesse' "
       "WHEN 3 THEN 'Outros' ELSE '' END AS nomeReacao, "
       "IF(p.solicitouOrcamento = 'S', 'Sim', 'Não') AS SO "
       "FROM prospeccao p LEFT JOIN pessoas pe ON pe.idPessoa = p.idVendedor WHERE p.dtProspeccao BETWEEN ";
  s.Par(f.Inicio);
  s << " AND ";
  s.Par(f.Fim);
  if (f.IdVendedor >= 0) {
    s << " AND p.idVendedor = ";
    s.Par(f.IdVendedor);
  }
  CondicaoCadastro(s, "p.solicitouOrcamento", f.Orcamento);
  CondicaoCadastro(s, "p.status", f.Situacao);
  if (f.Reacao >= 0) {
    s << " AND p.reacao = ";
    s.Par(f.Reacao);
  }
  s << " ORDER BY p.idVendedor, p.idProspeccao";
  return LerDadosRelatorio(fConexao, s);
}

std::pair<qint64, QString> TRelatoriosCadastro::VendedorDoOperador(qint64 idOperador) const {
  TConsultaSQL s;
  s << "SELECT so.idPessoa, p.razaoSocial FROM setores_por_operador so JOIN pessoas p ON p.idPessoa = so.idPessoa "
       "WHERE p.tpVendedor = 'S' AND so.idOperador = ";
  s.Par(idOperador);
  s << " ORDER BY so.idSetor LIMIT 1";
  const TDadosRelatorio d = LerDadosRelatorio(fConexao, s);
  if (d.Vazio()) return {0, QString()};
  return {d.Linhas[0][0].toLongLong(), d.Linhas[0][1].toString()};
}

QStringList TRelatoriosCadastro::ListaTabelasAtivas() const {
  return ListaCodigoDescricao(
      fConexao, QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos WHERE status = 'A' ORDER BY idTabelaPreco"),
      QStringLiteral("idTabelaPreco"), QStringLiteral("nome"), QString(), false);
}

QStringList TRelatoriosCadastro::ListaSetores() const {
  return ListaCodigoDescricao(fConexao, QStringLiteral("SELECT idSetor, nome FROM setores ORDER BY idSetor"),
                              QStringLiteral("idSetor"), QStringLiteral("nome"), QStringLiteral("Todos"), false);
}

QString TRelatoriosCadastro::SetorDoOperador(qint64 idOperador) const {
  TConsultaSQL s;
  s << "SELECT idSetor FROM setores_por_operador WHERE idOperador = ";
  s.Par(idOperador);
  s << " ORDER BY idSetor LIMIT 1";
  const TDadosRelatorio d = LerDadosRelatorio(fConexao, s);
  return d.Vazio() ? QString() : d.Linhas[0][0].toString();
}
