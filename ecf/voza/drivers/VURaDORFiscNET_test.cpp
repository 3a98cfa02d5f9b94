/*
 * Exercises the FiscNET driver at two levels: command and answer objects are checked as plain
 * text, then whole operations run against a simulated printer. In the second group a test shapes
 * the printer with sim.Com, activates the component, calls it through ecf or its driver through
 * D(), and compares the frames recorded by the simulator, or the state left in it, with exact
 * expectations. Erro and sim.Falhar arm refusals and broken answers for frames still to come. The
 * frame record starts empty after the fixture's Ativar and is emptied again by a call to
 * Quadros(), so a test sees only the frames sent since then. Brand, model and firmware version
 * belong to the activation, so they are set before it.
 */
#include "ecf/voza/drivers/FiscNETTeste.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTime>

using fiscnetteste::ImpressoraFiscNET;
using testsupport::FalhaSimulada;
using testsupport::MensagemErro;

namespace {

// A command named n times: its counter is n.
TVURaDORFiscNETComando ComandoNumero(int n, const QString& nome) {
  TVURaDORFiscNETComando c;
  // The counter moves when a name is set, not when the frame is built, so naming in a loop brings
  // the command to a chosen counter without any exchange.
  for (int i = 0; i < n; ++i) c.SetNomeComando(nome);
  return c;
}

}  // namespace

// A frame is {counter;name;parameters;length}. The length counts from the opening brace up to, but
// not including, the last separator: {13;AbreGaveta; is 1+2+1+10+1 = 15 characters. A command
// without parameters still keeps both separators. The counter wraps, so the 251st name gives
// counter 1, and its single digit makes the length 14.
TEST(ComandoFiscNET, QuadrosDeComando) {
  TVURaDORFiscNETComando le = ComandoNumero(12, QStringLiteral("LeInteiro"));
  le.AddParamString(QStringLiteral("NomeInteiro"), "COO");
  TVURaDORFiscNETComando gaveta = ComandoNumero(13, QStringLiteral("AbreGaveta"));
  TVURaDORFiscNETComando volta = ComandoNumero(251, QStringLiteral("AbreGaveta"));
  struct Caso {
    TVURaDORFiscNETComando* c;
    const char* quadro;
  } casos[] = {{&le, R"({12;LeInteiro;NomeInteiro="COO";31})"},
               {&gaveta, "{13;AbreGaveta;;15}"},
               {&volta, "{1;AbreGaveta;;14}"}};
  for (const Caso& k : casos) EXPECT_EQ(QByteArray(k.quadro), k.c->Comando());
}

TEST(ComandoFiscNET, ValoresDosParametros) {
  struct Caso {
    std::function<void(TVURaDORFiscNETComando&)> adicionar;
    const char* item;  // nullptr: nothing added
  } casos[] = {
      {[](auto& c) { c.AddParamDouble(QStringLiteral("V"), 12.5); }, "V=12,5"},
      {[](auto& c) { c.AddParamDouble(QStringLiteral("V"), 3); }, "V=3"},
      {[](auto& c) { c.AddParamDouble(QStringLiteral("V"), 0.123456); }, "V=0,1235"},
      {[](auto& c) { c.AddParamDouble(QStringLiteral("V"), -1.5); }, "V=-1,5"},
      {[](auto& c) { c.AddParamString(QStringLiteral("T"), QByteArray("a\"b\\c\r\n\xe7")); },
       R"(T="a\"b\\c\x0D\x0A\xE7")"},
      {[](auto& c) { c.AddParamString(QStringLiteral("T"), QByteArray(R"(\x41 )")); }, R"(T="\x41")"},
      {[](auto& c) { c.AddParamString(QStringLiteral("T"), QByteArray()); }, nullptr},
      {[](auto& c) { c.AddParamInteger(QStringLiteral("N"), -7); }, "N=-7"},
      {[](auto& c) { c.AddParamBool(QStringLiteral("B"), false); }, "B=f"},
      {[](auto& c) { c.AddParamDateTime(QStringLiteral("D"), QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7))); },
       "D=#02/03/2026#"},
      {[](auto& c) {
         // The extra letter H selects the time of day; without it the same kind of value goes out
         // as a date. Both are enclosed in # signs.
         c.AddParamDateTime(QStringLiteral("H"), QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)), QLatin1Char('H'));
       },
       "H=#09:05:07#"},
  };
  for (const Caso& k : casos) {
    TVURaDORFiscNETComando c;
    c.SetNomeComando(QStringLiteral("X"));
    k.adicionar(c);
    // An empty text adds no parameter at all, rather than an empty pair of quotes. The frame then
    // has the form of a bare command, with length 5 for {1;X; before the last separator.
    if (!k.item) {
      EXPECT_TRUE(c.Params().isEmpty());
      EXPECT_EQ(QByteArray("{1;X;;5}"), c.Comando());
    } else {
      EXPECT_EQ(QList<QByteArray>{QByteArray(k.item)}, c.Params());
    }
  }
}

TEST(RespostaFiscNET, ValoresEntreAspasEDepoisDelas) {
  TVURaDORFiscNETResposta r;
  // The length field (99) does not match the frame: it is kept, not checked.
  r.SetResposta(R"({7;0;ValorTexto="diz \"oi\" a\x41" ValorInteiro=42 ValorData=#02/03/2026#;99})");
  EXPECT_EQ(7, r.Cont());
  EXPECT_EQ(0, r.CodRetorno());
  EXPECT_EQ(99, r.Tamanho());
  // Names are looked up without regard to case. The value comes back unquoted and decoded: \"
  // turns into a plain quote and \x41 into A. The blanks inside the quotes do not split the item,
  // while the blank after the closing quote does.
  EXPECT_EQ(QByteArray("diz \"oi\" aA"), r.Valor(QStringLiteral("valortexto")));
  EXPECT_EQ(QByteArray("42"), r.Valor(QStringLiteral("ValorInteiro")));
  EXPECT_EQ(QByteArray("02/03/2026"), r.Valor(QStringLiteral("ValorData")));
  // A name that the answer does not carry gives an empty value and no exception, so a caller
  // cannot tell it from a value that is present but empty.
  EXPECT_EQ(QByteArray(), r.Valor(QStringLiteral("Falta")));

  // A quote never closed: one item up to the end of the values.
  r.SetResposta(R"({8;0;ValorTexto="abc def ValorInteiro=1;30})");
  EXPECT_EQ(QList<QByteArray>{QByteArray("ValorTexto=abc def ValorInteiro=")}, r.Params());

  // A doubled backslash sent by the printer stays doubled.
  r.SetResposta(R"({9;0;ValorTexto="a\\b";10})");
  EXPECT_EQ(QByteArray(R"(a\\b)"), r.Valor(QStringLiteral("ValorTexto")));

  // Counter and return code must be numbers. The two messages are distinct, so the caller learns
  // which of the fields could not be read.
  EXPECT_EQ(QStringLiteral("Num.Identificação inválido"), MensagemErro([&] { r.SetResposta("{x;0;;5}"); }));
  EXPECT_EQ(QStringLiteral("Cod.Retorno inválido"), MensagemErro([&] { r.SetResposta("{1;erro;;5}"); }));
}

