#pragma once
// Registers the stock movement screens with the MDI registry under the
// class names the main menu opens: "TlstEstoques", "TfchEstoque",
// "TfrmTransferenciaEstoque", "TfrmAjuste", "TfrmAvaria", "TfrmDevolucao",
// "TfrmMovimentacaoProduto", "TlstSetores", "TfchSetores",
// "TlstSolicitacao", "TfrmSocilitacaoAutorizacao", "TfrmControle",
// "TfrmGeracaoCompras", "TlstCompras", "TlstTransferenciaLoja", and, over
// the data module's shared queries, "TfmdTransferenciaLoja",
// "TfchTransferenciaLoja", "TfmdCompras" and "TfchCompras".

#include <QtSql/QSqlDatabase>

class TMDI;
class TConsultasDM1;

void RegistrarTelasEstoque(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
