// Finishing a counter sale and the screen's other commands over the real
// schema, with stand-ins behind the fiscal services: a SAT that authorises
// (6000 with number and key), rejects, or cancels (7000); an NFC-e emitter
// that authorises, rejects or reports a duplicate; a fiscal printer and PAF
// that play the coupon, the X and Z readings and the cancel; the CF-e files
// in a temporary folder set as DiretorioXML.  The payment form is run and
// paid at once in cash.
#include "sale/screen/VendaBalcaoFinalizarTeste.h"

#include "core/UGetSerial.h"
#include "finance/accounts/UFinanceiro.h"
#include "testsupport/TestDatabase.h"

namespace {

using formsteste::QuandoModal;
using vendabalcaoteste::FinalizarBalcao;
using vendabalcaoteste::kChave;
using vendabalcaoteste::TEmissorTeste;
using vendabalcaoteste::TMovimentacaoFalha;

TEST_F(FinalizarBalcao, ANonFiscalSaleIsStoredPrintedAndTheScreenCleared) {
  // The user is linked to a seller; the sale was parked before.
  Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'VENDAS')");
  Exec("UPDATE pessoas SET tpVendedor = 'S' WHERE idPessoa = 30");
  Exec("INSERT INTO setores_por_operador (idOperador, idSetor, idPessoa) VALUES (1, 1, 30)");
  Itens(3);
  Tela().Venda()->GetDados()->Tipo = QStringLiteral("ESP");
  formsteste::Retrato(&Tela(), QStringLiteral("balcao-venda"));
  F6();
  EXPECT_EQ(pagamentos, 1) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT tipo, status, idVendedor, vTotal FROM vendas"), "NOR | F | 30 | 30.000");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM itens_vendas"), "3");
  EXPECT_EQ(Um("SELECT tpNota, stMov FROM movimentacao"), "VB | E");
  EXPECT_EQ(impressora.Impressos.size(), 1u);
  EXPECT_TRUE(Tela().Itens().empty());
  EXPECT_EQ(Tela().lblTotal->text(), "0,00");
  EXPECT_EQ(sat->Enviadas, 0);
  // Committed: another session sees it.
  connection().rollback();
  EXPECT_EQ(Um("SELECT status FROM vendas"), "F");
}

TEST_F(FinalizarBalcao, TheLegalLimitsOfNFCeAndCFe) {
  struct {
    const char* nfce;
    QByteArray ini;
    const char* valor;
    bool passa;
    const char* inicio;
  } casos[] = {
      {"True", "", "10000", true, ""},
      {"True", "", "10000.01", false, "Segundo a Nota Técnica  (NT 2013.005, pág 93)"},
      {"False", "[sat]\nSat_EquipamentoSAT=1\n", "10000", false, "A Secretária  da Fazenda  definiu"},
      {"False", "[sat]\nSat_EquipamentoSAT=1\n", "9999.99", true, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " " + c.nfce + " " + c.ini.toStdString());
    Config("NFCE", "ATIVADO", c.nfce);
    Estacao(c.ini);
    hook.clear();
    pagamentos = 0;
    Itens(1, c.valor);
    F6();
    EXPECT_EQ(pagamentos, c.passa ? 1 : 0) << Textos().toStdString();
    if (!c.passa) {
      ASSERT_EQ(hook.texts().size(), 1);
      EXPECT_TRUE(hook.texts()[0].startsWith(QString::fromUtf8(c.inicio))) << Textos().toStdString();
      EXPECT_EQ(Tela().Itens().size(), 1u);
    } else {
      EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
    }
  }
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas WHERE status = 'F'"), "2");
}

TEST_F(FinalizarBalcao, TypedCustomerData) {
  Itens(1);
  Tela().BloquearCampos(false, false);
  Tela().edtNome->setText(QStringLiteral("JOSE DA SILVA"));
  Tela().edtCpfCnpj->setText(QStringLiteral("11144477736"));
  F6();
  EXPECT_EQ(hook.texts(), QStringList{"CPF/CNPJ Inválido."});
  EXPECT_EQ(pagamentos, 0);
  // A picked city asks for the address.
  hook.clear();
  Tela().edtCpfCnpj->setText(QStringLiteral("111.444.777-35"));
  Tela().Venda()->GetDados()->Cliente->SetCodcidade(QStringLiteral("3550308"));
  Tela().edtBairro->setText(QStringLiteral("C"));
  F6();
  EXPECT_EQ(hook.texts(), QStringList{"Informe o bairro."});
  hook.clear();
  Tela().edtBairro->setText(QStringLiteral("CENTRO"));
  Tela().edtLogradouro->setText(QStringLiteral("RUA A"));
  Tela().edtNumero->setText(QStringLiteral("5"));
  F6();
  EXPECT_EQ(pagamentos, 1) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT razaoSocial, cpfCnpj FROM vendas"), "JOSE DA SILVA | 11144477735");
}

