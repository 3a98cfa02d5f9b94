/*
 * The component turns receipt text into printer bytes through three partners that it owns by
 * unique_ptr: a device, a dialect and a hook. Text given to Imprimir, or queued in the buffer,
 * passes the tag processor, whose events come back through TraduzirTag and TraduzirTagBloco. The
 * dialect holds a plain reference back to its owner, where the settings live, so it must not
 * outlive it. FonteStatus, Alinhamento, Inicializada and ModoPagina carry over from one call to
 * the next. Choose the model and port first, then activate, then print.
 */
#pragma once
// VOZaPosPrinter: the receipt-printer component TVOZaPosPrinter.  It keeps
// the printer settings and a line buffer, lets a command dialect (a
// TVOZaPosPrinterClass, chosen by Modelo) turn the formatting tags into the
// printer's bytes, converts the text to the printer's code page and sends the
// result through its device port; it reads status and identification back.

#include "devices/VOZaDevice.h"
#include "devices/VOZaEscPosHook.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <initializer_list>
#include <memory>

enum TVOZaPosPrinterModelo : int {
  ppTexto,
  ppEscPosEpson,
  ppEscBematech,
  ppEscDaruma,
  ppEscVox,
  ppEscDiebold,
  ppEscEpsonP2,
  ppCustomPos,
  ppEscPosStar,
  ppEscZJiang
};
// With pcNone accented letters become plain ones ("ação" prints as "acao"), and with pcUTF8 the
// text goes out as UTF-8.
enum TVOZaPosPaginaCodigo : int { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };
// These members are bit positions in TVOZaPosFonte. ftNormal has a bit of its own and is not the
// empty set: {ftNormal, ftCondensado, ftExpandido} is 1 + 2 + 4 = 7.
enum TVOZaPosTipoFonte : int {
  ftNormal,
  ftCondensado,
  ftExpandido,
  ftNegrito,
  ftSublinhado,
  ftInvertido,
  ftItalico,
  ftFonteB,
  ftAlturaDupla
};
enum TVOZaPosTipoAlinhamento : int { alEsquerda, alCentro, alDireita };
enum TVOZaPosDirecao : int { dirEsquerdaParaDireita, dirTopoParaBaixo, dirDireitaParaEsquerda, dirBaixoParaTopo };
// Several conditions can hold at once, so a reading is a set of these. The empty set means that
// nothing was reported; a failed reading is told apart by stErroLeitura, bit 8.
enum TVOZaPosTipoStatus : int {
  stErro,
  stNaoSerial,
  stPoucoPapel,
  stSemPapel,
  stGavetaAberta,
  stImprimindo,
  stOffLine,
  stTampaAberta,
  stErroLeitura
};
enum TVOZaPosTipoCorte : int { ctTotal, ctParcial };

QString NomeModelo(TVOZaPosPrinterModelo AModelo);
QString NomeStatus(TVOZaPosTipoStatus AStatus);

// A set of enumeration members, member n at bit n.
template <class E>
class TVOZaConjunto {
 public:
  constexpr TVOZaConjunto() = default;
  constexpr TVOZaConjunto(std::initializer_list<E> AItens) {
    for (E e : AItens) fBits |= Bit(e);
  }
  // Takes the mask as it is. Bits that match no member are kept and count in operator==.
  static constexpr TVOZaConjunto DeBits(quint32 ABits) {
    TVOZaConjunto c;
    c.fBits = ABits;
    return c;
  }
  constexpr bool Contem(E e) const { return (fBits & Bit(e)) != 0; }
  constexpr void Incluir(E e) { fBits |= Bit(e); }
  constexpr void Excluir(E e) { fBits &= ~Bit(e); }
  constexpr void Alternar(E e) { fBits ^= Bit(e); }
  constexpr bool Vazio() const { return fBits == 0; }
  constexpr quint32 Bits() const { return fBits; }
  constexpr bool operator==(const TVOZaConjunto&) const = default;

 private:
  // The shift is done on 32 bits, so a member must lie between 0 and 31. For example, stSemPapel
  // is 3 and gives 8.
  static constexpr quint32 Bit(E e) { return quint32(1) << static_cast<int>(e); }
  quint32 fBits = 0;
};
using TVOZaPosFonte = TVOZaConjunto<TVOZaPosTipoFonte>;
using TVOZaPosPrinterStatus = TVOZaConjunto<TVOZaPosTipoStatus>;

TARV_DECLARE_EXCEPTION(EPosPrinterException, Exception)

