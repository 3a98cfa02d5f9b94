// The MDF-e builder over the manifest tables of the private MariaDB: one
// manifest with its detail rows made into the model (the counts, the
// owners, the numeric code of the key, the transporter kind, the
// technician's group), its checks, and the whole XML against a hand-made
// file whose key passes a separate mod-11 check.
#include "documents/URaizXMLMDFe.h"

#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/pcnAuxiliar.h"
#include "testsupport/MensagemErro.h"
#include "testsupport/ProdutosTeste.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The check digit of the 43 digits by the published mod-11 rule.
int DigitoMod11(const QString& digitos) {
  int soma = 0, peso = 2;
  for (int i = int(digitos.size()) - 1; i >= 0; --i) {
    soma += digitos[i].digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

class RaizXMLMDFeTeste : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    fuso_.Assign(ObterTimeZoneConf());
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"lacres", "unidades_transporte", "nfe_manifesto", "cidade_manifesto", "percuso", "veiculos",
                          "motorista", "vales_ped", "manifesto", "aidfs"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("DELETE FROM configuracoes WHERE grupo IN ('MYSQL', 'NFE')");
    Exec("REPLACE INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO'), "
         "('3304557', 'RJ', 'RIO DE JANEIRO'), ('4106902', 'PR', 'CURITIBA')");
    Exec("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal) VALUES (1, 'MDFE', '1', '', 1, 999999)");
    Exec("REPLACE INTO pessoas (idPessoa, razaoSocial, cpfCnpj, rntc, codCidade) VALUES "
         "(901, 'JOAO DA SILVA', '52998224725', '87654321', '4106902'), "
         "(902, 'TRANSPORTES BETA LTDA', '11222333000181', '11223344', '3304557'), "
         "(903, 'PEDRO MOTORISTA', '11144477735', NULL, '3550308')");
    antes_ = Empresa;
    Empresa = TEmpresa();
    Empresa.CNPJ = QStringLiteral("78.393.592/0001-46");
    Empresa.IE = QStringLiteral("110.042.490.114");
    Empresa.RazaoSocial = QStringLiteral("TRANSPORTES MODELO LTDA");
    Empresa.NomeFantasia = QStringLiteral("MODELO");
    Empresa.Logradouro = QStringLiteral("RUA DAS FLORES");
    Empresa.Numero = QStringLiteral("100");
    Empresa.Bairro = QStringLiteral("CENTRO");
    Empresa.CodCidade = QStringLiteral("3550308");
    Empresa.Cidade = QStringLiteral("SAO PAULO");
    Empresa.CEP = QStringLiteral("01001-000");
    Empresa.UF = QStringLiteral("SP");
    Empresa.Tel = QStringLiteral("(11) 3333-4444");
    Empresa.Email = QStringLiteral("contato@modelo.com.br");
    Empresa.Ambiente = 2;
  }
  void TearDown() override {
    Empresa = antes_;
    ObterTimeZoneConf().Assign(fuso_);
    BancoProdutos::TearDown();
  }

  // Manifest 1 of kind 2 issued on 2019-06-10 at 14:30:05 from Sao Paulo to
  // Rio: its traction vehicle with an owner of CPF, a trailer without owner,
  // a driver, a seal, and the unloading municipalities given with their
  // numbers of NF-e (the first NF-e with a transport unit and its seal).
  void Manifesto(std::initializer_list<int> nfesPorMunicipio = {2, 3}) {
    Exec("INSERT INTO manifesto (idManifesto, situacao, chaveMDFe, dtEmissao, hrEmissao, dtIniViagem, hrIniViagem, "
         "numMDF, tpEmit, UFIni, UFFim, RNTRC, idAidf, serie, vCarga, pesoCarga, codAgPorto, infAdFisco, infCpl) "
         "VALUES (1, 'M', '', '2019-06-10', '14:30:05', '2019-06-10', '15:00:00', 1234, 2, 'SP', 'RJ', '12345678', 1, "
         "'1', 15000.00, 12000.5, '', '', 'CARGA SECA')");
    Exec("INSERT INTO cidade_manifesto (idCidadeManifesto, idManifesto, codCidade, tipo) VALUES (1, 1, '3550308', 'C')");
    Exec("INSERT INTO percuso (idManifesto, idItem, UFPer) VALUES (1, 1, 'MG')");
    Exec("INSERT INTO veiculos (idVeiculo, idManifesto, idPessoa, tipo, tipoProp, cInt, UF, placaVeiculo, RENAVAM, "
         "tara, capKG, capM3, tpRod, tpCar) VALUES (1, 1, 901, 'T', 1, '01', 'SP', 'ABC1D23', '123456789', 8000, "
         "20000, 60, '01', '02'), (2, 1, NULL, 'R', NULL, '02', 'SP', 'XYZ9A87', '987654321', 5000, 25000, 0, NULL, "
         "'01')");
    Exec("INSERT INTO motorista (idManifesto, idPessoa) VALUES (1, 903)");
    Exec("INSERT INTO lacres (idManifesto, idUnidTransp, nLacre) VALUES (1, NULL, 'LAC-1')");
    int cidade = 10, nfe = 100;
    const char* municipios[] = {"3304557", "4106902", "3550308"};
    int m = 0;
    for (int n : nfesPorMunicipio) {
      Exec(QStringLiteral("INSERT INTO cidade_manifesto (idCidadeManifesto, idManifesto, codCidade, tipo) VALUES "
                          "(%1, 1, '%2', 'D')")
               .arg(++cidade)
               .arg(QLatin1String(municipios[m++])));
      for (int i = 0; i < n; ++i, ++nfe)
        Exec(QStringLiteral("INSERT INTO nfe_manifesto (idNfeManifesto, idCidadeManifesto, chaveNFe, totalNFe, "
                            "pesoNFe) VALUES (%1, %2, '351906111222330001815500100000%3', 100, 10)")
                 .arg(nfe + 1)
                 .arg(cidade)
                 .arg(QStringLiteral("%1").arg(nfe + 1, 4, 10, QLatin1Char('0')) + QStringLiteral("1000000000")));
    }
    if (nfe > 100) {
      Exec("INSERT INTO unidades_transporte (idUnidTransp, idNfeManifesto, tpUnidTransp, identiUnidTransp) VALUES "
           "(1, 101, 2, 'XYZ9A87')");
      Exec("INSERT INTO lacres (idManifesto, idUnidTransp, nLacre) VALUES (NULL, 1, 'LT-01')");
    }
  }

  // The builder over the test connection, with its own component.
  std::unique_ptr<TRaizXMLMDFe> Construtor(TVOZaMDFe* mdfe = nullptr) {
    auto r = std::make_unique<TRaizXMLMDFe>(nullptr, connection(), mdfe);
    r->SetManifesto(1);
    // The documents' zone by the UF table (SP: -03:00), not the machine's.
    r->VOZaMDFe().Configuracoes().WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
    return r;
  }
  TMDFe& Modelo(TRaizXMLMDFe& r) { return r.VOZaMDFe().Manifestos().Items(0).MDFe(); }
  QString FalhaDe(TRaizXMLMDFe& r) {
    try {
      r.Salvar();
    } catch (const std::exception& e) {
      return MensagemDe(e);
    }
    return QString();
  }
 private:
  TEmpresa antes_;
  TTimeZoneConf fuso_;
};

