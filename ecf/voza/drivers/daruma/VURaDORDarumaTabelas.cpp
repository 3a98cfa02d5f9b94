// The tables of Daruma printers: tax rates, non-taxed totalisers, payment
// methods, non-fiscal receipts (with the linked-coupon receipts of the
// FS-345 family) and management reports; how each is read, totalled and
// programmed, and how the program's tax codes become the printer's.
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QHash>

#include <cmath>

namespace {

// N(x, n): rounded to an integer (halves to even), n digits with leading zeros.
QString NTabDaruma(double Valor, int Digitos) { return NumeroComZeros(std::int64_t(std::nearbyint(Valor)), Digitos); }

// A slot holds an entry: not empty and its second byte is not 0xFF.
bool ProgramadoDaruma(const QByteArray& Slot) { return !Slot.isEmpty() && !(Slot.size() > 1 && quint8(Slot[1]) == 0xFF); }

QString Latin1Daruma(const QByteArray& b) { return QString::fromLatin1(b); }

int PosicaoDaruma(const QString& Posicao, int Padrao) {
  bool ok = false;
  const int n = Posicao.trimmed().toInt(&ok);
  return ok ? n : Padrao;
}

// The first of De..Ate that Livre takes, -1 when none does.
template <class F>
int PrimeiroLivreDaruma(int De, int Ate, F&& Livre) {
  for (int k = De; k <= Ate; ++k)
    if (Livre(k)) return k;
  return -1;
}

const QString kFS2000NaoImplementado = QStringLiteral(" ainda não implemenado na FS2000");

}  // namespace

// ---- Tax rates ----

