// The VFP-e payment windows over the private database: documents with card
// receivables launched by the accounts engine, a scripted SAT instance and
// the card-terminal choice played by the test; modal windows answered
// through the dialog hook and QuandoModal, timers fired by the test.
#include "sat/forms/UfrmEnviaVFPe.h"
#include "sat/forms/UfrmEnviarPagamento.h"
#include "sat/forms/uSelecionaMaquinaPOS.h"

#include "core/UConstantes.h"
#include "finance/accounts/FinanceiroTeste.h"
#include "sat/uConfigSAT.h"
#include "shell/UConfig.h"
#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/DialogHook.h"
#include "testsupport/SatTeste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

namespace {

using formsteste::QuandoModal;

// The SAT of the station as the windows see it: the validator answers as
// scripted and every call is kept.
class TSatVFPeTeste : public satteste::TSatNulo {
 public:
  // A test changes these fields before the call they should affect; the defaults make both calls
  // succeed.
  bool EnviarPagamentoOk = true;
  // The payment window takes the payment id only when it gets the success text:
  // ValidacaoDosCamposManuais changes this to "Aguardando" and the id stays empty, although the
  // call still returns true.
  QString MensagemPagamento = QStringLiteral("Pagamento enviado com sucesso");
  QString IdPagamento = QStringLiteral("555");
  bool RespostaFiscalOk = true;
  // Holds one text per call, in call order: the method's name and its arguments joined by "|". An
  // empty argument shows as two bars side by side.
  QStringList Chamadas;

  bool EnviarPagamento(const QString& chave, const QString& serial, const QString& estabelecimento, Currency icms,
                       Currency total, QString& msg) override {
    Chamadas << QStringList{QStringLiteral("EnviarPagamento"), chave, serial, estabelecimento, icms.ToString(),
                            total.ToString()}
                    .join(QLatin1Char('|'));
    // Clearing first keeps values of an earlier call out of the answer; only the payment id is
    // filled.
    GetRespVPFE().Clear();
    GetRespVPFE().IdPagamento = IdPagamento;
    msg = MensagemPagamento;
    return EnviarPagamentoOk;
  }
  // The refusal text set here is what the tests look for in the message shown to the user.
  bool RespostaFiscal(const QString& id, const QString& chave, const QString& nsu, const QString& aprovacao,
                      const QString& bandeira, const QString& adquirente, const QString& impressao,
                      const QString& numero, QString& msg) override {
    Chamadas << QStringList{QStringLiteral("RespostaFiscal"), id, chave, nsu, aprovacao, bandeira, adquirente,
                            impressao, numero}
                    .join(QLatin1Char('|'));
    msg = RespostaFiscalOk ? QStringLiteral("ok") : QStringLiteral("Pagamento nao localizado");
    return RespostaFiscalOk;
  }
};

// Stands in for the user's choice of a card terminal: it opens no window and always returns the
// machine it was built with.
class TMaquinaTeste : public ISelecionaMaquinaPOS {
 public:
  explicit TMaquinaTeste(TMaquinaPOS m) : fMaquina(std::move(m)) {}
  bool Selecionar(QWidget*, QSqlDatabase, TMaquinaPOS& Maquina) override {
    Maquina = fMaquina;
    return true;
  }