TEST_F(FinalizarBalcao, ASATSaleWithTheReceiptDeclinedBecomesNonFiscal) {
  Estacao("[sat]\nSat_EquipamentoSAT=1\n", true);
  Itens(1);
  hook.Answer(IDYES);  // "Deseja pagar?"
  hook.Answer(IDNO);   // "Deseja Imprimir o comprovante?"
  TfrmVendaBalcao::DefinirExecucaoPagamento([this](TfrmFinalizaVendaBalcao& f) {
    f.show();
    formsteste::Processar();
    f.BtnPagarClick();
    return f.result();
  });
  F6();
  EXPECT_EQ(sat->Enviadas, 0);
  EXPECT_EQ(Um("SELECT tpNota, stMov FROM movimentacao"), "VB | E");
  EXPECT_TRUE(impressora.Impressos.empty());
  EXPECT_EQ(Tela().TipoEmissao(), TTipoEmissaoDocumento::CFe);  // the next sale starts with its document again
}

TEST_F(FinalizarBalcao, ACFeRejectedLeavesTheSaleOpenOnScreenAndARetryFinishesTheSameSale) {
  Estacao("[sat]\nSat_EquipamentoSAT=1\n");
  Itens(2);
  sat->Autorizar = false;
  F6();
  EXPECT_EQ(Avisos().value(0), "Erro ao Emitir CFe\r1999 - Rejeitado: CFe fora do ar");
  EXPECT_EQ(Tela().Itens().size(), 2u);
  EXPECT_EQ(Um("SELECT status FROM vendas"), "A");
  connection().rollback();
  EXPECT_EQ(Um("SELECT status FROM vendas"), "A");  // committed as open
  hook.clear();
  sat->Autorizar = true;
  F6();
  EXPECT_EQ(Um("SELECT status, COUNT(*) FROM vendas GROUP BY status"), "F | 1") << Textos().toStdString();
  EXPECT_EQ(Um("SELECT tpNota, stMov, numNF, chaveNFe, numFabricacao FROM movimentacao"),
            "CFe | E | 123 | " + kChave + " | 900004019");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM itens_vendas"), "2");
  EXPECT_EQ(sat->Impressos, QStringList{"CFe:"});
  EXPECT_TRUE(Tela().Itens().empty());
}

// The SAT issued the coupon but its sale could not be stored: the coupon is
// never issued again.  Finishing again stores the sale with it, dated as the
// SAT issued it (a month's last seconds, stored later); a sale changed
// since, or a cancel, is refused while the coupon is not stored.
TEST_F(FinalizarBalcao, ACFeIssuedWhoseSaleWasNotStoredIsStoredByTheNextFinishWithoutAnotherCoupon) {
  int falhas = 1;
  DefinirFabricaMovimentacao([&falhas](QSqlDatabase c) { return std::make_unique<TMovimentacaoFalha>(c, falhas); });
  Estacao("[sat]\nSat_EquipamentoSAT=1\n");
  sat->Emitido = QDateTime(QDate(2026, 11, 30), QTime(23, 59, 58));
  Itens(2);
  F6();
  EXPECT_EQ(sat->Enviadas, 1);
  EXPECT_TRUE(Avisos().value(0).startsWith(QStringLiteral("Falha ao gravar a movimentação.\rO CF-e 123 foi emitido, mas "
                                                          "a venda não foi gravada.")))
      << Textos().toStdString();
  EXPECT_EQ(Tela().Itens().size(), 2u);
  connection().commit();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao"), "0");
  hook.clear();
  EXPECT_FALSE(Tela().CancelarVendaAtual(false));
  EXPECT_TRUE(hook.texts().value(0).startsWith(QStringLiteral("O CF-e 123 desta venda foi emitido"))) << Textos().toStdString();
  EXPECT_EQ(Tela().Itens().size(), 2u);
  hook.clear();
  F6();
  EXPECT_EQ(sat->Enviadas, 1) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT status, COUNT(*) FROM vendas GROUP BY status"), "F | 1") << Textos().toStdString();
  EXPECT_EQ(Um("SELECT tpNota, stMov, numNF, chaveNFe, numFabricacao FROM movimentacao"),
            "CFe | E | 123 | " + kChave + " | 900004019");
  EXPECT_EQ(Um("SELECT dtVenda, hrVenda FROM vendas"), "2026-11-30 | 23:59:58");
  EXPECT_TRUE(Tela().Itens().empty());
}

// A SAT whose clock is two days back: the coupon and the sale are dated as
// the SAT issued it, and the cashier is told one of the clocks is wrong.
TEST_F(FinalizarBalcao, ASATMomentFarFromTheStationsClockIsTold) {
  Estacao("[sat]\nSat_EquipamentoSAT=1\n");
  const QDateTime agora = QDateTime::currentDateTime();
  sat->Emitido = QDateTime(agora.date().addDays(-2), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
  Itens(2);
  F6();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  const QStringList avisos = Avisos();
  ASSERT_EQ(avisos.size(), 1) << Textos().toStdString();
  EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("O SAT emitiu o CF-e 123 com data e hora de %1")
                                            .arg(sat->Emitido.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))))
      << avisos.first().toStdString();
  EXPECT_TRUE(avisos.first().contains(QStringLiteral("o relógio do SAT (ou o desta estação) está errado")));
  connection().commit();
  EXPECT_EQ(Um("SELECT dtVenda FROM vendas"), sat->Emitido.date().toString(Qt::ISODate));
  // Within the hour, nothing is said.
  hook.clear();
  sat->Emitido = QDateTime::currentDateTime().addSecs(-120);
  Itens(1);
  F6();
  EXPECT_TRUE(Avisos().isEmpty()) << Textos().toStdString();
}

