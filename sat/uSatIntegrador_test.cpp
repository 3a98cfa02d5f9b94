// The MF-e behind the fiscal integrator: a test thread plays the integrator
// on a real folder pair; the answers of the SAT functions read back.
#include "testsupport/EsperaPasta.h"
#include "sat/SATTeste.h"
#include "sat/uSatIntegrador.h"

#include "core/UConstantes.h"
#include "dfe/VOZaIntegrador.h"
#include "sat/VOZaSAT.h"
#include "sat/uSatIntegradorStatus.h"
#include "shell/UConfig.h"
#include "testsupport/Golden.h"
#include "testsupport/Valores.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

using sattest::LerTudo;
using testsupport::M;

namespace {

// Answers each request file of the input folder with the answer set for
// its method ("{sessao}" becomes the request's identifier).
class IntegradorDeTeste {
 public:
  IntegradorDeTeste(const QString& in, const QString& out) : fIn(in), fOut(out) {
    fThread = std::thread([this] { Rodar(); });
  }
  ~IntegradorDeTeste() {
    fParar = true;
    fThread.join();
  }
  void Responder(const QString& metodo, const QByteArray& resposta) {
    std::lock_guard<std::mutex> l(fMutex);
    fRespostas[metodo] = resposta;
  }
  QList<QByteArray> Pedidos() {
    std::lock_guard<std::mutex> l(fMutex);
    return fPedidos;
  }

 private:
  void Rodar() {
    static const QRegularExpression metodo(QStringLiteral("<Metodo Nome=\"([^\"]+)\""));
    static const QRegularExpression id(QStringLiteral("<Identificador><Valor>(\\d+)</Valor>"));
    testsupport::TEsperaPasta espera(fIn);
    while (!fParar) {
      for (const QString& n : QDir(fIn).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        const QByteArray pedido = LerTudo(fIn + n);
        if (pedido.isEmpty()) continue;
        QFile::remove(fIn + n);
        const QString texto = QString::fromUtf8(pedido);
        const QString sessao = id.match(texto).captured(1);
        QByteArray resposta;
        {
          std::lock_guard<std::mutex> l(fMutex);
          fPedidos << pedido;
          resposta = fRespostas[metodo.match(texto).captured(1)];
        }
        resposta.replace("{sessao}", sessao.toLatin1());
        QFile r(fOut + QStringLiteral("resp.tmp"));
        r.open(QIODevice::WriteOnly);
        r.write("<Integrador><Identificador><Valor>" + sessao.toLatin1() +
                "</Valor></Identificador><IntegradorResposta><Codigo>EE</Codigo></IntegradorResposta><Resposta>"
                "<retorno>" + resposta + "</retorno></Resposta></Integrador>");
        r.close();
        QFile::rename(fOut + QStringLiteral("resp.tmp"), fOut + QStringLiteral("resp-") + sessao + QStringLiteral(".xml"));
      }
      espera.Esperar(50);
    }
  }

