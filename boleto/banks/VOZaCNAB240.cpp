/*
 * Writes and reads the parts of a CNAB 240 file that several banks lay out alike. On the way out,
 * segments are built in turn on one shared context and joined into the text of a title. On the way
 * back, a walk over the detail lines hands segments T and U to the readers a bank passes in, and
 * those can use the field table and the motive reader here for the positions they share.
 */
#include "boleto/banks/VOZaCNAB240.h"

namespace VOZaCNAB240 {

QString MontarSegmentos(const std::vector<const VOZaCNAB::TRegistro*>& Segmentos, VOZaCNAB::TContexto& Contexto,
                        int& Sequencia) {
  QStringList registros;
  // Counted on a local copy, because Montar can throw halfway: with Sequencia at 4 and three
  // segments the records carry 5, 6 and 7, and the caller's number becomes 7 only after the last
  // one.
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
  // With De at 53 the agency is read from 53-57, its digit from 58, the account from 59-70 and its
  // digit from 71.
  Cedente.SetAgencia(Linha.Aparado(De, De + 4));
  Cedente.AgenciaDigito = Linha.Aparado(De + 5, De + 5);
  Cedente.SetConta(Linha.Aparado(De + 6, De + 17));
  Cedente.ContaDigito = Linha.Aparado(De + 18, De + 18);
}

void PercorrerSegmentosTU(TVOZaBoleto& Boleto, const QStringList& Linhas,
                          const std::function<void(TVOZaTitulo&, const VOZaCNAB::TLinhaRetorno&)>& LerT,
                          const std::function<void(TVOZaTitulo&, const VOZaCNAB::TLinhaRetorno&)>& LerU) {
  // Kept outside the lambda because the U that completes a title comes on a later line than its T.
  VOZaCNAB::TSegmentoT ultimoT;
  VOZaCNAB::PercorrerDetalhes(Linhas, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    if (linha.Texto(8, 8) != QLatin1String("3")) return;
    const QString segmento = linha.Texto(14, 14);
    if (segmento == QLatin1String("T")) {
      TVOZaTitulo& t = *Boleto.CriarTituloNaLista();
      ultimoT.Lido(t, linha.Numero());
      LerT(t, linha);
    } else if (segmento == QLatin1String("U")) {
      if (TVOZaTitulo* t = ultimoT.SegmentoU(linha)) LerU(*t, linha);
    }
  });
}

// The caller must set OcorrenciaOriginal.Tipo first, since the text of a code is looked up under
// that kind.
void LerMotivosSegmentoT(TVOZaBancoClass& Banco, TVOZaTitulo& Titulo, const VOZaCNAB::TLinhaRetorno& Linha) {
  for (int de = 214; de <= 222; de += 2) {
    const QString grupo = Linha.Texto(de, de + 1);
    // A blank group is skipped rather than ending the loop, so a code after a gap is still read.
    if (grupo.trimmed().isEmpty()) continue;
    VOZaCNAB::AdicionarMotivo(Titulo, grupo,
                              Banco.CodMotivoRejeicaoToDescricao(Titulo.OcorrenciaOriginal.Tipo,
                                                                 static_cast<int>(VOZaCNAB::InteiroDef(grupo))));
  }
}

}  // namespace VOZaCNAB240
