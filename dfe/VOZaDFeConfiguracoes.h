#pragma once
// VOZaDFeConfiguracoes: TConfiguracoes, every setting of a fiscal-document
// component (TVOZaDFe) in five parts: general (TGeralConf), web services
// (TWebServicesConf), certificate (TCertificadosConf), files and folders
// (TArquivosConf) and technical responsible (TRespTecConf).  The settings the
// signing and transport layer needs (libraries, certificate, password, proxy,
// time-out, TLS version) are pushed into the owner's TDFeSSL the moment they
// change.  The whole configuration is written to and read from an INI file
// (TArquivoIni); its secret entries are sealed with AES-256-GCM under the key
// ChaveCryptINI and never written or read without it (the older form, base64
// of the value combined by exclusive or with the key, is still read).
//
// The NF-e and MDF-e components derive their configurations from these:
// they override the Create...Conf creators (called on the first use of a
// part, so the override is the one that runs), set SessaoIni and the
// endpoint resource name.

#include "dfe/VOZaDFeException.h"
#include "dfe/VOZaDFeSSL.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnConversao.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TArquivoIni;
class TVOZaDFe;
class TConfiguracoes;

enum TSSLLib : int { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };

// A secret INI value sealed under the key: "GCM1:" + base64 of salt (16),
// nonce (12), cipher text and tag (16); the AES-256 key is PBKDF2-SHA256 of
// Chave over the salt, and Contexto (section and key) is authenticated too,
// so a value cannot be moved to another entry.
QString CifrarSegredoINI(const QByteArray& Valor, const QByteArray& Chave, const QString& Contexto);
// The value of a sealed text, or of the older form (base64 of the value
// combined with the key by CodificarXOR).  Ok false when a sealed text does
// not open with that key (wrong key or altered text): the value is then empty.
QByteArray DecifrarSegredoINI(const QString& Texto, const QByteArray& Chave, const QString& Contexto, bool& Ok);
// Whether the text is a sealed value (as CifrarSegredoINI writes it).
bool SegredoINISelado(const QString& Texto);

// INI values as these settings keep them: Booleans "1"/"0" (also read:
// "-1", "true", "false"), numbers in decimal; the default for a missing or
// unreadable value.
bool LerBoolIni(const TArquivoIni& Ini, const QString& Secao, const QString& Chave, bool Padrao);
qint64 LerIntIni(const TArquivoIni& Ini, const QString& Secao, const QString& Chave, qint64 Padrao);
void GravarBoolIni(TArquivoIni& Ini, const QString& Secao, const QString& Chave, bool Valor);

class TGeralConf {
 public:
  explicit TGeralConf(TConfiguracoes& AOwner);
  virtual ~TGeralConf() = default;
  virtual void Assign(const TGeralConf& Source);
  virtual void GravarIni(TArquivoIni& AIni) const;
  virtual void LerIni(const TArquivoIni& AIni);

  // The combined choice sets the three libraries by its row; setting one
  // library recalculates it (libCustom when no row matches).  A choice the
  // facade refuses raises and leaves the previous one.
  TSSLLib SSLLib() const { return fSSLLib; }
  void SetSSLLib(TSSLLib AValue);
  TSSLCryptLib SSLCryptLib() const { return fSSLCryptLib; }
  void SetSSLCryptLib(TSSLCryptLib AValue);
  TSSLHttpLib SSLHttpLib() const { return fSSLHttpLib; }
  void SetSSLHttpLib(TSSLHttpLib AValue);
  TSSLXmlSignLib SSLXmlSignLib() const { return fSSLXmlSignLib; }
  void SetSSLXmlSignLib(TSSLXmlSignLib AValue);

  TpcnTipoEmissao FormaEmissao = teNormal;
  int FormaEmissaoCodigo() const { return TipoEmissaoToStr(FormaEmissao).toInt(); }
  bool Salvar = true;
  bool ExibirErroSchema = true;
  // The stored template when it holds a placeholder, else the default.
  QString FormatoAlerta() const;
  void SetFormatoAlerta(const QString& AValue) { fFormatoAlerta = AValue; }
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  bool ValidarDigest = true;

