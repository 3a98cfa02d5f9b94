#pragma once
// The points exchange of the loyalty card: a customer's points buy goods.
// The product lookup prices each unit in points (the sale price times the
// factor ("CartaoFidelidade", "PontosPorValorDeVenda"), bound as a number);
// Trocar writes an outgoing NF-e movement in the assembling state ("M") with
// one item per row and its taxes, then the points debit of the movement.
// Nothing is committed here: the caller commits only when the whole exchange
// succeeded and rolls back otherwise.  The points report's statement and
// header figures are built here too.

#include "core/uReturnCustom.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <vector>

struct TItemTroca {
  std::int64_t IdProduto = 0;
  QString Nome;
  int PontosUn = 0;
  int Quantidade = 0;
  Currency vUn;
  QString cstICMS, cstPIS, cstCOFINS, cstIPI;
  Currency pRedICMS, pICMS, pAgrICMSST, pRedICMSST, pICMSST, pPIS, pCOFINS, pIPI;
  std::int64_t SubtotalPontos() const { return std::int64_t(PontosUn) * Quantidade; }
};

namespace TrocaPontos {

// The factor of the setting, its decimal comma read as a point; raises
// EParamError when it is not a number.
Currency FatorPontos(QSqlDatabase conexao);
// The lookup "Lista auxiliar de Produtos": active products with "Pontos" =
// ROUND(valVenda × :fator) and the hidden tax columns; LIKE "%%" markers.
QStringList SQLBuscaProdutos();
// The customer lookup "Lista auxiliar de Clientes" of both points screens
// (with the route's seller; LIKE "%%" markers).
QStringList SQLBuscaClientes();
// The quantity as typed: its first 9 characters as a whole number (0 when not one).
int QuantidadeDigitada(const QString& texto);
// The sum of the rows' points.
std::int64_t Total(const std::vector<TItemTroca>& itens);

// The document's complementary information: ("InfoGeral", "infCplNFe"),
// whose default for a Simples Nacional company (CRT 1) is its two notices.
QString InformacaoComplementar(QSqlDatabase conexao, int crt);

// Writes the movement and its items (GerarMovimentacaoTroca): Value the
// movement's id.  A missing nature of operation or CFOP, or a row the tax
// calculator refuses, comes back as the failure's message.
TReturnInt64 GerarMovimentacaoTroca(QSqlDatabase conexao, int idCliente, const std::vector<TItemTroca>& itens, int crt);
// The movement, then the debit of the points; Value the movement's id.
TReturnInt64 Trocar(QSqlDatabase conexao, int idCliente, const std::vector<TItemTroca>& itens, int crt);

// The points report: expiry date (as dtLancamento) and total per launch
// date, parameters :validade, :dtLancamento and :idCliente.
QStringList SQLRelatorioPontuacao();
struct TCabecalhoPontuacao {
  QVariantMap Parametros;
  QString Credito, Debito, Saldo;  // whole numbers with thousands separators
};
TCabecalhoPontuacao CabecalhoPontuacao(QSqlDatabase conexao, int idCliente);
// "1.234" (thousands separated, no decimals).
QString Pontos(std::int64_t n);

}  // namespace TrocaPontos
