// Stand-in for the Epson library "InterfaceEpsonNF.dll": records every call
// and answers from TARV_FAKE_<entry point> (1 = success by default).
#include "testsupport/FakeLibraryRecorder.h"

#include <cstring>
#include <string>

// C linkage keeps the names unmangled and default visibility exports them, so a lookup by name
// finds them even in a build that hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT int IniciaPorta(const char* port) {
  fakelib::FakeRecord(std::string("IniciaPorta(") + (port ? port : "") + ")");
  return fakelib::FakeAnswerInt("IniciaPorta", 1);
}

FAKE_EXPORT int FechaPorta() {
  fakelib::FakeRecord("FechaPorta()");
  return fakelib::FakeAnswerInt("FechaPorta", 1);
}

FAKE_EXPORT int ComandoTX(const char* data, int count) {
  fakelib::FakeRecord("ComandoTX(" + fakelib::Hex(reinterpret_cast<const unsigned char*>(data), static_cast<unsigned int>(count)) +
                      ", " + std::to_string(count) + ")");
  return fakelib::FakeAnswerInt("ComandoTX", 1);
}

// The two status reads answer 0 unless told otherwise, where the other calls default to 1.
FAKE_EXPORT int Le_Status() {
  fakelib::FakeRecord("Le_Status()");
  return fakelib::FakeAnswerInt("Le_Status", 0);
}

FAKE_EXPORT int Le_Status_Gaveta() {
  fakelib::FakeRecord("Le_Status_Gaveta()");
  return fakelib::FakeAnswerInt("Le_Status_Gaveta", 0);
}

// Shared by the two text reads. The name is the logged call and the key of the text; name +
// "_result" sets the return code apart, so a test can pair a text with a failure.
static int Texto(const char* name, char* buffer) {
  fakelib::FakeRecord(std::string(name) + "()");
  const std::string v = fakelib::FakeAnswer(name, "");
  // Copies at most 32 bytes and adds no terminator: bytes after the text keep what the caller had
  // there.
  std::memcpy(buffer, v.data(), v.size() < 32 ? v.size() : 32);
  return fakelib::FakeAnswerInt((std::string(name) + "_result").c_str(), 1);
}

FAKE_EXPORT int LeModelo(char* buffer) { return Texto("LeModelo", buffer); }
FAKE_EXPORT int LeNumeroSerie(char* buffer) { return Texto("LeNumeroSerie", buffer); }
