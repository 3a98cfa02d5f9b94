#include "tef/TEFTeste.h"
#include "tef/uEsperaTEF.h"
#include "tef/uSITEFFuncoes.h"
#include "tef/uTEFFactory.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QDirIterator>
#include <QtCore/QSaveFile>

using testsupport::FakeLibrary;

namespace {
QByteArray Script(std::initializer_list<const char*> passos) {
  QByteArray s;
  for (const char* p : passos) s += QByteArray(p) + '\n';
  return s;
}
}  // namespace

class SiTefTeste : public TEFTeste {
 protected:
  void SetUp() override {
    TEFTeste::SetUp();
    ASSERT_TRUE(lib.Ok());
    cfg.PathDLL = lib.Folder();
    cfg.CNPJLoja = QStringLiteral("11222333000181");
    cfg.CNPJSoftwareHouse = QStringLiteral("44555666000199");
    cfg.NomeAplicacao = QStringLiteral("Tarv PDV");
    TJanelasSiTef j;
    j.ExibirMenu = [this](const QString& titulo, const QStringList& opcoes, int& indice, bool&) {
      menus << titulo + QLatin1Char('|') + opcoes.join(QLatin1Char(';'));
      indice = escolha;
      if (cancelarNoMenu && cliente) cliente->CancelarOperacao();
    };
    j.ObterCampo = [this](const QString&, int, int, int campo, TVOZaTEFDCliSiTefOperacaoCampo, QString& r, bool& d,
                          bool&) {
      campos << campo;
      r = respostaCampo;
      d = true;
    };
    DefinirJanelasSiTef(j);
  }
  void TearDown() override {
    cliente.reset();
    DefinirJanelasSiTef({});
    TEFTeste::TearDown();
  }
  TSITEF& Novo() {
    cliente = std::make_unique<TSITEF>(cfg);
    cliente->IdentificacaoAutomacaoComercial(QStringLiteral("TARV SISTEMAS"), QStringLiteral("3.0.0.0"));
    return *cliente;
  }
  static TTransacao Credito(Currency valor) {
    TTransacao t;
    t.NomeFormaPG = QStringLiteral("[03] CARTÃO DE CRÉDITO");
    t.Tipo = ttCredito;
    t.Valor = valor;
    t.COO = 345;
    t.NumeroParcelas = 1;
    return t;
  }
  // A stored sale's card waiting for its confirmation, as the counter keeps
  // it when the confirmation failed after the sale was stored.
  static void CartaoAguardandoConfirmacao(const QString& controle) {
    TTransacaoEfetuada aguardando;
    aguardando.NumeroControle = controle;
    GuardarCartoesPendentesTEF({&aguardando});
  }
  // The database's answer: only this control number paid a stored sale.
  static TConsultaVendaCartao SoGravada(const QString& controle) {
    return DefinirConsultaVendaCartao([controle](const TIdentidadeCartao& i) {
      return i.NumeroControle == controle ? TSituacaoVendaCartao::Gravada : TSituacaoVendaCartao::NaoGravada;
    });
  }
  QString Backup(int n) const {
    return QDir(dir.path()).filePath(QStringLiteral("TEF/VOZa_CliSiTef_%1.tef").arg(n, 3, 10, QLatin1Char('0')));
  }

  FakeLibrary lib{QStringLiteral(FAKE_CLISITEF), QStringLiteral("CliSiTef32I.dll")};
  TConfiguracaoSiTef cfg;
  testsupport::DialogHook dialogos;
  std::unique_ptr<TSITEF> cliente;
  QStringList menus;
  QList<int> campos;
  int escolha = 1;
  bool cancelarNoMenu = false;
  QString respostaCampo = QStringLiteral("X");
};

