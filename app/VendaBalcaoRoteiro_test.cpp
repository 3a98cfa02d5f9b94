// The road of a counter sale as a new cashier walks it, over the real schema,
// the real sale screen, the real till forms and the program's own fiscal
// movements, wired as the program wires itself (InstalarPrograma): F9 opens
// the till with a supply; sales finished non-fiscal, as NFC-e and as CF-e
// (the program's SAT road, the device being the fake vendor library), each
// stored as its movement with its lines and stock; a withdrawal and an
// expense; F9 closes the till with the cash count and the whole-balance
// withdrawal; and the shift's A4 report is read back from its PDF.  Only the
// seams the program still leaves empty get stand-ins, in one marked place.

#include "app/UAcoesSAT.h"
#include "app/UInstalarPrograma.h"
#include "app/VendaBalcaoRoteiroTeste.h"
#include "dfe/uValidarChave.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "sat/uConfigSAT.h"
#include "sat/uSatFactory.h"
#include "sat/uSatVOZa.h"
#include "shell/forms/UPrincipal.h"
#include "testsupport/FakeLibrary.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QMenu>

namespace {

using vendabalcaoteste::FinalizarBalcao;

class RoteiroBalcao : public FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    // The program as a shop runs it, over what the fixture laid.
    InstalarPrograma();
    // ---- Stand-ins for the seams the program still leaves empty ----
    // Each goes with the issue that fills its seam; the road then runs on the
    // program's own code there too.
    // DefinirEmissorNFe: the NFC-e emitter (subsystem 20, document emitters).
    DefinirEmissorNFe([this](QSqlDatabase) { return emissor; });
    // DefinirRaizXML: the program's builder (TRaizXMLVenda) builds on the
    // emitter's NF-e component, which the stand-in emitter does not have; it
    // goes with the emitter's stand-in (subsystem 20, document emitters).
    DefinirRaizXML([](QSqlDatabase, IEmissorNFe&) { return std::make_unique<vendabalcaoteste::TRaizTeste>(); });
    // ---- End of the stand-ins ----
    // The company and the product as the settings and the product screen keep
    // them: CST codes and the NFC-e CFOP, a stock of 50.
    empresa = Empresa;
    Empresa.CNPJ = QStringLiteral("11222333000181");
    Empresa.IE = QStringLiteral("111111111111");
    Empresa.CodCidade = QStringLiteral("3550308");
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102' WHERE idProduto = 1");
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto = 1");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    Exec("UPDATE aidfs SET ultimoNumero = 0 WHERE especie = 'NFCE'");
    Config("INFOGERAL", "CONTROLEDOCAIXA", "True");
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
         "('SUP', 'SUPRIMENTO', 'L', 'C'), ('SAN', 'SANGRIA', 'L', 'D'), ('BTE', 'SOBRA', 'L', 'C'), "
         "('BTS', 'FALTA', 'L', 'D'), ('3.01', 'DESPESAS', 'L', 'D')");
    Config("InfoGeral", "codContasCaixaSuprimento", "SUP");
    Config("InfoGeral", "codContasCaixaSangria", "SAN");
    Config("InfoGeral", "codContasCaixaBatEntrada", "BTE");
    Config("InfoGeral", "codContasCaixaBatSaida", "BTS");
    Config("InfoGeral", "idCaixaSuprimentoSangria", "4");
    // What a CF-e needs of the shop's register: the CF-e numbering and the product's taxes.
    Exec("DELETE FROM aidfs WHERE especie = 'CFe'");
    Exec("INSERT INTO aidfs (especie, serie, aidf, numFinal, ultimoNumero) VALUES ('CFe', '1', 'CFE', 999999, 10)");
    Exec("DELETE FROM ncm WHERE codNcm = '22021000'");
    Exec("INSERT INTO ncm (codNcm, descricao, pNacional, pEstadual, pMunicipal) VALUES ('22021000', 'AGUAS', 10, 18, 0)");
    Exec("UPDATE produtos SET codCfop = '5102', cstICMS = '102', cstPIS = '01', cstCOFINS = '01', ncm = '22021000' "
         "WHERE idProduto = 1");
    roteiroteste::InstalarFormulariosCaixa(true);
  }
  void TearDown() override {
    Empresa = TEmpresa();
    roteiroteste::InstalarFormulariosCaixa(false);
    FinalizarBalcao::TearDown();
    TSatVOZa::DeleteInstance();
    TConfigSATBlo::DeleteInstance();
    testsupport::FakeLibrary::ClearAnswers();
    Empresa = empresa;
  }
  // The station's SAT as the start sequence makes it (TSatFactory), on the
  // fake vendor library, which authorises the sale with a CF-e of its own.
  void SatDoPrograma() {
    using testsupport::FakeLibrary;
    FakeLibrary::ClearAnswers();
    FakeLibrary::ClearCalls();
    biblioteca = std::make_unique<FakeLibrary>(QStringLiteral(FAKE_SAT_LIB), QStringLiteral("libsat.so"));
    ASSERT_TRUE(biblioteca->Ok());
    QFile cfe(QStringLiteral(TARV_SOURCE_DIR "/sat/testdata/cfe-venda-completo.xml"));
    ASSERT_TRUE(cfe.open(QIODevice::ReadOnly));
    FakeLibrary::SetAnswer("ConsultarSAT", "{sessao}|08000|SAT em operacao|");
    FakeLibrary::SetAnswer("EnviarDadosVenda", "{sessao}|06000|0000|Emitido com sucesso + conteudo notas.|||" +
                                                   cfe.readAll().toBase64() + "|20150820143015|CFe" + kChaveCFe +
                                                   "|67.00||QRSIGN");
    TSatVOZa::DeleteInstance();
    TConfigSATBlo::DeleteInstance();
    uConfigSAT::TSatConfig& c = TConfigSATBlo::GetInstance(connection()).Sat();
    c.SetEquipamentoSAT(1);
    c.SetNomeDLL(biblioteca->Path());
    c.SetDiretorioXML(pasta.path() + QStringLiteral("/"));
    c.SetversaoDadosEnt(QStringLiteral("0.08"));
    c.SetCodigoAtivacao(QStringLiteral("12345678"));
    SATGlobal = TSatFactory::GetTSat(connection());
    ASSERT_TRUE(SATGlobal);
  }
  static constexpr const char* kChaveCFe = "35150811111111111111591234567890001384369400";
  std::unique_ptr<testsupport::FakeLibrary> biblioteca;
  TEmpresa empresa;
  // The station for the till's own slips (no receipt printer behind them).
  void EstacaoCaixa() {
    tela.reset();
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=3\n[MiniImpressora]\nfabricante=3\n");
  }
  // F9 shows the administrative menu; the cashier picks the entry.
  void F9(QAction* entrada) {
    formsteste::Tecla(Tela().edtLancamento, Qt::Key_F9);
    ASSERT_TRUE(Tela().pFuncoesADM->isVisible());
    ASSERT_TRUE(Tela().pFuncoesADM->actions().contains(entrada));
    Tela().pFuncoesADM->hide();
    entrada->trigger();
  }
  QString Livro() {
    return Um("SELECT GROUP_CONCAT(CONCAT_WS(' ', idCaixa, tipo, valor, codTipoPg, IFNULL(codContasCaixa, '-')) "
              "ORDER BY idLivroCaixa SEPARATOR ', ') FROM livro_caixa");
  }
};

