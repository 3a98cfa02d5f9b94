/*
 * Runs the stock movement list, one for exits and one for entries, and starts the NF-e operations
 * on the selected row. The filter controls feed Condicao, whose SQL text and bound values refill
 * the shared dataset ZQMestre. The buttons read that dataset's current row through Campo and
 * IdAtual, take an emitter from Emissor where they need one, and write back through Gravar, which
 * saves but leaves the commit to its caller. The mode is read from the global ModoMovimentacao in
 * FormCreate, so it has to be set before the form is created.
 */
#include "documents/forms/UlstMovimentacaoNFe.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/ULivrosEscritos.h"
#include "core/UString.h"
#include "documents/forms/UfrmEventosNFe.h"
#include "documents/forms/UfrmNfvc.h"
#include "documents/uBloAidfs.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorNFe.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "documents/uImportarNFe.h"
#include "documents/uOperacoesMovimentacao.h"
#include "sale/controller/uCancelamentoVenda.h"
#include "documents/uRaizXML.h"
#include "finance/accounts/UFinanceiro.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UDM1.h"
#include "shell/forms/UMDI.h"
#include "stock/forms/UTelasComum.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <utility>

namespace {

// The kind list: caption and the stored codes it shows (none: all but "CMP").
struct TTipoLista {
  const char* Texto;
  std::initializer_list<const char*> Codigos;
};
// The position in this table is also the position in cbTipo and the number saved in the
// configuration, so inserting or reordering entries changes what a stored index means. "Produção"
// has to stay last: the entry list leaves it out, and the positions before it then still match. No
// entry names CMP, so those movements show under no kind.
const TTipoLista kTiposLista[] = {
    {"Todos", {}},
    {"Ajuste", {"AJU"}},
    {"Avaria", {"AVA"}},
    {"CF", {"CF"}},
    {"NF-e", {"NFe"}},
    {"NFC-e", {"NFCe"}},
    {"CF-e", {"CFe"}},
    {"NF1", {"NF1"}},
    {"NFVC", {"NVC"}},
    {"Notas", {"CF", "CNF", "NF1", "NFe", "NFCe", "CFe", "NVC"}},
    {"Transferência", {"TRA"}},
    {"Uso/Consumo", {"SUC"}},
    {"Vendas", {"VB"}},
    {"Produção", {"PRO"}},  // exit list only
};
constexpr int kTipoNFVC = 8;

const QString kGrupoLista = QStringLiteral("lstMovimentacao");
const QString kChaveTipo = QStringLiteral("cbNatop_index");

// The hourglass until the end of the scope.
struct TEsperaLista {
  // Override cursors form a stack in Qt, so each push needs exactly one pop. The destructor gives
  // that pop on a return or an exception as well, and the deleted copy operations keep a second
  // object from popping again.
  TEsperaLista() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TEsperaLista() { QGuiApplication::restoreOverrideCursor(); }
  TEsperaLista(const TEsperaLista&) = delete;
  TEsperaLista& operator=(const TEsperaLista&) = delete;
};

// Inserts before the last item of the bar, which the constructor has made a stretch beforehand.
// The buttons therefore stand at the left in the order of the calls, with the free space after
// them.
QPushButton* BotaoLista(QWidget* dono, QBoxLayout* barra, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, dono);
  b->setObjectName(QString::fromLatin1(nome));
  barra->insertWidget(barra->count() - 1, b);
  return b;
}

}  // namespace

// Returns a reference to the stored function, so assigning to the result replaces the clock for
// the whole class. It starts empty, and Agora then uses the system time. The constructor already
// calls Agora for the default period, so a replacement must be set before the list is built to
// affect it.
std::function<QDateTime()>& TlstMovimentacaoNFe::Relogio() {
  static std::function<QDateTime()> r;
  return r;
}

QDateTime TlstMovimentacaoNFe::Agora() { return Relogio() ? Relogio()() : QDateTime::currentDateTime(); }

// The dialogs opened here for NFVC, cancellation, correction letter and number voiding all run
// through this replaceable function. Whatever is assigned has to return a QDialog result code,
// since BitBtn2Click compares it with Accepted.
std::function<int(QDialog&)>& TlstMovimentacaoNFe::ExecutarModal() {
  static std::function<int(QDialog&)> f = [](QDialog& d) { return d.exec(); };
  return f;
}

