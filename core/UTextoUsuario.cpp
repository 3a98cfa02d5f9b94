#include "core/UTextoUsuario.h"

#include <QtCore/QRegularExpression>

QString TextoParaUsuario(const QString& texto) {
  // A routine's name at the start of a line: "T" and a class name (TDB,
  // TControleAcesso, TfrmPrincipal), a dot and a method name, then a colon or
  // the end of the line.
  static const QRegularExpression rotina(
      QStringLiteral("^T(?:[A-Z]|frm|lst|fch|fmd)[A-Za-z0-9_]*\\.[A-Z][A-Za-z0-9_]*(?::[ \\t]*|[ \\t]*$)"));
  static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
  QString r;
  qsizetype inicio = 0;
  for (;;) {
    const QRegularExpressionMatch q = quebra.match(texto, inicio);
    const qsizetype fim = q.hasMatch() ? q.capturedStart() : texto.size();
    QString linha = texto.mid(inicio, fim - inicio);
    const QRegularExpressionMatch m = rotina.match(linha);
    if (m.hasMatch()) linha.remove(0, m.capturedLength());
    // A line that held only the name goes with its line break.
    if (!(m.hasMatch() && linha.isEmpty())) r += linha + (q.hasMatch() ? q.captured() : QString());
    if (!q.hasMatch()) break;
    inicio = q.capturedEnd();
  }
  return r.trimmed().isEmpty() ? texto : r;
}
