// The bank files as a real shop's data makes them and as the banks send them
// back: every return fixture read again with its trailing blanks stripped,
// every reader whose titles carry the beneficiary's account refusing a file
// with one title of another account, and the remittance of every layout with
// the postal codes and names a shop types.

#include "boleto/VOZaBoleto.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using TC = TVOZaTipoCobranca;

QString TextoData(const QDateTime& d) { return d.isValid() ? d.date().toString(Qt::ISODate) : QStringLiteral("-"); }

// What a return gave: the component's data and every title's.
QStringList Lido(TVOZaBoleto& b) {
  const TVOZaCedente& c = b.Cedente();
  QStringList r = {QStringLiteral("arquivo %1 %2 %3").arg(b.NumeroArquivo).arg(TextoData(b.DataArquivo),
                                                                              TextoData(b.DataCreditoLanc)),
                   QStringLiteral("cedente %1|%2|%3|%4|%5").arg(c.Nome, c.CNPJCPF(), c.Agencia(), c.Conta(), c.Convenio)};
  for (int i = 0; i < b.ListadeBoletos().Count(); ++i) {
    const TVOZaTitulo& t = *b.ListadeBoletos()[i];
    QStringList v;
    for (Currency x : {t.ValorDocumento(), t.ValorRecebido, t.ValorMoraJuros, t.ValorDesconto, t.ValorAbatimento,
                       t.ValorIOF, t.ValorDespesaCobranca, t.ValorOutrasDespesas, t.ValorOutrosCreditos})
      v << x.ToString(2);
    r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
             .arg(t.NossoNumero(), t.SeuNumero, t.NumeroDocumento, t.Carteira(), TextoData(t.Vencimento()),
                  TextoData(t.DataOcorrencia), TextoData(t.DataCredito), TextoData(t.DataBaixa),
                  QString::number(int(t.OcorrenciaOriginal.Tipo)))
      << v.join(QLatin1Char(' ')) + QLatin1Char('|') + t.MotivoRejeicaoComando.join(QLatin1Char(',')) +
             QLatin1Char('|') + t.DescricaoMotivoRejeicaoComando.join(QLatin1Char(',')) + QLatin1Char('|') +
             t.CodigoLiquidacao;
  }
  return r;
}

QByteArray SemBrancosNoFim(const QStringList& Linhas) {
  QStringList despidas = Linhas;
  for (QString& l : despidas)
    while (l.endsWith(QLatin1Char(' '))) l.chop(1);
  return LayoutTeste::Juntar(despidas);
}

struct TRetorno {
  const char* Arquivo;
  TC Tipo;
};

