/*
 * Lists the manufactured products with their components and writes the list as one text file.
 * Salvar collects the whole text in fLinhas first: a heading with the company and the printer, a
 * block for each product, then the product total. The file is written after all queries have
 * succeeded, so a failing query throws before anything reaches the disk. The lines stay in fLinhas
 * for Linhas until the next call.
 */
#include "ecf/paf/UTabIndiceTecnico.h"

#include "core/UString.h"
#include "ecf/UInfoECF.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

void ExecutarIndice(QSqlQuery& q) {
  if (!q.exec()) throw Exception(q.lastError().text());
}

// Pads with zeros but does not cut: 25 at width 4 gives "0025", while 12345 stays "12345".
QString NumeroIndice(qint64 n, int w) { return QString::number(n).rightJustified(w, QLatin1Char('0')); }
QString DecimaisIndice(double v, const char* mascara) {
  return FormatarNumeroMascara(v, QLatin1String(mascara), FormatoRegional());
}

}  // namespace

QString TTabIndiceTecnico::Salvar(const QString& diretorio) {
  // Without this a second call on the same object would append to the earlier listing.
  fLinhas.clear();
  QSqlQuery empresa(fConexao);
  empresa.prepare(QStringLiteral("SELECT razaoSocial, cnpj, ie FROM empresa LIMIT 1"));
  ExecutarIndice(empresa);
  QString razao, cnpj, ie;
  if (empresa.next()) {
    razao = empresa.value(0).toString();
    cnpj = SomenteNumeros(empresa.value(1).toString());
    ie = empresa.value(2).toString();
  }
  // With no company row the three texts are empty, yet the separators are still written.
  fLinhas << razao.toUpper() + QStringLiteral(" - ") + RemoverCaracteresEspeciais(cnpj, false) +
                 QStringLiteral(" - ") + RemoverCaracteresEspeciais(ie, false) + QStringLiteral(" - ") +
                 RemoverCaracteresEspeciais(fInfoECF.Marca, false) + QLatin1Char(' ') +
                 RemoverCaracteresEspeciais(fInfoECF.NumFabricacao, false);

  QSqlQuery produtos(fConexao);
  produtos.setForwardOnly(true);
  produtos.prepare(QStringLiteral(
      "SELECT idProduto, nome, un, valVenda, pICMS FROM produtos WHERE tpManufatura = 'P' ORDER BY idProduto"));
  ExecutarIndice(produtos);
  // Prepared once and run again for each product while the outer query is still being read, which
  // is why it needs its own QSqlQuery.
  QSqlQuery componentes(fConexao);
  componentes.setForwardOnly(true);
  componentes.prepare(QStringLiteral(
      "SELECT c.idComponente, p.nome, c.qtde, p.un FROM composicao c JOIN produtos p ON p.idProduto = c.idComponente "
      "WHERE c.idComposto = ? ORDER BY c.idComponente"));
  int totalProdutos = 0;
  while (produtos.next()) {
    ++totalProdutos;
    fLinhas << QString();
    fLinhas << QStringLiteral("CÓDIGO DO PRODUTO: ") + NumeroIndice(produtos.value(0).toLongLong(), 14) +
                   QStringLiteral(" - NOME PRODUTO: ") + produtos.value(1).toString() +
                   QStringLiteral(" - UNIDADE DE VENDA: ") + produtos.value(2).toString() + QStringLiteral(" - PREÇO: ") +
                   FloatParaTexto(produtos.value(3).toDouble(), FormatoRegional().SeparadorDecimal) +
                   QStringLiteral(" - TRIBUTAÇÃO: ") + DecimaisIndice(produtos.value(4).toDouble(), "0.00") +
                   QLatin1Char('%');
    fLinhas << QStringLiteral("COMPOSIÇÃO");
    // One value is bound per run, the id of the current product. A product without components
    // still gets its heading and a total of 0000.
    componentes.addBindValue(produtos.value(0));
    ExecutarIndice(componentes);
    int total = 0;
    while (componentes.next()) {
      ++total;
      // The name is padded to 50 characters but not cut, so a longer one pushes the quantity to
      // the right.
      fLinhas << QStringLiteral("    ") + NumeroIndice(componentes.value(0).toLongLong(), 14) + QLatin1Char(' ') +
                     componentes.value(1).toString().leftJustified(50) + QStringLiteral(" - ") +
                     DecimaisIndice(componentes.value(2).toDouble(), "0.000").rightJustified(15) + QLatin1Char(' ') +
                     componentes.value(3).toString();
    }
    // The label and four digits take 26 characters, so 64 blanks precede them.
    fLinhas << (QStringLiteral("TOTAL DE COMPONENTES :") + NumeroIndice(total, 4)).rightJustified(90);
  }
  fLinhas << QString() << (QStringLiteral("TOTAL DE PRODUTOS :") + NumeroIndice(totalProdutos, 4)).rightJustified(90)
          << QString();

  // Plain concatenation: diretorio has to bring its own final separator.
  const QString nome = diretorio + QStringLiteral("TAB INDICE TECNICO PRODUCAO.txt");
  QByteArray dados;
  for (const QString& l : fLinhas) dados += TextoParaAnsi(l) + "\r\n";
  GravarArquivoInteiro(nome, dados);
  return nome;
}
