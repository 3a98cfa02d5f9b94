#pragma once
// TDevolucao: sold goods coming back.  From an issued exit movement (a
// sale's NFC-e, CF-e, coupon or NF-e, or any other issued exit) the user
// types the quantity returned on its lines; Gerar then writes, in one unit
// of work:
//   - the return note: an NF-e entry in preparation (stMov "M", tpNota
//     "NFe", finNFe 4) whose items keep the sold items' numbers, with the
//     chosen nature's first CFOP and the sold lines' taxes (codes and
//     rates as sold, bases and values in the share of the quantity
//     returned), so the return credits what the sale debited;
//   - its reference to the sold document (`notas_referenciadas`, by the
//     sold tpNota);
//   - a commission debit for the sale's seller (`comissoes`, only with a
//     seller);
//   - a credit for the customer (`diferenca`, only with a customer);
//   - the returned quantities on the sold items (`qtdeDevolvida`), so that
//     no line is returned beyond what was sold;
//   - a debit of the loyalty points the returned value earned (a share of
//     the sale's points by value, never more than it has left), taken under
//     the customer's lock and never below a zero balance unless the user
//     accepted it;
//   - what each line gave (`devolucoes`), so that undoing the return (its
//     note deleted while in preparation, or cancelled once issued) takes
//     back exactly that: the movement triggers write the counter-entries.
// The sold movement is read again under a lock: a cancelled one is not
// returned.  A failure in any step rolls everything back and raises.
//
// The surcharge and discount of a sold line are shared out per unit sold:
// each return of Q units takes Q / (quantity sold) of them, whatever was
// returned before.

#include "sale/records/Blo/Pontuacao.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <vector>

struct TMovimentoVendido {
  std::int64_t IdMovimentacao = 0;
  std::int64_t IdVenda = 0;
  QString TpNota, Especie, ChaveNFe, CodCidade, CpfCnpj, Serie, NumNF;
  QDate DtEmissao;
  int IdPessoa = 0;
  int IdVendedor = 0;
  Currency Comissao;      // the sale's commission
  Currency TotalLiquido;  // the movement's
  int NumEcf = 0;
};

struct TLinhaDevolucao {
  int Item = 0;
  Currency QtdeVendida;    // the item's qtde
  Currency Qtde;           // still returnable (qtde - qtdeDevolvida)
  Currency QtdeDevolvida;  // typed now
  std::int64_t IdProduto = 0;
  QString Nome;
  Currency VUn, ValAcrecimo, ValDesconto;
  Currency VTotal() const { return (VUn * Qtde).RoundHalfAway(4) + ValAcrecimo - ValDesconto; }
  QString Tipo, MedNLote;
  QString CstICMS, CstPIS, CstCOFINS, CstIPI;
  Currency PRedICMS, PICMS, PAgrICMSST, PRedICMSST, PICMSST, PPIS, PCOFINS, PIPI;
  // The tax bases of the sold line, for its whole quantity sold.
  Currency BcICMS, BcICMSST, BcPIS, BcCOFINS, BcIPI;
  // The tax values of the sold line, for its whole quantity sold.
  Currency VICMS, VICMSST, VPIS, VCOFINS, VIPI;
};

class TDevolucao {
 public:
  explicit TDevolucao(QSqlDatabase conexao) : fConexao(conexao) {}

  // The statement of the list of issued exits of the period (and of the
  // customer, 0: all), by date, with the columns the screen shows.
  static QStringList SQLMovimentos(const QDate& inicio, const QDate& fim, int idCliente);
  // The lookups of the screen: customers ("Lista auxiliar de Clientes",
  // "ID" and "RazaoSocial") and the search "Busca" over the same movements.
  static QStringList SQLClientes();
  static QStringList SQLBusca(const QDate& inicio, const QDate& fim, int idCliente);
  TMovimentoVendido Movimento(std::int64_t idMovimentacao) const;
  // The lines of a movement with something still returnable, by item.
  std::vector<TLinhaDevolucao> Linhas(std::int64_t idMovimentacao) const;

  // The decimals of a returned quantity, as `qtdeDevolvida` keeps them.
  static constexpr int kCasasQtde = 3;
  static QString MensagemExcede() { return QStringLiteral("A quantidade devolvida excede a quantidade vendida."); }
  // The typed text as the line's returned quantity (empty: none); why it
  // cannot be taken (not a number, more decimals than are kept), or empty.
  static QString QuantidadeDigitada(TLinhaDevolucao& linha, const QString& texto);
  // Why a typed quantity cannot stay (empty: it can).
  static QString VerificarLinha(const TLinhaDevolucao& linha);
  // Why Gerar cannot run: nature, location, at least one returned line.
  static QString Validar(int idNatOp, int idEstoque, const std::vector<TLinhaDevolucao>& linhas);

  // The loyalty points the return takes back from the customer and the
  // customer's balance now; the question to ask when that balance would go
  // below zero (empty when it would not).
  Blo::Pontuacao::TPontosTirados PontosDaDevolucao(const TMovimentoVendido& vendido,
                                                   const std::vector<TLinhaDevolucao>& linhas);
  static QString AvisoPontos(const Blo::Pontuacao::TPontosTirados& pontos);

  // The five steps; commits.  Gives the note's idMovimentacao.  The points
  // are taken back under the customer's lock, and the return is refused
  // when they would leave the balance below zero - or below PisoPontos, the
  // lowest the user accepted when asked (PontosDaDevolucao's PisoAceito).
  std::int64_t Gerar(const TMovimentoVendido& vendido, const std::vector<TLinhaDevolucao>& linhas, int idNatOp,
                     int idEstoque, qlonglong PisoPontos = 0);

  // The shares and totals, for the steps and the tests.
  static Currency Parcela(Currency q, Currency valor, Currency vendida);
  // The returned share of a tax base or value of the sold line, in cents.
  static Currency ParcelaImposto(const TLinhaDevolucao& linha, Currency valor);
  static Currency CreditoLinha(const TLinhaDevolucao& devolvida);
  static Currency Credito(const std::vector<TLinhaDevolucao>& devolvidas);
  static Currency ComissaoLinha(const TMovimentoVendido& vendido, const TLinhaDevolucao& devolvida);
  static Currency DebitoComissao(const TMovimentoVendido& vendido, const std::vector<TLinhaDevolucao>& devolvidas);

 private:
  std::int64_t GerarNotaDevolucao(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d, int idNatOp,
                                  int idEstoque);
  void GerarNotaReferenciada(const TMovimentoVendido& v, std::int64_t idNota);
  void EstornarComissao(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d);
  void GerarCredito(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d);
  void AtualizarQtdeDevolvida(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d);
  void ExigirVendaEmitida(const TMovimentoVendido& v);
  std::vector<int> PontosDevolvidos(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d);
  // Gives the points taken back.
  qlonglong RegistrarDevolucao(const TMovimentoVendido& v, const std::vector<TLinhaDevolucao>& d, std::int64_t nota);
  QSqlDatabase fConexao;
};
