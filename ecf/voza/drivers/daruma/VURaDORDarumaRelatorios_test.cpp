// Tags and bar codes, reports, linked coupons, non-fiscal receipts, cheques
// and readings of the Daruma driver on the simulated printer.
#include "ecf/voza/drivers/daruma/DarumaTeste.h"
#include "voza/base/VOZaUtilNumeros.h"

namespace darumarelteste {

using darumateste::Familia;
using testsupport::DocumentoSimulado;
using testsupport::EstadoImpressora;

// One command as the printer got it, with the time-out and the wait for printing the driver gave it.
struct EnvioRelDaruma {
  QByteArray Comando;
  int TimeOut = 0;
  bool Aguarda = false;
};

class RelatoriosDaruma : public darumateste::ImpressoraDaruma {
 protected:
  template <class F>
  void LigarRel(Familia AFamilia, F&& Preparar) {
    Ligar(AFamilia, std::forward<F>(Preparar));
    fTempos.clear();
    D().OnGravarLog = [this](const QString& l, bool&) {
      if (l.contains(QLatin1String("TX -> "))) fTempos << qMakePair(D().TimeOut(), D().AguardaImpressao);
    };
  }
  void LigarRel(Familia AFamilia) {
    LigarRel(AFamilia, [](EstadoImpressora&) {});
  }
  QList<EnvioRelDaruma> Envios() {
    QList<EnvioRelDaruma> r;
    const QList<QByteArray> c = Comandos();
    for (int i = 0; i < c.size(); ++i) {
      EnvioRelDaruma e;
      e.Comando = c[i];
      if (i < fTempos.size()) {
        e.TimeOut = fTempos[i].first;
        e.Aguarda = fTempos[i].second;
      }
      r << e;
    }
    fTempos.clear();
    return r;
  }
  // The commands without the register reads.
  QList<QByteArray> Documento() {
    QList<QByteArray> r;
    for (const EnvioRelDaruma& e : Envios())
      if (!e.Comando.startsWith("\x1C\x52\xC8")) r << e.Comando;
    return r;
  }

  QList<QPair<int, bool>> fTempos;
};

const QByteArray kEan13Daruma = "7891234567895";

TEST(TagsDaruma, FormatacaoPelaEtiquetaExata) {
  const struct {
    const char* tag;
    QByteArray bytes;
  } casos[] = {{"<c>", QByteArray("\x1B\x0F")},      {"</c>", QByteArray("\x12")},
               {"<e>", QByteArray("\x1B\x57\x01")},  {"</n>", QByteArray("\x1B\x47\x00", 3)},
               {"<s>", QByteArray("\x1B\x2D\x01")},  {"<i>", QByteArray()},
               {"</i>", QByteArray()},               {"<E>", QByteArray()},
               {"<C>", QByteArray()},                {"<x>", QByteArray()}};
  for (const auto& c : casos) EXPECT_EQ(TraduzirTagDaruma(QLatin1String(c.tag)), c.bytes) << c.tag;
}

TEST(TagsDaruma, CodigoDeBarrasNosDoisArranjos) {
  TVURaDORConfigBarras cfg;
  cfg.MostrarCodigo = true;
  cfg.LarguraLinha = 3;
  cfg.Altura = 0;
  EXPECT_EQ(ComandoCodBarrasDaruma(1, kEan13Daruma, cfg, false), "\x1B\x62" "0130501" + kEan13Daruma + '\0');
  EXPECT_EQ(ComandoCodBarrasDaruma(1, kEan13Daruma, cfg, true),
            QByteArray::fromHex("1B6201033201") + kEan13Daruma + QByteArray::fromHex("001612"));
  // Limits of width and height.
  const struct {
    int largura, altura;
    const char* campos;
  } limites[] = {{9, 120, "599"}, {1, 3, "205"}, {4, 40, "440"}};
  cfg.MostrarCodigo = false;
  for (const auto& l : limites) {
    cfg.LarguraLinha = l.largura;
    cfg.Altura = l.altura;
    EXPECT_EQ(ComandoCodBarrasDaruma(6, "ABC", cfg, false), "\x1B\x62" "06" + QByteArray(l.campos) + "00ABC" + '\0')
        << l.largura << " " << l.altura;
  }
}

TEST_F(RelatoriosDaruma, EtiquetaDeBlocoUsaAsDefinicoesDoComponente) {
  LigarRel(Familia::MFD);
  ecf->ConfigBarras.MostrarCodigo = true;
  ecf->ConfigBarras.LarguraLinha = 3;
  ecf->ConfigBarras.Altura = 0;
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<ean13>"), kEan13Daruma),
            "\x1B\x62" "0130501" + kEan13Daruma + '\0');
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<code11>"), "12").left(4), "\x1B\x62" "11");
  EXPECT_EQ(D().TraduzirTagBloco(QStringLiteral("<qrcode>"), "texto"), "texto");
  EXPECT_EQ(D().TraduzirTag(QStringLiteral("<n>")), "\x1B\x47\x01");
}

