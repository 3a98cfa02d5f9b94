/*
 * Takes back goods from an issued sale: lists the sales that can be returned, loads one with its
 * lines, checks the quantities typed and stores the return. Gerar is the entry point for storing;
 * inside one stock unit it writes the return note, the reference to the sold document, the
 * commission debit, the customer's credit, the returned quantities and the points taken back. The
 * money helpers share each sold figure by quantity and are used both for the amounts granted and
 * for the rows recorded. Failures travel as exceptions, so a failed step keeps the unit from being
 * confirmed.
 */
#include "stock/UDevolucao.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/ULivrosEscritos.h"
#include "core/uBLL.h"
#include "core/uHelpers.h"
#include "finance/Blo/Diferenca.h"
#include "sale/records/uBloComissao.h"
#include "stock/UComprovanteEstoque.h"
#include "stock/UMovimentoEstoque.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <cmath>

using MovimentoEstoque::Id64;

namespace {

// Text of a value for an SQL parameter: the server reads a point as the decimal mark, so 2,5 has
// to go as 2.5.
QString Dec(Currency c, int casas = 4) { return c.ToString(casas).replace(QLatin1Char(','), QLatin1Char('.')); }

// Movimento reads these columns by position, 0 to 23. A column added or moved anywhere but at the
// end shifts its indexes without any error from the compiler.
const char* const kColunasMovimento =
    "SELECT m.idMovimentacao AS `ID Movimentação`, m.idVenda AS `ID Venda`, m.dtMovimentacao AS `Dt. Movimentação`, "
    "m.numNF AS `NF/COO`, m.idPessoa AS `ID Cliente`, m.nomePessoa AS Cliente, m.cpfCnpj AS `CPF/CNPJ`, "
    "m.rgIe AS `RG/IE`, m.uf, m.cidade, m.bairro, m.logradouro, m.numero AS `Número`, "
    "vd.razaoSocial AS Vendedor, m.totalLiquido AS Total, m.tpNota, "
    "COALESCE(NULLIF(m.especie, ''), m.tpNota) AS especie, m.chaveNFe, m.dtEmissao, m.codCidade, m.serie, "
    "v.idVendedor, v.comissao, e.numEcf";
// Outer joins, because a movement may have no sale, seller or ECF and must still be listed. The
// aliases m, v, vd and e are used by the column list and by the conditions added in SQLMovimentos,
// SQLBusca and Movimento.
const char* const kJuncoesMovimento =
    "FROM movimentacao AS m LEFT JOIN vendas AS v ON (v.idVenda = m.idVenda) "
    "LEFT JOIN pessoas AS vd ON (vd.idPessoa = v.idVendedor) LEFT JOIN ecf AS e ON (e.idEcf = m.idEcf)";

}  // namespace

// Gives the statement as separate lines. The conditions stMov "E" and modoMov "S" are the ones
// ExigirVendaEmitida checks again when the return is stored, so the two have to change together.
// BETWEEN includes both ends.
QStringList TDevolucao::SQLMovimentos(const QDate& inicio, const QDate& fim, int idCliente) {
  QStringList sql{QString::fromUtf8(kColunasMovimento), QString::fromUtf8(kJuncoesMovimento), QStringLiteral("WHERE"),
                  QStringLiteral("  m.stMov = \"E\""), QStringLiteral("  AND m.modoMov = \"S\""),
                  QStringLiteral("  AND (m.dtMovimentacao BETWEEN ") + DataHoraParaSQL(inicio) +
                      QStringLiteral(" AND ") + DataHoraParaSQL(fim) + QStringLiteral(")")};
  // An id of 0 or less means any customer. The value is an int turned into digits, so it can be
  // joined to the text directly.
  if (idCliente > 0) sql << QStringLiteral("  AND m.idPessoa= ") + QString::number(idCliente);
  sql << QStringLiteral("ORDER BY") << QStringLiteral("  m.dtMovimentacao");
  return sql;
}

// The LIKE "%%" terms accept any value except NULL, and one of them is enough, so a customer
// without city or phone still appears. The city comes by an outer join for the same reason.
QStringList TDevolucao::SQLClientes() {
  return {QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia, "
                         "p.cpfCnpj AS `CPF/CNPJ`, c.cidade AS Cidade, c.uf AS UF, p.bairro AS Bairro, p.logradouro AS "
                         "Logradouro, p.numero AS Numero, p.complemento AS Complemento, p.tel AS Telefone, p.cel AS "
                         "Celular FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
          QStringLiteral("WHERE p.tpCliente = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                         "p.nomeFantasia LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\" OR c.cidade LIKE \"%%\" OR c.uf LIKE "
                         "\"%%\" OR p.bairro LIKE \"%%\" OR p.logradouro LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.cel "
                         "LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.idPessoa")};
}

