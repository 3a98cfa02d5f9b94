/*
 * Checks the TEF records, the responses built from them, the list of pending payments and the
 * checks made before a payment starts. The first tests work on plain objects and on files in a
 * test folder. The later ones drive a whole TVOZaTEFD whose printer answers come from a lambda,
 * with no payment library loaded. There the exception text is the result: the text about the
 * missing library means that the earlier checks let the amount through.
 */
#include "tef/TEFTeste.h"
#include "tef/VOZaTEFD.h"
#include "tef/VOZaTEFDClass.h"
#include "tef/VOZaTEFDCliSiTef.h"
#include "tef/uDLLDPOS.h"
#include "voza/base/VOZaUtilBytes.h"

// The id and sequence are split at the first equals sign only, so "121-000 = A = B" keeps "A = B"
// as its value. Text without the sign gives 0, 0 and an empty value instead of an error.
TEST(LinhaTEF, Analise) {
  struct Caso {
    const char* linha;
    int id, seq;
    const char* valor;
  } casos[] = {
      {"4029-000 = 12", 4029, 0, "12"}, {"001-000 = ", 1, 0, ""}, {"001-000 =", 1, 0, ""},
      {"899-001 = S", 899, 1, "S"},     {"sem sinal", 0, 0, ""},   {"121-000 = A = B", 121, 0, "A = B"},
  };
  for (const Caso& c : casos) {
    TVOZaTEFDLinha l;
    l.SetLinha(QString::fromLatin1(c.linha));
    EXPECT_EQ(l.Identificacao(), c.id) << c.linha;
    EXPECT_EQ(l.Sequencia(), c.seq) << c.linha;
    EXPECT_EQ(l.Informacao().AsString(), QString::fromLatin1(c.valor)) << c.linha;
  }
  // The id is padded to at least three digits, and a longer one is kept whole.
  EXPECT_EQ(ChaveTEF(9, 0), QStringLiteral("009-000"));
  EXPECT_EQ(ChaveTEF(4029, 0), QStringLiteral("4029-000"));
}

class ArquivoTEF : public TEFTeste {};

// The records are written as 100, 29 and 9 but come out in key order, whatever the order of the
// calls.
TEST_F(ArquivoTEF, OrdenadoVazioRemoveLinhaAusenteEmBranco) {
  TVOZaTEFDArquivo a;
  a.GravaInformacao(100, 0, QStringLiteral("020000"));
  a.GravaInformacao(29, 0, QStringLiteral("True"));
  a.GravaInformacao(9, 0, QStringLiteral("0"));
  EXPECT_EQ(a.Conteudo(), (QStringList{QStringLiteral("009-000 = 0"), QStringLiteral("029-000 = True"),
                                       QStringLiteral("100-000 = 020000")}));
  // Writing an empty value deletes the record, so three become two. Reading the missing record
  // then gives one blank as text and 0 as a number.
  a.GravaInformacao(29, 0, QString());
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.LeInformacao(29, 0).AsString(), QStringLiteral(" "));
  EXPECT_EQ(a.LeInformacao(29, 0).AsInteger(), 0);
  a.GravaInformacao(100, 0, QStringLiteral("010000"));  // replaces
  EXPECT_EQ(a.LeInformacao(100, 0).AsString(), QStringLiteral("010000"));
  const QString arq = Caminho(QStringLiteral("x.tef"));
  a.GravarArquivo(arq, true);
  // Each record is one line closed by CR LF, the last one included.
  EXPECT_EQ(Ler(arq), QByteArray("009-000 = 0\r\n100-000 = 010000\r\n"));
  TVOZaTEFDArquivo b;
  b.LeArquivo(arq);
  EXPECT_EQ(b.Conteudo(), a.Conteudo());
  try {
    b.LeArquivo(Caminho(QStringLiteral("falta.tef")));
    FAIL();
  } catch (const EVOZaTEFDArquivo& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Arquivo: \r\n") + Caminho(QStringLiteral("falta.tef")) +
                               QStringLiteral("\r\nnão encontrado"));
  }
}

