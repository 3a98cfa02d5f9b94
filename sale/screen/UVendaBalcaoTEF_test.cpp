// A card is charged exactly when its sale is stored: the real sale screen and
// schema, and a card client that holds each approval until it is confirmed
// or undone.
#include "sale/screen/PagamentoTeste.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"

#include "sale/screen/UVendaBalcaoTEF.h"

#include "core/UValidadores.h"
#include "tef/uSITEFFuncoes.h"
#include "testsupport/FakeLibrary.h"

#include <deque>

namespace {

using testsupport::FakeLibrary;
using vendabalcaoteste::FinalizarBalcao;

class CartaoDaVenda : public FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(dados.isValid());
    DefinirPastaDadosTEF(dados.path());
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('03', 'CARTAO CREDITO', 3), "
         "('04', 'CARTAO DEBITO', 4)");
    Estacao("[TEF]\nAtivarTEF=True\nTipo=0\n");
    tef = std::make_shared<vendacontroleteste::TTEFTeste>();
    tef->Cliente = true;
    tef->Controles = {QStringLiteral("55"), QStringLiteral("56")};
    tef->Comprovante = QStringList{QStringLiteral("COMPROVANTE TEF")};
    TEFGlobal = tef;
    // Each payment as scripted: the card fields typed, the rest in cash.
    TfrmVendaBalcao::DefinirExecucaoPagamento([this](TfrmFinalizaVendaBalcao& f) {
      ++pagamentos;
      f.show();
      formsteste::Processar();
      std::vector<std::pair<const char*, const char*>> roteiro;
      if (!roteiros.empty()) {
        roteiro = roteiros.front();
        roteiros.pop_front();
      }
      for (const auto& [codigo, valor] : roteiro) Digitar(Campo(f, codigo), QString::fromLatin1(valor));
      hook.Answer(IDYES);  // "Deseja pagar?"
      for (int r : depois) hook.Answer(r);
      depois.clear();
      f.BtnPagarClick();
      if (aposPagar) aposPagar();
      if (f.result() != QDialog::Accepted && aoRecusar) aoRecusar(f);
      return f.result();
    });
  }
  void TearDown() override {
    TEFGlobal.reset();
    DefinirPastaDadosTEF(QString());
    FinalizarBalcao::TearDown();
  }
  static QLineEdit* Campo(TfrmFinalizaVendaBalcao& f, const char* codigo) {
    const TListaFormaPgto* l = f.ListaFormaPgto();
    for (int i = 0; l && i < l->Count() && i < 10; ++i)
      if (l->GetObject(i)->CodTipoPg == QLatin1String(codigo)) return f.edtValRec[i];
    ADD_FAILURE() << "sem campo " << codigo;
    return f.edtValRec[0];
  }
  static void Digitar(QLineEdit* e, const QString& texto) { pagamentoteste::DigitarValor(e, texto); }
  void RecusarItens() {
    Exec("DROP TRIGGER IF EXISTS recusa_item");
    Exec("CREATE TRIGGER recusa_item BEFORE INSERT ON itens_vendas FOR EACH ROW "
         "SIGNAL SQLSTATE '22003' SET MESSAGE_TEXT = 'Out of range value for column ''qtde'' at row 1'");
  }
  void AceitarItens() {
    Exec("DROP TRIGGER IF EXISTS recusa_item");
    connection().commit();
  }
  // What the sale's accounts received, by payment type ("01 10.000 / 03 10.000").
  QString Pagamentos() {
    return Um("SELECT codTipoPg, SUM(valor) FROM contas WHERE status <> 'C' GROUP BY codTipoPg ORDER BY codTipoPg");
  }
  // The cancel's password set and typed at its prompt.
  void Autorizar() {
    Config("INFOGERAL", "SENHADESCONTO",
           UValidadores::Criptografar(QStringLiteral("7390"), CodigoSistema, 2).toLatin1().constData());
    hook.clear();
    hook.DiscardAnswers();
    hook.Password(QStringLiteral("7390"));
  }
  // What the stored sale, its accounts, its movement and the till hold.
  QString Estado() {
    return Um("SELECT status FROM vendas") + " ; " +
           Um("SELECT codTipoPg, status, valor FROM contas ORDER BY idConta") + " ; " +
           Um("SELECT stMov FROM movimentacao") + " ; " +
           Um("SELECT tipo, codTipoPg, valor FROM livro_caixa ORDER BY idLivroCaixa");
  }
  int Pendentes() {
    TListaTransacoesEfetuadas p;
    LerCartoesPendentesTEF(p);
    return p.Count();
  }

  QTemporaryDir dados;
  std::shared_ptr<vendacontroleteste::TTEFTeste> tef;
  std::deque<std::vector<std::pair<const char*, const char*>>> roteiros;
  std::function<void(TfrmFinalizaVendaBalcao&)> aoRecusar;
  std::function<void()> aposPagar;  // right after the payment, before the sale is stored
  std::vector<int> depois;  // the answers after "Deseja pagar?"
};

