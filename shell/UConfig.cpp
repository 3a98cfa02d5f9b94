#include "shell/UConfig.h"

#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "core/UValidadores.h"
#include "shell/UArquivoIni.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace {

std::unique_ptr<TConfigIni> gInstancia;

bool ParaInteiro(const QString& texto, int& valor) {
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  if (ok) valor = v;
  return ok;
}

}  // namespace

QString ArquivoDeEmpresa(const QString& NomeCurto, const QString& Pasta) {
  const QString nome = NomeCurto.trimmed();
  bool valido = !nome.isEmpty() && !nome.contains(QRegularExpression(QStringLiteral("^\\.+$")));
  for (const QChar c : nome)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
      valido = false;
  if (!valido)
    throw EConfigIni(QStringLiteral("Nome de empresa inválido: \"%1\". Use apenas letras, números e espaços.").arg(NomeCurto));
  const QString pasta = Pasta.isEmpty() ? PastaDoPrograma() : Pasta;
  return QDir(pasta).absoluteFilePath(CodigoDoArquivo(QCoreApplication::applicationFilePath()) + QLatin1Char(' ') +
                                      nome + QStringLiteral(".cfg"));
}

// ---- TBaseConfig ----

QString TBaseConfig::ArquivoPadrao() {
  if (ArquivoEmpresa.isEmpty()) {
    const QString programa = QCoreApplication::applicationFilePath();
    ArquivoEmpresa = QDir(PastaDoPrograma()).filePath(CodigoDoArquivo(programa) +
                                                                            QStringLiteral(".cfg"));
  }
  return ArquivoEmpresa;
}

QString TBaseConfig::Escolher(const QString& Arquivo) {
  const QString arquivo = Arquivo.isEmpty() ? ArquivoPadrao() : Arquivo;
  if (!QFileInfo(arquivo).isFile()) fNewConfig = true;
  return arquivo;
}

QVariant TBaseConfig::LerValor(const QString& Secao, const QString& Chave, const QVariant& Padrao,
                               const QString& Arquivo) {
  const TArquivoIni ini(Escolher(Arquivo));
  const QString padrao = Padrao.typeId() == QMetaType::Bool ? BooleanParaTexto(Padrao.toBool()) : Padrao.toString();
  return ini.LerTexto(Secao, Chave, padrao);
}

void TBaseConfig::GravarValor(const QString& Secao, const QString& Chave, const QVariant& Valor,
                              const QString& Arquivo) {
  const QString texto = Valor.typeId() == QMetaType::Bool ? BooleanParaTexto(Valor.toBool()) : Valor.toString();
  GravarValores(Secao, {{Chave, texto}}, Arquivo);
}

void TBaseConfig::GravarValores(const QString& Secao, const QList<QPair<QString, QString>>& Valores,
                                const QString& Arquivo) {
  TArquivoIni ini(Escolher(Arquivo));
  for (const auto& [chave, texto] : Valores) ini.GravarTexto(Secao, chave, texto);
  ini.Salvar();
}

bool TBaseConfig::TextoParaBoolean(const QString& Texto) {
  const QString t = Texto.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (ok && !t.contains(QLatin1Char('.'))) return n != 0;
  throw EConfigIni(QStringLiteral("'%1' não é um valor booleano válido").arg(Texto));
}

QString TBaseConfig::CurrencyParaTexto(Currency Valor) {
  QString t = Valor.ToString(4);
  if (t.contains(QLatin1Char(','))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
  }
  return t;
}

bool TBaseConfig::LerBoolean(const QString& Secao, const QString& Chave, bool Padrao) {
  return TextoParaBoolean(LerValor(Secao, Chave, Padrao).toString());
}

