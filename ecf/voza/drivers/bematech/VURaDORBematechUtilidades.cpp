// Cheques, drawer, paper cut, needle impact, summer time and rounding,
// recovery from an error state, and the formatting and barcode tags of
// Bematech printers.
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <cmath>

namespace {

constexpr char kGSBema = 0x1D;

// Start and stop characters of code 39 around the trimmed code.
QByteArray AjustaCode39(const QByteArray& Codigo) {
  QByteArray c = Codigo.trimmed();
  if (!c.startsWith('*')) c.prepend('*');
  if (c.size() < 2 || !c.endsWith('*')) c.append('*');
  return c;
}

// The printer's barcode command: bar width, height, margin, readable text, then the code.
QByteArray ComandoCodigoBarras(char Tipo, const QByteArray& Codigo, int TamanhoFixo, const TVURaDORConfigBarras& Cfg) {
  const int w = qBound(2, Cfg.LarguraLinha, 4);
  const int h = Cfg.Altura == 0 ? 50 : qBound(1, Cfg.Altura, 255);
  const int m = Cfg.Margem & 0xFFFF;
  QByteArray codigo = Codigo.trimmed();
  if (TamanhoFixo > 0) codigo = codigo.rightJustified(TamanhoFixo, '0').left(TamanhoFixo);
  QByteArray r;
  r += kGSBema;
  r += 'w';
  r += char(w);
  r += kGSBema;
  r += 'h';
  r += char(h);
  r += kGSBema;
  r += 'k';
  r += char(0x84);
  r += char(m & 0xFF);
  r += char((m >> 8) & 0xFF);
  r += kGSBema;
  r += 'H';
  r += char(Cfg.MostrarCodigo ? 0x02 : 0x00);
  r += kGSBema;
  r += 'k';
  r += Tipo;
  r += char(codigo.size() & 0xFF);
  r += codigo;
  return r;
}

}  // namespace

QByteArray TraduzirTagBematech(const QString& ATag) {
  static const struct {
    const char* tag;
    const char* bytes;
    int n;
  } kTagsBema[] = {{"<e>", "\x0E", 1},        {"</e>", "\x14", 1},        {"<n>", "\x1B" "E", 2},
                   {"</n>", "\x1B" "F", 2},   {"<s>", "\x1B-\x01", 3},    {"</s>", "\x1B-\x00", 3},
                   {"<c>", "\x1B\x0F", 2},    {"</c>", "\x12", 1},        {"<i>", "\x1B" "4", 2},
                   {"</i>", "\x1B" "5", 2}};
  const QString t = ATag.trimmed().toLower();
  for (const auto& k : kTagsBema)
    if (t == QLatin1String(k.tag)) return QByteArray(k.bytes, k.n);
  return {};
}

QByteArray TraduzirTagBlocoBematech(const QString& ATag, const QByteArray& Conteudo, TVURaDORClass* Driver) {
  static const struct {
    const char* tag;
    char tipo;
    int fixo;
  } kBarrasBema[] = {{"<ean8>", 'D', 7},    {"<ean13>", 'C', 12},   {"<inter>", 'F', 0},
                     {"<code39>", 'E', 0},  {"<code93>", 'H', 0},   {"<code128>", 'I', 0},
                     {"<upca>", 'A', 11},   {"<codabar>", 'G', 0},  {"<msi>", char(0x82), 0}};
  const QString t = ATag.trimmed().toLower();
  for (const auto& k : kBarrasBema) {
    if (t != QLatin1String(k.tag)) continue;
    QByteArray codigo = Conteudo;
    if (k.tipo == 'E' || k.tipo == 'G') {
      // Older Bematech firmware has no code 39 or codabar; another maker's driver sends them as they are.
      if (auto* bema = dynamic_cast<TVURaDORBematech*>(Driver)) {
        if (TextoParaInteiroDef(bema->NumVersao(), 0) <= 10000) return {};
        codigo = AjustaCode39(codigo);
      }
    }
    const TVURaDORComponente* dono = Driver ? Driver->Owner() : nullptr;
    return ComandoCodigoBarras(k.tipo, codigo, k.fixo, dono ? dono->ConfigBarras : TVURaDORConfigBarras());
  }
  return Conteudo;
}

QByteArray TVURaDORBematech::TraduzirTag(const QString& ATag) { return TraduzirTagBematech(ATag); }

QByteArray TVURaDORBematech::TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) {
  return TraduzirTagBlocoBematech(ATag, Conteudo, this);
}

