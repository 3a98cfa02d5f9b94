// Writing one imported note: the movement's columns, the lines converted into
// the company's products and units, the referenced documents, the payables of
// a supplier's exit note, an own note's nature and CFOPs, and the refusals
// and failures that leave nothing of the note.

#include "documents/ImportacaoNFeTeste.h"

#include "core/uClassErrors.h"
#include "testsupport/DuasEstacoes.h"

#include <atomic>

namespace {

using importacaoteste::BancoImportacao;
using importacaoteste::NotaFornecedor;

class ImportarNota : public BancoImportacao {
 protected:
  void SetUp() override {
    BancoImportacao::SetUp();
    // The day the goods are entered: after the notes' dates.
    TImportarNota::Relogio() = [] { return QDateTime(QDate(2026, 12, 2), QTime(10, 15)); };
  }
  void TearDown() override {
    TImportarNota::Relogio() = nullptr;
    BancoImportacao::TearDown();
  }
  TReturnBoolean Importar(const std::function<void(TNFe&)>& ajuste, const TEscolhasImportacao& e = ComDuplicatas(),
                          int nNF = 321) {
    TNFe n;
    NotaFornecedor(n, nNF);
    if (ajuste) ajuste(n);
    TImportarNota imp(connection());
    return imp.ImportarNota(n, e);
  }
  QString Movimento(const char* colunas) {
    return Valor(QStringLiteral("SELECT CONCAT_WS(' | ', %1) FROM movimentacao").arg(QLatin1String(colunas)));
  }
};

TEST_F(ImportarNota, NotaDeSaidaDoFornecedorViraEntradaComDuplicatas) {
  const TReturnBoolean r = Importar(nullptr);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_TRUE(r.Value);
  EXPECT_EQ(Movimento("stMov, modoMov, tpNota, numNF, docProprio, especie, aidf, idOperador, idPessoa, idNatOp, "
                      "chaveNFe, dtMovimentacao, hrMovimentacao, dtEmissao, hrEmissao, serie, finNFe"),
            "M | E | NFe | 321 | N | NFE | NFE | 1 | 20 | 1 | " + importacaoteste::ChaveTeste(importacaoteste::CnpjFornecedor(), 321) +
                " | 2026-12-02 | 10:15:00 | 2026-07-10 | 09:30:00 | 1 | 1");
  EXPECT_EQ(Movimento("cpfCnpj, rgIe, nomePessoa, codcidade, uf, cidade, bairro, logradouro, numero, cep, telefone"),
            "33000167000101 | 1234567850 | FORNECEDOR TESTE LTDA | 4106902 | PR | CURITIBA | CIC | RUA DAS INDUSTRIAS | 100 | "
            "01001000 | 4133334444");
  EXPECT_EQ(Movimento("totalBruto, totalLiquido, bcICMS, valICMS, valFCPSTRet, modFrete, qtdeVolumes, especieVolumes, "
                      "pesoL, pesoB, infCpl"),
            "130.00 | 130.00 | 120.00 | 21.60 | 2.00 | 9 | 5 | CAIXA | 30.000 | 32.000 | PEDIDO 55");
  // 2 boxes of 12 are 24 cans at 5.00; the CSTs come from the register; the
  // withheld FCP-ST rate from its base and value.
  EXPECT_EQ(Tabela("SELECT idItem, idProduto, idEstoque, tipo, qtde, valUn, subTotal, codCfop, cstICMS, cstPIS, "
                   "cstCOFINS, cstIPI, bcICMS, pICMS, vICMS, bcFCPSTRet, pFCPSTRet, vFCPSTRet, infAdicionais "
                   "FROM itens ORDER BY idItem"),
            (QStringList{"1 | 1 | 1 | P | 24.000 | 5.0000 | 120.00 | 1102 | 60 | 70 | 70 | 03 | 120.00 | 18.00 | 21.60 | "
                         "0.00 | 0.00 | 0.00 | LOTE 7",
                         "2 | 2 | 1 | P | 3.000 | 3.3333 | 10.00 | 1102 | 00 | 50 | 50 | 00 | 0.00 | 0.00 | 0.00 | "
                         "100.00 | 2.00 | 2.00 | "}));
  EXPECT_EQ(Tabela("SELECT tipo, tpOrigem, status, idPessoa, idCaixa, codContasCaixa, codTipoPg, parcela, qtdeParcelas, "
                   "dtVencimento, valor, historico, idOrigem = (SELECT idMovimentacao FROM movimentacao) "
                   "FROM contas ORDER BY parcela"),
            (QStringList{"D | MOV | A | 20 | 1 | 2.01 | DN | 1 | 2 | 2026-08-10 | 80.00 | NFe: 321 | 1",
                         "D | MOV | A | 20 | 1 | 2.01 | DN | 2 | 2 | 2026-09-10 | 50.00 | NFe: 321 | 1"}));
}

TEST_F(ImportarNota, DirecaoEstoqueEDuplicatasPorNota) {
  struct Caso {
    const char* nome;
    std::function<void(TNFe&)> ajuste;
    bool semCaixa;
    const char* movimento;  // modoMov | docProprio | the lines' stock place
    int contas;
  } casos[] = {
      {"saída do fornecedor sem caixa", nullptr, true, "E | N | 1", 0},
      {"entrada do fornecedor", [](TNFe& n) { n.Ide.tpNF = tnEntrada; }, false, "S | N | 3", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("TRUNCATE TABLE itens");
    Exec("TRUNCATE TABLE movimentacao");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    TEscolhasImportacao e = ComDuplicatas();
    if (c.semCaixa) e.IdCaixa = 0;
    const TReturnBoolean r = Importar(c.ajuste, e);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(Valor("SELECT CONCAT_WS(' | ', m.modoMov, m.docProprio, MIN(i.idEstoque)) FROM movimentacao m "
                    "JOIN itens i ON (i.idMovimentacao = m.idMovimentacao) GROUP BY m.idMovimentacao"),
              QString::fromLatin1(c.movimento));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas").toInt(), c.contas);
  }
}

TEST_F(ImportarNota, DatasReferenciasECstsDoXML) {
  TEscolhasImportacao e = ComDuplicatas();
  e.ImpCadastro = QStringLiteral("N");
  const TReturnBoolean r = Importar(
      [](TNFe& n) {
        n.Ide.dSaiEnt = QDateTime();
        n.Det[1].Imposto.ICMS.CSOSN = csosn102;
        pcnNFe::TNFrefCollectionItem& nf = n.Ide.NFref.New();
        nf.RefNF.cUF = 41;
        nf.RefNF.AAMM = QStringLiteral("1907");
        nf.RefNF.CNPJ = QStringLiteral("33000167000101");
        nf.RefNF.serie = 2;
        nf.RefNF.nNF = 77;
        n.Ide.NFref.New().refNFe = QStringLiteral(" 41190733000167000101550010000000771123456786 ");
        pcnNFe::TNFrefCollectionItem& cupom = n.Ide.NFref.New();
        cupom.RefECF.nECF = QStringLiteral("3");
        cupom.RefECF.nCOO = QStringLiteral("4567");
      },
      e);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  // Entered on the import's day, whatever the supplier's dates.
  EXPECT_EQ(Movimento("dtMovimentacao, hrMovimentacao, dtEmissao, hrEmissao"), "2026-12-02 | 10:15:00 | 2026-07-10 | 00:00:00");
  EXPECT_EQ(Tabela("SELECT cstICMS, cstPIS, cstCOFINS, cstIPI FROM itens ORDER BY idItem"),
            (QStringList{"000 | 01 | 01 | 50", "102 | 01 | 01 | 50"}));
  EXPECT_EQ(Tabela("SELECT tipo, refNFe, cUF, dtEmissao, CNPJ, modelo, serie, nNF, nECF, nCOO FROM notas_referenciadas "
                   "ORDER BY idNotasReferenciadas"),
            (QStringList{"2 | NULL | 41 | 2019-07-01 | 33000167000101 | 1 | 2 | 77 | NULL | NULL",
                         "1 | 41190733000167000101550010000000771123456786 | NULL | NULL | NULL | NULL | NULL | NULL | NULL | NULL",
                         "3 | NULL | NULL | NULL | NULL | 59 | NULL | NULL | 3 | 4567"}));
}

// A supplier's line converted into the company's unit by its link: the
// unit value keeps the four decimals of its column (never cut to three),
// worked from the quantity as stored, and the line's total is the note's.
TEST_F(ImportarNota, ALineConvertedByItsFactorKeepsItsUnitValueAndTheNotesTotal) {
  Exec("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, fatorConversao) VALUES "
       "(20, 2, 'FD3', 3), (20, 1, 'CX7', 7), (20, 2, 'PCT', 0.333)");
  const TReturnBoolean r = Importar([](TNFe& n) {
    importacaoteste::TrocarLinhas(n, {{"CX12", "2", "120.00"},
                                      {"FD3", "1.5", "10.00"},
                                      {"FD3", "1", "100000.00"},
                                      {"CX7", "1", "1000000.00"},
                                      {"PCT", "1.5", "10.00"}});
  });
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  // qtde | valUn | subTotal | qtde x valUn to the cent.  1,5 x 0,333 = 0,4995
  // is stored as 0,500: the unit value is the note's line over what is stored.
  EXPECT_EQ(Tabela("SELECT qtde, valUn, subTotal, ROUND(qtde * valUn, 2) FROM itens ORDER BY idItem"),
            (QStringList{"24.000 | 5.0000 | 120.00 | 120.00", "4.500 | 2.2222 | 10.00 | 10.00",
                         "3.000 | 33333.3333 | 100000.00 | 100000.00", "7.000 | 142857.1429 | 1000000.00 | 1000000.00",
                         "0.500 | 20.0000 | 10.00 | 10.00"}));
  EXPECT_EQ(Movimento("totalBruto, totalLiquido"), "1100140.00 | 1100140.00");
}

TEST_F(ImportarNota, NotaPropriaCriaNaturezaEVinculaOsCfops) {
  Exec("INSERT INTO cfops (codCfop, descricao, estoque) VALUES ('5405', 'VENDA ST', 0) ON DUPLICATE KEY UPDATE idNatOp = 1");
  Exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj) VALUES (30, 'EMPRESA TESTE LTDA', '%1')")
           .arg(importacaoteste::CnpjEmpresa()));
  Exec("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, fatorConversao) VALUES "
       "(30, 1, 'CX12', 1), (30, 2, 'un-7', 1)");
  const TReturnBoolean r = Importar([](TNFe& n) {
    n.Emit.CNPJCPF = importacaoteste::CnpjEmpresa();
    n.Dest.CNPJCPF = importacaoteste::CnpjFornecedor();
    n.Ide.natOp = QStringLiteral("VENDA FORA DO SISTEMA");
    n.Det[0].Prod.CFOP = QStringLiteral("5102");
    n.Det[1].Prod.CFOP = QStringLiteral("5405");
    n.Transp.modFrete = mfContaDestinatario;
  });
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  const QString id = Valor("SELECT idNatOp FROM nat_op WHERE descricao = 'VENDA FORA DO SISTEMA' AND tipo = 'S' "
                           "AND alteraProduto = 'S'");
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(Linhas("SELECT CONCAT(codCfop, ' ', idNatOp) FROM cfops WHERE codCfop IN ('5102', '5405') ORDER BY codCfop"),
            (QStringList{"5102 " + id, "5405 " + id}));
  // Own exit: issued as it was, with its lines' CFOPs and its freight mode;
  // no payables for an own note.
  EXPECT_EQ(Movimento("modoMov, docProprio, idPessoa, idNatOp, modFrete"),
            "S | S | 30 | " + id + " | 1");
  EXPECT_EQ(Linhas("SELECT CONCAT(codCfop, ' ', idEstoque, ' ', qtde) FROM itens ORDER BY idItem"),
            (QStringList{"5102 3 2.000", "5405 3 3.000"}));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas"), "0");
}

