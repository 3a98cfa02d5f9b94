// Stand-in for the Elgin library "HprtPrinter.dll": records every call and
// answers from TARV_FAKE_<entry point> (0 = success by default).  Reads give
// the bytes of TARV_FAKE_PrtDirectIO_read.
#include "testsupport/FakeLibraryRecorder.h"

#include <cstring>
#include <string>

namespace {
// Only its address counts: PrtPrinterCreatorW hands it out, and the port calls log "handle" when
// they get it back and "?" for any other pointer.
int printerObject = 0;
// Narrows a UTF-16 name for the log. Null gives an empty string, and each unit from 128 up becomes
// one '?', so a surrogate pair shows as two.
std::string Wide(const char16_t* s) {
  std::string r;
  for (; s && *s; ++s) r += static_cast<char>(*s < 128 ? *s : '?');
  return r;
}
}  // namespace

extern "C" {

__attribute__((visibility("default"))) int PrtPrinterCreatorW(void** printer, const char16_t* model) {
  fakelib::FakeRecord("PrtPrinterCreatorW(" + Wide(model) + ")");
  // Only the answer 0 yields a handle; any other code sets the output to null.
  const int r = fakelib::FakeAnswerInt("PrtPrinterCreatorW", 0);
  *printer = r == 0 ? &printerObject : nullptr;
  return r;
}

__attribute__((visibility("default"))) int PrtPortOpenW(void* printer, const char16_t* port) {
  fakelib::FakeRecord(std::string("PrtPortOpenW(") + (printer == &printerObject ? "handle" : "?") + ", " + Wide(port) +
                      ")");
  return fakelib::FakeAnswerInt("PrtPortOpenW", 0);
}

__attribute__((visibility("default"))) int PrtPortClose(void* printer) {
  fakelib::FakeRecord(std::string("PrtPortClose(") + (printer == &printerObject ? "handle" : "?") + ")");
  return fakelib::FakeAnswerInt("PrtPortClose", 0);
}

__attribute__((visibility("default"))) int PrtDirectIO(void*, const unsigned char* writeData, unsigned int writeNum,
                                                      unsigned char* readData, unsigned int readNum,
                                                      unsigned int* readedNum) {
  // A null writeData forces the length to 0, so a call that only reads is logged without touching
  // the pointer.
  fakelib::FakeRecord("PrtDirectIO(" + fakelib::Hex(writeData, writeData ? writeNum : 0) + ", " +
                      std::to_string(readNum) + ")");
  if (readData && readedNum) {
    const std::string answer = fakelib::FakeAnswer("PrtDirectIO_read", "");
    // Caps the copy at the caller's buffer: a 5-byte answer with readNum 3 copies 3 bytes and
    // reports 3.
    const unsigned int n = static_cast<unsigned int>(answer.size()) < readNum ? static_cast<unsigned int>(answer.size()) : readNum;
    std::memcpy(readData, answer.data(), n);
    *readedNum = n;
  }
  return 0;
}
}
