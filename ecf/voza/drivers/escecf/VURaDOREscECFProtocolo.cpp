// The EscECF frames, their answers and the two ways they travel: the serial
// port and Epson's library.
#include "devices/VOZaDevice.h"
#include "ecf/voza/drivers/VURaDORBiblioteca.h"
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"
#include "ecf/voza/drivers/epson/VURaDOREpson.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

namespace {

// Builds command frames and turns printer replies into fields, parameters and error text. Both
// transports work on the command and answer objects held by the driver, so a new command
// overwrites the state of the previous one. On the serial path, Ativar opens the port and
// Sincroniza learns the sequence number. EnviaComando_ECF then sends the frame, and
// VerificaFimLeitura steers the reply through acknowledgements, busy answers and data blocks. The
// Epson path replaces that exchange with a single library call on pipe-separated text, but fills
// the same answer object and shares DescreveErro and TrataErro.
constexpr char kSOHesc = 0x01, kACKesc = 0x06, kWAKesc = 0x11, kNAKesc = 0x15, kSYNesc = 0x16, kENQesc = 0x05;
constexpr int kMaxParametrosEscECF = 512;

[[noreturn]] void FalhaEscECF(const QString& Texto) { throw EVURaDORErro(TextoNativo(Texto)); }

QString NumEscECF(int n) { return QString::number(n); }

// The reasons of the categories, by RET ECF.
struct MotivoEscECF {
  // Categoria and Codigo together form the key, since the same code means different things in
  // different categories.
  int Categoria, Codigo;
  const char* Texto;
};
// The position is the reason code minus one, so code 7 is read from kCat5[6]. Inserting or
// reordering a text shifts the codes of categories 5, 6 and 7 at once.
const char* const kCat5[] = {
    "Comando enviado não pode ser executado, pois existe um Cupom Fiscal aberto.",
    "Comando enviado não pode ser executado, pois existe um Comprovante Não Fiscal aberto.",
    "Comando enviado não pode ser executado, pois existe um Comprovante de Crédito ou Débito aberto.",
    "Comando enviado não pode ser executado, pois existe um Estorno de Comprovante de Crédito ou Débito aberto.",
    "Comando enviado não pode ser executado, pois existe um Relatório Gerencial aberto.",
    "Comando enviado não pode ser executado, pois o ECF está em repouso.",
    "A quantidade máxima de itens em um Cupom Fiscal foi ultrapassada.",
    "A quantidade de parcelas somente pode ser especificada para os pagamentos que envolvam meios que aceitem a "
    "emissão de CCD.",
    "Limite máximo de pagamentos por documento já foi atingido.",
    "Cancelamento de um Cupom Fiscal somente será permitido após o estorno de todos os CCDs emitidos.",
    "Comando não pode ser executado em documento não pago.",
    "Comando não pode ser executado após desconto ou acréscimo em Subtotal",
    "Comando de acréscimo/desconto já executado.",
    "Comando de consumidor já executado no clichê"};

// Searched in order by category and code. Category 5 lives in kCat5, and the codes that 6 and 7
// share with it are left out here. The texts are read with fromUtf8, so the source must stay in
// UTF-8.
const MotivoEscECF kMotivosEscECF[] = {
    {1, 1, "O comando enviado para a impressora não existe no Software Básico"},
    {2, 1, "Conteúdo de parâmetro inválido no comando."},
    {2, 2, "Falta parâmetro no comando"},
    {2, 3, "Excesso de parâmetros no comando"},
    {2, 4, "COO inicial maior que COO final."},
    {2, 5, "CRZ inicial maior que CRZ final"},
    {2, 6, "Data inicial maior que Data final"},
    {3, 1, "Excedeu a capacidade máxima do totalizador."},
    {4, 1, "Comando só pode ser executado em intervenção"},
    {4, 2, "Comando não pode ser executado em intervenção"},
    {4, 3, "Comando não pode ser executado localmente"},
    {4, 4, "Comando não pode ser executado remotamente"},
    {6, 6, "A quantidade máxima de itens em um Comprovante Não Fiscal foi ultrapassada."},
    {6, 9, "Cancelamento de um Comprovante Não Fiscal somente será permitido após o estorno de todos os CCDs emitidos."},
    {7, 6, "Não existe CCD para o pagamento especificado."},
    {7, 7, "CCD especificado já foi impresso."},
    {7, 8, "CCD especificado já foi re-impresso"},
    {7, 9, "CCD especificado já foi estornado."},
    {7, 10, "CDD não especificado no estorno não foi impresso"},
    {7, 11, "limite máximo de CCD’s por cupom foi excedido."},
    {7, 12, "Comando enviado não pode ser executado dentro de CCD"},
    {7, 13, "Documento anterior diferente de Cupom Fiscal e Comprovante Não fiscal."},
    {7, 14, "Envio de texto genérico para CCD ou Relatório Gerencial já fechado."},
    {8, 1, "Redução Z pendente ou já realizada na data"},
    {9, 1, "Memória Fiscal inicializada em outro ECF"},
    {9, 2, "Memória de Fita Detalhe inicializada em outro de ECF."},
    {9, 3, "Marca do ECF, Tipo ou Modelo incompatível com o gravado na Memória Fiscal."},
    {9, 4, "Número de série da MF diferente do gravado na MFD."},
    {9, 5, "Não foi localizado o número de série na MF."},
    {9, 6, "Não foi localizado na MF o registro do BR."},
    {9, 7, "Não foi localizado na MF o Símbolo da moeda."},
    {9, 8, "Não foram localizados na MF os símbolos de criptografia do GT."},
    {9, 9, "Não foi localizado na MF o CNPJ/ IE ou IM do usuário"},
    {9, 10, "Versão do Software básico inválida."},
    {9, 11, "Memória Fiscal foi desconectada."},
    {9, 12, "MFD foi desconectada"},
    {9, 13, "Erro de gravação na Memória fiscal."},
    {9, 14, "Erro de gravação na MFD"},
    {9, 15, "Erro na recuperação de dados da MF."},
    {9, 16, "Erro na recuperação de dados da MFD"},
    {9, 17, "Checksum inválido no comando recebido pelo ECF."},
    {10, 1, "Documento não inserido"},
    {11, 1, "Excedida a quantidade permitida."},
    {11, 2, "Não permitida na condição"},
    {13, 1, "Qualquer alteração do relógio não permitida."},
    {13, 2, "Entrada ou saída de verão não permitida"},
    {13, 3, "Relógio com data/hora anterior ao último documento gravado na MFD."},
    {13, 4, "Data/hora do relógio inválida"},
    {14, 1, "Índice de alíquota de ICMS já existente."},
    {14, 2, "Índice de alíquota de ISSQN já existente  "},
    {14, 3, "Índice de ISSQN não permitido."},
    {14, 4, "Índice de Meio de pagamento já existente"},
    {14, 5, "Índice de Não Fiscal já existente."},
    {14, 6, "Índice de relatório gerencial já existente"},
    {14, 7, "Excedida a quantidade máxima"},
    {15, 1, "Caractere de controle inválido no comando recebido pelo ECF."},
    {15, 2, "Checksum inválido no comando recebido pelo ECF"},
};

// Indexed by category minus one. DescreveErro accepts 1 to 16, so the table must keep sixteen
// entries in this order.
const char* const kCategoriasEscECF[] = {"Comando Inválido",
                                         "Erro em parâmetro do comando",
                                         "Overflow de capacidade",
                                         "Erro de contexto",
                                         "Erro em Cupom Fiscal",
                                         "Erro em Comprovante Não Fiscal",
                                         "Erro em Relatório Gerencial ou CCD",
                                         "Erro em Redução Z",
                                         "Integridade",
                                         "Cheque/CMC-7",
                                         "Autenticação",
                                         "Sem Papel",
                                         "Relógio",
                                         "Programação",
                                         "Protocolo",
                                         "Erro específico do Fabricante"};

// Returns the text for a category and reason, or an empty string when the pair is unknown;
// DescreveErro then shows just the number.
QString MotivoTabelaEscECF(int Cat, int Ret) {
  // Categories 6 and 7 share the first reasons of category 5 (and 6 some later ones).
  if ((Cat == 5 && Ret >= 1 && Ret <= 14) || ((Cat == 6 || Cat == 7) && Ret >= 1 && Ret <= 5))
    return QString::fromUtf8(kCat5[Ret - 1]);
  // Category 6 has no counterpart to the sixth text of category 5, so its later codes sit one
  // place lower. Code 7 maps to entry 8 of kCat5 and code 10 to entry 11. Codes 6 and 9 have
  // wording of their own and fall through to the table search.
  if (Cat == 6) {
    static const int kDe6Para5[] = {0, 0, 0, 0, 0, 0, 0, 8, 9, 0, 11, 12, 13, 14};
    if (Ret >= 7 && Ret <= 13 && Ret != 9) return QString::fromUtf8(kCat5[kDe6Para5[Ret] - 1]);
  }
  for (const MotivoEscECF& m : kMotivosEscECF)
    if (m.Categoria == Cat && m.Codigo == Ret) return QString::fromUtf8(m.Texto);
  return {};
}

}  // namespace

