// TPAF on the program's schema with the scripted printer: the coupon of a
// sale as the printer receives it, the fiscal day (clocks, missing and
// repeated reductions, the record of a Z reduction with its signed register
// file), and the register of non-fiscal documents.
#include "ecf/paf/PAFTeste.h"
#include "sale/controller/uVenda.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uDtoVenda.h"
#include "shell/UConfig.h"

#include <QtCore/QDirIterator>

#include <ostream>

// Texts shown as text when an expectation fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using pafteste::PAFBanco;

Currency V(double v) { return Currency::FromDoubleHalfEven(v); }

// Builds an item on the heap; the tests pass it to a list with Add and do not delete it
// themselves. The defaults make it a product, "P", that is not cancelled, "N".
TItemVendaDto* Item(int idItem, std::int64_t idProduto, const char* nome, double qtde, double valUn,
                    const char* cancelado = "N", const char* tipo = "P") {
  auto* i = new TItemVendaDto();
  i->IdItem = idItem;
  i->IdProduto = idProduto;
  i->Nome = QString::fromUtf8(nome);
  i->Un = QStringLiteral("UN");
  i->Qtde = V(qtde);
  i->ValUn = V(valUn);
  i->Cancelado = QString::fromLatin1(cancelado);
  i->Tipo = QString::fromLatin1(tipo);
  return i;
}

void Pagamento(TListaFormaPgto& lista, const char* codigo, double valor) {
  auto* p = new TFormaPgtoDto();
  p->CodTipoPg = QString::fromLatin1(codigo);
  p->Valor = V(valor);
  lista.Add(p);
}

// Fixture for coupons: each test fills a sale, calls TPAF::EmitirCF and reads what reached the
// scripted printer from ecf->Log, where the calls stand in order as text split by bars.
class PAFCupom : public PAFBanco {
 protected:
  void SetUp() override {
    PAFBanco::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the lines below could use a printer that was not made.
    if (HasFatalFailure()) return;
    // The limit for the next Z reduction is put at the end of the printer's own day. With a blank
    // or past limit EmitirCF refuses the coupon before it reaches the printer.
    ecf->DateProRZ = QDateTime(ecf->Relogio.date(), QTime(23, 59, 59, 136));
    venda = std::make_unique<TVenda>(App(), TModoVenda::VendaBalcao);
  }
  QStringList Itens() const { return ecf->Log.filter(QStringLiteral("LancaItem")); }
  std::unique_ptr<TVenda> venda;
};

