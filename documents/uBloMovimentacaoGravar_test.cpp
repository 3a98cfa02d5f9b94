// Saving a movement with its lines and references, loading it back, the
// series counter on saving and cancelling, the coupon's result, cancelling by
// key or COO, and the stock that follows the situation through the triggers.

#include "documents/MovimentacaoTeste.h"

#include "core/uClassErrors.h"

namespace {

using movimentacaoteste::Moeda;

// Fixture over a test database with two products ready to sell. Product 1 has the unit 'PC', which
// the reading test expects on its line. Product 2 is made with '5949' as an extra argument, yet a
// tnVB line of it is expected back with CFOP 5102.
class GravarMovimentacao : public movimentacaoteste::BancoMovimentacao {
 protected:
  void SetUp() override {
    BancoMovimentacao::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the statements below would run on a database that was not prepared.
    if (HasFatalFailure()) return;
    Tributado(1, "ARROZ 5KG");
    Exec("UPDATE produtos SET un = 'PC' WHERE idProduto = 1");
    Tributado(2, "FEIJAO", "'5949'");
  }
};

// Saving the same sale again inserts a second movement and cancels the first. The stock shows that
// both steps ran: 0 - 2 + 2 - 2 = -2, where a first movement left issued would give -4.
TEST_F(GravarMovimentacao, VendaGravadaDuasVezesCancelaAPrimeira) {
  Linha(1, "2", "10");
  venda.IdVenda = 9;
  auto b = Blo();
  ASSERT_FALSE(GravarVenda(*b, TTipoNota::tnVB, "E").HasError);
  const std::int64_t primeira = b->Registro().IdMovimentacao;
  const TReturnBoolean r = GravarVenda(*b, TTipoNota::tnVB, "E");
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_GT(b->Registro().IdMovimentacao, primeira);
  // The leading digit is the SQL comparison with the first id: 0 marks the first movement, now
  // cancelled, and 1 the later one, issued.
  EXPECT_EQ(Linhas("SELECT CONCAT(idMovimentacao > " + QString::number(primeira) +
                   ", ' ', stMov, ' ', tpNota, ' ', modoMov) FROM movimentacao ORDER BY idMovimentacao"),
            (QStringList{"0 C VB S", "1 E VB S"}));
  // The first one's stock came back: one exit of 2 counts.
  EXPECT_EQ(Estoque(1), "-2");
  // The lines in memory must follow the header to the new movement. One still holding the first id
  // would point at the cancelled movement.
  for (const auto& i : b->Registro().Itens) EXPECT_EQ(i->IdMovimentacao, b->Registro().IdMovimentacao);
}

// Checks where the movement's date and time come from: the sale's clock for a tnVB, one hour after
// the emission for an NF-e or NFC-e but never past the emission's day, and the emission for a
// coupon unless a date is already set.
TEST_F(GravarMovimentacao, DataEHoraDaMovimentacaoPorTipo) {
  struct Caso {
    TTipoNota tipo;
    const char* esperado;
  } casos[] = {{TTipoNota::tnNFe, "2026-03-14 11:15:00"}, {TTipoNota::tnVB, "2026-03-14 10:15:00"}};
  Exec("INSERT INTO aidfs (especie, serie, aidf) VALUES ('NFE', '1', 'NFE'), ('NFCE', '1', 'NFCE')");
  Linha(1, "1", "10");
  for (const Caso& c : casos) {
    auto b = Blo();
    ASSERT_FALSE(GravarVenda(*b, c.tipo).HasError);
    EXPECT_EQ(Valor("SELECT CONCAT(dtMovimentacao, ' ', hrMovimentacao) FROM movimentacao WHERE idMovimentacao = " +
                    QString::number(b->Registro().IdMovimentacao)),
              QString::fromLatin1(c.esperado));
  }
  // In the last hour of a day (of a month, of a year) the note keeps the
  // day of the sale: its exit stops at the day's last second, after the
  // emission.  A sale begun in a day's last second and saved in the next
  // keeps the day it was begun on.
  struct Tarde {
    // A null gravada means that the clock stands still between SetVenda and Gravar. Just the last
    // case moves it, across midnight and into another month.
    QDateTime venda, gravada;
    const char* esperado;
  } const tardes[] = {
      {QDateTime(QDate(2026, 3, 14), QTime(23, 40)), {}, "2026-03-14 23:40:00 2026-03-14 23:59:59"},
      {QDateTime(QDate(2026, 11, 30), QTime(23, 30)), {}, "2026-11-30 23:30:00 2026-11-30 23:59:59"},
      {QDateTime(QDate(2026, 12, 31), QTime(23, 0, 0, 1)), {}, "2026-12-31 23:00:00 2026-12-31 23:59:59"},
      {QDateTime(QDate(2026, 12, 31), QTime(22, 59, 59, 999)), {}, "2026-12-31 22:59:59 2026-12-31 23:59:59"},
      {QDateTime(QDate(2027, 1, 31), QTime(23, 59, 59, 900)), QDateTime(QDate(2027, 2, 1), QTime(0, 0, 0, 100)),
       "2027-01-31 23:59:59 2027-01-31 23:59:59"},
  };
  // The cases sit on both sides of the limit. 23:00:00.001 plus one hour falls on the next day and
  // is held at 23:59:59, while 22:59:59.999 plus one hour is 23:59:59.999, still the same day.
  for (const Tarde& t : tardes) {
    for (TTipoNota tipo : {TTipoNota::tnNFe, TTipoNota::tnNFCe}) {
      auto b = Blo();
      agora = t.venda;
      ASSERT_FALSE(b->SetVenda(&venda, tipo).HasError);
      b->SetModo(TModoMov::mmSaida);
      b->SetFinNFe(1);
      // The clock moves after SetVenda has dated the emission. Were Gravar to date the note again,
      // the last case would be stored on 1 February instead of 31 January.
      if (t.gravada.isValid()) agora = t.gravada;
      ASSERT_FALSE(b->Gravar().HasError);
      EXPECT_EQ(Valor("SELECT CONCAT(dtEmissao, ' ', hrEmissao, ' ', dtMovimentacao, ' ', hrMovimentacao) "
                      "FROM movimentacao WHERE idMovimentacao = " +
                      QString::number(b->Registro().IdMovimentacao)),
                QString::fromLatin1(t.esperado))
          << t.venda.toString(Qt::ISODateWithMs).toStdString() << " " << Codigo(tipo).toStdString();
    }
  }
  agora = QDateTime(QDate(2026, 3, 14), QTime(10, 15));
  // A coupon takes its emission date and time; a date already set is kept.
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnVB).HasError);
  b->SetTipo(TTipoNota::tnCF);
  // A day other than the clock's 14 March, so the expected 2026-03-01 can come only from the
  // emission held in the record.
  b->Registro().DtEmissao = QDate(2026, 3, 1);
  b->Registro().HrEmissao = QTime(8, 0);
  ASSERT_FALSE(b->Gravar().HasError);
  // The second Gravar on the same record inserts another row, hence the two rows expected below.
  // This date is earlier than the emission of 1 March and is still stored as given.
  b->Registro().DtMovimentacao = QDate(2026, 2, 27);
  b->Registro().HrMovimentacao = QTime(9, 30);
  ASSERT_FALSE(b->Gravar().HasError);
  EXPECT_EQ(Linhas("SELECT CONCAT(dtMovimentacao, ' ', hrMovimentacao) FROM movimentacao WHERE tpNota = 'CF' "
                   "ORDER BY idMovimentacao"),
            (QStringList{"2026-03-01 08:00:00", "2026-02-27 09:30:00"}));
}

