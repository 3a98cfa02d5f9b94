/*
 * Reads the CF-e of a period and builds a tree of records for each: items, totals by group and
 * payments. GerarLinhas runs the outer query and, for a CF-e in force, calls GerarPCE, GerarCFI
 * and GerarFPC in that order, each adding to the same TCpeDto. The lines are produced only after
 * the whole period is read. Each step catches its own Exception and adds it to fErros, so a
 * failure in one CF-e does not stop the others.
 */
#include "export/uRegCPE.h"

#include "core/UConstantes.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>

namespace {

namespace docCPE = UDocumentosFortes;

// Status 'E' becomes 0 and the other two become 2, which GerarLinhas turns into its two
// situations. Both ends of the period are included.
const QString kCfesCPE = QStringLiteral(
    "SELECT m.idMovimentacao, m.dtMovimentacao, m.chaveNFe, m.numFabricacao, m.numNF, "
    "CASE WHEN m.stMov = 'E' THEN 0 ELSE 2 END AS situacao, m.idPessoa, m.troco, 'N' AS Fatura, m.infCpl, "
    "m.infAdFisco FROM movimentacao AS m "
    "WHERE m.tpNota = 'CFE' AND m.stMov IN ('E', 'C', 'R') AND m.dtMovimentacao BETWEEN ? AND ? "
    "ORDER BY m.dtMovimentacao, m.numNF, m.idMovimentacao");

// A CF-e's items, with the ICMS, COFINS and PIS codes of the source (%1, %2, %3).
const QString kItensCPE = QStringLiteral(
    "SELECT i.idItem, i.idProduto, i.qtde, p.un, i.codCfop, i.subTotal AS valorBruto, i.valDesconto, "
    "i.valOutrasDespesas, i.valAcrecimo, %1 AS cstICMS, %2 AS cstCOFINS, %3 AS cstPIS, i.bcICMS, i.pICMS, "
    "i.bcCOFINS, i.pCOFINS, p.idNatReceitaCOFINS, i.bcPIS, i.pPIS, p.idNatReceitaPIS "
    "FROM itens AS i JOIN produtos AS p ON (p.idProduto = i.idProduto) "
    "WHERE i.idMovimentacao = ? ORDER BY i.idItem, i.idMovimentacaoItem");

// The LEFT JOIN keeps an account whose payment kind has no row in tipo_pg; its tPag is then null.
// The order by idConta decides which payment is first and which is last in GerarFPC.
const QString kPagamentosCPE = QStringLiteral(
    "SELECT t.tPag, c.valor, c.codigoBandeira FROM contas AS c LEFT JOIN tipo_pg AS t ON (t.codTipoPg = c.codTipoPg) "
    "WHERE c.tipo = 'C' AND c.tpOrigem = 'MOV' AND c.idOrigem = ? ORDER BY c.idConta");

}  // namespace

// Both values are only defaults copied from the global company record; they are public and can be
// changed before a run.
TCPE::TCPE(QSqlDatabase conexao)
    : TRegistroFortes(conexao, QStringLiteral("CPE")), EhSimples(!docCPE::RegimeNormal()), UfEmpresa(Empresa.UF) {}

QString TCPE::SQLCfes() { return kCfesCPE; }

// The codes go in as column expressions through arg, because a bound parameter cannot name a
// column; only the movement's id is bound.
QString TCPE::SQLItens(const docCPE::TColunasCST& cst) { return kItensCPE.arg(cst.ICMS, cst.COFINS, cst.PIS); }

QString TCPE::SQLPagamentos() { return kPagamentosCPE; }

