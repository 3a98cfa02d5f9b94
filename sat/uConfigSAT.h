#pragma once
// uConfigSAT: the SAT settings of the station and of the company, reached
// through TConfigSATBlo (a single instance) and its settings object
// TSatConfig with the network (TRede, TLan, TProxy) and printing
// (TImpressao) parts.  Nothing is kept in memory: every read goes to the
// station file (section "sat") or to the settings table (group "sat") at
// that moment and every write stores at once; the credentials are stored
// protected (the storage of TConfigSATArmazenado).

#include "core/uSatRegistros.h"
#include "shell/UConfigSATArmazenado.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>

namespace uConfigSAT {

// The common part: the storage of the properties.
class TParteConfig {
 public:
  explicit TParteConfig(IConfigSAT& Armazem) : fArmazem(Armazem) {}

 protected:
  int Inteiro(const char* Nome) const;
  QString Texto(const char* Nome) const;
  bool Logico(const char* Nome) const;
  void Gravar(const char* Nome, const QVariant& Valor);

 private:
  IConfigSAT& fArmazem;
};

class TLan : public TParteConfig {
 public:
  using TParteConfig::TParteConfig;
  TSatTipoLan Tipo() const { return static_cast<TSatTipoLan>(Inteiro("Lan.Tipo")); }
  void SetTipo(TSatTipoLan v) { Gravar("Lan.Tipo", static_cast<int>(v)); }
  QString IP() const { return Texto("Lan.IP"); }
  void SetIP(const QString& v) { Gravar("Lan.IP", v); }
  QString Mask() const { return Texto("Lan.Mask"); }
  void SetMask(const QString& v) { Gravar("Lan.Mask", v); }
  QString GW() const { return Texto("Lan.GW"); }
  void SetGW(const QString& v) { Gravar("Lan.GW", v); }
  QString DNS1() const { return Texto("Lan.DNS1"); }
  void SetDNS1(const QString& v) { Gravar("Lan.DNS1", v); }
  QString DNS2() const { return Texto("Lan.DNS2"); }
  void SetDNS2(const QString& v) { Gravar("Lan.DNS2", v); }
};

class TProxy : public TParteConfig {
 public:
  using TParteConfig::TParteConfig;
  int Proxy() const { return Inteiro("Proxy.Proxy"); }
  void SetProxy(int v) { Gravar("Proxy.Proxy", v); }
  QString Ip() const { return Texto("Proxy.Ip"); }
  void SetIp(const QString& v) { Gravar("Proxy.Ip", v); }
  int Porta() const { return Inteiro("Proxy.Porta"); }
  void SetPorta(int v) { Gravar("Proxy.Porta", v); }
  QString Usuario() const { return Texto("Proxy.Usuario"); }
  void SetUsuario(const QString& v) { Gravar("Proxy.Usuario", v); }
  QString Senha() const { return Texto("Proxy.Senha"); }  // credential
  void SetSenha(const QString& v) { Gravar("Proxy.Senha", v); }
};

class TRede : public TParteConfig {
 public:
  explicit TRede(IConfigSAT& Armazem) : TParteConfig(Armazem), fLan(Armazem), fProxy(Armazem) {}
  TSatTipoInterface tipoInter() const { return static_cast<TSatTipoInterface>(Inteiro("Rede.tipoInter")); }
  void SettipoInter(TSatTipoInterface v) { Gravar("Rede.tipoInter", static_cast<int>(v)); }
  QString SSID() const { return Texto("Rede.SSID"); }
  void SetSSID(const QString& v) { Gravar("Rede.SSID", v); }
  TCriptWiFi Criptografia() const { return static_cast<TCriptWiFi>(Inteiro("Rede.Criptografia")); }
  void SetCriptografia(TCriptWiFi v) { Gravar("Rede.Criptografia", static_cast<int>(v)); }
  QString codigo() const { return Texto("Rede.codigo"); }  // credential
  void Setcodigo(const QString& v) { Gravar("Rede.codigo", v); }
  QString usuario() const { return Texto("Rede.usuario"); }
  void Setusuario(const QString& v) { Gravar("Rede.usuario", v); }
  QString senha() const { return Texto("Rede.senha"); }  // credential
  void Setsenha(const QString& v) { Gravar("Rede.senha", v); }
  TLan& Lan() { return fLan; }
  TProxy& Proxy() { return fProxy; }

