// The counter-sale screen: layout, creation, showing and closing, the keys,
// the code-box commands and the customer boxes.  Item entry is in
// UfrmVendaBalcaoItens.cpp.
#include "sale/screen/UfrmVendaBalcao.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/uDTL.h"
#include "core/uHelpers.h"
#include "devices/UBalancaVOZa.h"
#include "registers/uDtoProduto.h"
#include "sale/records/uConsultasVendaBalcao.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/screen/UVendaBalcaoComandos.h"
#include "sale/screen/UVendaBalcaoTEF.h"
#include "sale/till/UControleCaixa.h"
#include "shell/UConfig.h"
#include "shell/UConfigSATArmazenado.h"
#include "sale/screen/UPainelVenda.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "stock/uEstoque.h"
#include "voza/base/Exception.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const char* const kCorBloqueado = "#D7E4F2";  // $F2E4D7 as RGB

// How a panel is painted: a gradient between two Windows colours, or a plain background.
struct TEstiloPainel {
  // Chooses which of the other members count: Cor1 and Cor2 are read only when it is true, Fundo
  // only when it is false. That is why kCinza can leave its colours at zero and the gradient
  // styles can leave Fundo null.
  bool Gradiente;
  quint32 Cor1, Cor2;
  const char* Fundo;
};
// Windows colours are written blue, green, red: 0xBB6004 is blue BB, green 60, red 04. Painel
// passes them through CorWindows, whereas Fundo is an ordinary style sheet colour.
const TEstiloPainel kAzul{true, 0xBB6004, 0x642300, nullptr};
const TEstiloPainel kVerde{true, 0x32D36F, 0x01772C, nullptr};
const TEstiloPainel kCinza{false, 0, 0, "#3A3F44"};

// A rounded panel with a title on top and its content below.
QFrame* Painel(QWidget* pai, const QString& nome, const QString& titulo, QWidget* conteudo, const TEstiloPainel& estilo) {
  auto* p = new TPanel(pai);
  p->setObjectName(nome);
  if (estilo.Gradiente) {
    p->SetColor1(TPanel::CorWindows(estilo.Cor1));
    p->SetColor2(TPanel::CorWindows(estilo.Cor2));
    p->SetGradiente(true);
  } else {
    // The selector names the object because QLabel is itself a QFrame: a plain "QFrame" rule would
    // also paint the labels inside the panel.
    p->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; }").arg(nome, QLatin1String(estilo.Fundo)));
  }
  p->SetArrendondar(true);
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(8, 4, 8, 6);
  l->setSpacing(2);
  auto* t = new QLabel(titulo, p);
  t->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: transparent;"));
  l->addWidget(t);
  // The content was created as a child of the screen and now becomes a child of the panel, so
  // hiding the panel hides its value too.
  conteudo->setParent(p);
  l->addWidget(conteudo, 1);
  return p;
}


// Creates a right-aligned amount label. It starts at "0,00", the same text that LimparProduto and
// NovaVenda put back.
QLabel* Valor(QWidget* pai, const QString& nome, int pixels) {
  auto* l = new QLabel(QStringLiteral("0,00"), pai);
  l->setObjectName(nome);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont f = l->font();
  f.setPixelSize(pixels);
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  return l;
}

// A maximo of zero leaves the box at Qt's own length limit; the code, quantity and city boxes use
// that.
QLineEdit* Caixa(QWidget* pai, const QString& nome, int maximo) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  if (maximo > 0) e->setMaxLength(maximo);
  return e;
}

