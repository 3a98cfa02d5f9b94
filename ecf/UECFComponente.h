#pragma once
// The fiscal printers driven through the fiscal printer component (ecf/
// UVURaDOR.h): TUrano, TElgin, TSweda and TEpson.  One family: the same code
// with another component model, brand texts, error texts and national
// identification table (TMarcaComponente).
//
// The constructor takes a new component (CriarVURaDOR: it raises while the
// component is not registered), sets its model, the port "COM" + (ECF/porta
// + 1) and the serial settings of the ECF section, switches message
// processing off and connects; a printer that does not answer makes it fail
// with the component's message.
//
// Amounts cross as Currency and reach the component as floating point
// (Currency / 10000); floating point comes back rounded to Currency.
//
// Files go to CaminhoRelatorios under fixed names; a file is always made
// anew by the call (an older one is removed first) and an operation whose
// file the component did not write raises instead of answering its path.
// The mirror of the fiscal memory by dates, the MFD mirror and the Ato
// COTEPE MFD files are signed with the program's EAD.

#include "ecf/UInterfaceECF.h"
#include "ecf/UVURaDOR.h"

#include <QtCore/QHash>

#include <exception>
#include <functional>

// One row of a national identification table.
struct TIdentificacaoECF {
  const char* Codigo;
  const char* Modelo;
  const char* Versao;
};

// What tells the members of the family apart.
struct TMarcaComponente {
  TVURaDORModelo Modelo;
  const char* Marca;            // GetMarcaECF
  const char* Nome;             // GetNome
  const char* Prefixo;          // of the error texts ("Urano: ")
  const char* NaoImplementado;  // "Não Implementado para Urano."
  const char* PrefixoTDM;       // of the GerarTDM error ("Urano: ", "TElgin: ")
  bool ComEstado;               // the error texts carry the state's name
  bool EstadoMFDPorData;        // DownloadMFD by dates carries it too
  bool Epson;                   // model from SubModeloECF, whole; receipts compared in upper case
  const TIdentificacaoECF* Tabela;
  int LinhasTabela;
};

class TECFComponente : public TAbstractECF {
 public:
  explicit TECFComponente(const TMarcaComponente& AMarca);
  ~TECFComponente() override;

  // The state's name in the error texts ("estPagamento"); empty for another value.
  static QString NomeEstado(TVURaDOREstado AEstado);
  // The national identification code of the model and version in the table; empty when absent.
  static QString CodigoIdentificacao(const TIdentificacaoECF* Tabela, int Linhas, const QString& Modelo,
                                     const QString& Versao);

