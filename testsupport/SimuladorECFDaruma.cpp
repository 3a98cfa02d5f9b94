/*
 * Plays the Daruma printer at byte level for driver tests. ExtrairQuadro cuts one frame out of the
 * received bytes, Comando strips its trailer, and the first byte of the command picks ResponderFS,
 * ResponderESC or ResponderGS, which change the EstadoImpressora and build the text answer. The FS
 * and ESC sets work on the same state, so a receipt walks through Cupom, Pagamento and Nenhum in
 * either of them and a command out of that order is refused. Values a test puts in Registradores
 * are looked up before the state, and Falhar stands in for Responder when a fault is to be played.
 */
#include "testsupport/SimuladorECFDaruma.h"

#include <cmath>

namespace testsupport {

namespace {

using DocD = DocumentoSimulado;

// Fixed-width number with zeros on the left. An overlong number keeps its first n characters, so
// 1234567 in 6 becomes "123456" and the fields after it stay in place.
QByteArray NumSimDaruma(qlonglong v, int n) { return QByteArray::number(v).rightJustified(n, '0', true); }
// Amounts travel as whole cents: 12.5 in 12 digits is "000000001250". Rounding before the
// conversion keeps a value such as 0.29 from losing a cent.
QByteArray CentavosSimDaruma(double v, int n) { return NumSimDaruma(qRound64(v * 100), n); }
QByteArray TextoSimDaruma(const QString& t, int n) { return t.toLatin1().leftJustified(n, ' ', true); }
// Reverse of the above for a digit field: "0001500" with 3 decimals is 1.5. Text that is not a
// number reads as 0 and raises no error.
double NumeroSimDaruma(const QByteArray& d, int Decimais) { return d.toLongLong() / std::pow(10.0, Decimais); }
// Applied after every sum of amounts, so that binary fractions do not pile up into a wrong cent.
double Arred2SimDaruma(double v) { return std::round(v * 100) / 100; }

// Leaves out separators: "01.00.62" gives "010062".
QByteArray DigitosSimDaruma(const QString& t) {
  QByteArray r;
  for (QChar c : t)
    if (c.isDigit()) r += char(c.unicode());
  return r;
}

char HexSimDaruma(int v) { return "0123456789ABCDEF"[v & 15]; }

// The text of a field closed by FF, from position p (0-based) of c.
QByteArray AteFFSimDaruma(const QByteArray& c, int p) {
  // The search starts at p, so an FF in the binary part before the field is not taken for its end.
  // With no FF the rest of the command is the text.
  const int f = int(c.indexOf(char(0xFF), p));
  return f < 0 ? c.mid(p) : c.mid(p, f - p);
}

// Finds by Codigo, not by position; the first of two equal codes wins. The pointer refers into the
// list and holds only until the list is changed; a code not in use gives null, which callers turn
// into blanks or zeros.
const TabelaSimulada* AchaTabelaSimDaruma(const QList<TabelaSimulada>& t, int Codigo) {
  for (const TabelaSimulada& e : t)
    if (e.Codigo == Codigo) return &e;
  return nullptr;
}

}  // namespace

QByteArray ProtocoloDaruma::Quadro(const QByteArray& c) {
  if (c.isEmpty()) return {};
  // GS ACK is the one GS command closed by a check byte; the others, like the ESC commands, get a
  // CR.
  const bool gsAck = c == QByteArray("\x1D\x06");
  if (c[0] != 0x1C && !gsAck) return c + '\r';
  quint8 x = 0;
  for (char b : c) x ^= quint8(b);
  QByteArray q = c + char(x);
  // The XOR of GS ACK is 0x1D ^ 0x06 = 0x1B, which lies in the range that asks for a 0x00. It is
  // left out here because ExtrairQuadro takes exactly three bytes for a GS frame.
  if (!gsAck && x >= 0x1B && x <= 0x1D) q += '\0';
  return q;
}

QByteArray ProtocoloDaruma::Comando(const QByteArray& q) {
  if (q.isEmpty()) return {};
  if (q[0] == 0x1C) {
    const int n = int(q.size());
    // Undoes the two-byte trailer Quadro adds: a final 0x00 counts as padding only when the byte
    // before it is in 0x1B-0x1D. Otherwise just the check byte goes.
    if (n >= 2 && q[n - 1] == '\0' && quint8(q[n - 2]) >= 0x1B && quint8(q[n - 2]) <= 0x1D) return q.left(n - 2);
    return q.left(n - 1);
  }
  return q.left(q.size() - 1);
}

// The fixed part is nine characters, which puts the data at position 10. Error 10 with extended
// error 78 and no data gives ":10078000" and CR.
QByteArray ProtocoloDaruma::RespostaFS(int Erro, int Estendido, int Aviso, const QByteArray& Dados) {
  return ":" + NumSimDaruma(Erro, 2) + NumSimDaruma(Estendido, 3) + NumSimDaruma(Aviso, 2) + "0" + Dados + "\r";
}

// Returns nullopt while the frame is incomplete and leaves its bytes in Entrada for the next call.
// Bytes ahead of the first ESC, FS or GS are dropped for good.
std::optional<QByteArray> ProtocoloDaruma::ExtrairQuadro(QByteArray& Entrada) {
  int i = 0;
  while (i < Entrada.size() && Entrada[i] != 0x1B && Entrada[i] != 0x1C && Entrada[i] != 0x1D) ++i;
  Entrada.remove(0, i);
  if (Entrada.isEmpty()) return std::nullopt;
  auto tira = [&Entrada](int n) {
    QByteArray q = Entrada.left(n);
    Entrada.remove(0, n);
    return q;
  };
  switch (Entrada[0]) {
    case 0x1D:
      if (Entrada.size() < 3) return std::nullopt;
      return tira(3);
    case 0x1B:
      // The CR has to be the last byte received; one in the middle does not split the input, and
      // everything in the buffer becomes one frame.
      if (!Entrada.endsWith('\r')) return std::nullopt;
      return tira(int(Entrada.size()));
    default: {
      quint8 x = 0;
      for (char b : Entrada) x ^= quint8(b);
      const quint8 ultimo = quint8(Entrada.back());
      // Four bytes are the least an FS frame can have: prefix, class, operation and check byte. A
      // sum of zero ending in 0x1B-0x1D is still held back; the 0x00 that follows leaves the XOR
      // at zero and changes the last byte, so the next call accepts it.
      if (Entrada.size() < 4 || x != 0 || (ultimo >= 0x1B && ultimo <= 0x1D)) return std::nullopt;
      return tira(int(Entrada.size()));
    }
  }
}

// An empty answer means the printer stays silent, as the families other than MFD do on FS
// commands.
QByteArray ProtocoloDaruma::Responder(const QByteArray& Quadro, EstadoImpressora& E) {
  const QByteArray c = Comando(Quadro);
  if (c.isEmpty()) return {};
  if (c[0] == 0x1C) return fFamilia == Familia::MFD ? ResponderFS(c, E, 0) : QByteArray();
  if (c[0] == 0x1D) return ResponderGS(c, E);
  return ResponderESC(c, E);
}

// Silencio, Bruta, Erro and Papel leave the printer state as it was; only the branches that reach
// a Responder method carry the command out.
QByteArray ProtocoloDaruma::Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) {
  const QByteArray c = Comando(Quadro);
  const bool fs = !c.isEmpty() && c[0] == 0x1C;
  switch (F.tipo) {
    case FalhaSimulada::Silencio: return {};
    case FalhaSimulada::Bruta: return F.Bytes;
    // Without bytes of its own the fault runs the command normally. The answer is returned whole;
    // no splitting takes place here.
    case FalhaSimulada::Pedacos: return F.Bytes.isEmpty() ? Responder(Quadro, E) : F.Bytes;
    case FalhaSimulada::Erro:
      E.Executados << QStringLiteral("recusado");
      // Codigo 1007800 unpacks to error 10, extended error 78 and warning 0.
      if (fs) return RespostaFS(F.Codigo / 100000, (F.Codigo / 100) % 1000, F.Codigo % 100, {});
      return ":E" + NumSimDaruma(F.Codigo % 100, 2) + "\r";
    case FalhaSimulada::Papel:
      return fs ? RespostaFS(50, F.Codigo, 0, {}) : QByteArray(":E50\r");
    case FalhaSimulada::Aviso:
      // Only FS answers have a warning field, so for other commands the fault amounts to a normal
      // answer.
      if (fs && fFamilia == Familia::MFD) return ResponderFS(c, E, F.Codigo);
      return Responder(Quadro, E);
    default: return Responder(Quadro, E);
  }
}

