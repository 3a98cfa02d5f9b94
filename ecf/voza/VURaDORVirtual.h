#pragma once
// VURaDORVirtual: the software fiscal printer.  A TVURaDORVirtual is linked
// to a fiscal printer component through the component's ECFVirtual; its
// driver object (TVURaDORVirtualClass) is what the component's model
// ecfECFVirtual uses, without owning it, on the component's own device.
// The software printer's protocol is not part of this version: every
// operation on it raises the component's error naming the model.

#include "ecf/voza/VURaDORClass.h"

#include <memory>

class TVURaDORComponente;

class TVURaDORVirtualClass : public TVURaDORClass {
 public:
  explicit TVURaDORVirtualClass(TVURaDORComponente* AOwner);
  void SetDevice(RERUzAvavod* ADevice) { DefinirDevice(ADevice); }
  void Ativar() override;

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override;
};

class TVURaDORVirtual {
 public:
  TVURaDORVirtual();
  virtual ~TVURaDORVirtual();
  TVURaDORVirtual(const TVURaDORVirtual&) = delete;
  TVURaDORVirtual& operator=(const TVURaDORVirtual&) = delete;

  TVURaDORComponente* ECF() const { return fECF; }
  // Set by the component when it links or unlinks this printer.
  virtual void SetECF(TVURaDORComponente* AValue);
  TVURaDORVirtualClass& ECFVirtualClass() { return *fClasse; }

 private:
  TVURaDORComponente* fECF = nullptr;
  std::unique_ptr<TVURaDORVirtualClass> fClasse;
};

// "O protocolo da impressora fiscal <modelo> não faz parte desta versão do programa."
[[noreturn]] void ErroProtocoloIndisponivel(const QString& AModelo);
