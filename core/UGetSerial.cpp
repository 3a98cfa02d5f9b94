#include "core/UGetSerial.h"

#include "core/Dialogos.h"
#include "core/UPastaPrograma.h"
#include "core/UTextoUsuario.h"
#include "core/UString.h"
#include "core/uSysErrors.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDataStream>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>
#include <QtCore/QThread>
#include <QtCore/QTime>

#include <zip.h>
#include <zlib.h>

#include <malloc.h>

#ifndef TARV_VERSAO
#define TARV_VERSAO "0.0.0"
#endif
#ifndef TARV_CODIGO_PRODUTO
#define TARV_CODIGO_PRODUTO "TARV"
#endif

namespace {

TLabelStatus& LabelStatus() {
  static TLabelStatus label;
  return label;
}

QString& SerialEmCache() {
  static QString serial;
  return serial;
}

// The build version with four dotted parts.
QString VersaoDoPrograma() {
  QStringList partes = QString::fromLatin1(TARV_VERSAO).split(QLatin1Char('.'));
  while (partes.size() < 4) partes << QStringLiteral("0");
  return partes.mid(0, 4).join(QLatin1Char('.'));
}

bool EhOPrograma(const QString& arquivo) {
  if (arquivo.isEmpty()) return false;
  return QFileInfo(arquivo).canonicalFilePath() == QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
}

QString LerTexto(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(f.readAll()).trimmed();
}

}  // namespace

// ---- Error log and status ----

QString TituloDoPrograma() { return QStringLiteral("Tarv PDV ") + VersaoDoPrograma(); }

QString PastaDeLog() { return QDir(PastaDoPrograma()).filePath(QStringLiteral("Log")); }

QString ArquivoDeLogErro() {
  return QDir(PastaDeLog()).filePath(QStringLiteral("Erros") + TituloDoPrograma() + QLatin1Char(' ') +
                                     QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) +
                                     QStringLiteral(".txt"));
}

void GravarLogErro(const QString& mensagem, bool mostrar) {
  QString falha;
  try {
    if (!QDir().mkpath(PastaDeLog())) throw Exception(QStringLiteral("Não foi possível criar a pasta ") + PastaDeLog());
    QFile f(ArquivoDeLogErro());
    // Appending gives the same file as loading and saving the whole list,
    // without rewriting it on every line.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
      throw Exception(QStringLiteral("Não foi possível gravar o log de erros: ") + f.errorString());
    const QByteArray linha =
        TextoParaAnsi(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + mensagem) +
        "\r\n";
    if (f.write(linha) != linha.size())
      throw Exception(QStringLiteral("Não foi possível gravar o log de erros: ") + f.errorString());
  } catch (const Exception& e) {
    falha = e.Message();
  }
  if (mostrar) {
    // Written to the log above: shown without the routines' names.
    QString texto = TextoParaUsuario(mensagem);
    texto.replace(QStringLiteral(": "), QStringLiteral(": \r\n"));
    Dialogos().MessageBox(texto, QString(), MB::OK | MB::ICONERROR);
  }
  if (!falha.isEmpty()) throw Exception(falha);
}

void RelancarComLog(const QString& rotina, const std::exception& e) {
  const QString mensagem = MensagemDe(e);
  try {
    GravarLogErro(rotina + QStringLiteral(": ") + mensagem);
  } catch (const std::exception&) {
  }
  throw Exception(mensagem);
}

void SalvarTextoAnsi(const QString& arquivo, const QStringList& linhas) {
  QByteArray dados;
  for (const QString& l : linhas) {
    AcrescentarAnsi(dados, l);
    dados += "\r\n";
  }
  GravarArquivoInteiro(arquivo, dados);
}

QString SalvarNoLog(const QString& nomeArquivo, const QStringList& lista) {
  const QString caminho = QDir(PastaDeLog()).filePath(nomeArquivo);
  QDir().mkpath(PastaDeLog());
  try {
    SalvarTextoAnsi(caminho, lista);
  } catch (const std::exception&) {
    // The caller still gets the path: a log that cannot be written is not an error of its work.
  }
  return caminho;
}

