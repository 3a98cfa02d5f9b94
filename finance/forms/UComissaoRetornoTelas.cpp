/*
 * Runs three finance windows: one turns a salesperson's commission balance into an account
 * payable, one reads a bank return file and settles the accounts it lists, and one generates the
 * monthly fees of a chosen month. Their main buttons share one course: refuse missing choices,
 * check that the connection is free of other screens' work, do the job inside a TTransacaoTela,
 * then confirm it or, on an exception, undo it and show the message. The commission window keeps
 * its last totals in Totais. The return window keeps the titles read in fTitulos and their checked
 * lines in Conferencia, which the grid, the settlement, the report and the reason message all draw
 * on, so a file has to be read first.
 */
#include "finance/forms/UComissaoRetornoTelas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/forms/UFinanceiroForms.h"
#include "finance/forms/URelatoriosOperacoes.h"
#include "finance/operations/UMensalidades.h"
#include "sale/till/UControleCaixa.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using FinanceiroForms::Celula;
using FinanceiroForms::CodigoDoCombo;
using FinanceiroForms::GradeSimples;
using FinanceiroForms::IdOperador;
using FinanceiroForms::Moeda;
using FinanceiroForms::NovaData;
using FinanceiroForms::Numero;
using FinanceiroForms::Preencher;
using FinanceiroForms::Recusar;
using FinanceiroForms::Rotulo;
using FinanceiroForms::SoCaixasReais;
using FinanceiroForms::SoLeitura;

namespace {

// An invalid date becomes empty text, which leaves the grid cell blank; 5 March 2024 becomes
// 05/03/2024.
QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

// ---------------------------------------------------------------------------
// TfrmGerarComissao

TfrmGerarComissao::TfrmGerarComissao(QSqlDatabase conexao, QWidget* parent)
    : QWidget(parent), fFechamento(conexao), fConexao(conexao) {
  setObjectName(QStringLiteral("frmGerarComissao"));
  setWindowTitle(QStringLiteral("Gerar Comissão de Vendedor"));
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  cbVendedor = new QComboBox(this);
  const QDate hoje = QDate::currentDate();
  // The first of this month less one day is the last day of the previous month, whatever its
  // length: on 15 March 2024 the closing date starts as 29/02/2024.
  dtpFim = NovaData(this, "dtpFim", QDate(hoje.year(), hoje.month(), 1).addDays(-1));
  btnFechamentos = new QPushButton(QStringLiteral(". . ."), this);
  dtpVencimento = NovaData(this, "dtpVencimento", TFechamentoComissao::VencimentoPadrao(fConexao, hoje));
  cbTipoPG = new QComboBox(this);
  cbContasCaixa = new QComboBox(this);
  cbCaixa = new QComboBox(this);
  Rotulo(g, 0, 0, QStringLiteral("Vendedor"), cbVendedor, 2);
  Rotulo(g, 0, 2, QStringLiteral("Dt. Fechamento*"), dtpFim);
  g->addWidget(btnFechamentos, 0, 3, Qt::AlignBottom);
  Rotulo(g, 0, 4, QStringLiteral("Dt. Vencimento**"), dtpVencimento);
  Rotulo(g, 1, 0, QStringLiteral("Tipo Pgto."), cbTipoPG);
  Rotulo(g, 1, 1, QStringLiteral("Conta Caixa"), cbContasCaixa);
  Rotulo(g, 1, 2, QStringLiteral("Caixa"), cbCaixa);
  g->addWidget(new QLabel(QStringLiteral("*   Data de Fechamento das Vendas para Geração de Comissão."), this), 2, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("** Data de Vencimento da Conta a ser Gerada."), this), 3, 0, 1, 3);
  DBGridEx1 = GradeSimples(this, {QStringLiteral("Tipo"), QStringLiteral("Dt. Base"), QStringLiteral("Conta"), QStringLiteral("Comissão"),
                           QStringLiteral("Parcelas"), QStringLiteral("Valor"), QStringLiteral("ID Venda"),
                           QStringLiteral("ID Conta"), QStringLiteral("Histórico")});
  DBGridEx1->setSortingEnabled(true);
  v->addWidget(DBGridEx1, 1);
  auto* t = new QGridLayout;
  v->addLayout(t);
  // Takes the label pointer by reference because it creates the label and stores it in the member;
  // CalcularTotais later writes through those members.
  auto total = [&](QLabel*& l, const char* titulo, int coluna) {
    l = new QLabel(QStringLiteral("0,00"), this);
    Rotulo(t, 0, coluna, QString::fromUtf8(titulo), l);
  };
  total(lAberto, "Aberto", 0);
  total(lCredito, "Crédito P.", 1);
  total(lDebito, "Débito P.", 2);
  total(lSaldo, "Saldo", 3);
  total(lGerado, "Último Gerado", 4);
  total(lTotal, "TOTAL", 5);
  BtnPrint = new QPushButton(QStringLiteral("Imprimir"), this);
  BitBtn1 = new QPushButton(QStringLiteral("Gerar"), this);
  // BitBtn1Click asks for the user's right by this object name, so renaming the button changes
  // which right is checked.
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setToolTip(QStringLiteral("Gerar comissão para pagamento"));
  BtnCancel = new QPushButton(QStringLiteral("Sair"), this);
  t->addWidget(BtnPrint, 1, 3);
  t->addWidget(BitBtn1, 1, 4);
  t->addWidget(BtnCancel, 1, 5);
  BtnPrint->setEnabled(RelatorioDisponivel(TRelatorioOperacao::roComissao));

