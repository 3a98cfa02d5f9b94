// The service records, the fuel book and the assembler of the accounting
// export, on the private database.
#include "export/UFortes.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "export/EntregaTeste.h"
#include "export/FortesTeste.h"
#include "testsupport/BarrasFortes.h"
#include "testsupport/DialogHook.h"
#include "testsupport/DiscoCheio.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/TestPki.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

using fortesteste::Campo;

// Gives the service and fuel tests emptied tables, a known company, one city, one client and one
// group. The helpers insert the rows of a single event, such as a tank reading or a sale, and
// Gerar runs a writer over what they left.
class ServicosCombustivel : public fortesteste::BancoFortes {
 protected:
  void SetUp() override {
    BancoFortes::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    // The database refuses to truncate a table that a foreign key refers to, so the checks are off
    // while the tables are emptied, in whatever order they are listed.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"tanque_leitura", "tanques", "bicos", "bombas", "descontinuidade_encerrante", "vendas",
                          "itens_vendas", "itens", "movimentacao", "cidades"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Empresa = TEmpresa();
    Empresa.CNPJ = QStringLiteral("12345678000195");
    Empresa.CRT = 3;
    // The 7 comes back in the item lines expected below, as the field after the ISS rate.
    Empresa.TributacaoIss = 7;
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, codCidade) VALUES (5, 'CLIENTE', '3550308')");
    Grupo(1, QStringLiteral("GERAL"), QStringLiteral("00"));
  }
  void TearDown() override {
    // Empresa is global and would carry these values into the tests that follow.
    Empresa = TEmpresa();
    BancoFortes::TearDown();
  }
  // A fuel with its tanks read on the day (opening, closing).
  void Tanque(int tanque, int produto, const char* dia, const char* abertura, const char* fechamento) {
    // IGNORE lets the same tank be read on several days: the first call creates it and the later
    // ones add only a reading.
    Exec(QStringLiteral("INSERT IGNORE INTO tanques (idTanque, idProduto) VALUES (%1, %2)").arg(tanque).arg(produto));
    Exec(QStringLiteral("INSERT INTO tanque_leitura (idTanque, dtLeitura, inicioDia, fimDia) VALUES (%1, '%2', %3, %4)")
             .arg(tanque)
             .arg(QLatin1String(dia), QLatin1String(abertura), QLatin1String(fechamento)));
  }
  void Bico(int bico, int bomba, int tanque) {
    // IGNORE again, because two nozzles may hang on one pump.
    Exec(QStringLiteral("INSERT IGNORE INTO bombas (idBomba) VALUES (%1)").arg(bomba));
    Exec(QStringLiteral("INSERT INTO bicos (idBico, idBomba, idTanque) VALUES (%1, %2, %3)").arg(bico).arg(bomba).arg(tanque));
  }
  // A sale of the fuel through the nozzle (status "1" is a calibration draw).
  void Venda(int id, const char* status, int bico, int produto, const char* qtde, const char* de, const char* ate,
             const char* dia = "2019-01-10") {
    // The counters are given apart from the quantity, and nothing here makes them agree; a test
    // that wants them to match must choose fitting numbers.
    Exec(QStringLiteral("INSERT INTO vendas (idVenda, status, dtVenda, idBico, encerranteInicial, encerranteFinal) "
                        "VALUES (%1, '%2', '%3 10:00:00', %4, %5, %6)")
             .arg(id)
             .arg(QLatin1String(status), QLatin1String(dia))
             .arg(bico)
             .arg(QLatin1String(de), QLatin1String(ate)));
    // One item per sale, not cancelled, carries the quantity.
    Exec(QStringLiteral("INSERT INTO itens_vendas (idVenda, idItem, idProduto, qtde, cancelado) VALUES (%1, 1, %2, %3, 'N')")
             .arg(id)
             .arg(produto)
             .arg(QLatin1String(qtde)));
  }
  // Fuel unloaded into the tank.
  void Entrada(int id, int produto, int tanque, const char* qtde, const char* dia = "2019-01-10") {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) "
                        "VALUES (%1, 'E', 'NFE', 'E', '%2', '%2')")
             .arg(id)
             .arg(QLatin1String(dia)));
    // idTanque is what ties the quantity to one tank when two tanks hold the same product.
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, idEstoque, idTanque) "
                        "VALUES (%1, 1, %2, %3, 1, %4)")
             .arg(id)
             .arg(produto)
             .arg(QLatin1String(qtde))
             .arg(tanque));
  }
  // Returns the lines of this run; the errors stay in the writer, to be read through GetStrErros.
  QStringList Gerar(UBaseFortes::TRegistroFortes& w) {
    w.Gerar();
    return w.Linhas();
  }
};

