/*
 * Opens or saves the documents of a stored sale, given its id and the caller's connection. The
 * proposal and the delivery receipt are one form told apart by report type, while profit and
 * contract have forms of their own, living only for the call.
 */
#include "app/UDocumentosPedidoVenda.h"

#include "reports/forms/UrptGanhoPorVenda.h"
#include "reports/forms/uRptContratoVenda.h"
#include "reports/forms/UrptVenda.h"

void TDocumentosPedidoVenda::Proposta(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) {
  TrptVenda::Mostrar(conexao, idVenda, TTipoRelatorio::trVendas, pai);
}

QString TDocumentosPedidoVenda::PropostaPDF(QWidget*, QSqlDatabase conexao, std::int64_t idVenda) {
  QString arquivo;
  // An empty result tells the caller that no PDF was saved.
  return TrptVenda::SalvarPDFVenda(conexao, idVenda, arquivo) ? arquivo : QString();
}

void TDocumentosPedidoVenda::ComprovanteEntrega(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) {
  TrptVenda::Mostrar(conexao, idVenda, TTipoRelatorio::trComprovanteEntrega, pai);
}

void TDocumentosPedidoVenda::GanhoPorVenda(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) {
  TrptGanhoPorVenda f(conexao, pai);
  f.setWindowFlag(Qt::Window);
  // The id must be set before click(), which runs the button's handler at once.
  f.IdVenda = QString::number(idVenda);
  f.BtnPrint->click();
}

void TDocumentosPedidoVenda::Contrato(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) {
  TrptContatoVendas f(conexao, idVenda, pai);
  f.exec();
}
