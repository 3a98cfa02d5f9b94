#pragma once
// TVURaDORDadosRZ: the counters and totals of a Z reduction in one piece,
// rendered as the INI text that the component hands on with the reduction.
// "Unknown" is -1 for counters and money, a null date, an empty text; only
// known values are written.

#include "ecf/UVURaDOR.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

class TVURaDORDadosRZ {
 public:
  TVURaDORDadosRZ() { Clear(); }

  QDateTime DataDaImpressora, DataHoraEmissao;
  const QDateTime& DataDoMovimento() const { return fDataDoMovimento; }
  void SetDataDoMovimento(const QDateTime& AValue);  // keeps the date only
  QString NumeroDeSerie, NumeroDeSerieMFD, NumeroDoECF, NumeroDaLoja, NumeroCOOInicial;
  int COO, GNF, CRO, CRZ, CCF, CFD, CDC, NCN, GRG, GNFC, CCDC, CFC;
  double ValorGrandeTotal, ValorVendaBruta, VendaLiquida, CancelamentoICMS, DescontoICMS, AcrescimoICMS,
      CancelamentoISSQN, DescontoISSQN, AcrescimoISSQN, CancelamentoOPNF, DescontoOPNF, AcrescimoOPNF, TotalICMS,
      TotalISSQN, SubstituicaoTributariaICMS, IsentoICMS, NaoTributadoICMS, SubstituicaoTributariaISSQN, IsentoISSQN,
      NaoTributadoISSQN, TotalOperacaoNaoFiscal, TotalTroco;

  const QList<TVURaDORAliquota>& TodasAliquotas() const { return fTodasAliquotas; }
  QList<TVURaDORAliquota> ICMS() const;
  QList<TVURaDORAliquota> ISSQN() const;
  QList<TVURaDORComprovanteNaoFiscal> TotalizadoresNaoFiscais;
  QList<TVURaDORRelatorioGerencial> RelatorioGerencial;
  QList<TVURaDORFormaPagamento> MeiosDePagamento;

  void Clear();
  void AdicionaAliquota(const TVURaDORAliquota& AAliquota);
  // Fills the totals still unknown from the others.
  void CalculaValoresVirtuais();
  QString MontaDadosReducaoZ() const;

 private:
  QDateTime fDataDoMovimento;
  QList<TVURaDORAliquota> fTodasAliquotas;
};
