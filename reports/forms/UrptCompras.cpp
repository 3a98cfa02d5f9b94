/*
 * Offers a form with supplier, period and status filters and prints the matching purchase orders
 * as a landscape list. The constructor builds the filters and the bands; BitBtn3Click stores the
 * chosen supplier, and BtnPrintClick turns the current choices into a filter line and a query that
 * it hands to ImprimirRelatorio. The supplier is held twice, as idFornecedor for the query and as
 * the text of edtFornecedor for the filter line, so both must change together.
 */
#include "reports/forms/UrptCompras.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TrptCompras::TrptCompras(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setObjectName(QStringLiteral("rptCompras"));
  setWindowTitle(QStringLiteral("Lista de Pedidos de Compras"));
  EmbrulharErros = false;
  edtFornecedor = AdicionarPesquisa(QStringLiteral("Fornecedor:"), QStringLiteral("edtFornecedor"),
                                    QStringLiteral("BitBtn3"), BitBtn3);
  // The period starts as the whole current month.
  AdicionarFiltro(QStringLiteral("Período de:"),
                  LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  // The list starts on index 1, "Aberto". BtnPrintClick maps the positions to codes, so reordering
  // these texts changes what is filtered.
  rgStatus = new TRadioGrupo(QStringLiteral("Status"),
                             {QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Finalizado")}, 1,
                             PanelForm);
  rgStatus->setObjectName(QStringLiteral("rgStatus"));
  AdicionarFiltro(QString(), rgStatus);
  // BitBtn3Click calls this member at click time, so a replacement assigned after construction
  // takes effect.
  EscolherFornecedor = [this](QVariantMap& l) { return EscolherFornecedorCompras(this, fConexao, l); };
  connect(BitBtn3, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn3Click(); }); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Lista de Pedidos de Compras"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 5;
  using URelatorioBase::TColunaRelatorio;
  // Columns leave a gap of 1: ID covers 0 to 16 and the next starts at 17. The last ends at 251 +
  // 26 = 277. The element names stay empty because no code here looks these columns up.
  URelatorioBase::AdicionarColunas(titulos, d,
                                   {TColunaRelatorio({}, QStringLiteral("ID"), QStringLiteral("idCompra"), 0, 16),
                                    TColunaRelatorio({}, QStringLiteral("St."), QStringLiteral("status"), 17, 7),
                                    TColunaRelatorio({}, QStringLiteral("Fornecedor"), QStringLiteral("razaoSocial"), 25, 62),
                                    TColunaRelatorio({}, QStringLiteral("Dt. Emissão"), QStringLiteral("dtEmissao"), 88, 20),
                                    TColunaRelatorio({}, QStringLiteral("Tel"), QStringLiteral("tel"), 109, 24),
                                    TColunaRelatorio({}, QStringLiteral("Cel"), QStringLiteral("cel"), 134, 24),
                                    TColunaRelatorio({}, QStringLiteral("Email"), QStringLiteral("email"), 159, 44),
                                    TColunaRelatorio({}, QStringLiteral("Cidade"), QStringLiteral("Cidade"), 204, 46),
                                    TColunaRelatorio({}, QStringLiteral("Total"), QStringLiteral("vTotal"), 251, 26,
                                                     QStringLiteral("#,##0.00"))});
  Zebrar(d, gZebrado);
  FormCreate();
}

// A cancelled choice returns early and keeps the previous supplier. The keys are the column
// captions of the supplier list.
void TrptCompras::BitBtn3Click() {
  QVariantMap l;
  if (!EscolherFornecedor(l)) return;
  idFornecedor = l.value(QStringLiteral("Id. Fornecedor")).toLongLong();
  edtFornecedor->setText(l.value(QStringLiteral("Razão Social")).toString());
}

void TrptCompras::BtnPrintClick() {
  const QString codigo = rgStatus->ItemIndex() == 1 ? QStringLiteral("A")
                         : rgStatus->ItemIndex() == 2 ? QStringLiteral("F")
                                                      : QString();
  QString status = codigo.isEmpty() ? QString() : QStringLiteral("Status: [") + codigo + QStringLiteral("]:");
  // With status F and supplier ATACADO SUL the text becomes "Status: [F]: Fornecedor: ATACADO
  // SUL:". An idFornecedor of 0 means no supplier was chosen.
  if (idFornecedor > 0) status += QStringLiteral(" Fornecedor: ") + edtFornecedor->text() + QStringLiteral(":");
  const QDate inicio = dtpInicio->date(), fim = dtpFim->date();
  SetFiltro(QStringLiteral("Periodo de:") + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
            fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(": ") + status);
  const qint64 fornecedor = idFornecedor;
  // The values are captured as copies, so the query uses the same choices that the filter line
  // shows.
  ImprimirRelatorio([this, inicio, fim, codigo, fornecedor] {
    return fRelatorios.ListaCompras(inicio, fim, codigo, fornecedor);
  });
}
