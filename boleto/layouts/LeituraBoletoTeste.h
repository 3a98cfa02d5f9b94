#pragma once
// A slip PDF read back: the words of each page with their boxes
// (pdftotext -bbox) in units of 1/96 inch from the paper's corner, and the
// bar codes of one page (pdftoppm, zbarimg).

#include "testsupport/LeituraPdf.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <vector>

namespace leiturabol {

inline double UnidadesDeMM(double mm) { return mm * 96.0 / 25.4; }

struct TPalavraLida {
  QString texto;
  double x, y, xFim;
};

struct TTrechoLido {
  double x, y, xFim;
};

struct TPaginaLida {
  std::vector<TPalavraLida> palavras;

  // The words of the text in a row at y (within the tolerance), one after
  // the other from the left (the run nearest x when x is given, else the
  // leftmost); null when not there.
  const TTrechoLido* Procurar(const QString& texto, double y, double tolerancia, double x = -1) const {
    static thread_local TTrechoLido achado;
    const QStringList alvo = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<TPalavraLida> linha;
    for (const TPalavraLida& p : palavras)
      if (std::abs(p.y - y) <= tolerancia) linha.push_back(p);
    std::sort(linha.begin(), linha.end(), [](const TPalavraLida& a, const TPalavraLida& b) { return a.x < b.x; });
    bool algum = false;
    for (size_t i = 0; i + size_t(alvo.size()) <= linha.size(); ++i) {
      bool igual = true;
      for (int k = 0; k < alvo.size() && igual; ++k) igual = linha[i + size_t(k)].texto == alvo[k];
      if (!igual) continue;
      if (algum && (x < 0 || std::abs(linha[i].x - x) >= std::abs(achado.x - x))) continue;
      achado = {linha[i].x, linha[i].y, linha[i + size_t(alvo.size()) - 1].xFim};
      algum = true;
    }
    return algum ? &achado : nullptr;
  }
  int Contar(const QString& palavra) const {
    return int(std::count_if(palavras.begin(), palavras.end(), [&](const TPalavraLida& p) { return p.texto == palavra; }));
  }
};

inline QString DesfazerEntidades(QString s) {
  s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  s.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return s;
}

inline std::vector<TPaginaLida> LerPaginas(const QString& pdf) {
  const QString html = testsupport::SaidaDoPrograma(QStringLiteral("pdftotext"),
                                                    {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  std::vector<TPaginaLida> paginas;
  static const QRegularExpression re(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
  const double u = 0.75;  // points in a unit
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      paginas.emplace_back();
      continue;
    }
    if (paginas.empty()) continue;
    paginas.back().palavras.push_back({DesfazerEntidades(m.captured(4)), m.captured(1).toDouble() / u,
                                       m.captured(2).toDouble() / u, m.captured(3).toDouble() / u});
  }
  return paginas;
}

// The codes zbarimg finds on page n (from 1), each as its raw text.
inline QStringList CodigosDaPagina(const QString& pdf, int pagina) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("pagina"));
  const QString n = QString::number(pagina);
  testsupport::SaidaDoPrograma(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-f"), n,
                                QStringLiteral("-l"), n, QStringLiteral("-singlefile"), pdf, png});
  return testsupport::SaidaDoPrograma(QStringLiteral("zbarimg"),
                                      {QStringLiteral("-q"), QStringLiteral("--raw"), png + QStringLiteral(".png")})
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace leiturabol
