#include "ecf/voza/drivers/epson/EpsonTeste.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using testsupport::FalhaSimulada;

namespace {

class EstadoEpson : public epsonteste::ImpressoraEpson {};

TEST_F(EstadoEpson, EstadoDaPalavraFiscal) {
  Ativar();
  struct Caso {
    int palavra;
    QByteArray campo1;
    TVURaDOREstado esperado;
  };
  const Caso casos[] = {{0xC000, "", estLivre},        {0xC000, "4", estRequerZ},      {0xC000, "2", estBloqueada},
                        {0xC000, "3", estRequerX},      {0x8001, "", estDesconhecido},  {0xC008, "", estNaoFiscal},
                        {0xC002, "", estRelatorio},     {0xC004, "4", estRelatorio},    {0xC005, "", estDesconhecido}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.palavra);
    proto->StatusFiscal = c.palavra;
    sim.Com([&c](testsupport::EstadoImpressora& e) { e.Registradores.insert(QStringLiteral("0810"), c.campo1); });
    EXPECT_EQ(c.esperado, D().Estado());
  }
  // A coupon: field 11 of 0A0A tells sale from payment, until the driver subtotalled it itself.
  proto->StatusFiscal = 0xC001;
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.Registradores.insert(QStringLiteral("0810"), "");
    e.Registradores.insert(QStringLiteral("0A0A"), "0|0|0|0|0|0|0|0|0|0|1");
  });
  EXPECT_EQ(estVenda, D().Estado());
  D().SubtotalizaCupom(0, {});
  EXPECT_EQ(estPagamento, D().Estado());
  // During intervention the printer answers 0106: the state is unknown.
  Armar(FalhaSimulada::Erro, 0x0106, 1, Codigo("0810"));
  EXPECT_EQ(estDesconhecido, D().Estado());
  ecf.Desativar();
  EXPECT_EQ(estNaoInicializada, D().Estado());
}

TEST_F(EstadoEpson, ContadoresETotaisDasRespostasGuardadas) {
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.COO = 41;
    e.CCF = 20;
    e.CRZ = 7;
    e.GT = 1000;
    e.Relogio = QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30));
  });
  Ativar();
  D().LimpaCache();
  EXPECT_EQ(QStringLiteral("41"), D().NumCupom());
  EXPECT_EQ(QStringLiteral("20"), D().NumCCF());
  EXPECT_EQ(QStringLiteral("7"), D().NumCRZ());
  EXPECT_DOUBLE_EQ(1000, D().GrandeTotal());
  EXPECT_DOUBLE_EQ(0, D().VendaBruta());
  EXPECT_EQ((QStringList{"0907|0000", "0906|0000"}), Comandos());
  EXPECT_EQ(QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30)), D().DataHora());
  EXPECT_EQ(QStringLiteral("11222333000181"), D().CNPJ());
  EXPECT_EQ(QStringLiteral("001"), D().NumLoja());
  EXPECT_EQ(QStringLiteral("SIM0000000000001"), D().NumSerie());
  EXPECT_EQ(QStringLiteral("MFD0000000000001"), D().NumSerieMFD());
  EXPECT_EQ(QStringLiteral("TM-T81 FBII"), D().SubModeloECF());
  EXPECT_EQ((QStringList{"0502|0000", "0507|0000", "0402|0000", "0402|0000"}), Comandos());
  // A 0402 answer of one field gives it for every index.
  sim.Com([](testsupport::EstadoImpressora& e) { e.Registradores.insert(QStringLiteral("0402"), "UNICO"); });
  EXPECT_EQ(QStringLiteral("UNICO"), D().NumSerieMFD());
  sim.Com([](testsupport::EstadoImpressora& e) { e.TipoUltimoDocumento = 4; });
  EXPECT_EQ(docNenhum, D().TipoUltimoDocumento());

  // Payments refused by 0A0A (0102): the sum the driver kept.
  D().AbreCupom();
  D().VendeItem(QStringLiteral("1"), QStringLiteral("ITEM"), QStringLiteral("T01"), 1, 10, 0, QStringLiteral("UN"),
                QStringLiteral("$"), QStringLiteral("D"), 0);
  D().SubtotalizaCupom(0, {});
  D().EfetuaPagamento(QStringLiteral("1"), 3, {}, false, 0);
  D().EfetuaPagamento(QStringLiteral("2"), 2.25, {}, false, 0);
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.Registradores.insert(QStringLiteral("0A0A"), "0|0|999|0|0|0|0|0|0|0|2");
  });
  Armar(FalhaSimulada::Erro, 0x0102, 1, Codigo("0A0A"), -1);
  EXPECT_DOUBLE_EQ(5.25, D().TotalPago());
  sim.LimparFalhas();
  EXPECT_DOUBLE_EQ(9.99, D().TotalPago());
}

