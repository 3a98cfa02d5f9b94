/*
 * Builds the till's receipts as lists of text lines and sends them to the fiscal printer, or hands
 * the operation to the base class when the station's flag says there is none. GetInstance has to
 * run first: it installs the process's till and sets the flag that the printing overrides and the
 * clock consult. Opening, expense and closing each have a Texto method that reads the database and
 * returns the lines, and an Imprimir method that passes them to TPAF. Supplies and withdrawals
 * build no text, since the printer issues its own document and the code then records the result.
 * The small helpers at the top keep queries, padding and account comparison the same in all the
 * receipts.
 */
#include "ecf/paf/UControleCaixaECF.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UPAF.h"
#include "shell/UConfig.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtSql/QSqlQuery>

#include <vector>

namespace {

// The cuts and column widths further down are worked out by hand from this 48 (a 7-character label
// leaves 41 for its text), so changing the constant alone would misalign the receipts.
constexpr int kLarguraCaixaECF = 48;

// One flag for the whole process, kept outside the instance so the static ImprimirNoECF can read
// it. It is false until the first TControleCaixaECF::GetInstance.
bool& ImprimirNoECFGlobal() {
  static bool b = false;
  return b;
}

// Returns the executed query still before its first row, so the caller must call next() before
// reading. Both options have to be set before execution. High precision makes the driver deliver
// decimals without passing through a double, so cents survive until they become Currency.
QSqlQuery ConsultaCaixaECF(QSqlDatabase c, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(c);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q, sql, valores);
  return q;
}

QString NumeroCaixaECF(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, 2); }
QString MoedaCaixaECF(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2); }
// An invalid date gives an empty text, which leaves the closing time blank for a shift still open.
// A valid one takes 19 columns, a width the cash-book lines count on.
QString DataHoraCaixaECF(const QDateTime& d) {
  return d.isValid() ? FormatarDataHoraMascara(d, QStringLiteral("dd/mm/yyyy hh:nn:ss"), FormatoRegional()) : QString();
}
// Fills on the left, so the text ends up right-aligned, as amounts need; DirECF fills on the right
// for names.
QString EsqECF(const QString& t, const char* c, int n) { return PreencherEsquerda(t, QString::fromLatin1(c), n); }
QString DirECF(const QString& t, const char* c, int n) { return PreencherDireita(t, QString::fromLatin1(c), n); }
QString CentroECF(const QString& t) { return Centralizar(t, QStringLiteral(" "), kLarguraCaixaECF, false); }
QString RegraECF(char c) { return QString(kLarguraCaixaECF, QLatin1Char(c)); }
// A label already padded by its text, then the amount as money in 14 columns.
QString TotalECF(const char* rotulo, Currency v) { return QString::fromUtf8(rotulo) + EsqECF(MoedaCaixaECF(v), " ", 14); }

// A setting's account code as a bound value: an empty setting names no
// account (NULL matches no row).
QVariant ContaECF(const QString& codigo) {
  // The NULL keeps its string type. Binding an empty string instead would match cash-book lines
  // whose account is itself empty.
  return codigo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(codigo);
}
// The same rule as ContaECF for lines already in memory: without the emptiness test, a line with
// no account would equal a setting that was never filled in.
bool EhConta(const QString& conta, const QString& config) { return !config.isEmpty() && conta == config; }

void BannerECF(QStringList& l, const QString& titulo) {
  l << RegraECF('#') << CentroECF(titulo) << RegraECF('#');
}
void RodapeECF(QStringList& l, QSqlDatabase c) {
  l << CentroECF(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("SiteRodape"), QString(), c).toString().trimmed());
}
// Cuts the text into lines of n characters, each with the prefix in front; an empty text adds no
// line. The prefix length plus n must stay within 48, as in two spaces plus 46. A text of 100
// characters with n = 46 gives pieces of 46, 46 and 8.
void PedacosECF(QStringList& l, const QString& prefixo, const QString& texto, int n) {
  for (qsizetype i = 0; i < texto.size(); i += n) l << prefixo + texto.mid(i, n);
}

