// The rows of the printed finance lists on the program's schema, today
// being Thursday 17/12/2026: today's fine, interest and discount of the
// open receivables, settled remainders and credit settlements, the chart
// totals by code hierarchy, cheques by date kind, the collection values,
// the contract end and the salary receipt lines.

#include "backoffice/URelatoriosFinanceiros.h"
#include "core/UFuncoesBanco.h"
#include "sale/VendasTeste.h"

#include <gtest/gtest.h>

namespace {

// The expected amounts hang on this day: an account due 2026-12-11 is six days late and one due
// 2026-12-20 three days early. Moving it also shifts the overdue rows and the list of reference
// months.
const QDate kHoje(2026, 12, 17);

// SetUp empties the tables the results depend on and seeds two customers (20, 21) and two
// employees (50, 51), so a test adds its own accounts, entries or cheques under fixed ids and can
// compare whole rows.
class RelatoriosFinanceiros : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // statements below would run on a database that was not prepared.
    if (HasFatalFailure()) return;
    // MySQL refuses to truncate a table that a foreign key refers to. The setting belongs to the
    // session, so it has to be switched off, and on again, on the connection that truncates.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"cheques", "descriminacao", "livro_caixa", "contas_caixa", "bancos", "configuracoes",
                          "cidades", "caixas"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, tpFuncionario, codCidade, idRota, logradouro, numero, "
         "mensalista, dtAdmissao, profissao) VALUES "
         "(20, 'ANA', 'S', 'N', '4106902', 1, 'RUA A', '10', 'S', NULL, NULL), "
         "(21, 'BRUNO', 'S', 'N', NULL, NULL, NULL, NULL, 'N', NULL, NULL), "
         "(50, 'CAIO', 'N', 'S', NULL, NULL, NULL, NULL, 'N', '2020-03-01', 'VENDEDOR'), "
         "(51, 'DORA', 'N', 'S', NULL, NULL, NULL, NULL, 'N', '2021-05-01', 'CAIXA')");
    // Replaces the machine's date, so that overdue rows and computed fines come out the same on
    // whatever day the tests run.
    r.Hoje = [] { return kHoje; };
  }
  // Inserts one account, instalment 3 of 10. A null baixa leaves the settlement date NULL; extra
  // is either empty or three values with a leading comma, for discount, fine and interest in that
  // order.
  void Conta(int id, const char* tipo, const char* status, const char* valor, const char* vencimento,
             const char* historico = "VENDA", int pessoa = 20, const char* baixa = nullptr, const char* extra = "") {
    // The arg calls fill the lowest markers left: first %1, then %2 to %7 in one pass, then %8, %9
    // and %10, so their order must follow the numbering. %4 stands twice, which makes valBaixa
    // equal to valor even on an open account.
    Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, valor, dtVencimento, historico, idPessoa, "
                        "codTipoPg, idCaixa, dtBaixa, valBaixa, parcela, qtdeParcelas, codContasCaixa %7) VALUES "
                        "(%1, '%2', '%3', %4, '%5', '%6', %8, 'DN', 1, %9, %4, 3, 10, NULL %10)")
             .arg(id)
             .arg(QLatin1String(tipo), QLatin1String(status), QLatin1String(valor), QLatin1String(vencimento),
                  QLatin1String(historico), QLatin1String(*extra ? ", valDesconto, valMulta, valJuros" : ""))
             .arg(pessoa)
             .arg(baixa ? QStringLiteral("'") + QLatin1String(baixa) + QStringLiteral("'") : QStringLiteral("NULL"))
             .arg(QLatin1String(extra)));
  }
  void Configurar(const char* chave, const char* valor) {
    SetConfig(QStringLiteral("contas"), QString::fromLatin1(chave), QString::fromLatin1(valor), false, connection());
  }
  // The chosen columns of every row, joined by "|".
  static QStringList Colunas(const TDadosRelatorio& d, const QStringList& colunas) {
    // This local list hides the fixture's report object of the same name, which a static function
    // could not reach anyway.
    QStringList r;
    for (int i = 0; i < d.Count(); ++i) {
      QStringList c;
      for (const QString& n : colunas) {
        const QVariant v = d.Valor(i, n);
        // Doubles get two decimals, so 2.6 reads "2.60", while integers and texts stay as they
        // are. An untyped null gives an empty field, but a null of type double would print "0.00",
        // so the blank receipt lines depend on the difference.
        c << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
      }
      r << c.join(u'|');
    }
    return r;
  }
  // Covers December 2026 up to its last second. Open accounts are matched on their due date,
  // settled ones on the settlement date.
  TFiltroContas Periodo(const char* tipo, bool baixadas) {
    TFiltroContas f;
    f.Tipo = QString::fromLatin1(tipo);
    f.Baixadas = baixadas;
    f.Inicio = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    f.Fim = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    return f;
  }
  // Built together with the fixture, before SetUp runs, so connection() must already give the
  // right handle by then.
  TRelatoriosFinanceiros r{connection()};
};

