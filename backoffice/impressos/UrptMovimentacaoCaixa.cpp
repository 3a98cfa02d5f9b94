/*
 * Prints the cash movement from a statement that the opener supplies. The constructor lays out the
 * bands, leaves the totals blank and hands Dados to the base class as the source of rows.
 * Preencher has to come before Imprimir, because it stores that statement and writes the
 * ready-made totals into the bands by element name. Imprimir then starts the shared printing
 * routine, which gets its rows through AbrirDados.
 */
#include "backoffice/impressos/UrptMovimentacaoCaixa.h"

#include "backoffice/impressos/UImpressaoBobina.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace {
const QString kMascaraMovimento = QStringLiteral("R$#,##0.00");
}

TrptMovimentacaoCaixa::TrptMovimentacaoCaixa(QWidget* pai, QSqlDatabase conexao) : TrptSimples(pai), fConexao(conexao) {
  setObjectName(QStringLiteral("TrptMovimentacaoCaixa"));
  SetTitulo(QStringLiteral("Movimentação do Caixa"));
  TRelatorio& r = QuickRep;
  const double w = r.LarguraUtil();
  TBanda& cab = r.BandaTitulo().Filho(12);
  cab.Nome = QStringLiteral("ColumnHeaderBand1");
  cab.LinhaAbaixo = true;
  cab.Texto(QStringLiteral("QRLabelCaixa"), QRectF(0, 0, 20, 5), QStringLiteral("CAIXA: "), true);
  // "Geral" stands here only until Preencher writes the opener's caption over it.
  cab.Texto(QStringLiteral("qrlCaixa"), QRectF(20, 0, w - 20, 5), QStringLiteral("Geral"));
  using URelatorioBase::TColunaRelatorio;
  // The third text of each entry must be a column name of the opener's result. Positions count
  // back from the right edge: with w = 190 the history runs from 20 to 60, credit from 60 to 90
  // and debit from 92 to 122.
  const std::vector<TColunaRelatorio> colunas{
      {QStringLiteral("QRLabelCodigo"), QStringLiteral("C/Caixa"), QStringLiteral("codContasCaixa"), 0, 20},
      {QStringLiteral("QRLabelHistorico"), QStringLiteral("Histórico"), QStringLiteral("historico"), 20, w - 150},
      {QStringLiteral("QRLabelCredito"), QStringLiteral("Crédito"), QStringLiteral("valCredito"), w - 130, 30,
       kMascaraMovimento},
      {QStringLiteral("QRLabelDebito"), QStringLiteral("Débito"), QStringLiteral("valDebito"), w - 98, 30,
       kMascaraMovimento},
      {QStringLiteral("QRLabelCaixaColuna"), QStringLiteral("Caixa"), QStringLiteral("Caixa"), w - 65, 35},
      {QStringLiteral("QRLabelOperador"), QStringLiteral("Operador"), QStringLiteral("login"), w - 28, 28},
  };
  TBanda& titulos = cab.Filho(6);
  TBanda& det = r.Detalhe();
  det.Altura = 5;
  URelatorioBase::AdicionarColunas(titulos, det, colunas);
  det.AntesDeImprimir = [this](TBanda& b) { Zebrar(b, gZebrado); };
  TBanda& s = r.Sumario();
  s.Altura = 12;
  s.LinhaAcima = true;
  s.Texto(QStringLiteral("QRLabelTotais"), QRectF(0, 1, 20, 5), QStringLiteral("Totais:"), true);
  const QStringList rotulos{QStringLiteral("Créditos:"), QStringLiteral("Débitos:"), QStringLiteral("Saldo Anterior:"),
                            QStringLiteral("Saldo Atual:")};
  // These names are the ones Preencher looks up, and they run parallel to rotulos.
  const QStringList nomes{QStringLiteral("QRCredito"), QStringLiteral("QRDebito"), QStringLiteral("QRSaldoAnterior"),
                          QStringLiteral("QRTotal")};
  const double col = (w - 20) / 4;
  for (int i = 0; i < 4; ++i) {
    s.Texto(QStringLiteral("QRLabelTotal%1").arg(i), QRectF(20 + i * col, 1, col, 5), rotulos[i], true);
    s.Texto(nomes[i], QRectF(20 + i * col, 6, col, 5), QString());
  }
  // Nothing is read here; the query runs when the printing routine asks for rows, with whatever
  // Preencher stored last.
  AbrirDados = [this] { return Dados(); };
}

void TrptMovimentacaoCaixa::Preencher(const TMovimentacaoCaixa& m) {
  fMovimento = m;
  auto texto = [this](const QString& nome, const QString& valor) { PaginaDocumento::PreencherTexto(QuickRep, nome, valor); };
  texto(QStringLiteral("QRCredito"), m.Credito);
  texto(QStringLiteral("QRDebito"), m.Debito);
  texto(QStringLiteral("QRSaldoAnterior"), m.SaldoAnterior);
  texto(QStringLiteral("QRTotal"), m.Total);
  texto(QStringLiteral("qrlCaixa"), m.Caixa);
  texto(URelatorioBase::kFiltro, m.Filtro);
}

TDadosRelatorio TrptMovimentacaoCaixa::Dados() const {
  QSqlQuery q(fConexao);
  if (!q.prepare(fMovimento.SQLBase.join(QLatin1Char('\n')))) throw Exception(q.lastError().text());
  // A key may come with or without its colon: "idCaixa" and ":idCaixa" both bind to ":idCaixa".
  for (auto it = fMovimento.Parametros.cbegin(); it != fMovimento.Parametros.cend(); ++it)
    q.bindValue((it.key().startsWith(QLatin1Char(':')) ? QString() : QStringLiteral(":")) + it.key(), it.value());
  if (!q.exec()) throw Exception(q.lastError().text());
  TDadosRelatorio d;
  // Columns take their names and order from the result itself, so the statement's aliases decide
  // what the bands can show.
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) d.Colunas << rec.fieldName(i);
  while (q.next()) {
    QVariantList linha;
    for (int i = 0; i < rec.count(); ++i) linha << q.value(i);
    d.Adicionar(linha);
  }
  return d;
}

void TrptMovimentacaoCaixa::Imprimir() {
  // Starts each print with the same shading, however many rows the previous one had.
  gZebrado = false;
  ExecutarImpressao(this, QuickRep, AbrirDados, true, true);
}
