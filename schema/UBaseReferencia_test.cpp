#include "schema/UBaseReferencia.h"

#include "schema/SchemaTeste.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using schemateste::Coluna;

TEST(BaseReferenciaCSV, RecordsFieldsAndQuotes) {
  struct Caso {
    const char* dados;
    QList<QStringList> esperado;
  };
  const Caso casos[] = {
      {"a;b\n1;2\n", {{"a", "b"}, {"1", "2"}}},
      // No line end after the last record, CR LF line ends, an empty last field.
      {"a;b\r\n1;\r\n3;4", {{"a", "b"}, {"1", ""}, {"3", "4"}}},
      // A quoted field holds the separator, doubled quotes and a line break.
      {"n;d\n01;\"x; \"\"y\"\"\nz\"\n", {{"n", "d"}, {"01", "x; \"y\"\nz"}}},
      // A byte-order mark is no part of the first name; accents survive.
      {"\xEF\xBB\xBF" "c;nome\n1;S\xC3\xA3o Paulo\n", {{"c", "nome"}, {"1", QString::fromUtf8("São Paulo")}}},
      // A quote inside a field stands for itself; a byte that is no UTF-8 becomes the replacement character.
      {"a;b\n1\"2;x\xFFy\n\n", {{"a", "b"}, {"1\"2", QString::fromUtf8("x\xFFy")}}},
      // Two marks open the file; one inside it stays in its field.
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "c;d\n1;\xEF\xBB\xBFx\n", {{"c", "d"}, {"1", QString(QChar(0xFEFF)) + "x"}}},
  };
  for (const Caso& c : casos) EXPECT_EQ(TBaseReferencia::LerCSV(QByteArray(c.dados)), c.esperado) << c.dados;
}

// The tax situation codes the NF-e schema admits (the enumerations of CST
// under ICMS, PIS and COFINS and of CSOSN), each with the schema's own text
// for it (the line "code - text" of the documentation of the first element
// that admits it), as the rows of csts.csv: the ICMS CST as the program
// keeps it, "0" and the code; a PIS/COFINS code of 50 or more is an entry's,
// one below 50 an exit's, 99 both; the ICMS codes serve both.
QByteArray CstsDoEsquema(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  struct TCodigo {
    QString imposto;  // icms, csosn, pis, cofins
    QString codigo;
    QString texto;
  };
  QList<TCodigo> achados;
  QXmlStreamReader x(&f);
  QStringList nomes;  // the named declarations open, outermost first
  QList<bool> nomeados;
  QString imposto, documentacao;
  QStringList valores;
  int dentro = 0;  // depth inside a CST or CSOSN declaration
  static const QRegularExpression linha(QStringLiteral("(?:^|\\s)(\\d{2,3})\\s*[-\u2013=]\\s*(.+)$"));
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement()) {
      const QString nome = x.attributes().value(QStringLiteral("name")).toString();
      nomeados << !nome.isEmpty();
      if (!nome.isEmpty()) nomes << nome;
      if (dentro > 0) {
        ++dentro;
        if (x.name() == QLatin1String("enumeration")) valores << x.attributes().value(QStringLiteral("value")).toString();
        if (x.name() == QLatin1String("documentation")) {
          // Read to its end here: no end of it comes after.
          const QString texto = x.readElementText();
          if (documentacao.isEmpty()) documentacao = texto;
          nomeados.removeLast();
          --dentro;
        }
      } else if (x.name() == QLatin1String("element") && (nome == "CST" || nome == "CSOSN") && nomes.size() >= 3) {
        const QString grupo = nomes.at(nomes.size() - 3);
        if (grupo == "ICMS" || grupo == "PIS" || grupo == "COFINS") {
          imposto = grupo == "ICMS" ? (nome == "CST" ? "icms" : "csosn") : grupo.toLower();
          dentro = 1;
          documentacao.clear();
          valores.clear();
        }
      }
    } else if (x.isEndElement()) {
      if (dentro > 0 && --dentro == 0) {
        QMap<QString, QString> textos;
        for (const QString& l : documentacao.split(QLatin1Char('\n'))) {
          const auto m = linha.match(l.trimmed());
          if (m.hasMatch() && !textos.contains(m.captured(1))) textos.insert(m.captured(1), m.captured(2));
        }
        for (const QString& v : valores) achados.append({imposto, v, textos.value(v)});
      }
      if (!nomeados.isEmpty() && nomeados.takeLast()) nomes.removeLast();
    }
  }
  struct TLinha {
    QMap<QString, QString> sinais;
    QString descricao;
  };
  QMap<QString, TLinha> linhas;
  for (const TCodigo& c : achados) {
    const QString codigo = c.imposto == "icms" ? "0" + c.codigo : c.codigo;
    TLinha& l = linhas[codigo];
    l.sinais[c.imposto] = "S";
    if (l.descricao.isEmpty() && !c.texto.isEmpty()) {
      QString t = c.texto;
      t.remove(QRegularExpression(QStringLiteral("\\(v\\.?2\\.0\\)")));
      t = t.simplified();
      while (t.endsWith(';') || t.endsWith('.')) t = t.chopped(1).trimmed();
      l.descricao = t;
    }
  }
  QStringList codigos = linhas.keys();
  std::stable_sort(codigos.begin(), codigos.end(),
                   [](const QString& a, const QString& b) { return (a.size() == 2) < (b.size() == 2); });
  QByteArray csv = "codigo;icms;csosn;pis;cofins;entrada;saida;descricao\n";
  for (const QString& codigo : codigos) {
    const TLinha& l = linhas[codigo];
    const bool pisCofins = codigo.size() == 2;
    const int n = codigo.toInt();
    QStringList campos{codigo};
    for (const char* s : {"icms", "csosn", "pis", "cofins"}) campos << l.sinais.value(s, "N");
    campos << (!pisCofins || n >= 50 ? "S" : "N") << (!pisCofins || n < 50 || n == 99 ? "S" : "N") << l.descricao;
    csv += campos.join(';').toUtf8() + '\n';
  }
  return csv;
}

