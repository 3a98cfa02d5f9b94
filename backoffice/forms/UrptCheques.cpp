/*
 * Builds the filter panel shared by the two cheque reports, then lays out the bands of each one.
 * The base constructor creates the filter controls and keeps the posicao flag, and each derived
 * constructor adds its own bands and calls FormCreate last. On print, the base turns the controls
 * into one TFiltroCheques, writes the filter line and hands ImprimirRelatorio a callable that
 * fetches the rows. TabelaStatus draws the same status table in the summary of one report and in
 * the group footer of the other. gZebrado carries the row shading and is reset at the start of a
 * run.
 */
#include "backoffice/forms/UrptCheques.h"

#include "backoffice/forms/URelatoriosFinanceirosComum.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>

namespace rfc = RelatoriosFinanceirosForms;

// FormCreate is not called here: the derived constructors call it once their bands exist. fPosicao
// is the only thing that tells the shared query which of the two reports asks.
TrptChequesBase::TrptChequesBase(QSqlDatabase conexao, const QString& titulo, bool posicao, QWidget* parent)
    : TrptFiltrado(parent), fRelatorios(conexao), fPosicao(posicao) {
  setWindowTitle(titulo);
  // LinhaPeriodo hands the two date edits back through its last two arguments; until then
  // dtpInicio and dtpFim are null. The period starts out as the current month.
  AdicionarFiltro(QStringLiteral("Período"), LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  // The order of the items matters: BtnPrintClick takes index 1 as the good-for date and index 0,
  // the default, as the registration date.
  rgTipoData = new TRadioGrupo(QStringLiteral("Filtro por"),
                               {QStringLiteral("Data de Cadastro"), QStringLiteral("Bom Para")}, 0, nullptr);
  rgTipoData->setObjectName(QStringLiteral("rgTipoData"));
  AdicionarFiltro(QString(), rgTipoData);
  cbStatus = new QComboBox;
  cbStatus->setObjectName(QStringLiteral("cbStatus"));
  // The letter in brackets is what reaches the filter, and index 0 must stay the entry without a
  // restriction, because BtnPrintClick skips it. The same holds for cbTipo below.
  cbStatus->addItems({QStringLiteral(" -  Todos"), QStringLiteral("[A] Aberto"), QStringLiteral("[C] Compensado"),
                      QStringLiteral("[D] Devolvido")});
  AdicionarFiltro(QStringLiteral("Status"), cbStatus);
  cbTipo = new QComboBox;
  cbTipo->setObjectName(QStringLiteral("cbTipo"));
  cbTipo->addItems({QStringLiteral(" -  Todos"), QStringLiteral("[C] Crédito"), QStringLiteral("[D] Débito")});
  AdicionarFiltro(QStringLiteral("Tipo"), cbTipo);
  SetTitulo(titulo);
}

// Collects the controls into a filter and leaves the fetching of rows to ImprimirRelatorio.
void TrptChequesBase::BtnPrintClick() {
  TFiltroCheques f;
  f.Inicio = dtpInicio->date();
  f.Fim = dtpFim->date();
  f.BomPara = rgTipoData->ItemIndex() == 1;
  if (cbStatus->currentIndex() > 0) f.Status = CodigoEntreColchetes(cbStatus->currentText());
  if (cbTipo->currentIndex() > 0) f.Tipo = CodigoEntreColchetes(cbTipo->currentText());
  f.Posicao = fPosicao;
  const QString formato = QStringLiteral("dd/MM/yyyy");
  SetFiltro(QStringLiteral("Período de: ") + f.Inicio.toString(formato) + QStringLiteral(" a ") +
            f.Fim.toString(formato) + QStringLiteral(" Status: ") + cbStatus->currentText() +
            QStringLiteral(" Tipo: ") + cbTipo->currentText());
  // The filter is captured by value, since f is a local and the callable must not depend on it;
  // fRelatorios is reached through this.
  ImprimirRelatorio([this, f] { return fRelatorios.Cheques(f); });
}

namespace {
// The status table: a caption row, then one row per status and "TOTAL",
// each with its count (mask "0000") and value.
void TabelaStatus(TBanda& b, double x, const QString& mascaraValor, bool nomes) {
  // The four arrays run in parallel, one index per table row. The query does the split by status:
  // its rows must carry these Qtde and Val fields, and the table merely adds them up.
  const char* rotulos[] = {"Aberto", "Compensado", "Devolvido", "TOTAL"};
  const char* qtdes[] = {"QtdeAberto", "QtdeCompensado", "QtdeDevolvido", nullptr};
  const char* valores[] = {"ValAberto", "ValCompensado", "ValDevolvido", "valor"};
  const char* nomesQtde[] = {"qrlQtdeAberto", "qrlQtdeCompensado", "qrlQtdeDevolvido", "qrlQtdeTotal"};
  const char* nomesValor[] = {"qrlValorAberto", "qrlValorCompensado", "qrlValorDevolvido", "qrlValorTotal"};
  rfc::Rotulo(b, QStringLiteral("Qtde."), x + 30, 1, 15).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  rfc::Rotulo(b, QStringLiteral("Valor"), x + 47, 1, 30).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  for (int i = 0; i < 4; ++i) {
    // Rows are 4.5 high below the caption: i = 0 sits at 5.5 and i = 3 (TOTAL) at 19, so the table
    // ends at 23.5 and needs a band at least that high.
    const double y = 5.5 + 4.5 * i;
    rfc::Rotulo(b, QString::fromLatin1(rotulos[i]), x, y, 28);
    // TOTAL has no quantity field, hence the nullptr, and uses a counting element instead. Its
    // value sums the plain "valor" field, independent of the three status fields.
    TElemento& q = qtdes[i] ? b.Soma(QString::fromLatin1(qtdes[i]), QRectF(x + 30, y, 15, 4.5), QStringLiteral("0000"))
                            : b.Adicionar(TTipoElemento::teContagem, QRectF(x + 30, y, 15, 4.5));
    // Adicionar takes no mask, so the counting element gets here the one that Soma received as an
    // argument.
    if (!qtdes[i]) q.Mascara = QStringLiteral("0000");
    q.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    TElemento& v = b.Soma(QString::fromLatin1(valores[i]), QRectF(x + 47, y, 30, 4.5), mascaraValor);
    v.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    if (nomes) {
      q.Nome = QString::fromLatin1(nomesQtde[i]);
      v.Nome = QString::fromLatin1(nomesValor[i]);
    }
  }
}
}  // namespace

TrptCheques::TrptCheques(QSqlDatabase conexao, QWidget* parent)
    : TrptChequesBase(conexao, QStringLiteral("Relatório de Cheques"), false, parent) {
  SetPaisagem();
  SetTitulo(QStringLiteral("Relatório de Cheques"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  URelatorioBase::AdicionarColunas(
      titulos, det,
      {{QString(), QStringLiteral("ID"), QStringLiteral("idCheque"), 0, 12},
       {QString(), QStringLiteral("Bom Para"), QStringLiteral("bomPara"), 13, 18},
       {QString(), QStringLiteral("Tipo"), QStringLiteral("tipo"), 32, 8},
       {QString(), QStringLiteral("Histórico"), QStringLiteral("historico"), 41, 40},
       {QString(), QStringLiteral("Banco"), QStringLiteral("nomeBanco"), 82, 30},
       {QString(), QStringLiteral("Conta"), QStringLiteral("conta"), 113, 18},
       {QString(), QStringLiteral("Agência"), QStringLiteral("agencia"), 132, 13},
       {QString(), QStringLiteral("Valor"), QStringLiteral("valor"), 146, 22, rfc::kMascaraReal},
       {QString(), QStringLiteral("Status"), QStringLiteral("Situacao"), 170, 20},
       {QString(), QStringLiteral("Número"), QStringLiteral("numero"), 191, 18},
       {QString(), QStringLiteral("Cliente"), QStringLiteral("cliente"), 210, 35},
       {QString(), QStringLiteral("Proprietário"), QStringLiteral("proprietario"), 246, 31}});
  // Must follow AdicionarColunas, as it only reaches elements already in the band. The smaller
  // type helps twelve columns fit, the last ending at 246 + 31 = 277.
  for (auto& e : det.Elementos) e->Fonte.setPointSize(8);
  Zebrar(det, gZebrado);
  // Without the reset, a second run would start with whatever shade the previous one left behind.
  rfc::AoIniciar(QuickRep, [this] { gZebrado = false; });
  TBanda& sum = QuickRep.Sumario();
  sum.Altura = 25;
  sum.LinhaAcima = true;
  TabelaStatus(sum, 180, QStringLiteral("R$ 0.00"), false);
  FormCreate();
}

TrptPosicaoCheques::TrptPosicaoCheques(QSqlDatabase conexao, QWidget* parent)
    : TrptChequesBase(conexao, QStringLiteral("Relatório de Posição dos Cheques"), true, parent) {
  // The group is keyed on "tipo", while its heading prints the readable "TipoTexto"; the query has
  // to supply both.
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("tipo"), 7, 25);
  grupo.Nome = QStringLiteral("QRGroup1");
  grupo.LinhaAbaixo = true;
  TElemento& tipo = grupo.Campo(QStringLiteral("TipoTexto"), QRectF(0, 1, 100, 6));
  tipo.Nome = QStringLiteral("qrlTipo");
  tipo.Fonte.setBold(true);
  tipo.Fonte.setPointSize(12);
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 19;
  det.LinhaAbaixo = true;
  struct Par {
    const char* rotulo;
    const char* campo;
    double x, y, w;
    bool valor;
  };
  // Each entry is a label and its field; the label takes 22, so the field starts at x + 22. The
  // last line starts at 14 and ends at 18.5, just inside the band height of 19.
  const Par pares[] = {{"Cliente:", "cliente", 0, 0.5, 70, false},      {"Titular:", "proprietario", 95, 0.5, 70, false},
                       {"Dt.Cadastro:", "dtCadastro", 0, 5, 24, false},  {"Bom Para:", "bomPara", 48, 5, 24, false},
                       {"Banco:", "nomeBanco", 95, 5, 24, false},        {"Status:", "Situacao", 142, 5, 25, false},
                       {"Agência:", "agencia", 0, 9.5, 24, false},       {"Conta:", "conta", 48, 9.5, 24, false},
                       {"Valor:", "valor", 95, 9.5, 24, true},           {"Cheque N.:", "numero", 142, 9.5, 25, false},
                       {"Fone 1:", "fone1", 0, 14, 24, false},           {"Fone 2:", "forne2", 48, 14, 24, false}};
  for (const Par& p : pares) {
    // The labels hold accented letters and need fromUtf8; the field names are plain ASCII, for
    // which fromLatin1 is enough.
    rfc::Rotulo(det, QString::fromUtf8(p.rotulo), p.x, p.y, 22);
    TElemento& e = det.Campo(QString::fromLatin1(p.campo), QRectF(p.x + 22, p.y, p.w, 4.5),
                             p.valor ? rfc::kMascaraReal : QString());
    // QByteArray compares the characters; a bare == between two const char* would compare
    // addresses.
    if (QByteArray(p.campo) == "Situacao") e.Nome = QStringLiteral("qrlStatus");
  }
  Zebrar(det, gZebrado);
  rfc::AoIniciar(QuickRep, [this] { gZebrado = false; });
  // Placed in the group footer, the table totals each kind of account separately rather than the
  // whole report.
  TabelaStatus(QuickRep.RodapeGrupo(0), 100, rfc::kMascaraReal, true);
  FormCreate();
}
