/*
 * Holds the small record forms for the rows that hang from a manifest, such as cities, route
 * states, seals, drivers, trailers, toll vouchers, carried NF-e and transport units. Each form
 * binds to a data source of the shared TConsultasDM1 and so edits the row on which that dataset
 * stands. On OK a form tests its input, writes the parent's key and the values held by its unbound
 * lists, and ends in Salvar, which supplies a missing key and runs the base form's OK. If the
 * dataset is inserting again afterwards, some forms prepare for the next row. Closing a form puts
 * the manifest itself back in edit.
 */
#include "documents/forms/UfchDetalhesManifesto.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "dfe/uValidarChave.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "stock/forms/UTelasComum.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

// A row of controls under the bound editors.
QHBoxLayout* LinhaExtra(TfchBase* f, const QString& nome) {
  auto* painel = new QWidget(f->lcFicha);
  painel->setObjectName(nome);
  auto* h = new QHBoxLayout(painel);
  h->setContentsMargins(0, 0, 0, 0);
  // Goes in just before the layout's last item, which therefore stays last: with 3 items the panel
  // takes index 2. On an empty layout the index is -1, which Qt treats as append.
  if (auto* v = qobject_cast<QVBoxLayout*>(f->lcFicha->layout())) v->insertWidget(v->count() - 1, painel);
  return h;
}

// The combo is not bound to a field, so each form loads and saves it by hand. It starts at index
// -1, meaning nothing chosen, and the OK handlers refuse that value.
QComboBox* ComboDetalhe(QWidget* pai, QHBoxLayout* linha, const char* nome, const QString& rotulo,
                        const QStringList& itens) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  c->setCurrentIndex(-1);
  linha->addWidget(TelasMovimento::Rotulado(pai, rotulo, c));
  return c;
}

// An absent field and a NULL both come back as an empty string, so callers need only one emptiness
// test.
QString ValorDetalhe(const TQuery& q, const char* campo) {
  const TField* f = q.FindField(QString::fromLatin1(campo));
  return f && !f->IsNull() ? f->AsString() : QString();
}

// Finds the editor by object name, "dbe" plus the field, so "tara" looks for "dbetara". The
// callers use the result without a null check, so the name given must be that of an editor the
// form's constructor added.
TDBEditEx* EditorDetalhe(const QWidget* f, const char* campo) {
  return f->findChild<TDBEditEx*>(QStringLiteral("dbe") + QLatin1String(campo));
}

}  // namespace

// ---- Base ----

TfchDetalheManifesto::TfchDetalheManifesto(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(std::move(conexao)) {
  setProperty("GrupoAcesso", QString::fromUtf8("Manifesto Eletrônico"));
}

// The manifest goes back to edit once a detail form closes, so that its own form can go on
// changing it. Nothing happens when its dataset is closed or already being edited.
void TfchDetalheManifesto::FormClose() {
  TfchBase::FormClose();
  TQuery* m = fConsultas->zqManifesto;
  if (m->Active() && !TelasMovimento::Editando(m)) m->Edit();
}

// Gives 0 when no manifest is open. The forms use the value both as the parent key they store and
// as the filter of their duplicate queries.
qlonglong TfchDetalheManifesto::IdManifesto() const {
  const TQuery* m = fConsultas->zqManifesto;
  return m->Active() && m->State() != TDataSetState::dsInactive ? m->FieldByName(QStringLiteral("idManifesto")).AsLargeInt()
                                                                 : 0;
}

void TfchDetalheManifesto::Informar(const QString& texto) { Mensagem(texto, windowTitle(), MB::OK | MB::ICONINFORMATION); }
void TfchDetalheManifesto::Erro(const QString& texto) { Mensagem(texto, windowTitle(), MB::OK | MB::ICONERROR); }

// The key's name is kept besides being passed on, because Salvar needs it to find the field of a
// new row.
void TfchDetalheManifesto::Fonte(TDataSource* fonte, const QString& chave) {
  SetDataSource(fonte, chave);
  fChave = chave;
}

// Last step of the OK handlers, to be called once the form's own fields are in the record. It uses
// ZQMestre unchecked, so the handlers return early when that is null. Afterwards the dataset may
// be in insert again, which some callers test to carry on with another row.
void TfchDetalheManifesto::Salvar(QObject* Sender) {
  // A new row's key, also where the shared query's result no longer marks
  // its auto-increment column (ordered by a joined column).
  TQuery& q = *ZQMestre;
  if (q.State() == TDataSetState::dsInsert) {
    TField& chave = q.FieldByName(fChave);
    // A key that is already there is kept; only a NULL one is taken from SQLGetNextId.
    if (chave.IsNull()) chave.SetAsLargeInt(SQLGetNextId(q));
  }
  TfchBase::BtnOkClick(Sender);
}

// Gives the current row ready to be written to. A row that Editando already reports as being
// edited is left in its state, so its pending values survive; otherwise Edit is called first.
TQuery& TfchDetalheManifesto::Linha() {
  TQuery& q = *DataSource()->DataSet();
  if (!TelasMovimento::Editando(&q)) q.Edit();
  return q;
}

// ---- Municipality ----

TfchCidadeManifesto::TfchCidadeManifesto(TConsultasDM1* consultas, QSqlDatabase conexao)
    : TfchDetalheManifesto(consultas, std::move(conexao)) {
  setObjectName(QStringLiteral("fchCidadeManifesto"));
  setWindowTitle(QStringLiteral("Ficha da Cidade do Manifesto"));
  Fonte(consultas->dsCidadeCarregamento, QStringLiteral("idCidadeManifesto"));
  TDBEditEx* cidade = AddCampo(QStringLiteral("cidade"), QStringLiteral("Cidade"), 30);
  TelasMovimento::TravarEditor(cidade);
  TelasMovimento::TravarEditor(AddCampo(QStringLiteral("uf"), QStringLiteral("UF"), 3));
  btnCidade = TelasMovimento::BotaoAoLado(cidade, "btnCidade", QStringLiteral("Selecionar a cidade"));
  connect(btnCidade, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCidadeClick(); }); });
}

