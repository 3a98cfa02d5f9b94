#pragma once
// Reads PDF bytes with the poppler tools (pdftotext, pdfinfo, pdfimages),
// for the report tests.

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <vector>

namespace poppler {

// Runs the tool over the PDF bytes (pdftotext writes to its output); its standard output.
inline QString Executar(const QString& ferramenta, const QByteArray& pdf, QStringList argumentos) {
  QTemporaryDir d;
  const QString arquivo = d.filePath(QStringLiteral("r.pdf"));
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(pdf);
  f.close();
  argumentos << arquivo;
  if (ferramenta == u"pdftotext") argumentos << QStringLiteral("-");
  QProcess p;
  p.start(ferramenta, argumentos);
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput());
}
inline QString Texto(const QByteArray& pdf) { return Executar(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-layout")}); }
inline QString Info(const QByteArray& pdf) { return Executar(QStringLiteral("pdfinfo"), pdf, {}); }
inline QString Imagens(const QByteArray& pdf) { return Executar(QStringLiteral("pdfimages"), pdf, {QStringLiteral("-list")}); }

// The words of the pages as pdftotext -bbox finds them, in millimetres from
// the paper's corner.
struct TPalavra {
  int Pagina = 0;
  QString Texto;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};
inline std::vector<TPalavra> Palavras(const QByteArray& pdf) {
  std::vector<TPalavra> r;
  const QString html = Executar(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox")});
  static const QRegularExpression k(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  const double mm = 25.4 / 72;
  int pagina = 0;
  for (auto it = k.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++pagina;
      continue;
    }
    QString t = m.captured(5);
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    r.push_back({pagina, t, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm,
                 m.captured(4).toDouble() * mm});
  }
  return r;
}

// Whether the word (the first after de with that text) stands under the
// caption titulos[i] of the caption row nearest above it on its page: past
// the end of the caption before, short of the start of the caption after
// (a millimetre's give) and within the caption's column, from its start to
// the next caption.  The problem, or an empty text.
inline QString ForaDoTitulo(const std::vector<TPalavra>& p, const QString& palavra, const QStringList& titulos, int i,
                            size_t* de = nullptr) {
  size_t w = de ? *de : 0;
  while (w < p.size() && p[w].Texto != palavra) ++w;
  if (w == p.size()) return QStringLiteral("\"%1\" não está no PDF").arg(palavra);
  if (de) *de = w + 1;
  const TPalavra& f = p[w];
  // Caption rows: the words of each caption left to right on one line.
  std::vector<const TPalavra*> melhor;
  for (size_t a = 0; a < p.size(); ++a) {
    if (p[a].Pagina != f.Pagina || p[a].Texto != titulos[0] || p[a].Y0 > f.Y0 + 0.1) continue;
    std::vector<const TPalavra*> linha{&p[a]};
    for (int t = 1; t < titulos.size(); ++t) {
      const TPalavra* achado = nullptr;
      for (const TPalavra& b : p)
        if (b.Pagina == f.Pagina && b.Texto == titulos[t] && std::abs(b.Y0 - p[a].Y0) < 1 && b.X0 > linha.back()->X0 &&
            (!achado || b.X0 < achado->X0))
          achado = &b;
      if (!achado) break;
      linha.push_back(achado);
    }
    if (linha.size() == size_t(titulos.size()) && (melhor.empty() || linha[0]->Y0 > melhor[0]->Y0)) melhor = linha;
  }
  if (melhor.empty()) return QStringLiteral("\"%1\": nenhuma linha de títulos acima").arg(palavra);
  const TPalavra& t = *melhor[size_t(i)];
  const double antes = i > 0 ? melhor[size_t(i - 1)]->X1 : -1e9;
  const double depois = i + 1 < titulos.size() ? melhor[size_t(i + 1)]->X0 : 1e9;
  // (A long name's last word stands far from its caption, still short of the next one.)
  if (f.X0 < antes - 1 || f.X1 > depois + 1 || f.X1 < t.X0 - 1 || f.X0 > std::min(depois, 1e8) + 1)
    return QStringLiteral("\"%1\" (%2–%3 mm) não está sob \"%4\" (%5–%6 mm)")
        .arg(palavra).arg(f.X0, 0, 'f', 1).arg(f.X1, 0, 'f', 1).arg(titulos[i]).arg(t.X0, 0, 'f', 1).arg(t.X1, 0, 'f', 1);
  return QString();
}

}  // namespace poppler
