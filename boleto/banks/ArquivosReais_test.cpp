// The bank files as a real shop's data makes them and as the banks send them
// back: every return fixture read again with its trailing blanks stripped,
// every reader whose titles carry the beneficiary's account refusing a file
// with one title of another account, and the remittance of every layout with
// the postal codes and names a shop types.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <vector>

#include "boleto/VOZaBoleto.h"
#include "boleto/banks/VOZaBancoBrasil.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

namespace {

using TC = TVOZaTipoCobranca;

QString TextoData(const QDateTime& d) { return d.isValid() ? d.date().toString(Qt::ISODate) : QStringLiteral("-"); }

// What a return gave: the component's data and every title's.
QStringList Lido(TVOZaBoleto& b) {
  const TVOZaCedente& c = b.Cedente();
  QStringList r = {
      QStringLiteral("arquivo %1 %2 %3")
          .arg(b.NumeroArquivo)
          .arg(TextoData(b.DataArquivo), TextoData(b.DataCreditoLanc)),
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
  EXPECT_TRUE(testsupport::MensagemErro([&] {
                LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas));
              }).startsWith(QStringLiteral("Linha 3, posições 1-240 inválidas")));
  EXPECT_EQ(b.ListadeBoletos().Count(), 0);
  linhas = LayoutTeste::Linhas("itau_retorno_400.ret");
  linhas[2].chop(20);
  Preparar(b, "itau_retorno_400.ret", TC::cobItau);
  EXPECT_TRUE(testsupport::MensagemErro([&] {
                LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas));
              }).startsWith(QStringLiteral("Linha 3, posições 1-400 inválidas")));
  EXPECT_EQ(b.ListadeBoletos().Count(), 0);
}

// What each CNAB 400 reader takes as received, and whether its layout says
// that it is what the payer paid (the fee included: ValorPago, and the
// screen settles at it) or the credit net of the fee (ValorPago left 0: the
// payer paid it plus the fee).  The first detail of each fixture gets
// 123,45 at the field.
TEST(ArquivosReais, EveryCnab400ReaderTakesThePaidAmountWhereItsLayoutPutsIt) {
  struct Caso {
    const char* Arquivo;
    TC Tipo;
    int De, Ate;  // the received amount
    bool Pago;    // it is what the payer paid
  };
  const Caso casos[] = {
      {"amazonia_retorno_400_seis.ret", TC::cobBancoDaAmazonia, 254, 266, false},
      {"amazonia_retorno_400_sete.ret", TC::cobBancoDaAmazonia, 254, 266, false},
      {"bancoob_retorno_400.ret", TC::cobBancoob, 254, 266, false},
      {"banese_retorno_400.ret", TC::cobBanese, 254, 266, false},
      {"banestes_retorno_400.ret", TC::cobBanestes, 254, 266, false},
      {"banrisul_retorno_400.ret", TC::cobBanrisul, 254, 266, false},
      {"bb_retorno_400_convenio6.ret", TC::cobBancoDoBrasil, 254, 266, true},
      {"bb_retorno_400_convenio7.ret", TC::cobBancoDoBrasil, 254, 266, true},
      {"bradesco_retorno_400.ret", TC::cobBradesco, 254, 266, true},
      {"bradesco_sicoob_retorno_400.ret", TC::cobBradescoSICOOB, 254, 266, true},
      {"brb_retorno.ret", TC::cobBRB, 258, 270, false},
      {"caixa_retorno_400.ret", TC::cobCaixaEconomica, 254, 266, false},
      {"caixa_sicob_retorno_400.ret", TC::cobCaixaSicob, 254, 266, false},
      {"cecred_retorno_400.ret", TC::cobBancoCECRED, 306, 318, false},
      {"credisis_retorno_400_seis.ret", TC::cobCrediSIS, 254, 266, false},
      {"credisis_retorno_400_sete.ret", TC::cobCrediSIS, 254, 266, false},
      {"hsbc_retorno_400.ret", TC::cobHSBC, 254, 266, false},
      {"itau_retorno_400.ret", TC::cobItau, 254, 266, false},
      {"nordeste_retorno_400.ret", TC::cobBancoDoNordeste, 254, 266, true},
      {"safra_bradesco_retorno_400.ret", TC::cobSafraBradesco, 254, 266, true},
      {"safra_retorno_400.ret", TC::cobBancoSafra, 254, 266, false},
      {"santander_retorno_400.ret", TC::cobSantander, 254, 266, false},
      {"sicredi_retorno_400.ret", TC::cobSicred, 254, 266, false},
      {"unicred_es_retorno_400.ret", TC::cobUnicredES, 254, 266, false},
      {"unicred_rs_retorno_400.ret", TC::cobUnicredRS, 254, 266, false},
      {"uniprime_retorno_400.ret", TC::cobUniprime, 254, 266, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Arquivo);
    QStringList linhas = LayoutTeste::Linhas(c.Arquivo);
    int detalhe = 1;
    while (detalhe < linhas.size() - 1 && !linhas[detalhe].startsWith(QLatin1Char('1')) &&
           !linhas[detalhe].startsWith(QLatin1Char('7')))
      ++detalhe;
    ASSERT_LT(detalhe, linhas.size() - 1);
    linhas[detalhe].replace(c.De - 1, c.Ate - c.De + 1, QStringLiteral("12345").rightJustified(c.Ate - c.De + 1, QLatin1Char('0')));
    TVOZaBoleto b;
    Preparar(b, c.Arquivo, c.Tipo);
    const QString erro = testsupport::MensagemErro([&] { LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas)); });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_GT(b.ListadeBoletos().Count(), 0);
    const TVOZaTitulo& t = *b.ListadeBoletos()[0];
    EXPECT_EQ(t.ValorRecebido, Currency::FromString(QStringLiteral("123.45")));
    EXPECT_EQ(t.ValorPago, c.Pago ? Currency::FromString(QStringLiteral("123.45")) : Currency());
  }
}

