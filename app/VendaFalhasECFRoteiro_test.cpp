// The counter when the fiscal printer fails, wired as the program wires
// itself: the station's printer made by the program's fiscal-printer
// factory on the fiscal printer component and its driver, a simulated
// printer on the station's serial port, the start sequence, and sales
// finished on the real sale screen.  Each failure (an answer lost after the
// printer carried the payment out, an answer garbled after the close,
// silence after the payment began, a paper-out at an item, the line cut
// mid-coupon and then back) ends with the printer and the books agreeing:
// its COO and open document, its grand total and day's cash, the
// movements, the accounts and the cash book; and the next sale is issued.

#include "app/RoteiroBalcaoTeste.h"
#include "app/UInstalarPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/UECFComponente.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UPAF.h"
#include "ecf/paf/UControleCaixaECF.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/SimuladorECFTeste.h"
#include "shell/UConfig.h"
#include "shell/forms/UPrincipal.h"
#include "testsupport/SimuladorECF.h"
#include "testsupport/SimuladorECFBematech.h"
#include "testsupport/SimuladorECFDaruma.h"
#include "testsupport/SimuladorEscECF.h"
#include "testsupport/SimuladorEpson.h"
#include "testsupport/SimuladorSwedaSTX.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::DocumentoSimulado;
using testsupport::FalhaSimulada;

struct CasoFalha {
  const char* nome;
  FalhaSimulada::Tipo tipo;
  // Which of the plug-in's frames takes the fault: 0 the item, 1 the payment, 2 the close.
  int quadro;
  int vezes;
  // What the books hold of the first sale before the line comes back:
  // E issued, C cancelled, M pending.
  const char* stMov;
  // Coupons closed on the printer once the next sale is issued.
  int cupons;
  // The sale left in doubt settled by the start sequence, not by the next sale.
  bool peloInicio = false;
};

// The station with its printer on one plug-in; each plug-in gives its
// printer, its station settings and the frames of the item, the payment and
// the close.
class FalhasCupom : public balcaoecfteste::BalcaoComECF {
 protected:
  struct Impressora {
    int valor;  // ECF/impressora
    QByteArray estacao;
    std::function<std::unique_ptr<testsupport::ProtocoloECF>()> protocolo;
    std::function<void(testsupport::EstadoImpressora&)> estado;
    QByteArray quadros[3];
    bool inicioCompleto;  // the whole start sequence (else the printer only prepared)
    bool caixaDoDia;      // the simulated printer keeps the day's cash
    bool grandeTotal = true;  // and its grand total
    // The frame that opens a coupon (empty: none that a cut can single out).
    QByteArray abertura;
  };
  virtual Impressora Configuracao() = 0;

