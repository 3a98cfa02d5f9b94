/*
 * Tests the layout through a TVOZaBoleto set to this bank type, with a fixed clock and a temporary
 * folder for the remittance. The fixture supplies the cedente and two contrasting titles, which
 * the remittance tests write and compare with a stored file or with exact columns. The return
 * tests read a stored file, then damaged copies of it, and the code tests query the tables
 * directly. The titles are dated 2024 while the clock stands in 2025, so a year taken from the
 * wrong source shows up in the digit.
 */
#include "boleto/banks/VOZaBancoSafraBradesco.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaSafraBradesco(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 1234-5, account 1234567-8, company code 12340123456708 (agency,
// account and digit at the positions the return reads them), on 7 March 2025.
class SafraBradesco : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The clock reads the member agora at each call, so a test can move the date just by assigning
    // to it.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobSafraBradesco);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.CodigoCedente = QStringLiteral("12340123456708");
    boleto.DirArqRemessa = pasta.path();
  }
  // The static_cast holds only while the bank type set in SetUp creates this class;
  // TheSelectorCreatesTheLayout checks that with a dynamic_cast.
  TVOZaBancoSafraBradesco& Banco() { return static_cast<TVOZaBancoSafraBradesco&>(boleto.Banco().BancoClass()); }
  // Portfolio 09, issued on 20 December 2024.
  TVOZaTitulo& Titulo(const char* nn, const QDateTime& venc, Currency valor) {
    // The title belongs to the boleto's list, so each call adds one more title to the next
    // remittance.
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("09"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.DataDocumento = DiaSafraBradesco(2024, 12, 20);
    t.SetVencimento(venc);
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.UF = QStringLiteral("RS");
    t.Sacado.CEP = QStringLiteral("90010-000");
    return t;
  }
  // 100,00, protest 5 days after the due date with instruction 10, a rebate
  // of 5,00 and a 2 % fine.
  TVOZaTitulo& Primeiro() {
    // Takes the branches that send a value: the protest days become 05, the movement stays at its
    // default, and the rebate of 500 cents fits its three positions.
    TVOZaTitulo& t = Titulo("1", DiaSafraBradesco(2025, 1, 10), Currency(100));
    t.SeuNumero = QStringLiteral("SN1");
    t.EspecieDoc = QStringLiteral("dm");
    t.Aceite = atSim;
    t.Instrucao1 = QStringLiteral("6");
    t.Instrucao2 = QStringLiteral("10");
    t.SetDataProtesto(DiaSafraBradesco(2025, 1, 15));
    t.ValorAbatimento = Currency(5);
    t.PercentualMulta = 2;
    t.DataMulta = DiaSafraBradesco(2025, 1, 11);
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    return t;
  }
  // 50,50 of a vendor title (sent as simple), charging interest, an unknown
  // species, a protest date without instruction 10, a discount and a guarantor.
  TVOZaTitulo& Segundo() {
    // Takes the opposite branches: without instruction 10 the protest days are 00 in spite of the
    // date, and the movement is 16. FromRaw counts ten-thousandths, so 505000 is 50,50 and the
    // interest of 500 is 0,05.
    TVOZaTitulo& t = Titulo("8", DiaSafraBradesco(2025, 2, 15), Currency::FromRaw(505000));
    t.SeuNumero = QStringLiteral("SN2");
    t.CaracTitulo = tcVendor;
    t.OcorrenciaOriginal.Tipo = toRemessaCobrarJurosMora;
    t.EspecieDoc = QStringLiteral("XY");
    t.SetDataProtesto(DiaSafraBradesco(2025, 2, 20));
    t.ValorMoraJuros = Currency::FromRaw(500);
    t.DataDesconto = DiaSafraBradesco(2025, 2, 1);
    t.ValorDesconto = Currency(1);
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
    t.Sacado.Logradouro = QStringLiteral("Av Brasil");
    t.Sacado.Numero = QStringLiteral("500");
    t.Sacado.Bairro = QStringLiteral("Reboucas Grande");
    t.Sacado.SetAvalista(QStringLiteral("Ana Avalista"));
    return t;
  }
  QByteArray Remessa(int numero) { return LayoutTeste::Remessa(boleto, "sb.rem", numero); }
  // Members are destroyed in reverse order, so boleto goes first, while the folder and the clock
  // value it refers to still exist.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(SafraBradesco, TheSelectorCreatesTheLayout) {
  // ASSERT stops the test here if the type is wrong, before the sizes and numbers of another bank
  // are compared.
  ASSERT_NE(dynamic_cast<TVOZaBancoSafraBradesco*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 237);
  EXPECT_EQ(b.Digito(), 2);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banco Safra"));
  EXPECT_EQ(b.NumeroCorrespondente(), 422);
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 9);
  EXPECT_EQ(b.TamanhoConta(), 7);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  EXPECT_EQ(b.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Banco Safra"));
}

