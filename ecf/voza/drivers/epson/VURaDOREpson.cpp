/*
 * Talks to an Epson fiscal printer by turning a command into a frame, sending it and cutting the
 * answer into status, return code and parameters. Comando loads fsEpsonComando, the AddParam
 * methods fill it, and Enviar runs EnviaComando_ECF, which goes through the serial port or the DLL
 * as Ativar chose in fsUsarDLL. Either way the result lands in fsEpsonResposta, where callers read
 * it until the next command clears it. On the serial path EnviaSerial waits for the acknowledge,
 * and VerificaFimLeitura then picks the matching answer out of the received bytes by its sequence
 * number.
 */
#include "ecf/voza/drivers/epson/VURaDOREpson.h"

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <cmath>
#include <map>

namespace {

constexpr char kSTXep = 0x02;
constexpr char kETXep = 0x03;
constexpr char kESCep = 0x1B;
constexpr char kFSep = 0x1C;
constexpr quint8 kACKep = 0x06;
constexpr quint8 kNAKep = 0x15;
// A whole frame without fields: STX, sequence 0x80, ETX and the check sum 02+80+03 = 0085. The
// literal is split so that the hexadecimal escape of the ETX does not swallow the digits after it.
const QByteArray kQuadroEspera = QByteArray("\x02\x80\x03" "0085", 7);

// These bytes have a meaning in the frame or lie in the range around ESC and FS. Inserting,
// removing and parsing escapes all ask this one test, so the two directions agree.
bool EscapavelEpson(char c) {
  const quint8 b = quint8(c);
  return b == 0x02 || b == 0x03 || (b >= 0x1A && b <= 0x1F);
}

[[noreturn]] void FalhaEpson(const QString& Texto) { throw EVURaDORErro(TextoNativo(Texto)); }

// The length check of a command code or extension, then its bytes as they travel.
QByteArray CodigoEpson(const QString& Valor, const char* Erro) {
  // Two characters are taken as the raw code bytes, four as hexadecimal digits; other lengths
  // throw. "0802" becomes 08 02 and travels as 08 1B 02, because 02 would otherwise read as an
  // STX.
  const QString v = Valor.trimmed();
  if (v.size() != 2 && v.size() != 4) FalhaEpson(QString::fromUtf8(Erro));
  if (v.size() == 2) return InserirEscapeEpson(v.toLatin1());
  QByteArray b;
  if (!TentarHexParaBytes(v, b)) FalhaEpson(QString::fromUtf8(Erro));
  return InserirEscapeEpson(b);
}

// A field's bytes read as one hexadecimal number.
int NumeroDosBytes(const QByteArray& Campo, const char* Erro) {
  bool ok = false;
  const int v = Campo.isEmpty() ? 0 : BytesParaHex(Campo).toInt(&ok, 16);
  if (!ok)
    FalhaEpson(QString::fromUtf8(Erro) + QStringLiteral("\r\n'") + BytesParaHex(Campo) +
               QStringLiteral("' não é um valor hexadecimal válido"));
  return v;
}

int HexadecimalEpson(const QByteArray& Texto) {
  bool ok = false;
  const int v = Texto.toInt(&ok, 16);
  if (!ok)
    throw EVOZaConversaoException(
        QStringLiteral("'%1' não é um valor hexadecimal válido").arg(QString::fromLatin1(Texto)));
  return v;
}

// The length of the whole frame at the front (STX, fields, the first
// unescaped ETX and four digits); 0 while it is not whole.
int TamanhoPrimeiroQuadro(const QByteArray& R) {
  // The smallest frame has seven bytes. Input that does not begin with STX also gives 0, so it is
  // never cut as a frame.
  if (R.size() <= 6 || R[0] != kSTXep) return 0;
  for (int i = 1; i < R.size(); ++i) {
    if (R[i] == kESCep) {
      ++i;
    } else if (R[i] == kETXep) {
      // The four check digits must have arrived too: in the seven-byte wait frame the ETX is at 2,
      // 2+4 is below 7, and the length is 7.
      return i + 4 < R.size() ? i + 5 : 0;
    }
  }
  return 0;
}

}  // namespace

