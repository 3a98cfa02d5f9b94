/*
 * Two windows edit a stock transfer between shops: a header form with its lines, and a form for a
 * single line. Both write into the datasets they are given, and the line form finds the header
 * through the master source of its own dataset. Adding a line or saving completes the header
 * record first and then hands over to the base class. The next line number passes from the header
 * form to the line form through one static counter. An export works by movement id, so it needs a
 * header that already has one.
 */
#include "stock/forms/UTelasTransferenciaLoja.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UMDI.h"
#include "stock/UMovimentoEstoque.h"
#include "stock/UTransferenciaLoja.h"
#include "stock/forms/UTelasComum.h"
#include "stock/uEstoque.h"
#include "stock/uTransferenciaEntreLojas.h"
#include "voza/base/Exception.h"

#include <QtCore/QDate>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using TelasMovimento::BotaoAoLado;
using TelasMovimento::Buscar;
using TelasMovimento::Editando;
using TelasMovimento::Erro;
using TelasMovimento::Informacao;
using TelasMovimento::MoedaDoCampo;
using TelasMovimento::Rotulado;
using TelasMovimento::TravarEditor;

namespace {

// A column the dataset may not carry (a joined or optional one).
void Definir(TQuery& q, const char* campo, const QVariant& valor) {
  // An absent column is skipped without any message, and so is a misspelt name; a typo here shows
  // up only as a value that never arrives.
  if (TField* f = q.FindField(QString::fromLatin1(campo))) f->SetValue(valor);
}
void DefinirMoeda(TQuery& q, const char* campo, Currency valor) {
  if (TField* f = q.FindField(QString::fromLatin1(campo))) f->SetAsCurrency(valor);
}

}  // namespace

// ---------------------------------------------------------------- header form

int& TfmdTransferenciaLoja::ProximoItem() {
  // One counter serves the whole process, not one per window. It is returned by reference so that
  // BtnAddClick can set it and the line form can read and advance it.
  static int n = 1;
  return n;
}

