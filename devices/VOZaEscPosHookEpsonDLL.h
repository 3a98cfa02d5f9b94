#pragma once
// The Epson USB hook over the library "InterfaceEpsonNF.dll".  Entry points,
// C calling convention, 1 for success:
//   int IniciaPorta(const char* port);   int FechaPorta();
//   int ComandoTX(const char* data, int count);
//   int Le_Status();   int Le_Status_Gaveta();
//   int LeModelo(char* buffer32);   int LeNumeroSerie(char* buffer32);
// The library takes no raw status or identification requests, so the hook
// answers the ESC/POS ones (DLE EOT n, GS I n) from its status calls.

#include "devices/VOZaEscPosHook.h"

class TEpsonUSBPrinter : public TVOZaPosPrinterHook {
 public:
  using TIniciaPorta = int (*)(const char*);
  using TFechaPorta = int (*)();
  using TComandoTX = int (*)(const char*, int);
  using TLeStatus = int (*)();
  using TLeTexto = int (*)(char*);

  TEpsonUSBPrinter();
  ~TEpsonUSBPrinter() override;

  QString ClassName() const override { return QStringLiteral("TEpsonUSBPrinter"); }
  QString BrandName() const override { return Brand(); }
  void BindLibrary() override;
  void ReleaseLibrary() override;
  void Init() override;
  void Open(const QString& APort) override;
  void Close() override;
  void WriteData(const QByteArray& AData) override;
  QByteArray ReadData(int NumBytes, int ATimeOut) override;
  static bool CanInitilize();
  static QString Brand() { return QStringLiteral("EPSON"); }

 private:
  TIniciaPorta xEpsonIniciaPorta = nullptr;
  TFechaPorta xEpsonFechaPorta = nullptr;
  TComandoTX xEpsonComandoTX = nullptr;
  TLeStatus xEpsonLeStatus = nullptr;
  TLeStatus xEpsonLeStatusGaveta = nullptr;
  TLeTexto xEpsonLeModelo = nullptr;
  TLeTexto xEpsonLeNumeroSerie = nullptr;
  int FStatusToRead = 0;
  char FInfoToRead = ' ';
};