// ---- Management reports and linked coupons ----

TEST_F(RelatoriosDaruma, RelatorioGerencialSemIndiceENaoCadastrado) {
  LigarRel(Familia::MFD, [](EstadoImpressora& e) {
    e.Gerenciais = {{2, QStringLiteral("CONFERENCIA"), false, 0, 0}};
  });
  D().AbreRelatorioGerencial(0);
  QList<EnvioRelDaruma> e = Envios();
  ASSERT_EQ(e.size(), 1);
  EXPECT_EQ(e[0].Comando, "\x1C\x46\xE6" "01");
  EXPECT_GE(e[0].TimeOut, 5);
  EXPECT_TRUE(e[0].Aguarda);
  D().FechaRelatorio();
  Comandos();
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>([&] { D().AbreRelatorioGerencial(5); }),
            QStringLiteral("Relatório Gerencial: 05 não foi cadastrado."));
  EXPECT_TRUE(Documento().isEmpty());
  D().AbreRelatorioGerencial(2);
  EXPECT_EQ(Documento(), QList<QByteArray>{"\x1C\x46\xE6" "02"});
}

TEST_F(RelatoriosDaruma, TextoLongoEmBlocosCortadosNoFimDeLinha) {
  LigarRel(Familia::MFD);
  D().AbreRelatorioGerencial(0);
  Comandos();
  QByteArray texto;
  for (int i = 0; i < 21; ++i) texto += QByteArray(47, char('A' + i)) + '\n';  // 1008 characters, 48 a line
  D().LinhaRelatorioGerencial(texto, 0);
  const QList<EnvioRelDaruma> e = Envios();
  QByteArray junto;
  int blocos = 0;
  for (const EnvioRelDaruma& x : e) {
    if (x.Comando.startsWith("\x1C\x52")) continue;
    ASSERT_TRUE(x.Comando.startsWith("\x1C\x46\xE7")) << x.Comando.toHex().toStdString();
    ASSERT_TRUE(x.Comando.endsWith('\xFF'));
    const QByteArray bloco = x.Comando.mid(3, x.Comando.size() - 4);
    EXPECT_LE(bloco.size(), 619);
    EXPECT_TRUE(bloco.endsWith('\n'));
    junto += bloco;
    ++blocos;
  }
  EXPECT_GE(blocos, 2);
  EXPECT_EQ(junto, texto);
  EXPECT_EQ(sim->Estado().Impresso, texto);

  // Twenty short lines: one block waiting five seconds for the printing.
  QByteArray curto;
  for (int i = 0; i < 20; ++i) curto += "LINHA " + QByteArray::number(i) + '\n';
  D().LinhaRelatorioGerencial(curto, 0);
  const QList<EnvioRelDaruma> c = Envios();
  ASSERT_EQ(c.size(), 1);
  EXPECT_GE(c[0].TimeOut, 5);
  EXPECT_TRUE(c[0].Aguarda);
}

