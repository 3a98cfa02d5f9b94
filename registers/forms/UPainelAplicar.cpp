/*
 * Builds tabs of product tax and general fields, one labelled editor per column, for forms that
 * either apply columns one at a time or save them all together. Linha creates each row and
 * registers its editor under the column name, which is how Texto, Combo and Valores find it later.
 * An "Aplicar" button reports its column through OnAplicar, while the Escolher methods fill
 * read-only editors from a search. Botoes must therefore be set before a tab is created.
 */
#include "registers/forms/UPainelAplicar.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uHelpers.h"
#include "registers/UCst.h"
#include "registers/forms/UProdutosComum.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using ProdutosComum::CodigoAtual;
using ProdutosComum::ColunaAplicar;
using ProdutosComum::ConsultaCEST;
using ProdutosComum::ConsultaCFOP;
using ProdutosComum::ConsultaNatReceita;
using ProdutosComum::ConsultaNCM;
using ProdutosComum::Escolher;
using ProdutosComum::Preencher;
using ProdutosComum::TColunaAplicar;
using ProdutosComum::TFormaValor;
using ProdutosComum::Unidades;

// Being a child of the form, the panel is destroyed with it and needs no delete of its own.
TPainelAplicar::TPainelAplicar(QSqlDatabase conexao, QWidget* form) : QObject(form), fConexao(conexao), fForm(form) {}

// The cast gives null when the column's editor is of another kind, so asking for both Texto and
// Combo tells them apart.
QLineEdit* TPainelAplicar::Texto(const QString& coluna) const { return qobject_cast<QLineEdit*>(Editor(coluna)); }
QComboBox* TPainelAplicar::Combo(const QString& coluna) const { return qobject_cast<QComboBox*>(Editor(coluna)); }

// Adds one row at r and moves r to the next, so callers just list rows in display order. Columns 0
// and 1 take the label and the editor; column 2 is left for Picker and column 3 takes the
// "Aplicar" button.
void TPainelAplicar::Linha(QWidget* aba, int& r, const QString& rotulo, const QString& coluna, TTipo tipo,
                           const QStringList& itens, int decimais, double maximo) {
  // The cast is unchecked: the tab must already have a QGridLayout, which the CriarAba methods
  // install before their first row.
  auto* g = static_cast<QGridLayout*>(aba->layout());
  g->addWidget(new QLabel(rotulo, aba), r, 0);
  QWidget* editor = nullptr;
  if (tipo == TTipo::Combo) {
    auto* c = new TComboBoxEx2(aba);
    c->setObjectName(QStringLiteral("cb") + coluna);
    c->setMinimumWidth(380);
    Preencher(c, itens);
    editor = c;
  } else {
    auto* e = new TEditEx(aba);
    e->setObjectName(QStringLiteral("edt") + coluna);
    if (tipo == TTipo::Numero) {
      e->SetNumerico(true);
      e->SetDecimais(decimais);
      e->SetMaxValue(maximo);
      // Numbers start at "0", so an untouched editor still holds a numeric value.
      e->setText(QStringLiteral("0"));
      e->setMaximumWidth(120);
    } else if (tipo == TTipo::Escolha) {
      // Typing is blocked because the value has to come from a search; code can still set the
      // text.
      e->SetReadOnlyEx(true);
      e->setMaximumWidth(160);
    }
    editor = e;
  }
  g->addWidget(editor, r, 1);
  // The key is the bare column name, without the "cb" or "edt" prefix of the object name. Names
  // must be unique within a panel, since inserting the same key again would replace the earlier
  // editor.
  fEditores.insert(coluna, editor);
  if (!Botoes) {
    ++r;
    return;
  }
  auto* b = FormBase::NovoBotao(aba, QStringLiteral("btnAplicar") + coluna, QStringLiteral("Aplicar"), QString());
  g->addWidget(b, r, 3);
  fBotoes.insert(coluna, b);
  connect(b, &QPushButton::clicked, this, [this, coluna] {
    FormBase::Protegido([this, coluna] {
      // OnAplicar is looked up at click time, so it may be assigned after the tabs are built;
      // while it is empty a click does nothing.
      if (OnAplicar) OnAplicar(coluna);
    });
  });
  ++r;
}