// Any direction other than "E" counts as "S", so fModo holds one of these two and the later
// comparisons need no third case.
TfmdTransferenciaLoja::TfmdTransferenciaLoja(TDataSource* cabecalho, TDataSource* itens, QSqlDatabase conexao,
                                             const QString& modoMov)
    : fConexao(conexao), fModo(modoMov == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("S")) {
  setObjectName(QStringLiteral("fmdTransferenciaLoja"));
  setWindowTitle(QStringLiteral("Transferência de Estoque entre Lojas"));
  setProperty("GrupoAcesso", QStringLiteral("Transferência Entre Lojas"));
  SetMestre(cabecalho, QStringLiteral("idMovimentacao"));
  SetDetalhe(itens);
  // The compiler cannot check this text against the line form's class name, so a rename has to be
  // made in both places.
  Ficha = QStringLiteral("TfchTransferenciaLoja");
  ColunasMestre = 7;

  // The shop fields are locked because SetLoja fills them from the chosen shop. The issue date
  // stays open to the user, while the issue time is locked because CompletarCabecalho stamps it
  // anew.
  TDBEditEx* loja = AddCampo(QStringLiteral("nomePessoa"), QStringLiteral("Razão Social"), 40);
  for (TDBEditEx* e : {loja, AddCampo(QStringLiteral("cpfCnpj"), QStringLiteral("CNPJ"), 18),
                       AddCampo(QStringLiteral("cidade"), QStringLiteral("Cidade"), 24),
                       AddCampo(QStringLiteral("uf"), QStringLiteral("UF"), 4)})
    TravarEditor(e);
  btnLoja = BotaoAoLado(loja, "btnLoja", QStringLiteral("Lista auxiliar de Lojas"));
  AddCampo(QStringLiteral("dtEmissao"), QStringLiteral("Dt. Emissão"), 12);
  TravarEditor(AddCampo(QStringLiteral("hrEmissao"), QStringLiteral("Hr. Emiss."), 10));

  // Second header row: folder, situation and nature.
  auto* linha = new QWidget(this);
  linha->setObjectName(QStringLiteral("pnlCabecalho"));
  auto* h = new QHBoxLayout(linha);
  h->setContentsMargins(10, 0, 10, 8);
  h->setSpacing(12);
  edtPasta = new QLineEdit;
  edtPasta->setObjectName(QStringLiteral("edtPasta"));
  edtPasta->setMinimumWidth(260);
  btnPasta = new QPushButton(QStringLiteral("..."));
  btnPasta->setObjectName(QStringLiteral("btnPasta"));
  btnPasta->setToolTip(QStringLiteral("Selecione a pasta do arquivo de transferência"));
  btnPasta->setMaximumWidth(32);
  cbSituacao = new TComboBoxEx2;
  cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
  cbSituacao->setMinimumWidth(150);
  cbNatOp = new TComboBoxEx2;
  cbNatOp->setObjectName(QStringLiteral("cbNatOp"));
  cbNatOp->setMinimumWidth(240);
  h->addWidget(Rotulado(linha, QStringLiteral("Pasta"), edtPasta, btnPasta));
  h->addWidget(Rotulado(linha, QStringLiteral("Situação"), cbSituacao));
  h->addWidget(Rotulado(linha, QStringLiteral("Natureza de Operação"), cbNatOp));
  h->addStretch(1);
  auto* raiz = qobject_cast<QBoxLayout*>(layout());
  // The root layout has to be a box layout: the cast gives null for another kind, and raiz is used
  // at once. Index 1 puts this row right after the first item.
  raiz->insertWidget(1, linha);
  Campos->Ligar(cbSituacao, QStringLiteral("stMov"));
  Campos->Ligar(cbNatOp, QStringLiteral("idNatOp"));

  // Under the lines: the notes and the total.
  auto* rodape = new QWidget(this);
  rodape->setObjectName(QStringLiteral("pnlRodape"));
  auto* r = new QHBoxLayout(rodape);
  r->setContentsMargins(10, 6, 10, 0);
  mmoObs = new QPlainTextEdit;
  mmoObs->setObjectName(QStringLiteral("mmoObs"));
  // Tab moves on to the next control instead of putting a tab character in the notes.
  mmoObs->setTabChangesFocus(true);
  mmoObs->setMaximumHeight(70);
  dbeTotal = new TDBEditEx;
  dbeTotal->setObjectName(QStringLiteral("dbeTotal"));
  dbeTotal->setMaximumWidth(140);
  dbeTotal->setAlignment(Qt::AlignRight);
  TravarEditor(dbeTotal);
  r->addWidget(Rotulado(rodape, QStringLiteral("Observações"), mmoObs), 1);
  r->addWidget(Rotulado(rodape, QStringLiteral("Total"), dbeTotal), 0);
  // Inserting at the button row's own index pushes that row down, so the footer lands just above
  // it.
  raiz->insertWidget(raiz->indexOf(lcBotoes), rodape);
  Campos->Ligar(mmoObs, QStringLiteral("infCpl"));

  btnExportar = FormBase::NovoBotao(lcBotoes, QStringLiteral("BtnOk"), QStringLiteral("Exportar"),
                                    QStringLiteral("Exportar o arquivo de transferência"));
  // The buttons carry the names of the shop's stored rights: "BtnOk" is the
  // export, the item buttons and "Salvar" are BitBtn1 to BitBtn4.
  BtnAdd->setObjectName(QStringLiteral("BitBtn1"));
  BtnDelete->setObjectName(QStringLiteral("BitBtn2"));
  BtnEdit->setObjectName(QStringLiteral("BitBtn3"));
  // After this the member BtnOk has the object name BitBtn4, while the object named BtnOk is the
  // export button. A lookup by object name and a use of the member therefore reach different
  // buttons.
  BtnOk->setObjectName(QStringLiteral("BitBtn4"));
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(1, btnExportar);

  // Both pickers are replaceable function members. This one returns 0 when nothing was chosen, and
  // the click handler accepts only ids above 0.
  EscolherLoja = [this]() -> std::int64_t {
    const QVariant v = Buscar(this, fConexao, TransferenciaLoja::SQLLojas());
    return v.isValid() ? v.toLongLong() : 0;
  };
  EscolherPasta = [this] {
    const QString p = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione a pasta do arquivo de transferência para importar."));
    // An empty path means the dialog was cancelled and stays empty, so the handler keeps the old
    // folder. A chosen folder gets a closing slash: /dados/saida becomes /dados/saida/.
    return p.isEmpty() ? p : p + QLatin1Char('/');
  };
  connect(btnLoja, &QPushButton::clicked, this, [this] {
    FormBase::Protegido([this] {
      if (const std::int64_t id = EscolherLoja ? EscolherLoja() : 0; id > 0) SetLoja(id);
    });
  });
  connect(btnPasta, &QPushButton::clicked, this, [this] {
    const QString p = EscolherPasta ? EscolherPasta() : QString();
    if (!p.isEmpty()) edtPasta->setText(p);
  });
  connect(btnExportar, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnExportarClick(); }); });
}

