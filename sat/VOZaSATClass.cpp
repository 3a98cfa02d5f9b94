/*
 * Carries SAT commands to a vendor library loaded at run time and turns its answers into fields,
 * with the settings and folder rules used around them. A command on a library driver binds its
 * export on first use, passes the owner's session number and, where the signature has it, an
 * activation code, and returns the answer as text. TVOZaSATResposta then splits such a text by
 * position. The base driver raises an error for each command, so a driver overrides what it
 * supports. Unloading clears the bound pointers along with the library handle, and the next
 * command loads it again.
 */
#include "sat/VOZaSATClass.h"

#include "sat/VOZaSAT.h"
#include "voza/base/VOZaBase.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <QtCore/QDebug>

#include <dlfcn.h>

namespace {

// Serves the way from value to text only; StrToStatusLan compares the text itself and does not
// consult this table.
const TTabelaCodigos kStatusLan{{u"CONECTADO", lanCONECTADO}, {u"NAO_CONECTADO", lanNAO_CONECTADO}};
const TTabelaCodigos kNivelBateria{{u"ALTO", batALTO}, {u"MEDIO", batMEDIO}, {u"BAIXO", batBAIXO}};
const TTabelaCodigos kEstadoOperacao{{u"DESBLOQUEADO", opDESBLOQUEADO},
                                     {u"BLOQUEIO_SEFAZ", opBLOQUEIO_SEFAZ},
                                     {u"BLOQUEIO_CONTRIBUINTE", opBLOQUEIO_CONTRIBUINTE},
                                     {u"BLOQUEIO_AUTONOMO", opBLOQUEIO_AUTONOMO},
                                     {u"BLOQUEIO_DESATIVACAO", opBLOQUEIO_DESATIVACAO}};

// The answer of a library export: a NULL pointer is an empty answer.
QString TextoDaResposta(const char* p) { return p ? AnsiParaTexto(QByteArray(p)) : QString(); }

}  // namespace

QString StatusLanToStr(TVOZaSATStatusLan t) { return kStatusLan.Texto(t); }
// There is no failure flag: whatever is not the exact word counts as not connected. "conectado"
// gives lanCONECTADO, while an empty text or one with a trailing blank gives lanNAO_CONECTADO,
// since nothing is trimmed.
TVOZaSATStatusLan StrToStatusLan(const QString& s) {
  return s.toUpper() == QLatin1String("CONECTADO") ? lanCONECTADO : lanNAO_CONECTADO;
}
QString NivelBateriaToStr(TVOZaSATNivelBateria t) { return kNivelBateria.Texto(t); }
// The enum has no member for an unknown text, so the caller must look at ok before using the
// result.
TVOZaSATNivelBateria StrToNivelBateria(bool& ok, const QString& s) {
  return static_cast<TVOZaSATNivelBateria>(kNivelBateria.Valor(ok, s));
}
QString EstadoOperacaoToStr(TVOZaSATEstadoOperacao t) { return kEstadoOperacao.Texto(t); }
TVOZaSATEstadoOperacao StrToEstadoOperacao(bool& ok, const QString& s) {
  return static_cast<TVOZaSATEstadoOperacao>(kEstadoOperacao.Valor(ok, s));
}

// ---- TVOZaSATClass ----

TVOZaSATClass::TVOZaSATClass(TVOZaSAT& AOwner) : fpOwner(AOwner) {}

TVOZaSATClass::~TVOZaSATClass() = default;  // the library drivers unload in their own destructor

// These forwarders are defined here because the class header only forward declares TVOZaSAT. They
// ask the owner each time, so a new session number or activation code applies from the next call.
QString TVOZaSATClass::NomeDLL() const { return fpOwner.NomeDLL(); }
int TVOZaSATClass::numeroSessao() const { return fpOwner.numeroSessao(); }
QByteArray TVOZaSATClass::codigoDeAtivacao() const { return fpOwner.codigoDeAtivacao(); }

// Does not return, which lets the QString commands below end without a return statement. For
// ExtrairLogs on a driver with the default name the text starts "Procedure: ExtrairLogs", with "
// não implementada para o SAT: Não Definido" on the next line.
void TVOZaSATClass::ErroNaoImplementado(const QString& NomeProcedure) const {
  // May be empty; the blank line before the invitation is then left out as well.
  const QString convite = ConviteForum(QStringLiteral("VOZaSAT"), QStringLiteral("\n"));
  throw EVOZaSATErro(TextoNativo(QStringLiteral("Procedure: %1").arg(NomeProcedure) + QLatin1Char('\n') +
                                 QStringLiteral(" não implementada para o SAT: %1").arg(ModeloStr()) +
                                 (convite.isEmpty() ? QString() : QStringLiteral("\n\n") + convite)));
}

