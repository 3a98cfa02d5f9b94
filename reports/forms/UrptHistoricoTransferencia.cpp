/*
 * Reports stock transfers between places, filtered by origin, destination, period and product, in
 * a chosen order. The constructor builds both the filter controls and the bands; the detail band
 * is bound to the query's fields, so no handler runs per row. BtnPrintClick gathers the controls
 * into a TFiltroTransferencia, writes the same choices as the filter line, and passes the query to
 * ImprimirRelatorio. Codes are read back from the displayed texts, so the format of the combo
 * entries and of the product box matters to the query.
 */
#include "reports/forms/UrptHistoricoTransferencia.h"

#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TrptHistoricoTransferencia::TrptHistoricoTransferencia(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Historico de transferência"));
  const QStringList locais = fRelatorios.ListaLocais(QStringLiteral("Todos"), false);
  cbOrigem = new QComboBox;
  cbOrigem->setObjectName(QStringLiteral("cbOrigem"));
  cbOrigem->addItems(locais);
  AdicionarFiltro(QStringLiteral("Origem"), cbOrigem);
  cbDestino = new QComboBox;
  cbDestino->setObjectName(QStringLiteral("cbDestino"));
  cbDestino->addItems(locais);
  AdicionarFiltro(QStringLiteral("Destino"), cbDestino);
  AdicionarFiltro(QStringLiteral("No período"), LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  edtProduto = AdicionarPesquisa(QStringLiteral("Produto"), QStringLiteral("edtProduto"), QStringLiteral("btnProduto"),
                                 btnProduto);
  // Closed to typing, so that a product enters through the search button, in the format that
  // CodigoDoTexto later reads.
  edtProduto->setEnabled(false);
  rgOrdenacao = new TRadioGrupo(QStringLiteral("Ordenar por"),
                                {QStringLiteral("Origem"), QStringLiteral("Destino"), QStringLiteral("Data"),
                                 QStringLiteral("Produto")},
                                2, nullptr);
  AdicionarFiltro(QString(), rgOrdenacao);
  connect(btnProduto, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutoClick(); }); });

  SetTitulo(QStringLiteral("Histórico de Transferência"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
  };
  // Each column starts 1 mm after the one before it ends: Produto covers 0 to 62 and Data starts
  // at 63. The last one ends at 166 + 24 = 190 mm.
  const Coluna colunas[] = {{"Produto", "produto", 0, 62},
                            {"Data", "dtMovimentacao", 63, 16},
                            {"Origem", "origem", 80, 42},
                            {"Destino", "destino", 123, 42},
                            {"Quantidade", "qtde", 166, 24}};
  for (const Coluna& c : colunas) {
    // Compared as a QByteArray because == on two char pointers would compare addresses. Only the
    // quantity is right-aligned and gets a number format.
    const bool qtde = QByteArray(c.campo) == "qtde";
    const auto al = qtde ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    titulos.Texto(QString(), QRectF(c.x, 0, c.w, 5), QString::fromUtf8(c.titulo), true).Alinhamento = al;
    det.Campo(QString::fromUtf8(c.campo), QRectF(c.x, 0, c.w, 4.5), qtde ? QStringLiteral("#0.00") : QString(), al);
  }
  FormCreate();
}

void TrptHistoricoTransferencia::btnProdutoClick() {
  QVariantMap l;
  // If nothing is chosen, the product picked earlier stays in the box.
  if (EscolherProdutoSimples(this, fConexao, l))
    edtProduto->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Produto")));
}

void TrptHistoricoTransferencia::BtnPrintClick() {
  TFiltroTransferencia f;
  // Index 0 is the entry for all places, so the filter keeps its default.
  if (cbOrigem->currentIndex() > 0) f.Origem = CodigoDoTexto(cbOrigem->currentText());
  if (cbDestino->currentIndex() > 0) f.Destino = CodigoDoTexto(cbDestino->currentText());
  f.Produto = CodigoDoTexto(edtProduto->text());
  f.Inicio = dtpInicio->date();
  f.Fim = dtpFim->date();
  // The radio index is cast straight to the enum, so the captions must keep the order of its
  // values. With nothing selected the index is below zero and the first order is used.
  f.Ordem = static_cast<TOrdemTransferencia>(std::max(0, rgOrdenacao->ItemIndex()));
  const QString formato = QStringLiteral("dd/MM/yyyy");
  SetFiltro(QStringLiteral("Origem: ") + cbOrigem->currentText() + QStringLiteral("; ") + QStringLiteral("Destino: ") +
            cbDestino->currentText() + QStringLiteral("; ") + QStringLiteral("Periodo de ") +
            f.Inicio.toString(formato) + QStringLiteral(" a ") + f.Fim.toString(formato) + QStringLiteral("; ") +
            QStringLiteral("Produto: ") + edtProduto->text());
  // Captures this to reach fRelatorios, so the window has to live until the query has run; the
  // filter is a copy.
  ImprimirRelatorio([this, f] { return fRelatorios.HistoricoTransferencia(f); });
}