// ---- On the simulated printer ----

TEST_F(ImpressoraFiscNET, AtivacaoIdentificaMarcaModeloELarguraDoPapel) {
  struct Caso {
    const char* modelo;
    int colunas;
  } casos[] = {{"TPF2001", 40}, {"ELGIN FIT", 48}, {"X5", 48}, {"FIT", 48}, {"Meu SIMULADOR", 48}, {"MP-4000", 57}};
  // A fresh component is built for each row because model and paper width are settled during
  // activation. Only the model text changes between rows, so a difference in columns can come from
  // nothing else.
  for (const Caso& k : casos) {
    sim.Com([&](auto& e) { e.Modelo = QString::fromLatin1(k.modelo); });
    TVURaDORComponente c;
    c.SetModelo(ecfFiscNET);
    c.SetPorta(QStringLiteral("COM7"));
    c.SetTimeOut(1);
    c.Device().SetParity(pNone);
    c.ECF().Retentar = false;
    c.ECF().IntervaloAposComando = 0;
    c.Ativar();
    EXPECT_EQ(QStringLiteral("FiscNET: SIMULADA - ") + QString::fromLatin1(k.modelo), c.ModeloStr());
    EXPECT_EQ(k.colunas, c.ECF().Colunas()) << k.modelo;
    c.Desativar();
  }
}

TEST_F(ImpressoraFiscNET, NumECFLidoUmaVezPorAtivacao) {
  sim.Com([](auto& e) { e.ECF = 12; });
  Ativar();
  // The number is padded to five digits. The second call must be answered from memory, which is
  // why the count below expects a single query for ECF across both calls.
  EXPECT_EQ(QStringLiteral("00012"), ecf.NumECF());
  EXPECT_EQ(QStringLiteral("00012"), ecf.NumECF());
  EXPECT_EQ(1, Quadros().filter(QStringLiteral("NomeInteiro=\"ECF\"")).size());
}

TEST_F(ImpressoraFiscNET, HoraRecusadaSoNoFirmwareAntigo) {
  sim.Com([](auto& e) { e.Versao = QStringLiteral("01.00.01"); });
  Ativar();
  // The refusal is tied to the frame containing LeHora and serves once. The date is asked for
  // separately and still comes from the printer, while the time falls back to the computer's
  // clock.
  Erro(8000, QStringLiteral("ErroCMDHora"), "LeHora");
  const QTime antes = QTime::currentTime();
  const QDateTime dh = ecf.DataHora();
  EXPECT_EQ(QDate(2026, 3, 2), dh.date());
  EXPECT_GE(dh.time().secsTo(QTime::currentTime()), 0);
  // The returned time may have lost its milliseconds, so the lower bound is cut to the whole
  // second and given one more second of slack. If the clock read 10:20:30.700 before the call,
  // anything from 10:20:29 on is accepted.
  EXPECT_GE(dh.time(), antes.addMSecs(-antes.msec()).addSecs(-1));
  ecf.Desativar();

  // The component was deactivated first because the firmware version is taken at activation;
  // changing it on an active component would leave the old behaviour in force.
  sim.Com([](auto& e) { e.Versao = QStringLiteral("01.02.00"); });
  Ativar();
  EXPECT_EQ(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)), ecf.DataHora());
  // Armed a second time because the first refusal was used up above, as the successful reading
  // just before shows. On this firmware the same refusal must reach the caller instead of being
  // replaced by the computer's time.
  Erro(8000, QStringLiteral("ErroCMDHora"), "LeHora");
  EXPECT_THROW(ecf.DataHora(), EVURaDORSemResposta);
}

TEST_F(ImpressoraFiscNET, EstadoDepoisDoSubtotalEIndicadores) {
  Ativar();
  // The printer reports the same open coupon whether or not payment has begun, so the driver keeps
  // that difference in its own flag: rows two and three differ only in emPagamento. With no
  // document open, indicator value 32 gives estBloqueada and 128 gives estRequerZ.
  struct Caso {
    testsupport::DocumentoSimulado aberto;
    int indicadores;
    bool emPagamento;
    TVURaDOREstado esperado;
  } casos[] = {{testsupport::DocumentoSimulado::Nenhum, 0, false, estLivre},
               {testsupport::DocumentoSimulado::Cupom, 0, false, estVenda},
               {testsupport::DocumentoSimulado::Cupom, 0, true, estPagamento},
               {testsupport::DocumentoSimulado::NaoFiscal, 0, false, estNaoFiscal},
               {testsupport::DocumentoSimulado::Nenhum, 32, false, estBloqueada},
               {testsupport::DocumentoSimulado::Nenhum, 128, false, estRequerZ}};
  for (const Caso& k : casos) {
    sim.Com([&](auto& e) {
      e.Aberto = k.aberto;
      e.Indicadores = k.indicadores;
    });
    D().SetEmPagamento(k.emPagamento);
    EXPECT_EQ(k.esperado, ecf.Estado()) << int(k.esperado);
  }
}

TEST_F(ImpressoraFiscNET, AtivacaoSemVersaoOuForaDaSerial) {
  sim.Com([](auto& e) { e.Versao.clear(); });
  // An activation that obtains no version must fail as a whole: besides the exception, the driver
  // has to be left inactive so that a later attempt starts from the beginning.
  EXPECT_THROW(ecf.Ativar(), EVURaDORNaoInicializado);
  EXPECT_FALSE(D().Ativo());

  // This driver speaks only over a serial port, so a file path is refused at activation with the
  // message naming the accepted kind of port.
  TVURaDORComponente arquivo;
  arquivo.SetModelo(ecfFiscNET);
  arquivo.SetPorta(QStringLiteral("/tmp/ecf.txt"));
  EXPECT_EQ(QStringLiteral("A impressora: FiscNET requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)"),
            MensagemErro([&] { arquivo.Ativar(); }));
}

