/*
 * Lets the user enter one NFVC in a modal dialog, save it and go on to the next. Execute must come
 * first, as it creates the movement object and fills the lists; Limpar then puts the screen in its
 * starting state. Text confirmed with Enter goes from eventFilter to Lancar, which runs a command
 * or adds a product. Items live twice, in the movement held by bloMvimentcao and in fItens, whose
 * indices are the grid's rows, so changes must reach both. BtnOkClick checks the entries, fills
 * the header and saves note and proposed choices in one transaction.
 */
#include "documents/forms/UfrmNfvc.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uClassErrors.h"
#include "core/uHelpers.h"
#include "documents/forms/UfrmEntradaManual.h"
#include "documents/uBloAidfs.h"
#include "documents/uBloMovimentacao.h"
#include "registers/uDtoProduto.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/EditEx.h"
#include "stock/uEstoque.h"
#include "voza/base/Exception.h"

#include <QtCore/QTime>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

const QString kGrupoNfvc = QStringLiteral("NFVC");

QString TotalNfvc(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); }

// The code is taken from the visible text of the combo, so "[S] Sim" gives "S". List entries must
// therefore keep their code in brackets.
QString CodigoNfvc(const QComboBox* c) { return CodigoEntreColchetes(c->currentText()); }

// An index of -1 leaves the combo with nothing selected, a state BtnOkClick turns down for the
// nature, the AIDF and the CFOP.
void SelecionarCodigoNfvc(QComboBox* c, const QString& codigo) {
  QStringList linhas;
  for (int i = 0; i < c->count(); ++i) linhas << c->itemText(i);
  c->setCurrentIndex(IndiceDoCodigo(linhas, codigo, -1, false));
}

}  // namespace

// Returns a reference to a function-local static, so assigning to it replaces the prompt for every
// later dialog of the process, for example to answer without a window.
std::function<bool(QWidget*, const QString&, const QString&, QString&)>& TfrmNfvc::PedirTexto() {
  static std::function<bool(QWidget*, const QString&, const QString&, QString&)> pedir =
      [](QWidget* pai, const QString& titulo, const QString& prompt, QString& valor) {
        bool ok = false;
        // A cancelled prompt overwrites valor as well, so callers have to go by the returned bool
        // and not by the text.
        valor = QInputDialog::getText(pai, titulo, prompt, QLineEdit::Normal, valor, &ok);
        return ok;
      };
  return pedir;
}