  // The combos are filled before the signals are connected, so filling them does not load
  // commissions while the window is still being built.
  Preencher(cbVendedor, ListaVendedoresComissao(fConexao));
  Preencher(cbTipoPG, ListaTiposPagamento(fConexao));
  Preencher(cbContasCaixa, ListaContasCaixa(QStringLiteral("D"), 2, fConexao));
  Preencher(cbCaixa, SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao)));
  // Columns 2 and 4 are Conta and Parcelas, hidden in single-instalment mode. AbrirComissoes still
  // fills them, so column numbers stay the same in both modes.
  DBGridEx1->setColumnHidden(2, fFechamento.ParcelaUnica());
  DBGridEx1->setColumnHidden(4, fFechamento.ParcelaUnica());

  // With no salesperson chosen nothing is reloaded, and the grid and totals stay as they are.
  auto mudou = [this] {
    if (IdVendedor() > 0) {
      AbrirComissoes();
      CalcularTotais();
    }
  };
  connect(cbVendedor, &QComboBox::currentIndexChanged, this, mudou);
  connect(dtpFim, &QDateEdit::dateChanged, this, mudou);
  connect(dtpVencimento, &QDateEdit::dateChanged, this, mudou);
  connect(btnFechamentos, &QPushButton::clicked, this, &TfrmGerarComissao::btnFechamentosClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TfrmGerarComissao::BitBtn1Click);
  connect(BtnPrint, &QPushButton::clicked, this, &TfrmGerarComissao::BtnPrintClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QWidget::close);
  // Comes last, when the buttons exist and BitBtn1 has its name.
  FormBase::AplicarDireitos(this);
}

// Gives 0 when nothing is selected or the code is not a number, which is why callers test for a
// value above zero.
int TfrmGerarComissao::IdVendedor() const { return CodigoDoCombo(cbVendedor).toInt(); }

