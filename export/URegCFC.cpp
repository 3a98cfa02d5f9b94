/*
 * Builds the period's days in memory from four queries and writes them to fLinhas only when all
 * are complete. GerarLinhas walks the reductions; for each one GerarCCF reads the coupons,
 * GerarPCC their items, Ratear corrects the item values and GerarICF totals them, in that order
 * because each step works on what the one before left in the day object. fSimples, set at the
 * start of a run, is shared by the item and total steps. Exceptions in the coupon, item and
 * default-CFOP steps are caught and noted in fErros, so the run goes on.
 */
#include "export/URegCFC.h"

#include "core/UConstantes.h"
#include "sale/records/uCalculo.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>

namespace {

namespace docCFC = UDocumentosFortes;

// The sum of the reduction's totalisers whose code starts with the letter.
QString TotalizadoresCFC(const char* letra, const char* nome) {
  // The pattern becomes, for example, C%, so a code matches by its first letter alone. COALESCE
  // turns the NULL that SUM gives for no rows into 0.
  return QStringLiteral(
             "COALESCE((SELECT SUM(t.valor) FROM totalizadores AS t WHERE t.idReducao = r.idReducao "
             "AND t.codTotalizador LIKE '%1%'), 0) AS %2")
      .arg(QLatin1String(letra), QLatin1String(nome));
}

// A day's coupons lie between two reductions of the same printer: after a previous reduction with
// COO 100, one with COO 151 covers 101 to 150. The previous one is that with the next lower CRZ,
// looked up without the period filter so that the first day of the period still finds it; with
// none, cooInicial is 0.
const QString kReducoesCFC =
    QStringLiteral(
        "SELECT r.dtMovimento, r.numFabricacao, r.coo, r.crz, r.cro, r.gt, (r.gt - r.gtInicial) AS vendaBruta, "
        "(COALESCE((SELECT r1.COO + 1 FROM reducoes AS r1 WHERE r1.CRZ < r.CRZ AND r1.idEcf = r.idEcf "
        "ORDER BY r1.CRZ DESC LIMIT 1), 0)) AS cooInicial, (r.COO - 1) AS cooFinal, ") +
    TotalizadoresCFC("C", "cancelamentos") + QStringLiteral(", ") + TotalizadoresCFC("A", "acrescimos") +
    QStringLiteral(", ") + TotalizadoresCFC("D", "descontos") + QStringLiteral(", ") +
    TotalizadoresCFC("F", "substituicao") + QStringLiteral(", ") + TotalizadoresCFC("I", "isentos") +
    QStringLiteral(", ") + TotalizadoresCFC("N", "naoTibutados") +
    QStringLiteral(
        ", e.numEcf, e.marca FROM reducoes AS r JOIN ecf AS e ON (e.numFabricacao = r.numFabricacao) "
        "WHERE (r.gt - r.gtInicial) > 0 AND r.dtMovimento BETWEEN ? AND ? "
        "ORDER BY e.numEcf, r.dtMovimento, r.crz");

// Situacao is 0 for a movement in state E and 2 for the others read; GerarPCC and GerarICF treat 2
// as cancelled. State M and a NULL state do not pass the WHERE.
const QString kCuponsCFC = QStringLiteral(
    "SELECT m.idMovimentacao, CASE WHEN m.stMov = 'E' THEN '0' ELSE '2' END AS Situacao, m.valAcrecimo, m.numNF "
    "FROM movimentacao AS m WHERE m.stMov <> 'M' AND m.numFabricacao = ? AND m.numNF BETWEEN ? AND ? "
    "ORDER BY m.numNF, m.idMovimentacao");

// The CFOP of a tax-rate code: its own when it has four characters, else
// 5405 for a substitution code ("F") and 5102 for any other.
QString CfopDaAliquotaCFC(const QString& cfop, const QString& codigo) {
  // The F may stand anywhere in the code. A NULL code does not satisfy the LIKE and so ends at
  // 5102.
  return QStringLiteral("CASE WHEN CHAR_LENGTH(COALESCE(%1, '')) >= 4 THEN %1 "
                        "WHEN %2 LIKE '%F%' THEN '5405' ELSE '5102' END")
      .arg(cfop, codigo);
}

// A coupon's items by product, with the ICMS, COFINS and PIS codes of the
// source (%1, %2, %3).  An item whose product has no tax-rate code is read
// all the same.
const QString kItensCFC = QStringLiteral(
    "SELECT i.idItem, CASE WHEN m.stMov <> 'E' THEN 'S' ELSE i.cancelado END AS cancelado, i.idProduto, i.qtde, "
    "%4 AS cfop, i.pICMS, i.valDesconto, i.valAcrecimo, p.nome, p.un, p.idNatReceitaCOFINS, p.idNatReceitaPIS, "
    "%1 AS cstICMS, %2 AS cstCOFINS, %3 AS cstPIS, SUBSTRING(%1, 1, 1) AS cstA, SUBSTRING(%1, 2, 2) AS cstB, "
    "(i.qtde * i.valUn) AS valorBruto "
    "FROM itens AS i JOIN movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) "
    "JOIN produtos AS p ON (p.idProduto = i.idProduto) LEFT JOIN aliquotas AS a ON (a.codAliquota = p.codAliquota) "
    "WHERE i.idMovimentacao = ? ORDER BY i.idProduto, i.idItem");

double DecimalCFC(const UBaseFortes::TConsultaFortes& c, const char* coluna) {
  // Text that is not a number also becomes 0, with no error raised.
  return c.Texto(coluna).toDouble();  // the exact text of the decimal column; NULL is 0
}

}  // namespace

