// The readers of the Daruma driver: state, flags, counters, identity, day
// totals and dates, each from its source by printer family (MFD registers,
// the FS-2000's answers or the ESC answers of the FS-345 family).
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

namespace {

// Characters a to b (1-based) of an answer; shorter or empty when the answer ends before.
QByteArray CampoDaruma(const QByteArray& r, int a, int b) {
  const qsizetype n = r.endsWith('\r') ? r.size() - 1 : r.size();
  if (a < 1 || b < a || a > n) return {};
  return r.left(n).mid(a - 1, b - a + 1);
}
QString TextoCampoDaruma(const QByteArray& r, int a, int b) { return QString::fromLatin1(CampoDaruma(r, a, b)); }
char CaractereDaruma(const QByteArray& r, int Posicao) {
  return Posicao >= 1 && Posicao <= r.size() ? r[Posicao - 1] : '\0';
}

// Digits with two implied decimals (not a number: 0).
double ValorDaruma(const QByteArray& Digitos) {
  return ArredondarABNT(TextoParaFloatDef(QString::fromLatin1(Digitos).trimmed(), 0) / 100.0, 2);
}

int InteiroDaruma(const QString& Texto, bool* Ok = nullptr) {
  bool ok = false;
  const int n = Texto.trimmed().toInt(&ok);
  if (Ok) *Ok = ok;
  return ok ? n : 0;
}

// A number of digits, raising the conversion error when it is none.
int NumeroObrigatorioDaruma(const QString& Texto) {
  bool ok = false;
  const int n = Texto.toInt(&ok);
  if (!ok) throw EVOZaConversaoException(QStringLiteral("'%1' não é um número válido").arg(Texto));
  return n;
}

// A two-digit year in the century window around the current year.
int AnoDaruma(int yy) {
  const int atual = QDate::currentDate().year();
  int a = (atual / 100) * 100 + yy;
  if (a > atual + 50) a -= 100;
  return a;
}

// "ddmmyyyyhhnnss" (Ano4) or "ddmmyyhhnnss"; a field that is no number raises.
QDateTime DataHoraDigitosDaruma(const QString& t, bool Ano4, bool SeculoAtual) {
  const int d = NumeroObrigatorioDaruma(t.mid(0, 2)), m = NumeroObrigatorioDaruma(t.mid(2, 2));
  int a = NumeroObrigatorioDaruma(t.mid(4, Ano4 ? 4 : 2));
  const int p = Ano4 ? 8 : 6;
  const int h = NumeroObrigatorioDaruma(t.mid(p, 2)), n = NumeroObrigatorioDaruma(t.mid(p + 2, 2)),
            s = NumeroObrigatorioDaruma(t.mid(p + 4, 2));
  if (!Ano4) a = SeculoAtual ? (QDate::currentDate().year() / 100) * 100 + a : AnoDaruma(a);
  const QDateTime r(QDate(a, m, d), QTime(h, n, s));
  if (!r.isValid()) throw EVOZaConversaoException(QStringLiteral("'%1' não é uma data e hora válida").arg(t));
  return r;
}

bool BitDaruma(int Valor, int Bit) { return Valor >= 0 && (Valor & (1 << Bit)) != 0; }

}  // namespace

// ---- Answers ----

QByteArray TVURaDORDaruma::RespostaEsc(quint8 Comando) {
  const QByteArray cmd = QByteArray(1, 0x1B) + char(Comando);
  const QByteArray r = EnviaComando(cmd);
  return r.startsWith(QByteArray(1, ':') + cmd) ? r : QByteArray();
}

QByteArray TVURaDORDaruma::RespostaComDoisPontos(const QByteArray& cmd) {
  const QByteArray r = EnviaComando(cmd);
  return r.startsWith(':') ? r : QByteArray();
}

int TVURaDORDaruma::StatusHex(const QByteArray& cmd, int Posicao) {
  return DigitoHex(EnviaComando(cmd), Posicao, 0);
}

QByteArray TVURaDORDaruma::RetornoF0() { return EscDesde345() ? RespostaEsc(0xF0) : QByteArray(); }

// ---- State ----