// TipoCidade must be set before this call, since the constructor binds the loading cities whatever
// the type. Campos, ZQMestre and State have to move together: with one left behind, the editors
// would show one dataset while OK worked on the other.
void TfchCidadeManifesto::Executar() {
  TDataSource* fonte = TipoCidade == TTipoCidade::tcDescarregamento ? fConsultas->dsCidadeDescarregamento
                                                                     : fConsultas->dsCidadeCarregamento;
  Campos->SetDataSource(fonte);
  ZQMestre = fonte->DataSet();
  State = ZQMestre->State();
  Campos->Mostrar();
  // The city can only come from the list, as both editors are locked, so a new row opens it at
  // once.
  if (ZQMestre->State() == TDataSetState::dsInsert) btnCidadeClick();
}

void TfchCidadeManifesto::btnCidadeClick() {
  // The state is normalised before it becomes a bound parameter: " sp " filters on "SP". When it
  // is blank, the list is not restricted to one state.
  const QString estado = Estado.trimmed().toUpper();
  QVariantMap parametros, l;
  QString condicao = QStringLiteral("WHERE (uf LIKE \"%%\" OR cidade LIKE \"%%\")");
  if (!estado.isEmpty()) {
    condicao = QStringLiteral("WHERE uf = :estadoCidade AND cidade LIKE \"%%\"");
    parametros.insert(QStringLiteral("estadoCidade"), estado);
  }
  if (!TelasManifesto::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Cidades"),
                                {QStringLiteral("SELECT uf AS \"UF\", cidade AS \"Cidade\", codCidade AS \"Cod. Cidade\""),
                                 QStringLiteral("FROM cidades"), condicao, QStringLiteral("ORDER BY uf, cidade")},
                                parametros, l))
    return;
  // Reached only after a choice, so cancelling the list leaves the row and its state untouched.
  TQuery& q = Linha();
  // The lookup keys are the column aliases of the SELECT above; renaming an alias there without
  // changing it here would store empty values.
  q.FieldByName(QStringLiteral("codCidade")).SetValue(l.value(QStringLiteral("Cod. Cidade")));
  q.FieldByName(QStringLiteral("uf")).SetValue(l.value(QStringLiteral("UF")));
  q.FieldByName(QStringLiteral("cidade")).SetValue(l.value(QStringLiteral("Cidade")));
  // Loading and unloading cities share the table cidade_manifesto, and this letter tells them
  // apart.
  q.FieldByName(QStringLiteral("tipo"))
      .SetAsString(TipoCidade == TTipoCidade::tcDescarregamento ? QStringLiteral("D") : QStringLiteral("C"));
  Campos->Mostrar();
}

void TfchCidadeManifesto::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  TQuery& q = Linha();
  if (ValorDetalhe(q, "cidade").trimmed().isEmpty()) return Erro(QStringLiteral("Selecione uma Cidade"));
  const QString tipo = TipoCidade == TTipoCidade::tcDescarregamento ? QStringLiteral("D") : QStringLiteral("C");
  // The row's own key is left out of the duplicate search, so that a city saved again does not
  // collide with itself: row 7 looks for rows other than 7. A new row has no key yet and passes 0.
  // As tipo is part of the search, one city may be both a loading and an unloading city of the
  // same manifest.
  const TField& id = q.FieldByName(QStringLiteral("idCidadeManifesto"));
  QSqlQuery r(fConexao);
  ExecutarSQLPreparado(r,
                       QStringLiteral("SELECT 1 FROM cidade_manifesto WHERE idManifesto = ? AND tipo = ? AND codCidade = ?"
                                      " AND idCidadeManifesto <> ?"),
                       {IdManifesto(), tipo, ValorDetalhe(q, "codCidade"), id.IsNull() ? qlonglong(0) : qlonglong(id.AsLargeInt())});
  if (r.next()) return Informar(QString::fromUtf8("Cidade já adicionado."));
  q.FieldByName(QStringLiteral("idManifesto")).SetValue(IdManifesto());
  q.FieldByName(QStringLiteral("tipo")).SetAsString(tipo);
  Salvar(Sender);
  // Still inserting means another city is to be added, so the list opens again. The visibility
  // test keeps it from popping up over a form that has already closed.
  if (ZQMestre->State() == TDataSetState::dsInsert && isVisible()) btnCidadeClick();
}

// ---- Route state ----