  void SetUp() override {
    BalcaoComECF::SetUp();
    if (HasFatalFailure()) return;
    cfg = Configuracao();
    sim = std::make_unique<testsupport::SimuladorECF>(cfg.protocolo());
    linhas = std::make_unique<simuladorteste::LinhasDoSimulador>(*sim);
    Estacao("[ECF]\nimpressora=" + QByteArray::number(cfg.valor) + "\nporta=6\nparity=0\n" + cfg.estacao +
            "mensagem=VOLTE SEMPRE\n[EAD]\nChavePrivada=" + QFile::encodeName(chave) + "\n");
    DefinirPortaSerial(QStringLiteral("COM7"), sim->Dispositivo());
    sim->Com([&](testsupport::EstadoImpressora& e) {
      e.NumSerie = QStringLiteral("SI091010100011223344");
      e.Relogio = QDateTime::currentDateTime();
      e.COO = 230;
      e.CCF = 120;
      e.GT = 15000;
      cfg.estado(e);
    });
    PrepararCadastroDoCupom();
  }
  void TearDown() override {
    inicio.reset();
    BalcaoComECF::TearDown();
    linhas.reset();
    sim.reset();
  }
  void Iniciar() {
    ASSERT_TRUE(Integracoes().CriarECF);
    inicio = Integracoes().CriarECF(cfg.valor);
    ASSERT_TRUE(inicio);
    inicio->Preparar(connection());
    if (cfg.inicioCompleto) {
      ASSERT_TRUE(inicio->ChecaConexao(true)) << Textos().toStdString();
      ASSERT_TRUE(inicio->ChecaDiaFiscalAberto()) << Textos().toStdString();
      inicio->ReducaoZ(false);
      QString motivo;
      ASSERT_TRUE(inicio->UltimaRZGravada(motivo)) << motivo.toStdString() << Textos().toStdString();
    } else {
      ECFAtual->DateProRZ = QDateTime(QDate::currentDate(), QTime(23, 59, 59, 136));
    }
    // A short wait for the answers that do not come.
    auto* impressora = dynamic_cast<TECFComponente*>(ECFAtual.get());
    ASSERT_NE(impressora, nullptr);
    auto* componente = dynamic_cast<TVURaDORComponente*>(impressora->VURaDOR.get());
    ASSERT_NE(componente, nullptr);
    componente->SetTimeOut(1);
    componente->ECF().Retentar = false;
    componente->ECF().IntervaloAposComando = 0;
  }
  // One sale of 10,00 in cash on the screen.
  void Vender() {
    Itens(1);
    F6();
  }
  // The printer and the books after cupons coupons closed on it.
  void ConferirAcordo(int cupons) {
    const testsupport::EstadoImpressora e = sim->Estado();
    EXPECT_EQ(e.Aberto, DocumentoSimulado::Nenhum);
    if (cfg.grandeTotal) EXPECT_DOUBLE_EQ(e.GT, 15000 + 10.0 * cupons);
    const QString valor = QString::number(10 * cupons) + QStringLiteral(".00");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'CF' AND stMov = 'E'"), QString::number(cupons));
    EXPECT_EQ(Um("SELECT COUNT(DISTINCT numNF) FROM movimentacao WHERE tpNota = 'CF' AND stMov = 'E'"),
              QString::number(cupons));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao WHERE stMov = 'M'"), "0");
    EXPECT_EQ(Um("SELECT MAX(numNF) FROM movimentacao WHERE tpNota = 'CF' AND stMov = 'E'"), QString::number(e.COO));
    EXPECT_EQ(Um("SELECT COALESCE(SUM(valor), 0) FROM contas WHERE tpOrigem = 'MOV' AND status <> 'C'"),
              cupons ? valor : QStringLiteral("0"));
    EXPECT_EQ(Um("SELECT COALESCE(SUM(IF(tipo = 'C', valor, -valor)), 0) FROM livro_caixa"),
              cupons ? valor : QStringLiteral("0"));
  }
  // Books without sales and a printer with no document open, at its grand total.
  void DoComeco() {
    Exec("DELETE FROM movimentacao");
    Exec("DELETE FROM contas");
    Exec("DELETE FROM livro_caixa");
    ASSERT_TRUE(connection().commit());
    sim->Com([](testsupport::EstadoImpressora& e) {
      e.GT = 15000;
      e.TotalDiaDinheiro = 0;
      e.Aberto = DocumentoSimulado::Nenhum;
    });
    hook.clear();
  }
  // Each failure on the printer of this plug-in, from a printer and books
  // without sales.
  void ExecutarTabela(const std::vector<CasoFalha>& casos) {
    Iniciar();
    if (HasFatalFailure()) return;
    for (const CasoFalha& c : casos) {
      SCOPED_TRACE(c.nome);
      DoComeco();
      if (HasFatalFailure()) return;
      sim->LimparRegistro();

      FalhaSimulada f;
      f.tipo = c.tipo;
      sim->Falhar(f, cfg.quadros[c.quadro], c.vezes);
      Vender();
      EXPECT_EQ(Um("SELECT stMov FROM movimentacao"), QString::fromLatin1(c.stMov)) << Textos().toStdString();
      EXPECT_TRUE(Tela().Itens().empty());
      if (c.stMov[0] == 'M')
        EXPECT_TRUE(Textos().contains(QStringLiteral("A venda ficou pendente"))) << Textos().toStdString();
      sim->LimparFalhas();
      sim->Religar();
      hook.clear();
      if (c.peloInicio) {
        // The start sequence asks the printer for the sale left in doubt.
        QString motivo;
        EXPECT_TRUE(inicio->ResolverCuponsPendentes(motivo)) << motivo.toStdString();
        EXPECT_EQ(Um("SELECT stMov FROM movimentacao"), "C");
        EXPECT_TRUE(Textos().contains(QStringLiteral(", de R$ 10,00, que ficou pendente, foi cancelada"))) << Textos().toStdString();
      }

      // The next sale settles the one left in doubt, then goes out itself.
      Vender();
      EXPECT_EQ(Um("SELECT stMov FROM movimentacao ORDER BY idMovimentacao DESC LIMIT 1"), "E") << Textos().toStdString();
      ConferirAcordo(c.cupons);
      if (cfg.caixaDoDia) EXPECT_DOUBLE_EQ(sim->Estado().TotalDiaDinheiro, 10.0 * c.cupons);
    }
  }

