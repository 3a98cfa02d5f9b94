/*
 * Exports the active products that have a barcode to a price-check terminal as a single text file.
 * Salvar checks the folder, runs one query, builds the whole file in memory and writes it only
 * after the last row. The result carries HasError = false on the success path alone, so both early
 * returns rely on the state a new TReturnBoolean starts with.
 */
#include "devices/uTerminalGertec.h"

#include "core/uCustomField.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

TReturnBoolean TTerminalGertec::Salvar(const QString& pasta) {
  TReturnBoolean r;
  const QString caminho = QString(pasta).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isDir()) {
    r.Mensage = QStringLiteral("pasta não encontrada.\r") + pasta;
    return r;
  }
  QSqlQuery q(fConector);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT codBarras, nome, valVenda FROM produtos "
                             "WHERE codBarras IS NOT NULL AND codBarras <> '' AND status = 'A' ORDER BY codBarras")))
    throw Exception(QStringLiteral("Erro ao ler os produtos do terminal de consulta.\r") + q.lastError().text());
  QByteArray conteudo;
  int linhas = 0;
  while (q.next()) {
    // A line break, control character or "|" in a code or name would forge a
    // record or a field of the terminal: each becomes a blank first.
    const auto campo = [](const QString& t) { return TextoCampoFixo(t).replace(QLatin1Char('|'), QLatin1Char(' ')); };
    // The closing "|" belongs to the record, so four pieces are joined: code, name, "R$ " with two
    // decimals, end mark. A price that does not convert falls back to a default Currency instead
    // of stopping the export.
    const QString linha = campo(q.value(0).toString()) + QLatin1Char('|') + campo(q.value(1).toString()) + QStringLiteral("|R$ ") +
                          CampoUtil::ParaCurrency(q.value(2)).value_or(Currency()).ToString(2) + QLatin1Char('|');
    conteudo += TextoParaAnsi(linha) + "\r\n";
    ++linhas;
  }
  // Returning before the write leaves a PRICETAB.TXT from an earlier run untouched.
  if (linhas == 0) {
    r.Mensage = QStringLiteral("Não existem produtos a serem adicionados.\rPara ser incluido no terminal de consulta o "
                               "produto deve estar ativo e possuir um código de barras EAN 13");
    return r;
  }
  GravarArquivoInteiro(QDir(caminho).filePath(QStringLiteral("PRICETAB.TXT")), conteudo);
  r.HasError = false;
  r.Mensage = QStringLiteral("Arquivo criado com sucesso!");
  r.Value = true;
  return r;
}
