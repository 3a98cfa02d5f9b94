#pragma once
// The NFS-e file exchange with the municipality: the job base that reports
// progress, the line records of the RPS batch, authorisation and return files
// with their value rules and text forms, and the lists that own them.
//
// Every record keeps each value as the text that goes into the file; the
// properties convert on the way in and out and reject what breaks the layout
// with an Exception carrying the user's message (the field stays unchanged).
// A CR, LF or "|" inside a value becomes a blank, so a value never shifts the
// fields of its line nor adds a line.

#include "core/uDTL.h"
#include "voza/base/Currency.h"
#include "voza/base/Exception.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

enum class TRegimeTributacao {
  rtSem = 0, rtNormal = 1, rtSimplesNacional = 2, rtImuneIsento = 3, rtTrimestral = 4, rtEstimativa = 5,
  rtNaoIncidente = 6, rtMEI = 7
};
enum class TTributacao { tSem = 0, tNoMunicipio = 1, tForaMunicipio = 2 };
enum class TTipoProcessamento { tpHomologacao = 0, tpProducao = 1 };
enum class TStatusServico { snfSem = 0, snfNorma = 1, snfCancelada = 2 };

// The letters of TTipoProcessamento ("H", "P").
QString TipoProcessamentoParaTexto(TTipoProcessamento t);
TTipoProcessamento TextoParaTipoProcessamento(const QString& s);

// Where a job shows its progress: a text line and a bar, both optional.  The
// screen puts its label and bar behind these; without them nothing is shown.
class INfseRotulo {
 public:
  virtual ~INfseRotulo() = default;
  virtual void MostrarTexto(const QString& texto) = 0;
};
class INfseBarra {
 public:
  virtual ~INfseBarra() = default;
  virtual void Iniciar(int minimo, int maximo, int posicao) = 0;
  virtual void Avancar() = 0;
};

// The base of every NFS-e file job: the label and the bar are not owned.
class AArquivosNFSe {
 public:
  virtual ~AArquivosNFSe() = default;
  void SetDisplayLabel(INfseRotulo* rotulo) { fDisplayLabel = rotulo; }
  void SetProgressBar(INfseBarra* barra) { fProgressBar = barra; }
  void IniciarProgresso(int minimo, int maximo, int posicao);
  // The text on the label; without a label and with mostrarCaixa, in a box
  // titled "NFSe".
  void Informar(const QString& texto, bool mostrarCaixa = false);
  void PassoProgresso();

 protected:
  INfseRotulo* fDisplayLabel = nullptr;
  INfseBarra* fProgressBar = nullptr;
};

// The service taker.
class TTomadorDTL {
 public:
  const QString& Bairro() const { return fTBai; }
  const QString& CEP() const { return fTCep; }
  const QString& Cidade() const { return fTCid; }
  const QString& CpfCnpj() const { return fTCpfCnpj; }
  const QString& Complemento() const { return fTCpl; }
  const QString& EMail() const { return fTEml; }
  const QString& InscricaoMuni() const { return fTIns; }
  const QString& Logradouro() const { return fTLog; }
  const QString& Nome() const { return fTNom; }
  const QString& Numero() const { return fTNum; }
  const QString& Telefone() const { return fTTel; }
  const QString& UF() const { return fTUf; }
  void SetBairro(const QString& v);
  void SetCEP(const QString& v);
  void SetCidade(const QString& v);
  void SetCpfCnpj(const QString& v);
  void SetComplemento(const QString& v);
  void SetEMail(const QString& v);
  void SetInscricaoMuni(const QString& v);
  void SetLogradouro(const QString& v);
  void SetNome(const QString& v);
  void SetNumero(const QString& v);
  void SetTelefone(const QString& v);
  void SetUF(const QString& v);

 private:
  QString fTBai, fTCep, fTCid, fTCpfCnpj, fTCpl, fTEml, fTIns, fTLog, fTNom, fTNum, fTTel, fTUf;
};

