/*
 * Drives a serial printer that exchanges blocks framed by STX and ETX, and turns its replies into
 * the driver's state, tables and totals. A command is framed by MontaFrame, must be acknowledged,
 * and is then answered by blocks that VerificaFimLeitura checks, acknowledges and gathers in
 * fsRespostasComando, from which EnviaComando_ECF builds the reply. Registers are read through
 * RetornaInfoECF, which keeps them in fsCache34 until a command that does not begin with "34" is
 * sent. The readers below cut fields out of those registers at fixed positions counted from 1, so
 * a shifted or shortened register changes what they return.
 */
#include "ecf/voza/drivers/VURaDORSwedaSTX.h"

#include "core/UPastaPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr char kSTX = 0x02;
constexpr char kETX = 0x03;
constexpr char kESC = 0x1B;
constexpr quint8 kACK = 6;
constexpr quint8 kNAK = 21;

QString HoraLogSweda() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz")); }

// Progress notices: acknowledged and dropped, they end nothing.
bool AvisoDeProgresso(int Codigo) {
  static const int kProgresso[] = {0, 40, 54, 74, 98, 99, 103, 104, 105, 109, 127, 159, 172, 198, 200, 207, 217, 220, 228};
  return std::find(std::begin(kProgresso), std::end(kProgresso), Codigo) != std::end(kProgresso);
}

// DescricaoErro asks this only for codes that have no text in its table, so a code found in both
// places shows the table's text.
bool ChamaAssistencia(int c) {
  static const int kUnicos[] = {24, 38, 39, 45, 46, 47, 65, 66, 97, 100, 101, 102, 106, 118, 119, 129, 137, 138, 145,
                                146, 147, 150, 158, 185, 186, 199, 210, 219, 221, 225, 230, 235, 236, 237, 241, 242};
  // The ranges are inclusive, and the gaps between the first ones are real: 74, 80 and 87 are not
  // in kUnicos either.
  if ((c >= 69 && c <= 73) || (c >= 75 && c <= 79) || (c >= 81 && c <= 86) || (c >= 88 && c <= 91) ||
      (c >= 152 && c <= 155) || (c >= 173 && c <= 183) || (c >= 188 && c <= 191) || (c >= 244 && c <= 248))
    return true;
  return std::find(std::begin(kUnicos), std::end(kUnicos), c) != std::end(kUnicos);
}

// Characters Pos..Pos+Tam-1 (from 1) of a text.
QByteArray Trecho(const QByteArray& t, int Pos, int Tam) { return t.mid(Pos - 1, Tam); }

// Empty or non-numeric text raises an error here, whereas CentesimosSweda turns it into zero.
// Ativar counts on the exception to keep its default column count.
int InteiroSweda(const QByteArray& t) {
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  if (!ok) throw EVURaDORErro(TextoNativo(QStringLiteral("'%1' não é um valor inteiro válido").arg(QString::fromLatin1(t))));
  return v;
}

// The last two digits are the decimals, with no separator in the text: "0000000001234" gives
// 12.34. Blank or unreadable text gives 0.
double CentesimosSweda(const QByteArray& t) {
  bool ok = false;
  const qlonglong v = t.trimmed().toLongLong(&ok);
  return ok ? double(v) / 100.0 : 0.0;
}

// The numbers are the 1-based positions of day, month, four-digit year, hour, minute and second,
// not their values. An hour position of 0 means the register has no time, and the result is the
// start of that day.
QDateTime DataHoraSweda(const QByteArray& t, int d, int m, int a, int h, int n, int s) {
  const QDate data(InteiroSweda(Trecho(t, a, 4)), InteiroSweda(Trecho(t, m, 2)), InteiroSweda(Trecho(t, d, 2)));
  if (h == 0) return data.startOfDay();
  return QDateTime(data, QTime(InteiroSweda(Trecho(t, h, 2)), InteiroSweda(Trecho(t, n, 2)), InteiroSweda(Trecho(t, s, 2))));
}

}  // namespace

// ---- Cache ----

int TVURaDORSwedaCache::AchaSecao(const QString& Secao) const {
  for (int i = 0; i < fItens.size(); ++i)
    if (fItens[i].Secao == Secao) return i;
  // RetornaInfoECF tests for a result of 0 or more, so -1 is what makes it ask the printer.
  return -1;
}

// ---- Construction ----

TVURaDORSwedaSTX::TVURaDORSwedaSTX(TVURaDORComponente* AOwner) : TVURaDORClass(AOwner) {
  if (Device()) Device()->SetHandShake(hsDTR_DSR);
  PaginaDeCodigo = 1252;
  fpModeloStr = QStringLiteral("SWEDA");
  fpRFDID = QStringLiteral("SW");
  fpIdentificaConsumidorRodape = true;
}

TVURaDORSwedaSTX::~TVURaDORSwedaSTX() = default;

// ---- Frames ----

quint8 TVURaDORSwedaSTX::DigitoVerificador(const QByteArray& Texto) {
  // Adds the bytes modulo 256. The sender passes STX through ETX and the receiver passes the block
  // without its last byte, so both sides cover the same span.
  unsigned soma = 0;
  for (char c : Texto) soma += quint8(c);
  return quint8(soma % 256);
}

QByteArray TVURaDORSwedaSTX::MontaFrame(const QByteArray& cmd) {
  // An empty command gives an empty frame and uses up no sequence number.
  if (cmd.isEmpty()) return {};
  fsSEQ = quint8(fsSEQ + 1);
  // 255 is never sent: after 254 the count goes to 43, and from then on it stays between 43 and
  // 254, clear of the STX, ETX and ESC values.
  if (fsSEQ == 255) fsSEQ = 43;
  QByteArray f;
  f.reserve(cmd.size() + 4);
  f += kSTX;
  f += char(fsSEQ);
  f += cmd;
  f += kETX;
  // Must come last, because the sum covers everything already in f. For command "34" with sequence
  // 43 it is 2 + 43 + 51 + 52 + 3 = 151.
  f += char(DigitoVerificador(f));
  return f;
}