// Saves a movement with a cancelled line and two references, checks the stored columns, then reads
// it back through a second object so that the values compared come from the database and not from
// memory.
TEST_F(GravarMovimentacao, GravadaELidaDeVolta) {
  Linha(1, "1.5", "10");
  TItemVendaDto* cancelada = Linha(2, "1", "3");
  cancelada->Lote = QStringLiteral("L1");
  cliente.ForceId(0);
  cliente.SetRazaosocial(QStringLiteral("NOME COM MAIS DE QUARENTA E CINCO LETRAS PARA CORTAR"));
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnVB).HasError);
  b->SetModo(TModoMov::mmSaida);
  // The line is cancelled here and not in the sale, because SetVenda leaves cancelled product
  // lines out and there would be no second line to store.
  b->Registro().Itens.GetObject(1)->Cancelado = QStringLiteral("S");
  // Setting Cancelado on a line does not touch the header. The gross total is still 1.5 x 10 + 1 x
  // 3 = 18 until this call brings it to the 15 expected after reading.
  b->CalcularTotais();
  b->Registro().Troco = Moeda("0.5");
  for (const char* data : {"2026-01-05", ""}) {
    auto ref = std::make_unique<TNotasReferenciadas>();
    ref->Tipo = TTipoNFRef::nfrNFe;
    ref->RefNFe = QStringLiteral("REF");
    // The empty text gives an invalid QDate, which must reach the table as NULL and not as some
    // default day.
    ref->DtEmissao = QDate::fromString(QString::fromLatin1(data), Qt::ISODate);
    b->Registro().LstNFRef.Add(std::move(ref));
  }
  ASSERT_FALSE(b->Gravar().HasError);
  const std::int64_t id = b->Registro().IdMovimentacao;
  EXPECT_EQ(Linhas("SELECT IFNULL(dtEmissao, 'NULL') FROM notas_referenciadas ORDER BY idNotasReferenciadas"),
            (QStringList{"2026-01-05", "NULL"}));
  // The first 1 is the code stored for nfrNFe. The second is the comparison's result, true when
  // the reference points at the saved movement.
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', tipo, idMovimentacao = " + QString::number(id) +
                  ") FROM notas_referenciadas LIMIT 1"),
            "1|1");
  // The name is cut at 45 characters, which here falls right after PARA.
  EXPECT_EQ(Valor("SELECT nomePessoa FROM movimentacao"), "NOME COM MAIS DE QUARENTA E CINCO LETRAS PARA");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM itens WHERE codAliquota IS NULL"), "2");

  TMovimentacaoBlo outro(connection());
  const TMovimentacao& m = outro.Select(id);
  EXPECT_EQ(m.IdMovimentacao, id);
  EXPECT_EQ(m.TpNota, "VB");
  EXPECT_EQ(m.ModoMov, "S");
  EXPECT_EQ(m.Troco, Moeda("0.5"));
  EXPECT_EQ(m.DtEmissao, agora.date());
  EXPECT_EQ(m.HrEmissao, agora.time());
  EXPECT_EQ(m.TotalBruto, Moeda("15"));
  // Select loads the header and the lines but not the references, although two were stored. A
  // caller that needs them cannot rely on this list after loading.
  EXPECT_EQ(m.LstNFRef.Count(), 0);
  ASSERT_EQ(m.Itens.Count(), 2);
  EXPECT_EQ(m.Itens.GetObject(0)->Nome, "ARROZ 5KG");
  EXPECT_EQ(m.Itens.GetObject(0)->Un, "PC");
  EXPECT_EQ(m.Itens.GetObject(0)->Qtde, Moeda("1.5"));
  // 2.7 is 18% of the line's 15.
  EXPECT_EQ(m.Itens.GetObject(0)->VIcms, Moeda("2.7"));
  EXPECT_EQ(m.Itens.GetObject(1)->Cancelado, "S");
  EXPECT_EQ(m.Itens.GetObject(1)->MedNLote, "L1");
  EXPECT_EQ(m.Itens.GetObject(1)->CodCfop, "5102");

  // An id that does not exist is no error: Select leaves an empty record with id 0. The reference
  // m belongs to the previous load, so its values are checked before this call.
  EXPECT_EQ(outro.Select(id + 1000).Itens.Count(), 0);
  EXPECT_EQ(outro.Registro().IdMovimentacao, 0);
  try {
    outro.Select(-1);
    ADD_FAILURE() << "id negativo aceito";
  } catch (const EParamError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "A ID da movimentacao deve ser maior ou igual a zero.");
  }
}

