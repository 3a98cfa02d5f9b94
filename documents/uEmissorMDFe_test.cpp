// The MDF-e emitter: the factory and each transport's folder checks, the
// store by key, and the two outside programs played by the test: UniNFe's
// requests byte for byte with their outcomes (the closing moved to the
// error folder, the registered event, the refusal, silence) and the
// monitor's commands with their answers.
#include "documents/EmissorMDFeTeste.h"
#include "documents/uEmissorUniNFeMDFe.h"
#include "documents/uEmissorVOZaMDFe.h"
#include "documents/uEmissorVOZaMonitorMDFe.h"
#include "documents/uEnviosNFe.h"

#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"
#include "dfe/VOZaMail.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeRLClass.h"
#include "devices/EstacaoTeste.h"
#include "schema/UBackupRestore.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

using emissormdfeteste::kChave;
using emissormdfeteste::kProtocolo;
using emissormdfeteste::PastasMDFe;
using testsupport::TProgramaEmissor;

// The lines of a request, CR LF after each.
QByteArray Linhas(std::initializer_list<QString> linhas) {
  // The last line gets its CR LF too, which matters because requests are compared byte for byte.
  QByteArray r;
  for (const QString& l : linhas) r += l.toUtf8() + "\r\n";
  return r;
}

// Turns an expected exception into its message so that it can be compared; an empty string means f
// ran through. Exceptions outside std::exception are not caught and fail the test.
QString FalhaDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return MensagemDe(e);
  }
  return QString();
}

// Adds nothing of its own: connection(), pastas, programa and Emissor() used below come from the
// base fixture, and the derived name becomes the name of the suite.
class EmissorMDFe : public emissormdfeteste::BancoEmissorMDFe {};

// ---- factory, folders and store ----

TEST_F(EmissorMDFe, TheSettingPicksTheTransportAndEachFolderHasItsMessage) {
  // pasta points into the global Empresa record, so the loop can spoil one folder at a time and
  // put it back. campo names the field for the hint that OndePasta appends to the message.
  struct Caso {
    int emissor;
    QString* pasta;
    const char* mensagem;
    const char* campo;
  };
  // Two folders for each setting: 1 is UniNFe, 2 the monitor and 0 the web services. The same
  // folder, Enviadas, has a different message in each transport, which also shows which one made
  // the check.
  const Caso casos[] = {
      {1, &Empresa.Enviadas, "Informe a pasta para armazenar as MDFe enviadas do UniNFe.", "Enviadas"},
      {1, &Empresa.Recusadas, "Informe a pasta de erro do UniNFe.", "Recusadas"},
      {2, &Empresa.Enviadas, "Informe a pasta para armazenar as NFe/MDFe enviadas.", "Enviadas"},
      {2, &Empresa.Aguardando, "Informe a pasta de XML temporária do Monitor.", "Aguardando"},
      {0, &Empresa.Enviadas, "Informe a pasta para armazenar as MDFe enviadas.", "Enviadas"},
      {0, &Empresa.Retorno, "Informe a pasta de retorno.", "Retorno"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    const QString antes = *c.pasta;
    *c.pasta = pastas.Raiz() + QStringLiteral("nao-existe/");
    // The folder now points to a directory that does not exist. The full text is the factory's
    // prefix, the transport's message and the hint for the field.
    EXPECT_EQ(QStringLiteral("TEmissorMDFeFactory.GetEmissorMDFe: ") + QString::fromUtf8(c.mensagem) + emissorpastasteste::OndePasta(c.campo),
              FalhaDe([&] { Emissor(c.emissor); }));
    // Mailing needs no folders.
    EXPECT_EQ(QString(), FalhaDe([&] { Emissor(c.emissor, uEmissorMDFe::toEnvioEmail); }));
    *c.pasta = antes;
    // The mailing call above succeeded and left an instance behind. Without this delete the next
    // case would be served by this case's transport, whatever its setting says.
    TEmissorMDFe::DeleteInstance();
  }
  // The schema folder of each transport, and the certificate of the web services.
  pastas.Preparar(connection(), 0);
  // With setting 0 and every folder in order, the certificate is the next thing missing, so its
  // message is the one that comes out.
  PastasMDFe::Config(connection(), "NFe", "TipoCertificado", QStringLiteral("0"));
  EXPECT_EQ(QString::fromUtf8("TEmissorMDFeFactory.GetEmissorMDFe: Selecione o caminho do certificado em Manutenção >> "
                              "Configurações >> NF-e/MDF-e"),
            FalhaDe([&] { TEmissorMDFeFactory::GetEmissorMDFe(connection(), uEmissorMDFe::toEmissao); }));
  TEmissorMDFe::DeleteInstance();
  // An environment of 0 is refused. The valid 2 is put back right after, since the transports
  // created further down must pass the same check.
  Empresa.Ambiente = 0;
  EXPECT_EQ(QStringLiteral("TEmissorMDFeFactory.GetEmissorMDFe: Informe o tipo do ambiente."),
            FalhaDe([&] { Emissor(1); }));
  Empresa.Ambiente = 2;
  TEmissorMDFe::DeleteInstance();
  // Each setting its transport; the first one made stays for the run.
  EXPECT_NE(nullptr, dynamic_cast<TEmissorUniNFeMDFe*>(&Emissor(1)));
  // The setting is now 2, yet the UniNFe emitter made for setting 1 is returned: the choice is
  // made when the instance is created. Only after the DeleteInstance that follows does 2 give the
  // monitor.
  EXPECT_NE(nullptr, dynamic_cast<TEmissorUniNFeMDFe*>(&Emissor(2)));
  TEmissorMDFe::DeleteInstance();
  EXPECT_NE(nullptr, dynamic_cast<TEmissorVOZaMonitorMDFe*>(&Emissor(2)));
  TEmissorMDFe::DeleteInstance();
  // A setting that matches no transport is an error which quotes the number, not a fall back to
  // the default.
  pastas.Preparar(connection(), 9);
  EXPECT_EQ(QString::fromUtf8("TEmissorMDFeFactory.GetEmissorMDFe: emissor de NF-e inválido (9) em Manutenção >> "
                              "Configurações >> NF-e."),
            FalhaDe([&] { TEmissorMDFeFactory::GetEmissorMDFe(connection(), uEmissorMDFe::toEmissao); }));
}

TEST_F(EmissorMDFe, TheStoreIsFoundByTheKey) {
  TEmissorMDFe& e = Emissor(2);
  // The month folder follows from the key alone: it starts 411906, so characters 3 to 6 give
  // 201906, whatever today's date is.
  const QString mes = Empresa.Enviadas + QStringLiteral("78393592000146/MDFe/201906/") + kChave;
  EXPECT_EQ(mes + "-mdfe.xml", e.CaminhoArquivoPelaChave(uEmissorMDFe::txMDFe, kChave).Value);
  EXPECT_EQ(mes + "-eve-canc.xml", e.CaminhoArquivoPelaChave(uEmissorMDFe::txCancelamento, kChave).Value);
  EXPECT_EQ(mes + "-eve-ence.xml", e.CaminhoArquivoPelaChave(uEmissorMDFe::txEncerramento, kChave).Value);
  // One character short of 44, the nearest length that must be refused.
  EXPECT_EQ(QStringLiteral("A chave deve conter 44 caracteres"),
            e.CaminhoArquivoPelaChave(uEmissorMDFe::txMDFe, kChave.left(43)).Mensage);

  PastasMDFe::Carregar(e);
  ASSERT_TRUE(e.GravarXML());
  // GravarXML gets its folder from the component, by emission date and emitter, while
  // CaminhoArquivoPelaChave cuts it out of the key. This equality holds the two ways together; if
  // they drifted apart, stored manifests would no longer be found by key.
  EXPECT_EQ(mes + "-mdfe.xml", e.ArquivoXMLAtual());
  // Emptied so that the manifest counted below can only have come from the file.
  e.GetVOZaMDFe().Manifestos().Clear();
  const TReturnBoolean lido = e.CarregarPelaChave(uEmissorMDFe::txMDFe, kChave);
  EXPECT_FALSE(lido.HasError) << lido.Mensage.toStdString();
  ASSERT_EQ(1, e.GetVOZaMDFe().Manifestos().Count());
  EXPECT_EQ(kChave, e.GetVOZaMDFe().Manifestos().Items(0).NumID());

  // The event answers go beside the manifest, named by the kind of event.
  TRetEventoMDFe& retorno = e.GetVOZaMDFe().WebServices().EnvEvento().EventoRetorno();
  retorno.retEvento.Clear();
  // Stands in for an authority's answer. GravarEvento writes this text unchanged, so any
  // recognisable content will do here.
  retorno.retEvento.New().RetInfEvento.XML = "<procEventoMDFe>encerrado</procEventoMDFe>";
  ASSERT_TRUE(e.GravarEvento(teEncerramento));
  EXPECT_EQ("<procEventoMDFe>encerrado</procEventoMDFe>", PastasMDFe::Ler(mes + "-eve-ence.xml"));
  // The same answer is still held by the component; only the kind passed in changes, and with it
  // the file name.
  ASSERT_TRUE(e.GravarEvento(teCancelamento));
  EXPECT_TRUE(QFileInfo(mes + "-eve-canc.xml").isFile());
  // Both events load by the key.
  for (const auto& [tipo, fixture] : {std::pair{uEmissorMDFe::txCancelamento, "evento-cancelamento.xml"},
                                      std::pair{uEmissorMDFe::txEncerramento, "evento-encerramento.xml"}}) {
    const QString destino = e.CaminhoArquivoPelaChave(tipo, kChave).Value;
    // QFile::copy does not overwrite, so the file written by GravarEvento above has to go before
    // the fixture can take its place.
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(QString::fromLatin1(TARV_SOURCE_DIR) + "/dfe/mdfe/testdata/" + fixture, destino));
    const TReturnBoolean ev = e.CarregarPelaChave(tipo, kChave);
    EXPECT_FALSE(ev.HasError) << fixture << ": " << ev.Mensage.toStdString();
    // LerArquivoEvento empties the list first, so the second pass also finds one event and not
    // two.
    EXPECT_EQ(1, e.GetVOZaMDFe().EventoMDFe().Evento.Count()) << fixture;
  }
}

