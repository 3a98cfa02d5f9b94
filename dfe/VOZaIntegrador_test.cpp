// The integrator exchange over a folder pair, on a clock the test drives:
// the test plays the integrator inside the client's sleeps.
#include "dfe/VOZaIntegrador.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The number in Identificador/Valor is what ties an answer to a request: the fixture's session is
// 4321, so an answer built with 999 is one that Enviar must leave alone.
QByteArray Resposta(int Sessao, const QByteArray& Corpo) {
  return "<Integrador><Identificador><Valor>" + QByteArray::number(Sessao) + "</Valor></Identificador>" + Corpo +
         "</Integrador>";
}

// No real time passes here. When the client sleeps, the fixture first moves agora forward by the
// milliseconds asked for and then runs aoDormir, so a test's hook sees the folders at the new time
// and can read, delete or write files as the integrator would. A test that needs no partner leaves
// aoDormir empty, and the wait simply runs out.
class Integrador : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(pasta.path()).mkpath(QStringLiteral("in"));
    QDir(pasta.path()).mkpath(QStringLiteral("out"));
    in = pasta.filePath(QStringLiteral("in")) + QLatin1Char('/');
    // Both paths end in a slash because the client's log text and the tests form file names by
    // plain concatenation, as in out + nome.
    out = pasta.filePath(QStringLiteral("out")) + QLatin1Char('/');
    integ.SetPastaInput(in);
    integ.SetPastaOutput(out);
    integ.Relogio.Agora = [this] { return agora; };
    integ.Relogio.Dormir = [this](int ms) {
      agora = agora.addMSecs(ms);
      if (aoDormir) aoDormir();
    };
    // With the session fixed, both the request's file name and the answer it accepts can be
    // predicted.
    integ.OnGetNumeroSessao = [](int& n) { n = 4321; };
    integ.OnGravarLog = [this](const QString& l, bool& t) {
      log << l;
      t = true;
    };
    integ.NomeComponente = QStringLiteral("MF-e");
    integ.NomeMetodo = QStringLiteral("ConsultarMFe");
  }
  QStringList Entrada() const { return QDir(in).entryList(QDir::Files); }
  // WriteOnly truncates, so writing the same name again replaces the contents; the tests with a
  // growing and a cut answer depend on that. A failed ASSERT_TRUE leaves this helper only, not the
  // test that called it.
  void Escrever(const QString& nome, const QByteArray& dados) const {
    QFile f(out + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  }

  QTemporaryDir pasta;
  QString in, out;
  TVOZaIntegrador integ;
  // The starting instant shows up in the request names as 20240510100000.
  QDateTime agora{QDate(2024, 5, 10), QTime(10, 0, 0)};
  std::function<void()> aoDormir;
  QStringList log;
};

// Nobody answers, so Enviar has to give up by itself. A timeout of 10 is raised to 25 seconds,
// while 40 is kept.
TEST_F(Integrador, TempoDeEsperaNuncaMenorQue25Segundos) {
  for (const auto& [timeout, esperado] : {std::pair{10, 25}, std::pair{40, 40}}) {
    SCOPED_TRACE(timeout);
    integ.SetTimeout(timeout);
    // The clock is not reset between the two rounds, so the wait is measured from a fresh starting
    // point.
    const QDateTime inicio = agora;
    try {
      // FAIL is reached only when Enviar returns, since the expected way out is the exception.
      integ.Enviar();
      FAIL();
    } catch (const EComandoIntegradorException& e) {
      EXPECT_EQ(QStringLiteral("Sem Resposta do Integrador"), e.Message());
    }
    EXPECT_TRUE(integ.ErroTimeout());
    const qint64 ms = inicio.msecsTo(agora);
    EXPECT_GE(ms, esperado * 1000);
    // The wait may overshoot by part of a sleep, hence the margin of 300 ms above the limit.
    EXPECT_LT(ms, esperado * 1000 + 300);
    // Giving up must also take the unread request out of the input folder.
    EXPECT_TRUE(Entrada().isEmpty());
  }
}

