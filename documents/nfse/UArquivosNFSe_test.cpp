// The value rules and text forms of the RPS and NFS-e line records: what each
// value becomes in the line, what is rejected with which message, and the
// lines of the header, of a cancelled RPS and of an NFS-e read back.

#include "core/UString.h"
#include "documents/nfse/UArquivosNFSe.h"
#include "documents/nfse/UEnvioNFSe.h"
#include "documents/nfse/NfseTeste.h"

#include <functional>

namespace {

// Amounts are built from decimal text, so no expected value depends on how a floating-point
// literal rounds.
Currency DtlMoeda(const char* t) { return Currency::FromString(QString::fromLatin1(t)); }

// Each case puts one value into a new record and checks two things: the message raised and the
// text found in the line. An accepted value expects an empty message. A rejected one expects its
// message and an empty field, since nothing was stored before. The telephone pair shows that the
// setter does not shorten: the last ten characters of "(11) 1234-5678" leave the eight digits
// 12345678, while the whole text, with its area code, is rejected.
TEST(RegistroRps, ValoresNaLinhaERejeicoes) {
  struct Caso {
    const char* nome;
    std::function<void(TRpsDTL&)> valor;
    // Counted from zero with the letter "N" at 0, so 4 is the taker's document and 39 the last
    // field.
    int posicao;              // field of the "N" line
    const char* esperado;     // the text there, or
    const char* erro;         // the rejection
  } casos[] = {
      {"moeda", [](TRpsDTL& r) { r.SetPIS(DtlMoeda("1234.5")); }, 24, "1234.50", ""},
      {"zero", [](TRpsDTL& r) { r.SetPIS(Currency()); }, 24, "0.00", ""},
      {"negativo", [](TRpsDTL& r) { r.SetPIS(DtlMoeda("-0.01")); }, 24, "", "O PIS deve ser maior ou igual a zero"},
      {"unitario zero", [](TRpsDTL& r) { r.SetValorUnitario(Currency()); }, 19, "",
       "O valor unitário deve ser maior que zero"},
      {"quantidade zero", [](TRpsDTL& r) { r.SetQuantidade(0); }, 18, "", "A quantidade deve ser maior que zero"},
      {"cnae de seis", [](TRpsDTL& r) { r.SetCNAE(QStringLiteral("471110")); }, 16, "0471110", ""},
      {"cnae de cinco", [](TRpsDTL& r) { r.SetCNAE(QStringLiteral("47111")); }, 16, "", "Tamanho inválido do CNAE"},
      {"codigo de servico", [](TRpsDTL& r) { r.SetServicoCodigo(QStringLiteral("14.01")); }, 17, "1401", ""},
      {"cep", [](TRpsDTL& r) { r.Tomador().SetCEP(QStringLiteral("12.345-678")); }, 11, "12345678", ""},
      {"sem cep", [](TRpsDTL& r) { r.Tomador().SetCEP(QString()); }, 11, "", "Tamanho inválido do CEP"},
      {"telefone", [](TRpsDTL& r) { r.Tomador().SetTelefone(Direita(QStringLiteral("(11) 1234-5678"), 10)); }, 14,
       "12345678", ""},
      {"telefone inteiro", [](TRpsDTL& r) { r.Tomador().SetTelefone(QStringLiteral("(11) 1234-5678")); }, 14, "",
       "Tamanho inválido do telefone"},
      {"cpf", [](TRpsDTL& r) { r.Tomador().SetCpfCnpj(QStringLiteral("123.456.789-09")); }, 4, "12345678909", ""},
      {"cpf errado", [](TRpsDTL& r) { r.Tomador().SetCpfCnpj(QStringLiteral("123.456.789-00")); }, 4, "",
       "CPF inválido"},
      {"cnpj errado", [](TRpsDTL& r) { r.Tomador().SetCpfCnpj(QStringLiteral("11.222.333/0001-00")); }, 4, "",
       "CNPJ inválido"},
      {"documento curto", [](TRpsDTL& r) { r.Tomador().SetCpfCnpj(QStringLiteral("1234")); }, 4, "",
       "Tamanho inválido do CPF/CNPF"},
      {"e-mail sem arroba", [](TRpsDTL& r) { r.Tomador().SetEMail(QStringLiteral("jose.exemplo.com")); }, 15, "",
       "E-mail inválido"},
      {"nome sem acento", [](TRpsDTL& r) { r.Tomador().SetNome(QStringLiteral("  João Conceição ")); }, 5,
       "Joao Conceicao", ""},
      // A separator or line break inside a value never shifts the fields.
      {"nome com separador", [](TRpsDTL& r) { r.Tomador().SetNome(QStringLiteral("Ana|Maria\r\nSouza")); }, 5,
       "Ana Maria  Souza", ""},
      {"observacao com quebra", [](TRpsDTL& r) { r.SetObservacao(QStringLiteral("linha um\nlinha|dois")); }, 39,
       "linha um linha dois", ""},
      {"uf", [](TRpsDTL& r) { r.Tomador().SetUF(QStringLiteral("355")); }, 13, "", "Tamanho inválido do código da UF"},
      {"codigo de verificacao", [](TRpsDTL& r) { r.SetNFSeCodVer(QString()); }, 2, "",
       "Tamanho inválido do código de verificação"},
      {"data", [](TRpsDTL& r) { r.SetDataEmissao(QDate()); }, 3, "", "Data de emissão inválida"},
  };
  for (const Caso& c : casos) {
    // A record for each case keeps a value set by one case from hiding a failure in the next.
    TRpsDTL r;
    const QString erro = nfseteste::ErroDe([&] { c.valor(r); });
    EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.nome;
    const QStringList campos = r.ToString().split(QLatin1Char('|'));
    // A separator left inside a value would raise the count above 40. This is an assertion because
    // the index below needs the field to exist; a failure here ends the whole test, not just the
    // case.
    ASSERT_EQ(campos.size(), 40) << c.nome;
    EXPECT_EQ(campos[c.posicao], QString::fromUtf8(c.esperado)) << c.nome;
  }
}

// The table above can only show that an empty field stays empty. Here a good value is stored
// first, so a setter that cleared or overwrote the field before checking would be caught.
TEST(RegistroRps, RejeicaoMantemOValorAnterior) {
  TRpsDTL r;
  r.Tomador().SetCEP(QStringLiteral("12345678"));
  // Without the hyphen only seven digits remain, one short of a CEP.
  EXPECT_FALSE(nfseteste::ErroDe([&] { r.Tomador().SetCEP(QStringLiteral("1234-567")); }).isEmpty());
  EXPECT_EQ(r.Tomador().CEP(), "12345678");
  r.SetPIS(DtlMoeda("2.5"));
  EXPECT_FALSE(nfseteste::ErroDe([&] { r.SetPIS(DtlMoeda("-1")); }).isEmpty());
  EXPECT_EQ(r.PIS(), DtlMoeda("2.5"));
}

// Covers the short line of a cancelled RPS, the batch header and the file name, which the table of
// "N" fields does not reach.
TEST(RegistroRps, CanceladoCabecalhoENomeDoLote) {
  TRpsDTL r;
  r.SetRPSNumero(103);
  r.SetNFSeCodVer(QStringLiteral("AB12CD34"));
  r.SetDataEmissao(QDate(2019, 3, 20));
  r.SetMotivoCancelamento(QStringLiteral("Erro de digitação"));
  r.Cancelado = true;
  EXPECT_EQ(r.ToString(), "C|103|AB12CD34|2019-03-20|Erro de digitacao");

  TEnvioDTL a;
  // A quantity that was never set reads as 0 instead of raising an error.
  EXPECT_EQ(a.Quantidade(), 0);
  a.SetVersao(QStringLiteral(" 1.0.0 "));
  a.SetDataInicio(QDate(2019, 3, 1));
  a.SetDataFim(QDate(2019, 3, 31));
  a.SetQuantidade(12);
  a.SetProcessamento(TTipoProcessamento::tpProducao);
  EXPECT_EQ(a.ToString(), "A|1.0.0|2019-03-01|2019-03-31|12|P");
  // Qt holds 30 February as an invalid date, so this tests the validity check and not the order of
  // start and end.
  EXPECT_EQ(nfseteste::ErroDe([&] { a.SetDataFim(QDate(2019, 2, 30)); }), "Data final inválida");
  EXPECT_EQ(a.DataFim(), QDate(2019, 3, 31));

  // Numbers are filled to 7 digits; a longer one is written whole.
  TEnvio e;
  for (int n : {101, 12345678}) {
    auto rps = std::make_unique<TRpsDTL>();
    rps->SetRPSNumero(n);
    // The list takes ownership here, so rps is null afterwards and must not be used.
    e.ListaRPS().Add(std::move(rps));
  }
  EXPECT_EQ(e.NomeArquivo(), "RPS_de_0000101_a_12345678.txt");
}

// Follows the provider's code through to field 35 of the line. The mapping is not one to one:
// codes 3 and 5 are both written as "3", so the provider's code cannot be recovered from the file.
TEST(RegistroRps, RegimeTributarioDoPrestador) {
  const char* escritos[] = {"1", "5", "3", "6", "3", "7", "2"};
  for (int iss = 1; iss <= 7; ++iss) {
    TRpsDTL r;
    r.SetRegimeTributacao(RegimeDoPrestador(iss));
    EXPECT_EQ(r.ToString().split(QLatin1Char('|'))[35], QLatin1String(escritos[iss - 1])) << iss;
  }
  // The nearest values on either side of the accepted range 1 to 7.
  for (int iss : {0, 8})
    EXPECT_EQ(nfseteste::ErroDe([&] { RegimeDoPrestador(iss); }), "Informe o regime tributário do prestador") << iss;
}

// The length is judged before the month: "3/2019" has six characters and gets the size message,
// while "13/2019" and "00/2019" have the right length and fail on the month.
TEST(RegistroNfse, CompetenciaLeituraEMoeda) {
  struct {
    const char* competencia;
    const char* erro;
  } casos[] = {{"03/2019", ""}, {"13/2019", "Competência inválida"}, {"00/2019", "Competência inválida"},
               {"3/2019", "Tamanho inválido da competencia"}};
  for (const auto& c : casos) {
    TNfseDTL n;
    EXPECT_EQ(nfseteste::ErroDe([&] { n.SetCompetencia(QLatin1String(c.competencia)); }), QString::fromUtf8(c.erro))
        << c.competencia;
  }

  // A line read and written again is the same line; amounts read with "," too.
  const QString linha = QStringLiteral(
      "N|5001|1|NF5001AB|101|2019-03-10|03/2019|12345678909|Jose da Silva||Rua das Flores|12|Apto 3|Centro|12345678|"
      "3550308|35|1112345678|jose@exemplo.com.br|0471110|1401|1|100.00|100.00|Manutencao|Rua do Prestador|3550308|35|"
      "0.00|0.00|0.00|0.00|2.50|1.00|1.50|0.50|2|95,00|1|2|1|0.25|98.50|2.00|1.97||1||");
  TNfseDTL n;
  n.LerLinha(linha);
  // The net amount stands as "95,00" in the input, so equality also proves that reading keeps the
  // text as it came and does not rewrite it as "95.00".
  EXPECT_EQ(n.ToString(), linha);
  EXPECT_EQ(n.NFSeNumero(), 5001);
  EXPECT_EQ(n.RPSNumero(), 101);
  // The comma is interpreted only here, when the getter converts the stored text.
  EXPECT_EQ(n.ValorLiquido(), DtlMoeda("95"));
  EXPECT_EQ(n.TotalServico(), DtlMoeda("100"));
  EXPECT_EQ(n.Status(), TStatusServico::snfNorma);

  // A short line or a taker value against the rules stops the reading.
  TNfseDTL curta;
  // Cutting at the last separator removes one field. That field was empty, yet the line is still
  // refused, so trailing empty fields count.
  EXPECT_FALSE(nfseteste::ErroDe([&] { curta.LerLinha(linha.left(linha.lastIndexOf(QLatin1Char('|')))); }).isEmpty());
  TNfseDTL email;
  EXPECT_EQ(nfseteste::ErroDe([&] {
              // The replacement works on a copy because linha is shared by the checks. The message
              // is the one the e-mail setter gives, so a line read from a file meets the same rule
              // as a typed value.
              email.LerLinha(QString(linha).replace(QStringLiteral("jose@exemplo"), QStringLiteral("jose.exemplo")));
            }),
            "E-mail inválido");
}

}  // namespace
