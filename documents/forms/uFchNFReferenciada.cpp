/*
 * Edits one referenced document of a stock movement and shows the fields of its kind. The kind in
 * cbTipo, 1 to 5, decides which group cbTipoChange shows and which columns BtnOkClick clears
 * before the base class handles the click. The editors are bound to their columns through Campos;
 * cbTipo and cbUF are not, so FormCreate loads them from the record and BtnOkClick writes them
 * back.
 */
#include "documents/forms/uFchNFReferenciada.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "stock/forms/UTelasComum.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
namespace {

// An empty codigo takes padrao, which is also the fallback handed to the search. A padrao of -1
// leaves nothing selected.
void SelecionarNaLista(QComboBox* c, const QString& codigo, int padrao) {
  QStringList itens;
  for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
  c->setCurrentIndex(codigo.isEmpty() ? padrao : IndiceDoCodigo(itens, codigo, padrao, false));
}

// The bracketed numbers are stored in the column tipo and compared in cbTipoChange and BtnOkClick,
// so they must not be renumbered. The text after them also serves as a group title.
const QStringList& ItensTipoReferencia() {
  static const QStringList l = {QStringLiteral("[1] NF-e"), QStringLiteral("[2] NF (NF1, NFVC)"), QStringLiteral("[3] CF"),
                                QStringLiteral("[4] NFC-e"), QStringLiteral("[5] CF-e")};
  return l;
}

}  // namespace

TfchNFReferenciada::TfchNFReferenciada(TDataSource* referencias, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("fchNFReferenciada"));
  setWindowTitle(QStringLiteral("NF. Referenciada"));
  setProperty("GrupoAcesso", QStringLiteral("Movimentação do Estoque"));
  SetDataSource(referencias, QStringLiteral("idNotasReferenciadas"));
  auto* raiz = qobject_cast<QGridLayout*>(lgGeral->layout());
  cbTipo = new TComboBoxEx2(lgGeral);
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  cbTipo->setMinimumWidth(200);
  raiz->addWidget(TelasMovimento::Rotulado(lgGeral, QStringLiteral("Tipo"), cbTipo), 0, 0, Qt::AlignLeft | Qt::AlignTop);
  // g is a reference because the lambda fills the member pointers gbNFe, gbNF and gbCupom.
  auto grupo = [this, raiz](QGroupBox*& g, const QString& titulo, int linha) {
    g = new QGroupBox(titulo, lgGeral);
    raiz->addWidget(g, linha, 0, 1, 3);
    auto* l = new QGridLayout(g);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
  };
  // Creates an editor named "dbe" plus the column and binds it to that column. largura counts
  // average characters: 46 of them at 7 pixels, plus 16, give a minimum width of 338.
  auto editor = [this](QWidget* pai, QGridLayout* l, int c, const char* campo, const QString& rotulo, int largura) {
    auto* e = new TDBEditEx(pai);
    e->setObjectName(QStringLiteral("dbe") + QLatin1String(campo));
    e->setMinimumWidth(largura * e->fontMetrics().averageCharWidth() + 16);
    // textEdited does not fire for setText, so the change to upper case does not trigger itself.
    // setText moves the cursor to the end, hence the saved position.
    connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
      if (t != t.toUpper()) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
      }
    });
    l->addWidget(TelasMovimento::Rotulado(pai, rotulo, e), 0, c);
    Campos->Ligar(e, QString::fromLatin1(campo));
    return e;
  };
  QGridLayout* ln = grupo(gbNFe, QStringLiteral("NF-e"), 1);
  dbeRefNFe = editor(gbNFe, ln, 0, "refNFe", QStringLiteral("Chave NFe"), 46);
  // Finds the caption through the widget that holds both it and the editor, so cbTipoChange can
  // rewrite it.
  lbChave = dbeRefNFe->parentWidget()->findChild<QLabel*>();
  QGridLayout* lf = grupo(gbNF, QStringLiteral("NF 1, NF 1A, NFVC"), 2);
  editor(gbNF, lf, 0, "CNPJ", QStringLiteral("CNPJ"), 16);
  editor(gbNF, lf, 1, "nNF", QStringLiteral("Núm. NF"), 9);
  cbUF = new TComboBoxEx2(gbNF);
  cbUF->setObjectName(QStringLiteral("cbUF"));
  lf->addWidget(TelasMovimento::Rotulado(gbNF, QStringLiteral("UF"), cbUF), 0, 2);
  editor(gbNF, lf, 3, "modelo", QStringLiteral("Modelo"), 4);
  editor(gbNF, lf, 4, "dtEmissao", QStringLiteral("Dt. Emissão"), 10);
  editor(gbNF, lf, 5, "serie", QStringLiteral("Série"), 4);
  QGridLayout* lc = grupo(gbCupom, QStringLiteral("Cupom Fiscal"), 3);
  editor(gbCupom, lc, 0, "nECF", QStringLiteral("Núm ECF"), 5);
  editor(gbCupom, lc, 1, "nCOO", QStringLiteral("COO"), 8);
  // Built by hand because modelo already has an editor in the NF group, and the helper would give
  // this one the same object name. Both are bound to the same column.
  auto* modeloCupom = new TDBEditEx(gbCupom);
  modeloCupom->setObjectName(QStringLiteral("dbemodeloCupom"));
  lc->addWidget(TelasMovimento::Rotulado(gbCupom, QStringLiteral("Modelo"), modeloCupom), 0, 2);
  Campos->Ligar(modeloCupom, QStringLiteral("modelo"));
  // Connected last, since the handler uses the three groups and lbChave.
  connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { cbTipoChange(); });
}

