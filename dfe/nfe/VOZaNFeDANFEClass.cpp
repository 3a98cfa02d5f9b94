/*
 * Builds the texts that NF-e and NFC-e layouts print and keeps a report linked to its NF-e
 * component. A layout asks ManterXProd for a product's description; that goes through the virtual
 * ManterinfAdProd, so the A4 class can append taxes and vehicle, medicine, lot, arm and fuel
 * details without the caller knowing. The builders are const and read the note plus the public
 * option fields, so options must be set before texts are requested. The print operations in the
 * base class only throw, leaving the real work to derived layouts.
 */
#include "dfe/nfe/VOZaNFeDANFEClass.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnConversaoNFe.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/VOZaValidador.h"

#include <cmath>

namespace {

QString Valor(double v, const QString& mascara = QString()) { return FormatarValorBR(v, mascara); }
// Currency values go through the same formatter as doubles, so amounts of both types come out with
// the same mask rules.
QString Valor(Currency v, const QString& mascara = QString()) { return FormatarValorBR(v.ToDouble(), mascara); }

}  // namespace

// ---------------------------------------------------------------------------
// TVOZaDFeDANFeReport

TVOZaDFeDANFeReport::TVOZaDFeDANFeReport(QObject* AOwner) : TVOZaNFeDANFE(AOwner) { TipoDANFE = tiRetrato; }

// The pointer is a QPointer, so it reads null if the component was destroyed first. The comparison
// with this leaves the component alone when another report has taken over in the meantime.
TVOZaDFeDANFeReport::~TVOZaDFeDANFeReport() {
  // The component must not keep pointing at a destroyed report.
  if (TVOZaNFe* nfe = fVOZaNFe.data())
    if (nfe->DANFE() == this) nfe->SetDANFE(nullptr);
}

void TVOZaDFeDANFeReport::SetVOZaNFe(QObject* AValue) {
  // Besides saving work, this ends the mutual calls between report and component: when the
  // component's setter calls back with itself, the pointer is already stored and the call returns
  // here.
  if (AValue == fVOZaNFe.data()) return;
  TVOZaNFe* novo = nullptr;
  if (AValue) {
    novo = dynamic_cast<TVOZaNFe*>(AValue);
    // The type check comes before any member changes, so a rejected object leaves the existing
    // link as it was.
    if (!novo) throw EVOZaNFeException(QStringLiteral("VOZaDANFE.NFE deve ser do tipo TVOZaNFe"));
  }
  TVOZaNFe* antigo = fVOZaNFe.data();
  fVOZaNFe = novo;  // stored first: the component's setter may call back
  if (antigo && antigo->DANFE()) antigo->SetDANFE(nullptr);
  // The comparison skips the call when the component already points here, as when the link was
  // started from the component's side.
  if (novo && novo->DANFE() != this) novo->SetDANFE(this);
}

// With no component, or with a component that holds no notes, the path comes back unchanged.
// Otherwise the issuer, model and date of note 0 decide the folders for the whole job, even when
// more notes are loaded.
QString TVOZaDFeDANFeReport::AplicarSeparadorPathPDF(const QString& aPath) const {
  TVOZaNFe* nfe = fVOZaNFe.data();
  if (!nfe || nfe->NotasFiscais().Count() == 0) return aPath;
  const TNFe& nota = nfe->NotasFiscais().Items(0).NFe();
  TArquivosConfNFe& arq = nfe->Configuracoes().Arquivos();
  // With EmissaoPathNFe the folder follows the issue date, so reprinting an old note lands in the
  // same dated folder; without it the folder follows the moment of printing.
  const QDateTime data = arq.EmissaoPathNFe ? nota.Ide.dEmi : QDateTime::currentDateTime();
  QString literal;
  if (arq.AdicionarLiteral) {
    // Model 55 is the NF-e and 65 the NFC-e. A note whose model is still 0 takes the name from the
    // component's configured model, and any other number leaves the literal empty.
    if (nota.Ide.modelo == 55)
      literal = QStringLiteral("NFe");
    else if (nota.Ide.modelo == 65)
      literal = QStringLiteral("NFCe");
    else if (nota.Ide.modelo == 0)
      literal = nfe->GetNomeModeloDFe();
  }
  return arq.GetPath(aPath, literal, nota.Emit.CNPJCPF, data, literal);
}

