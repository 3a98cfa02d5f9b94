// The component's document operations on the in-memory printer: the calls the
// printer gets, the paper-roll image, the PAF footer, reports, readings, the
// grand-total guard, the printer search and the PAF menu reports.
#include "ecf/ECFTeste.h"
#include "ecf/voza/VOZaAAC.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/VURaDORFalso.h"
#include "ecf/voza/VURaDORIdentificacaoPAF.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using vuradorfalso::TComponenteFalso;
using vuradorfalso::TDriverFalso;
using vuradorfalso::TRFDFalso;

namespace {

// The expected texts below add up to the 48 paper columns, so a wrong count here reads as a layout
// error: 16 + 15 for "Nome da Empresa" + 17 = 48.
QString Brancos(int n) { return QString(n, QLatin1Char(' ')); }
QString Tracos(int n, char c = '-') { return QString(n, QLatin1Char(c)); }

// The memo pieces with today's date and the clock masked.
struct Bobina {
  // Parallel lists: the piece at index i was sent by the operation at index i, so both must be
  // cleared together.
  QStringList pecas, operacoes;
  // The handler keeps the address of this object, which must stay in place for as long as the
  // component can print.
  void Ligar(TVURaDORComponente& ecf) {
    ecf.OnBobinaAdicionaLinhas = [this](const QString& l, const QString& op) {
      QString t = l;
      // The mask is applied after the layout is done, so the blanks around it still count from the
      // 19 characters of the real date and time, not from the 9 of "DATA HORA".
      t.replace(QRegularExpression(QStringLiteral(R"(\d\d/\d\d/\d\d\d\d \d\d:\d\d:\d\d)")), QStringLiteral("DATA HORA"));
      pecas << t;
      operacoes << op;
    };
  }
  // The name must match exactly, case included: most operations arrive in lower case, but the
  // reversal arrives as "EstornaCCD".
  QStringList De(const QString& op) const {
    QStringList r;
    for (int i = 0; i < pecas.size(); ++i)
      if (operacoes[i] == op) r << pecas[i];
    return r;
  }
};

// Turns HTML off by changing the one line and giving the whole list back through SetMemoParams. If
// the list has no "HTML=1" line, the parameters go back unchanged.
void TextoPuro(TVURaDORComponente& ecf) {
  QStringList p = ecf.MemoParams();
  for (QString& l : p)
    if (l == QLatin1String("HTML=1")) l = QStringLiteral("HTML=0");
  ecf.SetMemoParams(p);
}

TEST(VURaDORCupom, ChamadasDeUmCupomComRodapePAF) {
  TComponenteFalso ecf;
  ecf.Ativar();
  TDriverFalso& d = ecf.D();
  // The footer data is set before the coupon opens and must come out as the first line of the
  // FechaCupom text.
  ecf.InfoRodapeCupom().SetMD5(QStringLiteral("ABC"));
  ecf.AbreCupom(QString(), QString(), QString(), false);
  // The description keeps its outer blanks, while the rate is trimmed and turned into the
  // printer's index: " 18 " gives 01 and, in the next sale, "f" gives F1. The empty unit becomes
  // UN, and the empty discount kind and direction become % and D.
  ecf.VendeItem(QStringLiteral("7891"), QStringLiteral(" ARROZ "), QStringLiteral(" 18 "), 3, 2.345, 0, QString(),
                QString(), QString(), 0);
  ecf.VendeItem(QStringLiteral("12"), QStringLiteral("FEIJAO"), QStringLiteral("f"), 1.5, 2.3, 0,
                QStringLiteral("KG"), QString(), QString(), 0);
  // "|" stands for a line break in messages. This text is also what the close prints after the
  // footer, since FechaCupom below is given an empty message.
  ecf.SubtotalizaCupom(0, "a|b");
  // The code is trimmed to 01 and the line end of the note is dropped, so the printer gets just
  // "troco".
  ecf.EfetuaPagamento(QStringLiteral(" 01 "), 30, "troco\r\n", false, 0);
  ecf.EfetuaPagamento(QStringLiteral("02"), 30, "", false, 0);
  ecf.FechaCupom("", 0);
  EXPECT_EQ((QStringList{"AbreCupom", "VendeItem(7891| ARROZ |01|3|2.345|0|UN|%|D)", "VendeItem(12|FEIJAO|F1|1.5|2.3|0|KG|%|D)",
                         "SubtotalizaCupom(0|a\nb)", "EfetuaPagamento(01|30|troco|N)", "EfetuaPagamento(02|30||N)",
                         "FechaCupom(MD-5:ABC\na\nb\n)"}),
            d.Chamadas);
  // The close ends the coupon's footer data, keeping the program's identification.
  EXPECT_EQ(QStringLiteral("ABC"), ecf.InfoRodapeCupom().MD5());
}

TEST(VURaDORNaoFiscal, SangriaESuprimentoComDescricoesPadrao) {
  TComponenteFalso ecf;
  ecf.Ativar();
  QStringList eventos;
  // Only the event before the withdrawal and the one after the supply are hooked, so the two
  // entries in eventos cover one event of each kind.
  ecf.OnAntesSangria = [&](double v, const QByteArray&, const QString& c, const QString& f) {
    eventos << QStringLiteral("antes %1 %2 %3").arg(FloatParaTexto(v), c, f);
  };
  ecf.OnDepoisSuprimento = [&](double v, const QByteArray&, const QString& c, const QString& f) {
    eventos << QStringLiteral("depois %1 %2 %3").arg(FloatParaTexto(v), c, f);
  };
  // 10.005 reaches both the event and the printer as 10, so the amount is brought to cents before
  // the first event. The two empty names take their defaults, SANGRIA and DINHEIRO; the names
  // given to Suprimento are kept.
  ecf.Sangria(10.005, "", QString(), QString(), 0);
  ecf.Suprimento(20, "", QStringLiteral("TROCO"), QStringLiteral("CHEQUE"), 0);
  EXPECT_EQ((QStringList{"Sangria(10|SANGRIA|DINHEIRO)", "Suprimento(20|TROCO|CHEQUE)"}), ecf.D().Chamadas);
  EXPECT_EQ((QStringList{"antes 10 SANGRIA DINHEIRO", "depois 20 TROCO CHEQUE"}), eventos);
}

TEST(VURaDORCupom, ItensRecusadosENormalizados) {
  // Quantity 0.0004 counts as zero with the three decimals set below, so it is refused. The
  // direction is trimmed and upper-cased, empty means D, and a letter other than A or D is
  // refused.
  const struct {
    double qtd;
    const char* descAcres;
    const char* esperado;  // the call the printer got, or "!message"
  } casos[] = {
      {0.0004, "D", "!Quantidade deve ser superior a 0."},
      {1, " d ", "VendeItem(1|X|01|1|1|0.5|UN|%|D)"},
      {1, "", "VendeItem(1|X|01|1|1|0.5|UN|%|D)"},
      {1, "a", "VendeItem(1|X|01|1|1|0.5|UN|%|A)"},
      {1, "X", "!DescontoAcrescimo deve ser \"A\"-Acrescimo, ou \"D\"-Desconto"},
  };
  for (const auto& c : casos) {
    // A new component for each case, so the calls and the event flag of one cannot leak into the
    // next.
    TComponenteFalso ecf;
    ecf.SetDecimaisQtd(3);
    bool evento = false;
    // Taking any arguments lets the handler fit the event without repeating its signature, as only
    // the fact that it fired matters.
    ecf.OnAntesVendeItem = [&](auto&&...) { evento = true; };
    const QString erro = testsupport::MensagemErro([&] {
      ecf.VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("18"), c.qtd, 1, 0.5, QString(), QString(),
                    QString::fromUtf8(c.descAcres), 0);
    });
    const QString esperado = QString::fromUtf8(c.esperado);
    // A refusal must come before the event and before the printer: the message alone would not
    // show that nothing had been sent.
    if (esperado.startsWith(QLatin1Char('!'))) {
      EXPECT_EQ(esperado.mid(1), erro) << c.descAcres;
      EXPECT_FALSE(evento);
      EXPECT_TRUE(ecf.D().Chamadas.isEmpty());
    } else {
      EXPECT_EQ(QStringList{esperado}, ecf.D().Chamadas) << c.descAcres << " " << erro.toStdString();
    }
  }
}