// The state kept under id 899 must survive both a copy through Assign and a trip through a file.
// The derived values, such as NSU and the receipt lines, must be there after Assign too.
TEST_F(ArquivoTEF, AssignEArquivoGuardamAs899) {
  TVOZaTEFDRespCliSiTef r;
  r.GravaInformacao(134, QStringLiteral("123456"));
  r.GravaInformacao(121, QStringLiteral("VIA CLIENTE\nLINHA 2\n"));
  r.ConteudoToProperty();
  r.SetCNFEnviado(true);
  r.SetIndiceFPG_ECF(QStringLiteral("02"));
  r.SetOrdemPagamento(3);
  r.SetArqBackup(QStringLiteral("  /tmp/b.tef "));
  r.ViaClienteReduzida = true;
  TVOZaTEFDRespCliSiTef c;
  c.Assign(r);
  EXPECT_TRUE(c.CNFEnviado());
  EXPECT_EQ(c.IndiceFPG_ECF(), QStringLiteral("02"));
  EXPECT_EQ(c.OrdemPagamento(), 3);
  EXPECT_EQ(c.ArqBackup(), QStringLiteral("/tmp/b.tef"));
  EXPECT_TRUE(c.ViaClienteReduzida);
  EXPECT_EQ(c.TipoGP, gpCliSiTef);
  EXPECT_EQ(c.NSU, QStringLiteral("123456"));
  // The line break at the end of the receipt text adds no empty third line.
  EXPECT_EQ(c.ImagemComprovante1aVia, (QStringList{QStringLiteral("VIA CLIENTE"), QStringLiteral("LINHA 2")}));
  EXPECT_EQ(c.QtdLinhasComprovante, 2);

  const QString arq = Caminho(QStringLiteral("r.tef"));
  r.SetCNFEnviado(false);
  r.Conteudo().GravarArquivo(arq);
  TVOZaTEFDRespCliSiTef lida;
  lida.LeArquivo(arq);
  EXPECT_FALSE(lida.CNFEnviado());
  EXPECT_EQ(lida.OrdemPagamento(), 3);
}

// Field 121 is single, so the second write replaces the first. Field 600 repeats, so its values
// are numbered from 1.
TEST(RespostaCliSiTef, CamposRepetidosEParcelas) {
  TVOZaTEFDRespCliSiTef r;
  r.GravaInformacao(121, QStringLiteral("PRIMEIRA"));
  r.GravaInformacao(121, QStringLiteral("SEGUNDA"));
  r.GravaInformacao(600, QStringLiteral("01012026"));
  r.GravaInformacao(600, QStringLiteral("01022026"));
  EXPECT_EQ(r.LeInformacao(600, 1).AsString(), QStringLiteral("01012026"));
  EXPECT_EQ(r.LeInformacao(600, 2).AsString(), QStringLiteral("01022026"));
  // This goes straight to the contents because the response's own GravaInformacao picks the
  // sequence itself and would file 899 under 0.
  r.Conteudo().GravaInformacao(899, 103, QStringLiteral("10000"));  // 100,00
  r.GravaInformacao(505, QStringLiteral("3"));
  r.GravaInformacao(105, QStringLiteral("1411103000"));
  // "02" at the start means credit and "03" after it means instalments of the parcADM kind.
  r.GravaInformacao(100, QStringLiteral("020300"));
  r.GravaInformacao(1003, QStringLiteral("JOSÉ DA SILVA"));
  r.ConteudoToProperty();
  EXPECT_EQ(r.ImagemComprovante1aVia, QStringList{QStringLiteral("SEGUNDA")});
  EXPECT_EQ(r.NFCeSAT.DonoCartao, QStringLiteral("JOSÉ DA SILVA"));
  EXPECT_TRUE(r.Credito);
  EXPECT_EQ(r.TipoOperacao, opParcelado);
  EXPECT_EQ(r.ParceladoPor, parcADM);
  ASSERT_EQ(r.Parcelas.size(), 3u);
  // 100.00 in three parts gives 33.33 twice, and the last part takes the remaining 33.34.
  EXPECT_EQ(r.Parcelas[0].Valor, Currency::FromRaw(333300));
  EXPECT_EQ(r.Parcelas[1].Valor, Currency::FromRaw(333300));
  EXPECT_EQ(r.Parcelas[2].Valor, Currency::FromRaw(333400));
  // No due date was stored, so the first instalment falls 30 days after the transaction date.
  EXPECT_EQ(r.Parcelas[0].Vencimento.date(), r.DataHoraTransacaoHost.date().addDays(30));
}

// The response with a payment order is left out of the balance: 100 less 30 paid and 2 of discount
// gives 68. The total paid still counts both, 30 + 50 = 80.
TEST(PendentesTEF, SaldoRestanteIgnoraRegistradas) {
  TVOZaTEFDRespostasPendentes p;
  p.SaldoAPagar = Currency(100);
  auto a = std::make_unique<TVOZaTEFDResp>();
  a->ValorTotal = Currency(30);
  a->Desconto = Currency(2);
  auto b = std::make_unique<TVOZaTEFDResp>();
  b->ValorTotal = Currency(50);
  b->SetOrdemPagamento(1);
  p.Add(std::move(a));
  p.Add(std::move(b));
  EXPECT_EQ(p.SaldoRestante(), Currency(68));
  EXPECT_EQ(p.TotalPago(), Currency(80));
  EXPECT_EQ(p.TotalDesconto(), Currency(-2));
}

