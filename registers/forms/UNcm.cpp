/*
 * Runs the NCM list and the record form that edits an NCM together with its default entry and exit
 * taxes. Carregar reads the tax rows of the current code, points dtoEntrada and dtoSaida at them
 * or at new rows, and fills the two tax panels. BtnOkClick goes the other way: it validates the
 * NCM, reads the panels back into those rows, posts them and then hands over to the base form. A
 * table of column names drives both directions, so loading and saving stay matched.
 */
#include "registers/forms/UNcm.h"

#include "core/UFuncoesBanco.h"
#include "core/Dialogos.h"
#include "core/uHelpers.h"
#include "registers/Blo/Impostos.h"
#include "registers/forms/UPainelAplicar.h"
#include "registers/forms/UProdutosComum.h"
#include "registers/forms/UfrmGerencialProdutos.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using ProdutosComum::CodigoAtual;
using ProdutosComum::SelecionarCodigo;
using Dto::Impostos::TImpostosDto;

TlstNCM::TlstNCM(TQuery* consulta, QSqlDatabase conexao)
    : TlstSimples(consulta, conexao, QStringLiteral("Lista de NCMs"), QStringLiteral("TfchNCM"), QStringLiteral("ncm"),
                  QStringLiteral("codNcm"), QStringLiteral("Cod. NCM"), QStringLiteral("Descrição")) {
  setObjectName(QStringLiteral("lstNCM"));
  btnAjustePosicao =
      FormBase::NovoBotao(lcBotoes, QStringLiteral("btnAjustePosicao"), QStringLiteral("Ajuste por posição"), QString());
  // Index 0 puts the button ahead of those the base class already placed in the bar.
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(0, btnAjustePosicao);
  connect(btnAjustePosicao, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnAjustePosicaoClick(); }); });
}

void TlstNCM::btnAjustePosicaoClick() {
  TfrmAjustePorNCM f(fConexao, this);
  f.exec();
}

namespace {

// The columns of an impostos row and their editors on the entry ("Ent") and exit tabs.
struct TColunaNcm {
  const char* Coluna;  // of impostos
  const char* Campo;   // editor name on the tab (without the "Ent" of the entry tab)
  bool Codigo;         // a combo
};
// Mostrar and Ler both walk this table, so a column added here is loaded and saved on both tabs,
// provided each tab has an editor of that name. The contribution, credit and revenue natures are
// absent because they do not follow the "Ent" naming; Carregar and BtnOkClick handle them by hand.
const TColunaNcm kColunas[] = {
    {"cstICMS", "cstICMS", true},   {"pRedICMS", "pRedICMS", false},     {"pICMS", "pICMS", false},
    {"pAgrICMSST", "pAgrICMSST", false}, {"pRedICMSST", "pRedICMSST", false}, {"pICMSST", "pICMSST", false},
    {"cstPIS", "cstPIS", true},     {"pPIS", "pPIS", false},             {"cstCOFINS", "cstCOFINS", true},
    {"pCOFINS", "pCOFINS", false},  {"cstIPI", "cstIPI", true},          {"pIPI", "pIPI", false}};

// For example, "pICMS" gives "pICMSEnt" on the entry tab and stays "pICMS" on the exit tab.
QString NomeNaAba(const char* campo, bool entrada) {
  return QString::fromLatin1(campo) + (entrada ? QStringLiteral("Ent") : QString());
}

// Matches the column name without regard to case. Null means the row has no such column, and both
// callers then skip that entry.
TBaseField* Campo(TImpostosDto& d, const char* coluna) {
  for (const auto& c : d.Columns())
    if (c.Field->FieldName().compare(QString::fromLatin1(coluna), Qt::CaseInsensitive) == 0) return c.Field;
  return nullptr;
}

// Copies a row into one panel: codes select a combo item, and the other values are written as
// money text with two decimals. An editor the panel lacks is passed over.
void Mostrar(TPainelAplicar* p, TImpostosDto& d, bool entrada) {
  for (const TColunaNcm& c : kColunas) {
    TBaseField* f = Campo(d, c.Coluna);
    if (!f) continue;
    const QString nome = NomeNaAba(c.Campo, entrada);
    if (c.Codigo) {
      if (QComboBox* cb = p->Combo(nome)) SelecionarCodigo(cb, f->GetValue().toString(), -1);
    } else if (QLineEdit* e = p->Texto(nome)) {
      e->setText(MoedaDoBanco(f->GetValue()).ToString(2));
    }
  }
}

// A missing combo or one with no current code yields "-1", so "nothing chosen" is stored as an
// explicit value and not as an empty string.
QString CodigoOuMenosUm(QComboBox* c) {
  const QString v = c ? CodigoAtual(c) : QString();
  return v.isEmpty() ? QStringLiteral("-1") : v;
}

// The reverse of Mostrar: each value goes into its field in SQL form, so the typed text is first
// parsed as currency and then rewritten by ToSQL. A missing combo still stores "-1", whereas a
// missing text editor leaves the field as it was.
void Ler(TPainelAplicar* p, TImpostosDto& d, bool entrada) {
  for (const TColunaNcm& c : kColunas) {
    TBaseField* f = Campo(d, c.Coluna);
    if (!f) continue;
    const QString nome = NomeNaAba(c.Campo, entrada);
    if (c.Codigo) f->SetValueBySQL(CodigoOuMenosUm(p->Combo(nome)));
    else if (QLineEdit* e = p->Texto(nome)) f->SetValueBySQL(TCurrencyHelper::ToSQL(TStrHelper::ToCurrencyDef(e->text())));
  }
}

}  // namespace

