/*
 * Covers the printer models that have a name but no protocol: each gets a factory that builds its
 * driver on demand, and both activating that driver and sending it a command end in the
 * component's error carrying the name.
 */
#include "ecf/voza/drivers/VURaDORSegundoGrupo.h"

#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/VURaDORVirtual.h"

TVURaDORSemProtocolo::TVURaDORSemProtocolo(TVURaDORComponente* AOwner, const QString& AModelo)
    : TVURaDORClass(AOwner) {
  fpModeloStr = AModelo;
}

void TVURaDORSemProtocolo::Ativar() { ErroProtocoloIndisponivel(ModeloStr()); }

// There is no value to return, so this relies on ErroProtocoloIndisponivel not coming back.
QByteArray TVURaDORSemProtocolo::EnviaComando_ECF(const QByteArray&) { ErroProtocoloIndisponivel(ModeloStr()); }

namespace {
template <class T>
void InstalarSemProtocolo(TVURaDORModelo AModelo) {
  DefinirDriverVURaDOR(AModelo, [](TVURaDORComponente* AOwner) -> std::unique_ptr<TVURaDORClass> {
    return std::make_unique<T>(AOwner);
  });
}
}  // namespace

void InstalarDriversSegundoGrupo() {
  InstalarSemProtocolo<TVURaDORNaoFiscal>(ecfNaoFiscal);
  InstalarSemProtocolo<TVURaDORSchalter>(ecfSchalter);
  InstalarSemProtocolo<TVURaDORMecaf>(ecfMecaf);
  InstalarSemProtocolo<TVURaDORYanco>(ecfYanco);
  InstalarSemProtocolo<TVURaDORDataRegis>(ecfDataRegis);
  InstalarSemProtocolo<TVURaDORUrano>(ecfUrano);
  InstalarSemProtocolo<TVURaDORICash>(ecfICash);
  InstalarSemProtocolo<TVURaDORQuattro>(ecfQuattro);
}