// Picks the same movements as SQLMovimentos, with fewer columns and other aliases, so its result
// can't be read with the positions Movimento uses.
QStringList TDevolucao::SQLBusca(const QDate& inicio, const QDate& fim, int idCliente) {
  QStringList sql{QStringLiteral("SELECT m.idMovimentacao, m.idVenda, m.dtMovimentacao, m.numNF AS `NF/COO`, m.idPessoa, "
                                 "m.nomePessoa, m.cpfCnpj, m.rgIe, m.uf, m.cidade, m.bairro, m.logradouro, m.numero, "
                                 "vd.razaoSocial AS nomeVendedor, m.totalLiquido"),
                  QString::fromUtf8(kJuncoesMovimento),
                  QStringLiteral("WHERE m.stMov = \"E\" AND m.modoMov = \"S\" AND (m.dtMovimentacao BETWEEN ") +
                      DataHoraParaSQL(inicio) + QStringLiteral(" AND ") + DataHoraParaSQL(fim) + QStringLiteral(")")};
  if (idCliente > 0) sql << QStringLiteral("  AND m.idPessoa= ") + QString::number(idCliente);
  sql << QStringLiteral("  AND (m.idMovimentacao LIKE \"%%\" OR m.idVenda LIKE \"%%\" OR m.numNF LIKE \"%%\" OR "
                        "m.nomePessoa LIKE \"%%\" OR m.cpfCnpj LIKE \"%%\" OR vd.razaoSocial LIKE \"%%\")")
      << QStringLiteral("ORDER BY m.dtMovimentacao");
  return sql;
}

// Loads one movement by its id, whatever its state: that it is an issued sale is checked only in
// Gerar, under a lock.
TMovimentoVendido TDevolucao::Movimento(std::int64_t idMovimentacao) const {
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q,
                       QString::fromUtf8(kColunasMovimento) + QLatin1Char(' ') + QString::fromUtf8(kJuncoesMovimento) +
                           QStringLiteral(" WHERE m.idMovimentacao = ?"),
                       {Id64(idMovimentacao)});
  if (!q.next()) throw Exception(QStringLiteral("Movimentação não encontrada."));
  TMovimentoVendido m;
  // Positions follow kColunasMovimento; those skipped (2, 5 and 7 to 13) serve the list alone.
  // Seller, commission and ECF come from outer joins, and their NULL ids become 0, which the
  // methods below take as "none".
  m.IdMovimentacao = q.value(0).toLongLong();
  m.IdVenda = q.value(1).toLongLong();
  m.NumNF = q.value(3).toString();
  m.IdPessoa = q.value(4).toInt();
  m.CpfCnpj = q.value(6).toString();
  m.TotalLiquido = MoedaDoBanco(q.value(14));
  m.TpNota = q.value(15).toString();
  m.Especie = q.value(16).toString();
  m.ChaveNFe = q.value(17).toString();
  m.DtEmissao = q.value(18).toDate();
  m.CodCidade = q.value(19).toString();
  m.Serie = q.value(20).toString();
  m.IdVendedor = q.value(21).toInt();
  m.Comissao = MoedaDoBanco(q.value(22));
  m.NumEcf = q.value(23).toInt();
  return m;
}

// Gives the lines of the movement that still have something to return, in item order, leaving out
// cancelled ones. The quantity to return is not read here: it is typed later, through
// QuantidadeDigitada.
std::vector<TLinhaDevolucao> TDevolucao::Linhas(std::int64_t idMovimentacao) const {
  QSqlQuery q(fConexao);
  // The taxes are the sold line's own (its codes, rates, bases and values):
  // the return credits what the sale debited, not what the product's entry
  // rates would give today.
  ExecutarSQLPreparado(
      q,
      QStringLiteral("SELECT i.idItem, i.qtde, i.qtde - i.qtdeDevolvida AS resta, i.idProduto, p.nome, i.valUn, "
                     "i.valAcrecimo, i.valDesconto, i.tipo, i.med_nLote, i.cstICMS, i.pRedICMS, i.pICMS, "
                     "i.pAgrICMSST, i.pRedICMSST, i.pICMSST, i.cstPIS, i.pPIS, i.cstCOFINS, "
                     "i.pCOFINS, i.cstIPI, i.pIPI, i.bcICMS, i.bcICMSST, i.bcPIS, i.bcCOFINS, i.bcIPI, "
                     "i.vICMS, i.vICMSST, i.vPIS, i.vCOFINS, i.vIPI "
                     "FROM itens AS i LEFT JOIN produtos AS p "
                     "ON (p.idProduto = i.idProduto) WHERE i.idMovimentacao = ? AND i.cancelado = 'N' "
                     "ORDER BY i.idItem"),
      {Id64(idMovimentacao)});
  std::vector<TLinhaDevolucao> r;
  while (q.next()) {
    TLinhaDevolucao l;
    l.Item = q.value(0).toInt();
    // Both quantities are needed: QtdeVendida is the base of the proportional shares, Qtde is the
    // limit of this return, and their difference is what earlier returns took. Sold 10 with 4
    // already back gives 10 and 6.
    l.QtdeVendida = MoedaDoBanco(q.value(1));
    l.Qtde = MoedaDoBanco(q.value(2));
    // A line returned in full has nothing left to offer: sold 10, returned 10, rest 0.
    if (l.Qtde <= Currency()) continue;
    l.IdProduto = q.value(3).toLongLong();
    l.Nome = q.value(4).toString();
    l.VUn = MoedaDoBanco(q.value(5));
    l.ValAcrecimo = MoedaDoBanco(q.value(6));
    l.ValDesconto = MoedaDoBanco(q.value(7));
    l.Tipo = q.value(8).toString();
    l.MedNLote = q.value(9).toString();
    l.CstICMS = q.value(10).toString();
    l.PRedICMS = MoedaDoBanco(q.value(11));
    l.PICMS = MoedaDoBanco(q.value(12));
    l.PAgrICMSST = MoedaDoBanco(q.value(13));
    l.PRedICMSST = MoedaDoBanco(q.value(14));
    l.PICMSST = MoedaDoBanco(q.value(15));
    l.CstPIS = q.value(16).toString();
    l.PPIS = MoedaDoBanco(q.value(17));
    l.CstCOFINS = q.value(18).toString();
    l.PCOFINS = MoedaDoBanco(q.value(19));
    l.CstIPI = q.value(20).toString();
    l.PIPI = MoedaDoBanco(q.value(21));
    l.BcICMS = MoedaDoBanco(q.value(22));
    l.BcICMSST = MoedaDoBanco(q.value(23));
    l.BcPIS = MoedaDoBanco(q.value(24));
    l.BcCOFINS = MoedaDoBanco(q.value(25));
    l.BcIPI = MoedaDoBanco(q.value(26));
    l.VICMS = MoedaDoBanco(q.value(27));
    l.VICMSST = MoedaDoBanco(q.value(28));
    l.VPIS = MoedaDoBanco(q.value(29));
    l.VCOFINS = MoedaDoBanco(q.value(30));
    l.VIPI = MoedaDoBanco(q.value(31));
    r.push_back(l);
  }
  return r;
}

