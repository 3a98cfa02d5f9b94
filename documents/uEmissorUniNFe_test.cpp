// The NF-e emitter over UniNFe's folders, UniNFe played by the test: the
// requests byte for byte, the outcomes of the answers, errors and silences,
// the event batch number, the store's paths, and the argument and folder
// checks of both folder emitters.
#include "documents/EmissorArquivoTeste.h"
#include "documents/EmissorNFeTeste.h"
#include "documents/uEnviosNFe.h"
#include "documents/uEmissorComum.h"
#include "documents/uEmissorUniNFe.h"
#include "documents/uEmissorVOZaMonitor.h"

#include "shell/UConfigNFe.h"
#include "core/UFuncoesBanco.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/XmlSec.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

using emissorarquivoteste::kChave;
using emissorarquivoteste::Pastas;
using testsupport::Conteudo;
using testsupport::CopiaDoPedido;
using testsupport::TProgramaEmissor;

class EmissorUniNFe : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    QSqlDatabase c = connection();
    emissorpastasteste::ConfiguracoesVazias(c);
    pastas.Preparar(c, 1);
    Config("NFe", "idLote", QStringLiteral("4"));
  }
  void Config(const char* grupo, const char* chave, const QString& valor) {
    Pastas::Config(connection(), grupo, chave, valor);
  }
  QString Lote() {
    return GetConfig(QStringLiteral("NFe"), QStringLiteral("idLote"), QString(), connection()).toString();
  }
  TEmissorNFe& Emissor(uEmissorNFe::TTipoOperacao op = uEmissorNFe::toEmissao) {
    return TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::toNFCe, connection(), op);
  }
  QString Sub() const { return Empresa.Enviadas + QStringLiteral("201806/"); }
  // No note was posted before.
  void SemEnvios() {
    QSqlDatabase c = connection();
    testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_envios"));
  }

  Pastas pastas;
  TProgramaEmissor& uni = pastas.programa;
  testsupport::DialogHook hook;
};

// Each request as UniNFe must read it (UTF-8, CR LF, declaration first) and,
// with UniNFe silent, each operation's time-out after its number of looks,
// one second apart; the batch number does not move.
TEST_F(EmissorUniNFe, RequestsMatchTheHandMadeFilesAndSilenceEndsInEachTimeOut) {
  TEmissorNFe& e = Emissor();
  ASSERT_NE(dynamic_cast<TEmissorUniNFe*>(&e), nullptr);
  struct Caso {
    const char* nome;
    std::function<QString()> operacao;  // the result's message
    QString pedido;                     // the request's file name
    const char* golden;                 // empty: not compared
    const char* tempo;
    int esperas;
  };
  auto mensagem = [](const auto& r) {
    EXPECT_TRUE(r.HasError);
    return r.Mensage;
  };
  const QString inu = QStringLiteral("ID41267839359200014655001000000001000000001");
  const std::vector<Caso> casos = {
      {"envio", [&] { Pastas::Nota(e); return mensagem(e.Enviar(1, false, true)); }, kChave + "-nfe.xml", "",
       "ERRO AO EMITIR NOTA: Tempo de resposta excedido.", 149},
      {"cancelamento",
       [&] {
         Pastas::Nota(e, true);
         return mensagem(e.CancelarNFe(QString::fromUtf8("  Cancelamento A & B <c> por erro de digitação  ")));
       },
       kChave + "-env-canc.xml", "uninfe/cancelamento.xml", "ERRO AO TENTAR CANCELAR: Tempo de resposta excedido.", 29},
      {"carta de correção 3",
       [&] {
         Pastas::Nota(e, true);
         return mensagem(e.CartaCorrecaoEletronica(3, QString::fromUtf8("Endereço do destinatário: Rua São João, 100")));
       },
       kChave + "-03-env-cce.xml", "uninfe/carta-correcao-03.xml",
       "ERRO AO TENTAR GERAR CARTA DE CORREÇÃO: Tempo de resposta excedido.", 29},
      {"inutilização",
       [&] {
         return mensagem(e.InutilizarSequencia(QStringLiteral("78.393.592/0001-46"),
                                               QString::fromUtf8("Numeração pulada & perdida"), 55, 1, 1, 1));
       },
       inu + "-ped-inu.xml", "uninfe/inutilizacao.xml",
       "ERRO AO TENTAR INUTILIZAR SEQUÊNCIA: Tempo de resposta excedido.", 29},
      {"status", [&] { return mensagem(e.ConsultaServico()); }, "20261217T102030-ped-sta.xml", "uninfe/status.xml",
       "ERRO AO TENTAR CONSULTAR SERVIÇO: Tempo de resposta excedido.", 29},
      {"situação", [&] { Pastas::Nota(e, true); return mensagem(e.VerificarNFe()); }, kChave + "-ped-sit.xml",
       "uninfe/situacao.xml", "ERRO AO TENTAR VERIFICAR NFE: Tempo de resposta excedido.", 29},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QDir(Empresa.Enviar).removeRecursively();
    QDir().mkpath(Empresa.Enviar);
    uni.ZerarEsperas();
    EXPECT_EQ(c.operacao(), QString::fromUtf8(c.tempo));
    EXPECT_EQ(uni.Esperas(), c.esperas);
    EXPECT_EQ(uni.Milissegundos(), c.esperas * 1000);
    // UniNFe never took it: the request stays where it was written.
    const QByteArray pedido = Pastas::Ler(Empresa.Enviar + c.pedido);
    ASSERT_FALSE(pedido.isEmpty()) << QDir(Empresa.Enviar).entryList().join(' ').toStdString();
    if (*c.golden) {
      EXPECT_GOLDEN(QString::fromLatin1(c.golden), pedido);
    }
  }
  EXPECT_EQ(Lote(), "4");
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^ID[0-9]{41}$")).match(inu).hasMatch());
}

