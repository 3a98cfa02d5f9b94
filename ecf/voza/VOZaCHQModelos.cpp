/*
 * Supplies the cheque layouts, thirteen print positions for each bank code, from an INI file in
 * the BemaFi32.ini format or from a built-in table. A load picks the file name, collects the lines
 * of section [Formato], parses each one and adds the good ones to the list. The search by bank
 * loads the list on first use and falls back to layout 000. The chosen file name is shared state:
 * a load clears it when that file is missing or holds no layout, and raises its error only at the
 * end, after trying the default layouts.
 */
#include "ecf/voza/VOZaCHQModelos.h"

#include "core/UPastaPrograma.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// The built-in layouts, in the file's order of values: the generic layout
// 000 first, then one line per bank.  Only the generic, Banco do Brasil
// (001) and Sicoob (756) forms are known to differ; the other banks use the
// generic layout until their forms are measured.
const char* const kModelosCHQPadrao[] = {
    "000=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "001=51,10,01,06,18,50,54,71,02,05,08,10,12",
    "003=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "004=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "006=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "008=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "021=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "022=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "024=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "027=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "028=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "029=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "031=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "032=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "033=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "034=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "035=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "036=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "037=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "038=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "039=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "041=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "047=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "048=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "059=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "070=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "104=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "106=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "151=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "153=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "168=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "200=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "201=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "206=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "207=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "211=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "215=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "220=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "230=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "231=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "237=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "244=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "254=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "275=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "282=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "291=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "294=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "302=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "308=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "320=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "334=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "341=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "346=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "347=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "351=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "353=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "356=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "369=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "370=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "372=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "376=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "388=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "389=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "392=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "394=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "399=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "409=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "415=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "420=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "422=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "424=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "434=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "453=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "456=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "464=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "472=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "477=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "479=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "483=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "487=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "494=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "602=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "603=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "607=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "610=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "630=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "718=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "756=51,10,01,06,18,50,54,71,02,05,08,10,12",
    "995=51,04,01,05,06,60,65,81,01,06,08,11,14",
    "996=51,04,01,05,06,60,65,81,01,06,08,11,14",};

// The key=value lines of section [Formato] of the file, or of the built-in table.
QStringList LinhasFormatoCHQ(const QString& arquivo) {
  QStringList linhas;
  // The built-in table stands in only for a file that does not exist. An existing file that cannot
  // be opened gives no lines, which the caller reports as a format error.
  if (!QFileInfo::exists(arquivo)) {
    for (const char* l : kModelosCHQPadrao) linhas << QString::fromLatin1(l);
    return linhas;
  }
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return linhas;
  bool naSecao = false;
  // Latin-1 maps every byte to a character, so decoding cannot fail. Splitting at LF leaves a CR
  // at the end of Windows lines, and the trim below removes it.
  for (QString l : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'))) {
    l = l.trimmed();
    // Any bracketed line opens or closes the section: "[ formato ]" opens it, another name ends it
    // and a second [Formato] resumes it. Lines before the first header are ignored.
    if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
      naSecao = l.mid(1, l.size() - 2).trimmed().compare(QLatin1String("Formato"), Qt::CaseInsensitive) == 0;
      continue;
    }
    if (naSecao && !l.isEmpty() && !l.startsWith(QLatin1Char(';'))) linhas << l;
  }
  return linhas;
}

bool InteiroCHQ(const QString& t, int& n) {
  bool ok = false;
  // Base 10 is the default, so "04" is 4 and the leading zero does not mean octal. Blank text is
  // not a number and fails.
  n = t.trimmed().toInt(&ok);
  return ok;
}

