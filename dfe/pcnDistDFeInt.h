#pragma once
// pcnDistDFeInt: TDistDFeInt writes the request of the national DF-e
// distribution service (distDFeInt): everything after the last NSU the
// party holds, one NSU, or one access key (in that order of precedence:
// NSU, key, last NSU).  The NF-e and MDF-e services differ only by the
// constructor's values (wrapper element, key tags, namespace, cUFAutor).
// Both NSU values are written with 15 digits.

#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"

#include <QtCore/QString>

class TDistDFeInt {
 public:
  // ANameSpace: the whole attribute text ("xmlns=\"...\"").
  TDistDFeInt(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
              const QString& AtagconsChDFe, const QString& AtagchDFe, bool AGerarcUFAutor);

  TGerador Gerador;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  int cUFAutor = 0;
  QString CNPJCPF;
  QString ultNSU;
  QString NSU;
  QString Chave;

  // Writes the message into Gerador.ArquivoFormatoXML; true when no alert
  // was raised (the message is complete either way).
  bool GerarXML();
  // yyyymmddhhnnss + "-con-dist-dfe.xml".
  QString ObterNomeArquivo() const;

  // An NSU as the service takes it: 15 digits, zeros on the left.  A
  // number of up to 15 digits keeps its value whatever its size; a longer
  // one keeps its last 15 digits; anything that is not a number is zero.
  static QString FormatarNSU(const QString& Valor);

 private:
  QString fVersao, fNameSpace, ftagGrupoMsg, ftagconsChDFe, ftagchDFe;
  bool fGerarcUFAutor;
};
