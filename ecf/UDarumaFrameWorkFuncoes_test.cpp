// The Daruma fiscal printer against a stand-in of the framework library
// that records every call.
#include "core/UQuery.h"
#include "ecf/ECFTeste.h"
#include "ecf/UDarumaFrameWorkFuncoes.h"
#include "sale/records/uDtoFormaPgto.h"
#include "testsupport/DialogHook.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/MensagemErro.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>

#include <dlfcn.h>

namespace {

using ecftest::LerArquivo;
using testsupport::FakeLibrary;
using testsupport::MensagemErro;

using ecftest::Carregada;
using ecftest::R;
using ecftest::Resposta;

class DarumaECF : public ::testing::Test {
 protected:
  DarumaECF()
      : fake(QString::fromUtf8(FAKE_DARUMA_ECF), QStringLiteral("libDarumaFrameWork.so")),
        ambiente("[DarumaFrameWork]\nBiblioteca=" + fake.Path().toUtf8() + "\n") {
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
    Resposta("INFO_81", "MACH 2");
  }
  ~DarumaECF() override {
    d.reset();
    FakeLibrary::ClearAnswers();
  }
  TDaruma& Criar() {
    d = std::make_unique<TDaruma>();
    FakeLibrary::ClearCalls();
    return *d;
  }
  static QStringList Chamadas(const QString& prefixo = QString()) {
    QStringList r;
    for (const QString& c : FakeLibrary::Calls())
      if (c.startsWith(prefixo)) r << c;
    return r;
  }

