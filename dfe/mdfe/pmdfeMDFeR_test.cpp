// The MDF-e reader: what the writer wrote reads back to the same model
// (signed and processed forms), the forms of the earlier layout, the rules
// of the vehicle UF and of the transport unit's own quantity, and the two
// identification failures.
#include "dfe/mdfe/MDFeTeste.h"
#include "dfe/mdfe/pmdfeMDFeR.h"
#include "dfe/mdfe/pmdfeMDFeW.h"

#include "voza/base/Exception.h"

namespace {

using mdfeteste::Autorizar;
using mdfeteste::Fixture;
using mdfeteste::FusoDosTestes;
using mdfeteste::PreencherAereo;
using mdfeteste::PreencherAquav;
using mdfeteste::PreencherFerrov;
using mdfeteste::PreencherRodo;
using mdfeteste::PreencherRodo100;
using mdfeteste::kCSRT;
using mdfeteste::kChave;
using mdfeteste::kChaveNFe;

class LeitorMDFe : public FusoDosTestes {};

// ASSERT_TRUE returns from this helper alone, so a false LerXml marks the test as failed while the
// caller goes on with whatever was read. An exception of the reader passes through to the test.
void Ler(TMDFe& m, const QString& xml) {
  TMDFeR r(m);
  r.Leitor.Arquivo = xml;
  ASSERT_TRUE(r.LerXml());
}

// What the writer reduces (digits, padded number) and what the reader
// leaves out or takes from elsewhere (road seals, RNTRC and CIOT of
// infANTT, the CSRT group the writer computed).
void AjustarEmitente(TMDFe& m) {
  // These are the texts as they stand in the XML. GerarEmit passes IE and fone through
  // SomenteNumeros and nro through AjustarNumeroEndereco, so the written model must take the same
  // form before it is compared.
  m.Emit.IE = QStringLiteral("9012345678");
  m.Emit.enderEmit.nro = QStringLiteral("005");
  m.Emit.enderEmit.fone = QStringLiteral("4133334444");
}

// Call it after GerarXml: clearing lacRodo or changing the CIOT holder earlier would change the
// XML under test.
void AjustarAoLido(TMDFe& m) {
  AjustarEmitente(m);
  m.rodo.infANTT.infCIOT[0].CNPJCPF = QStringLiteral("78393592000146");
  m.rodo.lacRodo.Clear();
  // Taken from infANTT, whose values the reader also puts in these two fields for a 3.00 document;
  // the CIOT is that of the first infCIOT entry, so the fixture needs at least one.
  m.rodo.RNTRC = m.rodo.infANTT.RNTRC;
  m.rodo.CIOT = m.rodo.infANTT.infCIOT[0].CIOT;
  m.infRespTec.idCSRT = 1;
  // The hash depends on kCSRT and on the access key built from the fixture. A change to either,
  // even to the number or the date of the manifest, needs a new text here.
  m.infRespTec.hashCSRT = QStringLiteral("BzskFUJFnePex6R6u+aeFCEDx10=");
}

TEST_F(LeitorMDFe, EscritoELidoDaOMesmoModelo) {
  for (const bool processado : {false, true}) {
    TMDFe m;
    PreencherRodo(m);
    // Must come before GerarXml, which chooses the mdfeProc form by a filled nProt.
    if (processado) Autorizar(m);
    TMDFeW w(m);
    // GerarInfRespTec writes the CSRT group when both the number and the code are set; with one of
    // them missing, the idCSRT and hashCSRT expected by AjustarAoLido would not be read back.
    w.IdCSRT = 1;
    w.CSRT = kCSRT;
    ASSERT_TRUE(w.GerarXml());
    TMDFe lido;
    Ler(lido, w.Gerador.ArquivoFormatoXML);
    AjustarAoLido(m);
    // The larger groups are compared on their own first, so that a failure points to the group;
    // the comparison of the whole model then covers the rest. It also needs the Id, cDV and cMDF
    // that GerarXml stored in m.
    EXPECT_EQ(m.rodo, lido.rodo);
    EXPECT_EQ(m.infDoc, lido.infDoc);
    EXPECT_EQ(m.Ide, lido.Ide);
    EXPECT_TRUE(m == lido) << (processado ? "mdfeProc" : "MDFe");
    EXPECT_EQ(processado ? QStringLiteral("941190000012345") : QString(), lido.procMDFe.nProt);
  }
  // The fixture files read alike.
  TMDFe assinado, processado;
  Ler(assinado, Fixture(QStringLiteral("mdfe-rodo-300.xml")));
  Ler(processado, Fixture(QStringLiteral("mdfeProc-rodo-300.xml")));
  // The protocol is checked before the Assign below overwrites it with that of the signed file.
  // After that copy the two models must be equal, so the protocol is the one difference allowed
  // between both forms.
  EXPECT_EQ(215, processado.procMDFe.cMsg);
  EXPECT_EQ(QStringLiteral("Aviso & teste <c>"), processado.procMDFe.xMsg);
  processado.procMDFe.Assign(assinado.procMDFe);
  EXPECT_TRUE(assinado == processado);
  // The vehicle's UF follows tpCar; the owner's stays in prop; the owner's
  // RNTRC does not reach rodo.
  EXPECT_EQ(QStringLiteral("SC"), assinado.rodo.veicTracao.UF);
  EXPECT_EQ(QStringLiteral("PR"), assinado.rodo.veicTracao.prop.UF);
  EXPECT_EQ(QStringLiteral("12345678"), assinado.rodo.RNTRC);
  // Eleven digits: in spite of its name the field also takes a payer identified by CPF.
  EXPECT_EQ(QStringLiteral("12345678909"), assinado.rodo.infANTT.valePed.disp[0].CNPJPg);
  EXPECT_EQ(0, assinado.rodo.lacRodo.Count());
}

TEST_F(LeitorMDFe, OutrosModaisELayoutAnterior) {
  struct Caso {
    const char* Nome;
    void (*Preencher)(TMDFe&);
  };
  for (const Caso& c : {Caso{"aereo", PreencherAereo}, Caso{"aquaviario", PreencherAquav},
                        Caso{"ferroviario", PreencherFerrov}, Caso{"rodoviario 1.00", PreencherRodo100}}) {
    TMDFe m;
    c.Preencher(m);
    TMDFeW w(m);
    // GerarXml returns false as soon as there is one alert, so the list of alerts in the message
    // tells why a case failed.
    EXPECT_TRUE(w.GerarXml()) << c.Nome << "\n" << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    TMDFe lido;
    Ler(lido, w.Gerador.ArquivoFormatoXML);
    AjustarEmitente(m);
    // Each case compares the groups of every modal, not just its own, so data read into the wrong
    // modal also fails.
    EXPECT_EQ(m.aereo, lido.aereo) << c.Nome;
    EXPECT_EQ(m.aquav, lido.aquav) << c.Nome;
    EXPECT_EQ(m.ferrov, lido.ferrov) << c.Nome;
    EXPECT_EQ(m.rodo, lido.rodo) << c.Nome;
    EXPECT_EQ(m.infDoc, lido.infDoc) << c.Nome;
    EXPECT_TRUE(m == lido) << c.Nome;
  }
}

TEST_F(LeitorMDFe, LayoutAnterior) {
  // Written by hand because the writer leaves tpTransp, seg, peri and indReentrega out at 1.00: a
  // round trip could not show that the reader passes over them. The text mixes such elements with
  // those the layout did have, namely RNTRC and CIOT directly under rodo, the toll voucher and
  // veicPrincipal.
  const QString xml = QStringLiteral(
      "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"1.00\" Id=\"MDFe%1\"><ide>"
      "<cUF>41</cUF><tpTransp>2</tpTransp><cMDF>10293849</cMDF><modal>1</modal><indCanalVerde>1</indCanalVerde>"
      "</ide><infModal versaoModal=\"1.00\"><rodo><RNTRC>11111111</RNTRC><CIOT>222222222222</CIOT>"
      "<infANTT><RNTRC>33333333</RNTRC></infANTT>"
      "<veicPrincipal><placa>OLD1234</placa><tara>900</tara><tpCar>01</tpCar><UF>PR</UF></veicPrincipal>"
      "<valePed><disp><CNPJForn>11222333000181</CNPJForn><CNPJPg>11444777000161</CNPJPg><nCompra>7</nCompra>"
      "<vValePed>9.99</vValePed></disp></valePed></rodo></infModal>"
      "<infDoc><infMunDescarga><cMunDescarga>3550308</cMunDescarga><infNFe><chNFe>%2</chNFe>"
      "<indReentrega>1</indReentrega><peri><nONU>1203</nONU></peri></infNFe></infMunDescarga></infDoc>"
      "<seg><nApol>1</nApol></seg></infMDFe></MDFe>")
                          .arg(kChave, kChaveNFe);
  TMDFe m;
  Ler(m, xml);
  EXPECT_EQ(1.0, m.infMDFe.versao);
  EXPECT_EQ(QStringLiteral("OLD1234"), m.rodo.veicTracao.placa);
  EXPECT_EQ(QStringLiteral("PR"), m.rodo.veicTracao.UF);
  ASSERT_EQ(1, m.rodo.valePed.disp.Count());
  EXPECT_EQ(QStringLiteral("11444777000161"), m.rodo.valePed.disp[0].CNPJPg);
  // The text has 9.99, yet the field stays at zero: the voucher is read at 1.00, but without its
  // value.
  EXPECT_EQ(0, m.rodo.valePed.disp[0].vValePed.Raw());
  EXPECT_EQ(QStringLiteral("11111111"), m.rodo.RNTRC);
  // The text says 2 here and 1 for indCanalVerde; both must come out as if the elements were
  // absent.
  EXPECT_EQ(ttNenhum, m.Ide.tpTransp);
  EXPECT_EQ(tiNao, m.Ide.indCanalVerde);
  EXPECT_TRUE(m.rodo.infANTT.RNTRC.isEmpty());
  EXPECT_EQ(0, m.seg.Count());
  const auto& nfe = m.infDoc.infMunDescarga[0].infNFe[0];
  EXPECT_TRUE(nfe.indReentrega.isEmpty());
  EXPECT_EQ(0, nfe.peri.Count());
}

TEST_F(LeitorMDFe, RegrasDoLeitor) {
  // The cMDF is there because an empty one raises a conversion error. Both marks are replaced in
  // one call of arg, and the body is appended afterwards, so a percent sign in either is not taken
  // for a mark.
  const QString cabeca = QStringLiteral("<MDFe><infMDFe versao=\"3.00\" Id=\"MDFe%1\"><ide><cMDF>1</cMDF>%2</ide>");
  auto documento = [&](const QString& ide, const QString& corpo) {
    return cabeca.arg(kChave, ide) + corpo + QStringLiteral("</infMDFe></MDFe>");
  };
  auto unidade = [&](const QString& conteudo) {
    return documento(QString(), QStringLiteral("<infDoc><infMunDescarga><infNFe><infUnidTransp>") + conteudo +
                                    QStringLiteral("</infUnidTransp></infNFe></infMunDescarga></infDoc>"));
  };
  // Both load units carry a qtdRat of their own, the same tag as that of the transport unit around
  // them, which gives a search by name alone a wrong value to find.
  const QString carga1 = QStringLiteral("<infUnidCarga><idUnidCarga>C1</idUnidCarga><qtdRat>1.00</qtdRat></infUnidCarga>");
  const QString carga2 = QStringLiteral("<infUnidCarga><idUnidCarga>C2</idUnidCarga><qtdRat>2.00</qtdRat></infUnidCarga>");
  struct Caso {
    QString Xml;
    double Quantidade;
  };
  // With 1.00 and 2.00 in the load units, the transport unit must give 12.5 when it has its own
  // element and 0 when it has none. The third case shows that a decimal comma is accepted: "3,25"
  // is 3.25.
  for (const Caso& c : {Caso{unidade(carga1 + carga2 + QStringLiteral("<qtdRat>12.5</qtdRat>")), 12.5},
                        Caso{unidade(carga1 + carga2), 0}, Caso{unidade(QStringLiteral("<qtdRat>3,25</qtdRat>")), 3.25}}) {
    TMDFe m;
    Ler(m, c.Xml);
    const auto& u = m.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0];
    EXPECT_DOUBLE_EQ(c.Quantidade, u.qtdRat) << c.Xml.toStdString();
  }
  {
    TMDFe m;
    Ler(m, unidade(carga1 + carga2 + QStringLiteral("<qtdRat>12.5</qtdRat>")));
    const auto& u = m.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp[0];
    ASSERT_EQ(2, u.infUnidCarga.Count());
    EXPECT_DOUBLE_EQ(2.0, u.infUnidCarga[1].qtdRat);
  }

