#pragma once
// uEtiquetaDireta: the labels of the label printing screen on the
// component's own languages (models 0 to 4).  The print cycle is the one of
// TImprimeEtiqueta; the layouts here branch on the language: PPLA counts
// vertical positions up from the bottom of the label, PPLB and ZPL II down
// from the top, and the other models (EPL2 and no model) work on tenfold
// values, tenths of a millimetre, so the component gets that unit for them.
// The clothing tags of three columns have an upright and an inverted
// (rotated by 180 degrees) variant chosen by ConfigEtq().Inverter.
//
// The geometry in ConfigEtq() is the one after AjustarGeometria: ZPL II
// width and height reduced to two thirds, EPL2 and no model border, margins,
// width and gap times ten.

#include "devices/uEtiqueta.h"

class TEtiquetaDireta : public TImprimeEtiqueta {
 public:
  TEtiquetaDireta();

  // The language the next Imprimir sets on the component (0 to 4).
  TVOZaETQModelo Modelo() const { return fModelo; }
  void SetModelo(TVOZaETQModelo AModelo) { fModelo = AModelo; }

  // The geometry of the settings (millimetres) as the layouts of the model use it.
  static void AjustarGeometria(TVOZaETQModelo AModelo, TConfigEtq& AConfig);

 protected:
  // Sets the language, and millimetres or, for EPL2 and no model, tenths of a millimetre.
  void PrepararImpressora() override;
  void MontarSimplesUmaColuna(const TEtiqueta& AEtiqueta) override;
  void MontarSimplesDuasColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  void MontarSimplesTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  void MontarFabricacaoSimplesUmaColuna(const TEtiqueta& AEtiqueta) override;
  void MontarFabricacaoSimplesTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  // Raises "Não implementado" for every model.
  void MontarRoupaUmaColuna(const TEtiqueta& AEtiqueta) override;
  void MontarRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  void MontarFabricacaoRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;

 private:
  // One element: a text (font "0", "2" or "3", multipliers H x V), the
  // label's barcode (wide and narrow bars, height) or the barcode of the EPL2
  // layouts (bars 2 and 2, digits shown); both in the symbology that holds
  // the code (uSimbologiaEtiqueta).
  struct TItem {
    enum TTipo { Texto, EAN, E30 } Tipo = Texto;
    QString Fonte;
    int H = 1;
    int V = 1;
    int Vertical = 0;
    int Horizontal = 0;
    QString Conteudo;
    TVOZaETQOrientacao Orientacao = orNormal;
    TVOZaETQBarraExibeCodigo Exibe = becSIM;
  };
  static TItem T(const char* AFonte, int AH, int AV, const QString& ATexto, int AVertical, int AHorizontal,
                 TVOZaETQOrientacao AOrientacao = orNormal);
  static TItem B(int ALarga, int AFina, int AAltura, int AVertical, int AHorizontal,
                 TVOZaETQBarraExibeCodigo AExibe = becSIM, TVOZaETQOrientacao AOrientacao = orNormal);
  static TItem E(int AAltura, int AVertical, int AHorizontal);
  void Adicionar(const TEtiqueta& AEtiqueta, std::initializer_list<TItem> AItens);

  // The left edges of the clothing tags: PPLA upright, inverted, ZPL II.
  int XA(int c) const;
  int XI(int c) const;
  int XZ(int c) const;

  TVOZaETQModelo fModelo = etqNenhum;
};