TlstMovimentacaoNFe::TlstMovimentacaoNFe(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("lstMovimentacaoNFe"));
  setProperty("GrupoAcesso", QStringLiteral("Movimentação do Estoque"));
  // The list works directly on the dataset of the query module, not on one of its own. Moving,
  // filtering or refreshing here is seen by whoever else uses zqMovimentacao, which is why
  // cbTipoChange holds back while the movement form is open.
  ZQMestre = consultas->zqMovimentacao;
  // Name of the form that edits a movement; cbTipoChange looks it up by this name to learn whether
  // it is open.
  Ficha = QStringLiteral("TfmdMovimentacaoNFe");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  OnPrintClick = [this] { BtnPrintDanfeClick(); };
  BtnPrint->setText(QStringLiteral("DANFE"));
  // Cancelled and refused rows in red, emitted ones in green.
  auto* anterior = Modelo;
  // The base's model is swapped for one that picks the row style from stMov. The grid is linked to
  // the new model before the old one is released, so it is not left pointing at a deleted model.
  Modelo = new TelasMovimento::TModeloEstilo(
      nullptr, QStringLiteral("stMov"),
      [](const QString& st) {
        TelasMovimento::TEstiloLinha e;
        if (st == QLatin1String("C") || st == QLatin1String("R")) e.Cor = QColor(Qt::red);
        else if (st == QLatin1String("E")) e.Cor = QColor(Qt::darkGreen);
        return e;
      },
      this);
  FormBase::LigarGrade(cxGrid1DBTableView1, Modelo);
  anterior->deleteLater();

  // The filter bar above the grid.
  auto* filtros = new QWidget(this);
  filtros->setObjectName(QStringLiteral("pnlFiltros"));
  auto* f = new QHBoxLayout(filtros);
  f->setContentsMargins(6, 4, 6, 4);
  const QDate hoje = Agora().date();
  // The default period is the whole current month: on 15/02/2024 it runs from 01/02/2024 to
  // 29/02/2024.
  dtpInicio = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), filtros);
  dtpFim = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), filtros);
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  cbTipo = new QComboBox(filtros);
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  cbSituacao = new QComboBox(filtros);
  cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
  cbNatop = new QComboBox(filtros);
  cbNatop->setObjectName(QStringLiteral("cbNatop"));
  cbNatop->setMinimumWidth(220);
  f->addWidget(new QLabel(QStringLiteral("Período de:"), filtros));
  f->addWidget(dtpInicio);
  f->addWidget(new QLabel(QStringLiteral(" a "), filtros));
  f->addWidget(dtpFim);
  f->addWidget(new QLabel(QStringLiteral("Tipo"), filtros));
  f->addWidget(cbTipo);
  f->addWidget(new QLabel(QStringLiteral("Situação"), filtros));
  f->addWidget(cbSituacao);
  f->addWidget(new QLabel(QStringLiteral("Natureza de Operação"), filtros));
  f->addWidget(cbNatop, 1);
  if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) raiz->insertWidget(0, filtros);

  // The operations row, above the base's buttons.
  auto* operacoes = new QWidget(this);
  operacoes->setObjectName(QStringLiteral("pnlOperacoes"));
  auto* o = new QHBoxLayout(operacoes);
  o->setContentsMargins(6, 2, 6, 2);
  o->addStretch(1);
  btnNFe = BotaoLista(operacoes, o, "btnNFe", QStringLiteral("Gerar NFe"));
  BitBtn2 = BotaoLista(operacoes, o, "BitBtn2", QStringLiteral("Cancelar NFe"));
  BitBtn3 = BotaoLista(operacoes, o, "BitBtn3", QStringLiteral("Copiar Chave"));
  BitBtn4 = BotaoLista(operacoes, o, "BitBtn4", QStringLiteral("Carta Correção"));
  btnImpCCE = BotaoLista(operacoes, o, "btnImpCCE", QStringLiteral("CCE"));
  btnConverterEmNFe = BotaoLista(operacoes, o, "btnConverterEmNFe", QStringLiteral("Conv. em NFe"));
  btnRomaneio = BotaoLista(operacoes, o, "btnRomaneio", QStringLiteral("Romaneio"));
  btnImportarTxt = BotaoLista(operacoes, o, "btnImportarTxt", QStringLiteral("Importar txt"));
  btnSituacaoServico = BotaoLista(operacoes, o, "btnSituacaoServico", QStringLiteral("Situação Serviço"));
  cxbDuplicarNFe = BotaoLista(operacoes, o, "cxbDuplicarNFe", QStringLiteral("Duplicar NFe"));
  // The position is looked up after the filter bar went in at 0, so it already counts that shift.
  // The operations row lands directly before lcBotoes.
  if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) raiz->insertWidget(raiz->indexOf(lcBotoes), operacoes);

  const std::pair<QPushButton*, void (TlstMovimentacaoNFe::*)()> ligacoes[] = {
      {btnNFe, &TlstMovimentacaoNFe::btnNFeClick},
      {BitBtn2, &TlstMovimentacaoNFe::BitBtn2Click},
      {BitBtn3, &TlstMovimentacaoNFe::BitBtn3Click},
      {BitBtn4, &TlstMovimentacaoNFe::BitBtn4Click},
      {btnImpCCE, &TlstMovimentacaoNFe::btnImpCCEClick},
      {btnConverterEmNFe, &TlstMovimentacaoNFe::btnConverterEmNFeClick},
      {btnRomaneio, &TlstMovimentacaoNFe::btnRomaneioClick},
      {btnImportarTxt, &TlstMovimentacaoNFe::btnImportarTxtClick},
      {btnSituacaoServico, &TlstMovimentacaoNFe::btnSituacaoServicoClick},
      {cxbDuplicarNFe, &TlstMovimentacaoNFe::cxbDuplicarNFeClick},
  };
  // The method pointer is copied into the lambda with h = h because the table is local to the
  // constructor and gone by the time a button is clicked. Each handler runs inside
  // FormBase::Protegido, so the handlers may let exceptions out.
  for (const auto& [b, h] : ligacoes)
    connect(b, &QPushButton::clicked, this, [this, h = h] { FormBase::Protegido([this, h] { (this->*h)(); }); });
}

