#include "boleto/banks/VOZaCNAB240.h"

namespace VOZaCNAB240 {

QString MontarSegmentos(const std::vector<const VOZaCNAB::TRegistro*>& Segmentos, VOZaCNAB::TContexto& Contexto,
                        int& Sequencia) {
  QStringList registros;
  int sequencia = Sequencia;
  for (const VOZaCNAB::TRegistro* r : Segmentos) {
    Contexto.Sequencia = ++sequencia;
    registros.append(r->Montar(Contexto));
  }
  Sequencia = sequencia;
  return VOZaCNAB::JuntarRegistros(registros);
}

const std::vector<VOZaCNAB::TCampoLeitura>& SegmentoTFebraban() {
  using namespace VOZaCNAB;
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(58, 58, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerTexto(59, 73, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(74, 81, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(82, 96, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerTexto(106, 130, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerValor(199, 213, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; })};
  return campos;
}

void LerConta240(TVOZaCedente& Cedente, const VOZaCNAB::TLinhaRetorno& Linha, int De) {
  Cedente.SetAgencia(Linha.Aparado(De, De + 4));
  Cedente.AgenciaDigito = Linha.Aparado(De + 5, De + 5);
  Cedente.SetConta(Linha.Aparado(De + 6, De + 17));
  Cedente.ContaDigito = Linha.Aparado(De + 18, De + 18);
}

}  // namespace VOZaCNAB240
