// The frame of the Daruma driver: construction, activation with the model and
// firmware detection, the command frame, the end of an answer, the exchange
// with its error, warning and paper handling and its retries, the end of
// printing, and the register reads of the MFD printers.
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

namespace {

constexpr char kFSDaruma = 0x1C;
constexpr char kESCDaruma = 0x1B;
constexpr char kGSDaruma = 0x1D;
constexpr char kCRDaruma = 0x0D;
constexpr int kTentativasDaruma = 10;

void PausaDaruma(int ms) { QThread::msleep(ulong(ms)); }

// A decimal field of an answer; anything else counts as 0.
int CodigoDaruma(const QByteArray& Campo) {
  bool ok = false;
  const int n = Campo.toInt(&ok);
  return ok ? n : 0;
}

struct ModeloMFDDaruma {
  const char* Codigo;
  TVOZaModelosDaruma Modelo;
  const char* Nome;
};
const ModeloMFDDaruma kModelosMFDDaruma[] = {
    {"010053", fs600, "FS-600"},     {"010054", fs2100T, "FS-2100T"}, {"010058", fs600USB, "FS-600 USB"},
    {"010059", fs700L, "FS-700L"},   {"010060", fs700H, "FS-700H"},   {"010061", fs700M, "FS-700M"},
    {"010062", fsMACH3, "MACH3"},    {"010063", fsMACH1, "MACH1"},    {"010064", fsMACH2, "MACH2"}};

}  // namespace

TVURaDORDaruma::TVURaDORDaruma(TVURaDORComponente* AOwner) : TVURaDORClass(AOwner) {
  if (Device()) Device()->SetHandShake(hsRTS_CTS);
  fpIdentificaConsumidorRodape = true;
  LimpaEstadoPagamento();
  fpModeloStr = QStringLiteral("Daruma");
  fpRFDID = QStringLiteral("DR");
  PaginaDeCodigo = 28591;
  for (const char* h : {"00", "03", "0e", "0f", "12", "14", "16", "1b0e", "1b0f", "1b5730", "1b5731", "1b4730",
                        "1b4731", "1b4500", "1b4501", "1b2d00", "1b2d01", "1b2e00", "1b2e01", "1b2a00", "1b2a01",
                        "1b4018", "1b40"})
    fsComandosImpressao << QByteArray::fromHex(h);
}

TVURaDORDaruma::~TVURaDORDaruma() = default;

// ---- Frames and answers ----

QByteArray TVURaDORDaruma::MontaComando(const QByteArray& cmd) {
  if (cmd.isEmpty()) return {};
  QByteArray q = cmd;
  const bool gsAck = cmd.size() == 2 && cmd[0] == kGSDaruma && cmd[1] == 0x06;
  if (cmd[0] == kFSDaruma || gsAck) {
    quint8 x = 0;
    for (char c : cmd) x ^= quint8(c);
    q += char(x);
    if (!gsAck && x >= 0x1B && x <= 0x1D) q += '\0';
  } else {
    q += kCRDaruma;
  }
  return q;
}

QByteArray TVURaDORDaruma::ExtraiResposta(const QByteArray& Texto) {
  qsizetype p = Texto.indexOf(':');
  if (p < 0) return {};
  while (p + 1 < Texto.size() && Texto[p + 1] == ':') ++p;
  return Texto.lastIndexOf(kCRDaruma) > p ? Texto.mid(p) : QByteArray();
}

bool TVURaDORDaruma::VerificaFimLeitura(QByteArray& Retorno, QDateTime&) {
  if (Retorno.isEmpty()) return false;
  if (Device() && Device()->BytesParaLer() > 0) return false;
  if (fsEsperaFFCR) return Retorno.right(5).contains(QByteArrayLiteral("\xFF\r"));
  return !ExtraiResposta(Retorno).isEmpty();
}

// ---- Exchange ----

