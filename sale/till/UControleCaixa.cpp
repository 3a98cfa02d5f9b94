/*
 * Opens, checks and closes a till's shifts in entrada_operadores and writes the cash-book postings
 * that go with them. A shift is open while its dtHrSaida is null, and a till's current shift is
 * the one with its highest idEntradaOperador. Closing counts, withdraws and prints through the
 * installed forms and the print methods, and LimiteSangriaDespesa supplies the system's balance at
 * each step. Opening and closing end in their own Commit or Rollback, while the posting methods
 * leave the transaction to their caller. Queries run on the one connection the control was built
 * with.
 */
#include "sale/till/UControleCaixa.h"

#include "sale/till/UCaixaSQL.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

using caixasql::Config;
using caixasql::Executar;

// The OK button is added here, so callers pass just an icon; without one the notice shows as an
// error.
void Aviso(const QString& texto, unsigned icone = MB::ICONERROR) {
  Mensagem(texto, QStringLiteral("Aviso"), MB::OK | icone);
}

const QString kCaixaInvalido = QStringLiteral("Caixa informado inválido.");

}  // namespace

// The base bodies of the forms are usable defaults: an implementation that lacks a screen inherits
// a notice and the answer false, which callers read as nothing done.
bool IFormulariosCaixa::Suprimento() {
  Aviso(QStringLiteral("A tela de suprimento não está disponível."));
  return false;
}
bool IFormulariosCaixa::Sangria() {
  Aviso(QStringLiteral("A tela de sangria não está disponível."));
  return false;
}
bool IFormulariosCaixa::LancaDespesa() {
  Aviso(QStringLiteral("A tela de lançamento de despesas não está disponível."));
  return false;
}
bool IFormulariosCaixa::ReimprimirSuprimentoSangria() {
  Aviso(QStringLiteral("A tela de reimpressão de suprimento/sangria não está disponível."));
  return false;
}
void IFormulariosCaixa::RelatorioFechamento(int) {
  Aviso(QStringLiteral("O relatório de fechamento do caixa não está disponível."));
}

namespace {

// The forms installed, or the stand-in that says they are not available.
class TFormulariosIndisponiveis : public IFormulariosCaixa {
 public:
  // The answer false makes TControleCaixa::BatimentoCaixa stop, so with the count switched on a
  // till can't be closed with printing until real forms are installed.
  bool BatimentoCaixa(int, std::vector<TLinhaBatimento>&) override {
    Aviso(QStringLiteral("A tela de batimento do caixa não está disponível."));
    return false;
  }
  int SangriaFechamento(int, Currency) override {
    Aviso(QStringLiteral("A tela de sangria não está disponível."));
    return 0;
  }
  void VisualizarCaixa(const QStringList&) override {
    Aviso(QStringLiteral("A tela de visualização do caixa não está disponível."));
  }
};

// Holds the installed forms and is null until SetFormulariosCaixa stores some. Being a static
// inside a function, it is built at first use, whatever the order in which other globals are
// initialised.
std::unique_ptr<IFormulariosCaixa>& Formularios() {
  static std::unique_ptr<IFormulariosCaixa> f;
  return f;
}

}  // namespace

// Looked up again at each call, so forms installed later take effect at once. The reference stays
// good only while the installed object lives; don't keep it across SetFormulariosCaixa.
IFormulariosCaixa& FormulariosCaixa() {
  static TFormulariosIndisponiveis indisponiveis;
  return Formularios() ? *Formularios() : indisponiveis;
}

namespace {

// The head of every query of a till's last shift.
const QString kUltimoTurno = QStringLiteral(
    "FROM entrada_operadores eo\n"
    "  INNER JOIN caixas c ON (c.idCaixa = eo.idCaixa)\n");
// Goes after kUltimoTurno and any further joins, and brings the single placeholder, the till's id.
// It ends at LIMIT 1 with no line break so that FecharCaixa can append FOR UPDATE to the same
// text.
const QString kUltimoTurnoFim = QStringLiteral(
    "WHERE eo.idCaixa = ?\n"
    "ORDER BY eo.idEntradaOperador DESC\n"
    "LIMIT 1");

}  // namespace

int TLinhaBatimento::Batimento() const {
  if (ValorInformado == ValorSistema) return 0;
  return ValorInformado < ValorSistema ? 1 : 2;
}

std::unique_ptr<IFormulariosCaixa> SetFormulariosCaixa(std::unique_ptr<IFormulariosCaixa> formularios) {
  std::swap(Formularios(), formularios);
  return formularios;
}

// ---------------------------------------------------------------------------
// Life cycle

TControleCaixa::TControleCaixa(QSqlDatabase conexao) : fConexao(std::move(conexao)) {}

// The global pointer is cleared only if it points at this object, so destroying another instance
// leaves it alone.
TControleCaixa::~TControleCaixa() {
  if (ControleCaixaGlobal == this) ControleCaixaGlobal = nullptr;
}

// Built at first use and then kept, so the prepared statements live as long as this control.
caixasql::TConsultas& TControleCaixa::Consultas() {
  if (!fConsultas) fConsultas = std::make_unique<caixasql::TConsultas>(fConexao);
  return *fConsultas;
}

