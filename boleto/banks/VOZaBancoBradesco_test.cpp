/*
 * Exercises the slip component for bank 237 from both ends: the field rules, the bar code and
 * typed line, the remittance files in the 400 and 240 layouts, and the return files read back. A
 * fixture gives each test a fresh component with a known beneficiary plus a temporary folder;
 * titles go into the component's list, and later calls work on that list and on the layout set
 * beside it. Remittances are written to disk and read as raw bytes, then compared with reference
 * files or by position. Return files are built in memory from fixed-width lines and fed through a
 * buffer. Layout, beneficiary and list are shared state, so a setting made early in a test also
 * governs its later steps.
 */
#include "boleto/banks/VOZaBancoBradesco.h"

#include "boleto/banks/BradescoCenario.h"
#include "testsupport/Golden.h"
#include "testsupport/MaquinaDaLoja.h"
#include "voza/base/VOZaUtil.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using BradescoCenario::Dia;

namespace {

// Opened without the text flag, so CR and LF arrive as written and byte offsets stay exact. The
// check is an EXPECT because a gtest ASSERT needs a function returning void; when the open fails
// the test is marked failed and the caller goes on with empty bytes.
QByteArray LerArquivo(const QString& nome) {
  QFile f(nome);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
  return f.readAll();
}

using testsupport::MensagemErro;

// gtest builds a new object for each test, so the titles, layout and beneficiary changed by one
// test do not reach the next.
class Bradesco : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT, since without the folder the remittance tests would have nowhere to write.
    ASSERT_TRUE(pasta.isValid());
    BradescoCenario::PrepararComponente(boleto);
  }
  TVOZaBancoClass& Banco() { return boleto.Banco().BancoClass(); }
  // Appends a title to the component's list and returns a reference to it, so titles are later
  // found by the order of these calls. It fills what a remittance demands of the payer but sets no
  // due date and no amount; a test that depends on those sets them itself.
  TVOZaTitulo& Titulo(const char* carteira, const char* nn) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.Sacado.CEP = QStringLiteral("80000-000");  // a remittance refuses a payer without one
    t.Sacado.NomeSacado = QStringLiteral("Cliente");  // or without a name and a CPF/CNPJ
    t.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    return t;
  }
  // QTemporaryDir deletes the folder and its contents when the fixture is destroyed, so remittance
  // files do not outlive their test.
  QTemporaryDir pasta;
  TVOZaBoleto boleto;
};

TEST_F(Bradesco, LayoutDefinitionAndSizes) {
  EXPECT_EQ(boleto.Banco().Numero(), 237);
  EXPECT_EQ(boleto.Banco().Digito(), 2);
  EXPECT_EQ(boleto.Banco().Nome(), QStringLiteral("Bradesco"));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 11);
  // The account is held padded to seven digits; the bar code and the beneficiary field further
  // down show the same 0012345.
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("0012345"));
  TVOZaTitulo& t = Titulo("9", "123");
  EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000123"));
  // The wallet code is brought to two characters when it is numeric: 9 and 009 both become 09, and
  // 123 keeps its first two digits. Letters pass through untouched here; it is the remittance that
  // refuses them.
  for (const auto& [entrada, esperado] : std::map<QString, QString>{
           {QStringLiteral("009"), QStringLiteral("09")},
           {QStringLiteral("123"), QStringLiteral("12")},
           {QStringLiteral("ABC"), QStringLiteral("ABC")}}) {
    t.SetCarteira(entrada);
    EXPECT_EQ(t.Carteira(), esperado) << entrada.toStdString();
  }
}

TEST_F(Bradesco, NossoNumeroCheckDigit) {
  // 0900000000002: 2x2 + 9x7 = 67, remainder 1 -> "P"; 0900000000123 -> 9;
  // 0900000000026: 6x2 + 2x3 + 9x7 = 81, remainder 4 -> 7; 0900000000007:
  // 14 + 63 = 77, remainder 0 -> "0".
  const std::vector<std::pair<QString, QString>> casos = {{QStringLiteral("2"), QStringLiteral("P")},
                                            {QStringLiteral("123"), QStringLiteral("9")},
                                            {QStringLiteral("26"), QStringLiteral("7")},
                                            {QStringLiteral("7"), QStringLiteral("0")}};
  // The digit is 11 minus the remainder of the weighted sum, with weights 2 to 7 repeating from
  // the right over wallet plus number. For 123: 3x2 + 2x3 + 1x4 + 9x7 = 79, remainder 2, digit 9.
  // Remainders 0 and 1 are the special cases "0" and "P", which is why the result is text and not
  // a number.
  for (const auto& [nn, dv] : casos) {
    TVOZaTitulo& t = Titulo("09", nn.toLatin1().constData());
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), dv) << nn.toStdString();
  }
  // The loop above added one title per case, so index 0 is number 2 and index 1 is number 123.
  // Reordering the cases would break these lines.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(*boleto.ListadeBoletos()[0]), QStringLiteral("09/00000000002-P"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(*boleto.ListadeBoletos()[1]), QStringLiteral("09/00000000123-9"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(*boleto.ListadeBoletos()[0]), QStringLiteral("1234-5/0012345-6"));
}

TEST_F(Bradesco, BarCodeAndDigitableLine) {
  TVOZaTitulo& t = Titulo("09", "123");
  t.SetVencimento(Dia(2025, 3, 10));
  t.SetValorDocumento(Currency(150));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  // Read in pieces: 237, currency 9, check digit 5, due factor 1016, amount 0000015000, agency
  // 1234, wallet 09, number 00000000123, account 0012345 and a closing 0. The factor count
  // restarted at 1000 on 22 February 2025, and 10 March is 16 days later. The 43 other digits
  // weigh 391 in modulo 11, remainder 6, hence 5.
  EXPECT_EQ(cb, QStringLiteral("23795101600000150001234090000000012300123450"));
  // The typed line reorders the same digits and adds three modulo 10 digits. The first block is
  // 2379 plus 12340; its weighted digits add up to 35, so its own digit is 5. The general check
  // digit stands alone before the factor and amount.
  EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(cb, t),
            QStringLiteral("23791.23405 90000.000019 23001.234501 5 10160000015000"));

  // Without a due date the factor is 0000.
  TVOZaTitulo& semVencimento = Titulo("09", "123");
  semVencimento.SetValorDocumento(Currency(150));
  // Offset 5, length 4 is the factor, right after bank, currency and check digit.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(semVencimento).mid(5, 4), QStringLiteral("0000"));
}

