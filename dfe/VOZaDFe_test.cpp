// The base fiscal-document component: endpoint lookup over a test INI and
// over the built-in resources, schema files, saving, the error road, e-mail.
#include "dfe/VOZaDFe.h"

#include "dfe/pcnAuxiliar.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include "testsupport/MensagemErro.h"

namespace {

using testsupport::MensagemErro;

// Each section sets up one lookup case. RS has several versions, AC only delegates, and SVRS has a
// lower-case key and one without a version. MA has a key of its own as well as "Usar", while PI
// has the key alone. XA and XB point at each other, XC points at a section that does not exist,
// and HT has a plain http address. NFCe_AC delegates but keeps its own QR-code page, and SP_H
// names two more sections for the WSDL and the action.
const QStringList kIniTeste = {
    QStringLiteral("; enderecos de teste"),
    QStringLiteral("[NFe_RS_P]"),
    QStringLiteral("NfeStatusServico_4.00=https://rs/status4"),
    QStringLiteral("NfeStatusServico_3.10=https://rs/status310"),
    QStringLiteral("NfeStatusServico_2.00=https://rs/status200"),
    QStringLiteral("NfeAutorizacao_2.00=https://rs/aut200"),
    QStringLiteral("[NFe_AC_P]"),
    QStringLiteral("Usar=NFe_SVRS_P"),
    QStringLiteral("[NFe_SVRS_P]"),
    QStringLiteral("nfestatusservico_4.00=https://svrs/status4"),
    QStringLiteral("NfeAutorizacao=https://svrs/aut"),
    QStringLiteral("[NFe_MA_P]"),
    QStringLiteral("NfeAutorizacao_2.00=https://ma/aut200"),
    QStringLiteral("Usar=NFe_SVAN_P"),
    QStringLiteral("[NFe_SVAN_P]"),
    QStringLiteral("NfeAutorizacao_1.00=https://svan/aut100"),
    QStringLiteral("[NFe_PI_P]"),
    QStringLiteral("NfeAutorizacao_2.00=https://pi/aut200"),
    QStringLiteral("[NFe_XA_P]"),
    QStringLiteral("Usar=NFe_XB_P"),
    QStringLiteral("[NFe_XB_P]"),
    QStringLiteral("Usar=NFe_XA_P"),
    QStringLiteral("[NFe_XC_P]"),
    QStringLiteral("Usar=NFe_NADA_P"),
    QStringLiteral("[NFe_HT_P]"),
    QStringLiteral("NfeStatusServico_4.00=http://ht/status4"),
    QStringLiteral("[NFCe_AC_P]"),
    QStringLiteral("Usar=NFCe_SVRS_P"),
    QStringLiteral("URL-QRCode_2.00=https://ac/qrcode"),
    QStringLiteral("[NFCe_SVRS_P]"),
    QStringLiteral("NfeStatusServico_4.00=https://svrs/nfce/status4"),
    QStringLiteral("URL-QRCode_2.00=https://svrs/qrcode"),
    QStringLiteral("[NFe_SP_H]"),
    QStringLiteral("NfeStatusServico_4.00=https://sp-h/status4"),
    QStringLiteral("WSDL=WSDL_V4"),
    QStringLiteral("SoapAction=SOAP_V4"),
    QStringLiteral("[WSDL_V4]"),
    QStringLiteral("NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"),
    QStringLiteral("[SOAP_V4]"),
    QStringLiteral("NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF"),
};

TEST(Endpoints, LookupOverOneTableOfCases) {
  TVOZaDFe dfe;
  dfe.Configuracoes().WebServices().ResourceName = QStringLiteral("VOZaNFeServicos");
  // The lines stand in for an INI file; ResourceName is the file name that the error messages
  // quote.
  dfe.Configuracoes().WebServices().Params = kIniTeste;
  struct Caso {
    const char* modelo;
    const char* uf;
    TpcnTipoAmbiente amb;
    const char* servico;
    double versao;
    const char* url;      // empty: an error
    // Stays 0 in the error rows, where it is not compared.
    double versaoAchada;
    const char* erro;
  };
  // The version taken is the highest one not above the request: for RS, 3.50 passes over 4.00 and
  // takes 3.10. For MA, 1.00 is below its only key, 2.00, so the search follows "Usar" to SVAN. PI
  // has the same gap but no "Usar", so it ends in an error naming its own section.
  const Caso casos[] = {
      {"NFe", "RS", taProducao, "NfeStatusServico", 4.00, "https://rs/status4", 4.00, ""},
      {"NFe", "AC", taProducao, "NfeStatusServico", 4.00, "https://svrs/status4", 4.00, ""},
      {"NFe", "RS", taProducao, "NfeStatusServico", 3.50, "https://rs/status310", 3.10, ""},
      {"NFe", "RS", taProducao, "NFESTATUSSERVICO", 3.10, "https://rs/status310", 3.10, ""},
      {"NFe", "AC", taProducao, "NfeAutorizacao", 4.00, "https://svrs/aut", 4.00, ""},  // unversioned: version kept
      {"NFe", "MA", taProducao, "NfeAutorizacao", 1.00, "https://svan/aut100", 1.00, ""},  // 2.00 only: "Usar"
      {"NFe", "PI", taProducao, "NfeAutorizacao", 1.00, "", 0,
       "URL para o serviço \"NfeAutorizacao\" não encontrada na sessão \"NFe_PI_P\" no arquivo \"VOZaNFeServicos\""},
      {"NFe", "XA", taProducao, "NfeStatusServico", 4.00, "", 0,
       "Redirecionamento circular detectado: Sessão \"NFe_XA_P\" no arquivo \"VOZaNFeServicos\""},
      {"NFe", "XC", taProducao, "NfeStatusServico", 4.00, "", 0,
       "Sessão \"NFe_NADA_P\", não encontrada no arquivo \"VOZaNFeServicos\""},
      {"NFe", "TO", taProducao, "NfeStatusServico", 4.00, "", 0,
       "Sessão \"NFe_TO_P\", não encontrada no arquivo \"VOZaNFeServicos\""},
      {"NFCe", "AC", taProducao, "URL-QRCode", 2.00, "https://ac/qrcode", 2.00, ""},
      {"NFe", "HT", taProducao, "NfeStatusServico", 4.00, "", 0,
       "O endereço do serviço \"NfeStatusServico\" na sessão \"NFe_HT_P\" do arquivo \"VOZaNFeServicos\" não usa "
       "https e não será usado. Corrija o arquivo de serviços."},
      {"", "SP", taProducao, "NfeStatusServico", 4.00, "", 0, "ModeloDFe não pode ser vazio"},
      {"NFe", "", taProducao, "NfeStatusServico", 4.00, "", 0, "UF não pode ser vazia"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.uf) + " " + c.servico);
    // The version goes in as the one wanted and comes back as the one found, so each case works on
    // a copy.
    double versao = c.versao;
    QString url;
    // Gives the text of the exception, or an empty string when none is thrown, which is what the
    // successful rows expect.
    const QString erro = MensagemErro([&] {
      dfe.LerServicoDeParams(QString::fromLatin1(c.modelo), QString::fromLatin1(c.uf), c.amb,
                             QString::fromLatin1(c.servico), versao, url);
    });
    // An empty literal has the terminator as its first character, so this is true only for rows
    // that expect an error.
    if (*c.erro) {
      // Decoded as UTF-8 because the messages have accents; the other literals in the table are
      // plain ASCII.
      EXPECT_EQ(QString::fromUtf8(c.erro), erro);
      continue;
    }
    EXPECT_EQ(QString(), erro);
    EXPECT_EQ(QString::fromLatin1(c.url), url);
    EXPECT_DOUBLE_EQ(c.versaoAchada, versao);
  }

