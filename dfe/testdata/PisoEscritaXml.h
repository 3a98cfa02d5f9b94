#pragma once
// Benchmarks only: the floor of a fiscal-document writer, the same document
// written from its values in one pass, as a writer without checks would:
// each tag appended, each number formatted from its value with its
// decimals, each text escaped.  The values are taken from the finished text
// once, before the timing.

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilMarkup.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <vector>

namespace pisoxml {

struct TPecaXml {
  enum TTipo { Tag, Numero, Escapado } Tipo;
  QString Texto;  // the tag, or the text as written before escaping
  double Valor = 0;
  int Decimais = 0;
};

inline std::vector<TPecaXml> PecasDoDocumento(const QString& xml) {
  static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.(\\d+))?$"));
  std::vector<TPecaXml> pecas;
  qsizetype i = 0;
  while (i < xml.size()) {
    if (xml[i] == QLatin1Char('<')) {
      const qsizetype f = xml.indexOf(QLatin1Char('>'), i);
      pecas.push_back({TPecaXml::Tag, xml.mid(i, f + 1 - i)});
      i = f + 1;
      continue;
    }
    const qsizetype f = xml.indexOf(QLatin1Char('<'), i);
    const QString texto = DecodificarEntidadesXML(xml.mid(i, f - i));
    const QRegularExpressionMatch m = numero.match(texto);
    if (m.hasMatch() && !texto.startsWith(QLatin1Char('0')) && texto.size() < 16)
      pecas.push_back({TPecaXml::Numero, QString(), texto.toDouble(), int(m.captured(2).size())});
    else
      pecas.push_back({TPecaXml::Escapado, texto});
    i = f;
  }
  return pecas;
}

// The document written from its pieces (the timed loop of the floor).
inline QString EscreverPecas(const std::vector<TPecaXml>& pecas, qsizetype Tamanho = 0) {
  QString texto;
  texto.reserve(Tamanho);
  for (const TPecaXml& p : pecas) {
    switch (p.Tipo) {
      case TPecaXml::Tag: texto += p.Texto; break;
      case TPecaXml::Numero: texto += QString::number(p.Valor, 'f', p.Decimais); break;
      case TPecaXml::Escapado: texto += EscaparXML(p.Texto); break;
    }
  }
  return texto;
}

}  // namespace pisoxml
