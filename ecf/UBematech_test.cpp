// The Bematech fiscal printer against stand-ins of its library that record
// every call, answer per call and write the files the library writes.
#include "core/UQuery.h"
#include "ecf/ECFTeste.h"
#include "ecf/UBemaFI32.h"
#include "ecf/UBematech.h"
#include "sale/records/uDtoFormaPgto.h"
#include "shell/UArquivoIni.h"
#include "shell/UConfig.h"
#include "testsupport/FakeLibrary.h"
#include "testsupport/MensagemErro.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtSql/QSqlQuery>

#include <dlfcn.h>

namespace {

using ecftest::LerArquivo;
using testsupport::FakeLibrary;
using testsupport::MensagemErro;

using ecftest::Carregada;
using ecftest::R;
using ecftest::Resposta;

// Returns void because ASSERT_TRUE needs it; a failure leaves this helper but not the test that
// called it. The file is flushed and closed when f goes out of scope.
void Gravar(const QString& caminho, const QByteArray& conteudo) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(conteudo);
}

// The test key's modulus as openssl prints it.
QByteArray ModuloDaChaveDeTeste() {
  // Without openssl the answer is empty. The tests that use it then fail rather than pass: one
  // requires 256 digits, and the other looks for a prefix that must be absent, while an empty
  // prefix is found in any text.
  QProcess p;
  p.start(QStringLiteral("openssl"), {QStringLiteral("rsa"), QStringLiteral("-in"),
                                      ecftest::Testdata(QStringLiteral("chave_teste.pem")), QStringLiteral("-noout"),
                                      QStringLiteral("-modulus")});
  p.waitForFinished(60000);
  // The output is "Modulus=" followed by hexadecimal digits and a line end; trimming and skipping
  // 8 characters leaves the digits.
  return p.readAllStandardOutput().trimmed().mid(int(qstrlen("Modulus=")));
}

class Bematech : public ::testing::Test {
 protected:
  explicit Bematech(const char* fake = FAKE_BEMAFI32, const QByteArray& ini = QByteArray())
      : fake_(QString::fromUtf8(fake), QStringLiteral("libBemaFI32.so")),
        ambiente("[BemaFI32]\nBiblioteca=" + fake_.Path().toUtf8() + "\n" + ini) {
    FakeLibrary::ClearCalls();
    FakeLibrary::ClearAnswers();
  }
  ~Bematech() override {
    // The printer goes first, while its answers, its settings and the library file still exist.
    // Left to the member destructors, it would go after the answers were cleared.
    b.reset();
    FakeLibrary::ClearAnswers();
  }
  // The printer, with the calls of its construction forgotten.
  TBematech& Criar() {
    // The reference belongs to b and is valid until b is reset or given another printer.
    b = std::make_unique<TBematech>();
    Reiniciar();
    return *b;
  }
  // Forgets the calls and starts the per-call answers again.
  void Reiniciar() {
    FakeLibrary::ClearCalls();
    // RTLD_NOLOAD avoids loading the library just to reset it; when it is not in memory there is
    // nothing to rewind. A handle obtained here adds a reference, so without the dlclose below
    // Carregada would still find the library after the printer had released it.
    if (void* h = ::dlopen(QFile::encodeName(fake_.Path()).constData(), RTLD_NOW | RTLD_NOLOAD)) {
      if (auto f = reinterpret_cast<void (*)()>(::dlsym(h, "tarv_fake_reiniciar"))) f();
      ::dlclose(h);
    }
  }
  // Needs a printer in b. The path ends with its separator, since Arq adds file names straight to
  // it.
  QString Relatorios() const { return b->CaminhoRelatorios; }

  // The order of these three matters for construction and destruction: the station names the
  // library file, and the printer uses both.
  FakeLibrary fake_;
  ecftest::TAmbienteECF ambiente;
  std::unique_ptr<TBematech> b;
};

// ---- Return check ----

