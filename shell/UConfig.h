#pragma once
// The station settings: the selected company's INI file beside the program
// ("<product code> <company>.cfg"), read through TBaseConfig and kept by the
// singleton TConfigIni, which loads the whole file once and writes each
// property back to the file the moment it is assigned.
//
// Section and key names are compared without regard to letter case (see
// UArquivoIni.h); Booleans are stored as "True"/"False"; the connection
// values are enciphered with the program's text cipher under CodigoSistema.
// Properties are read as Nome() and written as SetNome(valor); a setter
// writes the file first and keeps the value only when the write succeeded.

#include "voza/base/Currency.h"
#include "voza/base/Exception.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>

// A value of the settings file that cannot be converted, or a failed load.
TARV_DECLARE_EXCEPTION(EConfigIni, Exception)

// Access to one key of the settings file; base of every section class.
class TBaseConfig {
 public:
  TBaseConfig() = default;
  virtual ~TBaseConfig() = default;
  TBaseConfig(const TBaseConfig&) = delete;
  TBaseConfig& operator=(const TBaseConfig&) = delete;

  // True once a call through this object found its file missing; never reset.
  bool NewConfig() const { return fNewConfig; }

  // The key's text, or the text of Padrao when the key is absent.  An empty
  // Arquivo means the company file ArquivoEmpresa (set to the program's
  // folder + product code + ".cfg" when still empty).
  QVariant LerValor(const QString& Secao, const QString& Chave, const QVariant& Padrao,
                    const QString& Arquivo = {});
  // Writes the text of Valor (Booleans as "True"/"False"), creating the file
  // and the section when missing.  A refused write raises EIniFileException.
  void GravarValor(const QString& Secao, const QString& Chave, const QVariant& Valor, const QString& Arquivo = {});
  // Several keys of a section in one write of the file (texts as stored).
  void GravarValores(const QString& Secao, const QList<QPair<QString, QString>>& Valores, const QString& Arquivo = {});

  // Typed reads with the file's conversions; each goes through LerValor.
  // Booleans: "True"/"False" in any case or a number; other text raises.
  bool LerBoolean(const QString& Secao, const QString& Chave, bool Padrao);
  // Strict integer: text that is not an integer raises.
  int LerInteiro(const QString& Secao, const QString& Chave, int Padrao);
  // Lenient integer: text that is not an integer reads as SeInvalido.
  int LerInteiroDef(const QString& Secao, const QString& Chave, int Padrao, int SeInvalido);
  // Decimal comma; text that is not a number reads as 0.
  Currency LerCurrency(const QString& Secao, const QString& Chave, Currency Padrao);
  // Whole days since 1899-12-30; text that is not an integer reads as day 0.
  QDate LerData(const QString& Secao, const QString& Chave, const QDate& Padrao);
  // Deciphered with the key and character table; a character outside the
  // table raises the cipher's message.
  QString LerCifrado(const QString& Secao, const QString& Chave, std::int64_t Key, int Tabela);

  // Typed writes (the stored texts of the reads above).
  void GravarBoolean(const QString& Secao, const QString& Chave, bool Valor);
  void GravarInteiro(const QString& Secao, const QString& Chave, int Valor);
  void GravarCurrency(const QString& Secao, const QString& Chave, Currency Valor);
  void GravarData(const QString& Secao, const QString& Chave, const QDate& Valor);
  // Enciphers first: a character outside the table raises and nothing is written.
  void GravarCifrado(const QString& Secao, const QString& Chave, const QString& Valor, std::int64_t Key, int Tabela);

  // The conversions themselves.
  static bool TextoParaBoolean(const QString& Texto);  // raises EConfigIni
  static QString BooleanParaTexto(bool Valor) { return Valor ? QStringLiteral("True") : QStringLiteral("False"); }
  static QString CurrencyParaTexto(Currency Valor);   // "12,5", at most four decimals
  static QDate DataBase() { return QDate(1899, 12, 30); }
  // The company file used by an empty Arquivo (fills ArquivoEmpresa when empty).
  static QString ArquivoPadrao();

 private:
  QString Escolher(const QString& Arquivo);
  bool fNewConfig = false;
};

