/*
 * Checks a SINTEGRA file and returns its problems as messages in Portuguese. The byte-level
 * function cuts the file into lines and hands them to the line-level one, which makes two passes:
 * the first measures each line against a table of field widths and counts the lines by type, the
 * second reads the pairs of the 90 records, which need those finished counts. The totals are then
 * compared in both directions. An empty file or a missing final CR LF ends the check at once;
 * other problems accumulate.
 */
#include "testsupport/VerificadorSINTEGRA.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QMap>

#include <vector>

namespace testsupport {
namespace {

// One field of a record: its width and kind ('N' digits, 'D' a date
// yyyymmdd, 'X' any text, 'F' fixed text).
struct TCampoSintegra {
  int largura;
  // Only 'N' and 'D' have their content checked; 'F' needs no check, as finding the layout has
  // already matched it.
  char tipo;
  const char* nome;
};

// The layouts of the manual, the record type included.
const QHash<QString, std::vector<TCampoSintegra>>& Layouts() {
  // Built on the first call and the same object afterwards, so the caller may compare an iterator
  // from one call with the end from another. The widths of each entry add up to 126: for "90", 2 +
  // 14 + 14 + 95 + 1.
  static const QHash<QString, std::vector<TCampoSintegra>> t = {
      {"10",
       {{2, 'F', "tipo"}, {14, 'N', "CGC/MF"}, {14, 'X', "inscrição estadual"}, {35, 'X', "contribuinte"},
        {30, 'X', "município"}, {2, 'X', "UF"}, {10, 'N', "fax"}, {8, 'D', "data inicial"}, {8, 'D', "data final"},
        {1, 'N', "código do convênio"}, {1, 'N', "natureza das operações"}, {1, 'N', "finalidade"}}},
      {"11",
       {{2, 'F', "tipo"}, {34, 'X', "logradouro"}, {5, 'N', "número"}, {22, 'X', "complemento"}, {15, 'X', "bairro"},
        {8, 'N', "CEP"}, {28, 'X', "contato"}, {12, 'N', "telefone"}}},
      {"50",
       {{2, 'F', "tipo"}, {14, 'N', "CNPJ"}, {14, 'X', "inscrição estadual"}, {8, 'D', "data"}, {2, 'X', "UF"},
        {2, 'N', "modelo"}, {3, 'X', "série"}, {6, 'N', "número"}, {4, 'N', "CFOP"}, {1, 'X', "emitente"},
        {13, 'N', "valor total"}, {13, 'N', "base de cálculo"}, {13, 'N', "ICMS"}, {13, 'N', "isenta"},
        {13, 'N', "outras"}, {4, 'N', "alíquota"}, {1, 'X', "situação"}}},
      {"54",
       {{2, 'F', "tipo"}, {14, 'N', "CNPJ"}, {2, 'N', "modelo"}, {3, 'X', "série"}, {6, 'N', "número"},
        {4, 'N', "CFOP"}, {3, 'X', "CST"}, {3, 'N', "número do item"}, {14, 'X', "código do produto"},
        {11, 'N', "quantidade"}, {12, 'N', "valor do produto"}, {12, 'N', "desconto"}, {12, 'N', "base do ICMS"},
        {12, 'N', "base do ICMS ST"}, {12, 'N', "IPI"}, {4, 'N', "alíquota"}}},
      {"60M",
       {{3, 'F', "tipo"}, {8, 'D', "data"}, {20, 'X', "série do equipamento"}, {3, 'N', "número do equipamento"},
        {2, 'X', "modelo"}, {6, 'N', "COO inicial"}, {6, 'N', "COO final"}, {6, 'N', "CRZ"}, {3, 'N', "CRO"},
        {16, 'N', "venda bruta"}, {16, 'N', "grande total"}, {37, 'X', "brancos"}}},
      {"60A",
       {{3, 'F', "tipo"}, {8, 'D', "data"}, {20, 'X', "série do equipamento"}, {4, 'X', "situação tributária"},
        {12, 'N', "valor"}, {79, 'X', "brancos"}}},
      {"60D",
       {{3, 'F', "tipo"}, {8, 'D', "data"}, {20, 'X', "série do equipamento"}, {14, 'X', "código do produto"},
        {13, 'N', "quantidade"}, {16, 'N', "valor"}, {16, 'N', "base do ICMS"}, {4, 'X', "situação tributária"},
        {13, 'N', "ICMS"}, {19, 'X', "brancos"}}},
      {"75",
       {{2, 'F', "tipo"}, {8, 'D', "data inicial"}, {8, 'D', "data final"}, {14, 'X', "código do produto"},
        {8, 'X', "NCM"}, {53, 'X', "descrição"}, {6, 'X', "unidade"}, {5, 'N', "alíquota do IPI"},
        {4, 'N', "alíquota do ICMS"}, {5, 'N', "redução da base"}, {13, 'N', "base do ICMS ST"}}},
      {"90",
       {{2, 'F', "tipo"}, {14, 'N', "CNPJ"}, {14, 'X', "inscrição estadual"}, {95, 'X', "totais"},
        {1, 'N', "número de registros 90"}}},
  };
  return t;
}

bool SoDigitos(const QString& s) {
  // ASCII digits only, so a blank or a sign fails. Empty text passes: a numeric field lying wholly
  // past the end of a short line adds nothing to the message about its length.
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// The type of a line as the layouts name it.
QString TipoDaLinha(const QString& l) {
  // Type 60 has a layout for each subtype, told by the third character: "60M", "60A" or "60D".
  if (l.startsWith(QLatin1String("60"))) return l.left(3);
  return l.left(2);
}

// The position of each group of records in the file.
int OrdemDoTipo(const QString& tipo) {
  // The three subtypes of 60 share one rank, so their order among themselves is not checked. A new
  // layout needs its type here too, or it would rank as -1.
  static const QStringList ordem = {"10", "11", "50", "54", "60", "75", "90"};
  return int(ordem.indexOf(tipo.left(2)));
}

}  // namespace

QStringList VerificarSINTEGRA(const QStringList& linhas) {
  QStringList p;
  if (linhas.isEmpty()) return {QStringLiteral("arquivo vazio")};
  QMap<QString, int> contagem;  // by the first two characters
  int ordemAnterior = -1;
  int linhas90 = 0;
  for (int i = 0; i < linhas.size(); ++i) {
    const QString& l = linhas[i];
    const QString onde = QStringLiteral("linha %1 (%2): ").arg(i + 1).arg(l.left(3));
    if (l.size() != 126) p << onde + QStringLiteral("tem %1 caracteres, não 126").arg(l.size());
    const QString tipo = TipoDaLinha(l);
    const auto layout = Layouts().constFind(tipo);
    if (layout == Layouts().constEnd()) {
      p << onde + QStringLiteral("tipo de registro desconhecido");
      continue;
    }
    // Counted by two characters because a pair of record 90 has room for no more: one 60M and two
    // 60D lines give "60" a count of 3.
    contagem[tipo.left(2)] += 1;
    if (tipo == QLatin1String("90")) ++linhas90;
    const int ordem = OrdemDoTipo(tipo);
    if (ordem < ordemAnterior) p << onde + QStringLiteral("fora da ordem dos registros");
    // Moves on even after a line out of order, so 50, 75, 54, 60 gives one message, for the 54,
    // and not another for the 60.
    ordemAnterior = ordem;
    // Each comparison works both ways: it catches a first line that is not a 10 as well as a 10
    // found further down.
    if ((i == 0) != (tipo == QLatin1String("10")) || (i == 1) != (tipo == QLatin1String("11")))
      p << onde + QStringLiteral("os registros 10 e 11 são as duas primeiras linhas");
    int pos = 0;
    for (const TCampoSintegra& c : *layout) {
      const QString v = l.mid(pos, c.largura);
      pos += c.largura;
      if (c.tipo == 'N' && !SoDigitos(v))
        p << onde + QStringLiteral("campo %1 não numérico: \"%2\"").arg(QString::fromUtf8(c.nome), v);
      if (c.tipo == 'D' && !QDate::fromString(v, QStringLiteral("yyyyMMdd")).isValid())
        p << onde + QStringLiteral("campo %1 não é data: \"%2\"").arg(QString::fromUtf8(c.nome), v);
    }
    // Tests the table rather than the line, since pos adds up the declared widths whatever the
    // line's length.
    if (pos != 126) p << onde + QStringLiteral("layout de %1 posições").arg(pos);
  }
  // Record 90: its pairs against the lines of each type.
  QMap<QString, qint64> declarados;
  for (int i = 0; i < linhas.size(); ++i) {
    const QString& l = linhas[i];
    // The fixed offsets below hold only at full length; a 90 line of another size was already
    // reported, and its pairs stay undeclared.
    if (TipoDaLinha(l) != QLatin1String("90") || l.size() != 126) continue;
    const QString onde = QStringLiteral("linha %1 (90): ").arg(i + 1);
    if (l.mid(2, 14) != linhas.first().mid(2, 14)) p << onde + QStringLiteral("CNPJ diferente do registro 10");
    if (l.mid(16, 14) != linhas.first().mid(16, 14))
      p << onde + QStringLiteral("inscrição estadual diferente do registro 10");
    // The totals start after 2 + 14 + 14 characters. Nine pairs of ten take 90 of the 95, and the
    // last five must be blank.
    const QString totais = l.mid(30, 95);
    if (!totais.mid(90).trimmed().isEmpty()) p << onde + QStringLiteral("mais de nove pares");
    for (int k = 0; k < 90; k += 10) {
      const QString par = totais.mid(k, 10);
      if (par.trimmed().isEmpty()) {
        // The first blank pair ends the list; whatever follows it is reported once and not read.
        if (!totais.mid(k).trimmed().isEmpty()) p << onde + QStringLiteral("par em branco antes de outro par");
        break;
      }
      if (!SoDigitos(par)) {
        p << onde + QStringLiteral("par mal formado: \"%1\"").arg(par);
        continue;
      }
      if (declarados.contains(par.left(2))) p << onde + QStringLiteral("tipo %1 repetido").arg(par.left(2));
      // Two characters of type and eight of count: "5000000012" declares 12 lines of type 50. A
      // repeated type is reported and its counts are added up.
      declarados[par.left(2)] += par.mid(2).toLongLong();
    }
    if (l.right(1) != QString::number(linhas90)) p << onde + QStringLiteral("número de registros 90 errado");
  }
  for (auto it = contagem.cbegin(); it != contagem.cend(); ++it) {
    if (it.key() == QLatin1String("10") || it.key() == QLatin1String("11") || it.key() == QLatin1String("90"))
      continue;
    // The default of -1 can equal no count, so a type with lines but no pair is reported too.
    if (declarados.value(it.key(), -1) != it.value())
      p << QStringLiteral("registro 90: tipo %1 com %2 linhas declara %3")
               .arg(it.key())
               .arg(it.value())
               .arg(declarados.value(it.key(), -1));
  }
  for (auto it = declarados.cbegin(); it != declarados.cend(); ++it)
    if (it.key() != QLatin1String("99") && !contagem.contains(it.key()))
      p << QStringLiteral("registro 90: tipo %1 sem linhas").arg(it.key());
  // Compared with every line of the file, including those of unknown type that contagem leaves
  // out.
  if (declarados.value(QStringLiteral("99"), -1) != linhas.size())
    p << QStringLiteral("registro 90: total 99 de %1, o arquivo tem %2 linhas")
             .arg(declarados.value(QStringLiteral("99"), -1))
             .arg(linhas.size());
  if (linhas90 == 0) p << QStringLiteral("sem registro 90");
  return p;
}

QStringList VerificarArquivoSINTEGRA(const QByteArray& bytes) {
  if (!bytes.endsWith("\r\n")) return {QStringLiteral("a última linha não termina em CR LF")};
  QStringList linhas;
  QStringList p;
  // Without the final CR LF the split leaves no empty part at the end, and the last part has
  // already lost its CR, hence the exception for it below.
  const QList<QByteArray> partes = bytes.left(bytes.size() - 2).split('\n');
  for (int i = 0; i < partes.size(); ++i) {
    QByteArray l = partes[i];
    if (i + 1 < partes.size()) {
      if (!l.endsWith('\r')) p << QStringLiteral("linha %1 sem CR antes do LF").arg(i + 1);
      else l.chop(1);
    }
    if (l.contains('\r')) p << QStringLiteral("linha %1 com CR solto").arg(i + 1);
    // Latin-1 gives one character for each byte, so the 126 is measured in bytes: an accented
    // letter written as two UTF-8 bytes makes its line too long.
    linhas << QString::fromLatin1(l);
  }
  return p + VerificarSINTEGRA(linhas);
}

}  // namespace testsupport
