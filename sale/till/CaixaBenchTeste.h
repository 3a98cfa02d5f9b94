#pragma once
// What the till benchmarks share: their database on the private test server
// (the program's schema, built once per run and dropped at the end) and the
// registers every till fixture needs - operator 1 ANA, till 1 "CAIXA 1",
// payment types DN, CH and 01, the sale, expense and five till cash
// accounts, with the till accounts set in the settings.

#include "core/UFuncoesBanco.h"
#include "schema/UDefTarvECF.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>

namespace caixabench {

inline void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql.left(120) + QStringLiteral("...: ") + q.lastError().text()).toStdString());
}

inline void PrepararCadastros(QSqlDatabase& db) {
  Executar(db, QStringLiteral("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')"));
  Executar(db, QStringLiteral("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'CAIXA 1')"));
  Executar(db, QStringLiteral("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), "
                              "('CH', 'CHEQUE', 2), ('01', 'OUTROS', 99)"));
  Executar(db, QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
                              "('1.01', 'VENDAS', 'L', 'C'), ('2.01', 'DESPESAS', 'L', 'D'), "
                              "('SUP', 'SUPRIMENTO', 'L', 'C'), ('SAN', 'SANGRIA', 'L', 'D'), "
                              "('EST', 'ESTORNO', 'L', 'D'), ('BTE', 'SOBRA', 'L', 'C'), ('BTS', 'FALTA', 'L', 'D')"));
  for (const auto& [chave, valor] : {std::pair{"codContasCaixaSuprimento", "SUP"}, {"codContasCaixaSangria", "SAN"},
                                     {"codContaCaixaEstorno", "EST"}, {"codContasCaixaBatEntrada", "BTE"},
                                     {"codContasCaixaBatSaida", "BTS"}})
    SetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(chave), QString::fromLatin1(valor), false, db);
}

// One benchmark file's database: built by preparar the first time it is
// asked for; null (the run skipped with the reason) without a server.
class TBancoBench {
 public:
  QSqlDatabase* Obter(benchmark::State& state, const QString& conexao, const QString& prefixo,
                      const std::function<void(QSqlDatabase&)>& preparar) {
    if (!pronto_) {
      pronto_ = true;
      testsupport::Aplicacao<QCoreApplication>();
      try {
        db_ = testsupport::BancoDeBench(conexao, prefixo, [&](QSqlDatabase& d) {
          {
            TDefTarvECF def(d, false);
            def.CriarBD();
          }
          if (!d.open()) throw std::runtime_error(d.lastError().text().toStdString());
          preparar(d);
        });
      } catch (const std::exception& e) {
        erro_ = QStringLiteral("sem servidor: ") + QString::fromUtf8(e.what());
      }
    }
    if (!erro_.isEmpty()) {
      state.SkipWithError(erro_.toStdString().c_str());
      return nullptr;
    }
    return &db_;
  }

 private:
  QSqlDatabase db_;
  QString erro_;
  bool pronto_ = false;
};

}  // namespace caixabench