// True for a key that would put a printable character in a box. Enter and Backspace may carry a
// text as well, but a control character is not printable, and combinations with Ctrl or Alt are
// left to shortcuts.
bool TeclaTexto(const QKeyEvent* k) {
  return !k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The code box's letters that are commands of their own ("E" goes with the
// customer's number).
const QString kComandosCodigo = QStringLiteral("ACEFGIPV");

// Why the code box cannot hold the text (empty when it can, or when the
// text can still become a code, a command or a customer's number as typing
// goes on).  The box is "Código", as its panel says.
QString MotivoCodigoRecusado(const QString& texto) {
  // The caller must pass the text in capitals, since only capital letters are compared. The result
  // is the message to show, which lets the same rules serve a typed key, a pasted text and a code
  // from the reader.
  static const QString simbolos = QStringLiteral("0123456789*/,");
  const QString geral = QStringLiteral(
      "O campo Código aceita apenas números, \"*\" (quantidade), \"/\" (valor), a vírgula dos decimais e as "
      "letras dos comandos (A, C, E, F, G, I, P, V) sozinhas.");
  // Tested before everything else, so that "-5" or "E-5" gets the message about negative
  // quantities rather than a more general one.
  if (texto.contains(QLatin1Char('-'))) return QStringLiteral("O campo Código não aceita quantidades negativas.");
  if (texto.isEmpty()) return {};
  const QChar primeira = texto.at(0);
  // "E" alone is accepted because the number may still follow: "E12" passes, "E1A" is refused.
  if (primeira == QLatin1Char('E')) {
    for (const QChar c : texto.mid(1))
      if (!c.isDigit()) return QStringLiteral("No campo Código, a letra E vai seguida só do número do cliente.");
    return {};
  }
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (simbolos.contains(c)) continue;
    // A command letter passes only as the whole text. "F" is accepted; "12F" fails at its third
    // character and "FX" at its first, because the text is longer than one. A character that is
    // neither symbol nor command, such as "X" alone, falls to the general message.
    if (kComandosCodigo.contains(c) && (i > 0 || texto.size() > 1))
      return QStringLiteral("No campo Código, a letra %1 é um comando e vai sozinha no campo.").arg(c);
    if (!kComandosCodigo.contains(c)) return geral;
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

TfrmVendaBalcao::TfrmVendaBalcao(QSqlDatabase conector, QWidget* parent) : QWidget(parent), fConector(conector) {
  setObjectName(QStringLiteral("frmVendaBalcao"));
  setWindowTitle(QStringLiteral("Venda Balcão"));
  // Closing alone must not make Qt delete the screen.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The widgets must exist before FormCreate runs, because it locks boxes, adjusts buttons and
  // applies rights to them.
  MontarTela();
  FormCreate();
}

// The screen may be destroyed without having been closed. bFechando then is still false and
// FormClose does its work here; after a normal close it is skipped. Removing the event filter a
// second time does no harm.
TfrmVendaBalcao::~TfrmVendaBalcao() {
  qApp->removeEventFilter(this);
  if (!bFechando) FormClose();
  // Needs the raw pointer while the object still lives: members are destroyed only after this body
  // ends.
  TEstoque::EsquecerPorCodigo(fPorCodigo.get());
}

void TfrmVendaBalcao::MontarTela() {
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(6, 6, 6, 6);
  raiz->setSpacing(6);

  // Header: logo and customer boxes.
  auto* cab = new QGridLayout;
  auto* logo = new QLabel(this);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setMinimumSize(120, 60);
  cab->addWidget(logo, 0, 0, 4, 1);
  edtNome = Caixa(this, QStringLiteral("edtNome"), 45);
  edtCpfCnpj = Caixa(this, QStringLiteral("edtCpfCnpj"), 14);
  edtLogradouro = Caixa(this, QStringLiteral("edtLogradouro"), 40);
  edtNumero = Caixa(this, QStringLiteral("edtNumero"), 5);
  edtBairro = Caixa(this, QStringLiteral("edtBairro"), 30);
  edtCidade = Caixa(this, QStringLiteral("edtCidade"), 0);
  edtUF = Caixa(this, QStringLiteral("edtUF"), 2);
  // City and state are never typed. They come from the city list or from the chosen customer, and
  // for that reason BloquearCampos switches btnCidade instead of these two boxes.
  edtCidade->setReadOnly(true);
  edtUF->setReadOnly(true);
  btnCidade = new QPushButton(QStringLiteral("..."), this);
  btnCidade->setObjectName(QStringLiteral("btnCidade"));
  btnCidade->setFixedWidth(30);
  edtPlaca = Caixa(this, QStringLiteral("edtPlaca"), 8);
  edtKM = Caixa(this, QStringLiteral("edtKM"), 10);
  // Both boxes stay out of the layout and start hidden, but they exist from the beginning because
  // BloquearCampos and NovaVenda use them unconditionally.
  edtPlaca->hide();
  edtKM->hide();
  edtKM->setProperty("NomeCampo", QStringLiteral("KM"));
  EditEx::TornarNumerica(edtKM, 2, 0, 9999999);
  auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  cab->addWidget(rotulo("Nome"), 0, 1);
  cab->addWidget(edtNome, 0, 2, 1, 3);
  cab->addWidget(rotulo("CPF/CNPJ"), 0, 5);
  cab->addWidget(edtCpfCnpj, 0, 6, 1, 2);
  cab->addWidget(rotulo("Logradouro"), 1, 1);
  cab->addWidget(edtLogradouro, 1, 2, 1, 3);
  cab->addWidget(rotulo("Núm."), 1, 5);
  cab->addWidget(edtNumero, 1, 6, 1, 2);
  cab->addWidget(rotulo("Bairro"), 2, 1);
  cab->addWidget(edtBairro, 2, 2);
  cab->addWidget(rotulo("Cidade"), 2, 3);
  cab->addWidget(edtCidade, 2, 4);
  cab->addWidget(rotulo("UF"), 2, 5);
  cab->addWidget(edtUF, 2, 6);
  cab->addWidget(btnCidade, 2, 7);
  cab->setColumnStretch(2, 2);
  cab->setColumnStretch(4, 2);
  raiz->addLayout(cab);

  // Entry row: code, quantity, unit price, line total.
  auto* entrada = new QHBoxLayout;
  edtLancamento = Caixa(this, QStringLiteral("edtLancamento"), 0);
  edtQtde = Caixa(this, QStringLiteral("edtQtde"), 0);
  for (QLineEdit* e : {edtLancamento, edtQtde}) {
    QFont f = e->font();
    f.setPixelSize(24);
    f.setBold(true);
    e->setFont(f);
    e->setMinimumHeight(38);
  }
  edtQtde->setAlignment(Qt::AlignRight);
  // Three places, never negative: a refused key says why in a hint.
  edtQtde->setProperty("NomeCampo", QStringLiteral("Quantidade"));
  EditEx::TornarNumerica(edtQtde, 3, 0, 999999999);
  // No more than a sale's line holds; a code read here is the next item's.
  // A code read here is the next item, whichever filter meets its Enter first.
  TCaixaQuantidade::Vigiar(edtQtde, LimiteQuantidade::Venda().Qtde, [this](const QString& codigo) {
    FormBase::Protegido([this, codigo] { CodigoLidoNaQuantidade(codigo); });
  });
  lblValorUn = Valor(this, QStringLiteral("lblValorUn"), 24);
  lblTotalItem = Valor(this, QStringLiteral("lblTotalItem"), 24);
  entrada->addWidget(Painel(this, QStringLiteral("pnlCodigo"), QStringLiteral("CÓDIGO"), edtLancamento, kCinza), 3);
  entrada->addWidget(Painel(this, QStringLiteral("pnlQtde"), QStringLiteral("QUANTIDADE"), edtQtde, kCinza), 2);
  entrada->addWidget(Painel(this, QStringLiteral("pnlValorUn"), QStringLiteral("VALOR UN"), lblValorUn, kCinza), 2);
  entrada->addWidget(Painel(this, QStringLiteral("pnlTotalItem"), QStringLiteral("TOTAL DO ITEM"), lblTotalItem, kCinza), 2);
  raiz->addLayout(entrada);

  // Product name and notices.
  auto* info = new QHBoxLayout;
  lblProduto = new QLabel(this);
  lblProduto->setObjectName(QStringLiteral("lblProduto"));
  lblAviso = new QLabel(this);
  lblAviso->setObjectName(QStringLiteral("lblAviso"));
  for (QLabel* l : {lblProduto, lblAviso}) {
    QFont f = l->font();
    f.setPixelSize(20);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  }
  lblAviso->setAlignment(Qt::AlignCenter);
  info->addWidget(Painel(this, QStringLiteral("pnlProduto"), QStringLiteral("PRODUTO"), lblProduto, kAzul), 3);
  info->addWidget(Painel(this, QStringLiteral("pnlAviso"), QStringLiteral("AVISOS"), lblAviso, kAzul), 1);
  raiz->addLayout(info);

  // The line list.
  dbcgItens = new QTableWidget(0, 7, this);
  dbcgItens->setObjectName(QStringLiteral("dbcgItens"));
  dbcgItens->setHorizontalHeaderLabels({QStringLiteral("ITEM"), QStringLiteral("Produto"), QStringLiteral("Qtde. Unid."),
                                        QStringLiteral("Valor Un."), QStringLiteral("Acréscimo"),
                                        QStringLiteral("Desconto"), QStringLiteral("Sub Total")});
  dbcgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbcgItens->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The list never takes the keyboard. A click on it still selects a row, and eventFilter then
  // sends the focus back to the last box used.
  dbcgItens->setFocusPolicy(Qt::NoFocus);
  dbcgItens->verticalHeader()->hide();
  // This row height is also the divisor in resizeEvent; change both together, or LinhasPorPagina
  // no longer matches what the list shows.
  dbcgItens->verticalHeader()->setDefaultSectionSize(35);
  dbcgItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  dbcgItens->setColumnWidth(0, 60);
  for (int c = 2; c < 7; ++c) dbcgItens->setColumnWidth(c, 110);
  {
    QFont f = dbcgItens->font();
    f.setPixelSize(16);
    dbcgItens->setFont(f);
  }
  raiz->addWidget(dbcgItens, 1);

  // Totals.
  auto* totais = new QHBoxLayout;
  lblSubTotal = Valor(this, QStringLiteral("lblSubTotal"), 22);
  lblTaxas = Valor(this, QStringLiteral("lblTaxas"), 22);
  lblPgtoAntecipado = Valor(this, QStringLiteral("lblPgtoAntecipado"), 22);
  lblTotal = Valor(this, QStringLiteral("lblTotal"), 34);
  pnlSubTotal = Painel(this, QStringLiteral("pnlSubTotal"), QStringLiteral("SUBTOTAL"), lblSubTotal, kAzul);
  pnlTaxas = Painel(this, QStringLiteral("pnlTaxas"), QStringLiteral("TAXAS"), lblTaxas, kAzul);
  pnlPgtoAntecipado =
      Painel(this, QStringLiteral("pnlPgtoAntecipado"), QStringLiteral("PGTO. ANTECIPADO"), lblPgtoAntecipado, kAzul);
  pnlSubTotal->hide();
  pnlTaxas->hide();
  pnlPgtoAntecipado->hide();
  totais->addWidget(pnlSubTotal, 1);
  totais->addWidget(pnlTaxas, 1);
  totais->addWidget(pnlPgtoAntecipado, 1);
  totais->addStretch(1);
  totais->addWidget(Painel(this, QStringLiteral("pnlTotal"), QStringLiteral("TOTAL"), lblTotal, kVerde), 2);
  raiz->addLayout(totais);

  // Buttons: the caption names the key that presses them, for the cashier
  // works from the keyboard.
  auto botao = [this](const char* nome, const char* texto, const char* dica) {
    QPushButton* b = FormBase::NovoBotao(this, QString::fromLatin1(nome), QString::fromUtf8(texto), QString::fromUtf8(dica));
    // A mouse click on a button must not take the keyboard from the code box, where the next
    // reading is expected.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  btnFinalizar = botao("btnFinalizar", "Finalizar [F6]", "F6 Finalizar Venda");
  BtnCacelaItem = botao("BtnCacelaItem", "Can Item [F7]", "F7 Cancelar Item");
  BtnCancel = botao("BtnCancel", "Can Venda [F8]", "F8 Cancelar Venda");
  btnCliente = botao("btnCliente", "Clientes [F5]", "F5 Selecionar Cliente");
  btnLocalizar = botao("btnLocalizar", "Produtos [F3]", "F3 Selecionar Produto");
  btnVendas = botao("btnVendas", "Vendas [F4]", "F4 Selecionar Venda");
  btnTabelaPreco = botao("btnTabelaPreco", "Tab. Preço [F2]", "F2 Selecionar Tabela de Preço");
  btnADM = botao("btnADM", "ADM [F9]", "F9 Funções ADM");
  btnTEF = botao("btnTEF", "TEF [F10]", "F10 TEF");
  btnGravar = botao("btnGravar", "Gravar [F11]", "F11 Gravar");
  btnSair = botao("btnSair", "Sair [Esc]", "Sair");
  auto* linha1 = new QHBoxLayout;
  for (QPushButton* b : {btnFinalizar, BtnCacelaItem, BtnCancel, btnCliente, btnLocalizar, btnVendas}) linha1->addWidget(b);
  auto* linha2 = new QHBoxLayout;
  for (QPushButton* b : {btnTabelaPreco, btnADM, btnTEF, btnGravar, btnSair}) linha2->addWidget(b);
  raiz->addLayout(linha1);
  raiz->addLayout(linha2);
  pTabelaPreco = new QMenu(this);
  pTabelaPreco->setObjectName(QStringLiteral("pTabelaPreco"));

  LigarBotao(btnFinalizar, &TfrmVendaBalcao::Finalizar);
  LigarBotao(BtnCacelaItem, &TfrmVendaBalcao::BtnCacelaItemClick);
  LigarBotao(BtnCancel, &TfrmVendaBalcao::CancelarVenda);
  LigarBotao(btnCliente, &TfrmVendaBalcao::btnClienteClick);
  LigarBotao(btnLocalizar, &TfrmVendaBalcao::btnLocalizarClick);
  LigarBotao(btnVendas, &TfrmVendaBalcao::ListarVendas);
  LigarBotao(btnTabelaPreco, &TfrmVendaBalcao::btnTabelaPrecoClick);
  LigarBotao(btnADM, &TfrmVendaBalcao::MenuADM);
  LigarBotao(btnTEF, &TfrmVendaBalcao::MenuTEF);
  LigarBotao(btnGravar, &TfrmVendaBalcao::Gravar);
  LigarBotao(btnSair, &TfrmVendaBalcao::Sair);
  LigarBotao(btnCidade, &TfrmVendaBalcao::btnCidadeClick);
  connect(pTabelaPreco, &QMenu::triggered, this, [this](QAction* a) { TabelaPrecoClick(a); });
  // textChanged also fires when the program changes the text, not only on typing. Code that must
  // not trigger the recalculation blocks the signal, as LimparProduto does.
  connect(edtQtde, &QLineEdit::textChanged, this, [this] { FormBase::Protegido([this] { edtQtdePropertiesChange(); }); });

  // The keys, the focus memory and the clicks on the list reach eventFilter
  // through the application-wide filter installed on creation.
  fTeclas = std::make_unique<FormBase::TTeclasForm>(this, [this](QKeyEvent* k) { return FormKeyDown(k); });
}

// Takes a pointer to a member without arguments, so that each button and its action are paired in
// one line. The action runs inside Protegido, as the screen's other event handlers do.
void TfrmVendaBalcao::LigarBotao(QPushButton* b, void (TfrmVendaBalcao::*acao)()) {
  connect(b, &QPushButton::clicked, this, [this, acao] { FormBase::Protegido([this, acao] { (this->*acao)(); }); });
}

void TfrmVendaBalcao::FormCreate() {
  fProduto.reset();
  fEdtFocusControl = nullptr;
  // Alt+F4 never reaches a window while the screen lives.
  qApp->installEventFilter(this);

  TConfigIni* ini = TConfigIni::GetInstance();
  int equipamento = 0;
  // A failure to read the setting is logged and leaves the equipment at 0, so the screen still
  // opens. A stored text that is not a number also gives 0 through toInt.
  try {
    TConfigSATArmazenado sat(fConector);
    equipamento = sat.Ler(QStringLiteral("EquipamentoSAT")).toInt();
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TfrmVendaBalcao: ") + MensagemDe(e));
  }
  fEquipamentoSAT = equipamento;
  // Value 2 is enough by itself; value 1 counts only for a company in CE. So 1 with "ce" gives
  // true, through toUpper, and 1 with "SP" gives false.
  bMFE = equipamento == 2 || (equipamento == 1 && Empresa.UF.toUpper() == QLatin1String("CE"));
  fTipoEmissao = DocumentoConfigurado();

  CarregarTabelasPreco();

  bVendaAberta = false;
  bTelaCheia = false;
  CarregarFundo();
  // There is no sale yet, so customer and vehicle boxes start locked. IniciarVenda opens them.
  BloquearCampos(true, true);

  btnVendas->show();
  MontarMenus();
  AjustarMenus();
  // Disabling the button blocks every way to finish a sale, not just the mouse: F6 goes through
  // Clique and the commands "F" and "0" reach Finalizar, and both look at isEnabled.
  if (ini->BloquearFinalizacao()) btnFinalizar->setEnabled(false);
  FormBase::AplicarDireitos(this);

  BalancaVOZa = TBalancaVOZa::GetInstance(true);
  // A station without a configured scale does not try to connect. FormClose undoes the connection.
  if (BalancaVOZa->GetSituacao() != tsNaoConfigurado) BalancaVOZa->Conectar();
}

// Takes ownership of the sale. A sale held before is destroyed, so pointers obtained from it must
// not be kept.
void TfrmVendaBalcao::SetVenda(std::unique_ptr<TVenda> venda) { fVenda = std::move(venda); }

// ---------------------------------------------------------------------------
// Showing and closing

void TfrmVendaBalcao::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The screen's activation as a child of the main window: the code box
  // has the keyboard when the screen opens, and again when it comes back
  // to the front (unless one of the customer's boxes had it).
  if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()); janela && !fAtivacaoLigada) {
    fAtivacaoLigada = true;
    connect(janela, &QMdiSubWindow::aboutToActivate, this, [this, janela] {
      // aboutToActivate is emitted before the activation happens, so a focus set at once could be
      // overridden by it. The zero timer waits for the next turn of the event loop; by then the
      // window may be gone or another one current, hence the QPointer and the test.
      QTimer::singleShot(0, this, [this, janela = QPointer<QMdiSubWindow>(janela)] {
        if (!janela || !janela->mdiArea() || janela->mdiArea()->currentSubWindow() != janela) return;
        const bool primeira = !fAtivadaUmaVez;
        fAtivadaUmaVez = true;
        // The first activation always goes to the code box. Later ones respect an entry box that
        // already has the keyboard.
        if (primeira || !EntradaComFoco()) edtLancamento->setFocus();
      });
    });
  }
  // A disabled save button is hidden altogether, and Clique then ignores F11 once the right itself
  // is in order.
  btnGravar->setVisible(btnGravar->isEnabled());
  AtualizarAviso();
  lblProduto->clear();
  FormActivate();
  RolarParaUltimaLinha();
}