// The request is never removed by the hook, so it counts as unread for the whole wait. The hook
// notes each new name in order of appearance and the largest number of files present at one time.
TEST_F(Integrador, PedidoNaoLidoEhReenviadoACada5Segundos) {
  QStringList vistos;
  int maximo = 0;
  aoDormir = [&] {
    const QStringList e = Entrada();
    maximo = std::max(maximo, int(e.size()));
    for (const QString& n : e)
      if (!vistos.contains(n)) vistos << n;
  };
  EXPECT_THROW(integ.Enviar(), EComandoIntegradorException);
  const QString base = QStringLiteral("consultarmfe-20240510100000-4321");
  // The first name has no suffix; each copy adds the clock time at which it was written, so
  // -100005 is the copy made at 10:00:05. Joining the lists into one text makes a failure print
  // readable names.
  EXPECT_EQ((QStringList{base + QStringLiteral(".xml"), base + QStringLiteral("-100005.xml"),
                         base + QStringLiteral("-100010.xml"), base + QStringLiteral("-100015.xml"),
                         base + QStringLiteral("-100020.xml"), base + QStringLiteral("-100025.xml")})
                .join(QLatin1Char(' '))
                .toStdString(),
            vistos.join(QLatin1Char(' ')).toStdString());
  EXPECT_EQ(1, maximo);  // never the same request twice in the folder
  EXPECT_TRUE(Entrada().isEmpty());
  // Timeout 30: the copy of 25 s is the last one, deleted when the wait ends.
  EXPECT_TRUE(log.contains(QStringLiteral("Apagando arquivo: ") + in + base + QStringLiteral("-100025.xml")));
}

// Removing the request is how the integrator shows that it has read it. From then on no copy may
// appear, even though the answer takes longer than the 5 seconds after which an unread request is
// repeated.
TEST_F(Integrador, IntegradorQueLeEResponde7SegundosDepoisNaoGeraReenvio) {
  const QDateTime inicio = agora;
  bool reenviou = false;
  aoDormir = [&] {
    for (const QString& n : Entrada()) {
      // The first request, consultarmfe-20240510100000-4321.xml, has two hyphens; a copy has a
      // third one before its time.
      if (n.count(QLatin1Char('-')) > 2) reenviou = true;
      QFile::remove(in + n);  // taken by the integrator
    }
    // The test on the empty folder keeps the hook from writing the answer again while one is still
    // waiting to be read.
    if (inicio.msecsTo(agora) >= 7000 && QDir(out).isEmpty())
      Escrever(QStringLiteral("r.xml"), Resposta(4321, "<IntegradorResposta><Codigo>AP</Codigo></IntegradorResposta>"
                                                       "<Resposta><retorno>4321|08000|0000|ok||</retorno></Resposta>"));
  };
  const QString r = integ.Enviar();
  EXPECT_FALSE(reenviou);
  EXPECT_TRUE(r.startsWith(QLatin1String("<Integrador>")));  // not "EE": the whole answer
  EXPECT_TRUE(QDir(out).isEmpty());
}

// Both files are in place before the request goes out. The one for session 999 must be neither
// returned nor deleted, as it belongs to another caller.
TEST_F(Integrador, SoARespostaDaSessaoEhLidaEApagada) {
  Escrever(QStringLiteral("a.xml"), Resposta(999, "<Resposta><retorno>outra</retorno></Resposta>"));
  Escrever(QStringLiteral("b.xml"), Resposta(4321, "<Resposta><retorno>esta</retorno></Resposta>"));
  const QString r = integ.Enviar();
  EXPECT_TRUE(r.contains(QLatin1String("esta")));
  EXPECT_EQ(QStringList{QStringLiteral("a.xml")}, QDir(out).entryList(QDir::Files));
}

