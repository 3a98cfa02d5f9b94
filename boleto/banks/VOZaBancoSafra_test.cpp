#include "boleto/banks/VOZaBancoSafra.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaSafra(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 2345-6, account 1234567-8, company code 123456789, on 7 March 2025.
class Safra : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoSafra);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("2345"));
    c.AgenciaDigito = QStringLiteral("6");
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.CodigoCedente = QStringLiteral("123456789");
    boleto.DirArqRemessa = pasta.path();
  }
  TVOZaBancoSafra& Banco() { return static_cast<TVOZaBancoSafra&>(boleto.Banco().BancoClass()); }
  // 1,00 due on 10 April, portfolio 1, a person in Porto Alegre.
  TVOZaTitulo& Titulo(const char* nn, const char* n) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("1"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaSafra(2025, 3, 1);
    t.SetVencimento(DiaSafra(2025, 4, 10));
    t.SetValorDocumento(Currency(1));
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.UF = QStringLiteral("RS");
    t.Sacado.CEP = QStringLiteral("90010000");
    return t;
  }
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Safra, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoSafra*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 422);
  EXPECT_EQ(b.Digito(), 7);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banco Safra"));
  EXPECT_EQ(b.TamanhoAgencia(), 5);
  EXPECT_EQ(b.TamanhoConta(), 8);
  EXPECT_EQ(b.TamanhoCarteira(), 1);
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 9);
}

// Weights 2 to 9 from the right; remainder 0 gives 1, remainder 1 gives 0.
TEST_F(Safra, CheckDigitAndBoxes) {
  struct Caso {
    const char *nn, *digito;
  };
  for (const Caso& c : {Caso{"1", "9"}, Caso{"123456789", "7"},  // sum 202, remainder 4
                        Caso{"14", "1"},                          // remainder 0
                        Caso{"6", "0"},                           // remainder 1
                        Caso{"5", "1"}}) {                        // remainder 10
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "1");
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), CompletarEsquerda(QString::fromLatin1(c.nn), 9, QLatin1Char('0')));
  }
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo("1", "1")), QStringLiteral("23456 / 012345678"));
}

TEST_F(Safra, BarCodeAndLine) {
  TVOZaTitulo& t = Titulo("123456789", "1");
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cb.size(), 44);
  EXPECT_EQ(cb.left(4), QStringLiteral("4229"));
  EXPECT_EQ(cb.mid(5, 4), boleto.Banco().BancoClass().CalcularFatorVencimento(t.Vencimento()));
  EXPECT_EQ(cb.mid(9), QStringLiteral("0000000100") + QStringLiteral("7") + QStringLiteral("23456") +
                           QStringLiteral("012345678") + QStringLiteral("123456789") + QStringLiteral("2"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  // An empty agency digit is 0; a nosso número of ten digits keeps its last nine.
  boleto.Cedente().AgenciaDigito.clear();
  boleto.Banco().BancoClass().SetTamanhoMaximoNossoNum(10);
  TVOZaTitulo& longo = Titulo("1234567890", "2");
  const QString cb2 = boleto.Banco().MontarCodigoBarras(longo);
  EXPECT_EQ(cb2.mid(24, 1), QStringLiteral("0"));
  EXPECT_EQ(cb2.mid(34, 9), QStringLiteral("234567890"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(longo), QStringLiteral("234567890"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb2, boleto.Banco().MontarLinhaDigitavel(cb2, longo));
}

// Three titles of 1,00: "000000000" without digit and instruction 3 (05,
// "10"); 123456789 as 23456789 and its digit with the fine for instruction
// 16; 14 written off with its rebate, an unknown species and a discount.
TEST_F(Safra, Remessa400MatchesGolden) {
  TVOZaTitulo& a = Titulo("0", "1");
  a.Instrucao3 = QStringLiteral("5");
  TVOZaTitulo& b = Titulo("123456789", "2");
  b.PercentualMulta = 2;
  b.DataMulta = DiaSafra(2025, 4, 11);
  b.Instrucao2 = QStringLiteral("16");
  b.ValorAbatimento = Currency(3);
  TVOZaTitulo& c = Titulo("14", "3");
  c.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  c.PercentualMulta = 2;
  c.ValorAbatimento = Currency(3);
  c.EspecieDoc = QStringLiteral("XY");
  c.Aceite = atSim;
  c.DataDesconto = DiaSafra(2025, 4, 1);
  c.ValorDesconto = Currency::FromRaw(5000);
  c.Sacado.Pessoa = pJuridica;
  c.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  c.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  c.Sacado.Logradouro = QStringLiteral("Av Brasil");
  c.Sacado.Numero = QStringLiteral("500");
  c.Sacado.Bairro = QStringLiteral("Reboucas");
  c.Sacado.SetAvalista(QStringLiteral("Ana"));
  EXPECT_GOLDEN(QStringLiteral("safra_remessa_400.rem"), LayoutTeste::Remessa(boleto, "s.rem", 7));
  // The next file counts its own titles only.
  const QStringList linhas =
      QString::fromLatin1(LayoutTeste::Remessa(boleto, "s2.rem", 8)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  EXPECT_EQ(linhas.last().mid(368, 26), QStringLiteral("00000003000000000000300008"));
}

TEST_F(Safra, ReadsTheReturn) {
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("safra_retorno_400.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 12);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000000014"));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.ValorRecebido, Currency(1));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.EspecieDoc, QStringLiteral("01"));
  EXPECT_TRUE(pago.MotivoRejeicaoComando.isEmpty());
  const TVOZaTitulo& recusado = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_FALSE(recusado.Vencimento().isValid());
  EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringList{QStringLiteral("045")});
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            QStringList{QString::fromUtf8("045 - DATA DE OPERAÇÃO INVALIDA")});
}

