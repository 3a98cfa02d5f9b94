// Each sale in its own day and month: an NF-e, an NFC-e, a CF-e and a
// fiscal-printer coupon saved by the program's own movement of a sale (the
// business object the wiring installs, as the sale controller calls it) at
// 23:30 on a month's last day, and again at 00:30 on the next month's first,
// are each found in their own month's EFD, SINTEGRA, accounting export and
// PAF period file, and in no file of the other month.  The cases run on the
// test's explicit dates and on the clock as it stands (the suite under a
// shifted clock puts it on a month's last day at 23:30).

#include "app/ArquivosDoMesTeste.h"
#include "app/UInstalarPrograma.h"
#include "core/ULivrosEscritos.h"

#include "documents/uBloMovimentacao.h"
#include "ecf/paf/ECFRoteiroTeste.h"
#include "ecf/paf/PAFTeste.h"
#include "fiscalfiles/EFDTeste.h"
#include "sale/controller/uVendaServicos.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QDirIterator>

#include <memory>

namespace {

// What one month's files hold, line by line.
struct TArquivosDoMesDaVenda {
  QStringList efd, sintegra, contabil, pafEfd, pafSintegra;
  QString erros;  // what kept a file from being made
};

// One saved document and how each file names it.
struct TDocDoDia {
  QString descricao;
  QDateTime emissao, saida;  // as stored
  QString efd, sintegra, contabil;  // patterns of the lines that carry it; empty: that file has none
};

class DiaDaVenda : public efdteste::BancoEFD {
 protected:
  void SetUp() override {
    BancoEFD::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    Empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
    Empresa.CRT = 3;
    Empresa.Ambiente = 2;
    Empresa.Cidade = QStringLiteral("São Paulo");
    IdOperadorLogado = QStringLiteral("1");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"aidfs", "notas_referenciadas", "configuracoes"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO aidfs (especie, serie, aidf, numInicial, numFinal, ultimoNumero) VALUES "
         "('NFe', '1', 'NFE', 1, 999999, 0), ('NFCe', '2', 'NFCE', 1, 999999, 0), ('CFe', '1', 'CFE', 1, 999999, 0)");
    Exec("INSERT INTO aliquotas (codAliquota, descricao, codCfop) VALUES ('18.00', 'ICMS 18', '5102')");
    Produto(13, "PARAFUSO", "UN", "0.15");
    Exec("UPDATE produtos SET cstICMS = '000', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102', codAliquota = '18.00' WHERE idProduto = 13");
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO') "
         "ON DUPLICATE KEY UPDATE cidade = 'SAO PAULO'");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, tipo, codCidade, codPais, rgIe) VALUES "
         "(7, 'MERCADO BOM PRECO LTDA', '11.444.777/0001-61', 'J', '3550308', '1058', '110042490114')");
    Exec("INSERT INTO ecf (idEcf, numFabricacao, numECF, modelo) VALUES (1, 'BE0001', 1, 'MP4000')");
    cliente.ForceId(7);
    cliente.SetCpfcnpj(QStringLiteral("11.444.777/0001-61"));
    cliente.SetRazaosocial(QStringLiteral("MERCADO BOM PRECO LTDA"));
    cliente.SetTipo(QStringLiteral("J"));
    cliente.SetRgie(QStringLiteral("110042490114"));
    cliente.SetUf(QStringLiteral("SP"));
    cliente.SetCodcidade(QStringLiteral("3550308"));
    cliente.SetCidade(QStringLiteral("SAO PAULO"));
    cliente.SetCodpais(QStringLiteral("1058"));
    auto* l = new TItemVendaDto();
    l->IdItem = 1;
    l->IdProduto = 13;
    l->IdEstoque = 1;
    l->Nome = QStringLiteral("PARAFUSO");
    l->Un = QStringLiteral("UN");
    l->Tipo = QStringLiteral("P");
    l->Qtde = Currency(2);
    l->ValUn = Currency(5);
    venda.Itens.Add(l);

    // The station's signing key, where the PAF's fixture looks for it.
    testdata_ = qgetenv("TARV_TESTDATA");
    qputenv("TARV_TESTDATA", QByteArray(TARV_SOURCE_DIR "/ecf/paf/testdata"));
    estacao_ = std::make_unique<pafteste::TPastaEstacao>("[ECF]\nimpressora=0\n");
    qputenv("TARV_TESTDATA", testdata_);
    ECFAtual = std::make_unique<pafteste::TECFRoteiro>();
    TPAF::DefinirConexao(connection());
    ArqAuxAtual = std::make_unique<TArqAux>(estacao_->Pasta() + QStringLiteral("/"), 1234);
    ArqAuxAtual->NumeroLaudo = QStringLiteral("LAU0012024");
  }
  void TearDown() override {
    ECFAtual.reset();
    ArqAuxAtual.reset();
    TPAF::DefinirConexao(QSqlDatabase());
    estacao_.reset();
    IdOperadorLogado.clear();
    BancoEFD::TearDown();
  }

  // The movement of the sale as the sale controller saves it, on the clock
  // given (none: the clock as it stands); then what the controller and the
  // screen do once the document is out.  A CF-e carries the moment the SAT
  // gave in its answer (none: the SAT's clock is the station's).
  TDocDoDia Vender(TTipoNota tipo, const std::function<QDateTime()>& relogio, const QDateTime& doSAT = {}) {
    std::unique_ptr<IMovimentacaoBlo> blo = CriarMovimentacaoBlo(connection());
    auto* mov = dynamic_cast<TMovimentacaoBlo*>(blo.get());
    if (!mov) {
      ADD_FAILURE() << "the wiring installs no movement of a sale";
      return {};
    }
    if (relogio) mov->SetRelogio(relogio);
    venda.IdVenda = ++vendas_;
    venda.Cliente = tipo == TTipoNota::tnNFe ? &cliente : nullptr;
    TReturnBoolean r = mov->SetVenda(&venda, tipo);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    mov->SetModo(TModoMov::mmSaida);
    mov->SetFinNFe(1);
    TMovimentacao& m = mov->Registro();
    const bool cfe = tipo == TTipoNota::tnCFe;
    m.StMov = cfe ? QStringLiteral("E") : QStringLiteral("M");
    const int numero = 100 + vendas_;
    if (cfe) {
      if (doSAT.isValid()) {
        m.DtEmissao = doSAT.date();
        m.HrEmissao = doSAT.time();
      }
      // The SAT's number and key, of the month of the sale.
      m.NumFabricacao = QStringLiteral("230005678");
      m.NumNf = numero;
      m.ChaveNfe = QStringLiteral("35") + m.DtEmissao.toString(QStringLiteral("yyMM")) +
                   QStringLiteral("11222333000181") + QStringLiteral("59230005678") +
                   QString::number(numero).rightJustified(6, QLatin1Char('0')) + QStringLiteral("0000001");
    }
    r = mov->Gravar();
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    const std::int64_t id = m.IdMovimentacao;
    if (tipo == TTipoNota::tnNFe || tipo == TTipoNota::tnNFCe) mov->Finalizar(id);
    if (tipo == TTipoNota::tnCF) {
      mov->Finalizar(id, true, m.DtEmissao, m.HrEmissao, 1, QStringLiteral("BE0001"), numero, numero);
      // The printer's Z of that day.
      Exec(QStringLiteral("INSERT INTO reducoes (idEcf, numFabricacao, dtMovimento, CRO, CRZ, COO, GT, GTInicial) "
                          "VALUES (1, 'BE0001', '%1', 1, %2, %3, %4, %5)")
               .arg(m.DtEmissao.toString(Qt::ISODate))
               .arg(vendas_)
               .arg(numero + 1)
               .arg(10 * vendas_)
               .arg(10 * vendas_ - 10));
      Exec(QStringLiteral("INSERT INTO totalizadores (idReducao, codTotalizador, valor) VALUES (%1, '01T1800', 10)")
               .arg(Valor("SELECT MAX(idReducao) FROM reducoes")));
    }
    const QStringList guardado =
        Valor(QStringLiteral("SELECT CONCAT_WS('|', dtEmissao, hrEmissao, dtMovimentacao, hrMovimentacao, numNF, "
                             "COALESCE(chaveNFe, ''), serie, stMov) FROM movimentacao WHERE idMovimentacao = %1")
                  .arg(id))
            .split(QLatin1Char('|'));
    if (guardado.size() != 8) {
      ADD_FAILURE() << "movement " << id << " not stored";
      return {};
    }
    TDocDoDia d;
    d.emissao = QDateTime(QDate::fromString(guardado[0], Qt::ISODate), QTime::fromString(guardado[1], Qt::ISODate));
    d.saida = QDateTime(QDate::fromString(guardado[2], Qt::ISODate), QTime::fromString(guardado[3], Qt::ISODate));
    const QString chave = guardado[5];
    const QString dia = d.emissao.date().toString(QStringLiteral("ddMMyyyy"));
    const QString diaSintegra = d.emissao.date().toString(QStringLiteral("yyyyMMdd"));
    const QString coo = guardado[4];
    d.descricao = Codigo(tipo) + QStringLiteral(" ") + coo + QStringLiteral(" de ") +
                  d.emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    switch (tipo) {
      case TTipoNota::tnNFe:
        d.efd = QStringLiteral("^\\|C100\\|1\\|0\\|7\\|55\\|00\\|1\\|%1\\|%2\\|%3\\|%3\\|").arg(coo, chave, dia);
        d.sintegra = QStringLiteral("^50%1.{14}%2SP55%3%4").arg(QStringLiteral("11444777000161"), diaSintegra,
                                                                   QStringLiteral("1  "), coo.rightJustified(6, '0'));
        d.contabil = QStringLiteral("^NFM\\|.*\\|%1\\|").arg(chave);
        break;
      case TTipoNota::tnNFCe:
        d.efd = QStringLiteral("^\\|C100\\|1\\|0\\|\\|65\\|00\\|2\\|%1\\|%2\\|%3\\|").arg(coo, chave, dia);
        d.contabil = QStringLiteral("^NVC\\|.*\\|%1\\|").arg(chave);
        break;
      case TTipoNota::tnCFe:
        d.efd = QStringLiteral("^\\|C800\\|59\\|00\\|%1\\|%2\\|.*\\|%3\\|").arg(coo, dia, chave);
        d.contabil = QStringLiteral("^CPE\\|.*\\|%1\\|").arg(chave);
        break;
      default:
        d.efd = QStringLiteral("^\\|C460\\|2D\\|00\\|%1\\|%2\\|").arg(coo, dia);
        d.sintegra = QStringLiteral("^60D%1BE0001 ").arg(diaSintegra);
        d.contabil = QStringLiteral("^CCF\\|%1\\|").arg(coo);
        break;
    }
    return d;
  }

  // The month's files: the EFD, SINTEGRA, the accounting export's notes,
  // consumer notes, CF-e and coupons, and the PAF's period file.
  TArquivosDoMesDaVenda Arquivos(const QDate& inicio) {
    const arquivosdomesteste::TArquivosDoMes m = arquivosdomesteste::Arquivos(connection(), inicio, Pasta());
    TArquivosDoMesDaVenda a;
    a.efd = m.efd;
    a.sintegra = m.sintegra;
    a.contabil = m.contabil;
    a.erros = m.erros;
    const QDate fim = inicio.addMonths(1).addDays(-1);
    testsupport::DialogHook hook;
    try {
      TPAF::GerarTabVendasPeriodo(inicio, fim);
    } catch (const std::exception& e) {
      a.erros += MensagemDe(e);
    }
    for (QDirIterator it(estacao_->Relatorios(), {QStringLiteral("*LAU0012024_*.txt")}, QDir::Files); it.hasNext();) {
      const QString f = it.next();
      (QFileInfo(f).fileName().startsWith(QLatin1String("EFD_")) ? a.pafEfd : a.pafSintegra) = Ler(f);
      QFile::remove(f);
    }
    return a;
  }

  static QStringList Ler(const QString& arquivo) { return arquivosdomesteste::Ler(arquivo); }
  static int Conta(const QStringList& linhas, const QString& padrao) { return arquivosdomesteste::Conta(linhas, padrao); }

  // Every document in its month's files, once where the file lists it, and
  // in none of the other month's.
  void NoSeuMes(const std::vector<TDocDoDia>& docs, const QDate& mes, const TArquivosDoMesDaVenda& doMes,
                const TArquivosDoMesDaVenda& doOutro) {
    ASSERT_TRUE(doMes.erros.isEmpty()) << doMes.erros.toStdString();
    ASSERT_TRUE(doOutro.erros.isEmpty()) << doOutro.erros.toStdString();
    for (const TDocDoDia& d : docs) {
      if (d.emissao.date().month() != mes.month()) continue;
      const std::string q = d.descricao.toStdString();
      EXPECT_EQ(Conta(doMes.efd, d.efd), 1) << q << "\n" << efdteste::TextoEFD(doMes.efd);
      EXPECT_EQ(Conta(doMes.pafEfd, d.efd), 1) << q;
      EXPECT_EQ(Conta(doMes.contabil, d.contabil), 1) << q << "\n" << doMes.contabil.join('\n').toStdString();
      if (!d.sintegra.isEmpty()) {
        EXPECT_GE(Conta(doMes.sintegra, d.sintegra), 1) << q << "\n" << doMes.sintegra.join('\n').toStdString();
        EXPECT_GE(Conta(doMes.pafSintegra, d.sintegra), 1) << q;
      }
      for (const QStringList* l : {&doOutro.efd, &doOutro.pafEfd, &doOutro.contabil})
        EXPECT_EQ(Conta(*l, d.efd) + Conta(*l, d.contabil), 0) << q;
      for (const QStringList* l : {&doOutro.sintegra, &doOutro.pafSintegra}) EXPECT_EQ(Conta(*l, d.sintegra), 0) << q;
    }
  }

  // The four kinds sold at the same moment.
  std::vector<TDocDoDia> Vender(const std::function<QDateTime()>& relogio) {
    std::vector<TDocDoDia> docs;
    for (TTipoNota t : {TTipoNota::tnNFe, TTipoNota::tnNFCe, TTipoNota::tnCFe, TTipoNota::tnCF})
      docs.push_back(Vender(t, relogio));
    return docs;
  }

  // Each note's exit is on its day, at or after its emission; a coupon's and
  // a CF-e's are their emission.
  static void SaidaNoDia(const std::vector<TDocDoDia>& docs) {
    for (const TDocDoDia& d : docs) {
      EXPECT_EQ(d.saida.date().toString(Qt::ISODate).toStdString(), d.emissao.date().toString(Qt::ISODate).toStdString())
          << d.descricao.toStdString();
      EXPECT_GE(d.saida, d.emissao) << d.descricao.toStdString() << ": "
                                    << d.saida.toString(Qt::ISODate).toStdString();
    }
  }

  TPessoaDto cliente{QSqlDatabase()};
  TVendaDto venda;
  int vendas_ = 0;
  QTemporaryDir pasta_;
  QByteArray testdata_;
  QString Pasta() const { return pasta_.path(); }
  std::unique_ptr<pafteste::TPastaEstacao> estacao_;
};

