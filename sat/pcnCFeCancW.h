#pragma once
// pcnCFeCancW: TCFeCancW writes a TCFeCanc as the cancellation request for
// the SAT (ApenasTagsAplicacao: the key of the CF-e to cancel and the
// application's fields) or as the complete cancellation CF-e.  Field
// problems become alerts of the generator, as in the CF-e writer.

#include "dfe/pcnGerador.h"
#include "sat/pcnCFeCanc.h"

namespace pcnCFeCancW {

// The cancellation writer's options (the members of the CF-e writer's).
struct TGeradorOpcoes {
  bool AjustarTagNro = true;
  bool GerarTagIPIparaNaoTributado = true;
  bool GerarTXTSimultaneamente = false;
  bool NormatizarMunicipios = false;
  TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
  QString PathArquivoMunicipios;
  bool ValidarInscricoes = false;
  bool ValidarListaServicos = false;
};

}  // namespace pcnCFeCancW

class TCFeCancW {
 public:
  explicit TCFeCancW(TCFeCanc& AOwner);

  TGerador Gerador;
  TCFeCanc& CFeCanc;
  pcnCFeCancW::TGeradorOpcoes Opcoes;
  bool ApenasTagsAplicacao = false;

  // Writes the document, XML declaration included, into
  // Gerador.ArquivoFormatoXML; true when no alert was raised.
  bool GerarXml(bool ApenasTagsAplicacao);
  QString ObterNomeArquivo() const;

 private:
  void GerarIde();
  void GerarEmit();
  void GerarDest();
  void GerarTotal();
  void GerarInfAdic();
  bool Completo() const { return !ApenasTagsAplicacao; }
};