TEST_F(ImportarNota, RecusasNaoDeixamNadaDaNota) {
  struct Caso {
    const char* nome;
    const char* preparo;
    const char* desfaz;
    std::function<void(TNFe&)> ajuste;
    const char* mensagem;
  } casos[] = {
      {"sem AIDF", "UPDATE aidfs SET especie = 'NFCE'", "UPDATE aidfs SET especie = 'NFE'", nullptr,
       "AIDF NFe não cadastrada."},
      {"código sem vínculo", nullptr, nullptr, [](TNFe& n) { n.Det[1].Prod.cProd = QStringLiteral("OUTRO"); },
       "O produto de código OUTRO do fornecedor não está vinculado a um produto da loja (NFe 321)."},
      {"fator zero", "UPDATE fornecedor_produtos SET fatorConversao = 0 WHERE codFornecedor = 'un-7'",
       "UPDATE fornecedor_produtos SET fatorConversao = 1 WHERE codFornecedor = 'un-7'", nullptr,
       "O produto de código un-7 do fornecedor está com quantidade ou fator de conversão zero (NFe 321)."},
      {"quantidade zero", nullptr, nullptr, [](TNFe& n) { n.Det[0].Prod.qCom = Currency(); },
       "O produto de código CX12 do fornecedor está com quantidade ou fator de conversão zero (NFe 321)."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.preparo) Exec(c.preparo);
    const TReturnBoolean r = Importar(c.ajuste);
    EXPECT_TRUE(r.HasError);
    EXPECT_EQ(r.Mensage, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(Valor("SELECT (SELECT COUNT(*) FROM movimentacao) + (SELECT COUNT(*) FROM itens) + "
                    "(SELECT COUNT(*) FROM contas)"),
              "0");
    if (c.desfaz) Exec(c.desfaz);
  }
}

TEST_F(ImportarNota, SegundaVezJaImportadaEFalhaNoMeioDesfazSoAquelaNota) {
  ASSERT_FALSE(Importar(nullptr).HasError);
  const TReturnBoolean denovo = Importar(nullptr);
  EXPECT_TRUE(denovo.HasError);
  EXPECT_EQ(denovo.Mensage, QStringLiteral("NFe já importada."));
  // A payable the table refuses after the movement and its lines were
  // written: that note goes back whole, the first one stays committed.
  TEscolhasImportacao e = ComDuplicatas();
  e.CodTipoPg = QStringLiteral("ZZ");
  EXPECT_THROW(Importar(nullptr, e, 322), std::exception);
  Exec("ROLLBACK");
  EXPECT_EQ(Linhas("SELECT CONCAT(numNF, ' ', (SELECT COUNT(*) FROM itens i WHERE i.idMovimentacao = m.idMovimentacao)) "
                   "FROM movimentacao m"),
            QStringList{"321 2"});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM contas"), "2");
}

// Two stations importing the same note at the same moment: each round one
// enters it and the other is told it was imported, with today's words.
TEST_F(ImportarNota, DuasEstacoesAMesmaNotaEntraUmaVez) {
  Exec("COMMIT");
  const QString banco = connection().databaseName();
  for (int rodada = 0; rodada < 20; ++rodada) {
    SCOPED_TRACE(rodada);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"contas", "itens", "movimentacao"}) Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("COMMIT");
    TNFe notas[2];
    for (TNFe& n : notas) NotaFornecedor(n, 321);
    TReturnBoolean r[2];
    QString falha[2];
    testsupport::EmDuasEstacoes(banco, [&](int n, QSqlDatabase& c) {
      testsupport::Exec(c, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
      testsupport::Exec(c, "SET SESSION autocommit = 0");
      try {
        TImportarNota imp(c);
        r[n] = imp.ImportarNota(notas[n], ComDuplicatas());
      } catch (const std::exception& e) {
        falha[n] = QString::fromUtf8(e.what());
        c.rollback();
      }
    });
    EXPECT_EQ(QString(), falha[0] + falha[1]);
    EXPECT_NE(r[0].HasError, r[1].HasError);
    EXPECT_EQ(QStringLiteral("NFe já importada."), r[0].HasError ? r[0].Mensage : r[1].Mensage);
    EXPECT_EQ(Valor("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM movimentacao), (SELECT COUNT(*) FROM itens), "
                    "(SELECT COUNT(*) FROM contas))"),
              "1 2 2");
  }
}