// ---- Registers ----

QByteArray ProtocoloDaruma::Registrador(const QByteArray& Numero, EstadoImpressora& E) {
  // The key is the number exactly as sent, leading zeros included: a test must set "082", not
  // "82". The switch below works on the integer, where 082 is 82.
  const QString chave = QString::fromLatin1(Numero);
  if (E.Registradores.contains(chave)) return E.Registradores.value(chave);
  const int n = Numero.toInt();
  // Builds a table as 20 slots of Tam characters in the order of Codigo. A code not in use yields
  // a blank slot, so the host can find slot i at (i - 1) x Tam.
  auto tabela = [](const QList<TabelaSimulada>& t, int Tam) {
    QByteArray r;
    for (int i = 1; i <= 20; ++i) {
      const TabelaSimulada* e = AchaTabelaSimDaruma(t, i);
      r += TextoSimDaruma(e ? e->Nome : QString(), Tam);
    }
    return r;
  };
  switch (n) {
    case 1: return CentavosSimDaruma(E.GT, 18);
    case 2: return CentavosSimDaruma(0, 18);
    // 28 totals of 13 digits: 16 for the rates, by Codigo, and 12 that are always zero.
    case 3: {
      QByteArray r;
      for (int i = 1; i <= 16; ++i) {
        double t = 0;
        for (const AliquotaSimulada& a : E.Aliquotas)
          if (a.Codigo == i) t = a.Total;
        r += CentavosSimDaruma(t, 13);
      }
      return r + QByteArray(12 * 13, '0');
    }
    case 7: return CentavosSimDaruma(0, 13);
    case 23: return NumSimDaruma(E.CRO, 4);
    case 24: return NumSimDaruma(E.CRZ, 4);
    case 25: return NumSimDaruma(E.CRZRestantes, 4);
    case 26: return NumSimDaruma(E.COO, 6);
    // The number before the day's first one: COOInicioDia 120 gives "000119".
    case 27: return NumSimDaruma(E.COOInicioDia - 1, 6);
    case 28: return NumSimDaruma(E.GNF, 6);
    case 30: return NumSimDaruma(E.CCF, 6);
    case 44: {
      QByteArray r;
      for (int i = 1; i <= 20; ++i) {
        const TabelaSimulada* e = AchaTabelaSimDaruma(E.Gerenciais, i);
        r += NumSimDaruma(e ? e->Contador : 0, 4);
      }
      return r;
    }
    // "1" under the same condition in which the cancellation (FS 'F' 0xD3) is accepted: something
    // is open, or the last document was a receipt closed normally.
    case 46: return E.Aberto != DocD::Nenhum || E.TipoUltimoDocumento == 1 ? "1" : "0";
    case 47: return CentavosSimDaruma(E.Subtotal, 12);
    case 48: return CentavosSimDaruma(E.Pago, 12);
    case 50: return NumSimDaruma(E.COO, 6);
    // Cupom and Pagamento are one kind of document here; register 57 tells the two phases apart.
    case 56:
      switch (E.Aberto) {
        case DocD::Cupom:
        case DocD::Pagamento: return "1";
        case DocD::NaoFiscal: return "2";
        case DocD::Relatorio: return "3";
        case DocD::Vinculado: return "4";
        default: return "0";
      }
    case 57: return E.Aberto == DocD::Pagamento ? "2" : E.Aberto == DocD::Cupom ? "1" : "0";
    case 58: return NumSimDaruma(E.UltimoItem, 3);
    case 66: return E.Relogio.toString(QStringLiteral("ddMMyyyyhhmmss")).toLatin1();
    case 70: return E.DataAbertura.isValid() ? E.DataAbertura.toString(QStringLiteral("ddMMyyyy")).toLatin1() : "01012000";
    case 77: return E.NumSerieMFD.toLatin1();
    case 78: return E.NumSerie.toLatin1();
    case 81: return E.Modelo.toLatin1();
    case 82: return "010062";
    case 83: return DigitosSimDaruma(E.Versao);
    case 90: return E.CNPJ.toLatin1();
    case 91: return E.IE.toLatin1();
    case 94: return NumSimDaruma(E.Proprietarios, 2);
    case 107: return NumSimDaruma(E.ECF, 3);
    case 108: return E.HorarioVerao ? "1" : "0";
    // 16 slots of five characters: "0" for ICMS or "1" for the others, then the percentage times
    // 100. An ICMS rate of 18% is "01800"; a free slot is five spaces.
    case 125: {
      QByteArray r;
      for (int i = 1; i <= 16; ++i) {
        QByteArray s(5, ' ');
        for (const AliquotaSimulada& a : E.Aliquotas)
          if (a.Codigo == i) s = QByteArray(a.ICMS ? "0" : "1") + NumSimDaruma(qRound64(a.Percentual * 100), 4);
        r += s;
      }
      return r;
    }
    case 126: return tabela(E.MeiosPagamento, 15);
    case 127: return tabela(E.NaoFiscais, 15);
    case 128: return tabela(E.Gerenciais, 15);
    case 129: return NumSimDaruma(E.Loja, 4);
    // Three decimals for the quantity and two for the price. ResponderFS parses items with its own
    // constants dq and dp, so a test that overrides this register does not change how items are
    // read.
    case 139: return "32";
    default: return {};
  }
}