// The limit itself is still free: five days late costs nothing. At six days, 100 carries 2% once
// (2.00) plus 6 x 0.1% (0.60), so interest counts from the due date and not from the end of the
// tolerance. Three days early, 200 loses 3 x 0.5%, which is 3.00.
TEST(RegrasRelatoriosFinanceiros, TodaysFineInterestAndDiscountOfAnOpenReceivable) {
  TParametrosMultaJuros p;
  p.DiasAtrazo = 5;
  p.Multa = 2;
  p.Juro = Currency::FromString(QStringLiteral("0,1"));
  p.DiasAntecipado = 0;
  p.Desconto = Currency::FromString(QStringLiteral("0,5"));
  struct Caso {
    const char* valor;
    QDate vencimento;
    const char *desconto, *multaJuros, *total;
  };
  for (const Caso& c : {Caso{"100", kHoje.addDays(-5), "0,00", "0,00", "100,00"},
                        Caso{"100", kHoje.addDays(-6), "0,00", "2,60", "102,60"},
                        Caso{"200", kHoje.addDays(3), "3,00", "0,00", "197,00"},
                        Caso{"200", kHoje, "0,00", "0,00", "200,00"}}) {
    const TValoresConta v = ValoresReceberHoje(Currency::FromString(QString::fromLatin1(c.valor)), c.vencimento, kHoje, p);
    // The due date is added to the message because the cases share one loop, and a failure would
    // not otherwise tell which of them broke.
    EXPECT_EQ(v.Desconto.ToString(), QString::fromLatin1(c.desconto)) << c.vencimento.toString().toStdString();
    EXPECT_EQ(v.MultaJuros.ToString(), QString::fromLatin1(c.multaJuros)) << c.vencimento.toString().toStdString();
    EXPECT_EQ(v.Valor.ToString(), QString::fromLatin1(c.total)) << c.vencimento.toString().toStdString();
  }
  EXPECT_EQ(TextoParcelas(3, 10), QStringLiteral("03/10"));
  // Two digits are a minimum width, so a count of 120 is not cut.
  EXPECT_EQ(TextoParcelas(12, 120), QStringLiteral("12/120"));
}

TEST_F(RelatoriosFinanceiros, OpenAccountsTakeTheSettingsOrTheirStoredValues) {
  Conta(1, "C", "A", "100", "2026-12-11");  // six days late
  Conta(2, "C", "A", "200", "2026-12-20");  // three days early
  // A payable with its own discount 5, fine 1 and interest 2: MultaJuros is 1 + 2 = 3 and Pago 300
  // - 5 + 3 = 298, untouched by the percentages configured below.
  Conta(3, "D", "A", "300", "2026-12-11", "ALUGUEL", 20, nullptr, ", 5, 1, 2");
  for (const auto& [k, v] : {std::pair{"DiasAtrazo", "5"}, std::pair{"multa", "2"}, std::pair{"juros", "0,1"},
                             std::pair{"DiasAntecipado", "0"}, std::pair{"desconto", "0,5"}})
    Configurar(k, v);
  const QStringList cols{"idConta", "Parcelas", "Desconto", "MultaJuros", "Pago"};
  // The setting off: nothing computed.
  EXPECT_EQ(Colunas(r.Contas(Periodo("C", false)), cols),
            (QStringList{"1|03/10|0.00|0.00|100.00", "2|03/10|0.00|0.00|200.00"}));
  // The report object is not rebuilt after this change, so Contas has to read the settings on each
  // call and not keep them from construction.
  Configurar("MultaJurosRelatorios", "True");
  EXPECT_EQ(Colunas(r.Contas(Periodo("C", false)), cols),
            (QStringList{"1|03/10|0.00|2.60|102.60", "2|03/10|3.00|0.00|197.00"}));
  // A payable shows what it stores.
  EXPECT_EQ(Colunas(r.Contas(Periodo("D", false)), cols), (QStringList{"3|03/10|5.00|3.00|298.00"}));
  // Overdue only: due before today, whatever the period.
  TFiltroContas v = Periodo("C", false);
  v.ApenasVencidas = true;
  // No account falls due in 2020, so a row can come back only if the period is ignored. Account 2,
  // due on the 20th, is not yet overdue and stays out.
  v.Inicio = v.Fim = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
  EXPECT_EQ(Colunas(r.Contas(v), {"idConta"}), QStringList{"1"});
}