// Card 55 approved, the sale refused by the server: the card is undone at
// once and the cashier told so; the retry pays by another card (56), which
// alone is confirmed, once, and the sale is stored once with what was paid.
TEST_F(CartaoDaVenda, ASaleRefusedUndoesItsCardAndTheRetryChargesOnlyItsOwn) {
  RecusarItens();
  Itens(2);
  roteiros = {{{"01", "0,00"}, {"03", "20,00"}}, {{"01", "0,00"}, {"03", "20,00"}}};
  F6();
  EXPECT_EQ(tef->Desfeitos, QStringList{"55"});
  EXPECT_TRUE(tef->Confirmados.isEmpty());
  EXPECT_EQ(tef->GetTransacoesEfetuadas().Count(), 0);
  ASSERT_FALSE(Avisos().isEmpty());
  EXPECT_TRUE(Avisos().last().startsWith(QStringLiteral("A venda não foi gravada e continua na tela.")));
  EXPECT_TRUE(Avisos().last().endsWith(QStringLiteral("O pagamento com cartão foi desfeito: nada foi cobrado no cartão. "
                                                      "Ao finalizar de novo, passe o cartão outra vez.")));
  AceitarItens();
  hook.clear();
  F6();
  EXPECT_EQ(tef->Confirmados, QStringList{"56"}) << Textos().toStdString();
  EXPECT_EQ(tef->Desfeitos, QStringList{"55"});
  EXPECT_EQ(tef->Pedidos, QStringList{"56"});  // only its own receipt printed
  EXPECT_EQ(Um("SELECT status, vTotal FROM vendas"), "F | 20.000");
  EXPECT_EQ(Pagamentos(), "03 | 20.00");
  EXPECT_EQ(Um("SELECT numeroControle FROM contas WHERE codTipoPg = '03' AND status <> 'C'"), "56");
  EXPECT_TRUE(Tela().Itens().empty());
}

// The retry paid in cash: the old card never comes back with the new payment.
TEST_F(CartaoDaVenda, ARetryPaidInCashConfirmsNoCard) {
  RecusarItens();
  Itens(2);
  roteiros = {{{"01", "0,00"}, {"03", "20,00"}}};
  F6();
  AceitarItens();
  F6();
  EXPECT_TRUE(tef->Confirmados.isEmpty());
  EXPECT_EQ(tef->Desfeitos, QStringList{"55"});
  EXPECT_EQ(Pagamentos(), "01 | 20.00");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "1");
}

// Two cards, the second refused by the network: the first stays paid in the
// form, the rest is paid in cash, and the first alone is confirmed once.
TEST_F(CartaoDaVenda, TwoCardsTheSecondRefusedChargesTheFirstOnce) {
  Itens(2);
  tef->Respostas = {true, false};
  roteiros = {{{"01", "0,00"}, {"03", "10,00"}, {"04", "10,00"}}};
  aoRecusar = [this](TfrmFinalizaVendaBalcao& f) {
    Digitar(Campo(f, "04"), QStringLiteral("0,00"));
    Digitar(Campo(f, "01"), QStringLiteral("10,00"));
    hook.Answer(IDYES);
    f.BtnPagarClick();
  };
  depois = {IDNO};  // "Deseja tentar Novamente?"
  F6();
  EXPECT_EQ(tef->Transacoes.size(), 2u) << Textos().toStdString();
  EXPECT_EQ(tef->Confirmados, QStringList{"55"}) << Textos().toStdString();
  EXPECT_TRUE(tef->Desfeitos.isEmpty());
  EXPECT_EQ(Pagamentos(), "01 | 10.00 / 03 | 10.00");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "1");
}