// ---- FS commands (MFD printers) ----

QByteArray ProtocoloDaruma::ResponderFS(const QByteArray& c, EstadoImpressora& E, int Aviso) {
  if (c.size() < 3) return RespostaFS(16, 0, 0, {});
  const char classe = c[1];
  const quint8 op = quint8(c[2]);
  // The log entry has the operation in hex, for example "fs:F:c8" for opening a receipt.
  const QByteArray nome = QByteArray("fs:") + classe + ':' + QByteArray(1, char(op)).toHex();
  if (classe == 'R') {
    // Reads are logged by register instead, as "reg:139", and are logged even if the operation is
    // then refused.
    E.Executados << QString::fromLatin1("reg:" + c.mid(3));
    // A read answer has no error fields: the value follows the echoed operation and register
    // number directly.
    if (op == 0xC8) return ":" + QByteArray(1, char(0xC8)) + c.mid(3, 3) + Registrador(c.mid(3, 3), E) + "\r";
    if (op == 0xC9) {
      // An indexed read uses a five-digit key, register then index: "00901" is register 009, index
      // 01. When the test has not set it, register 9 takes the total of a payment method, 11 the
      // four-digit counter of a non-fiscal entry, and other registers the total of a non-fiscal
      // entry.
      const QString chave = QString::fromLatin1(c.mid(3, 5));
      QByteArray v = E.Registradores.value(chave);
      if (!E.Registradores.contains(chave)) {
        const int reg = c.mid(3, 3).toInt(), nn = c.mid(6, 2).toInt();
        const TabelaSimulada* e = AchaTabelaSimDaruma(reg == 9 ? E.MeiosPagamento : E.NaoFiscais, nn);
        v = reg == 11 ? NumSimDaruma(e ? e->Contador : 0, 4) : CentavosSimDaruma(e ? e->Total : 0, 13);
      }
      return ":" + QByteArray(1, char(0xC9)) + c.mid(3, 3) + v + "\r";
    }
    return RespostaFS(16, 14, 0, {});
  }
  E.Executados << QString::fromLatin1(nome);
  const int dq = 3, dp = 2;  // the decimals of register 139
  // A refused command must not stay in Executados, so its entry is taken back. This works only
  // while the command's own entry is the last one: nothing else may be logged between the append
  // above and a call to erro.
  auto erro = [&E](int Codigo, int Estendido) {
    E.Executados.removeLast();
    return RespostaFS(Codigo, Estendido, 0, {});
  };
  QByteArray dados;
  if (classe == 'F') {
    switch (op) {
      case 0xC8:
        if (E.Aberto != DocD::Nenhum) return erro(10, 78);
        E.Aberto = DocD::Cupom;
        ++E.COO;
        ++E.CCF;
        // The amounts are reset on opening, not on closing, so the registers still tell the
        // figures of the receipt just closed.
        E.Subtotal = E.Pago = 0;
        E.UltimoItem = 0;
        dados = NumSimDaruma(E.COO, 6) + NumSimDaruma(E.CCF, 6);
        break;
      case 0xC9:
      case 0xCF: {
        if (E.Aberto != DocD::Cupom) return erro(11, 82);
        // Quantity is 7 digits from byte 5 and price 8 digits from byte 12: "0001500" and
        // "00000250" are 1.5 x 2.50, which adds 3.75 to the subtotal.
        const double qtd = NumeroSimDaruma(c.mid(5, 7), dq), preco = NumeroSimDaruma(c.mid(12, 8), dp);
        const double total = Arred2SimDaruma(qtd * preco);
        E.Subtotal = Arred2SimDaruma(E.Subtotal + total);
        ++E.UltimoItem;
        // The description of 0xCF begins one byte later than that of 0xC9.
        const int pd = op == 0xCF ? 52 : 51;
        E.Impresso += AteFFSimDaruma(c, pd) + '\n';
        dados = NumSimDaruma(E.UltimoItem, 3) + "0" + CentavosSimDaruma(total, 11);
        break;
      }
      case 0xCA: {
        // Only types '1' and '3' have their amount read, '1' as a deduction and '3' as an
        // addition; other types leave the subtotal unchanged.
        const char tipo = c.size() > 6 ? c[6] : '0';
        const double v = tipo == '1' || tipo == '3' ? NumeroSimDaruma(c.mid(7, 11), 2) : 0;
        E.Subtotal = Arred2SimDaruma(E.Subtotal + (tipo == '3' ? v : -v));
        break;
      }
      case 0xCB: dados = c.mid(3, 3) + CentavosSimDaruma(0, 11); break;
      case 0xCC: dados = CentavosSimDaruma(0, 11); break;
      case 0xCE: {
        // Accepted again during payment. It has to come before 0xD1 and 0xD2, because the move to
        // Pagamento below is what those two check for.
        if (E.Aberto != DocD::Cupom && E.Aberto != DocD::Pagamento) return erro(11, 82);
        const double v = NumeroSimDaruma(c.mid(4, 12), 2);
        E.Subtotal = Arred2SimDaruma(E.Subtotal + (c[3] == '3' ? v : -v));
        E.Aberto = DocD::Pagamento;
        dados = CentavosSimDaruma(E.Subtotal, 12);
        break;
      }
      case 0xD1: {
        if (E.Aberto != DocD::Pagamento) return erro(39, 119);
        E.Pago = Arred2SimDaruma(E.Pago + NumeroSimDaruma(c.mid(5, 12), 2));
        const double saldo = Arred2SimDaruma(E.Subtotal - E.Pago);
        // The sign has a place of its own, hence fabs for the digits. A subtotal of 10.00 with
        // 15.00 paid gives "-000000000500", the change; a balance still owed, or zero, has "+".
        dados = QByteArray(saldo >= 0 ? "+" : "-") + CentavosSimDaruma(std::fabs(saldo), 12);
        break;
      }
      case 0xD2:
        if (E.Aberto != DocD::Pagamento) return erro(39, 120);
        E.GT = Arred2SimDaruma(E.GT + E.Subtotal);
        E.Aberto = DocD::Nenhum;
        // Type 1 marks a receipt closed normally and keeps it open to cancellation by 0xD3.
        // Subtotal is kept too, since that answer reports it.
        E.TipoUltimoDocumento = 1;
        E.Impresso += AteFFSimDaruma(c, 4) + '\n';
        dados = NumSimDaruma(E.COO, 6) + CentavosSimDaruma(E.Subtotal, 12);
        break;
      case 0xD3:
        // With nothing open, only a receipt that was just closed can be cancelled. The type 2 set
        // below makes a second cancellation fail with 12/122.
        if (E.Aberto == DocD::Nenhum && E.TipoUltimoDocumento != 1) return erro(12, 122);
        dados = NumSimDaruma(E.COO, 6) + NumSimDaruma(E.CCF, 6) + CentavosSimDaruma(E.Subtotal, 12);
        E.Aberto = DocD::Nenhum;
        E.TipoUltimoDocumento = 2;
        break;
      default: break;
    }
  } else if (classe == 'C') {
    // The entry goes under the index the host sends, two digits, with the name after it. An index
    // already in use is appended again, and lookups keep finding the older entry.
    const int nn = c.mid(3, 2).toInt();
    const QString descricao = QString::fromLatin1(c.mid(5)).trimmed();
    if (op == 0xCB) E.MeiosPagamento.append({nn, descricao, true, 0, 0});
    if (op == 0xCC) E.NaoFiscais.append({nn, descricao, false, 0, 0});
    if (op == 0xCD) E.Gerenciais.append({nn, descricao, false, 0, 0});
  }
  return RespostaFS(0, 0, Aviso, dados);
}

