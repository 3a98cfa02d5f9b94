// The files that come back from the municipality: the authorisation file
// stored in table rps (whatever its encoding, new numbers only, a header of
// the wrong size only warned about) and the return file reconciled onto the
// service items, nothing stored when a line breaks the rules.

#include "documents/nfse/NfseTeste.h"
#include "documents/nfse/UControleNfse.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"

namespace {

class RetornoNfse : public nfseteste::BancoNfse {
 protected:
  TControleNfse Controle() {
    TControleNfse c(connection());
    c.SetPrestador(Prestador);
    return c;
  }
  QStringList Rps() {
    return Linhas(QStringLiteral("SELECT CONCAT_WS(' ', numero, codVer, disponivel) FROM rps ORDER BY numero"));
  }
  // An NFS-e line of the return file for the RPS, with its e-mail.
  static QString LinhaNfse(int nfse, int rps, const char* email = "jose@exemplo.com.br") {
    return QStringLiteral(
               "N|%1|1|NF%1AB|%2|2019-03-10|03/2019|12345678909|Jose da Silva||Rua das Flores|12|Apto 3|Centro|"
               "12345678|3550308|35|1112345678|%3|0471110|1401|1|100.00|100.00|Manutencao|Rua do Prestador|3550308|"
               "35|0.00|0.00|0.00|0.00|2.50|1.00|1.50|0.50|2|95.00|1|2|1|0.25|98.50|2.00|1.97||1||")
        .arg(nfse)
        .arg(rps)
        .arg(QLatin1String(email));
  }
};

TEST_F(RetornoNfse, AutorizacaoEmQualquerCodificacao) {
  const QStringList esperado{"201 AB12CD34 S", "202 EF56GH78 S", "203 IJ90KL12 S"};
  for (const char* nome : {"autorizacao_utf8.txt", "autorizacao_utf16.txt", "autorizacao_1252.txt"}) {
    SCOPED_TRACE(nome);
    const QString arquivo = testsupport::TestDataDir() + QLatin1Char('/') + QLatin1String(nome);
    const QStringList linhas = LerLinhasArquivoNfse(arquivo);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0], QStringLiteral("Autorização|1.0.0|PROT0001|2019-03-01|201|3"));
    Exec("DELETE FROM rps");
    Exec("COMMIT");
    testsupport::DialogHook hook;
    EXPECT_EQ(Controle().ObterRPS(arquivo), 3);
    EXPECT_TRUE(hook.texts().isEmpty());
    Exec("ROLLBACK");
    EXPECT_EQ(Rps(), esperado);
    // The same file again brings nothing new.
    EXPECT_EQ(Controle().ObterRPS(arquivo), 0);
    EXPECT_EQ(Rps(), esperado);
  }
}

TEST_F(RetornoNfse, CabecalhoDeOutroTamanhoSoAvisa) {
  Exec("INSERT INTO rps (numero, codVer, disponivel) VALUES (301, 'JAUSADO1', 'N')");
  Exec("COMMIT");
  Escrever(QStringLiteral("cinco.txt"), "A|1.0.0|PROT0001|2019-03-01|301\r\nR|301|AB12CD34\r\nR|302|EF56GH78\r\n");
  Escrever(QStringLiteral("sete.txt"), "A|1.0.0|PROT0001|2019-03-01|303|1|X\r\nR|303|IJ90KL12\r\n");
  for (const char* nome : {"cinco.txt", "sete.txt"}) {
    testsupport::DialogHook hook;
    EXPECT_EQ(Controle().ObterRPS(Pasta() + QLatin1String(nome)), 1) << nome;
    ASSERT_EQ(hook.shown().size(), 1) << nome;
    EXPECT_EQ(hook.shown()[0].texto, "Quantidade de campos do cabeçalho diverge do especificado");
    EXPECT_EQ(hook.shown()[0].titulo, "NFSe");
  }
  Exec("ROLLBACK");
  EXPECT_EQ(Rps(), (QStringList{"301 JAUSADO1 N", "302 EF56GH78 S", "303 IJ90KL12 S"}));

  const QString faltando = Pasta() + QStringLiteral("nao-existe.txt");
  EXPECT_EQ(nfseteste::ErroDe([&] { Controle().ObterRPS(faltando); }),
            QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(faltando));
  EXPECT_EQ(nfseteste::ErroDe([&] { Controle().ConciliarNFSe(faltando); }),
            QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(faltando));
  // A record line without its code stops the reading; nothing is stored.
  Escrever(QStringLiteral("curto.txt"), "A|1.0.0|PROT0001|2019-03-01|304|1\r\nR|304\r\n");
  EXPECT_TRUE(nfseteste::ErroDe([&] { Controle().ObterRPS(Pasta() + QStringLiteral("curto.txt")); })
                  .startsWith(QStringLiteral("TAutorizacao.LerArquivo\r")));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM rps WHERE numero = 304")), "0");
}