namespace {
// Shared by the check of the typed text and the check of the value, so both refuse with the same
// words.
QString MensagemCasas(int item) {
  return QStringLiteral("A quantidade em \"Devolução\" do item %1 aceita no máximo %2 casas decimais.")
      .arg(item)
      .arg(TDevolucao::kCasasQtde);
}
}  // namespace

// Turns the typed text into the line's returned quantity and gives the refusal, or an empty text
// when accepted. Blank text counts as 0. On a refusal the line keeps the quantity it had, so the
// caller has to look at the result before using it. The upper limit is not checked here but in
// VerificarLinha.
QString TDevolucao::QuantidadeDigitada(TLinhaDevolucao& linha, const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) {
    linha.QtdeDevolvida = Currency();
    return QString();
  }
  QString normal;
  if (!TStrHelper::NumeroDigitado(t, normal))
    return QStringLiteral("A quantidade em \"Devolução\" do item %1 não é um número: \"%2\".").arg(linha.Item).arg(t);
  // Counts the digits after the comma before converting: "1,2345" has 6 characters with the comma
  // at 1, so 6 - 1 - 1 = 4 decimals, one more than the three allowed.
  const int virgula = normal.indexOf(QLatin1Char(','));
  if (virgula >= 0 && normal.size() - virgula - 1 > kCasasQtde) return MensagemCasas(linha.Item);
  linha.QtdeDevolvida = Currency::FromString(normal);
  return QString();
}

// Checks the value itself, since a line can reach Gerar without having passed through
// QuantidadeDigitada. Gives the first refusal found, or an empty text; 0 is accepted and means
// that the line isn't returned.
QString TDevolucao::VerificarLinha(const TLinhaDevolucao& linha) {
  // The returned quantity is kept with three decimals: a fourth would pass
  // every bound and mark nothing as returned.
  if (linha.QtdeDevolvida != linha.QtdeDevolvida.RoundHalfAway(kCasasQtde)) return MensagemCasas(linha.Item);
  // The limit is what is left, not what was sold: of 10 sold with 4 already back, 6 pass and 7 are
  // refused.
  if (linha.QtdeDevolvida > linha.Qtde) return MensagemExcede();
  if (linha.QtdeDevolvida < Currency()) return QStringLiteral("A quantidade devolvida não pode ser negativa.");
  return QString();
}

// Checks the return as a whole: operation, stock and at least one line above 0. The limits of each
// line are not looked at, which is why Gerar also calls VerificarLinha.
QString TDevolucao::Validar(int idNatOp, int idEstoque, const std::vector<TLinhaDevolucao>& linhas) {
  if (idNatOp <= 0) return QStringLiteral("Selecione uma Natureza de Operação");
  if (idEstoque <= 0) return QStringLiteral("Selecione o Estoque de Destino");
  for (const TLinhaDevolucao& l : linhas)
    if (l.QtdeDevolvida > Currency()) return QString();
  return QStringLiteral("Informe a quantidade devolvida de pelo menos um item.");
}

// The part of a line's figure that belongs to q of the units sold: 3 of 10 units with a discount
// of 2.00 give 3 × 2.00 / 10 = 0.60. A line with nothing sold gives 0 instead of dividing by zero.
Currency TDevolucao::Parcela(Currency q, Currency valor, Currency vendida) {
  if (vendida <= Currency()) return Currency();
  return Currency::FromDoubleHalfEven(q.ToDouble() * valor.ToDouble() / vendida.ToDouble()).RoundHalfAway(4);
}