// Cuts the "!" blocks out of the gathered reply, except those with code 110. Bytes before the
// first STX are dropped, text without an STX becomes empty, and text of four bytes or fewer comes
// back untouched.
QByteArray TVURaDORSwedaSTX::RemoveBlocosAviso(const QByteArray& Texto) {
  if (Texto.size() <= 4) return Texto;
  const int ini = int(Texto.indexOf(kSTX));
  if (ini < 0) return {};
  QByteArray t = Texto.mid(ini);
  int p = 0;
  for (;;) {
    p = int(t.indexOf(kSTX, p));
    if (p < 0) break;
    const int etx = int(t.indexOf(kETX, p + 1));
    if (etx < 0) break;
    // The block ends with the check byte after ETX; the minimum covers a text that stops before
    // that byte.
    const int fim = std::min<int>(etx + 2, int(t.size()));
    const bool aviso = p + 4 < t.size() && t[p + 4] == '!';
    // Within a block, byte 1 is the sequence, bytes 2 and 3 the task, byte 4 the type and bytes 5
    // to 8 the code.
    if (aviso && t.mid(p + 5, 4).toInt() != 110) {
      t.remove(p, fim - p);
      p = std::max(0, p - 2);
    } else {
      p = fim;
    }
  }
  return t;
}

// Joins the contents of the ">" blocks in order of arrival and skips blocks of other types. A last
// block without ETX is left out.
QByteArray TVURaDORSwedaSTX::ExtraiTextoLeitura(const QByteArray& Texto) {
  QByteArray r;
  int p = 0;
  for (;;) {
    p = int(Texto.indexOf(kSTX, p));
    if (p < 0) break;
    const int etx = int(Texto.indexOf(kETX, p + 1));
    if (etx < 0) break;
    // The text starts at offset 6 and stops before ETX: with STX at 0 and ETX at 20 it is the 14
    // bytes from 6 to 19.
    if (p + 4 < Texto.size() && Texto[p + 4] == '>') r += Texto.mid(p + 6, etx - p - 6);
    // Also steps over the check byte, which can have any value and could otherwise be taken for an
    // STX.
    p = etx + 2;
  }
  // 0x97 is the long dash of code page 1252, replaced by a plain hyphen.
  r.replace(char(0x97), '-');
  return r;
}

// Undoes the printer's run compression, where ESC and a count byte stand for further copies of the
// character before them. Field positions elsewhere count characters of the expanded text.
QByteArray TVURaDORSwedaSTX::ExpandeRepeticoes(const QByteArray& Texto) {
  QByteArray t = Texto;
  int p = 0;
  for (;;) {
    p = int(t.indexOf(kESC, p));
    if (p < 0) break;
    // An ESC right after ETX is a check byte that happens to be 0x1B, not a run. One at the very
    // start or end lacks the character or the count it needs and also stays.
    if (p > 0 && p + 1 < t.size() && t[p - 1] != kETX) {
      // The count is the byte less 31: "A", ESC, "#" (35) adds 4 copies, so the result is "AAAAA".
      const int n = quint8(quint8(t[p + 1]) - 31);
      t.replace(p, 2, QByteArray(n, t[p - 1]));
    }
    ++p;
  }
  return t;
}

// An empty result means success, and EnviaComando_ECF treats any other text as an error. Unknown
// codes therefore must still get a text, which the last return provides.
QString TVURaDORSwedaSTX::DescricaoErro(int Codigo) {
  if (Codigo == 0) return {};
  if (Codigo == -1) return QStringLiteral("Erro na Interpretação da Resposta do ECF");
  static const std::map<int, const char*> kTextos = {
#include "ecf/voza/drivers/VURaDORSwedaSTXCodigos.inc"
  };
  const auto it = kTextos.find(Codigo);
  if (it != kTextos.end()) return QString::fromUtf8(it->second);
  if (ChamaAssistencia(Codigo)) return QStringLiteral("Chamar Assistência Técnica");
  return QStringLiteral("Consulte o manual");
}

// ---- Exchange ----

