/*
 * Refuses activation and commands with the same protocol error, and ties the virtual printer's
 * driver to the component it is linked to.
 */
#include "ecf/voza/VURaDORVirtual.h"

#include "ecf/voza/VURaDOR.h"

void ErroProtocoloIndisponivel(const QString& AModelo) {
  throw EVURaDORErro(
      QStringLiteral("O protocolo da impressora fiscal %1 não faz parte desta versão do programa.").arg(AModelo));
}

TVURaDORVirtualClass::TVURaDORVirtualClass(TVURaDORComponente* AOwner) : TVURaDORClass(AOwner) {
  fpModeloStr = QStringLiteral("ECF Virtual");
}

void TVURaDORVirtualClass::Ativar() { ErroProtocoloIndisponivel(ModeloStr()); }

QByteArray TVURaDORVirtualClass::EnviaComando_ECF(const QByteArray&) { ErroProtocoloIndisponivel(ModeloStr()); }

TVURaDORVirtual::TVURaDORVirtual() : fClasse(std::make_unique<TVURaDORVirtualClass>(nullptr)) {}

TVURaDORVirtual::~TVURaDORVirtual() {
  // Unlinks the component while fClasse still exists; the members are destroyed after this body
  // has run.
  if (fECF) fECF->SetECFVirtual(nullptr);
}

void TVURaDORVirtual::SetECF(TVURaDORComponente* AValue) {
  // The driver belongs to the component it serves (its settings and device).
  if (AValue && AValue != fECF) fClasse = std::make_unique<TVURaDORVirtualClass>(AValue);
  fECF = AValue;
}
