/*
 * Exercises the layout through the component, from numbering and bar code to a remittance compared
 * with a stored file, returns read from a data file and the code tables. The fixture gives every
 * test the same beneficiary, a fixed clock and a temporary folder, and its Titulo() adds a
 * ready-made title to the component's list. Return tests start from one good file; the refusal
 * cases alter a single spot of it, so each error can come only from that spot.
 */
#include "boleto/banks/VOZaBancoBradescoSICOOB.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaBS(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 1234-5, account 1234567-8, code 7654321, agreement 15, on
// 7 March 2025.
class BradescoSICOOB : public ::testing::Test {
 protected:
  // The clock is fixed because the remittance header carries the current date, and a stored file
  // could not match otherwise. The layout is selected here, which Banco() depends on.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBradescoSICOOB);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.CodigoCedente = QStringLiteral("7654321");
    c.Convenio = QStringLiteral("15");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked and holds only because SetUp selected this layout; the first test
  // confirms the type with a dynamic_cast.
  TVOZaBancoBradescoSICOOB& Banco() { return static_cast<TVOZaBancoBradescoSICOOB&>(boleto.Banco().BancoClass()); }
  // Wallet 9, issued in 2024, due on 10 April 2025, a person in Porto Alegre.
  TVOZaTitulo& Titulo(const char* nn, const char* n, Currency valor) {
    // Each call adds one more title, so the order of calls is the order of the details in a
    // remittance. Wallet "9" is read back as "09" and number "2" as "000002".
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("9"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaBS(2024, 3, 1);
    t.SetVencimento(DiaBS(2025, 4, 10));
    t.SetValorDocumento(valor);
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.UF = QStringLiteral("RS");
    t.Sacado.CEP = QStringLiteral("90010-000");
    return t;
  }
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

// Also pins the pair of bank numbers, 237 for the slip and 756 for the files, and the field sizes
// that the header reading and the numbering rely on.
TEST_F(BradescoSICOOB, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoBradescoSICOOB*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 237);
  EXPECT_EQ(b.NumeroCorrespondente(), 756);
  EXPECT_EQ(b.Digito(), 2);
  EXPECT_EQ(b.Nome(), QStringLiteral("Bradesco"));
  EXPECT_EQ(b.TamanhoAgencia(), 4);
  EXPECT_EQ(b.TamanhoConta(), 7);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 6);
  EXPECT_EQ(b.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Bradesco"));
}

// "9", the document's year, the agreement in three and the number; weights
// 2 to 7, "P" for remainder 1.
TEST_F(BradescoSICOOB, NumberingAndBarCode) {
  struct Caso {
    const char *nn, *digito;
  };
  for (const Caso& c : {Caso{"2", "9"},      // sum 112, remainder 2
                        Caso{"10", "P"},     // sum 111, remainder 1
                        Caso{"3", "7"}}) {   // sum 114, remainder 4
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "1", Currency(1));
    // Number 2 makes 924015000002. From the right: 2x2 + 5x2 + 1x3 + 0x4 + 4x5 + 2x6 + 9x7 = 112,
    // the zeros between adding nothing. 112 leaves 2 by 11, so the digit is 9. Number 3 adds 2
    // more, leaves 4 and gives 7.
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t),
              QStringLiteral("24015") + t.NossoNumero() + QString::fromLatin1(c.digito));
  }
  // Raw amounts count ten-thousandths, so 1234500 is 123.45 and fills the value field as
  // 0000012345.
  TVOZaTitulo& t = Titulo("10", "1", Currency::FromRaw(1234500));
  EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/1234567-8"));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cb.size(), 44);
  EXPECT_EQ(cb.left(4), QStringLiteral("2379"));
  // Agency, wallet, the number without its "P", the account and "0".
  EXPECT_EQ(cb.mid(9), QStringLiteral("0000012345") + QStringLiteral("1234") + QStringLiteral("09") +
                           QStringLiteral("24015000010") + QStringLiteral("1234567") + QStringLiteral("0"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  // The four-digit factor reaches 9999 on 21 February 2025 and starts again at 1000 on the next
  // day, so both sides of the turn are checked.
  EXPECT_EQ(boleto.Banco().BancoClass().CalcularFatorVencimento(DiaBS(2025, 2, 22)), QStringLiteral("1000"));
  EXPECT_EQ(boleto.Banco().BancoClass().CalcularFatorVencimento(DiaBS(2025, 2, 21)), QStringLiteral("9999"));
  // No document date is the year 99; a longer agreement keeps three.
  t.DataDocumento = QDateTime();
  // Both fallbacks show in the first five characters: "99" for the missing date and "123" from the
  // agreement "1234".
  boleto.Cedente().Convenio = QStringLiteral("1234");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t).left(5), QStringLiteral("99123"));
}

