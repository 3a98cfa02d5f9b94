// The NF-e emitter over the web services: its configuration checks, the
// document store's paths and monthly folders, the argument checks and the
// answers of the authority (on loopback) turned into results, the MF-e
// integrator's folders (a test thread plays the integrator), printing
// without a printer, on a named printer (the receipt and the correction
// letter read back from the printed PDF), the outside DANFE program and the
// mail's checks.
#include "documents/EmissorNFeTeste.h"
#include "documents/EmissorPastasTeste.h"
#include "documents/uEmissorComum.h"
#include "documents/uEmissorVOZaNFe.h"
#include "documents/uConsultaEnviosNFe.h"
#include "documents/uEnviosNFe.h"
#include "shell/UConfigNFe.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/VOZaNFeRetRecepcao.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "devices/EstacaoTeste.h"
#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/VOZaIntegrador.h"
#include "schema/UBackupRestore.h"
#include "testsupport/DialogHook.h"
#include "testsupport/EsperaPasta.h"
#include "testsupport/LeituraPdf.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QHash>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using emissornfeteste::Autoridade;
using testsupport::TlsAnswer;

const QString kChaveEmissor = QStringLiteral("41180678393592000146650010000000011028190696");

class EmissorNFe : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (HasFatalFailure()) return;
    QSqlDatabase c = connection();
    emissorpastasteste::ConfiguracoesVazias(c);
    autoridade.Preparar(c);
    // Each test's notes were never posted before (the same number is sent
    // by every test).
    QSqlQuery(c).exec(QStringLiteral("DELETE FROM nfe_envios"));
    c.commit();
    estacao = std::make_unique<devtest::EstacaoTeste>("[MiniImpressora]\nfabricante=3\n");
  }
  void TearDown() override { estacao.reset(); }
  // The station file (the old one goes first: it takes the settings with it).
  void Estacao(const QByteArray& conteudo) {
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>(conteudo);
  }

  void Config(const char* grupo, const char* chave, const QString& valor) {
    Autoridade::Config(connection(), grupo, chave, valor);
  }
  TEmissorNFe& Emissor(uEmissorNFe::TTipoVendaXML tipo = uEmissorNFe::toNFCe) { return autoridade.Emissor(connection(), tipo); }
  // The one movement of the key, not emitted, in a table of the columns the
  // check writes; and its state.
  void MovimentoDaChave(const QString& chave) {
    QSqlDatabase c = connection();
    QSqlQuery(c).exec(QStringLiteral("CREATE TABLE IF NOT EXISTS movimentacao (idMovimentacao BIGINT PRIMARY KEY, "
                                     "chaveNFe VARCHAR(44), stMov VARCHAR(1))"));
    QSqlQuery(c).exec(QStringLiteral("DELETE FROM movimentacao"));
    QSqlQuery(c).exec(QStringLiteral("INSERT INTO movimentacao VALUES (1, '%1', 'M')").arg(chave));
    c.commit();
  }
  QString EstadoDoMovimento() {
    QSqlQuery m(connection());
    return m.exec(QStringLiteral("SELECT stMov FROM movimentacao WHERE idMovimentacao = 1")) && m.next()
               ? m.value(0).toString()
               : QString();
  }
  // The start-up check's lines, the authority's books holding the key
  // authorised under the digest.
  QStringList ResolverComOLivro(const QString& chave, const QString& digest) {
    emissornfeteste::LivroSefaz livro;
    QString xMotivo;
    bool perdida = false;
    EXPECT_EQ(100, livro.Postar(chave, digest, xMotivo, perdida));
    autoridade.Servidor.ClearAnswers();
    autoridade.Servidor.SetHandler([&livro](const testsupport::TlsRequest& r) { return livro.Atender(r); });
    const QStringList linhas = TEmissorVOZaNFe::ResolverEnviosSemResposta(connection(), Empresa.CNPJ);
    autoridade.Servidor.SetHandler(nullptr);
    return linhas;
  }
  // The factory's message, empty when it makes the emitter.
  QString FalhaDaFabrica(uEmissorNFe::TTipoOperacao operacao = uEmissorNFe::toEmissao) {
    try {
      TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::toNFCe, connection(), operacao);
    } catch (const std::exception& e) {
      return MensagemDe(e);
    }
    return QString();
  }
  // One signed NF-e of the test company, saved and loaded into the emitter.
  NotaFiscal& Nota(TEmissorNFe& e) {
    TVOZaNFe& nfe = e.GetVOZaNFe();
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = nfe.NotasFiscais().Add();
    PreencherNFeCompleta(n.NFe());
    n.NFe().Ide.indPag = ipNenhum;
    n.NFe().Ide.nNF = 7;
    n.Assinar();
    const QString arquivo = autoridade.pasta.filePath(QStringLiteral("nota-nfe.xml"));
    EXPECT_TRUE(n.GravarXML(QStringLiteral("nota-nfe.xml"), autoridade.pasta.path() + QLatin1Char('/')));
    const TReturnBoolean r = e.LerArquivoXML(arquivo);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    return nfe.NotasFiscais().Items(0);
  }
  int Pedidos() const { return int(autoridade.Servidor.Requests().size()); }

  Autoridade autoridade;
  testsupport::DialogHook hook;
  std::unique_ptr<devtest::EstacaoTeste> estacao;
};

// Configuration: each folder, certificate and company check in its order,
// the mail operation without the folder checks, the transports.
TEST_F(EmissorNFe, EachMissingFolderOrCertificateHasItsMessage) {
  const QString p = QStringLiteral("TEmissorNFeFactory.GetEmissorNFe: ");
  EXPECT_EQ(FalhaDaFabrica(), QString());
  struct Caso {
    const char* nome;
    std::function<void()> estragar;
    QString mensagem;
    uEmissorNFe::TTipoOperacao operacao = uEmissorNFe::toEmissao;
  };
  const TEmpresa certa = Empresa;
  const std::vector<Caso> casos = {
      {"Enviadas", [] { Empresa.Enviadas = QStringLiteral("/nao/existe/"); }, p + "Informe a pasta para armazenar as NFe enviadas." + emissorpastasteste::OndePasta("Enviadas")},
      {"Retorno", [] { Empresa.Retorno.clear(); }, p + "Informe a pasta de retorno." + emissorpastasteste::OndePasta("Retorno")},
      {"schemas", [this] { Config("NFe", "pastaSchemas", QStringLiteral("/nao/existe/")); }, p + "Informe a pasta dos schemas da NFe." + emissorpastasteste::OndePasta(nullptr)},
      {"arquivo do certificado", [this] { Config("NFe", "CaminhoCertificado", QString()); },
       p + QString::fromUtf8("Selecione o caminho do certificado em Manutenção >> Configurações >> NF-e")},
      // (Away from Windows the store is refused before its serial number is asked for.)
      {"certificado do repositório", [this] { Config("NFe", "TipoCertificado", QStringLiteral("1")); },
       p + (ConfigNFe::RepositorioWindowsDisponivel()
                ? QString::fromUtf8("Selecione um certificado em Manutenção >> Configurações >> NF-e")
                : ConfigNFe::MensagemRepositorioWindows())},
      {"e-mail sem pastas", [] { Empresa.Enviadas.clear(); }, QString(), uEmissorNFe::toEnvioEmail},
      {"UF", [] { Empresa.UF = QStringLiteral("XX"); }, p + QString::fromUtf8("Informe a UF (sigla do estado) do destinatário.")},
      {"ambiente", [] { Empresa.Ambiente = 3; }, p + "Informe o tipo do ambiente."},
      {"regime", [] { Empresa.CRT = 0; }, p + QString::fromUtf8("Informe o regime tributário.")},
      {"UniNFe", [this] { Config("NFe", "EmissorNFe", QStringLiteral("1")); }, p + "Informe a pasta de envio do UniNFe." + emissorpastasteste::OndePasta("Enviar")},
      {"VOZaMonitor", [this] { Config("NFe", "EmissorNFe", QStringLiteral("2")); }, p + "Informe a pasta de envio do Monitor." + emissorpastasteste::OndePasta("Enviar")},
      {"fora de 0..2", [this] { Config("NFe", "EmissorNFe", QStringLiteral("7")); },
       p + QString::fromUtf8("emissor de NF-e inválido (7) em Manutenção >> Configurações >> NF-e.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.estragar();
    EXPECT_EQ(FalhaDaFabrica(c.operacao), c.mensagem);
    Empresa = certa;
    autoridade.Preparar(connection());
  }
}

// The store: paths by key and by the model configured, the key's length, the
// monthly folders of a period.
TEST_F(EmissorNFe, StorePathsComeFromTheKeyAndTheModelConfigured) {
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFCe);
  const QString base = autoridade.Enviadas() + Empresa.CNPJ + QStringLiteral("/NFCe/201806/") + kChaveEmissor;
  struct Caso {
    uEmissorNFe::TTipoXML tipo;
    QString chave;
    bool erro;
    QString valor;
  };
  const std::vector<Caso> casos = {
      {uEmissorNFe::txNFe, kChaveEmissor, false, base + "-nfe.xml"},
      {uEmissorNFe::txCancelamento, kChaveEmissor, false, base + "-eve-canc.xml"},
      {uEmissorNFe::txCCe, kChaveEmissor, false, base + "-eve-cce.xml"},
      {uEmissorNFe::txNFe, kChaveEmissor.left(43), true, "A chave deve conter 44 caracteres"},
      {uEmissorNFe::txNFe, kChaveEmissor + QLatin1Char('1'), true, "A chave deve conter 44 caracteres"},
  };
  for (const Caso& c : casos) {
    const TReturnString r = e.CaminhoArquivoPelaChave(c.tipo, c.chave);
    EXPECT_EQ(r.HasError, c.erro) << c.chave.toStdString();
    EXPECT_EQ(c.erro ? r.Mensage : r.Value, c.valor);
  }
  // A short key loads nothing; a model-55 key with NF-e configured goes under "NFe".
  const TReturnBoolean curta = e.CarregarPelaChave(uEmissorNFe::txNFe, kChaveEmissor.left(43));
  EXPECT_EQ(curta.Mensage, "A chave deve conter 44 caracteres");
  EXPECT_EQ(e.GetVOZaNFe().NotasFiscais().Count(), 0);
  TEmissorNFe& nfe = Emissor(uEmissorNFe::toNFe);
  EXPECT_TRUE(nfe.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, kChaveEmissor).Value.contains(QStringLiteral("/NFe/201806/")));
  EXPECT_EQ(nfe.CarregarPelaChave(uEmissorNFe::txNFe, kChaveEmissor).Mensage, QString::fromUtf8("Arquivo não encontrado."));

  // 31 January to 1 March: the folders of those months that exist, in order.
  const QString loja = autoridade.Enviadas() + Empresa.CNPJ + QLatin1Char('/');
  for (const char* p : {"NFe/202601", "NFCe/202602", "MDFe/202603", "NFe/202603", "NFe/202604", "NFCe/202512"})
    QDir().mkpath(loja + QLatin1String(p));
  const TReturnListString periodo = e.GetXMLsPeriodo(QDate(2026, 1, 31), QDate(2026, 3, 1));
  EXPECT_FALSE(periodo.HasError);
  EXPECT_EQ(periodo.Value, (QStringList{loja + "NFe/202601/", loja + "NFCe/202602/", loja + "NFe/202603/",
                                        loja + "MDFe/202603/"}));
  const TReturnListString vazio = e.GetXMLsPeriodo(QDate(2024, 1, 1), QDate(2024, 2, 1));
  EXPECT_TRUE(vazio.HasError);
  EXPECT_TRUE(vazio.Value.isEmpty());
}

