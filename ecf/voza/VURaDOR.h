/*
 * Wraps interchangeable printer drivers in one object, so that a program keeps the same settings,
 * events and attachments while the model changes. A maker registered for the model builds the
 * driver and fsECF holds it; calls reach it directly, as EmLinha does, or through private helpers
 * that add a log label or route errors to an event. Around the driver's step the host can hook in
 * before and after handlers, a paper-roll image and a daily-file writer. Port settings stay in
 * fsDevice, while settings such as Operador and ComandoLOG are stored in the current driver.
 * Makers have to be registered before a component is switched to their model.
 */
#pragma once
// TVURaDORComponente: the fiscal printer component.  It owns the port and
// one driver (TVURaDORClass or a descendant, chosen by the model), labels
// every operation in the driver's log, and forwards the operations to the
// driver.  The printers of the Urano, Elgin, Sweda and Epson families use it
// through TVURaDOR; the program installs its maker with DefinirFabricaVURaDOR
// (InstalarFabricaVURaDOR).

#include "devices/VOZaDevice.h"
#include "ecf/UVURaDOR.h"
#include "ecf/voza/VURaDORClass.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

// Bare declarations are enough for names used as pointers, references or handler arguments.
// TVOZaEAD is also held by a unique_ptr member, so the code that destroys the component's members
// needs its full definition.
class TVURaDORComponente;
class TVOZaAAC;
class TVOZaEAD;
class TVURaDORDAVs;
class TVURaDORIdentificacaoPAF;
class TVURaDORInfoPaf;

// Where the paper-roll image goes: a text control of the screen.
class IVURaDORMemoBobina {
 public:
  // Virtual, so that a host may delete its object through this interface. The component holds such
  // an object by plain pointer and leaves its lifetime to the host.
  virtual ~IVURaDORMemoBobina() = default;
  virtual void AdicionarLinhas(const QString& Texto) = 0;
};
using TVURaDORBobinaAdicionaLinhas = std::function<void(const QString& Linhas, const QString& Operacao)>;

// The daily-file writer a host may attach to the component: the component
// checks it before documents and records every document after the printer
// took it.
class IVURaDORRFD {
 public:
  virtual ~IVURaDORRFD() = default;
  // RFDEmUso asks this on each call, so the answer may change while the writer stays linked. A
  // linked writer that answers false counts as not in use.
  virtual bool Ativo() const = 0;
  virtual bool IgnoraEcfMfd() const = 0;
  virtual void Ativar() = 0;
  virtual void Desativar() = 0;
  virtual void VerificaParametros() = 0;
  virtual void AbreCupom() = 0;
  // There is one amount for discount or surcharge and no argument for its kind or its type, which
  // the component's VendeItem does receive. Whoever calls this must therefore have turned a
  // percentage into money already.
  virtual void VendeItem(const QString& Codigo, const QString& Descricao, double Qtd, double ValorUnitario,
                         const QString& Unidade, double ValorDescAcres, const QString& Aliquota) = 0;
  virtual void CancelaItemVendido(int NumItem) = 0;
  virtual void SubTotalizaCupom(double DescontoAcrescimo) = 0;
  // Takes the description of the payment form, whereas the component's EfetuaPagamento takes its
  // code. The code has to be looked up first; VerificaFormaPagamento hands back a description for
  // a code.
  virtual void EfetuaPagamento(const QString& DescricaoFormaPagto, double Valor) = 0;
  virtual void FechaCupom() = 0;
  // The COO is a number here but text in NumCupom(), so a caller that starts from the printer's
  // answer has to convert it.
  virtual void CancelaCupom(int COO) = 0;
  virtual void Documento(const QString& Denominacao) = 0;
  virtual void ReducaoZ(const QByteArray& DadosReducaoZ) = 0;
  // The linked component is being freed: forget it.
  virtual void ComponenteLiberado() {}
};
using TVOZaEADCalc = std::function<void(const QString& Arquivo)>;
using TVOZaEADGetChaveRSA = std::function<void(QByteArray& Chave)>;

using TVURaDOROnChangeEstado = std::function<void(TVURaDOREstado EstadoAnterior, TVURaDOREstado EstadoAtual)>;
// The events around the printer operations: before and after with the
// operation's arguments, and on error with a flag that, set, makes the
// operation go on as if the printer had done it.
using TVURaDOREventoOnError = std::function<void(bool& Tratado)>;
using TVURaDORNotifyEvent = std::function<void(TVURaDORComponente* Sender)>;
using TVURaDOROnAbreCupom = std::function<void(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco)>;
using TVURaDOROnAbreBilhetePassagem = std::function<void(
    const QString& Origem, const QString& Destino, const QString& Linha, const QString& Agencia,
    const QDateTime& DataHora, const QString& Poltrona, const QString& Plataforma, TVURaDORTipoBilhete Tipo,
    const QString& UFDestino, const QString& PassageiroRG, const QString& PassageiroNome,
    const QString& PassageiroEnd)>;
using TVURaDOROnVendeItem = std::function<void(
    const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS, double Qtd, double ValorUnitario,
    double ValorDescontoAcrescimo, const QString& Unidade, const QString& TipoDescontoAcrescimo,
    const QString& DescontoAcrescimo)>;
using TVURaDOROnSubtotalizaCupom = std::function<void(double DescontoAcrescimo, const QByteArray& MensagemRodape)>;
using TVURaDOROnSubtotalizaNaoFiscal = TVURaDOROnSubtotalizaCupom;
using TVURaDOROnEfetuaPagamento = std::function<void(const QString& CodFormaPagto, double Valor,
                                                     const QByteArray& Observacao, bool ImprimeVinculado)>;
