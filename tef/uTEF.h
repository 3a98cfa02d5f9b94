#pragma once
// uTEF: the card-payment interface ATEF through which the sale, the till and
// the main form take card payments, the request and card-data records that
// cross it, and the journal of the transactions approved for the sale in
// progress (TListaTransacoesEfetuadas), kept in "ListaTransacoesEfetuadas.ini".
//
// Also the few things every TEF unit shares: the data folder (journal,
// backups and logs), the clock (injectable for tests) and the window-message
// pump used while a client library works.

#include "voza/base/Currency.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

// ---- Shared by the TEF units ----

// The folder of the journal, the backup folder "TEF" and the logs: the
// program's folder unless set (tests and installations with a data folder).
void DefinirPastaDadosTEF(const QString& pasta);
QString PastaDadosTEF();
// The clock of the TEF units (null restores the system clock).
void DefinirRelogioTEF(std::function<QDateTime()> relogio);
QDateTime AgoraTEF();
// Processes the pending window messages, so cancel buttons stay live.
void ProcessarMensagensTEF();
// Sets a Qt property of a screen reference when it is present (labels take
// "text", panels "visible", buttons "enabled").
void DefinirPropriedade(QObject* objeto, const char* nome, const QVariant& valor);

// The lines of a text (CR LF or LF); a final line break adds no empty line.
QStringList LinhasDeTexto(const QString& texto);

// The name of a "code=name" table row for the code; empty when it has no row.
QString NomeDaTabela(const QStringList& tabela, const QString& codigo);

class TListaTransacoesEfetuadas;

// ---- A card's fate at the next start, and a repeated control number ----

// What identifies one card transaction: the client's control number (which
// comes round again), the key the station made for the request before the
// card was asked for (stored with the sale's card line), the amount asked
// for and the moment it was approved.  Without a key only the number (and
// the amount, when given) is known: a card of an older build's journal, or
// the question whether a number already paid a stored sale.
struct TIdentidadeCartao {
  QString NumeroControle;
  QString Chave;
  Currency Valor;  // zero: not known
  QDateTime Momento;
  TIdentidadeCartao() = default;
  TIdentidadeCartao(const QString& numero) : NumeroControle(numero) {}  // NOLINT: a number alone
};
// What the database holds of the sale a card paid: stored (a sale not
// cancelled whose payment recorded that transaction), not stored, or
// unknown (the database could not be asked).
enum class TSituacaoVendaCartao { Gravada, NaoGravada, Desconhecida };
using TConsultaVendaCartao = std::function<TSituacaoVendaCartao(const TIdentidadeCartao& Cartao)>;
// Installed by the program's wiring (answers the one it replaces); unknown
// while none is installed.  A client also asks it whether a new approval's
// number already paid a stored sale (a repeat).
TConsultaVendaCartao DefinirConsultaVendaCartao(TConsultaVendaCartao consulta);
TSituacaoVendaCartao SituacaoVendaCartao(const TIdentidadeCartao& Cartao);
// A new key for a card request (made before the card is asked for).
QString NovaChaveCartao();
// The identity of the card with that control number as the journal or the
// file of waiting cards recorded it; the number (and amount) alone when
// neither has it.
TIdentidadeCartao IdentidadeRegistradaDoCartao(const QString& NumeroControle, Currency Valor);
// The file of the cards whose fate waits for the next start: a stored
// sale's card whose confirmation failed, and the cards that could not be
// undone while it waited.  Same layout as the journal.
QString ArquivoCartoesPendentesTEF();
// Points the list at that file and reads it.
void LerCartoesPendentesTEF(TListaTransacoesEfetuadas& lista);
// Whether that file holds a card: while it does, no undo of the client runs
// (a client that undoes every pending answer would take that card too).
bool HaCartoesPendentesTEF();
class TTransacaoEfetuada;
// Appends copies of the entries to that file (a control number already in it
// is not added twice), each logged.
void GuardarCartoesPendentesTEF(const std::vector<const TTransacaoEfetuada*>& entradas);
class ATEF;
// The start of a client that confirms card by card (D-TEF): every
// unconfirmed card of the journal and of the file above is confirmed when
// its sale is stored; then the client undoes the others, unless the fate of
// one is unknown or its confirmation failed (all are then kept for the next
// start).  Answers what the cashier is told (empty when nothing was pending).
QString AcertarCartoesPendentesPorVenda(ATEF& tef);

