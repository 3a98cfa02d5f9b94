// The road of a counter sale as a new cashier walks it, over the real schema,
// the real sale screen, the real till forms and the program's own fiscal
// movements, wired as the program wires itself (InstalarPrograma): F9 opens
// the till with a supply; sales finished non-fiscal, as NFC-e and as CF-e
// (the program's SAT road, the device being the fake vendor library), each
// stored as its movement with its lines and stock; a withdrawal and an
// expense; F9 closes the till with the cash count and the whole-balance
// withdrawal; and the shift's A4 report is read back from its PDF.  Stand-ins
// only at the outside edge: the tax authority on a loopback TLS server, the
// receipt printer on a pseudo-terminal, the mail server, the SAT's vendor
// library, the UniNFe program on its folders.

#include "app/UAcoesSAT.h"
#include "app/UEmissorNFeVenda.h"
#include "app/UInstalarPrograma.h"
#include "app/VendaBalcaoRoteiroTeste.h"
#include "dfe/uValidarChave.h"
#include "documents/EmissorArquivoTeste.h"
#include "documents/EmissorNFeTeste.h"
#include "documents/uEmissorUniNFe.h"
#include "documents/uEmissorVOZaMonitor.h"
#include "documents/forms/UStatusEmissorNFe.h"
#include "documents/forms/UfrmEntradaManual.h"
#include "stock/uEstoque.h"
#include "shell/forms/ufrmStatus.h"
#include "testsupport/PtyPair.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/XmlSec.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "sale/till/UControleCaixa.h"
#include "sat/uConfigSAT.h"
#include "sat/uSatFactory.h"
#include "sat/uSatVOZa.h"
#include "shell/forms/UPrincipal.h"
#include "core/UGetSerial.h"
#include "shell/UConfig.h"
#include "shell/forms/UMDI.h"
#include "testsupport/FakeLibrary.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace {

using testsupport::TlsAnswer;
using vendabalcaoteste::FinalizarBalcao;