  FakeLibrary fake;
  ecftest::TAmbienteECF ambiente;
  std::unique_ptr<TDaruma> d;
};

TEST_F(DarumaECF, ConstrucaoGravaAsConfiguracoesDoFramework) {
  Resposta("INFO_81", "MACH 2");
  d = std::make_unique<TDaruma>();
  const QString pasta = d->CaminhoRelatorios;
  EXPECT_EQ((QStringList{"rVerificarImpressoraLigada_ECF_Daruma()", "rVerificarImpressoraLigada_ECF_Daruma()",
                         "rRetornarInformacao_ECF_Daruma(81, buf21)",
                         "regAlterarValor_Daruma(START\\LocalArquivos, " + pasta + ")",
                         "regAlterarValor_Daruma(START\\LocalArquivosRelatorios, " + pasta + ")",
                         "regAlterarValor_Daruma(ECF\\AguardarBitmapRZ, 1)",
                         "regAlterarValor_Daruma(ECF\\MensagemApl1, Tarv PDV)",
                         "regAlterarValor_Daruma(ECF\\MensagemApl2,  )",
                         "regAlterarValor_Daruma(ECF\\CF\\TamanhoMinimoDescricao, 00)"}),
            FakeLibrary::Calls());
  EXPECT_TRUE(Carregada(fake.Path()));
  d.reset();
  EXPECT_FALSE(Carregada(fake.Path()));  // its reference went with it

  Resposta("INFO_81", "Mach 2");
  FakeLibrary::ClearCalls();
  d = std::make_unique<TDaruma>();
  EXPECT_TRUE(Chamadas("regAlterarValor_Daruma(ECF\\AguardarBitmapRZ").contains("regAlterarValor_Daruma(ECF\\AguardarBitmapRZ, 0)"));
}

TEST_F(DarumaECF, ImpressoraDesligada) {
  Resposta("rVerificarImpressoraLigada_ECF_Daruma", "0");
  d = std::make_unique<TDaruma>();
  EXPECT_EQ((QStringList{"rVerificarImpressoraLigada_ECF_Daruma()", "eDefinirProduto_Daruma(ECF)",
                         "eBuscarPortaVelocidade_ECF_Daruma()", "rVerificarImpressoraLigada_ECF_Daruma()"}),
            FakeLibrary::Calls());
  d.reset();
  Resposta("eBuscarPortaVelocidade_ECF_Daruma", "-5");
  EXPECT_EQ(QStringLiteral("Erro ao Abrir a porta de Comunicação."), MensagemErro([&] { TDaruma x; }));
  EXPECT_FALSE(Carregada(fake.Path()));
}

TEST_F(DarumaECF, SemBibliotecaNaoHaImpressora) {
  TConfigIni::GetInstance()->GravarValor("DarumaFrameWork", "Biblioteca", ambiente.Pasta() + "/nada.so");
  EXPECT_EQ(QStringLiteral("Erro ao carregar a biblioteca Daruma32.dll\rBiblioteca não encontrada: \"") +
                ambiente.Pasta() + QStringLiteral("/nada.so\"."),
            MensagemErro([&] { TDaruma x; }));
}

TEST_F(DarumaECF, VerificarRetorno) {
  TDaruma& e = Criar();
  struct Caso {
    const char* codigo;
    int erro, aviso;
    const char* mensagem;  // after the operation's prefix; null: no failure
    const char* caixa;     // the box shown; null: none
    bool leStatus;
  };
  const Caso casos[] = {
      {"1", 0, 0, nullptr, nullptr, false},
      {"-11", 0, 0, nullptr, nullptr, false},
      {"500", 0, 0, nullptr, nullptr, false},
      {"0", 0, 0, "Erro durante a execução.", nullptr, false},
      {"65535", 0, 0, "Erro do Método.", nullptr, false},
      {"-24", 0, 0, "Forma de Pagamento não Programada.", nullptr, false},
      {"-12", 0, 0, nullptr, nullptr, true},
      {"-12", 72, 4, "Fim do papel", "Bateria fraca.", true},
      {"-12", 81, 0, "RG aberto", nullptr, true},
      {"-12", 250, 2, nullptr, "Tampa aberta.", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    testsupport::DialogHook hook;
    FakeLibrary::ClearCalls();
    Resposta("regAlterarValor_Daruma", c.codigo);
    Resposta("STATUS_ERRO", QByteArray::number(c.erro));
    Resposta("STATUS_AVISO", QByteArray::number(c.aviso));
    const QString m = MensagemErro([&] { e.SetMinasLegal(true); });
    EXPECT_EQ(c.mensagem ? QStringLiteral("Daruma: Erro em SetMinasLegal\r") + QString::fromUtf8(c.mensagem) : QString(), m);
    EXPECT_EQ(c.caixa ? QStringList{QString::fromUtf8(c.caixa)} : QStringList(), hook.texts());
    if (c.caixa) {
      EXPECT_EQ(QStringLiteral("Daruma"), hook.shown().first().titulo);
    }
    EXPECT_EQ(c.leStatus, !Chamadas("rStatusUltimoCmdInt").isEmpty());
  }
}

TEST_F(DarumaECF, AbreCupomComCCDAbertoFechaOCCD) {
  TDaruma& e = Criar();
  Resposta("STATUS_ERRO", "80");
  EXPECT_EQ(QStringLiteral("Daruma: Erro em AbreCupomFiscal\rCCD aberto"), MensagemErro([&] { e.AbreCupomFiscal(); }));
  EXPECT_EQ((QStringList{"iCFAbrirPadrao_ECF_Daruma()", "rStatusUltimoCmdInt_ECF_Daruma()", "iCCDFechar_ECF_Daruma()"}),
            FakeLibrary::Calls());
  Resposta("STATUS_ERRO", "0");
  EXPECT_TRUE(e.AbreCupomFiscal());
}

TEST_F(DarumaECF, LancaItem) {
  TDaruma& e = Criar();
  EXPECT_TRUE(e.LancaItem("789", "Arroz", "T1800", "UN", "T", Currency(1), R(3.5), Currency(1), R(0.5)));
  EXPECT_EQ((QStringList{"regAlterarValor_Daruma(ECF\\ArredondarTruncar, T)",
                         "iCFVender_ECF_Daruma(T1800, 1,000, 3,500, D$, 0,50, 0000000000789, UN, Arroz)"}),
            FakeLibrary::Calls());
  FakeLibrary::ClearCalls();
  Resposta("iCFVender_ECF_Daruma", "0");
  EXPECT_FALSE(e.LancaItem("12345678901234", "Feijão", "F1", "KG", "A", R(0.25), R(8.9), {}, {}));
  EXPECT_EQ(QStringLiteral("iCFVender_ECF_Daruma(F1, 0,250, 8,900, A$, 0,00, 12345678901234, KG, Feij\\xE3o)"),
            testsupport::UltimaChamada(FakeLibrary::Calls()));
}

TEST_F(DarumaECF, FinalizaCupom) {
  TDaruma& e = Criar();
  TListaFormaPgto pagamentos;
  for (double v : {1234.5, 0.0}) {
    auto p = std::make_unique<TFormaPgtoDto>();
    p->Descricao = QStringLiteral("Dinheiro");
    p->Valor = R(v);
    pagamentos.Add(std::move(p));
  }
  EXPECT_TRUE(e.FinalizaCupom({}, {}, pagamentos, "Fulano", "ab", "12345678901", "Volte sempre"));
  EXPECT_EQ((QStringList{"iCFIdentificarConsumidor_ECF_Daruma(Fulano, , 12345678901)",
                         "iCFTotalizarCupom_ECF_Daruma(D$, 0,00)",
                         "iCFEfetuarPagamentoFormatado_ECF_Daruma(Dinheiro, 1.234,50)",
                         "iCFEncerrarConfigMsg_ECF_Daruma(Volte sempre)"}),
            FakeLibrary::Calls());
  FakeLibrary::ClearCalls();
  Resposta("iCFTotalizarCupom_ECF_Daruma", "-3");
  EXPECT_EQ(QStringLiteral("Daruma: Erro em FinalizaCupom\rAlíquota (Situação tributária) não programada."),
            MensagemErro([&] { e.FinalizaCupom(Currency(2), {}, pagamentos, "", "", "1234567890", ""); }));
  EXPECT_EQ(QStringList{"iCFTotalizarCupom_ECF_Daruma(A$, 2,00)"}, FakeLibrary::Calls());
}

TEST_F(DarumaECF, LeiturasDeInformacao) {
  TDaruma& e = Criar();
  Resposta("INFO_30", "000045");
  EXPECT_EQ(QStringLiteral("000045"), e.ObtemRetorno(30, 6));
  EXPECT_EQ(QStringList{"rRetornarInformacao_ECF_Daruma(30, buf7)"}, FakeLibrary::Calls());
  EXPECT_EQ(45, e.GetCCF());
  Resposta("INFO_30", "      ");
  EXPECT_TRUE(MensagemErro([&] { e.GetCCF(); }).startsWith(QStringLiteral("Daruma: Erro em CCF\r")));
  EXPECT_EQ(-1, e.GetCDC());
  Resposta("INFO_1", "000000000000123456");
  EXPECT_EQ(R(1234.56), e.GetGT());
  Resposta("rRetornarInformacao_ECF_Daruma", "-6");
  EXPECT_EQ(QStringLiteral("Daruma: Erro em COOAtual\rDaruma: Erro em ObtemRetorno\rImpressora Desligada."),
            MensagemErro([&] { e.GetCOOAtual(); }));
}

TEST_F(DarumaECF, TotalizadoresDaUltimaReducaoZ) {
  TDaruma& e = Criar();
  QByteArray z(1164, '0');
  auto campo = [&z](int posicao, const QByteArray& valor) { z.replace(posicao - 1, valor.size(), valor); };
  campo(843, "11800107002050000000");  // T18,00 T07,00 S05,00, then a kind 0
  campo(129, "00000000123456");
  campo(143, "00000000000100");
  campo(157, "00000000000050");
  campo(171, "99999999999999");  // after the last rate: not read
  campo(353, "00000000001000");
  campo(45, "00000000000025");
  campo(87, "00000000000007");
  campo(521, "00005000000000");  // 50.000.000,00 in one non-fiscal totaliser
  campo(535, "00000000000001");
  Resposta("INFO_140", z);
  const QStringList linhas = e.GetUltimaRZTotalizadores(nullptr);
  EXPECT_EQ(22, linhas.size());
  EXPECT_EQ((QStringList{"[01T1800] 1234,56", "[02T0700] 1,00", "[03S0500] 0,50", "[F1] 10,00", "[F2] 0,00"}),
            linhas.mid(0, 5));
  EXPECT_EQ(QStringLiteral("[DT] 0,25"), linhas[15]);
  EXPECT_EQ(QStringLiteral("[Can-S] 0,07"), linhas[20]);
  EXPECT_EQ(QStringLiteral("[OPNF] 50000000,01"), linhas[21]);
  campo(843, "X1800");
  Resposta("INFO_140", z);
  EXPECT_TRUE(MensagemErro([&] { e.GetUltimaRZTotalizadores(nullptr); })
                  .startsWith(QStringLiteral("Daruma: Erro em GetUltimaRZTotalizadores\r")));
}

TEST_F(DarumaECF, ReducaoZComUmaLeituraDoRelogio) {
  TDaruma& e = Criar();
  Resposta("rDataHoraImpressora_ECF_Daruma_BUF", "15012024");
  Resposta("rDataHoraImpressora_ECF_Daruma_BUF2", "235959");
  EXPECT_TRUE(e.ReducaoZ());
  EXPECT_EQ((QStringList{"rDataHoraImpressora_ECF_Daruma(buf8, buf6)", "iReducaoZ_ECF_Daruma(150124, 235959)"}),
            FakeLibrary::Calls());
  EXPECT_EQ(QDateTime(QDate(2024, 1, 15), QTime(23, 59, 59)), e.GetDataHoraECF());
}

TEST_F(DarumaECF, GetCERPelaPosicaoDoNome) {
  TDaruma& e = Criar();
  Resposta("rLerRG_ECF_Daruma_BUF", "RG UM;RG DOIS;RG TRES;");
  Resposta("INFO_44", "00010002000300000000");
  EXPECT_EQ(3, e.GetCER(QStringLiteral("RG TRES"), QLatin1Char(';')));
  EXPECT_EQ(QStringLiteral("rRetornarInformacao_ECF_Daruma(44, buf81)"), testsupport::UltimaChamada(FakeLibrary::Calls()));
  FakeLibrary::ClearCalls();
  EXPECT_EQ(0, e.GetCER(QStringLiteral("OUTRO"), QLatin1Char(';')));
  EXPECT_TRUE(Chamadas("rRetornarInformacao").isEmpty());
}

TEST_F(DarumaECF, EspelhoDaMFDPorCOO) {
  TDaruma& e = Criar();
  Resposta("rGerarEspelhoMFD_ECF_Daruma_ARQUIVO", "Espelho_MFD.txt");
  EXPECT_EQ(e.CaminhoRelatorios + QStringLiteral("Espelho_MFD.txt"), e.DownloadMFD(15, 230));
  EXPECT_EQ(QStringList{"rGerarEspelhoMFD_ECF_Daruma(2, 000015, 000230)"}, FakeLibrary::Calls());
  // A library that writes nothing leaves no old file to answer.
  Resposta("rGerarEspelhoMFD_ECF_Daruma_ARQUIVO", "");
  EXPECT_EQ(QStringLiteral("Daruma: Erro em DownloadMFD\rA impressora não gerou o arquivo \"") + e.CaminhoRelatorios +
                QStringLiteral("Espelho_MFD.txt\"."),
            MensagemErro([&] { e.DownloadMFD(QDate(2024, 3, 5), QDate(2024, 3, 6)); }));
  EXPECT_EQ(QStringLiteral("rGerarEspelhoMFD_ECF_Daruma(1, 050324, 060324)"), testsupport::UltimaChamada(FakeLibrary::Calls()));
}

TEST_F(DarumaECF, AtoCotepeRecebeAChaveSoDuranteAChamada) {
  TDaruma& e = Criar();
  Resposta("rGerarRelatorio_ECF_Daruma_ARQUIVO", "ATO_MFD_DATA.TXT");
  EXPECT_EQ(e.CaminhoRelatorios + QStringLiteral("ATO_MFD_DATA.TXT"), e.GerarAtoCotepePAF(QDate(2024, 1, 2), QDate(2024, 1, 31)));
  const QStringList c = FakeLibrary::Calls();
  ASSERT_EQ(2, c.size());
  const QString prefixo = QStringLiteral("rGerarRelatorio_ECF_Daruma(MFD+[EAD]");
  ASSERT_TRUE(c[0].startsWith(prefixo));
  EXPECT_TRUE(c[0].endsWith(QStringLiteral("/qdnx.txt, DATAM, 02012024, 31012024)")));
  const QString chave = c[0].mid(prefixo.size(), c[0].indexOf(QStringLiteral(", DATAM")) - prefixo.size());
  EXPECT_EQ(QStringLiteral("chave 600 -----BEGIN RSA PRIVATE KEY-----"), c[1]);
  EXPECT_FALSE(QFileInfo::exists(chave));
  // Gone also when the library refuses.
  FakeLibrary::ClearCalls();
  Resposta("rGerarRelatorio_ECF_Daruma", "-52");
  EXPECT_EQ(QStringLiteral("Daruma: Erro em GerarAtoCotepePAF\rErro ao abrir arquivo."),
            MensagemErro([&] { e.GerarAtoCotepePAF(15, 230); }));
  EXPECT_FALSE(QFileInfo::exists(chave));
  // The TDM takes no key.
  Resposta("rGerarRelatorio_ECF_Daruma", "");
  Resposta("rGerarRelatorio_ECF_Daruma_ARQUIVO", "ATO_TDM_COO.TXT");
  FakeLibrary::ClearCalls();
  e.GerarTDM(15, 230);
  EXPECT_EQ(QStringList{"rGerarRelatorio_ECF_Daruma(TDM, COO, 000015, 000230)"}, FakeLibrary::Calls());
}

TEST_F(DarumaECF, LeiturasDaMemoriaFiscal) {
  TDaruma& e = Criar();
  EXPECT_EQ(QStringLiteral("Daruma: Erro em LMFCporData\rUma das datas está em branco."),
            MensagemErro([&] { e.LMFporData(QDate(), QDate(2024, 1, 2), ArqEspelho, Simples); }));
  EXPECT_EQ(QStringLiteral("Daruma: Erro em LMFCporCRZ\rUma das CRZ está em branco."),
            MensagemErro([&] { e.LMFporCRZ(5, 0, ArqEspelho, Simples); }));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());  // no setting written

  // The library's Retorno.txt replaces an older mirror of that name.
  const QString destino = e.CaminhoRelatorios + QStringLiteral("ArqMF_000005_000012.txt");
  QFile antigo(destino);
  antigo.open(QIODevice::WriteOnly);
  antigo.write("antigo");
  antigo.close();
  Resposta("iMFLerSerial_ECF_Daruma_ARQUIVO", "Retorno.txt");
  Resposta("iMFLerSerial_ECF_Daruma_CONTEUDO", "novo");
  EXPECT_EQ(destino, e.LMFporCRZ(5, 12, ArqEspelho, Completa));
  EXPECT_EQ(QByteArray("novo"), LerArquivo(destino));
  EXPECT_EQ((QStringList{"regAlterarValor_Daruma(ECF\\LMFCompleta, 1)", "iMFLerSerial_ECF_Daruma(5, 12)"}),
            FakeLibrary::Calls());
  // No Retorno.txt: the move fails and says so.
  Resposta("iMFLerSerial_ECF_Daruma_ARQUIVO", "");
  EXPECT_TRUE(MensagemErro([&] { e.LMFporData(QDate(2024, 1, 2), QDate(2024, 1, 3), ArqEspelho, Simples); })
                  .startsWith(QStringLiteral("Daruma: Erro em LMFCporData\rA impressora não gerou o arquivo")));
}

class DarumaAliquotas : public testsupport::DatabaseTest {};

TEST_F(DarumaAliquotas, SoAliquotasDeICMSNaoZeradas) {
  FakeLibrary fake(QString::fromUtf8(FAKE_DARUMA_ECF), QStringLiteral("libDarumaFrameWork.so"));
  ecftest::TAmbienteECF ambiente("[DarumaFrameWork]\nBiblioteca=" + fake.Path().toUtf8() + "\n");
  FakeLibrary::ClearAnswers();
  QSqlDatabase c = connection();
  testsupport::Exec(c, "CREATE TABLE aliquotas (codAliquota VARCHAR(5) NOT NULL PRIMARY KEY, descricao VARCHAR(45), "
                       "ordem VARCHAR(2), codCfop VARCHAR(4))");
  Resposta("rLerAliquotas_ECF_Daruma_BUF", "T1800;T1200;S0500;T0000;");
  TDaruma e;
  for (int vez = 0; vez < 2; ++vez) {
    TQuery q;
    q.SetConnection(c);
    q.SetSQL(QStringLiteral("SELECT codAliquota, descricao, ordem FROM aliquotas"));
    auto* u = new TUpdateSQL(&q);
    u->InsertSQL = QStringList{"INSERT INTO aliquotas (codAliquota, descricao, ordem) VALUES (:codAliquota, :descricao, :ordem)"};
    q.SetUpdateObject(u);
    q.Open();
    e.PreencheAliquotas(q, "codAliquota", "descricao", "ordem");
  }
  QSqlQuery q(c);
  ASSERT_TRUE(q.exec("SELECT codAliquota, descricao, ordem FROM aliquotas ORDER BY ordem"));
  QStringList linhas;
  while (q.next()) linhas << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
  EXPECT_EQ((QStringList{"T1800|T1800|01", "T1200|T1200|02"}), linhas);
  FakeLibrary::ClearAnswers();
}

}  // namespace