TEST_F(PAFCupom, ItemsWithTaxesTheFooterAndTheGrandTotal) {
  Estacao(QByteArray("[InfoGeral]\nidCaixa=3\n[ECF]\nimpressora=0\nmensagem=") + QByteArray(100, 'M') + "\n");
  // Set again after Estacao, so that the limit holds for the printer in use once the station has
  // been configured anew.
  ecf->DateProRZ = QDateTime(ecf->Relogio.date(), QTime(23, 59, 59, 136));
  TVendaDto& d = *venda->GetDados();
  d.Itens.Add(Item(1, 1, "ARROZ", 2, 10));
  d.Itens.Add(Item(2, 2, "VINHO", 1, 20));
  d.Itens.Add(Item(3, 1, "ARROZ", 1, 10, "S"));      // cancelled
  d.Itens.Add(Item(4, 4, "INSTALACAO", 1, 30, "N", "S"));  // a service
  d.Itens.Add(Item(5, 3, "PAO", 1, 5));              // no NCM row
  TListaFormaPgto pagamentos;
  // 75 is the sum of the items not cancelled, 20 + 20 + 30 + 5, the service included. The payment
  // of 0 must not appear in the closing line.
  Pagamento(pagamentos, "01", 75);
  Pagamento(pagamentos, "02", 0);
  venda->SetPagamento(&pagamentos);

  const TReturnBoolean r = TPAF::EmitirCF(*venda);
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_TRUE(r.Value);
  EXPECT_EQ(ecf->Log.first(), "AbreCupomFiscal");
  // The tax in the name is the rate on the line's total: 13.45% of 20.00 is 2.69 and 23.45% of
  // 20.00 is 4.69. PAO has no rate, so its name goes out unchanged.
  EXPECT_EQ(Itens(), (QStringList{"LancaItem|1|ARROZ Impostos: 13,45% 2,69$|T1800|UN|A|2,000|10,00|0,00|0,00",
                                  // CFOP 3102: the import rate
                                  "LancaItem|2|VINHO Impostos: 23,45% 4,69$|T0700|UN|T|1,000|20,00|0,00|0,00",
                                  "LancaItem|3|PAO|T1800|UN|A|1,000|5,00|0,00|0,00"}));
  EXPECT_EQ(ecf->Log.last(), QStringLiteral("FinalizaCupom|0,00|0,00|01=75,00|||"));
  // Pads a footer line to the 48 columns expected and ends it with CR LF. The message of 100
  // letters is therefore cut into 48, 48 and 4, the last padded like the other lines.
  const auto l48 = [](const QString& t) { return t.leftJustified(48, QLatin1Char(' ')) + QStringLiteral("\r\n"); };
  const QString rodape = l48(QStringLiteral("MD-5: 0123456789abcdef0123456789abcdef")) + l48(QStringLiteral("LAUDO: LAU0012024")) +
                         QString(48, QLatin1Char('M')) + QStringLiteral("\r\n") + QString(48, QLatin1Char('M')) +
                         QStringLiteral("\r\n") + l48(QStringLiteral("MMMM")) + l48(QStringLiteral("Caixa: 3")) +
                         l48(QStringLiteral("Operador: 7 joao"));
  EXPECT_EQ(ecf->Rodape, rodape);
  EXPECT_EQ(d.Obs, rodape);
  // EmitirCF also writes back into the sale: the item at index 1, VINHO, gets its rate code, IAT
  // and tax percentage, and PAO at index 4 gets a percentage of zero.
  EXPECT_EQ(d.Itens.GetObject(1)->CodAliquota, "T0700");
  EXPECT_EQ(d.Itens.GetObject(1)->IAT, "T");
  EXPECT_EQ(d.Itens.GetObject(1)->PercentIBPTax, V(23.45));
  EXPECT_EQ(d.Itens.GetObject(4)->PercentIBPTax, Currency());
  // The scripted printer's 15,000.00 plus the 75.00 paid, read back from the auxiliary file and
  // not from the printer.
  EXPECT_DOUBLE_EQ(ArqAuxAtual->GetGT(ecf->Serie), 15075.00);
}

TEST_F(PAFCupom, PrintersOtherThanTheLibraryOnesGetNoTillLines) {
  // With impressora=2 the till and operator lines are absent though idCaixa is set; the MD-5, the
  // laudo and the message remain.
  Estacao("[InfoGeral]\nidCaixa=3\n[ECF]\nimpressora=2\nmensagem=OBRIGADO\n");
  ecf->DateProRZ = QDateTime(ecf->Relogio.date(), QTime(23, 59, 59, 136));
  venda->GetDados()->Itens.Add(Item(1, 3, "PAO", 1, 5));
  ASSERT_TRUE(TPAF::EmitirCF(*venda).Value);
  // The footer ends in CR LF, so a split leaves an empty last part, which SkipEmptyParts drops.
  EXPECT_EQ(ecf->Rodape.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("MD-5: 0123456789abcdef0123456789abcdef").leftJustified(48),
                         QStringLiteral("LAUDO: LAU0012024").leftJustified(48), QStringLiteral("OBRIGADO").leftJustified(48)}));
}

// A stop leaves the coupon open on the printer; the next call continues it.
TEST_F(PAFCupom, RefusalsLeaveTheCouponOpenAndTheNextCallContinuesIt) {
  struct Caso {
    const char* nome;
    std::int64_t produto;
    const char* recusar;
    const char* mensagem;
  };
  // In each case item 1 is good and item 2 fails for another reason: product 99 is not found,
  // product 4 has no rate, and product 1 is refused by the printer through RecusarCodigo.
  for (const Caso& c : {Caso{"sem produto", 99, "", "Produto 99 - NOVO não encontrado."},
                        Caso{"sem aliquota", 4, "", "Produto 4 - NOVO sem aliquota cadastrada."},
                        Caso{"item recusado", 1, "1", "Erro ao lançar item 2"}}) {
    SCOPED_TRACE(c.nome);
    ecf->Log.clear();
    // The case before left its coupon open. Without this reset the next one would continue that
    // coupon and not start its own.
    ecf->CupomAberto = false;
    ecf->RecusarCodigo = QString::fromLatin1(c.recusar);
    TVenda v(App(), TModoVenda::VendaBalcao);
    v.GetDados()->Itens.Add(Item(1, 3, "PAO", 1, 5));
    v.GetDados()->Itens.Add(Item(2, c.produto, "NOVO", 1, 5));
    const TReturnBoolean r = TPAF::EmitirCF(v);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
    EXPECT_TRUE(ecf->CupomAberto);
    EXPECT_TRUE(ecf->Log.filter(QStringLiteral("FinalizaCupom")).isEmpty());
  }
  // CupomAberto is left true from the last case on purpose. The fixture's own sale then goes into
  // that open coupon, and the cleared log shows its single item with no new opening.
  ecf->Log.clear();
  ecf->RecusarCodigo.clear();
  venda->GetDados()->Itens.Add(Item(1, 3, "PAO", 1, 5));
  EXPECT_TRUE(TPAF::EmitirCF(*venda).Value);
  EXPECT_FALSE(ecf->Log.contains(QStringLiteral("AbreCupomFiscal")));  // continued, not reopened
  EXPECT_EQ(Itens().size(), 1);
}

