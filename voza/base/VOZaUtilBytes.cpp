#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <iconv.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/acl.h>
#include <acl/libacl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool Branco(QChar c) { return c.unicode() <= 32; }

QString Aparar(const QString& s) {
  qsizetype i = 0, f = s.size();
  while (i < f && Branco(s.at(i))) ++i;
  while (f > i && Branco(s.at(f - 1))) --f;
  return s.mid(i, f - i);
}

int ValorHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool EhSeparadorPasta(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// The folder part of a mask, with its trailing separator ("" when none), and the pattern.
void DividirMascara(const QString& Mascara, QString& Pasta, QString& Padrao) {
  qsizetype p = Mascara.size() - 1;
  while (p >= 0 && !EhSeparadorPasta(Mascara.at(p))) --p;
  Pasta = Mascara.left(p + 1);
  Padrao = Mascara.mid(p + 1);
}

// Wildcards as the file routines have always read them: "*" any run, "?" one
// character, no other special characters, letter case ignored; "*.*" is every name.
bool CasaMascara(const QString& Nome, const QString& Padrao) {
  if (Padrao == QLatin1String("*.*")) return true;
  const QString n = Nome.toCaseFolded(), p = Padrao.toCaseFolded();
  qsizetype i = 0, j = 0, estrela = -1, marca = 0;
  while (i < n.size()) {
    if (j < p.size() && (p.at(j) == QLatin1Char('?') || p.at(j) == n.at(i))) {
      ++i;
      ++j;
    } else if (j < p.size() && p.at(j) == QLatin1Char('*')) {
      estrela = j++;
      marca = i;
    } else if (estrela >= 0) {
      j = estrela + 1;
      i = ++marca;
    } else {
      return false;
    }
  }
  while (j < p.size() && p.at(j) == QLatin1Char('*')) ++j;
  return j == p.size();
}

struct TEntrada {
  QString Nome;
  QDateTime Alteracao;
};

// The entries matching the mask in the order the file system gives them.
std::vector<TEntrada> Enumerar(const QString& Mascara, QString& Pasta) {
  QString padrao;
  DividirMascara(Mascara, Pasta, padrao);
  std::vector<TEntrada> r;
  if (padrao.isEmpty()) return r;
  QDir dir(Pasta.isEmpty() ? QStringLiteral(".") : QString(Pasta).replace(QLatin1Char('\\'), QLatin1Char('/')));
  if (!dir.exists()) return r;
  const QFileInfoList lista =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  QString anterior;
  for (const QFileInfo& fi : lista) {
    const QString nome = fi.fileName();
    if (!CasaMascara(nome, padrao)) continue;
    if (!r.empty() && nome == anterior) break;
    anterior = nome;
    r.push_back({nome, fi.lastModified()});
  }
  return r;
}

// Lines as a text list reads them: CR LF, LF or CR end a line; a final break adds no line.
QStringList QuebrarLinhas(const QString& Texto) {
  QStringList r;
  QString linha;
  for (qsizetype i = 0; i < Texto.size(); ++i) {
    const QChar c = Texto.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      r << linha;
      linha.clear();
      if (c == QLatin1Char('\r') && i + 1 < Texto.size() && Texto.at(i + 1) == QLatin1Char('\n')) ++i;
    } else {
      linha += c;
    }
  }
  if (!linha.isEmpty()) r << linha;
  return r;
}

// ---- iconv code pages ----

// The iconv name of a Windows code page number; empty when unknown.  0 (the
// system code page) and 1252 are served by the program's own table.
QByteArray NomeIconv(int cp) {
  switch (cp) {
    case 1: return "CP850";  // the OEM code page of the Brazilian workstations
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 12000: return "UTF-32LE";
    case 12001: return "UTF-32BE";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 10000: return "MACINTOSH";
    case 28603: return "ISO-8859-13";
    case 28605: return "ISO-8859-15";
    case 65001: return "UTF-8";
    default: break;
  }
  if (cp >= 28591 && cp <= 28599) return "ISO-8859-" + QByteArray::number(cp - 28590);
  if (cp >= 37 && cp <= 1258) return "CP" + QByteArray::number(cp);
  return QByteArray();
}

bool EhCp1252(int cp) { return cp == 0 || cp == 1252; }