// The confirmation refused (the library's 11, raised) or failing (false)
// after the sale is stored: tried again, never undone, the sale stored once
// and the screen cleared, the card kept for the next start, which finds the
// sale in the database and confirms it once; a card whose sale was never
// stored (the station killed before the commit) is undone there.
TEST_F(CartaoDaVenda, AConfirmationThatFailsAfterTheSaleIsStoredIsSettledOnceAtTheNextStart) {
  for (const bool lancar : {true, false}) {
    SCOPED_TRACE(lancar ? "11" : "5");
    Exec("DELETE FROM contas");
    Exec("DELETE FROM itens_vendas");
    Exec("DELETE FROM vendas");
    connection().commit();
    QFile::remove(ArquivoCartoesPendentesTEF());
    tef->Confirmados.clear();
    tef->Desfeitos.clear();
    tef->Controles = {QStringLiteral("55")};
    tef->Lancar = lancar;
    tef->RespostasConfirmacao = {false, false, false};
    hook.clear();
    Itens(2);
    roteiros = {{{"01", "0,00"}, {"03", "20,00"}}};
    F6();
    EXPECT_TRUE(tef->Confirmados.isEmpty());
    EXPECT_TRUE(tef->Desfeitos.isEmpty());
    EXPECT_EQ(Um("SELECT status, vTotal FROM vendas"), "F | 20.000");
    EXPECT_TRUE(Tela().Itens().empty());
    EXPECT_TRUE(Textos().contains(QStringLiteral("A venda foi gravada, mas a confirmação do pagamento com cartão "
                                                 "(controle 55) não foi aceita pela operadora e ficou pendente.")))
        << Textos().toStdString();
    EXPECT_EQ(Pendentes(), 1);
    F6();  // nothing on screen: nothing finished again
    EXPECT_EQ(pagamentos, lancar ? 1 : 2);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "1");
  }

  // The next start: the client still holds 55 (stored) and 77, whose sale
  // never reached the server.
  auto novo = std::make_shared<vendacontroleteste::TTEFTeste>();
  novo->Cliente = true;
  novo->Controles = {QStringLiteral("55"), QStringLiteral("77")};
  ASSERT_TRUE(novo->EfetuaTransacao(TTransacao()));
  ASSERT_TRUE(novo->EfetuaTransacao(TTransacao()));
  novo->GetTransacoesEfetuadas().Clear();  // what the journal file holds is read again
  const auto anterior =
      DefinirConsultaVendaCartao([this](const TIdentidadeCartao& c) { return SituacaoVendaDoCartao(connection(), c); });
  const QString aviso = AcertarCartoesPendentesPorVenda(*novo);
  DefinirConsultaVendaCartao(anterior);
  EXPECT_EQ(novo->Confirmados, QStringList{"55"});
  EXPECT_EQ(novo->Desfeitos, QStringList{"77"});
  EXPECT_EQ(Pendentes(), 0);
  EXPECT_EQ(aviso, QStringLiteral("Pagamento com cartão confirmado, pois a venda dele está gravada: 55 (R$ 20,00)\r"
                                  "Pagamento com cartão desfeito, pois a venda dele não foi gravada: 77 (R$ 0,00)"));
}