// Needs Qtde as Linhas loaded it, before this return: what came back earlier is worked out from
// it.
Currency TDevolucao::ParcelaImposto(const TLinhaDevolucao& l, Currency valor) {
  // The share of everything returned of the line so far, less the share of
  // what was returned before: returns that add up to the quantity sold add
  // up to the sold figure to the cent, and none goes beyond it.
  const Currency antes = l.QtdeVendida - l.Qtde;
  // Each share is rounded to cents before the subtraction. With 3 sold, a tax of 1.00 and one unit
  // back at a time, the running shares are 0.33, 0.67 and 1.00, so the returns get 0.33, 0.34 and
  // 0.33, which add up to 1.00. Rounding each return by itself would give 0.99.
  return (Parcela(antes + l.QtdeDevolvida, valor, l.QtdeVendida).RoundHalfAway(2) -
          Parcela(antes, valor, l.QtdeVendida).RoundHalfAway(2));
}

// What the customer gets back for the line: the units at their price plus their share of surcharge
// less discount. With 4 back of 10 sold at 2.00 and a discount of 2.00: 8.00 - 0.80 = 7.20.
Currency TDevolucao::CreditoLinha(const TLinhaDevolucao& l) {
  const Currency q = l.QtdeDevolvida;
  return ((q * l.VUn).RoundHalfAway(4) + Parcela(q, l.ValAcrecimo - l.ValDesconto, l.QtdeVendida)).RoundHalfAway(4);
}

// Adds lines already rounded to four decimals, so the credit granted equals the sum of the
// vCredito values that RegistrarDevolucao stores for the same lines.
Currency TDevolucao::Credito(const std::vector<TLinhaDevolucao>& devolvidas) {
  Currency c;
  for (const TLinhaDevolucao& l : devolvidas) c += CreditoLinha(l);
  return c.RoundHalfAway(4);
}

// The seller's commission on the units returned. v.Comissao is an amount for the whole sale, not a
// rate, so it is shared by the value returned over the sale's total.
Currency TDevolucao::ComissaoLinha(const TMovimentoVendido& v, const TLinhaDevolucao& l) {
  // Without a total there is nothing the commission was a share of.
  if (v.TotalLiquido <= Currency() || l.QtdeVendida <= Currency()) return Currency();
  // The value of one unit sold, its shares of surcharge and discount included.
  const Currency u =
      Currency::FromDoubleHalfEven(((l.VUn * l.QtdeVendida).RoundHalfAway(4) + l.ValAcrecimo - l.ValDesconto).ToDouble() /
                                   l.QtdeVendida.ToDouble())
          .RoundHalfAway(4);
  // Example: 10 units at 2.00 less 2.00 make u = 1.80; with 4 back, a commission of 0.90 and a
  // total of 18.00, the debit is 4 × 1.80 × 0.90 / 18.00 = 0.36.
  return Currency::FromDoubleHalfEven(l.QtdeDevolvida.ToDouble() * u.ToDouble() * v.Comissao.ToDouble() /
                                      v.TotalLiquido.ToDouble())
      .RoundHalfAway(4);
}

// Sums the rounded lines and not one overall share, so the debit agrees with the vComissao values
// stored line by line.
Currency TDevolucao::DebitoComissao(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& devolvidas) {
  Currency d;
  for (const TLinhaDevolucao& l : devolvidas) d += ComissaoLinha(v, l);
  return d;
}

// Works out beforehand how many points the return would take and reads the customer's balance, for
// the warning given by AvisoPontos. It runs without the customer lock that Gerar takes, so the
// figures can change until then; RegistrarDevolucao computes the points again.
Blo::Pontuacao::TPontosTirados TDevolucao::PontosDaDevolucao(const TMovimentoVendido& vendido,
                                                             const std::vector<TLinhaDevolucao>& linhas) {
  Blo::Pontuacao::TPontosTirados p;
  std::vector<TLinhaDevolucao> d;
  // Filters as Gerar does, so that both share the points over the same list of lines.
  for (const TLinhaDevolucao& l : linhas)
    if (l.QtdeDevolvida > Currency()) d.push_back(l);
  for (int n : PontosDevolvidos(vendido, d)) p.Pontos += n;
  // With no points to take back, the customer and the balance are left unread and AvisoPontos
  // stays silent.
  if (p.Pontos <= 0) return p;
  p.IdCliente = vendido.IdPessoa;
  Blo::Pontuacao::TPontuacaoBlo pontos(fConexao);
  p.Saldo = pontos.GetValores(vendido.IdPessoa).Saldo;
  return p;
}

// Gives a text only when the balance would end below 0. It is just a warning: the refusal comes
// from RecusaSaldoDePontos inside Gerar, measured against PisoPontos.
QString TDevolucao::AvisoPontos(const Blo::Pontuacao::TPontosTirados& p) {
  if (p.Pontos <= 0 || p.Depois() >= 0) return {};
  return QStringLiteral("O cliente já usou os pontos desta venda: a devolução tira %1 pontos e o saldo dele é %2.\r"
                        "Feita a devolução, o saldo de pontos do cliente fica em %3.")
      .arg(p.Pontos)
      .arg(p.Saldo)
      .arg(p.Depois());
}

