#include "core/UGetSerial.h"

#include "testsupport/DialogHook.h"
#include "voza/base/Exception.h"
#include "core/UPastaPrograma.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

namespace {

TEST(UGetSerial, CompararVersaoPartByPart) {
  struct Caso {
    const char* a;
    const char* b;
    int esperado;
  };
  for (const Caso& c : {Caso{"3.2.1.409", "3.2.1.409", 0}, Caso{"3.2.1.410", "3.2.1.409", 1},
                        Caso{"3.2.0.999", "3.2.1.1", 2}, Caso{"3.2.1.09", "3.2.1.9", 2},
                        Caso{"2.0.0.10", "2.0.0.9", 1}, Caso{"1.0.0.0.7", "1.0.0.0.8", 0}})
    EXPECT_EQ(CompararVersao(c.a, c.b), c.esperado) << c.a << " x " << c.b;
  EXPECT_THROW(CompararVersao("3.2.1", "3.2.1.4"), Exception);
  EXPECT_THROW(CompararVersao("3.x", "3.2"), Exception);
}

TEST(UGetSerial, VersionAndProductCodeOfTheProgram) {
  const QString programa = QCoreApplication::applicationFilePath();
  const QString v = VersaoDoArquivo(programa);
  EXPECT_EQ(v.split('.').size(), 4) << v.toStdString();
  EXPECT_EQ(CompararVersao(v, v), 0);
  EXPECT_EQ(CodigoDoArquivo(programa), "TARV");
  EXPECT_EQ(VersaoDoArquivo("/etc/hostname"), "");
  EXPECT_EQ(LerInfoVersao("Outro", programa), "");
}

TEST(UGetSerial, ErrorLogAppendsLinesToTodaysFile) {
  const QString arquivo = ArquivoDeLogErro();
  const bool existia = QFile::exists(arquivo);
  QFile::remove(arquivo);
  testsupport::DialogHook hook;
  GravarLogErro("Primeira: linha");
  GravarLogErro("Segunda ação: com erro", true);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> linhas = f.readAll().split('\n');
  ASSERT_EQ(linhas.size(), 3);
  EXPECT_TRUE(linhas[0].endsWith("  Primeira: linha\r"));
  EXPECT_EQ(linhas[1].mid(8), QByteArray("  Segunda a\xE7\xE3o: com erro\r"));  // Windows-1252
  EXPECT_EQ(linhas[0][2], ':');
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].texto, "Segunda ação: \r\ncom erro");
  // The program's own version names the file, not a fixed "3.0".
  EXPECT_TRUE(QRegularExpression("^ErrosTarv PDV \\d+\\.\\d+\\.\\d+\\.\\d+ ").match(QFileInfo(arquivo).fileName()).hasMatch())
      << arquivo.toStdString();
  EXPECT_EQ(TituloDoPrograma(), "Tarv PDV " + VersaoDoArquivo(QCoreApplication::applicationFilePath()));
  EXPECT_TRUE(arquivo.endsWith(QDate::currentDate().toString(" yyyy_MM_dd") + ".txt"));
  f.close();
  if (!existia) QFile::remove(arquivo);

  const QString salvo = SalvarNoLog("teste_h2.sql", {"CREATE TABLE x", "(id int)"});
  QFile s(salvo);
  ASSERT_TRUE(s.open(QIODevice::ReadOnly));
  EXPECT_EQ(s.readAll(), QByteArray("CREATE TABLE x\r\n(id int)\r\n"));
  s.remove();
}