class RoteiroBalcao : public FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    // The program as a shop runs it, over what the fixture laid.
    InstalarPrograma();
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
    autoridade.reset();
    Empresa = TEmpresa();
    roteiroteste::InstalarFormulariosCaixa(false);
    FinalizarBalcao::TearDown();
    TSatVOZa::DeleteInstance();
    TConfigSATBlo::DeleteInstance();
    testsupport::FakeLibrary::ClearAnswers();
    Empresa = empresa;
  }
  // UniNFe's folders as the settings form keeps them; the first emitter of
  // the run is the one the setting names.
  void LojaComUniNFe() {
    const QString raiz = autoridade->pasta.path() + QLatin1Char('/');
    Empresa.Enviar = raiz + QStringLiteral("uninfe/envio/");
    Empresa.Recusadas = raiz + QStringLiteral("uninfe/erro/");
    Empresa.Aguardando = raiz + QStringLiteral("uninfe/aguardando/");
    for (const QString& p : {Empresa.Enviar, Empresa.Recusadas, Empresa.Aguardando}) QDir().mkpath(p);
    Config("NFe", "EmissorNFe", "1");
    ASSERT_TRUE(connection().commit());
    TEmissorNFe::DeleteInstance();
  }
  // The station's SAT as the start sequence makes it (TSatFactory), on the
  // fake vendor library, which authorises the sale with a CF-e of its own,
  // issued at the moment given (none: as the clock stands).
  void SatDoPrograma(const QDateTime& emitido = QDateTime::currentDateTime()) {
    using testsupport::FakeLibrary;
    FakeLibrary::ClearAnswers();
    FakeLibrary::ClearCalls();
    biblioteca = std::make_unique<FakeLibrary>(QStringLiteral(FAKE_SAT_LIB), QStringLiteral("libsat.so"));
    ASSERT_TRUE(biblioteca->Ok());
    QFile cfe(QStringLiteral(TARV_SOURCE_DIR "/sat/testdata/cfe-venda-completo.xml"));
    ASSERT_TRUE(cfe.open(QIODevice::ReadOnly));
    const QByteArray dEmi = emitido.date().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray hEmi = emitido.time().toString(QStringLiteral("HHmmss")).toLatin1();
    const QByteArray xml = cfe.readAll()
                               .replace("<dEmi>20150820</dEmi>", "<dEmi>" + dEmi + "</dEmi>")
                               .replace("<hEmi>143015</hEmi>", "<hEmi>" + hEmi + "</hEmi>");
    FakeLibrary::SetAnswer("ConsultarSAT", "{sessao}|08000|SAT em operacao|");
    FakeLibrary::SetAnswer("EnviarDadosVenda", "{sessao}|06000|0000|Emitido com sucesso + conteudo notas.|||" +
                                                   xml.toBase64() + "|" + dEmi + hEmi + "|CFe" + kChaveCFe +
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
  // The NFC-e station: the receipt printer (Epson ESC/POS) on the
  // pseudo-terminal, the receipt always printed.
  void EstacaoNFCe() {
    tela.reset();
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=3\n[MiniImpressora]\nfabricante=4\nporta=" +
                                                      pty.SlaveName().toUtf8() + "\nImpComprovante=1\n");
  }
  // The company as the settings form keeps it for NFC-e through the web
  // services, the authority on loopback, the mail server; NFC-e on.
  void LigarNFCe() {
    autoridade = std::make_unique<emissornfeteste::Autoridade>();
    autoridade->Preparar(connection());
    // The shop in the Simples Nacional: CSOSN 102, no ICMS of its own.
    Exec("UPDATE produtos SET pICMS = 0 WHERE idProduto = 1");
    // The NFC-e's nature of operation, as the NFC-e settings name it.
    Exec("REPLACE INTO nat_op (idNatOp, descricao, tipo) VALUES (1, 'VENDA', 'S')");
    Config("NFCe", "natOp", "1");
    Config("Email", "ServidorSMTP", "127.0.0.1");
    Config("Email", "PortaEmail", QByteArray::number(smtp.Port()).constData());
    Config("Email", "UsuarioEmail", "loja");
    Config("Email", "SenhaEmail", "segredo-smtp");
    Config("Email", "EmailRemetente", "loja@exemplo.com.br");
    Config("Email", "NomeRemetente", "LOJA");
    Config("Email", "SMTPSemTLS", "S");
    Config("NFCE", "ATIVADO", "True");
    ASSERT_TRUE(connection().commit());
    autoridade->Emissor(connection());
  }
  // The till opened with its supply, as every shift starts.
  void AbrirCaixa() {
    roteiroteste::Caixa caixa(QStringLiteral("01"), QStringLiteral("100,00"), QStringLiteral("30,00"),
                              QStringLiteral("5,00"), QStringLiteral("3.01"));
    EstacaoCaixa();
    hook.Answer(IDYES);  // "Deseja fazer o suprimento?"
    F9(Tela().AberturadeCaixa1);
    ASSERT_EQ(Tela().lblAviso->text(), "CAIXA ABERTO") << Textos().toStdString();
  }
  // ... and NFC-e on.
  void AbrirCaixaComNFCe() {
    AbrirCaixa();
    if (!HasFatalFailure()) LigarNFCe();
  }
  // The files in the document store.
  QStringList Enviadas() const {
    QStringList r;
    for (QDirIterator it(autoridade->Enviadas(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
      r << it.next().mid(autoridade->Enviadas().size());
    r.sort();
    return r;
  }
  static QString Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  static QString Elemento(const QString& xml, const QString& nome) {
    const qsizetype i = xml.indexOf(QLatin1Char('<') + nome + QLatin1Char('>'));
    const qsizetype f = xml.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), i);
    return i < 0 || f < 0 ? QString() : xml.mid(i + nome.size() + 2, f - i - nome.size() - 2);
  }
  static constexpr const char* kChaveCFe = "35150811111111111111591234567890001384369400";
  testsupport::PtyPair pty;
  testsupport::SmtpServer smtp;
  std::unique_ptr<emissornfeteste::Autoridade> autoridade;
  std::unique_ptr<testsupport::FakeLibrary> biblioteca;
  TEmpresa empresa;
  // The station for the till's own slips (no receipt printer behind them).
  void EstacaoCaixa() {
    tela.reset();
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=3\n[MiniImpressora]\nfabricante=3\n");
  }
  // F9, "Abertura de Caixa", yes to the supply (the till open as every
  // shift starts), then NFC-e on.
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

// Items entered at this station, the till closed meanwhile at another one:
// F6 is refused with the words, nothing is stored and the sale stays on the
// screen; the till opened again, F6 stores the same sale in the new shift.
TEST_F(RoteiroBalcao, ASaleOnATillClosedAtAnotherStationWaitsOnTheScreen) {
  AbrirCaixa();
  if (HasFatalFailure()) return;
  Estacao("", true);  // the receipt asked about
  Itens(1, "33");
  // The other station closes till 3 (committed there).
  Exec("UPDATE entrada_operadores SET idOprFechamento = 1, dtHrSaida = NOW() WHERE idCaixa = 3 AND dtHrSaida IS NULL");
  ASSERT_TRUE(connection().commit());
  hook.clear();
  F6();
  EXPECT_TRUE(Textos().contains(QStringLiteral("O caixa 3 foi fechado em outra estação. Nada foi gravado: abra o caixa "
                                               "de novo e finalize a venda, que continua na tela.")))
      << Textos().toStdString();
  // The refusal comes first: nothing is asked about a receipt for it.
  EXPECT_FALSE(Textos().contains(QStringLiteral("Deseja Imprimir o comprovante?"))) << Textos().toStdString();
  EXPECT_EQ(Tela().Itens().size(), 1u);
  EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao"), "0");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM contas WHERE tpOrigem = 'MOV'"), "0");

  // Opened again at the other station: the same sale goes into the new shift.
  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
       "VALUES (getId('entrada_operadores'), 3, 1, NOW())");
  ASSERT_TRUE(connection().commit());
  hook.clear();
  F6();
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', c.idCaixa, c.valor, c.status) FROM contas c JOIN movimentacao m "
               "ON (m.idMovimentacao = c.idOrigem AND c.tpOrigem = 'MOV')"),
            "3 33.00 P");
  // ... and in the new shift's report.
  const int turno = Um("SELECT MAX(idEntradaOperador) FROM entrada_operadores").toInt();
  const QStringList relatorio =
      TControleCaixa::GetInstance(connection())->ImprimirCaixa(turno, TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
  const QStringList total = relatorio.filter(QStringLiteral("Total vendas:"));
  ASSERT_EQ(total.size(), 1) << relatorio.join('\n').toStdString();
  EXPECT_TRUE(total[0].endsWith(QStringLiteral("R$ 33,00"))) << total[0].toStdString();
}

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
  // The NFC-e: F6, cash, the receipt printed; built, its rules passed, sent,
  // authorised (100), stored, mailed and printed with its QR code.
  const TEmpresa loja = Empresa;
  LigarNFCe();
  if (HasFatalFailure()) return;
  autoridade->Servidor.AddAnswer(autoridade->Autorizacao());
  QStringList situacoes;
  const TEmissorNFe::TStatusJanela janela = TEmissorNFe::DefinirJanelaStatus(nullptr);
  ASSERT_TRUE(janela);
  TEmissorNFe::DefinirJanelaStatus([&](TStatusVOZaNFe s, const QString& texto) {
    janela(s, texto);
    if (texto.isEmpty()) return;
    if (situacoes.isEmpty()) formsteste::Retrato(JanelaStatusEmissorNFe(), QStringLiteral("emissor-nfe-status"));
    situacoes << texto;
  });
  EstacaoNFCe();
  Tela().resize(1366, 768);
  Itens(1, "15");
  Tela().Venda()->GetDados()->Cliente->SetEmail(QStringLiteral("cliente@exemplo.com.br"));
  F6();
  TEmissorNFe::DefinirJanelaStatus(janela);
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_TRUE(situacoes.contains(QStringLiteral("Enviando dados da NFe..."))) << situacoes.join(" | ").toStdString();
  EXPECT_FALSE(JanelaStatusEmissorNFe() && JanelaStatusEmissorNFe()->isVisible());
  // The NFC-e was stored being assembled with the series' next number and its
  // key, and finished once authorised.
  const QStringList nfce = Tabela("SELECT CONCAT_WS(' ', stMov, numNF, serie), chaveNFe FROM movimentacao "
                                  "WHERE tpNota = 'NFCe'");
  ASSERT_EQ(nfce.size(), 1) << Textos().toStdString();
  EXPECT_TRUE(nfce[0].startsWith("E 1 1 | ")) << nfce[0].toStdString();
  const QString chaveNFCe = nfce[0].section(QStringLiteral(" | "), 1);
  const TValidaChaveNFe chave(chaveNFCe);
  EXPECT_FALSE(chave.GetResultado().HasError) << chave.GetResultado().Mensage.toStdString();
  EXPECT_EQ(chave.Modelo(), "65");
  EXPECT_EQ(chave.Numero(), 1);
  EXPECT_EQ(autoridade->Chaves(), QStringList{chaveNFCe});
  EXPECT_EQ(Um("SELECT estoque FROM produtos_estoque WHERE idProduto = 1"), "47.000");
  // The processed note in the store, under the month of its key.
  const QString guardada = Empresa.CNPJ + QStringLiteral("/NFCe/20") + chaveNFCe.mid(2, 4) + QLatin1Char('/') +
                           chaveNFCe + QStringLiteral("-nfe.xml");
  EXPECT_EQ(Enviadas(), QStringList{guardada});
  const QString proc = Ler(autoridade->Enviadas() + guardada);
  EXPECT_TRUE(proc.contains(QStringLiteral("<nfeProc"))) << proc.left(200).toStdString();
  EXPECT_EQ(Elemento(proc, QStringLiteral("cStat")), "100");
  EXPECT_EQ(ErrosXmllint(proc, QStringLiteral("procNFe_v4.00.xsd"),
                         QStringLiteral(TARV_SOURCE_DIR "/dfe/nfe/testdata/xsd-nfe/")),
            QString());
  QString saida;
  EXPECT_TRUE(testsupport::XmlSecVerifica(proc, QStringLiteral("infNFe"), &saida)) << saida.toStdString();
  // The mail to the buyer, with the key in its body.
  const std::vector<testsupport::SmtpMensagem> mails = smtp.Mensagens();
  ASSERT_EQ(mails.size(), 1u) << Textos().toStdString();
  EXPECT_EQ(mails[0].rcptTo, QList<QByteArray>{"cliente@exemplo.com.br"});
  const testsupport::MimeParte mensagem = mails[0].Mime();
  ASSERT_GE(mensagem.partes.size(), 2);
  EXPECT_EQ(QString::fromLatin1(mensagem.partes[0].body).trimmed(),
            QString::fromUtf8("Segue em anexo a nota fiscal eletrônica NF: 1 Chave de Acesso: ") + chaveNFCe);
  EXPECT_EQ(QString::fromUtf8(mensagem.partes[1].Parametro("Content-Disposition", "filename")),
            chaveNFCe + QStringLiteral("-nfe.xml"));
  // The receipt on the printer, with the protocol and the note's QR code.
  const QByteArray cupom = pty.ReceivedWhenQuiet();
  EXPECT_TRUE(cupom.contains("141260000000001")) << cupom.left(400).toStdString();
  const QString qr = Elemento(proc, QStringLiteral("qrCode")).remove(QStringLiteral("<![CDATA[")).remove(QStringLiteral("]]>"));
  EXPECT_FALSE(qr.isEmpty());
  EXPECT_TRUE(cupom.contains(qr.toLatin1())) << qr.toStdString();
  Empresa = loja;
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

