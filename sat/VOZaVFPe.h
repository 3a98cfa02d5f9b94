#pragma once
// VOZaVFPe: the messages of the VFP-e card-payment validator that the MF-e
// fiscal integrator hosts.  Four request models with their writers (each
// request is the integrator envelope of component "VFP-e" with a
// "Construtor" group carrying the validator key, then the method's
// parameters), four answer models with their readers, and
// TVOZaIntegradorVFPe, the operations of the integrator client that send a
// request through the folder exchange and read its answer.

#include "dfe/VOZaIntegrador.h"
#include "dfe/pcnGerador.h"
#include "dfe/pcnLeitor.h"
#include "voza/base/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

// The validator key whose requests carry "ValorTotalVenda" as a text with a
// decimal comma and no fixed decimals (the default of the setting that
// names it).
inline constexpr const char* kChaveValidadorValorComVirgula = "7A41B0E6-C59D-4E07-B8F2-0D63A9E14C5B";

// ---- Requests ----

// One parameter of a request, its value already as text.
struct TParametroVFPe {
  QString Nome;
  QString Valor;
};

// A card payment to be registered with the validator.
class TEnviarPagamento {
 public:
  TEnviarPagamento() { Clear(); }
  int Identificador = 0;
  QString ChaveAcessoValidador;
  QString ChaveRequisicao;
  QString Estabelecimento;
  QString SerialPOS;
  QString CNPJ;
  Currency IcmsBase;
  Currency ValorTotalVenda;
  bool HabilitarMultiplosPagamentos = false;
  bool HabilitarControleAntiFraude = false;
  QString CodigoMoeda;
  bool EmitirCupomNFCE = false;
  QString OrigemPagamento;
  // The validator key for which "ValorTotalVenda" goes as "10,5" (setting).
  QString ChaveValorComVirgula = QString::fromLatin1(kChaveValidadorValorComVirgula);

  // Zeroes Identificador and the two values, empties the five texts from
  // ChaveAcessoValidador to CNPJ; the other fields keep their values.
  void Clear();
  static QString Metodo() { return QStringLiteral("EnviarPagamento"); }
  // The request's parameters, in order, as written.
  QList<TParametroVFPe> Parametros() const;
  // The request XML (writer), 8-bit text in the system code page.
  QByteArray AsXMLString() const;
  // Reads a request back (reader).
  void SetAsXMLString(const QByteArray& AValue);
};

// Asks for the card data of a registered payment.
class TVerificarStatusValidador {
 public:
  int Identificador = 0;
  QString ChaveAcessoValidador;
  int IDFila = 0;
  QString CNPJ;
  static QString Metodo() { return QStringLiteral("VerificarStatusValidador"); }
  // The request's parameters, in order, as written.
  QList<TParametroVFPe> Parametros() const;
  QByteArray AsXMLString() const;
};

// Sends the card data of a payment.
class TStatusPagamento {
 public:
  TStatusPagamento() { Clear(); }
  int Identificador = 0;
  QString ChaveAcessoValidador;
  QString CodigoAutorizacao;
  QString Bin;
  QString DonoCartao;
  QString DataExpiracao;
  QString InstituicaoFinanceira;
  int Parcelas = 0;
  QString CodigoPagamento;
  Currency ValorPagamento;
  int IDFila = 0;
  QString Tipo;
  int UltimosQuatroDigitos = 0;
  void Clear();
  static QString Metodo() { return QStringLiteral("EnviarStatusPagamento"); }
  // The request's parameters, in order, as written.
  QList<TParametroVFPe> Parametros() const;
  QByteArray AsXMLString() const;
};

// Ties a payment to a fiscal document.
class TRespostaFiscal {
 public:
  int Identificador = 0;
  QString ChaveAcessoValidador;
  int IDFila = 0;
  QString ChaveAcesso;
  QString Nsu;
  QString NumerodeAprovacao;
  QString Bandeira;
  QString Adquirente;
  QString CNPJ;
  QString ImpressaoFiscal;
  QString NumeroDocumento;
  static QString Metodo() { return QStringLiteral("RespostaFiscal"); }
  // The request's parameters, in order, as written.
  QList<TParametroVFPe> Parametros() const;
  QByteArray AsXMLString() const;
};

