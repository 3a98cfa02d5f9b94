/*
 * Speaks the framed serial protocol of Bematech fiscal printers and turns the answers into the
 * component's values. A command goes through MontaComando and EnviaComando_ECF, which waits for
 * the ACK, has the answer read and splits it into data and status bytes. fs25MFD selects both the
 * frame prefix and the number of status bytes, so Ativar must settle it before registers are read.
 * Register reads take their answer length from a table, because the end of a binary answer cannot
 * be told from its bytes. Several values are cached on first use, and Ativar clears them.
 */
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <array>
#include <typeinfo>

namespace {

constexpr char kSTXBema = 0x02;
constexpr char kETXBema = 0x03;
constexpr char kESCBema = 0x1B;
constexpr char kFSBema = 0x1C;
const QString kCRLFBema = QStringLiteral("\r\n");

// The index is the bit number in the first status byte, so the order of the texts must stay; the
// next table does the same for the second byte.
const std::array<const char*, 8> kMensagensST1Bema = {
    "Número de parâmetros de CMD inválido", "Cupom aberto", "Comando inexistente",
    "Primeiro dado de CMD não foi ESC (27d)", "Impressora em erro", "Erro no relógio", "Pouco papel", "Fim de papel"};
const std::array<const char*, 8> kMensagensST2Bema = {
    "Comando não executado", "CGC/IE do proprietário não programados", "Cancelamento não permitido",
    "Capacidade de alíquotas programáveis lotada", "Alíquota não programada", "Erro na Memória RAM CMOS não volátil",
    "Memória fiscal lotada", "Tipo de parâmetro de CMD inválido"};

// Indexed by the code itself with no offset: MensagemST3 reads entries 1 to 218, so the included
// list needs an entry 0 as a filler.
const QString kMensagensST3Bema[] = {
#include "ecf/voza/drivers/bematech/VURaDORBematechST3.inc"
};

QString HoraLogBema() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz")); }

// The name of the component's error class of an exception.
QString NomeClasseErroBema(const std::exception& e) {
  // A dynamic_cast also matches derived classes, so the order decides which name is logged; the
  // general EVURaDORErro comes last.
  if (dynamic_cast<const EVURaDORSemResposta*>(&e)) return QStringLiteral("EVURaDORSemResposta");
  if (dynamic_cast<const EVURaDORTimeOut*>(&e)) return QStringLiteral("EVURaDORTimeOut");
  if (dynamic_cast<const EVURaDORNaoInicializado*>(&e)) return QStringLiteral("EVURaDORNaoInicializado");
  if (dynamic_cast<const EVURaDORSemPapel*>(&e)) return QStringLiteral("EVURaDORSemPapel");
  if (dynamic_cast<const EVURaDORErro*>(&e)) return QStringLiteral("EVURaDORErro");
  return QStringLiteral("Exception");
}

// "ddmmyy" then optionally "hhnnss", two-digit years of this century.
QDateTime DataHoraBema(const QString& Digitos) {
  // Fields that are not numbers become 0 and give an invalid date. Digits 153000 from position 6
  // on mean 15:30:00; with fewer than 12 digits the time is midnight.
  const QDate d(2000 + Digitos.mid(4, 2).toInt(), Digitos.mid(2, 2).toInt(), Digitos.mid(0, 2).toInt());
  const QTime t = Digitos.size() >= 12
                      ? QTime(Digitos.mid(6, 2).toInt(), Digitos.mid(8, 2).toInt(), Digitos.mid(10, 2).toInt())
                      : QTime(0, 0);
  return QDateTime(d, t);
}

// Amounts arrive in cents without a decimal point: 0000012345 becomes 123.45.
double CentavosBema(const QString& Digitos) { return ArredondarABNT(Digitos.toDouble() / 100.0, 2); }

// An empty answer counts as 0, so callers can test flag bits without checking the size first.
quint8 PrimeiroByteBema(const QByteArray& b) { return b.isEmpty() ? 0 : quint8(b[0]); }

}  // namespace

TVURaDORBematech::TVURaDORBematech(TVURaDORComponente* AOwner) : TVURaDORClass(AOwner) {
  if (Device()) Device()->SetHandShake(hsRTS_CTS);
  fpModeloStr = QStringLiteral("Bematech");
  fpRFDID = QStringLiteral("BE");
  PaginaDeCodigo = 850;
  fpIdentificaConsumidorRodape = true;
}

TVURaDORBematech::~TVURaDORBematech() = default;

// ---- Frames ----

