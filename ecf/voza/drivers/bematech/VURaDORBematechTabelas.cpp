// The tax rates, payment methods, management reports and non-fiscal receipts
// of Bematech printers.
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <cmath>

namespace {

QString Indice2Bema(int n) { return NumeroComZeros(n, 2); }
double DigitosSobreBema(const QByteArray& BCD, double Divisor) {
  return ArredondarABNT(BCDParaTexto(BCD).toDouble() / Divisor, 4);
}
int ContadorBema(const QByteArray& BCD) { return TextoParaInteiroDef(BCDParaTexto(BCD), 0); }

}  // namespace

// ---- Tax rates ----

void TVURaDORBematech::CarregaAliquotas() {
  const QByteArray iss = RetornaInfoECF(QStringLiteral("29")).leftJustified(2, '\0');
  const QString digitos = BCDParaTexto(Comando(QByteArray(1, char(0x1A)), 33).mid(1, 32));
  TVURaDORClass::CarregaAliquotas();
  int n = 0;
  for (int r = 1; r <= 16; ++r)
    if (digitos.mid((r - 1) * 4, 4).toInt() > 0) n = r;
  for (int r = 1; r <= n; ++r) {
    TVURaDORAliquota a;
    a.Indice = Indice2Bema(r);
    a.Aliquota = ArredondarABNT(digitos.mid((r - 1) * 4, 4).toInt() / 100.0, 2);
    const bool servico = r <= 8 ? (quint8(iss[0]) >> (8 - r)) & 1 : (quint8(iss[1]) >> (16 - r)) & 1;
    a.Tipo = servico ? QLatin1Char('S') : QLatin1Char('T');
    AdicionaAliquota(a);
  }
}

void TVURaDORBematech::LerTotaisAliquota() {
  QList<TVURaDORAliquota>& lista = Aliquotas();
  LimpaTotalizadoresParciais();
  for (int i = 0; i < lista.size(); ++i) lista[i].Total = ArredondarABNT(TotalParcial(1 + 7 * i), 2);
}

const TVURaDORAliquota* TVURaDORBematech::AchaICMSAliquota(QString& AliquotaICMS) {
  if (AliquotaICMS.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
    AliquotaICMS = QStringLiteral("T") + CompletarZeros(AliquotaICMS.mid(1, 2), 2);
  const TVURaDORAliquota* a = TVURaDORClass::AchaICMSAliquota(AliquotaICMS);
  const QChar l = AliquotaICMS.isEmpty() ? QChar() : AliquotaICMS[0];
  if (l == QLatin1Char('F') || l == QLatin1Char('I') || l == QLatin1Char('N'))
    AliquotaICMS = AliquotaICMS.mid(1, 1) != QLatin1String("S") ? QString(2, l) : QStringLiteral("S") + l;
  return a;
}

void TVURaDORBematech::ProgramaAliquota(double Aliquota, QChar Tipo, const QString&) {
  const char tipo = Tipo.toUpper() == QLatin1Char('S') ? '1' : '0';
  EnviaComando(QByteArray(1, char(0x07)) + NumeroComZeros(std::int64_t(std::nearbyint(Aliquota * 100)), 4).toLatin1() +
               tipo);
  CarregaAliquotas();
}

// ---- Payment methods ----

void TVURaDORBematech::CarregaFormasPagamento() {
  const QByteArray r = RetornaInfoECF(fs25MFD ? QStringLiteral("49") : QStringLiteral("32"));
  TVURaDORClass::CarregaFormasPagamento();
  QList<TVURaDORFormaPagamento>& lista = FormasPagamento();
  const int n = fs25MFD ? 20 : 50;
  for (int i = 1; i <= n; ++i) {
    const QString descricao = AnsiParaTexto(r.mid(fs25MFD ? 16 * i - 16 : 16 * i - 15, 16)).trimmed();
    if (descricao.isEmpty()) continue;
    TVURaDORFormaPagamento f;
    f.Indice = Indice2Bema(i);
    f.Descricao = descricao;
    if (fs25MFD) {
      f.PermiteVinculado = i >= 2 && r.mid(599 + i, 1) == "U";
      f.Total = DigitosSobreBema(r.mid(313 + 7 * i, 7), 100);
    } else {
      f.PermiteVinculado = i > 1;
      f.Total = DigitosSobreBema(r.mid(823 + 10 * i, 10), 10000);
    }
    lista.append(f);
  }
}

const TVURaDORFormaPagamento* TVURaDORBematech::AchaFPGDescricao(const QString& Descricao, bool BuscaExata,
                                                                  bool IgnorarCase, bool IgnorarAcentos) {
  if (!fs25MFD) {
    // Older printers answer the number of a description they are given, programming it when new.
    QString d = Descricao;
    ProgramaFormaPagamento(d, true, QString());
  }
  return TVURaDORClass::AchaFPGDescricao(Descricao, BuscaExata, IgnorarCase, IgnorarAcentos);
}

void TVURaDORBematech::ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString&) {
  Descricao = CompletarDireita(Descricao, 16);
  const bool vinculado = fs25MFD ? PermiteVinculado : true;
  QByteArray cmd = QByteArrayLiteral("G") + TextoParaAnsi(Descricao);
  if (fs25MFD) cmd += vinculado ? '1' : '2';
  const QString d = BCDParaTexto(Comando(cmd, 2)).leftJustified(4, QLatin1Char('0'));
  const QString numero = d.mid(1, 1) + d.mid(3, 1);
  if (numero.toInt() <= 0 || !FormasPagamentoCarregadas()) return;
  const TVURaDORFormaPagamento* f = AchaFPGIndice(numero);
  if (!f) {
    TVURaDORFormaPagamento novo;
    novo.Indice = numero;
    novo.Descricao = Descricao.trimmed();
    novo.PermiteVinculado = vinculado;
    FormasPagamento().append(novo);
    f = &FormasPagamento().last();
  }
  Descricao = f->Descricao;
}

