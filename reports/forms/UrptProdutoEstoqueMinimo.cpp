/*
 * Builds a purchase report grouped by supplier on the inherited print form. The constructor adds
 * one lookup row, lays out the bands from group head to summary, and calls FormCreate once they
 * are all in place. BitBtn1Click stores the picked supplier's code in IdFornecedor, and
 * BtnPrintClick hands that code to the query, so the number and not the visible text decides what
 * is printed.
 */
#include "reports/forms/UrptProdutoEstoqueMinimo.h"

#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TrptProdutoEstoqueMinimo::TrptProdutoEstoqueMinimo(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Produtos à baixo do Estoque Mínimo"));
  edtFornecedor = AdicionarPesquisa(QStringLiteral("Fornecedor:"), QStringLiteral("edtFornecedor"),
                                    QStringLiteral("BitBtn1"), BitBtn1);
  // The box only displays the choice. Typing in it would not change IdFornecedor, which is what
  // the print uses.
  edtFornecedor->setEnabled(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });

  SetTitulo(QStringLiteral("Produtos à baixo do Estoque Mínimo"));
  QuickRep.Elemento(URelatorioBase::kFiltro)->Visivel = false;
  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("Fornecedor"), 6, 6);
  grupo.Texto(QString(), QRectF(0, 0, 22, 6), QStringLiteral("Fornecedor:"), true);
  grupo.Campo(QStringLiteral("Fornecedor"), QRectF(23, 0, 90, 6));
  grupo.Texto(QString(), QRectF(115, 0, 20, 6), QStringLiteral("Telefone:"), true);
  grupo.Campo(QStringLiteral("tel"), QRectF(136, 0, 40, 6));
  TBanda& titulos = grupo.Filho(5);
  titulos.LinhaAbaixo = true;
  struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    const char* mascara;
  };
  // Columns are placed one unit apart: Produto covers 0 to 70 and the next starts at 71, while the
  // last ends at 161 + 28 = 189. A changed width means moving every column to its right.
  const Coluna colunas[] = {{"Produto", "Produto", 0, 70, ""},
                            {"Estoq. Min", "EstoqueMin", 71, 20, "0.00#,##"},
                            {"Estoque", "estoque", 92, 20, "0.00#,##"},
                            {"Qtde Rep.", "FaltaEstoque", 113, 20, "0.00#,##"},
                            {"Val. Compra", "valCompra", 134, 26, "R$#,###0.000"},
                            {"Sub. Total", "FaltaPreco", 161, 28, "R$#,##0.00"}};
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  for (const Coluna& c : colunas) {
    // An empty mask marks a text column, aligned left. Here that is Produto alone; the masked
    // columns go right, head and value alike.
    const bool numero = c.mascara[0] != 0;
    const auto al = numero ? direita : Qt::AlignLeft | Qt::AlignVCenter;
    titulos.Texto(QString(), QRectF(c.x, 0, c.w, 5), QString::fromUtf8(c.titulo), true).Alinhamento = al;
    det.Campo(QString::fromUtf8(c.campo), QRectF(c.x, 0, c.w, 4.5), QString::fromUtf8(c.mascara), al);
  }
  Zebrar(det, gZebrado);
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.LinhaAcima = true;
  rodape.Texto(QString(), QRectF(0, 0, 12, 6), QStringLiteral("Qtde:"), true);
  rodape.Adicionar(TTipoElemento::teContagem, QRectF(13, 0, 20, 6));
  rodape.Texto(QString(), QRectF(134, 0, 26, 6), QStringLiteral("Total:"), true);
  // Uses the x and width of the FaltaPreco column, 161 and 28, so the subtotal lands under the
  // values it adds. The summary repeats the same position.
  rodape.Soma(QStringLiteral("FaltaPreco"), QRectF(161, 0, 28, 6), QStringLiteral("R$#,##0.00"));
  rodape.Filho(4);
  TBanda& sumario = QuickRep.Sumario();
  sumario.Altura = 6;
  sumario.LinhaAcima = true;
  sumario.Texto(QString(), QRectF(0, 0, 22, 6), QStringLiteral("Qtde Total:"), true);
  sumario.Adicionar(TTipoElemento::teContagem, QRectF(23, 0, 20, 6));
  sumario.Texto(QString(), QRectF(134, 0, 26, 6), QStringLiteral("Total Geral:"), true);
  sumario.Soma(QStringLiteral("FaltaPreco"), QRectF(161, 0, 28, 6), QStringLiteral("R$#,##0.00"));
  FormCreate();
}

void TrptProdutoEstoqueMinimo::BitBtn1Click() {
  QVariantMap l;
  // Cancelling returns before either assignment, so the text and IdFornecedor keep describing the
  // same supplier.
  if (!EscolherFornecedor(this, fConexao, l)) return;
  edtFornecedor->setText(l.value(QStringLiteral("ID")).toString() + QStringLiteral(" - ") +
                         l.value(QStringLiteral("Fornecedor")).toString());
  IdFornecedor = l.value(QStringLiteral("ID")).toLongLong();
}

void TrptProdutoEstoqueMinimo::BtnPrintClick() {
  const qint64 id = IdFornecedor;
  ImprimirRelatorio([this, id] { return fRelatorios.EstoqueMinimo(id); });
}