  // The coupon's opening frame lost on a cut line: the printer never opens it
  // and the sale is left pending.  Then, before the next sale, another
  // document from the fiscal menu or the till: the pending sale is settled
  // first by what the printer records (its fiscal coupon counter did not
  // move: cancelled, its accounts with it), the document is printed, and
  // the next sale goes out under its own numbers.
  void ExecutarDocumentosAposCorte() {
    ASSERT_FALSE(cfg.abertura.isEmpty());
    Iniciar();
    if (HasFatalFailure()) return;
    struct Documento {
      const char* nome;
      std::function<void()> emitir;
    };
    const std::vector<Documento> documentos = {
        {"Leitura X", [] { TPAF::LeituraX(); }},
        {"Relatório gerencial", [] { TPAF::ImprimeRelatorioGerencial({QStringLiteral("TEXTO")}, QStringLiteral("GERENCIAL")); }},
        {"Suprimento",
         [this] {
           TControleCaixaECF::GetInstance(connection())
               ->ImprimirSuprimentoSangria(TSuprimentoSangria::ssSuprimento, QDateTime::currentDateTime(), Currency(5),
                                           3, 3, 1, QStringLiteral("ANA"), QStringLiteral("DINHEIRO"));
         }},
        {"Sangria",
         [this] {
           TControleCaixaECF::GetInstance(connection())
               ->ImprimirSuprimentoSangria(TSuprimentoSangria::ssSangria, QDateTime::currentDateTime(), Currency(5), 3,
                                           3, 1, QStringLiteral("ANA"), QStringLiteral("DINHEIRO"));
         }},
    };
    for (const Documento& d : documentos) {
      SCOPED_TRACE(d.nome);
      DoComeco();
      if (HasFatalFailure()) return;
      const int cooAntes = sim->Estado().COO, ccfAntes = sim->Estado().CCF;
      FalhaSimulada f;
      f.tipo = FalhaSimulada::Corte;
      sim->Falhar(f, cfg.abertura, 1);
      Vender();
      EXPECT_EQ(Um("SELECT stMov FROM movimentacao"), "M") << Textos().toStdString();
      EXPECT_EQ(sim->Estado().COO, cooAntes);
      EXPECT_EQ(sim->Estado().CCF, ccfAntes);
      sim->LimparFalhas();
      sim->Religar();
      hook.clear();

      d.emitir();
      EXPECT_EQ(Um("SELECT stMov FROM movimentacao"), "C") << Textos().toStdString();
      EXPECT_TRUE(Textos().contains(QStringLiteral(", de R$ 10,00, que ficou pendente, foi cancelada"))) << Textos().toStdString();
      EXPECT_GT(sim->Estado().COO, cooAntes);  // the document was printed
      EXPECT_EQ(sim->Estado().CCF, ccfAntes);
      connection().rollback();
      EXPECT_EQ(Um("SELECT COUNT(*) FROM contas WHERE tpOrigem = 'MOV' AND status <> 'C' AND valor <> 0"), "0");

      Vender();
      EXPECT_EQ(Um("SELECT stMov FROM movimentacao ORDER BY idMovimentacao DESC LIMIT 1"), "E") << Textos().toStdString();
      EXPECT_EQ(Um("SELECT CCF FROM movimentacao WHERE stMov = 'E'"), QString::number(sim->Estado().CCF));
      ConferirAcordo(1);
    }
  }

