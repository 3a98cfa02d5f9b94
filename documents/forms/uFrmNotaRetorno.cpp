/*
 * Runs the dialog that turns a selected exit NF-e into a return note of entry. The constructor
 * builds the window, fills the two nature combos and calls Filtrar, which puts period and nature
 * on the data module's movement query and reopens it for the grid. Generating loads the selected
 * movement, hands its record to TGerarMovimentacaoRetorno, and passes the result to a second
 * TMovimentacaoBlo to be saved. The transaction is closed here, by commit or rollback. The query
 * outlives the dialog, so conditions left on it stay there.
 */
#include "documents/forms/uFrmNotaRetorno.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "documents/forms/UlstMovimentacaoNFe.h"
#include "documents/uBloMovimentacao.h"
#include "documents/uGerarMovimentacaoRetorno.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UFormBase.h"
#include "stock/forms/UTelasComum.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

// Formats each nature as its code in brackets plus the description: code 12 with "Remessa" gives
// "[12] Remessa". CodigoEntreColchetes later takes the code back from the combo's text, so the
// brackets are needed by Filtrar and btnGerarRetornoClick.
QStringList NaturezasRetorno(QSqlDatabase c, const char* tipo) {
  QSqlQuery q(c);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idNatOp, descricao FROM nat_op WHERE tipo = ? ORDER BY descricao"),
                       {QString::fromLatin1(tipo)});
  QStringList r;
  while (q.next()) r << QLatin1Char('[') + q.value(0).toString() + QStringLiteral("] ") + q.value(1).toString();
  return r;
}

}  // namespace

TfrmNotaRetorno::TfrmNotaRetorno(QWidget* pai, TConsultasDM1* consultas, QSqlDatabase conexao)
    : QDialog(pai), fConsultas(consultas), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("frmNotaRetorno"));
  setWindowTitle(QStringLiteral("Nota de Retorno"));
  resize(884, 661);
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  // The default period is the current month, first to last day. Relogio cannot influence it, since
  // that member is still unset while the constructor runs.
  const QDate hoje = TlstMovimentacaoNFe::Agora().date();
  dtpInicio = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
  dtpFim = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), this);
  for (QDateEdit* d : {dtpInicio, dtpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  cbNatOpRemessa = new QComboBox(this);
  cbNatOpRemessa->setObjectName(QStringLiteral("cbNatOpRemessa"));
  cbNatOpRemessa->setMinimumWidth(260);
  topo->addWidget(new QLabel(QStringLiteral("Período de:"), this));
  topo->addWidget(dtpInicio);
  topo->addWidget(new QLabel(QStringLiteral(" a "), this));
  topo->addWidget(dtpFim);
  topo->addWidget(new QLabel(QStringLiteral("Natureza de Operação"), this));
  topo->addWidget(cbNatOpRemessa, 1);
  raiz->addLayout(topo);

  DBGridEx = new QTableView(this);
  DBGridEx->setObjectName(QStringLiteral("DBGridEx"));
  DBGridEx->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridEx->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fModelo = new TQueryModel(consultas->zqMovimentacao, this);
  FormBase::LigarGrade(DBGridEx, fModelo);
  raiz->addWidget(DBGridEx, 1);

  auto* base = new QHBoxLayout;
  cbNatOpRetorno = new QComboBox(this);
  cbNatOpRetorno->setObjectName(QStringLiteral("cbNatOpRetorno"));
  cbNatOpRetorno->setMinimumWidth(260);
  btnGerarRetorno = new QPushButton(QStringLiteral("Gerar Retorno"), this);
  btnGerarRetorno->setObjectName(QStringLiteral("btnGerarRetorno"));
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  btnSair->setToolTip(QStringLiteral("Cancelar e Sair"));
  base->addWidget(new QLabel(QStringLiteral("Natureza de Operação do Retorno"), this));
  base->addWidget(cbNatOpRetorno, 1);
  base->addStretch();
  base->addWidget(btnGerarRetorno);
  base->addWidget(btnSair);
  raiz->addLayout(base);

  cbNatOpRemessa->addItem(QStringLiteral("Todos"));
  cbNatOpRemessa->addItems(NaturezasRetorno(fConexao, "S"));
  cbNatOpRetorno->addItems(NaturezasRetorno(fConexao, "E"));
  // The combos are filled before the signals are connected, because adding the first item changes
  // the current index and would already start Filtrar. This call does the one initial load.
  Filtrar();
  connect(cbNatOpRemessa, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { Filtrar(); }); });
  connect(cbNatOpRetorno, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { Filtrar(); }); });
  connect(btnGerarRetorno, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnGerarRetornoClick(); }); });
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmNotaRetorno::~TfrmNotaRetorno() {
  if (bSQLRemoveAllInClose && fConsultas) SQLRemoveWhereAndOrder(*fConsultas->zqMovimentacao);
}

