/*
 * Configures TlstSimples for the cnaes table, whose access group differs from the window title.
 */
#include "registers/forms/UlstCnae.h"

TlstCnae::TlstCnae(TQuery* consulta, QSqlDatabase conexao)
    : TlstSimples(consulta, conexao, QStringLiteral("Lista de CNAE"), QStringLiteral("TfchCnae"), QStringLiteral("cnaes"),
                  QStringLiteral("idCnae"), QStringLiteral("ID"), QStringLiteral("Descrição")) {
  setProperty("GrupoAcesso", QStringLiteral("CNAE"));
}