// Inicializar calls this, so starting a driver that does not override it raises the error.
void TVOZaSATClass::LoadDLLFunctions() { ErroNaoImplementado(QStringLiteral("LoadDLLFunctions")); }
// Works by library name, since the base class holds no handle; TVOZaSATDinamico replaces it with a
// version that closes its own handle.
void TVOZaSATClass::DescarregarFuncoesDLL() { DescarregarDLL(NomeDLL()); }

QString TVOZaSATClass::AssociarAssinatura(const QByteArray&, const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("AssociarAssinatura"));
}
QString TVOZaSATClass::AtivarSAT(int, const QByteArray&, int) { ErroNaoImplementado(QStringLiteral("AtivarSAT")); }
QString TVOZaSATClass::AtualizarSoftwareSAT() { ErroNaoImplementado(QStringLiteral("AtualizarSoftwareSAT")); }
QString TVOZaSATClass::BloquearSAT() { ErroNaoImplementado(QStringLiteral("BloquearSAT")); }
QString TVOZaSATClass::CancelarUltimaVenda(const QByteArray&, const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("CancelarUltimaVenda"));
}
QString TVOZaSATClass::ComunicarCertificadoICPBRASIL(const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("ComunicarCertificadoICPBRASIL"));
}
QString TVOZaSATClass::ConfigurarInterfaceDeRede(const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("ConfigurarInterfaceDeRede"));
}
QString TVOZaSATClass::ConsultarNumeroSessao(int) { ErroNaoImplementado(QStringLiteral("ConsultarNumeroSessao")); }
QString TVOZaSATClass::ConsultarSAT() { ErroNaoImplementado(QStringLiteral("ConsultarSAT")); }
QString TVOZaSATClass::ConsultarStatusOperacional() {
  ErroNaoImplementado(QStringLiteral("ConsultarStatusOperacional"));
}
QString TVOZaSATClass::DesbloquearSAT() { ErroNaoImplementado(QStringLiteral("DesbloquearSAT")); }
QString TVOZaSATClass::EnviarDadosVenda(const QByteArray&) { ErroNaoImplementado(QStringLiteral("EnviarDadosVenda")); }
QString TVOZaSATClass::ExtrairLogs() { ErroNaoImplementado(QStringLiteral("ExtrairLogs")); }
QString TVOZaSATClass::TesteFimAFim(const QByteArray&) { ErroNaoImplementado(QStringLiteral("TesteFimAFim")); }
QString TVOZaSATClass::TrocarCodigoDeAtivacao(const QByteArray&, int, const QByteArray&) {
  ErroNaoImplementado(QStringLiteral("TrocarCodigoDeAtivacao"));
}

// ---- Library drivers ----

namespace {
// These values index both fFuncoes and NomesFuncoes, so the two lists must keep the same order and
// length. With an entry out of step, a command would call another export through the wrong
// signature. The last value is 14, one below kTotalFuncoes.
enum : int {
  fAssociarAssinatura,
  fAtivarSAT,
  fAtualizarSoftwareSAT,
  fBloquearSAT,
  fCancelarUltimaVenda,
  fComunicarCertificadoICPBRASIL,
  fConfigurarInterfaceDeRede,
  fConsultarNumeroSessao,
  fConsultarSAT,
  fConsultarStatusOperacional,
  fDesbloquearSAT,
  fEnviarDadosVenda,
  fExtrairLogs,
  fTesteFimAFim,
  fTrocarCodigoDeAtivacao
};
using FSessao = const char*(int);
using FSessaoCod = const char*(int, const char*);
using FSessaoCod1 = const char*(int, const char*, const char*);
using FSessaoCod2 = const char*(int, const char*, const char*, const char*);
using FAtivar = const char*(int, int, const char*, const char*, int);
using FConsultarSessao = const char*(int, const char*, int);
using FTrocar = const char*(int, const char*, int, const char*, const char*);
}  // namespace

