#include "testsupport/SimuladorEscECF.h"

#include <cmath>

namespace testsupport {

namespace {

constexpr char kSOHesim = 0x01, kACKesim = 0x06, kWAKesim = 0x11, kNAKesim = 0x15, kSYNesim = 0x16, kENQesim = 0x05;

QByteArray CentavosEscECF(double Valor) { return QByteArray::number(qint64(std::llround(Valor * 100))); }

double NumeroEscECF(const QByteArray& Texto, int Decimais) { return Texto.toLongLong() / std::pow(10.0, Decimais); }

QByteArray CurtaEscECF(char Tipo, int Cat, int Ret) {
  QByteArray r;
  r += Tipo;
  r += char(Cat);
  r += char(Ret);
  r += '\0';
  r += '\0';
  r += '\0';
  return r;
}

}  // namespace

std::optional<QByteArray> ProtocoloEscECF::ExtrairQuadro(QByteArray& Entrada) {
  while (!Entrada.isEmpty() && Entrada[0] != kSOHesim && Entrada[0] != kSYNesim && Entrada[0] != kENQesim)
    Entrada.remove(0, 1);
  if (Entrada.isEmpty()) return std::nullopt;
  int n = 0;
  if (Entrada[0] == kSYNesim) {
    n = 1;
  } else if (Entrada[0] == kENQesim) {
    n = 2;
  } else {
    if (Entrada.size() < 6) return std::nullopt;
    n = 7 + quint8(Entrada[4]) + quint8(Entrada[5]) * 256;
  }
  if (Entrada.size() < n) return std::nullopt;
  const QByteArray q = Entrada.left(n);
  Entrada.remove(0, n);
  return q;
}

ProtocoloEscECF::Pedido ProtocoloEscECF::Ler(const QByteArray& Quadro) {
  Pedido p;
  if (Quadro.size() < 7) return p;
  p.Seq = quint8(Quadro[1]);
  p.Cmd = quint8(Quadro[2]);
  p.Ext = quint8(Quadro[3]);
  const int len = quint8(Quadro[4]) + quint8(Quadro[5]) * 256;
  QByteArray bloco = Quadro.mid(6, len);
  if (bloco.endsWith('|')) bloco.chop(1);
  if (len > 0) p.Params = bloco.split('|');
  return p;
}

QByteArray ProtocoloEscECF::Texto(const QByteArray& Quadro) {
  if (Quadro.size() < 7) return Quadro.toHex();
  return QByteArray::number(quint8(Quadro[2])) + '|' + Quadro.mid(6, quint8(Quadro[4]) + quint8(Quadro[5]) * 256);
}

QByteArray ProtocoloEscECF::Comando(quint8 Seq, quint8 Cmd, const QList<QByteArray>& Params) {
  QByteArray bloco;
  for (const QByteArray& p : Params) bloco += p + '|';
  QByteArray q;
  q += kSOHesim;
  q += char(Seq);
  q += char(Cmd);
  q += '\0';
  q += char(bloco.size() & 0xFF);
  q += char(bloco.size() >> 8);
  q += bloco;
  quint8 s = 0;
  for (int i = 1; i < q.size(); ++i) s = quint8(s + quint8(q[i]));
  q += char(s);
  return q;
}

QByteArray ProtocoloEscECF::Bloco(quint8 Seq, quint8 Cmd, quint8 Cat, const QByteArray& Ret, const QByteArray& Brs) {
  QByteArray q;
  q += kSOHesim;
  q += char(Seq);
  q += char(Cmd);
  q += '\0';
  q += char(Cat);
  q += Ret.leftJustified(4, '\0', true);
  q += char(Brs.size() & 0xFF);
  q += char(Brs.size() >> 8);
  q += Brs;
  quint8 s = 0;
  for (int i = 1; i < q.size(); ++i) s = quint8(s + quint8(q[i]));
  q += char(s);
  return q;
}

QByteArray ProtocoloEscECF::Aceitar(const Pedido& p, int Cat, int Ret, const QList<QByteArray>& Campos) {
  UltimaSeq = p.Seq;
  fBlocos.clear();
  const int porBloco = CamposPorBloco > 0 && Cat == 0 ? CamposPorBloco : int(std::max<qsizetype>(1, Campos.size()));
  for (int i = 0; i == 0 || i < Campos.size(); i += porBloco) {
    QByteArray brs;
    for (int j = i; j < std::min<int>(int(Campos.size()), i + porBloco); ++j) brs += Campos[j] + '|';
    const bool ultimo = i + porBloco >= Campos.size();
    QByteArray ret(4, '\0');
    ret[0] = char(Cat != 0 ? Ret : (ultimo ? 1 : 0));
    ret[3] = char(Fabricante);
    fBlocos.append(Bloco(p.Seq, p.Cmd, quint8(Cat), ret, brs));
  }
  return QByteArray(1, kACKesim);
}

QByteArray ProtocoloEscECF::Responder(const QByteArray& Quadro, EstadoImpressora& E) {
  if (Quadro.isEmpty()) return {};
  if (Quadro[0] == kSYNesim) return QByteArray(1, kSYNesim) + char(UltimaSeq);
  if (Quadro[0] == kENQesim) {
    const int n = Quadro.size() > 1 ? quint8(Quadro[1]) : 0;
    QByteArray b = fBlocos.value(n);
    if (b.isEmpty()) return {};
    if (fAlheia) {
      fAlheia = false;
      b = Bloco(quint8(b[1] + 7), quint8(b[2]), quint8(b[4]), b.mid(5, 4), b.mid(11, quint8(b[9]) + quint8(b[10]) * 256));
    } else if (fSomaErrada) {
      fSomaErrada = false;
      b[b.size() - 1] = char(b[b.size() - 1] + 1);
    }
    return b;
  }
  quint8 s = 0;
  for (int i = 1; i < Quadro.size() - 1; ++i) s = quint8(s + quint8(Quadro[i]));
  if (s != quint8(Quadro.back())) return CurtaEscECF(kNAKesim, 15, 2);
  const Pedido p = Ler(Quadro);
  int cat = 0, ret = 0;
  QList<QByteArray> campos;
  Executar(p, E, cat, ret, campos);
  return Aceitar(p, cat, ret, campos);
}

QByteArray ProtocoloEscECF::Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) {
  const Pedido p = Ler(Quadro);
  switch (F.tipo) {
    case FalhaSimulada::Silencio: return {};
    case FalhaSimulada::Erro: return Aceitar(p, F.Codigo / 1000, F.Codigo % 1000, {});
    case FalhaSimulada::Papel: return Aceitar(p, 12, 1, {});
    case FalhaSimulada::Nak:
      return F.Codigo ? CurtaEscECF(kNAKesim, F.Codigo / 1000, F.Codigo % 1000) : CurtaEscECF(kNAKesim, 15, 1);
    case FalhaSimulada::Espera: {
      QByteArray r;
      for (int i = 0; i < F.NumPedacos; ++i) r += CurtaEscECF(kWAKesim, 0, 0);
      return r;
    }
    case FalhaSimulada::SequenciaAlheia: fAlheia = true; return Responder(Quadro, E);
    case FalhaSimulada::SomaErrada: fSomaErrada = true; return Responder(Quadro, E);
    case FalhaSimulada::Bruta: return QByteArray(1, kACKesim) + F.Bytes;
    default: return Responder(Quadro, E);
  }
}