// One layout line, or nothing when it does not hold thirteen numbers.
std::unique_ptr<TVOZaCHQModelo> LerModeloCHQ(QString linha) {
  // The bar is accepted as a separator, and it must become a comma before the commas are counted.
  // The count covers the whole line, so a trailing comment that contains a comma, a bar or an
  // equals sign makes the line be refused.
  linha.replace(QLatin1Char('|'), QLatin1Char(','));
  if (linha.count(QLatin1Char('=')) != 1 || linha.count(QLatin1Char(',')) != 12) return nullptr;
  const qsizetype igual = linha.indexOf(QLatin1Char('='));
  auto m = std::make_unique<TVOZaCHQModelo>();
  // The code stays as text and the search compares it with three digits, so a file must write
  // "001=": a line starting "1=" is loaded but never found.
  m->Banco = linha.left(igual).trimmed();
  QStringList partes = linha.mid(igual + 1).trimmed().left(255).split(QLatin1Char(','));
  // The thirteenth number ends at the first blank; what follows is a comment.
  partes[12] = partes[12].trimmed().section(QLatin1Char(' '), 0, 0);
  // This order is the file's order: eight columns, then five rows. For bank 001 the value goes to
  // column 51 of row 2, the first line of the amount in words to column 10 of row 5, and the place
  // to column 18 of row 12. Swapping two entries would silently misplace fields for every bank.
  int* campos[] = {&m->ColunaValor,     &m->ColunaExtenso1, &m->ColunaExtenso2,  &m->ColunaFavorecido,
                   &m->ColunaLocal,     &m->ColunaDia,      &m->ColunaMes,       &m->ColunaAno,
                   &m->LinhaValor,      &m->LinhaExtenso1,  &m->LinhaExtenso2,   &m->LinhaFavorecido,
                   &m->LinhaLocal};
  // One unreadable number discards the whole layout, so a partly filled one never reaches the
  // list.
  for (int i = 0; i < 13; ++i)
    if (!InteiroCHQ(partes[i], *campos[i])) return nullptr;
  return m;
}

}  // namespace

void TVOZaCHQModelos::SetArquivoBemaFiINI(const QString& AValue) {
  // Setting the same name again does not reread the file; after a change on disk, call
  // CarregaModelos.
  if (AValue == fsArquivoBemaFiINI) return;
  if (!QFileInfo::exists(AValue)) throw Exception(QStringLiteral("Arquivo %1 não encontrado.").arg(AValue));
  const QString anterior = fsArquivoBemaFiINI;
  // The name must be stored before the load, which reads it from the field. The load may clear the
  // field before it raises, hence the copy that is put back on failure.
  fsArquivoBemaFiINI = AValue;
  try {
    CarregaModelos();
  } catch (...) {
    fsArquivoBemaFiINI = anterior;
    throw;
  }
}

void TVOZaCHQModelos::CarregaModelos() {
  QString erro;
  // The error is only remembered here, so the default layouts are loaded before it is raised.
  if (!fsArquivoBemaFiINI.isEmpty() && !QFileInfo::exists(fsArquivoBemaFiINI)) {
    erro = QStringLiteral("Arquivo não encontrado.");
    fsArquivoBemaFiINI.clear();
  }
  // The default file in the program's folder need not exist; without it the built-in table is
  // used.
  const QString nome = fsArquivoBemaFiINI.isEmpty() ? QDir(PastaDoPrograma()).absoluteFilePath(QStringLiteral("BemaFi32.ini"))
                                                     : fsArquivoBemaFiINI;
  Clear();
  // Lines that do not parse are skipped without an error as long as at least one layout is good.
  // The list takes ownership of each layout.
  for (const QString& linha : LinhasFormatoCHQ(nome))
    if (auto m = LerModeloCHQ(linha)) Add(std::move(m));
  if (Count() == 0 && QFileInfo::exists(nome)) {
    erro = QStringLiteral("Formatação do arquivo não está correta \r\nUse o mesmo formato do arquivo BemaFI32.INI da Bematech ");
    // The name is cleared before the method calls itself, so the inner call works on the default
    // file and cannot come back to this branch. It refills the list, and then the outer call
    // raises the error for the chosen file.
    if (!fsArquivoBemaFiINI.isEmpty()) {
      fsArquivoBemaFiINI.clear();
      try {
        CarregaModelos();
      } catch (const Exception&) {
        // The default file is bad as well: its layouts, if any, stay; this file's error is the one reported.
      }
    }
  }
  if (!erro.isEmpty())
    throw Exception(QStringLiteral("Erro lendo arquivo: ") + nome + QStringLiteral("\r\n") + erro +
                    QStringLiteral("\r\n(Valores padrões serão utilizados.)"));
}

TVOZaCHQModelo* TVOZaCHQModelos::AchaModeloBanco(const QString& Banco) {
  // A load error passes through to the caller, but the list may already be filled by then, in
  // which case the next search works on it.
  if (Count() == 0) CarregaModelos();
  bool ok = false;
  const int numero = Banco.trimmed().toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(Banco));
  // The number is padded to the form of the stored codes, so "1", "01" and " 001 " all look for
  // "001". When a code appears twice, the first entry wins.
  const QString codigo = NumeroComZeros(numero, 3);
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Banco == codigo) return Items(i);
  // An unlisted bank gets the generic layout through one more search. If 000 itself is absent the
  // result is nullptr, which ends the recursion and which the caller has to check.
  return codigo != QLatin1String("000") ? AchaModeloBanco(QStringLiteral("000")) : nullptr;
}
