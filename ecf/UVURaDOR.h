#pragma once
// TVURaDOR: what the fiscal printers of the component family (Urano, Elgin,
// Sweda, Epson) ask of the fiscal printer component.  The component itself
// belongs to another subsystem; it implements this class and registers its
// maker with DefinirFabricaVURaDOR.  Until one is registered the family has
// no printer (VURaDORDisponivel is false).
//
// Every operation raises EVURaDORErro (or an exception of its own family)
// when the printer refuses, does not answer or its state forbids the
// operation.  Amounts are floating point as the component works; byte
// texts are Windows-1252.

#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <set>

class RERUzAvavod;

TARV_DECLARE_EXCEPTION(EVURaDORErro, Exception)
TARV_DECLARE_EXCEPTION(EVURaDORCMDInvalido, EVURaDORErro)      // operation refused or not implemented
TARV_DECLARE_EXCEPTION(EVURaDORSemResposta, EVURaDORErro)      // frame not sent, printer not ready, printer error
TARV_DECLARE_EXCEPTION(EVURaDORSemPapel, EVURaDORErro)         // paper out
TARV_DECLARE_EXCEPTION(EVURaDORTimeOut, EVURaDORErro)          // no complete answer in time
TARV_DECLARE_EXCEPTION(EVURaDORNaoInicializado, EVURaDORErro)  // port closed
TARV_DECLARE_EXCEPTION(EVURaDOROcupado, EVURaDORErro)          // a command is still waiting for its answer

// The printer models, in the component's order; the models without a driver of their own get the plain base.
enum TVURaDORModelo : int {
  ecfNenhum, ecfNaoFiscal, ecfBematech, ecfSweda, ecfDaruma, ecfSchalter, ecfMecaf, ecfYanco, ecfDataRegis,
  ecfUrano, ecfICash, ecfQuattro, ecfFiscNET, ecfEpson, ecfNCR, ecfSwedaSTX, ecfEscECF, ecfECFVirtual
};
enum TVURaDOREstado : int {
  estNaoInicializada, estDesconhecido, estLivre, estVenda, estPagamento,
  estRelatorio, estBloqueada, estRequerZ, estRequerX, estNaoFiscal
};
enum TVURaDORTipoDocumento : int {
  docRZ, docLX, docCF, docCFBP, docCupomAdicional, docCFCancelamento, docCCD, docAdicionalCCD, docSegViaCCD,
  docReimpressaoCCD, docEstornoCCD, docCNF, docCNFCancelamento, docSangria, docSuprimento, docEstornoPagto, docRG,
  docLMF, docTodos, docNenhum
};
using TVURaDORTiposDocumento = std::set<TVURaDORTipoDocumento>;
enum TVURaDORFinalidadeMFD : int { finMF, finMFD, finTDM, finRZ, finRFD, finNFP, finNFPTDM, finSintegra, finSPED };
enum TVURaDORTipoContador : int { tpcCOO, tpcCRZ };
enum TVURaDORCHQEstado : int { chqIdle, chqPosicione, chqImprimindo, chqFimImpressao, chqRetire, chqAutenticacao };
enum TVURaDORTipoBilhete : int {
  tbRodIntermun, tbFerIntermun, tbAquIntermun, tbRodInterest, tbFerInterest, tbAquInterest, tbRodInternac,
  tbFerInternac, tbAquInternac
};
enum TVURaDORTipoDownloadMFD : int { tdmfdTotal, tdmfdData, tdmfdCOO };
// Scoped: the receipt printers name their own alignments alike, in another order.
enum class TVOZaAlinhamento : int { alDireita, alEsquerda, alCentro };
// State of the wait-message form.
enum TVOZaFormMsgEstado : int { fmsNenhum, fmsProcessando, fmsConcluido, fmsAbortado };

// The identifier of a state ("estLivre").
QString NomeEstadoVURaDOR(TVURaDOREstado AEstado);

