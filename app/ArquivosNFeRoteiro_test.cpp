// The NF-e of stored movements in the program's other file forms, wired as
// the program wires itself (InstalarPrograma): each movement (a sale of the
// normal regime to a consumer of another state with export details and three
// kinds of payment, a return with the documents it refers to, a sale to a
// customer abroad, a sale of the Simples Nacional in two kinds of payment;
// the CEST on the second line only) is built by the program's own builder on
// the emitter's component; its TXT file read back and its INI read back give
// the same XML byte for byte, and the rewritten document, signed, passes the
// published schema.

#include "app/UInstalarPrograma.h"
#include "documents/EmissorNFeTeste.h"
#include "documents/uRaizXML.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnNFeRTXT.h"
#include "dfe/nfe/testdata/ComponenteNFeTeste.h"
#include "testsupport/TelasProgramaTeste.h"
#include "testsupport/Xmllint.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace roteiroarquivosnfe {

class RoteiroArquivosNFe : public testsupport::TelasProgramaTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Sql("ROLLBACK");
    Esvaziar({"notas_referenciadas", "contas", "itens", "movimentacao", "aidfs", "nat_op", "produtos",
              "produtos_estoque", "grupo_produtos", "tipo_pg"});
    Sql("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (1, 'VENDA', 'S'), (2, 'DEVOLUCAO', 'E')");
    Sql("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal) VALUES "
        "(1, 'NFE', '1', 'NFE', 1, 999999)");
    Sql("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('CC', 'CARTAO', 3), "
        "('BO', 'BOLETO', 15)");
    Sql("INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo, SubTipo) VALUES (1, 'PRODUTOS', 'P', '00')");
    // A screw, and an engine oil whose CEST the register holds.
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, ncm, valCompra, pAgregacao, pImpVenda, pCusto, "
        "pLucro, pComissao, pImpCompra, tpManufatura, controleNumSerie, status, cstICMS, cstPIS, cstCOFINS, cstIPI, "
        "valVenda, cest, codBarras) VALUES "
        "(1, 1, 'PARAFUSO', 'UN', '73181500', 5, 0, 0, 0, 100, 0, 0, 'T', 'N', 'A', '000', '01', '01', '53', 10, "
        "NULL, '7891000315507'), "
        "(2, 1, 'OLEO MOTOR', 'UN', '27101932', 10, 0, 0, 0, 100, 0, 0, 'T', 'N', 'A', '010', '01', '01', '53', 20, "
        "'0600700', NULL)");
    Sql("COMMIT");
    InstalarPrograma();
    autoridade = std::make_unique<emissornfeteste::Autoridade>();
    autoridade->Preparar(App());
    Sql("COMMIT");
    Empresa.Tel = QStringLiteral("4133334444");
  }
  void TearDown() override {
    autoridade.reset();
    Sql("ROLLBACK");
  }

  // An NF-e movement as the movement screens store it, to a CPF of that city
  // (committed, as each line after it).
  int Movimento(const char* natureza, const char* fin, const char* cidade, const char* uf, const char* extra = "") {
    Sql(QStringLiteral(
            "INSERT INTO movimentacao (stMov, tpNota, modoMov, dtMovimentacao, hrMovimentacao, tpEmissao, dtEmissao, "
            "hrEmissao, numNF, cpfCnpj, rgIe, nomePessoa, codcidade, codPais, uf, cidade, bairro, logradouro, "
            "numero, cep, idNatOp, idAidf, especie, serie, modFrete, finNFe, docProprio, UFSaidaPais, xLocExporta, "
            "xLocDespacho) VALUES ('M', 'NFE', 'S', '2026-12-18', '10:15:00', '1', '2026-12-18', '10:15:00', 42, "
            "'529.982.247-25', '', 'CLIENTE TESTE', '%1', '1058', '%2', 'CIDADE', 'CENTRO', 'RUA A', '10', "
            "'01001000', %3, 1, 'NFE', '1', 9, %4, 'S', %5)")
            .arg(QLatin1String(cidade), QLatin1String(uf), QLatin1String(natureza), QLatin1String(fin),
                 *extra ? QString::fromUtf8(extra) : QStringLiteral("NULL, NULL, NULL")));
    Sql("COMMIT");
    return Valor(QStringLiteral("SELECT MAX(idMovimentacao) FROM movimentacao")).toInt();
  }
  // A line of 2 x 10.00 of the product with that ICMS code, base 20.00 at 18 %.
  void Linha(int mov, int produto, const char* cst, const char* extra = "") {
    const int n = Valor(QStringLiteral("SELECT COUNT(*) FROM itens WHERE idMovimentacao = %1").arg(mov)).toInt() + 1;
    Sql(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, tipo, idProduto, qtde, valUn, subTotal, "
                       "codCfop, orig, cstICMS, pRedICMS, bcICMS, pICMS, vICMS, cstIPI, cstPIS, bcPIS, pPIS, vPIS, "
                       "cstCOFINS, bcCOFINS, pCOFINS, vCOFINS, cancelado) VALUES (%1, %2, 1, 'P', %3, 2, 10, 20, "
                       "'5102', 0, '%4', 0, 20, 18, 3.6, '-1', '01', 20, 1.65, 0.33, '01', 20, 7.6, 1.52, 'N')")
            .arg(mov)
            .arg(n)
            .arg(produto)
            .arg(QLatin1String(cst)));
    if (*extra)
      Sql(QStringLiteral("UPDATE itens SET %1 WHERE idMovimentacao = %2 AND idItem = %3")
              .arg(QString::fromUtf8(extra))
              .arg(mov)
              .arg(n));
    Sql("COMMIT");
  }
  // An account of the movement: payment type, value, paid the same day or due later.
  // The card's integration, acquirer, brand and authorisation come last.
  void Conta(int mov, const char* tipoPg, const char* valor, bool aVista,
             const char* cartao = "NULL, NULL, NULL, NULL") {
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    Sql(QStringLiteral("INSERT INTO contas (tpOrigem, idOrigem, tipo, status, historico, dtLancamento, dtVencimento, "
                       "valor, valBaixa, dtBaixa, codTipoPg, TipoIntegracao, CNPJRedeAdquirente, CodigoBandeira, "
                       "NumeroAutorizacaoRede, idCaixa) VALUES ('MOV', %1, 'C', '%2', 'VENDA', '2026-12-18', '%3', "
                       "%4, %5, %6, '%7', %8, 1)")
            .arg(mov)
            .arg(aVista ? QStringLiteral("P") : QStringLiteral("A"))
            .arg(aVista ? QStringLiteral("2026-12-18") : QStringLiteral("2027-01-18"))
            .arg(QLatin1String(valor))
            .arg(aVista ? QLatin1String(valor) : QLatin1String("0"))
            .arg(aVista ? QStringLiteral("'2026-12-18'") : QStringLiteral("NULL"))
            .arg(QLatin1String(tipoPg))
            .arg(QLatin1String(cartao)));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
  }

  std::unique_ptr<emissornfeteste::Autoridade> autoridade;
};