QByteArray TVURaDORBematech::MontaComando(const QByteArray& cmd) const {
  if (cmd.isEmpty()) return {};
  QByteArray bloco = cmd;
  // A command that already starts with ESC or FS keeps its own prefix; the others get the one of
  // the protocol in use.
  if (bloco[0] != kESCBema && bloco[0] != kFSBema) bloco.prepend(fs25MFD ? kFSBema : kESCBema);
  // The length counts the block plus the two checksum bytes, and the checksum sums the block
  // alone; both go low byte first. The status command with ESC has block 1B 13, length 4 and sum
  // 27 + 19 = 46, so the frame is 02 04 00 1B 13 2E 00 in hex.
  const int n = int(bloco.size()) + 2;
  int soma = 0;
  for (char c : bloco) soma += quint8(c);
  QByteArray q;
  q.reserve(bloco.size() + 5);
  q += kSTXBema;
  q += char(n & 0xFF);
  q += char((n / 256) & 0xFF);
  q += bloco;
  q += char(soma & 0xFF);
  q += char((soma / 256) & 0xFF);
  return q;
}

QString TVURaDORBematech::MensagemST3(int Codigo) {
  if (Codigo < 1 || Codigo > 218) return {};
  return kMensagensST3Bema[Codigo];
}

// Returns an empty text when there is nothing to raise, and EnviaComando_ECF takes that as
// success. In the extended protocol only ST3 names the error, and only while ST1 or ST2 is not
// zero: ST1 = 64 with ST3 = 0 gives no message.
QString TVURaDORBematech::MensagemStatus(bool Estendido, int ST1, int ST2, int ST3, bool ComandoStatus) {
  QString r;
  if (Estendido) {
    if (ST1 + ST2 != 0 && ST3 >= 1 && ST3 <= 218) r = MensagemST3(ST3) + kCRLFBema;
    return r;
  }
  for (int bit = 0; bit < 8; ++bit) {
    const int m = 1 << bit;
    // Low paper (bit 6) is left out because EnviaComando_ECF announces it without failing the
    // command. The open coupon (bit 1) is passed over for the status request, which would
    // otherwise fail during every sale.
    if ((ST1 & m) && bit != 6 && !(bit == 1 && ComandoStatus)) r += QString::fromUtf8(kMensagensST1Bema[bit]) + kCRLFBema;
    if (ST2 & m) r += QString::fromUtf8(kMensagensST2Bema[bit]) + kCRLFBema;
  }
  return r;
}

// Gives the length of a register's answer and whether it is BCD, two digits per byte. The length
// must be exact: EnviaComando_ECF takes the status bytes from right after the data. A register
// without a row has 2 BCD bytes, as 14 does, which makes four digits.
int TVURaDORBematech::TamanhoRegistrador(int Numero, bool* BCD) {
  struct Faixa {
    int de, ate, bytes;
    bool bcd;
  };
  // Each row holds the first and last register, the bytes and the BCD flag. The ranges do not
  // overlap, so the order of the rows does not matter.
  static const Faixa kTabela[] = {
      {0, 0, 15, false},    {2, 2, 33, false},    {3, 3, 9, true},      {68, 68, 9, true},    {4, 5, 7, true},
      {22, 22, 7, true},    {30, 30, 7, true},    {66, 66, 7, true},    {77, 82, 7, true},    {6, 7, 3, true},
      {27, 27, 3, true},    {31, 31, 3, true},    {41, 41, 3, true},    {54, 56, 3, true},    {67, 67, 3, true},
      {253, 253, 3, true},  {13, 13, 186, false}, {16, 16, 2, false},   {29, 29, 2, false},   {70, 70, 2, false},
      {17, 17, 1, false},   {20, 21, 1, false},   {28, 28, 1, false},   {65, 65, 1, false},   {74, 76, 1, false},
      {254, 254, 1, false}, {23, 23, 6, true},    {26, 26, 6, true},    {64, 64, 6, true},    {72, 72, 6, true},
      {24, 24, 18, true},   {73, 73, 18, true},   {25, 25, 171, true},  {32, 32, 1925, false}, {33, 33, 1550, false},
      {34, 34, 600, false}, {40, 40, 20, false},  {42, 44, 20, false},  {58, 58, 20, false},  {47, 47, 60, true},
      {48, 48, 570, false}, {51, 51, 570, false}, {49, 49, 620, false}, {50, 50, 780, false}, {60, 60, 42, false},
      {61, 61, 6, false},   {62, 63, 10, false}};
  for (const Faixa& f : kTabela)
    if (Numero >= f.de && Numero <= f.ate) {
      if (BCD) *BCD = f.bcd;
      return f.bytes;
    }
  if (BCD) *BCD = true;
  return 2;
}

