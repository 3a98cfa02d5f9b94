/*
 * Holds the closing record and the header checks that several CNAB 400 layouts have in common. On
 * the way out the trailer takes its number from the lines already listed, so it has to be added
 * after the last detail. On the way back the bank number is compared, and the header's account
 * either fills the beneficiary or is checked against it.
 */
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
  // The fallback of -1 is no bank's number, so a text that is not a number is refused as well.
  if (VOZaCNAB::InteiroDef(NoArquivo, -1) != Numero)
    throw EVOZaBoletoException(Banco.VOZaBoleto()->NomeArqRetorno + QString::fromUtf8("não é um arquivo de retorno do ") +
                               Banco.Nome());
}

void LerCabecalhoConta(TVOZaBancoClass& Banco, const VOZaCNAB::TLinhaRetorno& Header, int CodigoDe, int Largura,
                       bool CodigoComoConvenio) {
  TVOZaBoleto* b = Banco.VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const QString agencia = Header.Aparado(27, 30), conta = Header.Aparado(32, 39);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(Header.Texto(101, 107)));
  b->DataArquivo = Header.Data(95, 100);
  if (!b->LeCedenteRetorno) {
    VOZaCNAB::ConferirContaRetorno(Banco, agencia, conta, false);
    return;
  }
  ced.Nome = Header.Aparado(47, 76);
  ced.SetAgencia(agencia);
  ced.AgenciaDigito = Header.Texto(31, 31);
  ced.SetConta(conta);
  ced.ContaDigito = Header.Texto(40, 40);
  // The end position is inclusive, hence the minus one: CodigoDe 110 with Largura 7 reads 110-116.
  ced.CodigoCedente = Header.Texto(CodigoDe, CodigoDe + Largura - 1);
  if (CodigoComoConvenio) ced.Convenio = ced.CodigoCedente;
}

}  // namespace VOZaCNAB400
