// Slips of the cooperative banks and their correspondents (Cecred, Banco do
// Brasil through SICOOB, Unicred RS and ES) through the program's wiring: the
// bank kind chosen on the component selects the bank's layout, and the
// installed printer writes a PDF whose bar code a reader decodes to the
// layout's 44 digits, with the digitable line and the bank's nosso número
// printed.  A Unicred number whose digit is "P" still gives a readable bar
// code (it carries "0" there).

#include "app/UInstalarPrograma.h"

#include "boleto/banks/BradescoCenario.h"
#include "testsupport/LeituraPdf.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BoletoCooperativasPrograma, EachBankPrintsAReadableSlip) {
  InstalarPrograma();
  struct {
    TVOZaTipoCobranca tipo;
    const char* carteira;
    const char* nossoNumero;
    const char* campo;
  } bancos[] = {{TVOZaTipoCobranca::cobBancoCECRED, "1", "123", "12345678000000123"},
                {TVOZaTipoCobranca::cobBancoDoBrasilSICOOB, "1", "12", "00012345670000012"},
                {TVOZaTipoCobranca::cobUnicredRS, "9", "1", "09/0000000001-P"},
                {TVOZaTipoCobranca::cobUnicredES, "1", "6", "0000000006-P"}};
  for (const auto& b : bancos) {
    SCOPED_TRACE(b.campo);
    QTemporaryDir pasta;
    TVOZaBoleto boleto;
    BradescoCenario::PrepararComponente(boleto);
    boleto.Banco().SetTipoCobranca(b.tipo);
    TVOZaCedente& c = boleto.Cedente();
    c.SetAgencia(QStringLiteral("1234"));
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.Convenio = QStringLiteral("1234567");
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(b.carteira));
    t.SetNossoNumero(QString::fromLatin1(b.nossoNumero));
    t.NumeroDocumento = QStringLiteral("NF1");
    t.DataDocumento = BradescoCenario::Dia(2025, 3, 1);
    t.SetVencimento(BradescoCenario::Dia(2025, 4, 10));
    t.SetValorDocumento(Currency(150));
    BradescoCenario::Sacado(t, pFisica, "123.456.789-09", "Maria Silva", "Rua A", "10", "", "Centro", "89010-000");

    std::unique_ptr<TVOZaBoletoFCClass> impressora = CriarImpressoraBoleto(&boleto);
    impressora->SetVOZaBoleto(&boleto);
    impressora->SetNomeArquivo(pasta.filePath(QStringLiteral("boleto.pdf")));
    boleto.GerarPDF();

    const QString pdf = impressora->NomeArquivo();
    const QString codigo = boleto.Banco().MontarCodigoBarras(t);
    EXPECT_EQ(testsupport::CodigosDoPdf(pdf), QStringList{codigo});
    const QString texto = testsupport::TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(boleto.Banco().MontarLinhaDigitavel(codigo, t))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromLatin1(b.campo))) << texto.toStdString();
  }
}

}  // namespace