QByteArray TVURaDORSwedaSTX::EnviaComando_ECF(const QByteArray& cmd) {
  ComandoEnviado.clear();
  RespostaComando.clear();
  fsRespostasComando.clear();
  fsFalhasRX = 0;
  fsPoucoPapel = false;
  // Only the bare "34" counts as the status read. A register read such as "34|I1" does not, so a
  // missing ACK ends it without a second send.
  const bool status = cmd == "34";
  // Any other command may change what the registers hold, so the values read before it are
  // forgotten, even if the command then fails.
  if (!cmd.startsWith("34")) fsCache34.Clear();
  // Built once, outside the loop, so that a resend carries the same sequence number and
  // VerificaFimLeitura can still match the reply to it.
  const QByteArray frame = MontaFrame(cmd);
  if (!Device()) return {};
  Device()->Serial().DeadlockTimeout = 2000;
  auto limpar = [this] {
    if (Device()->Ativo()) Device()->Limpar();
  };
  quint8 ack = 0;
  int falhas = 0;
  while (ack != kACK) {
    try {
      limpar();
      // A false result goes round again without counting as a failure, so only an ACK or an
      // exception ends the loop.
      if (!TransmitirComando(frame)) continue;
      ack = 0;
      try {
        // TimeOut is in seconds and the port takes milliseconds. A failed read becomes 0 and is
        // reported below as no answer.
        ack = Device()->Serial().RecvByte(TimeOut() * 1000);
      } catch (const std::exception&) {
        ack = 0;
      }
      if (Registrando()) GravaLog(QStringLiteral("   ") + HoraLogSweda() + QStringLiteral(" RX <- ACK = ") + QString::number(ack) +
               QStringLiteral(" Falha: ") + QString::number(falhas));
      if (ack == 0)
        throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Impressora ") + ModeloStr() + QStringLiteral(" não responde (ACK = 0)")));
      if (ack == kNAK)
        throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Impressora ") + ModeloStr() +
                                              QStringLiteral(" não reconheceu o Comando\r\n (ACK = 21). Falha: ") +
                                              QString::number(falhas)));
      if (ack != kACK)
        throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Erro. Resposta da Impressora ") + ModeloStr() +
                                              QStringLiteral(" inválida\r\n (ACK = ") + QString::number(ack) +
                                              QLatin1Char(')')));
    } catch (const EVURaDORSemResposta& e) {
      // Kept before ack is cleared, since the choice below depends on it. The clearing matters
      // too: if the next TransmitirComando throws, an old NAK must not be read as a fresh refusal.
      const quint8 recebido = ack;
      ack = 0;
      limpar();
      // A NAK says the printer refused the frame: it goes again.  Without an
      // ACK (lost or garbled) the printer may have carried the command out:
      // only the status read goes again, and any other command ends here so
      // that the caller asks the printer what it holds.
      if (recebido != kNAK && !status)
        throw EVURaDORSemResposta(e.Message() +
                                  TextoNativo(QStringLiteral("\r\n\r\nO comando não foi enviado de novo: a impressora "
                                                             "pode tê-lo executado. Verifique o estado da impressora.")));
      ++falhas;
      // The first two failures resend after 100 ms without asking. The count is not reset, so from
      // the third one on each failure asks the user, and a refusal rethrows the error.
      if (falhas < 3) {
        QThread::msleep(100);
        continue;
      }
      if (!PerguntaRetentar(e.Message() + QStringLiteral("\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\n"
                                                         "experimente desligar a impressora durante 5 seg,\r\n"
                                                         "liga-la novamente, e repetir a operação..."),
                            QStringLiteral("LerACK")))
        throw;
    }
  }
  ComandoEnviado = frame;
  AguardaResposta();

  // Taken before the next line replaces RespostaComando: the error code comes from the block that
  // ended the wait, while the reply handed back is made of all the accepted blocks.
  const QByteArray codigoTexto = RespostaComando.mid(5, 4);
  RespostaComando = RemoveBlocosAviso(fsRespostasComando);
  bool ok = false;
  int codigo = codigoTexto.toInt(&ok);
  // An unreadable code becomes -1, which has a text of its own and so is raised as an error rather
  // than passing for success.
  if (!ok) codigo = -1;
  const QString texto = DescricaoErro(codigo);
  if (!texto.isEmpty()) {
    const QString msg = QStringLiteral("Erro retornado pela Impressora: ") + ModeloStr() + QStringLiteral("\r\n\r\nErro (") +
                        QString::fromLatin1(codigoTexto) + QStringLiteral(") ") + texto;
    // Code 0125 is the one error that does not throw: it goes to the end-of-paper handling and the
    // reply is still returned.
    if (codigoTexto.trimmed() != "0125") throw EVURaDORSemResposta(TextoNativo(msg));
    TrataFimDePapel();
    return ExpandeRepeticoes(RespostaComando);
  }
  if (status) {
    // Byte 11 holds the paper bits: 0x40 goes to the end-of-paper handling, and only without it
    // does 0x20 decide low paper. A reply shorter than 12 bytes counts as having no bit set.
    const quint8 st1 = RespostaComando.size() >= 12 ? quint8(RespostaComando[11]) : 0;
    if (st1 & 0x40)
      TrataFimDePapel();
    else
      fsPoucoPapel = (st1 & 0x20) != 0;
  }
  // The flag can come from the status bit above or, for other commands, from a 217 notice seen by
  // VerificaFimLeitura.
  if (fsPoucoPapel) AvisaPoucoPapel();
  if (IntervaloAposComando > 0) QThread::msleep(IntervaloAposComando);
  return ExpandeRepeticoes(RespostaComando);
}

// Judges the first complete block in Retorno and returns true only when it ends the reply, leaving
// it at the front. Any other complete block is removed, and an incomplete one waits for more
// bytes.
bool TVURaDORSwedaSTX::VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) {
  if (Retorno.size() < 5) return false;
  const int stx = int(Retorno.indexOf(kSTX));
  if (stx < 0) return false;
  Retorno.remove(0, stx);
  const int etx = int(Retorno.indexOf(kETX, 1));
  // The check byte follows ETX, so a buffer that ends at ETX is not yet a whole block. Past this
  // point bloco has its check byte as its last one.
  if (etx < 0 || etx == Retorno.size() - 1) return false;
  const QByteArray bloco = Retorno.left(etx + 2);
  const quint8 seq = bloco.size() > 1 ? quint8(bloco[1]) : 0;
  const QByteArray tarefa = bloco.mid(2, 2);
  const char tipo = bloco.size() > 4 ? bloco[4] : ' ';
  const int codigo = TextoParaInteiroDef(QString::fromLatin1(bloco.mid(5, 4)), 0);
  // Each complete block moves the deadline, even one rejected below, so a long job that keeps
  // sending notices does not time out.
  TempoLimite = AgoraDaEspera().addSecs(TimeOut());
  if (Registrando()) GravaLog(QStringLiteral("                TimeOut estendido"));

  bool valido = true;
  QString nota;
  // A block with another sequence does not belong to the command in progress. Notices are exempt
  // and are accepted with any sequence.
  if (seq != fsSEQ && tipo != '!') {
    valido = false;
    nota = QStringLiteral("Sequencia diferente da enviada (") + QString::number(fsSEQ) + QLatin1Char(')');
  }
  if (valido && tipo == '!') {
    // A progress notice is marked invalid so that it neither joins the reply nor ends it. Any
    // other "!" block goes on to the checksum and can end the reply.
    valido = !AvisoDeProgresso(codigo);
    if (codigo == 217) fsPoucoPapel = true;
    if (Registrando()) GravaLog(QStringLiteral("                Alteração de Estado: ") + QString::number(codigo) + QLatin1Char('-') +
             DescricaoErro(codigo));
  }
  // Blocks set aside for their sequence or as progress are still acknowledged; only a wrong check
  // byte is answered with NAK.
  quint8 resposta = kACK;
  if (valido && quint8(bloco.back()) != DigitoVerificador(bloco.chopped(1))) {
    // Failures add up over the whole command: the first four bad blocks are answered with NAK and
    // the fifth raises the error.
    if (fsFalhasRX > 3)
      throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Erro no digito Verificador da Resposta.\r\nFalha: ") +
                                            QString::number(fsFalhasRX)));
    nota = QStringLiteral("Erro no CheckSum, NACK retornado");
    ++fsFalhasRX;
    resposta = kNAK;
    valido = false;
  }
  if (Device()) Device()->Serial().SendBuffer(QByteArray(1, char(resposta)));
  if (Registrando()) GravaLog(QStringLiteral("   ") + HoraLogSweda() + QStringLiteral(" RX <- (Bloco) = ") + AnsiParaTexto(bloco), true);
  if (Registrando()) GravaLog(QStringLiteral("                TX -> ACK = ") + QString::number(resposta) + QStringLiteral(" Falha: ") +
           QString::number(fsFalhasRX));
  // Accepted blocks that do not end the reply, such as the ">" ones, are gathered here too, which
  // is how a long reading is put together.
  if (valido) fsRespostasComando += bloco;

  const bool final = valido && (tipo == '-' || tipo == '!' || tipo == '+');
  // A "-" block cancels the wait for printing, while "+" and "!" leave it as it was.
  if (final && tipo == '-') AguardaImpressao = false;
  if (final && tipo == '!') nota = QStringLiteral("Bloco \"!\" considerado");
  if (!final) {
    if (tipo == '+' || tipo == '-') nota += QStringLiteral(" - Bloco removido:");
    // Removes only this block, so the start of the next one, if already received, is kept for the
    // next call.
    Retorno.remove(0, bloco.size());
  }
  if (!nota.isEmpty())
    if (Registrando()) GravaLog(QStringLiteral("         VerificaFimLeitura, ") + nota + QStringLiteral(" Seq:") + QString::number(seq) +
                 QStringLiteral(" Tipo:") + QLatin1Char(tipo) + QStringLiteral(" Tarefa:") + QString::fromLatin1(tarefa) +
                 QStringLiteral(" Erro:") + QString::number(codigo) + QStringLiteral(" - Bloco:") + AnsiParaTexto(bloco),
             true);
  return final;
}