// ---- UniNFe ----

TEST_F(EmissorMDFe, UniNFeRequestsEqualTheHandMadeFilesAndSilenceEndsInEachTimeOut) {
  TEmissorMDFe& e = Emissor(1);
  PastasMDFe::Carregar(e);
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/mdfe");
  const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // One operation with the file it must leave in the Enviar folder, the exact bytes of that file,
  // and the message expected when nobody answers.
  struct Caso {
    const char* nome;
    std::function<TReturnInteger()> operacao;
    QString arquivo;
    QByteArray pedido;
    const char* tempo;
  };
  // Lets the boolean operations share the table's type. Value is left unset because the loop
  // compares just the error flag and the message.
  auto inteiro = [](const TReturnBoolean& b) {
    TReturnInteger r;
    r.HasError = b.HasError;
    r.Mensage = b.Mensage;
    return r;
  };
  // The opening tag shared by both event requests; only the lines after it differ.
  const QString evento = QStringLiteral("<eventoMDFe xmlns=\"") + ns + QStringLiteral("\" versao=\"3.00\">");
  // The event Id is "ID", the event type, the key and a two-digit sequence: 110112, then the 44
  // digits, then 01. The closing's Id is spelled out in full so that it is checked independently
  // of kChave. The reason goes out trimmed and without accents: " Carga não embarcada no veículo "
  // becomes "Carga nao embarcada no veiculo". Times come from a fixed clock, 2026-12-17 10:20:30,
  // which also names the status request 20261217T102030, as that query has no key to be named by.
  const std::vector<Caso> casos = {
      {"cancelamento", [&] { return e.CancelarMDFe(QString::fromUtf8(" Carga não embarcada no veículo ")); },
       kChave + "-env-canc.xml",
       Linhas({declaracao, evento, "<infEvento Id=\"ID110111" + kChave + "01\">", "<cOrgao>41</cOrgao>",
               "<tpAmb>2</tpAmb>", "<CNPJ>78393592000146</CNPJ>", "<chMDFe>" + kChave + "</chMDFe>",
               "<dhEvento>2026-12-17T10:20:30-03:00</dhEvento>", "<tpEvento>110111</tpEvento>",
               "<nSeqEvento>1</nSeqEvento>", "<detEvento versaoEvento=\"3.00\">", "<evCancMDFe>",
               "<descEvento>Cancelamento</descEvento>", "<nProt>" + kProtocolo + "</nProt>",
               "<xJust>Carga nao embarcada no veiculo</xJust>", "</evCancMDFe>", "</detEvento>", "</infEvento>",
               "</eventoMDFe>"}),
       "ERRO AO TENTAR CANCELAR: Tempo de resposta excedido."},
      {"encerramento", [&] { return e.EncerrarMDFe(35, 3550308); }, kChave + "-eve.xml",
       Linhas({declaracao, evento, "<infEvento Id=\"ID1101124119067839359200014658001000001234110293849701\">",
               "<cOrgao>41</cOrgao>", "<tpAmb>2</tpAmb>", "<CNPJ>78393592000146</CNPJ>",
               "<chMDFe>" + kChave + "</chMDFe>", "<dhEvento>2026-12-17T10:20:30-03:00</dhEvento>",
               "<tpEvento>110112</tpEvento>", "<nSeqEvento>1</nSeqEvento>", "<detEvento versaoEvento=\"3.00\">",
               "<evEncMDFe>", "<descEvento>Encerramento</descEvento>", "<nProt>" + kProtocolo + "</nProt>",
               "<dtEnc>2026-12-17</dtEnc>", "<cUF>35</cUF>", "<cMun>3550308</cMun>", "</evEncMDFe>", "</detEvento>",
               "</infEvento>", "</eventoMDFe>"}),
       "ERRO AO TENTAR ENCERRAMENTO: Tempo de resposta excedido."},
      {"status", [&] { return inteiro(e.ConsultaServico()); }, QStringLiteral("20261217T102030-ped-sta.xml"),
       Linhas({declaracao, "<consStatServMDFe versao=\"3.00\" xmlns=\"" + ns + "\">", "  <tpAmb>2</tpAmb>",
               "  <cUF>41</cUF>", "  <tpEmis>1</tpEmis>", "  <xServ>STATUS</xServ>", "  <mod>58</mod>",
               "</consStatServMDFe>"}),
       "ERRO AO TENTAR CONSULTAR SERVIÇO: Tempo de resposta excedido."},
      {"situação", [&] { return inteiro(e.VerificarMDFe()); }, kChave + "-ped-sit.xml",
       Linhas({declaracao, "<consSitMDFe xmlns=\"" + ns + "\" versao=\"3.00\">", "    <tpAmb>2</tpAmb>",
               "    <xServ>CONSULTAR</xServ>", "    <tpEmis>1</tpEmis>", "    <chMDFe>" + kChave + "</chMDFe>",
               "</consSitMDFe>"}),
       "ERRO AO TENTAR VERIFICAR MDFE: Tempo de resposta excedido."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The wait counters add up over the whole test, so each case starts them from zero.
    programa.ZerarEsperas();
    const TReturnInteger r = c.operacao();
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(QString::fromUtf8(c.tempo), r.Mensage);
    // Silence costs 29 waits totalling 29000 ms, so a wait averages one second. No real time needs
    // to pass, because the simulated program counts the pauses.
    EXPECT_EQ(29, programa.Esperas());
    EXPECT_EQ(29000, programa.Milissegundos());
    // With no scene set nobody picks the request up, so it is still in the folder to be read after
    // the time-out.
    EXPECT_EQ(c.pedido.toStdString(), PastasMDFe::Ler(Empresa.Enviar + c.arquivo).toStdString());
  }
  programa.ZerarEsperas();
  EXPECT_EQ(QStringLiteral("ERRO AO EMITIR MANIFESTO: Tempo de resposta excedido."), e.Enviar(1, false).Mensage);
  // Sending a manifest is given far longer than the queries and events: 149 waits against 29.
  EXPECT_EQ(149, programa.Esperas());
  EXPECT_TRUE(PastasMDFe::Ler(Empresa.Enviar + kChave + "-mdfe.xml").contains("<infMDFe"));
}

TEST_F(EmissorMDFe, UniNFeClosingOutcomes) {
  TEmissorMDFe& e = Emissor(1);
  PastasMDFe::Carregar(e);
  // UniNFe's store has the month directly under Enviadas, with no CNPJ or MDFe level. Event files
  // carry type and sequence in the name, such as _110112_01, so this transport overrides
  // CaminhoArquivoPelaChave.
  const QString loja = Empresa.Enviadas + QStringLiteral("201906/");
  EXPECT_EQ(loja + kChave + "_110112_01-procEventoMDFe.xml",
            e.CaminhoArquivoPelaChave(uEmissorMDFe::txEncerramento, kChave).Value);
  EXPECT_EQ(loja + kChave + "_110111_01-procEventoMDFe.xml",
            e.CaminhoArquivoPelaChave(uEmissorMDFe::txCancelamento, kChave).Value);
  EXPECT_EQ(loja + kChave + "-procMDFe.xml", e.CaminhoArquivoPelaChave(uEmissorMDFe::txMDFe, kChave).Value);

  // Checks before anything is written.
  EXPECT_EQ(QStringLiteral("Informe o UF de encerramento."), e.EncerrarMDFe(10, 3550308).Mensage);
  EXPECT_EQ(QStringLiteral("Informe a Cidade de encerramento."), e.EncerrarMDFe(35, 1099999).Mensage);
  EXPECT_EQ(QString::fromUtf8("O motivo para cancelamento da MDFe deve ter no mínimo 15 caracteres e no máximo 1000 "
                              "caracteres."),
            e.CancelarMDFe(QStringLiteral("14 caracteres.")).Mensage);
  // The refusals came before any request file was written, so the outside program has nothing to
  // act on.
  EXPECT_TRUE(QDir(Empresa.Enviar).isEmpty());

  // Builds an answer for a given key, type and status. The values are captured by copy because the
  // simulated program calls the inner function later, when this call has ended. The escaped &amp;
  // in the reason checks that messages are unescaped on reading.
  auto evento = [](const QString& chave, const char* tpEvento, int cStat) {
    return [=](const TProgramaEmissor::TPedido&) {
      return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoMDFe versao=\"3.00\" "
              "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><retEventoMDFe versao=\"3.00\"><infEvento><tpAmb>2"
              "</tpAmb><verAplic>RS</verAplic><cOrgao>41</cOrgao><cStat>" +
              QByteArray::number(cStat) + "</cStat><xMotivo>Evento &amp; registrado</xMotivo><chMDFe>" +
              chave.toUtf8() + "</chMDFe><tpEvento>" + tpEvento +
              "</tpEvento><nSeqEvento>1</nSeqEvento><nProt>941190000099001</nProt></infEvento></retEventoMDFe>"
              "</procEventoMDFe>");
    };
  };
  // The manifest's situation, with the closing registered when asked.
  auto situacaoCom = [&evento](bool comEncerramento) {
    return [=](const TProgramaEmissor::TPedido& p) {
      QByteArray proc;
      if (comEncerramento) {
        proc = evento(kChave, "110112", 135)(p);
        // The event is a whole document with its own XML declaration, which may not appear inside
        // another document. Only the part from <procEventoMDFe on is embedded.
        proc = proc.mid(proc.indexOf("<procEventoMDFe"));
      }
      // The status agrees with the content: 132 when the closing is included, 100 when the
      // manifest is merely authorised.
      return "<retConsSitMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb>"
             "<cStat>" + QByteArray(comEncerramento ? "132" : "100") + "</cStat><xMotivo>Situacao</xMotivo>" + proc +
             "</retConsSitMDFe>";
    };
  };
  // What the simulated program writes in answer to the closing, and the result the click must then
  // give. An empty saidas would mean silence.
  struct Caso {
    const char* nome;
    std::vector<TProgramaEmissor::TSaida> saidas;
    bool erro;
    int valor;
    QString mensagem;
    bool naSituacao = false;  // the situation holds the closing
  };
  // "{base}" becomes the request's name without its suffix, here the key. The two 631 cases get
  // the same answer and differ only in the situation: unconfirmed stays 631 and an error,
  // confirmed becomes 135. In the last case the key's final digit is changed to 0, so the file has
  // the right name but speaks of another manifest; it must be ignored, and the click ends in the
  // time-out.
  const std::vector<Caso> casos = {
      {"movido para Recusadas",
       {{Empresa.Recusadas, "{base}-eve.xml", [](const auto& p) { return p.bytes; }},
        {Empresa.Retorno, "{base}-eve.err", [](const auto&) { return QByteArray("Falha de schema: cMun"); }}},
       true, -1, QStringLiteral("Erro ao Enviar Encerramento")},
      {"registrado", {{loja, "{base}_110112_01-procEventoMDFe.xml", evento(kChave, "110112", 135)}}, false, 135,
       QStringLiteral("ENCERRAMENTO HOMOLOGADO")},
      // A duplicate the situation does not bear out is a refusal; one it
      // does is the closing the authority holds, kept in UniNFe's store.
      {"recusado", {{Empresa.Retorno, "{base}-eve.xml", evento(kChave, "110112", 631)}}, true, 631,
       QStringLiteral("ENCERRAMENTO RECUSADO\r\nEvento & registrado")},
      {"631 que a situação confirma", {{Empresa.Retorno, "{base}-eve.xml", evento(kChave, "110112", 631)}}, false, 135,
       QStringLiteral("ENCERRAMENTO HOMOLOGADO"), true},
      {"de outro manifesto", {{loja, "{base}_110112_01-procEventoMDFe.xml", evento(kChave.left(43) + "0", "110112", 135)}},
       true, -1, QStringLiteral("ERRO AO TENTAR ENCERRAMENTO: Tempo de resposta excedido.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // An event file left in the store by the case before would be taken as this one's answer,
    // which the late-answer part below relies on.
    QDir(loja).removeRecursively();
    testsupport::DialogHook hook;
    // The number is how many waits pass before the files appear: 3 falls well inside the 29 that
    // an event allows.
    programa.Cena(QStringLiteral("-eve.xml"), 3, c.saidas);
    // Set for every case, though only those in which the emitter asks for the situation make use
    // of it.
    programa.Cena(QStringLiteral("-ped-sit.xml"), 1, {{Empresa.Retorno, "{base}-sit.xml", situacaoCom(c.naSituacao)}});
    const TReturnInteger r = e.EncerrarMDFe(35, 3550308);
    EXPECT_EQ(c.erro, r.HasError);
    EXPECT_EQ(c.valor, r.Value);
    EXPECT_EQ(c.mensagem, r.Mensage);
    // The error file's text is shown in a dialog, while the result carries the general message.
    // The other outcomes must open no dialog, since the caller gets their text in the result.
    if (QByteArray(c.nome) == "movido para Recusadas") {
      ASSERT_EQ(1, hook.shown().size());
      EXPECT_EQ(QStringLiteral("Encerramento"), hook.shown()[0].titulo);
      EXPECT_EQ(QStringLiteral("Falha de schema: cMun"), hook.shown()[0].texto);
    } else {
      EXPECT_TRUE(hook.shown().isEmpty());
    }
    // Also true for the confirmed 631, whose answer arrived in Retorno: the emitter itself wrote
    // the event to the store.
    if (!c.erro) EXPECT_EQ(loja + kChave + "_110112_01-procEventoMDFe.xml", e.ArquivoEventoAtual());
    if (c.naSituacao) {
      // The refusal must not be what is recorded. The event ends with situation 'A' and the
      // protocol found in the manifest's situation.
      const TEventoNFeRegistrado registro = TEventosNFe(connection()).Evento(kChave, 110112, 1);
      EXPECT_EQ(QChar(u'A'), registro.Situacao);
      EXPECT_EQ(QStringLiteral("941190000099001"), registro.Protocolo);
      EXPECT_TRUE(PastasMDFe::Ler(e.ArquivoEventoAtual()).contains("<nProt>941190000099001</nProt>"));
    }
    // The recorded event would influence the next click on the same key, type and sequence, so
    // each case starts with an empty table.
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
    connection().commit();
  }
  // Answered after the wait: the later click takes UniNFe's file and writes
  // no request.
  QDir(loja).removeRecursively();
  // An answer after 200 waits comes long after the click gave up at 29, so the first click reports
  // an error.
  programa.Cena(QStringLiteral("-eve.xml"), 200, {{loja, "{base}_110112_01-procEventoMDFe.xml", evento(kChave, "110112", 135)}});
  EXPECT_TRUE(e.EncerrarMDFe(35, 3550308).HasError);
  const auto pausa = programa.Espera();
  // Moves the simulated program on by hand, with no emitter waiting, until the late file is in the
  // store.
  for (int i = 0; i < 200; ++i) pausa(1000);
  const std::size_t pedidos = programa.Pedidos().size();
  const TReturnInteger tarde = e.EncerrarMDFe(35, 3550308);
  EXPECT_FALSE(tarde.HasError) << tarde.Mensage.toStdString();
  EXPECT_EQ(135, tarde.Value);
  // The count taken before the second click is unchanged, so the result came from the file alone
  // and the closing was not sent twice.
  EXPECT_EQ(pedidos, programa.Pedidos().size());
  EXPECT_TRUE(QDir(Empresa.Enviar).isEmpty()) << QDir(Empresa.Enviar).entryList().join(u' ').toStdString();
  EXPECT_EQ(loja + kChave + "_110112_01-procEventoMDFe.xml", e.ArquivoEventoAtual());

  // Never answered, nor kept in UniNFe's store: the next click asks for the
  // manifest's situation, which holds the closing; it is taken and written
  // to the store, no request sent again.
  QDir(loja).removeRecursively();
  // Removing the file and the record makes the next click a first closing again, with nothing to
  // find.
  QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
  connection().commit();
  // The request is taken but nothing is written back, the state in which nobody knows whether the
  // authority registered the event.
  programa.Cena(QStringLiteral("-eve.xml"), 3, {});
  EXPECT_TRUE(e.EncerrarMDFe(35, 3550308).HasError);
  // The unanswered event is recorded as 'P'. This record is what makes the next click ask before
  // it sends.
  EXPECT_EQ(QChar(u'P'), TEventosNFe(connection()).Evento(kChave, 110112, 1).Situacao);
  programa.Cena(QStringLiteral("-ped-sit.xml"), 1, {{Empresa.Retorno, "{base}-sit.xml", situacaoCom(true)}});
  const std::size_t antes = programa.Pedidos().size();
  const TReturnInteger achado = e.EncerrarMDFe(35, 3550308);
  EXPECT_FALSE(achado.HasError) << achado.Mensage.toStdString();
  EXPECT_EQ(135, achado.Value);
  // Exactly one more request, and the next check shows it is the situation query. A second closing
  // request would make it two.
  ASSERT_EQ(antes + 1, programa.Pedidos().size());
  EXPECT_TRUE(programa.Pedidos().back().nome.endsWith(QStringLiteral("-ped-sit.xml")));
  EXPECT_EQ(QChar(u'A'), TEventosNFe(connection()).Evento(kChave, 110112, 1).Situacao);
  // UniNFe never wrote this file; the emitter took the event out of the situation's answer and
  // stored it under UniNFe's own name.
  EXPECT_TRUE(PastasMDFe::Ler(loja + kChave + "_110112_01-procEventoMDFe.xml").contains("<nProt>941190000099001</nProt>"));

  // An authorised situation: the manifest with its protocol in UniNFe's store.
  PastasMDFe::Carregar(e, false);
  // The request is named by the key, so p.base puts the right key into the protocol. The protocol
  // number checked below is the one given in this answer.
  programa.Cena(QStringLiteral("-ped-sit.xml"), 2,
                {{Empresa.Retorno, QStringLiteral("{base}-sit.xml"), [](const TProgramaEmissor::TPedido& p) {
                    return "<retConsSitMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2"
                           "</tpAmb><verAplic>RS</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e"
                           "</xMotivo><cUF>41</cUF><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS"
                           "</verAplic><chMDFe>" +
                           p.base.toUtf8() +
                           "</chMDFe><dhRecbto>2019-06-10T14:35:12-03:00</dhRecbto><nProt>941190000054321</nProt>"
                           "<digVal>AbCd</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
                           "</infProt></protMDFe></retConsSitMDFe>";
                  }}});
  const TReturnBoolean situacao = e.VerificarMDFe();
  EXPECT_FALSE(situacao.HasError) << situacao.Mensage.toStdString();
  EXPECT_EQ(QStringLiteral("Autorizado o uso do MDF-e"), situacao.Mensage);
  // Read from the loaded manifest itself: VerificarMDFe must fill in the protocol there, not just
  // return the message.
  const TProcMDFe& protocolo = e.GetVOZaMDFe().Manifestos().Items(0).MDFe().procMDFe;
  EXPECT_EQ(QStringLiteral("941190000054321"), protocolo.nProt);
  EXPECT_EQ(100, protocolo.cStat);
  EXPECT_EQ(kChave, protocolo.chMDFe);
  // Both forms are kept: the manifest joined with its protocol as -procMDFe.xml, and the manifest
  // alone beside it.
  EXPECT_TRUE(PastasMDFe::Ler(loja + kChave + "-procMDFe.xml").contains("941190000054321"));
  EXPECT_TRUE(QFileInfo(loja + kChave + "-mdfe.xml").isFile());
}

// ---- VOZaMonitor ----

TEST_F(EmissorMDFe, MonitorCommandsEqualTheHandMadeLinesAndAnswersBecomeResults) {
  TEmissorMDFe& e = Emissor(2);
  PastasMDFe::Carregar(e);
  // The manifest is not part of the command. It is written to the Aguardando folder, and the
  // command names this path.
  const QString xml = Empresa.Aguardando + kChave + "-mdfe.xml";
  // Silence: each command and its time-out.
  struct Caso {
    const char* nome;
    std::function<QString()> operacao;
    QString arquivo;
    QByteArray comando;
    const char* tempo;
    int esperas;
  };
  // The arguments of a command stand between quotes, so a quote or line break inside the reason
  // would break it: each becomes a space, and the accent goes too, which turns Carga
  // "não"\nembarcada into "Carga  nao  embarcada" with two spaces on each side. The closing's date
  // is written day first. A query waits 59 times; an event waits 118, its own 59 and then the 59
  // of the situation query that follows it.
  const std::vector<Caso> casos = {
      {"envio", [&] { return e.Enviar(1, false).Mensage; }, kChave + "-mdfe.txt",
       "MDFE.ENVIARMDFe(\"" + xml.toUtf8() + "\",1,1,0,1)\r\n", "ERRO AO EMITIR MANIFESTO: Tempo de resposta excedido.",
       299},
      {"encerramento", [&] { return e.EncerrarMDFe(35, 3550308).Mensage; }, kChave + "-env-ence.txt",
       "MDFE.ENCERRARMDFE(\"" + kChave.toUtf8() + "\",\"17/12/2026\",\"3550308\",\"78393592000146\",\"" +
           kProtocolo.toUtf8() + "\")\r\n",
       "ERRO AO TENTAR ENCERRAMENTO: Tempo de resposta excedido.", 118},
      {"cancelamento", [&] { return e.CancelarMDFe(QString::fromUtf8("Carga \"não\"\nembarcada")).Mensage; },
       kChave + "-env-canc.txt",
       "MDFE.CANCELARMDFE(\"" + kChave.toUtf8() + "\",\"Carga  nao  embarcada\",\"78393592000146\")\r\n",
       "ERRO AO TENTAR CANCELAR: Tempo de resposta excedido.", 118},
      {"status", [&] { return e.ConsultaServico().Mensage; }, QStringLiteral("20261217T102030-sta.txt"),
       "MDFe.StatusServico\r\n", "ERRO AO TENTAR CONSULTAR SERVIÇO: Tempo de resposta excedido.", 59},
      {"situação", [&] { return e.VerificarMDFe().Mensage; }, kChave + "-ped-sit.txt",
       "MDFE.CONSULTARMDFE(\"" + xml.toUtf8() + "\")\r\n", "ERRO AO TENTAR VERIFICAR MDFE: Tempo de resposta excedido.",
       59},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    programa.ZerarEsperas();
    const QString mensagem = c.operacao();
    // 118 marks the two events. Their message starts with the time-out and goes on after a
    // carriage return with the notice that the event is still pending.
    if (c.esperas == 118) {
      // An event without an answer is asked for at once: the monitor silent
      // again, it stays pending.
      EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(c.tempo) + QLatin1Char('\r'))) << mensagem.toStdString();
      EXPECT_TRUE(mensagem.contains(QStringLiteral("continua pendente"))) << mensagem.toStdString();
    } else {
      EXPECT_EQ(QString::fromUtf8(c.tempo), mensagem);
    }
    EXPECT_EQ(c.esperas, programa.Esperas());
    EXPECT_EQ(c.comando, PastasMDFe::Ler(Empresa.Enviar + c.arquivo));
    // The silent monitor leaves the command file where it is, and the scenes set further on must
    // not find it as a request.
    QFile::remove(Empresa.Enviar + c.arquivo);
  }

  // Answers.
  auto responder = [&](const char* sufixo, QByteArray texto) {
    // The answer's name is the command's with -resp before the extension: a command ending in
    // -mdfe.txt is answered in a file ending in -mdfe-resp.txt. It appears after two waits.
    programa.Cena(QString::fromLatin1(sufixo), 2,
                  {{Empresa.Retorno, QStringLiteral("{base}") + QString::fromLatin1(sufixo).replace(".txt", "-resp.txt"),
                    [texto](const auto&) { return texto; }}});
  };
  responder("-mdfe.txt", "ERRO: Rejeicao: CNPJ do emitente invalido\r\nLinha 2");
  // An answer that begins with ERRO is passed on whole, its second line included.
  EXPECT_EQ(QStringLiteral("ERRO: Rejeicao: CNPJ do emitente invalido\r\nLinha 2"), e.Enviar(1, false).Mensage);
  // The batch section says 103, received, and the manifest's section says 100, authorised. The
  // result must come from the manifest's section.
  responder("-mdfe.txt", "[ENVIO]\r\nCStat=103\r\nXMotivo=Lote recebido\r\n[MDFe4]\r\nCStat=100\r\n"
                         "XMotivo=Autorizado o uso do MDF-e\r\n");
  const TReturnBoolean enviado = e.Enviar(1, false);
  EXPECT_FALSE(enviado.HasError) << enviado.Mensage.toStdString();
  EXPECT_TRUE(enviado.Value);
  // The temporary copy in Aguardando is gone once the manifest is authorised.
  EXPECT_FALSE(QFileInfo(xml).exists());
  EXPECT_EQ(QStringLiteral("MDFe4"), TEmissorVOZaMonitorMDFe::SecaoManifesto());
  // The status sits in the batch section this time, with no section for the manifest. 204 gives an
  // error message and also makes DuplicidadeMDFe true.
  responder("-mdfe.txt", "[ENVIO]\r\nCStat=204\r\nXMotivo=Duplicidade de MDF-e\r\n");
  EXPECT_EQ(QStringLiteral("Duplicidade de MDF-e"), e.Enviar(1, false).Mensage);
  EXPECT_TRUE(e.DuplicidadeMDFe());
  // The situation holds no event of the manifest: the closing sent before
  // without an answer goes again, and its duplicate is a refusal.
  responder("-ped-sit.txt", "[CONSULTA]\r\nCStat=100\r\nXMotivo=Autorizado o uso do MDF-e\r\n");
  // The status and its reason are in different sections, so the message has to be looked for
  // outside [ENCERRAMENTO].
  responder("-env-ence.txt", "[ENCERRAMENTO]\r\nCStat=631\r\n[STATUS]\r\nXMotivo=Duplicidade de evento\r\n");
  const TReturnInteger recusado = e.EncerrarMDFe(35, 3550308);
  EXPECT_EQ(631, recusado.Value);
  EXPECT_EQ(QStringLiteral("ENCERRAMENTO RECUSADO\r\nDuplicidade de evento"), recusado.Mensage);
  // The answer names a file that does not exist. The closing still counts as registered, because
  // status 135 decides it and not the file.
  responder("-env-ence.txt", "[ENCERRAMENTO]\r\nCStat=135\r\nArquivo=" +
                                 (pastas.Raiz() + "nao-existe.xml").toUtf8() + "\r\n");
  const TReturnInteger encerrado = e.EncerrarMDFe(35, 3550308);
  EXPECT_FALSE(encerrado.HasError);
  EXPECT_EQ(QStringLiteral("ENCERRAMENTO HOMOLOGADO"), encerrado.Mensage);
  // An authorised situation fills the manifest's protocol from the answer.
  PastasMDFe::Carregar(e, false);
  // The protocol's fields come as plain lines beside the status, not as XML, and are copied into
  // the loaded manifest one by one.
  responder("-ped-sit.txt", "[CONSULTA]\r\nCStat=100\r\nXMotivo=Autorizado o uso do MDF-e\r\ntpAmb=2\r\n"
                            "chMDFe=" + kChave.toUtf8() + "\r\ndhRecbto=2019-06-10T14:35:12-03:00\r\n"
                            "nProt=941190000054321\r\ndigVal=AbCd\r\n");
  const TReturnBoolean situacao = e.VerificarMDFe();
  EXPECT_FALSE(situacao.HasError) << situacao.Mensage.toStdString();
  const TProcMDFe& protocolo = e.GetVOZaMDFe().Manifestos().Items(0).MDFe().procMDFe;
  EXPECT_EQ(QStringLiteral("941190000054321"), protocolo.nProt);
  // Compared with a QDateTime in local time, made from the date and clock time written in the
  // answer.
  EXPECT_EQ(QDateTime(QDate(2019, 6, 10), QTime(14, 35, 12)), protocolo.dhRecbto);
  EXPECT_EQ(QStringLiteral("Autorizado o uso do MDF-e"), protocolo.xMotivo);
}