// The SAT issues the coupon in a month's last seconds and the sale is stored
// once the station's clock has passed midnight: the CF-e's movement, and
// the sale, are dated as the SAT issued it; also when its first store failed
// (the shop had no CF-e series yet) and the sale is finished again later
// with the coupon already issued.
TEST_F(RoteiroBalcao, ACFeIsDatedAsTheSATIssuedIt) {
  tela.reset();
  estacao.reset();
  estacao = std::make_unique<devtest::EstacaoTeste>(
      "[InfoGeral]\nidCaixa=3\n[MiniImpressora]\nfabricante=3\nImpComprovante=1\n[sat]\nSat_EquipamentoSAT=1\n");
  SatDoPrograma(QDateTime(QDate(2026, 11, 30), QTime(23, 59, 58)));
  if (HasFatalFailure()) return;
  Exec("DELETE FROM aidfs WHERE especie = 'CFe'");
  // The till's shift is open, as the till control asks of every sale.
  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
       "VALUES (getId('entrada_operadores'), 3, 1, NOW())");
  ASSERT_TRUE(connection().commit());
  Itens(1, "25");
  F6();
  EXPECT_EQ(Tela().Itens().size(), 1u) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao"), "0") << Textos().toStdString();
  Exec("INSERT INTO aidfs (especie, serie, aidf, numFinal, ultimoNumero) VALUES ('CFe', '1', 'CFE', 999999, 10)");
  ASSERT_TRUE(connection().commit());
  hook.clear();
  F6();
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_EQ(testsupport::FakeLibrary::Calls().filter(QStringLiteral("EnviarDadosVenda(")).size(), 1);
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', tpNota, stMov, numNF, dtEmissao, hrEmissao, dtMovimentacao, hrMovimentacao) "
               "FROM movimentacao"),
            "CFe E 138 2026-11-30 23:59:58 2026-11-30 23:59:58");
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', status, dtVenda, hrVenda) FROM vendas"), "F 2026-11-30 23:59:58");
}

