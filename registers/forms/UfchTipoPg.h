#pragma once
// TfchTipoPg: the record form "Ficha de Formas de Pgto.": code, description,
// the finance company that receives sales paid this way (with its fee and
// whether it pays in instalments) and the payment-means code of the NFC-e
// and CF-e.  Without a finance company the type is never in instalments
// and has no fee.

#include "shell/forms/UfchBase.h"

class TfchTipoPg : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchTipoPg(TDataSource* fonte);

  TDBEditEx* dbeCodigo = nullptr;
  TDBEditEx* dbeDescricao = nullptr;
  TDBEditEx* dbeTaxa = nullptr;
  TComboBoxEx2* cbFinanceira = nullptr;
  TComboBoxEx2* cbParcelado = nullptr;
  TComboBoxEx2* cbTPag = nullptr;

  // The ten payment-means items ("[01] Dinheiro" ... "[99] Outros").
  static const QStringList& ItensTPag();

  void FormCreate() override;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
};