// One RPS or NFS-e line.
class ANfseDTL {
 public:
  ANfseDTL() : fTomador(std::make_unique<TTomadorDTL>()) {}
  virtual ~ANfseDTL() = default;
  virtual QString ToString() const = 0;
  TTomadorDTL& Tomador() { return *fTomador; }
  const TTomadorDTL& Tomador() const { return *fTomador; }

  QString CNAE() const { return fCnae; }
  void SetCNAE(const QString& v);
  QString NFSeCodVer() const { return fNfseCodVer; }
  void SetNFSeCodVer(const QString& v);
  Currency COFINS() const;
  void SetCOFINS(Currency v);
  Currency CSLL() const;
  void SetCSLL(Currency v);
  QDate DataEmissao() const;
  void SetDataEmissao(const QDate& v);
  Currency Deducoes() const;
  void SetDeducoes(Currency v);
  Currency DescontoCondicional() const;
  void SetDescontoCondicional(Currency v);
  Currency DescontoIncondicional() const;
  void SetDescontoIncondicional(Currency v);
  Currency IRRF() const;
  void SetIRRF(Currency v);
  bool ISSRetido() const;
  void SetISSRetido(bool v);
  QString Cidade() const { return fLprCId; }
  void SetCidade(const QString& v);
  QString Logradouro() const { return fLprEnd; }
  void SetLogradouro(const QString& v);
  QString CodigoUF() const { return fLprUf; }
  void SetCodigoUF(const QString& v);
  QString MotivoCancelamento() const { return fMotCan; }
  void SetMotivoCancelamento(const QString& v);
  TTributacao NaturezaOperacao() const;
  void SetNaturezaOperacao(TTributacao v);
  bool SimplesNacional() const;
  void SetSimplesNacional(bool v);
  QString Observacao() const { return fObs; }
  void SetObservacao(const QString& v);
  Currency OutrasRetencoes() const;
  void SetOutrasRetencoes(Currency v);
  Currency PIS() const;
  void SetPIS(Currency v);
  TRegimeTributacao RegimeTributacao() const;
  void SetRegimeTributacao(TRegimeTributacao v);
  int RPSNumero() const;
  void SetRPSNumero(int v);
  QString ServicoCodigo() const { return fSrvCod; }
  void SetServicoCodigo(const QString& v);
  QString Descricao() const { return fSrvDsc; }
  void SetDescricao(const QString& v);
  int Quantidade() const;
  void SetQuantidade(int v);
  Currency ValorUnitario() const;
  void SetValorUnitario(Currency v);

 protected:
  // Money getters of the return file also read "," as the decimal separator.
  virtual Currency LerMoeda(const QString& texto) const;

  QString fCnae, fNfseCodVer, fCofins, fCsll, fDtEmissao, fDed, fDscCon, fDscInc, fIrrf, fIssRet, fLprCId, fLprEnd,
      fLprUf, fMotCan, fObs, fNOp, fOptSN, fOtRet, fPis, fRegTrib, fRpsNum, fSrvCod, fSrvDsc, fSrvQtd, fSrvVun;
  std::unique_ptr<TTomadorDTL> fTomador;
};

// One RPS of the batch: the "N" line, or the "C" line when cancelled.
class TRpsDTL : public ANfseDTL {
 public:
  QString ToString() const override;
  Currency AliquotaSN() const;
  void SetAliquotaSN(Currency v);
  bool InsentivoCultural() const;
  void SetInsentivoCultural(bool v);
  Currency INSS() const;
  void SetINSS(Currency v);
  bool Cancelado = false;

 private:
  QString fAliqSN, fIctCult, fInss;
};

// The header "A" of the batch.
class TEnvioDTL {
 public:
  QString ToString() const;
  QString Versao() const { return fVersao; }
  void SetVersao(const QString& v);
  QDate DataInicio() const;
  void SetDataInicio(const QDate& v);
  QDate DataFim() const;
  void SetDataFim(const QDate& v);
  int Quantidade() const;
  void SetQuantidade(int v);
  TTipoProcessamento Processamento() const { return TextoParaTipoProcessamento(fTipoProc); }
  void SetProcessamento(TTipoProcessamento v) { fTipoProc = TipoProcessamentoParaTexto(v); }