// Stores the whole return and gives the id of its note. The checks that need only the arguments
// come first, then the books, and only then is the unit opened. Each step signals failure by an
// exception, so Confirmar is reached only when they have all gone through.
std::int64_t TDevolucao::Gerar(const TMovimentoVendido& vendido, const std::vector<TLinhaDevolucao>& linhas,
                               int idNatOp, int idEstoque, qlonglong PisoPontos) {
  const QString erro = Validar(idNatOp, idEstoque, linhas);
  if (!erro.isEmpty()) throw Exception(erro);
  std::vector<TLinhaDevolucao> d;
  // Lines at 0 are checked but not kept: d holds only what is really coming back, and the steps
  // below rely on that.
  for (const TLinhaDevolucao& l : linhas) {
    const QString e = VerificarLinha(l);
    if (!e.isEmpty()) throw Exception(e);
    if (l.QtdeDevolvida > Currency()) d.push_back(l);
  }
  // The return note is today's: the books already written for today are
  // named before anything is stored.
  if (!LivrosEscritos::Confirmar(fConexao, QDate::currentDate(),
                                 QStringLiteral("A nota de devolução de %1 %2").arg(vendido.Especie, vendido.NumNF)))
    throw Exception(LivrosEscritos::MensagemNaoGravado());
  // A FOR UPDATE lock lasts until its transaction ends, so the unit has to be open before
  // ExigirVendaEmitida takes the lock on the sale.
  TUnidadeEstoque unidade(fConexao);
  ExigirVendaEmitida(vendido);
  // The customer's points are read and taken back with the customer held, as
  // an exchange of points holds it.
  if (vendido.IdPessoa > 0) Blo::Pontuacao::TravarCliente(fConexao, vendido.IdPessoa);
  // Comes before the other records because the reference and the rows in devolucoes carry the
  // note's id.
  const std::int64_t nota = GerarNotaDevolucao(vendido, d, idNatOp, idEstoque);
  GerarNotaReferenciada(vendido, nota);
  EstornarComissao(vendido, d);
  GerarCredito(vendido, d);
  // The limit checked above came from lines loaded earlier. If another station has returned part
  // of them since, this step raises, and the note, commission and credit written before it stay
  // unconfirmed.
  AtualizarQtdeDevolvida(vendido, d);
  const qlonglong pontos = RegistrarDevolucao(vendido, d, nota);
  // Runs after the debit has been written and receives the number of points taken; a refusal
  // abandons the whole return, not just the points.
  if (const QString recusa = Blo::Pontuacao::RecusaSaldoDePontos(fConexao, vendido.IdPessoa, pontos, PisoPontos);
      !recusa.isEmpty())
    throw Exception(recusa);
  unidade.Confirmar();
  return nota;
}

// Lets through only a movement with stMov "E" and modoMov "S", and raises for one that is gone,
// cancelled or of another kind.
void TDevolucao::ExigirVendaEmitida(const TMovimentoVendido& v) {
  // Read again under a lock: the screen's list may be older than a cancel
  // made here or at another station, and a cancel waits for this return.
  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT stMov, modoMov FROM movimentacao WHERE idMovimentacao = ? FOR UPDATE"),
                       {Id64(v.IdMovimentacao)});
  if (!q.next()) throw Exception(QStringLiteral("A movimentação %1 não existe mais: nada foi devolvido.").arg(v.IdMovimentacao));
  const QString st = q.value(0).toString();
  // A cancelled sale would fail the next test too; it is tested first so that the user is told the
  // actual reason.
  if (st == QLatin1String("C"))
    throw Exception(QStringLiteral("A movimentação %1 foi cancelada: uma venda cancelada não pode ser devolvida.")
                        .arg(v.IdMovimentacao));
  if (st != QLatin1String("E") || q.value(1).toString() != QLatin1String("S"))
    throw Exception(QStringLiteral("A movimentação %1 não é uma saída emitida: ela não pode ser devolvida.")
                        .arg(v.IdMovimentacao));
}

// Shares the points to take back among the lines, in their order, and gives one number per line of
// d, at the same index. Without sale, customer or total they are all 0, and the vector still has
// the size of d, so callers can index it freely. It only reads; RegistrarDevolucao does the
// writing.
std::vector<int> TDevolucao::PontosDevolvidos(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d) {
  std::vector<int> pontos(d.size(), 0);
  if (v.IdVenda <= 0 || v.IdPessoa <= 0 || v.TotalLiquido <= Currency()) return pontos;
  // What the sale earned, less what earlier returns of it took back.
  QSqlQuery q(fConexao);
  // The points earned are those of the sale's first type 1 row, the one with the lowest key, and
  // only if that row names no movement. Earlier returns count while their situacao is "A".
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT COALESCE((SELECT SUM(pontos) FROM pontuacao_fidelidade WHERE idVenda = ? AND "
                                      "tipo = 1 AND idMovimentacao IS NULL AND idPontuacao = (SELECT MIN(idPontuacao) FROM "
                                      "pontuacao_fidelidade WHERE idVenda = ? AND tipo = 1)), 0), "
                                      "COALESCE((SELECT SUM(pontos) FROM devolucoes WHERE idMovimentacaoVenda = ? AND "
                                      "situacao = 'A'), 0)"),
                       {Id64(v.IdVenda), Id64(v.IdVenda), Id64(v.IdMovimentacao)});
  if (!q.next()) return pontos;
  const qint64 ganhos = q.value(0).toLongLong();
  qint64 resta = ganhos - q.value(1).toLongLong();
  // Stops as soon as nothing is left, so later lines keep 0. A sale that has already lost all its
  // points does not enter the loop.
  for (std::size_t i = 0; i < d.size() && resta > 0; ++i) {
    // The share of the sale's points that the line's value returned earned.
    const qint64 p = qint64(std::llround(double(ganhos) * CreditoLinha(d[i]).ToDouble() / v.TotalLiquido.ToDouble()));
    // The share is taken from all the points earned and then limited to the rest. With 100 points
    // on a total of 50.00, a line worth 20.00 gives 40; if earlier returns took 70, it gets the
    // remaining 30.
    pontos[i] = int(std::clamp<qint64>(p, 0, resta));
    resta -= pontos[i];
  }
  return pontos;
}

