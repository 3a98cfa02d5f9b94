/*
 * Gives one printer's driver its interface, the state behind it and the six library pointers used
 * for the memory files. Many simple getters only name an information register, a position and a
 * width, and leave the cutting and conversion to Campo, Limpo or Valor, so the register layouts
 * are written down in those one-line methods. Non-fiscal documents reuse the coupon's subtotal,
 * payment, closing and cancelling. The memory file methods take another road: they hand their work
 * to ComBiblioteca, which deactivates the driver, lends the port to the library and then restores
 * the earlier state. Work handed over that way cannot talk to the printer through the driver.
 */
#pragma once
// TVURaDORSwedaSTX: the driver of the Sweda printers that speak STX.  A
// command is STX, a sequence byte, "NN|param|...", ETX and a check byte (the
// sum of the bytes, modulo 256); the printer acknowledges it with one byte
// and answers in blocks ("+" final, "-" final and printed, "!" state notice,
// ">" a line of a reading), each acknowledged by the driver.  The printer's
// data comes from information registers read with "34|name", kept in a cache
// until the next command that is not a query.  The memory files come from
// Sweda's library CONVECF.DLL, which takes the serial port meanwhile.

#include "ecf/voza/VURaDORClass.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// The registers read since the last command that was not a query.
class TVURaDORSwedaCache {
 public:
  // One register reading: its name and its bytes as received. The bytes stay undecoded here, so
  // whoever wants text has to choose the conversion, as PAF() does with fromLatin1.
  struct Info34 {
    QString Secao;
    QByteArray Dados;
  };
  // The position found is meant for Objects(). Clear() empties the list, so a position must not be
  // kept across a command that may drop the cache.
  int AchaSecao(const QString& Secao) const;
  // Appends without looking for an entry of the same name, so a caller that wants one entry per
  // register has to try AchaSecao first. The result is the new entry's position: 0 for the first
  // one added to an empty cache, 2 for the third.
  int Add(const Info34& Obj) {
    fItens.append(Obj);
    return int(fItens.size()) - 1;
  }
  // The index must lie between 0 and Count() - 1, because QList::at has no default for a bad one.
  // The reference points into the list, and a later Add or Clear can leave it dangling; copy the
  // bytes if they must outlive that.
  const Info34& Objects(int i) const { return fItens.at(i); }
  int Count() const { return int(fItens.size()); }
  void Clear() { fItens.clear(); }

 private:
  QList<Info34> fItens;
};

// Sequence byte, register cache and library pointers are members, so they belong to one driver
// object and are not shared between two printers. The port is not shared in the same way: while
// the library works, this object is inactive.
class TVURaDORSwedaSTX : public TVURaDORClass {
 public:
  explicit TVURaDORSwedaSTX(TVURaDORComponente* AOwner);
  ~TVURaDORSwedaSTX() override;

  // ---- Transport (pure parts, also used by the tests) ----
  QByteArray MontaFrame(const QByteArray& cmd);
  // The quint8 result is itself the modulo: bytes that add up to 300 give 44, which is 300 - 256.
  static quint8 DigitoVerificador(const QByteArray& Texto);
  static QByteArray RemoveBlocosAviso(const QByteArray& Texto);
  static QByteArray ExtraiTextoLeitura(const QByteArray& Texto);
  static QByteArray ExpandeRepeticoes(const QByteArray& Texto);
  static QString DescricaoErro(int Codigo);
  static QString DescricaoErroDLL(int Codigo);

  quint8 SEQ() const { return fsSEQ; }
  quint8 FalhasRX() const { return fsFalhasRX; }
  bool PoucoPapelNoComando() const { return fsPoucoPapel; }
  const QString& VerProtocolo() const { return fsVerProtocolo; }
  const TVURaDORSwedaCache& Cache() const { return fsCache34; }

  void Ativar() override;
  QByteArray RetornaInfoECF(const QString& Registrador) override;