// With the authority out of reach the NFC-e sale stays recorded with its
// movement pending, nothing printed and nothing stored as authorised; once the
// authority is back the same signed note is sent again, found a duplicate,
// queried authorised and stored once.  Answering Yes cancels the sale.
TEST_F(RoteiroBalcao, AnUnreachableAuthorityLeavesTheNFCePending) {
  AbrirCaixaComNFCe();
  if (HasFatalFailure()) return;
  EstacaoNFCe();
  const QString ini = Ler(autoridade->IniServicos());
  // A port where nobody listens any more.
  QString fechada;
  {
    testsupport::TlsServer s(testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                             testsupport::TestPki::Instancia().Servidor.ArquivoChave,
                             testsupport::TestPki::Instancia().ArquivoCA);
    fechada = QString(ini).replace(QStringLiteral(":%1/").arg(autoridade->Servidor.Port()),
                                   QStringLiteral(":%1/").arg(s.Port()));
  }
  struct Caso {
    const char* nome;
    bool portaFechada;
    TlsAnswer resposta;
    const char* motivo;
  };
  const char* semResposta =
      "Sem resposta da SEFAZ (TNFeRecepcao): não se sabe se as notas foram autorizadas. Elas foram guardadas "
      "assinadas, com a mesma chave, e serão consultadas pela chave antes de um novo envio.";
  // Nothing left this computer: said so, not that an answer was lost.
  const char* semConexao = "Sem conexão com a SEFAZ (TNFeRecepcao): nada foi enviado. Confira a conexão com a Internet "
                           "e tente novamente.";
  const std::vector<Caso> casos = {
      {"porta fechada", true, TlsAnswer(), semConexao},
      {"silêncio além do TimeOut", false, TlsAnswer::Silent(), semResposta},
      {"HTTP 500", false, TlsAnswer::Soap("<erro/>", 500), semResposta},
      // A rejection: the authority's reason is on the screen.
      {"rejeitada", false, autoridade->Autorizacao(778, QString::fromUtf8("Rejeição: Informado NCM inexistente")),
       "Rejeição: Informado NCM inexistente"},
  };
  int numero = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QFile arquivo(autoridade->IniServicos());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write((c.portaFechada ? fechada : ini).toUtf8());
    arquivo.close();
    autoridade->Emissor(connection());
    if (!c.portaFechada) autoridade->Servidor.AddAnswer(c.resposta);
    hook.clear();  // "Deseja cancelar a operação?" unanswered: No
    Itens(1, "12");
    F6();
    ++numero;
    const QStringList textos = Avisos();
    ASSERT_EQ(textos.size(), 2) << Textos().toStdString() << " | "
                                << Tabela("SELECT CONCAT_WS(' ', idVenda, status, vTotal) FROM vendas").join(", ").toStdString()
                                << " | " << Tabela("SELECT CONCAT_WS(' ', tpNota, stMov, numNF) FROM movimentacao").join(", ").toStdString();
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Ocorreu um erro ao emitir NFCe\r"))) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].endsWith(QString::fromUtf8("\rDeseja cancelar a operação?"))) << textos[0].toStdString();
    // The component's reason, in Portuguese; the transport's detail goes to the log.
    EXPECT_EQ(textos[0].section(QLatin1Char('\r'), 1, -2), QString::fromUtf8(c.motivo));
    EXPECT_EQ(textos[1], QString::fromUtf8("Vá em Estoque >> Saída no Estoque, para emitir o NFCe pendente."));
    EXPECT_TRUE(Tela().Itens().empty());
    const QStringList mov = Tabela(QStringLiteral("SELECT CONCAT_WS(' ', m.stMov, v.status), m.chaveNFe FROM movimentacao m "
                                                  "JOIN vendas v ON v.idVenda = (SELECT MAX(idVenda) FROM vendas) "
                                                  "WHERE m.tpNota = 'NFCe' AND m.numNF = %1").arg(numero));
    ASSERT_EQ(mov.size(), 1);
    EXPECT_FALSE(mov[0].startsWith(QStringLiteral("E "))) << mov[0].toStdString();
    EXPECT_TRUE(pty.ReceivedWhenQuiet(50, 200).isEmpty());
    EXPECT_TRUE(Enviadas().isEmpty()) << Enviadas().join(' ').toStdString();

    // The authority is back: the same note again.
    arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    arquivo.write(ini.toUtf8());
    arquivo.close();
    const QString chaveMov = mov[0].section(QStringLiteral(" | "), 1);
    bool enviou = false;
    TlsAnswer naoConsta = autoridade->Situacao(217, QString::fromUtf8("Rejeição: NF-e não consta na base de dados da SEFAZ"));
    TlsAnswer duplicada = autoridade->Autorizacao(204, QString::fromUtf8("Rejeição: Duplicidade de NF-e"));
    TlsAnswer autorizada = autoridade->Situacao(100, QStringLiteral("Autorizado o uso da NF-e"));
    for (int i = 0; i < 4; ++i)
      autoridade->Servidor.AddAnswer(TlsAnswer::From([&](const testsupport::TlsRequest& r) {
        if (r.target.contains("NfeConsultaProtocolo")) return (enviou ? autorizada : naoConsta).make(r);
        enviou = true;
        return duplicada.make(r);
      }));
    TEmissorNFe& e = autoridade->Emissor(connection());
    const int antes = int(autoridade->Digests().size());
    // As the stock-output screen sends a pending note: a duplicate is
    // settled by the situation query.
    TReturnBoolean envio = e.Enviar(1, false, true);
    if (envio.HasError && e.DuplicidadeNFe()) envio = e.VerificarNFe();
    EXPECT_FALSE(envio.HasError) << envio.Mensage.toStdString();
    EXPECT_TRUE(envio.Value);
    EXPECT_TRUE(enviou);
    EXPECT_TRUE(e.GravarXML());
    const QStringList guardadas = Enviadas();
    ASSERT_EQ(guardadas.size(), 1);
    EXPECT_TRUE(guardadas[0].endsWith(chaveMov + QStringLiteral("-nfe.xml"))) << guardadas[0].toStdString();
    ASSERT_GT(int(autoridade->Digests().size()), antes);
    const QString proc = Ler(autoridade->Enviadas() + guardadas[0]);
    EXPECT_TRUE(proc.contains(QStringLiteral("<DigestValue>") + autoridade->Digests().last() + QStringLiteral("</DigestValue>")));
    EXPECT_EQ(Elemento(proc, QStringLiteral("cStat")), "100");
    autoridade->Servidor.ClearAnswers();
    QDir(autoridade->Enviadas()).removeRecursively();
    QDir().mkpath(autoridade->Enviadas());
  }

  // Yes instead: the note was posted without an answer, so its key is asked
  // for first; the authority does not hold it, and the sale is cancelled
  // and the screen cleared, the movement keeping its number and key.
  autoridade->Servidor.AddAnswer(TlsAnswer::Soap("<erro/>", 500));
  autoridade->Servidor.AddAnswer(
      autoridade->Situacao(217, QString::fromUtf8("Rejeição: NF-e não consta na base de dados da SEFAZ")));
  autoridade->Emissor(connection());
  hook.clear();
  TfrmVendaBalcao::DefinirExecucaoPagamento([this](TfrmFinalizaVendaBalcao& f) {
    f.show();
    formsteste::Processar();
    hook.Answer(IDYES);  // "Deseja pagar?"
    hook.Answer(IDYES);  // "Deseja cancelar a operação?"
    f.BtnPagarClick();
    return f.result();
  });
  // A sale of one item given up at the failure question: cancelled, its
  // movement keeping the NFC-e's number and key.
  auto venderECancelar = [this] {
    Itens(1, "12");
    F6();
    EXPECT_TRUE(Tela().Itens().empty());
    EXPECT_EQ(Um("SELECT status FROM vendas WHERE idVenda = (SELECT MAX(idVenda) FROM vendas)"), "C") << Textos().toStdString();
    EXPECT_EQ(Um("SELECT CONCAT_WS(' ', stMov, tpNota, numNF > 0, LENGTH(chaveNFe)) FROM movimentacao WHERE "
                 "idMovimentacao = (SELECT MAX(idMovimentacao) FROM movimentacao)"),
              "C NFCe 1 44");
  };
  venderECancelar();
  EXPECT_TRUE(Enviadas().isEmpty());
  EXPECT_TRUE(pty.ReceivedWhenQuiet(50, 200).isEmpty());

  // Yes again, and this time the authority holds the note (the text posted,
  // its answer lost): it is cancelled by event before the sale is, the
  // movement keeps number and key, and the note is stored as the authority
  // holds it.  Then the authority holds the key under a text that is none
  // this computer has: nothing is stored as authorised, and the cancel
  // still goes with the authority's protocol number.
  const QString alheio = QStringLiteral("T3V0cm8gdGV4dG8gcXVhbHF1ZXI=");
  const TlsAnswer deOutroTexto = TlsAnswer::From([](const testsupport::TlsRequest& r) {
    const QString chave = emissornfeteste::DoPedido(r, "<chNFe>(\\d{44})</chNFe>");
    return TlsAnswer::Soap(RespostaSoapNFe(
        QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
        emissornfeteste::Cabecalho() +
        QStringLiteral("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>41</cUF><dhRecbto>"
                       "2026-12-17T11:00:00-03:00</dhRecbto><chNFe>") +
        chave + QStringLiteral("</chNFe>") +
        emissornfeteste::ProtocoloNFe(chave, 100, QStringLiteral("Autorizado o uso da NF-e"),
                                      QStringLiteral("T3V0cm8gdGV4dG8gcXVhbHF1ZXI=")) +
        QStringLiteral("</retConsSitNFe>")));
  });
  for (const bool doTextoEnviado : {true, false}) {
    SCOPED_TRACE(doTextoEnviado ? "the text posted" : "a text of another");
    autoridade->Servidor.AddAnswer(autoridade->Perdida());
    autoridade->Servidor.AddAnswer(doTextoEnviado ? autoridade->Situacao(100, QStringLiteral("Autorizado o uso da NF-e"))
                                                  : deOutroTexto);
    autoridade->Servidor.AddAnswer(autoridade->Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e")));
    const std::size_t antes = autoridade->Servidor.Requests().size();
    hook.clear();
    venderECancelar();
    const auto pedidos = autoridade->Servidor.Requests();
    ASSERT_EQ(pedidos.size(), antes + 3);
    EXPECT_TRUE(pedidos[antes].target.contains("NfeAutorizacao"));
    EXPECT_TRUE(pedidos[antes + 1].target.contains("NfeConsultaProtocolo"));
    EXPECT_TRUE(pedidos[antes + 2].target.contains("RecepcaoEvento"));
    EXPECT_TRUE(pedidos[antes + 2].body.contains("<tpEvento>110111</tpEvento>"));
    EXPECT_TRUE(pedidos[antes + 2].body.contains("<nProt>141260000000001</nProt>"));
    const QString chave =
        Um("SELECT chaveNFe FROM movimentacao WHERE idMovimentacao = (SELECT MAX(idMovimentacao) FROM movimentacao)");
    const QStringList guardadas = Enviadas();
    // The cancel event beside where the note goes.
    EXPECT_EQ(guardadas.filter(chave + QStringLiteral("-eve-canc.xml")).size(), 1) << guardadas.join(' ').toStdString();
    const QStringList notas = guardadas.filter(chave + QStringLiteral("-nfe.xml"));
    if (doTextoEnviado) {
      ASSERT_EQ(notas.size(), 1) << guardadas.join(' ').toStdString();
      const QString proc = Ler(autoridade->Enviadas() + notas[0]);
      EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(proc));
      EXPECT_EQ(Elemento(proc, QStringLiteral("digVal")), autoridade->Digests().last());
      EXPECT_EQ(Um(QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(chave)), "A");
    } else {
      EXPECT_TRUE(notas.isEmpty()) << guardadas.join(' ').toStdString();
      EXPECT_NE(alheio, autoridade->Digests().last());
      EXPECT_EQ(Um(QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '%1'").arg(chave)), "P");
    }
    QDir(autoridade->Enviadas()).removeRecursively();
    QDir().mkpath(autoridade->Enviadas());
  }
}

// The authority holds the first sale's number under a stranger's key (the
// series is behind, as after a restore): 539.  "Sim" cancels the sale and
// the number stays taken (the message says which, and that it needs no
// voiding); the next two sales take the next numbers and are authorised:
// three numbers, one key each, never the same number twice.
TEST_F(RoteiroBalcao, A539WithAStrangersKeyTakesTheNumberAndTheNextSalesGoOn) {
  AbrirCaixaComNFCe();
  if (HasFatalFailure()) return;
  EstacaoNFCe();
  autoridade->Emissor(connection());
  std::mutex m;
  QStringList postadas;
  int numeroDoEstranho = -1;
  TlsAnswer autorizada = autoridade->Autorizacao();
  for (int i = 0; i < 8; ++i)
    autoridade->Servidor.AddAnswer(TlsAnswer::From([&](const testsupport::TlsRequest& r) {
      const QString chave = emissornfeteste::DoPedido(r, "Id=\"NFe(\\d{44})\"");
      const int numero = chave.mid(25, 9).toInt();
      {
        std::lock_guard<std::mutex> l(m);
        postadas << chave;
        if (numeroDoEstranho < 0) numeroDoEstranho = numero;  // the first number posted is held already
      }
      if (numero != numeroDoEstranho) return autorizada.make(r);
      QString estranha = chave;
      estranha.replace(35, 8, QStringLiteral("99999999"));
      return TlsAnswer::Soap(RespostaSoapNFe(
          QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
          emissornfeteste::Cabecalho() +
          QStringLiteral("<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>"
                         "2026-12-17T11:00:00-03:00</dhRecbto>") +
          emissornfeteste::ProtocoloNFe(chave, 539,
                                        QStringLiteral("Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso "
                                                       "[chNFe:%1]")
                                            .arg(estranha),
                                        QString()) +
          QStringLiteral("</retEnviNFe>")));
    }));
  TfrmVendaBalcao::DefinirExecucaoPagamento([this](TfrmFinalizaVendaBalcao& f) {
    f.show();
    formsteste::Processar();
    hook.Answer(IDYES);  // "Deseja pagar?"
    f.BtnPagarClick();
    return f.result();
  });
  // The first sale: refused, "Sim" to the question.
  hook.clear();
  hook.Answer(IDYES);  // "Deseja cancelar a operação?"
  Itens(1, "12");
  F6();
  const QStringList textos = Avisos();
  ASSERT_FALSE(textos.isEmpty()) << Textos().toStdString();
  EXPECT_TRUE(textos[0].contains(QStringLiteral("O número %1 fica usado e não precisa ser inutilizado").arg(numeroDoEstranho)))
      << textos[0].toStdString();
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', stMov, numNF, LENGTH(chaveNFe)) FROM movimentacao WHERE "
               "idMovimentacao = (SELECT MAX(idMovimentacao) FROM movimentacao)"),
            QStringLiteral("C %1 44").arg(numeroDoEstranho));
  // Two more sales: the next numbers, authorised.
  for (int venda = 1; venda <= 2; ++venda) {
    SCOPED_TRACE(venda);
    hook.clear();
    Itens(1, "12");
    F6();
    EXPECT_EQ(Um("SELECT CONCAT_WS(' ', stMov, numNF) FROM movimentacao WHERE "
                 "idMovimentacao = (SELECT MAX(idMovimentacao) FROM movimentacao)"),
              QStringLiteral("E %1").arg(numeroDoEstranho + venda))
        << Textos().toStdString();
  }
  std::lock_guard<std::mutex> l(m);
  ASSERT_EQ(postadas.size(), 3) << postadas.join(' ').toStdString();
  QSet<int> numeros;
  for (const QString& c : postadas) numeros.insert(c.mid(25, 9).toInt());
  EXPECT_EQ(numeros.size(), 3);
  EXPECT_EQ(Tabela("SELECT situacao FROM nfe_envios ORDER BY nNF"), QStringList({"D", "A", "A"}));
}