TEST_F(ImpressoraFiscNET, ErrosDaImpressora) {
  Ativar();
  // With no text to match, the refusal meets the next frame, whichever it is. The message is
  // checked at both ends: the component's heading with the printer's identity first, then the
  // code, its name and the printer's own text.
  Erro(8031, QStringLiteral("ErroCMDDepartamento"));
  const QString m = MensagemErro([&] { ecf.NumCupom(); });
  EXPECT_TRUE(m.startsWith(QStringLiteral("Erro retornado pela Impressora: FiscNET: SIMULADA - Simulador\r\n\r\n")))
      << m.toStdString();
  EXPECT_TRUE(m.endsWith(QStringLiteral("Erro: 8031 - ErroCMDDepartamento\nrecusado"))) << m.toStdString();

  FalhaSimulada papel;
  // Lack of paper has its own exception type, so a caller can tell it from the other refusals by
  // type and need not search the message.
  papel.tipo = FalhaSimulada::Papel;
  sim.Falhar(papel);
  EXPECT_THROW(ecf.NumCupom(), EVURaDORSemPapel);

  // Only two separators before the brace: not a whole answer.
  FalhaSimulada curta;
  curta.tipo = FalhaSimulada::Bruta;
  curta.Bytes = "{5;0}";
  sim.Falhar(curta);
  EXPECT_THROW(ecf.NumCupom(), EVURaDORTimeOut);

  FalhaSimulada mudo;
  mudo.tipo = FalhaSimulada::Silencio;
  sim.Falhar(mudo);
  EXPECT_THROW(ecf.NumCupom(), EVURaDORTimeOut);

  FalhaSimulada lixo;
  lixo.tipo = FalhaSimulada::Bruta;
  // Three separators and a closing brace make this a whole answer, so reading stops at once
  // without a time-out. It fails only afterwards, when x is taken as the counter, and the parser's
  // text is placed under the component's usual heading.
  lixo.Bytes = "{x;0;;3}";
  sim.Falhar(lixo);
  EXPECT_EQ(QStringLiteral("Erro retornado pela Impressora: FiscNET: SIMULADA - Simulador\r\n\r\nResposta do ECF "
                           "inválida\r\nNum.Identificação inválido"),
            MensagemErro([&] { ecf.NumCupom(); }));
  // The time-out of the driver comes back after each exchange.
  EXPECT_EQ(1, D().TimeOut());
}

TEST_F(ImpressoraFiscNET, RespostasEmPedacosDeOutraSequenciaOuTamanhoErrado) {
  sim.Com([](auto& e) { e.COO = 4321; });
  Ativar();
  // These three oddities are tolerated: an answer arriving in pieces is joined, and neither a
  // foreign counter nor a wrong length makes the driver reject it. Each failure is armed just
  // before the call it affects, and the value must still arrive, padded to six digits.
  for (auto tipo : {FalhaSimulada::Pedacos, FalhaSimulada::SequenciaAlheia, FalhaSimulada::SomaErrada}) {
    FalhaSimulada f;
    f.tipo = tipo;
    f.NumPedacos = 3;
    sim.Falhar(f);
    EXPECT_EQ(QStringLiteral("004321"), ecf.NumCupom()) << int(tipo);
  }
}

TEST_F(ImpressoraFiscNET, ComandoDadoCruDoChamador) {
  Ativar();
  // A brace inside a text does not end the frame.
  D().IdentificaPAF(QStringLiteral("PAF {1.0}"), QStringLiteral("ABC"));
  // The second argument is stored first and the program name after it, separated by a line feed.
  // The braces reach the printer unchanged.
  EXPECT_EQ(QByteArray("ABC\nPAF {1.0}"), sim.Estado().TextoLivre);
  // Drops the frames of the identification above, so that exactly one frame remains to be
  // examined.
  sim.LimparRegistro();
  // The caller gives only the name and the parameters, split at the first separator; the driver
  // adds counter, length and braces around them.
  ecf.EnviaComando("LeTexto;NomeTexto=\"Marca\"");
  EXPECT_EQ(QByteArray("SIMULADA"), D().FiscNETResposta().Valor(QStringLiteral("ValorTexto")));
  const QStringList q = Quadros();
  ASSERT_EQ(1, q.size());
  // The expected length is worked out from the frame itself, since it varies with the digits of
  // the counter. The closing quote is the last character counted: with a one-digit counter it
  // stands at index 27, so the length is 28.
  EXPECT_TRUE(q[0].endsWith(QStringLiteral(";LeTexto;NomeTexto=\"Marca\";") +
                            QString::number(q[0].indexOf(QStringLiteral("\";")) + 1) + QStringLiteral("}")))
      << q[0].toStdString();
}

// ---- Tables ----

TEST_F(ImpressoraFiscNET, AliquotasSoNosCodigosDefinidos) {
  sim.Com([](auto& e) {
    e.Aliquotas = {{0, 18, true, 0}, {1, 12, true, 0}, {5, 5, false, 0}};
  });
  Ativar();
  D().CarregaAliquotas();
  const QList<TVURaDORAliquota>& a = D().Aliquotas();
  ASSERT_EQ(3, a.size());
  EXPECT_EQ((QStringList{"0|18|T", "1|12|T", "5|5|S"}),
            (QStringList{a[0].Indice + "|" + QString::number(a[0].Aliquota) + "|" + a[0].Tipo,
                         a[1].Indice + "|" + QString::number(a[1].Aliquota) + "|" + a[1].Tipo,
                         a[2].Indice + "|" + QString::number(a[2].Aliquota) + "|" + a[2].Tipo}));
  // Sixteen codes are asked for although three are defined. An undefined code is skipped and the
  // reading goes on, which is how code 5 is found after the gap from 2 to 4.
  EXPECT_EQ(16, Quadros().filter(QStringLiteral(";LeAliquota;")).size());

  // Any other error ends the reading and leaves the table to be read again.
  Erro(8000, QStringLiteral("ErroQualquer"), "CodAliquotaProgramavel=1");
  D().CarregaAliquotas();
  EXPECT_FALSE(D().AliquotasCarregadas());
}