 private:
  TLan fLan;
  TProxy fProxy;
};

class TImpressao : public TParteConfig {
 public:
  using TParteConfig::TParteConfig;
  bool ImprimeEmUmaLinha() const { return Logico("Impressao.ImprimeEmUmaLinha"); }
  void SetImprimeEmUmaLinha(bool v) { Gravar("Impressao.ImprimeEmUmaLinha", v); }
};

class TSatConfig : public TParteConfig {
 public:
  explicit TSatConfig(std::unique_ptr<IConfigSAT> Armazem);
  int EquipamentoSAT() const { return Inteiro("EquipamentoSAT"); }  // 0 none, 1 SAT, 2 MF-e
  void SetEquipamentoSAT(int v) { Gravar("EquipamentoSAT", v); }
  TSatModelo Modelo() const { return static_cast<TSatModelo>(Inteiro("Modelo")); }
  void SetModelo(TSatModelo v) { Gravar("Modelo", static_cast<int>(v)); }
  QString ArqLog() const { return Texto("ArqLog"); }
  void SetArqLog(const QString& v) { Gravar("ArqLog", v); }
  QString NomeDLL() const { return Texto("NomeDLL"); }
  void SetNomeDLL(const QString& v) { Gravar("NomeDLL", v); }
  QString CodigoAtivacao() const { return Texto("CodigoAtivacao"); }  // credential
  void SetCodigoAtivacao(const QString& v) { Gravar("CodigoAtivacao", v); }
  int NumeroCaixa() const { return Inteiro("NumeroCaixa"); }
  void SetNumeroCaixa(int v) { Gravar("NumeroCaixa", v); }
  QString IntegradorInput() const { return Texto("IntegradorInput"); }
  void SetIntegradorInput(const QString& v) { Gravar("IntegradorInput", v); }
  QString IntegradorOutput() const { return Texto("IntegradorOutput"); }
  void SetIntegradorOutput(const QString& v) { Gravar("IntegradorOutput", v); }
  TTipoAmbiente TpAmb() const { return static_cast<TTipoAmbiente>(Inteiro("TpAmb")); }
  void SetTpAmb(TTipoAmbiente v) { Gravar("TpAmb", static_cast<int>(v)); }
  TRegimeTributario RegTrib() const { return static_cast<TRegimeTributario>(Inteiro("RegTrib")); }
  void SetRegTrib(TRegimeTributario v) { Gravar("RegTrib", static_cast<int>(v)); }
  TRegimeTributarioISSQN RegTribIssqn() const { return static_cast<TRegimeTributarioISSQN>(Inteiro("RegTribIssqn")); }
  void SetRegTribIssqn(TRegimeTributarioISSQN v) { Gravar("RegTribIssqn", static_cast<int>(v)); }
  bool IndRateioIssqn() const { return Logico("IndRateioIssqn"); }
  void SetIndRateioIssqn(bool v) { Gravar("IndRateioIssqn", v); }
  int PaginaDeCodigo() const { return Inteiro("PaginaDeCodigo"); }
  void SetPaginaDeCodigo(int v) { Gravar("PaginaDeCodigo", v); }
  QString versaoDadosEnt() const { return Texto("versaoDadosEnt"); }
  void SetversaoDadosEnt(const QString& v) { Gravar("versaoDadosEnt", v); }
  QString Assinatura() const { return Texto("Assinatura"); }
  void SetAssinatura(const QString& v) { Gravar("Assinatura", v); }
  QString DiretorioXML() const { return Texto("DiretorioXML"); }
  void SetDiretorioXML(const QString& v) { Gravar("DiretorioXML", v); }
  QString ChaveAcessoValidador() const { return Texto("ChaveAcessoValidador"); }  // credential
  void SetChaveAcessoValidador(const QString& v) { Gravar("ChaveAcessoValidador", v); }
  TRede& Rede() { return fRede; }
  TImpressao& Impressao() { return fImpressao; }

 private:
  std::unique_ptr<IConfigSAT> fArmazemProprio;
  TRede fRede;
  TImpressao fImpressao;
};

}  // namespace uConfigSAT

// The single access point to the SAT settings.
class TConfigSATBlo {
 public:
  // The instance, made on first use over the program's main connection
  // (the connection of the first call).
  static TConfigSATBlo& GetInstance(QSqlDatabase Conexao = QSqlDatabase());
  static void DeleteInstance();

  uConfigSAT::TSatConfig& Sat() { return *fSat; }

 private:
  explicit TConfigSATBlo(QSqlDatabase Conexao);
  std::unique_ptr<uConfigSAT::TSatConfig> fSat;
};

// The software house's CNPJ (the CF-e's ide.CNPJ) for the emitter: the one
// paired with the emitter in the setting "SoftwareHouse"/"CNPJEmitentes"
// ("emitter=software house" pairs separated by ";"), else the setting
// "SoftwareHouse"/"CNPJ".
QString CnpjSoftwareHouse(const QString& CNPJEmitente, QSqlDatabase Conexao);
