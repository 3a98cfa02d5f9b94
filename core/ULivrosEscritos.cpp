#include "core/ULivrosEscritos.h"

#include "core/UFuncoesBanco.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace LivrosEscritos {

namespace {

const QString kGrupo = QStringLiteral("LivrosEscritos");
const QString kDia = QStringLiteral("dd/MM/yyyy");
const QString kSeparador = QStringLiteral(" a ");
// Each book in the order told: the code of its settings and its name.
struct TDadosLivro {
  TLivro livro;
  const char* codigo;
  const char* nome;
};
constexpr TDadosLivro kLivros[] = {{TLivro::EFD, "EFD", "EFD ICMS/IPI"},
                                   {TLivro::SINTEGRA, "SINTEGRA", "SINTEGRA"},
                                   {TLivro::Exportacao, "EXPORTACAO", "exportação contábil"}};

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
  const QString valor = GetConfig(kGrupo, Chave(livro, dia), QString(), conexao).toString();
  for (const QString& escrita : valor.split(kEntreEscritas, Qt::SkipEmptyParts)) {
    const QStringList partes = escrita.split(kSeparador);
    if (partes.size() != 2) continue;
    const TDias d{QDate::fromString(partes[0].trimmed(), kDia), QDate::fromString(partes[1].trimmed(), kDia)};
    if (d.first.isValid() && d.second.isValid() && d.first <= d.second) r.push_back(d);
  }
  return r;
}

// The spans with one more, joined where they overlap or follow one another.
std::vector<TDias> Juntar(std::vector<TDias> dias, const TDias& nova) {
  dias.push_back(nova);
  std::sort(dias.begin(), dias.end());
  std::vector<TDias> r;
  for (const TDias& d : dias) {
    if (!r.empty() && d.first <= r.back().second.addDays(1))
      r.back().second = std::max(r.back().second, d.second);
    else
      r.push_back(d);
  }
  return r;
}

}  // namespace

QString Nome(TLivro livro) { return QString::fromUtf8(Dados(livro).nome); }

void Registrar(QSqlDatabase conexao, TLivro livro, const QDate& inicio, const QDate& fim) {
  if (!inicio.isValid() || !fim.isValid() || fim < inicio) return;
  QList<TConfigValor> valores;
  for (QDate mes(inicio.year(), inicio.month(), 1); mes <= fim; mes = mes.addMonths(1)) {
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
    const std::vector<TDias> dias = Periodos(conexao, d.livro, dia);
    if (std::any_of(dias.begin(), dias.end(), [&dia](const TDias& p) { return p.first <= dia && dia <= p.second; }))
      r << Nome(d.livro) + QStringLiteral(" de ") + Mes(dia);
  }
  return r;
}

}  // namespace LivrosEscritos
