// A partial return of a sale in the month's books: the sale of 10 (with a
// discount, so that its ICMS base is not its gross value) and the return
// of 3 by the program's own return, its note issued, then December's EFD,
// SINTEGRA and accounting export written by the program's own writers.
// The return's base and ICMS in C190, E110, record 50 and the export's
// entry note are its items' figures: the sold line's base in the share
// returned, and the tax on it.

#include "app/ArquivosDoMesTeste.h"
#include "dfe/VOZaDFeUtil.h"
#include "fiscalfiles/EFDTeste.h"
#include "stock/UDevolucao.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using arquivosdomesteste::Conta;

class DevolucaoNosLivros : public efdteste::BancoEFD {
 protected:
  void SetUp() override {
    BancoEFD::SetUp();
    if (HasFatalFailure()) return;
    Empresa.CNPJ = QStringLiteral("11.222.333/0001-81");  // the keys' issuer
    Empresa.CRT = 3;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"notas_referenciadas", "comissoes", "diferenca", "devolucoes", "pontuacao_fidelidade"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (1, 'VENDA', 'S'), (21, 'DEVOLUCAO', 'E')");
    Exec("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('1202', 21, 'DEVOLUCAO DE VENDA', 0)");
    Exec("UPDATE cfops SET idNatOp = 1 WHERE codCfop = '5102'");
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO') "
         "ON DUPLICATE KEY UPDATE cidade = 'SAO PAULO'");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tipo, codCidade, codPais, rgIe) VALUES "
         "(9, 'MERCADO BOM PRECO LTDA', '11.444.777/0001-61', 'J', '3550308', '1058', '110042490114')");
    Produto(13, "PARAFUSO", "UN", "5");
    Exec("UPDATE produtos SET cstICMS = '000', pICMS = 18, cstICMSEnt = '000', pICMSEnt = 18, cstPIS = '01', "
         "cstCOFINS = '01', cstIPI = '53', cstPISEnt = '01', cstCOFINSEnt = '01', cstIPIEnt = '03' "
         "WHERE idProduto = 13");
    // The sale, issued on 3 December: 10 at 10.00 less 10.00, base 90.00, ICMS 16.20.
    Movimento(100, "E", "NFe", "S", "2026-12-03", "S", ", 9, '11.444.777/0001-61'");
    Exec("UPDATE movimentacao SET idNatOp = 1, especie = 'NFe', nomePessoa = 'MERCADO BOM PRECO LTDA', rgIe = '110042490114', "
         "codCidade = '3550308', codPais = '1058', totalBruto = 100, valDesconto = 10, totalLiquido = 90 "
         "WHERE idMovimentacao = 100");
    Numerar(100, "1", 501, Chave(501, QDate(2026, 12, 3)).toLatin1().constData());
    ItemCom(100, 100, 13, "qtde = 10, valUn = 10, valDesconto = 10, subTotal = 90, codCfop = '5102', "
                          "cstICMS = '000', bcICMS = 90, pICMS = 18, vICMS = 16.20, cstPIS = '01', cstCOFINS = '01', "
                          "bcPIS = 90, bcCOFINS = 90");
  }

  static QString Chave(int numero, const QDate& dia) {
    return GerarChaveAcesso(35, QDateTime(dia, QTime(10, 0)), QStringLiteral("11222333000181"), 1, numero, 1,
                            GerarCodigoNumerico(numero));
  }

  // The return of three, by the program's return; its note issued on
  // 10 December with number 502 as the NF-e emission leaves it.
  std::int64_t Devolver() {
    TDevolucao d(connection());
    std::vector<TLinhaDevolucao> linhas = d.Linhas(100);
    EXPECT_EQ(linhas.size(), 1u);
    for (TLinhaDevolucao& l : linhas) l.QtdeDevolvida = Currency(3);
    const std::int64_t nota = d.Gerar(d.Movimento(100), linhas, 21, 1);
    Exec(QStringLiteral("UPDATE movimentacao SET stMov = 'E', especie = 'NFe', dtEmissao = '2026-12-10', dtMovimentacao = '2026-12-10', "
                        "idPessoa = 9, nomePessoa = 'MERCADO BOM PRECO LTDA', cpfCnpj = '11.444.777/0001-61', "
                        "rgIe = '110042490114', codCidade = '3550308', codPais = '1058', uf = 'SP', "
                        "totalBruto = 30, valDesconto = 3, totalLiquido = 27 WHERE idMovimentacao = %1")
             .arg(nota));
    Numerar(int(nota), "1", 502, Chave(502, QDate(2026, 12, 10)).toLatin1().constData());
    Exec("COMMIT");
    return nota;
  }

  // Field n of a line split by '|'.
  static QString Campo(const QString& linha, int n) { return linha.split(QLatin1Char('|')).value(n); }
};

