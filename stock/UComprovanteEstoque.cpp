/*
 * Formats the text of stock receipts and sends a finished receipt to the printer line by line. The
 * font and number functions serve whoever fills a TComprovante; ImprimirComprovante prints it on a
 * printer taken from the source kept in Origem, which SetOrigemImpressora swaps. TemMiniImpressora
 * reads the settings instead, so an installed source does not change its answer.
 */
#include "stock/UComprovanteEstoque.h"

#include "core/UString.h"
#include "devices/UImpressaoMini.h"
#include "devices/uMiniImpressoraFactory.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtilNumeros.h"

namespace ComprovanteEstoque {

namespace {
TOrigemImpressora& Origem() {
  static TOrigemImpressora o;
  return o;
}
}  // namespace

TFonteMiniImpressora FonteTitulo() { return ImpressaoMini::FonteTitulo(); }

TFonteMiniImpressora FonteCentroNegrito() { return ImpressaoMini::FonteCentroNegrito(); }

TFonteMiniImpressora FonteNegrito() {
  TFonteMiniImpressora f;
  f.Negrito = true;
  return f;
}

TFonteMiniImpressora FonteDireita() {
  TFonteMiniImpressora f;
  f.Alinhamento = ADireita;
  return f;
}

QString Numero(Currency valor) { return FormatarValorBR(valor.ToDouble(), QStringLiteral(",0.00")); }

QString Quantidade(Currency valor) {
  QString s = valor.ToString(4);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  // The comma can be last only once the zeros are gone: "2,0000" becomes "2," and then "2", while
  // "1,5000" stops at "1,5".
  if (s.endsWith(QLatin1Char(','))) s.chop(1);
  return s;
}

QString NomeMes(int mes) { return NomeMesMaiusculo(mes); }

QString Telefone(const QString& digitos) {
  return QStringLiteral("(") + digitos.mid(0, 2) + QStringLiteral(")") + digitos.mid(2, 4) + QStringLiteral("-") +
         digitos.mid(6, 4);
}

bool TemMiniImpressora() { return TConfigIni::GetInstance()->MiniImpressora().Fabricante() != impNenhuma; }

TOrigemImpressora SetOrigemImpressora(TOrigemImpressora origem) {
  // The caller gets the old source and can pass it back in to restore it.
  TOrigemImpressora antiga = std::move(Origem());
  Origem() = std::move(origem);
  return antiga;
}

void ImprimirComprovante(const TComprovante& comprovante) {
  // The unique_ptr releases the printer on both throws below too.
  std::unique_ptr<AMiniImpressora> p = Origem() ? Origem()() : TMiniImpressoraFactory::GetAMiniImpressora();
  if (!p) throw Exception(QStringLiteral("Nenhuma mini-impressora configurada."));
  for (const TLinhaComprovante& l : comprovante) {
    if (l.Imagem)
      p->AddImagem();
    else
      p->AddTexto(l.Texto, l.Fonte ? &*l.Fonte : nullptr);
  }
  if (!p->Imprimir(true)) throw Exception(QStringLiteral("A mini-impressora não imprimiu o comprovante."));
}

}  // namespace ComprovanteEstoque