// The client's control numbers come round: sale 1 paid by card 55 is stored
// and confirmed; sale 2's card is approved as 55 again and the station dies
// before sale 2 is stored.  The next start finds no sale of that card (sale
// 1 recorded another request) and undoes it, with words; a card whose own
// sale is stored is confirmed however many sales its number paid before.
TEST_F(CartaoDaVenda, AControlNumberThatComesRoundIsSettledByItsOwnSaleAtTheNextStart) {
  tef->Controles = {QStringLiteral("55"), QStringLiteral("55"), QStringLiteral("55")};
  Itens(2);
  roteiros = {{{"01", "0,00"}, {"03", "20,00"}}};
  F6();
  ASSERT_EQ(tef->Confirmados, QStringList{"55"});
  ASSERT_EQ(Um("SELECT COUNT(*) FROM vendas"), "1");

  // Sale 2: what the journal holds once its card is approved is what a kill
  // before the store leaves (the store is refused here, so the screen goes on).
  const QString diario = QDir(dados.path()).filePath(QStringLiteral("ListaTransacoesEfetuadas.ini"));
  const QString copia = QDir(dados.path()).filePath(QStringLiteral("morta.ini"));
  aposPagar = [&] { ASSERT_TRUE(QFile::copy(diario, copia)); };
  RecusarItens();
  Itens(1, "30");
  roteiros = {{{"01", "0,00"}, {"03", "30,00"}}};
  F6();
  aposPagar = nullptr;
  AceitarItens();
  ASSERT_TRUE(QFile::exists(copia));
  ASSERT_EQ(Um("SELECT COUNT(*) FROM vendas"), "1");

  const auto consulta =
      DefinirConsultaVendaCartao([this](const TIdentidadeCartao& c) { return SituacaoVendaDoCartao(connection(), c); });
  auto iniciar = [&](const QString& journal) {
    auto novo = std::make_shared<vendacontroleteste::TTEFTeste>();
    novo->Cliente = true;
    novo->Controles = {QStringLiteral("55")};
    EXPECT_TRUE(novo->EfetuaTransacao(TTransacao()));  // the client holds 55 unconfirmed
    QFile::remove(diario);
    EXPECT_TRUE(QFile::copy(journal, diario));
    const QString aviso = AcertarCartoesPendentesPorVenda(*novo);
    return std::make_pair(novo, aviso);
  };
  auto [morta, aviso] = iniciar(copia);
  EXPECT_TRUE(morta->Confirmados.isEmpty());
  EXPECT_EQ(morta->Desfeitos, QStringList{"55"});
  EXPECT_EQ(aviso, QStringLiteral("Pagamento com cartão desfeito, pois a venda dele não foi gravada: 55 (R$ 30,00)"));

  // Sale 2, still on screen, paid again and stored, its confirmation lost:
  // the next start confirms its card.
  const QString gravada = QDir(dados.path()).filePath(QStringLiteral("gravada.ini"));
  tef->RespostasConfirmacao = {false, false, false};
  aposPagar = [&] { ASSERT_TRUE(QFile::copy(diario, gravada)); };
  roteiros = {{{"01", "0,00"}, {"03", "30,00"}}};
  F6();
  aposPagar = nullptr;
  ASSERT_EQ(Um("SELECT COUNT(*) FROM vendas WHERE status = 'F'"), "2");
  QFile::remove(ArquivoCartoesPendentesTEF());
  auto [viva, aviso2] = iniciar(gravada);
  EXPECT_EQ(viva->Confirmados, QStringList{"55"});
  EXPECT_TRUE(viva->Desfeitos.isEmpty());
  // (killed before its receipt was printed: the cashier is told to reprint it)
  EXPECT_EQ(aviso2, QStringLiteral("Pagamento com cartão confirmado, pois a venda dele está gravada: 55 (R$ 30,00)\r"
                                   "Comprovante do pagamento com cartão não impresso; reimprima-o pelo menu do TEF: "
                                   "55 (R$ 30,00)"));
  DefinirConsultaVendaCartao(consulta);
}

// The database's answer: a stored sale's card; a cancelled sale's, or an
// unknown number, is not stored.
TEST_F(CartaoDaVenda, TheSaleOfACardIsFoundByTheControlNumberItsPaymentRecorded) {
  Itens(2);
  roteiros = {{{"01", "0,00"}, {"03", "20,00"}}};
  F6();
  EXPECT_EQ(SituacaoVendaDoCartao(connection(), QStringLiteral("55")), TSituacaoVendaCartao::Gravada);
  EXPECT_EQ(SituacaoVendaDoCartao(connection(), QStringLiteral("56")), TSituacaoVendaCartao::NaoGravada);
  Exec("UPDATE vendas SET status = 'C'");
  EXPECT_EQ(SituacaoVendaDoCartao(connection(), QStringLiteral("55")), TSituacaoVendaCartao::NaoGravada);
  connection().rollback();
}