// ---- Command ----

void TVURaDOREscECFComando::SetCMD(quint8 AValue) {
  // Starts a new command: EXT, TimeOut and the parameters are reset, so they must be set after
  // this call. SEQ is left alone because it continues from one command to the next.
  fsCMD = AValue;
  EXT = 0;
  TimeOut = 0;
  fsParams.clear();
}

// Parameters are stored in escaped form and turned back into raw bytes when the frame is built.
// Trailing spaces are dropped after the escaping, and a value made of spaces can end up as an
// empty parameter, which still keeps its place between the separators.
void TVURaDOREscECFComando::AddParamString(const QByteArray& AString) {
  QByteArray p = EscaparBinario(AString);
  while (p.endsWith(' ')) p.chop(1);
  fsParams.append(p);
}

void TVURaDOREscECFComando::AddParamInteger(qint64 AInteger) { AddParamString(QByteArray::number(AInteger)); }

// Sends a decimal as an integer with an implied decimal point: 12.5 with two decimals is
// multiplied by 100 and goes out as 1250. The receiver gets no sign of how many decimals were
// used, so the caller must pass the count the command expects.
void TVURaDOREscECFComando::AddParamDouble(double ADouble, int Decimais) {
  double f = 1;
  for (int i = 0; i < Decimais; ++i) f *= 10;
  AddParamInteger(TruncarFixo(ADouble * f));
}

