#pragma once
// uEtiqueta: product labels printed on a label printer through TVOZaETQ.
// The caller fills the printer settings, the sheet geometry and label type
// (TConfigEtq) and a queue of labels (TEtiqueta, one per product with its
// number of copies), then calls Imprimir: the print cycle repeats each label
// as many times as asked, places one, two or three labels across the stock
// and sends one row at a time.  Where each text and barcode goes is decided
// by the layout operations of each printer family (uEtiquetaElgin,
// uEtiquetaBematech).  Lengths are whole millimetres.

#include "core/uReturnCustom.h"
#include "devices/VOZaETQ.h"
#include "voza/base/Currency.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QString>

#include <array>
#include <initializer_list>
#include <memory>

enum TTipoEtiqueta : int { Nenhuma, Simples, Roupa, FabricacaoRoupa, FabricacaoSimples };

// Labels side by side on one row of the stock: 1 to 3.
using TQtdeColunas = quint8;

// One product to print.
class TEtiqueta {
 public:
  qint32 ID = 0;
  QString Nome;
  QString CodBarras;
  QString Referencia;
  QString Descricao;
  QString Localizacao;
  Currency ValVenda;
  // Copies of this label; 0 or less prints none.
  qint16 Qtde = 1;
};

// The sheet geometry and the label type.
class TConfigEtq {
 public:
  TTipoEtiqueta Tipo = Nenhuma;
  TQtdeColunas QtdeCol = 1;
  qint16 Borda = 0;
  qint16 Intervalo = 0;
  qint16 Largura = 0;
  qint16 Altura = 0;
  qint16 MrgSuperior = 0;
  qint16 MrgEsquerda = 0;
  // Carried, never set by a caller; the three-column clothing layouts lay out nothing with it.
  bool Inverter = false;
  QString Empresa;
  QString Telefone;
};

class TImprimeEtiqueta {
 public:
  TImprimeEtiqueta();
  virtual ~TImprimeEtiqueta();
  TImprimeEtiqueta(const TImprimeEtiqueta&) = delete;
  TImprimeEtiqueta& operator=(const TImprimeEtiqueta&) = delete;

  QString Porta() const { return fETQ->Porta(); }
  void SetPorta(const QString& v) { fETQ->SetPorta(v); }
  TVOZaETQDPI DPI() const { return fETQ->DPI(); }
  void SetDPI(TVOZaETQDPI v) { fETQ->SetDPI(v); }
  TVOZaETQBackFeed BackFeed() const { return fETQ->BackFeed(); }
  void SetBackFeed(TVOZaETQBackFeed v) { fETQ->SetBackFeed(v); }
  qint16 Temperatura() const { return static_cast<qint16>(fETQ->Temperatura()); }
  void SetTemperatura(qint16 v) { fETQ->SetTemperatura(v); }
  qint16 Avanco = 0;
  TConfigEtq& ConfigEtq() { return *fConfigEtq; }
  const TConfigEtq& ConfigEtq() const { return *fConfigEtq; }
  void SetConfigEtq(const TConfigEtq& v) { *fConfigEtq = v; }
  // Owns its labels: the caller adds each TEtiqueta and the list frees it.
  TVOZaObjectList<TEtiqueta>& LstEtiquetas() { return fLstEtiquetas; }
  TVOZaETQ& ETQ() { return *fETQ; }

  // The print cycle; an error of the component or of a layout reaches the
  // caller (rows already sent stay printed).
  virtual TReturnBoolean Imprimir();