// ---- Command path ----

QByteArray TVURaDORBematech::Comando(const QByteArray& cmd, int Bytes, int lTimeOut) {
  // The length holds for one command only, so the destructor puts it back to 0 even when the
  // command throws. 0 means an answer of status bytes alone; a negative value means a length not
  // known beforehand.
  struct Zera {
    int& b;
    ~Zera() { b = 0; }
  } zera{fsBytesResp};
  fsBytesResp = Bytes;
  return lTimeOut > 0 ? EnviaComando(cmd, lTimeOut) : EnviaComando(cmd);
}

// Looks at the command as the caller wrote it, before the prefix is added: only the status request
// (19) and register reads ('#') qualify. Other queries, such as the one in Subtotal with 0x1D, go
// out once unless the printer answers with a NAK.
bool TVURaDORBematech::Repetivel(const QByteArray& cmd) {
  return !cmd.isEmpty() && (cmd[0] == char(19) || cmd[0] == '#');
}

void TVURaDORBematech::VerificaACK() {
  // 0 stands for no byte read, as EnviaComando_ECF stores it after a failed read. The two known
  // values are tested before ACKValido so that each gets its own message.
  if (fsACK == 0)
    throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Impressora ") + ModeloStr() + QStringLiteral(" não responde (ACK = 0)")));
  if (fsACK == 21)
    throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Impressora ") + ModeloStr() +
                                          QStringLiteral(" não reconheceu o Comando") + kCRLFBema +
                                          QStringLiteral(" (ACK = 21)")));
  if (!ACKValido(fsACK))
    throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Erro. Resposta da Impressora ") + ModeloStr() +
                                          QStringLiteral(" inválida") + kCRLFBema + QStringLiteral(" (ACK = ") +
                                          QString::number(fsACK) + QLatin1Char(')')));
}

QByteArray TVURaDORBematech::EnviaComando_ECF(const QByteArray& cmd) {
  // Needed here as well, because EnviaComando is also called without going through Comando.
  struct Zera {
    int& b;
    ~Zera() { b = 0; }
  } zera{fsBytesResp};
  fsACK = fsST1 = fsST2 = fsST3 = 0;
  ComandoEnviado.clear();
  RespostaComando.clear();
  fsFalhasFimImpressao = 0;
  const bool status = cmd.size() == 1 && cmd[0] == char(19);
  const QByteArray frame = MontaComando(cmd);
  RERUzAvavod* dev = Device();
  if (dev && dev->IsSerialPort()) dev->Serial().DeadlockTimeout = 2000;
  int falhas = 0;
  // Ends with a valid ACK or with an exception. The input is emptied before every send, so that
  // bytes left from an earlier exchange are not taken for this frame's ACK.
  while (!ACKValido(fsACK)) {
    fsACK = 0;
    if (dev) dev->Limpar();
    // A transmission reported as not done starts again without counting as a failure.
    if (!TransmitirComando(frame)) continue;
    try {
      if (dev) fsACK = dev->LeByte(TimeOut() * 1000);
    } catch (const std::exception&) {
      fsACK = 0;
    }
    if (Registrando())
      GravaLog(QStringLiteral("   ") + HoraLogBema() + QStringLiteral(" RX <- ACK = ") + QString::number(fsACK) +
               QStringLiteral(" Falha: ") + QString::number(falhas));
    try {
      VerificaACK();
    } catch (const EVURaDORSemResposta& e) {
      if (dev) dev->Limpar();
      // A NAK says the printer refused the frame: nothing was carried out
      // and it goes again.  Without an ACK (lost or garbled) the printer
      // may have carried the command out already: only the status and the
      // register reads go again; any other command ends here, and the
      // caller asks the printer what it holds.
      if (fsACK != 21 && !Repetivel(cmd))
        throw EVURaDORSemResposta(e.Message() + kCRLFBema + kCRLFBema +
                                  TextoNativo(QStringLiteral("O comando não foi enviado de novo: a impressora pode "
                                                             "tê-lo executado. Verifique o estado da impressora.")));
      ++falhas;
      // The first two failures send the frame again after 100 ms. From the third on the user is
      // asked, and a refusal rethrows the error. The count is not reset, so after a yes the next
      // failure asks at once.
      if (falhas < 3) {
        QThread::msleep(100);
        continue;
      }
      if (!PerguntaRetentar(e.Message() + kCRLFBema + kCRLFBema +
                                QStringLiteral("Se o problema persistir, verifique os cabos, ou") + kCRLFBema +
                                QStringLiteral("experimente desligar a impressora durante 5 seg,") + kCRLFBema +
                                QStringLiteral("liga-la novamente, e repetir a operação..."),
                            QStringLiteral("LerACK")))
        throw;
    }
  }
  // Filled in only after the ACK, so an empty ComandoEnviado tells that the last frame was not
  // accepted.
  ComandoEnviado = frame;
  AguardaResposta();

  const QByteArray& r = RespostaComando;
  auto byte = [&r](int i) { return i >= 0 && i < r.size() ? int(quint8(r[i])) : 0; };
  const int nst = fs25MFD ? 4 : 2;
  QByteArray dados;
  int base = 0;
  // With a known length the data comes first and the status after it: 3 data bytes fill positions
  // 0 to 2 and ST1 is at 3. With an open length the status comes first and the closing byte is
  // dropped: 10 bytes with 2 of status leave 7 of data, from position 2 on.
  if (fsBytesResp >= 0) {
    dados = r.left(fsBytesResp);
    base = fsBytesResp;
  } else if (r.size() > nst) {
    dados = r.mid(nst, r.size() - nst - 1);
  }
  fsST1 = byte(base);
  fsST2 = byte(base + 1);
  // The extended code comes low byte first: the bytes 11 and 0 give 11.
  if (fs25MFD) fsST3 = byte(base + 3) * 256 + byte(base + 2);
  if (fsST1 & 0x40) AvisaPoucoPapel();
  QString erro = MensagemStatus(fs25MFD, fsST1, fsST2, fsST3, status);
  if (!erro.isEmpty()) {
    erro = QStringLiteral("Erro retornado pela Impressora: ") + ModeloStr() + kCRLFBema + kCRLFBema + erro;
    // The end of paper, told by bit 7 of ST1 or by extended code 11, has its own handling in
    // TrataFimDePapel instead of the general exception.
    if ((fsST1 & 0x80) || fsST3 == 11)
      TrataFimDePapel();
    else
      throw EVURaDORSemResposta(TextoNativo(erro));
  } else if (IntervaloAposComando > 0) {
    QThread::msleep(ulong(IntervaloAposComando));
  }
  return dados;
}