// Prepares the form after the base class has done its part: fills the two lists, puts the record
// in edit state, sets defaults and shows the result. A failure while filling the lists is reported
// and the form still opens.
void TfmdTransferenciaLoja::FormCreate() {
  TfmdMestreDetalhe::FormCreate();
  btnExportar->setVisible(fModo == QLatin1String("S"));
  try {
    cbSituacao->clear();
    // The letter in brackets is the code that GetCode returns and stMov stores: choosing "[C]
    // Cancelado" gives "C", the value BtnOkClick tests for.
    cbSituacao->addItems({QStringLiteral("[M] Montando"), QStringLiteral("[E] Normal"), QStringLiteral("[C] Cancelado")});
    cbNatOp->clear();
    cbNatOp->addItems(MovimentoEstoque::ListaNaturezas(fConexao, fModo));
  } catch (const std::exception& e) {
    Erro(this, FormBase::MensagemDe(e));
  }
  if (!ZQMestre || !ZQMestre->Active()) return;
  if (!Editando(ZQMestre) && !ZQMestre->IsEmpty()) ZQMestre->Edit();
  TQuery& q = *ZQMestre;
  // Defaults go only into null columns, so a reopened transfer keeps its date and situation, while
  // a new one starts with today and "M".
  if (Editando(ZQMestre)) {
    if (q.FieldByName(QStringLiteral("dtEmissao")).IsNull()) q.FieldByName(QStringLiteral("dtEmissao")).SetAsDate(QDate::currentDate());
    if (q.FieldByName(QStringLiteral("stMov")).IsNull()) q.FieldByName(QStringLiteral("stMov")).SetAsString(QStringLiteral("M"));
  }
  // The lists must be filled before this, since a stored situation or nature can only be selected
  // if its entry exists.
  Campos->Mostrar();
  // A header without a nature (or with one of the other direction) starts on the first.
  if (cbNatOp->currentIndex() < 0 && cbNatOp->count() > 0) cbNatOp->setCurrentIndex(0);
  // A finished or cancelled transfer is only looked at.
  const QString st = q.FieldByName(QStringLiteral("stMov")).AsString();
  if (st == QLatin1String("C")) {
    for (QPushButton* b : {BtnAdd, BtnEdit, BtnDelete}) b->setEnabled(false);
  }
}

void TfmdTransferenciaLoja::FormActivate() {
  TfmdMestreDetalhe::FormActivate();
  if (!ZQMestre || !ZQMestre->Active()) return;
  // Totalizar does nothing outside edit state, so the record goes back into edit first and each
  // activation of the window refreshes the total.
  if (!Editando(ZQMestre) && !ZQMestre->IsEmpty()) ZQMestre->Edit();
  Totalizar();
}

// Gets the total from the transfer's id, not from the lines on screen; a header without an id
// totals zero. Gross and net receive the same figure because taxes, discount and charges are all
// set to zero below: a total of 125.50 goes into both.
void TfmdTransferenciaLoja::Totalizar() {
  if (!Editando(ZQMestre)) return;
  TQuery& q = *ZQMestre;
  const TField& id = q.FieldByName(QStringLiteral("idMovimentacao"));
  const Currency total = id.IsNull() ? Currency() : TransferenciaLoja::TotalTransferencia(fConexao, id.AsLargeInt());
  q.FieldByName(QStringLiteral("totalBruto")).SetAsCurrency(total);
  q.FieldByName(QStringLiteral("totalLiquido")).SetAsCurrency(total);
  for (const char* c : {"bcICMS", "valICMS", "valICMSST", "valDesconto", "valOutrasDespesas", "valFrete", "valSeguro",
                        "bcICMSST", "valPIS", "valCOFINS", "valIPI"})
    Definir(q, c, 0);
  Campos->Mostrar();
  // The constructor binds this editor to no column, so Campos->Mostrar does not fill it and its
  // text is set by hand.
  dbeTotal->setText(total.ToString(2));
}