TEST_F(SiTefTeste, CreditoAprovadoConfirmado) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  const QStringList config = Chamadas(QStringLiteral("Configura|"));
  ASSERT_EQ(config.size(), 1);
  EXPECT_EQ(config[0], QStringLiteral("Configura|127.0.0.1|00000000|SE000001|0|"
                                      "[ParmsClient=1=11222333000181;2=44555666000199;VersaoAutomacaoCielo=TARV SIS10]"));
  EXPECT_EQ(Chamadas(QStringLiteral("MensagemPinPad|")), QStringList{QStringLiteral("MensagemPinPad|Tarv PDV")});

  FakeLibrary::SetAnswer("CLISITEF_SCRIPT",
                         Script({"4,0,Selecione", "21,0,1:Credito;2:Debito", "30,505,Parcelas", "30,511,Parcelas",
                                 "0,134,000123456", "0,131,00005", "0,951,2", "0,1002,2612", "0,1003,JOSE DA SILVA",
                                 "0,121,VIA CLIENTE\\nCREDITO 12,50", "0,122,VIA LOJA"}));
  FakeLibrary::ClearCalls();
  s.SetValor(Currency::FromRaw(125000));
  ASSERT_TRUE(s.EfetuaTransacao(Credito(Currency::FromRaw(125000))));
  EXPECT_EQ(Chamadas(QStringLiteral("Inicia|")),
            QStringList{QStringLiteral("Inicia|3|12,50|103000|20251114|103000||[27;28;34;35;36;41;];{TipoTratamento=4}")});
  const QStringList continua = Chamadas(QStringLiteral("Continua|"));
  ASSERT_GE(continua.size(), 5);
  EXPECT_EQ(continua[2], QStringLiteral("Continua|0|2|20001"));  // the menu's second option
  EXPECT_EQ(continua[3], QStringLiteral("Continua|0|1|20001"));  // 505 without asking
  EXPECT_EQ(continua[4], QStringLiteral("Continua|0|1|20001"));  // 511 without asking
  EXPECT_EQ(menus, QStringList{QStringLiteral("Selecione|1:Credito;2:Debito")});
  EXPECT_TRUE(campos.isEmpty());

  EXPECT_TRUE(QFile::exists(Backup(1)));
  EXPECT_EQ(s.GetNumControle(), QStringLiteral("123456"));
  ASSERT_EQ(s.GetTransacoesEfetuadas().Count(), 1);
  const TTransacaoEfetuada& e = *s.GetTransacoesEfetuadas()[0];
  EXPECT_EQ(e.NumeroControle, QStringLiteral("123456"));
  EXPECT_EQ(e.ValorOperacao, Currency::FromRaw(125000));
  EXPECT_EQ(e.Comprovante1Via, (QStringList{QStringLiteral("VIA CLIENTE"), QStringLiteral("CREDITO 12,50")}));
  EXPECT_TRUE(QFile::exists(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini"))));
  EXPECT_EQ(s.GetImpressao(QStringLiteral("123456")),
            (QStringList{QStringLiteral("VIA CLIENTE"), QStringLiteral("CREDITO 12,50"), QStringLiteral("VIA LOJA")}));

  const TDadosNFCe d = s.GetDadosNFCe();
  EXPECT_EQ(d.Bandeira, 2);
  EXPECT_EQ(d.DataExpiracao, QStringLiteral("12/26"));
  EXPECT_EQ(d.DonoCartao, QStringLiteral("JOSE DA SILVA"));
  EXPECT_EQ(d.InstituicaoFinanceira, QStringLiteral("Redecard"));

  ASSERT_TRUE(s.Confirmacao(ttCredito, s.GetNumControle()));
  EXPECT_EQ(Chamadas(QStringLiteral("Finaliza|")),
            QStringList{QStringLiteral("Finaliza|1|103000|20251114|103000|")});
  EXPECT_FALSE(QFile::exists(Backup(1)));
  EXPECT_TRUE(s.Confirmacao(ttCredito, s.GetNumControle()));  // nothing left: still true
  EXPECT_EQ(Chamadas(QStringLiteral("Finaliza|")).size(), 1);

  // Card data never reaches the log in the clear; the log is private.
  const QByteArray log = Ler(Caminho(QStringLiteral("TEF_CliSiTef.log")));
  EXPECT_FALSE(log.isEmpty());
  EXPECT_FALSE(log.contains("JOSE DA SILVA"));
  EXPECT_FALSE(log.contains("2612"));
  EXPECT_EQ(QFile::permissions(Caminho(QStringLiteral("TEF_CliSiTef.log"))) &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
}

TEST_F(SiTefTeste, CancelarNoPinPadResponde_1) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"21,0,1:Credito;2:Debito", "23,0,", "0,134,999"}));
  cancelarNoMenu = true;
  FakeLibrary::ClearCalls();
  s.SetValor(Currency(50));
  EXPECT_FALSE(s.EfetuaTransacao(Credito(Currency(20))));
  const QStringList continua = Chamadas(QStringLiteral("Continua|"));
  ASSERT_EQ(continua.size(), 3);
  EXPECT_TRUE(continua[2].startsWith(QStringLiteral("Continua|-1|")));
  EXPECT_EQ(s.GetTransacoesEfetuadas().Count(), 0);
}

TEST_F(SiTefTeste, CodigoDaLojaInvalido) {
  FakeLibrary::SetAnswer("CLISITEF_CONFIG", "2");
  TSITEF& s = Novo();
  try {
    s.InicializaDia();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TSITEF.InicializaDia\rCódigo da loja inválido"));
  }
  EXPECT_FALSE(s.EfetuaTransacao(Credito(Currency(10))));
  EXPECT_TRUE(Chamadas(QStringLiteral("Inicia|")).isEmpty());

  TConfiguracaoTEF f;
  f.Tipo = 1;
  f.SiTef = cfg;
  try {
    TTEFFactory::GetTTEF(f);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TTEFFactory.GetTTEF: TSITEF.InicializaDia\r")));
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Código da loja inválido")));
  }
}

TEST_F(SiTefTeste, PrivateLabelNaoChamaABiblioteca) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  TTransacao t = Credito(Currency(10));
  t.Tipo = ttPrivateLabel;
  EXPECT_FALSE(s.EfetuaTransacao(t));
  EXPECT_TRUE(Chamadas(QStringLiteral("Inicia|")).isEmpty());
}

