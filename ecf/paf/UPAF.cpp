/*
 * Prints sale coupons, readings, reductions and reports on the fiscal printer and keeps the
 * database in step with it. A sale passes through EmitirCupomVenda, which stores the printer's
 * counters in the movement and commits them before printing; a lost answer is settled later by
 * ConcluirCupom, which compares those counters with the current ones. ResolverCuponsPendentes runs
 * ahead of new coupons, reductions, X readings and management reports, since these move the
 * counters it judges by. The functions share one connection, set through DefinirConexao before any
 * query, and the globals ECFAtual, InfoECFAtual and ArqAuxAtual, which can be null.
 */
#include "ecf/paf/UPAF.h"

#include "core/UFuncoesBanco.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UGetSerial.h"
#include "core/UQuery.h"
#include "ecf/UInfoECF.h"
#include "ecf/UInterfaceECF.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/URegistrosPAF.h"
#include "ecf/paf/UTabIndiceTecnico.h"
#include "finance/accounts/UFinanceiro.h"
#include "fiscalfiles/UEFD.h"
#include "fiscalfiles/USINTEGRA.h"
#include "sale/controller/uBloVendas.h"
#include "sale/controller/uVenda.h"
#include "sale/controller/uVendaServicos.h"
#include "sale/records/uDtoFormaPgto.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"
#include "shell/UConfig.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QThread>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cstdlib>

// Null until the auxiliary file is loaded. Printing and closing go on without it, leaving out the
// grand total update and the footer values, while RegistrosPAF refuses to run.
std::unique_ptr<TArqAux> ArqAuxAtual;

