#pragma once
// The monthly fees: for one competence month, one open receivable per person
// with a contract (`pessoas.contratoValor` and `diaVencimento` above zero),
// due on the person's due day of that month - the month's last day when it
// has fewer days.  Only an active person (status "A") whose contract has
// begun by that month (`contratoData`, when given) is billed; the others
// are listed in the result with the reason, and nothing is billed to them.  A fee is recognised by "COMPETENCIA: mm/yyyy" in its
// history: an open one is brought up to the current contract value and due
// date, a paid or cancelled one is left as it is, and a new one is created
// only when the person has none.  Everything joins the connection's open
// transaction; nothing is committed here (the screen commits once at the
// end); failures raise.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>

struct TGeracaoMensalidade {
  int Mes = 0, Ano = 0;
  QString CodContasCaixa, CodTipoPg;
  int IdOperador = 0;
  // Called once per person row (the step, the number of rows).
  std::function<void(int passo, int total)> Progresso;
};

struct TResultadoMensalidade {
  int Criadas = 0, Atualizadas = 0, Mantidas = 0;
  // Who was left out and why: "12 - NOME: inativo", one a line.
  QStringList Deixados;
};

// "COMPETENCIA: 05/2027".
QString HistoricoCompetencia(int mes, int ano);
// The due day in that month, its last day when it has fewer.
QDate VencimentoMensalidade(int mes, int ano, int dia);

TResultadoMensalidade GerarMensalidades(QSqlDatabase conexao, const TGeracaoMensalidade& g);
