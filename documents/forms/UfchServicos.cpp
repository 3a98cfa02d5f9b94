/*
 * Edits one service line and its taxes on a form bound to the item dataset. A field table builds
 * the editors, and leaving a quantity, price or rate editor runs Calcular, which works from the
 * record and writes the results back to it. The product lookup fills the record from a chosen row
 * and ends in that same calculation. PosicionarCombos loads the combos from the record, and
 * ValidarItem stores their codes and checks the line before the base class saves it.
 */
#include "documents/forms/UfchServicos.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "documents/forms/UServicosComum.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// One row per editor: dataset field, caption, width and whether typing is blocked. The caption is
// converted with fromUtf8 because it holds accents, the field name with fromLatin1.
struct TCampoItem {
  const char* campo;
  const char* rotulo;
  int largura;
  bool somenteLeitura;
};
// The order here is the order in which the editors are created. The rows marked true are filled by
// the lookup or by Calcular. The "nome" row must stay, because the constructor hangs btnServico
// beside that editor.
const TCampoItem kCamposItem[] = {
    {"nome", "Serviço", 40, true},          {"atividade", "Atividade", 10, false},
    {"codigoISS", "Cód. ISS", 8, true},      {"qtde", "Quantidade", 10, false},
    {"valUn", "Val. UN", 12, false},         {"vSubTotal", "Sub total", 12, true},
    {"deducoes", "Deduções", 12, false},     {"descCondicional", "D. Condicional", 12, false},
    {"descIncondicional", "D. Incondicional", 12, false}, {"outrasRetencoes", "Out. Retenções", 12, false},
    {"vTotal", "Val. Total", 12, true},      {"bcISS", "BC ISS", 12, true},
    {"aliquotaISS", "Aliq. ISS", 8, false},  {"vISS", "Val. ISS", 12, true},
    {"vIRRF", "Val. IRRF", 12, false},       {"vINSS", "Val. INSS", 12, false},
    {"vCSLL", "Val. CSLL", 12, false},       {"bcPIS", "BC PIS", 12, false},
    {"pPIS", "PIS %", 8, false},             {"vPIS", "PIS $", 12, true},
    {"bcCOFINS", "CB COFINS", 12, false},    {"pCOFINS", "COFINS %", 8, false},
    {"vCOFINS", "COFINS $", 12, true},       {"motivoCancelamento", "Motivo do cancelamento", 30, false}};

bool EditandoItem(const TQuery* q) {
  return q && (q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert);
}

// Reads the amount from the field's text, not through a double. Null and unreadable text both give
// zero, so an empty quantity fails the test in ValidarItem just as a typed 0 does.
Currency MoedaDoCampo(TQuery& q, const char* campo) {
  const TField& f = q.FieldByName(QString::fromLatin1(campo));
  if (f.IsNull()) return Currency();
  bool ok = false;
  const Currency c = Currency::FromString(f.AsString(), &ok);
  return ok ? c : Currency();
}

}  // namespace