const std::array<const char*, TVOZaSATDinamico::kTotalFuncoes>& TVOZaSATDinamico::NomesFuncoes() {
  // Built once, on the first call. A name too few would still compile and leave a null entry at
  // the end, so change the list together with kTotalFuncoes.
  static const std::array<const char*, kTotalFuncoes> nomes{
      "AssociarAssinatura",     "AtivarSAT",     "AtualizarSoftwareSAT",       "BloquearSAT",
      "CancelarUltimaVenda",    "ComunicarCertificadoICPBRASIL",               "ConfigurarInterfaceDeRede",
      "ConsultarNumeroSessao",  "ConsultarSAT",  "ConsultarStatusOperacional", "DesbloquearSAT",
      "EnviarDadosVenda",       "ExtrairLogs",   "TesteFimAFim",               "TrocarCodigoDeAtivacao"};
  return nomes;
}

// fpModeloStr belongs to the base class, so it cannot go in the initializer list and replaces the
// default name in the body.
TVOZaSATDinamico::TVOZaSATDinamico(TVOZaSAT& AOwner, const QString& AModeloStr) : TVOZaSATClass(AOwner) {
  fpModeloStr = AModeloStr;
}

// The unloading has to happen here: by the time the base destructor runs, a virtual call no longer
// reaches this class. Exceptions are swallowed because one that leaves a destructor ends the
// program.
TVOZaSATDinamico::~TVOZaSATDinamico() {
  try {
    DescarregarFuncoesDLL();
  } catch (...) {
  }
}

// Gives 0 before the first use or after unloading and 15 after a complete LoadDLLFunctions; values
// between mean that commands bound their exports one by one or that loading stopped midway.
int TVOZaSATDinamico::FuncoesCarregadas() const {
  int n = 0;
  for (void* p : fFuncoes) n += p ? 1 : 0;
  return n;
}

// Checks the path, opens the library if it is not open yet and looks up one export. The slot is
// filled only at the end, so after an exception it is still null and a later call tries again.
void TVOZaSATDinamico::CarregarFuncao(int Indice) {
  // A reference into the array, so assigning to it fills the slot; at() throws std::out_of_range
  // for an index outside 0 to 14.
  void*& ponteiro = fFuncoes.at(std::size_t(Indice));
  if (ponteiro) return;
  const QString funcao = QString::fromLatin1(NomesFuncoes().at(std::size_t(Indice)));
  const QString nome = NomeDLL();
  // Throws on each call, and the steps below rely on that: none of them tests for failure again
  // afterwards.
  const auto falha = [&](const QString& motivo) {
    ponteiro = nullptr;
    QString msg = QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2").arg(funcao, nome);
    if (!motivo.isEmpty()) msg += QLatin1Char('\n') + motivo;
    throw EVOZaSATErro(TextoNativo(msg));
  };
  const QFileInfo info(nome);
  // Decides which message a bad name gets. A missing "libs/sat.so" is reported as not found,
  // whereas a bare "sat.so" skips this test and gets the request for a complete path.
  const bool temPasta = nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\'));
  if (temPasta && !info.exists()) throw EVOZaSATErro(TextoNativo(QStringLiteral("Arquivo não encontrado: ") + nome));
  // Only an absolute path to a file that no one else can change is loaded.
  if (!info.isAbsolute()) falha(QStringLiteral("Informe o caminho completo da biblioteca."));
  QString motivo;
  // Has to come before dlopen, because opening a library already runs its initialization code.
  if (!BibliotecaSegura(nome, &motivo)) falha(motivo);
  // One handle serves all the exports. While it is open a changed NomeDLL has no effect on it;
  // DescarregarFuncoesDLL must run first.
  if (!fHandle) {
    // RTLD_NOW resolves the library's undefined symbols at once, so a missing dependency fails
    // here and not in the middle of a sale. RTLD_LOCAL keeps its symbols from being used by
    // libraries loaded later.
    fHandle = ::dlopen(QFile::encodeName(nome).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!fHandle) {
      // dlerror gives its text once and may return null, so it is read a single time. The detail
      // goes to the log; the exception names only the function and the library.
      const char* erro = ::dlerror();
      qWarning().noquote() << "SAT:" << (erro ? erro : "dlopen");
      falha(QString());
    }
  }
  ::dlerror();
  void* p = ::dlsym(fHandle, funcao.toLatin1().constData());
  // A missing export leaves the handle open, so the other exports can still be bound.
  if (!p) falha(QString());
  ponteiro = p;
}

// Stops at the first export that fails and keeps those already bound; a second call passes over
// them and resumes at the gap.
void TVOZaSATDinamico::LoadDLLFunctions() {
  for (int i = 0; i < kTotalFuncoes; ++i) CarregarFuncao(i);
}

