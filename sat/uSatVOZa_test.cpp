// The SAT device through the vendor's library, over the fake library: the
// sale sent and written back, the archive by month, the cancellation, the
// refusals, the session counter of the station, the network settings.
#include "sat/uSatVOZa.h"

#include "core/UConstantes.h"
#include "sat/SATTeste.h"
#include "sat/VOZaSAT.h"
#include "sat/uSatIntegrador.h"
#include "shell/UConfig.h"
#include "testsupport/DialogHook.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/Golden.h"
#include "testsupport/Valores.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using sattest::LerTudo;
using testsupport::FakeLibrary;
using testsupport::M;

namespace {

// The 44 digits without the "CFe" prefix, as the sale and the archive's file names use them.
const char* const kChaveCFe = "35150811111111111111591234567890001384369400";

// Lists files exactly one level down, as "201508/name.xml", which is how the archive is laid out
// by month. A folder that does not exist gives an empty list.
QStringList Arquivos(const QString& pasta) {
  QStringList r;
  QDir d(pasta);
  for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const QString& a : QDir(d.filePath(sub)).entryList(QDir::Files)) r << sub + QLatin1Char('/') + a;
  return r;
}

// One item of 2 x 5.00 and the payments given.
void MontarVenda(TSATDto& v, std::initializer_list<const char*> pagos, TCstCsosn icms = TCstCsosn::csosn102,
                 TCstPis pis = TCstPis::pis01, TCstCofins cofins = TCstCofins::cof01) {
  // The item is worth 10.00, the figure that the payments of each test are measured against.
  TItemSATDto* i = v.Itens.Add();
  i->Produto.Codigo = QStringLiteral("17");
  i->Produto.Nome = QStringLiteral("ÁGUA MINERAL");
  i->Produto.NCM = QStringLiteral("22021000");
  i->Produto.CFOP = QStringLiteral("5102");
  i->Produto.Unidade = QStringLiteral("UN");
  i->Produto.SetQuantidade(M("2"));
  i->Produto.SetValUnitario(M("5.00"));
  i->Impostos.ICMS.CST = icms;
  // Set whatever the tax code is, so the tax test can show the rate being dropped for Simples
  // Nacional.
  i->Impostos.ICMS.Percentual = M("18.00");
  i->Impostos.PIS.CST = pis;
  i->Impostos.COFINS.CST = cofins;
  for (const char* p : pagos) v.Pagamento.Add()->SetValor(M(p));
}

// Runs the real TSatVOZa over a fake shared library in a temporary folder. The fake's answers and
// calls, the instance and the settings are all global, so SetUp and TearDown reset them to keep
// the tests independent of their order.
class SatVOZaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    ArquivoEmpresa = pasta.filePath(QStringLiteral("TARV Loja.cfg"));
    TConfigIni::DeleteInstance();
    FakeLibrary::ClearAnswers();
    FakeLibrary::ClearCalls();
    lib = std::make_unique<FakeLibrary>(QStringLiteral(FAKE_SAT_LIB), QStringLiteral("libsat.so"));
    ASSERT_TRUE(lib->Ok());
    // Must be scripted before Criar: Iniciar queries the device and succeeds only on 8000.
    FakeLibrary::SetAnswer("ConsultarSAT", "{sessao}|08000|SAT em operacao|");
    // The final slash matters, because the folders below are made by plain joining.
    base = pasta.filePath(QStringLiteral("xml/"));
    config.Modelo = TSatModelo::smDinamico_cdecl;
    config.NomeDLL = lib->Path();
    config.CodigoAtivacao = QStringLiteral("12345678");
    config.versaoDadosEnt = QStringLiteral("0.08");
    config.CnpjSH = QStringLiteral("16716114000172");
    config.Emitente.CNPJ = QStringLiteral("11222333000181");
    config.Emitente.IE = QStringLiteral("111111111111");
    config.DirArquivoEnvio = base + QStringLiteral("CF-e/Env/");
    config.DirArquivoAut = base + QStringLiteral("CF-e/Aut/");
    config.DirArquivoCanc = base + QStringLiteral("CF-e/Canc/");
    Criar();
  }
  void TearDown() override {
    // Drops the shared instance only; the fixture's own pointer keeps the object alive until the
    // members are destroyed.
    TSatVOZa::DeleteInstance();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    FakeLibrary::ClearAnswers();
  }

  // Simulates a program start. The old instance has to go first, or GetInstance would return it,
  // and the configuration must come before Iniciar, since it names the library to load. Tests call
  // it again after changing config.
  void Criar() {
    TSatVOZa::DeleteInstance();
    sat = TSatVOZa::GetInstance();
    sat->SetConfigSat(&config);
    ASSERT_TRUE(sat->Iniciar());
  }
  // Reaches Componente and the rest of TSat, which the ISat pointer does not show. The reference
  // cast throws if the instance is of another kind.
  TSat& Impl() { return dynamic_cast<TSat&>(*sat); }

  // An answer with fields separated by bars: the code is the second and the CF-e, in base64, the
  // seventh. Later fields repeat the emission time and the key.
  static QByteArray RespostaVenda() {
    return "{sessao}|06000|0000|Emitido com sucesso + conteudo notas.|||" +
           testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml")).toBase64() +
           "|20150820143015|CFe35150811111111111111591234567890001384369400|67.00||QRSIGN";
  }
  // The sale requests the fake received (a call's record spans lines).
  static QString DadosEnviados() {
    // The records are joined back so that a request with line breaks is whole. The text runs from
    // the last sale request to the end of the log, and is empty when no sale was sent.
    const QString calls = FakeLibrary::Calls().join(QLatin1Char('\n'));
    const qsizetype i = calls.lastIndexOf(QLatin1String("EnviarDadosVenda("));
    return i < 0 ? QString() : calls.mid(i);
  }

  QTemporaryDir pasta;
  QString base;
  std::unique_ptr<FakeLibrary> lib;
  TConfigSat config;
  // Declared last, so it is released before the library and the folder it works with.
  std::shared_ptr<ISat> sat;
};