namespace {

const QString kTituloPAF = QStringLiteral("PAF-ECF");
// Columns of a footer line: shorter lines are padded to this width and the configured message is
// cut into pieces of it.
constexpr int kLarguraRodape = 48;

// A static inside the function is built at the first call, so it does not depend on the
// initialisation order of other globals. It holds an invalid connection until DefinirConexao
// replaces it.
QSqlDatabase& ConexaoPAF() {
  static QSqlDatabase c;
  return c;
}

// The end of a fiscal day: its date plus 0.99999 of a day.
QDateTime FimDoDiaFiscal(const QDate& dia) { return QDateTime(dia, QTime(23, 59, 59, 136)); }

QString TextoDataHoraRegional(const QDateTime& dh) {
  // The zero date-time of the program when none was ever set.
  const QDateTime d = dh.isValid() ? dh : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  return FormatarDataHoraMascara(d, QStringLiteral("dd/mm/yyyy hh:nn:ss"), FormatoRegional());
}

QString FixoDuasCasas(double v) { return FormatarNumeroMascara(v, QStringLiteral("0.00"), FormatoRegional()); }

// Throws with the driver's text when preparing or running fails, so a returned query has run. The
// names in the list carry their colon. The cursor stands before the first row, so callers need
// next(), and nothing is committed here.
QSqlQuery Executar(const QString& sql, const QList<QPair<QString, QVariant>>& parametros) {
  QSqlQuery q(TPAF::Conexao());
  if (!q.prepare(sql)) throw Exception(q.lastError().text());
  for (const auto& [nome, valor] : parametros) q.bindValue(nome, valor);
  if (!q.exec()) throw Exception(q.lastError().text());
  return q;
}

int Contar(const QString& sql, const QList<QPair<QString, QVariant>>& parametros) {
  QSqlQuery q = Executar(sql, parametros);
  return q.next() ? q.value(0).toInt() : 0;
}

// A currency text in the regional format (thousands ".", decimals ","); 0 when no number.
double ValorRegional(const QString& texto) {
  // The thousands separator goes first: "1.234,56" becomes "1234,56" and then "1234.56". In the
  // other order the new decimal point would be removed with the separators and the value would
  // read 123456.
  QString t = texto.trimmed();
  t.remove(FormatoRegional().SeparadorMilhar);
  t.replace(FormatoRegional().SeparadorDecimal, QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0.0;
}

// An amount as the server takes a DECIMAL: digits and a point.
QString DecimalSQL(Currency v) { return QString::number(v.ToDouble(), 'f', 2); }

void ErroPAF(const QString& texto, const QString& titulo = kTituloPAF) {
  Mensagem(texto, titulo, MB::OK | MB::ICONERROR);
}

// For callers that cannot go on without a printer. GetECF has already shown its message when this
// throws, so the user is told even where the exception is just logged or turned into a result.
TAbstractECF& ECFObrigatoria() {
  TAbstractECF* e = TPAF::GetECF();
  if (!e) throw Exception(QStringLiteral("ECF não configurada no sistema."));
  return *e;
}

// Builds the closing text of the coupon as padded lines ending in CR LF. Without the auxiliary
// file the MD-5 and LAUDO labels are still printed, with nothing after them.
QString Rodape(const QString& mensagem, int impressora, TPessoaDto* vendedor) {
  QStringList linhas;
  const auto linha = [&linhas](const QString& t) { linhas << t.leftJustified(kLarguraRodape, QLatin1Char(' ')); };
  linha(QStringLiteral("MD-5: ") + (ArqAuxAtual ? ArqAuxAtual->MD5ArqRequisitoXI : QString()));
  linha(QStringLiteral("LAUDO: ") + (ArqAuxAtual ? ArqAuxAtual->NumeroLaudo : QString()));
  // Cuts by position, not at words: a message of 100 characters gives pieces of 48, 48 and 4, the
  // last one padded to 48. An empty message adds no line.
  for (qsizetype i = 0; i < mensagem.size(); i += kLarguraRodape) linha(mensagem.mid(i, kLarguraRodape));
  // Till, operator and seller are added for printer settings 0 and 1; with another setting the
  // footer ends at the message.
  if (impressora == 0 || impressora == 1) {
    linha(QStringLiteral("Caixa: ") + QString::number(IdCaixaAtual));
    linha(QStringLiteral("Operador: ") + IdOperadorLogado + QLatin1Char(' ') + NomeOperadorLogado);
    if (vendedor && vendedor->Idpessoa() > 0)
      linha(QStringLiteral("Vendedor: ") + QString::number(vendedor->Idpessoa()) + QLatin1Char(' ') +
            vendedor->Razaosocial());
  }
  QString texto;
  for (const QString& l : linhas) texto += l + QStringLiteral("\r\n");
  return texto;
}

}  // namespace

QString DenominacaoDocNaoFiscal(TtipoRelatGerencial tipo) {
  // Indexed by the numeric value of the enum, so the order here must follow its declaration and a
  // new enum value needs its own entry at the same position.
  static const char* const nomes[] = {"CM", "RV", "CC", "CN", "NC", "RG"};
  return QString::fromLatin1(nomes[int(tipo)]);
}

void TPAF::DefinirConexao(QSqlDatabase conexao) { ConexaoPAF() = std::move(conexao); }
// Copies of a QSqlDatabase refer to the same underlying connection. A commit or rollback on a
// returned copy therefore covers everything pending on it, including writes made by other
// functions.
QSqlDatabase TPAF::Conexao() { return ConexaoPAF(); }

// Shows a dialog when there is no printer, so code that must handle that case quietly reads
// ECFAtual directly. The pointer stays owned by ECFAtual.
TAbstractECF* TPAF::GetECF() {
  if (!ECFAtual) {
    Mensagem(QStringLiteral("ECF não configurada no sistema."), QStringLiteral("ECF"), MB::OK | MB::ICONERROR);
    return nullptr;
  }
  return ECFAtual.get();
}

// ---------------------------------------------------------------------------
// The coupon

TReturnBoolean TPAF::EmitirCF(TVenda& Venda) { return ImprimirCupom(Venda, true); }

// Sends the whole coupon: opening, items, payments and footer. With CancelarAoFalhar false, an
// exception leaves the coupon as it stands in the printer, so that ConcluirCupom can record the
// cancellation in the database before ordering it.
TReturnBoolean TPAF::ImprimirCupom(TVenda& Venda, bool CancelarAoFalhar) {
  TReturnBoolean r;
  TAbstractECF* ecf = nullptr;
  try {
    ecf = &ECFObrigatoria();
    const QDateTime agoraECF(ecf->GetDataECF(), ecf->GetHoraECF());
    // DateProRZ is the last moment at which coupons may be issued under the current fiscal day,
    // compared with the printer's clock and not the computer's. With a limit at the end of day 10,
    // a sale at 00:05 of day 11 is refused until ReducaoZ moves the limit; a limit that was not
    // set refuses too.
    if (!ecf->DateProRZ.isValid() || ecf->DateProRZ < agoraECF) {
      r.Mensage = QStringLiteral("Por favor emita a Redução Z antes de continua.\rData da Ultima Redução Z Pendente: ") +
                  TextoDataHoraRegional(ecf->DateProRZ);
      return r;
    }
    // A coupon that is already open is continued instead of opening another. EmitirCupomVenda
    // cancels a stray one beforehand, so on that path the items go into a new coupon.
    if (!ecf->CupomFiscalAberto() && !ecf->AbreCupomFiscal()) {
      r.Mensage = QStringLiteral("O cupom fiscal não foi aberto.");
      return r;
    }
    TVendaDto& dados = *Venda.GetDados();
    QSqlQuery produto(Conexao());
    // Prepared once and run again for each item. A CFOP starting with 3 or 7 is a foreign
    // operation and takes the international rate in place of the national one, so 5102 uses
    // pNacional and 7102 uses pInternacional. The left joins keep a product that has no tax rows;
    // its missing values come back as NULL and are handled below.
    if (!produto.prepare(QStringLiteral(
            "SELECT p.codAliquota AS `Cod. Aliquota`, p.IAT,\n"
            "  CASE WHEN LEFT(a.codCfop, 1) IN ('3', '7')\n"
            "       THEN n.pInternacional + n.pEstadual + n.pMunicipal\n"
            "       ELSE n.pNacional + n.pEstadual + n.pMunicipal END AS `% IBPTax`\n"
            "FROM produtos p\n"
            "LEFT JOIN aliquotas a ON a.codAliquota = p.codAliquota\n"
            "LEFT JOIN ncm n ON n.codNCM = p.ncm\n"
            "WHERE p.idProduto = :idProduto")))
      throw Exception(produto.lastError().text());
    for (int i = 0; i < dados.Itens.Count(); ++i) {
      TItemVendaDto& item = *dados.Itens.GetObject(i);
      // Cancelled items and those of type "S" do not go on the coupon, and they are skipped before
      // the product query so that they cannot stop the sale.
      if (item.Cancelado == QLatin1String("S") || item.Tipo == QLatin1String("S")) continue;
      const QString prefixo = QStringLiteral("Produto ") + QString::number(item.IdProduto) + QStringLiteral(" - ") + item.Nome;
      produto.bindValue(QStringLiteral(":idProduto"), qlonglong(item.IdProduto));
      if (!produto.exec()) throw Exception(produto.lastError().text());
      // Stopping here leaves the coupon open in the printer with the items already sent. In the
      // flow of EmitirCupomVenda, ConcluirCupom finds it open and cancels it.
      if (!produto.next()) {
        r.Mensage = prefixo + QStringLiteral(" não encontrado.");
        return r;
      }
      const QString aliquota = produto.value(0).toString();
      if (aliquota.isEmpty()) {
        r.Mensage = prefixo + QStringLiteral(" sem aliquota cadastrada.");
        return r;
      }
      // The sale's own item is changed: after printing it holds the rate, IAT and tax percentage
      // that were used on the coupon.
      item.CodAliquota = aliquota;
      item.IAT = produto.value(1).toString();
      // NULL means that no tax row was found or that one of the added rates is empty. It counts as
      // zero, which leaves the tax text out of the description.
      item.PercentIBPTax =
          produto.value(2).isNull() ? Currency() : MoedaDoBanco(produto.value(2));
      QString descricao = item.Nome;
      if (item.PercentIBPTax > Currency()) {
        // The percentage is in units of 1/100: a total of 200.00 at 31.45 gives 62.90, and the
        // description gains " Impostos: 31,45% 62,90$".
        const double impostos = (item.GetTotal(true) * item.PercentIBPTax).ToDouble() / 100.0;
        descricao += QStringLiteral(" Impostos: ") + FixoDuasCasas(item.PercentIBPTax.ToDouble()) + QStringLiteral("% ") +
                     FixoDuasCasas(impostos) + QLatin1Char('$');
      }
      if (!ecf->LancaItem(QString::number(item.IdProduto), descricao, item.CodAliquota, item.Un, item.IAT, item.Qtde,
                          item.ValUn, item.GetVAcrescimoTotal(), item.GetVDescontoTotal())) {
        r.Mensage = QStringLiteral("Erro ao lançar item ") + QString::number(item.IdItem);
        return r;
      }
    }
    TConfigIni* config = TConfigIni::GetInstance();
    // Replaces whatever the sale had in Obs; the same text is then sent to the printer as the
    // closing message.
    dados.Obs = Rodape(config->ECF().Mensagem(), config->ECF().Impressora(), dados.Vendedor);

    TListaFormaPgto pagamentos;
    // The printer gets a separate list in which the change has been added back, so the payments
    // stored in the sale keep their values.
    MontarPagamentos(Venda.GetListaFormaPgto(), Venda.GetTroco(), pagamentos);
    TPessoaDto* cliente = dados.Cliente;
    r.Value = ecf->FinalizaCupom(Currency(), Currency(), pagamentos, cliente ? cliente->Razaosocial() : QString(),
                                 cliente ? cliente->GetEndereco() : QString(),
                                 cliente ? cliente->Cpfcnpj() : QString(), dados.Obs);
    // A refusal at this point carries no message, which is why EmitirCupomVenda has a text of its
    // own for an empty one.
    r.HasError = !r.Value;
    // The coupon may already be closed when this runs. If reading the grand total throws, the
    // result says failure although the coupon exists, so a failure from this method does not prove
    // that nothing was printed; EmitirCupomVenda asks the counters.
    if (ArqAuxAtual) ArqAuxAtual->SetGT(ecf->GetNumFabricacao(), ecf->GetGT().ToDouble());
  } catch (const std::exception& e) {
    // The pointer is still null when the failure was the missing printer. An error during the
    // cancellation is swallowed so that the message returned is the one of the original failure.
    if (ecf && CancelarAoFalhar) {
      try {
        if (ecf->CupomFiscalAberto()) ecf->CancelaCupomFiscal();
      } catch (const std::exception&) {
      }
    }
    r.HasError = true;
    r.Value = false;
    r.Mensage = QStringLiteral("Erro ao emitir CF.\r") + MensagemDe(e);
  }
  return r;
}

namespace {

const QString kCupomPendente = QStringLiteral(
    "A impressora fiscal não respondeu e não se sabe se o cupom foi emitido.\r"
    "A venda ficou pendente e será conferida com a impressora na próxima venda ou quando o programa for iniciado.");
// Written in motivoCancelamento before the cancellation goes to the printer.
const QString kCancelamentoEnviado = QStringLiteral("Cupom cancelado na impressora fiscal.");

}  // namespace

// Closes the movement with the printer's data and, when the coupon was not issued, also cancels
// the sale and its accounts. It does not commit: the caller commits or rolls back, so that
// movement, sale and money change together.
void TPAF::FinalizarMovimentacaoCupom(std::int64_t IdMovimentacao, bool Emitido) {
  TAbstractECF& ecf = ECFObrigatoria();
  // The counters are read before anything is written: a printer that stops
  // answering here leaves the movement as it was.
  QDate data = ecf.GetDataUltMovimento();
  QTime hora = ecf.GetHoraUltMovimento();
  // A printer that gives no date of its last movement: its clock.
  if (!data.isValid()) {
    const QDateTime agora = ecf.GetDataHoraECF();
    data = agora.isValid() ? agora.date() : QDate::currentDate();
    hora = agora.isValid() ? agora.time() : QTime::currentTime();
  }
  if (!hora.isValid()) hora = QTime(0, 0);
  const QString serie = ecf.GetNumFabricacao();
  const int coo = ecf.GetCOOAtual();
  const int ccf = ecf.GetCCF();
  std::unique_ptr<IMovimentacaoBlo> mov = CriarMovimentacaoBlo(Conexao());
  // Without the printer's identification loaded, the movement is closed with printer id 0.
  mov->Finalizar(IdMovimentacao, Emitido, data, hora, InfoECFAtual ? InfoECFAtual->ID : 0, serie, coo, ccf);
  if (!Emitido) {
    // A coupon the printer does not hold takes its sale with it: no sale is
    // left finished without its coupon and its money.
    TVendaBlo(Conexao()).Cancelar(IdMovimentacao);
    CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, IdMovimentacao, Conexao());
  }
}