// Writes one debit of points for the whole return and one row in devolucoes per line, and gives
// the points debited.
qlonglong TDevolucao::RegistrarDevolucao(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d,
                                         std::int64_t nota) {
  const QVariant nulo(QMetaType(QMetaType::Int));
  // Has to run before the inserts below: PontosDevolvidos subtracts what devolucoes already holds
  // for the sale, and would count this return's own rows as earlier ones.
  const std::vector<int> pontos = PontosDevolvidos(v, d);
  QSqlQuery q(fConexao);
  int total = 0;
  for (int p : pontos) total += p;
  if (total > 0)
    // A debit of the sale's own points, so that it counts while the sale does.
    // Its key from the table's key source, as every other points row takes it.
    ExecutarSQLPreparado(q,
                         QStringLiteral("INSERT INTO pontuacao_fidelidade (idPontuacao, idCliente, dtLancamento, tipo, "
                                        "pontos, idVenda) VALUES (?, ?, CURDATE(), 2, ?, ?)"),
                         {Id64(SQLGetNextId(fConexao, {QStringLiteral("FROM pontuacao_fidelidade")})), v.IdPessoa, total,
                          Id64(v.IdVenda)});
  // These rows are the history that the next return of the same sale reads: the points of those
  // with situacao "A" reduce what can still be taken back.
  for (std::size_t i = 0; i < d.size(); ++i) {
    const TLinhaDevolucao& l = d[i];
    // Credit and commission are stored as 0 when there is no customer or no seller, matching
    // GerarCredito and EstornarComissao, which grant or debit nothing in those cases.
    ExecutarSQLPreparado(
        q,
        QStringLiteral("INSERT INTO devolucoes (idMovimentacao, idItem, idMovimentacaoVenda, idVenda, idPessoa, "
                       "idVendedor, qtde, vCredito, vComissao, pontos, situacao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A')"),
        {Id64(nota), l.Item, Id64(v.IdMovimentacao), v.IdVenda > 0 ? Id64(v.IdVenda) : QVariant(QMetaType(QMetaType::LongLong)),
         v.IdPessoa > 0 ? QVariant(v.IdPessoa) : nulo, v.IdVendedor != 0 ? QVariant(v.IdVendedor) : nulo,
         Dec(l.QtdeDevolvida, kCasasQtde), Dec(v.IdPessoa > 0 ? CreditoLinha(l) : Currency()),
         Dec(v.IdVendedor != 0 ? ComissaoLinha(v, l) : Currency()), pontos[i]});
  }
  return total;
}