// The answers of a send: the processed file at the tenth look, the chain of
// a refused note, an error report, and processed files that are not this
// request's (another key, a refused protocol), which do not end the wait.
TEST_F(EmissorUniNFe, SendOutcomes) {
  TEmissorNFe& e = Emissor();
  const QString ret = Empresa.Retorno;
  auto processada = [](int cStat, const QString& chave) {
    return [cStat, chave](const TProgramaEmissor::TPedido& p) {
      return chave.isEmpty() ? emissorarquivoteste::ProcessadaPeloPrograma(p.bytes, cStat)
                             : Pastas::Processada(p.bytes, cStat, chave);
    };
  };
  // A faulty processed file (the note as it was before UniNFe signed it, or
  // signed over another text) under the protocol of the text it signed.
  auto falha = [](QString (*documento)(const QByteArray&)) {
    return [documento](const TProgramaEmissor::TPedido& p) {
      return emissorarquivoteste::ProcessadaPeloPrograma(p.bytes, 100, documento);
    };
  };
  const TProgramaEmissor::TSaida copia{Sub(), "{base}-nfe.xml", [](const TProgramaEmissor::TPedido& p) {
                                         return emissorarquivoteste::AssinadoPeloPrograma(p.bytes).toUtf8();
                                       }};
  const QStringList copias{Sub() + kChave + QStringLiteral("-procNFe.xml"), Sub() + kChave + QStringLiteral("-nfe.xml"),
                           Empresa.Aguardando + kChave + QStringLiteral("-nfe.xml")};
  const QString outra = QStringLiteral("41180678393592000146650010000000021028190691");
  struct Caso {
    const char* nome;
    int espera;
    std::vector<TProgramaEmissor::TSaida> saidas;
    bool erro;
    QString mensagem;
    int esperas;
    bool duplicidade;
    char registro = 0;  // what the record of posts says of the key, when asked
  };
  const std::vector<Caso> casos = {
      {"autorizada na décima olhada", 9, {{Sub(), "{base}-procNFe.xml", processada(100, QString())}}, false, "", 9, false},
      {"recusada",
       1,
       {{Empresa.Recusadas, "{base}-nfe.xml", CopiaDoPedido()},
        {ret, "{base}-num-lot.xml",
         Conteudo("<?xml version=\"1.0\"?><DadosLoteNfe><NumeroLoteGerado>123</NumeroLoteGerado></DadosLoteNfe>")},
        {ret, "000000000000123-rec.xml",
         Conteudo("<retEnviNFe><infRec><nRec>411000012345678</nRec><tMed>1</tMed></infRec></retEnviNFe>")},
        {ret, "411000012345678-pro-rec.xml",
         Conteudo("<retConsReciNFe><protNFe versao=\"4.00\"><infProt><cStat>204</cStat><xMotivo>Rejei&ccedil;&atilde;o: "
                  "Duplicidade de NF-e</xMotivo></infProt></protNFe></retConsReciNFe>")}},
       true,
       QString::fromUtf8("Rejeição: Duplicidade de NF-e"),
       1,
       true},
      {"relatório de erro",
       2,
       {{Empresa.Recusadas, "{base}-nfe.xml", CopiaDoPedido()},
        {ret, "{base}-nfe.err", Conteudo("Falha na valida\xC3\xA7\xC3\xA3o do schema:\r\nlinha 2")}},
       true,
       QString::fromUtf8("Falha na validação do schema:\r\nlinha 2"),
       2,
       false},
      {"processada de outra chave", 1, {{Sub(), "{base}-procNFe.xml", processada(100, outra)}}, true,
       "ERRO AO EMITIR NOTA: Tempo de resposta excedido.", 149, false},
      {"protocolo de rejeição", 1, {{Sub(), "{base}-procNFe.xml", processada(539, QString())}}, true,
       "ERRO AO EMITIR NOTA: Tempo de resposta excedido.", 149, false},
      // A processed file that is not the signed text the authority holds is
      // not kept: the one made of UniNFe's signed copy is, in its place;
      // without a copy nothing is, and the key stays pending.
      {"processada sem assinatura, a cópia assinada no armazém", 1,
       {{Sub(), "{base}-procNFe.xml", falha(emissorarquivoteste::SemAssinatura)}, copia}, false, "", 1, false, 'A'},
      {"processada assinada sobre outro texto, a cópia assinada no armazém", 1,
       {{Sub(), "{base}-procNFe.xml", falha(emissorarquivoteste::AssinadoSobreOutroTexto)}, copia}, false, "", 1, false,
       'A'},
      {"processada sem assinatura e sem cópia", 1, {{Sub(), "{base}-procNFe.xml", falha(emissorarquivoteste::SemAssinatura)}},
       true, EmissorArquivo::SemDocumentoAssinado(kChave, QStringLiteral("UniNFe"), copias), 1, false, 'P'},
      {"processada assinada sobre outro texto e sem cópia", 1,
       {{Sub(), "{base}-procNFe.xml", falha(emissorarquivoteste::AssinadoSobreOutroTexto)}}, true,
       EmissorArquivo::SemDocumentoAssinado(kChave, QStringLiteral("UniNFe"), copias), 1, false, 'P'},
      // The answer to this send: nothing was sent before without an answer.
      {"processada de um texto que esta estação não enviou", 1,
       {{Sub(), "{base}-procNFe.xml", [](const TProgramaEmissor::TPedido& p) { return Pastas::Processada(p.bytes); }}},
       true,
       QString::fromUtf8("A chave %1 está autorizada na SEFAZ com um documento que não é nenhum dos enviados por esta "
                         "estação (o DigestValue não confere). Nada foi enviado nem guardado: consulte a nota no portal "
                         "da SEFAZ.")
           .arg(kChave),
       1, false, 'P'},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QDir(Sub()).removeRecursively();
    SemEnvios();  // a note never posted before
    uni.Cena(QStringLiteral("-nfe.xml"), c.espera, c.saidas);
    uni.ZerarEsperas();
    Pastas::Nota(e);
    const TReturnBoolean r = e.Enviar(1, false, true);
    EXPECT_EQ(r.HasError, c.erro);
    EXPECT_EQ(r.Value, !c.erro);
    if (c.erro) {
      EXPECT_EQ(r.Mensage, c.mensagem);
    }
    EXPECT_EQ(uni.Esperas(), c.esperas);
    EXPECT_EQ(e.DuplicidadeNFe(), c.duplicidade);
    // What UniNFe took is the note as the component writes it.
    EXPECT_TRUE(uni.Pedido("-nfe.xml").contains(kChave.toLatin1()));
    if (!c.erro) {
      ASSERT_EQ(e.GetVOZaNFe().NotasFiscais().Count(), 1);
      EXPECT_EQ(e.GetVOZaNFe().NotasFiscais().Items(0).NFe().procNFe.nProt, "141260000000001");
      EXPECT_EQ(e.ArquivoXMLAtual(), Sub() + kChave + "-procNFe.xml");
      EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(QString::fromUtf8(Pastas::Ler(e.ArquivoXMLAtual()))));
    }
    if (c.registro) {
      EXPECT_EQ(QChar(QLatin1Char(c.registro)), TEnviosNFe(connection()).Situacao(kChave));
    }
  }
}

