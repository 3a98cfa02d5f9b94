/*
 * Ties the SAT commands to one driver, the settings, the sale and cancellation documents and the
 * last parsed answer. The driver keeps a reference back to this object and reads the library name,
 * session number and activation code from it during each call, so these must be in place before a
 * command reaches the driver. Callers work through references to the owned parts, while handlers
 * set from outside supply codes, answers and folders.
 */
#pragma once
// VOZaSAT: TVOZaSAT, the component through which the program issues CF-e on
// a SAT device (library driver) or on an MF-e (integrator driver).  Every
// command gets a session number and runs one cycle: busy flag, log, driver
// call (or an event that answers first), answer parsing, session check;
// then the command decodes what the device returned (the CF-e of a sale,
// the cancellation, the status, the log) and saves the XML files asked for.

#include "dfe/VOZaDFeSSL.h"
#include "sat/VOZaSATClass.h"
#include "sat/pcnCFe.h"
#include "sat/pcnCFeCanc.h"
#include "sat/pcnRede.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QIODevice>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <random>

// Named only, since this header handles them by pointer; code that uses their members must include
// their own headers.
class TVOZaSATExtratoClass;
class TVOZaMail;
class TVOZaIntegrador;

using TVOZaSATGetChave = std::function<void(QByteArray& Chave)>;
using TVOZaSATGetNumeroSessao = std::function<void(int& NumeroSessao)>;
using TVOZaSATEventoDados = std::function<void(const QString& Dados, QString& Resposta)>;
using TVOZaSATEvento = std::function<void(QString& Resposta)>;
using TVOZaSATMensagem = std::function<void(int Codigo, const QString& Mensagem)>;
using TVOZaSATCalcPathEvent = std::function<void(QString& APath, const QString& CNPJ, const QDateTime& Data)>;

class TVOZaSAT : public TVOZaComponent {
 public:
  explicit TVOZaSAT(QObject* AOwner = nullptr);
  ~TVOZaSAT() override;

  TVOZaSATModelo Modelo() const { return fsModelo; }
  void SetModelo(TVOZaSATModelo AValue);
  const QString& NomeDLL() const { return fsNomeDLL; }
  void SetNomeDLL(const QString& AValue);
  QString ArqLOG;
  // The references handed out here and by the accessors below point into this component and must
  // not outlive it.
  TVOZaSATConfig& Config() { return *fsConfig; }
  TVOZaSATConfigArquivos& ConfigArquivos() { return *fsConfigArquivos; }
  pcnRede::TRede& Rede() { return fsRede; }

  TVOZaSATExtratoClass* Extrato() const;
  void SetExtrato(TVOZaSATExtratoClass* AValue);
  TVOZaMail* MAIL() const;
  void SetMAIL(TVOZaMail* AValue);
  TVOZaIntegrador* Integrador() const;
  void SetIntegrador(TVOZaIntegrador* AValue);

  bool ValidarNumeroSessaoResposta = false;
  int NumeroTentativasValidarSessao = 1;

  TVOZaGravarLog OnGravarLog;
  // Handlers of this kind return nothing and write their result into the argument passed by
  // reference. An unset std::function throws when called, so it has to be tested first, as
  // CalcPath does with OnCalcPath.
  TVOZaSATGetChave OnGetcodigoDeAtivacao;
  TVOZaSATGetChave OnGetsignAC;
  TVOZaSATGetNumeroSessao OnGetNumeroSessao;
  std::function<void()> OnAguardandoRespostaChange;
  TVOZaSATEventoDados OnEnviarDadosVenda, OnCancelarUltimaVenda, OnConsultarNumeroSessao;
  TVOZaSATEvento OnConsultaStatusOperacional, OnExtrairLogs, OnConsultarSAT;
  TVOZaSATMensagem OnMensagemSEFAZ;
  // Has the last word on a folder: CalcPath passes the path built so far, uses whatever the
  // handler leaves in APath and adds the final separator afterwards. CNPJ arrives as bare digits
  // and is empty unless folders are split by CNPJ.
  TVOZaSATCalcPathEvent OnCalcPath;

  // Dereferences the owning pointer without a test, so a driver must be in place. Do not keep the
  // reference across a change of driver, because the old object goes away with the pointer.
  TVOZaSATClass& SAT() { return *fsSATClass; }
  TDFeSSL& SSL() { return *fsSSL; }
  bool Inicializado() const { return fsInicializado; }
  // Assigning the flag runs the full start or stop; fsInicializado is not written here.
  void SetInicializado(bool AValue) { AValue ? Inicializar() : DesInicializar(); }
  QString ModeloStr() const { return fsSATClass->ModeloStr(); }
  // The library drivers pass this as the first argument of their calls, so it must hold the new
  // session before the call starts.
  int numeroSessao() const { return fsnumeroSessao; }
  // Why the fields of a 6000 answer do not hold a whole CF-e (its Base64 cut
  // or invalid, its XML not well-formed, no access key in infCFe Id); empty
  // when whole.
  static QString MotivoRespostaIncompleta(const QStringList& Campos);
  // Returned by value: the library drivers take constData() of the temporary, which lives until
  // the call is over and its answer has been copied.
  QByteArray codigoDeAtivacao() const;
  QByteArray signAC() const;
  const QString& RespostaComando() const { return fsRespostaComando; }
  bool AguardandoResposta() const { return fsAguardandoResposta; }
  TCFe& CFe() { return *fsCFe; }
  TCFeCanc& CFeCanc() { return *fsCFeCanc; }
  TVOZaSATStatus& Status() { return fsStatus; }
  TVOZaSATResposta& Resposta() { return fsResposta; }
  // Also a folder level: CalcPath appends it when SepararPorModelo is on, so another prefix sends
  // later files to another folder.
  const QString& PrefixoCFe() const { return fsPrefixoCFe; }

