/*
 * Holds one product in memory and answers price, name and option questions about it. Clear sets
 * the starting state; callers then fill the fields and add price tiers in ascending QtdeMinima,
 * the order GetValorVenda depends on. GetNomeEstendido takes its unit price from that same search.
 * GetOpcionais instead queries the database through the stored connection and needs only ID from
 * the record.
 */
#include "registers/uDtoProduto.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include "core/UQuery.h"

TProdutoDto::TProdutoDto(QSqlDatabase conector)
    : fConector(std::move(conector)), fListaPrecos(std::make_unique<TListaPrecosDto>()) {
  // The price list must already exist here, because Clear dereferences it.
  Clear();
}

void TProdutoDto::Clear() {
  ID = 0;
  idgrupoProduto = idCnae = codFortes = idOperador = qtdeDiasVenc = 0;
  // A field added to TCamposProduto must also be reset in this method, or a reused object keeps
  // the previous product's value.
  for (QString* t : {&codServico, &status, &cest, &descricao, &codBarras, &localizacao, &cargaBalanca, &automatico,
                     &ncm, &nome, &referencia, &un, &Manufatura, &IAT, &cstICMS, &cstIPI, &cstPIS, &cstCOFINS,
                     &exIPI, &natReceitaPIS, &natComtribuicaoEstPIS, &natCreditoEstPIS, &natReceitaCOFINS,
                     &natComtribuicaoEstCOFINS, &natCreditoEstCOFINS, &cstICMSEnt, &cstPISEnt, &cstCOFINSEnt,
                     &cstIPIEnt, &Fracionado, &Tipo, &CodigoANP, &CODIF, &CodAliquota, &CodCFOP})
    t->clear();
  dtCadastro = dtAtualizacao = QDate();
  for (Currency* c : {&EstoqueMin, &pSN, &pesoLiquido, &pesoBruto, &PercentRedICMS, &PercentICMS, &PercentAgrICMSST,
                      &PercentRedICMSST, &PercentICMSST, &PercentIPI, &PercentPIS, &PercentCOFINS, &pRedICMSEnt,
                      &pICMSEnt, &pAgrICMSSTEnt, &pRedICMSSTEnt, &pICMSSTEnt, &pPISEnt, &pCOFINSEnt, &pIPIEnt,
                      &valorCompra, &valorAquisicao, &ValorCusto, &pDescontoComp, &pImpCompra, &pImpVenda, &pFrete,
                      &pSeguro, &pOutrDesp, &pCusto, &pLucro, &valVenda, &Comissao, &Quantidade, &PercentIBPTax,
                      &fEstoque})
    *c = Currency();
  idNatReceitaPIS = idNatReceitaCOFINS = 0;
  IdEstoque = 0;
  controleNumSerie = true;
  fListaPrecos->Clear();
}

std::unique_ptr<TProdutoDto> TProdutoDto::Clone() const {
  auto c = std::make_unique<TProdutoDto>(fConector);
  // Assigns the base part alone: the owning list pointer cannot be copied, so the tiers are cloned
  // separately below.
  static_cast<TCamposProduto&>(*c) = *this;
  c->fListaPrecos = TListaPrecosDto::Clone(fListaPrecos.get());
  return c;
}

TPrecoDto* TProdutoDto::GetValorVenda(Currency Quantidade) const {
  // With minimums 0, 10 and 50, a quantity of 49.5 fails 50 and stops at 10. Tiers out of order
  // would let a lower one win.
  for (int i = fListaPrecos->Count() - 1; i >= 0; --i) {
    TPrecoDto* p = fListaPrecos->GetObject(i);
    if (Currency(p->QtdeMinima) <= Quantidade) return p;
  }
  return nullptr;
}

QString TProdutoDto::GetNomeEstendido(Currency qtde) const {
  QString r = nome;
  if (PercentIBPTax > Currency()) {
    // Without a tier for the quantity there is no price to tax: the name alone.
    if (const TPrecoDto* p = GetValorVenda(qtde)) {
      const Currency total = p->Valor() * qtde;
      // A price of 10, quantity 2 and rate 5 give a total of 20 and a tax of 1, printed as "5,00%
      // 1,00$".
      const Currency imposto = total * (PercentIBPTax.ToDouble() / 100.0);
      r = nome + QStringLiteral(" Impostos: ") + PercentIBPTax.ToString(2) + QStringLiteral("% ") +
          imposto.ToString(2) + QLatin1Char('$');
    }
  }
  if (!cest.isEmpty()) r = QStringLiteral("CEST") + cest + QLatin1Char(' ') + r;
  return r;
}

std::unique_ptr<TListaOpcionaisDto> TProdutoDto::GetOpcionais(const TTamanhoDto* tamanho) const {
  auto lista = std::make_unique<TListaOpcionaisDto>();
  TQuery q;
  q.SetConnection(fConector);
  q.ReadOnly = true;
  QStringList sql{QStringLiteral("SELECT po.idOpcional, p.nome,")};
  // The subquery yields NULL when the option has no row for this size, and COALESCE then falls
  // back to the product's own price. It may return at most one row per option and size. The
  // :idTamanho parameter exists only in this branch, so it is bound below under the same
  // condition.
  if (tamanho)
    sql << QStringLiteral(
        "  COALESCE((SELECT t.valor FROM produtos_tamanho AS t WHERE t.idProduto = po.idOpcional AND t.idTamanho = "
        ":idTamanho), p.valVenda) AS valor");
  else
    sql << QStringLiteral("  p.valVenda AS valor");
  sql << QStringLiteral("FROM produtos_opcionais AS po")
      << QStringLiteral("JOIN produtos AS p ON (p.idProduto = po.idOpcional)")
      << QStringLiteral("WHERE po.idProduto = :idProduto");
  q.SetSQL(sql);
  q.ParamByName(QStringLiteral("idProduto")).SetAsLargeInt(ID);
  if (tamanho) q.ParamByName(QStringLiteral("idTamanho")).SetAsInteger(tamanho->ID);
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    auto o = std::make_unique<TOpcionalDto>();
    o->ID = q.FieldByName(QStringLiteral("idOpcional")).AsLargeInt();
    o->Nome = q.FieldByName(QStringLiteral("nome")).AsString();
    o->Valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    // Each option read starts selected, unlike a default TOpcionalDto; Qtde stays 0.
    o->Checked = true;
    lista->Add(std::move(o));
  }
  return lista;
}

std::optional<TTipoGrupo> TProdutoDto::GetTipoToEnum() const { return EnumDoCodigo<TTipoGrupo>(Tipo.toUpper()); }
