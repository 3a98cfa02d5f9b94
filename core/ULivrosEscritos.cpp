/*
 * Keeps, per book and month, the spans of days already written, and questions or warns the user
 * when a document falls into one of them. Registrar cuts a period by month, reads each month's
 * spans through Periodos, merges the new one with Juntar and stores the result as text.
 * EscritosNoDia reads the same text back, and Confirmar, DiaDeEntrada and Avisar build on its
 * list, staying silent when it is empty. No state is held in memory: the settings reached through
 * the given connection are all that the two sides share.
 */
#include "core/ULivrosEscritos.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace LivrosEscritos {

namespace {

const QString kGrupo = QStringLiteral("LivrosEscritos");
// Used both to write and to parse the stored spans: with another format, Periodos would skip those
// already recorded.
const QString kDia = QStringLiteral("dd/MM/yyyy");
const QString kSeparador = QStringLiteral(" a ");
// Each book in the order told: the code of its settings and its name.
struct TDadosLivro {
  TLivro livro;
  // Part of the stored key, so changing it loses sight of the months already recorded; nome is
  // only shown.
  const char* codigo;
  const char* nome;
};
constexpr TDadosLivro kLivros[] = {{TLivro::EFD, "EFD", "EFD ICMS/IPI"},
                                   {TLivro::SINTEGRA, "SINTEGRA", "SINTEGRA"},
                                   {TLivro::Exportacao, "EXPORTACAO", "exportação contábil"}};

// Each TLivro value needs its row in kLivros, since the search result is dereferenced directly.
const TDadosLivro& Dados(TLivro livro) {
  return *std::find_if(std::begin(kLivros), std::end(kLivros), [livro](const TDadosLivro& d) { return d.livro == livro; });
}

QString Codigo(TLivro livro) { return QLatin1String(Dados(livro).codigo); }

QString Mes(const QDate& dia) { return dia.toString(QStringLiteral("MM/yyyy")); }

QString Chave(TLivro livro, const QDate& dia) { return Codigo(livro) + QLatin1Char(' ') + Mes(dia); }

const QString kEntreEscritas = QStringLiteral("; ");

using TDias = std::pair<QDate, QDate>;

// The spans of days recorded for the book's month of `dia`, each writing's
// own (those that overlap or touch joined), by their first day.
std::vector<TDias> Periodos(QSqlDatabase conexao, TLivro livro, const QDate& dia) {
  std::vector<TDias> r;
  // A month without a setting gives an empty text, which splits into no spans.
  const QString valor = GetConfig(kGrupo, Chave(livro, dia), QString(), conexao).toString();
  for (const QString& escrita : valor.split(kEntreEscritas, Qt::SkipEmptyParts)) {
    const QStringList partes = escrita.split(kSeparador);
    // A piece that is not two valid days in order is left out, so the next Registrar of that month
    // rewrites the setting without it.
    if (partes.size() != 2) continue;
    const TDias d{QDate::fromString(partes[0].trimmed(), kDia), QDate::fromString(partes[1].trimmed(), kDia)};
    if (d.first.isValid() && d.second.isValid() && d.first <= d.second) r.push_back(d);
  }
  return r;
}

// The spans with one more, joined where they overlap or follow one another.
std::vector<TDias> Juntar(std::vector<TDias> dias, const TDias& nova) {
  dias.push_back(nova);
  // Sorted by first day, so a span can only join the last one in the result.
  std::sort(dias.begin(), dias.end());
  std::vector<TDias> r;
  for (const TDias& d : dias) {
    // The extra day joins neighbours: 01 to 10 and 11 to 19 become 01 to 19, while 01 to 10 and 20
    // to 30 stay apart. The later end is kept because a span may lie wholly inside the previous
    // one.
    if (!r.empty() && d.first <= r.back().second.addDays(1))
      r.back().second = std::max(r.back().second, d.second);
    else
      r.push_back(d);
  }
  return r;
}

}  // namespace

// The names carry accents, hence UTF-8.
QString Nome(TLivro livro) { return QString::fromUtf8(Dados(livro).nome); }