TEST_F(ImpressoraFiscNET, MeiosDePagamentoETotaisPelaBaseDosRegistradores) {
  sim.Com([](auto& e) {
    e.MeiosPagamento = {{-2, QStringLiteral("Dinheiro"), false, 0, 0},
                        {0, QStringLiteral("Cheque"), true, 30, 0},
                        {1, QStringLiteral("Cartao"), true, 45.5, 0}};
    e.TotalDiaDinheiro = 100;
    e.BaseMeioPagamento = 1;
  });
  Ativar();
  // The registers may be numbered from 0 or from a later base, so the driver probes upwards until
  // one exists. Here [00] is refused and [01] answers, giving base 1; code 0 is then read from
  // [01] and code 1 from [02]. Code -2 stands outside this numbering and has its own register,
  // TotalDiaDinheiro.
  D().LerTotaisFormaPagamento();
  const QList<TVURaDORFormaPagamento>& f = D().FormasPagamento();
  ASSERT_EQ(3, f.size());
  EXPECT_EQ(QStringLiteral("-2"), f[0].Indice);
  EXPECT_FALSE(f[0].PermiteVinculado);
  EXPECT_TRUE(f[2].PermiteVinculado);
  EXPECT_EQ((QList<double>{100, 30, 45.5}), (QList<double>{f[0].Total, f[1].Total, f[2].Total}));
  // Kept in a variable because three checks use the same frames, and a second call to Quadros()
  // would find the record already emptied.
  const QStringList quadros = Quadros();
  const QStringList moedas = quadros.filter(QStringLiteral(";LeMoeda;"));
  QStringList nomes;
  for (const QString& q : moedas) nomes << q.section(QLatin1Char('"'), 1, 1);
  EXPECT_EQ((QStringList{"TotalDiaMeioPagamento[00]", "TotalDiaMeioPagamento[01]", "TotalDiaDinheiro",
                         "TotalDiaMeioPagamento[01]", "TotalDiaMeioPagamento[02]"}),
            nomes);
  // The first code read is -2, then 0 to 14.
  EXPECT_EQ(16, quadros.filter(QStringLiteral(";LeMeioPagamento;")).size());
  EXPECT_TRUE(quadros.filter(QStringLiteral(";LeMeioPagamento;")).value(0).contains(
      QStringLiteral("CodMeioPagamentoProgram=-2;")));
}

TEST_F(ImpressoraFiscNET, BaseDosRegistradoresTerminaNo99) {
  sim.Com([](auto& e) {
    e.NaoFiscais = {{0, QStringLiteral("SANGRIA"), false, 0, 0}};
    // A base beyond the last register that is probed, so the search has to end by itself. It makes
    // 100 attempts, from [00] to [99], and then raises the message instead of returning totals of
    // zero.
    e.BaseNaoFiscal = 200;
  });
  Ativar();
  EXPECT_EQ(QStringLiteral("Nenhum registrador TotalDiaNaoFiscal[00] a TotalDiaNaoFiscal[99] encontrado na "
                           "impressora FiscNET: SIMULADA - Simulador"),
            MensagemErro([&] { D().LerTotaisComprovanteNaoFiscal(); }));
  EXPECT_EQ(100, Quadros().filter(QStringLiteral("TotalDiaNaoFiscal[")).size());
}

// ---- Z-reduction data ----

namespace {

// A text of digits with the fields placed at their 1-based positions.
QByteArray TextoZ(int Tamanho, const QList<std::pair<int, QByteArray>>& Campos) {
  QByteArray t(Tamanho, '0');
  // Positions are 1-based, as in the lists below, hence the minus one. A value replaces as many
  // digits as it has, so the text keeps its size while the field fits. One that runs past the end
  // lengthens the text.
  for (const auto& [pos, valor] : Campos) t.replace(pos - 1, valor.size(), valor);
  return t;
}

}  // namespace

TEST_F(ImpressoraFiscNET, DadosDaReducaoZComOTextoCurto) {
  sim.Com([](auto& e) {
    e.CRZ = 5;
    e.Aliquotas = {{0, 18, true, 0}, {1, 5, false, 0}};
    e.Reducoes[5] = QDateTime(QDate(2026, 3, 1), QTime(23, 0, 0));
    e.VendaBrutaReducao[5] = 1;
    // Amounts are in cents: 10000 at position 77 becomes a gross sale of 100,00, so the 1 put in
    // VendaBrutaReducao is not what appears. The total of a rate lies at 155 + 14 × its code,
    // giving 155 and 169 here. Net sale is 100,00 less discounts of 2,00 and cancellations of
    // 1,00, which is 97,00. The blanks after the 468 characters must not change the layout chosen.
    e.DadosUltimaReducaoZ = TextoZ(468, {{3, "000000000000123456"},
                                         {21, "00000000000100"},
                                         {35, "00000000000200"},
                                         {63, "00000000000050"},
                                         {77, "00000000010000"},
                                         {155, "00000000006000"},
                                         {169, "00000000001000"},
                                         {395, "00000000001500"},
                                         {409, "00000000000500"},
                                         {423, "00000000000800"},
                                         {451, "000123"},
                                         {463, "020326"}}) +
                            "   ";
  });
  Ativar();
  const QString esperado = QStringLiteral(
      "[ECF]\r\n"
      "DataECF = 02/03/26\r\n"
      "DataMovimento = 02/03/26\r\n"
      "DataHoraEmissao = 02/03/26 00:00:00\r\n"
      "NumSerie = SIM0000000000001\r\n"
      "NumECF = 00001\r\n"
      "NumLoja = 001\r\n"
      "NumCOO = 000123\r\n"
      "NumCRZ = 000005\r\n"
      "NumCRO = 000001\r\n"
      "\r\n"
      "[Totalizadores]\r\n"
      "VendaBruta = 100,00\r\n"
      "VendaLiquida = 97,00\r\n"
      "GrandeTotal = 1234,56\r\n"
      "TotalDescontos = 2,00\r\n"
      "TotalCancelamentos = 1,00\r\n"
      "TotalAcrescimos = 0,50\r\n"
      "\r\n"
      "[Aliquotas]\r\n"
      "01T1800 = 60,00\r\n"
      "02S0500 = 10,00\r\n"
      "\r\n"
      "[OutrasICMS]\r\n"
      "TotalICMS = 60,00\r\n"
      "TotalISSQN = 0,00\r\n"
      "TotalSubstituicaoTributaria = 15,00\r\n"
      "TotalNaoTributado = 8,00\r\n"
      "TotalIsencao = 5,00\r\n"
      "\r\n");
  EXPECT_EQ(esperado, ecf.DadosUltimaReducaoZ());
}

