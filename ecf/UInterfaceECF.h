#pragma once
// TAbstractECF: the one interface through which the program drives the
// station's fiscal printer (ECF).  Every implementation (the Daruma
// framework, the fiscal printer component family) overrides all 79
// operations; the base owns what they share: the EAD signature of the
// PAF-ECF text files, the temporary key file some vendor libraries take by
// path, the folder of generated files, a number formatter and the filling of
// the payment-type table from the printer.
//
// The private key of the PAF-ECF signatures lives in a file named by the
// station setting [EAD] ChavePrivada (default: "ChavePrivadaEAD.pem" in the
// program's folder); the file must belong to the user running the program
// and be readable by that user only (mode 0600 or 0400), otherwise every
// signature fails.  The key never reaches a log, a message or the database.
//
// The key file "qdnx.txt" (the key lines, each followed by LF) is written by
// GetArqChave with mode 0600 inside a folder of this object's own, mode
// 0700, and removed by DeleteArqChave, by AssinaArquivo on every path and by
// the destructor (with its folder).
//
// Failures raise Exception; the shared routines put their fixed prefix and a
// carriage return in front of the caught message.  Everything runs on the
// user-interface thread; an object is not re-entrant (stgl is shared
// scratch space).

#include "ecf/VOZaEAD.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>

#include <functional>
#include <memory>

class QTemporaryDir;
class TConfigIni;
class TListaFormaPgto;
class TQuery;

enum TGeracaoMF { Imprimir = 0, ArqEspelho = 1, ArqCotepeIcms = 2 };
enum TLeituraMF { Simples = 0, Completa = 1 };

class TAbstractECF {
 public:
  TAbstractECF();
  virtual ~TAbstractECF();
  TAbstractECF(const TAbstractECF&) = delete;
  TAbstractECF& operator=(const TAbstractECF&) = delete;

  // ---- Shared routines ----
  // Signs the file in place (an EAD line already there is replaced), then
  // removes the key file whatever the outcome.  True once signed; a failure
  // raises "TAbstractECF.AssinaArquivo" CR message.
  bool AssinaArquivo(const QString& arquivo);
  // Writes the key file and returns its path.  "TAbstractECF.GetArqChave" CR message.
  QString GetArqChave();
  // Removes the key file; a missing file is no error.
  void DeleteArqChave();
  // Handler of VOZaEAD.OnGetChavePrivada: the key text from the key setting's file.
  void GetChavePrivada(QByteArray& Chave);
  // Digits only: 12.5 with 6 and 2 gives 001250, 1234.567 with 3 and 2 gives 123456.
  QString FormataNumero(Currency nValor, int nInter, int nDec);
  // Appends a row (codTipoPg and campoCod = "00", "01"... by the printer's
  // order, campoDesc = the method's description) for every payment method of
  // the printer whose code the table lacks; existing rows stay as they are.
  // Failures: "IntervfaceECF: Erro em PreencheTipoPg" CR message.
  void PreencheTipoPg(TQuery& dsTabela, const QString& campoCod, const QString& campoDesc);