  QString fIn, fOut;
  std::atomic<bool> fParar{false};
  std::mutex fMutex;
  std::map<QString, QByteArray> fRespostas;
  QList<QByteArray> fPedidos;
  std::thread fThread;
};

class SatIntegradorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    ArquivoEmpresa = pasta.filePath(QStringLiteral("TARV Loja.cfg"));
    TConfigIni::DeleteInstance();
    in = pasta.filePath(QStringLiteral("in/"));
    out = pasta.filePath(QStringLiteral("out/"));
    base = pasta.filePath(QStringLiteral("xml/"));
    QDir().mkpath(in);
    QDir().mkpath(out);
    integrador = std::make_unique<IntegradorDeTeste>(in, out);
    integrador->Responder(QStringLiteral("ConsultarMFe"), "{sessao}|08000|SAT em operacao|0|x");
    // Without a layout version the component asks the MF-e for its own.
    integrador->Responder(QStringLiteral("ConsultarStatusOperacional"),
                          "{sessao}|10000|0000|Resposta com Sucesso|EE|900004019|DHCP|192.168.0.2|00:11:22:33:44:55|"
                          "255.255.255.0|192.168.0.1|8.8.8.8|8.8.4.4|CONECTADO|ALTO|2 GB|100 MB|20190924101500|"
                          "01.00.00|00.08|000123|||20190924101400|20190924101300|20150101|20300101|0");
    config.Modelo = TSatModelo::smDinamico_cdecl;  // the integrator is used whatever the record says
    config.CodigoAtivacao = QStringLiteral("12345678");
    config.Emitente.CNPJ = QStringLiteral("11222333000181");
    config.DirInput = in;
    config.DirOutput = out;
    config.DirArquivoEnvio = base + QStringLiteral("CF-e/Env/");
    config.DirArquivoAut = base + QStringLiteral("CF-e/Aut/");
    config.DirArquivoCanc = base + QStringLiteral("CF-e/Canc/");
    TSatIntegrador::DeleteInstance();
    sat = TSatIntegrador::GetInstance();
    sat->SetConfigSat(&config);  // empty layout version: 0
    ASSERT_TRUE(sat->Iniciar()) << sat->GetResposta().MensagemRetorno.toStdString() << " / "
                                << sat->GetResposta().RetornoLst.join(QLatin1Char('|')).toStdString();
  }
  void TearDown() override {
    integrador.reset();
    TSatIntegrador::DeleteInstance();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
  }
  TSat& Impl() { return dynamic_cast<TSat&>(*sat); }
  // One item of R$ 3,50 paid in full.
  static void VendaDeUmItem(TSATDto& venda, const QString& nome) {
    TItemSATDto* i = venda.Itens.Add();
    i->Produto.Codigo = QStringLiteral("17");
    i->Produto.Nome = nome;
    i->Produto.Unidade = QStringLiteral("UN");
    i->Produto.SetQuantidade(M("1"));
    i->Produto.SetValUnitario(M("3.50"));
    venda.Pagamento.Add()->SetValor(M("3.50"));
  }

  QTemporaryDir pasta;
  QString in, out, base;
  std::unique_ptr<IntegradorDeTeste> integrador;
  TConfigSat config;
  std::shared_ptr<ISat> sat;
};

TEST_F(SatIntegradorTest, VendaVaiNumaLinhaSemAcentosEVoltaParaAVenda) {
  EXPECT_EQ(mfe_Integrador_XML, Impl().Componente().Modelo());
  const QByteArray cfe = testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml"));
  integrador->Responder(QStringLiteral("EnviarDadosVenda"),
                        "{sessao}|06000|0000|Emitido com sucesso|||" + cfe.toBase64() + "|20150820143015");
  TSATDto venda;
  VendaDeUmItem(venda, QStringLiteral("Água Pão & Cia"));
  ASSERT_TRUE(sat->EnviarVenda(venda)) << sat->GetResposta().MensagemRetorno.toStdString();

  const QList<QByteArray> pedidos = integrador->Pedidos();
  ASSERT_FALSE(pedidos.isEmpty());
  const QByteArray& pedido = pedidos.last();
  const qsizetype ini = pedido.indexOf("<![CDATA[");
  ASSERT_GE(ini, 0);
  const QByteArray dados = pedido.mid(ini, pedido.indexOf("]]>", ini) - ini);
  EXPECT_FALSE(dados.contains('\n'));
  EXPECT_FALSE(dados.contains('\r'));
  EXPECT_TRUE(dados.contains("<xProd>Agua Pao &amp; Cia</xProd>")) << dados.toStdString();

  EXPECT_EQ(QStringLiteral("35150811111111111111591234567890001384369400"), venda.Chave);
  EXPECT_EQ(138, venda.NumCFe);
  EXPECT_EQ(123456789, venda.NumSerie);
  EXPECT_EQ(QDate(2015, 8, 20), venda.Data);
  EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("CF-e/Aut/201508/") + venda.Chave + QStringLiteral("-cfe.xml")));
  const TResposta r = sat->GetResposta();
  EXPECT_EQ(6000, r.CodigoDeRetorno);
  EXPECT_EQ(venda.Chave, r.ChaveCFe);
}

