/*
 * Edits one till or bank account record. Text controls are linked to their columns through Campos,
 * while the four combos are not: FormCreate sets them from the record and BtnOkClick writes their
 * codes back. The kind decides whether the bank group is visible, and the bank decides whether the
 * layout is. The city's name, state and code come together from a lookup list that writes to the
 * record directly, after which the controls are refreshed.
 */
#include "sale/till/forms/UfchCaixas.h"

#include "core/Dialogos.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UlstAuxiliar.h"

#include <algorithm>

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Must equal the bracketed code of the matching entry in Bancos(), because cbBancoChange compares
// it with the combo's code as text.
const char* const kCaixaEconomica = "104";

// A caption above a control, at that place of the grid.
QWidget* Rotulado(QWidget* pai, QGridLayout* g, const QString& rotulo, QWidget* controle, int linha, int coluna,
                  int colunas = 1, QLabel** label = nullptr) {
  // The caption and the control move into a small widget of their own, which takes ownership of
  // the control; this is why callers may create controls without a parent.
  auto* item = new QWidget(pai);
  auto* v = new QVBoxLayout(item);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(2);
  auto* l = new QLabel(rotulo, item);
  l->setBuddy(controle);
  controle->setParent(item);
  v->addWidget(l);
  v->addWidget(controle);
  g->addWidget(item, linha, coluna, 1, colunas, Qt::AlignLeft | Qt::AlignTop);
  // Handed out for captions that must be hidden with their control, as cbBancoChange does with the
  // layout's.
  if (label) *label = l;
  return item;
}

}  // namespace

// The bracketed part is the code kept in the record and the rest is for the reader: "[B] Banco" is
// stored as B, the value cbTipoChange looks for.
const QStringList& TfchCaixas::Tipos() {
  static const QStringList s{QStringLiteral("[C] Caixa Físico"), QStringLiteral("[B] Banco")};
  return s;
}

const QStringList& TfchCaixas::Bancos() {
  static const QStringList s{QStringLiteral("[001] Banco do Brasil"), QStringLiteral("[004] Banco do Nordeste"),
                             QStringLiteral("[237] Bradesco"),        QStringLiteral("[104] Caixa Econômica"),
                             QStringLiteral("[399] HSBC"),            QStringLiteral("[341] Itau"),
                             QStringLiteral("[033] Santander"),       QStringLiteral("[748] Sicred")};
  return s;
}

const QStringList& TfchCaixas::Layouts() {
  static const QStringList s{QStringLiteral("[0] SICOB"), QStringLiteral("[1] SIGCB")};
  return s;
}

const QStringList& TfchCaixas::Aceites() {
  static const QStringList s{QStringLiteral("[S] Sim"), QStringLiteral("[N] Não")};
  return s;
}