// A send whose answer did not come (UniNFe took the request and said
// nothing) leaves the key recorded as posted without an answer.  The next
// send of the note asks UniNFe for the key first: held by the authority, it
// is taken and nothing is posted again; not there (217), the note goes
// again; no answer to the question, nothing goes and the key stays so.  A
// processed file come meanwhile is taken without a question.
TEST_F(EmissorUniNFe, ASendWithoutAnAnswerIsAskedForBeforeItsKeyGoesAgain) {
  TEmissorNFe& e = Emissor();
  // The protocol carries the digest of the document UniNFe took (or, for
  // outroTexto, of a text never sent from here).
  bool outroTexto = false;
  auto situacao = [this, &outroTexto](int cStat) {
    return [this, cStat, &outroTexto](const TProgramaEmissor::TPedido&) {
      const QString digest =
          outroTexto ? QStringLiteral("AbCd") : TEnviosNFe::Digest(QString::fromUtf8(uni.Pedido("-nfe.xml")));
      return QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>%1</cStat><xMotivo>M%1"
                            "</xMotivo><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>PR-v4"
                            "</verAplic><chNFe>%2</chNFe><dhRecbto>2018-06-10T10:05:00-03:00</dhRecbto><nProt>"
                            "141180000000099</nProt><digVal>%3</digVal><cStat>%1</cStat><xMotivo>M%1</xMotivo>"
                            "</infProt></protNFe></retConsSitNFe>")
          .arg(cStat)
          .arg(kChave, digest)
          .toUtf8();
    };
  };
  auto registro = [this] {
    QSqlQuery q(connection());
    return q.exec(QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = '") + kChave + QLatin1Char('\'')) &&
                   q.next()
               ? q.value(0).toString()
               : QString();
  };
  auto pedidos = [this](const char* sufixo) {
    int n = 0;
    for (const auto& p : uni.Pedidos()) n += p.nome.endsWith(QLatin1String(sufixo));
    return n;
  };
  const QString tempo = QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido.");
  struct Caso {
    const char* nome;
    int cStat;  // the situation answered; 0: no answer
    bool autorizada;
    int envios;  // the sends of the note, the one without an answer among them
    const char* registro;
    QString mensagem;
    bool copia = true;  // UniNFe kept its signed copy of what it sent
    bool outroTexto = false;  // the protocol's digest is of a text not sent from here
  };
  const QStringList copias{Sub() + kChave + QStringLiteral("-procNFe.xml"), Sub() + kChave + QStringLiteral("-nfe.xml"),
                           Empresa.Aguardando + kChave + QStringLiteral("-nfe.xml")};
  const Caso casos[] = {
      {"autorizada", 100, true, 1, "A", QString()},
      // Nothing is stored as authorised without UniNFe's signed copy.
      {"autorizada sem a cópia assinada", 100, false, 1, "P",
       EmissorArquivo::SemDocumentoAssinado(kChave, QStringLiteral("UniNFe"), copias), false},
      // The authority did not say what it holds: the key stays pending.
      {"consumo indevido", 656, false, 1, "P",
       QString::fromUtf8("A SEFAZ não disse o que tem da chave %1, enviada antes sem resposta (656 - M656). A nota "
                         "continua pendente e nada foi enviado de novo: espere uma hora, como a SEFAZ pede, e tente "
                         "outra vez.")
           .arg(kChave)},
      {"fora da SEFAZ", 217, true, 2, "A", QString()},
      {"sem resposta", 0, false, 1, "P",
       QString::fromUtf8("Sem resposta do UniNFe à consulta da chave %1, enviada antes sem resposta: nada foi enviado de "
                         "novo. Tente outra vez em alguns minutos.\rERRO AO TENTAR VERIFICAR NFE: Tempo de resposta "
                         "excedido.")
           .arg(kChave)},
      {"rejeitada", 110, false, 1, "P",
       QString::fromUtf8("A chave %1, enviada antes sem resposta, está na SEFAZ com a situação 110 - M110. Nada foi "
                         "enviado de novo.")
           .arg(kChave)},
      {"autorizada com um texto que esta estação não enviou", 100, false, 1, "P",
       QString::fromUtf8("A chave %1, enviada antes sem resposta, está autorizada na SEFAZ com um documento que não é "
                         "nenhum dos enviados por esta estação (o DigestValue não confere). Nada foi enviado nem "
                         "guardado: consulte a nota no portal da SEFAZ.")
           .arg(kChave),
       true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QDir(Sub()).removeRecursively();
    SemEnvios();
    outroTexto = c.outroTexto;
    const int antes = pedidos("-nfe.xml");
    // Taken and signed, its answer never written.
    uni.Cena(QStringLiteral("-nfe.xml"), 1,
             c.copia ? std::vector<TProgramaEmissor::TSaida>{{Sub(), "{base}-nfe.xml", [](const TProgramaEmissor::TPedido& p) {
                                                                return emissorarquivoteste::AssinadoPeloPrograma(p.bytes)
                                                                    .toUtf8();
                                                              }}}
                     : std::vector<TProgramaEmissor::TSaida>{});
    Pastas::Nota(e);
    EXPECT_EQ(e.Enviar(1, false, true).Mensage, tempo);
    EXPECT_EQ(registro(), "P");
    uni.Cena(QStringLiteral("-ped-sit.xml"), 1,
             c.cStat ? std::vector<TProgramaEmissor::TSaida>{{Empresa.Retorno, "{base}-sit.xml", situacao(c.cStat)}}
                     : std::vector<TProgramaEmissor::TSaida>{});
    uni.Cena(QStringLiteral("-nfe.xml"), 1, {{Sub(), "{base}-procNFe.xml", [](const TProgramaEmissor::TPedido& p) {
                                                return emissorarquivoteste::ProcessadaPeloPrograma(p.bytes);
                                              }}});
    Pastas::Nota(e);
    const TReturnBoolean r = e.Enviar(1, false, true);
    EXPECT_EQ(r.Value, c.autorizada) << r.Mensage.toStdString();
    if (c.autorizada) {
      // What is kept is the signed text, its signature verifying.
      const QString loja = QString::fromUtf8(Pastas::Ler(Sub() + kChave + QStringLiteral("-procNFe.xml")));
      QString saida;
      EXPECT_TRUE(testsupport::XmlSecVerifica(loja, QStringLiteral("infNFe"), &saida)) << saida.toStdString();
    }
    if (!c.autorizada) EXPECT_EQ(r.Mensage, c.mensagem);
    EXPECT_EQ(pedidos("-nfe.xml") - antes, c.envios);
    EXPECT_EQ(registro(), c.registro);
  }
  // Silent again, then the processed file comes late: the next send takes
  // it, asking nothing and posting nothing.
  SemEnvios();
  uni.Cena(QStringLiteral("-nfe.xml"), 1, {});
  Pastas::Nota(e);
  EXPECT_EQ(e.Enviar(1, false, true).Mensage, tempo);
  const int feitos = int(uni.Pedidos().size());
  QDir().mkpath(Sub());
  QFile tardia(Sub() + kChave + QStringLiteral("-procNFe.xml"));
  ASSERT_TRUE(tardia.open(QIODevice::WriteOnly));
  tardia.write(emissorarquivoteste::ProcessadaPeloPrograma(uni.Pedido("-nfe.xml")));
  tardia.close();
  Pastas::Nota(e);
  uni.ZerarEsperas();
  const TReturnBoolean r = e.Enviar(1, false, true);
  EXPECT_TRUE(r.Value) << r.Mensage.toStdString();
  EXPECT_EQ(int(uni.Pedidos().size()), feitos);
  EXPECT_EQ(uni.Esperas(), 0);
  EXPECT_EQ(registro(), "A");
}

// UniNFe played over the authority's books: a send carried out and its
// answer lost, the note changed or not (or its key, contingency switched
// on), sent again while the authority has not caught up (its first query
// answers 217).  The books and UniNFe's store end with the text the
// authority holds, under the key it holds, with a word when the change is
// not in it; no key goes twice without a query between the posts.
TEST_F(EmissorUniNFe, ARetryAfterALostAnswerKeepsTheTextTheAuthorityHolds) {
  TEmissorNFe& e = Emissor();
  // The movement of the number, which takes the key the authority holds.
  QSqlQuery(connection()).exec(QStringLiteral("CREATE TABLE IF NOT EXISTS movimentacao (idMovimentacao BIGINT PRIMARY "
                                              "KEY, chaveNFe VARCHAR(44), stMov VARCHAR(1))"));
  emissornfeteste::LivroSefaz livro;
  emissorarquivoteste::UniNFeDoLivro(uni, livro, pastas.Raiz() + QStringLiteral("perdidas/"));
  const auto sub = [](const QString& chave) { return Empresa.Enviadas + QStringLiteral("20") + chave.mid(2, 4) + u'/'; };
  struct Caso {
    const char* nome;
    std::function<void(NotaFiscal&)> mudar;
    bool mudou;
  };
  const Caso casos[] = {
      {"the same note", [](NotaFiscal&) {}, false},
      {"a line edited", [](NotaFiscal& n) { n.NFe().InfAdic.infCpl = QStringLiteral("QUANTIDADE ALTERADA"); }, true},
      // How the note went is no field of the note: no warning to correct or cancel it.
      {"contingency switched on",
       [](NotaFiscal& n) {
         n.NFe().Ide.tpEmis = teSVCRS;
         n.NFe().Ide.dhCont = emissorpastasteste::Momento();
         n.NFe().Ide.xJust = QStringLiteral("SEFAZ INDISPONIVEL NO MOMENTO");
       },
       false},
  };
  const QString aviso = QStringLiteral("A SEFAZ autorizou esta nota com o documento enviado antes sem resposta");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SemEnvios();
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_envios_textos"));
    QDir(Empresa.Enviadas).removeRecursively();
    livro.Limpar();
    livro.Perder(1);
    Pastas::Nota(e);
    EXPECT_EQ(e.Enviar(1, false, true).Mensage, QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido."));
    const auto [chave, digest] = livro.DoNumero(kChave);
    ASSERT_EQ(kChave, chave);

    NotaFiscal& n = Pastas::Nota(e);
    c.mudar(n);
    n.GerarXML();
    livro.Atrasar(1);
    TReturnBoolean r = e.Enviar(1, false, true);
    // A duplicate is asked for by the caller, as the movement list does.
    if (!r.Value && e.DuplicidadeNFe()) r = e.VerificarNFe();
    ASSERT_TRUE(r.Value) << r.Mensage.toStdString();
    EXPECT_EQ(QString(), livro.SegundoPostSemConsulta());
    NotaFiscal& guardada = e.GetVOZaNFe().NotasFiscais().Items(0);
    EXPECT_EQ(kChave, guardada.NumID());
    EXPECT_EQ(digest, TEnviosNFe::Digest(guardada.XMLOriginal()));
    const QString loja = QString::fromUtf8(Pastas::Ler(sub(kChave) + kChave + QStringLiteral("-procNFe.xml")));
    EXPECT_EQ(digest, TEnviosNFe::Digest(loja));
    EXPECT_FALSE(loja.contains(QStringLiteral("QUANTIDADE ALTERADA")));
    QString saida;
    EXPECT_TRUE(testsupport::XmlSecVerifica(loja, QStringLiteral("infNFe"), &saida)) << saida.toStdString();
    EXPECT_EQ(c.mudou, e.AvisoDocumentoAutorizado().startsWith(aviso)) << e.AvisoDocumentoAutorizado().toStdString();
    EXPECT_EQ(QStringLiteral("A"), TEnviosNFe(connection()).Situacao(kChave));
    EXPECT_EQ(digest, TEnviosNFe::Digest(TEnviosNFe(connection()).Texto(kChave)));
  }
}