// Sending: the states always sent asynchronously, the argument checks.
TEST_F(EmissorNFe, SPIsSentAsynchronouslyOtherStatesAsAsked) {
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  auto& vozanfe = static_cast<TEmissorVOZaNFe&>(e);
  EXPECT_EQ(e.Enviar(0, false, true).Mensage, QString::fromUtf8("Informe o número do lote."));
  e.GetVOZaNFe().NotasFiscais().Clear();
  EXPECT_EQ(e.Enviar(1, false, true).Mensage, QString::fromUtf8("Adicione no mínimo uma NF-e"));
  EXPECT_EQ(Pedidos(), 0);
  // PR: as asked.
  Nota(e);
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao());
  const TReturnBoolean pr = e.Enviar(1, false, true);
  EXPECT_FALSE(pr.HasError) << pr.Mensage.toStdString();
  EXPECT_TRUE(vozanfe.UltimoEnvioSincrono());
  ASSERT_EQ(Pedidos(), 1);
  EXPECT_TRUE(autoridade.Servidor.Requests()[0].body.contains("<indSinc>1</indSinc>"));
  // SP: asynchronously, whatever the caller asked; "sp" is no state and
  // leaves the configured one.
  Empresa.UF = QStringLiteral("SP");
  QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_envios"));  // another note, never posted
  TEmissorNFe& sp = Emissor(uEmissorNFe::toNFe);
  Nota(sp);
  sp.GetVOZaNFe().WebServices().Retorno().Aguardar = [](quint32) {};
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
      emissornfeteste::Cabecalho() +
      QStringLiteral("<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF>"
                     "<dhRecbto>2026-12-17T10:00:04-03:00</dhRecbto><infRec><nRec>351000000000001</nRec><tMed>1</tMed>"
                     "</infRec></retEnviNFe>"))));
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
      emissornfeteste::Cabecalho() +
      QStringLiteral("<nRec>351000000000001</nRec><cStat>105</cStat><xMotivo>Lote em processamento</xMotivo>"
                     "<cUF>35</cUF><dhRecbto>2026-12-17T10:00:06-03:00</dhRecbto></retConsReciNFe>"))));
  try {
    sp.Enviar(1, false, true);  // still in processing when the tries are over
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(vozanfe.UltimoEnvioSincrono());
  ASSERT_GE(Pedidos(), 2);
  EXPECT_TRUE(autoridade.Servidor.Requests()[1].body.contains("<indSinc>0</indSinc>"));
}

// A note authorised in a month after its emission (here June 2018) is
// stored under the month of its key, where the store looks for it.
TEST_F(EmissorNFe, ANoteSentAfterItsMonthIsStoredUnderTheMonthOfItsKey) {
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  const QString chave = Nota(e).NumID();
  ASSERT_EQ(chave.mid(2, 4), QStringLiteral("1806"));
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao());
  const TReturnBoolean enviada = e.Enviar(1, false, true);
  ASSERT_FALSE(enviada.HasError) << enviada.Mensage.toStdString();
  ASSERT_TRUE(e.GravarXML());
  EXPECT_EQ(e.ArquivoXMLAtual(), e.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, chave).Value);
  EXPECT_TRUE(QFileInfo(e.ArquivoXMLAtual()).isFile());
  EXPECT_FALSE(QFileInfo::exists(autoridade.Enviadas() + Empresa.CNPJ + QStringLiteral("/NFe/") +
                                 QDate::currentDate().toString(QStringLiteral("yyyyMM"))));
  const TReturnBoolean lida = e.CarregarPelaChave(uEmissorNFe::txNFe, chave);
  EXPECT_FALSE(lida.HasError) << lida.Mensage.toStdString();
  EXPECT_TRUE(e.GetVOZaNFe().NotasFiscais().Items(0).Confirmada());
}