// Asks the application for its focus widget. That is null while no window of the program has the
// keyboard, and the answer is then false.
bool TfrmVendaBalcao::EntradaComFoco() const {
  QWidget* f = QApplication::focusWidget();
  for (QWidget* w : std::initializer_list<QWidget*>{edtLancamento, edtQtde, edtNome, edtCpfCnpj, edtCidade, edtUF,
                                                    edtBairro, edtLogradouro, edtNumero, btnCidade})
    if (f == w) return true;
  return false;
}

void TfrmVendaBalcao::FormActivate() {
  // In the main window the parent is the MDI sub-window, and that is what gets maximised. Without
  // a parent the size is left alone.
  if (QWidget* janela = parentWidget()) janela->showMaximized();
  if (!EntradaComFoco()) edtLancamento->setFocus();
}

void TfrmVendaBalcao::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Whole rows that fit, with the 35 pixel row height set in MontarTela: a list 400 pixels high
  // gives 11. The minimum of 1 keeps a very low list from giving a page of zero rows.
  LinhasPorPagina = std::max(1, dbcgItens->height() / 35);
}

void TfrmVendaBalcao::Sair() {
  if (!ComandosVendaBalcao().Sair(*this)) return;
  // The question has been answered, and closeEvent reads this flag so as not to ask it again. It
  // must be set before either close below.
  bPodeFechar = true;
  if (QWidget* janela = parentWidget(); janela && janela->inherits("QMdiSubWindow"))
    janela->close();
  else
    close();
}

