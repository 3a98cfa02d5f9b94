#pragma once
// TBematech: the Bematech fiscal printer through the maker's library
// (ecf/UBemaFI32.h), which the constructor loads and the destructor frees.
//
// Construction writes the library's settings file "BemaFI32.ini" in the
// program's folder (section "Sistema": "Path" = the reports folder, and
// "Porta" = the configured port's name when ECF/porta is 0 or more), loads
// the library and, with the printer on, switches on its extended error
// byte.  The consumer programmes (Cupom Mania, Minas Legal) are kept in the
// same file ("UF", "CalculoIcmsCupom ").
//
// Every operation that can fail raises "TBematech." + its name, CR, and the
// caught message; VerificarRetorno turns the return code and the printer's
// status bytes into one message with a line (CR LF) per problem.
//
// The library writes its files into CaminhoRelatorios; the operations rename
// them to fixed names there and sign them.  The printer's serial number
// enters a file name only when it is letters and digits.  The key pair that
// the library takes for the ato COTEPE files is computed at each call from
// the EAD key (the station setting [EAD] ChavePrivada) and never stored.

#include "ecf/UInterfaceECF.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <exception>

class TBematech : public TAbstractECF {
 public:
  TBematech();
  ~TBematech() override;

  // Returns when the code and the status bytes report nothing; otherwise
  // raises one exception with every line, each followed by CR LF.
  static void VerificarRetorno(std::int32_t codigo);
  // The line of a return code (0 and the negative codes), of the extended
  // error ST3; empty for the others.
  static QString TextoRetorno(int codigo);
  static QString TextoST3(int codigo);
  // "BemaFI32.ini" in the program's folder.
  static QString ArquivoIni();
  // The ato COTEPE key pair of the EAD key: the modulus and the private
  // exponent, 256 upper-case hexadecimal digits each.
  QPair<QByteArray, QByteArray> ParDeChaves();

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
  template <class F>
  auto Guarda(const char* nome, F&& corpo) -> decltype(corpo());
  // VerificarRetorno, then whether the code was 1.
  static bool Conferir(int codigo) {
    VerificarRetorno(codigo);
    return codigo == 1;
  }
  // One out-buffer of n blanks, checked; the answer trimmed.
  QString Ler(const char* entrada, int tamanho);
  int LerInteiro(const char* entrada, int tamanho);
  // The answer of the last Z reduction data (1279 characters).
  QString DadosZ();
  // Date and time buffers of the printer's clock, trimmed.
  QPair<QString, QString> Relogio();
  // The two buffers of the basic software's recording, and the letter.
  QStringList GravacaoSB();
  QString Arquivo(const QString& nome) const { return CaminhoRelatorios + nome; }
  // The serial number as it may enter a file name; raises otherwise.
  QString SerieParaArquivo();
  // The ato COTEPE files: the library's source over the target, its last
  // line cut, signed when asked.
  QString AtoCotepe(const QString& destino, const QString& tipo, const QString& inicio, const QString& fim,
                    int geracao, const QString& origemInicio, const QString& origemFim, const QString& extensao,
                    bool assinar);
  static void MoverSobre(const QString& origem, const QString& destino);
  static void CortarUltimaLinha(const QString& arquivo);
  QString Baixar(const QString& tipo, const QString& inicio, const QString& fim);
};

template <class F>
auto TBematech::Guarda(const char* nome, F&& corpo) -> decltype(corpo()) {
  try {
    return corpo();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TBematech.") + QString::fromLatin1(nome), e));
  }
}

// The maker that the factory holds for ECF/impressora 1.
TFabricaECF FabricaBematech();
