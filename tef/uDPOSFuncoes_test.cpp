#include "tef/TEFTeste.h"
#include "tef/uDLLDPOS.h"
#include "tef/uDPOSFuncoes.h"
#include "tef/uEsperaTEF.h"
#include "tef/uTEFFactory.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

using testsupport::FakeLibrary;

namespace {
// A log of 266 characters with the texts at their 1-based positions.
QByteArray Log(std::initializer_list<std::pair<int, const char*>> campos) {
  QByteArray l(266, ' ');
  for (const auto& [pos, texto] : campos) l.replace(pos - 1, int(qstrlen(texto)), texto);
  return l;
}
QStringList Campos(const QString& chamada) { return chamada.split(QLatin1Char('|')); }
}  // namespace

class DPOSTeste : public TEFTeste {
 protected:
  void SetUp() override {
    TEFTeste::SetUp();
    ASSERT_TRUE(lib.Ok());
    DefinirPastaDPOS(lib.Folder());
    ASSERT_TRUE(cupons.isValid());
    cfg.CaminhoCupom = cupons.path();
    FakeLibrary::SetAnswer("DPOS_CUPOM", QFile::encodeName(cupons.path()));
    FakeLibrary::SetAnswer("DPOS_TEXTO", "COMPROVANTE TEF\\nVALOR 12,50");
  }
  void TearDown() override {
    DefinirPastaDPOS(QString());
    TEFTeste::TearDown();
  }
  static TTransacao Transacao(TTipoTransacao tipo, TTipoOperacao op, int parcelas) {
    TTransacao t;
    t.NomeFormaPG = QStringLiteral("[04] CARTÃO");
    t.Tipo = tipo;
    t.Valor = Currency::FromRaw(125000);
    t.COO = 345;
    t.TipoOperacao = op;
    t.NumeroParcelas = parcelas;
    return t;
  }
  FakeLibrary lib{QStringLiteral(FAKE_DPOS), QStringLiteral("DPOSDRV.DLL")};
  QTemporaryDir cupons;
  TConfiguracaoDPOS cfg;
};

TEST_F(DPOSTeste, CreditoAVistaEnviaCamposFixos) {
  TDPOS d(cfg);
  ASSERT_TRUE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
  EXPECT_EQ(Chamadas(QStringLiteral("TransacaoCartaoCreditoCompleta|")),
            QStringList{QStringLiteral(
                "TransacaoCartaoCreditoCompleta|000000001250|000345||AV|01|000000000000|000000000000|N|")});
  EXPECT_EQ(d.GetNumControle(), QStringLiteral("000123"));
  ASSERT_EQ(d.GetTransacoesEfetuadas().Count(), 1);
  EXPECT_EQ(d.GetTransacoesEfetuadas()[0]->Comprovante1Via,
            (QStringList{QStringLiteral("COMPROVANTE TEF"), QStringLiteral("VALOR 12,50")}));
  EXPECT_EQ(d.GetImpressao(QStringLiteral("123")),
            (QStringList{QStringLiteral("COMPROVANTE TEF"), QStringLiteral("VALOR 12,50")}));
  EXPECT_TRUE(d.GetImpressao(QStringLiteral("999")).isEmpty());
  EXPECT_FALSE(DPOSCarregada());  // released after the operation

  FakeLibrary::SetAnswer("DPOS_TEXTO", "SEGUNDA VIA");
  ASSERT_TRUE(d.ReimpressaoCupom());
  EXPECT_EQ(d.GetImpressao(QStringLiteral("123")), QStringList{QStringLiteral("SEGUNDA VIA")});
  EXPECT_TRUE(QFile::exists(QDir(cupons.path()).filePath(QStringLiteral("ULTIMO.PRN"))));
}

