#pragma once
// The layouts of the slip printer, one report each: LayoutBoleto (the
// standard slip: payer's receipt above the compensation form, for lPadrao,
// lFatura and the delivery-receipt variants), BoletoCarne, BoletoReciboTopo
// and LayoutFaturaDetal.  Positions are in units of 1/96 inch from each
// band's top-left corner.  One form lives for one Imprimir; the reports'
// data and before-print events select the title each band is filled from.

#include "reports/URelatorio.h"

#include <QtCore/QStringList>

#include <functional>

class TVOZaBoletoFCFortes;
class TVOZaTitulo;

// The bank number box: the code in three digits, "-", the check digit
// ("X" for 10 or more).
QString CampoNumeroBanco(int Numero, int Digito);

// The top receipt's portfolio box: the portfolio, and for bank 1 a
// modality that is not blank as "/" and its integer value.
QString CampoCarteiraReciboTopo(int NumeroBanco, const QString& Carteira, const QString& Modalidade);
// The top receipt's beneficiary address: size 12 (9 points), 11 (8 points)
// from 74 characters on.
double TamanhoEnderecoReciboTopo(const QString& Endereco);

// The payment book's instalment: three digits (a longer number keeps its
// first three) and " /".
QString CampoParcela(int Parcela);

class TVOZaBoletoFCFortesFr {
 public:
  // FormCreate: the owning printer, the lists and the bands shown by LayOut.
  explicit TVOZaBoletoFCFortesFr(TVOZaBoletoFCFortes* AOwner);
  ~TVOZaBoletoFCFortesFr();
  TVOZaBoletoFCFortesFr(const TVOZaBoletoFCFortesFr&) = delete;
  TVOZaBoletoFCFortesFr& operator=(const TVOZaBoletoFCFortesFr&) = delete;

  TVOZaBoletoFCFortes* BoletoFC() const { return fBoletoFC; }
  int Indice() const { return fIndice; }
  TVOZaTitulo* Titulo() const;

  TRelatorio LayoutBoleto, BoletoCarne, BoletoReciboTopo, LayoutFaturaDetal;
  // The instruction lines of the title being drawn.
  QStringList MensagemPadrao;
  QStringList Detalhamento;

  // The bands of LayoutBoleto, in printing order.
  TBanda* rlbndComprovanteEntrega2 = nullptr;
  TBanda* RLBand4 = nullptr;
  TBanda* RLBand1 = nullptr;
  TBanda* RLBand2 = nullptr;
  // The band of BoletoReciboTopo, and the one of BoletoCarne.
  TBanda* RLBand5 = nullptr;
  TBanda* RLBand3 = nullptr;
  // The bands of LayoutFaturaDetal, in printing order.
  TBanda* RLBandReciboPagDetal = nullptr;
  TBanda* RLBandDetalhamento = nullptr;
  TBanda* RLBand6 = nullptr;
  TBanda* RLBand8 = nullptr;
  TBanda* rlVerso = nullptr;

  // The report events of LayoutBoleto.
  int LayoutBoletoDataCount() const;
  // Selects record RecNo (from 1); true at the end of the data.
  bool LayoutBoletoDataRecord(int RecNo);
  void LayoutBoletoBeforePrint();

  // The report events of BoletoCarne, shared by BoletoReciboTopo.
  int BoletoCarneDataCount() const { return LayoutBoletoDataCount(); }
  bool BoletoCarneDataRecord(int RecNo) { return LayoutBoletoDataRecord(RecNo); }
  void BoletoCarneBeforePrint();

  void RLBand1BeforePrint(TBanda& Banda);
  void RLBand2BeforePrint(TBanda& Banda);
  void RLBand4BeforePrint(TBanda& Banda);
  void rlbndComprovanteEntrega2BeforePrint(TBanda& Banda);
  void RLBand5BeforePrint(TBanda& Banda);
  void RLBand3BeforePrint(TBanda& Banda);

  // The report events of LayoutFaturaDetal.
  int LayoutFaturaDetalDataCount() const { return LayoutBoletoDataCount(); }
  bool LayoutFaturaDetalDataRecord(int RecNo) { return LayoutBoletoDataRecord(RecNo); }
  void LayoutFaturaDetalBeforePrint();
  void RLBandReciboPagDetalBeforePrint(TBanda& Banda);
  void RLBandDetalhamentoBeforePrint(TBanda& Banda);
  void RLBand6BeforePrint(TBanda& Banda);
  void RLBand8BeforePrint(TBanda& Banda);
  // Fills the back page of the current title.
  void Verso();

  // The report LayOut draws on, its rows fed by its data events; null for
  // a layout this form does not hold.
  TRelatorio* RelatorioDoLayout();

 private:
  // Rule 8: the title's message lines and then the standard ones.
  void CarregarMensagemPadrao(const TVOZaTitulo& T);
  void MontarLayoutBoleto();
  void MontarComprovantesEntrega();
  void MontarReciboTopo();
  void MontarCarne();
  void MontarFaturaDetal();
  // Feeds the report one row per record the data events accept.
  void Alimentar(TRelatorio& Relatorio, const std::function<bool(int)>& DataRecord);

  TVOZaBoletoFCFortes* fBoletoFC;
  int fIndice = 0;
};
