// A label sells the product it names, through the program's wiring: the
// shop's products (a 13-digit EAN, 12 digits, an 8-digit EAN, the shop's own
// number 000123 and a code with letters; names with accents, a price of
// 1.234,56) printed by every printer model of the label settings and drawn
// on the A4 sheet at 300 dpi; the code read off each label (the printer's
// bar code record, zbarimg for the sheet) is the product's code; read into
// the counter sale as a scanner sends it, it sells that product, never
// product 1236, which the padded 00001236 of an EAN-8 drawn from 000123
// used to sell.

#include "app/UInstalarPrograma.h"
#include "core/UFuncoesBanco.h"
#include "devices/LeituraEtiquetaTeste.h"
#include "devices/VOZaDevice.h"
#include "devices/uEtiquetaA4.h"
#include "devices/uImpressaoEtiquetas.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "testsupport/LeitoresExportacao.h"
#include "testsupport/Teclado.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace {

class EtiquetaNoCaixa : public vendabalcaoteste::FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, status, codBarras) VALUES "
         "(123, 1, 'FEIJÃO CARIOCA 1KG', 'UN', 1234.56, 'T', 'A', '000123'), "
         "(1236, 1, 'SABÃO EM BARRA', 'UN', 2, 'T', 'A', NULL), "
         "(301, 1, 'CAFÉ TORRADO 500G', 'UN', 1234.56, 'T', 'A', '7891234567895'), "
         "(302, 1, 'AÇÚCAR CRISTAL 5KG', 'UN', 1234.56, 'T', 'A', '789123456789'), "
         "(303, 1, 'ÓLEO DE SOJA 900ML', 'UN', 1234.56, 'T', 'A', '96385074'), "
         "(304, 1, 'MACARRÃO PARAFUSO', 'UN', 1234.56, 'T', 'A', 'CX-4471A')");
    ProdutosDaLoja();
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto IN (123, 1236, 301, 302, 303, 304)");
    ASSERT_TRUE(connection().commit());
    ASSERT_TRUE(pastaEtiquetas.isValid());
    DefinirPastaSaidaPadrao(pastaEtiquetas.path());
  }
  void TearDown() override {
    DefinirPastaSaidaPadrao(QString());
    FinalizarBalcao::TearDown();
  }

  QList<TItemImpressao> Produtos() {
    QList<TItemImpressao> itens;
    QSqlQuery q(connection());
    EXPECT_TRUE(q.exec("SELECT idProduto, codBarras, nome, valVenda FROM produtos WHERE idProduto IN (123, 301, 302, "
                       "303, 304) ORDER BY idProduto"));
    while (q.next()) {
      TItemImpressao i;
      i.idProduto = q.value(0).toLongLong();
      i.codBarras = q.value(1).toString();
      i.nome = q.value(2).toString();
      i.valVenda = Currency::FromString(q.value(3).toString());
      itens << i;
    }
    return itens;
  }
  void Config(const char* chave, const QString& valor) {
    QSqlDatabase db = connection();
    SetConfig(QStringLiteral("Etiqueta"), QString::fromLatin1(chave), valor, true, db);
  }
  // The codes on the labels of one printer model, one job per product.
  QStringList CodigosImpressos(int modelo, const QList<TItemImpressao>& itens) {
    Config("modelo", QString::number(modelo));
    QFile::remove(pastaEtiquetas.filePath(QStringLiteral("etiqueta.txt")));
    TImpressaoEtiquetas impressao(connection());
    const TReturnBoolean r = impressao.ImprimirEtiquetas(itens, QStringLiteral("MERCADO SÃO JOÃO"),
                                                         QStringLiteral("1133334444"));
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    QFile f(pastaEtiquetas.filePath(QStringLiteral("etiqueta.txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList codigos;
    for (const auto& b : etiquetateste::BarrasDoTrabalho(etiquetateste::LinguagemDoModelo(modelo), f.readAll()))
      codigos << b.dados;
    return codigos;
  }
  // The scanner: the code and Enter at once, into the sale's entry box;
  // the product found waits for its quantity, and Enter there sells one.
  void Ler(const QString& codigo) {
    teclado::Digitar(Tela().edtLancamento, codigo, teclado::TModo::LinhaPrincipal);
    teclado::Enter(Tela().edtLancamento, teclado::TModo::LinhaPrincipal);
    formsteste::Processar();
    if (!Tela().ProdutoEsperando()) return;
    teclado::Enter(Tela().edtQtde, teclado::TModo::LinhaPrincipal);
    formsteste::Processar();
  }
  // The product of the sale's last line ("123 - FEIJÃO..."), or what the screen said.
  QString UltimoVendido() {
    if (Tela().Itens().empty()) return QStringLiteral("nenhuma linha: ") + Textos();
    return Tela().Itens().back().Nome;
  }
  static QString Vendido(const TItemImpressao& i) { return QString::number(i.idProduto) + QStringLiteral(" - ") + i.nome; }

  QTemporaryDir pastaEtiquetas;
};

TEST_F(EtiquetaNoCaixa, TheCodeReadOffEveryLabelSellsTheProductItNames) {
  const QList<TItemImpressao> itens = Produtos();
  ASSERT_EQ(itens.size(), 5);
  Config("porta", QStringLiteral("etiqueta.txt"));
  Config("tipo", QStringLiteral("1"));
  Config("qtdeColunas", QStringLiteral("1"));
  Config("largura", QStringLiteral("80"));
  Config("altura", QStringLiteral("30"));
  Config("borda", QStringLiteral("4"));
  Config("margemEsquerda", QStringLiteral("1"));
  Config("margemSuperior", QStringLiteral("1"));

  // What each label carries, by where it came from.
  QList<std::pair<QString, QStringList>> lidos;
  const char* modelos[] = {"", "PPLA", "PPLB", "ZPL II", "EPL2", "ELGIN", "BEMATECH"};
  for (int modelo = 1; modelo <= 6; ++modelo) lidos.append({QString::fromLatin1(modelos[modelo]), CodigosImpressos(modelo, itens)});
  if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
    ADD_FAILURE() << "zbarimg (zbar-tools) não instalado: a folha A4 não foi lida";
  } else {
    TRelatorioEtiquetaA4 a4;
    a4.Estilo = eaEtiqueta;
    a4.Registros = TImpressaoEtiquetas::LinhasA4(itens);
    QImage pagina(2480, 3508, QImage::Format_RGB32);  // A4 at 300 dpi
    pagina.setDotsPerMeterX(11811);
    pagina.setDotsPerMeterY(11811);
    pagina.fill(Qt::white);
    ASSERT_EQ(a4.Desenhar(pagina, [] {}), 1);
    QStringList codigos;
    for (const QString& simbolo : testsupport::SimbolosDaImagem(pagina, pastaEtiquetas.filePath(QStringLiteral("a4.png"))))
      codigos << simbolo.mid(simbolo.indexOf(QLatin1Char(':')) + 1);
    lidos.append({QStringLiteral("A4"), codigos});
  }

  QStringList esperados;
  for (const TItemImpressao& i : itens) esperados << i.codBarras;
  esperados.sort();
  for (auto& [origem, codigos] : lidos) {
    SCOPED_TRACE(origem.toStdString());
    QStringList ordenados = codigos;
    ordenados.sort();
    EXPECT_EQ(ordenados, esperados);
    // Each code as read off the label, into the till.
    for (const QString& lido : codigos) {
      SCOPED_TRACE(lido.toStdString());
      const auto produto = std::find_if(itens.begin(), itens.end(), [&](const TItemImpressao& i) { return i.codBarras == lido; });
      ASSERT_NE(produto, itens.end()) << "a label carries a code no product has";
      // The sale's entry box takes letters as its commands and a dash as a
      // sign: a code with letters is checked on the labels only.
      if (produto->idProduto == 304) continue;
      const size_t antes = Tela().Itens().size();
      Ler(lido);
      ASSERT_EQ(Tela().Itens().size(), antes + 1) << Textos().toStdString();
      EXPECT_EQ(UltimoVendido(), Vendido(*produto));
    }
  }
}

}  // namespace
