/*
 * Builds FiscNET command frames, exchanges them with the printer and maps the named values of the
 * answers to the properties and tables of the driver class. A reading names the command object,
 * adds parameters, calls Enviar and takes the value from the answer object. One object of each
 * kind serves all exchanges, so a value has to be taken before the next Enviar. Ativar comes
 * first, because it empties remembered values and reads the version that later fallbacks compare.
 * A printer error normally arrives as an exception, and several readers recognise an expected one
 * by searching its text.
 */
#include "ecf/voza/drivers/VURaDORFiscNET.h"
#include "ecf/voza/drivers/VURaDORFiscNETInterno.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <cmath>

namespace {

using fiscnetint::MensagemContem;

QByteArray AsciiDe(const QString& Texto) { return Texto.toLatin1(); }

// A whole decimal number of the answer, or nothing.
std::optional<int> InteiroFiscNET(const QByteArray& Texto) {
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// Money of the Z-reduction text: decimal digits with two implied decimals.
std::optional<double> CentavosFiscNET(const QByteArray& Campo) {
  // The digits are read as an integer and divided by 100, so 00000000012345 becomes 123.45. A
  // blank or non-numeric field gives nullopt, and the caller picks the substitute.
  bool ok = false;
  const qlonglong v = Campo.trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return ArredondarABNT(double(v) / 100.0, 2);
}

// A date dd/mm/yyyy (or yy with DoisDigitos) with "/" as the printer writes it.
QDate DataFiscNET(const QByteArray& Texto, bool DoisDigitos = false) {
  const QString t = QString::fromLatin1(Texto).trimmed();
  QDate d = QDate::fromString(t, DoisDigitos ? QStringLiteral("dd/MM/yy") : QStringLiteral("dd/MM/yyyy"));
  // Qt reads a two-digit year as 19yy: 24 comes out as 1924 and is moved to 2024 here.
  if (DoisDigitos && d.isValid() && d.year() < 2000) d = d.addYears(100);
  return d;
}

QDateTime ComHora(const QDate& Data, const QByteArray& Hora) {
  // The parts are taken from positions 0, 3 and 6, so the separator does not matter: 14:05:09
  // gives 14, 5 and 9. A missing part counts as 0, hence an empty Hora means midnight.
  const int h = Hora.mid(0, 2).toInt(), m = Hora.mid(3, 2).toInt(), s = Hora.mid(6, 2).toInt();
  return QDateTime(Data, QTime(h, m, s));
}

}  // namespace

// ---- Command ----

void TVURaDORFiscNETComando::SetNomeComando(const QString& Value) {
  // Has to come before the parameters and the time-out, since it discards both. The counter starts
  // at 0 and is advanced first, so a named command never carries 0.
  fsCont = fsCont < 250 ? quint8(fsCont + 1) : quint8(1);
  fsNomeComando = Value.trimmed();
  fsTimeOut = 0;
  fsParams.clear();
}

QByteArray TVURaDORFiscNETComando::Comando() const {
  // The length at the end counts the bytes from the opening brace up to the semicolon before the
  // length, that semicolon excluded. Counter 1, LeInteiro and the register COO give
  // {1;LeInteiro;NomeInteiro="COO";30}. Without parameters the empty field keeps its semicolon, as
  // in {1;Nome;;8}.
  QByteArrayList itens;
  itens.reserve(fsParams.size());
  for (const QByteArray& p : fsParams) itens << p.trimmed();
  const QByteArray corpo =
      (QByteArray("{") + QByteArray::number(fsCont) + ';' + AsciiDe(fsNomeComando) + ';' + itens.join(' ')).trimmed();
  return corpo + ';' + QByteArray::number(corpo.size()) + '}';
}

void TVURaDORFiscNETComando::AddParamString(const QString& ParamName, const QByteArray& AString) {
  if (AString.isEmpty()) return;
  QByteArray v = AString;
  // Backslashes are doubled before quotes are escaped; the other way round, the backslash put in
  // front of a quote would be doubled too and the quote would end the value.
  v.replace('\\', "\\\\");
  v.replace('"', "\\\"");
  // A \x written by the caller gets its single backslash back: \x1b became \\x1b above and is \x1b
  // again here, so it goes out as an escape and not as text.
  v.replace("\\\\x", "\\x");
  v = EscaparBinario(v);
  while (v.endsWith(' ')) v.chop(1);
  fsParams << AsciiDe(ParamName) + "=\"" + v + '"';
}

void TVURaDORFiscNETComando::AddParamDouble(const QString& ParamName, double ADouble) {
  // At most four decimals, with a comma: 1.5 goes out as 1,5 and 10 as 10. The smallest non-zero
  // result of the rounding is 0.0001, which the g format still writes without an exponent.
  double v = ArredondarABNT(ADouble, 4);
  if (v == 0) v = 0;  // no "-0"
  QByteArray t = QByteArray::number(v, 'g', 15);
  t.replace('.', ',');
  fsParams << AsciiDe(ParamName) + '=' + t;
}

void TVURaDORFiscNETComando::AddParamInteger(const QString& ParamName, int AInteger) {
  fsParams << AsciiDe(ParamName) + '=' + QByteArray::number(AInteger);
}

void TVURaDORFiscNETComando::AddParamBool(const QString& ParamName, bool ABool) {
  fsParams << AsciiDe(ParamName) + (ABool ? "=t" : "=f");
}

void TVURaDORFiscNETComando::AddParamDateTime(const QString& ParamName, const QDateTime& ADateTime, QChar Tipo) {
  // The regional separators stand in quotes inside the Qt pattern, so they are copied literally
  // and not read as format letters. With / as separator, the last day of 2024 is sent as
  // #31/12/2024#.
  const TFormatoRegional& f = FormatoRegional();
  const QChar t = Tipo.toUpper();
  QString v;
  if (t == QLatin1Char('H') || t == QLatin1Char('T'))
    v = ADateTime.time().toString(QStringLiteral("hh'%1'mm'%1'ss").arg(f.SeparadorHora));
  else
    v = ADateTime.date().toString(QStringLiteral("dd'%1'MM'%1'yyyy").arg(f.SeparadorData));
  fsParams << AsciiDe(ParamName) + "=#" + v.toLatin1() + '#';
}

// ---- Answer ----

void TVURaDORFiscNETResposta::SetResposta(const QByteArray& Value) {
  // Everything is cleared before parsing, so after an exception no value of the previous answer
  // can be taken for a new one. The return code is stored last of the header fields; a frame that
  // raises here therefore leaves it at 0, which EnviaComando_ECF relies on.
  fsParams.clear();
  fsCont = 0;
  fsCodRetorno = 0;
  fsTamanho = 0;
  fsResposta.clear();
  if (Value.isEmpty()) return;
  fsResposta = Value;
  QByteArray w = Value.size() > 2 ? Value.mid(1, Value.size() - 2) : QByteArray();

  // The length is looked for from the right, because values may contain semicolons. Positions
  // count from 1: in 1;0;ValorInteiro="25";22 the last semicolon is number 22, so mid(22) is the
  // length and left(21) the rest.
  int p = PosicaoUltimaOcorrencia(";", w);
  fsTamanho = InteiroFiscNET(w.mid(p)).value_or(0);
  w = p > 0 ? w.left(p - 1) : QByteArray();

  p = int(w.indexOf(';'));
  // Without a semicolon an empty text is handed over, which InteiroFiscNET rejects, so a cut frame
  // raises instead of yielding counter 0.
  const auto cont = InteiroFiscNET(p < 0 ? QByteArray() : w.left(p));
  if (!cont) throw EVURaDORErro(QStringLiteral("Num.Identificação inválido"));
  fsCont = quint8(*cont);
  w = w.mid(p + 1);

  p = int(w.indexOf(';'));
  const auto cod = InteiroFiscNET(p < 0 ? QByteArray() : w.left(p));
  if (!cod) throw EVURaDORErro(QStringLiteral("Cod.Retorno inválido"));
  fsCodRetorno = *cod;
  w = w.mid(p + 1).trimmed();
  if (w.isEmpty()) return;

  // Escaped quotes must not end a quoted value.
  w.replace("\\\"", "\\x22");
  // The character after the first equals sign decides where an item ends: at the second quote, at
  // the second hash or at the next space; if that end is missing, the item takes the rest. A=1
  // B="x y" C=#31/12/2024# is split into A=1, B=x y and C=31/12/2024. Each round consumes at least
  // one byte, so the loop ends.
  while (w.contains('=')) {
    const int igual = int(w.indexOf('='));
    const char c = igual + 1 < w.size() ? w.at(igual + 1) : '\0';
    int fim;
    if (c == '"')
      fim = PosicaoOcorrencia("\"", w, 2);
    else if (c == '#')
      fim = PosicaoOcorrencia("#", w, 2);
    else
      fim = int(w.indexOf(' ')) + 1;
    if (fim <= 0) fim = int(w.size());
    QByteArray item = w.left(fim).trimmed();
    w = w.mid(fim).trimmed();
    if (c == '"' || c == '#') {
      const int i = int(item.indexOf('='));
      item.remove(i + 1, 1);
      item.chop(1);
      item = DesescaparBinario(item);
    }
    fsParams << item;
  }
}

QByteArray TVURaDORFiscNETResposta::Valor(const QString& Nome) const {
  // The whole name must match, because the lengths are compared too: Valor does not find
  // ValorInteiro. Items without an equals sign are skipped.
  const QByteArray n = Nome.toLatin1();
  for (const QByteArray& p : fsParams) {
    const int igual = int(p.indexOf('='));
    if (igual >= 0 && qstrnicmp(p.constData(), igual, n.constData(), n.size()) == 0) return p.mid(igual + 1);
  }
  return {};
}

// ---- Driver ----

TVURaDORFiscNET::TVURaDORFiscNET(TVURaDORComponente* AOwner)
    : TVURaDORClass(AOwner),
      fsFiscNETComando(std::make_unique<TVURaDORFiscNETComando>()),
      fsFiscNETResposta(std::make_unique<TVURaDORFiscNETResposta>()) {
  if (Device()) {
    Device()->SetHandShake(hsRTS_CTS);
    Device()->SetBaud(115200);
    Device()->SetParity(pEven);
  }
  fpModeloStr = QStringLiteral("FiscNET");
  PaginaDeCodigo = 850;
  fpColunas = 57;
  fpMFD = true;
  fpTermica = true;
  fpIdentificaConsumidorRodape = true;
  fsComandosImpressao = {QByteArray("\x1b\x45\x31"), QByteArray("\x1b\x45\x30"), QByteArray("\x1b\x45"),
                         QByteArray("\x1b\x46"),     QByteArray("\x1b\x21\x28"), QByteArray("\x1b\x21\x01"),
                         QByteArray("\x1b\x21\x02"), QByteArray("\x1b\x57\x31"), QByteArray("\x1b\x57\x30"),
                         QByteArray("\x1e"),         QByteArray("\x0c")};
}

TVURaDORFiscNET::~TVURaDORFiscNET() = default;

QByteArray TVURaDORFiscNET::EnviaComando_ECF(const QByteArray& cmd) {
  // An empty cmd means that the command object was already filled through Comando(). Otherwise cmd
  // holds the name, a semicolon and one parameter per line, sent without escaping. The answer
  // stays in fsFiscNETResposta; the returned bytes are always empty.
  TVURaDORFiscNETComando& c = *fsFiscNETComando;
  if (!cmd.isEmpty()) {
    const int p = int(cmd.indexOf(';'));
    c.SetNomeComando(QString::fromLatin1(p < 0 ? cmd : cmd.left(p)));
    QList<QByteArray> itens;
    if (p >= 0) {
      QByteArray resto = cmd.mid(p + 1);
      // CR LF is reduced before single CRs; in reverse order each CR LF would become two line ends
      // and add an empty parameter.
      resto.replace("\r\n", "\n");
      resto.replace('\r', '\n');
      itens = resto.split('\n');
      if (!itens.isEmpty() && itens.last().isEmpty()) itens.removeLast();
    }
    c.SetParamsBrutos(itens);
  }
  const QByteArray frame = c.Comando();
  // The old answer goes before anything is sent, so a failed transmission cannot leave its values
  // to be read as new ones.
  fsFiscNETResposta->SetResposta({});
  ComandoEnviado.clear();
  RespostaComando.clear();

  // A command's own time-out can lengthen the current one but not shorten it. Restaura puts the
  // old value back on every way out, exceptions included.
  const int antes = TimeOut();
  if (c.TimeOut() > antes) SetTimeOut(c.TimeOut());
  struct Restaura {
    TVURaDORFiscNET* d;
    int t;
    ~Restaura() { d->SetTimeOut(t); }
  } restaura{this, antes};

  if (Device()) {
    Device()->Serial().DeadlockTimeout = 2000;
    if (Device()->Ativo()) Device()->Limpar();
  }
  while (ComandoEnviado.isEmpty()) {
    if (Device() && Device()->Ativo()) Device()->Limpar();
    if (TransmitirComando(frame)) ComandoEnviado = frame;
  }
  AguardaResposta();

  QString erro;
  try {
    fsFiscNETResposta->SetResposta(RespostaComando);
    // The code and NomeErro become part of the message, and other methods depend on that:
    // BaseRegistradores searches it for 11017, Arredonda for ErroProtNomeRegistrador. Changing
    // this text can turn their tolerated errors into failures.
    if (fsFiscNETResposta->CodRetorno() > 0)
      erro = QStringLiteral("Erro: ") + QString::number(fsFiscNETResposta->CodRetorno()) + QStringLiteral(" - ") +
             DecodificarPaginaDeCodigoECF(fsFiscNETResposta->Valor(QStringLiteral("NomeErro"))) +
             QLatin1Char('\n') + DecodificarPaginaDeCodigoECF(fsFiscNETResposta->Valor(QStringLiteral("Circunstancia")));
  } catch (const Exception& e) {
    // An unreadable answer is reported like a printer error. Its code is still 0, so it misses the
    // three codes below and ends in the exception.
    erro = QStringLiteral("Resposta do ECF inválida\r\n") + e.Message();
  }
  if (!erro.isEmpty()) {
    erro = QStringLiteral("Erro retornado pela Impressora: ") + ModeloStr() + QStringLiteral("\r\n\r\n") + erro;
    const int cod = fsFiscNETResposta->CodRetorno();
    if (cod == 7003 || cod == 7004 || cod == 15011)
      TrataFimDePapel();
    else
      throw EVURaDORSemResposta(TextoNativo(erro));
  } else if (IntervaloAposComando > 0) {
    QThread::msleep(ulong(IntervaloAposComando));
  }
  return {};
}

bool TVURaDORFiscNET::VerificaFimLeitura(QByteArray& Retorno, QDateTime&) {
  // A closing brace inside a value can arrive before the frame is finished: {1;0;ValorTexto="a}
  // ends with a brace but has two semicolons, so reading goes on. A complete frame has at least
  // three, before the code, the values and the length.
  return Retorno.endsWith('}') && Retorno.count(';') >= 3;
}

// ---- Registers by name ----

int TVURaDORFiscNET::LerInteiro(const QString& Nome) {
  Comando(QStringLiteral("LeInteiro")).AddParamString(QStringLiteral("NomeInteiro"), AsciiDe(Nome));
  Enviar();
  // A missing or non-numeric value counts as 0, while a printer error raises from Enviar; a 0 need
  // not be a real zero.
  return InteiroFiscNET(fsFiscNETResposta->Valor(QStringLiteral("ValorInteiro"))).value_or(0);
}

double TVURaDORFiscNET::LerMoeda(const QString& Nome) {
  Comando(QStringLiteral("LeMoeda")).AddParamString(QStringLiteral("NomeDadoMonetario"), AsciiDe(Nome));
  Enviar();
  QString v = QString::fromLatin1(fsFiscNETResposta->Valor(QStringLiteral("ValorMoeda")));
  // Thousands dots go before the conversion: 1.234,56 is passed on as 1234,56. A text that cannot
  // be converted gives 0.
  v.remove(QLatin1Char('.'));
  return TextoParaFloatDef(v, 0);
}

QByteArray TVURaDORFiscNET::LerTexto(const QString& Nome) {
  Comando(QStringLiteral("LeTexto")).AddParamString(QStringLiteral("NomeTexto"), AsciiDe(Nome));
  Enviar();
  return fsFiscNETResposta->Valor(QStringLiteral("ValorTexto"));
}

QString TVURaDORFiscNET::NumeroComZerosDe(int Valor, int Digitos) { return NumeroComZeros(Valor, Digitos).left(Digitos); }

bool TVURaDORFiscNET::Indicador(const QString& Nome) {
  Comando(QStringLiteral("LeIndicador")).AddParamString(QStringLiteral("NomeIndicador"), AsciiDe(Nome));
  Enviar();
  return fsFiscNETResposta->Valor(QStringLiteral("ValorNumericoIndicador")) == "1";
}

bool TVURaDORFiscNET::IndicadorTolerante(const QString& Nome) {
  try {
    // On version 01.00.01 any EVURaDORErro of this reading counts as false. The test needs
    // fsNumVersao, which Ativar has loaded.
    return Indicador(Nome);
  } catch (const EVURaDORErro&) {
    if (fsNumVersao == QLatin1String("01.00.01")) return false;
    throw;
  }
}

QDate TVURaDORFiscNET::LerData(const QString& NomeData) {
  Comando(QStringLiteral("LeData")).AddParamString(QStringLiteral("NomeData"), AsciiDe(NomeData));
  Enviar();
  return DataFiscNET(fsFiscNETResposta->Valor(QStringLiteral("ValorData")));
}

QByteArray TVURaDORFiscNET::LerHora(const QString& NomeHora) {
  Comando(QStringLiteral("LeHora")).AddParamString(QStringLiteral("NomeHora"), AsciiDe(NomeHora));
  Enviar();
  return fsFiscNETResposta->Valor(QStringLiteral("ValorHora"));
}

// ---- Activation ----

void TVURaDORFiscNET::Ativar() {
  // The device is checked before the base class is activated, so a refusal leaves nothing to undo.
  if (!Device() || !Device()->IsSerialPort())
    throw EVURaDORErro(TextoNativo(QStringLiteral("A impressora: ") + ModeloStr() +
                                   QStringLiteral(" requer\r\nPorta Serial:  (COM1, COM2, COM3, ...)")));
  TVURaDORClass::Ativar();
  // Remembered values are dropped before the first register is read, since another printer may be
  // connected now. fsArredonda at -1 and the two bases at 99 mean not read yet.
  fsNumVersao.clear();
  fsNumECF.clear();
  fsNumLoja.clear();
  fsComandoVendeItem.clear();
  fsMarcaECF.clear();
  fsModeloECF.clear();
  fsArredonda = -1;
  fsBaseTotalDiaMeioPagamento = 99;
  fsBaseTotalDiaNaoFiscal = 99;
  SetDecimaisQtd(3);
  SetDecimaisPreco(3);
  try {
    if (NumVersao().isEmpty())
      throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Erro inicializando a impressora ") + ModeloStr()));
    PAF();
    const QString marca = QString::fromLatin1(LerTexto(QStringLiteral("Marca")));
    fpModeloStr = QStringLiteral("FiscNET: ") + marca;
    fsMarcaECF = marca.trimmed().toLower();
    fsModeloECF = QString::fromLatin1(LerTexto(QStringLiteral("Modelo")));
    fpModeloStr += QStringLiteral(" - ") + fsModeloECF;
    // The model is searched as a part of this list, so ELGIN K matches. An empty name has to be
    // excluded first, because every text contains the empty one. Models that match no test keep
    // the width fpColunas already had.
    static const QString kModelos48 = QStringLiteral("X5|3202DT|ELGIN FIT|ELGIN K|URANO/1FIT LOGGER|ZPM/1FIT LOGGER");
    if (fsModeloECF == QLatin1String("TPF2001"))
      fpColunas = 40;
    else if (!fsModeloECF.isEmpty() && kModelos48.contains(fsModeloECF))
      fpColunas = 48;
    else if (fsModeloECF.toLower().contains(QLatin1String("simulador")))
      fpColunas = 48;
  } catch (...) {
    // A failure after the base activation switches the driver off again before the exception goes
    // on, so it does not stay active half initialised.
    Desativar();
    throw;
  }
}

// ---- Registers ----

QString TVURaDORFiscNET::NumECF() {
  // Read once and kept until the next Ativar. A printer number of 0 is stored as zeros, which is
  // not empty, so it is not asked for again.
  if (fsNumECF.isEmpty()) fsNumECF = Contador(QStringLiteral("ECF"), 5);
  return fsNumECF;
}

QString TVURaDORFiscNET::NumLoja() {
  if (fsNumLoja.isEmpty()) fsNumLoja = Contador(QStringLiteral("Loja"), 3);
  return fsNumLoja;
}

QString TVURaDORFiscNET::NumVersao() {
  if (fsNumVersao.isEmpty()) fsNumVersao = QString::fromLatin1(LerTexto(QStringLiteral("VersaoSW")));
  return fsNumVersao;
}

QString TVURaDORFiscNET::PAF() {
  fsPAF = QString::fromLatin1(LerTexto(QStringLiteral("TextoLivre")));
  return fsPAF;
}

QDateTime TVURaDORFiscNET::DataHora() {
  const QDate data = LerData(QStringLiteral("Data"));
  QByteArray hora;
  // Date and time are separate exchanges. On version 01.00.01 a failing time register is replaced
  // by the computer's clock, written as hh:mm:ss so that ComHora finds its positions; the date
  // still comes from the printer.
  try {
    hora = LerHora(QStringLiteral("Hora"));
  } catch (const EVURaDORErro&) {
    if (fsNumVersao != QLatin1String("01.00.01")) throw;
    hora = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")).toLatin1();
  }
  return ComHora(data, hora);
}

QDateTime TVURaDORFiscNET::DataMovimento() {
  Comando(QStringLiteral("LeIndicador")).AddParamString(QStringLiteral("NomeIndicador"), "DiaAberto");
  Enviar();
  // The flag is copied before the second command replaces the answer. It comes from
  // ValorTextoIndicador, whereas Indicador looks at ValorNumericoIndicador.
  const bool aberto = fsFiscNETResposta->Valor(QStringLiteral("ValorTextoIndicador")) == "1";
  Comando(QStringLiteral("LeIndicador")).AddParamString(QStringLiteral("NomeIndicador"), "DiaFechado");
  Enviar();
  const bool fechado = fsFiscNETResposta->Valor(QStringLiteral("ValorTextoIndicador")) == "1";
  return LerData(aberto || fechado ? QStringLiteral("DataAbertura") : QStringLiteral("Data")).startOfDay();
}

QDateTime TVURaDORFiscNET::DataHoraUltimaReducaoZ() {
  const int n = TextoParaInteiroDef(Owner() ? Owner()->NumCRZ() : NumCRZ(), 0);
  const QDate data = LerData(QStringLiteral("DataReducao[%1]").arg(n));
  try {
    return ComHora(data, LerHora(QStringLiteral("HoraReducao[%1]").arg(n)));
  } catch (const EVURaDORErro& e) {
    // Only the time may be missing: an error containing 11000 gives the start of that day. The
    // date is read outside the try, so its errors always pass.
    if (!MensagemContem(e, "11000")) throw;
    return data.startOfDay();
  }
}

TVURaDOREstado TVURaDORFiscNET::Estado() {
  fpEstado = estNaoInicializada;
  if (!Ativo()) return fpEstado;
  fpEstado = estDesconhecido;
  // The value is compared whole and not bit by bit; a combination such as 3 stays estDesconhecido.
  switch (LerInteiro(QStringLiteral("EstadoFiscal"))) {
    case 1: fpEstado = estLivre; break;
    case 2: fpEstado = estVenda; break;
    case 4: case 8: case 16: fpEstado = estPagamento; break;
    case 32: case 64: fpEstado = estRelatorio; break;
    case 128: fpEstado = estNaoFiscal; break;
    default: break;
  }
  if (fsEmPagamento && fpEstado == estVenda) fpEstado = estPagamento;
  if (fpEstado == estDesconhecido || fpEstado == estLivre) {
    const int i = LerInteiro(QStringLiteral("Indicadores"));
    // Here bits are tested, and 32 goes first: 160, which is 128 + 32, gives estBloqueada. The
    // register is read only for a free or unknown state, so an open document keeps the state found
    // above.
    if (i & 32)
      fpEstado = estBloqueada;
    else if (i & 128)
      fpEstado = estRequerZ;
  }
  return fpEstado;
}

bool TVURaDORFiscNET::Arredonda() {
  // Read once per activation. A printer that does not know the register is remembered as 1, which
  // gives false.
  if (fsArredonda < 0) {
    try {
      fsArredonda = LerInteiro(QStringLiteral("Arredondamento"));
    } catch (const EVURaDORErro& e) {
      if (!MensagemContem(e, "ErroProtNomeRegistrador")) throw;
      fsArredonda = 1;
    }
  }
  return fsArredonda == 0 || fsArredonda == 2;
}

bool TVURaDORFiscNET::ParamDescontoISSQN() {
  try {
    return LerInteiro(QStringLiteral("PermiteISS")) == 15;
  } catch (const EVURaDORErro& e) {
    if (MensagemContem(e, "ErroProtNomeRegistrador")) return false;
    throw;
  }
}

TVURaDORTipoDocumento TVURaDORFiscNET::TipoUltimoDocumento() {
  // Several numbers share one type, so the mapping cannot be reversed. Numbers outside 1 to 17,
  // including the 0 of an unreadable value, give docNenhum.
  switch (LerInteiro(QStringLiteral("TipoUltimoDocEmitido"))) {
    case 1: return docLX;
    case 2: return docRZ;
    case 3: return docCF;
    case 4: case 5: case 6: return docCNF;
    case 7: case 8: return docCFCancelamento;
    case 9: return docCNFCancelamento;
    case 10: return docCupomAdicional;
    case 11: return docLMF;
    case 12: case 13: case 14: return docCCD;
    case 15: return docRG;
    case 16: return docEstornoPagto;
    case 17: return docEstornoCCD;
    default: return docNenhum;
  }
}

// ---- Z-reduction data ----

QString TVURaDORFiscNET::DadosUltimaReducaoZ() {
  // Combines single registers with one fixed-width text. The rates and non-fiscal receipts must be
  // loaded first, because their entries decide how many totals are cut from the text and to whom
  // they belong. Failures of the single readings are replaced by marks such as -1; a failure to
  // read the text itself ends the method.
  IniciaDadosReducaoZ();
  if (!AliquotasCarregadas()) CarregaAliquotas();
  if (!ComprovantesNaoFiscaisCarregados()) CarregaComprovantesNaoFiscais();
  TVURaDORComponente* c = Owner();
  auto protegidoInt = [](const std::function<QString()>& ler, int falha) {
    try {
      return TextoParaInteiroDef(ler(), 0);
    } catch (const std::exception&) {
      return falha;
    }
  };
  const int crz = protegidoInt([&] { return c ? c->NumCRZ() : NumCRZ(); }, -1);
  const int cro = protegidoInt([&] { return c ? c->NumCRO() : NumCRO(); }, -1);
  QDateTime dataHora;
  try {
    dataHora = c ? c->DataHoraUltimaReducaoZ() : DataHoraUltimaReducaoZ();
  } catch (const std::exception&) {
  }
  double vb = -1;
  try {
    vb = LerMoeda(QStringLiteral("VendaBrutaReducao[%1]").arg(crz));
  } catch (const std::exception&) {
  }
  const QByteArray t = LerTexto(QStringLiteral("DadosUltimaReducaoZ"));

  TVURaDORDadosRZ& z = DadosReducaoZClass();
  z.DataHoraEmissao = dataHora;
  z.CRO = cro;
  z.CRZ = crz;
  z.ValorVendaBruta = vb;

  // Positions count from 1: campo(3, 18) is t.mid(2, 18).
  auto campo = [&t](int pos, int tam) { return t.mid(pos - 1, tam); };
  // An unreadable single amount becomes -0.01, which sets it apart from a true zero; unreadable
  // table totals become 0.
  auto unico = [&](int pos, int tam) { return CentavosFiscNET(campo(pos, tam)).value_or(-0.01); };
  auto total = [&](int pos) { return CentavosFiscNET(campo(pos, 14)).value_or(0); };
  auto data = [&](int pos) {
    return DataFiscNET(campo(pos, 2) + '/' + campo(pos + 2, 2) + '/' + campo(pos + 4, 2), true);
  };
  QList<TVURaDORAliquota>& aliquotas = Aliquotas();

  z.ValorGrandeTotal = unico(3, 18);
  z.CancelamentoICMS = unico(21, 14);
  z.DescontoICMS = unico(35, 14);
  // The trimmed length selects the layout. With 468 characters the gross sale and the date come
  // from the text and replace those read above.
  if (t.trimmed().size() == 468) {
    z.AcrescimoICMS = unico(63, 14);
    z.ValorVendaBruta = unico(77, 14);
    z.SubstituicaoTributariaICMS = unico(395, 14);
    z.IsentoICMS = unico(409, 14);
    z.NaoTributadoICMS = unico(423, 14);
    z.COO = InteiroFiscNET(campo(451, 6)).value_or(-1);
    const QDate d = data(463);
    z.DataHoraEmissao = d.isValid() ? d.startOfDay() : QDateTime();
    z.SetDataDoMovimento(z.DataHoraEmissao);
    z.VendaLiquida = z.ValorVendaBruta - z.DescontoICMS - z.CancelamentoICMS;
    z.TotalISSQN = 0;
    for (int k = 0; k < aliquotas.size(); ++k) {
      TVURaDORAliquota a = aliquotas[k];
      // Totals follow the order of the loaded table: the third rate, k = 2, starts at 155 + 28 =
      // 183.
      a.Total = total(155 + 14 * k);
      z.AdicionaAliquota(a);
    }
  } else {
    for (int k = 0; k < aliquotas.size(); ++k) {
      TVURaDORAliquota a = aliquotas[k];
      // In this layout the printer's index finds the total, so skipped codes cause no shift: index
      // 5 starts at 113 + 70 = 183. Sixteen fields of 14 fill 113 to 336, just ahead of the field
      // at 337. An index that is no number falls back to the list position.
      const int i = TextoParaInteiroDef(a.Indice.trimmed(), k);
      a.Total = total(113 + 14 * i);
      z.AdicionaAliquota(a);
    }
    z.SubstituicaoTributariaICMS = unico(337, 14);
    z.IsentoICMS = unico(351, 14);
    z.NaoTributadoICMS = unico(365, 14);
    const QList<TVURaDORComprovanteNaoFiscal>& cnfs = ComprovantesNaoFiscais();
    for (int k = 0; k < cnfs.size(); ++k) {
      TVURaDORComprovanteNaoFiscal n = cnfs[k];
      // Totals and counters are parallel columns taken by list position: the second receipt has
      // its total at 421 and its counter at 537.
      n.Total = total(407 + 14 * k);
      n.Contador = InteiroFiscNET(campo(533 + 4 * k, 4)).value_or(0);
      z.TotalizadoresNaoFiscais.append(n);
    }
    if (t.size() > 569) z.COO = InteiroFiscNET(campo(569, 6)).value_or(0);
    if (t.size() > 587) {
      const QDate d = data(583);
      z.SetDataDoMovimento(d.isValid() ? d.startOfDay() : QDateTime());
    }
    if (t.size() > 589) z.AcrescimoICMS = unico(589, 14);
  }
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}

// ---- Tables ----

namespace {

// Reads the codes of a table one by one; a code not defined is skipped, any
// other error ends the reading (false: the table stays unloaded).
bool LerCodigosFiscNET(TVURaDORFiscNETComando& Cmd, const std::function<void()>& Enviar, const QString& Comando,
                       const QString& Parametro, const QList<int>& Codigos, const char* NaoDefinido,
                       const std::function<void()>& Adicionar) {
  for (int codigo : Codigos) {
    // Naming the command again for each code clears the parameter of the previous one; otherwise
    // the codes would pile up in one frame.
    Cmd.SetNomeComando(Comando);
    Cmd.AddParamInteger(Parametro, codigo);
    try {
      Enviar();
    } catch (const EVURaDORErro& e) {
      if (MensagemContem(e, NaoDefinido)) continue;
      return false;
    }
    Adicionar();
  }
  return true;
}

QList<int> CodigosFiscNET(int De, int Ate) {
  QList<int> c;
  for (int i = De; i <= Ate; ++i) c << i;
  return c;
}

}  // namespace

void TVURaDORFiscNET::CarregaAliquotas() {
  TVURaDORClass::CarregaAliquotas();
  // r refers to the shared answer object, so the callback sees the values of the code just read.
  // When the reading ends early, the table is released and a partial one does not pass for loaded.
  const TVURaDORFiscNETResposta& r = *fsFiscNETResposta;
  if (!LerCodigosFiscNET(*fsFiscNETComando, [this] { Enviar(); }, QStringLiteral("LeAliquota"),
                         QStringLiteral("CodAliquotaProgramavel"), CodigosFiscNET(0, 15), "ErroCMDAliquotaNaoCarregada",
                         [&] {
                           TVURaDORAliquota a;
                           a.Indice = QString::fromLatin1(r.Valor(QStringLiteral("CodAliquotaProgramavel")));
                           a.Aliquota = TextoParaFloatDef(
                               QString::fromLatin1(r.Valor(QStringLiteral("PercentualAliquota"))), 0);
                           // A value beginning with F or N, in either case, gives type S; anything
                           // else, a missing value included, gives T.
                           const QByteArray icms = r.Valor(QStringLiteral("AliquotaICMS")).toUpper();
                           a.Tipo = icms.startsWith('F') || icms.startsWith('N') ? QLatin1Char('S') : QLatin1Char('T');
                           AdicionaAliquota(a);
                         }))
    LiberaAliquotas();
}

void TVURaDORFiscNET::LerTotaisAliquota() {
  if (!AliquotasCarregadas()) CarregaAliquotas();
  for (TVURaDORAliquota& a : Aliquotas())
    a.Total = LerMoeda(QStringLiteral("TotalDiaValorAliquota[%1]").arg(a.Indice.trimmed()));
}

void TVURaDORFiscNET::CarregaFormasPagamento() {
  TVURaDORClass::CarregaFormasPagamento();
  const TVURaDORFiscNETResposta& r = *fsFiscNETResposta;
  // Code -2 is asked first and so leads the list when it is defined; LerTotaisFormaPagamento reads
  // position 0 from TotalDiaDinheiro. Sorting the list or asking other codes ahead of -2 would
  // attach totals to the wrong names.
  if (!LerCodigosFiscNET(*fsFiscNETComando, [this] { Enviar(); }, QStringLiteral("LeMeioPagamento"),
                         QStringLiteral("CodMeioPagamentoProgram"), QList<int>{-2} + CodigosFiscNET(0, 14),
                         "ErroCMDFormaPagamentoIndefinida", [&] {
                           TVURaDORFormaPagamento f;
                           f.Indice = QString::fromLatin1(r.Valor(QStringLiteral("CodMeioPagamentoProgram")));
                           f.Descricao = QString::fromLatin1(r.Valor(QStringLiteral("NomeMeioPagamento")));
                           const QByteArray v = r.Valor(QStringLiteral("PermiteVinculado")).toUpper();
                           f.PermiteVinculado = v.startsWith('T') || v.startsWith('Y');
                           FormasPagamento().append(f);
                         }))
    LiberaFormasPagamento();
}

int TVURaDORFiscNET::BaseRegistradores(const QString& Prefixo, int& Campo) {
  // Finds where a register family starts by reading 00, 01 and so on until one answers. If [00]
  // fails with 11017 and [01] answers, Campo becomes 1 and later calls return it at once. Any
  // error other than 11017 ends the search.
  if (Campo != 99) return Campo;
  for (int n = 0; n <= 99; ++n) {
    try {
      LerMoeda(Prefixo + NumeroComZeros(n, 2) + QLatin1Char(']'));
      Campo = n;
      return n;
    } catch (const EVURaDORErro& e) {
      if (!MensagemContem(e, "11017")) throw;
    }
  }
  throw EVURaDORErro(TextoNativo(QStringLiteral("Nenhum registrador ") + Prefixo + QStringLiteral("00] a ") +
                                 Prefixo + QStringLiteral("99] encontrado na impressora ") + ModeloStr()));
}

void TVURaDORFiscNET::LerTotaisFormaPagamento() {
  if (!FormasPagamentoCarregadas()) CarregaFormasPagamento();
  const int base = BaseRegistradores(QStringLiteral("TotalDiaMeioPagamento["), fsBaseTotalDiaMeioPagamento);
  QList<TVURaDORFormaPagamento>& formas = FormasPagamento();
  // Position 0 has its own register; the others count from base, so with base 1 the entries 1 and
  // 2 read [01] and [02].
  for (int k = 0; k < formas.size(); ++k)
    formas[k].Total = LerMoeda(k == 0 ? QStringLiteral("TotalDiaDinheiro")
                                      : QStringLiteral("TotalDiaMeioPagamento[%1]").arg(NumeroComZeros(base + k - 1, 2)));
}

void TVURaDORFiscNET::CarregaRelatoriosGerenciais() {
  TVURaDORClass::CarregaRelatoriosGerenciais();
  const TVURaDORFiscNETResposta& r = *fsFiscNETResposta;
  if (!LerCodigosFiscNET(*fsFiscNETComando, [this] { Enviar(); }, QStringLiteral("LeGerencial"),
                         QStringLiteral("CodGerencial"), CodigosFiscNET(0, 19), "ErroCMDGerencialNaoDefinido", [&] {
                           TVURaDORRelatorioGerencial g;
                           g.Indice = QString::fromLatin1(r.Valor(QStringLiteral("CodGerencial")));
                           g.Descricao = QString::fromLatin1(r.Valor(QStringLiteral("NomeGerencial")));
                           RelatoriosGerenciais().append(g);
                         }))
    LiberaRelatoriosGerenciais();
}

void TVURaDORFiscNET::LerTotaisRelatoriosGerenciais() {
  if (!RelatoriosGerenciaisCarregados()) CarregaRelatoriosGerenciais();
  for (TVURaDORRelatorioGerencial& g : RelatoriosGerenciais())
    g.Contador = LerInteiro(QStringLiteral("CER[%1]").arg(g.Indice));
}

void TVURaDORFiscNET::CarregaComprovantesNaoFiscais() {
  TVURaDORClass::CarregaComprovantesNaoFiscais();
  const TVURaDORFiscNETResposta& r = *fsFiscNETResposta;
  if (!LerCodigosFiscNET(*fsFiscNETComando, [this] { Enviar(); }, QStringLiteral("LeNaoFiscal"),
                         QStringLiteral("CodNaoFiscal"), CodigosFiscNET(0, 14), "ErroCMDNaoFiscalIndefinido", [&] {
                           TVURaDORComprovanteNaoFiscal n;
                           n.Indice = QString::fromLatin1(r.Valor(QStringLiteral("CodNaoFiscal")));
                           n.Descricao = QString::fromLatin1(r.Valor(QStringLiteral("NomeNaoFiscal")));
                           ComprovantesNaoFiscais().append(n);
                         }))
    LiberaComprovantesNaoFiscais();
}

void TVURaDORFiscNET::LerTotaisComprovanteNaoFiscal() {
  if (!ComprovantesNaoFiscaisCarregados()) CarregaComprovantesNaoFiscais();
  const int base = BaseRegistradores(QStringLiteral("TotalDiaNaoFiscal["), fsBaseTotalDiaNaoFiscal);
  QList<TVURaDORComprovanteNaoFiscal>& cnfs = ComprovantesNaoFiscais();
  // One number serves both registers: with base 1 the first receipt reads TotalDiaNaoFiscal[01]
  // and CON[01]. The list position counts here, not Indice.
  for (int k = 0; k < cnfs.size(); ++k) {
    const QString nn = NumeroComZeros(base + k, 2);
    cnfs[k].Total = LerMoeda(QStringLiteral("TotalDiaNaoFiscal[%1]").arg(nn));
    cnfs[k].Contador = LerInteiro(QStringLiteral("CON[%1]").arg(nn));
  }
}

void InstalarDriverFiscNET() {
  // Registers a factory only; a driver is built at each call of the lambda and its ownership
  // passes on with the unique_ptr.
  DefinirDriverVURaDOR(ecfFiscNET, [](TVURaDORComponente* AOwner) -> std::unique_ptr<TVURaDORClass> {
    return std::make_unique<TVURaDORFiscNET>(AOwner);
  });
}
