// The files that come back from the municipality: the authorisation file
// stored in table rps (whatever its encoding, new numbers only, a header of
// the wrong size only warned about) and the return file reconciled onto the
// service items, nothing stored when a line breaks the rules.

#include "documents/nfse/NfseTeste.h"
#include "documents/nfse/UControleNfse.h"
#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"
#include "core/UGetSerial.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

class RetornoNfse : public nfseteste::BancoNfse {
 protected:
  TControleNfse Controle() {
    TControleNfse c(connection());
    c.SetPrestador(Prestador);
    return c;
  }
  // What the error log holds today.
  static QString LogErro() {
    QFile f(ArquivoDeLogErro());
    return f.open(QIODevice::ReadOnly) ? AnsiParaTexto(f.readAll()) : QString();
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
  // The clerk reads what is wrong; the routine is named in the error log alone.
  const QString curto = nfseteste::ErroDe([&] { Controle().ObterRPS(Pasta() + QStringLiteral("curto.txt")); });
  EXPECT_FALSE(curto.isEmpty());
  EXPECT_FALSE(curto.contains(QLatin1String("TAutorizacao"))) << curto.toStdString();
  EXPECT_TRUE(LogErro().contains(QStringLiteral("TAutorizacao.LerArquivo: ") + curto));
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
            "E-mail inválido");
  EXPECT_TRUE(LogErro().contains(QStringLiteral("TRecebimento.LerArquivo: E-mail inválido")));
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
    EXPECT_TRUE(erro.startsWith(QStringLiteral("O cabeçalho do arquivo de retorno"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.contagem))) << erro.toStdString();
    Exec("COMMIT");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE numNfse IS NOT NULL")), "0");
    EXPECT_EQ(Status(), (QStringList{"1E"}));
  }
}

// Blank lines after the last NFS-e (an editor's, a download's) are not
// lines of the file: the header's count still holds.
TEST_F(RetornoNfse, LinhasEmBrancoNoFimNaoContam) {
  Servico(1, "2019-03-01");
  Item(1, 1, 101);
  Exec("UPDATE servicos SET statusRps = 'E'");
  Exec("COMMIT");
  for (const char* fim : {"\r\n", "\r\n\r\n\r\n", "\n\n", "\r\n  \r\n\t\r\n", ""}) {
    SCOPED_TRACE(QByteArray(fim).toHex().toStdString());
    Exec("UPDATE servicos_itens SET numNfse = NULL, codVerNfse = NULL");
    Exec("UPDATE servicos SET statusRps = 'E'");
    Exec("COMMIT");
    Escrever(QStringLiteral("retorno.txt"),
             (QStringLiteral("R|1.0.0|5001|1\r\n") + LinhaNfse(5001, 101) + QLatin1String(fim)).toUtf8());
    EXPECT_EQ(Controle().ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")), 1);
    Exec("ROLLBACK");
    EXPECT_EQ(Status(), (QStringList{"1R"}));
  }
  // A blank line between two NFS-e is still a line of the file.
  Exec("UPDATE servicos_itens SET numNfse = NULL");
  Item(1, 2, 102);
  Exec("UPDATE servicos SET statusRps = 'E'");
  Exec("COMMIT");
  Escrever(QStringLiteral("retorno.txt"), (QStringLiteral("R|1.0.0|5001|2\r\n") + LinhaNfse(5001, 101) +
                                           QStringLiteral("\r\n\r\n") + LinhaNfse(5002, 102) + QStringLiteral("\r\n"))
                                              .toUtf8());
  EXPECT_FALSE(nfseteste::ErroDe([&] { Controle().ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")); }).isEmpty());
}

// A service cancelled here after its RPS went out gets its NFS-e number on
// its line, but never reads as authorised: it stays cancelled, and the clerk
// is told the NFS-e is still valid at the municipality.
TEST_F(RetornoNfse, ServicoCanceladoDepoisDoEnvioNaoViraRecebido) {
  Servico(1, "2019-03-01");  // sent, then cancelled
  Item(1, 1, 101);
  Servico(2, "2019-03-01");  // went out as a cancelled RPS
  Item(2, 1, 102);
  Servico(3, "2019-03-01");  // sent, one line cancelled here afterwards
  Item(3, 1, 103);
  Item(3, 2, 104);
  Servico(4, "2019-03-01");  // sent and kept
  Item(4, 1, 105);
  Exec("UPDATE servicos SET statusRps = 'E'");
  Exec("UPDATE servicos SET cancelado = 'S' WHERE idServico = 1");
  Exec("UPDATE servicos SET statusRps = 'C', cancelado = 'S' WHERE idServico = 2");
  Exec("UPDATE servicos_itens SET cancelado = 'S' WHERE idServico = 3 AND idItem = 2");
  Exec("COMMIT");
  QString corpo = QStringLiteral("R|1.0.0|6001|5\r\n");
  for (int i = 0; i < 5; ++i) corpo += LinhaNfse(6001 + i, 101 + i) + QStringLiteral("\r\n");
  Escrever(QStringLiteral("retorno.txt"), corpo.toUtf8());
  TControleNfse c = Controle();
  EXPECT_EQ(c.ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")), 5);
  Exec("ROLLBACK");
  EXPECT_EQ(Status(), (QStringList{"1E", "2C", "3R", "4R"}));
  EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT(idServico, '/', idItem, ' ', IFNULL(numNfse, '-')) FROM servicos_itens "
                                  "ORDER BY idServico, idItem")),
            (QStringList{"1/1 6001", "2/1 6002", "3/1 6003", "3/2 6004", "4/1 6005"}));
  const QString aviso = c.AvisoConciliacao();
  EXPECT_TRUE(aviso.contains(QStringLiteral("NFS-e 6001 (RPS 101) do serviço 1, que foi cancelado"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("NFS-e 6002 (RPS 102) do serviço 2, que foi cancelado"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("NFS-e 6004 (RPS 104) do serviço 3, que foi cancelado"))) << aviso.toStdString();
  EXPECT_FALSE(aviso.contains(QStringLiteral("6005"))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("\"NFS-e a cancelar\""))) << aviso.toStdString();
  // A return with nothing of a cancelled service tells nothing.
  Exec("UPDATE servicos_itens SET numNfse = NULL WHERE idServico = 4");
  Exec("UPDATE servicos SET statusRps = 'E' WHERE idServico = 4");
  Exec("COMMIT");
  Escrever(QStringLiteral("so4.txt"), (QStringLiteral("R|1.0.0|7001|1\r\n") + LinhaNfse(7001, 105)).toUtf8());
  EXPECT_EQ(c.ConciliarNFSe(Pasta() + QStringLiteral("so4.txt")), 1);
  EXPECT_TRUE(c.AvisoConciliacao().isEmpty());
}

}  // namespace