TfchPercuso::TfchPercuso(TConsultasDM1* consultas, QSqlDatabase conexao)
    : TfchDetalheManifesto(consultas, std::move(conexao)) {
  setObjectName(QStringLiteral("fchPercuso"));
  setWindowTitle(QStringLiteral("Ficha do percuso"));
  Fonte(consultas->dsPercuso, QStringLiteral("idPercuso"));
  QHBoxLayout* linha = LinhaExtra(this, QStringLiteral("pnlPercuso"));
  cbUFPer = ComboDetalhe(lcFicha, linha, "cbUFPer", QStringLiteral("Estado de Passagem"), TelasManifesto::EstadosComNome());
  linha->addStretch(1);
}

// The stored code is looked up in Estados() and the position used in a combo filled from
// EstadosComNome(), so both lists must keep the same order. A blank or unknown code selects
// nothing.
void TfchPercuso::FormShow() {
  TfchBase::FormShow();
  const QString uf = ZQMestre ? ValorDetalhe(*ZQMestre, "UFPer").trimmed() : QString();
  TelasManifesto::Selecionar(cbUFPer, uf.isEmpty() ? -1 : TelasManifesto::Estados().indexOf(uf));
}

void TfchPercuso::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  if (cbUFPer->currentIndex() < 0) return Informar(QStringLiteral("Selecione o Estado de Percuso."));
  const QString uf = CodigoEntreColchetes(cbUFPer->currentText());
  // UFIni and UFFim are compared as they stand, so whoever opens the form must fill them with
  // state codes first.
  if (uf == UFIni || uf == UFFim)
    return Informar(QStringLiteral("O Percuso não pode ser o Estado de Carregamento ou Descarregamento."));
  TQuery& q = Linha();
  // The query does not leave out the row itself, so it runs only when the state has changed. An
  // existing "SP" row saved again as "SP" would otherwise find itself and be refused as a
  // duplicate.
  if (uf != ValorDetalhe(q, "UFPer").trimmed()) {
    QSqlQuery r(fConexao);
    ExecutarSQLPreparado(r, QStringLiteral("SELECT 1 FROM percuso WHERE idManifesto = ? AND UFPer = ?"), {IdManifesto(), uf});
    if (r.next()) return Informar(QString::fromUtf8("Estado de Percuso já adicionado."));
  }
  q.FieldByName(QStringLiteral("idManifesto")).SetValue(IdManifesto());
  q.FieldByName(QStringLiteral("UFPer")).SetAsString(uf);
  // Only a new row gets an item number; an edited one keeps its place in the route.
  if (q.State() == TDataSetState::dsInsert) q.FieldByName(QStringLiteral("idItem")).SetAsInteger(ProximoItem);
  Salvar(Sender);
  // The counter moves on only when the form continues with another row: after item 3 is saved, the
  // next one gets 4. The combo is unbound, so it would go on showing the previous state if it were
  // not cleared here.
  if (ZQMestre->State() == TDataSetState::dsInsert) {
    ++ProximoItem;
    cbUFPer->setCurrentIndex(-1);
  }
}

// ---- Seal ----

TfchLacreManifesto::TfchLacreManifesto(TConsultasDM1* consultas, QSqlDatabase conexao)
    : TfchDetalheManifesto(consultas, std::move(conexao)) {
  setObjectName(QStringLiteral("fchLacreManifesto"));
  setWindowTitle(QStringLiteral("Ficha de Lacre do Manifesto"));
  Fonte(consultas->dsLacres, QStringLiteral("idLacre"));
  AddCampo(QStringLiteral("nLacre"), QString::fromUtf8("Número do Lacre"), 30);
}

// TipoLacre must be set before this call. It picks between the seals of a transport unit and those
// of the manifest, and the three assignments keep the editors and the saving on the same dataset.
void TfchLacreManifesto::Executar() {
  TDataSource* fonte = TipoLacre == TTipoLacre::tlInterno ? fConsultas->dsLacresUnidTransp : fConsultas->dsLacres;
  Campos->SetDataSource(fonte);
  ZQMestre = fonte->DataSet();
  State = ZQMestre->State();
  Campos->Mostrar();
}

void TfchLacreManifesto::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  // The seal number is tested in the record, not in the editor, so what was typed has to be
  // flushed first.
  Campos->Gravar();
  TQuery& q = Linha();
  if (ValorDetalhe(q, "nLacre").trimmed().isEmpty()) return Erro(QString::fromUtf8("Digite o Número do Lacre."));
  // A seal has one parent. An internal one takes the key of the transport unit on which
  // zqUnidTransp stands, so that row must not move while the form is open; any other takes the
  // manifest's key.
  if (TipoLacre == TTipoLacre::tlInterno)
    q.FieldByName(QStringLiteral("idUnidTransp"))
        .SetValue(fConsultas->zqUnidTransp->FieldByName(QStringLiteral("idUnidTransp")).Value());
  else
    q.FieldByName(QStringLiteral("idManifesto")).SetValue(IdManifesto());
  Salvar(Sender);
}

// ---- Driver ----