// The program's table of tax situation codes is the public schema's, code
// for code and text for text.
TEST(BaseReferenciaCSV, TheTaxSituationCodesAreThoseOfThePublicNFeSchema) {
  const QByteArray esperado = CstsDoEsquema(QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/leiauteNFe_v4.00.xsd"));
  ASSERT_FALSE(esperado.isEmpty());
  QFile copia(QStringLiteral(":/referencia/csts.csv"));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  const QByteArray lida = copia.readAll();
  EXPECT_TRUE(lida == esperado) << "csts.csv as the schema gives it:\n" << esperado.toStdString();
  // 15 ICMS CSTs, 10 CSOSNs, 33 PIS/COFINS CSTs, each with a text.
  const QList<QStringList> linhas = TBaseReferencia::LerCSV(lida);
  ASSERT_EQ(linhas.size(), 59);
  for (const QStringList& l : linhas) EXPECT_FALSE(l.value(7).isEmpty()) << l.join(';').toStdString();
}

class BaseReferencia : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    base_ = db().name() + "_ref";
    Exec("DROP DATABASE IF EXISTS `" + base_ + "`");
  }
  void TearDown() override { Exec("DROP DATABASE IF EXISTS `" + base_ + "`"); }

  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  QStringList Linhas(const QString& sql) { return Coluna(app_, sql); }
  QString Um(const QString& sql) { return Linhas(sql).value(0); }
  // A file of the folder pasta with the given contents.
  static void Escrever(const QTemporaryDir& pasta, const char* nome, const QByteArray& dados) {
    QFile f(QDir(pasta.path()).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  }

  QSqlDatabase app_ = connection();
  QString base_;
};

