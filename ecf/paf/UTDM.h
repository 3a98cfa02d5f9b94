#pragma once
// TTDM: a fiscal printer's memory file in the layout of Ato COTEPE/ICMS
// 17/04 read into objects, one class per record type (E01 to E22), the
// records of a day linked under the Z reduction (E12) that closed them:
// partial, non-fiscal and payment totals by CRZ, coupons (E14) and vouchers
// (E19) by the first reduction whose COO is above theirs, items and payments
// under their coupon or voucher.  Children without a parent, lines of
// unknown type and types not written exactly ("E01".."E22") are skipped.
//
// Fields: texts trimmed; integers 0 when not a number; amounts with two
// implied decimals (Currency); dates "yyyymmdd" and times "hhnnss", blank
// giving null, a field cut short or not a date raising (nothing returned).

#include "voza/base/Currency.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

// An owning list of records.
template <class T>
class TListaTdm : public TVOZaObjectList<T> {
 public:
  TListaTdm() : TVOZaObjectList<T>(true) {}
  void RemoveAll() {
    while (this->Count() > 0) this->Delete(0);
  }
  // The first record whose COO is that number (coupons and vouchers).
  T* Find(int coo) const {
    for (int i = 0; i < this->Count(); ++i)
      if (this->Items(i)->COO == coo) return this->Items(i);
    return nullptr;
  }
};

struct TTdmRegistro {
  QString Tipo;
  QString NumeroFabricacao;
  QString MFAdicional;
  QString Modelo;
};

struct TTdmE01 : TTdmRegistro {
  QString TipoECF, Marca, VersaoSB;
  QDate DataGravacaoSB;
  QTime HoraGravacaoSB;
  int NumeroSequencialECF = 0;
  QString CNPJUsuario, ComandoGeracao;
  int CRZInicial = 0, CRZFinal = 0;
  QDate DataInicial, DataFinal;
  QString VersaoBiblioteca, VersaoAtoCOTEPE;
  void Clear() { *this = TTdmE01(); }
  void LerLinha(const QString& linha);
};

struct TTdmE02 : TTdmRegistro {
  QString CNPJ, InscricaoEstadual, NomeContribuinte, Endereco;
  QDate DataCadastro;
  QTime HoraCadastro;
  int CRO = 0;
  Currency GT;
  int NumeroUsuario = 0;
  void Clear() { *this = TTdmE02(); }
  void LerLinha(const QString& linha);
};

struct TTdmE03 : TTdmRegistro {
  int NumeroPrestador = 0;
  QDate DataCadastro;
  QTime HoraCadastro;
  QString CNPJ, InscricaoEstadual;
  Currency SomatorioVendaBrutaDiaria;
  void LerLinha(const QString& linha);
};

struct TTdmE04 : TTdmRegistro {
  int NumeroUsuario = 0;
  QDate DataCadastro;
  QTime HoraCadastro;
  QString CNPJ, InscricaoEstadual;
  int CRO = 0;
  Currency GT;
  void LerLinha(const QString& linha);
};

struct TTdmE05 : TTdmRegistro {
  QString CNPJ;
  QDate DataGravacao;
  QTime HoraGravacao;
  QString C0, C1, C2, C3, C4, C5, C6, C7, C8, C9;
  void LerLinha(const QString& linha);
};

struct TTdmE06 : TTdmRegistro {
  QString CNPJ;
  QDate DataGravacao;
  QTime HoraGravacao;
  QString SimboloMoeda;
  void LerLinha(const QString& linha);
};

struct TTdmE07 : TTdmRegistro {
  QString VersaoSB;
  QDate DataGravacao;
  void LerLinha(const QString& linha);
};

struct TTdmE08 : TTdmRegistro {
  QString CNPJUsuario, NumeroSerieMFD;
  void LerLinha(const QString& linha);
};

struct TTdmE09 : TTdmRegistro {
  int CRO = 0;
  QDate DataGravacao;
  QTime HoraGravacao;
  QString IndicadorPerdaDadosMT, TipoIntervencao;
  int CRZ = 0, COO = 0;
  void LerLinha(const QString& linha);
};

struct TTdmE10 : TTdmRegistro {
  int CFD = 0;
  QDate DataEmissao;
  int COOInicial = 0, COOFinal = 0;
  QString CNPJUsuario;
  void LerLinha(const QString& linha);
};

struct TTdmE11 : TTdmRegistro {
  int CRZ = 0, CRO = 0, COO = 0, GNF = 0, CCF = 0, CVC = 0, CBP = 0, GRG = 0, CMV = 0, CFD = 0;
  Currency GT;
  QDate DataCaptura;
  QTime HoraCaptura;
  void Clear() { *this = TTdmE11(); }
  void LerLinha(const QString& linha);
};

struct TTdmE13 : TTdmRegistro {
  int NumeroUsuario = 0, CRZ = 0;
  QString TotalizadorParcial;
  Currency ValorAcumulado;
  void LerLinha(const QString& linha);
};

struct TTdmE15 : TTdmRegistro {
  int NumeroUsuario = 0, COO = 0, ContDocEmitEmitido = 0, NumeroItem = 0;
  QString CodigoProdutoOuServico, Descricao;
  Currency Quantidade;
  QString Unidade;
  Currency ValorUnitario, DescontoSobreItem, AcrescimoSobreItem, ValorTotalLiquido;
  QString TotalizadorParcial, IndicadorCancelamento;
  Currency QuantidadeCancelada, ValorCancelado, CancelamentoAcrescimoNoItem;
  QString IAT;
  int CasasDecimaisQuantidade = 0, CasasDecimaisValorUnitario = 0;
  void LerLinha(const QString& linha);
};