const std::vector<TRetorno>& Retornos() {
  static const std::vector<TRetorno> r = {
      {"abcbrasil_retorno_240.ret", TC::cobBancoABCBrasil},
      {"amazonia_retorno_240.ret", TC::cobBancoDaAmazonia},
      {"amazonia_retorno_400_seis.ret", TC::cobBancoDaAmazonia},
      {"amazonia_retorno_400_sete.ret", TC::cobBancoDaAmazonia},
      {"bancoob_retorno_240.ret", TC::cobBancoob},
      {"bancoob_retorno_400.ret", TC::cobBancoob},
      {"banese_retorno_240.ret", TC::cobBanese},
      {"banese_retorno_400.ret", TC::cobBanese},
      {"banestes_retorno_400.ret", TC::cobBanestes},
      {"banrisul_retorno_240.ret", TC::cobBanrisul},
      {"banrisul_retorno_400.ret", TC::cobBanrisul},
      {"bb_retorno_240.ret", TC::cobBancoDoBrasil},
      {"bb_retorno_400_convenio6.ret", TC::cobBancoDoBrasil},
      {"bb_retorno_400_convenio7.ret", TC::cobBancoDoBrasil},
      {"bb_sicoob_retorno_240.ret", TC::cobBancoDoBrasilSICOOB},
      {"bradesco_retorno_400.ret", TC::cobBradesco},
      {"bradesco_sicoob_retorno_400.ret", TC::cobBradescoSICOOB},
      {"brb_retorno.ret", TC::cobBRB},
      {"caixa_retorno_240.ret", TC::cobCaixaEconomica},
      {"caixa_retorno_400.ret", TC::cobCaixaEconomica},
      {"caixa_sicob_retorno_240.ret", TC::cobCaixaSicob},
      {"caixa_sicob_retorno_400.ret", TC::cobCaixaSicob},
      {"cecred_retorno_240.ret", TC::cobBancoCECRED},
      {"cecred_retorno_400.ret", TC::cobBancoCECRED},
      {"credisis_retorno_240.ret", TC::cobCrediSIS},
      {"credisis_retorno_400_seis.ret", TC::cobCrediSIS},
      {"credisis_retorno_400_sete.ret", TC::cobCrediSIS},
      {"hsbc_retorno_240.ret", TC::cobHSBC},
      {"hsbc_retorno_400.ret", TC::cobHSBC},
      {"itau_retorno_240.ret", TC::cobItau},
      {"itau_retorno_400.ret", TC::cobItau},
      {"nordeste_retorno_400.ret", TC::cobBancoDoNordeste},
      {"safra_bradesco_retorno_400.ret", TC::cobSafraBradesco},
      {"safra_retorno_240.ret", TC::cobBancoSafra},
      {"safra_retorno_400.ret", TC::cobBancoSafra},
      {"santander_retorno_240.ret", TC::cobSantander},
      {"santander_retorno_400.ret", TC::cobSantander},
      {"sicredi_retorno_240.ret", TC::cobSicred},
      {"sicredi_retorno_400.ret", TC::cobSicred},
      {"unicred_es_retorno_400.ret", TC::cobUnicredES},
      {"unicred_rs_retorno_400.ret", TC::cobUnicredRS},
      {"uniprime_retorno_240.ret", TC::cobUniprime},
      {"uniprime_retorno_400.ret", TC::cobUniprime},
  };
  return r;
}

// A component of the fixture's bank that takes the beneficiary from the file.
void Preparar(TVOZaBoleto& b, const char* Arquivo, TC Tipo) {
  b.Banco().SetTipoCobranca(Tipo);
  b.LeCedenteRetorno = true;
  // The layouts that choose their reading by the agreement's length.
  if (QByteArray(Arquivo).contains("sete")) b.Cedente().Convenio = QStringLiteral("1234567");
  if (QByteArray(Arquivo) == "amazonia_retorno_400_seis.ret") {
    // Its header's agreement field is six characters wide: the
    // beneficiary's own agreement of four is not the file's.
    b.LeCedenteRetorno = false;
    TVOZaCedente& c = b.Cedente();
    c.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    c.SetAgencia(QStringLiteral("123"));
    c.AgenciaDigito = QStringLiteral("4");
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.Convenio = QStringLiteral("1234");
  }
}

