// The SAT network configuration document against hand-made fixtures.

#include "sat/pcnRede.h"
#include "testsupport/Golden.h"
#include "voza/base/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using pcnRede::infETHE;
using pcnRede::infWIFI;
using pcnRede::lanDHCP;
using pcnRede::lanIPFIX;
using pcnRede::segNONE;
using pcnRede::segWEP;
using pcnRede::segWPA;
using pcnRede::segWPA2;
using pcnRede::TRede;

namespace {

// Fills only what a wireless DHCP network writes, so the model survives a round trip unchanged.
TRede SemFio() {
  TRede r;
  r.tipoInter = infWIFI;
  r.SSID = QStringLiteral("Loja Centro");
  r.seg = segWPA2;
  r.codigo = QStringLiteral("senha secreta");
  r.tipoLan = lanDHCP;
  return r;
}

// Carries SSID, seg and usuario on purpose although a wired network with a fixed address uses none
// of them: the writer has to drop them. The proxy password holds "&", "<" and ">" to exercise the
// escaping.
TRede CaboFixo() {
  TRede r;
  r.tipoInter = infETHE;
  r.SSID = QStringLiteral("NaoDeveSair");
  r.seg = segWEP;
  r.tipoLan = lanIPFIX;
  r.lanIP = QStringLiteral("192.168.0.10");
  r.lanMask = QStringLiteral("255.255.255.0");
  r.lanGW = QStringLiteral("192.168.0.1");
  r.lanDNS1 = QStringLiteral("8.8.8.8");
  r.lanDNS2 = QStringLiteral("8.8.4.4");
  r.usuario = QStringLiteral("naoPPPoE");
  r.proxy = 1;
  r.proxy_ip = QStringLiteral("192.168.0.2");
  r.proxy_porta = 3128;
  r.proxy_user = QStringLiteral("sat");
  r.proxy_senha = QStringLiteral("p&ss<1>");
  return r;
}

}  // namespace

// Reading starts from the fixture and not from the text just written, so an error shared by writer
// and reader cannot cancel itself out.
TEST(RedeSAT, SemFioIgualAoFixtureELidaDeVolta) {
  const TRede r = SemFio();
  EXPECT_GOLDEN(QStringLiteral("rede-wifi-dhcp.xml"), r.GetXMLString());
  TRede lida;
  lida.SetXMLString(testsupport::ReadTestData(QStringLiteral("rede-wifi-dhcp.xml")));
  EXPECT_EQ(lida, r);
}

// Besides the accents, the doubled and the trailing space of the SSID are gone after the round
// trip, while the "&" of the key survives its escaping.
TEST(RedeSAT, DocumentoEmUTF8ComoDeclaraSemAcentos) {
  TRede r = SemFio();
  r.SSID = QStringLiteral("Café  São João ");
  r.codigo = QStringLiteral("pão&açaí");
  EXPECT_GOLDEN(QStringLiteral("rede-wifi-acentos.xml"), r.GetXMLString());
  TRede lida;
  lida.SetXMLString(r.GetXMLString());
  EXPECT_EQ(QStringLiteral("Cafe Sao Joao"), lida.SSID);
  EXPECT_EQ(QStringLiteral("pao&acai"), lida.codigo);
  // A file of an earlier version, in the system code page, still reads.
  TRede antiga;
  // The byte E9 followed by "<" is not valid UTF-8, so the reader has to fall back to a
  // single-byte code page. Reading keeps the accent; only writing removes it.
  antiga.SetXMLString(QByteArray("<?xml version=\"1.0\"?><config><SSID>Caf\xE9</SSID></config>"));
  EXPECT_EQ(antiga.SSID, QStringLiteral("Café"));
}

TEST(RedeSAT, CaboComEnderecoFixoEProxy) {
  const TRede r = CaboFixo();
  EXPECT_GOLDEN(QStringLiteral("rede-cabo-ipfix-proxy.xml"), r.GetXMLString());
  // What the writer left out comes back empty.
  TRede esperada = r;
  esperada.SSID.clear();
  esperada.seg = segNONE;
  esperada.usuario.clear();
  TRede lida;
  lida.SetAsXMLString(r.AsXMLString());
  EXPECT_EQ(lida, esperada);
}

TEST(RedeSAT, SemSegurancaNaoEscreveSeg) {
  TRede r = SemFio();
  r.seg = segNONE;
  const QByteArray xml = r.GetXMLString();
  EXPECT_FALSE(xml.contains("<seg>"));
  TRede lida;
  // Starts from another value, so the test fails if loading leaves seg untouched when its tag is
  // absent.
  lida.seg = segWPA;
  lida.SetXMLString(xml);
  EXPECT_EQ(lida.seg, segNONE);
  EXPECT_EQ(lida, r);
}

// The model starts full to prove the clearing, and the tipoInter outside "config" must not be
// picked up.
TEST(RedeSAT, DocumentoSemConfigDeixaOModeloLimpo) {
  TRede r = CaboFixo();
  r.SetXMLString("<?xml version=\"1.0\"?><outro><tipoInter>WIFI</tipoInter></outro>");
  EXPECT_EQ(r, TRede());
}

TEST(RedeSAT, ArquivoGravadoECarregado) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("rede.xml"));
  const TRede r = CaboFixo();
  ASSERT_TRUE(r.SaveToFile(arquivo));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The saved file must match, byte for byte, the fixture used for the in-memory document.
  EXPECT_BYTES_EQ(testsupport::ReadTestData(QStringLiteral("rede-cabo-ipfix-proxy.xml")), f.readAll());
  TRede lida;
  ASSERT_TRUE(lida.LoadFromFile(arquivo));
  EXPECT_EQ(lida.lanIP, r.lanIP);
  EXPECT_EQ(lida.proxy_senha, r.proxy_senha);
  EXPECT_THROW(lida.LoadFromFile(dir.filePath(QStringLiteral("falta.xml"))), Exception);
}