struct TTdmE21 : TTdmRegistro {
  int NumeroUsuario = 0, COO = 0, CCF = 0, GNF = 0;
  QString MeioPagamento;
  Currency ValorPago;
  QString IndicadorEstorno;
  Currency ValorEstornado;
  void LerLinha(const QString& linha);
};

using TListaTdmE15 = TListaTdm<TTdmE15>;
using TListaTdmE21 = TListaTdm<TTdmE21>;

// Fields shared by the coupon (E14) and the voucher (E19).
struct TTdmDocumento : TTdmRegistro {
  int NumeroUsuario = 0, COO = 0;
  QDate DataInicioEmissao;
  Currency SubtotalDocumento, DescontoSobreSubtotal;
  QString IndicadorTipoDescontoSobreSubtotal;
  Currency AcrescimoSobreSubtotal;
  QString IndicadorTipoAcrescimoSobreSubtotal;
  Currency ValorTotalLiquido;
  QString IndicadorCancelamento;
  Currency CancelamentoAcrescimoNoSubtotal;
  QString NomeAdquirente, CPFCNPJAdquirente;
};

struct TTdmE14 : TTdmDocumento {
  int ContDocEmitEmitido = 0;
  QString OrdemAplicacaoDescontoAcrescimo, InformacoesSuplementares, InformacoesComplementares,
      AssinaturaDigitalBase64;
  TListaTdmE15 LstE15;
  TListaTdmE21 LstE21;
  void LerLinha(const QString& linha);
  // Over the items: unit price × quantity + increase, and the subtotal's increase.
  Currency GetTotalBruto() const;
  Currency GetTotalCancelado() const;
  Currency GetTotalDesconto() const;
  Currency GetTotalAcescimo() const;
};

struct TTdmE20 : TTdmRegistro {
  int NumeroUsuario = 0, COO = 0, GNF = 0, NumeroItem = 0;
  QString DenominacaoOperacao;
  Currency ValorOperacao, DescontoSobreItem, AcrescimoSobreItem, ValorTotalLiquido;
  QString IndicadorCancelamento;
  Currency CancelamentoAcrescimoNoItem;
  void LerLinha(const QString& linha);
};

struct TTdmE19 : TTdmDocumento {
  int GNF = 0;
  QString OrdemAplicacaoDescontoEAcrescimo;
  TListaTdm<TTdmE20> LstE20;
  TListaTdmE21 Lst21;
  void LerLinha(const QString& linha);
};

struct TTdmE16 : TTdmRegistro {
  int NumeroUsuario = 0, COO = 0, GNF = 0, GRG = 0, CDC = 0, CRZ = 0;
  QString Denominacao;
  QDate DataFinalEmissao;
  QTime HoraFinalEmissao;
  void LerLinha(const QString& linha);
};

struct TTdmE17 : TTdmRegistro {
  int NumeroUsuario = 0, CRZ = 0;
  QString TotalizadorNaoFiscal;
  Currency ValorAcumulado;
  void LerLinha(const QString& linha);
};

struct TTdmE18 : TTdmRegistro {
  int NumeroUsuario = 0, CRZ = 0;
  QString Descricao;
  Currency ValorAcumulado;
  void LerLinha(const QString& linha);
};

struct TTdmE12 : TTdmRegistro {
  int NumeroUsuario = 0, CRZ = 0, COO = 0, CRO = 0;
  QDate DataMovimento, DataEmissao;
  QTime HoraEmissao;
  Currency VendaBrutaDiaria;
  QString IncidenciaDescontoISSQN;
  TListaTdm<TTdmE13> LstE13;
  TListaTdm<TTdmE14> LstE14;
  TListaTdm<TTdmE17> LstE17;
  TListaTdm<TTdmE18> LstE18;
  TListaTdm<TTdmE19> LstE19;
  void LerLinha(const QString& linha);
};

struct TTdmE22 {
  QString Tipo, NumeroFabricacao, Modelo;
  int ContadorCTM = 0;
  QDate DataGravacao;
  void Clear() { *this = TTdmE22(); }
  void LerLinha(const QString& linha);
};

class TListaTdmE12 : public TListaTdm<TTdmE12> {
 public:
  TTdmE12* Find(int crz) const;
  // The first reduction whose COO is above coo: the one that closed it.
  TTdmE12* GetRZByCOO(int coo) const;
};

class TTDM {
 public:
  // Reads the whole file; "Arquivo não encontrado" when it does not exist.
  explicit TTDM(const QString& fileName);
  TTDM(const TTDM&) = delete;
  TTDM& operator=(const TTDM&) = delete;

  void Clear();
  QDate GetDataInicial() const;
  QDate getDataFinal() const;

  TTdmE01 E01;
  TTdmE02 E02;
  TListaTdm<TTdmE03> LstE03;
  TListaTdm<TTdmE04> LstE04;
  TListaTdm<TTdmE05> LstE05;
  TListaTdm<TTdmE06> LstE06;
  TListaTdm<TTdmE07> LstE07;
  TListaTdm<TTdmE08> LstE08;
  TListaTdm<TTdmE09> LstE09;
  TListaTdm<TTdmE10> LstE10;
  TTdmE11 E11;
  TListaTdmE12 LstE12;
  TListaTdm<TTdmE16> LstE16;
  TTdmE22 E22;
};