QByteArray TVURaDORDaruma::EnviaComandoTentativa(const QByteArray& cmd) {
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{fsEsperaFFCR};
  fsErro = fsErroSTD = fsCodAviso = 0;
  ComandoEnviado.clear();
  RespostaComando.clear();
  const QByteArray frame = MontaComando(cmd);
  if (frame.isEmpty()) return {};
  RERUzAvavod* dev = Device();
  if (dev && dev->IsSerialPort()) dev->Serial().DeadlockTimeout = 2000;
  while (ComandoEnviado.isEmpty()) {
    if (dev) dev->Limpar();
    if (TransmitirComando(frame)) ComandoEnviado = frame;
  }
  AguardaResposta();
  try {
    if (dev) dev->Limpar();
  } catch (const std::exception&) {
    // What is left on the line is of no use.
  }
  const QByteArray r = ExtraiResposta(RespostaComando);
  RespostaComando = r;

  if (r.startsWith(":E")) fsErro = CodigoDaruma(r.mid(2, 2));
  if (EhFS2000() && r.mid(2, 2) != "00") fsErro = CodigoDaruma(r.mid(2, 2));
  if (frame.size() > 2 && frame[0] == kFSDaruma && frame[1] != 'R') {
    fsErro = CodigoDaruma(r.mid(1, 2));
    fsErroSTD = CodigoDaruma(r.mid(3, 3));
    fsCodAviso = CodigoDaruma(r.mid(6, 2));
  }
  if (EhFS2000() && fsErro == 8) fsErro = 0;

  QString msg;
  if (fsErro != 0) {
    msg = MensagemErroDaruma(fsErro);
    if (msg.isEmpty()) msg = QStringLiteral("Erro retornado pelo ECF: ") + NumeroComZeros(fsErro, 2);
  }
  if (fsErro == 21 || ((fsCodAviso & 1) && msg.isEmpty())) {
    msg.clear();
    AvisaPoucoPapel();
  }
  if (!msg.isEmpty()) {
    QString texto = QStringLiteral("Erro retornado pela Impressora: ") + ModeloStr() + kCRLF + kCRLF + msg;
    if (fsErroSTD != 0)
      texto += kCRLF + QStringLiteral("Erro estendido (") + NumeroComZeros(fsErroSTD, 3) + QStringLiteral(" -> ") +
               DescricaoErroEstendido(fsErroSTD) + QLatin1Char(')');
    if (fsErro == 50 || fsErroSTD == 72)
      TrataFimDePapel();
    else
      throw EVURaDORSemResposta(TextoNativo(texto));
  } else if (IntervaloAposComando > 0) {
    PausaDaruma(IntervaloAposComando);
  }
  return r;
}

QByteArray TVURaDORDaruma::EnviaComando_ECF(const QByteArray& cmd) {
  for (int tentativa = 1;; ++tentativa) {
    try {
      return EnviaComandoTentativa(cmd);
    } catch (const std::exception&) {
      GravaLog(QStringLiteral("Daruma: Falha no Envio do CMD. Tentativa: ") + QString::number(tentativa) +
               QStringLiteral(" - Erro: ") + QString::number(fsErro) + QStringLiteral(" - Estendido: ") +
               QString::number(fsErroSTD) + QStringLiteral(" -> ") + DescricaoErroEstendido(fsErroSTD) +
               QStringLiteral(" Cod.Aviso: ") + QString::number(fsCodAviso));
      if (fsCodAviso != 40 && fsErro != 35 && fsErro != 99) throw;
      GravaLog(QStringLiteral("        Tentando novamente"));
      PausaDaruma(100);
      // After the last attempt the printer's refusal stands: never its answer as a success.
      if (tentativa >= kTentativasDaruma) throw;
    }
  }
}

// ---- End of printing ----