class TVOZaConfigQRCode {
 public:
  int Tipo() const { return fTipo; }
  // Two values can result: 2 and above give 2, everything below, zero and negatives included,
  // gives 1.
  void SetTipo(int AValue) { fTipo = AValue >= 2 ? 2 : 1; }
  int LarguraModulo() const { return fLarguraModulo; }
  // Clamps to 1..16: 15 stays 15, 20 becomes 16, -1 becomes 1.
  void SetLarguraModulo(int AValue) { fLarguraModulo = AValue > 15 ? 16 : (AValue < 2 ? 1 : AValue); }
  int ErrorLevel() const { return fErrorLevel; }
  // Clamps to 0..3, so a negative level becomes 0 and 20 becomes 3.
  void SetErrorLevel(int AValue) { fErrorLevel = AValue > 2 ? 3 : (AValue <= 0 ? 0 : AValue); }

 private:
  int fTipo = 2;
  int fLarguraModulo = 4;
  int fErrorLevel = 0;
};

// The key codes name a stored logo. The ESC/POS dialect rejects a KeyCode2 of 200, as it wants 32
// to 126, but takes 0 as the mark for the older numbered logos, with KeyCode1 then holding a digit
// character.
struct TVOZaConfigLogo {
  quint8 KeyCode1 = 32;
  quint8 KeyCode2 = 32;
  quint8 FatorX = 1;
  quint8 FatorY = 1;
  bool IgnorarLogo = false;
};

// The two times go into the ESC/POS drawer command unchanged, 50 and 200 as the bytes 32 C8.
// SinalInvertido concerns reading: it swaps which level of the drawer sensor counts as open.
struct TVOZaConfigGaveta {
  quint8 TempoON = 50;
  quint8 TempoOFF = 200;
  bool SinalInvertido = false;
};

struct TVOZaConfigModoPagina {
  int Largura = 0;
  int Altura = 0;
  int Esquerda = 0;
  int Topo = 0;
  TVOZaPosDirecao Direcao = dirEsquerdaParaDireita;
  quint8 EspacoEntreLinhas = 0;
};

// One byte string per fixed command of a dialect.
struct TVOZaPosComandos {
  // Every field but PuloDeLinha starts empty. The CR LF given here is a starting value that a
  // dialect may replace; the ESC/POS one breaks lines with LF alone.
  QByteArray Zera, EspacoEntreLinhas, EspacoEntreLinhasPadrao, LigaNegrito, DesligaNegrito, LigaExpandido,
      DesligaExpandido, LigaAlturaDupla, DesligaAlturaDupla, LigaSublinhado, DesligaSublinhado, LigaItalico,
      DesligaItalico, LigaCondensado, DesligaCondensado, LigaInvertido, DesligaInvertido, FonteNormal, FonteA, FonteB,
      AlinhadoEsquerda, AlinhadoDireita, AlinhadoCentro, Beep, CorteTotal, CorteParcial, PuloDeLinha = "\r\n",
      LigaModoPagina, DesligaModoPagina, ImprimePagina;
};

// Character widths relative to the normal font. Columns are divided by them: 48 / 0.75 gives 64
// condensed and 48 / 2.0 gives 24 expanded.
struct TVOZaPosRazaoColunaFonte {
  double Condensada = 0.75;
  double Expandida = 2.0;
};

class TVOZaPosPrinter;

// The dialect base: the plain-text model ppTexto.
class TVOZaPosPrinterClass {
 public:
  explicit TVOZaPosPrinterClass(TVOZaPosPrinter& AOwner);
  // Virtual because the owner deletes derived dialects through a pointer to this base.
  virtual ~TVOZaPosPrinterClass();
  TVOZaPosPrinterClass(const TVOZaPosPrinterClass&) = delete;
  TVOZaPosPrinterClass& operator=(const TVOZaPosPrinterClass&) = delete;

  TVOZaPosComandos Cmd;
  TVOZaPosRazaoColunaFonte RazaoColunaFonte;
  QStringList TagsNaoSuportadas;
  QString ModeloStr = QStringLiteral("Texto");