// Portfolio, year and number; weights 2 to 7 from the right; remainder 1 is "P".
TEST_F(SafraBradesco, CheckDigitAndBoxesUseTheDocumentYear) {
  struct Caso {
    const char *nn, *digito;
  };
  // Portfolio 09 and year 24 add 95 to the sum in each case (4x5 + 2x6 + 9x7), and the last digit
  // counts twice. So 1 gives 97, 8 gives 111 and 2 gives 99, which covers an ordinary digit, the P
  // and the zero.
  for (const Caso& c : {Caso{"000000001", "2"},    // sum 97, remainder 9
                        Caso{"000000008", "P"},    // sum 111, remainder 1
                        Caso{"000000002", "0"}}) {  // sum 99, remainder 0
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, DiaSafraBradesco(2025, 1, 10), Currency(1));
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t),
              QStringLiteral("09/24 ") + QString::fromLatin1(c.nn) + QLatin1Char('-') + QString::fromLatin1(c.digito));
  }
  // Printed in another year the slip is the same.
  TVOZaTitulo& t = Titulo("1", DiaSafraBradesco(2025, 1, 10), Currency(1));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  // Moves the clock to 2026 after the bar code was taken. If the year came from the clock, the box
  // would show 26 and the bar code would differ.
  agora = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("09/24 000000001-2"));
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), cb);
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/1234567-8"));
}

TEST_F(SafraBradesco, BarCodeAndLine) {
  TVOZaTitulo& t = Titulo("1", DiaSafraBradesco(2025, 1, 10), Currency(100));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cb.size(), 44);
  EXPECT_EQ(cb.left(4), QStringLiteral("2379"));
  // Index 4, the bar code's own check digit, is skipped here. The due factor is compared with the
  // bank class's own calculation, so this line tests its place and not its value.
  EXPECT_EQ(cb.mid(5, 4), boleto.Banco().BancoClass().CalcularFatorVencimento(t.Vencimento()));
  // Ten digits of value in cents, 100,00 as 0000010000, followed by the 25 positions of the free
  // field in order.
  EXPECT_EQ(cb.mid(9), QStringLiteral("0000010000") + QStringLiteral("1234") + QStringLiteral("09") +
                           QStringLiteral("24") + QStringLiteral("000000001") + QStringLiteral("1234567") +
                           QStringLiteral("0"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  // The account's last seven digits, zeros on the left.
  for (const auto& [conta, campo] : {std::pair{"12345678", "2345678"}, std::pair{"123", "0000123"}}) {
    boleto.Cedente().SetConta(QString::fromLatin1(conta));
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).mid(36, 7), QString::fromLatin1(campo)) << conta;
  }
}

// Remittance 1234 written 123 in every line, protest days 05 with
// instruction 10 only, rebate 500, agency and digit 12345, species by table
// or as given, the vendor title as simple (1), the totals of this file.
TEST_F(SafraBradesco, Remessa400MatchesGolden) {
  Primeiro();
  Segundo();
  EXPECT_GOLDEN(QStringLiteral("safra_bradesco_remessa_400.rem"), Remessa(1234));
  // A second file counts only its own titles.
  const QStringList linhas = QString::fromLatin1(Remessa(1235)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // Header, two details and trailer. The empty piece after the last line break is dropped by the
  // split.
  ASSERT_EQ(linhas.size(), 4);
  // Positions 369-391 of the trailer: eight digits of count and fifteen of value. 100,00 and 50,50
  // make 15050 cents; totals carried over from the first file would show four titles.
  EXPECT_EQ(linhas[3].mid(368, 23), QStringLiteral("00000002000000000015050"));
}

TEST_F(SafraBradesco, ARebateThatDoesNotFitIsRefused) {
  TVOZaTitulo& t = Primeiro();
  // 1500 cents needs four digits and the field has three.
  t.ValorAbatimento = Currency(15);
  const QString erro = MensagemErro([&] { Remessa(1); });
  EXPECT_TRUE(erro.contains(QString::fromUtf8("abatimento"))) << erro.toStdString();
  // The next file starts from zero.
  t.ValorAbatimento = Currency(5);
  const QStringList linhas = QString::fromLatin1(Remessa(2)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // One title and 10000 cents: the refused attempt was not counted, and the rebate of 5,00 is not
  // taken off the total.
  EXPECT_EQ(linhas.last().mid(368, 23), QStringLiteral("00000001000000000010000"));
}

TEST_F(SafraBradesco, ReadsTheReturn) {
  // The stored return has one paid title and one refused title, so both the filled and the empty
  // forms of the fields are read.
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("safra_bradesco_retorno_400.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 45);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 1, 20));
  EXPECT_EQ(boleto.Cedente().TipoInscricao, pJuridica);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000000001"));
  EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("SN1"));
  EXPECT_EQ(pago.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 1, 10));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 1, 20));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 1, 21));
  EXPECT_EQ(pago.ValorDocumento(), Currency(100));
  // 100,20 received is the 100,00 of the title plus the 0,20 of interest checked on the next line.
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1002000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(2000));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(15000));
  // A motive that reads as zero adds nothing to the list.
  EXPECT_TRUE(pago.MotivoRejeicaoComando.isEmpty());
  const TVOZaTitulo& recusado = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_FALSE(recusado.Vencimento().isValid());  // 147-148 "00"
  EXPECT_FALSE(recusado.DataCredito.isValid());
  // The code keeps its three digits as in the file, while the description is looked up by the
  // number 28.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringList{QStringLiteral("028")});
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            QStringList{QStringLiteral("028-Nosso Numero Nao Numerico ou Zerado")});
}