// Events: the limits of the texts, the registered codes, the stored event.
TEST_F(EmissorNFe, CorrectionAndCancelTextsAndAnswers) {
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  const QString chave = Nota(e).NumID();
  struct Caso {
    int tamanho;
    bool enviada;
  };
  for (const Caso& c : {Caso{14, false}, Caso{15, true}, Caso{1000, true}, Caso{1001, false}}) {
    SCOPED_TRACE(c.tamanho);
    const int antes = Pedidos();
    if (c.enviada) autoridade.Servidor.AddAnswer(autoridade.Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e")));
    const TReturnInteger r = e.CartaCorrecaoEletronica(1, QString(c.tamanho, QLatin1Char('a')));
    EXPECT_EQ(Pedidos() - antes, c.enviada ? 1 : 0);
    EXPECT_EQ(r.HasError, !c.enviada) << r.Mensage.toStdString();
    if (c.enviada) {
      EXPECT_EQ(r.Value, 135);
    } else {
      EXPECT_EQ(r.Mensage, QString::fromUtf8("O texto deve conter no mínimo 15 e no máximo 1000 caracteres."));
    }
  }
  EXPECT_EQ(e.CartaCorrecaoEletronica(0, QString(20, QLatin1Char('a'))).Mensage,
            QString::fromUtf8("O número seguencial de evento deve ser maior ou igual a um."));
  EXPECT_EQ(e.CancelarNFe(QString(14, QLatin1Char('m'))).Mensage,
            QString::fromUtf8("O motivo para cancelamento da NFe deve ter no mínimo 15 caracteres."));
  // The note has no protocol: the component asks for it before the cancel.
  autoridade.Servidor.AddAnswer(autoridade.Situacao(100, QStringLiteral("Autorizado o uso da NF-e")));
  autoridade.Servidor.AddAnswer(autoridade.Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e")));
  const TReturnInteger cancelada = e.CancelarNFe(QStringLiteral("Venda cancelada pelo cliente"));
  EXPECT_FALSE(cancelada.HasError) << cancelada.Mensage.toStdString();
  EXPECT_EQ(cancelada.Value, 135);
  EXPECT_TRUE(e.GravarEvento(teCancelamento));
  EXPECT_TRUE(e.ArquivoEventoAtual().endsWith(chave + QStringLiteral("-eve-canc.xml"))) << e.ArquivoEventoAtual().toStdString();
  EXPECT_TRUE(QFileInfo(e.ArquivoEventoAtual()).isFile());
  // The event lies where the store looks for it by key.
  EXPECT_EQ(e.ArquivoEventoAtual(), e.CaminhoArquivoPelaChave(uEmissorNFe::txCancelamento, chave).Value);
  EXPECT_FALSE(e.CarregarPelaChave(uEmissorNFe::txCancelamento, chave).HasError);
  // A duplicate the authority's situation does not bear out (the key
  // holds no such event) stays a refusal with the authority's code.
  autoridade.Servidor.AddAnswer(autoridade.Evento(573, QString::fromUtf8("Rejeição: Duplicidade de evento")));
  autoridade.Servidor.AddAnswer(autoridade.Situacao(100, QStringLiteral("Autorizado o uso da NF-e")));
  const TReturnInteger duplicado = e.CancelarNFe(QStringLiteral("Venda cancelada pelo cliente"));
  EXPECT_TRUE(duplicado.HasError);
  EXPECT_EQ(duplicado.Value, 573);
}

// The situation query: 217 is no error; no answer is an error that says so;
// the digest check stays on.
TEST_F(EmissorNFe, A217AnswerIsNoErrorAndTheDigestCheckIsRestored) {
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  Nota(e);
  autoridade.Servidor.AddAnswer(
      autoridade.Situacao(217, QString::fromUtf8("Rejeição: NF-e não consta na base de dados da SEFAZ")));
  const TReturnBoolean r = e.VerificarNFe();
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_FALSE(r.Value);
  EXPECT_TRUE(e.GetVOZaNFe().Configuracoes().Geral().ValidarDigest);
  autoridade.Servidor.AddAnswer(TlsAnswer::Closed());
  const TReturnBoolean semResposta = e.VerificarNFe();
  EXPECT_TRUE(semResposta.HasError);
  EXPECT_FALSE(semResposta.Value);
  EXPECT_TRUE(semResposta.Mensage.startsWith(QStringLiteral("Sem resposta da SEFAZ à consulta da chave")))
      << semResposta.Mensage.toStdString();
  EXPECT_TRUE(e.GetVOZaNFe().Configuracoes().Geral().ValidarDigest);
}

// The authority as the emitter meets it after a lost answer: the keys it
// holds (by number), what it does with the next post, every post and
// query in the order they came.
struct SefazDoNumero {
  std::mutex m;
  QHash<int, QString> autorizadaDoNumero;  // nNF -> key it is authorised under
  QHash<QString, QString> digestDaChave;
  QStringList historico;                   // "P <key>" / "Q <key>"
  // Demorar: the answer comes past the time-out and the post is lost;
  // AutorizarEDemorar: the authority keeps the document, its answer is lost.
  enum { Responder, Malformar, Demorar, AutorizarEDemorar } proximoPost = Responder;

  static int Numero(const QString& chave) { return chave.mid(25, 9).toInt(); }
  int Contar(QChar tipo) {
    std::lock_guard<std::mutex> l(m);
    int n = 0;
    for (const QString& h : historico) n += h.at(0) == tipo;
    return n;
  }
  TlsAnswer Atender(const testsupport::TlsRequest& r) {
    using emissornfeteste::Cabecalho;
    using emissornfeteste::DoPedido;
    using emissornfeteste::ProtocoloNFe;
    std::lock_guard<std::mutex> l(m);
    if (r.target.contains("NfeConsultaProtocolo")) {
      const QString chave = DoPedido(r, "<chNFe>(\\d{44})</chNFe>");
      historico << QStringLiteral("Q ") + chave;
      const bool tem = autorizadaDoNumero.value(Numero(chave)) == chave;
      return TlsAnswer::Soap(RespostaSoapNFe(
          QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + Cabecalho() +
          (tem ? QStringLiteral("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>")
               : QStringLiteral("<cStat>217</cStat><xMotivo>Rejeicao: NF-e nao consta na base de dados da SEFAZ</xMotivo>")) +
          QStringLiteral("<cUF>41</cUF><dhRecbto>2026-12-17T11:00:00-03:00</dhRecbto><chNFe>") + chave +
          QStringLiteral("</chNFe>") +
          (tem ? ProtocoloNFe(chave, 100, QStringLiteral("Autorizado o uso da NF-e"), digestDaChave.value(chave)) : QString()) +
          QStringLiteral("</retConsSitNFe>")));
    }
    const QString chave = DoPedido(r, "Id=\"NFe(\\d{44})\"");
    historico << QStringLiteral("P ") + chave;
    const QString ja = autorizadaDoNumero.value(Numero(chave));
    int cStat = 100;
    QString motivo = QStringLiteral("Autorizado o uso da NF-e");
    if (ja == chave) {
      cStat = 204;
      motivo = QStringLiteral("Rejeicao: Duplicidade de NF-e");
    } else if (!ja.isEmpty()) {
      cStat = 539;
      motivo = QStringLiteral("Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso [chNFe:%1]").arg(ja);
    } else if (proximoPost != Demorar) {  // (AutorizarEDemorar keeps it)
      autorizadaDoNumero.insert(Numero(chave), chave);
      digestDaChave.insert(chave, DoPedido(r, "<DigestValue>([^<]+)</DigestValue>"));
    }
    const auto comportamento = std::exchange(proximoPost, Responder);
    if (comportamento == Malformar) return TlsAnswer::Soap("<?xml version=\"1.0\"?><soap:Envelope><soap:Body><retEnviNFe><cSt");
    TlsAnswer a = TlsAnswer::Soap(RespostaSoapNFe(
        QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + Cabecalho() +
        QStringLiteral("<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>"
                       "2026-12-17T11:00:00-03:00</dhRecbto>") +
        ProtocoloNFe(chave, cStat, motivo, cStat == 100 ? digestDaChave.value(chave) : QString()) +
        QStringLiteral("</retEnviNFe>")));
    if (comportamento == Demorar || comportamento == AutorizarEDemorar) a.delayMs = 1500;  // past the time-out
    return a;
  }
  // A key posted twice with no query of it between the posts.
  QString SegundoPostSemConsulta() {
    std::lock_guard<std::mutex> l(m);
    QHash<QString, bool> consultadaDesde;
    for (const QString& h : historico) {
      const QString chave = h.mid(2);
      if (h.startsWith(u'Q')) consultadaDesde[chave] = true;
      else if (consultadaDesde.contains(chave) && !consultadaDesde.value(chave)) return chave;
      else consultadaDesde[chave] = false;
    }
    return QString();
  }
};

// Each answer of the authority to a post, then the same note sent again (a
// second "Gerar NFe", or the counter's retry: both go through Enviar):
// posts and queries the authority saw, what the record of posts holds, the
// message.  A lost answer is asked for by key before anything goes again.
TEST_F(EmissorNFe, ALostAnswerIsAskedForByKeyBeforeAnythingIsSentAgain) {
  enum Estado { Nova, AutorizadaAntes, AnteriorNossa, AnteriorDeOutro };
  struct Caso {
    const char* nome;
    Estado estado;
    int comportamento;  // SefazDoNumero::proximoPost
    bool autorizada;    // after the first Enviar
    int posts1, consultas1;
    const char* situacao1;  // the current key in the record after the first Enviar
    const char* mensagem1;  // the start of the message
    int posts2, consultas2;  // after the second Enviar
    bool autorizada2;
    bool chaveAnterior;  // the number ends under the earlier key of our own
    // The second attempt: 0 the same document, 1 the movement edited (same
    // key, another text), 2 a month later (another key).
    int segunda = 0;
  };
  const Caso casos[] = {
      {"100", Nova, SefazDoNumero::Responder, true, 1, 0, "A", "", 1, 1, true, false},
      {"204", AutorizadaAntes, SefazDoNumero::Responder, true, 1, 1, "A", "", 1, 2, true, false},
      {"539 of our earlier key", AnteriorNossa, SefazDoNumero::Responder, true, 1, 1, "D", "", 1, 2, true, true},
      {"539 of a stranger's key", AnteriorDeOutro, SefazDoNumero::Responder, false, 1, 0, "D",
       "A SEFAZ já tem o número 7 da série ", 2, 1, false, false},
      {"malformed", Nova, SefazDoNumero::Malformar, false, 1, 0, "P", "Sem resposta da SEFAZ", 1, 1, true, false},
      {"timeout", Nova, SefazDoNumero::Demorar, false, 1, 0, "P", "Sem resposta da SEFAZ", 2, 1, true, false},
      // Authorised, its answer lost, then edited: the books take the text
      // the authority holds, with its protocol, never the edited one.
      {"edit after a timeout", Nova, SefazDoNumero::AutorizarEDemorar, false, 1, 0, "P", "Sem resposta da SEFAZ", 1, 1,
       true, false, 1},
      // Not at the authority, and the next attempt in another month: the
      // earlier key asked for, the new one posted.
      {"a new month after a timeout", Nova, SefazDoNumero::Demorar, false, 1, 0, "P", "Sem resposta da SEFAZ", 2, 1,
       true, false, 2},
  };
  QSqlDatabase c = connection();
  // The movement of the number, whose key follows the one authorised.
  QSqlQuery(c).exec(QStringLiteral("CREATE TABLE IF NOT EXISTS movimentacao (idMovimentacao BIGINT PRIMARY KEY, "
                                   "chaveNFe VARCHAR(44))"));
  auto Digest = [](NotaFiscal& n) {
    return n.XMLAssinado().section(QStringLiteral("<DigestValue>"), 1).section(QLatin1Char('<'), 0, 0);
  };
  auto registro = [&](const QString& chave) {
    QSqlQuery q(c);
    q.prepare(QStringLiteral("SELECT situacao FROM nfe_envios WHERE chaveNFe = ?"));
    q.addBindValue(chave);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    QSqlQuery(c).exec(QStringLiteral("DELETE FROM nfe_envios"));
    c.commit();
    SefazDoNumero sefaz;
    autoridade.Servidor.ClearAnswers();
    for (int i = 0; i < 12; ++i)
      autoridade.Servidor.AddAnswer(TlsAnswer::From([&sefaz](const testsupport::TlsRequest& r) { return sefaz.Atender(r); }));
    TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
    // An earlier key of the same number (another numeric code), posted
    // before and found absent then; the authority holds it now.
    QString anterior;
    if (k.estado == AnteriorNossa || k.estado == AnteriorDeOutro) {
      NotaFiscal& n0 = Nota(e);
      n0.NFe().Ide.cNF = 31415926;
      n0.Assinar();
      anterior = n0.NumID();
      if (k.estado == AnteriorNossa) {
        TEnviosNFe(c).RegistrarEnvio(anterior, TNumeroNFe{n0.NFe().Emit.CNPJCPF, 55, n0.NFe().Ide.serie, 7},
                                     n0.XMLAssinado());
        TEnviosNFe(c).Resolver(anterior, u'N');
      } else {
        anterior.replace(0, 2, QStringLiteral("41"));
      }
      sefaz.autorizadaDoNumero.insert(7, anterior);
      sefaz.digestDaChave.insert(anterior, Digest(n0));
    }
    const QString chave = Nota(e).NumID();
    const QString enviado = Digest(e.GetVOZaNFe().NotasFiscais().Items(0));
    ASSERT_NE(chave, anterior);
    if (k.estado == AutorizadaAntes) sefaz.autorizadaDoNumero.insert(7, chave);
    sefaz.proximoPost = decltype(sefaz.proximoPost)(k.comportamento);
    if (k.comportamento == SefazDoNumero::Demorar || k.comportamento == SefazDoNumero::AutorizarEDemorar)
      e.GetVOZaNFe().Configuracoes().WebServices().SetTimeOut(600);
    if (k.estado == AutorizadaAntes) {
      // Its digest is the one posted (the authority holds this very text).
      sefaz.digestDaChave.insert(chave, Digest(e.GetVOZaNFe().NotasFiscais().Items(0)));
    }

    const TReturnBoolean r1 = e.Enviar(1, false, true);
    EXPECT_EQ(k.autorizada, r1.Value) << r1.Mensage.toStdString();
    if (*k.mensagem1)
      EXPECT_TRUE(r1.Mensage.startsWith(QString::fromUtf8(k.mensagem1))) << r1.Mensage.toStdString();
    else
      EXPECT_TRUE(r1.Mensage.isEmpty()) << r1.Mensage.toStdString();
    if (k.estado == AnteriorDeOutro) EXPECT_TRUE(r1.Mensage.contains(anterior) && r1.Mensage.contains(chave));
    EXPECT_EQ(k.posts1, sefaz.Contar(u'P'));
    EXPECT_EQ(k.consultas1, sefaz.Contar(u'Q'));
    EXPECT_EQ(QString::fromLatin1(k.situacao1), registro(chave));
    EXPECT_EQ(!k.autorizada && QString::fromLatin1(k.situacao1) == QLatin1String("P"), e.EnviadaSemResposta());
    if (k.chaveAnterior) {
      EXPECT_EQ(anterior, e.GetVOZaNFe().NotasFiscais().Items(0).NumID());
      EXPECT_EQ(QStringLiteral("A"), registro(anterior));
    }

    // The same note again, as the movement builds it again.
    TEmissorNFe& e2 = Emissor(uEmissorNFe::toNFe);
    ASSERT_FALSE(e2.LerArquivoXML(autoridade.pasta.filePath(QStringLiteral("nota-nfe.xml"))).HasError);
    QString novaChave = chave;
    if (k.segunda != 0) {
      NotaFiscal& n2 = e2.GetVOZaNFe().NotasFiscais().Items(0);
      if (k.segunda == 1) n2.NFe().InfAdic.infCpl = QStringLiteral("QUANTIDADE ALTERADA DEPOIS DO ENVIO");
      else n2.NFe().Ide.dEmi = n2.NFe().Ide.dEmi.addMonths(1);
      n2.Assinar();
      novaChave = n2.NumID();
      ASSERT_EQ(k.segunda == 1, novaChave == chave);
      ASSERT_NE(Digest(n2), enviado);
      ASSERT_TRUE(n2.GravarXML(QStringLiteral("nota2-nfe.xml"), autoridade.pasta.path() + QLatin1Char('/')));
      ASSERT_FALSE(e2.LerArquivoXML(autoridade.pasta.filePath(QStringLiteral("nota2-nfe.xml"))).HasError);
    }
    const TReturnBoolean r2 = e2.Enviar(1, false, true);
    EXPECT_EQ(k.autorizada2, r2.Value) << r2.Mensage.toStdString();
    EXPECT_EQ(k.posts2, sefaz.Contar(u'P'));
    EXPECT_EQ(k.consultas2, sefaz.Contar(u'Q'));
    EXPECT_EQ(QString(), sefaz.SegundoPostSemConsulta());
    const QString final = k.chaveAnterior ? anterior : novaChave;
    if (k.autorizada2) {
      NotaFiscal& guardada = e2.GetVOZaNFe().NotasFiscais().Items(0);
      EXPECT_EQ(final, guardada.NumID());
      EXPECT_TRUE(guardada.Confirmada());
      EXPECT_EQ(QStringLiteral("A"), registro(final));
      // The document kept is the one the authority holds: its digest is the
      // protocol's.
      EXPECT_EQ(sefaz.digestDaChave.value(final), Digest(guardada));
      EXPECT_EQ(guardada.NFe().procNFe.digVal, Digest(guardada));
      if (k.segunda == 1) {
        EXPECT_EQ(enviado, Digest(guardada));
        EXPECT_FALSE(guardada.XMLOriginal().contains(QStringLiteral("QUANTIDADE ALTERADA")));
      }
    }
    if (k.estado == AnteriorDeOutro) EXPECT_TRUE(TEnviosNFe(c).NumeroComprometido(chave));
    // One number, never two keys authorised.
    QSqlQuery q(c);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE nNF = 7 AND situacao = 'A'")) && q.next());
    EXPECT_LE(q.value(0).toInt(), 1);
  }
}

// Outside failures before anything left this computer (the port refused,
// a server that never answers the TLS hello, a server certificate no
// trusted authority issued): the message says nothing was sent, and what to
// check (the Internet connection, or this computer's clock and the
// authorities' file), never that an answer was lost; the key is not left
// waiting for a query, and the next attempt posts it.
TEST_F(EmissorNFe, AConnectionRefusedBeforeAnythingWasSentSaysNothingWasSent) {
  QSqlDatabase c = connection();
  QFile ini(autoridade.IniServicos());
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray enderecos = ini.readAll();
  ini.close();
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  int fechada = 0;
  {  // A port nobody listens on any more.
    testsupport::TlsServer outro(pki.Servidor.ArquivoCert, pki.Servidor.ArquivoChave, pki.ArquivoCA);
    fechada = outro.Port();
  }
  // A server that takes the connection and never answers the TLS hello.
  const int mudo = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(mudo, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(0, ::bind(mudo, reinterpret_cast<sockaddr*>(&a), sizeof a));
  ASSERT_EQ(0, ::listen(mudo, 8));
  socklen_t n = sizeof a;
  ASSERT_EQ(0, ::getsockname(mudo, reinterpret_cast<sockaddr*>(&a), &n));
  const int portaMuda = ntohs(a.sin_port);
  // A server whose certificate no authority the program trusts has issued.
  testsupport::TlsServer estranho(pki.AutoAssinado.ArquivoCert, pki.AutoAssinado.ArquivoChave, pki.ArquivoCA);
  const QByteArray porta = ":" + QByteArray::number(autoridade.Servidor.Port()) + "/";
  ASSERT_TRUE(enderecos.contains(porta));
  auto gravar = [&](const QByteArray& dados) {
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(dados);
    ini.close();
  };
  struct Caso {
    const char* nome;
    int porta;
    const char* inicio;  // the first line the user sees
  };
  const Caso casos[] = {
      {"connection refused", fechada, "Sem conexão com a SEFAZ (TNFeRecepcao): nada foi enviado."},
      {"the TLS hello never answered", portaMuda, "Sem conexão com a SEFAZ (TNFeRecepcao): nada foi enviado."},
      {"the server's certificate refused", estranho.Port(),
       "Não foi possível confirmar a identidade do servidor localhost"},
  };
  QString chave;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    QSqlQuery(c).exec(QStringLiteral("DELETE FROM nfe_envios"));
    c.commit();
    gravar(QByteArray(enderecos).replace(porta, ":" + QByteArray::number(k.porta) + "/"));
    TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
    e.GetVOZaNFe().Configuracoes().WebServices().SetTimeOut(600);
    chave = Nota(e).NumID();
    const TReturnBoolean r = e.Enviar(1, false, true);
    EXPECT_FALSE(r.Value);
    EXPECT_TRUE(r.Mensage.startsWith(QString::fromUtf8(k.inicio))) << r.Mensage.toStdString();
    EXPECT_TRUE(r.Mensage.contains(QStringLiteral("ada foi enviado"))) << r.Mensage.toStdString();
    if (k.porta == estranho.Port()) {
      // Reached, and refused for its certificate: the words say what to check.
      EXPECT_FALSE(r.Mensage.contains(QStringLiteral("Confira a conexão com a Internet"))) << r.Mensage.toStdString();
      EXPECT_TRUE(r.Mensage.contains(QStringLiteral("Confira a data e a hora deste computador"))) << r.Mensage.toStdString();
    }
    EXPECT_FALSE(r.Mensage.contains(QStringLiteral("não se sabe"))) << r.Mensage.toStdString();
    EXPECT_FALSE(e.EnviadaSemResposta());
    EXPECT_FALSE(TEnviosNFe(c).AguardaResposta(chave));
    EXPECT_FALSE(e.GetVOZaNFe().NotasFiscais().Items(0).EnvioSemResposta);
  }
  ::close(mudo);

  gravar(enderecos);
  autoridade.Servidor.ClearAnswers();
  autoridade.Servidor.AddAnswer(autoridade.Situacao(217, QStringLiteral("Rejeição: NF-e não consta na base de dados")));
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao(100));
  TEmissorNFe& e2 = Emissor(uEmissorNFe::toNFe);
  EXPECT_EQ(Nota(e2).NumID(), chave);
  const TReturnBoolean r2 = e2.Enviar(1, false, true);
  EXPECT_TRUE(r2.Value) << r2.Mensage.toStdString();
}

// The start-up check with many keys posted without an answer and an
// authority that does not answer: one attempt, one line, every key still
// pending (each one asked for again before anything is sent).
TEST_F(EmissorNFe, TheStartUpCheckStopsAtTheFirstSilentAnswerAndLeavesTheRestPending) {
  QSqlDatabase c = connection();
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  NotaFiscal& n = Nota(e);
  const QString chave = n.NumID();
  const TNumeroNFe numero{n.NFe().Emit.CNPJCPF, 55, n.NFe().Ide.serie, 7};
  TEnviosNFe envios(c);
  envios.RegistrarEnvio(chave, numero, n.XMLAssinado());
  for (int i = 1; i < 100; ++i) {
    TNumeroNFe outro = numero;
    outro.NNF = 7 + i;
    envios.RegistrarEnvio(QStringLiteral("9%1").arg(i, 43, 10, QLatin1Char('0')), outro, n.XMLAssinado());
  }
  autoridade.Servidor.ClearAnswers();
  for (int i = 0; i < 3; ++i) autoridade.Servidor.AddAnswer(TlsAnswer::Closed());
  const int antes = Pedidos();
  const QStringList linhas = TEmissorVOZaNFe::ResolverEnviosSemResposta(c, Empresa.CNPJ);
  ASSERT_EQ(linhas.size(), 1) << linhas.join('|').toStdString();
  EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("A SEFAZ não respondeu à consulta das 100 notas enviadas sem "
                                                  "resposta: elas continuam pendentes")))
      << linhas[0].toStdString();
  EXPECT_LE(Pedidos() - antes, 1);
  QSqlQuery q(c);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM nfe_envios WHERE situacao = 'P'")) && q.next());
  EXPECT_EQ(q.value(0).toInt(), 100);
}

