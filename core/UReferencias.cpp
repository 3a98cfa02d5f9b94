#include "core/UReferencias.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

// The name of a row of each table pointed at, and the word the refusal ends
// with ("apagada" / "apagado").
struct TNomeTabela {
  const char* Tabela;
  const char* Nome;
  const char* Apagado;
};

const TNomeTabela kNomes[] = {
    {"pessoas", "A pessoa", "apagada"},
    {"contas", "A conta", "apagada"},
    {"caixas", "O caixa", "apagado"},
    {"estoque", "O local de estoque", "apagado"},
    {"tabela_precos", "A tabela de preços", "apagada"},
    {"vendas", "A venda", "apagada"},
    {"movimentacao", "A movimentação", "apagada"},
    {"produtos", "O produto", "apagado"},
    {"tipo_pg", "A forma de pagamento", "apagada"},
    {"grupo_produtos", "O grupo de produtos", "apagado"},
    {"servicos", "A ordem de serviço", "apagada"},
    {"contas_caixa", "A conta do plano de contas", "apagada"},
    {"cidades", "A cidade", "apagada"},
    {"marcas", "A marca", "apagada"},
    {"categorias", "A categoria", "apagada"},
    {"ncm", "O NCM", "apagado"},
    {"cfops", "O CFOP", "apagado"},
    {"nat_op", "A natureza de operação", "apagada"},
    {"aidfs", "A série", "apagada"},
    {"compras", "A compra", "apagada"},
    {"solicitacoes", "A solicitação", "apagada"},
    {"centro_custo", "O centro de custo", "apagado"},
};

// The words for rows of the tables that a model's key points from, where
// the program's own list does not name them; any other is "registro em <tabela>".
struct TNomeFilha {
  const char* Filha;
  const char* Singular;
  const char* Plural;
};
const TNomeFilha kNomesFilhas[] = {
    {"servicos_itens", "item de ordem de serviço", "itens de ordens de serviço"},
    {"composicao", "composição de produto", "composições de produtos"},
    {"itens_composicao", "item de composição", "itens de composição"},
    {"solicitacao_itens", "item de solicitação", "itens de solicitações"},
    {"produtos_barras", "código de barras", "códigos de barras"},
    {"fornecedor_produtos", "vínculo com fornecedor", "vínculos com fornecedores"},
    {"produtos_estoque", "saldo de estoque", "saldos de estoque"},
    {"produtos_precos", "preço de tabela", "preços de tabela"},
    {"contas", "conta", "contas"},
    {"livro_caixa", "lançamento no livro caixa", "lançamentos no livro caixa"},
    {"produtos", "produto", "produtos"},
    {"pessoas", "pessoa", "pessoas"},
    {"itens", "item de movimentação fiscal", "itens de movimentações fiscais"},
    {"itens_vendas", "item de venda", "itens de vendas"},
    {"itens_compras", "item de compra", "itens de compras"},
};

TChavesDoModelo& FonteChavesDoModelo() {
  static TChavesDoModelo f;
  return f;
}
// The keys read once from the installed source.
const std::vector<TChaveDoModelo>& ChavesLidasDoModelo() {
  static std::vector<TChaveDoModelo> lidas;
  static bool lido = false;
  if (!lido && FonteChavesDoModelo()) {
    lidas = FonteChavesDoModelo()();
    lido = true;
  }
  return lidas;
}

