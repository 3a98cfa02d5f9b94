// Also: finishing a 100-line non-fiscal sale from F6 to the cleared screen
// (the payment form paid at once in cash, the movement builder a bare row,
// every question answered Yes) beside writing the same rows by hand (the
// sale, its lines, the movement, the account and its cash-book entry, taken
// from a real finishing), and beside TVenda::PreFinalizar alone for scale.
// 500 items entered by bar code on the counter-sale screen (each through the
// code box: the till check, the resolver's lookup, the stock check, the line
// and the totals recomputed after each) with a catalogue of 1,000, 10,000
// and 100,000 products, each with a bar code of its own and another in
// produtos_barras, the codes spread over the catalogue (one half main, the
// other half other bar codes), beside one prepared indexed lookup of the
// same product, name, price and stock per code, and beside summing the same
// 500 lines in a plain list after each append.  Needs the private test
// server; works in a database of its own that is dropped when the run ends.
#include "devices/EstacaoTeste.h"
#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "sale/records/uDtoFormaPgto.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/screen/UfrmFinalizaVendaBalcao.h"
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/till/UControleCaixa.h"
#include "stock/uEstoque.h"
#include "stock/TelasEstoqueTeste.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <benchmark/benchmark.h>

#include <QtSql/QSqlRecord>

#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kItens = 500;

using estoqueteste::TTelasTeste;

void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error(q.lastError().text().toStdString());
}
void Executar(QSqlDatabase& db, const char* sql) { Executar(db, QString::fromUtf8(sql)); }

void Preparar(QSqlDatabase& db) {
  testsupport::ConstruirSchemaPrograma(db.databaseName());
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  Executar(db, "INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL') "
               "ON DUPLICATE KEY UPDATE status = 'A'");
  Executar(db, "INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, comissaoVenda, "
               "tpRestaurante, tpFracionado) VALUES (900, 1, 'GERAL', 'P', '00', 0, 'N', 'N')");
  Executar(db, "INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, codBarras) "
               "VALUES (789, 900, 'ARROZ', 3.25, 'T', 'A', '7891000000014')");
  Executar(db, "UPDATE produtos_estoque SET estoque = 100000");
  Executar(db, "REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'IDPRECOPADRAOVENDA', '0')");
  Executar(db, "COMMIT");
}

QSqlDatabase* Conexao(benchmark::State& state) {
  static QSqlDatabase db;
  static std::unique_ptr<devtest::EstacaoTeste> estacao;
  if (!db.isOpen()) {
    try {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      testsupport::Aplicacao<QApplication>();
      estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=1\n");
      db = testsupport::BancoDeBench(QStringLiteral("bench_balcao"), QStringLiteral("tarv_bench_balcao"), Preparar);
      SetTelasEstoque(std::make_unique<TTelasTeste>());
      TControleCaixa::GetInstance(db);
      testsupport::AoTerminar([] {
        TControleCaixa::DeleteInstance();
        TEstoque::DeleteInstance();
        SetTelasEstoque(nullptr);
        estacao.reset();
      });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return nullptr;
    }
  }
  return &db;
}