TEST(UGetSerial, DigestBase64AndMachineId) {
  QTemporaryDir d;
  QFile f(d.filePath("abc.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("abc");
  f.close();
  EXPECT_EQ(MD5DoArquivo(f.fileName()), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_THROW(MD5DoArquivo(d.filePath("nada")), Exception);

  const QByteArray dados(100, 'x');
  const QString b64 = StreamParaBase64(dados);
  EXPECT_EQ(b64.indexOf("\r\n"), 76);
  EXPECT_EQ(Base64ParaStream(b64), dados);
  EXPECT_EQ(Base64ParaStream("###"), QByteArray());

  const QString id = SerialDaMaquina();
  EXPECT_FALSE(id.isEmpty());
  EXPECT_EQ(id, id.toUpper());
  EXPECT_FALSE(id.contains(' '));
  EXPECT_EQ(SerialDaMaquina(), id);
}

TEST(UGetSerial, LocalizarArquivoAndListarArquivos) {
  QTemporaryDir d;
  QDir raiz(d.path());
  raiz.mkpath("a/b");
  raiz.mkpath("c");
  for (const char* p : {"a/b/alvo.txt", "c/alvo.txt", "x.sql", "y.sql", "z.txt"}) {
    QFile f(raiz.filePath(p));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(LocalizarArquivo(d.path(), "alvo.txt", false, "nenhum"), "nenhum");
  // The later match of the enumeration replaces the earlier one.
  EXPECT_EQ(LocalizarArquivo(d.path(), "alvo.txt", true), raiz.filePath("c/alvo.txt"));
  EXPECT_EQ(LocalizarArquivo(d.path(), "x.sql", true), raiz.filePath("x.sql"));
  QStringList lista{"antes"};
  ListarArquivos(d.path(), "sql", lista);
  EXPECT_EQ(lista, (QStringList{"antes", "x.sql", "y.sql"}));
}

QByteArray Int32(quint32 n) {
  QByteArray b(4, 0);
  for (int i = 0; i < 4; ++i) b[i] = char((n >> (8 * i)) & 0xFF);
  return b;
}

QByteArray Pacote(const QList<QPair<QByteArray, QByteArray>>& arquivos) {
  QByteArray bruto = Int32(quint32(arquivos.size()));
  for (const auto& [nome, dados] : arquivos) bruto += Int32(quint32(nome.size())) + nome + Int32(quint32(dados.size())) + dados + '\0';
  uLongf tamanho = compressBound(uLong(bruto.size()));
  QByteArray z(qsizetype(tamanho), 0);
  compress(reinterpret_cast<Bytef*>(z.data()), &tamanho, reinterpret_cast<const Bytef*>(bruto.constData()),
           uLong(bruto.size()));
  z.resize(qsizetype(tamanho));
  return z;
}

TEST(UGetSerial, UpdatePackageIsUnpackedByFileName) {
  QTemporaryDir d;
  QDir raiz(d.path());
  raiz.mkdir("destino");
  auto gravar = [&](const QString& nome, const QByteArray& dados) {
    QFile f(raiz.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  };
  gravar("pacote.bin", Pacote({{"C:\\Tarv\\Tarv.exe", "MZ\x01\x02"}, {"../../vazio.txt", ""}}));
  testsupport::DialogHook hook;
  DescompactarArquivo(raiz.filePath("pacote.bin"), raiz.filePath("destino"));
  EXPECT_EQ(QDir(raiz.filePath("destino")).entryList(QDir::Files), (QStringList{"Tarv.exe", "vazio.txt"}));
  QFile exe(raiz.filePath("destino/Tarv.exe"));
  ASSERT_TRUE(exe.open(QIODevice::ReadOnly));
  EXPECT_EQ(exe.readAll(), QByteArray("MZ\x01\x02"));

  gravar("zero.bin", Pacote({}));
  EXPECT_NO_THROW(DescompactarArquivo(raiz.filePath("zero.bin"), raiz.filePath("destino")));
  QByteArray curto = Pacote({{"a.txt", "conteudo"}});
  gravar("curto.bin", curto.left(curto.size() - 6));
  EXPECT_THROW(DescompactarArquivo(raiz.filePath("curto.bin"), raiz.filePath("destino")), Exception);
}

TEST(UGetSerial, ZipHoldsFilesByNameAndFoldersByTheirLastParts) {
  QTemporaryDir d;
  QDir raiz(d.path());
  raiz.mkpath("SPED/2024/01");
  for (const char* p : {"solto.txt", "SPED/2024/01/efd.txt"}) {
    QFile f(raiz.filePath(p));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados");
  }
  const QString zipPath = raiz.filePath("saida.zip");
  ASSERT_TRUE(CompactarArquivos({raiz.filePath("solto.txt"), raiz.filePath("SPED/2024/01/"), raiz.filePath("nada")},
                                zipPath, 3));
  int erro = 0;
  zip_t* z = zip_open(zipPath.toUtf8().constData(), ZIP_RDONLY, &erro);
  ASSERT_NE(z, nullptr);
  QStringList nomes;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) nomes << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
  zip_close(z);
  EXPECT_EQ(nomes, (QStringList{"solto.txt", "SPED/2024/01/efd.txt"}));
}

}  // namespace

namespace {

// Reads the map page and records what would have been opened.
struct MapaAberto {
  QWidget* janela = nullptr;
  QString arquivo;
  int vezes = 0;
};

QString LerMapa(const QString& caminho) {
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromLatin1(f.readAll());
}

TEST(UGetSerial, MapaHtmlMarksEveryLineAndCentresOnTheLast) {
  MapaAberto aberto;
  auto anterior = SetAbrirDocumento([&](QWidget* janela, const QString& arquivo) {
    aberto.janela = janela;
    aberto.arquivo = arquivo;
    ++aberto.vezes;
  });
  auto* janela = reinterpret_cast<QWidget*>(&aberto);
  const QString caminho = GerarMapaHTML(
      janela, {QStringLiteral("-23.5,-46.6|Loja Centro"), QStringLiteral("-22.9,-43.2"),
               QStringLiteral("-25.4,-49.2|Bar \"do Zé\"|fundos"), QStringLiteral("abc);alert(1|Ruim")},
      QStringLiteral("Prospects & clientes"));
  SetAbrirDocumento(std::move(anterior));

  EXPECT_EQ(caminho, QDir(PastaDoPrograma()).filePath(QStringLiteral("mapa.html")));
  EXPECT_EQ(aberto.vezes, 1);
  EXPECT_EQ(aberto.arquivo, caminho);
  EXPECT_EQ(aberto.janela, janela);

  QFile bruto(caminho);
  ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
  const QByteArray bytes = bruto.readAll();
  bruto.close();
  // One line, Windows-1252 ("é" is one byte).
  EXPECT_TRUE(bytes.endsWith("</body> </html>\r\n"));
  EXPECT_EQ(bytes.count('\n'), 1);
  EXPECT_TRUE(bytes.contains("Bar \\\"do Z\xE9\\\"|fundos"));

  const QString pagina = LerMapa(caminho);
  EXPECT_TRUE(pagina.startsWith(QStringLiteral("<html> <head> <title>Mapa: Prospects &amp; clientes</title> ")));
  // Markers in list order, split at the first "|"; the position that is not a
  // pair of numbers is left out.
  EXPECT_TRUE(pagina.contains(QString::fromUtf8(
      "PutMarker(-23.5,-46.6,\"Loja Centro\");PutMarker(-22.9,-43.2,\"-22.9,-43.2\");"
      "PutMarker(-25.4,-49.2,\"Bar \\\"do Zé\\\"|fundos\");}")));
  EXPECT_FALSE(pagina.contains(QStringLiteral("alert")));
  EXPECT_TRUE(pagina.contains(QStringLiteral("new google.maps.LatLng(-25.4,-49.2); var myOptions = { zoom: 13,")));
  for (const char* parte : {"initial-scale=1.0, user-scalable=yes", "language=en&sensor=false", "var geocoder; var map;",
                            "function GotoLatLng(Lat, Lang)", "function ClearMarkers()", "function PutMarker(Lat, Lang, Msg)",
                            "mapTypeId: google.maps.MapTypeId.ROADMAP", "\"streetViewControl\", false",
                            "index = (markersArray.length % 10); if (index == 0) { index = 10; }",
                            "<body onload=\"initialize()\">", "id=\"map_canvas\" style=\"width:100%; height:100%\"",
                            "id=\"LatValue\"", "id=\"LngValue\"", "<div id=\"latlong\">"})
    EXPECT_TRUE(pagina.contains(QLatin1String(parte))) << parte;

  // Without lines: no markers, the default centre; the older page is replaced.
  SetAbrirDocumento([](QWidget*, const QString&) {});
  GerarMapaHTML(nullptr, {}, QStringLiteral("Vazio"));
  SetAbrirDocumento({});
  const QString vazio = LerMapa(caminho);
  EXPECT_TRUE(vazio.contains(QStringLiteral("<title>Mapa: Vazio</title>")));
  EXPECT_FALSE(vazio.contains(QStringLiteral("PutMarker(-")));
  EXPECT_TRUE(vazio.contains(QStringLiteral("LatLng(") + QLatin1String(kCentroPadraoMapa) + QStringLiteral(");")));
  QFile::remove(caminho);
}

}  // namespace

TEST(UGetSerial, LocalizarJanelaIgnoresCaseAndCutsTitlesAt255) {
  const QString longo = QString(250, QLatin1Char('x')) + QStringLiteral("Tarv PDV");
  auto anterior = SetListarJanelas([&] {
    return QList<QPair<quintptr, QString>>{{11, QStringLiteral("Lista de Produtos")},
                                           {22, longo},
                                           {33, QStringLiteral("Tarv pdv 3.0.1")},
                                           {44, QStringLiteral("TARV PDV")}};
  });
  EXPECT_EQ(LocalizarJanela(QStringLiteral("tarv PDV")), 33u);  // the first match, in any case
  EXPECT_EQ(LocalizarJanela(QStringLiteral("produtos")), 11u);
  EXPECT_EQ(LocalizarJanela(QStringLiteral("Caixa")), 0u);
  SetListarJanelas({});
  EXPECT_EQ(LocalizarJanela(QStringLiteral("Tarv")), 0u);  // no window list: nothing found
  SetListarJanelas(std::move(anterior));
}

TEST(UGetSerial, PropriedadeWMIParaTextoByType) {
  struct Caso {
    int tipo;
    QVariant valor;
    const char* texto;
  };
  const Caso casos[] = {
      {8, QVariant(), "NULL"},
      {3, QVariant(qlonglong(-42)), "-42"},
      {19, QVariantList{1, 2, 3}, "1|2|3"},
      {21, QStringLiteral("18446744073709551615"), "18446744073709551615"},
      {8, QStringList{QStringLiteral("a"), QStringLiteral("b")}, "a|b"},
      {5, QVariant(1.5), "1,5"},
      {5, QVariant(1e20), "1E20"},
      {4, QVariant(0.00001), "1E-5"},
      {11, QVariant(true), "True"},
      {11, QVariant(false), "False"},
      {13, QVariant(1), "<CIM Object>"},
      {101, QStringLiteral("20261215120000.000000-180"), "20261215120000.000000-180"},
      {103, QVariant(65), "<16-bit character>"},
  };
  for (const Caso& c : casos) EXPECT_EQ(PropriedadeWMIParaTexto(c.tipo, c.valor), QString::fromLatin1(c.texto)) << c.tipo;
  QString texto = QStringLiteral("antigo");
  EXPECT_EQ(ConsultaWMI(QStringLiteral("SELECT SerialNumber FROM Win32_PhysicalMedia"), QStringLiteral("SerialNumber"),
                        texto),
            -1);
  EXPECT_TRUE(texto.isEmpty());
}

TEST(UGetSerial, MostrarArquivoNoExplorerOpensTheFolder) {
  QString aberto;
  auto anterior = SetAbrirDocumento([&](QWidget*, const QString& caminho) { aberto = caminho; });
  MostrarArquivoNoExplorer(QStringLiteral("/tmp/pasta de teste/arquivo.txt"));
  SetAbrirDocumento(std::move(anterior));
  EXPECT_EQ(aberto, QStringLiteral("/tmp/pasta de teste"));
  EXPECT_EQ(PastaProgramas(), QStringLiteral("/opt"));
  EXPECT_EQ(PastaProgramasX86(), QStringLiteral("/opt"));
}

// Texts are painted at once; a text that is not a build step waits only for
// what is left of the 100 ms of the text it replaces.
TEST(UGetSerial, StatusTextsWaitOnlyToKeepThePreviousTextReadable) {
  qint64 agora = 0;
  QList<int> esperas;
  QStringList mostrados;
  DefinirRelogioLabelStatus([&] { return agora; },
                            [&](int ms) {
                              esperas << ms;
                              agora += ms;
                            });
  RegistrarLabelStatus([&](const QString& t) { mostrados << t; });
  EscreverLabelStatus(QStringLiteral("Estabelecendo Conexão"));  // nothing on the label before it
  agora = 30;
  EscreverLabelStatus(QStringLiteral("Criando tabela: a"), true);
  agora = 40;
  EscreverLabelStatus(QStringLiteral("Criando tabela: b"), true);
  agora = 60;
  EscreverLabelStatus(QStringLiteral("Carregando Componentes"));  // "b" has been shown for 20 ms
  agora = 400;
  EscreverLabelStatus(QString());
  EXPECT_EQ(esperas, (QList<int>{80}));
  EXPECT_EQ(mostrados, (QStringList{"Estabelecendo Conexão", "Criando tabela: a", "Criando tabela: b",
                                    "Carregando Componentes", ""}));

  RegistrarLabelStatus({});
  EscreverLabelStatus(QStringLiteral("sem label"));
  EXPECT_EQ(mostrados.size(), 5);
  DefinirRelogioLabelStatus({}, {});
}