// For a sale of which nothing reached the printer. It takes the computer's clock, an empty serial
// number and zero counters instead of asking the printer, so it also works when the printer does
// not answer. Unlike FinalizarMovimentacaoCupom, it commits by itself.
void TPAF::CancelarCupomNaoEnviado(std::int64_t IdMovimentacao) {
  std::unique_ptr<IMovimentacaoBlo> mov = CriarMovimentacaoBlo(Conexao());
  mov->Finalizar(IdMovimentacao, false, QDate::currentDate(), QTime::currentTime(), InfoECFAtual ? InfoECFAtual->ID : 0,
                 QString(), 0, 0);
  CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, IdMovimentacao, Conexao());
  if (!Conexao().commit()) throw Exception(Conexao().lastError().text());
}

bool TPAF::CupomEmitidoNaImpressora(TAbstractECF& ecf, int COOAntes, int CCFAntes) {
  // The fiscal coupon counter moves with fiscal coupons alone: a reading, a
  // reduction, a management report or a till receipt move the COO but never
  // the CCF.  A printer that gives no CCF is judged by its COO.
  const int coo = ecf.GetCOOAtual();
  const int ccf = ecf.GetCCF();
  // With COO 120 and CCF 45 before the sale, a printed coupon gives 121 and 46 and counts as
  // issued. An X reading gives 121 and 45 and does not.
  if (CCFAntes > 0 && ccf > 0) return ccf > CCFAntes && coo > COOAntes;
  // Here a move from COO 120 to 121 is enough, whatever document caused it. That is why other
  // documents must wait until pending coupons are settled.
  return coo > COOAntes;
}

// Returns an empty text when the way is free, or else the reason, headed by the document's name.
// It is more than a check: it settles the pending coupons, which can cancel sales and show a
// warning.
QString TPAF::PendenciaAntesDe(const QString& Documento) {
  QString motivo;
  if (ResolverCuponsPendentes(&motivo)) return {};
  return Documento + QStringLiteral(": nada foi enviado à impressora fiscal, porque o cupom de venda que ficou pendente "
                                    "ainda não pôde ser conferido com ela.\r") +
         motivo;
}

// The form for actions started by the user, with the reason shown in a dialog.
// ImprimeRelatorioGerencial uses PendenciaAntesDe directly because it reports by exception.
bool TPAF::PendentesResolvidos(const QString& Documento) {
  const QString pendencia = PendenciaAntesDe(Documento);
  if (pendencia.isEmpty()) return true;
  ErroPAF(pendencia, Documento);
  return false;
}

