/*
 * Writes stock adjustments and losses as movements in the database. TAjusteEstoque::Gravar and
 * TAvaria::Gravar turn their lines into items, fill a header and hand both to GravarMovimento,
 * which takes keys from the server and inserts the header before its items. GravarMovimento leaves
 * the transaction open, so these callers create a TUnidadeEstoque first and call Confirmar after
 * the last insert. The unit works on the caller's connection, and a rollback therefore reaches all
 * uncommitted work there.
 */
#include "stock/UMovimentoEstoque.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "voza/base/Exception.h"

#include <QtCore/QTime>

#include <algorithm>
#include <QtSql/QSqlQuery>
#include <limits>

TUnidadeEstoque::~TUnidadeEstoque() {
  if (!fAberta) return;
  // A destructor is noexcept by default: an exception leaving this one would end the program.
  try {
    Desfazer();
  } catch (...) {
    // A rollback that fails leaves the session to the server's own rollback.
  }
}

void TUnidadeEstoque::Confirmar() {
  ExecutarSQL(fConexao, QStringLiteral("COMMIT"), false);
  // Cleared only once COMMIT has gone through: if it throws, the unit still counts as open and the
  // destructor rolls it back.
  fAberta = false;
}

void TUnidadeEstoque::Desfazer() {
  // Cleared before ROLLBACK runs, the reverse of Confirmar, so that the destructor does not repeat
  // a rollback that threw.
  fAberta = false;
  ExecutarSQL(fConexao, QStringLiteral("ROLLBACK"), false);
}

namespace MovimentoEstoque {

std::int64_t NovaChave(QSqlDatabase conexao, const QString& tabela) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT getId(?) AS id"), {tabela});
  if (!q.next()) throw Exception(QStringLiteral("Não foi possível obter a chave de ") + tabela + QStringLiteral("."));
  return q.value(0).toLongLong();
}

QVariant Id64(std::int64_t v) { return QVariant::fromValue<qlonglong>(v); }

QString Decimal(Currency c, int casas) { return c.ToString(casas).replace(QLatin1Char(','), QLatin1Char('.')); }

