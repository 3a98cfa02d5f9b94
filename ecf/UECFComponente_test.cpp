// The fiscal printers over the fiscal printer component, on the stand-in.
#include "ecf/ECFTeste.h"
#include "ecf/UECFComponente.h"
#include "ecf/VURaDORTeste.h"
#include "sale/records/uDtoFormaPgto.h"
#include "shell/UConfig.h"
#include "testsupport/MensagemErro.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>

namespace {

using ecftest::EADConfere;
using ecftest::LerArquivo;
using ecftest::TVURaDORTeste;
using testsupport::MensagemErro;

using ecftest::R;

class Componente : public ::testing::Test {
 public:
  explicit Componente(const QByteArray& ini = "[ECF]\nporta=3\nbaud=9600\nparity=0\n")
      : ambiente(ini), componente([](TVURaDORTeste& v) {
          v.FAliquotas = {{QStringLiteral("1"), 7, QLatin1Char('T')},
                          {QStringLiteral("3"), 18, QLatin1Char('T')},
                          {QStringLiteral("4"), 5, QLatin1Char('S')}};
          v.FFormas = {{QStringLiteral("01"), QStringLiteral("Dinheiro")},
                       {QStringLiteral("02"), QStringLiteral("Cartao Credito")}};
        }) {}

  template <class T = TUrano>
  std::unique_ptr<TECFComponente> Criar() {
    auto e = std::make_unique<T>();
    v = componente.Atual;
    v->Chamadas.clear();
    return e;
  }