TEST_F(RoteiroArquivosNFe, TheNFeOfStoredMovementsComesBackWholeFromItsTXTAndINI) {
  // A sale of the normal regime to a consumer in Sao Paulo (the destination
  // state's ICMS), with export details, CST 00/10/20/40/60/90, CEST on the
  // oil only, in cash, credit card and a slip due next month.
  const int normal = Movimento("1", "1", "3550308", "SP", "'PR', 'PARANAGUA', 'CURITIBA'");
  const char* difal = "pFCPUFDest = 2, pICMSUFDest = 18";
  Linha(normal, 1, "000", difal);
  Linha(normal, 2, "010", "bcICMSST = 28, pAgrICMSST = 40, pICMSST = 18, vICMSST = 1.44, pFCPUFDest = 2, "
                          "pICMSUFDest = 18");
  Linha(normal, 1, "020", "pRedICMS = 10, bcICMS = 18, vICMS = 3.24, pFCPUFDest = 2, pICMSUFDest = 18");
  Linha(normal, 1, "040", "bcICMS = 0, pICMS = 0, vICMS = 0");
  Linha(normal, 1, "060", "bcICMS = 0, pICMS = 0, vICMS = 0, bcICMSST = 20, pICMSST = 18, vICMSST = 0");
  Linha(normal, 1, "090", "bcICMSST = 28, pAgrICMSST = 40, pICMSST = 18, vICMSST = 1.44, pFCPUFDest = 2, "
                          "pICMSUFDest = 18");
  Sql(QStringLiteral("UPDATE itens SET codCfop = '6102' WHERE idMovimentacao = %1").arg(normal));
  Conta(normal, "DN", "50", true);
  Conta(normal, "CC", "40", true, "1, '11222333000181', 2, 'A1B2C3'");
  Conta(normal, "BO", "32.88", false);
  // A return of goods bought, referring to the NF-e, the paper note and the
  // coupon it returns.
  const int devolucao = Movimento("2", "4", "4106902", "PR");
  Linha(devolucao, 1, "000");
  Linha(devolucao, 2, "000");
  Sql(QStringLiteral("UPDATE itens SET codCfop = '5202' WHERE idMovimentacao = %1").arg(devolucao));
  Sql(QStringLiteral("INSERT INTO notas_referenciadas (idMovimentacao, tipo, refNFe, cUF, dtEmissao, CNPJ, modelo, "
                     "serie, nNF, nECF, nCOO) VALUES (%1, 1, '41181211222333000181550010000000771123456780', NULL, "
                     "NULL, NULL, NULL, NULL, NULL, NULL, NULL), (%1, 2, NULL, 41, '2018-04-10', '11222333000181', "
                     "1, 2, 1500, NULL, NULL), (%1, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 123)")
          .arg(devolucao));
  // A sale of the Simples Nacional: CSOSN 101/102/500/900, in cash and by slip.
  const int simples = Movimento("1", "1", "4106902", "PR");
  Linha(simples, 1, "101", "pICMS = 2.5, vICMS = 0.5");
  Linha(simples, 2, "102", "bcICMS = 0, pICMS = 0, vICMS = 0");
  Linha(simples, 1, "500", "bcICMS = 0, pICMS = 0, vICMS = 0, bcICMSST = 20, pICMSST = 18");
  Linha(simples, 1, "900", "bcICMSST = 28, pAgrICMSST = 40, pICMSST = 18, vICMSST = 1.44");
  Conta(simples, "DN", "41.44", true);
  Conta(simples, "BO", "40", false);
  // A sale to a customer abroad, with its export details.
  const int exterior = Movimento("1", "1", "9999999", "EX", "'PR', 'PARANAGUA', 'CURITIBA'");
  Sql(QStringLiteral("UPDATE movimentacao SET cpfCnpj = '', cidade = 'EXTERIOR', codPais = '1600', cep = '' "
                     "WHERE idMovimentacao = %1").arg(exterior));
  Linha(exterior, 1, "041", "codCfop = '7102', bcICMS = 0, pICMS = 0, vICMS = 0");
  Linha(exterior, 2, "041", "codCfop = '7102', bcICMS = 0, pICMS = 0, vICMS = 0");
  Sql("COMMIT");

  const struct {
    const char* Nome;
    int Movimentacao;
    int CRT;
    QStringList Grupos;  // what the builder put in the document
  } casos[] = {
      {"regime normal", normal, 3,
       {"<ICMS00>", "<ICMS10>", "<ICMS20>", "<ICMS40>", "<ICMS60>", "<ICMS90>", "<ICMSUFDest>", "<exporta>",
        "<tPag>01</tPag>", "<tPag>03</tPag>", "<tPag>15</tPag>", "<card>", "<dup>"}},
      {"devolução", devolucao, 3, {"<finNFe>4</finNFe>", "<refNFe>", "<refNF>", "<refECF>", "<tPag>90</tPag>"}},
      {"exportação", exterior, 3, {"<idDest>3</idDest>", "<exporta>", "<ICMS40>"}},
      {"Simples Nacional", simples, 1,
       {"<ICMSSN101>", "<ICMSSN102>", "<ICMSSN500>", "<ICMSSN900>", "<tPag>01</tPag>", "<tPag>15</tPag>"}},
  };
  QTemporaryDir pasta;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    Empresa.CRT = c.CRT;
    // The program's builder on the NF-e emitter's component.
    TEmissorNFe& emissor = autoridade->Emissor(App(), uEmissorNFe::toNFe);
    TVOZaNFe& nfe = emissor.GetVOZaNFe();
    TRaizXML raiz(nullptr, App(), &nfe);
    raiz.SetMovimentacao(c.Movimentacao);
    ASSERT_EQ(QString(), MensagemDaFalha([&] { ASSERT_TRUE(raiz.Salvar()); }));
    TNotasFiscais& notas = nfe.NotasFiscais();
    const QString xml = notas[0].XMLOriginal();
    for (const QString& g : c.Grupos) EXPECT_TRUE(xml.contains(g)) << g.toStdString();
    // The CEST is the oil's, on the second line alone.
    const QStringList linhas = xml.split(QStringLiteral("<det nItem="));
    for (int k = 1; k < linhas.size(); ++k) EXPECT_EQ(linhas[k].contains(QStringLiteral("<CEST>")), k == 2) << k;

    // The batch's TXT file, read back into a note of its own.
    const QString txt = pasta.filePath(QStringLiteral("%1.txt").arg(c.Movimentacao));
    ASSERT_TRUE(notas.GravarTXT(txt)) << notas[0].Alertas().toStdString();
    NotaFiscal& doTXT = notas.Add();
    TNFeRTXT leitor(doTXT.NFe());
    ASSERT_TRUE(leitor.CarregarArquivo(txt));
    ASSERT_TRUE(leitor.LerTxt());
    doTXT.GerarXML();
    EXPECT_EQ(xml.toStdString(), doTXT.XMLOriginal().toStdString());

    // The INI form, read back.
    ASSERT_TRUE(notas.LoadFromIni(notas[0].GerarNFeIni()));
    EXPECT_EQ(xml.toStdString(), notas[notas.Count() - 1].XMLOriginal().toStdString());

    // The document rewritten from the TXT, signed, passes the published schema.
    ASSERT_EQ(QString(), MensagemDaFalha([&] { doTXT.Assinar(); }));
    EXPECT_EQ(QString(), testsupport::ErrosXmllint(doTXT.XMLAssinado(), QStringLiteral("nfe_v4.00.xsd"),
                                                   QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/")));
  }
}

}  // namespace roteiroarquivosnfe