// A note issued and sent on 30/11 and entered on 02/12 belongs to December's
// books; one dated after the entry's day is refused, nothing written.
TEST_F(ImportarNota, EntradaNoDiaEmQueEntra) {
  auto datar = [](const QDate& d) {
    return [d](TNFe& n) {
      n.Ide.dEmi = QDateTime(d, QTime(17, 0));
      n.Ide.dSaiEnt = QDateTime(d, QTime(18, 0));
    };
  };
  const TReturnBoolean r = Importar(datar(QDate(2026, 11, 30)));
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(Movimento("dtMovimentacao, dtEmissao"), "2026-12-02 | 2026-11-30");
  const TReturnBoolean futura = Importar(datar(QDate(2026, 12, 3)), ComDuplicatas(), 322);
  EXPECT_TRUE(futura.HasError);
  EXPECT_EQ(futura.Mensage, QStringLiteral("A NFe 322 foi emitida em 03/12/2026, depois de hoje (02/12/2026): confira a "
                                           "data deste computador."));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "1");
}

// The issue of a note with its own offset is compared on the station's
// clock: just after midnight east of the shop it is still the shop's day
// (and the note is entered on it); a note of the shop's tomorrow is refused.
TEST_F(ImportarNota, AnIssueWithItsOwnOffsetIsComparedOnTheShopsClock) {
  struct Caso {
    const char* loja;     // the station's clock
    const char* emissao;  // the note's dhEmi
    const char* recusa;   // the refusal; null: taken
  } casos[] = {
      {"2026-12-31T23:50:00-03:00", "2027-01-01T00:20:00-02:00", nullptr},  // São Paulo, a supplier east of it
      {"2026-12-31T23:50:00-04:00", "2027-01-01T00:20:00-03:00", nullptr},  // Manaus, a supplier in São Paulo
      {"2026-12-31T23:50:00-03:00", "2027-01-01T00:20:00-03:00",
       "A NFe 321 foi emitida em 01/01/2027, depois de hoje (31/12/2026): confira a data deste computador."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.emissao);
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"contas", "itens", "movimentacao"}) Exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    const QDateTime loja = QDateTime::fromString(QLatin1String(c.loja), Qt::ISODate);
    TImportarNota::Relogio() = [loja] { return loja; };
    const QDateTime emissao = QDateTime::fromString(QLatin1String(c.emissao), Qt::ISODate);
    const TReturnBoolean r = Importar([emissao](TNFe& n) {
      n.Ide.dEmi = emissao;
      n.Ide.dSaiEnt = emissao;
    });
    if (c.recusa) {
      EXPECT_TRUE(r.HasError);
      EXPECT_EQ(r.Mensage, QString::fromUtf8(c.recusa));
      EXPECT_EQ(Valor("SELECT COUNT(*) FROM movimentacao"), "0");
    } else {
      ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
      // Entered on the shop's day; issued on the day the note itself says.
      EXPECT_EQ(Movimento("dtMovimentacao, dtEmissao"), "2026-12-31 | 2027-01-01");
    }
  }
}

}  // namespace