// The company file for a short company name typed by the user: the folder
// (the program's when empty) + product code + " " + name + ".cfg".  A name
// that is empty or holds a path separator, a drive colon, a control
// character or only dots raises EConfigIni, so the file never lands outside
// the folder.
QString ArquivoDeEmpresa(const QString& NomeCurto, const QString& Pasta = {});

// Declares a property: its getter, its setter (write, then keep) and its field.
#define TARV_CFG_PROP(Tipo, Nome, Grava)              \
 public:                                             \
  const Tipo& Nome() const { return f##Nome; }       \
  void Set##Nome(const Tipo& Valor) {                 \
    Grava;                                            \
    f##Nome = Valor;                                  \
  }                                                   \
                                                      \
 private:                                             \
  Tipo f##Nome{};

#define TARV_CFG_TEXTO(Nome, Secao, Chave) TARV_CFG_PROP(QString, Nome, GravarValor(Secao, Chave, Valor))
#define TARV_CFG_INT(Nome, Secao, Chave) TARV_CFG_PROP(int, Nome, GravarInteiro(Secao, Chave, Valor))
#define TARV_CFG_BOOL(Nome, Secao, Chave) TARV_CFG_PROP(bool, Nome, GravarBoolean(Secao, Chave, Valor))
#define TARV_CFG_CURR(Nome, Secao, Chave) TARV_CFG_PROP(Currency, Nome, GravarCurrency(Secao, Chave, Valor))
#define TARV_CFG_DATA(Nome, Secao, Chave) TARV_CFG_PROP(QDate, Nome, GravarData(Secao, Chave, Valor))

// Section classes.  Each is loaded by its constructor through the object
// given (the TConfigIni instance) and writes through itself.

enum TTipoConector { tcLocal = 0, tcServidor = 1 };

// One connection section: Connection (tcLocal) or Servidor (tcServidor);
// every value enciphered (HostName with table 3, the rest with table 2).
class TConectorZeos : public TBaseConfig {
 public:
  TConectorZeos(TBaseConfig& leitor, TTipoConector tipo, std::int64_t key);
  TTipoConector Tipo() const { return fTipo; }
  void SetTipo(TTipoConector Valor) { fTipo = Valor; }
  std::int64_t Key() const { return fKey; }
  void SetKey(std::int64_t Valor) { fKey = Valor; }
  // The section this object writes; empty for a type that writes nowhere.
  QString Secao() const;
  TARV_CFG_PROP(QString, Database, Gravar(QStringLiteral("Database"), Valor, 2))
  TARV_CFG_PROP(QString, HostName, Gravar(QStringLiteral("HostName"), Valor, 3))
  TARV_CFG_PROP(QString, Password, Gravar(QStringLiteral("Password"), Valor, 2))
  TARV_CFG_PROP(int, Port, Gravar(QStringLiteral("Port"), QString::number(Valor), 2))
  TARV_CFG_PROP(QString, User, Gravar(QStringLiteral("User"), Valor, 2))
 private:
  void Gravar(const QString& chave, const QString& valor, int tabela);
  TTipoConector fTipo;
  std::int64_t fKey;
};

class TMiniImpressora : public TBaseConfig {
 public:
  explicit TMiniImpressora(TBaseConfig& leitor);
  TARV_CFG_INT(Fabricante, S(), QStringLiteral("fabricante"))
  TARV_CFG_TEXTO(Impressora, S(), QStringLiteral("impressora"))
  TARV_CFG_TEXTO(Porta, S(), QStringLiteral("porta"))
  TARV_CFG_INT(BaudRate, S(), QStringLiteral("baudrate"))
  TARV_CFG_TEXTO(Mensagem, S(), QStringLiteral("mensagem"))
 private:
  static QString S() { return QStringLiteral("MiniImpressora"); }
};

class TImpressoraMatricial : public TBaseConfig {
 public:
  explicit TImpressoraMatricial(TBaseConfig& leitor);
  TARV_CFG_INT(Tipo, S(), QStringLiteral("usar"))
  TARV_CFG_TEXTO(Porta, S(), QStringLiteral("porta"))
 private:
  static QString S() { return QStringLiteral("ImpressaoMatricial"); }
};