// The check off the window's thread (TConsultaEnviosNFe, on a connection
// and an emitter of its own) stops at its time limit, looked at between
// queries: with no time left after the first query, the rest stays pending
// and one line says so.
TEST_F(EmissorNFe, TheStartUpCheckOffTheWindowStopsAtItsTimeLimit) {
  QSqlDatabase c = connection();
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  NotaFiscal& n = Nota(e);
  const TNumeroNFe numero{n.NFe().Emit.CNPJCPF, 55, n.NFe().Ide.serie, 7};
  TEnviosNFe envios(c);
  for (int i = 0; i < 5; ++i) {
    TNumeroNFe outro = numero;
    outro.NNF = 7 + i;
    envios.RegistrarEnvio(i == 0 ? n.NumID() : QStringLiteral("9%1").arg(i, 43, 10, QLatin1Char('0')), outro,
                          n.XMLAssinado());
  }
  autoridade.Servidor.ClearAnswers();
  autoridade.Servidor.SetAnswer(200, RespostaSoapNFe(
      QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
      emissornfeteste::Cabecalho() +
      QString::fromUtf8("<cStat>217</cStat><xMotivo>Rejeição: NF-e não consta na base de dados da SEFAZ</xMotivo>"
                        "<cUF>41</cUF><dhRecbto>2026-12-17T11:00:00-03:00</dhRecbto></retConsSitNFe>")));
  const int antes = Pedidos();
  QStringList linhas;
  std::mutex trava;
  auto guardar = [&](const QString& l) {
    std::lock_guard<std::mutex> t(trava);
    linhas << l;
  };
  std::unique_ptr<TConsultaEnviosNFe> consulta =
      TConsultaEnviosNFe::Iniciar(c, Empresa.CNPJ, guardar, [](const QString&) {}, std::chrono::milliseconds(0));
  ASSERT_TRUE(consulta);
  // Waited for without a deadline: a timed wait of a thread follows the wall
  // clock, which a run under a shifted clock moves.
  ASSERT_TRUE(consulta->wait());
  EXPECT_EQ(Pedidos() - antes, 1);
  ASSERT_EQ(linhas.size(), 2) << linhas.join('|').toStdString();
  EXPECT_TRUE(linhas[0].contains(QStringLiteral("não consta na SEFAZ"))) << linhas[0].toStdString();
  EXPECT_EQ(linhas[1], QStringLiteral("A consulta das notas enviadas sem resposta parou no seu limite de tempo: as 4 "
                                      "notas restantes continuam pendentes e serão consultadas de novo antes de "
                                      "qualquer envio."));
  c.commit();
  QSqlQuery q(c);
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT GROUP_CONCAT(situacao ORDER BY nNF SEPARATOR '') FROM nfe_envios")) && q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("NPPPP"));
  EXPECT_EQ(QSqlDatabase::connectionNames().filter(QStringLiteral("tarv_consulta_envios_")), QStringList{});
}

// Another station settles the key, or a sale of its number posts it again,
// while the check asks the authority for it: what is stored stands, whatever
// the authority answers the check; nothing is stored of the authorisation
// the check read, and one line says what happened.
TEST_F(EmissorNFe, AKeySettledElsewhereDuringTheStartUpCheckKeepsWhatWasStored) {
  QSqlDatabase c = connection();
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  NotaFiscal& n = Nota(e);
  const QString chave = n.NumID();
  const QString xml = n.XMLAssinado();
  const QString digest = QRegularExpression(QStringLiteral("<DigestValue>([^<]+)</DigestValue>")).match(xml).captured(1);
  ASSERT_FALSE(digest.isEmpty());
  const QString conexao = c.connectionName();
  struct Caso {
    const char* nome;
    const char* enquanto;  // what the other connection does while the authority is asked
    int cStat;             // what the authority answers the check
    QChar fica;
    const char* linha;
  };
  const Caso casos[] = {
      {"found absent by another station", "UPDATE nfe_envios SET situacao = 'N' WHERE chaveNFe = ?", 100, u'N',
       "foi resolvida por outra estação enquanto era consultada (registrada como N)"},
      {"posted again by a sale of its number",
       "UPDATE nfe_envios SET situacao = 'P', dtEnvio = dtEnvio + INTERVAL 1 MINUTE WHERE chaveNFe = ?", 217, u'P',
       "foi enviada de novo enquanto era consultada"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    QSqlQuery(c).exec(QStringLiteral("DELETE FROM nfe_envios"));
    c.commit();
    TEnviosNFe(c).RegistrarEnvio(chave, TNumeroNFe{n.NFe().Emit.CNPJCPF, 55, n.NFe().Ide.serie, 7}, xml);
    autoridade.Servidor.ClearAnswers();
    autoridade.Servidor.AddAnswer(TlsAnswer::From([&](const testsupport::TlsRequest&) {
      {
        QSqlDatabase outra = QSqlDatabase::cloneDatabase(conexao, QStringLiteral("outra_estacao_envios"));
        EXPECT_TRUE(outra.open()) << outra.lastError().text().toStdString();
        QSqlQuery u(outra);
        u.prepare(QString::fromLatin1(caso.enquanto));
        u.addBindValue(chave);
        EXPECT_TRUE(u.exec()) << u.lastError().text().toStdString();
        outra.commit();
        outra.close();
      }
      QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao_envios"));
      const QString motivo = caso.cStat == 100 ? QStringLiteral("Autorizado o uso da NF-e")
                                               : QString::fromUtf8("Rejeição: NF-e não consta na base de dados da SEFAZ");
      return TlsAnswer::Soap(RespostaSoapNFe(
          QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
          emissornfeteste::Cabecalho() + QStringLiteral("<cStat>%1</cStat><xMotivo>").arg(caso.cStat) + motivo +
          QStringLiteral("</xMotivo><cUF>41</cUF><dhRecbto>2026-12-17T11:00:00-03:00</dhRecbto><chNFe>") + chave +
          QStringLiteral("</chNFe>") +
          (caso.cStat == 100 ? emissornfeteste::ProtocoloNFe(chave, 100, motivo, digest) : QString()) +
          QStringLiteral("</retConsSitNFe>")));
    }));
    QStringList linhas;
    std::unique_ptr<TConsultaEnviosNFe> consulta = TConsultaEnviosNFe::Iniciar(
        c, Empresa.CNPJ, [&linhas](const QString& l) { linhas << l; }, [](const QString&) {});
    ASSERT_TRUE(consulta);
    ASSERT_TRUE(consulta->wait());
    ASSERT_EQ(linhas.size(), 1) << linhas.join('|').toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("A chave %1 ").arg(chave)) &&
                linhas[0].contains(QString::fromUtf8(caso.linha)))
        << linhas[0].toStdString();
    c.commit();
    EXPECT_EQ(TEnviosNFe(c).Situacao(chave), caso.fica);
    EXPECT_FALSE(QFileInfo::exists(e.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, chave).Value));
  }
}

