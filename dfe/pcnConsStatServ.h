#pragma once
// pcnConsStatServ: TConsStatServ writes the service-status request
// ("consStatServ" + the family's group tag: empty for NF-e, "MDFe" for the
// manifests) and TRetConsStatServ reads its answer.  The writer can leave
// cUF out (the MDF-e request has none).  The reader answers false when the
// answer element is missing or cannot be read; nothing is raised.

#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"
#include "dfe/pcnLeitor.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TConsStatServ {
 public:
  // ANameSpace: the whole attribute text ("xmlns=\"...\"").
  TConsStatServ(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg, bool AGerarcUF);

  TGerador Gerador;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  int cUF = 0;

  // True when the writer raised no alert.
  bool GerarXML();
  // yyyymmddhhnnss + "-ped-sta.xml".
  QString ObterNomeArquivo() const;

 private:
  QString fVersao, fNameSpace, ftagGrupoMsg;
  bool fGerarcUF;
};

class TRetConsStatServ {
 public:
  explicit TRetConsStatServ(const QString& AtagGrupoMsg = QString()) : ftagGrupoMsg(AtagGrupoMsg) {}

  TLeitor Leitor;
  QString versao;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QDateTime dhRecbto;
  int tMed = 0;  // seconds
  QDateTime dhRetorno;
  QString xObs;

  bool LerXml();

 private:
  QString ftagGrupoMsg;
};