TEST_F(ImpressoraFiscNET, DadosDaReducaoZComOTextoLongo) {
  sim.Com([](auto& e) {
    e.CRZ = 5;
    e.Aliquotas = {{0, 18, true, 0}, {5, 5, false, 0}};
    e.NaoFiscais = {{0, QStringLiteral("SANGRIA"), false, 0, 0}, {1, QStringLiteral("SUPRIMENTO"), false, 0, 0}};
    // In this layout the time of issue does come from the reduction's own record: 22:10:05 appears
    // in the result, where the short text gives midnight.
    e.Reducoes[5] = QDateTime(QDate(2026, 2, 15), QTime(22, 10, 5));
    // The gross sale is taken from here, as no field below holds 27,00. The net sale follows from
    // it: 27,00 less the discount of 1,00 and the ISSQN total of 3,00 is 23,00.
    e.VendaBrutaReducao[5] = 27;
    // Rates start at 113 in this layout, still 14 digits apart, so code 5 lies at 113 + 70 = 183.
    // It is nevertheless printed as 02, because the prefix numbers the rates in order and is not
    // their code. Non-fiscal totals lie at 407 and 421, their four-digit counters side by side at
    // 533. The last field starts at 589 with 14 digits, so the text ends at 602, not 600.
    e.DadosUltimaReducaoZ = TextoZ(600, {{3, "000000000000500000"},
                                         {35, "00000000000100"},
                                         {113, "00000000002000"},
                                         {183, "00000000000300"},
                                         {337, "00000000000400"},
                                         {407, "00000000001000"},
                                         {421, "00000000000250"},
                                         {533, "00030001"},
                                         {569, "000321"},
                                         {583, "150226"},
                                         {589, "00000000000075"}});
  });
  Ativar();
  const QString esperado = QStringLiteral(
      "[ECF]\r\n"
      "DataECF = 02/03/26\r\n"
      "DataMovimento = 15/02/26\r\n"
      "DataHoraEmissao = 15/02/26 22:10:05\r\n"
      "NumSerie = SIM0000000000001\r\n"
      "NumECF = 00001\r\n"
      "NumLoja = 001\r\n"
      "NumCOO = 000321\r\n"
      "NumCRZ = 000005\r\n"
      "NumCRO = 000001\r\n"
      "\r\n"
      "[Totalizadores]\r\n"
      "VendaBruta = 27,00\r\n"
      "VendaLiquida = 23,00\r\n"
      "GrandeTotal = 5000,00\r\n"
      "TotalDescontos = 1,00\r\n"
      "TotalCancelamentos = 0,00\r\n"
      "TotalAcrescimos = 0,75\r\n"
      "TotalNaoFiscal = 12,50\r\n"
      "\r\n"
      "[Aliquotas]\r\n"
      "01T1800 = 20,00\r\n"
      "02S0500 = 3,00\r\n"
      "\r\n"
      "[OutrasICMS]\r\n"
      "TotalICMS = 20,00\r\n"
      "TotalISSQN = 3,00\r\n"
      "TotalSubstituicaoTributaria = 4,00\r\n"
      "TotalNaoTributado = 0,00\r\n"
      "TotalIsencao = 0,00\r\n"
      "\r\n"
      "[NaoFiscais]\r\n"
      "0 _SANGRIA = 10,00\r\n"
      "1 _SUPRIMENTO = 2,50\r\n"
      "CON_SANGRIA = 0003\r\n"
      "CON_SUPRIMENTO = 0001\r\n"
      "\r\n");
  EXPECT_EQ(esperado, ecf.DadosUltimaReducaoZ());
}

namespace {

// The frames without their counter and length: "Name;params".
QStringList Corpos(const QStringList& Quadros) {
  QStringList r;
  for (const QString& q : Quadros) {
    // Cutting at the first and the last separator leaves those inside the parameters alone.
    // {13;AbreGaveta;;15} gives AbreGaveta; with its separator kept, which is why commands without
    // parameters are expected with a trailing semicolon.
    const int a = q.indexOf(QLatin1Char(';'));
    const int z = q.lastIndexOf(QLatin1Char(';'));
    r << q.mid(a + 1, z - a - 1);
  }
  return r;
}

}  // namespace

// ---- Codes and programming ----

TEST_F(ImpressoraFiscNET, CodigosDeAliquotaDaImpressora) {
  sim.Com([](auto& e) { e.Aliquotas = {{0, 18, true, 0}, {5, 7, true, 0}}; });
  Ativar();
  struct Caso {
    const char* dado;
    const char* codigo;
  } casos[] = {{"t05", "5"}, {"T00", "0"}, {"FS", "-11"}, {"F2", "-2"}, {"I1", "-3"}, {"NS1", "-13"}, {"N1", "-4"}};
  for (const Caso& k : casos) {
    QString c = QString::fromLatin1(k.dado);
    // The argument is rewritten in place, so a fresh string is made for each row. T, in either
    // case, is followed by a programmed code whose leading zeros are dropped. The other prefixes
    // map to fixed negative codes: an S after the first letter selects another one, while the
    // closing digit may be absent.
    D().AchaICMSAliquota(c);
    EXPECT_EQ(QString::fromLatin1(k.codigo), c) << k.dado;
  }
  QString ruim = QStringLiteral("TXY");
  EXPECT_THROW(D().AchaICMSAliquota(ruim), EVURaDORCMDInvalido);
}

TEST_F(ImpressoraFiscNET, ProgramaMeioDePagamentoComNomeCurto) {
  Ativar();
  // The table has to be loaded beforehand for the new entry to be added to it; the record is then
  // cleared so that the queries of this loading do not mix with the programming frame.
  D().CarregaFormasPagamento();
  sim.LimparRegistro();
  QString d = QStringLiteral("CARTAO DE CREDITO AB");  // 20 characters
  // The description is sent whole, but the name is cut to 16 characters, so CARTAO DE CREDITO AB
  // becomes CARTAO DE CREDIT.
  D().ProgramaFormaPagamento(d, true, QString());
  EXPECT_EQ(QStringList{"DefineMeioPagamento;DescricaoMeioPagamento=\"CARTAO DE CREDITO AB\" "
                        "NomeMeioPagamento=\"CARTAO DE CREDIT\" PermiteVinculado=t"},
            Corpos(Quadros()));
  // The loaded table takes the entry with the code the printer chose.
  ASSERT_EQ(1, D().FormasPagamento().size());
  EXPECT_EQ(QStringLiteral("0|CARTAO DE CREDITO AB"),
            D().FormasPagamento()[0].Indice + QLatin1Char('|') + D().FormasPagamento()[0].Descricao);
  EXPECT_EQ(QStringLiteral("CARTAO DE CREDIT"), sim.Estado().MeiosPagamento.value(0).Nome);
}