TEST_F(Bradesco, OccurrenceTablesFollowTheLayout) {
  // The same code can mean different things in the two layouts, so the tables depend on
  // LayoutRemessa at the time of the call. Code 24 is a rejected entry for an irregular CEP under
  // 400 and a withdrawal from the notary's office under 240.
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(Banco().CodOcorrenciaToTipo(24), toRetornoEntradaRejeitaCEPIrregular);
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRemessaTransferenciaCarteira), QStringLiteral("02"));
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(Banco().CodOcorrenciaToTipo(24), toRetornoRetiradoDeCartorio);
  EXPECT_EQ(Banco().CodOcorrenciaToTipo(48), toRemessaTransferenciaCarteira);
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRemessaTransferenciaCarteira), QStringLiteral("48"));
  // Common code 20 and the 240 code 46 share a kind: the layout's code wins.
  const TVOZaTipoOcorrencia sustar = Banco().CodOcorrenciaToTipo(20);
  EXPECT_EQ(sustar, toRetornoRecebimentoInstrucaoSustarProtesto);
  // The trip from code to kind and back is therefore not an identity: 20 goes in and 46 comes out.
  // Code that stores the kind and writes the code again has to expect this.
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(sustar), QStringLiteral("46"));
  EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(sustar), QString::fromUtf8("46-Instrução para Cancelar Protesto Confirmada"));
  for (TVOZaLayoutRemessa l : {c400, c240}) {
    boleto.LayoutRemessa = l;
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(6), toRetornoLiquidado);
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06-Liquidação Normal"));
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    // The kind for "other occurrences" still yields the code 02, though its description below is
    // the unknown text. Code and description have to be asked for separately.
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
    // An unknown code reads as unknown, never as "02-Entrada Confirmada".
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QString::fromUtf8("Ocorrência desconhecida"));
  }
  // The loop ends on c240, so these two lookups run under the 240 layout. They use the remittance
  // table, where 20 means registering a title, whereas the return table above gives a protest
  // instruction for 20.
  EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(22), toRemessaTransfCessaoCreditoIDProd10);
  EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(20), toRemessaRegistrar);
}