// The single owner of the shared control, through which GetInstance, Instalar and DeleteInstance
// all go.
std::unique_ptr<TControleCaixa>& TControleCaixa::Instancia() {
  static std::unique_ptr<TControleCaixa> instancia;
  return instancia;
}

// The connection matters only on the call that creates the instance; later calls ignore it and may
// pass an invalid one. The pointer returned is still owned by Instancia() and dies with
// DeleteInstance or Instalar.
TControleCaixa* TControleCaixa::GetInstance(QSqlDatabase conetor) {
  try {
    std::unique_ptr<TControleCaixa>& instancia = Instancia();
    if (!instancia) {
      if (!conetor.isValid()) throw Exception(QStringLiteral("Informe o conector para o controle do caixa"));
      instancia.reset(new TControleCaixa(conetor));
    }
    return instancia.get();
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TControleCaixa.GetInstance: ") + MensagemDe(e));
  }
}

// The former instance is destroyed before the new one is stored, so pointers obtained earlier from
// GetInstance are no longer valid after this call.
TControleCaixa* TControleCaixa::Instalar(std::unique_ptr<TControleCaixa> instancia) {
  DeleteInstance();
  Instancia() = std::move(instancia);
  return Instancia().get();
}

void TControleCaixa::DeleteInstance() {
  // The pointer is moved out first, so Instancia() is already empty while the old control is being
  // destroyed.
  std::unique_ptr<TControleCaixa> antiga = std::move(Instancia());
  try {
    antiga.reset();
  } catch (...) {
  }
}

// A failed commit must throw: AbrirCaixa and FecharCaixa would otherwise report success for a
// shift that was not stored.
void TControleCaixa::Commit() {
  if (!fConexao.commit()) throw Exception(TextoDoErro(fConexao.lastError()));
}

// The result is ignored because this runs on paths that already refuse or fail, where a second
// error would hide the first.
void TControleCaixa::Rollback() { fConexao.rollback(); }

// ---------------------------------------------------------------------------
// Slots the fiscal-printer till replaces

QDateTime TControleCaixa::GetDataHora() { return QDateTime::currentDateTime(); }
// The print slots are in URelatorioCaixa.cpp.

// ---------------------------------------------------------------------------
// Shifts

bool TControleCaixa::AbrirCaixa(int Caixa, int Operador, bool Imprimir) {
  if (Caixa == 0) {
    Aviso(kCaixaInvalido);
    return false;
  }
  try {
    // Another station opening this till waits here until this one commits,
    // and then sees its shift.
    QSqlQuery trava = Executar(fConexao, QStringLiteral("SELECT idCaixa FROM caixas WHERE idCaixa = ? FOR UPDATE"), {Caixa});
    // The locked row is the till's own, so it also serves a till that has never had a shift. No
    // row means the till doesn't exist.
    if (!trava.next()) {
      Rollback();
      Aviso(QStringLiteral("O Caixa \"%1\" não existe.").arg(Caixa));
      return false;
    }
    QSqlQuery q = Executar(fConexao,
                           QStringLiteral("SELECT CONCAT(c.idCaixa, ' - ', c.descricao) AS Caixa,\n"
                                          "  CONCAT(ao.idOperador, ' - ', ao.login) AS Operador,\n"
                                          "  eo.idOprAbertura, eo.dtHrSaida\n") +
                               kUltimoTurno +
                               QStringLiteral("  INNER JOIN acesso_operadores ao ON (ao.idOperador = eo.idOprAbertura)\n") +
                               kUltimoTurnoFim,
                           {Caixa});
    // An open last shift refuses the opening, even for the same operator. No shift at all, or one
    // with dtHrSaida filled in, lets the opening go on.
    if (q.next() && q.value(3).isNull()) {
      const QString caixa = q.value(0).toString();
      // Ends the transaction, and with it the lock on the till, before the notice appears, so
      // other stations don't wait for someone to press OK.
      Rollback();
      if (q.value(2).toInt() == Operador)
        Aviso(QStringLiteral("O Caixa \"%1\" está aberto.").arg(caixa), MB::ICONINFORMATION);
      else
        Aviso(QStringLiteral("O Caixa \"%1\" está aberto para operador \"%2\", Execute o Fechamento para a troca de "
                             "Operador.")
                  .arg(caixa, q.value(1).toString()));
      return false;
    }
    Executar(fConexao,
             QStringLiteral("INSERT INTO entrada_operadores\n"
                            "SET\n"
                            "  idEntradaOperador = ?,\n"
                            "  idCaixa = ?,\n"
                            "  idOprAbertura = ?,\n"
                            "  dtHrEntrada = ?"),
             {qlonglong(SQLGetNextId(fConexao, {QStringLiteral("FROM entrada_operadores")})), Caixa, Operador, GetDataHora()});
    // Printed before the commit, so an exception from the printing undoes the opening as well.
    if (Imprimir) ImprimirAberturaCaixa(Caixa);
    Commit();
    return true;
  } catch (const std::exception& e) {
    Rollback();
    throw Exception(Exception::Rethrown(QStringLiteral("TControleCaixa.AbrirCaixa"), e));
  }
}

