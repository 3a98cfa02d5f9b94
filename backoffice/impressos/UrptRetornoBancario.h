#pragma once
// TrptRetornoBancario ("Retornos Bancários"): the rows of a bank return as
// the return screen checked them, landscape, with the received total, the
// count and the screen's open, settled and cancelled counters.

#include "finance/forms/URelatoriosOperacoes.h"
#include "reports/forms/UrptComissao.h"
#include "reports/forms/base/UrptSimples.h"

class TrptRetornoBancario : public TrptSimples {
  Q_OBJECT
 public:
  explicit TrptRetornoBancario(QWidget* pai);

  // The screen's rows and counters.
  void Preencher(const TRelatorioRetorno& retorno);
  // The rows; none: "Não existe dados para exibir.".
  void Imprimir();
  static TDadosRelatorio Dados(const TRelatorioRetorno& retorno);

 private:
  TRelatorioRetorno fRetorno;
  bool gZebrado = false;
};

// The reports of the operations screens: the commission and points pages
// of the sales documents, and the bank return drawn here.
class TRelatoriosImpressos : public TRelatoriosOperacoesImpressos {
 public:
  // The connection of the program's data module (read at each print).
  explicit TRelatoriosImpressos(std::function<QSqlDatabase()> conexao)
      : TRelatoriosOperacoesImpressos(std::move(conexao)) {}
  void RetornoBancario(QWidget* pai, const TRelatorioRetorno& r) override;
};
