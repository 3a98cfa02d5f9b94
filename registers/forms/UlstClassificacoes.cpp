/*
 * Configures TlstSimples for the classificacao table and sets the access group. The colouring is
 * attached in the constructor body, once the base has been constructed with its grid.
 */
#include "registers/forms/UlstClassificacoes.h"

TlstClassificacao::TlstClassificacao(TQuery* consulta, QSqlDatabase conexao)
    : TlstSimples(consulta, conexao, QStringLiteral("Classificações"), QStringLiteral("TfchClassificacao"),
                  QStringLiteral("classificacao"), QStringLiteral("idClassificacao"), QStringLiteral("ID"),
                  QStringLiteral("Classificação")) {
  setProperty("GrupoAcesso", QStringLiteral("Classificações"));
  RegistrosBase::ColorirPorClassificacao(cxGrid1DBTableView1, consulta, QStringLiteral("idClassificacao"));
}
