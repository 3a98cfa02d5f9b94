// The writing operations on existing accounts: the settlement (TBaixa::Baixar),
// the reversal (TEstorno) and the cancellations.

#include "finance/accounts/UFinanceiro.h"
#include "finance/accounts/UFinanceiroSQL.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"
#include "finance/Blo/Conta.h"

#include <QtSql/QSqlQuery>

#include <vector>

using financeiro::CreditarSaldo;
using financeiro::DebitarSaldo;
using financeiro::Decimal;
using financeiro::DesfazerComissoes;
using financeiro::Executar;
using financeiro::HistoricoPagamentoSaldo;
using financeiro::Soma;

namespace {

// The kind of a stored origin code, upper-cased first; toSem for an empty or unknown code.
TTipoOrigem OrigemDoCodigo(const QString& codigo) {
  return EnumDoCodigo<TTipoOrigem>(codigo.trimmed().toUpper()).value_or(TTipoOrigem::toSem);
}

// The account as the settlement and the reversal read it, locked until the
// transaction ends so that another station waits for this one.
struct TContaLida {
  bool existe = false;
  QString tipo, status, historico, tpOrigem, codContasCaixa, codTipoPg, codTipoPgLancamento;
  Currency valor, valBaixa;
  int idPessoa = 0, parcela = 0, qtdeParcelas = 0, idCentroCusto = 0;
  std::int64_t idOrigem = 0;
  QDate dtVencimento;
};

TContaLida LerConta(QSqlDatabase conexao, std::int64_t idConta) {
  QSqlQuery q = Executar(conexao,
                         QStringLiteral("SELECT tipo, status, valor, historico, idPessoa, tpOrigem, idOrigem, parcela,\n"
                                        "  qtdeParcelas, codContasCaixa, idCentroCusto, dtVencimento, valBaixa, codTipoPg,\n"
                                        "  codTipoPgLancamento\n"
                                        "FROM contas\n"
                                        "WHERE idConta = ?\n"
                                        "FOR UPDATE"),
                         {qlonglong(idConta)});
  TContaLida c;
  if (!q.next()) return c;
  c.existe = true;
  c.tipo = q.value(0).toString();
  c.status = q.value(1).toString();
  c.valor = MoedaDoBanco(q.value(2));
  c.historico = q.value(3).toString();
  c.idPessoa = q.value(4).toInt();
  c.tpOrigem = q.value(5).toString();
  c.idOrigem = q.value(6).toLongLong();
  c.parcela = q.value(7).toInt();
  c.qtdeParcelas = q.value(8).toInt();
  c.codContasCaixa = q.value(9).toString();
  c.idCentroCusto = q.value(10).toInt();
  c.dtVencimento = q.value(11).toDate();
  c.valBaixa = MoedaDoBanco(q.value(12));
  c.codTipoPg = q.value(13).toString();
  c.codTipoPgLancamento = q.value(14).toString();
  return c;
}

const QString kEstornoSaldo = QStringLiteral("Estorno ");

// What the account's settlement took from the credit balance and the
// reversals have not given back yet (the rows "Pagamento C/Saldo Conta: "
// less the rows "Estorno Pagamento C/Saldo Conta: " of the account).
Currency CreditoUsado(QSqlDatabase conexao, std::int64_t idConta) {
  const QString id = QString::number(idConta);
  return Soma(conexao,
              QStringLiteral("SELECT COALESCE(SUM(CASE WHEN historico LIKE ? THEN valor ELSE -valor END), 0)\n"
                             "FROM livro_caixa\n"
                             "WHERE docGerador = ? AND (historico LIKE ? OR historico LIKE ?)"),
              {QStringLiteral("Pagamento C/Saldo Conta: ") + id + QStringLiteral(" %"), id,
               QStringLiteral("Pagamento C/Saldo Conta: ") + id + QStringLiteral(" %"),
               kEstornoSaldo + QStringLiteral("Pagamento C/Saldo Conta: ") + id + QStringLiteral(" %")});
}

// An update that touched no row: the account changed under us.
void ExigirLinha(const QSqlQuery& q, std::int64_t idConta) {
  if (q.numRowsAffected() < 1)
    throw Exception(QStringLiteral("A conta %1 foi alterada por outra estação. Atualize a lista e tente de novo.")
                        .arg(idConta));
}

void Cancelar(const QString& Motivo, std::int64_t IdConta, QSqlDatabase conexao) {
  if (IdOperadorLogado.trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Não Existe nenhum Operador Cadastrado!"), QStringLiteral("Cancelar Conta"),
             MB::OK | MB::ICONERROR);
    return;
  }
  QSqlQuery q = Executar(conexao,
                         QStringLiteral("UPDATE contas SET\n"
                                        "  status = 'C',\n"
                                        "  dtUltimaAlteracao = NOW(),\n"
                                        "  dtCancelamento = NOW(),\n"
                                        "  motivoCancelamento = ?\n"
                                        "WHERE idConta = ?"),
                         {Motivo.left(50), qlonglong(IdConta)});
  // The server counts changed rows only: a second cancellation in the same
  // second changes nothing, yet the account is there.
  if (q.numRowsAffected() < 1 &&
      Soma(conexao, QStringLiteral("SELECT COUNT(*) FROM contas WHERE idConta = ?"), {qlonglong(IdConta)}) ==
          Currency())
    throw Exception(QStringLiteral("A conta %1 não existe mais: foi apagada por outra estação.").arg(IdConta));
  // A cancelled account earns no commission: the open ones are cancelled,
  // one a closing already paid is taken back at the next.
  DesfazerComissoes(conexao, IdConta, QStringLiteral("conta %1 cancelada").arg(IdConta), false, true);
}