TEST_F(PAFCupom, TheCouponNotOpenedOrNotClosed) {
  venda->GetDados()->Itens.Add(Item(1, 3, "PAO", 1, 5));
  // A coupon that does not open ends the call before any item is sent.
  ecf->AbreOk = false;
  TReturnBoolean r = TPAF::EmitirCF(*venda);
  EXPECT_EQ(r.Mensage, "O cupom fiscal não foi aberto.");
  EXPECT_TRUE(Itens().isEmpty());

  ecf->AbreOk = true;
  // A failed close is reported with HasError and an empty message, so a caller can't rely on the
  // text to detect it.
  ecf->FinalizaOk = false;
  ecf->GT = V(777.77);
  r = TPAF::EmitirCF(*venda);
  EXPECT_TRUE(r.HasError);
  EXPECT_FALSE(r.Value);
  EXPECT_TRUE(r.Mensage.isEmpty());
  EXPECT_DOUBLE_EQ(ArqAuxAtual->GetGT(ecf->Serie), 777.77);  // stored although the close failed
}

TEST_F(PAFCupom, EveryCouponIsRefusedWhileAZReductionIsPending) {
  venda->GetDados()->Itens.Add(Item(1, 3, "PAO", 1, 5));
  // Both a blank limit and one on an earlier day count as pending. The blank one is shown in the
  // message as 30/12/1899 00:00:00, the zero of the date type.
  for (const QDateTime& limite : {QDateTime(), QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59, 136))}) {
    ecf->DateProRZ = limite;
    const TReturnBoolean r = TPAF::EmitirCF(*venda);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QStringLiteral("Por favor emita a Redução Z antes de continua.\rData da Ultima Redução Z Pendente: ") +
                             (limite.isValid() ? QStringLiteral("16/12/2026 23:59:59") : QStringLiteral("30/12/1899 00:00:00")));
  }
  EXPECT_TRUE(ecf->Log.isEmpty());  // nothing reached the printer
}

TEST(PAFPagamentos, TheChangeGoesToTheFirstLineAboveItOrElseToTheLast) {
  struct Caso {
    std::vector<double> linhas;
    double troco;
    std::vector<double> enviadas;
  };
  for (const Caso& c : {Caso{{3, 10}, 5, {3, 15}}, Caso{{3, 4}, 5, {3, 9}}, Caso{{2}, 5, {7}},
                        Caso{{10, 0, 5}, 0, {10, 5}}, Caso{{6, 8}, 5, {11, 8}}}) {
    TListaFormaPgto origem, destino;
    for (double v : c.linhas) {
      auto* p = new TFormaPgtoDto();
      p->Valor = V(v);
      origem.Add(p);
    }
    TPAF::MontarPagamentos(&origem, V(c.troco), destino);
    std::vector<double> enviadas;
    // Whole amounts are used, so comparing them as doubles is exact.
    for (int i = 0; i < destino.Count(); ++i) enviadas.push_back(destino.GetObject(i)->Valor.ToDouble());
    EXPECT_EQ(enviadas, c.enviadas) << c.linhas.size() << " linhas, troco " << c.troco;
  }
}

// ---------------------------------------------------------------------------

