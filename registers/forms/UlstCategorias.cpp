/*
 * Configures TlstSimples with the captions, record form, table and key field of the categories
 * list, and sets its access group property.
 */
#include "registers/forms/UlstCategorias.h"

TlstCategorias::TlstCategorias(TQuery* consulta, QSqlDatabase conexao)
    : TlstSimples(consulta, conexao, QStringLiteral("Lista de Categorias"), QStringLiteral("TfchCategorias"), QStringLiteral("categorias"),
                  QStringLiteral("idCategoria"), QStringLiteral("ID"), QStringLiteral("Descrição")) {
  setProperty("GrupoAcesso", QStringLiteral("Lista de Categorias"));
}