TEST_F(RaizXMLMDFeTeste, TheManifestTablesBecomeTheModel) {
  Manifesto();
  auto r = Construtor();
  const QString antes = Valor(QStringLiteral("SELECT CONCAT_WS('|', chaveMDFe, situacao, numMDF) FROM manifesto"));
  ASSERT_TRUE(r->Salvar());
  const TMDFe& m = Modelo(*r);
  EXPECT_EQ(5, m.tot.qNFe);
  ASSERT_EQ(2, m.infDoc.infMunDescarga.Count());
  EXPECT_EQ(2, m.infDoc.infMunDescarga[0].infNFe.Count());
  EXPECT_EQ(3, m.infDoc.infMunDescarga[1].infNFe.Count());
  EXPECT_EQ(4106902, m.infDoc.infMunDescarga[1].cMunDescarga);
  const auto& unidade = m.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp;
  ASSERT_EQ(1, unidade.Count());
  EXPECT_EQ(utRodoReboque, unidade[0].tpUnidTransp);
  EXPECT_EQ(QStringLiteral("LT-01"), unidade[0].lacUnidTransp[0].nLacre);
  // The owner of CPF of an issuer of kind 2: no transporter kind; the
  // trailer without owner has no prop.
  EXPECT_EQ(teTranspCargaPropria, m.Ide.tpEmit);
  EXPECT_EQ(ttNenhum, m.Ide.tpTransp);
  EXPECT_EQ(QStringLiteral("52998224725"), m.rodo.veicTracao.prop.CNPJCPF);
  EXPECT_EQ(QStringLiteral("PR"), m.rodo.veicTracao.prop.UF);
  EXPECT_EQ(tpTACIndependente, m.rodo.veicTracao.prop.tpProp);
  EXPECT_EQ(trTruck, m.rodo.veicTracao.tpRod);
  EXPECT_EQ(tcFechada, m.rodo.veicTracao.tpCar);
  ASSERT_EQ(1, m.rodo.veicReboque.Count());
  EXPECT_EQ(pmdfeMDFe::Tprop(), m.rodo.veicReboque[0].prop);
  EXPECT_EQ(QStringLiteral("PEDRO MOTORISTA"), m.rodo.veicTracao.condutor[0].xNome);
  // Server 1 at 14:30:05 for a manifest without a stored key.
  EXPECT_EQ(1143005, m.Ide.cMDF);
  EXPECT_EQ(r->ChaveMDFe(), m.infMDFe.Id.mid(4));
  EXPECT_EQ(QFileInfo(r->FileName()).fileName(), r->ChaveMDFe() + QStringLiteral("-mdfe.xml"));
  EXPECT_TRUE(QFileInfo(r->FileName()).isFile());
  EXPECT_NE(QDir::cleanPath(QDir::tempPath()), QDir::cleanPath(QFileInfo(r->FileName()).path()));
  EXPECT_EQ(antes, Valor(QStringLiteral("SELECT CONCAT_WS('|', chaveMDFe, situacao, numMDF) FROM manifesto")));
}