TEST_F(SiTefTeste, DebitoParceladoEmDezembroPedeJaneiro) {
  agora = QDateTime(QDate(2025, 12, 20), QTime(9, 0));
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"30,506,Data", "34,504,Taxa", "0,134,4321"}));
  FakeLibrary::ClearCalls();
  s.SetValor(Currency(90));
  TTransacao t = Credito(Currency(90));
  t.Tipo = ttDebito;
  t.TipoOperacao = toPA;
  t.NumeroParcelas = 3;
  ASSERT_TRUE(s.EfetuaTransacao(t));
  const QStringList c = Chamadas(QStringLiteral("Continua|"));
  EXPECT_EQ(c[1], QStringLiteral("Continua|0|01012026|20001"));
  EXPECT_EQ(c[2], QStringLiteral("Continua|0|0,00|20001"));
  EXPECT_TRUE(Chamadas(QStringLiteral("Inicia|")).value(0).startsWith(QStringLiteral("Inicia|2|90,00|")));
  EXPECT_TRUE(Chamadas(QStringLiteral("Inicia|")).value(0).contains(QStringLiteral("|[16;17;3031;];")));
  EXPECT_EQ(s.GetNumControle(), QStringLiteral("4321"));  // a short NSU stays whole
}

TEST_F(SiTefTeste, RespostaLongaCortadaNoBuffer) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  respostaCampo = QString(30000, QLatin1Char('9'));
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"30,500,Senha"}));
  FakeLibrary::ClearCalls();
  s.SetValor(Currency(10));
  s.EfetuaTransacao(Credito(Currency(10)));
  const QStringList c = Chamadas(QStringLiteral("Continua|"));
  ASSERT_EQ(c.size(), 2);
  EXPECT_EQ(c[1], QStringLiteral("Continua|0|") + QString(20000, QLatin1Char('9')) + QStringLiteral("|20001"));
  // The answer of the masked field never reaches the log.
  EXPECT_FALSE(Ler(Caminho(QStringLiteral("TEF_CliSiTef.log"))).contains("99999"));
}

TEST_F(SiTefTeste, ResgatePremioConfirmaEReimpressaoDevolveLinhas) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"0,134,555", "0,121,PREMIO\\nRESGATADO"}));
  FakeLibrary::ClearCalls();
  EXPECT_TRUE(s.TransacaoResgatePremio(0, QString()));
  EXPECT_TRUE(Chamadas(QStringLiteral("Inicia|")).value(0).startsWith(QStringLiteral("Inicia|110|0,00|")));
  const QStringList fin = Chamadas(QStringLiteral("Finaliza|"));
  ASSERT_EQ(fin.size(), 1);
  EXPECT_TRUE(fin[0].startsWith(QStringLiteral("Finaliza|1|")));  // confirmed, not undone
  EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(QLatin1Char('\n')).toStdString();

  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"0,134,556", "0,56,1", "0,121,SEGUNDA VIA\\nCUPOM"}));
  EXPECT_TRUE(s.ReimpressaoCupom());
  EXPECT_TRUE(testsupport::UltimaChamada(Chamadas(QStringLiteral("Inicia|"))).startsWith(QStringLiteral("Inicia|112|")));
  EXPECT_EQ(s.GetImpressao(QStringLiteral("qualquer")),
            (QStringList{QStringLiteral("SEGUNDA VIA"), QStringLiteral("CUPOM")}));
}

// Backups left by a run that stopped: undone or confirmed at the next start.
class PendentesNoInicio : public TEFTeste {
 protected:
  void SetUp() override {
    TEFTeste::SetUp();
    ASSERT_TRUE(lib.Ok());
    tef.OnExibeMsg = [this](TVOZaTEFDOperacaoMensagem o, const QString& m, int& r) {
      if (o == opmOK) mensagens << m;
      r = 1;
    };
    tef.OnComandaECF = [](TVOZaTEFDOperacaoECF, TVOZaTEFDResp&, int& r) { r = 1; };
    tef.OnAguardaResp = [](const QString&, int, bool&) {};
    tef.OnComandaECFAbreVinculado = [](const QString&, const QString&, Currency, int& r) { r = 1; };
    tef.OnComandaECFImprimeVia = [](TVOZaTEFDTipoRelatorio, int, const QStringList&, int& r) { r = 1; };
    tef.OnInfoECF = [this](TVOZaTEFDInfoECF, QString& r) { r = estado; };
    TVOZaTEFDCliSiTef& b = tef.TEFCliSiTef();
    b.PathDLL = lib.Folder();
    b.OnExibeMenu = [](const QString&, const QStringList&, int&, bool&) {};
    b.OnObtemCampo = [](const QString&, int, int, int, TVOZaTEFDCliSiTefOperacaoCampo, QString&, bool&, bool&) {};
    QDir().mkpath(tef.PathBackup());
    Gravar(1, "111", "1001");
    Gravar(2, "222", "1002");
  }
  void Gravar(int n, const char* nsu, const char* doc) {
    TVOZaTEFDRespCliSiTef r;
    r.Conteudo().GravaInformacao(899, 100, QStringLiteral("CRT"));
    r.Conteudo().GravaInformacao(899, 102, QString::fromLatin1(doc));
    r.GravaInformacao(134, QString::fromLatin1(nsu));
    r.SetCNFEnviado(false);
    r.Conteudo().GravarArquivo(QDir(tef.PathBackup()).filePath(QStringLiteral("VOZa_CliSiTef_00%1.tef").arg(n)));
  }
  int Restantes() const {
    return QDir(tef.PathBackup()).entryList({QStringLiteral("VOZa_CliSiTef_*.tef")}, QDir::Files).size();
  }
  FakeLibrary lib{QStringLiteral(FAKE_CLISITEF), QStringLiteral("CliSiTef32I.dll")};
  TVOZaTEFD tef;
  QString estado;
  QStringList mensagens;
};