TfchMotorista::TfchMotorista(TConsultasDM1* consultas, QSqlDatabase conexao)
    : TfchDetalheManifesto(consultas, std::move(conexao)) {
  setObjectName(QStringLiteral("fchMotorista"));
  setWindowTitle(QStringLiteral("Ficha do Motorista"));
  Fonte(consultas->dsMotorista, QStringLiteral("idMotorista"));
  TDBEditEx* nome = AddCampo(QStringLiteral("razaoSocial"), QString::fromUtf8("Razão Social"), 40);
  TelasMovimento::TravarEditor(nome);
  TelasMovimento::TravarEditor(AddCampo(QStringLiteral("cpfCnpj"), QStringLiteral("CPF"), 18));
  btnMotorista = TelasMovimento::BotaoAoLado(nome, "btnMotorista", QStringLiteral("Selecionar o motorista"));
  connect(btnMotorista, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnMotoristaClick(); }); });
}

void TfchMotorista::FormShow() {
  TfchBase::FormShow();
  // The flag is set before the list opens, so a later or nested FormShow does not open it a second
  // time. Rows being edited keep their driver until the button is used.
  if (!fProcurou && ZQMestre && ZQMestre->State() == TDataSetState::dsInsert) {
    fProcurou = true;
    btnMotoristaClick();
  }
}

void TfchMotorista::btnMotoristaClick() {
  QVariantMap l;
  // Only people with tipo 'F' are offered. The LEFT JOIN keeps those whose city code has no match
  // in cidades; an inner join would drop them from the list.
  if (!TelasManifesto::Escolher(
          this, fConexao, QStringLiteral("Lista Auxiliar de Pessoas"),
          {QStringLiteral("SELECT p.idPessoa AS \"Id. Pessoa\", p.razaoSocial AS \"Nome\", p.nomeFantasia AS \"Apelido\","),
           QStringLiteral("  p.cpfCnpj AS \"CPF\", c.cidade AS \"Cidade\", c.uf AS \"UF\""),
           QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
           QStringLiteral("WHERE p.tipo = 'F' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\""),
           QStringLiteral("  OR p.nomeFantasia LIKE \"%%\" OR c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\")"),
           QStringLiteral("ORDER BY p.razaoSocial")},
          {}, l))
    return;
  TQuery& q = Linha();
  q.FieldByName(QStringLiteral("idPessoa")).SetValue(l.value(QStringLiteral("Id. Pessoa")));
  q.FieldByName(QStringLiteral("razaoSocial")).SetValue(l.value(QStringLiteral("Nome")));
  q.FieldByName(QStringLiteral("cpfCnpj")).SetValue(l.value(QStringLiteral("CPF")));
  Campos->Mostrar();
}

void TfchMotorista::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  TQuery& q = Linha();
  // The name stands for the whole choice: its editor is locked, and btnMotoristaClick fills it
  // together with idPessoa and the CPF.
  if (ValorDetalhe(q, "razaoSocial").trimmed().isEmpty()) return Erro(QStringLiteral("Selecione o Motorista"));
  q.FieldByName(QStringLiteral("idManifesto")).SetValue(IdManifesto());
  Salvar(Sender);
}

// ---- Trailer ----

TfchVeiculoReboque::TfchVeiculoReboque(TConsultasDM1* consultas, QSqlDatabase conexao)
    : TfchDetalheManifesto(consultas, std::move(conexao)) {
  setObjectName(QStringLiteral("fchVeiculoReboque"));
  setWindowTitle(QStringLiteral("Ficha do Reboque"));
  Fonte(consultas->dsVeiculoReboque, QStringLiteral("idVeiculo"));
  ColunasGeral = 4;
  TDBEditEx* placa = AddCampo(QStringLiteral("placaVeiculo"), QStringLiteral("Placa"), 10);
  AddCampo(QStringLiteral("cInt"), QString::fromUtf8("Cód. Interno"), 10);
  AddCampo(QStringLiteral("tara"), QStringLiteral("Tara (KG)"), 10);
  AddCampo(QStringLiteral("RENAVAM"), QStringLiteral("RENAVAM"), 12);
  AddCampo(QStringLiteral("capKG"), QStringLiteral("Capacidade (KG)"), 10);
  AddCampo(QStringLiteral("capM3"), QStringLiteral("Capacidade (M3)"), 10);
  btnSelecionaReboque = TelasMovimento::BotaoAoLado(placa, "btnSelecionaReboque", QStringLiteral("Reboque já usado"));
  QHBoxLayout* linha = LinhaExtra(this, QStringLiteral("pnlListasReboque"));
  cbTpCar = ComboDetalhe(lcFicha, linha, "cbTpCar", QStringLiteral("Tipo de Carroceria"), TelasManifesto::Carrocerias());
  cbUF = ComboDetalhe(lcFicha, linha, "cbUF", QStringLiteral("UF"), TelasManifesto::Estados());
  linha->addStretch(1);

  auto* grupo = new QGroupBox(QString::fromUtf8("Proprietário - Somente se o proprietário não o emitente do MDFe"), lcFicha);
  grupo->setObjectName(QStringLiteral("gbProprietario"));
  auto* g = new QVBoxLayout(grupo);
  cbVeiculoTerceiros = new QCheckBox(QString::fromUtf8("O proprietário NÃO é o imitente do MDFe"), grupo);
  cbVeiculoTerceiros->setObjectName(QStringLiteral("cbVeiculoTerceiros"));
  g->addWidget(cbVeiculoTerceiros);
  auto* dono = new QHBoxLayout;
  for (const auto& [campo, rotulo] : {std::pair{"razaoSocial", "Razão Social"}, std::pair{"cpfCnpj", "CPF / CNPJ"},
                                      std::pair{"rgIe", "RG / IE"}, std::pair{"rntc", "RNTRC"}, std::pair{"ufPes", "UF"}}) {
    // These editors are not made by AddCampo, so they are named and linked by hand. The link makes
    // them load and flush with the other fields. They stay locked because the owner comes from the
    // list; ufPes is the owner's state, apart from the vehicle's UF.
    auto* e = new TDBEditEx(grupo);
    e->setObjectName(QStringLiteral("dbe") + QLatin1String(campo));
    TelasMovimento::TravarEditor(e);
    Campos->Ligar(e, QString::fromLatin1(campo));
    dono->addWidget(TelasMovimento::Rotulado(grupo, QString::fromUtf8(rotulo), e));
  }
  btnPessoa = new QPushButton(QStringLiteral("..."), grupo);
  btnPessoa->setObjectName(QStringLiteral("btnPessoa"));
  dono->addWidget(btnPessoa);
  cbTipoProp = new QComboBox(grupo);
  cbTipoProp->setObjectName(QStringLiteral("cbTipoProp"));
  dono->addWidget(TelasMovimento::Rotulado(grupo, QString::fromUtf8("Tipo de Proprietário"), cbTipoProp));
  g->addLayout(dono);
  // Inserted by the same rule as the panel above, so the group lands below that panel and before
  // the layout's last item.
  if (auto* v = qobject_cast<QVBoxLayout*>(lcFicha->layout())) v->insertWidget(v->count() - 1, grupo);

  // The clicked signal is not emitted by setChecked, so code that sets the box must call the
  // handler itself, as FormShow and btnSelecionaReboqueClick do.
  connect(cbVeiculoTerceiros, &QCheckBox::clicked, this, [this] { FormBase::Protegido([this] { cbVeiculoTerceirosClick(); }); });
  connect(btnPessoa, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnPessoaClick(); }); });
  connect(btnSelecionaReboque, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnSelecionaReboqueClick(); }); });
}

