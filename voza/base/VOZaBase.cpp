/*
 * Keeps one text per value and parses or formats it anew at each typed access, so the text is the
 * only state behind the number and date views. Date reads share one path: the text is reduced to
 * its digits, Peca cuts out the fields and Montar checks and joins them; date writes go through
 * Formatar with a mask. The list finds names by a linear search that also decides between adding
 * and overwriting, and its file form is built and read line by line. The forum address is one
 * string shared by the whole process.
 */
#include "voza/base/VOZaBase.h"

#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <cmath>
#include <cstdio>

namespace {
QString& EnderecoForumDefinido() {
  static QString endereco;
  return endereco;
}
}  // namespace

QString EnderecoForum() { return EnderecoForumDefinido(); }
// Trimming here makes an address of blanks count as unset, since ConviteForum tests only for an
// empty text.
void DefinirEnderecoForum(const QString& Endereco) { EnderecoForumDefinido() = Endereco.trimmed(); }

QString ConviteForum(const QString& Componente, const QString& Quebra) {
  const QString endereco = EnderecoForum();
  if (endereco.isEmpty()) return QString();
  // Only the first literal goes through arg, so a percent sign in Quebra or in the address is
  // never taken for a placeholder.
  return QStringLiteral("Ajude no desenvolvimento do %1. ").arg(Componente) + Quebra +
         QStringLiteral("Acesse nosso Forum em: ") + endereco;
}

namespace {

const QDateTime& DataZeroArmazenada() {
  static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
  return zero;
}

// The stored value 0: no date.
bool EhZero(const QDateTime& v) { return !v.isValid() || v == DataZeroArmazenada(); }

// Tamanho digits from Inicio as a number; -1 when they are missing.
int Peca(const QString& digitos, int inicio, int tamanho) {
  // Past the end mid gives an empty text, hence -1; a piece cut short still counts, so "5" where
  // two digits are asked reads as 5.
  const QString p = digitos.mid(inicio, tamanho);
  if (p.isEmpty()) return -1;
  return p.toInt();
}

// The date-time of the fields, null when they do not make a valid one (or
// make the value 0).
QDateTime Montar(int ano, int mes, int dia, int h, int n, int s) {
  // QDate accepts negative years, so a missing year (-1) has to be stopped before the date is
  // built.
  if (ano < 0 || mes < 0 || dia < 0 || h < 0 || n < 0 || s < 0) return QDateTime();
  const QDate data(ano, mes, dia);
  if (!data.isValid() || !QTime::isValid(h, n, s, 0)) return QDateTime();
  const QDateTime r(data, QTime(h, n, s));
  return EhZero(r) ? QDateTime() : r;
}

QString Formatar(const QDateTime& v, const char* mascara) {
  if (EhZero(v)) return QString();
  return FormatarDataHoraMascara(v, QString::fromLatin1(mascara), FormatoRegional());
}

}  // namespace

// --- TVOZaComponent -----------------------------------------------------------

TVOZaComponent::TVOZaComponent(QObject* AOwner) : QObject(AOwner) {}

TVOZaComponent::~TVOZaComponent() = default;

void TVOZaComponent::RegistrarLog(const TVOZaGravarLog& Evento, const QString& ArqLog, const QString& ALogLine,
                                  bool Traduzir) {
  bool tratado = false;
  if (Evento) Evento(ALogLine, tratado);
  // The event received the line unconverted; the code page conversion serves the file alone.
  if (!tratado) GravarLog(ArqLog, TextoParaAnsi(ALogLine), Traduzir);
}

// --- DIVOvUroravurur ----------------------------------------------------------

void DIVOvUroravurur::SetFloatDecimalDigits(int v) { fFloatDecimalDigits = std::abs(v); }

// The whole trimmed text must be a number within int: "4x" gives 0, not 4, and so does a value too
// large.
int DIVOvUroravurur::AsInteger() const {
  bool ok = false;
  const int v = fInfo.trimmed().toInt(&ok, 10);
  return ok ? v : 0;
}

