#include "sale/controller/VendaControllerTeste.h"

#include "finance/accounts/UConsultasFinanceiro.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/operations/UFechamentoComissao.h"
#include "sale/records/Blo/Pontuacao.h"
#include "testsupport/SatTeste.h"
#include "testsupport/Valores.h"

namespace {

using vendacontroleteste::VendaBanco;

using testsupport::C;
QString Dia(const QDate& d) { return d.toString(Qt::ISODate); }

// A CF-e device that answers a number and a key.
class TSatTeste final : public satteste::TSatNulo {
 public:
  bool EnviarVenda(TSATDto& dto) override {
    dto.NumCFe = 4567;
    dto.Chave = QStringLiteral("CFe35260511111111000191590000009000010045679");
    dto.NumSerie = 900001;
    return true;
  }
  TResposta GetResposta() override {
    TResposta r;
    r.CodigoDeRetorno = 6000;
    r.MensagemRetorno = QStringLiteral("Emitido com sucesso");
    return r;
  }
  void ImprimirCFe(const QString&) override {}
  bool Cancelar(const QString&) override { return true; }
  void ImprimirCFeCancelado(const QString&) override {}
};

class VendaFinalizar : public VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    // The goods an order closes are in stock (negative stock is blocked).
    Exec("UPDATE produtos_estoque SET estoque = 1000 WHERE idProduto = 1");
    venda = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    venda->NewVenda();
    pagamentos = std::make_unique<TListaFormaPgto>();
  }
  void TearDown() override {
    venda.reset();
    Blo::Pontuacao::DefinirRelogioPontuacao(nullptr);
    VendaBanco::TearDown();
  }

  TItemVendaDto* Linha(const char* valUn, const char* tipo = "P", std::int32_t vendedor = 0, const char* pComissao = "0") {
    auto* i = new TItemVendaDto();
    i->IdProduto = 1;
    i->IdEstoque = 1;
    i->Nome = "ITEM";
    i->Un = "UN";
    i->Tipo = tipo;
    i->ValUn = C(valUn);
    i->Qtde = C("1");
    i->IdVendedor = vendedor;
    i->PComissaoVendedor = C(pComissao);
    venda->AddItem(i);
    return i;
  }
  TFormaPgtoDto* Forma(const char* cod, std::uint8_t tPag, TTipoFormaPgto tipo, const char* valor, int parcelas = 0,
                       QDate vencimento = QDate()) {
    auto f = vendacontroleteste::NovaForma(cod, cod, tPag, tipo, valor, parcelas, vencimento);
    TFormaPgtoDto* r = f.get();
    pagamentos->Add(std::move(f));
    return r;
  }
  void Pagar() { venda->SetPagamento(pagamentos.get()); }
  void Ok(const TReturnBoolean& r) {
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    ASSERT_TRUE(r.Value);
  }
  std::int64_t IdVenda() const { return venda->GetDados()->IdVenda; }
  // A new order on plan 4 of `parcelas` monthly instalments, its payment
  // types DN and CR; or a new counter sale with an empty payment list.
  void NovoPedido(TPlanoVendasDto& plano, int parcelas, const char* entradaMin, const char* juros, const char* baixar) {
    venda = std::make_unique<TVenda>(connection(), TModoVenda::Pedidos);
    venda->NewVenda();
    plano.IdPlanoVenda = 4;
    QStringList dias;
    for (int i = 1; i <= parcelas; ++i) dias << QString::number(30 * i);
    plano.Intervalo = dias.join(QStringLiteral("\\"));
    plano.EntradaMin = C(entradaMin);
    plano.Juros = C(juros);
    plano.BaixarEntrada = baixar;
    plano.CodTipoPgEnt = "DN";
    plano.CodTipoPgPar = "CR";
    venda->SetPlanoVenda(&plano);
  }
  void NovaVendaBalcao() {
    venda = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    venda->NewVenda();
    pagamentos = std::make_unique<TListaFormaPgto>();
  }

  std::unique_ptr<TVenda> venda;
  std::unique_ptr<TListaFormaPgto> pagamentos;
};

TEST_F(VendaFinalizar, NonFiscalSaleBecomesAMovementWithAccountsCommissionsAndPoints) {
  Config("CARTAOFIDELIDADE", "ATIVADO", "S");
  venda->SetCliente(20);
  venda->SetVendedor(30);  // 10 % of 300.00
  Linha("300");
  const QDate hoje = QDate::currentDate();
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "90");
  Forma("CC", 3, TTipoFormaPgto::tfpParcela, "120", 3);
  Forma("CR", 5, TTipoFormaPgto::tfpParcela, "90", 3, hoje.addDays(10));
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  EXPECT_FALSE(venda->RegistroAlterado());

  const QString id = QString::number(IdVenda());
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"F"});
  const std::int64_t mov = venda->GetIdMovimentacao();
  ASSERT_GT(mov, 0);
  EXPECT_EQ(Tabela("SELECT tpNota, stMov, modoMov, idVenda, dtEmissao = CURDATE() FROM movimentacao"),
            QStringList{"VB | E | S | " + id + " | 1"});
  const QString m = QString::number(mov);
  // Each instalment falls a month after the one before (31 January, 28
  // February, 28 March), so the dates chain from the first.
  const QDate cc1 = hoje.addMonths(1), cc2 = cc1.addMonths(1), cc3 = cc2.addMonths(1);
  const QDate cr1 = hoje.addDays(10), cr2 = cr1.addMonths(1), cr3 = cr2.addMonths(1);
  EXPECT_EQ(Tabela("SELECT tpOrigem, idOrigem, codTipoPg, status, valor, dtVencimento, parcela, historico FROM contas "
                   "ORDER BY idConta"),
            (QStringList{
                "MOV | " + m + " | DN | P | 90.00 | " + Dia(hoje) + " | 0 | Venda " + id,
                "MOV | " + m + " | CC | A | 40.00 | " + Dia(cc1) + " | 1 | Venda " + id,
                "MOV | " + m + " | CC | A | 40.00 | " + Dia(cc2) + " | 2 | Venda " + id,
                "MOV | " + m + " | CC | A | 40.00 | " + Dia(cc3) + " | 3 | Venda " + id,
                "MOV | " + m + " | CR | A | 30.00 | " + Dia(cr1) + " | 1 | Venda " + id,
                "MOV | " + m + " | CR | A | 30.00 | " + Dia(cr2) + " | 2 | Venda " + id,
                "MOV | " + m + " | CR | A | 30.00 | " + Dia(cr3) + " | 3 | Venda " + id,
            }));
  EXPECT_EQ(Tabela("SELECT tipo, valor, codTipoPg FROM livro_caixa"), QStringList{"C | 90.00 | DN"});
  // The 30.00 commission rides on the payment lines in proportion: 9, 12, 9.
  EXPECT_EQ(Tabela("SELECT ROUND(SUM(vValor), 2) FROM comissoes WHERE idVendedor = 30"), QStringList{"30.00"});
  EXPECT_EQ(Tabela("SELECT idCliente, tipo, pontos, idVenda FROM pontuacao_fidelidade"),
            QStringList{"20 | 1 | 300 | " + id});
}