// Follows a coupon through its whole life: sold, written back, archived, then cancelled from the
// archived file after a restart.
TEST_F(SatVOZaTest, VendaAutorizadaVoltaParaAVendaEFicaArquivadaNoMesDaEmissao) {
  FakeLibrary::SetAnswer("EnviarDadosVenda", RespostaVenda());
  TSATDto venda;
  MontarVenda(venda, {"4.00", "6.00"});
  ASSERT_TRUE(sat->EnviarVenda(venda));

  EXPECT_EQ(QString::fromLatin1(kChaveCFe), venda.Chave);
  // Number and serial can be seen inside the key: ...59 123456789 000138..., read as 123456789 and
  // 138.
  EXPECT_EQ(138, venda.NumCFe);
  EXPECT_EQ(123456789, venda.NumSerie);
  // Date and time are those of the answer, 20150820143015, not those of the station.
  EXPECT_EQ(QDate(2015, 8, 20), venda.Data);
  EXPECT_EQ(QTime(14, 30, 15), venda.Hora);

  // The request under the month it was sent, the CF-e under its emission month.
  const QStringList env = Arquivos(base + QStringLiteral("CF-e/Env"));
  ASSERT_EQ(1, env.size());
  const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
  // A request has no key yet, so its name is AD and 14 digits, and its folder is the current
  // month.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1/AD\\d{14}-cfe\\.xml$").arg(mes)).match(env[0]).hasMatch()) << env[0].toStdString();
  const QString aut = base + QStringLiteral("CF-e/Aut/201508/") + QString::fromLatin1(kChaveCFe) + QStringLiteral("-cfe.xml");
  // The issued XML is archived as it came, apart from trimmed ends and one closing line break.
  EXPECT_EQ(testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml")).trimmed() + "\r\n", LerTudo(aut));
  EXPECT_EQ(QString::fromLatin1(kChaveCFe), sat->GetResposta().ChaveCFe);
  EXPECT_EQ(6000, sat->GetResposta().CodigoDeRetorno);

  // The sale's cancellation path (the archive as the sale names it).
  FakeLibrary::SetAnswer("CancelarUltimaVenda",
                         "{sessao}|07000|0000|Cancelado|||" +
                             testsupport::ReadTestData(QStringLiteral("cfe-cancelamento-completo.xml")).toBase64() + "|x");
  TSatVOZa::DeleteInstance();  // a new start: nothing loaded in memory
  Criar();
  ASSERT_TRUE(sat->Cancelar(aut));
  // The new instance has no CF-e in memory, so the key in this call can only come from the file.
  EXPECT_TRUE(testsupport::UltimaChamada(FakeLibrary::Calls()).contains(QStringLiteral("CFe") + QString::fromLatin1(kChaveCFe)));
  // Filed under the key of the cancelled sale, in the month of the emission and not of today.
  EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("CF-e/Canc/201508/") + QString::fromLatin1(kChaveCFe) +
                                QStringLiteral("-cfe.xml")));
  const QStringList env2 = Arquivos(base + QStringLiteral("CF-e/Env"));
  // The folder also holds the sale's own request; the prefix ADC tells the cancellation apart.
  EXPECT_EQ(1, env2.filter(QRegularExpression(QStringLiteral("/ADC\\d{14}-cfe\\.xml$"))).size());
}