  // ---- Registers ----
  QDateTime DataHora() override;
  // Campo takes the register, the position of the first character counted from 1, and the width.
  // Here 33 and 6 mean characters 33 to 38 of A4, right after NumCFD (27 to 32) and right before
  // NumCDC (39 to 42).
  QString NumCupom() override { return Campo(QStringLiteral("A4"), 33, 6); }
  QString NumECF() override { return Campo(QStringLiteral("H2"), 6, 4); }
  QString NumLoja() override { return Campo(QStringLiteral("H2"), 1, 5); }
  QString NumSerie() override { return Campo(QStringLiteral("I1"), 51, 22); }
  // Without MFD() the answer is an empty string and I32 is not requested. I32 is shared with
  // UsuarioAtual, which owns characters 1 and 2; the serial number takes 3 to 23.
  // ArquivoMFD_Binario_DLL builds the name of the library's file from this value.
  QString NumSerieMFD() override { return MFD() ? Campo(QStringLiteral("I32"), 3, 21) : QString(); }
  QString NumVersao() override { return Campo(QStringLiteral("I1"), 73, 9); }
  // The two values taken from L1 pass false for RegistroAparado, while the Valor getters of the
  // other registers in this class pass true. The flag goes with the register, so another value
  // from L1 should follow these two and not the totals below.
  double Subtotal() override { return Valor(QStringLiteral("L1"), 26, 13, false); }
  double TotalPago() override { return Valor(QStringLiteral("L1"), 52, 13, false); }
  QString NumReducoesZRestantes() override;
  QString CNPJ() override { return Limpo(QStringLiteral("G64"), 3, 21); }
  QString IE() override { return Limpo(QStringLiteral("G64"), 21, 21); }
  QString IM() override { return Limpo(QStringLiteral("G64"), 42, 21); }
  QByteArray Cliche() override { return LimpaInfo(RetornaInfoECF(QStringLiteral("H4"))); }
  QString UsuarioAtual() override { return Limpo(QStringLiteral("I32"), 1, 2); }
  QDateTime DataHoraSB() override;
  QString SubModeloECF() override;
  // Takes the whole register, with no position or width, as Cliche does with H4. Cliche hands its
  // bytes on undecoded, while this one turns them into text as Latin-1.
  QString PAF() override { return QString::fromLatin1(LimpaInfo(RetornaInfoECF(QStringLiteral("N2")))); }
  QDateTime DataMovimento() override;
  QDateTime DataHoraUltimaReducaoZ() override;
  double GrandeTotal() override { return Valor(QStringLiteral("A1"), 1, 18, true); }
  // Eleven counters come from A4 and lie end to end: CRO 1-4, CRZ 5-8, GNF 9-14, GRG 15-20, CCF
  // 21-26, CFD 27-32, coupon 33-38, CDC 39-42, NCN 43-46, GNFC 47-50 and CFC 51-54. A wrong width
  // in one of them would run into its neighbour and still look like a plausible number.
  QString NumCRO() override { return Campo(QStringLiteral("A4"), 1, 4); }
  QString NumCRZ() override { return Campo(QStringLiteral("A4"), 5, 4); }
  QString NumGNF() override { return Campo(QStringLiteral("A4"), 9, 6); }
  QString NumGRG() override { return Campo(QStringLiteral("A4"), 15, 6); }
  QString NumCCF() override { return Campo(QStringLiteral("A4"), 21, 6); }
  QString NumCFD() override { return Campo(QStringLiteral("A4"), 27, 6); }
  QString NumCDC() override { return Campo(QStringLiteral("A4"), 39, 4); }
  QString NumNCN() override { return Campo(QStringLiteral("A4"), 43, 4); }
  QString NumGNFC() override { return Campo(QStringLiteral("A4"), 47, 4); }
  QString NumCFC() override { return Campo(QStringLiteral("A4"), 51, 4); }
  double VendaBruta() override { return Valor(QStringLiteral("A1"), 33, 14, true); }
  double TotalTroco() override { return Valor(QStringLiteral("B1"), 1, 14, true); }
  // D1, E1 and C1 are cut alike: surcharges in 1-13, discounts in 14-26, cancellations in 27-39.
  // The register alone decides the group, D1 for the plain totals, E1 for ISSQN and C1 for OPNF,
  // so a change of layout has to be made in all nine getters.
  double TotalAcrescimos() override { return Valor(QStringLiteral("D1"), 1, 13, true); }
  double TotalDescontos() override { return Valor(QStringLiteral("D1"), 14, 13, true); }
  double TotalCancelamentos() override { return Valor(QStringLiteral("D1"), 27, 13, true); }
  double TotalAcrescimosISSQN() override { return Valor(QStringLiteral("E1"), 1, 13, true); }
  double TotalDescontosISSQN() override { return Valor(QStringLiteral("E1"), 14, 13, true); }
  double TotalCancelamentosISSQN() override { return Valor(QStringLiteral("E1"), 27, 13, true); }
  double TotalAcrescimosOPNF() override { return Valor(QStringLiteral("C1"), 1, 13, true); }
  double TotalDescontosOPNF() override { return Valor(QStringLiteral("C1"), 14, 13, true); }
  double TotalCancelamentosOPNF() override { return Valor(QStringLiteral("C1"), 27, 13, true); }
  double TotalSubstituicaoTributaria() override { return SomaTotalizadorNaoTributadoIndice(QStringLiteral("F")); }
  double TotalNaoTributado() override { return SomaTotalizadorNaoTributadoIndice(QStringLiteral("N")); }
  double TotalIsencao() override { return SomaTotalizadorNaoTributadoIndice(QStringLiteral("I")); }
  double TotalSubstituicaoTributariaISSQN() override { return SomaTotalizadorNaoTributadoIndice(QStringLiteral("FS")); }
  double TotalNaoTributadoISSQN() override { return SomaTotalizadorNaoTributadoIndice(QStringLiteral("NS")); }
  double TotalIsencaoISSQN() override { return SomaTotalizadorNaoTributadoIndice(QStringLiteral("IS")); }
  QString NumCOOInicial() override;
  int NumUltItem() override;
  QString DadosUltimaReducaoZ() override;
  TVURaDOREstado Estado() override;
  bool GavetaAberta() override { return BitStatus(2); }
  // Asks for a status bit at the time of the call. PoucoPapelNoComando is a different source: it
  // returns the stored fsPoucoPapel without any exchange with the printer.
  bool PoucoPapel() override { return BitStatus(5); }
  bool HorarioVerao() override;
  // A constant: the printer is not asked, so a caller that waits for the cheque goes on at once.
  bool ChequePronto() override { return true; }
  bool ParamDescontoISSQN() override;