TEST_F(RelatoriosDaruma, BitmapEmCadaBlocoEIndiceAcimaDeCinco) {
  LigarRel(Familia::MFD);
  D().AbreRelatorioGerencial(0);
  Comandos();
  QByteArray texto;
  for (int i = 0; i < 30; ++i) texto += QByteArray(40, 'x') + '\n';
  D().LinhaRelatorioGerencial(texto, 1);
  const QList<QByteArray> c = Documento();
  ASSERT_GE(c.size(), 2);
  for (const QByteArray& b : c) EXPECT_TRUE(b.startsWith("\x1C\x46\xE7\x1B\x42\x31")) << b.left(8).toHex().toStdString();
  EXPECT_THROW(D().LinhaRelatorioGerencial("x", 6), EVURaDORErro);
  EXPECT_TRUE(Documento().isEmpty());
}

TEST_F(RelatoriosDaruma, LinhaSemRelatorioConhecidoSegueORegistrador056) {
  LigarRel(Familia::MFD, [](EstadoImpressora& e) { e.Aberto = DocumentoSimulado::Vinculado; });
  D().LinhaCupomVinculado("VIA DO CLIENTE");
  EXPECT_EQ(Documento(), QList<QByteArray>{"\x1C\x46\xD5" "VIA DO CLIENTE\n\xFF"});
  D().FechaRelatorio();
  EXPECT_EQ(Documento(), QList<QByteArray>{"\x1C\x46\xD6"});
}

TEST_F(RelatoriosDaruma, CupomVinculadoNaMFDComOConsumidor) {
  LigarRel(Familia::MFD);
  D().Consumidor().AtribuiConsumidor(QStringLiteral("12345678909"), QStringLiteral("JOSE"), QStringLiteral("RUA A"));
  D().AbreCupomVinculado(QStringLiteral("123"), QStringLiteral("B"), QStringLiteral("07"), 10);
  EXPECT_EQ(Documento(), QList<QByteArray>{"\x1C\x46\xD4" "02" "01" "000123" "000000001000" "12345678909\xFF"
                                           "JOSE\xFF" "RUA A\xFF"});
  EXPECT_TRUE(D().Consumidor().Enviado());
  D().LinhaCupomVinculado("TEF");
  EXPECT_EQ(Documento(), QList<QByteArray>{"\x1C\x46\xD5" "TEF\n\xFF"});
}

TEST_F(RelatoriosDaruma, CupomVinculadoNaFS345PeloComprovanteDaForma) {
  LigarRel(Familia::FS345, [](EstadoImpressora& e) {
    e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}, {2, QStringLiteral("CARTAO"), true, 0, 0}};
    e.NaoFiscais = {{1, QStringLiteral("Outro"), true, 0, 0}, {2, QStringLiteral(" cartao "), true, 0, 0}};
  });
  const TVURaDORFormaPagamento* fpg = D().AchaFPGDescricao(QStringLiteral("CARTAO"), true);
  ASSERT_NE(fpg, nullptr);
  const QString indiceFPG = fpg->Indice;
  const TVURaDORComprovanteNaoFiscal* cnf = D().AchaCNFVincDescricao(QStringLiteral("CARTAO"));
  ASSERT_NE(cnf, nullptr);
  const QString indiceCNF = cnf->Indice;
  Comandos();
  D().AbreCupomVinculado(QStringLiteral("123"), indiceFPG, QString(), 10);
  EXPECT_EQ(Documento(), QList<QByteArray>{"\x1B\xDB" + indiceCNF.toLatin1() + indiceFPG.toLatin1() +
                                           "000123000000001000"});
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().AbreCupomVinculado(QStringLiteral("1"), QStringLiteral("Q"), QString(), 1); }),
            QStringLiteral("Forma de Pagamento: Q não foi cadastrada."));
  EXPECT_EQ(darumateste::MensagemDoErro<EVURaDORErro>(
                [&] { D().AbreCupomVinculado(QStringLiteral("1"), indiceFPG, QStringLiteral("09"), 1); }),
            QStringLiteral("Comprovante NÃO Fiscal Vinculado: 09 não cadastrado."));
}

// ---- Non-fiscal receipt, cheque, needles ----