// A copy of the note signed by another than the company (a self-signed
// certificate with the company's name and CNPJ, another company's from the
// same authority), its digest the protocol's: by the answer to a send and
// by a situation query nothing is stored, the key stays pending, the
// message names the file and the signer, and UniNFe's files stay as it
// wrote them.
TEST_F(EmissorUniNFe, ACopySignedByAnotherThanTheCompanyIsNotTaken) {
  TEmissorNFe& e = Emissor();
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  const testsupport::TestPkiCertificado& imitacao =
      pki.Certificado(QStringLiteral("imitacao-") + Empresa.CNPJ,
                      "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA DE TESTE LTDA:" + Empresa.CNPJ.toLatin1(), true);
  struct Caso {
    const char* nome;
    const testsupport::TestPkiCertificado* assinante;
    const char* assinadoPor;
  };
  const Caso casos[] = {
      {"autoassinado com o nome e o CNPJ da empresa", &imitacao,
       "não foi emitido por uma autoridade certificadora ICP-Brasil: assinado por EMPRESA DE TESTE LTDA, 78393592000146"},
      {"de outra empresa", &pki.Fornecedor,
       "não é de um certificado digital da empresa emitente (CNPJ 78393592000146): assinado por FORNECEDOR TESTE LTDA, "
       "33000167000101"},
  };
  const QString processada = Sub() + kChave + QStringLiteral("-procNFe.xml");
  const QString inicio = QString::fromUtf8("A chave %1 está autorizada na SEFAZ, mas a cópia assinada que o UniNFe "
                                           "deixou não foi assinada pela empresa: ")
                             .arg(kChave);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto outro = [&c](const QByteArray& bytes) {
      return emissorarquivoteste::AssinadoPeloPrograma(bytes, c.assinante);
    };
    const auto recusada = [&](const TReturnBoolean& r, const QStringList& arquivos) {
      EXPECT_FALSE(r.Value);
      EXPECT_TRUE(r.HasError);
      EXPECT_TRUE(r.Mensage.startsWith(inicio)) << r.Mensage.toStdString();
      EXPECT_TRUE(r.Mensage.contains(QString::fromUtf8(c.assinadoPor))) << r.Mensage.toStdString();
      for (const QString& a : arquivos)
        EXPECT_TRUE(r.Mensage.contains(QDir::toNativeSeparators(a) + QStringLiteral(" ("))) << r.Mensage.toStdString();
      EXPECT_EQ(QChar(u'P'), TEnviosNFe(connection()).Situacao(kChave));
      EXPECT_EQ(e.GetVOZaNFe().NotasFiscais().Count() == 1 ? e.GetVOZaNFe().NotasFiscais().Items(0).NFe().procNFe.nProt
                                                            : QString(),
                QString());
    };
    QDir(Sub()).removeRecursively();
    SemEnvios();

    // By the answer to the send: UniNFe's processed file.
    QByteArray escrita;
    uni.Cena(QStringLiteral("-nfe.xml"), 1, {{Sub(), "{base}-procNFe.xml", [&](const TProgramaEmissor::TPedido& p) {
                                                escrita = emissorarquivoteste::ProcessadaPeloPrograma(p.bytes, 100, outro);
                                                return escrita;
                                              }}});
    Pastas::Nota(e);
    recusada(e.Enviar(1, false, true), {processada});
    EXPECT_EQ(escrita, Pastas::Ler(processada));
    EXPECT_EQ(QDir(Sub()).entryList(QDir::Files), QStringList{kChave + QStringLiteral("-procNFe.xml")});

    // By the situation query after a send whose answer was lost, UniNFe's
    // signed copy in its store.
    QDir(Sub()).removeRecursively();
    SemEnvios();
    const QString enviada = Sub() + kChave + QStringLiteral("-nfe.xml");
    QByteArray assinada;
    uni.Cena(QStringLiteral("-nfe.xml"), 1, {{Sub(), "{base}-nfe.xml", [&](const TProgramaEmissor::TPedido& p) {
                                                assinada = outro(p.bytes).toUtf8();
                                                return assinada;
                                              }}});
    Pastas::Nota(e);
    EXPECT_EQ(e.Enviar(1, false, true).Mensage, QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido."));
    uni.Cena(QStringLiteral("-ped-sit.xml"), 1,
             {{Empresa.Retorno, "{base}-sit.xml", [this](const TProgramaEmissor::TPedido&) {
                 return QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>"
                                       "Autorizado o uso da NF-e</xMotivo><protNFe versao=\"4.00\"><infProt><tpAmb>2"
                                       "</tpAmb><verAplic>PR-v4</verAplic><chNFe>%1</chNFe><dhRecbto>2018-06-10T10:05:"
                                       "00-03:00</dhRecbto><nProt>141180000000099</nProt><digVal>%2</digVal><cStat>100"
                                       "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                                       "</retConsSitNFe>")
                     .arg(kChave, TEnviosNFe::Digest(QString::fromUtf8(uni.Pedido("-nfe.xml"))))
                     .toUtf8();
               }}});
    const size_t pedidos = uni.Pedidos().size();
    Pastas::Nota(e);
    recusada(e.Enviar(1, false, true), {enviada});
    // Asked for, not posted again.
    ASSERT_EQ(uni.Pedidos().size(), pedidos + 1);
    EXPECT_TRUE(uni.Pedidos().back().nome.endsWith(QStringLiteral("-ped-sit.xml")));
    EXPECT_EQ(assinada, Pastas::Ler(enviada));
    EXPECT_EQ(QDir(Sub()).entryList(QDir::Files), QStringList{kChave + QStringLiteral("-nfe.xml")});
  }
}