void TVURaDORDaruma::CarregaAliquotas() {
  TVURaDORClass::CarregaAliquotas();
  if (MFD()) {
    const QByteArray r = RegistradorTabela(125);
    auto slot = [&r](int k) { return r.mid((k - 1) * 5, 5); };
    auto taxa = [](const QByteArray& s) {
      bool ok = false;
      const int n = s.mid(1, 4).toInt(&ok);
      return ok ? n / 100.0 : 0.0;
    };
    int ultimo = 16;
    for (int k = 16; k >= 1; --k)
      if (ProgramadoDaruma(slot(k).trimmed()) && taxa(slot(k)) > 0) {
        ultimo = k;
        break;
      }
    for (int k = 1; k <= ultimo; ++k) {
      const QByteArray s = slot(k);
      if (!ProgramadoDaruma(s.trimmed())) continue;
      TVURaDORAliquota a;
      a.Indice = NumeroComZeros(k, 2);
      a.Aliquota = ArredondarABNT(taxa(s), 2);
      a.Tipo = s[0] == '0' ? QLatin1Char('T') : QLatin1Char('S');
      AdicionaAliquota(a);
    }
    return;
  }
  const QByteArray resposta = EnviaComando(QByteArrayLiteral("\x1B\xE7"));
  QByteArray r = EhFS2000() ? resposta.mid(2, resposta.size() - 5) : resposta.mid(2, resposta.size() - 3);
  while (!r.isEmpty()) {
    bool ok = false;
    const int n = r.mid(1, 4).toInt(&ok);
    const double taxa = ArredondarABNT((ok ? n : -100) / 100.0, 2);
    if (taxa >= 0) {
      const char c = r[0];
      TVURaDORAliquota a;
      a.Indice = QStringLiteral("T") + QChar::fromLatin1(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
      a.Aliquota = taxa;
      a.Tipo = c >= 'a' && c <= 'z' ? QLatin1Char('S') : QLatin1Char('T');
      AdicionaAliquota(a);
    }
    r.remove(0, 5);
  }
}

void TVURaDORDaruma::LerTotaisAliquota() {
  CarregaAliquotas();
  QList<TVURaDORAliquota>& lista = Aliquotas();
  if (MFD()) {
    const QByteArray r = RegistradorTabela(3);
    for (int i = 0; i < lista.size(); ++i)
      lista[i].Total = ArredondarABNT(TextoParaFloatDef(Latin1Daruma(r.mid(13 * i, 13)).trimmed(), 0) / 100.0, 2);
  } else if (EscDesde345()) {
    const QByteArray r = RespostaEsc(0xF0).mid(91);
    for (int i = 0; i < lista.size(); ++i)
      lista[i].Total = ArredondarABNT(TextoParaFloatDef(Latin1Daruma(r.mid(14 * i, 14)).trimmed(), 0) / 100.0, 2);
  }
}

const TVURaDORAliquota* TVURaDORDaruma::AchaICMSAliquota(QString& AliquotaICMS) {
  QString codigo = AliquotaICMS;
  if (!codigo.isEmpty() && codigo[0].toUpper() == QLatin1Char('T')) {
    if (codigo.size() < 2 || codigo[1].isLetter())
      codigo = QStringLiteral("T") + codigo.left(2);
    else
      codigo = QStringLiteral("T") + CompletarEsquerda(codigo.mid(1, 2), 2, QLatin1Char('0'));
  }
  const TVURaDORAliquota* r = TVURaDORClass::AchaICMSAliquota(codigo);
  if (!MFD()) {
    if (!codigo.isEmpty() && (codigo[0] == QLatin1Char('F') || codigo[0] == QLatin1Char('I') || codigo[0] == QLatin1Char('N')))
      codigo = QString(codigo[0]) + QLatin1Char(' ');
  } else {
    static const QHash<QString, QString> kRegistradoresNaoTributados{
        {QStringLiteral("F1"), QStringLiteral("17")},  {QStringLiteral("F2"), QStringLiteral("18")},
        {QStringLiteral("I1"), QStringLiteral("19")},  {QStringLiteral("I2"), QStringLiteral("20")},
        {QStringLiteral("N1"), QStringLiteral("21")},  {QStringLiteral("N2"), QStringLiteral("22")},
        {QStringLiteral("FS1"), QStringLiteral("23")}, {QStringLiteral("FS2"), QStringLiteral("24")},
        {QStringLiteral("IS1"), QStringLiteral("25")}, {QStringLiteral("IS2"), QStringLiteral("26")},
        {QStringLiteral("NS1"), QStringLiteral("27")}, {QStringLiteral("NS2"), QStringLiteral("28")}};
    codigo = kRegistradoresNaoTributados.value(codigo, codigo);
  }
  AliquotaICMS = codigo;
  return r;
}

void TVURaDORDaruma::ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) {
  const QString taxa = NTabDaruma(Aliquota * 100, 4);
  const QChar tipo = Tipo.toUpper();
  if (EhFS2000()) throw EVURaDORErro(TextoNativo(QStringLiteral("ProgramaAliquota") + kFS2000NaoImplementado));
  if (MFD()) {
    CarregaAliquotas();
    if (TVURaDORClass::AchaICMSAliquota(Aliquota, tipo))
      throw EVURaDORErro(TextoNativo(QStringLiteral("Aliquota (") +
                                     FormatarNumeroMascara(Aliquota, QStringLiteral("###,##0.00"), FormatoRegional()) +
                                     QStringLiteral(") já existe.")));
    const int n = PosicaoDaruma(Posicao, 0);
    if (n < 1 || n > 16) {
      if (PrimeiroLivreDaruma(1, 16, [this](int k) { return !AchaICMSIndice(NumeroComZeros(k, 2)); }) < 0) throw EVURaDORErro(TextoNativo(QStringLiteral("Não há espaço para programar novas Aliquotas !")));
    }
  }
  const QByteArray tipoTexto = tipo == QLatin1Char('S') ? QByteArray("S") : QByteArray();
  EnviaComando(QByteArrayLiteral("\x1B\xDC") + tipoTexto + taxa.toLatin1());
  CarregaAliquotas();
}

// ---- Non-taxed totalisers ----

