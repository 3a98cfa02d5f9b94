// TPAF::ConciliarECF: the database made to agree with the printer's memory
// file of a period.  Every statement is prepared once and only its bound
// values change; each day (Z reduction) is committed after its coupons, and
// a failure rolls back the day it was working on.

#include "ecf/paf/UPAF.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "ecf/UInfoECF.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UTDM.h"
#include "sale/records/uCalculo.h"
#include "voza/base/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <QtCore/QHash>

#include <functional>
#include <optional>

namespace {

// One statement of the reconciliation, prepared once.
class TComandoConciliacao {
 public:
  // Preparing in the constructor means SQL that the server rejects throws before any row is
  // touched. High precision makes decimal columns arrive as text, so money is not passed through a
  // double while being read.
  TComandoConciliacao(QSqlDatabase c, const QString& sql) : q_(c) {
    q_.setForwardOnly(true);
    q_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q_.prepare(sql)) throw Exception(TextoDoErro(q_.lastError()));
  }
  // Values bind by position, so the list must follow the order of the question marks in the SQL.
  // The returned query is the member itself: its rows and lastInsertId have to be read before this
  // command runs again.
  QSqlQuery& Executar(const QVariantList& valores) {
    for (int i = 0; i < valores.size(); ++i) q_.bindValue(i, valores[i]);
    if (!q_.exec()) throw Exception(TextoDoErro(q_.lastError()));
    return q_;
  }
  // The first column of the first row, or an invalid value when there is none.
  QVariant Um(const QVariantList& valores) {
    QSqlQuery& q = Executar(valores);
    // An invalid QVariant means no row at all. A row whose column is NULL still gives a valid one,
    // so callers testing isValid are testing for the row, not for its content.
    return q.next() ? q.value(0) : QVariant();
  }

 private:
  QSqlQuery q_;
};

// Text with four decimals and a point whatever the locale, so 12.5 is bound as "12.5000" and the
// database converts it without binary rounding noise.
QString Dinheiro(Currency v) { return QString::number(v.ToDouble(), 'f', 4); }

// An indicator of "N" gives "E". With any other indicator the net total decides: 35.00 gives "C",
// zero gives "R".
QString SituacaoCupom(const TTdmE14& e14) {
  if (e14.IndicadorCancelamento == QLatin1String("N")) return QStringLiteral("E");
  return e14.ValorTotalLiquido > Currency() ? QStringLiteral("C") : QStringLiteral("R");
}

// The reconciliation runs without returning to the event loop, so pending events are dispatched by
// hand to let the progress window repaint.
void ProcessarMensagens() { QCoreApplication::processEvents(); }

