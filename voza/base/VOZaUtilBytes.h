#pragma once
// VOZaUtil, byte, file and code-page routines: bits and binary digits, packed
// BCD, integers as little- and big-endian bytes, hexadecimal, readable names of
// control characters for logs, escapes of binary bytes, a cyclic XOR, byte
// sums and CRC-16, folder and file helpers, log lines, running programs,
// functions from shared libraries, code-page conversions, splitting delimited
// text and loading INI contents.
//
// Byte text is QByteArray (Windows-1252 or raw bytes); integers are 32-bit
// unless a routine says otherwise.  Paths use "/" (backslashes of old
// settings are accepted where a routine says so).

#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilNumeros.h"  // EVOZaConversaoException
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QByteArray>
#include <QtCore/QChar>
#include <QtCore/QFileDevice>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>


// A file or folder routine that failed ("Erro ao apagar: ...", file writes).
TARV_DECLARE_EXCEPTION(EVOZaArquivoException, Exception)

// ---- Bits and numbers as bytes ----

// Whether bit Bit (0-31) of Valor is set.
bool TestarBit(int32_t Valor, int Bit);
// Sets bit Bit (0-31) of Valor in place.
void LigarBit(int32_t& Valor, int Bit);
// Digitos characters "0"/"1", most significant first; a negative value gives all "0".
QString IntParaBinario(int32_t Valor, int Digitos);
// Binary digits to a number ("1" adds 2^k at distance k from the right; anything else counts 0).
int32_t BinarioParaInt(const QString& Binario);
// Packed BCD to digits: high nibble, then low nibble of each byte.
QString BCDParaTexto(const QByteArray& BCD);
// Valor in Bytes bytes, least significant first.
QByteArray IntParaBytesLE(int64_t Valor, int Bytes);
// The bytes as an unsigned little-endian number (at most 4 meaningful); 0 for none.
int64_t BytesLEParaInt(const QByteArray& Bytes);
// Valor in Bytes bytes, most significant first.
QByteArray IntParaBytesBE(int64_t Valor, int Bytes);
// The bytes as an unsigned big-endian number (the last 4 meaningful); 0 for none.
int64_t BytesBEParaInt(const QByteArray& Bytes);
// Trims, then each pair of hexadecimal digits becomes a byte (an odd last digit
// is ignored); raises EVOZaConversaoException on a pair that is not hexadecimal.
QByteArray HexParaBytes(const QString& Hex);
// HexParaBytes answering false instead of raising (Bytes cleared first, set on success).
bool TentarHexParaBytes(const QString& Hex, QByteArray& Bytes);
// HexParaBytes, or Padrao when it fails.
QByteArray HexParaBytesDef(const QString& Hex, const QByteArray& Padrao);
// Two upper-case hexadecimal digits per byte.
QString BytesParaHex(const QByteArray& Bytes);

// ---- Control characters, escapes and checks ----

// Readable form for logs: "[STX]", "[7]" and so on.
QString TraduzirNaoImprimiveis(const QByteArray& Bytes);
// "#code" of each byte, joined by ",".
QString BytesParaCodigos(const QByteArray& Bytes);
// "#n" becomes the single byte n mod 256; anything else is left as it is.
void CodigoParaCaractere(QByteArray& Codigo);
// The inverse of BytesParaCodigos.
QByteArray CodigosParaBytes(const QString& Codigos);
// Bytes below 32 or above 127 as "\xHH".
QByteArray EscaparBinario(const QByteArray& Bytes);
// "\xHH" back to the byte.
QByteArray DesescaparBinario(const QByteArray& Texto);
// Cyclic XOR with the key; a byte equal to its key byte is left as it is.
QByteArray CodificarXOR(const QByteArray& Texto, const QByteArray& Chave);
// Sum of the byte values.
int SomaBytes(const QByteArray& Bytes);
// One byte of the reflected CRC-16 (polynomial A001).
void AtualizarCRC16(uint8_t B, uint16_t& CRC);
// CRC-16/ARC of the bytes ("123456789" gives BB3D).
uint16_t CalcularCRC16(const QByteArray& Bytes);

// ---- Folders and files ----

// The folder of the running program, with a trailing "/".
QString PastaAplicacao();
// The program's folder: where the program and its components keep the files
// they write (company files, logs, backups, pictures, printed documents,
// devices' memory files), without a trailing "/".  The installation setting
// TARV_PASTA_PROGRAMA of the environment when it is set; otherwise the
// executable's folder when the program may write there; otherwise the user's
// own folder "tarvpdv" in the XDG data home (~/.local/share/tarvpdv).  A
// folder other than the executable's is created when missing.
QString PastaDoPrograma();
// Trims; a non-empty path not ending with "/" (or "\") gets "/".
QString PastaComBarra(const QString& Pasta);
// Trims, then removes every trailing "\" and "/".
QString PastaSemBarra(const QString& Pasta);
// Fills Lista with the entries matching Mascara.  TipoOrdenacao: 0 as the
// system gives them, 1 by date, 2 by name; Ordem 2 is descending.
void ListarArquivos(const QString& Mascara, QStringList& Lista, bool ComPasta = true, int TipoOrdenacao = 0,
                    int Ordem = 1);