void TVURaDORDaruma::CarregaTotalizadoresNaoTributados() {
  TVURaDORClass::CarregaTotalizadoresNaoTributados();
  if (!MFD()) return;
  QList<TVURaDORTotalizadorNaoTributado>& lista = TotalizadoresNaoTributados();
  lista.clear();
  for (const char* i : {"F1", "F2", "I1", "I2", "N1", "N2"}) lista.append({QLatin1String(i), QLatin1Char('T'), 0});
  for (const char* i : {"FS1", "FS2", "IS1", "IS2", "NS1", "NS2"}) lista.append({QLatin1String(i), QLatin1Char('S'), 0});
}

void TVURaDORDaruma::LerTotaisTotalizadoresNaoTributados() {
  if (!MFD()) {
    TVURaDORClass::LerTotaisTotalizadoresNaoTributados();
    return;
  }
  QList<TVURaDORTotalizadorNaoTributado>& lista = TotalizadoresNaoTributados();
  const QByteArray r = RegistradorTabela(3);
  for (int i = 0; i < lista.size(); ++i)
    lista[i].Total =
        ArredondarABNT(TextoParaFloatDef(Latin1Daruma(r.mid(208 + 13 * i, 13)).trimmed(), 0) / 100.0, 2);
}

// ---- Payment methods and receipts ----

void TVURaDORDaruma::CarregaFormasPagamento() {
  TVURaDORClass::CarregaFormasPagamento();
  TVURaDORClass::CarregaComprovantesNaoFiscais();
  fsCNFVinc.emplace();
  try {
    QList<TVURaDORFormaPagamento>& pagamentos = FormasPagamento();
    QList<TVURaDORComprovanteNaoFiscal>& comprovantes = ComprovantesNaoFiscais();
    auto pagamento = [&pagamentos](const QString& Indice, const QString& Descricao, bool Vinculado) {
      TVURaDORFormaPagamento f;
      f.Indice = Indice;
      f.Descricao = Descricao;
      f.PermiteVinculado = Vinculado;
      pagamentos.append(f);
    };
    auto comprovante = [](QList<TVURaDORComprovanteNaoFiscal>& Lista, const QString& Indice,
                          const QString& Descricao, bool Vinculado) {
      TVURaDORComprovanteNaoFiscal c;
      c.Indice = Indice;
      c.Descricao = Descricao;
      c.PermiteVinculado = Vinculado;
      Lista.append(c);
    };
    if (EhFS2000()) {
      const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xEA"));
      const QByteArray cnf = r.mid(32, 16 * 22), fpg = r.mid(720, 32 * 22);
      for (int i = 1; i <= 32; ++i) {
        const QByteArray s = fpg.mid((i - 1) * 22, 22);
        const QString descricao = Latin1Daruma(s.mid(1, 17)).trimmed();
        if (!descricao.isEmpty() && ProgramadoDaruma(s))
          pagamento(NumeroComZeros(i <= 16 ? i : i + 34, 2), descricao, s.startsWith('V'));
      }
      for (int i = 1; i <= 16; ++i) {
        const QByteArray s = cnf.mid((i - 1) * 22, 22);
        if (ProgramadoDaruma(s)) comprovante(comprovantes, QString(QChar(64 + i)), Latin1Daruma(s).trimmed(), false);
      }
    } else if (MFD()) {
      const QByteArray fpg = RegistradorTabela(126), cnf = RegistradorTabela(127);
      for (int i = 1; i <= 20; ++i) {
        const QByteArray p = fpg.mid((i - 1) * 15, 15).trimmed(), c = cnf.mid((i - 1) * 15, 15).trimmed();
        if (ProgramadoDaruma(p)) pagamento(NumeroComZeros(i, 2), Latin1Daruma(p), i != 1);
        if (ProgramadoDaruma(c)) comprovante(comprovantes, NumeroComZeros(i, 2), Latin1Daruma(c), false);
      }
    } else {
      const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xEE"));
      const QByteArray cnf = r.mid(21, 16 * 22), vinc = r.mid(373, 16 * 21), fpg = r.mid(709, 16 * 18);
      for (int i = 1; i <= 16; ++i) {
        const QString letra(QChar(64 + i));
        const QByteArray sp = fpg.mid((i - 1) * 18, 18), sc = cnf.mid((i - 1) * 22, 22), sv = vinc.mid((i - 1) * 21, 21);
        const QByteArray dp = sp.mid(1, 17).trimmed(), dc = sc.mid(1, 21).trimmed();
        if (ProgramadoDaruma(dp) && Latin1Daruma(dp).toUpper() != QStringLiteral("PAGAMENTO TIPO ") + letra)
          pagamento(letra, Latin1Daruma(dp), sp.startsWith('V'));
        if (ProgramadoDaruma(dc)) comprovante(comprovantes, letra, Latin1Daruma(dc), false);
        if (ProgramadoDaruma(sv)) comprovante(*fsCNFVinc, letra, Latin1Daruma(sv).trimmed(), true);
      }
    }
  } catch (...) {
    LiberaFormasPagamento();
    LiberaComprovantesNaoFiscais();
    fsCNFVinc.reset();
    throw;
  }
}