namespace {

// The null variant keeps the string type, so an empty text is bound as NULL and not as ''.
QVariant TextoOuNulo(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

}  // namespace

TGravado GravarMovimento(QSqlDatabase conexao, const TCabecalho& cab, const std::vector<TItem>& itens) {
  TGravado r;
  r.ModoMov = cab.ModoMov;
  // A caller that passes a Uuid can tie several movements together; the adjustment and the loss
  // pass none, so each movement gets its own.
  r.Uuid = cab.Uuid.isEmpty() ? GerarUUID(conexao) : cab.Uuid;
  r.IdMovimentacao = NovaChave(conexao, QStringLiteral("movimentacao"));
  Currency total;
  // Each product is rounded before it is added, exactly as for the subTotal bound below, so the
  // total equals the sum of those values: 3 × 2,5 + 6 × 10 gives 67,5.
  if (cab.ComTotais)
    for (const TItem& i : itens) total += (i.ValUn * i.Qtde).RoundHalfAway(4);
  const QDate hoje = QDate::currentDate();
  const QTime agora = QTime::currentTime();
  QSqlQuery q(conexao);
  // The bound values follow the order of the question marks, not of the columns, since stMov,
  // docProprio, valDesconto and valAcrecimo are literals. A new column needs its mark and its
  // value at the same position.
  ExecutarSQLPreparado(
      q,
      QStringLiteral("INSERT INTO movimentacao (idMovimentacao, uuId, stMov, tpNota, modoMov, dtMovimentacao, "
                     "hrMovimentacao, dtEmissao, hrEmissao, docProprio, idNatOp, infCpl, infAdFisco, idOperador, "
                     "idSolicitacao, totalBruto, valDesconto, valAcrecimo, totalLiquido) "
                     "VALUES (?, ?, 'E', ?, ?, ?, ?, ?, ?, 'S', ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
      {QVariant::fromValue<qlonglong>(r.IdMovimentacao), r.Uuid, cab.TpNota, cab.ModoMov, hoje, agora, hoje, agora,
       cab.IdNatOp > 0 ? QVariant(cab.IdNatOp) : QVariant(QMetaType(QMetaType::Int)), TextoOuNulo(cab.InfCpl),
       TextoOuNulo(cab.InfAdFisco),
       cab.IdOperador.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(cab.IdOperador.toInt()),
       cab.IdSolicitacao > 0 ? QVariant::fromValue<qlonglong>(cab.IdSolicitacao)
                             : QVariant(QMetaType(QMetaType::LongLong)),
       Decimal(total, 4), Decimal(total, 4)});
  int n = 0;
  for (const TItem& i : itens) {
    // Goes up for lines with their own IdItem too, so a line without one gets its place in the
    // whole list.
    ++n;
    const std::int64_t chave = NovaChave(conexao, QStringLiteral("itens"));
    ExecutarSQLPreparado(
        q,
        QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idProduto, qtde, valUn, "
                       "subTotal, idEstoque, infAdicionais, cancelado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {QVariant::fromValue<qlonglong>(chave), QVariant::fromValue<qlonglong>(r.IdMovimentacao),
         i.IdItem > 0 ? i.IdItem : n, QVariant::fromValue<qlonglong>(i.IdProduto), Decimal(i.Qtde, 4),
         Decimal(i.ValUn, 4), cab.ComTotais ? Decimal((i.ValUn * i.Qtde).RoundHalfAway(4), 4) : QStringLiteral("0"),
         i.IdEstoque, TextoOuNulo(i.InfAdicionais), i.Cancelado});
  }
  return r;
}

QString TextoOperador() {
  return QStringLiteral("Operador [") + IdOperadorLogado + QStringLiteral("] ") + NomeOperadorLogado;
}

QStringList ListaEstoquesAtivos(QSqlDatabase conexao) {
  return ListaCodigoDescricao(conexao, QStringLiteral("SELECT idEstoque, descricao FROM estoque WHERE status = 'A'"),
                              QStringLiteral("idEstoque"), QStringLiteral("descricao"), QString(), false);
}

// Any kind other than "E" is read as "S", an empty one included.
QStringList ListaNaturezas(QSqlDatabase conexao, const QString& tipo) {
  // The kind is one of the program's two letters, never typed text.
  const QString letra = tipo == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("S");
  return ListaCodigoDescricao(
      conexao,
      QStringLiteral("SELECT idNatOp, descricao FROM nat_op WHERE tipo = '") + letra + QStringLiteral("' ORDER BY descricao"),
      QStringLiteral("idNatOp"), QStringLiteral("descricao"), QString(), false);
}

int CodigoDoItem(const QString& item) { return CodigoEntreColchetes(item).trimmed().toInt(); }

}  // namespace MovimentoEstoque

// ---- Adjustment ------------------------------------------------------------

Currency QuantidadeDigitada(const QString& texto) {
  bool ok = false;
  const Currency c = Currency::FromString(texto.trimmed(), &ok);
  // Rounding to thousandths may go up by half of one: a quantity that close
  // to the largest amount would wrap round to a negative one, and is refused.
  constexpr std::int64_t kMaior = std::numeric_limits<std::int64_t>::max() - 5;
  // Raw counts ten-thousandths, so the limit is 922337203685477,5802 in either direction.
  if (!ok || c.Raw() > kMaior || c.Raw() < -kMaior) return Currency();
  return c.RoundHalfAway(3);
}

TLinhaAjuste LinhaAjuste(std::int64_t id, const QString& nome, int idEstoque, Currency contado, Currency estoque,
                         Currency valCompra) {
  TLinhaAjuste l;
  l.Id = id;
  l.Produto = nome.left(45);
  l.QtdeFinal = contado.RoundHalfAway(3);
  // Taken from the rounded count, so that it agrees with QtdeFinal: 1 counted against 4 held gives
  // -3. The sign decides later which movement the line joins.
  l.Ajuste = l.QtdeFinal - estoque;
  l.ValCompra = valCompra;
  l.IdEstoque = idEstoque;
  return l;
}

QString VerificarQuantidadeAjuste(Currency quantidade) {
  return quantidade < Currency() ? QStringLiteral("A quantidade atual deve ser maior ou igual a ZERO.") : QString();
}