TEST_F(SatVOZaTest, VersaoVaziaEhALeiauteInicialEUmTextoQueNaoEhNumeroDizOCampo) {
  config.versaoDadosEnt.clear();
  EXPECT_NO_THROW(sat->SetConfigSat(&config));
  // Unlike an empty version, text that is not a number is refused, with a message that names the
  // field and quotes what was typed.
  config.versaoDadosEnt = QStringLiteral("zero oito");
  try {
    sat->SetConfigSat(&config);
    ADD_FAILURE() << "aceitou uma versão que não é número";
  } catch (const std::exception& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()),
              QStringLiteral("A \"Versão\" do SAT (Configurações > SAT/MFe) não é um número válido: \"zero oito\"."));
  }
}

TEST_F(SatVOZaTest, UmCentavoAMenosNaoEnviaNemGravaNada) {
  TSATDto venda;
  // The item costs 2 x 5.00 = 10.00, so 9.99 is one cent short.
  MontarVenda(venda, {"9.99"});
  try {
    sat->EnviarVenda(venda);
    FAIL() << "deveria recusar";
  } catch (const ESat& e) {
    EXPECT_EQ(QStringLiteral("Valor pago inferior ao valor da venda"), e.Message());
  }
  EXPECT_TRUE(DadosEnviados().isEmpty());
  // Not even the month folder is made, which shows that the check runs before the request is
  // archived.
  EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("CF-e/Env/") +
                                 QDate::currentDate().toString(QStringLiteral("yyyyMM"))));

  // With neither items nor payments, the complaint is about the items.
  TSATDto vazia;
  try {
    sat->EnviarVenda(vazia);
    FAIL() << "deveria recusar";
  } catch (const ESat& e) {
    EXPECT_EQ(QStringLiteral("Informe no mínimo um item."), e.Message());
  }
}

TEST_F(SatVOZaTest, ImpostosDoItemSeguemORegimeDoEmitente) {
  // The first two fields are the input, the company's regime and the code on the sale; the others
  // are what the CF-e model and the request must contain.
  struct Caso {
    TRegimeTributario regime;
    TCstCsosn cstVenda;
    TpcnCSTIcms cst;
    TpcnCSOSNIcms csosn;
    const char* pICMS;
    TpcnCstPis pis;
    TpcnCstCofins cofins;
    const char* noPedido;
  };
  const Caso casos[] = {
      // Simples Nacional: no CST nor rate whatever the sale says, PIS/COFINS 49.
      {TRegimeTributario::rtSimplesNacional, TCstCsosn::csosn102, cst00, csosn102, "0", pis49, cof49, "<CSOSN>102</CSOSN>"},
      {TRegimeTributario::rtNormal, TCstCsosn::icms20, cst20, csosnVazio, "18", pis01, cof01, "<CST>20</CST>"},
  };
  // A rejection is enough here: the request is built and sent, the sale stays without a key, and
  // the component keeps the CF-e for inspection.
  FakeLibrary::SetAnswer("EnviarDadosVenda", "{sessao}|06001|1999|Rejeitado|||");
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.regime));
    config.Emitente.RegTrib = c.regime;
    // The regime reaches the next sale through SetConfigSat alone, without a new start.
    sat->SetConfigSat(&config);
    TSATDto venda;
    MontarVenda(venda, {"10.00"}, c.cstVenda);
    EXPECT_FALSE(sat->EnviarVenda(venda));
    EXPECT_TRUE(venda.Chave.isEmpty());
    // MontarVenda sets 18.00, pis01 and cof01 in both cases, so the 0 and the two 49 of the first
    // case come from the regime.
    const pcnCFe::TImposto& imp = Impl().Componente().CFe().Det[0].Imposto;
    EXPECT_EQ(c.cst, imp.ICMS.CST);
    EXPECT_EQ(c.csosn, imp.ICMS.CSOSN);
    EXPECT_EQ(M(c.pICMS), imp.ICMS.pICMS);
    EXPECT_EQ(c.pis, imp.PIS.CST);
    EXPECT_EQ(c.cofins, imp.COFINS.CST);
    EXPECT_TRUE(DadosEnviados().contains(QLatin1String(c.noPedido))) << DadosEnviados().toStdString();
  }
  // The refused requests stay archived (two in the same second share a name).
  EXPECT_FALSE(Arquivos(base + QStringLiteral("CF-e/Env")).isEmpty());
}

