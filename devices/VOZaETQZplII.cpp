/*
 * Builds ZPL II commands as byte strings for the label component; nothing here writes to a device.
 * Each printed element starts with OrigemCampo, which checks the position and converts it to dots,
 * and then adds its format command; texts and bar codes end with DadosCampo, which escapes the
 * data. Bad arguments raise an Exception, so no partial command is returned. The one state kept
 * between calls is FImagensPCX: a PCX download adds its name, and ComandoImprimirImagem reads it
 * to pick the extension, so the download has to come first.
 */
#include "devices/VOZaETQZplII.h"

#include "devices/VOZaDeviceUtil.h"
#include "devices/VOZaImage.h"
#include "voza/base/VOZaUtil.h"

using VOZaDeviceUtil::ParaAnsi;

namespace {

// An orientation other than the three turned ones, unknown values included, gives "N" instead of
// failing.
QByteArray OrientacaoZpl(TVOZaETQOrientacao AValor) {
  switch (AValor) {
    case or270: return "B";
    case or180: return "I";
    case or90: return "R";
    default: return "N";
  }
}

// Compares plain ASCII ranges, so accented letters and other Unicode digits are refused.
// ComandoImprimirTexto relies on this when it narrows the font to a single char.
bool DigitoOuMaiuscula(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The extension of a file name, dot included ("" when none), and the name without its folder.
QString ExtensaoArquivo(const QString& ANome) {
  // The last separator of any kind, or -1 when there is none. A dot before it belongs to a folder:
  // in "C:\a.b\logo" the dot is at 4 and the separator at 6, so there is no extension.
  const int barra = qMax(ANome.lastIndexOf(QLatin1Char('\\')),
                         qMax(ANome.lastIndexOf(QLatin1Char('/')), ANome.lastIndexOf(QLatin1Char(':'))));
  const int ponto = ANome.lastIndexOf(QLatin1Char('.'));
  return ponto > barra ? ANome.mid(ponto) : QString();
}
QString NomeSemPasta(const QString& ANome) {
  const int barra = qMax(ANome.lastIndexOf(QLatin1Char('\\')),
                         qMax(ANome.lastIndexOf(QLatin1Char('/')), ANome.lastIndexOf(QLatin1Char(':'))));
  // Without a separator barra is -1, so mid(0) returns the whole name.
  return ANome.mid(barra + 1);
}

}  // namespace

TVOZaETQZplII::TVOZaETQZplII(TVOZaETQ& AOwner) : TVOZaETQClass(AOwner) {
  fpModeloStr = QStringLiteral("ZPLII");
  fpLimiteCopias = 999;
}

// The limits apply to the values in the caller's unit, before conversion. ^FO takes the horizontal
// position first, the reverse of the parameters: vertical 100 and horizontal 50, in tenths of a
// millimetre at 203 dpi, give "^FO40,80".
QByteArray TVOZaETQZplII::OrigemCampo(int aVertical, int aHorizontal) const {
  if (aVertical < 0 || aVertical > 32000) throw Exception(QStringLiteral("Vertical deve estar entre 0 e 32000"));
  if (aHorizontal < 0 || aHorizontal > 32000) throw Exception(QStringLiteral("Horizontal deve estar entre 0 e 32000"));
  return "^FO" + N(Dots(aHorizontal)) + ',' + N(Dots(aVertical));
}

QByteArray TVOZaETQZplII::DadosCampo(const QString& aTexto) {
  QString t = aTexto;
  // The backslash has to go first; later it would also escape the backslashes that the next two
  // replacements insert.
  t.replace(QLatin1Char('\\'), QStringLiteral("\\x5C"));
  t.replace(QLatin1Char('^'), QStringLiteral("\\x5E"));
  t.replace(QLatin1Char('~'), QStringLiteral("\\x7E"));
  QByteArray dados = EscaparBinario(ParaAnsi(t));
  // ^FH expects the indicator followed directly by two hex digits, so the "x" is dropped: "^"
  // became "\x5E" and now becomes "\5E".
  dados.replace("\\x", "\\");
  const QByteArray campo = "^FD" + dados + "^FS";
  return QString::fromLatin1(dados) == aTexto ? campo : "^FH\\" + campo;
}

QByteArray TVOZaETQZplII::ComandoAbertura() { return "^XA"; }

QByteArray TVOZaETQZplII::ComandoBackFeed() {
  switch (BackFeed()) {
    case bfOn: return "~JSA";
    case bfOff: return "~JSO";
    default: return {};
  }
}

QByteArray TVOZaETQZplII::ComandoTemperatura() {
  const int t = Temperatura();
  if (t < 0 || t > 30) throw Exception(QStringLiteral("Temperatura deve ser de 0 a 30"));
  // Padded to two digits: 5 gives "~SD05".
  return "~SD" + N(t).rightJustified(2, '0');
}

QByteArray TVOZaETQZplII::ComandoOrigemCoordenadas() { return Origem() == ogBottom ? "^POI" : "^PON"; }

QByteArray TVOZaETQZplII::ComandoVelocidade() {
  const int v = Velocidade();
  // Zero or less sends no speed command, which leaves the printer's own setting in force; 1 is
  // raised to 2 below.
  if (v <= 0) return {};
  if (v > 12) throw Exception(QStringLiteral("Velocidade deve ser de 2 a 12 "));
  return "^PR" + N(qMax(2, v));
}

QByteArray TVOZaETQZplII::TratarComandoAntesDeEnviar(const QByteArray& aCmd) {
  return TrocarQuebras(aCmd, QStringLiteral("\r\n"));
}

QByteArray TVOZaETQZplII::ComandoLimparMemoria() { return "^MCY"; }

QByteArray TVOZaETQZplII::ComandoCopias(int NumCopias) {
  // The base result is dropped. The call matters because an exception from it stops ^PQ from being
  // built.
  TVOZaETQClass::ComandoCopias(NumCopias);
  return "^PQ" + N(NumCopias);
}

QByteArray TVOZaETQZplII::ComandoImprimir() { return "^XZ"; }
// Just the sign of the advance counts: 5 and 500 both give a single ^PH.
QByteArray TVOZaETQZplII::ComandoAvancarEtiqueta(int aAvancoEtq) { return aAvancoEtq > 0 ? "^PH" : QByteArray(); }

QByteArray TVOZaETQZplII::ComandoImprimirTexto(TVOZaETQOrientacao aOrientacao, const QString& aFonte,
                                               int aMultHorizontal, int aMultVertical, int aVertical,
                                               int aHorizontal, const QString& aTexto, int, bool aImprimirReverso) {
  // Counts the characters of the original text, before escaping makes it longer.
  if (aTexto.size() >= 256) throw Exception(QStringLiteral("Tamanho máximo para o texto 255 caracteres"));
  const QChar fonte = aFonte.isEmpty() ? QLatin1Char('A') : aFonte.at(0);
  if (!DigitoOuMaiuscula(fonte)) throw Exception(QStringLiteral("Fonte deve \"0\" a \"9\" e \"A\" a \"Z\""));
  if (aMultVertical > 32000) throw Exception(QStringLiteral("Multiplicador Vertical deve estar entre 10 e 32000"));
  if (aMultHorizontal > 32000)
    throw Exception(QStringLiteral("Multiplicador Horizontal deve estar entre 10 e 32000"));
  const QByteArray origem = OrigemCampo(aVertical, aHorizontal);
  // Height comes before width, so the vertical multiplier is written first. Both go out as given,
  // not through Dots, and values below 2 become 1. ^FR has to stand before the field data to
  // reverse this field.
  return origem + "^A" + static_cast<char>(fonte.unicode()) + OrientacaoZpl(aOrientacao) + ',' +
         N(aMultVertical < 2 ? 1 : aMultVertical) + ',' + N(aMultHorizontal < 2 ? 1 : aMultHorizontal) +
         (aImprimirReverso ? "^FR" : "") + DadosCampo(aTexto);
}

QString TVOZaETQZplII::ConverterTipoBarras(TVOZaTipoCodBarra TipoBarras) {
  // Indexed by the enum's numeric value, so the order here must follow TVOZaTipoCodBarra. A value
  // outside the table gives an empty string, which ComandoImprimirBarras refuses.
  static const char* const tipos[] = {"E", "8", "J", "2", "C", "3", "A", "U", "K", "M", "1"};
  const int i = static_cast<int>(TipoBarras);
  return i >= 0 && i < 11 ? QString::fromLatin1(tipos[i]) : QString();
}

QByteArray TVOZaETQZplII::ComandoImprimirBarras(TVOZaETQOrientacao aOrientacao, const QString& aTipoBarras, int, int,
                                                int aVertical, int aHorizontal, const QString& aTexto,
                                                int aAlturaBarras, TVOZaETQBarraExibeCodigo aExibeCodigo) {
  // An empty type becomes a blank, which fails the check below and raises the same error as a bad
  // letter.
  const QChar tipo = aTipoBarras.isEmpty() ? QLatin1Char(' ') : aTipoBarras.at(0);
  if (!DigitoOuMaiuscula(tipo))
    throw Exception(QStringLiteral("Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\""));
  const QByteArray origem = OrigemCampo(aVertical, aHorizontal);
  return origem + "^B" + ParaAnsi(aTipoBarras) + OrientacaoZpl(aOrientacao) + ',' + N(Dots(aAlturaBarras)) +
         ',' + (aExibeCodigo == becSIM ? 'Y' : 'N') + ",N" + DadosCampo(aTexto);
}

QByteArray TVOZaETQZplII::CaixaGB(int aVertical, int aHorizontal, int aLargura, int aAltura, int aEspessura) const {
  const QByteArray origem = OrigemCampo(aVertical, aHorizontal);
  const int espessura = Dots(aEspessura);
  // The minimum of 1 is applied after conversion, so a thickness that rounds to 0 dots still
  // prints.
  return origem + "^GB" + N(Dots(aLargura)) + ',' + N(Dots(aAltura)) + ',' + N(espessura < 2 ? 1 : espessura) +
         ",B,0^FS";
}

QByteArray TVOZaETQZplII::ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) {
  // A line is a box whose border is as thick as its shorter side, which fills it: 300 by 5 gets
  // thickness 5.
  return CaixaGB(aVertical, aHorizontal, aLargura, aAltura, qMin(aLargura, aAltura));
}

