#include "testsupport/SimuladorSwedaSTX.h"

#include <cmath>

namespace testsupport {

namespace {

constexpr char kSTXsim = 0x02;
constexpr char kETXsim = 0x03;
constexpr char kACKsim = 0x06;
constexpr char kNAKsim = 0x15;

quint8 SomaSweda(const QByteArray& t) {
  unsigned s = 0;
  for (char c : t) s += quint8(c);
  return quint8(s);
}

QByteArray Direita(const QByteArray& t, int n) { return t.left(n).leftJustified(n, ' '); }
QByteArray Zeros(qlonglong v, int n) { return QByteArray::number(v).rightJustified(n, '0', true); }
QByteArray Centavos(double v, int n) { return Zeros(std::llround(v * 100), n); }

double NumeroSweda(QByteArray t) {
  t.replace('%', "");
  t.replace(',', '.');
  return t.toDouble();
}

}  // namespace

QByteArray ProtocoloSwedaSTX::Bloco(quint8 Seq, const QByteArray& Tarefa, char Tipo, int Codigo, const QByteArray& Dados) {
  QByteArray b;
  b += kSTXsim;
  b += char(Seq);
  b += Tarefa.left(2);
  b += Tipo;
  b += Zeros(Codigo, 4);
  b += Dados;
  b += kETXsim;
  b += char(SomaSweda(b));
  return b;
}

QByteArray ProtocoloSwedaSTX::Texto(const QByteArray& Quadro) { return Quadro.mid(2, Quadro.size() - 4); }

std::optional<QByteArray> ProtocoloSwedaSTX::ExtrairQuadro(QByteArray& Entrada) {
  while (!Entrada.isEmpty() && Entrada[0] != kSTXsim) {
    const char c = Entrada[0];
    Entrada.remove(0, 1);
    if (c == kACKsim || c == kNAKsim) return QByteArray(1, c);
  }
  const int etx = int(Entrada.indexOf(kETXsim, 2));
  if (etx < 0 || etx + 1 >= Entrada.size()) return std::nullopt;
  const QByteArray q = Entrada.left(etx + 2);
  Entrada.remove(0, etx + 2);
  return q;
}

QByteArray ProtocoloSwedaSTX::Primeiro(QList<QByteArray> Blocos) {
  if (Blocos.isEmpty()) return QByteArray(1, kACKsim);
  fUltimo = Blocos.takeFirst();
  fFila = Blocos;
  return QByteArray(1, kACKsim) + fUltimo;
}

QByteArray ProtocoloSwedaSTX::Responder(const QByteArray& Quadro, EstadoImpressora& E) {
  if (Quadro.size() == 1) {
    Confirmacoes += Quadro;
    if (Quadro[0] == kNAKsim) {
      if (fSomasErradas > 0) {
        --fSomasErradas;
        QByteArray b = fUltimo;
        b[b.size() - 1] = char(quint8(b.back()) + 1);
        return b;
      }
      return fUltimo;
    }
    if (fFila.isEmpty()) return {};
    fUltimo = fFila.takeFirst();
    return fUltimo;
  }
  Confirmacoes.clear();
  if (quint8(Quadro.back()) != SomaSweda(Quadro.chopped(1))) return QByteArray(1, kNAKsim);
  return Primeiro(Executar(Quadro, E));
}

QByteArray ProtocoloSwedaSTX::Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) {
  Confirmacoes.clear();
  const quint8 seq = quint8(Quadro.size() > 1 ? Quadro[1] : 0);
  const QByteArray tarefa = Texto(Quadro).left(2);
  switch (F.tipo) {
    case FalhaSimulada::Silencio: return {};
    case FalhaSimulada::Nak: return QByteArray(1, kNAKsim);
    case FalhaSimulada::Erro: E.Executados << QString::fromLatin1(Texto(Quadro)) + QStringLiteral(" (recusado)");
      return Primeiro({Bloco(seq, tarefa, '+', F.Codigo, {})});
    case FalhaSimulada::Aviso: return Primeiro({Bloco(seq, tarefa, '!', F.Codigo, {})});
    case FalhaSimulada::Bruta: return QByteArray(1, kACKsim) + F.Bytes;
    case FalhaSimulada::Espera: {
      QList<QByteArray> b;
      for (int i = 0; i < F.NumPedacos; ++i) b << Bloco(seq, tarefa, '!', 98, {});
      return Primeiro(b + Executar(Quadro, E));
    }
    case FalhaSimulada::SequenciaAlheia:
      return Primeiro(QList<QByteArray>{Bloco(quint8(seq == 254 ? 43 : seq + 1), tarefa, '+', 0, {})} + Executar(Quadro, E));
    case FalhaSimulada::SomaErrada: {
      const QByteArray r = Primeiro(Executar(Quadro, E));
      fSomasErradas = F.NumPedacos - 1;
      QByteArray b = r;
      b[b.size() - 1] = char(quint8(b.back()) + 1);
      return b;
    }
    case FalhaSimulada::Papel: return Primeiro(Executar(Quadro, E, quint8(F.Codigo)));
    case FalhaSimulada::Pedacos: return Primeiro(Executar(Quadro, E));
  }
  return {};
}

