#pragma once
// Test stand-in of the receipt printer: every AddTexto line kept with its
// font as "[flags] text" (flags: N no font, - a font with nothing set, B
// bold, I italic, S underlined, C centred, R right, E expanded, c condensed,
// D double height), each printing counted.  Installed as the source of the
// printouts of ImpressaoMini for the life of the object; the station must
// still have a printer model other than 3 (devtest::EstacaoTeste).

#include "devices/UImpressaoMini.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace devtest {

class TImpressoraGravadora : public AMiniImpressora {
 public:
  TImpressoraGravadora(QStringList* saida, int* impressoes) : fSaida(saida), fImpressoes(impressoes) {}
  void VerificarRetorno(std::int16_t) override {}
  bool Imprimir(bool LimparBuffer) override {
    ++*fImpressoes;
    *fSaida += lTexto;
    if (LimparBuffer) lTexto.clear();
    return true;
  }
  void CarregarImagem(const QString&) override {}
  void AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte) override {
    lTexto << QStringLiteral("[") + Marcas(Fonte) + QStringLiteral("] ") + Texto;
  }
  void AddCodigoBarras(const QString&, TCodigoBarras) override {}
  void AddCorte() override {}
  void AddImagem() override { lTexto << QStringLiteral("[LOGO]"); }
  void LimparBuf() override { lTexto.clear(); }
  void AbrirGaveta() override {}

  static QString Marcas(const TFonteMiniImpressora* f) {
    if (!f) return QStringLiteral("N");
    QString m;
    if (f->Negrito) m += QLatin1Char('B');
    if (f->Italico) m += QLatin1Char('I');
    if (f->Sublinhado) m += QLatin1Char('S');
    if (f->Alinhamento == Centralizado) m += QLatin1Char('C');
    if (f->Alinhamento == ADireita) m += QLatin1Char('R');
    if (f->Densidade == Expandido) m += QLatin1Char('E');
    if (f->Densidade == Condensado) m += QLatin1Char('c');
    if (f->DuplaAltura) m += QLatin1Char('D');
    return m.isEmpty() ? QStringLiteral("-") : m;
  }

 private:
  QStringList* fSaida;
  int* fImpressoes;
};

class GravadorImpressoes {
 public:
  GravadorImpressoes() {
    anterior_ = ImpressaoMini::SetOrigemImpressora(
        [this] { return std::make_unique<TImpressoraGravadora>(&linhas, &impressoes); });
  }
  ~GravadorImpressoes() { ImpressaoMini::SetOrigemImpressora(std::move(anterior_)); }
  GravadorImpressoes(const GravadorImpressoes&) = delete;
  GravadorImpressoes& operator=(const GravadorImpressoes&) = delete;
  // The lines recorded, each ending with a line feed (the form of the golden files).
  QByteArray Texto() const { return (linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }
  void Limpar() {
    linhas.clear();
    impressoes = 0;
  }
  QStringList linhas;
  int impressoes = 0;

 private:
  ImpressaoMini::TOrigemImpressora anterior_;
};

}  // namespace devtest
