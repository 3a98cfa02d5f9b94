#pragma once
// What the writers of the fiscal documents of the import files share (goods
// notes, consumer notes, freight notes, fuel book): when a document is in
// force, the company's regime, where the items' tax situation codes come
// from, and the code tables of the item and tax-grouping records.

#include "export/UBaseFortes.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <initializer_list>
#include <memory>
#include <vector>

namespace UDocumentosFortes {

// A document is in force when its status is "E" (issued or finished); "C"
// (cancelled) and any other letter are not.
bool EmVigor(const QString& stMov);

// The company of the global company record is of the normal regime (CRT 3);
// every other CRT counts as Simples Nacional.
bool RegimeNormal();

// Where the items' ICMS, PIS and COFINS situation codes come from: setting
// ("fortes", "OrigemCSTs"), 0 (the default) the product register, any
// other number the items of the movement.
enum class TOrigemCSTs { Cadastro, Movimentacao };
TOrigemCSTs LerOrigemCSTs(QSqlDatabase conexao);

// The select-list columns cstICMS, cstCOFINS and cstPIS of the source, over
// the aliases i (itens) and p (produtos).  With the register, entradaDoCadastro
// takes its entry columns (cstICMSEnt, cstCOFINSEnt, cstPISEnt).
struct TColunasCST {
  QString ICMS, COFINS, PIS;
};
TColunasCST ColunasCST(TOrigemCSTs origem, bool entradaDoCadastro);

// The statement of a note's tax groupings over itens (i) and produtos (p),
// the movement's id its one parameter: per CFOP for the normal regime, per
// CFOP, COFINS and PIS codes and ICMS rate for a Simples company, in that
// order.  Columns codCfop; pICMS, cstICMS, cstCOFINS and cstPIS of the
// group's first item (by item number); valorOperacao (the aggregate
// expression given, 0 when NULL); valorICMS, the sum of vICMS (0 when
// NULL); baseICMS, the sum of bcICMS when that of vICMS is above 0, else 0.
QString SQLGruposICMS(const TColunasCST& cst, bool normal, const QString& valorOperacao);

// A code read as an integer; padrao when the text is not a number.
int CodigoInteiro(const QString& codigo, int padrao = 0);
// Whether the code is one of those given.
bool UmDe(int codigo, std::initializer_list<int> codigos);

// The two-digit CST written for an ICMS code (a CST, or a CSOSN above 100):
// 101 and 102 "00", 103 and 400 "40", 201 and 202 "10", 203 "30", 300 "41",
// 500 "60", 900 "90"; a code of 100 or less its last two characters as
// stored.  Another code above 100 has no CST: "90" (others), and
// conhecido false so that the caller names the item.
QString CsosnParaCst(const QString& codigo, bool* conhecido = nullptr);

// The taxation class of the item records: 0 taxed "1", 40 and 41 exempt or
// not taxed "2", every other code "3".
QString ClasseTributacaoIcms(int cst);

// The sales under tax substitution (5401, 5403, 5405, 5652, 5656 and their
// interstate 6xxx).
bool CfopSubstituicao(const QString& cfop);
// The fuel purchases: 1651 to 1653 and 1658 to 1664, the same of 2xxx,
// and 3651 to 3653.
bool CfopCombustivel(const QString& cfop);

// "S" or "N".
QString SimNao(bool valor);

// A text as an integer; raises EConvertError naming what it is ("cfop:
// \"5x\" não é um número inteiro.") when it (an empty one too) is not a
// whole number.
int InteiroDaColuna(const QString& texto, const QString& nome);
// The column of the current row as an integer, NULL being 0; raises as above.
int InteiroDaColuna(const UBaseFortes::TConsultaFortes& c, const char* coluna);

// The ICMS codes whose base and rate the coupon records write: 0 and 20
// (taxed), 101 and 201 (Simples with credit).
bool CstComBaseIcms(int cst);

// The code in two digits at least ("4" is "04", "102" stays whole).
QString DoisDigitos(int codigo);

// base x rate / 100 to four decimals (half to even), the exact product the
// running sums of a document keep.
Currency ValorPercentual(Currency base, Currency aliquota);
// The same rounded to two decimals by the ABNT rule.
Currency ValorPercentualABNT(Currency base, Currency aliquota);

// The per-CFOP totals of a coupon or of a fiscal day, in the order the
// groups were opened.  For a normal-regime company an item joins the group
// of its CFOP; for a Simples company the group of its CFOP, ICMS rate and
// PIS and COFINS single-phase flags (code 04), the same flags the group
// stores, so that each key has one group.  T has Cfop, Aliquota,
// SubstituicaoPisPasep and SubstituicaoCofins.
template <class T>
class TGruposCFOP : public std::vector<std::unique_ptr<T>> {
 public:
  T* Find(int cfop) const {
    for (const auto& g : *this)
      if (g->Cfop == cfop) return g.get();
    return nullptr;
  }
  T* Find(int cfop, bool substituicaoPis, bool substituicaoCofins, Currency aliqIcms) const {
    for (const auto& g : *this)
      if (g->Cfop == cfop && g->SubstituicaoPisPasep == substituicaoPis &&
          g->SubstituicaoCofins == substituicaoCofins && g->Aliquota == aliqIcms)
        return g.get();
    return nullptr;
  }
  // The group an item joins; none when it opens one.
  T* GrupoDoItem(bool simples, int cfop, int cstPis, int cstCofins, Currency aliqIcms) const {
    return simples ? Find(cfop, cstPis == 4, cstCofins == 4, aliqIcms) : Find(cfop);
  }
};

// The text without carriage returns and line feeds.
QString SemQuebras(QString texto);

// The note's additional information, the fiscal one, a blank and the
// taxpayer's, without carriage returns and line feeds.
QString InformacoesComplementares(const QString& infAdFisco, const QString& infCpl);

}  // namespace UDocumentosFortes
