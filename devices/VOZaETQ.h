#pragma once
// VOZaETQ: the label-printer component TVOZaETQ.  A caller chooses the
// printer language (Modelo), the port and the print settings, adds the
// elements of one or more labels (texts, barcodes, lines, boxes, stored
// images) and calls Imprimir, which sends the whole job as one block of bytes
// through the device port.  Each element becomes one command built by the
// language object, a TVOZaETQClass (PPLA, ZPL II or EPL2 override it).
// Images are stored in the printer by CarregarImagem, sent at once.
//
// Commands are single-byte text (Windows-1252) held as QByteArray.

#include "devices/VOZaDevice.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

enum TVOZaETQModelo : int { etqNenhum, etqPpla, etqPplb, etqZPLII, etqEpl2 };
enum TVOZaETQUnidade : int { etqMilimetros, etqPolegadas, etqDots, etqDecimoDeMilimetros };
enum TVOZaETQDPI : int { dpi203, dpi300, dpi600 };
enum TVOZaETQOrientacao : int { orNormal, or270, or180, or90 };
enum TVOZaETQBarraExibeCodigo : int { becPadrao, becSIM, becNAO };
enum TVOZaETQBackFeed : int { bfNone, bfOn, bfOff };
enum TVOZaETQOrigem : int { ogNone, ogTop, ogBottom };
enum TVOZaTipoCodBarra : int {
  barEAN13,
  barEAN8,
  barSTANDARD,
  barINTERLEAVED,
  barCODE128,
  barCODE39,
  barCODE93,
  barUPCA,
  barCODABAR,
  barMSI,
  barCODE11
};

// Member names, as the logs and messages write them.
QString NomeModeloETQ(TVOZaETQModelo AValor);
QString NomeOrientacao(TVOZaETQOrientacao AValor);
QString NomeExibeCodigo(TVOZaETQBarraExibeCodigo AValor);
QString NomeTipoCodBarra(TVOZaTipoCodBarra AValor);

class TVOZaETQ;

// The language base: every Comando operation answers one command (empty:
// nothing to send).  The base builds no element and refuses each with
// "Metodo: <operation> não implementada em: <ModeloStr>".
class TVOZaETQClass {
 public:
  explicit TVOZaETQClass(TVOZaETQ& AOwner);
  virtual ~TVOZaETQClass();
  TVOZaETQClass(const TVOZaETQClass&) = delete;
  TVOZaETQClass& operator=(const TVOZaETQClass&) = delete;

  TVOZaETQUnidade Unidade() const { return fUnidade; }
  void SetUnidade(TVOZaETQUnidade v) { fUnidade = v; }
  int Temperatura() const { return fTemperatura; }
  void SetTemperatura(int v) { fTemperatura = v; }
  int Velocidade() const { return fVelocidade; }
  void SetVelocidade(int v) { fVelocidade = v; }
  TVOZaETQBackFeed BackFeed() const { return fpBackFeed; }
  void SetBackFeed(TVOZaETQBackFeed v) { fpBackFeed = v; }
  bool LimparMemoria() const { return fpLimparMemoria; }
  void SetLimparMemoria(bool v) { fpLimparMemoria = v; }
  TVOZaETQOrigem Origem() const { return fpOrigem; }
  void SetOrigem(TVOZaETQOrigem v) { fpOrigem = v; }
  int Avanco() const { return fAvanco; }
  void SetAvanco(int v) { fAvanco = v; }
  TVOZaETQDPI DPI() const { return fDPI; }
  void SetDPI(TVOZaETQDPI v) { fDPI = v; }
  const QString& ModeloStr() const { return fpModeloStr; }
  int LimiteCopias() const { return fpLimiteCopias; }