  // Indicators: only "1" is tiSim.
  for (const auto& [texto, esperado] : {std::pair{"<indCanalVerde>1</indCanalVerde>", tiSim},
                                        std::pair{"<indCanalVerde>0</indCanalVerde>", tiNao}, std::pair{"", tiNao}}) {
    TMDFe m;
    // Starts as tiSim so that the case without the element proves that the reader sets tiNao,
    // rather than finding it there already.
    m.Ide.indCanalVerde = tiSim;
    Ler(m, documento(QString::fromLatin1(texto), QString()));
    EXPECT_EQ(esperado, m.Ide.indCanalVerde) << texto;
  }

  // The QR text without its CDATA markers; no infModal leaves the modals alone.
  TMDFe m;
  m.aereo.nVoo = QStringLiteral("PRESET");
  // Does not use documento, since infMDFeSupl stands beside infMDFe and the body has to close that
  // group itself.
  Ler(m, cabeca.arg(kChave, QString()) +
             QStringLiteral("</infMDFe><infMDFeSupl><qrCodMDFe><![CDATA[https://x/qr?chMDFe=1&tpAmb=2]]>"
                            "</qrCodMDFe></infMDFeSupl></MDFe>"));
  EXPECT_EQ(QStringLiteral("https://x/qr?chMDFe=1&tpAmb=2"), m.infMDFeSupl.qrCodMDFe);
  EXPECT_EQ(QStringLiteral("PRESET"), m.aereo.nVoo);
}