// Makes the header ready to be stored; adding a line and saving both call it first. False means
// the caller must stop: there is no open dataset, or no nature is chosen, in which case the user
// has already been told.
bool TfmdTransferenciaLoja::CompletarCabecalho() {
  if (!ZQMestre || !ZQMestre->Active()) return false;
  if (!Editando(ZQMestre)) ZQMestre->Edit();
  // What the user typed has to reach the record first: the fixed values below are written over it,
  // and Totalizar at the end redraws the fields from the record.
  Campos->Gravar();
  if (cbNatOp->currentIndex() < 0) {
    Informacao(this, QStringLiteral("Selecione uma Natureza de Operação."));
    cbNatOp->setFocus();
    return false;
  }
  TQuery& q = *ZQMestre;
  // The operator is stamped once. Later saves by someone else keep the first one, and with nobody
  // logged in the column stays null.
  if (q.FieldByName(QStringLiteral("idOperador")).IsNull() && !IdOperadorLogado.isEmpty()) {
    q.FieldByName(QStringLiteral("idOperador")).SetAsString(IdOperadorLogado);
    Definir(q, "nomeExibicao", NomeOperadorLogado);
  }
  // The identifier is generated only while empty, so a transfer keeps the same one through later
  // saves.
  if (q.FieldByName(QStringLiteral("uuId")).AsString().isEmpty())
    q.FieldByName(QStringLiteral("uuId")).SetAsString(GerarUUID(fConexao));
  if (cbSituacao->currentIndex() < 0) cbSituacao->setCurrentIndex(0);
  q.FieldByName(QStringLiteral("stMov")).SetAsString(cbSituacao->GetCode().toString());
  q.FieldByName(QStringLiteral("idNatOp")).SetAsString(cbNatOp->GetCode().toString());
  q.FieldByName(QStringLiteral("tpNota")).SetAsString(QStringLiteral("TRA"));
  q.FieldByName(QStringLiteral("modoMov")).SetAsString(fModo);
  TField& emissao = q.FieldByName(QStringLiteral("dtEmissao"));
  if (emissao.IsNull()) emissao.SetAsDate(QDate::currentDate());
  // The movement date follows the issue date the user may have changed, while both times are
  // replaced by the current time on every call.
  q.FieldByName(QStringLiteral("dtMovimentacao")).SetValue(emissao.Value());
  const QTime t = QTime::currentTime();
  // Rebuilding the time from its parts drops the milliseconds: 14:05:09.730 becomes 14:05:09, and
  // both columns get the same value.
  const QTime agora(t.hour(), t.minute(), t.second());
  q.FieldByName(QStringLiteral("hrMovimentacao")).SetValue(agora);
  q.FieldByName(QStringLiteral("hrEmissao")).SetValue(agora);
  q.FieldByName(QStringLiteral("docProprio")).SetAsString(QStringLiteral("S"));
  Totalizar();
  return true;
}

// Copies the shop's data into the transfer's own columns. The shop is read before the record is
// touched, so an exception while reading leaves the header as it was. Nothing is posted here; the
// values wait in the record for the save.
void TfmdTransferenciaLoja::SetLoja(std::int64_t idPessoa) {
  const TransferenciaLoja::TLoja l = TransferenciaLoja::LerLoja(fConexao, idPessoa);
  if (!ZQMestre || !ZQMestre->Active()) return;
  if (!Editando(ZQMestre)) ZQMestre->Edit();
  TQuery& q = *ZQMestre;
  q.FieldByName(QStringLiteral("idPessoa")).SetAsLargeInt(l.IdPessoa);
  q.FieldByName(QStringLiteral("nomePessoa")).SetAsString(l.RazaoSocial);
  q.FieldByName(QStringLiteral("cpfCnpj")).SetAsString(l.CpfCnpj);
  q.FieldByName(QStringLiteral("rgIe")).SetAsString(l.RgIe);
  // A city code of 0 or less is written as null, so a missing city is not stored as a number.
  q.FieldByName(QStringLiteral("codcidade")).SetValue(l.CodCidade > 0 ? QVariant(l.CodCidade) : QVariant());
  q.FieldByName(QStringLiteral("uf")).SetAsString(l.UF);
  q.FieldByName(QStringLiteral("cidade")).SetAsString(l.Cidade);
  q.FieldByName(QStringLiteral("bairro")).SetAsString(l.Bairro);
  q.FieldByName(QStringLiteral("logradouro")).SetAsString(l.Logradouro);
  q.FieldByName(QStringLiteral("numero")).SetAsString(l.Numero);
  q.FieldByName(QStringLiteral("complemento")).SetAsString(l.Complemento);
  q.FieldByName(QStringLiteral("cep")).SetAsString(l.Cep);
  q.FieldByName(QStringLiteral("telefone")).SetAsString(l.Telefone);
  q.FieldByName(QStringLiteral("emial")).SetAsString(l.Email);
  Campos->Mostrar();
}

