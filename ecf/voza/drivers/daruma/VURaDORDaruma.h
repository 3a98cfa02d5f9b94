#pragma once
// TVURaDORDaruma: the driver of Daruma fiscal printers over the serial port.
// Three families answer to it, told apart at activation: the FS-345 and
// FS-315 (ESC commands), the FS-2000 (ESC commands of its own, answers laid
// out differently) and the printers with a tape memory (MFD), driven by FS
// commands and read through numbered registers.  An FS command goes with
// one XOR check byte (and a 0x00 after it when that byte is ESC, FS or GS);
// ESC and GS commands end with CR.  Every answer is text from ':' to CR:
// ESC errors come as ":E" and two digits, FS answers carry an error, an
// extended error and a warning code.

#include "ecf/voza/VURaDORClass.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayList>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

enum TVOZaModelosDaruma {
  fs315,
  fs345,
  fs2000,
  fs600,
  fs2100T,
  fs600USB,
  fs700L,
  fs700H,
  fs700M,
  fsMACH1,
  fsMACH2,
  fsMACH3,
  fsIndefinido
};

class TVURaDORDaruma : public TVURaDORClass {
 public:
  explicit TVURaDORDaruma(TVURaDORComponente* AOwner);
  ~TVURaDORDaruma() override;

  void Ativar() override;

  // ---- Frames and answers ----
  // The frame of a command (empty for an empty command).
  static QByteArray MontaComando(const QByteArray& cmd);
  // The answer in a text: from its (last leading) ':' to its last CR; empty while incomplete.
  static QByteArray ExtraiResposta(const QByteArray& Texto);
  // The text of an extended error code ("Erro não documentado" outside the table).
  static QString DescricaoErroEstendido(int Codigo);
  // The message of an error code of the answers (empty: none of the table's).
  static QString MensagemErroDaruma(int Codigo);
  // The codes of the last answer.
  int Erro() const { return fsErro; }
  int ErroSTD() const { return fsErroSTD; }
  int CodAviso() const { return fsCodAviso; }
  // The answer of the next command ends with FF CR (long serial readings).
  bool EsperaFFCR() const { return fsEsperaFFCR; }
  void SetEsperaFFCR(bool AValue) { fsEsperaFFCR = AValue; }
  // The named fields of the last answer of a coupon operation.
  TVOZaInformacoes& RespostasComando() { return fsRespostasComando; }

  // ---- Model ----
  TVOZaModelosDaruma ModeloDaruma() const { return fsModeloDaruma; }
  QString NumVersao() override;
  QString SubModeloECF() override;
  // A register of an MFD printer (empty without MFD).
  QByteArray RetornaInfoECF(const QString& Registrador) override;
  // Puts an MFD printer on line.
  void ComutaOnLine();
  // The decimals come from the printer (register 139 on MFD printers).
  void SetDecimaisPreco(int) override {}
  void SetDecimaisQtd(int) override {}

  // ---- Readers ----
  TVURaDOREstado Estado() override;
  bool GavetaAberta() override;
  bool PoucoPapel() override;
  bool HorarioVerao() override;
  bool Arredonda() override;
  bool ParamDescontoISSQN() override;
  QString NumCupom() override;
  QString NumCCF() override;
  QString NumECF() override;
  QString NumLoja() override;
  QString NumCRO() override;
  QString NumCRZ() override;
  QString NumGNF() override;
  QString NumGRG() override;
  QString NumCDC() override;
  QString NumCFC() override;
  QString NumReducoesZRestantes() override;
  QString NumCOOInicial() override;
  int NumUltItem() override;
  QString NumSerie() override;
  QString NumSerieMFD() override;
  QString CNPJ() override;
  QString IE() override;
  QString IM() override;
  QByteArray Cliche() override;
  QString UsuarioAtual() override;
  QString PAF() override;
  double Subtotal() override;
  double TotalPago() override;
  double GrandeTotal() override;
  double VendaBruta() override;
  double TotalDescontos() override;
  double TotalCancelamentos() override;
  double TotalAcrescimos() override;
  double TotalIsencao() override;
  double TotalNaoTributado() override;
  double TotalSubstituicaoTributaria() override;
  double TotalTroco() override;
  double TotalDescontosISSQN() override;
  double TotalAcrescimosISSQN() override;
  double TotalCancelamentosISSQN() override;
  double TotalIsencaoISSQN() override;
  double TotalNaoTributadoISSQN() override;
  double TotalSubstituicaoTributariaISSQN() override;
  double TotalDescontosOPNF() override;
  double TotalAcrescimosOPNF() override;
  double TotalCancelamentosOPNF() override;
  double TotalNaoFiscal() override;
  QDateTime DataHora() override;
  QDateTime DataHoraSB() override;
  QDateTime DataMovimento() override;
  QDateTime DataHoraUltimaReducaoZ() override;