// Works in three stages: count and withdraw with no lock held, lock the shift and compare the
// figures again, then store the exit time. True means the till is closed at the end, even if it
// was closed already or another station closed it meanwhile; false means it is still open and
// nothing was stored. With Imprimir false the count, the withdrawal and the printing are all
// skipped.
bool TControleCaixa::FecharCaixa(int Caixa, int Operador, bool Imprimir, TSistemaOrigem SistemaOrigem) {
  if (Caixa == 0) {
    Aviso(kCaixaInvalido);
    return false;
  }
  try {
    // Taken once, before any form opens. It bounds the search for pending notes and dates the
    // count's difference postings, which therefore fall before the later readings of the balance
    // and are included in them.
    const QDateTime DtFechamento = GetDataHora();
    // The shift is read without a lock: while the cashier counts and
    // withdraws, sales and refunds at other stations go on.  What the forms
    // were shown is read again, the shift held, when the closing is stored.
    const QString sqlTurno = QStringLiteral("SELECT eo.idEntradaOperador, CONCAT(c.idCaixa, ' - ', c.descricao) AS Caixa,\n"
                                            "  eo.dtHrEntrada, eo.dtHrSaida\n") +
                             kUltimoTurno + kUltimoTurnoFim;
    QSqlQuery q = Executar(fConexao, sqlTurno, {Caixa});
    const bool existe = q.next();
    // A till with no shift at all is treated like a closed one; its name is then empty in the
    // notice, because the name comes from the shift's row.
    if (!existe || !q.value(3).isNull()) {
      const QString caixa = existe ? q.value(1).toString() : QString();
      Rollback();
      Aviso(QStringLiteral("O Caixa \"%1\" já está fechado.").arg(caixa));
      return true;
    }
    // Remembered so that the locked reading further down can tell whether the last shift is still
    // this one.
    const qlonglong idEntrada = q.value(0).toLongLong();
    const QDateTime dtEntrada = q.value(2).toDateTime();
    const QString nomeCaixa = q.value(1).toString();
    // Every refusal by the cashier leaves through here, and the rollback also takes back
    // difference postings the count may already have written.
    const auto naoFechado = [this] {
      Rollback();
      Aviso(QStringLiteral("Caixa não fechado."));
      return false;
    };

    // What the till must hold by payment type once the closing is stored:
    // what was counted (the system's figure when nothing was), less what
    // the whole-balance withdrawal took.
    std::vector<TLinhaBatimento> contagem;
    bool sangrou = false;
    Currency sangrado;
    const QString contaSangria = Config("codContasCaixaSangria", fConexao);
    // Sums the shift's withdrawals so far. It is read before and after the form because earlier
    // withdrawals count too: 300.00 before and 550.00 after mean that this one took 250.00.
    const auto totalSangrias = [&] {
      QSqlQuery s = Executar(fConexao,
                             QStringLiteral("SELECT COALESCE(SUM(valor), 0) FROM livro_caixa\n"
                                            "WHERE idCaixa = ? AND tipo = 'D' AND codContasCaixa = ? AND dtLancamento >= ?"),
                             {IdCaixaAtual, contaSangria, dtEntrada});
      return s.next() ? MoedaDoBanco(s.value(0)) : Currency();
    };
    if (Imprimir) {
      VerificarNFCePendentes(Caixa, dtEntrada, DtFechamento);
      if (GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("BatimentoDoCaixa"), true, fConexao).toBool()) {
        // Once the count's differences are posted, the system's balance must equal what was
        // counted. With 100.00 in the system and 90.00 counted, a debit of 10.00 brings it to
        // 90.00; any other figure means that something else moved.
        if (!BatimentoCaixa(Caixa, Operador, dtEntrada, DtFechamento, contagem)) return naoFechado();
        // A sale or a posting stored while the cashier counted changed what
        // the count was compared with.
        for (const TLinhaBatimento& l : contagem)
          if (LimiteSangriaDespesa(l.CodTipoPg, Caixa) != l.ValorInformado)
            return MovimentoDuranteFechamento(nomeCaixa);
      } else {
        contagem = TiposPagamento();
        // With the count switched off the system's figure stands as the counted one, so the
        // comparison under the lock works the same way in both cases.
        for (TLinhaBatimento& l : contagem) l.ValorInformado = l.ValorSistema = LimiteSangriaDespesa(l.CodTipoPg, Caixa);
      }
      const Currency saldo = LimiteSangriaDespesa(QString(), IdCaixaAtual);
      // A balance of zero or less leaves nothing to withdraw, and the closing goes on without the
      // form.
      if (saldo > Currency()) {
        Mensagem(QStringLiteral("Por favor, realize a sangria para executar o fechamento."),
                 QStringLiteral("Fechamento do caixa"), MB::OK | MB::ICONINFORMATION);
        const Currency antes = totalSangrias();
        // Only a withdrawal of the whole balance lets the closing continue; a partial or cancelled
        // one ends it and is rolled back.
        if (FormulariosCaixa().SangriaFechamento(IdCaixaAtual, saldo) != IFormulariosCaixa::mrSangriaTotal)
          return naoFechado();
        sangrado = totalSangrias() - antes;
        sangrou = true;
      }
    }

    // Stored: the shift is held from here to the commit, so a sale or a
    // refund at another station waits for it and then finds the till closed.
    QSqlQuery t = Executar(fConexao, sqlTurno + QStringLiteral("\nFOR UPDATE"), {Caixa});
    // The locked reading must find the same shift, still open. If another station closed it, or
    // closed it and opened a new one, the count and withdrawal made here are rolled back and the
    // till is reported as closed.
    if (!t.next() || t.value(0).toLongLong() != idEntrada || !t.value(3).isNull()) {
      Rollback();
      Aviso(QStringLiteral("O Caixa \"%1\" foi fechado em outra estação enquanto este fechamento era feito; nada "
                           "foi gravado por este fechamento.")
                .arg(nomeCaixa),
            MB::ICONINFORMATION);
      return true;
    }
    if (Imprimir) {
      Currency esperadoSangria;
      for (const TLinhaBatimento& l : contagem) {
        const bool daEstacao = Caixa == IdCaixaAtual;
        // A whole withdrawal empties each payment type with a positive balance and leaves negative
        // ones as they are. Counted figures of 200.00, 50.00 and -10.00 must now read 0, 0 and
        // -10.00, with 250.00 withdrawn. When the till being closed is not IdCaixaAtual, the
        // withdrawal came from another till and the counted figures stand.
        const Currency fica = sangrou && daEstacao && l.ValorInformado > Currency() ? Currency() : l.ValorInformado;
        if (sangrou && daEstacao && l.ValorInformado > Currency()) esperadoSangria += l.ValorInformado;
        if (LimiteSangriaDespesa(l.CodTipoPg, Caixa) != fica) return MovimentoDuranteFechamento(nomeCaixa);
      }
      // The balances alone can't show a withdrawal that took a different sum while another posting
      // made up for it, so the amount withdrawn is compared too.
      if (sangrou && Caixa == IdCaixaAtual && sangrado != esperadoSangria) return MovimentoDuranteFechamento(nomeCaixa);
    }
    // The exit time is read afresh here, so postings made while the forms were open still lie
    // inside the shift. The null test on dtHrSaida keeps a closing already stored from being
    // overwritten.
    QSqlQuery u = Executar(fConexao,
                           QStringLiteral("UPDATE entrada_operadores\n"
                                          "SET\n"
                                          "  idOprFechamento = ?,\n"
                                          "  dtHrSaida = ?\n"
                                          "WHERE idEntradaOperador = ? AND dtHrSaida IS NULL"),
                           {Operador, GetDataHora(), idEntrada});
    if (u.numRowsAffected() < 1)
      throw Exception(QStringLiteral("O turno do caixa foi alterado por outra estação; feche o caixa novamente."));
    // Comes before the commit, so a closing whose printing throws is not stored.
    if (Imprimir) ImprimirFechamentoCaixa(Caixa, SistemaOrigem);
    Commit();
    return true;
  } catch (const std::exception& e) {
    // Comes before any notice, so the shift is not kept locked while the message is on screen.
    Rollback();
    // A sale or a refund at another station held the shift longer than the
    // server waits: said in the cashier's words, the closing to be done again.
    if (MensagemDe(e).contains(QLatin1String("Lock wait timeout exceeded"))) {
      const QString recusa = MensagemRecusaDoServidor(
          MensagemDe(e), QStringLiteral("O caixa não foi fechado: nada deste fechamento foi gravado. Feche o caixa de "
                                        "novo em seguida."));
      // An empty text means there is no wording for the cashier, and the error is then thrown like
      // any other.
      if (!recusa.isEmpty()) {
        Aviso(recusa);
        return false;
      }
    }
    throw Exception(Exception::Rethrown(QStringLiteral("TControleCaixa.FecharCaixa"), e));
  }
}