  // F8 on the empty screen, each of its boxes answered in turn.
  void F8(std::initializer_list<int> respostas = {IDYES}) {
    for (int r : respostas) hook.Answer(r);
    formsteste::Tecla(Tela().edtLancamento, Qt::Key_F8);
    hook.DiscardAnswers();
  }
  // Another printer on the station's port (the program started again over
  // it), as when a printer is replaced or a station's printer is moved.
  void TrocarImpressora(const testsupport::EstadoImpressora& outra) {
    inicio.reset();
    sim->Com([&](testsupport::EstadoImpressora& e) { e = outra; });
    Iniciar();
  }
  // The coupon of COO coo of the printer of serie: "stMov sale-status", or <none>.
  QString Cupom(const QString& serie, int coo) {
    return Um(QStringLiteral("SELECT CONCAT_WS(' ', m.stMov, v.status) FROM movimentacao m LEFT JOIN vendas v ON "
                             "v.idVenda = m.idVenda WHERE m.tpNota = 'CF' AND m.numFabricacao = '%1' AND m.numNF = %2")
                  .arg(serie)
                  .arg(coo));
  }
  // What the open accounts and the cash book hold of the sales.
  QString Dinheiro() {
    return Um("SELECT FORMAT(COALESCE(SUM(valor), 0), 2) FROM contas WHERE tpOrigem = 'MOV' AND status <> 'C'") + " / " +
           Um("SELECT FORMAT(COALESCE(SUM(IF(tipo = 'C', valor, -valor)), 0), 2) FROM livro_caixa");
  }
  // A sale of that price whose coupon is lost on its opening frame (the
  // line cut there), the line then back: the sale's id, empty when it was
  // not left pending.
  QString VenderComCupomPerdido(const char* valor) {
    FalhaSimulada f;
    f.tipo = FalhaSimulada::Corte;
    sim->Falhar(f, cfg.abertura, 1);
    Itens(1, valor);
    F6();
    const QString perdida = Um("SELECT idVenda FROM movimentacao WHERE stMov = 'M'");
    EXPECT_NE(perdida, "<none>") << Textos().toStdString();
    sim->LimparFalhas();
    sim->Religar();
    hook.clear();
    return perdida == QStringLiteral("<none>") ? QString() : perdida;
  }
  // What the cashier is told of a pending sale settled as never printed.
  static QString AvisoDaVendaPerdida(const QString& venda, const char* valor) {
    return QStringLiteral("A venda %1, de R$ %2, que ficou pendente, foi cancelada: a impressora fiscal não emitiu o "
                          "seu cupom. O valor dela não está no caixa; se o cliente pagou, devolva o valor ou faça a "
                          "venda de novo.")
        .arg(venda, QLatin1String(valor));
  }
  // What F8 tells of the issued coupon it is about to cancel.
  QString PerguntaDoCupom(const QString& serie, int coo, const char* valor) {
    const QStringList quando = Tabela(QStringLiteral("SELECT DATE_FORMAT(dtEmissao, '%d/%m/%Y'), "
                                                     "DATE_FORMAT(hrEmissao, '%H:%i:%s') FROM movimentacao WHERE "
                                                     "numFabricacao = '%1' AND numNF = %2 AND stMov = 'E'")
                                          .arg(serie)
                                          .arg(coo));
    const QStringList partes = quando.value(0).split(QStringLiteral(" | "));
    return QStringLiteral("Cupom fiscal %1 desta impressora, emitido em %2 às %3, no valor de R$ %4.\r"
                          "Deseja cancelar venda anteriores?")
        .arg(coo)
        .arg(partes.value(0), partes.value(1), QLatin1String(valor));
  }

  // Two printers' coupons of one COO in one database: the printer that replaced
  // the first one, and the first one again at its own station (its own
  // cancellable coupon).  F8 on either cancels that printer's coupon, its
  // sale, account and cash; the other printer's stays as it was.
  void ExecutarDoisCuponsComOMesmoCOO() {
    Iniciar();
    if (HasFatalFailure()) return;
    const testsupport::EstadoImpressora primeira = sim->Estado();
    testsupport::EstadoImpressora segunda = primeira;
    segunda.NumSerie = QStringLiteral("SI091010100055667788");
    const QString serieA = primeira.NumSerie, serieB = segunda.NumSerie;
    for (const bool naPrimeira : {false, true}) {
      SCOPED_TRACE(naPrimeira ? "F8 na estação da primeira impressora" : "F8 na impressora que substituiu a primeira");
      TrocarImpressora(primeira);
      if (HasFatalFailure()) return;
      DoComeco();
      if (HasFatalFailure()) return;
      Vender();  // 10,00 on the first printer
      const int coo = Um("SELECT numNF FROM movimentacao WHERE stMov = 'E'").toInt();
      const int cancelavelA = TConfigIni::GetInstance()->ECF().COOCancelavel();
      const testsupport::EstadoImpressora depoisA = sim->Estado();
      TrocarImpressora(segunda);
      if (HasFatalFailure()) return;
      Itens(1, "3");
      F6();  // 3,00 on the second, under the same COO
      ASSERT_EQ(Cupom(serieA, coo), "E F") << Textos().toStdString();
      ASSERT_EQ(Cupom(serieB, coo), "E F") << Textos().toStdString();
      ASSERT_EQ(Dinheiro(), "13.00 / 13.00");
      if (naPrimeira) {
        TrocarImpressora(depoisA);
        if (HasFatalFailure()) return;
        TConfigIni::GetInstance()->ECF().SetCOOCancelavel(cancelavelA);
      }
      const int cooAntes = sim->Estado().COO;
      const QString pergunta = PerguntaDoCupom(naPrimeira ? serieA : serieB, coo, naPrimeira ? "10,00" : "3,00");
      hook.clear();
      F8();
      EXPECT_EQ(hook.texts().value(0), pergunta) << Textos().toStdString();
      EXPECT_EQ(sim->Estado().COO, cooAntes + 1);  // the printer cancelled its coupon
      EXPECT_EQ(Cupom(serieA, coo), naPrimeira ? "C C" : "E F") << Textos().toStdString();
      EXPECT_EQ(Cupom(serieB, coo), naPrimeira ? "E F" : "C C") << Textos().toStdString();
      EXPECT_EQ(Dinheiro(), naPrimeira ? "3.00 / 3.00" : "10.00 / 10.00");
    }
  }