// Account 11 is the remainder of 10, also listed, so its valor drops to 0 while ValTotal keeps 40;
// summing valor then counts the debt once. Account 13 keeps its 30 because its source, 99, was
// settled in November, outside the period.
TEST_F(RelatoriosFinanceiros, SettledRemaindersCountOnceAndCreditSettlementsStayOut) {
  Conta(10, "C", "P", "100", "2026-12-01", "VENDA 5", 20, "2026-12-05 10:00:00");
  Conta(11, "C", "P", "40", "2026-12-01", "RST:10 RESTANTE", 20, "2026-12-06 10:00:00");
  Conta(12, "C", "P", "50", "2026-12-01", "BAIXA [PgCred]", 20, "2026-12-07 10:00:00");
  Conta(13, "C", "P", "30", "2026-11-01", "RST:99 RESTANTE", 21, "2026-12-08 10:00:00");
  Conta(99, "C", "P", "80", "2026-11-01", "VENDA 4", 21, "2026-11-20 10:00:00");
  const QStringList cols{"idConta", "valor", "ValTotal", "Pago"};
  EXPECT_EQ(Colunas(r.Contas(Periodo("C", true)), cols),
            (QStringList{"10|100.00|100.00|100.00", "11|0.00|40.00|40.00", "13|30.00|30.00|30.00"}));
  // The source account filtered out (another person): the remainder keeps its value.
  TFiltroContas f = Periodo("C", true);
  f.IdPessoa = QStringLiteral("20");
  // Account 10 belongs to person 20 as well; it is this later start, one day after its settlement
  // on the 5th, that takes it out of the rows. With no source listed, 11 shows its full 40.
  f.Inicio = QDateTime(QDate(2026, 12, 6), QTime(0, 0));
  EXPECT_EQ(Colunas(r.Contas(f), cols), QStringList{"11|40.00|40.00|40.00"});
  // Filter codes are values, never part of the statement.
  f = Periodo("C", true);
  // Pasted into a quoted condition, this text would make it true for all rows. Bound as a value it
  // is merely a code that no account has, hence the empty result.
  f.ContaCaixa = QStringLiteral("1\" OR \"1\"=\"1");
  EXPECT_TRUE(r.Contas(f).Vazio());
}

// 01 totals 10 + 20 = 30 from the accounts below it. The debit of 5 is left out because 01.1 is a
// credit account, and the November entry lies outside the period. 01.10 begins with the text
// "01.1" but is no child of it, so 01.1 stays at 10; account 03, of type B, is not listed.
TEST_F(RelatoriosFinanceiros, ChartTotalsFollowTheCodeHierarchyAndTheLaunchKind) {
  Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
       "('01', 'RECEITAS', 'S', 'C'), ('01.1', 'VENDAS', 'L', 'C'), ('01.10', 'SERVICOS', 'L', 'C'), "
       "('02', 'DESPESAS', 'L', 'D'), ('03', 'BANCO', 'B', 'C')");
  Exec("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, codContasCaixa, idCaixa) VALUES "
       "('2026-12-02 10:00:00', 'C', 10, 'VENDA 1', '01.1', 1), ('2026-12-03 10:00:00', 'D', 5, 'ESTORNO', '01.1', 1), "
       "('2026-12-04 10:00:00', 'C', 20, 'SERVICO', '01.10', 1), ('2026-11-04 10:00:00', 'C', 100, 'VELHO', '01.1', 1), "
       "('2026-12-05 10:00:00', 'D', 7, 'LUZ', '02', 1), ('2026-12-05 10:00:00', 'C', 9, 'DEPOSITO', '03', 1)");
  TFiltroPlanoContas f;
  f.Inicio = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
  f.Fim = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
  const QStringList cols{"Linha", "codContasCaixa", "total", "historico"};
  EXPECT_EQ(Colunas(r.PlanoContas(f), cols),
            (QStringList{"C|01|30.00|", "C|01.1|10.00|", "C|01.10|20.00|", "C|02|7.00|"}));
  f.Tipo = TTipoPlanoContas::tpDebito;
  EXPECT_EQ(Colunas(r.PlanoContas(f), {"codContasCaixa"}), QStringList{"02"});
  f.Tipo = TTipoPlanoContas::tpTodos;
  f.Conta = QStringLiteral("01.1");
  f.Detalhado = true;
  // Detail rows repeat the account's total, not the entry's own amount, and include entries of the
  // other kind: the reversal of 5 is listed although the 10 leaves it out.
  EXPECT_EQ(Colunas(r.PlanoContas(f), cols), (QStringList{"C|01.1|10.00|", "L|01.1|10.00|VENDA 1", "L|01.1|10.00|ESTORNO"}));
}

