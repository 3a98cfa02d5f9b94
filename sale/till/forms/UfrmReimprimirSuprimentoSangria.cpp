/*
 * Lists the station till's cash-book rows for a period and turns the chosen one into the data of a
 * transfer slip. FormShow sets the default filter and reads the two account codes, then Carregar
 * queries the rows into fLinhas and mirrors them in the grid. Later filter changes call Carregar
 * again. BtnOkClick takes the row of fLinhas at the grid's current index, works out the direction
 * of the transfer and fills the public result fields before accepting.
 */
#include "sale/till/forms/UfrmReimprimirSuprimentoSangria.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "shell/forms/UFormBase.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// The designed list: the cash-book rows with their operator and payment type.
const QString kSQL = QStringLiteral(
    "SELECT l.dtLancamento, l.historico, l.tipo, l.idCaixa, l.valor, l.caixa, ao.nomeExibicao, t.descricao\n"
    "FROM livro_caixa l\n"
    "  INNER JOIN tipo_pg t ON (t.codTipoPg = l.codTipoPg)\n"
    "  INNER JOIN acesso_operadores ao ON (ao.idOperador = l.caixa)\n");

// The till number between the brackets of a transfer's history; 0 when none.
int CaixaDoHistorico(const QString& historico) { return CodigoEntreColchetes(historico).trimmed().toInt(); }

}  // namespace

// The list starts on the till control's connection. SetConector has to be called before the dialog
// is shown for the first load and the account codes to come from another one.
TfrmReimprimirSuprimentoSangria::TfrmReimprimirSuprimentoSangria(TControleCaixa& caixa, QWidget* parent)
    : TDialogoCaixa(caixa, QStringLiteral("Reimpressão de Suprimento/Sangria"), parent), fConector(caixa.Conexao()) {
  auto* l = new QVBoxLayout(this);
  auto* filtro = new QHBoxLayout;
  dpInicio = new QDateEdit(this);
  tpInicio = new QTimeEdit(this);
  dpFim = new QDateEdit(this);
  tpFim = new QTimeEdit(this);
  for (QDateEdit* d : {dpInicio, dpFim}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  for (QTimeEdit* t : {tpInicio, tpFim}) t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  dpInicio->setObjectName(QStringLiteral("dpInicio"));
  tpInicio->setObjectName(QStringLiteral("tpInicio"));
  dpFim->setObjectName(QStringLiteral("dpFim"));
  tpFim->setObjectName(QStringLiteral("tpFim"));
  cbTipoOperacao = new QComboBox(this);
  cbTipoOperacao->setObjectName(QStringLiteral("cbTipoOperacao"));
  cbTipoOperacao->addItems({QStringLiteral("Todos"), QStringLiteral("Suprimento"), QStringLiteral("Sangria")});
  filtro->addWidget(new QLabel(QStringLiteral("Período de:"), this));
  filtro->addWidget(dpInicio);
  filtro->addWidget(tpInicio);
  filtro->addWidget(new QLabel(QStringLiteral(" a "), this));
  filtro->addWidget(dpFim);
  filtro->addWidget(tpFim);
  filtro->addSpacing(12);
  filtro->addWidget(new QLabel(QStringLiteral("Tipo Operação"), this));
  filtro->addWidget(cbTipoOperacao);
  filtro->addStretch();
  l->addLayout(filtro);
  DBGrid1 = new QTableWidget(0, 6, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Dt. Lancamento"), QStringLiteral("Histórico"), QStringLiteral("Valor"),
                                      QStringLiteral("Id. Operador"), QStringLiteral("Operador"), QStringLiteral("Forma")});
  DBGrid1->verticalHeader()->hide();
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->setColumnWidth(0, 150);
  DBGrid1->setColumnWidth(1, 260);
  l->addWidget(DBGrid1);
  l->addWidget(BarraBotoes(QStringLiteral("OK"), QStringLiteral("Cancelar"), [this] { BtnOkClick(); }));
  // A double click goes through the button, so it meets the same checks as OK.
  connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { BtnOk->click(); });
  // Every change of a date, a time or the operation reloads the list.
  const auto recarregar = [this] {
    // While Mostrado() is false a change of the filter runs no query.
    if (Mostrado()) FormBase::Protegido([this] { Carregar(); });
  };
  connect(dpInicio, &QDateEdit::dateChanged, this, recarregar);
  connect(dpFim, &QDateEdit::dateChanged, this, recarregar);
  connect(tpInicio, &QTimeEdit::timeChanged, this, recarregar);
  connect(tpFim, &QTimeEdit::timeChanged, this, recarregar);
  connect(cbTipoOperacao, &QComboBox::currentIndexChanged, this, recarregar);
  resize(820, 420);
}

void TfrmReimprimirSuprimentoSangria::FormShow() {
  const QDate hoje = QDate::currentDate();
  {
    // Without the blockers each setter that changes a value could reload the list with a half-set
    // period. They end with this block, so the user's own changes are heard afterwards, and
    // Carregar runs once below.
    const QSignalBlocker b1(dpInicio), b2(tpInicio), b3(dpFim), b4(tpFim), b5(cbTipoOperacao);
    dpInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    tpInicio->setTime(QTime(0, 0));
    dpFim->setDate(hoje);
    // BETWEEN includes both ends, so the last second of the day keeps today's rows in. Opened on
    // 15 March, the period runs from 1 March 00:00:00 to 15 March 23:59:59.
    tpFim->setTime(QTime(23, 59, 59));
    cbTipoOperacao->setCurrentIndex(0);
  }
  // Both codes must be read before Carregar, which binds them as filter values.
  sCodCaixaSangria = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContasCaixaSangria"), QString(), fConector).toString();
  sCodCaixaSuprimento =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContasCaixaSuprimento"), QString(), fConector).toString();
  Carregar();
  DBGrid1->setFocus();
}