  // A sale whose coupon was lost on its opening frame after a clean one,
  // then F8: the lost one is settled first by what the printer records
  // (never printed: cancelled and told), then the clean coupon, named
  // before the question, is cancelled on the printer and in the books.  A
  // No to the question leaves the coupon for the next F8.
  void ExecutarF8AposCupomPerdido() {
    ASSERT_FALSE(cfg.abertura.isEmpty());
    Iniciar();
    if (HasFatalFailure()) return;
    DoComeco();
    const QString serie = sim->Estado().NumSerie;
    Vender();  // 10,00
    const int coo = Um("SELECT numNF FROM movimentacao WHERE stMov = 'E'").toInt();
    const QString limpa = Um("SELECT idMovimentacao FROM movimentacao WHERE stMov = 'E'");
    ASSERT_EQ(Cupom(serie, coo), "E F") << Textos().toStdString();
    const QString perdida = VenderComCupomPerdido("7");
    if (perdida.isEmpty()) return;
    const int cooAntes = sim->Estado().COO;
    const QString pergunta = PerguntaDoCupom(serie, coo, "10,00");
    F8({IDOK, IDNO});
    const QStringList textos = hook.texts();
    ASSERT_GE(textos.size(), 2) << Textos().toStdString();
    EXPECT_EQ(textos[0], AvisoDaVendaPerdida(perdida, "7,00"));
    EXPECT_EQ(textos[1], pergunta);
    EXPECT_EQ(sim->Estado().COO, cooAntes);
    EXPECT_EQ(Cupom(serie, coo), "E F / C C") << Textos().toStdString();  // the clean one, the lost one
    hook.clear();
    F8();
    EXPECT_EQ(hook.texts(), QStringList{pergunta});
    EXPECT_EQ(sim->Estado().COO, cooAntes + 1);
    EXPECT_EQ(sim->Estado().Aberto, DocumentoSimulado::Nenhum);
    // Both sales follow the printer: neither was left, and neither left its money in the till.
    EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(m.stMov, v.status) ORDER BY m.idMovimentacao) FROM movimentacao m "
                 "JOIN vendas v ON v.idVenda = m.idVenda"),
              "CC,CC");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM contas WHERE tpOrigem = 'MOV' AND status <> 'C'"), "0");
    EXPECT_EQ(Dinheiro(), "0.00 / 0.00");
    EXPECT_EQ(Um("SELECT stMov FROM movimentacao WHERE idMovimentacao = " + limpa), "C");
    // A second F8 finds nothing of it left to cancel.
    hook.clear();
    F8();
    EXPECT_EQ(sim->Estado().COO, cooAntes + 1) << Textos().toStdString();
  }

  // A sale whose coupon was lost on its opening frame, then the X reading
  // or the Z reduction from the screen's menu: the reading goes out after
  // the lost sale is settled, and the cashier is told which sale was
  // cancelled, its amount and that its money is not in the till.
  void ExecutarLeiturasAposCupomPerdido() {
    ASSERT_FALSE(cfg.abertura.isEmpty());
    Iniciar();
    if (HasFatalFailure()) return;
    struct Leitura {
      const char* nome;
      std::function<void()> emitir;
      bool impressa = true;
    };
    const auto reducao = [this](int fechamento) {
      return [this, fechamento] {
        hook.Answer(IDYES);  // "Deseja emitir a redução Z?"
        hook.Answer(IDOK);   // the lost sale told
        hook.Answer(fechamento);  // "Deseja executar o fechamento do caixa?", when asked
        Tela().ReduoZ1->trigger();
        hook.DiscardAnswers();
      };
    };
    // The Z reduction closes the day: it comes last.  Before it, a Z whose
    // till closing is refused: the lost sale left the till before the
    // question.
    const std::vector<Leitura> leituras = {
        {"Leitura X", [this] { Tela().LeituraX1->trigger(); }},
        {"Redução Z, fechamento do caixa recusado",
         [this, reducao] {
           Config("InfoGeral", "UsaControleCaixa", "True");
           reducao(IDNO)();
           Config("InfoGeral", "UsaControleCaixa", "False");
         },
         false},
        {"Redução Z", reducao(IDNO)},
    };
    for (const Leitura& l : leituras) {
      SCOPED_TRACE(l.nome);
      DoComeco();
      if (HasFatalFailure()) return;
      const QString perdida = VenderComCupomPerdido("7");
      if (perdida.isEmpty()) return;
      const int cooAntes = sim->Estado().COO;
      l.emitir();
      EXPECT_TRUE(hook.texts().contains(AvisoDaVendaPerdida(perdida, "7,00"))) << Textos().toStdString();
      if (l.impressa)
        EXPECT_GT(sim->Estado().COO, cooAntes);  // the reading was printed
      else
        EXPECT_EQ(hook.texts().indexOf(AvisoDaVendaPerdida(perdida, "7,00")),
                  hook.texts().indexOf(QStringLiteral("Deseja executar o fechamento do caixa?")) - 1)
            << Textos().toStdString();
      EXPECT_EQ(Um("SELECT CONCAT(m.stMov, v.status) FROM movimentacao m JOIN vendas v ON v.idVenda = m.idVenda "
                   "WHERE v.idVenda = " + perdida),
                "CC");
      EXPECT_EQ(Dinheiro(), "0.00 / 0.00");
    }
  }

  Impressora cfg;
  std::unique_ptr<testsupport::SimuladorECF> sim;
  std::unique_ptr<simuladorteste::LinhasDoSimulador> linhas;
  std::unique_ptr<IInicioECF> inicio;
};