void TlstMovimentacaoNFe::FormCreate() {
  TlstBase::FormCreate();
  // Any mode other than "E", in either case, counts as exit. The result is kept in the ModoMov
  // property, and the filter and the duplication read it from there, so a later change of the
  // global does not alter a list already created.
  const bool saida = ModoMovimentacao.toUpper() != QLatin1String("E");
  setProperty("ModoMov", saida ? QStringLiteral("S") : QStringLiteral("E"));
  setWindowTitle(saida ? QStringLiteral("Lista de SAIDA do estoque") : QStringLiteral("Lista de ENTRADA no estoque"));
  BtnPrint->setVisible(true);
  // Filling the combos changes their current index; the blockers keep that from sending signals
  // before the list is ready.
  const QSignalBlocker b1(cbTipo), b2(cbSituacao), b3(cbNatop);
  for (const TTipoLista& t : kTiposLista)
    if (saida || QLatin1String(t.Texto) != QLatin1String("Produção")) cbTipo->addItem(QString::fromUtf8(t.Texto));
  int indice = 0;
  try {
    indice = GetConfig(kGrupoLista, kChaveTipo, 0, fConexao).toInt();
  } catch (const std::exception&) {
  }
  cbTipo->setCurrentIndex(indice >= 0 && indice < cbTipo->count() ? indice : 0);
  // The letter in brackets is the stored stMov code, which Condicao takes back out of the caption.
  // A new situation needs the same form.
  cbSituacao->addItems({QStringLiteral("Todos"), QStringLiteral("[M] Montando"), QStringLiteral("[E] Emitida"),
                        QStringLiteral("[C] Cancelada")});
  QSqlQuery q(fConexao);
  // Only the operation natures of this list's mode are offered, because nat_op.tipo is compared
  // with the same S or E.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idNatOp, descricao FROM nat_op WHERE tipo = ? ORDER BY descricao"),
                       {property("ModoMov").toString()});
  cbNatop->addItem(QStringLiteral("Todos"));
  while (q.next()) cbNatop->addItem(QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString());
  btnConverterEmNFe->setVisible(saida);
  // Connected after the controls have their starting values, so that from here on a change of date
  // or combo refilters the list at once.
  for (QDateEdit* d : {dtpInicio, dtpFim})
    connect(d, &QDateEdit::dateChanged, this, [this] { FormBase::Protegido([this] { cbTipoChange(); }); });
  for (QComboBox* c : {cbTipo, cbSituacao, cbNatop})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { cbTipoChange(); }); });
  btnRomaneio->setEnabled(TelasMovimento::RelatorioRegistrado(TelasMovimento::kRomaneio));
  btnImportarTxt->setEnabled(false);  // the NF-e TXT import is not part of this version

}

// The filter is applied before the base shows the form, so the first display already has the
// chosen period and kind.
void TlstMovimentacaoNFe::FormShow() {
  cbTipoChange();
  TlstBase::FormShow();
}

// Builds the WHERE text and puts the values into v under the parameter names used in that text, so
// the two belong together and must come from the same call. The text expects the table alias m.
// Both ends of the period are included.
QString TlstMovimentacaoNFe::Condicao(QVariantMap& v) const {
  QString c = QStringLiteral("m.modoMov = :lmModo AND m.dtMovimentacao BETWEEN :lmInicio AND :lmFim");
  v.insert(QStringLiteral("lmModo"), property("ModoMov").toString());
  v.insert(QStringLiteral("lmInicio"), dtpInicio->date());
  v.insert(QStringLiteral("lmFim"), dtpFim->date());
  const int tipo = cbTipo->currentIndex();
  // Also covers -1, a combo without a selection, so the table below is never indexed with a
  // negative number.
  if (tipo <= 0) {
    c += QStringLiteral(" AND m.tpNota <> 'CMP'");
  } else if (tipo < int(std::size(kTiposLista))) {
    QStringList marcas;
    int n = 0;
    // One named parameter per code. "NF-e" gives IN (:lmTipo0) with NFe bound to it; "Notas" has
    // seven codes and gives :lmTipo0 to :lmTipo6.
    for (const char* codigo : kTiposLista[tipo].Codigos) {
      const QString nome = QStringLiteral("lmTipo%1").arg(n++);
      marcas << QLatin1Char(':') + nome;
      v.insert(nome, QString::fromLatin1(codigo));
    }
    c += QStringLiteral(" AND m.tpNota IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  if (cbSituacao->currentIndex() > 0) {
    c += QStringLiteral(" AND m.stMov = :lmSituacao");
    v.insert(QStringLiteral("lmSituacao"), CodigoEntreColchetes(cbSituacao->currentText()));
  }
  if (cbNatop->currentIndex() > 0) {
    c += QStringLiteral(" AND m.idNatOp = :lmNatOp");
    v.insert(QStringLiteral("lmNatOp"), CodigoEntreColchetes(cbNatop->currentText()));
  }
  return c;
}

void TlstMovimentacaoNFe::cbTipoChange() {
  // A change arriving before FormCreate has filled the kinds is ignored, as there is no complete
  // filter to build yet.
  if (!ZQMestre || cbTipo->count() == 0) return;
  // The movement being typed in the movement form is never reopened away
  // (the list is shown again when that form comes and goes): the form would
  // go on over the stored row the list lands on.
  // Nor while that form is open on a row it already saved (a new movement
  // gets its key before its first line).
  if (TelasMovimento::Editando(ZQMestre) || (MDIGlobal && MDIGlobal->FindForm(Ficha))) return;
  QVariantMap valores;
  const QString c = Condicao(valores);
  TelasMovimento::AplicarFiltro(this, ZQMestre, c, valores);
}

void TlstMovimentacaoNFe::BtnOkClick(QObject* Sender) {
  // Remembering the chosen kind is a convenience, so a failure to save it does not stop the OK
  // action.
  try {
    SetConfig(kGrupoLista, kChaveTipo, cbTipo->currentIndex(), true, fConexao);
  } catch (const std::exception&) {
  }
  TlstBase::BtnOkClick(Sender);
}

void TlstMovimentacaoNFe::BtnLocalizarClick() {
  QVariantMap valores;
  // The search uses the list's own condition, so it finds only rows of the period, kind, situation
  // and nature now selected. The column aliases are the captions in the table below.
  const QString c = Condicao(valores);
  static const char* const kColunas[][2] = {
      {"idMovimentacao", "ID"},        {"chaveNFe", "Chave NF-e"},     {"tpNota", "Tipo"},
      {"modoMov", "Modo"},             {"stMov", "Situação"},          {"dtMovimentacao", "Movimentação"},
      {"dtEmissao", "Emissão"},        {"numNF", "Num. NF\\COO"},      {"nomePessoa", "Nome"},
      {"cpfCnpj", "CPF\\CNPJ"},        {"totalBruto", "Total Bruto"},  {"valDesconto", "Descontos"},
      {"valAcrecimo", "Acréscimo"},    {"totalLiquido", "Total Líquido"}, {"cidade", "Cidade"},
      {"uf", "UF"},                    {"bairro", "Bairro"},           {"logradouro", "Logradouro"},
      {"numero", "Num. End."},         {"complemento", "Cmpl."},       {"numFabricacao", "ECF"}};
  QStringList sql{QStringLiteral("SELECT")};
  QStringList testes;
  for (std::size_t i = 0; i < std::size(kColunas); ++i) {
    const QString col = QStringLiteral("  m.") + QLatin1String(kColunas[i][0]);
    // Each column ends in a comma except the last, since SQL allows none before FROM. The first
    // line comes out as m.idMovimentacao AS "ID", with its comma.
    sql << col + QStringLiteral(" AS \"") + QString::fromUtf8(kColunas[i][1]) + QLatin1Char('"') +
               (i + 1 < std::size(kColunas) ? QStringLiteral(",") : QString());
    testes << QStringLiteral("m.") + QLatin1String(kColunas[i][0]) + QStringLiteral(" LIKE \"%%\"");
  }
  sql << QStringLiteral("FROM movimentacao AS m") << QStringLiteral("WHERE ") + c
      << QStringLiteral("  AND (") + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')')
      << QStringLiteral("ORDER BY m.idMovimentacao");
  QMap<QString, QVariant> p;
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) p.insert(it.key(), it.value());
  const QVariant id = TelasMovimento::Buscar(this, fConexao, sql, p);
  // No valid id means that nothing was chosen, and the list keeps its current row.
  if (!id.isValid()) return;
  ZQMestre->Locate(QStringLiteral("idMovimentacao"), id, TLocateOption::loCaseInsensitive);
  TelasMovimento::IrPara(ZQMestre, cxGrid1DBTableView1, QStringLiteral("idMovimentacao"), id);
}