// Makes its own status exchange, because EnviaComando_ECF would empty the reply buffers of the
// command being waited on. False means not finished yet, and it also covers a printer off line, a
// missing ACK and an exception.
bool TVURaDORSwedaSTX::VerificaFimImpressao(QDateTime& TempoLimite) {
  if (!EmLinha(1)) {
    QThread::msleep(100);
    if (Registrando()) GravaLog(QStringLiteral("         VerificaFimImpressao: ECF fora de linha"));
    return false;
  }
  try {
    // Takes a new sequence number, so from here VerificaFimLeitura accepts the status reply and
    // sets aside blocks of the earlier frame.
    const QByteArray frame = MontaFrame("34");
    if (Device()->Ativo()) Device()->Limpar();
    Device()->EnviaString(frame);
    if (Registrando()) GravaLog(QStringLiteral("   ") + HoraLogSweda() + QStringLiteral(" TX -> (Status) ") + AnsiParaTexto(frame), true);
    quint8 ack = 0;
    try {
      ack = Device()->Serial().RecvByte(TimeOut() * 1000);
    } catch (const std::exception&) {
      ack = 0;
    }
    if (Registrando()) GravaLog(QStringLiteral("   ") + HoraLogSweda() + QStringLiteral(" RX <- ACK = ") + QString::number(ack));
    if (ack != kACK) return false;
    if (Registrando()) GravaLog(QStringLiteral("                OK... Aguardando Bloco"));
    QByteArray buffer;
    bool final = false;
    for (int ociosas = 0; ociosas < 30 && !final; ++ociosas) {
      TempoLimite = AgoraDaEspera().addSecs(TimeOut());
      QByteArray chegou;
      try {
        chegou = Device()->Serial().RecvPacket(200);
      } catch (const std::exception&) {
      }
      // Any bytes received restart the count, so the loop gives up only after 30 empty reads in a
      // row, about 6 seconds at 200 ms each.
      if (!chegou.isEmpty()) ociosas = -1;
      buffer += chegou;
      final = VerificaFimLeitura(buffer, TempoLimite);
    }
    if (!final) return false;
    fsPoucoPapel = buffer.size() >= 12 && (quint8(buffer[11]) & 0x20);
    // An error code also ends the wait. The block is left in RespostaComando, the field from which
    // EnviaComando_ECF takes the code.
    if (TextoParaInteiroDef(QString::fromLatin1(buffer.mid(5, 4)), 0) != 0) {
      RespostaComando = buffer;
      return true;
    }
    // Byte 10 is the same letter that Estado reads. "E", which Estado counts as a report, is not
    // accepted here, so the wait goes on.
    return buffer.size() >= 11 && QByteArrayLiteral("ACDGI").contains(buffer[10]);
  } catch (const std::exception& e) {
    if (Registrando()) GravaLog(QStringLiteral("         VerificaFimImpressao: Exception:") + MensagemDe(e));
    return false;
  }
}

// ---- Activation and registers ----