TEST_F(Bematech, VerificarRetornoUmaLinhaPorProblema) {
  // VerificarRetorno is static, but it reads the status bytes from the library, so a printer must
  // have loaded it first.
  Criar();
  // codigo is what the library function returned, and st1 to st3 are the status bytes read after
  // it. Each line of mensagem ends in CR LF, and an empty one means that nothing is raised.
  struct Caso {
    std::int32_t codigo;
    const char *st1, *st2, *st3;
    const char* mensagem;
  };
  // Lines come in the order code, ST1, ST2, ST3, and here a status byte adds at most one: 192 is
  // 128 + 64 and reports just the paper, since 64 has no text. The code counts by its low 16 bits:
  // 65537 is 65536 + 1 and passes as 1, while 65536 leaves 0 and is a communication error.
  const Caso casos[] = {
      {1, "0", "0", "0", ""},
      {0, "128", "0", "0", "Erro de comunicação.\r\nO papel acabou\r\n"},
      {1, "192", "0", "0", "O papel acabou\r\n"},
      {1, "64", "0", "0", ""},
      {1, "3", "0", "0", "Cupom fiscal aberto\r\n"},
      {1, "0", "17", "0", "Alíquota não definida\r\n"},
      {1, "0", "0", "103", "PARÂMETRO DE ACRÉSCIMO OU DESCONTO INVÁLIDO\r\n"},
      {1, "0", "0", "113", "PARÂMETRO DE ACRÉSCIMO OU DESCONTO INVÁLIDO\r\n"},
      {1, "0", "0", "216", ""},
      {1, "0", "0", "219", ""},
      {65537, "0", "0", "0", ""},
      {65536, "0", "0", "0", "Erro de comunicação.\r\n"},
      {-3, "0", "0", "0", ""},
      {-6, "32", "1", "218",
       "Impressora desligada ou cabo de comunicação desconectado.\r\nErro no relógio da impressora\r\nMétodo não "
       "executado\r\nCANCELAMENTO DE ACRÉSCIMO/DESCONTO NÃO PERMITIDO \r\n"},
      {-8, "0", "0", "165",
       "Erro ao criar ou gravar o arquivo.\r\nDESCRIÇÃO DO PRIMEIRO ÍTEM DO BILHETE DE PASSAGEM DIFERENTE DE "
       "\"TARIFA\"\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    Resposta("ST1", c.st1);
    Resposta("ST2", c.st2);
    Resposta("ST3", c.st3);
    // MensagemErro gives the text of the exception, or an empty text when none is thrown, so one
    // comparison serves both kinds of case.
    EXPECT_EQ(QString::fromUtf8(c.mensagem), MensagemErro([&] { TBematech::VerificarRetorno(c.codigo); }));
  }
  // An operation puts its name in front; a success code with a status bit fails too.
  Resposta("ST1", "2");
  Resposta("ST2", "");
  Resposta("ST3", "");
  // LeituraX itself succeeds here; the failure comes from the status byte alone.
  EXPECT_EQ(QStringLiteral("TBematech.LeituraX\rCupom fiscal aberto\r\n"), MensagemErro([&] { b->LeituraX(); }));
  Resposta("ST1", "");
  Resposta("LeituraX", "7");
  EXPECT_FALSE(b->LeituraX());  // a code without a text and no status answers False
}

// ---- Loading ----

TEST_F(Bematech, ConstrucaoLigaORetornoEstendidoComAImpressoraLigada) {
  // Made directly and not through Criar, which would forget the very calls this test looks at.
  b = std::make_unique<TBematech>();
  EXPECT_EQ((QStringList{"VerificaImpressoraLigada()", "HabilitaDesabilitaRetornoEstendidoMFD(1)"}),
            FakeLibrary::Calls());
  EXPECT_TRUE(Carregada(fake_.Path()));
  EXPECT_EQ(QStringLiteral("BEMATECH"), b->GetNome());
  b.reset();
  EXPECT_FALSE(Carregada(fake_.Path()));

  // Printer off: the object is made all the same, without the extended return.
  Resposta("VerificaImpressoraLigada", "0");
  // The log outlives the printer that was destroyed, so the first construction's calls must be
  // cleared before the second is examined.
  FakeLibrary::ClearCalls();
  b = std::make_unique<TBematech>();
  EXPECT_EQ(QStringList{"VerificaImpressoraLigada()"}, FakeLibrary::Calls());
  EXPECT_EQ(QStringLiteral("TBematech.Conectada\rErro de comunicação.\r\n"), MensagemErro([&] { b->Conectada(); }));
}

// Unloading leaves no function to jump to, so an operation has to notice this and name the missing
// function. Conecta then loads the library again without calling it: the log holds just the later
// LeituraX.
TEST_F(Bematech, DepoisDeDesconectarUmaChamadaFalhaEmVezDeSaltar) {
  TBematech& e = Criar();
  e.Desconecta();
  EXPECT_FALSE(Carregada(fake_.Path()));
  EXPECT_EQ(QStringLiteral("TBematech.LeituraX\rFunção Bematech_FI_LeituraX não disponível na biblioteca BemaFI32."),
            MensagemErro([&] { e.LeituraX(); }));
  e.Conecta();
  EXPECT_TRUE(e.LeituraX());
  EXPECT_EQ(QStringList{"LeituraX()"}, FakeLibrary::Calls());
}

TEST_F(Bematech, BibliotecaAusenteInseguraOuComCaminhoRelativo) {
  const QString prefixo = QStringLiteral("TBematech.Create\rErro ao carregar a biblioteca BemaFI32.dll\r");
  TConfigIni* c = TConfigIni::GetInstance();
  // The settings object is shared and read again by each new TBematech, so changing the value here
  // is enough to try another path.
  c->GravarValor("BemaFI32", "Biblioteca", ambiente.Pasta() + "/nada.so");
  EXPECT_EQ(prefixo + "Biblioteca não encontrada: \"" + ambiente.Pasta() + "/nada.so\".",
            MensagemErro([&] { TBematech x; }));
  c->GravarValor("BemaFI32", "Biblioteca", "libBemaFI32.so");
  EXPECT_EQ(prefixo + "O caminho da biblioteca deve ser absoluto: \"libBemaFI32.so\".", MensagemErro([&] { TBematech x; }));
  // The valid path is put back so that the permissions below are the one reason left for the
  // refusal.
  c->GravarValor("BemaFI32", "Biblioteca", fake_.Path());
  // Writable by all (a group's writing is the shared rule's, tested with it).
  QFile::setPermissions(fake_.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::WriteOther);
  EXPECT_EQ(prefixo + "A biblioteca \"" + fake_.Path() +
                "\" pode ser alterada por outros usuários; corrija as permissões do arquivo.",
            MensagemErro([&] { TBematech x; }));
  // After the three refusals the library is not in memory and none of its functions has been
  // called.
  EXPECT_FALSE(Carregada(fake_.Path()));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
}

TEST_F(Bematech, FabricaDoValorUm) {
  QString motivo;
  auto e = CriarECF(1, &motivo);
  // An assertion that stops the test, because the next line would use a null pointer; motivo then
  // tells why the factory made nothing.
  ASSERT_TRUE(e != nullptr) << motivo.toStdString();
  EXPECT_EQ(QStringLiteral("BEMATECH"), e->GetNome());
  // Releases the first printer before the path is changed for the second attempt.
  e.reset();
  TConfigIni::GetInstance()->GravarValor("BemaFI32", "Biblioteca", ambiente.Pasta() + "/nada.so");
  // The factory lets the constructor's exception through, with its text, instead of turning it
  // into a null result.
  EXPECT_TRUE(MensagemErro([&] { CriarECF(1); }).startsWith(QStringLiteral("TBematech.Create\r")));
}

class BematechSemAlteraSimbolo : public Bematech {
 protected:
  BematechSemAlteraSimbolo() : Bematech(FAKE_BEMAFI32_SEM_ALTERA) {}
};

// The destructor of an object whose constructor throws does not run, so the library has to be
// released on the failure path itself; Carregada proves that it was.
TEST_F(BematechSemAlteraSimbolo, BibliotecaRecusadaEDescarregada) {
  EXPECT_EQ(QStringLiteral("TBematech.Create\rErro ao carregar as funções da biblioteca BemaFI32.dll"),
            MensagemErro([&] { TBematech x; }));
  EXPECT_FALSE(Carregada(fake_.Path()));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
}

// This missing function is not one the constructor insists on: the printer is made and coupons
// open, and the error waits until an item needs it.
class BematechSemVendeArredondamento : public Bematech {
 protected:
  BematechSemVendeArredondamento() : Bematech(FAKE_BEMAFI32_SEM_VENDE) {}
};

TEST_F(BematechSemVendeArredondamento, SoOLancamentoDoItemFalha) {
  TBematech& e = Criar();
  Resposta("NumeroCupom_BUF", "000077");
  Resposta("SubTotal_BUF", "0");
  EXPECT_TRUE(e.AbreCupomFiscal());
  EXPECT_EQ(QStringLiteral("TBematech.LancaItem\rFunção Bematech_FI_VendeItemArredondamentoMFD não disponível na "
                           "biblioteca BemaFI32."),
            MensagemErro([&] { e.LancaItem("1", "X", "T1800", "UN", "A", R(1), R(1), R(0), R(0)); }));
  // The printer that sells by department still can.
  Resposta("MarcaModeloTipoImpressoraMFD_BUF2", "MP-4000 TH FI");
  // On this model the sale goes through VendeItemDepartamento, so the missing function is not
  // touched.
  EXPECT_TRUE(e.LancaItem("1", "X", "T1800", "UN", "A", R(1), R(1), R(0), R(0)));
}

// ---- Settings file ----

class BematechPortaUSB : public Bematech {
 protected:
  // Port 4 is the value that becomes "Porta=USB" in the library's settings file.
  BematechPortaUSB() : Bematech(FAKE_BEMAFI32, "[ECF]\nporta=4\n") {}
};

TEST_F(BematechPortaUSB, ArquivoDeConfiguracaoEProgramasDoConsumidor) {
  TBematech& e = Criar();
  const QByteArray path = "Path=" + Relatorios().toUtf8() + "\r\n";
  // The constructor alone has written this: the reports path and the port, with CR LF line ends.
  EXPECT_EQ("[Sistema]\r\n" + path + "Porta=USB\r\n", LerArquivo(TBematech::ArquivoIni()));
  EXPECT_FALSE(e.GetCupomMania());
  EXPECT_FALSE(e.GetMinasLegal());
  e.SetCupomMania(true);
  EXPECT_TRUE(e.GetCupomMania());
  e.SetMinasLegal(true);
  // Both programs are told apart by the same entries of the file, so turning one on turns the
  // other off; the last one set wins.
  EXPECT_FALSE(e.GetCupomMania());
  EXPECT_TRUE(e.GetMinasLegal());
  e.SetCupomMania(true);
  e.SetMinasLegal(true);
  // After several changes there is still one line for each key, so values are replaced in place
  // and not added again. The whole text is compared, down to the space before the equals sign.
  EXPECT_EQ("[Sistema]\r\n" + path + "Porta=USB\r\nCalculoIcmsCupom =1\r\nUF=MG\r\n", LerArquivo(TBematech::ArquivoIni()));
  e.SetCupomMania(false);
  // Turning a program off writes 0 and another state instead of removing the lines, and both
  // getters then answer false.
  EXPECT_EQ("[Sistema]\r\n" + path + "Porta=USB\r\nCalculoIcmsCupom =0\r\nUF=CE\r\n", LerArquivo(TBematech::ArquivoIni()));
  EXPECT_FALSE(e.GetCupomMania() || e.GetMinasLegal());
  // The library reads the file it is given; the program's key never goes there.
  EXPECT_FALSE(LerArquivo(TBematech::ArquivoIni()).contains(ModuloDaChaveDeTeste().left(16)));
}

class BematechSemPorta : public Bematech {
 protected:
  BematechSemPorta() : Bematech(FAKE_BEMAFI32, "[ECF]\nporta=-1\n") {}
};

TEST_F(BematechSemPorta, PortaNegativaMantemAQueHavia) {
  // Written before Criar because the constructor is what updates the file. The old path must be
  // replaced, while the port and the order of the lines stay.
  Gravar(TBematech::ArquivoIni(), "[Sistema]\r\nPorta=COM3\r\nPath=C:\\velho\\\r\n");
  Criar();
  EXPECT_EQ("[Sistema]\r\nPorta=COM3\r\nPath=" + Relatorios().toUtf8() + "\r\n", LerArquivo(TBematech::ArquivoIni()));
  EXPECT_EQ(QStringLiteral("Não Implementado para Bematech."), MensagemErro([&] { b->ObtemRetorno(1, 1); }));
}

// ---- Readings ----

TEST_F(Bematech, DiaFiscalEReducaoZPendente) {
  TBematech& e = Criar();
  // a is the date of the current movement, b the movement date of the last reduction and c the
  // printer's clock, as ddMMyy; "000000" stands for no date.
  struct Caso {
    const char *a, *b, *c;
    bool pendente, fechado;
  };
  // In the first row the movement is of the 15th, the last reduction of the 14th and the clock at
  // the 16th: a day was left without its reduction. With the clock still at the 15th nothing is
  // pending, nor with either movement date missing. A movement date equal to the last reduction's
  // means that the day is closed.
  const Caso casos[] = {
      {"150124", "140124", "160124", true, false},
      {"150124", "140124", "150124", false, false},
      {"150124", "000000", "160124", false, false},
      {"000000", "140124", "160124", false, false},
      {"150124", "150124", "150124", false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c);
    Resposta("DataMovimento_BUF", c.a);
    Resposta("DataMovimentoUltimaReducaoMFD_BUF", c.b);
    Resposta("DataHoraImpressora_BUF", c.c);
    // Forgets the calls of the previous row but keeps the answers just set.
    Reiniciar();
    EXPECT_EQ(c.pendente, e.ReducaoZPendente());
    // Checked before DiaFiscalFechado is called, as its own readings would be added to the list.
    EXPECT_EQ((QStringList{"DataMovimento(buf7)", "DataMovimentoUltimaReducaoMFD(buf7)",
                           "DataHoraImpressora(buf7, buf7)"}),
              FakeLibrary::Calls());
    EXPECT_EQ(c.fechado, e.DiaFiscalFechado());
  }
}

TEST_F(Bematech, ContadoresRelogioEIdentificacao) {
  TBematech& e = Criar();
  Resposta("ContadorCupomFiscalMFD_BUF", "000123");
  Resposta("NumeroCaixa_BUF", "007");
  // Amounts come as digits in cents, so ...123456 reads as 1234.56.
  Resposta("GrandeTotal_BUF", "0000000000000123456");
  Resposta("DataHoraImpressora_BUF", "150124");
  Resposta("DataHoraImpressora_BUF2", "134501");
  // Date and time in one text, ddMMyyHHmmss: 150124090807 is 15 January 2024, 09:08:07. The
  // software's date below comes in another form, with slashes and a four-digit year.
  Resposta("DataHoraUltimoDocumentoMFD_BUF", "150124090807");
  Resposta("DataHoraGravacaoUsuarioSWBasicoMFAdicional_BUF2", "02/03/2020 10:11:12");
  Resposta("DataHoraGravacaoUsuarioSWBasicoMFAdicional_BUF3", "B");
  // The space in front and the line end behind must be gone from the answer.
  Resposta("NumeroSerieMFD_BUF", " BE0123456789\r");
  EXPECT_EQ(123, e.GetCCF());
  EXPECT_EQ(7, e.GetNumECF());
  EXPECT_EQ(R(1234.56), e.GetGT());
  EXPECT_EQ(QDateTime(QDate(2024, 1, 15), QTime(13, 45, 1)), e.GetDataHoraECF());
  EXPECT_EQ(QTime(9, 8, 7), e.GetHoraUltMovimento());
  EXPECT_EQ(QDate(2020, 3, 2), e.GetDataAtualizacaoSB());
  EXPECT_EQ(QTime(10, 11, 12), e.GetHoraAtualizacaoSB());
  EXPECT_EQ(QStringLiteral("B"), e.GetLetraMFAuxiliar());
  EXPECT_EQ(QStringLiteral("BE0123456789"), e.GetNumFabricacao());
  // No movement yet: the printer's date.
  Resposta("DataMovimento_BUF", "000000");
  // "000000" is not a date, so without this fallback the caller would get an invalid one.
  EXPECT_EQ(QDate(2024, 1, 15), e.GetDataUltMovimento());
  // A clock at 000000 gives the computer's time.
  Resposta("DataHoraImpressora_BUF2", "000000");
  EXPECT_NE(QTime(0, 0), e.GetHoraECF());
  Resposta("ContadorCupomFiscalMFD_BUF", "12A");
  // The conversion is strict: "12A" raises an error with the operation's name and is not read as
  // 12 or 0.
  EXPECT_EQ(QStringLiteral("TBematech.GetCCF\r\"12A\" não é um número inteiro válido."), MensagemErro([&] { e.GetCCF(); }));

  Resposta("MarcaModeloTipoImpressoraMFD_BUF", "BEMATECH");
  Resposta("MarcaModeloTipoImpressoraMFD_BUF2", "MP-4000 TH FI");
  Resposta("VersaoFirmwareMFD_BUF", "010001");
  // The identification is looked up by model and firmware together. The same model with 010002 has
  // no entry and gives an empty text, not an error.
  EXPECT_EQ(QStringLiteral("032101"), e.GetIdentificacao());
  Resposta("VersaoFirmwareMFD_BUF", "010002");
  EXPECT_EQ(QString(), e.GetIdentificacao());
  Resposta("MarcaModeloTipoImpressoraMFD_BUF2", "MP-20 FI II R");
  Resposta("VersaoFirmwareMFD_BUF", "0320");
  EXPECT_EQ(QStringLiteral("030603"), e.GetIdentificacao());

  // Entries are separated by commas, with the name in the first 16 characters and digits behind.
  // The name is trimmed at its end, not cut at the first space, so "Cartao Credito" stays whole.
  Resposta("VerificaFormasPagamentoMFD_BUF", "Dinheiro        0000000000000000,Cartao Credito  000000");
  EXPECT_EQ((QStringList{"Dinheiro", "Cartao Credito"}), e.GetFormasPagamento());
  EXPECT_EQ(QStringLiteral("Não Implementado para Bematech."), MensagemErro([&] { e.GetChavePublica("x"); }));
}

// ---- Coupon ----

TEST_F(Bematech, LancaItemGuardaOsSubtotais) {
  TBematech& e = Criar();
  // Two answers for the two readings, in cents: 10.00 before the sale and 12.50 after it. The
  // item's net total is their difference, 2.50, not quantity times price.
  Resposta("SubTotal_BUF", "1000|1250");
  EXPECT_TRUE(e.LancaItem("123", "Café", "T1800", "UNID", "A", R(1.5), R(2), R(0), R(0.5)));
  // Shows how the arguments are shaped: the code filled with zeros to 13 digits, the text in
  // Latin-1, the unit cut to two characters, quantity and price with three decimals and the rest
  // with two. The last argument is -1 for "A"; the "T" sale further down sends 0.
  EXPECT_EQ((QStringList{"SubTotal(buf15)", "MarcaModeloTipoImpressoraMFD(buf16, buf21, buf8)",
                         "VendeItemArredondamentoMFD(0000000000123, Caf\\xE9, T1800, UN, 1,500, 2,000, 0,00, 0,50, -1)",
                         "SubTotal(buf15)"}),
            FakeLibrary::Calls());
  EXPECT_EQ(R(10), e.ConfigIni->ECF().Subtotal1());
  EXPECT_EQ(R(12.5), e.ConfigIni->ECF().Subtotal2());
  EXPECT_EQ(R(2.5), e.GetTotalLiquidoItem());
  // Opens the file anew on each call, so it sees what was really written and not what the settings
  // object holds in memory.
  auto noArquivo = [](const char* chave) {
    return TArquivoIni(TBaseConfig::ArquivoPadrao()).LerTexto(QStringLiteral("ECF"), QString::fromLatin1(chave));
  };

  // Truncation; then the model that sells by department, without the flag.
  Reiniciar();
  // A code of 14 digits is already longer than the padding and goes through whole.
  EXPECT_TRUE(e.LancaItem("12345678901234", "X", "F1", "KG", "T", R(0.25), R(10), R(1), R(0)));
  // Index 2 is the sale: the subtotal and the model are asked before it.
  EXPECT_EQ(QStringLiteral("VendeItemArredondamentoMFD(12345678901234, X, F1, KG, 0,250, 10,000, 1,00, 0,00, 0)"),
            FakeLibrary::Calls().value(2));
  Reiniciar();
  Resposta("MarcaModeloTipoImpressoraMFD_BUF2", "MP-4000 TH FI");
  EXPECT_TRUE(e.LancaItem("123", "X", "T1800", "UNID", "A", R(1.5), R(2), R(0), R(0.5)));
  // This function takes the price before the quantity, 2,000 and then 1,500, the reverse of the
  // other one. Mixing them up would still give the same total, so the order is checked here.
  EXPECT_EQ(QStringLiteral("VendeItemDepartamento(0000000000123, X, T1800, 2,000, 1,500, 0,00, 0,50,  , UN)"),
            FakeLibrary::Calls().value(2));

  // A refused sale leaves the subtotal before it written and the one after unchanged.
  Resposta("SubTotal_BUF", "3000");
  // A return of 0 is a communication error. It comes after the first subtotal was read and saved,
  // and before the second reading.
  Resposta("VendeItemDepartamento", "0");
  EXPECT_EQ(QStringLiteral("TBematech.LancaItem\rErro de comunicação.\r\n"),
            MensagemErro([&] { e.LancaItem("1", "X", "T1800", "UN", "A", R(1), R(1), R(0), R(0)); }));
  EXPECT_EQ(R(30), e.ConfigIni->ECF().Subtotal1());
  // Still the 12.50 of the sale before, since the reading after the refused item was not reached.
  EXPECT_EQ(R(12.5), e.ConfigIni->ECF().Subtotal2());
  // ... in the station's file too, the subtotal before it.
  EXPECT_EQ(QStringLiteral("30"), noArquivo("Subtotal1"));
}

TEST_F(Bematech, FinalizaCupom) {
  TBematech& e = Criar();
  TListaFormaPgto pagamentos;
  // Moves each payment into the list, which keeps the order of the calls below.
  auto forma = [&](const char* descricao, double valor) {
    auto p = std::make_unique<TFormaPgtoDto>();
    p->Descricao = QString::fromUtf8(descricao);
    p->Valor = R(valor);
    pagamentos.Add(std::move(p));
  };
  forma("Dinheiro", 1234.5);
  // A payment of zero must not reach the printer; the expected calls go from Dinheiro straight to
  // Cartão.
  forma("Cheque", 0);
  forma("Cartão", 10);
  const QString b48 = QString(48, QLatin1Char(' '));
  // Fills a text with spaces to the 48 columns of a printed line, which is how one line is kept
  // apart from the next: no line breaks are sent.
  auto linha48 = [&](const QString& s) { return (s + b48).left(48); };
  struct Caso {
    double acrescimo, desconto;
    const char *cpf, *endereco;
    const char* inicio;
    QString mensagem;
  };
  // A surcharge takes the place of a discount: with 1 and 2 given, the call is A with 1,00 and
  // 0,00. The customer's lines need a document of 11 digits after trimming, so 10 digits add none.
  // An address as short as "Ru" leaves its line without text, but the line is still printed.
  const Caso casos[] = {
      {0, 0, "", "Rua A", "IniciaFechamentoCupomMFD(D, $, 0,00, 0,00)", QStringLiteral("Obrigado")},
      {1, 2, "1234567890", "Rua A", "IniciaFechamentoCupomMFD(A, $, 1,00, 0,00)", QStringLiteral("Obrigado")},
      {0, 2, "12345678901", "Rua A", "IniciaFechamentoCupomMFD(D, $, 0,00, 2,00)",
       "Obrigado" + linha48("NOME: Maria") + linha48("CPF/CNPJ: 12345678901") + linha48("END.: Rua A")},
      {0, 0, " 12345678901 ", "Ru", "IniciaFechamentoCupomMFD(D, $, 0,00, 0,00)",
       "Obrigado" + linha48("NOME: Maria") + linha48("CPF/CNPJ: 12345678901") + linha48("END.: ")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inicio);
    Reiniciar();
    EXPECT_TRUE(e.FinalizaCupom(R(c.acrescimo), R(c.desconto), pagamentos, "Maria", QString::fromUtf8(c.endereco),
                                QString::fromUtf8(c.cpf), "Obrigado"));
    // The order is fixed: start the closing, one call per payment, then the message that ends it.
    EXPECT_EQ((QStringList{QString::fromUtf8(c.inicio), "EfetuaFormaPagamento(Dinheiro, 1.234,50)",
                           "EfetuaFormaPagamento(Cart\\xE3o, 10,00)", "TerminaFechamentoCupom(" + c.mensagem + ")"}),
              FakeLibrary::Calls());
  }
  // A refused payment stops the closing there.
  Reiniciar();
  // The first payment passes and the second one sent, Cartão, is refused with -2.
  Resposta("EfetuaFormaPagamento", "1|-2");
  EXPECT_EQ(QStringLiteral("TBematech.FinalizaCupom\rParâmetro inválido na função.\r\n"),
            MensagemErro([&] { e.FinalizaCupom(R(0), R(0), pagamentos, "", "", "", ""); }));
  // The start and two payments; TerminaFechamentoCupom must not be called after the refusal.
  EXPECT_EQ(3, FakeLibrary::Calls().size());
}

TEST_F(Bematech, AberturaCancelamentoEComprovante) {
  TBematech& e = Criar();
  Resposta("NumeroCupom_BUF", "000123");
  EXPECT_TRUE(e.AbreCupomFiscal());
  EXPECT_EQ((QStringList{"AbreCupomMFD(, , )", "NumeroCupom(buf7)"}), FakeLibrary::Calls());
  // Reading the number also clears it: the first call gives 123 and the second 0.
  EXPECT_EQ(123, e.GetCOOCuponCancelavel());
  EXPECT_EQ(0, e.GetCOOCuponCancelavel());

  // A voucher left open is closed before the failure is reported.
  Reiniciar();
  // The first status says that a voucher is open, and the next one, for the call that closes it,
  // is clean. The error raised is still the first, and the coupon's number is not asked.
  Resposta("ST3", "31|0");
  EXPECT_EQ(QStringLiteral("TBematech.AbreCupomFiscal\rCOMPROVANTE DE CRÉDITO OU DÉBITO JÁ ABERTO\r\n"),
            MensagemErro([&] { e.AbreCupomFiscal(); }));
  EXPECT_EQ((QStringList{"AbreCupomMFD(, , )", "FechaComprovanteNaoFiscalVinculado()"}), FakeLibrary::Calls());

  Reiniciar();
  Resposta("ST3", "");
  // The two answers differ in the lowest bit, 3 having it and 2 not; that bit means an open
  // coupon.
  Resposta("FlagsFiscais_INT", "3|2");
  EXPECT_TRUE(e.CupomFiscalAberto());
  EXPECT_FALSE(e.CupomFiscalAberto());
  EXPECT_TRUE(e.PCCancItem("7"));
  EXPECT_TRUE(e.CancelaCupomFiscal());
  // The form is sent without its "[03]" prefix and the space at its end. The 2, the 123 and the 10
  // do not appear in the call, whose other arguments are empty.
  EXPECT_TRUE(e.AbreCCD("[03] Cartão Crédito ", 2, 123, R(10), "", "", ""));
  const QString ccd = ambiente.Pasta() + "/ccd.txt";
  // Mixed line ends and a blank line: each line must reach the printer ending in CR LF, with the
  // blank one sent as a single space.
  Gravar(ccd, "VIA CLIENTE\r\n\r\nAPROVADO\n");
  EXPECT_TRUE(e.ImprimirCCD(ccd));
  EXPECT_TRUE(e.FecharCCD());
  // Answers true without calling the library: the list below has nothing for it.
  EXPECT_TRUE(e.Imprimir2ViaCCD());
  EXPECT_EQ((QStringList{"FlagsFiscais()", "FlagsFiscais()", "CancelaItemGenerico(7)", "CancelaCupomMFD(, , )",
                         "AbreComprovanteNaoFiscalVinculado(Cart\\xE3o Cr\\xE9" "dito, , )",
                         "UsaComprovanteNaoFiscalVinculadoTEF(VIA CLIENTE\\r\\n \\r\\nAPROVADO\\r\\n)",
                         "FechaComprovanteNaoFiscalVinculado()"}),
            FakeLibrary::Calls());
  EXPECT_EQ(QStringLiteral("Erro ao Imprimir CCD.\rNão foi possível abrir o arquivo \"%1/nada.txt\".").arg(ambiente.Pasta()),
            MensagemErro([&] { e.ImprimirCCD(ambiente.Pasta() + "/nada.txt"); }));
  // With AbreCCD the prefix is a sentence of its own and not the class and method name.
  Resposta("AbreComprovanteNaoFiscalVinculado", "-5");
  EXPECT_EQ(QStringLiteral("Erro ao Abrir CCD.\rErro ao abrir a porta de comunicação.\r\n"),
            MensagemErro([&] { e.AbreCCD("[03] Cartão", 1, 1, R(1), "", "", ""); }));
}

TEST_F(Bematech, RelatorioGerencialSangriaSuprimentoELeituras) {
  TBematech& e = Criar();
  Resposta("FechaRelatorioGerencial", "0|1");  // nothing was open: not checked
  // A report without lines is still opened and closed.
  e.RelatorioGerencial("Caixa", {});
  // Short lines are filled to 48 columns, 7 characters and 41 spaces here, while one of 50 is sent
  // whole and not cut.
  e.RelatorioGerencial("Caixa", {"Linha 1", QString(50, QLatin1Char('x'))});
  e.Sangria(R(10.5), "Ana", "Dinheiro");
  e.Suprimento(R(100), "Ana", "Dinheiro");
  EXPECT_TRUE(e.AbrirGaveta());
  EXPECT_TRUE(e.ReducaoZ());
  // Each report starts with a close, in case an earlier one was left open, and this call may fail.
  // The names given to Sangria and Suprimento do not reach the library.
  EXPECT_EQ((QStringList{"FechaRelatorioGerencial()", "AbreRelatorioGerencialMFD(01)", "FechaRelatorioGerencial()",
                         "FechaRelatorioGerencial()", "AbreRelatorioGerencialMFD(01)",
                         "RelatorioGerencial(" + (QStringLiteral("Linha 1") + QString(41, QLatin1Char(' '))) + ")",
                         "RelatorioGerencial(" + QString(50, QLatin1Char('x')) + ")", "FechaRelatorioGerencial()",
                         "Sangria(10,50)", "Suprimento(100,00, )", "AcionaGaveta()", "ReducaoZ(, )"}),
            FakeLibrary::Calls());
}

// ---- Last Z reduction ----

// A Z answer of 1279 characters with the fields at their positions (from 1).
QByteArray RespostaZ(const QList<QPair<int, QByteArray>>& campos) {
  // Positions count from 1, hence the posicao - 1. A value replaces as many characters as it has,
  // so the length stays 1279 as long as the field fits, and the places not given read as zeros.
  QByteArray z(1279, '0');
  for (const auto& [posicao, valor] : campos) z.replace(posicao - 1, valor.size(), valor);
  return z;
}

TEST_F(Bematech, ContadoresDatasEGTsDaUltimaReducao) {
  TBematech& e = Criar();
  // The three counters sit at 4, 9 and 14, with four, four and six digits.
  Resposta("DadosUltimaReducaoMFD_BUF", RespostaZ({{4, "0001"}, {9, "0012"}, {14, "000345"}}));
  EXPECT_EQ(1, e.GetUltimaRZCRO());
  EXPECT_EQ(12, e.GetUltimaRZCRZ());
  EXPECT_EQ(345, e.GetUltimaRZCOO());
  // Without a movement date for the last reduction, the date of the reduction itself is used, even
  // though its call returns 0.
  Resposta("DataMovimentoUltimaReducaoMFD_BUF", "000000");
  Resposta("DataHoraReducao_BUF", "140124");
  Resposta("DataHoraReducao", "0");  // not checked
  EXPECT_EQ(QDate(2024, 1, 14), e.GetUltimaRZData());
  Resposta("InicioFimGTsMFD_BUF", "0000000000000000000");
  Resposta("InicioFimGTsMFD_BUF2", "0000000000000123456");
  EXPECT_EQ(R(1234.56), e.GetUltimaRZGT());
  // The initial total reads as zero, so the final one is answered in its place. Once the printer
  // gives 100000, the line further down expects 1000.00.
  EXPECT_EQ(R(1234.56), e.GetUltimaRZGTInicial());
  Resposta("InicioFimGTsMFD_BUF", "0000000000000100000");
  EXPECT_EQ(R(1000), e.GetUltimaRZGTInicial());
}

// ---- Files ----

class BematechArquivos : public Bematech {
 protected:
  // The serial number goes into file names, so the file tests need a valid one as their starting
  // point.
  void SetUp() override {
    Criar();
    Resposta("NumeroSerieMFD_BUF", "BE0123456789");
  }
  QString Arq(const QString& nome) const { return Relatorios() + nome; }
};

TEST_F(BematechArquivos, EspelhoDaMFDPorCOOEPorData) {
  Resposta("FormatoDadosMFD_CONTEUDO", "ESPELHO\r\nCOO 000015\r\n");
  // Done in two steps: the memory is downloaded to Download.MFD, then formatted from it into the
  // text file whose path is answered.
  EXPECT_EQ(Arq("Espelho_MFD.txt"), b->DownloadMFD(15, 230));
  const QString d = Arq("Download.MFD");
  // Numbers are filled to six digits and the interval's kind is 2; by date it is 1, with dates as
  // ddMMyyyy.
  EXPECT_EQ((QStringList{"DownloadMFD(" + d + ", 2, 000015, 000230, 1)",
                         "FormatoDadosMFD(" + d + ", " + Arq("Espelho_MFD.txt") + ", 0, 2, 000015, 000230, 1)"}),
            FakeLibrary::Calls());
  QString detalhe;
  // Checks the signature line that the program adds after the library's text, which must itself
  // stay unchanged.
  EXPECT_TRUE(ecftest::EADConfere(Arq("Espelho_MFD.txt"), &detalhe)) << detalhe.toStdString();
  EXPECT_TRUE(LerArquivo(Arq("Espelho_MFD.txt")).startsWith("ESPELHO\r\nCOO 000015\r\nEAD"));
  Reiniciar();
  b->DownloadMFD(QDate(2024, 1, 5), QDate(2024, 1, 7));
  EXPECT_EQ("DownloadMFD(" + d + ", 1, 05012024, 07012024, 1)", FakeLibrary::Calls().value(0));
  // The library wrote nothing: no file of an earlier call is answered.
  Resposta("FormatoDadosMFD_CONTEUDO", "");
  // The calls above left an Espelho_MFD.txt on disk, so answering by mere existence of the file
  // would hand out the old one.
  EXPECT_EQ(QStringLiteral("TBematech.DownloadMFD\rA impressora não gerou o arquivo \"%1\".").arg(Arq("Espelho_MFD.txt")),
            MensagemErro([&] { b->DownloadMFD(1, 2); }));
}

TEST_F(BematechArquivos, AtoCotepeAssinadoETDMSemAssinatura) {
  // The library ends its file with an EAD line of its own, which must not remain: the program cuts
  // it before signing or delivering the file.
  const QByteArray biblioteca = "E2BE0123456789\r\nE14000001\r\nEAD0123456789ABCDEF\r\n";
  Resposta("ArquivoMFD_CONTEUDO", biblioteca);
  // The name the program has to look for: serial number and interval, joined by underscores.
  Resposta("ArquivoMFD_ARQUIVO", "BE0123456789_05012024_07012024.txt");
  EXPECT_EQ(Arq("ATO_MFD_DATA.TXT"), b->GerarAtoCotepePAF(QDate(2024, 1, 5), QDate(2024, 1, 7)));
  const QString modulo = QString::fromLatin1(ModuloDaChaveDeTeste());
  // 256 hexadecimal digits are a key of 1024 bits. An assertion, so a missing openssl stops the
  // test here instead of giving confusing differences below.
  ASSERT_EQ(256, modulo.size());
  EXPECT_EQ((QStringList{"NumeroSerieMFD(buf20)", "ArquivoMFD(, 05/01/2024, 07/01/2024, D, 01, 1, " + modulo + ", par ok, 1)"}),
            FakeLibrary::Calls());
  const QByteArray ato = LerArquivo(Arq("ATO_MFD_DATA.TXT"));
  EXPECT_TRUE(ato.startsWith("E2BE0123456789\r\nE14000001\r\nEAD")) << ato.constData();
  EXPECT_FALSE(ato.contains("EAD0123456789ABCDEF"));
  QString detalhe;
  EXPECT_TRUE(ecftest::EADConfere(Arq("ATO_MFD_DATA.TXT"), &detalhe)) << detalhe.toStdString();
  // The library's file does not stay beside the finished one.
  EXPECT_FALSE(QFileInfo::exists(Arq("BE0123456789_05012024_07012024.txt")));

  Reiniciar();
  Resposta("ArquivoMFD_ARQUIVO", "BE0123456789_000015_000230.txt");
  EXPECT_EQ(Arq("ATO_TDM_COO.TXT"), b->GerarTDM(15, 230));
  // C marks an interval of COO and D one of dates. The digit before the modulus tells the kind of
  // file: 1 for the MFD, 2 for the TDM and, in the fiscal memory test, 0.
  EXPECT_EQ("ArquivoMFD(, 000015, 000230, C, 01, 2, " + modulo + ", par ok, 1)", FakeLibrary::Calls().value(1));
  // This file is delivered without a signature: the library's EAD is cut and none takes its place.
  EXPECT_EQ("E2BE0123456789\r\nE14000001\r\n", LerArquivo(Arq("ATO_TDM_COO.TXT")));

  // The library wrote no file.
  Resposta("ArquivoMFD_ARQUIVO", "");
  EXPECT_EQ(QStringLiteral("TBematech.GerarTDM\rA impressora não gerou o arquivo \"%1\".")
                .arg(Arq("BE0123456789_000015_000230.txt")),
            MensagemErro([&] { b->GerarTDM(15, 230); }));
  // A refused call: the library's message.
  Resposta("ArquivoMFD", "-8");
  EXPECT_EQ(QStringLiteral("TBematech.GerarAtoCotepePAF\rErro ao criar ou gravar o arquivo.\r\n"),
            MensagemErro([&] { b->GerarAtoCotepePAF(1, 2); }));
}

// The serial number becomes part of a path, so it is checked before use. A slash could lead out of
// the reports folder, and an underscore, a space or an empty text are refused as well.
TEST_F(BematechArquivos, NumeroDeSerieSoComLetrasEDigitosEntraNoNomeDoArquivo) {
  for (const char* serie : {"../../etc/x", "BE 0123", "BE_01", ""}) {
    SCOPED_TRACE(serie);
    Resposta("NumeroSerieMFD_BUF", serie);
    Reiniciar();
    const QString m = MensagemErro([&] { b->GerarAtoCotepePAF(1, 2); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("TBematech.GerarAtoCotepePAF\rO número de série da impressora"))) << m.toStdString();
    // The refusal comes right after the reading, before the library is asked to write anything.
    EXPECT_EQ(QStringList{"NumeroSerieMFD(buf20)"}, FakeLibrary::Calls());
  }
}

TEST_F(BematechArquivos, MemoriaFiscalPorData) {
  // An invalid date stops the operation before the first call.
  EXPECT_EQ(QStringLiteral("TBematech.LMFporData\rUma das datas está em branco."),
            MensagemErro([&] { b->LMFporData(QDate(), QDate(2024, 1, 7), ArqEspelho, Simples); }));
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());

  // Printing leaves no file, so the path answered is empty. The c stands for the complete reading
  // and the s further down for the simple one.
  EXPECT_EQ(QString(), b->LMFporData(QDate(2024, 1, 5), QDate(2024, 1, 7), Imprimir, Completa));
  EXPECT_EQ(QStringList{"LeituraMemoriaFiscalDataMFD(05/01/24, 07/01/24, c)"}, FakeLibrary::Calls());

  Reiniciar();
  // The library writes to a fixed name, retorno.txt; the program gives it a name with the
  // interval, its dates as yyyyMMdd so that names sort by date.
  Resposta("LeituraMemoriaFiscalSerialDataMFD_ARQUIVO", "retorno.txt");
  Resposta("LeituraMemoriaFiscalSerialDataMFD_CONTEUDO", "LEITURA\r\nFIM\r\n");
  EXPECT_EQ(Arq("ArqMF_20240105_20240107.txt"), b->LMFporData(QDate(2024, 1, 5), QDate(2024, 1, 7), ArqEspelho, Simples));
  EXPECT_EQ(QStringList{"LeituraMemoriaFiscalSerialDataMFD(05/01/24, 07/01/24, s)"}, FakeLibrary::Calls());
  // The last line, FIM, is cut and the signature takes its place.
  EXPECT_TRUE(LerArquivo(Arq("ArqMF_20240105_20240107.txt")).startsWith("LEITURA\r\nEAD"));
  EXPECT_TRUE(ecftest::EADConfere(Arq("ArqMF_20240105_20240107.txt")));

  Reiniciar();
  // The extension is in capitals here and in small letters in the other tests; both files must be
  // found, on a file system that tells them apart.
  Resposta("ArquivoMFD_ARQUIVO", "BE0123456789_05012024_07012024.TXT");
  Resposta("ArquivoMFD_CONTEUDO", "E2\r\nE3\r\nEADX\r\n");
  EXPECT_EQ(Arq("ATO_MF_DATA.TXT"), b->LMFporData(QDate(2024, 1, 5), QDate(2024, 1, 7), ArqCotepeIcms, Simples));
  EXPECT_TRUE(FakeLibrary::Calls().value(1).startsWith("ArquivoMFD(, 05/01/2024, 07/01/2024, D, 01, 0, "));
  EXPECT_TRUE(LerArquivo(Arq("ATO_MF_DATA.TXT")).startsWith("E2\r\nE3\r\nEAD"));
  EXPECT_TRUE(ecftest::EADConfere(Arq("ATO_MF_DATA.TXT")));
}

