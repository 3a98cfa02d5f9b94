// The TEF component with its file back end, the test playing the outside
// TEF client in the exchange folders, and a fiscal printer that keeps its
// state through the component's printer events: a card approved finishes
// the coupon and prints its receipt by itself, a payment is registered at
// once when asked, a client that does not answer leaves nothing paid, and
// an answer that comes too late is undone before the next request.
#include "tef/TEFTeste.h"
#include "tef/VOZaTEFD.h"
#include "tef/VOZaTEFDTXT.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <functional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The coupon on the printer, as the component's events see it.
struct ImpressoraTeste {
  QChar estado = QLatin1Char('V');
  Currency subtotal = Currency(50);
  Currency pago;
  QStringList comandos;

  void Instalar(TVOZaTEFD& tef) {
    tef.OnInfoECF = [this](TVOZaTEFDInfoECF o, QString& r) {
      r = o == ineEstadoECF ? QString(estado) : (o == ineSubTotal ? subtotal : pago).ToString(2);
    };
    tef.OnComandaECFSubtotaliza = [this](Currency d, int& r) {
      comandos << QStringLiteral("Subtotaliza %1").arg(d.ToString(2));
      estado = QLatin1Char('P');
      r = 1;
    };
    tef.OnComandaECFPagamento = [this](const QString& i, Currency v, int& r) {
      comandos << QStringLiteral("Pagamento %1 %2").arg(i, v.ToString(2));
      pago += v;
      r = 1;
    };
    tef.OnComandaECF = [this](TVOZaTEFDOperacaoECF o, TVOZaTEFDResp&, int& r) {
      comandos << NomeOperacaoECF(o);
      if (o == opeFechaCupom && pago >= subtotal) estado = QLatin1Char('L');
      if (o == opeFechaVinculado || o == opeFechaGerencial || o == opeCancelaCupom) estado = QLatin1Char('L');
      if (o == opeAbreGerencial) estado = QLatin1Char('G');
      r = 1;
    };
    tef.OnComandaECFAbreVinculado = [this](const QString& coo, const QString& i, Currency v, int& r) {
      comandos << QStringLiteral("AbreVinculado %1 %2 %3").arg(coo, i, v.ToString(2));
      estado = QLatin1Char('C');
      r = 1;
    };
    tef.OnComandaECFImprimeVia = [this](TVOZaTEFDTipoRelatorio, int via, const QStringList& l, int& r) {
      comandos << QStringLiteral("Via %1: %2").arg(via).arg(l.join(u'/'));
      r = 1;
    };
  }
};

class TEFArquivos : public TEFTeste {
 protected:
  void SetUp() override {
    TEFTeste::SetUp();
    ecf.Instalar(tef);
    tef.OnExibeMsg = [this](TVOZaTEFDOperacaoMensagem o, const QString& m, int& r) {
      if (o == opmOK || o == opmDestaqueVia) mensagens << m;
      r = 6;
    };
    tef.OnAguardaResp = [](const QString&, int, bool&) {};
    // The exchange folders of this test alone (the component was made
    // before the test's data folder was set).
    TVOZaTEFDTXT& b = tef.TEFDial();
    b.ArqTemp = Caminho(QStringLiteral("TEF_DIAL/REQ/INTPOS.tmp"));
    b.ArqReq = Caminho(QStringLiteral("TEF_DIAL/REQ/INTPOS.001"));
    b.ArqSTS = Caminho(QStringLiteral("TEF_DIAL/RESP/INTPOS.STS"));
    b.ArqResp = Caminho(QStringLiteral("TEF_DIAL/RESP/INTPOS.001"));
    tef.SetPathBackup(Caminho(QStringLiteral("TEF")));
    QDir().mkpath(QFileInfo(b.ArqReq).absolutePath());
    QDir().mkpath(QFileInfo(b.ArqResp).absolutePath());
    // Every wait of the component is a turn of the client.
    tef.Esperar = [this](int ms) {
      agora = agora.addMSecs(ms);
      Cliente();
    };
    tef.Inicializar(gpTefDial);
  }