bool TVURaDORBematech::VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) {
  // With a known length the size alone decides, since binary data may hold any byte. Register 40
  // in the extended protocol is complete at 20 + 4 = 24 bytes.
  if (fsBytesResp >= 0) return Retorno.size() >= fsBytesResp + (fs25MFD ? 4 : 2);
  // With an open length the status bytes come first, and one that is not zero ends the read
  // without waiting for an ETX.
  if (Retorno.size() >= 2 && (Retorno[0] != 0 || Retorno[1] != 0)) return true;
  // An ETX near the end is only a hint, because the data may contain that byte too. The driver
  // listens for one more second: silence confirms the end, while new bytes are appended and the
  // test runs again on the next call.
  if (!Retorno.right(6).contains(kETXBema)) return false;
  QByteArray mais;
  try {
    if (Device()) mais = Device()->LeString(1000, 0, QByteArray());
  } catch (const std::exception&) {
    mais.clear();
  }
  // The second spent listening does not count against the answer's deadline.
  TempoLimite = AgoraDaEspera().addSecs(TimeOut());
  if (mais.isEmpty()) return true;
  Retorno += mais;
  return false;
}

// Asks for the status straight on the device. Going through EnviaComando_ECF would overwrite the
// ACK, the status bytes and the answer of the command still in progress.
bool TVURaDORBematech::VerificaFimImpressao(QDateTime& TempoLimite) {
  // A printer off line is still busy: the answer is false after a short pause, without counting as
  // a failure.
  if (!EmLinha(1)) {
    QThread::msleep(100);
    GravaLog(QStringLiteral("   ") + HoraLogBema() + QStringLiteral(" VerificaFimImpressao: ECF fora de linha"));
    return false;
  }
  int b = 0;
  bool r = false;
  try {
    if (Registrando())
      GravaLog(QStringLiteral("   ") + HoraLogBema() + QStringLiteral(" VerificaFimImpressao: Pedindo o Status (19)"));
    RERUzAvavod* dev = Device();
    if (!dev) return true;
    dev->Limpar();
    dev->EnviaString(MontaComando(QByteArray(1, char(19))));
    b = dev->LeByte(1500);
    if (!ACKValido(b)) throw EVURaDORErro(QStringLiteral("ACK não válido"));
    if (Registrando())
      GravaLog(QStringLiteral("   ") + HoraLogBema() + QStringLiteral(" VerificaFimImpressao: ACK = ") +
               QString::number(b) + QStringLiteral(", OK... Aguardando ST1 e ST2"));
    TempoLimite = AgoraDaEspera().addSecs(TimeOut());
    fsFalhasFimImpressao = 0;
    r = dev->LeString(2000, 2).size() >= 2;
  } catch (const std::exception& e) {
    // Only a missing ACK during a command of open length counts, and a valid ACK sets the count
    // back to 0. The eleventh failure without an ACK in between raises the exception below.
    if (!ACKValido(b) && fsBytesResp < 0) ++fsFalhasFimImpressao;
    GravaLog(QStringLiteral("   ") + HoraLogBema() + QStringLiteral(" VerificaFimImpressao: ACK = ") + QString::number(b) +
                 QStringLiteral(" - Falhas = ") + QString::number(fsFalhasFimImpressao) + QStringLiteral(" - Erro: ") +
                 NomeClasseErroBema(e) + QLatin1Char(' ') + MensagemDe(e),
             true);
    r = false;
  }
  if (fsFalhasFimImpressao > 10)
    throw EVURaDORSemResposta(TextoNativo(QStringLiteral("VerificaFimImpressao: Impressora ") + ModeloStr() +
                                          QStringLiteral(" não está em linha")));
  return r;
}

