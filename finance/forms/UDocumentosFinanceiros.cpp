/*
 * Keeps the single installed documents object in a function-local static; installing swaps it and
 * returns the old one to the caller, while both getters lend pointers they do not own.
 */
#include "finance/forms/UDocumentosFinanceiros.h"

namespace {
std::unique_ptr<IDocumentosFinanceiros>& Instalados() {
  static std::unique_ptr<IDocumentosFinanceiros> d;
  return d;
}
}  // namespace

std::unique_ptr<IDocumentosFinanceiros> SetDocumentosFinanceiros(std::unique_ptr<IDocumentosFinanceiros> documentos) {
  std::swap(Instalados(), documentos);
  return documentos;
}

IDocumentosFinanceiros* DocumentosFinanceiros() { return Instalados().get(); }

IDocumentosFinanceiros* DocumentoFinanceiro(TDocumentoFinanceiro documento) {
  IDocumentosFinanceiros* d = DocumentosFinanceiros();
  return d && d->Disponivel(documento) ? d : nullptr;
}
