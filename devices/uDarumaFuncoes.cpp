/*
 * Drives the Daruma receipt printer through the shared library binding. The Add methods only
 * collect tagged lines in lTexto; Imprimir turns them into pieces, sends them and checks each
 * answer with VerificarRetorno, which makes an exception of a known error code. The object holds
 * one library reference from constructor to destructor. SetIp stands apart: it edits the
 * framework's XML file and does not call the library.
 */
#include "devices/uDarumaFuncoes.h"

#include "core/Dialogos.h"
#include "devices/VOZaDeviceUtil.h"
#include "devices/uDarumaFrameWork.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtGui/QImageReader>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// The symbology's tag by TCodigoBarras; none for qrCode.
const char* TagBarrasDaruma(TCodigoBarras tipo) {
  // Indexed by the enum's ordinal, so the order must follow TCodigoBarras; a swapped pair would
  // print the wrong symbology without any error.
  static const char* const tags[] = {"ean13", "ean8", "upc-a", "code93", "code39", "codabar", "msi", "code11", "pdf", "code128", "i2of5", "s2of5", nullptr};
  return tipo >= ean13 && tipo <= qrCode ? tags[tipo] : nullptr;
}

const QString kGuilhotina = QStringLiteral("<gui></gui>");

xmlNode* Filho(xmlNode* pai, const char* nome) {
  // Looks at direct children only and skips the text nodes that indentation leaves between
  // elements. A null parent gives null, so lookups can be nested and checked once at the end.
  for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0) return n;
  return nullptr;
}

}  // namespace

TDarumaDLL::TDarumaDLL() {
  // Outside the try: when the load itself raises, no reference was kept and none may be given
  // back.
  CarregarDarumaFrameWork();
  try {
    VerificarRetorno(static_cast<std::int16_t>(ChamarDaruma<int>("eBuscarPortaVelocidade_DUAL_DarumaFramework")));
  } catch (...) {
    // The object is not created: its reference goes back with it.
    DescarregarDarumaFrameWork();
    throw;
  }
}

TDarumaDLL::~TDarumaDLL() {
  lTexto.clear();
  DescarregarDarumaFrameWork();
}