void TfrmVendaBalcao::CarregarFundo(const QString& recurso) {
  QPixmap p;
  // An image that cannot be loaded leaves a null pixmap, and paintEvent then draws nothing extra.
  fFundo = p.load(recurso, "PNG") ? p : QPixmap();
  update();
}

void TfrmVendaBalcao::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (fFundo.isNull()) return;
  QPainter p(this);
  // Centres the image. One larger than the screen gets negative offsets and is cut equally on
  // opposite sides.
  p.drawPixmap((width() - fFundo.width()) / 2, (height() - fFundo.height()) / 2, fFundo);
}

void TfrmVendaBalcao::TelaCheia() {
  bTelaCheia = true;
  EntrarTelaCheia();
  CarregarFundo();
}

void TfrmVendaBalcao::EntrarTelaCheia() {
  try {
    if (auto* principal = qobject_cast<QMainWindow*>(window()); principal) {
      if (QWidget* menu = principal->menuWidget()) menu->hide();
      principal->setWindowState(Qt::WindowNoState);
      // Changing a window flag hides a window that is already visible, so the showMaximized below
      // is needed to bring it back, not just to enlarge it.
      principal->setWindowFlag(Qt::FramelessWindowHint, true);
      principal->move(0, 0);
      principal->showMaximized();
    }
    try {
      if (const QScreen* tela = screen()) {
        QWidget* janela = parentWidget() ? parentWidget() : this;  // the MDI sub-window
        // Deliberately larger than the display: on a screen of 1920 x 1080 the window is asked to
        // be 1930 x 1130.
        janela->resize(tela->size().width() + 10, tela->size().height() + 50);
      }
    } catch (const std::exception&) {
      // The size is a nicety: the screen stays as it is.
    }
  } catch (const std::exception& e) {
    // Thrown again with the method's name in front, so that the message tells which step failed.
    throw Exception(QStringLiteral("EntrarTelaCheia.") + MensagemDe(e));
  }
}