TfchCaixas::TfchCaixas(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("fchCaixas"));
  setWindowTitle(QStringLiteral("Ficha de Caixas"));
  setProperty("GrupoAcesso", QStringLiteral("Caixas"));
  // Set before the controls are made, because Campo looks up the column sizes through the data
  // source.
  SetDataSource(fonte, QStringLiteral("idCaixa"));
  ColunasGeral = 2;
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 45);
  dbeDescricao->setMaxLength(45);
  cbTipo = AddCombo(QStringLiteral("tipo"), Tipos(), QStringLiteral("Tipo"));
  cbTipo->setObjectName(QStringLiteral("cbTipo"));

  gbBanco = new QGroupBox(QStringLiteral("Dados do Banco"), lgGeral);
  gbBanco->setObjectName(QStringLiteral("gbBanco"));
  // The grid must be in place before the calls to Campo, which fetch it from the group's layout.
  auto* g = new QGridLayout(gbBanco);
  g->setHorizontalSpacing(12);
  g->setVerticalSpacing(8);
  g->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cbBanco = new TComboBoxEx2(gbBanco);
  cbBanco->setObjectName(QStringLiteral("cbBanco"));
  cbBanco->addItems(Bancos());
  Rotulado(gbBanco, g, QStringLiteral("Banco"), cbBanco, 0, 0, 2);
  cbLayout = new TComboBoxEx2(gbBanco);
  cbLayout->setObjectName(QStringLiteral("cbLayout"));
  cbLayout->addItems(Layouts());
  Rotulado(gbBanco, g, QStringLiteral("Layout"), cbLayout, 0, 2, 1, &lblLayout);
  cbAceite = new TComboBoxEx2(gbBanco);
  cbAceite->setObjectName(QStringLiteral("cbAceite"));
  cbAceite->addItems(Aceites());
  Rotulado(gbBanco, g, QStringLiteral("Aceite"), cbAceite, 0, 3);
  Campo(gbBanco, "agencia", "Agência", 10, 1, 0);
  Campo(gbBanco, "conta", "Conta", 14, 1, 1);
  Campo(gbBanco, "codigoCedente", "Cod. Cedente", 14, 1, 2);
  Campo(gbBanco, "convenio", "Convênio", 14, 1, 3);
  Campo(gbBanco, "carteira", "Carteira", 5, 2, 0);
  Campo(gbBanco, "modalidade", "Modalidade", 5, 2, 1);
  Campo(gbBanco, "vCusto", "Custo", 10, 2, 2);
  Campo(gbBanco, "razaoSocial", "Cedente", 45, 3, 0, 2);
  Campo(gbBanco, "cnpj", "CNPJ", 18, 3, 2);
  // The city with its lookup button right beside it.
  auto* cidade = new QWidget(gbBanco);
  auto* hc = new QHBoxLayout(cidade);
  hc->setContentsMargins(0, 0, 0, 0);
  hc->setSpacing(4);
  dbeCidade = new TDBEditEx(cidade);
  dbeCidade->setObjectName(QStringLiteral("dbecidade"));
  // Room for about 30 average characters, plus 16 pixels for the frame and margins.
  dbeCidade->setMinimumWidth(30 * dbeCidade->fontMetrics().averageCharWidth() + 16);
  btnCidade = new QPushButton(QStringLiteral(". . ."), cidade);
  btnCidade->setObjectName(QStringLiteral("btnCidade"));
  btnCidade->setToolTip(QStringLiteral("Escolher a cidade"));
  btnCidade->setFixedWidth(40);
  hc->addWidget(dbeCidade);
  hc->addWidget(btnCidade);
  Rotulado(gbBanco, g, QStringLiteral("Cidade"), cidade, 4, 0, 2);
  Campos->Ligar(dbeCidade, QStringLiteral("cidade"));
  dbeUF = Campo(gbBanco, "uf", "UF", 3, 4, 2);
  dbeCodCidade = Campo(gbBanco, "codCidade", "Cod. Cidade", 8, 4, 3);
  // The three city fields are filled by the lookup alone, so name, state and code cannot drift
  // apart through typing; without focus they are skipped by Tab as well.
  for (TDBEditEx* e : {dbeCidade, dbeUF, dbeCodCidade}) {
    e->SetReadOnlyEx(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  Campo(gbBanco, "bairro", "Bairro", 30, 5, 0, 2);
  Campo(gbBanco, "logradouro", "Logradouro", 40, 5, 2, 2);
  Campo(gbBanco, "numero", "Número", 6, 5, 4);
  dbmObsDoBoleto = new QPlainTextEdit;
  dbmObsDoBoleto->setObjectName(QStringLiteral("dbmobsDoBoleto"));
  dbmObsDoBoleto->setTabChangesFocus(true);
  dbmObsDoBoleto->setMinimumSize(420, 70);
  Rotulado(gbBanco, g, QStringLiteral("OBS"), dbmObsDoBoleto, 6, 0, 5);
  Campos->Ligar(dbmObsDoBoleto, QStringLiteral("obsDoBoleto"));
  // The group takes the form's whole width, under the description and kind.
  if (auto* geral = qobject_cast<QGridLayout*>(lgGeral->layout())) geral->addWidget(gbBanco, 1, 0, 1, 2);
  // Tab order: description, kind, then the bank group in reading order.
  setTabOrder(cbTipo, cbBanco);

  // Connected after the combos have their items, since adding the first item to an empty combo
  // already changes its index and would run the handlers during construction.
  connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { cbTipoChange(); });
  connect(cbBanco, &QComboBox::currentIndexChanged, this, [this] { cbBancoChange(); });
  connect(btnCidade, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCidadeClick(); }); });
}

// Makes a linked edit for a column of the bank group, named "dbe" plus the column, such as
// "dbeagencia". The parent must already have a grid layout.
TDBEditEx* TfchCaixas::Campo(QWidget* pai, const char* campo, const char* rotulo, int largura, int linha, int coluna,
                             int colunas) {
  auto* e = new TDBEditEx;
  const QString nome = QString::fromLatin1(campo);
  e->setObjectName(QStringLiteral("dbe") + nome);
  TQuery* q = DataSource() ? DataSource()->DataSet() : nullptr;
  const TField* f = q ? q->FindField(nome) : nullptr;
  // Text columns limit the typing to their size; an unknown column, or a form without a data
  // source, sets no limit here.
  if (f && f->Size > 0 && f->DataType == TFieldDataType::ftString) e->setMaxLength(f->Size);
  // The width is in characters, held between 3 and 60: 18 for the CNPJ gives 18 average characters
  // plus 16 pixels.
  e->setMinimumWidth(std::clamp(largura, 3, 60) * e->fontMetrics().averageCharWidth() + 16);
  Rotulado(pai, qobject_cast<QGridLayout*>(pai->layout()), QString::fromUtf8(rotulo), e, linha, coluna, colunas);
  Campos->Ligar(e, nome);
  return e;
}