TEST_F(SafraBradesco, BadReturnsChangeNothing) {
  // Each row gives a label, the file, the line counted from 0, the position counted from 1, the
  // text put there and a part of the expected message. Position 40 is outside the agency and
  // account columns, so changing it reaches the check of the company code.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "safra_bradesco_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another account", "safra_bradesco_retorno_400.ret", 0, 32, "7654321", "não correspondem"},
      {"another company code", "safra_bradesco_retorno_400.ret", 0, 40, "9", "Código da Empresa do arquivo inválido"},
      {"letters in a value", "safra_bradesco_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"cut line", "safra_bradesco_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    // The cedente and the bank type must still be those of SetUp.
    EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("12340123456708"));
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("1234567"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobSafraBradesco);
  });
  // The layout's own answer to a file of another bank.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  QStringList linhas = LayoutTeste::Linhas("safra_bradesco_retorno_400.ret");
  // Index 76 is position 77. The layout's own number, 237, is refused as well, because the header
  // must carry 422.
  linhas[0].replace(76, 3, QStringLiteral("237"));
  // Calls the layout directly, so the message is its own and begins with NomeArqRetorno.
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(linhas); }),
            QString::fromUtf8("ret.txt não é um arquivo de retorno do Banco Safra"));
}

TEST_F(SafraBradesco, Codes) {
  EXPECT_EQ(Banco().CodOcorrenciaToTipo(7), toRetornoLiquidadoParcialmente);
  EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente), QStringLiteral("07-Liquidacao Parcial"));
  // Code 4 has no type of its own and becomes the general one, which goes back as 02 and not as
  // 04.
  EXPECT_EQ(Banco().CodOcorrenciaToTipo(4), toRetornoOutrasOcorrencias);
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
  EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(Banco().CodOcorrenciaToTipo(43), toRetornoDespesasProtesto);
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRetornoLiquidadoAposBaixaOuNaoRegistro), QStringLiteral("41"));
  EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(toRetornoLiquidadoAposBaixaOuNaoRegistro),
            QStringLiteral("41-Liquidacao de Titulo Baixado"));
  struct Motivo {
    int codigo;
    const char* texto;
  };
  // Includes both sides of the gap in the list: 100 lies between 99 and 115 and gets the general
  // text, as does 0, while 115 has its own.
  for (const Motivo& m : {Motivo{28, "028-Nosso Numero Nao Numerico ou Zerado"},
                          Motivo{29, "029-Nosso Numero Com Digito de Controle Errado"},
                          Motivo{1, "001-Moeda Invalida"}, Motivo{80, "080-Titulo Ja Baixado"},
                          Motivo{115, "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"},
                          Motivo{100, "100 - Outros Motivos"}, Motivo{0, "000 - Outros Motivos"}}) {
    SCOPED_TRACE(m.codigo);
    // One list for every kind.
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, m.codigo), QString::fromLatin1(m.texto));
    // Asking again with another occurrence type shows that the type has no effect on the text.
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, m.codigo), QString::fromLatin1(m.texto));
  }
  struct Remessa {
    int codigo;
    TVOZaTipoOcorrencia tipo;
  };
  // 16 and 31 are codes the remittance writes, yet they read back as toRemessaRegistrar, just like
  // 3, which is in neither table.
  for (const Remessa& r : {Remessa{2, toRemessaBaixar}, Remessa{7, toRemessaAlterarUsoEmpresa},
                           Remessa{8, toRemessaAlterarSeuNumero}, Remessa{10, toRemessaNaoProtestar},
                           Remessa{11, toRemessaDispensarJuros}, Remessa{16, toRemessaRegistrar},
                           Remessa{31, toRemessaRegistrar}, Remessa{3, toRemessaRegistrar}}) {
    SCOPED_TRACE(r.codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(r.codigo), r.tipo);
  }
}

}  // namespace