// ---- Records of the interface ----

enum TTipoTransacao : int { ttCredito, ttDebito, ttVoucher, ttPrivateLabel };
enum TTipoOperacao : int { toAV, toFA, toFL, toPA, toPD };
enum TTipoImpressaoTEF : int { tiVenda, tiReimpressao, tiCancelamento };

struct TTransacao {
  QString NomeFormaPG;
  // The key of this request, made by the payment form before the card is
  // asked for; the sale's card line stores it.
  QString Chave;
  TTipoTransacao Tipo = ttCredito;
  Currency Valor;
  int COO = 0;
  TTipoOperacao TipoOperacao = toAV;
  int NumeroParcelas = 1;
  Currency ValorParcelas;
  Currency ValorTaxaServicos;
  QDateTime Data;
};

struct TDadosNFCe {
  QString CNPJ;
  int Bandeira = 0;
  QString NumeroAutorizacao;
  QString BinCartao;
  QString InstituicaoFinanceira;
  QString DonoCartao;
  QString DataExpiracao;
  QString UltimosQuatroDigitos;
};

// The card-data defaults both clients apply: BIN "000000", holder and
// network "Indefinida", last digits "0000", a four-digit expiry with its
// halves in month order and "/" inserted, "00/00" when empty.
void CompletarDadosNFCe(TDadosNFCe& dados);

class TTransacaoEfetuada {
 public:
  Currency ValorOperacao;
  int QtdeParcelas = 0;
  QString NumeroControle;
  QString FormaPgto;
  bool ImpressoCCD = false;
  int COO = 0;
  TTipoTransacao Tipo = ttCredito;
  QStringList Comprovante1Via;
  QStringList Comprovante2Via;
  // What identifies the transaction besides its number: the request's key,
  // the amount asked for (what the sale's line records) and the moment of
  // the approval.
  QString Chave;
  Currency ValorTransacao;
  QDateTime Momento;
  // Its receipt was printed; its confirmation was sent (noted before it
  // goes, so that a station killed after the client confirmed never sends
  // it again).
  bool Impresso = false;
  bool ConfirmacaoEnviada = false;
  // A request the cashier gave up waiting for (the library silent past the
  // bound): it pays no sale, and whatever the library approved for it is
  // undone.  Its number stays empty until the library answers.
  bool Abandonado = false;
  TIdentidadeCartao Identidade() const;
  // Whether both entries are the same transaction (number and key; an
  // entry without a key, by its number).
  bool MesmoCartao(const TTransacaoEfetuada& outra) const;
};

// The journal: the approved transactions of the sale, in order of approval.
class TListaTransacoesEfetuadas {
 public:
  TListaTransacoesEfetuadas() = default;
  TListaTransacoesEfetuadas(const TListaTransacoesEfetuadas&) = delete;
  TListaTransacoesEfetuadas& operator=(const TListaTransacoesEfetuadas&) = delete;

  int Count() const { return static_cast<int>(fItens.size()); }
  TTransacaoEfetuada* Items(int i) const { return fItens.at(static_cast<std::size_t>(i)).get(); }
  TTransacaoEfetuada* operator[](int i) const { return Items(i); }
  int Add(std::unique_ptr<TTransacaoEfetuada> item);
  void Clear() { fItens.clear(); }
  // Whether an entry has that control number (compared trimmed).
  bool TemControle(const QString& NumeroControle) const;
  // The entries not confirmed yet (ImpressoCCD false), in order.
  std::vector<const TTransacaoEfetuada*> Pendentes() const;
  // Drops the entries not confirmed yet (the file is not written).
  void RemoverPendentes();

  // Full name of the journal file; empty until the first read or write,
  // which sets "ListaTransacoesEfetuadas.ini" in the TEF data folder.
  const QString& ArquivoDeDados() const { return fArquivoDeDados; }
  void SetArquivoDeDados(const QString& v) { fArquivoDeDados = v; }

