#include "sat/VOZaVFPe.h"

#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

QString Texto(int v) { return QString::number(v); }
QString Texto(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
// Two decimals, "." as separator.
QString Decimal(Currency v) { return v.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')); }

// The request of a model through its writer, indentation off.
template <class TW, class TM>
QByteArray XMLDe(const TM& Modelo) {
  TW w(Modelo);
  w.Opcoes().IdentarXML = false;
  w.GerarXml();
  return TextoParaAnsi(w.Gerador.ArquivoFormatoXML);
}

// Whether the answer carries markup the readers look at ("retorno" or the
// "Integrador" envelope), compared in upper case.
bool TemRetornoOuIntegrador(const QString& XML) {
  const QString s = XML.toUpper();
  return s.contains(QLatin1String("RETORNO")) || s.contains(QLatin1String("INTEGRADOR"));
}

QString Campo(TLeitor& l, const QString& Tag) { return l.rCampo(tcStr, Tag).toString(); }
int CampoInt(TLeitor& l, const QString& Tag) { return int(l.rCampo(tcInt, Tag).toLongLong()); }

}  // namespace

// ---- Requests ----

void TEnviarPagamento::Clear() {
  Identificador = 0;
  IcmsBase = Currency();
  ValorTotalVenda = Currency();
  ChaveAcessoValidador.clear();
  ChaveRequisicao.clear();
  Estabelecimento.clear();
  SerialPOS.clear();
  CNPJ.clear();
}

QByteArray TEnviarPagamento::AsXMLString() const { return XMLDe<TEnviarPagamentoW>(*this); }

void TEnviarPagamento::SetAsXMLString(const QByteArray& AValue) {
  Clear();
  TLeitor l;
  l.Arquivo = AnsiParaTexto(AValue);
  l.Grupo = l.Arquivo;
  Identificador = TextoParaInteiroDef(Campo(l, QStringLiteral("identificador")), 0);
  ChaveAcessoValidador = Campo(l, QStringLiteral("chaveAcessoValidador"));
  ChaveRequisicao = Campo(l, QStringLiteral("chaveRequisicao"));
  Estabelecimento = Campo(l, QStringLiteral("Estabelecimento"));
  CNPJ = Campo(l, QStringLiteral("CNPJ"));
  SerialPOS = Campo(l, QStringLiteral("SerialPOS"));
  IcmsBase = Currency::FromDoubleHalfEven(l.rCampo(tcDe2, QStringLiteral("IcmsBase")).toDouble());
  ValorTotalVenda = Currency::FromDoubleHalfEven(l.rCampo(tcDe2, QStringLiteral("ValorTotalVenda")).toDouble());
}

QByteArray TVerificarStatusValidador::AsXMLString() const { return XMLDe<TVerificarStatusValidadorW>(*this); }

void TStatusPagamento::Clear() {
  Identificador = 0;
  ChaveAcessoValidador.clear();
  CodigoAutorizacao.clear();
  Bin.clear();
  DonoCartao.clear();
  DataExpiracao.clear();
  InstituicaoFinanceira.clear();
  Parcelas = 0;
  CodigoPagamento.clear();
  ValorPagamento = Currency();
  IDFila = 0;
  Tipo.clear();
  UltimosQuatroDigitos = 0;
}

QByteArray TStatusPagamento::AsXMLString() const { return XMLDe<TStatusPagamentoW>(*this); }

QByteArray TRespostaFiscal::AsXMLString() const { return XMLDe<TRespostaFiscalW>(*this); }

// ---- Writers ----

void TConstrutor::GerarConstructor(const QString& Nome, const QString& Valor) {
  fGerador.wGrupo(QStringLiteral("Construtor"));
  fGerador.wGrupo(QStringLiteral("Parametros"));
  TParametro(fGerador).GerarParametro(Nome, Valor);
  fGerador.wGrupo(QStringLiteral("/Parametros"));
  fGerador.wGrupo(QStringLiteral("/Construtor"));
}

bool TVFPeW::Gerar(int Identificador, const QString& Metodo, const QString& ChaveAcessoValidador,
                   const QList<TParametroVFPe>& Parametros) {
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ListaDeAlertas.clear();
  TMetodo metodo(Gerador);
  metodo.AdicionarParametros = false;
  metodo.GerarMetodo(Identificador, QStringLiteral("VFP-e"), Metodo);
  TConstrutor(Gerador).GerarConstructor(QStringLiteral("chaveAcessoValidador"), ChaveAcessoValidador);
  Gerador.wGrupo(QStringLiteral("Parametros"));
  TParametro parametro(Gerador);
  for (const TParametroVFPe& p : Parametros) parametro.GerarParametro(p.Nome, p.Valor, true);
  Gerador.wGrupo(QStringLiteral("/Parametros"));
  metodo.FinalizarMetodo();
  return Gerador.ListaDeAlertas.isEmpty();
}

QList<TParametroVFPe> TEnviarPagamento::Parametros() const {
  const TEnviarPagamento& m = *this;
  const bool comVirgula = !m.ChaveValorComVirgula.isEmpty() && m.ChaveAcessoValidador == m.ChaveValorComVirgula;
  const QString total =
      comVirgula ? FloatParaTexto(m.ValorTotalVenda.ToDouble(), QLatin1Char(',')) : Decimal(m.ValorTotalVenda);
  return {{QStringLiteral("ChaveRequisicao"), m.ChaveRequisicao},
          {QStringLiteral("Estabelecimento"), m.Estabelecimento},
          {QStringLiteral("SerialPos"), m.SerialPOS},
          {QStringLiteral("Cnpj"), m.CNPJ},
          {QStringLiteral("IcmsBase"), Decimal(m.IcmsBase)},
          {QStringLiteral("ValorTotalVenda"), total},
          {QStringLiteral("HabilitarMultiplosPagamentos"), Texto(m.HabilitarMultiplosPagamentos)},
          {QStringLiteral("HabilitarControleAntiFraude"), Texto(m.HabilitarControleAntiFraude)},
          {QStringLiteral("CodigoMoeda"), m.CodigoMoeda},
          {QStringLiteral("EmitirCupomNFCE"), Texto(m.EmitirCupomNFCE)},
          {QStringLiteral("OrigemPagamento"), m.OrigemPagamento}};
}

QList<TParametroVFPe> TVerificarStatusValidador::Parametros() const {
  return {{QStringLiteral("idFila"), Texto(IDFila)}, {QStringLiteral("cnpj"), CNPJ}};
}

QList<TParametroVFPe> TStatusPagamento::Parametros() const {
  const TStatusPagamento& m = *this;
  return {{QStringLiteral("CodigoAutorizacao"), m.CodigoAutorizacao},
          {QStringLiteral("Bin"), m.Bin},
          {QStringLiteral("DonoCartao"), m.DonoCartao},
          {QStringLiteral("DataExpiracao"), m.DataExpiracao},
          {QStringLiteral("InstituicaoFinanceira"), m.InstituicaoFinanceira},
          {QStringLiteral("Parcelas"), Texto(m.Parcelas)},
          {QStringLiteral("CodigoPagamento"), m.CodigoPagamento},
          {QStringLiteral("ValorPagamento"), Decimal(m.ValorPagamento)},
          {QStringLiteral("idFila"), Texto(m.IDFila)},
          {QStringLiteral("Tipo"), m.Tipo},
          {QStringLiteral("UltimosQuatroDigitos"), Texto(m.UltimosQuatroDigitos)}};
}

QList<TParametroVFPe> TRespostaFiscal::Parametros() const {
  const TRespostaFiscal& m = *this;
  return {{QStringLiteral("idFila"), Texto(m.IDFila)},
          {QStringLiteral("ChaveAcesso"), m.ChaveAcesso},
          {QStringLiteral("Nsu"), m.Nsu},
          {QStringLiteral("NumerodeAprovacao"), m.NumerodeAprovacao},
          {QStringLiteral("Bandeira"), m.Bandeira},
          {QStringLiteral("Adquirente"), m.Adquirente},
          {QStringLiteral("CNPJ"), m.CNPJ},
          {QStringLiteral("ImpressaoFiscal"), m.ImpressaoFiscal},
          {QStringLiteral("NumeroDocumento"), m.NumeroDocumento}};
}

// ---- Answers ----

void TRespostaPagamento::SetXML(const QString& AValue) {
  fXML = AValue;
  IntegradorResposta.LerResposta(AValue);
  TLeitor l;
  l.Arquivo = AValue;
  l.Grupo = AValue;
  IDPagamento = CampoInt(l, QStringLiteral("IDPagamento"));
  Mensagem = Campo(l, QStringLiteral("Mensagem"));
  StatusPagamento = Campo(l, QStringLiteral("StatusPagamento"));
  Retorno = Campo(l, QStringLiteral("retorno"));
}

void TRespostaVerificarStatusValidador::SetXML(const QString& AValue) {
  fXML = AValue;
  IntegradorResposta.LerResposta(AValue);
  TLeitor l;
  l.Arquivo = AValue;
  l.Grupo = AValue;
  CodigoAutorizacao = Campo(l, QStringLiteral("CodigoAutorizacao"));
  Bin = Campo(l, QStringLiteral("Bin"));
  DonoCartao = Campo(l, QStringLiteral("DonoCartao"));
  DataExpiracao = Campo(l, QStringLiteral("DataExpiracao"));
  InstituicaoFinanceira = Campo(l, QStringLiteral("InstituicaoFinanceira"));
  Parcelas = CampoInt(l, QStringLiteral("Parcelas"));
  UltimosQuatroDigitos = CampoInt(l, QStringLiteral("UltimosQuatroDigitos"));
  CodigoPagamento = Campo(l, QStringLiteral("CodigoPagamento"));
  ValorPagamento = Currency::FromDoubleHalfEven(l.rCampo(tcDe2, QStringLiteral("ValorPagamento")).toDouble());
  IDFila = CampoInt(l, QStringLiteral("idFila"));
  Tipo = Campo(l, QStringLiteral("Tipo"));
  Retorno = Campo(l, QStringLiteral("retorno"));
}

namespace {
// The answers that carry only "retorno": plain text without "retorno" or
// "Integrador" is kept whole in Destino, otherwise the envelope and
// "retorno" are read.
void LerRetorno(const QString& XML, TIntegradorResposta& Resposta, QString& Destino) {
  Resposta.Clear();
  Destino.clear();
  if (!TemRetornoOuIntegrador(XML)) {
    Destino = XML;
    return;
  }
  Resposta.LerResposta(XML);
  TLeitor l;
  l.Arquivo = XML;
  l.Grupo = XML;
  Destino = Campo(l, QStringLiteral("retorno"));
}
}  // namespace

void TRespostaStatusPagamento::SetXML(const QString& AValue) {
  fXML = AValue;
  LerRetorno(AValue, IntegradorResposta, Retorno);
}

void TRetornoRespostaFiscal::SetXML(const QString& AValue) {
  fXML = AValue;
  LerRetorno(AValue, IntegradorResposta, IdRespostaFiscal);
}

// ---- Operations ----

template <class TReq>
QString TVOZaIntegradorVFPe::Enviar(TReq& Requisicao, const QString& Metodo) {
  const int sessao = fIntegrador.GerarNumeroSessao();
  Requisicao.Identificador = sessao;
  const QString xml = AnsiParaTexto(Requisicao.AsXMLString());
  TReq semChave = Requisicao;
  semChave.ChaveAcessoValidador.clear();
  fIntegrador.DoLog(Metodo + QStringLiteral("( ") + AnsiParaTexto(semChave.AsXMLString()) + QStringLiteral(" )"));
  fIntegrador.EnviarComando(sessao, Metodo, xml);
  return fIntegrador.UltimaResposta();
}

std::unique_ptr<TRespostaPagamento> TVOZaIntegradorVFPe::EnviarPagamento(TEnviarPagamento& Pagamento) {
  auto r = std::make_unique<TRespostaPagamento>();
  r->SetXML(Enviar(Pagamento, QStringLiteral("EnviarPagamento")));
  return r;
}

std::unique_ptr<TRespostaStatusPagamento> TVOZaIntegradorVFPe::EnviarStatusPagamento(
    TStatusPagamento& StatusPagamento) {
  auto r = std::make_unique<TRespostaStatusPagamento>();
  r->SetXML(Enviar(StatusPagamento, QStringLiteral("EnviarStatusPagamento")));
  return r;
}

std::unique_ptr<TRespostaVerificarStatusValidador> TVOZaIntegradorVFPe::VerificarStatusValidador(
    TVerificarStatusValidador& AVerificarStatusValidador) {
  auto r = std::make_unique<TRespostaVerificarStatusValidador>();
  r->SetXML(Enviar(AVerificarStatusValidador, QStringLiteral("VerificarStatusValidador")));
  return r;
}

std::unique_ptr<TRetornoRespostaFiscal> TVOZaIntegradorVFPe::RespostaFiscal(TRespostaFiscal& ARespostaFiscal) {
  auto r = std::make_unique<TRetornoRespostaFiscal>();
  r->SetXML(Enviar(ARespostaFiscal, QStringLiteral("RespostaFiscal")));
  return r;
}
