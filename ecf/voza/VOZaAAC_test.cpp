// The PAF-ECF identification and DAV data, and the enciphered auxiliary file
// against a hand-made plain text (CRC-16/ARC worked out apart).
#include "ecf/voza/VOZaAAC.h"
#include "testsupport/Golden.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Identification setters normalise on the way in. A CNPJ keeps its digits, cut to the first 14, so
// the 16 digits of the second call give the same value as the punctuated form. IE keeps the word
// ISENTO only in capitals; in lower case it is treated like other text, has no digits and becomes
// empty.
TEST(VURaDORIdentificacaoPAF, CamposNormalizados) {
  TVURaDOREmpresa e;
  e.SetCNPJ(QStringLiteral("12.345.678/0001-95"));
  EXPECT_EQ(QStringLiteral("12345678000195"), e.CNPJ());
  e.SetCNPJ(QStringLiteral("1234567800019599"));
  EXPECT_EQ(QStringLiteral("12345678000195"), e.CNPJ());
  e.SetIE(QStringLiteral("ISENTO"));
  EXPECT_EQ(QStringLiteral("ISENTO"), e.IE());
  e.SetIE(QStringLiteral("isento"));
  EXPECT_EQ(QString(), e.IE());
  e.SetIE(QStringLiteral("110.042.490.114"));
  EXPECT_EQ(QStringLiteral("110042490114"), e.IE());

  TVURaDORArquivo a;
  a.SetMD5(QStringLiteral("  0123456789abcdef0123456789abcdef  "));
  EXPECT_EQ(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), a.MD5());
  a.SetNome(QStringLiteral(" tarvpdv "));
  EXPECT_EQ(QStringLiteral("tarvpdv"), a.Nome());
  TVURaDORInfoPaf p;
  // The blank in front goes and nine characters stay, so the result ends with the point after 03
  // instead of at a whole version part.
  p.SetVersao(QStringLiteral(" 01.02.03.04.05"));
  EXPECT_EQ(QStringLiteral("01.02.03."), p.Versao());
}

TEST(VURaDORIdentificacaoPAF, LinhaDadosDoECF) {
  TVOZaAACECF ecf;
  // The parts are serial number, CRO, grand total, date with time and CNI. The grand total is
  // rounded to the cent and written back with a decimal comma, so 1234,567 returns as 1234,57.
  ecf.SetLinhaDados(QStringLiteral("BE01|3|1234,567|20240115103000|7"));
  EXPECT_EQ(QStringLiteral("BE01|3|1234,57|20240115103000|7"), ecf.LinhaDados());
  // Four parts: no CNI; three: nothing changes.
  ecf.SetLinhaDados(QStringLiteral("BE02|x|1.5|lixo"));
  // The same object is reused on purpose of the check: CRO was 3 and CNI was 7 from the line
  // before. An unreadable number becomes 0, an unreadable date becomes an invalid one and a
  // missing CNI resets to 0, so no old value lingers. The total is accepted with a decimal point
  // too.
  EXPECT_EQ(QStringLiteral("BE02"), ecf.NumeroSerie);
  EXPECT_EQ(0, ecf.CRO);
  EXPECT_DOUBLE_EQ(1.5, ecf.ValorGT());
  EXPECT_FALSE(ecf.DtHrAtualizado.isValid());
  EXPECT_EQ(0, ecf.CNI);
  ecf.SetLinhaDados(QStringLiteral("BE03|9|2"));
  // A line that is too short is refused before the first field is written, so the serial number of
  // the previous line is still there.
  EXPECT_EQ(QStringLiteral("BE02"), ecf.NumeroSerie);
}

TEST(VURaDORIdentificacaoPAF, DAVsOrdenadosESomados) {
  TVURaDORDAVs davs;
  const QDateTime dia1(QDate(2024, 1, 15), QTime(18, 0)), dia2(QDate(2024, 1, 14), QTime(9, 0));
  for (auto [numero, dia, valor] : {std::tuple{"9", dia1, 1.1}, std::tuple{"10", dia1, 2.2}, std::tuple{" 11", dia2, 3.3}}) {
    TVURaDORDAV* d = davs.New();
    d->Numero = QLatin1String(numero);
    d->DtEmissao = dia;
    d->Valor = valor;
  }
  // The order is that of text, not of numbers: on the same day "10" comes before "9" because '1'
  // sorts below '9'.
  davs.Ordenar();
  EXPECT_EQ(QStringLiteral(" 11"), davs[0].Numero);
  EXPECT_EQ(QStringLiteral("10"), davs[1].Numero);
  EXPECT_EQ(QStringLiteral("9"), davs[2].Numero);
  EXPECT_DOUBLE_EQ(1.1 + 2.2 + 3.3, davs.ValorTotalAcumulado());
  TVURaDORDAV copia;
  copia.Assign(davs[2]);
  EXPECT_EQ(dia1, copia.DtEmissao);
}

