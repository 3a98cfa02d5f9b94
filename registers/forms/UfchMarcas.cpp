/*
 * Configures the shared description form for brands: title, key field, message and access group.
 */
#include "registers/forms/UfchMarcas.h"

TfchMarcas::TfchMarcas(TDataSource* fonte)
    : TfchDescricao(fonte, QStringLiteral("Ficha de Marcas"), QStringLiteral("idMarca"), QStringLiteral("Informe a descrição da marca")) {
  setProperty("GrupoAcesso", QStringLiteral("Ficha de Marcas"));
}