TEST_F(VendaFinalizar, DocumentKindsGiveTheirMovementKindAndStatus) {
  Linha("50");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "50");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::NFCe));
  EXPECT_EQ(Tabela("SELECT tpNota, stMov FROM movimentacao"), QStringList{"NFCe | M"});
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"F"});
}

TEST_F(VendaFinalizar, CFeWaitsOpenUntilTheSatAnswers) {
  bool preenchido = false;
  DefinirPreencherCFe([&](QSqlDatabase, TSATDto&, TVendaDto* v, TListaFormaPgto*, Currency) {
    preenchido = v && v->Itens.Count() == 1;
  });
  Linha("50");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "50");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::CFe));
  EXPECT_TRUE(preenchido);
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"A"});
  EXPECT_TRUE(Tabela("SELECT idMovimentacao FROM movimentacao").isEmpty());
  EXPECT_TRUE(Tabela("SELECT idConta FROM contas").isEmpty());

  TSatTeste sat;
  ASSERT_TRUE(sat.EnviarVenda(*venda->GetSAT()));
  Ok(venda->Finalizar(TTipoEmissaoDocumento::CFe));
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"F"});
  EXPECT_EQ(Tabela("SELECT tpNota, stMov, numFabricacao, numNF, chaveNFe FROM movimentacao"),
            QStringList{"CFe | E | 900001 | 4567 | CFe35260511111111000191590000009000010045679"});
  EXPECT_EQ(Tabela("SELECT tpOrigem, status FROM contas"), QStringList{"MOV | P"});
}

TEST_F(VendaFinalizar, CFeFillingRefusedLeavesTheSaleOpen) {
  Linha("50");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "50");
  Pagar();
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::CFe);  // no CF-e filling installed
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "A emissão de CF-e não está disponível nesta versão.");
  EXPECT_EQ(venda->GetDados()->Status, TStatusVenda::svAberta);
}

TEST_F(VendaFinalizar, WhatTheSaleLinesMake) {
  // Only services: a service and accounts of origin "SER".
  Linha("40", "S");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "40");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  EXPECT_EQ(venda->GetIdMovimentacao(), 0);
  ASSERT_GT(venda->GetIdServico(), 0);
  EXPECT_EQ(Tabela("SELECT tpOrigem, idOrigem FROM contas"),
            QStringList{"SER | " + QString::number(venda->GetIdServico())});

  // A lower-case "s" is goods.
  venda->NewVenda();
  pagamentos->Clear();
  Linha("10", "s");
  EXPECT_TRUE(venda->CriarMovimentacao());
  EXPECT_FALSE(venda->CriarServico());

  // All lines cancelled.
  venda->NewVenda();
  pagamentos->Clear();
  venda->CancelItem(Linha("10"));
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "0");
  Pagar();
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "Nenhuma movimentação ou serviço criado.");
  EXPECT_EQ(venda->GetDados()->Status, TStatusVenda::svAberta);
}

TEST_F(VendaFinalizar, PaymentLinesAsAccounts) {
  Estacao(false, 1);  // no automatic settlement
  Exec("INSERT INTO diferenca (idPessoa, dtBase, tipo, vValor, historico) VALUES (20, CURDATE(), 'C', 50, 'CREDITO')");
  venda->SetCliente(20);
  Linha("150");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "10");
  Forma("DN", 1, TTipoFormaPgto::tfpSem, "20");
  Forma("CR", 5, TTipoFormaPgto::tfpCredito, "20");  // store credit copying a store-credit type
  Forma("CR", 5, TTipoFormaPgto::tfpParcela, "100", 3, QDate::currentDate());
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  EXPECT_EQ(Tabela("SELECT codTipoPg, status, valor FROM contas ORDER BY idConta"),
            (QStringList{"DN | A | 10.00", "DN | P | 20.00", "CR | P | 20.00", "CR | A | 33.33", "CR | A | 33.33",
                         "CR | A | 33.34"}));
  // Paid with credit: the customer's balance is debited.
  EXPECT_EQ(Tabela("SELECT tipo, vValor FROM diferenca WHERE tipo = 'D'"), QStringList{"D | 20.000"});
}

TEST_F(VendaFinalizar, AccountsNeedTheSaleCashAccountAndATill) {
  Linha("10");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "10");
  Pagar();
  IdCaixaAtual = 0;
  TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  EXPECT_EQ(r.Mensage, "Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão.");
  IdCaixaAtual = 3;
  Exec("DELETE FROM configuracoes WHERE chave = 'CODCONTASCAIXAVENDA'");
  r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  EXPECT_EQ(r.Mensage,
            "Selecione um plano de contas do caixa em Manutenção >> Configurações livres >> Vendas >> Conta Caixa padrão.");
  EXPECT_TRUE(Tabela("SELECT idConta FROM contas").isEmpty());
}

TEST_F(VendaFinalizar, PartialPaymentIsChargedOnlyOnce) {
  Linha("100");
  Ok(venda->Gravar());
  const std::int64_t id = IdVenda();

  TVenda parcial(connection(), TModoVenda::VendaBalcao);
  ASSERT_TRUE(parcial.SelectVenda(id, false));
  parcial.SetPagamentoParcial(true);
  TListaFormaPgto trinta;
  trinta.Add(vendacontroleteste::NovaForma("DN", "DINHEIRO", 1, TTipoFormaPgto::tfpEntrada, "30"));
  parcial.SetPagamento(&trinta);
  Ok(parcial.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  EXPECT_EQ(Tabela("SELECT tpOrigem, idOrigem, valor, historico FROM contas"),
            QStringList{"VEN | " + QString::number(id) + " | 30.00 | Pgto Parcial Venda " + QString::number(id)});
  EXPECT_NE(Tabela("SELECT status FROM vendas"), QStringList{"F"});
  EXPECT_TRUE(Tabela("SELECT idMovimentacao FROM movimentacao").isEmpty());

  // Opened again, the 30.00 is an advance payment: 70.00 remain.
  ASSERT_TRUE(venda->SelectVenda(id, false));
  ASSERT_EQ(venda->GetDados()->LstPgtoParcial.Count(), 1);
  EXPECT_EQ(venda->GetDados()->GetTotal(true, true, true), C("70"));
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "70");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  const QString m = QString::number(venda->GetIdMovimentacao());
  EXPECT_EQ(Tabela("SELECT tpOrigem, idOrigem, valor FROM contas ORDER BY idConta"),
            (QStringList{"MOV | " + m + " | 30.00", "MOV | " + m + " | 70.00"}));
}

