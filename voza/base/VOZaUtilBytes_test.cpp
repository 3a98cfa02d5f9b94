/*
 * Checks the helper functions for bits, bytes, files, outside programs, shared libraries, code
 * pages and INI text by calling them with literal input and comparing results, thrown messages and
 * what is left on disk. File tests share a fixture that gives each test its own temporary folder;
 * the tests of outside programs extend it with a small recording script. Cases that need root, a
 * mount or access lists are left out or reported as skipped when the machine cannot provide them.
 * Some tests change state of the whole process, such as the working folder, an environment
 * variable or the size cap for outside files, and put it back before they end.
 */
#include "voza/base/VOZaUtilBytes.h"

#include "testsupport/ArquivosHostis.h"
#include "testsupport/DiscoCheio.h"
#include "testsupport/Golden.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/time.h>
#include <zlib.h>

namespace {

QString S(const char* u8) { return QString::fromUtf8(u8); }
// With no length the array ends at the first zero byte, so a literal that holds one needs its
// size: B("\x00\xFF", 2) has two bytes, B("\x00\xFF") none.
QByteArray B(const char* s, qsizetype n = -1) { return n < 0 ? QByteArray(s) : QByteArray(s, n); }

// A file that cannot be opened yields a marker text instead of an empty array, so a comparison
// tells a missing file from an empty one.
QByteArray Ler(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Sets the last-write time of a file or folder.
void DefinirHora(const QString& caminho, const QDateTime& quando) {
  // utimes takes the access time first and the modification time second. Both get the same whole
  // second; milliseconds in the given time are dropped.
  const timeval t[2] = {{time_t(quando.toSecsSinceEpoch()), 0}, {time_t(quando.toSecsSinceEpoch()), 0}};
  // A failed ASSERT returns from this helper only, not from the test that called it; the test is
  // still marked as failed.
  ASSERT_EQ(::utimes(QFile::encodeName(caminho).constData(), t), 0);
}

void Criar(const QString& arquivo, const QByteArray& dados, const QDateTime& quando = QDateTime()) {
  {
    // The inner block closes the file before its time is set. Closing flushes the buffered data,
    // and a flush after DefinirHora would move the modification time to now.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  }
  if (quando.isValid()) DefinirHora(arquivo, quando);
}

// ---- Bits and numbers ----

TEST(VOZaUtilBytes, BitsAndBinaryDigits) {
  int32_t v = 0;
  LigarBit(v, 0);
  LigarBit(v, 31);
  // Bit 31 is the sign bit, so v is negative here; the cast compares the bit pattern instead of
  // the signed value.
  EXPECT_EQ(uint32_t(v), 0x80000001u);
  EXPECT_TRUE(TestarBit(v, 31));
  EXPECT_TRUE(TestarBit(v, 0));
  EXPECT_FALSE(TestarBit(v, 1));
  EXPECT_EQ(IntParaBinario(5, 8), S("00000101"));
  // A negative number gives zeros, not the low bits of its two's complement, which would read
  // "1111".
  EXPECT_EQ(IntParaBinario(-1, 4), S("0000"));
  EXPECT_EQ(BinarioParaInt(S("00101")), 5);
  EXPECT_EQ(BinarioParaInt(S("1x1")), 5);  // anything but "1" counts 0
  EXPECT_EQ(BinarioParaInt(S("")), 0);
  // Thirty-two ones fill the whole int32_t, sign bit included, which reads as -1.
  EXPECT_EQ(BinarioParaInt(QString(32, QLatin1Char('1'))), -1);
  // The text has 34 digits. The leading 1 would weigh 2 to the 33rd and is dropped, while the last
  // digit weighs 1 and gives the result.
  EXPECT_EQ(BinarioParaInt(S("1") + QString(32, QLatin1Char('0')) + S("1")), 1);  // past 32 digits: ignored
  // Each half byte is one decimal digit, so four bytes give eight characters and the zero in 0x09
  // is kept.
  EXPECT_EQ(BCDParaTexto(B("\x12\x34\x09\x90", 4)), S("12340990"));
}

TEST(VOZaUtilBytes, IntegersAsBytes) {
  // 258 is 1 * 256 + 2: the low byte 2 comes first in little-endian order and last in big-endian
  // order.
  EXPECT_EQ(IntParaBytesLE(258, 2), B("\x02\x01"));
  EXPECT_EQ(IntParaBytesBE(258, 2), B("\x01\x02"));
  EXPECT_EQ(IntParaBytesLE(0x0A0B0C, 4), B("\x0C\x0B\x0A\x00", 4));
  EXPECT_EQ(IntParaBytesBE(0x0A0B0C, 4), B("\x00\x0A\x0B\x0C", 4));
  EXPECT_EQ(IntParaBytesLE(5, 0), QByteArray());
  EXPECT_EQ(BytesLEParaInt(B("\x02\x01")), 258);
  EXPECT_EQ(BytesBEParaInt(B("\x01\x02")), 258);
  EXPECT_EQ(BytesLEParaInt(QByteArray()), 0);
  // The result type is wider than 32 bits. Read into an int32_t, four FF bytes would come out as
  // -1.
  EXPECT_EQ(BytesLEParaInt(B("\xFF\xFF\xFF\xFF")), INT64_C(4294967295));  // unsigned
  // Both readers keep the low 32 bits of the longer number, so the little-endian one drops the
  // fifth byte and the big-endian one the first.
  EXPECT_EQ(BytesLEParaInt(B("\x01\x02\x03\x04\x05")), 0x04030201);       // at most 4 bytes
  EXPECT_EQ(BytesBEParaInt(B("\x01\x02\x03\x04\x05")), 0x02030405);
}

TEST(VOZaUtilBytes, Hexadecimal) {
  EXPECT_EQ(HexParaBytes(S(" 4142 ")), B("AB"));
  // A last digit without a partner is dropped: "41" gives A and the remaining "4" gives nothing.
  EXPECT_EQ(HexParaBytes(S("414")), B("A"));
  EXPECT_EQ(HexParaBytes(S("00ff")), B("\x00\xFF", 2));
  EXPECT_THROW(HexParaBytes(S("4G")), EVOZaConversaoException);
  // The output starts with content so that the check for empty below shows that a failed
  // conversion clears it.
  QByteArray saida("lixo");
  EXPECT_FALSE(TentarHexParaBytes(S("4G"), saida));
  EXPECT_TRUE(saida.isEmpty());
  EXPECT_TRUE(TentarHexParaBytes(S("0A"), saida));
  EXPECT_EQ(saida, B("\n"));
  // Invalid digits select the given fallback here, where HexParaBytes throws.
  EXPECT_EQ(HexParaBytesDef(S("ZZ"), B("pad")), B("pad"));
  EXPECT_EQ(BytesParaHex(B("\x00\xAB\x1f", 3)), S("00AB1F"));
}

// ---- Control characters, escapes, sums ----

TEST(VOZaUtilBytes, ReadableControlCharacters) {
  // The literal is split because a hex escape in C++ takes all hex digits that follow it: "\x02A"
  // would be the single byte 0x2A.
  EXPECT_EQ(TraduzirNaoImprimiveis(B("\x02" "A\x03\x07")), S("[STX]A[ETX][7]"));
  // The length is spelled out because the first byte is zero and would otherwise end the array at
  // once.
  const QByteArray nomeados("\x00\x01\x02\x03\x05\x06\x08\x09\x0A\x0C\x0D\x11\x15\x1B\x1C\x1D", 16);
  EXPECT_EQ(TraduzirNaoImprimiveis(nomeados),
            S("[NUL][SOH][STX][ETX][ENQ][ACK][BS][TAB][LF][FF][CR][WAK][NAK][ESC][FS][GS]"));
  // Control bytes without a name, and bytes from 127 up, appear as their decimal number. Blank
  // (32) and tilde (126) are the edges of the range that passes unchanged.
  EXPECT_EQ(TraduzirNaoImprimiveis(B("\x04 ~\x7F\xC8\x1F")), S("[4] ~[127][200][31]"));
}

TEST(VOZaUtilBytes, CodesOfBytes) {
  EXPECT_EQ(BytesParaCodigos(B("\x02" "A")), S("#2,#65"));
  EXPECT_EQ(BytesParaCodigos(QByteArray()), S(""));
  EXPECT_EQ(CodigosParaBytes(S("#2,#65")), B("\x02" "A"));
  // Codes are taken modulo 256 after the blanks are trimmed: 300 - 256 = 44, which is the comma.
  EXPECT_EQ(CodigosParaBytes(S(" #300 ")), B(","));
  // An item without the number sign is copied as it stands, and the comma between items is not
  // part of the output.
  EXPECT_EQ(CodigosParaBytes(S("AB,#10")), B("AB\n"));
  EXPECT_EQ(CodigosParaBytes(S("#0")), B("\x00", 1));
  QByteArray c("#x1");
  // The function rewrites its argument in place; text that is not a valid code has to come back
  // unchanged.
  CodigoParaCaractere(c);
  EXPECT_EQ(c, B("#x1"));
  c = "#-1";
  CodigoParaCaractere(c);
  // A negative code wraps around as a byte does, so -1 becomes 255.
  EXPECT_EQ(c, B("\xFF"));
}

TEST(VOZaUtilBytes, BinaryEscapes) {
  // The byte 0x7F stays as it is in this format, although TraduzirNaoImprimiveis writes it as a
  // number.
  EXPECT_EQ(EscaparBinario(B("\x01" "A\xFF\x7F")), B("\\x01A\\xFF\x7F"));
  EXPECT_EQ(DesescaparBinario(B("\\x01A\\xFF")), B("\x01" "A\xFF"));
  // An escape with wrong digits, or with only one digit as in the next check, is kept letter by
  // letter rather than dropped or reported.
  EXPECT_EQ(DesescaparBinario(B("\\xZZ")), B("\\xZZ"));
  EXPECT_EQ(DesescaparBinario(B("\\x4")), B("\\x4"));
  EXPECT_EQ(DesescaparBinario(B("\\x0d\\x0a|\\x0d")), B("\r\n|\r"));
  // A produced byte is not read again: "\x5C" gives a backslash that does not start a new escape.
  EXPECT_EQ(DesescaparBinario(B("\\x5Cx41")), B("\\x41"));
  QByteArray todos;
  for (int b = 0; b < 256; ++b) todos.append(char(b));
  // Escaping and unescaping the whole run of 256 values must give the input back, so no value may
  // be lost or changed on the way.
  EXPECT_EQ(DesescaparBinario(EscaparBinario(todos)), todos);
}

TEST(VOZaUtilBytes, CyclicXor) {
  // A byte equal to its key byte would XOR to zero, so it is left as it was: 'A' against 'A' stays
  // 'A', while 'B' (0x42) against 0x41 gives 0x03.
  EXPECT_EQ(CodificarXOR(B("AB"), B("A")), B("A\x03"));
  EXPECT_EQ(CodificarXOR(B("abc"), QByteArray()), B("abc"));
  const QByteArray texto("Senha 1234 \xE7\xE3o");
  const QByteArray chave("k3Y!");
  const QByteArray cifrado = CodificarXOR(texto, chave);
  EXPECT_NE(cifrado, texto);
  // This follows from leaving equal bytes alone: the coded text can be handled as a zero-ended
  // string.
  EXPECT_FALSE(cifrado.contains('\0'));
  // The same call decodes. XOR undoes itself, and a byte that was left alone still equals its key
  // byte, so it is left alone again.
  EXPECT_EQ(CodificarXOR(cifrado, chave), texto);
}

TEST(VOZaUtilBytes, SumsAndCrc16) {
  // The sum is wider than a byte: 255 + 1 gives 256, not 0.
  EXPECT_EQ(SomaBytes(B("\xFF\x01")), 256);
  EXPECT_EQ(SomaBytes(QByteArray()), 0);
  EXPECT_EQ(CalcularCRC16(B("123456789")), 0xBB3D);
  EXPECT_EQ(CalcularCRC16(B("abc")), 0x9738);
  EXPECT_EQ(CalcularCRC16(QByteArray()), 0);
  // The running value starts at 0 and is carried from one piece to the next. Feeding "1234" and
  // then "56789" must equal one call over all nine bytes, so data can be summed in parts.
  uint16_t crc = 0;
  for (char c : B("1234")) AtualizarCRC16(uint8_t(c), crc);
  for (char c : B("56789")) AtualizarCRC16(uint8_t(c), crc);
  EXPECT_EQ(crc, 0xBB3D);
}

// Every length around the eight-byte blocks, high bytes included, against
// the CRC computed bit by bit from its definition.
TEST(VOZaUtilBytes, Crc16MatchesBitwiseDefinitionForEveryLength) {
  // The low bit of the data byte is compared with the low bit of the sum, and the sum moves right,
  // XORed with 0xA001 when they differ. The byte 0x01 on a sum of 0 gives 0xA001 after the first
  // bit and 0xC0C1 after the eighth.
  auto bitABit = [](const QByteArray& d) {
    uint16_t crc = 0;
    for (char ch : d) {
      uint8_t b = uint8_t(ch);
      for (int i = 0; i < 8; ++i, b >>= 1) crc = ((b ^ crc) & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
  };
  QByteArray d;
  uint32_t x = 7;
  // The data grows by one byte after each check, so n is its length. Lengths 0 to 40 meet up to
  // five full blocks of eight with each possible remainder.
  for (int n = 0; n <= 40; ++n) {
    EXPECT_EQ(CalcularCRC16(d), bitABit(d)) << "length " << n;
    x = x * 1103515245u + 12345u;
    // The byte is taken from high bits of x because the low bits of this kind of generator repeat
    // after few steps. The fixed seed gives the same data in each run.
    d += char(x >> 23);
  }
}

// ---- Folders and files ----

TEST(VOZaUtilBytes, FolderNames) {
  EXPECT_EQ(PastaComBarra(S(" /tmp/x ")), S("/tmp/x/"));
  EXPECT_EQ(PastaComBarra(S("/tmp/x/")), S("/tmp/x/"));
  // A backslash at the end already counts as a separator, so no slash is added after it.
  EXPECT_EQ(PastaComBarra(S("C:\\temp\\")), S("C:\\temp\\"));
  // A blank name stays empty. Adding a slash to it would name the root folder.
  EXPECT_EQ(PastaComBarra(S("  ")), S(""));
  // All separators at the end go, also when the two kinds are mixed.
  EXPECT_EQ(PastaSemBarra(S("C:\\temp\\/")), S("C:\\temp"));
  EXPECT_EQ(PastaSemBarra(S(" /tmp/x// ")), S("/tmp/x"));
  const QString app = PastaAplicacao();
  EXPECT_TRUE(app.endsWith(QLatin1Char('/')));
  // Linux keeps /proc/self/exe as a link to the running program. Both sides are made canonical so
  // that links on the way do not make equal folders look different.
  EXPECT_EQ(QDir(app).canonicalPath(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder,
// which QTemporaryDir removes at the end. P only joins the path and creates nothing.
class VOZaUtilBytesArquivos : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
  QString P(const QString& nome) const { return tmp.path() + QLatin1Char('/') + nome; }
  QTemporaryDir tmp;
};

TEST_F(VOZaUtilBytesArquivos, ListByMaskWithSorting) {
  // The times are a minute apart and chosen so that the date order (c, b, A, d) differs from the
  // name order (A, b, c, d); a sort by the wrong key cannot pass.
  const QDateTime base(QDate(2024, 3, 1), QTime(10, 0, 0));
  Criar(P("b.txt"), "1", base.addSecs(60));
  Criar(P("A.TXT"), "2", base.addSecs(120));
  Criar(P("c.txt"), "3", base);
  Criar(P("c.log"), "4", base);
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("d.txt")));
  // The folder's time is set last, because creating an entry inside it later would change it.
  DefinirHora(P("d.txt"), base.addSecs(180));

  // In the calls below the third argument asks for the folder in each entry, the fourth chooses
  // the order (0 none, 1 date, 2 name) and the fifth the direction (1 ascending, 2 descending).
  const QString mascara = P("*.txt");
  // The old entry must be gone after the call: the list is replaced, not extended.
  QStringList lista{S("velho")};
  ListarArquivos(mascara, lista, false, 2, 1);  // by name, case ignored
  EXPECT_EQ(lista, (QStringList{S("A.TXT"), S("b.txt"), S("c.txt"), S("d.txt")}));
  ListarArquivos(mascara, lista, false, 2, 2);
  EXPECT_EQ(lista, (QStringList{S("d.txt"), S("c.txt"), S("b.txt"), S("A.TXT")}));
  ListarArquivos(mascara, lista, true, 1, 1);  // by date, with the folder
  EXPECT_EQ(lista, (QStringList{P("c.txt"), P("b.txt"), P("A.TXT"), P("d.txt")}));
  ListarArquivos(mascara, lista, false, 1, 2);
  EXPECT_EQ(lista.first(), S("d.txt"));
  ListarArquivos(mascara, lista, false, 0, 1);
  // Order 0 promises no sequence, so the test sorts the result itself before comparing.
  lista.sort(Qt::CaseInsensitive);
  EXPECT_EQ(lista, (QStringList{S("A.TXT"), S("b.txt"), S("c.txt"), S("d.txt")}));
  ListarArquivos(P("?.log"), lista, false, 0, 1);
  EXPECT_EQ(lista, QStringList{S("c.log")});
  ListarArquivos(P("*.*"), lista, false, 2, 1);
  // The four .txt entries and c.log make five, so the entries "." and ".." are not among them.
  EXPECT_EQ(lista.size(), 5);
  // A folder that does not exist is no error; it empties the list, which still held five names.
  ListarArquivos(P("nada/*.txt"), lista, false, 2, 1);
  EXPECT_TRUE(lista.isEmpty());

  EXPECT_TRUE(ExistemArquivos(P("*.log")));
  EXPECT_TRUE(ExistemArquivos(P("d.*")));  // a folder counts
  EXPECT_FALSE(ExistemArquivos(P("*.pdf")));
  EXPECT_FALSE(ExistemArquivos(P("[bc].txt")));  // brackets are plain characters
}

TEST_F(VOZaUtilBytesArquivos, DeleteByMask) {
  Criar(P("a.tmp"), "1");
  Criar(P("b.tmp"), "2");
  Criar(P("c.dat"), "3");
  ApagarArquivos(P("*.tmp"), true);
  EXPECT_FALSE(ExistemArquivos(P("*.tmp")));
  EXPECT_TRUE(QFile::exists(P("c.dat")));

  // A folder that matches cannot be deleted: an error only when asked.
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("pasta.dat")));
  try {
    ApagarArquivos(P("pasta.*"), true);
    ADD_FAILURE() << "sem erro";
  } catch (const EVOZaArquivoException& e) {
    EXPECT_EQ(e.Message(), S("Erro ao apagar: ") + tmp.path() + S("/pasta.dat"));
  }
  // The mask matches both c.dat and the folder pasta.dat. The folder's failure is passed over, and
  // the next check shows that c.dat was deleted all the same.
  EXPECT_NO_THROW(ApagarArquivos(P("*.dat"), false));
  EXPECT_FALSE(QFile::exists(P("c.dat")));
}

TEST_F(VOZaUtilBytesArquivos, CopyFile) {
  Criar(P("origem"), "novo");
  Criar(P("destino"), "antigo");
  // With true as the third argument an existing target is left alone and the copy reports false;
  // with false it is replaced.
  EXPECT_FALSE(CopiarArquivo(P("origem"), P("destino"), true));
  EXPECT_EQ(Ler(P("destino")), B("antigo"));
  EXPECT_TRUE(CopiarArquivo(P("origem"), P("destino"), false));
  EXPECT_EQ(Ler(P("destino")), B("novo"));
  EXPECT_TRUE(CopiarArquivo(P("origem"), P("outro"), true));
  EXPECT_EQ(Ler(P("outro")), B("novo"));
  // A missing source and a missing target folder are reported by the return value, not by an
  // exception.
  EXPECT_FALSE(CopiarArquivo(P("ausente"), P("x"), false));
  EXPECT_FALSE(CopiarArquivo(P("origem"), P("sem/pasta/x"), false));
  QStringList resto;
  ListarArquivos(P("*"), resto, false, 2, 1);
  EXPECT_EQ(resto, (QStringList{S("destino"), S("origem"), S("outro")}));  // no temporary left
}

TEST_F(VOZaUtilBytesArquivos, WriteFile) {
  // After the data, the arguments of GravarArquivo ask in turn to append, to end with a line break
  // and to create missing folders.
  const QString arq = P("f.txt");
  GravarArquivo(arq, QByteArray(), false, true, false);  // missing, empty, with break: CR LF
  EXPECT_EQ(Ler(arq), B("\r\n"));
  Criar(arq, "abc");
  GravarArquivo(arq, QByteArray(), false, true, false);  // existing, empty: untouched
  EXPECT_EQ(Ler(arq), B("abc"));
  GravarArquivo(arq, B("de"), true, true, false);
  EXPECT_EQ(Ler(arq), B("abcde\r\n"));
  GravarArquivo(arq, B("x"), false, false, false);
  EXPECT_EQ(Ler(arq), B("x"));
  SobrescreverArquivo(arq, B("\x00\xFF", 2));
  EXPECT_EQ(Ler(arq), B("\x00\xFF", 2));
  GravarArquivo(QString(), B("x"));  // no name: nothing

  const QString fundo = P("a/b/c.txt");
  // Without the last argument the missing folders a/b make the write throw; the same call with it
  // creates both.
  EXPECT_THROW(GravarArquivo(fundo, B("x"), true, false, false), EVOZaArquivoException);
  GravarArquivo(fundo, B("x"), true, false, true);
  EXPECT_EQ(Ler(fundo), B("x"));
}

// The names in the folder, sorted: a failed write leaves no temporary file behind.
QStringList Conteudo(const QString& pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// The mask keeps the permission bits together with setuid, setgid and sticky. A path that cannot
// be read gives 0, which no check here expects.
mode_t Modo(const QString& arquivo) {
  struct stat st {};
  return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(VOZaUtilBytesArquivos, AFileWrittenWholeReplacesTheOldOnlyOnSuccess) {
  const QString arq = P("empresa.cfg");
  Criar(arq, "[SERVIDOR]\r\nhost=servidor\r\n");
  // Sets mode 0640, which the check after the successful write expects to find on the replaced
  // file.
  ASSERT_TRUE(QFile::setPermissions(arq, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  // 3000 bytes cannot fit in the 100 given to DiscoCheio below, so each write in that block has to
  // fail part of the way.
  const QByteArray novo(3000, 'n');

  {  // A full disk in the middle of the write, through GravarArquivo as well.
    testsupport::DiscoCheio cheio(100);
    // All three entry points must fail alike: same message, old content intact and no extra file.
    for (const auto& gravar : std::vector<std::function<void()>>{
             [&] { GravarArquivoInteiro(arq, novo); }, [&] { SobrescreverArquivo(arq, novo); },
             [&] { GravarArquivo(arq, novo, false, true, false); }}) {
      try {
        gravar();
        ADD_FAILURE() << "a write beyond the free space succeeded";
      } catch (const EVOZaArquivoException& e) {
        EXPECT_EQ(e.Message(), TextoNativo(S("Não foi possível gravar o arquivo \"%1\": não há espaço livre no disco. "
                                             "O arquivo anterior foi mantido.").arg(arq)));
      }
      EXPECT_EQ(Ler(arq), B("[SERVIDOR]\r\nhost=servidor\r\n"));
      // Conteudo lists hidden files too, so a temporary file whose name starts with a dot would
      // show up here.
      EXPECT_EQ(Conteudo(tmp.path()), QStringList{S("empresa.cfg")});
    }
    // A file that was not there is not said to be kept, and is not made.
    const QString novoArq = P("novo.txt");
    try {
      GravarArquivoInteiro(novoArq, novo);
      ADD_FAILURE() << "a write beyond the free space succeeded";
    } catch (const EVOZaArquivoException& e) {
      EXPECT_EQ(e.Message(), TextoNativo(S("Não foi possível gravar o arquivo \"%1\": não há espaço livre no disco.")
                                             .arg(novoArq)));
    }
    EXPECT_EQ(Conteudo(tmp.path()), QStringList{S("empresa.cfg")});
  }

  {  // Given up before it is confirmed: nothing changes.
    // The object goes out of scope without Confirmar, and its destructor has to discard what was
    // written.
    TArquivoInteiro saida(arq);
    saida.Gravar(novo);
  }
  EXPECT_EQ(Ler(arq), B("[SERVIDOR]\r\nhost=servidor\r\n"));
  EXPECT_EQ(Conteudo(tmp.path()), QStringList{S("empresa.cfg")});

  // Confirmed: the new content, with the old file's permissions unless others are given.
  GravarArquivoInteiro(arq, novo);
  EXPECT_EQ(Ler(arq), novo);
  EXPECT_EQ(Modo(arq), 0640u);
  GravarArquivoInteiro(arq, B("x"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(Ler(arq), B("x"));
  // Permissions passed by the caller win over the old file's 0640.
  EXPECT_EQ(Modo(arq), 0600u);

  // A folder that does not exist.
  EXPECT_THROW(GravarArquivoInteiro(P("nao/existe.txt"), B("x")), EVOZaArquivoException);
}

TEST_F(VOZaUtilBytesArquivos, APrivateFolderIsThisUsersAlone) {
  const QString nova = P("nova/");
  // The name ends with a separator and the folder does not exist yet; it is made with access for
  // its owner alone.
  EXPECT_TRUE(GarantirPastaPrivada(nova));
  EXPECT_EQ(Modo(nova), 0700u);
  const QString aberta = P("aberta");
  ASSERT_TRUE(QDir().mkdir(aberta));
  ::chmod(QFile::encodeName(aberta).constData(), 0777);
  // A folder that already exists and belongs to this user is not refused for being open; its mode
  // is narrowed from 0777 to 0700.
  EXPECT_TRUE(GarantirPastaPrivada(aberta));
  EXPECT_EQ(Modo(aberta), 0700u);

  const QString arquivo = P("arquivo");
  Criar(arquivo, "x");
  const QString link = P("link");
  ASSERT_TRUE(QFile::link(aberta, link));
  EXPECT_FALSE(GarantirPastaPrivada(arquivo));
  // The link points to a folder that was accepted a moment ago, so it is the link itself that is
  // refused.
  EXPECT_FALSE(GarantirPastaPrivada(link));
  EXPECT_FALSE(GarantirPastaPrivada(P("falta/dentro")));
  EXPECT_FALSE(GarantirPastaPrivada(QString()));

  // Another user's folder (only root can make one here).
  const QString alheia = P("alheia");
  ASSERT_TRUE(QDir().mkdir(alheia));
  // Giving a folder away succeeds only with root's rights. For other users chown fails and this
  // case is passed over without a skip message.
  if (::chown(QFile::encodeName(alheia).constData(), 65534, 65534) == 0) {
    ::chmod(QFile::encodeName(alheia).constData(), 0777);
    EXPECT_FALSE(GarantirPastaPrivada(alheia));
    // A refused folder must be left as it was, with its mode unchanged.
    EXPECT_EQ(Modo(alheia), 0777u);
  }
}

// The cleaner of a killed writing's leftovers: only the program's own
// temporary files, and only those no living writer holds.
TEST_F(VOZaUtilBytesArquivos, OnlyTheLeftoversOfADeadWriterAreRemoved) {
  const QString arq = P("EFD.txt");
  Criar(arq, "anterior");
  // Names close to the pattern of a temporary file that must survive: two with other suffixes, one
  // with a letter where the number belongs, and one whose last part is only three characters long.
  const QStringList copias = {P("EFD.txt.BKP001"), P("EFD.txt.aB3xZ9"), P(".EFD.txt.tarv-tmp-x-abcdefgh"),
                              P(".EFD.txt.tarv-tmp-1-abc")};
  for (const QString& c : copias) Criar(c, "copia");
  const QStringList mortas = testsupport::GravacaoMorta(arq);
  ASSERT_EQ(mortas.size(), 1);
  EXPECT_TRUE(QFileInfo(mortas[0]).fileName().startsWith(S(".EFD.txt.tarv-tmp-")));

  testsupport::TemporarioNomeado nomeado;
  // This writer is still open while the cleaner runs, so its temporary file matches the pattern
  // but is in use. Only the dead one counts, hence the result 1.
  TArquivoInteiro aberta(arq);  // a writer at work, in this process
  aberta.Gravar(B("novo"));
  EXPECT_EQ(RemoverTemporariosDe(arq), 1);
  EXPECT_FALSE(QFile::exists(mortas[0]));
  for (const QString& c : copias) EXPECT_TRUE(QFile::exists(c)) << c.toStdString();
  // Confirming works only if the cleaner left this writer's temporary file in place; the next line
  // proves that its content arrived.
  aberta.Confirmar();
  EXPECT_EQ(Ler(arq), B("novo"));
  // The four copies and EFD.txt itself are left, and neither temporary file.
  EXPECT_EQ(Conteudo(tmp.path()).size(), copias.size() + 1);
}

// A real small file system that fills up (needs the right to mount one).
TEST(VOZaArquivoInteiro, OnAFullFileSystemTheOldFileStays) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QByteArray ponto = QFile::encodeName(pasta.path());
  // Mounting needs special rights, so an ordinary user sees this test as skipped, not failed.
  if (::mount("tmpfs", ponto.constData(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  // Unmounts on each way out of the test, a failed check included. It is declared after pasta and
  // so destroyed before it: the mount has to be gone before QTemporaryDir removes the folder.
  struct Desmontar {
    QByteArray ponto;
    ~Desmontar() { ::umount(ponto.constData()); }
  } desmontar{ponto};
  const QString arq = pasta.filePath(QStringLiteral("cidades.txt"));
  // The old 20 KiB and the new 60 KiB together exceed the 64 KiB of the file system. The new
  // content cannot be stored beside the old, which must stay whole.
  const QByteArray velho(20 * 1024, 'v');
  GravarArquivoInteiro(arq, velho);
  EXPECT_THROW(GravarArquivoInteiro(arq, QByteArray(60 * 1024, 'n')), EVOZaArquivoException);
  EXPECT_EQ(Ler(arq), velho);
  EXPECT_EQ(Conteudo(pasta.path()), QStringList{QStringLiteral("cidades.txt")});
}

TEST_F(VOZaUtilBytesArquivos, LogLinesMatchFixture) {
  const QString arq = P("log.txt");
  GravarLog(arq, B("\x02" "A\x03\x07"), true);
  GravarLog(arq, B("A\xE7\xE3o"), false);
  GravarLog(arq, B("\x1B@\xC8\x7F"), true);
  GravarLog(QString(), B("nada"));
  // The file is compared as raw bytes with a stored result, so a change in line breaks or in the
  // form of control characters shows up here.
  EXPECT_GOLDEN(QStringLiteral("bytes_log.txt"), Ler(arq));
  // A log write never raises, even where the file cannot be written.
  EXPECT_NO_THROW(GravarLog(P("sem/pasta/log.txt"), B("x")));
  EXPECT_FALSE(QFile::exists(P("sem/pasta/log.txt")));
}

TEST_F(VOZaUtilBytesArquivos, FlushVolumeBuffers) {
  EXPECT_TRUE(DescarregarBuffersDisco(tmp.path()));
  // A path that does not exist and an empty one give false instead of throwing.
  EXPECT_FALSE(DescarregarBuffersDisco(P("nao-existe")));
  EXPECT_FALSE(DescarregarBuffersDisco(QString()));
}

// The outside program is a script in the test folder that records its
// arguments and working folder.
class VOZaUtilBytesPrograma : public VOZaUtilBytesArquivos {
 protected:
  void SetUp() override {
    // The base must run first, because P builds its paths from the temporary folder checked there.
    VOZaUtilBytesArquivos::SetUp();
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("bin")));
    programa = P("bin/registrar.sh");
    saida = P("saida.txt");
    // The script writes to a second name and renames it at the end. The rename makes the result
    // appear complete in one step, so a test that waits for the file never reads half of it.
    Criar(programa, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$SAIDA.tmp\"\nmv \"$SAIDA.tmp\" \"$SAIDA\"\n");
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The child process inherits this variable and learns from it where to write. It belongs to
    // the whole process, so TearDown removes it again.
    qputenv("SAIDA", saida.toLocal8Bit());
  }
  void TearDown() override { qunsetenv("SAIDA"); }
  QString programa, saida;
};

TEST_F(VOZaUtilBytesPrograma, RunsWithArgumentVectorNeverAShell) {
  // Blanks around the program name are trimmed and quotes keep "dois tres" as one argument. The
  // $(touch ...) part would create the file "invadido" if a shell read it; here it must arrive as
  // plain text.
  ExecutarPrograma(S(" ") + programa + S(" "), S(" um \"dois tres\" $(touch ") + P("invadido") + S(");x "), true);
  // The first line of the output is the child's working folder, which is the program's own folder
  // and not that of the test.
  EXPECT_EQ(Ler(saida), (QFileInfo(programa).canonicalPath() + S("\n[um]\n[dois tres]\n[$(touch]\n[") +
                         P("invadido") + S(");x]\n")).toLocal8Bit());
  EXPECT_FALSE(QFile::exists(P("invadido")));

  // A relative program path still names the program once the child is in its folder.
  QFile::remove(saida);
  // The working folder belongs to the whole process, so it is saved here and restored right after
  // the call.
  const QString antes = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(tmp.path()));
  ExecutarPrograma(S("bin/registrar.sh"), S("r"), true);
  QDir::setCurrent(antes);
  EXPECT_TRUE(Ler(saida).endsWith("bin\n[r]\n")) << Ler(saida).constData();
}

TEST_F(VOZaUtilBytesPrograma, RunsWithoutWaiting) {
  // The call returns before the script has finished, so the test looks for the result every 20 ms
  // for up to ten seconds.
  ExecutarPrograma(programa, S("a"), false);
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(saida) && t.elapsed() < 10000) QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(saida));
  EXPECT_TRUE(Ler(saida).endsWith("[a]\n"));
  EXPECT_NO_THROW(ExecutarPrograma(P("nao-existe"), QString(), true));  // silently not run
  EXPECT_NO_THROW(ExecutarPrograma(QString(), QString(), true));
}

// ---- Shared libraries ----

QString CaminhoDaZlib() {
  // dladdr tells which loaded file holds the address of zlibVersion. That gives the real path of
  // the zlib in use, without a guess at the system's library folders.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&zlibVersion), &info) || !info.dli_fname) return QString();
  // Libraries are often reached through links; the canonical path is absolute and names the file
  // itself.
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

TEST(VOZaUtilBytes, LoadsFunctionsByAbsolutePathOnly) {
  const QString zlib = CaminhoDaZlib();
  ASSERT_TRUE(zlib.startsWith(QLatin1Char('/'))) << zlib.toStdString();
  using TVersao = const char*();
  TVersao* versao = nullptr;
  QString erro;
  ASSERT_TRUE(CarregarFuncaoDLL(zlib, S("zlibVersion"), versao, &erro)) << erro.toStdString();
  // Equal addresses show that the loader handed back the zlib already in the program and not a
  // second copy.
  EXPECT_EQ(reinterpret_cast<void*>(versao), reinterpret_cast<void*>(&zlibVersion));
  EXPECT_STREQ(versao(), zlibVersion());
  EXPECT_TRUE(erro.isEmpty());

  // Starts as a value other than null so that the check after the failed call shows that the
  // pointer is cleared.
  void* p = reinterpret_cast<void*>(1);
  EXPECT_FALSE(CarregarFuncaoDLL(zlib, S("naoExiste"), p, &erro));
  EXPECT_EQ(p, nullptr);
  EXPECT_TRUE(erro.contains(S("naoExiste")));

  // A bare name or a relative path would be looked up in the search path: refused.
  const QString nome = QFileInfo(zlib).fileName();
  EXPECT_FALSE(CarregarFuncaoDLL(nome, S("zlibVersion"), p, &erro));
  EXPECT_EQ(erro, S("Biblioteca \"") + nome + S("\" recusada: informe o caminho completo do arquivo."));
  // The error text may be left out; the refusal must work without it.
  EXPECT_FALSE(CarregarFuncaoDLL(S("./") + nome, S("zlibVersion"), p));
  EXPECT_FALSE(CarregarFuncaoDLL(S("/nao/existe/lib.so"), S("f"), p, &erro));
  EXPECT_TRUE(erro.contains(S("Biblioteca não encontrada: \"/nao/existe/lib.so\"."))) << erro.toStdString();
  EXPECT_EQ(p, nullptr);
  // A file's path with a separator after it: said in Portuguese, not the loader's "Not a directory".
  EXPECT_FALSE(CarregarFuncaoDLL(zlib + S("/"), S("zlibVersion"), p, &erro));
  EXPECT_EQ(erro, S("Biblioteca recusada. O caminho da biblioteca \"") + zlib +
                      S("/\" termina com uma barra, como o de uma pasta: informe o caminho do arquivo da biblioteca, "
                        "sem a barra no fim."));

  EXPECT_TRUE(DescarregarDLL(zlib));  // one of the references taken above; zlib stays for the program
  // Unloading an empty name or a library that was never loaded counts as success, since nothing is
  // left to release.
  EXPECT_TRUE(DescarregarDLL(QString()));
  EXPECT_TRUE(DescarregarDLL(S("/nao/existe/lib.so")));
  // Calling into zlib once more shows that it is still mapped after the unload. The comparison
  // also expects the library that is running to have the version of the header used to build.
  EXPECT_STREQ(zlibVersion(), ZLIB_VERSION);
}

// Another user's id and a group shared with another user (the primary group
// of a user other than root and this one), for trees only root can make.
struct TOutros {
  uid_t Usuario = 0;
  gid_t Grupo = 0;
};
TOutros OutroUsuarioEGrupo() {
  // These numbers are the fallback when the user list has no suitable entry. They need not belong
  // to a named user, because chown accepts plain ids.
  TOutros r{65534, 65534};
  ::setpwent();
  while (const passwd* pw = ::getpwent()) {
    if (pw->pw_uid != 0 && pw->pw_uid != ::geteuid() && pw->pw_gid != 0) {
      // The ids are copied out here, because the record behind pw belongs to the C library and may
      // not outlive the walk.
      r = {pw->pw_uid, pw->pw_gid};
      break;
    }
  }
  ::endpwent();
  return r;
}

// The primary group of this user when no one else is in it, the case of a
// system with user private groups (root's own group on most).
std::optional<gid_t> GrupoPrivadoDesteUsuario() {
  const passwd* eu = ::getpwuid(::geteuid());
  if (!eu) return std::nullopt;
  // The group and the name are copied because later calls of the same family may overwrite the
  // record that eu points to.
  const gid_t gid = eu->pw_gid;
  const QByteArray nome = eu->pw_name;
  const group* gr = ::getgrgid(gid);
  if (!gr) return std::nullopt;
  // The member list ends with a null pointer and usually leaves out users who have this group as
  // their primary one, so the walk through all users below is needed as well.
  for (char** m = gr->gr_mem; *m; ++m)
    if (nome != *m) return std::nullopt;
  // Starts as private and is cleared as soon as another user turns out to have the same primary
  // group.
  std::optional<gid_t> r = gid;
  ::setpwent();
  while (const passwd* pw = ::getpwent())
    if (pw->pw_gid == gid && pw->pw_uid != ::geteuid()) r.reset();
  ::endpwent();
  return r;
}

// Trees a library may sit in, made here with the modes each case needs, in
// this test's own temporary folder: wherever the checkout lives, whatever
// the umask and the user.  Whoever can change a folder on the way (or owns
// it) can swap what is below, so each such tree is refused naming the
// folder; a sticky folder (like /tmp) whose entry is this user's or root's,
// and a folder writable only by its owner's private group, are not.
TEST(VOZaUtilBytes, ALibraryLoadsOnlyWhereNoOtherUserCanChangeIt) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  // Refusals name folders by their resolved path. If the temporary folder were reached through a
  // link, the expected names would not match without this step.
  const QString raiz = QFileInfo(base.path()).canonicalFilePath();
  // The mode is set by chmod because the umask would narrow the one given at creation. Only the
  // last folder of the path gets it; parents made on the way keep the default.
  const auto pasta = [&](const QString& nome, mode_t modo) {
    const QString p = raiz + QLatin1Char('/') + nome;
    EXPECT_TRUE(QDir().mkpath(p));
    EXPECT_EQ(::chmod(QFile::encodeName(p).constData(), modo), 0) << p.toStdString();
    return p;
  };
  const auto biblioteca = [&](const QString& arquivo, mode_t modo = 0755) {
    // A copy of the real zlib, so that an accepted case can truly be loaded. QFile::copy does not
    // overwrite, so each case needs a path of its own.
    EXPECT_TRUE(QFile::copy(CaminhoDaZlib(), arquivo)) << arquivo.toStdString();
    EXPECT_EQ(::chmod(QFile::encodeName(arquivo).constData(), modo), 0);
    return arquivo;
  };
  // lchown acts on a link itself instead of its target. An id of -1 leaves that side as it is,
  // which the calls below use to change the group alone.
  const auto dono = [](const QString& caminho, uid_t u, gid_t g) {
    EXPECT_EQ(::lchown(QFile::encodeName(caminho).constData(), u, g), 0) << caminho.toStdString();
  };
  // The target is stored as the text given, so a relative one such as "../aberta/dentro" is later
  // resolved from the folder that holds the link.
  const auto ligar = [](const QString& alvo, const QString& link) {
    EXPECT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(link).constData()), 0);
    return link;
  };
  // The folder this test works in must itself be one no other user can change.
  const QString propria = biblioteca(pasta(S("segura/dentro"), 0755) + S("/libfornecedor.so"));
  QString motivo;
  // If this plain case is refused, a folder above the test's own is open to others and all results
  // below would mislead, so the test stops with a hint.
  ASSERT_TRUE(BibliotecaSegura(propria, &motivo))
      << "the test's temporary folder is refused, set TMPDIR to a folder of this user: " << motivo.toStdString();

  struct Caso {
    const char* nome;
    QString arquivo;
    QString citado;  // the folder or file a refusal names; empty: loaded
  };
  // The inner folder is made first; the call for the outer one then finds it in place and only
  // sets its open mode.
  pasta(S("aberta/dentro"), 0755);
  pasta(S("aberta"), 0777);
  pasta(S("pegajosa/dentro"), 0755);
  pasta(S("pegajosa"), 01777);
  // The entries of a braced list are evaluated from left to right, so the libraries exist before
  // the later entries make links to them.
  std::vector<Caso> casos = {
      {"own folders", propria, {}},
      {"sticky 1777 ancestor, own entry", biblioteca(raiz + S("/pegajosa/dentro/libfornecedor.so")), {}},
      {"library as own entry of a sticky 1777 folder", biblioteca(raiz + S("/pegajosa/libfornecedor.so")), {}},
      {"link to a library under a sticky folder", ligar(raiz + S("/pegajosa/dentro/libfornecedor.so"),
                                                         raiz + S("/segura/libpegajosa.so")), {}},
      {"non-sticky 0777 ancestor", biblioteca(raiz + S("/aberta/dentro/libfornecedor.so")), raiz + S("/aberta")},
      {"missing library in a 0777 folder", raiz + S("/aberta/libfalta.so"), raiz + S("/aberta")},
      {"world-writable library", biblioteca(raiz + S("/segura/dentro/libaberta.so"), 0757),
       raiz + S("/segura/dentro/libaberta.so")},
      {"link to a library in an open tree",
       ligar(raiz + S("/aberta/dentro/libfornecedor.so"), raiz + S("/segura/libligada.so")), raiz + S("/aberta")},
      {"relative link to a folder in an open tree",
       ligar(S("../aberta/dentro"), raiz + S("/segura/ligada")) + S("/libfornecedor.so"), raiz + S("/aberta")},
      {"relative path", S("segura/dentro/libfornecedor.so"), S("segura/dentro/libfornecedor.so")},
  };
  // Collects the cases that this machine or user cannot set up. The others still run, and the list
  // becomes the skip message at the end.
  QStringList semCondicao;
  if (const std::optional<gid_t> privado = GrupoPrivadoDesteUsuario()) {
    const QString grupo = pasta(S("grupoproprio"), 0775);
    const QString arquivo = biblioteca(grupo + S("/libfornecedor.so"), 0775);
    // The group is set explicitly because a new file may take its group from the folder it is made
    // in.
    dono(grupo, uid_t(-1), *privado);
    dono(arquivo, uid_t(-1), *privado);
    casos.push_back({"folder and library writable by the owner's private group", arquivo, {}});
  } else {
    semCondicao << S("the private group (this user's primary group has other members)");
  }
  if (::geteuid() == 0) {  // only root can give a file to another user or group
    const TOutros outro = OutroUsuarioEGrupo();
    // In a sticky folder an entry can be renamed or removed by its owner. This entry belongs to
    // another user, who could swap it, so the refusal names the sticky folder above it.
    const QString alheiaNaPegajosa = pasta(S("pegajosa/alheia"), 0755);
    dono(alheiaNaPegajosa, outro.Usuario, outro.Grupo);
    casos.push_back({"sticky 1777 ancestor, entry of another user",
                     biblioteca(alheiaNaPegajosa + S("/libfornecedor.so")), raiz + S("/pegajosa")});
    const QString libAlheia = biblioteca(raiz + S("/pegajosa/libalheia.so"));
    dono(libAlheia, outro.Usuario, outro.Grupo);
    casos.push_back({"library of another user in a sticky folder", libAlheia, raiz + S("/pegajosa")});
    const QString alheia = pasta(S("alheia"), 0755);
    casos.push_back({"folder of another user", biblioteca(pasta(S("alheia/dentro"), 0755) + S("/libfornecedor.so")),
                     alheia});
    // Ownership changes only after the library is in place, and the refusal must name this upper
    // folder although the one that holds the library is this user's.
    dono(alheia, outro.Usuario, outro.Grupo);
    const QString deOutro = biblioteca(raiz + S("/segura/dentro/libdeoutro.so"));
    dono(deOutro, outro.Usuario, outro.Grupo);
    casos.push_back({"library of another user", deOutro, deOutro});
    // Unlike the private group above, this group is the primary one of another user, so its write
    // bit counts as open.
    const QString compartilhada = pasta(S("compartilhada"), 0775);
    dono(compartilhada, uid_t(-1), outro.Grupo);
    casos.push_back({"group-writable folder of a shared group",
                     biblioteca(compartilhada + S("/libfornecedor.so")), compartilhada});
    const QString libDoGrupo = biblioteca(raiz + S("/segura/dentro/libdogrupo.so"), 0775);
    dono(libDoGrupo, uid_t(-1), outro.Grupo);
    casos.push_back({"group-writable library of a shared group", libDoGrupo, libDoGrupo});
    // The sticky bit does not bind the folder's own owner, who can still rename or remove entries,
    // so it does not help when that owner is another user.
    const QString sticky = pasta(S("pegajosaalheia"), 01777);
    casos.push_back({"sticky folder of another user",
                     biblioteca(pasta(S("pegajosaalheia/dentro"), 0755) + S("/libfornecedor.so")), sticky});
    dono(sticky, outro.Usuario, outro.Grupo);
  } else {
    semCondicao << S("another user's and a shared group's files (they need root)");
  }
  // Access lists (an owner may name any user or group in them): an entry
  // that lets another user or a shared group write opens the folder or
  // file as a write bit would, even where the bits still look closed to
  // its group; one that grants reading alone, or writing that the mask
  // takes away, does not.
  const QString setfacl = QStandardPaths::findExecutable(S("setfacl"));
  const auto acl = [&](const QStringList& argumentos) {
    QProcess p;
    // Waits without a time limit and accepts only a normal exit with code 0. A tool that cannot be
    // started gives false as well.
    p.start(setfacl, argumentos);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  };
  // A trial folder: setting one harmless entry on it tells whether the file system keeps access
  // lists at all.
  const QString sonda = pasta(S("acl/sonda"), 0755);
  if (setfacl.isEmpty()) {
    semCondicao << S("access lists (setfacl is not installed)");
  } else if (!acl({S("-m"), S("u:0:r-x"), sonda})) {
    semCondicao << S("access lists (this file system keeps none)");
  } else {
    const TOutros outro = OutroUsuarioEGrupo();
    const QString usuario = QString::number(outro.Usuario), grupo = QString::number(outro.Grupo);
    // Entries are set one by one and in order. setfacl recomputes the mask after each change
    // unless a mask is given, so an explicit m:: entry has to come last.
    const auto comAcl = [&](const QString& caminho, const QStringList& entradas) {
      for (const QString& e : entradas) EXPECT_TRUE(acl({S("-m"), e, caminho})) << e.toStdString();
      return caminho;
    };
    const QString doUsuario = comAcl(pasta(S("acl/usuario"), 0755), {S("u:") + usuario + S(":rwx")});
    casos.push_back({"folder an access list lets another user write",
                     biblioteca(pasta(S("acl/usuario/dentro"), 0755) + S("/libfornecedor.so")), doUsuario});
    const QString doGrupo = comAcl(pasta(S("acl/grupo"), 0755), {S("g:") + grupo + S(":rwx")});
    casos.push_back({"folder an access list lets a shared group write", biblioteca(doGrupo + S("/libfornecedor.so")),
                     doGrupo});
    // The list is set after biblioteca has run its chmod, since a later chmod would narrow the
    // mask and close the file again. The folder is closed to others, so the file itself is named.
    const QString libComAcl = comAcl(biblioteca(pasta(S("acl/arquivo"), 0755) + S("/libfornecedor.so")),
                                     {S("u:") + usuario + S(":rw-")});
    casos.push_back({"library an access list lets another user write", libComAcl, libComAcl});
    // A default list is inherited by what is made below the folder.
    const QString herda = comAcl(pasta(S("acl/herda"), 0755), {S("d:u:") + usuario + S(":rwx")});
    // (Made as a program makes it: a change of its mode would narrow the mask.)
    const QString herdada = herda + S("/dentro");
    EXPECT_TRUE(QDir().mkdir(herdada));
    casos.push_back({"folder that inherited a default access list", biblioteca(herdada + S("/libfornecedor.so")),
                     herdada});
    const QString leitura = comAcl(pasta(S("acl/leitura"), 0755), {S("u:") + usuario + S(":r-x"), S("g:") + grupo + S(":r-x")});
    casos.push_back({"access lists that grant reading alone",
                     comAcl(biblioteca(leitura + S("/libfornecedor.so")), {S("u:") + usuario + S(":r--")}), {}});
    // The mask limits named users and groups: rwx under a mask of r-x leaves r-x in effect, so
    // nobody else can write and the library loads.
    const QString mascarada =
        comAcl(pasta(S("acl/mascara"), 0755), {S("u:") + usuario + S(":rwx"), S("g:") + grupo + S(":rwx"), S("m::r-x")});
    casos.push_back({"writing entries the mask takes away", biblioteca(mascarada + S("/libfornecedor.so")), {}});
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const bool carrega = c.citado.isEmpty();
    // The check and the loader must agree: whatever BibliotecaSegura refuses, CarregarFuncaoDLL
    // must not load, and the reverse.
    EXPECT_EQ(BibliotecaSegura(c.arquivo, &motivo), carrega) << motivo.toStdString();
    if (!carrega) {
      // The quotes are part of the search so that the whole path has to match. Without them
      // ".../aberta" would also be found inside ".../aberta/dentro".
      EXPECT_TRUE(motivo.contains(S("\"") + c.citado + S("\""))) << motivo.toStdString();
    }
    void* f = nullptr;
    QString erro;
    EXPECT_EQ(CarregarFuncaoDLL(c.arquivo, S("zlibVersion"), f, &erro), carrega) << erro.toStdString();
    EXPECT_EQ(f != nullptr, carrega);
    // A relative path is refused with another sentence, which starts with the quoted name, so it
    // is left out of this check.
    if (!carrega && c.arquivo.startsWith(QLatin1Char('/'))) {
      EXPECT_TRUE(erro.startsWith(S("Biblioteca recusada. "))) << erro.toStdString();
    }
  }
  // The skip comes last, when all cases that could be made have been checked; failures recorded
  // before it still count.
  if (!semCondicao.isEmpty()) GTEST_SKIP() << "not made here: " << semCondicao.join(S("; ")).toStdString();
}

TEST(VOZaUtilBytes, BlockInputIsUnavailable) {
  CarregarBlockInput();
  // The second call shows that loading twice does no harm.
  CarregarBlockInput();
  EXPECT_TRUE(bBlockInputCarregado);
  ASSERT_NE(xBlockInput, nullptr);
  // The pointer can be called even though the function is not available; it then reports 0.
  EXPECT_EQ(xBlockInput(1), 0);
}

// ---- Code pages ----

TEST(VOZaUtilBytes, CodePages) {
  const QString texto = S("ação €");
  EXPECT_EQ(WideParaCodePage(texto, 1252), B("a\xE7\xE3o \x80"));
  // Page 0 gives the same bytes as 1252, the euro sign at 0x80 included.
  EXPECT_EQ(WideParaCodePage(texto, 0), B("a\xE7\xE3o \x80"));
  // Page 850 has no euro sign, so it turns into a question mark while the accented letters move to
  // other bytes.
  EXPECT_EQ(WideParaCodePage(texto, 850), B("a\x87\xC6o ?"));
  EXPECT_EQ(WideParaCodePage(texto, 28591), B("a\xE7\xE3o ?"));
  EXPECT_EQ(WideParaCodePage(texto, 65001), texto.toUtf8());
  EXPECT_EQ(WideParaCodePage(S("a中b"), 20127), B("a?b"));
  // A page number that is not known gives an empty result, not an exception.
  EXPECT_EQ(WideParaCodePage(texto, 99999), QByteArray());
  EXPECT_EQ(CodePageParaWide(B("a\x87\xC6o"), 850), S("ação"));
  EXPECT_EQ(CodePageParaWide(B("\xE7\xE3"), 28591), S("çã"));
  // 0xFF can never occur in UTF-8; it becomes one replacement character and the text around it is
  // kept.
  EXPECT_EQ(CodePageParaWide(B("a\xFF" "b"), 65001), S("a\uFFFDb"));
  // The target page comes first and the source page second: 0xE7 in 1252 becomes 0x87 in 850.
  EXPECT_EQ(ConverterCodePage(B("a\xE7\xE3o"), 850, 1252), B("a\x87\xC6o"));
  EXPECT_EQ(ConverterCodePage(B("a\x87\xC6o"), 65001, 850), S("ação").toUtf8());
}

// A conversion between single-byte pages goes by a table of the bytes: for
// every byte and every pair the printers and files use, it gives what
// decoding and encoding the text gives, unmapped bytes ("?", U+FFFD) included.
TEST(VOZaUtilBytes, ConverterCodePageDeUmByteIgualAConversaoPeloTexto) {
  QByteArray todos;
  for (int b = 0; b < 256; ++b) todos.append(char(b));
  // All 256 values stand before and after ordinary text, so each of them is converted in more than
  // one place of a longer input.
  const QByteArray texto = todos + B("texto a\xE7\xE3o \x80\r\n") + todos;
  const std::pair<int, int> pares[] = {{850, 0},   {437, 0},    {860, 0},   {852, 1252}, {1252, 850},
                                       {0, 850},   {28591, 0},  {65001, 0}, {65001, 850}, {20127, 1252},
                                       {1253, 0},  {28605, 1252}};
  for (const auto& [destino, origem] : pares) {
    SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(destino).arg(origem).toStdString());
    // Each pair is the target and then the source. The right side takes the long way through
    // Unicode and serves as the reference.
    EXPECT_EQ(ConverterCodePage(texto, destino, origem), WideParaCodePage(CodePageParaWide(texto, origem), destino));
  }
  // A fixed result besides the comparison above, which alone would pass if both ways were wrong in
  // the same manner.
  EXPECT_EQ(ConverterCodePage(B("a\xE7\xE3o \x80"), 850, 0), B("a\x87\xC6o ?"));
}

// ---- Splitting and INI ----

TEST(VOZaUtilBytes, DetectSeparator) {
  // The choice goes by rank and not by position: the semicolon wins although the bar comes first
  // in the text.
  EXPECT_EQ(DetectarSeparador(S("a|b;c")), QLatin1Char(';'));
  EXPECT_EQ(DetectarSeparador(S("a|b,c")), QLatin1Char(','));
  EXPECT_EQ(DetectarSeparador(S("a|b")), QLatin1Char('|'));
  EXPECT_EQ(DetectarSeparador(S("ab")), QLatin1Char(' '));
  // The second argument replaces the set of candidates, here with the tab, which the calls above
  // do not look for.
  EXPECT_EQ(DetectarSeparador(S("a\tb;c"), S("\t;")), QLatin1Char('\t'));
}

TEST(VOZaUtilBytes, SplitText) {
  QStringList lista{S("antes")};
  // New fields are added after what the list already holds, and the count covers only the new
  // ones. Quotes protect the separator in "c;d", a doubled quote stands for one, and the blank
  // before b is kept.
  EXPECT_EQ(DividirTexto(S("a; b;\"c;d\";\"e\"\"f\""), QLatin1Char(';'), lista), 4);
  EXPECT_EQ(lista, (QStringList{S("antes"), S("a"), S(" b"), S("c;d"), S("e\"f")}));
  QStringList dois;
  // A separator at the end opens one more field, which is empty.
  EXPECT_EQ(DividirTexto(S("a;"), QLatin1Char(';'), dois), 2);
  EXPECT_EQ(dois, (QStringList{S("a"), S("")}));
  QStringList vazios;
  EXPECT_EQ(DividirTexto(S(";;"), QLatin1Char(';'), vazios), 3);
  // An empty text has no fields at all, not one empty field.
  EXPECT_EQ(DividirTexto(S(""), QLatin1Char(';'), vazios), 0);

  QStringList aspas{S("velho")};
  // Unlike DividirTexto, this one replaces the list and drops the blanks in front of a field, also
  // before an opening quote.
  DividirTextoAspas(S("a, \"b,c\",d,"), aspas, QLatin1Char('"'), QLatin1Char(','));
  EXPECT_EQ(aspas, (QStringList{S("a"), S("b,c"), S("d"), S("")}));
  DividirTextoAspas(S("'x''y'z,\t w"), aspas, QLatin1Char('\''), QLatin1Char(','));
  EXPECT_EQ(aspas, (QStringList{S("x'y"), S("z"), S("w")}));
  DividirTextoAspas(S(""), aspas);
  EXPECT_TRUE(aspas.isEmpty());
}

TEST_F(VOZaUtilBytesArquivos, LoadIniFromTextOrFile) {
  TIniMemoria ini;
  ini.SetLinhas({S("[velho]"), S("x=1")});
  // Without the third argument the escapes are decoded before the text is split, so each \x0D\x0A
  // starts a new line. Blanks around names and values are dropped, and the lookups below ignore
  // case.
  CarregarIni(B("[Porta]\\x0D\\x0ANome = COM1 \\x0D\\x0AVelocidade=9600\\x0D\\x0A[Outra]\\x0D\\x0AAtivo=1"), ini);
  EXPECT_FALSE(ini.SecaoExiste(S("velho")));
  EXPECT_EQ(ini.Secoes(), (QStringList{S("Porta"), S("Outra")}));
  EXPECT_EQ(ini.LerTexto(S("porta"), S("NOME")), S("COM1"));
  EXPECT_EQ(ini.LerInteiro(S("Porta"), S("Velocidade")), 9600);
  // A value that is not a number gives the default passed by the caller.
  EXPECT_EQ(ini.LerInteiro(S("Porta"), S("Nome"), 7), 7);
  EXPECT_TRUE(ini.LerBooleano(S("Outra"), S("Ativo")));
  EXPECT_EQ(ini.LerTexto(S("Outra"), S("Nome"), S("pad")), S("pad"));
  EXPECT_EQ(ini.Chaves(S("Porta")), (QStringList{S("Nome"), S("Velocidade")}));

  const QString arq = P("config.ini");
  Criar(arq, "[Balan\xE7" "a]\r\nModelo=Filizola\r\n");
  // Text without a line break that names an existing file is read as that file. Its byte 0xE7
  // arrives as the letter ç.
  CarregarIni(TextoParaAnsi(arq), ini);
  EXPECT_EQ(ini.Linhas(), (QStringList{S("[Balança]"), S("Modelo=Filizola")}));
  EXPECT_EQ(ini.LerTexto(S("Balança"), S("Modelo")), S("Filizola"));

  // Text with a line break is never taken for a file name.
  CarregarIni(TextoParaAnsi(arq) + "\n[S]", ini);
  EXPECT_TRUE(ini.SecaoExiste(S("S")));

  // Escapes decoded line by line: an escaped break stays inside its value.
  CarregarIni(B("[S]\r\nv=a\\x0D\\x0A[T]\\x5Cx41\nw=\\x41"), ini, true);
  // With true the text is split first and decoded afterwards. The break and the "[T]" stay inside
  // the value of v, and the backslash made from \x5C does not start a new escape.
  EXPECT_EQ(ini.Linhas(), (QStringList{S("[S]"), S("v=a\r\n[T]\\x41"), S("w=A")}));
}

TEST_F(VOZaUtilBytesArquivos, IniLinesInOneTextAreTheLinesOfCarregarIni) {
  const QString arq = P("linhas.ini");
  // The file starts with the UTF-8 byte order mark and stores ç as two bytes, so it also checks
  // that the mark is dropped and the text is decoded as UTF-8.
  Criar(arq, "\xEF\xBB\xBF[Balan\xC3\xA7" "a]\r\nModelo=Filizola\r\n");
  const QByteArray casos[] = {
      B("[S]\r\nv=a\\x0D\\x0A[T]\\x5Cx41\nw=\\x41"),  // escapes, an escaped break, an escape made by one
      B("\\x5Cx41 \\x41\r\r\n\n\rfim\r\n"),          // every escape equal to a later one; empty lines
      B("a\\x4\\xZZ\\\\x41\\"),                      // broken escapes and a backslash at the end
      B("[Pre\xE7o]\nvalor=\x80 \x81 \\xE9\n"),         // code-page bytes, decoded and escaped
      B(""), B("\n"), B("s\xF3 uma linha"),
      TextoParaAnsi(arq),                                  // a file name: the file's lines
  };
  for (const QByteArray& c : casos) {
    TIniMemoria ini;
    CarregarIni(c, ini, true);
    TLinhasIni linhas;
    // Leftovers from an earlier use, one line of five characters that ends at 5. They must be gone
    // after the call, or the comparison would show them.
    linhas.Texto = S("sobra");
    linhas.Fins = {5};
    CarregarLinhasIni(c, linhas);
    QStringList obtidas;
    for (qsizetype i = 0; i < linhas.Count(); ++i) obtidas << linhas.Linha(i).toString();
    EXPECT_EQ(obtidas, ini.Linhas()) << c.toStdString();
    // The lines lie one after the other without separators, so the text must equal all lines of
    // the other reader joined with nothing between them.
    EXPECT_EQ(linhas.Texto, ini.Linhas().join(QString()));
  }
}

}  // namespace

namespace {

// ---- Files from outside ----

TEST(VOZaUtilBytes, OutsideFilesAreRegularFilesUnderTheCap) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  // The peak is taken before the reads, so the check at the end measures only what they added.
  const qint64 antes = testsupport::PicoDeMemoria();
  struct Caso {
    QString nome, caminho;
    const char* motivo;
  };
  std::vector<Caso> casos;
  for (const auto& [nome, caminho] : testsupport::ArquivosHostis(pasta.path()))
    casos.push_back({nome, caminho,
                     nome == QStringLiteral("1 GiB")   ? "passa do tamanho máximo de 64 MiB para arquivos recebidos."
                     : nome == QStringLiteral("pasta") ? "é uma pasta, não um arquivo."
                                                       : "não é um arquivo comum (dispositivo, fila ou soquete)."});
  casos.push_back({QStringLiteral("ausente"), pasta.filePath(QStringLiteral("nao.txt")), "arquivo não encontrado."});
  QElapsedTimer relogio;
  relogio.start();
  for (const Caso& c : casos) {
    try {
      LerArquivoExterno(c.caminho);
      ADD_FAILURE() << c.nome.toStdString();
    } catch (const EVOZaArquivoException& e) {
      // Only the start is compared, so the message may go on after the reason.
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O arquivo \"%1\" não pode ser lido: %2").arg(c.caminho, S(c.motivo))))
          << e.what();
    }
  }
  // The INI reader takes a file by its name the same way.
  for (const Caso& c : casos) {
    if (c.nome == QStringLiteral("ausente") || c.nome == QStringLiteral("pasta")) continue;
    TIniMemoria ini;
    EXPECT_THROW(CarregarIni(QFile::encodeName(c.caminho), ini), EVOZaArquivoException) << c.nome.toStdString();
  }
  // The limit is for all reads together. Opening a pipe that nobody writes to would block, and
  // this is what reveals it.
  EXPECT_LT(relogio.elapsed(), 5000);  // nothing waited for a writer or read a gigabyte
  // The growth stays under twice the cap, 128 MiB by default, which is far less than the 1 GiB
  // file would need if it were read whole.
  EXPECT_LT(testsupport::PicoDeMemoria() - antes, 2 * TamanhoMaximoArquivoExterno());

  // At the cap a file is read; one byte more is refused, the setting moves the cap.
  const QString arquivo = pasta.filePath(QStringLiteral("ok.txt"));
  Criar(arquivo, QByteArray(1000, 'x'));
  // The cap holds for the whole process, so it has to be put back before other tests read files.
  // 1000 bytes are just accepted and 1001 are refused.
  DefinirTamanhoMaximoArquivoExterno(1000);
  EXPECT_EQ(LerArquivoExterno(arquivo), QByteArray(1000, 'x'));
  Criar(arquivo, QByteArray(1001, 'x'));
  EXPECT_THROW(LerArquivoExterno(arquivo), EVOZaArquivoException);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // After this read only 991 bytes are left, which would pass the cap of 1000. The refusal shows
  // that the whole stream counts, not the rest.
  f.read(10);  // a stream is read from its start
  EXPECT_THROW(LerStreamExterno(f, arquivo), EVOZaArquivoException);
  // Zero restores the default cap instead of forbidding all files.
  DefinirTamanhoMaximoArquivoExterno(0);
  // The same stream, read from its start wherever it stood before, gives all 1001 bytes.
  EXPECT_EQ(LerStreamExterno(f, arquivo).size(), 1001);
  EXPECT_EQ(TamanhoMaximoArquivoExterno(), qint64(64) << 20);
}

}  // namespace
