/*
 * Builds an entry note out of an exit note: the remittance is cloned, what identifies it is reset,
 * and the dates, nature, CFOP and tax codes of the return are put in. SetRemessa and
 * IdNaturezaOperacao must be set before Gerar, and Clear undoes both. Gerar checks its conditions
 * in order and leaves at the first one that fails. The note being built is fRetorno itself, so a
 * late failure leaves it half filled, and the caller should use it only after a result without
 * HasError.
 */
#include "documents/uGerarMovimentacaoRetorno.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"
#include "documents/uSaidaMercadoria.h"
#include "registers/Blo/Impostos.h"

#include <QtSql/QSqlQuery>

#include <utility>

// fRetorno has to exist before the body runs, because Clear calls into it.
TGerarMovimentacaoRetorno::TGerarMovimentacaoRetorno(QSqlDatabase conector)
    : fConector(std::move(conector)), fRetorno(std::make_unique<TMovimentacao>()) {
  Clear();
}

void TGerarMovimentacaoRetorno::Clear() {
  IdNaturezaOperacao = -1;
  // The remittance belongs to the caller, so the pointer is dropped and nothing is freed.
  fRemessa = nullptr;
  fRetorno->Clear();
}

void TGerarMovimentacaoRetorno::SetRemessa(TMovimentacao* remessa) {
  if (!remessa) throw EParamError(QStringLiteral("Informe uma movimentação"));
  if (remessa->ModoMov != QLatin1String("S")) throw EParamError(QStringLiteral("Informe uma movimentação de saida"));
  // Only the pointer is kept: the remittance must stay alive until Gerar has cloned it.
  fRemessa = remessa;
}

TReturnBoolean TGerarMovimentacaoRetorno::Gerar() {
  TReturnBoolean r;
  // Starts as a failure, so each early return below, and the catch, need only supply the message.
  r.HasError = true;
  try {
    if (!fRemessa) {
      r.Mensage = QStringLiteral("Informe a nota de envio");
      return r;
    }
    if (IdNaturezaOperacao == -1) {
      r.Mensage = QStringLiteral("Informe a Natureza de Operação para o retorno.");
      return r;
    }
    QSqlQuery q(fConector);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT 1 FROM pessoas WHERE cpfCnpj = ? LIMIT 1"), {Empresa.CNPJ});
    if (!q.next()) {
      r.Mensage = QStringLiteral("Por favor cadastre sua empresa como cliente para usa-lá como remetente/destinatário");
      return r;
    }
    // For remittance number 123 this gives "REF NFE 123". The search compares the whole of infCpl,
    // so the text stored in the return further down has to be this same one.
    const QString referencia = QStringLiteral("REF NFE ") + QString::number(fRemessa->NumNf);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT idMovimentacao, numNF FROM movimentacao WHERE infCpl = ? "
                                           "ORDER BY idMovimentacao LIMIT 1"),
                         {referencia});
    if (q.next()) {
      r.Mensage = QStringLiteral("Já existe uma nota de retorno para a remessa informada\rID: ") + q.value(0).toString() +
                  QStringLiteral("\rNF: ") + q.value(1).toString();
      return r;
    }

    const QDateTime agora = Relogio ? Relogio() : QDateTime::currentDateTime();
    // From here on the copy is changed, not the remittance. The zeroed ids, number and key keep
    // the return from passing for the note it was copied from.
    fRetorno = fRemessa->Clone();
    TMovimentacao& m = *fRetorno;
    m.IdMovimentacao = 0;
    m.IdVenda = 0;
    m.DocProprio = QStringLiteral("S");
    m.NumCce = 0;
    m.TextoCce.clear();
    m.NumNf = 0;
    m.ChaveNfe.clear();
    // The emission is this reading of the clock, date and time; the goods
    // come in an hour later, on the same day and never before it (23:30 of
    // a month's last day is issued then and enters at 23:59:59, in that
    // month's books).
    const QDateTime emissao(agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    const QDateTime entrada = SaidaDaMercadoria(emissao, agora);
    m.DtEmissao = emissao.date();
    m.HrEmissao = emissao.time();
    m.DtMovimentacao = entrada.date();
    m.HrMovimentacao = entrada.time();
    m.IdNatOp = IdNaturezaOperacao;
    m.IdOperador = IdOperadorLogado.toInt();
    m.ModoMov = QStringLiteral("E");
    m.StMov = QStringLiteral("M");
    m.InfCpl = referencia;

    // With the recipient in the company's state the pattern is "1%", otherwise "2%"; the case of
    // the letters does not matter. The lowest code of the nature wins: of 1202 and 1411, 1202 is
    // taken.
    const QString digito = m.Uf.compare(Empresa.UF, Qt::CaseInsensitive) == 0 ? QStringLiteral("1") : QStringLiteral("2");
    ExecutarSQLPreparado(q, QStringLiteral("SELECT codCfop FROM cfops WHERE idNatOp = ? AND codCfop LIKE ? "
                                           "ORDER BY codCfop LIMIT 1"),
                         {IdNaturezaOperacao, digito + QLatin1Char('%')});
    if (!q.next()) {
      r.Mensage = QStringLiteral("A natureza de operação informada não possui um CFOP de retorno válido.");
      return r;
    }
    const QString cfop = q.value(0).toString();

    Blo::Impostos::TImpostosBlo impostos(fConector);
    const TReturnCustom<Dto::Impostos::TImpostosDto> padrao = impostos.SelectByCfop(cfop);
    // Takes ownership of the record returned, so that it is freed on every way out.
    std::unique_ptr<Dto::Impostos::TImpostosDto> dono(padrao.Value);
    if (!padrao.HasError && dono) {
      // Only the CFOP and the four tax situation codes are replaced; quantities, values and rates
      // stay as cloned from the remittance.
      for (const auto& linha : m.Itens) {
        TItemMovimentacaoDto& item = *linha;
        item.CodCfop = dono->CodCfop.Value();
        item.CstIcms = dono->CstICMS.Value();
        item.CstPis = dono->CstPIS.Value();
        item.CstCofins = dono->CstCOFINS.Value();
        item.CstIpi = dono->CstIPI.Value();
      }
    } else if (!padrao.Mensage.contains(QLatin1String("diverge de um"))) {
      Mensagem(padrao.Mensage, QStringLiteral("Impostos por CFOP"), MB::OK | MB::ICONINFORMATION);
      // The dialog has already told the user the reason, so the message goes back empty while
      // HasError stays true.
      r.Mensage.clear();
      return r;
    }
    r.HasError = false;
    r.Value = true;
    return r;
  } catch (const std::exception& e) {
    r.Mensage = MensagemDe(e);
    return r;
  }
}
