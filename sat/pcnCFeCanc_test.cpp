// The CF-e cancellation: the request and the complete document against
// hand-made fixtures, read back into the model.

#include "sat/SATTeste.h"
#include "sat/pcnCFeCanc.h"
#include "sat/pcnCFeCancW.h"
#include "testsupport/Golden.h"

#include <gtest/gtest.h>

using sattest::kChave;

namespace {

// The key of the cancellation itself, without the "CFe" prefix; kChave is the key of the CF-e
// being cancelled.
const QString kChaveCanc = QStringLiteral("35150911111111111111591234567890001390000001");

// Clears first, so the fixture does not depend on what the model held. The recipient is filled in
// although layout 0.08 leaves it out of the request, which lets a test lower the version and see
// it appear.
void PreencherPedido(TCFeCanc& c) {
  c.Clear();
  c.infCFe.versao = 0.08;
  c.infCFe.chCanc = QStringLiteral("CFe") + kChave;
  c.ide.CNPJ = QStringLiteral("16716114000172");
  c.ide.signAC = QStringLiteral("SGR-SAT");
  c.ide.numeroCaixa = 1;
  c.Dest.CNPJCPF = QStringLiteral("12345678909");
}

void PreencherCompleto(TCFeCanc& c) {
  PreencherPedido(c);
  // Set with the prefix, while the reader yields the bare key; the round-trip test has to level
  // the two before comparing.
  c.infCFe.ID = QStringLiteral("CFe") + kChaveCanc;
  c.infCFe.SetdEmi(QDate(2015, 8, 21));
  c.infCFe.SethEmi(QTime(9, 5, 0));
  c.ide.cUF = 35;
  c.ide.cNF = 234567;
  c.ide.modelo = 59;
  c.ide.nserieSAT = 123456789;
  c.ide.nCFe = 139;
  c.ide.SetdEmi(QDate(2015, 8, 21));
  c.ide.SethEmi(QTime(9, 5, 0));
  c.ide.cDV = 3;
  c.ide.assinaturaQRCODE = QStringLiteral("QR");
  c.Emit.CNPJ = QStringLiteral("11222333000181");
  // The ampersand makes the round trip cover escaping in element text as well.
  c.Emit.xNome = QStringLiteral("Padaria Pao & Cia");
  // The postal code is held as an integer and so has lost its leading zero: 01310100 is stored as
  // 1310100. The empty third value is the address complement.
  c.Emit.EnderEmit = {QStringLiteral("Rua das Flores"), QStringLiteral("123"), QString(), QStringLiteral("Centro"),
                      QStringLiteral("Sao Paulo"), 1310100};
  c.Emit.IE = QStringLiteral("111111111111");
  c.Total.vCFe = Currency(67);
  c.InfAdic.obsFisco.New() = {QStringLiteral("xCampo1"), QStringLiteral("Cancelado")};
}

// Compares group by group so that a failure points at the group that differs. The signature is not
// compared.
void ExpectMesmoModelo(const TCFeCanc& a, const TCFeCanc& b) {
  EXPECT_EQ(a.infCFe, b.infCFe);
  EXPECT_EQ(a.ide, b.ide);
  EXPECT_EQ(a.Emit, b.Emit);
  EXPECT_EQ(a.Dest, b.Dest);
  EXPECT_EQ(a.Total, b.Total);
  EXPECT_EQ(a.InfAdic, b.InfAdic);
}

}  // namespace

TEST(CFeCancelamento, PedidoIgualAoFixture) {
  TCFeCanc c;
  PreencherPedido(c);
  EXPECT_GOLDEN(QStringLiteral("cfe-cancelamento-pedido.xml"), c.GerarXML(true));

  // Below layout 0.07 the request also carries the recipient.
  c.infCFe.versao = 0.06;
  // The change of version alone brings the recipient in: 0.06 lies below the 0.07 limit in
  // GerarDest.
  EXPECT_TRUE(QString::fromLatin1(c.GerarXML(true)).contains(QStringLiteral("<dest><CPF>12345678909</CPF></dest>")));
}

TEST(CFeCancelamento, CompletoIgualAoFixtureELidoDeVolta) {
  TCFeCanc c;
  PreencherCompleto(c);
  EXPECT_GOLDEN(QStringLiteral("cfe-cancelamento-completo.xml"), c.GerarXML(false));

  const QByteArray resposta = testsupport::ReadTestData(QStringLiteral("cfe-cancelamento-completo.xml"));
  TCFeCanc lido;
  lido.SetXMLString(resposta);
  EXPECT_EQ(lido.infCFe.ID, kChaveCanc);
  EXPECT_EQ(lido.XMLOriginal(), resposta);
  // The written model still has the prefixed ID; without this line the infCFe groups would differ.
  c.infCFe.ID = kChaveCanc;
  ExpectMesmoModelo(c, lido);
  lido.SetXMLString(resposta);  // cleared first: the same model again
  ExpectMesmoModelo(c, lido);
}

// An authorised cancellation as another system writes it (see
// CFeDeOutroSistema) reads as the compact one, its key and the cancelled key included.
TEST(CFeCancelamento, FormatoDeOutroSistemaLidoComoOCompacto) {
  const QByteArray compacto = testsupport::ReadTestData(QStringLiteral("cfe-cancelamento-completo.xml"));
  TCFeCanc a, b;
  a.SetXMLString(compacto);
  b.SetXMLString(sattest::CFeDeOutroSistema(compacto));
  EXPECT_EQ(b.infCFe.ID, kChaveCanc);
  // Guards the comparison below, which would also pass if both readings had lost the cancelled
  // key.
  EXPECT_FALSE(b.infCFe.chCanc.isEmpty());
  ExpectMesmoModelo(a, b);
}

TEST(CFeCancelamento, TamanhosDoPedido) {
  TCFeCanc c;
  PreencherCompleto(c);
  c.ide.cNF = 1234567;  // only the last six digits
  EXPECT_TRUE(QString::fromLatin1(c.GerarXML(false)).contains(QStringLiteral("<cNF>234567</cNF>")));

  TCFeCanc p;
  PreencherPedido(p);
  TCFeCancW w(p);
  w.GerarXml(true);  // signAC must have 344 characters here
  // "SGR-SAT" has 7 characters against the required 344. The filter picks out this field's alert,
  // so alerts of other fields do not matter here.
  EXPECT_EQ(w.Gerador.ListaDeAlertas.filter(QStringLiteral("signAC")).size(), 1);
  EXPECT_TRUE(w.Gerador.ListaDeAlertas.filter(QStringLiteral("signAC"))[0].contains(
      QStringLiteral("Tamanho menor que o mínimo permitido")));
  // The request has no ID of its own, which leaves the suffix as the whole name.
  EXPECT_EQ(w.ObterNomeArquivo(), QStringLiteral("-can-cfe.xml"));
}

TEST(CFeCancelamento, ValoresEscapados) {
  TCFeCanc c;
  PreencherPedido(c);
  // Left unescaped, this value would close chCanc and add an Id attribute. The checks below want
  // it back as one chCanc value, with the ID still empty.
  c.infCFe.chCanc = QStringLiteral("CFe1\" Id=\"x");
  const QString xml = QString::fromLatin1(c.GerarXML(true));
  EXPECT_TRUE(xml.contains(QStringLiteral("<infCFe chCanc=\"CFe1&quot; Id=&quot;x\">")));
  TCFeCanc lido;
  lido.SetXMLString(xml.toLatin1());
  EXPECT_EQ(lido.infCFe.chCanc, c.infCFe.chCanc);
  EXPECT_TRUE(lido.infCFe.ID.isEmpty());
}