  QString ObtemRetorno(int indice, int tamanho) override;
  bool AbreCupomFiscal() override;
  bool AbreCCD(const QString& Pagamento, int QtdeParcelas, int COO, Currency ValorPagamento, const QString& CPF,
               const QString& Nome, const QString& Endereco) override;
  bool AbrirGaveta() override;
  bool CancelaCupomFiscal() override;
  bool Conectada() override;
  bool CupomFiscalAberto() override;
  bool DiaFiscalFechado() override;
  QString DownloadMFD(const QDate& dtInicio, const QDate& dtFim) override;
  QString DownloadMFD(int inicio, int fim) override;
  bool FinalizaCupom(Currency nAcrecimo, Currency nDesconto, const TListaFormaPgto& Pagamentos, const QString& Nome,
                     const QString& Endereco, const QString& CPF, const QString& Mensagem) override;
  bool FecharCCD() override;
  QString GerarAtoCotepePAF(const QDate& dtInicio, const QDate& dtFim) override;
  QString GerarAtoCotepePAF(int inicio, int fim) override;
  QString GerarTDM(const QDate& dtInicio, const QDate& dtFim) override;
  QString GerarTDM(int inicio, int fim) override;
  int GetCCF() override;
  int GetCDC() override;
  int GetCER(const QString& NomeRG, QChar Separador) override;
  QString GetChavePublica(const QString& arqChave) override;
  int GetCOOAtual() override;
  int GetCOOCuponCancelavel() override;
  int GetCRO() override;
  int GetCRZ() override;
  QDate GetDataAtualizacaoSB() override;
  QDate GetDataECF() override;
  QDate GetDataUltMovimento() override;
  QDateTime GetDataHoraECF() override;
  bool GetDescontoISS() override;
  QString GetExpoentePublico(const QString& arqChave) override;
  QStringList GetFormasPagamento() override;
  int GetGNF() override;
  int GetGRG() override;
  Currency GetGT() override;
  QTime GetHoraAtualizacaoSB() override;
  QTime GetHoraECF() override;
  QTime GetHoraUltMovimento() override;
  QString GetIdentificacao() override;
  QDate GetUltimaRZData() override;
  int GetUltimaRZCRO() override;
  int GetUltimaRZCRZ() override;
  int GetUltimaRZCOO() override;
  Currency GetUltimaRZGT() override;
  Currency GetUltimaRZGTInicial() override;
  QStringList GetUltimaRZTotalizadores(TQuery* zqAliquotas) override;
  QString GetLetraMFAuxiliar() override;
  QString GetMarcaECF() override;
  QString GetModeloECF() override;
  QString GetNome() override;
  int GetNumECF() override;
  QString GetNumFabricacao() override;
  QString GetNumOrdUsuario() override;
  QString GetTipoECF() override;
  Currency GetTotalCupom() override;
  Currency GetTotalLiquidoItem() override;
  QString GetVersaoFirmWare() override;
  QString GetVersaoSB() override;
  bool HorarioVerao() override;
  bool ImprimirCCD(const QString& Arquivo) override;
  bool Imprimir2ViaCCD() override;
  bool LancaItem(const QString& sCodigo, const QString& sDescricao, const QString& sTributacao, const QString& sUnd,
                 const QString& sArredTrunc, Currency nQuantidade, Currency nVrUnitario, Currency nVrAcrecimo,
                 Currency nVrDesconto) override;
  bool LeituraX() override;
  bool LeituraXPendente() override;
  QString LMFporCRZ(int CRZInicial, int CRZFinal, TGeracaoMF tpGeracao, TLeituraMF tpLeitura) override;
  QString LMFporData(const QDate& dtInicial, const QDate& dtFinal, TGeracaoMF tpGeracao,
                     TLeituraMF tpLeitura) override;
  bool PCCancItem(const QString& sItem) override;
  bool ReducaoZ() override;
  bool ReducaoZPendente() override;
  void Conecta() override;
  void Desconecta() override;
  void MudaHorarioVerao() override;
  void PreencheAliquotas(TQuery& dsTabela, const QString& campoCodigo, const QString& campoDescricao,
                         const QString& campoOrdem) override;
  void RelatorioGerencial(const QString& nome, const QStringList& texto) override;
  void Sangria(Currency valor, const QString& Operador, const QString& FormaPg) override;
  void Suprimento(Currency valor, const QString& Operador, const QString& FormaPg) override;
  bool GetMinasLegal() override;
  bool GetCupomMania() override;
  void SetMinasLegal(bool Ativa) override;
  void SetCupomMania(bool Ativa) override;

  std::unique_ptr<TVURaDOR> VURaDOR;

 protected:
  const TMarcaComponente& fMarca;

 private:
  // Prefix + texto, CR, the state's name and CR when the brand shows it
  // (and comEstado), then the caught message.
  [[noreturn]] void Falhar(const QString& texto, const std::exception& e, bool comEstado = true,
                           bool prefixo = true);
  [[noreturn]] void NaoImplementado();
  // The data of the last Z reduction, read afresh into stgl: "secao/chave" (lower case) -> value.
  QHash<QString, QString> LerDadosZ();
  QString Arquivo(const QString& nome) const { return CaminhoRelatorios + nome; }
  // The MFD mirror: the lines ler puts into stgl, saved and signed.
  QString EspelhoMFD(const std::function<void()>& ler);
  void MovimentoCaixa(bool sangria, Currency valor);
};

class TUrano : public TECFComponente {
 public:
  TUrano();
};
class TElgin : public TECFComponente {
 public:
  TElgin();
};
class TSweda : public TECFComponente {
 public:
  TSweda();
};
class TEpson : public TECFComponente {
 public:
  TEpson();
};
