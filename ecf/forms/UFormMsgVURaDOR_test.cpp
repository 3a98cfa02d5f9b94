#include "ecf/forms/UFormMsgVURaDOR.h"
#include "ecf/voza/VURaDOR.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

void Tecla(QWidget* w, int tecla, const QString& texto) {
  QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QCoreApplication::sendEvent(w, &e);
}

// The wait window installed, counting the windows made, for the life of the object.
class JanelaAguarde {
 public:
  JanelaAguarde() {
    DefinirFabricaFormMsgVURaDOR([this] {
      ++Criadas;
      auto f = std::make_unique<TFormMsgVURaDOR>();
      Atual = f.get();
      return std::unique_ptr<IFormMsgVURaDOR>(std::move(f));
    });
  }
  ~JanelaAguarde() { DefinirFabricaFormMsgVURaDOR({}); }
  int Criadas = 0;
  TFormMsgVURaDOR* Atual = nullptr;
};

TEST(FormMsgVURaDOR, SoComFolgaDeDoisSegundosAlemDoInicioDaMensagem) {
  JanelaAguarde janela;
  TVURaDORComponente ecf;
  ecf.SetPorta(QStringLiteral("COM5"));
  ecf.SetTimeOut(4);
  ecf.ECF().TempoInicioMsg = 3;
  EXPECT_FALSE(ecf.ECF().UsaFormMsg());
  ecf.ECF().AguardaImpressao = true;
  EXPECT_TRUE(ecf.ECF().UsaFormMsg());
  ecf.ECF().AguardaImpressao = false;
  ecf.SetTimeOut(5);
  EXPECT_TRUE(ecf.ECF().UsaFormMsg());
  ecf.ECF().FormMsgControla = false;
  EXPECT_FALSE(ecf.ECF().UsaFormMsg());
  EXPECT_EQ(0, janela.Criadas);
}

TEST(FormMsgVURaDOR, ChamadaAninhadaEErroDentroDaJanela) {
  JanelaAguarde janela;
  TVURaDORClass d(nullptr);
  QStringList mensagens;
  d.OnMsgAguarde = [&](const QString& m) { mensagens << m; };
  const QString erro = testsupport::MensagemErro([&] {
    d.FormMsgDoProcedure([&] {
      d.FormMsgPinta(QStringLiteral("Aguardando\nimpressora"));
      EXPECT_EQ(QStringLiteral("Aguardando impressora"), janela.Atual->Texto());
      EXPECT_TRUE(janela.Atual->isVisible());
      d.FormMsgDoProcedure([] {});
    });
  });
  EXPECT_EQ(QStringLiteral("Erro. Chamada recurssiva de FormMsgDoProcedure"), erro);
  EXPECT_EQ((QStringList{"Aguardando\nimpressora", ""}), mensagens);
  EXPECT_EQ(1, janela.Criadas);
}

TEST(FormMsgVURaDOR, TeclaMinusculaFechaJanelaDeTeclaMaiuscula) {
  JanelaAguarde janela;
  TVURaDORClass d(nullptr);
  d.FormMsgDoProcedure(
      [&] {
        Tecla(janela.Atual, Qt::Key_A, QStringLiteral("a"));
        EXPECT_EQ(fmsProcessando, d.FormMsgEstado());  // other keys are swallowed
        Tecla(janela.Atual, Qt::Key_X, QStringLiteral("x"));
        EXPECT_EQ(fmsAbortado, d.FormMsgEstado());
      },
      QLatin1Char('X'));
  EXPECT_EQ(fmsAbortado, d.FormMsgEstado());
  d.FormMsgDoProcedure([] {});
  EXPECT_EQ(fmsConcluido, d.FormMsgEstado());
}

TEST(FormMsgVURaDOR, EnterEncurtaAPausaEntreVias) {
  JanelaAguarde janela;
  TVURaDORClass d(nullptr);
  d.PausaRelatorio = 20;
  qint64 ms = 0;
  d.FormMsgDoProcedure([&] {
    QTimer::singleShot(0, janela.Atual, [&] { Tecla(janela.Atual, Qt::Key_Return, QStringLiteral("\r")); });
    QElapsedTimer t;
    t.start();
    d.PausaEntreVias(1);
    ms = t.elapsed();
    EXPECT_EQ(fmsProcessando, d.FormMsgEstado());
    EXPECT_EQ(QStringLiteral("Destaque a 1ª via, <ENTER> proxima, 20 seg."), janela.Atual->Texto());
  });
  EXPECT_LT(ms, 10000);
}

TEST(FormMsgVURaDOR, VistaEm1366x768) {
  JanelaAguarde janela;
  QWidget principal;
  principal.resize(1366, 768);
  principal.show();
  TVURaDORClass d(nullptr);
  d.FormMsgDoProcedure([&] {
    d.FormMsgPinta(QStringLiteral("Aguardando a resposta da Impressora: 12 segundos"));
    QPixmap tela(1366, 768);
    tela.fill(Qt::darkGray);
    janela.Atual->render(&tela, janela.Atual->pos() - principal.pos());
    const QString pasta = qEnvironmentVariable("TARV_SCREENSHOTS", QDir::tempPath());
    tela.save(QDir(pasta).filePath(QStringLiteral("aguarde_vurador.png")));
    EXPECT_GT(janela.Atual->width(), 200);
    EXPECT_LT(janela.Atual->height(), 60);
  });
}

}  // namespace
