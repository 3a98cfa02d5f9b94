#pragma once
// TLivroCaixaDto: a row of `livro_caixa`, the cash book - one movement of
// money into ("C") or out of ("D") a till or bank account, with the account
// that generated it (its id as text in docGerador, empty for none).

#include "core/uDtoColunas.h"

namespace Dto::LivroCaixa {

class TLivroCaixaDto : public TDto {
 public:
  QString GetTableName() const override;

  TIntegerField IdLivroCaixa{Column(QStringLiteral("IdLivroCaixa")), QStringLiteral("idLivroCaixa"), QString(),
                             TKeyField::AutoInc, 0};
  TARV_COLUNA_DATAHORA(DtLancamento, "dtLancamento")
  TARV_COLUNA_DATAHORA(DtCadastro, "dtCadastro")
  TARV_COLUNA_TEXTO(Tipo, "tipo")
  TARV_COLUNA_VALOR(Valor, "valor")
  TARV_COLUNA_TEXTO(Historico, "historico")
  TARV_COLUNA_TEXTO(CodContasCaixa, "codContasCaixa")
  TARV_COLUNA_INTEIRO(Caixa, "caixa")
  TARV_COLUNA_INTEIRO(IdCaixa, "idCaixa")
  TARV_COLUNA_TEXTO(DocGerador, "docGerador")
  TARV_COLUNA_TEXTO(CodTipoPg, "codTipoPg")
  TARV_COLUNA_VALOR(Leitura, "leitura")

};

}  // namespace Dto::LivroCaixa