// The catalogue of the run: products 1,000,001 on, each with its main bar
// code and another in produtos_barras, all at 3,25 and in stock; exactly n of
// them whatever the order the benchmarks run in.
constexpr qlonglong kPrimeiroDoCatalogo = 1000001;
int& ProdutosNoCatalogo() {
  static int n = 0;
  return n;
}
// An EAN-13 of the prefix and the product's id, with its check digit.
QString Ean13(const char* prefixo, qlonglong id) {
  const QString base = QLatin1String(prefixo) + QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0'));
  int soma = 0;
  for (int i = 0; i < 12; ++i) soma += (base[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
  return base + QChar(u'0' + (10 - soma % 10) % 10);
}
// The same in SQL, for the rows made from the server's number sequence.
QString Ean13SQL(const char* prefixo) {
  const QString base = QStringLiteral("CONCAT('%1', LPAD(seq, 9, '0'))").arg(QLatin1String(prefixo));
  QStringList soma;
  for (int i = 0; i < 12; ++i) soma << QStringLiteral("%1 * SUBSTRING(%2, %3, 1)").arg(i % 2 == 0 ? 1 : 3).arg(base).arg(i + 1);
  return QStringLiteral("CONCAT(%1, MOD(10 - MOD(%2, 10), 10))").arg(base, soma.join(QStringLiteral(" + ")));
}
QString CodigoPrincipal(qlonglong id) { return Ean13("789", id); }
QString OutroCodigo(qlonglong id) { return Ean13("780", id); }
bool Catalogo(QSqlDatabase& db, benchmark::State& state, int n) {
  try {
    int& atual = ProdutosNoCatalogo();
    if (atual > n) {
      Executar(db, QStringLiteral("DELETE FROM produtos WHERE idProduto >= %1").arg(kPrimeiroDoCatalogo + n));
    } else if (atual < n) {
      const QString de = QString::number(kPrimeiroDoCatalogo + atual), ate = QString::number(kPrimeiroDoCatalogo + n - 1);
      const QString faixa = QStringLiteral("FROM seq_%1_to_%2").arg(de, ate);
      Executar(db, QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, "
                                  "status, codBarras) SELECT seq, 900, CONCAT('PRODUTO ', seq), 3.25, 'T', 'A', ") +
                   Ean13SQL("789") + QLatin1Char(' ') + faixa);
      Executar(db, QStringLiteral("INSERT INTO produtos_barras (idProdutoBarra, idProduto, codBarras) SELECT seq, seq, ") +
                   Ean13SQL("780") + QLatin1Char(' ') + faixa);
      Executar(db, QStringLiteral("UPDATE produtos_estoque SET estoque = 100000 WHERE idProduto >= %1").arg(de));
    }
    Executar(db, "COMMIT");
    Executar(db, "ANALYZE TABLE produtos, produtos_barras, produtos_estoque");
    atual = n;
    return true;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return false;
  }
}
// The i-th of the 500 codes entered: spread over the catalogue, main and
// other bar codes by turns.
QString CodigoEntrado(int i, int n) {
  const qlonglong id = kPrimeiroDoCatalogo + (qlonglong(i) * 7919) % n;
  return i % 2 == 0 ? CodigoPrincipal(id) : OutroCodigo(id);
}

void BM_Balcao500ItensPorCodigo(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  const int n = int(state.range(0));
  if (!Catalogo(*db, state, n)) return;
  qint64 comandos = 0;
  for (auto _ : state) {
    state.PauseTiming();  // the screen is open before the first code
    auto tela_ = std::make_unique<TfrmVendaBalcao>(*db);
    TfrmVendaBalcao& tela = *tela_;
    tela.SetVenda(std::make_unique<TVenda>(*db, TModoVenda::VendaBalcao));
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    state.ResumeTiming();
    for (int i = 0; i < kItens; ++i) {
      tela.edtLancamento->setText(CodigoEntrado(i, n));
      tela.edtLancamentoKeyDown();
    }
    state.PauseTiming();
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;  // less the read itself
    const char* falha = tela.Itens().size() != std::size_t(kItens)               ? "a line did not go in"
                        : tela.lblTotal->text() != QStringLiteral("1.625,00") ? "wrong total"
                                                                               : nullptr;
    tela_.reset();
    state.ResumeTiming();
    if (falha) {
      state.SkipWithError(falha);
      break;
    }
  }
  state.counters["comandos_por_item"] = double(comandos) / kItens;
}

// The floor: one statement for product, name, price (price table, else the
// product's) and stock, found by id, bar code or other bar code through
// their indexes, prepared once and run for each of the 500 codes, each line
// kept and the total updated by it.
void BM_Piso500ConsultasPreparadas(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  const int n = int(state.range(0));
  if (!Catalogo(*db, state, n)) return;
  struct TLinha {
    qlonglong Id;
    QString Nome;
    Currency Qtde, ValUn, Estoque;
  };
  qint64 comandos = 0;
  QSqlQuery q(*db);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.prepare(QStringLiteral(
          "SELECT p.idProduto, p.nome, IF(pr.valVenda > 0, pr.valVenda, p.valVenda), COALESCE(pe.estoque, 0) "
          "FROM (SELECT idProduto FROM produtos WHERE idProduto = ? UNION SELECT idProduto FROM produtos "
          "WHERE codBarras = ? UNION SELECT idProduto FROM produtos_barras WHERE codBarras = ?) AS c "
          "JOIN produtos AS p ON (p.idProduto = c.idProduto) "
          "LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = ?) "
          "LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto) "
          "WHERE p.status = 'A'"))) {
    state.SkipWithError(q.lastError().text().toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    std::vector<TLinha> linhas;
    Currency total;
    for (int i = 0; i < kItens; ++i) {
      const QString codigo = CodigoEntrado(i, n);
      q.bindValue(0, codigo);
      q.bindValue(1, codigo);
      q.bindValue(2, codigo);
      q.bindValue(3, 0);
      if (!q.exec() || !q.next()) {
        state.SkipWithError("the product was not found");
        return;
      }
      linhas.push_back({q.value(0).toLongLong(), q.value(1).toString(), Currency(1),
                        MoedaDoBanco(q.value(2)), MoedaDoBanco(q.value(3))});
      q.finish();
      total += linhas.back().Qtde * linhas.back().ValUn;
    }
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;
    benchmark::DoNotOptimize(total);
  }
  state.counters["comandos_por_item"] = double(comandos) / kItens;
}
// Each size with its floor beside it, the catalogue growing from one to the next.
BENCHMARK(BM_Balcao500ItensPorCodigo)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Piso500ConsultasPreparadas)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Balcao500ItensPorCodigo)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Piso500ConsultasPreparadas)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Balcao500ItensPorCodigo)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Piso500ConsultasPreparadas)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Not a floor (no statement at all): the same lines in a plain list, the total
// summed again after each append; kept to show the share of the list itself.
void BM_Espantalho500LinhasSomadas(benchmark::State& state) {
  struct TLinha {
    Currency Qtde, ValUn;
  };
  for (auto _ : state) {
    std::vector<TLinha> linhas;
    Currency total;
    for (int i = 0; i < kItens; ++i) {
      linhas.push_back({Currency(1), Currency::FromRaw(32500)});
      total = Currency();
      for (const TLinha& l : linhas) total += l.Qtde * l.ValUn;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Espantalho500LinhasSomadas)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_Balcao500ItensPorCodigo/1000", "BM_Piso500ConsultasPreparadas/1000", "<= 2x, <= 2 comandos por item");
TARV_BENCH_RAZAO("BM_Balcao500ItensPorCodigo/10000", "BM_Piso500ConsultasPreparadas/10000", "<= 2x, <= 2 comandos por item");
TARV_BENCH_RAZAO("BM_Balcao500ItensPorCodigo/100000", "BM_Piso500ConsultasPreparadas/100000",
                 "<= 2x, <= 2 comandos por item");

// ---------------------------------------------------------------------------
// Finishing

constexpr int kLinhasFinalizar = 100;

// Every question answered Yes, every other window quiet.
class TSimParaTudo : public IDialogos {
 public:
  int MessageBox(const QString&, const QString&, unsigned) override { return IDYES; }
  int MensagemTempo(const QString&, const QString&, unsigned, TTipoMensagem, bool) override { return IDOK; }
  bool CaixaSenha(const QString&, const QString&, QString&) override { return false; }
  void MostrarStatus(const QString&, const QString&) override {}
  void FecharStatus() override {}
  void MostrarProgresso(const QString&, const QString&, const QString&, int) override {}
  void AvancarProgresso(int) override {}
  void FecharProgresso() override {}
};

// A bare movement row per sale.
class TMovimentacaoBench final : public IMovimentacaoBlo {
 public:
  explicit TMovimentacaoBench(QSqlDatabase c) : fC(c) {}
  void Clear() override { fM.Clear(); }
  TReturnBoolean SetVenda(TVendaDto* venda, TTipoNota) override {
    fVenda = venda;
    return Ok();
  }
  void SetModo(TModoMov) override {}
  void SetFinNFe(int) override {}
  TReturnBoolean Gravar() override {
    QSqlQuery q(fC);
    q.prepare(QStringLiteral("INSERT INTO movimentacao (tpNota, stMov, modoMov, dtMovimentacao, dtEmissao, idVenda) "
                             "VALUES ('VB', 'E', 'S', CURDATE(), CURDATE(), ?)"));
    q.addBindValue(QVariant::fromValue<qlonglong>(fVenda->IdVenda));
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    fM.IdMovimentacao = q.lastInsertId().toLongLong();
    return Ok();
  }
  using IMovimentacaoBlo::Cancelar;
  void Cancelar() override {}
  TMovimentacao& Registro() override { return fM; }

 private:
  static TReturnBoolean Ok() {
    TReturnBoolean r;
    r.HasError = false;
    r.Value = true;
    return r;
  }
  QSqlDatabase fC;
  TMovimentacao fM;
  TVendaDto* fVenda = nullptr;
};

QSqlDatabase* ConexaoFinalizar(benchmark::State& state) {
  static bool pronto = false;
  QSqlDatabase* db = Conexao(state);
  if (!db || pronto) return db;
  try {
    Executar(*db, "INSERT IGNORE INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1)");
    Executar(*db, "INSERT IGNORE INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'UM')");
    Executar(*db, "INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) "
                  "VALUES ('1.01', 'VENDAS', 'L', 'C', 0)");
    Executar(*db, "REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CODCONTASCAIXAVENDA', '1.01')");
    Executar(*db, "COMMIT");
    IdCaixaAtual = 1;
    IdOperadorLogado = QStringLiteral("1");
    DefinirFabricaMovimentacao([](QSqlDatabase c) { return std::make_unique<TMovimentacaoBench>(c); });
    SetDialogos(std::make_unique<TSimParaTudo>());
    TfrmVendaBalcao::DefinirExecucaoPagamento([](TfrmFinalizaVendaBalcao& f) {
      f.show();
      f.BtnPagarClick();
      return f.result();
    });
    testsupport::AoTerminar([] {
      TfrmVendaBalcao::DefinirExecucaoPagamento(nullptr);
      DefinirFabricaMovimentacao(nullptr);
      SetDialogos(nullptr);
    });
    pronto = true;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
  return db;
}

std::unique_ptr<TItemVendaDto> Linha() {
  auto i = std::make_unique<TItemVendaDto>();
  i->IdProduto = 789;
  i->IdEstoque = 1;
  i->Nome = QStringLiteral("ARROZ");
  i->Un = QStringLiteral("UN");
  i->Tipo = QStringLiteral("P");
  i->ValUn = Currency::FromRaw(32500);
  i->Qtde = Currency(1);
  return i;
}

void FinalizarPelaTela(QSqlDatabase&, TfrmVendaBalcao& tela) {
  tela.IniciarVenda();
  for (int i = 0; i < kLinhasFinalizar; ++i) tela.AdicionarItem(Linha());
  tela.AtualizarTotais();
  tela.FinalizarVenda();
  if (!tela.Itens().empty()) throw std::runtime_error("the sale was not finished");
}

void BM_BalcaoFinalizar100Linhas(benchmark::State& state) {
  QSqlDatabase* db = ConexaoFinalizar(state);
  if (!db) return;
  TfrmVendaBalcao tela(*db);
  tela.SetVenda(std::make_unique<TVenda>(*db, TModoVenda::VendaBalcao));
  qint64 comandos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tela.IniciarVenda();
    for (int i = 0; i < kLinhasFinalizar; ++i) tela.AdicionarItem(Linha());
    tela.AtualizarTotais();
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    state.ResumeTiming();
    tela.FinalizarVenda();
    state.PauseTiming();
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;
    state.ResumeTiming();
    if (!tela.Itens().empty()) state.SkipWithError("the sale was not finished");
  }
  state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_BalcaoFinalizar100Linhas)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// The rows one finishing writes, taken from a real one (committed while the
// run starts): for each table, its rows in the order written, without their keys.
struct TLinhasDaVenda {
  struct TTabelaCapturada {
    QString Nome, Chave;  // the table and its key column
    std::vector<QSqlRecord> Linhas;
  };
  std::vector<TTabelaCapturada> Tabelas;
  QString Erro;
};

qlonglong MaiorChave(QSqlDatabase& db, const QString& tabela, const QString& chave) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(`%1`), 0) FROM `%2`").arg(chave, tabela)) || !q.next())
    throw std::runtime_error(q.lastError().text().toStdString());
  return q.value(0).toLongLong();
}