  static const QString& FormatoAlertaPadrao();

 protected:
  TConfiguracoes& fConfiguracoes;

 private:
  void RecalcularSSLLib();
  TSSLLib fSSLLib = libNone;
  TSSLCryptLib fSSLCryptLib = cryNone;
  TSSLHttpLib fSSLHttpLib = httpNone;
  TSSLXmlSignLib fSSLXmlSignLib = xsNone;
  bool fCalcSSLLib = true;
  QString fFormatoAlerta = FormatoAlertaPadrao();
};

class TWebServicesConf {
 public:
  explicit TWebServicesConf(TConfiguracoes& AOwner);
  virtual ~TWebServicesConf() = default;
  // The text of the IniServicos file when it exists, else empty.  A file
  // that its group or other users may write is refused (it could redirect
  // the signed sends).
  virtual QString LerParamsArquivo();
  // The built-in endpoint INI named ResourceName (case ignored).
  virtual QString LerParamsResource();
  // Copies every setting but ResourceName, which belongs to the configuration's kind.
  virtual void Assign(const TWebServicesConf& Source);
  virtual void GravarIni(TArquivoIni& AIni) const;
  virtual void LerIni(const TArquivoIni& AIni);
  // Params from the file, or from the resource when the file gives nothing.
  virtual void LerParams();

  // One of the 27 states; anything else is ignored.
  const QString& UF() const { return fUF; }
  void SetUF(const QString& AValue);
  int UFCodigo() const { return fUFCodigo; }
  TpcnTipoAmbiente Ambiente = taHomologacao;
  int AmbienteCodigo() const { return TipoAmbienteToStr(Ambiente).toInt(); }
  bool Visualizar = false;
  const QString& ProxyHost() const { return fProxyHost; }
  void SetProxyHost(const QString& AValue);
  const QString& ProxyPort() const { return fProxyPort; }
  void SetProxyPort(const QString& AValue);
  const QString& ProxyUser() const { return fProxyUser; }
  void SetProxyUser(const QString& AValue);
  const QString& ProxyPass() const { return fProxyPass; }
  void SetProxyPass(const QString& AValue);
  quint32 AguardarConsultaRet = 0;
  int Tentativas() const { return fTentativas; }
  void SetTentativas(int AValue) { fTentativas = AValue <= 0 ? 5 : AValue; }
  quint32 IntervaloTentativas() const { return fIntervaloTentativas; }
  void SetIntervaloTentativas(quint32 AValue) { fIntervaloTentativas = AValue < 1000 ? 1000 : AValue; }
  bool AjustaAguardaConsultaRet = false;
  bool Salvar = false;
  int TimeOut() const { return fTimeOut; }
  void SetTimeOut(int AValue);
  bool TimeOutPorThread() const { return fTimeOutPorThread; }
  void SetTimeOutPorThread(bool AValue);
  QString ResourceName = QStringLiteral("VOZaServicos");
  QString QuebradeLinha = QStringLiteral("|");
  TSSLType SSLType() const { return fSSLType; }
  void SetSSLType(TSSLType AValue);
  QStringList Params;
  TTimeZoneConf TimeZoneConf;

 protected:
  TConfiguracoes& fConfiguracoes;

 private:
  QString fUF = QStringLiteral("SP");
  int fUFCodigo = 35;
  QString fProxyHost, fProxyPort, fProxyUser, fProxyPass;
  int fTentativas = 5;
  quint32 fIntervaloTentativas = 1000;
  int fTimeOut = 5000;
  bool fTimeOutPorThread = false;
  TSSLType fSSLType = LT_all;
};

class TCertificadosConf {
 public:
  explicit TCertificadosConf(TConfiguracoes& AOwner);
  virtual ~TCertificadosConf() = default;
  virtual void Assign(const TCertificadosConf& Source);
  virtual void GravarIni(TArquivoIni& AIni) const;
  virtual void LerIni(const TArquivoIni& AIni);

