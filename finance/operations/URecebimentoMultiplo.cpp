/*
 * Posts one customer payment over several open receivables. CarregarContas fills Linhas and
 * SaldoCredito, public members that the caller may change; Totais and the Ratear operations work
 * on those rows in memory, and Lancar reads them to write the settlements. With no rows, Ratear
 * does nothing beyond refusing a negative total, and Lancar treats the whole payment as leftover.
 * Lancar does not refresh Linhas or SaldoCredito, so CarregarContas must run again before another
 * posting.
 */
#include "finance/operations/URecebimentoMultiplo.h"

#include "finance/Blo/Diferenca.h"
#include "finance/accounts/UConsultasFinanceiro.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/accounts/UFinanceiroSQL.h"
#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QVariant>

using financeiro::Decimal;
using financeiro::Executar;
using financeiro::Moeda2;

QString SemMarcaCredito(QString historico) {
  // QString::remove is case-sensitive by default, so each spelling needs its own call and any
  // other spelling stays in the text.
  historico.remove(QStringLiteral("[PGCRED]"));
  historico.remove(QStringLiteral("[PgCred]"));
  return historico;
}

void TRecebimentoMultiplo::CarregarContas(int idPessoa) {
  fIdPessoa = idPessoa;
  Linhas.clear();
  // Read once before the loop and handed to each row's calculation, so the rows share one set of
  // rules.
  const ConsultasFinanceiro::TRegrasBaixa regras = ConsultasFinanceiro::RegrasBaixa(fConexao);
  // Lancar pays in vector order, so this ORDER BY decides which accounts are settled when the
  // money runs short; idConta breaks ties between equal due dates.
  QSqlQuery q = Executar(fConexao,
                         QStringLiteral("SELECT idConta, dtVencimento, valor, historico, codContasCaixa FROM contas\n"
                                        "WHERE tipo = 'C' AND status = 'A' AND idPessoa = ?\n"
                                        "ORDER BY dtVencimento, idConta"),
                         {idPessoa});
  while (q.next()) {
    TLinhaRecebimento l;
    l.IdConta = q.value(0).toLongLong();
    l.DtVencimento = q.value(1).toDate();
    l.Valor = MoedaDoBanco(q.value(2));
    l.Historico = q.value(3).toString().left(100);
    l.CodContasCaixa = q.value(4).toString();
    TBaixa b = ConsultasFinanceiro::BaixaComRegras(fConexao, 0, l.IdConta, regras, l.DtVencimento, l.Valor);
    l.vDesconto = b.GetDesconto();
    l.vMulta = b.GetMulta();
    l.vJuros = b.GetJuros();
    Linhas.push_back(l);
  }
  Blo::Diferenca::TDiferencaBlo saldo(fConexao);
  SaldoCredito = saldo.GetSaldo(idPessoa);
}

TTotaisRecebimento TRecebimentoMultiplo::Totais() const {
  TTotaisRecebimento t;
  for (const TLinhaRecebimento& l : Linhas) {
    t.Debito += l.vPagar();
    t.Desconto += l.vDesconto;
    t.Multa += l.vMulta;
    t.Juros += l.vJuros;
  }
  // Rounding comes after summing, so fractions of a cent add up first: two rows of 1.004 give
  // 2.01, where rounding each row would give 2.00.
  t.Debito = t.Debito.RoundABNT(2);
  t.Desconto = t.Desconto.RoundABNT(2);
  t.Multa = t.Multa.RoundABNT(2);
  t.Juros = t.Juros.RoundABNT(2);
  return t;
}

void TRecebimentoMultiplo::RatearDesconto(Currency total) { Ratear(TCampo::Desconto, total); }
void TRecebimentoMultiplo::RatearJuros(Currency total) { Ratear(TCampo::Juros, total); }
void TRecebimentoMultiplo::RatearMulta(Currency total) { Ratear(TCampo::Multa, total); }