void TfrmVendaBalcao::SairTelaCheia() {
  try {
    if (auto* principal = qobject_cast<QMainWindow*>(window()); principal) {
      if (QWidget* menu = principal->menuWidget()) menu->show();
      principal->setWindowFlag(Qt::FramelessWindowHint, false);
      // As when entering full screen, removing the frameless flag hides the window until it is
      // shown again.
      principal->show();
    }
    if (QWidget* janela = parentWidget()) janela->showMinimized();
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("SairTelaCheia.") + MensagemDe(e));
  }
}

void TfrmVendaBalcao::closeEvent(QCloseEvent* e) {
  // Closing the window asks what "Sair" asks; Alt+F4 never gets here.
  if (!bPodeFechar && !ComandosVendaBalcao().Sair(*this)) {
    e->ignore();
    return;
  }
  if (bTelaCheia) SairTelaCheia();
  FormClose();
  // The entry is removed only if it points at this very object. Another instance registered under
  // the same class name keeps its place.
  if (MDIGlobal && MDIGlobal->FindForm(TMDI::NomeDaClasse(this)) == this) MDIGlobal->ApagaForm(this);
  QWidget::closeEvent(e);
}

void TfrmVendaBalcao::FormClose() {
  // Both closeEvent and the destructor can call this; the flag makes the clean-up run once.
  if (bFechando) return;
  bFechando = true;
  qApp->removeEventFilter(this);
  // Gives F8 and F11 back to the main window's menu actions. While the screen lives, FormKeyDown
  // uses those keys for cancelling and saving the sale.
  if (MenuProcesso) MenuProcesso->setShortcut(QKeySequence(Qt::Key_F8));
  if (MenuContas) MenuContas->setShortcut(QKeySequence(Qt::Key_F11));
  try {
    // A scale that fails to disconnect is only logged, so that the sale is still released and the
    // transaction still ended below.
    if (BalancaVOZa) BalancaVOZa->Desconectar();
  } catch (const std::exception& ex) {
    GravarLogErro(QStringLiteral("TfrmVendaBalcao: ") + MensagemDe(ex));
  }
  fProduto.reset();
  fVenda.reset();
  fListaPagamento.reset();
  // Discards whatever is still uncommitted on this connection. Work that must survive the closing
  // has to be committed before this point.
  if (fConector.isOpen()) fConector.rollback();
}

// ---------------------------------------------------------------------------
// Sale state

int TfrmVendaBalcao::Operador() { return IdOperadorLogado.toInt(); }

void TfrmVendaBalcao::AtualizarAviso() {
  // An open sale wins over the state of the till, which is therefore not consulted at all.
  if (bVendaAberta) {
    lblAviso->setText(QStringLiteral("VENDA"));
    return;
  }
  // A station without its till has no till open, whatever the till control says.
  const bool aberto = CaixaDaEstacao(false) &&
                      TControleCaixa::GetInstance(fConector)->VerificarCaixa(TConfigIni::GetInstance()->IdCaixa(),
                                                                            Operador(), false);
  lblAviso->setText(aberto ? QStringLiteral("CAIXA ABERTO") : QStringLiteral("CAIXA FECHADO"));
}

void TfrmVendaBalcao::IniciarVenda() {
  LimparTransacoesTEFVendaBalcao(false);
  // A sale that already has a registered customer keeps the customer boxes locked; without one
  // they open for typing. The vehicle boxes open in both cases.
  BloquearCampos(IdCliente() > 0, false);
  bVendaAberta = true;
  lblAviso->setText(QStringLiteral("VENDA"));
}

void TfrmVendaBalcao::NovaVenda() {
  // The sale object is emptied and kept, not replaced, so fVenda stays valid for the next sale.
  if (fVenda) fVenda->Clear();
  fCFeNaoGravado.reset();
  cdsItens.clear();
  dbcgItens->setRowCount(0);
  // Must come before AtualizarAviso, which would otherwise go on showing "VENDA" instead of the
  // state of the till.
  bVendaAberta = false;
  BloquearCampos(true, true);
  // Clearing the quantity here does fire textChanged and its recalculation. The amounts are
  // therefore reset after this loop, so that "0,00" is what remains.
  for (QLineEdit* e : {edtLancamento, edtQtde, edtNome, edtCpfCnpj, edtLogradouro, edtNumero, edtBairro, edtCidade,
                       edtUF, edtPlaca, edtKM})
    e->clear();
  lblProduto->clear();
  for (QLabel* l : {lblValorUn, lblTotalItem, lblSubTotal, lblTaxas, lblPgtoAntecipado, lblTotal})
    l->setText(QStringLiteral("0,00"));
  LimparTransacoesTEFVendaBalcao(true);
  edtLancamento->setFocus();
  AtualizarAviso();
  fProduto.reset();
}

void TfrmVendaBalcao::LimparProduto() {
  fProduto.reset();
  if (!edtQtde->text().isEmpty()) {
    // Without the block, clearing would run edtQtdePropertiesChange for a product that has just
    // been dropped.
    edtQtde->blockSignals(true);
    edtQtde->clear();
    edtQtde->blockSignals(false);
  }
  lblProduto->clear();
  lblValorUn->setText(QStringLiteral("0,00"));
  lblTotalItem->setText(QStringLiteral("0,00"));
}