// Builds the widgets and connects them, nothing more. The combos stay empty and bloMvimentcao
// stays null until Execute runs.
TfrmNfvc::TfrmNfvc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmNfvc"));
  setWindowTitle(QStringLiteral("NFVC"));
  setModal(true);

  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  raiz->addLayout(topo);
  auto rotulo = [this, topo](int coluna, const char* texto) {
    topo->addWidget(new QLabel(QString::fromUtf8(texto), this), 0, coluna);
  };
  rotulo(0, "Natureza de Operação");
  cbNatOp = new QComboBox(this);
  cbNatOp->setObjectName(QStringLiteral("cbNatOp"));
  topo->addWidget(cbNatOp, 1, 0);
  rotulo(1, "AIDF");
  cbAifd = new QComboBox(this);
  cbAifd->setObjectName(QStringLiteral("cbAifd"));
  topo->addWidget(cbAifd, 1, 1);
  rotulo(2, "Número");
  edtNumero = new QLineEdit(this);
  edtNumero->setObjectName(QStringLiteral("edtNumero"));
  edtNumero->setProperty("NomeCampo", QStringLiteral("Número"));
  EditEx::TornarNumerica(edtNumero, 0, 0, 999999999);
  topo->addWidget(edtNumero, 1, 2);
  rotulo(3, "Cancelado");
  cbCancelado = new QComboBox(this);
  cbCancelado->setObjectName(QStringLiteral("cbCancelado"));
  topo->addWidget(cbCancelado, 1, 3);
  rotulo(4, "Emissão");
  dtpEmissao = new QDateEdit(this);
  dtpEmissao->setObjectName(QStringLiteral("dtpEmissao"));
  dtpEmissao->setCalendarPopup(true);
  dtpEmissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  topo->addWidget(dtpEmissao, 1, 4);
  rotulo(5, "CFOP");
  cbCfop = new QComboBox(this);
  cbCfop->setObjectName(QStringLiteral("cbCfop"));
  topo->addWidget(cbCfop, 1, 5);

  edtLancamento = new QLineEdit(this);
  edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
  // Lets through just what an entry is made of: digits, the '*' between quantity and code, the
  // comma, and the letters of the three commands.
  edtLancamento->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9*,FIL]*")), edtLancamento));
  edtLancamento->installEventFilter(this);
  QFont grande = edtLancamento->font();
  grande.setPointSize(16);
  edtLancamento->setFont(grande);
  raiz->addWidget(edtLancamento);
  auto* dicas = new QLabel(QStringLiteral("Código do Produto  |  Código do Produto X Quantidade  |  Enter: Adição manual  |  "
                                          "I: Para cancelar item  |  L: Limpar NFVC  |  F: Para Finalizar/lançar a NFVC"),
                           this);
  raiz->addWidget(dicas);

  DBGridEx1 = new QTableWidget(0, 6, this);
  DBGridEx1->setObjectName(QStringLiteral("DBGridEx1"));
  DBGridEx1->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("ID"), QStringLiteral("Nome"),
                                        QStringLiteral("Qtde."), QStringLiteral("Valor Un"), QStringLiteral("Total")});
  DBGridEx1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridEx1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridEx1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  DBGridEx1->verticalHeader()->hide();
  raiz->addWidget(DBGridEx1, 1);

  auto* rodape = new QHBoxLayout;
  rodape->addWidget(new QLabel(QStringLiteral("Total:"), this));
  labelTotal = new QLabel(QStringLiteral("0,00"), this);
  labelTotal->setObjectName(QStringLiteral("labelTotal"));
  QFont total = labelTotal->font();
  total.setPointSize(16);
  total.setBold(true);
  labelTotal->setFont(total);
  rodape->addWidget(labelTotal);
  rodape->addStretch();
  BtnOk = new QPushButton(QStringLiteral("Salvar"), this);
  btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  for (QPushButton* b : {BtnOk, btnLimpar, btnSair}) {
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Here Enter
    // confirms the entry line, hence the buttons give that up.
    b->setAutoDefault(false);
    rodape->addWidget(b);
  }
  raiz->addLayout(rodape);

  connect(cbNatOp, &QComboBox::currentIndexChanged, this, [this] { cbNatOpChange(); });
  connect(cbAifd, &QComboBox::currentIndexChanged, this, [this] { cbAifdChange(); });
  // BtnOkClick checks and saves fNumero, not the text of the field, so a number typed by hand has
  // to be carried over here.
  connect(edtNumero, &QLineEdit::textChanged, this, [this](const QString& t) {
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok) fNumero = n;
  });
  connect(edtLancamento, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) {
      const int cursor = edtLancamento->cursorPosition();
      edtLancamento->setText(t.toUpper());
      edtLancamento->setCursorPosition(cursor);
    }
  });
  connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
  connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
}

TfrmNfvc::~TfrmNfvc() = default;

void TfrmNfvc::Informar(const QString& texto, QWidget* foco) {
  Mensagem(texto, windowTitle(), MB::OK | MB::ICONINFORMATION);
  if (foco) TWinControlHelper::SafeSetFocus(foco);
}

void TfrmNfvc::Erro(const QString& texto, QWidget* foco) {
  Mensagem(texto, windowTitle(), MB::OK | MB::ICONERROR);
  if (foco) TWinControlHelper::SafeSetFocus(foco);
}

