#pragma once
// UBalancaVOZa: the program's single point of access to the checkout scale.
// It owns the process's scale component, configures it from the station
// settings ([BALANCA]), keeps the last weight as Currency, turns it into a
// state with a message for the operator and, while a weight box and a state
// label are registered, shows every weight the component reports there.
// The box and the label are small display interfaces; devices/forms binds
// them to Qt widgets.  The unit never frees them.

#include "devices/VOZaBAL.h"
#include "voza/base/Currency.h"

enum TTipoSituacao : int {
  tsNaoConfigurado,
  tsOk,
  tsSemProduto,
  tsPesoInstavel,
  tsPesoNegativo,
  tsSobrePeso,
  tsSemComunicacao
};

// The box that shows the weight.
class IEditBalanca {
 public:
  virtual ~IEditBalanca() = default;
  virtual void SetText(const QString& ATexto) = 0;
};

// The label that shows the scale's state.
class ILabelBalanca {
 public:
  virtual ~ILabelBalanca() = default;
  virtual void SetVisible(bool AVisivel) = 0;
  virtual void SetCaption(const QString& ATexto) = 0;
};

// Whether a product of this unit is weighed on the scale: "KG" in any case,
// with or without blanks around it (one rule for every screen and file).
bool UnidadeDePeso(const QString& AUnidade);

class TBalancaVOZa {
 public:
  // Always raises "Para obter um TBalancaVOZa invoque o método GetIntance".
  TBalancaVOZa();

  // The instance (created on first call); with Limpar the component is
  // configured again from the settings.  Errors: "TBalancaVOZa.GetInstance: ".
  static TBalancaVOZa* GetInstance(bool Limpar);
  // Frees the instance; the scale component stays.
  static void DeleteInstance();

  void Conectar();
  void Desconectar();
  // One weighing of 2000 ms.
  void LerPeso();
  Currency GetPeso() const;
  TTipoSituacao GetSituacao() const;
  QString GetMensagem() const;
  void SetEdit(IEditBalanca* Value);
  void SetLabel(ILabelBalanca* Value);

  // The process's scale component.
  static TVOZaBAL& Componente();
  // The component's OnLePeso.
  void AoLerPeso(double Peso, const QByteArray& Resposta);

 private:
  struct CriarTag {};
  explicit TBalancaVOZa(CriarTag);
};

// The state's message for the operator.
QString MensagemSituacao(TTipoSituacao ASituacao);