// The entries of the printer tables.  AsString joins the fields with "|";
// SetAsString reads them back (too few fields: nothing changes; a bad number
// raises EVURaDORErro).
struct TVURaDORAliquota {
  QString Indice;
  double Aliquota = 0;
  QChar Tipo = QLatin1Char('T');  // "T" ICMS, "S" ISSQN
  quint8 Sequencia = 0;           // position in its list (1-based, 8 bits)
  double Total = 0;
  // Lower case is raised, a blank becomes "T"; anything but "S"/"T" raises.
  void SetTipo(QChar AValue);
  QString AsString() const;
  void SetAsString(const QString& AValue);
};
struct TVURaDORTotalizadorNaoTributado {
  QString Indice;
  QChar Tipo = QLatin1Char('T');
  double Total = 0;
  void SetTipo(QChar AValue);  // only "S" or "T"
  QString AsString() const;
  void SetAsString(const QString& AValue);
};
struct TVURaDORFormaPagamento {
  QString Indice;
  QString Descricao;
  bool PermiteVinculado = true;
  double Total = 0;
  QDateTime Data;
  QString TipoDoc;
  QString AsString() const;
  void SetAsString(const QString& AValue);
};
struct TVURaDORRelatorioGerencial {
  QString Indice;
  QString Descricao;
  int Contador = 0;
  QString AsString() const;  // no closing bar
  void SetAsString(const QString& AValue);
};
struct TVURaDORComprovanteNaoFiscal {
  QString Indice;
  QString Descricao;
  bool PermiteVinculado = true;
  QString FormaPagamento;
  double Total = 0;
  int Contador = 0;
  QString AsString() const;
  void SetAsString(const QString& AValue);
};
struct TVURaDORUnidadeMedida {
  QString Indice;
  QString Descricao;
};
// What the next coupon prints in its footer.
// The restaurant data of the coupon footer.
struct TVURaDORRodapeRestaurante {
  int ECF = 0, CER = 0, COO = 0;
  QString Mesa;
  bool Imprimir = false;
  bool ContaCliente = false;
};
struct TVURaDORRodapeNotaLegalDF {
  bool ProgramaDeCredito = false;
  bool Imprimir = false;
  double ValorICMS = 0, ValorISS = 0;
};
// The approximate taxes of the coupon.
struct TVURaDORRodapeImposto {
  double ValorAproximado = 0, ValorAproximadoFederal = 0, ValorAproximadoEstadual = 0, ValorAproximadoMunicipal = 0;
  QString Fonte, Texto, Chave;
  bool ModoCompacto = false;
};
// One fuel dispensing of the coupon.
struct TVOZARodapeAbastecimento {
  double EI = 0, Volume = 0, EF = 0;
  int Bico = 0;
  bool Automatico = false, Manual = false;
};
struct TVOZARodapeAbastecimentos : QList<TVOZARodapeAbastecimento> {
  bool Imprimir = false;
};

struct TVURaDORInfoRodapeCupom {
  TVURaDORRodapeRestaurante Restaurante;
  TVURaDORRodapeNotaLegalDF NotaLegalDF;
  TVURaDORRodapeImposto Imposto;
  TVOZARodapeAbastecimentos PostoCombustivel;
  bool MinasLegal = false;
  bool CupomMania = false;
  bool ParaibaLegal = false;
  QString PreVenda, DavOs, Dav, DavFarm, NF, Placa, QtdeKM;
  // The program identification: a leading "MD-5:", "MD5:" or "MD5" is dropped, the rest kept as written.
  const QString& MD5() const { return fMD5; }
  void SetMD5(const QString& AValue);
  // Empties the document numbers; keeps MD5, the vehicle data and the programme flags.
  void Clear();

 private:
  QString fMD5;
};

class TVURaDOR {
 public:
  virtual ~TVURaDOR() = default;

  virtual void SetModelo(TVURaDORModelo AValue) = 0;
  virtual TVURaDORModelo Modelo() const = 0;
  virtual void SetPorta(const QString& AValue) = 0;
  virtual QString Porta() const = 0;
  virtual RERUzAvavod& Device() = 0;

  virtual void Ativar() = 0;
  virtual void Desativar() = 0;
  virtual bool Ativo() = 0;
  virtual TVURaDOREstado Estado() = 0;