// Needs fConector to be set and must run before any entry is made, because Limpar and the item
// methods use bloMvimentcao without a null check.
void TfrmNfvc::Execute() {
  bloMvimentcao = std::make_unique<TMovimentacaoBlo>(fConector);
  cbCancelado->clear();
  cbCancelado->addItems({QStringLiteral("[N] Não"), QStringLiteral("[S] Sim")});
  {
    // Filling a combo changes its index and would fire cbNatOpChange in the middle of the setup.
    // The signals are held back, and Limpar calls the handlers itself once both lists are ready.
    const QSignalBlocker b(cbNatOp);
    cbNatOp->clear();
    cbNatOp->addItems(ListaCodigoDescricao(fConector,
                                           QStringLiteral("SELECT idNatOp, descricao FROM nat_op WHERE tipo = 'S' "
                                                          "ORDER BY descricao"),
                                           QStringLiteral("idNatOp"), QStringLiteral("descricao"), QString(), false));
  }
  {
    const QSignalBlocker b(cbAifd);
    cbAifd->clear();
    TAidfsBlo aidfs(fConector);
    TAidfsBlo::TAidfsTexto t = aidfs.GetAidfsNfvcToStrings();
    cbAifd->addItems(t.Linhas);
    // Entry i of fAidfs belongs to line i of the combo, and AidfEscolhida depends on that. Sorting
    // or filtering one without the other would save the note under the wrong AIDF.
    fAidfs = std::move(t.Aidfs);
  }
  Limpar();
}

// Brings the dialog back to an empty note and selects the nature, AIDF and CFOP stored by the last
// save.
void TfrmNfvc::Limpar() {
  bloMvimentcao->Clear();
  fItens.clear();
  DBGridEx1->setRowCount(0);
  cbCancelado->setCurrentIndex(0);
  {
    const QSignalBlocker b(cbNatOp);
    SelecionarCodigoNfvc(cbNatOp, GetConfig(kGrupoNfvc, QStringLiteral("idNatOp"), 0, fConector).toString());
  }
  // Called directly because selecting the index already current emits no signal, so the CFOP list
  // would otherwise stay unfilled on a first entry or keep the user's last CFOP.
  cbNatOpChange();
  {
    const QSignalBlocker b(cbAifd);
    SelecionarCodigoNfvc(cbAifd, GetConfig(kGrupoNfvc, QStringLiteral("idAidf"), 0, fConector).toString());
  }
  cbAifdChange();
  dtpEmissao->setDate(QDate::currentDate());
  labelTotal->setText(QStringLiteral("0,00"));
}

// The CFOP list depends on the nature of operation and holds only codes that begin with 5. Without
// a selected nature the query looks for id 0. Refilling loses the selection, so the stored CFOP is
// looked up again afterwards.
void TfrmNfvc::cbNatOpChange() {
  bool ok = false;
  const int idNatOp = CodigoNfvc(cbNatOp).toInt(&ok);
  cbCfop->clear();
  cbCfop->addItems(ListaCodigoDescricao(fConector,
                                        QStringLiteral("SELECT codCFOP, descricao FROM cfops WHERE codCFOP LIKE '5%' "
                                                       "AND idNatOp = %1 ORDER BY codCFOP")
                                            .arg(ok ? idNatOp : 0),
                                        QStringLiteral("codCFOP"), QStringLiteral("descricao"), QString(), false));
  SelecionarCodigoNfvc(cbCfop, GetConfig(kGrupoNfvc, QStringLiteral("codCfop"), QString(), fConector).toString());
}

// Reads ultimoNumero from the table at each change instead of from the loaded fAidfs, whose
// entries date from Execute. With no matching row the last number counts as 0 and the proposal is
// 1.
void TfrmNfvc::cbAifdChange() {
  bool ok = false;
  const int idAidf = CodigoNfvc(cbAifd).toInt(&ok);
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT ultimoNumero FROM aidfs WHERE idAidf = ?"), {ok ? idAidf : 0});
  DefinirNumero(q.next() ? q.value(0).toInt() : 0);
}