TEST_F(FinalizarBalcao, AnAuthorisedNFCeIsFinishedMailedAndPrinted) {
  Config("NFCE", "ATIVADO", "True");
  Estacao("");
  Itens(1);
  F6();
  const QString id = Um("SELECT idMovimentacao FROM movimentacao");
  EXPECT_EQ(emissor->Chamadas, (QStringList{"Ler /tmp/nfce-" + id + ".xml", "Enviar", "GravarXML", "Imprimir"}));
  EXPECT_EQ(vendacontroleteste::TMovimentacaoTeste::Finalizados(), std::vector<QString>{id});
  EXPECT_EQ(Um("SELECT stMov FROM movimentacao"), "E");
  // A duplicate sending is settled by asking the authority.
  emissor->Chamadas.clear();
  emissor->Modo = TEmissorTeste::Duplicada;
  Itens(1);
  F6();
  EXPECT_EQ(emissor->Chamadas.mid(1), (QStringList{"Enviar", "Verificar", "GravarXML", "Imprimir"}));
}

TEST_F(FinalizarBalcao, AnNFCeThatCannotBeBuiltTakesTheFailurePathWithAMessage) {
  Config("NFCE", "ATIVADO", "True");
  Estacao("");
  geraXML = false;
  Itens(1);
  hook.Answer(IDYES);  // the payment
  hook.Answer(IDYES);  // "Deseja cancelar a operação?"
  TfrmVendaBalcao::DefinirExecucaoPagamento([](TfrmFinalizaVendaBalcao& f) {
    f.show();
    formsteste::Processar();
    f.BtnPagarClick();
    return f.result();
  });
  F6();
  EXPECT_EQ(Avisos().value(0),
            "Ocorreu um erro ao emitir NFCe\rNão foi possível gerar o XML da NFC-e.\rDeseja cancelar a operação?");
  EXPECT_TRUE(emissor->Chamadas.isEmpty());  // nothing printed blind
  EXPECT_EQ(Um("SELECT v.status, m.stMov FROM vendas v JOIN movimentacao m ON m.idVenda = v.idVenda"), "C | C");
  EXPECT_TRUE(Tela().Itens().empty());
}

// The cancel offered after a failed NFC-e, on a station without the
// reversal cash account: it is checked before anything is asked or
// written, the cashier is told what to set and where, and the sale stays
// recorded whole with its NFC-e pending.
TEST_F(FinalizarBalcao, TheCancelOfAFailedNFCeWithoutTheReversalAccountChangesNothing) {
  Config("NFCE", "ATIVADO", "True");
  Exec("DELETE FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTACAIXAESTORNO'");
  Estacao("");
  emissor->Modo = TEmissorTeste::Rejeita;
  Itens(1);
  hook.Answer(IDYES);  // the payment
  hook.Answer(IDYES);  // "Deseja cancelar a operação?"
  TfrmVendaBalcao::DefinirExecucaoPagamento([](TfrmFinalizaVendaBalcao& f) {
    f.show();
    formsteste::Processar();
    f.BtnPagarClick();
    return f.result();
  });
  F6();
  EXPECT_EQ(Avisos().mid(1),
            QStringList{"A venda não foi cancelada.\rDefina uma conta de caixa padrão para o estorno em: Manutenção >> "
                        "Configurações livres >> Vendas >> Conta Caixa Estorno.\rVá em Estoque >> Saída no Estoque, "
                        "para emitir o NFCe pendente."})
      << Textos().toStdString();
  connection().rollback();
  EXPECT_EQ(Um("SELECT v.status, m.stMov FROM vendas v JOIN movimentacao m ON m.idVenda = v.idVenda"), "F | M");
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(DISTINCT status) FROM contas WHERE tpOrigem = 'MOV'"), "P");
  EXPECT_TRUE(Tela().Itens().empty());
}

TEST_F(FinalizarBalcao, AFailedCouponIsRecordedAndItsAccountsCancelled) {
  Estacao("[ECF]\nimpressora=0\n");
  ecf.CupomOk = false;
  Itens(1);
  F6();
  const QString id = Um("SELECT idMovimentacao FROM movimentacao");
  EXPECT_EQ(vendacontroleteste::TMovimentacaoTeste::Finalizados(),
            std::vector<QString>{id + " falha BE0001 COO 4321 CCF 77 ECF 2"});
  EXPECT_EQ(Avisos().value(0), "Pouco papel") << Textos().toStdString();
  EXPECT_EQ(Um("SELECT DISTINCT status FROM contas WHERE tpOrigem = 'MOV'"), "C");
  EXPECT_TRUE(Tela().Itens().empty());
  connection().rollback();
  EXPECT_EQ(Um("SELECT DISTINCT status FROM contas WHERE tpOrigem = 'MOV'"), "C");
}

TEST_F(FinalizarBalcao, AFailedPreFinalizarRollsBackAndARetryStoresTheSaleWhole) {
  int falhas = 1;
  DefinirFabricaMovimentacao([&falhas](QSqlDatabase c) { return std::make_unique<TMovimentacaoFalha>(c, falhas); });
  Tela();
  Itens(3);
  F6();
  EXPECT_EQ(Avisos().value(0), "Falha ao gravar a movimentação.");
  EXPECT_EQ(Tela().Itens().size(), 3u);
  // Nothing is left in the open transaction for a later commit.
  connection().commit();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "0");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao"), "0");
  F6();
  EXPECT_EQ(Um("SELECT status, vTotal FROM vendas"), "F | 30.000") << Textos().toStdString();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM itens_vendas"), "3");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM movimentacao m JOIN vendas v ON v.idVenda = m.idVenda"), "1");
  EXPECT_EQ(Um("SELECT SUM(valor) FROM contas WHERE tpOrigem = 'MOV' AND status <> 'C'"), "30.00");
}

