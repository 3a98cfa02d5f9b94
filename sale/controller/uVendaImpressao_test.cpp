/*
 * Exercises the printing methods of TVenda against a recording printer and compares the rows they
 * produce. A test builds a sale in memory, adds payments where it needs them, hands the list over
 * with SetPagamento and then prints. Company data, the payment clock, the TEF object and the print
 * callbacks are shared by the whole process, so a test sets what it depends on before printing.
 * Failures are simulated with a switch on the printer, and dialogs are caught by a hook so that
 * their texts can be checked.
 */
#include "sale/controller/VendaControllerTeste.h"
#include "sale/records/uDtoFormaPgto.h"

#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"
#include "testsupport/Valores.h"

namespace {

using vendacontroleteste::VendaBanco;

using testsupport::C;

// Fixture with a known company and sale 42 of 3 May 2026, so that whole rows can be compared
// literally.
class VendaImpressao : public VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    // A fatal assertion in the base SetUp only leaves that function; without this check the sale
    // would be built on a fixture that is not ready.
    if (HasFatalFailure()) return;
    // The global company record is kept before it is overwritten, for TearDown to put back.
    empresa = Empresa;
    Empresa.RazaoSocial = QStringLiteral("PADARIA SÃO JOSÉ");
    Empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
    Empresa.Tel = QStringLiteral("(11) 3333-4444");
    Empresa.Cidade = QStringLiteral("SAO PAULO");
    Empresa.UF = QStringLiteral("SP");
    venda = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    venda->NewVenda();
    TVendaDto& v = *venda->GetDados();
    v.IdVenda = 42;
    v.DtVenda = QDate(2026, 5, 3);
    v.HrVenda = QTime(14, 5, 9);
    // The instalments fall due a few months after the sale: today is its day.
    DefinirRelogioFormaPgto([] { return QDate(2026, 5, 3); });
  }
  // The sale goes before the base teardown because it was created on the fixture's connection, and
  // while pagamentos, whose address it may have been given, still exists.
  void TearDown() override {
    DefinirRelogioFormaPgto(nullptr);
    Empresa = empresa;
    venda.reset();
    VendaBanco::TearDown();
  }

  // Returns the item after adding it, so a test can go on to use it, for instance to cancel it.
  TItemVendaDto* Linha(const char* nome, const char* valUn, const char* qtde) {
    auto* i = new TItemVendaDto();
    i->IdProduto = 7;
    i->Nome = QString::fromUtf8(nome);
    i->Tipo = "P";
    i->ValUn = C(valUn);
    i->Qtde = C(qtde);
    venda->AddItem(i);
    return i;
  }
  void Cliente() {
    TPessoaDto& c = *venda->GetDados()->Cliente;
    c.ForceId(20);
    // Sixty characters, more than the 38 that fit beside the label, so the name wraps on the
    // receipt.
    c.SetRazaosocial("MARIA APARECIDA DOS SANTOS DE OLIVEIRA E SOUZA FILHA JUNIORS");
    c.SetCpfcnpj("11144477735");
    c.SetCel("11999998888");
    c.SetTel("1133334444");
    c.SetLogradouro("RUA DAS FLORES");
    c.SetNumero("100");
    c.SetBairro("CENTRO");
    c.SetCidade("SAO PAULO");
    c.SetUf("SP");
    c.SetCep("01001000");
  }
  // Only fills pagamentos; the sale knows nothing of the line until SetPagamento is called.
  TFormaPgtoDto* Forma(const char* descricao, std::uint8_t tPag, TTipoFormaPgto tipo, const char* valor,
                       QDate vencimento = QDate()) {
    auto f = vendacontroleteste::NovaForma("DN", descricao, tPag, tipo, valor, 1, vencimento);
    // The pointer is taken before the move, which leaves f empty.
    TFormaPgtoDto* r = f.get();
    pagamentos.Add(std::move(f));
    return r;
  }

  TEmpresa empresa;
  std::unique_ptr<TVenda> venda;
  TListaFormaPgto pagamentos;
};

TEST_F(VendaImpressao, ReceiptLayout) {
  TPessoaDto& vendedor = *venda->GetDados()->Vendedor;
  vendedor.ForceId(30);
  vendedor.SetRazaosocial("VENDEDOR A");
  Cliente();
  Linha("PAO FRANCES", "3.333", "2.5");
  // Cancelled at once, so the expected receipt also shows that such a line is left out.
  venda->CancelItem(Linha("CANCELADO", "1", "1"));
  Forma("DINHEIRO", 1, TTipoFormaPgto::tfpEntrada, "10");
  venda->SetPagamento(&pagamentos);
  // 3.333 x 2.5 is 8.3325, charged as 8.33; 10 handed over leaves 1.67.
  ASSERT_EQ(venda->GetTroco(), C("1.67"));

  venda->Imprimir();
  ASSERT_EQ(impressora.Impressos.size(), 1u);
  EXPECT_GOLDEN("recibo_venda.txt", Roteiro());
  EXPECT_EQ(pagamentos.First()->Valor, C("8.33"));  // printing changes nothing
}