// ---- Escaping and check sum ----

QByteArray InserirEscapeEpson(const QByteArray& Dados) {
  QByteArray r;
  r.reserve(Dados.size() + 4);
  for (char c : Dados) {
    if (EscapavelEpson(c)) r += kESCep;
    r += c;
  }
  return r;
}

QByteArray RemoverEscapeEpson(const QByteArray& Dados) {
  QByteArray r;
  r.reserve(Dados.size());
  for (int i = 0; i < Dados.size(); ++i) {
    // An ESC goes only when an escapable byte follows, and that byte is then copied without being
    // tested itself, so 1B 1B gives one 1B. An ESC before another byte, or at the end, stays.
    if (Dados[i] == kESCep && i + 1 < Dados.size() && EscapavelEpson(Dados[i + 1])) ++i;
    r += Dados[i];
  }
  return r;
}

QByteArray ChecksumEpson(const QByteArray& Dados) {
  unsigned soma = 0;
  // The cast matters where char is signed: bytes from 0x80 up would be subtracted instead of
  // added.
  for (char c : Dados) soma += quint8(c);
  return QByteArray::number(soma % 65536, 16).toUpper().rightJustified(4, '0');
}

QString DescricaoErroEpson(quint8 Classe, quint8 Codigo) {
  static const std::map<int, const char*> kTextos = {
#include "ecf/voza/drivers/epson/VURaDOREpsonCodigos.inc"
  };
  const auto it = kTextos.find(Classe * 256 + Codigo);
  return it == kTextos.end() ? QString() : QString::fromUtf8(it->second);
}

// ---- Command ----

void TVURaDOREpsonComando::SetComando(const QString& Value) {
  // The sequence wraps from 255 to 129 and so skips 128, the number of the wait frame. It also
  // moves on when the code turns out to be bad.
  fsSeq = fsSeq < 255 ? quint8(fsSeq + 1) : quint8(129);
  const QByteArray codigo = CodigoEpson(Value, "Comando Epson deve ter 4 Caracteres em Hexadecimal");
  // Cleared after the code has passed its check, so a bad code throws with the previous command
  // intact. Extension, parameters and time out must therefore be set after the command, not
  // before.
  fsParams.clear();
  fsExtensao = QByteArray(2, '\0');
  TimeOut = 0;
  fsComando = codigo;
}

void TVURaDOREpsonComando::SetExtensao(const QString& Value) {
  fsExtensao = CodigoEpson(Value, "Extensao de Comando Epson deve ter 4 Caracteres em Hexadecimal");
}

void TVURaDOREpsonComando::AddParamString(const QByteArray& AString) { fsParams.append(InserirEscapeEpson(AString)); }

void TVURaDOREpsonComando::AddParamInteger(qint64 AInteger) { fsParams.append(QByteArray::number(AInteger)); }

void TVURaDOREpsonComando::AddParamDouble(double ADouble, int CasasDecimais) {
  // The binary noise of the product is wiped before the half goes to the even neighbour.
  const double escalado = std::round(ADouble * std::pow(10.0, CasasDecimais) * 1e6) / 1e6;
  AddParamInteger(qint64(std::nearbyint(escalado)));
}

void TVURaDOREpsonComando::AddParamBool(bool ABool) { fsParams.append(ABool ? "S" : "N"); }

void TVURaDOREpsonComando::AddParamDateTime(const QDateTime& ADateTime, QChar Tipo) {
  const QChar t = Tipo.toUpper();
  if (t == QLatin1Char('H') || t == QLatin1Char('T'))
    fsParams.append(ADateTime.time().toString(QStringLiteral("HHmmss")).toLatin1());
  else
    fsParams.append(ADateTime.date().toString(QStringLiteral("ddMMyyyy")).toLatin1());
}

QByteArray TVURaDOREpsonComando::FrameEnvio() const {
  QByteArray f;
  f.reserve(16 + fsParams.size() * 12);
  f += kSTXep;
  f += char(fsSeq);
  f += fsComando;
  f += kFSep;
  f += fsExtensao;
  for (const QByteArray& p : fsParams) {
    f += kFSep;
    f += p;
  }
  f += kETXep;
  // The sum covers everything from STX to ETX. Command 0905 with sequence 129 and no parameters is
  // 02 81 09 05 1C 00 00 03, which adds up to B0, so 00B0 follows.
  f += ChecksumEpson(f);
  return f;
}

