/*
 * Takes supplier lines from unlinked to linked: builds the rows to show, checks them, finds or
 * creates the product of a marked row and stores the link. A row points back to its source line
 * through Index, and registration needs both: barcode, NCM and purchase value come from the line;
 * name, group, unit, sale value and factor from the row. Validar has to pass before Cadastrar,
 * which divides by the factor and does not check the row again. The product key that Cadastrar
 * returns is what Vincular expects as idProduto.
 */
#include "registers/UFornecedorProduto.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "registers/Blo/Impostos.h"
#include "registers/Blo/Produtos.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>

// The constructor runs this too, so a cleared object equals a new one; a field added to the class
// needs its reset here.
void TFornecedorProduto::Clear() {
  NumNF = 0;
  idFornecedor = 0;
  NomeFornecedor.clear();
  idProduto = 0;
  Codigo.clear();
  Descricao.clear();
  CodBarras.clear();
  Ncm.clear();
  Un.clear();
  ValCompra = Currency();
}

// Supplier data, factor, Cadastrar and Index stay as they are. With idProduto back at 0, Validar
// again demands the mark and the registration data.
void TLinhaVinculo::LimparProduto() {
  idProduto = 0;
  nome.clear();
  idGrupo = 0;
  un.clear();
  valVenda = Currency();
}

namespace FornecedorProduto {

using Dto::Impostos::TImpostosDto;
using Dto::Produtos::TProdutosDto;

std::vector<TLinhaVinculo> MontarLinhas(const TListaFornecedorProduto& lista) {
  std::vector<TLinhaVinculo> linhas;
  // Starts empty, so leading lines without a code compare equal and are skipped. After a line with
  // a code, a blank code differs and gets its own row.
  QString ultimo;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const TFornecedorProduto& l = *lista[i];
    if (l.Codigo == ultimo) continue;
    TLinhaVinculo r;
    r.NumNF = l.NumNF;
    r.idPessoa = l.idFornecedor;
    r.razaoSocial = l.NomeFornecedor;
    r.Codigo = l.Codigo;
    r.Descricao = l.Descricao;
    r.fatorConversao = 1;
    // The position in lista, not in linhas: codes "", "", C3, C3, D4 give two rows with Index 2
    // and 4.
    r.Index = int(i);
    linhas.push_back(r);
    ultimo = l.Codigo;
  }
  return linhas;
}

// The text doubles as the failure flag, so mensagem must come in empty: anything already in it
// would be reported as a failure of row 0. No rows at all gives -1.
int Validar(const std::vector<TLinhaVinculo>& linhas, QString& mensagem) {
  const QString produto = QStringLiteral("O produto ");
  const QString marcado = QStringLiteral(" está marcado para cadastrar mas não tem ");
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const TLinhaVinculo& r = linhas[i];
    // Comes first, and for linked rows too: fatorConversao does not hold the rejected text, so its
    // own check further down could pass.
    if (!r.fatorDigitado.isEmpty())
      mensagem = produto + r.Descricao + QStringLiteral(" está com o fator de conversão \"") + r.fatorDigitado.trimmed() +
                 QStringLiteral("\", que não é válido: corrija-o.");
    else if (r.idProduto <= 0) {
      // The name is checked before group, unit and sale value because their messages quote it;
      // when it is blank, the message quotes the supplier code instead.
      if (!r.Cadastrar)
        mensagem = produto + r.Descricao +
                   QStringLiteral(" não esta relacionado com nenhum produto cadastrado ou marcado para cadastro.");
      else if (r.Descricao.trimmed().isEmpty())
        mensagem = produto + r.Codigo + marcado + QStringLiteral("um nome.");
      else if (r.idGrupo <= 0)
        mensagem = produto + r.Descricao + marcado + QStringLiteral("um grupo selecionado.");
      else if (r.un.trimmed().isEmpty())
        mensagem = produto + r.Descricao + marcado + QStringLiteral("um unidade de medida selecionada.");
      else if (r.valVenda <= Currency())
        mensagem = produto + r.Descricao + marcado + QStringLiteral("um valor de venda.");
    }
    // Applies to linked and marked rows alike, but only when nothing earlier failed, so the first
    // message is not overwritten.
    if (mensagem.isEmpty() && r.fatorConversao <= 0)
      mensagem = produto + r.Descricao + QStringLiteral(" não foi informado o fator de conversão.");
    if (!mensagem.isEmpty()) return int(i);
  }
  return -1;
}