// The pointers lead into the library and would dangle once it is closed, so they are cleared with
// it. A second call does nothing, as the handle is null by then.
void TVOZaSATDinamico::DescarregarFuncoesDLL() {
  fFuncoes.fill(nullptr);
  if (fHandle) ::dlclose(fHandle);
  fHandle = nullptr;
}

// Binds on demand, so a command works even if LoadDLLFunctions has not run. Nothing checks F
// against the real export: the caller must pair the index with its matching signature. The cast
// from void* to a function pointer relies on POSIX, where dlsym needs it.
template <class F>
F* TVOZaSATDinamico::Funcao(int Indice) {
  CarregarFuncao(Indice);
  return reinterpret_cast<F*>(fFuncoes.at(std::size_t(Indice)));
}

// The pattern of the commands below: the QByteArray temporaries live to the end of the full
// expression, so their pointers stay valid until the answer has been copied into a QString. The
// returned pointer is not freed here.
QString TVOZaSATDinamico::AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) {
  return TextoDaResposta(Funcao<FSessaoCod2>(fAssociarAssinatura)(numeroSessao(), codigoDeAtivacao().constData(),
                                                                   CNPJvalue.constData(),
                                                                   assinaturaCNPJs.constData()));
}
// The order differs from the other exports: subComando comes between the session number and the
// activation code.
QString TVOZaSATDinamico::AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) {
  return TextoDaResposta(
      Funcao<FAtivar>(fAtivarSAT)(numeroSessao(), subComando, codigoDeAtivacao().constData(), CNPJ.constData(), cUF));
}
QString TVOZaSATDinamico::AtualizarSoftwareSAT() {
  return TextoDaResposta(Funcao<FSessaoCod>(fAtualizarSoftwareSAT)(numeroSessao(), codigoDeAtivacao().constData()));
}
QString TVOZaSATDinamico::BloquearSAT() {
  return TextoDaResposta(Funcao<FSessaoCod>(fBloquearSAT)(numeroSessao(), codigoDeAtivacao().constData()));
}
QString TVOZaSATDinamico::CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) {
  return TextoDaResposta(Funcao<FSessaoCod2>(fCancelarUltimaVenda)(
      numeroSessao(), codigoDeAtivacao().constData(), chave.constData(), dadosCancelamento.constData()));
}
QString TVOZaSATDinamico::ComunicarCertificadoICPBRASIL(const QByteArray& certificado) {
  return TextoDaResposta(Funcao<FSessaoCod1>(fComunicarCertificadoICPBRASIL)(
      numeroSessao(), codigoDeAtivacao().constData(), certificado.constData()));
}
QString TVOZaSATDinamico::ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) {
  return TextoDaResposta(Funcao<FSessaoCod1>(fConfigurarInterfaceDeRede)(
      numeroSessao(), codigoDeAtivacao().constData(), dadosConfiguracao.constData()));
}
// Two session numbers travel here: the one of this query comes first and the one being asked about
// comes last.
QString TVOZaSATDinamico::ConsultarNumeroSessao(int cNumeroDeSessao) {
  return TextoDaResposta(Funcao<FConsultarSessao>(fConsultarNumeroSessao)(
      numeroSessao(), codigoDeAtivacao().constData(), cNumeroDeSessao));
}
// The one export called without an activation code.
QString TVOZaSATDinamico::ConsultarSAT() { return TextoDaResposta(Funcao<FSessao>(fConsultarSAT)(numeroSessao())); }
QString TVOZaSATDinamico::ConsultarStatusOperacional() {
  return TextoDaResposta(
      Funcao<FSessaoCod>(fConsultarStatusOperacional)(numeroSessao(), codigoDeAtivacao().constData()));
}
QString TVOZaSATDinamico::DesbloquearSAT() {
  return TextoDaResposta(Funcao<FSessaoCod>(fDesbloquearSAT)(numeroSessao(), codigoDeAtivacao().constData()));
}
// The data goes out as a C string without a length, so the library sees it only up to the first
// zero byte.
QString TVOZaSATDinamico::EnviarDadosVenda(const QByteArray& dadosVenda) {
  return TextoDaResposta(Funcao<FSessaoCod1>(fEnviarDadosVenda)(numeroSessao(), codigoDeAtivacao().constData(),
                                                                 dadosVenda.constData()));
}
QString TVOZaSATDinamico::ExtrairLogs() {
  return TextoDaResposta(Funcao<FSessaoCod>(fExtrairLogs)(numeroSessao(), codigoDeAtivacao().constData()));
}
QString TVOZaSATDinamico::TesteFimAFim(const QByteArray& dadosVenda) {
  return TextoDaResposta(
      Funcao<FSessaoCod1>(fTesteFimAFim)(numeroSessao(), codigoDeAtivacao().constData(), dadosVenda.constData()));
}
// An empty first argument means the current activation code; any other text, such as an emergency
// code, is sent in its place. The export has two parameters for the new code, and both receive the
// same value.
QString TVOZaSATDinamico::TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                                 const QByteArray& novoCodigo) {
  // The named copy keeps the chosen bytes alive during the call.
  const QByteArray codigo = codigoDeAtivacaoOuEmergencia.isEmpty() ? codigoDeAtivacao() : codigoDeAtivacaoOuEmergencia;
  return TextoDaResposta(Funcao<FTrocar>(fTrocarCodigoDeAtivacao)(numeroSessao(), codigo.constData(), opcao,
                                                                  novoCodigo.constData(), novoCodigo.constData()));
}