// ---- Writers ----

// The "Construtor" group: one parameter with the constructor's name and value.
class TConstrutor {
 public:
  explicit TConstrutor(TGerador& AGerador) : fGerador(AGerador) {}
  void GerarConstructor(const QString& Nome, const QString& Valor);

 private:
  TGerador& fGerador;
};

// The common road of the four writers: envelope head without its own
// "Parametros", the constructor, the method's parameters, the tail.
class TVFPeW {
 public:
  TGerador Gerador;
  pcnGerador::TGeradorOpcoes& Opcoes() { return Gerador.Opcoes; }

 protected:
  // True when the writer recorded no alert; the XML is in
  // Gerador.ArquivoFormatoXML either way.
  bool Gerar(int Identificador, const QString& Metodo, const QString& ChaveAcessoValidador,
             const QList<TParametroVFPe>& Parametros);
};

// The writer of a request model (its Metodo and Parametros, in order).
template <class TModelo>
class TVFPeWriter : public TVFPeW {
 public:
  explicit TVFPeWriter(const TModelo& AModelo) : fModelo(AModelo) {}
  bool GerarXml() {
    return Gerar(fModelo.Identificador, TModelo::Metodo(), fModelo.ChaveAcessoValidador, fModelo.Parametros());
  }

 private:
  const TModelo& fModelo;
};

using TEnviarPagamentoW = TVFPeWriter<TEnviarPagamento>;
using TVerificarStatusValidadorW = TVFPeWriter<TVerificarStatusValidador>;
using TStatusPagamentoW = TVFPeWriter<TStatusPagamento>;
using TRespostaFiscalW = TVFPeWriter<TRespostaFiscal>;

// ---- Answers ----

// What every answer holds: the envelope's header and the raw text.
class TRespostaVFPe {
 public:
  TIntegradorResposta IntegradorResposta;
  const QString& XML() const { return fXML; }

 protected:
  QString fXML;
};

class TRespostaPagamento : public TRespostaVFPe {
 public:
  int IDPagamento = 0;
  QString Mensagem;
  QString StatusPagamento;
  QString Retorno;
  void SetXML(const QString& AValue);  // stores the text and reads it
};

class TRespostaVerificarStatusValidador : public TRespostaVFPe {
 public:
  QString CodigoAutorizacao;
  QString Bin;
  QString DonoCartao;
  QString DataExpiracao;
  QString InstituicaoFinanceira;
  int Parcelas = 0;
  int UltimosQuatroDigitos = 0;
  QString CodigoPagamento;
  Currency ValorPagamento;  // the decimal read, to four decimals (nearest)
  int IDFila = 0;
  QString Tipo;
  QString Retorno;
  void SetXML(const QString& AValue);
};

class TRespostaStatusPagamento : public TRespostaVFPe {
 public:
  QString Retorno;
  void SetXML(const QString& AValue);
};

class TRetornoRespostaFiscal : public TRespostaVFPe {
 public:
  QString IdRespostaFiscal;
  void SetXML(const QString& AValue);
};

// ---- The integrator client's VFP-e operations ----

// Each operation takes a session number from the client, stores it in the
// request's Identificador, logs the request (validator key left out), runs
// the folder exchange under the bare method name and returns the answer
// read from the raw answer text (owned by the caller).  The exchange's
// errors (EComandoIntegradorException: no answer in time, files not
// written) propagate and no answer is returned.
class TVOZaIntegradorVFPe {
 public:
  explicit TVOZaIntegradorVFPe(TVOZaIntegrador& AIntegrador) : fIntegrador(AIntegrador) {}

  std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& Pagamento);
  std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& StatusPagamento);
  std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(
      TVerificarStatusValidador& AVerificarStatusValidador);
  std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& ARespostaFiscal);

 private:
  template <class TReq>
  QString Enviar(TReq& Requisicao, const QString& Metodo);

  TVOZaIntegrador& fIntegrador;
};