// Each test gets its own folder and component, so no file or key carries over. The component is
// declared last and therefore destroyed first, while the key its event reads and the folder of its
// file still exist.
class VOZaAACTeste : public ::testing::Test {
 protected:
  const QByteArray chave = "chave-da-loja";
  QTemporaryDir pasta;
  TVOZaAAC aac;

  void SetUp() override {
    aac.NomeArquivoAux = pasta.filePath(QStringLiteral("PAF.aac"));
    aac.OnGetChave = [this](QByteArray& c) { c = chave; };
  }
  // Fills memory only; a test must call SalvarArquivo to get a file. The values are those of
  // AAC_claro.txt, so a change here also changes that text and its CRC. Each call appends one more
  // printer to the list, so call it once per component.
  void Preencher() {
    TVURaDORIdentificacaoPAF& id = aac.IdentPAF();
    TVURaDOREmpresa& e = id.Empresa();
    e.SetCNPJ(QStringLiteral("12.345.678/0001-95"));
    e.RazaoSocial = QStringLiteral("TARV SISTEMAS LTDA");
    e.Cep = QStringLiteral("01001000");
    e.Cidade = QStringLiteral("SAO PAULO");
    e.Contato = QStringLiteral("SUPORTE");
    e.Email = QStringLiteral("suporte@tarv.com.br");
    e.Endereco = QStringLiteral("RUA A, 1");
    e.SetIE(QStringLiteral("ISENTO"));
    e.SetIM(QStringLiteral("123.456"));
    e.Telefone = QStringLiteral("1133334444");
    e.Uf = QStringLiteral("SP");
    TVURaDORInfoPaf& p = id.Paf();
    p.Nome = QStringLiteral("TARV PDV");
    p.SetVersao(QStringLiteral("1.0.0"));
    p.Linguagem = QStringLiteral("C++");
    p.BancoDados = QStringLiteral("MariaDB");
    p.SistemaOperacional = QStringLiteral("Linux");
    id.NumeroLaudo = QStringLiteral("LAUDO001");
    id.DataLaudo = QDateTime(QDate(2024, 1, 15), QTime(0, 0));
    id.NumeroCredencimento = QStringLiteral("CRED01");
    id.VersaoER = QStringLiteral("02.06");
    p.PrincipalExe().SetNome(QStringLiteral("tarvpdv"));
    p.PrincipalExe().SetMD5(QStringLiteral("0123456789abcdef0123456789abcdef"));
    p.TipoFuncionamento = tpfEmRede;
    p.IntegracaoPAFECF = tpiAmbos;
    p.PerfilRequisitos = QStringLiteral("V");
    p.UFContribuinte = QStringLiteral("SP");
    id.ArquivoListaAutenticados().SetMD5(QStringLiteral("FEDCBA9876543210FEDCBA9876543210"));
    TVOZaAACECF* ecf = id.ECFsAutorizados().New();
    ecf->SetLinhaDados(QStringLiteral("BE0123456789|3|1234,56|20240115103000|7"));
    aac.SetParams({QStringLiteral("LINHA LIVRE")});
  }
  // XOR with the same key undoes itself, so the enciphering function also gives the plain text
  // back. A file that cannot be opened yields an empty array.
  QByteArray Claro() const {
    QFile f(aac.NomeArquivoAux);
    return f.open(QIODevice::ReadOnly) ? CodificarXOR(f.readAll(), chave) : QByteArray();
  }
  // Puts a chosen text in place of the component's file, which lets a test load content that
  // SalvarArquivo would not write. The file is closed when f goes out of scope, so the bytes are
  // on disk before the caller loads them. ASSERT_TRUE needs a function returning void.
  void GravarCifrado(const QByteArray& claro) {
    QFile f(aac.NomeArquivoAux);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(CodificarXOR(claro, chave));
  }
  // Turns an error into its text, with a fixed marker for success, so both outcomes compare as
  // strings. Only EVOZaAAC and its descendants are caught; another exception type escapes and
  // fails the test.
  static QString Erro(const std::function<void()>& f) {
    try {
      f();
    } catch (const EVOZaAAC& e) {
      return e.Message();
    }
    return QStringLiteral("(nenhum erro)");
  }
};

