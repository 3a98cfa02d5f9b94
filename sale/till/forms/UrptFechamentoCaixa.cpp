/*
 * Builds the screen that prints a shift's closing text and feeds its report line by line. The
 * constructor puts the shift field and its lookup button into the inherited filter panel and
 * prepares the detail band. The lookup writes the shift as "[ID] name", and printing takes the ID
 * back from between the brackets. Printing keeps the shift's lines in fLinhas and gives the report
 * one dataset row per line; the band's callback then finds its line by the report's row index, so
 * rows and fLinhas must keep the same order and count.
 */
#include "sale/till/forms/UrptFechamentoCaixa.h"

#include "core/Dialogos.h"
#include "core/uHelpers.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The dataset's only column. The band's callback draws from fLinhas, so what matters here is one
// row per text line.
const QString kLinha = QStringLiteral("Linha");
// The A4 text's font: 70 characters fill 178 mm of the 190 mm line.
QFont FonteTexto() {
  QFont f(QStringLiteral("Courier New"), 12);
  // Should Courier New be missing, the hint asks Qt for another typewriter face; the columns line
  // up only while every character has the same width.
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}
}  // namespace

TrptFechamentoCaixa::TrptFechamentoCaixa(TControleCaixa& caixa, QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fCaixa(caixa), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Fechamento do Caixa"));
  SetTitulo(QStringLiteral("Fechamento do Caixa"));
  auto* linha = new QWidget(PanelForm);
  auto* hl = new QHBoxLayout(linha);
  hl->setContentsMargins(0, 0, 0, 0);
  edtCaixa = new QLineEdit(linha);
  edtCaixa->setObjectName(QStringLiteral("edtCaixa"));
  // Typing is barred so that the text keeps the "[ID] name" form that BtnPrintClick takes apart.
  edtCaixa->setReadOnly(true);
  edtCaixa->setMinimumWidth(300);
  BitBtn2 = new QPushButton(QStringLiteral(". . ."), linha);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setFixedWidth(36);
  // As an auto-default button of a dialog it could take the Enter key, which here prints.
  BitBtn2->setAutoDefault(false);
  hl->addWidget(edtCaixa);
  hl->addWidget(BitBtn2);
  auto* rotulo = new QLabel(QStringLiteral("Selecione a abertura do caixa"), PanelForm);
  AdicionarFiltro(QString(), rotulo);
  AdicionarFiltro(QString(), linha);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });

  // The report text: one detail line per text line, printed piece by piece
  // in the line's own columns of characters (the text as the till prints
  // it), each piece exported in a cell of its own, a figure as a number.
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("ChildBand3");
  d.Altura = 4.8;
  TElemento& memo = d.Memo(QStringLiteral("QRMemo"), QRectF(0, 0, QuickRep.LarguraUtil(), 4.8), {});
  memo.Fonte = FonteTexto();
  memo.AlturaLinha = 4.8;
  d.AntesDeImprimir = [this](TBanda& b) {
    TElemento* e = b.Elemento(QStringLiteral("QRMemo"));
    const int i = QuickRep.LinhaAtual();
    // With no matching line the band is left as it is.
    if (!e || i < 0 || size_t(i) >= fLinhas.size()) return;
    const TLinhaCaixa& l = fLinhas[size_t(i)];
    // Columns and cells are filled in the same loop, so column n always describes cell n.
    TElemento::TLinhasEmColunas pecas;
    std::vector<TCelulaExportada> celulas;
    for (const TPecaLinhaCaixa& p : l.Pecas) {
      pecas.Colunas.push_back({p.Inicio, p.Largura, p.Direita});
      celulas.push_back(p.Celula);
    }
    if (!celulas.empty()) pecas.Linhas.push_back(std::move(celulas));
    // Must run before Linhas is assigned: it also fills Linhas from the pieces, without the blanks
    // at the end.
    e->DefinirLinhasEmColunas(std::move(pecas));
    // The line as the till prints it, its blanks with it.
    e->Linhas = QStringList{l.Texto};
  };
  FormCreate();
}

QStringList TrptFechamentoCaixa::SQLAberturas() {
  // The search compares this same formatted text, so typing "03/03/26" finds an opening of that
  // day.
  const QString formato = QStringLiteral("'%d/%m/%y %H:%i:%s'");
  const QString abertura = QStringLiteral("DATE_FORMAT(eo.dtHrEntrada, %1)").arg(formato);
  const QString fechamento = QStringLiteral("DATE_FORMAT(eo.dtHrSaida, %1)").arg(formato);
  // CONCAT_WS skips NULLs and the joins are LEFT, so a shift still open is listed with an empty
  // Fechamento.
  return {QStringLiteral("SELECT eo.idEntradaOperador AS ID, ca.idCaixa AS `Cód. Caixa`, ca.descricao AS Caixa,"),
          QStringLiteral("  CONCAT_WS(' ', %1, oa.nomeExibicao) AS Abertura,").arg(abertura),
          QStringLiteral("  CONCAT_WS(' ', %1, opf.nomeExibicao) AS Fechamento").arg(fechamento),
          QStringLiteral("FROM entrada_operadores eo"),
          QStringLiteral("  LEFT JOIN caixas ca ON (ca.idCaixa = eo.idCaixa)"),
          QStringLiteral("  LEFT JOIN acesso_operadores oa ON (oa.idOperador = eo.idOprAbertura)"),
          QStringLiteral("  LEFT JOIN acesso_operadores opf ON (opf.idOperador = eo.idOprFechamento)"),
          QStringLiteral("WHERE (eo.idEntradaOperador LIKE \"%%\" OR ca.descricao LIKE \"%%\""),
          QStringLiteral("  OR %1 LIKE \"%%\" OR %2 LIKE \"%%\"").arg(abertura, fechamento),
          QStringLiteral("  OR oa.nomeExibicao LIKE \"%%\" OR opf.nomeExibicao LIKE \"%%\")"),
          QStringLiteral("ORDER BY eo.dtHrEntrada DESC, eo.idEntradaOperador DESC")};
}

void TrptFechamentoCaixa::BitBtn2Click() {
  TlstAuxiliar lst(this, fConexao, false);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Aberturas do Caixa"));
  lst.zrqAuxiliar->SetSQL(SQLAberturas());
  lst.Open();
  // Cancelling, or accepting an empty list, keeps the shift chosen before.
  if (lst.exec() == QDialog::Accepted && !lst.zrqAuxiliar->IsEmpty())
    edtCaixa->setText(QStringLiteral("[") + lst.zrqAuxiliar->FieldByName(QStringLiteral("ID")).AsString() +
                      QStringLiteral("] ") + lst.zrqAuxiliar->FieldByName(QStringLiteral("Caixa")).AsString());
  lst.zrqAuxiliar->Close();
}

void TrptFechamentoCaixa::BtnPrintClick() {
  if (edtCaixa->text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe a abertura do caixa."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  SetFiltro(QStringLiteral("Abertura do caixa: ") + edtCaixa->text().trimmed());
  ImprimirRelatorio([this] {
    // "[12] CAIXA 1" gives 12. The conversion sits inside the callback so that a text such as
    // "[x]" is reported as a printing error with the caption.
    const int turno = TStrHelper::ToInteger(CodigoEntreColchetes(edtCaixa->text()));
    fLinhas = fCaixa.LinhasCaixa(turno, SistemaOrigem, TTipoImpressao::tiA4);
    TDadosRelatorio dados;
    dados.Colunas = {kLinha};
    for (const TLinhaCaixa& l : fLinhas) dados.Adicionar({l.Texto});
    return dados;
  });
}