 private:
  TMaquinaPOS fMaquina;
};

// The keys of documents 1 and 2. They differ, so a RespostaFiscal call recorded for the wrong
// document would show.
const char* const kChave1 = "35240511111111000191590000123450000420123456";
const char* const kChave2 = "35240511111111000191650010000000771000000077";

// Gives each test five documents, of which just two belong in the list, with a scripted SAT and a
// fixed terminal installed in the program's global hooks. The payment window's tests derive from
// it and use the same setup.
class EnviaVFPeTest : public financeiroteste::LancamentoBanco {
 protected:
  void SetUp() override {
    LancamentoBanco::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this check is needed
    // to stop here too.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(pasta.isValid());
    // The station file is pointed at the temporary folder before the instance is dropped, so the
    // next GetInstance starts from this test's file and not from settings of an earlier test.
    ArquivoEmpresa = pasta.filePath(QStringLiteral("TARV Loja1.cfg"));
    TConfigIni::DeleteInstance();
    // MySQL refuses to truncate a table that foreign keys refer to, so the checks are off for that
    // one statement.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("TRUNCATE TABLE movimentacao");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    // Leaves no TEF or SAT settings behind; ComTEFOsDadosDaLojaECodigoPadrao relies on the request
    // key being absent at first.
    Exec("DELETE FROM configuracoes WHERE grupo IN ('TEF', 'SAT')");
    Exec("UPDATE pessoas SET tpCliente = 'S'");
    // Adds a debit card type, so that document 2 can have two card receivables of different types.
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('CD', 'DEBITO', 4)");
    const QDate hoje = QDate::currentDate();
    // Documents 1 and 2 meet every condition of the list. Each of the other three fails just one:
    // status, kind of payment or date. A wrongly listed number therefore points to the condition
    // that broke.
    Documento(1, "E", "CFe", hoje, kChave1, 42);
    Documento(2, "E", "NFCe", hoje, kChave2, 77);
    Documento(3, "C", "CFe", hoje, "", 43);                           // cancelled
    Documento(4, "E", "CFe", hoje, "", 44);                           // cash only
    Documento(5, "E", "CFe", QDate(hoje.year(), hoje.month(), 1).addDays(-1), "", 45);  // last month
    // The control number 4321 is there to be overwritten: after the send the test expects 001234
    // in its place.
    Conta(1, "CC", "30.00", 6, "4321");
    Conta(2, "CC", "20.00", 1, "");
    Conta(2, "CD", "15.00", 2, "");
    Conta(3, "CC", "9.00", 6, "");
    Conta(4, "DN", "9.00", 0, "");
    Conta(5, "CC", "9.00", 6, "");
    // Ends the transaction, so the rows are visible to other connections as well.
    Exec("COMMIT");
    // The instance is created again on this test's connection and given a validator key, without
    // which the payment window refuses to send.
    TConfigSATBlo::DeleteInstance();
    TConfigSATBlo::GetInstance(connection()).Sat().SetChaveAcessoValidador(QStringLiteral("CHAVE-VALIDADOR"));
    sat = std::make_shared<TSatVFPeTeste>();
    // The program's global and the fixture share one object, so a test can change the script or
    // read the calls while the windows use it.
    SATGlobal = sat;
    // The selector replaced here is kept so that TearDown can put it back.
    antiga = SetSelecionaMaquinaPOS(std::make_unique<TMaquinaTeste>(
        TMaquinaPOS{QStringLiteral("REQ-POS"), QStringLiteral("SERIAL-POS"), QStringLiteral("00001234"),
                    QStringLiteral("CIELO")}));
  }
  // Undoes the global state in the fixture's own part first and closes the base last, so no later
  // test sees this SAT, terminal or configuration. The station file name is cleared because its
  // folder is deleted with the fixture.
  void TearDown() override {
    SetSelecionaMaquinaPOS(std::move(antiga));
    SATGlobal.reset();
    TConfigSATBlo::DeleteInstance();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    LancamentoBanco::TearDown();
  }

