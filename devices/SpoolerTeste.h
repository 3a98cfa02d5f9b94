#pragma once
// Test helper: a system spooler with a fixed list of printers.

#include "devices/VOZaDevice.h"

namespace devtest {

class SpoolerFixo : public TVOZaSpooler {
 public:
  explicit SpoolerFixo(QStringList AImpressoras, int APadrao = 0)
      : fImpressoras(std::move(AImpressoras)), fPadrao(APadrao) {}
  QStringList Impressoras() override { return fImpressoras; }
  int ImpressoraPadrao() override { return fPadrao; }
  bool ImprimirRaw(const QString&, const QString&, const QByteArray&) override { return true; }

 private:
  QStringList fImpressoras;
  int fPadrao;
};

}  // namespace devtest
