/*
 * Queues receipt lines as tagged text in lTexto and sends them to the printer component on
 * request. The Add methods only append to that list; Imprimir works on a copy of it, sends it and
 * cuts the paper, and LimparBuffer decides whether the queue survives. A preset's constructor
 * picks the dialect and line settings and ends in Configurar, which opens the port, so a preset
 * that was built is ready to print. The destructor closes the port.
 */
#include "devices/UPosPrinter.h"

#include "devices/VOZaDeviceUtil.h"
#include "shell/UConfig.h"

namespace {

// The symbology's tag by TCodigoBarras; none for qrCode.
const char* TagBarras(TCodigoBarras tipo) {
  // Indexed directly by the enum value, so the order here must follow TCodigoBarras.
  static const char* const tags[] = {"ean13", "ean8", "upca", "code93", "code39", "codabar", "msi", "code11", "pdf", "code128", "inter", "std", nullptr};
  return tipo >= ean13 && tipo <= qrCode ? tags[tipo] : nullptr;
}

const QString kParamsEpson = QStringLiteral("BAUD=38400 HANDSHAKE=DTR/DSR");

}  // namespace

TPosPrinter::TPosPrinter() : fComponente(std::make_unique<TVOZaPosPrinter>()) {
  // A plain pointer to the object that fComponente owns; it must not be deleted or used after this
  // printer is gone.
  VOZaPosPrinter = fComponente.get();
  fComponente->VerificarImpressora = true;
}

TPosPrinter::~TPosPrinter() {
  lTexto.clear();
  // An exception that left a destructor would end the program.
  try {
    fComponente->Desativar();
  } catch (...) {
    // Closing the port of a printer that is going away reports nothing.
  }
}

void TPosPrinter::Configurar(TVOZaPosPrinterModelo AModelo, const QString& APorta, const QString& AParams,
                             TVOZaPosPaginaCodigo APagina) {
  fComponente->SetModelo(AModelo);
  fComponente->SetPorta(APorta);
  if (APagina != pcNone) fComponente->PaginaDeCodigo = APagina;
  fComponente->Device().SetParamsString(AParams);
  // Comes last so that the port opens with the settings made above. If it throws inside a preset's
  // constructor, the preset is not created, but the base destructor still runs.
  fComponente->Ativar();
}

QString TPosPrinter::PortaConfigurada() { return TConfigIni::GetInstance()->MiniImpressora().Porta(); }

QString TPosPrinter::ParamsBaudConfigurado() {
  return QStringLiteral("BAUD=") + QString::number(TConfigIni::GetInstance()->MiniImpressora().BaudRate());
}

void TPosPrinter::VerificarRetorno(std::int16_t) {}

void TPosPrinter::CarregarImagem(const QString&) {}

void TPosPrinter::AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte) {
  if (!Fonte) {
    lTexto << Envolver(Texto, "ae");
    return;
  }
  // The alignment is the innermost tag and FA the outermost: centred bold text is wrapped in ce
  // first, then in n. An alignment other than centred or right counts as left.
  QString t = Envolver(Texto, Fonte->Alinhamento == Centralizado ? "ce" : (Fonte->Alinhamento == ADireita ? "ad" : "ae"));
  if (Fonte->Negrito) t = Envolver(t, "n");
  if (Fonte->Italico) t = Envolver(t, "i");
  if (Fonte->Sublinhado) t = Envolver(t, "s");
  if (Fonte->Densidade == Condensado) t = Envolver(t, "c");
  if (Fonte->Densidade == Expandido) t = Envolver(t, "e");
  if (Fonte->FonteElite) t = Envolver(t, "FA");
  lTexto << t;
}

void TPosPrinter::AddCodigoBarras(const QString& CodigoBarras, TCodigoBarras Tipo) {
  if (!CodigoBarras.isEmpty())
    lTexto << QStringLiteral("<barra_mostrar>1</barra_mostrar><barra_altura>80</barra_altura>");
  if (const char* tag = TagBarras(Tipo)) lTexto << Envolver(Envolver(CodigoBarras, tag), "n");
}

void TPosPrinter::AddCorte() { lTexto << QStringLiteral("</corte_total>"); }

void TPosPrinter::AddImagem() { lTexto << QStringLiteral("</ce></logo></ae>"); }

void TPosPrinter::LimparBuf() { lTexto.clear(); }

void TPosPrinter::AbrirGaveta() {
  try {
    fComponente->AbrirGaveta(1);
  } catch (const std::exception& e) {
    // Adds the context to the message; an exception not derived from std::exception passes through
    // unchanged.
    throw Exception(Exception::Rethrown(QStringLiteral("PosPrinter: Erro em AbrirGaveta"), e));
  }
}

bool TPosPrinter::Imprimir(bool LimparBuffer) {
  if (lTexto.isEmpty()) {
    if (LimparBuffer) lTexto.clear();
    return false;
  }
  // The blank lines go into a copy, so printing a kept buffer again does not pile them up.
  QStringList linhas = lTexto;
  if (PularLinha)
    for (int i = 0; i < 5; ++i) linhas << QStringLiteral(" ");
  try {
    if (fLinhaALinha) {
      for (const QString& linha : linhas) fComponente->ImprimirLinha(linha);
    } else {
      EnviarEmPecas(linhas, [this](const QString& peca, bool sobra) {
        if (!sobra) VOZaDeviceUtil::Dormir(TimeSleep);
        fComponente->Imprimir(peca, false, true, true, 1);
      });
    }
    // Inside the try, so a failed cut counts as a failed print.
    fComponente->CortarPapel(false);
  } catch (...) {
    // A failed print also empties the buffer when asked, which keeps its lines out of the next
    // receipt.
    if (LimparBuffer) lTexto.clear();
    throw;
  }
  if (LimparBuffer) lTexto.clear();
  return true;
}

// ---------------------------------------------------------------- presets

TBematechPos::TBematechPos() : TBematechPos(PortaConfigurada()) {}
// Keeps the defaults of a 50 ms pause and no blank lines.
TBematechPos::TBematechPos(const QString& APorta) { Configurar(ppEscBematech, APorta, ParamsBaudConfigurado()); }

TEpsonPos::TEpsonPos() : TEpsonPos(PortaConfigurada()) {}
TEpsonPos::TEpsonPos(const QString& APorta) {
  TimeSleep = 150;
  PularLinha = true;
  Configurar(ppEscPosEpson, APorta, kParamsEpson);
}

TDarumaPos::TDarumaPos() : TDarumaPos(PortaConfigurada()) {}
TDarumaPos::TDarumaPos(const QString& APorta) {
  TimeSleep = 0;
  PularLinha = true;
  Configurar(ppEscDaruma, APorta, ParamsBaudConfigurado(), pc1252);
}

TElginPos::TElginPos() : TElginPos(PortaConfigurada()) {}
// Speaks the Epson dialect with the Epson preset's fixed line settings; the configured baud rate
// is not consulted.
TElginPos::TElginPos(const QString& APorta) {
  TimeSleep = 150;
  PularLinha = true;
  Configurar(ppEscPosEpson, APorta, kParamsEpson);
}

TTancaPos::TTancaPos() : TTancaPos(PortaConfigurada()) {}
TTancaPos::TTancaPos(const QString& APorta) {
  TimeSleep = 150;
  PularLinha = true;
  Configurar(ppEscPosEpson, APorta, QStringLiteral("BAUD=115200 HANDSHAKE=DTR/DSR"));
}
