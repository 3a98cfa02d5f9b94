#pragma once
// UImpressoraTexto: plain text for dot-matrix printers, written through the
// device port RERUzAvavod: a parallel port (LPTn), a raw queue of the
// system's spooler, a TCP printer ("TCP:host:port") or a file inside the
// port's output folder.  The port text comes from the station's settings
// rows; the port decides what it names, so such a row cannot reach a file
// outside the output folder.
//
// Lines are converted to Windows-1252 and ended with CR LF; control codes
// (ESC sequences, FF) go as raw bytes.  What is written is kept until
// Descarregar (called by SaltarPagina and Fechar), so a sheet goes out
// whole.  Every failure raises Exception with the port's Portuguese message;
// the port is closed by Fechar and by the destructor in every case.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

class RERUzAvavod;

class TImpressoraTexto {
 public:
  static constexpr char ESC = 27;
  static constexpr char SI = 15;
  static constexpr char FF = 12;

  // pastaSaida empty: the devices' default output folder.
  explicit TImpressoraTexto(const QString& porta, const QString& pastaSaida = {});
  ~TImpressoraTexto();
  TImpressoraTexto(const TImpressoraTexto&) = delete;
  TImpressoraTexto& operator=(const TImpressoraTexto&) = delete;

  // Opens the port; "Porta não definida" for an empty one.
  void Abrir();
  // One line: the text in Windows-1252 and CR LF.
  void Linha(const QString& texto);
  // One line that starts with control bytes.
  void Linha(const QByteArray& controle, const QString& texto);
  // Bytes as they are, without a line end.
  void Bytes(const QByteArray& bytes);
  // FF, then the sheet goes to the printer.
  void SaltarPagina();
  void Descarregar();
  // Sends what is left and closes the port.
  void Fechar();

  RERUzAvavod& Porta() { return *fPorta; }

 private:
  std::unique_ptr<RERUzAvavod> fPorta;
  QByteArray fBuffer;
};