// A surcharge or a payment the sale's columns cannot hold is refused in the
// payment form, naming the field, before anything is charged or stored: the
// box goes back to what it held and the sale stays as it was.
TEST_F(FinalizarBalcao, ASurchargePastWhatTheSaleHoldsIsRefusedNamingTheField) {
  Itens(1, "500000");
  QStringList surgidos;
  QString acrescimo, total;
  TfrmVendaBalcao::DefinirExecucaoPagamento([&](TfrmFinalizaVendaBalcao& f) {
    f.show();
    formsteste::Processar();
    struct {
      const char* texto;
      const char* mensagem;
    } casos[] = {
        {"1000000", "Acréscimo: 1.000.000,00 passa do maior valor que o sistema guarda (999.999,99). Informe um valor "
                    "menor."},
        {"500000", "Total da venda: 1.000.000,00 passa do maior valor que o sistema guarda (999.999,99). Informe um "
                   "acréscimo menor ou divida os itens em mais de uma venda."},
    };
    const QString antes = f.edtTotal->text();
    EXPECT_TRUE(antes.endsWith("500.000,00")) << antes.toStdString();
    for (const auto& c : casos) {
      hook.clear();
      f.edtvAcrescimo->setFocus();
      f.edtvAcrescimo->selectAll();
      formsteste::Digitar(f.edtvAcrescimo, QString::fromLatin1(c.texto));
      formsteste::Tecla(f.edtvAcrescimo, Qt::Key_Tab);
      surgidos << hook.texts();
      EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8(c.mensagem)});
      acrescimo += f.edtvAcrescimo->text() + QLatin1Char(' ');
      total += (f.edtTotal->text() == antes ? QStringLiteral("=") : f.edtTotal->text()) + QLatin1Char(' ');
    }
    // Cash past what the sale's row holds: F12 charges and stores nothing.
    hook.clear();
    f.edtValRec[0]->setFocus();
    f.edtValRec[0]->selectAll();
    formsteste::Digitar(f.edtValRec[0], QStringLiteral("1000000"));
    formsteste::Tecla(f.edtValRec[0], Qt::Key_F12);
    surgidos << hook.texts();
    EXPECT_EQ(hook.texts(), QStringList{QStringLiteral(
                                "A VISTA: 1.000.000,00 passa do maior valor que o sistema guarda (999.999,99). Informe "
                                "um valor menor.")});
    EXPECT_NE(f.result(), QDialog::Accepted);
    return int(QDialog::Rejected);
  });
  F6();
  EXPECT_EQ(surgidos.size(), 3) << surgidos.join(" | ").toStdString();
  EXPECT_EQ(acrescimo, "0,00 0,00 ");
  EXPECT_EQ(total, "= = ");
  connection().commit();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "0");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM contas"), "0");
  EXPECT_EQ(Tela().Itens().size(), 1u);
  EXPECT_EQ(Tela().lblTotal->text(), "500.000,00");
  EXPECT_EQ(Tela().Venda()->GetDados()->VAcrescimo, Currency());
}

// A sale whose lines already pass what its row holds (brought back from
// elsewhere) is refused by F6 and F11 before the payment form or the
// question, naming the total; nothing is stored.
TEST_F(FinalizarBalcao, ASaleTotalPastItsColumnIsRefusedBeforeAnythingIsWritten) {
  Itens(2, "600000");
  const QString mensagem = QStringLiteral(
      "Total da venda: 1.200.000,00 passa do maior valor que o sistema guarda (999.999,99). Informe um acréscimo "
      "menor ou divida os itens em mais de uma venda.");
  F6();
  EXPECT_EQ(pagamentos, 0);
  EXPECT_EQ(hook.texts(), QStringList{mensagem});
  hook.clear();
  formsteste::Tecla(Tela().edtLancamento, Qt::Key_F11);
  EXPECT_EQ(hook.texts(), QStringList{mensagem});
  connection().commit();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "0");
  EXPECT_EQ(Tela().Itens().size(), 2u);
}

// Whatever else the server refuses while the sale is stored, F11 and F6 say
// in Portuguese what failed and what to do; the server's text goes to the
// error log only, nothing is stored and the sale stays on screen.
TEST_F(FinalizarBalcao, AServerRefusalWhileStoringTheSaleReadsInPortuguese) {
  Exec("DROP TRIGGER IF EXISTS recusa_item");
  Exec("CREATE TRIGGER recusa_item BEFORE INSERT ON itens_vendas FOR EACH ROW "
       "SIGNAL SQLSTATE '22003' SET MESSAGE_TEXT = 'Out of range value for column ''qtde'' at row 1'");
  QFile::remove(ArquivoDeLogErro());
  const QString mensagem = QStringLiteral(
      "A venda não foi gravada e continua na tela.\rO banco de dados recusou a gravação. Confira os valores e tente de "
      "novo; se acontecer de novo, chame o suporte: o motivo ficou no registro de erros do sistema.");
  Itens(2);
  hook.Answer(IDYES);  // "Deseja gravar a venda?"
  formsteste::Tecla(Tela().edtLancamento, Qt::Key_F11);
  EXPECT_EQ(hook.texts(), (QStringList{"Deseja gravar a venda?", mensagem}));
  hook.clear();
  F6();
  EXPECT_EQ(pagamentos, 1);
  EXPECT_EQ(Avisos(), QStringList{mensagem});
  Exec("DROP TRIGGER recusa_item");
  connection().commit();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "0");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM contas"), "0");
  EXPECT_EQ(Tela().Itens().size(), 2u);
  QFile log(ArquivoDeLogErro());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("Out of range value for column 'qtde'"));
  // Once the server takes it, the same sale is stored whole.
  hook.clear();
  F6();
  EXPECT_EQ(Um("SELECT status, vTotal FROM vendas"), "F | 20.000") << Textos().toStdString();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM itens_vendas"), "2");
}

