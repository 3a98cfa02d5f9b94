/*
 * Lists services per day from one grouped statement. The constructor builds the filter boxes, the
 * unfiltered statement FSQLBase and the bands; the lookup buttons write "[id] name" into their
 * boxes. BtnPrintClick reads those texts back, appends the conditions to a copy of FSQLBase and
 * gives ImprimirRelatorio a function that fetches the rows. The box texts are thus the only store
 * of the chosen ids, and the day groups rely on the order of the rows.
 */
#include "documents/forms/UrptServicosEmitidosNoDia.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "documents/forms/UServicosComum.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
const QString kMoedaDia = QStringLiteral("R$#,####0.00");
}  // namespace

TrptServicosEmitidosNoDia::TrptServicosEmitidosNoDia(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("rptServicosEmitidosNoDia"));
  setWindowTitle(QString::fromUtf8("Serviços prestados no dia"));
  setProperty("GrupoAcesso", QString::fromUtf8("Serviços"));
  EmbrulharErros = false;
  edtPessoas = AdicionarPesquisa(QStringLiteral("Vendedor"), QStringLiteral("edtPessoas"), QStringLiteral("BitBtn1"), BitBtn1);
  edtProduto = AdicionarPesquisa(QString::fromUtf8("Serviços"), QStringLiteral("edtProduto"), QStringLiteral("BitBtn2"), BitBtn2);
  for (QLineEdit* e : {edtPessoas, edtProduto}) e->setEnabled(false);
  const QDate hoje = TelasServicos::Hoje();
  // The period starts as the whole current month, from day 1 to daysInMonth, so a leap February
  // ends on day 29.
  AdicionarFiltro(QString::fromUtf8("Período:"),
                  LinhaPeriodo(QDate(hoje.year(), hoje.month(), 1), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()),
                               dtpInicio, dtpFim));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });

  // SUM and MAX work over one product and day, as grouped in BtnPrintClick. Two items with
  // quantities 2 and 1, unit values 10.00 and 12.00 and subtotals 20.00 and 12.00 print as
  // quantity 3, unit value 12.00, subtotal 32.00, so the first two need not multiply to the third.
  // The LEFT JOIN keeps services without a sale; a seller condition drops them, because their
  // idVendedor is null.
  FSQLBase = QStringList{
      QStringLiteral("SELECT p.idProduto, p.nome, CONCAT(LPAD(p.idProduto, 13, '0'), ' - ', p.nome) AS Produto,"),
      QStringLiteral("  SUM(i.qtde) AS Qtde, MAX(i.valUn) AS valUn, SUM(i.vSubTotal) AS SubTotal, s.dtEmissao"),
      QStringLiteral("FROM servicos_itens AS i"),
      QStringLiteral("  INNER JOIN servicos AS s ON (s.idServico = i.idServico)"),
      QStringLiteral("  INNER JOIN produtos AS p ON (p.idProduto = i.idProduto)"),
      QStringLiteral("  LEFT JOIN vendas AS v ON (v.idVenda = s.idVenda)")};

  // Per day: "Dia:" and the date, the column titles, the lines and the day's total.
  TBanda& dia = QuickRep.AdicionarGrupo(QStringLiteral("dtEmissao"), 6, 6);
  dia.Texto(QStringLiteral("lbDia"), QRectF(0, 0, 10, 6), QStringLiteral("Dia:"), true);
  dia.Campo(QStringLiteral("dtEmissao"), QRectF(11, 0, 40, 6)).Nome = QStringLiteral("cpDia");
  // The column titles are a child of the day's header band, so they come again under each day.
  TBanda& titulos = dia.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  // The third text of each column must match a column or alias of FSQLBase. The last column runs
  // from 162 to 190 mm, and both totals below use the same 162 and 28 to stand under it.
  URelatorioBase::AdicionarColunas(titulos, det,
                                   {{QStringLiteral("tiProduto"), QStringLiteral("Produtos"), QStringLiteral("Produto"), 0, 110},
                                    {QStringLiteral("tiQtde"), QStringLiteral("Qtde."), QStringLiteral("Qtde"), 112, 20,
                                     QStringLiteral("#,##0.###")},
                                    {QStringLiteral("tiValUn"), QStringLiteral("Val. Venda"), QStringLiteral("valUn"), 134, 26, kMoedaDia},
                                    {QStringLiteral("tiSubTotal"), QStringLiteral("Sub. Total"), QStringLiteral("SubTotal"), 162,
                                     28, kMoedaDia}});
  Zebrar(det, gZebrado);
  // Index 0 is the dtEmissao group added above. Its sum covers one day, while the same field
  // summed in the summary band covers the whole report.
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.LinhaAcima = true;
  rodape.Texto(QStringLiteral("lbTotalDia"), QRectF(120, 0, 40, 6), QStringLiteral("Total por Dia:"), true).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  rodape.Soma(QStringLiteral("SubTotal"), QRectF(162, 0, 28, 6), kMoedaDia).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  TBanda& sumario = QuickRep.Sumario();
  sumario.Altura = 7;
  sumario.LinhaAcima = true;
  sumario.Texto(QStringLiteral("lbTotalGeral"), QRectF(120, 0, 40, 6), QStringLiteral("Total Geral:"), true).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  sumario.Soma(QStringLiteral("SubTotal"), QRectF(162, 0, 28, 6), kMoedaDia).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  // Every run of the pages starts its stripes with white.
  QuickRep.AntesDeIniciar = [this](TRelatorio&) {
    // Without this reset a second run would start with the colour left by the last line of the one
    // before. The inherited QuickRepBeforePrint is called from here because the assignment
    // replaces any handler the hook held.
    gZebrado = false;
    QuickRepBeforePrint();
  };
  SetTitulo(QStringLiteral("Servicos emitidos no dia"));
  FormCreate();
}