void TDarumaDLL::SetIp(const QString& ip) {
  const QString arquivo = QDir(PastaDarumaFrameWork()).absoluteFilePath(QStringLiteral("DarumaFrameWork.xml"));
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
  const QByteArray dados = f.readAll();
  f.close();
  // Default limits, no entities expanded, no DTD or network access.
  xmlDoc* doc = xmlReadMemory(dados.constData(), int(dados.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (!doc) throw Exception(QStringLiteral("O arquivo \"%1\" não é um XML válido.").arg(arquivo));
  xmlNode* porta = Filho(Filho(xmlDocGetRootElement(doc), "DUAL"), "PortaComunicacao");
  if (!porta) {
    // The document is a plain C pointer that no destructor frees, so it must go before the throw.
    xmlFreeDoc(doc);
    throw Exception(QStringLiteral("O arquivo \"%1\" não tem o elemento DUAL/PortaComunicacao.").arg(arquivo));
  }
  // Emptied first because xmlNodeAddContentLen appends to what is there. That call takes the value
  // as raw text, so an ampersand is escaped on output instead of being read as an entity.
  xmlNodeSetContent(porta, nullptr);
  const QByteArray valor = ip.toUtf8();
  xmlNodeAddContentLen(porta, reinterpret_cast<const xmlChar*>(valor.constData()), int(valor.size()));
  xmlChar* saida = nullptr;
  int tamanho = 0;
  // Keeps the encoding the file declares, and uses UTF-8 when it declares none.
  xmlDocDumpMemoryEnc(doc, &saida, &tamanho, doc->encoding ? reinterpret_cast<const char*>(doc->encoding) : "UTF-8");
  // QByteArray copies the bytes, so the buffer can be freed on the next line.
  const QByteArray novo(reinterpret_cast<const char*>(saida), tamanho);
  xmlFree(saida);
  xmlFreeDoc(doc);
  GravarArquivoInteiro(arquivo, novo);
}

// Zero is an error here, not success. For example, -51 raises "Impressora sem papel." below the
// heading line, while 1 and any code not listed return quietly.
void TDarumaDLL::VerificarRetorno(std::int16_t ARetorno) {
  const char* texto = nullptr;
  switch (ARetorno) {
    case 0: texto = "Erro de comunicação, não foi possível enviar o método."; break;
    case -1: texto = "Erro de atualização de Chave."; break;
    case -2: texto = "Linhas e Colunas inválidas."; break;
    case -3: texto = "BMP não é monocromatico."; break;
    case -4: texto = "A chave ou Valor no Arquivo do Registro(Registry) não foi encontada."; break;
    case -8: texto = "Não foi possível localizar o arquivo."; break;
    case -9: texto = "Não foi possível criar arquivo temporário"; break;
    case -10: texto = "Impressora não possui modo gráfico, não permite este tipo de impressão"; break;
    case -11: texto = "Impressora matricial, não permite este tipo de impressão"; break;
    case -27: texto = "Erro Genérico."; break;
    case -50: texto = "Impressora OFF-LINE."; break;
    case -51: texto = "Impressora sem papel."; break;
    case -52: texto = "Impressora inicializando."; break;
    case -99: texto = "Método não executado, parâmetro inválido."; break;
    default: return;
  }
  throw Exception(QStringLiteral("Mini-impressora Daruma:\r") + QString::fromUtf8(texto));
}

// Without a font the text goes in unchanged. With one, each tag goes round the result so far, so
// the last applied is outermost: bold centred text has b inside ce.
void TDarumaDLL::AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte) {
  if (!Fonte) {
    lTexto << Texto;
    return;
  }
  QString t = Texto;
  if (Fonte->Negrito) t = Envolver(t, "b");
  if (Fonte->Italico) t = Envolver(t, "i");
  if (Fonte->Sublinhado) t = Envolver(t, "s");
  if (Fonte->Alinhamento == Centralizado) t = Envolver(t, "ce");
  if (Fonte->Alinhamento == ADireita) t = Envolver(t, "ad");
  if (Fonte->Densidade == Condensado) t = Envolver(t, "c");
  if (Fonte->Densidade == Expandido) t = Envolver(t, "e");
  if (Fonte->DuplaAltura) t = Envolver(t, "da");
  if (Fonte->FonteElite) t = Envolver(t, "fe");
  lTexto << t;
}

void TDarumaDLL::AddCodigoBarras(const QString& CodigoBarras, TCodigoBarras Tipo) {
  // qrCode has no tag, so nothing is added and no error is raised.
  if (const char* tag = TagBarrasDaruma(Tipo))
    lTexto << Envolver(Envolver(QStringLiteral("<txt><h80>") + CodigoBarras + QStringLiteral("</h80></txt>"), tag), "n");
}

void TDarumaDLL::AddCorte() { lTexto << kGuilhotina; }
void TDarumaDLL::AddImagem() { lTexto << QStringLiteral("<bmp></bmp>"); }
void TDarumaDLL::LimparBuf() { lTexto.clear(); }

bool TDarumaDLL::Imprimir(bool LimparBuffer) {
  if (lTexto.isEmpty()) {
    if (LimparBuffer) lTexto.clear();
    return false;
  }
  // Works on a copy: the blank lines and the cut never enter lTexto, so printing again with
  // LimparBuffer false does not pile them up.
  QStringList linhas = lTexto;
  for (int i = 0; i < 4; ++i) linhas << QStringLiteral(" ");
  linhas << kGuilhotina;
  auto enviar = [this](const QString& peca) {
    // The named variable keeps the bytes alive while the library reads them through the pointer.
    const QByteArray texto = VOZaDeviceUtil::ParaAnsi(peca);
    VerificarRetorno(static_cast<std::int16_t>(
        ChamarDaruma<int>("iImprimirTexto_DUAL_DarumaFramework", texto.constData(), 0)));
  };
  try {
    EnviarEmPecas(linhas, [&enviar](const QString& peca, bool) { enviar(peca); });
  } catch (...) {
    // The buffer is emptied on failure too, or the next receipt would start with the lines of this
    // one. With LimparBuffer false they stay for another try.
    if (LimparBuffer) lTexto.clear();
    throw;
  }
  if (LimparBuffer) lTexto.clear();
  return true;
}

void TDarumaDLL::CarregarImagem(const QString& Arquivo) {
  QImageReader leitor(Arquivo);
  // Reads only the image's size, without decoding it; an invalid size covers both a missing file
  // and an unknown format.
  const QSize tamanho = leitor.size();
  if (!tamanho.isValid()) throw Exception(QStringLiteral("Não foi possível abrir a imagem \"%1\".").arg(Arquivo));
  // Above 200 pixels wide only 576x200 passes; 300x200 is refused.
  if (!(tamanho.width() <= 200 || (tamanho.width() == 576 && tamanho.height() == 200)))
    throw Exception(QStringLiteral("A imagem deve ter tamanho igual a 200x200 ou 576x200 pixels."));
  const QByteArray nome = VOZaDeviceUtil::ParaAnsi(Arquivo);
  const int r = ChamarDaruma<int>("iEnviarBMP_DUAL_DarumaFramework", nome.constData());
  // Only 1 shows the success message; the other codes go to VerificarRetorno, which raises for
  // those it lists.
  if (r == 1)
    Mensagem(QStringLiteral("Logomarca adicionada com sucesso."), QStringLiteral("LOGOTIPO (.BIN, .BMP)"),
             MB::OK | MB::ICONINFORMATION);
  else
    VerificarRetorno(static_cast<std::int16_t>(r));
}

void TDarumaDLL::AbrirGaveta() {
  try {
    ChamarDaruma<int>("iAcionarGaveta_DUAL_DarumaFramework");
  } catch (const std::exception& e) {
    // Puts the operation's name on the error, such as the one ChamarDaruma raises for an absent
    // entry point.
    throw Exception(Exception::Rethrown(QStringLiteral("Daruma: Erro em AbrirGaveta"), e));
  }
}
