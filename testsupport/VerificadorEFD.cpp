/*
 * Checks the structure of an EFD file, whose lines are records with fields between bars, and
 * returns the problems found as texts; an empty list means none. VerificarArquivoEFD looks at the
 * bytes and line ends, then gives the bare lines to VerificarEFD. That one makes a first pass over
 * the single lines, filling tipos (one entry per line) and contagem (lines per record type), from
 * which the later passes check the blocks and the totals. Problems are gathered rather than
 * stopping at the first, so one run can report several.
 */
#include "testsupport/VerificadorEFD.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

namespace testsupport {
namespace {

// Fields of each record, the REG field included, as the practical guide's
// layout 013 gives them.
const QHash<QString, int>& CamposPorRegistro() {
  static const QHash<QString, int> t = {
      {"0000", 15}, {"0001", 2},  {"0005", 10}, {"0100", 14}, {"0150", 13}, {"0190", 3},  {"0200", 13},
      {"0210", 4},  {"0400", 3},  {"0990", 2},  {"B001", 2},  {"B990", 2},  {"C001", 2},  {"C990", 2},
      {"C100", 29}, {"C170", 38}, {"C171", 3},  {"C190", 12}, {"C191", 4},  {"C300", 11}, {"C310", 2},
      {"C320", 9},  {"C321", 10}, {"C350", 12}, {"C370", 7},  {"C390", 9},  {"C400", 5},  {"C405", 7},
      {"C410", 3},  {"C420", 5},  {"C425", 7},  {"C460", 10}, {"C470", 11}, {"C490", 8},  {"C800", 17},
      {"C850", 8},  {"C860", 6},  {"C890", 8},
      {"D001", 2},  {"D990", 2},  {"E001", 2},  {"E100", 3},  {"E110", 15}, {"E116", 10}, {"E200", 4},
      {"E210", 15}, {"E990", 2},  {"G001", 2},  {"G990", 2},  {"H001", 2},  {"H005", 4},  {"H010", 11},
      {"H990", 2},  {"K001", 2},  {"K100", 3},  {"K200", 6},  {"K230", 6},  {"K235", 5},  {"K990", 2},
      {"1001", 2},  {"1010", 14}, {"1300", 11}, {"1310", 10}, {"1320", 11}, {"1350", 5},  {"1360", 3},
      {"1370", 4},  {"1990", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},  {"9999", 2}};
  return t;
}

const QString kOrdemBlocos = QStringLiteral("0BCDEGHK19");

}  // namespace

// Expects lines without their line ends, since a CR left at the end would hide the closing bar.
QStringList VerificarEFD(const QStringList& linhas) {
  QStringList p;
  // Returns here because first() and last() below need at least one entry.
  if (linhas.isEmpty()) return {QStringLiteral("arquivo vazio")};
  QMap<QString, int> contagem;
  QStringList tipos;
  for (int i = 0; i < linhas.size(); ++i) {
    const QString& l = linhas[i];
    const QString onde = QStringLiteral("linha %1 (%2): ").arg(i + 1).arg(l);
    // The shortest line accepted is a bare "|REG|", six characters; testing the size first keeps
    // l[5] in range.
    if (l.size() < 6 || !l.startsWith(QLatin1Char('|')) || !l.endsWith(QLatin1Char('|')) || l[5] != QLatin1Char('|')) {
      p << onde + QStringLiteral("não tem a forma |REG|...|");
      // The empty entry keeps tipos in step with linhas; the block pass skips it.
      tipos << QString();
      continue;
    }
    const QString reg = l.mid(1, 4);
    tipos << reg;
    // Counted before the type is looked up, so an unknown record needs its 9900 line too.
    ++contagem[reg];
    // A line has one bar more than it has fields: "|0990|4|" has three bars and two fields, REG
    // included.
    const int campos = int(l.count(QLatin1Char('|'))) - 1;
    const auto esperado = CamposPorRegistro().constFind(reg);
    if (esperado == CamposPorRegistro().constEnd())
      p << onde + QStringLiteral("registro desconhecido");
    else if (*esperado != campos)
      p << onde + QStringLiteral("%1 campos, o leiaute pede %2").arg(campos).arg(*esperado);
  }
  if (tipos.first() != QLatin1String("0000")) p << QStringLiteral("a primeira linha não é 0000");
  if (tipos.last() != QLatin1String("9999")) p << QStringLiteral("a última linha não é 9999");

  // The blocks, in the file's order, each one in one run of lines.
  int posicaoBloco = -1;
  // -1 means that no block is open yet.
  int inicio = -1;
  QChar bloco;
  const auto fecharBloco = [&](int fim) {  // lines [inicio, fim)
    if (inicio < 0) return;
    const QString abre = QString(bloco) + QStringLiteral("001"), fecha = QString(bloco) + QStringLiteral("990");
    int primeira = inicio;
    if (bloco == QLatin1Char('0') && tipos[primeira] == QLatin1String("0000")) ++primeira;
    int ultima = fim - 1;
    if (bloco == QLatin1Char('9') && tipos[ultima] == QLatin1String("9999")) --ultima;
    // A block made of 0000 or 9999 alone leaves primeira past ultima; that test comes first so
    // that tipos is not read outside the block.
    if (primeira > ultima || tipos[primeira] != abre) {
      p << QStringLiteral("bloco %1 não começa por %2").arg(bloco).arg(abre);
      return;
    }
    if (tipos[ultima] != fecha) {
      p << QStringLiteral("bloco %1 não termina por %2").arg(bloco).arg(fecha);
      return;
    }
    // 0990 counts 0000 and 9990 counts 9999.
    const int linhasBloco = fim - inicio;
    // Drops the six characters of "|0990|" and the last bar. The rest is compared as text, so "04"
    // does not pass for 4.
    const QString contado = linhas[ultima].mid(6).chopped(1);
    if (contado != QString::number(linhasBloco))
      p << QStringLiteral("%1 conta %2 linhas, o bloco tem %3").arg(fecha, contado).arg(linhasBloco);
    const bool temDados = ultima - primeira > 1;
    const QString indicador = linhas[primeira].mid(6).chopped(1);
    if (indicador != (temDados ? QLatin1String("0") : QLatin1String("1")))
      p << QStringLiteral("%1 com indicador %2, o bloco %3 dados").arg(abre, indicador,
                                                                     temDados ? QStringLiteral("tem") : QStringLiteral("não tem"));
  };
  for (int i = 0; i < tipos.size(); ++i) {
    // A malformed line does not break a run, but it counts among the lines of the block it falls
    // in.
    if (tipos[i].isEmpty()) continue;
    const QChar b = tipos[i][0];
    if (inicio >= 0 && b == bloco) continue;
    // Must come before bloco and inicio change, because fecharBloco reads both by reference.
    fecharBloco(i);
    const int pos = int(kOrdemBlocos.indexOf(b));
    // A letter outside kOrdemBlocos has position -1 and is reported here as well.
    if (pos <= posicaoBloco)
      p << QStringLiteral("linha %1: bloco %2 fora da ordem 0 B C D E G H K 1 9 ou repetido").arg(i + 1).arg(b);
    // Keeps the highest position reached, so one misplaced block does not condemn those after it:
    // in 0 C B D only B is reported.
    posicaoBloco = qMax(posicaoBloco, pos);
    bloco = b;
    inicio = i;
  }
  // No later block follows to close the last one.
  fecharBloco(int(tipos.size()));
  // Even a block without data must have its opening record.
  for (QChar b : kOrdemBlocos)
    if (!contagem.contains(QString(b) + QStringLiteral("001"))) p << QStringLiteral("falta o bloco %1").arg(b);

  // Block 9 recounted.
  QMap<QString, int> declarados;
  for (int i = 0; i < linhas.size(); ++i) {
    if (tipos[i] != QLatin1String("9900")) continue;
    // "|9900|C100|25|" splits into an empty piece, 9900, C100, 25 and another empty piece, so the
    // type is at 2 and its count at 3.
    const QStringList c = linhas[i].split(QLatin1Char('|'));
    if (c.size() < 4) continue;
    if (declarados.contains(c[2])) p << QStringLiteral("9900 de %1 repetido").arg(c[2]);
    declarados[c[2]] = c[3].toInt();
  }
  // A type with no 9900 line gives -1, which no count can equal. The 9900 records are themselves a
  // type and need a line of their own.
  for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
    if (declarados.value(it.key(), -1) != it.value())
      p << QStringLiteral("9900 de %1: %2, o arquivo tem %3").arg(it.key()).arg(declarados.value(it.key(), -1)).arg(it.value());
  // The opposite direction: types declared but absent from the file, which the loop above cannot
  // meet.
  for (auto it = declarados.cbegin(); it != declarados.cend(); ++it)
    if (!contagem.contains(it.key())) p << QStringLiteral("9900 de %1, que o arquivo não tem").arg(it.key());
  if (tipos.last() == QLatin1String("9999") && linhas.last().mid(6).chopped(1) != QString::number(linhas.size()))
    p << QStringLiteral("9999 conta %1, o arquivo tem %2 linhas").arg(linhas.last().mid(6).chopped(1)).arg(linhas.size());
  return p;
}

QStringList VerificarArquivoEFD(const QByteArray& bytes) {
  QStringList p;
  // The mark stays in the first line, which therefore also fails the form check in VerificarEFD.
  if (bytes.startsWith("\xEF\xBB\xBF")) p << QStringLiteral("o arquivo começa por uma marca de ordem de bytes");
  if (!bytes.endsWith("\r\n")) p << QStringLiteral("a última linha não termina em CR LF");
  QList<QByteArray> partes = bytes.split('\n');
  // The LF that ends the file leaves an empty last piece, which is not a line. Empty input also
  // comes down to no lines here.
  if (!partes.isEmpty() && partes.last().isEmpty()) partes.removeLast();
  QStringList linhas;
  for (int i = 0; i < partes.size(); ++i) {
    QByteArray l = partes[i];
    if (!l.endsWith('\r'))
      p << QStringLiteral("linha %1 sem CR antes do LF").arg(i + 1);
    else
      l.chop(1);
    // The CR of the line end is already gone, so one found now is inside the line.
    if (l.contains('\r')) p << QStringLiteral("linha %1 com CR no meio").arg(i + 1);
    linhas << QString::fromLatin1(l);  // the checks read ASCII only
  }
  return p + VerificarEFD(linhas);
}

}  // namespace testsupport