QList<QByteArray> ProtocoloEscECF::Registrador(const QByteArray& Nome, EstadoImpressora& E) {
  QString chave = QString::fromLatin1(Nome);
  // A register without index travels as "n|0"; the script may name it "n".
  if (!E.Registradores.contains(chave) && chave.endsWith(QLatin1String("|0")) && E.Registradores.contains(chave.chopped(2)))
    chave.chop(2);
  if (E.Registradores.contains(chave)) {
    QByteArray v = E.Registradores.value(chave);
    if (v.endsWith('|')) v.chop(1);
    return v.isEmpty() ? QList<QByteArray>() : v.split('|');
  }
  const QList<QByteArray> partes = Nome.split('|');
  const QByteArray reg = partes.value(0), idx = partes.value(1);
  auto par = [&idx](const QByteArray& v) { return QList<QByteArray>{idx, v}; };
  if (reg == "15" && idx == "0") {
    QList<QByteArray> f(20);
    f[0] = E.Marca.toLatin1();
    f[1] = E.Modelo.toLatin1();
    f[4] = QByteArray::number(E.ECF).rightJustified(3, '0');
    f[11] = QByteArray::number(DecimaisPreco);
    f[12] = QByteArray::number(DecimaisQtd);
    f[13] = E.Versao.toLatin1();
    f[19] = "01.00";
    return f;
  }
  if (reg == "15" && idx == "4") return {E.NumSerie.toLatin1()};
  if (reg == "15" && idx == "8") return {E.CNPJ.toLatin1()};
  if (reg == "9") return {E.Relogio.toString(QStringLiteral("ddMMyyyyHHmmss")).toLatin1() + (E.HorarioVerao ? "V" : "")};
  if (reg == "16" && idx == "5") {
    switch (E.Aberto) {
      case DocumentoSimulado::Nenhum: return {"0"};
      case DocumentoSimulado::Cupom: return {"10"};
      case DocumentoSimulado::Pagamento: return {"11"};
      case DocumentoSimulado::NaoFiscal: return {"20"};
      default: return {"30"};
    }
  }
  if (reg == "16") return {"0"};
  if (reg == "8") {
    const QByteArray dia = (E.DataAbertura.isValid() ? E.DataAbertura : E.Relogio.date()).toString(QStringLiteral("ddMMyyyy")).toLatin1();
    return {dia, E.DiaFechado ? "2" : (E.DiaAberto ? "1" : "0"), QByteArray::number(E.COOInicioDia), CentavosEscECF(E.GT)};
  }
  if (reg == "1") {
    const int i = idx.toInt();
    const int v = i == 1 ? E.COO : i == 2 ? E.GNF : i == 3 ? E.CRO : i == 4 ? E.CRZ : i == 5 ? E.CCF : i == 9 ? E.GRG
                 : i == 15 ? E.CRZRestantes : 0;
    return par(QByteArray::number(v).rightJustified(6, '0'));
  }
  if (reg == "4") return par(CentavosEscECF(idx == "1" ? E.GT : idx == "2" ? VendaBruta : 0));
  if (reg == "5") {
    QList<QByteArray> f;
    for (const AliquotaSimulada& a : E.Aliquotas)
      f << QByteArray::number(a.Codigo).rightJustified(2, '0') << (a.ICMS ? "T" : "S")
        << QByteArray::number(qint64(std::llround(a.Percentual * 100))) << CentavosEscECF(a.Total);
    return f;
  }
  if (reg == "6") return {"F1", "0", "I1", "0", "N1", "0"};
  if (reg == "14") {
    QList<QByteArray> f;
    for (const TabelaSimulada& m : E.MeiosPagamento)
      f << QByteArray::number(m.Codigo) << m.Nome.toLatin1() << (m.Vinculado ? "1" : "0");
    return f;
  }
  if (reg == "7") {
    QList<QByteArray> f;
    for (const TabelaSimulada& m : E.MeiosPagamento) f << QByteArray::number(m.Codigo) << CentavosEscECF(m.Total);
    return f;
  }
  if (reg == "13" || reg == "12") {
    QList<QByteArray> f;
    for (const TabelaSimulada& t : reg == "13" ? E.Gerenciais : E.NaoFiscais)
      f << QByteArray::number(t.Codigo) << t.Nome.toLatin1();
    return f;
  }
  return {};
}

