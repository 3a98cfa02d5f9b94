#pragma once
// VOZaNFeDANFEClass: the bases of the NF-e printed documents.
//  - TVOZaDFeDANFeReport links a printed document to the NF-e component,
//    declares the print and PDF operations of the DANFE, of events and of
//    voidings, chooses the PDF sub-folders of a note and builds the texts
//    every NF-e layout shares (code and description of a product,
//    quantities, units, additional information, observations, names).
//  - TVOZaNFeDANFEClass, the base of the A4 DANFE: its settings and the
//    detail texts printed under a product (vehicles, medicines, arms, fuel,
//    traceability, approximate taxes, referenced documents, contingency).
//  - TVOZaNFeDANFCEClass, the base of the NFC-e receipt: its settings and
//    the text of a payment line.
// A layout never reads the document's fields for these texts itself: it
// asks the builders, so that every layout prints the same words.

#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/pcnNFe.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <initializer_list>

enum TpcnTributos : int { trbNenhum, trbNormal, trbSeparadamente };
enum TinfAdcProd : int { infNenhum, infDescricao, infSeparadamente };

enum TDetVeiculo : int {
  dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor, dv_CMT,
  dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod, dv_cCorDENATRAN,
  dv_lota, dv_tpRest
};
enum TDetMedicamento : int { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento : int { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel : int { dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE };
enum TDetRastro : int { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };
enum TDescricaoPagamento : int { icaTipo, icaBandeira, icaAutorizacao };

// A set of members of a small enumeration (member n at bit n).
template <class E>
class TConjuntoDANFE {
 public:
  constexpr TConjuntoDANFE() = default;
  constexpr TConjuntoDANFE(std::initializer_list<E> AItens) {
    for (E e : AItens) fBits |= Bit(e);
  }
  static constexpr TConjuntoDANFE Todos(int ACount) {
    TConjuntoDANFE c;
    c.fBits = ACount >= 32 ? ~quint32(0) : ((quint32(1) << ACount) - 1);
    return c;
  }
  constexpr bool Contem(E e) const { return (fBits & Bit(e)) != 0; }
  constexpr void Incluir(E e) { fBits |= Bit(e); }
  constexpr void Excluir(E e) { fBits &= ~Bit(e); }
  constexpr bool Vazio() const { return fBits == 0; }
  constexpr bool operator==(const TConjuntoDANFE&) const = default;

 private:
  static constexpr quint32 Bit(E e) { return quint32(1) << static_cast<int>(e); }
  quint32 fBits = 0;
};
using TDetVeiculos = TConjuntoDANFE<TDetVeiculo>;
using TDetMedicamentos = TConjuntoDANFE<TDetMedicamento>;
using TDetArmamentos = TConjuntoDANFE<TDetArmamento>;
using TDetCombustiveis = TConjuntoDANFE<TDetCombustivel>;
using TDetRastros = TConjuntoDANFE<TDetRastro>;
using TDescricaoPagamentos = TConjuntoDANFE<TDescricaoPagamento>;

class TVOZaDFeDANFeReport : public TVOZaNFeDANFE {
 public:
  explicit TVOZaDFeDANFeReport(QObject* AOwner = nullptr);
  ~TVOZaDFeDANFeReport() override;

  // The linked NF-e component; only a TVOZaNFe is accepted ("VOZaDANFE.NFE
  // deve ser do tipo TVOZaNFe").  Linking sets the component's DANFE to this
  // report and clears the old component's; a destroyed component unlinks
  // itself.
  QObject* VOZaNFe() const { return fVOZaNFe.data(); }
  TVOZaNFe* NFeComponente() const { return fVOZaNFe.data(); }
  void SetVOZaNFe(QObject* AValue);

  virtual void SetTipoDANFE(TpcnTipoImpressao AValue) { TipoDANFE = AValue; }
  bool QuebraLinhaEmDetalhamentos = true;
  bool ImprimeTotalLiquido = true;
  TpcnTributos ImprimeTributos = trbNormal;
  bool ExibeTotalTributosItem = false;
  TinfAdcProd ExibeInforAdicProduto = infDescricao;
  bool ImprimeCodigoEan = false;
  bool ImprimeNomeFantasia = false;
  bool ImprimeEmUmaLinha = false;

  // Set by the caller before printing.
  QString Protocolo;
  bool Cancelada = false;
  Currency vTribFed, vTribEst, vTribMun;
  QString FonteTributos, ChaveTributos;

  // The PDF sub-folders of the first note of the linked component.
  QString AplicarSeparadorPathPDF(const QString& aPath) const override;

  // Each takes one note, or null for every note of the linked component.
  // The base versions raise "<operation> não implementado em: <class>".
  void ImprimirDANFE(TNFe* NFE = nullptr) override;
  // Sets Cancelada, prints ImprimirDANFE and clears Cancelada (also on error).
  void ImprimirDANFECancelado(TNFe* NFE = nullptr) override;
  void ImprimirDANFEResumido(TNFe* NFE = nullptr) override;
  void ImprimirDANFEPDF(TNFe* NFE = nullptr) override;
  void ImprimirDANFEResumidoPDF(TNFe* NFE = nullptr) override;
  virtual void ImprimirEVENTO(TNFe* NFE = nullptr);
  virtual void ImprimirEVENTOPDF(TNFe* NFE = nullptr);
  virtual void ImprimirINUTILIZACAO(TNFe* NFE = nullptr);
  virtual void ImprimirINUTILIZACAOPDF(TNFe* NFE = nullptr);