// Every kind of row that points at a row of a main table.  The accounts of
// a document name it by their origin (tpOrigem/idOrigem); a cash-book line
// names the account it settled by its docGerador text.
const TReferencia kReferencias[] = {
    {"pessoas", "idPessoa", "contas", "idPessoa", "conta", "contas"},
    {"pessoas", "idPessoa", "vendas", "idCliente", "venda", "vendas"},
    {"pessoas", "idPessoa", "compras", "idPessoa", "compra", "compras"},
    {"pessoas", "idPessoa", "movimentacao", "idPessoa", "movimentação fiscal", "movimentações fiscais"},
    {"pessoas", "idPessoa", "servicos", "idPessoa", "ordem de serviço", "ordens de serviço"},
    {"contas", "idConta", "livro_caixa", "docGerador", "lançamento no livro caixa", "lançamentos no livro caixa"},
    {"contas", "idConta", "cheques", "idConta", "cheque", "cheques"},
    {"caixas", "idCaixa", "livro_caixa", "idCaixa", "lançamento no livro caixa", "lançamentos no livro caixa"},
    {"caixas", "idCaixa", "contas", "idCaixa", "conta", "contas"},
    {"estoque", "idEstoque", "itens", "idEstoque", "item de movimentação fiscal", "itens de movimentações fiscais"},
    {"estoque", "idEstoque", "itens_vendas", "idEstoque", "item de venda", "itens de vendas"},
    {"tabela_precos", "idTabelaPreco", "pessoas", "idTabelaPreco", "cliente", "clientes"},
    {"tabela_precos", "idTabelaPreco", "itens_vendas", "idTabelaPreco", "item de venda", "itens de vendas"},
    {"vendas", "idVenda", "movimentacao", "idVenda", "movimentação fiscal", "movimentações fiscais"},
    {"vendas", "idVenda", "contas", "idOrigem", "conta", "contas", "tpOrigem = 'VEN'"},
    {"vendas", "idVenda", "servicos", "idVenda", "ordem de serviço", "ordens de serviço"},
    {"movimentacao", "idMovimentacao", "contas", "idOrigem", "conta", "contas", "tpOrigem = 'MOV'"},
    {"servicos", "idServico", "contas", "idOrigem", "conta", "contas", "tpOrigem = 'SER'"},
    {"produtos", "idProduto", "itens_vendas", "idProduto", "item de venda", "itens de vendas"},
    {"produtos", "idProduto", "itens", "idProduto", "item de movimentação fiscal", "itens de movimentações fiscais"},
    {"produtos", "idProduto", "itens_compras", "idProduto", "item de compra", "itens de compras"},
    {"tipo_pg", "codTipoPg", "contas", "codTipoPg", "conta", "contas"},
    {"tipo_pg", "codTipoPg", "livro_caixa", "codTipoPg", "lançamento no livro caixa", "lançamentos no livro caixa"},
    {"grupo_produtos", "idgrupoProduto", "produtos", "idgrupoProduto", "produto", "produtos"},
};

// Rows that are never deleted while in one of these states, whatever points
// at them: a fiscal document the authority has (emitted, cancelled, voided)
// is cancelled, never deleted.
struct TEstadoGuardado {
  const char* Tabela;
  const char* Coluna;
  std::initializer_list<const char*> Valores;
  const char* Motivo;
};

const TEstadoGuardado kEstados[] = {
    {"movimentacao", "stMov", {"E", "C", "R"},
     "A nota fiscal já foi emitida e não pode ser apagada; para desfazê-la, cancele-a."},
};

const TNomeTabela* NomeDe(const QString& tabela) {
  for (const TNomeTabela& n : kNomes)
    if (tabela.compare(QLatin1String(n.Tabela), Qt::CaseInsensitive) == 0) return &n;
  return nullptr;
}

// "2 contas e 1 venda".
QString Enumerar(const QStringList& partes) {
  if (partes.size() <= 1) return partes.join(QString());
  return partes.mid(0, partes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + partes.last();
}

}  // namespace

TChavesDoModelo DefinirChavesDoModelo(TChavesDoModelo chaves) {
  TChavesDoModelo anterior = std::move(FonteChavesDoModelo());
  FonteChavesDoModelo() = std::move(chaves);
  return anterior;
}

std::vector<TChaveDoModelo> ChavesDoModeloPara(const QString& tabela) {
  std::vector<TChaveDoModelo> r;
  for (const TChaveDoModelo& c : ChavesLidasDoModelo())
    if (tabela.compare(c.Tabela, Qt::CaseInsensitive) == 0) r.push_back(c);
  return r;
}

std::vector<TReferencia> ReferenciasDe(const QString& tabela) {
  std::vector<TReferencia> r;
  for (const TReferencia& ref : kReferencias)
    if (tabela.compare(QLatin1String(ref.Tabela), Qt::CaseInsensitive) == 0) r.push_back(ref);
  return r;
}