// consultas is dereferenced here and kept as a plain pointer, so it must not be null and must
// outlive the form. The combos are created empty; their lists depend on the record and on
// ServicoSaida.
TfchServicos::TfchServicos(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("fchServicos"));
  setWindowTitle(QString::fromUtf8("Item do Serviço"));
  setProperty("GrupoAcesso", QString::fromUtf8("Serviços"));
  SetDataSource(consultas->dsServicosItens, QStringLiteral("idItem"));
  // Four fields a row: the form fits a 1366-pixel screen.
  ColunasGeral = 4;
  for (const TCampoItem& c : kCamposItem) {
    TDBEditEx* e = AddCampo(QString::fromLatin1(c.campo), QString::fromUtf8(c.rotulo), c.largura);
    if (c.somenteLeitura) e->SetReadOnlyEx(true);
    if (QLatin1String(c.campo) == QLatin1String("nome")) btnServico = TelasServicos::BotaoAoLado(e, QStringLiteral("btnServico"));
  }
  cbCST_PIS = AddCombo(QStringLiteral("cstPIS"), {}, QStringLiteral("CST PIS"));
  cbCST_COFINS = AddCombo(QStringLiteral("cstCOFINS"), {}, QStringLiteral("CST COFINS"));
  cbCancelado = AddCombo(QStringLiteral("cancelado"), {}, QStringLiteral("Cancelado"));
  cbCST_PIS->setObjectName(QStringLiteral("cbCST_PIS"));
  cbCST_COFINS->setObjectName(QStringLiteral("cbCST_COFINS"));
  cbCancelado->setObjectName(QStringLiteral("cbCancelado"));
  for (QComboBox* c : {cbCST_PIS, cbCST_COFINS}) c->setFixedWidth(280);
  // The numbers the municipality gave: read only.
  for (const auto& [grupo, num, cod] : {std::tuple{"RPS", "numRps", "codVerRps"}, std::tuple{"NFSe", "numNfse", "codVerNfse"}}) {
    // The first pass makes "Número (RPS)" over numRps and "Cód. Verificação (RPS)" over codVerRps;
    // the second does the same for NFSe.
    TDBEditEx* n = AddCampo(QString::fromLatin1(num), QString::fromUtf8("Número (") + QLatin1String(grupo) + QLatin1Char(')'), 10);
    TDBEditEx* v = AddCampo(QString::fromLatin1(cod), QString::fromUtf8("Cód. Verificação (") + QLatin1String(grupo) + QLatin1Char(')'), 10);
    for (TDBEditEx* e : {n, v}) e->SetReadOnlyEx(true);
  }
  AddMemo(QStringLiteral("obs"), QString::fromUtf8("Observações"));
  connect(btnServico, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnServicoClick(); }); });
  // The name is copied into the lambda, since the loop variable is gone when the signal fires.
  for (const char* c : {"qtde", "valUn", "aliquotaISS", "pPIS", "pCOFINS"})
    if (TDBEditEx* e = Editor(QString::fromLatin1(c)))
      connect(e, &QLineEdit::editingFinished, this,
              [this, campo = QString::fromLatin1(c)] { FormBase::Protegido([this, &campo] { Calcular(campo); }); });
}

// Looks the editor up by object name, so "qtde" finds "dbeqtde". The result is null when there is
// no such editor, hence the test before connecting in the constructor.
TDBEditEx* TfchServicos::Editor(const QString& campo) const {
  return findChild<TDBEditEx*>(QStringLiteral("dbe") + campo);
}

void TfchServicos::FormCreate() {
  TfchBase::FormCreate();
  AutoCommit = false;
}

// The selection is taken from the record, so a code must be in its field before this is called.
// The CST lists are chosen anew on each call, as outgoing and incoming services use different
// ones.
void TfchServicos::PosicionarCombos() {
  TQuery* q = ZQMestre;
  auto valor = [q](const char* c) { return q ? q->FieldByName(QString::fromLatin1(c)).AsString() : QString(); };
  TelasServicos::Preencher(cbCancelado, TelasServicos::SimNao(), valor("cancelado"), 1);
  const QStringList& lista = ServicoSaida ? TelasServicos::CstSaida() : TelasServicos::CstEntrada();
  TelasServicos::Preencher(cbCST_PIS, lista, valor("cstPIS"), 4);
  TelasServicos::Preencher(cbCST_COFINS, lista, valor("cstCOFINS"), 4);
}

void TfchServicos::FormShow() {
  TfchBase::FormShow();
  PosicionarCombos();
}