// A key posted again with a changed text after a query found it absent
// (the authority had not caught up), the answer to that post lost: at the
// next start the check asks for the key, the authority answers with the
// digest of the first text, and that text, recorded when it was posted, is
// what the books keep with its protocol; the line names what was changed
// after it.  The digest the books compute for a text is the one its
// signature carries.
TEST_F(EmissorNFe, AKeyWhoseTextWasReplacedIsSettledAtTheNextStartWithTheTextTheAuthorityHolds) {
  QSqlDatabase c = connection();
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  NotaFiscal& a = Nota(e);
  const QString chave = a.NumID();
  const QString primeiro = a.XMLAssinado();
  const QString digest = a.NFe().signature.DigestValue;
  EXPECT_EQ(digest, TEnviosNFe::Digest(primeiro));
  EXPECT_EQ(digest, TEnviosNFe::Digest(a.XMLOriginal()));
  const TNumeroNFe numero{a.NFe().Emit.CNPJCPF, 55, a.NFe().Ide.serie, 7};
  TEnviosNFe envios(c);
  envios.RegistrarEnvio(chave, numero, primeiro);
  envios.Resolver(chave, u'N');
  NotaFiscal& b = Nota(e);
  b.NFe().InfAdic.infCpl = QStringLiteral("QUANTIDADE ALTERADA DEPOIS DO ENVIO");
  b.Assinar();
  ASSERT_EQ(chave, b.NumID());
  ASSERT_NE(digest, b.NFe().signature.DigestValue);
  // Only the text recorded may go under a key sent without an answer.
  envios.RegistrarEnvio(chave, numero, b.XMLAssinado());
  EXPECT_THROW(envios.RegistrarEnvio(chave, numero, primeiro), std::exception);
  MovimentoDaChave(chave);

  const QStringList linhas = ResolverComOLivro(chave, digest);
  ASSERT_EQ(linhas.size(), 1) << linhas.join('|').toStdString();
  // The change made after the first post is not in the note, and the line
  // names it, as emitting the note would.
  EXPECT_EQ(linhas[0],
            QStringLiteral("NF-e %1, enviada sem resposta, está autorizada na SEFAZ. A SEFAZ autorizou esta nota com o "
                           "documento enviado antes sem resposta, e foi esse documento que ficou guardado. O que foi "
                           "alterado na nota depois daquele envio não está nela (DadosAdicionais/infCpl): para corrigir, "
                           "emita uma carta de correção ou cancele a nota e emita outra.")
                .arg(chave));
  EXPECT_EQ(QChar(u'A'), envios.Situacao(chave));
  EXPECT_EQ(primeiro, envios.Texto(chave));
  EXPECT_EQ(QStringLiteral("E"), EstadoDoMovimento());
  QFile guardado(e.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, chave).Value);
  ASSERT_TRUE(guardado.open(QIODevice::ReadOnly)) << guardado.fileName().toStdString();
  const QString xml = QString::fromUtf8(guardado.readAll());
  EXPECT_EQ(digest, TEnviosNFe::Digest(xml));
  EXPECT_TRUE(xml.contains(QStringLiteral("<digVal>") + digest + QStringLiteral("</digVal>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("QUANTIDADE ALTERADA")));
}

// A note sent without an answer, signed with the certificate the station
// had then, is settled at the next start whatever certificate the station
// holds now: every certificate of the company (the same, one renewed since,
// the one it had before, one under another root whose intermediate the
// signature does not carry) is the company's, and the note is stored
// schema-valid and verifying; another company's signature is not taken,
// the key stays pending and the line names the signer.
TEST_F(EmissorNFe, AKeySentWithoutAnAnswerIsSettledAtTheNextStartWhicheverCertificateTheStationHoldsNow) {
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  const QByteArray subject = "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE LTDA:12345678000195";
  const testsupport::TestPkiCertificado& renovado = pki.Certificado(QStringLiteral("renovado"), subject);
  const testsupport::TestPkiCertificado& outraRaiz = pki.DeOutraRaiz(QStringLiteral("raiz3-inicio"), subject, 3);
  struct Caso {
    const char* nome;
    const testsupport::TestPkiCertificado* assinou;  // the station's certificate when the note went
    const testsupport::TestPkiCertificado* agora;    // the station's certificate at the start
    bool tomada;
  };
  const Caso casos[] = {
      {"o mesmo certificado", &pki.Empresa, &pki.Empresa, true},
      {"renovado depois do envio", &pki.Empresa, &renovado, true},
      {"assinada com o renovado, a estação com o anterior", &renovado, &pki.Empresa, true},
      {"de outra raiz, sem a intermediária", &outraRaiz, &pki.Empresa, true},
      {"de outra empresa", &pki.Fornecedor, &pki.Empresa, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QSqlDatabase db = connection();
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM nfe_envios"));
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM nfe_envios_textos"));
    Config("NFe", "CaminhoCertificado", pki.Empresa.ArquivoPFX);
    TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
    NotaFiscal& n = Nota(e);
    const QString chave = n.NumID();
    QFile::remove(e.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, chave).Value);
    // The note as the station signed it then.
    QString semAssinatura = n.XMLOriginal();
    semAssinatura.remove(QRegularExpression(QStringLiteral("<Signature[ >].*</Signature>")));
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsLibXml2);
    ssl.SetArquivoPFX(c.assinou->ArquivoPFX);
    ssl.SetSenha(pki.Senha);
    const QString enviado = ssl.Assinar(semAssinatura, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    TEnviosNFe envios(db);
    envios.RegistrarEnvio(chave, TNumeroNFe{n.NFe().Emit.CNPJCPF, 55, n.NFe().Ide.serie, 7}, enviado);
    MovimentoDaChave(chave);

    Config("NFe", "CaminhoCertificado", c.agora->ArquivoPFX);
    const QStringList linhas = ResolverComOLivro(chave, TEnviosNFe::Digest(enviado));
    ASSERT_EQ(linhas.size(), 1) << linhas.join('|').toStdString();
    if (c.tomada) {
      EXPECT_EQ(linhas[0], QStringLiteral("NF-e %1, enviada sem resposta, está autorizada na SEFAZ.").arg(chave));
      EXPECT_EQ(QChar(u'A'), envios.Situacao(chave));
      EXPECT_EQ(QStringLiteral("E"), EstadoDoMovimento());
      QFile guardado(e.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, chave).Value);
      ASSERT_TRUE(guardado.open(QIODevice::ReadOnly)) << guardado.fileName().toStdString();
      const QString xml = QString::fromUtf8(guardado.readAll());
      EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml, c.assinou));
      EXPECT_EQ(EmissorComum::ElementoNFe(xml), EmissorComum::ElementoNFe(enviado));
    } else {
      EXPECT_TRUE(linhas[0].startsWith(EmissorComum::AutorizadaSemDocumentoValido(chave, QString()).left(60)))
          << linhas[0].toStdString();
      EXPECT_TRUE(linhas[0].contains(QStringLiteral("assinado por FORNECEDOR TESTE LTDA, 33000167000101")))
          << linhas[0].toStdString();
      EXPECT_EQ(QChar(u'P'), envios.Situacao(chave));
      EXPECT_EQ(QStringLiteral("M"), EstadoDoMovimento());
      EXPECT_FALSE(QFileInfo::exists(e.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, chave).Value));
    }
  }
}

// A key the authority holds under the digest its recorded text's signature
// names, the text changed after it was signed (its signed part is not what
// the authority holds byte for byte): the next start takes nothing, the
// key stays pending and the movement unemitted, and the line says why.
TEST_F(EmissorNFe, AnAuthorisedKeyWhoseRecordedTextIsNotTheOneSignedIsNotTakenAtTheNextStart) {
  QSqlDatabase c = connection();
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  NotaFiscal& a = Nota(e);
  const QString chave = a.NumID();
  const QString digest = a.NFe().signature.DigestValue;
  QString alterado = a.XMLAssinado();
  alterado.replace(QStringLiteral("<xNome>"), QStringLiteral("<xNome>OUTRO "));
  ASSERT_NE(digest, TEnviosNFe::Digest(alterado));
  TEnviosNFe envios(c);
  envios.RegistrarEnvio(chave, TNumeroNFe{a.NFe().Emit.CNPJCPF, 55, a.NFe().Ide.serie, 7}, alterado);
  MovimentoDaChave(chave);

  const QStringList linhas = ResolverComOLivro(chave, digest);
  EXPECT_EQ(QStringList{EmissorComum::AutorizadaSemDocumentoValido(
                chave, QStringLiteral("o DigestValue da nota não é o do protocolo"))},
            linhas);
  EXPECT_EQ(QChar(u'P'), envios.Situacao(chave));
  EXPECT_EQ(QStringLiteral("M"), EstadoDoMovimento());
  EXPECT_FALSE(QFileInfo::exists(e.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, chave).Value));
}

