/*
 * Turns filled record objects into the bar-separated lines of block C. A parent's GetRegistros
 * writes its own line first and then appends the lines of the children it owns, so the order of
 * the lists is the order in the output. Totals such as VlDoc, VlCfe and the C320 base and ICMS are
 * not stored but summed from the children on each call, so the children must be complete before
 * the lines are asked for. The C850 setters also check what they are given and report into the
 * block's error list, while the other records write their fields unchecked.
 */
#include "fiscalfiles/UBlocoCRegistros.h"

#include "core/UConstantes.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {
const QString kDiaRegistroC = QStringLiteral("ddMMyyyy");

// These helpers close their field with its own bar. With informar false the field stays blank but
// the bar remains, so the fields after it keep their positions.
QString Moeda2(Currency v, bool informar = true) { return TBaseEFD::GetStrEFD(v, 2, informar); }
QString TextoC(const QString& v, bool informar = true) { return TBaseEFD::GetStrEFD(v, informar); }
QString InteiroC(qint64 v, bool informar = true) { return TBaseEFD::GetStrEFD(v, informar); }

// One analytic line of the CF-e (C850 and C890 have the same fields).
QString LinhaAnaliticaCFe(const char* reg, const QString& cst, const QString& cfop, Currency aliq, Currency opr,
                          Currency bc, Currency icms, const QString& obs) {
  // Only the record name needs explicit bars, as the fields that follow bring their own.
  return QLatin1Char('|') + QLatin1String(reg) + QLatin1Char('|') + TextoC(cst) + TextoC(cfop) + Moeda2(aliq) +
         Moeda2(opr) + Moeda2(bc) + Moeda2(icms) + TextoC(obs);
}
}  // namespace

// "60" becomes "060" and "0" becomes "000". An empty code also becomes "000", which the checks
// below then read as a taxed one.
QString CstIcmsEFD(const QString& cst) { return cst.rightJustified(3, QLatin1Char('0')); }

// ------------------------------------------------------------------ C300 to C321

QStringList TC310::GetRegistros() const { return {QStringLiteral("|C310|") + InteiroC(NumDocCanc)}; }

QStringList TC321::GetRegistros() const {
  return {QStringLiteral("|C321|") + TextoC(CodItem) + TBaseEFD::GetStrEFD(Qtd, 3) + TextoC(Unid) + Moeda2(VlItem) +
          Moeda2(VlDesc) + Moeda2(VlBcIcms) + Moeda2(VlIcms) + Moeda2(VlPis) + Moeda2(VlCofins)};
}

void TC320::SetCstIcms(const QString& cst) { fCstIcms = CstIcmsEFD(cst); }

Currency TC320::VlBcIcms() const {
  Currency s;
  for (const auto& i : LstC321) s += i->VlBcIcms;
  return s;
}

Currency TC320::VlIcms() const {
  Currency s;
  for (const auto& i : LstC321) s += i->VlIcms;
  return s;
}

// Sums the C321 items, not VlOpr, so a C320 without items adds nothing to the C300 total even when
// its VlOpr is above zero.
Currency TC320::GetTotalItens() const {
  Currency s;
  for (const auto& i : LstC321) s += i->VlItem;
  return s;
}

QStringList TC320::GetRegistros() const {
  // The base goes through the simple format, which drops needless decimals: 12.5 gives "12,5" and
  // zero gives "0", where the neighbouring amounts give "12,50" and "0,00".
  QStringList l{QStringLiteral("|C320|") + TextoC(fCstIcms) + TextoC(Cfop) + Moeda2(AliqIcms) + Moeda2(VlOpr) +
                TBaseEFD::GetStrEFDSimples(VlBcIcms()) + Moeda2(VlIcms()) + Moeda2(VlRedBc) + TextoC(CodObs)};
  for (const auto& i : LstC321) l += i->GetRegistros();
  return l;
}

Currency TC300::VlDoc() const {
  Currency s;
  for (const auto& a : LstC320) s += a->GetTotalItens();
  return s;
}

QStringList TC300::GetRegistros() const {
  QStringList l{QStringLiteral("|C300|") + TextoC(CodMod()) + TextoC(Ser) + TextoC(Sub) + InteiroC(NumDocIni) +
                InteiroC(NumDocFin) + TBaseEFD::GetStrEFD(DtDoc, kDiaRegistroC) + Moeda2(VlDoc()) + Moeda2(VlPis) +
                Moeda2(VlCofins) + TextoC(CodCta)};
  for (const auto& c : LstC310) l += c->GetRegistros();
  for (const auto& a : LstC320) l += a->GetRegistros();
  return l;
}

// ------------------------------------------------------------------ C800 and C850