// Turns the type 0 to 3 into its letter, so 1 gives C. NULL, which the left joins produce for a
// sale with no qmc row, has to be tested apart because toInt() would make it 0 and print M. Other
// numbers give an empty text.
QString LetraQmcECF(const QVariant& tipo) {
  static const char* const letras[] = {"M", "C", "Q", "D"};
  const int t = tipo.toInt();
  return !tipo.isNull() && t >= 0 && t <= 3 ? QString::fromLatin1(letras[t]) : QString();
}

// Turns a null printer into an error before it is used. The reference is not owned and should not
// be kept beyond the operation.
TAbstractECF& ECFDoCaixa() {
  if (!ECFAtual) throw Exception(QStringLiteral("ECF não configurada no sistema."));
  return *ECFAtual;
}

}  // namespace

// Reuses the installed till if it is already of this class, in which case the connection passed in
// is not used. Otherwise it builds a new one and installs it in place of whatever was there. The
// returned pointer is not owned by the caller and must not be used after DeleteInstance.
TControleCaixaECF* TControleCaixaECF::GetInstance(QSqlDatabase conetor) {
  TControleCaixaECF* instancia = nullptr;
  try {
    TControleCaixa* atual = nullptr;
    try {
      atual = TControleCaixa::GetInstance();
    } catch (const std::exception&) {
      // No till yet.
    }
    // The cast gives null both for no till and for a till of the base class, so both cases lead to
    // the creation below.
    instancia = dynamic_cast<TControleCaixaECF*>(atual);
    if (!instancia) {
      // A caller that passes no connection inherits the one of the till being replaced; it is read
      // here, before Instalar puts the new till in its place.
      if (!conetor.isValid() && atual) conetor = atual->Conexao();
      // The constructor is private, so std::make_unique could not reach it. The raw pointer is
      // taken before the move, because nova is empty afterwards.
      std::unique_ptr<TControleCaixaECF> nova(new TControleCaixaECF(conetor));
      instancia = nova.get();
      Instalar(std::move(nova));
    }
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TControleCaixa.GetInstance: ") + MensagemDe(e));
  }
  // Refreshed even when the existing till is returned, so a changed setting takes effect at the
  // next GetInstance and not before. Printer number 0 counts as a printer; only negative numbers
  // switch it off.
  ImprimirNoECFGlobal() = TConfigIni::GetInstance()->ECF().Impressora() >= 0;
  return instancia;
}

// Leaves the print flag as it was; the next GetInstance sets it again.
void TControleCaixaECF::DeleteInstance() { TControleCaixa::DeleteInstance(); }

bool TControleCaixaECF::ImprimirNoECF() { return ImprimirNoECFGlobal(); }

QDateTime TControleCaixaECF::GetDataHora() {
  // Without the run's printer (freed by the start sequence) the till keeps
  // the computer's clock; its receipts still need the printer.
  if (!ImprimirNoECF() || !ECFAtual) return TControleCaixa::GetDataHora();
  return ECFAtual->GetDataHoraECF();
}

// The receipt describes the till's newest shift, the one with the highest idEntradaOperador,
// whatever its dates. It therefore has to be asked for after the new shift is recorded.
QStringList TControleCaixaECF::TextoAberturaCaixa(int Caixa) {
  QSqlQuery q = ConsultaCaixaECF(Conexao(),
                                 QStringLiteral("SELECT CONCAT(c.idCaixa, ' - ', c.descricao) AS Caixa,\n"
                                                "  CONCAT(ao.idOperador, ' - ', ao.login) AS Operador, eo.dtHrEntrada\n"
                                                "FROM entrada_operadores eo\n"
                                                "  INNER JOIN caixas c ON (c.idCaixa = eo.idCaixa)\n"
                                                "  INNER JOIN acesso_operadores ao ON (ao.idOperador = eo.idOprAbertura)\n"
                                                "WHERE eo.idCaixa = ?\n"
                                                "ORDER BY eo.idEntradaOperador DESC\n"
                                                "LIMIT 1"),
                                 {Caixa});
  q.next();
  QStringList l;
  BannerECF(l, QStringLiteral("ABERTURA DE CAIXA"));
  // The cut is what the label leaves of the line: "Caixa: " takes 7 columns, so 41 remain;
  // "Operador: " takes 10, so 38 remain.
  l << QStringLiteral("Caixa: ") + Esquerda(q.value(0).toString(), 41);
  l << QStringLiteral("Data Abertura: ") + DataHoraCaixaECF(q.value(2).toDateTime());
  l << QStringLiteral("Operador: ") + Esquerda(q.value(1).toString(), 38);
  l << QStringLiteral(" ");
  RodapeECF(l, Conexao());
  return l;
}