int TBaseConfig::LerInteiro(const QString& Secao, const QString& Chave, int Padrao) {
  const QString t = LerValor(Secao, Chave, Padrao).toString();
  int v = 0;
  if (!ParaInteiro(t, v)) throw EConfigIni(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
  return v;
}

int TBaseConfig::LerInteiroDef(const QString& Secao, const QString& Chave, int Padrao, int SeInvalido) {
  int v = SeInvalido;
  ParaInteiro(LerValor(Secao, Chave, Padrao).toString(), v);
  return v;
}

Currency TBaseConfig::LerCurrency(const QString& Secao, const QString& Chave, Currency Padrao) {
  bool ok = false;
  const Currency c = Currency::FromString(LerValor(Secao, Chave, CurrencyParaTexto(Padrao)).toString().trimmed(), &ok);
  return ok ? c : Currency();
}

QDate TBaseConfig::LerData(const QString& Secao, const QString& Chave, const QDate& Padrao) {
  int dias = 0;
  ParaInteiro(LerValor(Secao, Chave, Padrao.isValid() ? DataBase().daysTo(Padrao) : 0).toString(), dias);
  return DataBase().addDays(dias);
}

QString TBaseConfig::LerCifrado(const QString& Secao, const QString& Chave, std::int64_t Key, int Tabela) {
  return UValidadores::Descriptografar(LerValor(Secao, Chave, QString()).toString(), Key, Tabela);
}

void TBaseConfig::GravarBoolean(const QString& Secao, const QString& Chave, bool Valor) {
  GravarValor(Secao, Chave, BooleanParaTexto(Valor));
}
void TBaseConfig::GravarInteiro(const QString& Secao, const QString& Chave, int Valor) {
  GravarValor(Secao, Chave, QString::number(Valor));
}
void TBaseConfig::GravarCurrency(const QString& Secao, const QString& Chave, Currency Valor) {
  GravarValor(Secao, Chave, CurrencyParaTexto(Valor));
}
void TBaseConfig::GravarData(const QString& Secao, const QString& Chave, const QDate& Valor) {
  GravarValor(Secao, Chave, QString::number(Valor.isValid() ? DataBase().daysTo(Valor) : 0));
}
void TBaseConfig::GravarCifrado(const QString& Secao, const QString& Chave, const QString& Valor, std::int64_t Key,
                                int Tabela) {
  const QString cifrado = UValidadores::Criptografar(Valor, Key, Tabela);
  GravarValor(Secao, Chave, cifrado);
}

// ---- Sections ----

TConectorZeos::TConectorZeos(TBaseConfig& leitor, TTipoConector tipo, std::int64_t key) : fTipo(tipo), fKey(key) {
  const QString s = Secao();
  fDatabase = leitor.LerCifrado(s, QStringLiteral("Database"), key, 2);
  fHostName = leitor.LerCifrado(s, QStringLiteral("HostName"), key, 3);
  fPassword = leitor.LerCifrado(s, QStringLiteral("Password"), key, 2);
  fPort = 3306;
  ParaInteiro(leitor.LerCifrado(s, QStringLiteral("Port"), key, 2), fPort);
  fUser = leitor.LerCifrado(s, QStringLiteral("User"), key, 2);
}

QString TConectorZeos::Secao() const {
  switch (fTipo) {
    case tcLocal: return QStringLiteral("Connection");
    case tcServidor: return QStringLiteral("Servidor");
  }
  return {};
}

void TConectorZeos::Gravar(const QString& chave, const QString& valor, int tabela) {
  const QString cifrado = UValidadores::Criptografar(valor, fKey, tabela);  // raises before anything is written
  const QString s = Secao();
  if (!s.isEmpty()) GravarValor(s, chave, cifrado);
}

TMiniImpressora::TMiniImpressora(TBaseConfig& l) {
  fFabricante = l.LerInteiroDef(S(), QStringLiteral("fabricante"), 3, 0);
  fImpressora = l.LerValor(S(), QStringLiteral("impressora"), QString()).toString();
  fPorta = l.LerValor(S(), QStringLiteral("porta"), QStringLiteral("COM0")).toString();
  fBaudRate = l.LerInteiro(S(), QStringLiteral("baudrate"), 9600);
  fMensagem = l.LerValor(S(), QStringLiteral("mensagem"), QStringLiteral("Volte Sempre!!!")).toString();
}

TImpressoraMatricial::TImpressoraMatricial(TBaseConfig& l) {
  fTipo = l.LerInteiroDef(S(), QStringLiteral("usar"), 0, 0);
  fPorta = l.LerValor(S(), QStringLiteral("porta"), QString()).toString();
}

TECF::TECF(TBaseConfig& l) {
  fPorta = l.LerInteiroDef(S(), QStringLiteral("porta"), 0, 0);
  fImpressora = l.LerInteiroDef(S(), QStringLiteral("impressora"), -1, -1);
  fMensagem = l.LerValor(S(), QStringLiteral("mensagem"), QString()).toString();
  fBaud = l.LerInteiroDef(S(), QStringLiteral("baud"), 115200, 115200);
  fData = l.LerInteiroDef(S(), QStringLiteral("data"), 8, 8);
  fParity = l.LerInteiroDef(S(), QStringLiteral("parity"), 2, 2);
  fStop = l.LerInteiroDef(S(), QStringLiteral("stop"), 0, 0);
  fHandShake = l.LerInteiroDef(S(), QStringLiteral("handShake"), 2, 2);
  fHardFlow = l.LerBoolean(S(), QStringLiteral("hardFlow"), true);
  fSoftFlow = l.LerBoolean(S(), QStringLiteral("softFlow"), false);
  fCOOCancelavel = l.LerInteiroDef(S(), QStringLiteral("COOCancelavel"), 0, 0);
  fSubtotal1 = l.LerCurrency(S(), QStringLiteral("Subtotal1"), Currency());
  fSubtotal2 = l.LerCurrency(S(), QStringLiteral("Subtotal2"), Currency());
  fEmitidoLX = l.LerBoolean(S(), QStringLiteral("EmitidoLX"), false);
}

void TECF::SetSubtotais(Currency Antes, Currency Depois) {
  QList<QPair<QString, QString>> valores;
  if (Antes != fSubtotal1) valores.append({QStringLiteral("Subtotal1"), CurrencyParaTexto(Antes)});
  if (Depois != fSubtotal2) valores.append({QStringLiteral("Subtotal2"), CurrencyParaTexto(Depois)});
  if (valores.isEmpty()) return;
  GravarValores(S(), valores);
  fSubtotal1 = Antes;
  fSubtotal2 = Depois;
}

TConcentrador::TConcentrador(TBaseConfig& l) {
  fModelo = l.LerInteiroDef(S(), QStringLiteral("modelo"), 0, 0);
  fPorta = l.LerValor(S(), QStringLiteral("porta"), QStringLiteral("0")).toString();
  fIP = l.LerValor(S(), QStringLiteral("ip"), QStringLiteral("127.0.0.1")).toString();
  fGravaLog = l.LerBoolean(S(), QStringLiteral("gravaLog"), false);
}

TPdv::TPdv(TBaseConfig& l) {
  fEstoqueTempoReal = l.LerBoolean(QStringLiteral("pdv"), QStringLiteral("estoqueTempoReal"), true);
}

TTerminal::TTerminal(TBaseConfig& l) {
  fModelo = l.LerInteiro(S(), QStringLiteral("modelo"), 0);
  fPorta = l.LerValor(S(), QStringLiteral("porta"), QString()).toString();
  fComutadora = l.LerBoolean(S(), QStringLiteral("comutadora"), false);
}

TTEF::TTEF(TBaseConfig& l) {
  fAtivarTEF = l.LerBoolean(S(), QStringLiteral("AtivarTEF"), false);
  fTipo = l.LerInteiroDef(S(), QStringLiteral("Tipo"), 0, 0);
  if (fTipo < 0 || fTipo > 1) fTipo = 0;
  fCaminhoCupom = l.LerValor(S(), QStringLiteral("CaminhoCupom"), QString()).toString();
  fPDV = l.LerInteiro(S(), QStringLiteral("PDV"), 1);
  fEnderecoIP = l.LerValor(S(), QStringLiteral("EnderecoIP"), QStringLiteral("127.0.0.1")).toString();
  fNumeroTerminal = l.LerValor(S(), QStringLiteral("NumeroTerminal"), QStringLiteral("SE000001")).toString();
  fPortaPinPad = l.LerInteiro(S(), QStringLiteral("PortaPinPad"), 0);
}

TSATIni::TSATIni(TBaseConfig& l) {
  fNumeroSessao = l.LerInteiro(QStringLiteral("SAT"), QStringLiteral("NumeroSessao"), 0);
  fSessaoVendaSemResposta = l.LerInteiroDef(QStringLiteral("SAT"), QStringLiteral("SessaoVendaSemResposta"), 0, 0);
}

int TSATIni::ProximaSessao() {
  int n = NumeroSessao() + 1;
  if (n > 999999) n = 1;
  SetNumeroSessao(n);
  return n;
}

TBalanca::TBalanca(TBaseConfig& l) {
  fModelo = l.LerInteiro(S(), QStringLiteral("Modelo"), 0);
  fPorta = l.LerValor(S(), QStringLiteral("Porta"), QStringLiteral("COM1")).toString();
  fBaud = l.LerInteiro(S(), QStringLiteral("Baud"), 9600);
  fData = l.LerInteiro(S(), QStringLiteral("Data"), 8);
  fParity = l.LerInteiro(S(), QStringLiteral("Parity"), 0);
  fStop = l.LerInteiro(S(), QStringLiteral("Stop"), 0);
  fHandShake = l.LerInteiro(S(), QStringLiteral("HandShake"), 0);
}

UConfig::TNFe::TNFe(TBaseConfig& l) {
  fUsarUniDANFE = l.LerBoolean(QStringLiteral("NFE"), QStringLiteral("UsarUniDANFE"), false);
  fCaminhoUniDANFE = l.LerValor(QStringLiteral("NFE"), QStringLiteral("CaminhoUniDANFE"), QString()).toString();
}

TServOnline::TServOnline(TBaseConfig& l) {
  fServiceName = l.LerValor(S(), QStringLiteral("servicename"), QStringLiteral("MyTrevilMonitor")).toString();
  fServiceDescription =
      l.LerValor(S(), QStringLiteral("servicedescription"), QStringLiteral("Trevil Monitor - Vondrimalk")).toString();
  fTempoIntervalo = l.LerInteiroDef(S(), QStringLiteral("tempoIntervalo"), 10, 10);
  fLogSinc = l.LerBoolean(S(), QStringLiteral("LogSinc"), false);
  fUltimoEnvio = l.LerData(QStringLiteral("Email"), QStringLiteral("UltimoEnvio"), DataBase());
}

TAcessoREST::TAcessoREST(TBaseConfig& l) {
  fPorta = l.LerInteiro(S(), QStringLiteral("Porta"), 8082);
  fSenha = l.LerValor(S(), QStringLiteral("Senha"), QStringLiteral("rederurevi")).toString();
  fUsuario = l.LerValor(S(), QStringLiteral("Usuario"), QStringLiteral("rederurevi")).toString();
  fGravaLog = l.LerBoolean(S(), QStringLiteral("GravaLog"), false);
}

// ---- TConfigIni ----

TConfigIni::TConfigIni() { throw EConfigIni(QStringLiteral("Para obter um TConfigIni invoque o método GetIntance")); }

TConfigIni::~TConfigIni() = default;

TConfigIni::TConfigIni(CriarTag) {
  TBaseConfig& l = *this;
  fConectorLocal = std::make_unique<TConectorZeos>(l, tcLocal, CodigoSistema);
  fConectorServidor = std::make_unique<TConectorZeos>(l, tcServidor, CodigoSistema);
  fUltChecAtualizacao = LerData(QStringLiteral("infoGeral"), QStringLiteral("ultimaChecagemAtualizacao"), DataBase());
  fSincronizar = LerCifrado(QStringLiteral("Connection"), QStringLiteral("sincronizar"), CodigoSistema, 2) ==
                 QLatin1String("S");
  fIdCaixa = LerInteiroDef(QStringLiteral("InfoGeral"), QStringLiteral("idCaixa"), 0, 0);
  fMiniImpressora = std::make_unique<TMiniImpressora>(l);
  fBaixaAutomatica = LerBoolean(QStringLiteral("MiniImpressora"), QStringLiteral("BaixaAutomatica"), true);
  fImpComprovante = LerBoolean(QStringLiteral("MiniImpressora"), QStringLiteral("ImpComprovante"), false);
  fBackupAutomatico = LerBoolean(QStringLiteral("InfoGeral"), QStringLiteral("BackupAutomatico"), true);
  fImpressoraMatricial = std::make_unique<TImpressoraMatricial>(l);
  fTelaInicial = LerInteiroDef(QStringLiteral("InfoGeral"), QStringLiteral("TelaInicial"), 0, 0);
  fGerarEntrega = LerBoolean(QStringLiteral("vendas"), QStringLiteral("GerarEntrega"), false);
  fTipoBalanca = LerInteiroDef(QStringLiteral("InfoGeral"), QStringLiteral("TipoBalanca"), 0, 0);
  const QString entrega = QStringLiteral("comprovante_entrega_parcial");
  fGerarComprovante = LerBoolean(entrega, QStringLiteral("gerar_comprovante"), true);
  fGerarResumoCliente = LerBoolean(entrega, QStringLiteral("gerar_resumo_cliente"), false);
  fGerarResumoProduto = LerBoolean(entrega, QStringLiteral("gerar_resumo_produto"), true);
  fECF = std::make_unique<TECF>(l);
  fConcentrador = std::make_unique<TConcentrador>(l);
  fPdv = std::make_unique<TPdv>(l);
  fTelaECFAberta = LerBoolean(QStringLiteral("InfoGeral"), QStringLiteral("TelaECFAberta"), false);
  fTerminal = std::make_unique<TTerminal>(l);
  fTEF = std::make_unique<TTEF>(l);
  fServOnline = std::make_unique<TServOnline>(l);
  fSAT = std::make_unique<TSATIni>(l);
  fBalanca = std::make_unique<TBalanca>(l);
  fNFE = std::make_unique<UConfig::TNFe>(l);
  fAcessoREST = std::make_unique<TAcessoREST>(l);
  fPreVisualizarCFeNFCe = LerBoolean(QStringLiteral("MiniImpressora"), QStringLiteral("PreVisualizarCFeNFCe"), false);
  fBloquearFinalizacao = LerBoolean(QStringLiteral("vendas"), QStringLiteral("BloquearFinalizacao"), false);
}

TConfigIni* TConfigIni::GetInstance() {
  if (!gInstancia) {
    try {
      gInstancia.reset(new TConfigIni(CriarTag{}));
    } catch (const std::exception& e) {
      throw EConfigIni(QStringLiteral("TConfigIni.GetInstance: ") +
                       MensagemDe(e));
    }
  }
  return gInstancia.get();
}

void TConfigIni::DeleteInstance() {
  if (ConfigIniGlobal == gInstancia.get()) ConfigIniGlobal = nullptr;
  gInstancia.reset();
}