TEST_F(VendaImpressao, PartialPaymentReceiptAndBlocksLeftOut) {
  venda->SetPagamentoParcial(true);
  Linha("X", "100", "1");
  Forma("DINHEIRO", 1, TTipoFormaPgto::tfpEntrada, "30");
  venda->SetPagamento(&pagamentos);
  venda->Imprimir();
  const QStringList t = Impresso();
  // Row 0 is the logo, followed by company, CNPJ, a blank and the first rule, which puts the title
  // at 5.
  EXPECT_EQ(t.at(5), "PAGAMENTO PARCIAL");
  EXPECT_FALSE(t.join('\n').contains("VENDEDOR:"));
  EXPECT_FALSE(t.join('\n').contains("CLIENTE:"));
  // 100 less the 30 paid now. Label and amount take 12 characters each, after 24 blanks.
  EXPECT_TRUE(t.contains("                        RESTANTE:       R$ 70,00"));
  EXPECT_FALSE(t.join('\n').contains("TROCO:"));
}

TEST_F(VendaImpressao, PrinterErrorsAreShownAndNothingIsPrintedWithoutAPrinter) {
  Linha("X", "1", "1");
  testsupport::DialogHook hook;
  impressora.Falhar = true;
  venda->Imprimir();
  EXPECT_EQ(hook.texts(), QStringList{"Erro ao imprimir venda, por favor verifique a impressora"});

  impressora.Falhar = false;
  // The printer works again at this point, so an empty record proves that manufacturer 3 stops
  // both methods early.
  Estacao(true, 3);
  venda->Imprimir();
  venda->ImprimirPreVenda();
  EXPECT_TRUE(impressora.Impressos.empty());
}

// 3.7 units give three vouchers and 0.5 gives none.
TEST_F(VendaImpressao, OneVoucherPerWholeUnit) {
  Linha("PAO FRANCES COM GERGELIM E QUEIJO", "1", "3.7");
  Linha("MEIO", "1", "0.5");
  venda->ImprimirPreVenda();
  ASSERT_EQ(impressora.Impressos.size(), 3u);
  const auto& vale = impressora.Impressos.front();
  ASSERT_EQ(vale.size(), 5u);
  EXPECT_EQ(vale[0].Marca() + " " + vale[0].Texto, "T VALE");
  EXPECT_EQ(vale[1].Texto.size(), 48);
  EXPECT_EQ(vale[2].Texto, QString(48, '#'));
  // The first row holds 24 characters, the next one 5 blanks and the rest of the name.
  EXPECT_EQ(vale[3].Marca() + " " + vale[3].Texto, "V 7-PAO FRANCES COM GERGEL");
  EXPECT_EQ(vale[4].Marca() + " " + vale[4].Texto, "V      IM E QUEIJO");
}