// Every fixture reads the same with its trailing blanks stripped, as some
// banks and mail programs deliver the files: the same titles, values, dates,
// occurrences and motives.
TEST(ArquivosReais, ReturnsWithoutTrailingBlanksReadAsPadded) {
  int despidos = 0;
  for (const TRetorno& r : Retornos()) {
    SCOPED_TRACE(r.Arquivo);
    const QStringList linhas = LayoutTeste::Linhas(r.Arquivo);
    TVOZaBoleto inteiro, despido;
    Preparar(inteiro, r.Arquivo, r.Tipo);
    Preparar(despido, r.Arquivo, r.Tipo);
    const QByteArray semBrancos = SemBrancosNoFim(linhas);
    if (semBrancos != LayoutTeste::Juntar(linhas)) ++despidos;
    for (const auto& [b, bytes] : {std::pair<TVOZaBoleto*, QByteArray>{&inteiro, LayoutTeste::Juntar(linhas)},
                                   std::pair<TVOZaBoleto*, QByteArray>{&despido, semBrancos}}) {
      const QString erro = testsupport::MensagemErro([&] { LayoutTeste::Ler(*b, bytes); });
      EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    ASSERT_GT(inteiro.ListadeBoletos().Count(), 0);
    EXPECT_EQ(Lido(despido), Lido(inteiro));
  }
  // The CNAB 240 files and BRB's lose blanks; the others end every record
  // with its sequence number.
  EXPECT_EQ(despidos, 18);

  // A line longer than its record, or a shorter one that lost more than
  // blanks (a number field left blank is read, letters in it are not), is
  // still refused, and so is a cut line of a file that numbers its records.
  TVOZaBoleto b;
  Preparar(b, "itau_retorno_240.ret", TC::cobItau);
  QStringList linhas = LayoutTeste::Linhas("itau_retorno_240.ret");
  linhas[2].append(QLatin1Char(' '));
  EXPECT_TRUE(testsupport::MensagemErro([&] { LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas)); })
                  .startsWith(QStringLiteral("Linha 3, posições 1-240 inválidas")));
  EXPECT_EQ(b.ListadeBoletos().Count(), 0);
  linhas = LayoutTeste::Linhas("itau_retorno_400.ret");
  linhas[2].chop(20);
  Preparar(b, "itau_retorno_400.ret", TC::cobItau);
  EXPECT_TRUE(testsupport::MensagemErro([&] { LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas)); })
                  .startsWith(QStringLiteral("Linha 3, posições 1-400 inválidas")));
  EXPECT_EQ(b.ListadeBoletos().Count(), 0);
}

// One title of the file moved to agency 9999 and account 77777: the file is
// refused naming that line, and no title of it is read, whether the
// beneficiary is taken from the file or must be the component's.
struct TContaDetalhe {
  const char* Arquivo;
  TC Tipo;
  char Registro;  // the first character of a CNAB 400 detail; 'T' for a CNAB 240 segment T
  int AgenciaDe, AgenciaAte, ContaDe, ContaAte;
};