TEST_F(SatIntegradorTest, VendaSemPagamentoSuficienteFalhaSemTocarAsPastas) {
  const int pedidosAntes = integrador->Pedidos().size();
  TSATDto venda;
  TItemSATDto* i = venda.Itens.Add();
  i->Produto.SetQuantidade(M("1"));
  i->Produto.SetValUnitario(M("3.50"));
  venda.Pagamento.Add()->SetValor(M("3.49"));
  EXPECT_FALSE(sat->EnviarVenda(venda));
  const TResposta r = sat->GetResposta();
  EXPECT_EQ(0, r.CodigoDeRetorno);
  EXPECT_EQ(QStringLiteral("Valor pago inferior ao valor da venda"), r.MensagemRetorno);
  EXPECT_EQ(pedidosAntes, integrador->Pedidos().size());
  EXPECT_TRUE(QDir(in).isEmpty());
  EXPECT_TRUE(QDir(out).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("CF-e/Env/") +
                                 QDate::currentDate().toString(QStringLiteral("yyyyMM"))));
}

TEST_F(SatIntegradorTest, RecusasViramMensagemDaResposta) {
  EXPECT_EQ(QStringLiteral("00000 Informe no número da sessão."), sat->ConsultarNumeroSessao(0));
  EXPECT_FALSE(sat->TrocarCodigoAtivacao(TSatTipoCodigo::stcAtivacao, QStringLiteral("1"), QString()));
  EXPECT_EQ(QStringLiteral("Informe o código de ativação novo."), sat->GetResposta().MensagemRetorno);
  EXPECT_NO_THROW(sat->Ativar(QStringLiteral("11222333000181"), 36));
  EXPECT_EQ(QStringLiteral("Código da UF inválido."), sat->GetResposta().MensagemRetorno);

  // A log answer other than 15000 writes no file.
  integrador->Responder(QStringLiteral("ExtrairLogs"), "{sessao}|15001|Erro|||x");
  const QString log = pasta.filePath(QStringLiteral("log.txt"));
  sat->ExtrairLogs(log);
  EXPECT_FALSE(QFileInfo::exists(log));
  EXPECT_EQ(15001, sat->GetResposta().CodigoDeRetorno);
  integrador->Responder(QStringLiteral("ExtrairLogs"),
                        "{sessao}|15000|Transferencia completa|||" + QByteArray("linha 1\nlinha 2").toBase64());
  sat->ExtrairLogs(log);
  EXPECT_EQ(QByteArray("linha 1\r\nlinha 2\r\n"), LerTudo(log));
}

