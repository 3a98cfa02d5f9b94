// The NF-e emitter over VOZaMonitor's command files, the monitor played by
// the test: each command byte for byte (system code page, CR LF) with its
// file name and time-out, and the answers (error texts, INI documents,
// malformed ones) turned into results.
#include "documents/EmissorArquivoTeste.h"
#include "documents/uEmissorVOZaMonitor.h"
#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"

#include "dfe/nfe/VOZaNFeEnvEvento.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "testsupport/Golden.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/XmlSec.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

using emissorarquivoteste::kChave;
using emissorarquivoteste::Pastas;
using testsupport::Conteudo;
using testsupport::TProgramaEmissor;

// The outcome of any operation, for one table.
struct Resultado {
  bool HasError = true;
  int Value = 0;
  QString Mensage;
};
template <class R>
Resultado De(const R& r) {
  Resultado x;
  x.HasError = r.HasError;
  if constexpr (std::is_same_v<decltype(r.Value), QString>)
    x.Value = int(r.Value.size());
  else
    x.Value = int(r.Value);
  x.Mensage = r.Mensage;
  return x;
}

class EmissorVOZaMonitor : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    QSqlDatabase c = connection();
    emissorpastasteste::ConfiguracoesVazias(c);
    pastas.Preparar(c, 2);
  }
  TEmissorNFe& Emissor(uEmissorNFe::TTipoVendaXML tipo = uEmissorNFe::toNFCe) {
    return TEmissorNFeFactory::GetEmissorNFe(tipo, connection(), uEmissorNFe::toEmissao);
  }
  QString Aguardando(const char* sufixo) const { return Empresa.Aguardando + kChave + QLatin1String(sufixo); }

  Pastas pastas;
  TProgramaEmissor& monitor = pastas.programa;
};

// Each command as the monitor reads it, in its file, and, with the monitor
// silent, each operation's time-out after its number of looks, half a
// second apart (an event's followed by its situation query's).
TEST_F(EmissorVOZaMonitor, CommandsMatchAndSilenceEndsInEachTimeOut) {
  // Configuration tells the monitor the model.
  Emissor(uEmissorNFe::toNFe);
  EXPECT_EQ(Pastas::Ler(Empresa.Enviar + "Modelo.txt"), "NFe.SetModeloDF(55)\r\n");
  TEmissorNFe& e = Emissor();
  ASSERT_NE(dynamic_cast<TEmissorVOZaMonitor*>(&e), nullptr);
  EXPECT_EQ(Pastas::Ler(Empresa.Enviar + "Modelo.txt"), "NFe.SetModeloDF(65)\r\n");

  const QString inu = QStringLiteral("ID41267839359200014655001000000001000000001");
  // A key to download or confirm is judged against today: one of this month.
  const QString recente = emissorpastasteste::ChaveNoMes(kChave, QDate::currentDate());
  struct Caso {
    const char* nome;
    std::function<Resultado()> operacao;
    QString arquivo;
    QByteArray comando;
    const char* tempo;
    int esperas;
  };
  const QByteArray ag = Empresa.Aguardando.toUtf8();
  const std::vector<Caso> casos = {
      {"envio síncrono", [&] { Pastas::Nota(e); return De(e.Enviar(1, false, true)); }, kChave + "-nfe.txt",
       "NFE.ENVIARNFE(\"" + ag + kChave.toLatin1() + "-nfe.xml\",1,1,0,1,1)\r\n",
       "ERRO AO EMITIR NOTA: Tempo de resposta excedido.", 299},
      {"envio em GO",
       [&] {
         // A note never sent before (the one above would be asked for first).
         QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_envios"));
         Empresa.UF = QStringLiteral("GO");
         TEmissorNFe& go = Emissor();
         Empresa.UF = QStringLiteral("PR");
         Pastas::Nota(go);
         const Resultado r = De(go.Enviar(1, false, true));
         Emissor();
         return r;
       },
       kChave + "-nfe.txt", "NFE.ENVIARNFE(\"" + ag + kChave.toLatin1() + "-nfe.xml\",1,1,0,1,0)\r\n",
       "ERRO AO EMITIR NOTA: Tempo de resposta excedido.", 299},
      {"cancelamento",
       [&] {
         Pastas::Nota(e, true);
         return De(e.CancelarNFe(QString::fromUtf8(" Cancelamento \"por\"\r\nerro de digitação ")));
       },
       kChave + "-env-canc.txt",
       "NFE.CANCELARNFE(\"" + kChave.toLatin1() + "\",\"Cancelamento  por   erro de digitacao\",\"78393592000146\")\r\n",
       "ERRO AO TENTAR CANCELAR: Tempo de resposta excedido.", 118},
      {"carta de correção",
       [&] {
         Pastas::Nota(e, true);
         return De(e.CartaCorrecaoEletronica(2, QStringLiteral("Corrige o endereco do destinatario")));
       },
       kChave + "-env-cce.txt", "NFe.XMLEnviarEvento(\"" + ag + kChave.toLatin1() + "-env-cce.xml\")\r\n",
       "ERRO AO TENTAR GERAR CARTA DE CORREÇÃO: Tempo de resposta excedido.", 118},
      {"ciência do destinatário", [&] { return De(e.ConfirmaDestNFe(recente)); }, recente + "-env-mdc.txt",
       "NFe.XMLEnviarEvento(\"" + ag + recente.toLatin1() + "-env-mdc.xml\")\r\n",
       "ERRO AO TENTAR CONFIRMAR DESTINATARIO: Tempo de resposta excedido.", 59},
      {"status", [&] { return De(e.ConsultaServico()); }, "20261217T102030-sta.txt", "NFE.StatusServico\r\n",
       "ERRO AO TENTAR CONSULTAR SERVIÇO: Tempo de resposta excedido.", 59},
      {"download", [&] { return De(e.DownloadNFe(recente)); }, recente + "-ped-nfe.txt",
       "NFe.DistribuicaoDFePorChaveNFe(\"41\", \"78393592000146\", \"" + recente.toLatin1() + "\")\r\n",
       "ERRO AO TENTAR BAIXAR NFE: Tempo de resposta excedido.", 59},
      {"inutilização",
       [&] {
         return De(e.InutilizarSequencia(QStringLiteral("78.393.592/0001-46"), QString::fromUtf8("Numeração pulada"), 55,
                                         1, 1, 1));
       },
       inu + "-ped-inu.txt", "NFE.INUTILIZARNFE(\"78393592000146\", \"Numera\xE7\xE3o pulada\", 26, 55, 1, 1, 1)\r\n",
       "ERRO AO TENTAR INUTILIZAR SEQUÊNCIA: Tempo de resposta excedido.", 59},
      {"situação", [&] { Pastas::Nota(e, true); return De(e.VerificarNFe()); }, kChave + "-ped-sit.txt",
       "NFE.CONSULTARNFE(\"" + ag + kChave.toLatin1() + "-nfe.xml\")\r\n",
       "ERRO AO TENTAR VERIFICAR NFE: Tempo de resposta excedido.", 59},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    monitor.ZerarEsperas();
    const Resultado r = c.operacao();
    EXPECT_TRUE(r.HasError);
    if (c.esperas == 118) {
      // An event whose answer did not come is asked for at once, the
      // monitor silent again: it stays pending, said after the time-out.
      EXPECT_TRUE(r.Mensage.startsWith(QString::fromUtf8(c.tempo) + QLatin1Char('\r'))) << r.Mensage.toStdString();
      EXPECT_TRUE(r.Mensage.contains(QStringLiteral("continua pendente"))) << r.Mensage.toStdString();
    } else {
      EXPECT_EQ(r.Mensage, QString::fromUtf8(c.tempo));
    }
    EXPECT_EQ(monitor.Esperas(), c.esperas);
    EXPECT_EQ(monitor.Milissegundos(), c.esperas * 500);
    EXPECT_BYTES_EQ(c.comando, Pastas::Ler(Empresa.Enviar + c.arquivo));
  }
  // The correction letter's event, generated for the monitor to sign and send.
  const QString cce = QString::fromUtf8(Pastas::Ler(Aguardando("-env-cce.xml")));
  EXPECT_TRUE(cce.contains(QStringLiteral("<tpEvento>110110</tpEvento>"))) << cce.toStdString();
  EXPECT_TRUE(cce.contains(QStringLiteral("<xCorrecao>Corrige o endereco do destinatario</xCorrecao>")));
  EXPECT_TRUE(cce.contains(QStringLiteral("<nSeqEvento>2</nSeqEvento>")));
  // A key that is not 44 digits names no file: the operation's own refusal.
  EXPECT_EQ(e.DownloadNFe(QStringLiteral("4118067839359200014665001000000001102819069/")).HasError, true);
  EXPECT_EQ(e.ConfirmaDestNFe(QStringLiteral("../../etc/passwd")).HasError, true);
  EXPECT_FALSE(QFileInfo::exists(Empresa.Aguardando + QStringLiteral("../../etc/passwd-env-mdc.xml")));
}