// The carroceria codes start at 0, matching BtnOkClick, which stores the combo's index unchanged.
// A UF that is not among Estados() selects nothing.
void TfchVeiculoReboque::MostrarListas() {
  TQuery& q = *ZQMestre;
  TelasManifesto::Selecionar(cbTpCar, TelasManifesto::PosicaoDoCodigo(ValorDetalhe(q, "tpCar"), 0));
  TelasManifesto::Selecionar(cbUF, TelasManifesto::Estados().indexOf(ValorDetalhe(q, "UF").trimmed()));
}

void TfchVeiculoReboque::FormShow() {
  // The setup runs once, and ahead of the base FormShow, so the zeros of a new row are already in
  // the record by then. A second showing would otherwise reset the lists to the stored values and
  // lose the user's choices.
  if (!fAberto && ZQMestre) {
    fAberto = true;
    TQuery& q = *ZQMestre;
    if (q.State() == TDataSetState::dsInsert) {
      q.FieldByName(QStringLiteral("capKG")).SetAsInteger(0);
      q.FieldByName(QStringLiteral("capM3")).SetAsInteger(0);
    }
    MostrarListas();
    const bool dono = TelasManifesto::TemProprietario(q);
    cbVeiculoTerceiros->setChecked(dono);
    cbVeiculoTerceirosClick();
    // Selected only after the click handler, since cbTipoProp is created without items and is
    // handed to RegraProprietario there.
    if (dono) TelasManifesto::Selecionar(cbTipoProp, TelasManifesto::PosicaoDoCodigo(ValorDetalhe(q, "tipoProp"), 0));
  }
  TfchBase::FormShow();
}

void TfchVeiculoReboque::cbVeiculoTerceirosClick() {
  const bool ligado = cbVeiculoTerceiros->isChecked();
  // With the box off, the editors are flushed before the rule works on the dataset and shown again
  // after it. Without the flush, Mostrar would put the old record values over what the user had
  // typed.
  if (!ligado) Campos->Gravar();
  TelasManifesto::RegraProprietario(ligado, btnPessoa, cbTipoProp, ZQMestre);
  if (!ligado) Campos->Mostrar();
}

void TfchVeiculoReboque::btnPessoaClick() {
  QVariantMap l;
  if (!TelasManifesto::EscolherProprietario(this, fConexao, l)) return;
  // Typed values go to the record before the owner is applied, or the Mostrar below would discard
  // them.
  Campos->Gravar();
  TelasManifesto::AplicarProprietario(Linha(), l, QStringLiteral("UF"));
  Campos->Mostrar();
}

