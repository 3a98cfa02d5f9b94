#include "voza/base/VOZaUtil.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Intermediate values of the rounding routines are kept in 80-bit extended
// precision; only the results are stored as double.
using Ext = long double;

constexpr int kMaxDecimais = 18;

Ext Pot10(int n) {
  Ext p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

Ext MeioParaLonge(Ext q) { return q >= 0 ? std::trunc(q + 0.5L) : std::trunc(q - 0.5L); }

// For a negative digito: the value rounded at 10^digito as a count of
// 10^digito units.  The value is multiplied by 10^-digito (exact) rather
// than divided by an inexact 10^digito.
Ext UnidadesArredondadas(Ext valor, int digito) { return MeioParaLonge(valor * Pot10(-digito)); }

// value rounded at 10^digito, halves away from zero.
Ext ArredondarDigitoExt(Ext valor, int digito) {
  if (digito < 0) return UnidadesArredondadas(valor, digito) / Pot10(-digito);
  const Ext p = Pot10(std::min(digito, 300));
  return MeioParaLonge(valor / p) * p;
}

// inteiro / 10^n as the double nearest to that decimal, when both are exact
// doubles; otherwise through extended precision.
double DividirPorPotencia(Ext inteiro, int n) {
  constexpr Ext limite = 9007199254740992.0L;  // 2^53
  const Ext p = Pot10(n);
  if (std::fabs(inteiro) < limite && p <= limite) return double(inteiro) / double(p);
  return double(inteiro / p);
}

// --- float formatting ---------------------------------------------------------

// The exact decimal expansion of |v| rounded half away from zero to
// `decimais` decimals: integer digits (no leading zeros, empty for 0) and
// exactly `decimais` fraction digits.
// A value below 2^53 with at most 15 decimals, the usual case, exactly in
// integers: |v| is m x 2^-s, so |v| x 10^decimais is (m x 10^decimais) / 2^s,
// its remainder telling whether the expansion's next digit is 5 or more.
bool DigitosDecimaisInteiros(double a, int decimais, std::string& inteiro, std::string& fracao) {
  static constexpr std::uint64_t kPot10[16] = {1ull,
                                               10ull,
                                               100ull,
                                               1000ull,
                                               10000ull,
                                               100000ull,
                                               1000000ull,
                                               10000000ull,
                                               100000000ull,
                                               1000000000ull,
                                               10000000000ull,
                                               100000000000ull,
                                               1000000000000ull,
                                               10000000000000ull,
                                               100000000000000ull,
                                               1000000000000000ull};
  if (decimais < 0 || decimais > 15 || !(a < 9007199254740992.0)) return false;
  int expoente = 0;
  const double mantissa = std::frexp(a, &expoente);  // a = mantissa x 2^expoente, mantissa in [0.5, 1)
  const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  const int s = 53 - expoente;  // a = m x 2^-s, s >= 1 below 2^53
  if (s > 120) return false;
  using U128 = unsigned __int128;
  const U128 produto = U128(m) * kPot10[decimais];
  U128 q = produto >> s;
  const U128 resto = produto & ((U128(1) << s) - 1);
  if (resto >= (U128(1) << (s - 1))) ++q;
  const auto i = static_cast<std::uint64_t>(q / kPot10[decimais]);
  const auto f = static_cast<std::uint64_t>(q % kPot10[decimais]);
  char buf[24];
  inteiro.clear();
  if (i > 0) {
    const std::to_chars_result fim = std::to_chars(buf, buf + sizeof buf, i);
    inteiro.assign(buf, fim.ptr);
  }
  fracao.assign(static_cast<std::size_t>(decimais), '0');
  std::uint64_t resta = f;
  for (int k = decimais - 1; k >= 0 && resta > 0; --k, resta /= 10)
    fracao[static_cast<std::size_t>(k)] = char('0' + resta % 10);
  return true;
}

void DigitosDecimais(double v, int decimais, std::string& inteiro, std::string& fracao) {
  const double a = std::fabs(v);
  if (DigitosDecimaisInteiros(a, decimais, inteiro, fracao)) return;
  // The exact decimal expansion to 60 places, whatever the C locale's
  // decimal point (the largest double has 309 integer digits).
  char buf[400];
  const std::to_chars_result fim = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 60);
  const char* ponto = std::find(buf, fim.ptr, '.');
  const auto lugares = static_cast<std::size_t>(decimais);
  const bool arredondarParaCima = ponto[1 + lugares] >= '5';
  std::string digitos;
  digitos.reserve(static_cast<std::size_t>(ponto - buf) + lugares + 1);
  digitos.append(buf, static_cast<std::size_t>(ponto - buf));
  digitos.append(ponto + 1, lugares);
  if (arredondarParaCima) {
    int i = int(digitos.size()) - 1;
    while (i >= 0 && digitos[static_cast<std::size_t>(i)] == '9') digitos[static_cast<std::size_t>(i--)] = '0';
    if (i < 0)
      digitos.insert(digitos.begin(), '1');
    else
      ++digitos[static_cast<std::size_t>(i)];
  }
  const std::size_t nInteiros = digitos.size() - lugares;
  const std::size_t primeiro = std::min(digitos.find_first_not_of('0'), nInteiros);
  inteiro.assign(digitos, primeiro, nInteiros - primeiro);
  fracao.assign(digitos, nInteiros, lugares);
}

