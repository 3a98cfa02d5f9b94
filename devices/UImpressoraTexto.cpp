/*
 * Gathers converted text and raw control bytes in one buffer and hands it to the port in a single
 * write per sheet. Abrir comes first, then lines and bytes, then SaltarPagina or Fechar to send.
 */
#include "devices/UImpressoraTexto.h"

#include "devices/VOZaDevice.h"
#include "voza/base/VOZaUtilTexto.h"

TImpressoraTexto::TImpressoraTexto(const QString& porta, const QString& pastaSaida)
    : fPorta(std::make_unique<RERUzAvavod>()) {
  if (!pastaSaida.isEmpty()) fPorta->SetPastaSaida(pastaSaida);
  fPorta->SetPorta(porta.trimmed());
}

TImpressoraTexto::~TImpressoraTexto() {
  try {
    // Only closes the port: text not yet sent is dropped. An exception leaving a destructor would
    // end the program.
    fPorta->Desativar();
  } catch (...) {
  }
}

void TImpressoraTexto::Abrir() {
  fBuffer.clear();
  fPorta->Ativar();
}

void TImpressoraTexto::Linha(const QString& texto) {
  AcrescentarAnsi(fBuffer, texto);
  fBuffer += "\r\n";
}

void TImpressoraTexto::Linha(const QByteArray& controle, const QString& texto) {
  fBuffer += controle;
  Linha(texto);
}

void TImpressoraTexto::Bytes(const QByteArray& bytes) { fBuffer += bytes; }

void TImpressoraTexto::SaltarPagina() {
  fBuffer += FF;
  Descarregar();
}

void TImpressoraTexto::Descarregar() {
  if (fBuffer.isEmpty()) return;
  const QByteArray dados = fBuffer;
  // Emptied before sending, so a sheet whose sending failed is not sent again by Fechar.
  fBuffer.clear();
  fPorta->EnviaString(dados);
}

void TImpressoraTexto::Fechar() {
  try {
    Descarregar();
  } catch (...) {
    fPorta->Desativar();
    throw;
  }
  fPorta->Desativar();
}