void TVURaDORDaruma::CarregaComprovantesNaoFiscais() { CarregaFormasPagamento(); }

QList<TVURaDORComprovanteNaoFiscal>& TVURaDORDaruma::ComprovantesNaoFiscaisVinculado() {
  if (!fsCNFVinc) CarregaComprovantesNaoFiscais();
  if (!fsCNFVinc) fsCNFVinc.emplace();
  return *fsCNFVinc;
}

const TVURaDORComprovanteNaoFiscal* TVURaDORDaruma::AchaCNFVincDescricao(const QString& Descricao) {
  const QString procurada = Descricao.trimmed().toUpper();
  for (const TVURaDORComprovanteNaoFiscal& c : ComprovantesNaoFiscaisVinculado())
    if (c.Descricao.trimmed().toUpper() == procurada) return &c;
  return nullptr;
}

const TVURaDORComprovanteNaoFiscal* TVURaDORDaruma::AchaCNFVincIndice(const QString& Indice) {
  for (const TVURaDORComprovanteNaoFiscal& c : ComprovantesNaoFiscaisVinculado())
    if (c.Indice == Indice) return &c;
  return nullptr;
}

void TVURaDORDaruma::LerTotaisFormaPagamento() {
  if (!FormasPagamentoCarregadas()) CarregaFormasPagamento();
  if (!ComprovantesNaoFiscaisCarregados()) CarregaComprovantesNaoFiscais();
  QList<TVURaDORFormaPagamento>& pagamentos = FormasPagamento();
  QList<TVURaDORComprovanteNaoFiscal>& comprovantes = ComprovantesNaoFiscais();
  auto valor = [](const QByteArray& d) {
    return ArredondarABNT(TextoParaFloatDef(Latin1Daruma(d).trimmed(), 0) / 100.0, 2);
  };
  // The slot of an entry of the ESC tables: its letter ("A" the first).
  auto slotLetra = [](const QString& Indice) { return Indice.isEmpty() ? -1 : Indice[0].unicode() - 'A'; };
  if (MFD()) {
    auto indexado = [this](const char* Registro, const QString& nn) {
      return EnviaComando(QByteArrayLiteral("\x1C\x52\xC9") + Registro + nn.toLatin1()).mid(5);
    };
    for (TVURaDORFormaPagamento& f : pagamentos) f.Total = valor(indexado("009", f.Indice).left(13));
    for (TVURaDORComprovanteNaoFiscal& c : comprovantes) c.Total = valor(indexado("010", c.Indice).left(13));
    for (TVURaDORComprovanteNaoFiscal& c : comprovantes) {
      bool ok = false;
      const int n = indexado("011", c.Indice).left(4).toInt(&ok);
      c.Contador = ok ? n : 0;
    }
    return;
  }
  if (EhFS2000()) {
    const QByteArray r = RespostaComDoisPontos(QByteArrayLiteral("\x1B\xED")).mid(162);
    for (TVURaDORFormaPagamento& f : pagamentos) {
      const int n = f.Indice.toInt();
      const int i = n <= 16 ? n - 1 : n - 35;
      if (i >= 0) f.Total = valor(r.mid(14 * i, 14));
    }
    return;
  }
  if (!EscDesde345()) return;
  const QByteArray r = Retorno244();
  const QByteArray fpg = r.mid(49, 224), cnf = r.mid(287, 224), vinc = r.mid(617, 224);
  for (TVURaDORFormaPagamento& f : pagamentos) {
    const int i = slotLetra(f.Indice);
    if (i >= 0) f.Total = valor(fpg.mid(14 * i, 14));
  }
  auto totais = [&](QList<TVURaDORComprovanteNaoFiscal>& Lista, const QByteArray& Bloco, bool Vinculado) {
    for (TVURaDORComprovanteNaoFiscal& c : Lista) {
      const int i = slotLetra(c.Indice);
      if (c.PermiteVinculado != Vinculado || i < 0) continue;
      const QByteArray s = Bloco.mid(18 * i, 18);
      bool ok = false;
      const int n = s.mid(14, 4).toInt(&ok);
      c.Contador = ok ? n : 0;
      c.Total = valor(s.left(14));
    }
  };
  totais(comprovantes, cnf, false);
  totais(ComprovantesNaoFiscaisVinculado(), vinc, true);
}