TEST_F(PendentesNoInicio, ImpressoraLivreConfirmaAmbos) {
  estado = QStringLiteral("L");
  tef.Inicializar(gpCliSiTef);
  const QStringList fin = Chamadas(QStringLiteral("Finaliza|"));
  ASSERT_EQ(fin.size(), 2);
  EXPECT_TRUE(fin[0].startsWith(QStringLiteral("Finaliza|1|100")));
  EXPECT_TRUE(fin[1].startsWith(QStringLiteral("Finaliza|1|100")));
  // The files come in folder-listing order: both NSUs, in either order.
  ASSERT_EQ(mensagens.size(), 1);
  const QString& m = mensagens[0];
  EXPECT_TRUE(m.startsWith(QStringLiteral("Transação TEF efetuada.\r\nFavor reimprimir último Cupom.\r\nNSU: ")));
  EXPECT_TRUE(m.contains(QStringLiteral("NSU: 111\r\n")));
  EXPECT_TRUE(m.contains(QStringLiteral("NSU: 222\r\n")));
  EXPECT_TRUE(m.endsWith(QStringLiteral("\r\n\r\n(Para Cielo utilizar os 6 últimos dígitos.)")));
  EXPECT_EQ(Restantes(), 0);
  EXPECT_TRUE(tef.Inicializado(gpCliSiTef));
}

TEST_F(PendentesNoInicio, CupomAbertoDesfazAmbos) {
  estado = QStringLiteral("N");
  tef.Inicializar(gpCliSiTef);
  const QStringList fin = Chamadas(QStringLiteral("Finaliza|"));
  ASSERT_EQ(fin.size(), 2);
  EXPECT_TRUE(fin[0].startsWith(QStringLiteral("Finaliza|0|")));
  EXPECT_TRUE(fin[1].startsWith(QStringLiteral("Finaliza|0|")));
  EXPECT_EQ(Restantes(), 0);
}

TEST_F(PendentesNoInicio, MesmoDocumentoDesfeitoUmaVez) {
  Gravar(2, "222", "1001");
  estado = QStringLiteral("N");
  tef.Inicializar(gpCliSiTef);
  EXPECT_EQ(Chamadas(QStringLiteral("Finaliza|")).size(), 1);
  EXPECT_EQ(Restantes(), 0);
}

TEST_F(SiTefTeste, PerguntasEMenusDoDialogo) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  escolha = 0;
  dialogos.Answer(IDYES);
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT",
                         Script({"21,0,Sem dois pontos;2:Outra", "20,0,", "20,0,Imprimir?", "22,0,", "0,134,77"}));
  FakeLibrary::ClearCalls();
  s.SetValor(Currency(10));
  ASSERT_TRUE(s.EfetuaTransacao(Credito(Currency(10))));
  const QStringList c = Chamadas(QStringLiteral("Continua|"));
  ASSERT_EQ(c.size(), 6);
  EXPECT_EQ(c[1], QStringLiteral("Continua|0||20001"));   // an option without a colon answers empty
  EXPECT_EQ(c[2], QStringLiteral("Continua|0|0|20001"));  // yes
  EXPECT_EQ(c[3], QStringLiteral("Continua|0|1|20001"));  // unscripted: no
  EXPECT_EQ(dialogos.texts(),
            (QStringList{QStringLiteral("CONFIRMA ?"), QStringLiteral("Imprimir?"), QStringLiteral("PRESSIONE <ENTER>")}));
}

TEST_F(SiTefTeste, DoisCartoesNoMesmoDocumentoConfirmadosDeUmaVez) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  s.SetValor(Currency(30));
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"0,134,1001"}));
  ASSERT_TRUE(s.EfetuaTransacao(Credito(Currency(10))));
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"0,134,1002"}));
  ASSERT_TRUE(s.EfetuaTransacao(Credito(Currency(20))));
  EXPECT_TRUE(QFile::exists(Backup(1)));
  EXPECT_TRUE(QFile::exists(Backup(2)));
  EXPECT_EQ(s.GetNumControle(), QStringLiteral("1002"));
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"0,134,1003"}));
  try {
    s.EfetuaTransacao(Credito(Currency::FromRaw(100)));  // nothing left to pay
    FAIL();
  } catch (const EVOZaTEFDErro& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Operação TEF deve ser limitada ao Saldo restante a Pagar"));
  }
  FakeLibrary::ClearCalls();
  ASSERT_TRUE(s.Confirmacao(ttCredito, QStringLiteral("1001")));
  // One document: the library confirms both payments with one call.
  EXPECT_EQ(Chamadas(QStringLiteral("Finaliza|")).size(), 1);
  EXPECT_FALSE(QFile::exists(Backup(1)));
  EXPECT_FALSE(QFile::exists(Backup(2)));
  EXPECT_TRUE(s.Confirmacao(ttCredito, QStringLiteral("1002")));
  EXPECT_EQ(Chamadas(QStringLiteral("Finaliza|")).size(), 1);
}

