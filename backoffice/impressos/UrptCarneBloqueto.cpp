/*
 * Reads receivable instalments from contas and lays them out as a payment book for the preview.
 * BtnPrintClick drives the work: Dados turns TipoOrigem and IdOrigem into one bound query and
 * returns rows of text that is already formatted, then Relatorio builds a detail band whose fields
 * pick their values from those rows by column name. The column list is therefore shared by both
 * steps. The bar code is not part of the rows: it is drawn for each instalment just before its
 * band prints. A failed read or an empty result ends with a message before any layout is made.
 */
#include "backoffice/impressos/UrptCarneBloqueto.h"

#include "backoffice/impressos/UImpressaoBobina.h"
#include "core/Dialogos.h"
#include "devices/AJBarcode.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "voza/base/Currency.h"
#include "voza/base/Exception.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// Dados adds its ten values in exactly this order, and Relatorio asks for them by these names, so
// a column that is moved or renamed must change in both places. The spelling "Acrecimo" is part of
// that agreement.
const QStringList kColunasCarne{QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Codigo"),
                                QStringLiteral("Sacado"),  QStringLiteral("Valor"),      QStringLiteral("Desconto"),
                                QStringLiteral("Acrecimo"), QStringLiteral("Recebido"),  QStringLiteral("DtPago"),
                                QStringLiteral("Venda")};

// A null counts as zero. With soPositivo, zero and negative amounts come back as an empty string,
// so an instalment without discount or payment leaves its box blank; the instalment's own value is
// printed even when it is zero.
QString DinheiroCarne(const QVariant& v, bool soPositivo) {
  const Currency c = Currency::FromDoubleHalfEven(v.toDouble());
  if (soPositivo && c <= Currency()) return QString();
  return c.ToString(2);
}

// The bar code of the code: Code 128 (subset C, the last digit of an odd
// count in another subset), modules of 2 pixels, a quiet zone around it.
QImage BarrasCarne(const QString& codigo) {
  TAsBarcode b;
  b.SetText(codigo);
  b.SetTyp(bcCode128C);
  b.SetChecksum(false);
  b.SetShowText(bcoNone);
  b.SetModul(2);
  b.SetRatio(2);
  const int modulos = int(b.Modulos().size());
  // A text that yields no modules gives a null image instead of an empty white box.
  if (modulos == 0) return {};
  // Twenty pixels are ten modules of two pixels, the blank margin Code 128 needs on each side to
  // be read. A code of 100 modules makes an image 240 pixels wide.
  const int margem = 20;
  QImage img(modulos * 2 + 2 * margem, 60, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the background has to be painted before the bars.
  img.fill(Qt::white);
  b.SetLeft(margem);
  b.SetTop(0);
  b.SetWidth(modulos * 2);
  b.SetHeight(60);
  QPainter p(&img);
  b.DrawBarcode(p);
  return img;
}

}  // namespace

// The parent is only borrowed for the preview, and the connection object is a handle that shares
// the caller's open connection.
TrptCarneBloqueto::TrptCarneBloqueto(QWidget* pai, QSqlDatabase conexao) : fPai(pai), fConexao(conexao) {}