TEST_F(Bradesco, MotiveTexts) {
  struct Caso {
    TVOZaTipoOcorrencia tipo;
    int motivo;
    const char* texto;
  };
  // The texts are compared whole, separators included, and those differ from entry to entry
  // ("00-", "10=", none at all). A motive without a text of its own in the table for its kind
  // falls back to the motive padded to two digits plus " - Outros Motivos", as 16 and 3 show. The
  // same number reads differently by kind: 0 is "Titulo pago com dinheiro" for one and "Pago com
  // dinheiro" for another.
  for (const Caso& c : {Caso{toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
                        Caso{toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
                        Caso{toRetornoLiquidado, 16, "16 - Outros Motivos"},
                        Caso{toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
                        Caso{toRetornoLiquidadoEmCartorio, 0, "00-Pago com dinheiro"},
                        Caso{toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
                        Caso{toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
                        Caso{toRetornoBaixaRejeitada, 7, "07-Agencia\\Conta\\Digito invalidos"},
                        Caso{toRetornoRegistroRecusado, 8, "Nosso numero invalido"},
                        Caso{toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Bradesco Expresso"},
                        Caso{toRetornoVencimentoAlterado, 3, "03 - Outros Motivos"}})
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.texto)) << c.texto;
}

// ---- Remittance ----

TEST_F(Bradesco, Remessa400MatchesTheHandMadeFile) {
  BradescoCenario::CriarTitulos(boleto);
  // These subfolders do not exist in the fresh temporary folder, so writing the remittance has to
  // create them. The layout is not set in this test: the component as prepared writes the 400 one.
  boleto.DirArqRemessa = pasta.path() + QStringLiteral("/remessa/237");
  boleto.NomeArqRemessa = QStringLiteral("r400.rem");
  const QString arquivo = boleto.GerarRemessa(7);
  EXPECT_EQ(arquivo, boleto.DirArqRemessa + QStringLiteral("/r400.rem"));
  EXPECT_GOLDEN(QStringLiteral("bradesco_remessa_400.rem"), LerArquivo(arquivo));

  // The second run uses the same sequence number and name, so it replaces the first file; the
  // reference comparison has to be done before this point.
  boleto.RemoveAcentosArqRemessa = true;
  const QByteArray semAcentos = LerArquivo(boleto.GerarRemessa(7));
  EXPECT_TRUE(semAcentos.contains("JOAO DA SILVA"));
  // The file holds one byte per letter, and 0xC3 is "Ã" in that encoding, the letter "João" would
  // have in upper case. The same byte also opens accented letters in UTF-8, so its absence speaks
  // against both.
  EXPECT_FALSE(semAcentos.contains('\xC3'));
}

TEST_F(Bradesco, Remessa240MatchesTheHandMadeFile) {
  BradescoCenario::CriarTitulos(boleto);
  boleto.LayoutRemessa = c240;
  boleto.DirArqRemessa = pasta.path();
  boleto.NomeArqRemessa = QStringLiteral("r240.rem");
  // Sequence number 7 is part of the bytes compared, so changing the argument would break the
  // match with the reference file.
  EXPECT_GOLDEN(QStringLiteral("bradesco_remessa_240.rem"), LerArquivo(boleto.GerarRemessa(7)));

  // Slips pre-printed by the bank carry issuing code 3 in positions 61-62 of segment P.
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  // Index 2 is the third line: file header, batch header, then segment P of the first title.
  const QByteArray p = LerArquivo(boleto.GerarRemessa(7)).split('\n').at(2);
  EXPECT_EQ(p.mid(60, 2), QByteArray("33"));
  // Splitting at LF leaves the CR on the line, so 240 positions measure 241 bytes.
  EXPECT_EQ(p.size(), 241);
}

// Titles that take the branches the three of the hand-made files do not:
// protest and write-off days, interest, a percentage discount, a fine date,
// the other species, occurrences, payer kinds and message lines, a second
// beneficiary digit.  The files were kept from the record tables these
// remittances were first written with, so that writing the records in place
// gives the same bytes.
TEST_F(Bradesco, RemittancesOfVariedTitlesKeepTheirBytes) {
  // From here to the two comparisons each value shapes the reference files, so a changed value, a
  // title moved or one added calls for new files.
  boleto.Cedente().ResponEmissao = tbCliEmite;
  BradescoCenario::CriarTitulos(boleto);
  TVOZaTitulo& a = Titulo("09", "77");
  a.NumeroDocumento = QStringLiteral("nf-2001");
  a.SeuNumero = QStringLiteral("seu nº 1");
  a.SetVencimento(Dia(2025, 6, 30));
  a.DataDocumento = Dia(2025, 6, 1);
  // Raw amounts count ten-thousandths, so this is 1234.5670, with a part smaller than a cent. The
  // files have to bring it to whole cents, and the reference bytes fix how. The same scale makes
  // 12300 below 1.23 and 45600 4.56.
  a.SetValorDocumento(Currency::FromRaw(12345670));
  a.EspecieDoc = QStringLiteral("ds");
  a.Aceite = atSim;
  a.CaracTitulo = tcVinculada;
  a.SetCodigoMora(QStringLiteral("2"));
  a.ValorMoraJuros = Currency::FromRaw(12300);
  a.DataMoraJuros = Dia(2025, 7, 1);
  a.ValorDesconto = Currency::FromRaw(45600);
  a.DataDesconto = Dia(2025, 6, 20);
  a.TipoDesconto = tdPercentualAteDataInformada;
  a.ValorIOF = Currency::FromRaw(7800);
  a.ValorAbatimento = Currency::FromRaw(9900);
  a.ValorDescontoAntDia = Currency::FromRaw(1100);
  a.PercentualMulta = 3.75;
  a.DataMulta = Dia(2025, 7, 5);
  a.SetTipoDiasProtesto(diUteis);
  a.SetDiasDeProtesto(12);
  a.Instrucao1 = QStringLiteral("00");
  a.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  // Six lines are given, and the text of the last says it is not to be written; nothing but the
  // comparison with the reference files checks that.
  a.Mensagem = {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três"), QStringLiteral("quatro"),
                QStringLiteral("cinco"), QStringLiteral("seis, não escrita")};
  BradescoCenario::Sacado(a, pOutras, "12.345.678/0001-95", "Cooperativa Ação", "Travessa do Ouvidor", "s/n",
                          "fundos", "Centro Histórico", "01001-000");
  TVOZaTitulo& b = Titulo("09", "78");
  b.NumeroDocumento = QStringLiteral("NF2002");
  b.SetVencimento(Dia(2025, 7, 31));
  b.DataDocumento = Dia(2025, 7, 1);
  b.SetValorDocumento(Currency(80));
  b.EspecieDoc = QStringLiteral("FAT");
  b.DataBaixa = Dia(2025, 9, 14);
  b.Instrucao2 = QStringLiteral("3");
  // A discount date without a discount amount: the title has to be written according to both, not
  // on the strength of the date alone.
  b.DataDesconto = Dia(1999, 12, 31);
  b.CarteiraEnvio = tceBanco;
  b.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
  BradescoCenario::Sacado(b, pJuridica, "11444777000161", "Mercado Dois", "Av Sete", "7", "", "Sé", "80000000");
  TVOZaTitulo& c = Titulo("09", "79");
  c.NumeroDocumento = QStringLiteral("NF2003");
  c.SetVencimento(Dia(2025, 8, 15));
  c.DataDocumento = Dia(2025, 8, 1);
  c.SetValorDocumento(Currency::FromRaw(10000));
  c.EspecieDoc = QStringLiteral("XY");
  c.PercentualMulta = 2;
  // The protest is given here as a date, ten days after the due date of 15 August, whereas the
  // first title gives it as a number of working days.
  c.SetDataProtesto(Dia(2025, 8, 25));
  c.Instrucao1 = QStringLiteral("7");
  c.OcorrenciaOriginal.Tipo = toRemessaProtestar;
  c.Mensagem = {QStringLiteral("só uma linha")};
  BradescoCenario::Sacado(c, pFisica, "529.982.247-25", "Sem Documento", "", "", "", "", "70040-010");

  boleto.DirArqRemessa = pasta.path();
  boleto.NomeArqRemessa = QStringLiteral("v400.rem");
  EXPECT_GOLDEN(QStringLiteral("bradesco_remessa_400_variada.rem"), LerArquivo(boleto.GerarRemessa(42)));
  boleto.LayoutRemessa = c240;
  // Changed between the two files, so the two-character account digit affects the 240 remittance
  // alone. Setting it earlier would put it into the 400 run as well.
  boleto.Cedente().ContaDigito = QStringLiteral("7x");
  boleto.NomeArqRemessa = QStringLiteral("v240.rem");
  EXPECT_GOLDEN(QStringLiteral("bradesco_remessa_240_variada.rem"), LerArquivo(boleto.GerarRemessa(42)));
}

TEST_F(Bradesco, ValuesCannotAddRecords) {
  TVOZaTitulo& t = Titulo("09", "5");
  // After the line break come 400 characters, "1" and 399 X, exactly the length of a 400 record
  // that starts like a detail. Written through as it stands, it would be read as one more title.
  t.Sacado.NomeSacado = QStringLiteral("Ana\r\n1") + QString(399, QLatin1Char('X'));
  t.Mensagem = {QStringLiteral("linha\r\n2"), QStringLiteral("outra\nlinha")};
  t.SetVencimento(Dia(2025, 3, 10));
  boleto.DirArqRemessa = pasta.path();
  for (TVOZaLayoutRemessa l : {c400, c240}) {
    boleto.LayoutRemessa = l;
    boleto.NomeArqRemessa = l == c400 ? QStringLiteral("c.400") : QStringLiteral("c.240");
    const QByteArray bytes = LerArquivo(boleto.GerarRemessa(1));
    const QList<QByteArray> linhas = bytes.split('\n');
    const int tamanho = l == c400 ? 400 : 240;
    // One title makes 4 lines in the 400 layout (header, detail, message record, trailer) and 7 in
    // the 240 layout (two headers, three segments, two trailers). The 1 added is the empty piece
    // that splitting leaves after the final line break.
    EXPECT_EQ(linhas.size(), (l == c400 ? 4 : 7) + 1);
    // The loop stops before that empty piece; each real line is its record plus the CR left by the
    // split.
    for (int i = 0; i + 1 < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), tamanho + 1) << i;
  }
}

// Letters that grow when upper-cased ("ß", "ﬁ"), a character outside the
// basic plane and text longer than every field must never move a position.
TEST_F(Bradesco, EveryRecordKeepsItsWidthInBytes) {
  // Text that changes length on conversion is the point here: "ß" is one letter in and two out,
  // the emoji is two UTF-16 units and four UTF-8 bytes in and one "?" out. Cutting or padding to a
  // field's width before converting would shift the positions after it.
  const QString hostil = QString::fromUtf8("Müßiggang ﬁ \xF0\x9F\x98\x80 ") + QString(60, QLatin1Char('n'));
  boleto.Cedente().Nome = hostil;
  for (int i = 0; i < 3; ++i) {
    TVOZaTitulo& t = Titulo("09", "5");
    t.SetVencimento(Dia(2025, 3, 10));
    t.SetValorDocumento(Currency(10));
    t.SeuNumero = t.NumeroDocumento = hostil;
    t.Mensagem = {hostil, hostil, hostil, hostil, hostil};
    t.Sacado.NomeSacado = t.Sacado.Logradouro = t.Sacado.Numero = t.Sacado.Complemento = hostil;
    t.Sacado.Bairro = t.Sacado.Cidade = hostil;
  }
  boleto.DirArqRemessa = pasta.path();
  for (bool semAcentos : {false, true}) {
    boleto.RemoveAcentosArqRemessa = semAcentos;
    for (TVOZaLayoutRemessa l : {c400, c240}) {
      boleto.LayoutRemessa = l;
      boleto.NomeArqRemessa = QStringLiteral("h.rem");
      const QByteArray bytes = LerArquivo(boleto.GerarRemessa(1));
      // An ASSERT because the next line removes two bytes without looking at them.
      ASSERT_TRUE(bytes.endsWith("\r\n"));
      // With the last line break removed, the split gives one piece per record and no empty one at
      // the end; the pieces before the last still carry their CR, which the loop strips.
      const QList<QByteArray> linhas = bytes.chopped(2).split('\n');
      // Three titles with messages: in the 400 layout, header and trailer plus two records each, 8
      // lines; in the 240 layout, two headers and two trailers plus three segments each, 13.
      EXPECT_EQ(linhas.size(), l == c400 ? 2 + 3 * 2 : 4 + 3 * 3);
      for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray linha = i + 1 < linhas.size() ? linhas[i].chopped(1) : linhas[i];
        EXPECT_EQ(linha.size(), l == c400 ? 400 : 240) << "layout " << int(l) << " linha " << i + 1;
        EXPECT_FALSE(linha.contains('\r')) << i + 1;
      }
      // The payer's name, one byte per letter: upper-cased in the 400 layout
      // only, "ß" as "ss", the ligature as "fi", the emoji as one "?".
      if (semAcentos) continue;
      // In the 400 layout this is the first detail, positions 235-274. In the 240 layout the name
      // is in the second segment, the fourth line after two headers and the first segment,
      // positions 34-73.
      const QByteArray nome = l == c400 ? linhas[1].mid(234, 40) : linhas[3].mid(33, 40);
      // The converted start takes 16 bytes, blank at the end included, so 24 of the 60 letters "n"
      // fill the 40 positions and the others are cut.
      EXPECT_EQ(nome, (l == c400 ? QByteArray("M\xDCSSIGGANG FI ? ") + QByteArray(24, 'N')
                                 : QByteArray("M\xFCssiggang fi ? ") + QByteArray(24, 'n')));
    }
  }
}

// A value too wide or out of range has to stop the whole remittance, since cutting it would put a
// different account or amount in the file.
TEST_F(Bradesco, RemittanceRefusesWhatItsFieldsCannotHold) {
  struct Caso {
    const char* nome;
    TVOZaLayoutRemessa layout;
    std::function<void(TVOZaBoleto&, TVOZaTitulo&)> preparar;
    const char* mensagem;
  };
  // Limits follow the layout: the account has 7 positions in the 400 file and 12 in the 240 one,
  // hence 8 and 13 digits in the two cases. The amount is one cent above the largest allowed. The
  // 64-bit factor is needed because 100000000 x 10000 does not fit in a 32-bit int.
  const std::vector<Caso> casos = {
      {"agência de 6 dígitos", c400, [](TVOZaBoleto& b, TVOZaTitulo&) { b.Cedente().SetAgencia(QStringLiteral("123456")); },
       "Agência \"123456\" maior que as 5 posições do arquivo."},
      {"agência de 6 dígitos (240)", c240, [](TVOZaBoleto& b, TVOZaTitulo&) { b.Cedente().SetAgencia(QStringLiteral("123456")); },
       "Agência \"123456\" maior que as 5 posições do arquivo."},
      {"conta de 8 dígitos", c400, [](TVOZaBoleto& b, TVOZaTitulo&) { b.Cedente().SetConta(QStringLiteral("12345678")); },
       "Conta \"12345678\" maior que as 7 posições do arquivo."},
      {"conta de 13 dígitos (240)", c240,
       [](TVOZaBoleto& b, TVOZaTitulo&) { b.Cedente().SetConta(QStringLiteral("1234567890123")); },
       "Conta \"1234567890123\" maior que as 12 posições do arquivo."},
      {"valor de 100 milhões", c400,
       [](TVOZaBoleto&, TVOZaTitulo& t) { t.SetValorDocumento(Currency::FromRaw(std::int64_t(100000000) * 10000)); },
       "Valor do título 100000000,00 acima do limite do boleto (99.999.999,99)."},
      {"valor de 100 milhões (240)", c240,
       [](TVOZaBoleto&, TVOZaTitulo& t) { t.SetValorDocumento(Currency::FromRaw(std::int64_t(100000000) * 10000)); },
       "Valor do título 100000000,00 acima do limite do boleto (99.999.999,99)."},
      {"valor negativo", c400, [](TVOZaBoleto&, TVOZaTitulo& t) { t.SetValorDocumento(Currency(-1)); },
       "Valor do título negativo: -1,00."},
      {"desconto negativo", c400, [](TVOZaBoleto&, TVOZaTitulo& t) { t.ValorDesconto = Currency(-1); },
       "Remessa: valor negativo nas posições 180-192 do registro Bradesco 400 detalhe."},
      {"carteira com letras", c400, [](TVOZaBoleto&, TVOZaTitulo& t) { t.SetCarteira(QStringLiteral("ABC")); },
       "Carteira \"ABC\" inválida: informe somente números."},
      {"carteira com letras (240)", c240, [](TVOZaBoleto&, TVOZaTitulo& t) { t.SetCarteira(QStringLiteral("ABC")); },
       "Carteira \"ABC\" inválida: informe somente números."},
      {"código do cedente de 21 dígitos", c400,
       [](TVOZaBoleto& b, TVOZaTitulo&) { b.Cedente().CodigoCedente = QString(21, QLatin1Char('7')); },
       "Remessa: o valor \"777777777777777777777\" não cabe nas posições 27-46 (20 dígitos) do registro Bradesco 400 "
       "header."},
  };
  boleto.DirArqRemessa = pasta.path();
  for (const Caso& c : casos) {
    // A component of its own per case, so one case's wrong agency or account cannot cause the
    // refusal of the next.
    TVOZaBoleto b;
    BradescoCenario::PrepararComponente(b);
    b.DirArqRemessa = pasta.path();
    b.NomeArqRemessa = QStringLiteral("recusada.rem");
    b.LayoutRemessa = c.layout;
    TVOZaTitulo& t = *b.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("9"));
    t.SetNossoNumero(QStringLiteral("5"));
    t.SetVencimento(Dia(2025, 3, 10));
    t.SetValorDocumento(Currency(10));
    t.Sacado.CEP = QStringLiteral("80000-000");  // refused for the case's reason alone
    t.Sacado.NomeSacado = QStringLiteral("Cliente");
    t.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    // Runs after the valid values are in place, so its change overrides them and is the one thing
    // wrong with the title.
    c.preparar(b, t);
    // The message is compared whole, with the offending value and the positions in it, so a
    // refusal for some other reason fails the test.
    EXPECT_EQ(MensagemErro([&] { b.GerarRemessa(1); }), QString::fromUtf8(c.mensagem)) << c.nome;
    // A refusal has to leave no file behind, not even a partial one. The cases share this name, so
    // a file left by one would also fail those after it.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("recusada.rem")))) << c.nome;
  }
  // Zeros on the left of the account give up their place.
  boleto.Cedente().SetConta(QStringLiteral("000012345"));
  TVOZaTitulo& t = Titulo("09", "5");
  t.SetValorDocumento(Currency(10));
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).mid(36, 7), QStringLiteral("0012345"));
  t.SetValorDocumento(Currency::FromRaw(std::int64_t(100000000) * 10000));
  // The bar code builder refuses the amount by itself; the check is not left to the remittance
  // alone.
  EXPECT_FALSE(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(t); }).isEmpty());
}