// ---- Activation ----

void TVURaDORBematech::Ativar() {
  // Checked before the base class activates, so a port of the wrong kind is refused before
  // anything is sent through it.
  if (Device() && !Device()->IsSerialPort())
    throw EVURaDORErro(TextoNativo(QStringLiteral("A impressora: ") + ModeloStr() + QStringLiteral(" requer") + kCRLFBema +
                                   QStringLiteral("Porta Serial:  (COM1, COM2, COM3, ...)")));
  TVURaDORClass::Ativar();
  try {
    // The cached values may belong to another printer or an earlier state, and getters such as
    // NumECF read the register only while their cache is empty. The space in fsArredonda means not
    // asked yet.
    fsNumVersao.clear();
    fsNumECF.clear();
    fsNumLoja.clear();
    fsNumCRO.clear();
    fsSubModeloECF.clear();
    fsTotalizadoresParciais.clear();
    fsNumCOOInicial.clear();
    fsNFCodCNF.clear();
    fsNFCodFPG.clear();
    fsProp.clear();
    fpMFD = false;
    fpTermica = false;
    fsArredonda = QLatin1Char(' ');
    fsNFValor = 0;
    const QByteArray status(1, char(19));
    // The extended protocol is tried first, and any failure falls back to the older one. Retentar
    // is off for this try, so that a printer that does not know the FS prefix does not bring up a
    // question to the user.
    fs25MFD = true;
    const bool retentar = Retentar;
    Retentar = false;
    try {
      EnviaComando(status);
      Retentar = retentar;
    } catch (const std::exception&) {
      Retentar = retentar;
      fs25MFD = false;
      try {
        // This try runs with the caller's Retentar again, so here the user may be asked. An error
        // reported after a valid ACK goes on to the caller.
        EnviaComando(status);
      } catch (const EVURaDORSemResposta&) {
        // Without a valid ACK the printer is not there: the message below says so.
        if (ACKValido(fsACK)) throw;
      }
    }
    if (!ACKValido(fsACK))
      throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Erro inicializando a impressora ") + ModeloStr()));
    // Must come before the other reads: it runs DetectaModelo, which settles fs25MFD and the
    // thermal flags that NumSerie, MFD and others depend on.
    NumVersao();
    Prop();
    if (NumSerie().startsWith(QLatin1String("5708"))) fpColunas = 40;
  } catch (...) {
    // The base class is active by now, so any failure has to undo that before it reaches the
    // caller.
    Desativar();
    throw;
  }
}

void TVURaDORBematech::DetectaModelo() {
  const bool retentar = Retentar;
  Retentar = false;
  try {
    // A printer that answers register 41 speaks the extended protocol. One that fails here gets
    // its version from register 01, with fs25MFD left as Ativar found it. Register 60 is optional:
    // without it only the thermal and MFD flags stay off.
    fsNumVersao = QString::fromLatin1(RetornaInfoECF(QStringLiteral("41"))).trimmed();
    fs25MFD = true;
    try {
      const QString t = QString::fromLatin1(RetornaInfoECF(QStringLiteral("60"))).trimmed();
      fsSubModeloECF = t.mid(15, 20);
      fpTermica = t.contains(QLatin1String("TH ")) || t.contains(QLatin1String("VIRTUAL "));
      fpMFD = fpTermica;
    } catch (const std::exception&) {
      fpMFD = fpTermica = false;
    }
    Retentar = retentar;
  } catch (const std::exception&) {
    Retentar = retentar;
    fpMFD = false;
    fsNumVersao = QString::fromLatin1(RetornaInfoECF(QStringLiteral("01"))).trimmed();
  }
}