TEST_F(VendaFinalizar, OrderModeTakesItsPaymentLinesFromThePlan) {
  Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, intervalo, entradaMin, baixarEntrada, codTipoPgEnt, codTipoPgPar) "
       "VALUES (4, 'ENTRADA E DUAS', '30\\\\60', 20, 'S', 'DN', 'CR')");
  venda = std::make_unique<TVenda>(connection(), TModoVenda::Pedidos);
  venda->NewVenda();
  TPlanoVendasDto plano;
  plano.IdPlanoVenda = 4;
  plano.Intervalo = "30\\60";
  plano.EntradaMin = C("20");
  plano.BaixarEntrada = "S";
  plano.CodTipoPgEnt = "DN";
  plano.CodTipoPgPar = "CR";
  venda->SetPlanoVenda(&plano);
  Linha("100");  // every change recomputes the plan
  EXPECT_EQ(venda->GetDados()->VEntrada, C("20"));
  EXPECT_EQ(venda->GetDados()->VParcela, C("40"));
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  const QDate hoje = QDate::currentDate();
  // Each interval advances the previous due date (the accounts engine's rule).
  EXPECT_EQ(Tabela("SELECT codTipoPg, status, valor, dtVencimento FROM contas ORDER BY idConta"),
            (QStringList{"DN | P | 20.00 | " + Dia(hoje), "CR | A | 40.00 | " + Dia(hoje.addMonths(1)),
                         "CR | A | 40.00 | " + Dia(hoje.addMonths(1).addMonths(2))}));
}

// Every plan's instalments add up to what it finances, the last one taking
// the rest of the cents: at the counter (instalment payment lines) and in an
// order (the plan's instalment, kept to four decimals), with and without
// interest, the entry apart.
TEST_F(VendaFinalizar, EveryPlanSumsToWhatItFinances) {
  const struct {
    const char* total;
    const char* entradaMin;  // percent of the total, order mode
    int parcelas;
    const char* juros;       // percent a month, order mode
    const char *entrada, *aPrazo;  // the counter's payment lines
    QStringList valores;     // entry first when there is one
  } planos[] = {
      {"100", "0", 3, "0", "0", "100", {"33.33", "33.33", "33.34"}},
      {"200", "0", 3, "0", "0", "200", {"66.67", "66.67", "66.66"}},
      {"99.99", "0", 7, "0", "0", "99.99", {"14.28", "14.28", "14.28", "14.28", "14.28", "14.28", "14.31"}},
      {"1000", "10", 7, "0", "100", "900",
       {"100.00", "128.57", "128.57", "128.57", "128.57", "128.57", "128.57", "128.58"}},
      // 100,00 x 1,02^3 (factor 1,0612): 106,12 in three.
      {"100", "0", 3, "2", "", "", {"35.37", "35.37", "35.38"}},
      // 900,00 x 1,01^7 (factor 1,0721): 964,89 in seven after the entry.
      {"1000", "10", 7, "1", "", "",
       {"100.00", "137.84", "137.84", "137.84", "137.84", "137.84", "137.84", "137.85"}},
  };
  Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, intervalo, entradaMin, baixarEntrada, codTipoPgEnt, codTipoPgPar) "
       "VALUES (4, 'PLANO', '30', 0, 'S', 'DN', 'CR')");
  for (const auto& p : planos) {
    for (const bool pedido : {false, true}) {
      if (!pedido && !*p.entrada) continue;  // the counter adds no interest
      SCOPED_TRACE(QStringLiteral("%1 em %2, juros %3, %4")
                       .arg(QLatin1String(p.total))
                       .arg(p.parcelas)
                       .arg(QLatin1String(p.juros), pedido ? QStringLiteral("pedido") : QStringLiteral("balcão"))
                       .toStdString());
      Exec("DELETE FROM contas");
      TPlanoVendasDto plano;
      if (pedido) {
        NovoPedido(plano, p.parcelas, p.entradaMin, p.juros, "S");
        Linha(p.total);
      } else {
        NovaVendaBalcao();
        Linha(p.total);
        if (C(p.entrada) > Currency()) Forma("DN", 1, TTipoFormaPgto::tfpEntrada, p.entrada);
        Forma("CR", 5, TTipoFormaPgto::tfpParcela, p.aPrazo, p.parcelas, QDate::currentDate());
        Pagar();
      }
      Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
      EXPECT_EQ(Tabela("SELECT valor FROM contas ORDER BY idConta"), p.valores);
      EXPECT_EQ(Tabela("SELECT CONCAT(parcela) FROM contas WHERE codTipoPg = 'CR' ORDER BY idConta").size(),
                p.parcelas);
      EXPECT_EQ(Tabela("SELECT MIN(parcela), MAX(parcela) FROM contas WHERE codTipoPg = 'CR'"),
                QStringList{QStringLiteral("1 | %1").arg(p.parcelas)});
    }
  }
}