// ---- ESC commands ----

QByteArray ProtocoloDaruma::ResponderESC(const QByteArray& c, EstadoImpressora& E) {
  if (c.size() < 2) return ":E16\r";
  const quint8 op = quint8(c[1]);
  // Two keys are tried for a test's own answer: the whole command in hex, then the operation
  // alone. ESC 0xFB "00" looks for "esc:fb3030" and then "esc:fb", so one set of parameters can be
  // answered differently from the rest. A hit returns before the switch, and the command then has
  // no effect on the state.
  const QString chave = QStringLiteral("esc:") + QString::fromLatin1(c.mid(1).toHex());
  const QString chaveOp = QStringLiteral("esc:") + QString::fromLatin1(c.mid(1, 1).toHex());
  E.Executados << chaveOp;
  if (E.Registradores.contains(chave)) return E.Registradores.value(chave) + "\r";
  if (E.Registradores.contains(chaveOp)) return E.Registradores.value(chaveOp) + "\r";
  const QByteArray eco = QByteArray(":\x1B") + char(op);
  const bool aberto = E.Aberto == DocD::Cupom || E.Aberto == DocD::Pagamento;
  const bool fs2000 = fFamilia == Familia::FS2000;
  const QByteArray ok = ":0000\r";
  // Takes back the log entry as erro does for FS commands, under the same condition that it is
  // still the last one.
  auto recusa = [&E](int Codigo) {
    E.Executados.removeLast();
    return ":E" + NumSimDaruma(Codigo, 2) + "\r";
  };
  switch (op) {
    case 0xC3:
      switch (fFamilia) {
        case Familia::FS345: return ":100430000\r";
        case Familia::FS315: return ":100330000\r";
        case Familia::FS2000: return ":100040000\r";
        case Familia::MFD: return ":100620000\r";
      }
      break;
    case 0xEF: {
      // '1' is an open receipt in either phase, '0' a report or linked coupon, '5' anything else.
      // 0xEB below codes the same state differently, with '2' for a report and '0' for the rest.
      const char estado = aberto ? '1' : (E.Aberto == DocD::Relatorio || E.Aberto == DocD::Vinculado) ? '0' : '5';
      return eco + NumSimDaruma(E.ECF, 4) + estado + NumSimDaruma(E.COO, 6) + QByteArray(14, '0') +
             CentavosSimDaruma(E.Subtotal, 14) + CentavosSimDaruma(E.GT, 18) + "\r";
    }
    case 0xEB: {
      const char estado = aberto ? '1' : (E.Aberto == DocD::Relatorio ? '2' : '0');
      return ":00000" + QByteArray(1, estado) + NumSimDaruma(E.COO, 6) + NumSimDaruma(E.UltimoItem, 3) +
             QByteArray(12, '0') + CentavosSimDaruma(E.Subtotal, 12) + CentavosSimDaruma(E.GT, 18) + "\r";
    }
    case 0xE5:
      return ":0000" + QByteArray(1, E.Arredondamento ? '1' : '0') + (E.HorarioVerao ? "1" : "0") + "0" +
             (E.HorarioVerao ? "1" : "0") + "\r";
    // The year has two digits here and four in register 66.
    case 0xE6: return ":" + E.Relogio.toString(QStringLiteral("ddMMyyhhmmss")).toLatin1() + "\r";
    case 0xDD: return ":010120100000\r";
    case 0xE8: return ":" + E.Cliche.leftJustified(144, ' ', true) + "\r";
    case 0xE9: return ":000000000000000" + TextoSimDaruma(E.NumSerie, 8) + "0000" + NumSimDaruma(E.ECF, 4) + "\r";
    // The operation has a different answer on FS-2000: an 18-digit amount instead of the serial
    // number.
    case 0xEC:
      if (fs2000) return ":00000" + CentavosSimDaruma(0, 18) + "\r";
      return ":V" + TextoSimDaruma(E.NumSerie, 8) + "\r";
    case 0xED:
      return ":00000" + NumSimDaruma(E.COOInicioDia, 6) + "000000" + NumSimDaruma(E.GNF, 6) + QByteArray(24, '0') +
             NumSimDaruma(E.CRO, 6) + NumSimDaruma(E.CRZ, 6) + QByteArray(102, '0') + QByteArray(16 * 14, '0') + "\r";
    case 0xF0: {
      QByteArray r = eco + CentavosSimDaruma(0, 18) + QByteArray(5 * 14, '0');
      for (int i = 1; i <= 16; ++i) {
        double t = 0;
        for (const AliquotaSimulada& a : E.Aliquotas)
          if (a.Codigo == i) t = a.Total;
        r += CentavosSimDaruma(t, 14);
      }
      return r + QByteArray(14, '0') + "\r";
    }
    case 0xF4: {
      QByteArray r = eco + NumSimDaruma(E.COOInicioDia, 6) + "000000" + NumSimDaruma(E.GNF, 6) + QByteArray(16, '0') +
                     NumSimDaruma(E.CRO, 4) + NumSimDaruma(E.CRZ, 4) + "0000";
      for (int i = 0; i < 16; ++i) {
        // Payment totals go by position in the list here, whereas the rate totals of 0xF0 go by
        // Codigo.
        const TabelaSimulada* m = i < E.MeiosPagamento.size() ? &E.MeiosPagamento[i] : nullptr;
        r += CentavosSimDaruma(m ? m->Total : 0, 14);
      }
      r += CentavosSimDaruma(0, 14);
      for (int i = 0; i < 16; ++i) r += QByteArray(18, '0');
      r += QByteArray(106, '0');
      for (int i = 0; i < 16; ++i) r += QByteArray(18, '0');
      return r + "\r";
    }
    case 0xFA:
      return ":" + (E.DataAbertura.isValid() ? E.DataAbertura.toString(QStringLiteral("ddMMyy")).toLatin1() : "000000") + "\r";
    case 0xFB: {
      // A missing or non-numeric number converts to 0 and so asks for the current owner's data.
      // Other numbers are only checked against Proprietarios.
      const int nn = c.mid(2, 2).toInt();
      if (nn == 0)
        return ":00000" + TextoSimDaruma(E.CNPJ, 18) + "00000" + TextoSimDaruma(E.IE, 15) + "00000000000" +
               TextoSimDaruma(E.IM, 15) + "\r";
      return nn <= E.Proprietarios ? QByteArray(":0000\r") : QByteArray(":??\r");
    }
    case 0xE7: {
      QByteArray r = ":" + QByteArray(1, char(0xE7));
      for (const AliquotaSimulada& a : E.Aliquotas) {
        // The letter holds both code and kind: code 3 at 12% is "C1200" for ICMS and "c1200"
        // otherwise. Only rates that exist are listed, with no blank slots.
        const char letra = char((a.ICMS ? 'A' : 'a') + a.Codigo - 1);
        r += letra + NumSimDaruma(qRound64(a.Percentual * 100), 4);
      }
      return r + "\r";
    }
    // The non-fiscal table is sent twice, first the entries without Vinculado and then those with
    // it. An entry keeps its slot number in both blocks and is blank in the one it does not belong
    // to. Payment slots not in use get a default name, "Pagamento Tipo A" for the first.
    case 0xEE: {
      QByteArray r = ":" + QByteArray(20, '0');
      for (int i = 0; i < 16; ++i) {
        const TabelaSimulada* e = AchaTabelaSimDaruma(E.NaoFiscais, i + 1);
        r += " " + TextoSimDaruma(e && !e->Vinculado ? e->Nome : QString(), 21);
      }
      for (int i = 0; i < 16; ++i) {
        const TabelaSimulada* e = AchaTabelaSimDaruma(E.NaoFiscais, i + 1);
        r += TextoSimDaruma(e && e->Vinculado ? e->Nome : QString(), 21);
      }
      for (int i = 0; i < 16; ++i) {
        const TabelaSimulada* e = AchaTabelaSimDaruma(E.MeiosPagamento, i + 1);
        r += e ? QByteArray(e->Vinculado ? "V" : " ") + TextoSimDaruma(e->Nome, 17)
               : " " + TextoSimDaruma(QStringLiteral("Pagamento Tipo ") + QChar('A' + i), 17);
      }
      return r + "\r";
    }
    case 0xC8:
      if (E.Aberto != DocD::Nenhum) return recusa(10);
      E.Aberto = DocD::Cupom;
      ++E.COO;
      E.Subtotal = E.Pago = 0;
      E.UltimoItem = 0;
      return ok;
    case 0xE1:
    case 0xDF:
    case 0xD7:
    case 0xCA: {
      if (E.Aberto != DocD::Cupom) return recusa(11);
      // The four item commands differ only in where price and quantity stand and in their
      // decimals; all end in the same sum. For 0xCA, "0000002500" at byte 32 and "00002000" at
      // byte 42 are 2.50 x 2, adding 5.00.
      double qtd = 0, preco = 0;
      if (op == 0xE1) {
        preco = NumeroSimDaruma(c.mid(25, 9), 3);
        // This quantity arrives with its decimal comma in the text, "001,50", so it is converted
        // as a decimal number and not scaled.
        qtd = c.mid(34, 6).replace(',', '.').toDouble();
      } else if (op == 0xDF) {
        preco = NumeroSimDaruma(c.mid(22, 10), 3);
        qtd = NumeroSimDaruma(c.mid(32, 8), 3);
      } else if (op == 0xD7) {
        preco = NumeroSimDaruma(c.mid(25, 9), 2);
        qtd = c.mid(34, 5).toDouble();
      } else {
        preco = NumeroSimDaruma(c.mid(32, 10), 3);
        qtd = NumeroSimDaruma(c.mid(42, 8), 3);
      }
      E.Subtotal = Arred2SimDaruma(E.Subtotal + Arred2SimDaruma(qtd * preco));
      ++E.UltimoItem;
      return ok;
    }
    case 0xF1:
    case 0xCE:
      // 0xCE has two meanings. Outside FS-2000 it cancels, by the same rule as FS 0xD3; on FS-2000
      // it goes on to the discount or surcharge below, like 0xF1.
      if (op == 0xCE && !fs2000) {
        if (E.Aberto == DocD::Nenhum && E.TipoUltimoDocumento != 1) return recusa(12);
        E.Aberto = DocD::Nenhum;
        E.TipoUltimoDocumento = 2;
        return ok;
      }
      if (!aberto) return recusa(11);
      E.Subtotal = Arred2SimDaruma(E.Subtotal + (c[2] == '3' ? 1 : -1) * NumeroSimDaruma(c.mid(3, 12), 2));
      E.Aberto = DocD::Pagamento;
      return ok;
    case 0xF2:
    case 0xCF: {
      if (E.Aberto != DocD::Pagamento) return recusa(39);
      // FS-2000 names the payment method by two digits, the others by one letter where 'A' is code
      // 1. The amount starts right after it, at byte 4 or byte 3.
      const int tam = fs2000 ? 2 : 1;
      E.Pago = Arred2SimDaruma(E.Pago + NumeroSimDaruma(c.mid(2 + tam, 12), 2));
      // An unknown method adds to no total, but the amount still counts as paid.
      for (TabelaSimulada& m : E.MeiosPagamento)
        if (m.Codigo == (fs2000 ? c.mid(2, 2).toInt() : c[2] - 'A' + 1)) m.Total += NumeroSimDaruma(c.mid(2 + tam, 12), 2);
      return ok;
    }
    case 0xF3:
    case 0xD1:
      if (E.Aberto != DocD::Pagamento) return recusa(39);
      E.GT = Arred2SimDaruma(E.GT + E.Subtotal);
      E.Aberto = DocD::Nenhum;
      E.TipoUltimoDocumento = 1;
      E.Impresso += AteFFSimDaruma(c, 2) + '\n';
      return ok;
    // Closes whatever is open without a check and keeps TipoUltimoDocumento.
    case 0xD3:
      E.Aberto = DocD::Nenhum;
      return ok;
    case 0xD4:
    case 0xD8:
      E.Aberto = DocD::Nenhum;
      return ok;
    case 0xDC: {
      // An 'S' marks a rate that is not ICMS and pushes the four digits one byte on: "1800" is
      // 18.00%.
      const bool iss = c.size() > 2 && c[2] == 'S';
      int codigo = 1;
      // One above the highest code in use, so gaps are not refilled and the first rate gets 1.
      for (const AliquotaSimulada& a : E.Aliquotas) codigo = std::max(codigo, a.Codigo + 1);
      E.Aliquotas.append({codigo, NumeroSimDaruma(c.mid(iss ? 3 : 2, 4), 2), !iss, 0});
      return ok;
    }
    case 0xDA:
      E.MeiosPagamento.append({c[5] - 'A' + 1, QString::fromLatin1(c.mid(6)).trimmed(), c[4] == 'V', 0, 0});
      return ok;
    case 0xE2: {
      int codigo = 1;
      for (const TabelaSimulada& n : E.NaoFiscais) codigo = std::max(codigo, n.Codigo + 1);
      E.NaoFiscais.append({codigo, QString::fromLatin1(c.mid(3)).trimmed(), c[2] == 'V', 0, 0});
      return ok;
    }
    default: break;
  }
  // Operations with no case of their own are acknowledged and change nothing.
  return ok;
}

