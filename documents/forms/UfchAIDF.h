#pragma once
// TfchAIDF: the record form "AIDF" of a numbering series.  Only "NFVC" and
// "NF1" carry an AIDF code of their own; for every other species the AIDF
// field is locked and holds the species.

#include "shell/forms/UfchBase.h"

class QComboBox;

class TfchAIDF : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchAIDF(TDataSource* fonte);

  // The species offered, in order.
  static const QStringList& Especies();

  QComboBox* cbEspecie = nullptr;
  TDBEditEx* dbeSerie = nullptr;
  TDBEditEx* dbeAidf = nullptr;
  TDBEditEx* dbeNumInicial = nullptr;
  TDBEditEx* dbeNumFinal = nullptr;
  TDBEditEx* dbeDtInicio = nullptr;
  TDBEditEx* dbeDtFim = nullptr;
  TDBEditEx* dbeUltimoNumero = nullptr;

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void cbEspecieChange();

 private:
  static bool TemAidfPropria(const QString& especie);
};