class TECF : public TBaseConfig {
 public:
  explicit TECF(TBaseConfig& leitor);
  TARV_CFG_INT(Impressora, S(), QStringLiteral("impressora"))
  TARV_CFG_INT(Porta, S(), QStringLiteral("porta"))
  TARV_CFG_TEXTO(Mensagem, S(), QStringLiteral("mensagem"))
  TARV_CFG_INT(Baud, S(), QStringLiteral("baud"))
  TARV_CFG_INT(Data, S(), QStringLiteral("data"))
  TARV_CFG_INT(Parity, S(), QStringLiteral("parity"))
  TARV_CFG_INT(Stop, S(), QStringLiteral("stop"))
  TARV_CFG_INT(HandShake, S(), QStringLiteral("handShake"))
  TARV_CFG_BOOL(HardFlow, S(), QStringLiteral("hardFlow"))
  TARV_CFG_BOOL(SoftFlow, S(), QStringLiteral("softFlow"))
  TARV_CFG_INT(COOCancelavel, S(), QStringLiteral("COOCancelavel"))
  TARV_CFG_CURR(Subtotal1, S(), QStringLiteral("Subtotal1"))
  TARV_CFG_CURR(Subtotal2, S(), QStringLiteral("Subtotal2"))
  TARV_CFG_BOOL(EmitidoLX, S(), QStringLiteral("EmitidoLX"))
 public:
  // The coupon subtotals before and after an item, both written in one
  // write of the file (none when both hold their values already).
  void SetSubtotais(Currency Antes, Currency Depois);
  // The same values kept without writing the file, for a printer that keeps
  // the coupon itself: no part reads them back after a restart.
  void GuardarSubtotais(Currency Antes, Currency Depois) {
    fSubtotal1 = Antes;
    fSubtotal2 = Depois;
  }

 private:
  static QString S() { return QStringLiteral("ECF"); }
};

class TConcentrador : public TBaseConfig {
 public:
  explicit TConcentrador(TBaseConfig& leitor);
  TARV_CFG_INT(Modelo, S(), QStringLiteral("modelo"))
  TARV_CFG_TEXTO(Porta, S(), QStringLiteral("porta"))
  TARV_CFG_TEXTO(IP, S(), QStringLiteral("ip"))
  TARV_CFG_BOOL(GravaLog, S(), QStringLiteral("gravaLog"))
 private:
  static QString S() { return QStringLiteral("concentrador"); }
};

class TPdv : public TBaseConfig {
 public:
  explicit TPdv(TBaseConfig& leitor);
  TARV_CFG_BOOL(EstoqueTempoReal, QStringLiteral("pdv"), QStringLiteral("estoqueTempoReal"))
};

// Price-check terminal; Modelo holds the ordinal of TVOZaTERModelo
// (0 terNenhum, 1 terWilbor) of the device units.
class TTerminal : public TBaseConfig {
 public:
  explicit TTerminal(TBaseConfig& leitor);
  TARV_CFG_INT(Modelo, S(), QStringLiteral("modelo"))
  TARV_CFG_TEXTO(Porta, S(), QStringLiteral("porta"))
  TARV_CFG_BOOL(Comutadora, S(), QStringLiteral("comutadora"))
 private:
  static QString S() { return QStringLiteral("Terminal"); }
};

// Card payments: Tipo 0 D-TEF, 1 SiTef (any other stored value reads as 0).
class TTEF : public TBaseConfig {
 public:
  explicit TTEF(TBaseConfig& leitor);
  TARV_CFG_BOOL(AtivarTEF, S(), QStringLiteral("AtivarTEF"))
  TARV_CFG_INT(Tipo, S(), QStringLiteral("Tipo"))
  TARV_CFG_TEXTO(CaminhoCupom, S(), QStringLiteral("CaminhoCupom"))
  TARV_CFG_INT(PDV, S(), QStringLiteral("PDV"))
  TARV_CFG_TEXTO(EnderecoIP, S(), QStringLiteral("EnderecoIP"))
  TARV_CFG_TEXTO(NumeroTerminal, S(), QStringLiteral("NumeroTerminal"))
  TARV_CFG_INT(PortaPinPad, S(), QStringLiteral("PortaPinPad"))
 private:
  static QString S() { return QStringLiteral("TEF"); }
};