void TVURaDORSwedaSTX::Ativar() {
  if (!Device() || !Device()->IsSerialPort())
    throw EVURaDORErro(TextoNativo(QStringLiteral("A impressora: ") + ModeloStr() +
                                   QStringLiteral(" requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)")));
  TVURaDORClass::Ativar();
  // The object can be activated again, so what was read from an earlier printer is cleared before
  // the first register is asked for.
  fsVerProtocolo.clear();
  fsSubModelo.clear();
  if (fsApplicationPath.isEmpty()) fsApplicationPath = PastaComBarra(PastaDoPrograma());
  fsCache34.Clear();
  fsRespostasComando.clear();
  fsFalhasRX = 0;
  fsPoucoPapel = false;
  fpColunas = 56;
  fpMFD = true;
  fpTermica = true;
  try {
    // This character doubles as the test that the printer really answered: if it is blank,
    // activation fails.
    fsVerProtocolo = QString::fromLatin1(Trecho(RetornaInfoECF(QStringLiteral("I1")), 82, 1)).trimmed();
    if (fsVerProtocolo.isEmpty())
      throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Erro inicializando a impressora ") + ModeloStr()));
    const QByteArray h2 = RetornaInfoECF(QStringLiteral("H2"));
    int decimais = 0;
    // "S" in both positions gives 3 decimals, in the first alone 2, in the second alone 1, and in
    // neither 0.
    if (Trecho(h2, 10, 1) == "S") decimais = 2;
    if (Trecho(h2, 11, 1) == "S") ++decimais;
    SetDecimaisPreco(decimais);
    const QByteArray u2 = Trecho(RetornaInfoECF(QStringLiteral("U2")), 1, 1);
    // Anything but a digit leaves the quantity decimals as they were.
    if (!u2.isEmpty() && u2[0] >= '0' && u2[0] <= '9') SetDecimaisQtd(u2[0] - '0');
    // The column count is optional: a register that cannot be read or parsed leaves the 56 set
    // above and does not undo the activation.
    try {
      const QByteArray r2 = RetornaInfoECF(QStringLiteral("R2"));
      const int largura = InteiroSweda(Trecho(r2, Trecho(r2, 36, 1) == "A" ? 37 : 41, 2));
      const int linha = InteiroSweda(Trecho(r2, 45, 4));
      // Line width over character width, in whole columns: 576 and 12 would give 48. The checks
      // avoid a division by zero and a count of zero.
      if (largura > 0 && linha / largura > 0) fpColunas = linha / largura;
    } catch (const std::exception&) {
    }
  } catch (...) {
    // A failure after the base activation must not leave the driver half active, so it is closed
    // before the error goes on.
    Desativar();
    throw;
  }
}

// Returns the bare data of a register, from the cache when it is there. An empty result is cached
// as well, so it is not asked again until the cache is cleared.
QByteArray TVURaDORSwedaSTX::RetornaInfoECF(const QString& Registrador) {
  const int i = fsCache34.AchaSecao(Registrador);
  if (i >= 0) return fsCache34.Objects(i).Dados;
  QByteArray cmd = "34";
  if (!Registrador.isEmpty()) cmd += '|' + Registrador.toLatin1();
  const QByteArray r = EnviaComando(cmd);
  QByteArray dados;
  // Drops the 9 bytes before the data and the ETX and check byte after it: a 30-byte reply leaves
  // 19. A reply to another task gives empty data.
  if (r.mid(2, 2) == "34" && r.size() > 11) dados = r.mid(9, r.size() - 11);
  if (Registrando()) GravaLog(QStringLiteral("   Registrador: ") + Registrador + QStringLiteral(" Retorno: ") + AnsiParaTexto(dados), true);
  // I8 holds the running clock that DataHora reads, so a kept copy would go stale.
  if (!Registrador.contains(QLatin1String("I8"))) fsCache34.Add({Registrador, dados});
  return dados;
}

// Turns NUL padding into spaces, which trimming can remove; a NUL left in a numeric field would
// make its conversion fail.
QByteArray TVURaDORSwedaSTX::LimpaInfo(const QByteArray& Texto) {
  QByteArray t = Texto;
  t.replace('\0', ' ');
  // A register's data ends before the ETX of its block; data taken without
  // its frame (no ETX left) is whole.
  const int etx = int(t.indexOf(kETX));
  return etx < 0 ? t : t.left(etx);
}

QString TVURaDORSwedaSTX::Campo(const QString& Registrador, int Pos, int Tam) {
  return QString::fromLatin1(Trecho(RetornaInfoECF(Registrador), Pos, Tam)).trimmed();
}

// Unlike Campo it keeps the blanks, so the result retains the width of the field.
QString TVURaDORSwedaSTX::Limpo(const QString& Registrador, int Pos, int Tam) {
  return QString::fromLatin1(Trecho(LimpaInfo(RetornaInfoECF(Registrador)), Pos, Tam));
}

// Trimming the register first moves every position if it starts with blanks, so Pos must be
// counted on the form that RegistroAparado selects.
double TVURaDORSwedaSTX::Valor(const QString& Registrador, int Pos, int Tam, bool RegistroAparado) {
  QByteArray r = RetornaInfoECF(Registrador);
  if (RegistroAparado) r = r.trimmed();
  return CentesimosSweda(Trecho(r, Pos, Tam));
}

QDateTime TVURaDORSwedaSTX::DataHora() {
  return DataHoraSweda(RetornaInfoECF(QStringLiteral("I8")).trimmed(), 1, 4, 7, 12, 15, 18);
}

QDateTime TVURaDORSwedaSTX::DataHoraSB() {
  return DataHoraSweda(RetornaInfoECF(QStringLiteral("J1")).trimmed(), 10, 13, 16, 21, 24, 27);
}

// A2 holds both the date and time of the last reduction, from position 1, and this movement date,
// from position 22. The zeros ask for a date without time.
QDateTime TVURaDORSwedaSTX::DataMovimento() {
  return DataHoraSweda(RetornaInfoECF(QStringLiteral("A2")).trimmed(), 22, 25, 28, 0, 0, 0);
}

QDateTime TVURaDORSwedaSTX::DataHoraUltimaReducaoZ() {
  return DataHoraSweda(RetornaInfoECF(QStringLiteral("A2")).trimmed(), 1, 4, 7, 12, 15, 18);
}

QString TVURaDORSwedaSTX::NumReducoesZRestantes() {
  const int crz = TextoParaInteiroDef(NumCRZ(), 0);
  // Counts down from 3693: a CRZ of 3600 gives "0093". An unreadable CRZ counts as 0 and gives
  // "3693".
  return NumeroComZeros(3693 - crz, 4);
}

QString TVURaDORSwedaSTX::SubModeloECF() {
  if (fsSubModelo.isEmpty()) fsSubModelo = Campo(QStringLiteral("I1"), 22, 21);
  return fsSubModelo;
}

int TVURaDORSwedaSTX::NumUltItem() {
  return TextoParaInteiroDef(QString::fromLatin1(Trecho(RetornaInfoECF(QStringLiteral("L2")).trimmed(), 1, 4)), 0);
}