TEST_F(RaizXMLMDFeTeste, FailuresCarryTheMethodName) {
  struct Caso {
    const char* nome;
    const char* preparo;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"sem veículo de tração", "DELETE FROM veiculos WHERE tipo = 'T'", " Tipo de Rodado inválido"},
      {"proprietário sem tipo", "UPDATE veiculos SET tipoProp = NULL WHERE tipo = 'T'", " Tipo proprietário inválido"},
      {"reboque de proprietário sem tipo", "UPDATE veiculos SET idPessoa = 902 WHERE tipo = 'R'",
       " Tipo proprietário inválido"},
      {"reboque sem carroceria", "UPDATE veiculos SET tpCar = '' WHERE tipo = 'R'", " Tipo de Carroceria inválido"},
      {"sem AIDF", "SET FOREIGN_KEY_CHECKS = 0; UPDATE manifesto SET idAidf = 0", "Informe o AIDF."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"lacres", "unidades_transporte", "nfe_manifesto", "cidade_manifesto", "percuso", "veiculos",
                          "motorista", "manifesto"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Manifesto();
    for (const QString& sql : QString::fromUtf8(c.preparo).split(QStringLiteral("; "))) Exec(sql);
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    auto r = Construtor();
    EXPECT_EQ(QStringLiteral("TRaizXMLMDFe.Salvar\r") + QString::fromUtf8(c.mensagem), FalhaDe(*r));
  }
  auto sem = Construtor();
  sem->SetManifesto(0);
  EXPECT_EQ(QStringLiteral("TRaizXMLMDFe.Salvar\rInforma a ID do Manifesto."), FalhaDe(*sem));
}