// The company's note signed in UniNFe by each signer, the program set to
// no certificate (UniNFe signs: the program needs one only to download),
// to the company's own or to its previous one, UniNFe's signed file
// reaching the program by each path: the answer to the send, the
// situation query after a send without an answer (UniNFe's signed copy in
// its store), the processed file found as the next send starts.  Every
// certificate of the company is taken: the key authorised, the note stored
// schema-valid and verifying as UniNFe signed it.  Every other signer is
// refused: the key pending, the message naming the file and the signer.
// Either way UniNFe's file stays as it wrote it.
TEST_F(EmissorUniNFe, TheCompanysNoteIsTakenWithAnyOfItsCertificatesWhicheverTheProgramHolds) {
  using namespace emissorarquivoteste;
  const QString tempoExcedido = QStringLiteral("ERRO AO EMITIR NOTA: Tempo de resposta excedido.");
  ParaCadaAssinante(connection(), [&](const TAssinante& a, TCaminhoDaNota caminho) {
    TEmissorNFe& e = Emissor();
    QDir(Sub()).removeRecursively();
    const QString chave = Pastas::Nota(e).NumID();
    const auto assinado = [&a](const QByteArray& bytes) {
      return emissorarquivoteste::AssinadoPeloPrograma(bytes, a.certificado, a.autoridades);
    };
    const QString processada = Sub() + chave + QStringLiteral("-procNFe.xml");
    QString arquivo = processada;  // UniNFe's file the note is taken from
    QByteArray escrito;            // what UniNFe wrote in it
    const size_t antes = uni.Pedidos().size();
    size_t pedidos = 1;  // the requests UniNFe takes
    if (caminho == Envio) {
      uni.Cena(QStringLiteral("-nfe.xml"), 1, {{Sub(), "{base}-procNFe.xml", [&](const TProgramaEmissor::TPedido& p) {
                                                  escrito = emissorarquivoteste::ProcessadaPeloPrograma(p.bytes, 100, assinado);
                                                  return escrito;
                                                }}});
    } else {
      // Taken, and its answer lost: in the store UniNFe keeps its signed
      // copy (the query's path) or, later, its processed file.
      if (caminho == Consulta) arquivo = Sub() + chave + QStringLiteral("-nfe.xml");
      uni.Cena(QStringLiteral("-nfe.xml"), 1,
               caminho == Consulta ? std::vector<TProgramaEmissor::TSaida>{{Sub(), "{base}-nfe.xml",
                                                                            [&](const TProgramaEmissor::TPedido& p) {
                                                                              escrito = assinado(p.bytes).toUtf8();
                                                                              return escrito;
                                                                            }}}
                                   : std::vector<TProgramaEmissor::TSaida>{});
      ASSERT_EQ(e.Enviar(1, false, true).Mensage, tempoExcedido);
      if (caminho == Inicio) {
        escrito = emissorarquivoteste::ProcessadaPeloPrograma(uni.Pedido("-nfe.xml"), 100, assinado);
        QDir().mkpath(Sub());
        QFile f(processada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(escrito);
      } else {
        ++pedidos;
        uni.Cena(QStringLiteral("-ped-sit.xml"), 1,
                 {{Empresa.Retorno, "{base}-sit.xml", [this, chave](const TProgramaEmissor::TPedido&) {
                     return QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>"
                                           "Autorizado o uso da NF-e</xMotivo><protNFe versao=\"4.00\"><infProt><tpAmb>"
                                           "2</tpAmb><verAplic>PR-v4</verAplic><chNFe>%1</chNFe><dhRecbto>2018-06-10T"
                                           "10:05:00-03:00</dhRecbto><nProt>141180000000099</nProt><digVal>%2</digVal>"
                                           "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                                           "</protNFe></retConsSitNFe>")
                         .arg(chave, TEnviosNFe::Digest(QString::fromUtf8(uni.Pedido("-nfe.xml"))))
                         .toUtf8();
                   }}});
      }
      Pastas::Nota(e);
    }
    const TReturnBoolean r = e.Enviar(1, false, true);
    // The note went once; after that UniNFe was only asked for it.
    EXPECT_EQ(uni.Pedidos().size(), antes + pedidos);
    // UniNFe's file, under its name or, when the program wrote the
    // processed note in its place, beside it.
    QStringList deixados = QDir(Sub()).entryList({QFileInfo(arquivo).fileName() + QStringLiteral(".*")}, QDir::Files);
    deixados.prepend(QFileInfo(arquivo).fileName());
    QByteArray deixado = Pastas::Ler(Sub() + deixados.first());
    if (deixado != escrito && deixados.size() == 2) deixado = Pastas::Ler(Sub() + deixados.last());
    EXPECT_EQ(escrito, deixado);
    ConferirNota(a, r, TEnviosNFe(connection()).Situacao(chave), chave, QStringLiteral("UniNFe"), arquivo, escrito,
                 [&] { return QString::fromUtf8(Pastas::Ler(processada)); });
    if (!a.recusa.isEmpty()) {
      EXPECT_EQ(QDir(Sub()).entryList(QDir::Files), QStringList{QFileInfo(arquivo).fileName()});
    } else {
      EXPECT_EQ(e.GetVOZaNFe().NotasFiscais().Items(0).NFe().procNFe.chNFe, chave);
    }
  });
}

// The answers of the events, the voiding, the status and the situation.
// The batch number advances only with a registered cancel or correction.
TEST_F(EmissorUniNFe, EventAndQueryOutcomes) {
  TEmissorNFe& e = Emissor();
  const QString ret = Empresa.Retorno;
  auto evento = [](const char* tipo, int cStat) {
    return Conteudo(QStringLiteral("<procEventoNFe><evento><infEvento><chNFe>%1</chNFe></infEvento></evento>"
                                   "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>%2</cStat>"
                                   "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe>"
                                   "<tpEvento>%3</tpEvento><nSeqEvento>1</nSeqEvento><nProt>141260000000002</nProt>"
                                   "</infEvento></retEvento></procEventoNFe>")
                        .arg(kChave)
                        .arg(cStat)
                        .arg(QLatin1String(tipo))
                        .toUtf8());
  };
  auto recusa = [](const char* grupo, int cStat, const char* motivo) {
    return Conteudo(QStringLiteral("<ret><%1><cStat>%2</cStat><xMotivo>%3</xMotivo></%1></ret>")
                        .arg(QLatin1String(grupo))
                        .arg(cStat)
                        .arg(QString::fromUtf8(motivo))
                        .toUtf8());
  };
  const QString inu = QStringLiteral("ID41267839359200014655001000000001000000001");
  const QString justificativa = QStringLiteral("Numeracao pulada");
  const QString motivo = QStringLiteral("Cancelamento por erro de digitacao");
  struct Caso {
    const char* nome;
    const char* sufixo;
    std::vector<TProgramaEmissor::TSaida> saidas;
    std::function<TReturnInteger()> operacao;  // Value -1 for the Boolean operations
    bool erro;
    QString mensagem;
    int valor;
    const char* lote;
    const char* caixa;  // the title of the error box shown, empty for none
  };
  auto boolean = [](const TReturnBoolean& b) {
    TReturnInteger r;
    r.HasError = b.HasError;
    r.Value = b.Value ? 1 : 0;
    r.Mensage = b.Mensage;
    return r;
  };
  const std::vector<Caso> casos = {
      {"cancelamento homologado", "-env-canc.xml", {{Sub(), "{base}_110111_01-procEventoNFe.xml", evento("110111", 135)}},
       [&] { return e.CancelarNFe(motivo); }, false, "CANCELAMENTO HOMOLOGADO", 135, "5", ""},
      {"cancelamento de outra nota no arquivo", "-env-canc.xml",
       {{Sub(), "{base}_110111_01-procEventoNFe.xml", evento("110110", 135)}}, [&] { return e.CancelarNFe(motivo); },
       true, "ERRO AO TENTAR CANCELAR: Tempo de resposta excedido.", -1, "4", ""},
      {"cancelamento recusado", "-env-canc.xml",
       {{ret, "{base}-ret-env-canc.xml", recusa("retEvento", 501, "Rejei&ccedil;&atilde;o: Prazo de cancelamento superior")}},
       [&] { return e.CancelarNFe(motivo); }, true,
       QString::fromUtf8("CANCELAMENTO RECUSADO\r\nRejeição: Prazo de cancelamento superior"), 501, "4", ""},
      {"cancelamento com erro do UniNFe", "-env-canc.xml",
       {{Empresa.Recusadas, "{base}-env-canc.xml", CopiaDoPedido()},
        {ret, "{base}-ret-env-canc.err", Conteudo("Certificado vencido")}},
       [&] { return e.CancelarNFe(motivo); }, true, "Erro ao Enviar Cancelamento", -1, "4", "Cancelamento"},
      {"carta homologada", "-env-cce.xml", {{Sub(), kChave + "_02-procEventoNFe.xml", evento("110110", 135)}},
       [&] { return e.CartaCorrecaoEletronica(2, QStringLiteral("Corrige o endereco do destinatario")); }, false,
       QString::fromUtf8("Carta de correção HOMOLOGADA"), 135, "5", ""},
      {"carta com erro do UniNFe", "-env-cce.xml",
       {{Empresa.Recusadas, "{base}-env-cce.xml", CopiaDoPedido()}, {ret, "{base}-ret-env-cce.err", Conteudo("Falhou")}},
       [&] { return e.CartaCorrecaoEletronica(2, QStringLiteral("Corrige o endereco do destinatario")); }, true,
       QString::fromUtf8("Erro ao Enviar Carta de correção"), -1, "4", "Carta de Correção"},
      {"inutilizada", "-ped-inu.xml", {{Empresa.Enviadas + "202612/", "{base}-procInutNFe.xml", Conteudo("<ok/>")}},
       [&] { return boolean(e.InutilizarSequencia(Empresa.CNPJ, justificativa, 55, 1, 1, 1)); }, false, "", 1, "4", ""},
      {"inutilização recusada", "-ped-inu.xml", {{ret, "{base}-inu.xml", recusa("infInut", 241, "Um n&uacute;mero j&aacute; usado")}},
       [&] { return boolean(e.InutilizarSequencia(Empresa.CNPJ, justificativa, 55, 1, 1, 1)); }, true,
       QString::fromUtf8("Inutilização RECUSADA\r\nUm número já usado"), 0, "4", ""},
      {"inutilização com erro do UniNFe", "-ped-inu.xml",
       {{Empresa.Recusadas, "{base}-ped-inu.xml", CopiaDoPedido()}, {ret, "{base}-inu.err", Conteudo("Schema")}},
       [&] { return boolean(e.InutilizarSequencia(Empresa.CNPJ, justificativa, 55, 1, 1, 1)); }, true,
       QString::fromUtf8("Erro ao Enviar Inutilização"), 0, "4", "Inutilização"},
      {"serviço em operação", "-ped-sta.xml", {{ret, "{base}-sta.xml", recusa("retConsStatServ", 107, "Servi&ccedil;o em Opera&ccedil;&atilde;o")}},
       [&] { return boolean(e.ConsultaServico()); }, false, QString::fromUtf8("Serviço em Operação"), 1, "4", ""},
      {"serviço paralisado", "-ped-sta.xml", {{ret, "{base}-sta.xml", recusa("retConsStatServ", 108, "Paralisado")}},
       [&] { return boolean(e.ConsultaServico()); }, true, "Paralisado", 0, "4", ""},
      {"relatório do status", "-ped-sta.xml", {{ret, "{base}-sta.err", Conteudo("Sem internet")}},
       [&] { return boolean(e.ConsultaServico()); }, true, QString::fromUtf8("Erro ao Consultar Serviço\r\nSem internet"), 0,
       "4", ""},
      {"situação não autorizada", "-ped-sit.xml", {{ret, "{base}-sit.xml", recusa("retConsSitNFe", 217, "NF-e inexistente")}},
       [&] { return boolean(e.VerificarNFe()); }, true, "NF-e inexistente", 0, "4", ""},
      {"relatório da situação", "-ped-sit.xml", {{ret, "{base}-sit.err", Conteudo("Chave errada")}},
       [&] { return boolean(e.VerificarNFe()); }, true, "Erro ao Consultar NFe\r\nChave errada", 0, "4", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    uni.Cena(QString::fromLatin1(c.sufixo), 3, c.saidas);
    Config("NFe", "idLote", QStringLiteral("4"));
    hook.clear();
    Pastas::Nota(e, true);
    const TReturnInteger r = c.operacao();
    EXPECT_EQ(r.HasError, c.erro);
    EXPECT_EQ(r.Mensage, c.mensagem);
    EXPECT_EQ(r.Value, c.valor);
    EXPECT_EQ(Lote(), c.lote);
    if (*c.caixa) {
      ASSERT_EQ(hook.shown().size(), 1);
      EXPECT_EQ(hook.shown()[0].titulo, QString::fromUtf8(c.caixa));
      EXPECT_FALSE(hook.shown()[0].texto.isEmpty());
    } else {
      EXPECT_TRUE(hook.shown().isEmpty()) << hook.texts().join(' ').toStdString();
    }
    // What this case's UniNFe left goes before the next one, and the
    // record of its events.
    for (const QString& p : {Empresa.Retorno, Empresa.Recusadas, Empresa.Enviadas}) {
      QDir(p).removeRecursively();
      QDir().mkpath(p);
    }
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
    connection().commit();
  }
  // Answers that cannot be used reach the caller as exceptions: a refusal
  // whose code is no number, an error copy without its report.
  for (const std::vector<TProgramaEmissor::TSaida>& saidas :
       {std::vector<TProgramaEmissor::TSaida>{{ret, "{base}-ret-env-canc.xml", recusa("retEvento", 0, "x")}},
        std::vector<TProgramaEmissor::TSaida>{{Empresa.Recusadas, "{base}-env-canc.xml", CopiaDoPedido()}}}) {
    QByteArray conteudo = saidas[0].conteudo(TProgramaEmissor::TPedido{});
    conteudo.replace("<cStat>0</cStat>", "<cStat>erro</cStat>");
    uni.Cena(QStringLiteral("-env-canc.xml"), 1, {{saidas[0].pasta, saidas[0].nome, Conteudo(conteudo)}});
    Pastas::Nota(e, true);
    EXPECT_THROW(e.CancelarNFe(motivo), Exception);
    QDir(Empresa.Retorno).removeRecursively();
    QDir().mkpath(Empresa.Retorno);
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
    connection().commit();
  }
}

// A situation 100 stores the note and the note with its protocol in
// UniNFe's store, under the sub-folder of its issue date.
TEST_F(EmissorUniNFe, AnAuthorisedSituationStoresTheNoteWithItsProtocol) {
  Config("InfoGeral", "FormatoSubPastas", QStringLiteral("yyyy-mm"));
  TEmissorNFe& e = Emissor();
  // UniNFe's signed copy of the note, still in its waiting folder.
  const QString assinada = emissorarquivoteste::AssinadoPeloPrograma(Pastas::Nota(e).XMLOriginal().toUtf8());
  const QString resposta =
      QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>Autorizado "
                     "o uso da NF-e</xMotivo><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
                     "<verAplic>PR-v4</verAplic><chNFe>%1</chNFe><dhRecbto>2018-06-10T10:05:00-03:00"
                     "</dhRecbto><nProt>141180000000099</nProt><digVal>%2</digVal><cStat>100</cStat>"
                     "<xMotivo>Autorizado o uso da NF-e &amp; mais</xMotivo></infProt></protNFe>"
                     "</retConsSitNFe>")
          .arg(kChave, TEnviosNFe::Digest(assinada));
  uni.Cena(QStringLiteral("-ped-sit.xml"), 1, {{Empresa.Retorno, "{base}-sit.xml", Conteudo(resposta.toUtf8())}});
  const QString pasta = Empresa.Enviadas + QStringLiteral("2018-06/");
  const QString copia = Empresa.Aguardando + kChave + QStringLiteral("-nfe.xml");

  // Without the signed copy nothing is stored, and the message says where
  // it was looked for.
  Pastas::Nota(e);
  TReturnBoolean r = e.VerificarNFe();
  EXPECT_TRUE(r.HasError);
  EXPECT_FALSE(r.Value);
  EXPECT_TRUE(r.Mensage.contains(QDir::toNativeSeparators(copia))) << r.Mensage.toStdString();
  EXPECT_EQ(QStringList(), QDir(pasta).entryList(QDir::Files));

  {
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(assinada.toUtf8());
  }
  Pastas::Nota(e);
  r = e.VerificarNFe();
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_TRUE(r.Value);
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), (QStringList{kChave + "-procNFe.xml"}));
  const QString proc = QString::fromUtf8(Pastas::Ler(pasta + kChave + "-procNFe.xml"));
  EXPECT_TRUE(proc.contains(QStringLiteral("<nProt>141180000000099</nProt>"))) << proc.right(600).toStdString();
  EXPECT_TRUE(proc.contains(QStringLiteral("<nfeProc")));
  EXPECT_FALSE(proc.contains(QStringLiteral("<cMsg>")));
  QString saida;
  EXPECT_TRUE(testsupport::XmlSecVerifica(proc, QStringLiteral("infNFe"), &saida)) << saida.toStdString();
  EXPECT_EQ(e.GetVOZaNFe().NotasFiscais().Items(0).NFe().procNFe.xMotivo, "Autorizado o uso da NF-e & mais");
  EXPECT_EQ(e.GetVOZaNFe().NotasFiscais().Items(0).NFe().procNFe.dhRecbto.date(), QDate(2018, 6, 10));
}