void TControleCaixaECF::ImprimirAberturaCaixa(int Caixa) {
  if (!ImprimirNoECF()) return TControleCaixa::ImprimirAberturaCaixa(Caixa);
  TPAF::ImprimeRelatorioGerencial(TextoAberturaCaixa(Caixa), QStringLiteral("ABERTURA CAIXA"));
}

// Works from the values it is given and reads only the till's name and the footer from the
// database, so the expense need not be in the cash book yet.
QStringList TControleCaixaECF::TextoDespesa(const QString& Descricao, int CaixaOrigem, const QDateTime& Data,
                                            Currency Valor, int Operador, const QString& Login,
                                            const QString& DescricaoPG) {
  QSqlQuery q = ConsultaCaixaECF(Conexao(), QStringLiteral("SELECT CONCAT(idCaixa, ' - ', descricao) FROM caixas WHERE idCaixa = ?"),
                                 {CaixaOrigem});
  // An unknown till prints a blank name and does not stop the receipt.
  const QString caixa = q.next() ? q.value(0).toString() : QString();
  QStringList l;
  BannerECF(l, QStringLiteral("DESPESA"));
  l << QStringLiteral("Caixa Origem:  ") + Esquerda(caixa, 33);
  l << QStringLiteral("Data: ") + DataHoraCaixaECF(Data);
  l << QStringLiteral("Operador: ") + Esquerda(QString::number(Operador) + QStringLiteral(" - ") + Login, 38);
  l << QStringLiteral("Tipo: ") + Esquerda(DescricaoPG, 42);
  l << QStringLiteral(" ");
  l << QStringLiteral("Descrição: ") + Esquerda(Descricao, 37);
  // The first 37 characters sit beside the label and the rest follow in full lines: 100 characters
  // become 37, 48 and 15. With 37 or fewer, mid() returns an empty text and no extra line is
  // added.
  PedacosECF(l, QString(), Descricao.mid(37), kLarguraCaixaECF);
  l << QStringLiteral(" ") << CentroECF(QStringLiteral("VALOR")) << CentroECF(MoedaCaixaECF(Valor));
  l << QStringLiteral(" ") << QStringLiteral(" ");
  RodapeECF(l, Conexao());
  return l;
}

void TControleCaixaECF::ImprimirDespesa(const QString& Descricao, int CaixaOrigem, const QDateTime& Data, Currency Valor,
                                        int Operador, const QString& Login, const QString& DescricaoPG) {
  if (!ImprimirNoECF())
    return TControleCaixa::ImprimirDespesa(Descricao, CaixaOrigem, Data, Valor, Operador, Login, DescricaoPG);
  TPAF::ImprimeRelatorioGerencial(TextoDespesa(Descricao, CaixaOrigem, Data, Valor, Operador, Login, DescricaoPG),
                                  QStringLiteral("DESPESA"));
}