namespace {

// How long a status text stays on the label at least, and when the one on it was written.
constexpr int kTempoLeituraStatus = 100;

struct TRelogioStatus {
  std::function<qint64()> Agora;
  std::function<void(int)> Esperar;
  qint64 Desde = -1;  // when the text on the label was written; -1: none yet
};

TRelogioStatus& RelogioStatus() {
  static TRelogioStatus r;
  return r;
}

qint64 AgoraStatus() {
  if (RelogioStatus().Agora) return RelogioStatus().Agora();
  static QElapsedTimer relogio = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return relogio.elapsed();
}

}  // namespace

void RegistrarLabelStatus(TLabelStatus label) {
  LabelStatus() = std::move(label);
  RelogioStatus().Desde = -1;
}

void DefinirRelogioLabelStatus(std::function<qint64()> agora, std::function<void(int)> esperar) {
  RelogioStatus().Agora = std::move(agora);
  RelogioStatus().Esperar = std::move(esperar);
  RelogioStatus().Desde = -1;
}

void EscreverLabelStatus(const QString& texto, bool PassoDeConstrucao) {
  if (!LabelStatus()) return;
  try {
    TRelogioStatus& r = RelogioStatus();
    if (!PassoDeConstrucao && r.Desde >= 0) {
      const qint64 falta = kTempoLeituraStatus - (AgoraStatus() - r.Desde);
      if (falta > 0) {
        if (r.Esperar)
          r.Esperar(int(falta));
        else
          QThread::msleep(static_cast<unsigned long>(falta));
      }
    }
    LabelStatus()(texto);
    QCoreApplication::processEvents();
    r.Desde = AgoraStatus();
  } catch (const std::exception& e) {
    Mensagem(texto + QLatin1Char('\n') + QString::fromUtf8(e.what()), QString(), MB::OK);
  }
}

// ---- Versions and digests ----

QString LerInfoVersao(const QString& nome, const QString& arquivo) {
  if (!EhOPrograma(arquivo)) return {};
  if (nome == QLatin1String("FileVersion") || nome == QLatin1String("ProductVersion")) return VersaoDoPrograma();
  if (nome == QLatin1String("COD")) return QStringLiteral(TARV_CODIGO_PRODUTO);
  if (nome == QLatin1String("ProductName")) return QStringLiteral("Tarv PDV");
  return {};
}

QString VersaoDoArquivo(const QString& arquivo) { return LerInfoVersao(QStringLiteral("FileVersion"), arquivo); }
QString CodigoDoArquivo(const QString& arquivo) { return LerInfoVersao(QStringLiteral("COD"), arquivo); }

