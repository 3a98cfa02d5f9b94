#pragma once
// TArqAux: the program's own PAF-ECF auxiliary file, "ArqAux.cript" in the
// program's folder: the software house and PAF-ECF identification (section
// "1", keys "01" to "21", no "18"), the serial numbers of the printers the
// station worked with, and one section per printer holding its last grand
// total.  Every value and every printer section name is stored as a
// backquote, the value enciphered with the program's text cipher under the
// caller's integer key, and a closing backquote.
//
// The software house's registration data, its other executables and the
// requirement-XI digest that GravarPadrao gives empty properties come from
// the station settings, section [PAF] (keys NumeroLaudo, CNPJ, IE, IM,
// RazaoSocial, Endereco, Telefone, Contato, Denominacao, NomeOutrosExe,
// MD5ArqRequisitoXI); none is built in.

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TArquivoIni;

class TArqAux {
 public:
  // The file is caminho + "ArqAux.cript", or caminho itself when it names a ".cript" file.
  TArqAux(const QString& caminho, std::int64_t key);
  ~TArqAux();
  TArqAux(const TArqAux&) = delete;
  TArqAux& operator=(const TArqAux&) = delete;

  const QString& Arquivo() const { return fArquivo; }

  QString NumeroLaudo, CNPJ, IE, IM, RazaoSocial, Endereco, Telefone, Contato, Denominacao, NomeComercial, NomeExe,
      NomeOutrosExe, NomeArqRequisitoXI, MD5ArqRequisitoXI, VersaoPafEcf, VersaoER, NumFabECFsAutorizados, Tanques,
      Bombas, Bicos;

  // Reads section "1"; without a laudo number the defaults are written.
  void Ler();
  // Writes section "1" and saves the file.
  void Gravar();
  void GravarPadrao();
  // The serial number followed by "," in NumFabECFsAutorizados (memory only).
  void AddECF(const QString& NumFabricacao);
  void RemoverECF(const QString& NumFabricacao);
  // The printer's stored grand total; -1 when never stored or unreadable.
  double GetGT(const QString& NumFabricacao);
  // Stores and saves at once.
  void SetGT(const QString& NumFabricacao, double GT);
  // The stored grand total equals GTAtual to the fourth decimal.
  bool ChecaGT(const QString& NumFabricacao, double GTAtual);

 private:
  TArquivoIni& Ini();
  QString Cifrado(const QString& valor) const;
  QString Decifrado(const QString& guardado) const;

  QString fArquivo;
  std::int64_t fKey;
  std::unique_ptr<TArquivoIni> fIni;
};