  // The day is used for both dates, and the fixed 10:00:00 lies inside the window's default hours.
  // Each arg call fills the lowest markers still open, so the calls must stay in the order of the
  // numbers: %1, then %2 to %4 together, then %5 and %6.
  void Documento(int id, const char* st, const char* tp, const QDate& dia, const char* chave, int numero) {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, dtMovimentacao, dtEmissao, "
                        "hrEmissao, numNF, idPessoa, totalLiquido, chaveNFe) VALUES (%1, '%2', '%3', '%4', '%4', "
                        "'10:00:00', %5, 6, 30, '%6')")
             .arg(id)
             .arg(QLatin1String(st), QLatin1String(tp), dia.toString(Qt::ISODate))
             .arg(numero)
             .arg(QLatin1String(chave)));
  }
  // One receivable of the document by the accounts engine.
  void Conta(int documento, const char* tipoPg, const char* valor, int bandeira, const char* nsu) {
    // Launching through the accounts engine gives rows shaped as the program itself writes them.
    TLancamento l = Novo(tipoPg);
    l.Origem = TTipoOrigem::toMovimentacao;
    l.IdOrigem = documento;
    l.IdPessoa = 6;
    l.Valor = C(valor);
    l.CodigoBandeira = bandeira;
    l.NumeroControle = QString::fromLatin1(nsu);
    l.DonoCartao = QStringLiteral("MARIA");
    // A failed assertion leaves only this helper; SetUp goes on, but the test is marked as failed
    // and its body does not run.
    ASSERT_TRUE(l.Lancar(TStatusConta::scAberto, false));
  }
  // Keeps the order of the list, so the comparisons check the order of the documents too.
  QStringList Numeros(const TfrmEnviaVFPe& f) const {
    QStringList r;
    for (const auto& d : f.Documentos()) r << d.Numero;
    return r;
  }
  // Chooses the receivable of the lookup on that row (from 0).
  static void EscolherConta(int linha, QStringList* vistas) {
    // Must be called before the click that opens the lookup, because exec blocks until the window
    // closes. The list behind vistas must live until then.
    QuandoModal([linha, vistas](QWidget* w) {
      auto* l = qobject_cast<TlstAuxiliar*>(w);
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(QStringLiteral("Lista auxiliar de Contas"), l->windowTitle());
      formsteste::Esperar([l] { return !l->zrqAuxiliar->IsEmpty(); });
      // Collects the value of every row offered, which leaves the query at its end; hence the
      // return to the first row before stepping. With linha 1, one step reaches the second row.
      for (l->zrqAuxiliar->First(); !l->zrqAuxiliar->Eof(); l->zrqAuxiliar->Next())
        *vistas << l->zrqAuxiliar->FieldByName(QStringLiteral("Valor")).AsString();
      l->zrqAuxiliar->First();
      for (int i = 0; i < linha; ++i) l->zrqAuxiliar->Next();
      l->BtnOk->click();
    });
  }

  QTemporaryDir pasta;
  testsupport::DialogHook hook;
  std::shared_ptr<TSatVFPeTeste> sat;
  std::unique_ptr<ISelecionaMaquinaPOS> antiga;
};

// Follows one payment from the list to the database: document 42 is chosen, its only receivable
// sent, and the texts shown, the calls made and the row stored are checked.
TEST_F(EnviaVFPeTest, TransmitirComoUmUsuarioNovo) {
  TfrmEnviaVFPe f(nullptr, connection());
  f.show();
  formsteste::Processar();
  // Issued CF-e/NFC-e of this month with a card receivable never sent.
  EXPECT_EQ((QStringList{QStringLiteral("42"), QStringLiteral("77")}), Numeros(f));
  EXPECT_EQ(QStringLiteral("Todos"), f.edtCliente->text());
  EXPECT_EQ(QStringLiteral("6 - SEM LIMITE"), f.grdDocumentos->item(0, 5)->text());

  f.grdDocumentos->selectRow(0);
  QStringList vistas;
  EscolherConta(0, &vistas);
  QString bandeira, valor, nsuFinal;
  // The second modal handler is registered before the click as well, after the one for the lookup,
  // in the order the windows open. Capturing locals by reference works because the click returns
  // only after both windows have closed.
  QuandoModal([&](QWidget* w) {
    auto* p = dynamic_cast<TfrmEnviarPagamento*>(w);
    ASSERT_NE(p, nullptr);
    bandeira = p->cbBandeira->currentText();
    valor = p->edtValor->text();
    // The window opens with its timer running and OK disabled. The test fires the timer's handler
    // itself instead of waiting for it, and the answer enables OK.
    EXPECT_TRUE(p->TimerEnviaPagamento->isActive());
    EXPECT_FALSE(p->BtnOk->isEnabled());
    p->TimerEnviaPagamentoTimer();
    EXPECT_EQ(QStringLiteral("555"), p->edtIdPagamento->text());
    EXPECT_EQ(QStringLiteral("CIELO"), p->edtAdquirente->text());
    EXPECT_EQ(QStringLiteral("Pagamento enviado com sucesso"), p->edtRetorno->text());
    ASSERT_TRUE(p->BtnOk->isEnabled());
    p->edtCodigoAutorizacao->setText(QStringLiteral("AUT77"));
    p->edtNSU->setText(QStringLiteral("1234"));
    p->BtnOk->click();
    // Read after OK, because accepting pads the number to six digits: 1234 becomes 001234.
    nsuFinal = p->edtNSU->text();
  });
  f.BtnOk->click();
  formsteste::Processar();

  EXPECT_EQ((QStringList{QStringLiteral("30")}), vistas);
  EXPECT_EQ(QStringLiteral("[06] ELO"), bandeira);
  EXPECT_EQ(QStringLiteral("30,00"), valor);
  EXPECT_EQ(QStringLiteral("001234"), nsuFinal);
  // The receivable's 30,00 is sent both as ICMS and as total. In the second call the two bars
  // before 42 are the empty print text.
  EXPECT_EQ((QStringList{QStringLiteral("EnviarPagamento|REQ-POS|SERIAL-POS|00001234|30,00|30,00"),
                         QStringLiteral("RespostaFiscal|555|") + QLatin1String(kChave1) +
                             QStringLiteral("|001234|AUT77|6|CIELO||42")}),
            sat->Chamadas);
  // Card data not typed in is stored as zeros: 000000 for the BIN, 00/00 for the expiry and 0000
  // for the last digits. The holder MARIA comes from the receivable itself.
  EXPECT_EQ((QStringList{QStringLiteral("555 | 001234 | 6 | AUT77 | 000000 | MARIA | 00/00 | CIELO | 0000")}),
            Linhas("SELECT CONCAT_WS(' | ', IdFila, NumeroControle, CodigoBandeira, NumeroAutorizacaoRede, "
                    "BinCartao, DonoCartao, DataExpiracao, InstituicaoFinanceira, UltimosQuatroDigitos) FROM contas "
                    "WHERE idOrigem = 1 AND tipo = 'C'"));
  // The document left the list; the window stays for the next one.
  EXPECT_EQ((QStringList{QStringLiteral("77")}), Numeros(f));
  EXPECT_TRUE(f.isVisible());
}