// ---- Registers ----

QByteArray TVURaDORBematech::RetornaInfoECF(const QString& Registrador) {
  // The number travels as a single byte, hence the mask; text that is not a number reads register
  // 0.
  const int n = TextoParaInteiroDef(Registrador.trimmed(), 0) & 0xFF;
  bool bcd = false;
  const int bytes = TamanhoRegistrador(n, &bcd);
  QByteArray cmd("#");
  cmd += char(n);
  const QByteArray r = Comando(cmd, bytes);
  // BCD registers come back as digits and the others as raw bytes: register 23 has 6 BCD bytes and
  // gives 12 digits, the date and then the time.
  return bcd ? BCDParaTexto(r).trimmed().toLatin1() : r;
}

QByteArray TVURaDORBematech::RegistradorSemRetentar(int Numero) {
  const bool retentar = Retentar;
  Retentar = false;
  // Puts Retentar back on an exception too, which is an expected outcome in NumSerie when the
  // printer lacks the register.
  struct Restaura {
    bool& r;
    bool v;
    ~Restaura() { r = v; }
  } restaura{Retentar, retentar};
  return RetornaInfoECF(QString::number(Numero));
}

// For registers that some models do not answer: the caller gets an empty text instead of an
// exception.
QString TVURaDORBematech::RegistradorTolerante(int Numero) {
  try {
    return Registrador(Numero);
  } catch (const std::exception&) {
    return {};
  }
}

QString TVURaDORBematech::Prop() {
  if (!Ativo()) {
    // The default stored while inactive does not outlive activation, because Ativar clears fsProp.
    fsProp = QStringLiteral("1");
    return fsProp;
  }
  if (fsProp.isEmpty()) fsProp = QString::number(TextoParaInteiroDef(UsuarioAtual(), 1));
  return fsProp;
}

QDateTime TVURaDORBematech::LerDataHora(int Numero) {
  const QString d = Registrador(Numero);
  // An all-zero date gives a null QDateTime, which Estado reads as no movement under way.
  if (d.left(6) == QLatin1String("000000")) return {};
  return DataHoraBema(d);
}

QDateTime TVURaDORBematech::DataHora() { return DataHoraBema(Registrador(23)); }
QString TVURaDORBematech::NumCupom() { return BCDParaTexto(Comando(QByteArray(1, char(0x1E)), 3)).trimmed(); }

QString TVURaDORBematech::NumECF() {
  if (fsNumECF.isEmpty()) fsNumECF = Registrador(14);
  return fsNumECF;
}
QString TVURaDORBematech::NumLoja() {
  if (fsNumLoja.isEmpty()) fsNumLoja = Registrador(15);
  return fsNumLoja;
}
QString TVURaDORBematech::NumCRO() {
  if (fsNumCRO.isEmpty()) fsNumCRO = Registrador(10);
  return fsNumCRO;
}

QString TVURaDORBematech::NumSerie() {
  if (fs25MFD) {
    try {
      return QString::fromLatin1(RegistradorSemRetentar(40)).trimmed();
    } catch (const std::exception&) {
      // Older firmware: the serial number of the first register.
    }
  }
  return Registrador(0).trimmed();
}

QString TVURaDORBematech::NumSerieMFD() { return MFD() ? Registrador(58) : QString(); }

QString TVURaDORBematech::NumVersao() {
  if (fsNumVersao.isEmpty()) DetectaModelo();
  return fsNumVersao;
}

double TVURaDORBematech::Subtotal() {
  // With bit 0 of register 65 set, the state Estado calls estNaoFiscal, the running total is in
  // register 66 and not in the coupon's subtotal.
  if (MFD() && (PrimeiroByteBema(RetornaInfoECF(QStringLiteral("65"))) & 1)) return Registrador(66).toDouble() / 100.0;
  return BCDParaTexto(Comando(QByteArray(1, char(0x1D)), 7)).toDouble() / 100.0;
}

double TVURaDORBematech::TotalPago() {
  // This is register 22, read raw because the half bytes have to be checked before they are turned
  // into digits.
  const QByteArray r = Comando(QByteArrayLiteral("#\x16"), 7);
  // A half byte above 9 is no digit: the printer has no total, the payments sent stand.
  bool digitos = !r.isEmpty();
  for (char c : r) digitos = digitos && (quint8(c) >> 4) <= 9 && (quint8(c) & 0x0F) <= 9;
  if (!digitos) return fsTotalPago;
  return CentavosBema(BCDParaTexto(r));
}