// ---- TVOZaSATConfig ----

TVOZaSATConfig::TVOZaSATConfig(TVOZaSAT& AOwner) : fOwner(AOwner) { Clear(); }

// The constructor runs this while the owner may itself be under construction, so it must not reach
// through fOwner. The values repeat the initializers in the class; change both together.
void TVOZaSATConfig::Clear() {
  infCFe_versaoDadosEnt = 0.07;
  ide_CNPJ.clear();
  ide_numeroCaixa = 0;
  ide_tpAmb = taHomologacao;
  emit_CNPJ.clear();
  emit_IE.clear();
  emit_IM.clear();
  emit_cRegTrib = RTSimplesNacional;
  emit_cRegTribISSQN = RTISSMicroempresaMunicipal;
  emit_indRatISSQN = irSim;
  PaginaDeCodigo = 0;
  ArqSchema.clear();
  // Written directly because SetXmlSignLib would go through fOwner.SSL().
  fXmlSignLib = xsNone;
}

// Turning it off resets only the UTF-8 page: 1252 stays 1252, but 850 switched on and off again
// ends at 0, as the earlier page is not remembered.
void TVOZaSATConfig::SetEhUTF8(bool AValue) {
  if (AValue)
    PaginaDeCodigo = 65001;
  else if (PaginaDeCodigo == 65001)
    PaginaDeCodigo = 0;
}

// Use this setter to change the library, so that the setting and the SSL object agree.
void TVOZaSATConfig::SetXmlSignLib(TSSLXmlSignLib AValue) {
  fXmlSignLib = AValue;
  fOwner.SSL().SetSSLXmlSignLib(AValue);
}

// ---- TVOZaSATConfigArquivos ----

void TVOZaSATConfigArquivos::SetSepararPorMes(bool AValue) {
  fSepararPorMes = AValue;
  // Keeps the rule that a day folder exists only inside a month folder. SetSepararPorDia holds the
  // other half: day on forces month on, while day off leaves month as it was.
  if (!AValue) fSepararPorDia = false;
}

void TVOZaSATConfigArquivos::SetSepararPorDia(bool AValue) {
  fSepararPorDia = AValue;
  if (AValue) fSepararPorMes = true;
}

namespace {
// Takes the field by reference and stores the default in it, so the first read fixes the folder;
// this is why the getters are not const. The names are appended directly, so PastaAplicacao() has
// to end with a separator.
QString PastaOuPadrao(QString& Pasta, const char* Padrao) {
  if (Pasta.isEmpty()) Pasta = PastaAplicacao() + QLatin1String(Padrao);
  return Pasta;
}
}  // namespace

QString TVOZaSATConfigArquivos::PastaCFeVenda() { return PastaOuPadrao(fPastaCFeVenda, "Vendas"); }
QString TVOZaSATConfigArquivos::PastaCFeCancelamento() {
  return PastaOuPadrao(fPastaCFeCancelamento, "Cancelamentos");
}
QString TVOZaSATConfigArquivos::PastaEnvio() { return PastaOuPadrao(fPastaEnvio, "Enviado"); }
void TVOZaSATConfigArquivos::SetPastaCFeVenda(const QString& AValue) { fPastaCFeVenda = PastaSemBarra(AValue); }
void TVOZaSATConfigArquivos::SetPastaCFeCancelamento(const QString& AValue) {
  fPastaCFeCancelamento = PastaSemBarra(AValue);
}
void TVOZaSATConfigArquivos::SetPastaEnvio(const QString& AValue) { fPastaEnvio = PastaSemBarra(AValue); }

