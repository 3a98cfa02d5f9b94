/*
 * Sends receipts held as data to a printer made for that one printing. Imprimir checks the station
 * setting, takes a printer from CriarImpressora, adds the lines in order and prints. The installed
 * source is a single process-wide function object, which SetOrigemImpressora replaces.
 */
#include "devices/UImpressaoMini.h"

#include "devices/uMiniImpressoraFactory.h"
#include "shell/UConfig.h"

namespace ImpressaoMini {

namespace {
TOrigemImpressora& Origem() {
  static TOrigemImpressora o;
  return o;
}
}  // namespace

QStringList Textos(const TImpressao& impressao) {
  QStringList r;
  r.reserve(qsizetype(impressao.size()));
  for (const TLinha& l : impressao) r << l.Texto;
  return r;
}

// The three fonts build on each other, so a change to FonteCentro also reaches the section and
// title fonts.
TFonteMiniImpressora FonteTitulo() {
  TFonteMiniImpressora f = FonteCentroNegrito();
  f.Densidade = Expandido;
  f.DuplaAltura = true;
  return f;
}

TFonteMiniImpressora FonteCentroNegrito() {
  TFonteMiniImpressora f = FonteCentro();
  f.Negrito = true;
  return f;
}

TFonteMiniImpressora FonteCentro() {
  TFonteMiniImpressora f;
  f.Alinhamento = Centralizado;
  return f;
}

bool TemMiniImpressora() { return TConfigIni::GetInstance()->MiniImpressora().Fabricante() != impNenhuma; }

TOrigemImpressora SetOrigemImpressora(TOrigemImpressora origem) {
  std::swap(Origem(), origem);
  // After the swap origem holds the former source, which the caller can install again.
  return origem;
}

std::unique_ptr<AMiniImpressora> CriarImpressora() {
  std::unique_ptr<AMiniImpressora> impressora = Origem() ? Origem()() : TMiniImpressoraFactory::GetAMiniImpressora();
  if (!impressora) throw Exception(QStringLiteral("O modelo de mini-impressora configurado não é conhecido."));
  return impressora;
}

void Imprimir(const TImpressao& impressao) {
  // Without this test a station set to model 3 would raise in CriarImpressora, because the factory
  // gives null for it.
  if (!TemMiniImpressora()) return;
  const std::unique_ptr<AMiniImpressora> impressora = CriarImpressora();
  for (const TLinha& l : impressao) impressora->AddTexto(l.Texto, l.Fonte ? &*l.Fonte : nullptr);
  if (!impressora->Imprimir(true)) throw Exception(QStringLiteral("A mini-impressora não imprimiu."));
}

}  // namespace ImpressaoMini