TEST_F(RoteiroBalcao, FromOpeningTheTillToTheShiftReportOnA4) {
  roteiroteste::Caixa caixa(QStringLiteral("01"), QStringLiteral("100,00"), QStringLiteral("30,00"),
                            QStringLiteral("5,00"), QStringLiteral("3.01"));
  // F9, "Abertura de Caixa", yes to the supply.
  EstacaoCaixa();
  hook.Answer(IDYES);  // "Deseja fazer o suprimento?"
  F9(Tela().AberturadeCaixa1);
  EXPECT_EQ(Tela().lblAviso->text(), "CAIXA ABERTO") << Textos().toStdString();
  EXPECT_EQ(caixa.vistos, QStringList{"Suprimento"});
  EXPECT_EQ(Um("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = 3 AND dtHrSaida IS NULL"), "1");

  // Three sales, paid in cash from F6: non-fiscal, NFC-e and CF-e.
  Estacao("");
  Itens(2);
  F6();
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  // The non-fiscal sale is its movement, emitted, with its two lines; the
  // stock went out and the sale's account points at the movement.
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', tpNota, stMov, modoMov, totalLiquido, (SELECT COUNT(*) FROM itens i "
               "WHERE i.idMovimentacao = m.idMovimentacao)) FROM movimentacao m"),
            "VB E S 20.00 2");
  EXPECT_EQ(Um("SELECT estoque FROM produtos_estoque WHERE idProduto = 1"), "48.000");
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', c.tipo, c.valor, c.status) FROM contas c JOIN movimentacao m "
               "ON (m.idMovimentacao = c.idOrigem AND c.tpOrigem = 'MOV')"),
            "C 20.00 P");
  // The setting is saved as the settings form does, committed.
  Config("NFCE", "ATIVADO", "True");
  ASSERT_TRUE(connection().commit());
  Estacao("");
  Itens(1, "15");
  F6();
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_TRUE(emissor->Chamadas.contains("Enviar"));
  // The NFC-e was stored being assembled with the series' next number and its
  // key, and finished once authorised.
  const QStringList nfce = Tabela("SELECT CONCAT_WS(' ', stMov, numNF, serie), chaveNFe FROM movimentacao "
                                  "WHERE tpNota = 'NFCe'");
  ASSERT_EQ(nfce.size(), 1) << Textos().toStdString();
  EXPECT_TRUE(nfce[0].startsWith("E 1 1 | ")) << nfce[0].toStdString();
  const TValidaChaveNFe chave(nfce[0].section(QStringLiteral(" | "), 1));
  EXPECT_FALSE(chave.GetResultado().HasError) << chave.GetResultado().Mensage.toStdString();
  EXPECT_EQ(chave.Modelo(), "65");
  EXPECT_EQ(chave.Numero(), 1);
  EXPECT_EQ(Um("SELECT estoque FROM produtos_estoque WHERE idProduto = 1"), "47.000");
  Config("NFCE", "ATIVADO", "False");
  ASSERT_TRUE(connection().commit());
  // The CF-e station: its SAT on the device library, no receipt printer.
  tela.reset();
  estacao.reset();
  estacao = std::make_unique<devtest::EstacaoTeste>(
      "[InfoGeral]\nidCaixa=3\n[MiniImpressora]\nfabricante=3\nImpComprovante=1\n[sat]\nSat_EquipamentoSAT=1\n");
  SatDoPrograma();
  if (HasFatalFailure()) return;
  Itens(1, "25");
  F6();
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_EQ(testsupport::FakeLibrary::Calls().filter(QStringLiteral("EnviarDadosVenda(")).size(), 1)
      << testsupport::FakeLibrary::Calls().join(QLatin1Char('\n')).toStdString();
  // The authorised CF-e is archived under its key.
  QStringList arquivados;
  for (QDirIterator it(pasta.path(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    arquivados << it.next().mid(pasta.path().size() + 1);
  EXPECT_EQ(arquivados.filter(QString::fromLatin1(kChaveCFe)).size(), 1) << arquivados.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(pagamentos, 3);
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(status, ' ', vTotal) ORDER BY idVenda SEPARATOR ', ') FROM vendas"),
            "F 20.000, F 15.000, F 25.000");
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(tpNota, ' ', stMov) ORDER BY idMovimentacao SEPARATOR ', ') "
               "FROM movimentacao"),
            "VB E, NFCe E, CFe E");
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', numNF, chaveNFe) FROM movimentacao WHERE tpNota = 'CFe'"),
            QStringLiteral("138 ") + QString::fromLatin1(kChaveCFe));
  EXPECT_EQ(Um("SELECT estoque FROM produtos_estoque WHERE idProduto = 1"), "46.000");

  // A withdrawal and an expense from the menu.
  EstacaoCaixa();
  F9(Tela().Sangria1);
  F9(Tela().Despesa1);
  EXPECT_EQ(caixa.vistos, (QStringList{"Suprimento", "Sangria", "Despesa"})) << Textos().toStdString();

  // F9, "Fechamento de Caixa": the count agrees, the whole balance goes out.
  hook.Answer(IDYES);  // "Deseja executar o fechamento do caixa?"
  F9(Tela().FechamentodeCaixa1);
  EXPECT_EQ(caixa.vistos.mid(3), (QStringList{"Batimento", "Sangria do fechamento 125"})) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = 3 AND dtHrSaida IS NOT NULL"), "1");
  connection().rollback();  // all of it was committed
  EXPECT_EQ(Livro(),
            "4 D 100.00 01 SAN, 3 C 100.00 01 SUP, 3 C 20.00 01 1.01, 3 C 15.00 01 1.01, 3 C 25.00 01 1.01, "
            "3 D 30.00 01 SAN, 4 C 30.00 01 SUP, 3 D 5.00 01 3.01, 3 D 125.00 01 SAN, 4 C 125.00 01 SUP");

  // The shift's report on A4.
  const int turno = Um("SELECT MAX(idEntradaOperador) FROM entrada_operadores").toInt();
  const roteiroteste::Relatorio r = roteiroteste::RelatorioFechamento(connection(), turno, QStringLiteral("TRES"));
  EXPECT_EQ(r.titulo, "Fechamento do Caixa") << Textos().toStdString();
  ASSERT_GE(r.paginas, 1);
  EXPECT_EQ(r.texto.count(QRegularExpression(QStringLiteral("Página %1\\s+de %1").arg(r.paginas))), 1) << r.texto.toStdString();
  int maior = 0;
  for (const QString& l : r.linhas) maior = std::max(maior, int(l.size()));
  EXPECT_EQ(maior, 70);
  const QString corrido = r.texto.simplified();
  qsizetype pos = 0;
  for (const QString& l : r.linhas) {
    if (l.trimmed().isEmpty()) continue;
    const qsizetype achado = corrido.indexOf(l.simplified(), pos);
    EXPECT_GE(achado, 0) << l.toStdString();
    if (achado >= 0) pos = achado;
  }
  EXPECT_TRUE(r.linhas.join('\n').contains("CAFE")) << r.linhas.join('\n').toStdString();
}