TEST_F(VOZaAACTeste, GravaOTextoDoArquivoELeDeVolta) {
  aac.GravarConfigApp = false;
  Preencher();
  aac.SalvarArquivo();
  EXPECT_GOLDEN(QStringLiteral("AAC_claro.txt"), Claro());

  // A second component starts empty, so what it holds after loading can only have come from the
  // file.
  TVOZaAAC outro;
  outro.NomeArquivoAux = aac.NomeArquivoAux;
  outro.OnGetChave = aac.OnGetChave;
  outro.GravarConfigApp = false;
  outro.AbrirArquivo();
  EXPECT_EQ(QStringLiteral("123456"), outro.IdentPAF().Empresa().IM());
  EXPECT_EQ(tpiAmbos, outro.IdentPAF().Paf().IntegracaoPAFECF);
  EXPECT_EQ(QDate(2024, 1, 15), outro.IdentPAF().DataLaudo.date());
  EXPECT_EQ(QStringList{QStringLiteral("LINHA LIVRE")}, outro.Params());
  ASSERT_NE(nullptr, outro.AchaECF(QStringLiteral(" BE0123456789 ")));
  EXPECT_EQ(-1, outro.AchaIndiceECF(QStringLiteral(" BE0123456789")));
  EXPECT_EQ(0, outro.AchaIndiceECF(QStringLiteral("BE0123456789")));

  // The configuration flags, "1" or "0", come back.
  aac.GravarConfigApp = true;
  aac.IdentPAF().Paf().TrocoEmCartao = true;
  aac.SalvarArquivo();
  // The line ends on both sides make this match the whole line, not part of a longer key or value.
  EXPECT_TRUE(Claro().contains("\r\nRealizaPreVenda=0\r\n"));
  outro.GravarConfigApp = true;
  outro.AbrirArquivo();
  EXPECT_TRUE(outro.IdentPAF().Paf().TrocoEmCartao);
  EXPECT_FALSE(outro.IdentPAF().Paf().RealizaPreVenda);
}

// 0xBB3D is the published check value of CRC-16/ARC for the digits 1 to 9. It is asserted first
// because the rest of the test builds its files with the same function.
TEST_F(VOZaAACTeste, ConfereOCRC) {
  // The "CRC:" line is CRC-16/ARC (the hand-made file's value was worked out apart).
  ASSERT_EQ(0xBB3D, CalcularCRC16("123456789"));
  aac.GravarConfigApp = false;
  const QByteArray claro = testsupport::ReadTestData(QStringLiteral("AAC_claro.txt"));
  // The body keeps its last CR LF, which the CRC covers as well.
  const qsizetype crc = claro.lastIndexOf("CRC:");
  const QByteArray corpo = claro.left(crc);

  // The hand-made file, with no CRC line, with its CRC plus 65536 (16 bits
  // compared), and a body whose CRC is above 32767.
  QByteArray alto = corpo;
  // The body's own CRC, 17689, is below the limit, so at least one replacement happens. Each pass
  // restarts from the body, since the text to replace is gone after the first one. A CRC above
  // 32767 would turn negative in a signed 16-bit integer, which is the case wanted here.
  for (int i = 0; CalcularCRC16(alto) <= 32767; ++i) {
    alto = corpo;
    alto.replace("L_0000=LINHA LIVRE", "L_0000=LINHA " + QByteArray::number(i));
  }
  // 17689 + 65536 is 83225, whose low 16 bits are 17689 again, so it is accepted.
  for (const QByteArray& aceito : {claro, corpo, corpo + "CRC:" + QByteArray::number(17689 + 65536) + "\r\n",
                                   alto + "CRC:" + QByteArray::number(CalcularCRC16(alto)) + "\r\n"}) {
    GravarCifrado(aceito);
    EXPECT_EQ(QStringLiteral("(nenhum erro)"), Erro([&] { aac.AbrirArquivo(); })) << aceito.right(12).constData();
    EXPECT_FALSE(aac.ArquivoInvalido());
  }
  // One more than the right value is refused. The loads before it succeeded, so this also shows
  // that a failed load withdraws the earlier valid state.
  GravarCifrado(corpo + "CRC:17690\r\n");
  EXPECT_EQ(QStringLiteral("Arquivo: ") + aac.NomeArquivoAux + QStringLiteral(" inválido"), Erro([&] { aac.AbrirArquivo(); }));
  EXPECT_TRUE(aac.ArquivoInvalido());
}

