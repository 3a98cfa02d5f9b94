#pragma once
// What the NF-e and the MDF-e emitters share whatever their transport: the
// company checks, the configuration of a document component and of its mail
// sender from the settings, the outside DANFE program, the mail checks, the
// folder and certificate checks of each transport, the digest check held
// off for a situation query, the factory's choice of transport, and the
// check a processed NF-e passes before its key is taken as authorised.

#include "core/uReturnCustom.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>

class TConfiguracoes;
class TDFeSSL;
class TGeralConf;
class TVOZaMail;

namespace EmissorComum {

// The company's state and environment ("Informe a UF (sigla do estado) do
// destinatário.", "Informe o tipo do ambiente."), and its regime when asked.
void ChecarEmpresa(bool comRegime);

// The shell's mail settings and its transport rule (STARTTLS verified
// unless "SMTPSemTLS").
void ConfigurarCorreio(TVOZaMail& mail, QSqlDatabase conector);
// The first failing check of a mail to the address, empty when all pass.
QString ChecarCorreio(const TVOZaMail& mail, const QString& email);

// Web services, the document store, the general options and the
// certificate of a component, from the company record and the settings.
// salvar: the component keeps its own copies of what it sends.
void ConfigurarComponente(TConfiguracoes& c, QSqlDatabase conector, bool salvar);

// Starts the outside DANFE program from an argument vector, hidden,
// without waiting (default: QProcess::startDetached).
using TIniciarPrograma = std::function<bool(const QString& programa, const QStringList& argumentos)>;
TIniciarPrograma DefinirIniciarPrograma(TIniciarPrograma iniciar);
// With the station's "UsarUniDANFE" on, the program is run on the file when
// both exist, and true is answered: nothing else is to be printed.
bool ImprimiuPeloPrograma(const QString& arquivoAtual, const QString& quem);

// The folder and certificate checks of the web-service transport; the
// texts of the document kind are given.
struct TTextosPastas {
  QString enviadas, schemas, certificadoCaminho, certificadoSerie;
};
void ChecarPastasWebService(QSqlDatabase conector, const TTextosPastas& textos);
// The folder checks of the UniNFe transport (send, store, error, answer,
// waiting and schema folders) and of the monitor's (send, store, answer,
// temporary XML and schema folders).
void ChecarPastasUniNFe(QSqlDatabase conector, const TTextosPastas& textos);
void ChecarPastasMonitor(QSqlDatabase conector, const TTextosPastas& textos);

// The transport chosen by "NFe"/"EmissorNFe" (default 1); any exception of
// criar(emissor) is raised again behind the prefix.
template <class T>
T& Escolher(QSqlDatabase conector, const QString& prefixo, const std::function<T&(int emissor)>& criar);
int EmissorConfigurado(QSqlDatabase conector);
[[noreturn]] void EmissorInvalido(int emissor);
[[noreturn]] void RelancarComPrefixo(const QString& prefixo, const std::exception& e);

template <class T>
T& Escolher(QSqlDatabase conector, const QString& prefixo, const std::function<T&(int emissor)>& criar) {
  try {
    return criar(EmissorConfigurado(conector));
  } catch (const std::exception& e) {
    RelancarComPrefixo(prefixo, e);
  }
}

// The component's digest check off for the span of a situation query, on
// again however the query ends.
class TDigestDesligado {
 public:
  explicit TDigestDesligado(TGeralConf& geral);
  ~TDigestDesligado();
  TDigestDesligado(const TDigestDesligado&) = delete;
  TDigestDesligado& operator=(const TDigestDesligado&) = delete;

 private:
  TGeralConf& fGeral;
};

// A failed integer result (Value -1) with the message.
TReturnInteger FalhaInteira(const QString& mensagem);
// The result of an event answer: Value its cStat, the message its reason,
// an error unless registered (135) or, when aceita155, registered late (155).
TReturnInteger ResultadoEvento(int cStat, const QString& xMotivo, bool aceita155);

// The fields a buyer or the books read that differ between two texts of a
// note (the authorised one and the one of this attempt), named for the
// user; empty when none does.  The moment a text was built (its emission
// and exit times within their day, the contingency's entry, the program's
// version, the random code of the key) is not such a field.
QStringList CamposDiferentes(const QString& xmlAutorizado, const QString& xmlAtual);
// The fields of a signed copy an outside program made of a note sent that
// differ from that note, every field of the note counted (only what the
// signature, the protocol and the QR code add left out), whatever the
// copy's whitespace and serialisation: empty when the copy is that note.
// A text that is no note names "NFe".
QStringList CamposDaCopia(const QString& copia, const QString& enviado);
// What the user is told when the authority holds a note (xmlAutorizado, as
// the component has it now) whose text is not the one of this attempt:
// empty when no field a buyer or the books read differs, else naming
// those that do.
QString AvisoDeOutroTexto(const QString& xmlAutorizado, const QString& xmlAtual);

// A situation query the authority answered without saying what it holds
// (656 "consumo indevido", 613): the key's fate stays unknown.
bool ConsultaSemSituacao(int cStat);
// What the user is told when the key sent before without an answer could
// not be settled by its query (cStat and reason of the answer): for an
// answer without the situation, to wait the hour the authority asks and
// try again.
QString SituacaoSemAutorizacao(const QString& chave, int cStat, const QString& motivo);

// The document element (NFe) as it stands in a text, without what wraps
// it; empty when the text holds none.
QString ElementoNFe(const QString& texto);
// The note of the key signed in a text, when its signed part's digest is
// the one given and its signature verifies (ssl) with the company that
// emits under the key as signer; else empty, the reason in erro
// (assinanteRecusado, when given, set when only the signer is wrong).
QString NotaAssinada(const QString& texto, const QString& chave, const QString& digest, TDFeSSL& ssl, QString& erro,
                     bool* assinanteRecusado = nullptr);
// What is wrong with a processed document (nfeProc) to be kept as the
// authorised note of the key, empty when nothing is: its protocol is the
// key's and authorises it, the note it holds is signed, its signature
// verifies with the company as signer, and its signed part's digest is the
// protocol's (digestEnviado, the digest of the text posted under the key,
// when the protocol names none).  Every processed note is held to it before its key is taken as
// authorised, whatever the transport.
QString FalhaDoProcessado(const QString& processada, const QString& chave, TDFeSSL& ssl,
                          const QString& digestEnviado = QString());
// What the user is told when the authority holds the key but the document
// made of what it answered fails that check: the note stays pending.
QString AutorizadaSemDocumentoValido(const QString& chave, const QString& falha);

}  // namespace EmissorComum
