// A card paid at the counter through the program's own wiring and its D-TEF
// client, the client library being the test's stand-in: the sale stored,
// the card's confirmation refused until the station goes down, and at the
// next start the card found with its stored sale in the database and
// confirmed, while a card whose sale never reached the server is undone.

#include "schema/UBackupRestore.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "app/ProgramaNaLojaTeste.h"
#include "app/UInstalarPrograma.h"
#include "sale/screen/PagamentoTeste.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UPrincipal.h"
#include "tef/forms/UfrmEsperaTEF.h"
#include "tef/uDLLDPOS.h"
#include "tef/uEsperaTEF.h"
#include "testsupport/FakeLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using testsupport::FakeLibrary;

class CartaoRoteiro : public programanalojateste::ProgramaNaLoja {
 protected:
  void SetUp() override {
    ProgramaNaLoja::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(lib.Ok());
    ASSERT_TRUE(dados.isValid());
    ASSERT_TRUE(cupons.isValid());
    DefinirPastaDPOS(lib.Folder());
    DefinirPastaDadosTEF(dados.path());
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
    FakeLibrary::SetAnswer("DPOS_CUPOM", QFile::encodeName(cupons.path()));
    FakeLibrary::SetAnswer("DPOS_TEXTO", "COMPROVANTE TEF");
    AcrescentarAoArquivoDaEmpresa("\n[TEF]\nAtivarTEF=True\nTipo=0\nPDV=1\nCaminhoCupom=" +
                                  QFile::encodeName(cupons.path()) + "\n");
    if (HasFatalFailure()) return;
    TConfigIni::DeleteInstance();
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('03', 'CARTAO CREDITO', 3)");
    ASSERT_TRUE(connection().commit());
    // The sale paid by card: cash emptied, the card field typed.
    TfrmVendaBalcao::DefinirExecucaoPagamento([this](TfrmFinalizaVendaBalcao& f) {
      f.show();
      formsteste::Processar();
      const TListaFormaPgto* l = f.ListaFormaPgto();
      for (int i = 0; l && i < l->Count() && i < 10; ++i) {
        if (l->GetObject(i)->CodTipoPg == QLatin1String("01")) pagamentoteste::DigitarValor(f.edtValRec[i], "0,00");
        if (l->GetObject(i)->CodTipoPg == QLatin1String("03")) pagamentoteste::DigitarValor(f.edtValRec[i], "10,00");
      }
      hook.Answer(IDYES);  // "Deseja pagar?"
      f.BtnPagarClick();
      // From here the network refuses the confirmation (code 5).
      if (recusarConfirmacao) FakeLibrary::SetAnswer("DPOS_RET", "5");
      return f.result();
    });
  }
  void TearDown() override {
    TEFGlobal.reset();
    DefinirPastaDPOS(QString());
    DefinirPastaDadosTEF(QString());
    FakeLibrary::ClearAnswers();
    ProgramaNaLoja::TearDown();
  }

  FakeLibrary lib{QStringLiteral(FAKE_DPOS), QStringLiteral("DPOSDRV.DLL")};
  QTemporaryDir dados, cupons;
  bool recusarConfirmacao = true;
};