// The situation query of the note loaded after a post whose answer was
// lost (the counter's cancel asks it): the key is asked for with the text
// posted, and what is taken as authorised is the text the authority holds
// (the posted one, or the loaded one when its digest is the protocol's),
// never a note built again since; when no text at hand is the authority's,
// nothing is taken, the key stays pending and the message says so, and the
// cancel still goes with the authority's protocol number.  A post answered
// at once is stored as the authority holds it too.
TEST_F(EmissorNFe, TheSituationQueryTakesOnlyTheTextTheAuthorityHolds) {
  QSqlDatabase c = connection();
  emissornfeteste::LivroSefaz livro;
  TlsAnswer evento = autoridade.Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e"));
  autoridade.Servidor.SetHandler([&](const testsupport::TlsRequest& r) {
    return r.target.contains("RecepcaoEvento") ? evento.make(r) : livro.Atender(r);
  });
  const auto semGancho = qScopeGuard([this] { autoridade.Servidor.SetHandler(nullptr); });
  const QString enviadas = Empresa.Enviadas;
  const auto guardada = [&](TEmissorNFe& e, const QString& chave) {
    const QString caminho = e.CaminhoArquivoPelaChave(uEmissorNFe::txNFe, chave).Value;
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };

  // Answered at once: stored with its protocol, schema-valid and signed.
  {
    TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
    const QString chave = Nota(e).NumID();
    const TReturnBoolean r = e.Enviar(1, false, true);
    ASSERT_TRUE(r.Value) << r.Mensage.toStdString();
    ASSERT_TRUE(e.GravarXML());
    EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(guardada(e, chave)));
    QDir(enviadas).removeRecursively();
    QDir().mkpath(enviadas);
  }

  enum Carregada { Editada, SemAssinatura, AssinaturaAntiga, Propria };
  struct Caso {
    const char* nome;
    Carregada carregada;  // the note loaded at the query
    int livroTem;         // 0 the text posted, 1 the loaded one, 2 a text of neither
    bool tomada;          // taken as authorised
  };
  const Caso casos[] = {
      {"edited since, the posted text held", Editada, 0, true},
      {"built again unsigned, the posted text held", SemAssinatura, 0, true},
      // The text built again with the signature of the one posted: its
      // signature names the authority's digest, its signed part is another.
      {"built again with the old signature, the posted text held", AssinaturaAntiga, 0, true},
      {"built again with the old signature, a text of neither held", AssinaturaAntiga, 2, false},
      {"edited and the edited text held", Editada, 1, true},
      {"edited, a text of neither held", Editada, 2, false},
      {"the posted note, a text of another held", Propria, 2, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    QSqlQuery(c).exec(QStringLiteral("DELETE FROM nfe_envios"));
    QSqlQuery(c).exec(QStringLiteral("DELETE FROM nfe_envios_textos"));
    c.commit();
    livro.Limpar();
    TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
    NotaFiscal& enviada = Nota(e);
    const QString chave = enviada.NumID();
    const QString digestEnviado = enviada.NFe().signature.DigestValue;
    livro.Perder(1);
    ASSERT_TRUE(e.Enviar(1, false, true).HasError);
    ASSERT_TRUE(e.EnviadaSemResposta());

    // The note loaded now, as a screen builds it again.
    NotaFiscal& n = e.GetVOZaNFe().NotasFiscais().Items(0);
    if (k.carregada != Propria) {
      n.NFe().InfAdic.infCpl = QStringLiteral("QUANTIDADE ALTERADA DEPOIS DO ENVIO");
      if (k.carregada == SemAssinatura) n.NFe().signature = TSignature();
      if (k.carregada == Editada) n.Assinar();
      else n.GerarXML();
    }
    ASSERT_TRUE(n.GravarXML(QStringLiteral("outra-nfe.xml"), autoridade.pasta.path() + QLatin1Char('/')));
    ASSERT_FALSE(e.LerArquivoXML(autoridade.pasta.filePath(QStringLiteral("outra-nfe.xml"))).HasError);
    const QString digestCarregado = TEnviosNFe::Digest(e.GetVOZaNFe().NotasFiscais().Items(0).XMLOriginal());
    ASSERT_EQ(chave, e.GetVOZaNFe().NotasFiscais().Items(0).NumID());
    if (k.carregada != Propria) ASSERT_NE(digestEnviado, digestCarregado);
    if (k.livroTem != 0) {
      livro.Limpar();
      QString xMotivo;
      bool perdida = false;
      ASSERT_EQ(100, livro.Postar(chave, k.livroTem == 1 ? digestCarregado : QStringLiteral("T3V0cm8gdGV4dG8gcXVhbHF1ZXI="),
                                  xMotivo, perdida));
    }
    const QString digestTido = livro.DoNumero(chave).second;

    const TReturnBoolean r = e.VerificarNFe();
    EXPECT_TRUE(r.Value) << r.Mensage.toStdString();
    EXPECT_EQ(!k.tomada, r.HasError) << r.Mensage.toStdString();
    if (k.tomada) {
      EXPECT_EQ(QChar(u'A'), TEnviosNFe(c).Situacao(chave));
      EXPECT_FALSE(e.EnviadaSemResposta());
      ASSERT_TRUE(e.GravarXML());
      const QString xml = guardada(e, chave);
      EXPECT_EQ(QString(), emissornfeteste::FalhasDoProcessado(xml));
      EXPECT_EQ(digestTido, xml.section(QStringLiteral("<DigestValue>"), 1).section(QLatin1Char('<'), 0, 0));
      EXPECT_EQ(k.livroTem == 1, xml.contains(QStringLiteral("QUANTIDADE ALTERADA")));
      // The record holds the text authorised.
      EXPECT_EQ(digestTido, TEnviosNFe::Digest(TEnviosNFe(c).Texto(chave)));
      // A change not in what is kept is told.
      EXPECT_EQ(k.livroTem == 0, e.AvisoDocumentoAutorizado().contains(QStringLiteral("infCpl")))
          << e.AvisoDocumentoAutorizado().toStdString();
    } else {
      EXPECT_TRUE(r.Mensage.startsWith(QStringLiteral("A chave %1 está autorizada na SEFAZ").arg(chave)))
          << r.Mensage.toStdString();
      EXPECT_TRUE(r.Mensage.contains(QStringLiteral("continua pendente"))) << r.Mensage.toStdString();
      EXPECT_EQ(QChar(u'P'), TEnviosNFe(c).Situacao(chave));
      EXPECT_TRUE(e.EnviadaSemResposta());
      NotaFiscal& tida = e.GetVOZaNFe().NotasFiscais().Items(0);
      EXPECT_FALSE(tida.Confirmada());
      EXPECT_FALSE(tida.XMLOriginal().contains(QStringLiteral("<protNFe")));
    }
    // The cancel goes in either case, with the authority's protocol number.
    const std::size_t antes = autoridade.Servidor.Requests().size();
    const TReturnInteger cancelada = e.CancelarNFe(QStringLiteral("Venda cancelada no caixa apos falha na resposta"));
    EXPECT_FALSE(cancelada.HasError) << cancelada.Mensage.toStdString();
    const auto pedidos = autoridade.Servidor.Requests();
    ASSERT_EQ(antes + 1, pedidos.size());
    EXPECT_TRUE(pedidos.back().target.contains("RecepcaoEvento"));
    EXPECT_TRUE(pedidos.back().body.contains("<nProt>141260000000001</nProt>"));
    EXPECT_TRUE(pedidos.back().body.contains(chave.toUtf8()));
    QDir(enviadas).removeRecursively();
    QDir().mkpath(enviadas);
  }
}

// What the NF-e settings name reaches the HTTPS client: the PFX file and
// its password kept protected, the authorities' file the shop names (the
// test authority's root: trusted with it, refused naming its issuer
// without it); the Windows store is refused on this system.
TEST_F(EmissorNFe, TheSettingsNameTheCertificateItsProtectedPasswordAndTheAuthoritiesFile) {
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  Config("NFe", "SenhaCertificado", ConfigNFe::ProtegerSenhaCertificado(QString::fromUtf8(pki.Senha)));
  auto status = [this](const QString& arquivoCA) {
    Config("NFe", "ArquivoCA", arquivoCA);
    TEmissorNFe& e = TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::toNFe, connection(), uEmissorNFe::toEmissao);
    TVOZaNFe& nfe = e.GetVOZaNFe();
    nfe.Configuracoes().Arquivos().SetIniServicos(autoridade.IniServicos());
    nfe.Configuracoes().WebServices().Params.clear();
    nfe.LerParamsIni();
    autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
        QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
        emissornfeteste::Cabecalho() +
        QStringLiteral("<cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><cUF>41</cUF>"
                       "<dhRecbto>2026-12-17T10:00:00-03:00</dhRecbto></retConsStatServ>"))));
    return e.ConsultaServico();
  };
  const TReturnBoolean confiado = status(pki.ArquivoCA);
  EXPECT_FALSE(confiado.HasError) << confiado.Mensage.toStdString();
  EXPECT_EQ(Pedidos(), 1);
  autoridade.Servidor.ClearAnswers();
  const TReturnBoolean recusado = status(QString());
  EXPECT_TRUE(recusado.HasError);
  EXPECT_TRUE(recusado.Mensage.contains(QStringLiteral(
      "Não foi possível confirmar a identidade do servidor localhost (emitido por AC TARV TESTE RFB v5).")))
      << recusado.Mensage.toStdString();
  EXPECT_EQ(Pedidos(), 1);

  Config("NFe", "TipoCertificado", QStringLiteral("1"));
  EXPECT_EQ(FalhaDaFabrica(), QStringLiteral("TEmissorNFeFactory.GetEmissorNFe: ") + ConfigNFe::MensagemRepositorioWindows());
}

TEST_F(EmissorNFe, ADownloadNotYetReleasedSaysToWait) {
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
                     "<verAplic>1.0</verAplic><cStat>137</cStat><xMotivo>Nenhum documento localizado</xMotivo>"
                     "<dhResp>2026-12-17T10:00:00-03:00</dhResp><ultNSU>000000000000000</ultNSU>"
                     "<maxNSU>000000000000000</maxNSU></retDistDFeInt>"),
      QStringLiteral("nfeDistDFeInteresseResult"))));
  // The key to download is judged against today: one of this month.
  const TReturnString r = e.DownloadNFe(emissorpastasteste::ChaveNoMes(kChaveEmissor, QDate::currentDate()));
  EXPECT_TRUE(r.HasError);
  EXPECT_TRUE(r.Mensage.endsWith(QStringLiteral(", aguarde a Sefaz liberar o documento para download.")))
      << r.Mensage.toStdString();
}

// Printing without a receipt printer says nothing; without a note it asks
// for the file; the outside DANFE program gets "a=" and the path as one
// argument; mail needs an address.
TEST_F(EmissorNFe, PrintingAndMailChecks) {
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFCe);
  Nota(e);
  for (const char* fabricante : {"3", "0"}) {
    Estacao(QByteArray("[MiniImpressora]\nfabricante=") + fabricante + "\n");
    e.Imprimir();
    EXPECT_TRUE(hook.texts().isEmpty()) << fabricante;
  }
  // No note loaded: the message, then the open dialog (cancelled here).
  Estacao("[MiniImpressora]\nfabricante=2\n");
  e.GetVOZaNFe().NotasFiscais().Clear();
  QStringList dialogos;
  const TSelecionarArquivo antes = SetSelecionarArquivo([&](const TDialogoArquivo& d, QString&) {
    dialogos << d.Titulo;
    return false;
  });
  e.Imprimir();
  SetSelecionarArquivo(antes);
  EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8("O arquivo XML não foi encontrado.\rPor favor localize o arquivo manualmente.")});
  EXPECT_EQ(dialogos, QStringList{QStringLiteral("Selecione a NFE")});

  // The outside program, a script that writes down its arguments.
  const QString script = autoridade.pasta.filePath(QStringLiteral("danfe prog.sh"));
  const QString saida = autoridade.pasta.filePath(QStringLiteral("argv.txt"));
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + saida.toUtf8() + ".tmp\"\nmv \"" +
            saida.toUtf8() + ".tmp\" \"" + saida.toUtf8() + "\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  Estacao("[NFE]\nUsarUniDANFE=1\nCaminhoUniDANFE=" + script.toUtf8() + "\n");
  testsupport::TEsperaPasta espera(autoridade.pasta.path());  // the script moves its answer in
  e.Imprimir();  // no current file: nothing happens
  Nota(e);
  const QString atual = e.ArquivoXMLAtual();
  e.Imprimir();
  QElapsedTimer relogio;
  relogio.start();
  while (!QFileInfo::exists(saida) && relogio.elapsed() < 10000) espera.Esperar(500);
  QFile f(saida);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("a=") + atual + QLatin1Char('\n'));

  // Mail: the address is checked after the file was loaded.
  EXPECT_EQ(e.EnviarEmail(atual, QString()).Mensage, QStringLiteral("Informe o Email."));
  EXPECT_EQ(e.EnviarEmail(atual, QStringLiteral("sem arroba")).Mensage, QString::fromUtf8("Email inválido."));
  EXPECT_EQ(e.EnviarEmail(QStringLiteral("/nao/existe-nfe.xml"), QStringLiteral("a@b.com")).Mensage,
            QString::fromUtf8("Arquivo não encontrado."));
}

