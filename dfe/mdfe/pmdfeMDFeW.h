#pragma once
// pmdfeMDFeW: TMDFeW writes one TMDFe as the XML of the MDF-e layout 3.00,
// or 1.00 when infMDFe.versao says so, through a TGerador: each element is
// one generator call, so values are formatted by field type, checked against
// sizes and occurrences and, instead of failing, turned into alert lines
// (Gerador.ListaDeAlertas).  On the way it computes the access key and puts
// infMDFe.Id, Ide.cMDF and Ide.cDV back into the model.  With procMDFe.nProt
// set the document is wrapped as mdfeProc with its protMDFe (values escaped).
// The CSRT itself is never written: only its hash.
//
// PrepararMDFe and ConfigurarEscritor are the presets of a manifest object:
// the model's fixed values from the configuration, and the writer's options
// copied before each generation.

#include "dfe/mdfe/pmdfeMDFe.h"
#include "dfe/pcnGerador.h"

class TConfiguracoesMDFe;

namespace pmdfeMDFeW {

// The writer's own options (the generator's are pcnGerador::TGeradorOpcoes).
struct TGeradorOpcoes {
  bool AjustarTagNro() const { return true; }
  bool ValidarInscricoes() const { return false; }
  bool ValidarListaServicos() const { return false; }
  bool NormatizarMunicipios = false;
  TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
  QString PathArquivoMunicipios;
};

}  // namespace pmdfeMDFeW

class TMDFeW {
 public:
  explicit TMDFeW(TMDFe& AOwner);

  TGerador Gerador;
  TMDFe& MDFe;
  pmdfeMDFeW::TGeradorOpcoes Opcoes;
  TVersaoMDFe VersaoDF = ve300;  // recomputed by every GerarXml
  int IdCSRT = 0;
  QString CSRT;  // only its hash is ever written

  // The whole document into Gerador.ArquivoFormatoXML; true when no alert
  // was raised.  Raises only when Ide.modelo is not a number.
  bool GerarXml();
  const QString& ChaveMDFe() const { return FChaveMDFe; }

 private:
  bool V300() const { return VersaoDF == ve300; }
  QString DataHoraComFuso(const QDateTime& DataHora) const;
  void CampoDataHora(const QString& ID, const QString& Tag, const QDateTime& Valor, int Ocorrencia,
                     const QString& Descricao);
  void Contagem(int Quantidade, int Maximo, const QString& ID, const QString& Tag,
                const QString& Descricao = QString());
  void GerarIde();
  void GerarEmit();
  void GerarInfDoc();
  void GerarInfUnidTransp(const pmdfeMDFe::TinfUnidTranspCTeCollection& Unidades);
  void GerarPeri(const pmdfeMDFe::TPeriCTeCollection& Peri);
  void GerarChave(const QString& ID, const QString& Tag, const QString& Chave, const QString& Descricao);
  void GerarSeg();
  void GerarTot();
  void GerarLacres();
  void GerarAutXML();
  void GerarInfAdic();
  void GerarInfRespTec();
  void GerarInfMDFeSupl();
  void GerarAssinatura();
  QString ProtocoloMDFe() const;
  // The modal groups (pmdfeMDFeWModais.cpp).
  void GerarInfModal();
  void GerarRodo();
  void GerarInfANTT();
  void GerarValePed(const pmdfeMDFe::TvalePed& ValePed);
  void GerarProp(const pmdfeMDFe::Tprop& Prop, bool Reboque);
  void GerarVeicTracao();
  void GerarVeicReboque();
  void GerarAereo();
  void GerarAquav();
  void GerarFerrov();

  QString FChaveMDFe;
};

// The fixed values of a new manifest: modelo "58", the configured version,
// verProc "VOZaMDFe", the configured environment and emission type.
void PrepararMDFe(TMDFe& MDFe, const TConfiguracoesMDFe& Configuracoes);
// The options a generation takes from the configuration: the generator's
// alert format, accents, blanks and indentation, the municipality settings,
// the shared time zone and the technical responsible's CSRT.
void ConfigurarEscritor(TMDFeW& Escritor, const TConfiguracoesMDFe& Configuracoes);