// Decides the fate of a coupon whose printing was not confirmed: still open means cancel it,
// closed means compare the counters with those from before the sale. CancelamentoEnviado tells
// that an earlier attempt had already ordered the cancellation.
TCupomVenda TPAF::ConcluirCupom(std::int64_t IdMovimentacao, int COOAntes, int CCFAntes, bool CancelamentoEnviado) {
  TCupomVenda r;
  try {
    TAbstractECF& ecf = ECFObrigatoria();
    if (ecf.CupomFiscalAberto()) {
      // The mark is committed before the printer gets the order. If the answer is lost or the
      // program stops in between, the next attempt reads the mark and does not take the counters
      // moved by the cancelled coupon for an issued sale.
      Executar(QStringLiteral("UPDATE movimentacao SET motivoCancelamento = :motivo WHERE idMovimentacao = :id"),
               {{QStringLiteral(":motivo"), kCancelamentoEnviado}, {QStringLiteral(":id"), qlonglong(IdMovimentacao)}});
      if (!Conexao().commit()) throw Exception(Conexao().lastError().text());
      ecf.CancelaCupomFiscal();
      // Thrown when the printer still holds the coupon: the movement becomes pending again, with
      // its mark already stored, and a later call repeats the cancellation.
      if (ecf.CupomFiscalAberto()) throw Exception(QStringLiteral("O cupom continua aberto na impressora."));
      CancelamentoEnviado = true;
    }
    // A cancellation that was ordered outweighs the counters; they are asked when no cancellation
    // took place.
    const bool fechado = !CancelamentoEnviado && CupomEmitidoNaImpressora(ecf, COOAntes, CCFAntes);
    FinalizarMovimentacaoCupom(IdMovimentacao, fechado);
    if (ArqAuxAtual) ArqAuxAtual->SetGT(ecf.GetNumFabricacao(), ecf.GetGT().ToDouble());
    r.Destino = fechado ? TDestinoCupom::Emitido : TDestinoCupom::Cancelado;
  } catch (const std::exception& e) {
    // Undoes the closing of the movement, but not the cancellation mark, which has its own commit
    // above.
    Conexao().rollback();
    r.Destino = TDestinoCupom::Pendente;
    r.Mensagem = kCupomPendente + QLatin1Char('\r') + MensagemDe(e);
    return r;
  }
  // The outcome was set before this commit. If the commit fails the books do not hold it, so it is
  // turned back into pending.
  if (!Conexao().commit()) {
    r.Destino = TDestinoCupom::Pendente;
    r.Mensagem = kCupomPendente + QLatin1Char('\r') + Conexao().lastError().text();
  }
  return r;
}

// Returns true when no coupon of this printer is left in doubt. On false, Mensagem receives the
// reason; it may be null when the caller does not need it.
bool TPAF::ResolverCuponsPendentes(QString* Mensagem) {
  TAbstractECF* ecf = ECFAtual.get();
  // With no printer configured there is nothing to compare with, so the pending movements are left
  // untouched and the caller is not held back.
  if (!ecf) return true;
  QString serie;
  try {
    // The serial number limits the search to coupons sent to this printer, because the counters of
    // another one say nothing about them. It is also the first contact, so a silent printer is
    // noticed before any movement is touched.
    serie = ecf->GetNumFabricacao();
  } catch (const std::exception& e) {
    if (Mensagem) *Mensagem = kCupomPendente + QLatin1Char('\r') + MensagemDe(e);
    return false;
  }
  struct TPendente {
    qlonglong Id;
    int COOAntes, CCFAntes;
    bool Cancelamento;
    QString Venda, Valor;
  };
  // The rows are copied out and the query ends with its block before ConcluirCupom starts writing
  // and committing on the same connection.
  QList<TPendente> pendentes;
  {
    // While a coupon is in doubt its movement holds the counters the printer
    // had before it was sent.
    QSqlQuery q = Executar(QStringLiteral("SELECT idMovimentacao, numNF, IFNULL(CCF, 0), motivoCancelamento = :motivo, "
                                          "IFNULL(idVenda, 0), CAST(totalLiquido AS CHAR) "
                                          "FROM movimentacao "
                                          "WHERE tpNota = 'CF' AND stMov = 'M' AND numFabricacao = :serie "
                                          "AND numNF IS NOT NULL ORDER BY idMovimentacao"),
                           {{QStringLiteral(":motivo"), kCancelamentoEnviado}, {QStringLiteral(":serie"), serie}});
    while (q.next()) {
      // A movement without a sale gives 0 here and is named by its own number in the warning.
      const qlonglong venda = q.value(4).toLongLong();
      // The comparison with the cancellation mark gives 1, 0 or NULL. A movement without a reason
      // gives NULL, which reads as 0 and so as no cancellation ordered.
      pendentes.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt() == 1,
                        venda > 0 ? QStringLiteral("A venda %1").arg(venda)
                                  : QStringLiteral("A movimentação %1").arg(q.value(0).toLongLong()),
                        MoedaDoBanco(q.value(5)).ToString(2, QLatin1Char('.'))});
    }
  }
  // Each sale settled as never printed is told by its number and amount:
  // the cashier was last told it was pending, and its money is no longer
  // the till's.
  QStringList canceladas;
  // Called at both exits, so that sales cancelled in this run are announced even when a later one
  // stops the loop.
  const auto avisar = [&canceladas] {
    if (canceladas.isEmpty()) return;
    ::Mensagem(canceladas.join(QLatin1Char('\r')), kTituloPAF, MB::OK | MB::ICONWARNING);
  };
  for (const TPendente& p : pendentes) {
    // Each settled movement is committed on its own, oldest first. Stopping at one that stays
    // pending does not undo those before it.
    const TCupomVenda c = ConcluirCupom(p.Id, p.COOAntes, p.CCFAntes, p.Cancelamento);
    if (c.Destino == TDestinoCupom::Pendente) {
      avisar();
      if (Mensagem) *Mensagem = c.Mensagem;
      return false;
    }
    if (c.Destino == TDestinoCupom::Cancelado)
      canceladas << p.Venda + QStringLiteral(", de R$ ") + p.Valor +
                        QStringLiteral(", que ficou pendente, foi cancelada: a impressora fiscal não emitiu o seu cupom. "
                                       "O valor dela não está no caixa; se o cliente pagou, devolva o valor ou faça a "
                                       "venda de novo.");
  }
  avisar();
  return true;
}