TEST_F(Bradesco, Remessa240RefusesMoreThan99999Records) {
  // 2 headers + 3 segments per title + 2 trailers: 33331 titles make 99997 records, 33332 make 100000.
  for (int i = 0; i < 33332; ++i) {
    TVOZaTitulo& t = Titulo("09", "5");
    t.SetValorDocumento(Currency(1));
  }
  // The record builders are called directly, without writing a file, in the order a remittance
  // needs: header first, then titles.
  boleto.Banco().GerarRegistroHeader240(1);
  TListadeBoletos& lista = boleto.ListadeBoletos();
  // This is the 33331st title. Its three records of 240 are joined by two line breaks of two
  // bytes, and the last record has no break of its own: 724 characters.
  EXPECT_EQ(Banco().GerarRegistroTransacao240(*lista[33330]).size(), 3 * 240 + 2 * 2);
  // The title's own segments would be records 99996 to 99998; it is refused because the two
  // trailers would bring the total to 100000. Just two titles are written here, so the limit has
  // to come from the title's place in the list and not from a count of calls.
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao240(*lista[33331]); }),
            QString::fromUtf8("A remessa CNAB 240 passa de 99999 registros: divida os títulos em mais de uma remessa."));
}

// The FEBRABAN rules, computed here on their own: 44 digits, the general
// check digit by modulo 11 (weights 2 to 9 from the right, 0, 10 and 11 give
// 1), the typed line made of the code's pieces with modulo 10 digits.
TEST_F(Bradesco, BarCodesOfAThousandTitlesFollowFebraban) {
  // The digit is a second calculation made apart from the component's, so an error there is not
  // repeated here. For the code of the 150.00 title above, the 43 digits without the check digit
  // add up to 391; 391 % 11 is 6 and 11 - 6 gives 5.
  auto modulo11 = [](const QString& d) {
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
      soma += d.at(i).digitValue() * peso;
      peso = peso == 9 ? 2 : peso + 1;
    }
    // The remainder runs from 0 to 10, so this runs from 11 down to 1; remainders 0 and 1 give 11
    // and 10, neither of them a single digit, and both become 1.
    const int dv = 11 - soma % 11;
    return dv == 0 || dv == 10 || dv == 11 ? 1 : dv;
  };
  auto modulo10 = [](const QString& d) {
    int soma = 0, peso = 2;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
      const int p = d.at(i).digitValue() * peso;
      // Adds the digits of the product, not the product: 7 x 2 = 14 counts as 5. The second
      // remainder on the return line turns a 10 into 0 when the sum is a multiple of ten.
      soma += p / 10 + p % 10;
      peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
  };
  // A fixed seed instead of the clock, so a failing title comes up again when the same build is
  // run.
  std::uint32_t semente = 12345;
  auto proximo = [&](std::uint32_t n) {
    // The unsigned arithmetic wraps by definition. The low eight bits are dropped because they
    // repeat with short periods in this kind of generator; what is left is below 2^24, and the
    // result lies between 0 and n - 1.
    semente = semente * 1103515245u + 12345u;
    return (semente >> 8) % n;
  };
  for (int i = 0; i < 1000; ++i) {
    TVOZaTitulo& t = Titulo(proximo(2) ? "09" : "06", QByteArray::number(proximo(99999999) + 1).constData());
    // 3 July 2000 has factor 1000 and the last day reachable, 8999 days on, is 21 February 2025
    // with factor 9999. The dates thus cover the four-digit factors up to the day before the count
    // restarts.
    t.SetVencimento(Dia(2000, 7, 3).addDays(proximo(9000)));
    // Half the amounts stay under 1000.00; the others reach 99998 x 100000 + 99999 = 9999899999
    // cents, filling the ten digits of the amount while staying under the limit. The product needs
    // 64 bits.
    const std::int64_t centavos = proximo(2) ? proximo(100000) : std::int64_t(proximo(99999)) * 100000 + proximo(100000);
    // Cents to ten-thousandths, the unit of a raw amount.
    t.SetValorDocumento(Currency::FromRaw(centavos * 100));
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(cb.size(), 44) << i;
    ASSERT_TRUE(SoNumeros(cb)) << cb.toStdString();
    EXPECT_EQ(cb.left(4), QStringLiteral("2379"));
    // The check digit is left out of its own calculation: the four digits before it are joined to
    // the 39 after it.
    EXPECT_EQ(cb.mid(4, 1).toInt(), modulo11(cb.left(4) + cb.mid(5))) << cb.toStdString();
    EXPECT_EQ(cb.mid(9, 10).toLongLong(), centavos) << cb.toStdString();
    EXPECT_EQ(cb.mid(19, 4), boleto.Cedente().Agencia().right(4));
    EXPECT_EQ(cb.mid(23, 2), t.Carteira());
    EXPECT_EQ(cb.mid(25, 11), t.NossoNumero());
    const QString linha = boleto.Banco().MontarLinhaDigitavel(cb, t);
    // Without dots and blanks 47 digits remain: blocks of 9, 10 and 10 with a modulo 10 digit
    // each, the general digit, then 14 for factor and amount.
    const QString d = QString(linha).remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    ASSERT_EQ(d.size(), 47) << linha.toStdString();
    // The typed line does not follow the order of the bar code. Its first block takes digits 1-4
    // and 20-24, the next two take 25-34 and 35-44, and the factor and amount, digits 6-19, come
    // last. Together with the general digit, the 44 digits are covered once.
    EXPECT_EQ(d.left(9), cb.left(4) + cb.mid(19, 5));
    EXPECT_EQ(d.mid(9, 1).toInt(), modulo10(d.left(9)));
    EXPECT_EQ(d.mid(10, 10), cb.mid(24, 10));
    EXPECT_EQ(d.mid(20, 1).toInt(), modulo10(d.mid(10, 10)));
    EXPECT_EQ(d.mid(21, 10), cb.mid(34, 10));
    EXPECT_EQ(d.mid(31, 1).toInt(), modulo10(d.mid(21, 10)));
    EXPECT_EQ(d.mid(32, 1), cb.mid(4, 1));
    EXPECT_EQ(d.mid(33), cb.mid(5, 14));
  }
}