  virtual QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& ConteudoBloco);
  virtual QByteArray ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo);
  virtual QByteArray ComandoQrCode(const QByteArray& ACodigo);
  virtual QByteArray ComandoEspacoEntreLinhas(quint8 Espacos);
  virtual QByteArray ComandoPaginaCodigo(TVOZaPosPaginaCodigo APagCodigo);
  // Drawers count from 1 here, while the ESC/POS command counts from 0, so drawer 2 is sent as 01.
  // The default argument comes from the static type of the call, so overrides need to repeat the
  // same value.
  virtual QByteArray ComandoGaveta(int NumGaveta = 1);
  virtual QByteArray ComandoInicializa();
  virtual QByteArray ComandoPuloLinhas(int NLinhas);
  virtual QByteArray ComandoFonte(TVOZaPosTipoFonte TipoFonte, bool Ligar);
  virtual QByteArray ComandoConfiguraModoPagina();
  virtual void Configurar();
  virtual void LerStatus(TVOZaPosPrinterStatus& AStatus);
  virtual QString LerInfo();
  // The raster runs row by row, eight dots to a byte with the leftmost dot in the top bit; 8 x 8
  // dots take 8 bytes.
  virtual QByteArray ComandoImprimirImagemRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight);
  virtual QByteArray ComandoLogo();
  virtual QByteArray ComandoGravarLogoRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight);
  virtual QByteArray ComandoApagarLogo();

  QByteArray ComandoImprimirImagemArquivo(const QString& ArquivoBMP);
  QByteArray ComandoImprimirImagemStream(QIODevice& ABMPStream);
  QByteArray ComandoGravarLogoArquivo(const QString& ArquivoBMP);
  QByteArray ComandoGravarLogoStream(QIODevice& ABMPStream);
  void ArquivoImagemToRasterStr(const QString& ArquivoImagem, int& AWidth, int& AHeight, QByteArray& ARasterStr);

  // The const covers the dialect and not the owner behind the reference, so the printer can still
  // be changed through it.
  TVOZaPosPrinter& PosPrinter() const { return fpPosPrinter; }

 protected:
  TVOZaPosPrinter& fpPosPrinter;
};

// The lines waiting to be printed; every change is told to the owner.
class TVOZaPosBuffer {
 public:
  // A listener may empty the buffer during this call, so Count() can be 0 right after adding a
  // line.
  void Add(const QString& ALinha);
  void AddStrings(const QStringList& ALinhas);
  void Insert(int AIndex, const QString& ALinha);
  void Clear();
  int Count() const { return static_cast<int>(fLinhas.size()); }
  // AIndex must be within 0..Count()-1. The reference lasts until the list next changes.
  const QString& operator[](int AIndex) const { return fLinhas.at(AIndex); }
  const QStringList& Linhas() const { return fLinhas; }
  std::function<void()> OnChange;

 private:
  void Mudou() {
    // Calling an empty std::function throws, so this test lets the buffer work without a listener.
    if (OnChange) OnChange();
  }
  QStringList fLinhas;
};

class TVOZaPosPrinter : public TVOZaComponent {
 public:
  explicit TVOZaPosPrinter(QObject* AOwner = nullptr);
  ~TVOZaPosPrinter() override;

  TVOZaPosPrinterModelo Modelo() const { return fsModelo; }
  // Setting the current model again keeps the dialect object and any edits made to its Cmd.
  // Another model brings a fresh dialect, so a reference taken from PosPrinter() must not be kept
  // across the change.
  void SetModelo(TVOZaPosPrinterModelo AValue);
  QString Porta() const { return fsDevice->Porta(); }
  void SetPorta(const QString& AValue) { fsDevice->SetPorta(AValue); }
  RERUzAvavod& Device() { return *fsDevice; }
  // Changing this after initialisation alters how the next text is converted, but Imprimir sends
  // no new selection command until the printer is initialised again.
  TVOZaPosPaginaCodigo PaginaDeCodigo = pc850;
  int ColunasFonteNormal = 48;
  quint8 EspacoEntreLinhas = 0;
  TVURaDORConfigBarras ConfigBarras;
  TVOZaConfigQRCode ConfigQRCode;
  TVOZaConfigLogo ConfigLogo;
  TVOZaConfigGaveta ConfigGaveta;
  TVOZaConfigModoPagina ConfigModoPagina;
  int LinhasEntreCupons = 0;
  // When false, the corte tag still feeds LinhasEntreCupons lines and just leaves out the cut.
  bool CortaPapel = true;
  TVOZaPosTipoCorte TipoCorte = ctTotal;
  bool TraduzirTags() const { return fsTagProcessor.TraduzirTags; }
  void SetTraduzirTags(bool AValue) { fsTagProcessor.TraduzirTags = AValue; }
  bool IgnorarTags() const { return fsTagProcessor.IgnorarTags; }
  void SetIgnorarTags(bool AValue) { fsTagProcessor.IgnorarTags = AValue; }
  // The buffer is printed once it holds more lines than this; 0 turns that off.
  int LinhasBuffer = 0;
  // When true, Imprimir activates the component if needed and closes the device after each job,
  // while Ativo() stays true.
  bool ControlePorta = false;
  bool VerificarImpressora = false;
  TVOZaGravarLog OnGravarLog;
  QString ArqLOG;
  TVOZaGravarLog OnEnviarStringDevice;