TEST_F(RetornoNfse, ConciliaSoOItemPendenteDaquelaRps) {
  Servico(1, "2019-03-01");
  Item(1, 1, 101);
  Item(1, 2, 102);
  Servico(2, "2019-03-02");
  Item(2, 1, 103, 10, "1", "10", ", numNfse", ", 900");
  Exec("UPDATE servicos SET statusRps = 'E'");
  Exec("COMMIT");
  const QString corpo = QStringLiteral("R|1.0.0|5001|3\r\n") + LinhaNfse(5001, 101) + QStringLiteral("\r\n") +
                        LinhaNfse(5002, 999) + QStringLiteral("\r\n") + LinhaNfse(5003, 103) + QStringLiteral("\r\n");
  Escrever(QStringLiteral("retorno.txt"), corpo.toUtf8());

  EXPECT_EQ(Controle().ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")), 1);
  Exec("ROLLBACK");
  EXPECT_EQ(Linhas(QStringLiteral(
                "SELECT CONCAT_WS(' ', idServico, idItem, IFNULL(numNfse, '-'), IFNULL(codVerNfse, '-'), vTotal, "
                "retencoesFederais, descCondicional, descIncondicional, outrasRetencoes, deducoes, bcISS, aliquotaISS, "
                "vISS) FROM servicos_itens ORDER BY idServico, idItem")),
            (QStringList{"1 1 5001 NF5001AB 95.00 2.50 1.00 1.50 0.50 0.25 98.50 2.00 1.97",
                         "1 2 - - 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00",
                         "2 1 900 - 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"}));
  EXPECT_EQ(Status(), (QStringList{"1R", "2E"}));
}

TEST_F(RetornoNfse, EmailInvalidoNadaEGravado) {
  Servico(1, "2019-03-01");
  Item(1, 1, 101);
  Item(1, 2, 102);
  Exec("UPDATE servicos SET statusRps = 'E'");
  Exec("COMMIT");
  const QString corpo = QStringLiteral("R|1.0.0|5001|2\r\n") + LinhaNfse(5001, 101) + QStringLiteral("\r\n") +
                        LinhaNfse(5002, 102, "jose.exemplo.com") + QStringLiteral("\r\n");
  Escrever(QStringLiteral("retorno.txt"), corpo.toUtf8());
  EXPECT_EQ(nfseteste::ErroDe([&] { Controle().ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")); }),
            "TRecebimento.LerArquivo\rE-mail inválido");
  Exec("COMMIT");
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE numNfse IS NOT NULL")), "0");
  EXPECT_EQ(Status(), (QStringList{"1E"}));
}

// A return file whose NFS-e lines are not the number its header gives (cut
// at a line end, or run on) is refused whole: nothing is reconciled.
TEST_F(RetornoNfse, LinhasDiferentesDoCabecalhoNadaEGravado) {
  Servico(1, "2019-03-01");
  Item(1, 1, 101);
  Item(1, 2, 102);
  Item(1, 3, 103);
  Exec("UPDATE servicos SET statusRps = 'E'");
  Exec("COMMIT");
  const QString duas = LinhaNfse(5001, 101) + QStringLiteral("\r\n") + LinhaNfse(5002, 102) + QStringLiteral("\r\n");
  struct Caso {
    const char* cabecalho;
    const char* contagem;
  } casos[] = {{"R|1.0.0|5001|3\r\n", "informa 3 NFS-e, mas o arquivo traz 2 linha(s)"},
               {"R|1.0.0|5001|1\r\n", "informa 1 NFS-e, mas o arquivo traz 2 linha(s)"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cabecalho);
    Escrever(QStringLiteral("retorno.txt"), (QLatin1String(c.cabecalho) + duas).toUtf8());
    const QString erro = nfseteste::ErroDe([&] { Controle().ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("TRecebimento.LerArquivo\r"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.contagem))) << erro.toStdString();
    Exec("COMMIT");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE numNfse IS NOT NULL")), "0");
    EXPECT_EQ(Status(), (QStringList{"1E"}));
  }
}

}  // namespace
