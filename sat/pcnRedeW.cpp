/*
 * Builds the "config" document in the generator's ArquivoFormatoXML, between an opening and a
 * closing group. The interface kind, the LAN kind and the proxy mode each decide whether their
 * dependent fields reach the generator, so model values of a branch not in use stay out. The
 * generator's list of alerts decides the result.
 */
#include "sat/pcnRedeW.h"

using pcnRede::infWIFI;
using pcnRede::lanIPFIX;
using pcnRede::lanPPPoE;
using pcnRede::SegSemFioToStr;
using pcnRede::TipoInterfaceToStr;
using pcnRede::TipoLanToStr;
using pcnRede::TRede;

bool TRedeW::GerarXml() {
  TGerador& g = Gerador;
  const TRede& r = Rede;
  g.LayoutArquivoTXT.clear();
  g.ArquivoFormatoXML = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  if (g.Opcoes.IdentarXML) g.ArquivoFormatoXML += QStringLiteral("\r\n");

  // Fixes the minimum length at 1, so a call gives only the maximum and the occurrence: 1 for
  // tipoInter and tipoLan, 0 for the fields that may be absent.
  auto texto = [&](const char* id, const char* tag, int max, int ocorr, const QString& valor, const QString& desc) {
    g.wCampo(tcStr, QString::fromLatin1(id), QString::fromLatin1(tag), 1, max, ocorr, valor, desc);
  };

  g.wGrupo(QStringLiteral("config"));
  texto("C01", "tipoInter", 4, 1, TipoInterfaceToStr(r.tipoInter),
        QStringLiteral("Tipo de interface de rede utilizada pelo Equipamento"));
  if (r.tipoInter == infWIFI) {
    texto("C02", "SSID", 32, 0, r.SSID, QStringLiteral("Nome da rede sem fio do estabelecimento"));
    // With segNONE no seg element comes out; a reader gets segNONE back from its cleared model.
    texto("C03", "seg", 25, 0, SegSemFioToStr(r.seg), QStringLiteral("Se a rede sem fio possui algum tipo de segurança"));
    texto("C04", "codigo", 64, 0, r.codigo, QStringLiteral("Frase ou chave de acesso à rede sem fio"));
  }
  texto("C05", "tipoLan", 8, 1, TipoLanToStr(r.tipoLan), QStringLiteral("Tipo de Rede LAN utilizada"));
  if (r.tipoLan == lanPPPoE) {
    texto("C11", "usuario", 64, 0, r.usuario,
          QStringLiteral("Se a rede necessitar de usuário para obtenção do endereço IP"));
    texto("C12", "senha", 64, 0, r.senha, QStringLiteral("Se a rede necessitar de senha para obtenção do endereço IP"));
  }
  // A model has one tipoLan, so this block and the PPPoE one exclude each other and C06 to C10
  // cannot follow C11 and C12 in a document. DHCP enters neither.
  if (r.tipoLan == lanIPFIX) {
    texto("C06", "lanIP", 15, 0, r.lanIP, QStringLiteral("Endereço IP"));
    texto("C07", "lanMask", 15, 0, r.lanMask, QStringLiteral("Máscara de sub-rede"));
    texto("C08", "lanGW", 15, 0, r.lanGW, QStringLiteral("Gateway Padrão"));
    texto("C09", "lanDNS1", 15, 0, r.lanDNS1, QStringLiteral("DNS preferencial"));
    texto("C10", "lanDNS2", 15, 0, r.lanDNS2, QStringLiteral("DNS alternativo"));
  }
  g.wCampo(tcInt, QStringLiteral("C13"), QStringLiteral("proxy"), 1, 1, 1, r.proxy,
           QStringLiteral("0= Não usa proxy, 1= Proxy com configuração, 2= Proxy transparente"));
  if (r.proxy > 0) {
    texto("C14", "proxy_ip", 15, 0, r.proxy_ip, QStringLiteral("Endereço IP do Servidor Proxy"));
    g.wCampo(tcInt, QStringLiteral("C15"), QStringLiteral("proxy_porta"), 1, 5, 0, r.proxy_porta,
             QStringLiteral("Porta TCP do Servidor Proxy"));
    texto("C16", "proxy_user", 64, 0, r.proxy_user, QStringLiteral("Se o proxy necessitar de usuário para navegação"));
    texto("C17", "proxy_senha", 64, 0, r.proxy_senha, QStringLiteral("Se o proxy necessitar de senha para navegação"));
  }
  g.wGrupo(QStringLiteral("/config"));
  return g.ListaDeAlertas.isEmpty();
}
