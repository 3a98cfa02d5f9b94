// The state, clock, identification, counters and totals of Epson printers.
// The answers of 0906 (totals), 0907 (counters) and 080A (fiscal day) are
// kept until a document changes them.

#include "ecf/voza/drivers/epson/VURaDOREpson.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <cmath>

namespace {

double CentavosEpson(const QByteArray& Campo) {
  bool ok = false;
  const qlonglong v = Campo.trimmed().toLongLong(&ok);
  return ok ? double(v) / 100.0 : 0.0;
}

int PedacoEpson(const QByteArray& t, int Pos, int Tam) {
  bool ok = false;
  const int v = t.mid(Pos, Tam).toInt(&ok);
  if (!ok || t.mid(Pos, Tam).size() != Tam)
    throw EVOZaConversaoException(QStringLiteral("'%1' não é uma data ou hora válida").arg(QString::fromLatin1(t)));
  return v;
}

QDate DataEpson(const QByteArray& t) { return QDate(PedacoEpson(t, 4, 4), PedacoEpson(t, 2, 2), PedacoEpson(t, 0, 2)); }

QTime HoraEpson(const QByteArray& t) { return QTime(PedacoEpson(t, 0, 2), PedacoEpson(t, 2, 2), PedacoEpson(t, 4, 2)); }

bool BitEpson(int Palavra, int Bit) { return (Palavra >> Bit) & 1; }

}  // namespace

const TVURaDOREpsonResposta& TVURaDOREpson::Guardada(QByteArray& Campo, const char* Codigo) {
  if (Campo.isEmpty()) {
    Comando(Codigo);
    Enviar();
    Campo = fsEpsonResposta.Resposta();
  } else {
    fsEpsonResposta.SetResposta(Campo);
  }
  return fsEpsonResposta;
}

QString TVURaDOREpson::Campo0907(int n) { return QString::fromLatin1(Guardada(fsRet0907, "0907").Param(n)); }
QString TVURaDOREpson::Campo080A(int n) { return QString::fromLatin1(Guardada(fsRet080A, "080A").Param(n)); }
double TVURaDOREpson::Valor0906(int n) { return CentavosEpson(Guardada(fsRet0906, "0906").Param(n)); }

QDateTime TVURaDOREpson::DataHora() {
  Comando("0502");
  Enviar();
  return QDateTime(DataEpson(fsEpsonResposta.Param(1)), HoraEpson(fsEpsonResposta.Param(2)));
}

QDateTime TVURaDOREpson::DataMovimento() {
  const TVURaDOREpsonResposta& r = Guardada(fsRet080A, "080A");
  return QDateTime(DataEpson(r.Param(1)), HoraEpson(r.Param(2)));
}

QDateTime TVURaDOREpson::DataHoraUltimaReducaoZ() {
  const TVURaDOREpsonResposta& r = Guardada(fsRet080A, "080A");
  return QDateTime(DataEpson(r.Param(3)), HoraEpson(r.Param(4)));
}

void TVURaDOREpson::LeIdentificacao() {
  if (!fsNumLoja.isEmpty()) return;
  Comando("0507");
  Enviar();
  const TVURaDOREpsonResposta& r = fsEpsonResposta;
  fsCliche = r.Param(1).trimmed();
  fsCNPJ = QString::fromLatin1(r.Param(6)).trimmed();
  fsIE = QString::fromLatin1(r.Param(7)).trimmed();
  fsIM = QString::fromLatin1(r.Param(8)).trimmed();
  fsNumECF = QString::fromLatin1(r.Param(9));
  fsNumLoja = SomenteNumeros(QString::fromLatin1(r.Param(10)));
  fsUsuarioAtual = QString::fromLatin1(r.Param(12)).trimmed();
}

QString TVURaDOREpson::NumLoja() {
  LeIdentificacao();
  return fsNumLoja;
}
QString TVURaDOREpson::NumECF() {
  if (fsNumECF.isEmpty()) LeIdentificacao();
  return fsNumECF;
}
QString TVURaDOREpson::CNPJ() {
  if (fsCNPJ.isEmpty()) LeIdentificacao();
  return fsCNPJ;
}
QString TVURaDOREpson::IE() {
  if (fsIE.isEmpty()) LeIdentificacao();
  return fsIE;
}
QString TVURaDOREpson::IM() {
  if (fsIM.isEmpty()) LeIdentificacao();
  return fsIM;
}
QByteArray TVURaDOREpson::Cliche() {
  if (fsCliche.isEmpty()) LeIdentificacao();
  return fsCliche;
}
QString TVURaDOREpson::UsuarioAtual() {
  if (fsUsuarioAtual.isEmpty()) LeIdentificacao();
  return fsUsuarioAtual;
}