// Issues the coupon of a movement already recorded. The steps must keep this order: settle older
// coupons, read the counters, commit them, print, close the movement. The caller learns from
// Destino whether the sale stands, was cancelled or is waiting.
TCupomVenda TPAF::EmitirCupomVenda(TVenda& Venda) {
  TCupomVenda r;
  const std::int64_t idMov = Venda.GetIdMovimentacao();
  TAbstractECF* ecf = ECFAtual.get();
  if (!ecf) {
    CancelarCupomNaoEnviado(idMov);
    r.Mensagem = QStringLiteral("ECF não configurada no sistema.");
    return r;
  }
  QString pendencia;
  int cooAntes = 0, ccfAntes = 0;
  QString serie;
  // Older coupons come first because they are judged by the current counters. If this sale were
  // printed before that, the counters would have moved and an older coupon that was never printed
  // would pass for issued.
  bool livre = ResolverCuponsPendentes(&pendencia);
  if (livre) {
    try {
      // A coupon left open by something else than this program's sales.
      if (ecf->CupomFiscalAberto()) ecf->CancelaCupomFiscal();
      // Read after the stray coupon is cancelled, so that its effect on the counters is not
      // mistaken for this sale.
      cooAntes = ecf->GetCOOAtual();
      ccfAntes = ecf->GetCCF();
      serie = ecf->GetNumFabricacao();
    } catch (const std::exception& e) {
      livre = false;
      pendencia = QStringLiteral("A impressora fiscal não respondeu.\r") + MensagemDe(e);
    }
  }
  if (!livre) {
    // Nothing of this sale went to the printer: it is cancelled in the books.
    CancelarCupomNaoEnviado(idMov);
    r.Mensagem = QStringLiteral("O cupom fiscal não foi emitido.\r") + pendencia;
    return r;
  }
  // Leaves in the movement what is needed to judge it later: the printer and its counters before
  // the coupon. A filled numNF is also one of the conditions by which ResolverCuponsPendentes
  // finds the movement.
  Executar(QStringLiteral("UPDATE movimentacao SET numFabricacao = :serie, idEcf = :ecf, numNF = :coo, CCF = :ccf "
                          "WHERE idMovimentacao = :id"),
           {{QStringLiteral(":serie"), serie},
            {QStringLiteral(":ecf"), InfoECFAtual ? QVariant(qlonglong(InfoECFAtual->ID)) : QVariant()},
            {QStringLiteral(":coo"), cooAntes},
            {QStringLiteral(":ccf"), ccfAntes},
            {QStringLiteral(":id"), qlonglong(idMov)}});
  // Must be committed before printing. If the program stops during the coupon, this row is the
  // trace from which the next start can tell whether it was issued. The commit also covers earlier
  // writes still open on the connection.
  if (!Conexao().commit()) throw Exception(Conexao().lastError().text());
  const TReturnBoolean impresso = ImprimirCupom(Venda, false);
  if (!impresso.HasError && impresso.Value) {
    try {
      FinalizarMovimentacaoCupom(idMov, true);
      if (!Conexao().commit()) throw Exception(Conexao().lastError().text());
      r.Destino = TDestinoCupom::Emitido;
      return r;
    } catch (const std::exception& e) {
      // The coupon is printed but the books could not be closed. The rollback keeps the counters
      // committed before printing, so the next check sees that they moved and concludes the sale
      // as issued.
      Conexao().rollback();
      r.Destino = TDestinoCupom::Pendente;
      r.Mensagem = kCupomPendente + QLatin1Char('\r') + MensagemDe(e);
      return r;
    }
  }
  // The failure may be a refusal or a lost answer, and the printer's state tells them apart. The
  // last argument is false because no cancellation has been ordered for this sale yet.
  r = ConcluirCupom(idMov, cooAntes, ccfAntes, false);
  switch (r.Destino) {
    case TDestinoCupom::Emitido:
      r.Mensagem = QStringLiteral("A impressora fiscal emitiu o cupom, mas sua resposta não chegou inteira; a venda foi "
                                  "concluída com o cupom da impressora.");
      break;
    case TDestinoCupom::Cancelado:
      r.Mensagem = impresso.Mensage.isEmpty() ? QStringLiteral("O cupom fiscal não foi emitido.") : impresso.Mensage;
      break;
    case TDestinoCupom::Pendente: r.Mensagem = impresso.Mensage + QLatin1Char('\r') + r.Mensagem; break;
  }
  return r;
}

// Fills destino with copies of the payments that are not zero, then adds the change to one of
// them, so that the total covers what the customer handed over. A null source gives an empty list.
void TPAF::MontarPagamentos(const TListaFormaPgto* origem, Currency troco, TListaFormaPgto& destino) {
  if (origem)
    for (int i = 0; i < origem->Count(); ++i)
      if (origem->GetObject(i)->Valor != Currency()) destino.Add(origem->GetObject(i)->Clone());
  // Without change, or without a payment to carry it, the copied values go out as they are.
  if (troco <= Currency() || destino.Count() == 0) return;
  // The first payment larger than the change receives it, and the last one does if none is larger.
  // With payments of 10, 50 and 60 and a change of 20, the 50 becomes 70; with 10 and 15, the 15
  // becomes 35.
  TFormaPgtoDto* recebe = destino.GetObject(destino.Count() - 1);
  for (int i = 0; i < destino.Count(); ++i)
    if (destino.GetObject(i)->Valor > troco) {
      recebe = destino.GetObject(i);
      break;
    }
  recebe->Valor += troco;
}

// ---------------------------------------------------------------------------
// The fiscal day

void TPAF::ReducaoZ(bool ForcarReducao) {
  TAbstractECF& ecf = ECFObrigatoria();
  // A reduction moves the COO. On a printer that gives no CCF, a coupon still in doubt would
  // afterwards look issued, so it has to be settled first.
  if (!PendentesResolvidos(QStringLiteral("Redução Z"))) return;
  TConfigIni* config = TConfigIni::GetInstance();
  // Taken before the reduction goes out, so that the comparison describes the day about to be
  // closed.
  const QDate ultMovimento = ecf.GetDataUltMovimento();
  const bool mesmoDia = ultMovimento == ecf.GetDataECF();
  if (ForcarReducao || ecf.ReducaoZPendente()) {
    // A reduction the printer refuses (or that leaves its counter where it
    // was) closes no day: the day's limit and the X-reading flag stay.
    const int crzAntes = ecf.GetUltimaRZCRZ();
    if (!ecf.ReducaoZ() || ecf.GetUltimaRZCRZ() == crzAntes) {
      ErroPAF(QStringLiteral("A ECF não emitiu a Redução Z. O dia fiscal continua pendente de redução."),
              QStringLiteral("Redução Z"));
      return;
    }
    config->ECF().SetEmitidoLX(false);
    // A reduction of the printer's current day sets the limit at the end of that day, so sales of
    // the next day wait for another call. A late one opens today: with the last movement on day 9
    // and the reduction made on day 10, coupons are accepted until the end of day 10.
    ecf.DateProRZ = FimDoDiaFiscal(mesmoDia ? ecf.GetUltimaRZData() : QDate::currentDate());
  } else {
    // No reduction was due, so coupons are allowed until the end of today. If the last movement
    // was on another day, the X reading counts as not yet issued.
    ecf.DateProRZ = FimDoDiaFiscal(QDate::currentDate());
    if (ultMovimento != QDate::currentDate()) config->ECF().SetEmitidoLX(false);
  }
  // Runs even when no reduction was made just now, so one that was printed earlier but not stored
  // is recorded at this point.
  const TReturnBoolean gravada = GravarReducaoZ();
  if (gravada.HasError) {
    ErroPAF(gravada.Mensage, QStringLiteral("Redução Z"));
  } else if (gravada.Value) {
    if (!InfoECFAtual) throw Exception(QStringLiteral("Identificação da ECF não carregada."));
    const QDate dia = ecf.GetUltimaRZData();
    RegistrosPAF(nullptr, *InfoECFAtual, dia, dia);
  }
}

