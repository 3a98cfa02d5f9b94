/*
 * Prints two fiscal reports of a period, the totals per CFOP and the totals per CST, each with
 * optional detail below its totals. The constructors build the filters and the nested bands;
 * BtnPrintClick copies the filters into a loader, which returns the totals as master data and
 * fills the sub-details directly. Sub-detail rows find their parent through a key column, so the
 * queries must deliver those keys even where no column prints them. The local helpers keep the
 * documents' lines alike in both reports.
 */
#include "reports/forms/UrptTotalPorCFOP.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/URelatoriosFiscais.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>

namespace {

const QString kMascaraTotalFiscal = QStringLiteral("0.00#,##");
const QString kMascaraUnFiscal = QStringLiteral("0.000#,###");

QString PeriodoTotais(const QDateEdit* inicio, const QDateEdit* fim) {
  return QStringLiteral("Periodo de:") + inicio->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
         fim->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The documents' columns of both reports, on a band and its header.
void ColunasDocumentosFiscais(TBanda& cabecalho, TBanda& linha, const char* tituloData, const char* tituloEspecie,
                              const char* tituloSerie, const char* tituloPessoa) {
  // Only the titles differ between the reports. The field names are fixed here, so the document
  // queries of both must deliver these six columns.
  URelatorioBase::AdicionarColunas(
      cabecalho, linha,
      {{QString(), QString::fromUtf8(tituloData), QStringLiteral("dtMovimentacao"), 2, 22},
       {QString(), QString::fromUtf8(tituloEspecie), QStringLiteral("especie"), 25, 15},
       {QString(), QString::fromUtf8(tituloSerie), QStringLiteral("serie"), 41, 12},
       {QString(), QStringLiteral("Número"), QStringLiteral("numNF"), 54, 20},
       {QString(), QString::fromUtf8(tituloPessoa), QStringLiteral("pessoa"), 75, 83},
       {QString(), QStringLiteral("Valor"), QStringLiteral("valor"), 159, 31, kMascaraTotalFiscal}});
  // Runs over the elements already in the band, so it has to come after the columns are added.
  for (auto& e : linha.Elementos) e->Fonte.setFamily(QStringLiteral("Courier New"));
}

// The handler keeps a reference to the flag, which must therefore live as long as the band; both
// callers pass a member of the form. The CST report hands the same flag to its documents and its
// items, so the two kinds of line share one striping state.
void ZebrarFiscal(TSubDetalhe& s, bool& flag) {
  s.AntesDeImprimir = [&flag](TBanda& b) { Zebrar(b, flag); };
}

// The width follows the 45 characters set here and not the longest entry, so a long fiscal
// description cannot stretch the filter panel.
QComboBox* ComboFiscal(QWidget* pai, const char* nome) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  c->setMinimumContentsLength(45);
  return c;
}

}  // namespace

TrptTotalPorCFOP::TrptTotalPorCFOP(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptTotalPorCFOP"));
  setWindowTitle(QStringLiteral("Relatório de total por CFOP"));
  AdicionarFiltro(QStringLiteral("Período"), LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  cbCFOP = ComboFiscal(PanelForm, "cbCFOP");
  FormBase::Protegido([this] {
    cbCFOP->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM cfops ORDER BY codCfop"),
                                          QStringLiteral("codCfop"), QStringLiteral("descricao"),
                                          QStringLiteral("Todos"), false));
  });
  cbCFOP->setCurrentIndex(0);
  AdicionarFiltro(QStringLiteral("CFOP"), cbCFOP);
  cbDetalhamento = new QCheckBox(QStringLiteral("Detalhamento"), PanelForm);
  cbDetalhamento->setObjectName(QStringLiteral("cbDetalhamento"));
  AdicionarFiltro(QString(), cbDetalhamento);
  connect(cbDetalhamento, &QCheckBox::toggled, this, [this] { cbDetalhamentoClick(); });

  SetTitulo(QStringLiteral("Total por CFOP"));
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 10;
  d.Texto(QString(), QRectF(0, 0, 30, 5), QStringLiteral("CFOP"), true);
  d.Texto(QString(), QRectF(159, 0, 31, 5), QStringLiteral("Total"), true).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  d.Campo(QStringLiteral("cfop"), QRectF(0, 5, 155, 5)).Fonte.setFamily(QStringLiteral("Courier New"));
  d.Campo(QStringLiteral("valor"), QRectF(159, 5, 31, 5), kMascaraTotalFiscal, Qt::AlignRight | Qt::AlignVCenter)
      .Fonte.setFamily(QStringLiteral("Courier New"));
  // The two names tie each document to its total, so the totals need a codCfop column besides the
  // cfop text that is printed.
  fDetalhe = &d.AdicionarSubDetalhe(4.5, QStringLiteral("codCfop"), QStringLiteral("codCfop"));
  fDetalhe->Nome = QStringLiteral("QRSubDetail");
  fDetalhe->Cabecalho.Nome = QStringLiteral("ChildBandDetalhe");
  fDetalhe->Cabecalho.Altura = 5;
  fDetalhe->Cabecalho.LinhaAbaixo = true;
  ColunasDocumentosFiscais(fDetalhe->Cabecalho, *fDetalhe, "Dt. Movim.", "Especie", "Série", "Destinatário/Emitente");
  ZebrarFiscal(*fDetalhe, gZebrado);
  fDetalhe->Rodape.Nome = QStringLiteral("QRGroupFooter");
  fDetalhe->Rodape.Altura = 2;
  fDetalhe->Rodape.LinhaAcima = true;
  // An unticked box sends no toggled signal at the start, so the bands are brought in line with it
  // by hand. It has to come after fDetalhe is created, since the method uses it.
  cbDetalhamentoClick();
  FormCreate();
}