// NomeClasse is virtual, so the message names the derived class that lacks the operation, provided
// that class overrides it. AOperacao is read as Latin-1, which suits the plain ASCII method names
// passed here.
void TVOZaDFeDANFeReport::NaoImplementado(const char* AOperacao) const {
  throw EVOZaNFeException(QString::fromLatin1(AOperacao) + QStringLiteral(" não implementado em: ") + NomeClasse());
}

// The stub throws before looking at its argument, so null and a real note fail alike.
// ImprimirDANFECancelado relies on the override of this method and fails the same way without one.
void TVOZaDFeDANFeReport::ImprimirDANFE(TNFe*) { NaoImplementado("ImprimirDANFE"); }
void TVOZaDFeDANFeReport::ImprimirDANFECancelado(TNFe* NFE) {
  // ImprimirDANFE takes no parameter for cancellation, so the flag is how the layout learns of it.
  // Afterwards it becomes false rather than its earlier value: a caller that had set Cancelada
  // itself must set it again.
  Cancelada = true;
  try {
    ImprimirDANFE(NFE);
  } catch (...) {
    // Without this reset, a failed print would leave the flag on and the next ordinary DANFE would
    // be printed as cancelled.
    Cancelada = false;
    throw;
  }
  Cancelada = false;
}
void TVOZaDFeDANFeReport::ImprimirDANFEResumido(TNFe*) { NaoImplementado("ImprimirDANFEResumido"); }
void TVOZaDFeDANFeReport::ImprimirDANFEPDF(TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TVOZaDFeDANFeReport::ImprimirDANFEResumidoPDF(TNFe*) { NaoImplementado("ImprimirDANFEResumidoPDF"); }
void TVOZaDFeDANFeReport::ImprimirEVENTO(TNFe*) { NaoImplementado("ImprimirEVENTO"); }
void TVOZaDFeDANFeReport::ImprimirEVENTOPDF(TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TVOZaDFeDANFeReport::ImprimirINUTILIZACAO(TNFe*) { NaoImplementado("ImprimirINUTILIZACAO"); }
void TVOZaDFeDANFeReport::ImprimirINUTILIZACAOPDF(TNFe*) { NaoImplementado("ImprimirINUTILIZACAOPDF"); }

QString TVOZaDFeDANFeReport::SeparadorDetalhamentos() const {
  return QuebraLinhaEmDetalhamentos ? kCRLF : QStringLiteral(" - ");
}

// The NF-e standard uses the text SEM GTIN for products without a barcode, so it counts as no code
// and the internal product code is printed. The comparison is case-sensitive and runs after
// trimming.
QString TVOZaDFeDANFeReport::ManterCodigo(const QString& scEAN, const QString& scProd) const {
  const QString ean = scEAN.trimmed();
  if (ImprimeCodigoEan && !ean.isEmpty() && ean != QLatin1String("SEM GTIN")) return ean;
  return scProd.trimmed();
}

// The trade name is tested untrimmed, so a name made of blanks still replaces the legal name.
QString TVOZaDFeDANFeReport::ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const {
  if (ImprimeNomeFantasia && !sXFant.isEmpty()) return sXFant;
  return sXNome;
}

// Units, quantities and unit prices share one shape: commercial value first, taxable value on a
// second line. The break is a fixed CR LF, independent of QuebraLinhaEmDetalhamentos, so the three
// columns stay aligned row by row, for example CX over UN beside 2 over 24.
QString TVOZaDFeDANFeReport::ManterUnidades(const QString& sUCom, const QString& sUTrib) const {
  QString r = sUCom.trimmed();
  if (!sUTrib.trimmed().isEmpty()) r += kCRLF + sUTrib.trimmed();
  return r;
}

QString TVOZaDFeDANFeReport::ManterQuantidades(double dQCom, double dQTrib) const {
  QString r = FormatarQuantidade(dQCom, true);
  // Zero, the default argument, means there is no taxable quantity, and the second line is left
  // out. ManterValoresUnitarios treats its second value the same way.
  if (dQTrib > 0) r += kCRLF + FormatarQuantidade(dQTrib, true);
  return r;
}

QString TVOZaDFeDANFeReport::ManterValoresUnitarios(double dVCom, double dVTrib) const {
  QString r = FormatarValorUnitario(dVCom);
  if (dVTrib > 0) r += kCRLF + FormatarValorUnitario(dVTrib);
  return r;
}

// The result is meant to stand before infCpl. The joining "; " is added only when infCpl has text
// and the fisco text does not already end in a semicolon: "A" becomes "A; ", while "A;" stays as
// it is.
QString TVOZaDFeDANFeReport::ManterInfAdFisco(const TNFe& ANFe) const {
  const QString& fisco = ANFe.InfAdic.infAdFisco;
  if (fisco.isEmpty()) return QString();
  if (!ANFe.InfAdic.infCpl.isEmpty() && !fisco.endsWith(QLatin1Char(';'))) return fisco + QStringLiteral("; ");
  return fisco;
}

QString TVOZaDFeDANFeReport::TrataDocumento(const QString& sCNPJCPF) const {
  if (sCNPJCPF.isEmpty()) return QString();
  // Length alone picks the label: 14 characters give CNPJ and any other length gives CPF. The
  // argument must therefore be the bare number, since punctuation would change the count.
  return (sCNPJCPF.size() == 14 ? QStringLiteral(" CNPJ: ") : QStringLiteral(" CPF: ")) + FormatarCNPJouCPF(sCNPJCPF);
}

QString TVOZaDFeDANFeReport::ManterinfAdProd(const TNFe& ANFe, int inItem) const {
  // The text joins the description only under infDescricao; the other settings yield an empty
  // string here. The index check also lets callers pass an item outside the note and get an empty
  // text.
  if (ExibeInforAdicProduto != infDescricao || !ItemValido(ANFe, inItem)) return QString();
  const QString sep = SeparadorDetalhamentos();
  QString r = ANFe.Det[inItem].infAdProd.trimmed();
  // Semicolons in the note's text act as line marks. With the " - " separator, "cor azul;lote 7"
  // becomes " - cor azul - lote 7"; the leading separator lets the result be glued straight onto
  // xProd.
  r.replace(QLatin1Char(';'), sep);
  if (!r.isEmpty()) r = sep + r;
  return r;
}

QString TVOZaDFeDANFeReport::ManterInfCompl(const TNFe& ANFe) const { return ANFe.InfAdic.infCpl; }

namespace {

// A template because it serves the two observation lists, obsCont and obsFisco. Two entries give
// "a: x;b: y; ": a bare semicolon between entries and "; " at the end, ready for the next text. An
// empty list gives an empty string, without the closing mark.
template <class Lista>
QString Observacoes(const Lista& l) {
  if (l.Count() == 0) return QString();
  QString r;
  for (int i = 0; i < l.Count(); ++i) {
    if (i > 0) r += QLatin1Char(';');
    r += l[i].xCampo + QStringLiteral(": ") + l[i].xTexto;
  }
  return r + QStringLiteral("; ");
}

}  // namespace

QString TVOZaDFeDANFeReport::ManterInfContr(const TNFe& ANFe) const { return Observacoes(ANFe.InfAdic.obsCont); }
QString TVOZaDFeDANFeReport::ManterObsFisco(const TNFe& ANFe) const { return Observacoes(ANFe.InfAdic.obsFisco); }

// Uses the same joining as Observacoes, so process references and observations can be printed one
// after another.
QString TVOZaDFeDANFeReport::ManterProcreferenciado(const TNFe& ANFe) const {
  const auto& l = ANFe.InfAdic.procRef;
  if (l.Count() == 0) return QString();
  QString r;
  for (int i = 0; i < l.Count(); ++i) {
    if (i > 0) r += QLatin1Char(';');
    r += QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + l[i].nProc + QStringLiteral(" - ORIGEM: ") +
         IndicadorProcessoToDescricao(l[i].indProc);
  }
  return r + QStringLiteral("; ");
}

// With a product value of 100 and a discount of 10, this prints 90 when ImprimeTotalLiquido is on
// and 100 when it is off. The discount is the item's total, not a discount per unit.
QString TVOZaDFeDANFeReport::ManterVprod(double dVProd, double dvDesc) const {
  return Valor(ImprimeTotalLiquido ? dVProd - dvDesc : dVProd);
}

// A Simples Nacional issuer classifies ICMS by CSOSN and the others by CST. The caller passes both
// codes, and the one that does not apply is ignored.
QString TVOZaDFeDANFeReport::ManterCst(TpcnCRT dCRT, TpcnCSOSNIcms dCSOSN, TpcnCSTIcms dCST) const {
  return dCRT == crtSimplesNacional ? CSOSNIcmsToStr(dCSOSN) : CSTIcmsToStr(dCST);
}

// With the option off the column shows a formatted zero, not a blank, unlike ManterValAprox, which
// then gives no text at all.
QString TVOZaDFeDANFeReport::ManterdvTotTrib(double dvTotTrib) const {
  return Valor(ExibeTotalTributosItem ? dvTotTrib : 0.0);
}

QString TVOZaDFeDANFeReport::ManterXProd(const TNFe& ANFe, int inItem) const {
  if (!ItemValido(ANFe, inItem)) return QString();
  // The call is virtual: for the A4 class it also brings in the approximate taxes and the specific
  // details.
  return ANFe.Det[inItem].Prod.xProd + ManterinfAdProd(ANFe, inItem);
}

// ---------------------------------------------------------------------------
// TVOZaNFeDANFEClass

TVOZaNFeDANFEClass::TVOZaNFeDANFEClass(QObject* AOwner) : TVOZaDFeDANFeReport(AOwner) {}

// Choose the mode before the custom percentage. A 12.5 given under ptValorProdutos is stored as 0,
// and switching to ptPersonalizado later does not bring it back.
void TVOZaNFeDANFEClass::SetTributosPercentual(TpcnPercentualTributos AValue) {
  fTributosPercentual = AValue;
  if (AValue != ptPersonalizado) fTributosPercentualPersonalizado = 0;
}

void TVOZaNFeDANFEClass::SetTributosPercentualPersonalizado(double AValue) {
  fTributosPercentualPersonalizado = fTributosPercentual == ptPersonalizado ? AValue : 0;
}

QString TVOZaNFeDANFEClass::ManterinfAdProd(const TNFe& ANFe, int inItem) const {
  // The base part may be empty because of ExibeInforAdicProduto, yet the taxes and details are
  // still appended, since they depend on their own options. Each part starts with its own
  // separator, so they can be joined directly.
  QString r = TVOZaDFeDANFeReport::ManterinfAdProd(ANFe, inItem) + ManterValAprox(ANFe, inItem);
  if (ImprimeDetalhamentoEspecifico)
    r += ManterVeiculos(ANFe, inItem) + ManterMedicamentos(ANFe, inItem) + ManterRastro(ANFe, inItem) +
         ManterArma(ANFe, inItem) + ManterCombustivel(ANFe, inItem);
  return r;
}

QString TVOZaNFeDANFEClass::ManterValAprox(const TNFe& ANFe, int inItem) const {
  if (!ItemValido(ANFe, inItem) || !ExibeTotalTributosItem) return QString();
  const pcnNFe::TDetCollectionItem& det = ANFe.Det[inItem];
  const double trib = det.Imposto.vTotTrib.ToDouble();
  // An item with no tax total gets no text, rather than a line showing zero.
  if (trib == 0) return QString();
  QString r = SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") + Valor(trib);
  double base = 0;
  // Under ptValorNF the base is the item's share of the note total: product, freight, other costs,
  // insurance, IPI and ICMS-ST. With tax 18, product 80, freight 10 and other costs 10, the base
  // is 100 and the text shows 18%; on the product value alone it would be 22.5%.
  if (fTributosPercentual == ptValorNF) {
    const pcnNFe::TProd& p = det.Prod;
    base = ArredondarDigito((p.vProd + p.vFrete + p.vOutro + p.vSeg + det.Imposto.IPI.vIPI + det.Imposto.ICMS.vICMSST)
                                .ToDouble(),
                            -4);
  } else {
    base = det.Prod.vProd.ToDouble();
  }
  // A zero base, as on a free item, would mean a division by zero, so the amount is then printed
  // without a percentage.
  if (base != 0) r += QStringLiteral(" (") + Valor(trib * 100 / base) + QStringLiteral("%)");
  return r;
}

QString TVOZaNFeDANFEClass::ManterVeiculos(const TNFe& ANFe, int inItem) const {
  if (!ItemValido(ANFe, inItem)) return QString();
  const pcnNFe::TveicProd& v = ANFe.Det[inItem].Prod.veicProd;
  // The chassis number marks an item as a vehicle, whether or not DetVeiculos includes dv_chassi
  // for printing.
  if (v.chassi.isEmpty()) return QString();
  const QString sep = SeparadorDetalhamentos();
  QString r = sep;
  // Appends label, value and separator when the field is selected. An empty value still prints its
  // label. The value argument is built before the test, so the conversion functions run for
  // unselected fields too.
  auto campo = [&](TDetVeiculo m, const QString& rotulo, const QString& valor) {
    if (DetVeiculos.Contem(m)) r += rotulo + valor + sep;
  };
  campo(dv_tpOp, QStringLiteral("TIPO DA OPERAÇÃO: "), VeiculosTipoOperStr(v.tpOP));
  campo(dv_chassi, QStringLiteral("CHASSI: "), v.chassi);
  campo(dv_cCor, QStringLiteral("CÓDIGO DA COR: "), v.cCor);
  campo(dv_xCor, QStringLiteral("NOME DA COR: "), v.xCor);
  campo(dv_pot, QStringLiteral("POTÊNCIA DO MOTOR: "), v.pot);
  campo(dv_cilin, QStringLiteral("CILINDRADAS: "), v.Cilin);
  campo(dv_pesoL, QStringLiteral("PESO LÍQUIDO: "), v.pesoL);
  campo(dv_pesoB, QStringLiteral("PESO BRUTO: "), v.pesoB);
  campo(dv_nSerie, QStringLiteral("NÚMERO DE SÉRIE: "), v.nSerie);
  campo(dv_tpComb, QStringLiteral("COMBUSTÍVEL: "), VeiculosCombustivelStr(v.tpComb));
  campo(dv_nMotor, QStringLiteral("NÚMERO DO MOTOR: "), v.nMotor);
  campo(dv_CMT, QStringLiteral("CAP. MÁX. TRAÇÃO: "), v.CMT);
  campo(dv_dist, QStringLiteral("DISTÂNCIA ENTRE EIXOS: "), v.dist);
  campo(dv_anoMod, QStringLiteral("ANO DO MODELO: "), QString::number(v.anoMod));
  campo(dv_anoFab, QStringLiteral("ANO DE FABRICAÇÃO: "), QString::number(v.anoFab));
  campo(dv_tpPint, QStringLiteral("TIPO DE PINTURA: "), v.tpPint);
  campo(dv_tpVeic, QStringLiteral("TIPO DE VEÍCULO: "), VeiculosTipoStr(v.tpVeic));
  campo(dv_espVeic, QStringLiteral("ESPÉCIE DO VEÍCULO: "), VeiculosEspecieStr(v.espVeic));
  campo(dv_VIN, QStringLiteral("VIN (CHASSI): "), VeiculosVinStr(v.VIN));
  campo(dv_condVeic, QStringLiteral("CONDIÇÃO DO VEÍCULO: "), VeiculosCondicaoStr(v.condVeic));
  campo(dv_cMod, QStringLiteral("CÓDIGO MARCA MODELO: "), v.cMod);
  campo(dv_cCorDENATRAN, QStringLiteral("CÓDIGO COR DENATRAN: "), VeiculosCorDENATRANStr(v.cCorDENATRAN));
  campo(dv_lota, QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: "), QString::number(v.lota));
  campo(dv_tpRest, QStringLiteral("RESTRIÇÃO: "), VeiculosRestricaoStr(v.tpRest));
  return r;
}

QString TVOZaNFeDANFEClass::ManterMedicamentos(const TNFe& ANFe, int inItem) const {
  if (!ItemValido(ANFe, inItem)) return QString();
  const auto& meds = ANFe.Det[inItem].Prod.med;
  if (meds.Count() == 0) return QString();
  const QString sep = SeparadorDetalhamentos();
  QString r = sep;
  // From layout 4.00 the NF-e moved lot, quantity and dates out of the medicine group into the
  // traceability group, which ManterRastro prints. The medicine group then carries the ANVISA
  // code, printed here regardless of DetMedicamentos.
  const bool v400 = ANFe.infNFe.Versao() >= 4.0;
  for (int i = 0; i < meds.Count(); ++i) {
    const pcnNFe::TmedCollectionItem& m = meds[i];
    if (!v400) {
      if (DetMedicamentos.Contem(dm_nLote)) r += QStringLiteral("LOTE: ") + m.nLote + sep;
      if (DetMedicamentos.Contem(dm_qLote)) r += QStringLiteral("QTD: ") + Valor(m.qLote, QStringLiteral(",0.000")) + sep;
      if (DetMedicamentos.Contem(dm_dFab)) r += QStringLiteral("FAB: ") + FormatarData(m.dFab) + sep;
      if (DetMedicamentos.Contem(dm_dVal)) r += QStringLiteral("VAL: ") + FormatarData(m.dVal) + sep;
    } else {
      r += QStringLiteral("C.P. ANVISA ") + m.cProdANVISA + sep;
    }
    // The maximum consumer price exists in both layouts, so it sits outside the version branch;
    // zero counts as not informed.
    if (DetMedicamentos.Contem(dm_vPMC) && m.vPMC > Currency(0)) r += QStringLiteral("PMC: R$") + Valor(m.vPMC) + sep;
  }
  return r;
}

QString TVOZaNFeDANFEClass::ManterArma(const TNFe& ANFe, int inItem) const {
  if (!ItemValido(ANFe, inItem)) return QString();
  const auto& armas = ANFe.Det[inItem].Prod.arma;
  if (armas.Count() == 0) return QString();
  const QString sep = SeparadorDetalhamentos();
  QString r = sep;
  // One item may list several arms. Their fields run on in a single text, with the selected fields
  // repeated for each arm in the same order.
  for (int i = 0; i < armas.Count(); ++i) {
    const pcnNFe::TarmaCollectionItem& a = armas[i];
    if (DetArmamentos.Contem(da_tpArma)) r += QStringLiteral("TIPO DE ARMA: ") + ArmaTipoStr(a.tpArma) + sep;
    if (DetArmamentos.Contem(da_nSerie)) r += QStringLiteral("No. SÉRIE ARMA: ") + a.nSerie + sep;
    if (DetArmamentos.Contem(da_nCano)) r += QStringLiteral("No. SÉRIE CANO: ") + a.nCano + sep;
    if (DetArmamentos.Contem(da_descr)) r += QStringLiteral("DESCRIÇÃO ARMA: ") + a.descr + sep;
  }
  return r;
}

QString TVOZaNFeDANFEClass::ManterRastro(const TNFe& ANFe, int inItem) const {
  // An empty selection ends here, so the result is empty rather than a lone separator.
  if (!ItemValido(ANFe, inItem) || DetRastros.Vazio()) return QString();
  const auto& rastros = ANFe.Det[inItem].Prod.rastro;
  if (rastros.Count() == 0) return QString();
  const QString sep = SeparadorDetalhamentos();
  QString r = sep;
  for (int i = 0; i < rastros.Count(); ++i) {
    const pcnNFe::TRastroCollectionItem& x = rastros[i];
    if (DetRastros.Contem(dr_nLote)) r += QStringLiteral("LOTE: ") + x.nLote + sep;
    if (DetRastros.Contem(dr_qLote)) r += QStringLiteral("QTD: ") + Valor(x.qLote) + sep;
    if (DetRastros.Contem(dr_dFab)) r += QStringLiteral("FAB: ") + FormatarData(x.dFab) + sep;
    if (DetRastros.Contem(dr_dVal)) r += QStringLiteral("VAL: ") + FormatarData(x.dVal) + sep;
    if (DetRastros.Contem(dr_cAgreg)) r += QStringLiteral("C.AGREGAÇÃO: ") + x.cAgreg + sep;
  }
  return r;
}

QString TVOZaNFeDANFEClass::ManterCombustivel(const TNFe& ANFe, int inItem) const {
  if (!ItemValido(ANFe, inItem)) return QString();
  const pcnNFe::TComb& c = ANFe.Det[inItem].Prod.comb;
  // A positive ANP product code marks the item as fuel; without one, the CIDE and pump data are
  // not looked at either.
  if (c.cProdANP <= 0) return QString();
  const QString sep = SeparadorDetalhamentos();
  const QString m4 = QStringLiteral(",0.0000");
  const QString m3 = QStringLiteral(",0.000");
  QString r = sep;
  const TDetCombustiveis& d = DetCombustiveis;
  if (d.Contem(dc_cProdANP)) r += QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP) + sep;
  if (d.Contem(dc_CODIF) && !c.CODIF.isEmpty()) r += QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF + sep;
  if (d.Contem(dc_qTemp) && c.qTemp > Currency(0))
    r += QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + Valor(c.qTemp, m4) + sep;
  if (d.Contem(dc_UFCons)) r += QStringLiteral("UF DE CONSUMO: ") + c.UFcons + sep;
  // The CIDE base decides for the whole group: when it is zero, neither rate nor value is printed,
  // even if selected.
  if (c.CIDE.qBCProd > Currency(0)) {
    if (d.Contem(dc_qBCProd)) r += QStringLiteral("BASE DE CÁLCULO CIDE: ") + Valor(c.CIDE.qBCProd, m4) + sep;
    if (d.Contem(dc_vAliqProd)) r += QStringLiteral("ALÍQUOTA CIDE: ") + Valor(c.CIDE.vAliqProd, m4) + sep;
    if (d.Contem(dc_vCIDE)) r += QStringLiteral("VALOR CIDE: ") + Valor(c.CIDE.vCIDE) + sep;
  }
  const pcnNFe::Tencerrante& e = c.encerrante;
  // The nozzle number tells whether pump meter readings were informed. This block does not consult
  // DetCombustiveis; within it, only the pump number is optional and is dropped when zero.
  if (e.nBico > 0) {
    r += QStringLiteral("ENCERRANTE") + sep;
    r += QStringLiteral("BICO: ") + QString::number(e.nBico) + sep;
    if (e.nBomba > 0) r += QStringLiteral("BOMBA: ") + QString::number(e.nBomba) + sep;
    r += QStringLiteral("TANQUE: ") + QString::number(e.nTanque) + sep;
    r += QStringLiteral("NO INÍCIO: ") + Valor(e.vEncIni, m3) + sep;
    r += QStringLiteral("NO FINAL: ") + Valor(e.vEncFin, m3) + sep;
  }
  return r;
}

// The meaning of the result depends on ImprimeDescPorPercentual: an amount when off, a percentage
// when on, so the caller must format it accordingly. A discount of 5 on 4 units at 12.50 gives 5 *
// 100 / 50 = 10. A zero price or quantity gives 0 instead of a division by zero.
double TVOZaNFeDANFEClass::ManterVDesc(Currency dvDesc, double dVUnCom, double dQCom) const {
  if (!ImprimeDescPorPercentual) return dvDesc.ToDouble();
  if (!(dvDesc > Currency(0))) return 0;
  if (dVUnCom > 0 && dQCom > 0) return dvDesc.ToDouble() * 100 / (dVUnCom * dQCom);
  return 0;
}

// Tax of 18 on products worth 200 gives 9. The custom mode ignores all three arguments and returns
// the stored percentage; a total of zero or less gives 0 in the other two modes.
double TVOZaNFeDANFEClass::ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const {
  switch (fTributosPercentual) {
    case ptValorProdutos: return dVProd > 0 ? dVTotTrib * 100 / dVProd : 0;
    case ptValorNF: return dVNF > 0 ? dVTotTrib * 100 / dVNF : 0;
    case ptPersonalizado: return fTributosPercentualPersonalizado;
  }
  return 0;
}

QString TVOZaNFeDANFEClass::ManterDocreferenciados(const TNFe& ANFe) const {
  const auto& refs = ANFe.Ide.NFref;
  if (!ExibeDadosDocReferenciados || refs.Count() == 0) return QString();
  QString r;
  // Writes a label once and then lists the values, so two NF-e references in a row read "NFe
  // Ref.:(k1), (k2)". The condition is a parameter, so the value texts are built even for absent
  // references and the formatting functions must accept empty fields.
  auto adicionar = [&r](bool condicao, const QString& rotulo, const QString& valor) {
    if (!condicao) return;
    if (r.isEmpty())
      r = rotulo;
    else if (r.contains(rotulo))
      r += QStringLiteral(", ");
    else
      r += QStringLiteral(", ") + rotulo;
    r += QLatin1Char('(') + valor + QLatin1Char(')');
  };
  for (int i = 0; i < refs.Count(); ++i) {
    const pcnNFe::TNFrefCollectionItem& ref = refs[i];
    if (!ref.refNFe.isEmpty()) {
      // In the 44-digit access key, the model follows the state (2), year and month (4) and CNPJ
      // (14), hence offset 20. A key too short to hold it yields an empty text and gets the NFe
      // label.
      const QString modelo = ref.refNFe.mid(20, 2);
      const QString rotulo = modelo == QLatin1String("59")   ? QStringLiteral("CFe-SAT Ref.:")
                             : modelo == QLatin1String("65") ? QStringLiteral("NFCe Ref.:")
                                                             : QStringLiteral("NFe Ref.:");
      adicionar(true, rotulo, FormatarChaveAcesso(ref.refNFe));
    }
    adicionar(!ref.refCTe.isEmpty(), QStringLiteral("CTe Ref.:"), FormatarChaveAcesso(ref.refCTe));
    adicionar(ref.RefECF.modelo != ECFModRefVazio, QStringLiteral("ECF Ref.:"),
              QStringLiteral("modelo: ") + ECFModRefToStr(ref.RefECF.modelo) + QStringLiteral(" ECF: ") +
                  ref.RefECF.nECF + QStringLiteral(" COO: ") + ref.RefECF.nCOO);
    adicionar(!ref.RefNF.CNPJ.isEmpty(), QStringLiteral("NF Ref.:"),
              QStringLiteral("série: ") + QString::number(ref.RefNF.serie) + QStringLiteral(" número: ") +
                  QString::number(ref.RefNF.nNF) + QStringLiteral(" emit: ") + FormatarCNPJ(ref.RefNF.CNPJ) +
                  QStringLiteral(" modelo: ") + QString::number(ref.RefNF.modelo));
    adicionar(ref.RefNFP.nNF > 0, QStringLiteral("NFP Ref.:"),
              QStringLiteral("série: ") + QString::number(ref.RefNFP.serie) + QStringLiteral(" número: ") +
                  QString::number(ref.RefNFP.nNF) + QStringLiteral(" modelo: ") + ref.RefNFP.modelo +
                  QStringLiteral(" emit: ") + FormatarCNPJouCPF(ref.RefNFP.CNPJCPF) + QStringLiteral(" IE: ") +
                  ref.RefNFP.IE + QStringLiteral(" UF: ") + CodigoUFToSigla(ref.RefNFP.cUF));
  }
  // The closing separator is added only when something was listed, so the next text starts apart
  // from the references without leaving a gap when there are none.
  if (!r.isEmpty()) r += SeparadorDetalhamentos();
  return r;
}

// These emission types share one generic notice, while DPEC adds start time and reason. The
// semicolons stay in the returned text: nothing here turns them into the detail separator. Normal
// emission gives an empty string.
QString TVOZaNFeDANFEClass::ManterContingencia(const TNFe& ANFe) const {
  switch (ANFe.Ide.tpEmis) {
    case teContingencia:
    case teSCAN:
    case teFSDA:
    case teSVCAN:
    case teSVCRS:
    case teSVCSP:
    case teOffLine: return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;");
    case teDPEC: {
      // A missing start time or reason is replaced by a blank, so both labels still appear on the
      // DANFE.
      const QString inicio = ANFe.Ide.dhCont.isValid() ? FormatarDataHora(ANFe.Ide.dhCont) : QStringLiteral(" ");
      const QString motivo = ANFe.Ide.xJust.isEmpty() ? QStringLiteral(" ") : ANFe.Ide.xJust;
      return QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO "
                            "BRASIL;DATA/HORA INÍCIO: ") +
             inicio + QStringLiteral(";MOTIVO CONTINGÊNCIA: ") + motivo + QLatin1Char(';');
    }
    case teNormal: break;
  }
  return QString();
}

// ---------------------------------------------------------------------------
// TVOZaNFeDANFCEClass

TVOZaNFeDANFCEClass::TVOZaNFeDANFCEClass(QObject* AOwner) : TVOZaDFeDANFeReport(AOwner) {}

QString TVOZaNFeDANFCEClass::ManterDescricaoPagamentos(const pcnNFe::TpagCollectionItem& aPagto) const {
  QString bandeira, autorizacao;
  // Brand and authorization are filled only for credit or debit cards paid through integrated
  // equipment. For other payments both stay empty, even if the note carries values in those
  // fields.
  if ((aPagto.tPag == fpCartaoCredito || aPagto.tPag == fpCartaoDebito) && aPagto.tpIntegra == tiPagIntegrado) {
    bandeira = BandeiraCartaoToDescricao(aPagto.tBand);
    autorizacao = QStringLiteral("- Aut: ") + aPagto.cAut;
  }
  QString r;
  if (DescricaoPagamentos.Contem(icaTipo)) r += FormaPagamentoToDescricao(aPagto.tPag) + QLatin1Char(' ');
  // The blank is added even when the brand is empty, which is where the second blank of a cash
  // line comes from. The authorization is not in the default selection, so a layout must include
  // icaAutorizacao to print it.
  if (DescricaoPagamentos.Contem(icaBandeira)) r += bandeira + QLatin1Char(' ');
  if (DescricaoPagamentos.Contem(icaAutorizacao)) r += autorizacao;
  return r;
}
