// pcnConsSitNFe: the situation query of one access key.
#include "dfe/nfe/pcnConsSitNFe.h"

#include "voza/base/VOZaUtilTexto.h"

bool TConsSitNFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") + Versao +
                 QLatin1Char('"'));
  Gerador.wCampo(tcStr, QStringLiteral("EP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  Gerador.wCampo(tcStr, QStringLiteral("EP04"), QStringLiteral("xServ"), 9, 9, 1, QStringLiteral("CONSULTAR"),
                 QStringLiteral("Descrição do serviço"));
  Gerador.wCampo(tcEsp, QStringLiteral("EP05"), QStringLiteral("chNFe"), 44, 44, 1, chNFe,
                 QStringLiteral("Chave da NFe"));
  Gerador.wGrupo(QStringLiteral("/consSitNFe"));
  return Gerador.ListaDeAlertas.isEmpty();
}

QString TConsSitNFe::ObterNomeArquivo() const { return SomenteNumeros(chNFe) + QStringLiteral("-ped-sit.xml"); }