// Fills the form from a trailer used before. The editors are flushed first so that the vehicle's
// values, applied afterwards, win over what they held. The bound fields are then shown again, and
// MostrarListas follows because the two combos are not bound.
void TfchVeiculoReboque::btnSelecionaReboqueClick() {
  QVariantMap l;
  if (!TelasManifesto::EscolherVeiculo(this, fConexao, true, l)) return;
  Campos->Gravar();
  TQuery& q = Linha();
  TelasManifesto::AplicarVeiculo(q, l, true);
  if (TelasManifesto::TemProprietario(q)) {
    cbVeiculoTerceiros->setChecked(true);
    cbVeiculoTerceirosClick();
    TelasManifesto::Selecionar(cbTipoProp, TelasManifesto::PosicaoDoCodigo(ValorDetalhe(q, "tipoProp"), 0));
  } else {
    cbVeiculoTerceirosClick();
  }
  Campos->Mostrar();
  MostrarListas();
}

void TfchVeiculoReboque::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  // Returns nothing, so the tests below can show the message, move the focus and leave the handler
  // in one statement.
  const auto recusar = [this](const char* texto, QWidget* foco) {
    Informar(QString::fromUtf8(texto));
    if (foco) foco->setFocus();
  };
  if (cbTpCar->currentIndex() < 0) return recusar("Selecione o Tipo de Carroceria.", cbTpCar);
  if (EditorDetalhe(this, "placaVeiculo")->text().trimmed().isEmpty())
    return recusar("Digite a Placa do Veículo.", EditorDetalhe(this, "placaVeiculo"));
  if (!TelasManifesto::Inteiro(EditorDetalhe(this, "tara")->text()))
    return recusar("Digite a Tara Veículo.", EditorDetalhe(this, "tara"));
  if (cbUF->currentIndex() < 0) return recusar("Selecione o UF do Veículo.", cbUF);
  int capKG = 0;
  if (!TelasManifesto::Inteiro(EditorDetalhe(this, "capKG")->text(), &capKG))
    return recusar("Digite a Capacidade em KG do Veículo.", EditorDetalhe(this, "capKG"));
  // The 0 that FormShow gives to a new row does not pass, so the user has to enter a real
  // capacity. There is no such test for capM3, which may stay at 0.
  if (capKG <= 0) return recusar("O Valor da Capacidade em KG do Veículo não pode ser zero.", EditorDetalhe(this, "capKG"));
  // The tests above read the controls, so a refusal there leaves the record as it was. The owner
  // test below reads the record and therefore has to wait for this flush.
  Campos->Gravar();
  TQuery& q = Linha();
  if (TelasManifesto::TemProprietario(q) && cbTipoProp->currentIndex() < 0)
    return recusar("Selecione Tipo de Proprietário.", cbTipoProp);
  // The index itself is the code, written with two digits: the third line, index 2, is stored as
  // "02".
  q.FieldByName(QStringLiteral("tpCar")).SetAsString(TelasManifesto::DoisDigitos(cbTpCar->currentIndex()));
  q.FieldByName(QStringLiteral("UF")).SetAsString(cbUF->currentText());
  if (TelasManifesto::TemProprietario(q)) q.FieldByName(QStringLiteral("tipoProp")).SetAsInteger(cbTipoProp->currentIndex());
  // Marks the vehicle row as a trailer.
  q.FieldByName(QStringLiteral("tipo")).SetAsString(QStringLiteral("R"));
  q.FieldByName(QStringLiteral("idManifesto")).SetValue(IdManifesto());
  Salvar(Sender);
}

// ---- Toll voucher ----

TfchValePedagio::TfchValePedagio(TConsultasDM1* consultas, QSqlDatabase conexao)
    : TfchDetalheManifesto(consultas, std::move(conexao)) {
  setObjectName(QStringLiteral("fchValePedagio"));
  setWindowTitle(QString::fromUtf8("Ficha do Vale Pedágio"));
  Fonte(consultas->dsValesPed, QStringLiteral("idValesPed"));
  // The mask only guides typing: its dots, slash and dash remain part of the editor's text and are
  // stripped again on OK.
  for (TDBEditEx* e : {AddCampo(QStringLiteral("CNPJForn"), QStringLiteral("CNPJ da Fornecedora"), 20),
                       AddCampo(QStringLiteral("CNPJPg"), QString::fromUtf8("CNPJ do Responsável"), 20)})
    e->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
  AddCampo(QStringLiteral("nCompra"), QString::fromUtf8("Número do Comprovante da Compra"), 20);
}

void TfchValePedagio::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  // Works on a copy, because remove changes the string in place. A masked editor left blank still
  // yields "../-", which only becomes empty once the non-digits are gone; testing the raw text
  // would miss it.
  const auto digitos = [](const QString& s) { return QString(s).remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
  const QString fornecedora = digitos(EditorDetalhe(this, "CNPJForn")->text());
  const QString responsavel = digitos(EditorDetalhe(this, "CNPJPg")->text());
  if (fornecedora.isEmpty()) return Informar(QString::fromUtf8("Digite o CNPJ da Empresa Fornecedora do Vale Pedágio."));
  if (EditorDetalhe(this, "nCompra")->text().trimmed().isEmpty())
    return Informar(QString::fromUtf8("Digite o Número de Comprovante de Compra."));
  // Must come before the two CNPJ writes: the flush takes the editors' contents with the mask's
  // punctuation, and the digits-only values then replace them. A later flush would undo that.
  Campos->Gravar();
  TQuery& q = Linha();
  q.FieldByName(QStringLiteral("CNPJForn")).SetAsString(fornecedora);
  // A responsible party left blank is stored as NULL, not as an empty string.
  if (responsavel.isEmpty()) q.FieldByName(QStringLiteral("CNPJPg")).Clear();
  else q.FieldByName(QStringLiteral("CNPJPg")).SetAsString(responsavel);
  q.FieldByName(QStringLiteral("idManifesto")).SetValue(IdManifesto());
  Salvar(Sender);
}