class PAFDiaFiscal : public PAFBanco {
 protected:
  // The messages are cleared after Identificar, so the tests count those of their own calls.
  void SetUp() override {
    PAFBanco::SetUp();
    if (HasFatalFailure()) return;
    Identificar();
    hook.clear();
  }
  QStringList Reducoes() {
    // CONCAT_WS skips NULL values together with their separator, so a NULL column shows as a
    // shorter row and not as an empty field.
    return Linhas("SELECT CONCAT_WS('|', numFabricacao, dtMovimento, CRO, CRZ, COO, GT, GTInicial, ISSQN) FROM reducoes "
                  "ORDER BY idReducao");
  }
  QStringList ArquivosPAF() {
    QStringList r;
    for (QDirIterator it(Relatorios(), {QStringLiteral("*.txt")}, QDir::Files); it.hasNext();) r << it.next();
    return r;
  }
};

TEST_F(PAFDiaFiscal, ClocksUpToSixtyMinutesApartPass) {
  // The difference is judged in whole minutes: 60 minutes 59 seconds still passes, 61 minutes does
  // not. The extra second in the third case covers the time that runs between setting the clock
  // and the check, which shortens a clock set ahead.
  for (const auto& [segundos, passa] : {std::pair{60 * 60 + 59, true}, std::pair{-(60 * 60 + 59), true},
                                        std::pair{61 * 60 + 1, false}, std::pair{-61 * 60, false}}) {
    hook.clear();
    ecf->Relogio = QDateTime::currentDateTime().addSecs(segundos);
    EXPECT_EQ(TPAF::ChecaConexao(false), passa) << segundos;
    if (!passa) {
      ASSERT_EQ(hook.shown().size(), 1);
      EXPECT_TRUE(hook.shown()[0].texto.startsWith("A diferença entre a hora do PC e da ECF é superior a 60 minutos.\rPC:  "));
      EXPECT_EQ(hook.shown()[0].titulo, "PAF-ECF");
    }
  }
  ecf->Relogio = QDateTime::currentDateTime();
  ecf->Conectado = false;
  EXPECT_FALSE(TPAF::ChecaConexao(false));
  EXPECT_EQ(hook.texts().last(), QStringLiteral("A ECF NÃO esta conectada."));
}

TEST_F(PAFDiaFiscal, TheOpeningRegistersThePrinterAndFindsAMissingReduction) {
  ecf->Relogio = QDateTime::currentDateTime();
  // CRZ 13 is left out between 14 and 12, and that gap makes the opening fail.
  for (const auto& [crz, dia] : {std::pair{15, "2026-12-15"}, std::pair{14, "2026-12-14"}, std::pair{12, "2026-12-12"},
                                  std::pair{11, "2026-12-11"}})
    Sql(QStringLiteral("INSERT INTO reducoes (idEcf, numFabricacao, dtMovimento, CRZ) VALUES (%1, '%2', '%3', %4)")
            .arg(InfoECFAtual->ID)
            .arg(ecf->Serie, QLatin1String(dia))
            .arg(crz));
  EXPECT_FALSE(TPAF::ChecaConexao(true));
  EXPECT_EQ(hook.texts().last(), "Redução Z ausente anterior ao movimento do dia 12/12/2026\rContate o suporte técnico.");
  // The printer is registered and its figure stored even though the opening returned false. The
  // comma is part of the search because it ends an entry in the list.
  EXPECT_TRUE(ArqAuxAtual->NumFabECFsAutorizados.contains(ecf->Serie + QLatin1Char(',')));
  EXPECT_DOUBLE_EQ(ArqAuxAtual->GetGT(ecf->Serie), 15000.00);

  // Leaves 15 and 14, which follow each other. What lies before the oldest recorded reduction is
  // not taken as missing, so the opening now passes.
  Sql("DELETE FROM reducoes WHERE CRZ < 14");
  hook.clear();
  EXPECT_TRUE(TPAF::ChecaConexao(true));
  EXPECT_TRUE(hook.shown().isEmpty());
}