// ---- Documents ----


TEST_F(ImpressoraFiscNET, CupomDaAberturaAoFechamento) {
  sim.Com([](auto& e) {
    e.Aliquotas = {{0, 18, true, 0}};
    e.MeiosPagamento = {{-2, QStringLiteral("Dinheiro"), false, 0, 0}};
  });
  Ativar();
  D().Operador = QStringLiteral("ANA");
  D().AbreCupom();
  D().VendeItem(QStringLiteral("789"), QStringLiteral("CAFÉ"), QStringLiteral("0"), 2, 4.5, 0, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("D"), -1);
  D().SubtotalizaCupom(-1, QByteArray());
  // This check is part of the sequence: it asks the printer for its state and so accounts for
  // frame 10 below. Removing or moving it would shift the counters, and perhaps the lengths, of
  // the frames after it.
  EXPECT_EQ(estPagamento, D().Estado());
  D().EfetuaPagamento(QStringLiteral("-2"), 10, "troco", false, 0);
  // A consumer given after the opening goes just before the closing.
  D().Consumidor().AtribuiConsumidor(QStringLiteral("12345678909"), QStringLiteral("JOSE"), QString());
  D().FechaCupom("OBRIGADO", 0);
  // Activation took counters 1 to 6 (four texts, then the state and the indicators).
  const QStringList esperado{
      R"({7;AbreCupomFiscal;;19})",
      R"({8;VendeItem;CodAliquota=0 CodProduto="789" NomeProduto="CAF\xC9" PrecoUnitario=4,5 Quantidade=2 Unidade="UN";109})",
      R"({9;AcresceSubtotal;Cancelar=f ValorAcrescimo=-1;47})",
      R"({10;LeInteiro;NomeInteiro="EstadoFiscal";40})",
      R"({11;PagaCupom;CodMeioPagamento=-2 TextoAdicional="troco" Valor=10;65})",
      R"({12;ImprimeTexto;TextoLivre="OBRIGADO";38})",
      R"({13;IdentificaConsumidor;IdConsumidor="12345678909" NomeConsumidor="JOSE";73})",
      R"({14;EncerraDocumento;Operador="ANA";35})"};
  EXPECT_EQ(esperado, Quadros());
  const auto e = sim.Estado();
  EXPECT_EQ(1, e.COO);
  // Two units at 4,50 make 9,00, and the subtotal adjustment of -1 leaves 8,00. The payment of 10
  // does not enter the grand total.
  EXPECT_DOUBLE_EQ(8, e.GT);
  EXPECT_EQ(testsupport::DocumentoSimulado::Nenhum, e.Aberto);
}

TEST_F(ImpressoraFiscNET, ItemSemDepartamentoEDepoisComOutroComando) {
  sim.Com([](auto& e) { e.Arredondamento = 1; });  // the printer truncates
  Ativar();
  D().AbreCupom();
  D().ArredondaItemMFD = true;
  // With rounding requested the driver sends department 1 along with the item. The refusal makes
  // it repeat the sale without a department and switch the option off, so later items do not pay
  // for a refused attempt.
  Erro(8031, QStringLiteral("ErroCMDDepartamento"), "CodDepartamento=1");
  D().VendeItem(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("0"), 1, 1, 0, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("D"), -1);
  EXPECT_FALSE(D().ArredondaItemMFD);
  QStringList vendas = Corpos(Quadros()).filter(QStringLiteral("VendeItem;"));
  ASSERT_EQ(2, vendas.size());
  EXPECT_TRUE(vendas[0].startsWith(QStringLiteral("VendeItem;CodDepartamento=1 CodAliquota=0")));
  EXPECT_TRUE(vendas[1].startsWith(QStringLiteral("VendeItem;CodAliquota=0")));

  // A count of -1 keeps the refusal standing. The first sale tries VendeItem, is refused and goes
  // out as VendaDeItem; the second uses VendaDeItem directly, so two sales make three frames and
  // not four.
  Erro(testsupport::ProtocoloFiscNET::kErroComando, QStringLiteral("ComandoInexistente"), ";VendeItem;", -1);
  for (int i = 0; i < 2; ++i)
    D().VendeItem(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("0"), 1, 1, 0, QStringLiteral("UN"),
                  QStringLiteral("$"), QStringLiteral("D"), -1);
  EXPECT_EQ((QStringList{"VendeItem", "VendaDeItem", "VendaDeItem"}),
            Corpos(Quadros()).replaceInStrings(QRegularExpression(QStringLiteral(";.*")), QString()));
  ecf.Desativar();
  Ativar();
  // The standing refusal has to be lifted here, or the sale below would be refused again. The
  // activation just above has made the driver forget its switch to VendaDeItem, so VendeItem is
  // tried anew.
  sim.LimparFalhas();
  sim.Com([](auto& e) { e.Aberto = testsupport::DocumentoSimulado::Cupom; });
  // The last argument is the department. The value 4 is sent as given, whereas the -1 of the
  // earlier sales named none.
  D().VendeItem(QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("0"), 1, 1, 0, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("D"), 4);
  EXPECT_TRUE(Quadros().value(0).contains(QStringLiteral(";VendeItem;CodDepartamento=4 ")));
}

TEST_F(ImpressoraFiscNET, DescontoOuAcrescimoNoItemAnterior) {
  Ativar();
  sim.Com([](auto& e) { e.Aberto = testsupport::DocumentoSimulado::Cupom; });
  // A discount is sent as an increase with a negative value. The percent sign selects
  // ValorPercentual and the currency sign ValorAcrescimo. Item 0 leaves NumItem out of the
  // command.
  D().DescontoAcrescimoItemAnterior(10, QStringLiteral("D"), QStringLiteral("%"), 3);
  D().DescontoAcrescimoItemAnterior(2.5, QStringLiteral("A"), QStringLiteral("$"), 0);
  EXPECT_EQ((QStringList{"AcresceItemFiscal;Cancelar=f NumItem=3 ValorPercentual=-10",
                         "AcresceItemFiscal;Cancelar=f ValorAcrescimo=2,5"}),
            Corpos(Quadros()));
}

