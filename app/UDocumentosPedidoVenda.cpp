#include "app/UDocumentosPedidoVenda.h"

#include "core/Dialogos.h"
#include "reports/forms/UrptVenda.h"

void TDocumentosPedidoVenda::Proposta(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) {
  TrptVenda::Mostrar(conexao, idVenda, TTipoRelatorio::trVendas, pai);
}

QString TDocumentosPedidoVenda::PropostaPDF(QWidget*, QSqlDatabase conexao, std::int64_t idVenda) {
  QString arquivo;
  return TrptVenda::SalvarPDFVenda(conexao, idVenda, arquivo) ? arquivo : QString();
}

void TDocumentosPedidoVenda::ComprovanteEntrega(QWidget* pai, QSqlDatabase conexao, std::int64_t idVenda) {
  TrptVenda::Mostrar(conexao, idVenda, TTipoRelatorio::trComprovanteEntrega, pai);
}

void TDocumentosPedidoVenda::GanhoPorVenda(QWidget*, QSqlDatabase, std::int64_t) {
  Mensagem(QStringLiteral("Relatório de ganho por venda não disponível nesta versão."), QString(),
           MB::OK | MB::ICONINFORMATION);
}

void TDocumentosPedidoVenda::Contrato(QWidget*, QSqlDatabase, std::int64_t) {
  Mensagem(QStringLiteral("Contrato de venda não disponível nesta versão."), QString(), MB::OK | MB::ICONINFORMATION);
}