// Works in two passes: the first collects each row's base and their sum, the second writes the
// shares. A total of zero is accepted and sets the field to zero in the rows.
void TRecebimentoMultiplo::Ratear(TCampo campo, Currency total) {
  static const char* const negativo[] = {"O valor do Desconto deve ser maior ou igual a zero.",
                                         "O valor do Juro deve ser maior ou igual a zero.",
                                         "O valor da Multa deve ser maior ou igual a zero."};
  static const char* const semBase[] = {
      "Não há valor nas contas sobre o qual ratear o desconto.",
      "Não há valor nas contas sobre o qual ratear os juros.",
      "Não há valor nas contas sobre o qual ratear a multa."};
  // The enum value indexes both message tables, so their order must stay that of TCampo: Desconto,
  // Juros, Multa.
  const int i = int(campo);
  if (total < Currency()) throw EParamError(QString::fromUtf8(negativo[i]));
  if (Linhas.empty()) return;
  auto valorDe = [campo](TLinhaRecebimento& l) -> Currency& {
    return campo == TCampo::Desconto ? l.vDesconto : campo == TCampo::Juros ? l.vJuros : l.vMulta;
  };
  std::vector<Currency> bases;
  Currency soma;
  for (const TLinhaRecebimento& l : Linhas) {
    // The base uses the other fields as they stand now, so the order of the Ratear calls matters:
    // a new discount changes the bases of a later fine or interest, and the reverse.
    bases.push_back(campo == TCampo::Desconto ? l.Valor + l.vMulta + l.vJuros : l.Valor - l.vDesconto);
    soma += bases.back();
  }
  if (soma <= Currency() && total > Currency()) throw EParamError(QString::fromUtf8(semBase[i]));
  // A zero sum gets here only with a zero total; the test avoids dividing by zero.
  const Currency taxa = soma == Currency() ? Currency() : Currency::FromDoubleHalfEven(total / soma);
  Currency dado;
  std::size_t maior = 0;
  for (std::size_t n = 0; n < Linhas.size(); ++n) {
    const Currency parte = Currency::FromDoubleABNT(taxa.ToDouble() * bases[n].ToDouble(), 2);
    valorDe(Linhas[n]) = Currency();
    if (dado > total) break;
    valorDe(Linhas[n]) = parte;
    dado += parte;
    // The strict comparison keeps the first row when bases are equal.
    if (bases[n] > bases[maior]) maior = n;
  }
  // The correction can also be negative. A total of 20 over three bases of 100 gives 6.67 each, or
  // 20.01, so the first row drops to 6.66 and the sum matches the total exactly.
  if (dado != total) valorDe(Linhas[maior]) += total - dado;
}