void TfmdTransferenciaLoja::BtnAddClick(QObject* Sender) {
  try {
    if (!CompletarCabecalho()) return;
  } catch (const std::exception& e) {
    // Only the header step gets this origin; an exception from the base class's click further down
    // passes through unchanged.
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdMestreDetalhe.BtnAddClick"), e));
  }
  // The next line number: after the last line.
  int proximo = 1;
  if (ZQDetalhe && ZQDetalhe->Active() && !ZQDetalhe->IsEmpty()) {
    ZQDetalhe->Last();
    proximo = ZQDetalhe->FieldByName(QStringLiteral("idItem")).AsInteger() + 1;
  }
  ProximoItem() = proximo;
  TfmdMestreDetalhe::BtnAddClick(Sender);
}

void TfmdTransferenciaLoja::BtnDeleteClick(QObject* Sender) {
  // The base class deletes first, so that the total asked for afterwards no longer counts the
  // line.
  TfmdMestreDetalhe::BtnDeleteClick(Sender);
  Totalizar();
}

void TfmdTransferenciaLoja::BtnOkClick(QObject* Sender) {
  auto* b = qobject_cast<QPushButton*>(Sender);
  // When the button that was clicked is not usable, the click only closes the window and saves
  // nothing. A sender that is not a push button skips this test and goes on to save.
  if (b && !FormBase::Utilizavel(b)) {
    close();
    return;
  }
  try {
    if (!CompletarCabecalho()) return;
    // A transfer whose file left is cancelled only when the user says so.
    const TField& id = ZQMestre->FieldByName(QStringLiteral("idMovimentacao"));
    // The question is asked only for situation "C" on a header that has an id. A refusal returns
    // before the base class saves and leaves the window open.
    if (cbSituacao->GetCode().toString() == QLatin1String("C") && !id.IsNull() &&
        !TransferenciaLoja::ConfirmarCancelamento(fConexao, id.AsLargeInt(), windowTitle()))
      return;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TfmdMestreDetalhe.BtnOkClick"), e));
  }
  TfmdMestreDetalhe::BtnOkClick(Sender);
}

void TfmdTransferenciaLoja::btnExportarClick() {
  if (!FormBase::Utilizavel(btnExportar)) return;
  const QString pasta = edtPasta->text().trimmed();
  if (pasta.isEmpty()) {
    Erro(this, QStringLiteral("Selecione um Destino."));
    return;
  }
  const TField* id = ZQMestre ? ZQMestre->FindField(QStringLiteral("idMovimentacao")) : nullptr;
  if (!id || id->IsNull()) {
    Informacao(this, QStringLiteral("Salve a transferência antes de exportá-la."));
    return;
  }
  // The export receives the id and the folder, not the record on screen, which is why a header
  // without an id was turned away above.
  TTransferenciaEntreLojas t;
  t.Conector = fConexao;
  t.Emitente = Empresa;
  try {
    t.Enviar(id->AsString(), pasta);
    // The export stored when the file left: the header on screen takes it,
    // so that its save finds the row as stored.
    QSqlQuery q(fConexao);
    // The id is wrapped explicitly as qlonglong because std::int64_t is plain long on some
    // platforms, a type QVariant has no constructor of its own for.
    ExecutarSQLPreparado(q, QStringLiteral("SELECT dtExportacao FROM movimentacao WHERE idMovimentacao = ?"),
                         {QVariant::fromValue<qlonglong>(id->AsLargeInt())});
    if (q.next()) ZQMestre->AceitarValorGravado(QStringLiteral("dtExportacao"), q.value(0));
  } catch (const std::exception& e) {
    Erro(this, FormBase::MensagemDe(e));
  }
}

