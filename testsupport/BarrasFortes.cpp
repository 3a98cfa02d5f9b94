/*
 * Checks the bytes of an import file against a table of field counts, independently of the code
 * that writes it. ProblemasArquivoFortes walks the lines, looks up each identifier with
 * CamposFortes and collects every problem instead of stopping at the first; ArquivoFortesConfere
 * turns that list into a test result.
 */
#include "testsupport/BarrasFortes.h"

#include <QtCore/QHash>

namespace testsupport {

int CamposFortes(const QString& identificador) {
  // One row per record kind the export writes; the later kinds add theirs here.
  static const QHash<QString, int> campos{
      {QStringLiteral("CAB"), 8}, {QStringLiteral("PAR"), 35}, {QStringLiteral("GRP"), 5},
      {QStringLiteral("UND"), 2}, {QStringLiteral("NOP"), 3},  {QStringLiteral("PRO"), 47},
      {QStringLiteral("OUM"), 4}, {QStringLiteral("IIV"), 15}, {QStringLiteral("TRA"), 1},
      {QStringLiteral("NFM"), 85}, {QStringLiteral("PNM"), 79}, {QStringLiteral("INM"), 24},
      {QStringLiteral("NVC"), 44}, {QStringLiteral("PNC"), 31}, {QStringLiteral("IVC"), 17},
      {QStringLiteral("CTC"), 75}, {QStringLiteral("CPE"), 25}, {QStringLiteral("PCE"), 29},
      {QStringLiteral("CFI"), 17}, {QStringLiteral("FPC"), 3},  {QStringLiteral("CFC"), 35},
      {QStringLiteral("CCF"), 28}, {QStringLiteral("PCC"), 30}, {QStringLiteral("ICF"), 19},
  };
  // -1 cannot be mistaken for a real count, so the caller can tell an unknown identifier from a
  // wrong number of bars.
  return campos.value(identificador, -1);
}

QStringList ProblemasArquivoFortes(const QByteArray& conteudo) {
  QStringList problemas;
  if (conteudo.isEmpty()) return {QStringLiteral("arquivo vazio")};
  if (!conteudo.endsWith("\r\n")) problemas << QStringLiteral("a última linha não termina em CR LF");
  QList<QByteArray> linhas = conteudo.split('\n');
  // Splitting "A\r\nB\r\n" at LF leaves an empty third piece; dropping it keeps the line count
  // right for the TRA check.
  if (linhas.last().isEmpty()) linhas.removeLast();
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    QByteArray l = linhas[i];
    const QString onde = QStringLiteral("linha %1").arg(i + 1);
    if (!l.endsWith('\r')) {
      // A last line without CR was already reported by the check of the file's ending.
      if (i + 1 < linhas.size()) problemas << onde + QStringLiteral(": LF sem CR");
    } else {
      l.chop(1);
    }
    if (l.contains('\r')) problemas << onde + QStringLiteral(": CR no meio da linha");
    const QString id = QString::fromLatin1(l.left(3));
    const int esperados = CamposFortes(id);
    if (esperados < 0) {
      problemas << onde + QStringLiteral(": identificador desconhecido \"%1\"").arg(id);
      // Without an expected count there is nothing to compare the bars with.
      continue;
    }
    // A line of just three characters passes here and is caught by the bar count.
    if (l.size() > 3 && l.at(3) != '|') problemas << onde + QStringLiteral(": identificador sem \"|\" depois");
    const int barras = int(l.count('|'));
    // "UND|1|KG" has the 2 bars expected; "UND|1|KG|" has 3 and is reported.
    if (barras != esperados)
      problemas << onde + QStringLiteral(" (%1): %2 campos, esperados %3").arg(id).arg(barras).arg(esperados);
  }
  const QByteArray ultima = linhas.isEmpty() ? QByteArray() : linhas.last().trimmed();
  if (!ultima.startsWith("TRA|")) {
    // The number is compared as text, so with three lines "TRA|3" passes but "TRA|03" does not.
    problemas << QStringLiteral("o arquivo não termina com TRA");
  } else if (ultima.mid(4) != QByteArray::number(linhas.size())) {
    problemas << QStringLiteral("TRA conta %1 linhas, o arquivo tem %2")
                     .arg(QString::fromLatin1(ultima.mid(4)))
                     .arg(linhas.size());
  }
  return problemas;
}

::testing::AssertionResult ArquivoFortesConfere(const QByteArray& conteudo) {
  const QStringList p = ProblemasArquivoFortes(conteudo);
  if (p.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << p.join(QStringLiteral("\n")).toStdString();
}

}  // namespace testsupport