TEST(VURaDORCupom, ArredondamentoPorQuantidadeEDescontoTruncado) {
  TComponenteFalso ecf;
  ecf.SetDecimaisQtd(3);
  // 0.333 * 3.00 is 0.999, which truncates to 0.99. The quantity goes up one thousandth, to 0.334,
  // whose product 1.002 truncates to the intended 1.00.
  double qtd = 0.333;
  ecf.ArredondarPorQtd(qtd, 3.00);
  EXPECT_DOUBLE_EQ(0.334, qtd);
  // The same 0.999 gives 1.00 when rounded ('a', in lower case) and 0.99 when truncated ('T').
  EXPECT_DOUBLE_EQ(1.00, ecf.CalculaTotalItem(3.00, 0.333, 2, QLatin1Char('a')));
  EXPECT_DOUBLE_EQ(0.99, ecf.CalculaTotalItem(3.00, 0.333, 2, QLatin1Char('T')));

  // 10 % on 9.99 by a truncating printer: 99.9 hundredths truncated.
  Bobina b;
  b.Ligar(ecf);
  // Truncating gives a discount of 0,99 and leaves 9,00; rounding would have given 1,00 and 8,99.
  ecf.VendeItem(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("18"), 1, 9.99, 10, QString(), QString(),
                QString(), 0);
  const QStringList item = b.De(QStringLiteral("vendeitem"));
  // The sale sends two pieces, the item and then its discount. ASSERT stops the test here, since
  // item[1] would be out of range with fewer.
  ASSERT_EQ(2, item.size());
  EXPECT_EQ(QStringLiteral("<font size=\"2\" face=\"Lucida Console\"><table width=100%><tr><td align=left>DESCONTO "
                           "-10,00%</td><td align=center>-0,99</td><td align=right>9,00</td></tr></table></font>"),
            item[1]);
}

TEST(VURaDORCupom, VinculadoProibidoRecusaAntesDeQualquerEvento) {
  TComponenteFalso ecf;
  bool evento = false;
  ecf.OnAntesEfetuaPagamento = [&](auto&&...) { evento = true; };
  // Code 01 exists but does not allow a linked coupon, whereas 09 below is not in the table at
  // all. The two refusals have different messages, and neither fires the event nor reaches the
  // printer.
  EXPECT_EQ(QStringLiteral("Forma de Pagamento: 01 \nnão permite Cupom Vinculado"),
            testsupport::MensagemErro([&] { ecf.EfetuaPagamento(QStringLiteral("01"), 10, "", true, 0); }));
  EXPECT_EQ(QStringLiteral("Forma de Pagamento: 09 inválida"),
            testsupport::MensagemErro([&] { ecf.EfetuaPagamento(QStringLiteral("09"), 10, "", false, 0); }));
  EXPECT_FALSE(evento);
  EXPECT_TRUE(ecf.D().Chamadas.isEmpty());
}

TEST(VURaDORCupom, CancelamentoSemBobinaNemRFDNaoLeNada) {
  TComponenteFalso ecf;
  // With no roll handler and no RFD writer there is nobody to use the coupon's data, so cancelling
  // needs nothing but the one printer call.
  ecf.D().Estados = {estVenda};
  ecf.CancelaCupom(0);
  EXPECT_EQ(QStringList{"CancelaCupom(0)"}, ecf.D().Chamadas);
  EXPECT_EQ(estVenda, ecf.D().Estado());  // the state was never read
}

// ---- Paper roll ----