// ---------------------------------------------------------------- line form

TfchTransferenciaLoja::TfchTransferenciaLoja(TDataSource* itens, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("fchTransferenciaLoja"));
  setWindowTitle(QStringLiteral("Ficha do Item"));
  setProperty("GrupoAcesso", QStringLiteral("Transferência Entre Lojas"));
  SetDataSource(itens, QStringLiteral("idItem"));
  ColunasGeral = 4;
  dbeNome = AddCampo(QStringLiteral("nome"), QStringLiteral("Produto"), 40);
  TravarEditor(dbeNome);
  btnProduto = BotaoAoLado(dbeNome, "btnProduto", QStringLiteral("Lista auxiliar de Produtos"));
  // Tab reaches the product button before the locked name field.
  setTabOrder(btnProduto, dbeNome);
  dbeQtde = AddCampo(QStringLiteral("qtde"), QStringLiteral("Qtde."), 12);
  TravarEditor(AddCampo(QStringLiteral("un"), QStringLiteral("Unid."), 5));
  TravarEditor(AddCampo(QStringLiteral("valCompra"), QStringLiteral("Val. Compra"), 12));
  TravarEditor(AddCampo(QStringLiteral("valUn"), QStringLiteral("Valor Un"), 12));
  TravarEditor(AddCampo(QStringLiteral("subTotal"), QStringLiteral("Subtotal"), 12));
  cbEstoque = AddCombo(QStringLiteral("idEstoque"), {}, QStringLiteral("Local do Estoque"));
  cbEstoque->setMinimumWidth(220);

  // Ids that are not positive are passed on as -1, such as the 0 that btnProdutoClick sends for a
  // header without an id. All three settings are written before each GetSaida, so nothing depends
  // on what the object held earlier.
  EscolherProduto = [this](int idEstoque, std::int64_t idMovimentacao) -> std::unique_ptr<TProdutoDto> {
    TEstoque* e = TEstoque::GetInstance(this, fConexao);
    e->TipoVenda = TTipoVenda::tvNFe;
    e->IdOperacao = idMovimentacao > 0 ? idMovimentacao : -1;
    e->IdTabelaEstoque = idEstoque > 0 ? idEstoque : -1;
    return e->GetSaida(QString());
  };
  connect(btnProduto, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutoClick(); }); });
  // Fires on Enter or when the field loses focus. Gravar has to come first because
  // CalcularSubTotal reads the quantity from the record, not from the editor.
  connect(dbeQtde, &QLineEdit::editingFinished, this, [this] {
    FormBase::Protegido([this] {
      Campos->Gravar();
      CalcularSubTotal();
    });
  });
}

// Walks from the line dataset to its master source and on to the header dataset. The result is
// null when a link is missing, so callers must test it.
TQuery* TfchTransferenciaLoja::Cabecalho() const {
  TQuery* q = DataSource() ? DataSource()->DataSet() : nullptr;
  return q && q->MasterSource() ? q->MasterSource()->DataSet() : nullptr;
}

// Without a header, or with a direction other than "E", the answer is "S", the same fallback the
// header form's constructor uses.
QString TfchTransferenciaLoja::Modo() const {
  const TQuery* c = Cabecalho();
  return c && c->FieldByName(QStringLiteral("modoMov")).AsString() == QLatin1String("E") ? QStringLiteral("E")
                                                                                         : QStringLiteral("S");
}

void TfchTransferenciaLoja::FormCreate() {
  TfchBase::FormCreate();
  const bool saida = Modo() == QLatin1String("S");
  try {
    cbEstoque->clear();
    cbEstoque->addItems(MovimentoEstoque::ListaEstoquesAtivos(fConexao));
    // The default location has one setting per direction; 0 stands in when the setting is absent.
    const int padrao = GetConfig(QStringLiteral("InfoGeral"),
                                 saida ? QStringLiteral("EstoquePadraoSaida") : QStringLiteral("EstoquePadraoEnt"), 0, fConexao)
                           .toInt();
    // The second argument is the index to fall back on: here -1, so an unknown code selects
    // nothing.
    cbEstoque->SetIndexByCode(padrao, -1);
  } catch (const std::exception& e) {
    Erro(this, FormBase::MensagemDe(e));
  }
  if (ZQMestre && Editando(ZQMestre)) {
    const TField& est = ZQMestre->FieldByName(QStringLiteral("idEstoque"));
    // A location stored on the line wins over the default: with default 3 and a line holding 5,
    // entry 5 is selected. If 5 is not in the list, the current choice stays.
    if (!est.IsNull() && est.AsInteger() > 0) cbEstoque->SetIndexByCode(est.AsInteger(), cbEstoque->currentIndex());
  }
}