class TSATIni : public TBaseConfig {
 public:
  explicit TSATIni(TBaseConfig& leitor);
  TARV_CFG_INT(NumeroSessao, QStringLiteral("SAT"), QStringLiteral("NumeroSessao"))
  // The sale session whose send got no usable answer from the MF-e (0:
  // none): asked for before any sale is sent again, also after a restart.
  TARV_CFG_INT(SessaoVendaSemResposta, QStringLiteral("SAT"), QStringLiteral("SessaoVendaSemResposta"))
 public:
  // The session number of a new request: the stored one plus one, 1 after
  // 999999; stored (written to the file) before it is returned.
  int ProximaSessao();
};

// Scale; Modelo, Parity, Stop and HandShake hold the ordinals of
// TVOZaBALModelo, TVOZaSerialParity, TVOZaSerialStop and TVOZaHandShake of
// the device units.
class TBalanca : public TBaseConfig {
 public:
  explicit TBalanca(TBaseConfig& leitor);
  TARV_CFG_INT(Modelo, S(), QStringLiteral("Modelo"))
  TARV_CFG_TEXTO(Porta, S(), QStringLiteral("Porta"))
  TARV_CFG_INT(Baud, S(), QStringLiteral("Baud"))
  TARV_CFG_INT(Data, S(), QStringLiteral("Data"))
  TARV_CFG_INT(Parity, S(), QStringLiteral("Parity"))
  TARV_CFG_INT(Stop, S(), QStringLiteral("Stop"))
  TARV_CFG_INT(HandShake, S(), QStringLiteral("HandShake"))
 private:
  static QString S() { return QStringLiteral("BALANCA"); }
};

namespace UConfig {
// The external DANFE printer program (section NFE); in a namespace of its
// own, as the NF-e model has a class of the same name.
class TNFe : public TBaseConfig {
 public:
  explicit TNFe(TBaseConfig& leitor);
  TARV_CFG_BOOL(UsarUniDANFE, QStringLiteral("NFE"), QStringLiteral("UsarUniDANFE"))
  TARV_CFG_TEXTO(CaminhoUniDANFE, QStringLiteral("NFE"), QStringLiteral("CaminhoUniDANFE"))
};
}  // namespace UConfig

class TServOnline : public TBaseConfig {
 public:
  explicit TServOnline(TBaseConfig& leitor);
  TARV_CFG_TEXTO(ServiceName, S(), QStringLiteral("servicename"))
  TARV_CFG_TEXTO(ServiceDescription, S(), QStringLiteral("servicedescription"))
  TARV_CFG_INT(TempoIntervalo, S(), QStringLiteral("tempoIntervalo"))
  TARV_CFG_BOOL(LogSinc, S(), QStringLiteral("LogSinc"))
  TARV_CFG_DATA(UltimoEnvio, QStringLiteral("Email"), QStringLiteral("UltimoEnvio"))
 private:
  static QString S() { return QStringLiteral("sincserv"); }
};

class TAcessoREST : public TBaseConfig {
 public:
  explicit TAcessoREST(TBaseConfig& leitor);
  TARV_CFG_TEXTO(Usuario, S(), QStringLiteral("Usuario"))
  TARV_CFG_TEXTO(Senha, S(), QStringLiteral("Senha"))
  TARV_CFG_INT(Porta, S(), QStringLiteral("Porta"))
  TARV_CFG_BOOL(GravaLog, S(), QStringLiteral("GravaLog"))
 private:
  static QString S() { return QStringLiteral("AcessoREST"); }
};

// The station settings of the run.
class TConfigIni : public TBaseConfig {
 public:
  // Always raises: the instance is made only by GetInstance.
  TConfigIni();
  ~TConfigIni() override;

  // The instance, created and loaded from the file on the first call; a
  // failed load raises "TConfigIni.GetInstance: " + the error and leaves no
  // instance, so the next call tries again.
  static TConfigIni* GetInstance();
  // Frees the instance; the next GetInstance loads the file again.
  static void DeleteInstance();