// A quantity or unit value redoes subtotal, total, bases and the three taxes; a rate redoes its
// own tax from the base already stored. Changing "pPIS" therefore writes vPIS and leaves vISS and
// vCOFINS as they were. Outside edit or insert nothing happens.
void TfchServicos::Calcular(const QString& campo) {
  if (!EditandoItem(ZQMestre)) return;
  // The values below are read from the record, so the typed text has to reach it first; otherwise
  // the previous figures would be used.
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  TelasServicos::TValoresItem v;
  v.valUn = MoedaDoCampo(q, "valUn");
  v.qtde = MoedaDoCampo(q, "qtde");
  v.deducoes = MoedaDoCampo(q, "deducoes");
  v.descIncondicional = MoedaDoCampo(q, "descIncondicional");
  v.aliquotaISS = MoedaDoCampo(q, "aliquotaISS");
  v.pPIS = MoedaDoCampo(q, "pPIS");
  v.pCOFINS = MoedaDoCampo(q, "pCOFINS");
  // The stored bases give a change of rate something to work on. After a new quantity or price,
  // CalcularBases works them out again.
  v.bcISS = MoedaDoCampo(q, "bcISS");
  v.bcPIS = MoedaDoCampo(q, "bcPIS");
  v.bcCOFINS = MoedaDoCampo(q, "bcCOFINS");
  auto gravar = [&q](const char* c, Currency valor) { q.FieldByName(QString::fromLatin1(c)).SetAsCurrency(valor); };
  // New bases take their taxes with them, so that a tax never lags its base.
  const bool bases = campo == QLatin1String("qtde") || campo == QLatin1String("valUn");
  if (bases) {
    TelasServicos::CalcularBases(v);
    gravar("vSubTotal", v.vSubTotal);
    gravar("vTotal", v.vSubTotal);
    gravar("bcPIS", v.bcPIS);
    gravar("bcCOFINS", v.bcCOFINS);
    gravar("bcISS", v.bcISS);
  }
  if (bases || campo == QLatin1String("aliquotaISS")) {
    TelasServicos::CalcularISS(v);
    gravar("vISS", v.vISS);
  }
  if (bases || campo == QLatin1String("pPIS")) {
    TelasServicos::CalcularPIS(v);
    gravar("vPIS", v.vPIS);
  }
  if (bases || campo == QLatin1String("pCOFINS")) {
    TelasServicos::CalcularCOFINS(v);
    gravar("vCOFINS", v.vCOFINS);
  }
  Campos->Mostrar();
  PosicionarCombos();
}

// The captions in the SELECT are also the keys of the map l, so a caption changed in the SQL must
// change in the por calls too. Leaving the list without a choice keeps the record untouched.
void TfchServicos::btnServicoClick() {
  QVariantMap l;
  const QStringList sql{
      QStringLiteral("SELECT p.idProduto AS \"Id. Serviço\", p.codBarras AS \"Cod. Barras\", p.nome AS \"Nome\","),
      QStringLiteral("  p.un AS \"Unid.\", p.valVenda AS \"Preço\", p.referencia AS \"Referência\", g.descricao AS \"Grupo\","),
      QStringLiteral("  p.cstPIS AS \"CST PIS\", p.pPIS AS \"% PIS\", p.tpManufatura AS \"Manufatura\","),
      QStringLiteral("  p.cstCOFINS AS \"CST COFINS\", p.pCOFINS AS \"% COFINS\", p.idCnae AS \"CNAE\","),
      QStringLiteral("  p.pSN AS \"Aliq. ISS\", p.codServico AS \"CPS\", p.valAquisicao AS \"Val. Aquisição\","),
      QStringLiteral("  p.valCompra AS \"Val. Compra\", p.custo AS \"Custo\""),
      QStringLiteral("FROM produtos AS p INNER JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"),
      QStringLiteral("WHERE p.status = 'A' AND g.tipo = 'S' AND (p.idProduto LIKE \"%%\" OR g.tipo LIKE \"%%\""),
      QStringLiteral("  OR p.nome LIKE \"%%\" OR p.referencia LIKE \"%%\" OR p.un LIKE \"%%\" OR p.valVenda LIKE \"%%\""),
      QStringLiteral("  OR p.cstPIS LIKE \"%%\" OR p.pPIS LIKE \"%%\" OR p.cstCOFINS LIKE \"%%\" OR p.pCOFINS LIKE \"%%\")"),
      QStringLiteral("ORDER BY p.idProduto")};
  if (!TelasServicos::Escolher(this, fConexao, QStringLiteral("Lista Produtos"), sql, l)) return;
  if (!EditandoItem(ZQMestre)) ZQMestre->Edit();
  Campos->Gravar();
  TQuery& q = *ZQMestre;
  auto por = [&q, &l](const char* campo, const char* coluna) {
    q.FieldByName(QString::fromLatin1(campo)).SetValue(l.value(QString::fromUtf8(coluna)));
  };
  por("idProduto", "Id. Serviço");
  por("nome", "Nome");
  por("valUn", "Preço");
  por("cstPIS", "CST PIS");
  por("cstCOFINS", "CST COFINS");
  por("aliquotaISS", "Aliq. ISS");
  por("atividade", "CNAE");
  por("codigoISS", "CPS");
  const QStringList& lista = ServicoSaida ? TelasServicos::CstSaida() : TelasServicos::CstEntrada();
  // The combo is set on the product's code and the code is then read back from it, so the record
  // holds the code of the entry shown.
  TelasServicos::Preencher(cbCST_PIS, lista, l.value(QStringLiteral("CST PIS")).toString(), 4);
  TelasServicos::Preencher(cbCST_COFINS, lista, l.value(QStringLiteral("CST COFINS")).toString(), 4);
  q.FieldByName(QStringLiteral("cstPIS")).SetAsString(TelasServicos::Codigo(cbCST_PIS));
  q.FieldByName(QStringLiteral("cstCOFINS")).SetAsString(TelasServicos::Codigo(cbCST_COFINS));
  Campos->Mostrar();
  // Passing "valUn" runs the whole calculation. The rate and the CST codes must be stored before
  // this, because Calcular reads them from the record.
  Calcular(QStringLiteral("valUn"));
}