// The customer's 35,00 of credit shown in the payment form is spent by
// another station's sale before this one is paid: F6 is refused in words,
// nothing is stored, the sale stays on the screen; once the customer has
// credit again, the next F6 stores the same sale.
TEST_F(FinalizarBalcao, ACreditSpentAtAnotherStationRefusesTheSaleAndKeepsItOnScreen) {
  Exec("INSERT INTO diferenca (idPessoa, tipo, vValor, dtBase) VALUES (20, 'C', 35, CURDATE())");
  connection().commit();
  Itens(1, "35");
  Tela().Venda()->SetCliente(20);
  const QString nome = QStringLiteral("outra_estacao_credito");
  {
    QSqlDatabase outra = testsupport::OpenConnection(nome, db().name());
    bool outraPagou = false;
    QString mostrado;
    TfrmVendaBalcao::DefinirExecucaoPagamento([&](TfrmFinalizaVendaBalcao& f) {
      ++pagamentos;
      f.show();
      formsteste::Processar();
      mostrado = f.lblMsgCredito->text();
      f.edtValRec[0]->setText(QStringLiteral("0,00"));
      f.edtValCredito->setText(QStringLiteral("35,00"));
      f.CalcularTotaisPagamento(nullptr);
      if (!outraPagou) {
        // The other station's sale of 35,00 paid with the same credit, committed.
        outraPagou = true;
        TLancamento l(outra);
        l.IdPessoa = 20;
        l.IdCaixa = 4;
        l.IdOperador = 1;
        l.CodTipoPg = QStringLiteral("01");
        l.CodContasCaixa = QStringLiteral("1.01");
        l.Historico = QStringLiteral("VENDA OUTRA ESTACAO");
        l.Valor = Currency(35);
        l.Origem = TTipoOrigem::toVenda;
        l.IdOrigem = 999;
        l.QtdeParcelas = 1;
        outra.transaction();
        l.Lancar(TStatusConta::scPago, true);
        outra.commit();
      }
      hook.Answer(IDYES);  // "Deseja pagar?"
      f.BtnPagarClick();
      return f.result();
    });
    F6();
    EXPECT_EQ(mostrado, QStringLiteral("Crédito disponível R$ 35,00"));
    EXPECT_EQ(Avisos(), QStringList{QStringLiteral(
                            "A venda não foi gravada e continua na tela.\rO crédito do cliente não cobre mais este "
                            "pagamento: o saldo agora é R$ 0,00 e o pagamento usa R$ 35,00. O crédito pode ter sido "
                            "usado em outra estação.")})
        << Textos().toStdString();
    connection().commit();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM contas WHERE idOrigem <> 999"), "0");
    EXPECT_EQ(Um("SELECT SUM(IF(tipo = 'C', vValor, -vValor)) + 0e0 FROM diferenca WHERE idPessoa = 20"), "0");
    EXPECT_EQ(Tela().Itens().size(), 1u);

    // The customer brings 35,00 more: the same sale is stored with it.
    Exec("INSERT INTO diferenca (idPessoa, tipo, vValor, dtBase) VALUES (20, 'C', 35, CURDATE())");
    connection().commit();
    hook.clear();
    F6();
    EXPECT_EQ(Um("SELECT status, vTotal FROM vendas"), "F | 35.000") << Textos().toStdString();
    EXPECT_EQ(Um("SELECT SUM(IF(tipo = 'C', vValor, -vValor)) + 0e0 FROM diferenca WHERE idPessoa = 20"), "0");
    EXPECT_TRUE(Tela().Itens().empty());
    outra.close();
  }
  QSqlDatabase::removeDatabase(nome);
}

// ---------------------------------------------------------------------------
// Commands

TEST_F(FinalizarBalcao, ClosingTheOnlyOpenTillWithAParkedSaleIsRefused) {
  Config("INFOGERAL", "CONTROLEDOCAIXA", "True");
  ASSERT_TRUE(vendabalcaoteste::AbrirCaixa(3, 1));
  connection().commit();
  Exec("INSERT INTO vendas (idVenda, tipo, status, dtVenda) VALUES (900, 'ESP', 'A', CURDATE())");
  Tela().FechamentodeCaixa1->trigger();
  EXPECT_EQ(hook.texts(), QStringList{"O Caixa não pode ser fechado porque ainda há vendas em aberto."});
  EXPECT_TRUE(Tela().FechamentodeCaixa1->isVisible());
}