TEST_F(BematechArquivos, MemoriaFiscalPorReducao) {
  // Zero is not a valid reduction number, and it is refused with the same text that is used for
  // dates.
  EXPECT_EQ(QStringLiteral("TBematech.LMFporCRZ\rUma das datas está em branco."),
            MensagemErro([&] { b->LMFporCRZ(0, 12, ArqEspelho, Simples); }));
  EXPECT_EQ(QString(), b->LMFporCRZ(1, 12, Imprimir, Simples));
  Resposta("LeituraMemoriaFiscalSerialReducaoMFD_ARQUIVO", "retorno.txt");
  Resposta("LeituraMemoriaFiscalSerialReducaoMFD_CONTEUDO", "REDUCOES\r\nFIM\r\n");
  EXPECT_EQ(Arq("ArqMF_000001_000012.txt"), b->LMFporCRZ(1, 12, ArqEspelho, Completa));
  // The calls carry the numbers with four digits, while the file name above has six.
  EXPECT_EQ((QStringList{"LeituraMemoriaFiscalReducaoMFD(0001, 0012, s)",
                         "LeituraMemoriaFiscalSerialReducaoMFD(0001, 0012, c)"}),
            FakeLibrary::Calls());
  EXPECT_EQ("REDUCOES\r\nFIM\r\n", LerArquivo(Arq("ArqMF_000001_000012.txt")));  // neither cut nor signed

  // No file from the library (an older "retorno.txt" does not count): raised, not a missing path.
  Gravar(Arq("retorno.txt"), "velho\r\n");
  Resposta("LeituraMemoriaFiscalSerialReducaoMFD_ARQUIVO", "");
  // The error names the library's own file, not the name it would have been given afterwards.
  EXPECT_EQ(QStringLiteral("TBematech.LMFporCRZ\rA impressora não gerou o arquivo \"%1\".").arg(Arq("retorno.txt")),
            MensagemErro([&] { b->LMFporCRZ(1, 12, ArqEspelho, Completa); }));
  EXPECT_EQ(QStringLiteral("TBematech.LMFporCRZ\rA impressora Bematech não gera o arquivo da Memória Fiscal no leiaute "
                           "do Ato COTEPE por intervalo de reduções (CRZ). Gere-o por intervalo de datas."),
            MensagemErro([&] { b->LMFporCRZ(1, 12, ArqCotepeIcms, Completa); }));
}