// Makes sure Pasta is a folder of this user alone: created with mode 0700
// when missing; an existing one must be a real folder (not a link) owned by
// this user, and loses any access of others.  False when it cannot be so.
bool GarantirPastaPrivada(const QString& Pasta);
// Whether any entry (file or folder) matches Mascara.
bool ExistemArquivos(const QString& Mascara);
// Deletes every entry matching Mascara; raises "Erro ao apagar: " + folder + name when asked.
void ApagarArquivos(const QString& Mascara, bool GerarErro = true);
// Copies a file; answers whether it worked (FalharSeExistir: an existing target fails).
bool CopiarArquivo(const QString& Origem, const QString& Destino, bool FalharSeExistir = false);
// A file written whole: the bytes go to a temporary file in the target's
// folder, every write is checked, and only Confirmar puts that file over the
// target (one rename).  Until then, and whenever anything fails, the old file
// stays as it was; an object destroyed unconfirmed leaves no temporary file.
// Failures raise EVOZaArquivoException "Não foi possível gravar o arquivo
// "name": cause." (in Portuguese) + " O arquivo anterior foi mantido." when one was there.
// Permissoes, when given, are those of the new file; otherwise an existing
// file keeps its own.
class TArquivoInteiro {
 public:
  explicit TArquivoInteiro(const QString& Arquivo, QFileDevice::Permissions Permissoes = {});
  ~TArquivoInteiro();
  TArquivoInteiro(const TArquivoInteiro&) = delete;
  TArquivoInteiro& operator=(const TArquivoInteiro&) = delete;
  void Gravar(const QByteArray& Dados);
  void Confirmar();
  const QString& Arquivo() const { return fNome; }

 private:
  [[noreturn]] void Falhar(int Erro);
  void Fechar();
  int fFd = -1;
  QString fNome;
  QString fDestino;  // the file replaced (where a link at fNome leads)
  QString fTemp;     // the temporary file's name, while it has one
  qint64 fGravados = 0;
};
// The whole content through a TArquivoInteiro.
void GravarArquivoInteiro(const QString& Arquivo, const QByteArray& Conteudo, QFileDevice::Permissions Permissoes = {});
// The temporary files a killed writing of Arquivo left beside it removed.
// Only the program's own are touched: a hidden name made of the target's
// name, the program's mark, the writer's process and a random part (where
// the system keeps no unnamed temporary file, as on a network share), left
// by a process that is gone (its lock on the file is free and the process
// no longer runs, or the file is older than a minute).  A user's copy
// ("EFD.txt.BKP001"), a folder or a link stays.  Gives how many were removed.
int RemoverTemporariosDe(const QString& Arquivo);
// A hidden folder of the program's own beside the files a job makes
// (".tarv-pasta-" + process + random), locked while it lives: the files are
// written there and Publicar moves them into the folder, one rename each.
// Destroyed, it takes what was not published with it; one a killed run left
// is removed by the next made in the same folder.  Failures raise
// EVOZaArquivoException naming the file or folder.
class TPastaDeGravacao {
 public:
  explicit TPastaDeGravacao(const QString& Pasta);
  ~TPastaDeGravacao();
  TPastaDeGravacao(const TPastaDeGravacao&) = delete;
  TPastaDeGravacao& operator=(const TPastaDeGravacao&) = delete;
  // Where the file of that name is written until it is published.
  QString Caminho(const QString& Nome) const;
  void Publicar(const QStringList& Nomes);
  const QString& Pasta() const { return fPasta; }

 private:
  QString fPasta, fPrivada;
  int fFd = -1;
};
// Tests only: every file written whole then takes at most Bytes bytes and
// fails beyond them as a full disk does; a negative value (the start) lifts it.
void DefinirLimiteGravacaoTeste(qint64 Bytes);
// Tests only: every file written whole then takes a named temporary file, as
// where the system keeps no unnamed one (a network share).
void DefinirTemporarioNomeadoTeste(bool Nomeado);