// ---- Cheque ----

void TVURaDORBematech::ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido,
                                     const QString& Cidade, const QDateTime& Data, const QString& Observacao) {
  bool ok = false;
  const int numero = Banco.trimmed().toInt(&ok);
  if (!ok) throw EVURaDORErro(TextoNativo(QStringLiteral("'%1' não é um valor inteiro válido").arg(Banco)));
  const QString banco = NumeroComZeros(numero, 3);
  const TVOZaCHQModelo* m = nullptr;
  try {
    m = fsModelosCheque.AchaModeloBanco(banco);
  } catch (const Exception& e) {
    throw EVURaDORErro(e.Message());
  }
  if (!m)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Modelo de cheque do Banco: ") + banco +
                                   QStringLiteral(" não encontrado")));
  QByteArray cmd("9");
  cmd += NumeroComZeros(std::int64_t(std::llround(std::fabs(Valor) * 100)), 14).toLatin1();
  cmd += TextoParaAnsi(CompletarDireita(Favorecido, 45));
  cmd += TextoParaAnsi(CompletarEsquerda(Cidade.trimmed(), 27));
  cmd += Data.toString(QStringLiteral("ddMMyyyy")).toLatin1();
  for (int v : {m->ColunaValor, m->ColunaExtenso1, m->ColunaExtenso2, m->ColunaFavorecido, m->ColunaLocal,
                m->ColunaDia, m->ColunaMes, m->ColunaAno, m->LinhaValor, m->LinhaExtenso1, m->LinhaExtenso2,
                m->LinhaFavorecido, m->LinhaLocal})
    cmd += char(v & 0xFF);
  cmd += TextoParaAnsi(Observacao.left(120));
  EnviaComando(cmd);
}

void TVURaDORBematech::CancelaImpressaoCheque() { EnviaComando(QByteArrayLiteral(">1")); }

// ---- Utilities ----

void TVURaDORBematech::AbreGaveta() {
  EnviaComando(QByteArrayLiteral("\x16" "d"));
  QThread::msleep(100);
}

void TVURaDORBematech::CortaPapel(bool CorteParcial) {
  if (!MFD()) {
    TVURaDORClass::CortaPapel(CorteParcial);
    return;
  }
  if (Estado() != estRelatorio) return;
  try {
    LinhaRelatorioGerencial(QByteArray(1, 0x1B) + (CorteParcial ? 'm' : 'w'), 0);
    QThread::msleep(100);
  } catch (const std::exception&) {
    // A printer without the cutting command feeds the paper instead.
    if (!(ST1() & 0x04)) throw;
    TVURaDORClass::CortaPapel(CorteParcial);
  }
}

void TVURaDORBematech::ImpactoAgulhas(int NivelForca) {
  if (fs25MFD || TextoParaInteiroDef(NumVersao(), 0) < 310)
    throw EVURaDORErro(TextoNativo(
        QStringLiteral("Comando para aumentar o impacto das agulhas não disponível neste modelo de ECF.")));
  EnviaComando(QByteArray("|") + char('0' + qBound(1, NivelForca, 3)));
}

void TVURaDORBematech::MudaHorarioVerao() { EnviaComando(QByteArray(1, 0x12)); }

void TVURaDORBematech::MudaHorarioVerao(bool EHorarioVerao) {
  if (HorarioVerao() != EHorarioVerao) MudaHorarioVerao();
}

void TVURaDORBematech::MudaArredondamento(bool Arredondar) {
  EnviaComando(QByteArray("'") + char(Arredondar ? 0x01 : 0x00));
  // The cached mode is read again on its next use.
  fsArredonda = QLatin1Char(' ');
}

void TVURaDORBematech::CorrigeEstadoErro(bool Reducao) {
  try {
    EnviaComando(QByteArrayLiteral("F"));
  } catch (const std::exception&) {
    // The printer's answer to the reset does not matter: the state is read below.
  }
  QThread::msleep(200);
  TVURaDORClass::CorrigeEstadoErro(Reducao);
  try {
    const TVURaDOREstado e = Estado();
    if (e != estVenda && e != estPagamento) return;
  } catch (const std::exception&) {
    return;
  }
  // A coupon left half-open is closed by opening and cancelling one.
  try {
    AbreCupom();
  } catch (const std::exception&) {
  }
  try {
    CancelaCupom(0);
  } catch (const std::exception&) {
  }
}