// Title 1: one message line (its first 12 characters in the detail),
// species "DMI" written DM, protest a day after the due date (0601).
// Title 2: "P" digit, other data (31) with instructions 6 and 15 (0615),
// two message lines (a message record), a guarantor.  Title 3: "9999".
TEST_F(BradescoSICOOB, Remessa400MatchesGolden) {
  // Title 1 has a single message line and so no message record. Protest falls on 11 April, one day
  // after the due date, which takes the first branch of Instrucoes.
  TVOZaTitulo& a = Titulo("2", "1", Currency(100));
  a.Mensagem = {QStringLiteral("Nao receber apos o vencimento")};
  a.EspecieDoc = QStringLiteral("DMI");
  a.SetDiasDeProtesto(1);
  TVOZaTitulo& b = Titulo("10", "2", Currency::FromRaw(505000));
  // With no protest date set, command 31 is what makes the two instructions travel. Two message
  // lines add a message record between this detail and the next title's, so the golden file also
  // fixes how the line sequence runs across it.
  b.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
  b.Instrucao1 = QStringLiteral("6");
  b.Instrucao2 = QStringLiteral("15");
  b.Mensagem = {QStringLiteral("Pagar ate o vencimento"), QStringLiteral("Segunda linha da mensagem")};
  b.EspecieDoc = QStringLiteral("NP");
  // These amounts are kept different from one another, 0.10, 0.20, 2.00 and 1.00, so that a value
  // written in a neighbour's field would show in the comparison.
  b.ValorDescontoAntDia = Currency::FromRaw(1000);
  b.ValorMoraJuros = Currency::FromRaw(2000);
  b.DataDesconto = DiaBS(2025, 4, 1);
  b.ValorDesconto = Currency(2);
  b.ValorAbatimento = Currency(1);
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av Brasil");
  b.Sacado.Numero = QStringLiteral("500");
  b.Sacado.Bairro = QStringLiteral("Reboucas");
  b.Sacado.Cidade = QStringLiteral("Curitiba");
  b.Sacado.UF = QStringLiteral("PR");
  b.Sacado.CEP = QStringLiteral("80215-090");
  b.Sacado.SacadoAvalista.Pessoa = pJuridica;
  b.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  b.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Ana Souza Ltda");
  // Has neither a protest date nor command 31, which leaves "9999" in the instruction field.
  Titulo("3", "3", Currency(1));
  EXPECT_GOLDEN(QStringLiteral("bradesco_sicoob_remessa_400.rem"), LayoutTeste::Remessa(boleto, "bs.rem", 5));
}

// Settled with motive "00" (its text for the kind), rejected with "00"
// ("Sem Motivo", no due date), confirmed with 00 and 17, a protest answer.
TEST_F(BradescoSICOOB, ReadsTheReturn) {
  // The four details take the four ways a motive is read: a first code that is always given, "Sem
  // Motivo", two codes, and the answer letter of a protest instruction.
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("bradesco_sicoob_retorno_400.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.NumeroArquivo, 45678);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000002"));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("09"));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency(100));
  // 1002000 raw is 100.20, the 100.00 of the document plus the 0.20 of interest checked next.
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1002000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(2000));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 23));
  // Occurrence 06 always gives its first motive, even "00", but the settled kind has no described
  // motives, hence the general text.
  EXPECT_EQ(pago.MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00 - Outros Motivos")});
  const TVOZaTitulo& recusado = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  // The due date is left unset by a day of "00" in the record.
  EXPECT_FALSE(recusado.Vencimento().isValid());
  EXPECT_FALSE(recusado.DataCredito.isValid());
  // Occurrence 03 is not among those that always give the first motive, so an all-zero motive
  // field gets this fixed text and not one from the tables.
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Sem Motivo")});
  const TVOZaTitulo& confirmado = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(confirmado.MotivoRejeicaoComando, (QStringList{"00", "17"}));
  EXPECT_EQ(confirmado.DescricaoMotivoRejeicaoComando,
            (QStringList{"00-Ocorrencia aceita", QString::fromUtf8("17-Data de vencimento anterior a data de emissão")}));
  const TVOZaTitulo& protesto = *boleto.ListadeBoletos()[3];
  EXPECT_EQ(protesto.MotivoRejeicaoComando, QStringList{QStringLiteral("A")});
  EXPECT_EQ(protesto.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("A - Aceito")});

  QStringList linhas = LayoutTeste::Linhas("bradesco_sicoob_retorno_400.ret");
  // Index 76 is position 77, the bank number of the header. Even the slip's own 237 is refused
  // there, because the return is held to the correspondent 756. The expected message begins with
  // the file name set on the next line.
  linhas[0].replace(76, 3, QStringLiteral("237"));
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(linhas); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Bradesco"));
}