// ---- Files from outside (other stores, banks, fiscal documents, product files) ----
// The largest file from outside the program reads, in bytes: 64 MiB unless
// the program set its setting; 0 or less restores the default.
void DefinirTamanhoMaximoArquivoExterno(qint64 Bytes);
qint64 TamanhoMaximoArquivoExterno();
// The content of a file from outside: only a regular file (a FIFO, a device
// such as /dev/zero or a folder is refused at once, without waiting for a
// writer), its size checked against the cap before anything is read, and
// read in pieces that stop at the cap even when the file grows meanwhile.
// Failures raise EVOZaArquivoException with the file's name and what to do.
QByteArray LerArquivoExterno(const QString& Arquivo);
// The first Limite bytes of a regular file whose name is not a link (a
// link, a FIFO, a device or a folder is refused at once, without waiting for
// a writer, raising EVOZaArquivoException with the reason); Cortado, when
// given, tells whether the file held more, of which nothing was read.
QByteArray LerInicioArquivoRegular(const QString& Arquivo, qint64 Limite, bool* Cortado = nullptr);
// The same for a stream a caller opened (from its start when it can seek):
// beyond the cap nothing more is read and the stream is refused.
QByteArray LerStreamExterno(QIODevice& Stream, const QString& Nome = QString());

// Writes (or appends) the bytes, then CR LF when NovaLinha; raises EVOZaArquivoException on a file error.
// Without Adicionar the file is written whole (TArquivoInteiro).
void GravarArquivo(const QString& Arquivo, const QByteArray& Texto, bool Adicionar = true, bool NovaLinha = true,
                   bool CriarPastas = false);
// GravarArquivo without append, without line break, without creating folders.
void SobrescreverArquivo(const QString& Arquivo, const QByteArray& Texto);
// Appends the text and CR LF to a log file (translated by TraduzirNaoImprimiveis when asked); never raises.
void GravarLog(const QString& Arquivo, const QByteArray& Texto, bool Traduzir = false);
// Flushes the buffers of the volume that holds the path Unidade; answers whether it worked.
bool DescarregarBuffersDisco(const QString& Unidade);
// Runs a program with an argument vector (never a shell), waiting for it when
// Esperar; ModoJanela has no meaning here.  Reports nothing.
void ExecutarPrograma(const QString& Programa, const QString& Parametros = QString(), bool Esperar = true,
                      int ModoJanela = 1);

// ---- Files no other user can change ----

// Why another user than root and the program's own could change a file.
enum class TRecusaCaminho {
  Nenhuma,        // no other user can change it
  Relativo,       // the path is not absolute
  NaoEncontrado,  // a name on the way or the file itself is missing (or not a folder where one must be)
  DeOutroUsuario, // the file or a folder on the way belongs to another user
  Aberto,         // the file or a folder on the way is writable by other users
};
struct TConferenciaCaminho {
  TRecusaCaminho Recusa = TRecusaCaminho::Nenhuma;
  QString Caminho;     // the file or folder at fault; when none, the file the path leads to
  bool Pasta = false;  // the fault is in a folder on the way, not in the file itself
  bool Arquivo = false;  // when none: whether the path leads to a regular file
};
// Follows an absolute path from the root, name by name and through every
// link, as the system will when the file is opened, and tells the first
// file or folder on the way that a user other than root and the program's
// own (effective) user could change.  Each one must belong to root or the
// program's user and be writable by no one else; writable by a group is
// accepted when that group is its owner's private group (no other member,
// no other user's primary group).  In a sticky folder (such as /tmp) only an
// entry's owner, the folder's owner and root can rename or remove the entry,
// so a sticky folder others may write to is accepted when the entry the path
// goes through belongs to root or the program's user.  Where the file system
// keeps access lists, each one is read whole (named users and groups, the
// owning group and the others, through the mask): an entry that lets
// another user write is as open as a write bit.  A path that ends in a
// separator must lead to a folder.
TConferenciaCaminho ConferirCaminho(const QString& Caminho);

// ---- Shared libraries ----

// Whether a library may be loaded from that path: absolute, a regular file
// that no other user can change or swap (ConferirCaminho), so that no other
// user can put code into the program.  Motivo, when given, receives why not,
// in Portuguese, naming the file or folder.
bool BibliotecaSegura(const QString& Caminho, QString* Motivo = nullptr);
// Loads the library (absolute path only, from a file and folder others
// cannot write: BibliotecaSegura; it stays loaded) and looks the function
// up; true only when both worked.  Erro, when given, receives why not.
bool CarregarFuncaoDLL(const QString& Biblioteca, const QString& Funcao, void*& Ponteiro, QString* Erro = nullptr);
// Typed form of CarregarFuncaoDLL.
template <typename F>
bool CarregarFuncaoDLL(const QString& Biblioteca, const QString& Funcao, F*& Ponteiro, QString* Erro = nullptr) {
  void* p = nullptr;
  const bool ok = CarregarFuncaoDLL(Biblioteca, Funcao, p, Erro);
  Ponteiro = reinterpret_cast<F*>(p);
  return ok;
}
// Unloads once a loaded library; true when the name is empty or it is not loaded.
bool DescarregarDLL(const QString& Biblioteca);