  // ---- The 79 operations, in their order ----
  virtual QString ObtemRetorno(int indice, int tamanho) = 0;
  virtual bool AbreCupomFiscal() = 0;
  virtual bool AbreCCD(const QString& Pagamento, int QtdeParcelas, int COO, Currency ValorPagamento,
                       const QString& CPF, const QString& Nome, const QString& Endereco) = 0;
  virtual bool AbrirGaveta() = 0;
  virtual bool CancelaCupomFiscal() = 0;
  virtual bool Conectada() = 0;
  virtual bool CupomFiscalAberto() = 0;
  virtual bool DiaFiscalFechado() = 0;
  virtual QString DownloadMFD(const QDate& dtInicio, const QDate& dtFim) = 0;
  virtual QString DownloadMFD(int inicio, int fim) = 0;
  virtual bool FinalizaCupom(Currency nAcrecimo, Currency nDesconto, const TListaFormaPgto& Pagamentos,
                             const QString& Nome, const QString& Endereco, const QString& CPF,
                             const QString& Mensagem) = 0;
  virtual bool FecharCCD() = 0;
  virtual QString GerarAtoCotepePAF(const QDate& dtInicio, const QDate& dtFim) = 0;
  virtual QString GerarAtoCotepePAF(int inicio, int fim) = 0;
  virtual QString GerarTDM(const QDate& dtInicio, const QDate& dtFim) = 0;
  virtual QString GerarTDM(int inicio, int fim) = 0;
  virtual int GetCCF() = 0;
  virtual int GetCDC() = 0;
  virtual int GetCER(const QString& NomeRG, QChar Separador) = 0;
  virtual QString GetChavePublica(const QString& arqChave) = 0;
  virtual int GetCOOAtual() = 0;
  virtual int GetCOOCuponCancelavel() = 0;
  virtual int GetCRO() = 0;
  virtual int GetCRZ() = 0;
  virtual QDate GetDataAtualizacaoSB() = 0;
  virtual QDate GetDataECF() = 0;
  virtual QDate GetDataUltMovimento() = 0;
  virtual QDateTime GetDataHoraECF() = 0;
  virtual bool GetDescontoISS() = 0;
  virtual QString GetExpoentePublico(const QString& arqChave) = 0;
  // The descriptions of the printer's payment methods, in its order.
  virtual QStringList GetFormasPagamento() = 0;
  virtual int GetGNF() = 0;
  virtual int GetGRG() = 0;
  virtual Currency GetGT() = 0;
  virtual QTime GetHoraAtualizacaoSB() = 0;
  virtual QTime GetHoraECF() = 0;
  virtual QTime GetHoraUltMovimento() = 0;
  virtual QString GetIdentificacao() = 0;
  virtual QDate GetUltimaRZData() = 0;
  virtual int GetUltimaRZCRO() = 0;
  virtual int GetUltimaRZCRZ() = 0;
  virtual int GetUltimaRZCOO() = 0;
  virtual Currency GetUltimaRZGT() = 0;
  virtual Currency GetUltimaRZGTInicial() = 0;
  // "[code] value" lines of the partial totalisers of the last Z reduction.
  virtual QStringList GetUltimaRZTotalizadores(TQuery* zqAliquotas) = 0;
  virtual QString GetLetraMFAuxiliar() = 0;
  virtual QString GetMarcaECF() = 0;
  virtual QString GetModeloECF() = 0;
  virtual QString GetNome() = 0;
  virtual int GetNumECF() = 0;
  virtual QString GetNumFabricacao() = 0;
  virtual QString GetNumOrdUsuario() = 0;
  virtual QString GetTipoECF() = 0;
  virtual Currency GetTotalCupom() = 0;
  virtual Currency GetTotalLiquidoItem() = 0;
  virtual QString GetVersaoFirmWare() = 0;
  virtual QString GetVersaoSB() = 0;
  virtual bool HorarioVerao() = 0;
  virtual bool ImprimirCCD(const QString& Arquivo) = 0;
  virtual bool Imprimir2ViaCCD() = 0;
  virtual bool LancaItem(const QString& sCodigo, const QString& sDescricao, const QString& sTributacao,
                         const QString& sUnd, const QString& sArredTrunc, Currency nQuantidade, Currency nVrUnitario,
                         Currency nVrAcrecimo, Currency nVrDesconto) = 0;
  virtual bool LeituraX() = 0;
  virtual bool LeituraXPendente() = 0;
  virtual QString LMFporCRZ(int CRZInicial, int CRZFinal, TGeracaoMF tpGeracao, TLeituraMF tpLeitura) = 0;
  virtual QString LMFporData(const QDate& dtInicial, const QDate& dtFinal, TGeracaoMF tpGeracao,
                             TLeituraMF tpLeitura) = 0;
  virtual bool PCCancItem(const QString& sItem) = 0;
  virtual bool ReducaoZ() = 0;
  virtual bool ReducaoZPendente() = 0;
  virtual void Conecta() = 0;
  virtual void Desconecta() = 0;
  virtual void MudaHorarioVerao() = 0;
  // Fills the program's rate table from the printer when it is empty.
  virtual void PreencheAliquotas(TQuery& dsTabela, const QString& campoCodigo, const QString& campoDescricao,
                                 const QString& campoOrdem) = 0;
  virtual void RelatorioGerencial(const QString& nome, const QStringList& texto) = 0;
  virtual void Sangria(Currency valor, const QString& Operador, const QString& FormaPg) = 0;
  virtual void Suprimento(Currency valor, const QString& Operador, const QString& FormaPg) = 0;
  virtual bool GetMinasLegal() = 0;
  virtual bool GetCupomMania() = 0;
  virtual void SetMinasLegal(bool Ativa) = 0;
  virtual void SetCupomMania(bool Ativa) = 0;

  // ---- Fields ----
  TVOZaEAD VOZaEAD;
  QStringList stgl;        // scratch list of the operations
  TConfigIni* ConfigIni;   // the settings singleton, not owned
  QString CaminhoRelatorios;  // the program's folder + "Relatorios/"
  QDateTime DateProRZ;     // sales may go on up to this moment without a new Z reduction

 protected:
  // A file the printer is about to write: an older one of that name is
  // removed first, so that only what this call produced is answered or signed.
  static void PrepararArquivo(const QString& caminho);
  // Raises when the printer did not write the file.
  static void ConferirArquivo(const QString& caminho);
  // CaminhoRelatorios + nome, prepared, written by gerar (given the path)
  // and checked; signed with the EAD when asked.  Returns the path.
  QString GerarArquivo(const QString& nome, bool assinar, const std::function<void(const QString& caminho)>& gerar);
  // Appends a row with the values (field, value) when no row has chave in
  // campoChave (case ignored when asked); true when it appended.
  static bool AcrescentarSeFalta(TQuery& ds, const QString& campoChave, const QString& chave, bool ignorarCaixa,
                                 const QList<QPair<QString, QString>>& valores);

 private:
  std::unique_ptr<QTemporaryDir> fPastaChave;
  QString fArqChave;
};

// The station's fiscal printer, created once by the start sequence; null
// when the station has none.
extern std::unique_ptr<TAbstractECF> ECFAtual;

// A maker of the implementation of one ECF/impressora value.
using TFabricaECF = std::function<std::unique_ptr<TAbstractECF>()>;
// The values: 0 Daruma, 1 Bematech, 2 Urano, 3 Elgin, 4 Sweda, 5 Epson.
// Daruma and the component family are built in (the family only while the
// fiscal printer component is registered, UVURaDOR.h); a registered maker
// takes the place of the built-in one; Bematech (UBematech.h) is
// registered from the start; an empty maker removes a registered one.
void RegistrarFabricaECF(int impressora, TFabricaECF fabrica);
// The implementation of the value: none for a value outside 0 to 5 or one
// whose implementation is not in this build (motivo says why); a failing
// constructor raises its message.
std::unique_ptr<TAbstractECF> CriarECF(int impressora, QString* motivo = nullptr);
// ECFAtual := null, then the implementation of ECF/impressora.  A failure is
// given in motivo (and ECFAtual stays null).  True when a printer was created.
bool IniciarECFAtual(QString* motivo = nullptr);