// Runs the commission query for the chosen salesperson and closing date and rebuilds the grid from
// it. The totals are not touched; CalcularTotais asks for them separately.
void TfrmGerarComissao::AbrirComissoes() {
  TQuery q;
  q.SetConnection(fConexao);
  q.SetSQL(fFechamento.SQLComissoes());
  const QVariantMap p = TFechamentoComissao::Parametros(IdVendedor(), dtpFim->date());
  // The map's keys are the parameter names in the SQL, so a parameter added to both in
  // TFechamentoComissao needs no change here.
  for (auto i = p.cbegin(); i != p.cend(); ++i) q.ParamByName(i.key()).SetValue(i.value());
  q.Open();
  // With sorting on, the table would move a row as soon as its sort cell was written, and the
  // remaining cells of that record would land in another row. It goes back on after the loop.
  DBGridEx1->setSortingEnabled(false);
  DBGridEx1->setRowCount(q.RecordCount());
  int linha = 0;
  for (q.First(); !q.Eof(); q.Next(), ++linha) {
    // The field names are read as UTF-8 because some, such as Comissão and Histórico, carry
    // accents.
    auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromUtf8(nome)).AsString(); };
    Celula(DBGridEx1, linha, 0, campo("Tipo"));
    Celula(DBGridEx1, linha, 1, Data(q.FieldByName(QStringLiteral("Dt. Base")).AsDateTime().date()));
    Celula(DBGridEx1, linha, 2, campo("Conta"));
    Celula(DBGridEx1, linha, 3, campo("Comissão"));
    Celula(DBGridEx1, linha, 4, campo("Parcelas"));
    Celula(DBGridEx1, linha, 5, Numero(q.FieldByName(QStringLiteral("Valor")).AsCurrency()), true);
    Celula(DBGridEx1, linha, 6, campo("ID Venda"));
    Celula(DBGridEx1, linha, 7, campo("ID Conta"));
    Celula(DBGridEx1, linha, 8, campo("Histórico"));
    QFont negrito = DBGridEx1->font();
    negrito.setBold(true);
    // Status P marks the account cell in bold green. It is skipped in single-instalment mode,
    // where that column is hidden. The cell has to be written first, since item() returns null for
    // a cell without an item.
    if (campo("codStatusConta") == QLatin1String("P") && !fFechamento.ParcelaUnica()) {
      DBGridEx1->item(linha, 2)->setForeground(Qt::darkGreen);
      DBGridEx1->item(linha, 2)->setFont(negrito);
    }
    // Status G marks the commission cell the same way, in both modes.
    if (campo("codStatusComissao") == QLatin1String("G")) {
      DBGridEx1->item(linha, 3)->setForeground(Qt::darkGreen);
      DBGridEx1->item(linha, 3)->setFont(negrito);
    }
  }
  DBGridEx1->setSortingEnabled(true);
}

// Totais keeps the figures as numbers for the balance test in BitBtn1Click; the labels are just
// their text. Without a salesperson it falls back to a default TTotaisComissao.
void TfrmGerarComissao::CalcularTotais() {
  Totais = IdVendedor() > 0 ? fFechamento.Totais(IdVendedor(), dtpFim->date()) : TTotaisComissao();
  lAberto->setText(Numero(Totais.Aberto));
  lCredito->setText(Numero(Totais.Credito));
  lDebito->setText(Numero(Totais.Debito));
  lSaldo->setText(Numero(Totais.Saldo));
  lGerado->setText(Numero(Totais.Gerado));
  lTotal->setText(Numero(Totais.Total()));
}

void TfrmGerarComissao::btnFechamentosClick() {
  TlstAuxiliar lst(this, fConexao, true);
  lst.setWindowTitle(QStringLiteral("Lista Auxiliar de Fechamentos"));
  lst.zrqAuxiliar->SetSQL(SQLBuscaFechamentos());
  lst.SetOcultarCampo(QStringLiteral("dtFechamento"));
  lst.Open();
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty()) {
    // Setting the date would fire dateChanged and load the commissions here, then again below.
    // Blocking the signal leaves the single reload that follows, which also runs when the list is
    // cancelled.
    const QSignalBlocker b(dtpFim);
    dtpFim->setDate(lst.zrqAuxiliar->FieldByName(QStringLiteral("dtFechamento")).AsDateTime().date());
  }
  if (IdVendedor() > 0) {
    AbrirComissoes();
    CalcularTotais();
  }
}