TEST_F(BaseReferencia, TheProgramsOwnFilesFillTheDatabaseThatTheFirstRunCopies) {
  ASSERT_TRUE(TBaseReferencia::Carregar(app_, base_));
  const QString b = "`" + base_ + "`.";
  EXPECT_EQ(Um("SELECT CONCAT(uf, ' ', cidade) FROM " + b + "cidades WHERE codCidade = '3550308'"),
            QString::fromUtf8("SP São Paulo"));
  // A name longer than the column is cut to its 30 characters.
  EXPECT_EQ(Um("SELECT cidade FROM " + b + "cidades WHERE codCidade = '5105507'"),
            QString::fromUtf8("Vila Bela da Santíssima Trindade").left(30));
  EXPECT_EQ(Um("SELECT CONCAT_WS('|', descricao, IFNULL(idNatOp, 'NULL'), estoque) FROM " + b +
               "cfops WHERE codCfop = '5102'"),
            "Venda de mercadoria adquirida ou recebida de terceiros|NULL|0");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM " + b + "cfops WHERE codCfop = '5100'"), "0");  // a group heading
  EXPECT_EQ(Um("SELECT pais FROM " + b + "paises WHERE codPais = '1058'"), "BRASIL");
  EXPECT_EQ(Um("SELECT nome FROM " + b + "bancos WHERE codBanco = '001'"), "Banco do Brasil S.A.");
  EXPECT_EQ(Um("SELECT descricao FROM " + b + "cnaes WHERE idCnae = 4711302"),
            QString::fromUtf8("COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL, COM PREDOMINÂNCIA DE PRODUTOS "
                              "ALIMENTÍCIOS - SUPERMERCADOS"));
  EXPECT_EQ(Um("SELECT CONCAT_WS('|', descricao, pNacional) FROM " + b + "ncm WHERE codNcm = '01012100'"),
            QString::fromUtf8("Reprodutores de raça pura|0.00"));
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', codCst, icms, csosn, pis, cofins, entrada, saida, "
                   "IFNULL(tributavel, 'NULL'), descricao) FROM " + b + "csts WHERE codCst IN ('000', '500', '50') "
                   "ORDER BY codCst"),
            QStringList({"000|S|N|N|N|S|S|NULL|Tributada integralmente",
                         QString::fromUtf8("50|N|N|S|S|S|N|NULL|Operação com Direito a Crédito - Vinculada "
                                           "Exclusivamente a Receita Tributada no Mercado Interno"),
                         QString::fromUtf8("500|N|S|N|N|S|S|NULL|ICMS cobrado anterirmente por substituição "
                                           "tributária (substituído) ou por antecipação")}));
  struct Qtde {
    const char* tabela;
    const char* linhas;
  };
  for (const Qtde& q : {Qtde{"bancos", "463"}, Qtde{"cfops", "619"}, Qtde{"cidades", "5571"}, Qtde{"cnaes", "1332"},
                        Qtde{"ncm", "10515"}, Qtde{"paises", "254"}, Qtde{"cest", "0"}, Qtde{"contas_caixa", "0"},
                        Qtde{"cps", "0"}, Qtde{"csts", "58"}, Qtde{"nat_receita", "0"}})
    EXPECT_EQ(Um(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(b, QLatin1String(q.tabela))), q.linhas) << q.tabela;
  // Loaded once: the next build finds it complete.
  EXPECT_FALSE(TBaseReferencia::Carregar(app_, base_));
}