TCFC::TCFC(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("CFC")) {}

QString TCFC::SQLReducoes() { return kReducoesCFC; }

QString TCFC::SQLCupons() { return kCuponsCFC; }

QString TCFC::SQLItens(const docCFC::TColunasCST& cst) {
  // The CFOP comes from the joined tax-rate row but the fallback letter from the product itself,
  // so a product whose code has no such row can still reach 5405. The ICMS code is also cut in two
  // by the statement: 060 gives cstA 0 and cstB 60.
  return kItensCFC.arg(cst.ICMS, cst.COFINS, cst.PIS,
                       CfopDaAliquotaCFC(QStringLiteral("a.codCfop"), QStringLiteral("p.codAliquota")));
}

QString TCFC::SQLCfopPadrao() {
  // Sorting the computed CFOPs and taking one gives the lowest. An empty table gives no row, which
  // GerarICFPadrao has to allow for.
  return QStringLiteral("SELECT %1 AS CodCFOPNew FROM aliquotas GROUP BY CodCFOPNew ORDER BY CodCFOPNew LIMIT 1")
      .arg(CfopDaAliquotaCFC(QStringLiteral("codCfop"), QStringLiteral("codAliquota")));
}

Currency TCFC::DuasCasas(double valor) const {
  // TipoIAT settles the cents while the value is still a double; FromDoubleHalfEven then brings
  // the result into Currency.
  return Currency::FromDoubleHalfEven(TipoIAT == TTipoIAT::tiTruncamento ? TCalculo::Truncamento(valor, -2)
                                                                          : TCalculo::Arredondamento(valor, -2));
}

void TCFC::GerarLinhas() {
  // A second run must start from an empty list, or the earlier days would be written again.
  fLstCFC.clear();
  fSimples = !docCFC::RegimeNormal();
  // The statements are set once here and executed again for each day or coupon. Each level has its
  // own query object because the outer result is still being read while the inner ones run.
  fItens.Definir(fConexao, SQLItens(docCFC::ColunasCST(docCFC::LerOrigemCSTs(fConexao), false)));
  fCupons.Definir(fConexao, kCuponsCFC);
  fPadrao.Definir(fConexao, SQLCfopPadrao());
  fReducoes.Definir(fConexao, kReducoesCFC);
  QSqlQuery& q = fReducoes.Executar({DtInicio, DtFim});
  const UBaseFortes::TConsultaFortes& r = fReducoes;
  while (q.next()) {
    auto novo = std::make_unique<TCfcDto>();
    novo->SetNumFabricacao(r.Texto("numFabricacao"));
    // This loop has no handler of its own, so an exception while reading a reduction leaves the
    // method before it has added any line.
    novo->Estabelecimento = docCFC::InteiroDaColuna(Estabelecimento, QStringLiteral("Código do estabelecimento"));
    novo->Data = r.Valor("dtMovimento").toDate();
    novo->Numero = docCFC::InteiroDaColuna(r, "numEcf");
    novo->CooReducao = docCFC::InteiroDaColuna(r, "coo");
    novo->CooInicial = docCFC::InteiroDaColuna(r, "cooInicial");
    novo->CooFinal = docCFC::InteiroDaColuna(r, "cooFinal");
    novo->ContadorReducao = docCFC::InteiroDaColuna(r, "crz");
    novo->NumeroCro = docCFC::InteiroDaColuna(r, "cro");
    novo->VendaBruta = r.Moeda("vendaBruta");
    novo->TotalizacaoGeral = r.Moeda("gt");
    novo->Cancelamentos = r.Moeda("cancelamentos");
    novo->Descontos = r.Moeda("descontos");
    novo->Substituicao = r.Moeda("substituicao");
    novo->Isentas = r.Moeda("isentos");
    novo->NaoIncidencia = r.Moeda("naoTibutados");
    // Both bases take the reduction's gross sales, not a sum of the items.
    novo->ReceitaTributavelCofins = novo->ReceitaTributavelPis = novo->VendaBruta;
    novo->Fatura = QStringLiteral("V");
    novo->Acrescimo = r.Moeda("acrescimos");
    // The list owns the day from here on. The reference is to the day itself, not to the list's
    // pointer, so it stays valid as the list grows.
    TCfcDto& dia = *fLstCFC.emplace_back(std::move(novo));
    GerarCCF(dia);
    // Has to run between these two calls: it needs the items GerarCCF loaded, and GerarICF must
    // add up the corrected values.
    Ratear(dia, r);
    GerarICF(dia);
  }
  // This day has no coupons, so GerarICF falls through to GerarICFPadrao.
  if (fLstCFC.empty()) GerarICF(*fLstCFC.emplace_back(std::make_unique<TCfcDto>()));
  for (const auto& dia : fLstCFC) fLinhas << dia->GetRegistros();
}