  // The outside client: takes a request, answers its status and, for a
  // payment, the answer the test chose.
  void Cliente() {
    TVOZaTEFDTXT& b = tef.TEFDial();
    if (!ativo || !QFile::exists(b.ArqReq)) return;
    TVOZaTEFDArquivo req;
    req.LeArquivo(b.ArqReq);
    QFile::remove(b.ArqReq);
    const QString header = req.LeInformacao(0, 0).AsString(), id = req.LeInformacao(1, 0).AsString();
    pedidos << (header + QLatin1Char(' ') + req.LeInformacao(12, 0).AsString()).trimmed();
    TVOZaTEFDArquivo sts;
    sts.GravaInformacao(0, 0, header);
    sts.GravaInformacao(1, 0, id);
    sts.GravaInformacao(999, 999, QStringLiteral("0"));
    sts.GravarArquivo(b.ArqSTS);
    if (header != QLatin1String("CRT") || !responder) return;
    if (!binario.isEmpty()) {
      QFile f(b.ArqResp);
      if (f.open(QIODevice::WriteOnly)) f.write(std::exchange(binario, QByteArray()));
      return;
    }
    TVOZaTEFDArquivo resp;
    resp.GravaInformacao(0, 0, headerResposta.isEmpty() ? header : std::exchange(headerResposta, QString()));
    resp.GravaInformacao(1, 0, id);
    resp.GravaInformacao(2, 0, req.LeInformacao(2, 0).AsString());
    resp.GravaInformacao(3, 0, valorResposta.isEmpty() ? req.LeInformacao(3, 0).AsString()
                                                       : std::exchange(valorResposta, QString()));
    resp.GravaInformacao(9, 0, QStringLiteral("0"));
    resp.GravaInformacao(10, 0, QStringLiteral("REDE"));
    resp.GravaInformacao(12, 0, QString::number(++nsu));
    resp.GravaInformacao(27, 0, QStringLiteral("FIN%1").arg(nsu));
    resp.GravaInformacao(28, 0, QStringLiteral("1"));
    resp.GravaInformacao(29, 1, QStringLiteral("VIA CLIENTE %1").arg(nsu));
    resp.GravaInformacao(713, 1, QStringLiteral("VIA LOJA %1").arg(nsu));
    resp.GravaInformacao(999, 999, QStringLiteral("0"));
    if (atrasar)
      atrasada = resp;
    else
      resp.GravarArquivo(b.ArqResp);
  }
  int Backups() const {
    return QDir(tef.PathBackup()).entryList({QStringLiteral("VOZa_TefDial_*.tef")}, QDir::Files).size();
  }

  TVOZaTEFD tef;
  ImpressoraTeste ecf;
  QStringList mensagens, pedidos;
  bool ativo = true, responder = true, atrasar = false;
  // The next answer only: another operation's header, another amount, bytes of no TEF file.
  QString headerResposta, valorResposta;
  QByteArray binario;
  int nsu = 1000;
  TVOZaTEFDArquivo atrasada;
};

TEST_F(TEFArquivos, CartaoAprovadoFinalizaOCupomEImprimeOComprovante) {
  ASSERT_TRUE(tef.AutoFinalizarCupom());
  ASSERT_TRUE(tef.CRT(Currency(50), QStringLiteral("03"), QStringLiteral("345")));
  EXPECT_EQ(ecf.comandos, (QStringList{"Subtotaliza 0,00", "opeImprimePagamentos", "Pagamento 03 50,00",
                                       "opeFechaCupom", "AbreVinculado 345 03 50,00", "Via 1: VIA CLIENTE 1001",
                                       "opePulaLinhas", "Via 2: VIA LOJA 1001", "opeFechaVinculado"}));
  EXPECT_EQ(ecf.estado, QLatin1Char('L'));
  EXPECT_EQ(mensagens, QStringList{QStringLiteral("Destaque a 2ª Via")});
  // Confirmed after the receipt printed; nothing is left pending.
  EXPECT_EQ(pedidos, (QStringList{"CRT", "CNF 1001"}));
  EXPECT_EQ(tef.RespostasPendentes().Count(), 0);
  EXPECT_EQ(Backups(), 0);
}

