// The SAT component over the MF-e integrator: a test thread plays the
// integrator on a real folder pair.
#include "dfe/VOZaIntegrador.h"
#include "sat/SATTeste.h"
#include "sat/VOZaSAT.h"
#include "sat/VOZaSATMFe_integrador.h"

#include "testsupport/Golden.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using sattest::LerTudo;

namespace {

// The main thread blocks in EnviarDadosVenda while the other thread picks up the request and
// answers it. pedido and vistos have no lock: the main thread reads them only after join, which
// orders the accesses.
TEST(TVOZaSATMFe, VendaPeloIntegradorComPedidoDeReferencia) {
  QTemporaryDir dir;
  const QString in = dir.filePath(QStringLiteral("in/"));
  const QString out = dir.filePath(QStringLiteral("out/"));
  QDir().mkpath(in);
  QDir().mkpath(out);
  // Declared before sat and so destroyed after it, which keeps the integrator alive while sat is
  // torn down.
  TVOZaIntegrador integ;
  integ.SetPastaInput(in);
  integ.SetPastaOutput(out);
  TVOZaSAT sat;
  // Must come before SetModelo, because creating this driver without an integrator throws.
  sat.SetIntegrador(&integ);
  sat.SetModelo(mfe_Integrador_XML);
  EXPECT_EQ(QStringLiteral("MFe_Integrador_XML"), sat.ModeloStr());
  sat.OnGetcodigoDeAtivacao = [](QByteArray& c) { c = "12345678"; };
  sat.OnGetNumeroSessao = [](int& n) { n = 4242; };
  QStringList log;
  sat.OnGravarLog = [&](const QString& l, bool& t) {
    log << l;
    t = true;
  };
  sat.Config().infCFe_versaoDadosEnt = 0.08;
  sat.Inicializar();

  const QByteArray cfe = testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml"));
  std::atomic<bool> parar{false};
  QByteArray pedido;
  QStringList vistos;
  std::thread integrador([&] {
    while (!parar) {
      for (const QString& n : QDir(in).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        pedido = LerTudo(in + n);
        vistos << n;
        QFile::remove(in + n);
        // Written under a .tmp name and renamed after closing, so a search for *.xml cannot meet a
        // half-written answer.
        QFile r(out + QStringLiteral("resp.tmp"));
        r.open(QIODevice::WriteOnly);
        // Counting from zero, field 1 is 06000 and field 6 the Base64 document, so the driver's
        // completeness check runs on this answer.
        r.write("<Integrador><Identificador><Valor>4242</Valor></Identificador><IntegradorResposta><Codigo>EE"
                "</Codigo></IntegradorResposta><Resposta><retorno>4242|06000|0000|Emitido com sucesso|||" +
                cfe.toBase64() + "|x</retorno></Resposta></Integrador>");
        r.close();
        QFile::rename(out + QStringLiteral("resp.tmp"), out + QStringLiteral("resp.xml"));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // The "]]>" inside the sale makes the reference file cover the splitting of the CDATA section
  // too.
  sat.EnviarDadosVenda("<CFe><infCFe versaoDadosEnt=\"0.08\"><x>a]]>b</x></infCFe></CFe>");
  parar = true;
  integrador.join();

  EXPECT_GOLDEN(QStringLiteral("mfe-enviardadosvenda.xml"), pedido);
  // One request file for one sale: no repeat was sent while the answer was on its way.
  ASSERT_EQ(1, vistos.size());
  EXPECT_TRUE(vistos[0].startsWith(QLatin1String("enviardadosvenda-")));
  EXPECT_TRUE(vistos[0].endsWith(QLatin1String("-4242.xml")));
  EXPECT_EQ(6000, sat.Resposta().codigoDeRetorno());
  EXPECT_EQ(QStringLiteral("35150811111111111111591234567890001384369400"), sat.CFe().infCFe.ID);
  EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QLatin1String("12345678")));  // the activation code stays out
  // The answer file is gone, so it was consumed and cannot be met by a later request.
  EXPECT_TRUE(QDir(out).isEmpty());
}

TEST(TVOZaSATMFe, CDATAEConfiguracaoDeRede) {
  EXPECT_EQ(QStringLiteral("<![CDATA[<a><b>x y</b></a>]]>"),
            TVOZaSATMFe_integrador_XML::CDATA(QStringLiteral("<a>\r\n  <b>x    y</b> </a>")));
  // The final bars stand inside the section, right after the XML, as ConfigurarInterfaceDeRede
  // sends them.
  EXPECT_EQ(QStringLiteral("<![CDATA[<config/>|||]]>"),
            TVOZaSATMFe_integrador_XML::CDATA(QStringLiteral("<config/>"), QStringLiteral("|||")));
}

}  // namespace