void TfchTransferenciaLoja::FormShow() {
  // The default location stays chosen on a line that has none.
  const int escolhido = cbEstoque->currentIndex();
  // The index is saved before this call because the base class may redraw the combo from a record
  // whose location is still null.
  TfchBase::FormShow();
  if (cbEstoque->currentIndex() < 0) cbEstoque->setCurrentIndex(escolhido);
  // A new line opens the picker at once (once, however often the window is shown).
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsInsert && !fEscolhaPendente) {
    fEscolhaPendente = true;
    // A zero delay lets the show event finish before the picker opens. Passing this as context
    // drops the call if the form is destroyed first. The flag is cleared before the picker starts,
    // so a later show can schedule it again.
    QTimer::singleShot(0, this, [this] {
      fEscolhaPendente = false;
      FormBase::Protegido([this] { btnProdutoClick(); });
    });
  }
}

void TfchTransferenciaLoja::CalcularSubTotal() {
  if (!ZQMestre || !Editando(ZQMestre)) return;
  TQuery& q = *ZQMestre;
  // The product is brought to 4 places first, then to 2 by the ABNT rule, which sends an exact
  // half to the even digit: 2.5 x 3.33 = 8.325 gives 8.32, where rounding half away would give
  // 8.33.
  const Currency sub =
      (MoedaDoCampo(q, "qtde") * MoedaDoCampo(q, "valUn")).RoundHalfAway(4).RoundABNT(2);
  q.FieldByName(QStringLiteral("subTotal")).SetAsCurrency(sub);
  Campos->Mostrar();
}

// Fills the line from a picked product and resets the quantity to 1, also on a line that already
// had a product. Cancelling the picker leaves the line untouched.
void TfchTransferenciaLoja::btnProdutoClick() {
  if (!ZQMestre || !Editando(ZQMestre) || !EscolherProduto) return;
  const TQuery* cab = Cabecalho();
  const std::int64_t idMov =
      cab && !cab->FieldByName(QStringLiteral("idMovimentacao")).IsNull() ? cab->FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt() : 0;
  const QVariant estoque = cbEstoque->GetCode();
  std::unique_ptr<TProdutoDto> p = EscolherProduto(cbEstoque->currentIndex() >= 0 ? estoque.toInt() : -1, idMov);
  if (!p || p->ID == 0) return;
  // This test stands before the first write, so a refused product changes nothing on the line.
  if (p->Manufatura != QLatin1String("T")) {
    Erro(this, QStringLiteral("O produto tem que ser de Terceiros."));
    return;
  }
  TQuery& q = *ZQMestre;
  const bool entrada = Modo() == QLatin1String("E");
  if (idMov > 0) q.FieldByName(QStringLiteral("idMovimentacao")).SetAsLargeInt(idMov);
  // A line that already has a number keeps it when its product is changed; only a new one takes
  // the shared counter.
  if (q.FieldByName(QStringLiteral("idItem")).IsNull())
    q.FieldByName(QStringLiteral("idItem")).SetAsInteger(TfmdTransferenciaLoja::ProximoItem());
  q.FieldByName(QStringLiteral("idProduto")).SetAsLargeInt(p->ID);
  Definir(q, "tipo", p->Tipo);
  Definir(q, "nome", p->nome);
  Definir(q, "un", p->un);
  q.FieldByName(QStringLiteral("qtde")).SetAsCurrency(Currency(1));
  DefinirMoeda(q, "valCompra", p->valorCompra);
  // The price is looked up for a quantity of 1, with valVenda used when no price is found. It is
  // not looked up again when the quantity changes: CalcularSubTotal keeps using the stored valUn.
  const TPrecoDto* preco = p->GetValorVenda(Currency(1));
  q.FieldByName(QStringLiteral("valUn")).SetAsCurrency((preco ? preco->Valor() : p->valVenda).RoundHalfAway(2));
  Definir(q, "cstICMS", p->cstICMS);
  DefinirMoeda(q, "pRedICMS", p->PercentRedICMS);
  DefinirMoeda(q, "pICMS", p->PercentICMS);
  DefinirMoeda(q, "pAgrICMSST", p->PercentAgrICMSST);
  DefinirMoeda(q, "pRedICMSST", p->PercentRedICMSST);
  DefinirMoeda(q, "pICMSST", p->PercentICMSST);
  Definir(q, "cstPIS", p->cstPIS);
  DefinirMoeda(q, "pPIS", p->PercentPIS);
  Definir(q, "cstCOFINS", p->cstCOFINS);
  DefinirMoeda(q, "pCOFINS", p->PercentCOFINS);
  Definir(q, "ncm", p->ncm);
  // The IPI rate is taken over only for an incoming transfer.
  if (entrada) DefinirMoeda(q, "pIPI", p->PercentIPI);
  // The rates above are kept for the record, but every base and amount starts at zero, in line
  // with the zeros Totalizar writes to the header.
  for (const char* c : {"bcICMS", "vICMS", "bcICMSST", "vICMSST", "bcPIS", "vPIS", "bcCOFINS", "vCOFINS", "vIPI"})
    Definir(q, c, 0);
  CalcularSubTotal();
  dbeQtde->setFocus();
  // With the text selected, the first key typed replaces the 1.
  dbeQtde->selectAll();
}

