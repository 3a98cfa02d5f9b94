#pragma once
// TVOZaRFD: the daily RFD file of a fiscal printer without tape memory, in
// the record layout of CAT 52 / Ato COTEPE.  Attached to a fiscal printer
// component, it keeps the open coupon in "cupom.ini" and appends the finished
// records (coupons, items, other documents, payments) to four record files
// whose lines carry a checksum; the Z reduction (or a change of the printer's
// movement date) builds the day's file from them, signed with its EAD line.
//
// Files live below DirRFD: "rfdid.ini" (maker and model names), then one
// folder per printer named from its serial number's letters and digits, with
// "VOZaRFD.ini", the "log" folder of the day's records and one folder per
// month with the Z data and the RFD files.  Whole files are written through
// an atomic write, so a failure leaves the previous content.

#include "ecf/VOZaEAD.h"
#include "ecf/voza/VURaDOR.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

TARV_DECLARE_EXCEPTION(EVOZaRFD, Exception)
TARV_DECLARE_EXCEPTION(EVOZaRFDDirInvalido, EVOZaRFD)
TARV_DECLARE_EXCEPTION(EVOZaRFDSH_Invalido, EVOZaRFD)
TARV_DECLARE_EXCEPTION(EVOZaRFDINIIncompleto, EVOZaRFD)

struct TVOZaRFDItemCupom {
  QString Descricao, Codigo, Aliquota, Unidade;
  double ValorUnitario = 0, Qtd = 0, Desconto = 0, Acrescimo = 0;
  QChar Cancelado = QLatin1Char('N');
};
struct TVOZaRFDPagamentoCupom {
  QString Descricao;
  double ValorPago = 0;
};
// The coupon being recorded.
struct TVOZaRFDCupom {
  int CCF = 0, COO = 0;
  double SubTotal = 0, Desconto = 0, Acrescimo = 0, TotalLiquido = 0;
  QDateTime DataEmissao;
  QChar TipoDesconto = QLatin1Char('V'), TipoAcrescimo = QLatin1Char('V'), OrdemDA = QLatin1Char('D'),
        Cancelado = QLatin1Char('N');
  QString NomeConsumidor, DoctoConsumidor;
  QList<TVOZaRFDItemCupom> Itens;
  QList<TVOZaRFDPagamentoCupom> Pagamentos;
  void Clear() { *this = TVOZaRFDCupom(); }
};

class TVOZaRFD : public IVURaDORRFD {
 public:
  TVOZaRFD();
  ~TVOZaRFD() override;

  // ---- Link ----
  TVURaDORComponente* ECF() const { return fsECF; }
  // Links both ways (the component's RFD becomes this writer).
  void SetECF(TVURaDORComponente* AValue);

  // ---- Folders and files ----
  QString DirRFD();
  void SetDirRFD(const QString& AValue);
  const QString& DirECF() const { return fsDirECF; }
  QString DirECFLog() const;
  QString DirECFMes() const;
  QString ArqINI() const;
  QString ArqRFDID();
  QString ArqReducaoZ() const;
  QString ArqRFD() const { return NomeArqRFD(fsDiaMov); }
  QString NomeArqRFD(const QDateTime& DtMov) const;

  // ---- Identification ----
  QString SH_Linha1, SH_Linha2, SH_IE, SH_IM, SH_COO, SH_NumeroAplicativo, SH_VersaoAplicativo;
  void SetSH_RazaoSocial(const QString& v) { SH_RazaoSocial = v.left(40); }
  void SetSH_NomeAplicativo(const QString& v) { SH_NomeAplicativo = v.left(40); }
  void SetSH_CNPJ(const QString& v);
  QString SH_RazaoSocial, SH_NomeAplicativo, SH_CNPJ;
  QString AtoCotepe = QStringLiteral("PC5207 01.00.00");
  int ECF_CROAtual = 0;
  QString ECF_RFDID;
  QDateTime ECF_DataHoraSwBasico;
  QString CONT_RazaoSocial, CONT_CNPJ, CONT_IE, CONT_Endereco;
  void SetCONT_CNPJ(const QString& v);
  int CONT_NumUsuario = -1;
  double CONT_GTCadastro = -1;
  int CONT_CROCadastro = -1;
  QDateTime CONT_DataHoraCadastro;
  const QDateTime& DiaMov() const { return fsDiaMov; }
  bool fsIgnoraEcfMfd = true;

  std::function<void(const QString& Arquivo)> OnCalcEAD;
  std::function<void(const QString& Linha, QString& Hash)> OnCalcHashLog;
  std::function<void(QString& Chave)> OnGetKeyHashLog;
  // The private key of the own signer.
  TVOZaEAD::TVOZaEADGetChave& OnGetKeyRSA() { return fsEAD.OnGetChavePrivada; }

  // ---- IVURaDORRFD ----
  bool Ativo() const override { return fsAtivo; }
  bool IgnoraEcfMfd() const override { return fsIgnoraEcfMfd; }
  void Ativar() override;
  void Desativar() override;
  void VerificaParametros() override;
  void AbreCupom() override;
  void VendeItem(const QString& Codigo, const QString& Descricao, double Qtd, double ValorUnitario,
                 const QString& Unidade, double ValorDescAcres, const QString& Aliquota) override;
  void CancelaItemVendido(int NumItem) override;
  void SubTotalizaCupom(double DescontoAcrescimo) override;
  void EfetuaPagamento(const QString& DescricaoFormaPagto, double Valor) override;
  void FechaCupom() override;
  void CancelaCupom(int COO) override;
  void Documento(const QString& Denominacao) override;
  void ReducaoZ(const QByteArray& DadosReducaoZ) override;
  void ComponenteLiberado() override { fsECF = nullptr; }

  void LerINI();
  void GravarINI();
  QString AchaRFDID(const QString& RFDID);
  void CriarArqRFDID(const QString& NomeArq);
  // The checksum of a record line ("" when the host's event gives none).
  QString CalcHashLog(const QString& Linha);
  const TVOZaRFDCupom& Cupom() const { return fsCupom; }

 private:
  void CriarPasta(const QString& Pasta);
  void SetDiaMov(const QDateTime& AValue);
  void VerificaNovoDia();
  void NovoDiaSeVencido();
  QString ArqCupom() const;
  void LimparCupom();
  void SalvarCupom();
  void CarregarCupom();
  void DescarregaCupom();
  void GravarLinha(const QString& Arquivo, const QString& Linha);
  QString LinhaComHash(const QString& Linha);
  QString LinhaE14() const;
  QString LinhaE15(int Indice) const;
  QString LinhaE21(const TVOZaRFDPagamentoCupom& P, int COO, int CCF) const;
  void RecuperaReducaoZ();
  void GerarRFD();

  TVURaDORComponente* fsECF = nullptr;
  QString fsDirRFD, fsDirECF, fsNumSerie;
  QDateTime fsDiaMov;
  bool fsAtivo = false;
  TVOZaRFDCupom fsCupom;
  QList<QByteArray> fsIniItens;  // the written sections of the pending coupon's items
  TVOZaEAD fsEAD;
};