// The notice carries no Identificador, so it cannot be matched by session; it is still accepted as
// the answer, its Valor is exposed through ComandoIntegrador, and the file is removed.
TEST_F(Integrador, AvisoNFCeEhARespostaDeQuemEspera) {
  Escrever(QStringLiteral("aviso.xml"), QByteArray("<Integrador><IntegradorResposta><Codigo>AP</Codigo>"
                                                   "<Valor>NFCE HABILITADA</Valor></IntegradorResposta></Integrador>"));
  integ.Enviar();
  EXPECT_EQ(QStringLiteral("NFCE HABILITADA"), integ.ComandoIntegrador().IntegradorResposta.Valor);
  EXPECT_TRUE(QDir(out).isEmpty());
}

// With code EE the result is the text of retorno alone; when there is no retorno, it is the whole
// XML. A backslash and quote at the start of retorno are dropped, so \"4321|08000|0000|ok comes
// back as 4321|08000|0000|ok.
TEST_F(Integrador, RespostasDeErroEBarraAspas) {
  struct Caso {
    QByteArray corpo;
    QString esperado;
  };
  const QByteArray soCodigo = "<IntegradorResposta><Codigo>EE</Codigo></IntegradorResposta>";
  const Caso casos[] = {
      {soCodigo + "<Resposta><retorno>4321|06010|1999|Erro||</retorno></Resposta>",
       QStringLiteral("4321|06010|1999|Erro||")},
      {soCodigo, QString::fromLatin1(Resposta(4321, soCodigo))},
      {soCodigo + "<Resposta><retorno>\\\"4321|08000|0000|ok</retorno></Resposta>", QStringLiteral("4321|08000|0000|ok")},
  };
  for (const Caso& c : casos) {
    Escrever(QStringLiteral("r.xml"), Resposta(4321, c.corpo));
    EXPECT_EQ(c.esperado, integ.Enviar());
  }
  // Four matches the fields between bars of the last answer (4321, 08000, 0000, ok); the longer
  // first answer adds nothing to the count.
  EXPECT_EQ(4, integ.Respostas().size());
}

// Each parameter is a name=value text. The client puts numeroSessao ahead of them, escapes < and &
// in plain values, and passes a CDATA value through unchanged.
TEST_F(Integrador, PedidoComParametrosEscapadosECDATA) {
  integ.Parametros << QStringLiteral("codigoDeAtivacao=segredo") << QStringLiteral("texto=a<b & c")
                   << QStringLiteral("dados=<![CDATA[<x>1</x>]]>");
  QByteArray pedido;
  // The hook keeps the request's bytes before deleting it, then answers within the same sleep so
  // that the wait ends.
  aoDormir = [&] {
    for (const QString& n : Entrada()) {
      QFile f(in + n);
      if (f.open(QIODevice::ReadOnly)) pedido = f.readAll();
      QFile::remove(in + n);
      Escrever(QStringLiteral("r.xml"), Resposta(4321, "<x/>"));
    }
  };
  integ.Enviar();
  EXPECT_EQ(QByteArray("<Integrador><Identificador><Valor>4321</Valor></Identificador><Componente Nome=\"MF-e\">"
                       "<Metodo Nome=\"ConsultarMFe\"><Parametros>"
                       "<Parametro><Nome>numeroSessao</Nome><Valor>4321</Valor></Parametro>"
                       "<Parametro><Nome>codigoDeAtivacao</Nome><Valor>segredo</Valor></Parametro>"
                       "<Parametro><Nome>texto</Nome><Valor>a&lt;b &amp; c</Valor></Parametro>"
                       "<Parametro><Nome>dados</Nome><Valor><![CDATA[<x>1</x>]]></Valor></Parametro>"
                       "</Parametros></Metodo></Componente></Integrador>"),
            pedido);
  // The activation code's value travels in the request but must not reach the log.
  EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QLatin1String("segredo")));
  // A request without a method name is refused with an exception.
  integ.NomeMetodo.clear();
  EXPECT_THROW(integ.Enviar(), EIntegradorException);
}