// Small totals over 1 to 24 instalments, at the counter and in an order:
// a plan the total bears stores no account of 0,00 or below and sums to it;
// one it cannot bear is refused in Portuguese before anything is stored,
// naming the most it bears.
TEST_F(VendaFinalizar, NoInstalmentOfZeroOrBelowAtTheCounterOrInAnOrder) {
  Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, intervalo, entradaMin, baixarEntrada, codTipoPgEnt, codTipoPgPar) "
       "VALUES (4, 'PLANO', '30', 0, 'N', 'DN', 'CR')");
  for (const char* total : {"0.01", "0.05", "0.10", "0.15", "0.20", "0.99"}) {
    const int centavos = int(C(total).Raw() / 100);
    for (int n = 1; n <= 24; ++n) {
      for (const bool pedido : {false, true}) {
        SCOPED_TRACE(QStringLiteral("%1 em %2, %3")
                         .arg(QLatin1String(total))
                         .arg(n)
                         .arg(pedido ? QStringLiteral("pedido") : QStringLiteral("balcão"))
                         .toStdString());
        TPlanoVendasDto plano;
        if (pedido) {
          NovoPedido(plano, n, "0", "0", "N");
          Linha(total);
        } else {
          NovaVendaBalcao();
          Linha(total);
          Forma("CR", 5, TTipoFormaPgto::tfpParcela, total, n, QDate::currentDate());
          Pagar();
        }
        Exec("DELETE FROM contas");
        const QStringList vendas = Tabela("SELECT COUNT(*) FROM vendas");
        const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
        if (n > centavos) {
          EXPECT_TRUE(r.HasError);
          EXPECT_EQ(r.Mensage, QStringLiteral("R$ %1 não pode ser dividido em %2 parcelas: cada uma ficaria em R$ 0,00 "
                                              "ou menos. Este valor comporta no máximo %3. Nada foi gravado.")
                                   .arg(QString::fromLatin1(total).replace(u'.', u','))
                                   .arg(n)
                                   .arg(centavos == 1 ? QStringLiteral("1 parcela")
                                                      : QStringLiteral("%1 parcelas").arg(centavos)));
          EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas"), vendas);
          EXPECT_EQ(Tabela("SELECT COUNT(*) FROM contas"), QStringList{"0"});
        } else {
          Ok(r);
          EXPECT_EQ(Tabela("SELECT COUNT(*), FORMAT(SUM(valor), 2), MIN(valor) > 0 FROM contas"),
                    QStringList{QStringLiteral("%1 | %2 | 1").arg(n).arg(QLatin1String(total))});
        }
      }
    }
  }
}

// Past the largest amount an account keeps (999.999,99), the sale is
// refused in Portuguese naming it, nothing stored; a round 999.999,99 and
// 100.000,00 are kept whole.
TEST_F(VendaFinalizar, AnAmountPastWhatAnAccountKeepsIsRefusedNamingIt) {
  Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, intervalo, entradaMin, juros, baixarEntrada, codTipoPgEnt, "
       "codTipoPgPar) VALUES (4, 'UMA', '30', 0, 2, 'N', 'DN', 'CR')");
  const QString recusa = QStringLiteral("O valor de R$ %1 passa do maior valor que o programa guarda, R$ 999.999,99: "
                                        "divida-o em mais parcelas ou em mais de um lançamento. Nada foi gravado.");
  const struct {
    const char* total;
    const char* juros;
    const char* esperado;  // the refused amount, or the account stored
  } casos[] = {{"999999.99", "2", "1.019.999,99"}, {"999999.99", "0", "999999.99"}, {"100000", "0", "100000.00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.total) + " a " + c.juros);
    TPlanoVendasDto plano;
    NovoPedido(plano, 1, "0", c.juros, "N");
    Linha(c.total);
    Exec("DELETE FROM contas");
    const QStringList vendas = Tabela("SELECT COUNT(*) FROM vendas");
    const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    if (QByteArray(c.esperado).contains(',')) {
      EXPECT_TRUE(r.HasError);
      EXPECT_EQ(r.Mensage, recusa.arg(QLatin1String(c.esperado)));
      // Recorded without closing, it is refused the same way.
      const TReturnBoolean g = venda->Gravar();
      EXPECT_EQ(g.Mensage, recusa.arg(QLatin1String(c.esperado)));
      EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas"), vendas);
      EXPECT_EQ(Tabela("SELECT COUNT(*) FROM contas"), QStringList{"0"});
    } else {
      Ok(r);
      EXPECT_EQ(Tabela("SELECT valor FROM contas"), QStringList{QLatin1String(c.esperado)});
    }
  }
  // At the counter: one line of a million in cash.
  NovaVendaBalcao();
  Linha("1000000");
  Forma("DN", 1, TTipoFormaPgto::tfpSem, "1000000");
  Pagar();
  Exec("DELETE FROM contas");
  const QStringList vendas = Tabela("SELECT COUNT(*) FROM vendas");
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  EXPECT_EQ(r.Mensage, recusa.arg(QStringLiteral("1.000.000,00")));
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas"), vendas);
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM contas"), QStringList{"0"});
}

// A stored closed order loaded into a new controller and closed again is
// refused, its accounts and movement as they were; reopened, its closing
// never cancels a movement already issued as a fiscal document.
TEST_F(VendaFinalizar, AClosedOrderIsNotClosedAgainAndAnIssuedNoteStays) {
  Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, intervalo, entradaMin, baixarEntrada, codTipoPgEnt, codTipoPgPar) "
       "VALUES (5, 'DUAS', '30\\\\60', 0, 'N', 'DN', 'CR')");
  TPlanoVendasDto plano;
  plano.IdPlanoVenda = 5;
  plano.Intervalo = "30\\60";
  plano.BaixarEntrada = "N";
  plano.CodTipoPgEnt = "DN";
  plano.CodTipoPgPar = "CR";
  venda = std::make_unique<TVenda>(connection(), TModoVenda::Pedidos);
  venda->NewVenda();
  venda->SetPlanoVenda(&plano);
  Linha("27");
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  const std::int64_t id = IdVenda();
  const QString mov = QString::number(venda->GetIdMovimentacao());
  const QStringList contas = Tabela("SELECT status, valor FROM contas ORDER BY idConta");
  const QStringList movimentos = Tabela("SELECT idMovimentacao, stMov FROM movimentacao ORDER BY idMovimentacao");
  ASSERT_FALSE(contas.isEmpty());

  auto outra = std::make_unique<TVenda>(connection(), TModoVenda::Pedidos);
  ASSERT_TRUE(outra->SelectVenda(id, false));
  const TReturnBoolean r = outra->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, QStringLiteral("Este pedido não está aberto e não pode ser fechado."));
  EXPECT_EQ(Tabela("SELECT status, valor FROM contas ORDER BY idConta"), contas);
  EXPECT_EQ(Tabela("SELECT idMovimentacao, stMov FROM movimentacao ORDER BY idMovimentacao"), movimentos);

  // Its movement turned into an NF-e, the order reopened: closing it again
  // leaves the note issued.
  Exec(("UPDATE movimentacao SET tpNota = 'NFe', stMov = 'E' WHERE idMovimentacao = " + mov).toUtf8().constData());
  Exec(QStringLiteral("UPDATE vendas SET status = 'A' WHERE idVenda = %1").arg(id).toUtf8().constData());
  outra = std::make_unique<TVenda>(connection(), TModoVenda::Pedidos);
  ASSERT_TRUE(outra->SelectVenda(id, false));
  outra->SetPlanoVenda(&plano);
  Ok(outra->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  EXPECT_EQ(Tabela("SELECT stMov FROM movimentacao WHERE idMovimentacao = " + mov), QStringList{"E"});
}