// The reconciliation of one file: its statements and the working values of
// the coupon in hand.
class TConciliacao {
 public:
  // The statements are separate members, so running one leaves the pending result of another
  // alone. The info object is kept by reference and must outlive this one.
  TConciliacao(QSqlDatabase c, const TInfoECF& info)
      : c_(c),
        info_(info),
        gt_(c, QStringLiteral("SELECT\n    GT\nFROM reducoes\nWHERE numFabricacao = ?\n  AND CRZ = ?")),
        reducao_(c, QStringLiteral("SELECT\n     idReducao\nFROM reducoes\nWHERE numFabricacao = ?\n  AND dtMovimento = ?")),
        novaReducao_(c, QStringLiteral("INSERT INTO reducoes (idEcf, numFabricacao, dtMovimento, dtEmissao, hrEmissao, "
                                       "numOrdUsu, CRO, CRZ, COO, GT, GTInicial, ISSQN) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)")),
        contadores_(c, QStringLiteral("UPDATE reducoes SET COO = ?, CRZ = ?, CRO = ? WHERE idReducao = ?")),
        gtReducao_(c, QStringLiteral("UPDATE reducoes SET GT = ?, GTInicial = ? WHERE idReducao = ?")),
        totalizador_(c, QStringLiteral("SELECT\n     COUNT(*)\nFROM totalizadores\nWHERE idReducao = ?\n"
                                       "  AND codTotalizador = ?")),
        valorTotalizador_(c, QStringLiteral("UPDATE totalizadores SET valor = ? WHERE idReducao = ? AND codTotalizador = ?")),
        novoTotalizador_(c, QStringLiteral("INSERT INTO totalizadores (idReducao, codTotalizador, valor) VALUES (?, ?, ?)")),
        cupom_(c, QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE tpNota = 'CF' AND numFabricacao = ? "
                                 "AND numNF = ?")),
        corrigeCupom_(c, QStringLiteral("UPDATE movimentacao SET stMov = ?, totalBruto = ?, totalLiquido = ? "
                                        "WHERE idMovimentacao = ?")),
        novoCupom_(c, QStringLiteral("INSERT INTO movimentacao (idEcf, uuId, numFabricacao, CCF, stMov, tpNota, modoMov, "
                                     "dtMovimentacao, dtEmissao, hrEmissao, numNF, totalBruto, totalLiquido, idOperador) "
                                     "VALUES (?, UUID(), ?, ?, ?, 'CF', 'S', ?, ?, ?, ?, ?, ?, ?)")),
        item_(c, QStringLiteral("SELECT\n     idMovimentacaoItem\nFROM itens\nWHERE idMovimentacao = ?\n  AND idItem = ?")),
        corrigeItem_(c, QStringLiteral("UPDATE itens SET qtde = ?, valUn = ?, valAcrecimo = ?, valDesconto = ?, "
                                       "subTotal = ?, cancelado = ? WHERE idMovimentacaoItem = ?")),
        ajusteDesconto_(c, QStringLiteral("UPDATE itens SET valDesconto = valDesconto + ? WHERE idMovimentacaoItem = ?")),
        ajusteAcrescimo_(c, QStringLiteral("UPDATE itens SET valAcrecimo = valAcrecimo + ? WHERE idMovimentacaoItem = ?")),
        produto_(c, QStringLiteral("SELECT p.idProduto, p.codAliquota, p.cstICMS, p.pICMS,\n"
                                   "  COALESCE(a.codCfop, IF(LOCATE('F', IFNULL(p.codAliquota, '')) > 0, '5405', '5102')) "
                                   "AS codCfop\n"
                                   "FROM produtos p\n"
                                   "LEFT JOIN aliquotas a ON a.codAliquota = p.codAliquota\n"
                                   "WHERE CAST(p.idProduto AS CHAR) = ? OR p.codBarras = ?\n"
                                   "LIMIT 1")),
        novoItem_(c, QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, valUn, "
                                    "valAcrecimo, valDesconto, subTotal, codCfop, codAliquota, cstICMS, cancelado, pICMS, "
                                    "bcICMS, vICMS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {
    bool ok = false;
    idEstoque_ = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idEstoquePadraoVenda"), QStringLiteral("1"), c)
                     .toString()
                     .trimmed()
                     .toInt(&ok);
    // A failed toInt has already stored 0, so the default of 1 must be put back when the setting
    // is not a number.
    if (!ok) idEstoque_ = 1;
    idOperador_ = IdOperadorLogado.trimmed().toInt(&ok);
    if (!ok) idOperador_ = 0;
  }

  // Works in two passes: forwards over the days, one commit per day, then backwards over the grand
  // totals in one commit of their own. The second pass takes the last entry of LstE12 as the
  // latest day, so the list must run from oldest to newest.
  void Executar(const TTDM& tdm) {
    const QString serie = info_.NumFabricacao;
    if (tdm.LstE12.Count() == 0) return;
    // The grand total recorded for the file's last reduction anchors the backward pass. It is read
    // before the loop because the loop inserts reductions with GT 0 and rewrites CRZ, the column
    // this search uses.
    const QVariant gt = gt_.Um({serie, tdm.LstE12.GetObject(tdm.LstE12.Count() - 1)->CRZ});
    const Currency gtInicial = gt.isValid() ? MoedaDoBanco(gt) : Currency();
    for (int d = 0; d < tdm.LstE12.Count(); ++d) {
      const TTdmE12& z = *tdm.LstE12.GetObject(d);
      MostrarProgresso(QStringLiteral("Conciliação de Dados"),
                       QStringLiteral("Conciliando Dados do Dia: ") + z.DataMovimento.toString(QStringLiteral("dd/MM/yyyy")),
                       QString(), z.LstE14.Count());
      ProcessarMensagens();
      try {
        QVariant idReducao = reducao_.Um({serie, z.DataMovimento});
        if (!idReducao.isValid()) {
          InserirReducao(z);
          // The key is read again with the same search, so a new day and a known one go on through
          // the same code below.
          idReducao = reducao_.Um({serie, z.DataMovimento});
        }
        LiberarMemoria();
        contadores_.Executar({z.COO, z.CRZ, z.CRO, idReducao});
        // A reduction inserted just above already has its totalizers, so here they are found and
        // updated to the same values. For a known reduction this corrects the existing rows and
        // adds those that are missing.
        for (int t = 0; t < z.LstE13.Count(); ++t) {
          const TTdmE13& e13 = *z.LstE13.GetObject(t);
          if (totalizador_.Um({idReducao, e13.TotalizadorParcial}).toInt() > 0)
            valorTotalizador_.Executar({Dinheiro(e13.ValorAcumulado), idReducao, e13.TotalizadorParcial});
          else
            InserirTotalizador(idReducao, e13);
        }
        for (int k = 0; k < z.LstE14.Count(); ++k) {
          Cupom(*z.LstE14.GetObject(k), z);
          AvancarProgresso();
        }
        if (!c_.commit()) throw Exception(TextoDoErro(c_.lastError()));
      } catch (...) {
        // Only the day in hand is undone, since earlier days were committed in their own turn. The
        // exception goes on and ends the run, so later days are not attempted.
        c_.rollback();
        throw;
      }
    }
    // With the last reduction not recorded beforehand, or its total zero, there is nothing to
    // count back from, and reductions inserted in this run keep GT and GTInicial at 0.
    if (gtInicial <= Currency()) return;
    try {
      Currency acumulado = gtInicial;
      for (int d = tdm.LstE12.Count() - 1; d >= 0; --d) {
        const TTdmE12& z = *tdm.LstE12.GetObject(d);
        const QVariant idReducao = reducao_.Um({serie, z.DataMovimento});
        LiberarMemoria();
        // A day's closing total less its gross sales is its opening total, which is the closing
        // total of the day before. From 1000.00 with last sales of 200.00, the last day gets GT
        // 1000.00 and GTInicial 800.00; the day before, with 300.00, gets 800.00 and 500.00.
        const Currency gtDia = acumulado;
        acumulado -= z.VendaBrutaDiaria;
        // The subtraction comes before this test so that a day without a row still lowers the
        // total for the days before it.
        if (idReducao.isValid()) gtReducao_.Executar({Dinheiro(gtDia), Dinheiro(acumulado), idReducao});
      }
      if (!c_.commit()) throw Exception(TextoDoErro(c_.lastError()));
    } catch (...) {
      c_.rollback();
      throw;
    }
  }

 private:
  // The shares of one item of the coupon in hand.
  struct TParcela {
    Currency principal, desconto, acrescimo;
  };

  // Writes the reduction and its totalizers without looking for existing ones, so the caller must
  // first have found no row for the day. GT and GTInicial start at 0 and are filled by the
  // backward pass.
  void InserirReducao(const TTdmE12& z) {
    try {
      QSqlQuery& q = novaReducao_.Executar({qlonglong(info_.ID), info_.NumFabricacao, z.DataMovimento, z.DataEmissao,
                                            z.HoraEmissao, z.NumeroUsuario, z.CRO, z.CRZ, z.COO,
                                            z.IncidenciaDescontoISSQN});
      const QVariant id = q.lastInsertId();
      for (int t = 0; t < z.LstE13.Count(); ++t) InserirTotalizador(id, *z.LstE13.GetObject(t));
    } catch (const std::exception& e) {
      // Wrapping at each level builds a trail: a totalizer that fails here is reported under
      // InserirTotalizador, then InserirReducao, then the public operation.
      throw Exception(Exception::Rethrown(QStringLiteral("InserirReducao."), e));
    }
  }

  void InserirTotalizador(const QVariant& idReducao, const TTdmE13& e13) {
    try {
      novoTotalizador_.Executar({idReducao, e13.TotalizadorParcial, Dinheiro(e13.ValorAcumulado)});
    } catch (const std::exception& e) {
      throw Exception(Exception::Rethrown(QStringLiteral("InserirTotalizador."), e));
    }
  }

  // The coupon's subtotal discount (or, without one, its surcharge) as a
  // percentage of its gross total.
  void PrepararRateio(const TTdmE14& e14) {
    TCalcAcrescimoDesconto calc;
    // The gross total is rebuilt from the net one: 90.00 net with a 10.00 discount gives 100.00,
    // hence 10 percent. A coupon with no positive net total takes 1 as its principal, so the
    // percentage is not worked out on zero.
    calc.SetPrincipal(e14.ValorTotalLiquido > Currency()
                          ? e14.ValorTotalLiquido + e14.DescontoSobreSubtotal - e14.AcrescimoSobreSubtotal
                          : Currency::FromDoubleHalfEven(1));
    modoDesconto_ = e14.DescontoSobreSubtotal > Currency();
    if (modoDesconto_) {
      calc.SetValorDesconto(e14.DescontoSobreSubtotal);
      percentual_ = calc.PercentualDesconto();
      ajuste_ = e14.DescontoSobreSubtotal;
    } else {
      calc.SetValorAcrescimo(e14.AcrescimoSobreSubtotal);
      percentual_ = calc.PercentualAcrescimo();
      ajuste_ = e14.AcrescimoSobreSubtotal;
    }
    // From here on the running values belong to this coupon. Skipping this reset would carry the
    // previous coupon's accumulated share and largest item into the next.
    limite_ = ajuste_;
    acumulado_ = Currency();
    maiorPrincipal_ = Currency();
    maiorIndice_ = 0;
    valido_ = true;
  }

  // Takes the next item's share of the coupon adjustment and adds it to the running sum, so it
  // must be called once per item, in order, after PrepararRateio. The share is worked out on the
  // item net of its own discount and surcharge.
  TParcela Parcela(const TTdmE15& e15) {
    TCalcAcrescimoDesconto calc;
    TParcela p;
    calc.SetPrincipal(e15.ValorUnitario * e15.Quantidade - e15.DescontoSobreItem + e15.AcrescimoSobreItem);
    p.principal = calc.Principal();
    if (modoDesconto_)
      calc.SetPercentualDesconto(percentual_);
    else
      calc.SetPercentualAcrescimo(percentual_);
    // The test looks at what earlier items took, so the item that crosses the limit keeps its
    // share and the following ones get none. A discount of 0.03 over five items of 1.00 is 0.6
    // percent, rounded to 0.01 each: four items take 0.04 and the fifth nothing.
    if (acumulado_ > limite_) {
      valido_ = false;
    } else {
      const Currency parte = Currency::FromDoubleHalfEven(
          TCalculo::Arredondamento((modoDesconto_ ? calc.ValorDesconto() : calc.ValorAcrescimo()).ToDouble(), -2));
      acumulado_ += parte;
      (modoDesconto_ ? p.desconto : p.acrescimo) = parte;
    }
    return p;
  }

  void MaiorPrincipal(const TParcela& p, int k) {
    // The comparison is strict, so the first of several equal items stays the largest. Items
    // reached after the limit was passed are not considered.
    if (valido_ && p.principal > maiorPrincipal_) {
      maiorPrincipal_ = p.principal;
      maiorIndice_ = k;
    }
  }

  // What rounding left of the coupon's adjustment goes to its largest item.
  void Sobra(const TTdmE14& e14, const QVariant& idMov) {
    // The difference may have either sign. A discount of 10.00 over 33.33, 33.33 and 33.34 gives
    // 3.33 three times, and the missing 0.01 goes to the third item; where the shares overshot, as
    // 0.04 for 0.03, the largest item is given -0.01.
    if (ajuste_ == acumulado_ || e14.LstE15.Count() == 0) return;
    const QVariant idItem = item_.Um({idMov, e14.LstE15.GetObject(maiorIndice_)->NumeroItem});
    // The adjustment adds to the stored value, which does not pile up over repeated runs because
    // the item's discount and surcharge were written afresh just before.
    if (!idItem.isValid()) return;
    (modoDesconto_ ? ajusteDesconto_ : ajusteAcrescimo_).Executar({Dinheiro(ajuste_ - acumulado_), idItem});
  }

  // Finds the coupon by printer serial and COO, then corrects it or inserts it whole.
  // PrepararRateio comes before the choice because both ways call Parcela.
  void Cupom(const TTdmE14& e14, const TTdmE12& z) {
    const QVariant idMov = cupom_.Um({info_.NumFabricacao, e14.COO});
    PrepararRateio(e14);
    // A missing coupon is given the reduction's issue time less one second, which places it just
    // before the reduction: 22:10:00 gives 22:09:59.
    if (!idMov.isValid()) return InserirMovimentacao(e14, z.HoraEmissao.addSecs(-1));
    corrigeCupom_.Executar({SituacaoCupom(e14), Dinheiro(e14.ValorTotalLiquido), Dinheiro(e14.ValorTotalLiquido), idMov});
    for (int k = 0; k < e14.LstE15.Count(); ++k) {
      const TTdmE15& e15 = *e14.LstE15.GetObject(k);
      const TParcela p = Parcela(e15);
      const QVariant idItem = item_.Um({idMov, e15.NumeroItem});
      // A known item has its quantities, amounts and cancellation mark corrected, while its
      // product and tax columns stay as recorded. An item missing from the coupon is inserted with
      // its share.
      if (idItem.isValid()) {
        corrigeItem_.Executar({Dinheiro(e15.Quantidade), Dinheiro(e15.ValorUnitario),
                               Dinheiro(e15.AcrescimoSobreItem + p.acrescimo), Dinheiro(e15.DescontoSobreItem + p.desconto),
                               Dinheiro(e15.ValorUnitario * e15.Quantidade), e15.IndicadorCancelamento, idItem});
        MaiorPrincipal(p, k);
      } else {
        InserirItem(e15, idMov, p);
      }
    }
    Sobra(e14, idMov);
  }

  void InserirMovimentacao(const TTdmE14& e14, const QTime& hora) {
    try {
      QSqlQuery& q = novoCupom_.Executar({qlonglong(info_.ID), info_.NumFabricacao,
                                          e14.ContDocEmitEmitido, SituacaoCupom(e14), e14.DataInicioEmissao,
                                          e14.DataInicioEmissao, hora, e14.COO, Dinheiro(e14.ValorTotalLiquido),
                                          Dinheiro(e14.ValorTotalLiquido), idOperador_});
      // The new key is taken before the items are written, as they and the search in Sobra depend
      // on it.
      const QVariant idMov = q.lastInsertId();
      for (int k = 0; k < e14.LstE15.Count(); ++k) {
        const TParcela p = Parcela(*e14.LstE15.GetObject(k));
        InserirItem(*e14.LstE15.GetObject(k), idMov, p);
        MaiorPrincipal(p, k);
      }
      Sobra(e14, idMov);
    } catch (const std::exception& e) {
      throw Exception(Exception::Rethrown(QStringLiteral("InserirMovimentacao."), e));
    }
  }

  // A product by its code or bar code, read once per reconciliation.
  struct TProduto {
    QVariant id, aliquota, cst, pICMS, cfop;
  };
  // The code is compared as text with the product key, or with the bar code, so "0012" does not
  // match key 12. Without a CFOP in aliquotas the query gives 5405 when the tax code contains an
  // F, else 5102. The pointer leads into the cache, so use it before the next call, whose
  // insertion may move the entries.
  const TProduto* Produto(const QString& codigo) {
    auto it = produtos_.find(codigo);
    if (it == produtos_.end()) {
      QSqlQuery& q = produto_.Executar({codigo, codigo});
      std::optional<TProduto> p;
      if (q.next()) p = TProduto{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
      // A product not found is cached as an empty optional, so its later items cost no further
      // query, though each still shows the notice.
      it = produtos_.insert(codigo, p);
    }
    return it->has_value() ? &**it : nullptr;
  }

  void InserirItem(const TTdmE15& e15, const QVariant& idMov, const TParcela& p) {
    try {
      const TProduto* produto = Produto(e15.CodigoProdutoOuServico.trimmed());
      // An unknown product does not fail the day: the operator is told, this item is left out and
      // the coupon goes on.
      if (!produto) {
        Mensagem(QStringLiteral("Produto: ") + e15.CodigoProdutoOuServico + QStringLiteral(": ") + e15.Descricao +
                     QStringLiteral(" Não encontrado."),
                 QStringLiteral("Aviso"), MB::OK | MB::ICONINFORMATION);
        return;
      }
      const QVariant idProduto = produto->id, codAliquota = produto->aliquota, cst = produto->cst,
                     pICMS = produto->pICMS, cfop = produto->cfop;
      // The item total is rounded to cents before it serves as tax base: 0.333 at 10.99 is
      // 3.65967, stored as 3.66.
      const Currency subTotal = Currency::FromDoubleHalfEven(
          TCalculo::Arredondamento((e15.Quantidade * e15.ValorUnitario).ToDouble(), -2));
      bool ok = false;
      const int codigoCst = cst.toString().trimmed().toInt(&ok);
      static const QList<int> comICMS = {0, 10, 20, 51, 70, 90, 101, 102, 201, 202, 900};
      // Reading the code as a number lets "00" match 0 and "020" match 20. The ok test is needed
      // because empty text also converts to 0, which is in the list.
      const bool icms = ok && comICMS.contains(codigoCst);
      // A null string variant is bound as SQL NULL, so items outside the list have no rate, base
      // or tax rather than zeros. Within it, a subtotal of 50.00 at 18 percent stores a tax of
      // 9.000000.
      const QVariant nulo(QMetaType(QMetaType::QString));
      novoItem_.Executar({idMov, e15.NumeroItem, idEstoque_, idProduto, Dinheiro(e15.Quantidade),
                          Dinheiro(e15.ValorUnitario), Dinheiro(e15.AcrescimoSobreItem + p.acrescimo),
                          Dinheiro(e15.DescontoSobreItem + p.desconto), Dinheiro(subTotal), cfop, codAliquota, cst,
                          e15.IndicadorCancelamento, icms ? pICMS : nulo, icms ? QVariant(Dinheiro(subTotal)) : nulo,
                          icms ? QVariant(QString::number(subTotal.ToDouble() * pICMS.toDouble() / 100.0, 'f', 6)) : nulo});
    } catch (const std::exception& e) {
      throw Exception(Exception::Rethrown(QStringLiteral("InserirItem."), e));
    }
  }

  QSqlDatabase c_;
  const TInfoECF& info_;
  TComandoConciliacao gt_, reducao_, novaReducao_, contadores_, gtReducao_, totalizador_, valorTotalizador_,
      novoTotalizador_, cupom_, corrigeCupom_, novoCupom_, item_, corrigeItem_, ajusteDesconto_, ajusteAcrescimo_,
      produto_, novoItem_;
  QHash<QString, std::optional<TProduto>> produtos_;
  int idEstoque_ = 1;
  int idOperador_ = 0;
  // The coupon in hand.
  bool modoDesconto_ = true;
  Currency percentual_, ajuste_, limite_, acumulado_, maiorPrincipal_;
  int maiorIndice_ = 0;
  bool valido_ = true;
};

}  // namespace