// Writes the note's header and one line per returned item, and gives the new id. The header is
// stored with stMov "M" and modoMov "E", so the lists above do not offer it and ExigirVendaEmitida
// would refuse to return it.
std::int64_t TDevolucao::GerarNotaDevolucao(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d,
                                            int idNatOp, int idEstoque) {
  QStringList itens;
  // The item numbers go into the note's text, as in "DEVOLUÇÃO REFERENTE A NFe: 123 ITEM(S): 1,
  // 3".
  for (const TLinhaDevolucao& l : d) itens << QString::number(l.Item);
  const QString referencia = QStringLiteral("DEVOLUÇÃO REFERENTE A ") + v.Especie + QStringLiteral(": ") + v.NumNF +
                             QStringLiteral(" ITEM(S): ") + itens.join(QStringLiteral(", "));
  const QString padrao = Empresa.CRT == 1 ? QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\nDOCUMENTO FISCAL "
                                                           "NÃO GERA DIREITO A CRÉDITO FISCAL DE ICMS.")
                                          : QString();
  const QString infCpl =
      GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("infCplNFe"), padrao, fConexao).toString();

  QSqlQuery q(fConexao);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT getId('movimentacao')"));
  q.next();
  const std::int64_t id = q.value(0).toLongLong();
  // Date and time are read once, so movement and issue carry the same moment.
  const QDate hoje = QDate::currentDate();
  const QTime agora = QTime::currentTime();
  ExecutarSQLPreparado(q,
                       QStringLiteral("INSERT INTO movimentacao (idMovimentacao, finNFe, stMov, tpNota, modoMov, uuId, "
                                      "dtMovimentacao, hrMovimentacao, dtEmissao, hrEmissao, idNatOp, docProprio, "
                                      "infCpl, infAdFisco) VALUES (?, 4, 'M', 'NFe', 'E', ?, ?, ?, ?, ?, ?, 'S', ?, ?)"),
                       {Id64(id), GerarUUID(fConexao), hoje, agora, hoje, agora, idNatOp, infCpl, referencia});

  // An operation can have several CFOP codes; the lowest is used for all the lines. With none the
  // column is stored as NULL. The value is taken out here because the loop runs other statements
  // on the same query object.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT codCfop FROM cfops WHERE idNatOp = ? ORDER BY codCfop LIMIT 1"),
                       {idNatOp});
  const QVariant cfop = q.next() ? q.value(0) : QVariant(QMetaType(QMetaType::QString));

  for (const TLinhaDevolucao& l : d) {
    // Surcharge and discount are stored on the sold line for its whole quantity, so the note gets
    // only the part of the units coming back.
    const Currency acrescimo = Parcela(l.QtdeDevolvida, l.ValAcrecimo, l.QtdeVendida);
    const Currency desconto = Parcela(l.QtdeDevolvida, l.ValDesconto, l.QtdeVendida);
    // Only the subtotal is read from the calculator. The taxes are not computed again: they are
    // shares of what the sold line carries.
    TcalcularImpostos c;
    c.SetQtde(l.QtdeDevolvida);
    c.SetValorUnit(l.VUn);
    c.SetValorDesconto(desconto);
    c.SetValorSeguro(Currency());
    c.SetValorOutrasDespesas(Currency());
    c.SetFrete(0, Currency());
    c.Calcular();
    ExecutarSQLPreparado(q, QStringLiteral("SELECT getId('itens')"));
    q.next();
    const std::int64_t chave = q.value(0).toLongLong();
    // Codes and rates are copied as sold, while tax values and bases go through ParcelaImposto, so
    // repeated partial returns add up to the sold figures. The line keeps the item number it had
    // in the sale, so the note's numbering may have gaps. Parameters are bound by position: a new
    // column needs its value at the same place.
    ExecutarSQLPreparado(
        q,
        QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, idProduto, tipo, "
                       "codCfop, qtde, valUn, valAcrecimo, valDesconto, subTotal, med_nLote, cstICMS, pRedICMS, pICMS, "
                       "vICMS, pAgrICMSST, pRedICMSST, pICMSST, vICMSST, cstPIS, pPIS, vPIS, cstCOFINS, pCOFINS, "
                       "vCOFINS, cstIPI, pIPI, vIPI, bcICMS, bcICMSST, bcPIS, bcCOFINS, bcIPI) VALUES (?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Id64(chave), Id64(id), l.Item, idEstoque, Id64(l.IdProduto), l.Tipo, cfop, Dec(l.QtdeDevolvida), Dec(l.VUn),
         Dec(acrescimo), Dec(desconto), Dec(c.GetSubTotal()), l.MedNLote, l.CstICMS, Dec(l.PRedICMS), Dec(l.PICMS),
         Dec(ParcelaImposto(l, l.VICMS)), Dec(l.PAgrICMSST), Dec(l.PRedICMSST), Dec(l.PICMSST),
         Dec(ParcelaImposto(l, l.VICMSST)), l.CstPIS, Dec(l.PPIS), Dec(ParcelaImposto(l, l.VPIS)), l.CstCOFINS,
         Dec(l.PCOFINS), Dec(ParcelaImposto(l, l.VCOFINS)), l.CstIPI, Dec(l.PIPI), Dec(ParcelaImposto(l, l.VIPI)),
         Dec(ParcelaImposto(l, l.BcICMS)), Dec(ParcelaImposto(l, l.BcICMSST)), Dec(ParcelaImposto(l, l.BcPIS)),
         Dec(ParcelaImposto(l, l.BcCOFINS)), Dec(ParcelaImposto(l, l.BcIPI))});
  }
  return id;
}