bool ComissaoParcelaUnica(QSqlDatabase conexao) {
  return GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("TipoComissao"), 0, conexao).toString().trimmed().toInt() ==
         4;
}

}  // namespace

bool TBaixa::Baixar(QSqlDatabase conexao, bool /*localizarConta*/, bool ForcarNovaParcela, bool Credito) {
  try {
    FIdContaResto = 0;
    const TContaLida conta = LerConta(conexao, IdConta);
    if (!conta.existe) {
      Mensagem(QStringLiteral("Conta não encontrada"), QStringLiteral("Financeiro"), MB::OK | MB::ICONINFORMATION);
      return false;
    }
    // Settled meanwhile by another station: the money is that station's, and
    // telling this one it was received here would print a receipt for it.
    if (conta.status == QStringLiteral("P"))
      throw EContaJaBaixada(QString::fromUtf8("Conta já baixada por outra estação."));

    // The settlement works in the cents it shows: a figure kept to four
    // decimals would leave a remainder under a cent that no one can pay.
    ValDesconto = ValDesconto.RoundABNT(2);
    ValMulta = ValMulta.RoundABNT(2);
    ValJuros = ValJuros.RoundABNT(2);
    ValBaixa = ValBaixa.RoundABNT(2);
    const Currency diferenca = (conta.valor - ValDesconto + ValMulta + ValJuros - ValBaixa).RoundABNT(2);
    bool lancarResto = false;
    if (diferenca > Currency()) {
      if (ForcarNovaParcela ||
          !GetConfig(QStringLiteral("contas"), QStringLiteral("NovaParcela"), false, conexao).toBool())
        lancarResto = true;
      else
        lancarResto = Mensagem(QStringLiteral("O valor informado é menor que o valor da conta.\r"
                                              "Deseja lançar a diferença em uma nova parcela?"),
                               QStringLiteral("Financeiro"), MB::YESNO | MB::ICONQUESTION) == IDYES;
    }
    // Never more than the amount due is recorded as paid.
    if (diferenca < Currency()) ValBaixa = ValBaixa + diferenca;

    if (Historico.isEmpty()) Historico = conta.historico;
    if (Credito) Historico = QStringLiteral("[PgCred] ") + Historico;
    Historico = Historico.left(1000);
    if (!DtBaixa.isValid()) DtBaixa = QDateTime::currentDateTime();
    const QDateTime agora = QDateTime::currentDateTime();

    QString sql = QStringLiteral("UPDATE contas SET\n");
    QVariantList valores;
    if (!CodContasCaixa.isEmpty()) {
      sql += QStringLiteral("  codContasCaixa = ?,\n");
      valores << CodContasCaixa;
    }
    // The type the account was launched with is kept before the payment's
    // type replaces it (assignments run left to right).
    sql += QStringLiteral(
        "  codTipoPgLancamento = COALESCE(codTipoPgLancamento, codTipoPg),\n"
        "  valDesconto = ?, valMulta = ?, valJuros = ?, dtBaixa = ?, codTipoPg = ?, valBaixa = ?,\n"
        "  status = 'P', caixaBaixa = ?, historico = ?, dtUltimaAlteracao = ?\n"
        "WHERE idConta = ? AND status <> 'P'");
    valores << Decimal(ValDesconto) << Decimal(ValMulta) << Decimal(ValJuros) << DtBaixa << CodTipoPg
            << Decimal(ValBaixa) << IdOperador << Historico << agora << qlonglong(IdConta);
    ExigirLinha(Executar(conexao, sql, valores), IdConta);

    QVariantMap livro;
    livro.insert(QStringLiteral("dtLancamento"), DtBaixa);
    livro.insert(QStringLiteral("dtCadastro"), agora);
    livro.insert(QStringLiteral("tipo"), conta.tipo);
    livro.insert(QStringLiteral("valor"), Decimal(ValBaixa));
    livro.insert(QStringLiteral("codTipoPg"), CodTipoPg);
    livro.insert(QStringLiteral("docGerador"), QString::number(IdConta));
    livro.insert(QStringLiteral("historico"), Historico);
    if (!CodContasCaixa.isEmpty()) livro.insert(QStringLiteral("codContasCaixa"), CodContasCaixa);
    livro.insert(QStringLiteral("caixa"), IdOperador);
    livro.insert(QStringLiteral("idCaixa"), IdCaixa);
    InserirLivroCaixa(conexao, livro);
    if (Credito) {
      livro.insert(QStringLiteral("tipo"), QStringLiteral("D"));
      livro.insert(QStringLiteral("historico"), HistoricoPagamentoSaldo(IdConta, ValBaixa));
      InserirLivroCaixa(conexao, livro);
      DebitarSaldo(conexao, conta.idPessoa, ValBaixa);
    }

    if (lancarResto) {
      QDate vencimento = DtVencimento;
      if (!vencimento.isValid()) {
        const int dias =
            GetConfig(QStringLiteral("contas"), QStringLiteral("DiasAddVencimento"), 0, conexao).toString().trimmed().toInt();
        vencimento = conta.dtVencimento.addMonths(dias / 30).addDays(dias % 30);
      }
      TLancamento resto(conexao);
      resto.IdOperador = IdOperador;
      resto.IdCaixa = IdCaixa;
      // What is still owed is owed as it was sold (crediário stays
      // crediário), whatever type paid the part settled now.
      resto.CodTipoPg = conta.codTipoPgLancamento.isEmpty() ? conta.codTipoPg : conta.codTipoPgLancamento;
      resto.Origem = OrigemDoCodigo(conta.tpOrigem);
      resto.IdOrigem = conta.idOrigem;
      resto.IdPessoa = conta.idPessoa;
      resto.Parcela = conta.parcela;
      resto.QtdeParcelas = conta.qtdeParcelas;
      resto.CodContasCaixa = conta.codContasCaixa;
      resto.IdCentroCusto = conta.idCentroCusto;
      resto.Tipo = conta.tipo == QStringLiteral("C") ? TTipoConta::tcCredito : TTipoConta::tcDebito;
      resto.Historico = QStringLiteral("RST:") + QString::number(IdConta) + QLatin1Char(' ') + Historico;
      resto.DtVencimento = vencimento;
      resto.Valor = diferenca;
      resto.Lancar(TStatusConta::scAberto, false);
      FIdContaResto = resto.IdConta;
    }
    return true;
  } catch (const EContaJaBaixada&) {
    throw;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TContas.Baixar"), e));
  }
}