void TCFC::GerarCCF(TCfcDto& dia) {
  try {
    // Both bounds are inclusive; a first COO above the last matches no coupon.
    QSqlQuery& q = fCupons.Executar({dia.GetNumFabricacao(), dia.CooInicial, dia.CooFinal});
    const UBaseFortes::TConsultaFortes& c = fCupons;
    while (q.next()) {
      auto cupom = std::make_unique<TCcfDto>();
      cupom->SetIdMovimentacao(c.Texto("idMovimentacao").toLongLong());
      cupom->Coo = docCFC::InteiroDaColuna(c, "numNF");
      cupom->SituacaoCoo = docCFC::InteiroDaColuna(c, "Situacao");
      cupom->Acrescimo = DuasCasas(DecimalCFC(c, "valAcrecimo"));
      // GerarPCC reads the coupon's id and situation, so both are set before this call. It catches
      // Exception itself, so a bad item does not stop the coupons that follow.
      GerarPCC(*dia.LstRegCCF.emplace_back(std::move(cupom)));
    }
  } catch (const Exception& e) {
    // The day keeps the coupons read so far; the rest of its range is not read.
    fErros << QStringLiteral("CCF: ") + e.Message();
  }
}

void TCFC::GerarPCC(TCcfDto& cupom) {
  const QString mov = QStringLiteral("PCC S") + QString::number(cupom.GetIdMovimentacao()) + QLatin1Char(' ');
  // Declared outside the try so that the handler can name the item being read; it is still empty
  // if the query itself fails.
  QString idItem;
  try {
    QSqlQuery& q = fItens.Executar({QVariant::fromValue(cupom.GetIdMovimentacao())});
    const UBaseFortes::TConsultaFortes& c = fItens;
    while (q.next()) {
      idItem = c.Texto("idItem");
      const QString item = mov + idItem;
      const QString cstICMS = c.Texto("cstICMS"), cstPIS = c.Texto("cstPIS"), cstCOFINS = c.Texto("cstCOFINS");
      // A blank code is only reported; the item is still built and added to the coupon.
      if (cstICMS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do ICMS/CSOSN em branco");
      if (cstPIS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do PIS em branco");
      if (cstCOFINS.trimmed().isEmpty()) fErros << item + QStringLiteral(" CST do COFINS em branco");
      const int nPIS = docCFC::CodigoInteiro(cstPIS), nCOFINS = docCFC::CodigoInteiro(cstCOFINS);
      const QString produto = c.Texto("idProduto") + QStringLiteral(" - ") + c.Texto("nome");
      // Codes 2 to 9 call for a revenue nature: code 4 without one is reported, code 1 is not. The
      // COFINS check works the same way on its own code.
      if (c.Texto("idNatReceitaPIS").isEmpty() && nPIS >= 2 && nPIS <= 9)
        fErros << item + QStringLiteral(" Informe a Natureza da Receita PIS no cadastro do produto ") + produto;
      if (c.Texto("idNatReceitaCOFINS").isEmpty() && nCOFINS >= 2 && nCOFINS <= 9)
        fErros << item + QStringLiteral(" Informe a Natureza da Receita COFINS no cadastro do produto ") + produto;

      // Either the item's own flag or the coupon's situation cancels it. A cancelled item stays in
      // the coupon but is left out of the ICF totals, and Ratear corrects it only against the
      // cancellations.
      auto p = std::make_unique<TPccDto>(c.Texto("cancelado") == u"S" || cupom.SituacaoCoo == 2);
      p->EhEmpNormal(!fSimples);
      p->Produto = c.Texto("idProduto").toLongLong();
      p->Quantidade = c.Moeda("qtde");
      p->UnidadeMedida = c.Texto("un");
      // Quantity times unit price can carry more than two decimals: 1.235 x 3.99 is 4.92765, which
      // becomes 4.93 when rounded and 4.92 when truncated.
      p->ValorBruto = DuasCasas(DecimalCFC(c, "valorBruto"));
      p->Cfop = docCFC::InteiroDaColuna(c.Texto("cfop"), QStringLiteral("CFOP"));
      p->TributacaoIcms = CodigoTributacaoIcms(cstICMS);
      p->Aliquota = c.Moeda("pICMS");
      p->Csta = c.Texto("cstA");
      p->Cstb = c.Texto("cstB");
      p->CstPis = nPIS;
      p->CstCofins = nCOFINS;
      p->NaturezaReceitaCofins = docCFC::InteiroDaColuna(c, "idNatReceitaCOFINS");
      p->NaturezaReceitaPis = docCFC::InteiroDaColuna(c, "idNatReceitaPIS");
      p->SetValorDesconto(DuasCasas(DecimalCFC(c, "valDesconto")));
      p->TipoCalculoCofins = p->TipoCalculoPis = 1;
      p->Acrescimo = DuasCasas(DecimalCFC(c, "valAcrecimo"));
      p->Csosn = cstICMS;
      // Added last, so an item that raises an exception halfway is left out whole.
      cupom.LstRegPCC.push_back(std::move(p));
    }
  } catch (const Exception& e) {
    // The exception has ended the loop: items already added stay, and later items of this coupon
    // are not read.
    fErros << mov + idItem + QLatin1Char(' ') + e.Message();
  }
}

void TCFC::Ratear(TCfcDto& dia, const UBaseFortes::TConsultaFortes& reducao) {
  // Spreads the difference over one value of the items chosen, stored back
  // through the item's own writing; with nothing to spread it over (no such
  // item, or values that sum to zero) the day is named and stays as read.
  auto corrigir = [&](Currency diferenca, const char* oQue, auto escolhido, auto ler, auto gravar) {
    // The difference is the reduction's total minus the items' total, so it may be negative. With
    // 100.00 on the reduction and 99.97 in the items, 0.03 is spread.
    if (diferenca == Currency()) return;
    std::vector<std::pair<TPccDto*, Currency>> celulas;
    Currency soma;
    for (const auto& cupom : dia.LstRegCCF)
      for (const auto& p : cupom->LstRegPCC)
        if (escolhido(*p)) {
          celulas.emplace_back(p.get(), ler(*p));
          soma += celulas.back().second;
        }
    // Covers both an empty selection and values that cancel out; neither gives a base to share by.
    if (soma == Currency()) {
      fErros << QStringLiteral("CFC: Não foi possível ratear ") + QString::fromUtf8(oQue) + QStringLiteral(" no dia ") +
                    dia.Data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" da ECF: ") +
                    dia.GetNumFabricacao() + QStringLiteral(". Por favor rode a conciliação.");
      return;
    }
    TRateamento rateio;
    rateio.SetQtdeDecimais(-2);
    // The spreader receives the addresses of the copies in celulas, so they are handed over only
    // once the vector is full; growing it afterwards would leave those pointers dangling.
    for (auto& c : celulas) rateio.AddValor(&c.second);
    rateio.Ratear(diferenca);
    // The spread changed only the copies; this puts them back into the items.
    for (auto& c : celulas) gravar(*c.first, c.second);
  };
  const auto bruto = [](const TPccDto& p) { return p.ValorBruto; };
  const auto gravarBruto = [](TPccDto& p, Currency v) { p.ValorBruto = v; };
  // The first two passes touch separate items, cancelled and not cancelled, so neither undoes the
  // other's gross values. Each difference is worked out when its call is reached, after the
  // earlier passes have written theirs.
  corrigir(reducao.Moeda("cancelamentos") - dia.GetTotalCancelado(), "os cancelamentos",
           [](const TPccDto& p) { return p.Cancelado(); }, bruto, gravarBruto);
  corrigir(reducao.Moeda("vendaBruta") - dia.GetTotalBruto(), " a venda bruta  ",
           [](const TPccDto& p) { return !p.Cancelado(); }, bruto, gravarBruto);
  // Only items that already have a surcharge take part, so none is given to an item sold without
  // one. The discount pass follows the same rule.
  corrigir(reducao.Moeda("acrescimos") - dia.GetTotalAcrescimo(), "os acréscimos   ",
           [](const TPccDto& p) { return !p.Cancelado() && p.Acrescimo > Currency(); },
           [](const TPccDto& p) { return p.Acrescimo; }, [](TPccDto& p, Currency v) { p.Acrescimo = v; });
  corrigir(reducao.Moeda("descontos") - dia.GetTotalDesconto(), "os descontos    ",
           [](const TPccDto& p) { return !p.Cancelado() && p.ValorDesconto() > Currency(); },
           [](const TPccDto& p) { return p.ValorDesconto(); }, [](TPccDto& p, Currency v) { p.SetValorDesconto(v); });
}

void TCFC::GerarICF(TCfcDto& dia) {
  for (const auto& cupom : dia.LstRegCCF) {
    if (cupom->SituacaoCoo == 2) continue;
    for (const auto& item : cupom->LstRegPCC) {
      if (item->Cancelado()) continue;
      // The search gives null when no group fits the item yet, and the item then opens one.
      TIcfDto* g = dia.LstRegICF.GrupoDoItem(fSimples, item->Cfop, item->CstPis, item->CstCofins, item->Aliquota);
      if (!g) {
        auto novo = std::make_unique<TIcfDto>();
        novo->SetEhSimples(fSimples);
        // These fields come from the item that opens the group; later items add only to the
        // amounts.
        novo->CstPis = item->CstPis;
        novo->CstCofins = item->CstCofins;
        novo->Cfop = item->Cfop;
        novo->Aliquota = item->Aliquota;
        novo->Uf = Empresa.UF;
        novo->SubstituicaoIcms = docCFC::CfopSubstituicao(QString::number(item->Cfop));
        // A code of 4 sets both COFINS flags, any other leaves both false; PIS follows its own
        // code in the same way.
        novo->SubstituicaoCofins = novo->CofinsMonofasico = item->CstCofins == 4;
        novo->SubstituicaoPisPasep = novo->PisMonofasico = item->CstPis == 4;
        novo->CstA = item->Csta;
        novo->CstB = item->Cstb;
        // Joins the two pieces cut by the query, so 1 and 02 give 102 again.
        novo->Csosn = item->Csta + item->Cstb;
        g = dia.LstRegICF.emplace_back(std::move(novo)).get();
      }
      const Currency base = item->ValorTotal();
      // The tax is worked out item by item and then summed, not taken once on the group's total.
      const Currency icms = docCFC::ValorPercentualABNT(base, item->Aliquota);
      g->Valor += base;
      // The tax amount decides, not the rate: 100.00 at 18% adds 18.00 to the debit and 100.00 to
      // the base, while 100.00 at 0% goes to Outras.
      if (icms > Currency()) {
        g->IcmsDebitado += icms;
        g->BaseCalculo += base;
      } else {
        g->Outras += base;
      }
    }
  }
  // Reached with no coupons, and also when every coupon or item of the day is cancelled.
  if (dia.LstRegICF.empty()) GerarICFPadrao(dia);
}

void TCFC::GerarICFPadrao(TCfcDto& dia) {
  try {
    QSqlQuery& q = fPadrao.Executar({});
    // Checked before the row is fetched, so a missing state is reported even when the tax-rate
    // table is empty.
    if (Empresa.UF.isEmpty()) fErros << QStringLiteral("ICF  A cidade do emitente não foi definida.");
    // Without a row the day is left with no ICF entry at all.
    if (!q.next()) return;
    auto padrao = std::make_unique<TIcfDto>();
    padrao->SetEhSimples(fSimples);
    padrao->Uf = Empresa.UF;
    // Only the state, regime and CFOP are filled in; the amounts keep the defaults of a new
    // TIcfDto.
    padrao->Cfop = docCFC::InteiroDaColuna(fPadrao.Texto("CodCFOPNew"), QStringLiteral("CFOP da alíquota"));
    dia.LstRegICF.push_back(std::move(padrao));
  } catch (const Exception& e) {
    fErros << QStringLiteral("ICF: ") + e.Message();
  }
}
