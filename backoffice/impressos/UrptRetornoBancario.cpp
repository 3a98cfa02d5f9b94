/*
 * Prints the rows of a bank return as a landscape report with a summary line. The constructor
 * fixes the layout, Preencher stores a copy of the return and fills the counters, and Imprimir
 * runs the report, so they must be used in that order. Column names tie the parts together: the
 * layout and the received total look up the same names that Dados gives its columns.
 * RetornoBancario performs the whole sequence on a form that lives for one call.
 */
#include "backoffice/impressos/UrptRetornoBancario.h"

#include "backoffice/impressos/UImpressaoBobina.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

namespace {
const QString kMascaraRetorno = QStringLiteral("R$#,####0.00");

// An invalid date becomes a null value, so a row without a settlement date carries no date at all.
QVariant DataRetorno(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// Amounts go in as numbers, not as formatted text, because the column mask formats them and the
// summary adds them up.
QVariant ValorRetorno(Currency v) { return v.ToDouble(); }
}  // namespace

TrptRetornoBancario::TrptRetornoBancario(QWidget* pai) : TrptSimples(pai) {
  setObjectName(QStringLiteral("TrptRetornoBancario"));
  TRelatorio& r = QuickRep;
  r.Paisagem = true;
  URelatorioBase::MontarLayoutBase(r, QStringLiteral("Retornos Bancários"));
  SetTitulo(QStringLiteral("Retornos Bancários"));
  // The filter line is changed only if the base layout created one.
  if (TElemento* f = r.Elemento(URelatorioBase::kFiltro)) f->Texto = QStringLiteral("Retorno Bancário");
  const double w = r.LarguraUtil();
  using URelatorioBase::TColunaRelatorio;
  const double dinheiro = 25;
  // The subtracted widths are the two dates, the four amounts, the Nosso Numero column (35) and
  // Parcela (20), so changing a column below means changing this sum too. With a usable width of
  // 277, 78 remain: 31.2 for the status and 46.8 for the person.
  const double resto = w - 2 * 22 - 4 * dinheiro - 35 - 20;  // status and person share what is left
  double x = 0;
  std::vector<TColunaRelatorio> colunas;
  // Each call places its column at x and moves x on, so the order of the calls is the order on
  // paper. The third argument is the data column and must be spelled as in Dados, whereas the
  // caption is free: "Val. Rec" shows "Val. Recebido".
  auto coluna = [&](const char* nome, const char* titulo, const char* campo, double largura, const QString& mascara = {}) {
    colunas.emplace_back(QString::fromUtf8(nome), QString::fromUtf8(titulo), QString::fromUtf8(campo), x, largura, mascara);
    x += largura;
  };
  coluna("QRLabelStatus", "Status", "status", resto * 0.4);
  coluna("QRLabelPessoa", "Pessoa", "pessoa", resto * 0.6);
  coluna("QRLabelParcela", "Parcela", "Parcela", 20);
  coluna("QRLabelVencimento", "Dt. Venc.", "Dt. Vencimento", 22);
  coluna("QRLabelBaixa", "Dt. Baixa", "Dt. Baixa", 22);
  coluna("QRLabelValor", "Val. Valor", "Val. Valor", dinheiro, kMascaraRetorno);
  coluna("QRLabelDesconto", "Val. Desc", "Val. Desconto", dinheiro, kMascaraRetorno);
  coluna("QRLabelMoraJuros", "Val. MJ", "Val. MoraJuros", dinheiro, kMascaraRetorno);
  coluna("QRLabelRecebido", "Val. Rec", "Val. Recebido", dinheiro, kMascaraRetorno);
  coluna("QRLabelNossoNumero", "Nosso Numero", "Nosso Numero", 35);
  TBanda& titulos = r.BandaTitulo().Filho(6);
  titulos.LinhaAbaixo = true;
  TBanda& det = r.Detalhe();
  det.Altura = 5;
  URelatorioBase::AdicionarColunas(titulos, det, colunas);
  // The row shading keeps its state in gZebrado between bands, which is why Imprimir resets it.
  det.AntesDeImprimir = [this](TBanda& b) { Zebrar(b, gZebrado); };
  TBanda& s = r.Sumario();
  s.Altura = 12;
  s.LinhaAcima = true;
  s.Texto(QStringLiteral("QRLabelTotal"), QRectF(0, 1, 15, 5), QStringLiteral("Total:"), true);
  // The total is added up by the report from the rows' "Val. Recebido" column, and the count
  // beside it also comes from the report.
  s.Soma(QStringLiteral("Val. Recebido"), QRectF(15, 1, 35, 5), kMascaraRetorno).Nome = QStringLiteral("QRExprTotal");
  s.Texto(QStringLiteral("QRLabelQtde"), QRectF(55, 1, 15, 5), QStringLiteral("Qtde."), true);
  s.Adicionar(TTipoElemento::teContagem, QRectF(70, 1, 20, 5)).Nome = QStringLiteral("QRExprQtde");
  s.Texto(QStringLiteral("QRLabelBaixadas"), QRectF(95, 1, 22, 5), QStringLiteral("Baixadas:"), true);
  // This and the other two empty texts are placeholders: Preencher finds them by element name, so
  // renaming one here requires the same change there.
  s.Texto(QStringLiteral("qrlBaixadas"), QRectF(117, 1, 20, 5), QString());
  s.Texto(QStringLiteral("QRLabelAberto"), QRectF(140, 1, 22, 5), QStringLiteral("em Aberto:"), true);
  s.Texto(QStringLiteral("qrlemAberto"), QRectF(162, 1, 20, 5), QString());
  s.Texto(QStringLiteral("QRLabelTaxa"), QRectF(185, 1, 15, 5), QStringLiteral("Taxa:"), true);
  s.Texto(QStringLiteral("qrlTaxa"), QRectF(200, 1, 20, 5), QString());
}

// The values of a row are matched to the columns by position, so the list of names and the list in
// the loop must keep the same order. An empty return gives the columns without rows.
TDadosRelatorio TrptRetornoBancario::Dados(const TRelatorioRetorno& retorno) {
  TDadosRelatorio d;
  d.Colunas = QStringList{QStringLiteral("status"),        QStringLiteral("pessoa"),         QStringLiteral("Parcela"),
                          QStringLiteral("Dt. Vencimento"), QStringLiteral("Dt. Baixa"),      QStringLiteral("Val. Valor"),
                          QStringLiteral("Val. Desconto"),  QStringLiteral("Val. MoraJuros"), QStringLiteral("Val. Recebido"),
                          QStringLiteral("Nosso Numero")};
  for (const TLinhaRelatorioRetorno& l : retorno.Linhas)
    d.Adicionar({l.Status, l.Pessoa, l.Parcela, DataRetorno(l.DtVencimento), DataRetorno(l.DtBaixa), ValorRetorno(l.Valor),
                 ValorRetorno(l.Desconto), ValorRetorno(l.MoraJuros), ValorRetorno(l.Recebido), l.NossoNumero});
  return d;
}

void TrptRetornoBancario::Preencher(const TRelatorioRetorno& retorno) {
  // The copy is kept because the rows are built later, when the report calls AbrirDados; by then
  // the caller's object need not exist. A second call replaces both the rows and the counters.
  fRetorno = retorno;
  auto texto = [this](const QString& nome, const QString& valor) { PaginaDocumento::PreencherTexto(QuickRep, nome, valor); };
  texto(QStringLiteral("qrlemAberto"), retorno.EmAberto);
  texto(QStringLiteral("qrlBaixadas"), retorno.Baixadas);
  texto(QStringLiteral("qrlTaxa"), retorno.Taxa);
  AbrirDados = [this] { return Dados(fRetorno); };
}

void TrptRetornoBancario::Imprimir() {
  // Starting from the same state makes every printing shade the same rows.
  gZebrado = false;
  ExecutarImpressao(this, QuickRep, AbrirDados, true, true);
}

// The form is local, so the layout and the copied rows are released when this call returns.
void TRelatoriosImpressos::RetornoBancario(QWidget* pai, const TRelatorioRetorno& r) {
  TrptRetornoBancario f(pai);
  f.Preencher(r);
  f.Imprimir();
}