// The failures every plug-in shows alike.
std::vector<CasoFalha> CasosComuns() {
  return {
      {"resposta perdida após o pagamento", FalhaSimulada::Perdida, 1, 1, "C", 1},
      {"resposta adulterada após o fechamento", FalhaSimulada::Adulterada, 2, 1, "E", 2},
      {"silêncio após o subtotal", FalhaSimulada::Corte, 1, 1, "M", 1},
      {"fim do papel no item", FalhaSimulada::Papel, 0, 1, "C", 1},
      {"linha cortada no meio do cupom, de volta na próxima venda", FalhaSimulada::Corte, 0, 1, "M", 1},
      {"linha cortada no meio do cupom, de volta no início", FalhaSimulada::Corte, 0, 1, "M", 1, true},
  };
}

// Urano (ECF/impressora 2) on the FiscNET driver, with the whole start sequence.
class FalhasCupomFiscNET : public FalhasCupom {
 protected:
  Impressora Configuracao() override {
    Impressora i;
    i.valor = 2;
    i.estacao = "baud=115200\nhandShake=2\n";
    i.protocolo = [] { return std::make_unique<testsupport::ProtocoloFiscNET>(); };
    i.estado = [](testsupport::EstadoImpressora& e) {
      const QDate ontem = QDate::currentDate().addDays(-1);
      e.Marca = QStringLiteral("URANO");
      e.Modelo = QStringLiteral("ZPM/1EF");
      e.CRZ = 14;
      e.Reducoes[14] = QDateTime(ontem, QTime(23, 0));
      e.VendaBrutaReducao[14] = 1000;
      e.DadosUltimaReducaoZ = balcaoecfteste::DadosZFiscNET(ontem);
      e.Aliquotas = {{0, 18, true, 0}};
      e.MeiosPagamento = {{-2, QStringLiteral("DINHEIRO"), false, 0, 0}};
      e.Gerenciais = {{0, QStringLiteral("Relatorio Gerencial"), false, 0, 0}};
    };
    i.quadros[0] = "VendeItem";
    i.quadros[1] = "PagaCupom";
    i.quadros[2] = "EncerraDocumento";
    i.abertura = "AbreCupomFiscal";
    i.inicioCompleto = true;
    i.caixaDoDia = true;
    return i;
  }
};