// Sends document 77 three times: refused, accepted for its first receivable, then accepted for the
// second. Only the last send may take it off the list.
TEST_F(EnviaVFPeTest, DocumentoComDuasContasFicaAteAUltimaERecusaNaoGrava) {
  TfrmEnviaVFPe f(nullptr, connection());
  f.show();
  formsteste::Processar();
  ASSERT_EQ((QStringList{QStringLiteral("42"), QStringLiteral("77")}), Numeros(f));
  auto enviar = [&](int conta, QStringList* vistas) {
    // Each reload selects the first row again, so row 1, document 77, has to be selected before
    // every send.
    f.grdDocumentos->selectRow(1);
    EscolherConta(conta, vistas);
    QuandoModal([](QWidget* w) {
      auto* p = dynamic_cast<TfrmEnviarPagamento*>(w);
      ASSERT_NE(p, nullptr);
      p->TimerEnviaPagamentoTimer();
      p->edtCodigoAutorizacao->setText(QStringLiteral("A1"));
      p->edtNSU->setText(QStringLiteral("99"));
      // The first entry of the box is brand code 1, which shows in the stored row below.
      p->cbBandeira->setCurrentIndex(0);
      p->edtAdquirente->setText(QStringLiteral("REDE"));
      p->BtnOk->click();
    });
    f.BtnOk->click();
    formsteste::Processar();
  };

  // The validator refuses the fiscal answer: shown, nothing stored, the document stays.
  sat->RespostaFiscalOk = false;
  QStringList vistas;
  enviar(0, &vistas);
  EXPECT_EQ((QStringList{QStringLiteral("20"), QStringLiteral("15")}), vistas);
  EXPECT_TRUE(hook.texts().join(QLatin1Char('\n')).contains(QLatin1String("Pagamento nao localizado")));
  // The refusal comes after the payment window was accepted, so this proves that the typed data
  // alone does not reach the table.
  EXPECT_EQ((QStringList{QStringLiteral("NULL"), QStringLiteral("NULL")}),
            Linhas("SELECT IdFila FROM contas WHERE idOrigem = 2 AND tipo = 'C' ORDER BY idConta"));
  EXPECT_EQ((QStringList{QStringLiteral("42"), QStringLiteral("77")}), Numeros(f));

  // Accepted: only the chosen receivable is stored; the other one keeps the document listed.
  sat->RespostaFiscalOk = true;
  vistas.clear();
  enviar(0, &vistas);
  // COALESCE is needed because CONCAT_WS leaves NULLs out, which would hide an empty column. The
  // first row has 99 padded to 000099; the second keeps only its brand, 2.
  EXPECT_EQ((QStringList{QStringLiteral("555 | 000099 | 1"), QStringLiteral("NULL | NULL | 2")}),
            Linhas("SELECT CONCAT_WS(' | ', COALESCE(IdFila, 'NULL'), COALESCE(NumeroControle, 'NULL'), "
                   "CodigoBandeira) FROM contas WHERE idOrigem = 2 AND tipo = 'C' ORDER BY idConta"));
  EXPECT_EQ((QStringList{QStringLiteral("42"), QStringLiteral("77")}), Numeros(f));
  vistas.clear();
  // Row 0 is now the 15 receivable, since the one of 20 already has its queue id and is no longer
  // offered.
  enviar(0, &vistas);
  EXPECT_EQ((QStringList{QStringLiteral("15")}), vistas);
  EXPECT_EQ((QStringList{QStringLiteral("42")}), Numeros(f));
}