void TCPE::GerarLinhas() {
  // The list keeps the last run's CF-e for LstCpe, so a new run has to start empty or the old ones
  // would be written again.
  fLstCpe.clear();
  // The place the tax codes come from is read from the database once per run, before the item
  // statement is prepared for all CF-e.
  fItens.Definir(fConexao, SQLItens(docCPE::ColunasCST(docCPE::LerOrigemCSTs(fConexao), false)));
  fPagamentos.Definir(fConexao, kPagamentosCPE);
  fCfes.Definir(fConexao, kCfesCPE);
  QSqlQuery& q = fCfes.Executar({DtInicio, DtFim});
  // The same query under a second name: q moves to the next row and c reads the columns of that
  // row. Items and payments have queries of their own, so running them inside this loop does not
  // disturb it.
  const UBaseFortes::TConsultaFortes& c = fCfes;
  while (q.next()) {
    const QString id = c.Texto("idMovimentacao");
    const QString serie = c.Texto("numFabricacao");
    if (serie.trimmed().isEmpty()) fErros << QStringLiteral("CPE ") + id + QStringLiteral(" Número de série do MFe em branco");
    auto cfe = std::make_unique<TCpeDto>();
    cfe->IdMovimentacao = id.toLongLong();
    cfe->Estabelecimento = Estabelecimento;
    cfe->Data = c.Valor("dtMovimentacao").toDate();
    cfe->ChaveEletronica = c.Texto("chaveNFe");
    cfe->Numeroserieecf = serie;
    cfe->Numero = docCPE::InteiroDaColuna(c, "numNF");
    cfe->Situacao = c.Texto("situacao") == u"0" ? TSituacaoCpe::Normal : TSituacaoCpe::Cancelado;
    cfe->Destinatario = docCPE::InteiroDaColuna(c, "idPessoa");
    // A cancelled CF-e gets no change, as it will have no payments either.
    if (cfe->Situacao == TSituacaoCpe::Normal) cfe->Troco = c.Moeda("troco");
    cfe->Fatura = c.Texto("Fatura");
    cfe->Observacao = c.Texto("infCpl");
    cfe->InformacoesAdicionais = c.Texto("infAdFisco");
    // The reference stays valid when the vector grows, because the vector moves the pointers and
    // not the records.
    TCpeDto& dto = *fLstCpe.emplace_back(std::move(cfe));
    if (dto.Situacao == TSituacaoCpe::Normal) {
      // The items come first because GerarCFI groups the ones that GerarPCE has just read.
      GerarPCE(dto);
      GerarCFI(dto);
      GerarFPC(dto);
    }
  }
  // Written last because GerarFPC may still set a CF-e's change to zero.
  for (const auto& cfe : fLstCpe) fLinhas << cfe->GetRegistros();
}

