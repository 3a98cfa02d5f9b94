/*
 * Holds what the receipt printers have in common: the model and barcode names, the choices offered
 * for settings, and two helpers for derived printers, one wrapping text in a tag and one cutting
 * lines into pieces. The lists of installed printers come from the process-wide Printer().
 */
#include "devices/UMiniImpressora.h"

#include "devices/UImpressoraSistema.h"

namespace {
// Indexed by TImpressoras, so the order must follow the enumeration's numbers. A new model also
// needs the upper bounds in NomeImpressora and GetImpressoras moved, and a place in
// GetModeloImpressoras.
const char* const kNomes[] = {"Daruma DLL", "Bematech POS", "Spooler",       "Nenhuma",   "Epson POS",
                              "Daruma POS", "Elgin Spooler", "Elgin POS",   "Tanca POS"};
// Indexed by TCodigoBarras, in the enumeration's order.
const char* const kBarras[] = {"ean13",   "ean8", "upc_a",   "code93", "code39", "codabar", "msi",
                               "code11",  "pdf",  "code128", "i2of5",  "s2of5",  "qrCode"};
}  // namespace

QString NomeImpressora(int AModelo) {
  if (AModelo < 0 || AModelo > impTancaPOS) return QString();
  return QString::fromLatin1(kNomes[AModelo]);
}

QString NomeCodigoBarras(TCodigoBarras ATipo) {
  if (ATipo < ean13 || ATipo > qrCode) return QString();
  return QString::fromLatin1(kBarras[ATipo]);
}

AMiniImpressora::AMiniImpressora() = default;
AMiniImpressora::~AMiniImpressora() = default;

QStringList AMiniImpressora::GetModeloImpressoras() {
  QStringList r;
  for (int m : {3, 0, 1, 2, 4, 5, 6, 7, 8}) r << QStringLiteral("[%1] %2").arg(m).arg(NomeImpressora(m));
  return r;
}

QStringList AMiniImpressora::GetPortas(bool Serial) {
  QStringList r;
  for (int i = 1; i <= 10; ++i) r << QStringLiteral("COM%1").arg(i);
  if (!Serial) r << QStringLiteral("USB") << QStringLiteral("LPT1") << QStringLiteral("LPT2") << QStringLiteral("LPT3");
  return r;
}

std::unique_ptr<QStringList> AMiniImpressora::GetImpressoras(int Modelo) {
  // Null means the model number is unknown, negative ones included; a known model without spooler
  // printers gets an empty list instead. Callers must test for null before dereferencing.
  if (Modelo < 0 || Modelo > impTancaPOS) return nullptr;
  auto r = std::make_unique<QStringList>();
  if (Modelo == impSpooler || Modelo == impElginSpooler) *r = Printer().Impressoras();
  return r;
}

QStringList AMiniImpressora::GetBaud() {
  return {QStringLiteral("110"),   QStringLiteral("300"),   QStringLiteral("600"),    QStringLiteral("1200"),
          QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("9600"),   QStringLiteral("14400"),
          QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("56000"),  QStringLiteral("57600"),
          QStringLiteral("115200"), QStringLiteral("230400")};
}

QStringList AMiniImpressora::GetData() {
  return {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
}

// When two printers share a name the first one's index is returned.
int IndiceImpressoraSistema(const QString& ANome) { return Printer().Impressoras().indexOf(ANome); }

QString AMiniImpressora::Envolver(const QString& ATexto, const char* ATag) {
  const QString t = QString::fromLatin1(ATag);
  return QLatin1Char('<') + t + QLatin1Char('>') + ATexto + QStringLiteral("</") + t + QLatin1Char('>');
}

void AMiniImpressora::EnviarEmPecas(const QStringList& ALinhas,
                                    const std::function<void(const QString& APeca, bool ASobra)>& AEnviar) {
  QString peca;
  bool pendente = false;
  for (int i = 0; i < ALinhas.size(); ++i) {
    peca += ALinhas[i] + QStringLiteral("\r\n");
    pendente = true;
    // With 36 lines, pieces go out at indexes 0, 15 and 30, holding 1, 15 and 15 lines, and the
    // last 5 follow as the remainder. With 31 lines nothing is left, so no call has ASobra true.
    if (i % 15 == 0) {
      AEnviar(peca, false);
      peca.clear();
      pendente = false;
    }
  }
  if (pendente) AEnviar(peca, true);
}