// The payment check runs before the library is reached, so a back end
// without its library shows which amounts pass ("CliSiTEF não inicializado").
class ConferenciaTEF : public TEFTeste {
 protected:
  void SetUp() override {
    TEFTeste::SetUp();
    // The lambda reads estado at each call, so a test can change the printer state between two
    // payments. The subtotal is fixed at 50,00 and other questions get "0".
    tef.OnInfoECF = [this](TVOZaTEFDInfoECF o, QString& r) {
      r = o == ineEstadoECF ? estado : o == ineSubTotal ? QStringLiteral("50,00") : QStringLiteral("0");
    };
  }
  // Returns the message of the exception raised by the payment, or an empty text if none was
  // raised.
  QString Erro(Currency valor) {
    try {
      tef.CRT(valor, QStringLiteral("02"));
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  }
  TVOZaTEFD tef;
  QString estado = QStringLiteral("N");
};

TEST_F(ConferenciaTEF, ValorTrocoEEstado) {
  const QString passa = QStringLiteral("CliSiTEF não inicializado");
  EXPECT_EQ(Erro(Currency::FromRaw(40)), QStringLiteral("Valor inválido"));  // 0.004 rounds to 0.00
  EXPECT_EQ(Erro(Currency(50)), passa);
  // 50.01 is one cent above the subtotal, and no change is allowed yet.
  EXPECT_EQ(Erro(Currency::FromRaw(500100)), QStringLiteral("Operação TEF deve ser limitada ao Saldo restante a Pagar"));
  tef.TrocoMaximo = Currency(10);
  EXPECT_EQ(Erro(Currency(60)), passa);
  // With change of up to 10.00 the limit is 60.00, so 60.02 is refused while 60 passed above.
  EXPECT_EQ(Erro(Currency::FromRaw(600200)), QStringLiteral("Operação TEF permite Troco Máximo de R$ 10.00"));
  estado = QStringLiteral("L");
  EXPECT_EQ(Erro(Currency(10)),
            QStringLiteral("ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\""));
  // An unknown state letter is refused too, with a message that lists the known states.
  estado = QStringLiteral("x");
  EXPECT_TRUE(Erro(Currency(10)).contains(QStringLiteral("\"O\" = Outro")));
}

TEST_F(ConferenciaTEF, BibliotecasDaPastaDoPrograma) {
  // No library is looked up on the search path.
  EXPECT_EQ(tef.TEFCliSiTef().ArquivoBiblioteca(), QDir(PastaAplicacao()).absoluteFilePath(QStringLiteral("CliSiTef32I.dll")));
  EXPECT_EQ(ArquivoDPOS(), QDir(PastaAplicacao()).absoluteFilePath(QStringLiteral("DPOSDRV.DLL")));
}

// The wait step accepts 10 to 500, both ends included, and the backup path loses its closing
// slash.
TEST_F(ConferenciaTEF, PropriedadesProtegidas) {
  EXPECT_THROW(tef.SetEsperaSleep(9), EVOZaTEFDErro);
  EXPECT_THROW(tef.SetEsperaSleep(501), EVOZaTEFDErro);
  tef.SetEsperaSleep(10);
  tef.SetEsperaSleep(500);
  tef.SetPathBackup(Caminho(QStringLiteral("bk/")));
  EXPECT_EQ(tef.PathBackup(), Caminho(QStringLiteral("bk")));
  // One pending response is enough to block a change of MultiplosCartoes.
  tef.RespostasPendentes().Add(std::make_unique<TVOZaTEFDResp>());
  tef.SetMultiplosCartoes(false);  // unchanged: accepted
  try {
    tef.SetMultiplosCartoes(true);
    FAIL();
  } catch (const EVOZaTEFDErro& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Existem Respostas Pendentes. Não é possível alterar \"MultiplosCartoes\""));
  }
}

// The other events are set, so the message must name the one still missing.
TEST_F(ConferenciaTEF, InicializarExigeEventos) {
  tef.OnExibeMsg = [](TVOZaTEFDOperacaoMensagem, const QString&, int&) {};
  tef.OnComandaECF = [](TVOZaTEFDOperacaoECF, TVOZaTEFDResp&, int& r) { r = 1; };
  try {
    tef.Inicializar(gpCliSiTef);
    FAIL();
  } catch (const EVOZaTEFDErro& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Evento \"OnAguardaResp\" não programado"));
  }
}

TEST_F(ConferenciaTEF, MensagemMantidaAtrasaASeguinte) {
  std::vector<int> esperas;
  // The fake wait moves the test clock forward; with a still clock the held message would never
  // expire.
  tef.Esperar = [&](int ms) {
    esperas.push_back(ms);
    agora = agora.addMSecs(ms);
  };
  tef.SetEsperaSleep(500);
  tef.DoExibeMsg(opmExibirMsgOperador, QStringLiteral("APROVADA"), true);
  agora = agora.addSecs(1);
  tef.DoExibeMsg(opmExibirMsgCliente, QStringLiteral("RETIRE O CARTAO"));
  EXPECT_TRUE(esperas.empty());  // a customer message is not held by an operator message
  tef.DoExibeMsg(opmExibirMsgOperador, QStringLiteral("OUTRA"));
  // The held message lasts five seconds and one has passed, so 4000 ms remain: 8 waits of 500 ms.
  EXPECT_EQ(esperas.size(), 8u);  // four more seconds in steps of 500 ms
}