// The store is UniNFe's: paths by the key's month, monthly folders of a period.
TEST_F(EmissorUniNFe, StorePathsPointIntoUniNFesFolders) {
  TEmissorNFe& e = Emissor();
  const QString sub = Sub() + kChave;
  struct Caso {
    uEmissorNFe::TTipoXML tipo;
    QString chave;
    int numCCe;
    bool erro;
    QString valor;
  };
  for (const Caso& c : std::vector<Caso>{{uEmissorNFe::txNFe, kChave, 0, false, sub + "-procNFe.xml"},
                                         {uEmissorNFe::txCancelamento, kChave, 0, false, sub + "_110111_01-procEventoNFe.xml"},
                                         {uEmissorNFe::txCCe, kChave, 2, false, sub + "_02-procEventoNFe.xml"},
                                         {uEmissorNFe::txCCe, kChave.left(43), 2, true, ""}}) {
    const TReturnString r = e.CaminhoArquivoPelaChave(c.tipo, c.chave, c.numCCe);
    EXPECT_EQ(r.HasError, c.erro);
    EXPECT_EQ(c.erro ? r.Mensage : r.Value, c.erro ? QStringLiteral("A chave deve conter 44 caracteres") : c.valor);
  }
  QDir().mkpath(Empresa.Enviadas + QStringLiteral("201801"));
  QDir().mkpath(Empresa.Enviadas + QStringLiteral("201803"));
  const TReturnListString meses = e.GetXMLsPeriodo(QDate(2018, 1, 31), QDate(2018, 3, 1));
  EXPECT_FALSE(meses.HasError);
  EXPECT_EQ(meses.Value, (QStringList{Empresa.Enviadas + "201801/", Empresa.Enviadas + "201803/"}));
  EXPECT_TRUE(e.GetXMLsPeriodo(QDate(2019, 1, 1), QDate(2019, 2, 1)).HasError);
  // The store is written by UniNFe: saving writes nothing.
  Pastas::Nota(e);
  EXPECT_TRUE(e.GravarXML());
  EXPECT_TRUE(QDir(Empresa.Enviadas).entryList(QDir::Files).isEmpty());
}