TEST_F(SatVOZaTest, AtivarConfereOCodigoDaUF) {
  struct Caso {
    int uf;
    bool aceita;
  };
  // 36 and 10 are the telling cases: 36 lies between accepted codes, so checking a range would not
  // do; the code must be one of the list.
  for (const Caso c : {Caso{35, true}, Caso{11, true}, Caso{53, true}, Caso{36, false}, Caso{10, false},
                       Caso{99, false}, Caso{0, false}}) {
    SCOPED_TRACE(c.uf);
    FakeLibrary::ClearCalls();
    if (c.aceita) {
      // The CNPJ is accepted with its punctuation.
      sat->Ativar(QStringLiteral("11.222.333/0001-81"), c.uf);
      ASSERT_EQ(1, FakeLibrary::Calls().size());
      EXPECT_TRUE(FakeLibrary::Calls().value(0).startsWith(QStringLiteral("AtivarSAT(")));
    } else {
      try {
        sat->Ativar(QStringLiteral("11222333000181"), c.uf);
        ADD_FAILURE() << "deveria recusar";
      } catch (const ESat& e) {
        EXPECT_EQ(QStringLiteral("Código da UF inválido."), e.Message());
      }
      // The check comes before the library, so a refused code makes no call at all.
      EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
    }
  }
  // The last digit is changed from 1 to 0, so the check digits no longer match.
  EXPECT_THROW(sat->Ativar(QStringLiteral("11222333000180"), 35), ESat);
  // Fourteen ones do not match either (the first check digit would be 8), yet this number is let
  // through.
  EXPECT_NO_THROW(sat->Ativar(QStringLiteral("11111111111111"), 35));
}

TEST_F(SatVOZaTest, SessaoDepoisDe999999EhUmEFicaGravadaAntesDoEnvio) {
  // The highest six-digit session; the next one wraps to 1, not to 0.
  TConfigIni::GetInstance()->SAT().SetNumeroSessao(999999);
  FakeLibrary::SetAnswer("ConsultarSAT", "NULL");  // the device gives no answer
  FakeLibrary::ClearCalls();
  const QString texto = sat->ConsultarSat();
  EXPECT_EQ(QStringLiteral("ConsultarSAT(1)"), testsupport::UltimaChamada(FakeLibrary::Calls()));
  // Without an answer the code is 0, written with five digits before the text.
  EXPECT_TRUE(texto.startsWith(QStringLiteral("00000 "))) << texto.toStdString();
  // A separate reader with 0 as default, so the 1 must come from what was stored. As the device
  // gave no answer, the storing cannot depend on one.
  TBaseConfig ini;
  EXPECT_EQ(1, ini.LerInteiro(QStringLiteral("SAT"), QStringLiteral("NumeroSessao"), 0));
  // Zero is refused without a call; the 00000 is the code left by the unanswered query.
  EXPECT_EQ(QStringLiteral("00000 Informe no número da sessão."), sat->ConsultarNumeroSessao(0));
}