TVURaDOREstado TVURaDORDaruma::Estado() {
  fpEstado = estNaoInicializada;
  if (!Ativo()) return fpEstado;
  TVURaDOREstado e = estDesconhecido;
  if (EhFS2000()) {
    if (fsEmPagamento) {
      e = estPagamento;
    } else {
      const char c = CaractereDaruma(EnviaComando(QByteArrayLiteral("\x1B\xEB")), 7);
      if (c == '0') e = estLivre;
      else if (c == '1') e = estVenda;
      else if (c >= '2' && c <= '5') e = estRelatorio;
      else if (c >= '7' && c <= '9') e = estPagamento;
    }
    if (e == estLivre) {
      const int b = StatusHex(QByteArrayLiteral("\x1D\x05"), 5);
      if (BitDaruma(b, 2)) e = estBloqueada;
      else if (!BitDaruma(b, 1)) e = estRequerX;
    }
  } else if (MFD()) {
    const int doc = InteiroDaruma(Registrador(56));
    if (doc == 1) {
      const int fase = InteiroDaruma(Registrador(57));
      if (fase == 1) e = estVenda;
      else if (fase >= 2 && fase <= 4) e = estPagamento;
    } else if (doc == 2) {
      e = estNaoFiscal;
    } else if (doc == 3 || doc == 4) {
      e = estRelatorio;
    } else {
      e = estLivre;
      int b = 255;
      const int timeOut = TimeOut();
      struct Restaura {
        TVURaDORDaruma* d;
        int t;
        ~Restaura() { d->SetTimeOut(t); }
      } restaura{this, timeOut};
      SetTimeOut(1);
      for (int i = 0; i < 3; ++i) {
        b = DigitoHex(EnviaComando(QByteArrayLiteral("\x1D\x06")), 5, 255);
        if (b != 255) break;
        QThread::msleep(200);
      }
      if (BitDaruma(b, 3)) e = estBloqueada;
      else if (BitDaruma(b, 2)) e = estRequerZ;
    }
  } else {
    if (fsEmPagamento) {
      e = estPagamento;
    } else {
      const char c = CaractereDaruma(EnviaComando(QByteArrayLiteral("\x1B\xEF")), 8);
      e = c == '1' ? estVenda : (c == '0' || c == '3') ? estRelatorio : estLivre;
    }
    if (e == estLivre) {
      const QByteArray r = EnviaComando(QByteArrayLiteral("\x1D\xFF"));
      auto hex = [&r](int p) { return DigitoHex(r, p, 0); };
      if (BitDaruma(hex(5), 2)) e = estVenda;
      else if (BitDaruma(hex(7), 1)) e = estBloqueada;
      else if (BitDaruma(hex(3), 1)) e = estRequerZ;
      else if (!BitDaruma(hex(7), 2)) e = estRequerX;
    }
  }
  fpEstado = e;
  return fpEstado;
}

// ---- Flags ----

bool TVURaDORDaruma::GavetaAberta() {
  return BitDaruma(StatusHex(EhFS2000() ? QByteArrayLiteral("\x1D\x05") : QByteArrayLiteral("\x1D\xFF"), 2), 3);
}

bool TVURaDORDaruma::PoucoPapel() {
  if (EhFS2000()) {
    const int b = StatusHex(QByteArrayLiteral("\x1D\x05"), 3);
    return BitDaruma(b, 0) || BitDaruma(b, 1);
  }
  const QByteArray r = EnviaComando(QByteArrayLiteral("\x1D\xFF"));
  auto hex = [&r](int p) { return DigitoHex(r, p, 0); };
  return BitDaruma(hex(3), 0) || BitDaruma(hex(2), 0);
}

bool TVURaDORDaruma::HorarioVerao() {
  if (MFD()) return Registrador(108) == QLatin1String("1");
  return CaractereDaruma(EnviaComando(QByteArrayLiteral("\x1B\xE5")), EhFS2000() ? 9 : 7) == '1';
}

bool TVURaDORDaruma::Arredonda() {
  if (fsArredonda == QLatin1Char(' ')) {
    if (MFD() || EhFS2000())
      fsArredonda = QLatin1Char('N');
    else
      fsArredonda = CaractereDaruma(EnviaComando(QByteArrayLiteral("\x1B\xE5")), 6) == '1' ? QLatin1Char('S')
                                                                                            : QLatin1Char('N');
  }
  return fsArredonda == QLatin1Char('S');
}

bool TVURaDORDaruma::ParamDescontoISSQN() { return MFD() && Registrador(109) == QLatin1String("1"); }

// ---- Counters and identity ----

