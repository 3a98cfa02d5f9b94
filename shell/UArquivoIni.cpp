/*
 * Keeps an INI file as a list of its lines, each marked as section, key or neither, and finds
 * everything by scanning that list. The constructor fills it through Analisar; reads take the
 * value out of the stored line text, and GravarTexto changes or inserts lines in memory. Nothing
 * reaches the disk until Salvar writes the list back. As no index is kept beside the list, an
 * inserted line only has to pass through Analisar to be found by the next search.
 */
#include "shell/UArquivoIni.h"

#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace {

// Names compare without the blanks around them, as the profile routines do.
bool MesmoNome(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

const QByteArray kBomUtf8("\xEF\xBB\xBF", 3);

}  // namespace

TArquivoIni::TArquivoIni(QString arquivo) : fArquivo(std::move(arquivo)) {
  QFile f(fArquivo);
  fExiste = !fArquivo.isEmpty() && QFileInfo(fArquivo).isFile();
  if (!fExiste || !f.open(QIODevice::ReadOnly)) return;
  QByteArray dados = f.readAll();
  if (dados.startsWith(kBomUtf8)) {
    fUtf8 = true;
    // The mark is taken off, or it would stand before the first line's "[" and hide that section;
    // Salvar puts it back.
    dados.remove(0, kBomUtf8.size());
  }
  const QString texto = fUtf8 ? QString::fromUtf8(dados) : AnsiParaTexto(dados);
  // Lines end in CR LF, LF or a lone CR; a final line end adds no line.
  QString atual;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      fLinhas.push_back(Analisar(atual));
      atual.clear();
      // A CR LF pair counts as one line end: "a", CR LF, LF, "b" gives the lines "a", blank and
      // "b".
      if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) ++i;
    } else {
      atual.append(c);
    }
  }
  if (!atual.isEmpty()) fLinhas.push_back(Analisar(atual));
}

TArquivoIni::Linha TArquivoIni::Analisar(const QString& texto) {
  Linha l;
  l.texto = texto;
  const QString t = texto.trimmed();
  if (t.startsWith(QLatin1Char('['))) {
    // The name runs to the last "]" of the line: a name may hold "]" itself
    // (the auxiliary file's enciphered section names do).
    const qsizetype fim = t.lastIndexOf(QLatin1Char(']'));
    l.ehSecao = true;
    // "[a]b]" gives the name "a]b"; without a "]" the rest of the line is the name.
    l.secao = (fim < 0 ? t.mid(1) : t.mid(1, fim - 1)).trimmed();
  } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';'))) {
    const qsizetype igual = t.indexOf(QLatin1Char('='));
    // A line with nothing before its "=", or with no "=", is no key; it stays in the list and is
    // saved as it was.
    if (igual > 0) {
      l.ehChave = true;
      l.chave = t.left(igual).trimmed();
    }
  }
  return l;
}

int TArquivoIni::AcharSecao(const QString& secao) const {
  for (size_t i = 0; i < fLinhas.size(); ++i)
    if (fLinhas[i].ehSecao && MesmoNome(fLinhas[i].secao, secao)) return int(i);
  return -1;
}

int TArquivoIni::FimDaSecao(int inicio) const {
  size_t i = size_t(inicio) + 1;
  while (i < fLinhas.size() && !fLinhas[i].ehSecao) ++i;
  return int(i);
}

int TArquivoIni::AcharChave(int inicio, const QString& chave) const {
  const int fim = FimDaSecao(inicio);
  for (int i = inicio + 1; i < fim; ++i)
    if (fLinhas[size_t(i)].ehChave && MesmoNome(fLinhas[size_t(i)].chave, chave)) return i;
  return -1;
}

// Goes on to the next section of the same name when one lacks the key, so a key in a second [A] is
// found even if the first [A] comes without it.
int TArquivoIni::AcharChaveEmTodas(const QString& secao, const QString& chave) const {
  for (size_t i = 0; i < fLinhas.size(); ++i) {
    if (!fLinhas[i].ehSecao || !MesmoNome(fLinhas[i].secao, secao)) continue;
    const int k = AcharChave(int(i), chave);
    if (k >= 0) return k;
  }
  return -1;
}

