#pragma once
// TfrmVendaBalcao ("Venda Balcão"): the cashier's counter-sale screen, an MDI
// child driven from the keyboard.  It holds one sale controller (TVenda, in
// mode VendaBalcao) and mirrors the sale's lines in its line list (Itens, one
// row per line in entry order, a cancelled line struck out).  A single code
// box takes product codes, bar codes, scale labels, the quantity and value
// syntax (Q*C, V/C, Q*C/V) and one-letter commands; the function keys open
// the pickers and the commands of IComandosVendaBalcao (finishing, the
// administrative and TEF menus, the open sales, saving, cancelling), which
// say "não disponível" while no one installs them.
//
// Products come from the stock resolver (TEstoque), weights from the scale
// singleton, the till check from TControleCaixa; the screen runs no SQL of
// its own (its lookups are in sale/records/uConsultasVendaBalcao.h).  Nothing
// is committed here: on close the shared connection's open transaction is
// rolled back.  Alt+F4 does not close the screen while it is open.

#include "sale/controller/uVenda.h"
#include "sale/records/uDtoVenda.h"
#include "voza/base/Currency.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class TBalancaVOZa;
class TfrmFinalizaVendaBalcao;
class IEmissorNFe;
class TListaFormaPgto;
class TConfigLidas;
class TConsultaPorCodigo;
class TEstoque;
class TItemVendaDto;
class TListaProdutosDto;
class TProdutoDto;
namespace FormBase {
class TTeclasForm;
}

