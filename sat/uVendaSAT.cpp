/*
 * Turns one recorded sale into CF-e data inside the caller's TSATDto. The long constructor drives
 * the work: it checks the connection, the sale and the AIDF, copies the buyer, reads the fiscal
 * data of the taken products into fDados, then calls AddItem line by line and finally merges
 * payments and change. AddItem can also be called on an object built from the connection alone, in
 * which case DadosFiscais queries the product itself. AddItem reports a refusal in its return
 * record, and the constructor turns that into an exception.
 */
#include "sat/uVendaSAT.h"

#include "core/UFuncoesBanco.h"
#include "core/UValidadores.h"
#include "core/uClassErrors.h"
#include "sale/records/uDtoFormaPgto.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace {

// Column 0 is the key of fDados, and DaLinha reads the rest by position, so a column added or
// moved here must move there too. The LEFT JOIN keeps a product whose ncm has no row; its three
// ncm percentages then come back null.
const QString kSelectFiscal = QStringLiteral(
    "SELECT p.idProduto, p.codCfop, p.cstCOFINS, p.cstICMS, p.cstPIS, p.pCOFINS, p.pICMS, p.pPIS, p.codBarras, "
    "p.ncm, n.pNacional, n.pEstadual, n.pMunicipal FROM produtos p LEFT JOIN ncm n ON n.codNcm = p.ncm ");

// The payment of that code, appended (with no value) when the list has none.
TFormaPgtoSATDto* PagamentoDoCodigo(TListaFormaPgtoSATDto& lista, std::uint8_t codigo) {
  for (const auto& p : lista)
    if (p->Codigo == codigo) return p.get();
  TFormaPgtoSATDto* novo = lista.Add();
  novo->Codigo = codigo;
  return novo;
}

void Somar(TListaFormaPgtoSATDto& lista, std::uint8_t codigo, Currency valor) {
  TFormaPgtoSATDto* p = PagamentoDoCodigo(lista, codigo);
  p->SetValor(p->Valor() + valor);
}

}  // namespace

TVendaSAT::TVendaSAT(QSqlDatabase conector) : fConector(conector) {
  if (!fConector.isValid()) throw EParamError(QStringLiteral("Informe um conector"));
}

// Delegating first means a bad connection is refused before dtoSAT is touched. The sale and AIDF
// checks also come before the first write to it.
TVendaSAT::TVendaSAT(QSqlDatabase conector, TSATDto& dtoSAT, TVendaDto* dtoVenda, TListaFormaPgto* ListaPagamento,
                     Currency ValorTroco)
    : TVendaSAT(conector) {
  if (dtoVenda == nullptr) throw EParamError(QStringLiteral("Informe a venda"));
  VerificarAidf();

  if (dtoVenda->Cliente != nullptr) {
    const TPessoaDto& c = *dtoVenda->Cliente;
    dtoSAT.Destinatario.CnpjCpf = c.Cpfcnpj();
    dtoSAT.Destinatario.Nome = c.Razaosocial();
    dtoSAT.Destinatario.Endereco.Logradouro = c.Logradouro();
    dtoSAT.Destinatario.Endereco.Numero = c.Numero();
    dtoSAT.Destinatario.Endereco.Bairro = c.Bairro();
    dtoSAT.Destinatario.Endereco.Cidade = c.Cidade();
    dtoSAT.Destinatario.Endereco.UF = c.Uf();
  }
  dtoSAT.InfCpl = dtoVenda->Obs;

  // Used for both the read-ahead and the item loop, so the products read are those of the lines
  // that become items.
  auto tomada = [](const TItemVendaDto& l) { return l.Cancelado != QLatin1String("S") && l.Tipo != QLatin1String("S"); };
  QList<std::int64_t> produtos;
  for (const auto& l : dtoVenda->Itens)
    if (tomada(*l)) produtos << l->IdProduto;
  LerDadosFiscais(produtos);

  QString erro;
  std::int32_t numero = 0;
  for (const auto& l : dtoVenda->Itens) {
    if (!tomada(*l)) continue;
    const TReturnInteger r = AddItem(dtoSAT, l.get(), ++numero);
    if (r.HasError) {
      // The first refusal ends the item loop but is thrown at the very end, after payments and
      // change are filled in. Items already added stay in dtoSAT.
      erro = r.Mensage;
      break;
    }
  }

  if (ListaPagamento != nullptr)
    for (const auto& p : *ListaPagamento)
      if (p->Valor != Currency()) Somar(dtoSAT.Pagamento, p->fTipoNFCe, p->Valor);
  // Unlike the list above, these are not filtered by value, so a zero one still creates an entry
  // for its code.
  for (const auto& a : dtoVenda->LstPgtoParcial) Somar(dtoSAT.Pagamento, a->fTipoNFCe, a->Valor);

  if (ValorTroco > Currency() && dtoSAT.Pagamento.Count() > 0) {
    // Ends on the first payment larger than the change, or on the last one if none is. With change
    // 5, payments 10 and 40 become 15 and 40, while 3 and 4 become 3 and 9. The Count() test above
    // guarantees a non-null pointer.
    TFormaPgtoSATDto* destino = nullptr;
    for (const auto& p : dtoSAT.Pagamento) {
      destino = p.get();
      if (p->Valor() > ValorTroco) break;
    }
    destino->SetValor(destino->Valor() + ValorTroco);
  }

  if (!erro.isEmpty()) throw EParamError(erro);
}

void TVendaSAT::VerificarAidf() {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM aidfs WHERE especie = ? AND COALESCE(ultimoNumero, 0) < numFinal"),
                       {QStringLiteral("CFe")});
  if (!q.next() || q.value(0).toLongLong() == 0) throw EPropertyError(QStringLiteral("Cadastre a AIDF CFe"));
}