  // ---- Tables ----
  void CarregaAliquotas() override;
  void LerTotaisAliquota() override;
  using TVURaDORClass::AchaICMSAliquota;
  // The using declaration above is needed because this override would otherwise hide the base
  // class's other overloads of the name. The rate is a non-const reference, so callers must pass a
  // QString variable of their own and be ready to find it changed.
  const TVURaDORAliquota* AchaICMSAliquota(QString& AliquotaICMS) override;
  void ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) override;
  void CarregaTotalizadoresNaoTributados() override;
  void LerTotaisTotalizadoresNaoTributados() override;
  void CarregaFormasPagamento() override;
  void LerTotaisFormaPagamento() override;
  void ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) override;
  void CarregaRelatoriosGerenciais() override;
  // There is no separate reading of totals for these reports: the whole table is loaded again,
  // even if it was loaded before.
  void LerTotaisRelatoriosGerenciais() override { CarregaRelatoriosGerenciais(); }
  void ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) override;
  void CarregaComprovantesNaoFiscais() override;
  void LerTotaisComprovanteNaoFiscal() override;
  void ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao) override;

  // ---- Documents ----
  void AbreCupom() override;
  void VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int CodDepartamento) override;
  void DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                     const QString& TipoDescontoAcrescimo, int NumItem) override;
  void SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) override;
  void EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                       bool ImprimeVinculado, int CodMeioPagamento) override;
  void FechaCupom(const QByteArray& Observacao, int IndiceBMP) override;
  // A default argument follows the static type of the call, not the object. This 0 applies to
  // calls made through this class; through a base pointer the base's own declaration decides.
  // CancelaNaoFiscal passes its 0 openly and does not depend on either.
  void CancelaCupom(int NumCOOCancelar = 0) override;
  void CancelaItemVendido(int NumItem) override;
  void CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) override;
  void NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto, const QByteArray& Obs,
                         int IndiceBMP) override;
  void AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) override;
  void RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs) override;
  // From the subtotal on, a non-fiscal document follows the coupon's path: subtotal, payment,
  // closing and cancelling are plain forwards. A change in any of those coupon methods therefore
  // changes both kinds of document; only opening and item registration have methods of their own.
  void SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape) override {
    SubtotalizaCupom(DescontoAcrescimo, MensagemRodape);
  }
  void EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                bool ImprimeVinculado) override {
    // The non-fiscal signature has no payment means code, so CodMeioPagamento goes on as 0.
    EfetuaPagamento(CodFormaPagto, Valor, Observacao, ImprimeVinculado, 0);
  }
  void FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) override { FechaCupom(Observacao, IndiceBMP); }
  void CancelaNaoFiscal() override { CancelaCupom(0); }
  void AbreGaveta() override;
  void LeituraX() override;
  void LeituraXSerial(QStringList& Linhas) override;
  void ReducaoZ(const QDateTime& DataHora) override;
  void AbreRelatorioGerencial(int Indice) override;
  void LinhaRelatorioGerencial(const QByteArray& Linha, int IndiceBMP) override;
  void AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString& CodComprovanteNaoFiscal,
                          double Valor) override;
  // Linked coupon lines are sent as management report lines. This signature carries no image,
  // hence the fixed IndiceBMP of 0.
  void LinhaCupomVinculado(const QByteArray& Linha) override { LinhaRelatorioGerencial(Linha, 0); }
  void FechaRelatorio() override;
  void CortaPapel(bool CorteParcial = false) override;
  void ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido, const QString& Cidade,
                     const QDateTime& Data, const QString& Observacao) override;
  void CancelaImpressaoCheque() override;
  QString LeituraCMC7() override;
  // A toggle: it asks for the present state and requests the opposite, so two calls in a row end
  // where they began. Code that needs a definite state should call the overload with the bool.
  void MudaHorarioVerao() override { MudaHorarioVerao(!HorarioVerao()); }
  void MudaHorarioVerao(bool EHorarioVerao) override;
  void CorrigeEstadoErro(bool Reducao = true) override;
  void LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) override;
  void LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) override;
  void LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                  bool Simplificada) override;
  void LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                  bool Simplificada) override;
  void LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                        const TVURaDORTiposDocumento& Documentos) override;
  void LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                        const TVURaDORTiposDocumento& Documentos) override;
  void IdentificaOperador(const QString& Nome) override;
  void IdentificaPAF(const QString& NomeVersao, const QString& MD5) override;
  QByteArray TraduzirTag(const QString& ATag) override;
  QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) override;

  // ---- Memory files through the maker's library ----
  void EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos) override;
  void EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos) override;
  void ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade) override;
  void ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                      const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                      TVURaDORTipoContador TipoContador) override;
  void ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) override;
  void ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD Tipo, const QByteArray& NomeArquivo,
                              const QByteArray& StrInicial, const QByteArray& StrFinal) override;
  void PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString& DirArquivos,
                        QString NumeroSerie = QString()) override;

  // The folder the library gets as the program's (with its closing "/"); the
  // program's folder unless a test sets another.
  QString ApplicationPath() const { return fsApplicationPath; }
  // The text is stored as given and file names are joined straight onto it, so it must end in "/":
  // "/tmp/x" would lead to "/tmp/xSWC.INI". An empty text brings the program's folder back at the
  // next library call.
  void SetApplicationPath(const QString& Pasta) { fsApplicationPath = Pasta; }

 protected:
  QByteArray EnviaComando_ECF(const QByteArray& cmd) override;
  bool VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) override;
  bool VerificaFimImpressao(QDateTime& TempoLimite) override;

 private:
  static QByteArray LimpaInfo(const QByteArray& Texto);
  QString Campo(const QString& Registrador, int Pos, int Tam);
  QString Limpo(const QString& Registrador, int Pos, int Tam);
  double Valor(const QString& Registrador, int Pos, int Tam, bool RegistroAparado);
  bool BitStatus(int Bit);
  QByteArray Status34();
  void Enviar(const QByteArray& cmd, int lTimeOut = 0);
  QByteArray ComandoConsumidor(const char* Fim);
  void LeituraSerial(const QByteArray& cmd, int lTimeOut, QStringList& Linhas);

  // The library's entry points, loaded from the folder PathDLL.
  void CarregaFuncoesDLL();
  void AbreConexaoDLL();
  // The library's connection around Trabalho; afterwards the driver is active
  // as it was (IgnoraReativar: an error of that is dropped).
  void ComBiblioteca(const std::function<void()>& Trabalho, bool IgnoraReativar);
  QString NomeMF(const QByteArray& NomeArquivo, TVURaDORFinalidadeMFD Finalidade);
  void CopiaBinario(const QString& Serial1, const QString& Serial2, const char* Extensao,
                    const QByteArray& NomeArquivo);

  // One byte wide, like its place in the frame. Being unsigned, it goes from 255 to 0 when counted
  // up, so a larger value does not prove a later command.
  quint8 fsSEQ = 42;
  QString fsVerProtocolo;
  // Has to be emptied whenever a command may have changed the printer; otherwise counters such as
  // NumCupom would go on answering with figures from before that command.
  TVURaDORSwedaCache fsCache34;
  QByteArray fsRespostasComando;
  quint8 fsFalhasRX = 0;
  bool fsPoucoPapel = false;
  QString fsSubModelo;
  // Empty until a test sets it or the first library operation fills it with the program's folder,
  // so ApplicationPath() can return an empty string before then.
  QString fsApplicationPath;

  using TAbreConnect = int(int, const char*);
  using TDownloadMF = int(const char*);
  using TDownloadMFD = int(const char*, const char*, const char*, const char*, const char*);
  using TCAT52 = int(const char*, const char*);
  using TReproduzir = int(const char*, const char*, const char*, const char*, const char*);
  using TFecha = int();
  // The six pointers are null until CarregaFuncoesDLL has run. ComBiblioteca does that first, so
  // calls through them belong inside the work given to it. The function types above must agree
  // with the library's exports, because nothing checks a signature when a symbol is looked up by
  // name.
  TAbreConnect* xECF_AbreConnectC = nullptr;
  TDownloadMF* xECF_DownloadMF = nullptr;
  TDownloadMFD* xECF_DownloadMFD = nullptr;
  TCAT52* xECF_GeraRegistrosCAT52MFD = nullptr;
  TReproduzir* xECF_ReproduzirMemoriaFiscalMFD = nullptr;
  TFecha* xECF_FechaPortaSerial = nullptr;
};

// Makes the component take this driver for Sweda STX printers (the program's wiring).
void InstalarDriverSwedaSTX();