// Header, lines and footer are switched together; leaving one out would print titles or a closing
// rule without documents.
void TrptTotalPorCFOP::cbDetalhamentoClick() {
  const bool d = cbDetalhamento->isChecked();
  fDetalhe->Habilitada = d;
  fDetalhe->Cabecalho.Habilitada = d;
  fDetalhe->Rodape.Habilitada = d;
  fDetalhe->ImprimirSeVazio = d;
}

void TrptTotalPorCFOP::BtnPrintClick() {
  // The filters are read into locals that the loader captures by value, so the data and the filter
  // text come from the same choice.
  const QDate inicio = dtpInicio->date(), fim = dtpFim->date();
  const QString cfop = cbCFOP->currentIndex() > 0 ? CodigoEntreColchetes(cbCFOP->currentText()) : QString();
  SetFiltro(PeriodoTotais(dtpInicio, dtpFim) + QStringLiteral(" CFOP: ") + cbCFOP->currentText());
  const bool detalhe = cbDetalhamento->isChecked();
  QSqlDatabase c = fConexao;
  EmbrulharErros = false;
  ImprimirRelatorio([this, c, inicio, fim, cfop, detalhe] {
    TDadosRelatorio t = RelatoriosFiscais::TotalPorCfop(c, inicio, fim, cfop);
    // Without detail, or without totals, the documents are not queried at all.
    if (detalhe && !t.Vazio()) {
      fDetalhe->Dados = RelatoriosFiscais::DocumentosPorCfop(c, inicio, fim, cfop);
    } else {
      fDetalhe->Dados = TDadosRelatorio();
      // The empty set replaces the rows of an earlier print but keeps the key column, so the link
      // by codCfop still finds its name.
      fDetalhe->Dados.Colunas = {QStringLiteral("codCfop")};
    }
    return t;
  });
}