void DIVOvUroravurur::SetAsInteger(int v) { fInfo = v == 0 ? QString() : QString::number(v); }

double DIVOvUroravurur::AsFloat() const {
  QString t = fInfo.trimmed();
  t.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return 0;
  return v / std::pow(10.0, fFloatDecimalDigits);
}

void DIVOvUroravurur::SetAsFloat(double v) {
  if (v == 0) {
    fInfo.clear();
    return;
  }
  long double escala = 1;
  for (int i = 0; i < fFloatDecimalDigits; ++i) escala *= 10;
  // Rounds the magnitude, so halves move away from zero on both sides: with two decimals 0.125
  // becomes 12.5, then 13, stored as "013".
  const long double n = std::round(std::fabs(static_cast<long double>(v)) * escala);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0Lf", n);
  // The sign goes in front of the padded digits, so that the text reads back.
  const QString digitos = QString::fromLatin1(buf).rightJustified(3, QLatin1Char('0'));
  // A value that rounds to nothing loses its sign: -0.004 is stored as "000", not "-000".
  fInfo = v < 0 && n != 0 ? QLatin1Char('-') + digitos : digitos;
}

QDateTime DIVOvUroravurur::AsDate() const {
  const QString d = SomenteNumeros(fInfo.trimmed());
  return Montar(Peca(d, 4, 4), Peca(d, 2, 2), Peca(d, 0, 2), 0, 0, 0);
}

void DIVOvUroravurur::SetAsDate(const QDateTime& v) { fInfo = Formatar(v, "ddmmyyyy"); }

QDateTime DIVOvUroravurur::AsTime() const {
  const QString d = SomenteNumeros(fInfo.trimmed());
  // All six digits are required here. "000000" gives midnight on the base day, which is the value
  // 0, so Montar answers null.
  return Montar(1899, 12, 30, Peca(d, 0, 2), Peca(d, 2, 2), Peca(d, 4, 2));
}

void DIVOvUroravurur::SetAsTime(const QDateTime& v) { fInfo = Formatar(v, "hhnnss"); }

QDateTime DIVOvUroravurur::AsTimeStamp() const {
  const QString d = SomenteNumeros(fInfo.trimmed());
  auto opcional = [](int v) { return v < 0 ? 0 : v; };
  // The year comes from the clock at reading time, so the same text gives another date next year,
  // and "2902" is valid only in a leap year. Day and month must be present; missing time fields
  // become 0.
  return Montar(QDate::currentDate().year(), Peca(d, 2, 2), Peca(d, 0, 2), opcional(Peca(d, 4, 2)),
                opcional(Peca(d, 6, 2)), opcional(Peca(d, 8, 2)));
}

void DIVOvUroravurur::SetAsTimeStamp(const QDateTime& v) { fInfo = Formatar(v, "ddmmhhnnss"); }

QDateTime DIVOvUroravurur::AsTimeStampSQL() const {
  const QString d = SomenteNumeros(fInfo.trimmed());
  auto opcional = [](int v) { return v < 0 ? 0 : v; };
  return Montar(Peca(d, 0, 4), Peca(d, 4, 2), Peca(d, 6, 2), opcional(Peca(d, 8, 2)), opcional(Peca(d, 10, 2)),
                opcional(Peca(d, 12, 2)));
}

void DIVOvUroravurur::SetAsTimeStampSQL(const QDateTime& v) { fInfo = Formatar(v, "yyyymmddhhnnss"); }

// --- TVOZaInformacoes ---------------------------------------------------------

void TVOZaInformacoes::Delete(int Index) { fItems.erase(fItems.begin() + Index); }

DIVOvUroravurur* TVOZaInformacoes::Add() {
  // The list holds pointers, so the address returned stays valid while the list grows, until that
  // item is deleted, replaced or cleared.
  fItems.push_back(std::make_unique<DIVOvUroravurur>());
  return fItems.back().get();
}

