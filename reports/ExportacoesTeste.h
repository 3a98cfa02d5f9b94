#pragma once
// What the tests hold every saved report to, read from its pages and from
// the files as an accountant opens them: each exported row is one printed
// line of the page (its texts side by side there, left to right, the rows
// in the page's order), every text of the first page is in some row (the
// page header and the title band, which repeat, once), and the CSV, the
// text, the HTML and the workbook hold those rows, a figure or a date as a
// number cell.

#include "reports/URelatorio.h"
#include "testsupport/LeitoresExportacao.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace exportacoesteste {

// One printed line of a text on a page.
struct TTextoNaPagina {
  int Pagina = 0;
  QString Texto;
  QRectF Area;
  bool Usado = false;
};

inline std::vector<TTextoNaPagina> TextosDasPaginas(const TRelatorio& r) {
  std::vector<TTextoNaPagina> t;
  for (int p = 0; p < r.NumeroPaginas(); ++p)
    for (const TItemPagina& it : r.Paginas()[size_t(p)].Itens) {
      if (it.Tipo != TItemPagina::Texto || it.Valor.trimmed().isEmpty()) continue;
      const QStringList linhas = it.QuebrarLinhas ? QStringList{it.Valor} : it.Valor.split(u'\n');
      const double h = it.Area.height() / double(linhas.size());
      for (int k = 0; k < linhas.size(); ++k)
        if (!linhas[k].trimmed().isEmpty())
          t.push_back({p + 1, linhas[k], QRectF(it.Area.left(), it.Area.top() + k * h, it.Area.width(), h)});
    }
  return t;
}

inline bool NumeroDaPagina(const QString& t) {
  static const QRegularExpression k(QStringLiteral("^(Página \\d+|de \\d+|Página \\d+ ?de \\d+)$"));
  return k.match(t.trimmed()).hasMatch();
}

// A figure or a date in the program's printed form.
inline bool PareceFiguraOuData(const QString& t) {
  static const QRegularExpression k(QStringLiteral(
      "^(-?(R\\$ ?)?-?(0|[1-9]\\d{0,2}(\\.\\d{3})*|[1-9]\\d*),\\d+ ?[%$]?|-?R\\$ ?\\d[\\d.]*|\\d{2}/\\d{2}/\\d{4}( \\d{2}:\\d{2}(:\\d{2})?)?)$"));
  return k.match(t.trimmed()).hasMatch();
}

// Names of a test's records that read like figures or dates ("1.234,50",
// "-2"): a report prints them as names, and they stay text cells.
inline QStringList& NomesQueParecemFiguras() {
  static QStringList nomes;
  return nomes;
}

// The report's workbook, saved and read back cell by cell.
inline std::vector<std::vector<testsupport::TCelulaXLSX>> CelulasDoExcel(const TRelatorio& r, QString* erro) {
  QTemporaryDir pasta;
  const QString xlsx = pasta.filePath(QStringLiteral("relatorio.xlsx"));
  GravarArquivoInteiro(xlsx, r.ExportarExcel());
  return testsupport::LerCelulasXLSX(xlsx, erro);
}