// True means locked, for each of the two groups. A locked box is read-only and skipped by Tab, but
// can still be reached with a click.
void TfrmVendaBalcao::BloquearCampos(bool Cliente, bool Veiculo) {
  auto aplicar = [](QLineEdit* e, bool bloquear) {
    e->setReadOnly(bloquear);
    e->setFocusPolicy(bloquear ? Qt::ClickFocus : Qt::StrongFocus);
    e->setFrame(!bloquear);
    e->setStyleSheet(bloquear ? QStringLiteral("QLineEdit { background: %1; }").arg(QLatin1String(kCorBloqueado))
                              : QString());
  };
  for (QLineEdit* e : {edtNome, edtCpfCnpj, edtBairro, edtLogradouro, edtNumero}) aplicar(e, Cliente);
  for (QLineEdit* e : {edtPlaca, edtKM}) aplicar(e, Veiculo);
  btnCidade->setEnabled(!Cliente);
}

// Gives 0 when there is no sale, no data or no customer, so callers need only compare with zero.
int TfrmVendaBalcao::IdCliente() const {
  if (!fVenda || !fVenda->GetDados() || !fVenda->GetDados()->Cliente) return 0;
  return fVenda->GetDados()->Cliente->Idpessoa();
}

int TfrmVendaBalcao::IdTabelaCliente() const {
  // A positive id proves that the sale, its data and its customer exist, which makes the chain of
  // pointers below valid.
  if (IdCliente() <= 0) return 0;
  return fVenda->GetDados()->Cliente->IdTabelaPreco();
}

void TfrmVendaBalcao::Erro(const QString& texto, const QString& titulo) {
  Mensagem(texto, titulo.isEmpty() ? windowTitle() : titulo, MB::OK | MB::ICONERROR);
}

void TfrmVendaBalcao::Aviso(const QString& texto) { Mensagem(texto, windowTitle(), MB::OK | MB::ICONINFORMATION); }

// ---------------------------------------------------------------------------
// Keys

void TfrmVendaBalcao::Clique(QPushButton* b, bool exigirVisivel, void (TfrmVendaBalcao::*acao)()) {
  if (!b->isEnabled()) {
    FormBase::ExigirDireito(this, b->objectName());  // a right denied says so; a button off for now says nothing
    return;
  }
  // isHidden asks whether the button itself was hidden. isVisible would also be false when only a
  // parent is not on screen.
  if (exigirVisivel && b->isHidden()) return;
  (this->*acao)();
}

bool TfrmVendaBalcao::FormKeyDown(QKeyEvent* e) {
  // Combinations with Alt or Ctrl belong to menus and shortcuts; Shift does not stop the keys
  // below.
  if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      QWidget* f = FormBase::ControleFocado(this);
      // Enter has its own meaning in these two boxes, where eventFilter handles it. In any other
      // control it only brings the keyboard back to the code box.
      if (f == edtLancamento || f == edtQtde) return false;
      edtLancamento->setFocus();
      return true;
    }
    case Qt::Key_Escape: Sair(); return true;
    case Qt::Key_F2: Clique(btnTabelaPreco, true, &TfrmVendaBalcao::btnTabelaPrecoClick); return true;
    case Qt::Key_F3: btnLocalizarClick(); return true;
    case Qt::Key_F4: Clique(btnVendas, true, &TfrmVendaBalcao::ListarVendas); return true;
    case Qt::Key_F5: Clique(btnCliente, false, &TfrmVendaBalcao::btnClienteClick); return true;
    case Qt::Key_F6: Clique(btnFinalizar, false, &TfrmVendaBalcao::Finalizar); return true;
    case Qt::Key_F7: Clique(BtnCacelaItem, false, &TfrmVendaBalcao::BtnCacelaItemClick); return true;
    case Qt::Key_F8: Clique(BtnCancel, false, &TfrmVendaBalcao::CancelarVenda); return true;
    case Qt::Key_F9: Clique(btnADM, true, &TfrmVendaBalcao::MenuADM); return true;
    case Qt::Key_F10: Clique(btnTEF, true, &TfrmVendaBalcao::MenuTEF); return true;
    case Qt::Key_F11: Clique(btnGravar, true, &TfrmVendaBalcao::Gravar); return true;
    default: return false;
  }
}