QString TVURaDORDaruma::NumCupom() {
  if (MFD()) return !fsNumCupom.trimmed().isEmpty() ? fsNumCupom.trimmed() : Registrador(26);
  if (EhFS2000()) {
    if (!fsNumCupom.isEmpty()) return fsNumCupom;
    const QByteArray r = RespostaComDoisPontos(QByteArrayLiteral("\x1B\xEB"));
    return r.isEmpty() ? QString() : NumeroComZeros(InteiroDaruma(TextoCampoDaruma(r, 8, 13)), 6);
  }
  const QByteArray r = RespostaEsc(0xEF);
  if (r.isEmpty()) return {};
  int n = InteiroDaruma(TextoCampoDaruma(r, 9, 14));
  if (CaractereDaruma(r, 8) == '2') --n;
  return NumeroComZeros(n, 6);
}

QString TVURaDORDaruma::NumCCF() {
  if (MFD()) return !fsNumCCF.isEmpty() ? fsNumCCF : Registrador(30);
  return NumCupom();
}

QString TVURaDORDaruma::NumECF() {
  if (fsNumECF.trimmed().isEmpty()) {
    if (MFD()) {
      fsNumECF = Registrador(107);
    } else if (EhFS2000()) {
      fsNumECF = TextoCampoDaruma(EnviaComando(QByteArrayLiteral("\x1B\xE9")), 29, 32);
    } else {
      const QByteArray r = RespostaEsc(0xEF);
      fsNumECF = TextoCampoDaruma(r, 4, 7);
    }
  }
  return fsNumECF;
}

QString TVURaDORDaruma::NumLoja() {
  if (!MFD()) return TVURaDORClass::NumLoja();
  if (fsNumLoja.trimmed().isEmpty()) fsNumLoja = Registrador(129);
  return fsNumLoja;
}

QString TVURaDORDaruma::NumCRO() {
  if (MFD()) {
    fsNumCRO = Registrador(23);
  } else if (EhFS2000()) {
    if (fsNumCRO.trimmed().isEmpty())
      fsNumCRO = TextoCampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xED")), 49, 54);
  } else {
    fsNumCRO = TextoCampoDaruma(Retorno244(), 38, 41);
  }
  return fsNumCRO;
}

QString TVURaDORDaruma::NumCRZ() {
  if (MFD()) return Registrador(24);
  if (EhFS2000()) return TextoCampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xED")), 55, 60);
  return TextoCampoDaruma(Retorno244(), 42, 45);
}

QString TVURaDORDaruma::NumGNF() {
  if (MFD()) return Registrador(28);
  if (EhFS2000()) return TextoCampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xED")), 19, 24);
  return TextoCampoDaruma(Retorno244(), 16, 21);
}

QString TVURaDORDaruma::NumGRG() { return MFD() ? Registrador(33) : QStringLiteral("0"); }
QString TVURaDORDaruma::NumCDC() { return MFD() ? Registrador(45) : QStringLiteral("0"); }
QString TVURaDORDaruma::NumCFC() { return MFD() ? Registrador(39) : QStringLiteral("0"); }
QString TVURaDORDaruma::NumReducoesZRestantes() { return MFD() ? Registrador(25) : QString(); }

QString TVURaDORDaruma::NumCOOInicial() {
  if (MFD()) return NumeroComZeros(NumeroObrigatorioDaruma(Registrador(27).trimmed()) + 1, 6);
  if (EhFS2000()) return TextoCampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xED")), 7, 12);
  return TextoCampoDaruma(Retorno244(), 4, 9);
}