TEST_F(FinalizarBalcao, OpeningWithoutTheStationsTillSaysWhatIsMissingAndWhereToSetIt) {
  const QString onde = QStringLiteral("\rCadastre o caixa em Financeiro > Base > Caixas e escolha-o como \"Caixa Padrão\" "
                                      "em Manutenção > Configurações Livres, aba Vendas.");
  const std::pair<const char*, QString> casos[] = {{"0", QStringLiteral("Esta estação não tem caixa.")},
                                                   {"77", QStringLiteral("O caixa 77 desta estação não está cadastrado.")}};
  for (const auto& [caixa, texto] : casos) {
    SCOPED_TRACE(caixa);
    hook.clear();
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>(
        QByteArray("[InfoGeral]\nidCaixa=") + caixa + "\n[MiniImpressora]\nfabricante=3\n");
    Tela().AberturadeCaixa1->trigger();
    EXPECT_EQ(hook.texts(), QStringList{texto + onde});
    // Nothing was opened, and the screen does not say otherwise.
    EXPECT_EQ(Tela().lblAviso->text(), "CAIXA FECHADO");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM entrada_operadores"), "0");
  }
}

TEST_F(FinalizarBalcao, TheTillEntriesOpenTheTillDialogsOnlyOnAnOpenTill) {
  Config("INFOGERAL", "CONTROLEDOCAIXA", "True");
  estacao.reset();  // no receipt printer for the opening slip
  estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=3\n[MiniImpressora]\nfabricante=3\n");
  QStringList log;
  vendabalcaoteste::FormulariosRegistrando(&log);
  ASSERT_FALSE(Tela().Suprimento1->text().isEmpty());
  Tela().Suprimento1->trigger();  // the till is closed: the check says so, no dialog
  EXPECT_TRUE(log.isEmpty());
  hook.Answer(IDNO);  // "Deseja fazer o suprimento?"
  Tela().AberturadeCaixa1->trigger();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = 3"), "1") << Textos().toStdString();
  EXPECT_EQ(Tela().lblAviso->text(), "CAIXA ABERTO");
  for (QAction* a : {Tela().Suprimento1, Tela().Sangria1, Tela().Despesa1, Tela().ReimprimirSuprimentoSangria1})
    a->trigger();
  EXPECT_EQ(log, (QStringList{"Suprimento", "Sangria", "Despesa", "Reimprimir"}));

  // Closed, the shift's A4 report is offered (here without a cash count).
  Config("INFOGERAL", "BATIMENTODOCAIXA", "False");
  const QString turno = Um("SELECT MAX(idEntradaOperador) FROM entrada_operadores WHERE idCaixa = 3");
  hook.clear();
  hook.Answer(IDYES);  // "Deseja executar o fechamento do caixa?"
  hook.Answer(IDYES);  // the report
  Tela().FechamentodeCaixa1->trigger();
  EXPECT_EQ(hook.texts(), (QStringList{"Deseja executar o fechamento do caixa?",
                                       "Caixa fechado.\rDeseja imprimir o relatório de fechamento do caixa?"}));
  EXPECT_EQ(log.mid(4), QStringList{"Relatorio " + turno});
  EXPECT_EQ(Tela().lblAviso->text(), "CAIXA FECHADO");
  vendabalcaoteste::FormulariosRegistrando(nullptr);
}

TEST_F(FinalizarBalcao, NoToTheClosingBeforeAZReductionIssuesNoZ) {
  Config("INFOGERAL", "CONTROLEDOCAIXA", "True");
  Config("INFOGERAL", "USACONTROLECAIXA", "True");
  Estacao("[ECF]\nimpressora=0\n");
  ASSERT_TRUE(vendabalcaoteste::AbrirCaixa(3, 1));
  connection().commit();
  ASSERT_TRUE(Tela().ReduoZ1->isVisible());
  Tela().btnFuncoesADMClick();
  formsteste::Retrato(Tela().pFuncoesADM, QStringLiteral("balcao-menu-adm"));
  Tela().pFuncoesADM->hide();
  hook.Answer(IDYES);  // "Deseja emitir a redução Z?"
  hook.Answer(IDNO);   // "Deseja executar o fechamento do caixa?"
  Tela().ReduoZ1->trigger();
  EXPECT_EQ(hook.texts(), (QStringList{"Deseja emitir a redução Z?", "Deseja executar o fechamento do caixa?"}));
  EXPECT_TRUE(ecf.Log.isEmpty());
  // Without till control the Z goes out at once.
  Config("INFOGERAL", "USACONTROLECAIXA", "False");
  hook.Answer(IDYES);
  Tela().ReduoZ1->trigger();
  EXPECT_EQ(ecf.Log, QStringList{"Z"});
  Tela().LeituraX1->trigger();
  EXPECT_EQ(ecf.Log, (QStringList{"Z", "X"}));
}