TEST_F(Bradesco, Remessa400Instructions) {
  TVOZaTitulo& t = Titulo("09", "5");
  t.SetVencimento(Dia(2025, 3, 10));
  t.Instrucao1 = QStringLiteral("5");
  t.Instrucao2 = QStringLiteral("7");
  boleto.DirArqRemessa = pasta.path();
  boleto.NomeArqRemessa = QStringLiteral("i.rem");
  // Each call writes the file again from the title as it stands. The header takes 400 bytes and
  // its line break 2, so offset 402 + 156 is position 157 of the first detail, where the two
  // instruction codes begin.
  auto instrucoes = [&] { return QString::fromLatin1(LerArquivo(boleto.GerarRemessa(1)).mid(402 + 156, 4)); };
  // The steps from here on add to the same title and nothing is reset, so each result shows which
  // setting wins over those before it. With neither dates nor occurrence, the two instructions are
  // just padded to two digits.
  EXPECT_EQ(instrucoes(), QStringLiteral("0507"));
  t.DataBaixa = Dia(2025, 3, 25);
  // A write-off date replaces both instructions with 07 and the days after the due date: 25 - 10 =
  // 15.
  EXPECT_EQ(instrucoes(), QStringLiteral("0715"));
  t.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
  // The occurrence wins over the write-off date, which is still set.
  EXPECT_EQ(instrucoes(), QStringLiteral("9999"));
  t.SetDataProtesto(Dia(2025, 3, 10));  // the due date itself is no protest
  EXPECT_EQ(instrucoes(), QStringLiteral("9999"));
  t.SetDataProtesto(Dia(2025, 3, 13));
  // Three days after the due date: 05 and 03. The protest wins over the occurrence and the
  // write-off date, both still in place.
  EXPECT_EQ(instrucoes(), QStringLiteral("0503"));
}

// ---- Return files ----

// A line of the given size with texts placed at 1-based positions.
QString Linha(int tamanho, std::initializer_list<std::pair<int, QString>> campos) {
  QString l(tamanho, QLatin1Char(' '));
  for (const auto& [pos, texto] : campos) l.replace(pos - 1, texto.size(), texto);
  return l;
}

// The fields the reader's tests look for: file date at 95 and credit date at 380 as day, month and
// two-digit year, and the file number at 109. The bank can be changed to build another bank's
// file.
QString Header400(const QString& banco = QStringLiteral("237")) {
  return Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                     {27, QStringLiteral("00000000000004567890")},
                     {47, QStringLiteral("LOJA TARV LTDA")},
                     {77, banco},
                     {80, QStringLiteral("BRADESCO")},
                     {95, QStringLiteral("050325")},
                     {109, QStringLiteral("00042")},
                     {380, QStringLiteral("060325")},
                     {395, QStringLiteral("000001")}});
}

