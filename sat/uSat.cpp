/*
 * Sets up the SAT component and the integrator client and keeps the settings they are fed from.
 * The constructor chooses a receipt by printer make and hooks callbacks, so the component fetches
 * the activation code, signature and session number from here at the moment it needs them.
 * AplicarConfigSat has to run before those answers and the folders hold anything, because it fills
 * them. SalvarXML then files documents under month folders, and GetXMLsPeriodo later finds those
 * same folders. Most of the calls on the component itself are handed on to uSatComum.
 */
#include "sat/uSat.h"

#include "core/uSysErrors.h"
#include "voza/base/Exception.h"

#include "sat/VOZaSAT.h"
#include "sat/uSatComum.h"
#include "sat/VOZaSATExtratoESCPOS.h"
#include "sat/VOZaSATExtratoFortes.h"
#include "devices/UMiniImpressora.h"
#include "dfe/VOZaIntegrador.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

// Qt stacks override cursors, so fAtivo records whether this object pushed one; the destructor
// pops only then, and nested instances stay balanced. The cast gives null for a console
// application and also when no application object exists.
TCursorAmpulheta::TCursorAmpulheta() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    fAtivo = true;
  }
}

TCursorAmpulheta::~TCursorAmpulheta() {
  if (fAtivo) QGuiApplication::restoreOverrideCursor();
}

namespace {
// The two receipt lines of the software house (section "sat" of the
// station file); empty keeps the receipt's own.
void LinhasSoftwareHouse(TVOZaDFeReport& extrato) {
  TBaseConfig ini;
  const QString sistema = ini.LerValor(QStringLiteral("sat"), QStringLiteral("Extrato_Sistema"), QString()).toString();
  const QString site = ini.LerValor(QStringLiteral("sat"), QStringLiteral("Extrato_Site"), QString()).toString();
  if (!sistema.isEmpty()) extrato.Sistema = sistema;
  if (!site.isEmpty()) extrato.Site = site;
}
}  // namespace

// Creates at most one of the two receipts; the other pointer stays null, and the printing code
// tests for that.
TSat::TSat() {
  VOZaSAT1 = std::make_unique<TVOZaSAT>();
  TConfigIni* ini = TConfigIni::GetInstance();
  switch (ini->MiniImpressora().Fabricante()) {
    case impSpooler:
    case impElginSpooler: {
      VOZaSATExtratoFortes1 = std::make_unique<TVOZaSATExtratoFortes>();
      LinhasSoftwareHouse(*VOZaSATExtratoFortes1);
      VOZaSATExtratoFortes1->MostraPreview = ini->PreVisualizarCFeNFCe();
      VOZaSATExtratoFortes1->MostraSetup = true;
      VOZaSATExtratoFortes1->LarguraBobina = 275;
      // The component gets a plain pointer; ownership stays with the unique_ptr here, which is why
      // the destructor detaches the receipt first.
      VOZaSAT1->SetExtrato(VOZaSATExtratoFortes1.get());
      break;
    }
    case impBematechPOS:
    case impEpsonPOS:
    case impDarumaPOS:
    case impElginPOS:
    case impTancaPOS:
      VOZaSATExtratoESCPOS1 = std::make_unique<TVOZaSATExtratoESCPOS>();
      LinhasSoftwareHouse(*VOZaSATExtratoESCPOS1);
      VOZaSAT1->SetExtrato(VOZaSATExtratoESCPOS1.get());
      break;
    // Other makes leave the component without a receipt; the printing settings are then neither
    // stored nor read from one.
    default:
      break;
  }
  // The callbacks capture this and read the fields when called, so new settings need no new hook,
  // but the component must not outlive this object.
  VOZaSAT1->OnGetcodigoDeAtivacao = [this](QByteArray& c) { GetCodigoDeAtivacao(c); };
  VOZaSAT1->OnGetsignAC = [this](QByteArray& c) { GetSignAC(c); };
  VOZaSAT1->OnGetNumeroSessao = [this](int& n) { GetNumeroSessao(n); };
  VOZaIntegrador1 = std::make_unique<TVOZaIntegrador>();
  // Uses the same station counter as the SAT component, so the two draw their session numbers from
  // one sequence.
  VOZaIntegrador1->OnGetNumeroSessao = [this](int& n) { GetNumeroSessao(n); };
  RespVPFE = std::make_unique<TRespVPFE>();
  RespVPFE->Clear();
  bIntegradorAtivo = false;
}

TSat::~TSat() {
  // The component goes first: its integrator driver still holds the
  // integrator client and the receipts while it ends.
  if (VOZaSAT1) VOZaSAT1->SetExtrato(nullptr);
  // Members are destroyed in reverse order of declaration and VOZaSAT1 is declared before the
  // receipts and the client, so without this reset it would go last.
  VOZaSAT1.reset();
}