// Each cheque has just one of its two dates in December: number 2 was registered then, number 1 is
// good for then. Cheque 2 has no account and therefore counts as "DÉBITO".
TEST_F(RelatoriosFinanceiros, ChequesByGoodForDateAndKindOfTheirAccount) {
  Exec("INSERT INTO bancos (codBanco, nome) VALUES ('001', 'BANCO DO BRASIL')");
  Conta(1, "C", "A", "100", "2026-12-20");
  Exec("INSERT INTO cheques (idCheque, idConta, codBanco, numero, valor, dtCadastro, bomPara, status) VALUES "
       "(1, 1, '001', '11', 100, '2026-11-20', '2026-12-10', 'A'), "
       "(2, NULL, '001', '12', 50, '2026-12-02', '2027-01-10', 'C')");
  TFiltroCheques f;
  f.Inicio = QDate(2026, 12, 1);
  f.Fim = QDate(2026, 12, 31);
  const QStringList cols{"idCheque", "Situacao", "TipoTexto", "QtdeAberto", "ValCompensado"};
  EXPECT_EQ(Colunas(r.Cheques(f), cols), QStringList{"2|Compensado|DÉBITO|0|50.00"});
  f.BomPara = true;
  EXPECT_EQ(Colunas(r.Cheques(f), cols), QStringList{"1|Aberto|CRÉDITO|1|0.00"});
  // BomPara is still set, so the period holds only cheque 1, whose account is a receivable.
  f.Tipo = QStringLiteral("D");
  EXPECT_TRUE(r.Cheques(f).Vazio());
}

