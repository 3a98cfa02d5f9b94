/*
 * Builds an entry form over the data source it is given, with only the two quantities left
 * editable. Saving writes the edits to the row, checks both quantities there, and hands over to
 * TfchBase only if they pass.
 */
#include "backoffice/forms/UfchEntrega.h"

#include "core/Dialogos.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/ULimiteQuantidade.h"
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

void TfchEntrega::BtnOkClick(QObject* Sender) {
  if (ZQMestre && ZQMestre->Active() && !ZQMestre->ReadOnly) {
    // The checks read the row, not the edits, so what was typed has to reach it first.
    Campos->Gravar();
    // An empty quantity counts as zero, so an unfilled return passes against 5 sent.
    const auto quantidade = [this](const char* campo) {
      const TField& f = ZQMestre->FieldByName(QString::fromLatin1(campo));
      return f.IsNull() ? Currency() : f.AsCurrency();
    };
    const Currency enviada = quantidade("qtde"), devolvida = quantidade("qtdeDevolvida");
    // What came back is part of what went: a larger figure would offer the
    // sale more to deliver than it has.
    if (devolvida > enviada) {
      RegistrosBase::Recusar(this, LimiteQuantidade::MotivoMaximo(enviada, devolvida, QStringLiteral("Qtde Devolvida")),
                             dbeQtdeDevolvida, MB::ICONINFORMATION);
      return;
    }
    // The first test lets negatives through: with 5 sent, -1 is not above the maximum.
    if (devolvida < Currency()) {
      RegistrosBase::Recusar(this, QStringLiteral("O campo Qtde Devolvida não aceita valor negativo."), dbeQtdeDevolvida,
                             MB::ICONINFORMATION);
      return;
    }
  }
  TfchBase::BtnOkClick(Sender);
}