// ---- Rates and Z totals, against the test server ----

class BematechAliquotas : public testsupport::DatabaseTest {
 protected:
  // The base class must run first, since it prepares the connection used here. The table is made
  // once for the suite, and the constructor empties it for each test.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase c = connection();
    testsupport::Exec(c, "CREATE TABLE IF NOT EXISTS aliquotas (codAliquota VARCHAR(5) NOT NULL PRIMARY KEY, "
                         "descricao VARCHAR(45), ordem VARCHAR(2), codCfop VARCHAR(4))");
    testsupport::Exec(c, "COMMIT");
  }
  BematechAliquotas()
      : fake_(QString::fromUtf8(FAKE_BEMAFI32), QStringLiteral("libBemaFI32.so")),
        ambiente("[BemaFI32]\nBiblioteca=" + fake_.Path().toUtf8() + "\n") {
    QSqlDatabase c = connection();
    testsupport::Exec(c, "DELETE FROM aliquotas");
    testsupport::Exec(c, "COMMIT");
    FakeLibrary::ClearAnswers();
    // The construction calls the library too, so the log is cleared after it; the tests can then
    // compare the whole list of calls.
    b = std::make_unique<TBematech>();
    FakeLibrary::ClearCalls();
  }
  ~BematechAliquotas() override {
    b.reset();
    FakeLibrary::ClearAnswers();
  }
  // The table ordered by code, as a screen may open it.
  std::unique_ptr<TQuery> Tabela() {
    // The update object carries the SQL that writes new rows, with parameters named after the
    // fields; PreencheAliquotas adds its rates through it.
    auto q = std::make_unique<TQuery>();
    q->SetConnection(connection());
    q->SetSQL(QStringLiteral("SELECT codAliquota, descricao, ordem FROM aliquotas ORDER BY codAliquota"));
    auto* u = new TUpdateSQL(q.get());
    u->InsertSQL =
        QStringList{"INSERT INTO aliquotas (codAliquota, descricao, ordem) VALUES (:codAliquota, :descricao, :ordem)"};
    q->SetUpdateObject(u);
    q->Open();
    return q;
  }
  // Reads with a query of its own, so it shows what reached the table and not what the other query
  // holds. NULL is spelled out to tell it from an empty text.
  QStringList Linhas() {
    QStringList r;
    QSqlQuery q(connection());
    EXPECT_TRUE(q.exec("SELECT codAliquota, descricao, ordem FROM aliquotas ORDER BY codAliquota"));
    while (q.next())
      r << q.value(0).toString() + "|" + q.value(1).toString() + "|" +
               (q.value(2).isNull() ? QStringLiteral("NULL") : q.value(2).toString());
    return r;
  }

  FakeLibrary fake_;
  ecftest::TAmbienteECF ambiente;
  std::unique_ptr<TBematech> b;
};

