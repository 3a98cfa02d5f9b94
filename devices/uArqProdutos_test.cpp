// The Toledo scale load file "CADASTRO.TXT": fixed-width lines, values that
// do not fit left out, the file in the system code page.
#include "devices/uArqProdutos.h"
#include "testsupport/Golden.h"
#include "voza/base/VOZaUtilTexto.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

std::unique_ptr<TProduto> Produto(int id, Currency preco, int validade, const QString& nome,
                                  TTipoVendaBalanca tipo = tvPorPeso) {
  auto p = std::make_unique<TProduto>();
  p->Departamento = 1;
  p->TipoVenda = tipo;
  p->ID = id;
  p->Preco = preco;
  p->Validade = static_cast<qint16>(validade);
  p->Descricao1 = nome;
  return p;
}

// The 15 zeros that close each line, columns 69 to 83.
const QString kZeros = QStringLiteral("000000000000000");

TEST(ArqProdutosToledo, LinhasDeLarguraFixa) {
  TListaProdutos lista;
  lista.Add(Produto(42, Currency::FromRaw(125000), 5, QStringLiteral("ARROZ")));
  // The largest values that fit: 9999.99 becomes 999999 cents and 999 days fill all three digits.
  // The name is cut after 25 characters, at "PAC".
  lista.Add(Produto(7, Currency::FromRaw(99999900), 999, QStringLiteral("FEIJAO CARIOCA TIPO 1 PACOTE 1KG"), tvPorUnidade));
  lista.Add(Produto(1234567, Currency(1), 1, QStringLiteral("CODIGO LONGO")));
  // 10000.00 is 1000000 cents, seven digits for a field of six.
  lista.Add(Produto(8, Currency(10000), 1, QStringLiteral("PRECO LONGO")));
  lista.Add(Produto(9, Currency(1), 1000, QStringLiteral("VALIDADE LONGA")));
  lista.Add(Produto(10, Currency(-1), 1, QStringLiteral("PRECO NEGATIVO")));
  TArqProdutosToledo arq;
  arq.SetListaProdutos(lista);
  // An ASSERT, because the lines below index Arquivo and must not run on a shorter list.
  ASSERT_EQ(2, arq.Arquivo.size());
  // The 45 blanks are the 20 left after "ARROZ" plus the 25 of the empty second name.
  EXPECT_EQ(QStringLiteral("010000042001250005ARROZ") + QString(45, QLatin1Char(' ')) + kZeros, arq.Arquivo[0]);
  EXPECT_EQ(83, arq.Arquivo[0].size());
  EXPECT_EQ(QStringLiteral("011000007999999999FEIJAO CARIOCA TIPO 1 PAC") + QString(25, QLatin1Char(' ')) + kZeros,
            arq.Arquivo[1]);
  EXPECT_EQ((QStringList{QStringLiteral("1234567 - CODIGO LONGO"), QStringLiteral("8 - PRECO LONGO"),
                         QStringLiteral("9 - VALIDADE LONGA"), QStringLiteral("10 - PRECO NEGATIVO")}),
            arq.Omitidos);
  // A new list starts the lines again.
  TListaProdutos outra;
  arq.SetListaProdutos(outra);
  EXPECT_TRUE(arq.Arquivo.isEmpty());
  EXPECT_TRUE(arq.Omitidos.isEmpty());
}

// A name carrying a line break, a separator or letters outside the code
// page cannot forge a second record nor move a column.
TEST(ArqProdutosToledo, NomesNaoForjamRegistros) {
  TListaProdutos lista;
  lista.Add(Produto(42, Currency(1), 5, QString::fromUtf8("A\r\n010000099000100005ß\x1d\U0001F600ﬁ")));
  TArqProdutosToledo arq;
  arq.SetListaProdutos(lista);
  ASSERT_EQ(1, arq.Arquivo.size());
  // CR, LF and the 0x1D control each become a blank, the sharp s becomes "ss" and the emoji a
  // single "?". That makes 1 + 2 + 18 + 2 + 1 + 1 = 25 characters, so the closing ligature falls
  // outside the field.
  EXPECT_EQ(QStringLiteral("010000042000100005") + QString::fromUtf8("A  010000099000100005ss ?") +
                QString(25, QLatin1Char(' ')) + kZeros,
            arq.Arquivo[0]);
  // Counts bytes as well as characters, since the scale file is laid out in code-page bytes.
  EXPECT_EQ(TextoParaAnsi(arq.Arquivo[0]).size(), 83);
}

TEST(ArqProdutosToledo, ArquivoNoCodigoDoSistemaESemPasta) {
  QTemporaryDir dir;
  const QString nome = dir.filePath(QStringLiteral("CADASTRO.TXT"));
  {
    // Puts other content under the same name first, so the exact comparison below proves that
    // Salvar replaces the file instead of adding to it.
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo e mais longo que o novo arquivo, do inicio ao fim");
  }
  TListaProdutos lista;
  lista.Add(Produto(1, Currency(2), 3, QStringLiteral("AÇÚCAR")));
  TArqProdutosToledo arq;
  arq.SetListaProdutos(lista);
  arq.Salvar(dir.path() + QLatin1Char('/'));
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The literal is split before "CAR" because C and A are hexadecimal digits and would otherwise
  // be read as part of the \xDA escape. The 44 blanks are 19 after the six-letter name plus 25 for
  // the second.
  EXPECT_BYTES_EQ(QByteArray("010000001000200003A\xC7\xDA" "CAR") + QByteArray(44, ' ') + kZeros.toLatin1() + "\r\n",
                  f.readAll());
  // A folder that does not exist and an empty path must both give the same message. ADD_FAILURE
  // does not stop the test, so the second path is tried even if the first fails.
  for (const QString& pasta : {dir.filePath(QStringLiteral("falta/")), QString()}) {
    try {
      arq.Salvar(pasta);
      ADD_FAILURE() << pasta.toStdString();
    } catch (const Exception& e) {
      EXPECT_EQ(QStringLiteral("Pasta não encontrada."), e.Message());
    }
  }
}

}  // namespace