  const QString& ArquivoPFX() const { return fArquivoPFX; }
  void SetArquivoPFX(const QString& AValue);
  const QByteArray& DadosPFX() const { return fDadosPFX; }
  void SetDadosPFX(const QByteArray& AValue);
  // Stored without blanks, in upper case, trimmed.
  const QString& NumeroSerie() const { return fNumeroSerie; }
  void SetNumeroSerie(const QString& AValue);
  // The plain password; held combined with a key made from the time of day.
  QByteArray Senha() const;
  void SetSenha(const QByteArray& AValue);
  bool VerificarValidade = true;
  // A certificate is configured (serial number, PFX data or PFX file).
  bool Configurado() const { return !fNumeroSerie.isEmpty() || !fDadosPFX.isEmpty() || !fArquivoPFX.isEmpty(); }

 protected:
  TConfiguracoes& fConfiguracoes;

 private:
  QString fArquivoPFX;
  QByteArray fDadosPFX;
  QString fNumeroSerie;
  QByteArray fSenha;
  QByteArray fChaveSenha;
};

enum TTagOrdenacaoPath : int { opNenhum, opCNPJ, opModelo, opData, opLiteral };
QString TagOrdenacaoPathToStr(TTagOrdenacaoPath t);  // "(nenhum)", "CNPJ", "Modelo", "Data", "Literal"

struct TDownloadConf {
  QString PathDownload;
  bool SepararPorNome = false;
};

class TArquivosConf {
 public:
  explicit TArquivosConf(TConfiguracoes& AOwner);
  virtual ~TArquivosConf() = default;
  virtual void Assign(const TArquivosConf& Source);
  virtual void GravarIni(TArquivoIni& AIni) const;
  virtual void LerIni(const TArquivoIni& AIni);
  // The folder of a document (created when missing), below APath or PathSalvar.
  virtual QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                          const QDateTime& Data = QDateTime(), const QString& ModeloDescr = QString());
  QString GetPathDownload(const QString& xNome = QString(), const QString& CNPJ = QString(),
                          const QDateTime& Data = QDateTime());
  QString GetPathDownloadEvento(TpcnTpEvento tipoEvento, const QString& xNome = QString(),
                                const QString& CNPJ = QString(), const QDateTime& Data = QDateTime());

  // Defaults (filled on first read when the configuration has an owner):
  // application folder + "Docs", + "Schemas", + ResourceName + ".ini".
  QString PathSalvar() const;
  void SetPathSalvar(const QString& AValue) { fPathSalvar = AValue; }
  QString PathSchemas() const;
  void SetPathSchemas(const QString& AValue) { fPathSchemas = AValue; }
  QString IniServicos() const;
  void SetIniServicos(const QString& AValue) { fIniServicos = AValue; }
  bool Salvar = true;
  bool AdicionarLiteral = false;
  bool SepararPorCNPJ = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  bool SepararPorMes() const { return fSepararPorMes; }
  void SetSepararPorMes(bool AValue);
  bool SepararPorDia() const { return fSepararPorDia; }
  void SetSepararPorDia(bool AValue);
  std::vector<TTagOrdenacaoPath> OrdenacaoPath;
  TDownloadConf DownloadDFe;

 protected:
  // Pasta plus the level Nivel, created when missing.
  static QString CriarNivel(const QString& Pasta, const QString& Nivel);
  TConfiguracoes& fConfiguracoes;

 private:
  mutable QString fPathSalvar, fPathSchemas, fIniServicos;
  bool fSepararPorMes = false;
  bool fSepararPorDia = false;
};

class TRespTecConf {
 public:
  explicit TRespTecConf(TConfiguracoes& AOwner) : fConfiguracoes(AOwner) {}
  virtual ~TRespTecConf() = default;
  virtual void Assign(const TRespTecConf& Source);
  virtual void GravarIni(TArquivoIni& AIni) const;
  virtual void LerIni(const TArquivoIni& AIni);
  int IdCSRT = 0;
  QString CSRT;