// The argument checks of both folder emitters, in order, before anything
// is written.
TEST_F(EmissorUniNFe, ArgumentChecksOfBothFolderEmitters) {
  const QString longo(1001, QLatin1Char('x'));
  const QString quatorze(14, QLatin1Char('x'));
  const QString certo(15, QLatin1Char('x'));
  struct Caso {
    const char* nome;
    bool comNota;
    std::function<QString(TEmissorNFe&)> operacao;
    const char* mensagem;
  };
  const std::vector<Caso> casos = {
      {"envio sem nota", false, [](TEmissorNFe& e) { return e.Enviar(1, false, true).Mensage; }, "Adicione no mínimo uma NF-e"},
      {"cancelamento sem nota", false, [&](TEmissorNFe& e) { return e.CancelarNFe(certo).Mensage; },
       "Informe uma NFe para cancelamento"},
      {"motivo de 14", true, [&](TEmissorNFe& e) { return e.CancelarNFe(quatorze).Mensage; },
       "O motivo para cancelamento da NFe deve ter no mínimo 15 caracteres e no máximo 1000 caracteres."},
      {"motivo de 1001", true, [&](TEmissorNFe& e) { return e.CancelarNFe(longo).Mensage; },
       "O motivo para cancelamento da NFe deve ter no mínimo 15 caracteres e no máximo 1000 caracteres."},
      {"carta sem nota", false, [&](TEmissorNFe& e) { return e.CartaCorrecaoEletronica(1, certo).Mensage; },
       "Informe uma NFe para carta de correção"},
      {"sequência 0", true, [&](TEmissorNFe& e) { return e.CartaCorrecaoEletronica(0, certo).Mensage; },
       "O número seguencial de evento deve ser maior ou igual a um."},
      {"texto de 14", true, [&](TEmissorNFe& e) { return e.CartaCorrecaoEletronica(1, quatorze).Mensage; },
       "O texto deve conter no mínimo 15 e no máximo 1000 caracteres."},
      {"texto de 1001", true, [&](TEmissorNFe& e) { return e.CartaCorrecaoEletronica(1, longo).Mensage; },
       "O texto deve conter no mínimo 15 e no máximo 1000 caracteres."},
      {"verificar sem nota", false, [](TEmissorNFe& e) { return e.VerificarNFe().Mensage; }, "Informe uma NFe para verificar"},
      {"CNPJ", false, [](TEmissorNFe& e) { return e.InutilizarSequencia("", "j", 55, 1, 1, 1).Mensage; }, "Informe o CNPJ."},
      {"justificativa", false, [](TEmissorNFe& e) { return e.InutilizarSequencia("1", "", 55, 1, 1, 1).Mensage; },
       "Informe a Justificativa."},
      {"modelo", false, [](TEmissorNFe& e) { return e.InutilizarSequencia("1", "j", 54, -1, 0, 0).Mensage; },
       "Informe o Modelo."},
      {"série", false, [](TEmissorNFe& e) { return e.InutilizarSequencia("1", "j", 55, -1, 0, 0).Mensage; },
       "Informe a Série."},
      {"número inicial", false, [](TEmissorNFe& e) { return e.InutilizarSequencia("1", "j", 55, 0, 0, 0).Mensage; },
       "Informe o número inicial."},
      {"número final", false, [](TEmissorNFe& e) { return e.InutilizarSequencia("1", "j", 65, 0, 1, 0).Mensage; },
       "Informe o número final."},
  };
  for (int emissor : {1, 2}) {
    TEmissorNFe::DeleteInstance();
    pastas.Preparar(connection(), emissor);
    TEmissorNFe& e = Emissor();
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + " / emissor " + std::to_string(emissor));
      if (c.comNota)
        Pastas::Nota(e, true);
      else
        e.GetVOZaNFe().NotasFiscais().Clear();
      EXPECT_EQ(c.operacao(e), QString::fromUtf8(c.mensagem));
      EXPECT_EQ(QDir(Empresa.Enviar).entryList(QDir::Files), emissor == 2 ? QStringList{"Modelo.txt"} : QStringList{});
    }
  }
}

// The folder checks of both folder emitters when the factory makes them,
// in order; mailing checks none.
TEST_F(EmissorUniNFe, FolderChecksOfBothFolderEmittersAtTheFactory) {
  const QString p = QStringLiteral("TEmissorNFeFactory.GetEmissorNFe: ");
  struct Caso {
    int emissor;
    QString* pasta;
    const char* mensagem;
    const char* campo;
  };
  const QString schemas = QStringLiteral("schemas");
  const std::vector<Caso> casos = {
      {1, &Empresa.Enviar, "Informe a pasta de envio do UniNFe.", "Enviar"},
      {1, &Empresa.Enviadas, "Informe a pasta para armazenar as NFe enviadas do UniNFe.", "Enviadas"},
      {1, &Empresa.Recusadas, "Informe a pasta de erro do UniNFe.", "Recusadas"},
      {1, &Empresa.Retorno, "Informe a pasta de retorno do UniNFe.", "Retorno"},
      {1, &Empresa.Aguardando, "Informe a pasta de aguardando do UniNFe.", "Aguardando"},
      {1, nullptr, "Informe a pasta dos schemas da NFe.", nullptr},
      {2, &Empresa.Enviar, "Informe a pasta de envio do Monitor.", "Enviar"},
      {2, &Empresa.Enviadas, "Informe a pasta para armazenar as NFe enviadas.", "Enviadas"},
      {2, &Empresa.Retorno, "Informe a pasta de retorno do Monitor.", "Retorno"},
      {2, &Empresa.Aguardando, "Informe a pasta de XML temporária do Monitor.", "Aguardando"},
      {2, nullptr, "Informe a pasta dos schemas da NFe.", nullptr},
  };
  const TEmpresa certa = Empresa;
  auto falha = [&](uEmissorNFe::TTipoOperacao op) {
    try {
      Emissor(op);
    } catch (const std::exception& ex) {
      return MensagemDe(ex);
    }
    return QString();
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    TEmissorNFe::DeleteInstance();
    pastas.Preparar(connection(), c.emissor);
    if (c.pasta)
      *c.pasta = pastas.Raiz() + QStringLiteral("nao-existe/");
    else
      Pastas::Config(connection(), "NFe", "pastaSchemas", pastas.Raiz() + QStringLiteral("nao-existe/"));
    EXPECT_EQ(falha(uEmissorNFe::toEmissao), p + QString::fromUtf8(c.mensagem) + emissorpastasteste::OndePasta(c.campo));
    EXPECT_EQ(falha(uEmissorNFe::toEnvioEmail), QString());
    Empresa = certa;
  }
  // A download through UniNFe's emitter goes to the web services: it needs
  // the certificate (without a choice stored, the A1 file away from Windows).
  TEmissorNFe::DeleteInstance();
  pastas.Preparar(connection(), 1);
  EXPECT_EQ(falha(uEmissorNFe::toDownload),
            p + QString::fromUtf8(ConfigNFe::RepositorioWindowsDisponivel()
                                      ? "Selecione um certificado em Manutenção >> Configurações >> NF-e"
                                      : "Selecione o caminho do certificado em Manutenção >> Configurações >> NF-e"));
  EXPECT_EQ(falha(uEmissorNFe::toEmissao), QString());
}

}  // namespace