// The start sequence asks the authority, by key and never by a post, for
// each NFC-e whose answer was lost at the counter: one it authorised is
// stored with its protocol and its movement emitted, one it does not hold is
// recorded so; with the authority down the key stays as it was, one line
// says so, and the program starts.
TEST_F(RoteiroBalcao, TheStartAsksForTheNFCeSentWithoutAnAnswer) {
  AbrirCaixaComNFCe();
  if (HasFatalFailure()) return;
  EstacaoNFCe();
  TConfigIni* config = TConfigIni::GetInstance();
  config->SetUltChecAtualizacao(QDate::currentDate());  // no update check
  config->SetBackupAutomatico(false);
  config->SetTelaInicial(0);
  config->SetSincronizar(false);
  // A sale whose NFC-e got no answer, left pending ("Deseja cancelar a
  // operação?" answered No): its key.
  auto semResposta = [this] {
    autoridade->Emissor(connection());
    autoridade->Servidor.AddAnswer(TlsAnswer::Soap("<erro/>", 500));
    hook.clear();
    Itens(1, "12");
    F6();
    return Um("SELECT chaveNFe FROM movimentacao WHERE idMovimentacao = (SELECT MAX(idMovimentacao) FROM movimentacao)");
  };
  auto estado = [this](const QString& chave) {
    return Um(QStringLiteral("SELECT CONCAT_WS(' ', e.situacao, m.stMov) FROM nfe_envios e JOIN movimentacao m ON "
                             "m.chaveNFe = e.chaveNFe WHERE e.chaveNFe = '%1'")
                  .arg(chave));
  };
  TMDI mdi;
  MDIGlobal = &mdi;
  QStringList linhas;
  QString avisoInicio;
  RegistrarLabelStatus([&linhas](const QString& t) { linhas << t; });
  DefinirRelogioLabelStatus([] { return qint64(0); }, [](int) {});
  // The hooks hold this test's locals: they go with it, also when an
  // assertion ends it early.
  const auto semGanchos = qScopeGuard([] {
    RegistrarLabelStatus({});
    DefinirRelogioLabelStatus({}, {});
    MDIGlobal = nullptr;
  });
  // The program started (the company as the authority knows it; the main
  // form reads the table's): what it asked of the authority.
  auto iniciar = [&] {
    const TEmpresa empresa = Empresa;
    TfrmPrincipal form(connection(), nullptr, pasta.path());
    Empresa = empresa;
    form.ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
    form.EncerrarPrograma = [] {};
    mdi.SetFormPai(form.MdiArea);
    linhas.clear();
    const std::size_t antes = autoridade->Servidor.Requests().size();
    form.TimerInicioTimer();
    EXPECT_TRUE(form.Timer1->isActive());  // the login waits: the program is up
    // The query runs on its own thread; its lines come to the window's.
    EXPECT_TRUE(formsteste::Esperar([&form] { return !form.ConsultaEnvios(); }, 60000));
    avisoInicio = form.AvisoInicio();
    // What it stored, committed on its own connection, read on a fresh snapshot.
    connection().commit();
    QStringList alvos;
    const auto pedidos = autoridade->Servidor.Requests();
    for (std::size_t i = antes; i < pedidos.size(); ++i) alvos << QString::fromUtf8(pedidos[i].target);
    return alvos;
  };

  const QString autorizada = semResposta();
  const QString ausente = semResposta();
  ASSERT_EQ(autorizada.size(), 44);
  ASSERT_EQ(ausente.size(), 44);
  EXPECT_TRUE(estado(autorizada).startsWith(QStringLiteral("P "))) << estado(autorizada).toStdString();
  EXPECT_TRUE(estado(ausente).startsWith(QStringLiteral("P "))) << estado(ausente).toStdString();

  const TlsAnswer sim = autoridade->Situacao(100, QStringLiteral("Autorizado o uso da NF-e"));
  const TlsAnswer nao = autoridade->Situacao(217, QString::fromUtf8("Rejeição: NF-e não consta na base de dados da SEFAZ"));
  for (int i = 0; i < 4; ++i)
    autoridade->Servidor.AddAnswer(TlsAnswer::From([&](const testsupport::TlsRequest& r) {
      return (emissornfeteste::DoPedido(r, "<chNFe>(\\d{44})</chNFe>") == autorizada ? sim : nao).make(r);
    }));
  const QStringList alvos = iniciar();
  ASSERT_EQ(alvos.size(), 2) << alvos.join(' ').toStdString();
  for (const QString& a : alvos) EXPECT_TRUE(a.contains(QStringLiteral("NfeConsultaProtocolo"))) << a.toStdString();
  EXPECT_EQ(estado(autorizada), "A E");
  EXPECT_TRUE(estado(ausente).startsWith(QStringLiteral("N "))) << estado(ausente).toStdString();
  EXPECT_FALSE(estado(ausente).endsWith(QStringLiteral(" E")));
  // A line for each, in the status and in the window's status bar (the last one).
  ASSERT_EQ(linhas.filter(autorizada).size(), 1) << linhas.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(linhas.filter(autorizada)[0].contains(QStringLiteral("está autorizada na SEFAZ")));
  ASSERT_EQ(linhas.filter(ausente).size(), 1) << linhas.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(linhas.filter(ausente)[0].contains(QStringLiteral("não consta na SEFAZ")));
  EXPECT_EQ(avisoInicio, linhas.last());
  // The authorised note in the store with the authority's protocol.
  const QStringList guardadas = Enviadas();
  ASSERT_EQ(guardadas.size(), 1) << guardadas.join(' ').toStdString();
  EXPECT_TRUE(guardadas[0].endsWith(autorizada + QStringLiteral("-nfe.xml"))) << guardadas[0].toStdString();
  const QString proc = Ler(autoridade->Enviadas() + guardadas[0]);
  EXPECT_EQ(Elemento(proc, QStringLiteral("nProt")), "141260000000001");
  EXPECT_EQ(Elemento(proc, QStringLiteral("chNFe")), autorizada);
  autoridade->Servidor.ClearAnswers();

  // The authority down (a port where nobody listens): the key stays as it
  // was, one line says so, and nothing else is asked.
  const QString pendente = semResposta();
  ASSERT_EQ(pendente.size(), 44);
  {
    testsupport::TlsServer s(testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                             testsupport::TestPki::Instancia().Servidor.ArquivoChave,
                             testsupport::TestPki::Instancia().ArquivoCA);
    const QString ini = Ler(autoridade->IniServicos());
    QFile arquivo(autoridade->IniServicos());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(QString(ini).replace(QStringLiteral(":%1/").arg(autoridade->Servidor.Port()),
                                       QStringLiteral(":%1/").arg(s.Port()))
                      .toUtf8());
  }
  autoridade->Emissor(connection());
  EXPECT_TRUE(iniciar().isEmpty());
  EXPECT_TRUE(estado(pendente).startsWith(QStringLiteral("P "))) << estado(pendente).toStdString();
  EXPECT_EQ(estado(autorizada), "A E");
  ASSERT_EQ(linhas.filter(pendente).size(), 1) << linhas.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(linhas.filter(pendente)[0].contains(QStringLiteral("a SEFAZ não respondeu à consulta")));
}