class TIconv {
 public:
  TIconv(const QByteArray& para, const QByteArray& de) : h_(iconv_open(para.constData(), de.constData())) {}
  ~TIconv() {
    if (ok()) iconv_close(h_);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;
  bool ok() const { return h_ != reinterpret_cast<iconv_t>(-1); }

  // Converts in; on a sequence it cannot take, calls falha(in, left) which
  // answers how many input bytes to skip and what to emit instead.
  template <typename Falha>
  QByteArray Converter(const QByteArray& in, Falha falha) {
    iconv(h_, nullptr, nullptr, nullptr, nullptr);  // the initial state, for a descriptor used before
    QByteArray out;
    std::vector<char> buf(4096);
    char* src = const_cast<char*>(in.constData());
    size_t left = size_t(in.size());
    while (left > 0) {
      char* dst = buf.data();
      size_t room = buf.size();
      const size_t rc = iconv(h_, &src, &left, &dst, &room);
      out.append(buf.data(), qsizetype(dst - buf.data()));
      if (rc == size_t(-1)) {
        if (errno == E2BIG) continue;
        QByteArray troca;
        const size_t pular = std::min(left, falha(src, left, troca));
        src += pular;
        left -= pular;
        out += troca;
        iconv(h_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* dst = buf.data();
    size_t room = buf.size();
    iconv(h_, nullptr, nullptr, &dst, &room);
    out.append(buf.data(), qsizetype(dst - buf.data()));
    return out;
  }

 private:
  iconv_t h_;
};

// The descriptor of a conversion, opened once per thread: opening one
// loads the converter, which costs more than converting a receipt.
TIconv& IconvDaThread(const QByteArray& para, const QByteArray& de) {
  thread_local std::map<std::pair<QByteArray, QByteArray>, std::unique_ptr<TIconv>> abertos;
  auto& cv = abertos[{para, de}];
  if (!cv) cv = std::make_unique<TIconv>(para, de);
  return *cv;
}

size_t TamanhoSequenciaUtf8(uint8_t b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

// ---- Bits and numbers as bytes ----

bool TestarBit(int32_t Valor, int Bit) {
  if (Bit < 0 || Bit > 31) return false;
  return (uint32_t(Valor) >> Bit) & 1u;
}

void LigarBit(int32_t& Valor, int Bit) {
  if (Bit < 0 || Bit > 31) return;
  Valor = int32_t(uint32_t(Valor) | (1u << Bit));
}

QString IntParaBinario(int32_t Valor, int Digitos) {
  if (Digitos <= 0) return QString();
  QString r(Digitos, QLatin1Char('0'));
  if (Valor < 0) return r;
  for (int k = 0; k < Digitos && k < 31; ++k)
    if ((Valor >> k) & 1) r[Digitos - 1 - k] = QLatin1Char('1');
  return r;
}

int32_t BinarioParaInt(const QString& Binario) {
  qsizetype i = 0;
  while (i < Binario.size() && Binario.at(i) == QLatin1Char('0')) ++i;
  const QString s = Binario.mid(i);
  uint32_t r = 0;
  for (qsizetype k = 0; k < s.size() && k < 32; ++k)
    if (s.at(s.size() - 1 - k) == QLatin1Char('1')) r |= (1u << k);
  return int32_t(r);
}

QString BCDParaTexto(const QByteArray& BCD) {
  QString r;
  r.reserve(BCD.size() * 2);
  for (char c : BCD) {
    const uint8_t b = uint8_t(c);
    r += QString::number(b >> 4);
    r += QString::number(b & 0x0F);
  }
  return r;
}

QByteArray IntParaBytesLE(int64_t Valor, int Bytes) {
  QByteArray r;
  for (int i = 0; i < Bytes; ++i) r.append(char(i < 8 ? (uint64_t(Valor) >> (8 * i)) & 0xFF : (Valor < 0 ? 0xFF : 0)));
  return r;
}

int64_t BytesLEParaInt(const QByteArray& Bytes) {
  uint32_t r = 0;
  for (qsizetype i = 0; i < Bytes.size() && i < 4; ++i) r |= uint32_t(uint8_t(Bytes.at(i))) << (8 * i);
  return int64_t(r);
}

QByteArray IntParaBytesBE(int64_t Valor, int Bytes) {
  QByteArray r = IntParaBytesLE(Valor, Bytes);
  std::reverse(r.begin(), r.end());
  return r;
}

int64_t BytesBEParaInt(const QByteArray& Bytes) {
  uint32_t r = 0;
  for (char c : Bytes) r = (r << 8) | uint8_t(c);
  return int64_t(r);
}

QByteArray HexParaBytes(const QString& Hex) {
  const QByteArray s = Aparar(Hex).toLatin1();
  QByteArray r;
  r.reserve(s.size() / 2);
  for (qsizetype i = 0; i + 1 < s.size(); i += 2) {
    const int a = ValorHex(s.at(i)), b = ValorHex(s.at(i + 1));
    if (a < 0 || b < 0)
      throw EVOZaConversaoException(
          TextoNativo(QStringLiteral("\"%1\" não é um valor hexadecimal válido").arg(Aparar(Hex).mid(i, 2))));
    r.append(char(a * 16 + b));
  }
  return r;
}

bool TentarHexParaBytes(const QString& Hex, QByteArray& Bytes) {
  Bytes.clear();
  try {
    Bytes = HexParaBytes(Hex);
    return true;
  } catch (const EVOZaConversaoException&) {
    return false;
  }
}

QByteArray HexParaBytesDef(const QString& Hex, const QByteArray& Padrao) {
  QByteArray r;
  return TentarHexParaBytes(Hex, r) ? r : Padrao;
}

QString BytesParaHex(const QByteArray& Bytes) { return QString::fromLatin1(Bytes.toHex().toUpper()); }

// ---- Control characters, escapes and checks ----

QString TraduzirNaoImprimiveis(const QByteArray& Bytes) {
  QString r;
  for (char ch : Bytes) {
    const uint8_t b = uint8_t(ch);
    const char* nome = nullptr;
    switch (b) {
      case 0: nome = "[NUL]"; break;
      case 1: nome = "[SOH]"; break;
      case 2: nome = "[STX]"; break;
      case 3: nome = "[ETX]"; break;
      case 5: nome = "[ENQ]"; break;
      case 6: nome = "[ACK]"; break;
      case 8: nome = "[BS]"; break;
      case 9: nome = "[TAB]"; break;
      case 10: nome = "[LF]"; break;
      case 12: nome = "[FF]"; break;
      case 13: nome = "[CR]"; break;
      case 17: nome = "[WAK]"; break;
      case 21: nome = "[NAK]"; break;
      case 27: nome = "[ESC]"; break;
      case 28: nome = "[FS]"; break;
      case 29: nome = "[GS]"; break;
      default: break;
    }
    if (nome)
      r += QLatin1String(nome);
    else if (b >= 32 && b <= 126)
      r += QLatin1Char(char(b));
    else
      r += QLatin1Char('[') + QString::number(b) + QLatin1Char(']');
  }
  return r;
}

QString BytesParaCodigos(const QByteArray& Bytes) {
  QStringList itens;
  for (char c : Bytes) itens << QLatin1Char('#') + QString::number(uint8_t(c));
  return itens.join(QLatin1Char(','));
}

void CodigoParaCaractere(QByteArray& Codigo) {
  if (!Codigo.startsWith('#')) return;
  const QByteArray resto = Codigo.mid(1);
  // A sign may lead; only decimal digits follow.
  qsizetype i = (resto.startsWith('-') || resto.startsWith('+')) ? 1 : 0;
  if (i >= resto.size()) return;
  for (qsizetype k = i; k < resto.size(); ++k)
    if (resto.at(k) < '0' || resto.at(k) > '9') return;
  bool ok = false;
  const qlonglong n = resto.toLongLong(&ok);
  if (!ok || n < INT32_MIN || n > INT32_MAX) return;
  Codigo = QByteArray(1, char(n & 0xFF));
}

QByteArray CodigosParaBytes(const QString& Codigos) {
  const QByteArray s = TextoParaAnsi(Aparar(Codigos));
  QByteArray r, item;
  const auto fechar = [&] {
    if (item.isEmpty()) return;
    CodigoParaCaractere(item);
    r += item;
    item.clear();
  };
  for (char c : s) {
    if (c == ',' && !item.isEmpty())
      fechar();
    else
      item += c;
  }
  fechar();
  return r;
}

QByteArray EscaparBinario(const QByteArray& Bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  QByteArray r;
  r.reserve(Bytes.size());
  for (char c : Bytes) {
    const uint8_t b = uint8_t(c);
    if (b < 32 || b > 127) {
      r += "\\x";
      r += kHex[b >> 4];
      r += kHex[b & 0x0F];
    } else {
      r += c;
    }
  }
  return r;
}

QByteArray DesescaparBinario(const QByteArray& Texto) {
  QByteArray r = Texto;
  qsizetype de = 0;
  while (true) {
    const qsizetype p = r.indexOf("\\x", de);
    if (p < 0) break;
    const int a = p + 2 < r.size() ? ValorHex(r.at(p + 2)) : -1;
    const int b = p + 3 < r.size() ? ValorHex(r.at(p + 3)) : -1;
    if (a < 0 || b < 0) {
      de = p + 4;
      continue;
    }
    const QByteArray escape = r.mid(p, 4);
    r.replace(escape, QByteArray(1, char(a * 16 + b)));
    de = p + 1;
  }
  return r;
}

QByteArray CodificarXOR(const QByteArray& Texto, const QByteArray& Chave) {
  if (Texto.isEmpty() || Chave.isEmpty()) return Texto;
  QByteArray r = Texto;
  for (qsizetype i = 0; i < r.size(); ++i) {
    const char k = Chave.at(i % Chave.size());
    if (r.at(i) != k) r[i] = char(r.at(i) ^ k);
  }
  return r;
}

int SomaBytes(const QByteArray& Bytes) {
  int s = 0;
  for (char c : Bytes) s += uint8_t(c);
  return s;
}

namespace {

// The reflected CRC-16 (polynomial A001) eight bytes at a time: row 0 is the
// one-byte table, row k the effect of a byte followed by k zero bytes.
struct TabelasCRC16 {
  uint16_t T[8][256];
  constexpr TabelasCRC16() : T{} {
    for (int b = 0; b < 256; ++b) {
      uint16_t crc = uint16_t(b);
      for (int i = 0; i < 8; ++i) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
      T[0][b] = crc;
    }
    for (int k = 1; k < 8; ++k)
      for (int b = 0; b < 256; ++b) T[k][b] = uint16_t((T[k - 1][b] >> 8) ^ T[0][T[k - 1][b] & 0xFF]);
  }
};

constexpr TabelasCRC16 kCRC16;

}  // namespace

void AtualizarCRC16(uint8_t B, uint16_t& CRC) { CRC = uint16_t((CRC >> 8) ^ kCRC16.T[0][(CRC ^ B) & 0xFF]); }

uint16_t CalcularCRC16(const QByteArray& Bytes) {
  uint16_t crc = 0;
  const auto* p = reinterpret_cast<const uint8_t*>(Bytes.constData());
  qsizetype n = Bytes.size();
  const auto& t = kCRC16.T;
  while (n >= 8) {
    const uint8_t b0 = uint8_t(p[0] ^ crc), b1 = uint8_t(p[1] ^ (crc >> 8));
    crc = uint16_t(t[7][b0] ^ t[6][b1] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]]);
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = uint16_t((crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF]);
  return crc;
}

// ---- Folders and files ----

QString PastaAplicacao() {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  QString pasta;
  if (n > 0) {
    pasta = QFileInfo(QString::fromLocal8Bit(buf, n)).absolutePath();
  } else if (QCoreApplication::instance()) {
    pasta = QCoreApplication::applicationDirPath();
  } else {
    pasta = QDir::currentPath();
  }
  return PastaComBarra(pasta);
}

QString PastaDoPrograma() {
  const QString configurada = qEnvironmentVariable("TARV_PASTA_PROGRAMA").trimmed();
  QString pasta = configurada;
  if (pasta.isEmpty()) {
    pasta = QCoreApplication::applicationDirPath();
    // An installed program (a folder of the system) keeps the user's files
    // in the user's own data folder.
    if (!QFileInfo(pasta).isWritable()) {
      const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
      if (!dados.isEmpty()) pasta = QDir(dados).filePath(QStringLiteral("tarvpdv"));
    }
  }
  pasta = QDir(pasta).absolutePath();
  if (pasta != QDir(QCoreApplication::applicationDirPath()).absolutePath()) QDir().mkpath(pasta);
  return pasta;
}

QString PastaComBarra(const QString& Pasta) {
  const QString p = Aparar(Pasta);
  if (p.isEmpty() || EhSeparadorPasta(p.back())) return p;
  return p + QLatin1Char('/');
}

QString PastaSemBarra(const QString& Pasta) {
  QString p = Aparar(Pasta);
  while (!p.isEmpty() && EhSeparadorPasta(p.back())) p.chop(1);
  return p;
}

void ListarArquivos(const QString& Mascara, QStringList& Lista, bool ComPasta, int TipoOrdenacao, int Ordem) {
  Lista.clear();
  QString pasta;
  const std::vector<TEntrada> entradas = Enumerar(Mascara, pasta);
  const QString prefixo = ComPasta ? pasta : QString();
  QStringList itens;
  for (const TEntrada& e : entradas) {
    QString item = prefixo + e.Nome;
    if (TipoOrdenacao == 1) item = DataHoraParaTextoCompacto(e.Alteracao) + QLatin1Char('|') + item;
    itens << item;
  }
  if (TipoOrdenacao == 0) {
    Lista = itens;
    return;
  }
  std::stable_sort(itens.begin(), itens.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  if (TipoOrdenacao == 1)
    for (QString& s : itens) s = s.mid(s.indexOf(QLatin1Char('|')) + 1);
  if (Ordem == 2) std::reverse(itens.begin(), itens.end());
  Lista = itens;
}

bool GarantirPastaPrivada(const QString& Pasta) {
  if (Pasta.isEmpty()) return false;
  const QByteArray nativo = QFile::encodeName(Pasta);
  if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(nativo.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  return (st.st_mode & 077) == 0 || ::chmod(nativo.constData(), 0700) == 0;
}

bool ExistemArquivos(const QString& Mascara) {
  QString pasta;
  return !Enumerar(Mascara, pasta).empty();
}

void ApagarArquivos(const QString& Mascara, bool GerarErro) {
  QString pasta;
  const std::vector<TEntrada> entradas = Enumerar(Mascara, pasta);
  for (const TEntrada& e : entradas) {
    const QString caminho = pasta + e.Nome;
    // Only files are deleted: a folder that matches fails, as it always did.
    const QByteArray nativo = QFile::encodeName(caminho);
    if (::unlink(nativo.constData()) != 0 && GerarErro)
      throw EVOZaArquivoException(TextoNativo(QStringLiteral("Erro ao apagar: ") + pasta + e.Nome));
  }
}

bool CopiarArquivo(const QString& Origem, const QString& Destino, bool FalharSeExistir) {
  if (!QFileInfo(Origem).isFile()) return false;
  // QFile::copy never replaces an existing target.
  if (FalharSeExistir) return QFile::copy(Origem, Destino);
  // Copied beside the target first, so that a failed copy leaves the old target whole.
  const QString temp = Destino + QStringLiteral(".copia-%1").arg(::getpid());
  QFile::remove(temp);
  if (!QFile::copy(Origem, temp)) return false;
  if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(Destino).constData()) != 0) {
    QFile::remove(temp);
    return false;
  }
  return true;
}

namespace {

// Tests only: the bytes each file written whole may take (negative: no limit).
std::atomic<qint64> gLimiteGravacao{-1};
// Tests only: a named temporary file even where an unnamed one can be made.
std::atomic<bool> gTemporarioNomeado{false};

// The mark in the name of the program's own temporary files: "." + target's
// name + mark + writer's process + "-" + eight random letters and digits.
constexpr QLatin1StringView kMarcaTemporario(".tarv-tmp-");
constexpr int kAleatorioTemporario = 8;
// Within this process, the making and locking of a temporary file and the
// cleaner's look at one do not overlap.
std::mutex gTemporarios;

QString CausaDaFalha(int erro) {
  switch (erro) {
    case ENOSPC: return QStringLiteral("não há espaço livre no disco");
    case EDQUOT: return QStringLiteral("a cota de disco do usuário acabou");
    case EROFS: return QStringLiteral("o disco está protegido contra gravação");
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de gravação na pasta");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("a pasta não existe");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case 0: return QStringLiteral("erro de gravação");
    default: return QStringLiteral("erro de gravação (%1)").arg(QString::fromLocal8Bit(std::strerror(erro)));
  }
}

QString NomeTemporario(const QString& Destino) {
  static constexpr char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString aleatorio;
  for (int i = 0; i < kAleatorioTemporario; ++i)
    aleatorio += QLatin1Char(kLetras[QRandomGenerator::system()->bounded(int(sizeof(kLetras) - 1))]);
  const QFileInfo info(Destino);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + kMarcaTemporario +
         QString::number(::getpid()) + QLatin1Char('-') + aleatorio;
}

mode_t ModoDe(QFileDevice::Permissions p) {
  mode_t m = 0;
  if (p & (QFileDevice::ReadOwner | QFileDevice::ReadUser)) m |= S_IRUSR;
  if (p & (QFileDevice::WriteOwner | QFileDevice::WriteUser)) m |= S_IWUSR;
  if (p & (QFileDevice::ExeOwner | QFileDevice::ExeUser)) m |= S_IXUSR;
  if (p & QFileDevice::ReadGroup) m |= S_IRGRP;
  if (p & QFileDevice::WriteGroup) m |= S_IWGRP;
  if (p & QFileDevice::ExeGroup) m |= S_IXGRP;
  if (p & QFileDevice::ReadOther) m |= S_IROTH;
  if (p & QFileDevice::WriteOther) m |= S_IWOTH;
  if (p & QFileDevice::ExeOther) m |= S_IXOTH;
  return m;
}

}  // namespace

void DefinirLimiteGravacaoTeste(qint64 Bytes) { gLimiteGravacao = Bytes; }
void DefinirTemporarioNomeadoTeste(bool Nomeado) { gTemporarioNomeado = Nomeado; }

TArquivoInteiro::TArquivoInteiro(const QString& Arquivo, QFileDevice::Permissions Permissoes) : fNome(Arquivo) {
  if (Arquivo.isEmpty()) Falhar(ENOENT);
  // A link at the name is followed, as an editor does: the file it leads to is replaced.
  fDestino = QFileInfo(Arquivo).absoluteFilePath();
  if (QFileInfo(Arquivo).isSymLink()) {
    const QString alvo = QFileInfo(Arquivo).canonicalFilePath();
    if (!alvo.isEmpty()) fDestino = alvo;
  }
  const QByteArray pasta = QFile::encodeName(QFileInfo(fDestino).absolutePath());
  // A file its owner made read-only is not replaced behind its back.
  if (::access(QFile::encodeName(fDestino).constData(), F_OK) == 0 &&
      ::access(QFile::encodeName(fDestino).constData(), W_OK) != 0)
    Falhar(EACCES);
  {
    std::lock_guard<std::mutex> trava(gTemporarios);
    // Unnamed while it is written, where the system allows: a killed run leaves nothing.
    if (!gTemporarioNomeado) fFd = ::open(pasta.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fFd < 0) {
      if (!gTemporarioNomeado && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) Falhar(errno);
      for (int tentativa = 0; fFd < 0 && tentativa < 100; ++tentativa) {
        fTemp = NomeTemporario(fDestino);
        fFd = ::open(QFile::encodeName(fTemp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fFd < 0 && errno != EEXIST) {
          fTemp.clear();
          Falhar(errno);
        }
      }
      if (fFd < 0) {
        fTemp.clear();
        Falhar(EEXIST);
      }
    }
    // Held until the file is in place or given up: the cleaner leaves a locked file alone.
    ::flock(fFd, LOCK_EX);
  }
  struct stat st {};
  if (Permissoes) {
    if (::fchmod(fFd, ModoDe(Permissoes)) != 0) Falhar(errno);
  } else if (::stat(QFile::encodeName(fDestino).constData(), &st) == 0) {
    if (::fchmod(fFd, st.st_mode & 07777) != 0) Falhar(errno);
  }
}

TArquivoInteiro::~TArquivoInteiro() { Fechar(); }

void TArquivoInteiro::Fechar() {
  if (fFd < 0) return;
  if (!fTemp.isEmpty()) ::unlink(QFile::encodeName(fTemp).constData());
  ::close(fFd);
  fFd = -1;
  fTemp.clear();
}

void TArquivoInteiro::Falhar(int Erro) {
  Fechar();
  // Only a file that was there before is said to be kept.
  const bool havia = !fDestino.isEmpty() && ::access(QFile::encodeName(fDestino).constData(), F_OK) == 0;
  throw EVOZaArquivoException(TextoNativo(
      QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.%3")
          .arg(fNome, CausaDaFalha(Erro), havia ? QStringLiteral(" O arquivo anterior foi mantido.") : QString())));
}

void TArquivoInteiro::Gravar(const QByteArray& Dados) {
  if (fFd < 0) Falhar(EBADF);
  qint64 tamanho = Dados.size();
  const qint64 limite = gLimiteGravacao;
  const bool cheio = limite >= 0 && fGravados + tamanho > limite;
  if (cheio) tamanho = std::max<qint64>(0, limite - fGravados);
  const char* p = Dados.constData();
  while (tamanho > 0) {
    const ssize_t n = ::write(fFd, p, size_t(tamanho));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Falhar(n < 0 ? errno : ENOSPC);
    p += n;
    tamanho -= n;
    fGravados += n;
  }
  if (cheio) Falhar(ENOSPC);
}

void TArquivoInteiro::Confirmar() {
  if (fFd < 0) Falhar(EBADF);
  if (::fsync(fFd) != 0 && errno != EINVAL) Falhar(errno);
  if (fTemp.isEmpty()) {
    // The unnamed file gets a name of the program's own, then goes over the target.
    const QByteArray proprio = "/proc/self/fd/" + QByteArray::number(fFd);
    for (int tentativa = 0; fTemp.isEmpty() && tentativa < 100; ++tentativa) {
      const QString nome = NomeTemporario(fDestino);
      if (::linkat(AT_FDCWD, proprio.constData(), AT_FDCWD, QFile::encodeName(nome).constData(), AT_SYMLINK_FOLLOW) == 0)
        fTemp = nome;
      else if (errno != EEXIST)
        Falhar(errno);
    }
    if (fTemp.isEmpty()) Falhar(EEXIST);
  }
  if (::rename(QFile::encodeName(fTemp).constData(), QFile::encodeName(fDestino).constData()) != 0) Falhar(errno);
  fTemp.clear();
  ::close(fFd);
  fFd = -1;
}

namespace {

// "<process>-<eight random letters and digits>", the tail of the name of a
// temporary file or folder of the program's own: the writer's process.
qint64 ProcessoDoTemporario(QStringView resto) {
  const qsizetype traco = resto.indexOf(QLatin1Char('-'));
  if (traco <= 0 || resto.size() - traco - 1 != kAleatorioTemporario) return 0;
  bool numero = false;
  const qint64 pid = resto.left(traco).toLongLong(&numero);
  if (!numero || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
  const bool aleatorio = std::all_of(resto.begin() + traco + 1, resto.end(), [](QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
  });
  return aleatorio ? pid : 0;
}

// Opens the entry without following a link and answers whether its writer is
// gone: its lock is free (a writer at work holds it) and the process of its
// name no longer runs (or is this one), or the entry is older than a minute
// (another process took the number).  Called with gTemporarios held.
bool DeProcessoMorto(const QByteArray& Caminho, qint64 Pid, bool Pasta) {
  const int fd = ::open(Caminho.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (Pasta ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  struct stat st {};
  struct stat sl {};
  const bool tipo = ::fstat(fd, &st) == 0 && (Pasta ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) &&
                    ::lstat(Caminho.constData(), &sl) == 0 && sl.st_ino == st.st_ino && sl.st_dev == st.st_dev;
  bool morto = false;
  if (tipo && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    if (pid_t(Pid) == ::getpid()) {
      morto = true;  // no writer of this process holds it
    } else {
      const bool vivo = ::kill(pid_t(Pid), 0) == 0 || errno == EPERM;
      morto = !vivo || QDateTime::currentSecsSinceEpoch() - qint64(st.st_mtim.tv_sec) > 60;
    }
  }
  ::close(fd);
  return morto;
}

constexpr QLatin1StringView kMarcaPasta(".tarv-pasta-");

}  // namespace

int RemoverTemporariosDe(const QString& Arquivo) {
  const QFileInfo alvo(Arquivo);
  if (alvo.fileName().isEmpty()) return 0;
  const QDir pasta = alvo.absoluteDir();
  const QString prefixo = QLatin1Char('.') + alvo.fileName() + kMarcaTemporario;
  int removidos = 0;
  for (const QString& nome : pasta.entryList({prefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
    const qint64 pid = ProcessoDoTemporario(QStringView(nome).mid(prefixo.size()));
    if (pid == 0) continue;
    const QByteArray caminho = QFile::encodeName(pasta.filePath(nome));
    std::lock_guard<std::mutex> trava(gTemporarios);
    if (DeProcessoMorto(caminho, pid, false) && ::unlink(caminho.constData()) == 0) ++removidos;
  }
  return removidos;
}

TPastaDeGravacao::TPastaDeGravacao(const QString& Pasta) : fPasta(QDir(Pasta).absolutePath()) {
  const QDir destino(fPasta);
  // What a killed run left here goes first.
  for (const QString& nome : destino.entryList({kMarcaPasta + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden)) {
    const qint64 pid = ProcessoDoTemporario(QStringView(nome).mid(kMarcaPasta.size()));
    if (pid == 0) continue;
    std::lock_guard<std::mutex> trava(gTemporarios);
    if (DeProcessoMorto(QFile::encodeName(destino.filePath(nome)), pid, true))
      QDir(destino.filePath(nome)).removeRecursively();
  }
  std::lock_guard<std::mutex> trava(gTemporarios);
  for (int tentativa = 0; fFd < 0 && tentativa < 100; ++tentativa) {
    const QString nome = QFileInfo(NomeTemporario(destino.filePath(QStringLiteral("x")))).fileName();
    // ".x.tarv-tmp-<pid>-<random>" made ".tarv-pasta-<pid>-<random>"
    const QString privada = destino.filePath(kMarcaPasta + nome.mid(2 + kMarcaTemporario.size()));
    if (::mkdir(QFile::encodeName(privada).constData(), 0700) != 0) {
      if (errno == EEXIST) continue;
      throw EVOZaArquivoException(TextoNativo(QStringLiteral("Não foi possível gravar na pasta \"%1\": %2.")
                                                  .arg(fPasta, CausaDaFalha(errno))));
    }
    fPrivada = privada;
    fFd = ::open(QFile::encodeName(privada).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fFd < 0) break;
    ::flock(fFd, LOCK_EX);
  }
  if (fFd < 0) {
    const int erro = errno;
    if (!fPrivada.isEmpty()) QDir(fPrivada).removeRecursively();
    throw EVOZaArquivoException(
        TextoNativo(QStringLiteral("Não foi possível gravar na pasta \"%1\": %2.").arg(fPasta, CausaDaFalha(erro))));
  }
}

TPastaDeGravacao::~TPastaDeGravacao() {
  if (!fPrivada.isEmpty()) QDir(fPrivada).removeRecursively();
  if (fFd >= 0) ::close(fFd);
}

QString TPastaDeGravacao::Caminho(const QString& Nome) const { return QDir(fPrivada).filePath(Nome); }

void TPastaDeGravacao::Publicar(const QStringList& Nomes) {
  for (const QString& nome : Nomes)
    if (::rename(QFile::encodeName(Caminho(nome)).constData(), QFile::encodeName(QDir(fPasta).filePath(nome)).constData()) != 0)
      throw EVOZaArquivoException(TextoNativo(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                                                  .arg(QDir(fPasta).filePath(nome), CausaDaFalha(errno))));
}

void GravarArquivoInteiro(const QString& Arquivo, const QByteArray& Conteudo, QFileDevice::Permissions Permissoes) {
  TArquivoInteiro saida(Arquivo, Permissoes);
  saida.Gravar(Conteudo);
  saida.Confirmar();
}

void GravarArquivo(const QString& Arquivo, const QByteArray& Texto, bool Adicionar, bool NovaLinha,
                   bool CriarPastas) {
  if (Arquivo.isEmpty()) return;
  const bool existe = QFileInfo::exists(Arquivo);
  if (existe && Texto.isEmpty()) return;
  if (!existe && CriarPastas) {
    const QString pasta = QFileInfo(Arquivo).path();
    if (!pasta.isEmpty()) QDir().mkpath(pasta);
  }
  // A device or a pipe is written in place; a file is replaced only whole.
  const bool especial = existe && !QFileInfo(Arquivo).isFile();
  if (!Adicionar && !especial) {
    GravarArquivoInteiro(Arquivo, NovaLinha ? Texto + "\r\n" : Texto);
    return;
  }
  QFile f(Arquivo);
  if (!f.open(Adicionar ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
    throw EVOZaArquivoException(
        TextoNativo(QStringLiteral("Erro ao abrir o arquivo \"%1\" para gravação: %2").arg(Arquivo, f.errorString())));
  // Other writers that lock as we do wait; readers are not held up.
  const int fd = f.handle();
  const bool travado = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
  QByteArray dados = Texto;
  if (NovaLinha) dados += "\r\n";
  const bool ok = f.write(dados) == dados.size() && f.flush();
  const QString erro = f.errorString();
  if (travado) ::flock(fd, LOCK_UN);
  f.close();
  if (!ok)
    throw EVOZaArquivoException(
        TextoNativo(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(Arquivo, erro)));
}

void SobrescreverArquivo(const QString& Arquivo, const QByteArray& Texto) {
  GravarArquivo(Arquivo, Texto, false, false, false);
}

void GravarLog(const QString& Arquivo, const QByteArray& Texto, bool Traduzir) {
  if (Arquivo.isEmpty()) return;
  try {
    const QByteArray linha = Traduzir ? TextoParaAnsi(TraduzirNaoImprimiveis(Texto)) : Texto;
    GravarArquivo(Arquivo, linha, true, true, false);
  } catch (...) {
    // A log write never raises.
  }
}

bool DescarregarBuffersDisco(const QString& Unidade) {
  const QString caminho = Aparar(Unidade);
  if (caminho.isEmpty()) return false;
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::syncfs(fd) == 0;
  ::close(fd);
  return ok;
}

void ExecutarPrograma(const QString& Programa, const QString& Parametros, bool Esperar, int ModoJanela) {
  (void)ModoJanela;  // no windows to show or hide here
  QString programa = Aparar(Programa);
  if (programa.isEmpty()) return;
  const QString parametros = Aparar(Parametros);
  const bool temPasta = programa.contains(QLatin1Char('/'));
  // The child changes to the program's folder before it starts: a relative path must not depend on it.
  if (temPasta) programa = QFileInfo(programa).absoluteFilePath();

  std::vector<QByteArray> args;
  if (!Esperar && temPasta && !QFileInfo(programa).isExecutable()) {
    // Not a program: a document or a link, opened by the desktop's own choice.
    args.push_back("xdg-open");
    args.push_back(QFile::encodeName(programa));
  } else {
    args.push_back(QFile::encodeName(programa));
    for (const QString& a : QProcess::splitCommand(parametros)) args.push_back(a.toLocal8Bit());
  }
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  QByteArray pasta;
  if (Esperar && temPasta) {
    pasta = QFile::encodeName(QFileInfo(programa).path());
    posix_spawn_file_actions_addchdir_np(&acoes, pasta.constData());
  }
  pid_t pid = 0;
  const bool direto = args.front().contains('/');
  const int rc = direto ? posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ)
                        : posix_spawnp(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  if (rc != 0) return;
  const auto aguardar = [pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  };
  if (Esperar)
    aguardar();
  else
    std::thread(aguardar).detach();  // reaps the child when it ends
}

// ---- Files no other user can change ----

namespace {

bool DonoConfiavel(uid_t dono) { return dono == 0 || dono == ::geteuid(); }

// Whether the group has no member but the owner, by the group's list or by
// primary group, and the owner is one of them.  The user database is read
// whole; only one reader at a time walks it.
bool GrupoPrivadoDoDono(gid_t grupo, uid_t dono) {
  long tam = ::sysconf(_SC_GETGR_R_SIZE_MAX);
  std::vector<char> buf(std::size_t(tam > 0 ? tam : 16384));
  struct group gr {};
  struct group* achado = nullptr;
  int rc = 0;
  while ((rc = ::getgrgid_r(grupo, &gr, buf.data(), buf.size(), &achado)) == ERANGE) buf.resize(buf.size() * 2);
  if (rc != 0 || !achado) return false;
  bool membro = false;
  std::vector<char> bufUsuario(16384);
  for (char** nome = gr.gr_mem; nome && *nome; ++nome) {
    struct passwd pw {};
    struct passwd* usuario = nullptr;
    while ((rc = ::getpwnam_r(*nome, &pw, bufUsuario.data(), bufUsuario.size(), &usuario)) == ERANGE)
      bufUsuario.resize(bufUsuario.size() * 2);
    if (rc != 0 || !usuario || usuario->pw_uid != dono) return false;
    membro = true;
  }
  static std::mutex leitura;
  const std::lock_guard<std::mutex> trava(leitura);
  ::setpwent();
  bool privado = true;
  for (;;) {
    struct passwd pw {};
    struct passwd* usuario = nullptr;
    rc = ::getpwent_r(&pw, bufUsuario.data(), bufUsuario.size(), &usuario);
    if (rc == ERANGE) {
      bufUsuario.resize(bufUsuario.size() * 2);
      continue;
    }
    if (rc != 0 || !usuario) break;
    if (usuario->pw_gid != grupo) continue;
    if (usuario->pw_uid != dono) {
      privado = false;
      break;
    }
    membro = true;
  }
  ::endpwent();
  return privado && membro;
}

// What the access list of a file or folder lets others do.
enum class TAcessoOutros { Fechado, Aberto, Ilegivel };

// Whether an entry of the access list grants writing (through the mask
// when the entry is one the mask limits).
bool PermiteEscrita(acl_entry_t entrada, bool limitadaPelaMascara, bool mascaraEscreve) {
  acl_permset_t permissoes = nullptr;
  if (::acl_get_permset(entrada, &permissoes) != 0) return true;
  return ::acl_get_perm(permissoes, ACL_WRITE) == 1 && (!limitadaPelaMascara || mascaraEscreve);
}

// Whether a user other than root and the program's own can write to the
// file or folder at caminho (whose status is s).  The access list is read
// whole: a named user or group, the owning group and the others, each
// through the mask; the permission bits alone where the file system keeps
// no access lists.  Writable by the owner's private group is not open.
TAcessoOutros AcessoDeOutros(const QString& caminho, const struct stat& s) {
  if (s.st_mode & S_IWOTH) return TAcessoOutros::Aberto;
  acl_t lista = ::acl_get_file(QFile::encodeName(caminho).constData(), ACL_TYPE_ACCESS);
  if (!lista) {
    if (errno != ENOTSUP && errno != ENOSYS) return TAcessoOutros::Ilegivel;
    return (s.st_mode & S_IWGRP) && !GrupoPrivadoDoDono(s.st_gid, s.st_uid) ? TAcessoOutros::Aberto
                                                                            : TAcessoOutros::Fechado;
  }
  const std::unique_ptr<void, int (*)(void*)> liberar(lista, ::acl_free);
  // The mask first: it limits every entry but the owner's and the others'.
  bool mascaraEscreve = true;
  acl_entry_t entrada = nullptr;
  int rc = ::acl_get_entry(lista, ACL_FIRST_ENTRY, &entrada);
  for (; rc == 1; rc = ::acl_get_entry(lista, ACL_NEXT_ENTRY, &entrada)) {
    acl_tag_t tipo = ACL_UNDEFINED_TAG;
    if (::acl_get_tag_type(entrada, &tipo) != 0) return TAcessoOutros::Ilegivel;
    if (tipo == ACL_MASK) mascaraEscreve = PermiteEscrita(entrada, false, true);
  }
  if (rc != 0) return TAcessoOutros::Ilegivel;
  rc = ::acl_get_entry(lista, ACL_FIRST_ENTRY, &entrada);
  for (; rc == 1; rc = ::acl_get_entry(lista, ACL_NEXT_ENTRY, &entrada)) {
    acl_tag_t tipo = ACL_UNDEFINED_TAG;
    if (::acl_get_tag_type(entrada, &tipo) != 0) return TAcessoOutros::Ilegivel;
    switch (tipo) {
      case ACL_USER: {
        if (!PermiteEscrita(entrada, true, mascaraEscreve)) break;
        auto* usuario = static_cast<uid_t*>(::acl_get_qualifier(entrada));
        if (!usuario) return TAcessoOutros::Ilegivel;
        const uid_t u = *usuario;
        ::acl_free(usuario);
        if (u != s.st_uid && !DonoConfiavel(u)) return TAcessoOutros::Aberto;
        break;
      }
      case ACL_GROUP_OBJ:
        if (PermiteEscrita(entrada, true, mascaraEscreve) && !GrupoPrivadoDoDono(s.st_gid, s.st_uid))
          return TAcessoOutros::Aberto;
        break;
      case ACL_GROUP: {
        if (!PermiteEscrita(entrada, true, mascaraEscreve)) break;
        auto* grupo = static_cast<gid_t*>(::acl_get_qualifier(entrada));
        if (!grupo) return TAcessoOutros::Ilegivel;
        const gid_t g = *grupo;
        ::acl_free(grupo);
        if (!GrupoPrivadoDoDono(g, s.st_uid)) return TAcessoOutros::Aberto;
        break;
      }
      case ACL_OTHER:
        if (PermiteEscrita(entrada, false, true)) return TAcessoOutros::Aberto;
        break;
      default:  // the owner's own entry, and the mask read above
        break;
    }
  }
  return rc == 0 ? TAcessoOutros::Fechado : TAcessoOutros::Ilegivel;
}

QStringList NomesDoCaminho(const QString& caminho) { return caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

QString NaPasta(const QString& pasta, const QString& nome) {
  return pasta == QLatin1String("/") ? pasta + nome : pasta + QLatin1Char('/') + nome;
}

}  // namespace

TConferenciaCaminho ConferirCaminho(const QString& Caminho) {
  TConferenciaCaminho r;
  const auto falha = [&r](TRecusaCaminho recusa, const QString& caminho, bool pasta) {
    r.Recusa = recusa;
    r.Caminho = caminho;
    r.Pasta = pasta;
    return r;
  };
  if (!Caminho.startsWith(QLatin1Char('/'))) return falha(TRecusaCaminho::Relativo, Caminho, false);
  // The folder reached so far (no link in it), with its status, and the
  // names still to go through.
  QString pasta = QStringLiteral("/");
  struct stat sp {};
  if (::stat("/", &sp) != 0) return falha(TRecusaCaminho::NaoEncontrado, pasta, true);
  QStringList faltam = NomesDoCaminho(Caminho);
  int links = 0;
  while (!faltam.isEmpty()) {
    const QString nome = faltam.takeFirst();
    if (nome == QLatin1String(".")) continue;
    if (nome == QLatin1String("..")) {
      pasta = QFileInfo(pasta).path();
      if (::stat(QFile::encodeName(pasta).constData(), &sp) != 0) return falha(TRecusaCaminho::NaoEncontrado, pasta, true);
      continue;
    }
    const QString entrada = NaPasta(pasta, nome);
    struct stat se {};
    const bool existe = ::lstat(QFile::encodeName(entrada).constData(), &se) == 0;
    // Whoever can change this folder can swap the entry, unless the folder
    // is sticky and the entry is root's or the program's user's.
    if (!DonoConfiavel(sp.st_uid)) return falha(TRecusaCaminho::DeOutroUsuario, pasta, true);
    const bool entradaProtegida = (sp.st_mode & S_ISVTX) && existe && DonoConfiavel(se.st_uid);
    if (!entradaProtegida) {
      const TAcessoOutros acesso = AcessoDeOutros(pasta, sp);
      // An access list that cannot be read cannot show that the folder is closed.
      if (acesso != TAcessoOutros::Fechado) return falha(TRecusaCaminho::Aberto, pasta, true);
    }
    if (!existe) return falha(TRecusaCaminho::NaoEncontrado, Caminho, false);
    if (S_ISLNK(se.st_mode)) {
      // What the link leads to is gone through from here (or from the root),
      // before the names after it.
      if (++links > 40) return falha(TRecusaCaminho::NaoEncontrado, Caminho, false);
      QByteArray destino(4096, '\0');
      const ssize_t n = ::readlink(QFile::encodeName(entrada).constData(), destino.data(), std::size_t(destino.size()));
      if (n <= 0 || n >= destino.size()) return falha(TRecusaCaminho::NaoEncontrado, Caminho, false);
      const QString alvo = QFile::decodeName(destino.left(n));
      if (alvo.startsWith(QLatin1Char('/'))) {
        pasta = QStringLiteral("/");
        if (::stat("/", &sp) != 0) return falha(TRecusaCaminho::NaoEncontrado, pasta, true);
      }
      faltam = NomesDoCaminho(alvo) + faltam;
      continue;
    }
    if (!faltam.isEmpty() && !S_ISDIR(se.st_mode)) return falha(TRecusaCaminho::NaoEncontrado, Caminho, false);
    pasta = entrada;
    sp = se;
  }
  // The file (or folder) itself.
  if (!DonoConfiavel(sp.st_uid)) return falha(TRecusaCaminho::DeOutroUsuario, pasta, false);
  if (AcessoDeOutros(pasta, sp) != TAcessoOutros::Fechado) return falha(TRecusaCaminho::Aberto, pasta, false);
  // A name ending in a separator stands for a folder.
  if (Caminho.endsWith(QLatin1Char('/')) && !S_ISDIR(sp.st_mode))
    return falha(TRecusaCaminho::NaoEncontrado, Caminho, false);
  r.Caminho = pasta;
  r.Arquivo = S_ISREG(sp.st_mode);
  return r;
}

// ---- Shared libraries ----

bool BibliotecaSegura(const QString& Caminho, QString* Motivo) {
  const auto recusar = [Motivo](const QString& m) {
    if (Motivo) *Motivo = m;
    return false;
  };
  if (Caminho.isEmpty()) return recusar(QStringLiteral("O caminho da biblioteca deve ser absoluto: \"\"."));
  if (Caminho.size() > 1 && Caminho.endsWith(QLatin1Char('/')))
    return recusar(QStringLiteral("O caminho da biblioteca \"%1\" termina com uma barra, como o de uma pasta: informe o "
                                  "caminho do arquivo da biblioteca, sem a barra no fim.")
                       .arg(Caminho));
  const TConferenciaCaminho c = ConferirCaminho(Caminho);
  switch (c.Recusa) {
    case TRecusaCaminho::Nenhuma:
      if (!c.Arquivo) return recusar(QStringLiteral("Biblioteca não encontrada: \"%1\".").arg(Caminho));
      if (Motivo) Motivo->clear();
      return true;
    case TRecusaCaminho::Relativo:
      return recusar(QStringLiteral("O caminho da biblioteca deve ser absoluto: \"%1\".").arg(Caminho));
    case TRecusaCaminho::NaoEncontrado:
      return recusar(c.Pasta ? QStringLiteral("A pasta das bibliotecas \"%1\" não pode ser conferida.").arg(c.Caminho)
                             : QStringLiteral("Biblioteca não encontrada: \"%1\".").arg(Caminho));
    case TRecusaCaminho::DeOutroUsuario:
      return recusar((c.Pasta ? QStringLiteral("A pasta das bibliotecas \"%1\" pertence a outro usuário; a biblioteca "
                                               "deve estar em pastas do administrador (root) ou do usuário do programa.")
                              : QStringLiteral("A biblioteca \"%1\" pertence a outro usuário; só é carregada uma "
                                               "biblioteca do administrador (root) ou do usuário do programa."))
                         .arg(c.Caminho));
    case TRecusaCaminho::Aberto:
      return recusar((c.Pasta ? QStringLiteral("A pasta das bibliotecas \"%1\" pode ser alterada por outros usuários; "
                                               "corrija as permissões da pasta.")
                              : QStringLiteral("A biblioteca \"%1\" pode ser alterada por outros usuários; corrija as "
                                               "permissões do arquivo."))
                         .arg(c.Caminho));
  }
  return recusar(QStringLiteral("Biblioteca não encontrada: \"%1\".").arg(Caminho));
}

bool CarregarFuncaoDLL(const QString& Biblioteca, const QString& Funcao, void*& Ponteiro, QString* Erro) {
  Ponteiro = nullptr;
  const auto falha = [&](const QString& msg) {
    if (Erro) *Erro = TextoNativo(msg);
    return false;
  };
  const QString nome = Aparar(Biblioteca);
  if (!nome.startsWith(QLatin1Char('/')))
    return falha(QStringLiteral("Biblioteca \"%1\" recusada: informe o caminho completo do arquivo.").arg(nome));
  QString motivo;
  if (!BibliotecaSegura(nome, &motivo)) return falha(QStringLiteral("Biblioteca recusada. ") + motivo);
  void* h = ::dlopen(QFile::encodeName(nome).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!h)
    return falha(QStringLiteral("Não foi possível carregar a biblioteca \"%1\": %2")
                     .arg(nome, QString::fromLocal8Bit(::dlerror())));
  ::dlerror();
  void* f = ::dlsym(h, Funcao.toLatin1().constData());
  if (!f) return falha(QStringLiteral("Função \"%1\" não encontrada na biblioteca \"%2\".").arg(Funcao, nome));
  Ponteiro = f;
  if (Erro) Erro->clear();
  return true;
}

bool DescarregarDLL(const QString& Biblioteca) {
  const QString nome = Aparar(Biblioteca);
  if (nome.isEmpty() || !nome.startsWith(QLatin1Char('/'))) return true;
  void* h = ::dlopen(QFile::encodeName(nome).constData(), RTLD_NOW | RTLD_NOLOAD);
  if (!h) return true;
  ::dlclose(h);  // the reference just taken
  return ::dlclose(h) == 0;
}

int BlockInput(int Bloquear) {
  (void)Bloquear;
  return 0;
}

TBlockInput xBlockInput = nullptr;
bool bBlockInputCarregado = false;

void CarregarBlockInput() {
  if (bBlockInputCarregado) return;
  xBlockInput = &BlockInput;
  bBlockInputCarregado = true;
}

// ---- Code pages ----

QByteArray WideParaCodePage(const QString& Texto, int CodePage) {
  if (EhCp1252(CodePage)) return TextoParaAnsi(Texto);
  if (CodePage == 65001) return Texto.toUtf8();
  const QByteArray nome = NomeIconv(CodePage);
  if (nome.isEmpty()) return QByteArray();
  TIconv& cv = IconvDaThread(nome, "UTF-8");
  if (!cv.ok()) return QByteArray();
  return cv.Converter(Texto.toUtf8(), [](const char* src, size_t, QByteArray& troca) {
    troca = "?";
    return TamanhoSequenciaUtf8(uint8_t(*src));
  });
}

QString CodePageParaWide(const QByteArray& Texto, int CodePage) {
  if (EhCp1252(CodePage)) return AnsiParaTexto(Texto);
  const QByteArray nome = NomeIconv(CodePage);
  if (nome.isEmpty()) return QString();
  TIconv& cv = IconvDaThread("UTF-8", nome);
  if (!cv.ok()) return QString();
  const QByteArray utf8 = cv.Converter(Texto, [](const char*, size_t, QByteArray& troca) {
    troca = "\xEF\xBF\xBD";  // U+FFFD
    return size_t(1);
  });
  return QString::fromUtf8(utf8);
}

namespace {

// Code pages in which every character is one byte and a byte means the same
// wherever it stands: a text converted between two of them (or into UTF-8)
// is the concatenation of its bytes converted one by one.
bool PaginaDeUmByte(int cp) {
  switch (cp) {
    case 0:
    case 1:
    case 437:
    case 850:
    case 852:
    case 857:
    case 860:
    case 861:
    case 863:
    case 865:
    case 866:
    case 10000:
    case 20127:
    case 20866:
    case 21866:
    case 28603:
    case 28605: return true;
    default: break;
  }
  return (cp >= 1250 && cp <= 1258) || (cp >= 28591 && cp <= 28599);
}

// What each of the 256 bytes becomes, worked out once per thread by the
// conversion itself; not usable when some byte gives nothing (a code page
// the machine cannot convert).
struct TTabelaCodePage {
  bool Usavel = true;
  bool UmByte = true;  // every byte gives exactly one byte
  char Byte[256] = {};
  QByteArray Bytes[256];
};

const TTabelaCodePage& TabelaCodePage(int Destino, int Origem) {
  thread_local std::map<std::pair<int, int>, std::unique_ptr<TTabelaCodePage>> tabelas;
  auto& t = tabelas[{Destino, Origem}];
  if (!t) {
    t = std::make_unique<TTabelaCodePage>();
    for (int b = 0; b < 256 && t->Usavel; ++b) {
      const QByteArray r = WideParaCodePage(CodePageParaWide(QByteArray(1, char(b)), Origem), Destino);
      t->Usavel = !r.isEmpty();
      t->UmByte = t->UmByte && r.size() == 1;
      t->Bytes[b] = r;
      if (r.size() == 1) t->Byte[b] = r.at(0);
    }
  }
  return *t;
}

}  // namespace

QByteArray ConverterCodePage(const QByteArray& Texto, int Destino, int Origem) {
  if (!Texto.isEmpty() && PaginaDeUmByte(Origem) && (PaginaDeUmByte(Destino) || Destino == 65001)) {
    const TTabelaCodePage& t = TabelaCodePage(Destino, Origem);
    if (t.Usavel) {
      const auto* in = reinterpret_cast<const uint8_t*>(Texto.constData());
      const qsizetype n = Texto.size();
      if (t.UmByte) {
        QByteArray r(n, Qt::Uninitialized);
        char* out = r.data();
        for (qsizetype i = 0; i < n; ++i) out[i] = t.Byte[in[i]];
        return r;
      }
      QByteArray r;
      r.reserve(n * 2);
      for (qsizetype i = 0; i < n; ++i) r += t.Bytes[in[i]];
      return r;
    }
  }
  return WideParaCodePage(CodePageParaWide(Texto, Origem), Destino);
}

QByteArray ConverterCodePage(QByteArray&& Texto, int Destino, int Origem) {
  if (!Texto.isEmpty() && PaginaDeUmByte(Origem) && PaginaDeUmByte(Destino)) {
    const TTabelaCodePage& t = TabelaCodePage(Destino, Origem);
    if (t.Usavel && t.UmByte) {
      QByteArray r = std::move(Texto);
      char* p = r.data();
      const qsizetype n = r.size();
      for (qsizetype i = 0; i < n; ++i) p[i] = t.Byte[static_cast<uint8_t>(p[i])];
      return r;
    }
  }
  return ConverterCodePage(static_cast<const QByteArray&>(Texto), Destino, Origem);
}

// ---- Splitting and INI contents ----

QChar DetectarSeparador(const QString& Texto, const QString& Candidatos) {
  const QString candidatos = Candidatos.isEmpty() ? QStringLiteral(";,|") : Candidatos;
  for (QChar c : candidatos)
    if (Texto.contains(c)) return c;
  return QLatin1Char(' ');
}

namespace {

// The quoted field at pos (on the opening quote); pos ends after the closing quote.
QString CampoEntreAspas(const QString& t, qsizetype& pos, QChar aspas) {
  QString r;
  ++pos;
  while (pos < t.size()) {
    const QChar c = t.at(pos);
    if (c == aspas) {
      if (pos + 1 < t.size() && t.at(pos + 1) == aspas) {
        r += aspas;
        pos += 2;
        continue;
      }
      ++pos;
      break;
    }
    r += c;
    ++pos;
  }
  return r;
}

int Dividir(const QString& t, QChar delim, QStringList& lista, QChar aspas, bool pularBrancos) {
  int n = 0;
  qsizetype pos = 0;
  while (pos < t.size()) {
    QString item;
    if (t.at(pos) == aspas) {
      item = CampoEntreAspas(t, pos, aspas);
    } else {
      const qsizetype fim = t.indexOf(delim, pos);
      const qsizetype ate = fim < 0 ? t.size() : fim;
      item = t.mid(pos, ate - pos);
      pos = ate;
    }
    lista << item;
    ++n;
    if (pos < t.size() && t.at(pos) == delim) {
      if (pos + 1 == t.size()) {
        lista << QString();
        ++n;
      }
      ++pos;
      if (pularBrancos)
        while (pos < t.size() && t.at(pos).unicode() >= 1 && t.at(pos).unicode() <= 32) ++pos;
    }
  }
  return n;
}

}  // namespace

int DividirTexto(const QString& Texto, QChar Delimitador, QStringList& Lista, QChar Aspas) {
  if (Texto.isEmpty()) return 0;
  return Dividir(Texto, Delimitador, Lista, Aspas, false);
}

void DividirTextoAspas(const QString& Texto, QStringList& Lista, QChar Aspas, QChar Delimitador) {
  Lista.clear();
  Dividir(Texto, Delimitador, Lista, Aspas, true);
}

bool TIniMemoria::Procurar(const QString& Secao, const QString& Chave, QString* Valor) const {
  bool naSecao = false;
  for (const QString& bruta : fLinhas) {
    const QString linha = Aparar(bruta);
    if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
      naSecao = Aparar(linha.mid(1, linha.size() - 2)).compare(Secao, Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!naSecao) continue;
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual <= 0) continue;
    if (Aparar(linha.left(igual)).compare(Chave, Qt::CaseInsensitive) != 0) continue;
    if (Valor) *Valor = Aparar(linha.mid(igual + 1));
    return true;
  }
  return false;
}

bool TIniMemoria::SecaoExiste(const QString& Secao) const {
  return Secoes().contains(Secao, Qt::CaseInsensitive);
}

QStringList TIniMemoria::Secoes() const {
  QStringList r;
  for (const QString& bruta : fLinhas) {
    const QString linha = Aparar(bruta);
    if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']')))
      r << Aparar(linha.mid(1, linha.size() - 2));
  }
  return r;
}

QStringList TIniMemoria::Chaves(const QString& Secao) const {
  QStringList r;
  bool naSecao = false;
  for (const QString& bruta : fLinhas) {
    const QString linha = Aparar(bruta);
    if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
      naSecao = Aparar(linha.mid(1, linha.size() - 2)).compare(Secao, Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (naSecao && igual > 0) r << Aparar(linha.left(igual));
  }
  return r;
}

bool TIniMemoria::ValorExiste(const QString& Secao, const QString& Chave) const {
  return Procurar(Secao, Chave, nullptr);
}

QString TIniMemoria::LerTexto(const QString& Secao, const QString& Chave, const QString& Padrao) const {
  QString v;
  return Procurar(Secao, Chave, &v) ? v : Padrao;
}

int TIniMemoria::LerInteiro(const QString& Secao, const QString& Chave, int Padrao) const {
  QString v;
  if (!Procurar(Secao, Chave, &v)) return Padrao;
  bool ok = false;
  const int n = v.toInt(&ok);
  return ok ? n : Padrao;
}

bool TIniMemoria::LerBooleano(const QString& Secao, const QString& Chave, bool Padrao) const {
  QString v;
  if (!Procurar(Secao, Chave, &v)) return Padrao;
  if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const int n = v.toInt(&ok);
  return ok ? n != 0 : Padrao;
}

void CarregarIni(const QByteArray& Valor, TIniMemoria& Ini, bool EscapesPorLinha) {
  const QString nome = AnsiParaTexto(Valor);
  if (!Valor.contains('\n') && !Valor.isEmpty() && ExistemArquivos(nome)) {
    // A regular file under the cap of the files from outside, read in pieces.
    const QByteArray dados = LerArquivoExterno(nome);
    const QString texto = dados.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(dados.mid(3)) : AnsiParaTexto(dados);
    Ini.SetLinhas(QuebrarLinhas(texto));
    return;
  }
  if (!EscapesPorLinha) {
    Ini.SetLinhas(QuebrarLinhas(AnsiParaTexto(DesescaparBinario(Valor))));
    return;
  }
  // Cut at the text's own line breaks first, so that an escaped break stays in its line.
  QStringList linhas;
  CortarLinhasBytes(Valor, [&](qsizetype Inicio, qsizetype Tamanho) {
    linhas << AnsiParaTexto(DesescaparBinario(Valor.mid(Inicio, Tamanho)));
  });
  Ini.SetLinhas(linhas);
}

namespace {

// Whether "\x" occurs (the escape DesescaparBinario looks for): a search
// for the backslash, which few lines hold.
bool TemEscapeBinario(QByteArrayView Texto) {
  const char* t = Texto.data();
  const char* const fim = t + Texto.size();
  while (t < fim) {
    const auto* barra = static_cast<const char*>(std::memchr(t, '\\', size_t(fim - t)));
    if (!barra || barra + 1 >= fim) return false;
    if (barra[1] == 'x') return true;
    t = barra + 1;
  }
  return false;
}

}  // namespace

void CarregarLinhasIni(const QByteArray& Valor, TLinhasIni& Linhas) {
  Linhas.Texto.clear();
  Linhas.Fins.clear();
  // A file name (the test CarregarIni makes, the name decoded only for a
  // text without line feeds): the file's lines as CarregarIni reads them.
  if (!Valor.contains('\n') && !Valor.isEmpty() && ExistemArquivos(AnsiParaTexto(Valor))) {
    TIniMemoria ini;
    CarregarIni(Valor, ini, true);
    for (const QString& l : ini.Linhas()) {
      Linhas.Texto += l;
      Linhas.Fins.push_back(Linhas.Texto.size());
    }
    return;
  }
  // An escape gives one byte for four: the text takes at most a character
  // a byte, decoded in place line by line.
  Linhas.Texto.resize(Valor.size());
  QChar* const inicioTexto = Linhas.Texto.data();
  QChar* fim = inicioTexto;
  CortarLinhasBytes(Valor, [&](qsizetype Inicio, qsizetype Tamanho) {
    const QByteArrayView linha(Valor.constData() + Inicio, Tamanho);
    if (TemEscapeBinario(linha))
      fim = DecodificarAnsiEm(DesescaparBinario(linha.toByteArray()), fim);
    else
      fim = DecodificarAnsiEm(linha, fim);
    Linhas.Fins.push_back(fim - inicioTexto);
  });
  Linhas.Texto.truncate(fim - inicioTexto);
}

// ---- Files from outside ----

namespace {

constexpr qint64 kTamanhoMaximoPadrao = qint64(64) * 1024 * 1024;
std::atomic<qint64> gTamanhoMaximoExterno{kTamanhoMaximoPadrao};

QString MiB(qint64 bytes) {
  return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', bytes % (1024 * 1024) == 0 ? 0 : 1) +
         QStringLiteral(" MiB");
}

[[noreturn]] void RecusarExterno(const QString& Nome, const QString& Motivo) {
  throw EVOZaArquivoException(QString::fromUtf8("O arquivo \"%1\" não pode ser lido: %2").arg(Nome, Motivo));
}

[[noreturn]] void RecusarTamanho(const QString& Nome, qint64 Limite) {
  RecusarExterno(Nome, QString::fromUtf8("passa do tamanho máximo de %1 para arquivos recebidos. Confira se é o "
                                         "arquivo certo ou aumente o limite nas configurações.")
                           .arg(MiB(Limite)));
}

// Reads Stream up to Limite bytes; one more byte refuses it.
QByteArray LerAteOLimite(QIODevice& Stream, const QString& Nome, qint64 Limite) {
  QByteArray dados;
  const qint64 previsto = Stream.isSequential() ? 0 : Stream.size() - Stream.pos();
  if (previsto > Limite) RecusarTamanho(Nome, Limite);
  if (previsto > 0) dados.reserve(qsizetype(previsto));
  char bloco[64 * 1024];
  for (;;) {
    const qint64 n = Stream.read(bloco, sizeof bloco);
    if (n < 0) RecusarExterno(Nome, Stream.errorString());
    if (n == 0) break;
    if (dados.size() + n > Limite) RecusarTamanho(Nome, Limite);
    dados.append(bloco, qsizetype(n));
  }
  return dados;
}

}  // namespace

void DefinirTamanhoMaximoArquivoExterno(qint64 Bytes) {
  gTamanhoMaximoExterno = Bytes > 0 ? Bytes : kTamanhoMaximoPadrao;
}

qint64 TamanhoMaximoArquivoExterno() { return gTamanhoMaximoExterno; }

namespace {

// A regular file opened for reading without waiting for a writer (a FIFO)
// and checked on the descriptor itself, so that the name cannot be swapped
// in between; SemLink refuses a link at the name.  Gives the descriptor
// (blocking again) and its size.
int AbrirRegular(const QString& Arquivo, bool SemLink, qint64& Tamanho) {
  const int fd = ::open(QFile::encodeName(Arquivo).constData(),
                        O_RDONLY | O_NONBLOCK | O_CLOEXEC | (SemLink ? O_NOFOLLOW : 0));
  if (fd < 0) {
    const int erro = errno;
    RecusarExterno(Arquivo, erro == ENOENT  ? QString::fromUtf8("arquivo não encontrado.")
                            : erro == ELOOP ? QString::fromUtf8("é um atalho (link) para outro arquivo.")
                                            : QString::fromUtf8("não foi possível abri-lo (%1).")
                                                  .arg(QString::fromLocal8Bit(std::strerror(erro))));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    RecusarExterno(Arquivo, S_ISDIR(st.st_mode) ? QString::fromUtf8("é uma pasta, não um arquivo.")
                                                : QString::fromUtf8("não é um arquivo comum (dispositivo, fila ou "
                                                                    "soquete)."));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  Tamanho = qint64(st.st_size);
  return fd;
}

}  // namespace

QByteArray LerArquivoExterno(const QString& Arquivo) {
  qint64 tamanho = 0;
  const int fd = AbrirRegular(Arquivo, false, tamanho);
  const qint64 limite = TamanhoMaximoArquivoExterno();
  if (tamanho > limite) {
    ::close(fd);
    RecusarTamanho(Arquivo, limite);
  }
  QFile f;
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    RecusarExterno(Arquivo, f.errorString());
  }
  return LerAteOLimite(f, Arquivo, limite);
}

QByteArray LerInicioArquivoRegular(const QString& Arquivo, qint64 Limite, bool* Cortado) {
  qint64 tamanho = 0;
  const int fd = AbrirRegular(Arquivo, true, tamanho);
  QByteArray dados;
  dados.reserve(qsizetype(std::clamp<qint64>(tamanho, 0, Limite)));
  char bloco[64 * 1024];
  bool cortado = false;
  for (;;) {
    const qint64 falta = Limite - dados.size();
    // One byte beyond the limit tells a longer file from one of the limit's size.
    const ssize_t n = ::read(fd, bloco, size_t(std::min<qint64>(qint64(sizeof bloco), falta + 1)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int erro = errno;
      ::close(fd);
      RecusarExterno(Arquivo, QString::fromLocal8Bit(std::strerror(erro)));
    }
    if (n == 0) break;
    if (n > falta) {
      dados.append(bloco, qsizetype(falta));
      cortado = true;
      break;
    }
    dados.append(bloco, qsizetype(n));
  }
  ::close(fd);
  if (Cortado) *Cortado = cortado;
  return dados;
}

QByteArray LerStreamExterno(QIODevice& Stream, const QString& Nome) {
  if (!Stream.isSequential()) Stream.seek(0);
  return LerAteOLimite(Stream, Nome, TamanhoMaximoArquivoExterno());
}
