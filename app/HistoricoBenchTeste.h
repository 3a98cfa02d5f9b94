#pragma once
// What the benchmarks of a shop with a year of sales share: one database of
// the run on the private test server holding the program's schema, 100,000
// products and as many stored sales as the benchmark asks for (the sizes run
// from the smallest up, the history growing from one to the next), the
// program wired as it starts (InstalarPrograma) at a station of till 1, and
// every question answered Yes.  The shop has a store and a warehouse (their
// opening stock, the sales taking turns between them, transfers from one to
// the other); a benchmark of one stock location takes the warehouse's row
// away, as a shop that never opened it, and the program then reads the
// stock of the one location (MultiplosEstoques, set as the main form sets it).

#include "app/UInstalarPrograma.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "devices/EstacaoTeste.h"
#include "sale/screen/UfrmFinalizaVendaBalcao.h"
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/till/UControleCaixa.h"
#include "stock/uEstoque.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/HistoricoTeste.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace historicobench {

constexpr int kProdutosHistorico = 100000;
constexpr int kLocaisHistorico = 2;

inline void Executar(QSqlDatabase& db, const char* sql) {
  QSqlQuery q(db);
  if (!q.exec(QString::fromUtf8(sql))) throw std::runtime_error(q.lastError().text().toStdString());
}

// Every question answered Yes, every other window quiet.
class TSimParaTudo : public IDialogos {
 public:
  int MessageBox(const QString& texto, const QString&, unsigned) override {
    Mostradas() << texto;
    return IDYES;
  }
  int MensagemTempo(const QString& texto, const QString&, unsigned, TTipoMensagem, bool) override {
    Mostradas() << texto;
    return IDOK;
  }
  // What the program said, for the message of a finishing that failed.
  static QStringList& Mostradas() {
    static QStringList m;
    return m;
  }
  bool CaixaSenha(const QString&, const QString&, QString&) override { return false; }
  void MostrarStatus(const QString&, const QString&) override {}
  void FecharStatus() override {}
  void MostrarProgresso(const QString&, const QString&, const QString&, int) override {}
  void AvancarProgresso(int) override {}
  void FecharProgresso() override {}
};

inline void Preparar(QSqlDatabase& db) {
  testsupport::ConstruirSchemaPrograma(db.databaseName());
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  testsupport::PreencherHistorico(db, {kProdutosHistorico, 0, kLocaisHistorico});
  // The counter sells from the store.
  Executar(db, "REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'IDPRECOPADRAOVENDA', '0'), "
               "('INFOGERAL', 'CODCONTASCAIXAVENDA', '1.01'), ('INFOGERAL', 'IDESTOQUEPADRAOVENDA', '1')");
  Executar(db, "COMMIT");
}

// The stock locations the shop shows: the store alone (1) or the store and
// the warehouse (2), and the program's switch as the main form sets it.
inline void MostrarLocais(QSqlDatabase& db, int locais) {
  Executar(db, locais > 1 ? "INSERT IGNORE INTO estoque (idEstoque, status, descricao) VALUES (2, 'A', 'LOCAL 2')"
                          : "DELETE FROM estoque WHERE idEstoque > 1");
  Executar(db, "COMMIT");
  QSqlQuery q(db);
  MultiplosEstoques = q.exec(QStringLiteral("SELECT COUNT(*) FROM estoque")) && q.next() && q.value(0).toInt() > 1;
}

// The shop of the run, with the program wired as it starts, holding at
// least `state.range(0)` stored sales (the sizes run from the smallest up)
// and showing `locais` stock locations.
inline QSqlDatabase* Historico(benchmark::State& state, int locais = 1) {
  static QSqlDatabase db;
  static std::unique_ptr<devtest::EstacaoTeste> estacao;
  static QString erro;
  if (!db.isOpen() && erro.isEmpty()) {
    try {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      testsupport::Aplicacao<QApplication>();
      estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=1\n");
      db = testsupport::BancoDeBench(QStringLiteral("bench_historico"), QStringLiteral("tarv_bench_historico"), Preparar);
      InstalarPrograma();
      TControleCaixa::GetInstance(db);
      IdCaixaAtual = 1;
      IdOperadorLogado = QStringLiteral("1");
      SetDialogos(std::make_unique<TSimParaTudo>());
      TfrmVendaBalcao::DefinirExecucaoPagamento([](TfrmFinalizaVendaBalcao& f) {
        f.show();
        f.BtnPagarClick();
        return f.result();
      });
      testsupport::AoTerminar([] {
        TfrmVendaBalcao::DefinirExecucaoPagamento(nullptr);
        SetDialogos(nullptr);
        TControleCaixa::DeleteInstance();
        TEstoque::DeleteInstance();
        estacao.reset();
      });
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
  }
  try {
    if (erro.isEmpty()) {
      testsupport::CrescerHistorico(db, int(state.range(0)), kLocaisHistorico);
      MostrarLocais(db, locais);
    }
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  if (!erro.isEmpty()) {
    state.SkipWithError(erro.toStdString().c_str());
    return nullptr;
  }
  return &db;
}

// Every value of every row of an executed statement, as a list keeps them.
inline std::vector<QVariantList> TodasAsLinhas(QSqlQuery& q) {
  std::vector<QVariantList> linhas;
  const int colunas = q.record().count();
  while (q.next()) {
    QVariantList l;
    l.reserve(colunas);
    for (int i = 0; i < colunas; ++i) l << q.value(i);
    linhas.push_back(std::move(l));
  }
  return linhas;
}

}  // namespace historicobench