// A record whose kind was never set is refused through the result, not by an exception, and no row
// is inserted.
TEST_F(GravarMovimentacao, TipoNaoInformadoRecusa) {
  auto b = Blo();
  const TReturnBoolean r = b->Gravar();
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "Informe o tipo da nota");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "0");
}

// Saving raises the series counter to the movement's number but never lowers it, and cancelling
// steps it back only when the number is still the last. With 120 over 119 it goes to 120 and back
// to 119; with 120 under 121, or 30 under 41, it stays put.
TEST_F(GravarMovimentacao, ContadorDaAIDFSoAvancaEVoltaNoUltimoNumero) {
  struct Caso {
    int numero;
    int contador;
    const char* depoisDeGravar;
    const char* depoisDeCancelar;
  } casos[] = {{120, 119, "120", "119"}, {120, 121, "121", "121"}, {30, 41, "41", "41"}};
  for (const Caso& c : casos) {
    Exec("DELETE FROM aidfs");
    Exec(QStringLiteral("INSERT INTO aidfs (idAidf, especie, serie, aidf, ultimoNumero) VALUES (1, 'NFE', '1', 'NFE', %1)")
             .arg(c.contador));
    // The sale is shared by all the cases, so without this each round would add one more line to
    // it.
    venda.Itens.Clear();
    Linha(1, "1", "10");
    auto b = Blo();
    ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnNFe).HasError);
    b->Registro().NumNf = c.numero;
    b->Registro().IdAidf = 1;
    b->Registro().Serie = QStringLiteral("1");
    ASSERT_FALSE(b->Gravar().HasError);
    EXPECT_EQ(Valor("SELECT ultimoNumero FROM aidfs"), QString::fromLatin1(c.depoisDeGravar)) << c.numero;
    b->Cancelar();
    EXPECT_EQ(Valor("SELECT ultimoNumero FROM aidfs"), QString::fromLatin1(c.depoisDeCancelar)) << c.numero;
    // Whatever the counter did, the cancelled movement becomes a VB without number, key or AIDF.
    // The IFNULLs matter because CONCAT_WS skips NULL arguments, and a cleared column would vanish
    // from the text.
    EXPECT_EQ(Valor("SELECT CONCAT_WS('|', stMov, tpNota, IFNULL(numNF, 'NULL'), IFNULL(chaveNFe, 'NULL'), "
                    "IFNULL(idAidf, 'NULL')) FROM movimentacao WHERE idMovimentacao = " +
                    QString::number(b->Registro().IdMovimentacao)),
              "C|VB|NULL|NULL|NULL");
  }
}