QString TVURaDORBematech::NumReducoesZRestantes() { return MFD() ? Registrador(59) : QString(); }

QString TVURaDORBematech::CNPJ() { return fs25MFD ? Registrador(42) : Registrador(2).trimmed().mid(0, 18); }
QString TVURaDORBematech::IE() { return fs25MFD ? Registrador(43) : Registrador(2).trimmed().mid(18, 18); }
QString TVURaDORBematech::IM() { return fs25MFD ? Registrador(44) : Registrador(2).trimmed().mid(36, 18); }
QByteArray TVURaDORBematech::Cliche() { return RetornaInfoECF(QStringLiteral("13")); }
QString TVURaDORBematech::UsuarioAtual() { return Registrador(11); }

QDateTime TVURaDORBematech::DataHoraSB() { return Estado() == estLivre ? TVURaDORClass::DataHoraSB() : QDateTime(); }

QString TVURaDORBematech::SubModeloECF() {
  if (!fs25MFD) {
    fsSubModeloECF.clear();
    return {};
  }
  if (fsSubModeloECF.isEmpty()) fsSubModeloECF = Registrador(60).trimmed();
  return fsSubModeloECF;
}

QDateTime TVURaDORBematech::DataMovimento() { return LerDataHora(27); }
QDateTime TVURaDORBematech::DataHoraUltimaReducaoZ() { return LerDataHora(26); }
double TVURaDORBematech::GrandeTotal() { return CentavosBema(Registrador(3)); }
QString TVURaDORBematech::NumCCF() { return MFD() ? RegistradorTolerante(55) : QString(); }
QString TVURaDORBematech::NumGNF() { return Registrador(7); }
QString TVURaDORBematech::NumGRG() { return MFD() ? RegistradorTolerante(54) : QString(); }
QString TVURaDORBematech::NumCDC() { return MFD() ? RegistradorTolerante(52) : QString(); }
QString TVURaDORBematech::NumCFC() { return Registrador(8); }
QString TVURaDORBematech::NumGNFC() { return Registrador(53); }
QString TVURaDORBematech::NumCRZ() { return Registrador(9); }
QString TVURaDORBematech::NumCFD() { return Registrador(56); }
QString TVURaDORBematech::NumNCN() { return Registrador(57); }

double TVURaDORBematech::VendaBruta() {
  double subtrai = 0;
  try {
    // The 308 BCD bytes give 616 digits. The 18 from position 2 are the amount to subtract, in
    // cents, and the 6 from position 568 a coupon number whose successor is kept for
    // NumCOOInicial: 001234 gives 001235. If the read fails nothing is subtracted.
    const QString d = BCDParaTexto(Comando(QByteArrayLiteral(">7"), 308, 5));
    subtrai = d.mid(2, 18).toDouble() / 100.0;
    fsNumCOOInicial = NumeroComZeros(d.mid(568, 6).toLongLong() + 1, 6);
  } catch (const std::exception&) {
    subtrai = 0;
  }
  return ArredondarABNT(GrandeTotal() - subtrai, 2);
}

double TVURaDORBematech::TotalTroco() {
  // The space is the register number, 32, so it must not be trimmed away. Only the 10 bytes from
  // 1343 on are decoded, as 20 digits with four decimals.
  const QByteArray r = Comando(QByteArrayLiteral("# "), 1925, 8);
  return ArredondarABNT(BCDParaTexto(r.mid(1343, 10)).toDouble() / 10000.0, 4);
}

double TVURaDORBematech::TotalAcrescimos() { return CentavosBema(Registrador(30)); }
double TVURaDORBematech::TotalCancelamentos() { return CentavosBema(Registrador(4)); }
double TVURaDORBematech::TotalDescontos() { return CentavosBema(Registrador(5)); }

const QByteArray& TVURaDORBematech::TotalizadoresParciais() {
  if (fsTotalizadoresParciais.isEmpty()) {
    if (fs25MFD || MFD())
      fsTotalizadoresParciais = Comando(QByteArrayLiteral("W"), 436, 5);
    else
      fsTotalizadoresParciais = Comando(QByteArray(1, kESCBema), 219, 15);
  }
  return fsTotalizadoresParciais;
}