QString TVURaDORSwedaSTX::NumCOOInicial() {
  // This command does not begin with "34", so calling this method also empties the register cache.
  // The offset of 16 and position 210 match those in DadosUltimaReducaoZ.
  const QByteArray r = LimpaInfo(EnviaComando("65|0000")).mid(16);
  return QString::fromLatin1(Trecho(r, 210, 6));
}

bool TVURaDORSwedaSTX::HorarioVerao() {
  return Trecho(RetornaInfoECF(QStringLiteral("I8")).trimmed(), 20, 1).toUpper() == "V";
}

bool TVURaDORSwedaSTX::ParamDescontoISSQN() { return Trecho(RetornaInfoECF(QStringLiteral("H2")), 13, 1) == "S"; }

// Goes past the register cache, so each call asks the printer afresh. An empty result means the
// reply was for another task.
QByteArray TVURaDORSwedaSTX::Status34() {
  const QByteArray r = EnviaComando("34");
  return r.mid(2, 2) == "34" ? r : QByteArray();
}

// Bit runs from 0 to 7 within byte 11 of the status. A reply too short to hold that byte reads as
// false.
bool TVURaDORSwedaSTX::BitStatus(int Bit) {
  const QByteArray r = Status34();
  if (r.size() < 12) return false;
  return (quint8(r[11]) >> Bit) & 1;
}

TVURaDOREstado TVURaDORSwedaSTX::Estado() {
  fpEstado = estNaoInicializada;
  if (!Ativo()) return fpEstado;
  // Set before the printer is asked, so that a short reply or an exception leaves the state
  // unknown rather than the previous one.
  fpEstado = estDesconhecido;
  const QByteArray r = Status34();
  if (r.size() < 18) return fpEstado;
  const char l1 = r[9], l2 = r[10];
  const quint8 st2 = quint8(r[12]);
  if (l1 == 'A') {
    switch (l2) {
      case 'A': fpEstado = estLivre; break;
      case 'C':
        // The payment bit is tested first and wins if both are set. With neither, the state stays
        // unknown.
        if (st2 & 0x20)
          fpEstado = estPagamento;
        else if (st2 & 0x10)
          fpEstado = estVenda;
        break;
      case 'D': fpEstado = estNaoFiscal; break;
      case 'E':
      case 'G':
      case 'I': fpEstado = estRelatorio; break;
      default: break;
    }
  } else if (l1 == 'B') {
    fpEstado = estBloqueada;
  } else if (l1 == 'C') {
    fpEstado = estRequerZ;
  }
  return fpEstado;
}

// ---- Tables ----

void TVURaDORSwedaSTX::CarregaAliquotas() {
  // Both registers are read before the table is touched, so a failed read leaves the current rates
  // in place.
  const QByteArray d4 = LimpaInfo(RetornaInfoECF(QStringLiteral("D4")));
  const QByteArray e4 = LimpaInfo(RetornaInfoECF(QStringLiteral("E4")));
  TVURaDORClass::CarregaAliquotas();
  Aliquotas().clear();
  auto adiciona = [this](const QByteArray& t, QChar tipo) {
    // Each rate takes four digits, the second being positions 5 to 8, and "1800" means 18.00.
    // Numbering restarts for each type, giving T01, T02 and then S01.
    for (int n = 1; n <= t.size() / 4; ++n) {
      TVURaDORAliquota a;
      a.Sequencia = quint8(n);
      a.Indice = tipo + NumeroComZeros(n, 2);
      a.Tipo = tipo;
      a.Aliquota = CentesimosSweda(Trecho(t, 4 * n - 3, 4));
      Aliquotas().append(a);
    }
  };
  adiciona(d4, QLatin1Char('T'));
  // The S rates must follow the T rates, since LerTotaisAliquota pairs totals with rates by
  // position alone.
  adiciona(e4, QLatin1Char('S'));
}

void TVURaDORSwedaSTX::LerTotaisAliquota() {
  if (!AliquotasCarregadas()) CarregaAliquotas();
  const QByteArray t = LimpaInfo(RetornaInfoECF(QStringLiteral("D2"))) + LimpaInfo(RetornaInfoECF(QStringLiteral("E2")));
  QList<TVURaDORAliquota>& l = Aliquotas();
  // Totals are 13 digits each, so index 2 reads bytes 26 to 38. A rate beyond the end of the text
  // gets 0.
  for (int i = 0; i < l.size(); ++i) l[i].Total = CentesimosSweda(t.mid(13 * i, 13));
}

const TVURaDORAliquota* TVURaDORSwedaSTX::AchaICMSAliquota(QString& AliquotaICMS) {
  const QChar c = AliquotaICMS.isEmpty() ? QChar() : AliquotaICMS.at(0).toUpper();
  // "T5" and "T05" name rate T05 ("TT05"); a text already in that form
  // ("TT01", as the program's printer layer writes it) stays as it is.
  const bool jaDobrado = AliquotaICMS.size() > 1 && AliquotaICMS.at(1).toUpper() == c;
  // Rewrites the caller's own string: "t5" becomes "TT05" and a bare "T" becomes "TT00". Texts
  // starting with another letter go to the base lookup unchanged.
  if ((c == QLatin1Char('S') || c == QLatin1Char('T')) && !jaDobrado)
    AliquotaICMS = QString(2, c) + CompletarEsquerda(AliquotaICMS.mid(1, 2), 2, QLatin1Char('0'));
  return TVURaDORClass::AchaICMSAliquota(AliquotaICMS);
}

void TVURaDORSwedaSTX::ProgramaAliquota(double Aliquota, QChar Tipo, const QString&) {
  QString v = QString::number(Aliquota, 'f', 2);
  // The rate goes as two digits, a comma and two decimals: 7 becomes "07,00", and the command for
  // type T is "32|T07,00".
  v = CompletarEsquerda(v, 5, QLatin1Char('0')).replace(QLatin1Char('.'), QLatin1Char(','));
  Enviar(QByteArray("32|") + QString(Tipo.toUpper()).toLatin1() + v.toLatin1());
  // Drops the loaded table so that the new rate shows up when the rates are next loaded.
  LiberaAliquotas();
}