  // Appends the file's entries (a missing file adds none).
  void LerArquivo();
  // Writes the whole list (mode 0600, through a temporary file).
  void GravarArquivo();
  // Deletes the file (nothing while ArquivoDeDados is still empty).
  void ApagaArquivo();

 private:
  void AssegurarArquivo();
  std::vector<std::unique_ptr<TTransacaoEfetuada>> fItens;
  QString fArquivoDeDados;
};

// The card-payment interface.  Failures of an implementation are raised as
// exceptions whose text is the class and operation, CR, and the cause.
class ATEF {
 public:
  ATEF();
  virtual ~ATEF();
  ATEF(const ATEF&) = delete;
  ATEF& operator=(const ATEF&) = delete;

  virtual QString LerComprovante() = 0;
  virtual bool InicializaDia() = 0;
  virtual bool FinalizaDia() = 0;
  virtual TListaTransacoesEfetuadas& GetTransacoesEfetuadas() = 0;
  virtual bool EfetuaTransacao(const TTransacao& Transacao) = 0;
  virtual bool Confirmacao(TTipoTransacao Tipo, const QString& NumeroControle) = 0;
  virtual bool FinalizaTransacao() = 0;
  virtual bool CancelarOperacao() = 0;
  virtual Currency GetDesconto() = 0;
  virtual TDadosNFCe GetDadosNFCe() = 0;
  virtual bool CancelamentoPagamento(const QString& NumeroControle) = 0;
  virtual bool TransacaoResumoVendas(const QString& NumeroControle) = 0;
  virtual bool ConsultaParcelas(const QString& NumeroControle) = 0;
  virtual bool ReimpressaoCupom() = 0;
  virtual bool IdentificacaoAutomacaoComercial(const QString& NomeAutomacao, const QString& VersaoAutomacao) = 0;
  virtual bool TransacaoResgatePremio(int COO, const QString& NumeroControle) = 0;
  // A new list owned by the caller with the receipt lines to print.
  virtual QStringList GetImpressao(const QString& NumeroControle) = 0;
  virtual bool AguardandoPinpad() = 0;
  // Keeps the journal's unconfirmed cards for the next start
  // (ArquivoCartoesPendentesTEF) instead of undoing them now; a client whose
  // confirmation takes every pending answer also takes theirs out of it, so
  // that no later sale's confirmation charges them.
  virtual void GuardarPendentesParaInicio();

  const QString& GetNumControle() const { return fNumControle; }
  void SetNumControle(const QString& v) { fNumControle = v; }
  void SetValor(Currency aValorTotal) { ValorTotal = aValorTotal; }

  // Screen references (not owned, each may be absent): labels and panels of
  // the operator and customer messages and the cancel button of the screen
  // that waits on the transaction.
  QPointer<QObject> MensagemCliente, MensagemOperador, PanelCliente, PanelOperador, BotaoCancelar;

  TTipoImpressaoTEF TipoImpressao = tiVenda;
  Currency ValorTotal;

 protected:
  // The text cut or padded with blanks on the right to the width.
  static QString CampoTexto(const QString& Texto, int Tamanho);
  // The integer cut to its leftmost digits, padded with "0" on the left.
  static QString CampoInteiro(qint64 Valor, int Tamanho);
  // The value with that many decimals, punctuation removed, cut, padded with "0".
  static QString CampoValor(int Tamanho, int Decimais, Currency Valor);
  // Appends the journal entry of a request the cashier gave up while the
  // library was silent (its key the given one) and writes the file.
  void RegistrarAbandonado(const TTransacao& Transacao, const QString& Chave);
  // Appends the journal entry of an approved transaction and writes the file.
  void RegistrarTransacao(const TTransacao& Transacao, const QStringList& Via1, const QStringList& Via2,
                          Currency Desconto);

  std::unique_ptr<TListaTransacoesEfetuadas> fTransacoesEfetuadas;

 private:
  QString fNumControle;
  friend class ATEFTeste;
};