TEST(VURaDORBobina, CupomEmTextoPuro) {
  TComponenteFalso ecf;
  TDriverFalso& d = ecf.D();
  Bobina b;
  b.Ligar(ecf);
  // Done before the coupon opens, so that the header is already laid out as plain text.
  TextoPuro(ecf);
  ecf.Ativar();
  ecf.AbreCupom(QString(), QString(), QString(), false);
  // Each line fills 48 columns. When the blanks are odd in number the extra one goes to the right:
  // 33 blanks around the company name split into 16 and 17. The date line is 19 + 18 + 11 before
  // the mask.
  const QString cabecalho = Brancos(16) + QStringLiteral("Nome da Empresa") + Brancos(17) + kCRLF + Brancos(9) +
                            QStringLiteral("Nome da Rua , 1234  -  Bairro") + Brancos(10) + kCRLF + Brancos(10) +
                            QStringLiteral("Cidade  -  UF  -  99999-999") + Brancos(11) + kCRLF + QLatin1Char(' ') +
                            QStringLiteral("CNPJ: 01.234.567/0001-22    IE: 012.345.678.90") + QLatin1Char(' ') + kCRLF +
                            QStringLiteral("DATA HORA") + Brancos(18) + QStringLiteral("COO: 000123") + kCRLF +
                            Tracos(48);
  // Checked with ASSERT because first() on an empty list is not allowed.
  ASSERT_FALSE(b.De(QStringLiteral("abrecupom")).isEmpty());
  EXPECT_EQ(cabecalho.toStdString(), b.De(QStringLiteral("abrecupom")).first().toStdString());

  ecf.VendeItem(QStringLiteral("7891"), QStringLiteral("ARROZ"), QStringLiteral("18"), 3, 2.345, 0, QString(),
                QString(), QString(), 0);
  ecf.VendeItem(QStringLiteral("12"), QStringLiteral("FEIJAO"), QStringLiteral("F"), 1.5, 2.3, 0,
                QStringLiteral("KG"), QString(), QString(), 0);
  const QStringList itens = b.De(QStringLiteral("vendeitem"));
  ASSERT_EQ(2, itens.size());
  // 3 * 2,345 is 7,035 and prints as 7,03, so the total is truncated. A whole quantity prints
  // without decimals and a fractional one with three (1,500); the price shows at least two (2,30)
  // and keeps its third when there is one. The rate shows as sold, not as the printer's index.
  EXPECT_EQ(QStringLiteral("001 7891") + Brancos(10) + QLatin1Char(' ') + QStringLiteral("ARROZ") + Brancos(24) +
                kCRLF + Brancos(7) + QStringLiteral("3 UN x 2,345") + Brancos(8) + QStringLiteral(" 18") + Brancos(4) +
                QLatin1Char(' ') + Brancos(9) + QStringLiteral("7,03"),
            itens[0]);
  EXPECT_EQ(QStringLiteral("002 12") + Brancos(12) + QLatin1Char(' ') + QStringLiteral("FEIJAO") + Brancos(23) + kCRLF +
                Brancos(3) + QStringLiteral("1,500 KG x 2,30") + Brancos(9) + QStringLiteral(" F") + Brancos(5) +
                QLatin1Char(' ') + Brancos(9) + QStringLiteral("3,45"),
            itens[1]);

  // The in-memory printer gets its subtotal by hand, as the two sales do not feed it. The 50,00
  // printed comes from here, not from 7,03 + 3,45.
  d.ValorSubtotal = 50;
  ecf.SubtotalizaCupom(0, "");
  // The operation name is the non-fiscal one even though the coupon is fiscal; looking under
  // another name would find no piece.
  EXPECT_EQ(QStringList{QStringLiteral("TOTAL  R$") + Brancos(34) + QStringLiteral("50,00")},
            b.De(QStringLiteral("subtotalizanaofiscal")));
  ecf.EfetuaPagamento(QStringLiteral("01"), 30, "", false, 0);
  // Set between the payments so the second one finds 30 already paid. With its own 30 the sum is
  // 60, against a subtotal of 50, which gives the change of 10,00. The first payment covers only
  // part of the coupon and prints just its own line.
  d.ValorTotalPago = 30;
  ecf.EfetuaPagamento(QStringLiteral("02"), 30, "", false, 0);
  EXPECT_EQ((QStringList{QStringLiteral("DINHEIRO") + Brancos(35) + QStringLiteral("30,00"),
                         QStringLiteral("CARTAO") + Brancos(37) + QStringLiteral("30,00"),
                         QStringLiteral("S O M A  R$") + Brancos(32) + QStringLiteral("60,00"),
                         QStringLiteral("TROCO  R$") + Brancos(34) + QStringLiteral("10,00")}),
            b.De(QStringLiteral("efetuapagamento")));
}

TEST(VURaDORBobina, CabecalhoEmHTML) {
  TComponenteFalso ecf;
  Bobina b;
  b.Ligar(ecf);
  ecf.Ativar();
  ecf.AbreCupom(QString(), QString(), QString(), false);
  // Two blanks in the layout become this pair, so the four between the CNPJ and the IE appear as
  // nb twice.
  const QString nb = QStringLiteral("&nbsp;&nbsp;");
  EXPECT_EQ(QStringLiteral("<font size=\"2\" face=\"Lucida Console\">") +
                QStringLiteral("<center><b>Nome da Empresa</b></center>") +
                QStringLiteral("<center>Nome da Rua , 1234") + nb + QLatin1Char('-') + nb + QStringLiteral("Bairro</center>") +
                QStringLiteral("<center>Cidade") + nb + QStringLiteral("-") + nb + QStringLiteral("UF") + nb +
                QLatin1Char('-') + nb + QStringLiteral("99999-999</center>") +
                QStringLiteral("<center>CNPJ: 01.234.567/0001-22") + nb + nb + QStringLiteral("IE: 012.345.678.90</center>") +
                QStringLiteral("<table width=100%><tr><td align=left>DATA HORA</td><td align=right>COO: "
                               "<b>000123</b></td></tr></table>") +
                QStringLiteral("<hr></font>"),
            b.De(QStringLiteral("abrecupom")).value(0));
  // A footer without its middle line stops at the first missing number.
  QStringList p = ecf.MemoParams();
  // removeAll takes only a line equal to this whole text; if the default footer line changes,
  // nothing is removed and the check below fails.
  p.removeAll(QStringLiteral("LIN001=<table width=100%><tr><td align=left><code>Data</code> <code>Hora</code></td>"
                             "<td align=right>Projeto VOZa: <b><code>VOZA</code></b></td></tr></table>"));
  ecf.SetMemoParams(p);
  ecf.LeituraX();
  // The footer is the last piece of the reading, so what remains of it is the rule alone, still
  // wrapped in its font tag.
  EXPECT_EQ(QStringLiteral("<font size=\"2\" face=\"Lucida Console\"><hr></font>"),
            b.De(QStringLiteral("leiturax")).last());
}

TEST(VURaDORBobina, EstornoDeDoisComprovantesAposOCOO100) {
  TComponenteFalso ecf;
  Bobina b;
  b.Ligar(ecf);
  TextoPuro(ecf);
  ecf.Ativar();
  // The printer gives the number of the last document only. The component counts back from it for
  // each reversal: 100, then 99, still in six digits although the number lost one.
  ecf.D().Valores[QStringLiteral("NumCupom")] = QStringLiteral("100");
  ecf.D().Estornados = 2;
  EXPECT_EQ(2, ecf.EstornaCCD(true));
  // The operation name keeps its capitals here, and De compares case.
  const QStringList pecas = b.De(QStringLiteral("EstornaCCD"));
  EXPECT_EQ((QStringList{QStringLiteral("       COO: 000100"), QStringLiteral("       COO: 000099")}),
            pecas.filter(QStringLiteral("COO:")));
  // One title for each reversed voucher, so the second image is a full document and not just
  // another number.
  EXPECT_EQ(2, pecas.filter(QStringLiteral("ESTORNO de CCD")).size());
}

TEST(VURaDORBobina, SemDestinoNadaEMontado) {
  TComponenteFalso ecf;
  // No roll handler is attached in this test. The column value is not a number, so it could not
  // supply a width if the layout were read.
  ecf.SetMemoParams({QStringLiteral("[Formato]"), QStringLiteral("Colunas=abc")});
  ecf.Ativar();
  ecf.AbreCupom(QString(), QString(), QString(), false);
  EXPECT_EQ(48, ecf.MemoColunas());  // the layout was never read
  EXPECT_EQ(QStringList{"AbreCupom"}, ecf.D().Chamadas);  // no counter read for the header
}

// ---- Footer ----

