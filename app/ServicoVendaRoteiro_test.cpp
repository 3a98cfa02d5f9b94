// A counter sale with a service line, wired as the program wires itself
// (InstalarPrograma): finished without a fiscal document it leaves its
// movement for the goods and its service order for the service, with the
// customer's address and the line's ISS, PIS and COFINS; cancelled, the
// order is "C" and its accounts with it.  The orders of three sales then go
// to the municipality as the NFS-e exchange does it: the authorisation file,
// the RPS numbers handed in order, the batch file, the return file; a
// numbered order cancelled before its batch goes in the next one as a
// cancelled RPS, and a return file shorter than its header is refused.  The
// stand-in is the municipality's side only: the files the test writes and
// reads in a folder of its own.

#include "app/UInstalarPrograma.h"
#include "documents/nfse/UControleNfse.h"
#include "sale/controller/VendaControllerTeste.h"
#include "testsupport/Valores.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

using testsupport::C;

class RoteiroServicoVenda : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos", "rps", "cidades"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    // The program's own builders of the movement and of the service order.
    InstalarPrograma();
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Exec("UPDATE pessoas SET codCidade = '4106902', bairro = 'CENTRO', logradouro = 'RUA A', numero = '10', "
         "cep = '80010-000' WHERE idPessoa = 20");
    // Labour: 9 with PIS and COFINS on a base, 8 monophasic ("04": rate and value, no base).
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, codServico, idCnae, "
         "pSN, cstPIS, pPIS, cstCOFINS, pCOFINS) VALUES "
         "(9, 2, 'INSTALACAO', 150, 'T', 'A', '1401', 9511800, 5, '01', 1.65, '01', 7.6), "
         "(8, 2, 'MAO DE OBRA', 80, 'T', 'A', '1402', 9511800, 2, '04', 1.65, '04', 7.6)");
    // The goods as the product screen keeps them for a movement.
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53' WHERE idProduto = 1");
    venda = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    venda->NewVenda();
    pagamentos = std::make_unique<TListaFormaPgto>();
  }
  void TearDown() override {
    venda.reset();
    VendaBanco::TearDown();
  }
  void Linha(std::int64_t produto, const char* tipo, const char* valUn) {
    auto* i = new TItemVendaDto();
    i->IdProduto = produto;
    i->IdEstoque = 1;
    i->Nome = QStringLiteral("ITEM");
    i->Un = QStringLiteral("UN");
    i->Tipo = QString::fromLatin1(tipo);
    i->ValUn = C(valUn);
    i->Qtde = C("1");
    venda->AddItem(i);
  }
  void Pagar(const char* valor, const char* cod = "CR") {
    pagamentos->Add(vendacontroleteste::NovaForma(cod, cod, 5, TTipoFormaPgto::tfpParcela, valor, 1,
                                                  QDate::currentDate().addDays(30)));
    venda->SetPagamento(pagamentos.get());
  }

  // A new counter sale to the customer of service (and goods) lines at one
  // unit each, paid in one instalment and finished without a fiscal
  // document; its service order's id.
  std::int32_t Vender(std::initializer_list<std::pair<std::int64_t, const char*>> linhas) {
    venda = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    venda->NewVenda();
    pagamentos = std::make_unique<TListaFormaPgto>();
    venda->SetCliente(20);
    Currency total;
    for (const auto& [produto, valUn] : linhas) {
      Linha(produto, produto == 1 ? "P" : "S", valUn);
      total += C(valUn);
    }
    Pagar(total.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1().constData());
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    return venda->GetIdServico();
  }
  TControleNfse Controle() {
    TEmpresa prestador;
    prestador.CodCidade = QStringLiteral("4106902");
    prestador.Logradouro = QStringLiteral("Rua do Prestador, 100");
    prestador.CRT = 1;
    prestador.TributacaoIss = 7;
    TControleNfse c(connection());
    c.SetPrestador(prestador);
    return c;
  }
  QString Pasta() const { return pasta.path() + QLatin1Char('/'); }
  void Escrever(const QString& nome, const QByteArray& bytes) {
    QFile f(Pasta() + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Conteudo(const QString& nome) const {
    QFile f(Pasta() + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Lotes() const { return QDir(pasta.path()).entryList({QStringLiteral("RPS_*")}, QDir::Files, QDir::Name); }
  // The verification code the municipality gave with the number.
  static QString Codigo(int rps) { return QStringLiteral("VR%1").arg(rps, 6, 10, QLatin1Char('0')); }
  // An NFS-e line of the return file for the RPS, as the municipality writes it.
  static QString LinhaRetorno(int nfse, int rps, const char* valor) {
    return QStringLiteral("N|%1|1|NF%1XY|%2|%3|%4|11144477735|CLIENTE FIEL||RUA A|10||CENTRO|80010000|4106902|41||"
                          "|9511800|1401|1|%5|%5|SERVICO|Rua do Prestador, 100|4106902|41|0.00|0.00|0.00|0.00|0.00|"
                          "0.00|0.00|0.00|2|%5|1|2|1|0.00|%5|5.00|0.00||1||")
        .arg(nfse)
        .arg(rps)
        .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
             QDate::currentDate().toString(QStringLiteral("MM/yyyy")), QLatin1String(valor));
  }
  QStringList Numeros() {
    return Tabela("SELECT i.idServico, i.idItem, i.numRps, i.codVerRps, s.statusRps, s.cancelado, i.numNfse "
                  "FROM servicos_itens AS i JOIN servicos AS s ON s.idServico = i.idServico "
                  "ORDER BY i.idServico, i.idItem");
  }

  std::unique_ptr<TVenda> venda;
  std::unique_ptr<TListaFormaPgto> pagamentos;
  QTemporaryDir pasta;
};

TEST_F(RoteiroServicoVenda, TheServiceLineLeavesItsOrderAndCancellingTheSaleCancelsIt) {
  venda->SetCliente(20);
  Linha(1, "P", "10");
  Linha(9, "S", "150");
  Pagar("160");
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  const QString idVenda = QString::number(venda->GetDados()->IdVenda);
  const std::int32_t idServico = venda->GetIdServico();
  ASSERT_GT(idServico, 0);
  EXPECT_GT(venda->GetIdMovimentacao(), 0);
  const QString s = QString::number(idServico);
  EXPECT_EQ(Tabela("SELECT idServico, idVenda, idPessoa, statusRps, modoServ, codcidade, bairro, logradouro, numero, "
                   "vTotal, cancelado FROM servicos"),
            QStringList{s + " | " + idVenda + " | 20 | A | S | 4106902 | CENTRO | RUA A | 10 | 150.00 | N"});
  EXPECT_EQ(Tabela("SELECT idItem, idProduto, vSubTotal, bcISS, aliquotaISS, vISS, cstPIS, bcPIS, vPIS, vCOFINS "
                   "FROM servicos_itens"),
            QStringList{"2 | 9 | 150.00 | 150.00 | 5.00 | 7.50 | 01 | 150.00 | 2.48 | 11.40"});
  // The goods went on the movement, and the accounts ride on it.
  EXPECT_EQ(Tabela("SELECT DISTINCT tpOrigem FROM contas"), QStringList{"MOV"});

  venda->CancelarVenda();
  EXPECT_EQ(Tabela("SELECT statusRps FROM servicos"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT DISTINCT status FROM contas"), QStringList{"C"});
}

TEST_F(RoteiroServicoVenda, AServiceAloneCarriesTheAccountsAndCancellingCancelsThem) {
  venda->SetCliente(20);
  Linha(9, "S", "150");
  Pagar("150");
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(venda->GetIdMovimentacao(), 0);
  const QString s = QString::number(venda->GetIdServico());
  EXPECT_EQ(Tabela("SELECT tpOrigem, idOrigem, status FROM contas"), QStringList{"SER | " + s + " | A"});
  venda->CancelarVenda();
  EXPECT_EQ(Tabela("SELECT statusRps FROM servicos"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT tpOrigem, status FROM contas"), QStringList{"SER | C"});
}

// Three counter sales, ten authorised numbers: every service line numbered
// in order, written once in the batch, authorised by the return file.
TEST_F(RoteiroServicoVenda, CounterServicesAreNumberedSentAndAuthorised) {
  ASSERT_TRUE(pasta.isValid());
  const std::int32_t s1 = Vender({{1, "10"}, {9, "150"}, {8, "80"}});
  const std::int32_t s2 = Vender({{9, "150"}});
  const std::int32_t s3 = Vender({{8, "80"}});
  ASSERT_TRUE(s1 > 0 && s2 > s1 && s3 > s2);
  // The order of the part and two labour lines: the labour only, no number yet.
  EXPECT_EQ(Tabela(QStringLiteral("SELECT vTotal, statusRps FROM servicos WHERE idServico = %1").arg(s1)),
            QStringList{"230.00 | A"});
  EXPECT_EQ(Tabela(QStringLiteral("SELECT idItem, bcPIS, vPIS, bcCOFINS, vCOFINS, bcISS, vISS, numRps, codVerRps, "
                                  "numNfse, codVerNfse FROM servicos_itens WHERE idServico = %1 ORDER BY idItem")
                       .arg(s1)),
            (QStringList{"2 | 150.00 | 2.48 | 150.00 | 11.40 | 150.00 | 7.50 | NULL | NULL | NULL | NULL",
                         "3 | 0.00 | 1.32 | 0.00 | 6.08 | 80.00 | 1.60 | NULL | NULL | NULL | NULL"}));

  QByteArray autorizacao = "A|1.0.0|PROT0001|2026-01-05|101|10\r\n";
  for (int n = 101; n <= 110; ++n) autorizacao += QStringLiteral("R|%1|%2\r\n").arg(n).arg(Codigo(n)).toUtf8();
  Escrever(QStringLiteral("autorizacao.txt"), autorizacao);
  EXPECT_EQ(Controle().ObterRPS(Pasta() + QStringLiteral("autorizacao.txt")), 10);

  EXPECT_TRUE(Controle().AtribuirRPS(QString()));
  const QString a = QString::number(s1), b = QString::number(s2), c = QString::number(s3);
  EXPECT_EQ(Numeros(), (QStringList{a + " | 2 | 101 | VR000101 | A | N | NULL", a + " | 3 | 102 | VR000102 | A | N | NULL",
                                    b + " | 1 | 103 | VR000103 | A | N | NULL", c + " | 1 | 104 | VR000104 | A | N | NULL"}));

  EXPECT_EQ(Controle().EnviarLoteRPS(Pasta()), 4);
  ASSERT_EQ(Lotes(), QStringList{QStringLiteral("RPS_de_0000101_a_0000104.txt")});
  const QString dia = Tabela(QStringLiteral("SELECT CAST(dtEmissao AS CHAR) FROM servicos WHERE idServico = %1").arg(s1)).value(0);
  const auto linha = [&dia](int rps, const char* resto) {
    return QStringLiteral("N|%1|%2|%3|11144477735|CLIENTE FIEL||RUA A|10||CENTRO|80010000|4106902|41|||9511800|")
               .arg(rps)
               .arg(Codigo(rps), dia) +
           QLatin1String(resto) + QStringLiteral("\r\n");
  };
  const QString esperado =
      QStringLiteral("\uFEFFA|1.0.0|%1|%1|4|P\r\n").arg(dia) +
      linha(101, "1401|1|150.00|INSTALACAO|Rua do Prestador, 100|4106902|41|2.48|11.40|0.00|0.00|0.00|0.00|0.00|0.00|"
                 "0.00|2|1|2|1|2|5.00|") +
      linha(102, "1402|1|80.00|MAO DE OBRA|Rua do Prestador, 100|4106902|41|1.32|6.08|0.00|0.00|0.00|0.00|0.00|0.00|"
                 "0.00|2|1|2|1|2|2.00|") +
      linha(103, "1401|1|150.00|INSTALACAO|Rua do Prestador, 100|4106902|41|2.48|11.40|0.00|0.00|0.00|0.00|0.00|0.00|"
                 "0.00|2|1|2|1|2|5.00|") +
      linha(104, "1402|1|80.00|MAO DE OBRA|Rua do Prestador, 100|4106902|41|1.32|6.08|0.00|0.00|0.00|0.00|0.00|0.00|"
                 "0.00|2|1|2|1|2|2.00|");
  EXPECT_EQ(Conteudo(QStringLiteral("RPS_de_0000101_a_0000104.txt")), esperado.toUtf8());
  // Once: a second run finds nothing waiting and writes nothing.
  EXPECT_EQ(Controle().EnviarLoteRPS(Pasta()), 0);
  EXPECT_EQ(Lotes().size(), 1);

  Escrever(QStringLiteral("retorno.txt"), (QStringLiteral("R|1.0.0|5001|4\r\n") + LinhaRetorno(5001, 101, "150.00") +
                                           QStringLiteral("\r\n") + LinhaRetorno(5002, 102, "80.00") +
                                           QStringLiteral("\r\n") + LinhaRetorno(5003, 103, "150.00") +
                                           QStringLiteral("\r\n") + LinhaRetorno(5004, 104, "80.00") +
                                           QStringLiteral("\r\n"))
                                              .toUtf8());
  EXPECT_EQ(Controle().ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")), 4);
  EXPECT_EQ(Numeros(), (QStringList{a + " | 2 | 101 | VR000101 | R | N | 5001", a + " | 3 | 102 | VR000102 | R | N | 5002",
                                    b + " | 1 | 103 | VR000103 | R | N | 5003", c + " | 1 | 104 | VR000104 | R | N | 5004"}));
  EXPECT_EQ(Controle().ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")), 0);
  EXPECT_EQ(Tabela("SELECT GROUP_CONCAT(numero, disponivel ORDER BY numero SEPARATOR ' ') FROM rps"),
            QStringList{"101N 102N 103N 104N 105S 106S 107S 108S 109S 110S"});
}

// A sale cancelled after its lines were numbered: the numbers go in the next
// batch as cancelled RPS, beside the next sale's, so the municipality sees
// every number in order.  A return file one line short of its header is
// refused whole.
TEST_F(RoteiroServicoVenda, ANumberedOrderCancelledBeforeItsBatchGoesAsCancelled) {
  ASSERT_TRUE(pasta.isValid());
  QByteArray autorizacao = "A|1.0.0|PROT0002|2026-01-05|201|3\r\n";
  for (int n = 201; n <= 203; ++n) autorizacao += QStringLiteral("R|%1|%2\r\n").arg(n).arg(Codigo(n)).toUtf8();
  Escrever(QStringLiteral("autorizacao.txt"), autorizacao);
  EXPECT_EQ(Controle().ObterRPS(Pasta() + QStringLiteral("autorizacao.txt")), 3);

  const std::int32_t cancelada = Vender({{9, "150"}, {8, "80"}});
  EXPECT_TRUE(Controle().AtribuirRPS(QString()));
  venda->CancelarVenda();
  Exec("COMMIT");
  const std::int32_t seguinte = Vender({{9, "150"}});
  EXPECT_TRUE(Controle().AtribuirRPS(QString()));
  const QString a = QString::number(cancelada), b = QString::number(seguinte);
  EXPECT_EQ(Numeros(), (QStringList{a + " | 1 | 201 | VR000201 | A | S | NULL", a + " | 2 | 202 | VR000202 | A | S | NULL",
                                    b + " | 1 | 203 | VR000203 | A | N | NULL"}));

  EXPECT_EQ(Controle().EnviarLoteRPS(Pasta()), 3);
  ASSERT_EQ(Lotes(), QStringList{QStringLiteral("RPS_de_0000201_a_0000203.txt")});
  const QList<QByteArray> linhas = Conteudo(QStringLiteral("RPS_de_0000201_a_0000203.txt")).split('\n');
  ASSERT_EQ(linhas.size(), 5);
  const QByteArray dia =
      Tabela(QStringLiteral("SELECT CAST(dtEmissao AS CHAR) FROM servicos WHERE idServico = %1").arg(cancelada))
          .value(0)
          .toLatin1();
  EXPECT_EQ(linhas[1], "C|201|VR000201|" + dia + "|Venda cancelada\r");
  EXPECT_EQ(linhas[2], "C|202|VR000202|" + dia + "|Venda cancelada\r");
  EXPECT_TRUE(linhas[3].startsWith("N|203|VR000203|" + dia + "|11144477735|")) << linhas[3].toStdString();
  EXPECT_EQ(linhas[4], "");
  // Reported: the cancelled order is done ("C"), the other waits for its NFS-e.
  EXPECT_EQ(Tabela("SELECT statusRps FROM servicos ORDER BY idServico"), (QStringList{"C", "E"}));

  // Two NFS-e announced, one line: refused, nothing stored.
  Escrever(QStringLiteral("curto.txt"),
           (QStringLiteral("R|1.0.0|6001|2\r\n") + LinhaRetorno(6001, 203, "150.00") + QStringLiteral("\r\n")).toUtf8());
  QString erro;
  try {
    Controle().ConciliarNFSe(Pasta() + QStringLiteral("curto.txt"));
  } catch (const std::exception& e) {
    erro = MensagemDe(e);
  }
  EXPECT_TRUE(erro.contains(QStringLiteral("informa 2 NFS-e, mas o arquivo traz 1 linha(s)"))) << erro.toStdString();
  Exec("COMMIT");
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM servicos_itens WHERE numNfse IS NOT NULL"), QStringList{"0"});
  EXPECT_EQ(Tabela("SELECT statusRps FROM servicos ORDER BY idServico"), (QStringList{"C", "E"}));
}

// A sale cancelled after its batch went out: its NFS-e is issued by the
// municipality, which the batch cannot cancel.  The cancel says so and
// keeps the order sent, flagged cancelled; the return then stores the
// NFS-e number on its line without making it authorised and tells the
// clerk to cancel it at the municipality; the list shows it meanwhile.
TEST_F(RoteiroServicoVenda, ASaleCancelledAfterItsBatchWentOutIsNeverAuthorisedByTheReturn) {
  ASSERT_TRUE(pasta.isValid());
  QByteArray autorizacao = "A|1.0.0|PROT0003|2026-01-05|301|3\r\n";
  for (int n = 301; n <= 303; ++n) autorizacao += QStringLiteral("R|%1|%2\r\n").arg(n).arg(Codigo(n)).toUtf8();
  Escrever(QStringLiteral("autorizacao.txt"), autorizacao);
  EXPECT_EQ(Controle().ObterRPS(Pasta() + QStringLiteral("autorizacao.txt")), 3);
  const std::int32_t mantida = Vender({{9, "150"}});
  const std::int32_t cancelada = Vender({{9, "150"}, {8, "80"}});
  TVenda* cancelar = venda.get();
  EXPECT_TRUE(Controle().AtribuirRPS(QString()));
  EXPECT_EQ(Controle().EnviarLoteRPS(Pasta()), 3);

  cancelar->CancelarVenda();
  Exec("COMMIT");
  const QString a = QString::number(cancelada), b = QString::number(mantida);
  EXPECT_EQ(cancelar->AvisoCancelamento(),
            QStringLiteral("O serviço %1 já teve o RPS 302, 303 enviado à prefeitura: a NFS-e dele continua válida e "
                           "deve ser cancelada na prefeitura (o lote de RPS não cancela NFS-e emitida). O serviço "
                           "ficou cancelado aqui e aparece na lista de serviços em \"NFS-e a cancelar\" até ser "
                           "cancelado lá.")
                .arg(a));
  EXPECT_EQ(Tabela("SELECT statusRps, cancelado FROM servicos ORDER BY idServico"), (QStringList{"E | N", "E | S"}));
  // Nothing goes in a later batch: the municipality's NFS-e stands.
  EXPECT_EQ(Controle().EnviarLoteRPS(Pasta()), 0);

  Escrever(QStringLiteral("retorno.txt"), (QStringLiteral("R|1.0.0|7001|3\r\n") + LinhaRetorno(7001, 301, "150.00") +
                                           QStringLiteral("\r\n") + LinhaRetorno(7002, 302, "80.00") +
                                           QStringLiteral("\r\n") + LinhaRetorno(7003, 303, "150.00") +
                                           QStringLiteral("\r\n\r\n"))
                                              .toUtf8());
  TControleNfse controle = Controle();
  EXPECT_EQ(controle.ConciliarNFSe(Pasta() + QStringLiteral("retorno.txt")), 3);
  EXPECT_EQ(Numeros(), (QStringList{b + " | 1 | 301 | VR000301 | R | N | 7001", a + " | 1 | 302 | VR000302 | E | S | 7002",
                                    a + " | 2 | 303 | VR000303 | E | S | 7003"}));
  const QString aviso = controle.AvisoConciliacao();
  EXPECT_TRUE(aviso.contains(QStringLiteral("NFS-e 7002 (RPS 302) do serviço %1, que foi cancelado").arg(a))) << aviso.toStdString();
  EXPECT_TRUE(aviso.contains(QStringLiteral("NFS-e 7003 (RPS 303)"))) << aviso.toStdString();
  EXPECT_FALSE(aviso.contains(QStringLiteral("7001"))) << aviso.toStdString();
  // Cancelling it again tells nothing new.
  cancelar->CancelarVenda();
  EXPECT_TRUE(cancelar->AvisoCancelamento().isEmpty());
}

}  // namespace
