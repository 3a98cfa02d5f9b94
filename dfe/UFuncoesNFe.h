#pragma once
// UFuncoesNFe: small helpers of the NF-e code.
#include <QtCore/QString>
#include <QtCore/QStringList>

// A list of texts that keeps only the texts that are not empty.
class TStringListNFe {
 public:
  void Add(const QString& Texto) {
    if (!Texto.isEmpty()) fLinhas << Texto;
  }
  const QStringList& Linhas() const { return fLinhas; }
  int Count() const { return int(fLinhas.size()); }
  void Clear() { fLinhas.clear(); }

 private:
  QStringList fLinhas;
};
