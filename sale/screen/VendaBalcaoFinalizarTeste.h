/*
 * Finishes counter sales against the real schema while fakes answer for the SAT, the note emitter
 * and the fiscal printer. SetUp prepares the tables and the station, registers the fakes at the
 * program's global points and replaces the payment form's run with one that pays by itself. A test
 * then sets flags on the fakes, adds lines, presses F6 and reads the fakes' logs, the dialog texts
 * and the tables. The registered lambdas and wrappers point back into the fixture, so TearDown
 * clears them before its members die. The window is built on first use and must be dropped
 * whenever the station changes.
 */
#pragma once
// What the tests of finishing a counter sale share: stand-ins behind the
// fiscal services - a SAT that authorises (6000 with number and key),
// rejects, or cancels (7000); an NFC-e emitter that authorises, rejects or
// reports a duplicate; a fiscal printer and PAF that play the coupon, the X
// and Z readings and the cancel - and the fixture: the real schema, the
// station on till 3, the CF-e files in a temporary folder set as
// DiretorioXML, and the payment form run and paid at once in cash.  Used by
// *_test.cpp only.
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/screen/UVendaBalcaoComandos.h"
#include "sale/screen/UVendaBalcaoFiscal.h"
#include "sale/screen/UfrmFinalizaVendaBalcao.h"
#include "sale/screen/ufrmDocumentosFiscais.h"

#include "sale/controller/VendaControllerTeste.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/screen/VendaBalcaoCaixaTeste.h"
#include "shell/UConfigSATArmazenado.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UPrincipal.h"
#include "testsupport/DialogHook.h"
#include "testsupport/SatTeste.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>


namespace vendabalcaoteste {

// One key serves every coupon: EnviarVenda writes it to the sale's record, and the answers to an
// accepted sale and to a cancel carry it too.
const QString kChave = QStringLiteral("35261211111111000191590000000000011234567890");

class TSatTeste : public satteste::TSatNulo {
 public:
  bool Autorizar = true;
  // Counts rejected sales too, since it rises before Autorizar is looked at.
  int Enviadas = 0;
  // The moment the SAT gives its coupon (none: the station's clock).
  QDateTime Emitido;
  // Files in call order; Impressos marks each with "CFe:" or "Cancelado:", so one list tells both
  // kinds of print apart.
  QStringList Impressos, Cancelados;
  bool EnviarVenda(TSATDto& v) override {
    ++Enviadas;
    if (!Autorizar) {
      // A rejection leaves the sale's record untouched: no number, key or date is filled in.
      fResposta = TResposta(1, {}, 1999, 0, QStringLiteral("Rejeitado: CFe fora do ar"), 0, {}, {}, {}, {});
      return false;
    }
    v.NumCFe = 123;
    v.Chave = kChave;
    v.NumSerie = 900004019;
    // The clock is read once, so date and time belong to the same instant even when the call falls
    // on midnight.
    const QDateTime emitido = Emitido.isValid() ? Emitido : QDateTime::currentDateTime();
    v.Data = emitido.date();
    // Rebuilt from hour, minute and second to drop the milliseconds: 10:15:30.250 becomes
    // 10:15:30.
    v.Hora = QTime(emitido.time().hour(), emitido.time().minute(), emitido.time().second());
    fResposta = TResposta(1, kChave, 6000, 0, QStringLiteral("Emitido com sucesso"), 0, {}, {}, {}, {});
    return true;
  }
  // Succeeds whatever Autorizar says; that flag rules sending only.
  bool Cancelar(const QString& arquivo) override {
    Cancelados << arquivo;
    fResposta = TResposta(1, kChave, 7000, 0, QStringLiteral("Cupom cancelado"), 0, {}, {}, {}, {});
    return true;
  }
  TResposta GetResposta() override { return fResposta; }
  void ImprimirCFe(const QString& a) override { Impressos << QStringLiteral("CFe:") + a; }
  void ImprimirCFeCancelado(const QString& a) override { Impressos << QStringLiteral("Cancelado:") + a; }