using TVURaDOROnEfetuaPagamentoNaoFiscal = TVURaDOROnEfetuaPagamento;
using TVURaDOROnFechaCupom = std::function<void(const QByteArray& Observacao, int IndiceBMP)>;
using TVURaDOROnFechaNaoFiscal = TVURaDOROnFechaCupom;
using TVURaDOROnCancelaItemVendido = std::function<void(int NumItem)>;
using TVURaDOROnCancelaItemNaoFiscal = TVURaDOROnCancelaItemVendido;
using TVURaDOROnAbreNaoFiscal = TVURaDOROnAbreCupom;
using TVURaDOROnSangria = std::function<void(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                                             const QString& DescricaoFPG)>;
using TVURaDOROnSuprimento = TVURaDOROnSangria;
using TVURaDOROnRelatorioGerencial = std::function<void(int Indice)>;
using TVURaDOROnErrorAbreRelatorioGerencial = std::function<void(bool& Tratado, int Indice)>;

class TVURaDORVirtual;

// Frees the driver the component made; the software printer's driver
// belongs to that printer and is left alone.
struct TDonoDriverVURaDOR {
  // The flag is part of the deleter, so it travels with the pointer when one unique_ptr is moved
  // into another. A bare reset(ptr) keeps the old flag: going from a lent driver to an owned one
  // that way would leave the new driver unfreed.
  bool Dono = true;
  TDonoDriverVURaDOR() = default;
  // Explicit, so that a bool cannot turn into a deleter by accident. Passing false makes the
  // deleter for a driver that is only lent.
  explicit TDonoDriverVURaDOR(bool ADono) : Dono(ADono) {}
  // Lets the std::unique_ptr<TVURaDORClass> that CriarDriver returns be moved straight into fsECF,
  // with Dono left at true. A unique_ptr to a descendant does not convert directly, because that
  // would take two user-defined conversions; it has to become a unique_ptr to the base class
  // first.
  TDonoDriverVURaDOR(std::default_delete<TVURaDORClass>) {}  // NOLINT: converts the drivers' unique_ptr
  // unique_ptr does not call its deleter when it holds null, so an empty fsECF never gets here.
  void operator()(TVURaDORClass* ADriver) const;
};

// Joins three lifetimes: the port, which lasts as long as the component; the driver, which is
// replaced with the model; and the host's attachments, which are merely pointed to. Methods marked
// override can be reached through TVURaDOR. The unique_ptr members make the class impossible to
// copy, so pass it by pointer or reference.
class TVURaDORComponente : public TVURaDOR {
 public:
  // fsECF has no initial value in its declaration and the inline accessors use it without a test,
  // so a driver must be in place before the first of them is called. While this constructor runs,
  // a call to CriarDriver reaches this class's version and not a descendant's.
  TVURaDORComponente();
  // Must be defined where TVOZaEAD is a complete type, because destroying fsEADInterno deletes
  // one. Defaulting it here in the header would break that for files that see just the forward
  // declaration.
  ~TVURaDORComponente() override;

  // Gives direct access to the driver, past the labels and events of the component. The reference
  // is good until the model changes; fetch it again after SetModelo instead of keeping it.
  TVURaDORClass& ECF() { return *fsECF; }
  // The software printer model ecfECFVirtual uses (null: none linked).
  // Linking tells the printer this component; a printer that goes away
  // unlinks itself, and a component on that model returns to ecfNenhum.
  TVURaDORVirtual* ECFVirtual() const { return fsECFVirtual; }
  // On ecfECFVirtual the driver in fsECF belongs to the linked printer. If that printer went away
  // while fsECF still pointed at its driver, the next call would use freed memory, which is why
  // unlinking has to change the model as well as clear the pointer.
  void SetECFVirtual(TVURaDORVirtual* AValue);
  // How the drivers print bar codes.
  TVURaDORConfigBarras ConfigBarras;

  // ---- Settings (most live in the driver and survive a model switch) ----
  void SetModelo(TVURaDORModelo AValue) override;
  // Answers from the stored value without asking the printer. It starts as ecfNenhum.
  TVURaDORModelo Modelo() const override { return fsModelo; }
  // Port and time-out go straight to fsDevice, which is no part of the driver, so replacing the
  // driver leaves them as they were.
  void SetPorta(const QString& AValue) override { fsDevice.SetPorta(AValue); }
  QString Porta() const override { return fsDevice.Porta(); }
  RERUzAvavod& Device() override { return fsDevice; }
  int TimeOut() const { return fsDevice.TimeOut(); }
  void SetTimeOut(int AValue) { fsDevice.SetTimeOut(AValue); }
  // The value is a field of the driver, as are Operador and ComandoLOG. A model switch has to copy
  // such fields to the new driver, or they would fall back to that driver's own defaults.
  int TempoInicioMsg() const { return fsECF->TempoInicioMsg; }
  void SetTempoInicioMsg(int AValue);  // never above TimeOut
  // The reference points into the current driver. Copy the string if it is needed after a model
  // switch, because the driver that holds it may be gone by then.
  const QString& Operador() const { return fsECF->Operador; }
  void SetOperador(const QString& AValue);
  int DecimaisPreco() const { return fsECF->DecimaisPreco(); }
  void SetDecimaisPreco(int AValue);  // 0..3
  int DecimaisQtd() const { return fsECF->DecimaisQtd(); }
  void SetDecimaisQtd(int AValue);  // 0..4
  const QByteArray& ComandoLOG() const { return fsECF->ComandoLOG; }
  // Also empties the driver's last frame and answer.
  void SetComandoLOG(const QByteArray& AValue);

  // The handler gets the earlier state first and the new one second. Both are needed to tell, for
  // instance, a return to a former state from the first reading after activation.
  TVURaDOROnChangeEstado OnChangeEstado;
  // The drawer's sensor reads inverted.
  bool GavetaSinalInvertido = false;
  // Each PAF item of the coupon footer starts on a new line.
  bool QuebraLinhaRodape = false;
  // The grand-total check only looks for the serial number in the auxiliary file.
  bool VerificarApenasNumeroSerieNoAAC = false;
  // The Cupom Mania lines of the footer: the programme's SMS number and the
  // addresses of the consumer-protection office and of the state assembly.
  QString CupomManiaSMS = QStringLiteral("3020");
  QString CupomManiaPROCON = QStringLiteral("PROCON-RJ: Av. Rio Branco, 25 - Centro - Tel. 151");
  QString CupomManiaALERJ = QStringLiteral("ALERJ: Rua Primeiro de Março, s/n - Praça XV - Tel. 0800-2827060");