TEST_F(ServicosCombustivel, ServicosPrestadosCanceladosECodigos) {
  // The name is longer than the record takes: the expected line ends it at "EQUIP", after 30
  // characters.
  Produto(31, QStringLiteral("MANUTENCAO PREVENTIVA DE EQUIPAMENTOS INDU"), QStringLiteral("UN"), 1);
  // Three services: a normal one, a cancelled one and one dated in February, outside the period.
  // The second has no dtPrestacao, which its record shows as 18991230.
  Exec("INSERT INTO servicos (idServico, modoServ, dtEmissao, dtPrestacao, especie, serie, fContinuo, numero, "
       "cancelado, vTotal, idPessoa, vRecTribCofins, vIrrfRetFonte, AMIDF, obs, vSus) VALUES "
       "(1, 'S', '2019-01-05', '2019-01-04', 'NS', 'A', 'N', '120', 'N', 150.5, 5, 150.5, 2.25, 'AM1', 'Obs.', 1), "
       "(2, 'S', '2019-01-06', NULL, 'NS', 'A', 'N', '121', 'S', 80, 5, 80, 1, 'AM1', '', 0), "
       "(3, 'S', '2019-02-01', NULL, 'NS', 'A', 'N', '122', 'N', 10, 5, 0, 0, '', '', 0)");
  Exec("INSERT INTO servicos_itens (idServico, idItem, idProduto, vSubTotal, atividade, aliquotaISS, cstPIS, bcPIS, "
       "cstCOFINS, bcCOFINS) VALUES (1, 1, 31, 150.5, '0107', 5, '01', 150.5, '06', 150.5), "
       "(2, 1, 31, 80, '0107', 5, '06', 80, '06', 80)");
  TDSS dss(connection());
  dss.DtInicio = QDate(2019, 1, 1);
  dss.DtFim = QDate(2019, 1, 31);
  dss.Estabelecimento = QStringLiteral("0001");
  const QStringList l = Gerar(dss);
  // Services 1 and 2 give a DSS and an ITS line each; the February one gives none.
  ASSERT_EQ(l.size(), 4) << l.join('\n').toStdString();
  // The number stands twice, amounts get two decimals (150.5 becomes 150.50) and the text "Obs."
  // loses its final dot.
  EXPECT_EQ(l[0], QStringLiteral("DSS|0001|20190105|NS|N|120|120|N|150.50|5|N||150.50|0.00|0.00|00|0.00|00|00|00|"
                                 "0.00|0.00|0.00|0.00|0.00|2.25|AM1|N|A|Obs||20190104|1.00|||")) << l[0].toStdString();
  // The state and city are those of the client's codCidade. The tax codes are not copied as
  // stored: '06' appears as 6, and '01' leaves its field blank.
  EXPECT_EQ(l[1], QStringLiteral("ITS|150.50|0107|150.50|5.00|7|SP|SAO PAULO|MANUTENCAO PREVENTIVA DE EQUIP|31||"
                                 "150.50|6|150.50|||||||")) << l[1].toStdString();
  // Cancelled: its identification stays, its values go.
  EXPECT_EQ(l[2], QStringLiteral("DSS|0001|20190106|NS|N|121|121|S|||||||||||||||||||AM1|||||18991230|0.00|||")) << l[2].toStdString();
  // Campo counts from 0, with the record's name as field 0. Fields 10 to 13 hold the PIS code and
  // base and the COFINS code and base; a cancelled item leaves them blank but keeps its subtotal
  // in field 3.
  EXPECT_EQ(Campo(l[3], 10) + Campo(l[3], 11) + Campo(l[3], 12) + Campo(l[3], 13), QString());
  EXPECT_EQ(Campo(l[3], 3), QStringLiteral("80.00"));
  EXPECT_TRUE(dss.GetStrErros().isEmpty());

  // A month without services: nothing.
  dss.DtInicio = QDate(2019, 3, 1);
  // The same object runs again, so an empty result also shows that Gerar drops the four lines of
  // the run before.
  dss.DtFim = QDate(2019, 3, 31);
  EXPECT_TRUE(Gerar(dss).isEmpty());
  EXPECT_TRUE(dss.GetStrErros().isEmpty());
}