int CompararVersao(const QString& versaoA, const QString& versaoB) {
  if (versaoA == versaoB) return 0;
  const QStringList a = versaoA.split(QLatin1Char('.'));
  const QStringList b = versaoB.split(QLatin1Char('.'));
  auto numero = [](const QString& t) {
    bool ok = false;
    const qlonglong n = t.trimmed().toLongLong(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
    return n;
  };
  for (int i = 0; i < 4; ++i) {
    const QString pa = i < a.size() ? a[i] : QString();
    const QString pb = i < b.size() ? b[i] : QString();
    if (pa == pb) continue;
    return numero(pa) > numero(pb) ? 1 : 2;
  }
  return 0;
}

QString MD5DoArquivo(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
  QCryptographicHash h(QCryptographicHash::Md5);
  if (!h.addData(&f)) throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
  return QString::fromLatin1(h.result().toHex().toUpper());
}

// ---- Machine identifier ----

void SerialDoDisco(int drive, QString& serial) {
  serial.clear();
  // The whole disks the system lists, in name order, without virtual devices.
  QDir blocos(QStringLiteral("/sys/block"));
  QStringList discos;
  for (const QString& d : blocos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    if (d.startsWith(QLatin1String("loop")) || d.startsWith(QLatin1String("ram")) ||
        d.startsWith(QLatin1String("zram")) || d.startsWith(QLatin1String("dm-")))
      continue;
    if (!QFileInfo::exists(blocos.filePath(d + QStringLiteral("/device")))) continue;
    discos << d;
  }
  if (drive < 0 || drive >= discos.size()) return;
  const QString base = blocos.filePath(discos[drive]);
  for (const char* f : {"/device/serial", "/device/vpd_pg80", "/serial", "/device/wwid"}) {
    QString s = LerTexto(base + QString::fromLatin1(f));
    s.remove(QChar(0));
    if (!s.trimmed().isEmpty()) {
      serial = s.trimmed();
      return;
    }
  }
}

QString THDDSerial::Serial() const {
  QString s;
  SerialDoDisco(fDriver, s);
  return s.trimmed();
}

QString THDDSerial::Windows() const { return QSysInfo::prettyProductName(); }
QString THDDSerial::Arquitetura() const { return QSysInfo::currentCpuArchitecture(); }

QString SerialDaMaquina() {
  QString& cache = SerialEmCache();
  if (cache.trimmed().isEmpty()) {
    QString s = THDDSerial().Serial();
    if (s.trimmed().isEmpty()) s = LerTexto(QStringLiteral("/etc/machine-id"));
    if (s.trimmed().isEmpty()) s = LerTexto(QStringLiteral("/var/lib/dbus/machine-id"));
    if (s.trimmed().isEmpty()) s = QString::fromLatin1(QSysInfo::machineUniqueId());
    s = s.toUpper();
    s.remove(QLatin1Char(' '));
    cache = s;
  }
  return cache;
}

// ---- Files ----

void ListarArquivos(const QString& pasta, const QString& extensao, QStringList& lista) {
  QDir d(pasta);
  lista << d.entryList(QStringList{QStringLiteral("*.") + extensao}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString LocalizarArquivo(const QString& pasta, const QString& nome, bool subpastas, const QString& padrao) {
  QString resultado = padrao;
  QDir d(pasta);
  if (!d.exists()) return resultado;
  const QFileInfoList entradas = d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QFileInfo& e : entradas) {
    if (e.isDir() && !e.isSymLink()) {
      if (subpastas) resultado = LocalizarArquivo(e.absoluteFilePath(), nome, true, resultado);
    } else if (e.fileName() == nome) {
      return d.filePath(nome);
    }
  }
  return resultado;
}

QString StreamParaBase64(const QByteArray& dados) {
  const QByteArray b = dados.toBase64();
  QString r;
  r.reserve(int(b.size() + b.size() / 76 * 2));
  for (qsizetype i = 0; i < b.size(); i += 76) {
    if (i > 0) r += QStringLiteral("\r\n");
    r += QString::fromLatin1(b.mid(i, 76));
  }
  return r;
}

QByteArray Base64ParaStream(const QString& texto) {
  QByteArray limpo;
  for (QChar c : texto)
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) limpo += char(c.unicode() < 128 ? c.unicode() : '!');
  auto r = QByteArray::fromBase64Encoding(limpo, QByteArray::AbortOnBase64DecodingErrors);
  return r ? *r : QByteArray();
}

void LiberarMemoria() {
  ::malloc_trim(0);
  QCoreApplication::processEvents();
}

// ---- Archives ----

bool CompactarArquivos(const QStringList& arquivos, const QString& arquivoZip, int profundidade) {
  int erro = 0;
  const QByteArray caminho = QFile::encodeName(arquivoZip);
  zip_t* z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!z) throw Exception(QStringLiteral("Não foi possível criar o arquivo %1.").arg(arquivoZip));
  auto adicionar = [&](const QString& arquivo, const QString& nome) {
    zip_source_t* s = zip_source_file(z, QFile::encodeName(arquivo).constData(), 0, -1);
    if (!s) throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
    const zip_int64_t i = zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      zip_source_free(s);
      throw Exception(QStringLiteral("Não foi possível compactar o arquivo %1.").arg(arquivo));
    }
    zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 0);
  };
  try {
    for (const QString& item : arquivos) {
      const QFileInfo fi(item);
      if (fi.isFile()) {
        adicionar(fi.absoluteFilePath(), fi.fileName());
      } else if (fi.isDir()) {
        QStringList lista;
        ListarArquivos(item, QStringLiteral("*"), lista);
        QString pasta = item;
        while (pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\'))) pasta.chop(1);
        // Zip entry names separate folders with "/" (the zip format's rule).
        QString prefixo = FinalDoCaminho(QString(pasta).replace(QLatin1Char('/'), QLatin1Char('\\')), profundidade);
        prefixo.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (prefixo.startsWith(QLatin1Char('/'))) prefixo.remove(0, 1);
        for (const QString& nome : lista)
          adicionar(QDir(item).filePath(nome), prefixo.isEmpty() ? nome : prefixo + QLatin1Char('/') + nome);
      }
    }
  } catch (...) {
    zip_discard(z);
    throw;
  }
  if (zip_close(z) != 0) {
    const QString msg = QString::fromUtf8(zip_strerror(z));
    zip_discard(z);
    throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivoZip, msg));
  }
  return true;
}