// Each step feeds the next: the printer writes its memory file, TTDM loads it, and TConciliacao
// applies it to the database. The result is true or an exception, and the progress window is
// closed on both ways out.
bool TPAF::ConciliarECF(QDate Inicio, QDate Fim) {
  MostrarProgresso(QStringLiteral("Conciliação de Dados"), QStringLiteral("Carregando Dados da Impressora..."), QString(), 0);
  try {
    TAbstractECF* ecf = GetECF();
    if (!ecf) throw Exception(QStringLiteral("ECF não configurada no sistema."));
    if (!InfoECFAtual) throw Exception(QStringLiteral("Identificação da ECF não carregada."));
    const QDate ultima = ecf->GetUltimaRZData();
    // A day without its Z reduction is not yet closed, so the period stops at the last one: asked
    // up to the 30th with the last reduction on the 28th, it ends on the 28th. An invalid date
    // leaves the period as asked.
    if (ultima.isValid() && ultima < Fim) Fim = ultima;
    const QString arquivo = ecf->GerarTDM(Inicio, Fim);
    ProcessarMensagens();
    TTDM tdm(arquivo);
    ProcessarMensagens();
    TConciliacao(Conexao(), *InfoECFAtual).Executar(tdm);
  } catch (const std::exception& e) {
    FecharProgresso();
    throw Exception(Exception::Rethrown(QStringLiteral("TPAF.ConciliarECF"), e));
  }
  FecharProgresso();
  return true;
}