// Completes the record first and checks it afterwards, so a refused item keeps the keys and codes
// written here. A record that is not being edited passes at once.
bool TfchServicos::ValidarItem() {
  if (!EditandoItem(ZQMestre)) return true;
  TQuery& q = *ZQMestre;
  TQuery* servico = fConsultas->zqServicos;
  // The item belongs to the row on which zqServicos stands, so that dataset must stay on its
  // service while the item is open.
  q.FieldByName(QStringLiteral("idServico")).SetValue(servico->FieldByName(QStringLiteral("idServico")).Value());
  TField& item = q.FieldByName(QStringLiteral("idItem"));
  // A number is given just to an item without one; editing item 2 keeps it as 2.
  if (item.IsNull() || item.AsString().trimmed().isEmpty()) item.SetAsInteger(ProximoItemServico);
  q.FieldByName(QStringLiteral("cancelado")).SetAsString(TelasServicos::Codigo(cbCancelado));
  q.FieldByName(QStringLiteral("cstPIS")).SetAsString(TelasServicos::Codigo(cbCST_PIS));
  q.FieldByName(QStringLiteral("cstCOFINS")).SetAsString(TelasServicos::Codigo(cbCST_COFINS));
  const TField& produto = q.FieldByName(QStringLiteral("idProduto"));
  if (produto.IsNull() || produto.AsString().trimmed().isEmpty())
    return RegistrosBase::Recusar(this, QString::fromUtf8("Selecione um Serviço."), btnServico, MB::ICONINFORMATION);
  if (MoedaDoCampo(q, "qtde") <= Currency())
    return RegistrosBase::Recusar(this, QString::fromUtf8("A quantidade deve ser maior que ZERO."), btnServico,
                                  MB::ICONINFORMATION);
  if (MoedaDoCampo(q, "valUn") <= Currency())
    return RegistrosBase::Recusar(this, QString::fromUtf8("O valor unitário deve ser maior que ZERO."), btnServico,
                                  MB::ICONINFORMATION);
  return true;
}

void TfchServicos::BtnOkClick(QObject* Sender) {
  // Moving the focus makes the active editor emit editingFinished, so a quantity still being typed
  // is calculated before the record is checked and saved.
  BtnOk->setFocus();
  Campos->Gravar();
  if (!ValidarItem()) return;
  TfchBase::BtnOkClick(Sender);
  // Going on inserting: the next number, and the product of the next item at once.
  if (State == TDataSetState::dsInsert && ZQMestre && ZQMestre->State() == TDataSetState::dsInsert && isVisible()) {
    // Reached after the base has saved and opened another insert, so a refused item uses up no
    // number: after item 3 is stored the next one is 4.
    ++ProximoItemServico;
    PosicionarCombos();
    btnServicoClick();
  }
}