TEST_F(LeitorMDFe, CodigoNumericoQueNaoENumero) {
  TMDFe m;
  TMDFeR r(m);
  r.Leitor.Arquivo = QStringLiteral("<MDFe><infMDFe versao=\"3.00\" Id=\"MDFe%1\"><ide><cUF>41</cUF><cMDF></cMDF>"
                                    "</ide></infMDFe></MDFe>")
                         .arg(kChave);
  // An empty cMDF is not read as zero. cUF comes before it and is already in the model when the
  // error is raised.
  EXPECT_ANY_THROW(r.LerXml());
  EXPECT_EQ(41, m.Ide.cUF);  // what was read before stays
}

TEST_F(LeitorMDFe, DocumentoSemIdentificacao) {
  struct Caso {
    QString Xml;
    QString Mensagem;
    QString Id;
    double Versao;
  };
  // The Id is judged before the version. In the second case the Id is present but holds no key, so
  // the message is the same as for a missing one, the text stays in the model and the version
  // remains 0 although the document says 3.00. In the third the Id is good and the missing version
  // leaves -1.
  const Caso casos[] = {
      {QStringLiteral("<MDFe><infMDFe versao=\"3.00\"><ide/></infMDFe></MDFe>"),
       QStringLiteral("Não encontrei o atributo: Id"), QString(), 0},
      {QStringLiteral("<MDFe><infMDFe Id=\"MDFeABC\" versao=\"3.00\"/></MDFe>"),
       QStringLiteral("Não encontrei o atributo: Id"), QStringLiteral("MDFeABC"), 0},
      {QStringLiteral("<MDFe><infMDFe Id=\"MDFe%1\"><ide/></infMDFe></MDFe>").arg(kChave),
       QStringLiteral("Não encontrei o atributo: versao"), QStringLiteral("MDFe") + kChave, -1},
  };
  for (const Caso& c : casos) {
    TMDFe m;
    TMDFeR r(m);
    r.Leitor.Arquivo = c.Xml;
    try {
      r.LerXml();
      ADD_FAILURE() << c.Xml.toStdString();
    } catch (const Exception& e) {
      EXPECT_EQ(c.Mensagem, e.Message());
    }
    // Checked after the catch, because the model keeps what was read up to the error.
    EXPECT_EQ(c.Id, m.infMDFe.Id);
    EXPECT_EQ(c.Versao, m.infMDFe.versao);
  }
}

}  // namespace
