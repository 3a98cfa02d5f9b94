#pragma once
// pcnCFeW: TCFeW writes a TCFe as XML of the SAT-CF-e layout through a
// TGerador: the sale input data the application hands to the SAT
// (ApenasTagsAplicacao) or the complete CF-e.  infCFe.versaoDadosEnt selects
// the layout variant (0.08: CEST and document-level notes).  Problems in
// field content never stop the writer; they become alerts of the generator.

#include "dfe/pcnGerador.h"
#include "sat/pcnCFe.h"

namespace pcnCFeW {

// The CF-e writer's own options (the generator's are pcnGerador::TGeradorOpcoes).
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

// The alert of a field whose content is not valid.
inline const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

// The text of a value inside a double-quoted attribute.
QString EscaparAtributo(const QString& Valor);
// A layout version with two decimals and a point ("0.08").
QString VersaoParaTexto(Currency Versao);
// The Id attribute of a document: the model holds the access key without
// its "CFe" prefix after reading, so a bare number gets the prefix back.
QString IdDoDocumento(const QString& ID);
// The signature block after the signed group, under the writer's rule
// (Modo), referring to "#" + the document's Id; true when it was written.
bool GerarAssinatura(TGerador& Gerador, TSignature& Assinatura, const QString& ID, TpcnTagAssinatura Modo);

}  // namespace pcnCFeW

class TCFeW {
 public:
  explicit TCFeW(TCFe& AOwner);

  TGerador Gerador;
  TCFe& CFe;
  pcnCFeW::TGeradorOpcoes Opcoes;
  bool ApenasTagsAplicacao = false;

  // Writes the document into Gerador.ArquivoFormatoXML (without XML
  // declaration); true when no alert was raised.
  bool GerarXml(bool ApenasTagsAplicacao);
  QString ObterNomeArquivo() const;

 private:
  void GerarIde();
  void GerarEmit();
  void GerarEnderEmit();
  void GerarDest();
  void GerarEntrega();
  void GerarDet();
  void GerarProd(pcnCFe::TDetCollectionItem& Item);
  void GerarImposto(const pcnCFe::TDetCollectionItem& Item);
  void GerarICMS(const pcnCFe::TICMS& ICMS);
  void GerarISSQN(const pcnCFe::TISSQN& ISSQN);
  void GerarPIS(const pcnCFe::TPIS& PIS);
  void GerarPISST(const pcnCFe::TPISST& PISST);
  void GerarCOFINS(const pcnCFe::TCOFINS& COFINS);
  void GerarCOFINSST(const pcnCFe::TCOFINSST& COFINSST);
  void GerarTotal();
  void GerarPagto();
  void GerarInfAdic();
  void GerarObsFisco(const pcnCFe::TobsFiscoCollection& Notas, bool NivelDocumento);
  bool Completo() const { return !ApenasTagsAplicacao; }
};