 private:
  QString fVersao, fDtaFim, fDtaIni, fQtdeRps, fTipoProc;
};

// The header of the authorisation file.
class TAutorizacaoDTL {
 public:
  static constexpr int QtdeCampos = 6;
  void LerLinha(const QString& linha);
  QString Versao() const { return fVersao; }
  void SetVersao(const QString& v);
  QString Protocolo() const { return fProtocolo; }
  void SetProtocolo(const QString& v);
  QString Data() const { return fData; }
  void SetData(const QDate& v);
  int RpsInicial() const;
  void SetRpsInicial(int v);
  int Quantidade() const;
  void SetQuantidade(int v);

 private:
  QString fVersao, fProtocolo, fNumIni, fQtdeRps, fData;
};

// One authorised RPS number with its verification code.
class TRegistroDTL {
 public:
  static constexpr int QtdeCampos = 3;
  void LerLinha(const QString& linha);
  int RpsNum() const;
  void SetRpsNum(int v);
  QString RpsCodVer() const { return fRpsCodVer; }
  void SetRpsCodVer(const QString& v);

 private:
  QString fRpsNum, fRpsCodVer;
};

// The header of the return file.
class TRecebimentoDTL {
 public:
  static constexpr int QtdeCampos = 4;
  void LerLinha(const QString& linha);
  QString Versao() const { return fVersao; }
  void SetVersao(const QString& v);
  int NfseInicial() const;
  void SetNfseInicial(int v);
  int Quantidade() const;
  void SetQuantidade(int v);

 private:
  QString fVersao, fNfseIni, fQtdeNfse;
};

// One NFS-e of the return file.
class TNfseDTL : public ANfseDTL {
 public:
  static constexpr int QtdeCampos = 50;
  void LerLinha(const QString& linha);
  QString ToString() const override;
  Currency Aliquota() const;
  void SetAliquota(Currency v);
  Currency BaseCalculo() const;
  void SetBaseCalculo(Currency v);
  QDate DataCancelamento() const;
  void SetDataCancelamento(const QDate& v);
  Currency ISS() const;
  void SetISS(Currency v);
  QString Competencia() const { return fNfseComp; }
  void SetCompetencia(const QString& v);
  int NFSeNumero() const;
  void SetNFSeNumero(int v);
  int Serie() const;
  void SetSerie(int v);
  Currency RetencoesFederais() const;
  void SetRetencoesFederais(Currency v);
  Currency TotalServico() const;
  void SetTotalServico(Currency v);
  TStatusServico Status() const;
  void SetStatus(TStatusServico v);
  Currency ValorLiquido() const;
  void SetValorLiquido(Currency v);

 protected:
  Currency LerMoeda(const QString& texto) const override;

 private:
  QString fAliq, fBasCalc, fDtaClm, fIss, fMtvClm, fNfseComp, fNfseDta, fNfseNum, fNfseSer, fRetFed, fSrvVtl, fStatus,
      fValLiq;
};

// A list that owns its records.
template <class T>
class TListaNfse {
 public:
  int Add(std::unique_ptr<T> registro) {
    fItens.push_back(std::move(registro));
    return int(fItens.size()) - 1;
  }
  T* GetObject(int indice) const { return fItens.at(std::size_t(indice)).get(); }
  void SetObject(int indice, std::unique_ptr<T> registro) { fItens.at(std::size_t(indice)) = std::move(registro); }
  int Count() const { return int(fItens.size()); }

 private:
  std::vector<std::unique_ptr<T>> fItens;
};
using TListaRPS = TListaNfse<TRpsDTL>;
using TListaRegistro = TListaNfse<TRegistroDTL>;
using TListaNFSe = TListaNfse<TNfseDTL>;

// The lines of a file from the municipality: UTF-8 or UTF-16 by its
// byte-order mark, else Windows-1252.  A missing file raises
// "O arquivo "<path>" não foi encontrado.".
QStringList LerLinhasArquivoNfse(const QString& arquivo);