TEST_F(VendaFinalizar, CommissionRecordsOfTheLineSellers) {
  struct Caso {
    TTipoComissao tipo;
    QStringList esperado;
  };
  for (const Caso& caso : {Caso{TTipoComissao::Compartilhada, {"30 | 3.000", "31 | 3.000"}},
                           Caso{TTipoComissao::Item, {"30 | 4.000", "31 | 2.000"}}}) {
    Exec("TRUNCATE TABLE comissoes");
    venda->NewVenda();
    pagamentos->Clear();
    venda->SetTipoComissao(caso.tipo);
    Linha("30", "P", 30, "10");
    Linha("10", "P", 30, "10");
    Linha("20", "P", 31, "10");
    venda->CancelItem(Linha("500", "P", 31, "10"));
    Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "60");
    Pagar();
    Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
    EXPECT_EQ(venda->GetDados()->Comissao, C("6"));
    EXPECT_EQ(Tabela("SELECT idVendedor, vValor FROM comissoes ORDER BY idComissao"), caso.esperado);
    EXPECT_EQ(Tabela("SELECT DISTINCT historico, status, tipo FROM comissoes"),
              QStringList{"Venda " + QString::number(IdVenda()) + " | A | C"});
  }
}

// A shared commission of 19,33 (10 % of 100,00 and of 93,30) in two shares
// of whole cents, the last taking the rest.
TEST_F(VendaFinalizar, SharedCommissionSharesAddUpToIt) {
  venda->SetTipoComissao(TTipoComissao::Compartilhada);
  Linha("100", "P", 30, "10");
  Linha("93.30", "P", 31, "10");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "193.30");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  EXPECT_EQ(Tabela("SELECT idVendedor, vValor FROM comissoes ORDER BY idComissao"),
            (QStringList{"30 | 9.670", "31 | 9.660"}));
}

// A seller is paid commission only for what stays sold, in both modes of
// the commission (due when the account is paid, or whole on the sale's
// single instalment): a sale cancelled before the closing is not paid; one
// cancelled after it is taken back at the next closing.
class ComissaoVendida : public VendaFinalizar {
 protected:
  void SetUp() override {
    VendaFinalizar::SetUp();
    if (HasFatalFailure()) return;
    Exec("TRUNCATE TABLE comissoes");
  }
  // A sale of seller 30 (10 %) of one line, in cash or on crediário in two.
  std::unique_ptr<TVenda> Vender(TTipoComissao tipo, const char* valor, bool crediario) {
    auto v = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    v->NewVenda();
    v->SetTipoComissao(tipo);
    v->SetVendedor(30);
    v->AddItem(vendacontroleteste::NovaLinha(valor));
    listas.push_back(std::make_unique<TListaFormaPgto>());  // the sale keeps pointing at its payment lines
    TListaFormaPgto& formas = *listas.back();
    auto f = crediario ? vendacontroleteste::NovaForma("CR", "CREDIARIO", 5, TTipoFormaPgto::tfpParcela, valor, 2,
                                                        QDate::currentDate().addDays(10))
                       : vendacontroleteste::NovaForma("DN", "DINHEIRO", 1, TTipoFormaPgto::tfpEntrada, valor);
    f->RatearComissao = true;
    formas.Add(std::move(f));
    v->SetPagamento(&formas);
    const TReturnBoolean r = v->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    return v;
  }
  std::vector<std::unique_ptr<TListaFormaPgto>> listas;
  // The closing of today for seller 30: the payable it launches, or the
  // refusal's text.
  QString Fechar() {
    TFechamentoComissao f(connection());
    TGeracaoComissao g;
    g.IdVendedor = 30;
    g.Fechamento = QDate::currentDate();
    g.Vencimento = QDate::currentDate();
    g.CodContasCaixa = "2.09";
    g.CodTipoPg = "DN";
    g.IdCaixa = 3;
    g.IdOperador = 1;
    try {
      const std::int64_t id = f.Gerar(g);
      return Tabela(QStringLiteral("SELECT valor FROM contas WHERE idConta = %1").arg(id)).value(0);
    } catch (const Exception& e) {
      return e.Message();
    }
  }
};

TEST_F(ComissaoVendida, EachModePaysOnlyWhatStaysSold) {
  for (const auto [tipo, modo] : {std::pair{TTipoComissao::Normal, "0"}, std::pair{TTipoComissao::ParcelaUnica, "4"}}) {
    SCOPED_TRACE(modo);
    Exec("TRUNCATE TABLE comissoes");
    Exec("DELETE FROM contas");
    Config("INFOGERAL", "TIPOCOMISSAO", modo);
    // Two sales, one cancelled before the closing: only the other is paid.
    auto a = Vender(tipo, "100", false);  // 10,00
    auto b = Vender(tipo, "200", true);   // 20,00, on its instalments
    b->CancelarVenda();
    EXPECT_EQ(Fechar(), "10.00");

    // Cancelled after the closing: a debit of what was paid, deducted at
    // the next closing; the closed period keeps its payment.
    a->CancelarVenda();
    EXPECT_EQ(Tabela("SELECT tipo, vValor, status FROM comissoes WHERE tipo = 'D'"), QStringList{"D | 10.000 | A"});
    auto c = Vender(tipo, "300", false);  // 30,00
    EXPECT_EQ(Fechar(), "20.00");
    EXPECT_EQ(Tabela("SELECT COUNT(*), SUM(valor) FROM contas WHERE historico = 'Pagamento de comissão.'"),
              QStringList{"2 | 30.00"});
    EXPECT_EQ(Tabela("SELECT COUNT(*) FROM comissoes WHERE status = 'A'"), QStringList{"0"});
  }
}