// Checks the line and hands it to the base class to save. Every refusal returns before that call
// and leaves the record in edit state, so the user can correct it.
void TfchTransferenciaLoja::BtnOkClick(QObject* Sender) {
  if (!ZQMestre || !Editando(ZQMestre)) return;
  auto* b = qobject_cast<QPushButton*>(Sender);
  if (b && !FormBase::Utilizavel(b)) return;
  // The checks below read the record, so the editors must be stored in it first.
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  if (cbEstoque->currentIndex() >= 0)
    q.FieldByName(QStringLiteral("idEstoque")).SetAsInteger(cbEstoque->GetCode().toInt());
  if (q.FieldByName(QStringLiteral("idProduto")).IsNull()) {
    Informacao(this, QStringLiteral("Selecione um produto."));
    btnProduto->setFocus();
    return;
  }
  const Currency qtde = MoedaDoCampo(q, "qtde");
  if (qtde <= Currency()) {
    Informacao(this, QStringLiteral("Informe a quantidade."));
    dbeQtde->setFocus();
    return;
  }
  // Computed again here so that the subtotal matches the quantity even if the save came before the
  // field's editingFinished.
  CalcularSubTotal();
  const TQuery* cab = Cabecalho();
  const std::int64_t idMov = cab ? cab->FieldByName(QStringLiteral("idMovimentacao")).AsLargeInt() : 0;
  // An empty text means the stock check accepts the line; anything else is the message to show.
  const QString recusa =
      VerificarEstoqueItemTransferencia(fConexao, idMov, q.FieldByName(QStringLiteral("idItem")).AsInteger(),
                                        q.FieldByName(QStringLiteral("idProduto")).AsLargeInt(), qtde, Modo());
  if (!recusa.isEmpty()) {
    Erro(this, recusa);
    dbeQtde->setFocus();
    return;
  }
  // Read before the base class saves, since the save can change the dataset's state.
  const bool nova = q.State() == TDataSetState::dsInsert;
  if (nova) q.FieldByName(QStringLiteral("cancelado")).SetAsString(QStringLiteral("N"));
  const int local = cbEstoque->currentIndex();
  TfchBase::BtnOkClick(Sender);
  // The user went on to another new line: the same location, the next
  // number, and the picker again.
  if (nova && isVisible() && q.State() == TDataSetState::dsInsert && q.FieldByName(QStringLiteral("idProduto")).IsNull()) {
    ++TfmdTransferenciaLoja::ProximoItem();
    // The location has to be back before the picker opens, because the picker is called with the
    // combo's current code.
    cbEstoque->setCurrentIndex(local);
    btnProdutoClick();
  }
}