// An NFC-e rejected after a card payment: the sale is stored with the NFC-e
// pending, so its card is printed and confirmed.
TEST_F(CartaoDaVenda, AnNFCeRejectedAfterACardPaymentStaysPendingAndConfirmsTheCard) {
  Config("NFCE", "ATIVADO", "True");
  emissor->Modo = vendabalcaoteste::TEmissorTeste::Rejeita;
  Itens(1);
  roteiros = {{{"01", "0,00"}, {"03", "10,00"}}};
  F6();
  EXPECT_EQ(Avisos().value(0),
            "Ocorreu um erro ao emitir NFCe\r778 - NCM inexistente\rVá em Estoque >> Saída no Estoque, para emitir o "
            "NFCe pendente.");
  EXPECT_EQ(tef->Pedidos, QStringList{"55"});  // its receipt printed
  EXPECT_EQ(tef->Confirmados, QStringList{"55"});
  EXPECT_EQ(Um("SELECT v.status, m.stMov FROM vendas v JOIN movimentacao m ON m.idVenda = v.idVenda"), "F | M");
  EXPECT_TRUE(Tela().Itens().empty());
  EXPECT_EQ(std::count(emissor->Chamadas.begin(), emissor->Chamadas.end(), QStringLiteral("Imprimir")), 0);
}

// "Cancelar Transação" asks the right the counter's cancel asks before the
// client is called, and a refusal is told.
TEST_F(CartaoDaVenda, CancellingACardAsksTheCancelRightAndTellsARefusal) {
  Autorizar();
  hook.clear();
  hook.DiscardAnswers();
  hook.CancelPassword();
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(tef->Estornos, 0);

  Autorizar();
  tef->Aprovar = false;
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(tef->Estornos, 1);
  EXPECT_TRUE(Textos().contains(QStringLiteral("A transação TEF não foi cancelada: nada foi estornado no cartão.")))
      << Textos().toStdString();

  // A card no stored sale recorded: refunded alone.
  Autorizar();
  tef->Aprovar = true;
  tef->ControleEstornado = QStringLiteral("91");
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(tef->Estornos, 2);
  EXPECT_EQ(Avisos().value(0), QStringLiteral("A transação TEF foi cancelada e o valor estornado no cartão."));
}

// With the till control on and the station's till closed, the card is
// not refunded: the sale it paid would follow into no shift.
TEST_F(CartaoDaVenda, CancellingACardNeedsAnOpenShift) {
  Config("INFOGERAL", "CONTROLEDOCAIXA", "True");
  Autorizar();
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(tef->Estornos, 0);
  EXPECT_TRUE(Textos().contains(QStringLiteral("O caixa 3 está fechado: o cancelamento devolve o dinheiro da venda "
                                               "pelo caixa e precisa de um turno aberto")))
      << Textos().toStdString();
  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) VALUES (9201, 3, 1, NOW())");
  Autorizar();
  tef->Aprovar = true;
  tef->ControleEstornado = QStringLiteral("91");
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(tef->Estornos, 1);
}

// The card of a stored sale (half cash, half card 55) refunded: the sale,
// its accounts, its movement and the till follow in the same step; refused
// by the client, nothing changes; refused by the server after the refund,
// nothing changes and the cashier and the error log are told.
TEST_F(CartaoDaVenda, CancellingAStoredSalesCardCancelsTheSaleItsAccountsAndTheTill) {
  Itens(2);
  roteiros = {{{"01", "10,00"}, {"03", "10,00"}}};
  F6();
  ASSERT_EQ(tef->Confirmados, QStringList{"55"});
  const QString pago = Estado();
  ASSERT_TRUE(pago.startsWith(QStringLiteral("F ; "))) << pago.toStdString();
  tef->ControleEstornado = QStringLiteral("55");

  Autorizar();
  tef->Aprovar = false;
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(tef->Estornos, 1);
  EXPECT_EQ(Estado(), pago);
  EXPECT_TRUE(Textos().contains(QStringLiteral("A transação TEF não foi cancelada: nada foi estornado no cartão.")));

  Exec("CREATE TRIGGER recusa_cancelamento BEFORE UPDATE ON vendas FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lock wait timeout exceeded'");
  Autorizar();
  tef->Aprovar = true;
  Tela().CancelarUltimaTransao1Click();
  Exec("DROP TRIGGER recusa_cancelamento");
  connection().commit();
  EXPECT_EQ(tef->Estornos, 2);
  EXPECT_EQ(Estado(), pago);
  const QString idVenda = Um("SELECT idVenda FROM vendas");
  ASSERT_FALSE(Avisos().isEmpty());
  EXPECT_TRUE(Avisos().value(0).startsWith(
      QStringLiteral("A transação TEF foi cancelada e o valor estornado no cartão.\rMas o cancelamento da venda %1 "
                     "não foi gravado: a venda, as contas e o caixa continuam como pagos.")
          .arg(idVenda)))
      << Textos().toStdString();

  // A sale with an issued fiscal document is cancelled with its document
  // (F8): the cashier is told the sale still stands.
  Exec("UPDATE movimentacao SET chaveNFe = '35261212345678000199650010000000011000000010'");
  connection().commit();
  Autorizar();
  Tela().CancelarUltimaTransao1Click();
  Exec("UPDATE movimentacao SET chaveNFe = NULL");
  connection().commit();
  EXPECT_EQ(tef->Estornos, 3);
  EXPECT_EQ(Estado(), pago);
  EXPECT_TRUE(Avisos().value(0).contains(QStringLiteral("A venda %1 tem documento fiscal emitido e continua gravada "
                                                        "como paga: cancele o documento (F8)")
                                             .arg(idVenda)))
      << Textos().toStdString();

  Autorizar();
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(tef->Estornos, 4);
  EXPECT_EQ(Avisos().value(0), QStringLiteral("A transação TEF foi cancelada e o valor estornado no cartão.\rA venda "
                                              "%1, paga com este cartão, foi cancelada com as suas contas e o caixa.")
                                   .arg(idVenda));
  connection().rollback();  // only what was committed counts
  EXPECT_EQ(Um("SELECT status FROM vendas"), "C");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM contas WHERE status <> 'C'"), "0");
  EXPECT_EQ(Um("SELECT stMov FROM movimentacao"), "C");
  EXPECT_EQ(Um("SELECT tipo, codTipoPg, valor, COALESCE(codContasCaixa, '') FROM livro_caixa ORDER BY idLivroCaixa"),
            "C | 01 | 10.00 | 1.01 / D | 01 | 10.00 | 2.01");  // the cash back out of the till
  EXPECT_EQ(SituacaoVendaDoCartao(connection(), QStringLiteral("55")), TSituacaoVendaCartao::NaoGravada);
}

