#pragma once
// The Elgin USB hook over the library "HprtPrinter.dll".  Entry points, C
// calling convention, 0 for success:
//   int PrtPrinterCreatorW(void** printer, const char16_t* model);
//   int PrtPortOpenW(void* printer, const char16_t* port);
//   int PrtPortClose(void* printer);
//   int PrtDirectIO(void* printer, const unsigned char* writeData, unsigned int writeNum,
//                   unsigned char* readData, unsigned int readNum, unsigned int* readedNum);

#include "devices/VOZaEscPosHook.h"

class TElginUSBPrinter : public TVOZaPosPrinterHook {
 public:
  using TPrtPrinterCreatorW = int (*)(void**, const char16_t*);
  using TPrtPortOpenW = int (*)(void*, const char16_t*);
  using TPrtPortClose = int (*)(void*);
  using TPrtDirectIO = int (*)(void*, const unsigned char*, unsigned int, unsigned char*, unsigned int, unsigned int*);

  TElginUSBPrinter();
  ~TElginUSBPrinter() override;

  bool Initialized() const override { return FPrinter != nullptr; }
  QString ClassName() const override { return QStringLiteral("TElginUSBPrinter"); }
  QString BrandName() const override { return Brand(); }
  void BindLibrary() override;
  void ReleaseLibrary() override;
  void Init() override;
  void Shutdown() override;
  void Open(const QString& APort) override;
  void Close() override;
  void WriteData(const QByteArray& AData) override;
  QByteArray ReadData(int NumBytes, int ATimeOut) override;
  static bool CanInitilize();
  static QString Brand() { return QStringLiteral("ELGIN"); }

 private:
  void* FPrinter = nullptr;
  TPrtPrinterCreatorW xPrtPrinterCreatorW = nullptr;
  TPrtPortOpenW xPrtPortOpenW = nullptr;
  TPrtPortClose xPrtPortClose = nullptr;
  TPrtDirectIO xPrtDirectIO = nullptr;
};