// Blanks and line breaks around the document, an XML declaration, and a space before the closing
// bracket of the end tag are all accepted. Other text before or after the root, a different end
// tag, or an end tag short of even its last character makes the answer incomplete.
TEST(RespostaIntegrador, InteiraSoComARaizFechadaNoFim) {
  const struct {
    const char* texto;
    bool inteira;
  } casos[] = {
      {"<Integrador><a>1</a></Integrador>", true},
      {"\r\n <?xml version=\"1.0\"?><Integrador><a>1</a></Integrador >\r\n", true},
      {"<Integrador><a>1</a></Integrador", false},
      {"<Integrador><a>1</a></Integ", false},
      {"<Integrador><a>1</a>", false},
      {"<Integrador><a>1</a></Integrador>lixo", false},
      {"lixo<Integrador><a>1</a></Integrador>", false},
      {"<Integrador><a>1</a></Outro>", false},
      {"<?xml version=\"1.0\"", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(c.inteira, RespostaIntegradorInteira(QString::fromLatin1(c.texto))) << c.texto;
}

// The integrator writes its answer in two goes: the half seen by a scan is
// never taken; the whole answer is, on a later scan.
TEST_F(Integrador, RespostaAindaCrescendoEhLidaSoInteira) {
  const QByteArray inteira = Resposta(4321, "<IntegradorResposta><Codigo>EE</Codigo></IntegradorResposta>"
                                            "<Resposta><retorno>4321|06000|0000|Emitido com sucesso|||Q0ZF|x</retorno>"
                                            "</Resposta>");
  // The closing tags of Resposta and Integrador take 24 characters, so dropping 30 ends the file
  // inside the end tag of retorno: the data is all there, but the document is not closed.
  Escrever(QStringLiteral("r.xml"), inteira.left(inteira.size() - 30));
  int sonos = 0;
  aoDormir = [&] {
    // The answer is completed once only, so the folder stays empty after Enviar has deleted it.
    if (++sonos == 1) Escrever(QStringLiteral("r.xml"), inteira);  // inside the first scan's wait
  };
  EXPECT_EQ(QStringLiteral("4321|06000|0000|Emitido com sucesso|||Q0ZF|x"), integ.Enviar());
  EXPECT_TRUE(QDir(out).isEmpty());
}

// An answer of this session cut short and never finished: an error naming
// the file, which stays for the log; never a success with missing fields.
TEST_F(Integrador, RespostaCortadaEhErroEFicaNaPasta) {
  const QByteArray inteira = Resposta(4321, "<IntegradorResposta><Codigo>EE</Codigo></IntegradorResposta>"
                                            "<Resposta><retorno>4321|06000|0000|Emitido com sucesso|||Q0ZF|x</retorno>"
                                            "</Resposta>");
  // The session number ends well before the shortest cut, so each piece is recognisable as this
  // session's. Cut 90 stops right after the Codigo start tag, 150 stops inside the second field
  // (4321|0600), and the last lacks just the final bracket.
  for (const int corte : {90, 150, int(inteira.size()) - 1}) {
    SCOPED_TRACE(corte);
    // The file of the previous round is still there, because a cut answer is not deleted; this
    // write replaces it.
    Escrever(QStringLiteral("r.xml"), inteira.left(corte));
    try {
      integ.Enviar();
      FAIL();
    } catch (const EComandoIntegradorException& e) {
      EXPECT_TRUE(e.Message().contains(QLatin1String("incompleta"))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(out + QStringLiteral("r.xml")));
    }
    // Both flags are raised: the wait did run out, and a partial answer was the reason.
    EXPECT_TRUE(integ.ErroTimeout());
    EXPECT_TRUE(integ.RespostaIncompleta());
    EXPECT_EQ(QStringList{QStringLiteral("r.xml")}, QDir(out).entryList(QDir::Files));
  }
}

}  // namespace