QString MotivoParaNaoApagar(QSqlDatabase conexao, const QString& tabela,
                            const std::function<QVariant(const QString& coluna)>& valorDe) {
  for (const TEstadoGuardado& e : kEstados) {
    if (tabela.compare(QLatin1String(e.Tabela), Qt::CaseInsensitive) != 0) continue;
    const QString estado = valorDe(QString::fromLatin1(e.Coluna)).toString();
    for (const char* v : e.Valores)
      if (estado == QLatin1String(v)) return QString::fromUtf8(e.Motivo);
  }
  std::vector<TReferencia> refs = ReferenciasDe(tabela);
  // Every key of the model that the list above does not name, in words of
  // its own (the texts live as long as the keys read once).
  static std::vector<TReferencia> doModelo;
  static std::vector<std::unique_ptr<QByteArray>> guardados;
  if (doModelo.empty() && !ChavesLidasDoModelo().empty()) {
    const auto guardar = [](const QString& t) {
      guardados.push_back(std::make_unique<QByteArray>(t.toUtf8()));
      return guardados.back()->constData();
    };
    for (const TChaveDoModelo& c : ChavesLidasDoModelo()) {
      QString singular = QStringLiteral("registro em %1").arg(c.Filha), plural = QStringLiteral("registros em %1").arg(c.Filha);
      for (const TNomeFilha& n : kNomesFilhas)
        if (c.Filha.compare(QLatin1String(n.Filha), Qt::CaseInsensitive) == 0) {
          singular = QString::fromUtf8(n.Singular);
          plural = QString::fromUtf8(n.Plural);
        }
      doModelo.push_back({guardar(c.Tabela), guardar(c.Coluna), guardar(c.Filha), guardar(c.ColunaFilha), guardar(singular),
                          guardar(plural)});
    }
  }
  for (const TReferencia& m : doModelo) {
    if (tabela.compare(QString::fromUtf8(m.Tabela), Qt::CaseInsensitive) != 0) continue;
    const bool nomeada = std::any_of(refs.begin(), refs.end(), [&m](const TReferencia& r) {
      return QString::fromUtf8(r.Filha).compare(QString::fromUtf8(m.Filha), Qt::CaseInsensitive) == 0 &&
             QString::fromUtf8(r.ColunaFilha).compare(QString::fromUtf8(m.ColunaFilha), Qt::CaseInsensitive) == 0;
    });
    if (!nomeada) refs.push_back(m);
  }
  const TNomeTabela* nome = NomeDe(tabela);
  if (refs.empty()) return {};
  QStringList partes;
  // Counted per kind of row and then added up by the word that names it
  // (the sales' items and the movements' items at one product, say).
  std::vector<std::pair<const TReferencia*, qlonglong>> contagens;
  for (const TReferencia& ref : refs) {
    const QVariant valor = valorDe(QString::fromLatin1(ref.Coluna));
    if (valor.isNull()) continue;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(ref.Filha), QLatin1String(ref.ColunaFilha));
    if (ref.Condicao) sql += QStringLiteral(" AND ") + QString::fromUtf8(ref.Condicao);
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    // A text column is looked for by text, through its index.
    const bool texto = QLatin1String(ref.ColunaFilha) == QLatin1String("docGerador");
    bool ok = q.prepare(sql);
    if (ok) {
      q.addBindValue(texto ? QVariant(valor.toString()) : valor);
      ok = q.exec();
    }
    // A database without that table or column (an older shop's, a partial
    // one) has nothing of that kind.
    const QString codigo = q.lastError().nativeErrorCode();
    if (!ok && (codigo == QLatin1String("1146") || codigo == QLatin1String("1054"))) continue;
    if (!ok) throw Exception(TextoDoErro(q.lastError()));
    const qlonglong n = q.next() ? q.value(0).toLongLong() : 0;
    if (n <= 0) continue;
    bool somado = false;
    for (auto& [r, total] : contagens)
      if (QLatin1String(r->Singular) == QLatin1String(ref.Singular)) {
        total += n;
        somado = true;
      }
    if (!somado) contagens.emplace_back(&ref, n);
  }
  for (const auto& [r, n] : contagens)
    partes << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? r->Singular : r->Plural));
  if (partes.isEmpty()) return {};
  return QStringLiteral("%1 tem %2 e não pode ser %3.")
      .arg(nome ? QString::fromUtf8(nome->Nome) : QStringLiteral("O registro de %1").arg(tabela), Enumerar(partes),
           nome ? QString::fromLatin1(nome->Apagado) : QStringLiteral("apagado"));
}