// ---- NF-e carried ----

TfchNFeManifesto::TfchNFeManifesto(TConsultasDM1* consultas, QSqlDatabase conexao)
    : TfchDetalheManifesto(consultas, std::move(conexao)) {
  setObjectName(QStringLiteral("fchNFeManifesto"));
  setWindowTitle(QStringLiteral("Ficha de NFe do Manifesto"));
  Fonte(consultas->dsNFeMDF, QStringLiteral("idNfeManifesto"));
  ColunasGeral = 2;
  TDBEditEx* chave = AddCampo(QStringLiteral("chaveNFe"), QStringLiteral("Chave da NFe"), 46);
  AddCampo(QStringLiteral("nomePessoa"), QStringLiteral("Nome"), 40);
  AddCampo(QStringLiteral("pesoNFe"), QStringLiteral("Peso Bruto"), 14);
  AddCampo(QStringLiteral("totalNFe"), QStringLiteral("Total da Nota"), 14);
  btnNFe = TelasMovimento::BotaoAoLado(chave, "btnNFe", QStringLiteral("Selecionar a NFe"));
  connect(btnNFe, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnNFeClick(); }); });
}

// The name is left out, so it can still be corrected on a note taken from the list, while key,
// weight and total stay as they were chosen.
void TfchNFeManifesto::Travar(bool travado) {
  for (const char* c : {"chaveNFe", "pesoNFe", "totalNFe"}) TelasMovimento::TravarEditor(EditorDetalhe(this, c), travado);
}

// A new row goes straight to the list. On an existing row, a filled idMovimentacao means the note
// came from the list, so its fields are locked; a note typed by hand has none and stays editable.
void TfchNFeManifesto::Executar() {
  if (!ZQMestre) ZQMestre = DataSource()->DataSet();
  if (ZQMestre->State() == TDataSetState::dsInsert) return btnNFeClick();
  Travar(!ZQMestre->FieldByName(QStringLiteral("idMovimentacao")).IsNull());
}

void TfchNFeManifesto::btnNFeClick() {
  // Pairs of SQL expression and column title. The titles double as the keys by which the chosen
  // row is read below, so both places must change together.
  static const char* const kColunas[][2] = {
      {"m.idMovimentacao", "ID"},       {"m.chaveNFe", "Chave NF-e"},   {"m.tpNota", "Tipo"},
      {"m.modoMov", "Modo"},            {"m.stMov", "Situação"},        {"m.dtMovimentacao", "Movimentação"},
      {"m.dtEmissao", "Emissão"},       {"m.numNF", "Num. NF"},         {"m.nomePessoa", "Nome"},
      {"m.cpfCnpj", "CPF\\CNPJ"},       {"m.totalBruto", "Total Bruto"}, {"m.valDesconto", "Descontos"},
      {"m.valAcrecimo", "Acréscimo"},   {"m.totalLiquido", "Total Líquido"}, {"IFNULL(m.pesoB, 0)", "Peso Bruto"},
      {"m.cidade", "Cidade"},           {"m.uf", "UF"},                 {"m.bairro", "Bairro"},
      {"m.logradouro", "Logradouro"},   {"m.numero", "Num. End."},      {"m.complemento", "Cmpl."}};
  QStringList colunas, testes;
  // Each pair feeds both the SELECT list and the search condition: "m.uf" with "UF" gives m.uf AS
  // "UF" in the first and a LIKE test on m.uf in the second.
  for (const auto& c : kColunas) {
    colunas << QString::fromLatin1(c[0]) + QStringLiteral(" AS \"") + QString::fromUtf8(c[1]) + QLatin1Char('"');
    testes << QString::fromLatin1(c[0]) + QStringLiteral(" LIKE \"%%\"");
  }
  // Notes are sought by the destination city unless that is the company's own city, in which case
  // the origin city is used. Both codes must be set before the list opens.
  const QString cidade = CodCidadeDestino.trimmed() != Empresa.CodCidade.trimmed() ? CodCidadeDestino.trimmed()
                                                                                   : CodCidadeOrigem.trimmed();
  QVariantMap l;
  // Offers issued notes with a 44-character key that are not yet on a manifest, ignoring manifests
  // in situation 'C' or 'R', whose notes become available again. The IS NOT NULL in the subquery
  // is essential: notes typed by hand have no idMovimentacao, and a single NULL inside NOT IN
  // would leave the list empty.
  if (!TelasManifesto::Escolher(
          this, fConexao, QStringLiteral("Lista auxiliar de NFe"),
          {QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")), QStringLiteral("FROM movimentacao AS m"),
           QStringLiteral("WHERE m.tpNota = 'NFe' AND m.stMov = 'E' AND CHAR_LENGTH(m.chaveNFe) = 44"),
           QStringLiteral("  AND m.codcidade = :cidadeNFe"),
           QStringLiteral("  AND m.idMovimentacao NOT IN (SELECT n.idMovimentacao FROM nfe_manifesto AS n"),
           QStringLiteral("    INNER JOIN cidade_manifesto AS cm ON (cm.idCidadeManifesto = n.idCidadeManifesto)"),
           QStringLiteral("    INNER JOIN manifesto AS ma ON (ma.idManifesto = cm.idManifesto)"),
           QStringLiteral("    WHERE n.idMovimentacao IS NOT NULL AND ma.situacao NOT IN ('C', 'R'))"),
           QStringLiteral("  AND (") + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
           QStringLiteral("ORDER BY m.idMovimentacao")},
          {{QStringLiteral("cidadeNFe"), cidade}}, l))
    return;
  TQuery& q = Linha();
  q.FieldByName(QStringLiteral("idMovimentacao")).SetValue(l.value(QStringLiteral("ID")));
  q.FieldByName(QStringLiteral("chaveNFe")).SetValue(l.value(QStringLiteral("Chave NF-e")));
  q.FieldByName(QStringLiteral("nomePessoa")).SetValue(l.value(QStringLiteral("Nome")));
  q.FieldByName(QStringLiteral("pesoNFe")).SetValue(l.value(QStringLiteral("Peso Bruto")));
  // Rounded to four decimals, so 1234.56789 is stored as 1234.5679.
  q.FieldByName(QStringLiteral("totalNFe"))
      .SetValue(std::round(l.value(QString::fromUtf8("Total Líquido")).toDouble() * 10000.0) / 10000.0);
  Campos->Mostrar();
  Travar(true);
  BtnOk->setFocus();
}

