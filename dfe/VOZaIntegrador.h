#pragma once
// VOZaIntegrador: the client of the MF-e fiscal integrator, a separate
// program that watches two folders.  A request is written as an XML file
// into the input folder (made visible in one step, by rename) and the
// answer is the XML file of the same session that the integrator writes
// into the output folder.  TVOZaIntegrador builds the request envelope
// (TMetodo, TParametro over a TGerador) and TComandoIntegrador runs one file
// exchange, resending a request the integrator has not taken every 5 s.
// The waits run on a clock that tests replace (TRelogioIntegrador).

#include "dfe/pcnGerador.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <random>

TARV_DECLARE_EXCEPTION(EIntegradorException, Exception)
TARV_DECLARE_EXCEPTION(EComandoIntegradorException, Exception)

class TVOZaIntegrador;

// The clock of the waits: the current time and a sleep of some
// milliseconds (by default the system clock and a sleep that keeps the
// window messages flowing).
struct TRelogioIntegrador {
  std::function<QDateTime()> Agora;
  std::function<void(int Milissegundos)> Dormir;
  static TRelogioIntegrador Sistema();
};

// The log road of the SAT and integrator components: the event first; a
// line it did not handle is appended to ArqLog (when named) after the time
// "dd/mm/yy hh:nn:ss:zzz" and " - ", in the system code page.
void GravarLinhaLog(const TVOZaGravarLog& Evento, const QString& ArqLog, const QString& Linha);

// Whether an answer file's text is whole: its root element is closed at its
// end (after an optional XML declaration), with nothing after it.
bool RespostaIntegradorInteira(const QString& Texto);

using TVOZaIntegradorGetNumeroSessao = std::function<void(int& NumeroSessao)>;

class TIntegradorResposta {
 public:
  int Identificador = 0;
  QString Codigo;
  QString Valor;
  void Clear();
  void LerResposta(const QString& XML);

 private:
  TLeitor fLeitor;
};

// Writer of the request envelope.
class TMetodo {
 public:
  explicit TMetodo(TGerador& AGerador) : fGerador(AGerador) {}
  bool AdicionarParametros = true;
  void GerarMetodo(int Identificador, const QString& Componente, const QString& Metodo);
  void FinalizarMetodo();

 private:
  TGerador& fGerador;
};

// Writer of one parameter.
class TParametro {
 public:
  explicit TParametro(TGerador& AGerador) : fGerador(AGerador) {}
  void GerarParametro(const QString& NomeParametro, const QString& ConteudoParametro, bool ParseTexto = true);

 private:
  TGerador& fGerador;
};

class TComandoIntegrador {
 public:
  explicit TComandoIntegrador(TVOZaIntegrador& AOwner);

  const QString& PastaInput() const { return fPastaInput; }
  void SetPastaInput(const QString& AValue);
  const QString& PastaOutput() const { return fPastaOutput; }
  void SetPastaOutput(const QString& AValue);
  int Timeout = 30;
  bool ErroTimeout = false;
  // The last exchange ended with an answer of its session that never became
  // whole, or with an answer file that could not be read (ErroTimeout is set
  // too); the files were left in the output folder.
  bool RespostaIncompleta = false;
  QString Erro;
  QString Resposta;
  TIntegradorResposta IntegradorResposta;
  // Whether an answer of its session, whole as a file, holds what it must
  // (null: every one).  A refused answer is still handed back, but its file
  // stays in the output folder.
  std::function<bool(const QString& Resposta)> RespostaAceita;

  void Clear();
  // One complete exchange; answers the integrator's text.
  QString EnviaComando(int numeroSessao, const QString& Nome, const QString& Comando, int TimeOutComando = 0);

 private:
  [[noreturn]] void GerarErro(const QString& Mensagem);
  QString CriarArquivoComando(const QString& NomeBase, const QByteArray& Comando);
  QString AguardaArqResposta(int numeroSessao);
  bool LerArquivo(const QString& Arquivo, QByteArray& Dados);
  QString ExtrairRetorno(const QString& Resposta);

  TVOZaIntegrador& fOwner;
  TLeitor fLeitor;
  QString fPastaInput, fPastaOutput;
  QStringList fIncompletas, fIlegiveis;
};

class TVOZaIntegrador : public TVOZaComponent {
 public:
  explicit TVOZaIntegrador(QObject* AOwner = nullptr);
  ~TVOZaIntegrador() override;

  QString PastaInput() const { return fComando->PastaInput(); }
  void SetPastaInput(const QString& AValue) { fComando->SetPastaInput(AValue); }
  QString PastaOutput() const { return fComando->PastaOutput(); }
  void SetPastaOutput(const QString& AValue) { fComando->SetPastaOutput(AValue); }
  int Timeout() const { return fComando->Timeout; }
  void SetTimeout(int AValue) { fComando->Timeout = AValue; }
  QString ArqLOG;
  TVOZaGravarLog OnGravarLog;
  TVOZaIntegradorGetNumeroSessao OnGetNumeroSessao;
  QString NomeComponente;
  QString NomeMetodo;
  QStringList Parametros;  // "name=value", in request order
  int NumeroSessao() const { return fNumeroSessao; }
  const QStringList& Respostas() const { return fRespostas; }
  const QString& UltimaResposta() const { return fComando->Resposta; }
  const QString& ErroResposta() const { return fComando->Erro; }
  bool ErroTimeout() const { return fComando->ErroTimeout; }
  bool RespostaIncompleta() const { return fComando->RespostaIncompleta; }
  TComandoIntegrador& ComandoIntegrador() { return *fComando; }
  TRelogioIntegrador Relogio = TRelogioIntegrador::Sistema();

  void Clear();
  QString Enviar(bool AdicionarNumeroSessao = true);
  void SetNomeMetodo(const QString& ANomeMetodo, bool Homologacao);
  int GerarNumeroSessao();
  QString ConsultarNumeroSessaoIntegrador(int ANumeroSessao);
  void DoLog(const QString& AString);

  // The request of the current method and parameters (values of the secret
  // parameters emptied when Mascarar is set, for the log).
  QString GerarXMLComando(bool Mascarar = false);
  // Runs the exchange of a request already built (the VFP-e operations).
  QString EnviarComando(const QString& Nome, const QString& Comando, int TimeOutComando = 0);
  // The same under a session number the caller generated (GerarNumeroSessao),
  // which becomes NumeroSessao.
  QString EnviarComando(int ANumeroSessao, const QString& Nome, const QString& Comando, int TimeOutComando = 0);

 private:
  [[noreturn]] void GerarErro(const QString& Mensagem);

  TGerador fGerador;
  std::unique_ptr<TComandoIntegrador> fComando;
  TParametro fParametro;
  TMetodo fMetodo;
  QStringList fRespostas;
  int fNumeroSessao = 0;
  std::mt19937 fAleatorio;
};