TEST(VURaDORRodape, PartesDoRodape) {
  // Each case prepares one new component and gives the exact footer, line breaks included, so the
  // separators between parts are checked as well.
  const struct {
    const char* nome;
    std::function<void(TComponenteFalso&)> preparar;
    const char* esperado;
  } casos[] = {
      {"md5 e nota legal",
       [](TComponenteFalso& e) {
         // The blanks around the value are trimmed and its case is kept, giving "MD-5:abc".
         e.InfoRodapeCupom().SetMD5(QStringLiteral(" abc "));
         e.InfoRodapeCupom().NotaLegalDF.Imprimir = true;
         e.ECF().Consumidor().AtribuiConsumidor(QStringLiteral("12345678909"), QString(), QString());
         // The consumer is filled in and marked as sent; the expected footer carries none of these
         // data.
         e.ECF().Consumidor().SetEnviado(true);
       },
       "MD-5:abc\"NL\"\n<n>NOTA LEGAL:</n> ICMS = 0,00 ISS = 0,00"},
      {"abastecimento",
       [](TComponenteFalso& e) {
         e.InfoRodapeCupom().PostoCombustivel.Imprimir = true;
         // The footer does not follow the order of these values: start 1234.5, volume 5.5 and end
         // 1240 print as start, end and volume. The readings take seven digits and three decimals,
         // the pump number two digits, and 1234,5 + 5,5 = 1240.
         e.InfoRodapeCupom().PostoCombustivel << TVOZARodapeAbastecimento{1234.5, 5.5, 1240, 3, true, false};
       },
       "#CF:B03 EI0001234,500 EF0001240,000 V5,500A"},
      {"mesa sem conferencia",
       [](TComponenteFalso& e) {
         e.InfoRodapeCupom().Restaurante.Imprimir = true;
         e.InfoRodapeCupom().Restaurante.Mesa = QStringLiteral("12");
       },
       "Mesa 12 – SEM EMISSÃO DE CONFERÊNCIA DE MESA"},
      {"cupom mania antes de minas legal",
       [](TComponenteFalso& e) {
         // Both flags are on, yet only the first one's text comes out: the two are alternatives
         // and this one wins.
         e.InfoRodapeCupom().CupomMania = true;
         e.InfoRodapeCupom().MinasLegal = true;
         e.CupomManiaPROCON = QStringLiteral("PROCON");
         e.CupomManiaALERJ = QStringLiteral("ALERJ");
       },
       "CUPOM MANIA, CONCORRA A PRÊMIOS\nENVIE SMS P/ 3020: 01234567140326000123001\nPROCON\nALERJ"},
      {"tributos compactos",
       [](TComponenteFalso& e) {
         // A reference to the component's own footer data, so the assignments below take effect
         // without being set back.
         TVURaDORRodapeImposto& i = e.InfoRodapeCupom().Imposto;
         i.ValorAproximadoFederal = 1;
         // The state amount is left unset and has no entry in the text, while the two amounts
         // given are joined by a comma. The key is trimmed and comes last.
         i.ValorAproximadoMunicipal = 0.5;
         i.ModoCompacto = true;
         i.Chave = QStringLiteral(" CHV ");
         e.D().ValorSubtotal = 10;
       },
       "Trib aprox R$:1,00 Federal, 0,50 Municipal CHV"},
      {"pre-venda e dav em linhas proprias",
       [](TComponenteFalso& e) {
         // With this on, each part takes a line of its own. The CRLF goes between parts, so the
         // last one has none after it.
         e.QuebraLinhaRodape = true;
         e.InfoRodapeCupom().SetMD5(QStringLiteral("M"));
         e.InfoRodapeCupom().PreVenda = QStringLiteral("7");
         e.InfoRodapeCupom().Dav = QStringLiteral("8");
       },
       "MD-5:M\r\nPV7\r\nDAV8"},
  };
  for (const auto& c : casos) {
    TComponenteFalso ecf;
    c.preparar(ecf);
    EXPECT_EQ(QString::fromUtf8(c.esperado), ecf.GetRodapePaf()) << c.nome;
  }
  TComponenteFalso vazio;
  EXPECT_EQ(QString(), vazio.GetRodapePaf());
  // With no footer data the text is just the message, and it still gains the closing line break.
  vazio.FechaCupom("obs", 0);
  EXPECT_EQ(QStringList{"FechaCupom(obs\n)"}, vazio.D().Chamadas);
}

// ---- Reports ----

TEST(VURaDORRelatorio, BlocosDoBufferEMarcas) {
  TComponenteFalso ecf;
  TDriverFalso& d = ecf.D();
  // Seven lines with a buffer of three go out as blocks of 3, 3 and 1. Each block ends in a line
  // break, even though the text itself does not.
  d.MaxLinhasBuffer = 3;
  ecf.LinhaRelatorioGerencial("1\n2\n3\n4\n5\n6\n7", 0);
  EXPECT_EQ((QStringList{"LinhaRelatorioGerencial(1\n2\n3\n)", "LinhaRelatorioGerencial(4\n5\n6\n)",
                         "LinhaRelatorioGerencial(7\n)"}),
            d.Chamadas);
  d.Chamadas.clear();
  // The linked coupon uses CRLF where the report uses a bare line feed. The break that ends this
  // text does not produce an eighth, empty line.
  ecf.LinhaCupomVinculado("1\n2\n3\n4\n5\n6\n7\n");
  EXPECT_EQ((QStringList{"LinhaCupomVinculado(1\r\n2\r\n3\r\n)", "LinhaCupomVinculado(4\r\n5\r\n6\r\n)",
                         "LinhaCupomVinculado(7\r\n)"}),
            d.Chamadas);

  // With zero the text is not split: it goes in one call, and no line break is added at its end.
  d.MaxLinhasBuffer = 0;
  d.Chamadas.clear();
  ecf.LinhaRelatorioGerencial("</linha_dupla>", 0);
  // Ignoring format tags does not affect this one, because it stands for content: it becomes 48
  // "=" in both modes.
  d.IgnorarTagsFormatacao = true;
  ecf.LinhaRelatorioGerencial("</linha_dupla>", 0);
  d.IgnorarTagsFormatacao = false;
  // Centring follows the new width: 40 - 3 leaves 37 blanks, 18 to the left and 19 to the right.
  d.SetColunas(40);
  ecf.LinhaRelatorioGerencial("<ce>OLA</ce>", 0);
  EXPECT_EQ((QStringList{QStringLiteral("LinhaRelatorioGerencial(") + Tracos(48, '=') + QLatin1Char(')'),
                         QStringLiteral("LinhaRelatorioGerencial(") + Tracos(48, '=') + QLatin1Char(')'),
                         QStringLiteral("LinhaRelatorioGerencial(") + Brancos(18) + QStringLiteral("OLA") + Brancos(19) +
                             QLatin1Char(')')}),
            d.Chamadas);
}