// ---- Rows ----

QString TlstMovimentacaoNFe::Campo(const char* nome) const {
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return {};
  return ZQMestre->FieldByName(QString::fromLatin1(nome)).AsString();
}

std::int64_t TlstMovimentacaoNFe::IdAtual() const { return TelasMovimento::ChaveAtual(ZQMestre, QStringLiteral("idMovimentacao")); }

// The comparison ignores case, so "NFe" and "NFE" are the same here. An empty list answers false.
bool TlstMovimentacaoNFe::NotaOuNFCe() const {
  const QString t = Campo("tpNota").toUpper();
  return t == QLatin1String("NFE") || t == QLatin1String("NFCE");
}

void TlstMovimentacaoNFe::Informar(const QString& texto) { Mensagem(texto, windowTitle(), MB::OK | MB::ICONINFORMATION); }
void TlstMovimentacaoNFe::Erro(const QString& texto) { Mensagem(texto, windowTitle(), MB::OK | MB::ICONERROR); }

// The current row decides the document kind: NFCe for an NFC-e row, NFe for anything else, an
// empty list included. The result may be null and the callers then stop. They use the pointer
// within one click and do not delete it.
TEmissorNFe* TlstMovimentacaoNFe::Emissor(QWidget* janela) {
  const bool nfce = Campo("tpNota").toUpper() == QLatin1String("NFCE");
  return EventosNFe::EmissorOuErro(janela, nfce ? uEmissorNFe::toNFCe : uEmissorNFe::toNFe, fConexao);
}

// Writes the given fields to the current row, each key being a field name of ZQMestre. It only
// posts: the caller commits, or rolls back when this throws.
void TlstMovimentacaoNFe::Gravar(const QVariantMap& campos) {
  // The emission writes the movement's row itself between these saves: the
  // list's row is read again first, so that the save finds it as it is.
  Reler(IdAtual());
  ZQMestre->Edit();
  for (auto it = campos.cbegin(); it != campos.cend(); ++it) ZQMestre->FieldByName(it.key()).SetValue(it.value());
  ZQMestre->Post();
}

// Refreshing may leave the dataset on another row, so the given id is located again. With 0 it
// only refreshes, as after an import, when there is no particular row to return to.
void TlstMovimentacaoNFe::Reler(std::int64_t id) {
  ZQMestre->Refresh();
  if (id > 0) ZQMestre->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(id));
}

void TlstMovimentacaoNFe::BtnAddClick(QObject* Sender) {
  if (cbTipo->currentIndex() == kTipoNFVC && ZQMestre && ZQMestre->CanModify() && BtnAdd->isEnabled()) {
    // The paper consumer invoice has a form of its own.
    {
      // The inner block destroys the invoice form before the list is refreshed below.
      TfrmNfvc nfvc(this);
      nfvc.SetConector(fConexao);
      nfvc.Execute();
      ExecutarModal()(nfvc);
    }
    ZQMestre->Refresh();
    return;
  }
  TlstBase::BtnAddClick(Sender);
}

void TlstMovimentacaoNFe::BtnDeleteClick(QObject* Sender) {
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->IsEmpty()) return TlstBase::BtnDeleteClick(Sender);
  // CF rows are not deleted from this list, and no message is shown.
  if (Campo("tpNota").toUpper() == QLatin1String("CF")) return;
  // A movement that already has a key can be deleted only while it is still being assembled (M).
  // Without a key the situation does not matter.
  if (!Campo("chaveNFe").isEmpty() && Campo("stMov") != QLatin1String("M")) return;
  const std::int64_t id = IdAtual();
  // Read before the deletion, while the movement and what it refers to still exist; afterwards
  // there would be nothing to read the keys from.
  const QStringList chaves = OperacoesMovimentacao::ChavesReferenciadas(fConexao, id);
  TlstBase::BtnDeleteClick(Sender);
  QSqlQuery q(fConexao);
  // The base does not report whether it deleted the row, so the table is asked. If the movement is
  // still there, its referenced keys stay taken.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT 1 FROM movimentacao WHERE idMovimentacao = ?"),
                       {QVariant::fromValue<qlonglong>(id)});
  if (q.next() || chaves.isEmpty()) return;
  OperacoesMovimentacao::LiberarChaves(fConexao, chaves);
  fConexao.commit();
}