// The integrator's answer to a sale, played on the component's clock (the
// test thread is stopped): a whole answer authorises at once; an answer cut
// short, an empty file, another session's answer or stray bytes fail the
// sale and stay in the output folder, and the next try asks the MF-e for
// that session instead of sending the sale again.
TEST_F(SatIntegradorTest, VendaSemRespostaInteiraNuncaEmiteDoisCupons) {
  integrador.reset();
  const QByteArray cfe = testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml"));
  const QString chave = QStringLiteral("35150811111111111111591234567890001384369400");
  auto envelope = [](const QByteArray& sessao, const QByteArray& retorno) {
    return "<Integrador><Identificador><Valor>" + sessao +
           "</Valor></Identificador><IntegradorResposta><Codigo>EE</Codigo></IntegradorResposta><Resposta><retorno>" +
           retorno + "</retorno></Resposta></Integrador>";
  };
  const struct {
    const char* caso;
    // The answer file to the sale, given the whole answer and the session.
    std::function<QByteArray(const QByteArray& inteira, const QByteArray& sessao)> resposta;
    bool emitiu;  // whether the MF-e issued the coupon behind that answer
  } casos[] = {
      {"inteira", [](const QByteArray& r, const QByteArray&) { return r; }, true},
      {"cortada no CF-e", [](const QByteArray& r, const QByteArray&) { return r.left(r.indexOf("|||") + 20); }, true},
      {"cortada antes da raiz", [](const QByteArray& r, const QByteArray&) { return r.chopped(8); }, true},
      {"cortada no identificador", [](const QByteArray& r, const QByteArray&) { return r.left(30); }, true},
      {"vazia", [](const QByteArray&, const QByteArray&) { return QByteArray(); }, true},
      {"CF-e cortado num arquivo inteiro",
       [&](const QByteArray&, const QByteArray& s) {
         return envelope(s, s + "|06000|0000|Emitido com sucesso|||" + cfe.toBase64().left(200) + "|20150820143015");
       },
       true},
      {"bytes soltos depois da raiz", [](const QByteArray& r, const QByteArray&) { return r + "\x01\xfe"; }, true},
      {"outra sessao",
       [&](const QByteArray&, const QByteArray& s) {
         return envelope(QByteArray::number(s.toInt() + 500), s + "|06000|0000|Emitido com sucesso|||x|");
       },
       false},
      {"bytes soltos", [](const QByteArray&, const QByteArray&) { return QByteArray("\x00\x13\xff<<x", 6); }, false},
  };
  static const QRegularExpression metodoRe(QStringLiteral("<Metodo Nome=\"([^\"]+)\""));
  static const QRegularExpression idRe(QStringLiteral("<Identificador><Valor>(\\d+)</Valor>"));
  static const QRegularExpression consultadaRe(
      QStringLiteral("<Nome>cNumeroDeSessao</Nome><Valor>(\\d+)</Valor>"));
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    for (const QString& n : QDir(out).entryList(QDir::Files)) QFile::remove(out + n);
    int vendas = 0, consultas = 0;
    QByteArray sessaoVenda;
    bool emitida = false;
    QDateTime agora = QDateTime::currentDateTime();
    TVOZaIntegrador& integ = Impl().Integrador();
    integ.Relogio.Agora = [&] { return agora; };
    integ.Relogio.Dormir = [&](int ms) {
      agora = agora.addMSecs(ms);
      for (const QString& n : QDir(in).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        const QString pedido = QString::fromUtf8(LerTudo(in + n));
        QFile::remove(in + n);
        const QByteArray sessao = idRe.match(pedido).captured(1).toLatin1();
        const QString metodo = metodoRe.match(pedido).captured(1);
        QByteArray arquivo;
        if (metodo == QLatin1String("EnviarDadosVenda")) {
          ++vendas;
          const QByteArray inteira =
              envelope(sessao, sessao + "|06000|0000|Emitido com sucesso|||" + cfe.toBase64() + "|20150820143015");
          const bool primeira = sessaoVenda.isEmpty();
          if (primeira) sessaoVenda = sessao;
          emitida = emitida || !primeira || caso.emitiu;
          arquivo = primeira ? caso.resposta(inteira, sessao) : inteira;
        } else if (metodo == QLatin1String("ConsultarNumeroSessao")) {
          ++consultas;
          const QByteArray consultada = consultadaRe.match(pedido).captured(1).toLatin1();
          arquivo = envelope(sessao, emitida ? consultada + "|06000|0000|Emitido com sucesso|||" + cfe.toBase64() +
                                                   "|20150820143015"
                                             : consultada + "|11003|0000|Sessao nao existe||");
        }
        QFile f(out + QStringLiteral("resp-") + QString::fromLatin1(sessao) + QStringLiteral(".xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(arquivo);
      }
    };
    TSATDto venda;
    VendaDeUmItem(venda, QStringLiteral("Pão"));

    if (QLatin1String(caso.caso) == QLatin1String("inteira")) {
      ASSERT_TRUE(sat->EnviarVenda(venda)) << sat->GetResposta().MensagemRetorno.toStdString();
      EXPECT_EQ(chave, venda.Chave);
      EXPECT_TRUE(QDir(out).isEmpty());
      EXPECT_EQ(1, vendas);
      continue;
    }
    EXPECT_FALSE(sat->EnviarVenda(venda));
    EXPECT_TRUE(venda.Chave.isEmpty());
    EXPECT_FALSE(sat->GetResposta().MensagemRetorno.isEmpty());
    EXPECT_EQ(1, QDir(out).entryList(QDir::Files).size()) << "the answer file is kept";
    if (QLatin1String(caso.caso) == QLatin1String("CF-e cortado num arquivo inteiro"))
      EXPECT_TRUE(sat->GetResposta().MensagemRetorno.startsWith(QStringLiteral("A resposta do SAT está incompleta")))
          << sat->GetResposta().MensagemRetorno.toStdString();

    ASSERT_TRUE(sat->EnviarVenda(venda)) << sat->GetResposta().MensagemRetorno.toStdString();
    EXPECT_EQ(chave, venda.Chave);
    EXPECT_EQ(6000, sat->GetResposta().CodigoDeRetorno);
    EXPECT_EQ(1, consultas);
    EXPECT_EQ(caso.emitiu ? 1 : 2, vendas) << "a sale the MF-e issued is never sent again";
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("CF-e/Aut/201508/") + chave + QStringLiteral("-cfe.xml")));
  }
}

