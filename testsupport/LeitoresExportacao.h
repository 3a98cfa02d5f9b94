#pragma once
// Readers of the exported files the tests check: the cells of an Excel
// workbook (through xlsx2csv, Debian's xlsx2csv), the texts of an RTF
// document, the records of a placeable Windows metafile and the texts and
// pictures of the HTML pages of placed elements.  Each reader
// checks the file's frame (sizes, checksum, closing record) as it goes and
// says what is wrong in Erro.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <vector>

namespace testsupport {

inline QString DeAnsi1252(const QByteArray& b) {
  QStringDecoder d("windows-1252");
  return d.isValid() ? QString(d(b)) : QString::fromLatin1(b);
}

// The rows of a CSV text with quoted fields ("" for a quote inside), lines
// ended by CRLF or LF; empty fields at the end of a row are dropped.
inline std::vector<QStringList> LerCSV(const QString& t) {
  std::vector<QStringList> linhas;
  QStringList linha;
  QString campo;
  bool aspas = false, algo = false;
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (aspas) {
      if (c == u'"' && i + 1 < t.size() && t[i + 1] == u'"') {
        campo += u'"';
        ++i;
      } else if (c == u'"') {
        aspas = false;
      } else {
        campo += c;
      }
    } else if (c == u'"') {
      aspas = algo = true;
    } else if (c == u',') {
      linha << campo;
      campo.clear();
      algo = true;
    } else if (c == u'\n' || c == u'\r') {
      if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') ++i;
      linha << campo;
      while (!linha.isEmpty() && linha.back().isEmpty()) linha.removeLast();
      linhas.push_back(linha);
      linha.clear();
      campo.clear();
      algo = false;
    } else {
      campo += c;
      algo = true;
    }
  }
  if (algo) linhas.push_back(linha << campo);
  return linhas;
}

// The rows of the workbook's first sheet; Erro when xlsx2csv fails.
inline std::vector<QStringList> LerPlanilhaXLSX(const QString& arquivo, QString* erro = nullptr) {
  QProcess p;
  p.start(QStringLiteral("xlsx2csv"), {QStringLiteral("-i"), arquivo});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    if (erro) *erro = QStringLiteral("xlsx2csv: ") + QString::fromUtf8(p.readAllStandardError());
    return {};
  }
  return LerCSV(QString::fromUtf8(p.readAllStandardOutput()));
}

// A cell of a workbook's first sheet as stored: its type ("s" shared text,
// "str"/"inlineStr" text, "n" number, "b", "e"), its stored value, whether it
// holds a formula, and its number format code ("" for the general format).
struct TCelulaXLSX {
  QString Tipo, Valor, Formato;
  bool Formula = false;
};
// The rows of the first sheet, read with python3's zipfile (column gaps as
// empty cells); Erro when python3 fails or the workbook is not readable.
inline std::vector<std::vector<TCelulaXLSX>> LerCelulasXLSX(const QString& arquivo, QString* erro = nullptr) {
  static const char* kLeitor = R"PY(
import re, sys, zipfile
import xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
nomes = z.namelist()
textos = []
if 'xl/sharedStrings.xml' in nomes:
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        textos.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
codigos = {14: 'mm-dd-yy', 22: 'm/d/yy h:mm', 1: '0', 2: '0.00', 3: '#,##0', 4: '#,##0.00'}
estilos = []
if 'xl/styles.xml' in nomes:
    st = ET.fromstring(z.read('xl/styles.xml'))
    proprios = {int(f.get('numFmtId')): f.get('formatCode') for f in st.findall('m:numFmts/m:numFmt', ns)}
    for xf in st.findall('m:cellXfs/m:xf', ns):
        n = int(xf.get('numFmtId', '0'))
        estilos.append(proprios.get(n, codigos.get(n, '')))
def esc(t):
    t = re.sub('_x([0-9A-Fa-f]{4})_', lambda m: chr(int(m.group(1), 16)), t)
    return t.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n').replace('\r', '\\r')
folha = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
anterior = 0
for row in folha.findall('m:sheetData/m:row', ns):
    numero = int(row.get('r'))
    sys.stdout.write('\n' * (numero - anterior - 1))
    anterior = numero
    saida = []
    for c in row.findall('m:c', ns):
        col = 0
        for ch in re.match('[A-Z]+', c.get('r')).group(0):
            col = col * 26 + ord(ch) - 64
        while len(saida) < col - 1:
            saida.append('\x1f\x1f\x1f0')
        tipo = c.get('t', 'n')
        v = c.find('m:v', ns)
        valor = v.text if v is not None else ''
        if tipo == 's':
            valor = textos[int(valor)]
        elif tipo == 'inlineStr':
            valor = ''.join(t.text or '' for t in c.iter('{%s}t' % ns['m']))
        s = int(c.get('s', '0'))
        fmt = estilos[s] if s < len(estilos) else ''
        saida.append('\x1f'.join([tipo, esc(valor), esc(fmt), '1' if c.find('m:f', ns) is not None else '0']))
    sys.stdout.write('\x1e'.join(saida) + '\n')
)PY";
  QProcess p;
  p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kLeitor), arquivo});
  std::vector<std::vector<TCelulaXLSX>> linhas;
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    if (erro) *erro = QStringLiteral("python3: ") + QString::fromUtf8(p.readAllStandardError());
    return linhas;
  }
  const auto desfazer = [](const QString& t) {
    QString r;
    for (int i = 0; i < t.size(); ++i) {
      if (t[i] != u'\\' || i + 1 == t.size()) {
        r += t[i];
        continue;
      }
      const QChar n = t[++i];
      r += n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
    }
    return r;
  };
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
    std::vector<TCelulaXLSX> linha;
    if (!l.isEmpty())
      for (const QString& c : l.split(QChar(0x1e))) {
        const QStringList partes = c.split(QChar(0x1f));
        if (partes.size() != 4) continue;
        linha.push_back({partes[0], desfazer(partes[1]), desfazer(partes[2]), partes[3] == u"1"});
      }
    linhas.push_back(std::move(linha));
  }
  while (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
  return linhas;
}