TEST(VURaDORRelatorio, BlocoQueFalhaReabreUmaVezSoComAImpressoraLivre) {
  TComponenteFalso ecf;
  TDriverFalso& d = ecf.D();
  d.MaxLinhasBuffer = 3;
  // The index 2 must be remembered by the component, since the reopening below repeats it without
  // being told.
  ecf.AbreRelatorioGerencial(2);
  // One failure only. The block fails, the printer reports itself free, so the report is opened
  // again and the same block is sent a second time, which works. Failed calls are recorded too,
  // hence four entries.
  d.Falhar[QStringLiteral("LinhaRelatorioGerencial")] = 1;
  d.Estados = {estLivre};
  ecf.LinhaRelatorioGerencial("a", 0);
  EXPECT_EQ((QStringList{"AbreRelatorioGerencial(2)", "LinhaRelatorioGerencial(a\n)", "AbreRelatorioGerencial(2)",
                         "LinhaRelatorioGerencial(a\n)"}),
            d.Chamadas);

  d.Chamadas.clear();
  d.Falhar[QStringLiteral("LinhaRelatorioGerencial")] = 2;
  // A printer still inside the report means the report was not lost, so there is nothing to
  // reopen: the block is sent once and its error goes up to the caller.
  d.Estados = {estRelatorio};
  EXPECT_EQ(QStringLiteral("falhou: LinhaRelatorioGerencial"),
            testsupport::MensagemErro([&] { ecf.LinhaRelatorioGerencial("a", 0); }));
  EXPECT_EQ(QStringList{"LinhaRelatorioGerencial(a\n)"}, d.Chamadas);
}

// ---- Readings ----

TEST(VURaDORLeituras, ReducaoQueFalhaMasMudouOEstadoFicaRegistrada) {
  // Declared before the component that receives its address, so that it is destroyed after it.
  TRFDFalso rfd;
  TComponenteFalso ecf;
  ecf.SetRFD(&rfd);
  Bobina b;
  b.Ligar(ecf);
  ecf.Ativar();
  TDriverFalso& d = ecf.D();
  // The state read before the command and the one read after it. The change to blocked shows that
  // the reduction took place although the command reported an error.
  d.Estados = {estRequerZ, estBloqueada};
  d.Falhar[QStringLiteral("ReducaoZ")] = -1;
  bool depois = false;
  ecf.OnDepoisReducaoZ = [&](TVURaDORComponente*) { depois = true; };
  // Activation also talks to the writer; clearing here leaves only the calls of the reduction.
  rfd.Chamadas.clear();
  EXPECT_EQ(QStringLiteral("falhou: ReducaoZ"), testsupport::MensagemErro([&] { ecf.ReducaoZ(QDateTime()); }));
  // The error still reaches the caller and the after-event stays silent, but the writer and the
  // roll both keep the document.
  EXPECT_FALSE(depois);
  EXPECT_EQ((QStringList{"VerificaParametros", "ReducaoZ"}), rfd.Chamadas);
  EXPECT_EQ(1, b.De(QStringLiteral("reducaoz")).filter(QStringLiteral("REDUCAO Z")).size());

  // Already blocked: nothing recorded.
  rfd.Chamadas.clear();
  // Both lists are cleared together, because De pairs them by index.
  b.pecas.clear();
  b.operacoes.clear();
  // With the printer already blocked before the command, the state shows no change, so the failed
  // command leaves no document behind.
  d.Estados = {estBloqueada};
  EXPECT_FALSE(testsupport::MensagemErro([&] { ecf.ReducaoZ(QDateTime()); }).isEmpty());
  EXPECT_EQ(QStringList{"VerificaParametros"}, rfd.Chamadas);
  EXPECT_TRUE(b.De(QStringLiteral("reducaoz")).isEmpty());
}

TEST(VURaDORLeituras, MemoriaDaFitaEArquivosBinarios) {
  TComponenteFalso ecf;
  TDriverFalso& d = ecf.D();
  d.SetModelo(QStringLiteral("Falsa"));
  // Starts with one line so the test can tell a refusal that leaves the caller's list alone from
  // one that empties it first.
  QStringList linhas{QStringLiteral("antes")};
  EXPECT_EQ(QStringLiteral("ECF Falsa não é MFD"),
            testsupport::MensagemErro([&] { ecf.LeituraMFDSerial(1, 2, linhas, {docTodos}); }));
  EXPECT_EQ(QStringList{"antes"}, linhas);
  EXPECT_TRUE(d.Chamadas.isEmpty());
  d.SetMFD(true);
  // The overloads differ in the leading number and in how the limits are written: a numeric range
  // in six digits, dates as ddMMyyyy, and empty limits when the whole memory is asked for.
  ecf.ArquivoMFD_Binario_DLL("mfd.bin", 15, 200);
  ecf.ArquivoMFD_Binario_DLL("mfd.bin", QDateTime(QDate(2026, 3, 1), QTime()), QDateTime(QDate(2026, 3, 14), QTime()));
  ecf.ArquivoMFD_Binario_DLL("mfd.bin");
  EXPECT_EQ((QStringList{"ArquivoMFD_Binario_DLL(2|mfd.bin|000015|000200)",
                         "ArquivoMFD_Binario_DLL(1|mfd.bin|01032026|14032026)", "ArquivoMFD_Binario_DLL(0|mfd.bin||)"}),
            d.Chamadas);
}

TEST(VURaDORLeituras, LeituraXGuardaARespostaAposORegistro) {
  TRFDFalso rfd;
  TComponenteFalso ecf;
  ecf.SetRFD(&rfd);
  ecf.Ativar();
  ecf.LeituraX();
  // The reply must still be that of the reading once the writer has recorded its document, which
  // the next check shows did happen.
  EXPECT_EQ(QByteArray("leitura"), ecf.ECF().RespostaComando);
  EXPECT_TRUE(rfd.Chamadas.contains(QStringLiteral("Documento(LX)")));
}

// ---- Grand total, identification and search ----

class ComAAC : public ::testing::Test {
 protected:
  // The file name and the key handler are set before SalvarArquivo, which needs both. The
  // component is linked last, when the file already exists.
  void SetUp() override {
    aac.NomeArquivoAux = pasta.filePath(QStringLiteral("PAF.aac"));
    aac.OnGetChave = [](QByteArray& c) { c = "chave-de-teste"; };
    aac.IdentPAF().Empresa().SetCNPJ(QStringLiteral("12.345.678/0001-95"));
    aac.IdentPAF().Empresa().RazaoSocial = QStringLiteral("TARV SISTEMAS LTDA");
    aac.IdentPAF().Paf().Nome = QStringLiteral("TARV PDV");
    aac.IdentPAF().Paf().SetVersao(QStringLiteral("1.0.0"));
    aac.IdentPAF().VersaoER = QStringLiteral("02.01");
    aac.IdentPAF().Paf().PerfilRequisitos = QStringLiteral("V");
    aac.IdentPAF().Paf().UFContribuinte = QStringLiteral("RJ");
    aac.SalvarArquivo();
    ecf.SetAAC(&aac);
  }
  // The order of these members matters on destruction: the component goes first, then the aac it
  // was given, and the folder with the file last.
  QTemporaryDir pasta;
  TVOZaAAC aac;
  TComponenteFalso ecf;
};

