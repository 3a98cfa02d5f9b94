#include "boleto/banks/VOZaCNAB400.h"

namespace VOZaCNAB400 {

const VOZaCNAB::TRegistro& TrailerSequencia() {
  using namespace VOZaCNAB;
  static const TRegistro r(QStringLiteral("trailer 400"), 400,
      {Literal(1, 1, QStringLiteral("9")), Brancos(2, 394), NI(395, 400, [](const TContexto& c) { return c.Sequencia; })});
  return r;
}

void AdicionarTrailerSequencia(TVOZaBancoClass& Banco, QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(&Banco);
  ctx.Sequencia = VOZaCNAB::Sequencia400(ARemessa);
  VOZaCNAB::Adicionar400(ARemessa, TrailerSequencia().Montar(ctx));
}

void ConferirBancoRetorno(const TVOZaBancoClass& Banco, const QString& NoArquivo, int Numero) {
  if (VOZaCNAB::InteiroDef(NoArquivo, -1) != Numero)
    throw EVOZaBoletoException(Banco.VOZaBoleto()->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") +
                               Banco.Nome());
}

}  // namespace VOZaCNAB400
