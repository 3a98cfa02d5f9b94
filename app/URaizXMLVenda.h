#pragma once
// The counter sale's document builder: TRaizXML on the NF-e component of the
// sale's emitter (its own NF-e component when the emitter has none), with the
// builder's failure kept as the reason Salvar answers false.

#include "documents/uRaizXML.h"
#include "sale/screen/UVendaBalcaoFiscal.h"
#include "voza/base/Exception.h"

class TRaizXMLVenda : public IRaizXML {
 public:
  TRaizXMLVenda(QSqlDatabase conector, IEmissorNFe& emissor) : fRaiz(nullptr, conector, emissor.GetVOZaNFe()) {}
  void SetMovimentacao(std::int64_t IdMovimentacao) override { fRaiz.SetMovimentacao(IdMovimentacao); }
  bool Salvar() override {
    fMensagem.clear();
    try {
      return fRaiz.Salvar();
    } catch (const std::exception& e) {
      fMensagem = MensagemDe(e);
      return false;
    }
  }
  QString FileName() const override { return fRaiz.FileName(); }
  QString Mensagem() const override { return fMensagem; }
  TRaizXML& Raiz() { return fRaiz; }

 private:
  TRaizXML fRaiz;
  QString fMensagem;
};