// ---- GS status ----

QByteArray ProtocoloDaruma::ResponderGS(const QByteArray& c, EstadoImpressora& E) {
  // The key uses the second byte only, so GS ACK is "gs:06" whatever its check byte.
  const QString chave = QStringLiteral("gs:") + QString::fromLatin1(c.mid(1, 1).toHex());
  E.Executados << chave;
  if (E.Registradores.contains(chave)) return E.Registradores.value(chave) + "\r";
  const quint8 op = c.size() > 1 ? quint8(c[1]) : 0;
  QByteArray s(8, '0');  // characters 2 to 9
  // Posicao counts from the ':' as character 1, hence the offset of 2: position 5 is s[3]. Each
  // character is a hex digit holding four status bits.
  auto poe = [&s](int Posicao, int Valor) { s[Posicao - 2] = HexSimDaruma(Valor); };
  const bool aberto = E.Aberto == DocD::Cupom || E.Aberto == DocD::Pagamento;
  switch (op) {
    case 0xFF:
      // An open drawer together with low paper gives 8 | 1, the digit "9".
      poe(2, (E.Gaveta ? 8 : 0) | (E.PoucoPapel ? 1 : 0));
      poe(3, E.PoucoPapel ? 1 : 0);
      poe(5, aberto ? 4 : 0);
      // The 4 is set in every answer, so this digit is "6" with the day closed and "4" otherwise.
      poe(7, (E.DiaFechado ? 2 : 0) | 4);
      break;
    case 0x05:
      poe(2, E.Gaveta ? 8 : 0);
      poe(3, E.PoucoPapel ? 1 : 0);
      poe(5, (E.DiaFechado ? 4 : 0) | 2);
      poe(6, 1);
      break;
    case 0x06:
      poe(5, E.DiaFechado ? 8 : 0);
      break;
    default: break;
  }
  return ":" + s + "\r";
}

}  // namespace testsupport