// The problems found (empty: none).
inline QStringList ConferirExportacoes(const TRelatorio& r) {
  QStringList problemas;
  std::vector<TTextoNaPagina> pagina = TextosDasPaginas(r);
  QHash<QString, std::vector<size_t>> porTexto;
  for (size_t i = 0; i < pagina.size(); ++i) porTexto[pagina[i].Texto].push_back(i);
  const std::vector<QStringList> linhas = r.LinhasExportadas();
  int paginaAtual = 1;
  double yAtual = -1e9;
  const auto centro = [](const TTextoNaPagina& e) { return e.Area.center().y(); };
  for (size_t n = 0; n < linhas.size(); ++n) {
    QStringList textos;
    for (const QString& c : linhas[n])
      if (!c.isEmpty()) {
        // A label the export joined to the count it is printed before.
        int juntas = -1;
        if (!porTexto.contains(c))
          for (int i = int(c.indexOf(u' ')); i > 0 && juntas < 0; i = int(c.indexOf(u' ', i + 1)))
            if (porTexto.contains(c.left(i)) && porTexto.contains(c.mid(i + 1))) juntas = i;
        if (juntas > 0)
          textos << c.left(juntas) << c.mid(juntas + 1);
        else
          textos << c;
      }
    if (textos.isEmpty()) continue;
    const TTextoNaPagina* primeiro = nullptr;
    double xAnterior = -1e9;
    for (const QString& t : textos) {
      const auto it = porTexto.constFind(t);
      TTextoNaPagina* achado = nullptr;
      if (it != porTexto.constEnd())
        for (size_t i : *it) {
          TTextoNaPagina& e = pagina[i];
          if (e.Usado) continue;
          if (!primeiro) {
            if (e.Pagina < paginaAtual || (e.Pagina == paginaAtual && centro(e) < yAtual - 2)) continue;
            if (!achado || std::make_pair(e.Pagina, centro(e)) < std::make_pair(achado->Pagina, centro(*achado))) achado = &e;
          } else {
            if (e.Pagina != primeiro->Pagina || e.Area.left() <= xAnterior + 1e-6) continue;
            const double sobre = std::min(e.Area.bottom(), primeiro->Area.bottom()) - std::max(e.Area.top(), primeiro->Area.top());
            if (sobre <= 0) continue;
            if (!achado || std::abs(centro(e) - centro(*primeiro)) < std::abs(centro(*achado) - centro(*primeiro))) achado = &e;
          }
        }
      if (!achado) {
        problemas << QStringLiteral("linha %1 (%2): \"%3\" não está %4").arg(n + 1).arg(linhas[n].join(u'|'), t,
                     primeiro ? QStringLiteral("na linha impressa de \"") + primeiro->Texto + u'"'
                              : QStringLiteral("impresso depois da linha anterior"));
        break;
      }
      achado->Usado = true;
      xAnterior = achado->Area.left();
      if (!primeiro) primeiro = achado;
    }
    if (primeiro) {
      paginaAtual = primeiro->Pagina;
      yAtual = centro(*primeiro);
    }
  }
  // Every text of the first page is exported; a later page repeats only its
  // headers (a text also printed on the first).
  QHash<QString, bool> primeiraPagina;
  for (const TTextoNaPagina& e : pagina)
    if (e.Pagina == 1) primeiraPagina[e.Texto] = true;
  for (const TTextoNaPagina& e : pagina)
    if (!e.Usado && !NumeroDaPagina(e.Texto) && (e.Pagina == 1 || !primeiraPagina.contains(e.Texto)))
      problemas << QStringLiteral("texto impresso na página %1 fora das exportações: \"%2\"").arg(e.Pagina).arg(e.Texto);

  // The files: the CSV and the HTML hold the rows, the text their texts.
  const auto semVaziosNoFim = [](QStringList l) {
    while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
    return l;
  };
  std::vector<QStringList> esperadas;
  for (const QStringList& l : linhas) esperadas.push_back(semVaziosNoFim(l));
  // (A text a spreadsheet would take for a formula is saved after an apostrophe.)
  std::vector<QStringList> csv = testsupport::LerCSV(testsupport::DeAnsi1252(r.ExportarCSV()));
  for (QStringList& l : csv)
    for (QString& c : l)
      if (c.size() > 1 && c[0] == u'\'' && QStringLiteral("=+-@\t\r").contains(c[1])) c.remove(0, 1);
  for (size_t l = 0; l < std::max(csv.size(), esperadas.size()); ++l)
    if (l >= csv.size() || l >= esperadas.size() || csv[l] != esperadas[l]) {
      problemas << QStringLiteral("o CSV não tem as linhas exportadas: linha %1 (%2) em vez de (%3)")
                       .arg(l + 1)
                       .arg(l < csv.size() ? csv[l].join(u'|') : QString(), l < esperadas.size() ? esperadas[l].join(u'|') : QString());
      break;
    }
  if (QString::fromUtf8(r.ExportarHTML()).count(QStringLiteral("<tr>")) != int(linhas.size()))
    problemas << QStringLiteral("o HTML não tem uma linha de tabela por linha exportada");
  QStringList texto;
  for (const QString& l : testsupport::DeAnsi1252(r.ExportarTexto()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    texto << l.simplified();
  QStringList juntas;
  for (const QStringList& l : linhas) {
    const QString j = QStringList(l).join(u' ').simplified();
    if (!j.isEmpty()) juntas << j;
  }
  if (texto != juntas) problemas << QStringLiteral("o texto não tem as linhas exportadas");
  // The workbook read back: every figure and date a number cell.
  if (linhas.size() <= 400) {
    QString erro;
    const auto lidas = CelulasDoExcel(r, &erro);
    if (!erro.isEmpty() || lidas.size() != linhas.size()) {
      problemas << QStringLiteral("a planilha não tem as linhas exportadas: ") + erro;
    } else {
      for (size_t l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < linhas[l].size(); ++c)
          if (NomesQueParecemFiguras().contains(linhas[l][c])) {
            if (size_t(c) < lidas[l].size() && lidas[l][size_t(c)].Tipo == QStringLiteral("n"))
              problemas << QStringLiteral("linha %1: o nome \"%2\" é número na planilha").arg(l + 1).arg(linhas[l][c]);
          } else if (PareceFiguraOuData(linhas[l][c]) &&
              (size_t(c) >= lidas[l].size() || lidas[l][size_t(c)].Tipo != QStringLiteral("n")))
            problemas << QStringLiteral("linha %1: \"%2\" não é número na planilha").arg(l + 1).arg(linhas[l][c]);
    }
  }
  return problemas;
}

// The rows of an RTF export, each the texts of its cells (an empty cell too).
inline std::vector<QStringList> LinhasRTF(const QByteArray& rtf) {
  std::vector<QStringList> r;
  const QList<QByteArray> linhas = rtf.split('\n');
  for (const QByteArray& l : linhas) {
    const qsizetype ini = l.indexOf("\\pard\\intbl ");
    if (ini < 0 || !l.contains("\\row")) continue;
    QStringList celulas;
    QByteArray corpo = l.mid(ini + 12);
    corpo.truncate(corpo.lastIndexOf("\\row"));
    qsizetype de = 0;
    for (qsizetype at = corpo.indexOf("\\cell ", de); at >= 0; de = at + 6, at = corpo.indexOf("\\cell ", de)) {
      const QStringList t = testsupport::TextosRTF("{" + corpo.mid(de, at - de) + "}");
      celulas << (t.isEmpty() ? QString() : t.join(QString()));
    }
    r.push_back(celulas);
  }
  return r;
}

// A figure as the pt-BR text prints it ("R$ 1.234,50", "70,05$", "1000,000").
inline double NumeroImpresso(QString t) {
  t.remove(QStringLiteral("R$")).remove(u'$').remove(u' ').remove(u'.').replace(u',', u'.');
  return t.toDouble();
}

// Rows expected under captions: each row the texts printed under the
// captions in their order, "" for nothing there, a figure marked by a
// trailing "#".  The problems found: in the cells, the CSV, the workbook
// and the RTF, the captions stand in one row, each in a cell of its own,
// and each expected row, after the one before it, holds each text whole
// under its caption (the same column; in the RTF the same cell of its
// row), a figure as a number of the printed value, a text as text.
inline QStringList ConferirSobTitulos(const TRelatorio& r, const QStringList& titulos, const std::vector<QStringList>& linhas) {
  QStringList problemas;
  const auto semMarca = [](const QString& t) { return t.endsWith(u'#') ? t.chopped(1) : t; };
  // The rows of one export as texts (and the workbook's types); the captions' columns.
  const auto conferir = [&](const QString& nome, const std::vector<QStringList>& textos,
                            const std::function<QString(size_t, int, const QString&)>& tipo) {
    size_t l = 0;
    std::vector<int> colunas;
    for (; l < textos.size() && colunas.empty(); ++l) {
      std::vector<int> c;
      for (const QString& t : titulos) c.push_back(int(textos[l].indexOf(t)));
      if (std::all_of(c.begin(), c.end(), [](int i) { return i >= 0; }) && std::is_sorted(c.begin(), c.end())) colunas = c;
    }
    if (colunas.empty()) {
      problemas << nome + QStringLiteral(": os títulos ") + titulos.join(u'|') + QStringLiteral(" não estão numa linha");
      return;
    }
    const size_t inicio = l;
    for (const QStringList& e : linhas) {
      const auto bate = [&](const QStringList& linha) {
        for (int k = 0; k < e.size(); ++k) {
          const QString t = colunas[size_t(k)] < linha.size() ? linha[colunas[size_t(k)]] : QString();
          if (t != semMarca(e[k])) return false;
        }
        return true;
      };
      while (l < textos.size() && !bate(textos[l])) ++l;
      if (l == textos.size()) {
        QStringList vistas;
        for (size_t k = inicio; k < textos.size() && k < inicio + 40; ++k) vistas << textos[k].join(u'|');
        problemas << nome + QStringLiteral(": não há a linha ") + e.join(u'|') + QStringLiteral(" sob os títulos em:\n") +
                         vistas.join(u'\n');
        return;
      }
      for (int k = 0; k < e.size() && tipo; ++k) {
        const QString erro = tipo(l, colunas[size_t(k)], e[k]);
        if (!erro.isEmpty()) problemas << nome + QStringLiteral(": ") + e.join(u'|') + QStringLiteral(": ") + erro;
      }
      ++l;
    }
  };
  const std::vector<std::vector<TCelulaExportada>> celulas = r.CelulasExportadas();
  std::vector<QStringList> textos;
  for (const auto& l : celulas) {
    QStringList t;
    for (const TCelulaExportada& c : l) t << c.Texto;
    textos.push_back(t);
  }
  conferir(QStringLiteral("células"), textos, [&](size_t l, int c, const QString& e) {
    const TCelulaExportada& x = celulas[l][size_t(c)];
    if (e.endsWith(u'#') != (x.Dado.typeId() == QMetaType::Double)) return QStringLiteral("\"%1\" é %2").arg(x.Texto, x.Dado.isNull() ? QStringLiteral("texto") : QStringLiteral("número"));
    if (e.endsWith(u'#') && std::abs(x.Dado.toDouble() - NumeroImpresso(x.Texto)) > 1e-9)
      return QStringLiteral("\"%1\" guarda %2").arg(x.Texto).arg(x.Dado.toDouble(), 0, 'f', 6);
    return QString();
  });
  conferir(QStringLiteral("CSV"), testsupport::LerCSV(testsupport::DeAnsi1252(r.ExportarCSV())), nullptr);
  QTemporaryDir pasta;
  const QString xlsx = pasta.filePath(QStringLiteral("r.xlsx"));
  GravarArquivoInteiro(xlsx, r.ExportarExcel());
  QString erro;
  const auto lidas = testsupport::LerCelulasXLSX(xlsx, &erro);
  if (!erro.isEmpty()) problemas << QStringLiteral("planilha: ") + erro;
  std::vector<QStringList> textosXlsx;
  for (const auto& l : lidas) {
    QStringList t;
    for (const testsupport::TCelulaXLSX& c : l) t << (c.Tipo == u"n" ? QString() : c.Valor);
    textosXlsx.push_back(t);
  }
  // (A number cell is compared by the value it holds.)
  for (size_t l = 0; l < textosXlsx.size() && l < textos.size(); ++l)
    for (int c = 0; c < textosXlsx[l].size() && c < textos[l].size(); ++c)
      if (lidas[l][size_t(c)].Tipo == u"n" && std::abs(lidas[l][size_t(c)].Valor.toDouble() - NumeroImpresso(textos[l][c])) < 1e-9)
        textosXlsx[l][c] = textos[l][c];
  conferir(QStringLiteral("planilha"), textosXlsx, [&](size_t l, int c, const QString& e) {
    const bool numero = size_t(c) < lidas[l].size() && lidas[l][size_t(c)].Tipo == u"n";
    if (lidas[l].size() > size_t(c) && lidas[l][size_t(c)].Formula) return QStringLiteral("uma fórmula");
    return e.endsWith(u'#') == numero || semMarca(e).isEmpty() ? QString()
                                                              : QStringLiteral("\"%1\" não é %2").arg(semMarca(e), numero ? QStringLiteral("texto") : QStringLiteral("número"));
  });
  conferir(QStringLiteral("RTF"), LinhasRTF(r.ExportarRTF()), nullptr);
  return problemas;
}

}  // namespace exportacoesteste