// A station killed between a sale's commit and its card's confirmation: at
// the next start each pending payment follows its sale in the database (the
// control number is the NSU's last six digits), whatever the printer's
// state; one the database cannot answer for stays for the next start.
TEST_F(SiTefTeste, NoInicioCadaPagamentoPendenteSegueSuaVenda) {
  QDir().mkpath(QDir(dir.path()).filePath(QStringLiteral("TEF")));
  auto gravar = [this](int n, const char* nsu, const char* doc) {
    TVOZaTEFDRespCliSiTef r;
    r.Conteudo().GravaInformacao(899, 100, QStringLiteral("CRT"));
    r.Conteudo().GravaInformacao(899, 102, QString::fromLatin1(doc));
    r.GravaInformacao(134, QString::fromLatin1(nsu));
    r.SetCNFEnviado(false);
    r.Conteudo().GravarArquivo(Backup(n));
  };
  gravar(1, "9000111", "1001");
  gravar(2, "9000222", "1002");
  gravar(3, "9000333", "1003");
  QStringList perguntados;
  const auto anterior = DefinirConsultaVendaCartao([&perguntados](const TIdentidadeCartao& i) {
    const QString& n = i.NumeroControle;
    perguntados << n;
    return n == QLatin1String("000111")   ? TSituacaoVendaCartao::Gravada
           : n == QLatin1String("000222") ? TSituacaoVendaCartao::NaoGravada
                                          : TSituacaoVendaCartao::Desconhecida;
  });
  TSITEF& s = Novo();
  s.InicializaDia();
  DefinirConsultaVendaCartao(anterior);
  perguntados.sort();
  EXPECT_EQ(perguntados, (QStringList{QStringLiteral("000111"), QStringLiteral("000222"), QStringLiteral("000333")}));
  QStringList fin = Chamadas(QStringLiteral("Finaliza|"));
  fin.sort();
  ASSERT_EQ(fin.size(), 2);
  EXPECT_TRUE(fin[0].startsWith(QStringLiteral("Finaliza|0|1002"))) << fin[0].toStdString();
  EXPECT_TRUE(fin[1].startsWith(QStringLiteral("Finaliza|1|1001"))) << fin[1].toStdString();
  EXPECT_FALSE(QFile::exists(Backup(1)));
  EXPECT_FALSE(QFile::exists(Backup(2)));
  EXPECT_TRUE(QFile::exists(Backup(3)));
  const QString m = dialogos.texts().join(QLatin1Char('\n'));
  EXPECT_TRUE(m.contains(QStringLiteral("confirmado: a venda dele está gravada.\r\nNSU: 9000111")));
  EXPECT_TRUE(m.contains(QStringLiteral("desfeito: a venda dele não foi gravada.\r\nNSU: 9000222")));
  EXPECT_TRUE(m.contains(QStringLiteral("NSU: 9000333")));
}

// The start settles the earlier run's cards and then empties the journal it
// left: a confirmed card's entry never moves to the waiting file with the
// next sale, so that sale's refused card is undone at once (and the cashier
// is told to reprint its receipt, which never came out); a card the start
// could not settle (its backup kept) waits in that file instead.
TEST_F(SiTefTeste, AStartThatSettledTheCardsEmptiesTheJournalTheyWereIn) {
  QDir().mkpath(QDir(dir.path()).filePath(QStringLiteral("TEF")));
  for (const bool consultaResponde : {true, false}) {
    SCOPED_TRACE(consultaResponde ? "settled" : "kept");
    TVOZaTEFDRespCliSiTef r;
    r.Conteudo().GravaInformacao(899, 100, QStringLiteral("CRT"));
    r.Conteudo().GravaInformacao(899, 102, QStringLiteral("1001"));
    r.GravaInformacao(134, QStringLiteral("9000111"));
    r.SetCNFEnviado(false);
    r.Conteudo().GravarArquivo(Backup(1));
    {
      TListaTransacoesEfetuadas diario;
      auto e = std::make_unique<TTransacaoEfetuada>();
      e->NumeroControle = QStringLiteral("000111");
      e->ValorOperacao = Currency(10);
      diario.Add(std::move(e));
      diario.GravarArquivo();
    }
    const auto anterior = DefinirConsultaVendaCartao([consultaResponde](const TIdentidadeCartao&) {
      return consultaResponde ? TSituacaoVendaCartao::Gravada : TSituacaoVendaCartao::Desconhecida;
    });
    TConfiguracaoTEF f;
    f.Tipo = 1;
    f.SiTef = cfg;
    FakeLibrary::ClearCalls();
    auto t = TTEFFactory::GetTTEF(f);
    DefinirConsultaVendaCartao(anterior);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetTransacoesEfetuadas().Count(), 0);
    TListaTransacoesEfetuadas arquivo;
    arquivo.LerArquivo();
    EXPECT_EQ(arquivo.Count(), 0);
    EXPECT_EQ(QFile::exists(Backup(1)), !consultaResponde);
    EXPECT_EQ(HaCartoesPendentesTEF(), !consultaResponde);
    if (consultaResponde) {
      EXPECT_EQ(Chamadas(QStringLiteral("Finaliza|")).size(), 1);
      // Killed before its receipt was printed: the start says to reprint it.
      EXPECT_TRUE(dialogos.texts().join(' ').contains(QStringLiteral(
          "Comprovante do pagamento com cartão não impresso; reimprima-o pelo menu do TEF: 000111 (R$ 10,00)")))
          << dialogos.texts().join(" | ").toStdString();
      // The next sale's refused card: undone at once, nothing kept for later.
      t->GuardarPendentesParaInicio();
      EXPECT_FALSE(HaCartoesPendentesTEF());
      FakeLibrary::ClearCalls();
      EXPECT_TRUE(t->FinalizaTransacao());
      EXPECT_FALSE(HaCartoesPendentesTEF());
    }
    t.reset();
    QFile::remove(Backup(1));
    QFile::remove(ArquivoCartoesPendentesTEF());
  }
}