// Always returns false, so FecharCaixa can undo its work, tell the cashier and leave in one
// statement.
bool TControleCaixa::MovimentoDuranteFechamento(const QString& caixa) {
  Rollback();
  Aviso(QStringLiteral("O Caixa \"%1\" recebeu uma venda ou um lançamento enquanto o fechamento era feito: os valores "
                       "contados não são mais os do sistema. Nada foi gravado por este fechamento (nem a contagem "
                       "nem a sangria): feche o caixa de novo e conte-o outra vez.")
            .arg(caixa));
  Aviso(QStringLiteral("Caixa não fechado."));
  return false;
}

std::vector<TLinhaBatimento> TControleCaixa::TiposPagamento() {
  std::vector<TLinhaBatimento> linhas;
  // Grouping gives one line per code even if the table repeats a code; a repeated line would post
  // the same difference twice. MIN merely picks one description.
  QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT t.codTipoPg, MIN(t.descricao) FROM tipo_pg t GROUP BY t.codTipoPg ORDER BY t.codTipoPg"));
  while (q.next()) {
    TLinhaBatimento l;
    l.CodTipoPg = q.value(0).toString();
    l.Descricao = q.value(1).toString();
    linhas.push_back(l);
  }
  return linhas;
}

// Warns about pending notes and never stops the closing.
void TControleCaixa::VerificarNFCePendentes(int Caixa, const QDateTime& DtEntrada, const QDateTime& DtSaida) {
  // IFNULL is needed because NULL NOT LIKE gives NULL, which would drop accounts without a
  // historico from the count.
  QSqlQuery q = Executar(fConexao,
                         QStringLiteral("SELECT COUNT(*) AS Qtde\n"
                                        "FROM contas AS c JOIN movimentacao m ON(m.idMovimentacao = c.idOrigem)\n"
                                        "WHERE c.tpOrigem = 'MOV'\n"
                                        "  AND c.status <> 'C'\n"
                                        "  AND m.tpNota = 'NFCe'\n"
                                        "  AND m.stMov = 'M'\n"
                                        "  AND c.idCaixa = ?\n"
                                        "  AND ADDTIME(m.dtEmissao, m.hrEmissao) BETWEEN ? AND ?\n"
                                        "  AND IFNULL(c.historico, '') NOT LIKE '%RST:%'"),
                         {Caixa, DtEntrada, DtSaida});
  const int qtde = q.next() ? q.value(0).toInt() : 0;
  if (qtde > 0)
    MensagemTempo(QStringLiteral("foram detectadas %1 NFCe's em aberto, por favor vá em Estoque >> Saída no Estoque e "
                                 "emita manualmente essas NFCe's.")
                      .arg(qtde),
                  QStringLiteral("NFCe's Pendentes"), 5, TTipoMensagem::tmAviso, false);
}