TEST_F(RelatoriosDaruma, NaoFiscalNaFS345SoRegistraEPaga) {
  LigarRel(Familia::FS345);
  D().AbreNaoFiscal(QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("E"));
  D().SubtotalizaNaoFiscal(5, QByteArray());
  D().FechaNaoFiscal("OBRIGADO", 0);
  EXPECT_TRUE(Comandos().isEmpty());
  D().RegistraItemNaoFiscal(QStringLiteral("01"), 12.5, "OBS");
  EXPECT_EQ(Comandos(), QList<QByteArray>{"\x1B\xD9" "01" + QByteArray(13, '0') + "000000001250" "OBS\xFF"});
}

TEST_F(RelatoriosDaruma, NaoFiscalNaMFD) {
  LigarRel(Familia::MFD);
  D().AbreNaoFiscal(QStringLiteral(" 123 "), QStringLiteral("ANA"), QString());
  D().RegistraItemNaoFiscal(QStringLiteral("03"), 2, "x");
  D().SubtotalizaNaoFiscal(-0.5, QByteArray());
  D().EfetuaPagamentoNaoFiscal(QStringLiteral("01"), 1.5, "PAGO", false);
  D().FechaNaoFiscal("A\nB", 2);
  D().CancelaItemNaoFiscal(4);
  EXPECT_EQ(Documento(), (QList<QByteArray>{"\x1C\x46\xDB" "123\xFF" "ANA\xFF\xFF",
                                            "\x1C\x46\xDC" "03" "00000000200" + QByteArray(12, '0'),
                                            "\x1C\x46\xDF" "1" "000000000050",
                                            "\x1C\x46\xE1" "01" "000000000150" "PAGO\xFF",
                                            "\x1C\x46\xE2\x1B\x42" "2" "A\r\nB\xFF", "\x1C\x46\xDD" "004"}));
}

TEST_F(RelatoriosDaruma, ChequeInterrompidoAoPosicionarESemAutenticacao) {
  LigarRel(Familia::FS345);
  QList<TVURaDORCHQEstado> estados;
  TVURaDORCHQEstado parar = chqPosicione;
  D().OnChequeEstado = [&](TVURaDORCHQEstado s, bool& Continuar) {
    estados << s;
    if (s == parar) Continuar = false;
  };
  const QDateTime data(QDate(2024, 3, 5), QTime());
  D().ImprimeCheque(QStringLiteral("1"), 123.45, QStringLiteral(" FULANO "), QStringLiteral("RECIFE"), data,
                    QStringLiteral("OBS"));
  const QList<QByteArray> inicio{"\x1B\xBE" "20", "\x1B\x62" "001", "\x1B\x63" "RECIFE\xFF", "\x1B\x64" "05032024",
                                 "\x1B\x66" "FULANO\xFF"};
  EXPECT_EQ(Comandos(), inicio + QList<QByteArray>{"\x1B\x6D\x45"});
  EXPECT_EQ(estados, (QList<TVURaDORCHQEstado>{chqIdle, chqPosicione}));

  estados.clear();
  parar = chqAutenticacao;  // without an observation it is never asked
  D().ImprimeCheque(QStringLiteral("1"), 123.45, QStringLiteral("FULANO"), QStringLiteral("RECIFE"), data, QString());
  EXPECT_EQ(Comandos(), inicio + QList<QByteArray>{"\x1B\x76" "000000012345"});
  EXPECT_EQ(estados, (QList<TVURaDORCHQEstado>{chqIdle, chqPosicione, chqImprimindo, chqRetire}));
  EXPECT_THROW(D().ImprimeCheque(QStringLiteral("BB"), 1, QString(), QString(), data, QString()),
               EVOZaConversaoException);
}

TEST_F(RelatoriosDaruma, ImpactoDasAgulhasSoNasMatriciais) {
  LigarRel(Familia::FS345);
  D().ImpactoAgulhas(3);
  D().ImpactoAgulhas(1);
  EXPECT_EQ(Comandos(), (QList<QByteArray>{"\x1B\xE4" + QByteArray(13, 'X') + "2" + QByteArray(26, 'X'),
                                           "\x1B\xE4" + QByteArray(13, 'X') + "0" + QByteArray(26, 'X')}));
  LigarRel(Familia::MFD);
  D().ImpactoAgulhas(3);
  EXPECT_TRUE(Comandos().isEmpty());
}

// ---- Readings ----

