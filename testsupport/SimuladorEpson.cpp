/*
 * Plays the Epson printer at byte level for driver tests. ExtrairQuadro yields either a command
 * frame or a lone ACK or NAK from the host, and Responder checks the sum, has Normal run the
 * command through Executar and frames the result with the status words. The last answer is kept in
 * fUltimo, so that a NAK gets it again without the command running twice. Falhar replaces
 * Responder for a fault and leaves fUltimo and fSomasErradas ready for the NAKs that may follow.
 */
#include "testsupport/SimuladorEpson.h"

#include <cmath>

namespace testsupport {

namespace {

constexpr char kSTXsep = 0x02;
constexpr char kETXsep = 0x03;
constexpr char kESCsep = 0x1B;
constexpr char kFSsep = 0x1C;
constexpr char kACKsep = 0x06;
constexpr char kNAKsep = 0x15;

// The bytes that need an ESC before them inside a field: STX, ETX and 0x1A-0x1F, which takes in
// ESC and FS themselves. Escape and CamposSim must agree on this set.
bool EscapavelSim(char c) {
  const quint8 b = quint8(c);
  return b == 0x02 || b == 0x03 || (b >= 0x1A && b <= 0x1F);
}

// Whole cents as plain digits, with no padding: 3.75 is "375".
QByteArray Cents(double v) { return QByteArray::number(qlonglong(std::llround(v * 100))); }
QByteArray DataSim(const QDateTime& d) { return d.date().toString(QStringLiteral("ddMMyyyy")).toLatin1(); }
QByteArray HoraSim(const QDateTime& d) { return d.time().toString(QStringLiteral("HHmmss")).toLatin1(); }
QByteArray Hex2(const QByteArray& b) { return b.toHex().toUpper(); }

// The fields of a host frame: code, extension, parameters, unescaped.
QList<QByteArray> CamposSim(const QByteArray& Quadro) {
  QList<QByteArray> r;
  QByteArray campo;
  // Skips STX and the sequence byte in front and leaves out ETX and the four sum digits at the
  // end.
  for (int i = 2; i < Quadro.size() - 5; ++i) {
    const char c = Quadro[i];
    // The byte after the ESC is taken as data, so an escaped FS does not split the field. An ESC
    // before an ordinary byte is kept as it is.
    if (c == kESCsep && i + 1 < Quadro.size() - 5 && EscapavelSim(Quadro[i + 1])) {
      campo += Quadro[++i];
    } else if (c == kFSsep) {
      r << campo;
      campo.clear();
    } else {
      campo += c;
    }
  }
  // The last field has no FS after it and is added here; a frame without content therefore still
  // yields one empty field.
  r << campo;
  return r;
}

}  // namespace

QByteArray ProtocoloEpson::Escape(const QByteArray& Campo) {
  QByteArray r;
  for (char c : Campo) {
    if (EscapavelSim(c)) r += kESCsep;
    r += c;
  }
  return r;
}

// Sum of the bytes modulo 65536 as four uppercase hex digits: 02 80 03 gives "0085". It covers the
// frame from STX to ETX, escape bytes included.
QByteArray ProtocoloEpson::Soma(const QByteArray& Bytes) {
  unsigned s = 0;
  for (char c : Bytes) s += quint8(c);
  return QByteArray::number(s % 65536, 16).toUpper().rightJustified(4, '0');
}

// Builds STX, sequence, printer status, fiscal status, an empty field, the return code and, when
// there is data, another empty field and the data, then ETX and the sum. The status words are
// binary and need escaping too: return code 0x0304 goes out as 1B 03 04, since a bare 03 would end
// the frame.
QByteArray ProtocoloEpson::Quadro(quint8 Seq, int SP, int SF, int Retorno, const QList<QByteArray>& Dados) {
  auto palavra = [](int v) {
    QByteArray b;
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
    return b;
  };
  QByteArray q;
  q += kSTXsep;
  q += char(Seq);
  q += Escape(palavra(SP));
  q += kFSsep;
  q += Escape(palavra(SF));
  q += kFSsep;
  q += kFSsep;
  q += Escape(palavra(Retorno));
  if (!Dados.isEmpty()) {
    // Together with the FS in the loop this makes the empty field ahead of the first data field;
    // with no data neither is sent.
    q += kFSsep;
    for (const QByteArray& d : Dados) {
      q += kFSsep;
      q += Escape(d);
    }
  }
  q += kETXsep;
  q += Soma(q);
  return q;
}

// Readable form for the log: code and extension in hex, then the raw parameters, as in
// "0A05|0000|1|1500". Fewer than two fields give an empty text.
QByteArray ProtocoloEpson::Texto(const QByteArray& Quadro) {
  QList<QByteArray> c = CamposSim(Quadro);
  if (c.size() < 2) return {};
  const QByteArray codigo = Hex2(c.takeFirst());
  QByteArray t = codigo + '|' + Hex2(c.takeFirst());
  for (const QByteArray& p : c) t += '|' + p;
  return t;
}

std::optional<QByteArray> ProtocoloEpson::ExtrairQuadro(QByteArray& Entrada) {
  while (!Entrada.isEmpty() && Entrada[0] != kSTXsep) {
    const char c = Entrada[0];
    Entrada.remove(0, 1);
    // An ACK or NAK between frames is handed on as a frame of one byte, which Responder recognises
    // by its size. Other bytes outside a frame are dropped.
    if (c == kACKsep || c == kNAKsep) return QByteArray(1, c);
  }
  for (int i = 2; i < Entrada.size(); ++i) {
    // Jumps over the escaped byte, so an ETX inside a field is not taken for the end of the frame.
    if (Entrada[i] == kESCsep) {
      ++i;
      continue;
    }
    if (Entrada[i] == kETXsep) {
      // The four sum digits must have arrived as well. Until then the frame stays in Entrada and
      // is scanned again from its start.
      if (i + 4 >= Entrada.size()) return std::nullopt;
      const QByteArray q = Entrada.left(i + 5);
      Entrada.remove(0, i + 5);
      return q;
    }
  }
  return std::nullopt;
}

int ProtocoloEpson::PalavraFiscal(const EstadoImpressora& E) const {
  // A value set by the test wins over the state; a negative one means not set.
  if (StatusFiscal >= 0) return StatusFiscal;
  int doc = 0;
  switch (E.Aberto) {
    case DocumentoSimulado::Nenhum: doc = 0; break;
    case DocumentoSimulado::Cupom:
    case DocumentoSimulado::Pagamento: doc = 0x1; break;
    case DocumentoSimulado::NaoFiscal: doc = 0x8; break;
    case DocumentoSimulado::Relatorio: doc = 0x2; break;
    case DocumentoSimulado::Vinculado: doc = 0x3; break;
  }
  // The low bits tell the open document: an open receipt gives 0xC001, a linked coupon 0xC003.
  return 0xC000 | doc;
}

QByteArray ProtocoloEpson::Normal(const QByteArray& Quadro, EstadoImpressora& E, int Forcado) {
  QList<QByteArray> dados;
  // A code of zero or more in Forcado is returned without running the command, so the state stays
  // as it was and no data is sent. The command runs before both status words are worked out, so
  // they show the state after it.
  const int rc = Forcado >= 0 ? Forcado : Executar(Quadro, E, dados);
  const int sp = StatusPrinter >= 0 ? StatusPrinter : (E.PoucoPapel ? 0x0001 : 0);
  // The parameter Quadro hides the method of the same name, hence the qualified call. The answer
  // repeats the sequence byte of the command.
  return Quadro.size() > 1 ? ProtocoloEpson::Quadro(quint8(Quadro[1]), sp, PalavraFiscal(E), rc, dados) : QByteArray();
}

QByteArray ProtocoloEpson::Responder(const QByteArray& Q, EstadoImpressora& E) {
  if (Q.size() == 1) {
    // Collects the host's ACKs and NAKs since the last command; each new command clears it.
    Confirmacoes += Q;
    if (Q[0] != kNAKsep) return {};
    if (fSomasErradas > 0) {
      --fSomasErradas;
      QByteArray b = fUltimo;
      // Swapping the last digit between '0' and something else always makes the sum wrong. The
      // change is made on a copy, and fUltimo stays correct for a later NAK.
      b[b.size() - 1] = b.back() == '0' ? '1' : '0';
      return b;
    }
    return fUltimo;
  }
  Confirmacoes.clear();
  // A command with a wrong sum is neither run nor logged, and the previous answer is kept.
  if (Soma(Q.chopped(4)) != Q.right(4)) return QByteArray(1, kNAKsep);
  fUltimo = Normal(Q, E);
  return QByteArray(1, kACKsep) + fUltimo;
}

QByteArray ProtocoloEpson::Falhar(const QByteArray& Q, const FalhaSimulada& F, EstadoImpressora& E) {
  Confirmacoes.clear();
  switch (F.tipo) {
    case FalhaSimulada::Silencio: return {};
    case FalhaSimulada::Nak: return QByteArray(1, kNAKsep);
    case FalhaSimulada::Erro: fUltimo = Normal(Q, E, F.Codigo); return QByteArray(1, kACKsep) + fUltimo;
    case FalhaSimulada::Papel: fUltimo = Normal(Q, E, F.Codigo ? F.Codigo : 0x0304); return QByteArray(1, kACKsep) + fUltimo;
    // fUltimo is not replaced, so a NAK after these bytes brings the answer of an earlier command.
    case FalhaSimulada::Bruta: return QByteArray(1, kACKsep) + F.Bytes;
    // The command is carried out, but its answer goes out without the ACK in front.
    case FalhaSimulada::Aviso: fUltimo = Normal(Q, E); return fUltimo;
    case FalhaSimulada::Espera: {
      fUltimo = Normal(Q, E);
      QByteArray r(1, kACKsep);
      for (int i = 0; i < F.NumPedacos; ++i) r += QByteArray("\x02\x80\x03" "0085", 7);
      // Interim frames of sequence 0x80 ahead of the answer, NumPedacos of them. The literal is
      // split in two because the digits would otherwise be read as part of the \x03 escape.
      return r + fUltimo;
    }
    case FalhaSimulada::SequenciaAlheia: {
      fUltimo = Normal(Q, E);
      QByteArray alheio = fUltimo.chopped(4);
      // Sequence 255 goes on to 129, any other to the next number. The sum is worked out anew, so
      // the sequence is the only thing wrong with this frame, and the true answer follows it.
      alheio[1] = char(quint8(alheio[1]) == 255 ? 129 : quint8(alheio[1]) + 1);
      return QByteArray(1, kACKsep) + alheio + Soma(alheio) + fUltimo;
    }
    case FalhaSimulada::SomaErrada: {
      fUltimo = Normal(Q, E);
      // The first wrong sum is sent right here and Responder sends the others. With NumPedacos 3,
      // the first two NAKs get a wrong sum again and the third gets the correct answer.
      fSomasErradas = F.NumPedacos - 1;
      QByteArray b = fUltimo;
      b[b.size() - 1] = b.back() == '0' ? '1' : '0';
      return QByteArray(1, kACKsep) + b;
    }
    case FalhaSimulada::Pedacos: fUltimo = Normal(Q, E); return QByteArray(1, kACKsep) + fUltimo;
  }
  return {};
}

int ProtocoloEpson::Executar(const QByteArray& Q, EstadoImpressora& E, QList<QByteArray>& d) {
  QList<QByteArray> campos = CamposSim(Q);
  const QByteArray cmd = Hex2(campos.value(0));
  const QByteArray ext = Hex2(campos.value(1));
  const QList<QByteArray> p = campos.mid(2);
  // Parameters are counted from 1. One that was not sent reads as empty, and as 0 through num,
  // where "1500" with 3 decimals is 1.5.
  auto par = [&p](int n) { return p.value(n - 1); };
  auto num = [&p](int n, int casas) { return p.value(n - 1).toDouble() / std::pow(10.0, casas); };
  const QString chave = QString::fromLatin1(cmd);
  // Logged before any check, so commands refused further down are in the list too.
  E.Executados << QString::fromLatin1(Texto(Q));
  // A test's own answer for a command (data fields separated by "|").
  for (const QString& k : {chave + QLatin1Char('/') + QString::fromLatin1(ext), chave})
    if (E.Registradores.contains(k)) {
      // The key with the extension, such as "0A18/0008", is tried before the code alone. The
      // command then succeeds without touching the state.
      d = E.Registradores.value(k).split('|');
      return 0;
    }
  auto tabela = [&](const QList<TabelaSimulada>& l, int codigo) -> const TabelaSimulada* {
    for (const TabelaSimulada& t : l)
      if (t.Codigo == codigo) return &t;
    return nullptr;
  };
  if (cmd == "0905") {
    d = {QByteArray::number(Colunas)};
  } else if (cmd == "0585") {
    d = {"3", "2"};
  } else if (cmd == "090A") {
    for (int i = 1; i <= 15; ++i) d << "N";
    d[4] = ImprimeCheque ? "S" : "N";
    d[14] = LeCMC7 ? "S" : "N";
  } else if (cmd == "0402") {
    d = {E.NumSerie.toLatin1(), E.NumSerieMFD.toLatin1(), "", E.Modelo.toLatin1(), "", E.Versao.toLatin1(), "", "",
         "01012020"};
  } else if (cmd == "0507") {
    d = {E.Cliche, "", "", "", "", E.CNPJ.toLatin1(), E.IE.toLatin1(), E.IM.toLatin1(),
         QByteArray::number(E.ECF).rightJustified(3, '0'), QByteArray::number(E.Loja).rightJustified(3, '0'), "",
         QByteArray::number(E.Proprietarios)};
  } else if (cmd == "0502") {
    d = {DataSim(E.Relogio), HoraSim(E.Relogio)};
  } else if (cmd == "0906") {
    for (int i = 1; i <= 21; ++i) d << "0";
    d[0] = Cents(E.GT);
    d[1] = Cents(VendaBruta);
  } else if (cmd == "0907") {
    d = {QByteArray::number(E.COO), QByteArray::number(E.CRZ), QByteArray::number(E.CRO), QByteArray::number(E.GNF),
         QByteArray::number(E.CDC), "0", QByteArray::number(E.GRG), QByteArray::number(E.CCF),
         QByteArray::number(E.CFC), "0", "", "0", QByteArray::number(E.COO)};
  } else if (cmd == "080A") {
    const QDateTime abertura(E.DataAbertura.isValid() ? E.DataAbertura : E.Relogio.date(), QTime(8, 0));
    // The reduction with the highest CRZ, or a fixed moment when none is recorded.
    const QDateTime z = E.Reducoes.isEmpty() ? QDateTime(QDate(2026, 3, 1), QTime(23, 0)) : E.Reducoes.last();
    d = {DataSim(abertura), HoraSim(abertura), DataSim(z), HoraSim(z), QByteArray::number(E.COOInicioDia), "", "",
         QByteArray::number(E.CRZRestantes)};
  } else if (cmd == "0810") {
    d = {""};
  } else if (cmd == "0A0A") {
    for (int i = 1; i <= 11; ++i) d << "0";
    d[2] = Cents(E.Pago);
    d[10] = E.Aberto == DocumentoSimulado::Pagamento ? "2" : "1";
  } else if (cmd == "0A01") {
    if (E.Aberto != DocumentoSimulado::Nenhum) return 0x0101;
    E.Aberto = DocumentoSimulado::Cupom;
    ++E.COO;
    ++E.CCF;
    E.Subtotal = E.Pago = 0;
    E.UltimoItem = 0;
    E.TipoUltimoDocumento = 1;
  } else if (cmd == "0A02" || cmd == "0A12") {
    // Once a payment or a subtotal discount has moved the receipt to Pagamento, further items are
    // refused.
    if (E.Aberto != DocumentoSimulado::Cupom) return 0x0101;
    ++E.UltimoItem;
    // Each item is rounded to cents before it is added: "1500" and "250" are 1.5 x 2.50 = 3.75.
    E.Subtotal += std::round(num(3, 3) * num(5, 2) * 100) / 100;
    d = {QByteArray::number(E.UltimoItem)};
  } else if (cmd == "0A04") {
    const double v = num(1, 2);
    // Extensions 0006 and 0007 subtract and add on the subtotal and end the item phase. The others
    // leave the receipt open for items: 0000 and 0004 subtract, the rest add.
    if (ext == "0006" || ext == "0007") {
      E.Subtotal += ext == "0006" ? -v : v;
      E.Aberto = DocumentoSimulado::Pagamento;
    } else {
      E.Subtotal += (ext == "0004" || ext == "0000") ? -v : v;
    }
    d = {Cents(E.Subtotal)};
  } else if (cmd == "0A03") {
    d = {Cents(E.Subtotal)};
  } else if (cmd == "0A05") {
    if (E.Aberto != DocumentoSimulado::Cupom && E.Aberto != DocumentoSimulado::Pagamento) return 0x0102;
    E.Aberto = DocumentoSimulado::Pagamento;
    E.Pago += num(2, 2);
    // At most one of the two is above zero: with 10.00 due and 15.00 paid they are "0" and "500".
    d = {Cents(std::max(0.0, E.Subtotal - E.Pago)), Cents(std::max(0.0, E.Pago - E.Subtotal))};
  } else if (cmd == "0A06") {
    if (E.Aberto != DocumentoSimulado::Cupom && E.Aberto != DocumentoSimulado::Pagamento) return 0x0102;
    E.GT += E.Subtotal;
    VendaBruta += E.Subtotal;
    E.Aberto = DocumentoSimulado::Nenhum;
    d = {QByteArray::number(E.CCF), Cents(E.Pago), Cents(std::max(0.0, E.Pago - E.Subtotal))};
  } else if (cmd == "0A18") {
    if (ext == "0008") {
      // Cancelling with nothing open takes a COO of its own; an open document is cancelled under
      // the number it already has.
      if (E.Aberto == DocumentoSimulado::Nenhum) ++E.COO;
      E.Aberto = DocumentoSimulado::Nenhum;
      E.TipoUltimoDocumento = 23;
    }
    d = {Cents(E.Subtotal), "0"};
  } else if (cmd == "0A22") {
    for (const QByteArray& l : p) E.Impresso += l + '\n';
  } else if (cmd == "0E01") {
    if (E.Aberto != DocumentoSimulado::Nenhum) return 0x0101;
    ++E.COO;
    if (ext == "0004") {
      E.Aberto = DocumentoSimulado::Relatorio;
      ++E.GRG;
      E.TipoUltimoDocumento = 14;
    } else {
      E.Aberto = DocumentoSimulado::NaoFiscal;
      ++E.GNF;
      E.TipoUltimoDocumento = 24;
    }
  } else if (cmd == "0E02") {
    E.Impresso += par(1) + '\n';
  } else if (cmd == "0E06" || (cmd == "0E18" && ext == "0008")) {
    E.Aberto = DocumentoSimulado::Nenhum;
  } else if (cmd == "0E30") {
    ++E.COO;
    E.Aberto = DocumentoSimulado::Vinculado;
    if (ext == "0001") {
      E.TipoUltimoDocumento = 28;
    } else {
      ++E.CDC;
      E.TipoUltimoDocumento = 27;
    }
  } else if (cmd == "0801") {
    ++E.CRZ;
    ++E.COO;
    // CRZ is raised first, so the reduction is stored under its new number, the one 090D looks up.
    E.Reducoes.insert(E.CRZ, E.Relogio);
    E.Aberto = DocumentoSimulado::Nenhum;
    E.TipoUltimoDocumento = 2;
  } else if (cmd == "0802" || cmd == "0805") {
    if (ext == "0001" || ext == "0003") {
      // These extensions return the reading as data, one field for each line that is not empty,
      // after two fixed fields. The others count as a printed document and use up a COO.
      d = {"", "N"};
      for (const QByteArray& l : E.TextoLeitura.split('\n'))
        if (!l.isEmpty()) d << l;
    } else {
      ++E.COO;
      E.TipoUltimoDocumento = 3;
    }
  } else if (cmd == "0908") {
    d = {QByteArray::number(E.TipoUltimoDocumento)};
  } else if (cmd == "0903") {
    d = {QByteArray::number(E.UltimoItem)};
  } else if (cmd == "090D") {
    const int crz = par(1).toInt();
    // A reduction not on record gets the clock's current time rather than a refusal.
    const QDateTime z = E.Reducoes.value(crz, E.Relogio);
    for (int i = 1; i <= 25; ++i) d << "0";
    d[0] = QByteArray::number(crz);
    d[1] = QByteArray::number(E.COO);
    d[2] = QByteArray::number(E.CRO);
    d[3] = Cents(E.VendaBrutaReducao.value(crz));
    d[22] = DataSim(z);
    d[23] = HoraSim(z);
    d[24] = Cents(E.GT);
    for (const AliquotaSimulada& a : E.Aliquotas)
      if (a.ICMS == (ext == "0000")) d << Cents(a.Percentual) << Cents(a.Total);
  } else if (cmd == "0542") {
    int t = 0, s = 0;
    for (const AliquotaSimulada& a : E.Aliquotas)
      d << (a.ICMS ? "T" : "S") + QByteArray::number(a.ICMS ? ++t : ++s).rightJustified(2, '0') << Cents(a.Percentual)
        << Cents(a.Total);
  } else if (cmd == "0540") {
    E.Aliquotas.append({int(E.Aliquotas.size()) + 1, num(1, 2), ext != "0001", 0});
  } else if (cmd == "0901") {
    d = {QByteArray::number(ext == "0002" ? E.Gerenciais.size() : E.MeiosPagamento.size())};
  } else if (cmd == "050D") {
    const TabelaSimulada* m = tabela(E.MeiosPagamento, par(1).toInt());
    if (!m) return 0x090C;
    d = {m->Nome.toLatin1(), m->Vinculado ? "S" : "N"};
  } else if (cmd == "0902") {
    // Each table has its own refusal code for an index that is not there.
    const int i = par(1).toInt();
    if (ext == "0001") {
      const TabelaSimulada* c = tabela(E.NaoFiscais, i);
      if (!c) return 0x0701;
      d = {c->Nome.toLatin1(), Cents(c->Total), QByteArray::number(c->Contador)};
    } else if (ext == "0002") {
      const TabelaSimulada* g = tabela(E.Gerenciais, i);
      if (!g) return 0x0E17;
      d = {g->Nome.toLatin1(), QByteArray::number(g->Contador)};
    } else {
      const TabelaSimulada* m = tabela(E.MeiosPagamento, i);
      if (!m) return 0x0908;
      d = {m->Nome.toLatin1(), Cents(m->Total)};
    }
  } else if (cmd == "050C") {
    // The host chooses the code of a payment method; reports and non-fiscal entries below get the
    // next position in their list.
    E.MeiosPagamento.append({par(1).toInt(), QString::fromLatin1(par(2)), ext == "0001", 0, 0});
  } else if (cmd == "0570") {
    E.Gerenciais.append({int(E.Gerenciais.size()) + 1, QString::fromLatin1(par(1)).trimmed(), false, 0, 0});
  } else if (cmd == "0572") {
    E.NaoFiscais.append({int(E.NaoFiscais.size()) + 1, QString::fromLatin1(par(1)), false, 0, 0});
  } else if (cmd == "0707") {
    E.Gaveta = true;
  } else if (cmd == "0708") {
    d = {E.Gaveta ? "S" : "N"};
  } else if (cmd == "0511") {
    d = {E.HorarioVerao ? "S" : "N"};
  } else if (cmd == "0510") {
    // Carries no value: each call flips the setting, so a driver has to read it with 0511 first.
    E.HorarioVerao = !E.HorarioVerao;
  } else if (cmd == "0513") {
    d = {"N"};
  } else if (cmd == "0551") {
    d = {Operador};
  } else if (cmd == "0550") {
    Operador = par(1);
  }
  // Codes with no branch above also end here and succeed without data.
  return 0;
}

}  // namespace testsupport