Currency TRecebimentoMultiplo::Lancar(const TParametrosRecebimento& p) {
  const Currency credito = SaldoCredito;
  // Credit and payment form one pool; creditoUsado tracks how much of the pool's credit part is
  // gone.
  Currency disponivel = credito + p.ValorPago;
  Currency creditoUsado;
  TBaixa b;
  b.Clear();
  b.IdOperador = p.IdOperador;
  b.IdCaixa = p.IdCaixa;
  b.CodContasCaixa = p.CodContasCaixa;
  b.CodTipoPg = p.CodTipoPg;
  b.DesconciderarDias = 0;
  b.DiasDesconto = 0;
  b.DtBaixa = QDateTime::currentDateTime();
  if (p.DtVencimentoResto.isValid()) b.DtVencimento = p.DtVencimentoResto;
  // With no cash account chosen, each row uses its own, and contaCaixaUltima remembers the last
  // one for the leftover's cash-book row.
  const bool padrao = p.CodContasCaixa.isEmpty();
  QString contaCaixaUltima = p.CodContasCaixa;

  for (const TLinhaRecebimento& l : Linhas) {
    if (disponivel <= Currency()) break;
    const Currency devido = l.vPagar();
    Currency pago = disponivel >= devido ? devido : disponivel;
    // A settlement is drawn either from credit or from the payment, not both, so pago is cut to
    // the unspent credit. With credit 30, payment 100 and a row of 50, this settlement is 30.
    const bool comCredito = credito > creditoUsado;
    if (comCredito) {
      if (pago > credito - creditoUsado) pago = credito - creditoUsado;
      creditoUsado += pago;
    }
    b.IdConta = l.IdConta;
    b.Historico = SemMarcaCredito(l.Historico.left(100));
    if (padrao) {
      b.CodContasCaixa = l.CodContasCaixa;
      contaCaixaUltima = l.CodContasCaixa;
    }
    b.ValDesconto = l.vDesconto;
    b.ValMulta = l.vMulta;
    b.ValJuros = l.vJuros;
    b.ValBaixa = pago;
    b.Baixar(fConexao, true, true, comCredito);
    disponivel -= pago;
    if (disponivel <= Currency()) break;

    // Settles the rest of the same row from the payment, against the remainder account left by the
    // first settlement. In the example above, 20 more is paid and 80 stays available.
    if (comCredito && pago < devido && b.GetIdContaResto() > 0) {
      const Currency resto = devido - pago;
      const Currency pagoResto = disponivel >= resto ? resto : disponivel;
      b.Historico = QStringLiteral("RST:") + QString::number(l.IdConta) + QLatin1Char(' ') + SemMarcaCredito(b.Historico);
      b.IdConta = b.GetIdContaResto();
      // Discount, fine and interest are already inside devido, from which resto is taken, so they
      // must not count again.
      b.ValDesconto = Currency();
      b.ValMulta = Currency();
      b.ValJuros = Currency();
      b.ValBaixa = pagoResto;
      b.Baixar(fConexao, true, true, false);
      disponivel -= pagoResto;
      if (disponivel <= Currency()) break;
    }
  }

  // Unspent credit is subtracted because it already belongs to the customer's balance. With credit
  // 30, payment 100 and a single row of 20, disponivel ends at 110 and the leftover is 100, not
  // 110.
  const Currency sobra = disponivel - (credito - creditoUsado);
  if (sobra > Currency()) {
    const QDateTime agora = QDateTime::currentDateTime();
    Blo::Diferenca::TDiferencaBlo saldo(fConexao);
    saldo.Registro()->Clear();
    saldo.Registro()->IdPessoa.SetValue(fIdPessoa);
    saldo.Registro()->DtBase.SetValue(agora.date());
    saldo.Registro()->Tipo.SetValue(QStringLiteral("C"));
    saldo.Registro()->VValor.SetValue(sobra);
    const TReturnBoolean r = saldo.Insert();
    // Insert reports failure in its result, so it is turned into an exception here, before the
    // cash-book row is written.
    if (r.HasError) throw Exception(r.Mensage);
    QVariantMap livro;
    livro.insert(QStringLiteral("dtLancamento"), agora);
    livro.insert(QStringLiteral("dtCadastro"), agora);
    livro.insert(QStringLiteral("tipo"), QStringLiteral("C"));
    livro.insert(QStringLiteral("valor"), Decimal(sobra));
    livro.insert(QStringLiteral("historico"), QStringLiteral("Crédito valor: R$") + Moeda2(sobra));
    if (!contaCaixaUltima.isEmpty()) livro.insert(QStringLiteral("codContasCaixa"), contaCaixaUltima);
    livro.insert(QStringLiteral("caixa"), p.IdOperador);
    livro.insert(QStringLiteral("idCaixa"), p.IdCaixa);
    livro.insert(QStringLiteral("codTipoPg"), p.CodTipoPg);
    livro.insert(QStringLiteral("leitura"), 0);
    InserirLivroCaixa(fConexao, livro);
  }
  return sobra > Currency() ? sobra : Currency();
}

// The parentheses around the LIKE terms keep the tpCliente condition in force for every
// alternative, and the LEFT JOIN keeps customers without a matching city.
QStringList SQLBuscaClientesRecebimento() {
  return {QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia,"),
          QStringLiteral("  p.cpfCnpj AS `CPF/CNPJ`, p.rgIe AS `RG/IE`, c.Cidade, c.UF, p.Bairro, p.Logradouro, p.Numero,"),
          QStringLiteral("  p.Complemento, p.Cep, p.tel AS Telefone, p.cel AS Celular, p.email AS Email,"),
          QStringLiteral("  p.limiteCredito AS `Limite Crédito`"),
          QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON c.codCidade = p.codCidade"),
          QStringLiteral("WHERE p.tpCliente = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                         "p.nomeFantasia LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\""),
          QStringLiteral("  OR c.Cidade LIKE \"%%\" OR c.UF LIKE \"%%\" OR p.Bairro LIKE \"%%\" OR p.Logradouro LIKE \"%%\" OR "
                         "p.Numero LIKE \"%%\""),
          QStringLiteral("  OR p.Complemento LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.cel LIKE \"%%\" OR p.email LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.idPessoa")};
}