TEST_F(BematechAliquotas, PreencheAliquotasComAPosicaoNaImpressora) {
  // ordem is the place in this list, counted from 00, and a rate of 0000 gives no row but keeps
  // its place. So 1200 gets 03, not 02.
  FakeLibrary::SetAnswer("RetornoAliquotas_BUF", "1800,0700,0000,1200");
  auto t = Tabela();
  b->PreencheAliquotas(*t, "codAliquota", "descricao", "ordem");
  const QStringList esperadas{"F1|Substituição tributária|NULL", "I1|Isenção|NULL", "N1|Não Tributado|NULL",
                              "T0700|T07,00%|01", "T1200|T12,00%|03", "T1800|T18,00%|00"};
  EXPECT_EQ(esperadas, Linhas());
  EXPECT_EQ(QStringList{"RetornoAliquotas(buf150)"}, FakeLibrary::Calls());
  // A table with rows: nothing is asked or added.
  FakeLibrary::ClearCalls();
  t = Tabela();
  b->PreencheAliquotas(*t, "codAliquota", "descricao", "ordem");
  EXPECT_TRUE(FakeLibrary::Calls().isEmpty());
  EXPECT_EQ(esperadas, Linhas());
}

TEST_F(BematechAliquotas, TotaisDaReducaoNaOrdemDaImpressora) {
  // The table as the printer filled it, opened by code: T0700 comes before T1800.
  QSqlDatabase c = connection();
  testsupport::Exec(c, "INSERT INTO aliquotas (codAliquota, descricao, ordem) VALUES ('F1', 'Substituição tributária', "
                       "NULL), ('I1', 'Isenção', NULL), ('N1', 'Não Tributado', NULL), ('T1800', 'T18,00%', '00'), "
                       "('T0700', 'T07,00%', '01')");
  testsupport::Exec(c, "COMMIT");
  // The printer's rate fields: 18% first, then 7%; the exempt, not levied,
  // substitution... fields; non-fiscal totals whose sum passes 2^31 cents.
  QList<QPair<int, QByteArray>> campos{{335, "00000000123456"}, {349, "00000000000700"}};
  const int posicoes[] = {560, 575, 590, 605, 620, 635, 650, 665, 680, 695, 710, 725};
  // Twelve different values, 1.00 to 12.00, so a field read from a neighbour's position shows at
  // once. These stand 15 apart, one more than their digits.
  for (int i = 0; i < 12; ++i) campos.append({posicoes[i], QByteArray::number((i + 1) * 100).rightJustified(14, '0')});
  // 3000000000 cents and 50 cents add up to 30000000.50. The sum is above 2147483648, so 32-bit
  // arithmetic would overflow.
  campos.append({740, "00003000000000"});
  campos.append({754, "00000000000050"});
  FakeLibrary::SetAnswer("DadosUltimaReducaoMFD_BUF", RespostaZ(campos));
  auto t = Tabela();
  const QStringList linhas = b->GetUltimaRZTotalizadores(t.get());
  // The label counts from 1, so ordem 00 prints as 01. The rates come in the printer's order
  // although the table was opened by code; the exempt and similar totals come after them.
  EXPECT_EQ((QStringList{"[01T18,00%] 1234,56", "[02T07,00%] 7,00", "[F1] 3,00", "[I1] 1,00", "[N1] 2,00",
                         "[FS1] 6,00", "[IS1] 4,00", "[NS1] 5,00", "[DT] 7,00", "[DS] 8,00", "[AT] 9,00", "[AS] 10,00",
                         "[Can-T] 11,00", "[Can-S] 12,00", "[OPNF] 30000000,50"}),
            linhas);
  // The table is left closed, so a caller that still needs it must open it again.
  EXPECT_FALSE(t->Active());
}

}  // namespace