QString NaoFinito(double v) {
  if (std::isnan(v)) return QStringLiteral("NAN");
  return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The shortest general text of the value with 15 significant digits.
QString TextoGeral(double v, const TFormatoRegional& f) {
  if (!std::isfinite(v)) return NaoFinito(v);
  if (v == 0) return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  std::string s(buf);
  const auto e = s.find('e');
  const int expoente = std::stoi(s.substr(e + 1));
  std::string digitos = s.substr(0, 1) + s.substr(2, e - 2);
  while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
  QString r = v < 0 ? QStringLiteral("-") : QString();
  const QString d = QString::fromLatin1(digitos.c_str());
  if (expoente >= 15 || expoente < -5) {
    r += d.left(1);
    if (d.size() > 1) r += f.SeparadorDecimal + d.mid(1);
    r += QLatin1Char('E') + QString::number(expoente);
  } else if (expoente >= 0) {
    QString ip = d.left(expoente + 1);
    while (ip.size() < expoente + 1) ip += QLatin1Char('0');
    r += ip;
    if (d.size() > expoente + 1) r += f.SeparadorDecimal + d.mid(expoente + 1);
  } else {
    r += QLatin1Char('0') + QString(f.SeparadorDecimal) + QString(-expoente - 1, QLatin1Char('0')) + d;
  }
  return r;
}

bool EhMarcaData(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// --- dates ----------------------------------------------------------------------

const QDate kDataBase(1899, 12, 30);

QDateTime DataZero() { return QDateTime(kDataBase, QTime(0, 0)); }
QDateTime OuZero(const QDateTime& dt) { return dt.isValid() ? dt : DataZero(); }

const char* const kDiasCurtos[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
const char* const kDiasLongos[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                   "sexta-feira",   "sábado",      "domingo"};
const char* const kMesesCurtos[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kMesesLongos[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                    "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

QString DoisDigitos(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Reads an unsigned decimal number at pos; answers false when there is none.
bool LerNumero(const QString& s, int& pos, int& valor, int& digitos) {
  const int inicio = pos;
  qint64 v = 0;
  while (pos < s.size() && s[pos].isDigit() && s[pos].unicode() < 128) {
    v = v * 10 + (s[pos].unicode() - '0');
    if (v > 99999) return false;
    ++pos;
  }
  digitos = pos - inicio;
  valor = int(v);
  return digitos > 0;
}

bool LerCaractere(const QString& s, int& pos, QChar c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

void PularBrancos(const QString& s, int& pos) {
  while (pos < s.size() && s[pos] == QLatin1Char(' ')) ++pos;
}

bool LerData(const QString& s, int& pos, const TFormatoRegional& f, QDate& data) {
  // The order of day, month and year follows the short date format.
  enum Ordem { DMA, MDA, AMD } ordem = DMA;
  for (QChar c : f.FormatoDataCurto) {
    const QChar l = c.toLower();
    if (l == QLatin1Char('d')) break;
    if (l == QLatin1Char('m')) { ordem = MDA; break; }
    if (l == QLatin1Char('y')) { ordem = AMD; break; }
  }
  int n[3] = {0, 0, 0};
  int dig[3] = {0, 0, 0};
  int p = pos;
  if (!LerNumero(s, p, n[0], dig[0]) || !LerCaractere(s, p, f.SeparadorData) || !LerNumero(s, p, n[1], dig[1]))
    return false;
  int dia, mes, ano, digAno;
  if (LerCaractere(s, p, f.SeparadorData)) {
    if (!LerNumero(s, p, n[2], dig[2])) return false;
    switch (ordem) {
      case DMA: dia = n[0]; mes = n[1]; ano = n[2]; digAno = dig[2]; break;
      case MDA: mes = n[0]; dia = n[1]; ano = n[2]; digAno = dig[2]; break;
      default: ano = n[0]; mes = n[1]; dia = n[2]; digAno = dig[0]; break;
    }
    if (digAno <= 2) {
      const int atual = QDate::currentDate().year();
      const int seculo = atual - f.JanelaSeculo;
      ano += seculo / 100 * 100;
      if (f.JanelaSeculo > 0 && ano < seculo) ano += 100;
    }
  } else {
    ano = QDate::currentDate().year();
    if (ordem == DMA) { dia = n[0]; mes = n[1]; } else { mes = n[0]; dia = n[1]; }
  }
  data = QDate(ano, mes, dia);
  if (!data.isValid()) return false;
  pos = p;
  return true;
}

bool LerHora(const QString& s, int& pos, const TFormatoRegional& f, QTime& hora) {
  int p = pos;
  int h = 0, m = 0, seg = 0, ms = 0, d = 0;
  if (!LerNumero(s, p, h, d)) return false;
  bool comMinutos = false;
  if (LerCaractere(s, p, f.SeparadorHora)) {
    if (!LerNumero(s, p, m, d)) return false;
    comMinutos = true;
    if (LerCaractere(s, p, f.SeparadorHora)) {
      if (!LerNumero(s, p, seg, d)) return false;
      if (LerCaractere(s, p, f.SeparadorDecimal) || LerCaractere(s, p, QLatin1Char('.'))) {
        if (!LerNumero(s, p, ms, d)) return false;
      }
    }
  }
  int q = p;
  PularBrancos(s, q);
  const QString resto = s.mid(q);
  int ampm = -1;
  for (int i = 0; i < 2 && ampm < 0; ++i) {
    const QString marca = i == 0 ? (f.TextoAM.isEmpty() ? QStringLiteral("AM") : f.TextoAM)
                                 : (f.TextoPM.isEmpty() ? QStringLiteral("PM") : f.TextoPM);
    if (resto.startsWith(marca, Qt::CaseInsensitive)) {
      ampm = i;
      p = q + int(marca.size());
    }
  }
  if (!comMinutos && ampm < 0) return false;
  if (ampm >= 0) {
    if (h < 1 || h > 12) return false;
    h = h % 12 + (ampm == 1 ? 12 : 0);
  }
  if (h > 23 || m > 59 || seg > 59 || ms > 999) return false;
  hora = QTime(h, m, seg, ms);
  pos = p;
  return true;
}

[[noreturn]] void ErroDataHora(const QString& texto) {
  throw EVOZaConversaoException(QString::fromUtf8("'%1' não é uma data e hora válida").arg(texto));
}

}  // namespace

// --- regional settings --------------------------------------------------------

const TFormatoRegional& FormatoRegional() {
  static const TFormatoRegional formato;
  return formato;
}

TFormatoRegional CopiarFormatoRegional() { return FormatoRegional(); }

QString FormatarNumeroMascara(double Valor, const QString& Mascara, const TFormatoRegional& Formato) {
  if (Mascara.isEmpty()) return TextoGeral(Valor, Formato);
  if (!std::isfinite(Valor)) return NaoFinito(Valor);

  // First pass: the placeholders of the integer and decimal sections.
  int lugaresInteiros = 0, primeiroZero = -1, lugaresDecimais = 0, ultimoZeroDecimal = 0;
  bool milhar = false, depoisDoPonto = false;
  for (int i = 0; i < Mascara.size(); ++i) {
    const QChar c = Mascara[i];
    if (EhMarcaData(c)) {
      const int fim = int(Mascara.indexOf(c, i + 1));
      i = fim < 0 ? int(Mascara.size()) : fim;
    } else if (c == QLatin1Char('.') && !depoisDoPonto) {
      depoisDoPonto = true;
    } else if (c == QLatin1Char(',')) {
      milhar = true;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (depoisDoPonto) {
        ++lugaresDecimais;
        if (c == QLatin1Char('0')) ultimoZeroDecimal = lugaresDecimais;
      } else {
        if (c == QLatin1Char('0') && primeiroZero < 0) primeiroZero = lugaresInteiros;
        ++lugaresInteiros;
      }
    }
  }

  std::string inteiro, fracao;
  lugaresDecimais = std::min(lugaresDecimais, 50);
  ultimoZeroDecimal = std::min(ultimoZeroDecimal, lugaresDecimais);
  DigitosDecimais(Valor, lugaresDecimais, inteiro, fracao);
  const bool negativo = Valor < 0 && (inteiro.find_first_not_of('0') != std::string::npos ||
                                      fracao.find_first_not_of('0') != std::string::npos);
  const int minimoInteiros = primeiroZero < 0 ? 0 : lugaresInteiros - primeiroZero;
  while (int(inteiro.size()) < minimoInteiros) inteiro.insert(inteiro.begin(), '0');
  while (int(fracao.size()) > ultimoZeroDecimal && fracao.back() == '0') fracao.pop_back();

  const int n = int(inteiro.size());
  // Written into a buffer with room for the digits, their separators and
  // the mask's other characters, and made a text once.
  QVarLengthArray<char16_t, 96> r;
  r.reserve(qsizetype(Mascara.size()) + n + n / 3 + int(fracao.size()) + 2);
  if (negativo) r.append(u'-');
  int proximoDigito = 0;  // the next integer digit to show
  int lugar = 0;          // integer placeholders seen
  int decimal = 0;        // decimal placeholders seen
  auto emitirInteiros = [&](int ate) {
    for (; proximoDigito < ate; ++proximoDigito) {
      r.append(char16_t(inteiro[static_cast<std::size_t>(proximoDigito)]));
      const int restantes = n - 1 - proximoDigito;
      if (milhar && restantes > 0 && restantes % 3 == 0) r.append(Formato.SeparadorMilhar.unicode());
    }
  };
  depoisDoPonto = false;
  for (int i = 0; i < Mascara.size(); ++i) {
    const QChar c = Mascara[i];
    if (EhMarcaData(c)) {
      const int fim = int(Mascara.indexOf(c, i + 1));
      const int ate = fim < 0 ? int(Mascara.size()) : fim;
      for (const QChar l : QStringView(Mascara).sliced(i + 1, ate - i - 1)) r.append(l.unicode());
      i = ate;
    } else if (c == QLatin1Char('.') && !depoisDoPonto) {
      emitirInteiros(n);
      depoisDoPonto = true;
      if (!fracao.empty()) r.append(Formato.SeparadorDecimal.unicode());
    } else if (c == QLatin1Char(',')) {
      // grouping only
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (depoisDoPonto) {
        if (decimal < int(fracao.size())) r.append(char16_t(fracao[static_cast<std::size_t>(decimal)]));
        ++decimal;
      } else {
        // Placeholder `lugar` of lugaresInteiros shows the digit aligned to
        // it; the first one also shows every digit beyond the placeholders.
        ++lugar;
        emitirInteiros(std::max(0, n - (lugaresInteiros - lugar)));
      }
    } else {
      r.append(c.unicode());
    }
  }
  if (!depoisDoPonto) emitirInteiros(n);
  return QString(reinterpret_cast<const QChar*>(r.constData()), r.size());
}

QString FormatarDataHoraMascara(const QDateTime& DataHora, const QString& Mascara, const TFormatoRegional& Formato) {
  const QDateTime dt = OuZero(DataHora);
  const QDate d = dt.date();
  const QTime t = dt.time();
  QString r;
  QChar ultimo;  // the last letter token, for "m" after an hour
  const QString& m = Mascara;
  for (int i = 0; i < m.size();) {
    const QChar c = m[i];
    const QChar l = c.toLower();
    int n = 1;
    while (i + n < m.size() && m[i + n].toLower() == l) ++n;
    if (EhMarcaData(c)) {
      const int fim = int(m.indexOf(c, i + 1));
      const int ate = fim < 0 ? int(m.size()) : fim;
      r += m.mid(i + 1, ate - i - 1);
      i = ate + 1;
      continue;
    }
    if (l == QLatin1Char('d')) {
      if (n == 1) r += QString::number(d.day());
      else if (n == 2) r += DoisDigitos(d.day());
      else if (n == 3) r += QString::fromUtf8(kDiasCurtos[d.dayOfWeek() - 1]);
      else r += QString::fromUtf8(kDiasLongos[d.dayOfWeek() - 1]);
      ultimo = QLatin1Char('d');
    } else if (l == QLatin1Char('m') && ultimo == QLatin1Char('h')) {
      r += n == 1 ? QString::number(t.minute()) : DoisDigitos(t.minute());
      ultimo = QLatin1Char('n');
    } else if (l == QLatin1Char('m')) {
      if (n == 1) r += QString::number(d.month());
      else if (n == 2) r += DoisDigitos(d.month());
      else if (n == 3) r += QString::fromUtf8(kMesesCurtos[d.month() - 1]);
      else r += QString::fromUtf8(kMesesLongos[d.month() - 1]);
      ultimo = QLatin1Char('m');
    } else if (l == QLatin1Char('y')) {
      r += n <= 2 ? DoisDigitos(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
      ultimo = QLatin1Char('y');
    } else if (l == QLatin1Char('h')) {
      r += n == 1 ? QString::number(t.hour()) : DoisDigitos(t.hour());
      ultimo = QLatin1Char('h');
    } else if (l == QLatin1Char('n')) {
      r += n == 1 ? QString::number(t.minute()) : DoisDigitos(t.minute());
      ultimo = QLatin1Char('n');
    } else if (l == QLatin1Char('s')) {
      r += n == 1 ? QString::number(t.second()) : DoisDigitos(t.second());
      ultimo = QLatin1Char('s');
    } else if (l == QLatin1Char('z')) {
      r += n < 3 ? QString::number(t.msec()) : QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
      ultimo = QLatin1Char('z');
    } else if (c == QLatin1Char('/')) {
      r += QString(n, Formato.SeparadorData);
    } else if (c == QLatin1Char(':')) {
      r += QString(n, Formato.SeparadorHora);
    } else {
      r += m.mid(i, n);
    }
    i += n;
  }
  return r;
}

// --- rounding -------------------------------------------------------------------

double ArredondarDigito(double Valor, int Digito) {
  if (!std::isfinite(Valor)) return Valor;
  if (Digito < 0) {
    const int n = std::min(-Digito, kMaxDecimais);
    return DividirPorPotencia(UnidadesArredondadas(Valor, -n), n);
  }
  return double(ArredondarDigitoExt(Valor, Digito));
}

std::int64_t TruncarFixo(double Valor) { return std::int64_t(std::trunc(ArredondarDigitoExt(Valor, -9))); }

double TruncarDecimais(double Valor, int Digitos) {
  const int n = std::min(std::abs(Digitos), kMaxDecimais);
  const Ext inteiro = std::trunc(Ext(Valor));
  const Ext fracao = Ext(Valor) - inteiro;
  if (fracao == 0) return Valor;
  const Ext p = Pot10(n);
  const Ext t = std::trunc(ArredondarDigitoExt(fracao * p, -9));
  return DividirPorPotencia(inteiro * p + t, n);
}

double ArredondarABNT(double Valor, int Digitos, double Tolerancia) {
  if (!std::isfinite(Valor)) return Valor;
  const int n = std::min(std::abs(Digitos), kMaxDecimais);
  const Ext p = Pot10(n);
  const Ext a = std::fabs(Ext(Valor));
  // Split around the units digit so that the scaled number stays small.
  const Ext a10 = a / 10;
  const Ext i = std::trunc(a10);
  const Ext r = (a10 - i) * 10;
  // G = r scaled, binary noise wiped at the ninth decimal: G = m / 10^9.
  using I128 = __int128;
  const I128 bilhao = 1000000000;
  const I128 m = I128(std::trunc(r * p * 1000000000.0L + 0.5L));
  I128 k = m / bilhao;              // the kept digits
  const I128 resto = m % bilhao;    // the nine digits after them
  const I128 d = resto / 10000000;  // the two digits after the kept ones
  if (d > 50) {
    ++k;
  } else if (d == 50) {
    if (k % 2 != 0) {
      ++k;
    } else {
      // frac(G * 10): whatever follows the digits "50".
      const Ext alem = Ext((resto * 10) % bilhao) / Ext(bilhao);
      if (alem > Tolerancia) ++k;
    }
  }
  double resultado = DividirPorPotencia(i * 10 * p + Ext(k), n);
  return Valor < 0 ? -resultado : resultado;
}

int CompararValores(double ValorA, double ValorB, double Tolerancia) {
  const Ext diferenca = ArredondarDigitoExt(std::fabs(Ext(ValorA) - Ext(ValorB)), -9);
  if (diferenca <= Tolerancia) return 0;
  return ValorA < ValorB ? -1 : 1;
}

// --- number texts -------------------------------------------------------------

QString FormatarValorBR(double Valor, const QString& Mascara) {
  // (The regional record is fixed: its Brazilian copy is made once.)
  static const TFormatoRegional f = [] {
    TFormatoRegional r = CopiarFormatoRegional();
    r.SeparadorDecimal = QLatin1Char(',');
    r.SeparadorMilhar = QLatin1Char('.');
    return r;
  }();
  return FormatarNumeroMascara(Valor, Mascara.isEmpty() ? MascaraDecimais(2, true) : Mascara, f);
}

QString MascaraDecimais(int Decimais, bool ComMilhar) {
  if (Decimais <= 0) return QStringLiteral("0");
  const auto montar = [](int d, bool milhar) {
    return (milhar ? QStringLiteral(",") : QString()) + QStringLiteral("0.") + QString(d, QLatin1Char('0'));
  };
  // The usual ones built once: printed documents ask for one per value.
  static const std::array<std::array<QString, 2>, 11> prontas = [&montar] {
    std::array<std::array<QString, 2>, 11> m;
    for (int d = 1; d < 11; ++d) m[size_t(d)] = {montar(d, false), montar(d, true)};
    return m;
  }();
  return Decimais < 11 ? prontas[size_t(Decimais)][ComMilhar ? 1 : 0] : montar(Decimais, ComMilhar);
}

QString FormatarMascaraValor(int NumMascara, double Valor) {
  static const char* const mascaras[] = {
      "#,##0.00",          "#,###,##0.00",          "###,###,##0.00", "#,###,###,##0.00",
      "#,###,###,###,##0.00", "###,###,###,###,##0.00", ",0.000",         ",0.0000",
      "#00%"};
  if (NumMascara < 0 || NumMascara > 8) return FormatarValorBR(Valor, QStringLiteral(",0.00"));
  return FormatarValorBR(Valor, QString::fromLatin1(mascaras[NumMascara]));
}

QString FloatParaTexto(double Valor, QChar SeparadorDecimal, const QString& Mascara) {
  const TFormatoRegional& f = FormatoRegional();
  QString r = FormatarNumeroMascara(Valor, Mascara, f);
  if (f.SeparadorMilhar != f.SeparadorDecimal) r.remove(f.SeparadorMilhar);
  r.replace(f.SeparadorDecimal, SeparadorDecimal);
  return r;
}

QString FloatParaTextoInteiro(double Valor, int Decimais) {
  const Ext v = std::round(Ext(Valor) * Pot10(std::min(std::abs(Decimais), kMaxDecimais)));
  if (v == 0) return QStringLiteral("0");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0Lf", v);
  return QString::fromLatin1(buf);
}

namespace {

// The number of an ASCII text as TextoParaFloat reads it ("." and "," both
// the decimal separator), without the general path's copies; false when
// the text is not ASCII or the separator is another character, so that the
// general path decides.
bool NumeroAsciiRapido(QStringView t, QChar dec, double& Valor, bool& Valido) {
  constexpr qsizetype kMaximo = 64;
  if (t.size() >= kMaximo || (dec != QLatin1Char(',') && dec != QLatin1Char('.'))) return false;
  char b[kMaximo];
  const qsizetype n = t.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = t[i].unicode();
    if (c > 0x7F) return false;
    b[i] = c == ',' ? '.' : char(c);
  }
  // [+-]? (digits (. digits*)? | . digits+) ([eE] [+-]? digits+)?
  auto digito = [&](qsizetype i) { return i < n && b[i] >= '0' && b[i] <= '9'; };
  qsizetype i = 0;
  if (i < n && (b[i] == '+' || b[i] == '-')) ++i;
  qsizetype inteiros = 0, decimais = 0;
  while (digito(i)) ++i, ++inteiros;
  const bool separador = i < n && b[i] == '.';
  if (separador) {
    ++i;
    while (digito(i)) ++i, ++decimais;
  }
  Valido = inteiros > 0 || (separador && decimais > 0);
  if (Valido && i < n && (b[i] == 'e' || b[i] == 'E')) {
    ++i;
    if (i < n && (b[i] == '+' || b[i] == '-')) ++i;
    Valido = digito(i);
    while (digito(i)) ++i;
  }
  Valido = Valido && i == n;
  if (!Valido) return true;
  // Correctly rounded, as Qt's conversion is; a value out of range is left
  // to Qt's conversion.
  const char* inicio = b[0] == '+' ? b + 1 : b;
  const auto [fim, erro] = std::from_chars(inicio, b + n, Valor);
  if (erro == std::errc() && fim == b + n) {
    Valido = std::isfinite(Valor);
    return true;
  }
  QChar largo[kMaximo];
  for (qsizetype k = 0; k < n; ++k) largo[k] = QLatin1Char(b[k]);
  Valor = QStringView(largo, n).toDouble(&Valido);
  Valido = Valido && std::isfinite(Valor);
  return true;
}

}  // namespace

double TextoParaFloat(const QString& Texto) {
  const QChar dec = FormatoRegional().SeparadorDecimal;
  {
    double v = 0;
    bool valido = false;
    if (NumeroAsciiRapido(QStringView(Texto).trimmed(), dec, v, valido)) {
      if (!valido) throw EVOZaConversaoException(QString::fromUtf8("'%1' não é um número válido").arg(Texto));
      return v;
    }
  }
  QString t = Texto.trimmed();
  t.replace(QLatin1Char('.'), dec);
  t.replace(QLatin1Char(','), dec);
  // Read under the regional settings: a sign, digits with one decimal
  // separator, an optional exponent.  No thousands separators.
  static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\,\\d*)?|\\,\\d+)([eE][+-]?\\d+)?$"));
  QString c = t;
  c.replace(dec, QLatin1Char(','));
  bool ok = numero.match(c).hasMatch();
  double v = 0;
  if (ok) {
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    v = c.toDouble(&ok);
    ok = ok && std::isfinite(v);
  }
  if (!ok) throw EVOZaConversaoException(QString::fromUtf8("'%1' não é um número válido").arg(Texto));
  return v;
}

int TextoParaInteiroDef(const QString& Texto, int Padrao) {
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  return ok ? v : Padrao;
}

double TextoParaFloatDef(QStringView Texto, double Padrao) {
  const QStringView t = Texto.trimmed();
  if (t.isEmpty()) return Padrao;
  double v = 0;
  bool valido = false;
  if (NumeroAsciiRapido(t, FormatoRegional().SeparadorDecimal, v, valido)) return valido ? v : Padrao;
  return TextoParaFloatDef(t.toString(), Padrao);
}

double TextoParaFloatDef(const QString& Texto, double Padrao) {
  if (Texto.trimmed().isEmpty()) return Padrao;
  try {
    return TextoParaFloat(Texto);
  } catch (const std::exception&) {
    return Padrao;
  }
}

// --- date texts ---------------------------------------------------------------

QString FormatarDataHora(const QDateTime& DataHora, const QString& Mascara) {
  TFormatoRegional f = CopiarFormatoRegional();
  f.SeparadorData = QLatin1Char('/');
  f.SeparadorHora = QLatin1Char(':');
  return FormatarDataHoraMascara(DataHora, Mascara.isEmpty() ? QStringLiteral("DD/MM/YYYY hh:nn:ss") : Mascara, f);
}

QString FormatarData(const QDateTime& DataHora, const QString& Mascara) {
  return FormatarData(OuZero(DataHora).date(), Mascara);
}

QString FormatarData(const QDate& Data, const QString& Mascara) {
  const QDateTime dia = Data.isValid() ? Data.startOfDay() : QDateTime();
  return FormatarDataHora(dia, Mascara.isEmpty() ? QStringLiteral("DD/MM/YYYY") : Mascara);
}

QDateTime TextoParaDataHora(const QString& Texto, const QString& Formato) {
  if (Texto.isEmpty() || Texto == QLatin1String("0")) return QDateTime();
  TFormatoRegional f = CopiarFormatoRegional();
  if (!Formato.isEmpty()) f.FormatoDataCurto = Formato;
  QString t = Texto;
  t.replace(QLatin1Char('-'), f.SeparadorData);
  t.replace(QLatin1Char('/'), f.SeparadorData);
  t.replace(QLatin1Char(':'), f.SeparadorHora);
  t = t.trimmed();

  int pos = 0;
  QDate data;
  QTime hora(0, 0);
  if (LerData(t, pos, f, data)) {
    PularBrancos(t, pos);
    if (pos < t.size() && !LerHora(t, pos, f, hora)) ErroDataHora(Texto);
  } else {
    pos = 0;
    data = kDataBase;
    if (!LerHora(t, pos, f, hora)) ErroDataHora(Texto);
  }
  PularBrancos(t, pos);
  if (pos != t.size()) ErroDataHora(Texto);
  return QDateTime(data, hora);
}

QDateTime TextoParaDataHoraDef(const QString& Texto, const QDateTime& Padrao, const QString& Formato) {
  if (Texto.trimmed().isEmpty()) return Padrao;
  try {
    return TextoParaDataHora(Texto, Formato);
  } catch (const std::exception&) {
    return Padrao;
  }
}

QDateTime TextoCompactoParaDataHora(const QString& Texto) {
  const QString t = Texto.trimmed();
  auto peca = [&](int inicio, int tamanho) {
    bool ok = false;
    const int v = t.mid(inicio, tamanho).toInt(&ok);
    return ok ? v : 0;
  };
  const QDate data(peca(0, 4), peca(4, 2), peca(6, 2));
  const int h = peca(8, 2), n = peca(10, 2), s = peca(12, 2);
  if (!data.isValid() || !QTime::isValid(h, n, s, 0)) return QDateTime();
  return QDateTime(data, QTime(h, n, s));
}

QString DataParaTextoCompacto(const QDateTime& DataHora) {
  return FormatarDataHoraMascara(DataHora, QStringLiteral("yyyymmdd"), FormatoRegional());
}

QString DataHoraParaTextoCompacto(const QDateTime& DataHora) {
  return FormatarDataHoraMascara(DataHora, QStringLiteral("yyyymmddhhnnss"), FormatoRegional());
}

// --- working days -------------------------------------------------------------

bool EhDiaUtil(const QDateTime& DataHora) { return OuZero(DataHora).date().dayOfWeek() <= 5; }

int ContarDiasUteis(const QDateTime& Inicio, const QDateTime& Fim) {
  if (!Inicio.isValid() || Inicio <= DataZero()) return 0;
  const QDateTime fim = OuZero(Fim);
  int dias = 0;
  for (QDateTime d = Inicio.addDays(1); d <= fim; d = d.addDays(1))
    if (EhDiaUtil(d)) ++dias;
  return dias;
}

QDateTime SomarDiasUteis(int Dias, const QDateTime& DataHora) {
  if (!DataHora.isValid()) return DataHora;
  QDateTime d = DataHora;
  if (Dias == 0) {
    while (!EhDiaUtil(d)) d = d.addDays(1);
    return d;
  }
  const int passo = Dias > 0 ? 1 : -1;
  for (int i = 0; i < std::abs(Dias); ++i) {
    d = d.addDays(passo);
    while (!EhDiaUtil(d)) d = d.addDays(passo);
  }
  return d;
}

// --- versions -------------------------------------------------------------------

QString NormalizarParteVersao(const QString& Parte) {
  const QString p = Parte.trimmed();
  if (p.isEmpty()) return QStringLiteral("000000000");
  if (SoNumeros(p)) return CompletarEsquerda(p, 9, QLatin1Char('0'));
  return p;
}

double CompararVersoes(const QString& VersaoA, const QString& VersaoB, QChar Separador) {
  if (VersaoA.trimmed() == VersaoB.trimmed()) return 0;
  const QStringList a = VersaoA.split(Separador);
  const QStringList b = VersaoB.split(Separador);
  int k = int(std::max(a.size(), b.size())) - 1;
  double resultado = 0;
  for (int i = 0; k >= 0; ++i, --k) {
    const QString pa = NormalizarParteVersao(i < a.size() ? a[i] : QString());
    const QString pb = NormalizarParteVersao(i < b.size() ? b[i] : QString());
    const int c = QString::compare(pa, pb, Qt::CaseSensitive);
    if (c > 0)
      resultado += std::pow(10.0, k);
    else if (c < 0)
      resultado -= std::pow(10.0, k);
  }
  return resultado;
}