  // AValor in Unidade converted to UnidadeSaida, rounded half to even; to
  // tenths of a millimetre (or to the same unit) it comes back unchanged.
  virtual int ConverterUnidade(TVOZaETQUnidade UnidadeSaida, int AValor) const;
  virtual QByteArray ComandoAbertura();
  virtual QByteArray ComandoBackFeed();
  virtual QByteArray ComandoUnidade();
  virtual QByteArray ComandoTemperatura();
  virtual QByteArray ComandoTamanhoPixel();
  virtual QByteArray ComandoOrigemCoordenadas();
  virtual QByteArray ComandoVelocidade();
  // Sets the line breaks of the whole job (the base: LF).
  virtual QByteArray TratarComandoAntesDeEnviar(const QByteArray& aCmd);
  virtual QByteArray ComandoLimparMemoria();
  // Checks 1 to LimiteCopias.
  virtual QByteArray ComandoCopias(int NumCopias);
  virtual QByteArray ComandoImprimir();
  virtual QByteArray ComandoAvancarEtiqueta(int aAvancoEtq);
  virtual QByteArray ComandosIniciarEtiqueta();
  virtual QByteArray ComandosFinalizarEtiqueta(int NumCopias, int aAvancoEtq);
  virtual QByteArray ComandoImprimirTexto(TVOZaETQOrientacao aOrientacao, const QString& aFonte, int aMultHorizontal,
                                          int aMultVertical, int aVertical, int aHorizontal, const QString& aTexto,
                                          int aSubFonte, bool aImprimirReverso);
  // The language's own type text; empty for a symbology it cannot print.
  virtual QString ConverterTipoBarras(TVOZaTipoCodBarra TipoBarras);
  virtual QByteArray ComandoImprimirBarras(TVOZaETQOrientacao aOrientacao, const QString& aTipoBarras,
                                           int aBarraLarga, int aBarraFina, int aVertical, int aHorizontal,
                                           const QString& aTexto, int aAlturaBarras,
                                           TVOZaETQBarraExibeCodigo aExibeCodigo);
  virtual QByteArray ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura);
  virtual QByteArray ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                          int aEspVertical, int aEspHorizontal);
  virtual QByteArray ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                           const QString& aNomeImagem);
  virtual QByteArray ComandoCarregarImagem(QIODevice& aStream, const QString& aNomeImagem, bool aFlipped,
                                           const QString& aTipo);

 protected:
  // Appends ACmd to ABloco, CR LF first when the block is not empty; an empty command adds nothing.
  static void AdicionarComando(QByteArray& ABloco, const QByteArray& ACmd);
  // Every line break (CR LF, CR or LF) of ACmd becomes ANova.
  static QByteArray TrocarQuebras(const QByteArray& ACmd, const QString& ANova);
  // The image type: the last three characters upper-cased, or APadrao when empty.
  static QString TipoImagem(const QString& aTipo, const QString& APadrao);
  // The whole stream from its start.
  static QByteArray LerStream(QIODevice& aStream);
  // Field data as single-byte text, each CR and LF a blank, so that the data
  // of an element cannot start a printer command of its own.
  static QByteArray DadosSemQuebras(const QString& aTexto);
  // Only the letters and digits of the name, the first AMaximo of them, upper-cased.
  static QString CodigoNomeImagem(const QString& aNomeImagem, int AMaximo);
  // A number in decimal digits.
  static QByteArray N(int AValor) { return QByteArray::number(AValor); }
  [[noreturn]] void ErroNaoImplementado(const char* AMetodo) const;

  TVOZaETQ& fpOwner;
  QString fpModeloStr = QStringLiteral("Não Definida");
  int fpLimiteCopias = 999;

 private:
  TVOZaETQUnidade fUnidade = etqDecimoDeMilimetros;
  int fTemperatura = 10;
  int fVelocidade = -1;
  TVOZaETQDPI fDPI = dpi203;
  int fAvanco = 0;
  TVOZaETQBackFeed fpBackFeed = bfNone;
  bool fpLimparMemoria = true;
  TVOZaETQOrigem fpOrigem = ogNone;
};

// The job's command list: empty commands are not stored.
class TVOZaETQCmdList {
 public:
  // The new index, or -1 for an empty command.
  int Add(const QByteArray& ACmd);
  void Insert(int AIndex, const QByteArray& ACmd);
  void Clear() { fItens.clear(); }
  int Count() const { return static_cast<int>(fItens.size()); }
  const QByteArray& operator[](int AIndex) const { return fItens.at(AIndex); }
  // Every entry followed by CR LF.
  QByteArray Text() const;

 private:
  QList<QByteArray> fItens;
};

class TVOZaETQ : public TVOZaComponent {
 public:
  explicit TVOZaETQ(QObject* AOwner = nullptr);
  ~TVOZaETQ() override;

  TVOZaETQModelo Modelo() const { return fsModelo; }
  // Replaces the language (only while inactive), keeping Temperatura,
  // LimparMemoria, Avanco, Unidade, DPI and Velocidade.
  void SetModelo(TVOZaETQModelo AValue);
  QString Porta() const { return fsDevice->Porta(); }
  void SetPorta(const QString& AValue) { fsDevice->SetPorta(AValue); }
  bool Ativo() const { return fsAtivo; }
  void SetAtivo(bool AValue);