// One title of the file moved to agency 9999 and account 77777: the file is
// refused naming that line, and no title of it is read, whether the
// beneficiary is taken from the file or must be the component's.
struct TContaDetalhe {
  const char* Arquivo;
  TC Tipo;
  char Registro;  // the first character of a CNAB 400 detail; 'T' for a CNAB 240
                  // segment T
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
      {"bancoob_retorno_240.ret", TC::cobBancoob, 'T', 18, 22, 24, 35},
      {"cecred_retorno_240.ret", TC::cobBancoCECRED, 'T', 18, 22, 24, 35},
      {"credisis_retorno_240.ret", TC::cobCrediSIS, 'T', 18, 22, 24, 35},
      {"hsbc_retorno_240.ret", TC::cobHSBC, 'T', 18, 22, 24, 35},
      {"safra_retorno_240.ret", TC::cobBancoSafra, 'T', 18, 22, 24, 35},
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
      // Layouts whose details may leave the account out: one that names it
      // names the file's.
      {"nordeste_retorno_400.ret", TC::cobBancoDoNordeste, '1', 18, 21, 24, 30},
      {"santander_retorno_240.ret", TC::cobSantander, 'T', 18, 21, 23, 31},
      {"caixa_retorno_240.ret", TC::cobCaixaEconomica, 'T', 18, 22, 24, 29},
      {"caixa_sicob_retorno_240.ret", TC::cobCaixaSicob, 'T', 18, 22, 24, 35},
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
      linhas[alvo].replace(De - 1, Ate - De + 1,
                           QString::fromLatin1(Numero).rightJustified(Ate - De + 1, QLatin1Char('0')));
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

// Caixa's segments T may name the beneficiary without its agency (zeros at
// 18-22: the file header carries it): the title is the file's when its code
// (SIGCB 24-29) or account (SICOB 24-35) is, and another's when it is not.
TEST(ArquivosReais, ACaixaSegmentTWithoutItsAgencyIsKnownByItsAccount) {
  struct Caso {
    const char* Arquivo;
    TC Tipo;
    const char* Conta;  // at 24, the file's beneficiary
    int ContaAte;
  } const casos[] = {{"caixa_retorno_240.ret", TC::cobCaixaEconomica, "123456", 29},
                     {"caixa_sicob_retorno_240.ret", TC::cobCaixaSicob, "000012345678", 35}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Arquivo);
    QStringList linhas = LayoutTeste::Linhas(c.Arquivo);
    int t = 1;
    while (linhas[t].mid(13, 1) != QLatin1String("T")) ++t;
    linhas[t].replace(17, 5, QStringLiteral("00000"));
    linhas[t].replace(23, c.ContaAte - 23, QString::fromLatin1(c.Conta));
    TVOZaBoleto b;
    Preparar(b, c.Arquivo, c.Tipo);
    EXPECT_EQ(testsupport::MensagemErro([&] { LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas)); }), QString());
    EXPECT_GT(b.ListadeBoletos().Count(), 0);
    linhas[t].replace(c.ContaAte - 5, 5, QStringLiteral("77777"));
    const QString erro = testsupport::MensagemErro([&] { LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas)); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha %1: ").arg(t + 1))) << erro.toStdString();
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
  }
}