TEST_F(FinalizarBalcao, AnNFCeCancelReasonOf14CharactersIsAskedAgain) {
  Config("NFCE", "ATIVADO", "True");
  Estacao("");
  Itens(1);
  F6();
  Exec("UPDATE movimentacao SET tpNota = 'NFCe', stMov = 'E', chaveNFe = '" + kChave + "', dtEmissao = CURDATE(), "
       "hrEmissao = CURTIME()");
  connection().commit();
  QStringList motivos{QStringLiteral("CLIENTE DESIST"), QStringLiteral("CLIENTE DESISTIU DA COMPRA")};
  int pedidos = 0;
  TfrmVendaBalcao::DefinirPedirMotivo([&](QString& m) {
    m = motivos.value(pedidos++);
    return true;
  });
  QuandoModal([](QWidget* w) {
    auto* p = dynamic_cast<TfrmDocumentosFiscais*>(w);
    ASSERT_NE(p, nullptr);
    p->grdDocumentos->setCurrentCell(0, 0);
    formsteste::Retrato(p, QStringLiteral("balcao-cancelar-nfce"));
    p->BtnOkClick();
  });
  hook.clear();
  hook.Answer(IDYES);  // "Deseja cancelar venda anteriores?"
  formsteste::Tecla(Tela().edtLancamento, Qt::Key_F8);
  EXPECT_EQ(pedidos, 2);
  EXPECT_TRUE(emissor->Chamadas.contains("Cancelar CLIENTE DESISTIU DA COMPRA")) << emissor->Chamadas.join(",").toStdString();
  EXPECT_EQ(Um("SELECT v.status, m.stMov FROM vendas v JOIN movimentacao m ON m.idVenda = v.idVenda"), "C | C");
  EXPECT_EQ(Um("SELECT DISTINCT status FROM contas WHERE tpOrigem = 'MOV'"), "C");
}

// The counter's cancel of the last document refunds through the station's
// till: with its shift closed it is refused before the document is
// cancelled outside, nothing written; with the till opened again it goes
// through.
TEST_F(FinalizarBalcao, CancellingTheLastDocumentNeedsAnOpenShift) {
  Config("NFCE", "ATIVADO", "True");
  Estacao("");
  Itens(1);
  F6();
  Exec("UPDATE movimentacao SET tpNota = 'NFCe', stMov = 'E', chaveNFe = '" + kChave + "', dtEmissao = CURDATE(), "
       "hrEmissao = CURTIME()");
  Config("INFOGERAL", "CONTROLEDOCAIXA", "True");
  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada, idOprFechamento, "
       "dtHrSaida) VALUES (9101, 3, 1, NOW() - INTERVAL 2 HOUR, 1, NOW() - INTERVAL 1 MINUTE)");
  connection().commit();
  TfrmVendaBalcao::DefinirPedirMotivo([](QString& m) {
    m = QStringLiteral("CLIENTE DESISTIU DA COMPRA");
    return true;
  });
  hook.clear();
  hook.Answer(IDYES);  // "Deseja cancelar venda anteriores?"
  EXPECT_FALSE(Tela().CancelarDocumentoAnterior());
  EXPECT_EQ(hook.texts().value(1),
            "O caixa 3 está fechado: o cancelamento devolve o dinheiro da venda pelo caixa e precisa de um turno aberto "
            "para que o estorno entre na contagem dele. Nada foi cancelado: abra o caixa 3 e cancele de novo.");
  EXPECT_FALSE(emissor->Chamadas.join(",").contains("Cancelar")) << emissor->Chamadas.join(",").toStdString();
  connection().commit();
  EXPECT_EQ(Um("SELECT v.status, m.stMov FROM vendas v JOIN movimentacao m ON m.idVenda = v.idVenda"), "F | E");

  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
       "VALUES (9102, 3, 1, NOW())");
  connection().commit();
  QuandoModal([](QWidget* w) {
    auto* p = dynamic_cast<TfrmDocumentosFiscais*>(w);
    ASSERT_NE(p, nullptr);
    p->grdDocumentos->setCurrentCell(0, 0);
    p->BtnOkClick();
  });
  hook.clear();
  hook.Answer(IDYES);
  EXPECT_TRUE(Tela().CancelarDocumentoAnterior());
  EXPECT_EQ(Um("SELECT v.status, m.stMov FROM vendas v JOIN movimentacao m ON m.idVenda = v.idVenda"), "C | C");
  EXPECT_EQ(Um("SELECT COUNT(*) FROM livro_caixa WHERE tipo = 'D' AND idCaixa = 3"), "1");
}

// The sale on screen cancelled after its points were exchanged: asked as
// the last document's cancel asks; No keeps it, Yes cancels it.
TEST_F(FinalizarBalcao, CancellingTheSaleOnScreenAsksWhenItsPointsWereSpent) {
  Itens(1);
  F6();
  const QString id = Um("SELECT idVenda FROM vendas");
  Exec("SET FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (21, 'CLIENTE')");
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) VALUES (9300, 'M', "
       "'NFe', 'S', CURDATE(), CURDATE())");
  Exec("INSERT INTO pontuacao_fidelidade (idPontuacao, idCliente, dtLancamento, tipo, pontos, idVenda, idMovimentacao) "
       "VALUES (getId('pontuacao_fidelidade'), 21, LAST_DAY(CURDATE()), 1, 100, " + id + ", NULL), "
       "(getId('pontuacao_fidelidade'), 21, CURDATE(), 2, 100, NULL, 9300)");
  Exec("SET FOREIGN_KEY_CHECKS = 1");
  connection().commit();
  const QString pergunta = QStringLiteral(
      "O cliente já usou os pontos desta venda: ela deu 100 pontos e o saldo dele é 0.\rCancelada a venda, o saldo de "
      "pontos do cliente fica em -100.\rDeseja cancelar a venda mesmo assim?");
  for (const int resposta : {IDNO, IDYES}) {
    Tela().AbrirVenda(id.toLongLong(), false, false);
    hook.clear();
    hook.Answer(resposta);
    EXPECT_EQ(Tela().CancelarVendaAtual(false), resposta == IDYES);
    EXPECT_EQ(hook.texts(), QStringList{pergunta});
    EXPECT_EQ(Um("SELECT status FROM vendas"), resposta == IDYES ? "C" : "F");
  }
}