TEST_F(RelatoriosDaruma, LeiturasDaMemoriaFiscalImpressas) {
  LigarRel(Familia::FS345);
  D().LeituraMemoriaFiscal(1, 10, false);
  QList<EnvioRelDaruma> e = Envios();
  ASSERT_EQ(e.size(), 1);
  EXPECT_EQ(e[0].Comando, "\x1B\xD1" "x" "000001" "000010");
  EXPECT_GE(e[0].TimeOut, 38);
  EXPECT_TRUE(e[0].Aguarda);
  LigarRel(Familia::MFD);
  D().LeituraMemoriaFiscal(1, 10, false);
  D().LeituraMemoriaFiscal(QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 3), QTime()), true);
  EXPECT_EQ(Documento(), (QList<QByteArray>{"\x1C\x46\xE9" "3" "000001" "000010", "\x1C\x46\xE9" "2" "010324030324"}));
}

TEST_F(RelatoriosDaruma, LeituraDevolvidaSemOsComandosDeImpressao) {
  LigarRel(Familia::MFD, [](EstadoImpressora& e) {
    e.Registradores[QStringLiteral("lmf")] = "LINHA \x1B\x57\x31UM\r\nDOIS\x0E\nTRES";
  });
  QStringList linhas;
  D().LeituraMemoriaFiscalSerial(QDateTime(QDate(2024, 3, 1), QTime()), QDateTime(QDate(2024, 3, 3), QTime()), linhas,
                                 true);
  const QList<EnvioRelDaruma> e = Envios();
  ASSERT_EQ(e.size(), 1);
  EXPECT_EQ(e[0].Comando, "\x1C\x46\xE9" "0" "010324" "030324");
  EXPECT_GE(e[0].TimeOut, 24);
  ASSERT_GE(linhas.size(), 3);
  EXPECT_TRUE(linhas[0].endsWith(QLatin1String("LINHA UM"))) << linhas[0].toStdString();
  EXPECT_EQ(linhas[1], QStringLiteral("DOIS"));
  EXPECT_TRUE(linhas[2].startsWith(QLatin1String("TRES")));
}

TEST_F(RelatoriosDaruma, LeituraDaMFDPorCOOComAMascara) {
  LigarRel(Familia::MFD);
  QStringList linhas;
  D().LeituraMFDSerial(100, 102, linhas, {docCF});
  const QList<EnvioRelDaruma> e = Envios();
  ASSERT_EQ(e.size(), 1);
  EXPECT_EQ(e[0].Comando, "\x1C\x52\xC9" "024" "000100" "000102" "12" "001000000000000000" + QByteArray(13, '1'));
  EXPECT_GE(e[0].TimeOut, 30);
  EXPECT_TRUE(linhas.join(QLatin1Char('\n')).contains(QLatin1String("LEITURA DA MFD")));
  EXPECT_EQ(TVURaDORDaruma::MascaraDocumentosDaruma({}), QByteArray(31, '1'));
  EXPECT_EQ(TVURaDORDaruma::MascaraDocumentosDaruma({docTodos}), QByteArray(31, '1'));
  EXPECT_EQ(TVURaDORDaruma::MascaraDocumentosDaruma({docRZ, docLMF, docTodos}),
            "1" + QByteArray(16, '0') + "1" + QByteArray(13, '1'));
}

TEST_F(RelatoriosDaruma, LeituraSemFFCRNoTempoLimiteDeixaAsLinhas) {
  LigarRel(Familia::MFD);
  // A clock that runs a minute a look, so that the wait ends at once.
  QDateTime agora = QDateTime::currentDateTime();
  D().Relogio = [&agora] { return agora = agora.addSecs(60); };
  Falha(testsupport::FalhaSimulada::Bruta, 0, ":0000000LEITURA INCOMPLETA\r", "\x1C\x46\xE9", 1);
  QStringList linhas{QStringLiteral("anterior")};
  EXPECT_THROW(D().LeituraMemoriaFiscalSerial(1, 2, linhas, false), EVURaDORTimeOut);
  EXPECT_EQ(linhas, QStringList{QStringLiteral("anterior")});
  D().Relogio = nullptr;
}

}  // namespace darumarelteste