  TVOZaETQUnidade Unidade() const { return fsETQ->Unidade(); }
  void SetUnidade(TVOZaETQUnidade v) { fsETQ->SetUnidade(v); }
  int Temperatura() const { return fsETQ->Temperatura(); }
  void SetTemperatura(int v) { fsETQ->SetTemperatura(v); }
  int Velocidade() const { return fsETQ->Velocidade(); }
  void SetVelocidade(int v) { fsETQ->SetVelocidade(v); }
  TVOZaETQBackFeed BackFeed() const { return fsETQ->BackFeed(); }
  void SetBackFeed(TVOZaETQBackFeed v) { fsETQ->SetBackFeed(v); }
  bool LimparMemoria() const { return fsETQ->LimparMemoria(); }
  void SetLimparMemoria(bool v) { fsETQ->SetLimparMemoria(v); }
  TVOZaETQOrigem Origem() const { return fsETQ->Origem(); }
  void SetOrigem(TVOZaETQOrigem v) { fsETQ->SetOrigem(v); }
  TVOZaETQDPI DPI() const { return fsETQ->DPI(); }
  void SetDPI(TVOZaETQDPI v) { fsETQ->SetDPI(v); }
  int Avanco() const { return fsETQ->Avanco(); }
  void SetAvanco(int v) { fsETQ->SetAvanco(v); }
  int MargemEsquerda() const { return fsMargemEsquerda; }
  void SetMargemEsquerda(int v) { fsMargemEsquerda = v; }
  const QString& ArqLOG() const { return fsArqLOG; }
  void SetArqLOG(const QString& v) { fsArqLOG = v; }
  TVOZaGravarLog OnGravarLog;
  QString ModeloStr() const { return fsETQ->ModeloStr(); }

  RERUzAvavod& Device() { return *fsDevice; }
  TVOZaETQClass& ETQ() { return *fsETQ; }
  const TVOZaETQCmdList& ListaCmd() const { return fsListaCmd; }
  bool EtqInicializada() const { return fsEtqInicializada; }
  bool EtqFinalizada() const { return fsEtqFinalizada; }

  void Ativar();
  void Desativar();
  void IniciarEtiqueta();
  void FinalizarEtiqueta(int Copias = 1, int AvancoEtq = 0);
  void ImprimirTexto(TVOZaETQOrientacao Orientacao, const QString& Fonte, int MultiplicadorH, int MultiplicadorV,
                     int Vertical, int Horizontal, const QString& Texto, int SubFonte = 0,
                     bool ImprimirReverso = false);
  // 0 to 9 as "0" to "9", 10 and above as the letters from "A".
  void ImprimirTexto(TVOZaETQOrientacao Orientacao, int Fonte, int MultiplicadorH, int MultiplicadorV,
                     int Vertical, int Horizontal, const QString& Texto, int SubFonte = 0,
                     bool ImprimirReverso = false);
  void ImprimirBarras(TVOZaETQOrientacao Orientacao, TVOZaTipoCodBarra TipoBarras, int LarguraBarraLarga,
                      int LarguraBarraFina, int Vertical, int Horizontal, const QString& Texto,
                      int AlturaCodBarras = 0, TVOZaETQBarraExibeCodigo ExibeCodigo = becPadrao);
  void ImprimirBarras(TVOZaETQOrientacao Orientacao, const QString& TipoBarras, int LarguraBarraLarga,
                      int LarguraBarraFina, int Vertical, int Horizontal, const QString& Texto,
                      int AlturaCodBarras = 0, TVOZaETQBarraExibeCodigo ExibeCodigo = becPadrao);
  // Widths as text: digits give their value, anything else the code of its
  // first letter (upper-cased) minus 55, "A" being 10; empty counts as "A".
  void ImprimirBarras(TVOZaETQOrientacao Orientacao, const QString& TipoBarras, const QString& LarguraBarraLarga,
                      const QString& LarguraBarraFina, int Vertical, int Horizontal, const QString& Texto,
                      int AlturaCodBarras = 0, TVOZaETQBarraExibeCodigo ExibeCodigo = becPadrao);
  void ImprimirLinha(int Vertical, int Horizontal, int Largura, int Altura);
  void ImprimirCaixa(int Vertical, int Horizontal, int Largura, int Altura, int EspessuraVertical,
                     int EspessuraHorizontal);
  void ImprimirImagem(int MultiplicadorImagem, int Vertical, int Horizontal, const QString& NomeImagem);
  void CarregarImagem(QIODevice& AStream, const QString& NomeImagem, bool Flipped = true,
                      const QString& Tipo = QString());
  // The file's extension (dot included) is the type.
  void CarregarImagem(const QString& ArquivoImagem, const QString& NomeImagem, bool Flipped = true);
  void Imprimir(int Copias = 1, int AvancoEtq = 0);
  void GravarLog(const QByteArray& aString, bool Traduz = false);
  void GravarLog(const QString& aString, bool Traduz = false);

 private:
  static int LarguraDeTexto(const QString& ALargura);

  int fsMargemEsquerda = 0;
  bool fsEtqFinalizada = false;
  bool fsEtqInicializada = false;
  TVOZaETQModelo fsModelo = etqNenhum;
  TVOZaETQCmdList fsListaCmd;
  std::unique_ptr<RERUzAvavod> fsDevice;
  std::unique_ptr<TVOZaETQClass> fsETQ;
  QString fsArqLOG;
  bool fsAtivo = false;
};
