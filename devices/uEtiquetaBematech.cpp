/*
 * Turns a label into a list of texts and barcodes and hands it to Montar with the left edge of its
 * column. The constructor selects PPLB on the component once, before the first label.
 */
#include "devices/uEtiquetaBematech.h"

#include <cmath>

TEtiquetaBematech::TEtiquetaBematech() { ETQ().SetModelo(etqPplb); }

// The columns stand a fixed fraction of the label width apart.
int TEtiquetaBematech::XDuasColunas(int AColuna) const {
  // The step is a whole number: a Largura of 105 gives 52, so column 2 starts 52 after column 1.
  // Intervalo is not added.
  return InicioLinha() + static_cast<int>(std::trunc(ConfigEtq().Largura / 2.0)) * (AColuna - 1);
}

int TEtiquetaBematech::XTresColunas(int AColuna) const {
  const TConfigEtq& cfg = ConfigEtq();
  // With Largura 100 and Intervalo 3 the step is 62 + 3, so the columns start 0, 65 and 130 after
  // InicioLinha().
  return InicioLinha() + (static_cast<int>(std::trunc(cfg.Largura / 1.6)) + cfg.Intervalo) * (AColuna - 1);
}

void TEtiquetaBematech::MontarSimplesUmaColuna(const TEtiqueta& AEtiqueta) {
  // The price is padded on the left to 13 characters to keep its right edge fixed; a longer one is
  // not cut.
  Montar(AEtiqueta, InicioLinha(),
         {Texto(Trecho(AEtiqueta.Nome, 1, 27), 2, 2, 2, 0), Texto(Trecho(AEtiqueta.Referencia, 1, 54), 2, 1, 1, 3),
          Texto(Preco(AEtiqueta).rightJustified(13, QLatin1Char(' ')), 3, 2, 2, 5, 33), Barras(3, 3, 8, 5)});
}

void TEtiquetaBematech::MontarFabricacaoSimplesUmaColuna(const TEtiqueta& AEtiqueta) {
  const QString& nome = AEtiqueta.Nome;
  Montar(AEtiqueta, InicioLinha(),
         {Texto(Trecho(nome, 1, 27), 2, 2, 1, 0), Texto(Trecho(nome, 28, 54), 2, 2, 1, 2),
          Texto(Trecho(AEtiqueta.Descricao, 1, 54), 2, 1, 1, 4), Texto(Trecho(AEtiqueta.Localizacao, 1, 54), 2, 1, 1, 6),
          Texto(QString::number(AEtiqueta.ID), 2, 1, 1, 8), Barras(2, 2, 5, 8, 46), Texto(LinhaEmpresa(), 2, 1, 1, 12)});
}

void TEtiquetaBematech::MontarRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) {
  if (ConfigEtq().Inverter) return;
  const QString& nome = AEtiqueta.Nome;
  const QString& ref = AEtiqueta.Referencia;
  Montar(AEtiqueta, XTresColunas(AColuna),
         {Texto(Trecho(nome, 1, 17), 2, 1, 2, 3), Texto(Trecho(nome, 18, 34), 2, 1, 2, 6),
          Texto(Trecho(ref, 1, 17), 2, 1, 1, 9), Texto(Trecho(ref, 18, 34), 2, 1, 1, 11), Barras(2, 2, 8, 14),
          Texto(Trecho(nome, 1, 17), 2, 1, 2, 28), Texto(Preco(AEtiqueta), 2, 1, 2, 31), Barras(2, 2, 6, 34)});
}