QString TVURaDOREpson::LeDado0402(int Indice) {
  Comando("0402");
  Enviar();
  const QList<QByteArray>& p = fsEpsonResposta.Params();
  fsSubModeloECF = QString::fromLatin1(fsEpsonResposta.Param(4));
  fsNumVersao = QString::fromLatin1(fsEpsonResposta.Param(6));
  if (p.isEmpty()) return {};
  const int i = std::min(std::max(Indice, 0), int(p.size()) - 1);
  return QString::fromLatin1(p.at(i));
}

QString TVURaDOREpson::SubModeloECF() {
  if (fsSubModeloECF.isEmpty()) LeDado0402(0);
  return fsSubModeloECF;
}

QString TVURaDOREpson::NumVersao() {
  if (fsNumVersao.isEmpty()) LeDado0402(0);
  return fsNumVersao;
}

QDateTime TVURaDOREpson::DataHoraSB() {
  try {
    return TVURaDORClass::DataHoraSB();
  } catch (const std::exception&) {
    Comando("0402");
    Enviar();
    return DataEpson(fsEpsonResposta.Param(9)).startOfDay();
  }
}

QString TVURaDOREpson::PAF() { return CompletarDireita(fsPAF1, 42) + QLatin1Char('|') + CompletarDireita(fsPAF2, 42); }

bool TVURaDOREpson::PoucoPapel() {
  Comando("0001");
  Enviar();
  const int s = fsEpsonResposta.StatusPrinter();
  return BitEpson(s, 0) || BitEpson(s, 2);
}

bool TVURaDOREpson::ChequePronto() {
  Comando("0001");
  Enviar();
  const int s = fsEpsonResposta.StatusPrinter();
  return BitEpson(s, 6) && BitEpson(s, 5);
}

bool TVURaDOREpson::GavetaAberta() {
  Comando("0708");
  Enviar();
  return fsEpsonResposta.Param(1) == "S";
}

bool TVURaDOREpson::HorarioVerao() {
  Comando("0511");
  Enviar();
  return fsEpsonResposta.Param(1) == "S";
}

bool TVURaDOREpson::ParamDescontoISSQN() {
  Comando("0513");
  Enviar();
  return fsEpsonResposta.Param(1) == "S";
}

int TVURaDOREpson::NumUltItem() {
  try {
    Comando("0903");
    Enviar();
  } catch (const std::exception& e) {
    if (MensagemDe(e).contains(QLatin1String("0102"))) return 0;
    throw;
  }
  GuardaResposta("NumUltItem", 1);
  return TextoParaInteiroDef(QString::fromLatin1(fsEpsonResposta.Param(1)), 0);
}

TVURaDORTipoDocumento TVURaDOREpson::TipoUltimoDocumento() {
  Comando("0908");
  Enviar();
  switch (TextoParaInteiroDef(QString::fromLatin1(fsEpsonResposta.Param(1)), 0)) {
    case 1: return docCF;
    case 2: return docRZ;
    case 3: return docLX;
    case 5: return docLMF;
    case 14:
    case 29: return docRG;
    case 22: return docCupomAdicional;
    case 23: return docCFCancelamento;
    case 24: return docCNF;
    case 25: return docCNFCancelamento;
    case 26: return docEstornoPagto;
    case 27: return docCCD;
    case 28: return docEstornoCCD;
    default: return docNenhum;
  }
}

TVURaDOREstado TVURaDOREpson::Estado() {
  fpEstado = estNaoInicializada;
  if (!Ativo()) return fpEstado;
  fpEstado = estDesconhecido;
  try {
    Comando("0810");
    Enviar();
  } catch (const std::exception& e) {
    if (MensagemDe(e).contains(QLatin1String("0106"))) return fpEstado;
    throw;
  }
  const QString bits = IntParaBinario(fsEpsonResposta.StatusFiscal(), 16);
  if (!bits.startsWith(QLatin1String("11"))) return fpEstado;
  const QString documento = bits.right(4);
  const QByteArray campo1 = fsEpsonResposta.Param(1);
  TVURaDOREstado e = estDesconhecido;
  if (documento == QLatin1String("0001")) {
    Comando("0A0A");
    Enviar();
    if (fsEmPagamento)
      e = estPagamento;
    else
      e = fsEpsonResposta.Param(11) < QByteArray("2") ? estVenda : estPagamento;
  } else if (documento == QLatin1String("1000")) {
    e = estNaoFiscal;
  } else if (documento == QLatin1String("0010") || documento == QLatin1String("0011") ||
             documento == QLatin1String("0100")) {
    e = estRelatorio;
  } else if (campo1 == "2") {
    e = estBloqueada;
  } else if (campo1 == "4") {
    e = estRequerZ;
  } else if (campo1 == "3") {
    e = estRequerX;
  } else if (documento == QLatin1String("0000")) {
    e = estLivre;
  }
  fpEstado = e;
  return e;
}