// Fills linhas with the system's figures, lets the form add the counted ones and posts each
// difference. The postings are not committed here; FecharCaixa commits them with the closing or
// rolls them back.
bool TControleCaixa::BatimentoCaixa(int Caixa, int Operador, const QDateTime& /*DtEntrada*/, const QDateTime& DtSaida,
                                    std::vector<TLinhaBatimento>& linhas) {
  try {
    const QString entrada = Config("codContasCaixaBatEntrada", fConexao);
    const QString saida = Config("codContasCaixaBatSaida", fConexao);
    // Both accounts are checked before the form opens, so a missing setting is reported before the
    // cashier has counted anything.
    if (entrada.isEmpty()) {
      Aviso(QStringLiteral("Selecione o Cod. de Conta do Caixa para Batimento do Caixa - Entrada."));
      return false;
    }
    if (saida.isEmpty()) {
      Aviso(QStringLiteral("Selecione o Cod. de Conta do Caixa para Batimento do Caixa - Saída."));
      return false;
    }
    linhas = TiposPagamento();
    for (TLinhaBatimento& l : linhas) l.ValorSistema = LimiteSangriaDespesa(l.CodTipoPg, Caixa);
    if (!FormulariosCaixa().BatimentoCaixa(Caixa, linhas)) return false;
    for (const TLinhaBatimento& l : linhas) {
      const int batimento = l.Batimento();
      // A payment type that agrees gets no posting.
      if (batimento == 0) continue;
      QVariantMap livro;
      livro.insert(QStringLiteral("dtLancamento"), DtSaida);
      livro.insert(QStringLiteral("dtCadastro"), DtSaida);
      livro.insert(QStringLiteral("tipo"), batimento == 1 ? QStringLiteral("D") : QStringLiteral("C"));
      // The amount is positive in both directions; tipo and the account say whether it is missing
      // or surplus. A system figure of 100.00 against a count of 105.00 posts a credit of 5.00 to
      // the entrada account.
      const Currency valor = batimento == 1 ? l.ValorSistema - l.ValorInformado : l.ValorInformado - l.ValorSistema;
      livro.insert(QStringLiteral("valor"), TCurrencyHelper::ToSQL(valor));
      livro.insert(QStringLiteral("codContasCaixa"), batimento == 1 ? saida : entrada);
      livro.insert(QStringLiteral("codTipoPg"), l.CodTipoPg);
      livro.insert(QStringLiteral("historico"), QStringLiteral("Batimento Caixa: ") + l.Motivo.toUpper());
      livro.insert(QStringLiteral("caixa"), Operador);
      livro.insert(QStringLiteral("idCaixa"), Caixa);
      InserirLivroCaixa(fConexao, livro);
    }
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TControleCaixa.BatimentoCaixa"), e));
  }
}

void TControleCaixa::ExibirPrevia(int Caixa, TSistemaOrigem SistemaOrigem) {
  const TReturnInteger entrada = GetIdEntradaOperador(Caixa);
  // GetIdEntradaOperador has already shown the reason, so nothing more is said here. It doesn't
  // look at dtHrSaida, so a closed till's last shift can be previewed too.
  if (entrada.HasError) return;
  FormulariosCaixa().VisualizarCaixa(ImprimirCaixa(entrada.Value, SistemaOrigem, TTipoImpressao::tiMiniImpressora));
}

// HasError is cleared only when the till is found. Every failure is shown to the user here, so
// callers needn't repeat Mensage.
TReturnString TControleCaixa::GetNomeCaixa(int Caixa) {
  TReturnString r;
  if (Caixa == 0) {
    Aviso(kCaixaInvalido);
    return r;
  }
  try {
    QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT\n  descricao\nFROM caixas\nWHERE idCaixa = ?"), {Caixa});
    if (q.next()) {
      r.Value = q.value(0).toString();
      r.HasError = false;
      return r;
    }
    r.Mensage = QStringLiteral("O Caixa \"%1\" não existe.").arg(Caixa);
  } catch (const std::exception& e) {
    r.Mensage = MensagemDe(e);
  }
  Aviso(r.Mensage);
  return r;
}