// Item 0 holds the products (70) and the later items are the other expenses (20 + 10). Receber
// starts from the full 100, not from 70: 100 - 5 + 2 + 1 = 98, using the stored amounts since no
// settings are configured here.
TEST_F(RelatoriosFinanceiros, CollectionSplitsItemisedExpensesAndContractEndTakesTheLastInstalment) {
  Conta(1, "C", "A", "100", "2026-12-10", "VENDA", 20, nullptr, ", 5, 2, 1");
  Exec("INSERT INTO descriminacao (idConta, idItem, nome, vTotal) VALUES (1, 0, 'PRODUTOS', 70), (1, 1, 'FRETE', 20), "
       "(1, 2, 'TAXA', 10)");
  TFiltroCobranca f;
  f.Inicio = QDate(2026, 12, 1);
  f.Fim = QDate(2026, 12, 31);
  EXPECT_EQ(Colunas(r.Cobranca(f), {"Codigo", "valor", "Outros", "Receber", "Cliente", "Endereco"}),
            QStringList{"000000000001|70.00|30.00|98.00|00000020 ANA|RUA A,10"});
  EXPECT_EQ(TextoFiltroCobranca(f), QStringLiteral("Período 01/12/2026 à 31/12/2026"));
  f.ApenasVencidas = true;
  f.IdRota = QStringLiteral("1");
  f.Rota = QStringLiteral("[1] CENTRO");
  EXPECT_EQ(TextoFiltroCobranca(f), QStringLiteral("; Rota: [1] CENTRO; Apenas Contas Vencidas"));
  EXPECT_EQ(r.Cobranca(f).Count(), 1);
  f.IdRota = QStringLiteral("2");
  EXPECT_TRUE(r.Cobranca(f).Vazio());

  // Twelve instalments of a contract: only the twelfth, only in its month, not once cancelled.
  Exec("DELETE FROM descriminacao");
  // The itemised rows pointing at account 1 are removed before it, the order a foreign key between
  // the two tables would demand.
  Exec("DELETE FROM contas");
  // Account i is instalment i and falls due in month i; the second argument pads the month to two
  // digits to keep the date valid.
  for (int i = 1; i <= 12; ++i)
    Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, valor, dtVencimento, idPessoa, codTipoPg, idCaixa, "
                        "parcela, qtdeParcelas, codContasCaixa) VALUES (%1, 'C', 'A', 50, '2026-%2-10', 20, 'DN', 1, %1, 12, NULL)")
             .arg(i)
             .arg(i, 2, 10, QLatin1Char('0')));
  TFiltroParcelasEmAberto p;
  p.Mes = 12;
  EXPECT_EQ(Colunas(r.ParcelasEmAberto(p), {"Cliente", "parcela"}), QStringList{"00000020 - ANA|12"});
  // Instalment 11 does fall due in November, but it is not the last of its twelve.
  p.Mes = 11;
  EXPECT_TRUE(r.ParcelasEmAberto(p).Vazio());
  // In status "C" means cancelled, whereas in tipo the same letter marks a receivable.
  Exec("UPDATE contas SET status = 'C' WHERE idConta = 12");
  p.Mes = 12;
  EXPECT_TRUE(r.ParcelasEmAberto(p).Vazio());
}

// October keeps accounts 1 to 3, open or settled alike. Account 4 drops out as a remainder
// although "RST:" is not at the start of its text, 5 is a receivable and 6 is due in November.
// Seven blank lines make up the ten.
TEST_F(RelatoriosFinanceiros, SalaryReceiptListsTheMonthsPayablesPaddedToTenLines) {
  Conta(1, "D", "A", "1000", "2026-10-05", "SALARIO", 50);
  Conta(2, "D", "P", "200", "2026-10-20", "COMISSAO", 50);
  Conta(3, "D", "A", "50", "2026-10-25", "HORA EXTRA", 50);
  Conta(4, "D", "A", "70", "2026-10-26", "SALDO RST:2 X", 50);
  Conta(5, "C", "A", "90", "2026-10-26", "VALE", 50);
  Conta(6, "D", "A", "80", "2026-11-05", "SALARIO", 50);
  const TDadosRelatorio d = r.ContraCheque(50, QDate(2026, 10, 1));
  ASSERT_EQ(d.Count(), 10);
  // The fourth row is the first blank one: it still carries the employee's code, so it stays with
  // that receipt, while the line's own columns are null.
  EXPECT_EQ(Colunas(d, {"Codigo", "item", "descricao", "valor", "nomeTipo", "Desconto"}).mid(0, 4),
            (QStringList{"0000000050|1|SALARIO|1000.00|Vencimentos|0.00", "0000000050|2|COMISSAO|200.00|Vencimentos|0.00",
                         "0000000050|3|HORA EXTRA|50.00|Vencimentos|0.00", "0000000050|||||"}));
  // No employee chosen: one receipt each.
  const TDadosRelatorio todos = r.ContraCheque(0, QDate(2026, 10, 1));
  EXPECT_EQ(todos.Count(), 20);
  // The last row belongs to DORA, who has no payables at all and still gets ten lines.
  EXPECT_EQ(todos.Valor(19, QStringLiteral("razaoSocial")).toString(), QStringLiteral("DORA"));
  const QStringList meses = r.MesesReferencia();
  // Stops the test here on a wrong size, since the reads below would run past the end of a shorter
  // list. Six months back from December 2026 is June, and twelve months from there cross the year
  // to May 2027.
  ASSERT_EQ(meses.size(), 12);
  EXPECT_EQ(meses.first(), QStringLiteral("06/2026"));
  EXPECT_EQ(meses[2], QStringLiteral("08/2026"));
  EXPECT_EQ(meses.last(), QStringLiteral("05/2027"));
}

}  // namespace
