// The VFP-e (payment validator) operations of TSat: each request goes
// through the integrator client (never through the SAT component), the
// answer is read from the client's last answer text, and the data of the
// last answer is kept in RespVPFE.
#include "sat/uSat.h"

#include "core/UString.h"
#include "sat/VOZaSAT.h"
#include "sat/VOZaVFPe.h"
#include "sat/uConfigVFPe.h"
#include "voza/base/Exception.h"

#include <utility>

namespace {

// The text as a whole number; the conversion error (ESat) otherwise.
int InteiroVFPe(const QString& Texto) {
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  if (!ok) throw ESat(QStringLiteral("'") + Texto + QStringLiteral("' não é um valor inteiro válido."));
  return v;
}

// The operation's prefix and the error's message, the result false.
bool Falha(const QString& Prefixo, const std::exception& e, QString& AMsgRetorno) {
  AMsgRetorno = Prefixo + QLatin1Char('\r') + MensagemDe(e);
  return false;
}

}  // namespace

bool TSat::EnviarPagamento(const QString& AChaveRequisicao, const QString& ASerialPOS,
                           const QString& ACodigoEstabelecimento, Currency AIcmsBase, Currency AValorTotalVenda,
                           QString& AMsgRetorno) {
  TCursorAmpulheta cursor;
  try {
    TEnviarPagamento req;
    req.ChaveAcessoValidador = fChaveAcessoValidador;
    req.ChaveValorComVirgula = ChaveValidadorValorComVirgula();
    req.ChaveRequisicao = AChaveRequisicao;
    req.Estabelecimento = ACodigoEstabelecimento;
    req.SerialPOS = ASerialPOS;
    req.CNPJ = VOZaSAT1->Config().emit_CNPJ;
    req.IcmsBase = AIcmsBase;
    req.ValorTotalVenda = AValorTotalVenda;
    req.HabilitarMultiplosPagamentos = true;
    req.HabilitarControleAntiFraude = false;
    req.CodigoMoeda = QStringLiteral("BRL");
    req.EmitirCupomNFCE = false;
    req.OrigemPagamento = QStringLiteral("Mesa 999");
    TVOZaIntegradorVFPe(*VOZaIntegrador1).EnviarPagamento(req);
    TRespostaPagamento resp;
    resp.SetXML(VOZaIntegrador1->UltimaResposta());
    AMsgRetorno = resp.Mensagem;
    RespVPFE->Clear();
    RespVPFE->IdPagamento = QString::number(resp.IDPagamento);
    RespVPFE->MensagemRetorno = AMsgRetorno;
    return resp.IntegradorResposta.Codigo == QLatin1String("AP");
  } catch (const Exception& e) {
    return Falha(QStringLiteral("Erro Enviar Pagamento."), e, AMsgRetorno);
  }
}

bool TSat::VerificarStatusValidador(const QString& AIdPagamento, QString& AMsgRetorno) {
  TCursorAmpulheta cursor;
  try {
    TVerificarStatusValidador req;
    req.ChaveAcessoValidador = fChaveAcessoValidador;
    req.IDFila = InteiroVFPe(AIdPagamento);
    req.CNPJ = VOZaSAT1->Config().emit_CNPJ;
    TVOZaIntegradorVFPe(*VOZaIntegrador1).VerificarStatusValidador(req);
    TRespostaVerificarStatusValidador resp;
    resp.SetXML(VOZaIntegrador1->UltimaResposta());
    AMsgRetorno = resp.CodigoAutorizacao;
    RespVPFE->Clear();
    RespVPFE->BinCartao = resp.Bin;
    RespVPFE->DonoCartao = resp.DonoCartao;
    RespVPFE->DataExpiracao = resp.DataExpiracao;
    RespVPFE->InstituicaoFinanceira = resp.InstituicaoFinanceira;
    RespVPFE->NumParcelas = resp.Parcelas;
    RespVPFE->UltimosQuatroDigitos =
        PreencherEsquerda(QString::number(resp.UltimosQuatroDigitos), QStringLiteral("0"), 4);
    RespVPFE->CodigoPagamento = resp.CodigoPagamento;
    RespVPFE->ValorPagamento = resp.ValorPagamento;
    RespVPFE->TipoPagamento = CodigoBandeira(resp.Tipo);
    RespVPFE->CodigoAutorizacao = resp.CodigoAutorizacao;
    RespVPFE->MensagemRetorno = AMsgRetorno;
    return resp.IntegradorResposta.Codigo == QLatin1String("AP") && !AMsgRetorno.contains(QLatin1String("queue item"));
  } catch (const Exception& e) {
    return Falha(QStringLiteral("Erro verificar status."), e, AMsgRetorno);
  }
}