// ---------------------------------------------------------------------------
// The MF-e integrator

// Plays the fiscal integrator on its folder pair: each request file of the
// input folder is taken, its SOAP envelope (parameter "dados", Base64)
// handed to the authority's answer, and the answer written whole (by
// rename) into the output folder under the request's session.
class IntegradorNFCe {
 public:
  IntegradorNFCe(QString in, QString out, TlsAnswer resposta)
      : fIn(std::move(in)), fOut(std::move(out)), fResposta(std::move(resposta)) {
    QDir().mkpath(fIn);
    QDir().mkpath(fOut);
    fThread = std::thread([this] { Rodar(); });
  }
  ~IntegradorNFCe() {
    fParar = true;
    fThread.join();
  }
  struct Pedido {
    QString componente, metodo, numeroNFCe, envelope;
  };
  std::vector<Pedido> Pedidos() {
    std::lock_guard<std::mutex> l(fMutex);
    return fPedidos;
  }

 private:
  static QString Trecho(const QString& texto, const char* padrao) {
    return QRegularExpression(QString::fromLatin1(padrao)).match(texto).captured(1);
  }
  void Rodar() {
    testsupport::TEsperaPasta espera(fIn);
    while (!fParar) {
      for (const QString& nome : QDir(fIn).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile f(fIn + nome);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromLatin1(f.readAll());
        f.close();
        QFile::remove(fIn + nome);
        Pedido p;
        p.componente = Trecho(texto, "<Componente Nome=\"([^\"]+)\"");
        p.metodo = Trecho(texto, "<Metodo Nome=\"([^\"]+)\"");
        p.numeroNFCe = Trecho(texto, "<Nome>NumeroNFCe</Nome><Valor>([^<]*)</Valor>");
        p.envelope = QString::fromUtf8(
            QByteArray::fromBase64(Trecho(texto, "<Nome>dados</Nome><Valor>([^<]*)</Valor>").toLatin1()));
        const QString sessao = Trecho(texto, "<Identificador><Valor>(\\d+)</Valor>");
        testsupport::TlsRequest pedido;
        pedido.body = p.envelope.toUtf8();
        const QByteArray soap = fResposta.make ? fResposta.make(pedido).body : fResposta.body;
        {
          std::lock_guard<std::mutex> l(fMutex);
          fPedidos.push_back(p);
        }
        QFile r(fOut + QStringLiteral("resposta.tmp"));
        if (!r.open(QIODevice::WriteOnly)) continue;
        r.write("<Integrador><Identificador><Valor>" + sessao.toLatin1() +
                "</Valor></Identificador><IntegradorResposta><Codigo>EE</Codigo><Valor>Processado</Valor>"
                "</IntegradorResposta><Resposta><retorno>" + sessao.toLatin1() + "|0|0|0|0|0|" + soap.toBase64() +
                "</retorno></Resposta></Integrador>");
        r.close();
        QFile::rename(fOut + QStringLiteral("resposta.tmp"), fOut + QStringLiteral("resposta-") + sessao + QStringLiteral(".xml"));
      }
      espera.Esperar(50);
    }
  }

  QString fIn, fOut;
  TlsAnswer fResposta;
  std::atomic<bool> fParar{false};
  std::mutex fMutex;
  std::vector<Pedido> fPedidos;
  std::thread fThread;
};

// With the MF-e integrator as the station's SAT equipment, an NFC-e goes to
// the authority through the integrator's folders and comes back authorised;
// an NF-e of the same station goes straight to the authority.
TEST_F(EmissorNFe, WithTheMFeIntegratorTheNFCeGoesThroughItsFolders) {
  const QString in = autoridade.pasta.filePath(QStringLiteral("Integrador/Input")) + QLatin1Char('/');
  const QString out = autoridade.pasta.filePath(QStringLiteral("Integrador/Output")) + QLatin1Char('/');
  Estacao("[MiniImpressora]\nfabricante=3\n[sat]\nSat_EquipamentoSAT=2\nSat_IntegradorInput=" + in.toUtf8() +
          "\nSat_IntegradorOutput=" + out.toUtf8() + "\n");
  EXPECT_EQ(Emissor(uEmissorNFe::toNFe).GetVOZaNFe().Integrador(), nullptr);
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFCe);
  TVOZaIntegrador* integrador = e.GetVOZaNFe().Integrador();
  ASSERT_NE(integrador, nullptr);
  EXPECT_EQ(integrador->PastaInput(), in);
  EXPECT_EQ(integrador->PastaOutput(), out);

  IntegradorNFCe mfe(in, out, autoridade.Autorizacao());
  e.GetVOZaNFe().NotasFiscais().Clear();
  const QString chave = emissornfeteste::NFCeAssinada(e.GetVOZaNFe(), 2).NumID();
  const TReturnBoolean r = e.Enviar(1, false, true);
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_TRUE(e.GetVOZaNFe().NotasFiscais().Items(0).Confirmada());
  EXPECT_EQ(Pedidos(), 0);  // nothing went to the authority but through the integrator
  const std::vector<IntegradorNFCe::Pedido> pedidos = mfe.Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].componente, "NFCE");
  EXPECT_EQ(pedidos[0].metodo, "HNfeAutorizacaoLote12");
  EXPECT_EQ(pedidos[0].numeroNFCe, chave);
  EXPECT_TRUE(pedidos[0].envelope.contains(QStringLiteral("Id=\"NFe") + chave + QLatin1Char('"')));
  EXPECT_EQ(autoridade.Chaves(), QStringList{chave});
  // The integrator's folders hold nothing of the exchange afterwards.
  EXPECT_TRUE(QDir(in).entryList(QDir::Files).isEmpty()) << QDir(in).entryList(QDir::Files).join(' ').toStdString();
  EXPECT_TRUE(QDir(out).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());

  // The NF-e of the same station: straight to the authority.
  TEmissorNFe& nfe = Emissor(uEmissorNFe::toNFe);
  EXPECT_EQ(nfe.GetVOZaNFe().Integrador(), nullptr);
  Nota(nfe);
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao());
  EXPECT_FALSE(nfe.Enviar(1, false, true).HasError);
  EXPECT_EQ(Pedidos(), 1);
  EXPECT_EQ(mfe.Pedidos().size(), 1u);
}

// ---------------------------------------------------------------------------
// Printing on a named printer

// The station's printers: each job the report layer prints or previews, as
// the PDF of its pages.
class ImpressorasPDF : public TRLSaida {
 public:
  struct Trabalho {
    QString impressora, titulo, pdf;
    bool previa = false;
  };
  explicit ImpressorasPDF(QString pasta) : fPasta(std::move(pasta)) { fAntes = TRLReport::Saida(); TRLReport::RegistrarSaida(this); }
  ~ImpressorasPDF() override { TRLReport::RegistrarSaida(fAntes); }
  void Imprimir(const TRLReport& r, const QList<TRLPaginaPreparada>& p) override { Guardar(r, p, false); }
  void Visualizar(const TRLReport& r, const QList<TRLPaginaPreparada>& p) override { Guardar(r, p, true); }
  std::vector<Trabalho> trabalhos;

 private:
  void Guardar(const TRLReport& r, const QList<TRLPaginaPreparada>& paginas, bool previa) {
    Trabalho t{r.Impressora, r.Titulo, fPasta + QStringLiteral("/trabalho-%1.pdf").arg(trabalhos.size() + 1), previa};
    TRLPDFFilter pdf;
    pdf.FileName = t.pdf;
    pdf.FilterPages(paginas);
    trabalhos.push_back(t);
  }
  QString fPasta;
  TRLSaida* fAntes = nullptr;
};