// Banrisul's CNAB 400 details (agency 18-21 and code 22-30) and BRB's
// (beneficiary code 21-37) name the header's beneficiary: a title of
// another one refuses the file with its line, also when the file names the
// beneficiary.
TEST(ArquivosReais, ADetailOfAnotherAccountThanTheHeadersRefusesTheReturn) {
  struct Caso {
    const char* arquivo;
    TC tipo;
    int de;
    const char* outra;
  } const casos[] = {{"banrisul_retorno_400.ret", TC::cobBanrisul, 22, "777777777"},
                     {"brb_retorno.ret", TC::cobBRB, 29, "777777"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    QStringList linhas = LayoutTeste::Linhas(c.arquivo);
    TVOZaBoleto b;
    Preparar(b, c.arquivo, c.tipo);
    LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas));
    EXPECT_GT(b.ListadeBoletos().Count(), 0);
    linhas[2].replace(c.de - 1, int(qstrlen(c.outra)), QString::fromLatin1(c.outra));
    const QString erro = testsupport::MensagemErro([&] { LayoutTeste::Ler(b, LayoutTeste::Juntar(linhas)); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 3: "))) << erro.toStdString();
    EXPECT_EQ(b.ListadeBoletos().Count(), 0);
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

namespace {

// A shop's payer: the same text of 60 characters, with a sharp s, a
// ligature and an emoji, in every text field.
const QString& TextoDaLoja() {
  static const QString t = [] {
    QString s = QString::fromUtf8("Müßiggang ﬁlho \xF0\x9F\x98\x80 Oficina ");
    while (s.size() < 60) s += QLatin1Char('n');
    return s;
  }();
  return t;
}

// What a file's field holds of it, compared without case and accents.
QString Comparavel(const QString& s) { return RemoverAcentos(s).toUpper(); }

struct TRemessaLoja {
  const char* Nome;
  TC Tipo;
  TVOZaLayoutRemessa Layout;
  const char* Carteira;
  QChar Registro;  // the first character of the CNAB 400 detail; 'Q' for a CNAB
                   // 240 segment Q
  int CepDe;
  std::function<void(TVOZaCedente&)> Preparar = nullptr;
};

// Every layout that writes the payer's postal code, with the code typed in
// three masks: the field holds its eight digits, every record is exactly
// 400 or 240 bytes, and the payer's name is the folded text ("ß" as "ss",
// "ﬁ" as "fi", the emoji as one "?"), never a shifted or cut one.  A code
// of another length, or none, is refused naming the payer.
TEST(ArquivosReais, RemittancesOfAShopsPayers) {
  const std::vector<TRemessaLoja> casos = {
      {"ABC 240", TC::cobBancoABCBrasil, c240, "110", u'Q', 129},
      {"ABC 400", TC::cobBancoABCBrasil, c400, "101", u'1', 327},
      {"Amazônia 240", TC::cobBancoDaAmazonia, c240, "2", u'Q', 129},
      {"BRB", TC::cobBRB, c400, "1", u'0', 114,
       [](TVOZaCedente& c) {
         c.Modalidade = QStringLiteral("1");
         c.SetAgencia(QStringLiteral("123"));
       }},
      {"Bancoob 240", TC::cobBancoob, c240, "1", u'Q', 129},
      {"Bancoob 400", TC::cobBancoob, c400, "1", u'1', 327},
      {"Banese 240", TC::cobBanese, c240, "1", u'Q', 129,
       [](TVOZaCedente& c) { c.Convenio = QStringLiteral("123456"); }},
      {"Banese 400", TC::cobBanese, c400, "1", u'1', 327,
       [](TVOZaCedente& c) { c.Convenio = QStringLiteral("123456"); }},
      {"Banestes 400", TC::cobBanestes, c400, "11", u'1', 327},
      {"Banrisul 240", TC::cobBanrisul, c240, "1", u'Q', 129},
      {"Banrisul 400", TC::cobBanrisul, c400, "1", u'1', 327},
      {"Bic 400", TC::cobBicBanco, c400, "9", u'1', 328,
       [](TVOZaCedente& c) {
         c.Modalidade = QStringLiteral("019");
         c.CodigoCedente = QStringLiteral("123");
       }},
      {"Bradesco 240", TC::cobBradesco, c240, "09", u'Q', 129},
      {"Bradesco 400", TC::cobBradesco, c400, "09", u'1', 327},
      {"Bradesco-SICOOB 400", TC::cobBradescoSICOOB, c400, "1", u'1', 327},
      {"Brasil 240", TC::cobBancoDoBrasil, c240, "17", u'Q', 129,
       [](TVOZaCedente& c) { c.Convenio = QStringLiteral("1234567"); }},
      {"Brasil 400", TC::cobBancoDoBrasil, c400, "17", u'7', 327,
       [](TVOZaCedente& c) { c.Convenio = QStringLiteral("1234567"); }},
      {"Brasil-SICOOB 240", TC::cobBancoDoBrasilSICOOB, c240, "1", u'Q', 129,
       [](TVOZaCedente& c) {
         c.Convenio = QStringLiteral("1234567");
         c.CodigoTransmissao = QStringLiteral("7654321");
       }},
      {"Caixa 240", TC::cobCaixaEconomica, c240, "RG", u'Q', 129,
       [](TVOZaCedente& c) { c.CodigoCedente = QStringLiteral("123456"); }},
      {"Caixa 400", TC::cobCaixaEconomica, c400, "RG", u'1', 327,
       [](TVOZaCedente& c) { c.CodigoCedente = QStringLiteral("123456"); }},
      {"Caixa SICOB 240", TC::cobCaixaSicob, c240, "SR", u'Q', 129},
      {"Caixa SICOB 400", TC::cobCaixaSicob, c400, "SR", u'1', 327},
      {"Cecred 240", TC::cobBancoCECRED, c240, "1", u'Q', 129,
       [](TVOZaCedente& c) { c.Convenio = QStringLiteral("123456"); }},
      {"Cecred 400", TC::cobBancoCECRED, c400, "1", u'7', 327,
       [](TVOZaCedente& c) { c.Convenio = QStringLiteral("123456"); }},
      {"Citibank 240", TC::cobCitiBank, c240, "1", u'Q', 129},
      {"CrediSIS 240", TC::cobCrediSIS, c240, "1", u'Q', 129},
      {"CrediSIS 400", TC::cobCrediSIS, c400, "1", u'1', 327},
      {"HSBC 400", TC::cobHSBC, c400, "CSB", u'1', 327},
      {"Itaú 240", TC::cobItau, c240, "109", u'Q', 129},
      {"Itaú 400", TC::cobItau, c400, "109", u'1', 327},
      {"Mercantil 400", TC::cobBancoMercantil, c400, "01", u'1', 327},
      {"Nordeste 400", TC::cobBancoDoNordeste, c400, "21", u'1', 327},
      {"Safra 400", TC::cobBancoSafra, c400, "1", u'1', 327,
       [](TVOZaCedente& c) { c.CodigoCedente = QStringLiteral("123456789"); }},
      {"Safra-Bradesco 400", TC::cobSafraBradesco, c400, "1", u'1', 327},
      {"Santander 240", TC::cobSantander, c240, "101", u'Q', 129},
      {"Santander 400", TC::cobSantander, c400, "101", u'1', 327},
      {"Sicredi 240", TC::cobSicred, c240, "A", u'Q', 129},
      {"Sicredi 400", TC::cobSicred, c400, "A", u'1', 327},
      {"Unicred RS 400", TC::cobUnicredRS, c400, "09", u'1', 327},
      {"Unicred ES 400", TC::cobUnicredES, c400, "09", u'1', 327},
      {"Uniprime 400", TC::cobUniprime, c400, "09", u'1', 327},
  };
  const QString nome = Comparavel(TextoCampoFixo(TextoDaLoja()));
  for (const TRemessaLoja& c : casos) {
    SCOPED_TRACE(c.Nome);
    QTemporaryDir pasta;
    TVOZaBoleto b;
    b.Relogio = [] { return QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30)); };
    b.Banco().SetTipoCobranca(c.Tipo);
    TVOZaCedente& ced = b.Cedente();
    ced.Nome = TextoDaLoja();
    ced.TipoInscricao = pJuridica;
    ced.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    ced.SetAgencia(QStringLiteral("1234"));
    ced.AgenciaDigito = QStringLiteral("5");
    ced.SetConta(QStringLiteral("12345"));
    ced.ContaDigito = QStringLiteral("6");
    ced.Convenio = QStringLiteral("1234");
    ced.CodigoCedente = QStringLiteral("12345");
    ced.Modalidade = QStringLiteral("01");
    ced.CodigoTransmissao = QStringLiteral("1234567890");
    if (c.Preparar) c.Preparar(ced);
    b.DirArqRemessa = pasta.path();
    b.LayoutRemessa = c.Layout;
    const char* mascaras[] = {"80000-000", "80.000-000", "80000000"};
    for (int i = 0; i < 3; ++i) {
      TVOZaTitulo& t = *b.CriarTituloNaLista();
      t.SetCarteira(QString::fromLatin1(c.Carteira));
      t.SetNossoNumero(QString::number(i + 1));
      t.NumeroDocumento = QStringLiteral("NF%1").arg(i + 1);
      t.SeuNumero = t.NumeroDocumento;
      t.DataDocumento = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
      t.SetVencimento(QDateTime(QDate(2025, 4, 10), QTime(0, 0)));
      t.SetValorDocumento(Currency(100 + i));
      t.Sacado.Pessoa = pJuridica;
      t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
      t.Sacado.NomeSacado = t.Sacado.Logradouro = t.Sacado.Complemento = t.Sacado.Bairro = t.Sacado.Cidade =
          TextoDaLoja();
      t.Sacado.Numero = QStringLiteral("100");
      t.Sacado.UF = QStringLiteral("PR");
      t.Sacado.CEP = QString::fromLatin1(mascaras[i]);
    }
    // Written as it is and with the accents removed from the whole file.
    for (bool semAcentos : {false, true}) {
      SCOPED_TRACE(semAcentos ? "sem acentos" : "como digitado");
      b.RemoveAcentosArqRemessa = semAcentos;
      QByteArray bytes;
      const QString erro = testsupport::MensagemErro([&] { bytes = LayoutTeste::Remessa(b, "loja.rem", 1); });
      if (!erro.isEmpty()) {
        ADD_FAILURE() << erro.toStdString();
        break;
      }
      ASSERT_TRUE(bytes.endsWith("\r\n"));
      const QList<QByteArray> linhas = bytes.chopped(2).split('\n');
      int detalhes = 0;
      for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray linha = i + 1 < linhas.size() ? linhas[i].chopped(1) : linhas[i];
        // BRB's header is short by its layout.
        if (!(c.Tipo == TC::cobBRB && i == 0)) {
          EXPECT_EQ(linha.size(), c.Layout == c400 ? 400 : 240) << i + 1;
        }
        const bool detalhe = c.Registro == u'Q' ? linha.mid(7, 1) == "3" && linha.mid(13, 1) == "Q"
                                                : i > 0 && linha.startsWith(char(c.Registro.unicode()));
        if (!detalhe) continue;
        ++detalhes;
        EXPECT_EQ(linha.mid(c.CepDe - 1, 8), QByteArray("80000000")) << i + 1;
        const QString texto = Comparavel(AnsiParaTexto(linha));
        EXPECT_TRUE(texto.contains(nome.left(25))) << i + 1 << ": " << linha.constData();
        EXPECT_FALSE(linha.contains('\xDF') || texto.contains(QStringLiteral("MUBI"))) << i + 1;
      }
      EXPECT_EQ(detalhes, 3);
    }

    // Seven digits, none at all and blanks alike: refused naming the payer,
    // nothing written (an empty code is not written as the field's fill).
    b.ListadeBoletos()[1]->Sacado.NomeSacado = QStringLiteral("Padaria Central");
    for (const char* cep : {"8000-000", "", "   "}) {
      SCOPED_TRACE(cep);
      b.ListadeBoletos()[1]->Sacado.CEP = QString::fromLatin1(cep);
      const QString mostrado = QString::fromLatin1(cep).trimmed();
      EXPECT_EQ(testsupport::MensagemErro([&] { LayoutTeste::Remessa(b, "loja2.rem", 2); }).toStdString(),
                QString::fromUtf8("Remessa: o CEP \"%1\" do sacado Padaria Central não tem 8 dígitos; corrija o "
                                  "endereço do sacado e gere a remessa de novo.")
                    .arg(mostrado)
                    .toStdString());
      EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("loja2.rem"))));
    }
  }
}

// Banco do Brasil's messages of segment S, forty positions each: a ligature
// in one does not move the next.
TEST(ArquivosReais, MessagesKeepTheirPlaces) {
  TVOZaBoleto b;
  b.Banco().SetTipoCobranca(TC::cobBancoDoBrasil);
  TVOZaTitulo& t = *b.CriarTituloNaLista();
  t.Mensagem = {QStringLiteral("primeira"), TextoDaLoja(), QStringLiteral("terceira")};
  const QString s = static_cast<TVOZaBancoBrasil&>(b.Banco().BancoClass()).MontarMensagensSegmentoS(t);
  ASSERT_EQ(s.size(), 80);
  EXPECT_EQ(s.left(40), TextoCampoFixo(TextoDaLoja()).left(40));
  EXPECT_EQ(s.mid(40), QStringLiteral("terceira").leftJustified(40));
}

}  // namespace