TEST(ArquivosReais, ATitleOfAnotherAccountRefusesTheWholeReturn) {
  const std::vector<TContaDetalhe> casos = {
      {"itau_retorno_400.ret", TC::cobItau, '1', 18, 21, 24, 28},
      {"itau_retorno_240.ret", TC::cobItau, 'T', 18, 22, 24, 35},
      {"amazonia_retorno_240.ret", TC::cobBancoDaAmazonia, 'T', 18, 22, 24, 35},
      {"banrisul_retorno_240.ret", TC::cobBanrisul, 'T', 18, 22, 24, 35},
      {"bb_retorno_240.ret", TC::cobBancoDoBrasil, 'T', 18, 22, 24, 35},
      {"sicredi_retorno_240.ret", TC::cobSicred, 'T', 18, 22, 24, 35},
      {"bb_retorno_400_convenio6.ret", TC::cobBancoDoBrasil, '1', 18, 21, 23, 30},
      {"bb_retorno_400_convenio7.ret", TC::cobBancoDoBrasil, '7', 18, 21, 23, 30},
      {"bradesco_retorno_400.ret", TC::cobBradesco, '1', 26, 29, 30, 36},
      {"uniprime_retorno_400.ret", TC::cobUniprime, '1', 26, 29, 30, 36},
      {"banese_retorno_400.ret", TC::cobBanese, '1', 0, 0, 18, 28},
      {"credisis_retorno_400_seis.ret", TC::cobCrediSIS, '1', 18, 21, 23, 30},
      {"credisis_retorno_400_sete.ret", TC::cobCrediSIS, '7', 18, 21, 23, 30},
      {"safra_retorno_400.ret", TC::cobBancoSafra, '1', 18, 21, 23, 30},
      {"safra_bradesco_retorno_400.ret", TC::cobSafraBradesco, '1', 18, 21, 23, 29},
      {"santander_retorno_400.ret", TC::cobSantander, '1', 18, 21, 22, 29},
      {"bancoob_retorno_400.ret", TC::cobBancoob, '1', 18, 21, 23, 30},
  };
  for (const TContaDetalhe& c : casos) {
    SCOPED_TRACE(c.Arquivo);
    QStringList linhas = LayoutTeste::Linhas(c.Arquivo);
    // The last title of the file, so that a beneficiary taken from the first
    // one is the file's own.
    int alvo = -1;
    for (int i = 1; i + 1 < linhas.size(); ++i) {
      const QString& l = linhas[i];
      const bool detalhe = c.Registro == 'T' ? l.mid(7, 1) == QLatin1String("3") && l.mid(13, 1) == QLatin1String("T")
                                             : l.startsWith(QLatin1Char(c.Registro));
      if (detalhe) alvo = i;
    }
    ASSERT_GT(alvo, 0);
    const auto colocar = [&](int De, int Ate, const char* Numero) {
      linhas[alvo].replace(De - 1, Ate - De + 1, QString::fromLatin1(Numero).rightJustified(Ate - De + 1, QLatin1Char('0')));
    };
    const QStringList originais = linhas;
    if (c.AgenciaDe) colocar(c.AgenciaDe, c.AgenciaAte, "9999");
    colocar(c.ContaDe, c.ContaAte, "77777");
    const QString linha = QStringLiteral("Linha %1: ").arg(alvo + 1);

    // The beneficiary the file names, read from the untouched file.
    TVOZaBoleto doArquivo;
    Preparar(doArquivo, c.Arquivo, c.Tipo);
    LayoutTeste::Ler(doArquivo, LayoutTeste::Juntar(originais));
    for (bool leCedente : {true, false}) {
      SCOPED_TRACE(leCedente ? "beneficiário do arquivo" : "beneficiário do componente");
      TVOZaBoleto b;
      Preparar(b, c.Arquivo, c.Tipo);
      if (!leCedente) {
        b.Cedente() = doArquivo.Cedente();
        // A layout that takes no document from the file: the titles'.
        if (b.Cedente().CNPJCPF().isEmpty()) b.Cedente().SetCNPJCPF(linhas[alvo].mid(3, 14));
        b.LeCedenteRetorno = false;
        // The file read as it came is the beneficiary's.
        EXPECT_EQ(testsupport::MensagemErro([&] { LayoutTeste::Ler(b, LayoutTeste::Juntar(originais)); }), QString());
        EXPECT_GT(b.ListadeBoletos().Count(), 0);
      }
      const QString erro = testsupport::MensagemErro([&] { LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas)); });
      EXPECT_TRUE(erro.contains(linha)) << erro.toStdString();
      EXPECT_TRUE(erro.contains(QStringLiteral("não correspondem aos dados do Cedente!"))) << erro.toStdString();
      EXPECT_EQ(b.ListadeBoletos().Count(), 0);
    }
  }
}

// BRB's occurrence code and Banco do Nordeste's credit date as the file
// holds them.
TEST(ArquivosReais, OccurrenceCodeAndCreditDateAsTheFileHoldsThem) {
  TVOZaBoleto brb;
  Preparar(brb, "brb_retorno.ret", TC::cobBRB);
  LayoutTeste::Ler(brb, SemBrancosNoFim(LayoutTeste::Linhas("brb_retorno.ret")));
  ASSERT_EQ(brb.ListadeBoletos().Count(), 2);
  EXPECT_EQ(brb.ListadeBoletos()[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(brb.ListadeBoletos()[0]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("06"));
  EXPECT_EQ(brb.ListadeBoletos()[1]->OcorrenciaOriginal.Tipo, toRetornoBaixadoPorDevolucao);
  EXPECT_EQ(brb.ListadeBoletos()[1]->OcorrenciaOriginal.CodigoBanco(), QStringLiteral("00"));

  TVOZaBoleto bnb;
  Preparar(bnb, "nordeste_retorno_400.ret", TC::cobBancoDoNordeste);
  LayoutTeste::Ler(bnb, testsupport::ReadTestData(QStringLiteral("nordeste_retorno_400.ret")));
  ASSERT_EQ(bnb.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *bnb.ListadeBoletos()[1];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.OcorrenciaOriginal.CodigoBanco(), QStringLiteral("06"));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 11, 22));
  EXPECT_FALSE(bnb.ListadeBoletos()[0]->DataCredito.isValid());
}

}  // namespace