TEST_F(ComAAC, SerieForaDoArquivoRecusaAAbertura) {
  // The list of authorised printers is still empty, so the serial number is not found and the
  // coupon is refused before any printer call.
  EXPECT_EQ(QStringLiteral("ECF de Número de série EP0512345678 não encontrado no Arquivo Auxiliar Criptografado."),
            testsupport::MensagemErro([&] { ecf.AbreCupom(QString(), QString(), QString(), false); }));
  EXPECT_TRUE(ecf.D().Chamadas.isEmpty());
  TVOZaAACECF* e = aac.IdentPAF().ECFsAutorizados().New();
  e->NumeroSerie = QStringLiteral("EP0512345678");
  // The file says 100 and the printer 90, so with the serial number now accepted the opening stops
  // at the grand total instead.
  e->SetValorGT(100);
  aac.SalvarArquivo();
  ecf.D().ValorGrandeTotal = 90;
  EXPECT_EQ(QStringLiteral("Divergência no Valor do Grande Total."),
            testsupport::MensagemErro([&] { ecf.AbreCupom(QString(), QString(), QString(), false); }));
  // Limits the guard to the serial number: the totals still differ, but the coupon opens.
  ecf.VerificarApenasNumeroSerieNoAAC = true;
  ecf.AbreCupom(QString(), QString(), QString(), false);
  EXPECT_EQ(QStringList{"AbreCupom"}, ecf.D().Chamadas);
}

TEST_F(ComAAC, ParametrosPeloArquivoAuxiliar) {
  ecf.D().ValorGrandeTotal = 0;
  TVOZaAACECF* e = aac.IdentPAF().ECFsAutorizados().New();
  e->NumeroSerie = QStringLiteral("EP0512345678");
  aac.SalvarArquivo();
  // The cast picks the overload that takes a pointer. With null, the parameters come from the
  // auxiliary file linked to the component.
  ecf.PafMF_RelParametrosConfiguracao(static_cast<const TVURaDORInfoPaf*>(nullptr), 1);
  // Under version 02.01 of the requirements the report gives the profile and the state in a single
  // line. The title is 26 characters, centred by 11 blanks on each side.
  const QString perfil = QStringLiteral("LinhaRelatorioGerencial(") + Tracos(48, '=') + QLatin1Char('\n') +
                         Brancos(11) + QStringLiteral("PARAMETROS DE CONFIGURACAO") + Brancos(11) + QLatin1Char('\n') +
                         Tracos(48, '=') + QStringLiteral("\n\nPerfil de Requisitos Configurado: V - UF: RJ)");
  EXPECT_TRUE(ecf.D().Chamadas.contains(perfil)) << ecf.D().Chamadas.join(QLatin1Char('#')).toStdString();

  // Under version 01.10 the same call prints the parameters one by one instead of the profile.
  aac.IdentPAF().VersaoER = QStringLiteral("01.10");
  aac.IdentPAF().Paf().DAVConfAnexoII = true;
  aac.SalvarArquivo();
  // Needed because the lookup below takes the first report text it finds, which would otherwise be
  // the one printed above.
  ecf.D().Chamadas.clear();
  ecf.PafMF_RelParametrosConfiguracao(static_cast<const TVURaDORInfoPaf*>(nullptr), 1);
  const QString texto = ecf.D().Chamadas.filter(QStringLiteral("LinhaRelatorioGerencial(")).value(0);
  // Dots fill each line up to column 45 and ": S" or ": N" ends it at 48: 21 + 24 + 3 here, 32 +
  // 13 + 3 in the next one. The option set above gives S, and the one left alone gives N.
  EXPECT_TRUE(texto.contains(QStringLiteral("\nconstante no Anexo II") + Tracos(24, '.') + QStringLiteral(": S\n")));
  EXPECT_TRUE(texto.contains(QStringLiteral("\nITEM 1: PAF integrado com bombas") + Tracos(13, '.') +
                             QStringLiteral(": N\n")));
  EXPECT_TRUE(texto.contains(QStringLiteral("\nTipo de Funcionamento..: Stand-Alone\n")));
}

TEST(VURaDORIdentificacao, PAFComPrefixoOuNoRodape) {
  TComponenteFalso ecf;
  // A prefix already there, in any case, is not doubled, and one that is absent is added, so both
  // calls give "MD-5:ABC".
  ecf.IdentificaPAF(QStringLiteral("Tarv 3.0"), QStringLiteral("md-5:ABC"));
  ecf.IdentificaPAF(QStringLiteral("Tarv 3.0"), QStringLiteral("ABC"));
  EXPECT_EQ((QStringList{"IdentificaPAF(Tarv 3.0|MD-5:ABC)", "IdentificaPAF(Tarv 3.0|MD-5:ABC)"}), ecf.D().Chamadas);
  // While the printer accepts the identification, the coupon footer does not carry it as well.
  EXPECT_EQ(QString(), ecf.InfoRodapeCupom().MD5());
  // When the printer refuses, no error reaches the caller; the value goes into the coupon footer
  // instead.
  ecf.D().Falhar[QStringLiteral("IdentificaPAF")] = -1;
  ecf.IdentificaPAF(QStringLiteral("Tarv 3.0"), QStringLiteral("md-5:ABC"));
  EXPECT_EQ(QStringLiteral("MD-5:ABC"), ecf.GetRodapePaf());
}

// A message window without a screen: it runs the work at once inside Exibir and answers each
// repaint with the key "c", so the search is interrupted at its first message.
class TFormMsgApertaC : public IFormMsgVURaDOR {
 public:
  void Exibir(bool, const std::function<void()>& Executar) override { Executar(); }
  void Pintar(const QString&) override {
    // The handler is optional and may be unset while the window paints.
    if (OnTecla) OnTecla(QLatin1Char('c'));
  }
  void Fechar() override {}
  bool Visivel() const override { return true; }
  void Ocultar() override {}
};

TEST(VURaDORBusca, TeclaCDuranteABuscaDeModeloDeixaSemModelo) {
  DefinirFabricaFormMsgVURaDOR([] { return std::unique_ptr<IFormMsgVURaDOR>(std::make_unique<TFormMsgApertaC>()); });
  // The factory is shared by the whole program, so it is put back when the test leaves, even
  // early. Declared before the component, it runs after the component is destroyed.
  struct Restaura {
    ~Restaura() { DefinirFabricaFormMsgVURaDOR(nullptr); }
  } restaura;
  TComponenteFalso ecf;
  // An interrupted search reports failure and leaves the component inactive with no model, while
  // the port is still COM7.
  EXPECT_FALSE(ecf.AcharECF(true, false, 3));
  EXPECT_EQ(ecfNenhum, ecf.Modelo());
  EXPECT_EQ(QStringLiteral("COM7"), ecf.Porta());
  EXPECT_FALSE(ecf.Ativo());
}

// ---- PAF menu ----

QString TextoRelatorio(const TDriverFalso& d) {
  // Takes the first report text among the recorded calls and strips the wrapper: 24 characters of
  // "LinhaRelatorioGerencial(" and the closing parenthesis. Clear the calls first when a later
  // text is wanted.
  const QStringList l = d.Chamadas.filter(QStringLiteral("LinhaRelatorioGerencial("));
  return l.isEmpty() ? QString() : l.first().mid(24).chopped(1);
}