// Works in two modes. With a sale, only the first code is used and its instalments that are not
// cancelled are listed; with toSem, each id in the comma-separated list names one account,
// whatever its status or origin.
TDadosRelatorio TrptCarneBloqueto::Dados() const {
  QString sql = QStringLiteral(
      "SELECT c.idConta, c.parcela, c.qtdeParcelas, c.dtVencimento, CONCAT(p.idPessoa, \"-\", p.razaoSocial) razaoSocial, "
      "c.valor, c.valDesconto, (c.valMulta+c.valJuros) AS valAcrecimo, c.valBaixa, c.dtBaixa "
      "FROM contas AS c LEFT JOIN pessoas AS p ON (p.idPessoa= c.idPessoa) "
      "LEFT JOIN movimentacao AS m ON (m.idMovimentacao = c.idOrigem) WHERE ");
  QVariantList valores;
  // Empty pieces are skipped and each id is trimmed, so "11,, 12," gives 11 and 12, while "11,x"
  // raises before the database is touched.
  const QStringList ids = IdOrigem.split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (const QString& id : ids) {
    bool ok = false;
    const qlonglong n = id.trimmed().toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("Código inválido para o carnê: \"%1\".").arg(id.trimmed()));
    valores << n;
  }
  // Leaves early because an empty list would produce "IN ()", which is not valid SQL. The caller
  // sees a result without rows.
  if (valores.isEmpty()) return TDadosRelatorio{kColunasCarne, {}};
  if (TipoOrigem != TTipoOrigem::toSem) {
    // This statement has a single placeholder, so the list is cut down to one value to match it.
    valores = {valores.first()};
    // idOrigem points to a movement only when tpOrigem is "MOV". Without that condition, an
    // account of another origin whose number happens to match would join the sale.
    sql += QStringLiteral("c.tpOrigem = \"MOV\" AND c.tipo = \"C\" AND c.`status` <> \"C\" AND m.idVenda = ?");
  } else {
    QStringList marcas;
    // One mark per id, so three ids give "IN (?, ?, ?)". The values are bound by position further
    // down, in the same order.
    for (qsizetype i = 0; i < valores.size(); ++i) marcas << QStringLiteral("?");
    sql += QStringLiteral("c.idConta IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  sql += QStringLiteral(" ORDER BY c.qtdeParcelas, c.parcela");
  QSqlQuery q(fConexao);
  if (!q.prepare(sql)) throw Exception(q.lastError().text());
  for (const QVariant& v : valores) q.addBindValue(v);
  if (!q.exec()) throw Exception(q.lastError().text());
  TDadosRelatorio d;
  d.Colunas = kColunasCarne;
  const QString venda = TipoOrigem != TTipoOrigem::toSem ? IdOrigem.trimmed() : QString();
  while (q.next()) {
    const auto tres = [&q](const char* c) { return ImpressaoBobina::Numero(q.value(QLatin1String(c)).toString(), 3); };
    // An instalment that is not paid has a null dtBaixa, which becomes an invalid date and prints
    // as blank.
    const QDateTime baixa = q.value(QStringLiteral("dtBaixa")).toDateTime();
    d.Adicionar({tres("parcela") + QLatin1Char('/') + tres("qtdeParcelas"),
                 q.value(QStringLiteral("dtVencimento")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                 ImpressaoBobina::Numero(q.value(QStringLiteral("idConta")).toString(), 8),
                 q.value(QStringLiteral("razaoSocial")).toString(),
                 DinheiroCarne(q.value(QStringLiteral("valor")), false),
                 DinheiroCarne(q.value(QStringLiteral("valDesconto")), true),
                 DinheiroCarne(q.value(QStringLiteral("valAcrecimo")), true),
                 DinheiroCarne(q.value(QStringLiteral("valBaixa")), true),
                 baixa.isValid() ? baixa.toString(QStringLiteral("dd/MM/yyyy")) : QString(), venda});
  }
  return d;
}

// Both stubs, their side columns and the bar code are elements of one detail band, so each row of
// dados prints one complete instalment.
std::unique_ptr<TRelatorio> TrptCarneBloqueto::Relatorio(const TDadosRelatorio& dados) const {
  auto r = std::make_unique<TRelatorio>();
  r->Titulo = QStringLiteral("Carnê");
  r->Dados = dados;
  TBanda& det = r->Detalhe();
  det.Nome = QStringLiteral("DetailBand1");
  det.Altura = Unidades96(337);
  const double linha = 7.5;
  const QFont rotulo(QStringLiteral("Arial"), 6);
  const QFont valor(QStringLiteral("Arial"), 8);
  // Draws one stub as a column of framed boxes, with rotulos and campos read in parallel. The
  // suffix keeps element names apart between the stubs, as in qrlParcela1 and qrlParcela2.
  auto canhoto = [&](double x, double largura, const QStringList& rotulos, const QStringList& campos, int sufixo) {
    for (qsizetype i = 0; i < rotulos.size(); ++i) {
      // Row 2, for example, starts at 15: its label takes 15 to 18 and its value 18 to 22.5.
      const double y = double(i) * linha;
      TElemento& moldura = det.Adicionar(TTipoElemento::teTexto, QRectF(x, y, largura, linha));
      moldura.Moldura = true;
      TElemento& rot = det.Texto(QString(), QRectF(x, y, largura, 3), rotulos[i]);
      rot.Fonte = rotulo;
      rot.Alinhamento = Qt::AlignLeft | Qt::AlignTop;
      // An empty field name leaves a box with just its label, for a value that does not come from
      // the rows.
      if (campos[i].isEmpty()) continue;
      TElemento& v = det.Campo(campos[i], QRectF(x + 1, y + 3, largura - 2, linha - 3));
      v.Nome = QStringLiteral("qrl%1%2").arg(campos[i]).arg(sufixo);
      v.Fonte = valor;
    }
  };
  // Seven empty lines push the word down the column, then each letter takes a line of its own, 19
  // lines in all.
  QStringList autenticacao(7, QString());
  for (const QChar c : QStringLiteral("AUTENTICAÇÃO")) autenticacao << QString(c);
  auto colunaAutenticacao = [&](double x) {
    TElemento& m = det.Adicionar(TTipoElemento::teMemo, QRectF(x, 0, 5, det.Altura - 2));
    m.Linhas = autenticacao;
    m.Fonte = QFont(QStringLiteral("Arial"), 5);
    m.Alinhamento = Qt::AlignHCenter | Qt::AlignTop;
  };
  canhoto(0, 55,
          {QStringLiteral(" Parcela"), QStringLiteral(" Vencimento"), QStringLiteral(" Código"), QStringLiteral(" Sacado"),
           QStringLiteral(" Valor"), QStringLiteral(" (-) Descontos"), QStringLiteral(" (+) Acrécimos"),
           QStringLiteral(" (=) V. Recebido"), QStringLiteral(" Data Pgto."), QStringLiteral(" Venda")},
          {QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Codigo"), QStringLiteral("Sacado"),
           QStringLiteral("Valor"), QStringLiteral("Desconto"), QStringLiteral("Acrecimo"), QStringLiteral("Recebido"),
           QStringLiteral("DtPago"), QStringLiteral("Venda")},
          1);
  colunaAutenticacao(56);
  // This stub has eleven rows because Cedente is put in at row 3, which moves Sacado to row 9.
  // They take 82.5 of the band's height.
  canhoto(64, 58,
          {QStringLiteral(" Parcela"), QStringLiteral(" Vencimento"), QStringLiteral(" Código"), QStringLiteral(" Cedente"),
           QStringLiteral(" Valor"), QStringLiteral(" (-) Descontos"), QStringLiteral(" (+) Acrécimos"),
           QStringLiteral(" (=) V. Recebido"), QStringLiteral(" Data Pgto."), QStringLiteral(" Sacado"),
           QStringLiteral(" Venda")},
          {QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Codigo"), QString(),
           QStringLiteral("Valor"), QStringLiteral("Desconto"), QStringLiteral("Acrecimo"), QStringLiteral("Recebido"),
           QStringLiteral("DtPago"), QStringLiteral("Sacado"), QStringLiteral("Venda")},
          2);
  // Fills the box left empty above, at the place canhoto would have used: 3 * 7.5 + 3 = 25.5 down
  // and 1 in from the stub's edge. If Cedente moves in the list, the 3 must follow.
  TElemento& cedente = det.Texto(QStringLiteral("qrlCedente"), QRectF(65, 3 * linha + 3, 56, linha - 3), Empresa.RazaoSocial);
  cedente.Fonte = valor;
  colunaAutenticacao(123);
  TElemento& obs = det.Texto(QStringLiteral("QRLabelObservacoes"), QRectF(130, 0, 60, 40), QStringLiteral(" Observações"));
  obs.Moldura = true;
  obs.Fonte = rotulo;
  obs.Alinhamento = Qt::AlignLeft | Qt::AlignTop;
  TElemento& barras = det.Adicionar(TTipoElemento::teImagem, QRectF(130, 45, Unidades96(329), Unidades96(60)));
  barras.Nome = QStringLiteral("QRImage1");
  det.Adicionar(TTipoElemento::teLinha, QRectF(0, det.Altura - 1, r->LarguraUtil(), 0)).Traco = Qt::DashLine;
  // The callback is stored inside the report it needs, so it holds a plain pointer. Moving the
  // unique_ptr keeps that address valid; a copy of the report would still point to the first one.
  TRelatorio* rel = r.get();
  det.AntesDeImprimir = [rel](TBanda& b) {
    // Runs before the band prints, when Valor gives the code of the current row, so each
    // instalment gets its own bars.
    if (TElemento* e = b.Elemento(QStringLiteral("QRImage1")))
      e->Imagem = BarrasCarne(rel->Valor(QStringLiteral("Codigo")).toString());
  };
  return r;
}

// The wait cursor covers only the reading and is restored on both paths before a message or the
// preview appears. Override cursors stack in Qt, so each one set needs exactly one restore.
void TrptCarneBloqueto::BtnPrintClick() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  TDadosRelatorio d;
  try {
    d = Dados();
  } catch (const std::exception& e) {
    QGuiApplication::restoreOverrideCursor();
    Mensagem(MensagemDe(e), QStringLiteral("Carnê"), MB::OK | MB::ICONERROR);
    return;
  }
  QGuiApplication::restoreOverrideCursor();
  if (d.Vazio()) {
    Mensagem(URelatorioBase::kSemDados, URelatorioBase::kAviso, MB::OK | MB::ICONWARNING);
    return;
  }
  // The report is destroyed when this method returns, so the preview can use it only during the
  // call below.
  std::unique_ptr<TRelatorio> r = Relatorio(d);
  MostrarPreview(*r, fPai, true);
}