// The last NFC-e cancelled from the sale screen (F8 with nothing on screen),
// in the program's wiring: the note is loaded from the store by its key, the
// authority registers the cancel event (135), the event is stored beside the
// note, the movement, its sale and its account are cancelled, and the
// cancelled receipt is printed.
TEST_F(RoteiroBalcao, TheLastNFCeIsCancelledFromTheSaleScreen) {
  AbrirCaixaComNFCe();
  if (HasFatalFailure()) return;
  Config("InfoGeral", "codContaCaixaEstorno", "SAN");
  ASSERT_TRUE(connection().commit());
  EstacaoNFCe();
  autoridade->Servidor.AddAnswer(autoridade->Autorizacao());
  Itens(1, "15");
  F6();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  const QString chave = Um("SELECT chaveNFe FROM movimentacao WHERE tpNota = 'NFCe' AND stMov = 'E'");
  ASSERT_EQ(chave.size(), 44) << Textos().toStdString();
  ASSERT_FALSE(pty.ReceivedWhenQuiet().isEmpty());  // the sale's receipt
  const QString pasta = Empresa.CNPJ + QStringLiteral("/NFCe/20") + chave.mid(2, 4) + QLatin1Char('/') + chave;
  ASSERT_EQ(Enviadas(), QStringList{pasta + QStringLiteral("-nfe.xml")});

  const QString motivo = QStringLiteral("CLIENTE DESISTIU DA COMPRA");
  TfrmVendaBalcao::DefinirPedirMotivo([&](QString& m) {
    m = motivo;
    return true;
  });
  formsteste::QuandoModal([](QWidget* w) {
    auto* p = dynamic_cast<TfrmDocumentosFiscais*>(w);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->grdDocumentos->rowCount(), 1);
    p->grdDocumentos->setCurrentCell(0, 0);
    p->BtnOkClick();
  });
  const TlsAnswer evento = autoridade->Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e"));
  const TlsAnswer situacao = autoridade->Situacao(100, QStringLiteral("Autorizado o uso da NF-e"));
  const int antes = int(autoridade->Servidor.Requests().size());
  for (int i = 0; i < 2; ++i)
    autoridade->Servidor.AddAnswer(TlsAnswer::From([&](const testsupport::TlsRequest& r) {
      return (r.target.contains("NfeConsultaProtocolo") ? situacao : evento).make(r);
    }));
  hook.clear();
  hook.Answer(IDYES);  // "Deseja cancelar venda anteriores?"
  formsteste::Tecla(Tela().edtLancamento, Qt::Key_F8);
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("Deseja cancelar venda anteriores?")}) << Textos().toStdString();

  // The event the authority received: the cancel of that key, with the
  // note's protocol and the reason.
  const std::vector<testsupport::TlsRequest> pedidos = autoridade->Servidor.Requests();
  ASSERT_GT(int(pedidos.size()), antes);
  const testsupport::TlsRequest& pedido = pedidos.back();
  EXPECT_TRUE(pedido.target.contains("RecepcaoEvento")) << pedido.target.toStdString();
  for (const QString& parte : {QStringLiteral("<tpEvento>110111</tpEvento>"), QStringLiteral("<chNFe>") + chave + "</chNFe>",
                               QStringLiteral("<nProt>141260000000001</nProt>"), QStringLiteral("<xJust>") + motivo + "</xJust>"})
    EXPECT_TRUE(QString::fromUtf8(pedido.body).contains(parte)) << parte.toStdString();
  // The event stored beside the note, where the store looks for it by key.
  EXPECT_EQ(Enviadas().filter(chave), (QStringList{pasta + QStringLiteral("-eve-canc.xml"), pasta + QStringLiteral("-nfe.xml")}))
      << Enviadas().join(' ').toStdString();
  const QString canc = Ler(autoridade->Enviadas() + pasta + QStringLiteral("-eve-canc.xml"));
  EXPECT_EQ(Elemento(canc, QStringLiteral("cStat")), "135") << canc.toStdString();
  EXPECT_EQ(Elemento(canc, QStringLiteral("chNFe")), chave);
  // The movement, its sale and its account cancelled; the screen cleared.
  EXPECT_EQ(Um("SELECT CONCAT_WS(' ', m.stMov, v.status) FROM movimentacao m JOIN vendas v ON v.idVenda = m.idVenda "
               "WHERE m.chaveNFe = '" + chave + "'"),
            "C C");
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(DISTINCT c.status) FROM contas c JOIN movimentacao m ON (m.idMovimentacao = "
               "c.idOrigem AND c.tpOrigem = 'MOV') WHERE m.chaveNFe = '" + chave + "'"),
            "C");
  EXPECT_TRUE(Tela().Itens().empty());
  // The cancelled receipt, always printed on this station (ImpComprovante).
  const QByteArray cupom = pty.ReceivedWhenQuiet();
  EXPECT_TRUE(cupom.contains("110111")) << cupom.left(600).toStdString();
  EXPECT_TRUE(cupom.contains("141260000000002")) << cupom.left(600).toStdString();
  EXPECT_TRUE(cupom.contains(motivo.toLatin1())) << cupom.left(600).toStdString();
}