// Amounts are 13 digits in cents, so the 15000 at 153 is 150.00. Motives start at 319 and come in
// pairs of digits. The agency has to be four characters, as the account follows at 30; a longer
// one would be overwritten by it.
QString Detalhe400(const QString& ocorrencia, const QString& motivos, const QString& extra = QString(),
                   const QString& agencia = QStringLiteral("1234")) {
  QString l = Linha(400, {{1, QStringLiteral("1")},
                          {2, QStringLiteral("02")},
                          {4, QStringLiteral("11222333000181")},
                          {22, QStringLiteral("009")},
                          {26, agencia},
                          {30, QStringLiteral("0012345")},
                          {37, QStringLiteral("6")},
                          {38, QStringLiteral("T1")},
                          {71, QStringLiteral("00000000123")},
                          {109, ocorrencia},
                          {111, QStringLiteral("070325")},
                          {117, QStringLiteral("NF1001")},
                          {147, QStringLiteral("100325")},
                          {153, QStringLiteral("0000000015000")},
                          {176, QStringLiteral("0000000000250")},
                          {254, QStringLiteral("0000000014750")},
                          {267, QStringLiteral("0000000000100")},
                          {296, QStringLiteral("080325")},
                          {319, motivos}});
  // Position 295 is a field of one character, the motive used by occurrence 19. A longer text
  // would push the rest of the line to the right.
  if (!extra.isEmpty()) l.replace(294, 1, extra);
  return l;
}

QString Trailer400() { return Linha(400, {{1, QStringLiteral("9")}}); }

// Return files are one byte per letter, so the text is converted only after the lines are joined.
// The last line gets its line break too.
QByteArray Arquivo(const QStringList& linhas) { return TextoParaAnsi(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

// QBuffer takes a pointer to a byte array it may write to, hence the copy. Copy and buffer live
// until the end of this function, which covers the whole reading.
void LerDe(TVOZaBoleto& b, const QByteArray& conteudo) {
  QByteArray dados = conteudo;
  QBuffer buffer(&dados);
  buffer.open(QIODevice::ReadOnly);
  buffer.seek(buffer.size());  // a stream at its end is read from the start
  b.LerRetorno(&buffer);
}

TEST_F(Bradesco, Retorno400TitlesOccurrencesAndMotives) {
  // Six lines between header and trailer, five titles: the one of type 7 adds none. The
  // occurrences are chosen for the different ways a motive is read.
  LerDe(boleto, Arquivo({Header400(),
                         Detalhe400(QStringLiteral("06"), QStringLiteral("0000000000")),
                         Detalhe400(QStringLiteral("03"), QStringLiteral("0848000000")),
                         Linha(400, {{1, QStringLiteral("7")}}),
                         Detalhe400(QStringLiteral("28"), QStringLiteral("0000000000")),
                         Detalhe400(QStringLiteral("19"), QStringLiteral("0000000000"), QStringLiteral("A")),
                         Detalhe400(QStringLiteral("02"), QStringLiteral("00")),
                         Trailer400()}));
  EXPECT_EQ(boleto.LayoutRemessa, c400);
  EXPECT_EQ(boleto.DataArquivo, Dia(2025, 3, 5));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataCreditoLanc, Dia(2025, 3, 6));
  TListadeBoletos& l = boleto.ListadeBoletos();
  ASSERT_EQ(l.Count(), 5);

  const TVOZaTitulo& pago = *l[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), QString::fromUtf8("06-Liquidação Normal"));
  // Five pairs of zeros give one "00", not five: for a paid title the first zero motive has a
  // meaning of its own, paid in cash.
  EXPECT_EQ(pago.MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Titulo pago com dinheiro")});
  EXPECT_EQ(pago.Carteira(), QStringLiteral("09"));
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("00000000123"));
  EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("T1"));
  EXPECT_EQ(pago.NumeroDocumento.trimmed(), QStringLiteral("NF1001"));
  EXPECT_EQ(pago.Vencimento(), Dia(2025, 3, 10));
  EXPECT_EQ(pago.DataOcorrencia, Dia(2025, 3, 7));
  EXPECT_EQ(pago.DataCredito, Dia(2025, 3, 8));
  // Cents in the file become ten-thousandths in the component: 250 is 2.50, raw 25000, and 14750
  // is 147.50, raw 1475000.
  EXPECT_EQ(pago.ValorDocumento(), Currency(150));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1475000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency(1));

  EXPECT_EQ(l[1]->OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  // 0848000000 is read in pairs: 08 and 48 are kept, and the zeros that fill up the field are not
  // taken as motives. Codes and descriptions stay in step, one for one.
  EXPECT_EQ(l[1]->MotivoRejeicaoComando, (QStringList{QStringLiteral("08"), QStringLiteral("48")}));
  EXPECT_EQ(l[1]->DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("Nosso numero invalido"), QStringLiteral("CEP invalido")}));
  // Titles 2 to 4 show the other readings: occurrence 28 with zeros has no motive, 19 takes its
  // letter from position 295 and ignores the zeros at 319, and 02 reads a zero pair as accepted.
  EXPECT_EQ(l[2]->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Sem Motivo")});
  EXPECT_EQ(l[3]->MotivoRejeicaoComando, QStringList{QStringLiteral("A")});
  EXPECT_EQ(l[3]->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("A - Aceito")});
  EXPECT_EQ(l[4]->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Ocorrencia aceita")});
}

TEST_F(Bradesco, Retorno400WithoutDetailsOrDueDate) {
  LerDe(boleto, Arquivo({Header400(), Trailer400()}));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);

  QString semVencimento = Detalhe400(QStringLiteral("06"), QStringLiteral("0000000000"));
  // Offsets here count from 0, so 146 and 295 are positions 147 and 296, the due date and the
  // credit date. Zeros stand for no date and have to give an invalid one, not a failure.
  semVencimento.replace(146, 6, QStringLiteral("000000"));
  semVencimento.replace(295, 6, QStringLiteral("000000"));
  LerDe(boleto, Arquivo({Header400(), semVencimento, Trailer400()}));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
  EXPECT_FALSE(boleto.ListadeBoletos()[0]->Vencimento().isValid());
  EXPECT_FALSE(boleto.ListadeBoletos()[0]->DataCredito.isValid());
}