 protected:
  TConfiguracoes& fConfiguracoes;
};

class TConfiguracoes {
 public:
  // AOwner: the component whose facade the settings are pushed into (none
  // for a configuration of its own).
  explicit TConfiguracoes(TVOZaDFe* AOwner = nullptr);
  virtual ~TConfiguracoes();
  TConfiguracoes(const TConfiguracoes&) = delete;
  TConfiguracoes& operator=(const TConfiguracoes&) = delete;

  TVOZaDFe* Owner() const { return fOwner; }
  // The owner's facade, or none.
  TDFeSSL* SSL() const;

  TGeralConf& Geral();
  TWebServicesConf& WebServices();
  TCertificadosConf& Certificados();
  TArquivosConf& Arquivos();
  TRespTecConf& RespTec();
  const TGeralConf& Geral() const { return const_cast<TConfiguracoes*>(this)->Geral(); }
  const TWebServicesConf& WebServices() const { return const_cast<TConfiguracoes*>(this)->WebServices(); }
  const TCertificadosConf& Certificados() const { return const_cast<TConfiguracoes*>(this)->Certificados(); }
  const TArquivosConf& Arquivos() const { return const_cast<TConfiguracoes*>(this)->Arquivos(); }
  const TRespTecConf& RespTec() const { return const_cast<TConfiguracoes*>(this)->RespTec(); }

  const QString& SessaoIni() const { return fSessaoIni; }
  QByteArray ChaveCryptINI;

 private:
  struct TSegredoFechado {
    QString Entrada;  // "Secao/Chave"
    QByteArray ValorMantido;
    QString Aviso;
  };
  mutable QList<TSegredoFechado> fSegredosFechados;

 public:

  virtual void Assign(const TConfiguracoes& DeConfiguracoes);
  virtual void GravarIni(TArquivoIni& AIni) const;
  virtual void LerIni(const TArquivoIni& AIni);
  // The lines of the file become WebServices.Params; a missing file raises.
  void LerParams(const QString& NomeArqParams);

  // Secret entries (nothing without ChaveCryptINI).  A stored secret that
  // cannot be opened here (no key on this station, another key, an altered
  // text) leaves the value as it was, is logged and kept among the notices
  // below, and its stored text is never written over until a new value is
  // given.
  void GravarSegredo(TArquivoIni& AIni, const QString& Secao, const QString& Chave, const QByteArray& Valor) const;
  QByteArray LerSegredo(const TArquivoIni& AIni, const QString& Secao, const QString& Chave,
                        const QByteArray& Atual) const;
  // What the user is told of each secret that could not be opened: the
  // setting and what to do (empty list: all opened).
  QStringList AvisosSegredos() const;
  // The notice of one setting ("Secao/Chave"), empty when it opened.
  QString AvisoSegredo(const QString& Secao, const QString& Chave) const;

 protected:
  virtual std::unique_ptr<TGeralConf> CreateGeralConf();
  virtual std::unique_ptr<TWebServicesConf> CreateWebServicesConf();
  virtual std::unique_ptr<TCertificadosConf> CreateCertificadosConf();
  virtual std::unique_ptr<TArquivosConf> CreateArquivosConf();
  virtual std::unique_ptr<TRespTecConf> CreateRespTecConf();
  void SetSessaoIni(const QString& AValue) { fSessaoIni = AValue; }

 private:
  void CriarPartes();
  TVOZaDFe* fOwner;
  QString fSessaoIni;
  std::unique_ptr<TGeralConf> fGeral;
  std::unique_ptr<TWebServicesConf> fWebServices;
  std::unique_ptr<TCertificadosConf> fCertificados;
  std::unique_ptr<TArquivosConf> fArquivos;
  std::unique_ptr<TRespTecConf> fRespTec;
};