double TVURaDOREpson::TotalPago() {
  try {
    Comando(Estado() == estNaoFiscal ? "0E0B" : "0A0A");
    Enviar();
  } catch (const EVURaDORErro&) {
    const QByteArray r = fsEpsonResposta.Retorno();
    if (!r.isEmpty() && QByteArray("0102|0202").contains(r)) return fsTotalPago;
    throw;
  }
  return CentavosEpson(fsEpsonResposta.Param(3));
}

double TVURaDOREpson::Subtotal() {
  if (const DIVOvUroravurur* v = fsRespostasComando.FindFieldByName(QStringLiteral("SubTotal"))) return v->AsFloat();
  try {
    Comando(Estado() == estNaoFiscal ? "0E03" : "0A03");
    Enviar();
  } catch (const EVURaDORErro&) {
    const QByteArray r = fsEpsonResposta.Retorno();
    if (!r.isEmpty() && QByteArray("0102|0A13").contains(r)) return 0;
    throw;
  }
  GuardaResposta("SubTotal", 1);
  return CentavosEpson(fsEpsonResposta.Param(1));
}

QString TVURaDOREpson::DadosUltimaReducaoZ() {
  IniciaDadosReducaoZ();
  if (!AliquotasCarregadas()) CarregaAliquotas();
  TVURaDORComponente* c = Owner();
  const QDateTime movimentoLido = c ? c->DataMovimento() : DataMovimento();
  const TVURaDOREstado estado = c ? c->Estado() : Estado();
  const QString crz = c ? c->NumCRZ() : NumCRZ();
  TVURaDORDadosRZ& rz = DadosReducaoZClass();

  auto pares = [&](QChar Tipo) {
    const QList<QByteArray>& p = fsEpsonResposta.Params();
    for (int i = 25; i + 1 < p.size(); i += 2) {
      const double aliquota = CentavosEpson(p.at(i));
      if (const TVURaDORAliquota* a = AchaICMSAliquota(aliquota, Tipo)) {
        TVURaDORAliquota copia = *a;
        copia.Total = CentavosEpson(p.at(i + 1));
        rz.AdicionaAliquota(copia);
      }
    }
  };
  Comando("090D");
  fsEpsonComando.AddParamString(crz.toLatin1());
  Enviar();
  const TVURaDOREpsonResposta& r = fsEpsonResposta;
  const QDateTime emissao(DataEpson(r.Param(23)), HoraEpson(r.Param(24)));
  QDateTime movimento = movimentoLido;
  if (estado != estBloqueada && estado != estRequerX && movimento > emissao) {
    if (movimento.date() != emissao.date())
      movimento = emissao;
    else
      movimento = QDateTime(emissao.date().addDays(-1), QTime(23, 59, 59, 999));
  }
  rz.SetDataDoMovimento(movimento);
  rz.DataHoraEmissao = emissao;
  auto inteiro = [&r](int n) { return TextoParaInteiroDef(QString::fromLatin1(r.Param(n)), 0); };
  auto valor = [&r](int n) { return CentavosEpson(r.Param(n)); };
  rz.CRZ = inteiro(1);
  rz.COO = inteiro(2);
  rz.CRO = inteiro(3);
  rz.ValorVendaBruta = valor(4);
  rz.SubstituicaoTributariaICMS = valor(5);
  rz.IsentoICMS = valor(6);
  rz.NaoTributadoICMS = valor(7);
  rz.SubstituicaoTributariaISSQN = valor(8);
  rz.IsentoISSQN = valor(9);
  rz.NaoTributadoISSQN = valor(10);
  rz.CancelamentoICMS = valor(11);
  rz.CancelamentoISSQN = valor(12);
  rz.CancelamentoOPNF = valor(13);
  rz.DescontoICMS = valor(14);
  rz.DescontoISSQN = valor(15);
  rz.DescontoOPNF = valor(16);
  rz.AcrescimoICMS = valor(17);
  rz.AcrescimoISSQN = valor(18);
  rz.AcrescimoOPNF = valor(19);
  rz.TotalOperacaoNaoFiscal = valor(22);
  rz.ValorGrandeTotal = valor(25);
  pares(QLatin1Char('T'));
  Comando("090D", "0001");
  fsEpsonComando.AddParamString(crz.toLatin1());
  Enviar();
  pares(QLatin1Char('S'));
  rz.CalculaValoresVirtuais();
  return rz.MontaDadosReducaoZ();
}