TEST_F(EstadoEpson, MovimentoDaUltimaReducaoZ) {
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.CRZ = 1;
    e.Reducoes.insert(1, QDateTime(QDate(2026, 3, 2), QTime(0, 5)));
    e.Aliquotas = {{1, 18, true, 10}, {2, 7, true, 0}, {3, 5, false, 2.5}};
  });
  Ativar();
  for (const auto& [movimento, esperado] :
       {std::pair{QByteArray("02032026|080000"), QDate(2026, 3, 1)}, std::pair{QByteArray("03032026|080000"), QDate(2026, 3, 2)},
        std::pair{QByteArray("01032026|080000"), QDate(2026, 3, 1)}}) {
    sim.Com([&movimento](testsupport::EstadoImpressora& e) {
      e.Registradores.insert(QStringLiteral("080A"), movimento + "|02032026|000500|1|||3000");
    });
    D().LimpaCache();
    const QString texto = D().DadosUltimaReducaoZ();
    const TVURaDORDadosRZ& rz = D().DadosReducaoZClass();
    EXPECT_EQ(esperado, rz.DataDoMovimento().date()) << movimento.constData();
    EXPECT_EQ(QDateTime(QDate(2026, 3, 2), QTime(0, 5)), rz.DataHoraEmissao);
    EXPECT_EQ(1, rz.CRZ);
    ASSERT_EQ(3, rz.TodasAliquotas().size());
    EXPECT_DOUBLE_EQ(10, rz.TodasAliquotas().at(0).Total);
    EXPECT_EQ(QLatin1Char('S'), rz.TodasAliquotas().at(2).Tipo);
    EXPECT_DOUBLE_EQ(2.5, rz.TodasAliquotas().at(2).Total);
    EXPECT_FALSE(texto.isEmpty());
  }
}

TEST_F(EstadoEpson, TabelasDaImpressora) {
  Ativar();
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.Registradores.insert(QStringLiteral("0542"), "T01|1800|0|T02|700|1234|S01");
  });
  D().CarregaAliquotas();
  ASSERT_EQ(2, D().Aliquotas().size());
  EXPECT_EQ(QStringLiteral("T02"), D().Aliquotas().at(1).Indice);
  EXPECT_DOUBLE_EQ(7, D().Aliquotas().at(1).Aliquota);
  EXPECT_DOUBLE_EQ(12.34, D().Aliquotas().at(1).Total);
  QString codigo = QStringLiteral("T01");
  const TVURaDORAliquota* a = D().AchaICMSAliquota(codigo);
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(18, a->Aliquota);
  codigo = QStringLiteral("SN");
  D().AchaICMSAliquota(codigo);
  EXPECT_EQ(QStringLiteral("NS"), codigo);
  D().ProgramaAliquota(12, QLatin1Char('s'), {});
  EXPECT_EQ(QStringLiteral("0540|0001|1200"), Comandos().value(1));

  // Payment methods: Posicao out of 1..20 takes the first free index from 2.
  sim.Com([](testsupport::EstadoImpressora& e) {
    e.MeiosPagamento.clear();
    for (int i = 1; i <= 4; ++i) e.MeiosPagamento.append({i, QStringLiteral("M%1").arg(i), false, 0, 0});
  });
  D().CarregaFormasPagamento();
  sim.LimparRegistro();
  QString vale = QStringLiteral("VALE REFEICAO DO TRABALHADOR");
  D().ProgramaFormaPagamento(vale, true, QStringLiteral("25"));
  EXPECT_EQ((QStringList{"050C|0001|5|VALE REFEICAO D"}), Comandos());
  sim.Com([](testsupport::EstadoImpressora& e) {
    for (int i = 6; i <= 20; ++i) e.MeiosPagamento.append({i, QStringLiteral("M%1").arg(i), false, 0, 0});
  });
  D().CarregaFormasPagamento();
  EXPECT_EQ(20, D().FormasPagamento().size());
  sim.LimparRegistro();
  QString outra = QStringLiteral("OUTRA");
  EXPECT_EQ(QStringLiteral("Não há espaço para programar novas Formas de Pagamento"),
            testsupport::MensagemErro([&] { D().ProgramaFormaPagamento(outra, false, QStringLiteral("0")); }));
  EXPECT_EQ((QStringList{}), Comandos());
  // Methods announced and never found: the scan ends with a message.
  sim.Com([](testsupport::EstadoImpressora& e) { e.Registradores.insert(QStringLiteral("0901/0000"), "30"); });
  D().MaxIndicesFormaPagamento = 25;
  EXPECT_TRUE(testsupport::MensagemErro([&] { D().CarregaFormasPagamento(); })
                  .startsWith(QStringLiteral("A impressora Epson informou 30 Formas de Pagamento e só 20 foram encontradas")));
  EXPECT_FALSE(D().FormasPagamentoCarregadas());

  // A management report whose name differs only in case is not programmed.
  QString geral = QStringLiteral("  geral ");
  EXPECT_EQ(QStringLiteral("Relatório Gerencial (geral) já existe."),
            testsupport::MensagemErro([&] { D().ProgramaRelatorioGerencial(geral, {}); }));
  for (const QString& c : Comandos()) EXPECT_FALSE(c.startsWith(QLatin1String("0570"))) << c.toStdString();
  QString vendas = QStringLiteral("Vendas");
  D().ProgramaRelatorioGerencial(vendas, {});
  EXPECT_TRUE(Comandos().contains(QStringLiteral("0570|0000|Vendas         ")));
  EXPECT_EQ(3, D().RelatoriosGerenciais().size());

  D().CarregaComprovantesNaoFiscais();
  ASSERT_EQ(2, D().ComprovantesNaoFiscais().size());
  EXPECT_EQ(QStringLiteral("2"), D().AchaCNFDescricao(QStringLiteral(" suprimento "))->Indice);
}