namespace {

// UniNFe in front of an authority that keeps the events it registered: an
// event request is registered (unless it holds that kind and number of the
// key: 573, or `repetido` for a cancel) and its processed event written to
// UniNFe's store at the pause `espera` after the request (beyond the
// program's wait: the answer comes late); a situation request is answered
// with the key's events (101 once cancelled).
class UniNFeDosEventos {
 public:
  struct TEvento {
    QString tipo;
    int seq = 0;
    QString texto, nProt;
  };
  int espera = 1;
  int repetido = 573;
  std::vector<TEvento> eventos;
  int pedidos = 0;

  void Ligar(TProgramaEmissor& uni, const QString& sub) {
    for (const char* sufixo : {"-env-canc.xml", "-env-cce.xml"})
      uni.Cena(QString::fromLatin1(sufixo), espera,
               {{sub, "{base}.evento", [this, sub](const TProgramaEmissor::TPedido& p) { return Evento(p, sub); }}});
    uni.Cena(QStringLiteral("-ped-sit.xml"), 1,
             {{Empresa.Retorno, "{base}-sit.xml", [this](const TProgramaEmissor::TPedido& p) { return Situacao(p); }}});
  }
  QString Proc(const TEvento& e) const {
    return QStringLiteral("<procEventoNFe versao=\"1.00\"><evento><infEvento><chNFe>%1</chNFe><tpEvento>%2</tpEvento>"
                          "<nSeqEvento>%3</nSeqEvento><detEvento>%4</detEvento></infEvento></evento><retEvento "
                          "versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat><xMotivo>Evento registrado e "
                          "vinculado a NF-e</xMotivo><chNFe>%1</chNFe><tpEvento>%2</tpEvento><nSeqEvento>%3"
                          "</nSeqEvento><nProt>%5</nProt></infEvento></retEvento></procEventoNFe>")
        .arg(emissorarquivoteste::kChave, e.tipo)
        .arg(e.seq)
        .arg((e.tipo == QLatin1String("110111") ? QStringLiteral("<xJust>%1</xJust>") : QStringLiteral("<xCorrecao>%1</xCorrecao>"))
                 .arg(e.texto),
             e.nProt);
  }
  // The store's name of an event.
  static QString Nome(const TEvento& e) {
    return emissorarquivoteste::kChave + (e.tipo == QLatin1String("110111") ? QStringLiteral("_110111_01")
                                                       : QStringLiteral("_%1").arg(e.seq, 2, 10, QLatin1Char('0'))) +
           QStringLiteral("-procEventoNFe.xml");
  }

 private:
  static QString Campo(const QByteArray& bytes, const char* tag) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag))).match(QString::fromUtf8(bytes));
    return m.captured(1);
  }
  QByteArray Evento(const TProgramaEmissor::TPedido& p, const QString& sub) {
    ++pedidos;
    TEvento e{Campo(p.bytes, "tpEvento"), Campo(p.bytes, "nSeqEvento").toInt(),
              Campo(p.bytes, e.tipo == QLatin1String("110111") ? "xJust" : "xCorrecao"),
              QStringLiteral("14126000000%1").arg(eventos.size() + 1, 4, 10, QLatin1Char('0'))};
    e.texto = Campo(p.bytes, e.tipo == QLatin1String("110111") ? "xJust" : "xCorrecao");
    for (const TEvento& h : eventos)
      if (h.tipo == e.tipo && h.seq == e.seq) {
        const int cStat = e.tipo == QLatin1String("110111") ? repetido : 573;
        const QString base = p.base;
        QFile f(Empresa.Retorno + base + QStringLiteral("-ret-env-") +
                (e.tipo == QLatin1String("110111") ? QStringLiteral("canc") : QStringLiteral("cce")) + QStringLiteral(".xml"));
        if (f.open(QIODevice::WriteOnly))
          f.write(QStringLiteral("<ret><retEvento><cStat>%1</cStat><xMotivo>Duplicidade</xMotivo></retEvento></ret>")
                      .arg(cStat)
                      .toUtf8());
        return QByteArray();
      }
    eventos.push_back(e);
    QDir().mkpath(sub);
    QFile f(sub + Nome(e));
    if (f.open(QIODevice::WriteOnly)) f.write(Proc(e).toUtf8());
    return QByteArray();
  }
  QByteArray Situacao(const TProgramaEmissor::TPedido&) const {
    QString procs;
    bool cancelada = false;
    for (const TEvento& e : eventos) {
      procs += Proc(e);
      cancelada = cancelada || e.tipo == QLatin1String("110111");
    }
    return QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>%1</cStat><xMotivo>M</xMotivo>%2"
                          "</retConsSitNFe>")
        .arg(cancelada ? 101 : 100)
        .arg(procs)
        .toUtf8();
  }
};

}  // namespace

// A cancel or a letter whose answer came after the wait, or one answered as
// a duplicate (573, 218) because the authority holds it already, is taken as
// the authority holds it, the program started again between the clicks:
// from UniNFe's late file without a new request, or from the key's situation;
// the text kept is the one registered under its number, never the one typed
// on the later click.
TEST_F(EmissorUniNFe, ALateOrDuplicateEventIsTakenAsTheAuthorityHoldsIt) {
  const QString motivo = QStringLiteral("Cancelamento por erro de digitacao");
  const QString carta = QStringLiteral("Corrige o endereco do destinatario");
  struct Caso {
    const char* nome;
    bool cancelamento;
    int espera;    // the pause after the request at which UniNFe writes its file
    int repetido;  // the answer of a cancel held already
    bool esquecido;  // the first went by another program: UniNFe's store and the record know nothing of it
    int pedidos;   // event requests UniNFe took
  };
  for (const Caso& k : {Caso{"cancel answered late", true, 40, 573, false, 1},
                        Caso{"letter answered late", false, 40, 573, false, 1},
                        Caso{"cancel held, 573", true, 1, 573, true, 1},
                        Caso{"cancel held, 218", true, 1, 218, true, 1},
                        Caso{"letter held, 573", false, 1, 573, true, 1}}) {
    SCOPED_TRACE(k.nome);
    for (const QString& p : {Empresa.Retorno, Empresa.Recusadas, Empresa.Enviadas}) {
      QDir(p).removeRecursively();
      QDir().mkpath(p);
    }
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
    connection().commit();
    UniNFeDosEventos autoridade;
    autoridade.espera = k.espera;
    autoridade.repetido = k.repetido;
    autoridade.Ligar(uni, Sub());
    const auto enviar = [&](const QString& texto) {
      TEmissorNFe& e = Emissor();
      Pastas::Nota(e, true);
      return k.cancelamento ? e.CancelarNFe(texto) : e.CartaCorrecaoEletronica(2, texto);
    };
    const QString primeiro = k.cancelamento ? motivo : carta;
    if (k.esquecido) {
      autoridade.eventos.push_back({k.cancelamento ? QStringLiteral("110111") : QStringLiteral("110110"),
                                    k.cancelamento ? 1 : 2, primeiro, QStringLiteral("141260000009999")});
    } else {
      EXPECT_TRUE(enviar(primeiro).HasError);
    }
    // UniNFe writes its late answer while the clerk waits; the program is
    // started again and the later click carries another text.
    const auto pausa = uni.Espera();
    for (int i = 0; i < k.espera; ++i) pausa(1000);
    TEmissorNFe::DeleteInstance();
    const TReturnInteger r = enviar(QStringLiteral("Outro texto digitado depois da falha"));
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(135, r.Value);
    EXPECT_EQ(k.pedidos, autoridade.pedidos);
    ASSERT_EQ(1u, autoridade.eventos.size());
    TEmissorNFe& e = Emissor();
    EXPECT_EQ(primeiro, e.TextoEventoRegistrado());
    const TEventoNFeRegistrado registro = TEventosNFe(connection()).Evento(
        emissorarquivoteste::kChave, k.cancelamento ? kEventoCancelamento : kEventoCartaCorrecao, k.cancelamento ? 1 : 2);
    EXPECT_EQ(QChar(u'A'), registro.Situacao);
    EXPECT_EQ(primeiro, registro.Texto);
    EXPECT_EQ(autoridade.eventos[0].nProt, registro.Protocolo);
    // The store holds the event as the authority registered it.
    EXPECT_EQ(autoridade.Proc(autoridade.eventos[0]),
              QString::fromUtf8(Pastas::Ler(Sub() + UniNFeDosEventos::Nome(autoridade.eventos[0]))));
  }
}