// The SiTef client itself over its library's stand-in, keeping what it hands
// the receipt printer.
class TSiTefImpresso : public TSITEF {
 public:
  using TSITEF::TSITEF;
  QStringList GetImpressao(const QString& NumeroControle) override {
    const QStringList r = TSITEF::GetImpressao(NumeroControle);
    Impressos << r.join(QLatin1Char('\n'));
    return r;
  }
  QStringList Impressos;
};

class CartaoSiTef : public CartaoDaVenda {
 protected:
  void SetUp() override {
    CartaoDaVenda::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(lib.Ok());
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
    TJanelasSiTef j;
    j.ObterCampo = [this](const QString&, int, int, int, TVOZaTEFDCliSiTefOperacaoCampo, QString& r, bool& d,
                          bool&) {
      r = digitado;
      d = true;
    };
    DefinirJanelasSiTef(j);
    consultaAnterior =
        DefinirConsultaVendaCartao([this](const TIdentidadeCartao& c) { return SituacaoVendaDoCartao(connection(), c); });
    TConfiguracaoSiTef cfg;
    cfg.PathDLL = lib.Folder();
    sitef = std::make_shared<TSiTefImpresso>(cfg);
    ASSERT_TRUE(sitef->InicializaDia());
    TEFGlobal = sitef;
  }
  void TearDown() override {
    TEFGlobal.reset();
    sitef.reset();
    DefinirConsultaVendaCartao(consultaAnterior);
    DefinirJanelasSiTef({});
    FakeLibrary::ClearAnswers();
    CartaoDaVenda::TearDown();
  }
  static QStringList Chamadas(const QString& prefixo) {
    QStringList r;
    for (const QString& c : FakeLibrary::Calls())
      if (c.startsWith(prefixo)) r << c;
    return r;
  }

  FakeLibrary lib{QStringLiteral(FAKE_CLISITEF), QStringLiteral("CliSiTef32I.dll")};
  std::shared_ptr<TSiTefImpresso> sitef;
  TConsultaVendaCartao consultaAnterior;
  QString digitado;  // what the cashier types at the library's prompts
};

