#include "ecf/paf/forms/UrptReducoesZ.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TDadosRelatorio DadosReducoesZ(QSqlDatabase conexao, const QDate& inicio, const QDate& fim) {
  QSqlQuery q(conexao);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // Each reduction once, its three totalizers summed beside it; the period
  // narrows the join, so every printer is listed.
  const QString sql = QStringLiteral(
      "SELECT e.numECF, CONCAT(LEFT(e.marca, 7), ' ', e.modelo) AS Impressora, r.dtMovimento, r.CRZ, r.COO,\n"
      "  (r.GT - r.GTInicial) AS VendaBruta, t.Cancelado, t.Descontos, t.Acrescimos,\n"
      "  (r.GT - r.GTInicial) - t.Cancelado - t.Descontos + t.Acrescimos AS VendaLiquida\n"
      "FROM reducoes r\n"
      "JOIN ecf e ON (e.idEcf = r.idEcf\n"
      "  AND r.dtMovimento BETWEEN :inicio AND :fim)\n"
      "LEFT JOIN (SELECT idReducao,\n"
      "    SUM(CASE WHEN codTotalizador = 'Can-T' THEN valor END) AS Cancelado,\n"
      "    SUM(CASE WHEN codTotalizador = 'DT' THEN valor END) AS Descontos,\n"
      "    SUM(CASE WHEN codTotalizador = 'AT' THEN valor END) AS Acrescimos\n"
      "  FROM totalizadores GROUP BY idReducao) t ON (t.idReducao = r.idReducao)\n"
      "ORDER BY e.numECF, r.dtMovimento, r.CRZ");
  if (!q.prepare(sql)) throw Exception(q.lastError().text());
  q.bindValue(QStringLiteral(":inicio"), inicio);
  q.bindValue(QStringLiteral(":fim"), fim);
  if (!q.exec()) throw Exception(q.lastError().text());
  TDadosRelatorio d;
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) d.Colunas << rec.fieldName(i);
  while (q.next()) {
    QVariantList l;
    for (int i = 0; i < rec.count(); ++i) l << q.value(i);
    d.Adicionar(l);
  }
  return d;
}

TrptReducoesZ::TrptReducoesZ(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setWindowTitle(QStringLiteral("Reduções Z"));
  AdicionarFiltro(QStringLiteral("Período"),
                  LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  QPushButton* btnEcfs = nullptr;
  edtEcfs = AdicionarPesquisa(QStringLiteral("ECF"), QStringLiteral("edtEcfs"), QStringLiteral("btnEcfs"), btnEcfs);
  edtEcfs->setText(QStringLiteral("Todas"));
  // Present but hidden: the report covers every printer.
  edtEcfs->setVisible(false);
  if (btnEcfs) btnEcfs->setVisible(false);
  for (QWidget* w : PanelForm->findChildren<QWidget*>())
    if (w->property("text").toString() == QLatin1String("ECF")) w->setVisible(false);

  SetPaisagem();
  SetTitulo(QStringLiteral("Reduções Z"));
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("Impressora"), 6, 6);
  grupo.Texto(QString(), QRectF(0, 0, 22, 6), QStringLiteral("Impressora:"), true);
  grupo.Campo(QStringLiteral("Impressora"), QRectF(23, 0, 120, 6)).Fonte.setBold(true);
  TBanda& titulos = grupo.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Altura = 4.5;
  struct TColunaZ {
    const char* titulo;
    const char* campo;
    double x, w;
    bool valor;
  };
  const TColunaZ colunas[] = {{"ECF", "numECF", 0, 14, false},          {"Dt. Movimento", "dtMovimento", 15, 26, false},
                              {"CRZ", "CRZ", 42, 14, false},            {"COO", "COO", 57, 18, false},
                              {"Venda Bruta", "VendaBruta", 76, 38, true}, {"Cancelado", "Cancelado", 115, 38, true},
                              {"Descontos", "Descontos", 154, 38, true},  {"Acréscimos", "Acrescimos", 193, 38, true},
                              {"Venda Líquida", "VendaLiquida", 232, 43, true}};
  std::vector<URelatorioBase::TColunaRelatorio> cols;
  for (const TColunaZ& c : colunas)
    cols.emplace_back(QString(), QString::fromUtf8(c.titulo), QString::fromLatin1(c.campo), c.x, c.w,
                      c.valor ? kMascaraValor : QString());
  URelatorioBase::AdicionarColunas(titulos, d, cols);
  Zebrar(d, gZebrado);
  const auto somas = [&colunas](TBanda& b, const QString& rotulo) {
    b.LinhaAcima = true;
    b.Texto(QString(), QRectF(42, 0, 33, 6), rotulo, true);
    for (const TColunaZ& c : colunas)
      if (c.valor) b.Soma(QString::fromLatin1(c.campo), QRectF(c.x, 0, c.w, 6), kMascaraValor).Fonte.setBold(true);
  };
  somas(QuickRep.RodapeGrupo(0), QStringLiteral("Total do ECF:"));
  TBanda& sumario = QuickRep.Sumario();
  sumario.Altura = 6;
  somas(sumario, QStringLiteral("Total Geral:"));
  // Every preview starts with a white line.
  const auto base = QuickRep.AntesDeIniciar;
  QuickRep.AntesDeIniciar = [this, base](TRelatorio& r) {
    if (base) base(r);
    gZebrado = false;
  };
  FormCreate();
}

void TrptReducoesZ::BtnPrintClick() {
  const QDate inicio = dtpInicio->date();
  const QDate fim = dtpFim->date();
  const QString f = QStringLiteral("dd/MM/yyyy");
  SetFiltro(QStringLiteral("Periodo de:") + inicio.toString(f) + QStringLiteral(" a ") + fim.toString(f) +
            QStringLiteral(": ECF: ") + edtEcfs->text());
  QSqlDatabase c = fConexao;
  ImprimirRelatorio([c, inicio, fim] { return DadosReducoesZ(c, inicio, fim); });
}