// Builds the WHERE text and its values side by side, runs the query and refills both fLinhas and
// the grid. It relies on the account codes that FormShow has read.
void TfrmReimprimirSuprimentoSangria::Carregar() {
  QString sql = kSQL + QStringLiteral("WHERE l.idCaixa = ?\n  AND l.dtLancamento BETWEEN ? AND ?\n");
  // The values are bound by position: till, start and end here, then the account codes in the
  // order their placeholders are added below.
  QVariantList valores{CaixaEstacao(), QDateTime(dpInicio->date(), tpInicio->time()),
                       QDateTime(dpFim->date(), tpFim->time())};
  switch (cbTipoOperacao->currentIndex()) {
    case 1:
      sql += QStringLiteral("  AND l.codContasCaixa = ?\n");
      valores << sCodCaixaSuprimento;
      break;
    case 2:
      sql += QStringLiteral("  AND l.codContasCaixa = ?\n");
      valores << sCodCaixaSangria;
      break;
    default:
      sql += QStringLiteral("  AND l.codContasCaixa IN (?, ?)\n");
      valores << sCodCaixaSangria << sCodCaixaSuprimento;
  }
  // The row id settles the order of rows written in the same second.
  sql += QStringLiteral("ORDER BY l.dtLancamento, l.idLivroCaixa");
  QSqlQuery q(fConector);
  q.setForwardOnly(true);
  // Has the driver hand numbers over as text, so the amount reaches MoedaDoBanco without passing
  // through a binary floating-point value.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q, sql, valores);
  fLinhas.clear();
  while (q.next()) {
    TLinha l;
    l.dtLancamento = q.value(0).toDateTime();
    l.historico = q.value(1).toString();
    l.tipo = q.value(2).toString();
    l.idCaixa = q.value(3).toInt();
    l.valor = MoedaDoBanco(q.value(4));
    l.caixa = q.value(5).toInt();
    l.nomeExibicao = q.value(6).toString();
    l.descricao = q.value(7).toString();
    fLinhas.push_back(l);
  }
  // Grid row r always shows fLinhas[r], and BtnOkClick depends on it. Sorting the grid on its own
  // would make OK pick another row's data.
  DBGrid1->setRowCount(int(fLinhas.size()));
  for (int r = 0; r < int(fLinhas.size()); ++r) {
    const TLinha& l = fLinhas[size_t(r)];
    const QStringList textos{l.dtLancamento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), l.historico,
                             l.valor.ToString(2), QString::number(l.caixa), l.nomeExibicao, l.descricao};
    for (int c = 0; c < textos.size(); ++c) {
      auto* it = new QTableWidgetItem(textos[c]);
      // The amount and the operator's id are aligned as numbers.
      if (c == 2 || c == 3) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGrid1->setItem(r, c, it);
    }
  }
  // Selecting the first row also makes it current, so OK works at once on a list that is not
  // empty.
  if (!fLinhas.empty()) DBGrid1->selectRow(0);
}

// Checks the chosen row and copies it into the result fields. A refusal returns with the dialog
// open, possibly after Tipo and one till were already set, so the fields count only after
// accept().
void TfrmReimprimirSuprimentoSangria::BtnOkClick() {
  setResult(0);
  const int r = DBGrid1->currentRow();
  // With no current row currentRow() is -1; the range check keeps that from indexing fLinhas.
  if (fLinhas.empty() || r < 0 || r >= int(fLinhas.size())) {
    Erro(QStringLiteral("Não há Suprimento/Sangria para Reimpressão."), nullptr, MB::ICONINFORMATION);
    return;
  }
  const TLinha& l = fLinhas[size_t(r)];
  // The row belongs to the station till, and its type tells which side that till was on. Anything
  // but "C" counts as a withdrawal: a debit row of till 2 whose history ends in "[5]" gives origin
  // 2 and destination 5. A "C" row with the same history gives origin 5 and destination 2.
  if (l.tipo != QStringLiteral("C")) {
    Tipo = TSuprimentoSangria::ssSangria;
    CaixaOrigem = l.idCaixa;
    CaixaDestino = CaixaDoHistorico(l.historico);
    // Zero means that the history holds no usable number between brackets; a slip without its
    // other till is refused.
    if (CaixaDestino == 0) {
      Erro(QStringLiteral("Caixa de destino não encontrado."), nullptr, MB::ICONINFORMATION);
      return;
    }
  } else {
    Tipo = TSuprimentoSangria::ssSuprimento;
    CaixaOrigem = CaixaDoHistorico(l.historico);
    CaixaDestino = l.idCaixa;
    if (CaixaOrigem == 0) {
      Erro(QStringLiteral("Caixa de origem não encontrado."), nullptr, MB::ICONINFORMATION);
      return;
    }
  }
  Data = l.dtLancamento;
  Valor = l.valor;
  Operador = l.caixa;
  Login = l.nomeExibicao;
  DescricaoPG = l.descricao;
  accept();
}
