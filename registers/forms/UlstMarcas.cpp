/*
 * Configures TlstSimples with the captions, record form, table and key of the brands list, plus
 * its access group.
 */
#include "registers/forms/UlstMarcas.h"

TlstMarcas::TlstMarcas(TQuery* consulta, QSqlDatabase conexao)
    : TlstSimples(consulta, conexao, QStringLiteral("Lista de Marcas"), QStringLiteral("TfchMarcas"), QStringLiteral("marcas"),
                  QStringLiteral("idMarca"), QStringLiteral("ID"), QStringLiteral("Descrição")) {
  setProperty("GrupoAcesso", QStringLiteral("Lista de Marcas"));
}