TEST_F(RaizXMLMDFeTeste, OwnersDecideTheTransporterKindAndTheTrailersProp) {
  struct Caso {
    const char* nome;
    int tpEmit;
    int dono;  // of the traction vehicle (0: none)
    int donoReboque;
    TTransportadorMDFe tpTransp;
  };
  const Caso casos[] = {
      {"emitente 2, CPF", 2, 901, 0, ttNenhum},
      {"emitente 2, CNPJ", 2, 902, 0, ttTAC},
      {"emitente 1, CPF", 1, 901, 0, ttTAC},
      {"emitente 1, sem proprietário", 1, 0, 902, ttNenhum},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"lacres", "unidades_transporte", "nfe_manifesto", "cidade_manifesto", "percuso", "veiculos",
                          "motorista", "manifesto"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Manifesto({1});
    Exec(QStringLiteral("UPDATE manifesto SET tpEmit = %1").arg(c.tpEmit));
    Exec(c.dono ? QStringLiteral("UPDATE veiculos SET idPessoa = %1 WHERE tipo = 'T'").arg(c.dono)
                : QStringLiteral("UPDATE veiculos SET idPessoa = NULL, tipoProp = NULL WHERE tipo = 'T'"));
    if (c.donoReboque)
      Exec(QStringLiteral("UPDATE veiculos SET idPessoa = %1, tipoProp = 2 WHERE tipo = 'R'").arg(c.donoReboque));
    auto r = Construtor();
    ASSERT_TRUE(r->Salvar());
    const TMDFe& m = Modelo(*r);
    EXPECT_EQ(c.tpTransp, m.Ide.tpTransp);
    EXPECT_EQ(c.dono != 0, !m.rodo.veicTracao.prop.CNPJCPF.isEmpty());
    EXPECT_EQ(c.donoReboque != 0, !m.rodo.veicReboque[0].prop.CNPJCPF.isEmpty());
    if (c.donoReboque) EXPECT_EQ(tpOutros, m.rodo.veicReboque[0].prop.tpProp);
  }
}

TEST_F(RaizXMLMDFeTeste, TheStoredKeyKeepsItsCodeOnlyInTheSameMonth) {
  Manifesto({1});
  struct Caso {
    const char* nome;
    QString chave;
    int cMDF;
  };
  const QString base = QStringLiteral("3519067839359200014658001000001234");
  const Caso casos[] = {
      {"mesmo mês", base + QStringLiteral("1876543210"), 87654321},
      {"mesmo mês de outro ano", QStringLiteral("3520067839359200014658001000001234187654321").append('0'), 87654321},
      {"outro mês", QStringLiteral("3519077839359200014658001000001234187654321").append('0'), 1143005},
      {"outro tamanho", base + QStringLiteral("187654321"), 1143005},
      {"código zero", base + QStringLiteral("1000000000"), 1143005},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec(QStringLiteral("UPDATE manifesto SET chaveMDFe = '%1'").arg(c.chave));
    auto r = Construtor();
    ASSERT_TRUE(r->Salvar());
    EXPECT_EQ(c.cMDF, Modelo(*r).Ide.cMDF);
  }
  // Another server's code starts with its id.
  Exec("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('MYSQL', 'IDSERV', '7')");
  Exec("UPDATE manifesto SET chaveMDFe = NULL");
  auto r = Construtor();
  ASSERT_TRUE(r->Salvar());
  EXPECT_EQ(7143005, Modelo(*r).Ide.cMDF);
}

TEST_F(RaizXMLMDFeTeste, TheTechnicianGroupOnlyForItsStates) {
  Manifesto({1});
  Exec("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('NFE', 'RespTecCNPJ', '11222333000181'), "
       "('NFE', 'RespTecContato', 'SUPORTE'), ('NFE', 'RespTecEmail', 'suporte@tarv.com.br'), "
       "('NFE', 'RespTecFone', '4133334444')");
  for (const char* uf : {"sc", "SP"}) {
    SCOPED_TRACE(uf);
    Empresa.UF = QString::fromLatin1(uf);
    auto r = Construtor();
    ASSERT_TRUE(r->Salvar());
    EXPECT_EQ(QString::fromLatin1(uf) == QLatin1String("sc") ? QStringLiteral("11222333000181") : QString(),
              Modelo(*r).infRespTec.CNPJ);
  }
}