namespace {

// The key of the first product the filter finds; 0 when none.
std::int64_t Procurar(Blo::Produtos::TProdutosBlo& blo, const QString& coluna, const QString& valor) {
  TReturnObjLst<TProdutosDto> r = blo.SelectBy(coluna, valor);
  // Takes ownership before the error test, so the list is freed on every return. An error, a
  // missing list and an empty one all give 0.
  std::unique_ptr<TObjLst<TProdutosDto>> lista(r.Value);
  if (r.HasError || !lista || lista->Count() == 0) return 0;
  return lista->First()->IdProduto.Value();
}

}  // namespace

TReturnInt64 Cadastrar(QSqlDatabase conexao, const TFornecedorProduto& linha, const TLinhaVinculo& row) {
  // The result counts as failed until HasError is set to false, so the error returns below only
  // fill in the message.
  TReturnInt64 r;
  Blo::Produtos::TProdutosBlo produtos(conexao);
  // The same upper-case text is searched for and stored, so a later "arroz tipo 1" finds the
  // product saved as "ARROZ TIPO 1".
  const QString nome = QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(row.Descricao);
  std::int64_t id = 0;
  // An empty barcode is not searched, since it could match a product that has none. The name is
  // tried only when the barcode gave nothing.
  if (!linha.CodBarras.isEmpty()) id = Procurar(produtos, QStringLiteral("produtos.codBarras"), linha.CodBarras);
  if (id == 0) id = Procurar(produtos, QStringLiteral("produtos.nome"), nome);
  // An existing product is returned as it is: its prices, unit and taxes are not updated from the
  // line.
  if (id != 0) {
    r.Value = id;
    r.HasError = false;
    return r;
  }

  Blo::Impostos::TImpostosBlo impostos(conexao);
  TReturnObjLst<TImpostosDto> taxas = impostos.SelectByNcm(linha.Ncm);
  std::unique_ptr<TObjLst<TImpostosDto>> dono(taxas.Value);
  if (taxas.HasError) {
    r.Mensage = taxas.Mensage;
    return r;
  }
  // Both point into the list that dono owns, so dono must outlive their use. Either stays null
  // when its operation has no row, and its block of fields is then skipped.
  const TImpostosDto* entrada = nullptr;
  const TImpostosDto* saida = nullptr;
  // "E" goes to entrada and every other operation to saida.
  if (dono)
    for (const TImpostosDto* t : *dono) (t->Operacao.Value() == QLatin1String("E") ? entrada : saida) = t;

  TProdutosDto p;
  p.Nome.SetValue(nome);
  p.IdgrupoProduto.SetValue(row.idGrupo);
  p.DtCadastro.SetValue(QDate::currentDate());
  p.DtAtualizacao.SetValue(QDate::currentDate());
  p.CodBarras.SetValue(linha.CodBarras);
  p.Ncm.SetValue(linha.Ncm);
  // Converts the supplier's unit into the own unit: 120.00 for a box with factor 12 gives 10.00
  // each. The factor must not be 0, which Validar ensures.
  p.ValCompra.SetValue(linha.ValCompra / row.fatorConversao);
  p.ValVenda.SetValue(row.valVenda);
  p.Un.SetValue(row.un.toUpper());
  if (entrada) {
    p.CstICMSEnt.SetValue(entrada->CstICMS.Value());
    p.PRedICMSEnt.SetValue(entrada->PRedICMS.Value());
    p.PICMSEnt.SetValue(entrada->PICMS.Value());
    p.PAgrICMSSTEnt.SetValue(entrada->PAgrICMSST.Value());
    p.PRedICMSSTEnt.SetValue(entrada->PRedICMSST.Value());
    p.PICMSSTEnt.SetValue(entrada->PICMSST.Value());
    p.CstPISEnt.SetValue(entrada->CstPIS.Value());
    p.PPISEnt.SetValue(entrada->PPIS.Value());
    p.CstCOFINSEnt.SetValue(entrada->CstCOFINS.Value());
    p.PCOFINSEnt.SetValue(entrada->PCOFINS.Value());
    p.CstIPIEnt.SetValue(entrada->CstIPI.Value());
    p.PIPIEnt.SetValue(entrada->PIPI.Value());
    p.NatComtribuicaoEstPIS.SetValue(entrada->NatComtribuicaoEstPIS.Value());
    p.NatCreditoEstPIS.SetValue(entrada->NatCreditoEstPIS.Value());
    p.NatComtribuicaoEstCOFINS.SetValue(entrada->NatComtribuicaoEstCOFINS.Value());
    p.NatCreditoEstCOFINS.SetValue(entrada->NatCreditoEstCOFINS.Value());
  }
  if (saida) {
    p.CstICMS.SetValue(saida->CstICMS.Value());
    p.PRedICMS.SetValue(saida->PRedICMS.Value());
    p.PICMS.SetValue(saida->PICMS.Value());
    p.PAgrICMSST.SetValue(saida->PAgrICMSST.Value());
    p.PRedICMSST.SetValue(saida->PRedICMSST.Value());
    p.PICMSST.SetValue(saida->PICMSST.Value());
    p.CstPIS.SetValue(saida->CstPIS.Value());
    p.PPIS.SetValue(saida->PPIS.Value());
    p.IdNatReceitaPIS.SetValue(saida->IdNatReceitaPIS.Value());
    p.NatReceitaPIS.SetValue(saida->NatReceitaPIS.Value());
    // The four NatComtribuicaoEst and NatCreditoEst fields have no separate entry version, so both
    // blocks write them. This one runs second and wins: entry "01" and exit "02" leave "02".
    p.NatComtribuicaoEstPIS.SetValue(saida->NatComtribuicaoEstPIS.Value());
    p.NatCreditoEstPIS.SetValue(saida->NatCreditoEstPIS.Value());
    p.CstCOFINS.SetValue(saida->CstCOFINS.Value());
    p.PCOFINS.SetValue(saida->PCOFINS.Value());
    p.IdNatReceitaCOFINS.SetValue(saida->IdNatReceitaCOFINS.Value());
    p.NatReceitaCOFINS.SetValue(saida->NatReceitaCOFINS.Value());
    p.NatComtribuicaoEstCOFINS.SetValue(saida->NatComtribuicaoEstCOFINS.Value());
    p.NatCreditoEstCOFINS.SetValue(saida->NatCreditoEstCOFINS.Value());
    p.CstIPI.SetValue(saida->CstIPI.Value());
    p.PIPI.SetValue(saida->PIPI.Value());
  }
  produtos.SetDto(&p);
  const TReturnBoolean gravado = produtos.Post();
  // p is declared after produtos and so destroyed before it; the pointer is taken back before
  // either return.
  produtos.SetDto(nullptr);
  if (gravado.HasError) {
    r.Mensage = gravado.Mensage;
    return r;
  }
  // Nothing above sets the key; it is read from p only after Post has succeeded.
  r.Value = p.IdProduto.Value();
  r.HasError = false;
  return r;
}