// ---- Management reports ----

void TVURaDORBematech::CarregaRelatoriosGerenciais() {
  TVURaDORClass::CarregaRelatoriosGerenciais();
  if (!MFD()) return;
  try {
    const QByteArray r = RetornaInfoECF(QStringLiteral("51"));
    QList<TVURaDORRelatorioGerencial>& lista = RelatoriosGerenciais();
    for (int i = 1; i <= 30; ++i) {
      const QByteArray reg = r.mid(19 * (i - 1), 19);
      const QString descricao = AnsiParaTexto(reg.mid(2, 17)).trimmed();
      if (descricao.isEmpty() || (reg.size() > 1 && quint8(reg[1]) == 0xFF)) continue;
      TVURaDORRelatorioGerencial g;
      g.Indice = Indice2Bema(i);
      g.Descricao = descricao;
      g.Contador = ContadorBema(reg.left(2));
      lista.append(g);
    }
  } catch (...) {
    LiberaRelatoriosGerenciais();
    throw;
  }
}

void TVURaDORBematech::ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) {
  CarregaRelatoriosGerenciais();
  Descricao = Descricao.trimmed();
  int n = TextoParaInteiroDef(Posicao.trimmed(), -1);
  if (!MFD())
    throw EVURaDORErro(
        TextoNativo(QStringLiteral("Impressoras sem MFD não suportam Programação de Relatórios Gerenciais")));
  if (AchaRGDescricao(Descricao, true, true))
    throw EVURaDORErro(TextoNativo(QStringLiteral("Relatório Gerencial (") + Descricao + QStringLiteral(") já existe.")));
  if (n < 2 || n > 30) {
    n = 0;
    for (int i = 2; i <= 30 && n == 0; ++i)
      if (!AchaRGIndice(Indice2Bema(i))) n = i;
    if (n == 0) throw EVURaDORErro(TextoNativo(QStringLiteral("Não há espaço para programar novos RGs")));
  }
  EnviaComando(QByteArrayLiteral("R") + Indice2Bema(n).toLatin1() + TextoParaAnsi(CompletarDireita(Descricao, 17)));
  CarregaRelatoriosGerenciais();
}

// ---- Non-fiscal receipts ----

void TVURaDORBematech::CarregaComprovantesNaoFiscais() {
  try {
    const QByteArray r = RetornaInfoECF(QStringLiteral("33"));
    TVURaDORClass::CarregaComprovantesNaoFiscais();
    QList<TVURaDORComprovanteNaoFiscal> lista;
    for (int k = 1; (k - 1) * 31 < r.size(); ++k) {
      const QByteArray reg = r.mid((k - 1) * 31, 31);
      const QString descricao = AnsiParaTexto(reg.mid(12, 19)).trimmed();
      if (descricao.isEmpty()) continue;
      TVURaDORComprovanteNaoFiscal c;
      c.Indice = Indice2Bema(k);
      c.Descricao = descricao;
      c.Total = DigitosSobreBema(reg.mid(2, 10), 10000);
      c.Contador = ContadorBema(reg.left(2));
      lista.append(c);
    }
    const QString contadores = fs25MFD ? QString::fromLatin1(RetornaInfoECF(QStringLiteral("47"))) : QString();
    TVURaDORComprovanteNaoFiscal sa, su;
    sa.Indice = QStringLiteral("SA");
    sa.Descricao = QStringLiteral("Sangria");
    sa.Total = TotalSangrias();
    sa.Contador = TextoParaInteiroDef(contadores.mid(112, 4), 0);
    su.Indice = QStringLiteral("SU");
    su.Descricao = QStringLiteral("Suprimento");
    su.Total = TotalSuprimentos();
    su.Contador = TextoParaInteiroDef(contadores.mid(116, 4), 0);
    lista.insert(0, sa);
    lista.insert(1, su);
    ComprovantesNaoFiscais() = lista;
  } catch (...) {
    LiberaComprovantesNaoFiscais();
    throw;
  }
}

void TVURaDORBematech::ProgramaComprovanteNaoFiscal(QString& Descricao, const QString&, const QString& Posicao) {
  Descricao = CompletarDireita(Descricao, 19);
  CarregaComprovantesNaoFiscais();
  int n = TextoParaInteiroDef(Posicao.trimmed(), 0);
  if (n <= 0 || n > 50) n = int(ComprovantesNaoFiscais().size()) + 1;
  if (n > 50) throw EVURaDORErro(TextoNativo(QStringLiteral("Não há espaço para programar novos Comprovantes não Fiscais")));
  EnviaComando(QByteArrayLiteral("(") + Indice2Bema(n).toLatin1() + TextoParaAnsi(Descricao));
  TVURaDORComprovanteNaoFiscal c;
  c.Indice = Indice2Bema(n);
  c.Descricao = Descricao;
  ComprovantesNaoFiscais().append(c);
}