bool TEstorno::Estornar(QSqlDatabase conexao) {
  try {
    const QString vinculo = Blo::Conta::TContaBlo::PadraoVinculo(IdConta);
    QSqlQuery pagas = Executar(
        conexao, QStringLiteral("SELECT idConta FROM contas WHERE historico LIKE ? AND status = 'P' ORDER BY idConta"),
        {vinculo});
    QString lista;
    while (pagas.next()) lista += QLatin1Char('\r') + pagas.value(0).toString();
    if (!lista.isEmpty()) {
      Mensagem(QStringLiteral("Esta conta não pode ser estornada por que as contas a baixo estão vinculadas a ela e "
                              "já foram baixadas.") +
                   lista,
               QStringLiteral("Estorno"), MB::OK | MB::ICONWARNING);
      return false;
    }
    const TContaLida conta = LerConta(conexao, IdConta);
    if (!conta.existe || conta.status != QStringLiteral("P")) {
      Mensagem(QStringLiteral("Esta conta NÃO esta baixada por tanto não pode ser estornada."),
               QStringLiteral("Financeiro"), MB::OK | MB::ICONINFORMATION);
      return false;
    }
    const QDateTime agora = QDateTime::currentDateTime();
    const QString motivo = Motivo.left(50);
    ExigirLinha(Executar(conexao,
                         QStringLiteral("UPDATE contas SET\n"
                                        "  caixaExtorno = ?, motivoExtorno = ?, dtExtorno = ?, status = 'A',\n"
                                        "  valMulta = 0, valJuros = 0, dtBaixa = NULL, valBaixa = 0,\n"
                                        "  dtUltimaAlteracao = ?\n"
                                        "WHERE idConta = ? AND status = 'P'"),
                         {IdOperador, motivo, DtEstorno.isValid() ? DtEstorno : agora, agora, qlonglong(IdConta)}),
                IdConta);

    QVariantMap livro;
    livro.insert(QStringLiteral("dtLancamento"), agora);
    livro.insert(QStringLiteral("dtCadastro"), agora);
    livro.insert(QStringLiteral("caixa"), IdOperadorLogado.toInt());
    livro.insert(QStringLiteral("idCaixa"), IdCaixa);
    livro.insert(QStringLiteral("tipo"), conta.tipo == QStringLiteral("C") ? QStringLiteral("D") : QStringLiteral("C"));
    if (!CodContasCaixa.isEmpty()) livro.insert(QStringLiteral("codContasCaixa"), CodContasCaixa);
    livro.insert(QStringLiteral("valor"), Decimal(conta.valBaixa));
    livro.insert(QStringLiteral("codTipoPg"), conta.codTipoPg);
    livro.insert(QStringLiteral("docGerador"), QString::number(IdConta));
    livro.insert(QStringLiteral("historico"), QStringLiteral("ESTORNO: ") + Motivo + QStringLiteral("; ") + conta.historico);
    InserirLivroCaixa(conexao, livro);

    // Paid from the customer's credit: the settlement took the money back out
    // of the cash book and off the balance.  Both are undone too, so the cash
    // book nets to zero and the customer has the credit again.
    const Currency credito = CreditoUsado(conexao, IdConta);
    if (credito > Currency()) {
      livro.insert(QStringLiteral("tipo"), conta.tipo == QStringLiteral("C") ? QStringLiteral("C") : QStringLiteral("D"));
      livro.insert(QStringLiteral("valor"), Decimal(credito));
      livro.insert(QStringLiteral("historico"), kEstornoSaldo + HistoricoPagamentoSaldo(IdConta, credito));
      InserirLivroCaixa(conexao, livro);
      CreditarSaldo(conexao, conta.idPessoa, credito,
                    QStringLiteral("Estorno Conta: ") + QString::number(IdConta));
    }

    // A commission falls due when its account is paid: one already paid to
    // the seller is taken back at the next closing and earned again when the
    // account is settled again.  With the commission on the sale's single
    // instalment it was due at the sale, whatever the payment.
    if (!ComissaoParcelaUnica(conexao))
      DesfazerComissoes(conexao, IdConta, QStringLiteral("conta %1 estornada").arg(IdConta), true, false);

    // The open remainders of its partial settlement (none is paid, see above).
    Executar(conexao, QStringLiteral("DELETE FROM contas WHERE historico LIKE ? AND status <> 'P'"), {vinculo});
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TContas.Estornar"), e));
  }
}

