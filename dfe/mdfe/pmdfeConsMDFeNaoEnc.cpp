// pmdfeConsMDFeNaoEnc: the consult of the manifests not yet closed.
#include "dfe/mdfe/pmdfeConsMDFeNaoEnc.h"

#include "voza/base/VOZaUtilTexto.h"

// Empties the generator's text and then writes root, environment, service name and issuer in that
// order; no step returns early, so a false result still leaves the closed document in Gerador.
bool TConsMDFeNaoEnc::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("consMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"") + Versao +
                 QLatin1Char('"'));
  Gerador.wCampo(tcStr, QStringLiteral("CP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  // Both length limits are 24, the size of the fixed text: 9 + 1 + 3 + 1 + 10 characters.
  Gerador.wCampo(tcStr, QStringLiteral("CP04"), QStringLiteral("xServ"), 24, 24, 1,
                 QStringLiteral("CONSULTAR NÃO ENCERRADOS"), QStringLiteral("Descrição do serviço"));
  Gerador.wCampoCNPJCPF(QStringLiteral("CP05"), QStringLiteral("CP05a"), SomenteNumeros(CNPJCPF), true, true);
  Gerador.wGrupo(QStringLiteral("/consMDFeNaoEnc"));
  return Gerador.ListaDeAlertas.isEmpty();
}
