/*
 * Turns products into the fixed-width lines of the Toledo scale file. ProdutosCargaBalanca appends
 * the rows marked for the load to a list, SetListaProdutos formats each product through Linha, and
 * Salvar writes the lines kept from the last such call. Arquivo and Omitidos carry the result
 * between the two steps, so SetListaProdutos must run before Salvar.
 */
#include "devices/uArqProdutos.h"

#include "core/uCustomField.h"
#include "devices/UBalancaVOZa.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// The number filled on the left with zeros; empty when it does not fit (or is negative).
QString Campo(qint64 AValor, int ATamanho) {
  const QString t = QString::number(AValor);
  // An empty result means "does not fit": 42 in 6 digits gives "000042", 1234567 gives an empty
  // text. Zero is a valid value and gives "000000".
  if (AValor < 0 || t.size() > ATamanho) return {};
  return t.rightJustified(ATamanho, QLatin1Char('0'));
}

}  // namespace

void TListaProdutos::SetObject(int Index, std::unique_ptr<TProduto> Item) {
  // Delete runs before release(), so Item still owns the new product if Delete raises. Index must
  // be that of an existing product.
  Delete(Index);
  Insert(Index, Item.release());
}

IArqProdutos::~IArqProdutos() = default;

QString TArqProdutosToledo::Linha(const TProduto& AProduto) {
  const QString departamento = Campo(AProduto.Departamento, 2);
  const QString id = Campo(AProduto.ID, 6);
  // Whole cents, whatever the number format of the machine.
  const QString preco = Campo(AProduto.Preco.RoundHalfAway(2).Raw() / (Currency::Scale / 100), 6);
  const QString validade = Campo(AProduto.Validade, 3);
  if (departamento.isEmpty() || id.isEmpty() || preco.isEmpty() || validade.isEmpty()) return {};
  // A line break or control character in a name would start a forged
  // record; each name becomes one code-page byte per character first.
  const auto descricao = [](const QString& d) { return TextoCampoFixo(d).left(25).leftJustified(25, QLatin1Char(' ')); };
  // Columns: department 1-2, sale type 3, code 4-9, price 10-15, validity 16-18, names 19-43 and
  // 44-68, then 15 zeros up to 83.
  return departamento + QString::number(static_cast<int>(AProduto.TipoVenda)) + id + preco + validade +
         descricao(AProduto.Descricao1) + descricao(AProduto.Descricao2) + QStringLiteral("000000") +
         QStringLiteral("000") + QStringLiteral("0") + QStringLiteral("00") + QStringLiteral("0") +
         QStringLiteral("00");
}

void TArqProdutosToledo::SetListaProdutos(const TListaProdutos& Lista) {
  Arquivo.clear();
  Omitidos.clear();
  for (int i = 0; i < Lista.Count(); ++i) {
    const TProduto& p = *Lista.GetObject(i);
    const QString linha = Linha(p);
    if (linha.isEmpty())
      Omitidos << QString::number(p.ID) + QStringLiteral(" - ") + p.Descricao1;
    else
      Arquivo << linha;
  }
}

void TArqProdutosToledo::Salvar(const QString& Pasta) {
  const QString pasta = QString(Pasta).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir()) throw Exception(QStringLiteral("Pasta não encontrada."));
  QByteArray conteudo;
  // Each line takes 85 bytes, 83 plus CR LF; the last one ends in CR LF too.
  for (const QString& l : Arquivo) conteudo += TextoParaAnsi(l) + "\r\n";
  GravarArquivoInteiro(QDir(pasta).filePath(QStringLiteral("CADASTRO.TXT")), conteudo);
}

void ProdutosCargaBalanca(QSqlDatabase AConexao, TListaProdutos& ALista) {
  QSqlQuery q(AConexao);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT idProduto, nome, un, valVenda, qtdeDiasVenc FROM produtos "
                             "WHERE status = 'A' AND cargaBalanca = 'S' ORDER BY idProduto")))
    throw Exception(QStringLiteral("Erro ao ler os produtos da carga das balanças.\r") + q.lastError().text());
  while (q.next()) {
    auto p = std::make_unique<TProduto>();
    p->Departamento = 1;
    p->TipoVenda = UnidadeDePeso(q.value(2).toString()) ? tvPorPeso : tvPorUnidade;
    p->ID = q.value(0).toInt();
    p->Preco = CampoUtil::ParaCurrency(q.value(3)).value_or(Currency());
    p->Validade = static_cast<qint16>(q.value(4).toInt());
    p->Descricao1 = q.value(1).toString();
    // Appends without clearing ALista, so products already there stay ahead.
    ALista.Add(std::move(p));
  }
}