// Returns a reference to the slot itself, so that InstanciaOuNova can fill it and DeleteInstance
// can empty it.
std::shared_ptr<ISat>& TSat::Instancia() {
  static std::shared_ptr<ISat> instancia;
  return instancia;
}

bool TSat::InstanceIsNull() { return !Instancia(); }

std::shared_ptr<ISat> TSat::InstanciaOuNova(const std::function<TSat*()>& Criar) {
  try {
    // The slot takes ownership of the object Criar returns. If Criar throws, the slot stays empty
    // and the next call tries again.
    if (InstanceIsNull()) Instancia() = std::shared_ptr<ISat>(Criar());
    return Instancia();
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TSatVOZa.GetInstance: ") + MensagemDe(e));
  }
}

void TSat::DeleteInstance() {
  try {
    // Drops only the slot's share: a caller still holding the pointer keeps the object alive,
    // while InstanceIsNull already answers true.
    Instancia().reset();
  } catch (...) {
  }
}

void TSat::GetCodigoDeAtivacao(QByteArray& Chave) const { Chave = TextoParaAnsi(sCodAtiv); }

void TSat::GetSignAC(QByteArray& Chave) const { Chave = TextoParaAnsi(sAssinatura); }

void TSat::GetNumeroSessao(int& NumeroSessao) const { NumeroSessao = ProximoNumeroSessao(); }

int TSat::ProximoNumeroSessao() { return TConfigIni::GetInstance()->SAT().ProximaSessao(); }

bool TSat::Iniciar() {
  if (!bIntegradorAtivo) LimparPastasIntegrador();
  return false;
}

void TSat::LimparPastasIntegrador() const {
  // While a sale waits to be asked for by its session, the answer files it
  // left (cut short, unreadable) stay for the log.
  const bool manterRespostas = TConfigIni::GetInstance()->SAT().SessaoVendaSemResposta() > 0;
  // Walks over the addresses of the fields, so that the output folder can be told apart by
  // identity below.
  for (const QString* p : {&fDirInput, &fDirOutput}) {
    const QString& pasta = *p;
    // A relative path would resolve against the working directory, where the *.xml files may
    // belong to something else.
    if (pasta.isEmpty() || !QDir::isAbsolutePath(pasta)) continue;
    if (manterRespostas && p == &fDirOutput) continue;
    QDir d(pasta);
    if (!d.exists()) continue;
    const QStringList arquivos =
        d.entryList({QStringLiteral("*.xml"), QStringLiteral("*.tmp")}, QDir::Files | QDir::NoDotAndDotDot);
    // The result is not checked: a file that cannot be deleted stays, and the loop goes on with
    // the next.
    for (const QString& a : arquivos) QFile::remove(d.filePath(a));
  }
}

namespace {
const QRegularExpression kIdCFe(QStringLiteral("^\\d{44}$"));

// An empty path stays empty, because a lone "/" would point at the root.
QString ComSeparador(const QString& pasta) {
  if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))) return pasta;
  return pasta + QLatin1Char('/');
}
}  // namespace

// For example, a kind 3 document issued on 2024-05-31 and saved on 2024-06-01 goes to 202405 under
// fDirArquivoAut as its 44 digits plus "-cfe.xml"; a request of kind 0 saved at that time goes to
// 202406 under fDirArquivoEnvio, named by the clock.
QString TSat::SalvarXML(const QByteArray& Xml, const QString& Nome, int Tipo, const QDate& Emissao) const {
  // Read once, so the month folder and the time in the file name cannot fall on different sides of
  // a month's end.
  const QDateTime agora = QDateTime::currentDateTime();
  // A date that is invalid or not later than 1900 counts as not given, and the file goes under the
  // current month.
  const bool documento = (Tipo == 2 || Tipo == 3) && Emissao.isValid() && Emissao.year() > 1900;
  const QString mes = (documento ? Emissao : agora.date()).toString(QStringLiteral("yyyyMM"));
  QString pasta;
  QString arquivo;
  switch (Tipo) {
    case 0:
      pasta = fDirArquivoEnvio;
      arquivo = QStringLiteral("AD") + agora.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-cfe.xml");
      break;
    case 1:
      pasta = fDirArquivoEnvio;
      arquivo = QStringLiteral("ADC") + agora.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-cfe.xml");
      break;
    case 2:
    case 3:
      // The name becomes a file name: only the CF-e's own identifier.
      if (!kIdCFe.match(Nome).hasMatch())
        throw ESat(QStringLiteral("Identificação do CF-e inválida para arquivar: \"%1\".").arg(Nome));
      pasta = Tipo == 2 ? fDirArquivoCanc : fDirArquivoAut;
      arquivo = Nome + QStringLiteral("-cfe.xml");
      break;
    default:
      throw ESat(QStringLiteral("Tipo de arquivo do CF-e desconhecido: %1").arg(Tipo));
  }
  const QString destino = ComSeparador(pasta) + mes;
  if (!QDir().mkpath(destino))
    throw ESat(QStringLiteral("Não foi possível criar a pasta \"%1\" dos arquivos do CF-e.").arg(destino));
  QByteArray texto = Xml;
  // Existing CR LF pairs are reduced first; otherwise the next replacement would turn them into CR
  // CR LF.
  texto.replace("\r\n", "\n");
  texto.replace('\n', "\r\n");
  if (!texto.endsWith("\r\n")) texto += "\r\n";
  const QString caminho = destino + QLatin1Char('/') + arquivo;
  GravarArquivoInteiro(caminho, texto);
  return caminho;
}