TrptTotalPorCST::TrptTotalPorCST(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptTotalPorCST"));
  setWindowTitle(QStringLiteral("Relatório de total por CST"));
  AdicionarFiltro(QStringLiteral("Período"), LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  cbOperacao = ComboFiscal(PanelForm, "cbOperacao");
  cbOperacao->addItems({QStringLiteral("Todos"), QStringLiteral("[E] Entrada"), QStringLiteral("[S] Saída")});
  AdicionarFiltro(QStringLiteral("Operação"), cbOperacao);
  cbCST = ComboFiscal(PanelForm, "cbCST");
  cbCST->addItem(QStringLiteral("Todos"));
  // The list depends on the company's CRT and is read once, here; a form already open keeps its
  // entries if the CRT changes.
  cbCST->addItems(RelatoriosFiscais::ItensCstIcms(Empresa.CRT));
  cbCST->setCurrentIndex(0);
  AdicionarFiltro(QStringLiteral("CST"), cbCST);
  cbDetalheNotas = new QCheckBox(QStringLiteral("Detalhe Notas"), PanelForm);
  cbDetalheNotas->setObjectName(QStringLiteral("cbDetalheNotas"));
  cbDetalheItens = new QCheckBox(QStringLiteral("Detalhe Itens"), PanelForm);
  cbDetalheItens->setObjectName(QStringLiteral("cbDetalheItens"));
  AdicionarFiltro(QString(), cbDetalheNotas);
  AdicionarFiltro(QString(), cbDetalheItens);
  // Items are printed below their document, so asking for items also ticks the documents. It works
  // one way only: unticking the documents leaves the items ticked, and the loader checks both
  // boxes for that reason.
  connect(cbDetalheItens, &QCheckBox::toggled, this, [this](bool marcado) {
    if (marcado) cbDetalheNotas->setChecked(true);
  });

  SetTitulo(QStringLiteral("Total por CST"));
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 10;
  d.Texto(QString(), QRectF(0, 0, 30, 5), QStringLiteral("CST"), true);
  d.Texto(QString(), QRectF(159, 0, 31, 5), QStringLiteral("Valor"), true).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  d.Campo(QStringLiteral("codCst"), QRectF(0, 5, 14, 5)).Fonte.setFamily(QStringLiteral("Courier New"));
  d.Campo(QStringLiteral("descricao"), QRectF(15, 5, 140, 5)).Fonte.setFamily(QStringLiteral("Courier New"));
  d.Campo(QStringLiteral("valor"), QRectF(159, 5, 31, 5), kMascaraTotalFiscal, Qt::AlignRight | Qt::AlignVCenter)
      .Fonte.setFamily(QStringLiteral("Courier New"));
  fNotas = &d.AdicionarSubDetalhe(4.5, QStringLiteral("codCst"), QStringLiteral("codCst"));
  fNotas->Nome = QStringLiteral("qrbNotasDetelhe");
  fNotas->Cabecalho.Nome = QStringLiteral("qrbNotasTitulo");
  fNotas->Cabecalho.Altura = 5;
  fNotas->Cabecalho.LinhaAbaixo = true;
  ColunasDocumentosFiscais(fNotas->Cabecalho, *fNotas, "Moviment.", "Esp.", "Serie", "Emitente/Destinatário");
  ZebrarFiscal(*fNotas, gZebrado);
  // The items hang on the documents and not on the totals, which makes three levels: CST,
  // document, item. DocumentosPorCst must therefore deliver idMovimentacao, though no column shows
  // it.
  fItens = &fNotas->AdicionarSubDetalhe(4.5, QStringLiteral("idMovimentacao"), QStringLiteral("idMovimentacao"));
  fItens->Nome = QStringLiteral("qrbItensDetalhe");
  fItens->Cabecalho.Nome = QStringLiteral("qrbItensTitulo");
  fItens->Cabecalho.Altura = 5;
  fItens->Cabecalho.LinhaAbaixo = true;
  URelatorioBase::AdicionarColunas(
      fItens->Cabecalho, *fItens,
      {{QString(), QStringLiteral("Produto"), QStringLiteral("produto"), 8, 92},
       {QString(), QStringLiteral("NCM"), QStringLiteral("ncm"), 101, 20},
       {QString(), QStringLiteral("Qtde."), QStringLiteral("qtde"), 122, 20, kMascaraTotalFiscal},
       {QString(), QStringLiteral("Val. UN"), QStringLiteral("valUn"), 143, 22, kMascaraUnFiscal},
       {QString(), QStringLiteral("Valor"), QStringLiteral("valor"), 166, 24, kMascaraTotalFiscal}});
  for (auto& e : fItens->Elementos) e->Fonte.setFamily(QStringLiteral("Courier New"));
  // A 13-digit code and a 50-character name in the product's width.
  fItens->Elementos.front()->Fonte.setPointSize(7);
  ZebrarFiscal(*fItens, gZebrado);
  FormCreate();
}

// Unlike the CFOP report, which switches its bands when the box is clicked, this one applies both
// boxes at the time of printing.
void TrptTotalPorCST::BtnPrintClick() {
  RelatoriosFiscais::TFiltroCst f;
  f.Inicio = dtpInicio->date();
  f.Fim = dtpFim->date();
  f.Operacao = CodigoEntreColchetes(cbOperacao->currentText());
  if (cbCST->currentIndex() > 0) f.Cst = CodigoEntreColchetes(cbCST->currentText());
  SetFiltro(QStringLiteral("Operação: ") + DescricaoDoItem(cbOperacao->currentText(), 0) + u' ' +
            PeriodoTotais(dtpInicio, dtpFim) + QStringLiteral(" CST: ") + cbCST->currentText());
  const bool notas = cbDetalheNotas->isChecked(), itens = cbDetalheItens->isChecked();
  // The cast gives both entries the type TBanda*; a braced list of mixed pointer types would not
  // compile in this loop.
  for (TBanda* b : {static_cast<TBanda*>(fNotas), &fNotas->Cabecalho}) b->Habilitada = notas;
  for (TBanda* b : {static_cast<TBanda*>(fItens), &fItens->Cabecalho}) b->Habilitada = itens;
  QSqlDatabase c = fConexao;
  EmbrulharErros = false;
  ImprimirRelatorio([this, c, f, notas, itens] {
    TDadosRelatorio t = RelatoriosFiscais::TotalPorCst(c, f);
    // Both levels are emptied first, with only their key columns, and filled afterwards if wanted.
    // Otherwise a print without detail would keep the rows of the one before.
    fNotas->Dados = TDadosRelatorio();
    fNotas->Dados.Colunas = {QStringLiteral("codCst")};
    fItens->Dados = TDadosRelatorio();
    fItens->Dados.Colunas = {QStringLiteral("idMovimentacao")};
    if (notas && !t.Vazio()) fNotas->Dados = RelatoriosFiscais::DocumentosPorCst(c, f);
    // Needs both boxes: with the documents off, the items would have no parent line to stand
    // under.
    if (notas && itens && !t.Vazio()) fItens->Dados = RelatoriosFiscais::ItensPorCst(c, f);
    return t;
  });
}
