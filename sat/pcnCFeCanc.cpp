/*
 * Clears, generates, reads and saves one cancellation around a cached text, fXMLOriginal. GerarXML
 * and SetXMLString fill the cache, while AsXMLString and SaveToFile reuse it. A field changed
 * afterwards reaches the output only after another GerarXML, or once ClearSessao has emptied the
 * cache.
 */
#include "sat/pcnCFeCanc.h"

#include "sat/pcnCFeCancR.h"
#include "sat/pcnCFeCancW.h"
#include "voza/base/VOZaUtil.h"

namespace pcnCFeCanc {

void Tide::Clear() {
  cUF = 0;
  modelo = 0;
  nserieSAT = 0;
  numeroCaixa = 0;
  CNPJ.clear();
  signAC.clear();
  ClearSessao();
}

void Tide::ClearSessao() {
  cNF = 0;
  nCFe = 0;
  Zerar();
  cDV = 0;
  assinaturaQRCODE.clear();
}

}  // namespace pcnCFeCanc

TCFeCanc::TCFeCanc() { Clear(); }

void TCFeCanc::Clear() {
  infCFe.Clear();
  ide.Clear();
  Emit.Clear();
  ClearSessao();
}

// Keeps infCFe, chCanc included, plus Emit and the fixed part of ide, so the next cancellation
// must set its own key.
void TCFeCanc::ClearSessao() {
  fXMLOriginal.clear();
  NomeArquivo.clear();
  ide.ClearSessao();
  Dest.Clear();
  Total.Clear();
  InfAdic.Clear();
  signature.Clear();
}

QByteArray TCFeCanc::AsXMLString() {
  if (!fXMLOriginal.isEmpty()) return fXMLOriginal;
  return GerarXML(false);
}

QByteArray TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
  TCFeCancW escritor(*this);
  escritor.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
  escritor.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
  escritor.Gerador.Opcoes.IdentarXML = IdentarXML;
  escritor.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
  escritor.GerarXml(ApenasTagsAplicacao);
  fXMLOriginal = TextoParaAnsi(escritor.Gerador.ArquivoFormatoXML);
  return fXMLOriginal;
}

void TCFeCanc::SetXMLString(const QByteArray& AValue) {
  TCFeCancR leitor(*this);
  // The encoding as the XML rule says (a SAT answers in UTF-8 without a declaration).
  leitor.Leitor.Arquivo = RemoverDeclaracaoXML(DecodificarArquivoXML(AValue));
  // Must run before the text is stored, because LerXml clears the model and fXMLOriginal with it;
  // if it raises, the cache stays empty.
  leitor.LerXml();
  fXMLOriginal = AValue;
}

bool TCFeCanc::LoadFromFile(const QString& AFileName) {
  SetXMLString(pcnCFe::LerLinhasArquivo(AFileName));
  // Set last, since reading blanks NomeArquivo.
  NomeArquivo = AFileName;
  return true;
}

bool TCFeCanc::SaveToFile(const QString& AFileName) {
  GravarArquivo(AFileName, AsXMLString(), false, false, false);
  NomeArquivo = AFileName;
  return true;
}