void TfrmNotaRetorno::Filtrar() {
  TQuery& q = *fConsultas->zqMovimentacao;
  QString c = QStringLiteral("m.modoMov = 'S' AND m.tpNota = 'NFe' AND m.dtMovimentacao BETWEEN :nrInicio AND :nrFim");
  // The nrNatOp parameter exists in the SQL just when a nature is chosen, so the same flag guards
  // both the condition and its value below.
  const bool natureza = cbNatOpRemessa->currentIndex() > 0;
  if (natureza) c += QStringLiteral(" AND m.idNatOp = :nrNatOp");
  SQLAddWhere(q, c, false);
  q.ParamByName(QStringLiteral("nrInicio")).SetValue(dtpInicio->date());
  q.ParamByName(QStringLiteral("nrFim")).SetValue(dtpFim->date());
  if (natureza) q.ParamByName(QStringLiteral("nrNatOp")).SetValue(CodigoEntreColchetes(cbNatOpRemessa->currentText()));
  q.Open();
  fModelo->SetDataSet(&q);
}

void TfrmNotaRetorno::btnGerarRetornoClick() {
  const std::int64_t id = TelasMovimento::ChaveAtual(fConsultas->zqMovimentacao, QStringLiteral("idMovimentacao"));
  if (id == 0) {
    Mensagem(QStringLiteral("Selecione uma nota de remessa"), windowTitle(), 36);
    return;
  }
  TMovimentacaoBlo remessa(fConexao);
  remessa.Select(id);
  TGerarMovimentacaoRetorno gerador(fConexao);
  // An unset clock is not passed on, which leaves the generator's own in place.
  if (Relogio) gerador.Relogio = Relogio;
  gerador.IdNaturezaOperacao = CodigoEntreColchetes(cbNatOpRetorno->currentText()).toInt();
  // The generator receives a pointer into remessa, so remessa must stay alive and filled until
  // Gerar returns; that is why Clear comes after it.
  gerador.SetRemessa(&remessa.Registro());
  const TReturnBoolean r = gerador.Gerar();
  if (r.HasError) {
    if (!r.Mensage.isEmpty()) Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  remessa.Clear();
  TMovimentacaoBlo retorno(fConexao);
  retorno.SetTipo(TTipoNota::tnNFe);
  retorno.SetModo(TModoMov::mmEntrada);
  retorno.SetFinNFe(1);
  retorno.SetRegistro(gerador.TomarRetorno());
  const TReturnBoolean gravado = retorno.Gravar();
  if (gravado.HasError) {
    // Rolled back before the message box, so the transaction is not held open while the user
    // reads.
    fConexao.rollback();
    Mensagem(gravado.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  fConexao.commit();
  const std::int64_t novo = retorno.Registro().IdMovimentacao;
  // The conditions select exit notes (modoMov 'S'); left on the shared query, they would exclude
  // the new entry movement from it.
  SQLRemoveWhereAndOrder(*fConsultas->zqMovimentacao);
  accept();
  AbrirMovimentacaoNaLista(QStringLiteral("E"), novo);
}