TEST_F(BaseReferencia, AnInstallationsOwnDatabaseStaysAndACutLoadIsDoneAgain) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  auto escrever = [&](const char* nome, const QByteArray& dados) { Escrever(pasta, nome, dados); };
  escrever("bancos.csv", "compe;ispb;nome;nome_reduzido;participa_compe\n"
                         "001;0;Banco do Brasil S.A.;BCO DO BRASIL S.A.;S\n"
                         ";1;Sem Compe;SEM;N\n"
                         "999;2;Banco Com Um Nome Tão Longo Que Não Cabe Na Coluna De Sessenta Letras S.A.;"
                         "BCO NOME LONGO;S\n");
  escrever("cfop.csv", "cfop;descricao;grupo;origem\n5100;VENDAS;S;confaz\n5102;\"Venda; de mercadoria\";N;confaz\n");
  escrever("municipios.csv", "codigo_ibge;nome;uf;codigo_uf\n3550308;São Paulo;SP;35\n");
  escrever("cnae.csv", "cnae;cnae_formatado;descricao\n4711302;4711-3/02;MINIMERCADOS\n");
  escrever("ncm.csv", "ncm;descricao;descricao_completa\n22021000;Águas;Bebidas > Águas\n");
  // A record short of a field leaves that column NULL.
  escrever("paises.csv", "codigo_bacen;nome\n1058;BRASIL\n0175\n");
  escrever("csts.csv", "codigo;icms;csosn;pis;cofins;entrada;saida;descricao\n000;S;N;N;N;S;S;Tributada\n");

  // A reference database the installation made itself is never touched.
  Exec("CREATE DATABASE `" + base_ + "`");
  Exec("CREATE TABLE `" + base_ + "`.cidades (codCidade VARCHAR(7) PRIMARY KEY, uf VARCHAR(2), cidade VARCHAR(30))");
  Exec("INSERT INTO `" + base_ + "`.cidades VALUES ('1', 'XX', 'DA INSTALACAO')");
  app_.commit();
  EXPECT_FALSE(TBaseReferencia::Carregar(app_, base_, pasta.path()));
  EXPECT_EQ(Linhas("SELECT cidade FROM `" + base_ + "`.cidades"), QStringList{"DA INSTALACAO"});

  // A load of the program's that was cut short is done again from the start.
  Exec("DROP DATABASE `" + base_ + "`");
  Exec("CREATE DATABASE `" + base_ + "`");
  Exec("CREATE TABLE `" + base_ + "`.carga_referencia (estado VARCHAR(20) NOT NULL, versao INT NOT NULL)");
  Exec("INSERT INTO `" + base_ + "`.carga_referencia VALUES ('carregando', 1)");
  Exec("CREATE TABLE `" + base_ + "`.cidades (codCidade VARCHAR(7) PRIMARY KEY, uf VARCHAR(2), cidade VARCHAR(30))");
  Exec("INSERT INTO `" + base_ + "`.cidades VALUES ('1', 'XX', 'PELA METADE')");
  app_.commit();
  EXPECT_TRUE(TBaseReferencia::Carregar(app_, base_, pasta.path()));
  const QString b = "`" + base_ + "`.";
  EXPECT_EQ(Linhas("SELECT CONCAT(codCidade, ' ', cidade) FROM " + b + "cidades"),
            QStringList{QString::fromUtf8("3550308 São Paulo")});
  EXPECT_EQ(Linhas("SELECT CONCAT(codBanco, ' ', nome) FROM " + b + "bancos ORDER BY 1"),
            (QStringList{"001 Banco do Brasil S.A.", "999 BCO NOME LONGO"}));
  EXPECT_EQ(Linhas("SELECT CONCAT(codCfop, ' ', descricao) FROM " + b + "cfops"),
            QStringList{"5102 Venda; de mercadoria"});
  EXPECT_EQ(Linhas("SELECT CONCAT(codPais, ' ', IFNULL(pais, 'NULL')) FROM " + b + "paises ORDER BY 1"),
            (QStringList{"0175 NULL", "1058 BRASIL"}));
  EXPECT_EQ(Linhas("SELECT CONCAT(estado, ' ', versao) FROM " + b + "carga_referencia"),
            QStringList{QStringLiteral("completa %1").arg(TBaseReferencia::kVersaoDados)});

  // A file that cannot be read is said in Portuguese.
  QFile::remove(QDir(pasta.path()).filePath("ncm.csv"));
  Exec("UPDATE " + b + "carga_referencia SET versao = 0");
  app_.commit();
  try {
    TBaseReferencia::Carregar(app_, base_, pasta.path());
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("Não foi possível ler o arquivo de referência ncm.csv.")) << e.Message().toStdString();
  }
  EXPECT_THROW(TBaseReferencia::Carregar(app_, "base`; DROP DATABASE x; --"), Exception);
}