// For 5 March 2024 at 14:30:00, 'D' gives 05032024, 'H' or 'T' gives 143000, and another type
// gives 05032024143000. FlagHV is joined directly to the digits, without a separator.
void TVURaDOREscECFComando::AddParamDateTime(const QDateTime& ADateTime, char Tipo, const QByteArray& FlagHV) {
  QString formato;
  if (Tipo == 'D')
    formato = QStringLiteral("ddMMyyyy");
  else if (Tipo == 'H' || Tipo == 'T')
    formato = QStringLiteral("HHmmss");
  else
    formato = QStringLiteral("ddMMyyyyHHmmss");
  AddParamString(ADateTime.toString(formato).toLatin1() + FlagHV);
}

// Lays out the frame as SOH, SEQ, CMD, EXT, a two-byte length, the parameter block and a checksum.
// SEQ is read at this moment, so synchronisation has to come before this call.
QByteArray TVURaDOREscECFComando::Comando() const {
  if (fsCMD == 255 && EXT == 0) FalhaEscECF(QStringLiteral("Para comandos 255, EXT deve ser especificado"));
  QByteArray bloco;
  // Each parameter is closed by a pipe, including the last one. The block is then cut at 512 bytes
  // before its length is taken, so the length field agrees with what is really sent.
  for (const QByteArray& p : fsParams) bloco += DesescaparBinario(p) + '|';
  bloco.truncate(kMaxParametrosEscECF);
  QByteArray q;
  // Seven bytes surround the block: six of header and one of checksum.
  q.reserve(bloco.size() + 7);
  q += kSOHesc;
  q += char(SEQ);
  q += char(fsCMD);
  q += char(EXT);
  // The length goes low byte first: a block of 300 bytes is written as 0x2C, 0x01.
  q += char(bloco.size() & 0xFF);
  q += char((bloco.size() >> 8) & 0xFF);
  q += bloco;
  // The checksum is the sum modulo 256 of what follows SOH, which is why the loop starts at 1.
  // With SEQ 1, CMD 2, EXT 0 and no parameters, it is 3.
  quint8 soma = 0;
  for (int i = 1; i < q.size(); ++i) soma = quint8(soma + quint8(q.at(i)));
  q += char(soma);
  return q;
}

// ---- Answer ----

void TVURaDOREscECFRET::SetRET(const QByteArray& AValue) {
  // The fields already match fsRET in this case. Clear empties fsRET along with the fields, so a
  // repeated value is decoded again after a reset.
  if (AValue == fsRET) return;
  if (AValue.size() < 4) FalhaEscECF(QStringLiteral("RET deve ter tamanho de 4 bytes"));
  fsRET = AValue.left(4);
  ECF = quint8(fsRET.at(0));
  Fisco = quint8(fsRET.at(1));
  SPR = quint8(fsRET.at(2));
  Fabricante = quint8(fsRET.at(3));
}

void TVURaDOREscECFRET::Clear() {
  ECF = Fisco = SPR = Fabricante = 0;
  fsRET.clear();
}

// ClearParams is false between the blocks of one answer, so that parameters already collected
// survive, and true when a new command begins.
void TVURaDOREscECFResposta::Clear(bool ClearParams) {
  if (ClearParams) fsParams.clear();
  fsRET.Clear();
  SEQ = 5;
  CMD = EXT = CAT = CHK = 0;
  TBR = 0;
  BRS.clear();
}

// Decodes one complete block. Parameters are appended to those of earlier blocks, while the other
// fields describe the latest block alone. An empty input leaves the answer cleared.
void TVURaDOREscECFResposta::SetResposta(const QByteArray& AValue) {
  Clear(false);
  if (AValue.isEmpty()) return;
  const char b = AValue.at(0);
  // Short answers carry no sequence, length or checksum: byte 1 is the category and bytes 2 to 5
  // are the four return bytes. A WAK or NAK shorter than six bytes is accepted, with the return
  // bytes left at zero.
  if (AValue.size() == 6 || b == kWAKesc || b == kNAKesc) {
    fsResposta = AValue;
    CAT = AValue.size() > 1 ? quint8(AValue.at(1)) : 0;
    if (AValue.size() >= 6) fsRET.SetRET(AValue.mid(2, 4));
    return;
  }
  // Eleven bytes come before the data and one checksum follows it, so 12 is the size of a block
  // with no data.
  if (AValue.size() < 12)
    throw EVURaDORSemResposta(
        TextoNativo(QStringLiteral("Tamanho de Resposta muito curto: ") + NumEscECF(int(AValue.size())) + QStringLiteral(" bytes")));
  fsResposta = AValue;
  SEQ = quint8(AValue.at(1));
  CMD = quint8(AValue.at(2));
  EXT = quint8(AValue.at(3));
  CAT = quint8(AValue.at(4));
  fsRET.SetRET(AValue.mid(5, 4));
  // Low byte first, as in the command: 0x2C, 0x01 gives 300. The data then starts at byte 11 and
  // the checksum is expected at byte 311.
  TBR = quint8(AValue.at(9)) + quint8(AValue.at(10)) * 256;
  BRS = AValue.mid(11, TBR);
  CHK = 11 + TBR < AValue.size() ? quint8(AValue.at(11 + TBR)) : 0;
  quint8 soma = 0;
  // The sum covers SEQ up to the last data byte, leaving out SOH and the checksum itself. The min
  // keeps the loop inside the buffer when the announced length is larger than what arrived.
  const int fim = std::min<int>(10 + TBR, int(AValue.size()) - 1);
  for (int i = 1; i <= fim; ++i) soma = quint8(soma + quint8(AValue.at(i)));
  if (soma != CHK)
    throw EVURaDORSemResposta(TextoNativo(QStringLiteral("Erro CHK Resposta. Calculado:") + NumEscECF(soma) +
                                          QStringLiteral(" Recebido:") + NumEscECF(CHK)));
  int ini = 0;
  // Splits on pipes and keeps empty parameters in the middle. "A||B|" gives A, an empty value and
  // B; the closing pipe adds nothing, and a tail without a pipe is still taken as a parameter.
  for (;;) {
    const int p = int(BRS.indexOf('|', ini));
    if (p < 0) break;
    fsParams.append(BRS.mid(ini, p - ini));
    ini = p + 1;
  }
  if (ini < BRS.size()) fsParams.append(BRS.mid(ini));
}

