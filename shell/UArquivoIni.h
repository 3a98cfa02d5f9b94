#pragma once
// The program's INI files (the station settings "<company>.cfg", "empresa.ini")
// with the rules of the Windows profile routines that written files rely on:
// section and key names compared without regard to letter case, sections
// of the same name read as one (the first key of a name wins), blanks around names and values
// dropped, values otherwise raw (no quoting, no escapes), lines starting with
// ";" kept as comments, Windows-1252 text and CR LF line ends.  Every line that
// is not written is saved back exactly as it was read.
//
// The file is read whole when the object is made and written whole by Salvar;
// the caller opens one object per operation, as the profile routines do.

#include "voza/base/Exception.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// A settings file that cannot be written (read-only file or folder, full disk).
TARV_DECLARE_EXCEPTION(EIniFileException, Exception)

class TArquivoIni {
 public:
  // Reads the file when it exists; a missing file is an empty one.
  explicit TArquivoIni(QString arquivo);

  const QString& Arquivo() const { return fArquivo; }
  bool Existe() const { return fExiste; }

  // The value of the key, or padrao when the section or the key is absent
  // (a key present with an empty value reads as empty text).
  QString LerTexto(const QString& secao, const QString& chave, const QString& padrao = {}) const;
  // Sets the value in memory where the key is; a new key goes at the end of
  // the first section of that name, a new section at the end of the file.
  void GravarTexto(const QString& secao, const QString& chave, const QString& valor);

  bool ExisteSecao(const QString& secao) const;
  bool ExisteChave(const QString& secao, const QString& chave) const;
  QStringList Secoes() const;
  QStringList Chaves(const QString& secao) const;

  // Writes the whole file (Windows-1252, CR LF, mode 0600 as it holds
  // enciphered secrets).  A file without write permission or a folder that
  // refuses it, or a full disk, raises EIniFileException; the file is then
  // unchanged.
  void Salvar();

 private:
  struct Linha {
    QString texto;   // the line as read or written, without its line end
    QString secao;   // the section name of a section line
    QString chave;   // the key name of a key line
    bool ehSecao = false;
    bool ehChave = false;
  };
  // Index of the first line of the first section of that name, -1 when none.
  int AcharSecao(const QString& secao) const;
  // Index of the key line within the section that starts at inicio, -1 when none.
  int AcharChave(int inicio, const QString& chave) const;
  // Index of the key line in any section of that name, -1 when none.
  int AcharChaveEmTodas(const QString& secao, const QString& chave) const;
  int FimDaSecao(int inicio) const;  // index after the last line of the section
  static Linha Analisar(const QString& texto);

  QString fArquivo;
  bool fExiste = false;
  bool fUtf8 = false;  // the file began with a UTF-8 byte-order mark: kept so
  std::vector<Linha> fLinhas;
};
