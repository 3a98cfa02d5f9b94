// The NF-e event model and its messages: the event vocabulary, the
// envEvento message byte for byte and against the published schemas (each
// event type by its own env... file), the issuer document of individuals'
// series, the EPEC recipient by model, the INI layout, the answer reader
// and the file names of event documents.
#include "dfe/nfe/pcnEnvEventoNFe.h"
#include "dfe/nfe/pcnRetEnvEventoNFe.h"
#include "dfe/nfe/testdata/ServicosNFeTeste.h"
#include "dfe/pcnAuxiliar.h"

#include <gtest/gtest.h>

using pcnEventoNFe::CondicaoUsoPadrao;
using pcnEventoNFe::TDestinatario;
using pcnEventoNFe::TDetEvento;
using pcnEventoNFe::TInfEvento;
using pcnEventoNFe::TRetInfEvento;

namespace {

// The keys are full 44-digit keys: state 35, year and month 1905, the issuer's 14-digit document,
// model 55, series 001, number 000001234, then 1, 87654321 and the check digit 4. Tests cut and
// compare them by position, so a changed digit also needs a new check digit.
const QString kChaveNFe = QStringLiteral("35190512345678000195550010000012341876543214");
// Same data as kChaveNFe but model 65 in place of 55, which moves the check digit from 4 to 7. The
// model alone makes the EPEC test expect another layout.
const QString kChaveNFCe = QStringLiteral("35190512345678000195650010000012341876543217");
// Series 920: the issuer is an individual (CPF 123.456.789-09).
const QString kChaveCPF = QStringLiteral("35190500012345678909559200000012341876543212");
// Both envEvento and evento declare this namespace. The tests repeat it on a detEvento they cut
// out, because an element checked on its own no longer inherits it.
const QString kNsEvento = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QDateTime kData(QDate(2019, 5, 10), QTime(10, 0, 0));

// Fixture with one batch of layout 1.00 and lot number 1. The time zone settings are reached
// through ObterTimeZoneConf and outlive a test, so they are saved before each one and put back
// afterwards.
class EventoNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_.Assign(ObterTimeZoneConf());
    // The messages are compared as text down to the offset: 10:00:00 must come out as
    // 10:00:00-03:00. The detection mode is therefore set here, not taken over from whatever was
    // configured before.
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
    lote.idLote = 1;
    lote.Versao = QStringLiteral("1.00");
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // Appends an event to the batch and returns a reference into the list, so a test can fill in the
  // details in place. The organ is left unset and is taken from the key (35). The CNPJ is
  // punctuated on purpose, since the message must show its digits only. The reference must not be
  // used once the list is cleared.
  TInfEvento& Novo(TpcnTpEvento tipo, const QString& chave = kChaveNFe, int seq = 1) {
    TInfEvento& e = lote.Evento.New().InfEvento;
    e.tpEvento = tipo;
    e.chNFe = chave;
    e.CNPJ = QStringLiteral("12.345.678/0001-95");
    e.tpAmb = taHomologacao;
    e.dhEvento = kData;
    e.nSeqEvento = seq;
    return e;
  }

  TEventoNFe lote;
  TTimeZoneConf antes_;
};