// The 45 and 55 instalments make a note of 100 due on the later date, 10 July. The card's 50 and
// its August date must affect neither.
TEST_F(VendaImpressao, PromissoryNoteOfTheCashInstalments) {
  Cliente();
  Linha("X", "150", "1");
  Forma("CREDIARIO", 1, TTipoFormaPgto::tfpParcela, "45", QDate(2026, 6, 10));
  Forma("CREDIARIO", 99, TTipoFormaPgto::tfpParcela, "55", QDate(2026, 7, 10));
  Forma("CARTAO", 3, TTipoFormaPgto::tfpParcela, "50", QDate(2026, 8, 10));
  venda->SetPagamento(&pagamentos);
  testsupport::DialogHook hook;
  venda->ImprimirPromissoria();
  ASSERT_EQ(impressora.Impressos.size(), 1u);
  const QStringList t = Impresso();
  const QByteArray roteiro = Roteiro();
  EXPECT_TRUE(roteiro.startsWith("I [logo]\n. " + QByteArray(48, '*') + "\nD NOTA PROMISSORIA\n. " +
                                 QByteArray(48, '*') + "\n. \n"));
  EXPECT_EQ(t.at(5), "N: 0000042        VENCIMENTO 10 de Julho de 2026");
  EXPECT_EQ(t.at(6), "VALOR                                     100,00");
  EXPECT_TRUE(t.at(8).startsWith("A(os) "));
  EXPECT_TRUE(t.contains("PAGAVEL EM: SAO PAULO - SP"));
  EXPECT_TRUE(t.contains("CPF/CNPJ:   11144477735"));
  EXPECT_TRUE(roteiro.endsWith(".       3 de Maio de 2026 ________________________\nR assinatura do emitente\n. \n"));
  // The long clauses are cut to the paper width, so no row may exceed it.
  for (const QString& l : t) EXPECT_LE(l.size(), 48) << l.toStdString();

  // Through the fiscal printer the same text goes as a management report.
  QStringList linhas;
  QString titulo;
  DefinirRelatorioGerencialVenda([&](const QStringList& l, const QString& tt) {
    linhas = l;
    titulo = tt;
  });
  // Gives the station a fiscal printer, so the method does not fall back to the receipt printer.
  Estacao(true, 1, 2);
  venda->ImprimirPromissoriaECF();
  EXPECT_EQ(titulo, "NOTA PROMISSORIA");
  ASSERT_GT(linhas.size(), 6);
  EXPECT_EQ(linhas.at(1), "                NOTA PROMISSORIA                ");
  // The report has no logo row, so its indexes are one lower than those of the printed note.
  EXPECT_EQ(linhas.at(4), t.at(5));
  EXPECT_EQ(linhas.at(linhas.size() - 2), "                          assinatura do emitente");
  // Still the one print from before: the second note did not touch the receipt printer.
  EXPECT_EQ(impressora.Impressos.size(), 1u);
}

TEST_F(VendaImpressao, NoPromissoryNoteForCardInstalmentsOrUnregisteredCustomers) {
  Cliente();
  Linha("X", "50", "1");
  Forma("CARTAO", 3, TTipoFormaPgto::tfpParcela, "50", QDate(2026, 8, 10));
  venda->SetPagamento(&pagamentos);
  venda->ImprimirPromissoria();
  // Now the instalment would qualify, which leaves the customer's missing id as the sole reason
  // for not printing.
  pagamentos.First()->fTipoNFCe = 1;
  venda->GetDados()->Cliente->ForceId(0);
  venda->ImprimirPromissoria();
  EXPECT_TRUE(impressora.Impressos.empty());
}

TEST_F(VendaImpressao, CardReceipts) {
  auto tef = std::make_shared<vendacontroleteste::TTEFTeste>();
  tef->Comprovante = QStringList{"VIA CLIENTE", "", "APROVADO"};
  TEFGlobal = tef;
  int perguntas = 0;
  bool resposta = true;
  DefinirPerguntaReimpressaoTEF([&] {
    ++perguntas;
    return resposta;
  });

  TReturnBoolean r = venda->ImprimirTEF("123");
  EXPECT_TRUE(r.Value);
  EXPECT_FALSE(r.HasError);
  EXPECT_EQ(tef->Pedidos, QStringList{"123"});
  // The empty row of the receipt reaches the printer as a single blank.
  EXPECT_EQ(Impresso(), (QStringList{"VIA CLIENTE", " ", "APROVADO"}));
  EXPECT_TRUE(impressora.LinhaALinha);
  EXPECT_EQ(Roteiro().left(2), ". ");

  // A failed print asks; "Sim" leaves Value false (print again), "Não" true.
  impressora.Falhar = true;
  testsupport::DialogHook hook;
  r = venda->ImprimirTEF("123");
  EXPECT_FALSE(r.Value);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(hook.texts(), QStringList{"Erro de Conexão com a Impressora."});
  resposta = false;
  r = venda->ImprimirTEF("123");
  EXPECT_TRUE(r.Value);
  EXPECT_EQ(perguntas, 2);

  // Cancelling: the receipt failing, the operator tries once more, then the
  // pending transaction is finished.
  resposta = true;
  int vezes = 0;
  DefinirPerguntaReimpressaoTEF([&] {
    // The printer recovers during the second question, so the attempt after it succeeds and no
    // third question follows.
    if (++vezes == 2) impressora.Falhar = false;
    return true;
  });
  venda->CancelarTEF();
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(tef->Finalizadas, 1);
  EXPECT_EQ(tef->Pedidos.last(), "");

  // Without a receipt printer the receipts count as printed, silently.
  Estacao(true, 3);
  // The printer would fail if it were used; success without a dialog shows that it is not reached.
  impressora.Falhar = true;
  hook.clear();
  EXPECT_TRUE(venda->ImprimirTEF("9").Value);
  EXPECT_TRUE(hook.texts().isEmpty());
}

}  // namespace