TEST_F(TEFArquivos, DoisCartoesComPagamentoRegistradoNaHora) {
  tef.SetAutoEfetuarPagamento(true);
  ASSERT_TRUE(tef.CRT(Currency(30), QStringLiteral("03"), QStringLiteral("345")));
  // Registered at once; the coupon stays open with 20,00 to pay.
  EXPECT_EQ(ecf.comandos, QStringList{QStringLiteral("Pagamento 03 30,00")});
  EXPECT_EQ(tef.RespostasPendentes().Count(), 1);
  EXPECT_EQ(Backups(), 1);
  ecf.comandos.clear();
  ASSERT_TRUE(tef.CRT(Currency(20), QStringLiteral("04"), QStringLiteral("345")));
  // Not paid a second time by the finishing; one receipt for each card.
  EXPECT_EQ(ecf.comandos.filter(QRegularExpression(QStringLiteral("^Pagamento"))), QStringList{QStringLiteral("Pagamento 04 20,00")});
  EXPECT_EQ(ecf.comandos.filter(QStringLiteral("AbreVinculado")),
            (QStringList{"AbreVinculado 345 03 30,00", "AbreVinculado 345 04 20,00"}));
  EXPECT_EQ(ecf.pago, Currency(50));
  EXPECT_EQ(pedidos, (QStringList{"CRT", "CRT", "CNF 1001", "CNF 1002"}));
  EXPECT_EQ(Backups(), 0);
}

TEST_F(TEFArquivos, SemRespostaAvisaENadaPagaERespostaAtrasadaEDesfeita) {
  tef.TEFDial().EsperaResposta = 5;
  atrasar = true;
  EXPECT_FALSE(tef.CRT(Currency(50), QStringLiteral("03"), QStringLiteral("345")));
  EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                           "O Gerenciador Padrão TefDial não respondeu em 5 segundos.\r\nA transação não foi efetuada.")});
  EXPECT_TRUE(ecf.comandos.isEmpty());
  EXPECT_EQ(ecf.pago, Currency());
  EXPECT_EQ(tef.RespostasPendentes().Count(), 0);
  EXPECT_EQ(Backups(), 0);

  // The client's answer comes after all: undone before the next request.
  atrasada.GravarArquivo(tef.TEFDial().ArqResp);
  atrasar = false;
  mensagens.clear();
  ASSERT_TRUE(tef.CRT(Currency(50), QStringLiteral("03"), QStringLiteral("345")));
  EXPECT_EQ(pedidos, (QStringList{"CRT", "NCN 1001", "CRT", "CNF 1002"}));
  EXPECT_EQ(ecf.comandos.filter(QRegularExpression(QStringLiteral("^Pagamento"))), QStringList{QStringLiteral("Pagamento 03 50,00")});
}

TEST_F(TEFArquivos, ClienteParadoNaoLevaORequerimento) {
  ativo = false;
  try {
    tef.CRT(Currency(50), QStringLiteral("03"), QStringLiteral("345"));
    FAIL();
  } catch (const EVOZaTEFDGPNaoResponde& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Gerenciador Padrão TefDial não está ativo."));
  }
  EXPECT_FALSE(QFile::exists(tef.TEFDial().ArqReq));
  EXPECT_TRUE(ecf.comandos.isEmpty());
  EXPECT_EQ(tef.RespostasPendentes().Count(), 0);
}