// The row count of every table of the database, by name.
std::map<QString, qlonglong> Contagens(QSqlDatabase& db) {
  std::map<QString, qlonglong> r;
  QSqlQuery t(db);
  if (!t.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.`TABLES` WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_TYPE = 'BASE TABLE'")))
    throw std::runtime_error(t.lastError().text().toStdString());
  while (t.next()) {
    const QString nome = t.value(0).toString();
    QSqlQuery c(db);
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(nome)) || !c.next())
      throw std::runtime_error(c.lastError().text().toStdString());
    r[nome] = c.value(0).toLongLong();
  }
  return r;
}

void FinalizarPelaTela(QSqlDatabase& db, TfrmVendaBalcao& tela);

const TLinhasDaVenda& LinhasDaVenda(QSqlDatabase& db) {
  static TLinhasDaVenda capturadas = [&db] {
    TLinhasDaVenda r;
    try {
      // Parents first, so that the copies can take their parents' new keys.
      const std::pair<const char*, const char*> tabelas[] = {{"vendas", "idVenda"},
                                                             {"itens_vendas", "idVendaItem"},
                                                             {"movimentacao", "idMovimentacao"},
                                                             {"contas", "idConta"},
                                                             {"livro_caixa", "idLivroCaixa"}};
      std::vector<qlonglong> antes;
      for (const auto& [t, k] : tabelas) antes.push_back(MaiorChave(db, QString::fromLatin1(t), QString::fromLatin1(k)));
      const auto contagemAntes = Contagens(db);
      {
        TfrmVendaBalcao tela(db);
        tela.SetVenda(std::make_unique<TVenda>(db, TModoVenda::VendaBalcao));
        FinalizarPelaTela(db, tela);
      }
      const auto contagemDepois = Contagens(db);
      for (size_t i = 0; i < std::size(tabelas); ++i) {
        TLinhasDaVenda::TTabelaCapturada c{QString::fromLatin1(tabelas[i].first), QString::fromLatin1(tabelas[i].second), {}};
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM `%1` WHERE `%2` > %3 ORDER BY `%2`").arg(c.Nome, c.Chave).arg(antes[i])))
          throw std::runtime_error(q.lastError().text().toStdString());
        while (q.next()) c.Linhas.push_back(q.record());
        if (qlonglong(c.Linhas.size()) != contagemDepois.at(c.Nome) - contagemAntes.at(c.Nome))
          throw std::runtime_error("rows of " + c.Nome.toStdString() + " written under older keys");
        r.Tabelas.push_back(std::move(c));
      }
      // Every table the finishing wrote to is among the copied ones (the key
      // table aside: its row of a table appears with the table's first keys,
      // whichever benchmark takes them first).
      for (const auto& [nome, n] : contagemDepois) {
        if (nome == QLatin1String("chaves_id")) continue;
        bool copiada = false;
        for (const auto& c : r.Tabelas) copiada = copiada || c.Nome == nome;
        if (!copiada && n != contagemAntes.at(nome))
          throw std::runtime_error("the finishing also wrote to " + nome.toStdString());
      }
    } catch (const std::exception& e) {
      r.Erro = QString::fromUtf8(e.what());
    }
    return r;
  }();
  return capturadas;
}

