/*
 * Moves one product between `produtos` and a TProdutoDto by a single table that pairs each column
 * name with a pointer to the member holding it. SelectById builds its SELECT from that table and
 * fills the record with LerColuna; Gravar builds the INSERT or UPDATE from it and binds what
 * ValorColuna returns. The member's type chooses the conversion in both directions, so a column is
 * added with one line in Colunas, provided its type is one of those in TMembro.
 */
#include "registers/uBloProdutos.h"

#include "core/UQuery.h"
#include "core/uClassErrors.h"

#include <variant>

namespace {

using TMembro = std::variant<QString TCamposProduto::*, Currency TCamposProduto::*, std::int32_t TCamposProduto::*,
                             std::int64_t TCamposProduto::*, QDate TCamposProduto::*, bool TCamposProduto::*>;

// The name is used as SQL column and as parameter name. The variant carries the member's type
// along with its address, so no separate type mark is needed.
struct TColuna {
  const char* nome;
  TMembro membro;
};

using P = TCamposProduto;

// The columns read and written, in the order of the statements.
const std::vector<TColuna>& Colunas() {
  // Built once, on the first call. The order here is the order in the SQL text only; values are
  // matched by name when read and when bound.
  static const std::vector<TColuna> c{
      {"idProduto", &P::ID},
      {"idgrupoProduto", &P::idgrupoProduto},
      {"idCnae", &P::idCnae},
      {"codServico", &P::codServico},
      {"codFortes", &P::codFortes},
      {"status", &P::status},
      {"ncm", &P::ncm},
      {"cest", &P::cest},
      {"dtCadastro", &P::dtCadastro},
      {"dtAtualizacao", &P::dtAtualizacao},
      {"nome", &P::nome},
      {"descricao", &P::descricao},
      {"referencia", &P::referencia},
      {"un", &P::un},
      {"codBarras", &P::codBarras},
      {"localizacao", &P::localizacao},
      {"EstoqueMin", &P::EstoqueMin},
      {"idOperador", &P::idOperador},
      {"tpManufatura", &P::Manufatura},
      {"IAT", &P::IAT},
      {"pesoLiquido", &P::pesoLiquido},
      {"pesoBruto", &P::pesoBruto},
      {"pSN", &P::pSN},
      {"cstICMS", &P::cstICMS},
      {"pRedICMS", &P::PercentRedICMS},
      {"pICMS", &P::PercentICMS},
      {"pAgrICMSST", &P::PercentAgrICMSST},
      {"pRedICMSST", &P::PercentRedICMSST},
      {"pICMSST", &P::PercentICMSST},
      {"cstIPI", &P::cstIPI},
      {"pIPI", &P::PercentIPI},
      {"exIPI", &P::exIPI},
      {"cstPIS", &P::cstPIS},
      {"pPIS", &P::PercentPIS},
      {"idNatReceitaPIS", &P::idNatReceitaPIS},
      {"natReceitaPIS", &P::natReceitaPIS},
      {"natComtribuicaoEstPIS", &P::natComtribuicaoEstPIS},
      {"natCreditoEstPIS", &P::natCreditoEstPIS},
      {"cstCOFINS", &P::cstCOFINS},
      {"pCOFINS", &P::PercentCOFINS},
      {"idNatReceitaCOFINS", &P::idNatReceitaCOFINS},
      {"natReceitaCOFINS", &P::natReceitaCOFINS},
      {"natComtribuicaoEstCOFINS", &P::natComtribuicaoEstCOFINS},
      {"natCreditoEstCOFINS", &P::natCreditoEstCOFINS},
      {"cstICMSEnt", &P::cstICMSEnt},
      {"pRedICMSEnt", &P::pRedICMSEnt},
      {"pICMSEnt", &P::pICMSEnt},
      {"pAgrICMSSTEnt", &P::pAgrICMSSTEnt},
      {"pRedICMSSTEnt", &P::pRedICMSSTEnt},
      {"pICMSSTEnt", &P::pICMSSTEnt},
      {"cstPISEnt", &P::cstPISEnt},
      {"pPISEnt", &P::pPISEnt},
      {"cstCOFINSEnt", &P::cstCOFINSEnt},
      {"pCOFINSEnt", &P::pCOFINSEnt},
      {"cstIPIEnt", &P::cstIPIEnt},
      {"pIPIEnt", &P::pIPIEnt},
      {"qtdeDiasVenc", &P::qtdeDiasVenc},
      {"cargaBalanca", &P::cargaBalanca},
      {"valCompra", &P::valorCompra},
      {"pDescontoComp", &P::pDescontoComp},
      {"pImpCompra", &P::pImpCompra},
      {"pImpVenda", &P::pImpVenda},
      {"pFrete", &P::pFrete},
      {"pSeguro", &P::pSeguro},
      {"pOutrDesp", &P::pOutrDesp},
      {"valAquisicao", &P::valorAquisicao},
      {"pComissao", &P::Comissao},
      {"pCusto", &P::pCusto},
      {"custo", &P::ValorCusto},
      {"pLucro", &P::pLucro},
      {"valVenda", &P::valVenda},
      {"controleNumSerie", &P::controleNumSerie},
      {"automatico", &P::automatico},
  };
  return c;
}

// Merges several lambdas into one object with an overload for each, as std::visit needs. A type
// added to TMembro must get a lambda in both LerColuna and ValorColuna, or the code does not
// compile.
template <class... F>
struct TVisita : F... {
  using F::operator()...;
};
// Lets the template arguments be deduced from the lambdas, whose types cannot be written out.
template <class... F>
TVisita(F...) -> TVisita<F...>;

// Stores one field in its member, converted to the member's type. A null date becomes an invalid
// QDate, and a flag is true only for exactly "S", so "N", an empty text or "s" reads as false.
void LerColuna(TCamposProduto& p, const TColuna& c, const TField& f) {
  std::visit(TVisita{[&](QString P::*m) { p.*m = f.AsString(); }, [&](Currency P::*m) { p.*m = f.AsCurrency(); },
                     [&](std::int32_t P::*m) { p.*m = f.AsInteger(); },
                     [&](std::int64_t P::*m) { p.*m = f.AsLargeInt(); },
                     [&](QDate P::*m) { p.*m = f.IsNull() ? QDate() : f.AsDateTime().date(); },
                     [&](bool P::*m) { p.*m = f.AsString() == QLatin1String("S"); }},
             c.membro);
}

// The reverse of LerColuna: a flag goes out as "S" or "N", and an invalid date as a null of date
// type.
QVariant ValorColuna(const TCamposProduto& p, const TColuna& c) {
  // Handled before the visit because the limit belongs to this column and not to texts in general.
  // A name of 60 characters is bound as its first 45, while the record keeps all 60.
  if (QLatin1String(c.nome) == QLatin1String("nome")) return p.nome.left(45);
  return std::visit(
      TVisita{[&](QString P::*m) { return QVariant(p.*m); },
              [&](Currency P::*m) { return QVariant(CampoUtil::CurrencySQL(p.*m)); },
              [&](std::int32_t P::*m) { return QVariant(int(p.*m)); },
              [&](std::int64_t P::*m) { return QVariant(qlonglong(p.*m)); },
              [&](QDate P::*m) { return (p.*m).isValid() ? QVariant(p.*m) : QVariant(QMetaType(QMetaType::QDate)); },
              [&](bool P::*m) { return QVariant(p.*m ? QStringLiteral("S") : QStringLiteral("N")); }},
      c.membro);
}

}  // namespace