void TPAF::LeituraX() {
  TAbstractECF& ecf = ECFObrigatoria();
  // An X reading also moves the COO, so coupons in doubt are compared with it beforehand.
  if (!PendentesResolvidos(QStringLiteral("Leitura X"))) return;
  ecf.LeituraX();
}

// Copies the printer's last reduction and its totals to the database in one commit. There are
// three outcomes: stored now (Value true), already there (no error, Value false), or refused with
// a message before anything is written. A database failure is thrown instead.
TReturnBoolean TPAF::GravarReducaoZ() {
  TReturnBoolean r;
  TAbstractECF& ecf = ECFObrigatoria();
  const QString serie = ecf.GetNumFabricacao();
  const QDate data = ecf.GetUltimaRZData();
  const QString numOrdUsu = ecf.GetNumOrdUsuario();
  const int cro = ecf.GetUltimaRZCRO();
  const int crz = ecf.GetUltimaRZCRZ();
  const int coo = ecf.GetUltimaRZCOO();
  const Currency gt = ecf.GetUltimaRZGT();
  // Serial number and movement date identify a reduction here, which makes repeated calls
  // harmless: the second one finds the row and leaves.
  if (Contar(QStringLiteral("SELECT COUNT(*) AS qtde\nFROM reducoes\nWHERE numFabricacao = :serie AND dtMovimento = :data"),
             {{QStringLiteral(":serie"), serie}, {QStringLiteral(":data"), data}}) > 0) {
    r.HasError = false;
    return r;
  }
  if (serie.size() != 20) {
    r.Mensage = QStringLiteral("O número de fabricação ") + serie + QStringLiteral(" não possui 20 caracteres.");
    return r;
  }
  if (!data.isValid()) {
    r.Mensage = QStringLiteral("A data do movimento está em branco.");
    return r;
  }
  if (crz < 1) {
    r.Mensage = QStringLiteral("CRZ inválido.");
    return r;
  }
  // The operation counter of the reduction and the restart counter must both be set.
  if (coo < 1 || cro < 1) {
    r.Mensage = QStringLiteral("CRO inválido.");
    return r;
  }
  QSqlDatabase c = Conexao();
  try {
    QSqlQuery reducao = Executar(
        QStringLiteral("INSERT INTO reducoes (idEcf, numFabricacao, dtMovimento, dtEmissao, hrEmissao, numOrdUsu, CRO, "
                       "CRZ, COO, GT, GTInicial, ISSQN)\n"
                       "VALUES (:idEcf, :serie, :dtMovimento, :dtEmissao, :hrEmissao, :numOrdUsu, :cro, :crz, :coo, "
                       ":gt, :gtInicial, :issqn)"),
        {{QStringLiteral(":idEcf"), qlonglong(InfoECFAtual ? InfoECFAtual->ID : 0)},
         {QStringLiteral(":serie"), serie},
         {QStringLiteral(":dtMovimento"), data},
         {QStringLiteral(":dtEmissao"), ecf.GetDataECF()},
         {QStringLiteral(":hrEmissao"), ecf.GetHoraECF()},
         {QStringLiteral(":numOrdUsu"), TextoParaInteiroDef(numOrdUsu, 0)},
         {QStringLiteral(":cro"), cro},
         {QStringLiteral(":crz"), crz},
         {QStringLiteral(":coo"), coo},
         {QStringLiteral(":gt"), DecimalSQL(gt)},
         {QStringLiteral(":gtInicial"), DecimalSQL(ecf.GetUltimaRZGTInicial())},
         {QStringLiteral(":issqn"), ecf.GetDescontoISS() ? QStringLiteral("S") : QStringLiteral("N")}});
    // The totals below refer to the reduction by this id, so its row has to be inserted first.
    const qlonglong idReducao = reducao.lastInsertId().toLongLong();
    TQuery aliquotas;
    aliquotas.SetConnection(c);
    aliquotas.SetSQL(QStringLiteral("SELECT *\nFROM aliquotas\nORDER BY ordem"));
    aliquotas.Open();
    const QStringList totalizadores = ecf.GetUltimaRZTotalizadores(&aliquotas);
    QSqlQuery t(c);
    if (!t.prepare(QStringLiteral("INSERT INTO totalizadores (idReducao, codTotalizador, valor) "
                                  "VALUES (:idReducao, :cod, :valor)")))
      throw Exception(t.lastError().text());
    for (const QString& linha : totalizadores) {
      const qsizetype abre = linha.indexOf(QLatin1Char('['));
      const qsizetype fecha = linha.indexOf(QLatin1Char(']'));
      t.bindValue(QStringLiteral(":idReducao"), idReducao);
      // A line such as "Total [T01] 1.234,56" gives the code T01 and the value 1234.56. Without a
      // complete pair of brackets the code stays empty.
      t.bindValue(QStringLiteral(":cod"), abre >= 0 && fecha > abre ? linha.mid(abre + 1, fecha - abre - 1) : QString());
      // The value is the text after the closing bracket. With no bracket fecha is -1, so the whole
      // line is tried, and text that is no number counts as 0.
      t.bindValue(QStringLiteral(":valor"), DecimalSQL(Currency::FromDoubleHalfEven(ValorRegional(linha.mid(fecha + 1)))));
      if (!t.exec()) throw Exception(t.lastError().text());
    }
    if (!c.commit()) throw Exception(c.lastError().text());
  } catch (...) {
    // Nothing of a reduction is kept half-written.
    c.rollback();
    throw;
  }
  r.HasError = false;
  r.Value = true;
  return r;
}

// Tells whether the till can work with the printer: connected and with a clock close to the
// computer's. With Abertura it also registers the printer and looks for missing reductions.
// Failures end in false, after a dialog or a log entry, and not in an exception.
bool TPAF::ChecaConexao(bool Abertura) {
  try {
    TAbstractECF& ecf = ECFObrigatoria();
    if (!ecf.Conectada()) {
      ErroPAF(QStringLiteral("A ECF NÃO esta conectada."));
      return false;
    }
    const QDateTime pc = QDateTime::currentDateTime();
    const QDateTime horaECF = ecf.GetDataHoraECF();
    // Whole minutes are compared, in either direction: 60 minutes and 59 seconds divides to 60 and
    // passes, while 61 minutes is refused.
    if (std::llabs(pc.secsTo(horaECF)) / 60 > 60) {
      const QString f = QStringLiteral("dd/mm/yyyy hh:nn");
      ErroPAF(QStringLiteral("A diferença entre a hora do PC e da ECF é superior a 60 minutos.\rPC:  ") +
              FormatarDataHoraMascara(pc, f, FormatoRegional()) + QStringLiteral("\rECF: ") +
              FormatarDataHoraMascara(horaECF, f, FormatoRegional()));
      return false;
    }
    if (Abertura) {
      RegistrarECF();
      const TReturnBoolean ausentes = VerificarReducoesAusentes();
      if (ausentes.HasError) {
        ErroPAF(ausentes.Mensage + QStringLiteral("\rContate o suporte técnico."));
        return false;
      }
    }
    return true;
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TPAF.ChecaConexao: ") + MensagemDe(e), true);
    return false;
  }
}