QByteArray TVURaDOREpsonComando::FrameEnvioDLL() const {
  QByteArray t = BytesParaHex(RemoverEscapeEpson(fsComando)).toUpper().toLatin1() + '|' +
                 BytesParaHex(RemoverEscapeEpson(fsExtensao)).toUpper().toLatin1();
  // The DLL takes plain text without escapes; since the pipe separates fields there, a pipe inside
  // a parameter becomes a slash.
  for (const QByteArray& p : fsParams) t += '|' + RemoverEscapeEpson(p).replace('|', '/');
  return t;
}

// ---- Answer ----

void TVURaDOREpsonResposta::Limpa() {
  fsResposta.clear();
  fsSeq = 0;
  fsStatusPrinter = fsStatusFiscal = 0;
  fsRetorno.clear();
  fsParams.clear();
  fsChkSum.clear();
}

void TVURaDOREpsonResposta::SetResposta(const QByteArray& Value) {
  Limpa();
  if (Value.isEmpty()) return;
  fsResposta = Value;
  // EnviaDLL puts this mark behind a status of 20 characters, and that position tells its answer
  // from a serial frame.
  if (Value.indexOf("|:|") == 20)
    ParseDLL(Value);
  else
    ParseSerial(Value);
}

void TVURaDOREpsonResposta::ParseSerial(const QByteArray& R) {
  const int L = int(R.size());
  if (R[0] != kSTXep) FalhaEpson(QStringLiteral("Resposta inválida. Não inicia com STX (02)"));
  if (L < 5 || R[L - 5] != kETXep) FalhaEpson(QStringLiteral("Resposta inválida. Não finaliza com ETX (03)"));
  if (!fsOwner || fsOwner->VerificaChecksum()) {
    const QByteArray soma = R.right(4);
    if (ChecksumEpson(R.left(L - 4)) != soma)
      FalhaEpson(QStringLiteral("Resposta inválida. CheckSum da Resposta não está correto."));
    fsChkSum = soma;
  }
  fsSeq = L > 1 ? quint8(R[1]) : 0;
  // Fields between the sequence and the ETX; an escaped FS belongs to its field.
  QList<QByteArray> campos;
  QByteArray campo;
  for (int i = 2; i < L - 5; ++i) {
    const char c = R[i];
    // An escaped pair stays whole until its field ends and is unescaped there; doing it earlier
    // would turn an escaped FS into a separator.
    if (c == kESCep && i + 1 < L - 5 && EscapavelEpson(R[i + 1])) {
      campo += c;
      campo += R[++i];
    } else if (c == kFSep) {
      campos.append(RemoverEscapeEpson(campo));
      campo.clear();
    } else {
      campo += c;
    }
  }
  if (L - 5 > 2) campos.append(RemoverEscapeEpson(campo));
  // The four are printer status, fiscal status, a field that is dropped, and the return code.
  // Parameters may be missing.
  if (campos.size() < 4) FalhaEpson(QStringLiteral("Resposta Incompleta"));
  if (campos.first().isEmpty())
    FalhaEpson(QStringLiteral("Resposta Inválida. Erro ao calcular Status da Impressora\r\nCampo vazio"));
  fsStatusPrinter = NumeroDosBytes(campos.takeFirst(), "Resposta Inválida. Erro ao calcular Status da Impressora");
  if (campos.first().isEmpty())
    FalhaEpson(QStringLiteral("Resposta Inválida. Erro ao calcular Status Fiscal\r\nCampo vazio"));
  fsStatusFiscal = NumeroDosBytes(campos.takeFirst(), "Resposta Inválida. Erro ao calcular Status Fiscal");
  campos.removeFirst();
  const QByteArray retorno = campos.takeFirst();
  if (retorno.isEmpty()) FalhaEpson(QStringLiteral("Resposta Inválida. Erro ao calcular Cod.Retorno\r\nCampo vazio"));
  // Bytes 03 04 become the text "0304", the form that the DLL answer and the comparisons in
  // EnviaComando_ECF use.
  fsRetorno = BytesParaHex(retorno).toUpper().toLatin1();
  // One empty field after the return code is dropped, so that parameter numbers start at the data;
  // empty fields further on keep their place.
  if (!campos.isEmpty() && campos.first().isEmpty()) campos.removeFirst();
  fsParams = campos;
}