 private:
  // The answer to the last send or cancel, each of which replaces it; default-built until the
  // first one.
  TResposta fResposta;
};

struct TEmissorTeste : IEmissorNFe {
  // Set by the test before the send; it decides both Enviar and DuplicidadeNFe.
  enum { Autoriza, Rejeita, Duplicada } Modo = Autoriza;
  // Calls in the order they came, some with their argument, so a test can check the sequence as
  // well as the content.
  QStringList Chamadas;
  TReturnBoolean Ok() {
    TReturnBoolean r;
    r.HasError = false;
    r.Value = true;
    return r;
  }
  // Sets only the message; HasError and Value stay as TReturnBoolean builds them.
  TReturnBoolean Falha(const char* m) {
    TReturnBoolean r;
    r.Mensage = QString::fromUtf8(m);
    return r;
  }
  TReturnBoolean CarregarPelaChave(const QString& c) override {
    Chamadas << QStringLiteral("Carregar ") + c;
    return Ok();
  }
  TReturnBoolean LerArquivoXML(const QString& a) override {
    Chamadas << QStringLiteral("Ler ") + a;
    return Ok();
  }
  // Passes without touching the message and without an entry in Chamadas.
  bool ValidarRegrasdeNegocios(QString&) override { return true; }
  TReturnBoolean Enviar(int, bool, bool) override {
    Chamadas << QStringLiteral("Enviar");
    return Modo == Autoriza ? Ok() : Modo == Duplicada ? Falha("539 - Duplicidade de NF-e") : Falha("778 - NCM inexistente");
  }
  // Follows Modo alone, so it is true in duplicate mode even before Enviar has run.
  bool DuplicidadeNFe() override { return Modo == Duplicada; }
  TReturnBoolean VerificarNFe() override {
    Chamadas << QStringLiteral("Verificar");
    return Ok();
  }
  void GravarXML(const QString&) override { Chamadas << QStringLiteral("GravarXML"); }
  TReturnBoolean EnviarEmail(const QString& e) override {
    Chamadas << QStringLiteral("Email ") + e;
    return Ok();
  }
  // Cancelling works in every mode; the reason given ends up in the log entry.
  TReturnInteger CancelarNFe(const QString& motivo) override {
    Chamadas << QStringLiteral("Cancelar ") + motivo;
    TReturnInteger r;
    r.HasError = false;
    return r;
  }
  void GravarEvento(TTipoEventoNFe, const QString&) override { Chamadas << QStringLiteral("Evento"); }
  void Imprimir() override { Chamadas << QStringLiteral("Imprimir"); }
  void ImprimirCancelado() override { Chamadas << QStringLiteral("ImprimirCancelado"); }
};

// Writes no file: Salvar just returns the flag, and FileName is built from the last id set, so
// movement 42 gives /tmp/nfce-42.xml.
struct TRaizTeste : IRaizXML {
  bool Gera = true;
  std::int64_t Id = 0;
  void SetMovimentacao(std::int64_t id) override { Id = id; }
  bool Salvar() override { return Gera; }
  QString FileName() const override { return QStringLiteral("/tmp/nfce-%1.xml").arg(Id); }
};

// The PAF and the fiscal printer: they log what they are asked.
struct TECFTeste : IPAFVendaBalcao, IECFVenda {
  // Read at the moment of the call, so a test may flip it between two attempts, for instance to
  // let a second coupon through after one that failed.
  bool CupomOk = true;
  bool Cancela = true;
  int COOCancelavel = 0;
  // Shared by the PAF and printer sides, which keeps coupon, readings and cancel in one order.
  QStringList Log;
  bool ChecaConexao(bool) override { return true; }
  bool ChecaDiaFiscalAberto() override { return true; }
  TReturnBoolean EmitirCF(TVenda&) override {
    Log << QStringLiteral("Cupom");
    TReturnBoolean r;
    if (CupomOk) {
      r.HasError = false;
      r.Value = true;
    } else {
      r.Mensage = QStringLiteral("Pouco papel");
    }
    return r;
  }
  void LeituraX() override { Log << QStringLiteral("X"); }
  void ReducaoZ(bool) override { Log << QStringLiteral("Z"); }
  bool CancelaCupomFiscal() override {
    // Logged before the outcome, so a refused cancel shows up as well.
    Log << QStringLiteral("Cancela");
    return Cancela;
  }
  bool CupomFiscalAberto() override { return false; }
  int GetCOOAtual() override { return 4321; }
  int GetCCF() override { return 77; }
  int GetCOOCuponCancelavel() override { return COOCancelavel; }
  QDate GetDataUltMovimento() override { return QDate(2026, 12, 16); }
  QTime GetHoraUltMovimento() override { return QTime(10, 0); }
  bool LeituraXPendente() override { return false; }
  std::int64_t IdECF() override { return 2; }
  QString NumFabricacao() override { return QStringLiteral("BE0001"); }
};

// The test's ECF object behind both registration points.
struct TECFVendaRepasse : IECFVenda {
  explicit TECFVendaRepasse(TECFTeste& e) : e(e) {}
  // Not owned: the registration owns this wrapper, while the object behind it belongs to the
  // fixture and must outlive it. A test can therefore still set flags and read the log after
  // handing the wrapper over.
  TECFTeste& e;
  bool CancelaCupomFiscal() override { return e.CancelaCupomFiscal(); }
  bool CupomFiscalAberto() override { return e.CupomFiscalAberto(); }
  int GetCOOAtual() override { return e.GetCOOAtual(); }
  int GetCCF() override { return e.GetCCF(); }
  int GetCOOCuponCancelavel() override { return e.GetCOOCuponCancelavel(); }
  QDate GetDataUltMovimento() override { return e.GetDataUltMovimento(); }
  QTime GetHoraUltMovimento() override { return e.GetHoraUltMovimento(); }
  bool LeituraXPendente() override { return e.LeituraXPendente(); }
  std::int64_t IdECF() override { return e.IdECF(); }
  QString NumFabricacao() override { return e.NumFabricacao(); }
};
// Forwards to the same object as the wrapper above; both points then share one state and one log.
struct TPAFRepasse : IPAFVendaBalcao {
  explicit TPAFRepasse(TECFTeste& e) : e(e) {}
  TECFTeste& e;
  bool ChecaConexao(bool m) override { return e.ChecaConexao(m); }
  bool ChecaDiaFiscalAberto() override { return e.ChecaDiaFiscalAberto(); }
  TReturnBoolean EmitirCF(TVenda& v) override { return e.EmitirCF(v); }
  void LeituraX() override { e.LeituraX(); }
  void ReducaoZ(bool f) override { e.ReducaoZ(f); }
};

// The movement stand-in, refusing its first store when asked.
class TMovimentacaoFalha : public IMovimentacaoBlo {
 public:
  // The counter is held by reference, so it belongs to the caller and carries on across several
  // movement objects.
  TMovimentacaoFalha(QSqlDatabase c, int& falhas) : m(c), falhas(falhas) {}
  void Clear() override { m.Clear(); }
  TReturnBoolean SetVenda(TVendaDto* v, TTipoNota t) override { return m.SetVenda(v, t); }
  void SetModo(TModoMov modo) override { m.SetModo(modo); }
  void SetFinNFe(int f) override { m.SetFinNFe(f); }
  TReturnBoolean Gravar() override {
    // The inner store runs first and only its result is changed, so a refused store has still gone
    // through m. With falhas at 1 the first call reports the error and the second returns the
    // inner result as it is.
    TReturnBoolean r = m.Gravar();
    if (falhas > 0) {
      --falhas;
      r.HasError = true;
      r.Mensage = QStringLiteral("Falha ao gravar a movimentação.");
    }
    return r;
  }
  using IMovimentacaoBlo::Cancelar;
  using IMovimentacaoBlo::Finalizar;
  // Overriding one overload hides the base's others of that name; the using lines above keep them
  // callable on this type.
  void Cancelar() override { m.Cancelar(); }
  TMovimentacao& Registro() override { return m.Registro(); }
  void Finalizar(std::int64_t id) override { m.Finalizar(id); }
  void Finalizar(std::int64_t id, bool s, const QDate& d, const QTime& h, std::int64_t e, const QString& n, int coo,
                 int ccf) override {
    m.Finalizar(id, s, d, h, e, n, coo, ccf);
  }
  TReturnInt64 Cancelar(const QString& chave, int coo, const QString& serie) override {
    return m.Cancelar(chave, coo, serie);
  }

