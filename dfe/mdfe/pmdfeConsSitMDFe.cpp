// pmdfeConsSitMDFe: the situation consult of one MDF-e key.
#include "dfe/mdfe/pmdfeConsSitMDFe.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilTexto.h"

// Empties the generator's text, writes environment, service name and key under one root, and lets
// the alert list decide the result; a bad key doesn't stop the writing, so the document is closed
// even when the answer is false.
bool TConsSitMDFe::GerarXML() {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.wGrupo(QStringLiteral("consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"") + Versao +
                 QLatin1Char('"'));
  Gerador.wCampo(tcStr, QStringLiteral("CP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                 QStringLiteral("Identificação do Ambiente"));
  Gerador.wCampo(tcStr, QStringLiteral("CP04"), QStringLiteral("xServ"), 9, 9, 1, QStringLiteral("CONSULTAR"),
                 QStringLiteral("Descrição do serviço"));
  // Punctuation goes before both uses, so the text written and the text validated are the same
  // digits.
  const QString chave = SomenteNumeros(chMDFe);
  Gerador.wCampo(tcEsp, QStringLiteral("CP05"), QStringLiteral("chMDFe"), 44, 44, 1, chave,
                 QStringLiteral("Chave do CTe"));
  // The field's 44, 44 limits concern length only; this adds an alert for a key of the right
  // length that is still invalid.
  if (!ChaveAcessoValida(chave))
    Gerador.wAlerta(QStringLiteral("CP05"), QStringLiteral("chMDFe"), QStringLiteral("Chave do CTe"),
                    QStringLiteral("Chave do MDFe inválida"));
  Gerador.wGrupo(QStringLiteral("/consSitMDFe"));
  return Gerador.ListaDeAlertas.isEmpty();
}