// The floor: the same rows written by hand in one transaction (rolled back
// after each): the keys of each table reserved with one getIds, each row by a
// statement of its table prepared once, a child's reference to its parent
// (a column named as the parent's key) taking the parent's new key.  These
// are the rows of a real finishing: the sale, its 100 lines, the movement,
// the account of the cash payment and its cash-book entry.
void BM_Piso100LinhasGravadas(benchmark::State& state) {
  QSqlDatabase* db = ConexaoFinalizar(state);
  if (!db) return;
  const TLinhasDaVenda& linhas = LinhasDaVenda(*db);
  if (!linhas.Erro.isEmpty()) {
    state.SkipWithError(linhas.Erro.toStdString().c_str());
    return;
  }
  struct TInsercao {
    const TLinhasDaVenda::TTabelaCapturada* Tabela;
    std::unique_ptr<QSqlQuery> Insert, Chaves;
  };
  std::vector<TInsercao> insercoes;
  for (const auto& t : linhas.Tabelas) {
    if (t.Linhas.empty()) continue;
    QStringList colunas, marcas;
    const QSqlRecord& modelo = t.Linhas.front();
    for (int i = 0; i < modelo.count(); ++i) {
      colunas << QLatin1Char('`') + modelo.fieldName(i) + QLatin1Char('`');
      marcas << QStringLiteral("?");
    }
    TInsercao ins{&t, std::make_unique<QSqlQuery>(*db), std::make_unique<QSqlQuery>(*db)};
    ins.Insert->prepare(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                            .arg(t.Nome, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    ins.Chaves->prepare(QStringLiteral("SELECT getIds(?, ?)"));
    insercoes.push_back(std::move(ins));
  }
  qint64 comandos = 0;
  for (auto _ : state) {
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    db->transaction();
    std::map<QString, std::map<qlonglong, qlonglong>> novas;  // key column -> old key -> new key
    for (auto& ins : insercoes) {
      const auto& t = *ins.Tabela;
      ins.Chaves->addBindValue(t.Nome);
      ins.Chaves->addBindValue(int(t.Linhas.size()));
      if (!ins.Chaves->exec() || !ins.Chaves->next()) {
        state.SkipWithError(ins.Chaves->lastError().text().toStdString().c_str());
        break;
      }
      qlonglong chave = ins.Chaves->value(0).toLongLong();
      ins.Chaves->finish();
      auto& mapa = novas[t.Chave.toLower()];
      for (const QSqlRecord& r : t.Linhas) {
        for (int i = 0; i < r.count(); ++i) {
          const QString nome = r.fieldName(i).toLower();
          if (nome == t.Chave.toLower()) {
            mapa[r.value(i).toLongLong()] = chave;
            ins.Insert->addBindValue(chave++);
            continue;
          }
          const auto pai = novas.find(nome);
          const auto nova = pai == novas.end() ? std::map<qlonglong, qlonglong>::const_iterator{}
                                               : pai->second.find(r.value(i).toLongLong());
          if (pai != novas.end() && nova != pai->second.end())
            ins.Insert->addBindValue(nova->second);
          else
            ins.Insert->addBindValue(r.value(i));
        }
        if (!ins.Insert->exec()) {
          state.SkipWithError(ins.Insert->lastError().text().toStdString().c_str());
          break;
        }
      }
    }
    db->rollback();
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;
  }
  state.counters["comandos"] = double(comandos);
}
BENCHMARK(BM_Piso100LinhasGravadas)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

// Not a floor (the program's own code): PreFinalizar alone on the same sale
// paid in cash (rolled back after each).
void BM_PreFinalizar100Linhas(benchmark::State& state) {
  QSqlDatabase* db = ConexaoFinalizar(state);
  if (!db) return;
  TVenda venda(*db, TModoVenda::VendaBalcao);
  TListaFormaPgto pagamento;
  for (auto _ : state) {
    state.PauseTiming();
    venda.Clear();
    venda.NewVenda();
    for (int i = 0; i < kLinhasFinalizar; ++i) venda.AddItem(Linha().release());
    pagamento.Clear();
    auto dinheiro = std::make_unique<TFormaPgtoDto>();
    dinheiro->CodTipoPg = QStringLiteral("DN");
    dinheiro->Descricao = QStringLiteral("DINHEIRO");
    dinheiro->Tipo = TTipoFormaPgto::tfpEntrada;
    dinheiro->Valor = venda.GetDados()->GetTotal(true, true, true);
    pagamento.Add(std::move(dinheiro));
    venda.SetPagamento(&pagamento);
    state.ResumeTiming();
    const TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    if (r.HasError) state.SkipWithError(r.Mensage.toStdString().c_str());
    state.PauseTiming();
    db->rollback();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PreFinalizar100Linhas)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

TARV_BENCH_RAZAO("BM_BalcaoFinalizar100Linhas", "BM_Piso100LinhasGravadas", "<= 2x");
// Not a floor: the program's own PreFinalizar, for scale.
TARV_BENCH_RAZAO("BM_BalcaoFinalizar100Linhas", "BM_PreFinalizar100Linhas", "-");

}  // namespace
