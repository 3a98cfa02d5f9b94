/*
 * Small helpers for the filter panel and the bands of the finance reports. Lookup rows and the
 * period row are built without a parent and then handed to the report's filter panel, while the
 * edits and pickers inside them go back to the caller through reference parameters.
 */
#include "backoffice/forms/URelatoriosFinanceirosComum.h"

#include "core/UString.h"
#include "registers/forms/UProdutosComum.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace RelatoriosFinanceirosForms {

bool Escolher(QWidget* pai, QSqlDatabase conexao, const QString& caption, const QStringList& sql, QVariantMap& linha) {
  ProdutosComum::TConsultaAuxiliar q;
  q.Caption = caption;
  q.SQL = sql;
  return ProdutosComum::Escolher(pai, conexao, q, linha);
}

QString CodigoFiltro(const QString& texto) {
  if (texto == u"Todos") return {};
  const QString c = CodigoEntreColchetes(texto);
  return c == u"0" ? QString() : c;
}

// Wraps the handler already set, so steps added by several calls run in the order they were added.
// Assigning AntesDeIniciar directly afterwards would drop the chain.
void AoIniciar(TRelatorio& r, std::function<void()> passo) {
  auto anterior = r.AntesDeIniciar;
  r.AntesDeIniciar = [anterior, passo](TRelatorio& rel) {
    // Calling an empty std::function throws, and the first step added may find no earlier handler.
    if (anterior) anterior(rel);
    passo();
  };
}

QWidget* LinhaPesquisa(const QString& nomeEdit, const QString& inicial, const QString& nomeBotao, QLineEdit*& edit,
                       QPushButton*& botao) {
  auto* linha = new QWidget;
  auto* l = new QHBoxLayout(linha);
  l->setContentsMargins(0, 0, 0, 0);
  edit = new QLineEdit(inicial, linha);
  edit->setObjectName(nomeEdit);
  edit->setReadOnly(true);
  edit->setMinimumWidth(260);
  botao = new QPushButton(QStringLiteral(". . ."), linha);
  botao->setObjectName(nomeBotao);
  botao->setFixedWidth(36);
  l->addWidget(edit, 1);
  l->addWidget(botao);
  return linha;
}

// Finds the caption as the last QLabel directly under PanelForm once the row is in. Labels nested
// inside linha are not considered, and the answer is null when the panel has no label of its own.
QLabel* AdicionarLinha(TrptFiltrado& relatorio, const QString& rotulo, QWidget* linha) {
  relatorio.AdicionarFiltro(rotulo, linha);
  const QList<QLabel*> rotulos = relatorio.PanelForm->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  return rotulos.isEmpty() ? nullptr : rotulos.last();
}

void AdicionarPeriodo(TrptFiltrado& relatorio, QDateEdit*& dpInicio, QTimeEdit*& tpInicio, QDateEdit*& dpFim,
                      QTimeEdit*& tpFim) {
  const TPeriodoEdits p = CriarPeriodo(nullptr);
  dpInicio = p.dpInicio;
  tpInicio = p.tpInicio;
  dpFim = p.dpFim;
  tpFim = p.tpFim;
  relatorio.AdicionarFiltro(QStringLiteral("Período de"), p.Painel);
}

TElemento& Rotulo(TBanda& b, const QString& texto, double x, double y, double largura, double altura) {
  return b.Texto(QString(), QRectF(x, y, largura, altura), texto, true);
}

}  // namespace RelatoriosFinanceirosForms