void TVURaDORDaruma::ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) {
  CarregaFormasPagamento();
  if (AchaFPGDescricao(Descricao.trimmed(), true, true, false))
    throw EVURaDORErro(TextoNativo(QStringLiteral("Forma de Pagamento já cadastrada")));
  int n = PosicaoDaruma(Posicao, -1);
  if (EhFS2000()) throw EVURaDORErro(TextoNativo(QStringLiteral("ProgramaFormaPagamento") + kFS2000NaoImplementado));
  const QString semEspaco = QStringLiteral("Não há espaço para programar novas Formas de Pagamento");
  if (MFD()) {
    Descricao = CompletarDireita(Descricao, 15);
    if (n < 2 || n > 15) {
      n = PrimeiroLivreDaruma(2, 20, [this](int k) { return !AchaFPGIndice(NumeroComZeros(k, 2)); });
      if (n < 0) throw EVURaDORErro(TextoNativo(semEspaco));
    }
    EnviaComando(QByteArrayLiteral("\x1C\x43\xCB") + NumeroComZeros(n, 2).toLatin1() + TextoParaAnsi(Descricao));
    CarregaFormasPagamento();
    return;
  }
  Descricao = CompletarDireita(Descricao, 17);
  if (n < 0 || n > 15) {
    n = PrimeiroLivreDaruma(0, 15, [this](int k) { return !AchaFPGIndice(QString(QChar(65 + k))); });
    if (n < 0) throw EVURaDORErro(TextoNativo(semEspaco));
  }
  const QString letra(QChar(65 + n));
  EnviaComando(QByteArrayLiteral("\x1B\xDA" "PG") + (PermiteVinculado ? "V" : "X") + letra.toLatin1() +
               TextoParaAnsi(Descricao));
  TVURaDORFormaPagamento f;
  f.Indice = letra;
  f.Descricao = Descricao;
  f.PermiteVinculado = PermiteVinculado;
  FormasPagamento().append(f);
  if (PermiteVinculado && !AchaCNFVincDescricao(Descricao)) {
    QString d = Descricao;
    ProgramaComprovanteNaoFiscal(d, QStringLiteral("V"), QString());
  }
}