void TVURaDORSwedaSTX::CarregaTotalizadoresNaoTributados() {
  const QByteArray h8 = RetornaInfoECF(QStringLiteral("H8"));
  TVURaDORClass::CarregaTotalizadoresNaoTributados();
  QList<TVURaDORTotalizadorNaoTributado>& l = TotalizadoresNaoTributados();
  l.clear();
  // One digit of H8 gives the number of totalizers in a family; anything else falls back to the
  // default. A "0" is a valid digit and creates none.
  auto conta = [&h8](int pos, int padrao) {
    const QByteArray c = Trecho(h8, pos, 1);
    return !c.isEmpty() && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : padrao;
  };
  const struct {
    const char* Prefixo;
    int Pos, Padrao;
    char Tipo;
  } kFamilias[] = {{"F", 1, 1, 'T'}, {"I", 2, 1, 'T'}, {"N", 3, 1, 'T'}, {"FS", 4, 0, 'S'}, {"IS", 5, 0, 'S'}, {"NS", 6, 0, 'S'}};
  for (const auto& f : kFamilias)
    for (int n = 1; n <= conta(f.Pos, f.Padrao); ++n) {
      TVURaDORTotalizadorNaoTributado t;
      t.Indice = QLatin1String(f.Prefixo) + QString::number(n);
      t.Tipo = QLatin1Char(f.Tipo);
      l.append(t);
    }
}

void TVURaDORSwedaSTX::LerTotaisTotalizadoresNaoTributados() {
  if (TotalizadoresNaoTributados().isEmpty()) CarregaTotalizadoresNaoTributados();
  const QByteArray d1 = RetornaInfoECF(QStringLiteral("D1")).trimmed();
  const QByteArray e1 = RetornaInfoECF(QStringLiteral("E1")).trimmed();
  // The registers list the families as F, N, I, while the table was loaded as F, I, N, so entries
  // are matched by Indice and not by position.
  static const char* const kIcms[] = {"F1", "F2", "F3", "N1", "N2", "N3", "I1", "I2", "I3"};
  static const char* const kIss[] = {"FS1", "FS2", "FS3", "NS1", "NS2", "NS3", "IS1", "IS2", "IS3"};
  QList<TVURaDORTotalizadorNaoTributado>& l = TotalizadoresNaoTributados();
  for (int k = 0; k < 9; ++k)
    for (auto& t : l) {
      // The first total starts at position 40 and each takes 13 digits, so N1, with k = 3, starts
      // at 79. Entries numbered above 3 are not matched and keep their Total.
      if (t.Indice == QLatin1String(kIcms[k])) t.Total = CentesimosSweda(Trecho(d1, 40 + 13 * k, 13));
      if (t.Indice == QLatin1String(kIss[k])) t.Total = CentesimosSweda(Trecho(e1, 40 + 13 * k, 13));
    }
}

void TVURaDORSwedaSTX::CarregaFormasPagamento() {
  TVURaDORClass::CarregaFormasPagamento();
  QList<TVURaDORFormaPagamento>& l = FormasPagamento();
  l.clear();
  const QByteArray b4 = LimpaInfo(RetornaInfoECF(QStringLiteral("B4")));
  const QByteArray b2 = RetornaInfoECF(QStringLiteral("B2"));
  for (int n = 1; n <= b4.size() / 21; ++n) {
    TVURaDORFormaPagamento f;
    f.Indice = NumeroComZeros(n, 2);
    f.Descricao = DecodificarPaginaDeCodigoECF(Trecho(b4, 21 * n - 20, 21));
    // B2 has one character per payment form, in the order of B4. "2" is the same mark that
    // ProgramaFormaPagamento sends to allow a linked receipt.
    f.PermiteVinculado = Trecho(b2, n, 1) == "2";
    l.append(f);
  }
}

void TVURaDORSwedaSTX::LerTotaisFormaPagamento() {
  if (!FormasPagamentoCarregadas()) CarregaFormasPagamento();
  const QByteArray b8 = LimpaInfo(RetornaInfoECF(QStringLiteral("B8")));
  QList<TVURaDORFormaPagamento>& l = FormasPagamento();
  for (int i = 0; i < l.size(); ++i) l[i].Total = CentesimosSweda(b8.mid(13 * i, 13));
}

void TVURaDORSwedaSTX::ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString&) {
  Enviar(QByteArray("36|") + (PermiteVinculado ? "2" : "0") + '|' + CodificarPaginaDeCodigoECF(Descricao));
  LiberaFormasPagamento();
}

void TVURaDORSwedaSTX::CarregaRelatoriosGerenciais() {
  TVURaDORClass::CarregaRelatoriosGerenciais();
  QList<TVURaDORRelatorioGerencial>& l = RelatoriosGerenciais();
  l.clear();
  const QByteArray f1 = LimpaInfo(RetornaInfoECF(QStringLiteral("F1")));
  const QByteArray f2 = LimpaInfo(RetornaInfoECF(QStringLiteral("F2")));
  for (int n = 1; n <= f1.size() / 26; ++n) {
    TVURaDORRelatorioGerencial r;
    r.Indice = NumeroComZeros(n, 2);
    // Records are 26 bytes long but only the first 25 are description: the second one is read from
    // 27 to 51.
    r.Descricao = DecodificarPaginaDeCodigoECF(Trecho(f1, 26 * n - 25, 25));
    r.Contador = TextoParaInteiroDef(QString::fromLatin1(Trecho(f2, 4 * n - 3, 4)), 0);
    l.append(r);
  }
}

void TVURaDORSwedaSTX::ProgramaRelatorioGerencial(QString& Descricao, const QString&) {
  Enviar("42|" + CodificarPaginaDeCodigoECF(Descricao));
  LiberaRelatoriosGerenciais();
}