// The record is built from the member, since the parameter has already been moved from; this
// relies on fConector being declared before fDto in the class.
TProdutosBlo::TProdutosBlo(QSqlDatabase conector)
    : fConector(std::move(conector)), fDto(std::make_unique<TProdutoDto>(fConector)) {}

TProdutoDto* TProdutosBlo::SelectById(std::int64_t id) {
  // Zero passes this check and is looked up like any other id.
  if (id < 0) throw EParamError(QStringLiteral("A ID do produto deve ser maior ou igual a zero."));
  TQuery q;
  q.SetConnection(fConector);
  q.ReadOnly = true;
  QStringList sql{QStringLiteral("SELECT")};
  for (const TColuna& c : Colunas()) sql << QStringLiteral("  ") + QLatin1String(c.nome) + QLatin1Char(',');
  // Each column was added with a comma, so the last one is taken off here, before FROM is
  // appended.
  sql.last().chop(1);
  sql << QStringLiteral("FROM produtos") << QStringLiteral("WHERE idProduto = :idProduto");
  q.SetSQL(sql);
  q.ParamByName(QStringLiteral("idProduto")).SetAsLargeInt(id);
  q.Open();
  // Returns before Clear, which is what keeps the record unchanged on a miss.
  if (q.IsEmpty()) return nullptr;
  fDto->Clear();
  for (const TColuna& c : Colunas()) LerColuna(*fDto, c, q.FieldByName(QLatin1String(c.nome)));
  // The pointer stays owned by this object, and the next successful call refills the same record.
  return fDto.get();
}

void TProdutosBlo::Gravar(bool forceInsert) {
  try {
    // Decided before the ID is filled in, because afterwards a new product could not be told from
    // an existing one.
    const bool novo = fDto->ID <= 0 || forceInsert;
    if (novo) {
      TQuery id;
      id.SetConnection(fConector);
      id.ReadOnly = true;
      id.SetSQL(QStringLiteral("SELECT getId(\"produtos\") AS id"));
      id.Open();
      const std::int64_t proximo = id.FieldByName(QStringLiteral("id")).AsLargeInt();
      // A positive ID survives a forced insert: with ID 500 and forceInsert the row is created as
      // 500 and the number from getId is not used. With ID 0 the product takes that number.
      if (fDto->ID <= 0) fDto->ID = proximo;
    }
    QStringList sql{novo ? QStringLiteral("INSERT INTO produtos") : QStringLiteral("UPDATE produtos"),
                    QStringLiteral("SET")};
    for (const TColuna& c : Colunas())
      sql << QStringLiteral("  ") + QLatin1String(c.nome) + QStringLiteral(" = :") + QLatin1String(c.nome) +
                 QLatin1Char(',');
    sql.last().chop(1);
    // The parameter also stands in the SET list, so the key is assigned its own value and the loop
    // below fills both places with one call.
    if (!novo) sql << QStringLiteral("WHERE idProduto  = :idProduto");
    TQuery q;
    q.SetConnection(fConector);
    q.SetSQL(sql);
    for (const TColuna& c : Colunas()) q.ParamByName(QLatin1String(c.nome)).SetValue(ValorColuna(*fDto, c));
    q.ExecSQL();
  } catch (const std::exception& e) {
    // Only the ID is reset; the other fields keep their values. With ID 0, another Gravar on this
    // record would ask for a new key and insert.
    fDto->ID = 0;
    throw Exception(Exception::Rethrown(QStringLiteral("TProdutosBlo.Gravar: Erro ao Gravar Produtos."), e));
  }
}