TEST_F(SatVOZaTest, RedeComSegurancaPeloNomeEArquivoSoDoDono) {
  TConfigRede rede;
  rede.tipoInter = TSatTipoInterface::stiWIFI;
  rede.SSID = QStringLiteral("LOJA");
  rede.Criptografia = TCriptWiFi::cwfWPA_PERSONAL;
  rede.codigo = QStringLiteral("segredo-wifi");
  rede.Lan.Tipo = TSatTipoLan::stlIPFIX;
  rede.Lan.IP = QStringLiteral("10.0.0.5");
  rede.Proxy.Proxy = 1;
  rede.Proxy.Senha = QStringLiteral("senha-proxy");
  sat->SetConfigRede(&rede);
  // The security kind must reach the component as the constant of the same name, and come back as
  // the one that was set.
  EXPECT_EQ(pcnRede::segWPA_PERSONAL, Impl().Componente().Rede().seg);
  const TConfigRede lida = sat->GetConfigRede();
  EXPECT_EQ(TCriptWiFi::cwfWPA_PERSONAL, lida.Criptografia);
  EXPECT_EQ(QStringLiteral("segredo-wifi"), lida.codigo);
  EXPECT_EQ(QStringLiteral("10.0.0.5"), lida.Lan.IP);

  const QString arq = pasta.filePath(QStringLiteral("rede.xml"));
  sat->GerarXMLInterfaceRede(arq);
  // The mask keeps the read and write bits of owner, group and others, so equality means that only
  // the owner has access. The User flags that Qt may add are left out.
  EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner,
            QFileInfo(arq).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
  // The Wi-Fi password is written in plain text, which is why the permissions above matter.
  EXPECT_TRUE(LerTudo(arq).contains("segredo-wifi"));
  try {
    sat->GerarXMLInterfaceRede(QString());
    FAIL();
  } catch (const ESat& e) {
    EXPECT_EQ(QStringLiteral("Nome do arquivo em branco."), e.Message());
  }
  EXPECT_THROW(sat->SetConfigRede(nullptr), ESat);
}