  // ---- Paper-roll image ----
  IVURaDORMemoBobina* MemoBobina = nullptr;  // not owned
  // Can be used instead of MemoBobina or beside it. It also receives the name of the operation,
  // which the text control does not.
  TVURaDORBobinaAdicionaLinhas OnBobinaAdicionaLinhas;
  const QStringList& MemoParams() const { return fsMemoParams; }
  // Replaces the list and nothing else: fields such as fsMemoColunas and fsMemoHTML keep their
  // values. Right after this call on a new component, MemoColunas() still returns 48.
  void SetMemoParams(const QStringList& AValue) { fsMemoParams = AValue; }
  int MemoItens() const { return fsMemoItens; }
  // Sets the item counter as given, with no range check, so a host can continue or restart the
  // count of the roll image.
  void SetMemoItens(int AValue) { fsMemoItens = AValue; }
  // Width of the roll image in columns. There is no public setter for it, nor for MemoHTML.
  int MemoColunas() const { return fsMemoColunas; }
  bool MemoHTML() const { return fsMemoHTML; }
  // One destination is enough. With neither a text control nor a handler it is false, and
  // composing lines for the image would be wasted work.
  bool BobinaEmUso() const { return MemoBobina || OnBobinaAdicionaLinhas; }
  void MemoLeParams();
  void BobinaIniciaDocumento();
  void BobinaTitulo(const QString& Texto);
  void BobinaSubtotal(double DescontoAcrescimo);
  void BobinaPagamento(const QString& Descricao, const QByteArray& Observacao, double Valor);
  void BobinaEscreve(const QString& Texto);
  QString BobinaTraduzCodigos(const QString& Texto);

  // ---- Attachments ----
  IVURaDORRFD* RFD() const { return fsRFD; }
  void SetRFD(IVURaDORRFD* AValue);  // not owned
  // The writer is being freed: the link goes, whatever the state.
  void RFDLiberado(IVURaDORRFD* AValue) {
    // The comparison protects a newer link. If writer A was replaced by writer B and A is freed
    // later, A's notice does not match fsRFD and B stays linked.
    if (fsRFD == AValue) fsRFD = nullptr;
  }
  // The pointer is tested first, so Ativo() is not called when no writer is linked.
  bool RFDEmUso() const { return fsRFD && fsRFD->Ativo(); }
  TVOZaAAC* AAC() const { return fsAAC; }
  void SetAAC(TVOZaAAC* AValue);  // not owned
  TVOZaEAD* EAD() const { return fsEAD; }
  void SetEAD(TVOZaEAD* AValue);  // not owned
  // Returns a reference, so the caller has no null to test for. EAD() by contrast returns the
  // host's link, which starts as null.
  TVOZaEAD& EADEmUso();
  TVOZaEADCalc OnPAFCalcEAD;
  // The handler delivers the key by writing it into its argument; it has no return value.
  TVOZaEADGetChaveRSA OnPAFGetKeyRSA;
  void DoVerificaValorGT();
  void DoAtualizarValorGT();
  bool AssinaArquivoComEAD(const QString& Arquivo);
  void IdentificaOperador(const QString& Nome);
  void IdentificaPAF(const QString& NomeVersao, const QString& MD5);
  QByteArray RetornaInfoECF(const QString& Registrador);
  bool DecodificaTexto(QChar Operacao, const QString& Texto, QString& Resposta);
  // Looks for the model and/or the port; a success leaves both set and the component inactive.
  bool AcharECF(bool ProcuraModelo, bool ProcuraPorta, int ATimeOut);

  // ---- Formatting tags and code page ----
  QByteArray DecodificarTagsFormatacao(const QByteArray& AString, bool CodificarPaginaDeCodigo = true);
  // The conversion is the driver's, so the same text may yield different bytes after a model
  // switch. Do not keep converted bytes for use with another model.
  QByteArray CodificarPaginaDeCodigoECF(const QString& ATexto) { return fsECF->CodificarPaginaDeCodigoECF(ATexto); }
  QString DecodificarPaginaDeCodigoECF(const QByteArray& ATexto) { return fsECF->DecodificarPaginaDeCodigoECF(ATexto); }
  // Hands out the component's own processor and not a copy, so a change made through it affects
  // the later translation of tags.
  TVOZaTagProcessor& TagProcessor() { return fsTagProcessor; }