namespace {

// The decompressed bytes of a zlib stream; raises on a corrupt or short one.
QByteArray Inflar(const QByteArray& dados) {
  z_stream s{};
  if (inflateInit(&s) != Z_OK) throw Exception(QStringLiteral("Erro ao iniciar a descompactação."));
  QByteArray saida;
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  s.avail_in = uInt(dados.size());
  char bloco[65536];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    s.next_out = reinterpret_cast<Bytef*>(bloco);
    s.avail_out = sizeof bloco;
    rc = inflate(&s, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&s);
      throw Exception(QStringLiteral("Pacote de atualização corrompido."));
    }
    saida.append(bloco, qsizetype(sizeof bloco - s.avail_out));
    if (rc == Z_OK && s.avail_in == 0 && s.avail_out != 0) {
      inflateEnd(&s);
      throw Exception(QStringLiteral("Pacote de atualização incompleto."));
    }
  }
  inflateEnd(&s);
  return saida;
}

class TLeitorPacote {
 public:
  explicit TLeitorPacote(const QByteArray& d) : fDados(d) {}
  quint32 Inteiro() {
    const QByteArray b = Bytes(4);
    return quint32(quint8(b[0])) | quint32(quint8(b[1])) << 8 | quint32(quint8(b[2])) << 16 |
           quint32(quint8(b[3])) << 24;
  }
  QByteArray Bytes(qint64 n) {
    if (n < 0 || fPos + n > fDados.size()) throw Exception(QStringLiteral("Erro de leitura do pacote de atualização."));
    const QByteArray b = fDados.mid(fPos, n);
    fPos += n;
    return b;
  }

 private:
  const QByteArray& fDados;
  qint64 fPos = 0;
};

}  // namespace

void DescompactarArquivo(const QString& pacote, const QString& destino) {
  QFile f(pacote);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(pacote, f.errorString()));
  DescompactarDados(f.readAll(), destino);
}

void DescompactarDados(const QByteArray& pacote, const QString& destino) {
  MostrarProgresso(QStringLiteral("Atualização"), QString(), QString(), 0);
  struct Fechar {
    ~Fechar() { FecharProgresso(); }
  } fechar;
  const QByteArray dados = Inflar(pacote);
  TLeitorPacote l(dados);
  const quint32 quantidade = l.Inteiro();
  const QDir pasta(destino);
  for (quint32 i = 1; i <= quantidade; ++i) {
    MostrarStatus(QStringLiteral("Atualização"),
                  QStringLiteral("Descompactando: %1 de %2").arg(i).arg(quantidade));
    QCoreApplication::processEvents();
    const QString nomeCompleto = QString::fromUtf8(l.Bytes(l.Inteiro()));
    // The packages are made on Windows: either separator ends a folder name.
    QString nome = nomeCompleto;
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
    const QByteArray conteudo = l.Bytes(l.Inteiro());
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
      throw Exception(QStringLiteral("Nome de arquivo inválido no pacote de atualização."));
    QFile saida(pasta.filePath(nome));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(conteudo) != conteudo.size())
      throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(saida.fileName(), saida.errorString()));
    saida.close();
    l.Bytes(1);
  }
  FecharStatus();
}