TEST_F(PAFDiaFiscal, AZReductionIsRecordedOnceWithItsTotalizersAndItsSignedFile) {
  // Set to true first, so that the check below proves the reduction cleared it.
  TConfigIni::GetInstance()->ECF().SetEmitidoLX(true);
  ecf->Relogio = QDateTime(QDate::currentDate(), QTime(22, 0));
  ecf->UltMovimento = QDate::currentDate();
  TPAF::ReducaoZ(true);
  EXPECT_EQ(ecf->Log, QStringList{"ReducaoZ"});
  EXPECT_EQ(ecf->DateProRZ, QDateTime(QDate::currentDate(), QTime(23, 59, 59, 136)));
  EXPECT_FALSE(TConfigIni::GetInstance()->ECF().EmitidoLX());
  const QString dia = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_EQ(Reducoes(), QStringList{ecf->Serie + "|" + dia + "|2|15|231|15000.00|15000.00|N"});
  // A totalizer of zero, Can-T, is recorded like the others.
  EXPECT_EQ(Linhas("SELECT CONCAT(codTotalizador, '=', valor) FROM totalizadores ORDER BY codTotalizador"),
            (QStringList{"01T1800=100.00", "Can-T=0.00", "F1=20.50"}));
  ASSERT_EQ(ArquivosPAF().size(), 1);
  EXPECT_TRUE(ArquivosPAF()[0].endsWith(ecf->Serie + QDate::currentDate().toString("ddMMyyyy") + ".txt"));
  QFile f(ArquivosPAF()[0]);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("\r\nEAD"));
  EXPECT_TRUE(hook.texts().last().startsWith("Local do(s) arquivo(s):\r" + Relatorios()));

  // The start of the next run: the same day is already recorded.
  QFile::remove(ArquivosPAF()[0]);
  // The file was removed first, so an empty folder proves that this call wrote none. A day already
  // recorded gets neither a second row nor a second file.
  TPAF::ReducaoZ(false);
  EXPECT_EQ(Reducoes().size(), 1);
  EXPECT_TRUE(ArquivosPAF().isEmpty());
  EXPECT_TRUE(TPAF::UltimaRZGravada().Value);
}

TEST_F(PAFDiaFiscal, AReductionThePrinterRefusesChangesNothing) {
  const QDateTime limite(QDate(2026, 12, 16), QTime(23, 59, 59, 136));
  // The printer's answer alone is not enough: ZOk true with ZAvanca false is treated as a refusal,
  // just like ZOk false.
  for (const auto& [ok, avanca] : {std::pair{false, true}, std::pair{true, false}}) {
    ecf->ZOk = ok;
    ecf->ZAvanca = avanca;
    ecf->DateProRZ = limite;
    TConfigIni::GetInstance()->ECF().SetEmitidoLX(true);
    hook.clear();
    TPAF::ReducaoZ(true);
    // The pending limit and the EmitidoLX flag keep their values, so the day stays open to another
    // attempt.
    EXPECT_EQ(ecf->DateProRZ, limite);
    EXPECT_TRUE(TConfigIni::GetInstance()->ECF().EmitidoLX());
    ASSERT_EQ(hook.shown().size(), 1);
    EXPECT_EQ(hook.shown()[0].titulo, "Redução Z");
    EXPECT_EQ(hook.shown()[0].texto, "A ECF não emitiu a Redução Z. O dia fiscal continua pendente de redução.");
  }
  EXPECT_TRUE(Reducoes().isEmpty());
}

TEST_F(PAFDiaFiscal, AReductionThatCannotBeRecordedIsReportedAndNothingIsKept) {
  struct Caso {
    const char* serie;
    int crz, coo;
    QDate data;
    const char* mensagem;
  };
  // Each case spoils one value read from the printer and leaves the rest valid: a serial number of
  // 19 characters, a blank date, a CRZ of 0, a COO of 0. The message then shows which check
  // stopped the recording.
  for (const Caso& c : {Caso{"BE09101010001122334", 14, 200, QDate(2026, 12, 16),
                             "O número de fabricação BE09101010001122334 não possui 20 caracteres."},
                        Caso{"BE091010100011223344", 14, 200, QDate(), "A data do movimento está em branco."},
                        Caso{"BE091010100011223344", 0, 200, QDate(2026, 12, 16), "CRZ inválido."},
                        Caso{"BE091010100011223344", 14, 0, QDate(2026, 12, 16), "CRO inválido."}}) {
    hook.clear();
    ecf->Serie = QString::fromLatin1(c.serie);
    ecf->CRZ = c.crz;
    ecf->COOUltimaRZ = c.coo;
    ecf->UltimaRZ = c.data;
    TPAF::ReducaoZ(false);
    ASSERT_EQ(hook.shown().size(), 1) << c.mensagem;
    EXPECT_EQ(hook.shown()[0].texto, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(hook.shown()[0].titulo, "Redução Z");
  }
  EXPECT_TRUE(Reducoes().isEmpty());
  EXPECT_TRUE(ArquivosPAF().isEmpty());
}

TEST_F(PAFDiaFiscal, TheLastReductionMustBeRecordedExactlyOnce) {
  // The id is not given, so the same statement can run twice and make the repeated reduction. The
  // date and COO are those the printer reports for its last one.
  const QString insere = QStringLiteral("INSERT INTO reducoes (idEcf, numFabricacao, dtMovimento, COO) VALUES (%1, '%2', '2026-12-16', 200)")
                             .arg(InfoECFAtual->ID)
                             .arg(ecf->Serie);
  // No row blocks the printer, one row passes, and two are an error again, with a message of their
  // own.
  TReturnBoolean r = TPAF::UltimaRZGravada();
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "A última redução Z não foi gravada, o uso da ECF permanecessá bloqueado.\rPor favor contate o suporte técnico");
  Sql(insere);
  r = TPAF::UltimaRZGravada();
  EXPECT_FALSE(r.HasError);
  EXPECT_TRUE(r.Value);
  Sql(insere);
  r = TPAF::UltimaRZGravada();
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "A última redução Z está repetida.");
}

