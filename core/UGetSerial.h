#pragma once
// Routines that touch the operating system: the daily error log and the
// statement logs beside it, the start-up status text, the program's version
// and product code, dotted-version comparison, the MD5 of a file, the machine
// identifier, file search and listing, base64 of picture bytes, the zip
// writer and the update-package reader, and trimming the process's memory.
//
// On this platform the version and the product code are build constants of
// the program (there is no version resource in the file), and the machine
// identifier is the serial number of the first disk, or /etc/machine-id when
// the disk does not give one.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>

// ---- Error log and status ----

// "Tarv PDV " and the program's version with four dotted parts: the title
// of the exit question and of the error log's name.
QString TituloDoPrograma();
// The folder "Log" beside the program (not created here).
QString PastaDeLog();
// Today's error log file: "Erros" + TituloDoPrograma() + " " + yyyy_MM_dd + ".txt" in PastaDeLog().
QString ArquivoDeLogErro();
// Appends "hh:mm:ss" + two blanks + the message to today's error log (Windows-1252),
// creating the folder when missing; with mostrar, also shows the message in an
// error box (every ": " followed by a line break).  A failure to write reaches
// the caller after the box.
void GravarLogErro(const QString& mensagem, bool mostrar = false);
// Raises again what a routine caught, for the user: the caught message
// alone, the routine's name with that message written to the error log
// first (a failure to write the log is not the user's concern).
[[noreturn]] void RelancarComLog(const QString& rotina, const std::exception& e);
// The plain text save of generated files: each line in Windows-1252 (what
// the code page lacks becomes "?"), no byte-order mark, CR LF after every
// line, the last one too; written whole (GravarArquivoInteiro), so a failure
// raises and leaves an earlier file as it was.
void SalvarTextoAnsi(const QString& arquivo, const QStringList& linhas);
// Saves the lines (SalvarTextoAnsi) as the file of that name in the log
// folder; the full path.  Failures are ignored.
QString SalvarNoLog(const QString& nomeArquivo, const QStringList& lista);

// Where start-up status texts go (the splash's label); an empty function: none.
using TLabelStatus = std::function<void(const QString&)>;
void RegistrarLabelStatus(TLabelStatus label);
// With a registered label: shows the text at once and lets pending events
// run, so that it is painted.  Each text stays readable: before a text that
// is not a step of the schema build (PassoDeConstrucao) replaces one that has
// been on the label for less than 100 ms, the call waits for the rest of
// those 100 ms; the steps of a build follow each other without waiting, and
// the last text of a phase stays 100 ms.  An error is shown in a message box
// (the text, a line break, the error).
void EscreverLabelStatus(const QString& texto, bool PassoDeConstrucao = false);
// For tests: the clock (milliseconds) and the wait of the status label;
// empty functions restore the real ones.
void DefinirRelogioLabelStatus(std::function<qint64()> agora, std::function<void(int)> esperar);

// ---- Versions and digests ----

// One value of the program's version data: "FileVersion" (four dotted parts),
// "COD" (the product code), "ProductName"; empty for any other file or name.
QString LerInfoVersao(const QString& nome, const QString& arquivo);
QString VersaoDoArquivo(const QString& arquivo);
QString CodigoDoArquivo(const QString& arquivo);
// 0 equal, 1 when A is newer, 2 otherwise, comparing up to four dotted parts.
// A part that is not a number, once reached, raises EConvertError.
int CompararVersao(const QString& versaoA, const QString& versaoB);
// The MD5 of the file's bytes in 32 upper-case hexadecimal digits; an
// unreadable file raises.
QString MD5DoArquivo(const QString& arquivo);

// ---- Machine identifier ----

class THDDSerial {
 public:
  int Driver() const { return fDriver; }
  void SetDriver(int value) { fDriver = value; }
  // The serial number of disk Driver (in the order the system lists the disks), trimmed.
  QString Serial() const;
  // The operating system's name and version, and its architecture.
  QString Windows() const;
  QString Arquitetura() const;

 private:
  int fDriver = 0;
};