bool TSat::EnviarStatusValidador(const QString& AIdPagamento, const QString& ACodigoAutorizacao, const QString& ABin,
                                 const QString& ADonoCartao, const QString& ADataExpiracao,
                                 const QString& AInstituicaoFinanceira, const QString& AParcelas,
                                 const QString& ACodigoPagamento, Currency AValorPagamento, const QString& ATipo,
                                 const QString& AUltimosQuatroDigitos, QString& AMsgRetorno) {
  TCursorAmpulheta cursor;
  try {
    TStatusPagamento req;
    req.ChaveAcessoValidador = fChaveAcessoValidador;
    req.CodigoAutorizacao = ACodigoAutorizacao;
    req.Bin = ABin;
    req.DonoCartao = ADonoCartao;
    req.DataExpiracao = ADataExpiracao;
    req.InstituicaoFinanceira = AInstituicaoFinanceira;
    req.Parcelas = InteiroVFPe(AParcelas);
    req.CodigoPagamento = ACodigoPagamento;
    req.ValorPagamento = AValorPagamento;
    req.IDFila = InteiroVFPe(AIdPagamento);
    req.Tipo = ATipo;
    req.UltimosQuatroDigitos = InteiroVFPe(AUltimosQuatroDigitos);
    TVOZaIntegradorVFPe(*VOZaIntegrador1).EnviarStatusPagamento(req);
    TRespostaStatusPagamento resp;
    resp.SetXML(VOZaIntegrador1->UltimaResposta());
    AMsgRetorno = resp.IntegradorResposta.Valor;
    RespVPFE->Clear();
    RespVPFE->IdPagamento = AIdPagamento;
    RespVPFE->BinCartao = ABin;
    RespVPFE->DonoCartao = ADonoCartao;
    RespVPFE->DataExpiracao = ADataExpiracao;
    RespVPFE->InstituicaoFinanceira = AInstituicaoFinanceira;
    RespVPFE->NumParcelas = req.Parcelas;
    RespVPFE->UltimosQuatroDigitos = AUltimosQuatroDigitos;
    RespVPFE->CodigoPagamento = ACodigoPagamento;
    RespVPFE->ValorPagamento = AValorPagamento;
    RespVPFE->TipoPagamento = ATipo;
    RespVPFE->CodigoAutorizacao = ACodigoAutorizacao;
    RespVPFE->MensagemRetorno = AMsgRetorno;
    return resp.IntegradorResposta.Codigo == QLatin1String("AP");
  } catch (const Exception& e) {
    return Falha(QStringLiteral("Erro enviar status."), e, AMsgRetorno);
  }
}

bool TSat::RespostaFiscal(const QString& AIdPagamento, const QString& AChaveAcesso, const QString& ANsu,
                          const QString& ANumerodeAprovacao, const QString& ABandeira, const QString& AAdquirente,
                          const QString& AImpressaoFiscal, const QString& ANumeroDocumento, QString& AMsgRetorno) {
  TCursorAmpulheta cursor;
  try {
    TRespostaFiscal req;
    req.ChaveAcessoValidador = fChaveAcessoValidador;
    req.IDFila = InteiroVFPe(AIdPagamento);
    req.ChaveAcesso = AChaveAcesso;
    req.Nsu = ANsu;
    req.NumerodeAprovacao = ANumerodeAprovacao;
    req.Bandeira = ABandeira;
    req.Adquirente = AAdquirente;
    req.NumeroDocumento = ANumeroDocumento;
    req.CNPJ = VOZaSAT1->Config().emit_CNPJ;
    req.ImpressaoFiscal = QStringLiteral("<![CDATA[") + AImpressaoFiscal + QStringLiteral("]]>");
    TVOZaIntegradorVFPe(*VOZaIntegrador1).RespostaFiscal(req);
    TRetornoRespostaFiscal resp;
    resp.SetXML(VOZaIntegrador1->UltimaResposta());
    AMsgRetorno = resp.IntegradorResposta.Valor;
    return resp.IntegradorResposta.Codigo == QLatin1String("AP");
  } catch (const Exception& e) {
    return Falha(QStringLiteral("Erro resposta fiscal."), e, AMsgRetorno);
  }
}

TRespVPFE& TSat::GetRespVPFE() { return *RespVPFE; }

QString TSat::CodigoBandeira(const QString& Tipo) {
  bool ok = false;
  const qlonglong n = Tipo.trimmed().toLongLong(&ok);
  if (ok) return n >= 1 && n <= 9 ? QString::number(n) : QStringLiteral("99");
  static const std::pair<const char*, const char*> marcas[] = {
      {"VISA", "1"},   {"MASTER", "2"},    {"MAESTRO", "2"}, {"AMERICAN", "3"}, {"SOROCRED", "4"},
      {"DINERS", "5"}, {"ELO", "6"},       {"HIPERCARD", "7"}, {"AURA", "8"},   {"CABAL", "9"}};
  const QString t = Tipo.toUpper();
  for (const auto& [marca, codigo] : marcas)
    if (t.contains(QLatin1String(marca))) return QString::fromLatin1(codigo);
  return QStringLiteral("99");
}