bool TfrmVendaBalcao::eventFilter(QObject* o, QEvent* e) {
  // Alt+F4 is taken wherever it is pressed while the screen lives.
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Tested before the window check further down, so it also covers other windows of the program.
    // The shortcut override and the release are swallowed with the press, so that none of the
    // three gets through alone.
    if (k->key() == Qt::Key_F4 && (k->modifiers() & Qt::AltModifier)) {
      e->accept();
      return true;
    }
  }
  if (o == dbcgItens->viewport() && e->type() == QEvent::MouseButtonPress) {
    // Returning false afterwards lets the list still handle the click and select the row.
    if (fEdtFocusControl) fEdtFocusControl->setFocus();
    return false;
  }
  auto* w = qobject_cast<QWidget*>(o);
  // The filter is installed on the application and sees the events of every object. Those that are
  // not widgets of this top-level window leave here untouched.
  if (!w || w->window() != window()) return false;
  if (e->type() == QEvent::FocusIn &&
      (qobject_cast<QLineEdit*>(o) || o == btnCidade)) {
    // A customer box that cannot be typed in does not keep the keyboard
    // the window's activation gave it: the code box takes it, so that a
    // bar code read then lands in the sale.  A click on it keeps it there.
    auto* caixa = qobject_cast<QLineEdit*>(o);
    const auto razao = static_cast<QFocusEvent*>(e)->reason();
    if (caixa && caixa != edtLancamento && caixa != edtQtde && caixa->isReadOnly() &&
        (razao == Qt::ActiveWindowFocusReason || razao == Qt::OtherFocusReason)) {
      // The focus change is still in progress here, so the correction waits for the event loop. By
      // then the box may be gone or may have lost the keyboard, and nothing is done in that case.
      QTimer::singleShot(0, this, [this, caixa = QPointer<QLineEdit>(caixa)] {
        // Only while the sale is the window in front: the keyboard never brings it there.
        auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (caixa && caixa->hasFocus() && (!janela || !janela->mdiArea() || janela->mdiArea()->activeSubWindow() == janela))
          edtLancamento->setFocus();
      });
      // Leaves before fEdtFocusControl is set: a later click on the list must not send the
      // keyboard back to a box that was only passing it on.
      return false;
    }
    // Remembers the last entry control, for the click on the item list above.
    fEdtFocusControl = w;
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // NumLock around a keypad digit, Shift before a reader's capital: no key of their own.
  if (EditEx::SoModificadora(k)) return false;
  if (o == edtLancamento) {
    // A refusal says why in a hint under the box, as the quantity's does.
    auto recusar = [this](const QString& motivo) {
      edtLancamento->setProperty("UltimaDica", motivo);
      EditEx::MostrarDica(edtLancamento, motivo);
    };
    // After a refused minus the rest of that number is refused too, and so
    // is Enter, until it is erased: "-5*1" never sells 5 nor 1.
    static const char* const kMenosRecusado = "tarvMenosRecusado";
    // Erasing, or Esc, lifts the refusal left by a minus. The key itself still goes on to its
    // normal effect.
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Escape)
      edtLancamento->setProperty(kMenosRecusado, QVariant());
    const QString menos = edtLancamento->property(kMenosRecusado).toString();
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // A pasted text is checked as a typed one: nothing is sold from a text the box refuses.
      const QString motivo = !menos.isEmpty() ? menos : MotivoCodigoRecusado(edtLancamento->text().trimmed().toUpper());
      if (!motivo.isEmpty()) {
        // Once the error has been shown the lock is lifted, so the cashier can type again without
        // having to erase something first.
        edtLancamento->setProperty(kMenosRecusado, QVariant());
        FormBase::Protegido([this, motivo] { Erro(motivo); });
        return true;
      }
      FormBase::Protegido([this] { edtLancamentoKeyDown(); });
      return true;
    }
    if (TeclaTexto(k) && !menos.isEmpty()) {
      recusar(menos);
      return true;
    }
    if (TeclaTexto(k)) {
      QString c = k->text().toUpper();
      // A point (the keypad's decimal key on many keyboards) is the decimal
      // comma of a typed quantity: no code has one.
      if (c == QLatin1String(".")) c = QStringLiteral(",");
      const QString antes = edtLancamento->text().toUpper();
      // Works out the text as it would be after the key, replacing a selection if there is one.
      // With "12" and the cursor at the end, "F" gives "12F", which is refused; with all of "12"
      // selected it gives "F", which is accepted.
      QString depois = antes;
      if (edtLancamento->hasSelectedText())
        depois.replace(edtLancamento->selectionStart(), edtLancamento->selectedText().size(), c);
      else
        depois.insert(edtLancamento->cursorPosition(), c);
      // The key alone (a minus, a letter that is no command), then what it
      // makes of the text (a command letter beside a number); a pasted text
      // the box refuses still takes keys to correct it.
      QString motivo = MotivoCodigoRecusado(c);
      if (c == QLatin1String("-")) edtLancamento->setProperty(kMenosRecusado, motivo);
      // The result is judged only if the text was acceptable before. Otherwise a pasted "12X3"
      // would refuse each key meant to correct it; Enter still refuses the text until it is right.
      if (motivo.isEmpty() && MotivoCodigoRecusado(antes).isEmpty()) motivo = MotivoCodigoRecusado(depois);
      if (!motivo.isEmpty()) {
        recusar(motivo);
        return true;
      }
      // The character was changed to a capital or a comma, so it is inserted here and the original
      // key is swallowed. An unchanged key is left for the box to insert, or it would appear
      // twice.
      if (c != k->text()) {
        edtLancamento->insert(c);
        return true;
      }
    }
    return false;
  }
  if (o == edtQtde) {
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      QString codigo;
      // The watcher tells an Enter that ends a code from the reader from one pressed by the
      // cashier, and fills codigo in the first case. Without a watcher the Enter simply confirms
      // the quantity.
      TCaixaQuantidade* vigia = TCaixaQuantidade::DaCaixa(edtQtde);
      if (vigia && vigia->RajadaNoEnter(codigo, k))
        FormBase::Protegido([this, codigo] { CodigoLidoNaQuantidade(codigo); });
      else
        FormBase::Protegido([this] { edtQtdeKeyDown(); });
      return true;
    }
    return false;
  }
  // Here true swallows the key: of the printable characters, only digits and the comma reach the
  // box. Editing keys are not text and pass.
  if (o == edtCpfCnpj && TeclaTexto(k)) {
    const QChar c = k->text().at(0);
    return !(c.isDigit() || c == QLatin1Char(','));
  }
  return false;
}

// ---------------------------------------------------------------------------
// The code box

void TfrmVendaBalcao::edtLancamentoKeyDown() {
  // Kept in t because the box is emptied next. A text starting with "E" stays in the box, since
  // btnClienteClick reads the customer's number from there and clears it itself.
  const QString t = edtLancamento->text().trimmed().toUpper();
  // Emptied as a new text (clear() would select the whole text to remove it).
  if (!t.startsWith(QLatin1Char('E'))) edtLancamento->setText(QString());
  // Drops a product still waiting for its quantity before the new command or code is handled.
  LimparProduto();
  Despachar(t);
}

void TfrmVendaBalcao::CodigoLidoNaQuantidade(const QString& codigo) {
  if (fProduto) {
    // The cashier went on to the next product: the waiting one goes in as
    // the box showed it; refused, it keeps waiting and the code read waits
    // in the code box for its Enter.
    edtQtdeKeyDown();
    // fProduto still set after the attempt means the line was not accepted. The new code must not
    // run now, as edtLancamentoKeyDown would drop the waiting product.
    if (fProduto) {
      edtLancamento->setText(codigo);
      return;
    }
  }
  const QString motivo = MotivoCodigoRecusado(codigo.toUpper());
  // eventFilter checks what is typed in the code box, but a code read in the quantity box did not
  // pass there, so the same rules are applied here.
  if (!motivo.isEmpty()) {
    edtLancamento->setFocus();
    Erro(QStringLiteral("O leitor leu no campo Quantidade o código ") + codigo + QStringLiteral(", que não é um produto. ") +
         motivo);
    return;
  }
  // From here the code follows the same path as one typed in the code box and confirmed with
  // Enter.
  edtLancamento->setFocus();
  edtLancamento->setText(codigo);
  edtLancamentoKeyDown();
}