TEST(VURaDORMenuFiscal, MeiosDePagamentoPorTipoEDepoisSomados) {
  TComponenteFalso ecf;
  const QDateTime dia(QDate(2026, 3, 14), QTime());
  // Same day and same description, different document types: the daily part keeps two lines,
  // 1.010,00 and 5,00, and the general total joins them in one DINHEIRO line of 1.015,00.
  TVURaDORFormaPagamento a, b;
  a.Data = b.Data = dia;
  a.Descricao = b.Descricao = QStringLiteral("DINHEIRO");
  a.TipoDoc = QStringLiteral("Cupom Fiscal");
  a.Total = 1010;
  b.TipoDoc = QStringLiteral("Nao Fiscal");
  b.Total = 5;
  ecf.PafMF_RelMeiosPagamento({a, b}, QString(), 1);
  // The first two entries and the last are empty lines of the report itself; joined by line feeds,
  // they give the breaks at its ends.
  const QStringList esperado{
      QString(),
      QString(),
      QStringLiteral("DATA DE ACUMULACAO: 14/03/2026"),
      QStringLiteral("Identificacao   Tipo                    Valor R$"),
      Tracos(15) + QLatin1Char(' ') + Tracos(19) + QLatin1Char(' ') + Tracos(12),
      QStringLiteral("DINHEIRO        Cupom Fiscal        ") + Brancos(4) + QStringLiteral("1.010,00"),
      QStringLiteral("DINHEIRO        Nao Fiscal          ") + Brancos(8) + QStringLiteral("5,00"),
      Tracos(48),
      QStringLiteral("Sub-Total                           ") + Brancos(4) + QStringLiteral("1.015,00"),
      QString(),
      QString(),
      QString(),
      Brancos(18) + QStringLiteral("TOTAL GERAL") + Brancos(19),
      QString(),
      QStringLiteral("Identificacao                           Valor R$"),
      Tracos(27) + QLatin1Char(' ') + Tracos(20),
      QStringLiteral("DINHEIRO") + Brancos(20) + Brancos(12) + QStringLiteral("1.015,00"),
      Tracos(48),
      QStringLiteral("TOTAL                ") + Brancos(19) + QStringLiteral("1.015,00"),
      QString()};
  EXPECT_EQ(esperado.join(QLatin1Char('\n')), TextoRelatorio(ecf.D()));
  EXPECT_EQ(QStringLiteral("AbreRelatorioGerencial(1)"), ecf.D().Chamadas.value(1));
}

TEST(VURaDORMenuFiscal, DAVsEmitidosSemNenhum) {
  TComponenteFalso ecf;
  // An empty list is not an error: the heading is printed, the two rules meet with no line between
  // them, and the count says 0.
  ecf.PafMF_RelDAVEmitidos(TVURaDORDAVs(), QString(), 0);
  const QStringList esperado{QString(),
                             Tracos(48, '='),
                             Brancos(18) + QStringLiteral("DAV EMITIDOS") + Brancos(18),
                             Tracos(48, '='),
                             QString(),
                             QStringLiteral("NUMERO  TITULO  EMISSAO COO_DAV COO_CUP VL.TOTAL"),
                             Tracos(48),
                             Tracos(48),
                             QStringLiteral("0 DAV listado(s)")};
  EXPECT_EQ(esperado.join(QLatin1Char('\n')), TextoRelatorio(ecf.D()));
}

TEST(VURaDORMenuFiscal, IdentificacaoDoPAF) {
  TComponenteFalso ecf;
  TVURaDORIdentificacaoPAF id;
  id.NumeroLaudo = QStringLiteral("ABC1234567");
  id.DataLaudo = QDateTime(QDate(2025, 2, 3), QTime());
  id.Empresa().SetCNPJ(QStringLiteral("12345678000195"));
  id.Empresa().RazaoSocial = QStringLiteral("Tarv Sistemas");
  id.Empresa().Cidade = QStringLiteral("Niteroi");
  id.Empresa().Uf = QStringLiteral("RJ");
  id.Paf().Nome = QStringLiteral("Tarv PDV");
  id.Paf().SetVersao(QStringLiteral("3.0"));
  id.Paf().PrincipalExe().SetNome(QStringLiteral("tarvpdv"));
  id.Paf().PrincipalExe().SetMD5(QStringLiteral("aa"));
  // Add returns the new entry's position, which Items takes to reach it. The report shows the file
  // name without its folder, lib.dll, and the checksum in upper case.
  id.OutrosArquivos().Items(id.OutrosArquivos().Add(QStringLiteral("C:\\tarv\\lib.dll")))->SetMD5(QStringLiteral("bb"));
  id.VersaoER = QStringLiteral("02.01");
  id.ECFsAutorizados().New()->NumeroSerie = QStringLiteral("EP01");
  ecf.PafMF_RelIdentificacaoPafECF(&id, 2);
  // Fields left empty keep their label, as in the address and phone lines. The authenticated list
  // was not filled in either, and its section still prints an empty name and an empty checksum.
  const QStringList esperado{
      QString(), Tracos(48, '='), QStringLiteral("LAUDO NUMERO: ABC1234567"), QStringLiteral("EMISSAO DO LAUDO: 03/02/2025"),
      Tracos(48, '='), QString(), QStringLiteral("EMPRESA DESENVOLVEDORA"), Tracos(48),
      QStringLiteral("CNPJ........: 12345678000195"), QStringLiteral("Razao Social: Tarv Sistemas"),
      QStringLiteral("Endereco....: "), QStringLiteral("Cidade/UF...: Niteroi/RJ"), QStringLiteral("CEP.........: "),
      QStringLiteral("Telefone....: "), QStringLiteral("Contato.....: "), QString(),
      QStringLiteral("IDENTIFICACAO DO PAF-ECF"), Tracos(48), QStringLiteral("Nome Comerc.: Tarv PDV"),
      QStringLiteral("Versao......: 3.0"), QStringLiteral("Princ. Exec.: tarvpdv"), QStringLiteral("MD-5........: AA"),
      QString(), QStringLiteral("OUTROS ARQUIVOS UTILIZADOS"), Tracos(48), QStringLiteral("lib.dll"),
      QStringLiteral("MD-5: BB"), QString(), QString(), QStringLiteral("ARQ. LISTA AUTENTICADOS"), Tracos(48), QString(),
      QStringLiteral("MD-5: "), QString(), QStringLiteral("VERSAO ER-PAF-ECF"), Tracos(48),
      QStringLiteral("ER-PAF-ECF..: 02.01"), QString(), QStringLiteral("ECFS AUTORIZADOS"), Tracos(48),
      QStringLiteral("EP01")};
  EXPECT_EQ(esperado.join(QLatin1Char('\n')), TextoRelatorio(ecf.D()));
}