// ---- The printer's refusal ----

QString TVURaDOREscECF::DescreveErro(const TVURaDOREscECFResposta& Resposta) const {
  const int cat = Resposta.CAT;
  const int ret = Resposta.RET().ECF;
  const QString categoria = cat >= 1 && cat <= 16 ? QString::fromUtf8(kCategoriasEscECF[cat - 1]) : QString();
  QString motivo;
  // Reasons in category 16 belong to the manufacturer, so the lookup depends on the printer brand
  // and also needs the SPR byte. For a brand other than Epson or Daruma the reason number stands
  // without text.
  if (cat == 16) {
    if (IsEpson())
      motivo = DescricaoErroEpson(Resposta.RET().SPR, Resposta.RET().ECF);
    else if (IsDaruma())
      motivo = MotivoErroDaruma(Resposta.RET().SPR, Resposta.RET().ECF);
  } else if (cat >= 1 && cat <= 15) {
    motivo = MotivoTabelaEscECF(cat, ret);
  }
  // This part is added for known and unknown categories alike, so the result is never empty.
  // EnviaComando_ECF relies on that when it uses an empty text to mean success.
  QString t = QStringLiteral("Categoria: ") + NumEscECF(cat) + QLatin1Char('-') + categoria + QStringLiteral("\r\n") +
              QStringLiteral("Motivo: ") + NumEscECF(ret);
  if (!motivo.isEmpty()) t += QLatin1Char('-') + motivo;
  return t;
}

// ---- Serial protocol ----

void TVURaDOREscECFProtocolo::Ativar() {
  TVURaDOREscECF& d = *fpECFEscECF;
  if (!d.Device() || !d.Device()->IsSerialPort())
    FalhaEscECF(QStringLiteral("A impressora: ") + d.ModeloStr() + QStringLiteral(" requer") + QStringLiteral("\r\n") +
                QStringLiteral("Porta Serial:  (COM1, COM2, COM3, ...)"));
  d.AtivaDispositivo();
  // If the printer does not answer as configured, DTR/DSR handshaking is tried, and if that fails
  // too the port is left without handshaking. The port must already be open for these tests.
  if (!d.EmLinha(d.TimeOut())) {
    if (d.Device()->HandShake() != hsDTR_DSR) d.Device()->SetHandShake(hsDTR_DSR);
    if (!d.EmLinha(d.TimeOut())) d.Device()->SetHandShake(hsNenhum);
  }
  // Clearing the flag makes Sincroniza negotiate again, since a sequence number from an earlier
  // connection may no longer match the printer.
  fsSincronizou = false;
  fsTentativasSincronizacao = 0;
  fsTimeOutStatus = QDateTime();
  d.RespostasComando().Clear();
  Sincroniza();
}

void TVURaDOREscECFProtocolo::Desativar() { fpECFEscECF->DesativaDispositivo(); }

// Does nothing while fsSincronizou is set, so it is cheap to call before each command. After six
// failed attempts it returns normally with the flag still clear, and the next command tries again.
void TVURaDOREscECFProtocolo::Sincroniza() {
  TVURaDOREscECF& d = *fpECFEscECF;
  if (!d.Device()) return;
  TVOZaLinhaSerial& serial = d.Device()->Serial();
  fsFalhas = 0;
  while (!fsSincronizou && fsFalhas < 6) {
    if (d.Registrando()) d.GravaLog(QStringLiteral("    Sincronismo TX -> ") + QChar(kSYNesc), true);
    serial.SendBuffer(QByteArray(1, kSYNesc));
    const QByteArray r = serial.RecvBufferEx(2, 2000);
    if (d.Registrando()) d.GravaLog(QStringLiteral("    Sincronismo RX <- ") + QString::fromLatin1(r), true);
    if (r.size() == 2 && r.at(0) == kSYNesc) {
      // The second byte is the sequence the printer reports, and the next command uses the one
      // after it: 41 gives 42, and 255 wraps to 0.
      d.fsEscECFComando.SEQ = quint8(quint8(r.at(1)) + 1);
      fsSincronizou = true;
    } else {
      ++fsFalhas;
      if (d.Registrando()) d.GravaLog(QStringLiteral("     Falha SYN: ") + NumEscECF(fsFalhas));
      // Drops late or partial bytes, which would otherwise be read as the reply to the next
      // attempt.
      serial.Purge();
      QThread::msleep(100);
    }
  }
}