// The order of steps matters: the printer must exist, nothing may be pending, the printer does the
// operation, and only then are its new total and the document recorded. An exception at any step
// skips those after it, so a failed operation leaves no record of a document.
void TControleCaixaECF::ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, const QDateTime& Data, Currency Valor,
                                                  int CaixaOrigem, int CaixaDestino, int Operador, const QString& Login,
                                                  const QString& DescricaoPG) {
  if (!ImprimirNoECF())
    return TControleCaixa::ImprimirSuprimentoSangria(Tipo, Data, Valor, CaixaOrigem, CaixaDestino, Operador, Login,
                                                     DescricaoPG);
  TAbstractECF& ecf = ECFDoCaixa();
  const QString operador = QString::number(Operador) + QLatin1Char('-') + Login;
  // A non-empty answer is the reason why the operation cannot go ahead now. It is raised before
  // anything is sent to the printer.
  const QString pendencia = TPAF::PendenciaAntesDe(
      Tipo == TSuprimentoSangria::ssSuprimento ? QStringLiteral("Suprimento") : QStringLiteral("Sangria"));
  if (!pendencia.isEmpty()) throw Exception(pendencia);
  if (Tipo == TSuprimentoSangria::ssSuprimento)
    ecf.Suprimento(Valor, operador, DescricaoPG);
  else
    ecf.Sangria(Valor, operador, DescricaoPG);
  // Read after the operation, so the stored total already includes whatever the printer did with
  // it; it is kept under the printer's serial number. With no auxiliary file loaded this step is
  // skipped.
  if (ArqAuxAtual) ArqAuxAtual->SetGT(ecf.GetNumFabricacao(), ecf.GetGT().ToDouble());
  TPAF::AddDocNaoFiscal(trgComprovanteNaoFiscal, QString(), 0, true);
}

