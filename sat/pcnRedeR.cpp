/*
 * Loads the network model from the document held by Leitor. The model is cleared before anything
 * is read, so no value of an earlier load survives, and each field is then fetched by its tag
 * name, with the coded ones passing through the StrTo conversions.
 */
#include "sat/pcnRedeR.h"

using pcnRede::StrToSegSemFio;
using pcnRede::StrToTipoInterface;
using pcnRede::StrToTipoLan;
using pcnRede::TRede;

bool TRedeR::LerXml() {
  TLeitor& l = Leitor;
  TRede& r = Rede;
  bool ok = false;
  r.Clear();
  if (l.rExtrai(1, QStringLiteral("config")).isEmpty()) return true;
  auto texto = [&](const char* tag) { return l.rCampo(tcStr, QString::fromLatin1(tag)).toString(); };
  // The reader's integer is taken as 64 bits and narrowed to int.
  auto inteiro = [&](const char* tag) { return int(l.rCampo(tcInt, QString::fromLatin1(tag)).toLongLong()); };
  r.tipoInter = StrToTipoInterface(ok, texto("tipoInter"));
  r.SSID = texto("SSID");
  r.seg = StrToSegSemFio(ok, texto("seg"));
  r.codigo = texto("codigo");
  r.tipoLan = StrToTipoLan(ok, texto("tipoLan"));
  r.lanIP = texto("lanIP");
  r.lanMask = texto("lanMask");
  r.lanGW = texto("lanGW");
  r.lanDNS1 = texto("lanDNS1");
  r.lanDNS2 = texto("lanDNS2");
  r.usuario = texto("usuario");
  r.senha = texto("senha");
  r.proxy = inteiro("proxy");
  r.proxy_ip = texto("proxy_ip");
  r.proxy_porta = inteiro("proxy_porta");
  r.proxy_user = texto("proxy_user");
  r.proxy_senha = texto("proxy_senha");
  return true;
}
