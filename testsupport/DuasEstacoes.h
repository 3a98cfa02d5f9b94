#pragma once
// Two stations at the same moment: Estacao(n, connection) runs for n = 0 and
// n = 1, each in a thread of its own on a connection of its own to the
// database, both released together once both are connected.

#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlDatabase>

#include <atomic>
#include <functional>
#include <thread>

namespace testsupport {

inline void EmDuasEstacoes(const QString& Banco, const std::function<void(int, QSqlDatabase&)>& Estacao) {
  std::atomic<int> prontas{0};
  auto estacao = [&](int n) {
    const QString nome = QStringLiteral("estacao_%1").arg(n);
    {
      QSqlDatabase c = OpenConnection(nome, Banco);
      ++prontas;
      while (prontas.load() < 2) std::this_thread::yield();
      Estacao(n, c);
      c.close();
    }
    QSqlDatabase::removeDatabase(nome);
  };
  std::thread a(estacao, 0), b(estacao, 1);
  a.join();
  b.join();
}

}  // namespace testsupport