// Starting up clears .xml and .tmp files from an absolute exchange folder, without entering
// subfolders, and leaves a relative folder alone.
TEST_F(SatVOZaTest, InicioLimpaSoPedidosERespostasDePastasAbsolutas) {
  const QString in = pasta.filePath(QStringLiteral("in/"));
  QDir().mkpath(in + QStringLiteral("sub"));
  // One file for each rule: the first two must go, the third stays for its extension and the last
  // for being in a subfolder.
  for (const char* n : {"pedido.xml", "meio.tmp", "leia.txt", "sub/outro.xml"}) {
    QFile f(in + QLatin1String(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString anterior = QDir::currentPath();
  // The relative folder is resolved from here, so it really exists when the start runs. The
  // current directory belongs to the whole process, hence the return to the earlier one before the
  // checks.
  ASSERT_TRUE(QDir::setCurrent(pasta.path()));
  QDir().mkpath(QStringLiteral("relativa"));
  QFile(QStringLiteral("relativa/fica.xml")).open(QIODevice::WriteOnly);
  config.DirInput = in;
  config.DirOutput = QStringLiteral("relativa/");
  // The cleaning happens in this new start; the one made by SetUp had no exchange folders
  // configured.
  Criar();
  QDir::setCurrent(anterior);
  EXPECT_EQ((QStringList{QStringLiteral("leia.txt")}), QDir(in).entryList(QDir::Files));
  EXPECT_TRUE(QFileInfo::exists(in + QStringLiteral("sub/outro.xml")));
  EXPECT_TRUE(QFileInfo::exists(pasta.filePath(QStringLiteral("relativa/fica.xml"))));
}

TEST_F(SatVOZaTest, FalhaAoArquivarDepoisDaAutorizacaoNaoPerdeOCFe) {
  QDir().mkpath(base + QStringLiteral("CF-e/Aut"));
  QFile bloqueio(base + QStringLiteral("CF-e/Aut/201508"));  // a file where the month folder goes
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  FakeLibrary::SetAnswer("EnviarDadosVenda", RespostaVenda());
  // Has to exist before the sale, to catch the warning that would otherwise wait for a user.
  testsupport::DialogHook dialogos;
  TSATDto venda;
  MontarVenda(venda, {"10.00"});
  // True although nothing could be archived: the device has issued the coupon, and false would
  // invite a second one.
  EXPECT_TRUE(sat->EnviarVenda(venda));
  EXPECT_EQ(QString::fromLatin1(kChaveCFe), venda.Chave);
  EXPECT_EQ(138, venda.NumCFe);
  ASSERT_EQ(1, dialogos.texts().size());
  EXPECT_TRUE(dialogos.texts()[0].contains(QStringLiteral("não foi possível arquivar"))) << dialogos.texts()[0].toStdString();
}

// A 6000 whose CF-e has no key of 44 digits is not a whole CF-e: the sale is
// not issued on it, and nothing is filed under what came back.
TEST_F(SatVOZaTest, UmaRespostaSemChaveNaoEmiteAVenda) {
  QByteArray cfe = testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml"));
  // This Id is no key, and used as a file name it would climb out of the month folder.
  cfe.replace("Id=\"CFe35150811111111111111591234567890001384369400\"", "Id=\"CFe../../../fora\"");
  FakeLibrary::SetAnswer("EnviarDadosVenda", "{sessao}|06000|0000|Emitido|||" + cfe.toBase64() + "|x");
  TSATDto venda;
  MontarVenda(venda, {"10.00"});
  EXPECT_FALSE(sat->EnviarVenda(venda));
  EXPECT_EQ(0, venda.NumCFe);
  EXPECT_TRUE(venda.Chave.isEmpty());
  // The text comes from the refusal kept by EnviarVenda, not from the answer's own "Emitido".
  EXPECT_TRUE(sat->GetResposta().MensagemRetorno.startsWith(QStringLiteral("A resposta do SAT está incompleta")))
      << sat->GetResposta().MensagemRetorno.toStdString();
  EXPECT_TRUE(Arquivos(base + QStringLiteral("CF-e/Aut")).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("fora-cfe.xml"))));
}

TEST_F(SatVOZaTest, PastasDoPeriodoEInstanciaUnica) {
  // August has both folders, October only the cancellations and September none, so the list must
  // hold existing folders only.
  QDir().mkpath(base + QStringLiteral("CF-e/Aut/201508"));
  QDir().mkpath(base + QStringLiteral("CF-e/Canc/201508"));
  QDir().mkpath(base + QStringLiteral("CF-e/Canc/201510"));
  // Whole months count: 31 August to 1 October takes in all of August and October.
  TReturnList<QString> r = sat->GetXMLsPeriodo(QDate(2015, 8, 31), QDate(2015, 10, 1));
  // The list comes as a plain pointer that the caller must delete, also when there is an error.
  std::unique_ptr<QList<QString>> lista(r.Value);
  EXPECT_FALSE(r.HasError);
  EXPECT_EQ((QStringList{base + QStringLiteral("CF-e/Aut/201508/"), base + QStringLiteral("CF-e/Canc/201508/"),
                         base + QStringLiteral("CF-e/Canc/201510/")}),
            QStringList(*lista));
  // A period that ends before it starts is an error, but the list is still there, empty.
  TReturnList<QString> vazio = sat->GetXMLsPeriodo(QDate(2015, 10, 1), QDate(2015, 8, 1));
  std::unique_ptr<QList<QString>> lista2(vazio.Value);
  EXPECT_TRUE(vazio.HasError);
  EXPECT_TRUE(lista2->isEmpty());

  // Both classes share one instance, so asking the other class returns the object already made.
  EXPECT_EQ(sat, TSatIntegrador::GetInstance());  // the first implementation's instance stays
}

TEST(TSatConversores, CodigosDaVendaParaOModeloDoCFe) {
  EXPECT_EQ(mpDinheiro, TSat::ConverterCodigoMP(6));
  EXPECT_EQ(mpCartaodeCredito, TSat::ConverterCodigoMP(3));
  EXPECT_EQ(mpOutros, TSat::ConverterCodigoMP(99));
  // A CSOSN code gives cst00 and not cstVazio, which is kept for an empty code.
  EXPECT_EQ(cst00, TSat::ConverterCSTIcms(TCstCsosn::csosn102));
  EXPECT_EQ(cstVazio, TSat::ConverterCSTIcms(TCstCsosn::icmsVazio));
  EXPECT_EQ(cst90, TSat::ConverterCSTIcms(TCstCsosn::icms90));
  EXPECT_EQ(cstRep41, TSat::ConverterCSTIcms(TCstCsosn::cstRep41));
  // The other way round, a CST code has no CSOSN and gives the empty value.
  EXPECT_EQ(csosnVazio, TSat::ConverterCSOSN(TCstCsosn::icms00));
  EXPECT_EQ(csosn101, TSat::ConverterCSOSN(TCstCsosn::csosn101));
  EXPECT_EQ(csosn900, TSat::ConverterCSOSN(TCstCsosn::csosn900));
  EXPECT_EQ(RTISSNenhum, TSat::ConverterRegTribISSQN(TRegimeTributarioISSQN::rtiNenhum));
  EXPECT_EQ(RTISSMEI, TSat::ConverterRegTribISSQN(TRegimeTributarioISSQN::rtiMEI));
}

}  // namespace