// Keyboard and mouse blocking: there is no such call here, so BlockInput does
// nothing and answers 0 (failure).
using TBlockInput = int (*)(int Bloquear);
int BlockInput(int Bloquear);
// The global pointer and its loaded flag, written once by CarregarBlockInput.
extern TBlockInput xBlockInput;
extern bool bBlockInputCarregado;
// First call: sets xBlockInput and the loaded flag; later calls do nothing.
void CarregarBlockInput();

// ---- Code pages (Windows numbers: 1252, 850, 437, 28591, 65001 and so on) ----

// The text in that code page (what it cannot hold becomes "?"); empty for an unknown code page.
QByteArray WideParaCodePage(const QString& Texto, int CodePage);
// The bytes decoded from that code page; empty for an unknown code page.
QString CodePageParaWide(const QByteArray& Texto, int CodePage);
// Decoded from Origem and encoded in Destino.
QByteArray ConverterCodePage(const QByteArray& Texto, int Destino, int Origem);
// The same, converting a text that is not needed afterwards in its own
// buffer where both pages have one byte a character.
QByteArray ConverterCodePage(QByteArray&& Texto, int Destino, int Origem);

// ---- Splitting and INI contents ----

// The first candidate (in order) that occurs in the text; ";", "," and "|" when none are
// given; a blank when none occurs.
QChar DetectarSeparador(const QString& Texto, const QString& Candidatos = QString());
// Strict split at Delimitador with quoted fields; appends to Lista; answers how many were appended.
int DividirTexto(const QString& Texto, QChar Delimitador, QStringList& Lista, QChar Aspas = QLatin1Char('"'));
// Clears Lista, then splits with quoted fields, skipping blanks and control codes after each delimiter.
void DividirTextoAspas(const QString& Texto, QStringList& Lista, QChar Aspas = QLatin1Char('"'),
                       QChar Delimitador = QLatin1Char(','));

// INI contents held in memory: sections of name=value lines.  Section and
// name lookups ignore case, as INI files do.
class TIniMemoria {
 public:
  void SetLinhas(const QStringList& Linhas) { fLinhas = Linhas; }
  const QStringList& Linhas() const { return fLinhas; }
  bool SecaoExiste(const QString& Secao) const;
  QStringList Secoes() const;
  QStringList Chaves(const QString& Secao) const;
  bool ValorExiste(const QString& Secao, const QString& Chave) const;
  QString LerTexto(const QString& Secao, const QString& Chave, const QString& Padrao = QString()) const;
  int LerInteiro(const QString& Secao, const QString& Chave, int Padrao = 0) const;
  bool LerBooleano(const QString& Secao, const QString& Chave, bool Padrao = false) const;

 private:
  bool Procurar(const QString& Secao, const QString& Chave, QString* Valor) const;
  QStringList fLinhas;
};

// The INI takes the lines of the file named by Valor (no LF and an existing
// file: only a regular one under the cap of the files from outside, read as
// LerArquivoExterno reads it, whose refusal raises), or else of Valor itself
// after DesescaparBinario: of the whole text
// before it is cut into lines, or, with EscapesPorLinha, of each line after
// the cut, so that an escaped CR or LF stays inside its value.
void CarregarIni(const QByteArray& Valor, TIniMemoria& Ini, bool EscapesPorLinha = false);

// The lines that CarregarIni with EscapesPorLinha gives, held in one text
// rather than a text each: line i runs from the end of line i - 1 (0 for
// the first) to Fins[i].
struct TLinhasIni {
  QString Texto;
  std::vector<qsizetype> Fins;

  qsizetype Count() const { return qsizetype(Fins.size()); }
  QStringView Linha(qsizetype i) const {
    const qsizetype inicio = i == 0 ? 0 : Fins[size_t(i - 1)];
    return QStringView(Texto).mid(inicio, Fins[size_t(i)] - inicio);
  }
};
void CarregarLinhasIni(const QByteArray& Valor, TLinhasIni& Linhas);

// Calls Linha(Inicio, Tamanho) for each line of the bytes: CR LF, LF or CR
// ends a line; a final break adds no line.
template <class F>
void CortarLinhasBytes(QByteArrayView Texto, F&& Linha) {
  const char* t = Texto.data();
  const qsizetype n = Texto.size();
  qsizetype inicio = 0;
  for (qsizetype i = 0; i <= n; ++i) {
    if (i < n && t[i] != '\r' && t[i] != '\n') continue;
    if (i < n || i > inicio) Linha(inicio, i - inicio);
    if (i + 1 < n && t[i] == '\r' && t[i + 1] == '\n') ++i;
    inicio = i + 1;
  }
}
