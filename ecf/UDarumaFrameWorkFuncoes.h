#pragma once
// TDaruma: the Daruma fiscal printer through the Daruma framework library
// (devices/uDarumaFrameWork.h), which the constructor loads (one reference,
// given back by the destructor) and every operation calls.
//
// Construction: the library is loaded ("Erro ao carregar a biblioteca
// Daruma32.dll" and why when it cannot be); a printer not connected makes
// the library look for its port and speed (a failure there ends the
// construction and gives the reference back); a connected printer gets the
// framework settings of the program's files folder, the Z-reduction bitmap
// wait, the application messages and the minimum description size (a
// failure in these writes is ignored).
//
// Every operation that can fail raises "Daruma: Erro em " + its label, CR,
// and the caught message; library return codes become the texts of
// TextoRetorno and TextoErroStatus (VerificarRetorno).  Status warnings 2, 4
// and 40 show an information box titled "Daruma" and never fail.
//
// The library writes its files into CaminhoRelatorios; each file operation
// removes an older file of its name first and raises when the library wrote
// none.  The key file handed to the library by path lives only during the
// call that needs it.

#include "ecf/UInterfaceECF.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <exception>
#include <functional>

class TDaruma : public TAbstractECF {
 public:
  TDaruma();
  ~TDaruma() override;

  // The text of a return code (0 and the negative codes); empty for others.
  static QString TextoRetorno(int codigo);
  // The text of an error of the last-command status; empty when it has none.
  static QString TextoErroStatus(int erro);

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


 private:
  // Returns, or raises the code's text; -12 reads the last command's status
  // (warnings shown, an error with a text raised).
  void VerificarRetorno(std::int32_t codigo);
  template <class F>
  auto Guarda(const char* rotulo, F&& corpo) -> decltype(corpo());
  // Information item i of length n, the library's bytes as text.
  QString Info(int item, int tamanho) { return ObtemRetorno(item, tamanho); }
  // The record of the last Z reduction (item 140).
  QString DadosZ() { return ObtemRetorno(140, 1164); }
  // The printer's clock: date ddmmyyyy and time hhnnss in one call.
  QDateTime Relogio();
  QString Arquivo(const QString& nome) const { return CaminhoRelatorios + nome; }
  // rGerarRelatorio_ECF_Daruma with the key file after the report's name when comChave.
  void GerarRelatorio(const QString& relatorio, bool comChave, const QString& tipo, const QString& inicio,
                      const QString& fim);
  // The library's "Retorno.txt" moved over the target.
  void MoverRetorno(const QString& destino);
  void Profundidade(TLeituraMF tpLeitura);

  int fCargas = 0;
};

template <class F>
auto TDaruma::Guarda(const char* rotulo, F&& corpo) -> decltype(corpo()) {
  try {
    return corpo();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Daruma: Erro em ") + QString::fromUtf8(rotulo), e));
  }
}