void TVURaDOREpsonResposta::ParseDLL(const QByteArray& R) {
  const QByteArray status = R.left(20);
  fsStatusPrinter = HexadecimalEpson(status.mid(8, 4));
  fsStatusFiscal = HexadecimalEpson(status.mid(12, 4));
  fsRetorno = status.mid(16, 4).toUpper();
  const QByteArray dados = R.mid(23);
  // Splitting an empty array would give one empty parameter, so without data the list stays empty.
  if (!dados.isEmpty()) fsParams = dados.split('|');
}

QString TVURaDOREpsonResposta::DescRetorno() const {
  bool ok = false;
  const int codigo = QString::fromLatin1(fsRetorno).toInt(&ok, 16);
  if (!ok) return {};
  return DescricaoErroEpson(quint8(codigo >> 8), quint8(codigo & 0xFF));
}

// ---- Driver ----

TVURaDOREpson::TVURaDOREpson(TVURaDORComponente* AOwner) : TVURaDORClass(AOwner) {
  if (Device()) {
    Device()->SetBaud(38400);
    Device()->SetParity(pNone);
    Device()->SetStop(s1);
    Device()->SetData(8);
    Device()->SetHandShake(hsDTR_DSR);
  }
  // A negative width means that the printer has not been asked yet; InicializaImpressora tests for
  // it.
  fpColunas = -1;
  fpMFD = true;
  fpTermica = true;
  fpIdentificaConsumidorRodape = true;
  fpModeloStr = QStringLiteral("Epson");
  fpRFDID = QStringLiteral("EP");
  PaginaDeCodigo = 850;
  LimpaCache(true);
}

TVURaDOREpson::~TVURaDOREpson() = default;

void TVURaDOREpson::LimpaCache(bool LimparRespostas) {
  fsRet0906.clear();
  fsRet0907.clear();
  fsRet080A.clear();
  if (LimparRespostas) fsRespostasComando.Clear();
}

void TVURaDOREpson::Comando(const char* Codigo, const char* Extensao) {
  fsEpsonComando.SetComando(QLatin1String(Codigo));
  // SetComando has already set the extension to two zero bytes, so "0000" needs no second pass.
  if (qstrcmp(Extensao, "0000") != 0) fsEpsonComando.SetExtensao(QLatin1String(Extensao));
}

void TVURaDOREpson::Enviar() { EnviaComando(QByteArray()); }

void TVURaDOREpson::MontaComandoDeTexto(const QByteArray& cmd) {
  QList<QByteArray> partes = cmd.split(kFSep);
  if (partes.isEmpty())
    FalhaEpson(QStringLiteral("Erro ao informar comando.  Use:\r\nComando(4 Hex) #28 Extensao(4 Hex) [ #28 PARAM1 [ #28 "
                              "PARAM2 ... ]] \r\n\r\nExemplo, Para emitir Leitura X use: \r\nEnviaComando(\"0802\" + #28 "
                              "+ \"0000\" ) "));
  if (partes.size() == 1) partes.append("0000");
  fsEpsonComando.SetComando(QString::fromLatin1(partes.at(0)));
  fsEpsonComando.SetExtensao(QString::fromLatin1(partes.at(1)));
  for (int i = 2; i < partes.size(); ++i) fsEpsonComando.AddParamString(partes.at(i));
}