QByteArray TVOZaETQZplII::ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura,
                                               int aEspVertical, int aEspHorizontal) {
  // ^GB takes one thickness for all sides, so the larger of the two is used.
  return CaixaGB(aVertical, aHorizontal, aLargura, aAltura, qMax(aEspHorizontal, aEspVertical)) + "^FS";
}

QByteArray TVOZaETQZplII::ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                                const QString& aNomeImagem) {
  if (aMultImagem > 10) throw Exception(QStringLiteral("Multiplicador Imagem deve ser de 1 a 10"));
  const int mult = aMultImagem < 2 ? 1 : aMultImagem;
  QString nome = aNomeImagem;
  QString extensao = ExtensaoArquivo(aNomeImagem);
  if (!extensao.isEmpty()) {
    extensao = extensao.right(3).toUpper();
    nome = NomeSemPasta(aNomeImagem);
  }
  // The extension is still part of the name here and counts toward the 8 characters: "LOGO.PCX"
  // becomes "LOGOPCX" with extension PCX.
  nome = CodigoNomeImagem(nome, 8);
  // A bare name takes its extension from the PCX downloads made through this object.
  if (extensao.isEmpty() && !nome.isEmpty() && FImagensPCX.contains(nome)) extensao = QStringLiteral("PCX");
  // Anything else is called as GRF, the form in which ComandoCarregarImagem stores a BMP.
  if (extensao != QLatin1String("PCX")) extensao = QStringLiteral("GRF");
  const QByteArray origem = OrigemCampo(aVertical, aHorizontal);
  return origem + "^XGE:" + ParaAnsi(nome) + '.' + ParaAnsi(extensao) + ',' + N(mult) + ',' + N(mult) + "^FS";
}