  void Inicializar();
  void DesInicializar();

  QString AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs);
  QString AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF);
  QString AtualizarSoftwareSAT();
  QString BloquearSAT();
  QString CancelarUltimaVenda();
  QString CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento);
  QString ComunicarCertificadoICPBRASIL(const QByteArray& certificado);
  // When left out, the argument reaches a library driver as an empty C string and not as a null
  // pointer, because constData() of an empty QByteArray still points to a terminator.
  QString ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao = QByteArray());
  QString ConsultarNumeroSessao(int cNumeroDeSessao);
  QString ConsultarSAT();
  QString ConsultarStatusOperacional();
  QString DesbloquearSAT();
  QString EnviarDadosVenda();
  QString EnviarDadosVenda(const QByteArray& dadosVenda);
  void ExtrairLogs(QIODevice& AStream);
  void ExtrairLogs(QStringList& AStringList);
  void ExtrairLogs(const QString& NomeArquivo);
  QString TesteFimAFim(const QByteArray& dadosVenda);
  QString TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                 const QByteArray& novoCodigo);

  void InicializaCFe(TCFe* ACFe = nullptr);
  void CFe2CFeCanc();
  bool ValidarDadosVenda(const QByteArray& dadosVenda, QString& msgErro);
  double VerificarVersaoSAT(double VersaoLayout = 0);
  QString CalcCFeNomeArq(const QString& Pasta, const QString& NomeArquivo, const QString& Sufixo = QString(),
                         const QString& Extensao = QStringLiteral(".xml"));
  QString CalcCFeCancNomeArq(const QString& Pasta, const QString& NomeArquivo, const QString& Sufixo = QString(),
                             const QString& Extensao = QStringLiteral(".xml"));
  QString GetNomeModeloCFe() const { return fsPrefixoCFe; }

  void ImprimirExtrato();
  void ImprimirExtratoResumido();
  void ImprimirExtratoCancelamento();

  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = QStringList(),
                   const QStringList& sCC = QStringList(), const QStringList& Anexos = QStringList());
  // No argument has a default here, so a call needs all seven; with two to five arguments the
  // overload above is chosen.
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QString& NomeArq,
                   const QStringList& sMensagem, const QStringList& sCC, const QStringList& Anexos,
                   const QByteArray& StreamCFe);

  void DoLog(const QString& AString);

 private:
  void GerarnumeroSessao();
  void IniciaComando();
  QString FinalizaComando(const QString& AResult);
  void SetAguardandoResposta(bool AValue);
  // Runs the cycle: IniciaComando, the call, FinalizaComando (always).
  QString Executar(const std::function<QString()>& Chamada);
  // The void decoders take no argument, so their input and results pass through the members; only
  // the last one hands bytes back to its caller.
  void DecodificaRetorno6000();
  void DecodificaRetorno7000();
  void DecodificaRetorno9000();
  void DecodificaRetorno10000();
  QByteArray DecodificaRetorno15000();
  QByteArray CampoBase64(int Campo) const;
  void GravarEnvio(const QString& Linha, const QString& Arquivo, const QByteArray& Dados);

  TVOZaSATModelo fsModelo = satNenhum;
  QString fsNomeDLL;
  // Has to exist before Config().SetXmlSignLib is called, as that setter writes through to SSL().
  std::unique_ptr<TDFeSSL> fsSSL;
  std::unique_ptr<TVOZaSATConfig> fsConfig;
  std::unique_ptr<TVOZaSATConfigArquivos> fsConfigArquivos;
  pcnRede::TRede fsRede;
  std::unique_ptr<TCFe> fsCFe;
  std::unique_ptr<TCFeCanc> fsCFeCanc;
  TVOZaSATStatus fsStatus;
  TVOZaSATResposta fsResposta;
  // Members are destroyed in reverse order, so the driver goes before the name, settings and
  // answer declared above it, which its back reference can reach.
  std::unique_ptr<TVOZaSATClass> fsSATClass;
  // References to components owned elsewhere: emptied when they go away.
  QPointer<QObject> fsExtrato;
  // Kept as QObject, like its neighbours, because the real classes are only forward declared here;
  // the typed accessors have to convert back.
  QPointer<QObject> fsMAIL;
  QPointer<QObject> fsIntegrador;
  bool fsInicializado = false;
  bool fsAguardandoResposta = false;
  int fsnumeroSessao = 0;
  QString fsRespostaComando;
  QString fsPrefixoCFe = QStringLiteral("CFe");
  QString fsComandoLog;
  int fsSessaoAVerificar = 0;
  int fsErrosSessaoCount = 0;
  std::mt19937 fsAleatorio;
};