TEST_F(ImpressoraFiscNET, CancelamentoEstornaOsVinculadosAte) {
  sim.Com([](auto& e) {
    e.COO = 10;
    e.TipoUltimoDocumento = 3;
  });
  Ativar();
  // Two refusals, so two linked vouchers stand in the way. The COO is read once, as 10, and then
  // counted down: 10 is reversed and its document closed, the cancellation is tried again, then 9
  // follows and the third attempt succeeds.
  Erro(8086, QStringLiteral("ErroCMDCCDAberto"), ";CancelaCupom;", 2);
  D().CancelaCupom();
  QStringList corpos = Corpos(Quadros());
  EXPECT_EQ((QStringList{"CancelaCupom;", "LeInteiro;NomeInteiro=\"COO\"", "EstornaCreditoDebito;COO=10",
                         "EncerraDocumento;", "CancelaCupom;", "EstornaCreditoDebito;COO=9", "EncerraDocumento;",
                         "CancelaCupom;", "LeInteiro;NomeInteiro=\"EstadoFiscal\""}),
            corpos.mid(0, 9));

  // A printer that refuses for ever: the reversals end at COO 1, the printer's message raised.
  sim.Com([](auto& e) {
    e.COO = 2;
    e.TipoUltimoDocumento = 3;
  });
  Erro(8086, QStringLiteral("ErroCMDCCDAberto"), ";CancelaCupom;", -1);
  const QString m = MensagemErro([&] { D().CancelaCupom(); });
  EXPECT_TRUE(m.contains(QStringLiteral("Erro: 8086 - ErroCMDCCDAberto"))) << m.toStdString();
  EXPECT_EQ((QStringList{"EstornaCreditoDebito;COO=2", "EstornaCreditoDebito;COO=1"}),
            Corpos(Quadros()).filter(QStringLiteral("Estorna")));
}

TEST_F(ImpressoraFiscNET, PapelELinhasDoRelatorioEmBlocos) {
  Ativar();
  D().LinhasEntreCupons = 7;
  // Zero lines means the configured LinhasEntreCupons. The 7 lines become an advance of 210, that
  // is 30 for each line.
  D().PulaLinhas(0);
  EXPECT_EQ(QStringList{"AvancaPapel;Avanco=210"}, Corpos(Quadros()));

  sim.Com([](auto& e) { e.Aberto = testsupport::DocumentoSimulado::Relatorio; });
  QByteArray texto;
  // Each line is 47 letters, one digit and a line feed: 49 bytes. Ten lines make 490, and an
  // eleventh would pass the limit of 492, so 30 lines fill exactly three blocks, each cut at the
  // end of a line. The digits and changing letters would reveal a lost or swapped line.
  for (int i = 0; i < 30; ++i) texto += QByteArray(47, char('A' + i % 26)) + QByteArray::number(i % 10) + '\n';
  D().LinhaRelatorioGerencial(texto, 0);
  const QStringList blocos = Corpos(Quadros());
  ASSERT_EQ(3, blocos.size());
  QByteArray impresso;
  for (const QString& b : blocos) {
    ASSERT_TRUE(b.startsWith(QStringLiteral("ImprimeTexto;TextoLivre=\""))) << b.toStdString();
    // The prefix ImprimeTexto;TextoLivre=" has 25 characters, and one more is taken off for the
    // closing quote. The line feeds are decoded before measuring, so the limit applies to the text
    // and not to its longer escaped form.
    const QByteArray bloco = b.mid(25, b.size() - 26).toLatin1().replace("\\x0A", "\n");
    EXPECT_LE(bloco.size(), 492);
    EXPECT_TRUE(bloco.endsWith('\n'));
    impresso += bloco;
  }
  EXPECT_EQ(texto, impresso);
  EXPECT_EQ(texto, sim.Estado().Impresso);
}

TEST_F(ImpressoraFiscNET, TiposDeDocumentoDaLeituraDaFita) {
  // One kind may stand for several printer codes, and the list comes out in ascending order.
  // docTodos overrides whatever accompanies it and gives an empty list, which means no filter.
  EXPECT_EQ(QByteArray("3,12,13,14"), TVURaDORFiscNET::DocumentosToStr({docCF, docCCD}));
  EXPECT_EQ(QByteArray(), TVURaDORFiscNET::DocumentosToStr({docTodos, docCF}));
  EXPECT_EQ(QByteArray("4,5,6,17"), TVURaDORFiscNET::DocumentosToStr({docSangria, docCNF, docEstornoCCD}));
  // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
  // \x45. The two control bytes must vanish from the result, and the 120 letters are divided by
  // the 48 columns of the paper into 48, 48 and 24.
  sim.Com([](auto& e) { e.TextoLeitura = QByteArray("\x1b\x45" "COO: 1\n", 9) + QByteArray(120, 'x'); });
  Ativar();
  QStringList linhas;
  D().LeituraMFDSerial(1, 3, linhas, {docCF, docCCD});
  EXPECT_EQ(R"(EmiteLeituraFitaDetalhe;COOFinal=3 COOInicial=1 Destino="S" TipoDocumento="3,12,13,14")",
            Corpos(Quadros()).value(0));
  EXPECT_EQ((QStringList{"COO: 1", QString(48, QLatin1Char('x')), QString(48, QLatin1Char('x')), QString(24, QLatin1Char('x'))}),
            linhas);
}