// Checks the right, the cash register, the balance and the two codes before asking for
// confirmation, so that nothing is written for an incomplete request.
void TfrmGerarComissao::BitBtn1Click() {
  if (!FormBase::ExigirDireito(this, BitBtn1->objectName())) return;
  // The balance is worked out again at this point because sales or commissions may have changed
  // since the labels were last filled.
  CalcularTotais();
  bool ok = false;
  const int caixa = CodigoDoCombo(cbCaixa).toInt(&ok);
  // An empty selection fails the conversion and is refused. The test is on ok and not on the
  // number, because a failed conversion also returns 0.
  if (!ok) {
    Recusar(this, QStringLiteral("Selecione um caixa."), cbCaixa);
    return;
  }
  if (!TControleCaixa::GetInstance()->VerificarCaixa(caixa, -1, true)) return;
  // Zero is refused along with negative balances: 0,00 stops here, 0,01 goes on.
  if (Totais.Saldo <= Currency()) {
    Recusar(this, QStringLiteral("O Vendedor não tem saldo, portanto a comissão não pode ser gerada!"), cbVendedor,
            MB::ICONERROR);
    return;
  }
  if (CodigoDoCombo(cbContasCaixa).isEmpty()) {
    Recusar(this, QStringLiteral("Selecione um plano de contas do caixa."), cbContasCaixa);
    return;
  }
  if (CodigoDoCombo(cbTipoPG).isEmpty()) {
    Recusar(this, QStringLiteral("Selecione uma forma de pagamento."), cbTipoPG);
    return;
  }
  if (Mensagem(QStringLiteral("Deseja lançar a comissão no contas a pagar?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) !=
      IDYES)
    return;
  // Asked before the unit is opened, so that this work is not mixed with what another screen has
  // pending on the same connection.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  {
    // The inner block ends the unit's life before AbrirComissoes reads the result.
    FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
    try {
      TGeracaoComissao g;
      g.IdVendedor = IdVendedor();
      g.Fechamento = dtpFim->date();
      g.Vencimento = dtpVencimento->date();
      g.CodContasCaixa = CodigoDoCombo(cbContasCaixa);
      g.CodTipoPg = CodigoDoCombo(cbTipoPG);
      g.IdCaixa = caixa;
      g.IdOperador = IdOperador();
      fFechamento.Gerar(g);
      // Inside the try on purpose: a confirmation that throws is undone like a failure in Gerar.
      unidade.Confirmar();
    } catch (const std::exception& e) {
      // Undone before the message appears, so the work is not left open while the user reads it.
      unidade.Desfazer();
      Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  AbrirComissoes();
}

// Hands the report the same SQL and parameters as the grid, plus the totals as label text. The
// report therefore repeats the figures on screen instead of working them out again.
void TfrmGerarComissao::BtnPrintClick() {
  IRelatoriosOperacoes* r = RelatoriosOperacoes();
  // Checked again although the button is disabled without the report, because the method can be
  // called directly and RelatoriosOperacoes may return null.
  if (!r || !r->Disponivel(TRelatorioOperacao::roComissao)) return;
  TRelatorioComissao c;
  c.SQLBase = fFechamento.SQLComissoes();
  c.Parametros = TFechamentoComissao::Parametros(IdVendedor(), dtpFim->date());
  c.Filtro = QStringLiteral("Data de Fechamento: ") + Data(dtpFim->date()) + QStringLiteral(", Vendedor: ") +
             cbVendedor->currentText();
  // The report is told whether to show account and instalment, the reverse of the flag that hides
  // those columns in the grid.
  c.ContaParcela = !fFechamento.ParcelaUnica();
  c.Aberto = lAberto->text();
  c.Credito = lCredito->text();
  c.Debito = lDebito->text();
  c.Saldo = lSaldo->text();
  c.Gerado = lGerado->text();
  c.Total = lTotal->text();
  r->Comissao(this, c);
}

// ---------------------------------------------------------------------------
// TfrmRetornoBancario

std::function<QString(QWidget*)>& TfrmRetornoBancario::EscolherArquivo() {
  static std::function<QString(QWidget*)> f = [](QWidget* pai) {
    return QFileDialog::getOpenFileName(pai, QStringLiteral("Arquivo de retorno"), QString(),
                                        QStringLiteral("Retorno Bancário (*.ret);;Retorno Bancário (*.crt)"));
  };
  return f;
}

TfrmRetornoBancario::TfrmRetornoBancario(QSqlDatabase conexao, QWidget* parent) : QWidget(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmRetornoBancario"));
  setWindowTitle(QStringLiteral("Baixa por retorno bancário"));
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  v->addLayout(g);
  edtArquivo = SoLeitura(this, "edtArquivo");
  BitBtn1 = new QPushButton(QStringLiteral(". . ."), this);
  cbTpPgto = new QComboBox(this);
  cbDataFixa = new QCheckBox(QStringLiteral("Usar Data Fixa"), this);
  dtpFim = NovaData(this, "dtpFim", QDate::currentDate());
  cbCaixa = new QComboBox(this);
  cbCaixaTaxa = new QComboBox(this);
  Rotulo(g, 0, 0, QStringLiteral("Arquivo de retorno"), edtArquivo, 3);
  g->addWidget(BitBtn1, 0, 3, Qt::AlignBottom);
  Rotulo(g, 1, 0, QStringLiteral("Forma de Pagamento"), cbTpPgto);
  g->addWidget(cbDataFixa, 1, 1);
  g->addWidget(dtpFim, 1, 2);
  DBGridEx1 = GradeSimples(this, {QStringLiteral("Status"), QStringLiteral("ID Pessoa"), QStringLiteral("Nome Pessoa"),
                           QStringLiteral("Parcela"), QStringLiteral("Dt. Vencimento"), QStringLiteral("Dt. Baixa"),
                           QStringLiteral("Val. Valor"), QStringLiteral("Val. Desconto"), QStringLiteral("Val. MoraJuros"),
                           QStringLiteral("Val. Recebido"), QStringLiteral("Nosso Numero")});
  v->addWidget(DBGridEx1, 1);
  auto* t = new QGridLayout;
  v->addLayout(t);
  edtTotal = SoLeitura(this, "edtTotal");
  edtAberto = SoLeitura(this, "edtAberto");
  edtCanceladas = SoLeitura(this, "edtCanceladas");
  edtConcluidas = SoLeitura(this, "edtConcluidas");
  lblQtde = new QLabel(QStringLiteral("0"), this);
  Rotulo(t, 0, 0, QStringLiteral("Total"), edtTotal);
  Rotulo(t, 0, 1, QStringLiteral("em Aberto"), edtAberto);
  Rotulo(t, 0, 2, QStringLiteral("Taxa"), edtCanceladas);
  Rotulo(t, 0, 3, QStringLiteral("Baixadas"), edtConcluidas);
  Rotulo(t, 0, 4, QStringLiteral("Qtde."), lblQtde);
  Rotulo(t, 1, 0, QStringLiteral("Caixa"), cbCaixa);
  Rotulo(t, 1, 1, QStringLiteral("Conta Caixa de Taxa de Cobrança"), cbCaixaTaxa, 2);
  btmBaixar = new QPushButton(QStringLiteral("Baixar"), this);
  btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
  btnMotivo = new QPushButton(QStringLiteral("Motivo (M)"), this);
  BtnSair = new QPushButton(QStringLiteral("Sair"), this);
  t->addWidget(btmBaixar, 2, 1);
  t->addWidget(btnImprimir, 2, 2);
  t->addWidget(btnMotivo, 2, 3);
  t->addWidget(BtnSair, 2, 4);

  Preencher(cbTpPgto, ListaTiposPagamento(fConexao));
  Preencher(cbCaixa, SoCaixasReais(ListaCaixas(IdOperadorLogado, 0, fConexao)));
  Preencher(cbCaixaTaxa, ListaContasCaixa(QStringLiteral("D"), 2, fConexao));
  // Remembers the choice between uses: closeEvent stores it under the same two keys, and it is off
  // when nothing was stored.
  cbDataFixa->setChecked(GetConfig(QStringLiteral("infogeral"), QStringLiteral("UsarDataFixa"), false, fConexao).toBool());
  BitBtn1->setEnabled(LeitorRetorno() != nullptr);
  btnImprimir->setEnabled(RelatorioDisponivel(TRelatorioOperacao::roRetornoBancario));

  connect(BitBtn1, &QPushButton::clicked, this, &TfrmRetornoBancario::BitBtn1Click);
  connect(btmBaixar, &QPushButton::clicked, this, &TfrmRetornoBancario::btmBaixarClick);
  connect(btnImprimir, &QPushButton::clicked, this, &TfrmRetornoBancario::btnImprimirClick);
  connect(btnMotivo, &QPushButton::clicked, this, &TfrmRetornoBancario::btnMotivoClick);
  connect(BtnSair, &QPushButton::clicked, this, &QWidget::close);
}

// A setting that cannot be stored is reported but does not keep the window open, since the base
// handler runs outside the try.
void TfrmRetornoBancario::closeEvent(QCloseEvent* e) {
  try {
    // Stored at once only when no screen holds open work on the connection.
    const bool livre = FormBase::TTransacaoTela::Pendente(fConexao, this).isEmpty();
    SetConfig(QStringLiteral("infogeral"), QStringLiteral("UsarDataFixa"), cbDataFixa->isChecked(), livre, fConexao);
  } catch (const std::exception& ex) {
    Mensagem(MensagemDe(ex), windowTitle(), MB::OK | MB::ICONERROR);
  }
  QWidget::closeEvent(e);
}

void TfrmRetornoBancario::keyPressEvent(QKeyEvent* e) {
  // A plain QWidget does not close on Escape as a QDialog does. Going through close() also runs
  // closeEvent, so the setting is stored this way too.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // M, or the minus key of the numeric keypad, opens the reason for the current row, but only
  // while the grid has the focus; the minus of the main keyboard is passed on.
  if (DBGridEx1->hasFocus() && (e->key() == Qt::Key_M || (e->key() == Qt::Key_Minus && (e->modifiers() & Qt::KeypadModifier)))) {
    btnMotivoClick();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TfrmRetornoBancario::BitBtn1Click() {
  const QString caminho = EscolherArquivo()(this);
  if (caminho.isEmpty()) return;
  try {
    LerArquivo(caminho);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
  }
}

// Reads the header to learn the bank, has the reader turn the file into titles, and checks those
// against the accounts. Failures leave as exceptions, which BitBtn1Click turns into a message;
// another caller must catch them itself.
void TfrmRetornoBancario::LerArquivo(const QString& caminho) {
  ILeitorRetorno* leitor = LeitorRetorno();
  // The button is disabled without a reader, but this method can also be called with a path of its
  // own.
  if (!leitor) throw Exception(QStringLiteral("A leitura de retornos bancários não está disponível."));
  edtArquivo->setText(caminho);
  TLeituraRetorno l;
  l.Cabecalho = LerCabecalhoRetorno(caminho);
  l.Banco = BancoParaTipoCobranca(l.Cabecalho.Banco);
  // A bank code that maps to no supported bank stops here, before the reader is called and before
  // the titles on screen are replaced.
  if (l.Banco == TBancoCobranca::Nenhum)
    throw Exception(QStringLiteral("O banco %1 do arquivo de retorno não é atendido.").arg(l.Cabecalho.Banco));
  l.CNPJCedente = Empresa.CNPJ;
  l.ContasEmpresa = ContasCobranca(fConexao, l.Cabecalho.Banco, Empresa.CNPJ);
  l.LeCedenteRetorno = true;
  fTitulos = leitor->LerRetorno(l);
  TRetornoBancario r(fConexao);
  // Lines in Conferencia point back into fTitulos by index, so the two must come from the same
  // reading.
  Conferencia = r.Conferir(fTitulos, l.Banco);
  Mostrar();
}

// Redraws grid and totals from Conferencia, after a file is read and again after a settlement.
// Line i goes to row i, which btnMotivoClick relies on.
void TfrmRetornoBancario::Mostrar() {
  DBGridEx1->setRowCount(int(Conferencia.Linhas.size()));
  for (int i = 0; i < int(Conferencia.Linhas.size()); ++i) {
    const TLinhaRetorno& l = Conferencia.Linhas[std::size_t(i)];
    Celula(DBGridEx1, i, 0, l.Status);
    // A line without an account id shows a blank instead of a person number.
    Celula(DBGridEx1, i, 1, l.IdConta > 0 ? QString::number(l.IdPessoa) : QString());
    Celula(DBGridEx1, i, 2, l.NomePessoa);
    Celula(DBGridEx1, i, 3, l.Parcela);
    Celula(DBGridEx1, i, 4, Data(l.DtVencimento));
    Celula(DBGridEx1, i, 5, Data(l.DtBaixa));
    Celula(DBGridEx1, i, 6, Numero(l.Valor), true);
    Celula(DBGridEx1, i, 7, Numero(l.Desconto), true);
    Celula(DBGridEx1, i, 8, Numero(l.MoraJuros), true);
    Celula(DBGridEx1, i, 9, Numero(l.Recebido), true);
    Celula(DBGridEx1, i, 10, l.NossoNumero);
  }
  // Selects the first row when none is current, so the reason button has a line to work on; a
  // redraw keeps the user's row.
  if (!Conferencia.Linhas.empty() && DBGridEx1->currentRow() < 0) DBGridEx1->setCurrentCell(0, 0);
  lblQtde->setText(QString::number(Conferencia.Linhas.size()));
  edtAberto->setText(Moeda(Conferencia.Aberto));
  edtConcluidas->setText(Moeda(Conferencia.Baixadas));
  edtTotal->setText(Moeda(Conferencia.Total));
  // Despite its name this edit carries the bank's fee, and its label reads Taxa. btnImprimirClick
  // passes it on as the fee.
  edtCanceladas->setText(Moeda(Conferencia.TaxaBanco));
}

// Settles the lines in Conferencia with the chosen payment form, cash register and fee account.
// These are checked before any question is asked.
void TfrmRetornoBancario::btmBaixarClick() {
  if (CodigoDoCombo(cbTpPgto).isEmpty()) {
    Recusar(this, QStringLiteral("Selecione uma Forma de Pagamento."), cbTpPgto);
    return;
  }
  bool ok = false;
  const int caixa = CodigoDoCombo(cbCaixa).toInt(&ok);
  if (!ok) {
    Recusar(this, QStringLiteral("Selecione um caixa."), cbCaixa);
    return;
  }
  if (CodigoDoCombo(cbCaixaTaxa).isEmpty()) {
    Recusar(this, QStringLiteral("Selecione um conta caixa de taxa de cobrança."), cbCaixaTaxa);
    return;
  }
  if (!TControleCaixa::GetInstance()->VerificarCaixa(caixa, -1, true)) return;
  if (Mensagem(QStringLiteral("Deseja dar baixa nas contas em aberto?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  // The second question comes up only when a fixed date is in use and is not today's; with the box
  // unticked the date edit is ignored here.
  if (cbDataFixa->isChecked() && dtpFim->date() != QDate::currentDate() &&
      Mensagem(QStringLiteral("A data de baixa está diferente de hoje, deseja confirmar?"), windowTitle(),
               MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // The settlement works on a copy that replaces Conferencia only after Confirmar. If it throws,
  // memory and grid still show the lines as they were before, in line with the undone database
  // work.
  TConferenciaRetorno c = Conferencia;
  {
    FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
    try {
      TBaixaRetorno b;
      b.IdOperador = IdOperador();
      b.IdCaixa = caixa;
      b.CodTipoPg = CodigoDoCombo(cbTpPgto);
      b.CodContasCaixaTaxa = CodigoDoCombo(cbCaixaTaxa);
      b.DataFixa = cbDataFixa->isChecked();
      b.Data = dtpFim->date();
      TRetornoBancario r(fConexao);
      r.Baixar(c, b);
      unidade.Confirmar();
    } catch (const std::exception& e) {
      unidade.Desfazer();
      Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  Conferencia = c;
  Mostrar();
}

void TfrmRetornoBancario::btnImprimirClick() {
  if (Conferencia.Linhas.empty()) {
    Mensagem(QStringLiteral("Não Existe Nenhum Retorno para Impressão"), QStringLiteral("Retorno Bancário"),
             MB::OK | MB::ICONWARNING);
    return;
  }
  IRelatoriosOperacoes* r = RelatoriosOperacoes();
  if (!r || !r->Disponivel(TRelatorioOperacao::roRetornoBancario)) return;
  TRelatorioRetorno rel;
  rel.EmAberto = edtAberto->text();
  rel.Baixadas = edtConcluidas->text();
  rel.Taxa = edtCanceladas->text();
  // The values follow the field order of the report's line type, so the order must change in both
  // places together. The person's id is shown in the grid but not passed on.
  for (const TLinhaRetorno& l : Conferencia.Linhas)
    rel.Linhas.push_back({l.Status, l.NomePessoa, l.Parcela, l.DtVencimento, l.DtBaixa, l.Valor, l.Desconto, l.MoraJuros,
                          l.Recebido, l.NossoNumero});
  r->RetornoBancario(this, rel);
}

// Shows what the bank said about the current line. It does nothing when there are no lines, no
// titles or no current row.
void TfrmRetornoBancario::btnMotivoClick() {
  const int linha = DBGridEx1->currentRow();
  if (Conferencia.Linhas.empty() || fTitulos.empty() || linha < 0) return;
  // The grid row serves directly as an index into Linhas, so letting the user sort this grid would
  // show the reason of another line. Index then leads to the title and is range-checked before
  // use.
  const int indice = Conferencia.Linhas[std::size_t(linha)].Index;
  if (indice < 0 || indice >= int(fTitulos.size())) return;
  const TTituloRetorno& t = fTitulos[std::size_t(indice)];
  Mensagem(QStringLiteral("Retorno Remessa: \r") + t.DescricaoOcorrencia + QLatin1Char('\r') +
               t.MotivosRejeicao.join(QLatin1Char('\r')),
           windowTitle(), MB::OK | MB::ICONINFORMATION);
  // Returns the focus to the grid, without which the M key would not work for the next line.
  DBGridEx1->setFocus();
}

// ---------------------------------------------------------------------------
// TfrmGeracaoMensalidade

TfrmGeracaoMensalidade::TfrmGeracaoMensalidade(QSqlDatabase conexao, QWidget* parent) : QDialog(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmGeracaoMensalidade"));
  setWindowTitle(QStringLiteral("Geração de Mensalidade"));
  auto* g = new QGridLayout(this);
  cbCompetencia = new QComboBox(this);
  cbPlanoContas = new QComboBox(this);
  cbTipoPG = new QComboBox(this);
  ProgressBar1 = new QProgressBar(this);
  btnGerar = new QPushButton(QStringLiteral("Gerar"), this);
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  Rotulo(g, 0, 0, QStringLiteral("Mês de competência"), cbCompetencia, 2);
  Rotulo(g, 1, 0, QStringLiteral("Plano de contas do caixa"), cbPlanoContas, 2);
  Rotulo(g, 2, 0, QStringLiteral("Cód. Tipo Pagamento"), cbTipoPG, 2);
  g->addWidget(ProgressBar1, 3, 0, 1, 2);
  g->addWidget(btnGerar, 4, 0);
  g->addWidget(btnSair, 4, 1);
  ProgressBar1->setValue(0);
  // Called without a date, so the list is built around the default declared for hoje.
  CarregarCompetencias();
  Preencher(cbPlanoContas, ListaContasCaixa(QStringLiteral("C"), 2, fConexao));
  Preencher(cbTipoPG, ListaTiposPagamento(fConexao));
  connect(btnGerar, &QPushButton::clicked, this, &TfrmGeracaoMensalidade::btnGerarClick);
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Offers five months, from two before to two after the given date. For 20 January 2024 the list
// runs from 11/2023 to 03/2024, and position 2, 01/2024, is selected.
void TfrmGeracaoMensalidade::CarregarCompetencias(const QDate& hoje) {
  cbCompetencia->clear();
  const QDate base(hoje.year(), hoje.month(), 1);
  for (int i = -2; i <= 2; ++i) cbCompetencia->addItem(base.addMonths(i).toString(QStringLiteral("MM/yyyy")));
  cbCompetencia->setCurrentIndex(2);
}

void TfrmGeracaoMensalidade::btnGerarClick() {
  if (CodigoDoCombo(cbPlanoContas).isEmpty()) {
    Recusar(this, QStringLiteral("Selecione um Plano de Contas do Caixa!"), cbPlanoContas, MB::ICONERROR);
    return;
  }
  if (CodigoDoCombo(cbTipoPG).isEmpty()) {
    Recusar(this, QStringLiteral("Selecione um Tipo de Pagamento!"), cbTipoPG, MB::ICONERROR);
    return;
  }
  // The combo holds month and year only, so a first day is put in front to get a full date:
  // 03/2024 becomes 01/03/2024, from which month 3 and year 2024 are taken. The format must match
  // the one used in CarregarCompetencias.
  const QDate competencia = QDate::fromString(QStringLiteral("01/") + cbCompetencia->currentText(), QStringLiteral("dd/MM/yyyy"));
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  // Declared outside the block because the closing message needs it after the unit has ended.
  QStringList deixados;
  {
    FormBase::TTransacaoTela unidade(fConexao, this, windowTitle());
    try {
      TGeracaoMensalidade g;
      g.Mes = competencia.month();
      g.Ano = competencia.year();
      g.CodContasCaixa = CodigoDoCombo(cbPlanoContas);
      g.CodTipoPg = CodigoDoCombo(cbTipoPG);
      g.IdOperador = IdOperador();
      g.Progresso = [this](int passo, int total) {
        // The maximum goes first: a progress bar ignores a value outside its range, so step 150 of
        // 200 would be lost while the maximum was still 100.
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(passo);
      };
      deixados = GerarMensalidades(fConexao, g).Deixados;
      unidade.Confirmar();
    } catch (const std::exception& e) {
      unidade.Desfazer();
      Mensagem(MensagemDe(e), windowTitle(), MB::OK | MB::ICONERROR);
      return;
    }
  }
  // Names left without a fee do not count as a failure: the rest is already confirmed, and they
  // are listed below the success text, one per line.
  Mensagem(deixados.isEmpty() ? QStringLiteral("Mensalidades geradas com Sucesso.")
                              : QStringLiteral("Mensalidades geradas com Sucesso.\r\rSem mensalidade (fora de um contrato "
                                               "ativo):\r") +
                                    deixados.join(QLatin1Char('\r')),
           windowTitle(), MB::OK | MB::ICONINFORMATION);
}
