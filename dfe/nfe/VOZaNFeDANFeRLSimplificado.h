#pragma once
// VOZaNFeDANFeRLSimplificado: the simplified DANFE, one column on a 90 mm
// roll or sheet as tall as its content: the key with its bar code and the
// protocol (first page only), the issuer, the emission type, number and
// date, the recipient with the note's status, one line pair per item, the
// totals and the approximate taxes.

#include "dfe/nfe/VOZaNFeDANFeRLClass.h"

#include <QtGui/QImage>

class TfrlDANFeRLSimplificado : public TfrlDANFeRL {
 public:
  TfrlDANFeRLSimplificado();
  static std::unique_ptr<TfrlDANFeRL> Criar() { return std::make_unique<TfrlDANFeRLSimplificado>(); }

  QString Caption = QStringLiteral("DANFe - Simplificado");
  int FNumItem = 0;

  // ---- the texts the preparation fills ----
  QString RLlChave, RLlDescricao, RLlProtocolo, CodigoBarras;
  QImage RLiLogo;
  QRectF AreaLogo{106, 2, 88, 65};
  bool RLmEmitenteVisivel = true;
  QStringList RLmEmitente, RLmDestinatario;
  QString RLlTipoEmissao, RLlEntradaSaida, lblNumero, RLlEmissao;
  QString RLlMsgTipoEmissao;
  bool RLlMsgTipoEmissaoVisivel = false;
  QStringList rlmPagDesc, rlmPagValor;
  QString rllTributos;

  struct TItem {
    QString Item, Codigo, Descricao, Quantidade, Unidade, Valor, Total;
  };
  TItem PreencherItem(int AItem) const;

  // The issuer's or recipient's address on one line.
  static QString Endereco(const QString& xLgr, const QString& nro, const QString& xCpl, const QString& xBairro,
                          const QString& xMun, const QString& UF);

  void PrepararRelatorio();

 protected:
  void AntesImprimir() override;

 private:
  void MontarBandas();
};
