#pragma once
// A receipt printer that keeps what it is given: each line with its font as
// "[flags] text" (flags: N no font, - a font with nothing set, B bold,
// C centred, R right, E expanded, c condensed, D double height), the logo
// as "[LOGO]", and how often it printed.  Installed as the source of the
// stock receipts for the life of the object.

#include "stock/UComprovanteEstoque.h"

#include <QtCore/QStringList>

namespace movimentosteste {

class TImpressoraGravadora : public AMiniImpressora {
 public:
  explicit TImpressoraGravadora(QStringList* saida, int* impressoes) : fSaida(saida), fImpressoes(impressoes) {}
  void VerificarRetorno(std::int16_t) override {}
  bool Imprimir(bool LimparBuffer) override {
    ++*fImpressoes;
    *fSaida += lTexto;
    if (LimparBuffer) lTexto.clear();
    return true;
  }
  void CarregarImagem(const QString&) override {}
  void AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte) override {
    QString f;
    if (!Fonte) {
      f = QStringLiteral("N");
    } else {
      if (Fonte->Negrito) f += QLatin1Char('B');
      if (Fonte->Alinhamento == Centralizado) f += QLatin1Char('C');
      if (Fonte->Alinhamento == ADireita) f += QLatin1Char('R');
      if (Fonte->Densidade == Expandido) f += QLatin1Char('E');
      if (Fonte->Densidade == Condensado) f += QLatin1Char('c');
      if (Fonte->DuplaAltura) f += QLatin1Char('D');
      if (f.isEmpty()) f = QStringLiteral("-");
    }
    lTexto << QStringLiteral("[") + f + QStringLiteral("] ") + Texto;
  }
  void AddCodigoBarras(const QString&, TCodigoBarras) override {}
  void AddCorte() override {}
  void AddImagem() override { lTexto << QStringLiteral("[LOGO]"); }
  void LimparBuf() override { lTexto.clear(); }
  void AbrirGaveta() override {}

 private:
  QStringList* fSaida;
  int* fImpressoes;
};

class GravadorComprovantes {
 public:
  GravadorComprovantes() {
    anterior_ = ComprovanteEstoque::SetOrigemImpressora(
        [this] { return std::make_unique<TImpressoraGravadora>(&linhas, &impressoes); });
  }
  ~GravadorComprovantes() { ComprovanteEstoque::SetOrigemImpressora(std::move(anterior_)); }
  GravadorComprovantes(const GravadorComprovantes&) = delete;
  GravadorComprovantes& operator=(const GravadorComprovantes&) = delete;
  QByteArray Texto() const { return (linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(); }
  QStringList linhas;
  int impressoes = 0;

 private:
  ComprovanteEstoque::TOrigemImpressora anterior_;
};

}  // namespace movimentosteste