void TVURaDORSwedaSTX::CarregaComprovantesNaoFiscais() {
  const QByteArray c4 = LimpaInfo(RetornaInfoECF(QStringLiteral("C4")));
  TVURaDORClass::CarregaComprovantesNaoFiscais();
  QList<TVURaDORComprovanteNaoFiscal>& l = ComprovantesNaoFiscais();
  l.clear();
  for (int n = 1; n <= c4.size() / 20; ++n) {
    TVURaDORComprovanteNaoFiscal c;
    c.Indice = NumeroComZeros(n, 2);
    // Here it is the first byte of each 20-byte record that is skipped: the second description is
    // read from 22 to 40.
    c.Descricao = DecodificarPaginaDeCodigoECF(Trecho(c4, 20 * n - 18, 19));
    l.append(c);
  }
}

void TVURaDORSwedaSTX::LerTotaisComprovanteNaoFiscal() {
  if (!ComprovantesNaoFiscaisCarregados()) CarregaComprovantesNaoFiscais();
  const QByteArray c2 = RetornaInfoECF(QStringLiteral("C2"));
  const QByteArray c8 = RetornaInfoECF(QStringLiteral("C8"));
  QList<TVURaDORComprovanteNaoFiscal>& l = ComprovantesNaoFiscais();
  for (int i = 0; i < l.size(); ++i) {
    l[i].Total = CentesimosSweda(c2.mid(13 * i, 13));
    l[i].Contador = TextoParaInteiroDef(QString::fromLatin1(c8.mid(4 * i, 4)), 0);
  }
}

void TVURaDORSwedaSTX::ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString&) {
  // Only the first letter of Tipo is sent, directly before the description with no separator
  // between them.
  Enviar("37|" + Tipo.left(1).toLatin1() + CodificarPaginaDeCodigoECF(Descricao));
  LiberaComprovantesNaoFiscais();
}

// ---- Last Z reduction ----

QString TVURaDORSwedaSTX::DadosUltimaReducaoZ() {
  IniciaDadosReducaoZ();
  // Only the rates are needed from the table; each total is replaced below, in a copy, by the one
  // from the reduction.
  if (!AliquotasCarregadas()) LerTotaisAliquota();
  // The first 16 bytes are dropped, and the positions below count from what remains.
  const QByteArray t = LimpaInfo(EnviaComando("65|9999")).mid(16);
  TVURaDORDadosRZ& z = DadosReducaoZClass();
  auto texto = [&t](int p, int n) { return QString::fromLatin1(Trecho(t, p, n)); };
  auto valor = [&t](int p, int n) { return ArredondarABNT(CentesimosSweda(Trecho(t, p, n)), 2); };
  z.NumeroDeSerie = texto(51, 22).trimmed();
  z.NumeroDoECF = texto(73, 3);
  z.NumeroDeSerieMFD = texto(76, 21).trimmed();
  z.CRZ = TextoParaInteiroDef(texto(168, 4), 0);
  const QDateTime emissao =
      QDateTime::fromString(texto(172, 10) + QLatin1Char(' ') + texto(183, 8), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  // Text that does not parse as a date and time leaves the field null.
  z.DataHoraEmissao = emissao.isValid() ? emissao : QDateTime();
  z.COO = TextoParaInteiroDef(texto(193, 6), 0);
  z.SetDataDoMovimento(QDate::fromString(texto(199, 10), QStringLiteral("dd/MM/yyyy")).startOfDay());
  z.NumeroCOOInicial = texto(210, 6);
  z.CRO = TextoParaInteiroDef(texto(216, 4), 0);
  z.VendaLiquida = valor(272, 18);
  z.TotalOperacaoNaoFiscal = valor(344, 18);
  auto rotulo = [&t](const QString& r) {
    // The label is padded to five characters, so a short one such as "DT" matches only when blanks
    // follow it. The value is the 18 characters after the label, and a missing label counts as 0.
    const int p = int(t.indexOf(CompletarDireita(r, 5).toLatin1()));
    return p < 0 ? 0.0 : ArredondarABNT(CentesimosSweda(t.mid(p + 5, 18)), 2);
  };
  for (const TVURaDORAliquota& a : Aliquotas()) {
    TVURaDORAliquota c = a;
    // The label is the type and the rate in hundredths: T at 18.00 is "T1800". Rounding matters
    // because 4.35 * 100 falls just below 435 in binary and would be cut to 434.
    c.Total = rotulo(QString(a.Tipo) + NumeroComZeros(qRound(a.Aliquota * 100), 4));
    z.AdicionaAliquota(c);
  }
  // Adds totalizers 1 to 3 of a family; those absent from the reply add nothing.
  auto tres = [&rotulo](const char* p) {
    return rotulo(QLatin1String(p) + QLatin1Char('1')) + rotulo(QLatin1String(p) + QLatin1Char('2')) +
           rotulo(QLatin1String(p) + QLatin1Char('3'));
  };
  z.ValorGrandeTotal = rotulo(QStringLiteral("GT"));
  z.ValorVendaBruta = rotulo(QStringLiteral("VB"));
  z.DescontoICMS = rotulo(QStringLiteral("DT"));
  z.DescontoISSQN = rotulo(QStringLiteral("DS"));
  z.AcrescimoICMS = rotulo(QStringLiteral("AT"));
  z.AcrescimoISSQN = rotulo(QStringLiteral("AS"));
  z.CancelamentoICMS = rotulo(QStringLiteral("CT"));
  z.CancelamentoISSQN = rotulo(QStringLiteral("CS"));
  z.SubstituicaoTributariaICMS = tres("F");
  z.NaoTributadoICMS = tres("N");
  z.IsentoICMS = tres("I");
  z.SubstituicaoTributariaISSQN = tres("FS");
  z.NaoTributadoISSQN = tres("NS");
  z.IsentoISSQN = tres("IS");
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

// Discards the reply, so a failure reaches the caller only as an exception. A timeout of zero or
// less leaves the choice to EnviaComando.
void TVURaDORSwedaSTX::Enviar(const QByteArray& cmd, int lTimeOut) {
  if (lTimeOut > 0)
    EnviaComando(cmd, lTimeOut);
  else
    EnviaComando(cmd);
}

void InstalarDriverSwedaSTX() {
  DefinirDriverVURaDOR(ecfSwedaSTX, [](TVURaDORComponente* AOwner) -> std::unique_ptr<TVURaDORClass> {
    return std::make_unique<TVURaDORSwedaSTX>(AOwner);
  });
}