TEST_F(EnviaVFPeTest, ListaVaziaAvisa) {
  // A queue id on every receivable marks them all as sent, so no document is pending. No modal
  // handler is registered, as OK must stop at the message.
  Exec("UPDATE contas SET IdFila = '1'");
  Exec("COMMIT");
  TfrmEnviaVFPe f(nullptr, connection());
  f.show();
  formsteste::Processar();
  EXPECT_TRUE(f.Documentos().isEmpty());
  f.BtnOk->click();
  EXPECT_EQ((QStringList{QStringLiteral("Não há CFe/NFCe para Envio de Pagamento Fiscal.")}), hook.texts());
  EXPECT_TRUE(sat->Chamadas.isEmpty());
}

// ---- The payment window on its own ----

class EnviarPagamentoTest : public EnviaVFPeTest {
 protected:
  // The line and the kind of send are set before show, since the window reads them as it opens.
  // The brand is always reset to 6, so a test that needs another must build its window itself, as
  // the first one does.
  std::unique_ptr<TfrmEnviarPagamento> Janela(TTipoEnvio tipo) {
    auto p = std::make_unique<TfrmEnviarPagamento>(nullptr, connection());
    linha.Valor = C("12.5");
    linha.CodigoBandeira = 6;
    linha.QtdeParcelas = 2;
    p->FormaPgto = &linha;
    p->TipoEnvio = tipo;
    p->show();
    formsteste::Processar();
    return p;
  }
  // Each window writes into this object through its pointer, so the tests read the outcome here.
  // Windows opened one after another in a test share it.
  TFormaPgtoDto linha;
};

TEST_F(EnviarPagamentoTest, BandeiraDaLinhaEConfiguracoesQueFaltam) {
  // Codes 6 and 99 are in the box and appear with two digits and a name; 123 is not, and leaves
  // the box without a choice instead of failing.
  for (const auto& [codigo, texto] : {std::pair{6, QStringLiteral("[06] ELO")}, std::pair{99, QStringLiteral("[99] OUTROS")},
                                      std::pair{123, QString()}}) {
    SCOPED_TRACE(codigo);
    linha.CodigoBandeira = codigo;
    TfrmEnviarPagamento p(nullptr, connection());
    p.FormaPgto = &linha;
    p.show();
    formsteste::Processar();
    EXPECT_EQ(texto, p.cbBandeira->currentText());
    p.hide();
  }

  // No validator key: refused before anything is sent.
  TConfigSATBlo::GetInstance().Sat().SetChaveAcessoValidador(QString());
  auto p = Janela(TTipoEnvio::tePOSManual);
  p->TimerEnviaPagamentoTimer();
  EXPECT_EQ((QStringList{QStringLiteral("Informe a Chave de Acesso do Validador nas Configurações")}), hook.texts());
  EXPECT_TRUE(sat->Chamadas.isEmpty());
  EXPECT_FALSE(p->BtnOk->isEnabled());
}

// With TEF on, the request key comes from the configuration and not from the terminal. The first
// attempt is refused for lack of it; the second, in the same window, finds the key just inserted,
// so it has to be looked up at each attempt.
TEST_F(EnviarPagamentoTest, ComTEFOsDadosDaLojaECodigoPadrao) {
  TConfigIni::GetInstance()->TEF().SetAtivarTEF(true);
  auto p = Janela(TTipoEnvio::tePOSManual);
  p->TimerEnviaPagamentoTimer();
  EXPECT_EQ((QStringList{QStringLiteral("Informe a Chave Requisição nas Configurações")}), hook.texts());
  EXPECT_TRUE(sat->Chamadas.isEmpty());

  Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('TEF', 'CHAVEREQUISICAO', 'REQ-TEF')");
  Exec("COMMIT");
  p->TimerEnviaPagamentoTimer();
  // None of the test terminal's data may appear here: the serial is "TEF", the establishment is
  // eight zeros, and the acquirer stays blank.
  EXPECT_EQ((QStringList{QStringLiteral("EnviarPagamento|REQ-TEF|TEF|00000000|12,50|12,50")}), sat->Chamadas);
  EXPECT_TRUE(p->edtAdquirente->text().isEmpty());
}