// "Cancelar Transação TEF" over SiTef of a stored sale's card: the library
// refusing changes nothing and is told; a cancel that names no payment
// refunds the card alone as before; the cancel of the sale's card (its NSU
// typed at the library's prompt) cancels the sale, its accounts, its
// movement and the till in the same step, after the right was asked.
TEST_F(CartaoSiTef, CancellingAStoredSalesCardCancelsTheSaleItsAccountsAndTheTill) {
  Itens(2);
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", "0,134,9000555123\n0,121,VIA CLIENTE\n0,122,VIA LOJA");
  roteiros = {{{"01", "10,00"}, {"03", "10,00"}}};
  F6();
  ASSERT_EQ(Um("SELECT numeroControle FROM contas WHERE codTipoPg = '03'"), "555123") << Textos().toStdString();
  EXPECT_EQ(sitef->Impressos, QStringList{QStringLiteral("VIA CLIENTE\nVIA LOJA")});
  const QString pago = Estado();
  ASSERT_TRUE(pago.startsWith(QStringLiteral("F ; "))) << pago.toStdString();
  const QString idVenda = Um("SELECT idVenda FROM vendas");

  Autorizar();
  hook.clear();
  hook.DiscardAnswers();
  hook.CancelPassword();
  FakeLibrary::ClearCalls();
  Tela().CancelarUltimaTransao1Click();
  EXPECT_TRUE(Chamadas(QStringLiteral("Inicia|")).isEmpty());  // no right, no call

  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", "0,516,9000555123");
  FakeLibrary::SetAnswer("CLISITEF_FIM", "-40");
  Autorizar();
  Tela().CancelarUltimaTransao1Click();
  EXPECT_TRUE(Chamadas(QStringLiteral("Inicia|")).value(0).startsWith(QStringLiteral("Inicia|200|")));
  EXPECT_EQ(Estado(), pago);
  EXPECT_TRUE(Textos().contains(QStringLiteral("A transação TEF não foi cancelada: nada foi estornado no cartão.")))
      << Textos().toStdString();

  FakeLibrary::SetAnswer("CLISITEF_FIM", "");
  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", "0,121,CANCELAMENTO SEM NSU");
  Autorizar();
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(Estado(), pago);
  EXPECT_EQ(Avisos().last(), QStringLiteral("A transação TEF foi cancelada e o valor estornado no cartão."))
      << Textos().toStdString();

  FakeLibrary::SetAnswer("CLISITEF_SCRIPT", "30,516,Forneca o NSU da transacao\n0,121,CANCELAMENTO\\nNSU 9000555123");
  digitado = QStringLiteral("9000555123");
  sitef->Impressos.clear();
  Autorizar();
  Tela().CancelarUltimaTransao1Click();
  EXPECT_EQ(sitef->Impressos, QStringList{QStringLiteral("CANCELAMENTO\nNSU 9000555123")});
  EXPECT_EQ(Avisos().last(), QStringLiteral("A transação TEF foi cancelada e o valor estornado no cartão.\rA venda "
                                            "%1, paga com este cartão, foi cancelada com as suas contas e o caixa.")
                                 .arg(idVenda))
      << Textos().toStdString();
  connection().rollback();  // only what was committed counts
  EXPECT_EQ(Um("SELECT status FROM vendas"), "C");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM contas WHERE status <> 'C'"), "0");
  EXPECT_EQ(Um("SELECT stMov FROM movimentacao"), "C");
  EXPECT_EQ(Um("SELECT tipo, codTipoPg, valor FROM livro_caixa ORDER BY idLivroCaixa"),
            "C | 01 | 10.00 / D | 01 | 10.00");
}

