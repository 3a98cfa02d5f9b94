/*
 * Builds labels as lists of text and barcode elements, placed in millimetres from the left edge of
 * a column. The constructor sets the printer language; the inherited print cycle then calls the
 * layout method that suits the label type and column count, with the X methods giving the column
 * starts. A layout hands its complete list to Montar in one call.
 */
#include "devices/uEtiquetaElgin.h"

TEtiquetaElgin::TEtiquetaElgin() { ETQ().SetModelo(etqPpla); }

// Intervalo is left out here, unlike with three columns: a row start of 5 and a Largura of 25 put
// column 2 at 30.
int TEtiquetaElgin::XDuasColunas(int AColuna) const { return InicioLinha() + ConfigEtq().Largura * (AColuna - 1); }

int TEtiquetaElgin::XTresColunas(int AColuna) const {
  const TConfigEtq& cfg = ConfigEtq();
  return InicioLinha() + (cfg.Intervalo + cfg.Largura) * (AColuna - 1);
}

void TEtiquetaElgin::MontarSimplesUmaColuna(const TEtiqueta& AEtiqueta) {
  Montar(AEtiqueta, InicioLinha(),
         {Texto(Trecho(AEtiqueta.Nome, 1, 27), 2, 2, 2, 0), Texto(Trecho(AEtiqueta.Referencia, 1, 54), 2, 1, 1, 4),
          Texto(Preco(AEtiqueta).rightJustified(13, QLatin1Char(' ')), 3, 2, 2, 7, 33), Barras(3, 3, 8, 7)});
}

void TEtiquetaElgin::MontarFabricacaoSimplesUmaColuna(const TEtiqueta& AEtiqueta) {
  const QString& nome = AEtiqueta.Nome;
  const QString& descricao = AEtiqueta.Descricao;
  Montar(AEtiqueta, InicioLinha(),
         {Texto(Trecho(nome, 1, 27), 2, 2, 1, 0), Texto(Trecho(nome, 28, 54), 2, 2, 1, 2),
          Texto(Trecho(descricao, 1, 54), 2, 1, 1, 4), Texto(Trecho(descricao, 55, 108), 2, 1, 1, 6),
          Texto(Trecho(AEtiqueta.Localizacao, 1, 54), 2, 1, 1, 8), Texto(QString::number(AEtiqueta.ID), 2, 1, 1, 10),
          Barras(2, 2, 7, 10, 50), Texto(LinhaEmpresa(), 2, 1, 1, 15)});
}

void TEtiquetaElgin::MontarRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) {
  // An inverted tag gets no elements and raises nothing, so its column stays blank.
  if (ConfigEtq().Inverter) return;
  const QString& nome = AEtiqueta.Nome;
  const QString& ref = AEtiqueta.Referencia;
  const QString preco = Preco(AEtiqueta);
  Montar(AEtiqueta, XTresColunas(AColuna),
         {Texto(Trecho(nome, 1, 17), 2, 1, 2, 4), Texto(Trecho(nome, 18, 34), 2, 1, 2, 8),
          Texto(Trecho(ref, 1, 17), 2, 1, 1, 12), Texto(Trecho(ref, 18, 34), 2, 1, 1, 14), Texto(preco, 2, 1, 2, 16),
          Barras(2, 2, 8, 20), Texto(Trecho(nome, 1, 17), 2, 1, 2, 34), Texto(preco, 2, 1, 2, 38),
          Barras(2, 2, 8, 42)});
}