TEST_F(EnviarPagamentoTest, ValidacaoDosCamposManuais) {
  // Without the success text the id stays empty; contingency refuses OK.
  sat->MensagemPagamento = QStringLiteral("Aguardando");
  auto p = Janela(TTipoEnvio::teManualContigencia);
  p->TimerEnviaPagamentoTimer();
  EXPECT_TRUE(p->edtIdPagamento->text().isEmpty());
  EXPECT_TRUE(linha.IdPagamento.isEmpty());
  // OK is enabled even though no id came back; it is the click that refuses, and the window stays
  // open.
  ASSERT_TRUE(p->BtnOk->isEnabled());
  p->BtnOk->click();
  EXPECT_EQ(QStringLiteral("Id de Pagamento não recuperado, reinicie a operação."), hook.texts().value(0));
  EXPECT_TRUE(p->isVisible());

  // Manual terminal: each missing field in turn, then the defaults.
  hook.clear();
  // The SAT still answers "Aguardando", so this window has no payment id either; unlike
  // contingency, the manual terminal may be accepted without one.
  auto m = Janela(TTipoEnvio::tePOSManual);
  m->TimerEnviaPagamentoTimer();
  // The terminal has filled in CIELO and the line has set the brand, so both are emptied to make
  // their checks fail.
  m->edtAdquirente->clear();
  m->cbBandeira->setCurrentIndex(-1);
  m->BtnOk->click();
  // One field is filled before each click, so every click gives exactly one message and the list
  // below also fixes the order of the checks: authorisation, NSU, brand, acquirer.
  m->edtCodigoAutorizacao->setText(QStringLiteral("A"));
  m->BtnOk->click();
  m->edtNSU->setText(QStringLiteral("1234567"));
  m->BtnOk->click();
  m->cbBandeira->setCurrentIndex(1);
  m->BtnOk->click();
  EXPECT_EQ((QStringList{QStringLiteral("Informe o Código de Autorização."), QStringLiteral("Informe o NSU."),
                         QStringLiteral("Informe a Bandeira."), QStringLiteral("Informe a Adquirente.")}),
            hook.texts());
  m->edtAdquirente->setText(QStringLiteral("REDE"));
  m->edtDataExpiracao->setText(QStringLiteral("1"));
  m->BtnOk->click();
  EXPECT_EQ(QDialog::Accepted, m->result());
  // A seven-digit NSU is neither cut nor padded, and the second brand entry gives code 2. The
  // blank holder becomes "Indefinida", the half-typed expiry stays "1/", and the 2 instalments set
  // by Janela are unchanged.
  EXPECT_EQ(QStringLiteral("1234567|2|A|000000|Indefinida|1/|REDE|0000|2"),
            QStringList({linha.NumeroControle, QString::number(linha.CodigoBandeira), linha.NumeroAutorizacaoRede,
                         linha.BinCartao, linha.DonoCartao, linha.DataExpiracao, linha.InstituicaoFinanceira,
                         linha.UltimosQuatroDigitos, QString::number(linha.QtdeParcelas)})
                .join(QLatin1Char('|')));
}

TEST_F(EnviarPagamentoTest, CancelarPerguntaEEsvaziaOId) {
  auto p = Janela(TTipoEnvio::tePOSManual);
  p->TimerEnviaPagamentoTimer();
  ASSERT_EQ(QStringLiteral("555"), linha.IdPagamento);
  // Answering no keeps the window open and the id in the line. Answering yes rejects the window
  // and empties the id, and a line without an id is one that TfrmEnviaVFPe does not report.
  hook.Answer(IDNO);
  p->BtnCancelar->click();
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(QStringLiteral("555"), linha.IdPagamento);
  hook.Answer(IDYES);
  p->BtnCancelar->click();
  EXPECT_EQ(QDialog::Rejected, p->result());
  EXPECT_TRUE(linha.IdPagamento.isEmpty());
  EXPECT_EQ(QStringLiteral("Deseja Cancelar a Operação"), hook.texts().value(0));
}

}  // namespace