TEST_F(FinalizarBalcao, CancellingTheLastDocumentWithNothingToCancel) {
  // Non-fiscal: said so, nothing committed.
  Tela();
  Exec("INSERT INTO vendas (idVenda, tipo, status) VALUES (901, 'NOR', 'A')");  // left in the open transaction
  hook.Answer(IDYES);
  EXPECT_FALSE(Tela().CancelarDocumentoAnterior());
  EXPECT_EQ(hook.texts(), (QStringList{"Deseja cancelar venda anteriores?", "Não há venda para cancelar."}));
  connection().rollback();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "0");
  // A fiscal printer whose cancellable coupon is 0 after a successful cancel.
  Estacao("[ECF]\nimpressora=0\n");
  Exec("INSERT INTO vendas (idVenda, tipo, status) VALUES (902, 'NOR', 'A')");
  hook.Answer(IDYES);
  EXPECT_FALSE(Tela().CancelarDocumentoAnterior());
  EXPECT_EQ(ecf.Log, QStringList{"Cancela"});
  connection().rollback();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM vendas"), "0");
}

TEST_F(FinalizarBalcao, TheCFeFileIsFoundOnlyFromAMonthAndAKeyOfDigits) {
  Estacao("[sat]\nSat_EquipamentoSAT=1\n");
  const QString esperado = QDir(pasta.path()).filePath("CF-e/Aut/202612/" + kChave + "-cfe.xml");
  EXPECT_EQ(Tela().ArquivoCFe("202612", kChave), esperado);
  for (const auto& [data, chave] : std::vector<std::pair<QString, QString>>{
           {"../../", kChave}, {"2026-1", kChave}, {"2026123", kChave}, {"202612", kChave.left(43)},
           {"202612", "../../../etc/passwd"}, {"202612", kChave.left(40) + "/../"}, {"", ""}}) {
    SCOPED_TRACE((data + " " + chave).toStdString());
    EXPECT_TRUE(Tela().ArquivoCFe(data, chave).isEmpty());
  }
  // Reprinting: a missing file is said, a stored one printed by the SAT.
  Exec("INSERT INTO movimentacao (stMov, tpNota, numNF, totalLiquido, chaveNFe, dtMovimentacao, dtEmissao, hrEmissao) "
       "VALUES ('E', 'CFe', 123, 10, '" + kChave + "', CURDATE(), CURDATE(), CURTIME())");
  auto escolher = [] {
    QuandoModal([](QWidget* w) {
      auto* p = dynamic_cast<TfrmDocumentosFiscais*>(w);
      ASSERT_NE(p, nullptr);
      p->grdDocumentos->setCurrentCell(0, 0);
      p->BtnOkClick();
    });
  };
  escolher();
  Tela().ReimprimirVenda1->trigger();
  EXPECT_EQ(hook.texts(), QStringList{"Arquivo XML não encontrado"});
  const QString arquivo =
      QDir(pasta.path()).filePath("CF-e/Aut/" + QDate::currentDate().toString("yyyyMM") + "/" + kChave + "-cfe.xml");
  QDir().mkpath(QFileInfo(arquivo).path());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<CFe/>");
  f.close();
  escolher();
  Tela().ReimprimirVenda1->trigger();
  EXPECT_EQ(sat->Impressos, QStringList{"CFe:" + arquivo});
}

TEST_F(FinalizarBalcao, EscOnASaleOpenedFromAQmcClosesWithoutCancelling) {
  Itens(2);
  Tela().Venda()->GetDados()->Tipo = QStringLiteral("ESP");
  hook.Answer(IDYES);
  Tela().btnGravarClick();
  const QString id = Um("SELECT idVenda FROM vendas");
  EXPECT_EQ(Um("SELECT tipo, status FROM vendas"), "ESP | A");
  EXPECT_TRUE(Tela().Itens().empty());
  Tela().AbrirVenda(id.toLongLong(), false, false);
  EXPECT_EQ(Tela().Itens().size(), 2u);
  EXPECT_EQ(Tela().lblTotal->text(), "20,00");
  Tela().IdQmc = 5;
  hook.Answer(IDYES);  // "Deseja Cancelar a Operação"
  formsteste::Tecla(Tela().edtLancamento, Qt::Key_Escape);
  EXPECT_FALSE(Tela().isVisible());
  EXPECT_EQ(Um("SELECT status FROM vendas"), "A");
}

TEST_F(FinalizarBalcao, F8OnAScreenWithLinesCancelsTheSaleOnScreen) {
  Itens(1);
  hook.Answer(IDYES);  // "Deseja cancelar esta venda?"
  formsteste::Tecla(Tela().edtLancamento, Qt::Key_F8);
  EXPECT_EQ(hook.texts(), QStringList{"Deseja cancelar esta venda?"});
  EXPECT_TRUE(Tela().Itens().empty());
}

}  // namespace
