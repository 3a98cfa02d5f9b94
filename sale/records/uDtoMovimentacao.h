#pragma once
// TMovimentacao: a fiscal movement in memory (table movimentacao), the
// program's record of one fiscal or stock document: NF-e, NFC-e, CF-e,
// fiscal-printer coupon, paper consumer note, non-fiscal counter sale,
// purchase entry, transfer, adjustment or loss; with its lines (Itens) and
// the documents it refers to (LstNFRef).  The sale controller fills and saves
// it through its movement builder; the fiscal-document screens and the
// imports use the same record.
//
// Codes are held as the tables store them: TpNota (UConstantes'
// CodigosTipoNota), ModoMov (CodigosModoMov), StMov (SituacoesMovimentacao),
// FinNfe the purpose's ordinal.  The record owns both lists.

#include "sale/records/uDtoItensMovimentacao.h"
#include "sale/records/uDtoNotasReferenciadas.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <cstdint>
#include <memory>

// The header's fields: a plain copyable value (what Clear and Clone copy).
struct TCamposMovimentacao {
  QString Aidf;
  QString Bairro;
  Currency BcIcms;
  Currency BcIcmsSt;
  QString Cep;
  QString ChaveNfe;
  QString Cidade;
  QString CidadeTransp;
  QString Codcidade;
  QString CodPais;
  QString Complemento;
  QString CpfCnpj;
  QString DocProprio;
  QDate DtEmissao;
  QDate DtMovimentacao;
  QString Emial;  // e-mail (the column is spelled so)
  QString EnderecoTransp;
  QString Especie;
  QString EspecieVolumes;
  std::int32_t FinNfe = 0;
  QTime HrEmissao;
  QTime HrMovimentacao;
  std::int32_t IdAidf = 0;
  std::int64_t IdMovimentacao = 0;
  std::int32_t IdNatOp = 0;
  std::int32_t IdOperador = 0;
  std::int32_t IdPessoa = 0;
  std::int32_t IdTransportador = 0;
  std::int64_t IdVenda = 0;
  QString InfAdFisco;
  QString InfCpl;
  QString Logradouro;
  QString MarcaVolumes;
  std::int32_t ModFrete = 0;
  QString ModoMov;
  QString MotivoCancelamento;
  QString NomePessoa;
  std::int32_t NumCce = 0;
  QString NumeracaoVolumes;
  QString Numero;
  QString NumFabricacao;
  std::int32_t NumNf = 0;
  Currency PesoBruto;    // column pesoB
  Currency PesoLiquido;  // column pesoL
  QString PlacaveicTransp;
  std::int32_t QtdeVolumes = 0;
  QString RNTC;
  QString Rgie;
  QString Serie;
  QString SomaIcmsSt;
  QString StMov = QStringLiteral("M");
  QString Telefone;
  QString TextoCce;
  Currency TotalBruto;
  Currency TotalLiquido;
  QString TpNota = QStringLiteral("-");
  QString TpEmissao = QStringLiteral("1");
  Currency Troco;
  QString Uf;
  QString UfTransp;
  QString UfVeicTrans;
  QString Uuid;
  Currency ValAcrecimo;
  Currency ValCofins;
  Currency ValDesconto;
  Currency ValFrete;
  Currency ValIcms;
  Currency ValIcmsSt;
  Currency ValIpi;
  Currency ValII;
  Currency ValOutrasDespesas;
  Currency ValPis;
  Currency ValSeguro;
  QString nDI;
  QDate dDI;
  QString xLocDesemb;
  QString UFDesemb;
  QDate dDesemb;
  QString tpViaTransp;
  Currency vAFRMM;
  QString tpIntermedio;
  QString IdEcf;
  QString CCF;
};

class TMovimentacao : public TCamposMovimentacao {
 public:
  TMovimentacao() = default;
  TMovimentacao(const TMovimentacao&) = delete;
  TMovimentacao& operator=(const TMovimentacao&) = delete;

  // Texts empty, numbers, dates and times zero, except StMov "M", TpNota "-"
  // and TpEmissao "1"; ModoMov empty; both lists emptied.
  void Clear();
  // A new movement with every field copied and each line and reference cloned.
  std::unique_ptr<TMovimentacao> Clone() const;

  TListaNotasReferenciadas LstNFRef;
  TListaItemMovimentacao Itens;
};