  // ---- Events of the operations ----
  TVURaDOROnAbreCupom OnAntesAbreCupom, OnDepoisAbreCupom;
  TVURaDOREventoOnError OnErrorAbreCupom;
  // Opening a ticket has this before event alone; there is neither an after event nor an error
  // event for it here.
  TVURaDOROnAbreBilhetePassagem OnAntesAbreBilhetePassagem;
  TVURaDOROnVendeItem OnAntesVendeItem, OnDepoisVendeItem;
  TVURaDOREventoOnError OnErrorVendeItem;
  TVURaDOROnSubtotalizaCupom OnAntesSubtotalizaCupom, OnDepoisSubtotalizaCupom;
  TVURaDOREventoOnError OnErrorSubtotalizaCupom;
  TVURaDOROnEfetuaPagamento OnAntesEfetuaPagamento, OnDepoisEfetuaPagamento;
  TVURaDOREventoOnError OnErrorEfetuaPagamento;
  TVURaDOROnFechaCupom OnAntesFechaCupom, OnDepoisFechaCupom;
  TVURaDOREventoOnError OnErrorFechaCupom;
  // These operations have no arguments worth passing on, so the handler gets the component itself
  // and can query it.
  TVURaDORNotifyEvent OnAntesCancelaCupom, OnDepoisCancelaCupom;
  TVURaDOREventoOnError OnErrorCancelaCupom;
  TVURaDOROnCancelaItemVendido OnAntesCancelaItemVendido, OnDepoisCancelaItemVendido;
  TVURaDOREventoOnError OnErrorCancelaItemVendido;
  TVURaDOROnAbreNaoFiscal OnAntesAbreNaoFiscal, OnDepoisAbreNaoFiscal;
  TVURaDOREventoOnError OnErrorAbreNaoFiscal;
  TVURaDOROnSubtotalizaNaoFiscal OnAntesSubtotalizaNaoFiscal, OnDepoisSubtotalizaNaoFiscal;
  TVURaDOREventoOnError OnErrorSubtotalizaNaoFiscal;
  TVURaDOROnEfetuaPagamentoNaoFiscal OnAntesEfetuaPagamentoNaoFiscal, OnDepoisEfetuaPagamentoNaoFiscal;
  TVURaDOREventoOnError OnErrorEfetuaPagamentoNaoFiscal;
  TVURaDOROnFechaNaoFiscal OnAntesFechaNaoFiscal, OnDepoisFechaNaoFiscal;
  TVURaDOREventoOnError OnErrorFechaNaoFiscal;
  TVURaDORNotifyEvent OnAntesCancelaNaoFiscal, OnDepoisCancelaNaoFiscal;
  TVURaDOREventoOnError OnErrorCancelaNaoFiscal;
  TVURaDOROnCancelaItemNaoFiscal OnAntesCancelaItemNaoFiscal, OnDepoisCancelaItemNaoFiscal;
  TVURaDOREventoOnError OnErrorCancelaItemNaoFiscal;
  // Same type as the Suprimento events, which is what lets one helper, MovimentoCaixa, accept the
  // handlers of either operation.
  TVURaDOROnSangria OnAntesSangria, OnDepoisSangria;
  TVURaDOREventoOnError OnErrorSangria;
  TVURaDOROnSuprimento OnAntesSuprimento, OnDepoisSuprimento;
  TVURaDOREventoOnError OnErrorSuprimento;
  TVURaDORNotifyEvent OnAntesLeituraX, OnDepoisLeituraX;
  TVURaDOREventoOnError OnErrorLeituraX;
  TVURaDORNotifyEvent OnAntesReducaoZ, OnDepoisReducaoZ;
  TVURaDOREventoOnError OnErrorReducaoZ;
  TVURaDOROnRelatorioGerencial OnAntesAbreRelatorioGerencial, OnDepoisAbreRelatorioGerencial;
  // Carries the report index besides the flag, so it does not fit the parameter of Guardado as it
  // stands. It has to be wrapped in a handler that takes the flag alone and supplies the index.
  TVURaDOROnErrorAbreRelatorioGerencial OnErrorAbreRelatorioGerencial;
  TVURaDORNotifyEvent OnAntesAbreCupomVinculado, OnDepoisAbreCupomVinculado;
  TVURaDOREventoOnError OnErrorAbreCupomVinculado;
  TVURaDORNotifyEvent OnAntesFechaRelatorio, OnDepoisFechaRelatorio;
  TVURaDOREventoOnError OnErrorFechaRelatorio;

  // ---- Activation ----
  void Ativar() override;
  void Desativar() override;
  // Returns the flag and exchanges nothing with the printer, so it does not show whether the
  // printer still answers. EmLinha puts that question to the driver.
  bool Ativo() override { return fsAtivo; }
  TVURaDOREstado Estado() override;
  bool EmLinha(int lTimeOut = 1) { return fsECF->EmLinha(lTimeOut); }
  // Activates when needed, shows the printer's identification in a message
  // box and puts the activation back as it was; true when it was active.
  bool TestarDialog();
  // The text of the driver's Z-reduction data.
  QString MontaDadosReducaoZ() { return fsECF->DadosReducaoZClass().MontaDadosReducaoZ(); }
  // Looks for the printer of the model on the port set, or on every serial
  // port when the port is empty or "procurar"; true when it answered.
  bool AcharPorta(int ATimeOut);
  QByteArray EnviaComando(const QByteArray& cmd);
  QByteArray EnviaComando(const QByteArray& cmd, int lTimeOut);
  void CorrigeEstadoErro(bool ReducaoZ = true);
  bool TestaPodeAbrirCupom();