void TlstMovimentacaoNFe::BtnPrintDanfeClick() {
  if (!NotaOuNFCe()) return;
  TEmissorNFe* e = Emissor(this);
  if (!e) return;
  // The document is loaded into the emitter by its key first; Imprimir then prints what was
  // loaded.
  const TReturnBoolean r = e->CarregarPelaChave(uEmissorNFe::txNFe, Campo("chaveNFe"));
  if (r.HasError) return Erro(r.Mensage);
  e->Imprimir();
}

void TlstMovimentacaoNFe::BitBtn3Click() {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Campo("chaveNFe"));
}

// ---- Emission ----

QString TlstMovimentacaoNFe::RecusaDosValores(QSqlDatabase conexao, std::int64_t idMovimentacao) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT IFNULL(totalLiquido, 0) < 0 FROM movimentacao WHERE idMovimentacao = ?"),
                       {qlonglong(idMovimentacao)});
  if (q.next() && q.value(0).toBool())
    return QStringLiteral("O total da nota não pode ser negativo: confira os descontos antes de gerar a NFe.");
  // MIN without GROUP BY returns one row even when no item matches, so the NULL test below
  // decides, not next(). With a subtotal of 10.00, a discount of 10.00 passes and 10.01 is
  // refused. Cancelled items are left out, and the message names the lowest item number found.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT MIN(idItem) FROM itens WHERE idMovimentacao = ? AND IFNULL(cancelado, 'N') <> 'S'"
                                      " AND IFNULL(valDesconto, 0) > IFNULL(subTotal, 0)"),
                       {qlonglong(idMovimentacao)});
  if (q.next() && !q.value(0).isNull())
    return QStringLiteral("O desconto do item %1 é maior que o seu subtotal: corrija o item antes de gerar a NFe.")
        .arg(q.value(0).toString());
  return {};
}