// Asks for the answer block numbered fsSPR. It empties the caller's receive buffer and renews both
// deadlines: one second for this request and the full TimeOut for the whole reading.
void TVURaDOREscECFProtocolo::SolicitaStatus(QByteArray& Retorno, QDateTime& TempoLimite) {
  TVURaDOREscECF& d = *fpECFEscECF;
  const QByteArray enq = QByteArray(1, kENQesc) + char(fsSPR);
  if (d.Registrando()) d.GravaLog(QStringLiteral("         Status TX -> ") + QString::fromLatin1(enq), true);
  if (d.Device()) d.Device()->Serial().SendBuffer(enq);
  Retorno.clear();
  fsTimeOutStatus = d.Agora().addMSecs(1000);
  TempoLimite = d.Agora().addSecs(d.TimeOut());
}

void TVURaDOREscECFProtocolo::ReenviaComando() {
  TVURaDOREscECF& d = *fpECFEscECF;
  if (d.Registrando()) d.GravaLog(QStringLiteral("        Reenvio TX -> ") + QString::fromLatin1(d.ComandoEnviado), true);
  if (d.Device()) d.Device()->EnviaString(d.ComandoEnviado);
}

// Fills the shared command from raw input: byte 0 is the command, byte 1 is EXT, and the rest is
// one parameter per line. EXT must be nonzero for command 255 and zero for the others.
QByteArray TVURaDOREscECFProtocolo::PreparaComando(const QByteArray& ACmd) {
  if (ACmd.size() < 7) FalhaEscECF(QStringLiteral("Comando EscECF inválido"));
  const quint8 cmd = quint8(ACmd.at(0)), ext = quint8(ACmd.at(1));
  if (cmd == 255 && ext == 0) FalhaEscECF(QStringLiteral("Erro ! CMD = 255 e EXT = 0"));
  if (cmd != 255 && ext != 0) FalhaEscECF(QStringLiteral("Erro ! EXT deve ser 0 quando comando <> 255"));
  TVURaDOREscECFComando& c = fpECFEscECF->fsEscECFComando;
  c.SetCMD(cmd);
  c.EXT = ext;
  for (const QByteArray& linha : ACmd.mid(2).split('\n')) {
    QByteArray l = linha;
    if (l.endsWith('\r')) l.chop(1);
    // Goes around AddParamString, so trailing spaces are kept. Comando still unescapes the text,
    // so the lines must use the escaped form for binary bytes.
    c.ParamsEditaveis().append(l);
  }
  return c.Comando();
}

// Category 12 means out of paper and goes to the driver's own handling, so this method may return
// normally in that case. Other categories raise an exception.
void TVURaDOREscECFProtocolo::TrataErro(const QString& Erro) {
  TVURaDOREscECF& d = *fpECFEscECF;
  const QString msg = QStringLiteral("Erro retornado pela Impressora: ") + d.ModeloStr() + QStringLiteral("\r\n\r\n") + Erro;
  if (d.fsEscECFResposta.CAT != 12) throw EVURaDORSemResposta(TextoNativo(msg));
  d.TrataFimDePapel();
}

