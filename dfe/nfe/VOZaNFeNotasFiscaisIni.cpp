// The INI form of a note: NotaFiscal::LerArqIni and GerarNFeIni, and the
// batch's LoadFromIni and GerarIni.
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnNFeIni.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

bool NotaFiscal::LerArqIni(const QString& AIniString) {
  TIniMemoria ini;
  // A throw here or in LerIniNFe skips GerarXML, so XMLOriginal keeps its earlier text even where
  // the model has already changed.
  CarregarIni(TextoParaAnsi(AIniString), ini, true);
  const TConfiguracoesNFe& c = Configuracoes();
  // Taken from the configuration at the time of the call, so version, emission form and
  // environment must be set before reading an INI that omits them.
  const TPadroesIniNFe padroes{VersaoDFToStr(c.Geral().VersaoDF), QString::number(c.Geral().FormaEmissaoCodigo()),
                               TipoAmbienteToStr(c.WebServices().Ambiente)};
  LerIniNFe(fNFe, ini, padroes);
  GerarXML();
  return true;
}

QString NotaFiscal::GerarNFeIni() const {
  if (!ChaveAcessoValida(fNFe.infNFe.ID))
    throw EVOZaDFeException(ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF) +
                            QString::fromUtf8(" Inconsistente para gerar INI. Chave Inválida."));
  return GerarIniNFe(fNFe);
}

bool TNotasFiscais::LoadFromIni(const QString& AIniString) {
  // Add makes Count at least 1, so the result is true whenever it returns; a failed reading shows
  // as an exception.
  Add().LerArqIni(AIniString);
  return Count() > 0;
}

QString TNotasFiscais::GerarIni() const { return fItens.empty() ? QString() : fItens.front()->GerarNFeIni(); }