TEST_F(Bradesco, RetornoTakesTheBeneficiaryFromTheFile) {
  // Not prepared with a beneficiary or bank on purpose: with LeCedenteRetorno set, both have to
  // come from the file, the bank from the header's 237.
  TVOZaBoleto outro;
  outro.LeCedenteRetorno = true;
  LerDe(outro, Arquivo({Header400(), Detalhe400(QStringLiteral("06"), QStringLiteral("0000000000")), Trailer400()}));
  EXPECT_EQ(outro.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBradesco);
  const TVOZaCedente& c = outro.Cedente();
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(c.CodigoCedente, QStringLiteral("00000000000004567890"));
  EXPECT_EQ(c.Agencia(), QStringLiteral("1234"));
  // The 400 detail built above has no place for the agency's digit, as the account follows the
  // agency directly; it reads as "0".
  EXPECT_EQ(c.AgenciaDigito, QStringLiteral("0"));
  EXPECT_EQ(c.Conta(), QStringLiteral("0012345"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
  EXPECT_EQ(outro.ListadeBoletos().Count(), 1);
}

// The beneficiary's agency 1234-5 and account 12345-6 as the bank pads them.
QString Header240(const QString& cnpj = QStringLiteral("11222333000181"), const QString& tipo = QStringLiteral("2"),
                  const QString& agencia = QStringLiteral("01234"), const QString& conta = QStringLiteral("000000012345")) {
  // The first eight characters are the bank, batch 0000 and record type 0. Position 143 tells the
  // direction, 2 for a return and 1 for a remittance. Unlike in the 400 layout, dates have a
  // four-digit year.
  return Linha(240, {{1, QStringLiteral("23700000")},
                     {18, tipo},
                     {19, cnpj},
                     {33, QStringLiteral("00000000000004567890")},
                     {53, agencia},
                     {58, QStringLiteral("5")},
                     {59, conta},
                     {71, QStringLiteral("6")},
                     {73, QStringLiteral("LOJA TARV LTDA")},
                     {143, QStringLiteral("2")},
                     {144, QStringLiteral("05032025")},
                     {158, QStringLiteral("000042")}});
}

QString SegmentoT(const QString& ocorrencia, const QString& nn, const QString& motivos,
                  const QString& agencia = QStringLiteral("01234"), const QString& conta = QStringLiteral("000000012345")) {
  // Batch 0001, record type 3. Agency and account are repeated in each title, which lets a test
  // give one title an account different from the header's. The amounts have 15 digits, and the
  // motives start at 214.
  return Linha(240, {{1, QStringLiteral("23700013")},
                     {14, QStringLiteral("T")},
                     {16, ocorrencia},
                     {18, agencia},
                     {23, QStringLiteral("5")},
                     {24, conta},
                     {36, QStringLiteral("6")},
                     {46, nn},
                     {58, QStringLiteral("9")},
                     {59, QStringLiteral("NF1001")},
                     {74, QStringLiteral("10032025")},
                     {82, QStringLiteral("000000000015000")},
                     {106, QStringLiteral("T1")},
                     {199, QStringLiteral("000000000000250")},
                     {214, motivos}});
}

// Carries what was paid for the title of the segment T before it: interest at 18, amount received
// at 78, date of the occurrence at 138. The credit date is zeros, meaning none.
QString SegmentoU(const QString& recebido) {
  return Linha(240, {{1, QStringLiteral("23700013")},
                     {14, QStringLiteral("U")},
                     {18, QStringLiteral("000000000000100")},
                     {78, recebido},
                     {138, QStringLiteral("07032025")},
                     {146, QStringLiteral("00000000")}});
}

// Batch 9999 and record type 9 mark the end of the file.
QString Trailer240() { return Linha(240, {{1, QStringLiteral("23799999")}}); }

// A nosso número with letters is no number: its digits must not become
// another title's number (and settle that title's account).  An unknown
// occurrence reads as unknown.
TEST_F(Bradesco, ReturnNossoNumeroWithLettersMatchesNothing) {
  QString letras = Detalhe400(QStringLiteral("06"), QStringLiteral("0000000000"));
  letras.replace(70, 11, QStringLiteral("0000ABC0123"));
  LerDe(boleto, Arquivo({Header400(), letras, Detalhe400(QStringLiteral("99"), QStringLiteral("0000000000")),
                         Trailer400()}));
  TListadeBoletos& l = boleto.ListadeBoletos();
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l[0]->NossoNumero(), QString());
  EXPECT_EQ(l[1]->NossoNumero(), QStringLiteral("00000000123"));
  EXPECT_EQ(l[1]->OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
  EXPECT_EQ(l[1]->OcorrenciaOriginal.Descricao(), QString::fromUtf8("Ocorrência desconhecida"));

  // The same component reads a second file, in the other layout: the count of one below shows that
  // its titles replace the two from before and are not added to them.
  LerDe(boleto, Arquivo({Header240(), SegmentoT(QStringLiteral("06"), QStringLiteral("0000ABC0123"), QStringLiteral("00")),
                         SegmentoU(QStringLiteral("000000000014750")), Trailer240()}));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
  EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QString());
}

TEST_F(Bradesco, Retorno240SegmentsTAndU) {
  // The first segment U comes before any T, so its 999.99 belongs to no title and must not turn up
  // in the first one. After that each T opens a title and the U behind it completes it.
  LerDe(boleto, Arquivo({Header240(), SegmentoU(QStringLiteral("000000000099999")),
                         SegmentoT(QStringLiteral("06"), QStringLiteral("00000000123"), QStringLiteral("00")),
                         SegmentoU(QStringLiteral("000000000014750")),
                         SegmentoT(QStringLiteral("20"), QStringLiteral("00000000124"), QStringLiteral("  0848")),
                         SegmentoU(QStringLiteral("000000000000000")), Trailer240()}));
  EXPECT_EQ(boleto.LayoutRemessa, c240);
  EXPECT_EQ(boleto.DataArquivo, Dia(2025, 3, 5));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  // Reading a 240 file must not change the length of the title number, 11 digits in both layouts.
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 11);
  TListadeBoletos& l = boleto.ListadeBoletos();
  ASSERT_EQ(l.Count(), 2);
  const TVOZaTitulo& t1 = *l[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("00000000123"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("09"));
  EXPECT_EQ(t1.Vencimento(), Dia(2025, 3, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1475000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency(1));
  EXPECT_EQ(t1.DataOcorrencia, Dia(2025, 3, 7));
  EXPECT_FALSE(t1.DataCredito.isValid());
  EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Titulo pago com dinheiro")});

  const TVOZaTitulo& t2 = *l[1];
  // The file says 20; the code read back is 46, the 240 layout's own code for the same kind.
  EXPECT_EQ(t2.OcorrenciaOriginal.CodigoBanco(), QStringLiteral("46"));
  EXPECT_EQ(t2.ValorRecebido, Currency());
  // The blank pair ahead of 0848 is skipped, not read as a motive and not taken as the end of
  // them.
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{QStringLiteral("08"), QStringLiteral("48")}));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("08 - Outros Motivos"), QStringLiteral("48 - Outros Motivos")}));
}

