// The voiding request inutNFe: its identifier, the message byte for byte,
// the alerts that do not stop it, and reading a processed voiding back.
#include "dfe/nfe/pcnInutNFe.h"

#include <gtest/gtest.h>

namespace {

const QString kIdInut = QStringLiteral("ID35191234567800019555001000000010000000012");

TinutNFe Pedido(int ano, const QString& just = QStringLiteral("Numeracao pulada por falha")) {
  TinutNFe i;
  i.tpAmb = taHomologacao;
  i.cUF = 35;
  i.ano = ano;
  i.CNPJ = QStringLiteral("12.345.678/0001-95");
  i.modelo = 55;
  i.serie = 1;
  i.nNFIni = 10;
  i.nNFFin = 12;
  i.xJust = just;
  i.Versao = QStringLiteral("4.00");
  return i;
}

TEST(InutNFe, IdentificadorEMensagemComAnoDeDoisOuQuatroDigitos) {
  for (int ano : {19, 2019}) {
    TinutNFe i = Pedido(ano);
    EXPECT_TRUE(i.GerarXML()) << i.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(i.ID, kIdInut);
    EXPECT_EQ(i.ID.size(), 43);
    EXPECT_EQ(i.Gerador.ArquivoFormatoXML,
              QStringLiteral("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"") +
                  kIdInut +
                  QStringLiteral("\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>19</ano>"
                                 "<CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni>"
                                 "<nNFFin>12</nNFFin><xJust>Numeracao pulada por falha</xJust></infInut></inutNFe>"));
    EXPECT_EQ(i.ObterNomeArquivo(), kIdInut.mid(2) + QStringLiteral("-ped-inu.xml"));
  }
}

TEST(InutNFe, AlertasNaoImpedemAMensagem) {
  TinutNFe ano2000 = Pedido(2000);
  EXPECT_FALSE(ano2000.GerarXML());
  EXPECT_TRUE(ano2000.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<ano>2000</ano>")));
  EXPECT_TRUE(ano2000.Gerador.ListaDeAlertas.join(QString()).contains(QStringLiteral("Tamanho maior que o máximo permitido")));

  TinutNFe invertido = Pedido(19);
  invertido.nNFIni = 12;
  invertido.nNFFin = 10;
  EXPECT_FALSE(invertido.GerarXML());
  EXPECT_TRUE(invertido.Gerador.ListaDeAlertas.join(QString()).contains(
      QStringLiteral("O numero final não pode ser menor que o inicial")));
  EXPECT_TRUE(invertido.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<nNFIni>12</nNFIni><nNFFin>10</nNFFin>")));

  TinutNFe cnpj = Pedido(19);
  cnpj.CNPJ = QStringLiteral("12345678000100");
  cnpj.cUF = 77;
  EXPECT_FALSE(cnpj.GerarXML());
  const QString alertas = cnpj.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
  EXPECT_TRUE(alertas.contains(QStringLiteral("ID:DP09/CNPJ(CNPJ(MF)) - Conteúdo inválido"))) << alertas.toStdString();
  EXPECT_TRUE(alertas.contains(QStringLiteral("ID:DP07/cUF"))) << alertas.toStdString();

  TinutNFe curto = Pedido(19);
  curto.CNPJ = QStringLiteral("123");
  EXPECT_FALSE(curto.GerarXML());
  EXPECT_TRUE(curto.Gerador.ListaDeAlertas.join(QString()).contains(QStringLiteral("ID de inutilização inválido")));
}

TEST(InutNFe, JustificativaComEComercialEscapadoUmaVez) {
  TinutNFe i = Pedido(19, QStringLiteral("Falha de sistema & rede"));
  i.GerarXML();
  EXPECT_TRUE(i.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<xJust>Falha de sistema &amp; rede</xJust>")))
      << i.Gerador.ArquivoFormatoXML.toStdString();
}

TEST(InutNFe, LeOProcessadoDeVolta) {
  const QString proc =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
                     "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                     "versao=\"4.00\"><infInut Id=\"") +
      kIdInut +
      QStringLiteral("\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>19</ano><CNPJ>12345678000195</CNPJ>"
                     "<mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin><xJust>Numeracao pulada por "
                     "falha</xJust></infInut><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                     "<Reference URI=\"#") +
      kIdInut +
      QStringLiteral("\"><DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
                     "<KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature>"
                     "</inutNFe><retInutNFe versao=\"4.00\"><infInut Id=\"ID135190000000123\"><tpAmb>2</tpAmb>"
                     "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>102</cStat><xMotivo>Inutilização de número "
                     "homologado</xMotivo><cUF>35</cUF><ano>19</ano><CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie>"
                     "<nNFIni>10</nNFIni><nNFFin>12</nNFFin><dhRecbto>2019-05-10T10:00:00-03:00</dhRecbto>"
                     "<nProt>135190000000123</nProt></infInut></retInutNFe></ProcInutNFe>");
  TinutNFe i;
  ASSERT_TRUE(i.LerXMLFromString(proc));
  EXPECT_EQ(i.ID, kIdInut);
  EXPECT_EQ(i.Versao, QStringLiteral("4.00"));
  EXPECT_EQ(i.cUF, 35);
  EXPECT_EQ(i.ano, 19);
  EXPECT_EQ(i.CNPJ, QStringLiteral("12345678000195"));
  EXPECT_EQ(i.modelo, 55);
  EXPECT_EQ(i.nNFIni, 10);
  EXPECT_EQ(i.nNFFin, 12);
  EXPECT_EQ(i.xJust, QStringLiteral("Numeracao pulada por falha"));
  EXPECT_EQ(i.signature.URI, QStringLiteral("#") + kIdInut);
  EXPECT_EQ(i.signature.DigestValue, QStringLiteral("ZGln"));
  EXPECT_EQ(i.RetInutNFe.Id, kIdInut);
  EXPECT_EQ(i.RetInutNFe.cStat, 102);
  EXPECT_EQ(i.RetInutNFe.nProt, QStringLiteral("135190000000123"));
  EXPECT_EQ(i.RetInutNFe.xJust, QStringLiteral("Numeracao pulada por falha"));
  EXPECT_EQ(i.RetInutNFe.verAplic, QStringLiteral("SP_NFE_PL009_V4"));

  TinutNFe vazio;
  EXPECT_FALSE(vazio.LerXMLFromString(QStringLiteral("<outro/>")));
}

}  // namespace