// Places a search button in column 2 of row r and ties it to the given member function. Linha has
// already advanced the counter, so callers pass r - 1: the NCM row is built at 0, r becomes 1, and
// its button goes to row 0.
QPushButton* TPainelAplicar::Picker(QWidget* aba, int r, const QString& coluna, void (TPainelAplicar::*h)()) {
  auto* b = ProdutosComum::BotaoPesquisa(aba, QStringLiteral("btnEscolher") + coluna);
  static_cast<QGridLayout*>(aba->layout())->addWidget(b, r, 2);
  connect(b, &QPushButton::clicked, this, [this, h] { FormBase::Protegido([this, h] { (this->*h)(); }); });
  return b;
}

QWidget* TPainelAplicar::CriarAbaGeral() {
  auto* aba = new QWidget(fForm);
  auto* g = new QGridLayout(aba);
  int r = 0;
  Linha(aba, r, QStringLiteral("NCM"), QStringLiteral("ncm"), TTipo::Escolha);
  Picker(aba, r - 1, QStringLiteral("ncm"), &TPainelAplicar::EscolherNCM);
  Linha(aba, r, QStringLiteral("CEST"), QStringLiteral("cest"), TTipo::Escolha);
  Picker(aba, r - 1, QStringLiteral("cest"), &TPainelAplicar::EscolherCEST);
  // The limit follows the decimals: two places go up to 99999.99, while the minimum stock below
  // takes four, up to 99999.9999.
  Linha(aba, r, QStringLiteral("% Valor Compra"), QStringLiteral("valCompra"), TTipo::Numero, {}, 2, 99999.99);
  Linha(aba, r, QStringLiteral("% Valor Venda"), QStringLiteral("valVenda"), TTipo::Numero, {}, 2, 99999.99);
  Linha(aba, r, QStringLiteral("I.A.T."), QStringLiteral("IAT"), TTipo::Combo,
        {QStringLiteral("[A] Arredondamento"), QStringLiteral("[T] Truncamento")});
  Linha(aba, r, QStringLiteral("Produção"), QStringLiteral("tpManufatura"), TTipo::Combo,
        {QStringLiteral("[P] Própria"), QStringLiteral("[T] Terceiros")});
  Linha(aba, r, QStringLiteral("Estoq. Min"), QStringLiteral("EstoqueMin"), TTipo::Numero, {}, 4, 99999.9999);
  Linha(aba, r, QStringLiteral("Unidade"), QStringLiteral("un"), TTipo::Combo, Unidades());
  // Row r is the empty one after the last field and column 4 lies beyond the buttons; giving them
  // the stretch keeps the fields together at the top left.
  g->setRowStretch(r, 1);
  g->setColumnStretch(4, 1);
  return aba;
}