// Covers services received, through TESI, and then makes the items' statement of TDSS fail over
// the same rows.
TEST_F(ServicosCombustivel, ServicoRecebidoEFalhaDosItens) {
  Produto(31, QStringLiteral("CONSULTORIA"), QStringLiteral("UN"), 1);
  // Service 1 is cancelled, yet its record keeps the 99.90: services received are not blanked the
  // way TDSS blanks services rendered.
  Exec("INSERT INTO servicos (idServico, modoServ, dtEmissao, dtPrestacao, especie, fContinuo, numero, cancelado, "
       "vTotal, idPessoa, codServio, vPisRetFonte, chaveNFe) VALUES "
       "(1, 'E', '2019-01-05', '2019-01-05', 'NS', 'N', '77', 'S', 99.9, 5, '01', 0.65, ''), "
       "(2, 'E', '2019-01-07', '2019-01-07', 'NS', 'N', '78', 'N', 10, 5, '', 0, '')");
  // Only service 1 has an item, so the result is ESI, IES, ESI.
  Exec("INSERT INTO servicos_itens (idServico, idItem, idProduto, vSubTotal, aliquotaISS, cstPIS, bcPIS) VALUES "
       "(1, 1, 31, 99.9, 2, '50', 99.9)");
  TESI esi(connection());
  esi.DtInicio = QDate(2019, 1, 1);
  esi.DtFim = QDate(2019, 1, 31);
  esi.Estabelecimento = QStringLiteral("0001");
  const QStringList l = Gerar(esi);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0], QStringLiteral("ESI|0001|5|20190105|S|NS|N|77|99.90|20190105|01|0.00|0.65|0.00|0.00|0.00|NS|N|||"
                                 "99.90|||")) << l[0].toStdString();
  EXPECT_EQ(l[1], QStringLiteral("IES|99.90|N|7|99.90|2.00|||50|99.90|||")) << l[1].toStdString();
  EXPECT_TRUE(l[2].startsWith(QStringLiteral("ESI|0001|5|20190107|")));

  // The items' statement failing: one line per service, the services still written.
  TDSS dss(connection());
  dss.DtInicio = QDate(2019, 1, 1);
  dss.DtFim = QDate(2019, 1, 31);
  // TDSS reads services rendered, so both rows change mode to be found by it.
  Exec("UPDATE servicos SET modoServ = 'S'");
  // Renaming a column that the items' statement reads makes that statement fail while the
  // services' own still works.
  Exec("ALTER TABLE cidades RENAME COLUMN cidade TO nomeCidade");
  const QStringList d = Gerar(dss);
  // The name is put back before the first assertion: an ASSERT that fails leaves the test, and the
  // following tests would find the table changed.
  Exec("ALTER TABLE cidades RENAME COLUMN nomeCidade TO cidade");
  EXPECT_EQ(d.size(), 2);
  ASSERT_EQ(dss.GetStrErros().size(), 2);
  EXPECT_TRUE(dss.GetStrErros()[0].startsWith(QStringLiteral("ITS: "))) << dss.GetStrErros()[0].toStdString();
}