TEST_F(GravarMovimentacao, NumeroJaUsadoNaAIDFERecusado) {
  Exec("INSERT INTO aidfs (idAidf, especie, serie, aidf, ultimoNumero) VALUES (3, 'NFVC', '2', 'A-100', 0)");
  Linha(1, "1", "10");
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnVB).HasError);
  b->SetTipo(TTipoNota::tnNFVC);
  b->Registro().IdAidf = 3;
  b->Registro().NumNf = 15;
  EXPECT_TRUE(b->CanInsertInvoice().Value);
  ASSERT_FALSE(b->Gravar().HasError);
  EXPECT_EQ(Valor("SELECT ultimoNumero FROM aidfs WHERE idAidf = 3"), "15");
  // The record's own row now holds number 15, and that is enough for a refusal. The check
  // therefore belongs before Gravar, as in the first call above.
  const TReturnBoolean r = b->CanInsertInvoice();
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "Já existe uma movimentação com o número 15 no AIDF A-100 série 2");
}

TEST_F(GravarMovimentacao, CupomEmitidoOuNaoECancelamentoPorChaveOuCOO) {
  Linha(1, "1", "10");
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnVB).HasError);
  b->SetTipo(TTipoNota::tnCF);
  ASSERT_FALSE(b->Gravar().HasError);
  const std::int64_t cupom = b->Registro().IdMovimentacao;
  // With Situacao false the coupon ends as "C", but the printer's data is stored all the same: the
  // COO goes to numNF, and the printer's time also becomes the movement's time.
  b->Finalizar(cupom, false, QDate(2026, 3, 14), QTime(10, 20), 3, QStringLiteral("BE0912"), 1234, 56);
  EXPECT_EQ(Valor("SELECT CONCAT_WS('|', stMov, numNF, CCF, idEcf, numFabricacao, dtEmissao, hrMovimentacao) "
                  "FROM movimentacao WHERE idMovimentacao = " + QString::number(cupom)),
            "C|1234|56|3|BE0912|2026-03-14|10:20:00");

  // An NF-e of the same number is not a coupon of that COO.
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnVB).HasError);
  b->Registro().ChaveNfe = QStringLiteral("35260311222333000181550010000012341000047110");
  b->Registro().NumNf = 1234;
  ASSERT_FALSE(b->Gravar().HasError);
  const std::int64_t nfe = b->Registro().IdMovimentacao;
  const QString antes = Valor("SELECT GROUP_CONCAT(stMov ORDER BY idMovimentacao) FROM movimentacao");

  // A key made only of spaces counts as no key. With no COO and no serial number either, nothing
  // identifies a movement, and the call must refuse without changing any row.
  const TReturnInt64 nada = b->Cancelar(QStringLiteral("  "), 0, QString());
  EXPECT_TRUE(nada.HasError);
  EXPECT_EQ(Valor("SELECT GROUP_CONCAT(stMov ORDER BY idMovimentacao) FROM movimentacao"), antes);

  // Coupon 1234 of another printer, issued, and one of this printer still in
  // doubt (it holds the COO before it): neither is this printer's coupon 1234.
  Exec("UPDATE movimentacao SET stMov = 'E' WHERE idMovimentacao = " + QString::number(cupom));
  // Inserts a coupon 1234 directly, with the given printer and situation, and returns its id as
  // text for use in the queries below.
  const auto copia = [&](const char* serie, const char* stMov) {
    Exec(QStringLiteral("INSERT INTO movimentacao (stMov, tpNota, modoMov, numNF, numFabricacao, dtMovimentacao, "
                        "dtEmissao) VALUES ('%1', 'CF', 'S', 1234, '%2', CURDATE(), CURDATE())")
             .arg(QLatin1String(stMov), QLatin1String(serie)));
    return Valor("SELECT MAX(idMovimentacao) FROM movimentacao");
  };
  const QString outra = copia("EP0001", "E");
  const QString pendente = copia("BE0912", "M");
  // The situations come in id order: this printer's coupon, the other printer's, then the one in
  // doubt.
  const auto estados = [&] {
    return Valor("SELECT GROUP_CONCAT(stMov ORDER BY idMovimentacao) FROM movimentacao WHERE idMovimentacao IN (" +
                 QString::number(cupom) + ", " + outra + ", " + pendente + ")");
  };
  // A COO alone is refused, since each printer has its own count and 1234 exists on two of them.
  // An unknown serial number finds nothing.
  EXPECT_TRUE(b->Cancelar(QString(), 1234, QString()).HasError);
  EXPECT_TRUE(b->Cancelar(QString(), 1234, QStringLiteral("XX0000")).HasError);
  EXPECT_EQ(estados(), "E,E,M");
  const TReturnInt64 porCOO = b->Cancelar(QString(), 1234, QStringLiteral("BE0912"));
  ASSERT_FALSE(porCOO.HasError);
  EXPECT_EQ(porCOO.Value, cupom);
  EXPECT_EQ(estados(), "C,E,M");
  EXPECT_EQ(Valor("SELECT stMov FROM movimentacao WHERE idMovimentacao = " + QString::number(nfe)), "M");
  // Cancelled once: the same COO again finds no issued coupon.
  EXPECT_TRUE(b->Cancelar(QString(), 1234, QStringLiteral("BE0912")).HasError);
  EXPECT_EQ(estados(), "C,E,M");
  // By key the movement is cancelled while still "M", whereas the search by COO accepts only an
  // issued coupon.
  const TReturnInt64 porChave = b->Cancelar(QStringLiteral("35260311222333000181550010000012341000047110"), 0, QString());
  ASSERT_FALSE(porChave.HasError);
  EXPECT_EQ(porChave.Value, nfe);
  EXPECT_EQ(Valor("SELECT stMov FROM movimentacao WHERE idMovimentacao = " + QString::number(nfe)), "C");
  EXPECT_TRUE(b->Cancelar(QStringLiteral("OUTRA"), 0, QString()).HasError);
}