TEST(TSatIntegradorStatus, StatusPrecisaDe28Campos) {
  QStringList campos;
  for (int i = 0; i < 27; ++i) campos << QString();
  campos[5] = QStringLiteral("900004019");
  campos[13] = QStringLiteral("NAO CONECTADO");
  campos[14] = QStringLiteral("MEDIO BAIXO");
  campos[17] = QStringLiteral("20190924101500");
  campos[25] = QStringLiteral("20150101");
  campos[24] = QStringLiteral("20190923080000");
  const TSatStatus curto = TSatIntegradorStatus::RetornoStatusOperacional(campos);
  EXPECT_TRUE(curto.NumeroSerie().isEmpty());
  EXPECT_EQ(TSatNivelBateria::snbALTO, curto.NivelBateria());
  EXPECT_FALSE(curto.DhAtual().isValid());

  campos << QStringLiteral("3");
  const TSatStatus s = TSatIntegradorStatus::RetornoStatusOperacional(campos);
  EXPECT_EQ(QStringLiteral("900004019"), s.NumeroSerie());
  EXPECT_EQ(TSatStatusLan::sslNAO_CONECTADO, s.LanStatus());
  EXPECT_EQ(TSatNivelBateria::snbBAIXO, s.NivelBateria());
  EXPECT_EQ(QDateTime(QDate(2019, 9, 24), QTime(10, 15)), s.DhAtual());
  EXPECT_EQ(QDateTime(QDate(2019, 9, 23), QTime(8, 0)), s.DhUltima());
  EXPECT_EQ(QDate(2015, 1, 1), s.CertEmissao().date());
  EXPECT_EQ(TSatEstadoOperacao::sepBLOQUEIO_AUTONOMO, s.EstadoOperacao());
  EXPECT_EQ(QStringLiteral("Bloqueio autonomo"), s.EstadoOperacaoToStr());
}

TEST(TSatIntegradorStatus, RespostasPadraoEDeVenda) {
  const TResposta vazia = TSatIntegradorStatus::RetornoPadrao({QStringLiteral("x")});
  EXPECT_EQ(0, vazia.CodigoDeRetorno);
  EXPECT_EQ(QStringLiteral("Sem resposta do Integrador."), vazia.MensagemRetorno);

  const QStringList venda{QStringLiteral("12"),  QStringLiteral("06000"), QStringLiteral("0000"),
                          QStringLiteral("ok"),  QString(),               QString(),
                          QString::fromLatin1(QByteArray("<CFe>Ç</CFe>").toBase64())};
  const TResposta r = TSatIntegradorStatus::RetornoVendaCancelamento(venda);
  EXPECT_EQ(12, r.NumeroSessao);
  EXPECT_EQ(6000, r.CodigoDeRetorno);
  EXPECT_EQ(QStringLiteral("ok"), r.MensagemRetorno);
  EXPECT_EQ(QStringLiteral("<CFe>Ç</CFe>"), r.Dados);

  try {
    TSatIntegradorStatus::RetornoPadrao({QStringLiteral("1"), QStringLiteral("abc"), QStringLiteral("m")});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TSatIntegradorStatus.RetornoConsultaSAT: \r")));
  }
  try {
    TSatIntegradorStatus::RetornoVendaCancelamento({QStringLiteral("1"), QStringLiteral("06000")});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TSatIntegradorStatus.RetornoVendaCancelamento: \r")));
  }
}

}  // namespace