// ---- Map page ----

namespace {

// A title inside a double-quoted script string: quotes, backslashes and "<"
// (which could close the script) are escaped.
QString TextoJavaScript(const QString& texto) {
  QString r;
  for (QChar c : texto) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
      r += QLatin1Char('\\') + QString(c);
    else if (c == QLatin1Char('<'))
      r += QStringLiteral("\\x3c");
    else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
      r += QLatin1Char(' ');
    else
      r += c;
  }
  return r;
}

TAbrirDocumento& AbrirDocumento() {
  static TAbrirDocumento abrir;
  return abrir;
}

}  // namespace

TAbrirDocumento SetAbrirDocumento(TAbrirDocumento abrir) {
  TAbrirDocumento anterior = std::move(AbrirDocumento());
  AbrirDocumento() = std::move(abrir);
  return anterior;
}

void MostrarArquivoNoExplorer(const QString& arquivo) {
  const QString pasta = QFileInfo(arquivo).absolutePath();
  if (AbrirDocumento())
    AbrirDocumento()(nullptr, pasta);
  else
    QProcess::startDetached(QStringLiteral("xdg-open"), {pasta});
}

namespace {
TListarJanelas& ListarJanelas() {
  static TListarJanelas listar;
  return listar;
}
}  // namespace

TListarJanelas SetListarJanelas(TListarJanelas listar) {
  TListarJanelas anterior = std::move(ListarJanelas());
  ListarJanelas() = std::move(listar);
  return anterior;
}

quintptr LocalizarJanela(const QString& texto) {
  if (!ListarJanelas()) return 0;
  const QString procurado = texto.toUpper();
  for (const auto& [janela, titulo] : ListarJanelas()())
    if (titulo.left(255).toUpper().contains(procurado)) return janela;
  return 0;
}

QString PastaProgramasX86() { return QStringLiteral("/opt"); }
QString PastaProgramas() { return QStringLiteral("/opt"); }

int ConsultaWMI(const QString& /*consulta*/, const QString& /*propriedade*/, QString& texto) {
  texto.clear();
  return -1;
}