TEST_F(DiaDaVenda, TheLastHalfHourOfAMonthAndOfAYearStaysInItsMonthsFiles) {
  struct Caso {
    QDateTime ultimo, primeiro;
  } const casos[] = {
      {QDateTime(QDate(2026, 11, 30), QTime(23, 30)), QDateTime(QDate(2026, 12, 1), QTime(0, 30))},
      {QDateTime(QDate(2026, 12, 31), QTime(23, 30)), QDateTime(QDate(2027, 1, 1), QTime(0, 30))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ultimo.toString(Qt::ISODate).toStdString());
    std::vector<TDocDoDia> docs = Vender([&c] { return c.ultimo; });
    for (TDocDoDia& d : Vender([&c] { return c.primeiro; })) docs.push_back(d);
    ASSERT_EQ(docs.size(), 8u);
    SaidaNoDia(docs);
    for (const TDocDoDia& d : docs) EXPECT_TRUE(d.emissao.isValid()) << d.descricao.toStdString();
    const QDate mes(c.ultimo.date().year(), c.ultimo.date().month(), 1);
    const QDate seguinte = mes.addMonths(1);
    const TArquivosDoMesDaVenda a = Arquivos(mes), b = Arquivos(seguinte);
    NoSeuMes(docs, mes, a, b);
    NoSeuMes(docs, seguinte, b, a);
  }
}