// Most columns here carry the "Ent" suffix that sets them apart from their exit counterparts. The
// two contribution natures do not, so they must be looked up by their plain names.
QWidget* TPainelAplicar::CriarAbaEntrada() {
  auto* aba = new QWidget(fForm);
  auto* g = new QGridLayout(aba);
  int r = 0;
  Linha(aba, r, QStringLiteral("CST ICMS"), QStringLiteral("cstICMSEnt"), TTipo::Combo, TCst::Icms());
  Linha(aba, r, QStringLiteral("% Redução"), QStringLiteral("pRedICMSEnt"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("% ICMS"), QStringLiteral("pICMSEnt"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("% Redução ST"), QStringLiteral("pRedICMSSTEnt"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("% Agregação ST"), QStringLiteral("pAgrICMSSTEnt"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("% ICMS ST"), QStringLiteral("pICMSSTEnt"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("CST PIS"), QStringLiteral("cstPISEnt"), TTipo::Combo, TCst::PisCofinsEntrada());
  Linha(aba, r, QStringLiteral("% PIS"), QStringLiteral("pPISEnt"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("CST COFINS"), QStringLiteral("cstCOFINSEnt"), TTipo::Combo, TCst::PisCofinsEntrada());
  Linha(aba, r, QStringLiteral("% COFINS"), QStringLiteral("pCOFINSEnt"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("Nat. Contribuição Est. PIS"), QStringLiteral("natComtribuicaoEstPIS"), TTipo::Combo,
        TCst::CodigoContribuicao());
  Linha(aba, r, QStringLiteral("Nat. Contribuição Est. COFINS"), QStringLiteral("natComtribuicaoEstCOFINS"), TTipo::Combo,
        TCst::CodigoContribuicao());
  Linha(aba, r, QStringLiteral("CST IPI"), QStringLiteral("cstIPIEnt"), TTipo::Combo, TCst::IpiEntrada());
  Linha(aba, r, QStringLiteral("% IPI"), QStringLiteral("pIPIEnt"), TTipo::Numero);
  g->setRowStretch(r, 1);
  g->setColumnStretch(4, 1);
  return aba;
}

// With registro true the rows for pSN, exIPI and codCfop are left out, and looking those columns
// up on such a panel finds no editor.
QWidget* TPainelAplicar::CriarAbaSaida(bool registro) {
  auto* aba = new QWidget(fForm);
  auto* g = new QGridLayout(aba);
  int r = 0;
  Linha(aba, r, QStringLiteral("CST ICMS"), QStringLiteral("cstICMS"), TTipo::Combo, TCst::Icms());
  Linha(aba, r, QStringLiteral("% Redução"), QStringLiteral("pRedICMS"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("% ICMS"), QStringLiteral("pICMS"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("% Redução ST"), QStringLiteral("pRedICMSST"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("% Agregação ST"), QStringLiteral("pAgrICMSST"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("% ICMS ST"), QStringLiteral("pICMSST"), TTipo::Numero);
  if (!registro) {
    Linha(aba, r, QStringLiteral("Simples Nacional"), QStringLiteral("pSN"), TTipo::Numero);
    // The Simples Nacional rate can be edited unless the company's CRT is 3. The button is tested
    // first because it does not exist when Botoes is off.
    const bool simples = Empresa.CRT != 3;
    Editor(QStringLiteral("pSN"))->setEnabled(simples);
    if (QPushButton* b = Botao(QStringLiteral("pSN"))) b->setEnabled(simples);
  }
  Linha(aba, r, QStringLiteral("CST PIS"), QStringLiteral("cstPIS"), TTipo::Combo, TCst::PisCofinsSaida());
  Linha(aba, r, QStringLiteral("% PIS"), QStringLiteral("pPIS"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("Cód. Fiscal/Nat Rec. PIS"), QStringLiteral("idNatReceitaPIS"), TTipo::Escolha);
  Picker(aba, r - 1, QStringLiteral("idNatReceitaPIS"), &TPainelAplicar::EscolherNatPIS);
  Linha(aba, r, QStringLiteral("CST COFINS"), QStringLiteral("cstCOFINS"), TTipo::Combo, TCst::PisCofinsSaida());
  Linha(aba, r, QStringLiteral("% COFINS"), QStringLiteral("pCOFINS"), TTipo::Numero);
  Linha(aba, r, QStringLiteral("C. Fiscal/Nat Rec. COFINS"), QStringLiteral("idNatReceitaCOFINS"), TTipo::Escolha);
  Picker(aba, r - 1, QStringLiteral("idNatReceitaCOFINS"), &TPainelAplicar::EscolherNatCOFINS);
  Linha(aba, r, QStringLiteral("Nat. Crédito Estorno PIS"), QStringLiteral("natCreditoEstPIS"), TTipo::Combo,
        TCst::CodigoCredito());
  Linha(aba, r, QStringLiteral("Nat. Crédito Estorno COFINS"), QStringLiteral("natCreditoEstCOFINS"), TTipo::Combo,
        TCst::CodigoCredito());
  Linha(aba, r, QStringLiteral("CST IPI"), QStringLiteral("cstIPI"), TTipo::Combo, TCst::IpiSaida());
  Linha(aba, r, QStringLiteral("% IPI"), QStringLiteral("pIPI"), TTipo::Numero);
  if (!registro) {
    Linha(aba, r, QStringLiteral("Ex. IPI"), QStringLiteral("exIPI"), TTipo::Texto);
    Linha(aba, r, QStringLiteral("CFOP"), QStringLiteral("codCfop"), TTipo::Escolha);
    Picker(aba, r - 1, QStringLiteral("codCfop"), &TPainelAplicar::EscolherCFOP);
  }
  g->setRowStretch(r, 1);
  g->setColumnStretch(4, 1);
  return aba;
}

// Gives a column's value as text: the selected code of a combo, or the content of an edit. Columns
// of the Par form are split at the first slash, so "12 / 101" gives "12" and "101"; without a
// slash valor2 stays empty. An unknown column gives two empty strings.
void TPainelAplicar::Valores(const QString& coluna, QString& valor, QString& valor2) const {
  valor2.clear();
  if (QComboBox* c = Combo(coluna)) {
    valor = CodigoAtual(c);
    return;
  }
  QLineEdit* e = Texto(coluna);
  valor = e ? e->text() : QString();
  if (const TColunaAplicar* c = ColunaAplicar(coluna); c && c->Forma == TFormaValor::Par) {
    // The fiscal code is shown as "code / nature".
    valor2 = valor.section(QLatin1Char('/'), 1).trimmed();
    valor = valor.section(QLatin1Char('/'), 0, 0).trimmed();
  }
}

void TPainelAplicar::EscolherNCM() {
  QVariantMap l;
  // The row comes back keyed by the column titles of the search, so this key must match the title
  // in the query. If nothing is chosen the editor keeps its text.
  if (Escolher(fForm, fConexao, ConsultaNCM(), l)) Texto(QStringLiteral("ncm"))->setText(l.value(QStringLiteral("NCM")).toString());
}

void TPainelAplicar::EscolherCEST() {
  QLineEdit* ncm = Texto(QStringLiteral("ncm"));
  // The CEST search is narrowed by the NCM, so one must be chosen first; otherwise the user is
  // told and no search opens.
  if (!ncm || ncm->text().isEmpty()) {
    Mensagem(QStringLiteral("Selecione o NCM referência para o CEST."), fForm->windowTitle(), MB::OK | MB::ICONINFORMATION);
    if (QPushButton* b = Botao(QStringLiteral("ncm"))) TWinControlHelper::SafeSetFocus(static_cast<QWidget*>(b));
    return;
  }
  QVariantMap l;
  if (Escolher(fForm, fConexao, ConsultaCEST(ncm->text()), l))
    Texto(QStringLiteral("cest"))->setText(l.value(QStringLiteral("CEST")).toString());
}

void TPainelAplicar::EscolherCFOP() {
  QVariantMap l;
  if (Escolher(fForm, fConexao, ConsultaCFOP(fConexao), l))
    Texto(QStringLiteral("codCfop"))->setText(l.value(QStringLiteral("CFOP")).toString());
}

void TPainelAplicar::EscolherNatPIS() {
  QVariantMap l;
  // The PIS CST selected at this moment filters the list. Changing the CST afterwards does not
  // clear a nature already chosen.
  if (Escolher(fForm, fConexao, ConsultaNatReceita(CodigoAtual(Combo(QStringLiteral("cstPIS")))), l))
    Texto(QStringLiteral("idNatReceitaPIS"))
        ->setText(l.value(QStringLiteral("Cód. Fiscal")).toString() + QStringLiteral(" / ") +
                  l.value(QStringLiteral("Cód. Natureza da Receita")).toString());
}

void TPainelAplicar::EscolherNatCOFINS() {
  QVariantMap l;
  // Same steps as for PIS, but filtered by the COFINS CST, so the two natures are chosen
  // independently.
  if (Escolher(fForm, fConexao, ConsultaNatReceita(CodigoAtual(Combo(QStringLiteral("cstCOFINS")))), l))
    Texto(QStringLiteral("idNatReceitaCOFINS"))
        ->setText(l.value(QStringLiteral("Cód. Fiscal")).toString() + QStringLiteral(" / ") +
                  l.value(QStringLiteral("Cód. Natureza da Receita")).toString());
}