// Cancelling keeps the earlier seller. The parentheses round the OR chain matter: without them a
// person matching one of the later fields would be listed without being a seller.
void TrptServicosEmitidosNoDia::BitBtn1Click() {
  QVariantMap l;
  if (!TelasServicos::Escolher(
          this, fConexao, QStringLiteral("Lista auxiliar de Vendedores"),
          {QStringLiteral("SELECT p.idPessoa AS \"ID\", p.razaoSocial AS \"RazaoSocial\", p.nomeFantasia AS \"NomeFantasia\","),
           QStringLiteral("  p.cpfCnpj AS \"CPF/CNPJ\", c.cidade AS \"Cidade\", c.uf AS \"UF\", p.bairro AS \"Bairro\","),
           QStringLiteral("  p.logradouro AS \"Logradouro\", p.numero AS \"Número\", p.complemento AS \"Complemento\","),
           QStringLiteral("  p.tel AS \"Telefone\", p.cel AS \"Celular\""),
           QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
           QStringLiteral("WHERE p.tpFuncionario = 'S' AND p.tpVendedor = 'S' AND (p.idPessoa LIKE \"%%\""),
           QStringLiteral("  OR p.razaoSocial LIKE \"%%\" OR p.nomeFantasia LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\""),
           QStringLiteral("  OR c.cidade LIKE \"%%\" OR c.uf LIKE \"%%\" OR p.bairro LIKE \"%%\" OR p.logradouro LIKE \"%%\""),
           QStringLiteral("  OR p.numero LIKE \"%%\" OR p.complemento LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.cel LIKE \"%%\")"),
           QStringLiteral("ORDER BY p.razaoSocial")},
          l))
    return;
  // The brackets carry the id to BtnPrintClick: from "[12] Name" it takes 12.
  edtPessoas->setText(QLatin1Char('[') + l.value(QStringLiteral("ID")).toString() + QStringLiteral("] ") +
                      l.value(QStringLiteral("RazaoSocial")).toString());
}

// Offers active products whose group has tipo 'S'; the INNER JOIN leaves out products without a
// group. Cancelling keeps the earlier choice.
void TrptServicosEmitidosNoDia::BitBtn2Click() {
  QVariantMap l;
  if (!TelasServicos::Escolher(
          this, fConexao, QStringLiteral("Lista auxiliar de Produtos"),
          {QStringLiteral("SELECT p.idProduto AS \"ID\", p.nome AS \"Produto\", p.referencia AS \"Referência\""),
           QStringLiteral("FROM produtos AS p INNER JOIN grupo_produtos AS g ON (g.idGrupoProduto = p.idGrupoProduto)"),
           QStringLiteral("WHERE p.status = 'A' AND g.tipo = 'S'"),
           QStringLiteral("  AND (p.idProduto LIKE \"%%\" OR p.nome LIKE \"%%\" OR p.referencia LIKE \"%%\")"),
           QStringLiteral("ORDER BY p.nome")},
          l))
    return;
  edtProduto->setText(QLatin1Char('[') + l.value(QStringLiteral("ID")).toString() + QStringLiteral("] ") +
                      l.value(QStringLiteral("Produto")).toString());
}

void TrptServicosEmitidosNoDia::BtnPrintClick() {
  // Works on a copy, so conditions do not pile up in FSQLBase when the report is printed again.
  QStringList sql = FSQLBase;
  // The values must follow the order of the question marks: the two dates, then the seller, then
  // the product. A new condition has to add its text and its value at the same point.
  QVariantList valores{dtpInicio->date(), dtpFim->date()};
  // Both ends of the period are included. Service and item have their own cancelado flag, so one
  // cancelled item drops out while the rest of its service still counts.
  sql << QStringLiteral("WHERE s.cancelado = 'N' AND i.cancelado = 'N' AND s.dtEmissao BETWEEN ? AND ?");
  if (edtPessoas->text() != QLatin1String("Todos")) {
    sql << QStringLiteral("  AND v.idVendedor = ?");
    valores << CodigoEntreColchetes(edtPessoas->text()).toLongLong();
  }
  if (edtProduto->text() != QLatin1String("Todos")) {
    sql << QStringLiteral("  AND i.idProduto = ?");
    valores << CodigoEntreColchetes(edtProduto->text()).toLongLong();
  }
  // The date comes first in the order because a group ends when the date changes; rows of one day
  // must be adjacent to share one heading and one total.
  sql << QStringLiteral("GROUP BY p.idProduto, s.dtEmissao") << QStringLiteral("ORDER BY s.dtEmissao, p.idProduto");
  SetFiltro(QString::fromUtf8("Vendas no Período ") + dtpInicio->date().toString(QStringLiteral("dd/MM/yyyy")) +
            QString::fromUtf8(" à ") + dtpFim->date().toString(QStringLiteral("dd/MM/yyyy")) +
            QStringLiteral(" Vendedor: ") + edtPessoas->text() + QString::fromUtf8(" Serviço: ") + edtProduto->text());
  // The statement and its values are captured by copy, so the function does not depend on the
  // local variables of this method.
  ImprimirRelatorio([this, sql, valores] { return TelasServicos::Dados(fConexao, sql.join(QLatin1Char('\n')), valores); });
}