TVendaSAT::TDadosFiscais TVendaSAT::DaLinha(const QSqlQuery& q) {
  // Follows the member order of TDadosFiscais as well as the column order of the query.
  return {q.value(1), q.value(2), q.value(3), q.value(4),  q.value(5),  q.value(6),
          q.value(7), q.value(8), q.value(9), q.value(10), q.value(11), q.value(12)};
}

void TVendaSAT::LerDadosFiscais(const QList<std::int64_t>& produtos) {
  fDados.clear();
  fDadosLidos = true;
  // Without this return the statement would end in "IN ()", which MariaDB rejects.
  if (produtos.isEmpty()) return;
  QStringList marcas;
  QVariantList valores;
  for (std::int64_t id : produtos) {
    marcas << QStringLiteral("?");
    valores << QVariant::fromValue<qlonglong>(id);
  }
  QSqlQuery q(fConector);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, kSelectFiscal + QStringLiteral("WHERE p.idProduto IN (") + marcas.join(QLatin1Char(',')) +
                              QLatin1Char(')'),
                       valores);
  while (q.next()) fDados.insert(q.value(0).toLongLong(), DaLinha(q));
}

// A product missing from the read-ahead rows is queried singly. If that finds no row either, all
// the fields are null and AddItem refuses the item on its first check.
TVendaSAT::TDadosFiscais TVendaSAT::DadosFiscais(std::int64_t idProduto) {
  if (fDadosLidos) {
    const auto lido = fDados.constFind(idProduto);
    if (lido != fDados.constEnd()) return *lido;
  }
  QSqlQuery q(fConector);
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, kSelectFiscal + QStringLiteral("WHERE p.idProduto = ?"), {QVariant::fromValue<qlonglong>(idProduto)});
  return q.next() ? DaLinha(q) : TDadosFiscais();
}

TReturnInteger TVendaSAT::AddItem(TSATDto& dtoSAT, const TItemVendaDto* item, std::int32_t idItem) {
  TReturnInteger r;
  // Refusals return with HasError as the record was constructed; it is cleared only once the item
  // is in the list.
  r.Value = -1;
  if (item == nullptr) {
    r.Mensage = QStringLiteral("Informe a venda");
    return r;
  }
  const TDadosFiscais d = DadosFiscais(item->IdProduto);
  const QString produto = QString::number(item->IdProduto) + QStringLiteral(" - ") + item->Nome;
  // Checked in this order, so the first null field decides the message. An empty string is not
  // null and passes.
  const std::pair<const QVariant*, const char*> checagens[] = {
      {&d.cstICMS, "Informe o CST ICMS do produto "},
      {&d.cstPIS, "Informe o CST PIS do produto "},
      {&d.cstCOFINS, "Informe o CST COFINS do produto "},
      {&d.codCfop, "Informe o CFOP para CF-e do produto "}};
  for (const auto& [valor, mensagem] : checagens)
    if (valor->isNull()) {
      r.Mensage = QString::fromUtf8(mensagem) + produto;
      return r;
    }

  auto novo = std::make_unique<TItemSATDto>();
  novo->Item = idItem;
  TProdutoSATDto& p = novo->Produto;
  p.Codigo = QString::number(item->IdProduto);
  p.Nome = item->Nome;
  p.Unidade = item->Un;
  p.SetQuantidade(item->Qtde);
  p.SetValUnitario(item->ValUn);
  const QString barras = d.codBarras.toString();
  // A barcode the validator refuses does not stop the item; EAN is simply left unset.
  if (UValidadores::ValidarGTIN(barras, true, false)) p.EAN = barras;
  p.NCM = d.ncm.toString();
  p.CFOP = d.codCfop.toString();
  p.SetValDesconto(item->VDesconto);
  p.SetValOutro(item->VAcrescimo);
  p.ValRatDesc = item->VDesRateio;
  p.ValRatAcr = item->VAcrRateio;

  // The CF-e item total must equal the sale line's total (commission included).
  const Currency s = item->GetTotal(true);
  const Currency c = p.GetTotal();
  // With s 21 and c 20 and no discount, 1 goes to ValOutro. With a discount of 2, s 9 and c 8, the
  // discount drops to 1. When s is below c the subtraction raises the discount instead.
  if (s != c) {
    if (p.ValDesconto() > Currency() || s < c)
      p.SetValDesconto(p.ValDesconto() - (s - c));
    else
      p.SetValOutro(p.ValOutro() + (s - c));
  }

  TImpostosSATDto& t = novo->Impostos;
  t.ICMS.orig = TOrigemMercadoria::omNacional;
  t.ICMS.StringToCst(d.cstICMS.toString());
  t.ICMS.Percentual = MoedaDoBanco(d.pICMS);
  t.PIS.StringToCst(d.cstPIS.toString());
  // Must follow the adjustment above, since the PIS and COFINS bases use the corrected total.
  t.PIS.BaseCalculo = p.GetTotal();
  t.PIS.Percentual = MoedaDoBanco(d.pPIS);
  t.COFINS.StringToCst(d.cstCOFINS.toString());
  t.COFINS.BaseCalculo = p.GetTotal();
  t.COFINS.Percentual = MoedaDoBanco(d.pCOFINS);
  t.Lei12741.Nacional = MoedaDoBanco(d.pNacional);
  t.Lei12741.Estadual = MoedaDoBanco(d.pEstadual);
  t.Lei12741.Municipal = MoedaDoBanco(d.pMunicipal);

  // The list takes ownership here; until then the unique_ptr frees the item if a setter throws.
  r.Value = dtoSAT.Itens.Add(novo.release());
  r.HasError = false;
  return r;
}