TEST_F(ServicosCombustivel, LivroDeCombustivelPorTanqueEBico) {
  Produto(50, QStringLiteral("GASOLINA COMUM"), QStringLiteral("LT"), 1);
  // Three decimals on purpose: the MDC line shows the price rounded, 5.90.
  Exec("UPDATE produtos SET valVenda = 5.899 WHERE idProduto = 50");
  Tanque(1, 50, "2019-01-10", "1000", "1795.5");
  // Nozzle 7 is printed as 007, while 1234 below already has more than three digits and is printed
  // whole.
  Bico(7, 2, 1);
  Bico(1234, 3, 1);
  Entrada(900, 50, 1, "5000");
  // The counter moves 250.5, from 100 to 350.5: the 230.5 sold here plus the 20 of the calibration
  // draw that follows.
  Venda(1, "F", 7, 50, "230.5", "100", "350.5");
  // A draw with status "1" has its own field in the VDT line, 20.000, and stays out of the 4200.00
  // sold.
  Venda(2, "1", 7, 50, "20", "350.5", "350.5");
  Venda(3, "F", 1234, 50, "3969.5", "0", "3969.5");
  // Only nozzle 1234 has a discontinuity, so its VDT line carries the number, reason and
  // technician, and these fields are blank for nozzle 7.
  Exec("INSERT INTO descontinuidade_encerrante (idBico, dtDescontinuidade, numero, motivo, nomeTecnico, CNPJEmpresa, "
       "CPFTecnico) VALUES (1234, '2019-01-10 08:00:00', 1, 'TROCA DE PLACA', 'JOSE', '01234567000155', '01234567890')");
  // Measured on another day without any sale: nothing for that day.
  Tanque(1, 50, "2019-01-11", "1795.5", "1795.5");
  Venda(4, "1", 7, 50, "10", "350.5", "350.5", "2019-01-11");

  TMDC mdc(connection());
  mdc.DtInicio = QDate(2019, 1, 1);
  mdc.DtFim = QDate(2019, 1, 31);
  mdc.Estabelecimento = QStringLiteral("0001");
  const QStringList l = Gerar(mdc);
  // The day's product comes first, then the tank, then the tank's nozzles in number order. Tank
  // volumes have two decimals, nozzle figures three.
  EXPECT_EQ(l, (QStringList{
                   QStringLiteral("MDC|0001|20190110|50|5.90"),
                   QStringLiteral("MDT|1|1000.00|5000.00|6000.00|4200.00|1800.00|4.50|0.00|1795.50"),
                   QStringLiteral("VDT|2|007||||||100.000|350.500|20.000|230.500"),
                   QStringLiteral("VDT|3|1234|1|TROCA DE PLACA|JOSE|1234567000155|1234567890|0.000|3969.500|0.000|"
                                  "3969.500")}))
      << l.join('\n').toStdString();
  EXPECT_TRUE(mdc.GetStrErros().isEmpty());

  // Loss and gain, one table: the closing against the book stock of 1800.00.
  for (const auto& [fechamento, perda, ganho] : {std::tuple{"1805", "0.00", "5.00"}, std::tuple{"1800", "0.00", "0.00"}}) {
    // Only the closing changes between runs, so the book stock remains 1800.00: a closing of 1805
    // is a gain of 5.00, and 1800 is neither loss nor gain.
    Exec(QStringLiteral("UPDATE tanque_leitura SET fimDia = %1 WHERE dtLeitura = '2019-01-10'").arg(QLatin1String(fechamento)));
    // value(1) is the MDT line; if it were missing, value would give an empty text and the
    // comparisons would fail without an index out of range.
    const QString mdt = Gerar(mdc).value(1);
    EXPECT_EQ(Campo(mdt, 7), QLatin1String(perda)) << fechamento;
    EXPECT_EQ(Campo(mdt, 8), QLatin1String(ganho)) << fechamento;
  }
}

// Both tanks hold the same fuel, so adding up by product would mix them: tank 1 has 1000 - 100 =
// 900 and tank 2 has 500 + 100 - 220 = 380.
TEST_F(ServicosCombustivel, ProdutoEmDoisTanquesCadaUmComOSeu) {
  Produto(50, QStringLiteral("DIESEL"), QStringLiteral("LT"), 1);
  // Tank 2 is inserted before tank 1, so the expected order has to come from the writer and not
  // from the insertion.
  Tanque(2, 50, "2019-01-10", "500", "380");
  Tanque(1, 50, "2019-01-10", "1000", "900");
  Bico(1, 1, 1);
  Bico(2, 1, 2);
  Entrada(900, 50, 2, "100");
  Venda(1, "F", 1, 50, "100", "0", "100");
  Venda(2, "F", 2, 50, "220", "0", "220");
  TMDC mdc(connection());
  mdc.DtInicio = mdc.DtFim = QDate(2019, 1, 10);
  const QStringList l = Gerar(mdc);
  // One MDC line for the product, then for each tank its MDT line followed by the line of its
  // nozzle.
  ASSERT_EQ(l.size(), 5) << l.join('\n').toStdString();
  EXPECT_EQ(l[1], QStringLiteral("MDT|1|1000.00|0.00|1000.00|100.00|900.00|0.00|0.00|900.00")) << l[1].toStdString();
  EXPECT_TRUE(l[2].startsWith(QStringLiteral("VDT|1|001|")));
  EXPECT_EQ(l[3], QStringLiteral("MDT|2|500.00|100.00|600.00|220.00|380.00|0.00|0.00|380.00")) << l[3].toStdString();
  EXPECT_TRUE(l[4].startsWith(QStringLiteral("VDT|1|002|")));
}