// Links the return note to the document sold. The kind of document decides which columns identify
// it: its access key, the ECF and coupon numbers, or the data of a paper note; the rest stay NULL.
void TDevolucao::GerarNotaReferenciada(const TMovimentoVendido& v, std::int64_t idNota) {
  // The stored type may have mixed case, such as "NFe", so it is compared in capitals.
  const QString tp = v.TpNota.toUpper();
  QSqlQuery q(fConexao);
  const QString inserir = QStringLiteral("INSERT INTO notas_referenciadas (idNotasReferenciadas, idMovimentacao, tipo, "
                                         "refNFe, cUF, dtEmissao, CNPJ, modelo, serie, nNF, nECF, nCOO) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // The key is taken before the statement that writes the row.
  const QVariant chave = Id64(SQLGetNextId(fConexao, {QStringLiteral("FROM notas_referenciadas")}));
  // Nulls are created with the type of their column because the same INSERT serves the three kinds
  // of document.
  const QVariant nulo(QMetaType(QMetaType::Int));
  const QVariant textoNulo(QMetaType(QMetaType::QString));
  const QVariant dataNula(QMetaType(QMetaType::QDate));
  if (tp == QLatin1String("NFE") || tp == QLatin1String("NFCE") || tp == QLatin1String("CFE")) {
    // These three kinds differ only in the stored type: 1 for NFE, 4 for NFCE and 5 for CFE. The
    // access key alone identifies the document.
    const int tipo = tp == QLatin1String("NFE") ? 1 : tp == QLatin1String("NFCE") ? 4 : 5;
    ExecutarSQLPreparado(q, inserir,
                         {chave, Id64(idNota), tipo, v.ChaveNFe, nulo, dataNula, textoNulo, nulo, nulo, nulo, nulo, nulo});
  } else if (tp == QLatin1String("CF")) {
    ExecutarSQLPreparado(q, inserir,
                         {chave, Id64(idNota), 3, textoNulo, nulo, dataNula, textoNulo, 59, nulo, nulo, v.NumEcf,
                          v.NumNF.toInt()});
  } else {
    // Any other type is referred to by its own data. A series that is not a number, an empty one
    // included, becomes 1.
    bool ok = false;
    int serie = v.Serie.trimmed().toInt(&ok);
    if (!ok) serie = 1;
    // A number that is missing, not numeric or below 1 is replaced by the movement's id, so the
    // reference doesn't go out with number 0.
    const qlonglong numero = v.NumNF.toLongLong() >= 1 ? v.NumNF.toLongLong() : qlonglong(v.IdMovimentacao);
    // The first two digits of a Brazilian city code are its state: 3550308 gives 35.
    ExecutarSQLPreparado(q, inserir,
                         {chave, Id64(idNota), 2, textoNulo, v.CodCidade.left(2).toInt(),
                          v.DtEmissao.isValid() ? QVariant(v.DtEmissao) : dataNula, v.CpfCnpj, 1, serie, numero, nulo,
                          nulo});
  }
}

// Enters a debit against the seller, dated one month ahead. A sale without seller has no
// commission to take back. addMonths stays inside the target month: 31 January becomes the last
// day of February.
void TDevolucao::EstornarComissao(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d) {
  if (v.IdVendedor == 0) return;
  TComissaoDto c;
  c.IdVendedor = v.IdVendedor;
  c.DtBase = QDate::currentDate().addMonths(1);
  c.Tipo = QStringLiteral("D");
  c.Status = QStringLiteral("A");
  c.Valor = DebitoComissao(v, d);
  c.Historico = QStringLiteral("Devolução Venda: ") + QString::number(v.IdVenda);
  TComissaoBlo blo(fConexao);
  blo.SetRegistro(&c);
  TReturnBoolean r;
  blo.Gravar(r);
  // Gravar reports its failure in r; raising it here is what stops Gerar from confirming a return
  // without its commission debit.
  if (r.HasError) throw Exception(r.Mensage);
}

// Gives the customer a credit for the value returned, with items and quantities in the history
// text. Without a customer there is nobody to credit, and the return goes on without one.
void TDevolucao::GerarCredito(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d) {
  if (v.IdPessoa <= 0) return;
  QString historico = QStringLiteral("Devolução MOV: ") + QString::number(v.IdMovimentacao) + QStringLiteral("ITENS: ");
  for (const TLinhaDevolucao& l : d)
    historico += QString::number(l.Item) + QStringLiteral("|") + ComprovanteEstoque::Quantidade(l.QtdeDevolvida) + QStringLiteral(", ");
  Dto::Diferenca::TDiferencaDto dto;
  dto.IdPessoa.SetValue(v.IdPessoa);
  dto.DtBase.SetValue(QDate::currentDate());
  dto.Tipo.SetValue(QStringLiteral("C"));
  dto.VValor.SetValue(Credito(d));
  dto.Historico.SetValue(historico);
  Blo::Diferenca::TDiferencaBlo blo(fConexao);
  blo.SetDto(&dto);
  const TReturnBoolean r = blo.Post();
  // The dto is a local of this method, so the pointer to it is taken back once Post is done.
  blo.SetDto(nullptr);
  if (r.HasError) throw Exception(r.Mensage);
}

// Adds this return to the sold lines, which lowers what Linhas offers next time. The limit is part
// of the UPDATE itself, so checking and writing can't be separated by another station's change.
void TDevolucao::AtualizarQtdeDevolvida(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d) {
  QSqlQuery q(fConexao);
  for (const TLinhaDevolucao& l : d) {
    // Refuses a quantity beyond what is still returnable, also when another
    // station returned part of the line meanwhile.
    ExecutarSQLPreparado(q,
                         QStringLiteral("UPDATE itens SET qtdeDevolvida = qtdeDevolvida + ? WHERE idMovimentacao = ? "
                                        "AND idItem = ? AND qtde - qtdeDevolvida >= ?"),
                         {Dec(l.QtdeDevolvida), Id64(v.IdMovimentacao), l.Item, Dec(l.QtdeDevolvida)});
    // No row changed means the limit was passed: of 10 sold with 9 already back, a return of 3
    // finds 10 - 9 = 1, and the condition fails. A row that matches does change, because d holds
    // only quantities above 0 with at most three decimals.
    if (q.numRowsAffected() < 1) throw Exception(MensagemExcede());
  }
}