// "[4] NFC-e" gives 4. A text without a number gives 0, for which cbTipoChange hides all three
// groups and BtnOkClick clears nothing.
int TfchNFReferenciada::Tipo() const {
  bool ok = false;
  const int t = CodigoEntreColchetes(cbTipo->currentText()).toInt(&ok);
  return ok ? t : 0;
}

void TfchNFReferenciada::FormCreate() {
  TfchBase::FormCreate();
  TelasMovimento::PreencherCombo(cbTipo, ItensTipoReferencia(), -1);
  if (ZQMestre) SelecionarNaLista(cbTipo, ZQMestre->FieldByName(QStringLiteral("tipo")).AsString(), 0);
  if (cbTipo->currentIndex() < 0) cbTipo->setCurrentIndex(0);
  // Called directly as well, because a combo whose index did not change sends no signal and the
  // groups would not be set.
  cbTipoChange();
  QStringList estados;
  QSqlQuery q(fConexao);
  // The state's code is taken from the first two digits of its lowest city code: 3550308 with uf
  // SP gives "[35] SP".
  ExecutarSQLPreparado(q, QStringLiteral("SELECT LEFT(MIN(codCidade), 2), uf FROM cidades GROUP BY uf ORDER BY uf"));
  while (q.next()) estados << QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString();
  TelasMovimento::PreencherCombo(cbUF, estados, -1);
  // Unlike the kind, a missing state stays unselected, and BtnOkClick then stores null.
  if (ZQMestre) SelecionarNaLista(cbUF, ZQMestre->FieldByName(QStringLiteral("cUF")).AsString(), -1);
}

void TfchNFReferenciada::cbTipoChange() {
  const int t = Tipo();
  const bool eletronico = t == 1 || t == 4 || t == 5;
  gbNFe->setVisible(eletronico);
  gbNF->setVisible(t == 2);
  gbCupom->setVisible(t == 3);
  if (eletronico) {
    // Kinds 1, 4 and 5 share this group, so its texts follow the choice: "[5] CF-e" gives the
    // title "CF-e" and the caption "Chave CF-e".
    const QString titulo = DescricaoDoItem(cbTipo->currentText(), 0);
    gbNFe->setTitle(titulo);
    lbChave->setText(QStringLiteral("Chave ") + titulo);
  }
}

void TfchNFReferenciada::BtnOkClick(QObject* Sender) {
  if (!ZQMestre || !TelasMovimento::Editando(ZQMestre)) return TfchBase::BtnOkClick(Sender);
  // The editors are written first; done after the clearing below, this would put the text of
  // hidden boxes back into the record.
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  TQuery* mov = q.MasterSource() ? q.MasterSource()->DataSet() : nullptr;
  // A reference without a movement takes the id of the master record; an id already present is
  // kept.
  if (q.FieldByName(QStringLiteral("idMovimentacao")).IsNull() && mov)
    q.FieldByName(QStringLiteral("idMovimentacao")).SetValue(mov->FieldByName(QStringLiteral("idMovimentacao")).Value());
  const int t = Tipo();
  q.FieldByName(QStringLiteral("tipo")).SetValue(t);
  const QString uf = cbUF->currentIndex() < 0 ? QString() : CodigoEntreColchetes(cbUF->currentText());
  q.FieldByName(QStringLiteral("cUF")).SetValue(uf.isEmpty() ? QVariant() : QVariant(uf));
  QStringList limpar;
  if (t == 1 || t == 4 || t == 5)
    limpar = {QStringLiteral("cUF"), QStringLiteral("dtEmissao"), QStringLiteral("CNPJ"), QStringLiteral("modelo"),
              QStringLiteral("serie"), QStringLiteral("nNF"), QStringLiteral("nECF"), QStringLiteral("nCOO")};
  else if (t == 2)
    limpar = {QStringLiteral("refNFe"), QStringLiteral("nECF"), QStringLiteral("nCOO")};
  else if (t == 3)
    limpar = {QStringLiteral("refNFe"), QStringLiteral("cUF"), QStringLiteral("dtEmissao"), QStringLiteral("CNPJ"),
              QStringLiteral("serie"), QStringLiteral("nNF")};
  // Without this, a record changed from kind 2 to kind 1 would keep its old NF number beside the
  // access key. Kind 3 keeps modelo, which the coupon group also edits.
  for (const QString& c : limpar) q.FieldByName(c).Clear();
  // Brings the editors in line with the cleared columns before the base class takes over.
  Campos->Mostrar();
  TfchBase::BtnOkClick(Sender);
}