// Emits the current note in a fixed order: checks and questions, number and header committed, XML
// built and its key saved, business rules, sending, and finally situation E. Up to the header
// nothing is written, so a refusal or a "no" leaves the row alone. After it, each exit goes
// through TFim.
void TlstMovimentacaoNFe::btnNFeClick() {
  if (!FormBase::ExigirDireito(this, btnNFe->objectName())) return;
  if (!NotaOuNFCe()) return;
  if (Campo("stMov") == QLatin1String("E")) return Informar(QStringLiteral("A NFe/NFCe já foi emitida."));
  if (Campo("docProprio") != QLatin1String("S")) {
    Mensagem(QStringLiteral("Informe D. Próprio sim para emitir a NFe."), windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  // UniNFe's document of the key still in its waiting folder: within the
  // wait UniNFe is given for a send it may still be on its way; past it,
  // its answer is taken as lost, and the emitter asks the authority what it
  // holds before anything goes again.
  QString aguardando;
  if (GetConfig(QStringLiteral("NFe"), QStringLiteral("EmissorNFe"), 1, fConexao).toInt() == 1)
    aguardando = EmissorArquivo::ArquivoAguardando(Campo("chaveNFe"));
  if (!aguardando.isEmpty()) {
    // The file's age is taken from its modification time. A file 20 seconds old makes the message
    // ask for the full wait less 20. If its time lies ahead of the clock the age is negative, and
    // std::max keeps the message from asking for more than the full wait.
    const qint64 passados = QFileInfo(aguardando).lastModified().secsTo(Agora());
    if (passados < EmissorArquivo::kSegundosEnvioUniNFe)
      return Informar(QStringLiteral("NFe/NFCe aguardando processamento: o arquivo %1 está na pasta de aguardando do "
                                     "UniNFe. O UniNFe precisa estar em execução para enviar a nota; verifique se ele "
                                     "está aberto e tente outra vez em %2 segundos (sem resposta até lá, a chave será "
                                     "consultada na SEFAZ antes de qualquer novo envio).")
                          .arg(QDir::toNativeSeparators(aguardando))
                          .arg(EmissorArquivo::kSegundosEnvioUniNFe - std::max<qint64>(passados, 0)));
  }

  // The dates, by whole days.
  const QDateTime agora = Agora();
  const QDate hoje = agora.date();
  const QDate dtEmissao = ZQMestre->FieldByName(QStringLiteral("dtEmissao")).AsDate();
  const QDate dtMov = ZQMestre->FieldByName(QStringLiteral("dtMovimentacao")).AsDate();
  // With today at 15/03/2024 the earliest accepted date is 01/01/2023, and dates before 15/01/2024
  // need a confirmation. An issue date of 10/01/2024 is asked about as 65 days old.
  const QDate inicioAnoAnterior(hoje.year() - 1, 1, 1);
  const QDate doisMeses = hoje.addMonths(-2);
  const QString formato = QStringLiteral("dd/MM/yyyy");
  const QString modo = Campo("modoMov");
  auto pergunta = [this](const QString& t) {
    return Mensagem(t, windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES;
  };
  if (dtEmissao > hoje) return Informar(QStringLiteral("A data de emissão não pode ser superior a data atual."));
  if (dtEmissao < inicioAnoAnterior)
    return Informar(QStringLiteral("A data de emissão não pode ser inferior a ") + inicioAnoAnterior.toString(formato));
  if (dtEmissao < doisMeses &&
      !pergunta(QStringLiteral("A data de emissão é ") + QString::number(dtEmissao.daysTo(hoje)) +
                QStringLiteral(" Dia(s) inferior a data atual.") + QStringLiteral("Deseja continuar?")))
    return;
  if (modo == QLatin1String("E") && dtMov > hoje)
    return Informar(QStringLiteral("A data de entrada/saída não pode ser superior a data atual."));
  // Only exits may lie ahead, by up to 7 days: on 15/03/2024 the date 22/03/2024 passes and
  // 23/03/2024 is refused. Entries must not be later than today.
  const QDate limiteSaida = hoje.addDays(7);
  if (modo == QLatin1String("S") && dtMov > limiteSaida)
    return Informar(QStringLiteral("A data de entrada/saída não pode ser superior a ") + limiteSaida.toString(formato));
  if (dtMov < inicioAnoAnterior)
    return Informar(QStringLiteral("A data de entrada/saída não pode ser inferior a ") +
                    inicioAnoAnterior.toString(formato));
  if (dtMov < doisMeses &&
      !pergunta(QStringLiteral("A data de entrada/saída emissão é ") + QString::number(dtMov.daysTo(hoje)) +
                QStringLiteral(" inferior a data atual.") + QStringLiteral("Deseja continuar?")))
    return;
  if (dtEmissao > dtMov) return Informar(QStringLiteral("A data da emissão não pode ser superior a data de movimentação"));
  // A note the authority's schema refuses never takes a number of the series.
  if (const QString r = RecusaDosValores(fConexao, IdAtual()); !r.isEmpty()) return Informar(r);

  const std::int64_t id = IdAtual();
  // The emitter and its settings are checked before anything is written: a
  // refusal leaves the movement as it was.
  TEmissorNFe* e = Emissor(this);
  if (!e) return;

  // The emitter waits for outside programs on this thread (the windows
  // repaint, the user's input is dropped); should the list be gone all the
  // same when a wait ends, nothing more is done on it.
  const QPointer<TlstMovimentacaoNFe> viva(this);
  // Ends the emission on each way out, exceptions included: the cursor is restored and the writes
  // made since the header are committed. It holds its own QSqlDatabase, a handle to the same
  // connection, so it works even if the list is gone. The exception is swallowed because one
  // leaving a destructor would end the program.
  struct TFim {
    QSqlDatabase conexao;
    ~TFim() {
      QGuiApplication::restoreOverrideCursor();
      try {
        conexao.commit();
      } catch (...) {
      }
    }
  };
  // The number under the series row's lock; committed with the header at
  // once, so the series is not held while the authority answers.
  QVariantMap cabecalho{{QStringLiteral("tpEmissao"),
                         GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("tpEmissao"), QStringLiteral("1"), fConexao)}};
  const int idAidf = ZQMestre->FieldByName(QStringLiteral("idAidf")).AsInteger();
  // A number is taken only when the row has none. A draft sent again with number 152 keeps 152, so
  // a failed attempt does not use up a second number.
  if (idAidf > 0 && ZQMestre->FieldByName(QStringLiteral("numNF")).AsInteger() < 1)
    cabecalho.insert(QStringLiteral("numNF"), TAidfsBlo(fConexao).TomarProximoNumero(idAidf));
  try {
    Gravar(cabecalho);
    fConexao.commit();
  } catch (...) {
    fConexao.rollback();
    throw;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Created directly after the cursor is set, so that the restore in its destructor matches that
  // call. The earlier returns do not touch the cursor.
  TFim fim{fConexao};

  // Works on the emitter's own NF-e component. The movement is set before Salvar, and the key and
  // file name are read after it.
  TRaizXML raiz(nullptr, fConexao, &e->GetVOZaNFe());
  raiz.SetMovimentacao(id);
  raiz.Salvar();
  // The key is saved before sending. If no answer comes, the next click finds the waiting file
  // through this key.
  Gravar({{QStringLiteral("chaveNFe"), raiz.ChaveNfe()}});

  const TReturnBoolean lido = e->LerArquivoXML(raiz.FileName());
  if (lido.HasError) return Erro(lido.Mensage);
  QString erros;
  if (!e->ValidarRegrasdeNegocios(erros)) return Erro(erros);
  // A key of this number posted before without an answer is asked for
  // first inside Enviar; a duplicate is taken by its query there.
  TReturnBoolean enviado = e->Enviar(1, false, true);
  // Enviar can wait for a long time, and the list may be destroyed meanwhile. This test has to
  // come before Gravar, Erro or windowTitle, which all use the object.
  if (!viva) return;
  if (enviado.HasError && !aguardando.isEmpty())
    enviado.Mensage = QStringLiteral("O arquivo %1 ficou na pasta de aguardando do UniNFe sem resposta por mais de %2 "
                                     "segundos: a chave foi consultada na SEFAZ antes de um novo envio. Verifique se o "
                                     "UniNFe está em execução.\r")
                          .arg(QDir::toNativeSeparators(aguardando))
                          .arg(EmissorArquivo::kSegundosEnvioUniNFe) +
                      enviado.Mensage;
  // A failed send has three outcomes. If another key holds the number, the draft drops number and
  // key; if it is no duplicate, the message ends the emission. A duplicate is checked with
  // VerificarNFe and, when that succeeds, goes on below like a normal authorisation.
  if (enviado.HasError) {
    if (e->NumeroTomadoPorOutraChave()) {
      // The number is the authority's under another key: the draft gives it
      // up (the series has moved past it) and takes the next one when it is
      // sent again, as the message says.
      Gravar({{QStringLiteral("numNF"), QVariant()}, {QStringLiteral("chaveNFe"), QVariant()}});
      return Erro(enviado.Mensage);
    }
    if (!e->DuplicidadeNFe()) return Erro(enviado.Mensage);
    const TReturnBoolean verificado = e->VerificarNFe();
    if (!viva) return;
    if (verificado.HasError) return Erro(verificado.Mensage);
  }
  e->GravarXML();
  // The key authorised (an earlier key of this number may have been).
  const QString autorizada = e->GetVOZaNFe().NotasFiscais().Count() > 0
                                 ? e->GetVOZaNFe().NotasFiscais().Items(0).NumID()
                                 : raiz.ChaveNfe();
  // The one place in the emission where the situation becomes E. All failures return earlier, so
  // the row then keeps its former situation and can be sent again.
  Gravar({{QStringLiteral("stMov"), QStringLiteral("E")}, {QStringLiteral("chaveNFe"), autorizada}});
  // Authorised with the document sent earlier, not with the one changed
  // since: stored as the authority holds it, and the user told why.
  if (!e->AvisoDocumentoAutorizado().isEmpty())
    Mensagem(e->AvisoDocumentoAutorizado(), windowTitle(), MB::OK | MB::ICONWARNING);
  const QString email = Campo("emial");
  if (!email.isEmpty()) e->EnviarEmail(QString(), email);
}

// ---- Events ----

void TlstMovimentacaoNFe::BitBtn2Click() {
  if (!FormBase::ExigirDireito(this, BitBtn2->objectName())) return;
  if (!NotaOuNFCe()) return;
  if (Campo("stMov") == QLatin1String("C")) return Informar(QStringLiteral("A NFe/NFCe já foi cancelada."));
  const int limite = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("PrasoCancelamento"), 120, fConexao).toInt();
  const QDateTime emissao(ZQMestre->FieldByName(QStringLiteral("dtEmissao")).AsDate(),
                          ZQMestre->FieldByName(QStringLiteral("hrEmissao")).AsTime());
  // Integer division drops the started hour: 24 h 59 min counts as 24 and raises no question, 25 h
  // does. With the default limit of 120, the refusal starts at 121 full hours.
  const qint64 horas = emissao.secsTo(Agora()) / 3600;
  if (horas > limite)
    return Informar(QStringLiteral("Uma NFe/NFCe só pode ser cancelada em até ") + QString::number(limite) +
                    QStringLiteral(" horas apos sua emissão."));
  if (horas > 24 &&
      Mensagem(QStringLiteral("Uma NFe/NFCe só pode ser cancelada até 24 horas depois da emissão,\r"
                              "após isso o cancelamento é passível de multa de acordo com o estado do emissor.\r"
                              "Deseja efetuar o cancelamento?"),
               windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  // Kept now because the dialog works on the same dataset; the notes released afterwards must be
  // those of this movement.
  const std::int64_t id = IdAtual();
  // A sale with a return standing is not cancelled at the authority: the
  // return already gave its goods and credit back.
  const QString devolvida = CancelamentoVenda::RecusaDevolucao(fConexao, Campo("chaveNFe"), 0);
  if (!devolvida.isEmpty()) return Erro(devolvida);
  // Its settled accounts are refunded through their till: the shift must be open.
  const QString semTurno = RecusaEstornoSemTurno(fConexao, {{TTipoOrigem::toMovimentacao, id}}, false);
  if (!semTurno.isEmpty()) return Erro(semTurno);
  // The points its sale earned and the customer spent since: asked, as the counter asks.
  const QString pontos = CancelamentoVenda::AvisoPontos(fConexao, Campo("chaveNFe"), 0);
  if (!pontos.isEmpty() && Mensagem(pontos + QStringLiteral("\rDeseja cancelar a venda mesmo assim?"), windowTitle(),
                                    MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  TfrmCancelaNFe f(this, *ZQMestre, fConexao);
  // Asked before the authority is: the books of its day already written.
  if (!LivrosEscritos::Confirmar(fConexao, ZQMestre->FieldByName(QStringLiteral("dtMovimentacao")).AsDate(),
                                 QStringLiteral("O documento %1 %2").arg(Campo("tpNota"), Campo("numNF")), false))
    return;
  // The grouped notes are released only when the dialog was accepted; closing it in another way
  // leaves them bound.
  if (ExecutarModal()(f) == QDialog::Accepted) LiberarNotasEnglobadas(fConexao, id);
}

void TlstMovimentacaoNFe::BitBtn4Click() {
  if (!FormBase::ExigirDireito(this, BitBtn4->objectName())) return;
  // Only for NF-e: an NFC-e row is left without a message, so NotaOuNFCe would be too wide here.
  if (Campo("tpNota").toUpper() != QLatin1String("NFE")) return;
  TfrmCartaCorrecao f(this, *ZQMestre, fConexao);
  ExecutarModal()(f);
}

void TlstMovimentacaoNFe::btnImpCCEClick() {
  if (!NotaOuNFCe()) return;
  const int numCCe = ZQMestre->FieldByName(QStringLiteral("numCCe")).AsInteger();
  if (numCCe == 0) return Erro(QStringLiteral("NFe não tem carta de correção."));
  TEmissorNFe* e = Emissor(this);
  if (!e) return;
  const QString chave = Campo("chaveNFe");
  TReturnBoolean r = e->CarregarPelaChave(uEmissorNFe::txNFe, chave);
  // The letter is loaded after its note and only if the note was read. Both results share r, so
  // the test below reports whichever load failed.
  if (!r.HasError) r = e->CarregarPelaChave(uEmissorNFe::txCCe, chave, numCCe);
  if (r.HasError) return Erro(r.Mensage);
  e->ImprimirCCE();
}

void TlstMovimentacaoNFe::btnConverterEmNFeClick() {
  if (!FormBase::ExigirDireito(this, btnConverterEmNFe->objectName())) return;
  if (Campo("tpNota") != QLatin1String("VB")) return Informar(QStringLiteral("O registro não pode ser convertido em NFe"));
  if (Mensagem(QStringLiteral("Deseja converte o registro em NFe?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  try {
    // Kind and situation change in one save. With NFe and M the row passes the first checks of
    // btnNFeClick; number and key are not made here but when the note is generated.
    Gravar({{QStringLiteral("tpNota"), QStringLiteral("NFe")}, {QStringLiteral("stMov"), QStringLiteral("M")}});
    fConexao.commit();
  } catch (...) {
    fConexao.rollback();
    throw;
  }
}

void TlstMovimentacaoNFe::btnRomaneioClick() {
  if (!ZQMestre || ZQMestre->IsEmpty()) return;
  TelasMovimento::MostrarRomaneio(IdAtual(), Campo("modoMov"));
}

void TlstMovimentacaoNFe::btnImportarTxtClick() {
  // The data module's shared dialog; without one (a list opened alone) a
  // dialog of the same kind.
  TDialogoArquivoDM1 proprio{false, QString()};
  TDialogoArquivoDM1& d = DM1 ? DM1->OpenDialog : proprio;
  d.Title = QStringLiteral("Arquivo NFe");
  d.Filter = QStringLiteral("NFe|*.txt");
  // The dialog may be shared with other screens, so what an earlier use left in the name and
  // extension is cleared.
  d.FileName.clear();
  d.DefaultExt.clear();
  if (!d.Execute()) return;
  TReturnBoolean r;
  try {
    // The cursor is restored when the try block ends. On an exception that happens before the
    // handler runs, so the error message appears with the normal cursor.
    TEsperaLista espera;
    TImportarNFe importar(fConexao);
    r = importar.Importar(d.FileName);
  } catch (const std::exception& e) {
    // The import has rolled the file back already.
    return Erro(MensagemDe(e));
  }
  if (r.HasError) {
    if (!r.Mensage.isEmpty()) Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  // Neither an error nor an import: there is nothing to commit or to show.
  if (!r.Value) return;
  Informar(r.Mensage);
  fConexao.commit();
  Reler(0);
}

void TlstMovimentacaoNFe::btnSituacaoServicoClick() {
  TEmissorNFe* e = Emissor(this);
  if (!e) return;
  const TReturnBoolean r = e->ConsultaServico();
  if (r.HasError) return Erro(r.Mensage);
  // Nothing has to be selected for this query. The current row only decides whether the NF-e or
  // the NFC-e service is asked, with NF-e on an empty list.
  if (r.Value) Informar(QStringLiteral("Serviço em Operação"));
}

void TlstMovimentacaoNFe::cxbDuplicarNFeClick() {
  if (Campo("tpNota") != QLatin1String("NFe")) return Informar(QStringLiteral("Nota não é uma NFe."));
  if (Mensagem(QStringLiteral("Deseja duplicar essa NFe?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES) return;
  // The second button is the default here, so pressing Enter makes a plain copy and an inversion
  // has to be chosen on purpose.
  const bool inverter = Mensagem(QStringLiteral("Deseja inverter a operação da NFe?"), windowTitle(),
                                 MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
  const TReturnInt64 r =
      OperacoesMovimentacao::Duplicar(fConexao, IdAtual(), inverter, property("ModoMov").toString(), Agora());
  if (r.HasError) return Erro(r.Mensage);
  fConexao.commit();
  // Only a copy that keeps the operation is looked for in this list. After an inverted one the
  // list stays on the row it had.
  if (!inverter) {
    ZQMestre->Refresh();
    ZQMestre->Last();
  }
  Informar(QStringLiteral("NFe duplicada com sucesso."));
}

// ---- Openers ----

void AbrirInutilizacaoNFe(QWidget* dono, TQuery& aidfs) {
  TfrmInutilizacaoNFe f(dono, aidfs, aidfs.Connection());
  TlstMovimentacaoNFe::ExecutarModal()(f);
}

void AbrirMovimentacaoNaLista(const QString& modoMov, std::int64_t idMovimentacao) {
  if (!MDIGlobal) return;
  // Set before CriaForm, because FormCreate reads this global once to decide between the entry and
  // the exit list.
  ModoMovimentacao = modoMov;
  MDIGlobal->CriaForm(QStringLiteral("TlstMovimentacaoNFe"));
  auto* lista = qobject_cast<TlstMovimentacaoNFe*>(MDIGlobal->FindForm(QStringLiteral("TlstMovimentacaoNFe")));
  if (!lista || !lista->ZQMestre) return;
  TQuery* q = lista->ZQMestre;
  if (!q->Active()) q->Open();
  if (!q->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(idMovimentacao))) {
    // Outside the list's period: the list shows that movement's day.
    const QDate dia = [&] {
      QSqlQuery d(q->Connection());
      ExecutarSQLPreparado(d, QStringLiteral("SELECT dtMovimentacao FROM movimentacao WHERE idMovimentacao = ?"),
                           {QVariant::fromValue<qlonglong>(idMovimentacao)});
      return d.next() ? d.value(0).toDate() : QDate();
    }();
    if (!dia.isValid()) return;
    // The period is only widened. A list showing 01/03 to 31/03 and a movement of 10/02 gives
    // 10/02 to 31/03. The changed date sends dateChanged, which runs cbTipoChange and refills the
    // dataset before the second Locate.
    lista->dtpInicio->setDate(std::min(dia, lista->dtpInicio->date()));
    lista->dtpFim->setDate(std::max(dia, lista->dtpFim->date()));
    // The kind, situation and nature filters still apply, so the movement can remain hidden. In
    // that case no row is opened for editing, rather than the wrong one.
    if (!q->Locate(QStringLiteral("idMovimentacao"), QVariant::fromValue<qlonglong>(idMovimentacao))) return;
  }
  lista->Clicar(QStringLiteral("BtnEdit"));
}
