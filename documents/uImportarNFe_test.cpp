// The NF-e TXT import: the batch file of the NF-e writer becoming movements
// with the people, products, nature, series and carrier created on the way,
// a file imported twice, the refusals of the file, an unreadable block, and
// a failure that leaves nothing of the file.

#include "documents/uImportarNFe.h"

#include "documents/ImportacaoNFeTeste.h"
#include "dfe/nfe/testdata/NFeTeste.h"
#include "voza/base/Exception.h"

#include <QtCore/QTemporaryDir>

namespace {

using importacaoteste::BancoImportacao;

// The company's exit note 604 to a consumer (CPF, CEP with a leading zero)
// with a carrier and the purpose "return": item 1
// code 123 (not registered) in "kg", item 2 code 124 in "XX".
void NotaPropria604(TNFe& n) {
  importacaoteste::NotaFornecedor(n, 604);
  n.infNFe.ID = QStringLiteral("NFe") + importacaoteste::ChaveTeste(importacaoteste::CnpjEmpresa(), 604);
  n.Ide.natOp = QStringLiteral("DEVOLUCAO PROPRIA");
  n.Ide.finNFe = fnDevolucao;
  n.Emit.CNPJCPF = importacaoteste::CnpjEmpresa();
  n.Dest.CNPJCPF = QStringLiteral("12345678909");
  n.Dest.xNome = QStringLiteral("CONSUMIDOR TESTE");
  n.Dest.indIEDest = inNaoContribuinte;
  n.Dest.IE.clear();
  n.Dest.EnderDest.CEP = 1310100;
  n.Det[0].Prod.cProd = QStringLiteral("123");
  n.Det[0].Prod.uCom = QStringLiteral("kg");
  n.Det[0].Prod.NCM = QStringLiteral("22030000");
  n.Det[1].Prod.cProd = QStringLiteral("124");
  n.Det[1].Prod.uCom = QStringLiteral("XX");
  n.Transp.Transporta.CNPJCPF = QStringLiteral("11444777000161");
  n.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES TESTE");
  n.Transp.Transporta.xMun = QStringLiteral("CURITIBA");
  n.Transp.Transporta.UF = QStringLiteral("PR");
  n.Cobr.Dup.Clear();
  n.Cobr.Fat = {};
}

// The company's entry note 605 from a supplier that is not registered.
void NotaPropria605(TNFe& n) {
  importacaoteste::NotaFornecedor(n, 605);
  n.infNFe.ID = QStringLiteral("NFe") + importacaoteste::ChaveTeste(importacaoteste::CnpjEmpresa(), 605);
  n.Ide.natOp = QStringLiteral("DEVOLUCAO PROPRIA");
  n.Ide.tpNF = tnEntrada;
  n.Emit.CNPJCPF = importacaoteste::CnpjEmpresa();
  n.Dest.CNPJCPF = QStringLiteral("11222333000181");
  n.Dest.xNome = QStringLiteral("FORNECEDOR NOVO LTDA");
  n.Det[0].Prod.cProd = QStringLiteral("1");
  n.Det[1].Prod.cProd = QStringLiteral("2");
  n.Cobr.Dup.Clear();
  n.Cobr.Fat = {};
}

class ImportarNFeTxt : public BancoImportacao {
 protected:
  void SetUp() override {
    BancoImportacao::SetUp();
    if (HasFatalFailure()) return;
    // The recipients' city, as the reference tables hold it.
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO')");
  }
  // The batch file of the writer with the notes filled by each function.
  QString Lote(const std::vector<std::function<void(TNFe&)>>& notas, const QString& nome = QStringLiteral("lote.txt")) {
    TVOZaNFe nfe;
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
    c.Arquivos().Salvar = false;
    c.Geral().RetirarAcentos = false;
    for (const auto& preencher : notas) preencher(nfe.NotasFiscais().Add().NFe());
    const QString arquivo = pasta.filePath(nome);
    EXPECT_TRUE(nfe.NotasFiscais().GravarTXT(arquivo));
    return arquivo;
  }
  TReturnBoolean Importar(const QString& arquivo) {
    TImportarNFe imp(connection());
    return imp.Importar(arquivo);
  }
  QString Contar(const char* tabela) { return Valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)); }

  FusoPorUFNoTeste fuso_;
  QTemporaryDir pasta;
};

