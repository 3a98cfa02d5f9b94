#pragma once
// VOZaSerial: the serial line and the TCP socket under the device port.  Both
// read through one buffered file descriptor: exactly n bytes, up to a
// terminator, one reception, or one byte, each within a time-out in ms.
// Errors are raised as EVOZaSerialError / EVOZaSocketError while RaiseExcept is
// set; with it off the call records the error code and returns quietly.

#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

// Errors of the serial line: ErrorCode 2 means the port does not exist.
class EVOZaSerialError : public Exception {
 public:
  EVOZaSerialError(int AErrorCode, QString AMessage) : Exception(std::move(AMessage)), ErrorCode(AErrorCode) {}
  int ErrorCode;
};
class EVOZaSocketError : public Exception {
 public:
  EVOZaSocketError(int AErrorCode, QString AMessage) : Exception(std::move(AMessage)), ErrorCode(AErrorCode) {}
  int ErrorCode;
};

// Codes of our own beside the system's errno values.
inline constexpr int ErrTimeout = 9991;
inline constexpr int ErrPortNotFound = 2;

// Reason of the serial status event.
enum THookSerialReason : int { HR_SerialClose, HR_Connect, HR_CanRead, HR_CanWrite, HR_ReadCount, HR_WriteCount, HR_Wait };
using THookSerialStatus = std::function<void(void* Sender, THookSerialReason Reason, const QString& Value)>;

// A byte channel over a file descriptor.
class TVOZaCanal {
 public:
  TVOZaCanal() = default;
  virtual ~TVOZaCanal();
  TVOZaCanal(const TVOZaCanal&) = delete;
  TVOZaCanal& operator=(const TVOZaCanal&) = delete;

  bool RaiseExcept = true;
  int LastError = 0;
  // Send bandwidth limit in bytes per second (0: none).
  int MaxBandwidth = 0;

  bool InstanceActive() const { return fHandle >= 0; }
  // Writes the buffer; answers the bytes written (0 on a failed write).
  virtual int SendBuffer(const QByteArray& AData);
  QByteArray RecvBufferEx(int Length, int ATimeOut);
  QByteArray RecvTerminated(int ATimeOut, const QByteArray& Terminator);
  QByteArray RecvPacket(int ATimeOut);
  quint8 RecvByte(int ATimeOut);
  // Bytes waiting to be read (including those already buffered).
  virtual int WaitingData();
  // Whether a byte is there to be read within the time-out (false on a
  // time-out or a closed channel; raises nothing).
  bool CanRead(int ATimeOutMs);
  // Discards pending input; output already written still goes out.
  virtual void Purge();
  virtual void CloseSocket();

 protected:
  // Reads what is there within the time-out into fBuffer; false on time-out.
  bool FillBuffer(int ATimeOutMs);
  virtual int ErrTimeoutCode() const { return ErrTimeout; }
  [[noreturn]] void RaiseNow(int code, const QString& message) const;
  // Raises (or records, with RaiseExcept off) and answers false.
  bool Fail(int code, const QString& message);
  virtual void Raise(int code, const QString& message) const = 0;
  void ThrottleAfter(int bytes) const;

  int fHandle = -1;
  QByteArray fBuffer;
  QString fName;
};

class TVOZaLinhaSerial : public TVOZaCanal {
 public:
  TVOZaLinhaSerial() = default;
  ~TVOZaLinhaSerial() override;

  // Dead-lock time-out of writes, in ms.
  int DeadlockTimeout = 60000;
  THookSerialStatus OnStatus;

  // Opens the port by its device path; ErrorCode 2 when it does not exist.
  virtual void Connect(const QString& APorta);
  // Raw mode; Parity is N, O, E, M or S; Stop 0, 1 or 2 (1 is 1.5 bits,
  // taken as 2 on this platform).
  virtual void Config(int Baud, int Bits, char Parity, int Stop, bool SoftFlow, bool HardFlow);
  virtual void SetRTS(bool Value);
  virtual void SetDTR(bool Value);
  virtual bool CTS();
  virtual bool DSR();
  void Purge() override;
  int SendBuffer(const QByteArray& AData) override;
  void CloseSocket() override;

 protected:
  void Raise(int code, const QString& message) const override;
  void Status(THookSerialReason r, const QString& v);
};

class TVOZaSocketTCP : public TVOZaCanal {
 public:
  TVOZaSocketTCP() = default;
  ~TVOZaSocketTCP() override;

  // Connection time-out in ms (0: the system's).
  int ConnectionTimeout = 0;
  void Connect(const QString& AHost, const QString& APort);
  int SendBuffer(const QByteArray& AData) override;
  // Sends the whole string.
  void SendString(const QByteArray& AData);
  void Purge() override;
  void CloseSocket() override;

 protected:
  int ErrTimeoutCode() const override { return 110; }
  void Raise(int code, const QString& message) const override;
};