TEST_F(CartaoRoteiro, ACardWhoseConfirmationWasLostIsConfirmedAtTheNextStartWithItsStoredSale) {
  ASSERT_TRUE(Iniciar());
  ASSERT_TRUE(Integracoes().GetTTEF);
  TEFGlobal = Integracoes().GetTTEF();
  ASSERT_TRUE(TEFGlobal);
  FakeLibrary::ClearCalls();
  const QStringList avisos = Vender();
  EXPECT_FALSE(avisos.contains(QStringLiteral("a venda ficou aberta na tela"))) << avisos.join(" | ").toStdString();
  EXPECT_TRUE(avisos.join(' ').contains(QStringLiteral("ficou pendente"))) << avisos.join(" | ").toStdString();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas WHERE status = 'F'"), "1");
  EXPECT_EQ(Valor("SELECT GROUP_CONCAT(numeroControle) FROM contas WHERE TipoIntegracao = 1"), "000123");
  EXPECT_EQ(FakeLibrary::Calls().filter(QStringLiteral("ConfirmaCartaoCredito|")).size(), 3);  // tried again
  EXPECT_TRUE(FakeLibrary::Calls().filter(QStringLiteral("FinalizaTransacao")).isEmpty());  // never undone

  // The station goes down with the card pending; before it comes back a
  // card of a sale that never reached the server is found in the journal.
  TEFGlobal.reset();
  TListaTransacoesEfetuadas diario;
  diario.SetArquivoDeDados(QDir(dados.path()).filePath(QStringLiteral("ListaTransacoesEfetuadas.ini")));
  auto e = std::make_unique<TTransacaoEfetuada>();
  e->NumeroControle = QStringLiteral("000777");
  diario.Add(std::move(e));
  diario.GravarArquivo();
  FakeLibrary::ClearCalls();
  FakeLibrary::SetAnswer("DPOS_RET", "0");
  hook.clear();
  TEFGlobal = Integracoes().GetTTEF();
  ASSERT_TRUE(TEFGlobal);
  const QStringList c = FakeLibrary::Calls();
  EXPECT_EQ(c.filter(QStringLiteral("ConfirmaCartaoCredito|")), QStringList{QStringLiteral("ConfirmaCartaoCredito|000123")});
  EXPECT_EQ(c.filter(QStringLiteral("FinalizaTransacao")).size(), 1);  // undoes 000777, the only one unconfirmed
  const QString aviso = hook.texts().join(' ');
  EXPECT_TRUE(aviso.contains(QStringLiteral("confirmado, pois a venda dele está gravada: 000123"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("desfeito, pois a venda dele não foi gravada: 000777"))) << aviso.toStdString();
  EXPECT_FALSE(QFile::exists(ArquivoCartoesPendentesTEF()));
  Encerrar();
}

// The card library silent at the counter: the payment waits in the wait
// window while the program goes on being served, "Desistir" comes at the
// bound and gives the card up (the cashier told, the sale not paid by it);
// the library's late approval is undone and the cashier told again; the
// next start has nothing left to settle.
TEST_F(CartaoRoteiro, ASilentCardLibraryIsGivenUpAtTheBoundAndItsLateApprovalUndone) {
  ASSERT_TRUE(Iniciar());
  TEFGlobal = Integracoes().GetTTEF();
  ASSERT_TRUE(TEFGlobal);
  recusarConfirmacao = false;
  DefinirLimiteEsperaTEF(1);
  const QString liberar = QDir(dados.path()).filePath(QStringLiteral("liberar"));
  FakeLibrary::SetAnswer("DPOS_LIBERAR", QFile::encodeName(liberar));
  FakeLibrary::ClearCalls();
  int servidos = 0;
  bool desligado = false, desistiu = false;
  QStringList tempos;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    ++servidos;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = dynamic_cast<TfrmEsperaTEF*>(w);
      if (!d || !d->isVisible() || desistiu) continue;
      if (!tempos.contains(d->lblTempo->text())) tempos << d->lblTempo->text();
      if (!d->btnDesistir->isEnabled()) {
        desligado = true;
      } else if (servidos > 5) {
        desistiu = true;
        d->btnDesistir->click();
      }
    }
  });
  vigia.start(20);
  const QStringList avisos = Vender();
  vigia.stop();
  EXPECT_TRUE(desligado);
  EXPECT_TRUE(desistiu);
  EXPECT_GE(tempos.size(), 2) << tempos.join(" | ").toStdString();  // the wait's own window kept being painted
  const QString texto = avisos.join(' ');
  EXPECT_TRUE(texto.contains(QStringLiteral("foi abandonado"))) << texto.toStdString();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas WHERE TipoIntegracao = 1"), "0");
  EXPECT_TRUE(ChamadaTEFAbandonadaEmCurso());

  hook.clear();
  {
    QSaveFile f(liberar);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0");  // approved, late
    ASSERT_TRUE(f.commit());
  }
  ASSERT_TRUE(AguardarChamadaTEFAbandonada(60000));
  EXPECT_EQ(FakeLibrary::Calls().filter(QStringLiteral("FinalizaTransacao")).size(), 1);
  EXPECT_TRUE(FakeLibrary::Calls().filter(QStringLiteral("ConfirmaCartao")).isEmpty());
  EXPECT_TRUE(hook.texts().join(' ').contains(QStringLiteral("ele foi desfeito, nada foi cobrado no cartão")))
      << hook.texts().join(" | ").toStdString();

  TEFGlobal.reset();
  FakeLibrary::SetAnswer("DPOS_LIBERAR", "");
  FakeLibrary::ClearCalls();
  hook.clear();
  TEFGlobal = Integracoes().GetTTEF();
  ASSERT_TRUE(TEFGlobal);
  EXPECT_TRUE(FakeLibrary::Calls().filter(QStringLiteral("ConfirmaCartao")).isEmpty());
  DefinirLimiteEsperaTEF(60);
  Encerrar();
}

}  // namespace