// The same counter road for a shop whose certificate lives in UniNFe
// (EmissorNFe 1, the default): the program's wiring reaches the UniNFe
// emitter, the sale's NFC-e goes as a request into UniNFe's send folder,
// UniNFe (played by the test) authorises it at its third look and stores
// it processed in its own store, and the receipt carries its protocol.
TEST_F(RoteiroBalcao, AnNFCeThroughUniNFesFoldersIsStoredByUniNFeAndPrinted) {
  AbrirCaixaComNFCe();
  if (HasFatalFailure()) return;
  LojaComUniNFe();
  if (HasFatalFailure()) return;
  testsupport::TProgramaEmissor uni(Empresa.Enviar);
  const EmissorArquivo::TEspera espera = EmissorArquivo::TrocarEspera(uni.Espera());
  const QString mes = QStringLiteral("20") + QDate::currentDate().toString(QStringLiteral("yyMM"));
  uni.Cena(QStringLiteral("-nfe.xml"), 2,
           {{Empresa.Enviadas + mes + QLatin1Char('/'), QStringLiteral("{base}-procNFe.xml"),
             [](const testsupport::TProgramaEmissor::TPedido& p) { return emissorarquivoteste::ProcessadaPeloPrograma(p.bytes); }}});
  EstacaoNFCe();
  Itens(1, "15");
  F6();
  EmissorArquivo::TrocarEspera(espera);
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  // The sale screen's emitter, as the wiring installed it, is UniNFe's.
  auto doPrograma = [this] {
    const std::shared_ptr<IEmissorNFe> venda = GetEmissorNFe(connection());
    auto* e = dynamic_cast<TEmissorNFeVenda*>(venda.get());
    return e ? &e->Emissor() : nullptr;
  };
  EXPECT_NE(dynamic_cast<TEmissorUniNFe*>(doPrograma()), nullptr);
  // The NFC-e finished once UniNFe authorised it; UniNFe took the note and
  // keeps the processed one, the program's own store stays empty.
  const QStringList nfce = Tabela("SELECT CONCAT_WS(' ', stMov, numNF, serie), chaveNFe FROM movimentacao "
                                  "WHERE tpNota = 'NFCe'");
  ASSERT_EQ(nfce.size(), 1) << Textos().toStdString();
  EXPECT_TRUE(nfce[0].startsWith("E 1 1 | ")) << nfce[0].toStdString() << " " << Textos().toStdString();
  const QString chave = nfce[0].section(QStringLiteral(" | "), 1);
  ASSERT_EQ(uni.Pedidos().size(), 1u);
  EXPECT_EQ(uni.Pedidos()[0].nome, chave + QStringLiteral("-nfe.xml"));
  EXPECT_EQ(uni.Esperas(), 2);
  EXPECT_EQ(Enviadas(), QStringList{mes + QLatin1Char('/') + chave + QStringLiteral("-procNFe.xml")});
  EXPECT_EQ(Um("SELECT estoque FROM produtos_estoque WHERE idProduto = 1"), "49.000");
  // The receipt on the printer, with UniNFe's protocol.
  const QByteArray cupom = pty.ReceivedWhenQuiet();
  EXPECT_TRUE(cupom.contains("141260000000001")) << cupom.left(400).toStdString();
  // A shop whose certificate lives in VOZaMonitor (EmissorNFe 2) gets the
  // monitor's emitter, which tells the monitor the model at once.
  TEmissorNFe::DeleteInstance();
  Config("NFe", "EmissorNFe", "2");
  ASSERT_TRUE(connection().commit());
  EXPECT_NE(dynamic_cast<TEmissorVOZaMonitor*>(doPrograma()), nullptr);
  EXPECT_EQ(Ler(Empresa.Enviar + QStringLiteral("Modelo.txt")), "NFe.SetModeloDF(65)\r\n");
}