// With "/d", CNPJ 11.222.333/0001-81, 5 March 2024, the default prefix and all the splits on, the
// result is "/d/11222333000181/CFe/2024/03/05/". The levels are added in that fixed order, and
// each split that is off drops its own.
QString TVOZaSATConfigArquivos::CalcPath(const QString& APath, const QString& CNPJ, const QDateTime& Data) {
  // An empty path means the sales folder, so a caller that stores cancellations must pass its own.
  QString dir = APath.isEmpty() ? PastaCFeVenda() : APath;
  const auto anexar = [&](const QString& parte) { dir = PastaComBarra(dir) + parte; };
  QString digitos;
  if (SepararPorCNPJ) {
    digitos = SomenteNumeros(CNPJ);
    // The issuer from the settings stands in when the document has no digits; if that is empty
    // too, the level is left out and no empty folder name appears.
    if (digitos.isEmpty()) digitos = SomenteNumeros(fOwner.Config().emit_CNPJ);
    if (!digitos.isEmpty()) anexar(digitos);
  }
  if (SepararPorModelo) anexar(fOwner.PrefixoCFe());
  QDateTime data = Data;
  if (SepararPorAno || fSepararPorMes || fSepararPorDia) {
    // 30 December 1899 is day zero of the Delphi and OLE date count, so it is treated as no date.
    // The replacement happens only when a date split is on; otherwise the handler below gets Data
    // unchanged.
    if (!data.isValid() || data.date() == QDate(1899, 12, 30)) data = QDateTime::currentDateTime();
    const QString ano = QString::number(data.date().year()).rightJustified(4, QLatin1Char('0'));
    const QString mes = QString::number(data.date().month()).rightJustified(2, QLatin1Char('0'));
    const QString dia = QString::number(data.date().day()).rightJustified(2, QLatin1Char('0'));
    if (SepararPorAno) anexar(ano);
    if (fSepararPorMes) {
      // Without a year level the month carries the year, "202403" instead of "03", so the same
      // month of two years does not share a folder.
      anexar(SepararPorAno ? mes : ano + mes);
      // Nested under the month, which relies on the setters keeping month on whenever day is on.
      if (fSepararPorDia) anexar(dia);
    }
  }
  // Runs before the final separator is added, so the handler may leave a path with or without one.
  if (fOwner.OnCalcPath) fOwner.OnCalcPath(dir, digitos, data);
  return PastaComBarra(dir);
}

// ---- TVOZaSATResposta ----

void TVOZaSATResposta::Clear() { *this = TVOZaSATResposta(); }

// "123|06000|0000|Emitido|100|Autorizado" gives session 123, return code 6000, error 0, message
// "Emitido", SEFAZ code 100 and its message "Autorizado". AValue must not be this object's own
// RetornoStr(), because Clear empties that before it is read.
void TVOZaSATResposta::SetRetornoStr(const QString& AValue) {
  Clear();
  fRetornoStr = AValue;
  // Splitting an empty text would give one empty field; the test keeps the list empty instead.
  // Empty parts are kept because the fields are found by position.
  if (!AValue.isEmpty()) fRetornoLst = AValue.split(QLatin1Char('|'), Qt::KeepEmptyParts);
  const int n = int(fRetornoLst.size());
  if (n > 1) {
    // A field that is not a number becomes 0, as does the return code below.
    fnumeroSessao = TextoParaInteiroDef(fRetornoLst.at(0), 0);
    fcodigoDeRetorno = TextoParaInteiroDef(fRetornoLst.at(1), 0);
  }
  int k = 2;
  if (n >= 3) {
    const QString campo = fRetornoLst.at(2).trimmed();
    // The error code is optional, and only a third field of exactly four digits counts as one. It
    // moves the message fields from position 2 to 3; any other text there is already the message.
    if (campo.size() == 4 && SoNumeros(campo)) {
      fcodigoDeErro = campo.toInt();
      k = 3;
    }
  }
  // Three fields are needed from position k: at least five in all without an error code and six
  // with one.
  if (n > k + 2) {
    fmensagemRetorno = fRetornoLst.at(k).trimmed();
    fcodigoSEFAZ = TextoParaInteiroDef(fRetornoLst.at(k + 1), 0);
    fmensagemSEFAZ = fRetornoLst.at(k + 2).trimmed();
  } else {
    // A short answer such as "123|08000|Texto" becomes the message whole, separators included, and
    // the SEFAZ code and text stay 0 and empty. The session and return code read above are kept.
    fmensagemRetorno = fRetornoStr;
  }
}