// Puts the printer and its grand total in the auxiliary file. Reading the file back after writing
// leaves the object in memory with what the file holds. With no file loaded there is nothing to
// register, and this counts as success.
bool TPAF::RegistrarECF() {
  TAbstractECF& ecf = ECFObrigatoria();
  if (!ArqAuxAtual) return true;
  const QString serie = ecf.GetNumFabricacao();
  ArqAuxAtual->AddECF(serie);
  ArqAuxAtual->SetGT(serie, ecf.GetGT().ToDouble());
  ArqAuxAtual->Gravar();
  ArqAuxAtual->Ler();
  return true;
}

// Looks for a hole in the numbering of the last ten stored reductions, newest first. With 105, 104
// and 102 the step from 104 to 102 is 2, so 103 is missing. Older holes are outside the range, and
// a printer with no reduction or just one passes.
TReturnBoolean TPAF::VerificarReducoesAusentes() {
  TReturnBoolean r;
  QSqlQuery q = Executar(QStringLiteral("SELECT\n  crz\n  ,dtMovimento\nFROM reducoes\nWHERE\n  numFabricacao = :serie\n"
                                        "ORDER BY crz DESC\nLIMIT 10"),
                         {{QStringLiteral(":serie"), ECFObrigatoria().GetNumFabricacao()}});
  int anterior = 0;
  while (q.next()) {
    const int crz = q.value(0).toInt();
    // The first row has no neighbour yet, which the zero in anterior marks. Equal numbers differ
    // by 0 and are not a hole.
    if (anterior > 0 && anterior - crz > 1) {
      r.Mensage = QStringLiteral("Redução Z ausente anterior ao movimento do dia ") +
                  q.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
      return r;
    }
    anterior = crz;
  }
  r.HasError = false;
  r.Value = true;
  return r;
}

bool TPAF::ChecaDiaFiscalAberto() {
  if (ECFObrigatoria().DiaFiscalFechado()) {
    ErroPAF(QStringLiteral("A ECF já foi encerrada."));
    return false;
  }
  return true;
}

// Searches by the COO of the reduction, whereas GravarReducaoZ searches by its date. Just one row
// counts as success: none means it was not stored, and more than one means it was stored twice.
TReturnBoolean TPAF::UltimaRZGravada() {
  TReturnBoolean r;
  TAbstractECF& ecf = ECFObrigatoria();
  const int qtde = Contar(QStringLiteral("SELECT COUNT(*) AS qtde\nFROM reducoes\nWHERE\n  numFabricacao = :serie\n"
                                         "  AND COO       = :coo"),
                          {{QStringLiteral(":serie"), ecf.GetNumFabricacao()},
                           {QStringLiteral(":coo"), ecf.GetUltimaRZCOO()}});
  if (qtde == 0) {
    r.Mensage = QStringLiteral("A última redução Z não foi gravada, o uso da ECF permanecessá bloqueado.\r"
                               "Por favor contate o suporte técnico");
  } else if (qtde == 1) {
    r.HasError = false;
    r.Value = true;
  } else {
    r.Mensage = QStringLiteral("A última redução Z está repetida.");
  }
  return r;
}

// ---------------------------------------------------------------------------
// Reports, documents and files

void TPAF::ImprimeRelatorioGerencial(const QStringList& texto, const QString& nome) {
  TAbstractECF& ecf = ECFObrigatoria();
  // A management report moves the COO, so the coupons in doubt come first. The reason is thrown
  // and not shown, leaving the dialog to the caller.
  if (const QString pendencia = PendenciaAntesDe(QStringLiteral("Relatório gerencial")); !pendencia.isEmpty())
    throw Exception(pendencia);
  try {
    ecf.RelatorioGerencial(nome, texto);
    // Must directly follow the printing: AddDocNaoFiscal reads the printer's current counters,
    // which belong to the report until another document is issued.
    AddDocNaoFiscal(trgRelatorioGerencial, QString(), ecf.GetCER(nome, QLatin1Char(';')), true);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TPAF.GerarIdentificacaoPaECF"), e));
  }
}

// Records the non-fiscal document just printed and returns the id of its row. With Commit false
// the row stays in the caller's transaction, to be kept or undone with its other writes.
std::int64_t TPAF::AddDocNaoFiscal(TtipoRelatGerencial tpRelatGerencial, const QString& idVenda, int CER, bool Commit) {
  try {
    TAbstractECF& ecf = ECFObrigatoria();
    // A null of integer type, stored as NULL when the document belongs to no sale. A text that is
    // not a whole number is refused and not stored as zero.
    QVariant venda{QMetaType(QMetaType::LongLong)};
    if (!idVenda.isEmpty()) {
      bool ok = false;
      const qlonglong v = idVenda.trimmed().toLongLong(&ok);
      if (!ok) throw Exception(QStringLiteral("'") + idVenda + QStringLiteral("' não é um valor inteiro válido"));
      venda = v;
    }
    // Counters that do not apply to the kind of document go in as NULL: GRG is filled for
    // management reports, CDC for credit or debit receipts, and CER when it is above zero.
    const QVariant nulo{QMetaType(QMetaType::Int)};
    QSqlQuery q = Executar(
        QStringLiteral("INSERT INTO docs_nao_fiscais (idEcf, numFabricacao, coo, gnf, grg, cdc, cer, denominacao, "
                       "dtEmissao, hrEmissao, idVenda)\n"
                       "VALUES (:idEcf, :serie, :coo, :gnf, :grg, :cdc, :cer, :denominacao, :dtEmissao, :hrEmissao, "
                       ":idVenda)"),
        {{QStringLiteral(":idEcf"), InfoECFAtual ? QVariant(qlonglong(InfoECFAtual->ID)) : QVariant()},
         {QStringLiteral(":serie"), InfoECFAtual ? InfoECFAtual->NumFabricacao : QString()},
         {QStringLiteral(":coo"), ecf.GetCOOAtual()},
         {QStringLiteral(":gnf"), ecf.GetGNF()},
         {QStringLiteral(":grg"), tpRelatGerencial == trgRelatorioGerencial ? QVariant(ecf.GetGRG()) : nulo},
         {QStringLiteral(":cdc"), tpRelatGerencial == trgComprovanteCreditoDebito ? QVariant(ecf.GetCDC()) : nulo},
         {QStringLiteral(":cer"), CER > 0 ? QVariant(CER) : nulo},
         {QStringLiteral(":denominacao"), DenominacaoDocNaoFiscal(tpRelatGerencial)},
         {QStringLiteral(":dtEmissao"), ecf.GetDataECF()},
         {QStringLiteral(":hrEmissao"), ecf.GetHoraECF()},
         {QStringLiteral(":idVenda"), venda}});
    const std::int64_t id = q.lastInsertId().toLongLong();
    if (Commit) {
      QSqlDatabase c = Conexao();
      if (!c.commit()) throw Exception(c.lastError().text());
    }
    return id;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TPAF.AddDocNaoFiscal"), e));
  }
}