// Commands match the whole text, except "E", which matches by its first letter. So "0" finishes
// the sale, while "05" or "3*789" goes to LancarProduto and "E12" to the customer. An empty text,
// that is Enter in an empty box, starts a manual entry.
void TfrmVendaBalcao::Despachar(const QString& t) {
  if (t == QLatin1String("A")) MenuADM();
  else if (t == QLatin1String("P")) btnLocalizarClick();
  else if (t == QLatin1String("V")) ListarVendas();
  else if (t.startsWith(QLatin1Char('E'))) btnClienteClick();
  else if (t == QLatin1String("F") || t == QLatin1String("0")) Finalizar();
  else if (t == QLatin1String("I")) BtnCacelaItemClick();
  else if (t == QLatin1String("C")) CancelarVenda();
  else if (t == QLatin1String("G")) Gravar();
  else if (!t.isEmpty()) LancarProduto(t);
  else LancarManual();
}

void TfrmVendaBalcao::Finalizar() {
  // The typed commands arrive here without passing the button, so its state is asked again.
  if (btnFinalizar->isEnabled()) ComandosVendaBalcao().Finalizar(*this);
}
// The rights of these actions are asked here, whichever path reached them
// (the button, its key or the command typed in the code box).
void TfrmVendaBalcao::CancelarVenda() {
  if (FormBase::ExigirDireito(this, BtnCancel->objectName())) ComandosVendaBalcao().CancelarVenda(*this);
}
void TfrmVendaBalcao::ListarVendas() {
  if (FormBase::ExigirDireito(this, btnVendas->objectName())) ComandosVendaBalcao().ListarVendas(*this);
}
void TfrmVendaBalcao::MenuADM() { ComandosVendaBalcao().MenuADM(*this); }
void TfrmVendaBalcao::MenuTEF() { ComandosVendaBalcao().MenuTEF(*this); }
void TfrmVendaBalcao::Gravar() { ComandosVendaBalcao().Gravar(*this); }

// ---------------------------------------------------------------------------
// Customer

void TfrmVendaBalcao::btnClienteClick() {
  const QString t = edtLancamento->text().trimmed().toUpper();
  std::optional<ConsultasVendaBalcao::TClienteBalcao> cliente;
  if (t.startsWith(QLatin1Char('E'))) {
    // "E12" gives 12. "E" alone, "E0" and a number too large for an int do not reach the database
    // and end in the same message as an id that finds no one; the current customer stays as it
    // was.
    const QString id = t.mid(1);
    edtLancamento->clear();
    bool ok = false;
    const int n = id.toInt(&ok);
    if (ok && n > 0) cliente = ConsultasVendaBalcao::ClientePorId(fConector, n);
    if (!cliente) {
      Aviso(QStringLiteral("O cliente ") + id + QStringLiteral(" não foi encontrado"));
      edtLancamento->setFocus();
      return;
    }
  } else {
    TlstAuxiliar lst(this, fConector, true);
    lst.setWindowTitle(QStringLiteral("Lista auxiliar de Cliente"));
    lst.zrqAuxiliar->SetSQL(ConsultasVendaBalcao::SQLListaClientes());
    lst.Open();
    // A list with a single record is taken at once, without showing the dialog. Otherwise the user
    // must accept it, and the list must not be empty.
    if (lst.zrqAuxiliar->RecordCount() == 1 || (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty())) {
      TQuery& q = *lst.zrqAuxiliar;
      ConsultasVendaBalcao::TClienteBalcao c;
      // The field names are the column titles of SQLListaClientes, accents and spaces included.
      // Renaming one there requires the same change here.
      c.Id = q.FieldByName(QStringLiteral("Id. Cliente")).AsInteger();
      c.Nome = q.FieldByName(QStringLiteral("Nome")).AsString();
      c.CpfCnpj = q.FieldByName(QStringLiteral("CPF / CNPJ")).AsString();
      c.Cidade = q.FieldByName(QStringLiteral("cidade")).AsString();
      c.Uf = q.FieldByName(QStringLiteral("uf")).AsString();
      c.Bairro = q.FieldByName(QStringLiteral("bairro")).AsString();
      c.Logradouro = q.FieldByName(QStringLiteral("logradouro")).AsString();
      c.Numero = q.FieldByName(QStringLiteral("Número")).AsString();
      cliente = c;
    }
  }
  // Empty when the list was cancelled, and then only the focus changes. Without a sale the boxes
  // are filled all the same, but no sale receives the customer.
  if (cliente) {
    if (fVenda) fVenda->SetCliente(cliente->Id);
    edtNome->setText(cliente->Nome);
    edtCpfCnpj->setText(cliente->CpfCnpj);
    edtCidade->setText(cliente->Cidade);
    edtUF->setText(cliente->Uf);
    edtBairro->setText(cliente->Bairro);
    edtLogradouro->setText(cliente->Logradouro);
    edtNumero->setText(cliente->Numero);
    // The data now comes from the register, so the customer boxes are locked against typing while
    // the vehicle boxes open.
    BloquearCampos(true, false);
  }
  edtLancamento->setFocus();
}

void TfrmVendaBalcao::btnCidadeClick() {
  TlstAuxiliar lst(this, fConector, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Cidades"));
  lst.zrqAuxiliar->SetSQL(ConsultasVendaBalcao::SQLListaCidades());
  // The query's parameter must have its value before Open runs it; it receives the company's own
  // state.
  lst.zrqAuxiliar->ParamByName(QStringLiteral("uf")).SetAsString(Empresa.UF);
  lst.SetOcultarCampo(QStringLiteral("UF"));
  // The hidden columns remain in the query, and both are read below when a city is chosen.
  lst.SetOcultarCampo(QStringLiteral("Cod. Cidade"));
  lst.Open();
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
    TQuery& q = *lst.zrqAuxiliar;
    // The city goes into the sale only if it already has a customer to hold it. The boxes on
    // screen are updated in either case.
    if (fVenda && fVenda->GetDados()->Cliente) {
      TPessoaDto& c = *fVenda->GetDados()->Cliente;
      c.SetCodcidade(q.FieldByName(QStringLiteral("Cod. Cidade")).AsString());
      c.SetUf(q.FieldByName(QStringLiteral("UF")).AsString());
      c.SetCidade(q.FieldByName(QStringLiteral("Cidade")).AsString());
    }
    edtCidade->setText(q.FieldByName(QStringLiteral("Cidade")).AsString());
    edtUF->setText(q.FieldByName(QStringLiteral("UF")).AsString());
    // After a choice the keyboard goes on to the district; after a cancel it returns to the name.
    edtBairro->setFocus();
  } else {
    edtNome->setFocus();
  }
}
