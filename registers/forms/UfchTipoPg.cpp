/*
 * Runs the record form for payment types: three edits bound to the data source by AddCampo and
 * three drop-downs that are carried to and from the dataset by hand. The constructor builds the
 * widgets, FormCreate fills the drop-down lists, FormShow positions them from the current record,
 * and BtnOkClick checks the record and writes the chosen codes before handing over to the base
 * class. The lists must be filled before a code can be looked up in them, so FormCreate has to run
 * ahead of FormShow.
 */
#include "registers/forms/UfchTipoPg.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

TComboBoxEx2* NovaEscolha(QWidget* pai, const QString& nome) {
  auto* c = new TComboBoxEx2(pai);
  c->setObjectName(nome);
  c->setMinimumWidth(220);
  return c;
}

}  // namespace

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid.
const QStringList& TfchTipoPg::ItensTPag() {
  static const QStringList itens = {
      QStringLiteral("[01] Dinheiro"),         QStringLiteral("[02] Cheque"),
      QStringLiteral("[03] Cartão de Crédito"), QStringLiteral("[04] Cartão de Débito"),
      QStringLiteral("[05] Crédito Loja"),     QStringLiteral("[10] Vale Alimentação"),
      QStringLiteral("[11] Vale Refeição"),    QStringLiteral("[12] Vale Presente"),
      QStringLiteral("[13] Vale Combustível"), QStringLiteral("[99] Outros")};
  return itens;
}

TfchTipoPg::TfchTipoPg(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de Formas de Pgto."));
  setProperty("GrupoAcesso", QStringLiteral("Formas de Pgto."));
  SetDataSource(fonte, QStringLiteral("idTipoPg"));
  dbeCodigo = AddCampo(QStringLiteral("codTipoPg"), QStringLiteral("Cód. Pgto."), 4);
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 30);
  dbeTaxa = AddCampo(QStringLiteral("taxa"), QStringLiteral("Taxa"), 8);
  dbeTaxa->SetMaxValue(999.99);

  auto* escolhas = new QWidget(lgGeral);
  auto* g = new QGridLayout(escolhas);
  g->setContentsMargins(0, 0, 0, 0);
  cbFinanceira = NovaEscolha(escolhas, QStringLiteral("cbFinanceira"));
  cbParcelado = NovaEscolha(escolhas, QStringLiteral("cbParcelado"));
  cbTPag = NovaEscolha(escolhas, QStringLiteral("cbTPag"));
  const QStringList rotulos = {QStringLiteral("Financeira"), QStringLiteral("Parcelado"),
                               QStringLiteral("Pag. NFCe/CFe")};
  const QList<TComboBoxEx2*> combos = {cbFinanceira, cbParcelado, cbTPag};
  // rotulos and combos run in parallel: entry i of both goes to grid column i, so another
  // drop-down needs an entry in each and a higher limit here.
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(rotulos[i], escolhas);
    l->setBuddy(combos[i]);
    g->addWidget(l, 0, i);
    g->addWidget(combos[i], 1, i);
  }
  lgGeral->layout()->addWidget(escolhas);
}

void TfchTipoPg::FormCreate() {
  TfchBase::FormCreate();
  // Without a master dataset there is no connection to query, and the lists stay empty.
  if (!ZQMestre) return;
  cbFinanceira->clear();
  cbFinanceira->addItems(MontarListaSQL(ZQMestre->Connection(),
                                        QStringLiteral("SELECT idPessoa, razaoSocial FROM pessoas "
                                                       "WHERE tpFinanceira = \"S\" ORDER BY idPessoa"),
                                        QStringLiteral("razaoSocial"), QStringLiteral("Sem Financeira"),
                                        QStringLiteral("idPessoa")));
  cbParcelado->clear();
  cbParcelado->addItems({QStringLiteral("[S] SIM"), QStringLiteral("[N] NÃO")});
  cbTPag->clear();
  cbTPag->addItems(ItensTPag());
}

void TfchTipoPg::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre) return;
  const TField& pessoa = ZQMestre->FieldByName(QStringLiteral("idPessoa"));
  // A null idPessoa is looked up as an empty code with position 0, the one BtnOkClick reads as "no
  // finance company".
  cbFinanceira->SetIndexByCode(pessoa.IsNull() ? QVariant(QString()) : QVariant(pessoa.AsString()), 0);
  const QString parcelado = ZQMestre->FieldByName(QStringLiteral("parcelado")).AsString();
  // An empty value counts as "N"; position 1 is "[N] NÃO" in the order FormCreate adds the items.
  cbParcelado->SetIndexByCode(parcelado.isEmpty() ? QStringLiteral("N") : parcelado, 1);
  // tPag is stored as an integer, so 1 must become "01" again to match "[01] Dinheiro"; 10 already
  // has two digits.
  const QString tPag = PreencherEsquerda(ZQMestre->FieldByName(QStringLiteral("tPag")).AsString(), QStringLiteral("0"), 2);
  cbTPag->SetIndexByCode(tPag, 0);
}

void TfchTipoPg::BtnOkClick(QObject* Sender) {
  // The checks below read the dataset and not the edits, so this call has to come before them.
  Campos->Gravar();
  if (!ZQMestre) return;
  if (ZQMestre->FieldByName(QStringLiteral("codTipoPg")).AsString().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe o Cód. Pgto."), dbeCodigo, MB::ICONERROR);
    return;
  }
  if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe a Descrição."), dbeDescricao, MB::ICONERROR);
    return;
  }
  // Without a finance company the shop finances the sale itself: no fee,
  // and "Parcelado" is what the user chose (the shop's own instalments).
  if (cbFinanceira->currentIndex() <= 0) {
    // Index 0 and -1 (nothing selected) both end here. Currency() is zero, so a fee typed earlier
    // does not stay on a type without a finance company.
    ZQMestre->FieldByName(QStringLiteral("idPessoa")).Clear();
    ZQMestre->FieldByName(QStringLiteral("taxa")).SetAsCurrency(Currency());
  } else {
    ZQMestre->FieldByName(QStringLiteral("idPessoa")).SetAsInteger(cbFinanceira->GetCode().toInt());
  }
  ZQMestre->FieldByName(QStringLiteral("parcelado")).SetAsString(cbParcelado->GetCode().toString());
  ZQMestre->FieldByName(QStringLiteral("tPag")).SetAsInteger(cbTPag->GetCode().toInt());
  // Comes last, because the base class must find the drop-down values already in the dataset; the
  // refusals above return without reaching it.
  TfchBase::BtnOkClick(Sender);
}