TEST_F(DPOSTeste, DebitoParceladoDatasDosMeses) {
  TDPOS d(cfg);
  ASSERT_TRUE(d.EfetuaTransacao(Transacao(ttDebito, toPA, 3)));
  const QStringList c = Chamadas(QStringLiteral("TransacaoCartaoDebitoCompleta|"));
  ASSERT_EQ(c.size(), 3);
  const char* datas[] = {"01122025", "01012026", "01022026"};
  for (int i = 0; i < 3; ++i) {
    const QStringList f = Campos(c[i]);
    EXPECT_EQ(f[4], QStringLiteral("PC"));
    EXPECT_EQ(f[5], QStringLiteral("03"));
    EXPECT_EQ(f[6], QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(f[7], QString::fromLatin1(datas[i]));
    EXPECT_EQ(f[11], QString());
  }
  EXPECT_EQ(Campos(c[0])[3], QString());  // empty on the way in
}

TEST_F(DPOSTeste, Codigo11) {
  FakeLibrary::SetAnswer("DPOS_RET", "11");
  TDPOS d(cfg);
  try {
    d.EfetuaTransacao(Transacao(ttCredito, toAV, 1));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Transação não efetuada."));
  }
  EXPECT_FALSE(d.EfetuaTransacao(Transacao(ttDebito, toAV, 1)));  // refused debit: false, no exception
  try {
    d.Confirmacao(ttCredito, QStringLiteral("000123"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TDPOS.Confirmacao\rTransação não efetuada."));
  }
  EXPECT_EQ(d.GetTransacoesEfetuadas().Count(), 0);
}

TEST_F(DPOSTeste, DadosNFCeDosLogs) {
  struct Caso {
    const char* bandeira;
    const char* validade;
    const char* rede;
    int esperada;
    const char* validadeEsperada;
    const char* instituicao;
  } casos[] = {{"0005", "0530", "0095", 7, "05/30", "Indefinida"},
               {"0023", "3005", "0007", 6, "05/30", "Redecard"},
               {"0040", "", "17", 99, "00/00", "Amex"}};
  for (const Caso& c : casos) {
    FakeLibrary::SetAnswer("DPOS_LOG", Log({{74, "4321"}, {99, c.validade}, {167, "AB1234"}, {252, c.rede}}));
    FakeLibrary::SetAnswer("DPOS_LOGEXT", Log({{51, "000000000150"}, {75, c.bandeira}, {120, "11222333000181"},
                                               {170, "MARIA SOUZA"}}));
    TDPOS d(cfg);
    ASSERT_TRUE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
    const TDadosNFCe n = d.GetDadosNFCe();
    EXPECT_EQ(n.Bandeira, c.esperada) << c.bandeira;
    EXPECT_EQ(n.DataExpiracao, QString::fromLatin1(c.validadeEsperada)) << c.validade;
    EXPECT_EQ(n.InstituicaoFinanceira, QString::fromUtf8(c.instituicao)) << c.rede;
    EXPECT_EQ(n.UltimosQuatroDigitos, QStringLiteral("4321"));
    EXPECT_EQ(n.NumeroAutorizacao, QStringLiteral("AB1234"));
    EXPECT_EQ(n.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(n.DonoCartao, QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(n.BinCartao, QStringLiteral("000000"));
    EXPECT_EQ(d.GetDesconto(), Currency::FromRaw(15000));
    EXPECT_EQ(d.GetTransacoesEfetuadas()[0]->ValorOperacao, Currency(11));
  }
}

TEST_F(DPOSTeste, SemBiblioteca) {
  QTemporaryDir vazia;
  DefinirPastaDPOS(vazia.path());
  TDPOS d(cfg);
  EXPECT_FALSE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
  EXPECT_TRUE(d.InicializaDia());
  EXPECT_TRUE(d.FinalizaDia());
  try {
    d.FinalizaTransacao();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TDPOS.FinalizaTransacao\rTransação não efetuada."));
  }
}

TEST_F(DPOSTeste, BibliotecaParcialResponde11SemChamar) {
  FakeLibrary parcial(QStringLiteral(FAKE_DPOS_PARCIAL), QStringLiteral("DPOSDRV.DLL"));
  DefinirPastaDPOS(parcial.Folder());
  TDPOS d(cfg);
  EXPECT_THROW(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)), Exception);
  EXPECT_TRUE(d.InicializaDia());
  EXPECT_TRUE(Chamadas(QStringLiteral("TransacaoCartao")).isEmpty());
  EXPECT_EQ(Chamadas(QStringLiteral("InicializaDPOS")).size(), 1);
}

TEST_F(DPOSTeste, FabricaAbreODia) {
  TConfiguracaoTEF f;
  f.Tipo = 0;
  f.DPOS = cfg;
  f.NomeAutomacao = QStringLiteral("TARV SISTEMAS");
  f.VersaoAutomacao = QStringLiteral("3.0.0.0");
  auto t = TTEFFactory::GetTTEF(f);
  ASSERT_TRUE(t);
  const QStringList c = testsupport::FakeLibrary::Calls();
  ASSERT_EQ(c.size(), 3);
  EXPECT_EQ(c[0], QStringLiteral("FinalizaTransacao"));
  EXPECT_EQ(c[1], QStringLiteral("InicializaDPOS"));
  EXPECT_EQ(c[2], QStringLiteral("IdentificacaoAutomacaoComercial|TARV SISTEMAS       |3.0.0.0             |1"));
  f.Tipo = 7;
  EXPECT_FALSE(TTEFFactory::GetTTEF(f));
}

// A library planted where others can write (its folder, or the file itself)
// is refused with the reason, and none of its code runs.
TEST_F(DPOSTeste, UmaBibliotecaQueOutrosPodemAlterarNaoECarregada) {
  struct Caso {
    const char* nome;
    QFileDevice::Permissions pasta, arquivo;
    const char* motivo;
  };
  const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  for (const Caso& c : {Caso{"pasta aberta", dono | QFileDevice::WriteOther | QFileDevice::ExeOther, dono,
                             "A pasta das bibliotecas"},
                        Caso{"arquivo aberto", dono, dono | QFileDevice::WriteOther, "A biblioteca"}}) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(QFile::setPermissions(lib.Folder(), c.pasta));
    ASSERT_TRUE(QFile::setPermissions(lib.Path(), c.arquivo));
    FakeLibrary::ClearCalls();
    QString motivo;
    EXPECT_FALSE(CarregarDPOS(&motivo));
    EXPECT_TRUE(motivo.contains(QString::fromLatin1(c.motivo))) << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(QStringLiteral("pode ser alterada por outros usuários"))) << motivo.toStdString();
    EXPECT_FALSE(DPOSCarregada());
    TDPOS d(cfg);
    EXPECT_ANY_THROW(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
    // The CliSiTef back end's loader refuses it alike.
    void* f = nullptr;
    QString erro;
    EXPECT_FALSE(CarregarFuncaoDLL(lib.Path(), QStringLiteral("TransacaoCartaoCreditoCompleta"), f, &erro));
    EXPECT_EQ(f, nullptr);
    EXPECT_TRUE(erro.contains(QStringLiteral("pode ser alterada por outros usuários"))) << erro.toStdString();
    EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
  }
  QFile::setPermissions(lib.Folder(), dono);
  QFile::setPermissions(lib.Path(), dono);
  TDPOS d(cfg);
  EXPECT_TRUE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
}

// Only the library's approval (0) with its control number approves; any
// other answer, and a debit refused at any of its calls, is refused, and
// what may have been approved is undone at once (no other card waits).
TEST_F(DPOSTeste, SoAAprovacaoComNumeroAprova) {
  struct Caso {
    TTipoTransacao tipo;
    int parcelas;
    const char* ret;
    const char* debito;
    const char* controle;
    bool aprovado;
    int chamadas;  // debit calls made
    bool desfeito;
  } casos[] = {
      {ttCredito, 1, "0", "", "000123", true, 0, false},
      {ttCredito, 1, "1", "", "000123", false, 0, true},
      {ttCredito, 1, "5", "", "000123", false, 0, true},
      {ttVoucher, 1, "-1", "", "000123", false, 0, true},
      {ttCredito, 1, "99", "", "000123", false, 0, true},
      {ttCredito, 1, "0", "", "      ", false, 0, true},  // a blank number
      {ttDebito, 3, "0", "0,0,0", "000123", true, 3, false},
      {ttDebito, 3, "0", "0,11,0", "000123", false, 2, true},
      {ttDebito, 3, "0", "11,0,0", "000123", false, 1, false},
      {ttDebito, 3, "0", "0,0,11", "000123", false, 3, true},
      {ttDebito, 1, "0", "5", "000123", false, 1, true},
  };
  for (const Caso& c : casos) {
    const QString nome = QStringLiteral("%1/%2/%3").arg(c.ret, c.debito, c.controle);
    FakeLibrary::ClearCalls();
    FakeLibrary::SetAnswer("DPOS_RET", c.ret);
    FakeLibrary::SetAnswer("DPOS_RET_DEBITO", c.debito);
    FakeLibrary::SetAnswer("DPOS_CONTROLE", c.controle);
    TDPOS d(cfg);
    d.GetTransacoesEfetuadas().SetArquivoDeDados(Caminho(QStringLiteral("diario.ini")));
    EXPECT_EQ(d.EfetuaTransacao(Transacao(c.tipo, toPA, c.parcelas)), c.aprovado) << nome.toStdString();
    EXPECT_EQ(d.GetTransacoesEfetuadas().Count(), c.aprovado ? 1 : 0) << nome.toStdString();
    if (c.aprovado) {
      EXPECT_EQ(d.GetTransacoesEfetuadas()[0]->NumeroControle, QStringLiteral("000123"));
    }
    if (c.tipo == ttDebito) {
      EXPECT_EQ(Chamadas(QStringLiteral("TransacaoCartaoDebitoCompleta|")).size(), c.chamadas) << nome.toStdString();
    }
    EXPECT_EQ(Chamadas(QStringLiteral("FinalizaTransacao")).size(), c.desfeito ? 1 : 0) << nome.toStdString();
  }
}

// With a first card of the sale waiting, a refused second one is not undone
// on its own (the client would undo the first with it): the sale's end does.
TEST_F(DPOSTeste, RecusaComOutroCartaoEsperandoNaoDesfazOPrimeiro) {
  TDPOS d(cfg);
  d.GetTransacoesEfetuadas().SetArquivoDeDados(Caminho(QStringLiteral("diario.ini")));
  ASSERT_TRUE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
  FakeLibrary::SetAnswer("DPOS_RET", "5");
  EXPECT_FALSE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
  EXPECT_TRUE(Chamadas(QStringLiteral("FinalizaTransacao")).isEmpty());
  EXPECT_EQ(d.GetTransacoesEfetuadas().Count(), 1);
}

// The same control number twice is refused as a repeat; each payment prints
// the receipt of its own answer; a stale receipt file left from an earlier
// day is never printed for a new payment; a settled payment's file goes.
TEST_F(DPOSTeste, NumeroRepetidoEComprovanteVelho) {
  TDPOS d(cfg);
  d.GetTransacoesEfetuadas().SetArquivoDeDados(Caminho(QStringLiteral("diario.ini")));
  FakeLibrary::SetAnswer("DPOS_TEXTO", "PRIMEIRO");
  ASSERT_TRUE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
  FakeLibrary::SetAnswer("DPOS_TEXTO", "SEGUNDO");
  EXPECT_FALSE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));  // 000123 again
  ASSERT_EQ(d.GetTransacoesEfetuadas().Count(), 1);
  EXPECT_EQ(d.GetImpressao(QStringLiteral("000123")), QStringList{QStringLiteral("PRIMEIRO")});

  // 000777.001 from an earlier day; the library answers 000777 without a receipt.
  const QString velho = QDir(cupons.path()).filePath(QStringLiteral("000777.001"));
  {
    QFile f(velho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CUPOM DE ONTEM\r\n");
    f.flush();
    // A day before the file system's own now (whatever the station's clock).
    ASSERT_TRUE(f.setFileTime(QFileInfo(velho).lastModified().addDays(-1), QFileDevice::FileModificationTime));
  }
  FakeLibrary::SetAnswer("DPOS_CUPOM", "");
  FakeLibrary::SetAnswer("DPOS_CONTROLE", "000777");
  ASSERT_TRUE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
  EXPECT_TRUE(d.GetImpressao(QStringLiteral("000777")).isEmpty());

  // Nor a file written a moment before the payment, in the same second:
  // only what the payment's own transaction wrote is its receipt.
  const QString recente = QDir(cupons.path()).filePath(QStringLiteral("000888.001"));
  {
    QFile f(recente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CUPOM DE OUTRO PAGAMENTO\r\n");
  }
  FakeLibrary::SetAnswer("DPOS_CONTROLE", "000888");
  ASSERT_TRUE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
  EXPECT_TRUE(d.GetImpressao(QStringLiteral("000888")).isEmpty());

  ASSERT_TRUE(d.Confirmacao(ttCredito, QStringLiteral("000123")));
  EXPECT_FALSE(QFile::exists(QDir(cupons.path()).filePath(QStringLiteral("000123.001"))));
  EXPECT_EQ(Chamadas(QStringLiteral("ConfirmaCartaoCredito|")).size(), 1);
}

// At start the cards an earlier run left unconfirmed follow their sales: the
// one whose sale is stored is confirmed, the other undone; while the
// database cannot say, nothing is undone and both wait for the next start.
TEST_F(DPOSTeste, NoInicioCadaCartaoSegueSuaVenda) {
  auto gravar = [this] {
    TListaTransacoesEfetuadas diario;
    diario.SetArquivoDeDados(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")));
    for (const char* n : {"000111", "000222"}) {
      auto e = std::make_unique<TTransacaoEfetuada>();
      e->NumeroControle = QString::fromLatin1(n);
      e->Tipo = ttCredito;
      e->ValorOperacao = Currency(20);
      diario.Add(std::move(e));
    }
    diario.GravarArquivo();
  };
  TConfiguracaoTEF f;
  f.Tipo = 0;
  f.DPOS = cfg;
  testsupport::DialogHook hook;
  struct Caso {
    TSituacaoVendaCartao a, b;
    QStringList confirmados;
    bool desfaz;
    int pendentes;
  } casos[] = {
      {TSituacaoVendaCartao::Gravada, TSituacaoVendaCartao::NaoGravada, {QStringLiteral("000111")}, true, 0},
      {TSituacaoVendaCartao::Gravada, TSituacaoVendaCartao::Desconhecida, {QStringLiteral("000111")}, false, 1},
  };
  for (const Caso& c : casos) {
    gravar();
    QFile::remove(ArquivoCartoesPendentesTEF());
    FakeLibrary::ClearCalls();
    const auto anterior = DefinirConsultaVendaCartao([&c](const TIdentidadeCartao& i) {
      const QString& n = i.NumeroControle;
      return n == QLatin1String("000111") ? c.a : c.b;
    });
    auto t = TTEFFactory::GetTTEF(f);
    DefinirConsultaVendaCartao(anterior);
    ASSERT_TRUE(t);
    QStringList confirmados;
    for (const QString& l : Chamadas(QStringLiteral("ConfirmaCartaoCredito|"))) confirmados << l.section(QLatin1Char('|'), 1);
    EXPECT_EQ(confirmados, c.confirmados);
    EXPECT_EQ(Chamadas(QStringLiteral("FinalizaTransacao")).size(), c.desfaz ? 1 : 0);
    EXPECT_EQ(t->GetTransacoesEfetuadas().Count(), 0);
    TListaTransacoesEfetuadas pendentes;
    LerCartoesPendentesTEF(pendentes);
    EXPECT_EQ(pendentes.Count(), c.pendentes);
    if (c.pendentes) {
      EXPECT_EQ(pendentes[0]->NumeroControle, QStringLiteral("000222"));
    }
    ASSERT_FALSE(hook.texts().isEmpty());
    EXPECT_TRUE(hook.texts().last().contains(QStringLiteral("confirmado, pois a venda dele está gravada: 000111")));
  }
}

// The station killed at each moment of a card sale and started again; the
// network's control number 000123 came round, sale 1 (another request) being
// stored with it.  What each kill leaves in the journal is what the sale had
// noted by then; the start confirms a card once, with its own sale, or undoes
// it with words, and a second start sends nothing.
TEST_F(DPOSTeste, EachKillMomentOfACardSaleIsSettledOnceByItsOwnSale) {
  TConfiguracaoTEF f;
  f.Tipo = 0;
  f.DPOS = cfg;
  testsupport::DialogHook hook;
  const QString chaveVenda1 = NovaChaveCartao();
  struct Caso {
    const char* momento;
    bool gravada;             // the sale reached the server
    bool impresso, enviada;   // what the sale noted before the kill
    int confirmacoes;         // ConfirmaCartaoCredito calls at the start
    const char* aviso;
  } casos[] = {
      {"aprovado, antes de gravar", false, false, false, 0,
       "Pagamento com cartão desfeito, pois a venda dele não foi gravada: 000123 (R$ 12,50)"},
      {"gravada, antes do comprovante", true, false, false, 1,
       "Pagamento com cartão confirmado, pois a venda dele está gravada: 000123 (R$ 12,50)\r"
       "Comprovante do pagamento com cartão não impresso; reimprima-o pelo menu do TEF: 000123 (R$ 12,50)"},
      {"impresso, antes de confirmar", true, true, false, 1,
       "Pagamento com cartão confirmado, pois a venda dele está gravada: 000123 (R$ 12,50)"},
      {"confirmado, antes de anotar", true, true, true, 0,
       "Pagamento com cartão confirmado, pois a venda dele está gravada: 000123 (R$ 12,50)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.momento);
    QFile::remove(ArquivoCartoesPendentesTEF());
    QString chave;
    {
      TDPOS d(cfg);
      TTransacao t = Transacao(ttCredito, toAV, 1);
      t.Chave = chave = NovaChaveCartao();
      ASSERT_TRUE(d.EfetuaTransacao(t));
      TTransacaoEfetuada& e = *d.GetTransacoesEfetuadas()[0];
      EXPECT_EQ(e.Momento, agora);
      e.Impresso = c.impresso;
      e.ConfirmacaoEnviada = c.enviada;
      d.GetTransacoesEfetuadas().GravarArquivo();
    }  // killed: nothing more runs
    // The database: sale 1 recorded 000123 under its own request; this
    // sale, when stored, under this request's key and amount.
    const auto anterior = DefinirConsultaVendaCartao([&](const TIdentidadeCartao& i) {
      if (i.NumeroControle != QLatin1String("000123")) return TSituacaoVendaCartao::NaoGravada;
      if (i.Chave.isEmpty() || i.Chave == chaveVenda1) return TSituacaoVendaCartao::Gravada;
      return c.gravada && i.Chave == chave && i.Valor == Currency::FromRaw(125000) ? TSituacaoVendaCartao::Gravada
                                                                                : TSituacaoVendaCartao::NaoGravada;
    });
    for (int inicio = 1; inicio <= 2; ++inicio) {
      SCOPED_TRACE(inicio);
      FakeLibrary::ClearCalls();
      hook.clear();
      auto t = TTEFFactory::GetTTEF(f);
      ASSERT_TRUE(t);
      EXPECT_EQ(Chamadas(QStringLiteral("ConfirmaCartaoCredito|")).size(), inicio == 1 ? c.confirmacoes : 0);
      if (inicio == 1) {
        ASSERT_FALSE(hook.texts().isEmpty());
        EXPECT_EQ(hook.texts().last(), QString::fromUtf8(c.aviso));
      } else {
        EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(' ').toStdString();
      }
      EXPECT_FALSE(QFile::exists(ArquivoCartoesPendentesTEF()));
    }
    DefinirConsultaVendaCartao(anterior);
  }
}

// A library that answers late or never.  The payment waits in the wait
// window (here a stand-in that lets the library answer, or gives up once the
// library is inside the call): an answer before the cashier gives up is the
// payment's; one after is undone (at once when no other card waits, with
// the sale's end otherwise) and the cashier told; a station killed while
// the library is silent undoes it at the next start, with words.
TEST_F(DPOSTeste, ALateOrSilentLibraryNeverHoldsThePaymentAndALateApprovalIsUndone) {
  const QString liberar = Caminho(QStringLiteral("liberar"));
  FakeLibrary::SetAnswer("DPOS_LIBERAR", QFile::encodeName(liberar));
  auto soltar = [&](const char* codigo) {
    QSaveFile f(liberar);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(codigo);
    ASSERT_TRUE(f.commit());
  };
  auto naChamada = [] {
    while (Chamadas(QStringLiteral("DPOS_AGUARDANDO")).isEmpty()) QCoreApplication::processEvents();
  };
  bool desistir = false;
  QStringList esperas;
  const auto janela = DefinirJanelaEsperaTEF([&](const QString& texto, int, const std::function<bool()>& terminou) {
    esperas << texto;
    naChamada();
    if (desistir) return false;
    soltar("0");
    while (!terminou()) QCoreApplication::processEvents();
    return true;
  });
  testsupport::DialogHook hook;
  struct Caso {
    const char* quando;
    bool outroCartao;     // another card of the sale waits unconfirmed
    const char* resposta;  // the library's late code; null: never (killed)
    int desfazimentos;     // FinalizaTransacao calls once it answered
    const char* aviso;
  } casos[] = {
      {"depois da desistência, aprovado", false, "0", 1, "ele foi desfeito, nada foi cobrado no cartão."},
      {"depois da desistência, recusado", false, "11", 0, "não foi aprovado, nada foi cobrado no cartão."},
      {"depois da desistência, com outro cartão", true, "0", 0, "é desfeito ao terminar a venda"},
      {"nunca: a estação é morta", false, nullptr, 1,
       "Pagamento com cartão abandonado quando o TEF não respondeu, desfeito: R$ 12,50"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quando);
    QFile::remove(liberar);
    QFile::remove(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")));
    FakeLibrary::ClearCalls();
    hook.clear();
    auto d = std::make_unique<TDPOS>(cfg);
    desistir = false;
    if (c.outroCartao) {
      ASSERT_TRUE(d->EfetuaTransacao(Transacao(ttCredito, toAV, 1)));  // answered in time
      QFile::remove(liberar);
      FakeLibrary::ClearCalls();
    }
    desistir = true;
    TTransacao t = Transacao(ttCredito, toAV, 1);
    t.Chave = NovaChaveCartao();
    EXPECT_FALSE(d->EfetuaTransacao(t));
    ASSERT_EQ(d->GetTransacoesEfetuadas().Count(), c.outroCartao ? 2 : 1);
    EXPECT_TRUE(d->GetTransacoesEfetuadas()[c.outroCartao ? 1 : 0]->Abandonado);
    ASSERT_FALSE(hook.texts().isEmpty());
    EXPECT_TRUE(hook.texts().last().contains(QStringLiteral("foi abandonado"))) << hook.texts().last().toStdString();
    EXPECT_TRUE(ChamadaTEFAbandonadaEmCurso());
    EXPECT_ANY_THROW(d->Confirmacao(ttCredito, QStringLiteral("000123")));  // nothing else reaches the library
    const QString morta = Caminho(QStringLiteral("morta.ini"));
    QFile::remove(morta);
    ASSERT_TRUE(QFile::copy(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")), morta));
    soltar(c.resposta ? c.resposta : "0");
    ASSERT_TRUE(AguardarChamadaTEFAbandonada(60000));
    if (!c.resposta) {
      // What the kill left, and the next start.
      d.reset();
      QFile::remove(Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini")));
      ASSERT_TRUE(QFile::copy(morta, Caminho(QStringLiteral("ListaTransacoesEfetuadas.ini"))));
      FakeLibrary::SetAnswer("DPOS_LIBERAR", "");
      FakeLibrary::ClearCalls();
      hook.clear();
      TConfiguracaoTEF f;
      f.Tipo = 0;
      f.DPOS = cfg;
      ASSERT_TRUE(TTEFFactory::GetTTEF(f));
      FakeLibrary::SetAnswer("DPOS_LIBERAR", QFile::encodeName(liberar));
    }
    EXPECT_EQ(Chamadas(QStringLiteral("FinalizaTransacao")).size(), c.desfazimentos);
    EXPECT_TRUE(Chamadas(QStringLiteral("ConfirmaCartao")).isEmpty());
    ASSERT_FALSE(hook.texts().isEmpty());
    EXPECT_TRUE(hook.texts().last().contains(QString::fromUtf8(c.aviso))) << hook.texts().last().toStdString();
    if (d) {
      const TListaTransacoesEfetuadas& diario = d->GetTransacoesEfetuadas();
      ASSERT_EQ(diario.Count(), c.outroCartao ? 2 : 0);
      if (c.outroCartao) EXPECT_EQ(diario[1]->NumeroControle, QStringLiteral("000123"));
    }
    EXPECT_FALSE(DPOSCarregada());
  }
  // Answered before the cashier gave up: the payment's own.
  desistir = false;
  QFile::remove(liberar);
  TDPOS d(cfg);
  d.GetTransacoesEfetuadas().Clear();
  ASSERT_TRUE(d.EfetuaTransacao(Transacao(ttCredito, toAV, 1)));
  EXPECT_FALSE(d.GetTransacoesEfetuadas()[0]->Abandonado);
  EXPECT_TRUE(esperas.last().contains(QStringLiteral("Aguardando a resposta do TEF")));
  DefinirJanelaEsperaTEF(janela);
}