 protected:
  // Called while the component is inactive, just before it is activated.
  virtual void PrepararImpressora() = 0;
  virtual void MontarSimplesUmaColuna(const TEtiqueta& AEtiqueta) = 0;
  virtual void MontarSimplesDuasColunas(const TEtiqueta& AEtiqueta, int AColuna) = 0;
  virtual void MontarSimplesTresColunas(const TEtiqueta& AEtiqueta, int AColuna) = 0;
  virtual void MontarFabricacaoSimplesUmaColuna(const TEtiqueta& AEtiqueta) = 0;
  virtual void MontarFabricacaoSimplesTresColunas(const TEtiqueta& AEtiqueta, int AColuna) = 0;
  virtual void MontarRoupaUmaColuna(const TEtiqueta& AEtiqueta) = 0;
  virtual void MontarRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) = 0;
  virtual void MontarFabricacaoRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) = 0;

  // One element of a layout: a text (font, multipliers H x V) or the label's
  // barcode (in the symbology that holds its code, see uSimbologiaEtiqueta;
  // wide and narrow bars, height, digits shown), DV
  // millimetres below the top margin and DX right of the label's left edge.
  struct TElemento {
    bool Barras = false;
    QString Texto;
    int Fonte = 2;
    int H = 1;
    int V = 1;
    int Larga = 2;
    int Fina = 2;
    int Altura = 0;
    int DV = 0;
    int DX = 0;
  };
  static TElemento Texto(const QString& ATexto, int AFonte, int AH, int AV, int ADV, int ADX = 0) {
    return {.Barras = false, .Texto = ATexto, .Fonte = AFonte, .H = AH, .V = AV, .Larga = 0, .Fina = 0, .Altura = 0,
            .DV = ADV, .DX = ADX};
  }
  static TElemento Barras(int ALarga, int AFina, int AAltura, int ADV, int ADX = 0) {
    return {.Barras = true, .Texto = {}, .Fonte = 0, .H = 0, .V = 0, .Larga = ALarga, .Fina = AFina,
            .Altura = AAltura, .DV = ADV, .DX = ADX};
  }
  // Adds the elements, in order, for the label whose left edge is AX.
  void Montar(const TEtiqueta& AEtiqueta, int AX, std::initializer_list<TElemento> AElementos);

  // Characters ADe to AAte (from 1) of the text; fewer when it is shorter.
  static QString Trecho(const QString& ATexto, int ADe, int AAte);
  // The sale price as currency with two decimals ("R$ 12,50").
  static QString Preco(const TEtiqueta& AEtiqueta);
  // The first 36 - n characters of Empresa, a blank and the n characters of Telefone.
  QString LinhaEmpresa() const;
  // B + ME: the left edge of the first label of a row.
  int InicioLinha() const;

 private:
  std::unique_ptr<TVOZaETQ> fETQ;
  std::unique_ptr<TConfigEtq> fConfigEtq;
  TVOZaObjectList<TEtiqueta> fLstEtiquetas{true};
};

// What the vendor layouts share: no preparation of the printer, the simple
// label of two and three columns and the manufacturing label of three
// columns laid out alike, and no one-column clothing tag.  Each family says
// where the columns of a row start.
class TEtiquetaFamilia : public TImprimeEtiqueta {
 protected:
  void PrepararImpressora() override;
  void MontarSimplesDuasColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  void MontarSimplesTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  void MontarFabricacaoSimplesTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  // Raises "Não implementado".
  void MontarRoupaUmaColuna(const TEtiqueta& AEtiqueta) override;
  // Nothing when Inverter is set.
  void MontarFabricacaoRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;

  // The left edge of column AColuna (from 1) of a row.
  virtual int XDuasColunas(int AColuna) const = 0;
  virtual int XTresColunas(int AColuna) const = 0;
  // The barcode height of the three-column manufacturing label.
  virtual int AlturaBarrasFabricacaoTres() const = 0;
  // The clothing tag for goods the store makes: the ten vertical offsets of
  // its elements, then the height of its lower barcode.
  virtual std::array<int, 11> MedidasFabricacaoRoupa() const = 0;

 private:
  // The name in two lines of ATamanhoLinha characters, the price, the barcode.
  void MontarNomePreco(const TEtiqueta& AEtiqueta, int AX, int ATamanhoLinha, int AAlturaBarras);
};