bool TVURaDORDaruma::VerificaFimImpressao(QDateTime& TempoLimite) {
  if (!EmLinha(1)) {
    PausaDaruma(100);
    return false;
  }
  RERUzAvavod* dev = Device();
  if (!dev) return true;
  QByteArray cmd(1, kGSDaruma);
  cmd += EhFS2000() ? char(0x05) : MFD() ? char(0x06) : char(0xFF);
  PausaDaruma(100);
  try {
    dev->Limpar();
    dev->EnviaString(MontaComando(cmd));
  } catch (const std::exception&) {
    // A lost request is only a miss: the next poll asks again.
  }
  QByteArray lido;
  QDateTime semUso;
  int faltas = 0;
  while (faltas <= 5) {
    try {
      lido += dev->LeString(200);
    } catch (const std::exception&) {
      if (dev->BytesParaLer() == 0) {
        ++faltas;
        PausaDaruma(50);
      }
    }
    if (VerificaFimLeitura(lido, semUso)) break;
  }
  const QByteArray r = ExtraiResposta(lido);
  try {
    dev->Limpar();
  } catch (const std::exception&) {
  }
  if (r.isEmpty()) return false;
  TempoLimite = AgoraDaEspera().addSecs(TimeOut());
  if (EhFS2000()) {
    const int b = DigitoHex(r, 6, -1);
    return b >= 0 && (b & 1);
  }
  const int b = DigitoHex(r, MFD() ? 7 : 9, -1);
  return b >= 0 && !(b & 1);
}

// ---- Activation ----

void TVURaDORDaruma::Ativar() {
  if (Device() && !Device()->IsSerialPort())
    throw EVURaDORErro(TextoNativo(QStringLiteral("A impressora: ") + ModeloStr() + QStringLiteral(" requer\n") +
                                   QStringLiteral("Porta Serial:  (COM1, COM2, COM3, ...)")));
  TVURaDORClass::Ativar();
  fsNumVersao.clear();
  fsNumECF.clear();
  fsNumLoja.clear();
  fsUsuarioAtual.clear();
  fsRet244.clear();
  fsNumCRO.clear();
  fsNumCupom.clear();
  fsNumCCF.clear();
  fsArredonda = QLatin1Char(' ');
  fsSubTotal = 0;
  fsNumUltimoItem = 0;
  fpMFD = false;
  fpTermica = false;
  fsTipoRel = QLatin1Char(' ');
  fsEsperaFFCR = false;
  fsModeloDaruma = fsIndefinido;
  fsSubModeloECF.clear();
  try {
    Estado();
    if (NumVersao().isEmpty())
      throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Erro inicializando a impressora ") + ModeloStr()));
    ComutaOnLine();
  } catch (...) {
    Desativar();
    throw;
  }
}

QString TVURaDORDaruma::NumVersao() {
  if (fsNumVersao.isEmpty()) DetectaModelo();
  return fsNumVersao;
}

void TVURaDORDaruma::DetectaModelo() {
  const int timeOut = TimeOut();
  const bool retentar = Retentar;
  struct Restaura {
    TVURaDORDaruma* d;
    int t;
    bool r;
    ~Restaura() {
      d->SetTimeOut(t);
      d->Retentar = r;
    }
  } restaura{this, timeOut, retentar};
  SetTimeOut(1);
  Retentar = false;
  bool mfd = true;
  QByteArray r;
  try {
    r = EnviaComando(QByteArrayLiteral("\x1C\x52\xC8" "082"));
  } catch (const std::exception&) {
    mfd = false;
  }
  Retentar = retentar;
  if (mfd) {
    fpMFD = fpTermica = true;
    const QByteArray codigo = r.mid(5, 6);
    for (const ModeloMFDDaruma& m : kModelosMFDDaruma)
      if (codigo == m.Codigo) {
        fsModeloDaruma = m.Modelo;
        fsSubModeloECF = QString::fromLatin1(m.Nome);
      }
    SetTimeOut(timeOut);
    fsNumVersao = Registrador(83);
    TVURaDORClass::SetDecimaisQtd(3);
    TVURaDORClass::SetDecimaisPreco(2);
    const QByteArray d = RetornaInfoECF(QStringLiteral("139"));
    if (d.size() > 0 && d[0] >= '0' && d[0] <= '9') TVURaDORClass::SetDecimaisQtd(d[0] - '0');
    if (d.size() > 1 && d[1] >= '0' && d[1] <= '9') TVURaDORClass::SetDecimaisPreco(d[1] - '0');
    return;
  }
  fpMFD = fpTermica = false;
  const QByteArray seis = EnviaComando(QByteArrayLiteral("\x1B\xC3")).left(6);
  if (seis == ":10043") {
    fsNumVersao = QStringLiteral("345");
    fsModeloDaruma = fs345;
    fsSubModeloECF = QStringLiteral("FS-345");
  } else if (seis == ":10033") {
    fsNumVersao = QStringLiteral("315");
    fsModeloDaruma = fs315;
    fsSubModeloECF = QStringLiteral("FS-315");
  } else if (seis == ":10004") {
    fsNumVersao = QStringLiteral("2000");
    fsModeloDaruma = fs2000;
    fsSubModeloECF = QStringLiteral("FS-2000");
  } else {
    fsNumVersao = QString::fromLatin1(seis.mid(1, seis.size() - 2));
  }
}