// Paid with the account: a settled instalment whose commission was closed,
// reversed, is a debit at the next closing; settled again it is earned
// again, so the seller is paid it once in all.
TEST_F(ComissaoVendida, AReversedSettlementTakesTheCommissionBackUntilPaidAgain) {
  Config("INFOGERAL", "TIPOCOMISSAO", "0");
  auto a = Vender(TTipoComissao::Normal, "100", false);  // 10,00 on its paid account
  EXPECT_EQ(Fechar(), "10.00");
  const QString conta = Tabela("SELECT idConta FROM contas WHERE historico LIKE 'Venda %' AND tipo = 'C'").value(0);
  TEstorno e;
  e.IdConta = conta.toLongLong();
  e.Motivo = "CHEQUE DEVOLVIDO";
  e.IdCaixa = 3;
  e.IdOperador = 1;
  ASSERT_TRUE(e.Estornar(connection()));
  auto b = Vender(TTipoComissao::Normal, "50", false);  // 5,00
  // The 10,00 paid is owed back while the instalment is open again.
  const TTotaisComissao t = TFechamentoComissao(connection()).Totais(30, QDate::currentDate());
  EXPECT_EQ(t.Debito, C("10"));
  EXPECT_EQ(t.Aberto, C("10"));
  EXPECT_EQ(t.Saldo, C("-5"));

  TBaixa baixa;
  baixa.IdConta = e.IdConta;
  baixa.Valor = C("100");
  baixa.DtVencimento = QDate::currentDate();
  baixa.DtBaixa = QDateTime::currentDateTime();
  baixa.ValBaixa = C("100");
  baixa.CodTipoPg = "DN";
  baixa.IdCaixa = 3;
  baixa.IdOperador = 1;
  ASSERT_TRUE(baixa.Baixar(connection(), true, false, false));
  EXPECT_EQ(Fechar(), "5.00");  // 5,00 + 10,00 earned again - 10,00 taken back
  EXPECT_EQ(Tabela("SELECT SUM(valor) FROM contas WHERE historico = 'Pagamento de comissão.'"), QStringList{"15.00"});
  // Reversed once more and cancelled with its sale: one more debit, not two.
  ASSERT_TRUE(e.Estornar(connection()));
  a->CancelarVenda();
  EXPECT_EQ(Tabela("SELECT COUNT(*), SUM(vValor) FROM comissoes WHERE tipo = 'D' AND status = 'A'"),
            QStringList{"1 | 10.000"});
}

// A payment type whose tPag no account can take (17, set in the register's
// table from outside) refuses the finishing, naming it, and nothing is stored.
TEST_F(VendaFinalizar, APaymentTypeNoAccountCanTakeRefusesTheFinishing) {
  Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('PX', 'CARTEIRA DIGITAL', 17)");
  Linha("50");
  auto f = vendacontroleteste::NovaForma("PX", "CARTEIRA DIGITAL", 17, TTipoFormaPgto::tfpSem, "50");
  pagamentos->Add(std::move(f));
  Pagar();
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "A forma de pagamento \"PX - CARTEIRA DIGITAL\" não pode ser lançada: o tipo de pagamento fiscal "
                       "(tPag 17) do seu cadastro não é conhecido pelo programa. Nada foi gravado: corrija o cadastro "
                       "da forma de pagamento ou escolha outra.");
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas WHERE status = 'F'"), QStringList{"0"});
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM contas"), QStringList{"0"});
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM movimentacao"), QStringList{"0"});
}

// Till 3 closed at another station while this one had the sale on screen:
// the finishing is refused with the words and stores nothing; the till
// opened again, the same sale is finished in the new shift, and it holds
// the shift's row until it commits, so that a closing waits for it.
TEST_F(VendaFinalizar, ASaleOnATillClosedAtAnotherStationWaitsForTheNextShift) {
  Config("INFOGERAL", "CONTROLEDOCAIXA", "True");
  const bool operador = Tabela("SELECT COUNT(*) FROM acesso_operadores WHERE idOperador = 1") == QStringList{"0"};
  if (operador) Exec("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')");
  Exec("DELETE FROM entrada_operadores WHERE idCaixa = 3");
  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada, idOprFechamento, "
       "dtHrSaida) VALUES (9001, 3, 1, NOW() - INTERVAL 2 HOUR, 1, NOW() - INTERVAL 5 MINUTE)");
  Linha("33");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "33");
  Pagar();
  TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Mensage, "O caixa 3 foi fechado em outra estação. Nada foi gravado: abra o caixa de novo e finalize a "
                       "venda, que continua na tela.");
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas WHERE status = 'F'"), QStringList{"0"});
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM contas"), QStringList{"0"});
  EXPECT_EQ(venda->GetDados()->Itens.Count(), 1);

  // Opened again (committed, as the other station does).
  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
       "VALUES (9002, 3, 1, NOW())");
  ASSERT_TRUE(connection().commit());
  // What was committed for the test goes when it ends.
  struct Limpar {
    QSqlDatabase c;
    bool operador;
    ~Limpar() {
      c.rollback();
      QSqlQuery(c).exec(QStringLiteral("DELETE FROM entrada_operadores WHERE idEntradaOperador IN (9001, 9002)"));
      QSqlQuery(c).exec(QStringLiteral("DELETE FROM configuracoes WHERE chave = 'CONTROLEDOCAIXA'"));
      if (operador) QSqlQuery(c).exec(QStringLiteral("DELETE FROM acesso_operadores WHERE idOperador = 1"));
      c.commit();
    }
  } limpar{connection(), operador};
  ASSERT_TRUE(connection().transaction());  // the station's unit of work, open until the screen commits
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  EXPECT_EQ(Tabela("SELECT idCaixa, valor FROM contas"), QStringList{"3 | 33.00"});

  // A closing at the other station waits on the shift's row.
  QSqlDatabase b = db().connection(QStringLiteral("estacaoB"));
  testsupport::Exec(b, "SET SESSION innodb_lock_wait_timeout = 1");
  QSqlQuery fechamento(b);
  EXPECT_FALSE(fechamento.exec(QStringLiteral("SELECT dtHrSaida FROM entrada_operadores WHERE idEntradaOperador = 9002 "
                                              "FOR UPDATE")));
  EXPECT_TRUE(fechamento.lastError().text().contains(QStringLiteral("Lock wait timeout"), Qt::CaseInsensitive))
      << fechamento.lastError().text().toStdString();
  b.rollback();
}