QByteArray TVURaDOREscECFProtocolo::EnviaComando_ECF(const QByteArray& ACmd) {
  TVURaDOREscECF& d = *fpECFEscECF;
  TVURaDOREscECFComando& c = d.fsEscECFComando;
  TVURaDOREscECFResposta& r = d.fsEscECFResposta;
  fsWAKCounter = 0;
  fsTimeOutStatus = QDateTime();
  // Must run before the frame is built, because it may change SEQ. An empty ACmd keeps the command
  // and parameters already in the shared object, which is how the retry further down sends the
  // same command again.
  Sincroniza();
  if (!ACmd.isEmpty()) PreparaComando(ACmd);
  r.Clear(true);
  const QByteArray frame = c.Comando();
  if (fsTentativasSincronizacao > 0) d.GravaLog(QStringLiteral("         Status TX -> ") + QString::fromLatin1(frame), true);
  fsACK = false;
  fsFalhas = 0;
  fsSPR = 0;
  d.ComandoEnviado.clear();
  d.RespostaComando.clear();
  const int antes = d.TimeOut();
  // Puts the timeout back and clears the retry count on return and on exception alike. In a retry
  // the inner call ends first, and the outermost one finally restores the caller's original
  // timeout.
  struct Restaura {
    TVURaDOREscECF& d;
    TVURaDOREscECFProtocolo& p;
    int t;
    ~Restaura() {
      d.SetTimeOut(t);
      p.fsTentativasSincronizacao = 0;
    }
  } restaura{d, *this, antes};
  // A command may lengthen the wait but never shorten it below the configured timeout.
  d.SetTimeOut(std::max(antes, c.TimeOut));
  if (d.Device()) {
    d.Device()->Serial().DeadlockTimeout = 2000;
    d.Device()->Serial().Purge();
  }
  // The frame has at least seven bytes, so storing it in ComandoEnviado ends the loop. That copy
  // is also what ReenviaComando transmits later.
  while (d.ComandoEnviado.isEmpty()) {
    if (d.Device()) d.Device()->Serial().Purge();
    if (d.TransmitirComando(frame)) d.ComandoEnviado = frame;
  }
  d.AguardaResposta();
  if (d.Registrando())
    d.GravaLog(QStringLiteral("            Resposta: SEQ:") + NumEscECF(r.SEQ) + QStringLiteral(" CMD:") + NumEscECF(r.CMD) +
                   QStringLiteral(" EXT:") + NumEscECF(r.EXT) + QStringLiteral(" CAT:") + NumEscECF(r.CAT) +
                   QStringLiteral(" RET:") + QString::fromLatin1(r.RET().RET()) + QStringLiteral(" TBR:") + NumEscECF(r.TBR) +
                   QStringLiteral(" BRS:\"") + QString::fromLatin1(r.BRS) + QStringLiteral("\" CHK:") + NumEscECF(r.CHK),
               true);
  // Advances once the exchange has ended, even if the printer refused the command. Resends inside
  // the exchange keep the old number, because they repeat the stored frame.
  c.SEQ = quint8(c.SEQ + 1);
  QString erro;
  if (r.CAT != 0) {
    // A failure while looking up the description becomes the error text itself, so the refusal is
    // still reported.
    try {
      erro = d.DescreveErro(r);
    } catch (const std::exception& e) {
      erro = QStringLiteral("Resposta do ECF inválida\r\n") + MensagemDe(e);
    }
  }
  if (!erro.isEmpty()) {
    const bool sincronismo = r.CAT == 15 && r.RET().ECF == 1;
    const bool daruma140 = d.IsDaruma() && r.CAT == 16 && r.RET().ECF == 140;
    // Up to five retries are made by recursion. The count survives the nesting because Restaura
    // clears it only when a call ends, and clearing fsSincronizou forces a fresh sequence number
    // into the new frame.
    if (fsTentativasSincronizacao < 5 && (sincronismo || daruma140)) {
      d.GravaLog((sincronismo ? QStringLiteral("    Falha SYN - RX <- ") : QStringLiteral("    Daruma Erro:140 - RX <- ")) +
                     QString::fromLatin1(r.Resposta()),
                 true);
      if (daruma140) QThread::msleep(200);
      fsSincronizou = false;
      ++fsTentativasSincronizacao;
      // Synchronises again and sends the command once more (with the new sequence).
      return EnviaComando_ECF(QByteArray());
    }
    TrataErro(erro);
  } else if (d.IntervaloAposComando > 0) {
    QThread::msleep(d.IntervaloAposComando);
  }
  return {};
}