TEST_F(ImpressoraFiscNET, LeiturasDaMemoriaFiscalEReducaoZ) {
  sim.Com([](auto& e) { e.TextoLeitura = "MF\n"; });
  Ativar();
  D().Operador = QStringLiteral("ANA");
  const QDateTime de(QDate(2026, 3, 1), QTime()), ate(QDate(2026, 3, 2), QTime());
  QStringList linhas;
  // A range of reductions with no list to fill is printed, with Destino I. The call below takes
  // dates and a list, so it uses Destino S and collects the text in the list.
  D().LeituraMemoriaFiscal(2, 5, true);
  D().LeituraMemoriaFiscalSerial(de, ate, linhas, false);
  EXPECT_EQ(QStringList{"MF"}, linhas);
  // A printer that refuses the time of the reduction takes it without.
  Erro(8092, QStringLiteral("ErroCMDHoraReducao"), "Hora=");
  D().ReducaoZ(QDateTime(QDate(2026, 3, 2), QTime(23, 50, 1)));
  QStringList corpos = Corpos(Quadros());
  // The readings of the text are removed because their number depends on how the answer is
  // fetched, and this test is about the commands that start each report.
  corpos.removeAll(QStringLiteral("LeImpressao;"));
  EXPECT_EQ((QStringList{
                R"(EmiteLeituraMF;Destino="I" LeituraSimplificada=t Operador="ANA" ReducaoFinal=5 ReducaoInicial=2)",
                R"(EmiteLeituraMF;DataFinal=#02/03/2026# DataInicial=#01/03/2026# Destino="S" LeituraSimplificada=f Operador="ANA")",
                R"(EmiteReducaoZ;Hora=#23:50:01# Operador="ANA")", R"(EmiteReducaoZ;Operador="ANA")"}),
            corpos);
  // Two frames asked for the reduction, but the refused one must not have counted.
  EXPECT_EQ(1, sim.Estado().CRZ);
}

TEST_F(ImpressoraFiscNET, ImpressoraDesligadaPeloSinalCTS) {
  Ativar();
  // The first activation is what gives the component the brand and model quoted in the message
  // below; the second one stops before asking the printer for anything. The CTS signal matters
  // here because the RTS/CTS handshake has been selected.
  ecf.Desativar();
  ecf.Device().SetHandShake(hsRTS_CTS);
  sim.Com([](auto& e) { e.CTS = false; });
  EXPECT_EQ(QStringLiteral("Impressora FiscNET: SIMULADA - Simulador não está em linha"),
            MensagemErro([&] { ecf.Ativar(); }));
  EXPECT_TRUE(sim.Quadros().isEmpty());
}

TEST_F(ImpressoraFiscNET, EstornoDosComprovantesVinculados) {
  sim.Com([](auto& e) {
    e.COO = 5;
    e.TipoUltimoDocumento = 12;
  });
  Ativar();
  Erro(8000, QStringLiteral("ErroCMDCOOInvalido"), "COO=3");
  // With true, the reversals go down from COO 5 until the printer refuses one. The result counts
  // those that succeeded, 5 and 4, and leaves out the refused 3.
  EXPECT_EQ(2, D().EstornaCCD(true));
  EXPECT_EQ((QStringList{"EstornaCreditoDebito;COO=5", "EstornaCreditoDebito;COO=4", "EstornaCreditoDebito;COO=3"}),
            Corpos(Quadros()).filter(QStringLiteral("Estorna")));
  sim.Com([](auto& e) { e.TipoUltimoDocumento = 12; });
  // With false, a single voucher is reversed even if earlier ones exist. The last document type
  // decides whether there is anything to reverse: with 3, the result is 0.
  EXPECT_EQ(1, D().EstornaCCD(false));
  sim.Com([](auto& e) { e.TipoUltimoDocumento = 3; });
  EXPECT_EQ(0, D().EstornaCCD(true));
}

TEST_F(ImpressoraFiscNET, NaoFiscalCompletoPeloComponente) {
  sim.Com([](auto& e) {
    e.NaoFiscais = {{0, QStringLiteral("SUPRIMENTO"), false, 0, 0}};
    e.MeiosPagamento = {{-2, QStringLiteral("Dinheiro"), false, 0, 0}};
  });
  Ativar();
  ecf.NaoFiscalCompleto(QStringLiteral("0"), 50, QStringLiteral("-2"), "FUNDO DE TROCO", 0);
  QStringList comandos;
  // Queries begin with Le and are left out, so the check fixes the order of the commands that
  // change the document but not how often the driver looks at the state in between.
  for (const QString& c : Corpos(Quadros()))
    if (!c.startsWith(QLatin1String("Le"))) comandos << c;
  EXPECT_EQ((QStringList{"AbreCupomNaoFiscal;", "EmiteItemNaoFiscal;CodNaoFiscal=0 Valor=50",
                         "PagaCupom;CodMeioPagamento=-2 Valor=50", R"(ImprimeTexto;TextoLivre="FUNDO DE TROCO")",
                         "EncerraDocumento;"}),
            comandos);
  const auto e = sim.Estado();
  EXPECT_DOUBLE_EQ(50, e.NaoFiscais.value(0).Total);
  EXPECT_EQ(testsupport::DocumentoSimulado::Nenhum, e.Aberto);
}

TEST_F(ImpressoraFiscNET, EtiquetasDeFormatacaoECodigoDeBarras) {
  Ativar();  // the simulator's model is not one of the listed ones
  EXPECT_EQ(QByteArray("\x1b\x45"), D().TraduzirTag(QStringLiteral("<n>")));
  EXPECT_EQ(QByteArray(), D().TraduzirTag(QStringLiteral("</e>")));
  // The explicit size of 20 is needed because the sequence holds zero bytes, at which a plain
  // literal would end: 3 bytes for the text position, 3 for the kind of bar code, 13 digits and a
  // closing zero. The split after \x02 keeps the first digit from being read as part of the
  // escape.
  EXPECT_EQ(QByteArray("\x1d\x48\x00\x1d\x6b\x02" "7891234567895" "\x00", 20),
            D().TraduzirTagBloco(QStringLiteral("<ean13>"), "7891234567895"));
  // A block tag the driver does not know gives back its content unchanged, without the tag, so the
  // text is still printed.
  EXPECT_EQ(QByteArray("abc"), D().TraduzirTagBloco(QStringLiteral("<xyz>"), "abc"));
  // The set of control sequences follows the model found at activation, so the component has to be
  // activated again for the new name to count. On this model bold is ESC ! 8, and the closing tag
  // that gave nothing before now sends a reset.
  ecf.Desativar();
  sim.Com([](auto& e) { e.Modelo = QStringLiteral("ELGIN FIT"); });
  Ativar();
  EXPECT_EQ(QByteArray("\x1b\x21\x08"), D().TraduzirTag(QStringLiteral("<n>")));
  EXPECT_EQ(QByteArray("\x1b\x21\x00", 3), D().TraduzirTag(QStringLiteral("</e>")));
}