// The assembler over the same fixture, with the files in a temporary folder.
class MontagemFortes : public ServicosCombustivel {
 protected:
  void SetUp() override {
    ServicosCombustivel::SetUp();
    if (HasFatalFailure()) return;
    // The final slash is needed because Salvar appends the file name to the folder as plain text.
    pasta = QDir(destino.path()).path() + QLatin1Char('/');
    Produto(10, QStringLiteral("ARROZ"), QStringLiteral("UN"), 1);
  }
  // Call this before choosing the kinds: it turns off the three that TFortes has on by default, so
  // a test runs just what it names.
  void Preparar(TFortes& f) {
    f.CodigoFortes = QStringLiteral("123");
    f.DataInicio = QDate(2019, 1, 1);
    f.DataFim = QDate(2019, 1, 31);
    f.Estabelecimento = QStringLiteral("0001");
    f.CAB.Relogio = [] { return QDate(2019, 2, 5); };
    f.GerarEntradas = f.GerarSaidasNF = f.GerarCF = false;
  }
  // Gathers the progress texts since the hook was last cleared, over however many exports ran in
  // between.
  QStringList Progressos() {
    QStringList r;
    for (const auto& s : hook.shown())
      if (s.kind == QLatin1String("Progresso")) r << s.texto;
    return r;
  }
  QTemporaryDir destino;
  QString pasta;
  testsupport::DialogHook hook;
};

TEST_F(MontagemFortes, ArquivosDeCadaTipo) {
  // Every kind off: only the registers run, no file, success.
  {
    TFortes f(connection());
    Preparar(f);
    // With no kind chosen the result is still the folder: it tells of a run without errors, not of
    // a file written.
    EXPECT_EQ(f.Salvar(pasta), pasta);
    EXPECT_TRUE(f.ArqGerados().isEmpty());
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Progressos().contains(QStringLiteral("Exportação concluída com Sucesso!")));
  }
  // Only the freight notes: CAB, PAR, CTC and TRA, seven steps.
  {
    Exec("INSERT INTO conhecimento_transporte (idConhecimentoTransporte, numero, dtEmissao, dtEntrada, valorTotal, "
         "bCalcICMS) VALUES (1, '55', '2019-01-03', '2019-01-04', 100, 100)");
    TFortes f(connection());
    Preparar(f);
    f.GerarCTCs = true;
    // Drops the texts of the block before, so that the count at the end covers this export alone.
    hook.clear();
    EXPECT_EQ(f.Salvar(pasta), pasta);
    const QString nome = pasta + QStringLiteral("123_01012019_31012019_CTC.fs");
    EXPECT_EQ(f.ArqGerados(), QStringList{nome});
    QFile a(nome);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // The last line also ends in CR LF, and skipping empty parts drops the empty piece after it.
    const QStringList linhas = QString::fromLatin1(a.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The writers are public members and keep their lines after Salvar, so the file can be
    // compared with what they produced.
    QStringList esperadas = f.CAB.Linhas() + f.PAR.Linhas() + f.CTC.Linhas();
    ASSERT_EQ(f.CTC.Linhas().size(), 1);
    esperadas << QStringLiteral("TRA|") + QString::number(esperadas.size() + 1);
    EXPECT_EQ(linhas, esperadas) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.last(), QStringLiteral("TRA|") + QString::number(linhas.size()));
    // The opening, one text per step, the outcome.
    EXPECT_EQ(Progressos().size(), 1 + 7 + 1) << Progressos().join('\n').toStdString();
  }
}