  TVOZaPosPrinterClass& PosPrinter() { return *fsPosPrinter; }
  TVOZaPosPrinterHook* Hook() { return fsHook.get(); }
  bool Ativo() const { return fsAtivo; }
  void SetAtivo(bool AValue);
  TVOZaPosBuffer& Buffer() { return fsBuffer; }
  int Colunas() const;
  int ColunasFonteCondensada() const;
  int ColunasFonteExpandida() const;
  TVOZaPosFonte FonteStatus{ftNormal};
  TVOZaPosTipoAlinhamento Alinhamento = alEsquerda;
  // False makes the next print start with the initialisation bytes. A reset clears it, and so does
  // closing a file port.
  bool Inicializada = false;
  bool ModoPagina = false;
  const QStringList& TagsNaoSuportadas() const { return fsPosPrinter->TagsNaoSuportadas; }
  TVOZaTagProcessor& TagProcessor() { return fsTagProcessor; }

  void Ativar();
  void Desativar();
  // Buffered lines go out before AString, and the whole is repeated Copias times. With 0 copies
  // nothing is printed, yet the buffer is emptied.
  void Imprimir(const QString& AString = QString(), bool PulaLinha = false, bool DecodificarTags = true,
                bool CodificarPagina = true, int Copias = 1);
  void ImprimirLinha(const QString& AString);
  void ImprimirCmd(const QByteArray& AString);
  void Zerar();
  void Inicializar();
  void Reset();
  void PularLinhas(int NumLinhas = 0);
  void CortarPapel(bool Parcial = false);
  void AbrirGaveta(int NumGaveta = 1);
  void ImprimirImagemStream(QIODevice& ABMPStream);
  void ImprimirImagemArquivo(const QString& ArquivoBMP);
  void ImprimirImagemRasterStr(const QByteArray& ARasterStr, int AWidth, int AHeight);
  void ImprimirLogo(int AKC1 = -1, int AKC2 = -1, int AFatorX = -1, int AFatorY = -1);
  void GravarLogoStream(QIODevice& ABMPStream, int AKC1 = -1, int AKC2 = -1);
  void GravarLogoArquivo(const QString& ArquivoBMP, int AKC1 = -1, int AKC2 = -1);
  void ApagarLogo(int AKC1 = -1, int AKC2 = -1);
  // Opens the port if the component is inactive and restores that state afterwards. Tentativas of
  // 0 still reads once.
  TVOZaPosPrinterStatus LerStatusImpressora(int Tentativas = 1);
  QString LerInfoImpressora();
  QByteArray TxRx(const QByteArray& ACmd, quint8 BytesToRead = 1, int ATimeOut = 500, bool WaitForTerminator = false);
  void GravarLog(const QString& AString, bool Traduz = false, bool AdicionaTempo = true);
  void GravarLog(const QByteArray& AString, bool Traduz = false, bool AdicionaTempo = true);
  void RetornarTags(QStringList& AStringList, bool IncluiAjuda = true);
  void ImprimirTags();
  int CalcularAlturaTexto(int ALinhas) const;
  // Halves round to the even number: a height of 5 is 2.5 lines and gives 2, while 7 is 3.5 and
  // gives 4.
  int CalcularLinhasAltura(int AAltura) const;
  int CalcularAlturaQRCodeAlfaNumM(const QString& QRCodeData) const;
  // Returns tags, not printer bytes, and changes no setting itself. Note that height comes before
  // width.
  QString ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura) const;

  // Handlers of the tag processor's events (the receipt tag vocabulary).
  QByteArray TraduzirTag(const QString& ATag);
  QByteArray TraduzirTagBloco(const QString& ATag, const QByteArray& ConteudoBloco);

 private:
  void EnviarStringDevice(const QByteArray& AString);
  QByteArray CodificarPaginaDeCodigo(const QString& ATexto) const;
  void AoMudarBuffer();
  void PrepararHook();
  void DesligarHook();
  void RegistrarTags();
  void ArmazenarKeyCodes(int AKC1, int AKC2);
  QByteArray ImagemDoBloco(const QByteArray& AConteudo);

  TVOZaPosPrinterModelo fsModelo = ppTexto;
  // Members are destroyed in reverse order, so the hook and the dialect go before the device
  // declared here.
  std::unique_ptr<RERUzAvavod> fsDevice;
  std::unique_ptr<TVOZaPosPrinterClass> fsPosPrinter;
  std::unique_ptr<TVOZaPosPrinterHook> fsHook;
  TVOZaTagProcessor fsTagProcessor;
  TVOZaPosBuffer fsBuffer;
  bool fsAtivo = false;
  bool fsImprimindoBuffer = false;
};
