#pragma once
// pcnRede: TRede, the network settings the SAT device is told with the
// "config" document (cable or wireless,
// address by DHCP, PPPoE or fixed, optional proxy).  Written by pcnRedeW,
// read by pcnRedeR.  Not the TRede of the workstation's SAT settings
// (unit uConfigSAT), hence the namespace.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace pcnRede {

enum TTipoInterface : int { infETHE, infWIFI };
enum TSegSemFio : int { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };
enum TTipoLan : int { lanDHCP, lanPPPoE, lanIPFIX };

QString TipoInterfaceToStr(TTipoInterface t);
TTipoInterface StrToTipoInterface(bool& ok, const QString& s);
QString SegSemFioToStr(TSegSemFio t);
TSegSemFio StrToSegSemFio(bool& ok, const QString& s);
QString TipoLanToStr(TTipoLan t);
TTipoLan StrToTipoLan(bool& ok, const QString& s);

class TRede {
 public:
  TRede() = default;  // the values of Clear

  TTipoInterface tipoInter = infETHE;
  QString SSID;
  TSegSemFio seg = segNONE;
  QString codigo;  // wireless pass phrase or key
  TTipoLan tipoLan = lanDHCP;
  QString lanIP, lanMask, lanGW, lanDNS1, lanDNS2;
  QString usuario, senha;  // PPPoE
  int proxy = 0;           // 0 none, 1 proxy with settings, 2 transparent proxy
  QString proxy_ip;
  int proxy_porta = 0;
  QString proxy_user, proxy_senha;

  void Clear();
  // The indented "config" document in the system code page.
  QByteArray GetXMLString() const;
  void SetXMLString(const QByteArray& AValue);
  QByteArray AsXMLString() const { return GetXMLString(); }
  void SetAsXMLString(const QByteArray& AValue) { SetXMLString(AValue); }
  bool SaveToFile(const QString& AFileName, bool ApenasTagsAplicacao = false) const;
  bool LoadFromFile(const QString& AFileName);

  bool operator==(const TRede&) const = default;
};

}  // namespace pcnRede