// Line breaks and tabs stored in a participant's name, a product's name and
// the observations: every record stays on one line, TRA counts the file's
// lines and the field check takes it.
TEST_F(MontagemFortes, QuebraDeLinhaNosTextosNaoParteORegistro) {
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, codCidade) VALUES (9, 'TRANSPORTES\r\nRAPIDO\tLTDA', '3550308')");
  Exec("UPDATE produtos SET nome = 'ARROZ\r\nTIPO 1\t5 KG' WHERE idProduto = 10");
  // The sender is participant 9, so the name with the line break belongs to a note of the period.
  Exec("INSERT INTO conhecimento_transporte (idConhecimentoTransporte, numero, dtEmissao, dtEntrada, valorTotal, "
       "bCalcICMS, remetente, obs) VALUES (1, '55', '2019-01-03', '2019-01-04', 100, 100, 9, "
       "'Entrega\r\nparcial\tconforme pedido')");
  // The temporary file a killed run of the same file left beside it goes
  // too; the copies a user keeps beside it stay, run after run.
  const QString nome = pasta + QStringLiteral("123_01012019_31012019_CTC.fs");
  // Leaves beside the target what an interrupted save would leave, as one file.
  const QStringList sobras = testsupport::GravacaoMorta(nome);
  ASSERT_EQ(sobras.size(), 1);
  // These names also begin with the target's name, so cleaning by that beginning alone would
  // delete them.
  const QStringList copias = {nome + QStringLiteral(".Nov26b"), nome + QStringLiteral(".k8Jd2L")};
  for (const QString& c : copias) {
    QFile s(c);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write("CAB|copia");
  }
  // Ten exports over the same target, each with a new object, to see that repeated cleaning still
  // spares the copies.
  for (int run = 0; run < 10; ++run) {
    TFortes outra(connection());
    Preparar(outra);
    outra.GerarCTCs = true;
    ASSERT_EQ(outra.Salvar(pasta), pasta);
    EXPECT_FALSE(QFile::exists(sobras[0]));
    for (const QString& c : copias) ASSERT_TRUE(QFile::exists(c)) << c.toStdString() << " run " << run;
  }
  TFortes f(connection());
  Preparar(f);
  // The comment goes into the header record, so that record gets a break as well.
  f.Comentario = QStringLiteral("Fechamento\r\nde janeiro");
  f.GerarCTCs = true;
  ASSERT_EQ(f.Salvar(pasta), pasta);
  ASSERT_EQ(f.ArqGerados().size(), 1);
  QFile a(f.ArqGerados()[0]);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  const QByteArray conteudo = a.readAll();
  EXPECT_FALSE(conteudo.contains('\t'));
  const QStringList linhas = QString::fromLatin1(conteudo).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // After the split at CR LF, a lone CR or LF left in a piece would come from a text field.
  for (const QString& l : linhas) EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')));
  // A full CR LF inside a field would add a line to the split but not to the count in TRA, so the
  // two numbers would differ.
  EXPECT_EQ(linhas.last(), QStringLiteral("TRA|") + QString::number(linhas.size()));
  // Each control character becomes one blank: CR LF gives two, the tab gives one.
  EXPECT_TRUE(conteudo.contains("|TRANSPORTES  RAPIDO LTDA|")) << conteudo.toStdString();
  EXPECT_TRUE(conteudo.contains("|Entrega  parcial conforme pedido|"));
  EXPECT_TRUE(conteudo.contains("|Fechamento  de janeiro|"));
  EXPECT_ARQUIVO_FORTES(conteudo);
  // The freight file has no product lines, so the writer is asked directly. These lines have not
  // passed through ControlesEmBranco in Salvar, so the writer itself must have replaced the break
  // and the tab.
  for (const QString& l : f.PRO.Linhas()) EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\t')));
}

