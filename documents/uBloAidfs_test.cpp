// The numbering series: whether a number and date fit an authorisation, the
// NFVC authorisations valid today, finding a row by its code, and saving a
// new row and then that row again.

#include "documents/MovimentacaoTeste.h"
#include "documents/uBloAidfs.h"

namespace {

// The limits themselves, 10 and 20 with the first and last day, are accepted. Number 21 on
// 2027-01-01 breaks both the number and the date rule, and the expected message shows that the
// number is checked first.
TEST(AidfNumeroEData, LimitesInclusivosENumeroAntesDaData) {
  TAidfDto a;
  a.NumInicial = 10;
  a.NumFinal = 20;
  a.DtInicio = QDate(2026, 1, 1);
  a.DtFim = QDate(2026, 12, 31);
  struct Caso {
    int numero;
    QDate data;
    const char* mensagem;  // empty: accepted
  } casos[] = {
      {20, QDate(2026, 12, 31), ""},
      {10, QDate(2026, 1, 1), ""},
      {21, QDate(2027, 1, 1), "Número maior que o número Final da AIDF"},
      {9, QDate(2026, 5, 1), "Número menor que o número inicial da AIDF"},
      {15, QDate(2025, 12, 31), "Data menor que a data inicial da validade do AIDF"},
      {15, QDate(2027, 1, 1), "Data maior que a data final da validade do AIDF"},
  };
  for (const Caso& c : casos) {
    const TReturnBoolean r = a.CanInsertInvoice(c.numero, c.data);
    // HasError and Value must be opposites, and an accepted case must leave the message empty.
    EXPECT_EQ(r.HasError, *c.mensagem != 0) << c.numero;
    EXPECT_EQ(r.Value, *c.mensagem == 0) << c.numero;
    EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
  }
}

class SeriesAidf : public movimentacaoteste::BancoMovimentacao {};

TEST_F(SeriesAidf, AutorizacoesNfvcValidasHoje) {
  // Two rows must be left out: B-200 ended yesterday and C-300 has another especie. A-100 starts
  // today and A-050 ends today, so both date limits are tried, and A-050 is inserted last to prove
  // the ordering.
  Exec("INSERT INTO aidfs (especie, serie, aidf, numInicial, numFinal, dtInicio, dtFim) VALUES "
       "('NFVC', '1', 'B-200', 1, 500, CURDATE() - INTERVAL 30 DAY, CURDATE() - INTERVAL 1 DAY), "
       "('NFVC', '1', 'A-100', 1, 500, CURDATE(), CURDATE() + INTERVAL 1 YEAR), "
       "('NF1', '1', 'C-300', 1, 500, CURDATE(), CURDATE() + INTERVAL 1 YEAR), "
       "('NFVC', '2', 'A-050', 1, 500, CURDATE() - INTERVAL 1 YEAR, CURDATE())");
  TAidfsBlo b(connection());
  const TAidfsBlo::TAidfsTexto t = b.GetAidfsNfvcToStrings();
  ASSERT_EQ(t.Linhas.size(), 2);
  EXPECT_TRUE(t.Linhas[0].endsWith("] A-050")) << t.Linhas[0].toStdString();
  EXPECT_TRUE(t.Linhas[1].endsWith("] A-100"));
  EXPECT_EQ(t.Linhas[1], QStringLiteral("[%1] A-100").arg(t.Aidfs[1]->IdAidf));
  // Compares the client's date with the server's CURDATE(), so both clocks must be on the same
  // day.
  EXPECT_EQ(t.Aidfs[1]->DtInicio, QDate::currentDate());
  EXPECT_EQ(t.Aidfs[1]->NumFinal, 500);

  // The lower-case code relies on the database's comparison, and an NF1 row is found because this
  // search does not filter by especie.
  std::unique_ptr<TAidfDto> achado = b.SelectByAidf(QStringLiteral("c-300"));
  ASSERT_TRUE(achado);
  EXPECT_EQ(achado->Especie, "NF1");
  EXPECT_FALSE(b.SelectByAidf(QStringLiteral("X")));
}

TEST_F(SeriesAidf, GravarNovoEDepoisAtualizaSoAquelaLinha) {
  // This row has the same especie and aidf as the one saved below, so an update keyed by anything
  // but idAidf would show up in it.
  Exec("INSERT INTO aidfs (especie, serie, aidf) VALUES ('NFE', '1', 'NFE')");
  TAidfsBlo b(connection());
  // The pointer shares the record inside b: what is set through r is what Gravar stores, and the
  // new key is read back through it.
  std::shared_ptr<TAidfDto> r = b.Registro();
  r->Especie = QStringLiteral("NFE");
  r->Serie = QStringLiteral("2");
  r->Aidf = QStringLiteral("NFE");
  r->NumInicial = 1;
  r->NumFinal = 999;
  b.Gravar();
  ASSERT_GT(r->IdAidf, 0);
  // The key is now above 0, so the second Gravar must update the row and not add a third.
  r->UltimoNumero = 7;
  b.Gravar();
  // The first row keeps its table defaults, and the dates never set on the record are stored as
  // NULL.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', serie, numFinal, IFNULL(ultimoNumero, 'NULL'), IFNULL(dtInicio, 'NULL')) "
                   "FROM aidfs ORDER BY idAidf"),
            (QStringList{"1|99999999|NULL|NULL", "2|999|7|NULL"}));
  EXPECT_EQ(Valor("SELECT idAidf FROM aidfs WHERE serie = '2'"), QString::number(r->IdAidf));

  // A row gone meanwhile is reported, and the record loses its key.
  Exec("DELETE FROM aidfs WHERE serie = '2'");
  // The UPDATE touches no row and the existence query finds none; the exception raised there is
  // caught inside Gravar and leaves with its prefix.
  try {
    b.Gravar();
    ADD_FAILURE() << "linha apagada gravada";
  } catch (const Exception& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("TAidfsBlo.Gravar: Erro ao Gravar AIDF.\r")) << e.what();
  }
  EXPECT_EQ(r->IdAidf, 0);
}

}  // namespace