// The manifest's cancel or closing over the monitor whose answer was lost,
// cut, came late, was lost with the program started again before the next
// click (the query after it unanswered), or was answered as a duplicate
// (631) of another program's: taken as the authority holds it (registered,
// its protocol, the processed event stored, the reason sent first), and no
// event goes twice.
TEST_F(EmissorMDFe, AMonitorEventWhoseAnswerWasLostIsTakenAsTheSituationHoldsIt) {
  using emissorpastasteste::MonitorDosEventos;
  // Has no accents, quotes or outer spaces, so the cleaning done for the command leaves it
  // unchanged and it can be compared as it stands with what the authority, the record and the
  // emitter hold.
  const QString motivo = QStringLiteral("Carga nao embarcada por falta de espaco");
  for (const bool cancelamento : {true, false}) {
    for (const auto& [nome, caso] : MonitorDosEventos::Casos()) {
      SCOPED_TRACE(std::string(cancelamento ? "cancel, " : "closing, ") + nome);
      // Each case uses the same key and sequence, so an event recorded by the case before would be
      // found in place of this one's.
      QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
      connection().commit();
      // A fresh authority for each case, so that its counts of requests and events start at zero.
      MonitorDosEventos autoridade(programa, pastas.Raiz() + QStringLiteral("Monitor/"));
      autoridade.documento = QStringLiteral("MDFe");
      const int tipo = cancelamento ? 110111 : 110112;
      // Clicar plays the case with three callbacks: one presses the button with a given reason,
      // one drops the emitter as a restarted program would, and one reads the recorded situation
      // of the event.
      const TReturnInteger r = autoridade.Clicar(
          caso, kChave, tipo, 1, cancelamento ? motivo : QString(),
          [&](const QString& texto) {
            TEmissorMDFe& e = Emissor(2);
            // Loaded at every click, because after a restart the new emitter holds no manifest. A
            // closing has no reason, so it ignores the text it is given.
            PastasMDFe::Carregar(e);
            return cancelamento ? e.CancelarMDFe(texto) : e.EncerrarMDFe(35, 3550308);
          },
          [] { TEmissorMDFe::DeleteInstance(); },
          [&] { return TEventosNFe(connection()).Evento(kChave, tipo, 1).Situacao; });
      EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
      EXPECT_EQ(135, r.Value);
      // However many clicks the case took, the authority received one request for the event and
      // holds one event.
      EXPECT_EQ(1, autoridade.pedidos);
      ASSERT_EQ(1u, autoridade.eventos.size());
      // Fetched again: the case may have deleted the emitter that the clicks used.
      TEmissorMDFe& e = Emissor(2);
      // A later click may have carried another reason; what counts is the one the authority
      // registered, which is the first. A closing has none to compare.
      if (cancelamento) EXPECT_EQ(motivo, e.TextoEventoRegistrado());
      const TEventoNFeRegistrado registro = TEventosNFe(connection()).Evento(kChave, tipo, 1);
      EXPECT_EQ(QChar(u'A'), registro.Situacao);
      if (cancelamento) EXPECT_EQ(motivo, registro.Texto);
      EXPECT_EQ(autoridade.eventos[0].nProt, registro.Protocolo);
      // The authority's own processed event is the reference for both copies, the one in the
      // database here and the one in the store below.
      const QString proc = autoridade.Proc(kChave, autoridade.eventos[0]);
      EXPECT_EQ(proc, registro.XML);
      // The store keeps the event as the authority registered it.
      ASSERT_TRUE(e.GravarEvento(cancelamento ? teCancelamento : teEncerramento));
      EXPECT_EQ(proc, QString::fromUtf8(PastasMDFe::Ler(e.ArquivoEventoAtual())));
    }
  }
}