QByteArray ProtocoloSwedaSTX::Registrador(const QByteArray& Nome, const EstadoImpressora& E) const {
  const QString nome = QString::fromLatin1(Nome);
  if (E.Registradores.contains(nome)) return E.Registradores.value(nome);
  if (Nome == "I1")
    return QByteArray(21, ' ') + Direita(E.Modelo.toLatin1(), 21) + QByteArray(8, ' ') +
           Direita(E.NumSerie.toLatin1(), 22) + Direita(E.Versao.toLatin1(), 9) + VersaoProtocolo;
  if (Nome == "H2") return Zeros(E.Loja, 5) + Zeros(E.ECF, 4) + "SN S";
  if (Nome == "U2") return "3";
  if (Nome == "R2") return QByteArray(35, ' ') + "A12" + QByteArray(6, ' ') + "0576";
  if (Nome == "A4")
    return Zeros(E.CRO, 4) + Zeros(E.CRZ, 4) + Zeros(E.GNF, 6) + Zeros(E.GRG, 6) + Zeros(E.CCF, 6) + Zeros(0, 6) +
           Zeros(E.COO, 6) + Zeros(E.CDC, 4) + Zeros(0, 4) + Zeros(0, 4) + Zeros(E.CFC, 4);
  if (Nome == "A1") return Centavos(E.GT, 18) + QByteArray(14, ' ') + Centavos(E.GT, 14);
  if (Nome == "I8") {
    QByteArray t = E.Relogio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toLatin1();
    return t + (E.HorarioVerao ? "V" : " ");
  }
  if (Nome == "D4" || Nome == "E4" || Nome == "D2" || Nome == "E2") {
    const bool icms = Nome[0] == 'D';
    QByteArray r;
    for (const AliquotaSimulada& a : E.Aliquotas)
      if (a.ICMS == icms) r += Nome[1] == '4' ? Zeros(std::llround(a.Percentual * 100), 4) : Centavos(a.Total, 13);
    return r;
  }
  if (Nome == "H8") return "111000";
  if (Nome == "B4" || Nome == "B2" || Nome == "B8") {
    QByteArray r;
    for (const TabelaSimulada& m : E.MeiosPagamento)
      r += Nome == "B4" ? Direita(m.Nome.toLatin1(), 21) : Nome == "B2" ? QByteArray(m.Vinculado ? "2" : "0") : Centavos(m.Total, 13);
    return r;
  }
  if (Nome == "F1" || Nome == "F2") {
    QByteArray r;
    for (const TabelaSimulada& g : E.Gerenciais) r += Nome == "F1" ? Direita(g.Nome.toLatin1(), 26) : Zeros(g.Contador, 4);
    return r;
  }
  if (Nome == "C4" || Nome == "C2" || Nome == "C8") {
    QByteArray r;
    for (const TabelaSimulada& c : E.NaoFiscais)
      r += Nome == "C4" ? "+" + Direita(c.Nome.toLatin1(), 19) : Nome == "C2" ? Centavos(c.Total, 13) : Zeros(c.Contador, 4);
    return r;
  }
  if (Nome == "L1") return QByteArray(25, ' ') + Centavos(E.Subtotal, 13) + QByteArray(13, ' ') + Centavos(E.Pago, 13);
  if (Nome == "L2") return Zeros(E.UltimoItem, 4);
  if (Nome == "L8") return "0000";
  if (Nome == "I32") return Zeros(E.Proprietarios, 2) + Direita(E.NumSerieMFD.toLatin1(), 21);
  if (Nome == "G64") return "  " + Direita(E.CNPJ.toLatin1(), 18) + Direita(E.IE.toLatin1(), 21) + Direita(E.IM.toLatin1(), 21);
  if (Nome == "H4") return E.Cliche;
  if (Nome == "A2") {
    const QDateTime z = E.Reducoes.isEmpty() ? QDateTime(QDate(2026, 3, 1), QTime(23, 0)) : E.Reducoes.last();
    return z.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toLatin1() + "  " +
           E.Relogio.date().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
  }
  return {};
}