// "fabricante=2": the NFC-e receipt of the report layer goes to the printer
// the station names, with the note's QR code as a phone reads it and its
// protocol; the cancelled note prints as such; with the preview setting on
// the receipt is previewed instead.
TEST_F(EmissorNFe, TheSpoolerReceiptGoesToTheNamedPrinterWithTheQRCodeOfTheNote) {
  ImpressorasPDF impressoras(autoridade.pasta.path());
  Estacao("[MiniImpressora]\nfabricante=2\nimpressora=Termica do Balcao\n");
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFCe);
  e.GetVOZaNFe().NotasFiscais().Clear();
  NotaFiscal& n = emissornfeteste::NFCeAssinada(e.GetVOZaNFe(), 3, 41);
  autoridade.Servidor.AddAnswer(autoridade.Autorizacao());
  ASSERT_FALSE(e.Enviar(1, false, true).HasError);
  const QString qr = n.NFe().infNFeSupl.qrCode;
  ASSERT_TRUE(qr.startsWith(QStringLiteral("http"))) << qr.toStdString();

  e.Imprimir();
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(' ').toStdString();
  ASSERT_EQ(impressoras.trabalhos.size(), 1u);
  const ImpressorasPDF::Trabalho& cupom = impressoras.trabalhos[0];
  EXPECT_EQ(cupom.impressora, QStringLiteral("Termica do Balcao"));
  EXPECT_FALSE(cupom.previa);
  EXPECT_EQ(cupom.titulo, n.NumID() + QStringLiteral("-nfe.xml"));
  EXPECT_EQ(testsupport::CodigosDoPdf(cupom.pdf), QStringList{qr});
  const QString texto = testsupport::TextoDoPdf(cupom.pdf).simplified();
  EXPECT_TRUE(texto.contains(QString::fromUtf8("Protocolo de Autorização: 141260000000001"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QString::fromUtf8("NFC-e nº 000000041"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("CANCELADO")));

  // Cancelled: the event answered 135, then the cancelled receipt.
  autoridade.Servidor.AddAnswer(autoridade.Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e")));
  ASSERT_FALSE(e.CancelarNFe(QStringLiteral("Cliente desistiu da compra")).HasError);
  e.ImprimirCancelado();
  ASSERT_EQ(impressoras.trabalhos.size(), 2u);
  EXPECT_EQ(impressoras.trabalhos[1].impressora, QStringLiteral("Termica do Balcao"));
  const QString cancelado = testsupport::TextoDoPdf(impressoras.trabalhos[1].pdf).simplified();
  EXPECT_TRUE(cancelado.contains(QStringLiteral("DOCUMENTO CANCELADO"))) << cancelado.toStdString();
  EXPECT_EQ(testsupport::CodigosDoPdf(impressoras.trabalhos[1].pdf), QStringList{qr});

  // The preview setting: the same receipt, previewed.
  Estacao("[MiniImpressora]\nfabricante=2\nimpressora=Termica do Balcao\nPreVisualizarCFeNFCe=1\n");
  e.Imprimir();
  ASSERT_EQ(impressoras.trabalhos.size(), 3u);
  EXPECT_TRUE(impressoras.trabalhos[2].previa);
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(' ').toStdString();
}

// The correction letter of an NF-e: registered (135), printed on the A4
// event report with its text; with no event loaded the open dialog asks for
// the file and, cancelled, nothing is printed.
TEST_F(EmissorNFe, TheCorrectionLetterPrintsWithItsText) {
  ImpressorasPDF impressoras(autoridade.pasta.path());
  TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
  const QString chave = Nota(e).NumID();
  const QString correcao = QString::fromUtf8("O peso bruto correto é de 12,5 kg");
  autoridade.Servidor.AddAnswer(autoridade.Evento(135, QStringLiteral("Evento registrado e vinculado a NF-e")));
  ASSERT_FALSE(e.CartaCorrecaoEletronica(1, correcao).HasError);
  ASSERT_TRUE(e.GravarEvento(teCCe));
  EXPECT_EQ(e.ArquivoEventoAtual(), e.CaminhoArquivoPelaChave(uEmissorNFe::txCCe, chave, 1).Value);
  e.ImprimirCCE();
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(' ').toStdString();
  ASSERT_EQ(impressoras.trabalhos.size(), 1u);
  const QString texto = testsupport::TextoDoPdf(impressoras.trabalhos[0].pdf).simplified();
  EXPECT_TRUE(texto.contains(QString::fromUtf8("CARTA DE CORREÇÃO"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(correcao)) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("141260000000002"))) << texto.toStdString();

  // No event in the batch: the file is asked for; cancelled, nothing printed.
  e.GetVOZaNFe().EventoNFe().Evento.Clear();
  QStringList dialogos;
  const TSelecionarArquivo antes = SetSelecionarArquivo([&](const TDialogoArquivo& d, QString&) {
    dialogos << d.Titulo;
    return false;
  });
  e.ImprimirCCE();
  SetSelecionarArquivo(antes);
  EXPECT_EQ(dialogos, QStringList{QStringLiteral("Selecione o Evento")});
  EXPECT_EQ(impressoras.trabalhos.size(), 1u);
}

}  // namespace

namespace {

// A note sent again after the station switched to contingency differs only
// in how it went (its kind of emission, moment and reason): no field a buyer
// or a book reads, so no warning; a field of the note itself is named.
TEST(CamposDaNotaEnviada, TheContingencysOwnFieldsAreNoDifference) {
  QFile f(QStringLiteral(TARV_SOURCE_DIR "/dfe/nfe/testdata/nfe-duas-mercadorias.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString normal = QString::fromUtf8(f.readAll());
  ASSERT_TRUE(normal.contains(QStringLiteral("<tpEmis>1</tpEmis>")));
  QString contingencia = normal;
  contingencia.replace(QStringLiteral("<tpEmis>1</tpEmis>"), QStringLiteral("<tpEmis>9</tpEmis>"));
  contingencia.replace(QStringLiteral("</ide>"), QStringLiteral("<dhCont>2026-12-30T10:00:00-03:00</dhCont>"
                                                                "<xJust>SEM CONEXAO COM A SEFAZ AUTORIZADORA</xJust></ide>"));
  EXPECT_EQ(EmissorComum::CamposDiferentes(normal, contingencia), QStringList());
  EXPECT_EQ(EmissorComum::AvisoDeOutroTexto(normal, contingencia), QString());
  QString outra = contingencia;
  const qsizetype i = outra.indexOf(QStringLiteral("<natOp>"));
  ASSERT_GE(i, 0);
  outra.insert(i + 7, QStringLiteral("X"));
  const QStringList campos = EmissorComum::CamposDiferentes(normal, outra);
  ASSERT_EQ(campos.size(), 1) << campos.join(u',').toStdString();
  EXPECT_TRUE(campos.first().endsWith(QStringLiteral("/natOp"), Qt::CaseInsensitive)) << campos.first().toStdString();
}

}  // namespace

// ---- events whose answer was lost ----

class EventosPerdidosNFe : public EmissorNFe {
 protected:
  void SetUp() override {
    EmissorNFe::SetUp();
    if (HasFatalFailure()) return;
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
    connection().commit();
    autoridade.Servidor.SetHandler([this](const testsupport::TlsRequest& r) { return livro.Atender(r); });
  }
  void TearDown() override {
    autoridade.Servidor.SetHandler(nullptr);
    EmissorNFe::TearDown();
  }
  // The note loaded into a new emitter (a restart drops the old one), its
  // protocol on it and its key held authorised by the authority.
  TEmissorNFe& NotaAutorizada(QString& chave) {
    TEmissorNFe::DeleteInstance();
    TEmissorNFe& e = Emissor(uEmissorNFe::toNFe);
    NotaFiscal& n = Nota(e);
    n.NFe().procNFe.nProt = QStringLiteral("141260000000001");
    chave = n.NumID();
    if (livro.DoNumero(chave).first.isEmpty()) {
      QString xMotivo;
      bool perdida = false;
      livro.Postar(chave, TEnviosNFe::Digest(n.XMLOriginal()), xMotivo, perdida);
    }
    return e;
  }
  TEventoNFeRegistrado Registro(const QString& chave, int tipo, int seq) {
    return TEventosNFe(connection()).Evento(chave, tipo, seq);
  }
  static QString Ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  emissornfeteste::LivroSefaz livro;
};

// A cancel the authority registered is taken as it holds it, with its
// protocol, its processed event and the reason it registered, whether its
// answer was lost, the query after it went unanswered and the program was
// started again before the next click, or a later cancel was answered as a
// duplicate (573) or as already cancelled (218); nothing goes twice while
// the authority's answer is awaited.
TEST_F(EventosPerdidosNFe, ALostOrDuplicateCancelIsTakenAsTheAuthorityHoldsIt) {
  enum Falha { Perdida, ReinicioSemConsulta, Duplicado573, Cancelada218 };
  struct Caso {
    const char* nome;
    Falha falha;
    int pedidos;  // event requests the authority saw
  };
  const QString motivo = QStringLiteral("Venda cancelada pelo cliente no balcao");
  const QString outro = QStringLiteral("Outro motivo digitado depois da falha");
  for (const Caso& k : {Caso{"answer lost", Perdida, 1}, Caso{"restart, query unanswered", ReinicioSemConsulta, 1},
                        Caso{"573", Duplicado573, 2}, Caso{"218", Cancelada218, 2}}) {
    SCOPED_TRACE(k.nome);
    livro.Limpar();
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
    connection().commit();
    QString chave;
    TEmissorNFe* e = &NotaAutorizada(chave);
    TReturnInteger r;
    switch (k.falha) {
      case Perdida:
        livro.PerderEventos(1);
        r = e->CancelarNFe(motivo);
        break;
      case ReinicioSemConsulta: {
        livro.PerderEventos(1);
        livro.SemSituacao(1);
        const TReturnInteger primeira = e->CancelarNFe(motivo);
        EXPECT_TRUE(primeira.HasError);
        EXPECT_TRUE(primeira.Mensage.contains(QStringLiteral("continua pendente"))) << primeira.Mensage.toStdString();
        EXPECT_EQ(QChar(u'P'), Registro(chave, kEventoCancelamento, 1).Situacao);
        e = &NotaAutorizada(chave);
        r = e->CancelarNFe(outro);
        break;
      }
      case Duplicado573:
      case Cancelada218:
        livro.CancelamentoRepetido(k.falha == Duplicado573 ? 573 : 218);
        ASSERT_FALSE(e->CancelarNFe(motivo).HasError);
        // The record of this program knows nothing of it (the cancel went
        // by another program).
        QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
        connection().commit();
        e = &NotaAutorizada(chave);
        r = e->CancelarNFe(outro);
        break;
    }
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(135, r.Value);
    EXPECT_EQ(k.pedidos, livro.PedidosDeEvento());
    const auto eventos = livro.Eventos();
    ASSERT_EQ(1u, eventos.size());
    EXPECT_EQ(motivo, e->TextoEventoRegistrado());
    const TEventoNFeRegistrado registro = Registro(chave, kEventoCancelamento, 1);
    EXPECT_EQ(QChar(u'A'), registro.Situacao);
    EXPECT_EQ(eventos[0].nProt, registro.Protocolo);
    EXPECT_EQ(motivo, registro.Texto);
    ASSERT_TRUE(e->GravarEvento(teCancelamento));
    const QString arquivo = Ler(e->CaminhoArquivoPelaChave(uEmissorNFe::txCancelamento, chave).Value);
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<nProt>") + eventos[0].nProt + QStringLiteral("</nProt>")))
        << arquivo.toStdString();
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<xJust>") + motivo + QStringLiteral("</xJust>"))) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<Signature"))) << arquivo.toStdString();
    EXPECT_FALSE(e->CarregarPelaChave(uEmissorNFe::txCancelamento, chave).HasError);
  }
}

// Twenty letters with a lost answer in the middle, asked for after a second
// click that carried another text: numbered without gaps, each in its own
// file with the text the authority registered under its number; the 21st
// is refused before anything goes.
TEST_F(EventosPerdidosNFe, TwentyLettersWithALostAnswerKeepTheirNumbersTextsAndFiles) {
  QString chave;
  TEmissorNFe* e = &NotaAutorizada(chave);
  const auto texto = [](int n) { return QStringLiteral("Correcao numero %1 do peso bruto da carga").arg(n); };
  for (int n = 1; n <= kMaximoCartasCorrecao; ++n) {
    SCOPED_TRACE(n);
    if (n == 5) {
      livro.PerderEventos(1);
      livro.SemSituacao(1);
      const TReturnInteger perdida = e->CartaCorrecaoEletronica(5, texto(5));
      ASSERT_TRUE(perdida.HasError);
      EXPECT_EQ(QChar(u'P'), Registro(chave, kEventoCartaCorrecao, 5).Situacao);
      // Started again; the next click carries another text under the number.
      e = &NotaAutorizada(chave);
      const int antes = livro.PedidosDeEvento();
      const TReturnInteger r = e->CartaCorrecaoEletronica(5, QStringLiteral("Texto digitado na segunda tentativa"));
      ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
      EXPECT_EQ(antes, livro.PedidosDeEvento());
      EXPECT_EQ(5, e->SeqEventoRegistrado());
      EXPECT_EQ(texto(5), e->TextoEventoRegistrado());
    } else {
      const TReturnInteger r = e->CartaCorrecaoEletronica(n, texto(n));
      ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
      EXPECT_EQ(texto(n), e->TextoEventoRegistrado());
    }
    ASSERT_TRUE(e->GravarEvento(teCCe));
  }
  const auto eventos = livro.Eventos();
  ASSERT_EQ(std::size_t(kMaximoCartasCorrecao), eventos.size());
  for (int n = 1; n <= kMaximoCartasCorrecao; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(n, eventos[std::size_t(n - 1)].seq);
    EXPECT_EQ(texto(n), eventos[std::size_t(n - 1)].texto);
    const TEventoNFeRegistrado registro = Registro(chave, kEventoCartaCorrecao, n);
    EXPECT_EQ(QChar(u'A'), registro.Situacao);
    EXPECT_EQ(texto(n), registro.Texto);
    const QString caminho = e->CaminhoArquivoPelaChave(uEmissorNFe::txCCe, chave, n).Value;
    EXPECT_TRUE(caminho.endsWith(TEmissorNFe::NomeCartaCorrecao(chave, n))) << caminho.toStdString();
    const QString arquivo = Ler(caminho);
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<xCorrecao>") + texto(n) + QStringLiteral("</xCorrecao>")))
        << arquivo.toStdString();
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<nProt>") + eventos[std::size_t(n - 1)].nProt)) << arquivo.toStdString();
  }
  EXPECT_EQ(kMaximoCartasCorrecao, TEventosNFe(connection()).UltimoRegistrado(chave, kEventoCartaCorrecao));
  const int antes = Pedidos();
  const TReturnInteger r = e->CartaCorrecaoEletronica(kMaximoCartasCorrecao + 1, texto(21));
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(LimiteCartasCorrecao(), r.Mensage);
  EXPECT_EQ(antes, Pedidos());
}