int TVURaDORDaruma::NumUltItem() {
  if (MFD()) return fsNumUltimoItem > 0 ? fsNumUltimoItem : InteiroDaruma(Registrador(58));
  if (EhFS2000()) return InteiroDaruma(TextoCampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xEB")), 14, 16));
  return 0;
}

QString TVURaDORDaruma::NumSerie() {
  if (MFD()) return Registrador(78);
  if (EhFS2000()) return TextoCampoDaruma(EnviaComando(QByteArrayLiteral("\x1B\xE9")), 17, 24);
  const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xEC"));
  if (!r.startsWith(":V")) return {};
  return TextoCampoDaruma(r, 3, VersaoNumero() >= 345 ? 10 : 8);
}

QString TVURaDORDaruma::NumSerieMFD() { return MFD() ? Registrador(77) : QString(); }

QString TVURaDORDaruma::SubModeloECF() {
  if (fsSubModeloECF.trimmed().isEmpty()) fsSubModeloECF = Registrador(81).trimmed();
  return fsSubModeloECF;
}

QString TVURaDORDaruma::CNPJ() {
  if (MFD()) return Registrador(90).trimmed();
  if (!EscDesde345()) return {};
  return TextoCampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xFB" "00")), 7, 24);
}

QString TVURaDORDaruma::IE() {
  if (MFD()) return Registrador(91).trimmed();
  if (!EscDesde345()) return {};
  return TextoCampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xFB" "00")), 30, 44);
}

QString TVURaDORDaruma::IM() {
  if (MFD()) return Registrador(92).mid(5, 20);
  if (!EscDesde345()) return {};
  return TextoCampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xFB" "00")), 56, 70);
}

QByteArray TVURaDORDaruma::Cliche() {
  if (MFD()) return RetornaInfoECF(QStringLiteral("132")).trimmed();
  if (!EscDesde345()) return {};
  return CampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xE8")), 2, 145);
}

QString TVURaDORDaruma::UsuarioAtual() {
  if (MFD()) {
    fsUsuarioAtual = Registrador(94).trimmed();
  } else if (EscDesde345() && fsUsuarioAtual.isEmpty()) {
    for (int nn = 1; nn <= 50; ++nn) {
      const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xFB") + NumeroComZeros(nn, 2).toLatin1());
      if (!r.startsWith(':')) continue;
      if (CampoDaruma(r, 2, 3) == "??") {
        fsUsuarioAtual = NumeroComZeros(nn - 1, 2);
        break;
      }
    }
  }
  return fsUsuarioAtual;
}

QString TVURaDORDaruma::PAF() { return MFD() ? Registrador(131) : QString(); }

// ---- Amounts ----

double TVURaDORDaruma::Subtotal() {
  if (MFD()) return fsSubTotal > 0 ? fsSubTotal : ValorRegistrador(47);
  if (EhFS2000()) return ValorDaruma(CampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xEB")), 29, 40));
  const QByteArray r = RespostaEsc(0xEF);
  return EscDesde345() ? ValorDaruma(CampoDaruma(r, 29, 42)) : ValorDaruma(CampoDaruma(r, 31, 51));
}

double TVURaDORDaruma::TotalPago() {
  if (MFD()) return ValorRegistrador(48);
  if (fsTotalAPagar == -987654) return 0;
  return ArredondarABNT(Subtotal() - fsTotalAPagar, 2);
}

double TVURaDORDaruma::GrandeTotal() {
  if (MFD()) return ValorRegistrador(1);
  if (EhFS2000()) return ValorDaruma(CampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xEB")), 41, 58));
  return ValorDaruma(CampoDaruma(RespostaEsc(0xEF), 43, 60));
}

double TVURaDORDaruma::VendaBruta() {
  if (MFD()) return ArredondarABNT(GrandeTotal() - ValorRegistrador(2), 2);
  if (EhFS2000())
    return ArredondarABNT(
        GrandeTotal() - ValorDaruma(CampoDaruma(RespostaComDoisPontos(QByteArrayLiteral("\x1B\xEC")), 7, 24)), 2);
  return ArredondarABNT(GrandeTotal() - ValorDaruma(CampoDaruma(RespostaEsc(0xF0), 4, 21)), 2);
}

double TVURaDORDaruma::TotalDescontos() {
  if (MFD()) return ValorRegistrador(11);
  return ValorDaruma(CampoDaruma(RetornoF0(), 22, 35));
}
double TVURaDORDaruma::TotalCancelamentos() {
  if (MFD()) return ValorRegistrador(13);
  return ValorDaruma(CampoDaruma(RetornoF0(), 36, 49));
}
double TVURaDORDaruma::TotalAcrescimos() {
  if (MFD()) return ValorRegistrador(12);
  return ValorDaruma(CampoDaruma(RetornoF0(), 316, 329));
}

double TVURaDORDaruma::TotalNaoTributadoDia(const char* Tipo, int De, int Ate) {
  if (!MFD()) return De > 0 ? ValorDaruma(CampoDaruma(RetornoF0(), De, Ate)) : 0;
  LerTotaisTotalizadoresNaoTributados();
  return SomaTotalizadorNaoTributadoIndice(QLatin1String(Tipo));
}
double TVURaDORDaruma::TotalIsencao() { return TotalNaoTributadoDia("I", 50, 63); }
double TVURaDORDaruma::TotalNaoTributado() { return TotalNaoTributadoDia("N", 64, 77); }
double TVURaDORDaruma::TotalSubstituicaoTributaria() { return TotalNaoTributadoDia("F", 78, 91); }

double TVURaDORDaruma::TotalTroco() {
  if (MFD()) return ValorRegistrador(7);
  return ValorDaruma(CampoDaruma(Retorno244(), 274, 287));
}

double TVURaDORDaruma::TotalDescontosISSQN() { return MFD() ? ValorRegistrador(14) : 0; }
double TVURaDORDaruma::TotalAcrescimosISSQN() { return MFD() ? ValorRegistrador(15) : 0; }
double TVURaDORDaruma::TotalCancelamentosISSQN() { return MFD() ? ValorRegistrador(16) : 0; }
double TVURaDORDaruma::TotalDescontosOPNF() { return MFD() ? ValorRegistrador(17) : 0; }
double TVURaDORDaruma::TotalAcrescimosOPNF() { return MFD() ? ValorRegistrador(18) : 0; }
double TVURaDORDaruma::TotalCancelamentosOPNF() { return MFD() ? ValorRegistrador(19) : 0; }

double TVURaDORDaruma::TotalIsencaoISSQN() { return TotalNaoTributadoDia("IS", 0, 0); }
double TVURaDORDaruma::TotalNaoTributadoISSQN() { return TotalNaoTributadoDia("NS", 0, 0); }
double TVURaDORDaruma::TotalSubstituicaoTributariaISSQN() { return TotalNaoTributadoDia("FS", 0, 0); }

double TVURaDORDaruma::TotalNaoFiscal() {
  LerTotaisComprovanteNaoFiscal();
  double t = 0;
  for (const TVURaDORComprovanteNaoFiscal& c : ComprovantesNaoFiscais())
    if (!c.PermiteVinculado) t += ArredondarABNT(c.Total, 2);
  for (const TVURaDORComprovanteNaoFiscal& c : ComprovantesNaoFiscaisVinculado())
    if (c.PermiteVinculado) t += ArredondarABNT(c.Total, 2);
  return ArredondarABNT(t, 2);
}

// ---- Dates ----

QDateTime TVURaDORDaruma::DataHora() {
  if (MFD()) return DataHoraDigitosDaruma(Registrador(66), true, true);
  const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xE6"));
  return DataHoraDigitosDaruma(QString::fromLatin1(r.mid(qMax<qsizetype>(0, r.size() - 13), 12)), false, true);
}

QDateTime TVURaDORDaruma::DataHoraSB() {
  if (MFD()) return DataHoraDigitosDaruma(Registrador(85), true, false);
  const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xDD"));
  return DataHoraDigitosDaruma(QString::fromLatin1(r.mid(qMax<qsizetype>(0, r.size() - 13), 12)), false, false);
}

QDateTime TVURaDORDaruma::DataMovimento() {
  if (MFD()) {
    const QString t = Registrador(70);
    if (t == QLatin1String("01012000")) return {};
    const QDate d(NumeroObrigatorioDaruma(t.mid(4, 4)), NumeroObrigatorioDaruma(t.mid(2, 2)),
                  NumeroObrigatorioDaruma(t.mid(0, 2)));
    if (!d.isValid()) throw EVOZaConversaoException(QStringLiteral("'%1' não é uma data válida").arg(t));
    return d.startOfDay();
  }
  if (!EscDesde345()) return {};
  const QByteArray r = RespostaComDoisPontos(QByteArrayLiteral("\x1B\xFA"));
  if (r.isEmpty()) return {};
  bool ok1 = false, ok2 = false, ok3 = false;
  const int d = CampoDaruma(r, 2, 3).toInt(&ok1), m = CampoDaruma(r, 4, 5).toInt(&ok2),
            a = CampoDaruma(r, 6, 7).toInt(&ok3);
  const QDate data(AnoDaruma(a), m, d);
  if (!ok1 || !ok2 || !ok3 || !data.isValid()) return {};
  return data.startOfDay();
}

QDateTime TVURaDORDaruma::DataHoraUltimaReducaoZ() {
  if (!MFD()) return {};
  const QString t = Registrador(154);
  return TextoParaDataHora(t.mid(0, 2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4, 4) +
                               QLatin1Char(' ') + t.mid(8, 2) + QLatin1Char(':') + t.mid(10, 2) + QLatin1Char(':') +
                               t.mid(12, 2),
                           QStringLiteral("dd/mm/yyyy"));
}
