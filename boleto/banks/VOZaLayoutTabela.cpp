/*
 * Gives table-driven bank layouts their lookups, their checks of a return and a few formatting
 * steps. A bank fills the occurrence and motive tables once, and the lookups scan them in row
 * order, so the order of rows and groups is part of the data. When a return is read, the
 * beneficiary is settled first; the segment walk then creates the titles and passes each line to
 * the bank's callbacks. Those can call the motive reader once the title has its occurrence kind.
 */
#include "boleto/banks/VOZaLayoutTabela.h"

#include "voza/base/VOZaUtil.h"

#include <algorithm>

namespace VOZaLayoutTabela {

TOcorrenciasTabela::TOcorrenciasTabela(std::vector<VOZaCNAB::TOcorrencia> C240,
                                       std::vector<VOZaCNAB::TOcorrencia> C400,
                                       std::vector<VOZaCNAB::TOcorrencia> Comum, TVOZaTipoOcorrencia TipoPadrao,
                                       int CodigoPadrao)
    : fC240(std::move(C240)),
      fC400(std::move(C400)),
      fComum(std::move(Comum)),
      fTipoPadrao(TipoPadrao),
      fCodigoPadrao(CodigoPadrao) {}

TVOZaTipoOcorrencia TOcorrenciasTabela::Tipo(TVOZaLayoutRemessa Layout, int Codigo) const {
  // The order of these two pointers is the precedence: the search stops at the first match, so a
  // shared row is reached only when the layout has none for the code.
  for (const auto* tabela : {&DoLayout(Layout), &fComum})
    for (const VOZaCNAB::TOcorrencia& o : *tabela)
      if (o.Codigo == Codigo) return o.Tipo;
  return fTipoPadrao;
}

// Where several codes stand for one kind, the first row of that kind decides which code is given
// back, so moving rows can change the result.
QString TOcorrenciasTabela::Codigo(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo) const {
  for (const auto* tabela : {&DoLayout(Layout), &fComum})
    for (const VOZaCNAB::TOcorrencia& o : *tabela)
      if (o.Tipo == Tipo) return NumeroComZeros(o.Codigo, 2);
  return NumeroComZeros(fCodigoPadrao, 2);
}

QString TOcorrenciasTabela::Descricao(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo) const {
  // Goes through the code instead of matching the kind again, so a row without text can be covered
  // by another row of the same code, such as a shared one.
  const int codigo = static_cast<int>(VOZaCNAB::InteiroDef(Codigo(Layout, Tipo)));
  for (const auto* tabela : {&DoLayout(Layout), &fComum})
    for (const VOZaCNAB::TOcorrencia& o : *tabela)
      if (o.Codigo == codigo && o.Descricao) return QString::fromUtf8(o.Descricao);
  return QString();
}

std::vector<VOZaCNAB::TOcorrencia> TOcorrenciasTabela::Linhas(TVOZaLayoutRemessa Layout) const {
  // Works on a copy, and a code present in both tables appears twice, the layout's row first.
  std::vector<VOZaCNAB::TOcorrencia> linhas = DoLayout(Layout);
  linhas.insert(linhas.end(), fComum.begin(), fComum.end());
  return linhas;
}

QString TMotivosTabela::Descricao(TVOZaTipoOcorrencia Tipo, int Codigo) const {
  for (const TGrupoMotivosTabela& g : fGrupos) {
    // The first group that names the kind settles the answer, even when it lacks the code. All
    // motives of a kind must therefore stand in one group.
    if (std::find(g.Tipos.begin(), g.Tipos.end(), Tipo) == g.Tipos.end()) continue;
    for (const VOZaCNAB::TMotivo& m : g.Motivos)
      if (m.Codigo == Codigo) return QString::fromUtf8(m.Descricao);
    return QString();
  }
  return QString();
}

void TomarOuConferirCedente(TVOZaBancoClass& Banco, const TCedenteRetorno& DoArquivo) {
  TVOZaBoleto& boleto = *Banco.VOZaBoleto();
  TVOZaCedente& ced = boleto.Cedente();
  if (!boleto.LeCedenteRetorno) {
    if (DoArquivo.CNPJCPF) VOZaCNAB::ConferirCNPJRetorno(Banco, *DoArquivo.CNPJCPF);
    // An account that comes without an agency is compared under the beneficiary's own agency, so
    // only the account can differ.
    if (DoArquivo.Conta)
      VOZaCNAB::ConferirContaRetorno(Banco, DoArquivo.Agencia.value_or(SomenteNumeros(ced.Agencia())),
                                     *DoArquivo.Conta, false);
    return;
  }
  // Written on a copy first: a number the beneficiary refuses leaves it whole.
  TVOZaCedente novo = ced;
  if (DoArquivo.TipoInscricao) novo.TipoInscricao = *DoArquivo.TipoInscricao;
  if (DoArquivo.Nome) novo.Nome = *DoArquivo.Nome;
  if (DoArquivo.CNPJCPF) novo.SetCNPJCPF(*DoArquivo.CNPJCPF);
  if (DoArquivo.Agencia) novo.SetAgencia(*DoArquivo.Agencia);
  if (DoArquivo.AgenciaDigito) novo.AgenciaDigito = *DoArquivo.AgenciaDigito;
  if (DoArquivo.Conta) novo.SetConta(*DoArquivo.Conta);
  if (DoArquivo.ContaDigito) novo.ContaDigito = *DoArquivo.ContaDigito;
  if (DoArquivo.CodigoCedente) novo.CodigoCedente = *DoArquivo.CodigoCedente;
  if (DoArquivo.Convenio) novo.Convenio = *DoArquivo.Convenio;
  ced = novo;
}

void NaoEhRetornoDoBanco(TVOZaBancoClass& Banco, bool Feminino) {
  throw EVOZaBoletoException(Banco.VOZaBoleto()->NomeArqRetorno +
                             QString::fromUtf8(Feminino ? "não é um arquivo de retorno da " : "não é um arquivo de retorno do ") +
                             Banco.Nome());
}

void PercorrerSegmentosTU(TVOZaBoleto& Boleto, const QStringList& Linhas,
                          const std::function<void(const VOZaCNAB::TLinhaRetorno&, TVOZaTitulo&)>& SegmentoT,
                          const std::function<void(const VOZaCNAB::TLinhaRetorno&, TVOZaTitulo&)>& SegmentoU) {
  // Points into the component's list and stays null until the first T, which is how earlier
  // segments are recognised.
  TVOZaTitulo* titulo = nullptr;
  VOZaCNAB::PercorrerDetalhes(Linhas, [&](const VOZaCNAB::TLinhaRetorno& l) {
    if (l.Texto(8, 8) != QLatin1String("3")) return;
    if (l.Texto(14, 14) == QLatin1String("T")) {
      titulo = Boleto.CriarTituloNaLista();
      SegmentoT(l, *titulo);
    } else if (titulo) {
      // Every segment other than T arrives here, and several can reach the same title, so a
      // callback that wants only U has to look at position 14 itself.
      SegmentoU(l, *titulo);
    }
  });
}

// For "123" the sum is 3*9 + 2*8 + 1*7 = 50, and 50 % 11 gives 6. The ninth digit from the right
// is weighted 9 again. An empty text gives 0.
int RestoModulo11Pesos9a2(const QString& Numero) {
  int soma = 0, peso = 9;
  for (qsizetype i = Numero.size() - 1; i >= 0; --i) {
    const int digito = Numero.at(i).digitValue();
    if (digito < 0 || digito > 9)
      throw EVOZaBoletoException(QString::fromUtf8("Nosso número \"%1\" inválido: informe somente números.").arg(Numero));
    soma += digito * peso;
    peso = peso == 2 ? 9 : peso - 1;
  }
  return soma % 11;
}

QString CampoAgenciaConta8(const TVOZaCedente& Cedente) {
  // Agency "0101" with digit "2" and account "12.345" with digit "6" give "0101-2/00012345-6".
  return Cedente.Agencia() + QLatin1Char('-') + Cedente.AgenciaDigito + QLatin1Char('/') +
         NumeroComZeros(VOZaCNAB::InteiroDef(SomenteNumeros(Cedente.Conta())), 8) + QLatin1Char('-') +
         Cedente.ContaDigito;
}

void LerMotivos(TVOZaBancoClass& Banco, const VOZaCNAB::TLinhaRetorno& Linha, TVOZaTitulo& Titulo, int De,
                int Quantos) {
  for (int i = 0; i < Quantos; ++i) {
    // With De 214 and Quantos 5 the motives start at 214, 216, 218, 220 and 222.
    const int de = De + 2 * i;
    const QString motivo = Linha.Texto(de, de + 1);
    if (motivo.trimmed().isEmpty()) continue;
    const int codigo = SoNumeros(motivo) ? motivo.toInt() : 0;
    VOZaCNAB::AdicionarMotivo(Titulo, motivo,
                              Banco.CodMotivoRejeicaoToDescricao(Titulo.OcorrenciaOriginal.Tipo, codigo));
  }
}

}  // namespace VOZaLayoutTabela