// Looks at the bytes received so far and returns true when the whole answer is in. On false the
// reading goes on, often with Retorno emptied and TempoLimite moved forward because something new
// was sent.
bool TVURaDOREscECFProtocolo::VerificaFimLeitura(QByteArray& Retorno, QDateTime& TempoLimite) {
  TVURaDOREscECF& d = *fpECFEscECF;
  TVURaDOREscECFResposta& r = d.fsEscECFResposta;
  const int n = int(Retorno.size());
  bool completa = false;
  char b = 0;
  if (n > 0) {
    b = Retorno.at(0);
    switch (b) {
      case kSOHesc:
        // The length can be read once 11 bytes are present. With a length of 300, the block is
        // complete at 312 bytes.
        completa = n >= 11 && n >= quint8(Retorno.at(9)) + quint8(Retorno.at(10)) * 256 + 12;
        break;
      case kACKesc:
        // The command was accepted, but the answer still has to be requested, starting from block
        // 0.
        fsSPR = 0;
        fsACK = true;
        if (d.Registrando()) d.GravaLog(QStringLiteral("                RX <- ") + QString::fromLatin1(Retorno), true);
        SolicitaStatus(Retorno, TempoLimite);
        break;
      case kWAKesc:
        completa = n >= 6;
        // Busy before any ACK means the command was not acknowledged, so it is sent again. After
        // an ACK the same byte just means the work is not finished, and is handled further down.
        if (completa && !fsACK) {
          if (d.Registrando()) d.GravaLog(QStringLiteral("                RX <- ") + QString::fromLatin1(Retorno), true);
          QThread::msleep(100);
          ReenviaComando();
          Retorno.clear();
          completa = false;
          TempoLimite = d.Agora().addSecs(d.TimeOut());
        }
        break;
      case kNAKesc: completa = n >= 6; break;
      default: break;
    }
  }
  if (completa) {
    try {
      r.SetResposta(Retorno);
      // A block with another sequence belongs to a different command. It is discarded and the
      // current block is requested again, for up to five failures.
      if (b == kSOHesc && r.SEQ != d.fsEscECFComando.SEQ)
        throw EVURaDORCMDInvalido(QStringLiteral("Sequencia de Resposta (") + NumEscECF(r.SEQ) + QStringLiteral(")") +
                                  QStringLiteral("diferente da enviada (") + NumEscECF(d.fsEscECFComando.SEQ) +
                                  QStringLiteral("). Bloco Desprezado"));
    } catch (const EVURaDORCMDInvalido& e) {
      if (d.Registrando()) d.GravaLog(QStringLiteral("              Erro <- ") + e.Message() + QStringLiteral(" - ") + QString::fromLatin1(Retorno), true);
      completa = false;
      Retorno.clear();
      ++fsFalhas;
      if (d.Registrando()) d.GravaLog(QStringLiteral("         Falha: ") + NumEscECF(fsFalhas));
      if (fsFalhas <= 5) {
        if (d.Device()) d.Device()->Serial().Purge();
        SolicitaStatus(Retorno, TempoLimite);
      }
    }
  }
  if (completa && b == kWAKesc) {
    const quint8 cmd = d.fsEscECFComando.CMD();
    // Each busy answer counts as 50 ms, the pause made below. With a timeout of 10 seconds, the
    // command is resent after 200 busy answers in a row, and the count starts over.
    if (fsWAKCounter > 0 && (cmd == 20 || cmd == 22 || cmd == 26) && (d.IsBematech() || d.IsDaruma()) &&
        qint64(fsWAKCounter) * 50 >= qint64(d.TimeOut()) * 1000) {
      d.GravaLog(QStringLiteral("*** ECF em possível loop infinito: ") + NumEscECF(fsWAKCounter) +
                 QStringLiteral(" respostas de ocupado. Reenviando o último comando"));
      ReenviaComando();
      Retorno.clear();
      fsWAKCounter = 0;
      TempoLimite = d.Agora().addSecs(d.TimeOut());
      return false;
    }
    ++fsWAKCounter;
    d.GravaLog(QStringLiteral("                RX <- ") + QString::fromLatin1(Retorno) + QStringLiteral(" (") +
                   NumEscECF(fsWAKCounter) + QLatin1Char(')'),
               true);
    // Gives the printer time before it is asked again; SolicitaStatus also renews the time limit,
    // so a busy printer does not run into it.
    QThread::msleep(50);
    SolicitaStatus(Retorno, TempoLimite);
    return false;
  }
  if (completa) {
    fsWAKCounter = 0;
    // Bit 0 of the ECF return byte marks the last block. A value of 2 leads to a request for the
    // next block, while 1 or 3 ends the reading. A nonzero category or a NAK ends it at once.
    if (b == kSOHesc && r.CAT == 0 && !(r.RET().ECF & 1)) {
      if (d.Registrando())
        d.GravaLog(QStringLiteral("     ") + QString::number(r.TBR).rightJustified(4, QLatin1Char('0')) +
                       QStringLiteral(" bytes RX <- ") + QString::fromLatin1(Retorno),
                   true);
      ++fsSPR;
      SolicitaStatus(Retorno, TempoLimite);
      return false;
    }
    return true;
  }
  // Applies once a status request has set the deadline. For command 26 the first silence leads to
  // another status request rather than a resend; later ones, and other commands, send the stored
  // frame again.
  if (fsTimeOutStatus.isValid() && d.Agora() > fsTimeOutStatus && fsFalhas < 5) {
    ++fsFalhas;
    if (d.Registrando()) d.GravaLog(QStringLiteral("         Falha: ") + NumEscECF(fsFalhas));
    if (d.Device()) d.Device()->Serial().Purge();
    QThread::msleep(50);
    if (fsFalhas == 1 && d.fsEscECFComando.CMD() == 26) {
      SolicitaStatus(Retorno, TempoLimite);
    } else {
      ReenviaComando();
      fsTimeOutStatus = d.Agora().addMSecs(1000);
    }
  }
  return false;
}

// ---- Through Epson's library ----

TVURaDOREscECFProtocoloEpsonDLL::TVURaDOREscECFProtocoloEpsonDLL(TVURaDOREscECF* AECFEscECF)
    : TVURaDOREscECFProtocolo(AECFEscECF), BufferOut(65537, '\0') {
  CarregaFuncoesInterfaceEpson();
}

void TVURaDOREscECFProtocoloEpsonDLL::CarregaFuncoesInterfaceEpson() {
  // Only from the absolute library folder, never by bare name.
  const QString pasta = fpECFEscECF->PathDLL();
  const char* biblioteca = BibliotecaInterfaceEpson();
  CarregaFuncaoDriver(xEPSON_Serial_Abrir_Porta, pasta, biblioteca, "EPSON_Serial_Abrir_Porta", "EscECF");
  CarregaFuncaoDriver(xEPSON_Serial_Fechar_Porta, pasta, biblioteca, "EPSON_Serial_Fechar_Porta", "EscECF");
  CarregaFuncaoDriver(xEPSON_Send_From_FileEX, pasta, biblioteca, "EPSON_Send_From_FileEX", "EscECF");
}

// The library opens the port itself, so there is no handshake test or synchronisation here. The
// device is activated only after the library reports success.
void TVURaDOREscECFProtocoloEpsonDLL::Ativar() {
  TVURaDOREscECF& d = *fpECFEscECF;
  d.PaginaDeCodigo = 852;
  if (d.Registrando()) d.GravaLog(QStringLiteral("   xEPSON_Serial_Abrir_Porta( 115200, 0 )"));
  const int r = xEPSON_Serial_Abrir_Porta(115200, 0);
  if (r != 0)
    FalhaEscECF(QStringLiteral("Erro: ") + NumEscECF(r) + QStringLiteral(" ao abrir a Porta: ") +
                (d.Device() ? d.Device()->Porta() : QString()) + QStringLiteral(", usando: ") +
                QLatin1String(BibliotecaInterfaceEpson()));
  d.AtivaDispositivo();
}