void TfchCaixas::FormCreate() {
  TfchBase::FormCreate();
  if (!ZQMestre) return;
  // A code not in the list falls back to the index given: the first item for kind, bank and
  // acceptance, but -1, nothing chosen, for the layout.
  cbTipo->SetIndexByCode(ZQMestre->FieldByName(QStringLiteral("tipo")).Value(), 0);
  cbBanco->SetIndexByCode(ZQMestre->FieldByName(QStringLiteral("codBanco")).Value(), 0);
  cbLayout->SetIndexByCode(ZQMestre->FieldByName(QStringLiteral("layout")).Value(), -1);
  cbAceite->SetIndexByCode(ZQMestre->FieldByName(QStringLiteral("aceite")).Value(), 0);
  // Called directly as well, because a combo set to the index it already has sends no change
  // signal, and the visibility would then not be set.
  cbTipoChange();
  cbBancoChange();
}

// Just the visibility changes: the bank values stay in their controls, and BtnOkClick writes them
// for either kind.
void TfchCaixas::cbTipoChange() { gbBanco->setVisible(cbTipo->GetCode().toString() == QLatin1String("B")); }

void TfchCaixas::cbBancoChange() {
  const bool caixaEconomica = cbBanco->GetCode().toString() == QLatin1String(kCaixaEconomica);
  lblLayout->setVisible(caixaEconomica);
  cbLayout->setVisible(caixaEconomica);
  // For other banks the layout is hidden but keeps its choice, which is still what gets saved.
  if (!caixaEconomica) return;
  // For bank 104 the layout is shown but cannot be changed: it is set to code 1, "[1] SIGCB",
  // whatever the record held before.
  cbLayout->setEnabled(false);
  cbLayout->SetIndexByCode(1, 1);
}

void TfchCaixas::btnCidadeClick() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Cidades"));
  // The column aliases are both the headings of the list and the names read back below, so "Cod.
  // Cidade" must be spelled the same in both places.
  lst.zrqAuxiliar->SetSQL(QStringList{QStringLiteral("SELECT"), QStringLiteral("  UF,"), QStringLiteral("  Cidade,"),
                                      QStringLiteral("  codCidade AS \"Cod. Cidade\""), QStringLiteral("FROM cidades"),
                                      QStringLiteral("WHERE"), QStringLiteral("  uf LIKE \"%%\""),
                                      QStringLiteral("  OR Cidade LIKE \"%%\""),
                                      QStringLiteral("  OR codCidade LIKE \"%%\""), QStringLiteral("ORDER BY"),
                                      QStringLiteral("  UF,"), QStringLiteral("  Cidade")});
  lst.Open();
  // Cancelling, a form without a record, or a list with no rows leaves the record untouched; the
  // last test also avoids reading a city where there is none.
  if (lst.exec() != QDialog::Accepted || !ZQMestre || lst.zrqAuxiliar->IsEmpty()) return;
  // A record that is only being viewed must enter edit mode before its fields are set; one already
  // being inserted or edited keeps its state.
  if (ZQMestre->State() == TDataSetState::dsBrowse) ZQMestre->Edit();
  ZQMestre->FieldByName(QStringLiteral("codCidade")).SetValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("Cod. Cidade")).Value());
  ZQMestre->FieldByName(QStringLiteral("uf")).SetValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("UF")).Value());
  ZQMestre->FieldByName(QStringLiteral("cidade")).SetValue(lst.zrqAuxiliar->FieldByName(QStringLiteral("Cidade")).Value());
  // The values went straight to the record, so the linked controls have to be refreshed to show
  // them.
  Campos->Mostrar();
}

void TfchCaixas::BtnOkClick(QObject* Sender) {
  // Taking the focus makes the control being edited lose it, so its own end-of-edit handling runs
  // before the values are collected.
  BtnOk->setFocus();
  // The linked controls are written first, because the description is checked in the record and
  // not in the edit.
  Campos->Gravar();
  if (!ZQMestre) return;
  if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe a descrição."), windowTitle(), MB::OK | MB::ICONERROR, true);
    dbeDescricao->setFocus();
    return;
  }
  // With nothing chosen the result is an invalid QVariant, an empty value, instead of a code the
  // user did not pick.
  auto codigo = [](const TComboBoxEx2* cb) { return cb->currentIndex() < 0 ? QVariant() : cb->GetCode(); };
  ZQMestre->FieldByName(QStringLiteral("tipo")).SetValue(codigo(cbTipo));
  ZQMestre->FieldByName(QStringLiteral("codBanco")).SetValue(codigo(cbBanco));
  // No layout chosen stays empty: the column holds only the layouts' codes.
  ZQMestre->FieldByName(QStringLiteral("layout")).SetValue(codigo(cbLayout));
  ZQMestre->FieldByName(QStringLiteral("aceite")).SetValue(codigo(cbAceite));
  // The slip notes are upper case like every other text of the record.
  TField& obs = ZQMestre->FieldByName(QStringLiteral("obsDoBoleto"));
  // Written only when it differs, so notes already in upper case are not set again and empty ones
  // stay null.
  if (!obs.IsNull() && obs.AsString() != obs.AsString().toUpper()) obs.SetAsString(obs.AsString().toUpper());
  // Last, so that the base class gets a record with the combos' codes and the notes already in it.
  TfchBase::BtnOkClick(Sender);
}
