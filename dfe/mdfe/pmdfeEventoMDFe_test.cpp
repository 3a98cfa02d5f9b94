// The MDF-e events: the four documents against hand-made fixtures, the
// rules of the Id, the author's document and the zone, reading events and
// answers back, the INI form and the file names.
#include "dfe/mdfe/MDFeTeste.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"

#include <QtCore/QTemporaryDir>

#include <functional>

namespace {

using mdfeteste::Analisavel;
using mdfeteste::FusoDosTestes;
using mdfeteste::kChave;
using mdfeteste::kChaveNFe;

class EventoMDFe : public FusoDosTestes {};

// The reference stays valid because the list never moves its entries, so tests may go on changing
// the event after this returns. No authority code is set, which leaves it to be derived from the
// key.
TInfEvento& Novo(TEventoMDFe& ev, TpcnTpEvento tipo, int seq = 1) {
  ev.Versao = QStringLiteral("3.00");
  TInfEvento& e = ev.Evento.New().InfEvento;
  e.tpAmb = taHomologacao;
  // The punctuation is there to be removed: the document and the event read back must hold
  // 78393592000146.
  e.CNPJCPF = QStringLiteral("78.393.592/0001-46");
  e.chMDFe = kChave;
  e.dhEvento = QDateTime(QDate(2019, 6, 12), QTime(10, 0, 0));
  e.tpEvento = tipo;
  e.nSeqEvento = seq;
  // Fifteen digits, the exact size GerarXML asks of nProt.
  e.detEvento.nProt = QStringLiteral("941190000012345");
  return e;
}

// One event type with its expected file; Preencher sets the details that only this type needs on
// top of what Novo gives.
struct CasoEvento {
  const char* Arquivo;
  TpcnTpEvento Tipo;
  int Seq;
  std::function<void(TDetEvento&)> Preencher;
};

// The order matters: another test takes the document inclusion by its index, 3.
const CasoEvento kEventos[] = {
    {"evento-cancelamento.xml", teCancelamento, 1,
     [](TDetEvento& d) { d.xJust = QStringLiteral("Erro na digitacao do manifesto"); }},
    {"evento-encerramento.xml", teEncerramento, 1,
     [](TDetEvento& d) {
       d.dtEnc = QDate(2019, 6, 12);
       d.cUF = 35;
       d.cMun = 3550308;
     }},
    {"evento-inclusao-condutor.xml", teInclusaoCondutor, 2,
     [](TDetEvento& d) {
       // The driver event has no nProt element, so a value left here would not come back and the
       // comparison after reading would fail.
       d.nProt.clear();
       d.xNome = QStringLiteral("Maria Souza");
       d.CPF = QStringLiteral("98765432100");
     }},
    {"evento-inclusao-dfe.xml", teInclusaoDFe, 1,
     [](TDetEvento& d) {
       d.cMunCarrega = 4106902;
       d.xMunCarrega = QStringLiteral("Curitiba");
       // The reference is needed: a plain auto would fill a copy and leave the entry in the list
       // blank.
       auto& a = d.infDoc.New();
       a.cMunDescarga = 3550308;
       a.xMunDescarga = QStringLiteral("Sao Paulo");
       a.chNFe = kChaveNFe;
       auto& b = d.infDoc.New();
       b.cMunDescarga = 3509502;
       b.xMunDescarga = QStringLiteral("Campinas");
       b.chNFe = kChaveNFe;
     }},
};

// Writes each event, compares the text with its fixture and then reads that same text back, so
// writer and reader are checked against each other as well as against the file.
TEST_F(EventoMDFe, QuatroEventosIguaisAosArquivos) {
  for (const CasoEvento& c : kEventos) {
    TEventoMDFe ev;
    // Refers to the entry inside ev, so the Id that GerarXML stores there is visible through e
    // further down.
    TInfEvento& e = Novo(ev, c.Tipo, c.Seq);
    c.Preencher(e.detEvento);
    EXPECT_TRUE(ev.GerarXML()) << c.Arquivo << ev.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_GOLDEN(QString::fromLatin1(c.Arquivo), ev.Gerador.ArquivoFormatoXML.toUtf8());
    EXPECT_TRUE(Analisavel(ev.Gerador.ArquivoFormatoXML));

    // Read back: the event as written.
    TEventoMDFe lido;
    EXPECT_TRUE(lido.LerXMLFromString(ev.Gerador.ArquivoFormatoXML)) << c.Arquivo;
    ASSERT_EQ(1, lido.Evento.Count());
    const TInfEvento& l = lido.Evento[0].InfEvento;
    EXPECT_EQ(e.Id, l.Id);
    EXPECT_EQ(41, l.cOrgao());
    EXPECT_EQ(c.Tipo, l.tpEvento);
    EXPECT_EQ(c.Seq, l.nSeqEvento);
    EXPECT_EQ(QStringLiteral("78393592000146"), l.CNPJCPF);
    // The text carries an offset, as the version is 3.00, and the reader must still return the
    // 10:00 that was set.
    EXPECT_EQ(e.dhEvento, l.dhEvento);
    EXPECT_EQ(QStringLiteral("3.00"), l.versaoEvento);
    // The writer takes the description from the type table and not from detEvento, so the value
    // read is compared with the table's text.
    EXPECT_EQ(e.DescEvento(), l.detEvento.descEvento);
    EXPECT_EQ(e.detEvento.nProt, l.detEvento.nProt);
    EXPECT_EQ(e.detEvento.xJust, l.detEvento.xJust);
    EXPECT_EQ(e.detEvento.dtEnc, l.detEvento.dtEnc);
    EXPECT_EQ(e.detEvento.cMun, l.detEvento.cMun);
    EXPECT_EQ(e.detEvento.xNome, l.detEvento.xNome);
    EXPECT_EQ(e.detEvento.CPF, l.detEvento.CPF);
    // Stops the test on a different count, since indexing past the end of the shorter list would
    // raise out_of_range.
    ASSERT_EQ(e.detEvento.infDoc.Count(), l.detEvento.infDoc.Count());
    for (int i = 0; i < l.detEvento.infDoc.Count(); ++i)
      EXPECT_EQ(e.detEvento.infDoc[i].cMunDescarga, l.detEvento.infDoc[i].cMunDescarga);
  }
}

TEST_F(EventoMDFe, IdOrgaoFusoEAutor) {
  TEventoMDFe ev;
  TInfEvento& e = Novo(ev, teEncerramento);
  // The result is not checked because the closing details are left blank here; only the Id and the
  // text matter.
  ev.GerarXML();
  // Reads as ID, 110112 for the closing, the 44 digits of the key and 01 for the sequence.
  EXPECT_EQ(QStringLiteral("ID1101124119067839359200014658001000001234110293849701"), e.Id);
  EXPECT_TRUE(ev.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<cOrgao>41</cOrgao>")));

  // No zone outside 3.00.
  ev.Versao = QStringLiteral("1.00");
  ev.GerarXML();
  // The closing tag right after the seconds is what shows that no offset was added.
  EXPECT_TRUE(ev.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<dhEvento>2019-06-12T10:00:00</dhEvento>")));

  // Escrito must appear in the XML. An empty Alerta means that GerarXML must return true;
  // otherwise it must return false and report that text.
  struct Caso {
    const char* Nome;
    QString Chave;
    QString Autor;
    QString Escrito;
    QString Alerta;
  };
  // The first 43 digits of a key: 41, 1906, the author 00012345678909, 58, and then the series
  // 920, which lies within 910 to 969.
  const QString chave920 = QStringLiteral("4119060001234567890958920000001234110293849");
  int dv = 0;
  // The check digit completes the key to 44 digits; with a wrong one the series case would get the
  // invalid key alert and fail.
  CalcularDigitoChave(dv, chave920);
  // The wrong key has its last digit changed from 7 to 0. The 12-digit author expects tpAmb and
  // chMDFe side by side, with no author element between them. The invalid CPF is still written,
  // next to its alert.
  const Caso casos[] = {
      {"chave errada", kChave.left(43) + QLatin1Char('0'), QStringLiteral("78393592000146"),
       QStringLiteral("<CNPJ>78393592000146</CNPJ>"), QStringLiteral("ID:EP08/chMDFe() - Chave de MDFe inválida.")},
      {"série 920: o CPF do CNPJ", chave920 + QString::number(dv), QStringLiteral("00012345678909"),
       QStringLiteral("<CPF>12345678909</CPF>"), QString()},
      {"12 dígitos: nenhum documento", kChave, QStringLiteral("123456789012"), QStringLiteral("</tpAmb><chMDFe>"),
       QString()},
      {"CPF inválido", kChave, QStringLiteral("12345678900"), QStringLiteral("<CPF>12345678900</CPF>"),
       QStringLiteral("ID:HP11/CPF(CPF) - Conteúdo inválido.")},
  };
  for (const Caso& c : casos) {
    TEventoMDFe v;
    TInfEvento& i = Novo(v, teCancelamento);
    i.chMDFe = c.Chave;
    i.CNPJCPF = c.Autor;
    // 29 characters, within the 15 to 255 allowed, so that xJust adds no alert of its own to the
    // cases that expect none.
    i.detEvento.xJust = QStringLiteral("Justificativa do cancelamento");
    const bool ok = v.GerarXML();
    const QString alertas = v.Gerador.ListaDeAlertas.join(QLatin1Char('\n'));
    EXPECT_TRUE(v.Gerador.ArquivoFormatoXML.contains(c.Escrito)) << c.Nome << "\n"
                                                                  << v.Gerador.ArquivoFormatoXML.toStdString();
    if (c.Alerta.isEmpty()) {
      EXPECT_TRUE(ok) << c.Nome << "\n" << alertas.toStdString();
    } else {
      EXPECT_FALSE(ok) << c.Nome;
      EXPECT_TRUE(alertas.contains(c.Alerta)) << c.Nome << "\n" << alertas.toStdString();
    }
  }

  // A short Id is reported; alerts of a call stay for the next one.
  TEventoMDFe curto;
  // A key of 3 digits gives an Id of 2 + 6 + 3 + 2 = 13 characters, below the 54 required.
  Novo(curto, teCancelamento).chMDFe = QStringLiteral("123");
  EXPECT_FALSE(curto.GerarXML());
  EXPECT_TRUE(curto.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).contains(QStringLiteral("ID de Evento inválido")));
  curto.Evento[0].InfEvento.chMDFe = kChave;
  curto.Evento[0].InfEvento.detEvento.xJust = QStringLiteral("Justificativa do cancelamento");
  // The event now holds the same data as a passing one, so the false comes from the alerts of the
  // first call.
  EXPECT_FALSE(curto.GerarXML());
}

TEST_F(EventoMDFe, LeituraDeRespostasEEventosProcessados) {
  // A processed event with the event's own signature.
  TEventoMDFe ev;
  TInfEvento& e = Novo(ev, teInclusaoDFe);
  kEventos[3].Preencher(e.detEvento);
  TSignature& s = ev.Evento[0].signature;
  // The URI has to be set before GerarXML, since an empty one leaves the signature out. It is #
  // followed by the Id the event will get with sequence 1.
  s.URI = QStringLiteral("#ID110115") + kChave + QStringLiteral("01");
  s.DigestValue = QStringLiteral("ZGlnZXN0");
  s.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
  s.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
  ev.GerarXML();
  // The answer is added by hand around the generated event, so the text has two infEvento elements
  // and the reader must tell them apart.
  const QString proc = QStringLiteral("<procEventoMDFe versao=\"3.00\">") + ev.Gerador.ArquivoFormatoXML +
                       QStringLiteral("<retEventoMDFe versao=\"3.00\"><infEvento Id=\"ID9411\"><tpAmb>2</tpAmb>"
                                      "<verAplic>RS1</verAplic><cOrgao>41</cOrgao><cStat>135</cStat>"
                                      "<xMotivo>Evento registrado</xMotivo><chMDFe>") +
                       kChave +
                       QStringLiteral("</chMDFe><tpEvento>110115</tpEvento><nSeqEvento>1</nSeqEvento>"
                                      "<dhRegEvento>2019-06-12T10:00:05-03:00</dhRegEvento><nProt>941190000099003"
                                      "</nProt></infEvento></retEventoMDFe></procEventoMDFe>");
  TRetEventoMDFe r;
  r.Leitor.Arquivo = proc;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(2, r.InfEvento.detEvento.infDoc.Count());
  EXPECT_EQ(QStringLiteral("Campinas"), r.InfEvento.detEvento.infDoc[1].xMunDescarga);
  EXPECT_EQ(s.URI, r.signature.URI);
  EXPECT_EQ(s.SignatureValue, r.signature.SignatureValue);
  EXPECT_EQ(s.X509Certificate, r.signature.X509Certificate);
  ASSERT_EQ(1, r.retEvento.Count());
  const TRetInfEvento& ret = r.retEvento[0].RetInfEvento;
  EXPECT_EQ(QStringLiteral("941190000099003"), ret.nProt);
  EXPECT_EQ(teInclusaoDFe, ret.tpEvento);
  // The answer's time has an offset of -03:00 and is expected as the plain 10:00:05.
  EXPECT_EQ(QDateTime(QDate(2019, 6, 12), QTime(10, 0, 5)), ret.dhRegEvento);
  // The kept XML must begin at the answer's infEvento; the event's own has an Id starting with
  // ID110115.
  EXPECT_TRUE(ret.XML.startsWith("<infEvento Id=\"ID9411\">"));
  // The status, environment, reason and version of the answer must also be found on the reader
  // itself, not just in the list entry.
  EXPECT_EQ(135, r.cStat);
  EXPECT_EQ(taHomologacao, r.tpAmb);
  EXPECT_EQ(QStringLiteral("Evento registrado"), r.xMotivo);
  EXPECT_EQ(QStringLiteral("3.00"), r.versao);

  // Loaded as a stored event: the answer goes to the entry too.
  TEventoMDFe carregado;
  EXPECT_TRUE(carregado.LerXMLFromString(proc));
  EXPECT_EQ(QStringLiteral("941190000099003"), carregado.Evento[0].RetInfEvento.nProt);
  EXPECT_EQ(s.DigestValue, carregado.Evento[0].signature.DigestValue);

  // A stored event file.
  TEventoMDFe doArquivo;
  // The same file serves as the expected output of the closing event above, so a change of that
  // document touches both tests.
  EXPECT_TRUE(doArquivo.LerXML(QDir(testsupport::TestDataDir()).filePath(QStringLiteral("evento-encerramento.xml"))));
  ASSERT_EQ(1, doArquivo.Evento.Count());
  EXPECT_EQ(3550308, doArquivo.Evento[0].InfEvento.detEvento.cMun);
  EXPECT_EQ(QDate(2019, 6, 12), doArquivo.Evento[0].InfEvento.detEvento.dtEnc);

  // An answer without infEvento; a text with neither group; an unknown code.
  TRetEventoMDFe vazio;
  vazio.Leitor.Arquivo = QStringLiteral("<retEnvEvento versao=\"3.00\"><cStat>128</cStat></retEnvEvento>");
  EXPECT_TRUE(vazio.LerXml());
  // An answer entry is expected even though no infEvento came with it; its fields then hold
  // nothing from the text.
  EXPECT_EQ(1, vazio.retEvento.Count());
  TRetEventoMDFe nada;
  nada.Leitor.Arquivo = QStringLiteral("<outro/>");
  EXPECT_FALSE(nada.LerXml());
  EXPECT_EQ(0, nada.retEvento.Count());
  TRetEventoMDFe desconhecido;
  desconhecido.Leitor.Arquivo = QStringLiteral("<eventoMDFe><infEvento Id=\"x\"><tpEvento>110113</tpEvento>"
                                               "</infEvento></eventoMDFe>");
  // An unknown type does not fail the reading. A caller notices it only by teNaoMapeado in the
  // event.
  EXPECT_TRUE(desconhecido.LerXml());
  EXPECT_EQ(teNaoMapeado, desconhecido.InfEvento.tpEvento);
  // A date that is not one makes the reading false, without raising.
  TRetEventoMDFe data;
  data.Leitor.Arquivo = QStringLiteral("<eventoMDFe><infEvento><dhEvento>2019-13-45T99:00:00</dhEvento>"
                                       "</infEvento></eventoMDFe>");
  EXPECT_FALSE(data.LerXml());
}

TEST(EventoMDFeIni, EventosDoIniENomes) {
  // Both events use the same key through %1. The infDoc sections stand after the events although
  // they are loaded first, as sections are looked up by name. FIM closes each of the two series.
  const QString ini = QStringLiteral(
      "[EVENTO]\nidLote=7\n"
      "[EVENTO001]\nchMDFe=%1\ntpEvento=110112\nCNPJCPF=78393592000146\ndhEvento=12/06/2019 10:00:00\n"
      "nProt=941190000012345\ndtEnc=12/06/2019\ncUF=35\ncMun=3550308\n"
      "[EVENTO002]\nchMDFe=%1\ntpEvento=110115\nnSeqEvento=3\ncMunCarrega=4106902\nxMunCarrega=Curitiba\n"
      "[EVENTO003]\nchMDFe=FIM\n"
      "[infDoc0001]\ncMunDescarga=3550308\nxMunDescarga=Sao Paulo\nchNFe=%2\n"
      "[infDoc0002]\nchNFe=FIM\n")
                          .arg(kChave, kChaveNFe);
  TEventoMDFe ev;
  Novo(ev, teCancelamento);  // replaced
  EXPECT_TRUE(ev.LerFromIni(ini));
  EXPECT_EQ(7, ev.idLote);
  // The entry made by Novo would bring this to 3, and so would an entry for the FIM section.
  ASSERT_EQ(2, ev.Evento.Count());
  const TInfEvento& a = ev.Evento[0].InfEvento;
  EXPECT_EQ(teEncerramento, a.tpEvento);
  // EVENTO001 gives no nSeqEvento, so the default of 1 applies.
  EXPECT_EQ(1, a.nSeqEvento);
  EXPECT_EQ(QDate(2019, 6, 12), a.detEvento.dtEnc);
  EXPECT_EQ(QDateTime(QDate(2019, 6, 12), QTime(10, 0)), a.dhEvento);
  // The text has no cOrgao either; 41 comes from the start of the key.
  EXPECT_EQ(41, a.cOrgao());
  const TInfEvento& b = ev.Evento[1].InfEvento;
  EXPECT_EQ(3, b.nSeqEvento);
  EXPECT_EQ(teInclusaoDFe, b.tpEvento);
  // Every event receives the same documents.
  EXPECT_EQ(1, a.detEvento.infDoc.Count());
  ASSERT_EQ(1, b.detEvento.infDoc.Count());
  EXPECT_EQ(kChaveNFe, b.detEvento.infDoc[0].chNFe);

  // From a file named by the text.
  QTemporaryDir dir;
  const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("eventos.ini"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ini.toLatin1());
  // Closing flushes the text to disk before LerFromIni opens the file by its path.
  f.close();
  TEventoMDFe doArquivo;
  doArquivo.LerFromIni(arquivo);
  EXPECT_EQ(2, doArquivo.Evento.Count());

  // A date that cannot be read stops the loading.
  TEventoMDFe ruim;
  // The key is valid so that the loop gets as far as the date; without it the section would just
  // end the list and nothing would be raised.
  EXPECT_ANY_THROW(ruim.LerFromIni(QStringLiteral("[EVENTO001]\nchMDFe=%1\ndhEvento=amanha\n").arg(kChave)));

  struct Caso {
    TpcnTpEvento Tipo;
    const char* Sufixo;
  };
  // The first event of ev is a closing, yet each type asked for gets its own suffix: the argument
  // decides, not the entry.
  for (const Caso& c : {Caso{teCancelamento, "-can-eve.xml"}, Caso{teEncerramento, "-ped-eve.xml"},
                        Caso{teInclusaoCondutor, "-inc-eve.xml"}, Caso{teInclusaoDFe, "-inc-eve.xml"}})
    EXPECT_EQ(kChave + QString::fromLatin1(c.Sufixo), ev.ObterNomeArquivo(c.Tipo));
  // A try block instead of EXPECT_THROW gives access to the message; ADD_FAILURE covers the case
  // where nothing is raised.
  try {
    ev.ObterNomeArquivo(teCCe);
    ADD_FAILURE();
  } catch (const EventoException& e) {
    EXPECT_EQ(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"), e.Message());
  }
  EXPECT_EQ(QStringLiteral("ENCERRAMENTO"), TInfEvento::DescricaoTipoEvento(teEncerramento));
  // This type has no row in the description table, so the fallback text is returned.
  EXPECT_EQ(QStringLiteral("Não Definido"), TInfEvento::DescricaoTipoEvento(tePedProrrog1));
}

}  // namespace