// Till 3 under the till control with its shifts of the test (operator 1
// ANA), committed as another station sees them; on leaving, the test's
// shifts, the setting and the operator it added go, committed too.
class TTurnosDoCaixa3 {
 public:
  TTurnosDoCaixa3(QSqlDatabase c, std::function<QStringList(const char*)> tabela) : fConexao(c) {
    QSqlQuery q(c);
    q.exec(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CONTROLEDOCAIXA', "
                          "'True')"));
    fOperador = tabela("SELECT COUNT(*) FROM acesso_operadores WHERE idOperador = 1") == QStringList{"0"};
    if (fOperador) q.exec(QStringLiteral("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')"));
    q.exec(QStringLiteral("DELETE FROM entrada_operadores WHERE idCaixa = 3"));
    c.commit();
  }
  ~TTurnosDoCaixa3() {
    fConexao.rollback();
    QSqlQuery q(fConexao);
    q.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
    q.exec(QStringLiteral("DELETE FROM entrada_operadores WHERE idCaixa = 3"));
    q.exec(QStringLiteral("DELETE FROM configuracoes WHERE chave = 'CONTROLEDOCAIXA'"));
    if (fOperador) q.exec(QStringLiteral("DELETE FROM acesso_operadores WHERE idOperador = 1"));
    fConexao.commit();
  }
  // A shift opened `aberto` (an SQL moment) and closed at `fechado` (none: open), committed.
  void Turno(int id, const char* aberto, const char* fechado = nullptr) {
    QSqlQuery q(fConexao);
    q.exec(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada, "
                          "idOprFechamento, dtHrSaida) VALUES (%1, 3, 1, %2, %3, %4)")
               .arg(id)
               .arg(QLatin1String(aberto), fechado ? QStringLiteral("1") : QStringLiteral("NULL"),
                    fechado ? QString::fromLatin1(fechado) : QStringLiteral("NULL")));
    fConexao.commit();
  }

 private:
  QSqlDatabase fConexao;
  bool fOperador = false;
};

// A sale that waits in vain for its till's shift (another station holds
// it) says so in Portuguese, stores nothing and stays on screen.
TEST_F(VendaFinalizar, ASaleThatWaitsInVainForItsShiftSaysWhy) {
  TTurnosDoCaixa3 caixa3(connection(), [this](const char* sql) { return Tabela(sql); });
  caixa3.Turno(9021, "NOW() - INTERVAL 1 HOUR");
  QSqlDatabase b = db().connection(QStringLiteral("estacaoB"));
  testsupport::Exec(b, "SET SESSION autocommit = 0");
  testsupport::Exec(b, "SELECT dtHrSaida FROM entrada_operadores WHERE idEntradaOperador = 9021 FOR UPDATE");
  Exec("SET SESSION innodb_lock_wait_timeout = 1");
  Linha("12");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "12");
  Pagar();
  const TReturnBoolean r = venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  b.rollback();
  EXPECT_TRUE(r.HasError);
  EXPECT_TRUE(r.Mensage.startsWith(QStringLiteral("A venda não foi gravada: o caixa 3 estava sendo fechado ou "
                                                  "movimentado em outra estação, e a venda continua na tela.\r")))
      << r.Mensage.toStdString();
  EXPECT_FALSE(r.Mensage.contains(QStringLiteral("Lock wait"))) << r.Mensage.toStdString();
  connection().rollback();
  EXPECT_EQ(Tabela("SELECT COUNT(*) FROM vendas"), QStringList{"0"});
  EXPECT_EQ(venda->GetDados()->Itens.Count(), 1);
}

// A refund needs an open shift, as a sale does: with the till closed the
// cancel of the sale on screen and of a stored sale (a card's cancel) are
// refused before anything is written; opened again, the refund lands in
// the new shift.
TEST_F(VendaFinalizar, ARefundNeedsAnOpenShiftOfItsTill) {
  TTurnosDoCaixa3 caixa3(connection(), [this](const char* sql) { return Tabela(sql); });
  caixa3.Turno(9011, "NOW() - INTERVAL 2 HOUR");
  Linha("44");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "44");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  ASSERT_TRUE(connection().commit());
  Exec("UPDATE entrada_operadores SET idOprFechamento = 1, dtHrSaida = NOW() WHERE idEntradaOperador = 9011");
  ASSERT_TRUE(connection().commit());

  const QString recusa = QStringLiteral(
      "O caixa 3 está fechado: o cancelamento devolve R$ 44,00 pelo caixa e precisa de um turno aberto para que o "
      "estorno entre na contagem dele. Nada foi cancelado: abra o caixa 3 e cancele de novo.");
  const std::int64_t id = IdVenda();
  const struct {
    const char* caminho;
    std::function<void()> cancelar;
  } caminhos[] = {{"the sale on screen", [this] { venda->CancelarVenda(); }},
                  {"a stored sale", [this, id] { TVenda::CancelarVendaGravada(connection(), id); }}};
  for (const auto& c : caminhos) {
    SCOPED_TRACE(c.caminho);
    QString mensagem;
    try {
      c.cancelar();
    } catch (const std::exception& e) {
      mensagem = MensagemDe(e);
    }
    EXPECT_EQ(mensagem, recusa);
    connection().commit();  // a later commit stores nothing of it
    EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"F"});
    EXPECT_EQ(Tabela("SELECT stMov FROM movimentacao"), QStringList{"E"});
    EXPECT_EQ(Tabela("SELECT DISTINCT status FROM contas WHERE tipo = 'C'"), QStringList{"P"});
    EXPECT_EQ(Tabela("SELECT COUNT(*) FROM livro_caixa WHERE tipo = 'D'"), QStringList{"0"});
  }

  // The till opened again: the refund is the new shift's.
  caixa3.Turno(9012, "NOW() - INTERVAL 1 SECOND");
  ASSERT_TRUE(TVenda::CancelarVendaGravada(connection(), id));
  ASSERT_TRUE(connection().commit());
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT l.idCaixa, l.valor, l.dtLancamento >= e.dtHrEntrada FROM livro_caixa l JOIN "
                   "entrada_operadores e ON (e.idEntradaOperador = 9012) WHERE l.tipo = 'D'"),
            QStringList{"3 | 44.00 | 1"});
}

TEST_F(VendaFinalizar, ReferralCommissionAndBeneficiaryPayables) {
  TItemVendaDto* l = Linha("100");
  l->VComissao3 = C("5");
  venda->SetVendedor(30);
  TVendaDto& v = *venda->GetDados();
  v.VRT = C("8");
  v.IdPessoaRT = 31;
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "105");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  const QString id = QString::number(IdVenda());
  EXPECT_EQ(Tabela("SELECT codContasCaixa, status, valor, idPessoa, historico, dtVencimento FROM contas WHERE tipo = 'D' "
                   "ORDER BY idConta"),
            (QStringList{"2.09 | A | 5.00 | 0 | Comissão Terceiros Venda " + id + " | " + Dia(QDate::currentDate()),
                         "2.10 | A | 8.00 | 31 | RT Venda " + id + " Dt. Venda: " +
                             QDate::currentDate().toString("dd/MM/yyyy") + " - Cód. Vendedor: 30 | " +
                             Dia(QDate::currentDate().addMonths(1))}));
}