QString PropriedadeWMIParaTexto(int tipoCIM, const QVariant& valor) {
  if (valor.isNull() || !valor.isValid()) return QStringLiteral("NULL");
  const auto lista = [&](auto converter) {
    if (valor.typeId() != QMetaType::QVariantList && valor.typeId() != QMetaType::QStringList) return converter(valor);
    QStringList partes;
    for (const QVariant& v : valor.toList()) partes << converter(v);
    return partes.join(QLatin1Char('|'));
  };
  switch (tipoCIM) {
    case 2: case 3: case 16: case 17: case 18: case 19: case 20:
      return lista([](const QVariant& v) {
        return v.typeId() == QMetaType::ULongLong ? QString::number(v.toULongLong()) : QString::number(v.toLongLong());
      });
    case 4: case 5: {
      // The general format of the regional record: decimal comma, "E" with
      // the exponent's own digits ("1,5", "1E20", "1E-5").
      QString t = QString::number(valor.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
      const qsizetype e = t.indexOf(QLatin1Char('e'));
      if (e >= 0) {
        QString expoente = t.mid(e + 1);
        const bool negativo = expoente.startsWith(QLatin1Char('-'));
        expoente.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        while (expoente.size() > 1 && expoente.startsWith(QLatin1Char('0'))) expoente.remove(0, 1);
        t = t.left(e) + QLatin1Char('E') + (negativo ? QStringLiteral("-") : QString()) + expoente;
      }
      return t;
    }
    case 8: case 21:
      return lista([](const QVariant& v) { return v.toString(); });
    case 11:
      return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case 13:
      return QStringLiteral("<CIM Object>");
    case 101: case 102:
      return valor.toString();
    case 103:
      return QStringLiteral("<16-bit character>");
    default:
      return {};
  }
}

QString GerarMapaHTML(QWidget* janela, const QStringList& lista, const QString& titulo) {
  QString marcadores;
  QString centro = QString::fromLatin1(kCentroPadraoMapa);
  for (const QString& linha : lista) {
    const qsizetype barra = linha.indexOf(QLatin1Char('|'));
    const QString posicao = barra < 0 ? linha : linha.left(barra);
    const QString nome = barra < 0 ? linha : linha.mid(barra + 1);
    // The position goes into the script as code: only a pair of numbers is taken.
    static const QRegularExpression numeros(
        QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*,\\s*-?\\d+(\\.\\d+)?\\s*$"));
    if (!numeros.match(posicao).hasMatch()) continue;
    marcadores += QStringLiteral("PutMarker(") + posicao + QStringLiteral(",\"") + TextoJavaScript(nome) +
                  QStringLiteral("\");");
    centro = posicao;
  }

  const QString pagina =
      QStringLiteral("<html> <head> <title>Mapa: ") + titulo.toHtmlEscaped() + QStringLiteral("</title> ") +
      QStringLiteral("<meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=yes\" /> ") +
      QStringLiteral("<script type=\"text/javascript\" src=\"https://maps.googleapis.com/maps/api/js?language=en&sensor=false\"></script> ") +
      QStringLiteral("<script type=\"text/javascript\"> var geocoder; var map; var markersArray = []; ") +
      QStringLiteral("function initialize() { geocoder = new google.maps.Geocoder(); var latlng = new google.maps.LatLng(") +
      centro +
      QStringLiteral("); var myOptions = { zoom: 13, center: latlng, mapTypeId: google.maps.MapTypeId.ROADMAP }; ") +
      QStringLiteral("map = new google.maps.Map(document.getElementById(\"map_canvas\"), myOptions); map.set(\"streetViewControl\", false); ") +
      marcadores + QStringLiteral("} ") +
      QStringLiteral("function GotoLatLng(Lat, Lang) { var latlng = new google.maps.LatLng(Lat,Lang); map.setCenter(latlng); } ") +
      QStringLiteral("function ClearMarkers() { if (markersArray) { for (i in markersArray) { markersArray[i].setMap(null); } } } ") +
      QStringLiteral("function PutMarker(Lat, Lang, Msg) { var latlng = new google.maps.LatLng(Lat,Lang); ") +
      QStringLiteral("var marker = new google.maps.Marker({ position: latlng, map: map, title: Msg }); markersArray.push(marker); ") +
      QStringLiteral("index = (markersArray.length % 10); if (index == 0) { index = 10; } ") +
      QStringLiteral("icon = \"https://www.google.com/mapfiles/kml/paddle/\" + index + \"-lv.png\"; marker.setIcon(icon); } ") +
      QStringLiteral("</script> </head> <body onload=\"initialize()\"> ") +
      QStringLiteral("<div id=\"map_canvas\" style=\"width:100%; height:100%\"></div> ") +
      QStringLiteral("<div id=\"latlong\"> <input type=\"hidden\" id=\"LatValue\" > <input type=\"hidden\" id=\"LngValue\" > </div> ") +
      QStringLiteral("</body> </html>");

  const QString caminho = QDir(PastaDoPrograma()).filePath(QStringLiteral("mapa.html"));
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw Exception(QStringLiteral("Não foi possível gravar o mapa ") + caminho + QStringLiteral(": ") + f.errorString());
  const QByteArray dados = TextoParaAnsi(pagina) + "\r\n";
  if (f.write(dados) != dados.size())
    throw Exception(QStringLiteral("Não foi possível gravar o mapa ") + caminho + QStringLiteral(": ") + f.errorString());
  f.close();

  if (AbrirDocumento())
    AbrirDocumento()(janela, caminho);
  else
    QProcess::startDetached(QStringLiteral("xdg-open"), {caminho});
  return caminho;
}