TEST_F(MontagemFortes, ErrosVaoAoArquivoDeErrosDuasVezes) {
  // The period exported well first: its files are what a refused export
  // leaves, byte for byte.
  const QStringList nomes = {pasta + QStringLiteral("123_01012019_31012019_ENTRADAS.fs"),
                             pasta + QStringLiteral("123_01012019_31012019_SAIDAS_NF.fs")};
  std::vector<QByteArray> bons;
  {
    // The successful export uses an object of its own, which is gone before the failing one is
    // made.
    TFortes boa(connection());
    Preparar(boa);
    boa.GerarEntradas = boa.GerarSaidasNF = true;
    ASSERT_EQ(boa.Salvar(pasta), pasta);
    for (const QString& n : nomes) {
      QFile a(n);
      ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << n.toStdString();
      bons.push_back(a.readAll());
    }
  }
  // A product without group: the register writer's error; a note's error in the entries run
  // stands twice when both note files are chosen.
  Produto(11, QStringLiteral("SEM GRUPO"), QStringLiteral("UN"), 0);
  Movimento(1, QStringLiteral("NFE"), QStringLiteral("2019-01-10"), 5, {11});
  // Turns the note into an entry, the mode that the first run of NFM looks for. There is only this
  // one note, so no WHERE is needed.
  Exec("UPDATE movimentacao SET stMov = 'E', modoMov = 'E'");
  TFortes f(connection());
  Preparar(f);
  f.GerarEntradas = f.GerarSaidasNF = true;
  EXPECT_EQ(f.Salvar(pasta), QString());
  ASSERT_EQ(f.ArqGerados().size(), 1);
  EXPECT_TRUE(f.ArqGerados()[0].endsWith(QStringLiteral("erros_fortes.txt")));
  for (size_t i = 0; i < nomes.size(); ++i) {
    QFile a(nomes[qsizetype(i)]);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    // Compared byte by byte with the copies read earlier, so a file rewritten with other content
    // would be noticed.
    EXPECT_EQ(a.readAll(), bons[i]) << nomes[qsizetype(i)].toStdString();
  }
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 2) << QDir(pasta).entryList(QDir::Files).join(' ').toStdString();
  // The hook was not cleared, so the one success text is that of the first export.
  EXPECT_EQ(Progressos().count(QStringLiteral("Exportação concluída com Sucesso!")), 1);
  QStringList nfm;
  for (const QString& e : f.ArqErros())
    if (e.startsWith(QStringLiteral("NFM"))) nfm << e;
  ASSERT_GE(nfm.size(), 2) << f.ArqErros().join('\n').toStdString();
  // Salvar collects the NFM errors after the entries run and again after the exits run, so the
  // same text stands twice in ArqErros.
  EXPECT_EQ(nfm.count(nfm[0]), 2);
}

TEST_F(MontagemFortes, ArquivoQueNaoPodeSerGravadoDizOnome) {
  TFortes f(connection());
  Preparar(f);
  f.GerarLMC = true;
  // This folder is not created, so the save itself fails. The fuel tables are empty and no writer
  // reports an error, which lets the run get as far as saving.
  const QString ausente = pasta + QStringLiteral("nao/existe/");
  EXPECT_EQ(f.Salvar(ausente), QString());
  // A name is listed only after its save returned, so the failed file does not appear.
  EXPECT_TRUE(f.ArqGerados().isEmpty());
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_TRUE(hook.texts().last().startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + ausente +
                                             QStringLiteral("123_01012019_31012019_LMC.fs")))
      << hook.texts().last().toStdString();
}

// No address is set for the accountant, and the notice must still go out, to the control mailbox
// alone.
TEST_F(MontagemFortes, AvisoSemEmailDoContadorSoParaOControle) {
  const auto& pki = testsupport::TestPki::Instancia();
  testsupport::SmtpServer smtp(pki.Servidor.ArquivoCert, pki.Servidor.ArquivoChave);
  // Points the notice account at the local test server and at the authority that signed its
  // certificate, so no outside mail service is involved.
  entregateste::ContaDeAviso(connection(), smtp.Port(), pki.ArquivoCA);
  TFortes f(connection());
  Preparar(f);
  f.RazaoSocial = QStringLiteral("Posto Boa Vista Ltda");
  // Salvar was not called: the notice needs only the connection, the company name and the start
  // date.
  f.EnvEmail();
  const auto mensagens = smtp.Mensagens();
  ASSERT_EQ(mensagens.size(), 1u);
  EXPECT_EQ(mensagens[0].rcptTo, (QList<QByteArray>{"controle@tarv.com.br"}));
  EXPECT_TRUE(mensagens[0].data.contains("Competencia: 2019_01") || mensagens[0].data.contains("2019_01"));
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Email enviado com sucesso.")});
}

}  // namespace