// Covers the model without any message: the organ's fallback to the key, the three lookups by
// event type, and the setter for the conditions of use.
TEST(EventoNFeModelo, VocabularioOrgaoECondicaoDeUso) {
  TInfEvento e;
  e.chNFe = kChaveNFe;
  EXPECT_EQ(35, e.cOrgao());
  e.SetcOrgao(91);
  EXPECT_EQ(91, e.cOrgao());
  // With an empty key there are no digits to convert, so the organ is 0 and no error is raised.
  TInfEvento vazio;
  EXPECT_EQ(0, vazio.cOrgao());

  // The rows pick the special cases. Code 110112 belongs to two types, so the code alone does not
  // identify one. teCancSubst has no long text and shows its short one. tePrestDesacordo has a
  // code but no description, which gives an empty short text and "Não Definido".
  struct Caso {
    TpcnTpEvento tipo;
    const char* codigo;
    QString curta, longa;
  } casos[] = {
      {teCCe, "110110", QStringLiteral("Carta de Correcao"), QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA")},
      {teCancelamento, "110111", QStringLiteral("Cancelamento"), QStringLiteral("CANCELAMENTO DE NF-e")},
      {teEPECNFe, "110140", QStringLiteral("EPEC"), QStringLiteral("EPEC")},
      {teCancSubst, "110112", QStringLiteral("Cancelamento por substituicao"),
       QStringLiteral("Cancelamento por substituicao")},
      {teEncerramento, "110112", QStringLiteral("Encerramento"), QStringLiteral("ENCERRAMENTO")},
      {tePrestDesacordo, "610110", QString(), QStringLiteral("Não Definido")},
      {teManifDestConfirmacao, "210200", QStringLiteral("Confirmacao da Operacao"),
       QStringLiteral("CONFIRMAÇÃO DA OPERAÇÃO")},
  };
  for (const Caso& c : casos) {
    e.tpEvento = c.tipo;
    EXPECT_EQ(QString::fromLatin1(c.codigo), e.TipoEvento()) << c.codigo;
    EXPECT_EQ(c.curta, e.DescEvento()) << c.codigo;
    EXPECT_EQ(c.longa, TInfEvento::DescricaoTipoEvento(c.tipo)) << c.codigo;
  }

  TDetEvento d;
  // The standard text is stored by the setter when it is given an empty string. A TDetEvento whose
  // setter was never called still holds an empty text.
  d.SetxCondUso(QString());
  EXPECT_EQ(CondicaoUsoPadrao(), d.xCondUso());
  EXPECT_TRUE(d.xCondUso().startsWith(QStringLiteral("A Carta de Correcao e disciplinada")));
  d.SetxCondUso(QStringLiteral("Outro texto"));
  EXPECT_EQ(QStringLiteral("Outro texto"), d.xCondUso());
}

TEST_F(EventoNFe, CancelamentoByteAByteEValidoNoSchemaDoTipo) {
  TInfEvento& e = Novo(teCancelamento);
  e.detEvento.nProt = QStringLiteral("135190000000001");
  e.detEvento.xJust = QStringLiteral("Cliente desistiu da compra");
  ASSERT_TRUE(lote.GerarXML()) << lote.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  // Compared as a whole, so element order, the missing line breaks and the repeated xmlns all
  // count. The Id is ID + 110111 + the 44 key digits + 01, and cOrgao 35 comes from the key's
  // first two digits.
  const QString esperado =
      QStringLiteral("<envEvento xmlns=\"") + kNsEvento + QStringLiteral("\" versao=\"1.00\"><idLote>1</idLote>") +
      QStringLiteral("<evento xmlns=\"") + kNsEvento + QStringLiteral("\" versao=\"1.00\"><infEvento Id=\"ID110111") + kChaveNFe +
      QStringLiteral("01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>") + kChaveNFe +
      QStringLiteral("</chNFe><dhEvento>2019-05-10T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                     "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                     "<descEvento>Cancelamento</descEvento><nProt>135190000000001</nProt>"
                     "<xJust>Cliente desistiu da compra</xJust></detEvento></infEvento></evento></envEvento>");
  EXPECT_EQ(esperado, lote.Gerador.ArquivoFormatoXML);
  // Novo leaves id empty; GerarXML stores the generated Id back into the event, so e changes
  // during the call.
  EXPECT_EQ(QStringLiteral("ID110111") + kChaveNFe + QStringLiteral("01"), e.id);
  // Unsigned, so only the detail is checked by the schema (the lot schema requires the signature).
  const QString det = QStringLiteral("<detEvento xmlns=\"") + kNsEvento +
                      QStringLiteral("\" versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>"
                                     "135190000000001</nProt><xJust>Cliente desistiu da compra</xJust></detEvento>");
  // ErrosXmllint returns the error text, so an empty string means the detail is valid. The detail
  // above is typed again by hand and has to follow any change made to the expected message.
  EXPECT_EQ(QString(), ErrosXmllint(det, QStringLiteral("e110111_v1.00.xsd")));
}

TEST_F(EventoNFe, CartaDeCorrecaoSequenciaECondicaoPadrao) {
  TInfEvento& e = Novo(teCCe, kChaveNFe, 2);
  e.detEvento.xCorrecao = QStringLiteral("Endereco do destinatario: Rua B, 20");
  e.detEvento.SetxCondUso(QString());
  // 0 means "not set", so the organ falls back to the key's 35.
  e.SetcOrgao(0);
  ASSERT_TRUE(lote.GerarXML());
  // The sequence is padded in the Id only: 2 ends the Id as 02, while nSeqEvento stays a plain 2.
  // The length is 2 + 6 + 44 + 2 = 54.
  EXPECT_TRUE(e.id.endsWith(QStringLiteral("02")));
  EXPECT_EQ(54, e.id.size());
  const QString xml = lote.Gerador.ArquivoFormatoXML;
  EXPECT_TRUE(xml.contains(QStringLiteral("<xCondUso>") + CondicaoUsoPadrao() + QStringLiteral("</xCondUso>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<nSeqEvento>2</nSeqEvento>")));
  // Takes what follows the opening detEvento tag up to its closing tag and wraps it again with the
  // namespace. The generated text itself is checked this way, including the standard conditions of
  // use. The separator must match the written opening tag exactly.
  const QString det = QStringLiteral("<detEvento xmlns=\"") + kNsEvento + QStringLiteral("\" versao=\"1.00\">") +
                      xml.section(QStringLiteral("<detEvento versao=\"1.00\">"), 1).section(QStringLiteral("</detEvento>"), 0, 0) +
                      QStringLiteral("</detEvento>");
  EXPECT_EQ(QString(), ErrosXmllint(det, QStringLiteral("e110110_v1.00.xsd")));
}

TEST_F(EventoNFe, IdCurtoEChaveInvalidaSaoAlertas) {
  // Dropping the last key digit is enough for both alerts: the key has 43 digits and the Id 53
  // instead of 54.
  TInfEvento& e = Novo(teCancelamento, kChaveNFe.left(43));
  e.detEvento.nProt = QStringLiteral("135190000000001");
  e.detEvento.xJust = QStringLiteral("Cliente desistiu da compra");
  // Bad data makes the result false without an exception. The Id is still built and stored, which
  // is why its length can be checked next.
  EXPECT_FALSE(lote.GerarXML());
  EXPECT_EQ(53, e.id.size());
  const QString alertas = lote.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
  EXPECT_TRUE(alertas.contains(QStringLiteral("ID de Evento inválido"))) << alertas.toStdString();
  EXPECT_TRUE(alertas.contains(QStringLiteral("Chave de NFe inválida"))) << alertas.toStdString();
}

// Only the series 920 to 969 are individuals' (CPF); 910 to 919 belong to companies.
TEST_F(EventoNFe, DocumentoDoEmitentePelaSerie) {
  // Builds a valid key for a series: the first 22 digits up to the model, the three series digits,
  // the 18 digits after them, and a fresh check digit over these 43. The series must have exactly
  // three digits, or the later positions shift.
  const auto chave = [](int serie) {
    QString k = kChaveCPF.left(22) + QString::number(serie) + kChaveCPF.mid(25, 18);
    int dv = 0;
    CalcularDigitoChave(dv, k);
    return k + QString::number(dv);
  };
  // The rows stand at and just outside the limits of 920 to 969. Within them 00012345678909 loses
  // its three leading zeros and becomes the 11-digit CPF. A recipient's manifestation keeps all 14
  // digits even for series 920, and so do series 910 and 970.
  struct Caso {
    int serie;
    TpcnTpEvento tipo;
    const char* documento;
  } casos[] = {
      {920, teCancelamento, "12345678909"},   {969, teCCe, "12345678909"},
      {920, teManifDestConfirmacao, "00012345678909"}, {910, teCancelamento, "00012345678909"},
      {970, teCancelamento, "00012345678909"},
  };
  for (const Caso& c : casos) {
    // CNPJ stays empty here, so the document has to come from the key.
    TInfEvento e;
    e.tpEvento = c.tipo;
    e.chNFe = chave(c.serie);
    EXPECT_EQ(QString::fromLatin1(c.documento), TEventoNFe::DocumentoEmitente(e)) << c.serie;
  }
  TInfEvento& e = Novo(teCancelamento, kChaveCPF);
  // The event's own CNPJ would win over the key's document, so it is cleared to let the
  // individual's CPF reach the message.
  e.CNPJ.clear();
  e.detEvento.nProt = QStringLiteral("135190000000001");
  e.detEvento.xJust = QStringLiteral("Cliente desistiu da compra");
  EXPECT_TRUE(lote.GerarXML()) << lote.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lote.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<CPF>12345678909</CPF>")));
}

TEST_F(EventoNFe, EPECDestinatarioPeloModelo) {
  // Model 55: the recipient and the three amounts go inside dest. The recipient's 11-digit
  // document is written as CPF.
  TInfEvento& e = Novo(teEPECNFe);
  TDetEvento& d = e.detEvento;
  d.cOrgaoAutor = 35;
  d.tpAutor = taEmpresaEmitente;
  d.verAplic = QStringLiteral("Tarv 1.0");
  d.dhEmi = kData;
  d.tpNF = tnSaida;
  d.IE = QStringLiteral("110042490114");
  d.dest.UF = QStringLiteral("PR");
  d.dest.CNPJCPF = QStringLiteral("12345678909");
  d.vNF = Currency(150);
  d.vICMS = Currency(18);
  d.vST = Currency(2);
  ASSERT_TRUE(lote.GerarXML()) << lote.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  const QString detalhe = QStringLiteral(
      "<descEvento>EPEC</descEvento><cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>Tarv 1.0</verAplic>"
      "<dhEmi>2019-05-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><IE>110042490114</IE><dest><UF>PR</UF>"
      "<CPF>12345678909</CPF><vNF>150.00</vNF><vICMS>18.00</vICMS><vST>2.00</vST></dest>");
  EXPECT_TRUE(lote.Gerador.ArquivoFormatoXML.contains(detalhe)) << lote.Gerador.ArquivoFormatoXML.toStdString();
  EXPECT_EQ(QString(), ErrosXmllint(QStringLiteral("<detEvento xmlns=\"") + kNsEvento + QStringLiteral("\" versao=\"1.00\">") +
                                        detalhe + QStringLiteral("</detEvento>"),
                                    QStringLiteral("e110140NFe_v1.00.xsd")));

  // An NFC-e without buyer: no dest, vNF and vICMS straight in detEvento.
  const TDetEvento copia = d;
  // e and d refer to an element of this list, so neither may be used from here on. The detail was
  // copied beforehand for that reason.
  lote.Evento.Clear();
  TInfEvento& c = Novo(teEPECNFe, kChaveNFCe);
  c.detEvento = copia;
  c.detEvento.dest = TDestinatario();
  // Alerts of an earlier call also make the result false, so this holds only because the first
  // message raised none.
  ASSERT_TRUE(lote.GerarXML());
  // The copied detail still has a vST of 2, yet the expected text closes detEvento right after
  // vICMS: without dest no vST is written.
  EXPECT_TRUE(lote.Gerador.ArquivoFormatoXML.contains(
      QStringLiteral("<IE>110042490114</IE><vNF>150.00</vNF><vICMS>18.00</vICMS></detEvento>")))
      << lote.Gerador.ArquivoFormatoXML.toStdString();
}

TEST_F(EventoNFe, LerFromIni) {
  // Reading stops at the first numbered section without chNFe. EVENTO002 has none, so EVENTO003 is
  // not reached although it is complete.
  const QString ini = QStringLiteral(
      "[EVENTO]\nidLote=7\n"
      "[EVENTO001]\nchNFe=%1\ntpEvento=110111\nnSeqEvento=1\ndhEvento=10/05/2019 10:00:00\nnProt=135190000000001\n"
      "xJust=Cliente desistiu da compra\n"
      "[EVENTO002]\ncNPJ=1\n"
      "[EVENTO003]\nchNFe=%1\ntpEvento=110110\nxCorrecao=nunca lido\n").arg(kChaveNFe);
  ASSERT_TRUE(lote.LerFromIni(ini));
  EXPECT_EQ(7, lote.idLote);
  ASSERT_EQ(1, lote.Evento.Count());
  const TInfEvento& e = lote.Evento[0].InfEvento;
  EXPECT_EQ(teCancelamento, e.tpEvento);
  // The INI date is day first: 10/05/2019 is 10 May.
  EXPECT_EQ(kData, e.dhEvento);
  EXPECT_EQ(QStringLiteral("1.00"), e.versaoEvento);
  EXPECT_EQ(QStringLiteral("135190000000001"), e.detEvento.nProt);
  EXPECT_EQ(CondicaoUsoPadrao(), e.detEvento.xCondUso());

  // A correction-letter INI ignores tpEvento; idLote falls back to the CCE section.
  ASSERT_TRUE(lote.LerFromIni(QStringLiteral("[CCE]\nidLote=9\n[EVENTO001]\nchNFe=%1\ntpEvento=110111\n"
                                             "xCorrecao=Texto da correcao\n").arg(kChaveNFe), true));
  EXPECT_EQ(9, lote.idLote);
  // Still one event after the second read: the batch is replaced, not extended.
  ASSERT_EQ(1, lote.Evento.Count());
  EXPECT_EQ(teCCe, lote.Evento[0].InfEvento.tpEvento);
}

TEST(EventoNFeRetorno, LoteComTresEventos) {
  TRetEventoNFe r;
  // The lot and its events use the same tag names, such as cStat, with different values: 128 for
  // the lot, then 135, 573 and 136. The reader must keep the levels apart.
  r.Leitor.Arquivo = QStringLiteral(
      "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
      "<verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
      "<retEvento versao=\"1.00\"><infEvento Id=\"ID1\"><tpAmb>2</tpAmb><cStat>135</cStat><chNFe>%1</chNFe>"
      "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2019-05-10T10:00:05-03:00</dhRegEvento>"
      "<nProt>135190000000002</nProt></infEvento></retEvento>"
      "<retEvento versao=\"1.00\"><infEvento><cStat>573</cStat><xMotivo>Rejeicao: Duplicidade de Evento</xMotivo>"
      "<CPFDest>12345678909</CPFDest></infEvento></retEvento>"
      "<retEvento versao=\"1.00\"><infEvento><cStat>136</cStat><chNFePend>%1</chNFePend></infEvento></retEvento>"
      "</retEnvEvento>").arg(kChaveNFe);
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(128, r.cStat);
  EXPECT_EQ(1, r.idLote);
  ASSERT_EQ(3, r.retEvento.Count());
  const TRetInfEvento& a = r.retEvento[0].RetInfEvento;
  EXPECT_EQ(QStringLiteral("ID1"), a.Id);
  EXPECT_EQ(teCancelamento, a.tpEvento);
  // The expected time is the clock time as written, 10:00:05, built without the -03:00 offset.
  EXPECT_EQ(QDateTime(QDate(2019, 5, 10), QTime(10, 0, 5)), a.dhRegEvento);
  // XML keeps the infEvento element with its own tags, without the retEvento around it.
  EXPECT_TRUE(a.XML.startsWith(QStringLiteral("<infEvento Id=\"ID1\">")));
  EXPECT_TRUE(a.XML.endsWith(QStringLiteral("</infEvento>")));
  // CNPJDest takes either document; here it is filled from a CPFDest tag.
  EXPECT_EQ(QStringLiteral("12345678909"), r.retEvento[1].RetInfEvento.CNPJDest);
  ASSERT_EQ(1, r.retEvento[2].RetInfEvento.chNFePend.Count());
  EXPECT_EQ(kChaveNFe, r.retEvento[2].RetInfEvento.chNFePend[0].ChavePend);

  // A root element that is no event answer gives false, not an exception.
  TRetEventoNFe nada;
  nada.Leitor.Arquivo = QStringLiteral("<retConsStatServ/>");
  EXPECT_FALSE(nada.LerXml());
}

TEST(EventoNFeRetorno, EPECDeNFCeComVNFForaDoDestLeZero) {
  TRetEventoNFe r;
  r.Leitor.Arquivo = QStringLiteral(
      "<procEventoNFe><evento><infEvento Id=\"X\"><tpEvento>110140</tpEvento><detEvento versao=\"1.00\">"
      "<IE>110042490114</IE><vNF>150.00</vNF></detEvento></infEvento></evento></procEventoNFe>");
  ASSERT_TRUE(r.LerXml());
  // vNF stands directly in detEvento here, not in dest, and the amount stays zero, while IE from
  // the same level is read.
  EXPECT_EQ(Currency(), r.InfEvento.detEvento.vNF);
  EXPECT_EQ(QStringLiteral("110042490114"), r.InfEvento.detEvento.IE);
  // A cancellation without xCondUso still shows the standard text.
  EXPECT_EQ(CondicaoUsoPadrao(), r.InfEvento.detEvento.xCondUso());
}

TEST_F(EventoNFe, NomesDeArquivo) {
  // The batch needs one event, because some names are built from its key. The type passed to
  // ObterNomeArquivo chooses the pattern, whatever type the event itself has.
  Novo(teEPECNFe);
  lote.idLote = 12;
  // Correction letters, cancellations and manifestations are named by lot number, here 12; EPEC
  // and extension events by the 44-digit key.
  EXPECT_EQ(QStringLiteral("12-cce.xml"), lote.ObterNomeArquivo(teCCe));
  EXPECT_EQ(QStringLiteral("12-can-eve.xml"), lote.ObterNomeArquivo(teCancSubst));
  EXPECT_EQ(QStringLiteral("12-man-des.xml"), lote.ObterNomeArquivo(teManifDestCiencia));
  EXPECT_EQ(kChaveNFe + QStringLiteral("-ped-epec.xml"), lote.ObterNomeArquivo(teEPECNFe));
  EXPECT_EQ(kChaveNFe + QStringLiteral("-can-prorr.xml"), lote.ObterNomeArquivo(teCanPedProrrog2));
  EXPECT_THROW(lote.ObterNomeArquivo(teRegistroCTe), pcnEnvEventoNFe::EventoException);
}

}  // namespace