TEST_F(DevolucaoNosLivros, TheReturnsBaseAndICMSAreItsItemsInEveryBook) {
  const std::int64_t nota = Devolver();
  // The items: three tenths of the sold line's base, and the tax on it.
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT_WS('|', codCfop, subTotal, valDesconto, bcICMS, pICMS, vICMS) FROM itens "
                                 "WHERE idMovimentacao = %1")
                      .arg(nota)),
            "1202|30.00|3.00|27.00|18.00|4.86");

  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  arquivosdomesteste::TArquivosDoMes dezembro =
      arquivosdomesteste::Arquivos(connection(), QDate(2026, 12, 1), pasta.path());
  // The export's entries (the helper writes its exits).
  TNFM entradas(connection());
  entradas.ModoMovimentacao = QStringLiteral("E");
  entradas.DtInicio = QDate(2026, 12, 1);
  entradas.DtFim = QDate(2026, 12, 31);
  entradas.Estabelecimento = QStringLiteral("1");
  entradas.Gerar();
  ASSERT_EQ(entradas.GetStrErros().join('\n'), QString());
  ASSERT_EQ(dezembro.erros, QString());
  const std::string efd = dezembro.efd.join('\n').toStdString();

  // EFD: the return's C190 and the month's E110 credits.
  const QStringList c190 = dezembro.efd.filter(QRegularExpression(QStringLiteral("^\\|C190\\|000\\|1202\\|")));
  ASSERT_EQ(c190.size(), 1) << efd;
  EXPECT_EQ(Campo(c190[0], 4), "18,00") << efd;
  EXPECT_EQ(Campo(c190[0], 5), "27,00") << efd;
  EXPECT_EQ(Campo(c190[0], 6), "27,00") << efd;
  EXPECT_EQ(Campo(c190[0], 7), "4,86") << efd;
  const QStringList e110 = dezembro.efd.filter(QRegularExpression(QStringLiteral("^\\|E110\\|")));
  ASSERT_EQ(e110.size(), 1) << efd;
  EXPECT_EQ(Campo(e110[0], 2), "16,20") << efd;  // the sale's debit
  EXPECT_EQ(Campo(e110[0], 6), "4,86") << efd;   // the return's credit

  // SINTEGRA: record 50 of the return (own issue, CFOP 1202), its base and ICMS.
  const QStringList r50 = dezembro.sintegra.filter(QRegularExpression(QStringLiteral("^50.{49}1202P")));
  ASSERT_EQ(r50.size(), 1) << dezembro.sintegra.join('\n').toStdString();
  EXPECT_EQ(r50[0].mid(30, 8), "20261210");
  EXPECT_EQ(r50[0].mid(38, 13), "SP551  000502");
  EXPECT_EQ(r50[0].mid(69, 13), "0000000002700");  // base
  EXPECT_EQ(r50[0].mid(82, 13), "0000000000486");  // ICMS
  EXPECT_EQ(r50[0].mid(121, 4), "1800");

  // The export: the return's entry note and its ICMS line.
  const QStringList linhas = entradas.Linhas();
  ASSERT_EQ(Conta(linhas, QStringLiteral("^NFM\\|1\\|E\\|NFE\\|S\\|\\|1\\|\\|502\\|")), 1)
      << linhas.join('\n').toStdString();
  const QStringList inm = linhas.filter(QRegularExpression(QStringLiteral("^INM\\|")));
  ASSERT_EQ(inm.size(), 1) << linhas.join('\n').toStdString();
  EXPECT_EQ(Campo(inm[0], 3), "1202");
  EXPECT_EQ(Campo(inm[0], 5), "27.00") << inm[0].toStdString();
  EXPECT_EQ(Campo(inm[0], 7), "4.86") << inm[0].toStdString();
}

}  // namespace