// A setting that can't be read counts as a refusal, not as control switched off, which would let
// every till pass.
bool TControleCaixa::VerificarCaixa(int Caixa, int Operador, bool ExibirMsg) {
  bool controle = false;
  try {
    controle = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("ControleDoCaixa"), false, fConexao).toBool();
  } catch (const std::exception& e) {
    Aviso(MensagemDe(e));
    return false;
  }
  return VerificarCaixa(Caixa, Operador, ExibirMsg, controle);
}

// Answers whether Operador may work on this till now, and always yes when till control is off.
// ExibirMsg silences only the notices for a closed till and for one open for another operator; an
// invalid or unknown till and a database error are always shown.
bool TControleCaixa::VerificarCaixa(int Caixa, int Operador, bool ExibirMsg, bool ControleDoCaixa) {
  if (!ControleDoCaixa) return true;
  if (Caixa == 0) {
    Aviso(kCaixaInvalido);
    return false;
  }
  try {
    // The till's name and its last shift in one statement.
    QSqlQuery q = Executar(fConexao,
                           QStringLiteral("SELECT c.descricao, eo.idOprAbertura, CONCAT(ao.idOperador, ' - ', ao.login) AS Operador,\n"
                                          "  eo.dtHrSaida, eo.idEntradaOperador\n"
                                          "FROM caixas c\n"
                                          "  LEFT JOIN entrada_operadores eo ON (eo.idEntradaOperador = (\n"
                                          "    SELECT MAX(e2.idEntradaOperador) FROM entrada_operadores e2\n"
                                          "      INNER JOIN acesso_operadores a2 ON (a2.idOperador = e2.idOprAbertura)\n"
                                          "    WHERE e2.idCaixa = c.idCaixa))\n"
                                          "  LEFT JOIN acesso_operadores ao ON (ao.idOperador = eo.idOprAbertura)\n"
                                          "WHERE c.idCaixa = ?"),
                           {Caixa});
    if (!q.next()) {
      Aviso(QStringLiteral("O Caixa \"%1\" não existe.").arg(Caixa));
      return false;
    }
    const QString caixa = QString::number(Caixa) + QStringLiteral(" - ") + q.value(0).toString();
    // The LEFT JOIN gives a null dtHrSaida both for an open shift and for a till that has none, so
    // the shift's id is tested first to tell them apart.
    if (!q.value(4).isNull() && q.value(3).isNull()) {
      // A negative Operador skips the ownership test: with -1 an open till is accepted whoever
      // opened it.
      if (Operador >= 0 && Operador != q.value(1).toInt()) {
        if (ExibirMsg)
          Aviso(QStringLiteral("O Caixa \"%1\" está aberto para operador \"%2\", você não tem permissão.")
                    .arg(caixa, q.value(2).toString()));
        return false;
      }
      return true;
    }
    if (ExibirMsg)
      Aviso(QStringLiteral("O Caixa \"%1\" está fechado, por favor execute a abertura do caixa.").arg(caixa));
    return false;
  } catch (const std::exception& e) {
    // A lost connection answers "no" like a closed till, with its reason.
    Aviso(MensagemDe(e));
    return false;
  }
}

// Returns an invalid date, after a notice, when the till has no open shift. LimiteSangriaDespesa
// relies on that to tell the two cases apart.
QDateTime TControleCaixa::RetornaDtAbertura(int Caixa) {
  if (Caixa == 0) {
    Aviso(kCaixaInvalido);
    return QDateTime();
  }
  QSqlQuery q = Executar(fConexao,
                         QStringLiteral("SELECT eo.dtHrEntrada, eo.dtHrSaida, CONCAT(c.idCaixa, ' - ', c.descricao) AS Caixa\n") +
                             kUltimoTurno + kUltimoTurnoFim,
                         {Caixa});
  const bool existe = q.next();
  if (existe && q.value(1).isNull()) return q.value(0).toDateTime();
  Aviso(QStringLiteral("O Caixa \"%1\" está fechado, por favor execute a abertura do caixa.")
            .arg(existe ? q.value(2).toString() : QString()));
  return QDateTime();
}

// Gives the till's last shift, open or closed; only a till that never had a shift ends in the
// notice.
TReturnInteger TControleCaixa::GetIdEntradaOperador(int Caixa) {
  TReturnInteger r;
  if (Caixa == 0) {
    Aviso(kCaixaInvalido);
    return r;
  }
  QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT eo.idEntradaOperador\n") + kUltimoTurno + kUltimoTurnoFim, {Caixa});
  if (q.next()) {
    r.Value = q.value(0).toInt();
    r.HasError = false;
    return r;
  }
  r.Mensage = QStringLiteral("O Caixa \"\" está fechado, por favor execute a abertura do caixa.");
  Aviso(r.Mensage);
  return r;
}

int TControleCaixa::GetQtdeCaixaAberto(int Operador) {
  QString sql = QStringLiteral("SELECT\n  COUNT(*) AS Qtde\nFROM entrada_operadores\nWHERE dtHrSaida IS NULL");
  QVariantList valores;
  // Zero or a negative operator counts the open shifts of all operators.
  if (Operador > 0) {
    sql += QStringLiteral("\n  AND idOprAbertura = ?");
    valores << Operador;
  }
  QSqlQuery q = Executar(fConexao, sql, valores);
  return q.next() ? q.value(0).toInt() : 0;
}

