// pcnConsStatServ: the service-status request and its answer.
#include "dfe/pcnConsStatServ.h"

#include <exception>

TConsStatServ::TConsStatServ(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
                             bool AGerarcUF)
    : fVersao(AVersao), fNameSpace(ANameSpace), ftagGrupoMsg(AtagGrupoMsg), fGerarcUF(AGerarcUF) {}

// Root, fields and closing tag are written in document order. The namespace text goes into the
// root as given, so it must already be a complete attribute.
bool TConsStatServ::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("consStatServ") + ftagGrupoMsg + QLatin1Char(' ') + fNameSpace +
                 QStringLiteral(" versao=\"") + fVersao + QLatin1Char('"'));
  Gerador.wCampo(tcStr, QStringLiteral("FP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  // Decided once in the constructor. When false, the element is left out altogether and the value
  // of cUF has no effect.
  if (fGerarcUF)
    Gerador.wCampo(tcInt, QStringLiteral("FP04"), QStringLiteral("cUF"), 2, 2, 1, cUF,
                   QStringLiteral("Código do UF (Unidade da Federação)"));
  // The service name is fixed; its six letters meet the minimum and maximum length of 6.
  Gerador.wCampo(tcStr, QStringLiteral("FP05"), QStringLiteral("xServ"), 6, 6, 1, QStringLiteral("STATUS"),
                 QStringLiteral("Descrição do serviço"));
  Gerador.wGrupo(QStringLiteral("/consStatServ") + ftagGrupoMsg);
  return Gerador.ListaDeAlertas.isEmpty();
}

// MM is the month and mm the minutes, so their case matters. The local clock is used to the
// second: two calls within one second give the same name.
QString TConsStatServ::ObterNomeArquivo() const {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-ped-sta.xml");
}

bool TRetConsStatServ::LerXml() {
  try {
    TLeitor& l = Leitor;
    const QString tag = QStringLiteral("retConsStatServ") + ftagGrupoMsg;
    // Resets the reader to the whole text, so an earlier extraction does not narrow this one.
    l.Grupo = l.Arquivo;
    // Leaves before any field is assigned, so the values of an earlier answer remain when the
    // element is missing.
    if (l.rExtrai(1, tag).isEmpty()) return false;
    bool ok = false;
    versao = l.rAtributo(QStringLiteral("versao="), tag).toString();
    // ok only satisfies the signature; an unknown text is not reported to the caller.
    tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
    verAplic = l.rCampo(tcStr, QStringLiteral("verAplic")).toString();
    cStat = l.rCampo(tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = l.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
    cUF = l.rCampo(tcInt, QStringLiteral("cUF")).toInt();
    dhRecbto = l.rCampo(tcDatHor, QStringLiteral("dhRecbto")).toDateTime();
    tMed = l.rCampo(tcInt, QStringLiteral("tMed")).toInt();
    dhRetorno = l.rCampo(tcDatHor, QStringLiteral("dhRetorno")).toDateTime();
    xObs = l.rCampo(tcStr, QStringLiteral("xObs")).toString();
    return true;
  } catch (const std::exception&) {
    // Fields are assigned one by one, so those before the failing one already hold the new answer
    // and the later ones their former values.
    return false;
  }
}