void Vincular(QSqlDatabase conexao, std::int64_t idPessoa, std::int64_t idProduto, const QString& codigo,
              double fator) {
  // All three columns must match, so the same supplier code linked to another product keeps its
  // row.
  TQuery apagar;
  apagar.SetConnection(conexao);
  apagar.SetSQL(QStringList{QStringLiteral("DELETE FROM fornecedor_produtos"),
                            QStringLiteral("WHERE idPessoa = :idPessoa"), QStringLiteral("  AND idProduto = :idProduto"),
                            QStringLiteral("  AND codFornecedor = :codFornecedor")});
  apagar.ParamByName(QStringLiteral("idPessoa")).SetAsLargeInt(idPessoa);
  apagar.ParamByName(QStringLiteral("idProduto")).SetAsLargeInt(idProduto);
  apagar.ParamByName(QStringLiteral("codFornecedor")).SetAsString(codigo);
  apagar.ExecSQL();
  // COMMIT ends the whole open transaction of the connection, including work the caller did on it
  // before this call.
  ExecutarSQL(conexao, QStringLiteral("COMMIT"), false);

  TQuery inserir;
  inserir.SetConnection(conexao);
  inserir.SetSQL(QStringList{
      QStringLiteral("INSERT INTO fornecedor_produtos (idFornecedorProduto, idPessoa, idProduto, codFornecedor, "
                     "fatorConversao)"),
      QStringLiteral("VALUES (:idFornecedorProduto, :idPessoa, :idProduto, :codFornecedor, "
                     ":fatorConversao)")});
  // The key is taken before the statement that writes the row.
  inserir.ParamByName(QStringLiteral("idFornecedorProduto"))
      .SetAsLargeInt(SQLGetNextId(conexao, {QStringLiteral("FROM fornecedor_produtos")}));
  inserir.ParamByName(QStringLiteral("idPessoa")).SetAsLargeInt(idPessoa);
  inserir.ParamByName(QStringLiteral("idProduto")).SetAsLargeInt(idProduto);
  inserir.ParamByName(QStringLiteral("codFornecedor")).SetAsString(codigo);
  inserir.ParamByName(QStringLiteral("fatorConversao")).SetValue(fator);
  inserir.ExecSQL();
  ExecutarSQL(conexao, QStringLiteral("COMMIT"), false);
}

}  // namespace FornecedorProduto