TEST_F(FalhasCupomFiscNET, EachFailureEndsWithThePrinterAndTheBooksAgreeing) { ExecutarTabela(CasosComuns()); }
TEST_F(FalhasCupomFiscNET, AnotherDocumentSettlesTheCouponLostOnItsOpeningFirst) { ExecutarDocumentosAposCorte(); }
TEST_F(FalhasCupomFiscNET, F8CancelsOnlyThisPrintersCouponOfACOOAnotherPrinterAlsoIssued) {
  ExecutarDoisCuponsComOMesmoCOO();
}
TEST_F(FalhasCupomFiscNET, F8SettlesTheCouponLostOnItsOpeningBeforeCancellingTheNamedOne) { ExecutarF8AposCupomPerdido(); }
TEST_F(FalhasCupomFiscNET, AReadingFromTheMenuTellsWhichLostSaleItCancelled) { ExecutarLeiturasAposCupomPerdido(); }

// Sweda (ECF/impressora 4) on the STX driver; its frames are refused with a NAK too.
class FalhasCupomSwedaSTX : public FalhasCupom {
 protected:
  Impressora Configuracao() override {
    Impressora i;
    i.valor = 4;
    i.estacao = "baud=9600\nhandShake=3\n";
    i.protocolo = [] { return std::make_unique<testsupport::ProtocoloSwedaSTX>(); };
    i.estado = [](testsupport::EstadoImpressora& e) {
      e.Modelo = QStringLiteral("IF ST2500");
      e.Versao = QStringLiteral("01.00.05");
      e.Aliquotas = {{1, 18, true, 0}};
      e.MeiosPagamento = {{1, QStringLiteral("DINHEIRO"), false, 0, 0}};
    };
    i.quadros[0] = "02|";
    i.quadros[1] = "06|";
    i.quadros[2] = "07|";
    i.inicioCompleto = false;
    i.caixaDoDia = false;
    return i;
  }
};

TEST_F(FalhasCupomSwedaSTX, EachFailureEndsWithThePrinterAndTheBooksAgreeing) {
  std::vector<CasoFalha> casos = CasosComuns();
  // The printer prints the item and warns of the paper running out: the coupon goes on.
  casos[3] = {"pouco papel no item", FalhaSimulada::Papel, 0, 1, "E", 2};
  casos.push_back({"NAKs em série no item", FalhaSimulada::Nak, 0, -1, "C", 1});
  ExecutarTabela(casos);
}


// Epson (ECF/impressora 5) on its framed serial driver.
class FalhasCupomEpson : public FalhasCupom {
 protected:
  Impressora Configuracao() override {
    Impressora i;
    i.valor = 5;
    i.estacao = "baud=38400\nhandShake=3\n";
    i.protocolo = [] { return std::make_unique<testsupport::ProtocoloEpson>(); };
    i.estado = [](testsupport::EstadoImpressora& e) {
      e.Modelo = QStringLiteral("TM-T81 FBII");
      e.Versao = QStringLiteral("01.07.00");
      e.Aliquotas = {{1, 18, true, 0}};
      e.MeiosPagamento = {{1, QStringLiteral("DINHEIRO"), false, 0, 0}};
      e.NaoFiscais = {{1, QStringLiteral("FUNDO DE TROCO"), false, 0, 0}, {2, QStringLiteral("SANGRIA"), false, 0, 0}};
    };
    i.quadros[0] = "0A02|";
    i.quadros[1] = "0A05|";
    i.quadros[2] = "0A06|";
    i.abertura = "0A01|";
    i.inicioCompleto = false;
    i.caixaDoDia = false;
    return i;
  }
};

TEST_F(FalhasCupomEpson, EachFailureEndsWithThePrinterAndTheBooksAgreeing) {
  std::vector<CasoFalha> casos = CasosComuns();
  casos.push_back({"NAKs em série no item", FalhaSimulada::Nak, 0, -1, "C", 1});
  ExecutarTabela(casos);
}
TEST_F(FalhasCupomEpson, AnotherDocumentSettlesTheCouponLostOnItsOpeningFirst) { ExecutarDocumentosAposCorte(); }

// The printers of the component's first group (Bematech, Daruma, EscECF),
// each on its own driver over the serial port, made by the program's factory
// for the station's printer in the place of ECF/impressora 3.
class FalhasCupomComponente : public FalhasCupom {
 protected:
  virtual const TMarcaComponente& Marca() = 0;
  void SetUp() override {
    RegistrarFabricaECF(3, [this] { return std::make_unique<TECFComponente>(Marca()); });
    FalhasCupom::SetUp();
  }
  void TearDown() override {
    FalhasCupom::TearDown();
    RegistrarFabricaECF(3, nullptr);
  }
  static void Tabelas(testsupport::EstadoImpressora& e) {
    e.Aliquotas = {{1, 18, true, 0}};
    e.MeiosPagamento = {{1, QStringLiteral("DINHEIRO"), false, 0, 0}};
  }
};