  // ---- Coupon ----
  virtual void AbreCupom(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco, bool ModoPreVenda) = 0;
  virtual void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS, double Qtd,
                         double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                         const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo,
                         int CodDepartamento) = 0;
  // The programmed rate of that percentage and kind (blank: any), or null.
  virtual const TVURaDORAliquota* AchaICMSAliquota(double Aliquota, QChar Tipo) = 0;
  virtual void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) = 0;
  virtual const TVURaDORFormaPagamento* AchaFPGDescricao(const QString& Descricao, bool BuscaExata, bool IgnorarCase,
                                                          bool IgnorarAcentos) = 0;
  virtual void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                               bool ImprimeVinculado, int CodMeioPagamento) = 0;
  virtual void IdentificaConsumidor(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) = 0;
  virtual void FechaCupom(const QByteArray& Observacao, int IndiceBMP) = 0;
  virtual void CancelaCupom(int NumCOOCancelar) = 0;
  virtual void CancelaItemVendido(int NumItem) = 0;

  // ---- Linked receipts, reports, non-fiscal receipts, drawer ----
  virtual void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, double Valor) = 0;
  virtual void LinhaCupomVinculado(const QByteArray& Linha) = 0;
  virtual void FechaRelatorio() = 0;
  virtual void AbreGaveta() = 0;
  virtual void CarregaRelatoriosGerenciais() = 0;
  virtual const TVURaDORRelatorioGerencial* AchaRGDescricao(const QString& Descricao, bool BuscaExata,
                                                             bool IgnorarCase) = 0;
  virtual void ProgramaRelatoriosGerenciais(const QString& Descricao, const QString& Posicao) = 0;
  virtual void RelatorioGerencial(const QStringList& Relatorio, int Vias, int Indice) = 0;
  virtual void CarregaComprovantesNaoFiscais() = 0;
  virtual const QList<TVURaDORComprovanteNaoFiscal>& ComprovantesNaoFiscais() = 0;
  virtual void ProgramaComprovanteNaoFiscal(const QString& Descricao, const QString& Tipo, const QString& Posicao) = 0;
  virtual void Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF, const QString& DescricaoFPG,
                       int IndiceBMP) = 0;
  virtual void Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                          const QString& DescricaoFPG, int IndiceBMP) = 0;

  // ---- Tables ----
  virtual void LerTotaisAliquota() = 0;
  virtual const QList<TVURaDORAliquota>& Aliquotas() = 0;
  virtual void LerTotaisFormaPagamento() = 0;
  virtual const QList<TVURaDORFormaPagamento>& FormasPagamento() = 0;

  // ---- Readers ----
  virtual QString NumCupom() = 0;
  virtual QString NumCCF() = 0;
  virtual QString NumCDC() = 0;
  virtual QString NumCRO() = 0;
  virtual QString NumCRZ() = 0;
  virtual QString NumGNF() = 0;
  virtual QString NumGRG() = 0;
  virtual QString NumECF() = 0;
  virtual QString NumSerie() = 0;
  virtual QString NumVersao() = 0;
  virtual QString UsuarioAtual() = 0;
  virtual QString MFAdicional() = 0;
  virtual QString ModeloStr() = 0;
  virtual QString SubModeloECF() = 0;
  virtual QDateTime DataHora() = 0;
  virtual QDateTime DataHoraSB() = 0;
  virtual QDateTime DataMovimento() = 0;
  virtual double GrandeTotal() = 0;
  virtual double Subtotal() = 0;
  virtual TVURaDORInfoRodapeCupom& InfoRodapeCupom() = 0;
  // The data of the last Z reduction as INI text.
  virtual QString DadosUltimaReducaoZ() = 0;

  // ---- Readings and files ----
  virtual void LeituraX() = 0;
  virtual void ReducaoZ(const QDateTime& DataHora) = 0;
  virtual void LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                                const TVURaDORTiposDocumento& Documentos) = 0;
  virtual void LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                const TVURaDORTiposDocumento& Documentos) = 0;
  virtual void ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                              const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade) = 0;
  virtual void ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                              const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                              TVURaDORTipoContador TipoContador) = 0;
  virtual void PafMF_LMFS_Impressao(int CRZInicial, int CRZFinal) = 0;
  virtual void PafMF_LMFC_Impressao(int CRZInicial, int CRZFinal) = 0;
  virtual void PafMF_LMFS_Espelho(int CRZInicial, int CRZFinal, const QString& PathArquivo) = 0;
  virtual void PafMF_LMFS_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                  const QString& PathArquivo) = 0;
  virtual void PafMF_LMFC_Espelho(int CRZInicial, int CRZFinal, const QString& PathArquivo) = 0;
  virtual void PafMF_LMFC_Espelho(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                  const QString& PathArquivo) = 0;
  virtual void PafMF_LMFC_Cotepe1704(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                     const QString& PathArquivo) = 0;
  virtual void LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) = 0;
};

using TFabricaVURaDOR = std::function<std::unique_ptr<TVURaDOR>()>;
// Installs the component's maker (empty: none).
void DefinirFabricaVURaDOR(TFabricaVURaDOR AFabrica);
bool VURaDORDisponivel();
// A new component; raises "O componente de impressoras fiscais não está
// disponível nesta versão do programa." while none is registered.
std::unique_ptr<TVURaDOR> CriarVURaDOR();