QByteArray TVURaDOREpson::EnviaComando_ECF(const QByteArray& cmd) {
  if (!cmd.isEmpty()) MontaComandoDeTexto(cmd);
  // Clears the last answer, so that a failed exchange cannot be judged by an old return code.
  fsEpsonResposta.SetResposta(QByteArray());
  ComandoEnviado.clear();
  RespostaComando.clear();
  if (fsUsarDLL)
    EnviaDLL();
  else
    EnviaSerial();
  const QString descricao = fsEpsonResposta.DescRetorno();
  const QByteArray retorno = fsEpsonResposta.Retorno();
  if (descricao.isEmpty()) {
    // A code the table does not know passes as success; it is kept in the log.
    if (!retorno.isEmpty() && retorno != "0000")
      GravaLog(QStringLiteral("   Código de retorno desconhecido, aceito: ") + QString::fromLatin1(retorno));
    return {};
  }
  const QString texto = QStringLiteral("Erro retornado pela Impressora: ") + ModeloStr() + QStringLiteral("\r\n\r\nErro: ") +
                        QString::fromLatin1(retorno) + QStringLiteral(" - ") + descricao;
  // End of paper goes to its own handler; if that returns, the command ends without an exception
  // although the printer reported a code.
  if (retorno == "0304") {
    TrataFimDePapel();
    return {};
  }
  throw EVURaDORSemResposta(TextoNativo(texto));
}

void TVURaDOREpson::EnviaSerial() {
  if (!Device()) return;
  // Built once before the loop, so a repeated transmission carries the same sequence number and
  // the answer still matches.
  const QByteArray frame = fsEpsonComando.FrameEnvio();
  fsBytesIn = 0;
  fsByteACK = 0;
  const int antes = TimeOut();
  // Its destructor runs on each way out, exceptions included, so a longer time out of one command
  // never reaches the next.
  struct Restaura {
    TVURaDOREpson* d;
    int t;
    ~Restaura() {
      d->SetTimeOut(t);
      if (d->IntervaloAposComando > 0) QThread::msleep(d->IntervaloAposComando);
    }
  } restaura{this, antes};
  if (fsEpsonComando.TimeOut > TimeOut()) SetTimeOut(fsEpsonComando.TimeOut);
  TVOZaLinhaSerial& serial = Device()->Serial();
  serial.DeadlockTimeout = 2000;
  while (fsByteACK != kACKep && fsByteACK != quint8(kSTXep)) {
    fsByteACK = 0;
    if (Device()->Ativo()) serial.Purge();
    if (!TransmitirComando(frame)) continue;
    try {
      ComandoEnviado = frame;
      if (Device()->HandShake() == hsDTR_DSR) serial.SetDTR(true);
      if (!serial.CTS()) serial.SetRTS(false);
      quint8 b = 0;
      try {
        b = serial.RecvByte(TimeOut() * 1000);
      } catch (const std::exception&) {
        b = 0;
      }
      if (Registrando()) GravaLog(QStringLiteral("    RX <- ACK = ") + QString::number(b));
      // A time out and a received zero byte both end here. Ativar searches the message for "(ACK =
      // 0)" before it tries the other speed, so the two texts must stay in step.
      if (b == 0)
        throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Impressora ") + ModeloStr() + QStringLiteral(" não responde (ACK = 0)")));
      if (b == kNAKep)
        throw EVURaDORSemResposta(
            TextoNativo(QStringLiteral("Impressora ") + ModeloStr() + QStringLiteral(" não reconheceu o Comando\r\n (NACK)")));
      // An STX is accepted as well: the answer has begun without an acknowledge, and
      // VerificaFimLeitura puts that byte back in front.
      if (b != kACKep && b != quint8(kSTXep))
        throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Erro. Resposta da Impressora ") + ModeloStr() +
                                              QStringLiteral(" inválida\r\n (ACK = ") + QString::number(b) +
                                              QLatin1Char(')')));
      fsByteACK = b;
    } catch (const EVURaDORSemResposta& e) {
      fsByteACK = 0;
      if (Device()->Ativo()) serial.Purge();
      if (!PerguntaRetentar(e.Message() + QStringLiteral("\r\n\r\nSe o problema persistir, verifique os cabos, ou\r\n"
                                                         "experimente desligar a impressora durante 5 seg,\r\n"
                                                         "liga-la novamente, e repetir a operação..."),
                            QStringLiteral("LerACK")))
        throw;
    }
  }
  AguardaResposta();
}