DIVOvUroravurur* TVOZaInformacoes::AddField(const QString& AName, const QString& AValue) {
  // An existing item keeps the spelling of its name: "Valor" followed by "VALOR" changes only the
  // value.
  DIVOvUroravurur* item = FindFieldByName(AName);
  if (!item) {
    item = Add();
    item->SetNome(AName);
  }
  item->SetAsString(AValue);
  return item;
}

DIVOvUroravurur* TVOZaInformacoes::FindFieldByName(const QString& AName) const {
  for (const auto& item : fItems)
    if (QString::compare(item->Nome(), AName, Qt::CaseInsensitive) == 0) return item.get();
  return nullptr;
}

DIVOvUroravurur& TVOZaInformacoes::FieldByName(const QString& AName) const {
  DIVOvUroravurur* item = FindFieldByName(AName);
  if (!item) throw EVOZaException(TextoNativo(QString::fromUtf8("Campo \"%1\" não encontrado.").arg(AName)));
  return *item;
}

void TVOZaInformacoes::SetItem(int Index, std::unique_ptr<DIVOvUroravurur> AItem) {
  // A bad Index, negative ones included, raises std::out_of_range from at. AItem must not be null,
  // because name searches and SaveToFile dereference each entry.
  fItems.at(static_cast<std::size_t>(Index)) = std::move(AItem);
}

void TVOZaInformacoes::SaveToFile(const QString& AFileName) const {
  // As a text list's name=value assignment: an empty value removes the line
  // of that name, a name already present gets its line replaced.
  QStringList linhas;
  // Items Valor=1, Total=9, VALOR=2 and an empty "total" leave the single line "VALOR=2", in the
  // place Valor had.
  for (const auto& item : fItems) {
    const QString& nome = item->Nome();
    int indice = -1;
    for (int i = 0; i < linhas.size() && indice < 0; ++i) {
      const int igual = int(linhas[i].indexOf(QLatin1Char('=')));
      const QString nomeLinha = igual < 0 ? linhas[i] : linhas[i].left(igual);
      if (QString::compare(nomeLinha, nome, Qt::CaseInsensitive) == 0) indice = i;
    }
    const QString& valor = item->AsString();
    if (valor.isEmpty()) {
      if (indice >= 0) linhas.removeAt(indice);
    } else if (indice >= 0) {
      linhas[indice] = nome + QLatin1Char('=') + valor;
    } else {
      linhas.append(nome + QLatin1Char('=') + valor);
    }
  }
  QByteArray conteudo;
  for (const QString& linha : linhas) conteudo += TextoParaAnsi(linha) + "\r\n";
  try {
    GravarArquivoInteiro(AFileName, conteudo);
  } catch (const EVOZaArquivoException& e) {
    // Callers of this class then need to catch only EVOZaException for a failed write.
    throw EVOZaException(e.Message());
  }
}

void TVOZaInformacoes::LoadFromFile(const QString& AFileName) {
  QFile arquivo(AFileName);
  if (!arquivo.open(QIODevice::ReadOnly))
    throw EVOZaException(TextoNativo(
        QString::fromUtf8("Não foi possível abrir o arquivo \"%1\": %2").arg(AFileName, arquivo.errorString())));
  const QByteArray bytes = arquivo.readAll();
  // A file marked as UTF-8 is read as such; any other is in the system code page.
  QString texto = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : AnsiParaTexto(bytes);
  // CR LF must be replaced before the lone CR, or each CR LF would count as two line breaks.
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList linhas = texto.split(QLatin1Char('\n'));
  // The break ending the last line leaves one empty piece, dropped here; an empty file thus yields
  // no items.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();

  // Clearing only after the file was opened and read keeps the old items when opening fails.
  Clear();
  for (const QString& linha : linhas) {
    const int igual = int(linha.indexOf(QLatin1Char('=')));
    // A line without "=" loses its text and becomes an item with empty name and value; several
    // such lines share one item, since AddField finds the first again.
    if (igual < 0)
      AddField(QString(), QString());
    else
      AddField(linha.left(igual), linha.mid(igual + 1));
  }
}