TEST_F(Safra, BadReturnsChangeNothing) {
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "safra_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another company", "safra_retorno_400.ret", 0, 27, "00000987654321", "Código da Empresa do arquivo inválido"},
      {"another account", "safra_retorno_400.ret", 1, 23, "07654321", "não correspondem"},
      {"letters in a value", "safra_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"cut line", "safra_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("123456789"));
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("01234567"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoSafra);
  });
}

TEST_F(Safra, Codes) {
  struct Caso {
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char *volta, *descricao;
  };
  for (const Caso& c : {Caso{41, toRetornoLiquidadoAposBaixaOuNaoRegistro, "41", "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
                        Caso{8, toRetornoOutrasOcorrencias, "02", "02-ENTRADA CONFIRMADA"},
                        Caso{6, toRetornoLiquidado, "06", "06-LIQUIDAÇÃO NORMAL"},
                        Caso{7, toRetornoLiquidadoParcialmente, "07", "07-LIQUIDAÇÃO PARCIAL"},
                        Caso{43, toRetornoDespesaCartorio, "43", "43-DESPESA DE CARTÓRIO"}}) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(toRetornoBaixaSimples), QStringLiteral("02-ENTRADA CONFIRMADA"));
  struct Motivo {
    int codigo;
    const char* texto;
  };
  for (const Motivo& m : {Motivo{29, "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
                          Motivo{28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"}, Motivo{1, "001-MOEDA INVÁLIDA"},
                          Motivo{12, "012-CEP DE CIDADE INEXISTENTE"}, Motivo{13, "013 - CEP FORA DE FAIXA DA CIDADE"},
                          Motivo{100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
                          Motivo{101, "101 - Outros Motivos"}}) {
    SCOPED_TRACE(m.codigo);
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, m.codigo), QString::fromUtf8(m.texto));
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, m.codigo), QString());
  }
  for (const auto& [codigo, tipo] : {std::pair{2, toRemessaBaixar}, std::pair{7, toRemessaAlterarExclusivoCliente},
                                     std::pair{11, toRemessaNaoCobrarJurosMora}, std::pair{16, toRemessaCobrarJurosMora},
                                     std::pair{31, toRemessaAlterarValorTitulo}, std::pair{3, toRemessaRegistrar}}) {
    SCOPED_TRACE(codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(codigo), tipo);
  }
}

}  // namespace