TfchNCM::TfchNCM(TDataSource* fonte, QSqlDatabase conexao) : fConexao(conexao) {
  setObjectName(QStringLiteral("fchNCM"));
  setWindowTitle(QStringLiteral("Ficha de NCM"));
  SetDataSource(fonte, QStringLiteral("codNcm"));
  DBENumReg->setVisible(false);
  ColunasGeral = 6;
  dbeCodigo = AddCampo(QStringLiteral("codNcm"), QStringLiteral("Código"), 10);
  // In a Qt mask "0" accepts a digit without requiring it, so up to eight digits fit and shorter
  // codes can be typed; blanks show as "_".
  dbeCodigo->setInputMask(QStringLiteral("00000000;_"));
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 50);
  for (const char* c : {"pMunicipal", "pEstadual", "pNacional", "pInternacional"}) {
    // Skipping the first letter makes the label: "pMunicipal" is captioned "% Municipal".
    TDBEditEx* e = AddCampo(QString::fromLatin1(c), QStringLiteral("% ") + QString::fromLatin1(c + 1), 8);
    e->SetDecimais(2);
    e->SetMaxValue(999.99);
  }
  Entrada = new TPainelAplicar(conexao, this);
  // Must be cleared before the tab is created, because each row checks it while being built; here
  // the taxes are saved with the record and need no "Aplicar" buttons.
  Entrada->Botoes = false;
  Saida = new TPainelAplicar(conexao, this);
  Saida->Botoes = false;
  pcImpostos = new QTabWidget(lgGeral);
  pcImpostos->setObjectName(QStringLiteral("pcImpostos"));
  pcImpostos->addTab(Entrada->CriarAbaEntrada(), QStringLiteral("Impostos de entrada"));
  // True asks for the register variant of the tab, without the pSN, exIPI and codCfop rows.
  pcImpostos->addTab(Saida->CriarAbaSaida(true), QStringLiteral("Impostos de saída"));
  lgGeral->layout()->addWidget(pcImpostos);
}

TfchNCM::~TfchNCM() = default;

void TfchNCM::FormCreate() {
  TfchBase::FormCreate();
  Carregar();
}

