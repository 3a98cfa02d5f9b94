#include "core/ULivrosEscritos.h"

#include "core/UFuncoesBanco.h"

#include <algorithm>
#include <iterator>
#include <utility>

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

// The days recorded for the book's month of `dia` (invalid dates: none).
std::pair<QDate, QDate> Periodo(QSqlDatabase conexao, TLivro livro, const QDate& dia) {
  const QStringList partes = GetConfig(kGrupo, Chave(livro, dia), QString(), conexao).toString().split(kSeparador);
  if (partes.size() != 2) return {};
  return {QDate::fromString(partes[0].trimmed(), kDia), QDate::fromString(partes[1].trimmed(), kDia)};
}

}  // namespace

QString Nome(TLivro livro) { return QString::fromUtf8(Dados(livro).nome); }

void Registrar(QSqlDatabase conexao, TLivro livro, const QDate& inicio, const QDate& fim) {
  if (!inicio.isValid() || !fim.isValid() || fim < inicio) return;
  QList<TConfigValor> valores;
  for (QDate mes(inicio.year(), inicio.month(), 1); mes <= fim; mes = mes.addMonths(1)) {
    QDate de = std::max(inicio, mes), ate = std::min(fim, QDate(mes.year(), mes.month(), mes.daysInMonth()));
    const auto [antes, depois] = Periodo(conexao, livro, mes);
    if (antes.isValid() && depois.isValid()) {
      de = std::min(de, antes);
      ate = std::max(ate, depois);
    }
    valores << TConfigValor{kGrupo, Chave(livro, mes), de.toString(kDia) + kSeparador + ate.toString(kDia)};
  }
  SetConfigs(valores, true, conexao);
}

QStringList EscritosNoDia(QSqlDatabase conexao, const QDate& dia) {
  QStringList r;
  if (!dia.isValid()) return r;
  for (const TDadosLivro& d : kLivros) {
    const auto [de, ate] = Periodo(conexao, d.livro, dia);
    if (de.isValid() && ate.isValid() && de <= dia && dia <= ate) r << Nome(d.livro) + QStringLiteral(" de ") + Mes(dia);
  }
  return r;
}

}  // namespace LivrosEscritos