TEST_F(VOZaAACTeste, ChaveErradaEArquivoAusente) {
  // This has to come before the first save, while the folder is still empty.
  EXPECT_TRUE(Erro([&] { aac.AbrirArquivo(); }).startsWith(QStringLiteral("Arquivo Auxiliar Criptografado\r\n\"")));
  Preencher();
  aac.SalvarArquivo();
  TVOZaAAC outro;
  outro.NomeArquivoAux = aac.NomeArquivoAux;
  QByteArray chaveUsada = "outra-chave";
  // The key is captured by reference, so assigning chaveUsada later changes what the event
  // returns.
  outro.OnGetChave = [&](QByteArray& c) { c = chaveUsada; };
  const QString invalido = QStringLiteral("Arquivo: ") + aac.NomeArquivoAux + QStringLiteral(" inválido");
  EXPECT_EQ(invalido, Erro([&] { outro.AchaECF(QStringLiteral("BE0123456789")); }));
  // Every query tries again: the right key now loads it.
  EXPECT_EQ(invalido, Erro([&] { outro.AchaECF(QStringLiteral("BE0123456789")); }));
  chaveUsada = chave;
  EXPECT_NE(nullptr, outro.AchaECF(QStringLiteral("BE0123456789")));
  outro.OnGetChave = nullptr;
  EXPECT_EQ(QStringLiteral("Chave não informada ou Evento VOZaAAC.OnGetChave não programado"),
            Erro([&] { outro.SalvarArquivo(); }));
  // With OnCrypt set, the save no longer stops at the absent key. It gets as far as the event,
  // which leaves its answer empty, and that is a separate error.
  outro.OnCrypt = [](const QByteArray&, QByteArray&) {};
  EXPECT_EQ(QStringLiteral("Evento VOZaACC.OnCrypt não informou a resposta"), Erro([&] { outro.SalvarArquivo(); }));
}

TEST_F(VOZaAACTeste, GrandeTotal) {
  Preencher();
  aac.IdentPAF().ECFsAutorizados().New()->SetLinhaDados(QStringLiteral("BE02|1|10|20240115103000|1"));
  aac.IdentPAF().ECFsAutorizados().New()->SetLinhaDados(QStringLiteral("BE03|1|1000|20240115103000|1"));
  aac.SalvarArquivo();

  // 1000.004 equals the stored 1000 to the cent; 999.99 is one cent away, so it gives -2 and gt is
  // overwritten with the stored total.
  double gt = 1000.004;
  EXPECT_EQ(0, aac.VerificarGTECF(QStringLiteral("BE03"), gt));
  gt = 999.99;
  EXPECT_EQ(-2, aac.VerificarGTECF(QStringLiteral("BE03"), gt));
  EXPECT_DOUBLE_EQ(1000.0, gt);
  EXPECT_EQ(-1, aac.VerificarGTECF(QStringLiteral("XX"), gt));

  // An unknown printer raises and the file stays as it was.
  const QByteArray antes = Claro();
  EXPECT_TRUE(Erro([&] { aac.AtualizarValorGT(QStringLiteral("XX"), 5); })
                  .startsWith(QStringLiteral("Erro ao atualivar Valor do G.T.\r\n ECF: XX")));
  EXPECT_EQ(antes, Claro());

  // Without GravarTodosECFs only the updated printer stays.
  aac.GravarTodosECFs = false;
  // The update saves by itself, without a call to SalvarArquivo, and that save leaves the earlier
  // file as PAF.bak.
  aac.AtualizarValorGT(QStringLiteral("BE02"), 20.5);
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("PAF.bak"))));
  TVOZaAAC outro;
  outro.NomeArquivoAux = aac.NomeArquivoAux;
  outro.OnGetChave = aac.OnGetChave;
  outro.AbrirArquivo();
  ASSERT_EQ(1, outro.IdentPAF().ECFsAutorizados().Count());
  EXPECT_EQ(QStringLiteral("BE02"), outro.IdentPAF().ECFsAutorizados().GetObject(0)->NumeroSerie);
  EXPECT_DOUBLE_EQ(20.5, outro.IdentPAF().ECFsAutorizados().GetObject(0)->ValorGT());

  // Recomposition: a printer added through the event, a grand total corrected.
  aac.GravarTodosECFs = true;
  aac.IdentPAF().Paf().RecompoeNumSerie = true;
  aac.IdentPAF().Paf().RecompoeGT = true;
  aac.VerificarRecomporNumSerie = [](const QString&, double, int& cro, int& cni) {
    cro = 4;
    cni = 2;
  };
  aac.VerificarRecomporValorGT = [](const QString&, double& v) { v = 77.7; };
  gt = 50;
  EXPECT_EQ(0, aac.VerificarGTECF(QStringLiteral("NOVO"), gt));
  // BE02 was left at 20.5, and a differing total would give -2 as for BE03 above. Here the event
  // supplies 77.7, which replaces the stored total, and the result is 0.
  EXPECT_EQ(0, aac.VerificarGTECF(QStringLiteral("BE02"), gt));
  ASSERT_NE(nullptr, aac.AchaECF(QStringLiteral("NOVO")));
  EXPECT_EQ(4, aac.AchaECF(QStringLiteral("NOVO"))->CRO);
  EXPECT_DOUBLE_EQ(77.7, aac.AchaECF(QStringLiteral("BE02"))->ValorGT());
}

}  // namespace