// The whole document, worked out by hand from the rows above and the
// writer's layout (the verProc is the running program's file version).
TEST_F(RaizXMLMDFeTeste, TheXMLEqualsTheHandMadeDocument) {
  Manifesto({1});
  Exec("DELETE FROM unidades_transporte");
  Exec("DELETE FROM lacres WHERE idUnidTransp IS NOT NULL");
  Exec("UPDATE veiculos SET idPessoa = NULL, tipoProp = NULL WHERE tipo = 'T'");
  const QString semDV = QStringLiteral("3519067839359200014658001000001234101143005");
  const QString chave = semDV + QString::number(DigitoMod11(semDV));
  EXPECT_EQ(QStringLiteral("35190678393592000146580010000012341011430051"), chave);
  auto r = Construtor();
  ASSERT_TRUE(r->Salvar());
  EXPECT_EQ(chave, r->ChaveMDFe());
  const QString verProc = VersaoDoArquivo(QCoreApplication::applicationFilePath());
  const QString esperado =
      QStringLiteral(
          "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe versao=\"3.00\" Id=\"MDFe%1\"><ide><cUF>35"
          "</cUF><tpAmb>2</tpAmb><tpEmit>2</tpEmit><mod>58</mod><serie>1</serie><nMDF>1234</nMDF><cMDF>01143005"
          "</cMDF><cDV>1</cDV><modal>1</modal><dhEmi>2019-06-10T14:30:05-03:00</dhEmi><tpEmis>1</tpEmis><procEmi>0"
          "</procEmi><verProc>%2</verProc><UFIni>SP</UFIni><UFFim>RJ</UFFim><infMunCarrega><cMunCarrega>3550308"
          "</cMunCarrega><xMunCarrega>SAO PAULO</xMunCarrega></infMunCarrega><infPercurso><UFPer>MG</UFPer>"
          "</infPercurso><dhIniViagem>2019-06-10T15:00:00-03:00</dhIniViagem></ide><emit><CNPJ>78393592000146</CNPJ>"
          "<IE>110042490114</IE><xNome>TRANSPORTES MODELO LTDA</xNome><xFant>MODELO</xFant><enderEmit><xLgr>RUA DAS "
          "FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>"
          "01001000</CEP><UF>SP</UF><fone>1133334444</fone><email>contato@modelo.com.br</email></enderEmit></emit>"
          "<infModal versaoModal=\"3.00\"><rodo><infANTT><RNTRC>12345678</RNTRC></infANTT><veicTracao><cInt>01</cInt>"
          "<placa>ABC1D23</placa><RENAVAM>123456789</RENAVAM><tara>8000</tara><capKG>20000</capKG><capM3>60</capM3>"
          "<condutor><xNome>PEDRO MOTORISTA</xNome><CPF>11144477735</CPF></condutor><tpRod>01</tpRod><tpCar>02"
          "</tpCar><UF>SP</UF></veicTracao><veicReboque><cInt>02</cInt><placa>XYZ9A87</placa><RENAVAM>987654321"
          "</RENAVAM><tara>5000</tara><capKG>25000</capKG><tpCar>01</tpCar><UF>SP</UF></veicReboque></rodo>"
          "</infModal><infDoc><infMunDescarga><cMunDescarga>3304557</cMunDescarga><xMunDescarga>RIO DE JANEIRO"
          "</xMunDescarga><infNFe><chNFe>35190611122233000181550010000001011000000000</chNFe></infNFe></infMunDescarga>"
          "</infDoc><tot><qNFe>1</qNFe><vCarga>15000.00</vCarga><cUnid>01</cUnid><qCarga>12000.5000</qCarga></tot>"
          "<lacres><nLacre>LAC-1</nLacre></lacres><infAdic><infCpl>CARGA SECA</infCpl></infAdic></infMDFe></MDFe>")
          .arg(chave, verProc);
  QFile f(r->FileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QString gravado = QString::fromUtf8(f.readAll());
  gravado.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>")));
  EXPECT_EQ(esperado.toStdString(), gravado.toStdString());
}

}  // namespace