// The library answering the same NSU for the sale's second card: the repeat
// is refused, the first card goes with it (the library undoes them
// together), the payment form asks for both again, and the sale is stored
// paid by the two new cards, each receipt its own, each confirmed once.
TEST_F(CartaoSiTef, ARepeatedNSUIsRefusedAndTheSaleIsPaidByItsOwnCardsOnce) {
  Itens(2);
  FakeLibrary::SetAnswer("CLISITEF_SCRIPTS",
                         "0,134,000123\n0,121,VIA UM\n--\n0,134,9000123\n0,121,VIA DOIS\n--\n"
                         "0,134,000201\n0,121,VIA TRES\n--\n0,134,000202\n0,121,VIA QUATRO");
  roteiros = {{{"01", "0,00"}, {"03", "10,00"}, {"04", "10,00"}}};
  int recusas = 0;
  aoRecusar = [&](TfrmFinalizaVendaBalcao& f) {
    ++recusas;
    // Both card lines are unpaid again: the next click asks for both.
    EXPECT_EQ(sitef->GetTransacoesEfetuadas().Count(), 0);
    EXPECT_FALSE(Campo(f, "03")->isReadOnly());
    hook.Answer(IDYES);  // "Deseja pagar?"
    f.BtnPagarClick();
  };
  F6();
  EXPECT_EQ(recusas, 1);
  EXPECT_TRUE(Textos().contains(QStringLiteral("O cartão aprovado tem o NSU 9000123, que repete o controle 000123 de "
                                               "um pagamento já registrado: ele foi recusado.\rComo a operadora desfaz "
                                               "juntos os cartões da mesma venda, os pagamentos com cartão desta venda "
                                               "(controle 000123) também foram desfeitos")))
      << Textos().toStdString();
  EXPECT_EQ(Chamadas(QStringLiteral("Inicia|")).size(), 4);
  // Undone before anything was confirmed; each document confirmed once.
  const QStringList fin = Chamadas(QStringLiteral("Finaliza|"));
  QStringList confirmados;
  bool confirmou = false;
  for (const QString& f : fin) {
    if (f.startsWith(QStringLiteral("Finaliza|1|"))) {
      confirmou = true;
      confirmados << f.section(QLatin1Char('|'), 2, 2);
    } else {
      EXPECT_FALSE(confirmou) << "desfeito depois de confirmar: " << fin.join(QLatin1Char(' ')).toStdString();
    }
  }
  ASSERT_FALSE(confirmados.isEmpty()) << fin.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(confirmados.size(), QSet<QString>(confirmados.begin(), confirmados.end()).size());
  EXPECT_EQ(sitef->Impressos, (QStringList{QStringLiteral("VIA TRES"), QStringLiteral("VIA QUATRO")}));
  EXPECT_EQ(Um("SELECT status, vTotal FROM vendas"), "F | 20.000");
  EXPECT_EQ(Um("SELECT codTipoPg, numeroControle, valor FROM contas WHERE status <> 'C' ORDER BY codTipoPg"),
            "03 | 000201 | 10.00 / 04 | 000202 | 10.00");
  EXPECT_EQ(Um("SELECT SUM(valor) FROM contas WHERE status <> 'C'"), "20.00");
  EXPECT_EQ(sitef->GetTransacoesEfetuadas().Count(), 0);
  EXPECT_TRUE(Tela().Itens().empty());
}

// A sale refused while a stored sale's card waits for its confirmation: the
// refused sale's card cannot be undone now (the library's undo would take the
// waiting card too), so it waits for the next start and leaves the library's
// pending answers: the retry's confirmation never charges it.
TEST_F(CartaoSiTef, ACardKeptForTheNextStartIsNotConfirmedWithTheRetry) {
  TTransacaoEfetuada aguardando;
  aguardando.NumeroControle = QStringLiteral("000555");
  GuardarCartoesPendentesTEF({&aguardando});
  FakeLibrary::SetAnswer("CLISITEF_SCRIPTS", "0,134,000301\n0,121,VIA RECUSADA\n--\n0,134,000302\n0,121,VIA GRAVADA");
  RecusarItens();
  Itens(2);
  roteiros = {{{"01", "0,00"}, {"03", "20,00"}}, {{"01", "0,00"}, {"03", "20,00"}}};
  FakeLibrary::ClearCalls();
  F6();
  EXPECT_TRUE(Chamadas(QStringLiteral("Finaliza|")).isEmpty());
  EXPECT_EQ(sitef->Componente().RespostasPendentes().Count(), 0);
  EXPECT_EQ(Pendentes(), 2);
  EXPECT_TRUE(Avisos().value(0).endsWith(TextoDestinoCartoes(TDestinoCartoes::Guardados))) << Textos().toStdString();

  AceitarItens();
  hook.clear();
  F6();
  EXPECT_EQ(sitef->Impressos, QStringList{QStringLiteral("VIA GRAVADA")});
  EXPECT_EQ(Chamadas(QStringLiteral("Finaliza|1|")).size(), 1) << Chamadas(QStringLiteral("Finaliza|")).join(' ').toStdString();
  EXPECT_EQ(Um("SELECT codTipoPg, numeroControle, valor FROM contas WHERE status <> 'C'"), "03 | 000302 | 20.00");
  EXPECT_EQ(sitef->Componente().RespostasPendentes().Count(), 0);
}

}  // namespace