void TVURaDORDaruma::ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao) {
  CarregaComprovantesNaoFiscais();
  Descricao = Descricao.trimmed();
  int n = PosicaoDaruma(Posicao, -1);
  if (EhFS2000())
    throw EVURaDORErro(TextoNativo(QStringLiteral("ProgramaComprovanteNaoFiscal") + kFS2000NaoImplementado));
  const auto jaExiste = [&Descricao] {
    return EVURaDORErro(TextoNativo(QStringLiteral("Comprovante não fiscal (") + Descricao + QStringLiteral(") já existe.")));
  };
  if (MFD()) {
    if (AchaCNFDescricao(Descricao, true, true)) throw jaExiste();
    if (n < 3 || n > 20) {
      n = PrimeiroLivreDaruma(3, 20, [this](int k) { return !AchaCNFIndice(NumeroComZeros(k, 2)); });
      if (n < 0) throw EVURaDORErro(TextoNativo(QStringLiteral("Não há espaço para programar novas CNFs")));
    }
    EnviaComando(QByteArrayLiteral("\x1C\x43\xCC") + NumeroComZeros(n, 2).toLatin1() +
                 TextoParaAnsi(CompletarDireita(Descricao, 15)));
  } else {
    Descricao = CompletarDireita(Descricao, 21);
    QString tipo = Tipo.trimmed().toUpper();
    if (tipo.isEmpty()) tipo = QStringLiteral("V");
    if (tipo.size() != 1 || !QStringLiteral("V+-").contains(tipo))
      throw EVURaDORErro(TextoNativo(QStringLiteral("Os Tipos válidos para Daruma são:\r\n"
                                                    "V  Comprovante Vinculado\r\n"
                                                    "+  Entrada de Recursos\r\n"
                                                    "-  Saida de Recursos")));
    const bool existe = tipo == QLatin1String("V") ? AchaCNFVincDescricao(Descricao) != nullptr
                                                    : AchaCNFDescricao(Descricao, true, true) != nullptr;
    if (existe) throw jaExiste();
    EnviaComando(QByteArrayLiteral("\x1B\xE2") + tipo.toLatin1() + TextoParaAnsi(Descricao));
  }
  CarregaComprovantesNaoFiscais();
}

// ---- Management reports ----

void TVURaDORDaruma::CarregaRelatoriosGerenciais() {
  TVURaDORClass::CarregaRelatoriosGerenciais();
  try {
    if (EhFS2000())
      throw EVURaDORErro(TextoNativo(QStringLiteral("ProgramaRelatorioGerencial") + kFS2000NaoImplementado));
    if (!MFD()) throw EVURaDORErro(TextoNativo(QStringLiteral("ECF FS345 não suporta RelatorioGerencial")));
    const QByteArray nomes = RegistradorTabela(128), contadores = RegistradorTabela(44);
    QList<TVURaDORRelatorioGerencial>& lista = RelatoriosGerenciais();
    for (int i = 1; i <= 20; ++i) {
      const QByteArray s = nomes.mid((i - 1) * 15, 15).trimmed();
      if (!ProgramadoDaruma(s)) continue;
      TVURaDORRelatorioGerencial g;
      g.Indice = NumeroComZeros(i, 2);
      g.Descricao = Latin1Daruma(s);
      bool ok = false;
      const int c = contadores.mid((i - 1) * 4, 4).toInt(&ok);
      g.Contador = ok ? c : 0;
      lista.append(g);
    }
  } catch (...) {
    LiberaRelatoriosGerenciais();
    throw;
  }
}

void TVURaDORDaruma::ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) {
  CarregaRelatoriosGerenciais();
  Descricao = Descricao.trimmed();
  int n = PosicaoDaruma(Posicao, -1);
  if (EhFS2000())
    throw EVURaDORErro(TextoNativo(QStringLiteral("ProgramaRelatorioGerencial") + kFS2000NaoImplementado));
  if (!MFD()) throw EVURaDORErro(TextoNativo(QStringLiteral("ECF FS345 não suporta RelatorioGerencial")));
  if (AchaRGDescricao(Descricao, true, true))
    throw EVURaDORErro(
        TextoNativo(QStringLiteral("Relatório Gerencial (") + Descricao + QStringLiteral(") já existe.")));
  if (n < 2 || n > 20) {
    n = PrimeiroLivreDaruma(2, 20, [this](int k) { return !AchaRGIndice(NumeroComZeros(k, 2)); });
    if (n < 0) throw EVURaDORErro(TextoNativo(QStringLiteral("Não há espaço para programar novos RGs")));
  }
  EnviaComando(QByteArrayLiteral("\x1C\x43\xCD") + NumeroComZeros(n, 2).toLatin1() +
               TextoParaAnsi(CompletarDireita(Descricao, 15)));
  CarregaRelatoriosGerenciais();
}