// Answers folders, not files, each ending in "/", and works in whole months: 2024-01-31 to
// 2024-03-01 looks at 202401, 202402 and 202403. Folders that do not exist are left out.
TReturnList<QString> TSat::GetXMLsPeriodo(const QDate& aInicio, const QDate& aFim) {
  TReturnList<QString> r;
  r.Value = new QList<QString>();
  if (!aInicio.isValid() || !aFim.isValid()) return r;
  // Both ends are cut to day 1. Stepping from 31 January would give 29 February and then 29 March,
  // which is past 1 March, and the last month would be missed.
  QDate mes(aInicio.year(), aInicio.month(), 1);
  const QDate ultimo(aFim.year(), aFim.month(), 1);
  for (; mes <= ultimo; mes = mes.addMonths(1)) {
    const QString m = mes.toString(QStringLiteral("yyyyMM")) + QLatin1Char('/');
    for (const QString& base : {fDirArquivoAut, fDirArquivoCanc}) {
      if (base.isEmpty()) continue;
      const QString p = ComSeparador(base) + m;
      if (QFileInfo(p).isDir()) r.Value->append(p);
    }
  }
  // The error flag here means that no month of the period has an archive folder.
  r.HasError = r.Value->isEmpty();
  return r;
}

// A code outside the list is taken as cash rather than refused.
TpcnCodigoMP TSat::ConverterCodigoMP(int Codigo) {
  switch (Codigo) {
    case 1: return mpDinheiro;
    case 2: return mpCheque;
    case 3: return mpCartaodeCredito;
    case 4: return mpCartaodeDebito;
    case 5: return mpCreditoLoja;
    case 10: return mpValeAlimentacao;
    case 11: return mpValeRefeicao;
    case 12: return mpValePresente;
    case 13: return mpValeCombustivel;
    case 99: return mpOutros;
    default: return mpDinheiro;
  }
}

TpcnCSTIcms TSat::ConverterCSTIcms(TCstCsosn Cst) {
  const int i = static_cast<int>(Cst);
  if (Cst == TCstCsosn::icmsVazio) return cstVazio;
  // icms10 ... cstRep41 follow icms00 in the same order as cst10 ... cstRep41.
  if (i >= static_cast<int>(TCstCsosn::icms10) && i <= static_cast<int>(TCstCsosn::cstRep41))
    return static_cast<TpcnCSTIcms>(i - static_cast<int>(TCstCsosn::icms00));
  return cst00;
}

// Measures the distance from csosn101 and adds it to the model's own csosn101, so the two lists
// may start at different positions but must run in the same order. A code outside the range gives
// csosnVazio.
TpcnCSOSNIcms TSat::ConverterCSOSN(TCstCsosn Cst) {
  const int i = static_cast<int>(Cst);
  if (i >= static_cast<int>(TCstCsosn::csosn101) && i <= static_cast<int>(TCstCsosn::csosn900))
    return static_cast<TpcnCSOSNIcms>(i - static_cast<int>(TCstCsosn::csosn101) + csosn101);
  return csosnVazio;
}

// The switch has no default, so a compiler can warn when a new member is not handled; the last
// return covers values outside the enumeration.
TpcnRegTribISSQN TSat::ConverterRegTribISSQN(TRegimeTributarioISSQN Regime) {
  switch (Regime) {
    case TRegimeTributarioISSQN::rtiMicroempresaMunicipal: return RTISSMicroempresaMunicipal;
    case TRegimeTributarioISSQN::rtiEstimativa: return RTISSEstimativa;
    case TRegimeTributarioISSQN::rtiSociedadeProfissionais: return RTISSSociedadeProfissionais;
    case TRegimeTributarioISSQN::rtiCooperativa: return RTISSCooperativa;
    case TRegimeTributarioISSQN::rtiMEI: return RTISSMEI;
    case TRegimeTributarioISSQN::rtiNenhum: return RTISSNenhum;
  }
  return RTISSNenhum;
}