TEST_F(ImportarNFeTxt, LoteDoEscritorViraMovimentosComCadastrosCriados) {
  Exec("DELETE FROM aidfs");
  const QString arquivo = Lote({NotaPropria604, NotaPropria605});
  // The paper-note reference of note 604, typed in by hand.
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray texto = f.readAll();
    f.close();
    const qsizetype b = texto.indexOf("\r\nC|");
    ASSERT_GT(b, 0);
    texto.insert(b, "\r\nBA03|41|2606|12345678000195|01|2|10");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  }
  const TReturnBoolean r = Importar(arquivo);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  ASSERT_TRUE(r.Value);
  const QStringList ids = Tabela("SELECT idMovimentacao FROM movimentacao ORDER BY numNF");
  ASSERT_EQ(ids.size(), 2);
  EXPECT_EQ(r.Mensage, QStringLiteral("Notas importadas:\r\nNota 604 (ID: %1)\r\nNota 605 (ID: %2)").arg(ids[0], ids[1]));

  // The direction, key, purpose and people of each note.
  EXPECT_EQ(Tabela("SELECT CONCAT_WS(' | ', m.numNF, m.stMov, m.tpNota, m.modoMov, m.docProprio, m.finNFe, m.serie, "
                   "m.aidf, m.chaveNFe, m.cpfCnpj, m.cep, p.tipo, p.tpCliente, p.tpFornecedor, p.cep) "
                   "FROM movimentacao AS m JOIN pessoas AS p ON p.idPessoa = m.idPessoa ORDER BY m.numNF"),
            (QStringList{"604 | M | NFe | S | S | 4 | 1 | NFE | " + importacaoteste::ChaveTeste(importacaoteste::CnpjEmpresa(), 604) +
                             " | 12345678909 | 01310100 | F | S | N | 01310100",
                         "605 | M | NFe | E | S | 1 | 1 | NFE | " + importacaoteste::ChaveTeste(importacaoteste::CnpjEmpresa(), 605) +
                             " | 11222333000181 | 01310100 | J | N | S | 01310100"}));
  // One nature, created once, linked to the items' CFOP; one series from the first note.
  EXPECT_EQ(Tabela("SELECT CONCAT_WS(' | ', descricao, tipo, alteraProduto) FROM nat_op WHERE idNatOp <> 1"),
            QStringList{"DEVOLUCAO PROPRIA | S | S"});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao AS m JOIN nat_op AS n ON n.idNatOp = m.idNatOp "
                  "WHERE n.descricao = 'DEVOLUCAO PROPRIA'"),
            "2");
  EXPECT_EQ(Tabela("SELECT CONCAT_WS(' | ', aidf, especie, serie, numInicial, numFinal, ultimoNumero, dtInicio = "
                   "MAKEDATE(YEAR(CURDATE()), 1)) FROM aidfs"),
            QStringList{"NFE | NFE | 1 | 1 | 999999 | 605 | 1"});
  // The carrier, created as a carrier only.
  EXPECT_EQ(Tabela("SELECT CONCAT_WS(' | ', p.razaoSocial, p.tipo, p.tpTransportador, p.tpCliente, m.cidadeTransp) "
                   "FROM movimentacao AS m JOIN pessoas AS p ON p.idPessoa = m.idTransportador"),
            QStringList{"TRANSPORTES TESTE | J | S | N | CURITIBA"});
  // Products 123 and 124 created in the lowest group; "kg" kept, "XX" is "UN".
  EXPECT_EQ(Tabela("SELECT CONCAT_WS(' | ', idProduto, idgrupoProduto, nome, un, status, tpManufatura, ncm, valVenda, "
                   "cstICMS, pICMS) FROM produtos WHERE idProduto > 2 ORDER BY idProduto"),
            (QStringList{"123 | 1 | CERVEJA CAIXA 12 | kg | A | T | 22030000 | 60.000 | 00 | 18.00",
                         "124 | 1 | COPO | UN | A | T | 22030000 | 3.333 | 60 | 0.00"}));
  // The lines in file order, numbered from 0.
  EXPECT_EQ(Tabela("SELECT CONCAT_WS(' | ', m.numNF, i.idItem, i.idProduto, i.codCfop, i.qtde, i.valUn, i.subTotal, "
                   "i.cstICMS, i.pICMS, i.vICMS, i.cstPIS) FROM itens AS i JOIN movimentacao AS m "
                   "ON m.idMovimentacao = i.idMovimentacao ORDER BY m.numNF, i.idItem"),
            (QStringList{"604 | 0 | 123 | 6102 | 2.000 | 60.0000 | 120.00 | 000 | 18.00 | 21.60 | 01",
                         "604 | 1 | 124 | 6102 | 3.000 | 3.3333 | 10.00 | 060 | 0.00 | 0.00 | 01",
                         "605 | 0 | 1 | 6102 | 2.000 | 60.0000 | 120.00 | 000 | 18.00 | 21.60 | 01",
                         "605 | 1 | 2 | 6102 | 3.000 | 3.3333 | 10.00 | 060 | 0.00 | 0.00 | 01"}));
  // A paper-note reference keeps the model it was written with.
  EXPECT_EQ(Tabela("SELECT CONCAT_WS(' | ', tipo, cUF, modelo, serie, nNF, nECF, nCOO) FROM notas_referenciadas"),
            QStringList{"2 | 41 | 1 | 2 | 10 | 1 | 0"});

  // The same file again: every note is known, the summary alone.
  const TReturnBoolean outra = Importar(arquivo);
  ASSERT_FALSE(outra.HasError);
  EXPECT_EQ(outra.Mensage, QStringLiteral("Notas importadas:"));
  EXPECT_EQ(Contar("movimentacao"), "2");
}