// A repeated key keeps its first row, in the larger table as in the others,
// and the table is not reported as one of distinct keys: the first run's
// copy through the server's bulk load, which would drop every row of the
// table on a repeated key, is not asked for then.
TEST_F(BaseReferencia, ARepeatedKeyKeepsItsFirstRow) {
  struct Caso {
    const char* ncm;
    QStringList linhas;
    bool distintas = false;  // the keys, as the load reports them
  };
  const std::vector<Caso> casos{
      {"ncm;descricao;descricao_completa\n01012100;Cavalos;x\n22021000;Águas;x\n84713012;Computadores;x\n",
       {"01012100 Cavalos", QString::fromUtf8("22021000 Águas"), "84713012 Computadores"}, true},
      // Quotes and backslashes are stored as the file has them.
      {"ncm;descricao;descricao_completa\n01012100;D'água \"seca\";x\n22021000;a\\b\\';x\n84713012;'';x\n",
       {QString::fromUtf8("01012100 D'água \"seca\""), "22021000 a\\b\\'", "84713012 ''"}, true},
      {"ncm;descricao;descricao_completa\n01012100;Cavalos;x\n22021000;Primeira;x\n22021000;Segunda;x\n"
       "84713012;Computadores;x\n",
       {"01012100 Cavalos", "22021000 Primeira", "84713012 Computadores"}},
      // a key longer than its column, which the server cuts to another's
      {"ncm;descricao;descricao_completa\n01012100;Cavalos;x\n22021000;Primeira;x\n220210001;Segunda;x\n"
       "84713012;Computadores;x\n",
       {"01012100 Cavalos", "22021000 Primeira", "84713012 Computadores"}},
  };
  for (const Caso& c : casos) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto escrever = [&](const char* nome, const QByteArray& dados) { Escrever(pasta, nome, dados); };
    escrever("bancos.csv", "compe;ispb;nome;nome_reduzido;participa_compe\n001;0;Banco do Brasil S.A.;BB;S\n"
                           "001;1;Outro;OUTRO;S\n104;2;Caixa;CEF;S\n");
    escrever("cfop.csv", "cfop;descricao;grupo;origem\n5102;Venda;N;confaz\n");
    escrever("municipios.csv", "codigo_ibge;nome;uf;codigo_uf\n3550308;São Paulo;SP;35\n");
    escrever("cnae.csv", "cnae;cnae_formatado;descricao\n4711302;4711-3/02;MINIMERCADOS\n");
    escrever("ncm.csv", QByteArray(c.ncm));
    escrever("paises.csv", "codigo_bacen;nome\n1058;BRASIL\n");
    escrever("csts.csv", "codigo;icms;csosn;pis;cofins;entrada;saida;descricao\n000;S;N;N;N;S;S;Tributada\n"
                         "01;N;N;S;S;N;S;Tributável\n");
    Exec("DROP DATABASE IF EXISTS `" + base_ + "`");
    app_.commit();
    QStringList distintas;
    ASSERT_TRUE(TBaseReferencia::Carregar(app_, base_, pasta.path(), &distintas));
    EXPECT_EQ(Linhas("SELECT CONCAT(codNcm, ' ', descricao) FROM `" + base_ + "`.ncm ORDER BY 1"), c.linhas);
    // bancos repeats 001 in every case
    distintas.sort();
    EXPECT_EQ(distintas, c.distintas ? QStringList({"cfops", "cidades", "cnaes", "csts", "ncm", "paises"})
                                     : QStringList({"cfops", "cidades", "cnaes", "csts", "paises"}));
    EXPECT_EQ(Linhas("SELECT CONCAT(codBanco, ' ', nome) FROM `" + base_ + "`.bancos ORDER BY 1"),
              (QStringList{"001 Banco do Brasil S.A.", "104 Caixa"}));
  }
}

}  // namespace