// A day without titles is no titles; read as nobody's in particular, the
// beneficiary is the header's, agency and account too.
TEST_F(Bradesco, Retorno240EmptyDayAndTheBeneficiaryOfTheFile) {
  // A file with header and trailer alone is valid: the list is empty and the file number is still
  // taken.
  LerDe(boleto, Arquivo({Header240(), Trailer240()}));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  EXPECT_EQ(boleto.NumeroArquivo, 42);

  TVOZaBoleto outro;
  // Other numbers than the prepared beneficiary's, so they can come from nowhere but the file. The
  // fields are brought to the component's widths: 04321 becomes 4321, and 000000054321 becomes
  // 0054321.
  outro.LeCedenteRetorno = true;
  LerDe(outro, Arquivo({Header240(QStringLiteral("11222333000181"), QStringLiteral("2"), QStringLiteral("04321"),
                                  QStringLiteral("000000054321")),
                        SegmentoT(QStringLiteral("06"), QStringLiteral("00000000123"), QStringLiteral("00")),
                        SegmentoU(QStringLiteral("000000000014750")), Trailer240()}));
  const TVOZaCedente& c = outro.Cedente();
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(c.Agencia(), QStringLiteral("4321"));
  EXPECT_EQ(c.AgenciaDigito, QStringLiteral("5"));
  EXPECT_EQ(c.Conta(), QStringLiteral("0054321"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
  EXPECT_EQ(outro.ListadeBoletos().Count(), 1);
}

// ---- Bad input: nothing of the component changes ----

TEST_F(Bradesco, BadReturnFilesChangeNothing) {
  QString curta = Detalhe400(QStringLiteral("06"), QStringLiteral("0000000000"));
  curta.chop(1);
  QString letras = Detalhe400(QStringLiteral("06"), QStringLiteral("0000000000"));
  // A capital letter O in place of a digit: index 160 is the ninth of the 13 characters of the
  // amount, giving 000000001O000 as quoted in the expected message.
  letras.replace(160, 3, QStringLiteral("1O0"));
  QString remessa240 = Header240();
  // Index 142 is position 143, the direction: everything else in the header is that of a valid
  // return.
  remessa240[142] = QLatin1Char('1');
  // No stripped blank makes a line longer than its record.
  const QString longa = Detalhe400(QStringLiteral("06"), QStringLiteral("00")) + QStringLiteral("   ");
  struct Caso {
    const char* nome;
    QByteArray arquivo;
    bool leCedente;
    const char* mensagem;
  };
  const std::vector<Caso> casos = {
      {"vazio", QByteArray(), false, "está vazio."},
      {"só quebras", QByteArray("\r\n\r\n"), false, "está vazio."},
      {"linha longa", Arquivo({Header400(), longa, Trailer400()}), false, "Linha 2, posições 1-400 inválidas"},
      {"banco 341", Arquivo({Header400(QStringLiteral("341")), Trailer400()}), false,
       "Arquivo de retorno de banco diferente do Cedente"},
      {"outra agência",
       Arquivo({Header400(), Detalhe400(QStringLiteral("06"), QStringLiteral("00"), {}, QStringLiteral("9999")),
                Trailer400()}),
       false, "Agencia: 9999 \\ Conta: 0012345 do arquivo não correspondem aos dados do Cedente!"},
      {"agência em branco",
       Arquivo({Header400(), Detalhe400(QStringLiteral("06"), QStringLiteral("00"), {}, QStringLiteral("    ")),
                Trailer400()}),
       false, "Agencia:  \\ Conta: 0012345 do arquivo não correspondem aos dados do Cedente!"},
      {"linha cortada", Arquivo({Header400(), curta, Trailer400()}), false, "Linha 2, posições 1-400 inválidas: \""},
      {"letras no valor", Arquivo({Header400(), letras, Trailer400()}), false,
       "Linha 2, posições 153-165 inválidas: \"000000001O000\""},
      {"letras no motivo",
       Arquivo({Header400(), Detalhe400(QStringLiteral("03"), QStringLiteral("08X8")), Trailer400()}), false,
       "Linha 2, posições 321-322 inválidas: \"X8\""},
      {"letras lendo o cedente do arquivo", Arquivo({Header400(), letras, Trailer400()}), true,
       "Linha 2, posições 153-165 inválidas"},
      {"240 de remessa", Arquivo({remessa240, Trailer240()}), false,
       "Não é um arquivo de Retorno de cobrança com layout CNAB240"},
      {"240 de outro CNPJ", Arquivo({Header240(QStringLiteral("99888777000166")), Trailer240()}), false,
       "CNPJ\\CPF: 99888777000166 do arquivo não corresponde aos dados do Cedente!"},
      {"240 sem CNPJ", Arquivo({Header240(QStringLiteral("              ")), Trailer240()}), false,
       "CNPJ\\CPF:  do arquivo não corresponde aos dados do Cedente!"},
      {"240 de outra agência",
       Arquivo({Header240(QStringLiteral("11222333000181"), QStringLiteral("2"), QStringLiteral("09999")), Trailer240()}),
       false, "Agencia: 09999 \\ Conta: 000000012345 do arquivo não correspondem aos dados do Cedente!"},
      {"240 de outra conta",
       Arquivo({Header240(QStringLiteral("11222333000181"), QStringLiteral("2"), QStringLiteral("01234"),
                          QStringLiteral("000000099999")),
                Trailer240()}),
       false, "Agencia: 01234 \\ Conta: 000000099999 do arquivo não correspondem aos dados do Cedente!"},
      {"240 sem conta no cabeçalho",
       Arquivo({Header240(QStringLiteral("11222333000181"), QStringLiteral("2"), QStringLiteral("01234"),
                          QStringLiteral("            ")),
                Trailer240()}),
       false, "Agencia: 01234 \\ Conta:  do arquivo não correspondem aos dados do Cedente!"},
      {"240 com segundo título de outra conta",
       Arquivo({Header240(), SegmentoT(QStringLiteral("06"), QStringLiteral("00000000123"), QStringLiteral("00")),
                SegmentoU(QStringLiteral("000000000014750")),
                SegmentoT(QStringLiteral("06"), QStringLiteral("00000000124"), QStringLiteral("00"),
                          QStringLiteral("01234"), QStringLiteral("000000054321")),
                SegmentoU(QStringLiteral("000000000014750")), Trailer240()}),
       false, "Agencia: 01234 \\ Conta: 000000054321 do arquivo não correspondem aos dados do Cedente!"},
      {"240 com título de agência em branco",
       Arquivo({Header240(), SegmentoT(QStringLiteral("06"), QStringLiteral("00000000123"), QStringLiteral("00"),
                                       QStringLiteral("     ")),
                Trailer240()}),
       false, "Agencia:  \\ Conta: 000000012345 do arquivo não correspondem aos dados do Cedente!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TVOZaBoleto b;
    BradescoCenario::PrepararComponente(b);
    // Without a bank the component would take it from the file, so this case checks that a file
    // failing further on does not leave bank 237 set.
    if (c.leCedente) {
      b.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobNenhum);
      b.LeCedenteRetorno = true;
    }
    // The titles are put in to show that the list comes out empty after a refused file. It is the
    // one thing that does change; the settings below have to survive.
    BradescoCenario::CriarTitulos(b);
    // Values that differ from those in the files (layout 400 in many cases, 5 March 2025, number
    // 42), so anything taken over before the failure would show.
    b.LayoutRemessa = c240;
    b.DataArquivo = Dia(2020, 1, 1);
    b.NumeroArquivo = 9;
    const TVOZaTipoCobranca tipo = b.Banco().TipoCobranca();
    // The expected text is looked up inside the message, as several cases give just a part of it.
    // The reading after the arrow is run only when the check fails, to print the message received.
    EXPECT_TRUE(MensagemErro([&] { LerDe(b, c.arquivo); }).contains(QString::fromUtf8(c.mensagem)))
        << MensagemErro([&] { LerDe(b, c.arquivo); }).toStdString();
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
    EXPECT_EQ(b.Banco().TipoCobranca(), tipo);
    EXPECT_EQ(b.LayoutRemessa, c240);
    EXPECT_EQ(b.DataArquivo, Dia(2020, 1, 1));
    EXPECT_EQ(b.NumeroArquivo, 9);
    EXPECT_FALSE(b.DataCreditoLanc.isValid());
    // The files spell the name in capitals and pad the code with zeros, so these comparisons tell
    // the original beneficiary from one taken from the file.
    EXPECT_EQ(b.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(b.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(b.Cedente().CodigoCedente, QStringLiteral("4567890"));
    EXPECT_EQ(b.Cedente().AgenciaDigito, QStringLiteral("5"));
    EXPECT_EQ(b.Cedente().TipoInscricao, pJuridica);
  }
}

// The remittances, written on a shop's machine (pt_BR.UTF-8, São Paulo) and
// on a plain one (C, UTC): both runs write the bytes of the reference files.
TEST(MaquinaDaLoja, RemessasIguaisAosArquivosDeReferenciaNasDuasMaquinas) {
  // The tests are named in text, in gtest's form of suite, dot, name, separated by colons. The
  // compiler does not check them, so a test that is renamed has to be renamed here too.
  TARV_EXPECT_PASSAM_NAS_DUAS_MAQUINAS(
      QStringLiteral("Bradesco.Remessa400MatchesTheHandMadeFile:Bradesco.Remessa240MatchesTheHandMadeFile:"
                     "Bradesco.RemittancesOfVariedTitlesKeepTheirBytes"));
}

}  // namespace