QString TArquivoIni::LerTexto(const QString& secao, const QString& chave, const QString& padrao) const {
  const int k = AcharChaveEmTodas(secao, chave);
  if (k < 0) return padrao;
  const QString& t = fLinhas[size_t(k)].texto;
  // Cuts at the first "=", so "k=a=b" reads as "a=b".
  return t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void TArquivoIni::GravarTexto(const QString& secao, const QString& chave, const QString& valor) {
  // A line end inside a value would make new lines of the file: it is cut there.
  QString v = valor;
  const qsizetype quebra = v.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  if (quebra >= 0) v.truncate(quebra);
  const int k = AcharChaveEmTodas(secao, chave);
  if (k >= 0) {
    // The key keeps its spelling in the file (a name ending in a blank too).
    Linha& l = fLinhas[size_t(k)];
    // The key name does not change, so the line's marks stay right without another Analisar.
    l.texto = l.texto.left(l.texto.indexOf(QLatin1Char('='))) + QLatin1Char('=') + v;
    return;
  }
  const int s = AcharSecao(secao);
  if (s >= 0) {
    // After the section's last line that is not blank.
    int pos = FimDaSecao(s);
    while (pos - 1 > s && fLinhas[size_t(pos - 1)].texto.trimmed().isEmpty()) --pos;
    // With the lines [A], x=1, blank, [B], pos goes from 3 back to 2: the new key lands under x=1
    // and the blank line still parts the sections.
    fLinhas.insert(fLinhas.begin() + pos, Analisar(chave + QLatin1Char('=') + v));
    return;
  }
  if (!fLinhas.empty() && !fLinhas.back().texto.trimmed().isEmpty()) fLinhas.push_back(Analisar(QString()));
  fLinhas.push_back(Analisar(QLatin1Char('[') + secao + QLatin1Char(']')));
  fLinhas.push_back(Analisar(chave + QLatin1Char('=') + v));
}

bool TArquivoIni::ExisteSecao(const QString& secao) const { return AcharSecao(secao) >= 0; }

bool TArquivoIni::ExisteChave(const QString& secao, const QString& chave) const {
  return AcharChaveEmTodas(secao, chave) >= 0;
}

QStringList TArquivoIni::Secoes() const {
  QStringList r;
  for (const Linha& l : fLinhas)
    if (l.ehSecao && !r.contains(l.secao, Qt::CaseInsensitive)) r << l.secao;
  return r;
}

// Joins the keys of all sections of that name, in file order; a repeated key is listed once, in
// its first spelling, the one LerTexto reads.
QStringList TArquivoIni::Chaves(const QString& secao) const {
  QStringList r;
  for (size_t s = 0; s < fLinhas.size(); ++s) {
    if (!fLinhas[s].ehSecao || !MesmoNome(fLinhas[s].secao, secao)) continue;
    const int fim = FimDaSecao(int(s));
    for (int i = int(s) + 1; i < fim; ++i) {
      const Linha& l = fLinhas[size_t(i)];
      if (l.ehChave && !r.contains(l.chave, Qt::CaseInsensitive)) r << l.chave;
    }
  }
  return r;
}

void TArquivoIni::Salvar() {
  const QString erro = QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\".").arg(fArquivo);
  const QFileInfo info(fArquivo);
  // A file marked read-only stays untouched, as on Windows (also for root).
  if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) throw EIniFileException(erro);
  QString texto;
  for (const Linha& l : fLinhas) texto += l.texto + QStringLiteral("\r\n");
  QByteArray dados = fUtf8 ? kBomUtf8 + texto.toUtf8() : TextoParaAnsi(texto);
  try {
    GravarArquivoInteiro(fArquivo, dados, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } catch (const EVOZaArquivoException& e) {
    // Callers get a refused write as one type, whether it comes from the permission test above or
    // from the write itself.
    throw EIniFileException(e.Message());
  }
  fExiste = true;
}