void TfchNCM::Carregar() {
  // New rows are put in place first, so both pointers are valid even when the query fails or
  // returns just one of the two operations. This also moves them off the previous list before
  // fLista releases it.
  fNovaEntrada = std::make_unique<TImpostosDto>();
  fNovaSaida = std::make_unique<TImpostosDto>();
  dtoEntrada = fNovaEntrada.get();
  dtoSaida = fNovaSaida.get();
  // With no open query the code is empty, and the lookup runs with that empty code.
  const QString codigo = ZQMestre && ZQMestre->Active() ? ZQMestre->FieldByName(QStringLiteral("codNcm")).AsString() : QString();
  Blo::Impostos::TImpostosBlo blo(fConexao);
  TReturnObjLst<TImpostosDto> r = blo.SelectByNcm(codigo);
  std::shared_ptr<TObjLst<TImpostosDto>> lista(r.Value);
  // dtoEntrada and dtoSaida may point at rows of this list, so it has to live as long as they are
  // used. A shared_ptr<void> still deletes the list with its real type.
  fLista = lista;
  if (r.HasError) {
    Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  if (lista) {
    // If an operation occurs more than once, the last row read wins.
    for (TImpostosDto* d : *lista) {
      if (d->Operacao.Value() == QLatin1String("E")) dtoEntrada = d;
      else if (d->Operacao.Value() == QLatin1String("S")) dtoSaida = d;
    }
  }
  Mostrar(Entrada, *dtoEntrada, true);
  Mostrar(Saida, *dtoSaida, false);
  // A row taken from the list carries "S" here, so an empty operation means the exit row is a new
  // one.
  const bool temSaida = !dtoSaida->Operacao.Value().isEmpty();
  auto natureza = [](QComboBox* c, const QString& v) {
    if (c) SelecionarCodigo(c, v, -1);
  };
  // The four nature combos: first from the entry row, then from the exit row.
  for (TImpostosDto* d : {dtoEntrada, dtoSaida}) {
    if (d == dtoSaida && !temSaida) {
      for (QComboBox* c : {Entrada->Combo(QStringLiteral("natComtribuicaoEstPIS")), Entrada->Combo(QStringLiteral("natComtribuicaoEstCOFINS")),
                           Saida->Combo(QStringLiteral("natCreditoEstPIS")), Saida->Combo(QStringLiteral("natCreditoEstCOFINS"))})
        if (c) c->setCurrentIndex(-1);
      break;
    }
    natureza(Entrada->Combo(QStringLiteral("natComtribuicaoEstPIS")), d->NatComtribuicaoEstPIS.Value());
    natureza(Entrada->Combo(QStringLiteral("natComtribuicaoEstCOFINS")), d->NatComtribuicaoEstCOFINS.Value());
    natureza(Saida->Combo(QStringLiteral("natCreditoEstPIS")), d->NatCreditoEstPIS.Value());
    natureza(Saida->Combo(QStringLiteral("natCreditoEstCOFINS")), d->NatCreditoEstCOFINS.Value());
  }
  if (temSaida) {
    Saida->Texto(QStringLiteral("idNatReceitaPIS"))
        ->setText(QString::number(dtoSaida->IdNatReceitaPIS.Value()) + QStringLiteral(" / ") + dtoSaida->NatReceitaPIS.Value());
    Saida->Texto(QStringLiteral("idNatReceitaCOFINS"))
        ->setText(QString::number(dtoSaida->IdNatReceitaCOFINS.Value()) + QStringLiteral(" / ") +
                  dtoSaida->NatReceitaCOFINS.Value());
  }
}

// Checks the NCM first, then posts the entry row, then the exit row. A refused check or a failed
// post returns at once, and the form stays without the base class's OK handling.
void TfchNCM::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  // Takes the focus out of the edit being typed in, so its leave handling runs before Gravar
  // collects the fields.
  BtnOk->setFocus();
  Campos->Gravar();
  const QString codigo = ZQMestre->FieldByName(QStringLiteral("codNcm")).AsString().trimmed();
  if (codigo.isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe o código do NCM."), dbeCodigo, MB::ICONWARNING);
    return;
  }
  if (ZQMestre->FieldByName(QStringLiteral("descricao")).AsString().trimmed().isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Informe a descrição."), dbeDescricao, MB::ICONWARNING);
    return;
  }
  Blo::Impostos::TImpostosBlo blo(fConexao);
  // Points the business object at one row and posts it, showing the message on failure; the result
  // tells the caller whether to go on.
  auto postar = [&](TImpostosDto& d) {
    blo.SetDto(&d);
    const TReturnBoolean r = blo.Post();
    if (r.HasError) Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONWARNING);
    return !r.HasError;
  };
  // The ICMS CST decides whether a tab counts as filled in: with none selected its row is neither
  // read nor posted, whatever the other editors hold.
  if (Entrada->Combo(QStringLiteral("cstICMSEnt"))->currentIndex() >= 0) {
    Ler(Entrada, *dtoEntrada, true);
    dtoEntrada->CodNcm.SetValue(codigo);
    dtoEntrada->Operacao.SetValue(QStringLiteral("E"));
    dtoEntrada->NatComtribuicaoEstPIS.SetValue(CodigoOuMenosUm(Entrada->Combo(QStringLiteral("natComtribuicaoEstPIS"))));
    dtoEntrada->NatComtribuicaoEstCOFINS.SetValue(CodigoOuMenosUm(Entrada->Combo(QStringLiteral("natComtribuicaoEstCOFINS"))));
    // The credit natures sit on the exit tab and the contribution natures on the entry tab, yet
    // each row stores all four, so both panels are read for either row.
    dtoEntrada->NatCreditoEstPIS.SetValue(CodigoOuMenosUm(Saida->Combo(QStringLiteral("natCreditoEstPIS"))));
    dtoEntrada->NatCreditoEstCOFINS.SetValue(CodigoOuMenosUm(Saida->Combo(QStringLiteral("natCreditoEstCOFINS"))));
    if (!postar(*dtoEntrada)) return;
  }
  if (Saida->Combo(QStringLiteral("cstICMS"))->currentIndex() >= 0) {
    Ler(Saida, *dtoSaida, false);
    dtoSaida->CodNcm.SetValue(codigo);
    dtoSaida->Operacao.SetValue(QStringLiteral("S"));
    QString id, nat;
    // The editor shows the pair as one text, such as "12 / 101"; Valores splits it into the id and
    // the nature, undoing the join made in Carregar.
    Saida->Valores(QStringLiteral("idNatReceitaPIS"), id, nat);
    dtoSaida->IdNatReceitaPIS.SetValue(TStrHelper::ToIntegerDef(id));
    dtoSaida->NatReceitaPIS.SetValue(nat);
    Saida->Valores(QStringLiteral("idNatReceitaCOFINS"), id, nat);
    dtoSaida->IdNatReceitaCOFINS.SetValue(TStrHelper::ToIntegerDef(id));
    dtoSaida->NatReceitaCOFINS.SetValue(nat);
    dtoSaida->NatCreditoEstPIS.SetValue(CodigoOuMenosUm(Saida->Combo(QStringLiteral("natCreditoEstPIS"))));
    dtoSaida->NatCreditoEstCOFINS.SetValue(CodigoOuMenosUm(Saida->Combo(QStringLiteral("natCreditoEstCOFINS"))));
    dtoSaida->NatComtribuicaoEstPIS.SetValue(CodigoOuMenosUm(Entrada->Combo(QStringLiteral("natComtribuicaoEstPIS"))));
    dtoSaida->NatComtribuicaoEstCOFINS.SetValue(CodigoOuMenosUm(Entrada->Combo(QStringLiteral("natComtribuicaoEstCOFINS"))));
    if (!postar(*dtoSaida)) return;
  }
  // Comes last so that the base form's OK step runs just when the needed tax rows were posted
  // without error.
  TfchBase::BtnOkClick(Sender);
}
