// VOZaNFeOperacoes: the component's voiding, CSC administration and DF-e
// distribution calls, each running its service of the holder.
#include "dfe/nfe/VOZaNFe.h"

#include "dfe/nfe/VOZaNFeAdministrarCSC.h"
#include "dfe/nfe/VOZaNFeDistribuicaoDFe.h"
#include "dfe/nfe/VOZaNFeWebServices.h"

// The document model is not an argument: it comes from Configuracoes().Geral(), so the configured
// model decides which numbering series the voided range belongs to.
bool TVOZaNFe::Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie, int ANumInicial,
                          int ANumFinal) {
  WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie, ANumInicial,
                          ANumFinal);
  return true;
}

bool TVOZaNFe::AdministrarCSC(const QString& ARaizCNPJ, TpcnIndOperacao AIndOP, int AIdCSC,
                              const QString& ACodigoCSC) {
  // The service object belongs to WebServices() and is taken by reference, so its fields outlive
  // the call. Each call assigns all of them again, which keeps values of an earlier operation out
  // of this request.
  TAdministrarCSCNFCe& csc = WebServices().AdministrarCSCNFCe();
  csc.RaizCNPJ = ARaizCNPJ;
  csc.indOP = AIndOP;
  csc.idCsc = AIdCSC;
  csc.codigoCsc = ACodigoCSC;
  const bool ok = csc.Executar();
  // The service leaves its explanation in Msg, which becomes the text of the exception. The false
  // result reaches the caller only if GerarException returns.
  if (!ok) GerarException(csc.Msg);
  return ok;
}

// Common body of the public distribution queries. They differ only in which key they fill; the
// unused keys arrive as empty strings and overwrite what the previous query left in the shared
// service object.
bool TVOZaNFe::ExecutarDistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                                       const QString& ANSU, const QString& AchNFe) {
  TDistribuicaoDFe& dist = WebServices().DistribuicaoDFe();
  dist.cUFAutor = AcUFAutor;
  dist.CNPJCPF = ACNPJCPF;
  dist.ultNSU = AultNSU;
  dist.NSU = ANSU;
  dist.chNFe = AchNFe;
  const bool ok = dist.Executar();
  if (!ok) GerarException(dist.Msg);
  return ok;
}

bool TVOZaNFe::DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                               const QString& AchNFe) {
  return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, ANSU, AchNFe);
}

bool TVOZaNFe::DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU) {
  return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, QString(), QString());
}

bool TVOZaNFe::DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU) {
  return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, QString(), ANSU, QString());
}

bool TVOZaNFe::DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe) {
  return ExecutarDistribuicaoDFe(AcUFAutor, ACNPJCPF, QString(), QString(), AchNFe);
}