void Registrar(QSqlDatabase conexao, TLivro livro, const QDate& inicio, const QDate& fim) {
  if (!inicio.isValid() || !fim.isValid() || fim < inicio) return;
  QList<TConfigValor> valores;
  // Starts on the first of the month, so that a period from 15/11 to 10/12 still reaches December:
  // stepping from the 15th would pass its end.
  for (QDate mes(inicio.year(), inicio.month(), 1); mes <= fim; mes = mes.addMonths(1)) {
    // Clipped to the month: that period gives 15/11 to 30/11, then 01/12 to 10/12.
    const TDias escrita{std::max(inicio, mes), std::min(fim, QDate(mes.year(), mes.month(), mes.daysInMonth()))};
    QStringList texto;
    for (const TDias& d : Juntar(Periodos(conexao, livro, mes), escrita))
      texto << d.first.toString(kDia) + kSeparador + d.second.toString(kDia);
    valores << TConfigValor{kGrupo, Chave(livro, mes), texto.join(kEntreEscritas)};
  }
  SetConfigs(valores, true, conexao);
}

QStringList EscritosNoDia(QSqlDatabase conexao, const QDate& dia) {
  QStringList r;
  if (!dia.isValid()) return r;
  for (const TDadosLivro& d : kLivros) {
    // One month's setting is enough, as Registrar never stores a span that crosses months.
    const std::vector<TDias> dias = Periodos(conexao, d.livro, dia);
    if (std::any_of(dias.begin(), dias.end(), [&dia](const TDias& p) { return p.first <= dia && dia <= p.second; }))
      r << Nome(d.livro) + QStringLiteral(" de ") + Mes(dia);
  }
  return r;
}

namespace {

const QString kTitulo = QStringLiteral("Livros fiscais já gerados");

QString Dia(const QDate& dia) { return dia.toString(kDia); }

}  // namespace

bool Confirmar(QSqlDatabase conexao, const QDate& dia, const QString& documento, bool entra) {
  const QStringList escritos = EscritosNoDia(conexao, dia);
  if (escritos.isEmpty()) return true;
  const QString texto =
      (entra ? QStringLiteral("%1 entra nos livros de %2, e estes livros desse mês já foram gerados: %3.\r"
                              "O documento só constará neles se forem gerados de novo.\r")
             : QStringLiteral("%1 é dos livros de %2, e estes livros desse mês já foram gerados: %3.\r"
                              "A mudança só constará neles se forem gerados de novo.\r"))
          .arg(documento, Dia(dia), escritos.join(QStringLiteral(", "))) +
      QStringLiteral("Deseja continuar?");
  return Mensagem(texto, kTitulo, MB::YESNO | MB::ICONWARNING, false) == IDYES;
}

bool DiaDeEntrada(QSqlDatabase conexao, QDate& dia, const QDate& hoje, const QString& documento) {
  const QStringList escritos = EscritosNoDia(conexao, dia);
  if (escritos.isEmpty()) return true;
  // Moving to today helps only if today is another day whose books are still unwritten; otherwise
  // the plain question is asked about the original day.
  if (!hoje.isValid() || hoje == dia || !EscritosNoDia(conexao, hoje).isEmpty())
    return Confirmar(conexao, dia, documento);
  // The five values go in a single arg call, so a "%" in the document's name is not taken for a
  // place marker.
  const QString texto =
      QStringLiteral("%1 entra nos livros de %2, e estes livros desse mês já foram gerados: %3.\r"
                     "Sim: a entrada fica em %4 (hoje), nos livros desse dia.\r"
                     "Não: a entrada fica em %2, e os livros de %5 devem ser gerados de novo.\r"
                     "Cancelar: nada é gravado.")
          .arg(documento, Dia(dia), escritos.join(QStringLiteral(", ")), Dia(hoje), Mes(dia));
  switch (Mensagem(texto, kTitulo, MB::YESNOCANCEL | MB::ICONWARNING)) {
    case IDYES:
      // The only path that changes the caller's day, which must therefore be read again after a
      // true result.
      dia = hoje;
      return true;
    case IDNO:
      return true;
    // Any other answer counts as cancelling and leaves the day as it was.
    default:
      return false;
  }
}

void Avisar(QSqlDatabase conexao, const QDate& dia, const QString& documento, bool cancelamento) {
  const QStringList escritos = EscritosNoDia(conexao, dia);
  if (escritos.isEmpty()) return;
  Mensagem(QStringLiteral("%1 é de %2, e estes livros desse mês já foram gerados: %3.\r"
                          "Gere-os de novo para que tragam %4.")
               .arg(documento, Dia(dia), escritos.join(QStringLiteral(", ")),
                    cancelamento ? QStringLiteral("o seu cancelamento") : QStringLiteral("este documento")),
           kTitulo, MB::OK | MB::ICONWARNING);
}

QString MensagemNaoGravado() {
  return QStringLiteral("Nada foi gravado: os livros fiscais desse mês já foram gerados.");
}

}  // namespace LivrosEscritos