// Converts the files with one headless LibreOffice run (a private profile
// under the output folder) into the format ("pdf", "xlsx"); the error, or
// an empty text.
inline QString ConverterComLibreOffice(const QStringList& arquivos, const QString& formato, const QString& saida) {
  QProcess p;
  QStringList args{QStringLiteral("-env:UserInstallation=file://") + saida + QStringLiteral("/perfil"),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"), formato, QStringLiteral("--outdir"), saida};
  p.start(QStringLiteral("soffice"), args + arquivos);
  if (!p.waitForFinished(180000)) {
    p.kill();
    p.waitForFinished();
    return QStringLiteral("soffice não terminou em 3 minutos");
  }
  if (p.exitCode() != 0) return QStringLiteral("soffice: ") + QString::fromUtf8(p.readAllStandardError());
  return QString();
}

// The text of a document (its bytes, saved under the name) as LibreOffice
// prints it to PDF, read by pdftotext: in reading order, or each printed
// line as laid out (Layout); Erro says what failed.
inline QString TextoPeloLibreOffice(const QByteArray& conteudo, const QString& nome, bool layout, QString* erro) {
  QTemporaryDir pasta;
  QFile f(pasta.filePath(nome));
  if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size()) {
    *erro = QStringLiteral("não foi possível gravar ") + f.fileName();
    return {};
  }
  f.close();
  *erro = ConverterComLibreOffice({f.fileName()}, QStringLiteral("pdf"), pasta.filePath(QStringLiteral("lo")));
  if (!erro->isEmpty()) return {};
  const QString pdf = pasta.filePath(QStringLiteral("lo/") + QFileInfo(nome).completeBaseName() + QStringLiteral(".pdf"));
  QProcess p;
  p.start(QStringLiteral("pdftotext"), layout ? QStringList{QStringLiteral("-layout"), pdf, QStringLiteral("-")}
                                              : QStringList{pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    *erro = QStringLiteral("pdftotext: ") + QString::fromUtf8(p.readAllStandardError());
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The page of an RTF document (twips) and the right edge of each table
// row, the last \\cellx of the row (twips from the left margin).
struct TPaginaRTF {
  int Largura = 0, MargemEsquerda = 0, MargemDireita = 0;
  std::vector<int> BordasLinhas;
  int Util() const { return Largura - MargemEsquerda - MargemDireita; }
};
inline TPaginaRTF PaginaRTF(const QByteArray& rtf) {
  TPaginaRTF p;
  const QString t = QString::fromLatin1(rtf);
  const auto numero = [&t](const char* palavra) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\\\%1(-?\\d+)").arg(QLatin1String(palavra))).match(t);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  };
  p.Largura = numero("paperw");
  p.MargemEsquerda = numero("margl");
  p.MargemDireita = numero("margr");
  const QStringList linhas = t.split(QStringLiteral("\\trowd"));
  static const QRegularExpression kCelula(QStringLiteral("\\\\cellx(-?\\d+)"));
  for (int i = 1; i < linhas.size(); ++i) {
    int borda = 0;
    for (auto it = kCelula.globalMatch(linhas[i]); it.hasNext();) borda = std::max(borda, it.next().captured(1).toInt());
    p.BordasLinhas.push_back(borda);
  }
  return p;
}

// The texts of an RTF document, one per table cell or paragraph, in order;
// the font table and other destinations are skipped.
inline QStringList TextosRTF(const QByteArray& rtf, QString* erro = nullptr) {
  QStringList textos;
  QString atual;
  int profundidade = 0;
  int ignorar = -1;  // the depth of a skipped destination
  bool aberto = false;
  QByteArray ansi;
  const auto fecharAnsi = [&] {
    atual += DeAnsi1252(ansi);
    ansi.clear();
  };
  const auto emitir = [&] {
    fecharAnsi();
    if (!atual.isEmpty()) textos << atual;
    atual.clear();
  };
  if (!rtf.startsWith("{\\rtf1") && erro) *erro = QStringLiteral("sem {\\rtf1");
  for (int i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '{') {
      ++profundidade;
      aberto = true;
      continue;
    }
    if (c == '}') {
      if (ignorar == profundidade) ignorar = -1;
      --profundidade;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (c == '\\' && i + 1 < rtf.size()) {
      const char n = rtf[i + 1];
      if (n == '\\' || n == '{' || n == '}') {
        if (ignorar < 0) ansi += n;
        ++i;
        continue;
      }
      if (n == '\'') {
        if (ignorar < 0) ansi += char(rtf.mid(i + 2, 2).toInt(nullptr, 16));
        i += 3;
        continue;
      }
      if (n == '*') {
        ignorar = profundidade;
        ++i;
        continue;
      }
      int j = i + 1;
      QByteArray palavra;
      while (j < rtf.size() && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) palavra += rtf[j++];
      QByteArray numero;
      while (j < rtf.size() && (rtf[j] == '-' || (rtf[j] >= '0' && rtf[j] <= '9'))) numero += rtf[j++];
      if (j < rtf.size() && rtf[j] == ' ') ++j;
      i = j - 1;
      if (aberto && (palavra == "fonttbl" || palavra == "colortbl" || palavra == "stylesheet" || palavra == "info"))
        ignorar = profundidade;
      aberto = false;
      if (ignorar >= 0) continue;
      if (palavra == "cell" || palavra == "par" || palavra == "row") {
        emitir();
      } else if (palavra == "line") {
        fecharAnsi();
        atual += u'\n';
      } else if (palavra == "tab") {
        fecharAnsi();
        atual += u'\t';
      } else if (palavra == "u") {
        fecharAnsi();
        atual += QChar(char16_t(numero.toInt() & 0xFFFF));
        if (i + 1 < rtf.size() && rtf[i + 1] == '?') ++i;
      }
      continue;
    }
    aberto = false;
    if (ignorar < 0) ansi += c;
  }
  emitir();
  if (profundidade != 0 && erro) *erro = QStringLiteral("chaves desequilibradas");
  return textos;
}

// A placeable metafile read record by record.
struct TMetafileLido {
  QString Erro;  // empty: the frame is sound
  int Largura = 0, Altura = 0, UnidadesPolegada = 0;
  QStringList Textos;  // of the text records, in order
  int Linhas = 0, Retangulos = 0, Poligonos = 0, Figuras = 0, Registros = 0;
};

inline TMetafileLido LerWMF(const QByteArray& b) {
  TMetafileLido r;
  const auto u16 = [&](int p) { return p + 1 < b.size() ? int(uchar(b[p]) | (uchar(b[p + 1]) << 8)) : -1; };
  const auto i16 = [&](int p) { return int(qint16(u16(p))); };
  const auto u32 = [&](int p) { return quint32(u16(p)) | (quint32(u16(p + 2)) << 16); };
  if (b.size() < 40 || u32(0) != 0x9AC6CDD7u) {
    r.Erro = QStringLiteral("sem o cabeçalho de metafile posicionável");
    return r;
  }
  quint16 soma = 0;
  for (int i = 0; i < 20; i += 2) soma ^= quint16(u16(i));
  if (soma != u16(20)) r.Erro = QStringLiteral("soma do cabeçalho errada");
  r.Largura = i16(10) - i16(6);
  r.Altura = i16(12) - i16(8);
  r.UnidadesPolegada = u16(14);
  const int h = 22;
  if (u16(h) != 1 || u16(h + 2) != 9 || u16(h + 4) != 0x0300) r.Erro = QStringLiteral("cabeçalho do metafile inválido");
  const quint32 palavras = u32(h + 6);
  if (qint64(palavras) * 2 != b.size() - h) r.Erro = QStringLiteral("tamanho do metafile não confere");
  const quint32 maior = u32(h + 12);
  int p = h + 18;
  bool fim = false;
  while (p < b.size()) {
    const quint32 tamanho = u32(p);
    const int funcao = u16(p + 4);
    if (tamanho < 3 || p + qint64(tamanho) * 2 > b.size() || tamanho > maior) {
      r.Erro = QStringLiteral("registro de tamanho inválido");
      return r;
    }
    ++r.Registros;
    if (funcao == 0x0000) {
      fim = true;
      p += int(tamanho) * 2;
      break;
    }
    if (funcao == 0x0A32) {
      const int n = i16(p + 10);
      r.Textos << DeAnsi1252(b.mid(p + 14, n));
    } else if (funcao == 0x0213) {
      ++r.Linhas;
    } else if (funcao == 0x041B) {
      ++r.Retangulos;
    } else if (funcao == 0x0324 || funcao == 0x0325) {
      ++r.Poligonos;
    } else if (funcao == 0x0F43) {
      ++r.Figuras;
    }
    p += int(tamanho) * 2;
  }
  if (!fim || p != b.size()) r.Erro = QStringLiteral("sem o registro de fim");
  return r;
}

// The texts and embedded pictures of an HTML page of placed elements, in
// document order (entities decoded).
struct THTMLLido {
  QStringList Textos;
  std::vector<QImage> Imagens;
};

inline THTMLLido LerHTMLPosicionado(const QByteArray& html) {
  THTMLLido r;
  const QString t = QString::fromUtf8(html);
  static const QRegularExpression elemento(
      QStringLiteral("<span[^>]*>([^<]*)</span>|<img[^>]*src=\"data:image/png;base64,([A-Za-z0-9+/=]*)\""));
  for (auto it = elemento.globalMatch(t); it.hasNext();) {
    const auto m = it.next();
    if (m.capturedLength(1) > 0 || m.captured(0).startsWith(QStringLiteral("<span"))) {
      QString x = m.captured(1);
      x.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
      x.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&#39;"), QStringLiteral("'"));
      x.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      r.Textos << x;
    } else {
      r.Imagens.push_back(QImage::fromData(QByteArray::fromBase64(m.captured(2).toLatin1()), "PNG"));
    }
  }
  return r;
}

// The codes zbarimg reads in each picture (raw, one text per picture),
// each enlarged four times inside a white border first: a picture of one
// pixel per module is too small for the reader.
inline QStringList CodigosDasImagens(const std::vector<QImage>& imagens, const QString& pasta) {
  QStringList codigos;
  for (size_t i = 0; i < imagens.size(); ++i) {
    const QImage& im = imagens[i];
    QImage grande(im.width() * 4 + 80, im.height() * 4 + 80, QImage::Format_RGB32);
    grande.fill(Qt::white);
    QPainter pintor(&grande);
    pintor.drawImage(QRect(40, 40, im.width() * 4, im.height() * 4), im);
    pintor.end();
    const QString png = pasta + QStringLiteral("/imagem%1.png").arg(i);
    if (!grande.save(png)) continue;
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png});
    if (p.waitForFinished(60000)) codigos << QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  }
  return codigos;
}

// What zbarimg reads in a picture as it is, one symbol a line with its
// symbology ("EAN-13:7891234567895", "CODE-128:000123"); the picture is
// saved as arquivo (a PNG) first.  Empty when nothing is read.
inline QStringList SimbolosDaImagem(const QImage& imagem, const QString& arquivo) {
  if (!imagem.save(arquivo, "PNG")) return {};
  QProcess p;
  p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), arquivo});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace testsupport
