// The program as a shop starts it, on a virtual display (Xvfb), driven by
// real key presses and mouse clicks (xdotool): after the first login, ten
// menu entries are opened, then each is chosen again while another window is
// in front.  Each comes to the front with the keyboard in it and the title
// naming it, and a bar code typed last lands in the sale's code box.  The
// sale closed, F11 brings the accounts receivable back, whose period boxes
// take dates typed without separators and refuse one that does not exist,
// typed on the main row or on the numeric keypad (X sends NumLock around each
// keypad digit when the display's NumLock is off).  What
// is on the screen is read back from the program's screen record
// (TARV_REGISTRO_TELA) and from the X window's own title.

#include "app/ProgramaNaTelaTeste.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace janelasnafrente {

class JanelasNaFrente : public programanatela::TProgramaNaTela {};

TEST_F(JanelasNaFrente, EachScreenChosenAgainComesToTheFrontWithTheKeyboardAndABarCodeLandsInTheSale) {
  Entrar();
  if (HasFatalFailure()) return;
  auto saida = [&] { return Saida(); };

  struct Entrada {
    const char* menu;
    const char* nome;
    const char* classe;
  };
  const Entrada entradas[] = {
      {"Cadastro", "Pessoas1", "TlstPessoas"},          {"Cadastro", "Produtos1", "TlstProtudos"},
      {"Cadastro", "GrupodeProdutos1", "TlstGrupoProdutos"}, {"Cadastro", "Marcas1", "TlstMarcas"},
      {"Cadastro", "Categorias1", "TlstCategorias"},    {"Cadastro", "Estoques1", "TlstEstoques"},
      {"Cadastro", "iposdePG1", "TlstTipoPg"},          {"Cadastro", "Classificaes1", "TlstClassificacao"},
      {"Financeiro", "ContasaReceber1", "TlstContas"},  {"Vendas", "VendaBalcao1", "TfrmVendaBalcao"},
  };
  // The screen in front, the keyboard inside it, and the title naming it.
  auto naFrente = [&](const char* classe, qsizetype desde) {
    return Esperar([&] {
      const QString e = UltimoEstado(desde);
      return Campo(e, "frente") == QLatin1String(classe) && Campo(e, "foco").startsWith(QLatin1String(classe) + '.') &&
             Campo(e, "titulo").endsWith(QLatin1Char(']'));
    }, 15000);
  };
  QHash<QString, QString> titulos;
  for (const Entrada& e : entradas) {
    SCOPED_TRACE(e.nome);
    const qsizetype desde = Registro().size();
    ASSERT_TRUE(Escolher(QString::fromLatin1(e.menu), QString::fromLatin1(e.nome))) << Registro().mid(desde).join('\n').toStdString();
    ASSERT_TRUE(naFrente(e.classe, desde)) << saida() << Registro().mid(desde).join('\n').toStdString();
    titulos.insert(QString::fromLatin1(e.classe), Campo(UltimoEstado(), "titulo"));
  }

  // Each chosen again while another is in front.
  for (const Entrada& e : entradas) {
    SCOPED_TRACE(std::string("again ") + e.nome);
    const QString antes = Campo(UltimoEstado(), "frente");
    ASSERT_NE(antes, QLatin1String(e.classe));
    const qsizetype desde = Registro().size();
    ASSERT_TRUE(Escolher(QString::fromLatin1(e.menu), QString::fromLatin1(e.nome)));
    ASSERT_TRUE(naFrente(e.classe, desde)) << "last: " << UltimoEstado(desde).toStdString() << "\n"
                                           << Registro().mid(desde).join('\n').toStdString();
    const QString titulo = Campo(UltimoEstado(), "titulo");
    EXPECT_EQ(titulo, titulos.value(QString::fromLatin1(e.classe)));
    EXPECT_TRUE(Esperar([&] { return TituloX() == titulo; }, 5000)) << TituloX().toStdString() << " / " << titulo.toStdString();
    // Every screen is open once.
    EXPECT_EQ(Registro().mid(desde).filter(QRegularExpression("^janela .*\\|" + QRegularExpression::escape(titulo))).size(), 0);
  }

  // The sale is in front again: a bar code typed lands in its code box.
  const qsizetype desde = Registro().size();
  ASSERT_TRUE(Escolher(QStringLiteral("Vendas"), QStringLiteral("VendaBalcao1")));
  ASSERT_TRUE(naFrente("TfrmVendaBalcao", desde));
  Digitar(QStringLiteral("7891000315507"));
  EXPECT_TRUE(Esperar([&] {
    const QString e = UltimoEstado(desde);
    return Campo(e, "foco") == QLatin1String("TfrmVendaBalcao.edtLancamento") && Campo(e, "texto") == QLatin1String("7891000315507");
  }, 10000)) << Registro().mid(desde).join('\n').toStdString();

  // Esc closes the empty sale, which gives F11 back: the key brings the
  // accounts receivable to the front again.
  const qsizetype saiu = Registro().size();
  Tecla(QStringLiteral("Escape"));
  ASSERT_TRUE(Esperar([&] {
    const QString e = UltimoEstado(saiu);
    return !e.isEmpty() && Campo(e, "frente") != QLatin1String("TfrmVendaBalcao");
  }, 10000)) << Registro().mid(saiu).join('\n').toStdString();
  const qsizetype f11 = Registro().size();
  Tecla(QStringLiteral("F11"));
  EXPECT_TRUE(naFrente("TlstContas", f11)) << Registro().mid(f11).join('\n').toStdString();
  // The period's end typed with real keys, from its day: a day February
  // does not have, typed without separators, is shown as typed and keeps
  // the keyboard (Tab does not take it); the next date typed is taken.
  const qsizetype periodo = Registro().size();
  for (int i = 0; i < 5; ++i) Tecla(QStringLiteral("shift+Tab"));
  auto caixa = [&](const char* foco, const char* texto) {
    return Esperar([&] {
      const QString e = UltimoEstado(periodo);
      return Campo(e, "foco") == QLatin1String(foco) && Campo(e, "texto") == QLatin1String(texto);
    }, 10000);
  };
  ASSERT_TRUE(Esperar([&] { return Campo(UltimoEstado(periodo), "foco") == QLatin1String("TlstContas.dpFim"); }, 10000))
      << Registro().mid(periodo).join('\n').toStdString();
  Digitar(QStringLiteral("31022030"));
  Tecla(QStringLiteral("Tab"));
  EXPECT_TRUE(caixa("TlstContas.dpFim", "31/02/2030")) << Registro().mid(periodo).join('\n').toStdString();
  Digitar(QStringLiteral("28022030"));
  EXPECT_TRUE(caixa("TlstContas.dpFim", "28/02/2030")) << Registro().mid(periodo).join('\n').toStdString();
  // Back to the start's day (each section of a box is a step), typed with its separators.
  for (int i = 0; i < 5; ++i) Tecla(QStringLiteral("shift+Tab"));
  Digitar(QStringLiteral("1/2/2030"));
  EXPECT_TRUE(caixa("TlstContas.dpInicio", "01/02/2030")) << Registro().mid(periodo).join('\n').toStdString();
  // The same box on the numeric keypad, from its day (back from the year, a
  // section a step): digits alone, then with its "/" and "-".
  for (const auto& [teclas, mostra] : {std::pair{"15012030", "15/01/2030"}, std::pair{"3/1/2030", "03/01/2030"},
                                        std::pair{"20-01-2030", "20/01/2030"}}) {
    SCOPED_TRACE(teclas);
    for (int i = 0; i < 2; ++i) Tecla(QStringLiteral("shift+Tab"));
    DigitarNoTeclado(QString::fromLatin1(teclas));
    EXPECT_TRUE(caixa("TlstContas.dpInicio", mostra)) << Registro().mid(periodo).join('\n').toStdString();
  }
  // A day January does not have, on the keypad, is refused and keeps the keyboard.
  for (int i = 0; i < 2; ++i) Tecla(QStringLiteral("shift+Tab"));
  DigitarNoTeclado(QStringLiteral("32012030"));
  Tecla(QStringLiteral("Tab"));
  EXPECT_TRUE(caixa("TlstContas.dpInicio", "32/01/2030")) << Registro().mid(periodo).join('\n').toStdString();
}

}  // namespace janelasnafrente