// Takes the last number used and proposes the next: 41 gives 42. Setting the text also runs the
// textChanged handler, which stores the same value once more.
void TfrmNfvc::DefinirNumero(int ultimoNumero) {
  fNumero = ultimoNumero + 1;
  edtNumero->setText(QString::number(fNumero));
}

// Null means that nothing is selected or that the index has no entry in fAidfs; callers must test
// for it.
std::shared_ptr<TAidfDto> TfrmNfvc::AidfEscolhida() const {
  const int i = cbAifd->currentIndex();
  return i >= 0 && i < int(fAidfs.size()) ? fAidfs[i] : nullptr;
}

void TfrmNfvc::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  setWindowState(windowState() | Qt::WindowMaximized);
  edtLancamento->setFocus();
}

void TfrmNfvc::keyPressEvent(QKeyEvent* e) {
  // Escape would make QDialog reject at once. Going through btnSairClick keeps the question about
  // items not yet saved.
  if (e->key() == Qt::Key_Escape) return btnSairClick();
  QDialog::keyPressEvent(e);
}

bool TfrmNfvc::eventFilter(QObject* o, QEvent* e) {
  if (o == edtLancamento && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      const QString texto = edtLancamento->text().trimmed().toUpper();
      // The field is emptied before the entry is processed, so it is ready for the next code even
      // if this one is refused. Returning true then keeps Enter from reaching the line edit and
      // the dialog.
      edtLancamento->clear();
      Lancar(texto);
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// Commands match only as the whole text, and an empty line opens the manual entry; anything else
// is read as a product code. Errors thrown on the way, such as those of AdicionarItem, become a
// message here instead of leaving the event handler.
void TfrmNfvc::Lancar(const QString& texto) {
  try {
    if (texto == QLatin1String("F")) return BtnOkClick();
    if (texto == QLatin1String("I")) return CancelarItem();
    if (texto == QLatin1String("L")) return btnLimparClick();
    if (texto.isEmpty()) return AdicionarManual();
    LancarCodigo(texto);
  } catch (const std::exception& e) {
    Erro(MensagemDe(e), edtLancamento);
  }
}

// The quantity stands before the '*': "3*15" adds 3 of product 15, and "15" alone adds 1. Only the
// first '*' splits, so "3*4*5" leaves "4*5" as the code, which toLongLong turns into 0.
void TfrmNfvc::LancarCodigo(const QString& texto) {
  Currency quantidade(1);
  qlonglong codigo = 0;
  const qsizetype estrela = texto.indexOf(QLatin1Char('*'));
  if (estrela >= 0) {
    quantidade = TStrHelper::ToCurrencyDef(texto.left(estrela));
    codigo = texto.mid(estrela + 1).toLongLong();
  } else {
    codigo = texto.toLongLong();
  }
  TEstoque* estoque = TEstoque::GetInstance(this, fConector);
  // The stock object comes from GetInstance and isn't owned by this dialog, so the sale type is
  // set anew before each GetSaida.
  estoque->TipoVenda = TTipoVenda::tvNFe;
  std::unique_ptr<TProdutoDto> p = estoque->GetSaida(QString::number(codigo));
  // No product, or one with ID 0, ends the entry without adding an item.
  if (!p || p->ID == 0) return;
  p->Quantidade = quantidade;
  const TPrecoDto* preco = p->GetValorVenda(quantidade);
  auto item = std::make_unique<TItemMovimentacaoDto>();
  item->IdProduto = p->ID;
  item->Nome = p->nome;
  item->Un = p->un;
  item->Qtde = quantidade;
  // The price is picked for the quantity entered. Without one the value becomes zero, which
  // AdicionarItem refuses with an error naming the product.
  item->ValUn = preco ? preco->Valor() : Currency();
  item->IdEstoque = std::int32_t(p->IdEstoque);
  AdicionarItem(std::move(item));
  MostrarTotal();
}

void TfrmNfvc::AdicionarManual() {
  if (!TControleCaixa::GetInstance(fConector)->VerificarCaixa(IdCaixaAtual, IdOperadorLogado.toInt(), true)) return;
  TfrmEntradaManual dialogo(this);
  dialogo.Conector = fConector;
  dialogo.AlterarValor = true;
  if (ExecutarEntradaManual()(dialogo) != 1 || !dialogo.Produto()) return;
  // The reference points into the dialog's product and holds only while dialogo is alive, so
  // everything needed is copied into the item within this method.
  const TProdutoDto& p = *dialogo.Produto();
  // The dialog's rule again: the stock may have moved while it was open.
  const QString recusa = RecusaDeEstoque(p, fConector);
  if (!recusa.isEmpty()) return Erro(recusa);
  auto item = std::make_unique<TItemMovimentacaoDto>();
  item->IdProduto = p.ID;
  item->Nome = p.nome;
  item->Un = p.un;
  item->CstIcms = p.cstICMS;
  item->Qtde = p.Quantidade;
  item->ValUn = dialogo.Preco() ? dialogo.Preco()->Valor() : Currency();
  item->ValOutrasDespesas = dialogo.ValorAcrecimo;  // the surcharge goes to other expenses
  item->ValDesconto = dialogo.ValorDesconto;
  item->IdEstoque = std::int32_t(p.IdEstoque);
  AdicionarItem(std::move(item));
  MostrarTotal();
}

// Both ways of adding a product end here, and the method takes over the item. A unit value or
// quantity of zero or less throws before anything is changed. If AddItem reports an error, it is
// shown and no grid line is added.
void TfrmNfvc::AdicionarItem(std::unique_ptr<TItemMovimentacaoDto> item) {
  const QString quem = QString::number(item->IdProduto) + QStringLiteral(" - ") + item->Nome;
  if (item->ValUn <= Currency())
    throw EParamError(QStringLiteral("O valor unitário do produto ") + quem + QStringLiteral(" deve ser maior que zero."));
  if (item->Qtde <= Currency())
    throw EParamError(QStringLiteral("O quantidade do produto ") + quem + QStringLiteral(" deve ser maior que zero."));
  // The item keeps the CFOP selected at this moment; choosing another one later affects just the
  // items added after that.
  item->CodCfop = CodigoNfvc(cbCfop);
  int maior = 0;
  // Numbering goes on from the highest number in use. Cancelled items stay in the list, so with
  // items 1 to 3 and number 3 cancelled the next is still 4.
  for (const auto& i : bloMvimentcao->Registro().Itens) maior = std::max(maior, i->IdItem);
  item->IdItem = maior + 1;
  TLinhaNfvc l;
  // Item 7 is kept as "007". CancelarItem pads the typed number in the same way and compares the
  // texts, so both widths must agree.
  l.Item = QString::number(item->IdItem).rightJustified(3, QLatin1Char('0'));
  l.Id = item->IdProduto;
  l.Nome = item->Nome.left(50);
  l.Qtde = item->Qtde;
  l.ValorUn = item->ValUn;
  // The item is moved away in the next line, so this pointer is the way to reach it for the total.
  // It is read only after the error check.
  const TItemMovimentacaoDto* guardado = item.get();
  const TReturnInteger r = bloMvimentcao->AddItem(std::move(item));
  if (r.HasError) return Erro(r.Mensage, edtLancamento);
  l.Total = guardado->GetTotal();
  l.Index = r.Value;
  fItens.push_back(l);
  DBGridEx1->setRowCount(int(fItens.size()));
  MostrarLinha(int(fItens.size()) - 1);
  DBGridEx1->scrollToBottom();
}

// Rewrites a whole row from fItens and can be repeated, since setItem replaces and deletes the
// previous cell. The order of the texts must follow the header labels set in the constructor.
void TfrmNfvc::MostrarLinha(int linha) {
  const TLinhaNfvc& l = fItens[linha];
  const QStringList textos{l.Item,
                           QString::number(l.Id),
                           l.Nome,
                           TCurrencyHelper::ToStrF(l.Qtde, TFloatFormat::ffFixed, 3),
                           TCurrencyHelper::ToStrF(l.ValorUn, TFloatFormat::ffNumber, 2),
                           TCurrencyHelper::ToStrF(l.Total, TFloatFormat::ffNumber, 2)};
  for (int c = 0; c < textos.size(); ++c) {
    auto* celula = new QTableWidgetItem(textos[c]);
    QFont f = celula->font();
    f.setStrikeOut(l.Cancelado);
    celula->setFont(f);
    if (c >= 3) celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBGridEx1->setItem(linha, c, celula);
  }
}

// Shows the movement's own total and not a sum over the grid, so CalcularTotais has to run first
// when an item was changed directly.
void TfrmNfvc::MostrarTotal() { labelTotal->setText(TotalNfvc(bloMvimentcao->Registro().TotalLiquido)); }

// Cancels by marking, not by removing, so the item keeps its number and its struck-out line. The
// prompt repeats for answers such as "abc", "0" or "-2"; cancelling it or leaving it empty ends
// without a change.
void TfrmNfvc::CancelarItem() {
  if (bloMvimentcao->Registro().Itens.Count() == 0) return;
  QString resposta;
  for (;;) {
    QString valor;
    if (!PedirTexto()(this, QStringLiteral("Cancelar Item"), QStringLiteral("Digite o numero do Item"), valor)) return;
    resposta = valor.trimmed();
    if (resposta.isEmpty()) return;
    bool ok = false;
    if (resposta.toInt(&ok) > 0 && ok) break;
  }
  const QString item = resposta.rightJustified(3, QLatin1Char('0'));
  for (int i = 0; i < int(fItens.size()); ++i) {
    if (fItens[i].Item != item) continue;
    fItens[i].Cancelado = true;
    MostrarLinha(i);
    // The mark in fItens only changes the display. This one, on the movement's item, is what
    // BtnOkClick looks at, and it must be set before the totals are worked out again.
    if (TItemMovimentacaoDto* m = bloMvimentcao->Registro().Itens.Find(resposta.toInt())) m->Cancelado = QStringLiteral("S");
    bloMvimentcao->CalcularTotais();
    MostrarTotal();
    return;
  }
  Erro(QStringLiteral("O item ") + resposta + QStringLiteral(" não foi encontrado"));
}

void TfrmNfvc::btnLimparClick() {
  if (Mensagem(QStringLiteral("Deseja limpar as informações atuais?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) ==
      IDNO)
    return;
  Limpar();
}

void TfrmNfvc::btnSairClick() {
  // Execute may not have run yet, hence the null test. Cancelled items count too, so a note whose
  // items are all cancelled still brings up the question.
  if (bloMvimentcao && bloMvimentcao->Registro().Itens.Count() > 0 &&
      Mensagem(QStringLiteral("Deseja sair sem lançar a NFVC?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO)
    return;
  reject();
}

// The checks go from the fields on screen to the AIDF and then to the filled movement, each
// stopping with the focus on the field concerned. Gravar runs only after the user has confirmed.
void TfrmNfvc::BtnOkClick() {
  if (cbNatOp->currentIndex() < 0) return Informar(QStringLiteral("Selecione uma Natureza de Operação."), cbNatOp);
  const std::shared_ptr<TAidfDto> aidf = AidfEscolhida();
  if (!aidf) return Informar(QStringLiteral("Selecione um AIDF."), cbAifd);
  if (cbCfop->currentIndex() < 0) return Informar(QStringLiteral("Selecione um CFOP."), cbCfop);
  const QDate hoje = QDate::currentDate();
  const QDate emissao = dtpEmissao->date();
  // Both limits are included: on 15/06/2024 dates from 15/06/2023 to 15/06/2025 pass.
  if (emissao < hoje.addMonths(-12) || emissao > hoje.addMonths(12))
    return Informar(QStringLiteral("A data está fora do período aceitável"), dtpEmissao);
  TMovimentacao& m = bloMvimentcao->Registro();
  const bool cancelado = CodigoNfvc(cbCancelado) == QLatin1String("S");
  bool algumItem = false;
  // Items struck out by CancelarItem carry "S" and don't count. A note entered as cancelled may be
  // saved with no item at all.
  for (const auto& i : m.Itens) algumItem = algumItem || i->Cancelado == QLatin1String("N");
  if (!cancelado && !algumItem) return Informar(QStringLiteral("Você deve adicionar pelo menos um item."), edtLancamento);
  const TReturnBoolean faixa = aidf->CanInsertInvoice(fNumero, emissao);
  if (faixa.HasError || !faixa.Value) return Erro(faixa.Mensage, cbAifd);

  // The header is filled on every attempt, so values left from one that was refused or declined
  // are overwritten.
  bloMvimentcao->SetTipo(TTipoNota::tnNFVC);
  bloMvimentcao->SetModo(TModoMov::mmSaida);
  bloMvimentcao->SetFinNFe(1);
  m.StMov = cancelado ? QStringLiteral("C") : QStringLiteral("E");
  const QTime agora = QTime::currentTime();
  m.DtEmissao = m.DtMovimentacao = emissao;
  // Rebuilt from hour, minute and second to drop the milliseconds: 14:30:05.678 is stored as
  // 14:30:05.
  m.HrEmissao = m.HrMovimentacao = QTime(agora.hour(), agora.minute(), agora.second());
  m.DocProprio = QStringLiteral("S");
  m.IdNatOp = CodigoNfvc(cbNatOp).toInt();
  m.Aidf = aidf->Aidf;
  m.Especie = aidf->Especie;
  m.IdAidf = aidf->IdAidf;
  m.Serie = aidf->Serie;
  m.NumNf = fNumero;
  // Takes no arguments and judges the movement itself, so type, series, number and the other
  // header fields must be set before this call.
  const TReturnBoolean livre = bloMvimentcao->CanInsertInvoice();
  if (livre.HasError || !livre.Value) return Erro(livre.Mensage, edtNumero);
  if (Mensagem(QStringLiteral("Deseja emitir a NFVC?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) return;

  TReturnBoolean gravado = bloMvimentcao->Gravar();
  if (!gravado.HasError && gravado.Value) {
    // The choices the next NFVC proposes are kept with the note itself.
    try {
      SetConfig(kGrupoNfvc, QStringLiteral("idNatOp"), m.IdNatOp, false, fConector);
      SetConfig(kGrupoNfvc, QStringLiteral("idAidf"), m.IdAidf, false, fConector);
      SetConfig(kGrupoNfvc, QStringLiteral("codCfop"), CodigoNfvc(cbCfop).toInt(), false, fConector);
    } catch (const std::exception& e) {
      gravado.HasError = true;
      gravado.Mensage = MensagemDe(e);
    }
  }
  if (!gravado.HasError && gravado.Value && !fConector.commit()) {
    gravado.HasError = true;
    // The error text is taken before the rollback, which could replace the connection's last
    // error.
    gravado.Mensage = TextoDoErro(fConector.lastError());
  }
  if (gravado.HasError || !gravado.Value) {
    // Rolling back before the message keeps the transaction from staying open while the box waits
    // for the user.
    fConector.rollback();
    return Erro(gravado.Mensage, edtNumero);
  }
  // The number just saved is now the last one used: after note 42 the field proposes 43.
  DefinirNumero(fNumero);
  btnLimparClick();
}
