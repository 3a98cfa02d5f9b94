#pragma once
// pcnNFeW: TNFeW writes one TNFe as the XML of the published NF-e layout,
// in the version of infNFe.Versao (2.00, 3.00, 3.10, 4.00), through a
// TGerador: every element is one generator call, so values are formatted by
// field type, checked against sizes and occurrences and, instead of failing,
// turned into alert lines (Gerador.ListaDeAlertas).  On the way it computes
// the 44-digit access key and writes infNFe.ID, Ide.cDV and Ide.cNF back
// into the model.  With procNFe.nProt set, the document is wrapped in
// nfeProc with its protNFe.  No transport, no signing: the signature
// template is written from the values already in the model.
//
// Written: the frame (nfeProc, NFe, infNFe, infNFeSupl, Signature,
// protocol), the identification group ide with its references and the
// parties (emit, avulsa, dest, retirada, entrega, autXML), total, transp,
// cobr, pag and the closing groups infAdic, exporta, compra, cana and
// infRespTec, and the items (det) with their product details and taxes.

#include "dfe/nfe/pcnNFe.h"
#include "dfe/pcnGerador.h"

#include <initializer_list>

namespace pcnNFeW {

// The writer's own options (the generator's are pcnGerador::TGeradorOpcoes).
struct TGeradorOpcoes {
  bool AjustarTagNro() const { return true; }
  bool GerarTagIPIparaNaoTributado() const { return true; }
  bool ValidarInscricoes() const { return false; }
  bool ValidarListaServicos() const { return false; }
  bool GerarTXTSimultaneamente = false;
  bool NormatizarMunicipios = false;
  TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
  QString PathArquivoMunicipios;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
};

// Whether any of the values is above zero; whether all are zero.
bool Positivo(std::initializer_list<Currency> Valores);
bool Zerados(std::initializer_list<Currency> Valores);

}  // namespace pcnNFeW

// False only for a text of exactly six characters other than "ISENTO": the
// ANVISA product code of a medicine.
bool CodigoANVISAValido(const QString& Codigo);

struct TNomesContribuicao;

class TNFeW {
 public:
  explicit TNFeW(TNFe& ANFe);

  TGerador Gerador;
  TNFe& NFe;
  pcnNFeW::TGeradorOpcoes Opcoes;
  int IdCSRT = 0;
  QString CSRT;  // only its hash is ever written

  // The digits of infNFe.ID followed by "-nfe.xml".
  QString ObterNomeArquivo() const;
  // Writes the whole document into Gerador.ArquivoFormatoXML; true when no
  // alert was raised.  Raises nothing of its own.
  bool GerarXml();

 private:
  bool VersaoAntes(double Versao) const;
  // The TXT record id of a group: the first up to version 2.00, the second from 3.10.
  QString RegistroTXT(const char* Ate200, const char* De310) const;
  QString DataHoraComFuso(const QDateTime& DataHora) const;
  void GerarInfNFe();
  void GerarIde();
  void GerarIdeNFref();
  void GerarIdeRefNFe(int i);
  void GerarIdeRefNF(int i);
  void GerarIdeRefNFP(int i);
  void GerarIdeRefCTe(int i);
  void GerarIdeRefECF(int i);
  // The parties (pcnNFeWPartes.cpp).
  void GerarEmit();
  void GerarEmitEnderEmit();
  void GerarAvulsa();
  void GerarDest();
  void GerarDestEnderDest();
  void GerarRetirada();
  void GerarEntrega();
  void GerarAutXML();
  void PrepararMunicipioUF(int& cMun, QString& xMun, QString& UF, int cPais) const;
  // The items (pcnNFeWDet.cpp).
  void GerarDet();
  void GerarDetProd(int i);
  void GerarDetProdNVE(int i);
  void GerarDetProdDI(int i);
  void GerarDetProdDIAdi(int i, int j, int k);
  void GerarDetProdDetExport(int i);
  void GerarDetProdRastro(int i);
  void GerarDetProdVeicProd(int i);
  void GerarDetProdMed(int i);
  void GerarDetProdArma(int i);
  void GerarDetProdComb(int i);
  void GerarDetProdCombCIDE(int i);
  void GerarDetProdCombEncerrante(int i);
  void GerarDetProdCombICMS(int i);
  void GerarDetProdCombICMSInter(int i);
  void GerarDetProdCombICMSCons(int i);
  // The item's taxes (pcnNFeWImposto.cpp).
  void GerarDetImposto(int i);
  void GerarDetICMS(int i);
  void GerarDetIPI(int i);
  void GerarDetII(int i);
  void GerarDetPIS(int i);
  void GerarDetPISST(int i);
  void GerarDetCOFINS(int i);
  void GerarDetCOFINSST(int i);
  void GerarContribuicao(const TNomesContribuicao& Nomes, const QString& CST, Currency vBC, Currency p, Currency v,
                         Currency qBCProd, Currency vAliqProd);
  void GerarContribuicaoST(const TNomesContribuicao& Nomes, Currency vBC, Currency p, Currency qBCProd,
                           Currency vAliqProd, Currency v);
  void GerarDetISSQN(int i);
  void GerarDetICMSUFDest(int i);
  void GerarDetImpostoDevol(int i);
  bool DeveGerarTagRejeicao938() const;
  // A percentage: four decimals from layout 3.10, two before.
  void Percentual(const char* Id, const char* Tag, int Ocorrencias, Currency Valor, const QString& Descricao);
  // Totals, transport, billing and payment (pcnNFeWTotal.cpp).
  void GerarTotal();
  void GerarTransp();
  void GerarCobr();
  void GerarPag();
  // The closing groups (pcnNFeWInfAdic.cpp).
  void GerarInfAdic();
  void GerarExporta();
  void GerarCompra();
  void GerarCana();
  void GerarInfRespTec();
  void GerarInfNFeSupl();
  void GerarAssinatura();
  QString ProtocoloNFe() const;

  bool FUsar_tcDe4 = false;
  QString FVersao;
  QString FChaveNFe;
};