void TfchNFeManifesto::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  Campos->Gravar();
  TQuery& q = Linha();
  const QString chave = ValorDetalhe(q, "chaveNFe").trimmed();
  if (chave.isEmpty()) return Erro(QStringLiteral("Selecione ou informe uma NFe."));
  // Keys picked from the list and keys typed by hand pass through the same validation, and its own
  // message is shown on refusal.
  const TReturnBoolean valida = TValidaChaveNFe(chave).GetResultado();
  if (!valida.Value) return Erro(valida.Mensage);
  // The note belongs to an unloading city, not directly to the manifest, so
  // zqCidadeDescarregamento must stand on the right city here.
  q.FieldByName(QStringLiteral("idCidadeManifesto"))
      .SetValue(fConsultas->zqCidadeDescarregamento->FieldByName(QStringLiteral("idCidadeManifesto")).Value());
  Salvar(Sender);
  // The next row has no note yet, so the editors are opened again for a key typed by hand.
  if (ZQMestre->State() == TDataSetState::dsInsert) Travar(false);
}

// ---- Transport unit ----

TfchUnidTransp::TfchUnidTransp(TConsultasDM1* consultas, QSqlDatabase conexao)
    : TfchDetalheManifesto(consultas, std::move(conexao)) {
  setObjectName(QStringLiteral("fchUnidTransp"));
  setWindowTitle(QStringLiteral("Ficha da Unidade de Transporte"));
  Fonte(consultas->dsUnidTransp, QStringLiteral("idUnidTransp"));
  AddCampo(QStringLiteral("identiUnidTransp"), QString::fromUtf8("Identificação da Unidade de Transporte"), 30);
  QHBoxLayout* linha = LinhaExtra(this, QStringLiteral("pnlUnidTransp"));
  // The order of these two items is part of the stored data, since the saved code is the position
  // plus one.
  cbTpUnidTransp = ComboDetalhe(lcFicha, linha, "cbTpUnidTransp", QStringLiteral("Tipo Unidade de Transporte"),
                                {QString::fromUtf8("Rodoviário Tração"), QString::fromUtf8("Rodoviário Reboque")});
  linha->addStretch(1);
}

void TfchUnidTransp::FormShow() {
  TfchBase::FormShow();
  // The base of 1 reverses the +1 made on saving: a stored 2 selects index 1, "Rodoviário
  // Reboque".
  if (ZQMestre) TelasManifesto::Selecionar(cbTpUnidTransp, TelasManifesto::PosicaoDoCodigo(ValorDetalhe(*ZQMestre, "tpUnidTransp"), 1));
}

void TfchUnidTransp::BtnOkClick(QObject* Sender) {
  if (!ZQMestre) return;
  if (cbTpUnidTransp->currentIndex() < 0) return Informar(QStringLiteral("Selecione Tipo de Unidade de Transporte."));
  if (EditorDetalhe(this, "identiUnidTransp")->text().trimmed().isEmpty())
    return Informar(QString::fromUtf8("Digite a Identificação da Unidade de Transporte."));
  Campos->Gravar();
  TQuery& q = Linha();
  // Codes start at 1 here, unlike the trailer's: index 0, "Rodoviário Tração", is stored as 1.
  q.FieldByName(QStringLiteral("tpUnidTransp")).SetAsInteger(cbTpUnidTransp->currentIndex() + 1);
  // The unit hangs from the carried NF-e on which zqNFeMDF stands, so no manifest key is written.
  q.FieldByName(QStringLiteral("idNfeManifesto"))
      .SetValue(fConsultas->zqNFeMDF->FieldByName(QStringLiteral("idNfeManifesto")).Value());
  Salvar(Sender);
}