void ProtocoloEscECF::Executar(const Pedido& p, EstadoImpressora& E, int& Cat, int& Ret, QList<QByteArray>& Campos) {
  const auto P = [&p](int i) { return p.Params.value(i); };
  const QByteArray coo = QByteArray::number(E.COO).rightJustified(6, '0');
  const QByteArray hora = E.Relogio.toString(QStringLiteral("ddMMyyyyHHmmss")).toLatin1();
  auto documento = [&] { return QList<QByteArray>{QByteArray::number(E.COO).rightJustified(6, '0'), hora, CentavosEscECF(VendaBruta), E.NumSerie.toLatin1()}; };
  auto livre = [&]() {
    if (E.Aberto == DocumentoSimulado::Nenhum) return true;
    Cat = 5;
    Ret = E.Aberto == DocumentoSimulado::NaoFiscal ? 2 : E.Aberto == DocumentoSimulado::Relatorio ? 5 : 1;
    return false;
  };
  switch (p.Cmd) {
    case 26: Campos = Registrador(P(0) + '|' + P(1), E); return;
    case 1:
      if (!livre()) return;
      E.Executados << QStringLiteral("AbreCupom");
      ++E.COO;
      E.Aberto = DocumentoSimulado::Cupom;
      E.Subtotal = E.Pago = 0;
      E.UltimoItem = 0;
      Campos = documento();
      return;
    case 2: {
      if (E.Aberto != DocumentoSimulado::Cupom) {
        Cat = 5;
        Ret = 11;
        return;
      }
      E.Executados << QStringLiteral("VendeItem");
      const double qtd = NumeroEscECF(P(4), P(5).toInt());
      const double preco = NumeroEscECF(P(6), P(7).toInt());
      const double total = std::round(qtd * preco * 100) / 100;
      E.Subtotal += total;
      VendaBruta += total;
      ++E.UltimoItem;
      E.Impresso += P(1) + '\n';
      Campos = {QByteArray::number(E.UltimoItem), CentavosEscECF(total), CentavosEscECF(E.Subtotal)};
      return;
    }
    case 3: Campos = {CentavosEscECF(E.Subtotal)}; return;
    case 29: {
      const double v = P(2).toLongLong() / 100.0;
      E.Subtotal += P(0) == "1" ? v : -v;
      Campos = {CentavosEscECF(E.Subtotal)};
      return;
    }
    case 4: {
      if (E.Aberto != DocumentoSimulado::Cupom && E.Aberto != DocumentoSimulado::Pagamento &&
          E.Aberto != DocumentoSimulado::NaoFiscal) {
        Cat = 5;
        Ret = 6;
        return;
      }
      E.Executados << QStringLiteral("EfetuaPagamento");
      if (E.Aberto == DocumentoSimulado::Cupom) E.Aberto = DocumentoSimulado::Pagamento;
      const double v = P(1).toLongLong() / 100.0;
      E.Pago += v;
      for (TabelaSimulada& m : E.MeiosPagamento)
        if (QByteArray::number(m.Codigo) == P(0)) m.Total += v;
      Campos = {CentavosEscECF(std::max(0.0, E.Subtotal - E.Pago))};
      return;
    }
    case 5:
    case 18:
      if (E.Aberto == DocumentoSimulado::Nenhum) {
        Cat = 5;
        Ret = 6;
        return;
      }
      E.Executados << (p.Cmd == 5 ? QStringLiteral("FechaCupom") : QStringLiteral("FechaNaoFiscal"));
      if (p.Cmd == 5) {
        E.GT += E.Subtotal;
        ++E.CCF;
      }
      E.Impresso += P(p.Cmd == 5 ? 2 : 1) + '\n';
      E.Aberto = DocumentoSimulado::Nenhum;
      Campos = {coo, hora, CentavosEscECF(VendaBruta)};
      return;
    case 31:
      E.Executados << QStringLiteral("CancelaDocumento");
      VendaBruta -= E.Subtotal;
      E.Aberto = DocumentoSimulado::Nenhum;
      ++E.COO;
      return;
    case 7:
      E.Executados << QStringLiteral("CancelaCupom ") + QString::fromLatin1(P(0));
      ++E.COO;
      return;
    case 16:
      if (!livre()) return;
      E.Executados << QStringLiteral("AbreNaoFiscal");
      ++E.COO;
      ++E.GNF;
      E.Aberto = DocumentoSimulado::NaoFiscal;
      E.Subtotal = E.Pago = 0;
      Campos = documento();
      return;
    case 17:
      E.Executados << QStringLiteral("RegistraItemNaoFiscal");
      E.Subtotal += P(1).toLongLong() / 100.0;
      Campos = {"1", CentavosEscECF(E.Subtotal)};
      return;
    case 23:
      if (!livre()) return;
      E.Executados << (P(0) == "2" ? QStringLiteral("Sangria") : QStringLiteral("Suprimento"));
      ++E.COO;
      ++E.GNF;
      E.Impresso += P(2) + '\n';
      Campos = documento();
      return;
    case 12:
    case 8:
      if (!livre()) return;
      E.Executados << (p.Cmd == 12 ? QStringLiteral("AbreRelatorioGerencial") : QStringLiteral("AbreCupomVinculado"));
      ++E.COO;
      E.Aberto = p.Cmd == 12 ? DocumentoSimulado::Relatorio : DocumentoSimulado::Vinculado;
      Campos = documento();
      if (p.Cmd == 8) Campos << "1" << "1" << "0";
      return;
    case 9: E.Impresso += P(0); return;
    case 10:
      E.Executados << QStringLiteral("FechaRelatorio");
      E.Aberto = DocumentoSimulado::Nenhum;
      Campos = {coo, hora, CentavosEscECF(VendaBruta)};
      return;
    case 20:
      E.Executados << QStringLiteral("LeituraX");
      ++E.COO;
      if (P(0) == "1") Campos = {E.TextoLeitura};
      return;
    case 22:
      E.Executados << QStringLiteral("LeituraMemoriaFiscal");
      if (P(0) == "1") Campos = {E.TextoLeitura};
      return;
    case 21:
      if (E.Aberto != DocumentoSimulado::Nenhum) {
        Cat = 5;
        Ret = 1;
        return;
      }
      E.Executados << QStringLiteral("ReducaoZ");
      ++E.COO;
      ++E.CRZ;
      E.DiaFechado = true;
      VendaBruta = 0;
      return;
    default: E.Executados << QStringLiteral("Comando ") + QString::number(p.Cmd); return;
  }
}

}  // namespace testsupport