// Follows three lines through saving, issuing and cancelling. Only product 1 moves, 10 to 8 and
// back to 10: the second line has a CFOP that leaves stock alone and the third is cancelled.
TEST_F(GravarMovimentacao, EstoqueSegueASituacao) {
  Exec("UPDATE produtos_estoque SET estoque = 10");
  Tributado(3, "ACUCAR");
  Exec("UPDATE produtos_estoque SET estoque = 10 WHERE idProduto = 3");
  Linha(1, "2", "10");
  Linha(2, "3", "10");  // CFOP 5949 does not move stock
  Linha(3, "4", "10");
  auto b = Blo();
  ASSERT_FALSE(b->SetVenda(&venda, TTipoNota::tnNFe).HasError);
  b->SetModo(TModoMov::mmSaida);
  // Set on the movement's line after SetVenda has chosen its CFOP, so this is the value that
  // Gravar stores.
  b->Registro().Itens.GetObject(1)->CodCfop = QStringLiteral("5949");
  b->Registro().Itens.GetObject(2)->Cancelado = QStringLiteral("S");
  b->Registro().NumNf = 1;
  b->Registro().Serie = QStringLiteral("1");
  ASSERT_FALSE(b->Gravar().HasError);
  auto estoques = [this] { return Linhas("SELECT estoque FROM produtos_estoque ORDER BY idProduto"); };
  // Saving alone moves no stock, because the movement is not issued yet; the exit happens when
  // Finalizar sets "E".
  EXPECT_EQ(estoques(), (QStringList{"10", "10", "10"}));
  b->Finalizar(b->Registro().IdMovimentacao);
  EXPECT_EQ(Valor("SELECT stMov FROM movimentacao"), "E");
  EXPECT_EQ(estoques(), (QStringList{"8", "10", "10"}));
  b->Cancelar();
  EXPECT_EQ(estoques(), (QStringList{"10", "10", "10"}));
  // An id without a movement raises an Exception, so an update that reaches no row does not pass
  // as success.
  EXPECT_THROW(b->Finalizar(b->Registro().IdMovimentacao + 1000), Exception);
}

}  // namespace