void TVURaDOREscECFProtocoloEpsonDLL::Desativar() {
  TVURaDOREscECF& d = *fpECFEscECF;
  if (d.Registrando()) d.GravaLog(QStringLiteral("   xEPSON_Serial_Fechar_Porta"));
  const int r = xEPSON_Serial_Fechar_Porta();
  if (r != 0) {
    // The device is released before the exception is raised, so a failed close in the library does
    // not leave it active.
    d.DesativaDispositivo();
    FalhaEscECF(QStringLiteral("Erro: ") + NumEscECF(r) + QStringLiteral(" ao Fechar a PortaPorta: ") +
                (d.Device() ? d.Device()->Porta() : QString()) + QStringLiteral(", usando: ") +
                QLatin1String(BibliotecaInterfaceEpson()));
  }
  TVURaDOREscECFProtocolo::Desativar();
}

QByteArray TVURaDOREscECFProtocoloEpsonDLL::EnviaComando_ECF(const QByteArray& ACmd) {
  TVURaDOREscECF& d = *fpECFEscECF;
  TVURaDOREscECFComando& c = d.fsEscECFComando;
  TVURaDOREscECFResposta& resp = d.fsEscECFResposta;
  if (!ACmd.isEmpty()) PreparaComando(ACmd);
  resp.Clear(true);
  // The command goes as two uppercase hexadecimal digits, so 10 becomes "0A|". The text carries no
  // sequence number or checksum, unlike the serial frame.
  QByteArray texto = QByteArray::number(c.CMD(), 16).toUpper().rightJustified(2, '0') + '|';
  for (const QByteArray& p : c.Params()) texto += DesescaparBinario(p) + '|';
  BufferOut.fill('\0');
  // The library receives a plain C string, which would end at the first zero byte; the marker
  // keeps the rest of the parameters in the text.
  texto.replace(QByteArray(1, '\0'), QByteArrayLiteral("[NULL]"));
  if (d.Registrando()) d.GravaLog(QStringLiteral("   xEPSON_Send_From_FileEX -> ") + QString::fromLatin1(texto), true);
  const int r = xEPSON_Send_From_FileEX(texto.constData(), BufferOut.data());
  d.ComandoEnviado = texto;
  QByteArray resposta(BufferOut.constData(), int(qstrnlen(BufferOut.constData(), uint(BufferOut.size()))));
  while (resposta.endsWith(' ')) resposta.chop(1);
  d.RespostaComando = resposta;
  if (d.Registrando()) d.GravaLog(QStringLiteral("      Resp: ") + NumEscECF(r) + QStringLiteral("  Retorno:") + QString::fromLatin1(resposta), true);
  // An error code with some text is not raised here, because the text carries the category and
  // return bytes that explain it.
  if (r != 0 && resposta.isEmpty())
    FalhaEscECF(QStringLiteral("Erro: ") + NumEscECF(r) + QStringLiteral(" ao executar EPSON_Send_From_FileEX"));
  const QList<QByteArray> partes = resposta.split('|');
  if (resposta.isEmpty() || partes.size() < 5)
    throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Resposta Inválida de EPSON_Send_From_FileEX")));
  // The first five fields are decimal numbers: the category and then the four return bytes, in the
  // order SetRET expects.
  resp.CAT = quint8(partes.at(0).trimmed().toInt());
  QByteArray ret(4, '\0');
  for (int i = 0; i < 4; ++i) ret[i] = char(quint8(partes.at(i + 1).trimmed().toInt()));
  resp.RET().SetRET(ret);
  int quinto = -1;
  // Finds the fifth pipe, after which the data begins. For "0|1|0|0|0|ABC|12|" the data is
  // "ABC|12|" and TBR is 7. With fewer than five pipes the search ends at -1 and the data stays
  // empty.
  for (int i = 0; i < 5 && (quinto = int(resposta.indexOf('|', quinto + 1))) >= 0; ++i) {
  }
  resp.BRS = quinto >= 0 ? resposta.mid(quinto + 1) : QByteArray();
  resp.TBR = int(resp.BRS.size());
  // A closing pipe makes split add an empty last piece, which is not a parameter. In the same
  // example split gives eight pieces, and the loop takes pieces 5 and 6: ABC and 12.
  const int ultima = resposta.endsWith('|') ? int(partes.size()) - 1 : int(partes.size());
  for (int i = 5; i < ultima; ++i) resp.Params().append(partes.at(i));
  if (resp.CAT != 0) {
    const QString erro = d.DescreveErro(resp);
    if (!erro.isEmpty()) TrataErro(erro);
  } else if (d.IntervaloAposComando > 0) {
    QThread::msleep(d.IntervaloAposComando);
  }
  // Hands back the raw text, whereas the serial version returns an empty array; the decoded fields
  // are in the shared answer object in both cases.
  return resposta;
}