TEST(VURaDORMenuFiscal, DumpDaMemoriaAssinadoAoLado) {
  QTemporaryDir pasta;
  TComponenteFalso ecf;
  // The key is asked for through this handler when the file is signed.
  ecf.OnPAFGetKeyRSA = [](QByteArray& c) {
    c = ecftest::LerArquivo(ecftest::Testdata(QStringLiteral("chave_teste.pem")));
  };
  // The folder "x" does not exist yet, which is what makes the first attempt on the active
  // component end without a file.
  const QString bin = pasta.filePath(QStringLiteral("x/MF.BIN"));
  // Being inactive is checked first, before the printer is asked for anything.
  EXPECT_EQ(QStringLiteral("Componente VURaDOR não está Ativo"),
            testsupport::MensagemErro([&] { ecf.PafMF_ArqMF_Binario(bin, true); }));
  ecf.Ativar();
  ecf.D().SetMFD(true);
  EXPECT_EQ(QStringLiteral("Arquivo MF: \"") + bin + QStringLiteral("\" não foi gerado"),
            testsupport::MensagemErro([&] { ecf.PafMF_ArqMF_Binario(bin, true); }));
  // Only the folder changes between the failed call and this one, so the earlier error was due to
  // the path alone.
  QDir().mkpath(pasta.filePath(QStringLiteral("x")));
  ecf.PafMF_ArqMF_Binario(bin, true);
  const QByteArray txt = ecftest::LerArquivo(pasta.filePath(QStringLiteral("x/MF.TXT")));
  // Three characters of "EAD" and 256 of signature, with no line end.
  ASSERT_EQ(259, txt.size());
  EXPECT_TRUE(txt.startsWith("EAD"));
  EXPECT_FALSE(txt.contains('\n'));
  // The signature covers the dump as it is: the two together verify.
  QFile junto(pasta.filePath(QStringLiteral("junto")));
  ASSERT_TRUE(junto.open(QIODevice::WriteOnly));
  junto.write(ecf.D().ConteudoBinario + txt);
  // Closed before the check so that the buffered bytes are on disk when the file is read by name.
  junto.close();
  QString detalhe;
  EXPECT_TRUE(ecftest::EADConfere(junto.fileName(), &detalhe)) << detalhe.toStdString();
}

// ---- DAV ----

TEST(VURaDORDAV, DAVImpressoComoRelatorio) {
  TComponenteFalso ecf;
  TDriverFalso& d = ecf.D();
  // An item needs an open DAV, and the error comes from the component before anything is printed.
  EXPECT_EQ(QStringLiteral("Efetue a abertura do DAV antes de continuar."),
            testsupport::MensagemErro([&] {
              ecf.DAV_RegistrarItem(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("UN"), 1, 1, 0, 0, false);
            }));
  // Longer than the line: "Vendedor: " takes 10 of the 48 columns, so 38 of the 50 letters are
  // printed.
  const QString vendedor = QString(50, QLatin1Char('V'));
  ecf.DAV_Abrir(QDateTime(QDate(2026, 3, 14), QTime(9, 5)), QStringLiteral("ORCAMENTO"), QStringLiteral("77"),
                QString(), vendedor, QString(), QStringLiteral("123"), QStringLiteral("Ana"), QStringLiteral("Rua A"),
                QString(), QString(), QString(), QString(), QString(), QString(), 3);
  const QString abertura = TextoRelatorio(d);
  EXPECT_TRUE(abertura.contains(QStringLiteral("\r\nVendedor: ") + QString(38, QLatin1Char('V')) + kCRLF));
  // No plate was given, so the vehicle section is left out completely, title included.
  EXPECT_FALSE(abertura.contains(QStringLiteral("VEICULO")));
  EXPECT_TRUE(abertura.contains(QStringLiteral("Emissao.: 14/03/2026 09:05\r\n")));
  d.Chamadas.clear();
  // The items go into the report opened by DAV_Abrir, so the printer must now answer that it is
  // inside one.
  d.Estados = {estRelatorio};
  ecf.DAV_RegistrarItem(QStringLiteral("A1"), QStringLiteral("CANETA"), QStringLiteral("UN"), 2, 1.5, 0, 0, false);
  // The last argument marks the item as cancelled. It is printed with its own value, 2,5 * 2 =
  // 5,00, but stays out of the total.
  ecf.DAV_RegistrarItem(QStringLiteral("B2"), QStringLiteral("LAPIS"), QStringLiteral("CX"), 2.5, 2, 0, 0, true);
  ecf.DAV_Fechar(QString());
  const QStringList l = d.Chamadas;
  ASSERT_EQ(4, l.size());
  EXPECT_EQ(QStringLiteral("LinhaRelatorioGerencial(001 A1             CANETA\r\n") + Brancos(10) +
                QStringLiteral("2 UN R$       1,50R$        3,00\r\n)"),
            l[0]);
  EXPECT_EQ(QStringLiteral("LinhaRelatorioGerencial(002 B2             LAPIS\r\n      2,500 CX R$       2,00R$        "
                           "5,00 Cancelado\r\n)"),
            l[1]);
  // The count includes the cancelled item, giving 2 itens, while the total does not: 2 * 1,50 =
  // 3,00. The line is 12 + 9 + 27 = 48 columns.
  EXPECT_EQ(QStringLiteral("LinhaRelatorioGerencial(") + Tracos(48) + kCRLF + QStringLiteral("2 itens     ") + Brancos(9) +
                QStringLiteral("Valor Total: R$        3,00") + kCRLF + kCRLF + kCRLF + Tracos(48, '=') + kCRLF +
                Brancos(4) + QStringLiteral("E VEDADA A AUTENTICACAO DESTE DOCUMENTO") + Brancos(5) + kCRLF +
                Tracos(48, '=') + kCRLF + kCRLF + kCRLF + QLatin1Char(')'),
            l[2]);
  EXPECT_EQ(QStringLiteral("FechaRelatorio"), l[3]);

  d.Chamadas.clear();
  // A second DAV on the same component, this time with a plate, so the vehicle section appears.
  ecf.DAV_Abrir(QDateTime(QDate(2026, 3, 14), QTime(9, 5)), QStringLiteral("PEDIDO"), QStringLiteral("78"), QString(),
                QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                QStringLiteral("ABC1D23"), QString(), 3);
  EXPECT_TRUE(TextoRelatorio(d).contains(QStringLiteral("\r\nVEICULO\r\n") + Tracos(48) +
                                         QStringLiteral("\r\nPlaca: ABC1D23\r\n\r\n")));
  d.Estados = {estRelatorio};
  ecf.DAV_RegistrarItem(QStringLiteral("A1"), QStringLiteral("CANETA"), QStringLiteral("UN"), 1, 1, 0, 0, false);
  // Leaves the closing text as the first report call, the one TextoRelatorio returns.
  d.Chamadas.clear();
  ecf.DAV_Fechar(QString());
  // One item and not three: opening a DAV restarts the count. The singular form is padded to the
  // same 12 columns as "2 itens".
  EXPECT_TRUE(TextoRelatorio(d).contains(QStringLiteral("\r\n1 item      ")));
}

}  // namespace