TEST_F(EstadoEpson, ChequeComAsPosicoesDoBanco) {
  proto->ImprimeCheque = true;
  QTemporaryDir pasta;
  D().SetArquivoPosCheque(pasta.filePath(QStringLiteral("poscheque.dat")));
  Ativar();
  auto cheques = [this] {
    QStringList r;
    for (const QString& c : Comandos())
      if (c.startsWith(QLatin1String("EE"))) r << c;
    return r;
  };
  const QDateTime data(QDate(2026, 3, 2), QTime(0, 0));
  D().ImprimeCheque(QStringLiteral("1"), 123.45, QStringLiteral("FULANO"), QStringLiteral("RECIFE"), data, QStringLiteral("OBS"));
  EXPECT_EQ((QStringList{"EE18|0000|01|240|150|840|205|840|247", "EE1A|0001|01|840|290|500|330|14|19|37|840|476",
                         "EE10|0000|01|12345|FULANO|RECIFE|OBS||02032026"}),
            cheques());
  {
    QFile f(D().ArquivoPosCheque());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("001=100,200,300,400,11,12,13,500,600,700,800,900,110,120,130\n");
  }
  D().ImprimeCheque(QStringLiteral("1"), 1, {}, {}, data, {});
  EXPECT_EQ(QStringLiteral("EE1A|0001|01|100|200|300|400|11|12|13|500|600"), cheques().value(1));
  D().ImprimeCheque(QStringLiteral("237"), 1, {}, {}, data, {});
  EXPECT_EQ(QStringLiteral("EE18|0000|01|240|150|840|205|840|247"), cheques().value(0));
  // No CMC-7 reader: nothing is asked.
  EXPECT_EQ(QString(), D().LeituraCMC7());
  EXPECT_EQ((QStringList{}), Comandos());
}

TEST_F(EstadoEpson, EtiquetasDeImpressao) {
  auto b = [](std::initializer_list<int> l) {
    QByteArray r;
    for (int x : l) r += char(x);
    return r;
  };
  EXPECT_EQ(b({0x1B, 0x01}), D().TraduzirTag(QStringLiteral("<n>")));
  EXPECT_EQ(b({0x1B, 0x05}), D().TraduzirTag(QStringLiteral("<e>")));
  EXPECT_EQ(b({0x1B, 0x04}), D().TraduzirTag(QStringLiteral("</n>")));
  EXPECT_EQ(b({0x1B, 0x00}), D().TraduzirTag(QStringLiteral("</e>")));
  EXPECT_EQ(QByteArray(), D().TraduzirTag(QStringLiteral("<c>")));
  TVURaDORComponente biblioteca;
  biblioteca.SetModelo(ecfEpson);
  biblioteca.SetPorta(QStringLiteral("DLL"));
  EXPECT_EQ(b({0x1B, 0x02}), biblioteca.ECF().TraduzirTag(QStringLiteral("<s>")));
  EXPECT_EQ(b({0x1B, 0x20}), biblioteca.ECF().TraduzirTag(QStringLiteral("</s>")));

  const QByteArray conteudo(300, 'q');
  EXPECT_EQ(b({0x1B, 0x40, 0xB1, 0x2C, 0x01, 0x32, 0x03, 0x30}) + conteudo,
            D().TraduzirTagBloco(QStringLiteral("<qrcode>"), conteudo));
  EXPECT_EQ(b({0x1B, 0x80, 0x43, 0x20, 0x02, 0x30, 0x30}) + "789100", D().TraduzirTagBloco(QStringLiteral("<ean13>"), "789100"));
  EXPECT_EQ(QByteArray("texto"), D().TraduzirTagBloco(QStringLiteral("<xyz>"), "texto"));
}

}  // namespace
