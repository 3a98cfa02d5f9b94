#include "sat/pcnRede.h"

#include "dfe/pcnConversao.h"
#include "sat/pcnCFe.h"
#include "sat/pcnRedeR.h"
#include "sat/pcnRedeW.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QStringDecoder>

namespace pcnRede {

namespace {

const TTabelaCodigos kTipoInterface = {{u"ETHE", infETHE}, {u"WIFI", infWIFI}};
const TTabelaCodigos kSegSemFio = {{u"", segNONE},
                                   {u"WEP", segWEP},
                                   {u"WPA", segWPA},
                                   {u"WPA2", segWPA2},
                                   {u"WPAPERSONAL", segWPA_PERSONAL},
                                   {u"WPAENTERPRISE", segWPA_ENTERPRISE}};
const TTabelaCodigos kTipoLan = {{u"DHCP", lanDHCP}, {u"PPPoE", lanPPPoE}, {u"IPFIX", lanIPFIX}};

}  // namespace

QString TipoInterfaceToStr(TTipoInterface t) { return kTipoInterface.Texto(t); }
TTipoInterface StrToTipoInterface(bool& ok, const QString& s) {
  return static_cast<TTipoInterface>(kTipoInterface.Valor(ok, s));
}
QString SegSemFioToStr(TSegSemFio t) { return kSegSemFio.Texto(t); }
TSegSemFio StrToSegSemFio(bool& ok, const QString& s) { return static_cast<TSegSemFio>(kSegSemFio.Valor(ok, s)); }
QString TipoLanToStr(TTipoLan t) { return kTipoLan.Texto(t); }
TTipoLan StrToTipoLan(bool& ok, const QString& s) { return static_cast<TTipoLan>(kTipoLan.Valor(ok, s)); }

void TRede::Clear() { *this = TRede(); }

// The document declares UTF-8 and is written in UTF-8.  Every text, pass
// phrases included, is prepared like the other fiscal documents: accented
// letters replaced (the device refuses them), blanks collapsed and trimmed.
QByteArray TRede::GetXMLString() const {
  TRedeW escritor(*this);
  escritor.Gerador.Opcoes.IdentarXML = true;
  escritor.Gerador.Opcoes.TamanhoIdentacao = 3;
  escritor.GerarXml();
  return TextoParaUTF8(escritor.Gerador.ArquivoFormatoXML);
}

// UTF-8 (the encoding of XML without a declaration) when the text is valid
// UTF-8 and declares no other encoding; otherwise, as in files written by
// earlier versions, the system code page.
void TRede::SetXMLString(const QByteArray& AValue) {
  TRedeR leitor(*this);
  const QString declaracao = ObterDeclaracaoXML(QString::fromLatin1(AValue.left(200)));
  const bool outra = declaracao.contains(QLatin1String("encoding")) && !XMLEmUTF8(declaracao);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString texto = utf8.decode(AValue);
  if (outra || utf8.hasError()) texto = AnsiParaTexto(AValue);
  leitor.Leitor.Arquivo = texto;
  leitor.LerXml();
}

bool TRede::SaveToFile(const QString& AFileName, bool ApenasTagsAplicacao) const {
  Q_UNUSED(ApenasTagsAplicacao);
  // One line per line of the text, each ended by CR LF.
  QByteArray texto = GetXMLString();
  texto.replace("\r\n", "\n");
  texto.replace('\r', '\n');
  if (texto.endsWith('\n')) texto.chop(1);
  texto.replace("\n", "\r\n");
  if (!texto.isEmpty()) texto += "\r\n";
  GravarArquivo(AFileName, texto, false, false, false);
  return true;
}

bool TRede::LoadFromFile(const QString& AFileName) {
  SetXMLString(pcnCFe::LerLinhasArquivo(AFileName));
  return true;
}

}  // namespace pcnRede
