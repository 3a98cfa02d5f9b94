/*
 * Configures the shared description form for categories: title, key field, empty-description
 * message and access group.
 */
#include "registers/forms/UfchCategorias.h"

TfchCategorias::TfchCategorias(TDataSource* fonte)
    : TfchDescricao(fonte, QStringLiteral("Ficha Categorias"), QStringLiteral("idCategoria"), QStringLiteral("Informe a descrição da categoria")) {
  setProperty("GrupoAcesso", QStringLiteral("Ficha Categorias"));
}