void CancelarConta(const QString& Motivo, std::int64_t IdConta, QSqlDatabase conexao) {
  try {
    Cancelar(Motivo, IdConta, conexao);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Erro ao Cancelar Conta"), e));
  }
}

QString ContaCaixaEstorno(QSqlDatabase conexao) {
  const QString contaEstorno =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("codContaCaixaEstorno"), QString(), conexao)
          .toString()
          .trimmed();
  if (IdCaixaAtual == 0)
    throw Exception(QStringLiteral("Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão."));
  const QString onde = QStringLiteral("Manutenção >> Configurações livres >> Vendas >> Conta Caixa Estorno.");
  if (contaEstorno.isEmpty())
    throw Exception(QStringLiteral("Defina uma conta de caixa padrão para o estorno em: ") + onde);
  // The reversal's cash-book row names it: a code with no posting account
  // behind it (a summary or bank account, or one since deleted) would stop
  // the cancel half-way at the server.
  QSqlQuery q = Executar(conexao, QStringLiteral("SELECT tipo FROM contas_caixa WHERE codContasCaixa = ?"), {contaEstorno});
  const bool existe = q.next();
  if (!existe || q.value(0).toString() != QLatin1String("L"))
    throw Exception(QStringLiteral("A conta de caixa do estorno \"%1\" %2. Escolha uma conta de lançamento do "
                                   "caixa em: ")
                        .arg(contaEstorno,
                             existe ? QStringLiteral("não é uma conta de lançamento") : QStringLiteral("não existe no plano de contas")) +
                    onde);
  return contaEstorno;
}