// A CF-e the SAT issued in a month's last seconds and stored once the clock
// has passed midnight is dated as the SAT issued it, and is in that month's
// files only.
TEST_F(DiaDaVenda, ACFeIssuedBeforeMidnightAndStoredAfterItIsInTheMonthTheSATGives) {
  struct Caso {
    QDateTime doSAT, gravado;
  } const casos[] = {
      {QDateTime(QDate(2026, 11, 30), QTime(23, 59, 58)), QDateTime(QDate(2026, 12, 1), QTime(0, 0, 2))},
      {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.doSAT.toString(Qt::ISODate).toStdString());
    const TDocDoDia d = Vender(TTipoNota::tnCFe, [&c] { return c.gravado; }, c.doSAT);
    EXPECT_EQ(d.emissao, c.doSAT);
    EXPECT_EQ(d.saida, c.doSAT);
    const QDate mes(c.doSAT.date().year(), c.doSAT.date().month(), 1);
    const TArquivosDoMesDaVenda a = Arquivos(mes), b = Arquivos(mes.addMonths(1));
    NoSeuMes({d}, mes, a, b);
  }
}

// The same CF-e stored after November's books were written: it is stored
// as the SAT dated it (it exists already), and the user is told which books
// lack it.
TEST_F(DiaDaVenda, ACFeOfAMonthWhoseBooksWereWrittenIsStoredAndTheBooksNamed) {
  LivrosEscritos::Registrar(connection(), LivrosEscritos::TLivro::SINTEGRA, QDate(2026, 11, 1), QDate(2026, 11, 30));
  testsupport::DialogHook hook;
  const QDateTime doSAT(QDate(2026, 11, 30), QTime(23, 59, 58));
  const TDocDoDia d = Vender(TTipoNota::tnCFe, [] { return QDateTime(QDate(2026, 12, 1), QTime(0, 0, 2)); }, doSAT);
  EXPECT_EQ(d.emissao, doSAT);
  EXPECT_EQ(hook.texts(), QStringList{"O documento CFe 101 é de 30/11/2026, e estes livros desse mês já foram gerados: "
                                      "SINTEGRA de 11/2026.\rGere-os de novo para que tragam este documento."});
  // Cancelled at the SAT afterwards: stored as cancelled, the books named.
  hook.clear();
  const QString chave = Valor("SELECT chaveNFe FROM movimentacao WHERE tpNota = 'CFe'");
  const TReturnInt64 r = CriarMovimentacaoBlo(connection())->Cancelar(chave, 0, QString());
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(Valor("SELECT stMov FROM movimentacao WHERE tpNota = 'CFe'"), "C");
  EXPECT_EQ(hook.texts(), QStringList{"O documento CFe 101 é de 30/11/2026, e estes livros desse mês já foram gerados: "
                                      "SINTEGRA de 11/2026.\rGere-os de novo para que tragam o seu cancelamento."});
}

// On the clock as it stands: run by the suite under a shifted clock at a
// month's last day at 23:30, the sale is that day's and month's.
TEST_F(DiaDaVenda, ASaleNowIsInTheMonthOfItsDay) {
  const std::vector<TDocDoDia> docs = Vender(nullptr);
  ASSERT_EQ(docs.size(), 4u);
  SaidaNoDia(docs);
  const QDate dia = docs[0].emissao.date();
  const QDate mes(dia.year(), dia.month(), 1);
  // A sale begun in a day's last second may be finished in the next: each
  // document is checked in the month of its own emission.
  const TArquivosDoMesDaVenda a = Arquivos(mes), b = Arquivos(mes.addMonths(1));
  NoSeuMes(docs, mes, a, b);
}

}  // namespace