QList<QByteArray> ProtocoloSwedaSTX::Executar(const QByteArray& Quadro, EstadoImpressora& E, quint8 PrimeiroStatus) {
  const quint8 seq = quint8(Quadro[1]);
  const QByteArray texto = Texto(Quadro);
  const QByteArray cmd = texto.left(2);
  const QList<QByteArray> p = texto.mid(3).split('|');
  auto ok = [&](const QByteArray& dados = QByteArray()) { return QList<QByteArray>{Bloco(seq, cmd, '+', 0, dados)}; };
  if (cmd != "34") E.Executados << QString::fromLatin1(texto);
  if (cmd == "34") {
    if (texto.size() > 3) return ok(Registrador(p.value(0), E));
    char l2 = 'A';
    quint8 st2 = 0;
    switch (E.Aberto) {
      case DocumentoSimulado::Nenhum: break;
      case DocumentoSimulado::Cupom: l2 = 'C'; st2 = 0x10; break;
      case DocumentoSimulado::Pagamento: l2 = 'C'; st2 = 0x30; break;
      case DocumentoSimulado::NaoFiscal: l2 = 'D'; break;
      case DocumentoSimulado::Relatorio:
      case DocumentoSimulado::Vinculado: l2 = 'G'; break;
    }
    quint8 st1 = PrimeiroStatus;
    if (!st1) st1 = quint8((E.Gaveta ? 0x04 : 0) | (E.PoucoPapel ? 0x20 : 0));
    QByteArray d;
    d += E.DiaFechado ? 'C' : 'A';
    d += l2;
    d += char(st1);
    d += char(st2);
    d += "0000";
    return ok(d);
  }
  if (cmd == "65") return ok(E.DadosUltimaReducaoZ);
  if (cmd == "01") {
    E.Aberto = DocumentoSimulado::Cupom;
    ++E.COO;
    ++E.CCF;
    E.Subtotal = E.Pago = 0;
    E.UltimoItem = 0;
  } else if (cmd == "02") {
    ++E.UltimoItem;
    E.Subtotal += std::round(NumeroSweda(p.value(0)) * NumeroSweda(p.value(2)) * 100) / 100;
  } else if (cmd == "64") {
    if (E.Aberto == DocumentoSimulado::Cupom) E.Aberto = DocumentoSimulado::Pagamento;
  } else if (cmd == "06") {
    E.Pago += NumeroSweda(p.value(1));
  } else if (cmd == "07") {
    if (E.Aberto == DocumentoSimulado::Cupom || E.Aberto == DocumentoSimulado::Pagamento) E.GT += E.Subtotal;
    E.Aberto = DocumentoSimulado::Nenhum;
    E.Impresso += p.value(0) + '\n';
  } else if (cmd == "08") {
    E.Aberto = DocumentoSimulado::Nenhum;
  } else if (cmd == "16") {
    ++E.CRZ;
    ++E.COO;
    E.Reducoes.insert(E.CRZ, E.Relogio);
    E.Aberto = DocumentoSimulado::Nenhum;
  } else if (cmd == "15") {
    ++E.COO;
    if (p.value(0) == "TXT") {
      QList<QByteArray> b;
      for (const QByteArray& l : E.TextoLeitura.split('\n'))
        if (!l.isEmpty()) {
          // A line of the reading: its text from the seventh byte on.
          QByteArray linha;
          linha += kSTXsim;
          linha += char(seq);
          linha += cmd + ">0" + l + '\n';
          linha += kETXsim;
          linha += char(SomaSweda(linha));
          b << linha;
        }
      return b + ok();
    }
  } else if (cmd == "20") {
    E.Aberto = DocumentoSimulado::NaoFiscal;
    ++E.COO;
  } else if (cmd == "43") {
    E.Aberto = DocumentoSimulado::Relatorio;
    ++E.COO;
  } else if (cmd == "50") {
    E.Aberto = DocumentoSimulado::Vinculado;
    ++E.COO;
  } else if (cmd == "25") {
    E.Impresso += texto.mid(3);
  } else if (cmd == "32") {
    const QByteArray a = p.value(0);
    E.Aliquotas.append({int(E.Aliquotas.size()) + 1, NumeroSweda(a.mid(1)), a.startsWith('T'), 0});
  } else if (cmd == "23") {
    E.Relogio = QDateTime::fromString(QString::fromLatin1(p.value(0) + ' ' + p.value(1)),
                                      QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  return ok();
}

}  // namespace testsupport