TEstadoTurno EstadoTurnoCaixa(QSqlDatabase conexao, int Caixa, bool Travar) {
  QSqlQuery q = Executar(conexao,
                         QStringLiteral("SELECT eo.dtHrSaida FROM entrada_operadores eo\n"
                                        "WHERE eo.idCaixa = ?\n"
                                        "ORDER BY eo.idEntradaOperador DESC\n"
                                        "LIMIT 1") +
                             (Travar ? QStringLiteral("\nFOR UPDATE") : QString()),
                         {Caixa});
  if (!q.next()) return TEstadoTurno::SemTurno;
  return q.value(0).isNull() ? TEstadoTurno::Aberto : TEstadoTurno::Fechado;
}

namespace {

bool ControleDoCaixa(QSqlDatabase conexao) {
  return GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ControleDoCaixa"), false, conexao).toBool();
}

QString RecusaTurno(QSqlDatabase conexao, int Caixa, bool Travar, const QString& quanto) {
  if (EstadoTurnoCaixa(conexao, Caixa, Travar) == TEstadoTurno::Aberto) return {};
  return QStringLiteral("O caixa %1 está fechado: o cancelamento devolve %2 pelo caixa e precisa de um turno aberto "
                        "para que o estorno entre na contagem dele. Nada foi cancelado: abra o caixa %1 e cancele de "
                        "novo.")
      .arg(Caixa)
      .arg(quanto);
}

}  // namespace

QString RecusaEstornoNoCaixa(QSqlDatabase conexao, int Caixa, bool Travar) {
  if (!ControleDoCaixa(conexao)) return {};
  return RecusaTurno(conexao, Caixa, Travar, QStringLiteral("o dinheiro da venda"));
}