std::vector<MovimentoEstoque::TGravado> TAjusteEstoque::Gravar() {
  std::vector<MovimentoEstoque::TGravado> r;
  // Nothing to write: no unit of work either (its rollback would reach the
  // connection's other pending work).
  if (std::none_of(Linhas.begin(), Linhas.end(), [](const TLinhaAjuste& l) { return l.Ajuste != Currency(); })) return r;
  TUnidadeEstoque unidade(fConexao);
  for (const bool entrada : {true, false}) {
    std::vector<MovimentoEstoque::TItem> itens;
    for (const TLinhaAjuste& l : Linhas) {
      // The entry pass takes +3 and skips -3 and 0; the exit pass takes -3 and skips the other
      // two.
      if (entrada ? l.Ajuste <= Currency() : l.Ajuste >= Currency()) continue;
      MovimentoEstoque::TItem i;
      i.IdProduto = l.Id;
      // A difference of -3 is written as 3, because ModoMov carries the direction.
      i.Qtde = entrada ? l.Ajuste : -l.Ajuste;
      i.ValUn = l.ValCompra;
      i.IdEstoque = l.IdEstoque;
      itens.push_back(i);
    }
    if (itens.empty()) continue;
    // The try sits inside the loop so that the message can name the pass that failed.
    try {
      MovimentoEstoque::TCabecalho c;
      c.TpNota = TipoNota::Ajuste;
      c.ModoMov = entrada ? QStringLiteral("E") : QStringLiteral("S");
      c.InfAdFisco = MovimentoEstoque::TextoOperador();
      c.ComTotais = true;
      r.push_back(MovimentoEstoque::GravarMovimento(fConexao, c, itens));
    } catch (const std::exception& e) {
      // When the exit fails, this also takes back the entry written by the first pass.
      unidade.Desfazer();
      throw Exception((entrada ? QStringLiteral("TfrmAjuste.GerarEntrada:") : QStringLiteral("TfrmAjuste.GerarSaida:")) +
                      QStringLiteral("\r\n") + MensagemDe(e));
    }
  }
  if (!r.empty()) unidade.Confirmar();
  return r;
}

// ---- Loss and damage -------------------------------------------------------

Currency ValorUnitarioAvaria(Currency valAquisicao, Currency valCompra) {
  return valAquisicao > Currency() ? valAquisicao : valCompra;
}

// The quantity is checked first, so a line lacking both reports the quantity. A reason made of
// blanks counts as none.
QString VerificarLinhaAvaria(Currency quantidade, const QString& motivo) {
  if (quantidade <= Currency()) return QStringLiteral("A quantidade atual deve ser maior a ZERO.");
  if (motivo.trimmed().isEmpty()) return QStringLiteral("Digite o Motivo da Perda ou Dano.");
  return QString();
}

MovimentoEstoque::TGravado TAvaria::Gravar() {
  if (Linhas.empty()) return {};
  TUnidadeEstoque unidade(fConexao);
  try {
    std::vector<MovimentoEstoque::TItem> itens;
    for (const TLinhaAvaria& l : Linhas) {
      // Every line is checked before the first insert. A refusal thrown here takes the same path
      // as a database failure: rollback, then the TfrmAvaria.GerarAvaria prefix.
      const QString erro = VerificarLinhaAvaria(l.Quantidade, l.Motivo);
      if (!erro.isEmpty()) throw Exception(erro);
      MovimentoEstoque::TItem i;
      i.IdProduto = l.Id;
      i.Qtde = l.Quantidade;
      i.ValUn = l.ValUn;
      i.IdEstoque = l.IdEstoque;
      i.InfAdicionais = l.Motivo;
      itens.push_back(i);
    }
    MovimentoEstoque::TCabecalho c;
    c.TpNota = TipoNota::Avaria;
    c.ModoMov = QStringLiteral("S");
    c.InfAdFisco = MovimentoEstoque::TextoOperador();
    c.ComTotais = true;
    const MovimentoEstoque::TGravado g = MovimentoEstoque::GravarMovimento(fConexao, c, itens);
    // Inside the try, so a COMMIT that fails is rolled back and reported with the prefix as well.
    unidade.Confirmar();
    return g;
  } catch (const std::exception& e) {
    unidade.Desfazer();
    throw Exception(QStringLiteral("TfrmAvaria.GerarAvaria:\r\n") + MensagemDe(e));
  }
}