void TVURaDOREpson::EnviaDLL() {
  const QByteArray texto = fsEpsonComando.FrameEnvioDLL();
  if (Registrando()) GravaLog(QStringLiteral("   xEPSON_Send_From_FileEXX -> ") + AnsiParaTexto(texto), true);
  QByteArray status(21, '\0'), dados(4097, '\0');
  const int r = xEPSON_Send_From_FileEXX(texto.constData(), status.data(), dados.data());
  if (Registrando()) GravaLog(QStringLiteral("      Ret = ") + QString::number(r));
  ComandoEnviado = texto;
  auto ate0 = [](const QByteArray& b) {
    QByteArray t = b.left(int(b.indexOf('\0')));
    while (t.endsWith(' ')) t.chop(1);
    return t;
  };
  const QByteArray st = ate0(status);
  // The status is the first part of the answer that ParseDLL cuts by position, the data the rest.
  RespostaComando = st + "|:|" + ate0(dados);
  bool ok = false;
  const int erroDLL = QString::fromLatin1(st.mid(4, 4)).toInt(&ok, 16);
  if (r != 0 && ok && erroDLL != 0)
    throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Erro ao enviar comandos para a Impressora %1 ").arg(ModeloStr())));
  fsEpsonResposta.SetResposta(RespostaComando);
}

bool TVURaDOREpson::VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) {
  if (fsUsarDLL) return true;
  if (fsByteACK == quint8(kSTXep)) {
    // The answer's STX came as the acknowledge.
    Retorno.prepend(kSTXep);
    // Reset at once, or the next call would put a second STX in front.
    fsByteACK = 0;
  }
  // New bytes push the time limit forward by a full time out, so a slow answer lasts as long as it
  // keeps growing. fsBytesIn has to follow each later removal for this comparison to hold.
  if (Retorno.size() != fsBytesIn) {
    TempoLimite = (Relogio ? Relogio() : QDateTime::currentDateTimeUtc()).addSecs(TimeOut());
    fsBytesIn = int(Retorno.size());
  }
  TVOZaLinhaSerial* serial = Device() ? &Device()->Serial() : nullptr;
  // Frames are taken one by one from the front: wait frames and answers of
  // another sequence go, the first answer of this command ends the reading.
  for (;;) {
    const int tamanho = TamanhoPrimeiroQuadro(Retorno);
    if (tamanho == 0) return false;
    const QByteArray quadro = Retorno.left(tamanho);
    // A wait frame is removed without an acknowledge and before parsing, which would refuse it for
    // having no fields.
    if (quadro == kQuadroEspera) {
      Retorno.remove(0, tamanho);
      fsBytesIn = int(Retorno.size());
      if (Registrando())
        GravaLog(QStringLiteral("                RI") + (TamanhoPrimeiroQuadro(Retorno) ? QLatin1Char('+') : QLatin1Char('-')) +
                     AnsiParaTexto(Retorno),
                 true);
      continue;
    }
    try {
      // Parsing comes before the acknowledge, so a frame with a wrong check sum or too few fields
      // gets a NACK instead.
      fsEpsonResposta.SetResposta(quadro);
      if (serial) serial->SendBuffer(QByteArray(1, char(kACKep)));
    } catch (const std::exception& e) {
      GravaLog(QStringLiteral("   ") + MensagemDe(e));
      GravaLog(QStringLiteral("   Pacote Inválido, NACK enviado: ") + AnsiParaTexto(Retorno), true);
      if (serial) {
        serial->Purge();
        serial->SendBuffer(QByteArray(1, char(kNAKep)));
      }
      // Everything received so far is dropped along with the bad frame, and reading goes on from
      // an empty buffer.
      Retorno.clear();
      fsBytesIn = 0;
      return false;
    }
    // The frame has been acknowledged by now, but it answers another command: it is thrown away,
    // its parsed values are cleared, and the search goes on behind it.
    if (fsEpsonResposta.Seq() != fsEpsonComando.Seq()) {
      if (Registrando())
        GravaLog(QStringLiteral("   Sequencia de Resposta (") + QString::number(fsEpsonResposta.Seq()) +
                     QStringLiteral(")diferente da enviada (") + QString::number(fsEpsonComando.Seq()) +
                     QStringLiteral("). Bloco Desprezado: ") + AnsiParaTexto(quadro),
                 true);
      fsEpsonResposta.SetResposta(QByteArray());
      Retorno.remove(0, tamanho);
      fsBytesIn = int(Retorno.size());
      continue;
    }
    Retorno = quadro;
    return true;
  }
}

