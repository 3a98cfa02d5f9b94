// The months' books written: each write records the days of every month it
// covers, a later write of the same month widens them, and a day is told
// only for the books whose written days hold it.

#include "core/ULivrosEscritos.h"

#include "core/ConfiguracoesTeste.h"
#include "testsupport/LinhasTeste.h"

#include <gtest/gtest.h>

namespace {

using LivrosEscritos::EscritosNoDia;
using LivrosEscritos::Registrar;
using LivrosEscritos::TLivro;

class LivrosEscritosDb : public configuracoesteste::BancoConfiguracoes {};

TEST_F(LivrosEscritosDb, DiasDeCadaMesEscritoPorLivro) {
  QSqlDatabase& db = db_;
  // Half of November to 10 December, then the whole of November.
  Registrar(db, TLivro::EFD, QDate(2026, 11, 15), QDate(2026, 12, 10));
  EXPECT_EQ(EscritosNoDia(db, QDate(2026, 11, 14)), QStringList());
  Registrar(db, TLivro::EFD, QDate(2026, 11, 1), QDate(2026, 11, 30));
  Registrar(db, TLivro::SINTEGRA, QDate(2026, 12, 1), QDate(2026, 12, 31));
  Registrar(db, TLivro::Exportacao, QDate(2026, 12, 31), QDate(2027, 1, 31));
  struct {
    QDate dia;
    QStringList livros;
  } casos[] = {
      {QDate(2026, 11, 1), {"EFD ICMS/IPI de 11/2026"}},
      {QDate(2026, 11, 14), {"EFD ICMS/IPI de 11/2026"}},
      {QDate(2026, 12, 10), {"EFD ICMS/IPI de 12/2026", "SINTEGRA de 12/2026"}},
      {QDate(2026, 12, 11), {"SINTEGRA de 12/2026"}},
      {QDate(2026, 12, 31), {"SINTEGRA de 12/2026", "exportação contábil de 12/2026"}},
      {QDate(2027, 1, 31), {"exportação contábil de 01/2027"}},
      {QDate(2027, 2, 1), {}},
      {QDate(2025, 11, 15), {}},  // the same month of another year
  };
  for (const auto& c : casos) EXPECT_EQ(EscritosNoDia(db, c.dia), c.livros) << c.dia.toString().toStdString();
  // What is kept: the days of each month, widened by the later write.
  EXPECT_EQ(testsupport::LinhasDaConsulta(db, "SELECT CONCAT(chave, '=', valor) FROM configuracoes WHERE grupo = "
                                    "'LIVROSESCRITOS' AND chave LIKE 'EFD%' ORDER BY chave"),
            (QStringList{"EFD 11/2026=01/11/2026 a 30/11/2026", "EFD 12/2026=01/12/2026 a 10/12/2026"}));
  // A period that ends before it begins records nothing.
  Registrar(db, TLivro::SINTEGRA, QDate(2027, 3, 10), QDate(2027, 3, 1));
  EXPECT_EQ(EscritosNoDia(db, QDate(2027, 3, 5)), QStringList());
}

// Two partial writings of one month keep their own days: a day between them
// is not written until a writing covers it, which joins the three.
TEST_F(LivrosEscritosDb, EscritasParciaisGuardamCadaUmaSeusDias) {
  QSqlDatabase& db = db_;
  auto guardado = [&db] {
    return testsupport::LinhasDaConsulta(db, "SELECT valor FROM configuracoes WHERE grupo = 'LIVROSESCRITOS' AND "
                                             "chave = 'EFD 11/2026'");
  };
  Registrar(db, TLivro::EFD, QDate(2026, 11, 20), QDate(2026, 11, 30));
  Registrar(db, TLivro::EFD, QDate(2026, 11, 1), QDate(2026, 11, 10));
  EXPECT_EQ(guardado(), QStringList{"01/11/2026 a 10/11/2026; 20/11/2026 a 30/11/2026"});
  const QStringList escrito{"EFD ICMS/IPI de 11/2026"};
  for (const auto& [dia, livros] : {std::pair{QDate(2026, 11, 1), escrito}, {QDate(2026, 11, 10), escrito},
                                   {QDate(2026, 11, 11), QStringList()}, {QDate(2026, 11, 15), QStringList()},
                                   {QDate(2026, 11, 19), QStringList()}, {QDate(2026, 11, 20), escrito},
                                   {QDate(2026, 11, 30), escrito}})
    EXPECT_EQ(EscritosNoDia(db, dia), livros) << dia.toString(Qt::ISODate).toStdString();
  // The same writing again changes nothing; the days between join all.
  Registrar(db, TLivro::EFD, QDate(2026, 11, 1), QDate(2026, 11, 10));
  EXPECT_EQ(guardado(), QStringList{"01/11/2026 a 10/11/2026; 20/11/2026 a 30/11/2026"});
  Registrar(db, TLivro::EFD, QDate(2026, 11, 11), QDate(2026, 11, 19));
  EXPECT_EQ(guardado(), QStringList{"01/11/2026 a 30/11/2026"});
  EXPECT_EQ(EscritosNoDia(db, QDate(2026, 11, 15)), escrito);
}

}  // namespace
