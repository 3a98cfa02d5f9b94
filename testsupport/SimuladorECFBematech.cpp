/*
 * Answers a host's frames as one printer family would, working from the byte layout and the shared
 * printer state. ExtrairQuadro cuts one complete frame out of the input. Responder then checks its
 * sum, has Dados build the reply data, applies the command's effect on the open document and
 * counters, and wraps the data with an acknowledge byte and Status. TamanhoResposta fixes how many
 * data bytes a command returns, so Dados, Responder and Falhar depend on it agreeing with the
 * host's expectations.
 */
#include "testsupport/SimuladorECFBematech.h"

namespace testsupport {

namespace {

// Adds the bytes as unsigned: with a signed char, bytes from 0x80 up would be subtracted and the
// sum would not match the host's.
int SomaBlocoBema(const QByteArray& b) {
  int s = 0;
  for (char c : b) s += quint8(c);
  return s;
}

// Zero-pads to exactly n digits; a longer number is cut to its first n, so 12345 in 4 digits gives
// "1234".
QByteArray DigitosSimBema(qlonglong v, int n) { return QByteArray::number(v).rightJustified(n, '0', true); }

QByteArray SoDigitosSim(const QString& t) {
  QByteArray r;
  for (QChar c : t)
    if (c.isDigit()) r += char(c.unicode());
  return r;
}

// Answer lengths of the registers, by number.
int TamanhoRegistradorSim(int n) {
  // Built once, on first use. Registers not listed are two bytes long, which is four BCD digits,
  // as for the counters 9 to 12.
  static const QMap<int, int> kTamanhos = [] {
    QMap<int, int> m;
    auto por = [&m](std::initializer_list<int> ns, int t) {
      for (int x : ns) m[x] = t;
    };
    por({0}, 15);
    por({2}, 33);
    por({3, 68}, 9);
    por({4, 5, 22, 30, 66, 77, 78, 79, 80, 81, 82}, 7);
    por({6, 7, 27, 31, 41, 54, 55, 56, 67, 253}, 3);
    por({13}, 186);
    por({16, 29, 70}, 2);
    por({17, 20, 21, 28, 65, 74, 75, 76, 254}, 1);
    por({23, 26, 64, 72}, 6);
    por({24, 73}, 18);
    por({25}, 171);
    por({32}, 1925);
    por({33}, 1550);
    por({34}, 600);
    por({40, 42, 43, 44, 58}, 20);
    por({47}, 60);
    por({48, 51}, 570);
    por({49}, 620);
    por({50}, 780);
    por({60}, 42);
    por({61}, 6);
    por({62, 63}, 10);
    return m;
  }();
  return kTamanhos.value(n, 2);
}

}  // namespace

// Packs two digits per byte, high nibble first; an odd count gets a leading zero, so "123" becomes
// 01 23. Digitos must hold only '0' to '9', since nothing is checked here.
QByteArray ProtocoloBematech::BCD(const QByteArray& Digitos) {
  QByteArray d = Digitos;
  if (d.size() % 2) d.prepend('0');
  QByteArray r;
  for (int i = 0; i < d.size(); i += 2) r += char(((d[i] - '0') << 4) | (d[i + 1] - '0'));
  return r;
}

// Layout: 0x02, length, block, sum, both numbers low byte first. The length counts the block plus
// the two sum bytes. Block 1B 06 gives 02 04 00 1B 06 21 00.
QByteArray ProtocoloBematech::Quadro(const QByteArray& Bloco) {
  const int n = int(Bloco.size()) + 2, s = SomaBlocoBema(Bloco);
  return QByteArray(1, 0x02) + char(n & 0xFF) + char((n >> 8) & 0xFF) + Bloco + char(s & 0xFF) + char((s >> 8) & 0xFF);
}

// Drops the three header bytes, the block's first byte and the two sum bytes, leaving the command
// code and its arguments. A frame too short for these yields an empty command.
QByteArray ProtocoloBematech::Comando(const QByteArray& Quadro) {
  return Quadro.size() < 6 ? QByteArray() : Quadro.mid(4, Quadro.size() - 6);
}

// Data bytes only, without acknowledge and status. -1 marks text of open length and 0 a command
// that returns no data; callers must handle -1 before using it as a size.
int ProtocoloBematech::TamanhoResposta(const QByteArray& c) {
  if (c.isEmpty()) return 219;  // the older printers' partial totals
  if (c[0] == '#') return TamanhoRegistradorSim(c.size() > 1 ? quint8(c[1]) : 0);
  // Readings handed back through the port: a text of any length closed by ETX.
  if (c[0] == 'E' || c.startsWith(">E") || (c[0] == 0x08 && (c.endsWith('r') || c.endsWith('R')))) return -1;
  switch (c[0]) {
    case 'X': return 621;
    case 0x1A: return 33;
    case 0x1E: return 3;
    case 0x1D: return 7;
    case 0x17: return 1;
    case 'W': return 436;
    case 'G': return 2;
    default: break;
  }
  if (c.startsWith(">7")) return 308;
  if (c.startsWith(">0")) return 1;
  return 0;
}

std::optional<QByteArray> ProtocoloBematech::ExtrairQuadro(QByteArray& Entrada) {
  const int i = int(Entrada.indexOf(char(0x02)));
  if (i < 0) {
    Entrada.clear();
    return std::nullopt;
  }
  if (i > 0) Entrada.remove(0, i);
  if (Entrada.size() < 3) return std::nullopt;
  // The length field excludes the three header bytes: 04 00 means a frame of 7 bytes. Until they
  // have all arrived the input is kept for the next call, and bytes beyond them stay for the
  // following frame.
  const int total = 3 + quint8(Entrada[1]) + 256 * quint8(Entrada[2]);
  if (Entrada.size() < total) return std::nullopt;
  QByteArray q = Entrada.left(total);
  Entrada.remove(0, total);
  return q;
}

// Two bytes normally, four in extended mode, where ST3 follows low byte first. Outside that mode
// ST3 is dropped.
QByteArray ProtocoloBematech::Status(int ST1, int ST2, int ST3) const {
  QByteArray s;
  s += char(ST1);
  s += char(ST2);
  if (fEstendido) {
    s += char(ST3 & 0xFF);
    s += char((ST3 >> 8) & 0xFF);
  }
  return s;
}

QByteArray ProtocoloBematech::Dados(const QByteArray& c, EstadoImpressora& E, bool& Recusado) {
  const int tam = TamanhoResposta(c);
  auto texto = [tam](const QByteArray& t) { return t.leftJustified(tam, ' ', true); };
  // Two digits per byte fill the register exactly: a grand total of 1234.56 becomes 123456 cents,
  // padded to 18 digits for the nine bytes of register 3.
  auto bcd = [tam](qlonglong v) { return BCD(DigitosSimBema(v, tam * 2)); };
  if (!c.isEmpty() && c[0] == '#') {
    const int n = c.size() > 1 ? quint8(c[1]) : 0;
    const QString chave = QString::number(n);
    // A value the test stored under the register's decimal number wins over the state; "!" makes
    // the register refuse. Stored values are padded with NULs or cut to the register's length.
    if (E.Registradores.contains(chave)) {
      const QByteArray v = E.Registradores.value(chave);
      if (v == "!") Recusado = true;
      return v == "!" ? QByteArray(tam, '\0') : v.leftJustified(tam, '\0', true);
    }
    const QDateTime& r = E.Relogio;
    switch (n) {
      case 0: return texto(E.NumSerie.toLatin1());
      case 1: return BCD(SoDigitosSim(E.Versao).left(4).rightJustified(4, '0'));
      case 3: return bcd(qRound64(E.GT * 100));
      case 9: return bcd(E.CRZ);
      case 10: return bcd(E.CRO);
      case 11: return bcd(E.Proprietarios);
      case 12: return bcd(E.UltimoItem);
      case 14: return bcd(E.ECF);
      case 15: return bcd(E.Loja);
      // Bit flags: coupon open 1, in payment 3 (both bits), summer time 4. A coupon in payment
      // during summer time reads 7.
      case 17: {
        int b = 0;
        if (E.Aberto == DocumentoSimulado::Cupom) b |= 1;
        if (E.Aberto == DocumentoSimulado::Pagamento) b |= 3;
        if (E.HorarioVerao) b |= 4;
        return QByteArray(1, char(b));
      }
      case 22: return bcd(qRound64(E.Pago * 100));
      case 23: return BCD(r.toString(QStringLiteral("ddMMyyhhmmss")).toLatin1());
      case 27: return E.DataAbertura.isValid() ? BCD(E.DataAbertura.toString(QStringLiteral("ddMMyy")).toLatin1())
                                               : BCD("000000");
      case 28: return QByteArray(1, char(E.Arredondamento));
      case 40:
        if (fEstendido) return texto(E.NumSerie.toLatin1());
        break;
      case 41:
        if (fEstendido) return BCD(SoDigitosSim(E.Versao).left(6).rightJustified(6, '0'));
        break;
      case 65: {
        int b = 0;
        if (E.Aberto == DocumentoSimulado::NaoFiscal) b |= 1;
        if (E.Aberto == DocumentoSimulado::Relatorio) b |= 2;
        if (E.Aberto == DocumentoSimulado::Vinculado) b |= 4;
        return QByteArray(1, char(b));
      }
      default: break;
    }
    // Reached by unknown registers, and by 40 and 41 outside extended mode. The zeros keep the
    // answer at its expected length despite the refusal.
    Recusado = true;
    return QByteArray(tam, '\0');
  }
  if (tam < 0) return E.TextoLeitura;
  if (c.isEmpty() || c[0] == 'W') return E.Registradores.value(QStringLiteral("W")).leftJustified(tam, '\0', true);
  // The last reduction's data, as set by the test.
  if (c[0] == 'X' || c.startsWith(">7"))
    return E.Registradores.value(QString::fromLatin1(c.left(c[0] == 'X' ? 1 : 2))).leftJustified(tam, '\0', true);
  switch (c[0]) {
    case 0x1E: return bcd(E.COO);
    case 0x1D: return bcd(qRound64(E.Subtotal * 100));
    case 0x17: return QByteArray(1, E.Gaveta ? char(1) : char(0));
    // One zero byte, then 16 rates of four digits in hundredths of a percent, 18% being 18 00.
    // Missing rates are zero, so the length is always 33.
    case 0x1A: {
      QByteArray d;
      for (int i = 0; i < 16; ++i)
        d += DigitosSimBema(i < E.Aliquotas.size() ? qRound64(E.Aliquotas[i].Percentual * 100) : 0, 4);
      return QByteArray(1, '\0') + BCD(d);
    }
    case 'G': {
      const QString nome = QString::fromLatin1(c.mid(1, 16)).trimmed();
      int codigo = 0;
      for (const TabelaSimulada& t : E.MeiosPagamento)
        if (t.Nome.compare(nome, Qt::CaseInsensitive) == 0) codigo = t.Codigo;
      // An unknown name is registered with the next number, so asking again, in any letter case,
      // returns the same code.
      if (codigo == 0) {
        codigo = int(E.MeiosPagamento.size()) + 1;
        E.MeiosPagamento.append({codigo, nome, c.size() > 17 && c[17] == '1', 0, 0});
      }
      // Each decimal digit gets its own byte: code 12 is sent as 01 02.
      return BCD(QByteArray("0") + char('0' + codigo / 10) + '0' + char('0' + codigo % 10));
    }
    default: break;
  }
  return QByteArray(tam, '\0');
}

QByteArray ProtocoloBematech::Responder(const QByteArray& Quadro, EstadoImpressora& E) {
  const QByteArray bloco = Quadro.mid(3, Quadro.size() - 5);
  const int s = SomaBlocoBema(bloco);
  // The size test comes first because it guards the indexing after it, and it also ensures the
  // block has a first byte for the next check.
  if (Quadro.size() < 6 || quint8(Quadro[Quadro.size() - 2]) != (s & 0xFF) ||
      quint8(Quadro[Quadro.size() - 1]) != ((s >> 8) & 0xFF))
    return QByteArray(1, char(21));
  if (!fEstendido && bloco[0] == char(0x1C)) return QByteArray(1, char(21));
  const QByteArray c = bloco.mid(1);
  bool recusado = false;
  const QByteArray dados = Dados(c, E, recusado);
  // Returning here leaves the document state and counters untouched by a refused command; only
  // "recusado" is logged.
  if (recusado) {
    E.Executados << QStringLiteral("recusado");
    return QByteArray(1, char(6)) + dados + Status(0x04, 0, 1);
  }
  // Documents: the state the readers see.
  QString nome = c.isEmpty() ? QStringLiteral("parciais") : QString::fromLatin1(c.toHex().left(2));
  if (!c.isEmpty()) {
    switch (c[0]) {
      case 0x00:
        E.Aberto = DocumentoSimulado::Cupom;
        ++E.COO;
        E.UltimoItem = 0;
        break;
      case 0x09: case '8': case '?':
        ++E.UltimoItem;
        break;
      case '>':
        if (c.startsWith(">I")) ++E.UltimoItem;
        break;
      case 'H':
        E.Aberto = DocumentoSimulado::Pagamento;
        break;
      case 0x22: case 0x0E:
        E.Aberto = DocumentoSimulado::Nenhum;
        break;
      // Readings, reports and linked coupons: what they print goes to Impresso.
      case 0x06:
        E.Impresso += "LEITURA X\n";
        break;
      // The counter rises first, so the date is filed under the new number: with CRZ at 0, the
      // first reduction is entry 1.
      case 0x05:
        ++E.CRZ;
        E.Reducoes[E.CRZ] = E.Relogio;
        E.Aberto = DocumentoSimulado::Nenhum;
        E.Impresso += "REDUCAO Z\n";
        break;
      case 0x08:
        // A reading sent to the port has length -1 and is not added to the printed text.
        if (TamanhoResposta(c) >= 0) E.Impresso += "LEITURA DA MEMORIA FISCAL\n";
        break;
      case 0x14:
        // The bare code opens the report; with text after it, the same code prints that text.
        if (c.size() == 1) {
          E.Aberto = DocumentoSimulado::Relatorio;
          ++E.GRG;
        } else {
          E.Impresso += c.mid(1);
        }
        break;
      case 'S':
        E.Aberto = DocumentoSimulado::Relatorio;
        ++E.GRG;
        break;
      case 'B':
        E.Aberto = DocumentoSimulado::Vinculado;
        ++E.CDC;
        break;
      case 'C':
        E.Impresso += c.mid(1);
        break;
      case 0x15:
        E.Aberto = DocumentoSimulado::Nenhum;
        break;
      case '9':
        E.Impresso += "CHEQUE\n";
        break;
      default: break;
    }
  }
  E.Executados << nome;
  // Computed after the switch, so the status reflects the document state this command leaves
  // behind.
  int st1 = E.PoucoPapel ? 0x40 : 0;
  if (!fEstendido && c == QByteArray(1, char(19)) && E.Aberto != DocumentoSimulado::Nenhum) st1 |= 0x02;
  // Open-length text reverses the usual order: status comes before the text, and 0x03 marks its
  // end, since no length tells the host where to stop.
  if (TamanhoResposta(c) < 0) return QByteArray(1, char(6)) + Status(st1, 0, 0) + dados + QByteArray(1, 0x03);
  return QByteArray(1, char(6)) + dados + Status(st1, 0, 0);
}

QByteArray ProtocoloBematech::Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) {
  switch (F.tipo) {
    case FalhaSimulada::Silencio: return {};
    case FalhaSimulada::Nak: return QByteArray(1, char(21));
    case FalhaSimulada::Bruta: return F.Bytes;
    // Returns the whole answer, from Bytes or by carrying the command out; NumPedacos is not read
    // here.
    case FalhaSimulada::Pedacos: return F.Bytes.isEmpty() ? Responder(Quadro, E) : F.Bytes;
    case FalhaSimulada::Papel: {
      // Zeros stand in for the data so the host finds the status where it expects it; -1 becomes
      // no data. The command is not carried out.
      const int tam = qMax(0, TamanhoResposta(Comando(Quadro)));
      return QByteArray(1, char(6)) + QByteArray(tam, '\0') + Status(0x80, 0, fEstendido ? 11 : 0);
    }
    case FalhaSimulada::Erro: {
      const int tam = qMax(0, TamanhoResposta(Comando(Quadro)));
      E.Executados << QStringLiteral("recusado");
      // Codigo packs the whole status: ST1 in the low byte, ST2 in the next, ST3 in the upper 16
      // bits. 0x00010004 gives ST1 4, ST2 0, ST3 1, the same as an ordinary refusal.
      return QByteArray(1, char(6)) + QByteArray(tam, '\0') +
             Status(F.Codigo & 0xFF, (F.Codigo >> 8) & 0xFF, (F.Codigo >> 16) & 0xFFFF);
    }
    // Other fault types carry the command out and return its normal answer.
    default: return Responder(Quadro, E);
  }
}

}  // namespace testsupport