// ---- Activation ----

void TVURaDOREpson::Ativar() {
  GravaLog(QStringLiteral("VOZaDevice.Ativar"));
  fsUsarDLL = false;
  try {
    if (Device() && Device()->IsDLLPort()) {
      CarregaInterfaceEpson();
      AbrePortaDLL();
      PaginaDeCodigo = 852;
      // Set after the port has opened, so that Desativar does not try to close a DLL port that
      // never opened.
      fsUsarDLL = true;
    } else if (!Device() || !Device()->IsSerialPort()) {
      FalhaEpson(QStringLiteral("A impressora: ") + ModeloStr() + QStringLiteral(" requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)"));
    }
    TVURaDORClass::Ativar();
    fsNumVersao.clear();
    fsNumECF.clear();
    fsNumLoja.clear();
    fsCNPJ.clear();
    fsIE.clear();
    fsIM.clear();
    fsCliche.clear();
    fsUsuarioAtual.clear();
    fsSubModeloECF.clear();
    LimpaCache(true);
    try {
      InicializaImpressora();
    } catch (const EVURaDORErro& e) {
      const int baud = Device()->Baud();
      // The other speed is tried once, and only if no answer has ever come, the failure was
      // silence, and the current speed is 38400 or 115200.
      if (!fsTentaDetectarVelocidade || !e.Message().contains(QLatin1String("(ACK = 0)")) ||
          (baud != 38400 && baud != 115200))
        throw;
      Device()->SetBaud(baud == 38400 ? 115200 : 38400);
      InicializaImpressora();
    }
  } catch (...) {
    Desativar();
    throw;
  }
}

void TVURaDOREpson::InicializaImpressora() {
  try {
    if (Colunas() < 0) {
      Comando("0905");
      Enviar();
      // An answer has arrived, which proves the speed right; later failures no longer switch it.
      fsTentaDetectarVelocidade = false;
      // An unreadable width counts as 0 and becomes 48, the least this driver works with.
      fpColunas = std::max(48, TextoParaInteiroDef(QString::fromLatin1(fsEpsonResposta.Param(1)), 0));
      Comando("0585");
      Enviar();
      bool ok = false;
      int v = fsEpsonResposta.Param(1).trimmed().toInt(&ok);
      if (ok) SetDecimaisQtd(v);
      v = fsEpsonResposta.Param(2).trimmed().toInt(&ok);
      if (ok) SetDecimaisPreco(v);
      Comando("090A");
      Enviar();
      fsImprimeCheque = fsEpsonResposta.Param(5) == "S";
      fsLeituraCMC7 = fsEpsonResposta.Param(15) == "S";
    }
    fsIsFBIII = SubModeloECF().contains(QLatin1String("FBIII"));
  } catch (const std::exception& e) {
    // The original message is kept inside the new one because Ativar looks there for the missing
    // acknowledge.
    throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Erro inicializando a impressora ") + ModeloStr() +
                                              QStringLiteral("\r\n") + MensagemDe(e)));
  }
}

void TVURaDOREpson::Desativar() {
  // A failure to close the DLL port is swallowed, so the base class still gets to close the rest.
  if (fsUsarDLL && Ativo()) {
    try {
      FechaPortaDLL(false);
    } catch (const std::exception&) {
    }
  }
  TVURaDORClass::Desativar();
}

// Has to run before a component selects ecfEpson, since this call links that model to the class
// created for it.
void InstalarDriverEpson() {
  DefinirDriverVURaDOR(ecfEpson, [](TVURaDORComponente* AOwner) -> std::unique_ptr<TVURaDORClass> {
    return std::make_unique<TVURaDOREpson>(AOwner);
  });
}