void TC850::SetCstIcms(const QString& cst) { fCstIcms = CstIcmsEFD(cst); }

// The code is stored before it is checked, so a wrong one such as "510" is reported and still
// written to the line.
void TC850::SetCfop(const QString& cfop) {
  fCfop = cfop;
  if (cfop.size() != 4)
    fErros.AddErro(QStringLiteral("C850"), QString::number(fIdMovimentacao), QStringLiteral("Inform os CFOPs."));
}

// Reads fCstIcms, so SetCstIcms has to come before the three amount setters; amounts set earlier
// would be judged by an empty code and kept as they are. Outside CRT 3 the amount passes through
// with no check.
Currency TC850::Conferido(Currency v, const QString& fim) {
  if (Empresa.CRT != 3) return v;
  // Skips the origin digit: "041" and "141" are both judged as "41".
  const QString t = fCstIcms.mid(1, 2);
  if (t == QLatin1String("40") || t == QLatin1String("41") || t == QLatin1String("50") || t == QLatin1String("60"))
    return Currency();
  // Only reports; the zero is still returned and written. The three setters check separately, so
  // one line can give up to three messages.
  if (t == QLatin1String("00") && v == Currency())
    fErros.AddErro(QStringLiteral("C850"), QString::number(fIdMovimentacao),
                   QStringLiteral("Na movimentação exite um item com CST ICMS ") + fCstIcms + fim);
  return v;
}

void TC850::SetAliqIcms(Currency v) {
  fAliqIcms = Conferido(v, QStringLiteral(" que está com percentual do ICMS ZERADO."));
}
void TC850::SetVlBcIcms(Currency v) {
  fVlBcIcms = Conferido(v, QStringLiteral(" que está com base de cálculo do ICMS ZERADO."));
}
void TC850::SetVlIcms(Currency v) { fVlIcms = Conferido(v, QStringLiteral(" está com valor do ICMS ZERADO.")); }

QStringList TC850::GetRegistros() const {
  return {LinhaAnaliticaCFe("C850", fCstIcms, fCfop, fAliqIcms, VlOpr, fVlBcIcms, fVlIcms, CodObs)};
}

Currency TC800::VlCfe() const {
  Currency s;
  for (const auto& a : LstC850) s += a->VlOpr;
  return s;
}

Currency TC800::VlIcms() const {
  Currency s;
  for (const auto& a : LstC850) s += a->VlIcms();
  return s;
}

// A document that is not issued (CodSit other than 0) keeps its number, device and key but leaves
// date, buyer and amounts blank. The device number is padded to 9 digits, 1234 giving "000001234",
// and the key is cut down to its digits.
QStringList TC800::GetRegistros() const {
  const bool emitido = CodSit == 0;
  QStringList l{QStringLiteral("|C800|") + TextoC(CodMod()) + QString::number(CodSit).rightJustified(2, QLatin1Char('0')) +
                QLatin1Char('|') + InteiroC(NumCfe) + TBaseEFD::GetStrEFD(DtDoc, kDiaRegistroC, emitido) +
                Moeda2(VlCfe(), emitido) + Moeda2(VlPis, emitido) + Moeda2(VlCofins, emitido) +
                TextoC(CnpjCpf, emitido) + QString::number(NrSat).rightJustified(9, QLatin1Char('0')) +
                QLatin1Char('|') + TextoC(SomenteNumeros(ChvCfe)) + Moeda2(VlDesc, emitido) + Moeda2(VlMerc, emitido) +
                Moeda2(VlOutDa, emitido) + Moeda2(VlIcms(), emitido) + Moeda2(VlPisSt, emitido) +
                Moeda2(VlCofinsSt, emitido)};
  // Situations 2 and 3 write the C800 line alone, even when analytic lines were loaded.
  if (CodSit != 2 && CodSit != 3)
    for (const auto& a : LstC850) l += a->GetRegistros();
  return l;
}

// ------------------------------------------------------------------ C860 and C890

void TC890::SetCstIcms(const QString& cst) { fCstIcms = CstIcmsEFD(cst); }

QStringList TC890::GetRegistros() const {
  return {LinhaAnaliticaCFe("C890", fCstIcms, Cfop, AliqIcms, VlOpr, VlBcIcms, VlIcms, CodObs)};
}

QStringList TC860::GetRegistros() const {
  // Unlike in C800, the device number goes out without padding: 1234 stays "1234".
  QStringList l{QStringLiteral("|C860|") + TextoC(CodMod()) + InteiroC(NrSat) +
                TBaseEFD::GetStrEFD(DtDoc, kDiaRegistroC) + InteiroC(DocIni) + InteiroC(DocFim)};
  for (const auto& a : LstC890) l += a->GetRegistros();
  return l;
}