// The serial number of disk n; empty when it cannot be read.
void SerialDoDisco(int drive, QString& serial);
// This machine's identifier, upper case without blanks; computed once per run.
QString SerialDaMaquina();

// ---- Files ----

// Appends the names of the regular files of the folder that match "*." + extension.
void ListarArquivos(const QString& pasta, const QString& extensao, QStringList& lista);
// Searches the folder (and its subfolders, when asked) for the file name; the
// folder and name of the match, or padrao when there is none.  A direct match
// ends the search of a folder; a match in a subfolder is replaced by any
// later match of the enumeration.
QString LocalizarArquivo(const QString& pasta, const QString& nome, bool subpastas, const QString& padrao = {});
// Bytes as MIME base64 (lines of 76 characters separated by CR LF).
QString StreamParaBase64(const QByteArray& dados);
// Decoded bytes; empty when the text is not valid base64.
QByteArray Base64ParaStream(const QString& texto);
// Gives unused heap memory back to the system and lets pending events run.
void LiberarMemoria();

// Writes the zip file: files under their file name, folders (ending in a
// separator) with the files directly in them under FinalDoCaminho(pasta,
// profundidade) + "/" + name.  Returns true; a failure raises.
bool CompactarArquivos(const QStringList& arquivos, const QString& arquivoZip, int profundidade);
// Unpacks the update package (one zlib stream: count, then name, data per
// file) into the folder, showing the progress.  Only the file-name part of
// each name is used.  A short or corrupt package raises.
void DescompactarArquivo(const QString& pacote, const QString& destino);
// The same, from the package's bytes already read.
void DescompactarDados(const QByteArray& pacote, const QString& destino);

// ---- Map page ----

class QWidget;

// Opens a document with the desktop's default program (the shell's "open"
// verb); janela is the window asking.  The user-interface library may install
// its own; the default starts the desktop's opener ("xdg-open").  An empty
// function restores the default; returns the previous one.
using TAbrirDocumento = std::function<void(QWidget* janela, const QString& arquivo)>;
TAbrirDocumento SetAbrirDocumento(TAbrirDocumento abrir);

// Shows a file in the desktop's file manager: on this platform its folder is
// opened with the desktop's opener (the seam above), which has no way to
// select the file itself.
void MostrarArquivoNoExplorer(const QString& arquivo);

// ---- Windows, program folders, system queries ----

// The first top-level window of the program whose title, in upper case,
// contains the text in upper case (at most 255 characters of each title are
// compared); 0 when none.  Windows are not shared between programs on this
// platform, so the search covers the program's own windows, which the
// user-interface library lists through the seam below (none are listed
// without it).  The single-instance check of start-up uses a lock of its own.
using TListarJanelas = std::function<QList<QPair<quintptr, QString>>()>;
TListarJanelas SetListarJanelas(TListarJanelas listar);
quintptr LocalizarJanela(const QString& texto);
// The folder of third-party programs.  There are no separate 32- and 64-bit
// program folders here: both give "/opt".
QString PastaProgramasX86();
QString PastaProgramas();
// The system query service of the other platform does not exist here: the
// result is -1 (the error result) and the text is empty.  The machine's disk
// serial comes from the system's own files (SerialDoDisco).
int ConsultaWMI(const QString& consulta, const QString& propriedade, QString& texto);
// A property value as text by its type code: NULL for a null value; the
// integer codes 2, 3, 16, 17, 18, 19, 20 as decimal text; 4 and 5 in the
// general float format; 8 and 21 as the text; an array (a list) joined with
// "|" for the integer and text codes; 11 as "True"/"False"; 13 "<CIM Object>";
// 101 and 102 the value as text; 103 "<16-bit character>"; other codes empty.
QString PropriedadeWMIParaTexto(int tipoCIM, const QVariant& valor);

// The default centre of a map without markers (latitude,longitude).
inline constexpr const char* kCentroPadraoMapa = "-15.7801,-47.9292";

// Writes "mapa.html" beside the program, one marker per line
// "latitude,longitude|title" (a line without "|" is both), centred on the
// last marker, and opens it.  The page's full path; a file error raises.
QString GerarMapaHTML(QWidget* janela, const QStringList& lista, const QString& titulo);
