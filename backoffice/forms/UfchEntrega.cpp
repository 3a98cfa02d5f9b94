#include "backoffice/forms/UfchEntrega.h"

#include "shell/forms/DBEditEx.h"

TfchEntrega::TfchEntrega(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de itens"));
  setProperty("GrupoAcesso", QStringLiteral("Entregas"));
  SetDataSource(fonte, QStringLiteral("idItem"));
  ColunasGeral = 4;
  for (const auto& [campo, rotulo, largura] :
       {std::tuple{"idProduto", "ID Produto", 12}, std::tuple{"nome", "Nome", 40}, std::tuple{"un", "UN", 4}})
    AddCampo(QString::fromLatin1(campo), QString::fromUtf8(rotulo), largura)->SetReadOnlyEx(true);
  dbeQtde = AddCampo(QStringLiteral("qtde"), QStringLiteral("Qtde"), 10);
  dbeQtdeDevolvida = AddCampo(QStringLiteral("qtdeDevolvida"), QStringLiteral("Qtde Devolvida"), 10);
}