 private:
  vendacontroleteste::TMovimentacaoTeste m;
  int& falhas;
};

// One unit of product 1 at that price, a line as the screen adds it.
inline std::unique_ptr<TItemVendaDto> ItemProduto1(const char* valor = "10") {
  auto item = std::make_unique<TItemVendaDto>();
  item->IdProduto = 1;
  item->IdEstoque = 1;
  item->Nome = QStringLiteral("PRODUTO");
  item->Un = QStringLiteral("UN");
  item->Tipo = QStringLiteral("P");
  item->ValUn = Currency::FromString(QString::fromLatin1(valor));
  item->Qtde = Currency(1);
  return item;
}

class FinalizarBalcao : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    // A fatal assertion in the base only leaves the base's SetUp; without this check the
    // statements below would run on a fixture that isn't ready.
    if (HasFatalFailure()) return;
    Exec("DELETE FROM configuracoes WHERE grupo IN ('NFCE', 'SAT', 'VENDAS')");
    Exec("DELETE FROM vendas");
    Exec("DELETE FROM movimentacao");
    Exec("DELETE FROM entrada_operadores");
    // Cash is the payment form's first field: the sale is paid in cash at once.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    // MySQL refuses to truncate a table that a foreign key refers to, hence the checks switched
    // off around it. Truncating also restarts any auto-increment, which a DELETE would not.
    Exec("TRUNCATE TABLE tipo_pg");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('01', 'DINHEIRO', 1), ('02', 'CREDIARIO', 5)");
    Exec("DELETE FROM acesso_operadores");
    Exec("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')");
    Estacao("");
    sat = std::make_shared<TSatTeste>();
    SATGlobal = sat;
    emissor = std::make_shared<TEmissorTeste>();
    // Hands out the same emitter every time, so Chamadas gathers the whole test's calls.
    DefinirEmissorNFe([this](QSqlDatabase) { return emissor; });
    // A new root for each request, since the caller takes ownership; geraXML is copied at that
    // moment, so it must be set before the root is asked for.
    DefinirRaizXML([this](QSqlDatabase, IEmissorNFe&) {
      auto r = std::make_unique<TRaizTeste>();
      r->Gera = geraXML;
      return r;
    });
    DefinirPAFVendaBalcao(std::make_unique<TPAFRepasse>(ecf));
    DefinirECFVenda(std::make_unique<TECFVendaRepasse>(ecf));
    DefinirPreencherCFe([](QSqlDatabase, TSATDto& d, TVendaDto*, TListaFormaPgto*, Currency) {
      d.InfCpl = QStringLiteral("CF-e");
    });
    // Stands in for the modal run: the form is shown, paid and its result returned without waiting
    // for a user.
    TfrmVendaBalcao::DefinirExecucaoPagamento([this](TfrmFinalizaVendaBalcao& f) {
      ++pagamentos;
      f.show();
      formsteste::Processar();
      formsteste::Retrato(&f, QStringLiteral("balcao-fechar-venda"));
      // Queued before the click, because the question is asked inside BtnPagarClick.
      hook.Answer(IDYES);  // "Deseja pagar?"
      f.BtnPagarClick();
      return f.result();
    });
    // A static list that outlives each test; entries from an earlier one would otherwise be
    // counted here.
    vendacontroleteste::TMovimentacaoTeste::Finalizados().clear();
    ASSERT_TRUE(pasta.isValid());
    TConfigSATArmazenado(connection()).Gravar(QStringLiteral("DiretorioXML"), pasta.path());
    vendabalcaoteste::ReiniciarControleCaixa(connection());
    // The session works as the program's: nothing is kept without a commit.
    Exec("SET SESSION autocommit = 0");
  }
  void TearDown() override {
    // The window goes first, while its connection and the registered fakes still exist.
    tela.reset();
    // Must precede the autocommit switch: MySQL commits an open transaction when autocommit is
    // turned back on, which would keep the test's rows.
    connection().rollback();
    Exec("SET SESSION autocommit = 1");
    TfrmVendaBalcao::DefinirExecucaoPagamento(nullptr);
    TfrmVendaBalcao::DefinirPedirMotivo(nullptr);
    DefinirEmissorNFe(nullptr);
    DefinirRaizXML(nullptr);
    DefinirPAFVendaBalcao(nullptr);
    DefinirECFVenda(nullptr);
    SATGlobal.reset();
    vendabalcaoteste::EncerrarControleCaixa();
    VendaBanco::TearDown();
  }
  // The station: till 3, a receipt printer, the receipt always printed
  // unless perguntar, and the extra settings given.
  void Estacao(const QByteArray& extra, bool perguntar = false) {
    // Window, then old station, then new one: resetting first ensures the old station's destructor
    // doesn't run after the new station is in place.
    tela.reset();
    estacao.reset();
    // The extra text follows the [MiniImpressora] keys, so settings without a section header of
    // their own land in that section.
    estacao = std::make_unique<devtest::EstacaoTeste>(
        "[InfoGeral]\nidCaixa=3\n[MiniImpressora]\nfabricante=1\nImpComprovante=" + QByteArray(perguntar ? "0" : "1") +
        "\n" + extra);
  }
  // Built on first call and kept until Estacao or TearDown drops it; references taken before that
  // are then dangling.
  TfrmVendaBalcao& Tela() {
    if (!tela) {
      tela = std::make_unique<TfrmVendaBalcao>(connection());
      tela->SetVenda(std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao));
      tela->resize(1024, 700);
      tela->show();
      formsteste::Processar();
    }
    return *tela;
  }
  // Products 5 (AGUA, bar code 7891000000014), 6 (ARROZ A GRANEL, by the
  // kilo) and 7 (MARMITA, made of half a kilo of 6; bar code marmita when
  // given), every product taxed for a note on CFOP 5102.
  void ProdutosDaLoja(const char* marmita = nullptr) {
    // The bar code is put in as SQL text: '789' with its quotes when given, the bare word NULL
    // otherwise.
    Exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, status, "
                        "codBarras) VALUES (5, 1, 'AGUA', 'UN', 3, 'T', 'A', '7891000000014'), (6, 1, 'ARROZ A GRANEL', "
                        "'KG', 5, 'T', 'A', NULL), (7, 1, 'MARMITA', 'UN', 15, 'P', 'A', %1)")
             .arg(marmita ? QStringLiteral("'%1'").arg(QLatin1String(marmita)) : QStringLiteral("NULL")));
    Exec("INSERT INTO composicao (idComposto, idComponente, qtde, perda) VALUES (7, 6, 0.5, 0)");
    // Has no WHERE, so it must come after the INSERT to reach the three new products too.
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102'");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
  }
  // n lines of product 1 at that price.
  void Itens(int n, const char* valor = "10") {
    // The sale is started only while the screen has no lines, so a second call adds to the same
    // sale. With n at 0 only the totals are refreshed.
    for (int i = 0; i < n; ++i) {
      if (Tela().Itens().empty()) Tela().IniciarVenda();
      Tela().AdicionarItem(ItemProduto1(valor));
    }
    Tela().AtualizarTotais();
  }
  void F6() { formsteste::Tecla(Tela().edtLancamento, Qt::Key_F6); }
  QString Um(const QString& sql) {
    const QStringList t = Tabela(sql);
    return t.isEmpty() ? QStringLiteral("<none>") : t.join(QStringLiteral(" / "));
  }
  QString Textos() const { return hook.texts().join(QStringLiteral(" | ")); }
  // The messages shown, without the payment form's "Deseja pagar?".
  QStringList Avisos() const {
    QStringList r = hook.texts();
    r.removeAll(QStringLiteral("Deseja pagar?"));
    return r;
  }

  testsupport::DialogHook hook;
  std::unique_ptr<TfrmVendaBalcao> tela;
  std::shared_ptr<TSatTeste> sat;
  std::shared_ptr<TEmissorTeste> emissor;
  TECFTeste ecf;
  // A new folder for each test, removed with its files when the fixture is destroyed.
  QTemporaryDir pasta;
  bool geraXML = true;
  // How many times the payment form was run, counted before it is paid.
  int pagamentos = 0;
};

}  // namespace vendabalcaoteste