// What the exchange folders may hold besides the client's answers: each
// refused or undone with its message, nothing a link leads to touched, and
// the next payment goes through.
TEST_F(TEFArquivos, ArquivosEstranhosNasPastasDeTroca) {
  struct Caso {
    const char* nome;
    std::function<void()> preparar;  // before the first payment
    bool aprovadoPrimeiro;
    QString mensagem;  // the first message shown starts with it
    QStringList pedidos;
  };
  const QString recusadaDeixada = QStringLiteral("A resposta deixada pelo Gerenciador Padrão TefDial foi recusada e removida: ");
  const QString recusada = QStringLiteral("A resposta do Gerenciador Padrão TefDial foi recusada: ");
  const QStringList normal = {"CRT", "CNF 1001", "CRT", "CNF 1002"};
  const QStringList semNCN = {"CRT", "CRT", "CNF 1002"};
  const std::vector<Caso> casos = {
      {"FIFO at the answer's name",
       [this] { ASSERT_EQ(::mkfifo(QFile::encodeName(tef.TEFDial().ArqResp).constData(), 0600), 0); },
       true, recusadaDeixada, normal},
      {"/dev/zero link at the answer's name",
       [this] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), tef.TEFDial().ArqResp)); }, true,
       recusadaDeixada, normal},
      {"link at the request's temporary name",
       [this] { ASSERT_TRUE(QFile::link(Caminho(QStringLiteral("alvo.txt")), tef.TEFDial().ArqTemp)); },
       true, QStringLiteral("Destaque a 2ª Via"), normal},
      {"a cancellation's header with the request's ID",
       [this] { headerResposta = QStringLiteral("CNC"); }, false,
       recusada + QStringLiteral("a resposta é de outra operação (CNC, não CRT).\r\nA transação não foi efetuada."),
       semNCN},
      {"another amount", [this] { valorResposta = QStringLiteral("1"); }, false,
       recusada + QStringLiteral("o valor da resposta ("), semNCN},
      {"a binary answer", [this] { binario = QByteArray("\x00\xff\x7f" "ELF\x01\x02", 9).repeated(500); },
       false, recusada + QStringLiteral("o arquivo \"%1\" não é um arquivo do TEF").arg(tef.TEFDial().ArqResp),
       {"CRT", "CRT", "CNF 1001"}},
      {"a late approval of 2 MB", [this] { atrasar = true; }, false,
       QStringLiteral("O Gerenciador Padrão TefDial não respondeu em 5 segundos."),
       {"CRT", "NCN 1001", "CRT", "CNF 1002"}},
  };
  const QByteArray alvo = "do usuário\n";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TVOZaTEFDTXT& b = tef.TEFDial();
    for (const QString& a : {b.ArqTemp, b.ArqReq, b.ArqSTS, b.ArqResp}) QFile::remove(a);
    {
      QFile f(Caminho(QStringLiteral("alvo.txt")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(alvo);
    }
    b.EsperaResposta = 5;
    mensagens.clear();
    pedidos.clear();
    nsu = 1000;
    ecf = ImpressoraTeste();
    c.preparar();
    EXPECT_EQ(tef.CRT(Currency(50), QStringLiteral("03"), QStringLiteral("345")), c.aprovadoPrimeiro);
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens[0].startsWith(c.mensagem)) << mensagens[0].toStdString();
    if (atrasar) {
      // The answer comes after all, with a receipt that makes it 2 MB.
      for (int i = 1; i <= 999; ++i) atrasada.GravaInformacao(29, i, QString(2200, QLatin1Char('X')));
      atrasada.GravarArquivo(b.ArqResp);
      ASSERT_GT(QFileInfo(b.ArqResp).size(), 2'000'000);
      atrasar = false;
    }
    ecf = ImpressoraTeste();
    EXPECT_TRUE(tef.CRT(Currency(50), QStringLiteral("03"), QStringLiteral("345")));
    EXPECT_EQ(pedidos, c.pedidos);
    EXPECT_EQ(Ler(Caminho(QStringLiteral("alvo.txt"))), alvo);
    EXPECT_FALSE(QFileInfo::exists(b.ArqResp) || QFileInfo(b.ArqResp).isSymLink());
    EXPECT_EQ(tef.RespostasPendentes().Count(), 0);
  }
}

}  // namespace