QString RecusaEstornoSemTurno(QSqlDatabase conexao, const std::vector<TOrigemConta>& Origens, bool Travar) {
  if (Origens.empty() || !ControleDoCaixa(conexao)) return {};
  QStringList condicoes;
  QVariantList valores;
  for (const TOrigemConta& o : Origens) {
    condicoes << QStringLiteral("(c.tpOrigem = ? AND c.idOrigem = ?)");
    valores << Codigo(o.Origem) << qlonglong(o.IdOrigem);
  }
  // The tills the settled accounts were paid into: their reversal goes back there.
  QSqlQuery q = Executar(conexao,
                         QStringLiteral("SELECT c.idCaixa, SUM(c.valBaixa)\n"
                                        "FROM contas c\n"
                                        "  LEFT JOIN caixas cx ON (cx.idCaixa = c.idCaixa)\n"
                                        "WHERE c.status = 'P' AND c.idCaixa > 0 AND IFNULL(cx.tipo, 'C') <> 'B'\n"
                                        "  AND (") +
                             condicoes.join(QStringLiteral(" OR ")) +
                             QStringLiteral(")\nGROUP BY c.idCaixa\nORDER BY c.idCaixa"),
                         valores);
  std::vector<std::pair<int, Currency>> caixas;
  while (q.next()) caixas.emplace_back(q.value(0).toInt(), MoedaDoBanco(q.value(1)));
  for (const auto& [caixa, valor] : caixas) {
    const QString recusa = RecusaTurno(conexao, caixa, Travar, QStringLiteral("R$ ") + valor.ToString(2));
    if (!recusa.isEmpty()) return recusa;
  }
  return {};
}

bool CancelarContasPorOrigem(TTipoOrigem Origem, bool RecusarBaixadas, std::int64_t IdOrigem, QSqlDatabase conexao) {
  try {
    const QString contaEstorno = ContaCaixaEstorno(conexao);

    TEstorno estorno;
    estorno.IdOperador = IdOperadorLogado.toInt();
    estorno.DtEstorno = QDateTime::currentDateTime();
    estorno.CodContasCaixa = contaEstorno;
    estorno.Motivo = QStringLiteral("Estorno da Conta.");

    struct TLinha {
      std::int64_t id;
      QString status;
      int idCaixa;
      QString razaoSocial;
    };
    std::vector<TLinha> contas;
    {
      QSqlQuery q = Executar(conexao,
                             QStringLiteral("SELECT c.idConta, c.status, c.idCaixa, p.razaoSocial\n"
                                            "FROM contas AS c\n"
                                            "  LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)\n"
                                            "WHERE c.tpOrigem = ? AND c.idOrigem = ?\n"
                                            "ORDER BY c.idConta"),
                             {Codigo(Origem), qlonglong(IdOrigem)});
      while (q.next())
        contas.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString()});
    }

    QStringList mensagem{QStringLiteral("Não foi Possível Cancelar essas Contas pois já foram Baixadas")};
    for (const TLinha& c : contas) {
      const QString linha =
          QStringLiteral("Cód. Conta: ") + QString::number(c.id) + QStringLiteral(" - Cliente: ") + c.razaoSocial;
      if (c.status != QStringLiteral("P")) {
        Cancelar(QString(), c.id, conexao);
      } else if (RecusarBaixadas) {
        mensagem << linha;
      } else {
        estorno.IdCaixa = c.idCaixa;
        estorno.IdConta = c.id;
        // A settled account whose reversal was refused stays settled: it is
        // never cancelled with its money still in the cash book.
        if (estorno.Estornar(conexao))
          Cancelar(QString(), c.id, conexao);
        else
          mensagem << linha;
      }
    }
    if (mensagem.size() > 1) {
      Mensagem(mensagem.join(QLatin1Char('\r')), QStringLiteral("Cancelar Conta"), MB::OK | MB::ICONWARNING);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Erro ao Cancelar Conta"), e));
  }
}