// Each payment keeps the answer of its own transaction, even when the journal
// no longer lines up with the client's pending answers; an NSU whose control
// number is already in the journal, or already paid a stored sale, is
// refused: the client undoes the sale's pending answers together, so the
// earlier card goes too and leaves the journal, and the cashier is told.
TEST_F(SiTefTeste, CadaPagamentoTemARespostaDaSuaTransacaoEUmNSURepetidoERecusado) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  s.SetValor(Currency(60));
  FakeLibrary::SetAnswer("CLISITEF_SCRIPTS", "0,134,9000111\n0,121,VIA UM\n--\n0,134,9000222\n0,121,VIA DOIS\n"
                                             "--\n0,134,1000222\n0,121,VIA REPETIDA");
  ASSERT_TRUE(s.EfetuaTransacao(Credito(Currency(10))));
  s.GetTransacoesEfetuadas().Clear();  // the journal emptied while the client still holds 000111
  ASSERT_TRUE(s.EfetuaTransacao(Credito(Currency(20))));
  EXPECT_EQ(s.GetNumControle(), QStringLiteral("000222"));
  ASSERT_EQ(s.GetTransacoesEfetuadas().Count(), 1);
  EXPECT_EQ(s.GetImpressao(QStringLiteral("000222")), QStringList{QStringLiteral("VIA DOIS")});

  FakeLibrary::ClearCalls();
  EXPECT_FALSE(s.EfetuaTransacao(Credito(Currency(30))));  // 1000222: control number 000222 again
  EXPECT_TRUE(s.GetNumControle().isEmpty());
  const QStringList fin = Chamadas(QStringLiteral("Finaliza|"));
  ASSERT_FALSE(fin.isEmpty());
  for (const QString& f : fin) EXPECT_TRUE(f.startsWith(QStringLiteral("Finaliza|0|"))) << f.toStdString();
  EXPECT_EQ(s.GetTransacoesEfetuadas().Count(), 0);
  EXPECT_FALSE(QFile::exists(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini"))));
  EXPECT_TRUE(s.Componente().RespostasPendentes().Count() == 0);
  ASSERT_FALSE(dialogos.texts().isEmpty());  // after the library's own words of the undo
  EXPECT_EQ(dialogos.texts().last(),
            QStringLiteral("O cartão aprovado tem o NSU 1000222, que repete o controle 000222 de um pagamento já "
                           "registrado: ele foi recusado.\rComo a operadora desfaz juntos os cartões da mesma venda, os "
                           "pagamentos com cartão desta venda (controle 000222) também foram desfeitos: nada foi "
                           "cobrado neles. Passe os cartões outra vez."));
  FakeLibrary::ClearCalls();
  EXPECT_TRUE(s.Confirmacao(ttCredito, QString()));
  EXPECT_TRUE(Chamadas(QStringLiteral("Finaliza|")).isEmpty());  // nothing left to confirm
}

// A control number a stored sale's payment recorded is a repeat too; while
// a stored sale's card waits for its confirmation no undo runs (it would take
// that card): the sale's cards wait for the next start, out of the pending
// answers a later confirmation would take.
TEST_F(SiTefTeste, UmNSUJaPagoNumaVendaGravadaERecusadoSemDesfazerOCartaoQueAguarda) {
  const auto anterior = SoGravada(QStringLiteral("000777"));
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  s.SetValor(Currency(60));
  FakeLibrary::SetAnswer("CLISITEF_SCRIPTS", "0,134,000777\n0,121,VIA VELHA\n--\n0,134,000301\n0,121,VIA NOVA\n"
                                             "--\n0,134,000777\n0,121,VIA VELHA");
  FakeLibrary::ClearCalls();
  EXPECT_FALSE(s.EfetuaTransacao(Credito(Currency(10))));
  EXPECT_TRUE(Chamadas(QStringLiteral("Finaliza|")).value(0).startsWith(QStringLiteral("Finaliza|0|")));
  EXPECT_TRUE(dialogos.texts().join(QLatin1Char('\n')).endsWith(QStringLiteral("Ele foi desfeito: nada foi cobrado nele. Passe o "
                                                                "cartão outra vez.")))
      << dialogos.texts().join(QLatin1Char('\n')).toStdString();

  // A stored sale's card (000555) waits for its confirmation.
  CartaoAguardandoConfirmacao(QStringLiteral("000555"));
  ASSERT_TRUE(s.EfetuaTransacao(Credito(Currency(20))));
  FakeLibrary::ClearCalls();
  dialogos.clear();
  EXPECT_FALSE(s.EfetuaTransacao(Credito(Currency(30))));
  EXPECT_TRUE(Chamadas(QStringLiteral("Finaliza|")).isEmpty());
  EXPECT_EQ(s.GetTransacoesEfetuadas().Count(), 0);
  EXPECT_EQ(s.Componente().RespostasPendentes().Count(), 0);
  TListaTransacoesEfetuadas guardados;
  LerCartoesPendentesTEF(guardados);
  ASSERT_EQ(guardados.Count(), 2);
  EXPECT_EQ(guardados[1]->NumeroControle, QStringLiteral("000301"));
  EXPECT_TRUE(dialogos.texts().join(QLatin1Char('\n')).endsWith(QStringLiteral("não puderam ser desfeitos agora: não valem para esta "
                                                                "venda e são desfeitos ao iniciar o sistema. Receba os "
                                                                "pagamentos com cartão outra vez.")));

  // The next start undoes both, the repeat by its own NSU although its
  // control number names a stored sale.
  dialogos.clear();
  Novo().InicializaDia();
  DefinirConsultaVendaCartao(anterior);
  const QString inicio = dialogos.texts().join(QLatin1Char('\n'));
  EXPECT_TRUE(inicio.contains(QStringLiteral("Pagamento TEF desfeito: a venda dele não foi gravada.")))
      << inicio.toStdString();
  EXPECT_FALSE(inicio.contains(QStringLiteral("confirmado")));
  EXPECT_TRUE(inicio.contains(QStringLiteral("NSU: 000777")));
  EXPECT_TRUE(inicio.contains(QStringLiteral("NSU: 000301")));
  EXPECT_FALSE(QFile::exists(Backup(2)));
  EXPECT_FALSE(QFile::exists(Backup(3)));
}

// Giving up a payment while a stored sale's card waits for its confirmation:
// the client's undo would take that card too, so the payment's card waits for
// the next start (out of the pending answers a later confirmation would
// take), which undoes it.
TEST_F(SiTefTeste, DesistirDoPagamentoComUmCartaoAguardandoNaoDesfazOCartaoDaVendaGravada) {
  const auto anterior = SoGravada(QStringLiteral("000555"));
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  s.SetValor(Currency(20));
  CartaoAguardandoConfirmacao(QStringLiteral("000555"));
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", "0,134,000301\n0,121,VIA NOVA");
  ASSERT_TRUE(s.EfetuaTransacao(Credito(Currency(20))));
  FakeLibrary::ClearCalls();
  dialogos.clear();
  EXPECT_TRUE(s.FinalizaTransacao());
  EXPECT_TRUE(Chamadas(QStringLiteral("Finaliza|")).isEmpty());
  EXPECT_EQ(s.Componente().RespostasPendentes().Count(), 0);
  TListaTransacoesEfetuadas guardados;
  LerCartoesPendentesTEF(guardados);
  ASSERT_EQ(guardados.Count(), 2);
  EXPECT_EQ(guardados[1]->NumeroControle, QStringLiteral("000301"));
  EXPECT_EQ(dialogos.texts().join(QLatin1Char('\n')),
            QStringLiteral("Os pagamentos com cartão desta venda (controle 000301) não puderam ser desfeitos agora: "
                           "não valem para esta venda e são desfeitos ao iniciar o sistema."));

  dialogos.clear();
  Novo().InicializaDia();
  DefinirConsultaVendaCartao(anterior);
  const QString inicio = dialogos.texts().join(QLatin1Char('\n'));
  EXPECT_TRUE(inicio.contains(QStringLiteral("Pagamento TEF desfeito: a venda dele não foi gravada."))) << inicio.toStdString();
  EXPECT_TRUE(inicio.contains(QStringLiteral("NSU: 000301"))) << inicio.toStdString();
}

// The cancel (function 200) names the payment it cancelled in field 516:
// answered by the library or typed at its prompt, the control number is its
// last six digits; without it, or refused, there is none.
TEST_F(SiTefTeste, OCancelamentoDizOControleDoPagamentoCancelado) {
  TSITEF& s = Novo();
  ASSERT_TRUE(s.InicializaDia());
  struct Caso {
    const char* script;
    const char* campo;
    const char* fim;
    bool ok;
    const char* controle;
  } casos[] = {
      {"0,516,9000555123\n0,121,CANCELAMENTO", "", "0", true, "555123"},
      {"30,516,Forneca o NSU\n0,121,CANCELAMENTO", " 000444 ", "0", true, "000444"},
      {"0,134,123\n0,121,CANCELAMENTO", "", "0", true, ""},
      {"0,516,9000555123", "", "-40", false, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.script);
    FakeLibrary::SetAnswer("CLISITEF_SCRIPT", c.script);
    FakeLibrary::SetAnswer("CLISITEF_FIM", c.fim);
    respostaCampo = QString::fromLatin1(c.campo);
    s.SetNumControle(QStringLiteral("999999"));
    EXPECT_EQ(s.CancelamentoPagamento(QString()), c.ok);
    EXPECT_EQ(s.GetNumControle(), QString::fromLatin1(c.controle));
    EXPECT_TRUE(Chamadas(QStringLiteral("Inicia|")).last().startsWith(QStringLiteral("Inicia|200|")));
  }
}

// The library silent at the transaction's final answer: the cashier gives up
// in the wait window (a stand-in that gives up once the library holds the
// answer); the request is noted as given up and nothing else reaches the
// library until it answers; an approval that comes after is undone
// (FinalizaFuncaoSiTefInterativo without confirmation), a refusal is only
// told; a station killed meanwhile tells it at the next start.
TEST_F(SiTefTeste, ASilentLibraryIsGivenUpAndALateApprovalIsUndone) {
  const QString liberar = QDir(dir.path()).filePath(QStringLiteral("liberar"));
  const auto janela = DefinirJanelaEsperaTEF([](const QString&, int, const std::function<bool()>& terminou) {
    while (Chamadas(QStringLiteral("CLISITEF_AGUARDANDO")).isEmpty() && !terminou()) QCoreApplication::processEvents();
    return terminou();
  });
  struct Caso {
    const char* resposta;
    bool desfaz;
    const char* aviso;
  } casos[] = {
      {"0", true, "ele foi desfeito, nada foi cobrado no cartão."},
      {"-40", false, "não foi aprovado, nada foi cobrado no cartão."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta);
    QFile::remove(liberar);
    QFile::remove(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")));
    TSITEF& s = Novo();
    ASSERT_TRUE(s.InicializaDia());
    s.SetValor(Currency(10));
    FakeLibrary::SetAnswer("CLISITEF_SCRIPT", Script({"0,134,9000111", "0,121,VIA CLIENTE"}));
    FakeLibrary::SetAnswer("CLISITEF_LIBERAR", QFile::encodeName(liberar));
    FakeLibrary::ClearCalls();
    dialogos.clear();
    TTransacao t = Credito(Currency(10));
    t.Chave = NovaChaveCartao();
    EXPECT_FALSE(s.EfetuaTransacao(t));
    ASSERT_EQ(s.GetTransacoesEfetuadas().Count(), 1);
    EXPECT_TRUE(s.GetTransacoesEfetuadas()[0]->Abandonado);
    EXPECT_TRUE(dialogos.texts().join(' ').contains(QStringLiteral("foi abandonado"))) << dialogos.texts().join(' ').toStdString();
    EXPECT_TRUE(ChamadaTEFAbandonadaEmCurso());
    EXPECT_ANY_THROW(s.EfetuaTransacao(Credito(Currency(10))));  // nothing else reaches the library
    const QString morta = QDir(dir.path()).filePath(QStringLiteral("morta.ini"));
    QFile::remove(morta);
    ASSERT_TRUE(QFile::copy(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")), morta));
    {
      QSaveFile f(liberar);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.resposta);
      ASSERT_TRUE(f.commit());
    }
    ASSERT_TRUE(AguardarChamadaTEFAbandonada(60000));
    EXPECT_EQ(Chamadas(QStringLiteral("Finaliza|0|")).size(), c.desfaz ? 1 : 0);
    EXPECT_TRUE(Chamadas(QStringLiteral("Finaliza|1|")).isEmpty());
    ASSERT_FALSE(dialogos.texts().isEmpty());
    EXPECT_TRUE(dialogos.texts().last().contains(QString::fromUtf8(c.aviso))) << dialogos.texts().last().toStdString();
    // What a kill before the answer left, and the next start.
    cliente.reset();
    FakeLibrary::SetAnswer("CLISITEF_LIBERAR", "");
    QFile::remove(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")));
    ASSERT_TRUE(QFile::copy(morta, Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini"))));
    dialogos.clear();
    TConfiguracaoTEF f;
    f.Tipo = 1;
    f.SiTef = cfg;
    auto novo = TTEFFactory::GetTTEF(f);
    ASSERT_TRUE(novo);
    EXPECT_EQ(novo->GetTransacoesEfetuadas().Count(), 0);
    EXPECT_TRUE(dialogos.texts().join(' ').contains(
        QStringLiteral("Pagamento com cartão abandonado quando o TEF não respondeu")))
        << dialogos.texts().join(' ').toStdString();
  }
  DefinirJanelaEsperaTEF(janela);
}