// The "SAT/MFe" menu works on the station's SAT as the start sequence made it:
// a block asked and confirmed shows the device's answer, code first; the
// status goes to its own box; without a SAT the entry says so under its name.
TEST_F(RoteiroBalcao, TheSATMenuWorksOnTheStationsSAT) {
  using testsupport::FakeLibrary;
  for (const char* entrada : {"AtualizarSAT1", "ExtrairLogs1", "ComunicarCertificado1", "Bloquear1", "Desbloquear1",
                              "ConsultarStatusOperacional1", "ConsultarSATMFe1", "esteFimaFim1"})
    EXPECT_TRUE(Integracoes().Acoes.contains(QString::fromLatin1(entrada))) << entrada;
  SATGlobal.reset();
  try {
    ExecutarAcaoSAT(QStringLiteral("Bloquear1"));
    ADD_FAILURE() << "no SAT, no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TfrmPrincipal.Bloquear: \rSAT/MFe não inicializado\r");
  }
  SatDoPrograma();
  if (HasFatalFailure()) return;
  FakeLibrary::SetAnswer("BloquearSAT", "{sessao}|16000|0000|Equipamento SAT bloqueado com sucesso.||");
  hook.Answer(IDNO);  // "Deseja bloquear o SAT?"
  ExecutarAcaoSAT(QStringLiteral("Bloquear1"));
  EXPECT_TRUE(FakeLibrary::Calls().filter(QStringLiteral("BloquearSAT(")).isEmpty());
  hook.Answer(IDYES);
  ExecutarAcaoSAT(QStringLiteral("Bloquear1"));
  EXPECT_EQ(FakeLibrary::Calls().filter(QStringLiteral("BloquearSAT(")).size(), 1);
  EXPECT_EQ(hook.texts().filter(QStringLiteral("16000 Equipamento SAT bloqueado com sucesso.")).size(), 1)
      << Textos().toStdString();
}

}  // namespace