class TfrmVendaBalcao : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmVendaBalcao(QSqlDatabase conector, QWidget* parent = nullptr);
  ~TfrmVendaBalcao() override;

  // ---- Properties set by the opener
  // The sale controller; the screen frees it on close.
  void SetVenda(std::unique_ptr<TVenda> venda);
  TVenda* Venda() const { return fVenda.get(); }
  bool AutoFechar = false;
  int IdQmc = 0;
  bool Delivery = false;
  int IdEntregador = 0;
  Currency PercentTaxa;
  Currency ValorTaxa;
  bool TaxaServico = false;
  TTipoComissao TipoComissao = TTipoComissao::Normal;
  // Main-menu entries whose shortcuts (F8, F11) come back on close.
  QPointer<QAction> MenuProcesso;
  QPointer<QAction> MenuContas;

  // ---- State
  TTipoEmissaoDocumento TipoEmissao() const { return fTipoEmissao; }
  void SetTipoEmissao(TTipoEmissaoDocumento t) { fTipoEmissao = t; }
  bool MFE() const { return bMFE; }
  bool VendaAberta() const { return bVendaAberta; }
  TProdutoDto* ProdutoEsperando() const { return fProduto.get(); }
  QSqlDatabase Conector() const { return fConector; }

  // One row of the line list.
  struct TLinha {
    QString Item;  // IdItem, 3 characters, "0"-padded
    QString Nome;  // product id + " - " + name
    Currency Qtde, ValorUn, VAcrescimo, VDesconto, Total;
    int Index = 0;  // position in the sale's item list
    bool Cancelado = false;
  };
  const std::vector<TLinha>& Itens() const { return cdsItens; }

  // ---- Controls
  QLineEdit *edtNome, *edtCpfCnpj, *edtLogradouro, *edtNumero, *edtBairro, *edtCidade, *edtUF;
  QLineEdit *edtPlaca, *edtKM;  // hidden in this system
  QPushButton* btnCidade;
  QLineEdit *edtLancamento, *edtQtde;
  QLabel *lblValorUn, *lblTotalItem, *lblProduto, *lblAviso, *lblSubTotal, *lblTaxas, *lblPgtoAntecipado, *lblTotal;
  QWidget *pnlSubTotal, *pnlTaxas, *pnlPgtoAntecipado;
  QTableWidget* dbcgItens;
  QPushButton *btnFinalizar, *BtnCacelaItem, *BtnCancel, *btnCliente, *btnLocalizar, *btnVendas, *btnTabelaPreco,
      *btnADM, *btnTEF, *btnGravar, *btnSair;
  QMenu* pTabelaPreco;
  int LinhasPorPagina = 8;

  // ---- Sale state on screen
  void IniciarVenda();
  void NovaVenda();
  void LimparProduto();
  void AtualizarAviso();
  void BloquearCampos(bool Cliente, bool Veiculo);
  // Leaves the screen (Esc, "Sair") when the commands allow it.
  void Sair();

  // ---- Finishing (F6, "F", "0")
  void FinalizarVenda();
  // The configured document: CFe with a SAT, NFCe with NFC-e on, CF with a
  // fiscal printer, the later winning; dNaoFiscal without any.
  TTipoEmissaoDocumento DocumentoConfigurado() const;
  void LiberarQmc();
  // How the payment form is run (tests answer it at once); empty: exec().
  using TExecutarPagamento = std::function<int(TfrmFinalizaVendaBalcao&)>;
  static void DefinirExecucaoPagamento(TExecutarPagamento executar);
  // The sale whose commit was sent when the station's session was lost: the
  // server may hold it.  It is the station's, not a screen's: whatever
  // counter screen finishes a sale next asks the server first (0: none).
  static std::int64_t& VendaEmDuvida();
  // Run once the server has taken a sale's commit, before its answer is
  // read (empty in the program): a test loses the answer there.
  static std::function<void()>& AposCommitDaVenda();

  // ---- Commands
  void btnFuncoesADMClick();
  void btnTEFClick();
  void AberturadeCaixa1Click();
  void FechamentodeCaixa1Click();
  void VisualizarCaixa1Click();
  void Suprimento1Click();
  void Sangria1Click();
  void Despesa1Click();
  void ReimprimirVenda1Click();
  void ReimprimirSuprimentoSangria1Click();
  void LeituraX1Click();
  void ReduoZ1Click();
  void ReimprimirTransao1Click();
  void ResgatedePrmio1Click();
  void CancelarUltimaTransao1Click();
  void btnVendasClick();
  void AbrirVenda(std::int64_t idVenda, bool RVKM, bool PagamentoParcial);
  void btnGravarClick();
  void CancelarVendaOuDocumento();
  bool CancelarVendaAtual(bool Perguntar);
  bool CancelarDocumentoAnterior();
  // Esc: true when the screen may close (the sale cancelled, or none).
  bool BtnFecharClick();
  // The stored CF-e file of a month folder ("yyyymm") and an access key of
  // 44 digits; empty for anything else.
  QString ArquivoCFe(const QString& Data, const QString& Chave) const;
  // The cancellation reason box (tests answer it); empty: an input box.
  using TPedirMotivo = std::function<bool(QString& motivo)>;
  static void DefinirPedirMotivo(TPedirMotivo pedir);
  // How many times one database transaction of finishing or cancelling is
  // run when the server broke a deadlock, before the cashier is told.
  static constexpr int kTentativasTransacao = 4;

  QMenu *pFuncoesADM = nullptr, *pTef = nullptr;
  QAction *AberturadeCaixa1 = nullptr, *FechamentodeCaixa1 = nullptr, *VisualizarCaixa1 = nullptr,
          *Suprimento1 = nullptr, *Sangria1 = nullptr, *Despesa1 = nullptr, *ReimprimirVenda1 = nullptr,
          *ReimprimirSuprimentoSangria1 = nullptr, *SeparadorADM = nullptr, *LeituraX1 = nullptr, *ReduoZ1 = nullptr;
  QAction *ReimprimirTransao1 = nullptr, *ResgatedePrmio1 = nullptr, *CancelarUltimaTransao1 = nullptr;

  // ---- Keys and the code box
  bool FormKeyDown(QKeyEvent* e);
  void edtLancamentoKeyDown();
  void edtQtdeKeyDown();
  void edtQtdePropertiesChange();

  // ---- Customer
  void btnClienteClick();
  void btnCidadeClick();

  // ---- Item entry
  void LancarProduto(const QString& texto);
  void LancarManual();
  void AdicionarItem(std::unique_ptr<TItemVendaDto> item);
  // Sums every line of the sale again and shows the totals.
  void AtualizarTotais();
  void BtnCacelaItemClick();
  void btnLocalizarClick();
  void btnTabelaPrecoClick();
  void CarregarTabelasPreco();
  int TabelaPrecoPadrao(int fallback) const;
  void TabelaPrecoClick(QAction* item);
  TEstoque* ObterEstoque();

  // Full screen: the main window without its menu and border, maximised,
  // and this screen a little larger than the display; leaving (on close)
  // gives the main window its menu and border back and minimises the screen.
  void TelaCheia();
  void EntrarTelaCheia();
  void SairTelaCheia();
  bool EmTelaCheia() const { return bTelaCheia; }
  // The background picture: the program's resource "fundo" (a PNG) when it
  // holds one, drawn centred and not stretched; nothing otherwise.
  void CarregarFundo(const QString& recurso = QStringLiteral(":/fundo"));
  const QPixmap& Fundo() const { return fFundo; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void MontarTela();
  void FormCreate();
  void FormActivate();
  // One of the entry boxes (code, quantity, the customer's) has the keyboard.
  bool EntradaComFoco() const;
  bool fAtivacaoLigada = false;  // the code box takes the keyboard when the sub-window is activated
  bool fAtivadaUmaVez = false;
  void FormClose();
  void Despachar(const QString& texto);
  void LigarBotao(QPushButton* b, void (TfrmVendaBalcao::*acao)());
  void Clique(QPushButton* b, bool exigirVisivel, void (TfrmVendaBalcao::*acao)());
  // The command handlers of IComandosVendaBalcao.
  void Finalizar();
  void CancelarVenda();
  void ListarVendas();
  void MenuADM();
  void MenuTEF();
  void Gravar();
  // Stock check of step 5: false (message shown) when the product may not go
  // out.  What the sale's active lines already take of the same stock counts:
  // a plain product's own lines, and for a product made in the shop each raw
  // material, whichever line (the material's own, another made product's)
  // takes it.
  // The parts of one entry already checked (a kit's components before this
  // one) count as lines too, so that the entry goes in whole or not at all.
  struct TParteDoLancamento {
    std::int64_t IdProduto = 0;
    std::int32_t IdEstoque = 0;
    Currency Qtde;
  };
  using TLancamento = std::vector<TParteDoLancamento>;
  // lancamento: the entry's parts before this one when the product is one
  // of a kit's components (the message then names it); null for a product
  // entered alone.
  bool EstoqueLiberado(const TProdutoDto& produto, const TLancamento* lancamento = nullptr);
  // What the sale's active lines take of a product's stock (at a location;
  // -1: at any): its own lines and the raw material of lines made in the
  // shop; `lancamento` gives the same of the entry's parts already checked.
  struct TNaVenda {
    Currency Linhas, Lancamento;
    Currency Total() const { return Linhas + Lancamento; }
  };
  TNaVenda QuantidadeNaVenda(std::int64_t idProduto, std::int32_t idEstoque, const TLancamento* lancamento = nullptr);
  // The quantity's bound, checked before anything else: what the columns of
  // a sale's line and of the sale hold (refused, naming Quantidade), then the
  // counter's quantity (asked).  valorTotal: the line's total when given.
  bool QuantidadeLiberada(const TProdutoDto& produto, const Currency* valorTotal);
  // Adds the lines of one entry, all or none: a line, or the sale with them,
  // past what their columns hold refuses the entry (said, naming Quantidade).
  bool AdicionarLinhas(std::vector<std::unique_ptr<TItemVendaDto>> itens);
  // The sum of the sale's active lines.
  Currency SubTotalDaVenda() const;
  // False (said, naming the figure) when the sale's row could not store its
  // totals, surcharge or discount: checked before F6 or F11 write anything.
  bool VendaCabeNasColunas();
  // What the cashier reads of a failed store of the sale: a database refusal
  // in Portuguese (the server's text to the error log), any other message as
  // it came.
  // A failure on a session that was lost (the server down, the link cut)
  // says so, whatever text the driver gave.
  QString MensagemDaGravacao(const QString& mensagem) const;
  // True when a sale whose commit was lost is held by the server (the
  // cashier told so and the screen cleared) or the server cannot be asked
  // yet (the cashier told so): F6 stores nothing then.
  bool VendaEmDuvidaGravada();
  // What the server holds of the sale: its lines and total, as the cashier reads them.
  QString VendaGravadaNoServidor(std::int64_t id);
  // A code a reader typed into the quantity box: the waiting product goes in
  // with the quantity the box showed before it, and the code is the next
  // item's, as in the code box.
  void CodigoLidoNaQuantidade(const QString& codigo);
  // The product or its kit's components; null/empty when the kit cannot be launched.
  std::unique_ptr<TListaProdutosDto> ProdutosDoLancamento(const TProdutoDto& produto);
  // A sale line of the product, priced from the resolver's table or at valorTotal / quantity.
  std::unique_ptr<TItemVendaDto> NovoItem(const TProdutoDto& produto, const Currency* valorTotal);
  void MostrarProduto(const TProdutoDto& produto);
  // The settings the item entry works with: read when the sale has no line
  // yet (a new sale), then kept until it ends, so that a change made on
  // another station counts from the next sale on.
  const TConfigLidas& ConfigDaVenda();
  // The totals after a line went in (sinal 1) or was cancelled (-1): the
  // line's part added to or taken from the kept sums.
  void SomarLinha(const TItemVendaDto& linha, int sinal);
  void MostrarTotais();
  void RolarParaUltimaLinha();
  bool bRolagemPendente = false;
  // The till check of item entry, with the sale's settings.
  bool CaixaDaVendaAberto();
  // A row of the line list for a line of the sale (at its position Index).
  void AcrescentarLinha(const TItemVendaDto& linha, int Index);
  // Finishing's steps.
  bool SATConfigurado() const;
  bool NFCeAtivo() const;
  static bool ECFConfigurado();
  static bool CpfCnpjValido(const QString& texto);
  bool ConferirCliente();
  void DesfazerPreFinalizar(const TVenda::TPontoGravacao& ponto);
  bool EmitirNFCe(IEmissorNFe& emissor, bool tefUsado);
  // Before a sale whose NFC-e was posted without an answer is cancelled:
  // the key is asked for, an authorised NFC-e cancelled by event.  Empty
  // when the sale may be cancelled, else why not.
  QString CancelarNFCeSemResposta(IEmissorNFe& emissor);
  bool EmitirCFe();
  void EmitirCF();
  void Commit();
  // Commands' steps.
  void MontarMenus();
  void AjustarMenus();
  bool CaixaVerificado();
  // The station's till is set and registered; otherwise says what is
  // missing and where it is set (with `avisar`) and gives false.
  bool CaixaDaEstacao(bool avisar);
  bool Senha(const QString& texto);
  // After a card's refund: cancels the stored sale the card paid, if any,
  // and tells the cashier what became of it.
  void CancelarVendaDoCartao(const QString& controle);
  bool PedirMotivo(QString& motivo);
  // The database's part of cancelling the last document, once the document
  // itself was cancelled outside (its key, or the coupon's COO with the
  // serial number of the printer that cancelled it): the movement, its sale
  // and its accounts, committed; false, rolled back and said, when it could
  // not be done.
  bool RegistrarCancelamento(const QString& chave, int coo, const QString& serie = QString());
  // Before a document is cancelled outside: refuses a sale with a return
  // standing and asks when the points it earned were spent.
  bool ConferirDocumentoACancelar(const QString& chave, int coo, const QString& serie = QString());
  // The coupon the station's fiscal printer would cancel (F8), once the
  // coupons it left in doubt are settled; null, said, when none can be.
  struct TCupomACancelar;
  std::unique_ptr<TCupomACancelar> CupomACancelar();
  void MostrarLinha(int linha);
  void Erro(const QString& texto, const QString& titulo = QString());
  void Aviso(const QString& texto);
  int IdCliente() const;
  int IdTabelaCliente() const;
  static int Operador();

  QSqlDatabase fConector;
  std::unique_ptr<TVenda> fVenda;
  // A CF-e the SAT issued for the sale on screen whose sale could not be
  // stored after it: finishing the sale again stores this coupon and never
  // asks the SAT for another.  `Conteudo` is what the coupon holds (items,
  // quantities, prices, payments), so that a sale changed since is refused.
  struct TCFeNaoGravado {
    std::int64_t IdVenda = 0;
    QString Conteudo;
    std::int32_t NumCFe = 0;
    QString Chave;
    std::int64_t NumSerie = 0;
    QDate Data;
    QTime Hora;
  };
  std::optional<TCFeNaoGravado> fCFeNaoGravado;
  std::vector<TLinha> cdsItens;
  std::unique_ptr<TProdutoDto> fProduto;
  // What ConfigDaVenda keeps for the sale: the settings, the station's till
  // and scale type, the stock location found for its first product (-1:
  // none yet) and the lookup by code kept prepared.
  std::unique_ptr<TConfigLidas> fConfigVenda;
  int fIdCaixaVenda = 0;
  int fTipoBalancaVenda = 0;
  int fEstoqueVenda = -1;
  bool fControleCaixaVenda = false;    // InfoGeral/ControleDoCaixa
  bool fBloquearNegativoVenda = true;  // InfoGeral/BloquearEstoqueNegativo
  Currency fQuantidadeBalcao;          // InfoGeral/QuantidadeMaximaBalcao (0: none)
  // The raw materials of each product of the sale's lines, by product (none
  // for a product not made in the shop), read once for the sale.
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, Currency>>> fComposicoes;
  std::unique_ptr<TConsultaPorCodigo> fPorCodigo;
  // The sums of the active lines (GetSubTotal and GetTotal of the lines) and
  // how many lines they cover; AtualizarTotais sets them.
  struct TSomas {
    Currency SubTotal, Total;
    int Linhas = -1;
  } fSomas;
  QPointer<QWidget> fEdtFocusControl;
  TTipoEmissaoDocumento fTipoEmissao = TTipoEmissaoDocumento::dNaoFiscal;
  // This screen's sale is the one whose commit was lost (VendaEmDuvida).
  bool fDuvidaDestaTela = false;
  bool bMFE = false;
  int fEquipamentoSAT = 0;
  // The payment lines of the last payment form, held by the sale by pointer.
  std::unique_ptr<TListaFormaPgto> fListaPagamento;
  bool bVendaAberta = false;
  bool bTelaCheia = false;
  QPixmap fFundo;
  bool bFechando = false;
  bool bPodeFechar = false;
  TBalancaVOZa* BalancaVOZa = nullptr;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