TpcnindRatISSQN TSat::ConverterIndRatISSQN(bool RateioIssqn) { return RateioIssqn ? irSim : irNao; }

double TSat::VersaoDadosEnt(const QString& Texto) {
  QString t = Texto.trimmed();
  // Never typed: the layout the component starts with.
  if (t.isEmpty()) return TVOZaSATConfig::kVersaoDadosEntInicial;
  // In Brazilian format a dot groups thousands, so "1.234" would read as 1234 without this. Both
  // "0.07" and "0,07" give 0.07, while "1.234,5" ends up with two commas and is refused.
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  bool ok = false;
  const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
  if (!ok)
    throw EConvertError(QStringLiteral("A \"Versão\" do SAT (Configurações > SAT/MFe) não é um número válido: \"%1\".")
                            .arg(Texto));
  return v;
}

// The component is configured first. A folder that cannot be created raises before the
// integrator's folders are stored, so those keep their earlier values.
void TSat::AplicarConfigSat(const TConfigSat& c, int ModeloComponente, double VersaoDadosEnt) {
  uSatComum::ConfigParaComponente(*VOZaSAT1, c, ModeloComponente, VersaoDadosEnt);
  sCodAtiv = c.CodigoAtivacao;
  sAssinatura = c.Assinatura;
  fDirArquivoEnvio = c.DirArquivoEnvio;
  fDirArquivoAut = c.DirArquivoAut;
  fDirArquivoCanc = c.DirArquivoCanc;
  for (const QString& pasta : {fDirArquivoEnvio, fDirArquivoAut, fDirArquivoCanc})
    if (!pasta.isEmpty() && !QDir().mkpath(pasta))
      throw ESat(QStringLiteral("Não foi possível criar a pasta \"%1\" dos arquivos do CF-e.").arg(pasta));
  fDirInput = c.DirInput;
  fDirOutput = c.DirOutput;
  fChaveAcessoValidador = c.ChaveAcessoValidador;
  // The client must use the same two folders that LimparPastasIntegrador empties, so they are
  // always set together.
  VOZaIntegrador1->SetPastaInput(fDirInput);
  VOZaIntegrador1->SetPastaOutput(fDirOutput);
}

// What both implementations do alike on the component.

TConfigImpressao TSat::GetConfigImpressao() { return uSatComum::ImpressaoDoComponente(*VOZaSAT1); }

TConfigRede TSat::GetConfigRede() { return uSatComum::RedeDoComponente(VOZaSAT1->Rede()); }

TConfigSat TSat::GetConfigSat() { return uSatComum::ConfigDoComponente(*VOZaSAT1); }

bool TSat::Parar() {
  TCursorAmpulheta cursor;
  VOZaSAT1->DesInicializar();
  // The answer comes from the component's state after the call: true means it is no longer
  // initialised.
  return !VOZaSAT1->Inicializado();
}

void TSat::GerarXMLInterfaceRede(const QString& NomeArquivo) {
  TCursorAmpulheta cursor;
  uSatComum::ValidarNomeArquivo(NomeArquivo);
  uSatComum::GravarXMLRede(VOZaSAT1->Rede(), NomeArquivo);
}

// The file is checked before anything changes, and it is loaded before ConfigurarInterfaceDeRede
// so that the call works on the new network data.
void TSat::LerXMLInterfaceRede(const QString& NomeArquivo) {
  uSatComum::ValidarArquivoExistente(NomeArquivo);
  VOZaSAT1->Rede().LoadFromFile(NomeArquivo);
  VOZaSAT1->ConfigurarInterfaceDeRede();
}

void TSat::SetConfigImpressao(const TConfigImpressao* Configuracoes) {
  if (!Configuracoes) throw ESat(QStringLiteral("Informe as configorações de impressão."));
  uSatComum::ImpressaoParaComponente(*VOZaSAT1, *Configuracoes);
}

// Only copies the data into the component; unlike LerXMLInterfaceRede, it does not call
// ConfigurarInterfaceDeRede.
void TSat::SetConfigRede(const TConfigRede* Configuracoes) {
  if (!Configuracoes) throw ESat(QStringLiteral("Informe as configorações de rede."));
  uSatComum::RedeParaComponente(*Configuracoes, VOZaSAT1->Rede());
}