  ecftest::TAmbienteECF ambiente;
  ecftest::TVURaDORInstalado componente;
  TVURaDORTeste* v = nullptr;
};

TEST_F(Componente, ConstrucaoConfiguraAPortaEConecta) {
  auto e = std::make_unique<TElgin>();
  TVURaDORTeste& c = *componente.Atual;
  EXPECT_EQ(ecfFiscNET, c.Modelo());
  EXPECT_EQ(QStringLiteral("COM4"), c.Porta());
  EXPECT_EQ(9600, c.FDevice.Baud());
  EXPECT_EQ(8, c.FDevice.Data());
  EXPECT_EQ(pNone, c.FDevice.Parity());
  EXPECT_EQ(hsRTS_CTS, c.FDevice.HandShake());
  EXPECT_TRUE(c.FDevice.HardFlow());
  EXPECT_FALSE(c.FDevice.ProcessMessages);
  EXPECT_EQ(QStringList{"Ativar()"}, c.Chamadas);
  EXPECT_TRUE(e->Conectada());
  auto s = std::make_unique<TSweda>();
  EXPECT_EQ(ecfSwedaSTX, componente.Atual->Modelo());
}

TEST_F(Componente, LancaItemAliquotaEAjuste) {
  auto e = Criar();
  struct Caso {
    const char* tributacao;
    double acrescimo, desconto;
    const char* chamada;
  };
  const Caso casos[] = {
      {"F1", 0, 0, "VendeItem(12, Arroz, F1, 2.00, 3.50, 0.00, UN, $, D, -1)"},
      {"T1800", 0, 0.5, "VendeItem(12, Arroz, T03, 2.00, 3.50, 0.50, UN, $, D, -1)"},
      {"T0700", 1, 0.5, "VendeItem(12, Arroz, T01, 2.00, 3.50, 1.00, UN, $, A, -1)"},
  };
  for (const Caso& c : casos) {
    v->Chamadas.clear();
    EXPECT_TRUE(e->LancaItem("12", "Arroz", QString::fromLatin1(c.tributacao), "UN", "A", Currency(2), R(3.5),
                             R(c.acrescimo), R(c.desconto)));
    EXPECT_EQ(QString::fromLatin1(c.chamada), v->Chamadas.last());
  }
  EXPECT_TRUE(v->Chamadas.contains(QStringLiteral("AchaICMSAliquota(7.00, ' ')")));
}

TEST_F(Componente, TotalLiquidoDoItemPelosSubtotais) {
  auto e = Criar();
  v->Subtotais = {10.0, 17.25};
  e->LancaItem("1", "X", "F1", "UN", "T", Currency(1), R(7.25), Currency(), Currency());
  EXPECT_EQ(R(7.25), e->GetTotalLiquidoItem());
}

TEST_F(Componente, AliquotaNaoProgramadaFalhaComOTextoDaOperacao) {
  auto e = Criar();
  EXPECT_EQ(QStringLiteral("Urano: Erro em LancaItem: \restLivre\rA alíquota T2500 não está programada na impressora."),
            MensagemErro([&] { e->LancaItem("1", "X", "T2500", "UN", "A", Currency(1), Currency(1), {}, {}); }));
  auto s = Criar<TSweda>();
  EXPECT_EQ(QStringLiteral("Sweda: Erro em LancaItem: A alíquota T2500 não está programada na impressora."),
            MensagemErro([&] { s->LancaItem("1", "X", "T2500", "UN", "A", Currency(1), Currency(1), {}, {}); }));
}

TEST_F(Componente, FinalizaCupom) {
  auto e = Criar();
  TListaFormaPgto pagamentos;
  auto pg = [&](const char* d, double valor) {
    auto p = std::make_unique<TFormaPgtoDto>();
    p->Descricao = QString::fromUtf8(d);
    p->Valor = R(valor);
    pagamentos.Add(std::move(p));
  };
  pg("Dinheiro", 10);
  pg("Cartao Credito", 0);
  pg("cartao", 5.5);
  EXPECT_TRUE(e->FinalizaCupom(Currency(), R(1.5), pagamentos, QString(35, QLatin1Char('N')), "Rua A", " 123 ",
                               "Obrigado"));
  EXPECT_EQ((QStringList{"SubtotalizaCupom(-1.50, )", "SubtotalizaCupom(0.00, )",
                         "AchaFPGDescricao(Dinheiro, False, True, False)", "EfetuaPagamento(01, 10.00, , False, 0)",
                         "SubtotalizaCupom(0.00, )", "AchaFPGDescricao(cartao, False, True, False)",
                         "EfetuaPagamento(02, 5.50, , False, 0)",
                         "IdentificaConsumidor(123, " + QString(30, QLatin1Char('N')) + ", Rua A)",
                         "FechaCupom(Obrigado, 0)"}),
            v->Chamadas);
  // Surcharge wins; no CPF: no consumer, even with a name.
  v->Chamadas.clear();
  e->FinalizaCupom(Currency(2), Currency(1), TListaFormaPgto(), "Fulano", "", "", "");
  EXPECT_EQ((QStringList{"SubtotalizaCupom(2.00, )", "FechaCupom(, 0)"}), v->Chamadas);
}

TEST_F(Componente, FinalizaCupomComFalhaNomeiaOEstado) {
  auto e = Criar();
  v->FEstado = estPagamento;
  v->Falhar = QStringLiteral("FechaCupom");
  EXPECT_EQ(QStringLiteral("Urano: Erro em FinalizaCupom\restPagamento\rFalha na impressora."),
            MensagemErro([&] { e->FinalizaCupom({}, {}, TListaFormaPgto(), "", "", "", ""); }));
  TListaFormaPgto pagamentos;
  auto p = std::make_unique<TFormaPgtoDto>();
  p->Descricao = QStringLiteral("Cheque");
  p->Valor = Currency(1);
  pagamentos.Add(std::move(p));
  v->Falhar.clear();
  EXPECT_EQ(QStringLiteral("Urano: Erro em FinalizaCupom\restPagamento\rA forma de pagamento \"Cheque\" não está "
                           "programada na impressora."),
            MensagemErro([&] { e->FinalizaCupom({}, {}, pagamentos, "", "", "", ""); }));
}

TEST_F(Componente, COOCancelavelEntregueUmaVez) {
  auto e = Criar();
  EXPECT_TRUE(e->AbreCupomFiscal());
  EXPECT_EQ(123, e->GetCOOCuponCancelavel());
  EXPECT_EQ(0, e->GetCOOCuponCancelavel());
}

TEST_F(Componente, ValoresDescritivos) {
  auto e = Criar();
  EXPECT_EQ(QStringLiteral("        UR0123456789"), e->GetNumFabricacao());
  EXPECT_EQ(QStringLiteral("URANO"), e->GetMarcaECF());
  EXPECT_EQ(QStringLiteral("ECF-IF"), e->GetTipoECF());
  EXPECT_EQ(45, e->GetCCF());
  EXPECT_EQ(R(1234.5), e->GetGT());
  EXPECT_EQ(QStringLiteral("Não Implementado para Urano."), MensagemErro([&] { e->ObtemRetorno(1, 1); }));
  EXPECT_EQ(QStringLiteral("462302"), e->GetIdentificacao());
  v->FVersao = QStringLiteral("4.01");
  EXPECT_EQ(QString(), e->GetIdentificacao());
}

TEST_F(Componente, TabelasDeIdentificacao) {
  struct Caso {
    const char* classe;
    std::function<std::unique_ptr<TECFComponente>(Componente&)> criar;
    const char* modeloStr;
    const char* subModelo;
    const char* versao;
    const char* codigo;
  };
  const Caso casos[] = {
      {"Elgin", [](Componente& c) { return c.Criar<TElgin>(); }, "ELGIN - 800-S", "", "V.02.200", "140502"},
      {"Sweda", [](Componente& c) { return c.Criar<TSweda>(); }, "SWEDA - IF ST2500", "", "01.00.05", "382201"},
      {"Epson", [](Componente& c) { return c.Criar<TEpson>(); }, "Epson - x", "TM-H6000 FBIII", "01.00.01", "150901"},
      {"sem traço", [](Componente& c) { return c.Criar<TUrano>(); }, "XZPM-300", "", "01.04.00", "492703"},
  };
  for (const Caso& c : casos) {
    auto e = c.criar(*this);
    v->FModelo = QString::fromLatin1(c.modeloStr);
    v->FSubModelo = QString::fromLatin1(c.subModelo);
    v->FVersao = QString::fromLatin1(c.versao);
    EXPECT_EQ(QString::fromLatin1(c.codigo), e->GetIdentificacao()) << c.classe;
  }
}

TEST_F(Componente, SangriaProgramaOComprovanteUmaVez) {
  auto e = Criar();
  e->Sangria(R(50), "1-joao", "Cheque");
  e->Sangria(R(20), "1-joao", "Cheque");
  EXPECT_EQ((QStringList{"CarregaComprovantesNaoFiscais()", "ProgramaComprovanteNaoFiscal(SANGRIA, -, )",
                         "Sangria(50.00, SANGRIA DO CAIXA, SANGRIA, DINHEIRO, 0)", "CarregaComprovantesNaoFiscais()",
                         "Sangria(20.00, SANGRIA DO CAIXA, SANGRIA, DINHEIRO, 0)"}),
            v->Chamadas);
  v->Falhar = QStringLiteral("Suprimento");
  EXPECT_EQ(QStringLiteral("Urano: Erro em SuprimentoFalha na impressora."),
            MensagemErro([&] { e->Suprimento(R(1), "", ""); }));
}

TEST_F(Componente, TotalizadoresDaUltimaReducaoZ) {
  auto e = Criar();
  v->FAliquotas = {{QStringLiteral("1"), 18, QLatin1Char('T')}, {QStringLiteral("2"), 7, QLatin1Char('T')}};
  v->FDadosZ = QStringLiteral(
      "[ECF]\r\nDataECF=15/01/24\r\nDataMovimento=15/01/24\r\nNumCRZ=12\r\n"
      "[Totalizadores]\r\nGrandeTotal=1000.00\r\nVendaBruta=150.25\r\nTotalDescontos=1.5\r\nTotalNaoFiscal=12.00\r\n"
      "[Aliquotas]\r\n01T1800=1234.5\r\n02T0700=10.00\r\n[OutrasICMS]\r\nTotalIsencao=3.10\r\n");
  EXPECT_EQ((QStringList{"[01T1800] 1234,50", "[02T0700] 10,00", "[F1] 0,00", "[I1] 3,10", "[N1] 0,00",
                         "[FS1] 0,00", "[IS1] 0,00", "[NS1] 0,00", "[DT] 1,50", "[DS] 0,00", "[AT] 0,00", "[AS] 0,00",
                         "[Can-T] 0,00", "[Can-S] 0,00", "[OPNF] 12,00"}),
            e->GetUltimaRZTotalizadores(nullptr));
  EXPECT_EQ(R(849.75), e->GetUltimaRZGTInicial());
  EXPECT_EQ(12, e->GetUltimaRZCRZ());
  EXPECT_EQ(QDate(2024, 1, 15), e->GetUltimaRZData());
  EXPECT_TRUE(e->DiaFiscalFechado());
  v->FDadosZ.replace(QStringLiteral("DataECF=15/01/24"), QStringLiteral("DataECF=16/01/24"));
  EXPECT_FALSE(e->DiaFiscalFechado());
}

TEST_F(Componente, LeituraDaMemoriaFiscalPorCRZ) {
  auto e = Criar();
  const QString arquivo = e->LMFporCRZ(12, 15, ArqEspelho, Completa);
  EXPECT_EQ(e->CaminhoRelatorios + QStringLiteral("ArqMF_000012_000015.txt"), arquivo);
  EXPECT_EQ(QStringList{"PafMF_LMFC_Espelho(12, 15, ArqMF_000012_000015.txt)"}, v->Chamadas);
  EXPECT_EQ(v->ConteudoArquivo, LerArquivo(arquivo));  // not signed
  EXPECT_EQ(QString(), e->LMFporCRZ(1, 2, Imprimir, Simples));
  EXPECT_EQ(QStringLiteral("PafMF_LMFS_Impressao(1, 2)"), v->Chamadas.last());
  EXPECT_EQ(QStringLiteral("Urano: Erro em LMFporCRZ\restLivre\rUma das datas está em branco."),
            MensagemErro([&] { e->LMFporCRZ(0, 2, Imprimir, Simples); }));
}

TEST_F(Componente, EspelhoPorDataPerdeAUltimaLinhaEGanhaOEAD) {
  auto e = Criar();
  const QString arquivo = e->LMFporData(QDate(2024, 1, 2), QDate(2024, 1, 31), ArqEspelho, Simples);
  EXPECT_EQ(e->CaminhoRelatorios + QStringLiteral("ArqMF_20240102_20240131.txt"), arquivo);
  EXPECT_TRUE(LerArquivo(arquivo).startsWith("linha 1\r\nlinha 2\r\nEAD"));
  QString detalhe;
  EXPECT_TRUE(EADConfere(arquivo, &detalhe)) << detalhe.toStdString();
  EXPECT_EQ(QStringLiteral("Urano: Erro em LMFporData\restLivre\rUma das datas está em branco."),
            MensagemErro([&] { e->LMFporData(QDate(), QDate(2024, 1, 31), ArqEspelho, Simples); }));
}

TEST_F(Componente, ArquivoSoEAssinadoQuandoAChamadaOProduziu) {
  for (auto criar : {+[](Componente& c) { return c.Criar<TUrano>(); }, +[](Componente& c) { return c.Criar<TEpson>(); }}) {
    auto e = criar(*this);
    const QString alvo = e->CaminhoRelatorios + QStringLiteral("ATO_MFD_COO.TXT");
    EXPECT_EQ(alvo, e->GerarAtoCotepePAF(15, 230));
    EXPECT_EQ(QStringList{"ArquivoMFD_DLL(15, 230, ATO_MFD_COO.TXT, 1, 0)"}, v->Chamadas);
    EXPECT_TRUE(EADConfere(alvo));
    // An older file of that name is not answered when the component writes none.
    v->NaoGravar = true;
    const QString m = MensagemErro([&] { e->GerarAtoCotepePAF(15, 230); });
    EXPECT_TRUE(m.endsWith(QStringLiteral("A impressora não gerou o arquivo \"") + alvo + QStringLiteral("\"."))) << m.toStdString();
    EXPECT_FALSE(QFileInfo::exists(alvo));
    v->NaoGravar = false;
    v->Chamadas.clear();
    EXPECT_EQ(e->CaminhoRelatorios + QStringLiteral("ATO_TDM_DATA.TXT"), e->GerarTDM(QDate(2024, 1, 2), QDate(2024, 1, 3)));
    EXPECT_EQ(QStringList{"ArquivoMFD_DLL(02/01/2024, 03/01/2024, ATO_TDM_DATA.TXT, 2)"}, v->Chamadas);
    EXPECT_EQ(v->ConteudoArquivo, LerArquivo(e->CaminhoRelatorios + QStringLiteral("ATO_TDM_DATA.TXT")));
  }
}

TEST_F(Componente, EspelhoDaMFDAssinado) {
  auto e = Criar();
  const QString arquivo = e->DownloadMFD(15, 230);
  EXPECT_EQ(QByteArray("MFD 1\r\nMFD 2\r\n"), LerArquivo(arquivo).left(14));
  EXPECT_TRUE(EADConfere(arquivo));
  v->Falhar = QStringLiteral("LeituraMFDSerial");
  EXPECT_EQ(QStringLiteral("Urano: Erro em DownloadMFD\rFalha na impressora."),
            MensagemErro([&] { e->DownloadMFD(QDate(2024, 1, 1), QDate(2024, 1, 2)); }));
  auto s = Criar<TElgin>();
  v->Falhar = QStringLiteral("LeituraMFDSerial");
  EXPECT_EQ(QStringLiteral("Elgin: Erro em DownloadMFD\restLivre\rFalha na impressora."),
            MensagemErro([&] { s->DownloadMFD(QDate(2024, 1, 1), QDate(2024, 1, 2)); }));
}

TEST_F(Componente, RelatorioGerencialProgramadoQuandoFalta) {
  auto e = Criar();
  e->RelatorioGerencial(QStringLiteral("IDENTIF PAF-ECF"), {QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_EQ((QStringList{"FechaRelatorio()", "CarregaRelatoriosGerenciais()",
                         "ProgramaRelatoriosGerenciais(IDENTIF PAF-ECF, )", "CarregaRelatoriosGerenciais()",
                         "RelatorioGerencial(a|b, 1, 1)", "FechaRelatorio()"}),
            v->Chamadas);
  EXPECT_EQ(0, e->GetCER(QStringLiteral("NAO EXISTE"), QLatin1Char(';')));
}

}  // namespace