// Finds the till's newest shift, then reports on the time between its opening and closing: sales
// and receipts per payment type, the cash-book sections, the informative part and the general
// total. Each part appends to the same list, so the order of the code is the order on paper. An
// empty list means the till has no shift, and ImprimirFechamentoCaixa then prints nothing.
QStringList TControleCaixaECF::TextoFechamentoCaixa(int Caixa, TSistemaOrigem SistemaOrigem) {
  QSqlDatabase con = Conexao();
  QStringList l;
  QSqlQuery turno = ConsultaCaixaECF(
      con,
      QStringLiteral("SELECT CONCAT(ao1.idOperador, ' - ', ao1.login) AS OperadorAbertura,\n"
                     "  IFNULL(CONCAT(ao2.idOperador, ' - ', ao2.login), '') AS OperadorFechamento,\n"
                     "  CONCAT(c.idCaixa, ' - ', c.descricao) AS Caixa, eo.dtHrEntrada, eo.dtHrSaida\n"
                     "FROM entrada_operadores eo\n"
                     "  INNER JOIN caixas c ON (c.idCaixa = eo.idCaixa)\n"
                     "  INNER JOIN acesso_operadores ao1 ON (ao1.idOperador = eo.idOprAbertura)\n"
                     "  LEFT JOIN acesso_operadores ao2 ON (ao2.idOperador = eo.idOprFechamento)\n"
                     "WHERE eo.idCaixa = ?\n"
                     "ORDER BY eo.idEntradaOperador DESC\n"
                     "LIMIT 1"),
      {Caixa});
  if (!turno.next()) return l;
  const QString abertura = turno.value(0).toString();
  const QString fechamento = turno.value(1).toString();
  const QDateTime ini = turno.value(3).toDateTime();
  // A shift still open has no closing time and binds a typed NULL as the end of its period. A
  // BETWEEN with a NULL bound matches no row, so the amounts come out as zero until the shift is
  // closed.
  const QDateTime fim = turno.value(4).isNull() ? QDateTime() : turno.value(4).toDateTime();
  const QVariant vIni = ini, vFim = fim.isValid() ? QVariant(fim) : QVariant(QMetaType(QMetaType::QDateTime));

  const auto config = [&con](const char* chave) {
    return GetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(chave), QString(), con).toString();
  };
  // These accounts decide in which section a cash-book line lands. One left empty matches no line,
  // which moves lines elsewhere: without the withdrawal account, withdrawals are debits like any
  // other and are listed as expenses.
  const QString sup = config("codContasCaixaSuprimento"), san = config("codContasCaixaSangria"),
                est = config("codContaCaixaEstorno"), batE = config("codContasCaixaBatEntrada"),
                batS = config("codContasCaixaBatSaida");

  BannerECF(l, QStringLiteral("FECHAMENTO DO CAIXA"));
  l << QStringLiteral("Caixa: ") + Esquerda(turno.value(2).toString(), 41);
  l << QStringLiteral("Data Abertura:   ") + DataHoraCaixaECF(ini);
  l << QStringLiteral("Data Fechamento: ") + DataHoraCaixaECF(fim);
  if (abertura != fechamento) {
    l << QStringLiteral("Operador Abertura:   ") + Esquerda(abertura, 27);
    l << QStringLiteral("Operador Fechamento: ") + Esquerda(fechamento, 27);
  } else {
    l << QStringLiteral("Operador: ") + Esquerda(abertura, 38);
  }

  // Per payment type: sales (by the type they were sold with), receipts,
  // cash-count difference and its reason.
  const QString livro = QStringLiteral(
      "FROM livro_caixa l\n"
      "   WHERE l.idCaixa = ? AND l.codTipoPg = t.codTipoPg AND l.dtLancamento BETWEEN ? AND ?\n");
  // One row per payment type, including types with no movement, whose sums COALESCE turns into
  // zero. Receipts are the credits outside the supply and cash-count entry accounts, plus the
  // lines of the reversal account, where a debit subtracts. The difference adds up the two
  // cash-count accounts with their sign. IFNULL(..., FALSE) is needed because comparing with a
  // NULL account gives NULL, and NOT NULL would drop the line from the receipts. Grouping by code
  // keeps a repeated type from being counted twice.
  const QString sql =
      QStringLiteral(
          "SELECT t.codTipoPg, MIN(t.descricao) AS descricao,\n"
          "  (SELECT COALESCE(SUM(c.valor), 0)\n"
          "   FROM contas c INNER JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem)\n"
          "   WHERE c.tpOrigem = 'MOV' AND c.status <> 'C' AND m.stMov <> 'C'\n"
          "     AND COALESCE(c.codTipoPgLancamento, c.codTipoPg) = t.codTipoPg\n"
          "     AND c.idCaixa = ? AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ?\n"
          "     AND LOCATE('RST:', IFNULL(c.historico, '')) = 0) AS Vendas,\n"
          "  (SELECT COALESCE(SUM(IF(l.tipo = 'C', l.valor, -l.valor)), 0)\n   ") +
      livro +
      QStringLiteral("     AND NOT IFNULL(l.codContasCaixa IN (?, ?), FALSE)\n"
                     "     AND (l.tipo = 'C' OR IFNULL(l.codContasCaixa = ?, FALSE))) AS Recebimentos,\n"
                     "  (SELECT COALESCE(SUM(IF(l.tipo = 'C', l.valor, -l.valor)), 0)\n   ") +
      livro + QStringLiteral("     AND IFNULL(l.codContasCaixa IN (?, ?), FALSE)) AS Diferenca,\n  (SELECT l.historico\n   ") +
      livro +
      QStringLiteral("     AND IFNULL(l.codContasCaixa IN (?, ?), FALSE)\n   ORDER BY l.idLivroCaixa LIMIT 1) AS Motivo\n"
                     "FROM tipo_pg t\n"
                     "GROUP BY t.codTipoPg\n"
                     "ORDER BY t.codTipoPg");
  const QVariantList periodo{Caixa, vIni, vFim};
  const QVariantList diferencas{ContaECF(batE), ContaECF(batS)};
  // Values are bound by position, so this list must follow the question marks of the text: 3 for
  // sales, 3 + 3 for receipts, 3 + 2 for the difference and 3 + 2 for its reason, 19 in all. A
  // condition added to the query needs its value at the same place here.
  QSqlQuery q = ConsultaCaixaECF(con, sql,
                                 periodo + periodo + QVariantList{ContaECF(sup), ContaECF(batE), ContaECF(est)} +
                                     periodo + diferencas + periodo + diferencas);
  struct TForma {
    QString codigo, descricao, motivo;
    Currency vendas, recebimentos, diferenca;
  };
  std::vector<TForma> formas;
  // The values follow the order of TForma's fields, not of the SELECT, which is why column 5, the
  // reason, comes third.
  while (q.next())
    formas.push_back({q.value(0).toString(), q.value(1).toString(), q.value(5).toString(), MoedaDoBanco(q.value(2)),
                      MoedaDoBanco(q.value(3)), MoedaDoBanco(q.value(4))});
  // Start of a payment line: code in 2, space, description in 20, space, which makes 24 columns.
  // The 24 left hold one sales amount, or two amounts of 12 and 11 with a space between.
  const auto inicioForma = [](const TForma& f) {
    return EsqECF(f.codigo, "0", 2) + QStringLiteral(" ") + DirECF(f.descricao, " ", 20) + QStringLiteral(" ");
  };

  l << QStringLiteral(" ") << QStringLiteral("Vendas.:") << QStringLiteral(" ");
  Currency totVendas;
  for (const TForma& f : formas) {
    l << inicioForma(f) + EsqECF(NumeroCaixaECF(f.vendas), " ", 24);
    totVendas += f.vendas;
  }
  l << RegraECF('-') << TotalECF("                     Total vendas:", totVendas);

  l << QStringLiteral(" ") << QStringLiteral("Recebimentos.:") << QStringLiteral(" ")
    << QStringLiteral("FORMA RECEBIMENTO        V. RECEBIDO    V. CAIXA");
  Currency totRecebimentos;
  for (const TForma& f : formas) {
    // The second amount is what the cash count found: 50,00 received with a difference of -2,00
    // shows 48,00. The section's total adds this second amount, so the difference is already
    // inside the general total.
    l << inicioForma(f) + EsqECF(NumeroCaixaECF(f.recebimentos), " ", 12) + QStringLiteral(" ") +
             EsqECF(NumeroCaixaECF(f.recebimentos + f.diferenca), " ", 11);
    // The reason is printed only for a type whose count did not match; it is the text of the first
    // difference line, by idLivroCaixa.
    if (f.diferenca != Currency()) PedacosECF(l, QStringLiteral("  "), f.motivo, 46);
    totRecebimentos += f.recebimentos + f.diferenca;
  }
  l << RegraECF('-') << TotalECF("               Total recebimentos:", totRecebimentos);

  // The cash book of the period, section by section.
  QSqlQuery lq = ConsultaCaixaECF(con,
                                  QStringLiteral("SELECT l.codContasCaixa, ao.nomeExibicao, l.dtLancamento, l.valor, "
                                                 "l.tipo, l.historico\n"
                                                 "FROM livro_caixa l\n"
                                                 "  LEFT JOIN acesso_operadores ao ON (ao.idOperador = l.caixa)\n"
                                                 "WHERE l.idCaixa = ? AND l.dtLancamento BETWEEN ? AND ?\n"
                                                 "ORDER BY l.idLivroCaixa"),
                                  periodo);
  struct TLancamento {
    QString conta, operador;
    QDateTime data;
    Currency valor;
    QString tipo, historico;
  };
  std::vector<TLancamento> lancamentos;
  while (lq.next())
    lancamentos.push_back({lq.value(0).toString(), lq.value(1).toString(), lq.value(2).toDateTime(),
                           MoedaDoBanco(lq.value(3)), lq.value(4).toString(), lq.value(5).toString()});
  // Prints the lines accepted by listado and returns their sum. Amounts are added as stored, with
  // no regard to credit or debit; the sign is given only in the general total, which subtracts
  // withdrawals and expenses. A line is 13 + 1 + 19 + 1 + 14 = 48 columns.
  const auto secao = [&](const char* titulo, const char* rotulo, const auto& listado, bool historico) {
    l << QString() << CentroECF(QString::fromLatin1(titulo)) << RegraECF('=');
    Currency total;
    for (const TLancamento& x : lancamentos) {
      if (!listado(x)) continue;
      l << DirECF(Esquerda(x.operador, 13), " ", 13) + QStringLiteral(" ") + DataHoraCaixaECF(x.data) +
               QStringLiteral(" ") + EsqECF(MoedaCaixaECF(x.valor), " ", 14);
      if (historico) PedacosECF(l, QStringLiteral("  "), x.historico, 46);
      total += x.valor;
    }
    l << TotalECF(rotulo, total);
    return total;
  };
  const Currency totSuprimentos =
      secao("SUPRIMENTOS", "                Total suprimentos:", [&](const TLancamento& x) { return EhConta(x.conta, sup); }, false);
  const Currency totSangrias =
      secao("SANGRIAS", "                   Total sangrias:", [&](const TLancamento& x) { return EhConta(x.conta, san); }, false);
  // Expenses are the debits that no other part has taken. Withdrawals have their own section,
  // reversals were subtracted in the receipts and cash-count shortages are in the difference, so
  // listing them here would subtract them twice.
  const Currency totDespesas = secao(
      "DESPESAS", "                   Total despesas:",
      [&](const TLancamento& x) {
        return !EhConta(x.conta, san) && !EhConta(x.conta, est) && !EhConta(x.conta, batS) && x.tipo != QLatin1String("C");
      },
      true);

  // The restaurant's item lists need both the origin system and the setting, which counts as on
  // when it is absent. Otherwise a single line with the cancelled total is printed.
  const bool chef = SistemaOrigem == TSistemaOrigem::soTarvCHEF &&
                    GetConfig(QStringLiteral("ZODO"), QStringLiteral("InformarCancelamentos"), true, con).toBool();
  if (chef) {
    // Heading of three lines after the blank one. The totals under these headings do not enter the
    // general total.
    const auto informativo = [&l](const char* titulo) {
      l << QString() << CentroECF(QString::fromUtf8(titulo)) << CentroECF(QStringLiteral("Meramente informativo"))
        << RegraECF('=');
    };
    informativo("TRANSFERENCIAS");
    // A transfer is a live item whose idVendaOrigem points to an existing sale; the inner join
    // drops items with no origin. In the aliases, qo is where the item came from and qd where it
    // is now. Both are left joins, so a sale without a qmc row still lists its items.
    QSqlQuery tq = ConsultaCaixaECF(
        con,
        QStringLiteral("SELECT qo.tipo, qo.codMesaConta, qd.tipo, qd.codMesaConta, i.nome, i.vSubTotal\n"
                       "FROM itens_vendas i\n"
                       "  INNER JOIN vendas v ON (v.idVenda = i.idVenda)\n"
                       "  LEFT JOIN qmc qd ON (qd.idQmc = v.idQmc)\n"
                       "  INNER JOIN vendas vo ON (vo.idVenda = i.idVendaOrigem)\n"
                       "  LEFT JOIN qmc qo ON (qo.idQmc = vo.idQmc)\n"
                       "WHERE v.status <> 'C' AND i.cancelado <> 'S'\n"
                       "  AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ? AND ?\n"
                       "ORDER BY i.idVenda, i.idItem"),
        {vIni, vFim});
    Currency totTransf;
    while (tq.next()) {
      const Currency v = MoedaDoBanco(tq.value(5));
      // Origin, destination, item and amount fill 2 + 6 + 2 + 6 + 1 + 19 + 1 + 11 = 48 columns.
      // Each 6 holds the letter, a space and at most 4 characters of the number.
      l << QStringLiteral("O ") + DirECF(LetraQmcECF(tq.value(0)) + QStringLiteral(" ") + Esquerda(tq.value(1).toString(), 4), " ", 6) +
               QStringLiteral("D ") + DirECF(LetraQmcECF(tq.value(2)) + QStringLiteral(" ") + Esquerda(tq.value(3).toString(), 4), " ", 6) +
               QStringLiteral(" ") + DirECF(Esquerda(tq.value(4).toString(), 19), " ", 19) + QStringLiteral(" ") +
               EsqECF(MoedaCaixaECF(v), " ", 11);
      totTransf += v;
    }
    l << TotalECF("             Total transferências:", totTransf);
    informativo("CANCELAMENTOS");
    const int tipoComissao = GetConfig(QStringLiteral("ZODO"), QStringLiteral("TipoComissao"), 0, con).toInt();
    // A column name cannot be a bound value, so it is joined to the text; it is one of two fixed
    // literals and never the content of the setting.
    const QString vendedor = tipoComissao == 1 || tipoComissao == 2 ? QStringLiteral("i.idVendedor") : QStringLiteral("v.idVendedor");
    // An item counts as cancelled by itself or through its sale. Requiring transferido = 'N'
    // leaves out the row that stays behind when an item moves to another sale, which is already
    // shown as a transfer.
    QSqlQuery cq = ConsultaCaixaECF(
        con,
        QStringLiteral("SELECT q.tipo, q.codMesaConta, p.nomeFantasia, i.nome, i.vSubTotal\n"
                       "FROM itens_vendas i\n"
                       "  INNER JOIN vendas v ON (v.idVenda = i.idVenda)\n"
                       "  LEFT JOIN qmc q ON (q.idQmc = v.idQmc)\n"
                       "  LEFT JOIN pessoas p ON (p.idPessoa = ") +
            vendedor +
            QStringLiteral(")\n"
                           "WHERE (i.cancelado = 'S' OR v.status = 'C') AND i.transferido = 'N'\n"
                           "  AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ? AND ?\n"
                           "ORDER BY i.idVenda, i.idItem"),
        {vIni, vFim});
    Currency totCanc;
    while (cq.next()) {
      const Currency v = MoedaDoBanco(cq.value(4));
      l << DirECF(LetraQmcECF(cq.value(0)) + QStringLiteral(" ") + Esquerda(cq.value(1).toString(), 4), " ", 6) +
               QStringLiteral(" ") + DirECF(Esquerda(cq.value(2).toString(), 10), " ", 10) + QStringLiteral(" ") +
               DirECF(Esquerda(cq.value(3).toString(), 19), " ", 19) + QStringLiteral(" ") + EsqECF(MoedaCaixaECF(v), " ", 10);
      totCanc += v;
    }
    l << TotalECF("                 Total cancelados:", totCanc);
  } else {
    // Here the cancelled amounts come from the accounts of the till, by their posting time, and
    // not from the items.
    QSqlQuery cq = ConsultaCaixaECF(con,
                                    QStringLiteral("SELECT COALESCE(SUM(c.valor), 0)\n"
                                                   "FROM contas c INNER JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem)\n"
                                                   "WHERE c.tpOrigem = 'MOV' AND c.status = 'C' AND c.idCaixa = ?\n"
                                                   "  AND c.dtLancamento BETWEEN ? AND ?"),
                                    periodo);
    l << QString() << TotalECF("Cancelados(Meramente informativo):", cq.next() ? MoedaDoBanco(cq.value(0)) : Currency());
  }

  // Sales are not added: the money comes from the receipts after the count. For example, 48,00 +
  // 100,00 - 30,00 - 5,00 = 113,00.
  l << QString() << TotalECF("                      Total Geral:", totRecebimentos + totSuprimentos - totSangrias - totDespesas);
  l << QStringLiteral(" ");
  RodapeECF(l, con);
  return l;
}

void TControleCaixaECF::ImprimirFechamentoCaixa(int Caixa, TSistemaOrigem SistemaOrigem) {
  if (!ImprimirNoECF()) return TControleCaixa::ImprimirFechamentoCaixa(Caixa, SistemaOrigem);
  const QStringList texto = TextoFechamentoCaixa(Caixa, SistemaOrigem);
  // No shift, no report: returning here keeps an empty document from reaching the printer.
  if (texto.isEmpty()) return;
  TPAF::ImprimeRelatorioGerencial(texto, QStringLiteral("FECHAMENT CAIXA"));
}