  // ---- text builders; "item" is a zero-based index into the note's items ----
  // CR LF when QuebraLinhaEmDetalhamentos, else " - ".
  virtual QString SeparadorDetalhamentos() const;
  virtual QString ManterCodigo(const QString& scEAN, const QString& scProd) const;
  virtual QString ManterNomeImpresso(const QString& sXNome, const QString& sXFant) const;
  virtual QString ManterUnidades(const QString& sUCom, const QString& sUTrib) const;
  virtual QString ManterQuantidades(double dQCom, double dQTrib = 0) const;
  virtual QString ManterValoresUnitarios(double dVCom, double dVTrib = 0) const;
  virtual QString ManterInfAdFisco(const TNFe& ANFe) const;
  virtual QString TrataDocumento(const QString& sCNPJCPF) const;
  virtual QString ManterinfAdProd(const TNFe& ANFe, int inItem) const;
  virtual QString ManterInfCompl(const TNFe& ANFe) const;
  virtual QString ManterInfContr(const TNFe& ANFe) const;
  virtual QString ManterObsFisco(const TNFe& ANFe) const;
  virtual QString ManterProcreferenciado(const TNFe& ANFe) const;
  virtual QString ManterVprod(double dVProd, double dvDesc) const;
  virtual QString ManterCst(TpcnCRT dCRT, TpcnCSOSNIcms dCSOSN, TpcnCSTIcms dCST) const;
  virtual QString ManterdvTotTrib(double dvTotTrib) const;
  // xProd followed by the (virtual) additional information; empty outside the note.
  QString ManterXProd(const TNFe& ANFe, int inItem) const;

 protected:
  // "<operation> não implementado em: <class name>".
  [[noreturn]] void NaoImplementado(const char* AOperacao) const;
  // The class name the not-implemented message gives.
  virtual QString NomeClasse() const { return QStringLiteral("TVOZaDFeDANFeReport"); }
  static bool ItemValido(const TNFe& ANFe, int inItem) { return inItem >= 0 && inItem < ANFe.Det.Count(); }

 private:
  QPointer<TVOZaNFe> fVOZaNFe;
};

class TVOZaNFeDANFEClass : public TVOZaDFeDANFeReport {
 public:
  explicit TVOZaNFeDANFEClass(QObject* AOwner = nullptr);

  bool FormularioContinuo = false;
  TImprimirUnidQtdeValor ImprimeValor = iuComercial;
  bool ImprimeDescPorPercentual = false;
  bool ImprimeDetalhamentoEspecifico = true;
  TPosRecibo PosCanhoto = prCabecalho;
  TPosReciboLayout PosCanhotoLayout = prlPadrao;
  bool ExibeResumoCanhoto = true;
  QString TextoResumoCanhoto;
  bool ExibeCampoFatura = true;
  bool ExibeDadosISSQN = false;
  bool ExibeDadosDocReferenciados = true;
  TDetVeiculos DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
  TDetMedicamentos DetMedicamentos = TDetMedicamentos::Todos(5);
  TDetArmamentos DetArmamentos = TDetArmamentos::Todos(4);
  TDetCombustiveis DetCombustiveis = TDetCombustiveis::Todos(8);
  TDetRastros DetRastros = TDetRastros::Todos(5);
  // Any value but ptPersonalizado also zeroes TributosPercentualPersonalizado.
  TpcnPercentualTributos TributosPercentual() const { return fTributosPercentual; }
  void SetTributosPercentual(TpcnPercentualTributos AValue);
  // Stored only while TributosPercentual is ptPersonalizado; 0 otherwise.
  double TributosPercentualPersonalizado() const { return fTributosPercentualPersonalizado; }
  void SetTributosPercentualPersonalizado(double AValue);

  // The base text, the approximate taxes and (ImprimeDetalhamentoEspecifico)
  // the vehicle, medicine, traceability, arm and fuel details.
  QString ManterinfAdProd(const TNFe& ANFe, int inItem) const override;
  virtual QString ManterVeiculos(const TNFe& ANFe, int inItem) const;
  virtual QString ManterMedicamentos(const TNFe& ANFe, int inItem) const;
  virtual QString ManterArma(const TNFe& ANFe, int inItem) const;
  virtual QString ManterCombustivel(const TNFe& ANFe, int inItem) const;
  virtual QString ManterRastro(const TNFe& ANFe, int inItem) const;
  virtual double ManterVDesc(Currency dvDesc, double dVUnCom, double dQCom) const;
  virtual QString ManterDocreferenciados(const TNFe& ANFe) const;
  virtual QString ManterContingencia(const TNFe& ANFe) const;
  virtual double ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const;
  virtual QString ManterValAprox(const TNFe& ANFe, int inItem) const;

 protected:
  QString NomeClasse() const override { return QStringLiteral("TVOZaNFeDANFEClass"); }

 private:
  TpcnPercentualTributos fTributosPercentual = ptValorProdutos;
  double fTributosPercentualPersonalizado = 0;
};

class TVOZaNFeDANFCEClass : public TVOZaDFeDANFeReport {
 public:
  explicit TVOZaNFeDANFCEClass(QObject* AOwner = nullptr);

  // Width of the receipt report in pixels at 96 per inch (302 is about 80 mm).
  int LarguraBobina = 302;
  bool ImprimeDescAcrescItem = true;
  bool ImprimeItens = true;
  bool ImprimeQRCodeLateral = false;
  bool ImprimeLogoLateral = false;
  TDescricaoPagamentos DescricaoPagamentos{icaTipo, icaBandeira};
  Currency vTroco;
  bool ViaConsumidor = false;

  // The wording of one payment line ("Dinheiro" and two blanks for cash).
  virtual QString ManterDescricaoPagamentos(const pcnNFe::TpagCollectionItem& aPagto) const;

 protected:
  QString NomeClasse() const override { return QStringLiteral("TVOZaNFeDANFCEClass"); }
};
