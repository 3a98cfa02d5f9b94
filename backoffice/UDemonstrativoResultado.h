#pragma once
// UDemonstrativoResultado: TDemonstrativoResultado, the income statement
// (DRE: settled accounts, the cash book and the finished sales, grouped
// under the credit and debit groups of the chart) and the managerial
// statement (DRG: accounts by entry date when credit and by due date when
// debit, at face value, every chart account listed as it stands), as lines
// of fixed-width text in a tree, with the margin, the net profit, the
// profitability and the break-even point, and their monthly figures.
//
// The accounts below a code are those whose code begins with the code and
// "." (so "1.1" never takes in "1.10"); a sum account shows the sum of its
// direct children and adds nothing itself.  Codes and dates are bound.
// A margin of 0 leaves the break-even point and the profitability as
// "PE: -----" and "Lucratividade: -----" (no division by zero).
// Reads only; database errors raise Exception with the server's text.

#include "backoffice/UAnalisesFinanceiras.h"
#include "reports/URelatorio.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <vector>

enum class TTipoDemonstrativo { tdDRE, tdDRG };

inline const QString kSemReceitaDemonstrativo = QStringLiteral("O periodo informado não possui receita.");

// One line of the statement's tree: its text and its parent (-1: top level),
// and the pieces the print lays in columns and exports one per cell (the
// code, the description or the caption as text, the amount and the share
// as figures typed as printed).  The lines are in display order (parents
// before children).
struct TLinhaDemonstrativo {
  QString Texto;
  int Pai = -1;
  std::vector<TCelulaExportada> Pecas;
};

// The level of a line: the "." in its text before the first blank (0
// without a blank).
int NivelLinha(const QString& linha);
// An account line: code padded to 13, the description's first 30 padded to
// 30, the value text left-padded to 13 (14 when in parentheses).
QString LinhaContaDemonstrativo(const QString& codigo, const QString& descricao, const QString& valor, bool parenteses);
// A summary line: label dot-padded to 45, value dot-padded to 13, "$", and
// with a share the share blank-padded to 7 and "%".
QString LinhaResumoDemonstrativo(const QString& rotulo, const QString& valor, const QString& participacao = QString());

// The value text of an account line and whether a posting account adds it
// to its part: DRE in parentheses when negative or of the other kind (the
// value already signed); DRG "-----" and not added from -1,00 down.
struct TValorLinhaDemonstrativo {
  QString Texto;
  bool Parenteses = false;
  bool Soma = true;
};
TValorLinhaDemonstrativo ValorLinhaDemonstrativo(TTipoDemonstrativo tipo, Currency v, bool despesa,
                                                 const QString& tipoLancamento);

struct TResultadoDemonstrativo {
  std::vector<TLinhaDemonstrativo> Linhas;
  bool SemReceita = false;  // "O periodo informado não possui receita."
  Currency Receita, DespesasOperacionais, Margem, Lucro;
  QString PE;              // "PE: 4.166,67$" (DRE), "PE: 4.166,67 $" (DRG)
  std::vector<TCelulaExportada> PecasPE;  // the break-even point as printed: the figure, or "-----"
  QString Lucratividade;   // DRG: "Lucratividade: 35,000 %"
};

// The printed statement in columns: the lines' pieces (code or caption,
// description, amount, share), a blank line and "PONTO DE EQUILIBRIO:" with
// the break-even point.
TElemento::TLinhasEmColunas LinhasImpressasDemonstrativo(const TResultadoDemonstrativo& r);

struct TMesDemonstrativo {
  TMesGrafico Mes;
  Currency Receita, Despesas, Lucro;
};

class TDemonstrativoResultado {
 public:
  TDemonstrativoResultado(QSqlDatabase conexao, TTipoDemonstrativo tipo) : fConexao(conexao), fTipo(tipo) {}

  TResultadoDemonstrativo Calcular(const QDate& inicio, const QDate& fim) const;
  std::vector<TMesDemonstrativo> Grafico(const QDate& inicio, const QDate& fim) const;
  // The value of an account: the sum of its direct children, or for a leaf
  // the total of its base (1 accounts, 2 cash book, 3 sales, else 0);
  // credit (pass 0 / "C") or debit part (pass 1 / "D").
  Currency ValorConta(const QString& codigo, bool despesa, const QString& tipoLancamento, int drgBase,
                      const QDate& inicio, const QDate& fim) const;

 private:
  struct TVendas {
    Currency Cmv, Icms, Pis, Cofins, Ipi, Imposto, Comissao, Comissao3;
  };
  TVendas Vendas(const QDate& inicio, const QDate& fim) const;
  QSqlDatabase fConexao;
  TTipoDemonstrativo fTipo;
};