// The same road with the note UniNFe answers with signed by a certificate
// the test names, its digest the protocol's.  Not the company's: the
// program does not take it for the shop's note, the NFC-e stays pending,
// the screen names the file and the signer, nothing is printed.  The
// company's: the NFC-e finishes with UniNFe's protocol on the receipt, the
// note schema-valid and verifying.  Either way UniNFe's file stays as it
// wrote it.
class RoteiroBalcaoAssinante : public RoteiroBalcao {
 protected:
  // The signer and the words the message names it by (none: the
  // company's), made for the company's CNPJ once the shop is set up.
  using TAssinante = std::function<std::pair<const testsupport::TestPkiCertificado*, QString>(const QString& cnpj)>;
  void VenderComACopiaDe(const TAssinante& quem) {
    AbrirCaixaComNFCe();
    if (HasFatalFailure()) return;
    LojaComUniNFe();
    if (HasFatalFailure()) return;
    const auto [assinante, assinadoPor] = quem(Empresa.CNPJ);
    testsupport::TProgramaEmissor uni(Empresa.Enviar);
    const EmissorArquivo::TEspera espera = EmissorArquivo::TrocarEspera(uni.Espera());
    const QString mes = QStringLiteral("20") + QDate::currentDate().toString(QStringLiteral("yyMM"));
    const QString pasta = Empresa.Enviadas + mes + QLatin1Char('/');
    QByteArray escrita;
    uni.Cena(QStringLiteral("-nfe.xml"), 2,
             {{pasta, QStringLiteral("{base}-procNFe.xml"), [&](const testsupport::TProgramaEmissor::TPedido& p) {
                 escrita = emissorarquivoteste::ProcessadaPeloPrograma(p.bytes, 100, [&](const QByteArray& bytes) {
                   return emissorarquivoteste::AssinadoPeloPrograma(bytes, assinante);
                 });
                 return escrita;
               }}});
    EstacaoNFCe();
    hook.clear();  // "Deseja cancelar a operação?" unanswered: No
    Itens(1, "15");
    F6();
    EmissorArquivo::TrocarEspera(espera);
    if (assinadoPor.isEmpty()) {
      EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
      const QStringList nfce = Tabela("SELECT CONCAT_WS(' ', stMov, numNF, serie), chaveNFe FROM movimentacao "
                                      "WHERE tpNota = 'NFCe'");
      ASSERT_EQ(nfce.size(), 1) << Textos().toStdString();
      EXPECT_TRUE(nfce[0].startsWith("E 1 1 | ")) << nfce[0].toStdString() << " " << Textos().toStdString();
      const QString chave = nfce[0].section(QStringLiteral(" | "), 1);
      EXPECT_EQ(Um("SELECT situacao FROM nfe_envios WHERE chaveNFe = '" + chave + "'"), "A");
      EXPECT_EQ(Enviadas(), QStringList{mes + QLatin1Char('/') + chave + QStringLiteral("-procNFe.xml")});
      const QString guardada = Ler(pasta + chave + QStringLiteral("-procNFe.xml"));
      EXPECT_EQ(escrita, guardada.toUtf8());
      EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(guardada));
      const QByteArray cupom = pty.ReceivedWhenQuiet();
      EXPECT_TRUE(cupom.contains("141260000000001")) << cupom.left(400).toStdString();
      return;
    }
    const QStringList textos = Avisos();
    ASSERT_EQ(textos.size(), 2) << Textos().toStdString();
    ASSERT_EQ(uni.Pedidos().size(), 1u);
    const QString chave = uni.Pedidos()[0].base;
    const QString motivo = textos[0].section(QLatin1Char('\r'), 1, -2);
    EXPECT_TRUE(motivo.startsWith(QString::fromUtf8("A chave %1 está autorizada na SEFAZ, mas a cópia assinada que o "
                                                    "UniNFe deixou não foi assinada pela empresa: %2 (")
                                      .arg(chave, QDir::toNativeSeparators(pasta + chave + QStringLiteral("-procNFe.xml")))))
        << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(assinadoPor)) << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(QStringLiteral("continua pendente"))) << motivo.toStdString();
    EXPECT_EQ(Um("SELECT situacao FROM nfe_envios WHERE chaveNFe = '" + chave + "'"), "P");
    EXPECT_NE(Um("SELECT stMov FROM movimentacao WHERE chaveNFe = '" + chave + "'"), "E");
    EXPECT_TRUE(pty.ReceivedWhenQuiet(50, 200).isEmpty());
    // UniNFe's processed file, as it wrote it, is the only one there.
    EXPECT_EQ(Enviadas(), QStringList{mes + QLatin1Char('/') + chave + QStringLiteral("-procNFe.xml")});
    EXPECT_EQ(escrita, Ler(pasta + chave + QStringLiteral("-procNFe.xml")).toUtf8());
  }
};

// A self-signed certificate with the company's name and CNPJ.
TEST_F(RoteiroBalcaoAssinante, ASelfSignedCertificateWithTheCompanysNameIsNotTheCompany) {
  VenderComACopiaDe([](const QString& cnpj) {
    return std::pair{&testsupport::TestPki::Instancia().Certificado(
                         QStringLiteral("imitacao-") + cnpj,
                         "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA IMITADA LTDA:" + cnpj.toLatin1(), true),
                     QStringLiteral("não foi emitido por uma autoridade certificadora ICP-Brasil: assinado por "
                                    "EMPRESA IMITADA LTDA, ") +
                         cnpj};
  });
}

// Under the program's wiring (it carries the ICP-Brasil root alone), the
// note UniNFe signs with a certificate of the company's branch, issued by
// an authority the program does not carry, is the company's.
TEST_F(RoteiroBalcaoAssinante, UnderTheProgramsWiringTheNoteSignedWithTheBranchsCertificateIsTheCompanys) {
  InstalarPrograma();
  roteiroteste::InstalarFormulariosCaixa(true);
  VenderComACopiaDe([](const QString& cnpj) {
    const QString filial = cnpj.left(8) + QStringLiteral("000276");
    return std::pair{&testsupport::TestPki::Instancia().Certificado(
                         QStringLiteral("filial-") + filial,
                         "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=FILIAL DA EMPRESA LTDA:" + filial.toLatin1()),
                     QString()};
  });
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
    EXPECT_EQ(e.Message(), "TfrmPrincipal.Bloquear: \rSAT/MFe não inicializado\rNenhum equipamento SAT/MFe foi "
                           "iniciado nesta estação: escolha o equipamento, a biblioteca do fabricante e o código de "
                           "ativação em Configurações, aba \"SAT/MFe\".");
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

namespace {

// Enter on the empty code box opens the program's manual item dialog; the
// line it confirms (a unit price worked out from the subtotal, a discount in
// money) is the sale's line.
TEST_F(RoteiroBalcao, EnterOnAnEmptyCodeBoxAddsTheManualItem) {
  Config("INFOGERAL", "CONTROLEDOCAIXA", "False");
  int mostrados = 0;
  const auto anterior = ExecutarEntradaManual();
  ExecutarEntradaManual() = [&mostrados](TfrmEntradaManual& f) {
    ++mostrados;
    f.resize(1366, 768);
    f.show();
    formsteste::Processar();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Adição manual"));
    EXPECT_TRUE(f.AlterarValor);
    TEstoque* estoque = TEstoque::GetInstance(&f, f.Conector);
    estoque->IdTabelaPreco = 0;
    f.DefinirProduto(estoque->GetSaida(QStringLiteral("1")));
    f.rbValoUnitarioClick();
    f.EdtQuantidade->setText(QStringLiteral("2"));
    f.edtSubtotal->setText(QStringLiteral("15"));
    f.EdtQuantidadeExit();
    f.edtvDesconto->setText(QStringLiteral("1"));
    f.edtvDescontoExit();
    formsteste::Retrato(&f, QStringLiteral("entrada-manual"));
    f.BtnOkClick();
    return f.result();
  };
  formsteste::Tecla(Tela().edtLancamento, Qt::Key_Return);
  ExecutarEntradaManual() = anterior;
  EXPECT_EQ(mostrados, 1);
  EXPECT_FALSE(Textos().contains(QStringLiteral("Adição manual não disponível."))) << Textos().toStdString();
  ASSERT_EQ(Tela().Itens().size(), 1u) << Textos().toStdString();
  const auto& linha = Tela().Itens()[0];
  EXPECT_EQ(linha.Qtde, Currency(2));
  EXPECT_EQ(linha.ValorUn, Currency::FromString(QStringLiteral("7.5")));
  EXPECT_EQ(linha.VDesconto, Currency(1));
  EXPECT_EQ(linha.Total, Currency(14));
}

}  // namespace