  // ---- Coupon ----
  void AbreCupom(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco, bool ModoPreVenda) override;
  // Overrides do not take over default arguments from TVURaDOR. A call through this class must
  // give all the arguments, even if a call through the base could leave some out.
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS, double Qtd,
                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento) override;
  const TVURaDORAliquota* AchaICMSAliquota(double Aliquota, QChar Tipo) override;
  // The rate is passed by non-const reference, so the text may come back changed and a literal or
  // temporary cannot be passed. Copy the text first if the original is still needed.
  const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS);
  void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  const TVURaDORFormaPagamento* AchaFPGDescricao(const QString& Descricao, bool BuscaExata, bool IgnorarCase,
                                                  bool IgnorarAcentos) override;
  // Indexes are texts, as in the other index searches. "1" and "01" are different strings, so pass
  // the index in the form the table holds.
  const TVURaDORFormaPagamento* AchaFPGIndice(const QString& Indice);
  void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao, bool ImprimeVinculado,
                       int CodMeioPagamento) override;
  void IdentificaConsumidor(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) override;
  // Has no parameter for the footer message given to SubtotalizaCupom. That message has to be kept
  // between the two calls, which is what fsMensagemRodape allows.
  void FechaCupom(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaCupom(int NumCOOCancelar) override;
  void CancelaItemVendido(int NumItem) override;
  void AbreBilhetePassagem(const QString& Origem, const QString& Destino, const QString& Linha,
                           const QString& Agencia, const QDateTime& DataHora, const QString& Poltrona,
                           const QString& Plataforma, TVURaDORTipoBilhete Tipo, const QString& UFDestino,
                           const QString& PassageiroRG, const QString& PassageiroNome, const QString& PassageiroEnd);
  void LegendaInmetroProximoItem();
  void VendeItemEx(const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS, double Qtd,
                   double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                   const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento,
                   const TVURaDORDadosItemEx& Dados);
  void DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                     const QString& TipoDescontoAcrescimo, int NumItem);
  void CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto);
  void CancelaItemVendidoParcial(int NumItem, double Quantidade);
  void CancelaDescontoAcrescimoSubTotal(QChar TipoAcrescimoDesconto);
  // There is a single Valor for both forms: the amount taken from the first is the amount given to
  // the second.
  void EstornaPagamento(const QString& CodFormaPagtoEstornar, const QString& CodFormaPagtoEfetivar, double Valor,
                        const QByteArray& Observacao);
  // The smallest quantity step up whose truncated total reaches the rounded one.
  void ArredondarPorQtd(double& Qtd, double ValorUnitario, int Precisao = -2);
  // A total needs cutting because price and quantity together can have seven decimals. With 3
  // decimals in the price and 4 in the quantity, 1.999 x 0.3333 = 0.6662667, which is 0.67 rounded
  // and 0.66 truncated. That one cent is enough to make a program's total differ from the printed
  // one.
  double CalculaTotalItem(double AValorUnitario, double AQtd, int ADecimais = 2, QChar FlagAT = QLatin1Char(' '));
  // The PAF lines put before the closing observation; empties the fuel list.
  QString GetRodapePaf();

  // ---- Non-fiscal receipts ----
  void AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco);
  // Registering an item raises no event of its own, unlike opening, subtotalling, paying, closing
  // and cancelling the same receipt.
  void RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs);
  void SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape);
  void EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                bool ImprimeVinculado);
  void FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP);
  void CancelaNaoFiscal();
  void CancelaItemNaoFiscal(int AItem);
  // Takes in one call what the step-by-step methods take separately: the item's code and value,
  // the payment form and the closing note. A single Valor serves for both the item and its
  // payment.
  void NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto, const QByteArray& Obs,
                         int IndiceBMP);
  int EstornaCCD(bool Todos = true);

  // ---- Linked receipts, reports, drawer ----
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, double Valor) override;
  // With the non-fiscal receipt's code, for the driver's whole linked receipt: no events.
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                          double Valor);
  void AbreRelatorioGerencial(int Indice);
  void LinhaRelatorioGerencial(const QByteArray& Linha, int IndiceBMP = 0);
  void LinhaCupomVinculado(const QByteArray& Linha) override;
  void FechaRelatorio() override;
  void PulaLinhas(int NumLinhas = 0);
  void CortaPapel(bool CorteParcial = false);
  // Relatorio is the whole text and Vias the number of copies, 1 unless given. The overload below
  // differs by the extra receipt code before Valor, so leaving that code out silently selects this
  // one.
  void CupomVinculado(const QString& COO, const QString& CodFormaPagto, double Valor, const QStringList& Relatorio,
                      int Vias = 1);
  void CupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                      double Valor, const QStringList& Relatorio, int Vias = 1);
  void SegundaViaVinculado();
  void ReimpressaoVinculado();
  void AbreGaveta() override;
  void CarregaRelatoriosGerenciais() override;
  const TVURaDORRelatorioGerencial* AchaRGDescricao(const QString& Descricao, bool BuscaExata,
                                                     bool IgnorarCase) override;
  void ProgramaRelatoriosGerenciais(const QString& Descricao, const QString& Posicao) override;
  // Unlike CupomVinculado, it has no default for Vias or Indice, so a caller using this type has
  // to state both.
  void RelatorioGerencial(const QStringList& Relatorio, int Vias, int Indice) override;
  void CarregaComprovantesNaoFiscais() override;
  // Returns a reference to a list, not a copy. Take a copy before loading the table again or
  // switching the model if the old entries are still needed; copying a QList is cheap because its
  // data is shared.
  const QList<TVURaDORComprovanteNaoFiscal>& ComprovantesNaoFiscais() override;
  void ProgramaComprovanteNaoFiscal(const QString& Descricao, const QString& Tipo, const QString& Posicao) override;
  void Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
               int IndiceBMP) override;
  void Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
                  int IndiceBMP) override;

  // ---- Tables ----
  void CarregaAliquotas();
  void LerTotaisAliquota() override;
  // Not const, because answering may require work by the driver first. The reference follows the
  // same rule as the other table lists: copy it to keep it.
  const QList<TVURaDORAliquota>& Aliquotas() override;
  void CarregaFormasPagamento();
  void LerTotaisFormaPagamento() override;
  const QList<TVURaDORFormaPagamento>& FormasPagamento() override;
  const TVURaDORAliquota* AchaICMSIndice(const QString& Indice);
  void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao);
  const QList<TVURaDORTotalizadorNaoTributado>& TotalizadoresNaoTributados();
  void CarregaTotalizadoresNaoTributados();
  void LerTotaisTotalizadoresNaoTributados();
  const TVURaDORTotalizadorNaoTributado* AchaTotalizadorNaoTributadoIndice(const QString& Indice);
  // Goes straight to the driver and sets no label, so its traffic is logged under whatever label
  // is current.
  double SomaTotalizadorNaoTributadoIndice(const QString& Indice) {
    return fsECF->SomaTotalizadorNaoTributadoIndice(Indice);
  }
  // The description goes to the printer in its code page, and comes back so.
  void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao);
  const QList<TVURaDORRelatorioGerencial>& RelatoriosGerenciais();
  void LerTotaisRelatoriosGerenciais();
  const TVURaDORRelatorioGerencial* AchaRGIndice(const QString& Indice);
  void LerTotaisComprovanteNaoFiscal();
  const TVURaDORComprovanteNaoFiscal* AchaCNFDescricao(const QString& Descricao, bool BuscaExata, bool IgnorarCase);
  const TVURaDORComprovanteNaoFiscal* AchaCNFIndice(const QString& Indice);
  const TVURaDORComprovanteNaoFiscal* AchaCNFFormaPagamento(const QString& CodFPG);
  const QList<TVURaDORUnidadeMedida>& UnidadesMedida();
  void CarregaUnidadesMedida();
  const TVURaDORUnidadeMedida* AchaUMDDescricao(const QString& Descricao);
  const TVURaDORUnidadeMedida* AchaUMDIndice(const QString& Indice);
  // The description is a non-const reference, as in ProgramaFormaPagamento. It needs a variable,
  // whose text may be different after the call.
  void ProgramaUnidadeMedida(QString& Descricao);

  // ---- Readers ----
  QString NumCupom() override;
  // Counters are handed out as text. Code that calculates with them has to convert them and decide
  // what an empty or non-numeric answer means; NumUltItem is the exception that returns an int.
  QString NumCCF() override;
  QString NumCDC() override;
  QString NumCRO() override;
  QString NumCRZ() override;
  QString NumGNF() override;
  QString NumGRG() override;
  QString NumECF() override;
  QString NumSerie() override;
  QString NumVersao() override;
  QString UsuarioAtual() override;
  QString MFAdicional() override;
  QString ModeloStr() override;
  QString SubModeloECF() override;
  QDateTime DataHora() override;
  QDateTime DataHoraSB() override;
  QDateTime DataMovimento() override;
  double GrandeTotal() override;
  double Subtotal() override;
  // The driver's live record, not a copy: what is written through the reference is what the driver
  // holds. Being part of the driver, it must be fetched again after a model switch.
  TVURaDORInfoRodapeCupom& InfoRodapeCupom() override { return fsECF->InfoRodapeCupom(); }
  QString DadosUltimaReducaoZ() override;
  // Another name for NumCupom(). The call is virtual, so a descendant that overrides NumCupom
  // changes both.
  QString NumCOO() { return NumCupom(); }
  QString NumLoja();
  QString NumSerieMFD();
  QString NumGNFC();
  QString NumCFC();
  QString NumCFD();
  QString NumNCN();
  QString NumCCDC();
  QString NumReducoesZRestantes();
  QString NumCOOInicial();
  int NumUltItem();
  QString CNPJ();
  QString IE();
  QString IM();
  QString Cliche();
  QString PAF();
  QDateTime DataHoraUltimaReducaoZ();
  TVURaDORTipoDocumento TipoUltimoDocumento();
  bool PoucoPapel();
  bool Arredonda();
  bool HorarioVerao();
  bool GavetaAberta();
  bool ChequePronto();
  bool ParamDescontoISSQN();
  double TotalPago();
  QString DadosReducaoZ();
  // Returns the object itself for reading field by field, where DadosReducaoZ() gives text. The
  // reference can change later, so copy the values that have to outlast the next use of the
  // printer.
  TVURaDORDadosRZ& DadosReducaoZClass();
  double VendaBruta();
  double TotalAcrescimos();
  double TotalCancelamentos();
  double TotalCancelamentosEmAberto();
  double TotalDescontos();
  double TotalTroco();
  double TotalSubstituicaoTributaria();
  double TotalIsencao();
  double TotalNaoFiscal();
  double TotalNaoTributado();
  double TotalAcrescimosISSQN();
  double TotalCancelamentosISSQN();
  double TotalDescontosISSQN();
  double TotalAcrescimosOPNF();
  double TotalCancelamentosOPNF();
  double TotalDescontosOPNF();
  double TotalSubstituicaoTributariaISSQN();
  double TotalIsencaoISSQN();
  double TotalNaoTributadoISSQN();

  // ---- Readings and files ----
  void LeituraX() override;
  void ReducaoZ(const QDateTime& DataHora) override;
  void LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                        const TVURaDORTiposDocumento& Documentos) override;
  void LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                        const TVURaDORTiposDocumento& Documentos) override;
  void ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade) override;
  // TipoContador says what the two numbers count, so the same pair can mean different documents.
  // The overload with dates needs no such argument.
  void ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                      TVURaDORTipoContador TipoContador) override;
  void PafMF_LMFS_Impressao(int CRZInicial, int CRZFinal) override;
  void PafMF_LMFC_Impressao(int CRZInicial, int CRZFinal) override;
  void PafMF_LMFS_Espelho(int CRZInicial, int CRZFinal, const QString& PathArquivo) override;
  void PafMF_LMFS_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& PathArquivo) override;
  void PafMF_LMFC_Espelho(int CRZInicial, int CRZFinal, const QString& PathArquivo) override;
  void PafMF_LMFC_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& PathArquivo) override;
  void PafMF_LMFC_Cotepe1704(const QDateTime& DataInicial, const QDateTime& DataFinal,
                             const QString& PathArquivo) override;
  void LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) override;
  void LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada);
  void LeituraXSerial(QStringList& Linhas);
  // File counterpart of the overload above. Do not confuse the two QString roles: here the text is
  // a file name, while the other overload fills a list of lines.
  void LeituraXSerial(const QString& NomeArquivo);
  void LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                  bool Simplificada);
  void LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas, bool Simplificada);
  void LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                  const QString& NomeArquivo, bool Simplificada);
  void LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, const QString& NomeArquivo,
                                  bool Simplificada);
  // There is no result to test. The caller goes on only if the call returns, so a refusal has to
  // arrive as an exception.
  void TestaSeE_MFD();
  void LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& NomeArquivo,
                        const TVURaDORTiposDocumento& Documentos);
  void LeituraMFDSerial(int COOInicial, int COOFinal, const QString& NomeArquivo,
                        const TVURaDORTiposDocumento& Documentos);
  void EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos);
  void EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos);
  void ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo);
  void ArquivoMFD_Binario_DLL(const QByteArray& NomeArquivo);
  void ArquivoMFD_Binario_DLL(const QByteArray& NomeArquivo, const QDateTime& DataInicial, const QDateTime& DataFinal);
  void ArquivoMFD_Binario_DLL(const QByteArray& NomeArquivo, int COOInicial, int COOFinal);
  void ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido, const QString& Cidade,
                     const QDateTime& Data, const QString& Observacao);
  QString LeituraCMC7();
  void CancelaImpressaoCheque();
  void MudaHorarioVerao();
  // States the wanted setting, so repeating the call asks for the same result. The overload
  // without arguments does not say which way the change goes.
  void MudaHorarioVerao(bool EHorarioVerao);
  void MudaArredondamento(bool Arredondar);
  void PreparaTEF();
  void ImpactoAgulhas(int NivelForca = 2);

  // ---- PAF menu ----
  void PafMF_LX_Impressao();
  void PafMF_LMFC_Impressao(const QDateTime& DataInicial, const QDateTime& DataFinal);
  void PafMF_LMFS_Impressao(const QDateTime& DataInicial, const QDateTime& DataFinal);
  void PafMF_LMFC_Cotepe1704(int CRZInicial, int CRZFinal, const QString& PathArquivo);
  void PafMF_MFD_Espelho(int COOInicial, int COOFinal, const QString& PathArquivo);
  void PafMF_MFD_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& PathArquivo);
  void PafMF_MFD_Cotepe1704(int COOInicial, int COOFinal, const QString& PathArquivo);
  void PafMF_MFD_Cotepe1704(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& PathArquivo);
  void GerarNotaGaucha(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& PathArquivo);
  void PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& DirArquivos);
  // The file is signed unless the caller passes false for Assinar.
  void PafMF_ArqMF_Binario(const QString& APathArquivo, bool Assinar = true);
  void PafMF_ArqMFD_Binario(const QString& APathArquivo, const QDateTime& DataInicial, const QDateTime& DataFinal,
                            bool Assinar = true);
  void PafMF_RelMeiosPagamento(const QList<TVURaDORFormaPagamento>& AFormasPagamento,
                               const QString& ATituloRelatorio = QString(), int AIndiceRelatorio = 0);
  void PafMF_RelDAVEmitidos(const TVURaDORDAVs& DAVsEmitidos, const QString& TituloRelatorio = QString(),
                            int IndiceRelatorio = 0);
  void PafMF_RelIdentificacaoPafECF(const TVURaDORIdentificacaoPAF* IdentificacaoPaf, int IndiceRelatorio = 0);
  void PafMF_RelParametrosConfiguracao(const QString& APerfilRequisitos, int AIndiceRelatorio = 0);
  // A literal nullptr selects this overload and not the one with QString, because converting it to
  // a pointer is the closer match.
  void PafMF_RelParametrosConfiguracao(const TVURaDORInfoPaf* AInfoPafECF, int AIndiceRelatorio = 0);
  void ProgramarBitmapPromocional(int AIndice, const QByteArray& APathArquivo, TVOZaAlinhamento AAlinhamento);

  // ---- DAV printed as a management report ----
  void DAV_Abrir(const QDateTime& AEmissao, const QString& ADescrDocumento, const QString& ANumero,
                 const QString& ASituacao, const QString& AVendedor, const QString& AObservacao,
                 const QString& ACNPJCPF, const QString& ANomeCliente, const QString& AEndereco,
                 const QString& ANumFabricacao, const QString& AMarca, const QString& AModelo, const QString& AAno,
                 const QString& APlaca, const QString& ARenavam, int AIndice);
  // Belongs between DAV_Abrir and DAV_Fechar. The count and the sum of the document live in the
  // component (FDAVItemCount and FDAVTotal), so two documents cannot be built at the same time on
  // one component.
  void DAV_RegistrarItem(const QString& ACodigo, const QString& ADescricao, const QString& AUnid, double AQuantidade,
                         double AVlrUnitario, double AVlrDesconto, double AVlrAcrescimo, bool ACancelado);
  // Discount and surcharge apply to the document as a whole and default to zero; those of a single
  // item go to DAV_RegistrarItem.
  void DAV_Fechar(const QString& AObservacao, double AVlrDesconto = 0, double AVlrAcrescimo = 0);

 protected:
  // The driver of a model.  Every model gets the plain base until its driver exists.
  virtual std::unique_ptr<TVURaDORClass> CriarDriver(TVURaDORModelo AModelo);

 private:
  using TOperacaoCaixa = void (TVURaDORClass::*)(double, const QByteArray&, const QString&, const QString&, int);
  // Common path of Sangria and Suprimento, which differ in label, handlers and driver method.
  // Operacao is a pointer to a member of the driver's base class; if that method is virtual, the
  // call through the pointer still reaches the override of the current driver.
  void MovimentoCaixa(const QString& Nome, double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                      const QString& DescricaoFPG, int IndiceBMP, const TVURaDOROnSangria& Antes,
                      const TVURaDOREventoOnError& Erro, const TVURaDOROnSangria& Depois, TOperacaoCaixa Operacao);
  // The label of an operation, unconditionally or only when none is set.
  void Rotulo(const QString& ATexto);
  // Meant for operations that may run inside another one. If the outer operation has set its
  // label, the inner one leaves it alone and the log shows the operation the program asked for;
  // Rotulo would overwrite it.
  void RotuloSeVazio(const QString& ATexto);
  void ProcurarPortaECF();
  void ExibirIdentificacao();
  // Runs the driver's step; an error goes to the error event, which may take it as done.
  static void Guardado(const TVURaDOREventoOnError& OnError, const std::function<void()>& Passo);
  // A total of the printer, rounded to cents, under its label.
  double Total(const QString& ARotulo, double (TVURaDORClass::*Leitor)());
  // Text counterpart of Total. It accepts driver readers without arguments that return a QString;
  // a reader with parameters needs a method of its own.
  QString Texto(const QString& ARotulo, QString (TVURaDORClass::*Leitor)());
  bool TestaPortaECF();
  void IniciarTagsEMemo();
  // Item sale halves shared by VendeItem and VendeItemEx.
  struct TItemVenda {
    // The rate has two fields, so one form can be changed for the driver while the other is kept
    // for the steps after the sale.
    QString Codigo, Descricao, Aliquota, AliquotaECF, Unidade, Tipo, DescAcres;
    double Qtd = 0, ValorUnitario = 0, ValorDA = 0;
  };
  // First half: gathers the arguments of the sale into a TItemVenda, which the second half needs.
  // The struct has no field for CodDepartamento, so the caller must pass that value to the driver
  // itself.
  TItemVenda PreparaVendaItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS,
                              double Qtd, double ValorUnitario, double ValorDescontoAcrescimo,
                              const QString& Unidade, const QString& TipoDescontoAcrescimo,
                              const QString& DescontoAcrescimo, int CodDepartamento);
  // Second half, to be called once the driver's sale step is over. It takes the same struct by
  // reference, so it works with the prepared values and not with the raw arguments.
  void ConcluiVendaItem(TItemVenda& I);
  // The description comes back through the last parameter, ready for uses that want text and not
  // the code, such as the daily-file writer.
  void VerificaFormaPagamento(const QString& Codigo, bool ImprimeVinculado, QString& Descricao);
  void VerificaReCarregarAAC();
  void ImprimirBlocoRelatorio(const QByteArray& Bloco, int IndiceBMP);
  // The tag arrives as text and the translation leaves as bytes, because printer commands need not
  // be valid text. The block version below also receives the content enclosed by the tag.
  void TraduzirTag(const QString& ATag, QByteArray& TagTraduzida);
  void TraduzirTagBloco(const QString& ATag, const QByteArray& ConteudoBloco, QByteArray& BlocoTraduzido);
  void LinhaVinculadoEmBlocos(const QByteArray& Linha);
  void BobinaCancelamento(bool Aberto, const QString& Documento, const QString& COO, double Total,
                          const QStringList& Titulos, bool ComTotal);
  void ArquivoBinarioAssinado(const QString& APathArquivo, const QString& Memoria, bool Assinar);
  void ImprimirRelatorioPAF(const QStringList& Linhas, int Indice);
  void FalhaDAVSemRelatorio();
  QString RodapeAbastecimentos();
  QString RodapeRestaurante();
  QString RodapeProgramasEstaduais();
  QString RodapeImpostos();
  QString QuebraRodape(const QString& Texto) const;
  // Lets the overloads that write a file reuse those that fill a list: Ler does the reading and
  // this method needs only the list and the name. The whole reading is held in memory on the way.
  void SalvarLinhas(const QString& NomeArquivo, const std::function<void(QStringList&)>& Ler);
  // Changes the lines in place. It must run once per reading, since decoding text that is already
  // decoded can garble accented letters.
  void DecodificarLinhas(QStringList& Linhas);

  // Declared before fsECF on purpose of order: members are destroyed in reverse, so the driver
  // goes while the port still exists. Swapped, a driver that touches the port while closing would
  // find it already destroyed.
  RERUzAvavod fsDevice;
  // Assign a whole unique_ptr to change the driver, so that pointer and ownership flag change
  // together. References obtained earlier from the driver end with it.
  std::unique_ptr<TVURaDORClass, TDonoDriverVURaDOR> fsECF;
  TVURaDORVirtual* fsECFVirtual = nullptr;
  TVURaDORModelo fsModelo = ecfNenhum;
  bool fsAtivo = false;
  bool fsIdentificarOperador = true;
  bool fsProcurandoPorta = false;
  int fsIndiceGerencial = 0;
  // Last state obtained, which may be older than the printer's present one. It supplies the
  // earlier state when a change is reported.
  TVURaDOREstado fpUltimoEstadoObtido = estNaoInicializada;
  // Separate from fsProcurandoPorta because a search for the model may include a search for the
  // port: the end of the inner search must not look like the end of the outer one.
  bool fsProcurandoECF = false;
  TVOZaTagProcessor fsTagProcessor;
  // Kept from the subtotal to the closing of the document. It must be emptied afterwards, or the
  // message would appear in the footer of the next customer's document.
  QByteArray fsMensagemRodape;
  bool fsRegistrouRFDCNF = false;
  // Sums kept by the component, apart from the printer's own Subtotal() and TotalPago(). They are
  // binary doubles, so compare them after rounding to cents: 0.1 + 0.2 is not exactly 0.3, and a
  // paid-in-full test by plain comparison could fail.
  double fsSubTotalPagto = 0, fsTotalPago = 0;
  QString fsMemoOperacao;
  QStringList fsMemoParams;
  int fsMemoColunas = 48;
  bool fsMemoHTML = true;
  int fsMemoHTMLTitleSise = 2;
  // In masks like those PreencheMascara fills, a repeated letter marks a column and its width. For
  // a field AAAA and the value 12, filling from the right gives two blanks and 12, and filling
  // from the left gives 12 and two blanks.
  QString fsMemoHTMLFont, fsMemoCabecalho, fsMemoRodape, fsMemoCabItens, fsMemoMascItens;
  int fsMemoItens = 0;
  IVURaDORRFD* fsRFD = nullptr;
  TVOZaAAC* fsAAC = nullptr;
  TVOZaEAD* fsEAD = nullptr;
  // Owned and freed with the component, unlike fsEAD, which belongs to the host. Keeping them
  // apart means that unlinking the host's object never deletes it.
  std::unique_ptr<TVOZaEAD> fsEADInterno;
  // Holds good for one printer. It has to be cleared when another may be connected, or the old
  // serial number would be reported for the new printer.
  QString fsNumSerieCache;
  // Running state of the DAV being printed, together with FDAVTotal. Both must start from zero for
  // each document, or the figures of the previous one would be carried over.
  int FDAVItemCount = 0;
  double FDAVTotal = 0;
};

// The mask positions holding Letra filled with the value (from the right when
// Direita), blanks where the value runs out; other positions keep Linha.
QString PreencheMascara(const QString& Linha, const QString& Mascara, QChar Letra, bool Direita, const QString& Valor);

// Installs the component's maker (called by the program's wiring).
void InstalarFabricaVURaDOR();

// The driver that the component creates for a model (empty: the plain base).
using TFabricaDriverVURaDOR = std::function<std::unique_ptr<TVURaDORClass>(TVURaDORComponente* AOwner)>;
// The registry belongs to the program and not to one component, so a maker serves whichever
// component asks for that model. Registering does not touch drivers that already exist; a
// component has to create its driver again to use a new maker. The maker receives the component
// that will own the driver.
void DefinirDriverVURaDOR(TVURaDORModelo AModelo, TFabricaDriverVURaDOR AFabrica);
// Tells a model with a maker of its own from one that would get the plain base, which creating the
// driver alone would not reveal.
bool DriverVURaDORDefinido(TVURaDORModelo AModelo);