const TMarcaComponente kBematechComponente{ecfBematech, "BEMATECH", "Bematech", "Bematech: ",
                                           "Não Implementado para Bematech.", "Bematech: ", false, false, false,
                                           nullptr, 0};
const TMarcaComponente kDarumaComponente{ecfDaruma, "DARUMA", "Daruma", "Daruma: ", "Não Implementado para Daruma.",
                                         "Daruma: ", false, false, false, nullptr, 0};
const TMarcaComponente kEscECFComponente{ecfEscECF, "SIMULADA", "EscECF", "EscECF: ", "Não Implementado para EscECF.",
                                         "EscECF: ", false, false, false, nullptr, 0};

class FalhasCupomBematech : public FalhasCupomComponente {
 protected:
  const TMarcaComponente& Marca() override { return kBematechComponente; }
  Impressora Configuracao() override {
    Impressora i;
    i.valor = 3;
    i.estacao = "baud=9600\n";
    i.protocolo = [] { return std::make_unique<testsupport::ProtocoloBematech>(true); };
    i.estado = [](testsupport::EstadoImpressora& e) {
      Tabelas(e);
      e.Registradores[QStringLiteral("29")] = QByteArray(2, '\0');
      QByteArray r49(620, ' ');
      r49.replace(0, 16, QByteArray("DINHEIRO").leftJustified(16, ' '));
      r49[601] = 'U';
      e.Registradores[QStringLiteral("49")] = r49;
    };
    i.quadros[0] = "?";
    i.quadros[1] = "H01";
    i.quadros[2] = "\x22";
    i.inicioCompleto = false;
    i.caixaDoDia = false;
    i.grandeTotal = false;
    return i;
  }
};

TEST_F(FalhasCupomBematech, EachFailureEndsWithThePrinterAndTheBooksAgreeing) {
  std::vector<CasoFalha> casos = CasosComuns();
  casos.push_back({"NAKs em série no item", FalhaSimulada::Nak, 0, -1, "C", 1});
  ExecutarTabela(casos);
}

class FalhasCupomDaruma : public FalhasCupomComponente {
 protected:
  const TMarcaComponente& Marca() override { return kDarumaComponente; }
  Impressora Configuracao() override {
    Impressora i;
    i.valor = 3;
    i.estacao = "baud=115200\n";
    i.protocolo = [] { return std::make_unique<testsupport::ProtocoloDaruma>(testsupport::ProtocoloDaruma::Familia::MFD); };
    i.estado = &Tabelas;
    i.quadros[0] = "\x1C\x46\xCF";
    i.quadros[1] = "\x1C\x46\xD1";
    i.quadros[2] = "\x1C\x46\xD2";
    i.abertura = "\x1C\x46\xC8";
    i.inicioCompleto = false;
    i.caixaDoDia = false;
    return i;
  }
};

TEST_F(FalhasCupomDaruma, EachFailureEndsWithThePrinterAndTheBooksAgreeing) { ExecutarTabela(CasosComuns()); }
TEST_F(FalhasCupomDaruma, AnotherDocumentSettlesTheCouponLostOnItsOpeningFirst) { ExecutarDocumentosAposCorte(); }

class FalhasCupomEscECF : public FalhasCupomComponente {
 protected:
  const TMarcaComponente& Marca() override { return kEscECFComponente; }
  Impressora Configuracao() override {
    Impressora i;
    i.valor = 3;
    i.estacao = "baud=115200\n";
    i.protocolo = [] { return std::make_unique<testsupport::ProtocoloEscECF>(); };
    i.estado = [](testsupport::EstadoImpressora& e) {
      e.Marca = QStringLiteral("SIMULADA");
      Tabelas(e);
    };
    i.quadros[0] = "2|0";
    i.quadros[1] = "4|1|";
    i.quadros[2] = "5|0|";
    i.inicioCompleto = false;
    i.caixaDoDia = false;
    return i;
  }
};

TEST_F(FalhasCupomEscECF, EachFailureEndsWithThePrinterAndTheBooksAgreeing) { ExecutarTabela(CasosComuns()); }

}  // namespace