  TConectorZeos& ConectorLocal() const { return *fConectorLocal; }
  TConectorZeos& ConectorServidor() const { return *fConectorServidor; }
  TMiniImpressora& MiniImpressora() const { return *fMiniImpressora; }
  TImpressoraMatricial& ImpressoraMatricial() const { return *fImpressoraMatricial; }
  TECF& ECF() const { return *fECF; }
  TConcentrador& Concentrador() const { return *fConcentrador; }
  TPdv& Pdv() const { return *fPdv; }
  TTerminal& Terminal() const { return *fTerminal; }
  TTEF& TEF() const { return *fTEF; }
  TServOnline& ServOnline() const { return *fServOnline; }
  TSATIni& SAT() const { return *fSAT; }
  TBalanca& Balanca() const { return *fBalanca; }
  UConfig::TNFe& NFE() const { return *fNFE; }
  TAcessoREST& AcessoREST() const { return *fAcessoREST; }

  TARV_CFG_DATA(UltChecAtualizacao, QStringLiteral("infoGeral"), QStringLiteral("ultimaChecagemAtualizacao"))
  // Stored enciphered as "S" or "N".
  TARV_CFG_PROP(bool, Sincronizar,
                GravarCifrado(QStringLiteral("Connection"), QStringLiteral("sincronizar"),
                              Valor ? QStringLiteral("S") : QStringLiteral("N"), fConectorLocal->Key(), 2))
  TARV_CFG_INT(IdCaixa, QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"))
  TARV_CFG_BOOL(BaixaAutomatica, QStringLiteral("MiniImpressora"), QStringLiteral("BaixaAutomatica"))
  TARV_CFG_BOOL(ImpComprovante, QStringLiteral("MiniImpressora"), QStringLiteral("ImpComprovante"))
  TARV_CFG_BOOL(BackupAutomatico, QStringLiteral("InfoGeral"), QStringLiteral("BackupAutomatico"))
  TARV_CFG_INT(TelaInicial, QStringLiteral("InfoGeral"), QStringLiteral("TelaInicial"))
  TARV_CFG_BOOL(GerarEntrega, QStringLiteral("vendas"), QStringLiteral("GerarEntrega"))
  TARV_CFG_INT(TipoBalanca, QStringLiteral("InfoGeral"), QStringLiteral("TipoBalanca"))
  TARV_CFG_BOOL(GerarComprovante, QStringLiteral("comprovante_entrega_parcial"), QStringLiteral("gerar_comprovante"))
  TARV_CFG_BOOL(GerarResumoCliente, QStringLiteral("comprovante_entrega_parcial"),
                QStringLiteral("gerar_resumo_cliente"))
  TARV_CFG_BOOL(GerarResumoProduto, QStringLiteral("comprovante_entrega_parcial"),
                QStringLiteral("gerar_resumo_produto"))
  TARV_CFG_BOOL(TelaECFAberta, QStringLiteral("InfoGeral"), QStringLiteral("TelaECFAberta"))
  TARV_CFG_BOOL(PreVisualizarCFeNFCe, QStringLiteral("MiniImpressora"), QStringLiteral("PreVisualizarCFeNFCe"))
  TARV_CFG_BOOL(BloquearFinalizacao, QStringLiteral("vendas"), QStringLiteral("BloquearFinalizacao"))

 private:
  struct CriarTag {};
  explicit TConfigIni(CriarTag);

  std::unique_ptr<TConectorZeos> fConectorLocal;
  std::unique_ptr<TConectorZeos> fConectorServidor;
  std::unique_ptr<TMiniImpressora> fMiniImpressora;
  std::unique_ptr<TImpressoraMatricial> fImpressoraMatricial;
  std::unique_ptr<TECF> fECF;
  std::unique_ptr<TConcentrador> fConcentrador;
  std::unique_ptr<TPdv> fPdv;
  std::unique_ptr<TTerminal> fTerminal;
  std::unique_ptr<TTEF> fTEF;
  std::unique_ptr<TServOnline> fServOnline;
  std::unique_ptr<TSATIni> fSAT;
  std::unique_ptr<TBalanca> fBalanca;
  std::unique_ptr<UConfig::TNFe> fNFE;
  std::unique_ptr<TAcessoREST> fAcessoREST;
};

#undef TARV_CFG_TEXTO
#undef TARV_CFG_INT
#undef TARV_CFG_BOOL
#undef TARV_CFG_CURR
#undef TARV_CFG_DATA
#undef TARV_CFG_PROP