// ---- mail, printing, status ----

TEST_F(EmissorMDFe, TheMailCarriesTheManifestWithItsDAMDFEAndAnEmptyEmitterAsksForTheFile) {
  Empresa.RazaoSocial = QStringLiteral("TRANSPORTES MODELO LTDA");
  TEmissorMDFe& e = Emissor(2, uEmissorMDFe::toEnvioEmail);
  // The component hands back the emitter's own mail sender, so what is set here is what
  // EnviarEmail checks and uses.
  TVOZaMail& mail = *e.GetVOZaMDFe().MAIL();
  mail.Host = QStringLiteral("127.0.0.1");
  mail.Port = 2525;
  mail.Username = QStringLiteral("loja");
  mail.Password = QStringLiteral("x");
  mail.From = QStringLiteral("loja@tarv.com.br");
  mail.FromName = QStringLiteral("Loja");
  std::vector<std::pair<QString, QStringList>> enviados;
  QStringList anexos;
  // Copies subject, body and attachment names during the call, for comparison after it. An
  // attachment without a file path is listed by its description instead.
  mail.OnEnviar = [&](const TVOZaMail& m) {
    enviados.emplace_back(m.Subject, m.Body);
    for (const auto& a : m.Anexos()) anexos << QFileInfo(a.Arquivo.isEmpty() ? a.Descricao : a.Arquivo).fileName();
  };
  // Keeps the generated PDF inside the test's own folder.
  e.GetDAMDFE().SetPathPDF(pastas.Raiz() + QStringLiteral("pdf"));
  // Set to something so that the check for an empty logo after the mailing proves that EnviarEmail
  // cleared it.
  e.GetDAMDFE().Logo = QStringLiteral("logo.png");

  e.GetVOZaMDFe().Manifestos().Clear();
  // The checks run in a fixed order: first a loaded manifest, then an address, then its form. The
  // address here is good, so the missing manifest is what gets reported.
  EXPECT_EQ(QStringLiteral("Informe a xml."), e.EnviarEmail(QString(), QStringLiteral("a@b.com")).Mensage);
  PastasMDFe::Carregar(e);
  EXPECT_EQ(QStringLiteral("Informe o Email."), e.EnviarEmail(QString(), QString()).Mensage);
  EXPECT_EQ(QString::fromUtf8("Email inválido."), e.EnviarEmail(QString(), QStringLiteral("sem arroba")).Mensage);
  // With an empty path the manifest loaded above is mailed, without reading any file.
  const TReturnBoolean r = e.EnviarEmail(QString(), QStringLiteral("cliente@exemplo.com"));
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  ASSERT_EQ(1u, enviados.size());
  // 1234 is the manifest's number, written 000001234 inside the key.
  EXPECT_EQ(QString::fromUtf8("TRANSPORTES MODELO LTDA - Manifesto Eletrônico MDF: 1234"), enviados[0].first);
  EXPECT_EQ(QStringList{QString::fromUtf8("Segue em anexo o manifesto eletrônica MDF: 1234 Chave de Acesso: ") + kChave},
            enviados[0].second);
  // Both the printed form and the XML are attached, each named by the key.
  EXPECT_TRUE(anexos.contains(kChave + QStringLiteral("-mdfe.pdf"))) << anexos.join(' ').toStdString();
  EXPECT_TRUE(anexos.contains(kChave + QStringLiteral("-mdfe.xml"))) << anexos.join(' ').toStdString();
  EXPECT_TRUE(e.GetDAMDFE().Logo.isEmpty());

  // Printing with no manifest loaded: the message, then the open dialog.
  devtest::EstacaoTeste estacao(QByteArray("[NFE]\nUsarUniDANFE=0\n"));
  testsupport::DialogHook hook;
  e.GetVOZaMDFe().Manifestos().Clear();
  QStringList dialogos;
  // Takes the place of the file dialog: it notes title and filter and returns false, as if the
  // user had cancelled. The former function is kept so that it can be put back.
  const TSelecionarArquivo antes = SetSelecionarArquivo([&](const TDialogoArquivo& d, QString&) {
    dialogos << d.Titulo << d.Filtro;
    return false;
  });
  e.Imprimir();
  SetSelecionarArquivo(antes);
  // Exactly one message: the cancelled dialog ends the printing without a second one.
  ASSERT_EQ(1, hook.shown().size());
  EXPECT_EQ(QString::fromUtf8("O arquivo XML não foi encontrado.\rPor favor localize o arquivo manualmente."),
            hook.shown()[0].texto);
  EXPECT_EQ(QStringLiteral("DAMDFE"), hook.shown()[0].titulo);
  // Stops the test here when no dialog was opened, since indexing an empty list would crash.
  ASSERT_FALSE(dialogos.isEmpty());
  EXPECT_EQ(QStringLiteral("Selecione a MDFE"), dialogos[0]);
}