TEST_F(PAFDiaFiscal, AClosedDayIsReported) {
  EXPECT_TRUE(TPAF::ChecaDiaFiscalAberto());
  ecf->Fechado = true;
  EXPECT_FALSE(TPAF::ChecaDiaFiscalAberto());
  EXPECT_EQ(hook.texts(), QStringList{"A ECF já foi encerrada."});
}

// ---------------------------------------------------------------------------

class PAFDocumentos : public PAFDiaFiscal {};

TEST_F(PAFDocumentos, AManagementReportIsPrintedAndRecordedCommitted) {
  // The title goes to the printer, while the record keeps the denomination RG. Columns without a
  // value, cdc and the sale here, stay NULL.
  TPAF::ImprimeRelatorioGerencial({QStringLiteral("LINHA 1"), QStringLiteral("LINHA 2")}, QStringLiteral("NOTA PROMISSORIA"));
  EXPECT_EQ(ecf->Log, QStringList{"RelatorioGerencial|NOTA PROMISSORIA"});
  EXPECT_EQ(ecf->Relatorios, QList<QStringList>{QStringList({"LINHA 1", "LINHA 2"})});
  // Seen from another station: committed.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', numFabricacao, coo, gnf, IFNULL(grg, 'NULL'), IFNULL(cdc, 'NULL'), "
                   "IFNULL(cer, 'NULL'), denominacao, IFNULL(idVenda, 'NULL')) FROM docs_nao_fiscais"),
            QStringList{ecf->Serie + "|231|40|10|NULL|5|RG|NULL"});
}

TEST_F(PAFDocumentos, NonFiscalReceiptsKeepWhatDoesNotApplyNull) {
  // The last argument decides the commit. With false the row stays in the caller's transaction,
  // and Linhas, reading from another connection, sees none until App().commit().
  const std::int64_t id = TPAF::AddDocNaoFiscal(trgComprovanteNaoFiscal, QString(), 0, false);
  EXPECT_GT(id, 0);
  TPAF::AddDocNaoFiscal(trgComprovanteCreditoDebito, QStringLiteral("42"), 3, false);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM docs_nao_fiscais"), QStringList{"0"});  // not committed
  ASSERT_TRUE(App().commit());
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idDocsNaoFiscais, IFNULL(grg, 'NULL'), IFNULL(cdc, 'NULL'), "
                   "IFNULL(cer, 'NULL'), denominacao, IFNULL(idVenda, 'NULL')) FROM docs_nao_fiscais ORDER BY 1"),
            (QStringList{QString::number(id) + "|NULL|NULL|NULL|CN|NULL", QString::number(id + 1) + "|NULL|3|3|CC|42"}));
  try {
    // The sale's id comes as text and must be an integer. An empty text gave NULL above, while
    // "abc" throws, with the method's name put before the message.
    TPAF::AddDocNaoFiscal(trgRegistroVenda, QStringLiteral("abc"), 0, true);
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TPAF.AddDocNaoFiscal\r'abc' não é um valor inteiro válido");
  }
}

TEST(PAFRegistros, TheProductCodesOfTheStockRecords) {
  // The code is the text between the brackets, quoted and joined by commas for use in an SQL list.
  // A null list gives an empty text.
  const QStringList codigos{QStringLiteral("[12] ARROZ"), QStringLiteral("[7] FEIJAO")};
  EXPECT_EQ(TPAF::CodigosRegistros(&codigos), "'12', '7'");
  EXPECT_EQ(TPAF::CodigosRegistros(nullptr), "");
}

}  // namespace