TEST_F(VendaFinalizar, CancellingUndoesTheSaleTheMovementAndItsAccounts) {
  Linha("50");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "50");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  venda->CancelarVenda();
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT stMov FROM movimentacao"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT status FROM contas WHERE tipo = 'C'"), QStringList{"C"});
  EXPECT_EQ(venda->GetIdMovimentacao(), 0);
}

// What a cancel needs is checked before it writes anything: each missing
// piece is named with where to set it, the sale keeps every row as it was
// (the open transaction holds nothing of the cancel), and this object
// keeps the sale to cancel once it is set.
TEST_F(VendaFinalizar, ACancelMissingWhatItNeedsWritesNothing) {
  Linha("50");
  Forma("DN", 1, TTipoFormaPgto::tfpEntrada, "50");
  Pagar();
  Ok(venda->PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal));
  ASSERT_TRUE(connection().commit());
  const struct {
    const char* falta;
    std::function<void()> tirar, repor;
    const char* mensagem;
  } casos[] = {
      {"conta de estorno", [this] { Exec("DELETE FROM configuracoes WHERE chave = 'CODCONTACAIXAESTORNO'"); },
       [this] { Config("INFOGERAL", "CODCONTACAIXAESTORNO", "2.01"); },
       "Defina uma conta de caixa padrão para o estorno em: Manutenção >> Configurações livres >> Vendas >> Conta "
       "Caixa Estorno."},
      {"caixa", [] { IdCaixaAtual = 0; }, [] { IdCaixaAtual = 3; },
       "Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão."},
      {"operador", [] { IdOperadorLogado.clear(); }, [] { IdOperadorLogado = QStringLiteral("1"); },
       "Nenhum operador entrou no sistema nesta estação: entre com o seu usuário para cancelar a venda."},
  };
  for (const auto& c : casos) {
    c.tirar();
    QString mensagem;
    try {
      venda->CancelarVenda();
    } catch (const std::exception& e) {
      mensagem = MensagemDe(e);
    }
    EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem)) << c.falta;
    connection().commit();  // a later commit stores nothing of it
    EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"F"}) << c.falta;
    EXPECT_EQ(Tabela("SELECT stMov FROM movimentacao"), QStringList{"E"}) << c.falta;
    EXPECT_EQ(Tabela("SELECT DISTINCT status FROM contas WHERE tipo = 'C'"), QStringList{"P"}) << c.falta;
    c.repor();
  }
  venda->CancelarVenda();
  EXPECT_EQ(Tabela("SELECT status FROM vendas"), QStringList{"C"});
  EXPECT_EQ(Tabela("SELECT DISTINCT status FROM contas WHERE tipo = 'C'"), QStringList{"C"});
}

TEST_F(VendaFinalizar, NotesBlock) {
  IdCaixaAtual = 4;
  venda->SetVendedor(30);
  venda->GetDados()->Cliente->SetRazaosocial("JOSE DIGITADO");
  venda->GerarOBS();
  EXPECT_EQ(venda->GetDados()->Obs, "Caixa: 4\rOperador: 1 ADMIN\rVendedor: 30 VENDEDOR A\rCliente: JOSE DIGITADO");
  venda->SetCliente(20);
  venda->GerarOBS();
  EXPECT_EQ(venda->GetDados()->Obs, "Caixa: 4\rOperador: 1 ADMIN\rVendedor: 30 VENDEDOR A");
}

class Pontos : public VendaBanco {
 protected:
  void TearDown() override {
    Blo::Pontuacao::DefinirRelogioPontuacao(nullptr);
    VendaBanco::TearDown();
  }
  void Hoje(QDate d) {
    Blo::Pontuacao::DefinirRelogioPontuacao([d] { return d; });
  }
};

TEST_F(Pontos, CreditIsRoundedByTheAbntRuleAndAddsTheCustomerFactor) {
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial, PontosPorValorPago) VALUES (40, 'DOBRO', 2)");
  struct Caso {
    std::int64_t venda;
    int cliente;
    const char* valor;
    int pontos;
  };
  Blo::Pontuacao::TPontuacaoBlo blo(connection());
  for (const Caso& c : {Caso{1, 20, "57.50", 58}, Caso{2, 20, "56.50", 56}, Caso{3, 40, "57.49", 172}}) {
    TReturnBoolean r;
    blo.AddCredito(c.venda, c.cliente, C(c.valor), r);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_EQ(Tabela(QStringLiteral("SELECT pontos FROM pontuacao_fidelidade WHERE idVenda = %1").arg(c.venda)),
              QStringList{QString::number(c.pontos)})
        << c.valor;
  }
}

TEST_F(Pontos, CreditsCountUntilTheWindowPassesTheMonthEndAndAreKeptOnePerSale) {
  Exec("INSERT INTO vendas (idVenda, status, dtVenda) VALUES (9, 'F', '2026-05-03')");
  Hoje(QDate(2026, 5, 3));
  Blo::Pontuacao::TPontuacaoBlo blo(connection());
  TReturnBoolean r;
  blo.AddCredito(9, 20, C("10"), r);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  blo.AddCredito(9, 20, C("12"), r);  // finished again
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(Tabela("SELECT dtLancamento, pontos FROM pontuacao_fidelidade"), QStringList{"2026-05-31 | 12"});

  Hoje(QDate(2026, 6, 30));
  EXPECT_EQ(blo.GetValores(20).Saldo, 12);
  Hoje(QDate(2026, 7, 1));
  EXPECT_EQ(blo.GetValores(20).Credito, 0);

  // A debit of a cancelled movement, and a credit of a sale not finished, do not count.
  Hoje(QDate(2026, 6, 15));
  blo.AddDebito(77, 20, 5, r);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, dtMovimentacao, dtEmissao) VALUES (77, 'E', CURDATE(), CURDATE())");
  auto v = blo.GetValores(20);
  EXPECT_EQ(v.Credito, 12);
  EXPECT_EQ(v.Debito, 5);
  EXPECT_EQ(v.Saldo, 7);
  Exec("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = 77");
  Exec("UPDATE vendas SET status = 'C' WHERE idVenda = 9");
  v = blo.GetValores(20);
  EXPECT_EQ(v.Credito, 0);
  EXPECT_EQ(v.Debito, 0);
}

}  // namespace