TEST_F(ImportarNFeTxt, ArquivoRecusado) {
  const QString lote = Lote({NotaPropria604});
  const QString csv = pasta.filePath(QStringLiteral("lote.csv"));
  ASSERT_TRUE(QFile::copy(lote, csv));
  struct Caso {
    const char* nome;
    QString arquivo;
    const char* mensagem;
  } casos[] = {
      {"sem arquivo", pasta.filePath(QStringLiteral("nada.txt")), "Arquivo não encontrado"},
      {"pasta", pasta.path(), "Arquivo não encontrado"},
      {"outra extensão", csv, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const TReturnBoolean r = Importar(c.arquivo);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
  }
  EXPECT_EQ(Contar("movimentacao"), "0");
}

TEST_F(ImportarNFeTxt, BlocoIlegivelFicaDeFora) {
  const QString arquivo = Lote({NotaPropria604});
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("A|9.99|NFe41260712345678000195550010000006061123456781\r\nB|41|12345678|VENDA\r\n");
  }
  const TReturnBoolean r = Importar(arquivo);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_TRUE(r.Mensage.startsWith(QStringLiteral("Notas importadas:\r\nNota 604 (ID: ")));
  EXPECT_EQ(r.Mensage.count(QStringLiteral("Nota ")), 1);
  EXPECT_EQ(Contar("movimentacao"), "1");
}

TEST_F(ImportarNFeTxt, FalhaNoMeioDesfazOArquivoInteiro) {
  const QString pessoas = Contar("pessoas");
  const QString arquivo = Lote({NotaPropria604, [](TNFe& n) {
                                  NotaPropria605(n);
                                  n.Det[1].Prod.cProd = QStringLiteral("ABC");
                                }});
  try {
    Importar(arquivo);
    FAIL() << "sem exceção";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TImportarNFe.Importar "))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("ABC"))) << e.Message().toStdString();
  }
  // Neither the first note nor anything created for either stays.
  EXPECT_EQ(Contar("movimentacao"), "0");
  EXPECT_EQ(Contar("itens"), "0");
  EXPECT_EQ(Contar("pessoas"), pessoas);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM produtos WHERE idProduto > 2"), "0");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nat_op"), "1");
}

}  // namespace