double TVURaDORBematech::TotalParcial(int Posicao) {
  // Posicao counts bytes from 1, and each total has 7 BCD bytes, 14 digits in cents: position 1
  // takes bytes 0 to 6.
  return BCDParaTexto(TotalizadoresParciais().mid(Posicao - 1, 7)).toDouble() / 100.0;
}

QString TVURaDORBematech::NumCOOInicial() {
  bool falhou = false;
  if (MFD()) {
    try {
      // The last six digits of register 72 are a coupon number. The result is two above it, but
      // never beyond the current coupon: 100 with the current coupon at 101 gives min(102, 101),
      // that is 000101.
      int n = Registrador(72).mid(6, 6).toInt();
      if (n > 0) {
        n = qMin(n + 2, TextoParaInteiroDef(NumCupom(), 0));
        fsNumCOOInicial = NumeroComZeros(n, 6);
      }
    } catch (const std::exception&) {
      falhou = true;
    }
  }
  // Called for its side effect of filling fsNumCOOInicial; the amount it returns is not used.
  if (falhou || fsNumCOOInicial.isEmpty()) VendaBruta();
  return fsNumCOOInicial;
}

int TVURaDORBematech::NumUltItem() { return TextoParaInteiroDef(Registrador(12), 0); }

TVURaDOREstado TVURaDORBematech::Estado() {
  if (!Ativo()) {
    fpEstado = estNaoInicializada;
    return fpEstado;
  }
  TVURaDOREstado e = estDesconhecido;
  const quint8 b = PrimeiroByteBema(RetornaInfoECF(QStringLiteral("17")));
  // The order decides when several bits are set: 0x03 is a payment, not a sale, and the blocked
  // bit counts only when neither of them is on.
  if (b & 0x02)
    e = estPagamento;
  else if (b & 0x01)
    e = estVenda;
  else if (b & 0x08)
    e = estBloqueada;
  else if (MFD() && Termica()) {
    try {
      const quint8 b65 = PrimeiroByteBema(RetornaInfoECF(QStringLiteral("65")));
      if (b65 & 0x01)
        e = estNaoFiscal;
      else if (b65 & 0x06)
        e = estRelatorio;
    } catch (const std::exception&) {
      // Without the document register the state comes from the day.
    }
  }
  if (e == estDesconhecido) {
    e = estLivre;
    const QDateTime mov = DataMovimento();
    if (mov.isValid()) {
      const QDateTime agora = DataHora();
      // A movement left from an earlier day asks for the Z reduction only from three o'clock on by
      // the printer's own clock: at 02:59 the state is still estLivre, at 03:00 it is estRequerZ.
      if (agora.date() > mov.date() && agora.time().hour() > 2) e = estRequerZ;
    }
  }
  fpEstado = e;
  return fpEstado;
}

bool TVURaDORBematech::GavetaAberta() { return PrimeiroByteBema(Comando(QByteArray(1, char(0x17)), 1)) != 0; }
bool TVURaDORBematech::HorarioVerao() { return (PrimeiroByteBema(RetornaInfoECF(QStringLiteral("17"))) & 0x04) != 0; }

bool TVURaDORBematech::Arredonda() {
  // Register 28 is read once per activation; the answer is then kept as S or N.
  if (fsArredonda == QLatin1Char(' '))
    fsArredonda = PrimeiroByteBema(RetornaInfoECF(QStringLiteral("28"))) != 0 ? QLatin1Char('S') : QLatin1Char('N');
  return fsArredonda == QLatin1Char('S');
}

bool TVURaDORBematech::ChequePronto() { return (PrimeiroByteBema(Comando(QByteArrayLiteral(">0"), 1)) & 0x20) == 0; }

bool TVURaDORBematech::ParamDescontoISSQN() {
  return MFD() && (PrimeiroByteBema(RetornaInfoECF(QStringLiteral("76"))) & 0x10) != 0;
}

void TVURaDORBematech::IdentificaPAF(const QString& NomeVersao, const QString& MD5) {
  // The printer takes the MD5 first, although it is the second parameter, and each text is padded
  // on the right to 42 characters.
  fsPAF = CompletarDireita(MD5, 42) + CompletarDireita(NomeVersao, 42);
  EnviaComando(QByteArrayLiteral(">@") + TextoParaAnsi(fsPAF));
}

void InstalarDriverBematech() {
  // Registers a factory and not an instance, so each component that asks for this model gets a
  // driver of its own.
  DefinirDriverVURaDOR(ecfBematech, [](TVURaDORComponente* AOwner) -> std::unique_ptr<TVURaDORClass> {
    return std::make_unique<TVURaDORBematech>(AOwner);
  });
}