  double v = 4.00;
  QString url, servico, acao;
  // This overload also follows the "WSDL" and "SoapAction" entries of NFe_SP_H: each names another
  // section, where the same key NfeStatusServico_4.00 gives the service and the action.
  dfe.LerServicoDeParams(QStringLiteral("NFe"), QStringLiteral("SP"), taHomologacao, QStringLiteral("NfeStatusServico"),
                         v, url, servico, acao);
  EXPECT_EQ(QStringLiteral("https://sp-h/status4"), url);
  EXPECT_EQ(QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"), servico);
  EXPECT_TRUE(acao.endsWith(QLatin1String("/nfeStatusServicoNF")));
  // 4.00 is above 3.99, so the next version down, 3.10, is the answer.
  EXPECT_DOUBLE_EQ(3.10, dfe.LerVersaoDeParams(QStringLiteral("NFe"), QStringLiteral("RS"), taProducao,
                                               QStringLiteral("NfeStatusServico"), 3.99));

  // A missing section leaves the version alone; the INI is read once until asked again.
  double vs = 2.5;
  // Unlike LerServicoDeParams, this raises no error for a section that is not there. It empties
  // url, which still held the address found above.
  dfe.LerServicoChaveDeParams(QStringLiteral("NAO_EXISTE"), QStringLiteral("X"), vs, url);
  EXPECT_TRUE(url.isEmpty());
  EXPECT_DOUBLE_EQ(2.5, vs);
  dfe.Configuracoes().WebServices().Params = QStringList{QStringLiteral("[NFe_RS_P]"),
                                                         QStringLiteral("NfeStatusServico_4.00=https://novo")};
  // The new table is already in Params, yet the old address comes back because the entries read
  // earlier are still in use.
  EXPECT_EQ(QStringLiteral("https://rs/status4"), dfe.LerURLDeParams(QStringLiteral("NFe"), QStringLiteral("RS"),
                                                                     taProducao, QStringLiteral("NfeStatusServico"), 4));
  // Makes the new Params take effect. Code that changes them after the first lookup has to call
  // this.
  dfe.LerParamsIni();
  EXPECT_EQ(QStringLiteral("https://novo"), dfe.LerURLDeParams(QStringLiteral("NFe"), QStringLiteral("RS"), taProducao,
                                                               QStringLiteral("NfeStatusServico"), 4));
}

TEST(Endpoints, BuiltInResourcesServeEveryStateThroughTheirAuthorizers) {
  const QStringList svrsNFe = QStringLiteral("AC AL AP DF ES PA PB PI RJ RN RO RR SC SE TO").split(QLatin1Char(' '));
  const QStringList svrsNFCe =
      QStringLiteral("AC AL AP BA DF ES MA PA PB PE PI RJ RN RO RR SC SE TO").split(QLatin1Char(' '));
  struct Familia {
    const char* recurso;
    const char* modelo;
    const char* servico;
    double versao;
  };
  // (The NF-e and NFC-e resource is checked entry by entry against the
  // published tables below.)
  for (const Familia& f : {Familia{"VOZaMDFeServicos", "MDFe", "MDFeStatusServico", 3.00}}) {
    TVOZaDFe dfe;
    dfe.Configuracoes().WebServices().ResourceName = QString::fromLatin1(f.recurso);
    // A path that does not exist, so the addresses come from the built-in resource and not from a
    // file on the machine.
    dfe.Configuracoes().Arquivos().SetIniServicos(QStringLiteral("/nao/existe.ini"));
    const QString modelo = QString::fromLatin1(f.modelo);
    for (TpcnTipoAmbiente amb : {taProducao, taHomologacao}) {
      const QString sufixo = amb == taProducao ? QStringLiteral("_P") : QStringLiteral("_H");
      // The state codes have gaps between 11 and 53; CodigoToUF gives an empty string for those
      // and the loop passes over them.
      for (int codigo = 11; codigo <= 53; ++codigo) {
        const QString uf = CodigoToUF(codigo);
        if (uf.isEmpty()) continue;
        SCOPED_TRACE((modelo + QLatin1Char(' ') + uf + sufixo).toStdString());
        double v = f.versao;
        QString url;
        dfe.LerServicoDeParams(modelo, uf, amb, QString::fromLatin1(f.servico), v, url);
        EXPECT_TRUE(url.startsWith(QLatin1String("https://")));
        // The version must come back unchanged, so an address of an older version does not pass
        // for the one asked.
        EXPECT_DOUBLE_EQ(f.versao, v);
        // Reads the "Usar" entry itself, because a correct address alone would not show which
        // section it came from. For SP in production the section is MDFe_SP_P and the entry must
        // be MDFe_SVRS_P.
        QString delega = dfe.IniParams().LerTexto(modelo + QLatin1Char('_') + uf + sufixo, QStringLiteral("Usar"));
        QString esperado;
        if (modelo == QLatin1String("MDFe"))
          esperado = QStringLiteral("MDFe_SVRS") + sufixo;
        else if (modelo == QLatin1String("NFe") && uf == QLatin1String("MA"))
          esperado = QStringLiteral("NFe_SVAN") + sufixo;
        else if ((modelo == QLatin1String("NFe") ? svrsNFe : svrsNFCe).contains(uf))
          esperado = modelo + QStringLiteral("_SVRS") + sufixo;
        EXPECT_EQ(esperado, delega);
        if (modelo == QLatin1String("NFCe")) {
          double vq = 2.00;
          QString qr;
          dfe.LerServicoDeParams(modelo, uf, amb, QStringLiteral("URL-QRCode"), vq, qr);
          EXPECT_TRUE(qr.startsWith(QLatin1String("https://")));
          EXPECT_FALSE(qr.contains(QLatin1String("svrs"))) << "a delegating section keeps its own pages";
        }
      }
    }
  }
}

// The project's copy of a published table, as rows of ";"-separated fields
// under its heading (these tables quote no field).
QList<QStringList> TabelaReferencia(const char* nome) {
  QFile f(QStringLiteral(TARV_SOURCE_DIR "/data/referencia/") + QString::fromLatin1(nome));
  // ASSERT_ macros need a void function, so this one only records the failure. The caller then
  // gets an empty list and fails on its own checks.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
  QList<QStringList> linhas;
  // Split as bytes before decoding, which is sound because a newline byte is never part of a
  // longer UTF-8 character.
  const QList<QByteArray> texto = f.readAll().split('\n');
  // Starts at 1 to leave out the heading. The empty piece after the last newline is dropped too,
  // so callers can index the fields of each row.
  for (qsizetype i = 1; i < texto.size(); ++i)
    if (!texto[i].isEmpty()) linhas << QString::fromUtf8(texto[i]).split(QLatin1Char(';'));
  return linhas;
}

// The published tables are compared where they are, beside the checkout;
// a checkout elsewhere (a clone under /tmp) has no copy to compare with.
TEST(Endpoints, ProjectCopyOfThePublishedTablesIsThePublishedOne) {
  const QString publicadas = QStringLiteral(TARV_SOURCE_DIR "/../shared/reference/");
  if (!QFileInfo(publicadas).isDir())
    GTEST_SKIP() << "the published tables are not beside this checkout (" << publicadas.toStdString() << ")";
  for (const char* nome : {"nfe_webservices.csv", "nfe_autorizadores.csv", "nfce_url_qrcode.csv",
                           "nfce_url_consulta.csv", "icp-brasil/ICP-Brasilv10.crt"}) {
    SCOPED_TRACE(nome);
    QFile copia(QStringLiteral(TARV_SOURCE_DIR "/data/referencia/") + QString::fromLatin1(nome));
    QFile publicada(publicadas + QString::fromLatin1(nome));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    ASSERT_TRUE(publicada.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a difference does not print two whole files, one of them
    // a certificate.
    EXPECT_TRUE(copia.readAll() == publicada.readAll());
  }
}

// Every 4.00 service of NF-e and NFC-e, in both environments, for each of
// the 27 states, through the authority the state uses, and the NFC-e
// QR-code address of each state: 702 addresses, each equal to the table.
TEST(Endpoints, ShippedTableGivesEveryPublishedAddress) {
  QHash<QString, QString> autorizador;  // "55|CE" -> "SVRS"
  // The key joins model and state. Its value, the authority, becomes the second part of the key of
  // the address table below.
  for (const QStringList& l : TabelaReferencia("nfe_autorizadores.csv")) autorizador.insert(l[0] + '|' + l[1], l[2]);
  QHash<QString, QString> endereco;  // "55|SVRS|1|NfeAutorizacao" -> url
  for (const QStringList& l : TabelaReferencia("nfe_webservices.csv"))
    endereco.insert(l[0] + '|' + l[1] + '|' + l[2] + '|' + l[3], l[5]);
  QHash<QString, QString> qrcode;  // "SP|1" -> url
  for (const QStringList& l : TabelaReferencia("nfce_url_qrcode.csv")) qrcode.insert(l[0] + '|' + l[1], l[2]);
  const QList<QStringList> ufs = TabelaReferencia("ufs.csv");
  ASSERT_EQ(27, ufs.size());

  TVOZaDFe dfe;
  dfe.Configuracoes().WebServices().ResourceName = QStringLiteral("VOZaNFeServicos");
  dfe.Configuracoes().Arquivos().SetIniServicos(QStringLiteral("/nao/existe.ini"));
  // Counts addresses, not lookups: 27 states times 2 environments times 13, that is 6 services for
  // each of the 2 models and 1 QR-code page, makes 702.
  int conferidos = 0;
  for (const QStringList& u : ufs) {
    const QString uf = u[1];
    for (const char* amb : {"1", "2"}) {
      const TpcnTipoAmbiente ambiente = *amb == '1' ? taProducao : taHomologacao;
      for (const char* modelo : {"55", "65"}) {
        // The first character is enough to tell "55" from "65". The tables are keyed by the
        // number, the INI sections by the name.
        const QString prefixo = *modelo == '5' ? QStringLiteral("NFe") : QStringLiteral("NFCe");
        const QString aut = autorizador.value(QString::fromLatin1(modelo) + '|' + uf);
        ASSERT_FALSE(aut.isEmpty()) << modelo << " " << uf.toStdString();
        for (const char* servico : {"NfeAutorizacao", "NfeRetAutorizacao", "NfeInutilizacao", "NfeConsultaProtocolo",
                                    "NfeStatusServico", "RecepcaoEvento"}) {
          SCOPED_TRACE((prefixo + ' ' + uf + ' ' + amb + ' ' + servico).toStdString());
          const QString esperado =
              endereco.value(QString::fromLatin1(modelo) + '|' + aut + '|' + amb + '|' + QString::fromLatin1(servico));
          // A key missing from the table gives an empty string, and stopping here reports it as a
          // gap in the table instead of a wrong address.
          ASSERT_FALSE(esperado.isEmpty());
          double v = 4.00;
          QString url;
          dfe.LerServicoDeParams(prefixo, uf, ambiente, QString::fromLatin1(servico), v, url);
          EXPECT_EQ(esperado, url);
          ++conferidos;
        }
        if (prefixo == QLatin1String("NFCe")) {
          SCOPED_TRACE(("QR " + uf + ' ' + amb).toStdString());
          const QString esperado = qrcode.value(uf + '|' + amb);
          ASSERT_FALSE(esperado.isEmpty());
          // Both versions of the QR code must give the same page. The pair counts once, after the
          // loop, or the total would not be 702.
          for (double versao : {1.00, 2.00}) {
            double v = versao;
            QString url;
            dfe.LerServicoDeParams(prefixo, uf, ambiente, QStringLiteral("URL-QRCode"), v, url);
            EXPECT_EQ(esperado, url);
          }
          ++conferidos;
        }
      }
    }
  }
  // Catches a run that passed only because part of the loops was not executed.
  EXPECT_EQ(702, conferidos);
}

// Gives each test a schema folder with four files. They are empty, since the lookup under test
// needs their names and not their contents.
class Schemas : public ::testing::Test {
 protected:
  void SetUp() override {
    dfe.Configuracoes().Arquivos().SetPathSchemas(tmp.path());
    // The names mix upper and lower case and include two versions of "nfe", for the tests of case
    // and of falling back to a lower version.
    for (const char* n : {"nfe_v3.10.xsd", "nfe_v4.00.xsd", "NFeDistDFeInt_v1.01.xsd", "leiauteNFe_v4.00.xsd"}) {
      QFile f(tmp.filePath(QString::fromLatin1(n)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }
  QTemporaryDir tmp;
  TVOZaDFe dfe;
};

TEST_F(Schemas, ExactNearestLowerAndMissing) {
  const QString pasta = tmp.path() + QLatin1Char('/');
  struct Caso {
    const char* schema;
    double versao;
    const char* arquivo;
    double versaoFinal;
  };
  // With 3.10 and 4.00 on disk, a request for 3.50 gives 3.10. A request for 2.00 has nothing at
  // or below it, so the path is empty and the version becomes 0. An empty schema name also gives
  // an empty path but leaves the version as it was.
  const Caso casos[] = {
      {"nfe", 4.00, "nfe_v4.00.xsd", 4.00},
      {"nfe", 3.50, "nfe_v3.10.xsd", 3.10},
      {"NFE", 4.00, "nfe_v4.00.xsd", 4.00},       // exact name without case
      {"NFE", 3.50, "nfe_v3.10.xsd", 3.10},       // the lower fallback compares the same way
      {"nfeDistDFeInt", 1.50, "NFeDistDFeInt_v1.01.xsd", 1.01},
      {"nfe", 2.00, "", 0},
      {"", 4.00, "", 4.00},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.schema) + " " + std::to_string(c.versao));
    double v = c.versao;
    const QString r = dfe.ObterArquivoSchema(QString::fromLatin1(c.schema), v);
    // The returned path has the name as spelled on disk, so asking for "NFE" still gives
    // "nfe_v4.00.xsd".
    EXPECT_EQ(*c.arquivo ? pasta + QString::fromLatin1(c.arquivo) : QString(), r);
    EXPECT_DOUBLE_EQ(c.versaoFinal, v);
  }
  // The version is the text after "_v", with or without the ".xsd" ending. A name without that
  // mark, such as tiposBasico.xsd, gives an empty string.
  EXPECT_EQ(QStringLiteral("4.00"), dfe.ExtrairVersaoSchema(QStringLiteral("leiauteNFe_v4.00.xsd")));
  EXPECT_EQ(QStringLiteral("1.01"), dfe.ExtrairVersaoSchema(QStringLiteral("a_v1.01")));
  EXPECT_TRUE(dfe.ExtrairVersaoSchema(QStringLiteral("tiposBasico.xsd")).isEmpty());
  EXPECT_EQ(QStringLiteral("4.00"), dfe.FormatarVersao(4));
  EXPECT_TRUE(dfe.FormatarVersao(0).isEmpty());
  // A decimal comma is accepted as well as a point, whatever the locale's separator is.
  EXPECT_DOUBLE_EQ(3.1, dfe.StrToVersao(QStringLiteral("3,10")));

  QTemporaryDir vazia;
  // A folder with no schema at all raises an error, while a folder that merely lacks the wanted
  // version gives an empty path, as the "nfe" 2.00 case shows.
  dfe.Configuracoes().Arquivos().SetPathSchemas(vazia.path());
  double v = 4;
  EXPECT_EQ(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + vazia.path() + QLatin1Char('/'),
            MensagemErro([&] { dfe.ObterArquivoSchema(QStringLiteral("nfe"), v); }));
}

TEST(Gravacao, SavesUtf8WithOneDeclarationAndReportsFailures) {
  QTemporaryDir tmp;
  TVOZaDFe dfe;
  QStringList log;
  dfe.OnGerarLog = [&](const QString& l, bool&) { log << l; };
  // None of these nested folders exists yet, so the first save has to create them.
  const QString docs = tmp.filePath(QStringLiteral("a/b/Docs"));
  dfe.Configuracoes().Arquivos().SetPathSalvar(docs);
  auto ler = [](const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  struct Caso {
    QString conteudo;
    bool utf8;
    QByteArray esperado;
  };
  // A UTF-8 declaration is kept as written, even in lower case; a missing one is added and an
  // ISO-8859-1 one is replaced, since the bytes written are UTF-8. The "<->" marks of the first
  // case are removed. The accents are expected as hex bytes, so that a wrong encoding cannot go
  // unnoticed.
  const Caso casos[] = {
      {QStringLiteral("<a>ação<-><-></a>"), false, decl + "<a>a\xc3\xa7\xc3\xa3o</a>"},
      {QStringLiteral("<a>ação</a>"), true, decl + "<a>a\xc3\xa7\xc3\xa3o</a>"},
      {QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>é</a>"), true,
       "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xc3\xa9</a>"},
      {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>"), false, decl + "<a>\xc3\xa9</a>"},
  };
  // Every case writes to the same doc.xml, so an exact match also shows that the previous content
  // was replaced and not added to.
  for (const Caso& c : casos) {
    EXPECT_TRUE(dfe.Gravar(QStringLiteral("doc.xml"), c.conteudo, QString(), c.utf8));
    EXPECT_EQ(c.esperado, ler(docs + QStringLiteral("/doc.xml")));
  }
  // A folder given in the call takes the place of PathSalvar.
  EXPECT_TRUE(dfe.Gravar(QStringLiteral("x.xml"), QStringLiteral("<x/>"), tmp.filePath(QStringLiteral("outra"))));
  EXPECT_EQ(decl + "<x/>", ler(tmp.filePath(QStringLiteral("outra/x.xml"))));
  // A name that brings its own folder wins over the folder argument, so the file must be in
  // "propria".
  EXPECT_TRUE(dfe.Gravar(tmp.filePath(QStringLiteral("propria/y.xml")), QStringLiteral("<y/>"),
                         tmp.filePath(QStringLiteral("ignorada"))));
  EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("propria/y.xml"))));

  // A path that ends in a slash names a folder and no file. The error is raised and also logged
  // with "ERRO: " in front, as the next check shows.
  EXPECT_EQ(QStringLiteral("Erro ao salvar.\r\nNome de arquivo não informado"),
            MensagemErro([&] { dfe.Gravar(tmp.path() + QLatin1Char('/'), QStringLiteral("<x/>")); }));
  EXPECT_EQ(QStringLiteral("ERRO: Erro ao salvar.\r\nNome de arquivo não informado"), log.last());
  // With the error marked as handled, nothing is thrown: Gravar reports the failure by returning
  // false, and GerarException simply returns.
  dfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
  EXPECT_FALSE(dfe.Gravar(QString(), QStringLiteral("<x/>")));
  EXPECT_EQ(QString(), MensagemErro([&] { dfe.GerarException(QStringLiteral("qualquer")); }));
}

TEST(Email, ThroughTheLinkedMailComponent) {
  TVOZaDFe dfe;
  // The link is checked when the mail is sent, not before: a component without one raises this
  // message.
  EXPECT_EQ(QStringLiteral("Componente VOZaMail não associado"),
            MensagemErro([&] { dfe.EnviarEmail(QStringLiteral("a@b.com"), QStringLiteral("NF-e")); }));
  QTemporaryDir tmp;
  QFile anexo(tmp.filePath(QStringLiteral("danfe.pdf")));
  ASSERT_TRUE(anexo.open(QIODevice::WriteOnly));
  anexo.write("%PDF");
  // Closed so that the content is on disk before the file is attached by name.
  anexo.close();
  QByteArray xml("<nfeProc/>");
  // The buffer reads from xml through a pointer, so xml has to outlive it.
  QBuffer stream(&xml);
  stream.open(QIODevice::ReadOnly);
  {
    // Lives in an inner block so that it is destroyed before dfe, which the last check depends on.
    TVOZaMail mail;
    int enviados = 0;
    // Receives the finished message in place of a mail server, so everything EnviarEmail filled in
    // can be checked.
    mail.OnEnviar = [&](const TVOZaMail& m) {
      ++enviados;
      EXPECT_EQ(QStringList{QStringLiteral("cliente@loja.com")}, m.Destinatarios());
      EXPECT_EQ(QStringLiteral("Sua NF-e"), m.Subject);
      EXPECT_EQ(QStringList{QStringLiteral("<b>Olá</b>")}, m.Body);
      // The plain-text alternative is the HTML body without its tags.
      EXPECT_EQ(QStringList{QStringLiteral("Olá")}, m.AltBody);
      // Inside a lambda an ASSERT_ returns from the lambda alone, but that is enough to keep the
      // indexing below within range.
      ASSERT_EQ(2u, m.Anexos().size());
      // The stream is the first attachment, under the name given in the call; the PDF file makes
      // up the second.
      EXPECT_EQ(QStringLiteral("nfe.xml"), m.Anexos()[0].Descricao);
      EXPECT_EQ(xml, m.Anexos()[0].Dados);
      EXPECT_EQ(QStringList{QStringLiteral("contador@loja.com")}, m.CC());
      EXPECT_EQ(QStringList{QStringLiteral("loja@loja.com")}, m.ReplyTo());
    };
    // An earlier subject, to show that the one passed to EnviarEmail replaces it.
    mail.Subject = QStringLiteral("antigo");
    dfe.SetMAIL(&mail);
    dfe.EnviarEmail(QStringLiteral("cliente@loja.com"), QStringLiteral("Sua NF-e"), {QStringLiteral("<b>Olá</b>")},
                    {QStringLiteral("contador@loja.com")}, {anexo.fileName()}, &stream, QStringLiteral("nfe.xml"),
                    {QStringLiteral("loja@loja.com")});
    // The checks above sit in the handler and would be skipped without notice if it were not
    // called, so the count must be exactly 1.
    EXPECT_EQ(1, enviados);
  }
  EXPECT_EQ(nullptr, dfe.MAIL());  // cleared when the mail component went away
}

}  // namespace