void TVURaDORDaruma::ComutaOnLine() {
  if (MFD()) EnviaComando(QByteArrayLiteral("\x1D\x08"));
}

// ---- Registers ----

QByteArray TVURaDORDaruma::RetornaInfoECF(const QString& Registrador) { return LeRegistrador(Registrador, true); }

QByteArray TVURaDORDaruma::RegistradorTabela(int Numero) { return LeRegistrador(QString::number(Numero), false); }

QByteArray TVURaDORDaruma::LeRegistrador(const QString& Registrador, bool Aparar) {
  if (!MFD()) return {};
  bool ok = false;
  int n = Registrador.trimmed().toInt(&ok);
  if (!ok) n = 0;
  if (n < 1 || n > 578)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Não existe nenhum Informação com o Registrador: ") + Registrador +
                                   QLatin1Char('(') + QString::number(n) + QLatin1Char(')')));
  const QByteArray numero = NumeroComZeros(n, 3).toLatin1();
  const QByteArray cmd = QByteArrayLiteral("\x1C\x52\xC8") + numero;
  const QByteArray inicio = QByteArrayLiteral(":\xC8") + numero;
  QByteArray r;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) PausaDaruma(200);
    r = EnviaComando(cmd);
    if (r.startsWith(inicio)) {
      QByteArray v = r.mid(5, r.size() - 6);
      v.replace('\0', ' ');
      return Aparar ? v.trimmed() : v;
    }
  }
  return r;
}

double TVURaDORDaruma::ValorRegistrador(int Numero) {
  return ArredondarABNT(TextoParaFloatDef(Registrador(Numero).trimmed(), 0) / 100.0, 2);
}

// ---- Shared routines ----

int TVURaDORDaruma::DigitoHex(const QByteArray& r, int Posicao, int Padrao) {
  if (Posicao < 1 || Posicao > r.size()) return Padrao;
  const char c = r[Posicao - 1];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return Padrao;
}

int TVURaDORDaruma::VersaoNumero() const {
  bool ok = false;
  const int n = fsNumVersao.trimmed().toInt(&ok);
  return ok ? n : -1;
}

bool TVURaDORDaruma::EscDesde345() const { return !fpMFD && !EhFS2000() && VersaoNumero() >= 345; }

QByteArray TVURaDORDaruma::Retorno244() {
  if (fsRet244.isEmpty()) {
    const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xF4"));
    if (r.startsWith(QByteArrayLiteral(":\x1B\xF4"))) fsRet244 = r;
  }
  return fsRet244;
}

void TVURaDORDaruma::LimpaEstadoPagamento() {
  fsTotalAPagar = -987654;
  fsEmPagamento = false;
  fsRet244.clear();
}

bool TVURaDORDaruma::UsaModoPreVenda() const {
  return ModoPreVenda && (fsModeloDaruma == fsMACH1 || fsModeloDaruma == fsMACH2 || fsModeloDaruma == fsMACH3 ||
                          fsModeloDaruma == fsIndefinido);
}

void TVURaDORDaruma::ValidaIndiceBMP(int& IndiceBMP, const QByteArray& Texto) {
  if (IndiceBMP > 5)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Indice do bitmap deve ser um valor entre 1 e 5, ou 0 para nenhum.")));
  if (IndiceBMP > 0 && PossuiTagCodBarra(AnsiParaTexto(Texto))) IndiceBMP = 0;
}

void InstalarDriverDaruma() {
  DefinirDriverVURaDOR(ecfDaruma, [](TVURaDORComponente* AOwner) -> std::unique_ptr<TVURaDORClass> {
    return std::make_unique<TVURaDORDaruma>(AOwner);
  });
}