bool TControleCaixa::GetVendaEmAberto() {
  try {
    QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT\n  COUNT(*) AS Qtde\nFROM vendas\n"
                                                    "WHERE status = 'A'\n  AND tipo = 'ESP'"));
    return q.next() && q.value(0).toInt() > 0;
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TControleCaixa.GetVendaEmAberto: ") + MensagemDe(e));
  }
}

// ---------------------------------------------------------------------------
// Postings

Currency TControleCaixa::LimiteSangriaDespesa(const QString& FormaPG, int CaixaOrigem) {
  // Computes a till's balance, for one payment type or for all when FormaPG is empty, as money in
  // less money out over the open shift. The closing, the count and the whole-balance withdrawal
  // all compare against this figure, so a change to its rules affects them together.
  try {
    const QDateTime inicio = RetornaDtAbertura(CaixaOrigem);
    const QDateTime fim = GetDataHora();
    const QString sup = Config("codContasCaixaSuprimento", fConexao);
    const QString san = Config("codContasCaixaSangria", fConexao);
    const QString est = Config("codContaCaixaEstorno", fConexao);
    const QString batE = Config("codContasCaixaBatEntrada", fConexao);
    const QString batS = Config("codContasCaixaBatSaida", fConexao);

    // The rows summed by cash account and kind: each rule below takes whole
    // groups, so one pass over a few groups gives the sums of the rows.
    QString sql = QStringLiteral(
        "SELECT IFNULL(l.codContasCaixa, ''), l.tipo, SUM(l.valor)\n"
        "FROM livro_caixa l\n"
        "  LEFT JOIN contas c ON(c.idConta = l.docGerador)\n"
        "WHERE l.idCaixa = ?\n"
        // A cancelled account's rows count once it was reversed: its money
        // came in and went out again, each in the shift it moved in (a
        // refund in a later shift is that shift's).
        "  AND (c.status <> 'C' OR c.status IS NULL OR c.dtExtorno IS NOT NULL)\n");
    // Values are appended in the order in which their placeholders enter the text; a new condition
    // must add both at the same point.
    QVariantList valores{CaixaOrigem};
    // Without an open shift there is no lower bound, and the till's whole history up to now is
    // summed.
    if (inicio.isValid()) {
      sql += QStringLiteral("  AND l.dtLancamento BETWEEN ? AND ?\n");
      valores << inicio << fim;
    } else {
      sql += QStringLiteral("  AND l.dtLancamento <= ?\n");
      valores << fim;
    }
    // Rows carrying these marks in historico are left out of the balance. IFNULL keeps the rows
    // that have no historico, which a bare NOT LIKE would drop.
    sql += QStringLiteral(
        "  AND IFNULL(l.historico, '') NOT LIKE '%[PgCred]%'\n"
        "  AND IFNULL(l.historico, '') NOT LIKE '%Pagamento C/Saldo%'\n");
    if (!FormaPG.isEmpty()) {
      sql += QStringLiteral("  AND l.codTipoPg = ?\n");
      valores << FormaPG;
    }
    sql += QStringLiteral("GROUP BY 1, 2");
    QSqlQuery q = Executar(fConexao, sql, valores);

    // An account setting left empty names no account: rows without one are
    // then plain credits and debits, counted once.
    const auto eh = [](const QString& conta, const QString& config) { return !config.isEmpty() && conta == config; };
    Currency entradas, saidas;
    while (q.next()) {
      const QString conta = q.value(0).toString();
      const bool credito = q.value(1).toString() == QStringLiteral("C");
      const Currency valor = MoedaDoBanco(q.value(2));
      // Takes plain credits, and reversal rows with their sign: a debit on the estorno account
      // lowers entradas here and is kept out of saidas below, so it counts once. A reversal of
      // 30.00 therefore changes the balance by -30.00, not -60.00.
      if (!eh(conta, sup) && !eh(conta, batE) && (q.value(1).toString() != QStringLiteral("D") || eh(conta, est)))
        entradas += credito ? valor : -valor;
      if (eh(conta, sup)) entradas += valor;
      if (eh(conta, san)) saidas += valor;
      // Debits that belong to no special account, such as expenses. Withdrawals and count
      // shortages are excluded because their own lines add them.
      if (!eh(conta, san) && !eh(conta, est) && !eh(conta, batS) && !credito) saidas += valor;
      if (eh(conta, batE)) entradas += valor;
      if (eh(conta, batS)) saidas += valor;
    }
    // For example, a supply of 100.00, sales of 250.00, a withdrawal of 50.00 and an expense of
    // 20.00 give 350.00 in and 70.00 out, a balance of 280.00.
    return entradas - saidas;
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TControleCaixa.LimiteSangriaDespesa") + MensagemDe(e));
  }
}