QByteArray TVOZaETQZplII::ComandoCarregarImagem(QIODevice& aStream, const QString& aNomeImagem, bool,
                                                const QString& aTipo) {
  const QString tipo = TipoImagem(aTipo, QStringLiteral("BMP"));
  if (tipo == QLatin1String("PCX")) {
    if (!EhImagemPCX(aStream, true)) throw Exception(QStringLiteral("Imagem não é PCX Monocromática"));
  } else if (tipo != QLatin1String("BMP")) {
    throw Exception(QStringLiteral("Formato de Imagem deve ser: BMP ou PCX e Monocromática"));
  }
  const QString nome = CodigoNomeImagem(aNomeImagem, 8);
  // The caller may hand over a stream that is not at its start, and the PCX check may have moved
  // it.
  aStream.seek(0);
  QByteArray gravada;
  QByteArray carga;
  if (tipo == QLatin1String("PCX")) {
    const QByteArray dados = LerStream(aStream);
    gravada = ParaAnsi(nome) + ".PCX";
    carga = "~DYE:" + gravada + ",B,X," + N(static_cast<int>(dados.size())) + ",0," + dados;
    // Reached after the PCX check has passed, so a refused image leaves the list unchanged.
    FImagensPCX += nome + QLatin1Char(',');
  } else {
    gravada = ParaAnsi(nome) + ".GRF";
    carga = ComandoBMP2GRF(aStream, QString::fromLatin1(gravada), true);
  }
  // Deletes any stored image of the same name before the new one is sent.
  return "^IDE:" + gravada + "^FS" + carga;
}

QByteArray TVOZaETQZplII::ComandoBMP2GRF(QIODevice& aStream, const QString& aNomeImagem, bool Inverter) {
  QByteArray raster;
  int largura = 0;
  int altura = 0;
  BMPMonoParaRaster(aStream, raster, largura, altura, Inverter);
  // Rounds up to whole bytes: 16 pixels take 2 bytes, 17 take 3.
  const int bytesLinha = (largura + 7) / 8;
  return "~DGE:" + ParaAnsi(aNomeImagem) + ',' + N(static_cast<int>(raster.size())) + ',' + N(bytesLinha) + ',' +
         BytesParaHex(raster).toLatin1();
}