// A send whose answer came after its wait ended: the answer still there is
// read by the next send of the note, which writes no command and no XML
// again (the note is not sent twice).
TEST_F(EmissorVOZaMonitor, ALateAnswerToASendIsTakenWithoutSendingAgain) {
  TEmissorNFe& e = Emissor();
  Pastas::Nota(e);
  EXPECT_EQ(e.Enviar(1, false, true).Mensage, QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido."));
  const QString comando = Empresa.Enviar + kChave + QStringLiteral("-nfe.txt");
  ASSERT_TRUE(QFile::remove(comando));  // the monitor took it
  const QByteArray xml = Pastas::Ler(Aguardando("-nfe.xml"));
  ASSERT_FALSE(xml.isEmpty());
  {
    // The monitor signed it in place and put the protocol in.
    QFile processada(Aguardando("-nfe.xml"));
    ASSERT_TRUE(processada.open(QIODevice::WriteOnly));
    processada.write(emissorarquivoteste::ProcessadaPeloPrograma(xml));
  }
  QFile resposta(Empresa.Retorno + kChave + QStringLiteral("-nfe-resp.txt"));
  ASSERT_TRUE(resposta.open(QIODevice::WriteOnly));
  resposta.write("[ENVIO]\r\nCStat=100\r\nXMotivo=Autorizado\r\n[NFE28]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n");
  resposta.close();
  Pastas::Nota(e);
  monitor.ZerarEsperas();
  const TReturnBoolean r = e.Enviar(1, false, true);
  EXPECT_TRUE(r.Value) << r.Mensage.toStdString();
  EXPECT_EQ(r.Mensage, QStringLiteral("Autorizado o uso"));
  EXPECT_EQ(monitor.Esperas(), 0);
  EXPECT_FALSE(QFileInfo::exists(comando));
  EXPECT_FALSE(resposta.exists());
  EXPECT_EQ(int(monitor.Pedidos().size()), 0);
}

// The monitor's answer to a send is kept only as the document the
// authority holds: the file it signed in place, its signature verifying
// and its signed part's digest the protocol's.  A file left unsigned, or
// signed over another text, keeps nothing: the key stays pending, the file
// stays where it is, and the message names it.
TEST_F(EmissorVOZaMonitor, ASendAnswerIsKeptOnlyAsTheSignedDocumentTheAuthorityHolds) {
  TEmissorNFe& e = Emissor();
  struct Caso {
    const char* nome;
    std::function<QString(const QByteArray&)> documento;  // the faulty note the monitor leaves; none: the signed one
    bool autorizada;
    const char* assinadoPor = nullptr;  // the signer the message names, when it is not the company
  };
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  const testsupport::TestPkiCertificado& imitacao =
      pki.Certificado(QStringLiteral("imitacao-") + Empresa.CNPJ,
                      "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA DE TESTE LTDA:" + Empresa.CNPJ.toLatin1(), true);
  const auto assinadaPor = [](const testsupport::TestPkiCertificado& c) {
    return [&c](const QByteArray& bytes) { return emissorarquivoteste::AssinadoPeloPrograma(bytes, &c); };
  };
  const Caso casos[] = {
      {"assinada", {}, true},
      {"sem assinatura", emissorarquivoteste::SemAssinatura, false},
      {"assinada sobre outro texto", emissorarquivoteste::AssinadoSobreOutroTexto, false},
      {"assinada por um autoassinado com o nome e o CNPJ da empresa", assinadaPor(imitacao), false,
       "autoridade certificadora ICP-Brasil: assinado por EMPRESA DE TESTE LTDA, 78393592000146"},
      {"assinada por outra empresa", assinadaPor(pki.Fornecedor), false,
       "empresa emitente (CNPJ 78393592000146): assinado por FORNECEDOR TESTE LTDA, 33000167000101"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_envios"));
    QByteArray escrito;  // what the monitor left of the note
    monitor.Cena(QStringLiteral("-nfe.txt"), 1,
                 {{Empresa.Retorno, "{base}-nfe-resp.txt",
                   Conteudo("[ENVIO]\r\nCStat=100\r\nXMotivo=Autorizado\r\n[NFE28]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n")},
                  {Empresa.Aguardando, "{base}-nfe.xml", [this, &c, &escrito](const TProgramaEmissor::TPedido&) {
                     const QByteArray enviado = Pastas::Ler(Aguardando("-nfe.xml"));
                     escrito = emissorarquivoteste::ProcessadaPeloPrograma(enviado, 100, c.documento);
                     return escrito;
                   }}});
    Pastas::Nota(e);
    const TReturnBoolean r = e.Enviar(1, false, true);
    EXPECT_EQ(c.autorizada, r.Value) << r.Mensage.toStdString();
    EXPECT_EQ(QChar(c.autorizada ? u'A' : u'P'), TEnviosNFe(connection()).Situacao(kChave));
    if (c.autorizada) {
      EXPECT_EQ(r.Mensage, QStringLiteral("Autorizado o uso"));
      ASSERT_TRUE(e.GravarXML());
      EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(QString::fromUtf8(Pastas::Ler(e.ArquivoXMLAtual()))));
      EXPECT_TRUE(QFileInfo::exists(Aguardando("-nfe.xml")));  // the monitor's file stays
    } else if (c.assinadoPor) {
      EXPECT_TRUE(r.Mensage.startsWith(
          QString::fromUtf8("A chave %1 está autorizada na SEFAZ, mas a cópia assinada que o VOZaMonitor deixou não foi "
                            "assinada pela empresa: %2 (")
              .arg(kChave, QDir::toNativeSeparators(Aguardando("-nfe.xml")))))
          << r.Mensage.toStdString();
      EXPECT_TRUE(r.Mensage.contains(QString::fromUtf8(c.assinadoPor))) << r.Mensage.toStdString();
      // The monitor's file stays as it wrote it.
      EXPECT_EQ(escrito, Pastas::Ler(Aguardando("-nfe.xml")));
    } else {
      EXPECT_EQ(r.Mensage, EmissorArquivo::SemDocumentoAssinado(kChave, QStringLiteral("VOZaMonitor"), {Aguardando("-nfe.xml")}));
      EXPECT_TRUE(QFileInfo::exists(Aguardando("-nfe.xml")));
      EXPECT_FALSE(e.DuplicidadeNFe());
    }
    EmissorArquivo::Apagar(Aguardando("-nfe.xml"));
  }
}

// A send whose answer file never came is recorded before its command (the
// monitor signed the file it sends in place, and the signed copy stays
// there); the next send of the key asks the monitor for its situation
// first, naming that file: held by the authority, the signed text is taken
// with its protocol (a processed note that verifies) and no send command
// goes; not there (217), the note goes again; no answer, nothing goes; the
// monitor's signed copy gone, nothing is stored and the key stays pending
// with a message naming the file; 656, the key stays pending with the
// hour to wait.
TEST_F(EmissorVOZaMonitor, ASendWithoutAnAnswerIsAskedForBeforeItGoesAgain) {
  TEmissorNFe& e = Emissor();
  const auto envios = [this] {
    int n = 0;
    for (const auto& p : monitor.Pedidos()) n += p.nome == kChave + QStringLiteral("-nfe.txt");
    return n;
  };
  struct Caso {
    const char* nome;
    int cStat;  // the situation answered; 0: silence
    bool autorizada;
    int envios;  // the send commands, the one without an answer among them
    const char* registro;
    bool semCopia = false;   // the monitor's signed copy is gone
    const char* mensagem = nullptr;  // a text of the message
  };
  const Caso casos[] = {
      {"held by the authority", 100, true, 1, "A"},
      {"not at the authority", 217, true, 2, "A"},
      {"no answer to the query", 0, false, 1, "P", false, "Sem resposta do VOZaMonitor à consulta da chave"},
      {"held, the signed copy gone", 100, false, 1, "P", true, "-nfe.xml nas pastas do VOZaMonitor"},
      {"consumo indevido", 656, false, 1, "P", false, "espere uma hora"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_envios"));
    const int antes = envios();
    // Taken and signed in place, never answered.
    monitor.Cena(QStringLiteral("-nfe.txt"), 1, {{Empresa.Aguardando, "{base}-nfe.xml", [this](const TProgramaEmissor::TPedido&) {
                                                   return emissorarquivoteste::AssinadoPeloPrograma(
                                                              Pastas::Ler(Aguardando("-nfe.xml")))
                                                       .toUtf8();
                                                 }}});
    Pastas::Nota(e);
    EXPECT_EQ(e.Enviar(1, false, true).Mensage, QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido."));
    monitor.Passo();
    TEnviosNFe registro(connection());
    EXPECT_EQ(QChar(u'P'), registro.Situacao(kChave));
    const QString enviado = registro.Texto(kChave);
    ASSERT_FALSE(enviado.isEmpty());
    const QByteArray assinado = Pastas::Ler(Aguardando("-nfe.xml"));
    ASSERT_TRUE(assinado.contains("<Signature"));
    if (c.semCopia) ASSERT_TRUE(QFile::remove(Aguardando("-nfe.xml")));
    QByteArray nomeado;  // what the file the query names holds when the monitor reads it
    monitor.Cena(QStringLiteral("-ped-sit.txt"), 1,
                 c.cStat ? std::vector<TProgramaEmissor::TSaida>{{Empresa.Retorno, "{base}-ped-sit-resp.txt",
                                                                  [&](const TProgramaEmissor::TPedido&) {
                                                                    nomeado = Pastas::Ler(Aguardando("-nfe.xml"));
                                                                    return QStringLiteral(
                                                                               "[CONSULTA]\r\nCStat=%1\r\nXMotivo=M%1\r\n"
                                                                               "tpAmb=2\r\nchNFe=%2\r\nnProt=141180000000077"
                                                                               "\r\ndhRecbto=2026-12-17T10:20:40\r\n"
                                                                               "verAplic=PR-v4\r\ndigVal=%3\r\n")
                                                                        .arg(c.cStat)
                                                                        .arg(kChave, TEnviosNFe::Digest(enviado))
                                                                        .toUtf8();
                                                                  }}}
                         : std::vector<TProgramaEmissor::TSaida>{});
    monitor.Cena(QStringLiteral("-nfe.txt"), 1,
                 {{Empresa.Retorno, "{base}-nfe-resp.txt",
                   Conteudo("[ENVIO]\r\nCStat=100\r\nXMotivo=Autorizado\r\n[NFE28]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n")},
                  {Empresa.Aguardando, "{base}-nfe.xml", [this](const TProgramaEmissor::TPedido&) {
                     return emissorarquivoteste::ProcessadaPeloPrograma(Pastas::Ler(Aguardando("-nfe.xml")));
                   }}});
    NotaFiscal& n = Pastas::Nota(e);
    n.NFe().InfAdic.infCpl = QStringLiteral("QUANTIDADE ALTERADA");
    n.GerarXML();
    const TReturnBoolean r = e.Enviar(1, false, true);
    EXPECT_EQ(c.autorizada, r.Value) << r.Mensage.toStdString();
    EXPECT_EQ(c.envios, envios() - antes);
    EXPECT_EQ(QChar(QLatin1Char(*c.registro)), TEnviosNFe(connection()).Situacao(kChave));
    if (c.cStat && !c.semCopia) {
      EXPECT_EQ(assinado, nomeado);  // asked with the signed text sent, byte for byte
    } else if (c.cStat) {
      EXPECT_EQ(enviado.toUtf8(), nomeado);  // asked with the text sent, byte for byte
    }
    if (c.mensagem) {
      EXPECT_TRUE(r.Mensage.contains(QString::fromUtf8(c.mensagem))) << r.Mensage.toStdString();
    }
    if (c.autorizada && c.cStat == 100) {
      const NotaFiscal& guardada = e.GetVOZaNFe().NotasFiscais().Items(0);
      EXPECT_FALSE(guardada.XMLOriginal().contains(QStringLiteral("QUANTIDADE ALTERADA")));
      QString saida;
      EXPECT_TRUE(testsupport::XmlSecVerifica(guardada.XMLOriginal(), QStringLiteral("infNFe"), &saida))
          << saida.toStdString();
      // The change is named (the note's additional information).
      EXPECT_TRUE(e.AvisoDocumentoAutorizado().startsWith(QStringLiteral("A SEFAZ autorizou esta nota")));
      EXPECT_TRUE(e.AvisoDocumentoAutorizado().contains(QStringLiteral("infCpl"))) << e.AvisoDocumentoAutorizado().toStdString();
    }
    if (c.cStat == 100 && c.autorizada) {
      EXPECT_EQ(QStringLiteral("141180000000077"), e.GetVOZaNFe().NotasFiscais().Items(0).NFe().procNFe.nProt);
    }
    if (c.autorizada) {
      EXPECT_TRUE(e.GetVOZaNFe().NotasFiscais().Items(0).XMLOriginal().contains(QStringLiteral("<Signature")));
    }
    if (c.cStat == 217) {
      // The monitor's signed copy of the text the authority never had is
      // kept beside the one sent again, as the monitor wrote it.
      const QStringList guardadas =
          QDir(Empresa.Aguardando).entryList({kChave + QStringLiteral("-nfe.xml.*")}, QDir::Files);
      ASSERT_EQ(1, guardadas.size());
      EXPECT_EQ(assinado, Pastas::Ler(Empresa.Aguardando + guardadas.first()));
    }
    EmissorArquivo::Apagar(Aguardando("-nfe.xml"));
  }
}

// A monitor that writes the note again its own way (indented) before it
// signs it: the authority's digest is then of none of the texts sent.  By
// the send's answer and by the query after a lost answer, its signed copy
// is the note when the program's reader finds in it the note sent: stored
// as the monitor wrote it (schema-valid, verifying), with no warning; a
// copy of another content stores nothing, the key stays pending and the
// message names the field.  Either way the monitor's file stays byte for
// byte as it wrote it.
TEST_F(EmissorVOZaMonitor, ASignerThatReindentsIsTakenByTheNotesContent) {
  TEmissorNFe& e = Emissor();
  const QByteArray envio100 =
      "[ENVIO]\r\nCStat=100\r\nXMotivo=Autorizado\r\n[NFE28]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n";
  const auto comandosDeEnvio = [this] {
    int n = 0;
    for (const auto& p : monitor.Pedidos()) n += p.nome == kChave + QStringLiteral("-nfe.txt");
    return n;
  };
  struct Caso {
    const char* nome;
    bool consulta;    // the send's answer lost, the key asked for at the next send
    bool outroTexto;  // the monitor signed another content
  };
  const Caso casos[] = {
      {"by the send", false, false},
      {"by the query after a lost answer", true, false},
      {"by the send, another content", false, true},
      {"by the query, another content", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_envios"));
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_envios_textos"));
    EmissorArquivo::Apagar(Aguardando("-nfe.xml"));
    const int antes = comandosDeEnvio();
    QByteArray escrito;  // what the monitor wrote in its file
    std::vector<TProgramaEmissor::TSaida> envio{{Empresa.Aguardando, "{base}-nfe.xml", [&](const TProgramaEmissor::TPedido&) {
      QByteArray texto = emissorarquivoteste::Reindentado(Pastas::Ler(Aguardando("-nfe.xml")));
      if (c.outroTexto) texto.replace("<xNome>", "<xNome>OUTRO ");
      escrito = c.consulta ? emissorarquivoteste::AssinadoPeloPrograma(texto).toUtf8()
                           : emissorarquivoteste::ProcessadaPeloPrograma(texto);
      return escrito;
    }}};
    if (!c.consulta) envio.push_back({Empresa.Retorno, "{base}-nfe-resp.txt", Conteudo(envio100)});
    monitor.Cena(QStringLiteral("-nfe.txt"), 1, envio);
    QByteArray nomeado;  // what the file the query names holds when the monitor reads it
    monitor.Cena(QStringLiteral("-ped-sit.txt"), 1,
                 {{Empresa.Retorno, "{base}-ped-sit-resp.txt", [&](const TProgramaEmissor::TPedido&) {
                     nomeado = Pastas::Ler(Aguardando("-nfe.xml"));
                     return QStringLiteral("[CONSULTA]\r\nCStat=100\r\nXMotivo=Autorizado o uso da NF-e\r\ntpAmb=2\r\n"
                                           "chNFe=%1\r\nnProt=141180000000077\r\ndhRecbto=2026-12-17T10:20:40\r\n"
                                           "verAplic=PR-v4\r\ndigVal=%2\r\n")
                         .arg(kChave, TEnviosNFe::Digest(QString::fromUtf8(escrito)))
                         .toUtf8();
                   }}});
    Pastas::Nota(e);
    TReturnBoolean r = e.Enviar(1, false, true);
    if (c.consulta) {
      EXPECT_EQ(r.Mensage, QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido."));
      monitor.Passo();
      ASSERT_FALSE(escrito.isEmpty());
      Pastas::Nota(e);
      r = e.Enviar(1, false, true);
      EXPECT_EQ(escrito, nomeado);  // asked with the monitor's copy as it wrote it
    }
    EXPECT_EQ(1, comandosDeEnvio() - antes);
    EXPECT_EQ(escrito, Pastas::Ler(Aguardando("-nfe.xml")));
    EXPECT_EQ(!c.outroTexto, r.Value) << r.Mensage.toStdString();
    EXPECT_EQ(QChar(c.outroTexto ? u'P' : u'A'), TEnviosNFe(connection()).Situacao(kChave));
    if (c.outroTexto) {
      EXPECT_TRUE(r.Mensage.contains(QStringLiteral("Emitente/xNome"))) << r.Mensage.toStdString();
      EXPECT_TRUE(r.Mensage.contains(QDir::toNativeSeparators(Aguardando("-nfe.xml")))) << r.Mensage.toStdString();
      continue;
    }
    EXPECT_EQ(QString(), e.AvisoDocumentoAutorizado());
    ASSERT_TRUE(e.GravarXML());
    const QString guardado = QString::fromUtf8(Pastas::Ler(e.ArquivoXMLAtual()));
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(guardado));
    const QString nota = EmissorComum::ElementoNFe(QString::fromUtf8(escrito));
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_TRUE(guardado.contains(nota)) << guardado.toStdString();
    EXPECT_EQ(TEnviosNFe::Digest(QString::fromUtf8(escrito)), TEnviosNFe::Digest(guardado));
  }
}

// The company's note signed in the monitor by each signer, the program set
// to no certificate, to the company's own or to its previous one, the
// monitor's signed file reaching the program by each path: the answer to
// the send, the situation query after a send without an answer, the late
// answer found as the next send starts.  Every certificate of the company
// is taken: the key authorised, the note stored schema-valid and verifying
// as the monitor signed it.  Every other signer is refused: the key
// pending, the message naming the file and the signer.  Either way the
// monitor's file stays as it wrote it.
TEST_F(EmissorVOZaMonitor, TheCompanysNoteIsTakenWithAnyOfItsCertificatesWhicheverTheProgramHolds) {
  using namespace emissorarquivoteste;
  const QByteArray envio100 =
      "[ENVIO]\r\nCStat=100\r\nXMotivo=Autorizado\r\n[NFE28]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n";
  ParaCadaAssinante(connection(), [&](const TAssinante& a, TCaminhoDaNota caminho) {
    TEmissorNFe& e = Emissor();
    const QString chave = Pastas::Nota(e).NumID();
    const QString arquivo = Empresa.Aguardando + chave + QStringLiteral("-nfe.xml");
    EmissorArquivo::Apagar(arquivo);
    const auto assinado = [&a](const QByteArray& bytes) {
      return emissorarquivoteste::AssinadoPeloPrograma(bytes, a.certificado, a.autoridades);
    };
    QByteArray escrito;  // what the monitor left in the file
    const size_t antes = monitor.Pedidos().size();
    size_t pedidos = 1;  // the commands the monitor takes
    if (caminho == Envio) {
      monitor.Cena(QStringLiteral("-nfe.txt"), 1,
                   {{Empresa.Retorno, "{base}-nfe-resp.txt", Conteudo(envio100)},
                    {Empresa.Aguardando, "{base}-nfe.xml", [&](const TProgramaEmissor::TPedido&) {
                       escrito = emissorarquivoteste::ProcessadaPeloPrograma(Pastas::Ler(arquivo), 100, assinado);
                       return escrito;
                     }}});
    } else {
      // Taken, signed in place (with the protocol, on the late answer's
      // path), and its answer lost.
      monitor.Cena(QStringLiteral("-nfe.txt"), 1, {{Empresa.Aguardando, "{base}-nfe.xml", [&](const TProgramaEmissor::TPedido&) {
                                                     const QByteArray enviado = Pastas::Ler(arquivo);
                                                     escrito = caminho == Consulta
                                                                   ? assinado(enviado).toUtf8()
                                                                   : emissorarquivoteste::ProcessadaPeloPrograma(enviado, 100, assinado);
                                                     return escrito;
                                                   }}});
      ASSERT_EQ(e.Enviar(1, false, true).Mensage, QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido."));
      monitor.Passo();
      if (caminho == Inicio) {
        QFile resposta(Empresa.Retorno + chave + QStringLiteral("-nfe-resp.txt"));
        ASSERT_TRUE(resposta.open(QIODevice::WriteOnly));
        resposta.write(envio100);
      } else {
        ++pedidos;
        const QString digest = TEnviosNFe::Digest(TEnviosNFe(connection()).Texto(chave));
        monitor.Cena(QStringLiteral("-ped-sit.txt"), 1,
                     {{Empresa.Retorno, "{base}-ped-sit-resp.txt", [chave, digest](const TProgramaEmissor::TPedido&) {
                         return QStringLiteral("[CONSULTA]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\ntpAmb=2\r\n"
                                               "chNFe=%1\r\nnProt=141180000000077\r\ndhRecbto=2026-12-17T10:20:40\r\n"
                                               "verAplic=PR-v4\r\ndigVal=%2\r\n")
                             .arg(chave, digest)
                             .toUtf8();
                       }}});
      }
      Pastas::Nota(e);
    }
    const TReturnBoolean r = e.Enviar(1, false, true);
    // The note went once; after that the monitor was only asked for it.
    EXPECT_EQ(monitor.Pedidos().size(), antes + pedidos);
    EXPECT_EQ(escrito, Pastas::Ler(arquivo));
    ConferirNota(a, r, TEnviosNFe(connection()).Situacao(chave), chave, QStringLiteral("VOZaMonitor"), arquivo, escrito,
                 [&] {
                   EXPECT_TRUE(e.GravarXML());
                   return QString::fromUtf8(Pastas::Ler(e.ArquivoXMLAtual()));
                 });
    EmissorArquivo::Apagar(arquivo);
  });
}

// The monitor's answers: error texts anywhere in the answer, the INI
// sections of each operation, a malformed answer.  Each answer is deleted
// once read.
TEST_F(EmissorVOZaMonitor, AnswersBecomeResults) {
  TEmissorNFe& e = Emissor();
  const QString grande = QStringLiteral("<resNFe>") + QString(100000 - 17, QLatin1Char('x')) + QStringLiteral("</resNFe>");
  const QString evento = Empresa.Retorno + QStringLiteral("evento-canc.xml");
  QFile f(evento);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("<procEventoNFe><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat>"
                         "<xMotivo>Evento registrado</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento>"
                         "<nSeqEvento>1</nSeqEvento><nProt>141260000000002</nProt></infEvento></retEvento>"
                         "</procEventoNFe>")
              .arg(kChave)
              .toUtf8());
  f.close();
  const QString recente = emissorpastasteste::ChaveNoMes(kChave, QDate::currentDate());  // judged against today
  auto processada = [this](const TProgramaEmissor::TPedido&) {
    return emissorarquivoteste::ProcessadaPeloPrograma(Pastas::Ler(Aguardando("-nfe.xml")));
  };
  const QString motivo = QStringLiteral("Cancelamento por erro de digitacao");
  // The monitor's signed copy of the note a situation query names.
  const QString assinada = emissorarquivoteste::AssinadoPeloPrograma(Pastas::Nota(e).XMLOriginal().toUtf8());
  const QByteArray digestAssinada = TEnviosNFe::Digest(assinada).toLatin1();
  struct Caso {
    const char* nome;
    QByteArray resposta;
    std::function<Resultado()> operacao;
    bool erro;
    int valor;
    QString mensagem;
  };
  const std::vector<Caso> casos = {
      {"texto de erro", "ERRO: Certificado n\xC3\xA3o encontrado", [&] { return De(e.CancelarNFe(motivo)); }, true, -1,
       QString::fromUtf8("ERRO: Certificado não encontrado")},
      {"erro dentro de um valor", "[STATUS]\r\nCStat=107\r\nXMotivo=ERRO: sem rede\r\n",
       [&] { return De(e.ConsultaServico()); }, true, 0, "[STATUS]\r\nCStat=107\r\nXMotivo=ERRO: sem rede\r\n"},
      {"envio 100", "[ENVIO]\r\nCStat=100\r\nXMotivo=Autorizado\r\n[NFE28]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n",
       [&] { return De(e.Enviar(1, false, true)); }, false, 1, "Autorizado o uso"},
      {"envio 103", "[ENVIO]\r\nCStat=103\r\nXMotivo=Lote recebido\r\n[NFE28]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n",
       [&] { return De(e.Enviar(1, false, true)); }, false, 1, "Autorizado o uso"},
      {"envio 103 duplicada", "[ENVIO]\r\nCStat=103\r\n[NFE28]\r\nCStat=204\r\nXMotivo=Duplicidade de NF-e\r\n",
       [&] { return De(e.Enviar(1, false, true)); }, true, 0, "Duplicidade de NF-e"},
      {"envio recusado", "[ENVIO]\r\nCStat=225\r\nXMotivo=Falha no Schema XML\r\n",
       [&] { return De(e.Enviar(1, false, true)); }, true, 0, "Falha no Schema XML"},
      {"cancelamento 135", QByteArray("[CANCELAMENTO]\r\nCStat=135\r\nArquivo=") + evento.toUtf8() + "\r\n",
       [&] { return De(e.CancelarNFe(motivo)); }, false, 135, "CANCELAMENTO HOMOLOGADO"},
      {"cancelamento 155", "[CANCELAMENTO]\r\nCStat=155\r\n", [&] { return De(e.CancelarNFe(motivo)); }, false, 155,
       "CANCELAMENTO HOMOLOGADO"},
      {"cancelamento recusado", "[CANCELAMENTO]\r\nCStat=218\r\n[STATUS]\r\nXMotivo=NF-e ja cancelada\r\n",
       [&] { return De(e.CancelarNFe(motivo)); }, true, 218, "CANCELAMENTO RECUSADO\r\nNF-e ja cancelada"},
      {"resposta malformada", "\x01\x02 nada de INI", [&] { return De(e.CancelarNFe(motivo)); }, true, 0,
       "CANCELAMENTO RECUSADO\r\n"},
      {"carta 135", "[EVENTO001]\r\nCStat=135\r\nXMotivo=Evento registrado\r\n",
       [&] { return De(e.CartaCorrecaoEletronica(1, QStringLiteral("Corrige o endereco do destinatario"))); }, false, 135,
       QString::fromUtf8("Carta de correção HOMOLOGADA")},
      {"carta recusada", "[EVENTO001]\r\nCStat=573\r\nXMotivo=Duplicidade de evento\r\n",
       [&] { return De(e.CartaCorrecaoEletronica(1, QStringLiteral("Corrige o endereco do destinatario"))); }, true, 573,
       QString::fromUtf8("Carta de correção RECUSADA\r\nDuplicidade de evento")},
      {"status 107", "[STATUS]\r\nCStat=107\r\nXMotivo=Servico em Operacao\r\n", [&] { return De(e.ConsultaServico()); },
       false, 1, "Servico em Operacao"},
      {"status 108", "[STATUS]\r\nCStat=108\r\nXMotivo=Paralisado\r\n", [&] { return De(e.ConsultaServico()); }, true, 0,
       "Paralisado"},
      {"inutilização 102", "[INUTILIZACAO]\r\nCStat=102\r\nXMotivo=Inutilizacao homologada\r\n",
       [&] { return De(e.InutilizarSequencia(Empresa.CNPJ, QStringLiteral("Numeracao pulada"), 55, 1, 1, 1)); }, false, 1,
       "Inutilizacao homologada"},
      {"inutilização recusada", "[INUTILIZACAO]\r\nCStat=241\r\nXMotivo=Numero ja usado\r\n",
       [&] { return De(e.InutilizarSequencia(Empresa.CNPJ, QStringLiteral("Numeracao pulada"), 55, 1, 1, 1)); }, true, 0,
       QString::fromUtf8("Inutilização RECUSADA\r\nNumero ja usado")},
      {"download 138", "[DISTRIBUICAODFE]\r\nCStat=138\r\nXMotivo=Documento localizado\r\n[RESNFE001]\r\nXML=" +
                           grande.toLatin1() + "\r\n",
       [&] { return De(e.DownloadNFe(recente)); }, false, 100000, "Documento localizado"},
      {"download 137", "[DISTRIBUICAODFE]\r\nCStat=137\r\nXMotivo=Nenhum documento localizado\r\n",
       [&] { return De(e.DownloadNFe(recente)); }, true, 0,
       "Nenhum documento localizado, aguarde a Sefaz liberar o documento para download."},
      {"situação 100",
       "[CONSULTA]\r\nCStat=100\r\nXMotivo=Autorizado o uso da NF-e\r\ntpAmb=2\r\nverAplic=PR-v4\r\nchNFe=" +
           kChave.toLatin1() + "\r\ndhRecbto=2018-06-10T10:05:00\r\nnProt=141180000000077\r\ndigVal=" + digestAssinada +
           "\r\n",
       [&] { return De(e.VerificarNFe()); }, false, 1, "Autorizado o uso da NF-e"},
      // Without the monitor's signed copy nothing is stored as authorised.
      {"situacao 100 sem copia assinada",
       "[CONSULTA]\r\nCStat=100\r\nXMotivo=Autorizado o uso da NF-e\r\ntpAmb=2\r\nverAplic=PR-v4\r\nchNFe=" +
           kChave.toLatin1() + "\r\ndhRecbto=2018-06-10T10:05:00\r\nnProt=141180000000077\r\ndigVal=" + digestAssinada +
           "\r\n",
       [&] { return De(e.VerificarNFe()); }, true, 0,
       EmissorArquivo::SemDocumentoAssinado(kChave, QStringLiteral("VOZaMonitor"), {Empresa.Aguardando + kChave + QStringLiteral("-nfe.xml")})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_envios"));  // each note sent for the first time
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));  // and each event
    connection().commit();
    EmissorArquivo::Apagar(Aguardando("-nfe.xml"));  // and no copy of the monitor's left from the case before
    std::vector<TProgramaEmissor::TSaida> saidas{{Empresa.Retorno, "{base}-resp.txt", Conteudo(c.resposta)}};
    // An event's answer that does not register it, or says it exists
    // already, is settled by the note's situation: here it holds none.
    const bool situacao = QByteArray(c.nome).startsWith("situa");
    monitor.Cena(QStringLiteral("-ped-sit.txt"), 2,
                 {{Empresa.Retorno, "{base}-ped-sit-resp.txt",
                   Conteudo(situacao ? c.resposta : QByteArray("[CONSULTA]\r\nCStat=100\r\nXMotivo=Autorizado o uso\r\n"))}});
    // The monitor leaves the processed note where the send named it.
    if (QByteArray(c.nome).startsWith("envio 10") && !c.erro) saidas.push_back({Empresa.Aguardando, "{base}.xml", processada});
    monitor.Cena(QStringLiteral(".txt"), 2, saidas);
    Pastas::Nota(e, !QByteArray(c.nome).startsWith("envio") && !QByteArray(c.nome).startsWith("situa"));
    if (QByteArray(c.nome) == "situação 100") {
      QFile copia(Aguardando("-nfe.xml"));
      ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
      copia.write(assinada.toUtf8());
    }
    const Resultado r = c.operacao();
    EXPECT_EQ(r.HasError, c.erro);
    EXPECT_EQ(r.Value, c.valor);
    EXPECT_EQ(r.Mensage, c.mensagem);
    QStringList respostas = QDir(Empresa.Retorno).entryList({QStringLiteral("*-resp.txt")});
    respostas.removeAll(QStringLiteral("Modelo-resp.txt"));
    EXPECT_TRUE(respostas.isEmpty()) << respostas.join(' ').toStdString();
    const QString nome = QString::fromLatin1(c.nome);
    if (nome.startsWith(QStringLiteral("envio 10"))) {
      // Loaded as authorised; the file the monitor signed stays.
      EXPECT_TRUE(QFileInfo::exists(Aguardando("-nfe.xml")));
      if (!c.erro) {
        EXPECT_EQ(e.GetVOZaNFe().NotasFiscais().Items(0).NFe().procNFe.nProt, "141260000000001");
      }
      EXPECT_EQ(e.DuplicidadeNFe(), c.erro);
    }
    if (nome == QStringLiteral("cancelamento 135")) {
      // The event answer the monitor named is what the store keeps.
      EXPECT_TRUE(e.GravarEvento(teCancelamento));
      EXPECT_TRUE(Pastas::Ler(e.ArquivoEventoAtual()).contains("141260000000002")) << e.ArquivoEventoAtual().toStdString();
    }
    if (nome == QStringLiteral("situação 100")) {
      const TProcNFe& p = e.GetVOZaNFe().NotasFiscais().Items(0).NFe().procNFe;
      EXPECT_EQ(p.nProt, "141180000000077");
      EXPECT_EQ(p.cStat, 100);
      EXPECT_EQ(p.dhRecbto, QDateTime(QDate(2018, 6, 10), QTime(10, 5, 0)));
      EXPECT_EQ(assinada.toUtf8(), Pastas::Ler(Aguardando("-nfe.xml")));  // the monitor's copy, untouched
      QString saida;
      EXPECT_TRUE(testsupport::XmlSecVerifica(e.GetVOZaNFe().NotasFiscais().Items(0).XMLOriginal(), QStringLiteral("infNFe"),
                                              &saida))
          << saida.toStdString();
    }
  }
}

}  // namespace

namespace {

// A cancel or a letter over the monitor whose answer was lost, cut, came
// late, was lost with the program started again before the next click
// (the query after it unanswered), or was answered as a duplicate because
// another program had sent it: each is taken as the authority holds it
// (registered, its protocol, its processed event stored, the text sent
// first), and no event goes twice.
TEST_F(EmissorVOZaMonitor, AnEventWhoseAnswerWasLostIsTakenAsTheSituationHoldsIt) {
  using emissorpastasteste::MonitorDosEventos;
  const QString motivo = QStringLiteral("Cancelamento por erro de digitacao");
  const QString carta = QStringLiteral("Corrige o endereco do destinatario");
  for (const bool cancelamento : {true, false}) {
    for (const auto& [nome, caso] : MonitorDosEventos::Casos()) {
      SCOPED_TRACE(std::string(cancelamento ? "cancel, " : "letter, ") + nome);
      QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
      connection().commit();
      MonitorDosEventos autoridade(monitor, pastas.Raiz() + QStringLiteral("Monitor/"));
      const int tipo = cancelamento ? kEventoCancelamento : kEventoCartaCorrecao;
      const int seq = cancelamento ? 1 : 2;
      const QString primeiro = cancelamento ? motivo : carta;
      const TReturnInteger r = autoridade.Clicar(
          caso, kChave, tipo, seq, primeiro,
          [&](const QString& texto) {
            TEmissorNFe& e = Emissor();
            Pastas::Nota(e, true);
            return cancelamento ? e.CancelarNFe(texto) : e.CartaCorrecaoEletronica(seq, texto);
          },
          [] { TEmissorNFe::DeleteInstance(); },
          [&] { return TEventosNFe(connection()).Evento(kChave, tipo, seq).Situacao; });
      EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
      EXPECT_EQ(135, r.Value);
      EXPECT_EQ(1, autoridade.pedidos);
      ASSERT_EQ(1u, autoridade.eventos.size());
      TEmissorNFe& e = Emissor();
      EXPECT_EQ(primeiro, e.TextoEventoRegistrado());
      EXPECT_EQ(seq, e.SeqEventoRegistrado());
      const TEventoNFeRegistrado registro = TEventosNFe(connection()).Evento(kChave, tipo, seq);
      EXPECT_EQ(QChar(u'A'), registro.Situacao);
      EXPECT_EQ(primeiro, registro.Texto);
      EXPECT_EQ(autoridade.eventos[0].nProt, registro.Protocolo);
      EXPECT_EQ(autoridade.Proc(kChave, autoridade.eventos[0]), registro.XML);
      // The store keeps the event as the authority registered it.
      ASSERT_TRUE(e.GravarEvento(cancelamento ? teCancelamento : teCCe));
      EXPECT_EQ(autoridade.Proc(kChave, autoridade.eventos[0]), QString::fromUtf8(Pastas::Ler(e.ArquivoEventoAtual())));
      if (!cancelamento) EXPECT_TRUE(e.ArquivoEventoAtual().endsWith(TEmissorNFe::NomeCartaCorrecao(kChave, seq)));
    }
  }
}

}  // namespace

namespace {

// A voiding over the monitor: an error text (the request may have reached
// the authority) keeps its numbers out of the series as no answer does; the
// range then answered as voided (102) or voided already (563) is kept with
// the answer's protocol and the processed voiding the monitor saved, stored
// where the other transports store theirs; a file of another range is not
// taken.
TEST_F(EmissorVOZaMonitor, AVoidingKeepsTheMonitorsProtocolAndFile) {
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  const QString id = QStringLiteral("ID41267839359200014655001000000001000000001");
  const auto processada = [](int inicial, int final) {
    return QStringLiteral("<procInutNFe versao=\"4.00\"><inutNFe><infInut><nNFIni>%1</nNFIni><nNFFin>%2</nNFFin>"
                          "</infInut></inutNFe><retInutNFe><infInut><cStat>102</cStat><nProt>141260000000777</nProt>"
                          "</infInut></retInutNFe></procInutNFe>")
        .arg(inicial)
        .arg(final)
        .toUtf8();
  };
  const QString arquivo = pastas.Raiz() + QStringLiteral("Monitor/inut.xml");
  struct Caso {
    const char* nome;
    QByteArray resposta, arquivo;
    bool voided, semResposta;
    QString protocolo;
    bool comArquivo;
  };
  const Caso casos[] = {
      {"error text", "ERRO: Conexao com a SEFAZ interrompida", {}, false, true, QString(), false},
      {"102", "[INUTILIZACAO]\r\nCStat=102\r\nXMotivo=Inutilizacao homologada\r\nnProt=141260000000777\r\nArquivo=" +
                  arquivo.toUtf8() + "\r\n",
       processada(1, 1), true, false, QStringLiteral("141260000000777"), true},
      {"563", "[INUTILIZACAO]\r\nCStat=563\r\nXMotivo=Ja existe pedido de inutilizacao com a mesma faixa\r\nArquivo=" +
                  arquivo.toUtf8() + "\r\n",
       processada(1, 1), true, false, QStringLiteral("141260000000777"), true},
      {"a file of another range", "[INUTILIZACAO]\r\nCStat=102\r\nXMotivo=Inutilizacao homologada\r\nnProt=141260000000778\r\n"
                                  "Arquivo=" + arquivo.toUtf8() + "\r\n",
       processada(2, 3), true, false, QStringLiteral("141260000000778"), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QDir().mkpath(pastas.Raiz() + QStringLiteral("Monitor"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.arquivo);
    f.close();
    const QString guardado = e.CaminhoInutilizacao(id, 55);
    QFile::remove(guardado);
    monitor.Cena(QStringLiteral("-ped-inu.txt"), 1, {{Empresa.Retorno, "{base}-ped-inu-resp.txt", Conteudo(c.resposta)}});
    const TReturnBoolean r = e.InutilizarSequencia(Empresa.CNPJ, QStringLiteral("Numeracao pulada"), 55, 1, 1, 1);
    EXPECT_EQ(c.voided, r.Value) << r.Mensage.toStdString();
    EXPECT_EQ(!c.voided, r.HasError);
    EXPECT_EQ(c.semResposta, e.InutilizacaoSemResposta());
    EXPECT_EQ(c.protocolo, e.ProtocoloInutilizacao());
    EXPECT_EQ(c.comArquivo ? QString::fromUtf8(c.arquivo) : QString(), e.XMLInutilizacao());
    EXPECT_EQ(c.comArquivo ? c.arquivo : QByteArray(), Pastas::Ler(guardado));
  }
}

}  // namespace

namespace {

// Twenty letters over the monitor, the answer of the fifth lost with the
// program started again and the next click carrying another text: numbered
// without gaps, each in its own file with the text registered under its
// number; the 21st is refused before anything goes.
TEST_F(EmissorVOZaMonitor, TwentyLettersWithALostAnswerKeepTheirNumbersTextsAndFiles) {
  using emissorpastasteste::MonitorDosEventos;
  MonitorDosEventos autoridade(monitor, pastas.Raiz() + QStringLiteral("Monitor/"));
  autoridade.Ligar();
  const auto texto = [](int n) { return QStringLiteral("Correcao numero %1 do peso bruto da carga").arg(n); };
  const auto carta = [&](int n, const QString& t) {
    TEmissorNFe& e = Emissor();
    Pastas::Nota(e, true);
    const TReturnInteger r = e.CartaCorrecaoEletronica(n, t);
    if (!r.HasError) EXPECT_TRUE(e.GravarEvento(teCCe));
    return r;
  };
  for (int n = 1; n <= kMaximoCartasCorrecao; ++n) {
    SCOPED_TRACE(n);
    if (n != 5) {
      const TReturnInteger r = carta(n, texto(n));
      ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
      continue;
    }
    autoridade.falha = MonitorDosEventos::Perdida;
    autoridade.semSituacao = 1;
    ASSERT_TRUE(carta(5, texto(5)).HasError);
    autoridade.falha = MonitorDosEventos::Respondida;
    TEmissorNFe::DeleteInstance();
    const TReturnInteger r = carta(5, QStringLiteral("Texto digitado na segunda tentativa"));
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(texto(5), Emissor().TextoEventoRegistrado());
  }
  ASSERT_EQ(std::size_t(kMaximoCartasCorrecao), autoridade.eventos.size());
  EXPECT_EQ(kMaximoCartasCorrecao, autoridade.pedidos);
  TEmissorNFe& e = Emissor();
  for (int n = 1; n <= kMaximoCartasCorrecao; ++n) {
    SCOPED_TRACE(n);
    const MonitorDosEventos::TEvento& evento = autoridade.eventos[std::size_t(n - 1)];
    EXPECT_EQ(n, evento.seq);
    EXPECT_EQ(texto(n), evento.texto);
    const TEventoNFeRegistrado registro = TEventosNFe(connection()).Evento(kChave, kEventoCartaCorrecao, n);
    EXPECT_EQ(QChar(u'A'), registro.Situacao);
    EXPECT_EQ(texto(n), registro.Texto);
    EXPECT_EQ(evento.nProt, registro.Protocolo);
    const QString caminho = e.CaminhoArquivoPelaChave(uEmissorNFe::txCCe, kChave, n).Value;
    EXPECT_TRUE(caminho.endsWith(TEmissorNFe::NomeCartaCorrecao(kChave, n))) << caminho.toStdString();
    EXPECT_EQ(autoridade.Proc(kChave, evento).toUtf8(), Pastas::Ler(caminho));
  }
  EXPECT_EQ(kMaximoCartasCorrecao, TEventosNFe(connection()).UltimoRegistrado(kChave, kEventoCartaCorrecao));
  Pastas::Nota(e, true);
  const TReturnInteger r = e.CartaCorrecaoEletronica(kMaximoCartasCorrecao + 1, texto(21));
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(LimiteCartasCorrecao(), r.Mensage);
  EXPECT_EQ(kMaximoCartasCorrecao, autoridade.pedidos);
}

}  // namespace