// Writes a transfer as two rows with the same value and time: a debit on the source till and a
// credit on the destination. Moving 50.00 lowers one balance by 50.00 and raises the other by as
// much. Both rows must share one transaction, or money would vanish from one till without reaching
// the other.
void TControleCaixa::GravarSangriaSuprimento(const QString& FormaPG, Currency Valor, int CaixaOrigem, int CaixaDestino,
                                             int Operador, QDateTime& momento) {
  // Handed back so that the receipt carries the same time as the rows.
  momento = GetDataHora();
  const struct {
    const char* tipo;
    QString historico;
    const char* conta;
    int caixa;
  } linhas[] = {
      {"D", QStringLiteral("Sangria do caixa - Destino [%1]").arg(CaixaDestino), "codContasCaixaSangria", CaixaOrigem},
      {"C", QStringLiteral("Suprimento do caixa - Origem [%1]").arg(CaixaOrigem), "codContasCaixaSuprimento",
       CaixaDestino},
  };
  for (const auto& l : linhas) {
    QVariantMap livro;
    livro.insert(QStringLiteral("dtLancamento"), momento);
    livro.insert(QStringLiteral("dtCadastro"), momento);
    livro.insert(QStringLiteral("tipo"), QString::fromLatin1(l.tipo));
    livro.insert(QStringLiteral("valor"), TCurrencyHelper::ToSQL(Valor));
    livro.insert(QStringLiteral("codTipoPg"), FormaPG);
    livro.insert(QStringLiteral("historico"), l.historico);
    livro.insert(QStringLiteral("codContasCaixa"), Config(l.conta, fConexao));
    livro.insert(QStringLiteral("caixa"), Operador);
    livro.insert(QStringLiteral("idCaixa"), l.caixa);
    InserirLivroCaixa(fConexao, livro);
  }
}

// An empty FormaPG withdraws the whole balance, type by type; otherwise Valor of that one type is
// moved. There is no Commit here: during a closing the rows must stay undoable until FecharCaixa
// finishes.
bool TControleCaixa::LancaSuprimentoSangria(TSuprimentoSangria Tipo, const QString& FormaPG, Currency Valor,
                                            int CaixaOrigem, int CaixaDestino, int Operador, const QString& Login,
                                            const QString& DescricaoPG) {
  try {
    // Both accounts are required before anything is written. Without them LimiteSangriaDespesa
    // couldn't recognise the rows as withdrawal and supply, and FecharCaixa couldn't total the
    // withdrawals.
    if (Config("codContasCaixaSangria", fConexao).isEmpty()) {
      Aviso(QStringLiteral("Selecione o Cod. de Conta do Caixa para Sangria."));
      return false;
    }
    if (Config("codContasCaixaSuprimento", fConexao).isEmpty()) {
      Aviso(QStringLiteral("Selecione o Cod. de Conta do Caixa para Suprimento."));
      return false;
    }
    QDateTime momento;
    if (!FormaPG.isEmpty()) {
      GravarSangriaSuprimento(FormaPG, Valor, CaixaOrigem, CaixaDestino, Operador, momento);
    } else {
      QStringList tipos;
      {
        // The codes are read to the end and the query closed before the loop runs other statements
        // on the same connection.
        QSqlQuery q = Executar(fConexao, QStringLiteral("SELECT codTipoPg FROM tipo_pg ORDER BY codTipoPg"));
        while (q.next()) tipos << q.value(0).toString();
      }
      for (const QString& tipo : tipos) {
        // Each type is moved with its own balance, and types at zero or below are skipped.
        // FecharCaixa expects exactly this when it checks a whole withdrawal. In this mode Valor
        // is used only for printing.
        const Currency saldo = LimiteSangriaDespesa(tipo, CaixaOrigem);
        if (saldo > Currency()) GravarSangriaSuprimento(tipo, saldo, CaixaOrigem, CaixaDestino, Operador, momento);
      }
    }
    ImprimirSuprimentoSangria(Tipo, momento, Valor, CaixaOrigem, CaixaDestino, Operador, Login, DescricaoPG);
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TControleCaixa.LancaSuprimentoSangria"), e));
  }
}

// Posts an expense as one debit on the account given, which LimiteSangriaDespesa then takes off
// the till's balance. As with withdrawals, the commit is left to the caller.
bool TControleCaixa::LancaDespesa(const QString& ContasCaixa, const QString& FormaPG, Currency Valor,
                                  const QString& Descricao, int CaixaOrigem, int Operador, const QString& Login,
                                  const QString& DescricaoPG) {
  try {
    // One reading of the clock serves both the row and the receipt, so the two agree.
    const QDateTime momento = GetDataHora();
    QVariantMap livro;
    livro.insert(QStringLiteral("dtLancamento"), momento);
    livro.insert(QStringLiteral("dtCadastro"), momento);
    livro.insert(QStringLiteral("tipo"), QStringLiteral("D"));
    livro.insert(QStringLiteral("valor"), TCurrencyHelper::ToSQL(Valor));
    livro.insert(QStringLiteral("codTipoPg"), FormaPG);
    livro.insert(QStringLiteral("historico"), Descricao);
    livro.insert(QStringLiteral("codContasCaixa"), ContasCaixa);
    livro.insert(QStringLiteral("caixa"), Operador);
    livro.insert(QStringLiteral("idCaixa"), CaixaOrigem);
    InserirLivroCaixa(fConexao, livro);
    ImprimirDespesa(Descricao, CaixaOrigem, momento, Valor, Operador, Login, DescricaoPG);
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TControleCaixa.LancaDespesa"), e));
  }
}