void TCPE::GerarPCE(TCpeDto& cfe) {
  try {
    QSqlQuery& q = fItens.Executar({QVariant::fromValue(cfe.IdMovimentacao)});
    const UBaseFortes::TConsultaFortes& c = fItens;
    while (q.next()) {
      const QString onde = QString::number(cfe.Numero) + QStringLiteral("(ID ") + QString::number(cfe.IdMovimentacao) +
                           QStringLiteral(") item ") + c.Texto("idItem");
      const QString cstICMS = c.Texto("cstICMS"), cstPIS = c.Texto("cstPIS"), cstCOFINS = c.Texto("cstCOFINS");
      // A blank code is refused before any conversion, so the message names the missing code and
      // the item.
      if (cstICMS.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe o CST ICMS do CF-e ") + onde);
      if (cstPIS.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe o CST PIS do CF-e ") + onde);
      if (cstCOFINS.trimmed().isEmpty()) throw Exception(QStringLiteral("Informe o CST COFINS do CF-e ") + onde);
      auto p = std::make_unique<TPceDto>(EhSimples);
      p->Produto = c.Texto("idProduto").toLongLong();
      p->Quantidade = c.Moeda("qtde");
      p->Unidademedida = c.Texto("un");
      p->Cfop = docCPE::InteiroDaColuna(c.Texto("codCfop"), QStringLiteral("CFOP do CF-e ") + onde);
      p->ValorBruto = c.Moeda("valorBruto");
      p->Valordesconto = c.Moeda("valDesconto");
      p->OutrasDespesas = c.Moeda("valOutrasDespesas");
      p->Acrescimo = c.Moeda("valAcrecimo");
      // Both fields take the whole code, and the regime later decides which one is written. The
      // origin fields Csta and Csosna stay 0.
      p->Csosnb = p->Cstb = docCPE::InteiroDaColuna(cstICMS, QStringLiteral("CST ICMS do CF-e ") + onde);
      p->Basecalculo = c.Moeda("bcICMS");
      p->Aliquota = c.Moeda("pICMS");
      p->CstCofins = docCPE::InteiroDaColuna(cstCOFINS, QStringLiteral("CST COFINS do CF-e ") + onde);
      p->BasecalculoCofins = c.Moeda("bcCOFINS");
      // The constructor leaves Sem, so the percentage type has to be set for each item.
      p->TipocalculoCofins = TTipoCalculoPce::Percentual;
      p->AliquotaCofinsPer = c.Moeda("pCOFINS");
      p->NaturezareceitaCofins = docCPE::InteiroDaColuna(c, "idNatReceitaCOFINS");
      p->CstPis = docCPE::InteiroDaColuna(cstPIS, QStringLiteral("CST PIS do CF-e ") + onde);
      p->BasecalculoPis = c.Moeda("bcPIS");
      p->TipocalculoPis = TTipoCalculoPce::Percentual;
      p->AliquotaPisPer = c.Moeda("pPIS");
      p->NaturezareceitaPis = docCPE::InteiroDaColuna(c, "idNatReceitaPIS");
      // Added only once every column has been read, so an item that raises halfway never enters
      // the list.
      cfe.LstPce.push_back(std::move(p));
    }
  } catch (const Exception& e) {
    // The loop is over at this point, but the items already in the list stay and the next two
    // steps work on them.
    fErros << QStringLiteral("PCE: ") + e.Message();
  }
}

void TCPE::GerarCFI(TCpeDto& cfe) {
  try {
    for (const auto& item : cfe.LstPce) {
      // Returns the group this item belongs to, or null when it opens a new one. The fields copied
      // below therefore come from the group's first item; later items add only to the totals.
      TCfiDto* g = cfe.LstCFI.GrupoDoItem(EhSimples, item->Cfop, item->CstPis, item->CstCofins, item->Aliquota);
      if (!g) {
        auto novo = std::make_unique<TCfiDto>(EhSimples);
        novo->CstPis = item->CstPis;
        novo->CstCofins = item->CstCofins;
        novo->Cfop = item->Cfop;
        novo->Aliquota = item->Aliquota;
        novo->Csta = item->Csta;
        novo->Cstb = item->Cstb;
        novo->Uf = UfEmpresa;
        novo->SubstituicaoIcms = docCPE::CfopSubstituicao(QString::number(item->Cfop));
        novo->SubstituicaoCofins = novo->CofinsMonofasico = item->CstCofins == 4;
        novo->SubstituicaoPisPasep = novo->PisMonofasico = item->CstPis == 4;
        // Origin and code are joined as text and read back as a number: 0 and 102 make "0102",
        // which is 102.
        novo->Csosn = (QString::number(item->Csta) + QString::number(item->Cstb)).toInt();
        g = cfe.LstCFI.emplace_back(std::move(novo)).get();
      }
      g->Valor += item->GetValorLiquido();
      const Currency icms = item->GetValorIcms();
      // An item with ICMS adds its tax and base, any other adds its net value to Outras. Net 95.00
      // with base 95.00 and rate 18 adds 17.10 and 95.00; with code 60 it adds 95.00 to Outras.
      // The tax is rounded per item, before the sum.
      if (icms > Currency()) {
        g->IcmsDebitado += icms;
        g->Basecalculo += item->Basecalculo;
      } else {
        g->Outras += item->GetValorLiquido();
      }
    }
  } catch (const Exception& e) {
    fErros << QStringLiteral("CFI: ") + e.Message();
  }
}

void TCPE::GerarFPC(TCpeDto& cfe) {
  try {
    // The payments have to cover the net total plus the change: net 95.00 and change 5.00 make
    // 100.00.
    const Currency devido = cfe.GetValorTotalLiquido() + cfe.Troco;
    Currency troco = cfe.Troco, pago;
    TFpcDto* ultimo = nullptr;
    QSqlQuery& q = fPagamentos.Executar({QVariant::fromValue(cfe.IdMovimentacao)});
    const UBaseFortes::TConsultaFortes& c = fPagamentos;
    // The total is tested before the next row is fetched, so accounts beyond the amount due are
    // not read.
    while (pago < devido && q.next()) {
      auto f = std::make_unique<TFpcDto>();
      f->FormaPagamento = std::uint8_t(docCPE::InteiroDaColuna(c, "tPag"));
      const Currency valor = c.Moeda("valor");
      f->Valor = valor;
      const int bandeira = docCPE::CodigoInteiro(c.Texto("codigoBandeira"));
      // A brand code outside 0 to 4 is written as 99.
      f->Bandeira = std::uint8_t(bandeira >= 0 && bandeira <= 4 ? bandeira : 99);
      // The payment must be strictly larger than the change. With change 5.00, an account of 95.00
      // becomes 100.00 while one of 5.00 stays as it is. Zeroing the local value lets only one
      // payment carry it.
      if (troco > Currency() && valor > troco) {
        f->Valor += troco;
        troco = Currency();
      }
      pago += f->Valor;
      ultimo = cfe.LstFpc.emplace_back(std::move(f)).get();
    }
    // Reached with no accounts, or with nothing due so that the loop never ran. One payment of
    // kind 1 then takes the whole net total, without change.
    if (!ultimo) {
      auto f = std::make_unique<TFpcDto>();
      f->FormaPagamento = 1;
      f->Valor = cfe.GetValorTotalLiquido();
      cfe.Troco = Currency();
      cfe.LstFpc.push_back(std::move(f));
      return;
    }
    if (troco > Currency()) cfe.Troco = Currency();  // no payment carried the change
    // The last payment absorbs the difference, up or down. Net 95.00, change 5.00 and accounts of
    // 80.00 and 10.00 give 85.00 and 10.00; the missing 5.00 makes the last one 15.00.
    const Currency diferenca = cfe.GetValorTotalLiquido() + cfe.Troco - cfe.GetTotalPagamento();
    if (diferenca != Currency()) ultimo->Valor += diferenca;
  } catch (const Exception& e) {
    fErros << QStringLiteral("FPC: ") + e.Message();
  }
}