  // ---- Tables ----
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TVURaDORClass::AchaICMSAliquota;
  // The code comes out as the printer's ("01", "23" on MFD printers; "TA", "F " on the others).
  const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS) override;
  void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) override;
  void CarregaTotalizadoresNaoTributados() override;
  void LerTotaisTotalizadoresNaoTributados() override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override { LerTotaisFormaPagamento(); }
  void ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao) override;
  void CarregaRelatoriosGerenciais() override;
  void LerTotaisRelatoriosGerenciais() override { CarregaRelatoriosGerenciais(); }
  void ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) override;
  // The receipts of linked coupons (FS-345 family), loaded with the payment methods.
  QList<TVURaDORComprovanteNaoFiscal>& ComprovantesNaoFiscaisVinculado();
  const TVURaDORComprovanteNaoFiscal* AchaCNFVincDescricao(const QString& Descricao);
  const TVURaDORComprovanteNaoFiscal* AchaCNFVincIndice(const QString& Indice);

  // ---- Coupon ----
  void AbreCupom() override;
  void LegendaInmetroProximoItem() override;
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento) override;
  void DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                     const QString& TipoDescontoAcrescimo, int NumItem) override;
  void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  void CancelaDescontoAcrescimoSubTotal(QChar TipoAcrescimoDesconto) override;
  void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                       bool ImprimeVinculado, int CodMeioPagamento) override;
  void EstornaPagamento(const QString& CodFormaPagtoEstornar, const QString& CodFormaPagtoEfetivar, double Valor,
                        const QByteArray& Observacao) override;
  void FechaCupom(const QByteArray& Observacao, int IndiceBMP) override;
  void CancelaCupom(int NumCOOCancelar = 0) override;
  void CancelaItemVendido(int NumItem) override;
  void CancelaItemVendidoParcial(int NumItem, double Quantidade) override;
  void CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) override;
  // Closes a management report or linked coupon left open; nothing when none is.
  void FechaRelatorio() override;

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override;
  bool VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) override;
  bool VerificaFimImpressao(QDateTime& TempoLimite) override;

  // One exchange: frame, send, read, decode the codes and raise the printer's error.
  QByteArray EnviaComandoTentativa(const QByteArray& cmd);
  // The cached answer of ESC F4 (day counters and totals of the ESC printers).
  QByteArray Retorno244();
  bool UsaModoPreVenda() const;
  void LimpaEstadoPagamento();
  void ValidaIndiceBMP(int& IndiceBMP, const QByteArray& Texto);

  // A character of an answer (1-based) as a hexadecimal digit; Padrao when it is none or absent.
  static int DigitoHex(const QByteArray& r, int Posicao, int Padrao);
  // Families.
  bool EhFS2000() const { return fsNumVersao == QLatin1String("2000"); }
  // The version as a number (-1 when it is none).
  int VersaoNumero() const;
  // An ESC printer from the FS-345 on (not MFD, not FS-2000).
  bool EscDesde345() const;
  // A register's value as text.
  QString Registrador(int Numero) { return QString::fromLatin1(RetornaInfoECF(QString::number(Numero))); }
  // A register of fixed slots as the printer sends it (NUL bytes as blanks, nothing trimmed).
  QByteArray RegistradorTabela(int Numero);
  // An amount register (digits with two implied decimals).
  double ValorRegistrador(int Numero);

  QString fsNumVersao, fsNumECF, fsNumLoja, fsUsuarioAtual, fsNumCupom, fsNumCCF, fsSubModeloECF, fsNumCRO;
  int fsNumUltimoItem = 0;
  double fsSubTotal = 0;
  QChar fsArredonda = QLatin1Char(' ');
  double fsTotalAPagar = -987654;
  bool fsEmPagamento = false;
  std::optional<QList<TVURaDORComprovanteNaoFiscal>> fsCNFVinc;
  QChar fsTipoRel = QLatin1Char(' ');
  bool fsEsperaFFCR = false;
  QByteArrayList fsComandosImpressao;
  TVOZaModelosDaruma fsModeloDaruma = fsIndefinido;
  QByteArray fsRet244;
  int fsErro = 0, fsErroSTD = 0, fsCodAviso = 0;
  TVOZaInformacoes fsRespostasComando;

 private:
  void DetectaModelo();
  QByteArray LeRegistrador(const QString& Registrador, bool Aparar);
  // The fiscal-day totals of the ESC printers from the FS-345 on (ESC F0).
  QByteArray RetornoF0();
  // The answer to an ESC command when it starts with ':' ESC and its byte (else empty).
  QByteArray RespostaEsc(quint8 Comando);
  // The answer to a command when it starts with ':' (else empty).
  QByteArray RespostaComDoisPontos(const QByteArray& cmd);
  // One status character of GS FF / GS 05 as a number (-1 when no hexadecimal digit).
  int StatusHex(const QByteArray& cmd, int Posicao);
  // A non-taxed day total: the MFD totalisers of that kind, else characters De..Ate of ESC F0 (0: none).
  double TotalNaoTributadoDia(const char* Tipo, int De, int Ate);
  // The consumer identification of the closing.
  void EnviaConsumidorFechamento();
};

// The text of a reason code of Daruma printers of the EscECF protocol.
QString MotivoErroDaruma(int Ignorado, quint8 Codigo);

// Makes the component take this driver for Daruma printers (the program's wiring).
void InstalarDriverDaruma();