TEST_F(EmissorMDFe, TheComponentsStatusReachesTheWindowWithItsText) {
  TEmissorMDFe& e = Emissor(1);
  std::vector<std::pair<bool, QString>> vistos;
  // The callback refers to a local list, so the former window must be put back before the test
  // ends; otherwise a later status would write to a list that is gone.
  const TEmissorMDFe::TStatusJanela antes =
      TEmissorMDFe::DefinirJanelaStatus([&](bool ocioso, const QString& texto) { vistos.emplace_back(ocioso, texto); });
  // Includes stMDFeDistDFeInt, which has no text in TextoStatus, and ends with idle.
  const TStatusVOZaMDFe estados[] = {stMDFeStatusServico, stMDFeRecepcao, stMDFeRetRecepcao, stMDFeConsulta,
                                     stMDFeRecibo,        stMDFeEmail,    stMDFeEvento,      stMDFeDistDFeInt,
                                     stMDFeIdle};
  // Setting the status on the component is enough: the callback installed by the emitter's
  // constructor carries it to the window.
  for (TStatusVOZaMDFe s : estados) e.GetVOZaMDFe().SetStatus(s);
  TEmissorMDFe::DefinirJanelaStatus(antes);
  // An empty text alone does not mean idle: the last two entries both have one, and just the final
  // entry carries true.
  const std::vector<std::pair<bool, QString>> esperado = {
      {false, QStringLiteral("Verificando Status do servico...")}, {false, QStringLiteral("Enviando dados do MDFe...")},
      {false, QStringLiteral("Recebendo dados do MDFe...")},       {false, QStringLiteral("Consultando MDFe...")},
      {false, QStringLiteral("Consultando Recibo de Lote...")},    {false, QStringLiteral("Enviando Email...")},
      {false, QStringLiteral("Enviando Evento de MDFe...")},       {false, QString()},
      {true, QString()}};
  EXPECT_EQ(esperado, vistos);
}

}  // namespace
