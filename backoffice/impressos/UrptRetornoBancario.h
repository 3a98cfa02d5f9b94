#pragma once
// TrptRetornoBancario ("Retornos Bancários"): the rows of a bank return as
// the return screen checked them, landscape, with the received total, the
// count and the screen's open, settled and cancelled counters.

#include "finance/forms/URelatoriosOperacoes.h"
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

// The reports of the operations screens drawn here: the bank return.  The
// commission and points reports are not, and their print commands stay
// disabled.
class TRelatoriosImpressos : public IRelatoriosOperacoes {
 public:
  bool Disponivel(TRelatorioOperacao relatorio) const override {
    return relatorio == TRelatorioOperacao::roRetornoBancario;
  }
  void Comissao(QWidget*, const TRelatorioComissao&) override {}
  void RetornoBancario(QWidget* pai, const TRelatorioRetorno& r) override;
  void PontuacaoClientes(QWidget*, const TRelatorioPontuacao&) override {}
};