// Turns a list of labels into a quoted SQL list of the codes in brackets: "Item [12]" and "Item
// [A'5]" give '12', 'A''5'. A label without brackets gives an empty pair of quotes, and a null
// list gives an empty text.
QString TPAF::CodigosRegistros(const QStringList* codigos) {
  if (!codigos) return {};
  QStringList r;
  for (const QString& item : *codigos) {
    const qsizetype abre = item.indexOf(QLatin1Char('['));
    const qsizetype fecha = item.indexOf(QLatin1Char(']'));
    const QString codigo = abre >= 0 && fecha > abre ? item.mid(abre + 1, fecha - abre - 1) : QString();
    r << QLatin1Char('\'') + QString(codigo).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
  }
  return r.join(QStringLiteral(", "));
}

// Writes the records file of a period, signs it and offers to open its folder. It needs both the
// printer, which signs, and the auxiliary file. ReducaoZ calls it with no codes and a single day.
void TPAF::RegistrosPAF(const QStringList* codigos, const TInfoECF& InfoECF, const QDate& DtInicio, const QDate& DtFim) {
  try {
    TAbstractECF& ecf = ECFObrigatoria();
    if (!ArqAuxAtual) throw Exception(QStringLiteral("Arquivo auxiliar do PAF-ECF não carregado."));
    TRegistrosPAF registros(Conexao(), *ArqAuxAtual);
    // The products reach the file's queries as numbers: a code that is no
    // number names no product.
    if (codigos)
      for (const QString& item : *codigos) {
        const qsizetype abre = item.indexOf(QLatin1Char('['));
        const qsizetype fecha = item.indexOf(QLatin1Char(']'));
        bool ok = false;
        const qint64 id = item.mid(abre + 1, fecha - abre - 1).trimmed().toLongLong(&ok);
        // The brackets are tested as well as the number: for an item "15" without them the cut
        // above takes the whole text, which would convert and add a product that was not given as
        // a code.
        if (abre >= 0 && fecha > abre && ok) registros.Codigos << id;
      }
    // Keeps the address of the caller's object, which must live until the file is saved; registros
    // is local, so it does not outlast the call.
    registros.InfoECF = &InfoECF;
    registros.DtInicio = DtInicio;
    registros.DtFim = DtFim;
    const QString caminho = registros.Salvar(ecf.CaminhoRelatorios);
    // Signed after Salvar has finished, since a signature covers the content the file has at that
    // moment.
    ecf.AssinaArquivo(caminho);
    MostrarLocalArquivo(caminho);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TPAF.GegistrosPAF"), e));
  }
}

void TPAF::GerarTabIndiceTecnico() {
  try {
    TAbstractECF& ecf = ECFObrigatoria();
    // The table is built from the printer's identification, so it is checked before a file is
    // started.
    if (!InfoECFAtual) throw Exception(QStringLiteral("Identificação da ECF não carregada."));
    TTabIndiceTecnico tabela(Conexao(), *InfoECFAtual);
    const QString caminho = tabela.Salvar(ecf.CaminhoRelatorios);
    ecf.AssinaArquivo(caminho);
    MostrarLocalArquivo(caminho);
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TPAF.GerarTabIndiceTecnico"), e));
  }
}

// Produces the EFD and SINTEGRA files of one period as a pair, both signed, and publishes them
// with one call once the two are ready.
void TPAF::GerarTabVendasPeriodo(const QDate& inicio, const QDate& fim) {
  TAbstractECF& ecf = ECFObrigatoria();
  QString pasta = ecf.CaminhoRelatorios;
  // File names are joined to the folder as plain text further down, so it must end in a separator.
  if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\')) pasta += u'/';
  QDir().mkpath(pasta);
  const QString laudo = ArqAuxAtual ? ArqAuxAtual->NumeroLaudo : QString();
  // The time is read at each call, so the two files get different stamps. The name joins prefix,
  // report number and time; without the auxiliary file the number is left out.
  const auto nome = [&](const char* prefixo) {
    return QLatin1String(prefixo) + laudo + u'_' +
           QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".txt");
  };
  // Both files are made and signed out of sight, then put in the folder
  // together: a failure or a kill on the way leaves neither.
  TPastaDeGravacao gravacao(pasta);
  const QString nomeEFD = nome("EFD_");
  {
    TEFD efd(Conexao());
    efd.GravarDadosECF = true;
    efd.GravarDadosLMC = true;
    efd.DataInicio = inicio;
    efd.DataFim = fim;
    const QString arquivo = efd.Salvar(gravacao.Caminho(nomeEFD));
    // A period with data errors gives only the error file: nothing is signed
    // and the SINTEGRA file is not made either.
    if (arquivo.isEmpty()) {
      // Just the name is kept, because the error file lies in the working folder and has to be
      // looked up and published from there.
      const QString erros = QFileInfo(efd.ArquivoErros()).fileName();
      if (!erros.isEmpty() && QFileInfo::exists(gravacao.Caminho(erros))) gravacao.Publicar({erros});
      throw Exception(QStringLiteral("O arquivo EFD do período tem erros e não foi gerado; veja os erros em:\r") +
                      pasta + erros);
    }
    ecf.AssinaArquivo(arquivo);
  }
  QThread::sleep(1);  // the second name carries a later time stamp
  const QString nomeSINTEGRA = nome("SINTEGRA_");
  TSINTEGRA sintegra(Conexao());
  sintegra.GravarDadosECF = true;
  sintegra.DataInicio = inicio;
  sintegra.DataFim = fim;
  ecf.AssinaArquivo(sintegra.Salvar(gravacao.Caminho(nomeSINTEGRA)));
  // Reached when both files were made and signed; an exception before this point skips it.
  gravacao.Publicar({nomeEFD, nomeSINTEGRA});
  MostrarLocalArquivo(pasta + nomeSINTEGRA);
}

// The file is already in place when the question is shown, so answering no loses nothing.
void TPAF::MostrarLocalArquivo(const QString& Arquivo) {
  if (Mensagem(QStringLiteral("Local do(s) arquivo(s):\r") + Arquivo + QStringLiteral("\r\rDeseja ir para o local do arquivo?"),
               QStringLiteral("Arquivo gerado com sucesso!"), MB::YESNO | MB::ICONINFORMATION) == IDYES)
    MostrarArquivoNoExplorer(Arquivo);
}