TEST_F(BradescoSICOOB, BadReturnsChangeNothing) {
  // Each row gives a name, the file, the line counted from 0, the position counted from 1, the
  // text written there and a part of the expected error. A null text stands for a cut line and a
  // null file for an empty one. The rows cover the header, the beneficiary's data and the fields
  // inside a detail.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "bradesco_sicoob_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another CNPJ", "bradesco_sicoob_retorno_400.ret", 1, 4, "11444777000161", "não corresponde"},
      {"blank CNPJ", "bradesco_sicoob_retorno_400.ret", 1, 4, "              ", "não corresponde"},
      {"another account", "bradesco_sicoob_retorno_400.ret", 0, 106, "7654321", "não correspondem"},
      {"another agency", "bradesco_sicoob_retorno_400.ret", 0, 101, "4321", "não correspondem"},
      {"letters in a value", "bradesco_sicoob_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"blank motive", "bradesco_sicoob_retorno_400.ret", 2, 321, "  ", "posições 321-322"},
      {"letters in a motive", "bradesco_sicoob_retorno_400.ret", 1, 319, "0A", "posições 319-320"},
      {"cut line", "bradesco_sicoob_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    // The account, the name and the selected layout must still be those of SetUp after a refusal,
    // including the row that carries another bank's number.
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("1234567"));
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBradescoSICOOB);
  });
}

TEST_F(BradescoSICOOB, Codes) {
  // volta is the code the kind goes back to, which need not be the one it came from: 99 returns as
  // 03, and the unlisted 25 as the fallback 02, whose text the description then shows.
  struct Caso {
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char *volta, *descricao;
  };
  for (const Caso& c : {Caso{99, toRetornoRegistroRecusado, "03", "03-Entrada Rejeitada"},
                        Caso{25, toRetornoOutrasOcorrencias, "02", "02-Entrada Confirmada"},
                        Caso{6, toRetornoLiquidado, "06", "06-Liquidação normal"},
                        Caso{35, toRetornoDesagendamentoDebitoAutomatico, "35", "35-Desagendamento do débito automático"}}) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  struct Motivo {
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // Code 77 is listed for a refused write-off and gives Bradesco's text as it stands, with its own
  // "70-" at the start; code 70 is not listed for that kind and gets the general text. Motive 0 of
  // toRetornoBaixadoInstAgencia shows this layout's own text, and 16 shows that a code unlisted
  // for its kind is not described.
  for (const Motivo& m : {Motivo{toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
                          Motivo{toRetornoBaixaRejeitada, 70, "70 - Outros Motivos"},
                          Motivo{toRetornoLiquidado, 0, "00 - Outros Motivos"},
                          Motivo{toRetornoBaixadoInstAgencia, 0, "00-Baixa Comandada"},
                          Motivo{toRetornoBaixadoInstAgencia, 16, "16 - Outros Motivos"},
                          Motivo{toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
                          Motivo{toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
                          Motivo{toRetornoComandoRecusado, 94, "94 - Outros Motivos"},
                          Motivo{toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Título com Pagamento Vinculado."}}) {
    SCOPED_TRACE(m.codigo);
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
  }
  // Code 3 is not in the remittance table and reads as a registration, the table's fallback.
  for (const auto& [codigo, tipo] : {std::pair{8, toRemessaAlterarNumeroControle}, std::pair{19, toRemessaCancelarInstrucaoProtesto},
                                     std::pair{31, toRemessaOutrasOcorrencias}, std::pair{3, toRemessaRegistrar}})
    EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

}  // namespace
